// Sockets over Windows Sockets 2: each SOCKET in a small record (so that no
// socket value reads as "no socket"), failures as WSAGetLastError numbers in
// the thread's last error, the char name resolver, and the address text of
// WSAAddressToStringW.
#include "platform/platform.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <cstring>
#include <new>

namespace {

struct Socket {
  SOCKET s;
};

static_assert(sizeof(YPlatformAddressInfoW) == sizeof(ADDRINFOW), "the ADDRINFOW layout");
static_assert(offsetof(YPlatformAddressInfoW, address) == offsetof(ADDRINFOW, ai_addr), "the ADDRINFOW layout");
static_assert(offsetof(YPlatformAddressInfoW, next) == offsetof(ADDRINFOW, ai_next), "the ADDRINFOW layout");
static_assert(sizeof(YPlatformAddressInfoA) == sizeof(ADDRINFOA), "the ADDRINFOA layout");
static_assert(offsetof(YPlatformAddressInfoA, address) == offsetof(ADDRINFOA, ai_addr), "the ADDRINFOA layout");
static_assert(sizeof(SOCKADDR_STORAGE) <= Y_PLATFORM_SOCKET_ADDRESS_SIZE, "room for any address record");

int Fail() {
  YPlatformSetLastError(static_cast<uint32_t>(WSAGetLastError()));
  return 0;
}

Socket* AsSocket(void* hSocket) { return static_cast<Socket*>(hSocket); }

void* Wrap(SOCKET s) {
  auto* p = new (std::nothrow) Socket{s};
  if (p == nullptr) {
    closesocket(s);
    YPlatformSetLastError(WSAENOBUFS);
  }
  return p;
}

int Flags(uint32_t flags) {
  return static_cast<int>(flags & (Y_PLATFORM_MSG_OOB | Y_PLATFORM_MSG_PEEK | Y_PLATFORM_MSG_DONTROUTE));
}

}  // namespace

extern "C" uint32_t YPlatformSocketStartup(void) {
  WSADATA data;
  return static_cast<uint32_t>(WSAStartup(MAKEWORD(2, 0), &data));
}

extern "C" int YPlatformSocketCleanup(void) { return WSACleanup() == 0 ? 1 : Fail(); }

extern "C" void* YPlatformSocketCreate(int32_t family, int32_t type, int32_t protocol) {
  SOCKET s = socket(family, type, protocol);
  if (s == INVALID_SOCKET) {
    Fail();
    return nullptr;
  }
  return Wrap(s);
}

extern "C" int YPlatformSocketConnect(void* hSocket, const void* pAddress, uint32_t addressLength) {
  return connect(AsSocket(hSocket)->s, static_cast<const sockaddr*>(pAddress), static_cast<int>(addressLength)) == 0
             ? 1
             : Fail();
}

extern "C" int YPlatformSocketBind(void* hSocket, const void* pAddress, uint32_t addressLength) {
  return bind(AsSocket(hSocket)->s, static_cast<const sockaddr*>(pAddress), static_cast<int>(addressLength)) == 0
             ? 1
             : Fail();
}

extern "C" int YPlatformSocketListen(void* hSocket, int32_t backlog) {
  return listen(AsSocket(hSocket)->s, backlog) == 0 ? 1 : Fail();
}

extern "C" void* YPlatformSocketAccept(void* hSocket) {
  SOCKET s = accept(AsSocket(hSocket)->s, nullptr, nullptr);
  if (s == INVALID_SOCKET) {
    Fail();
    return nullptr;
  }
  return Wrap(s);
}

extern "C" int YPlatformSocketSend(void* hSocket, const void* pBuffer, uint32_t size, uint32_t flags,
                                   uint32_t* pSent) {
  *pSent = 0;
  int n = send(AsSocket(hSocket)->s, static_cast<const char*>(pBuffer), static_cast<int>(size), Flags(flags));
  if (n == SOCKET_ERROR) return Fail();
  *pSent = static_cast<uint32_t>(n);
  return 1;
}

extern "C" int YPlatformSocketSendTo(void* hSocket, const void* pBuffer, uint32_t size, uint32_t flags,
                                     const void* pAddress, uint32_t addressLength, uint32_t* pSent) {
  *pSent = 0;
  int n = sendto(AsSocket(hSocket)->s, static_cast<const char*>(pBuffer), static_cast<int>(size), Flags(flags),
                 static_cast<const sockaddr*>(pAddress), static_cast<int>(addressLength));
  if (n == SOCKET_ERROR) return Fail();
  *pSent = static_cast<uint32_t>(n);
  return 1;
}

