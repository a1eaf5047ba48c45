// Sockets over BSD sockets with the semantics of Windows Sockets 2: handle
// records around descriptors, Windows Sockets error numbers, the Windows
// socket-level option numbers and value layouts, the address text as
// WSAAddressToStringW writes it, and the two name resolvers in the ADDRINFO
// layouts of Windows.
#include "platform/platform.h"
#include "platform/posix/handle_posix.h"
#include "platform/posix/text_posix.h"

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <new>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

struct Socket {
  yplatform::HandleHeader header;
  int fd;
  std::atomic<bool> closed;  // the handle was closed while calls used it
};

constexpr uint32_t kWsaInterrupted = 10004u;  // WSAEINTR
constexpr uint32_t kWsaNotSocket = 10038u;    // WSAENOTSOCK

void DestroySocket(yplatform::HandleHeader* pRecord) {
  auto* s = reinterpret_cast<Socket*>(pRecord);
  // Not retried on EINTR: the descriptor is gone already.
  close(s->fd);
  delete s;
}

int Fail(int errnum) {
  YPlatformSetLastError(YPlatformSocketErrorFromErrno(errnum));
  return 0;
}

int FailWith(uint32_t error) {
  YPlatformSetLastError(error);
  return 0;
}

// A socket call's failure: WSAEINTR when the socket was closed while the
// call ran (the close woke it), else the system call's error.
int FailOn(const Socket* s, int errnum) {
  return s->closed.load(std::memory_order_acquire) ? FailWith(kWsaInterrupted) : Fail(errnum);
}

// A socket the calls below hold for their length; WSAENOTSOCK for a value
// that names no open socket.
#define Y_SOCKET_OR_FAIL(name, handle)                              \
  yplatform::Held<Socket> name(handle, yplatform::HandleKind::Socket); \
  if (!name) return FailWith(kWsaNotSocket)

void* Wrap(int fd) {
  auto* s = new (std::nothrow) Socket{{yplatform::HandleKind::Socket, 0, DestroySocket}, fd, {false}};
  void* h = s != nullptr ? yplatform::RegisterHandle(&s->header) : nullptr;
  if (h == nullptr) {
    delete s;
    close(fd);
    YPlatformSetLastError(10055u);  // WSAENOBUFS
  }
  return h;
}

int PlatformFlags(uint32_t flags) {
  int out = MSG_NOSIGNAL;
  if (flags & Y_PLATFORM_MSG_OOB) out |= MSG_OOB;
  if (flags & Y_PLATFORM_MSG_PEEK) out |= MSG_PEEK;
  if (flags & Y_PLATFORM_MSG_DONTROUTE) out |= MSG_DONTROUTE;
  return out;
}

// ---- Socket-level options ----------------------------------------------------------

enum class Layout { Int, Timeout, Linger, Error };

struct OptionRow {
  int32_t windowsName;
  int name;
  Layout layout;
};

// The Windows socket-level numbers and what they are here.
constexpr OptionRow kSocketOptions[] = {
    {Y_PLATFORM_SO_DEBUG, SO_DEBUG, Layout::Int},          // 0x0001
    {Y_PLATFORM_SO_ACCEPTCONN, SO_ACCEPTCONN, Layout::Int},  // 0x0002
    {Y_PLATFORM_SO_REUSEADDR, SO_REUSEADDR, Layout::Int},  // 0x0004
    {Y_PLATFORM_SO_DONTROUTE, SO_DONTROUTE, Layout::Int},  // 0x0010
    {Y_PLATFORM_SO_BROADCAST, SO_BROADCAST, Layout::Int},  // 0x0020
    {Y_PLATFORM_SO_LINGER, SO_LINGER, Layout::Linger},     // 0x0080
    {Y_PLATFORM_SO_OOBINLINE, SO_OOBINLINE, Layout::Int},  // 0x0100
    {Y_PLATFORM_SO_SNDBUF, SO_SNDBUF, Layout::Int},        // 0x1001
    {Y_PLATFORM_SO_RCVBUF, SO_RCVBUF, Layout::Int},        // 0x1002
    {Y_PLATFORM_SO_SNDLOWAT, SO_SNDLOWAT, Layout::Int},    // 0x1003
    {Y_PLATFORM_SO_RCVLOWAT, SO_RCVLOWAT, Layout::Int},    // 0x1004
    {Y_PLATFORM_SO_SNDTIMEO, SO_SNDTIMEO, Layout::Timeout},  // 0x1005
    {Y_PLATFORM_SO_RCVTIMEO, SO_RCVTIMEO, Layout::Timeout},  // 0x1006
    {Y_PLATFORM_SO_ERROR, SO_ERROR, Layout::Error},        // 0x1007
    {Y_PLATFORM_SO_TYPE, SO_TYPE, Layout::Int},            // 0x1008
};

