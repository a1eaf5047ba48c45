// The translation of C runtime errno values into Windows error numbers,
// shared by both backends: the POSIX calls and the C runtime of either
// platform report errno, and the library's mapping tables are written for the
// Windows numbers.  Beside the file table, the tables of the socket calls and
// of the name resolver, which give Windows Sockets numbers.  Also the
// runtime's own message text of a value, through its thread-safe form.
#include "platform/platform.h"

#include <cerrno>
#include <cstring>
#include <iterator>
#ifndef _WIN32
#include <netdb.h>
#endif

extern "C" uint32_t YPlatformErrorFromErrno(int errnum, int parentMissing) {
  switch (errnum) {
    case 0: return Y_PLATFORM_ERROR_SUCCESS;
    case ENOENT: return parentMissing ? Y_PLATFORM_ERROR_PATH_NOT_FOUND : Y_PLATFORM_ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return Y_PLATFORM_ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS: return Y_PLATFORM_ERROR_ACCESS_DENIED;
    case EBUSY: return Y_PLATFORM_ERROR_SHARING_VIOLATION;
    case EEXIST: return Y_PLATFORM_ERROR_FILE_EXISTS;
    case ENOSPC: return Y_PLATFORM_ERROR_DISK_FULL;
    case EMFILE: return Y_PLATFORM_ERROR_TOO_MANY_OPEN_FILES;
    case ENAMETOOLONG: return Y_PLATFORM_ERROR_FILENAME_EXCED_RANGE;
    case EBADF: return Y_PLATFORM_ERROR_INVALID_HANDLE;
    case ENOMEM: return Y_PLATFORM_ERROR_NOT_ENOUGH_MEMORY;
    case EINVAL: return Y_PLATFORM_ERROR_INVALID_PARAMETER;
    // Socket errors take the Windows Sockets numbers.
    case EINTR: return 10004u;
    case EWOULDBLOCK: return 10035u;
    case EINPROGRESS: return 10036u;
    case EALREADY: return 10037u;
    case ENOTSOCK: return 10038u;
    case EDESTADDRREQ: return 10039u;
    case EMSGSIZE: return 10040u;
    case EPROTOTYPE: return 10041u;
    case ENOPROTOOPT: return 10042u;
    case EPROTONOSUPPORT: return 10043u;
    case EOPNOTSUPP: return 10045u;
    case EAFNOSUPPORT: return 10047u;
    case EADDRINUSE: return 10048u;
    case EADDRNOTAVAIL: return 10049u;
    case ENETDOWN: return 10050u;
    case ENETUNREACH: return 10051u;
    case ENETRESET: return 10052u;
    case ECONNABORTED: return 10053u;
    case ECONNRESET: return 10054u;
    case ENOBUFS: return 10055u;
    case EISCONN: return 10056u;
    case ENOTCONN: return 10057u;
    case ETIMEDOUT: return 10060u;
    case ECONNREFUSED: return 10061u;
    case EHOSTUNREACH: return 10065u;
    default: return Y_PLATFORM_ERROR_GEN_FAILURE;
  }
}

// ---- Socket calls ----------------------------------------------------------------

#ifndef _WIN32

