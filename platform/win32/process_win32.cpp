// Processes and clocks on Windows: the kernel's own functions; the module
// file name of another process through K32GetModuleFileNameExW, looked up at
// run time so that the library imports KERNEL32 only.
#include "platform/platform.h"

#include <windows.h>

namespace {

using GetModuleFileNameExProc = DWORD(WINAPI*)(HANDLE, HMODULE, LPWSTR, DWORD);

}  // namespace

extern "C" void* YPlatformGetCurrentProcess(void) { return GetCurrentProcess(); }

extern "C" uint32_t YPlatformGetCurrentProcessId(void) { return GetCurrentProcessId(); }

extern "C" void* YPlatformOpenProcess(uint32_t processId) {
  return OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
}

extern "C" uint32_t YPlatformGetModuleFileNameW(void* hModule, char16_t* szBuffer, uint32_t size) {
  return GetModuleFileNameW(static_cast<HMODULE>(hModule), reinterpret_cast<wchar_t*>(szBuffer), size);
}

extern "C" uint32_t YPlatformGetModuleFileNameExW(void* hProcess, void* hModule, char16_t* szBuffer, uint32_t size) {
  auto getName = reinterpret_cast<GetModuleFileNameExProc>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "K32GetModuleFileNameExW")));
  if (getName == nullptr) return 0;
  return getName(static_cast<HANDLE>(hProcess), static_cast<HMODULE>(hModule), reinterpret_cast<wchar_t*>(szBuffer),
                 size);
}

extern "C" int YPlatformQueryPerformanceFrequency(int64_t* pValue) {
  LARGE_INTEGER value;
  if (!QueryPerformanceFrequency(&value)) return 0;
  *pValue = value.QuadPart;
  return 1;
}

extern "C" int YPlatformQueryPerformanceCounter(int64_t* pValue) {
  LARGE_INTEGER value;
  if (!QueryPerformanceCounter(&value)) return 0;
  *pValue = value.QuadPart;
  return 1;
}

extern "C" void YPlatformGetSystemTimeAsFileTime(uint64_t* pValue) {
  FILETIME time;
  GetSystemTimeAsFileTime(&time);
  *pValue = (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}
