// Modules on the Windows kernel: loading by a file name with search rules
// that leave out the current directory, and GetModuleHandleExA/W.  Module
// handles are the kernel's, which are the modules' load bases.
#include "platform/platform.h"
#include "platform/win32/module_win32.h"

#include <windows.h>

static_assert(GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT == Y_PLATFORM_GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT &&
                  GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS == Y_PLATFORM_GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS &&
                  ERROR_BAD_EXE_FORMAT == Y_PLATFORM_ERROR_BAD_EXE_FORMAT,
              "module values differ");

namespace {

bool HasDirectoryPart(const wchar_t* szName) {
  for (const wchar_t* p = szName; *p != 0; ++p) {
    if (*p == L'\\' || *p == L'/' || *p == L':') return true;
  }
  return false;
}

}  // namespace

namespace yplatform {

void* LoadModule(const char16_t* szFileName) {
  auto szName = reinterpret_cast<const wchar_t*>(szFileName);
  if (!HasDirectoryPart(szName)) return LoadLibraryExW(szName, nullptr, LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
  // A path loads exactly that file, made absolute first; its dependences are
  // looked for beside it and in the system directories.
  DWORD needed = GetFullPathNameW(szName, 0, nullptr, nullptr);
  if (needed == 0) return nullptr;
  auto szFull = static_cast<wchar_t*>(LocalAlloc(LMEM_FIXED, needed * sizeof(wchar_t)));
  if (szFull == nullptr) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  void* hModule = nullptr;
  DWORD length = GetFullPathNameW(szName, needed, szFull, nullptr);
  if (length != 0 && length < needed) {
    hModule = LoadLibraryExW(szFull, nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
  }
  DWORD error = GetLastError();
  LocalFree(szFull);
  SetLastError(error);
  return hModule;
}

}  // namespace yplatform

extern "C" int YPlatformGetModuleHandleExA(uint32_t flags, const char* szName, void** phModule) {
  return GetModuleHandleExA(flags, szName, reinterpret_cast<HMODULE*>(phModule)) ? 1 : 0;
}

extern "C" int YPlatformGetModuleHandleExW(uint32_t flags, const char16_t* szName, void** phModule) {
  return GetModuleHandleExW(flags, reinterpret_cast<const wchar_t*>(szName), reinterpret_cast<HMODULE*>(phModule))
             ? 1
             : 0;
}