const OptionRow* FindOption(int32_t name) {
  for (const OptionRow& row : kSocketOptions) {
    if (row.windowsName == name) return &row;
  }
  return nullptr;
}

// Windows' linger record: two 16-bit fields.
struct WindowsLinger {
  uint16_t onOff;
  uint16_t seconds;
};

int SetSocketLevel(int fd, const OptionRow& row, const void* pValue, uint32_t size) {
  int result = 0;
  switch (row.layout) {
    case Layout::Timeout: {
      if (pValue == nullptr || size < 4) return Fail(EFAULT);
      uint32_t ms = 0;
      std::memcpy(&ms, pValue, 4);
      timeval tv{static_cast<time_t>(ms / 1000), static_cast<suseconds_t>((ms % 1000) * 1000)};
      result = setsockopt(fd, SOL_SOCKET, row.name, &tv, sizeof tv);
      break;
    }
    case Layout::Linger: {
      if (pValue == nullptr || size < sizeof(WindowsLinger)) return Fail(EFAULT);
      WindowsLinger w{};
      std::memcpy(&w, pValue, sizeof w);
      linger l{w.onOff != 0 ? 1 : 0, w.seconds};
      result = setsockopt(fd, SOL_SOCKET, row.name, &l, sizeof l);
      break;
    }
    case Layout::Int:
    case Layout::Error: result = setsockopt(fd, SOL_SOCKET, row.name, pValue, size); break;
  }
  return result == 0 ? 1 : Fail(errno);
}

int GetSocketLevel(int fd, const OptionRow& row, void* pValue, uint32_t* pSize) {
  switch (row.layout) {
    case Layout::Timeout: {
      if (pValue == nullptr || *pSize < 4) return Fail(EFAULT);
      timeval tv{};
      socklen_t length = sizeof tv;
      if (getsockopt(fd, SOL_SOCKET, row.name, &tv, &length) != 0) return Fail(errno);
      uint32_t ms = static_cast<uint32_t>(tv.tv_sec * 1000 + tv.tv_usec / 1000);
      std::memcpy(pValue, &ms, 4);
      *pSize = 4;
      return 1;
    }
    case Layout::Linger: {
      if (pValue == nullptr || *pSize < sizeof(WindowsLinger)) return Fail(EFAULT);
      linger l{};
      socklen_t length = sizeof l;
      if (getsockopt(fd, SOL_SOCKET, row.name, &l, &length) != 0) return Fail(errno);
      WindowsLinger w{static_cast<uint16_t>(l.l_onoff != 0 ? 1 : 0), static_cast<uint16_t>(l.l_linger)};
      std::memcpy(pValue, &w, sizeof w);
      *pSize = sizeof w;
      return 1;
    }
    case Layout::Error: {
      if (pValue == nullptr || *pSize < 4) return Fail(EFAULT);
      int error = 0;
      socklen_t length = sizeof error;
      if (getsockopt(fd, SOL_SOCKET, row.name, &error, &length) != 0) return Fail(errno);
      uint32_t windows = error == 0 ? 0u : YPlatformSocketErrorFromErrno(error);
      std::memcpy(pValue, &windows, 4);
      *pSize = 4;
      return 1;
    }
    case Layout::Int: break;
  }
  socklen_t length = *pSize;
  if (getsockopt(fd, SOL_SOCKET, row.name, pValue, &length) != 0) return Fail(errno);
  *pSize = length;
  return 1;
}

