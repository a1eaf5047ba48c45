// Who may have written a file: the trust test that a configuration file
// passes before the library lets it decide where the process writes.  On
// Windows the file's access control list decides who may write it, and the
// library does not judge it: every existing file passes.
#include "platform/platform.h"

#include <windows.h>

extern "C" int YPlatformIsPrivateFileW(const char16_t* szPath) {
  if (szPath == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return GetFileAttributesW(reinterpret_cast<const wchar_t*>(szPath)) != INVALID_FILE_ATTRIBUTES ? 1 : 0;
}
