// Temporary files on Windows: the system's own temporary directory and
// temporary file names.
#include "platform/platform.h"

#include <windows.h>

extern "C" uint32_t YPlatformGetTempPathW(uint32_t size, char16_t* szBuffer) {
  return GetTempPathW(size, reinterpret_cast<wchar_t*>(szBuffer));
}

extern "C" uint32_t YPlatformGetTempFileNameW(const char16_t* szDirectory, const char16_t* szPrefix, uint32_t unique,
                                              char16_t* szBuffer) {
  return GetTempFileNameW(reinterpret_cast<const wchar_t*>(szDirectory), reinterpret_cast<const wchar_t*>(szPrefix),
                          unique, reinterpret_cast<wchar_t*>(szBuffer));
}