extern "C" int YPlatformSocketReceive(void* hSocket, void* pBuffer, uint32_t size, uint32_t flags,
                                      uint32_t* pReceived) {
  *pReceived = 0;
  int n = recv(AsSocket(hSocket)->s, static_cast<char*>(pBuffer), static_cast<int>(size), Flags(flags));
  if (n == SOCKET_ERROR) return Fail();
  *pReceived = static_cast<uint32_t>(n);
  return 1;
}

extern "C" int YPlatformSocketReceiveFrom(void* hSocket, void* pBuffer, uint32_t size, uint32_t flags,
                                          uint32_t* pReceived) {
  *pReceived = 0;
  int n = recvfrom(AsSocket(hSocket)->s, static_cast<char*>(pBuffer), static_cast<int>(size), Flags(flags), nullptr,
                   nullptr);
  if (n == SOCKET_ERROR) return Fail();
  *pReceived = static_cast<uint32_t>(n);
  return 1;
}

extern "C" int YPlatformSocketShutdown(void* hSocket) {
  return shutdown(AsSocket(hSocket)->s, SD_BOTH) == 0 ? 1 : Fail();
}

extern "C" int YPlatformSocketClose(void* hSocket) {
  Socket* p = AsSocket(hSocket);
  int result = closesocket(p->s) == 0 ? 1 : Fail();
  delete p;
  return result;
}

extern "C" int YPlatformSocketSetOption(void* hSocket, int32_t level, int32_t name, const void* pValue,
                                        uint32_t size) {
  return setsockopt(AsSocket(hSocket)->s, level, name, static_cast<const char*>(pValue), static_cast<int>(size)) == 0
             ? 1
             : Fail();
}

extern "C" int YPlatformSocketGetOption(void* hSocket, int32_t level, int32_t name, void* pValue, uint32_t* pSize) {
  int length = static_cast<int>(*pSize);
  if (getsockopt(AsSocket(hSocket)->s, level, name, static_cast<char*>(pValue), &length) != 0) return Fail();
  *pSize = static_cast<uint32_t>(length);
  return 1;
}

extern "C" int YPlatformSocketGetLocalAddress(void* hSocket, void* pAddress, uint32_t* pLength) {
  int length = Y_PLATFORM_SOCKET_ADDRESS_SIZE;
  if (getsockname(AsSocket(hSocket)->s, static_cast<sockaddr*>(pAddress), &length) != 0) return Fail();
  *pLength = static_cast<uint32_t>(length);
  return 1;
}

extern "C" int YPlatformSocketAnyAddress(int32_t family, uint16_t port, void* pAddress, uint32_t* pLength) {
  if (family == AF_INET) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    std::memcpy(pAddress, &a, sizeof a);
    *pLength = sizeof a;
    return 1;
  }
  if (family == AF_INET6) {
    sockaddr_in6 a{};
    a.sin6_family = AF_INET6;
    a.sin6_port = htons(port);
    std::memcpy(pAddress, &a, sizeof a);
    *pLength = sizeof a;
    return 1;
  }
  YPlatformSetLastError(WSAEAFNOSUPPORT);
  return 0;
}

extern "C" int YPlatformSocketAddressToString(const void* pAddress, uint32_t addressLength, char16_t* szBuffer,
                                              uint32_t size, uint32_t* pLength) {
  DWORD length = size;
  if (WSAAddressToStringW(static_cast<LPSOCKADDR>(const_cast<void*>(pAddress)), addressLength, nullptr,
                          reinterpret_cast<LPWSTR>(szBuffer), &length) != 0) {
    *pLength = length;
    return Fail();
  }
  *pLength = length;
  return 1;
}

extern "C" void YPlatformFreeAddrInfoW(YPlatformAddressInfoW* pList) {
  FreeAddrInfoW(reinterpret_cast<ADDRINFOW*>(pList));
}

extern "C" int32_t YPlatformGetAddrInfoA(const char* szHost, const char* szService, const YPlatformAddressInfoA* pHints,
                                         YPlatformAddressInfoA** ppResult) {
  return getaddrinfo(szHost, szService, reinterpret_cast<const ADDRINFOA*>(pHints),
                     reinterpret_cast<ADDRINFOA**>(ppResult));
}

extern "C" void YPlatformFreeAddrInfoA(YPlatformAddressInfoA* pList) {
  freeaddrinfo(reinterpret_cast<ADDRINFOA*>(pList));
}
