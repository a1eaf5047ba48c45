// Temporary files on POSIX: the directory from $TMPDIR or /tmp, and new files
// made exclusively (mkstemp: O_CREAT|O_EXCL, mode 0600) so that no other user
// can have placed or opened the name first.
#include "platform/platform.h"
#include "platform/posix/handle_posix.h"
#include "platform/posix/text_posix.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// The directory in UTF-16 with its trailing '/'.
bool TempDirectory(std::u16string* pOut) {
  const char* szDir = std::getenv("TMPDIR");
  if (szDir == nullptr || szDir[0] != '/') szDir = "/tmp";
  if (!yplatform::Utf8ToUtf16(szDir, pOut)) return false;
  if (pOut->back() != u'/') pOut->push_back(u'/');
  return true;
}

bool CopyOut(const std::u16string& text, char16_t* szBuffer) {
  if (text.size() >= Y_PLATFORM_MAX_PATH) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_FILENAME_EXCED_RANGE);
    return false;
  }
  text.copy(szBuffer, text.size());
  szBuffer[text.size()] = 0;
  return true;
}

}  // namespace

extern "C" uint32_t YPlatformGetTempPathW(uint32_t size, char16_t* szBuffer) {
  std::u16string dir;
  if (!TempDirectory(&dir)) return 0;
  if (dir.size() + 1 > size || szBuffer == nullptr) return static_cast<uint32_t>(dir.size() + 1);
  dir.copy(szBuffer, dir.size());
  szBuffer[dir.size()] = 0;
  return static_cast<uint32_t>(dir.size());
}

extern "C" uint32_t YPlatformGetTempFileNameW(const char16_t* szDirectory, const char16_t* szPrefix, uint32_t unique,
                                              char16_t* szBuffer) {
  if (szDirectory == nullptr || szBuffer == nullptr) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::u16string name(szDirectory);
  if (!name.empty() && name.back() != u'/') name.push_back(u'/');
  for (int i = 0; szPrefix != nullptr && i < 3 && szPrefix[i] != 0; ++i) name.push_back(szPrefix[i]);
  if (unique != 0) {
    static const char16_t kHex[] = u"0123456789ABCDEF";
    char16_t digits[8];
    int count = 0;
    for (uint32_t v = unique; v != 0; v >>= 4) digits[count++] = kHex[v & 0xF];
    while (count > 0) name.push_back(digits[--count]);
    name += u".tmp";
    return CopyOut(name, szBuffer) ? unique : 0;
  }
  // mkstemp replaces the six X; the name must fit the caller's buffer.
  if (name.size() + 6 >= Y_PLATFORM_MAX_PATH) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_FILENAME_EXCED_RANGE);
    return 0;
  }
  std::string path;
  if (!yplatform::Utf16ToUtf8(name.c_str(), &path)) return 0;
  path += "XXXXXX";
  int fd;
  do {
    fd = mkstemp(path.data());
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    // The name itself is new: ENOENT can only mean a missing directory.
    YPlatformSetLastError(YPlatformErrorFromErrno(errno, 1));
    return 0;
  }
  close(fd);
  std::u16string created;
  if (!yplatform::Utf8ToUtf16(path.c_str(), &created) || !CopyOut(created, szBuffer)) {
    unlink(path.c_str());
    return 0;
  }
  // The number Windows would report: any non-zero value; the name is unique.
  return 1;
}
