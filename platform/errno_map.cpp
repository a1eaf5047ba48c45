// The translation of C runtime errno values into Windows error numbers,
// shared by both backends: the POSIX calls and the C runtime of either
// platform report errno, and the library's mapping tables are written for the
// Windows numbers.  Also the runtime's own message text of a value, through
// its thread-safe form.
#include "platform/platform.h"

#include <cerrno>
#include <cstring>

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