namespace {

struct ErrorRow {
  int from;
  uint32_t to;
};

// A failed socket call's errno.  These sockets block, so EAGAIN only means
// that a send or receive timeout expired (Windows: WSAETIMEDOUT); EPIPE can
// only mean that the peer went away (WSAECONNRESET).
constexpr ErrorRow kSocketErrors[] = {
    {EINTR, 10004u},            // WSAEINTR
    {EBADF, 10009u},            // WSAEBADF
    {EACCES, 10013u},           // WSAEACCES
    {EPERM, 10013u},            // WSAEACCES
    {EFAULT, 10014u},           // WSAEFAULT
    {EINVAL, 10022u},           // WSAEINVAL
    {EMFILE, 10024u},           // WSAEMFILE
    {EAGAIN, 10060u},           // WSAETIMEDOUT
    {EINPROGRESS, 10036u},      // WSAEINPROGRESS
    {EALREADY, 10037u},         // WSAEALREADY
    {ENOTSOCK, 10038u},         // WSAENOTSOCK
    {EDESTADDRREQ, 10039u},     // WSAEDESTADDRREQ
    {EMSGSIZE, 10040u},         // WSAEMSGSIZE
    {EPROTOTYPE, 10041u},       // WSAEPROTOTYPE
    {ENOPROTOOPT, 10042u},      // WSAENOPROTOOPT
    {EPROTONOSUPPORT, 10043u},  // WSAEPROTONOSUPPORT
    {ESOCKTNOSUPPORT, 10044u},  // WSAESOCKTNOSUPPORT
    {EOPNOTSUPP, 10045u},       // WSAEOPNOTSUPP
    {EPFNOSUPPORT, 10046u},     // WSAEPFNOSUPPORT
    {EAFNOSUPPORT, 10047u},     // WSAEAFNOSUPPORT
    {EADDRINUSE, 10048u},       // WSAEADDRINUSE
    {EADDRNOTAVAIL, 10049u},    // WSAEADDRNOTAVAIL
    {ENETDOWN, 10050u},         // WSAENETDOWN
    {ENETUNREACH, 10051u},      // WSAENETUNREACH
    {ENETRESET, 10052u},        // WSAENETRESET
    {ECONNABORTED, 10053u},     // WSAECONNABORTED
    {ECONNRESET, 10054u},       // WSAECONNRESET
    {EPIPE, 10054u},            // WSAECONNRESET
    {ENOMEM, 10055u},           // WSAENOBUFS
    {ENOBUFS, 10055u},          // WSAENOBUFS
    {EISCONN, 10056u},          // WSAEISCONN
    {ENOTCONN, 10057u},         // WSAENOTCONN
    {ETIMEDOUT, 10060u},        // WSAETIMEDOUT
    {ECONNREFUSED, 10061u},     // WSAECONNREFUSED
    {EHOSTDOWN, 10064u},        // WSAEHOSTDOWN
    {EHOSTUNREACH, 10065u},     // WSAEHOSTUNREACH
};
static_assert(std::size(kSocketErrors) == 36, "36 socket error rows");

// Any other failure of a socket call.
constexpr uint32_t kSocketCallFailure = 10107u;  // WSASYSCALLFAILURE

// getaddrinfo's results (negative on Linux); EAI_SYSTEM goes through the
// socket table with errno.
constexpr ErrorRow kResolverErrors[] = {
    {EAI_NONAME, 11001u},    // WSAHOST_NOT_FOUND
    {EAI_AGAIN, 11002u},     // WSATRY_AGAIN
    {EAI_FAIL, 11003u},      // WSANO_RECOVERY
    {EAI_NODATA, 11004u},    // WSANO_DATA
    {EAI_FAMILY, 10047u},    // WSAEAFNOSUPPORT
    {EAI_SOCKTYPE, 10044u},  // WSAESOCKTNOSUPPORT
    {EAI_SERVICE, 10109u},   // WSATYPE_NOT_FOUND
    {EAI_BADFLAGS, 10022u},  // WSAEINVAL
    {EAI_MEMORY, 8u},        // ERROR_NOT_ENOUGH_MEMORY
};
static_assert(std::size(kResolverErrors) == 9, "9 resolver error rows");

}  // namespace

extern "C" uint32_t YPlatformSocketErrorFromErrno(int errnum) {
  for (const ErrorRow& row : kSocketErrors) {
    if (row.from == errnum) return row.to;
  }
  return kSocketCallFailure;
}

extern "C" uint32_t YPlatformResolverErrorFromEai(int eai, int errnum) {
  if (eai == 0) return 0;
  if (eai == EAI_SYSTEM) return YPlatformSocketErrorFromErrno(errnum);
  for (const ErrorRow& row : kResolverErrors) {
    if (row.from == eai) return row.to;
  }
  return 11003u;  // WSANO_RECOVERY
}

#else

// Windows Sockets report their own numbers already.
extern "C" uint32_t YPlatformSocketErrorFromErrno(int errnum) { return static_cast<uint32_t>(errnum); }
extern "C" uint32_t YPlatformResolverErrorFromEai(int eai, int) { return static_cast<uint32_t>(eai); }

#endif

namespace {

// Both runtimes answer a value they do not know with a text of this prefix
// ("Unknown error" or "Unknown error <n>").
bool IsUnknownText(const char* szText) { return std::strncmp(szText, "Unknown error", 13) == 0; }

// glibc with _GNU_SOURCE has the form that returns the text; the others fill
// the buffer and return 0 on success.
[[maybe_unused]] const char* ErrnoText(char* pResult, char*) { return pResult; }
[[maybe_unused]] const char* ErrnoText(int result, char* szBuffer) { return result == 0 ? szBuffer : nullptr; }

}  // namespace

extern "C" int YPlatformGetErrnoMessage(int errnum, char* szBuffer, uint32_t size) {
  if (szBuffer == nullptr || size == 0) return 0;
  char text[256];
  text[0] = 0;
#if defined(_WIN32)
  const char* szText = strerror_s(text, sizeof text, errnum) == 0 ? text : nullptr;
#else
  const char* szText = ErrnoText(strerror_r(errnum, text, sizeof text), text);
#endif
  if (szText == nullptr || szText[0] == 0 || IsUnknownText(szText)) return 0;
  std::size_t length = std::strlen(szText);
  if (length >= size) length = size - 1;
  std::memcpy(szBuffer, szText, length);
  szBuffer[length] = 0;
  return 1;
}
