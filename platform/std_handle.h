/* Replacing a standard handle of the process: what a host (or a test) uses to
 * send the standard input, output or error through a file or pipe handle of
 * the platform layer.  Kept apart from platform.h, which every unit includes. */
#ifndef Y_PLATFORM_STD_HANDLE_H
#define Y_PLATFORM_STD_HANDLE_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Makes a file or pipe handle the standard input, output or error (on POSIX
 * the standard descriptor becomes a duplicate of the handle's); 0 on failure
 * with the last error set. */
int YPlatformSetStdHandle(uint32_t stdHandle, void* hHandle);

#ifdef __cplusplus
}
#endif

#endif