// ---- Resolvers ------------------------------------------------------------------------

// Windows-1252 bytes 0x80-0x9F; the rest are Latin-1.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

std::u16string FromAnsi(const char* sz) {
  std::u16string out;
  for (; *sz != 0; ++sz) {
    auto b = static_cast<unsigned char>(*sz);
    out.push_back(b >= 0x80 && b < 0xA0 ? kWindows1252High[b - 0x80] : static_cast<char16_t>(b));
  }
  return out;
}

template <typename Info>
void FreeList(Info* p) {
  while (p != nullptr) {
    Info* next = p->next;
    std::free(p->address);
    std::free(p->canonicalName);
    std::free(p);
    p = next;
  }
}

// getaddrinfo with UTF-8 texts, its list copied into the Windows layout.
template <typename Info>
int32_t Resolve(const char* szHost, const char* szService, const Info* pHints, Info** ppResult) {
  *ppResult = nullptr;
  addrinfo hints{};
  if (pHints != nullptr) {
    hints.ai_flags = pHints->flags;
    hints.ai_family = pHints->family;
    hints.ai_socktype = pHints->socketType;
    hints.ai_protocol = pHints->protocol;
  }
  addrinfo* list = nullptr;
  int eai = getaddrinfo(szHost, szService, pHints != nullptr ? &hints : nullptr, &list);
  if (eai != 0) return static_cast<int32_t>(YPlatformResolverErrorFromEai(eai, errno));
  Info* head = nullptr;
  Info** pTail = &head;
  for (addrinfo* p = list; p != nullptr; p = p->ai_next) {
    auto* info = static_cast<Info*>(std::calloc(1, sizeof(Info)));
    void* address = info != nullptr ? std::malloc(p->ai_addrlen) : nullptr;
    if (address == nullptr) {
      std::free(info);
      FreeList(head);
      freeaddrinfo(list);
      return 8;  // ERROR_NOT_ENOUGH_MEMORY
    }
    std::memcpy(address, p->ai_addr, p->ai_addrlen);
    info->flags = p->ai_flags;
    info->family = p->ai_family;
    info->socketType = p->ai_socktype;
    info->protocol = p->ai_protocol;
    info->addressLength = p->ai_addrlen;
    info->address = address;
    *pTail = info;
    pTail = &info->next;
  }
  freeaddrinfo(list);
  *ppResult = head;
  return 0;
}

// The text of a port: the resolvers take it as a service name.
bool Utf8Of(const char16_t* sz, std::string* pOut) {
  if (sz == nullptr) return true;
  return yplatform::Utf16ToUtf8(sz, pOut);
}

}  // namespace

namespace yplatform {

// The system library stand-in's "GetAddrInfoW".
int32_t GetAddrInfoW(const char16_t* szHost, const char16_t* szService, const YPlatformAddressInfoW* pHints,
                     YPlatformAddressInfoW** ppResult) {
  if (ppResult == nullptr) return 10014;  // WSAEFAULT
  *ppResult = nullptr;
  std::string host;
  std::string service;
  if (!Utf8Of(szHost, &host) || !Utf8Of(szService, &service)) return 11001;  // WSAHOST_NOT_FOUND
  return Resolve(szHost != nullptr ? host.c_str() : nullptr, szService != nullptr ? service.c_str() : nullptr,
                 pHints, ppResult);
}

}  // namespace yplatform

extern "C" void YPlatformFreeAddrInfoW(YPlatformAddressInfoW* pList) { FreeList(pList); }
extern "C" void YPlatformFreeAddrInfoA(YPlatformAddressInfoA* pList) { FreeList(pList); }

