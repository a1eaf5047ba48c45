// Processes and clocks on Windows: the kernel's own functions; the module
// file name of another process through K32GetModuleFileNameExW, looked up at
// run time so that the library imports KERNEL32 only.
#include "platform/platform.h"

#include <windows.h>

namespace {

using GetModuleFileNameExProc = DWORD(WINAPI*)(HANDLE, HMODULE, LPWSTR, DWORD);

}  // namespace

// Answers process, clock and time zone queries through the kernel, turning its structures into
// plain integers and its BOOL results into 1 or 0. The two time zone conversions follow another
// convention: they return 0 on success or an error number, and name the failing call through
// pszCall. They share helpers that split and join 64-bit times and keep an error from reading as
// 0.
extern "C" void* YPlatformGetCurrentProcess(void) { return GetCurrentProcess(); }

extern "C" uint32_t YPlatformGetCurrentProcessId(void) { return GetCurrentProcessId(); }

// These two rights are what K32GetModuleFileNameExW needs on the handle. The caller owns the
// handle and must close it.
extern "C" void* YPlatformOpenProcess(uint32_t processId) {
  return OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
}

extern "C" uint32_t YPlatformGetModuleFileNameW(void* hModule, char16_t* szBuffer, uint32_t size) {
  return GetModuleFileNameW(static_cast<HMODULE>(hModule), reinterpret_cast<wchar_t*>(szBuffer), size);
}

extern "C" uint32_t YPlatformGetModuleFileNameExW(void* hProcess, void* hModule, char16_t* szBuffer, uint32_t size) {
  // GetModuleHandleW adds no reference to kernel32.dll, so there is nothing to release.
  auto getName = reinterpret_cast<GetModuleFileNameExProc>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "K32GetModuleFileNameExW")));
  if (getName == nullptr) return 0;
  return getName(static_cast<HANDLE>(hProcess), static_cast<HMODULE>(hModule), reinterpret_cast<wchar_t*>(szBuffer),
                 size);
}

extern "C" int YPlatformQueryPerformanceFrequency(int64_t* pValue) {
  LARGE_INTEGER value;
  // On failure the caller's value is left unwritten.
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

// ---- Time zones ----------------------------------------------------------------
//
// Through the calendar form: SYSTEMTIME keeps milliseconds, so results are
// whole milliseconds.  The zone's rules are the system's for the instant.
namespace {

// The callers return 0 for success, so a failure that left no last error must still yield a
// non-zero number.
uint32_t LastErrorOr87() {
  DWORD error = GetLastError();
  return error != 0 ? static_cast<uint32_t>(error) : 87u;
}

// Splits the value into halves: 0x0000000100000002 gives low 2 and high 1.
FILETIME ToFileTime(uint64_t value) {
  FILETIME time;
  time.dwLowDateTime = static_cast<DWORD>(value);
  time.dwHighDateTime = static_cast<DWORD>(value >> 32);
  return time;
}

// The high half is widened before the shift, because shifting a 32-bit value by 32 is undefined.
int64_t FromFileTime(const FILETIME& time) {
  return static_cast<int64_t>((static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
}

}  // namespace

// FILETIME counts 100 ns units, 10,000 to the millisecond, so an input ending in 12,345 units
// continues as 10,000. In a zone one hour ahead of UTC the result is then 36,000,000,000 units
// larger. The output is written only on success.
extern "C" uint32_t YPlatformFileTimeToLocalTime(uint64_t fileTime, int64_t* pLocalTime, const char** pszCall) {
  FILETIME utcTime = ToFileTime(fileTime);
  SYSTEMTIME utc, local;
  FILETIME localTime;
  if (!FileTimeToSystemTime(&utcTime, &utc)) {
    *pszCall = "FileTimeToSystemTime";
    return LastErrorOr87();
  }
  // The null zone selects the system's current time zone.
  if (!SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local)) {
    *pszCall = "SystemTimeToTzSpecificLocalTime";
    return LastErrorOr87();
  }
  if (!SystemTimeToFileTime(&local, &localTime)) {
    *pszCall = "SystemTimeToFileTime";
    return LastErrorOr87();
  }
  *pLocalTime = FromFileTime(localTime);
  return 0;
}

// When clocks go back, two instants share one local time and only one can be returned, so a round
// trip need not restore the original.
extern "C" uint32_t YPlatformLocalTimeToFileTime(uint64_t localTime, int64_t* pFileTime, const char** pszCall) {
  FILETIME localFileTime = ToFileTime(localTime);
  SYSTEMTIME local, utc;
  FILETIME utcTime;
  if (!FileTimeToSystemTime(&localFileTime, &local)) {
    *pszCall = "FileTimeToSystemTime";
    return LastErrorOr87();
  }
  if (!TzSpecificLocalTimeToSystemTime(nullptr, &local, &utc)) {
    *pszCall = "TzSpecificLocalTimeToSystemTime";
    return LastErrorOr87();
  }
  if (!SystemTimeToFileTime(&utc, &utcTime)) {
    *pszCall = "SystemTimeToFileTime";
    return LastErrorOr87();
  }
  *pFileTime = FromFileTime(utcTime);
  return 0;
}
