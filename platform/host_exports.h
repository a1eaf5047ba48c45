/* The platform functions the shared library exports on POSIX beside its Y_API
 * functions: those through which the service host, standing outside the
 * library, registers its simulated device with the platform layer.  They are
 * declared with Y_HOST_API and named once in Y_HOST_EXPORTS, which the export
 * check reads; the Windows DLL exports none of them.  None exist yet. */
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

/* The exported platform functions, one X(name) per line. */
#define Y_HOST_EXPORTS(X)

#endif /* Y_PLATFORM_HOST_EXPORTS_H */