extern "C" int32_t YPlatformGetAddrInfoA(const char* szHost, const char* szService, const YPlatformAddressInfoA* pHints,
                                         YPlatformAddressInfoA** ppResult) {
  if (ppResult == nullptr) return 10014;
  *ppResult = nullptr;
  // The host text is in the ANSI code page; the system resolver reads UTF-8.
  std::string host;
  std::string service;
  if (szHost != nullptr && !yplatform::Utf16ToUtf8(FromAnsi(szHost).c_str(), &host)) return 11001;
  if (szService != nullptr && !yplatform::Utf16ToUtf8(FromAnsi(szService).c_str(), &service)) return 10109;
  return Resolve(szHost != nullptr ? host.c_str() : nullptr, szService != nullptr ? service.c_str() : nullptr,
                 pHints, ppResult);
}

// ---- Start-up and the calls -----------------------------------------------------------

extern "C" uint32_t YPlatformSocketStartup(void) { return 0; }
extern "C" int YPlatformSocketCleanup(void) { return 1; }

extern "C" void* YPlatformSocketCreate(int32_t family, int32_t type, int32_t protocol) {
  int fd = socket(family, type | SOCK_CLOEXEC, protocol);
  if (fd < 0) {
    Fail(errno);
    return nullptr;
  }
  // Windows makes IPv6 sockets IPv6-only, so both families can bind one port.
  if (family == AF_INET6) {
    int on = 1;
    setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &on, sizeof on);
  }
  return Wrap(fd);
}

