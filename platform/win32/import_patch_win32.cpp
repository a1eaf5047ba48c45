// Test support for the Windows build: points a loaded module's imports of
// DeviceIoControl, GetOverlappedResult, CancelIoEx and GetDevicePowerState
// at the platform's device emulation, so that the shipped DLL runs unchanged
// against a simulated device.  Compiled only into test programs, beside
// platform/device_emulation.cpp; never part of the library.
#include "platform/platform.h"
#include "platform/win32/import_patch_win32.h"

#include <windows.h>

#include <cstring>

namespace {

// Redirects four kernel32 device calls of an already loaded module by overwriting slots of its
// import address table. YDeviceEmulationPatchImports walks the import descriptors, looks up each
// imported name in kReplacements and stores the matching wrapper's address. From then on, the
// module's calls through those slots reach the wrappers, which forward to the YPlatform functions
// and pass the emulation's error on as the thread's last error. Addresses the module obtains
// through GetProcAddress are not affected.
BOOL WINAPI EmulatedDeviceIoControl(HANDLE hDevice, DWORD code, LPVOID pInput, DWORD inputLength, LPVOID pOutput,
                                    DWORD outputLength, LPDWORD pReturned, LPOVERLAPPED pOverlapped) {
  uint32_t returned = 0;
  int ok = YPlatformDeviceIoControl(hDevice, code, pInput, inputLength, pOutput, outputLength, &returned,
                                    reinterpret_cast<YPlatformOverlapped*>(pOverlapped));
  if (pReturned != nullptr) *pReturned = returned;
  SetLastError(YPlatformGetLastError());
  return ok ? TRUE : FALSE;
}

BOOL WINAPI EmulatedGetOverlappedResult(HANDLE hDevice, LPOVERLAPPED pOverlapped, LPDWORD pTransferred, BOOL wait) {
  // A local count gives the emulation a valid pointer even when the caller passes none, and
  // bridges uint32_t and DWORD, which are distinct types.
  uint32_t transferred = 0;
  int ok = YPlatformGetOverlappedResult(hDevice, reinterpret_cast<YPlatformOverlapped*>(pOverlapped), &transferred,
                                        wait ? 1 : 0);
  if (pTransferred != nullptr) *pTransferred = transferred;
  SetLastError(YPlatformGetLastError());
  return ok ? TRUE : FALSE;
}

BOOL WINAPI EmulatedCancelIoEx(HANDLE hDevice, LPOVERLAPPED pOverlapped) {
  int ok = YPlatformCancelIoEx(hDevice, reinterpret_cast<YPlatformOverlapped*>(pOverlapped));
  SetLastError(YPlatformGetLastError());
  return ok ? TRUE : FALSE;
}

BOOL WINAPI EmulatedGetDevicePowerState(HANDLE hDevice, BOOL* pOn) {
  int on = 0;
  int ok = YPlatformGetDevicePowerState(hDevice, &on);
  // Unlike the byte counts above, the caller's value is left untouched on failure.
  if (ok && pOn != nullptr) *pOn = on ? TRUE : FALSE;
  SetLastError(YPlatformGetLastError());
  return ok ? TRUE : FALSE;
}

struct Replacement {
  const char* name;
  void* function;
};

// The casts to void* drop all type checking, so a wrapper must match the real function's signature
// and WINAPI convention exactly.
const Replacement kReplacements[] = {
    {"DeviceIoControl", reinterpret_cast<void*>(EmulatedDeviceIoControl)},
    {"GetOverlappedResult", reinterpret_cast<void*>(EmulatedGetOverlappedResult)},
    {"CancelIoEx", reinterpret_cast<void*>(EmulatedCancelIoEx)},
    {"GetDevicePowerState", reinterpret_cast<void*>(EmulatedGetDevicePowerState)},
};

// Folds ASCII letters only: "KERNEL32.dll" equals "kernel32.dll", but "kernel32" does not, because
// the final test compares its terminator with '.'.
bool SameNameIgnoringCase(const char* a, const char* b) {
  for (; *a != 0 && *b != 0; ++a, ++b) {
    char x = *a >= 'A' && *a <= 'Z' ? static_cast<char>(*a + 32) : *a;
    char y = *b >= 'A' && *b <= 'Z' ? static_cast<char>(*b + 32) : *b;
    if (x != y) return false;
  }
  return *a == *b;
}

}  // namespace

int YDeviceEmulationPatchImports(void* hModule) {
  auto* base = static_cast<BYTE*>(hModule);
  auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
  // The null test must come first, since e_magic is read through the same pointer.
  if (base == nullptr || dos->e_magic != IMAGE_DOS_SIGNATURE) return -1;
  auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  // A module without an import table is a success with nothing patched.
  if (directory.VirtualAddress == 0) return 0;
  int patched = 0;
  for (auto* descriptor = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
       descriptor->Name != 0; ++descriptor) {
    if (!SameNameIgnoringCase(reinterpret_cast<const char*>(base + descriptor->Name), "kernel32.dll")) continue;
    // Loading overwrites the FirstThunk entries with function addresses, so names are read from
    // OriginalFirstThunk where it exists. Both arrays run in parallel, so names and slots must
    // advance together, even past skipped entries.
    auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + (descriptor->OriginalFirstThunk != 0
                                                                  ? descriptor->OriginalFirstThunk
                                                                  : descriptor->FirstThunk));
    auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + descriptor->FirstThunk);
    for (; names->u1.AddressOfData != 0; ++names, ++slots) {
      // An import by ordinal holds a number here, not the offset of a name, and must not be
      // followed.
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      auto* byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
      for (const Replacement& r : kReplacements) {
        if (std::strcmp(reinterpret_cast<const char*>(byName->Name), r.name) != 0) continue;
        DWORD old = 0;
        // The slot may lie in a read-only page. A failure here ends the walk with -1, and slots
        // patched earlier stay patched.
        if (!VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, PAGE_READWRITE, &old)) return -1;
        slots->u1.Function = reinterpret_cast<ULONG_PTR>(r.function);
        // VirtualProtect requires somewhere to store the previous protection, hence old is passed
        // again.
        VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, old, &old);
        ++patched;
      }
    }
  }
  return patched;
}
