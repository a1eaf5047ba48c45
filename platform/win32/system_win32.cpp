// The thread's last error, system libraries, sleeping and thread ids, the
// local and global heaps, and the thread's COM error information, on the
// Windows kernel.  Library handles are the
// kernel's module handles; NULL is refused before it reaches the kernel, which
// would take it for the executable's own module.
#include "platform/platform.h"
#include "platform/win32/module_win32.h"

#include <windows.h>
#include <oleauto.h>

#include <cstdlib>

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows wide characters are UTF-16 units");
static_assert(WAIT_OBJECT_0 == Y_PLATFORM_WAIT_OBJECT_0 && WAIT_TIMEOUT == Y_PLATFORM_WAIT_TIMEOUT &&
                  WAIT_FAILED == Y_PLATFORM_WAIT_FAILED && INFINITE == Y_PLATFORM_INFINITE,
              "wait values differ");
static_assert(ERROR_FILE_NOT_FOUND == Y_PLATFORM_ERROR_FILE_NOT_FOUND &&
                  ERROR_INVALID_HANDLE == Y_PLATFORM_ERROR_INVALID_HANDLE &&
                  ERROR_INVALID_PARAMETER == Y_PLATFORM_ERROR_INVALID_PARAMETER &&
                  ERROR_MOD_NOT_FOUND == Y_PLATFORM_ERROR_MOD_NOT_FOUND &&
                  ERROR_PROC_NOT_FOUND == Y_PLATFORM_ERROR_PROC_NOT_FOUND,
              "error numbers differ");

extern "C" uint32_t YPlatformGetLastError(void) { return GetLastError(); }
extern "C" void YPlatformSetLastError(uint32_t error) { SetLastError(error); }

extern "C" void* YPlatformLoadLibraryW(const char16_t* szName) {
  if (szName == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return yplatform::LoadModule(szName);
}

extern "C" void* YPlatformGetProcAddress(void* hLibrary, const char* szName) {
  if (hLibrary == nullptr || szName == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(hLibrary), szName));
}

extern "C" int YPlatformFreeLibrary(void* hLibrary) {
  if (hLibrary == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return FreeLibrary(static_cast<HMODULE>(hLibrary)) ? 1 : 0;
}

extern "C" void YPlatformSleep(uint32_t milliseconds) { Sleep(milliseconds); }

extern "C" uint32_t YPlatformGetCurrentThreadId(void) { return GetCurrentThreadId(); }

extern "C" void* YPlatformLocalFree(void* pBlock) { return LocalFree(pBlock); }

extern "C" void* YPlatformGlobalFree(void* pBlock) { return GlobalFree(pBlock); }

extern "C" void* YPlatformAllocateLarge(size_t size) { return std::malloc(size); }

extern "C" uint32_t YPlatformGetProcessorCount(void) {
  SYSTEM_INFO info;
  GetSystemInfo(&info);
  return info.dwNumberOfProcessors;
}

namespace {

// A copy of a system string in the local heap; NULL for a NULL string or
// when the heap is exhausted.
char16_t* CopyToLocal(BSTR value) {
  if (value == nullptr) return nullptr;
  UINT length = SysStringLen(value);
  auto szCopy = static_cast<char16_t*>(LocalAlloc(LMEM_FIXED, (static_cast<SIZE_T>(length) + 1) * sizeof(char16_t)));
  if (szCopy == nullptr) return nullptr;
  for (UINT i = 0; i < length; ++i) szCopy[i] = static_cast<char16_t>(value[i]);
  szCopy[length] = 0;
  return szCopy;
}

}  // namespace

extern "C" int YPlatformGetComErrorInfo(char16_t** pszDescription, char16_t** pszSource) {
  if (pszDescription != nullptr) *pszDescription = nullptr;
  if (pszSource != nullptr) *pszSource = nullptr;
  IErrorInfo* pInfo = nullptr;
  if (GetErrorInfo(0, &pInfo) != S_OK || pInfo == nullptr) return 0;
  BSTR description = nullptr;
  BSTR source = nullptr;
  if (pszDescription != nullptr && SUCCEEDED(pInfo->GetDescription(&description))) {
    *pszDescription = CopyToLocal(description);
  }
  if (pszSource != nullptr && SUCCEEDED(pInfo->GetSource(&source))) *pszSource = CopyToLocal(source);
  SysFreeString(description);
  SysFreeString(source);
  pInfo->Release();
  return 1;
}
