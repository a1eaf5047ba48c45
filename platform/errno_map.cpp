// The translation of C runtime errno values into Windows error numbers,
// shared by both backends: the POSIX calls and the C runtime of either
// platform report errno, and the library's mapping tables are written for the
// Windows numbers.
#include "platform/platform.h"

#include <cerrno>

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
