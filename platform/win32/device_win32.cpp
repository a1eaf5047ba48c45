// Device requests on Windows: the kernel's DeviceIoControl,
// GetOverlappedResult, CancelIoEx and GetDevicePowerState over the library's
// overlapped record, which has the kernel's layout.
#include "platform/platform.h"

#include <windows.h>

#include <cstddef>

// The record is cast, not copied, so the kernel writes its status straight into the caller's
// memory and the layouts must agree.
static_assert(sizeof(YPlatformOverlapped) == sizeof(OVERLAPPED), "overlapped records differ");
static_assert(offsetof(YPlatformOverlapped, InternalHigh) == offsetof(OVERLAPPED, InternalHigh) &&
                  offsetof(YPlatformOverlapped, hEvent) == offsetof(OVERLAPPED, hEvent),
              "overlapped fields differ");
// Callers can compare the last error with the library's constants without any translation.
static_assert(ERROR_IO_PENDING == Y_PLATFORM_ERROR_IO_PENDING && ERROR_IO_INCOMPLETE == Y_PLATFORM_ERROR_IO_INCOMPLETE &&
                  ERROR_OPERATION_ABORTED == Y_PLATFORM_ERROR_OPERATION_ABORTED &&
                  ERROR_NOT_FOUND == Y_PLATFORM_ERROR_NOT_FOUND,
              "error numbers differ");

extern "C" int YPlatformDeviceIoControl(void* hDevice, uint32_t code, const void* pInput, uint32_t inputLength,
                                        void* pOutput, uint32_t outputLength, uint32_t* pReturned,
                                        YPlatformOverlapped* pOverlapped) {
  DWORD returned = 0;
  // With an overlapped record, 0 and ERROR_IO_PENDING mean the request has started. The record and
  // the output buffer must then stay valid until it completes, and the count comes from
  // YPlatformGetOverlappedResult.
  BOOL ok = DeviceIoControl(hDevice, code, const_cast<void*>(pInput), inputLength, pOutput, outputLength, &returned,
                            reinterpret_cast<OVERLAPPED*>(pOverlapped));
  if (pReturned != nullptr) *pReturned = returned;
  return ok ? 1 : 0;
}

extern "C" int YPlatformGetOverlappedResult(void* hDevice, YPlatformOverlapped* pOverlapped, uint32_t* pTransferred,
                                            int wait) {
  DWORD transferred = 0;
  // Without wait, an unfinished request gives 0 and ERROR_IO_INCOMPLETE.
  BOOL ok = GetOverlappedResult(hDevice, reinterpret_cast<OVERLAPPED*>(pOverlapped), &transferred, wait ? TRUE : FALSE);
  if (pTransferred != nullptr) *pTransferred = transferred;
  return ok ? 1 : 0;
}

extern "C" int YPlatformCancelIoEx(void* hDevice, YPlatformOverlapped* pOverlapped) {
  // A null record cancels all of this process's requests on the handle. Success means only that
  // cancellation was requested, so the record must be kept until the request completes.
  return CancelIoEx(hDevice, reinterpret_cast<OVERLAPPED*>(pOverlapped)) ? 1 : 0;
}

extern "C" int YPlatformGetDevicePowerState(void* hDevice, int* pOn) {
  BOOL on = FALSE;
  // On failure pOn is left untouched. Unlike the count pointers above, it must not be null.
  if (!GetDevicePowerState(hDevice, &on)) return 0;
  *pOn = on ? 1 : 0;
  return 1;
}
