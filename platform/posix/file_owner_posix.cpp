// Who may have written a file: the trust test that a configuration file
// passes before the library lets it decide where the process writes.  POSIX:
// the owner and the group and other write bits of the file.
#include "platform/platform.h"

#include "platform/posix/handle_posix.h"
#include "platform/posix/text_posix.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

extern "C" int YPlatformIsPrivateFileW(const char16_t* szPath) {
  std::string path;
  if (szPath == nullptr || !yplatform::Utf16ToUtf8(szPath, &path)) return 0;
  struct stat info;
  if (stat(path.c_str(), &info) != 0) {
    yplatform::SetLastErrorFromErrno(errno);
    return 0;
  }
  bool ownerTrusted = info.st_uid == geteuid() || info.st_uid == 0;
  bool othersWrite = (info.st_mode & (S_IWGRP | S_IWOTH)) != 0;
  if (!ownerTrusted || othersWrite) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_ACCESS_DENIED);
    return 0;
  }
  return 1;
}
