// Sockets over Windows Sockets 2: each SOCKET in a record of the handle
// registry (so that no socket value reads as "no socket", a closed value
// names nothing, and every call holds the record for its length), failures
// as WSAGetLastError numbers in the thread's last error, the char name
// resolver, and the address text of WSAAddressToStringW.
#include "platform/handle_registry.h"
#include "platform/platform.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <atomic>
#include <cstring>
#include <new>

namespace {

struct Socket {
  yplatform::HandleHeader header;
  SOCKET s;
  std::atomic<bool> closed;  // the handle was closed while calls used it
};

constexpr uint32_t kWsaInterrupted = WSAEINTR;

void DestroySocket(yplatform::HandleHeader* pRecord) {
  auto* p = reinterpret_cast<Socket*>(pRecord);
  closesocket(p->s);
  delete p;
}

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

int FailWith(uint32_t error) {
  YPlatformSetLastError(error);
  return 0;
}

// A socket call's failure: WSAEINTR when the socket was closed while the
// call ran (the close woke it), else the call's own error.
int FailOn(const Socket* p) { return p->closed.load(std::memory_order_acquire) ? FailWith(kWsaInterrupted) : Fail(); }

// A socket the calls below hold for their length; WSAENOTSOCK for a value
// that names no open socket.
#define Y_SOCKET_OR_FAIL(name, handle)                                  \
  yplatform::Held<Socket> name(handle, yplatform::HandleKind::Socket); \
  if (!name) return FailWith(WSAENOTSOCK)

void* Wrap(SOCKET s) {
  auto* p = new (std::nothrow) Socket{{yplatform::HandleKind::Socket, 0, DestroySocket}, s, {false}};
  void* h = p != nullptr ? yplatform::RegisterHandle(&p->header) : nullptr;
  if (h == nullptr) {
    delete p;
    closesocket(s);
    YPlatformSetLastError(WSAENOBUFS);
  }
  return h;
}

int Flags(uint32_t flags) {
  return static_cast<int>(flags & (Y_PLATFORM_MSG_OOB | Y_PLATFORM_MSG_PEEK | Y_PLATFORM_MSG_DONTROUTE));
}

// A receive's outcome: the end of the stream that a close of the socket
// brought is no data.
int Received(const Socket* p, int n, uint32_t size, uint32_t* pReceived) {
  if (n == SOCKET_ERROR) return FailOn(p);
  if (n == 0 && size != 0 && p->closed.load(std::memory_order_acquire)) return FailWith(kWsaInterrupted);
  *pReceived = static_cast<uint32_t>(n);
  return 1;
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
  Y_SOCKET_OR_FAIL(p, hSocket);
  return connect(p->s, static_cast<const sockaddr*>(pAddress), static_cast<int>(addressLength)) == 0 ? 1
                                                                                                      : FailOn(p.get());
}

extern "C" int YPlatformSocketBind(void* hSocket, const void* pAddress, uint32_t addressLength) {
  Y_SOCKET_OR_FAIL(p, hSocket);
  return bind(p->s, static_cast<const sockaddr*>(pAddress), static_cast<int>(addressLength)) == 0 ? 1 : Fail();
}

extern "C" int YPlatformSocketListen(void* hSocket, int32_t backlog) {
  Y_SOCKET_OR_FAIL(p, hSocket);
  return listen(p->s, backlog) == 0 ? 1 : Fail();
}

extern "C" void* YPlatformSocketAccept(void* hSocket) {
  yplatform::Held<Socket> p(hSocket, yplatform::HandleKind::Socket);
  if (!p) {
    FailWith(WSAENOTSOCK);
    return nullptr;
  }
  SOCKET s = accept(p->s, nullptr, nullptr);
  if (s == INVALID_SOCKET) {
    FailOn(p.get());
    return nullptr;
  }
  return Wrap(s);
}

extern "C" int YPlatformSocketSend(void* hSocket, const void* pBuffer, uint32_t size, uint32_t flags,
                                   uint32_t* pSent) {
  *pSent = 0;
  Y_SOCKET_OR_FAIL(p, hSocket);
  int n = send(p->s, static_cast<const char*>(pBuffer), static_cast<int>(size), Flags(flags));
  if (n == SOCKET_ERROR) return FailOn(p.get());
  *pSent = static_cast<uint32_t>(n);
  return 1;
}

extern "C" int YPlatformSocketSendTo(void* hSocket, const void* pBuffer, uint32_t size, uint32_t flags,
                                     const void* pAddress, uint32_t addressLength, uint32_t* pSent) {
  *pSent = 0;
  Y_SOCKET_OR_FAIL(p, hSocket);
  int n = sendto(p->s, static_cast<const char*>(pBuffer), static_cast<int>(size), Flags(flags),
                 static_cast<const sockaddr*>(pAddress), static_cast<int>(addressLength));
  if (n == SOCKET_ERROR) return FailOn(p.get());
  *pSent = static_cast<uint32_t>(n);
  return 1;
}

extern "C" int YPlatformSocketReceive(void* hSocket, void* pBuffer, uint32_t size, uint32_t flags,
                                      uint32_t* pReceived) {
  *pReceived = 0;
  Y_SOCKET_OR_FAIL(p, hSocket);
  int n = recv(p->s, static_cast<char*>(pBuffer), static_cast<int>(size), Flags(flags));
  return Received(p.get(), n, size, pReceived);
}

extern "C" int YPlatformSocketReceiveFrom(void* hSocket, void* pBuffer, uint32_t size, uint32_t flags,
                                          uint32_t* pReceived) {
  *pReceived = 0;
  Y_SOCKET_OR_FAIL(p, hSocket);
  int n = recvfrom(p->s, static_cast<char*>(pBuffer), static_cast<int>(size), Flags(flags), nullptr, nullptr);
  return Received(p.get(), n, size, pReceived);
}

extern "C" int YPlatformSocketShutdown(void* hSocket) {
  Y_SOCKET_OR_FAIL(p, hSocket);
  return shutdown(p->s, SD_BOTH) == 0 ? 1 : Fail();
}

// A close takes the value out at once.  Calls blocked on the socket are
// woken (they fail with WSAEINTR): the socket is shut down, which ends the
// calls on a connected socket and refuses later ones, and its pending calls
// are cancelled, which ends those a shutdown leaves waiting (an accept).  The
// SOCKET is closed when the last of the calls ends, so that none of them can
// reach another socket given the same number meanwhile; with no call in
// progress it is closed here, as before.
extern "C" int YPlatformSocketClose(void* hSocket) {
  // Of two threads closing one socket, one closes it; the other was given
  // what is no socket by then.
  yplatform::HandleHeader* pRecord = yplatform::UnregisterHandle(hSocket, yplatform::HandleKind::Socket);
  if (pRecord == nullptr) return FailWith(WSAENOTSOCK);
  auto* p = reinterpret_cast<Socket*>(pRecord);
  if (yplatform::HeldByOthers(pRecord)) {
    p->closed.store(true, std::memory_order_release);
    shutdown(p->s, SD_BOTH);
    CancelIoEx(reinterpret_cast<HANDLE>(p->s), nullptr);
  }
  if (!yplatform::DropHold(pRecord)) return 1;
  int result = closesocket(p->s) == 0 ? 1 : Fail();
  delete p;
  return result;
}

extern "C" int YPlatformSocketSetOption(void* hSocket, int32_t level, int32_t name, const void* pValue,
                                        uint32_t size) {
  Y_SOCKET_OR_FAIL(p, hSocket);
  return setsockopt(p->s, level, name, static_cast<const char*>(pValue), static_cast<int>(size)) == 0 ? 1 : Fail();
}

extern "C" int YPlatformSocketGetOption(void* hSocket, int32_t level, int32_t name, void* pValue, uint32_t* pSize) {
  Y_SOCKET_OR_FAIL(p, hSocket);
  int length = static_cast<int>(*pSize);
  if (getsockopt(p->s, level, name, static_cast<char*>(pValue), &length) != 0) return Fail();
  *pSize = static_cast<uint32_t>(length);
  return 1;
}

extern "C" int YPlatformSocketGetLocalAddress(void* hSocket, void* pAddress, uint32_t* pLength) {
  Y_SOCKET_OR_FAIL(p, hSocket);
  int length = Y_PLATFORM_SOCKET_ADDRESS_SIZE;
  if (getsockname(p->s, static_cast<sockaddr*>(pAddress), &length) != 0) return Fail();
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
