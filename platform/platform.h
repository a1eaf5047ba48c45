/* The platform layer: the few operating-system facilities the library is
 * written against (locks, thread-local storage, events, the thread's last
 * error, system libraries, sleeping, the local heap), with a POSIX backend and
 * a Win32 backend behind one small interface.  Nothing outside platform/
 * includes a system header that exists on one platform only.
 *
 * Error numbers are Windows error numbers on every platform: the POSIX backend
 * translates errno (YPlatformErrorFromErrno) so that the library's mapping
 * tables hold unchanged.  Handles are small records, never raw descriptors. */
#ifndef Y_PLATFORM_H
#define Y_PLATFORM_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Critical sections live in caller memory of this many bytes, 8-aligned.
 * All-zero bytes mean "not initialised"; an initialised section never is. */
#define Y_PLATFORM_CRITICAL_SECTION_SIZE 48

void YPlatformCriticalSectionInit(void* pSection);
void YPlatformCriticalSectionDelete(void* pSection);
void YPlatformCriticalSectionEnter(void* pSection);
int YPlatformCriticalSectionTryEnter(void* pSection); /* 1 when entered */
void YPlatformCriticalSectionLeave(void* pSection);

/* Thread-local indexes. */
#define Y_PLATFORM_TLS_OUT_OF_INDEXES 0xFFFFFFFFu
uint32_t YPlatformTlsAlloc(void);                  /* OUT_OF_INDEXES on failure, last error set */
int YPlatformTlsFree(uint32_t index);              /* 0 on failure, last error set */
void* YPlatformTlsGetValue(uint32_t index);        /* sets the last error to 0 on success */
int YPlatformTlsSetValue(uint32_t index, void* pValue); /* 0 on failure, last error set */

/* The calling thread's last error, in Windows numbering. */
uint32_t YPlatformGetLastError(void);
void YPlatformSetLastError(uint32_t error);

/* Windows error numbers the backends produce. */
#define Y_PLATFORM_ERROR_SUCCESS 0u
#define Y_PLATFORM_ERROR_FILE_NOT_FOUND 2u
#define Y_PLATFORM_ERROR_PATH_NOT_FOUND 3u
#define Y_PLATFORM_ERROR_TOO_MANY_OPEN_FILES 4u
#define Y_PLATFORM_ERROR_ACCESS_DENIED 5u
#define Y_PLATFORM_ERROR_INVALID_HANDLE 6u
#define Y_PLATFORM_ERROR_NOT_ENOUGH_MEMORY 8u
#define Y_PLATFORM_ERROR_SHARING_VIOLATION 32u
#define Y_PLATFORM_ERROR_FILE_EXISTS 80u
#define Y_PLATFORM_ERROR_INVALID_PARAMETER 87u
#define Y_PLATFORM_ERROR_DISK_FULL 112u
#define Y_PLATFORM_ERROR_PROC_NOT_FOUND 127u
#define Y_PLATFORM_ERROR_MOD_NOT_FOUND 126u
#define Y_PLATFORM_ERROR_FILENAME_EXCED_RANGE 206u
#define Y_PLATFORM_ERROR_GEN_FAILURE 31u

/* Translates a C runtime errno value into the Windows error number the
 * library's tables are written for.  parentMissing tells, for ENOENT, that a
 * directory on the way is missing (3) rather than the last component (2). */
uint32_t YPlatformErrorFromErrno(int errnum, int parentMissing);

/* Events and waiting. */
#define Y_PLATFORM_INFINITE 0xFFFFFFFFu
#define Y_PLATFORM_WAIT_OBJECT_0 0u
#define Y_PLATFORM_WAIT_TIMEOUT 258u
#define Y_PLATFORM_WAIT_FAILED 0xFFFFFFFFu
void* YPlatformEventCreate(int manualReset, int initialState); /* NULL on failure, last error set */
int YPlatformEventSet(void* hEvent);
int YPlatformEventReset(void* hEvent);
uint32_t YPlatformWaitForSingleObject(void* hObject, uint32_t milliseconds);
int YPlatformCloseHandle(void* hObject); /* 0 on failure, last error set */

/* Libraries.  The system library ("KERNEL32.DLL") is always available; on
 * POSIX it exports none of the procedures the library looks up by name. */
void* YPlatformLoadLibraryW(const char16_t* szName); /* NULL on failure, last error set */
void* YPlatformGetProcAddress(void* hLibrary, const char* szName);
int YPlatformFreeLibrary(void* hLibrary);

/* Threads. */
void YPlatformSleep(uint32_t milliseconds); /* 0 yields the rest of the time slice */
uint32_t YPlatformGetCurrentThreadId(void);

/* The local and global heaps of Windows; the C heap on POSIX.  NULL on success. */
void* YPlatformLocalFree(void* pBlock);
void* YPlatformGlobalFree(void* pBlock);

#ifdef __cplusplus
}
#endif

#endif
