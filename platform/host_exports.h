/* The platform functions the shared library exports on POSIX beside its Y_API
 * functions: those through which the service host, standing outside the
 * library, registers its simulated device with the platform layer.  They are
 * declared with Y_HOST_API and named once in Y_HOST_EXPORTS, which the export
 * check reads; the Windows DLL exports none of them (there the host points
 * the DLL's device imports at its own emulation instead). */
#ifndef Y_PLATFORM_HOST_EXPORTS_H
#define Y_PLATFORM_HOST_EXPORTS_H

#ifdef __cplusplus
#define Y_HOST_EXTERN_C extern "C"
#else
#define Y_HOST_EXTERN_C
#endif

#if defined(_WIN32)
#define Y_HOST_API Y_HOST_EXTERN_C
#else
#define Y_HOST_API Y_HOST_EXTERN_C __attribute__((visibility("default")))
#endif

#include "platform/platform.h"

/* The device emulation's side for a device model (platform.h describes them),
 * and the wait on an event of the library's, such as a capture's. */
Y_HOST_API void* YPlatformDeviceRegister(const YPlatformDeviceOps* pOps, void* pDevice);
Y_HOST_API void YPlatformDeviceUnregister(void* hDevice);
Y_HOST_API void YPlatformDeviceComplete(void* pRequest, uint32_t error, uint32_t bytes);
Y_HOST_API uint32_t YPlatformWaitForSingleObject(void* hObject, uint32_t milliseconds);

/* The exported platform functions, one X(name) per line. */
#define Y_HOST_EXPORTS(X)         \
  X(YPlatformDeviceRegister)      \
  X(YPlatformDeviceUnregister)    \
  X(YPlatformDeviceComplete)      \
  X(YPlatformWaitForSingleObject)

#endif /* Y_PLATFORM_HOST_EXPORTS_H */