extern "C" int YPlatformSocketConnect(void* hSocket, const void* pAddress, uint32_t addressLength) {
  Y_SOCKET_OR_FAIL(s, hSocket);
  if (connect(s->fd, static_cast<const sockaddr*>(pAddress), addressLength) == 0) return 1;
  if (errno != EINTR) return FailOn(s.get(), errno);
  // An interrupted connect goes on in the background: wait for it and read
  // its outcome instead of connecting again.
  // poll, not select: a descriptor of FD_SETSIZE or more would be written
  // past the end of an fd_set.
  for (;;) {
    pollfd writable = {s->fd, POLLOUT, 0};
    int ready = poll(&writable, 1, -1);
    if (ready > 0) break;
    if (ready < 0 && errno != EINTR) return FailOn(s.get(), errno);
  }
  int error = 0;
  socklen_t length = sizeof error;
  if (getsockopt(s->fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) return FailOn(s.get(), errno);
  return error == 0 ? 1 : FailOn(s.get(), error);
}

extern "C" int YPlatformSocketBind(void* hSocket, const void* pAddress, uint32_t addressLength) {
  Y_SOCKET_OR_FAIL(s, hSocket);
  return bind(s->fd, static_cast<const sockaddr*>(pAddress), addressLength) == 0 ? 1 : Fail(errno);
}

extern "C" int YPlatformSocketListen(void* hSocket, int32_t backlog) {
  Y_SOCKET_OR_FAIL(s, hSocket);
  return listen(s->fd, backlog) == 0 ? 1 : Fail(errno);
}

extern "C" void* YPlatformSocketAccept(void* hSocket) {
  yplatform::Held<Socket> s(hSocket, yplatform::HandleKind::Socket);
  if (!s) {
    FailWith(kWsaNotSocket);
    return nullptr;
  }
  int fd = -1;
  do {
    fd = accept4(s->fd, nullptr, nullptr, SOCK_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    FailOn(s.get(), errno);
    return nullptr;
  }
  return Wrap(fd);
}

extern "C" int YPlatformSocketSend(void* hSocket, const void* pBuffer, uint32_t size, uint32_t flags,
                                   uint32_t* pSent) {
  *pSent = 0;
  Y_SOCKET_OR_FAIL(s, hSocket);
  ssize_t n = 0;
  do {
    n = send(s->fd, pBuffer, size, PlatformFlags(flags));
  } while (n < 0 && errno == EINTR);
  if (n < 0) return FailOn(s.get(), errno);
  *pSent = static_cast<uint32_t>(n);
  return 1;
}

extern "C" int YPlatformSocketSendTo(void* hSocket, const void* pBuffer, uint32_t size, uint32_t flags,
                                     const void* pAddress, uint32_t addressLength, uint32_t* pSent) {
  *pSent = 0;
  Y_SOCKET_OR_FAIL(s, hSocket);
  ssize_t n = 0;
  do {
    n = sendto(s->fd, pBuffer, size, PlatformFlags(flags), static_cast<const sockaddr*>(pAddress), addressLength);
  } while (n < 0 && errno == EINTR);
  if (n < 0) return FailOn(s.get(), errno);
  *pSent = static_cast<uint32_t>(n);
  return 1;
}

extern "C" int YPlatformSocketReceive(void* hSocket, void* pBuffer, uint32_t size, uint32_t flags,
                                      uint32_t* pReceived) {
  *pReceived = 0;
  Y_SOCKET_OR_FAIL(s, hSocket);
  ssize_t n = 0;
  do {
    n = recv(s->fd, pBuffer, size, PlatformFlags(flags) & ~MSG_NOSIGNAL);
  } while (n < 0 && errno == EINTR);
  if (n < 0) return FailOn(s.get(), errno);
  // The end of the stream that a close of the socket brought is no data.
  if (n == 0 && size != 0 && s->closed.load(std::memory_order_acquire)) return FailWith(kWsaInterrupted);
  *pReceived = static_cast<uint32_t>(n);
  return 1;
}

extern "C" int YPlatformSocketReceiveFrom(void* hSocket, void* pBuffer, uint32_t size, uint32_t flags,
                                          uint32_t* pReceived) {
  *pReceived = 0;
  Y_SOCKET_OR_FAIL(s, hSocket);
  ssize_t n = 0;
  do {
    n = recvfrom(s->fd, pBuffer, size, PlatformFlags(flags) & ~MSG_NOSIGNAL, nullptr, nullptr);
  } while (n < 0 && errno == EINTR);
  if (n < 0) return FailOn(s.get(), errno);
  // The end of the stream that a close of the socket brought is no data.
  if (n == 0 && size != 0 && s->closed.load(std::memory_order_acquire)) return FailWith(kWsaInterrupted);
  *pReceived = static_cast<uint32_t>(n);
  return 1;
}

extern "C" int YPlatformSocketShutdown(void* hSocket) {
  Y_SOCKET_OR_FAIL(s, hSocket);
  if (shutdown(s->fd, SHUT_RDWR) == 0) return 1;
  // A connected socket whose peer reset it is no longer connected here.
  return Fail(errno == ENOTCONN ? ECONNRESET : errno);
}

// A close takes the value out at once.  Calls blocked on the socket are
// woken, as Windows' closesocket does, by shutting the socket down (they
// fail with WSAEINTR), and the descriptor is closed when the last of them
// ends; with no call in progress it is closed here, as before.
extern "C" int YPlatformSocketClose(void* hSocket) {
  // Of two threads closing one socket, one closes it; the other was given
  // what is no socket by then.
  yplatform::HandleHeader* pRecord = yplatform::UnregisterHandle(hSocket, yplatform::HandleKind::Socket);
  if (pRecord == nullptr) return FailWith(kWsaNotSocket);
  auto* s = reinterpret_cast<Socket*>(pRecord);
  if (yplatform::HeldByOthers(pRecord)) {
    s->closed.store(true, std::memory_order_release);
    shutdown(s->fd, SHUT_RDWR);
  }
  if (!yplatform::DropHold(pRecord)) return 1;
  // Not retried on EINTR: the descriptor is gone already.
  int result = close(s->fd);
  int errnum = errno;
  delete s;
  return result == 0 || errnum == EINTR ? 1 : Fail(errnum);
}

extern "C" int YPlatformSocketSetOption(void* hSocket, int32_t level, int32_t name, const void* pValue,
                                        uint32_t size) {
  Y_SOCKET_OR_FAIL(s, hSocket);
  if (level == Y_PLATFORM_SOL_SOCKET) {
    const OptionRow* row = FindOption(name);
    if (row == nullptr) return FailWith(Y_PLATFORM_WSAENOPROTOOPT);
    return SetSocketLevel(s->fd, *row, pValue, size);
  }
  return setsockopt(s->fd, level, name, pValue, size) == 0 ? 1 : Fail(errno);
}

extern "C" int YPlatformSocketGetOption(void* hSocket, int32_t level, int32_t name, void* pValue, uint32_t* pSize) {
  Y_SOCKET_OR_FAIL(s, hSocket);
  if (level == Y_PLATFORM_SOL_SOCKET) {
    const OptionRow* row = FindOption(name);
    if (row == nullptr) return FailWith(Y_PLATFORM_WSAENOPROTOOPT);
    return GetSocketLevel(s->fd, *row, pValue, pSize);
  }
  socklen_t length = *pSize;
  if (getsockopt(s->fd, level, name, pValue, &length) != 0) return Fail(errno);
  *pSize = length;
  return 1;
}

extern "C" int YPlatformSocketGetLocalAddress(void* hSocket, void* pAddress, uint32_t* pLength) {
  Y_SOCKET_OR_FAIL(s, hSocket);
  static_assert(sizeof(sockaddr_storage) <= Y_PLATFORM_SOCKET_ADDRESS_SIZE, "room for any address record");
  socklen_t length = Y_PLATFORM_SOCKET_ADDRESS_SIZE;
  if (getsockname(s->fd, static_cast<sockaddr*>(pAddress), &length) != 0) return Fail(errno);
  *pLength = length;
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
  return FailWith(10047u);  // WSAEAFNOSUPPORT
}

extern "C" int YPlatformSocketAddressToString(const void* pAddress, uint32_t addressLength, char16_t* szBuffer,
                                              uint32_t size, uint32_t* pLength) {
  char host[INET6_ADDRSTRLEN] = {};
  char text[Y_PLATFORM_SOCKET_ADDRESS_TEXT_SIZE + 16] = {};
  sa_family_t family = 0;
  if (addressLength >= sizeof family) std::memcpy(&family, pAddress, sizeof family);
  if (family == AF_INET && addressLength >= sizeof(sockaddr_in)) {
    sockaddr_in a{};
    std::memcpy(&a, pAddress, sizeof a);
    inet_ntop(AF_INET, &a.sin_addr, host, sizeof host);
    if (a.sin_port != 0) {
      std::snprintf(text, sizeof text, "%s:%u", host, static_cast<unsigned>(ntohs(a.sin_port)));
    } else {
      std::snprintf(text, sizeof text, "%s", host);
    }
  } else if (family == AF_INET6 && addressLength >= sizeof(sockaddr_in6)) {
    sockaddr_in6 a{};
    std::memcpy(&a, pAddress, sizeof a);
    inet_ntop(AF_INET6, &a.sin6_addr, host, sizeof host);
    // A scope is written after '%'; snprintf, not std::to_string, whose
    // digit table would keep the shared library from unloading.
    char withScope[INET6_ADDRSTRLEN + 16] = {};
    if (a.sin6_scope_id != 0) {
      std::snprintf(withScope, sizeof withScope, "%s%%%u", host, static_cast<unsigned>(a.sin6_scope_id));
    } else {
      std::snprintf(withScope, sizeof withScope, "%s", host);
    }
    if (a.sin6_port != 0) {
      std::snprintf(text, sizeof text, "[%s]:%u", withScope, static_cast<unsigned>(ntohs(a.sin6_port)));
    } else {
      std::snprintf(text, sizeof text, "%s", withScope);
    }
  } else {
    return FailWith(10022u);  // WSAEINVAL
  }
  uint32_t length = static_cast<uint32_t>(std::strlen(text)) + 1;
  if (length > size) {
    *pLength = length;
    return FailWith(10014u);  // WSAEFAULT
  }
  for (uint32_t i = 0; i < length; ++i) szBuffer[i] = static_cast<char16_t>(text[i]);
  *pLength = length;
  return 1;
}
