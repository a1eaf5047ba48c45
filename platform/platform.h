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
/* The procedure run on a thread that ends after it stored a non-NULL value
 * in any index (once a thread, again when it stores one from inside the
 * procedure); not on the thread whose return from main ends the process.
 * NULL removes it: no thread's end runs it afterwards.  1 on success, 0 with
 * the last error set. */
int YPlatformTlsSetThreadEndProc(void (*pProc)(void));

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
#define Y_PLATFORM_ERROR_WRITE_FAULT 29u
#define Y_PLATFORM_ERROR_READ_FAULT 30u
#define Y_PLATFORM_ERROR_GEN_FAILURE 31u

/* Translates a C runtime errno value into the Windows error number the
 * library's tables are written for.  parentMissing tells, for ENOENT, that a
 * directory on the way is missing (3) rather than the last component (2). */
uint32_t YPlatformErrorFromErrno(int errnum, int parentMissing);

/* The C runtime's message text for an errno value of the host's numbering,
 * zero-terminated, into a buffer of size chars (cut to size - 1); 0 when the
 * runtime knows no text for the value. */
int YPlatformGetErrnoMessage(int errnum, char* szBuffer, uint32_t size);

/* The calling thread's COM error information, which the call consumes: 1
 * with its description and source as new zero-terminated texts (each NULL
 * when absent) that the caller frees with YPlatformLocalFree; 0 when the
 * thread has none.  POSIX has no COM and always answers 0. */
int YPlatformGetComErrorInfo(char16_t** pszDescription, char16_t** pszSource);

/* The system's message text for a Windows error number in a new buffer that
 * the caller frees with YPlatformLocalFree; *pLength receives its length in
 * UTF-16 units.  NULL with the last error set when there is no text. */
char16_t* YPlatformFormatErrorMessage(uint32_t error, int32_t* pLength);

/* Events and waiting. */
#define Y_PLATFORM_INFINITE 0xFFFFFFFFu
#define Y_PLATFORM_WAIT_OBJECT_0 0u
#define Y_PLATFORM_WAIT_TIMEOUT 258u
#define Y_PLATFORM_WAIT_FAILED 0xFFFFFFFFu
void* YPlatformEventCreate(int manualReset, int initialState); /* NULL on failure, last error set */
int YPlatformEventSet(void* hEvent);
int YPlatformEventReset(void* hEvent);
/* On POSIX a close of the event by another thread ends the waits on it in
 * progress with WAIT_FAILED and ERROR_INVALID_HANDLE (Windows leaves the
 * case undefined).  Every handle call holds its handle to its end: a handle
 * closed meanwhile goes once the last call using it returns. */
uint32_t YPlatformWaitForSingleObject(void* hObject, uint32_t milliseconds);
int YPlatformCloseHandle(void* hObject); /* 0 on failure, last error set */

/* ---- Modules ---------------------------------------------------------------- */

/* A module handle is the module's load base on every host (on POSIX dladdr's
 * dli_fbase), so module handles, the module of an address and the call-stack
 * code agree.  The system library ("KERNEL32.DLL") is always available; on
 * POSIX it is a record of the backend that exports of the procedures the
 * library looks up by name only "GetProcessId", "GetModuleHandleExA" and
 * "GetModuleHandleExW".
 *
 * Loading never searches the current directory: a name with a directory part
 * loads exactly that file (a relative one made absolute against the current
 * directory; on Windows its dependences are looked for beside it and in the
 * system directories only); a bare name is searched in the application and
 * system directories on Windows, by the dynamic loader's own search on
 * POSIX.  Imports are bound at load (POSIX: RTLD_NOW | RTLD_LOCAL).  NULL on
 * failure with the last error set; on POSIX a missing file gives
 * ERROR_MOD_NOT_FOUND, a file that is no shared library of this machine
 * ERROR_BAD_EXE_FORMAT, an unreadable one ERROR_ACCESS_DENIED, an import
 * that nothing provides ERROR_PROC_NOT_FOUND and any other loader failure
 * (a missing dependence) ERROR_MOD_NOT_FOUND. */
#define Y_PLATFORM_ERROR_BAD_EXE_FORMAT 193u
void* YPlatformLoadLibraryW(const char16_t* szName);
/* An export of the module itself (POSIX: not one of its dependences); NULL
 * with the last error ERROR_PROC_NOT_FOUND when it has none. */
void* YPlatformGetProcAddress(void* hLibrary, const char* szName);
/* Releases one load-count reference; 0 on failure, last error set. */
int YPlatformFreeLibrary(void* hLibrary);
/* GetModuleHandleExA/W: a loaded module by name (NULL: the executable; a bare
 * name matches a module whose file name without its directory is that name)
 * or, with FROM_ADDRESS, the module that contains the address passed as the
 * name; its load count is raised unless UNCHANGED_REFCOUNT is given.  0 on
 * failure (ERROR_MOD_NOT_FOUND when no module matches), last error set. */
#define Y_PLATFORM_GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT 0x2u
#define Y_PLATFORM_GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS 0x4u
int YPlatformGetModuleHandleExA(uint32_t flags, const char* szName, void** phModule);
int YPlatformGetModuleHandleExW(uint32_t flags, const char16_t* szName, void** phModule);

/* ---- Sleeping, thread ids and the heaps ---------------------------------------- */

/* Threads. */
void YPlatformSleep(uint32_t milliseconds); /* 0 yields the rest of the time slice */
uint32_t YPlatformGetCurrentThreadId(void);

/* The local and global heaps of Windows; the C heap on POSIX.  NULL on success. */
void* YPlatformLocalFree(void* pBlock);
void* YPlatformGlobalFree(void* pBlock);

/* A block of the C heap (freed with free()) for a large buffer about to be
 * written whole, its bytes not initialised; NULL when out of memory.  On Linux
 * it is aligned to 2 MiB and advised to be backed by transparent huge pages,
 * so that the first writes of a fresh mapping fault once per 2 MiB instead of
 * once per 4 KiB page; elsewhere it is plain malloc(). */
void* YPlatformAllocateLarge(size_t size);

/* ---- Debug output and call stacks ---------------------------------------- */

/* Whether a debugger is attached.  On POSIX the process's tracer counts, read
 * once and cached. */
int YPlatformIsDebuggerPresent(void);
/* Text for the attached debugger.  On POSIX the debugger reads the process's
 * standard error, so the text goes there as UTF-8. */
void YPlatformOutputDebugStringA(const char* szText);
void YPlatformOutputDebugStringW(const char16_t* szText);

/* Standard handles; NULL when the process has none, INVALID_HANDLE_VALUE
 * ((void*)-1) with the last error set on failure. */
#define Y_PLATFORM_STD_INPUT_HANDLE ((uint32_t)-10)
#define Y_PLATFORM_STD_OUTPUT_HANDLE ((uint32_t)-11)
#define Y_PLATFORM_STD_ERROR_HANDLE ((uint32_t)-12)
#define Y_PLATFORM_INVALID_HANDLE_VALUE ((void*)(intptr_t)-1)
void* YPlatformGetStdHandle(uint32_t stdHandle);
/* Console writes of length characters; *pWritten receives the characters
 * written.  0 on failure, last error set.  On POSIX every kind of standard
 * handle is written, as UTF-8 (char text is the ANSI code page,
 * Windows-1252), looping over partial writes. */
int YPlatformWriteConsoleA(void* hConsole, const char* text, uint32_t length, uint32_t* pWritten);
int YPlatformWriteConsoleW(void* hConsole, const char16_t* text, uint32_t length, uint32_t* pWritten);

/* Test hook: while a sink is set, a debugger counts as attached and every
 * OutputDebugString call hands its text to the sink (exactly one of the two
 * pointers is set).  NULL restores the real debugger query. */
typedef void (*YPlatformDebugSinkProc)(const char* szText, const char16_t* szWideText);
void YPlatformSetDebugSink(YPlatformDebugSinkProc pSink);

/* Return addresses of the calling thread, innermost first, leaving out
 * skipFrames frames above the caller of this function; returns the count. */
uint32_t YPlatformCaptureStackBackTrace(uint32_t skipFrames, uint32_t maxFrames, void** arFrames);

/* The module (its base address) that contains an address; NULL on failure. */
void* YPlatformGetModuleFromAddress(const void* address);
/* The file name of a module (NULL: the host executable) into a buffer of size
 * chars; returns the length, size when truncated, 0 on failure.  On POSIX the
 * executable's name is /proc/self/exe and a library's the canonical path of
 * its file, as the process's memory map names it. */
uint32_t YPlatformGetModuleFileNameA(void* hModule, char* szBuffer, uint32_t size);
/* Base and image size of a module; 0 on failure. */
int YPlatformGetModuleInformation(void* hModule, uint64_t* pBase, uint32_t* pSize);
/* The current directory into a buffer of size chars; returns the length, the
 * needed size when it does not fit, 0 on failure. */
uint32_t YPlatformGetCurrentDirectoryA(char* szBuffer, uint32_t size);
/* The Windows and system directories; as GetCurrentDirectory.  POSIX has
 * neither and answers 0 with the last error ERROR_PATH_NOT_FOUND. */
uint32_t YPlatformGetWindowsDirectoryA(char* szBuffer, uint32_t size);
uint32_t YPlatformGetSystemDirectoryA(char* szBuffer, uint32_t size);

/* Temporary files.  The temporary directory, with its trailing separator,
 * into a buffer of size UTF-16 units: returns its length without the NUL, the
 * size it needs (NUL included) when it does not fit, 0 on failure with the
 * last error set.  On POSIX it is $TMPDIR when that names an absolute path,
 * else /tmp. */
uint32_t YPlatformGetTempPathW(uint32_t size, char16_t* szBuffer);
/* A file name in a directory formed from a prefix (up to three units are
 * used) and a unique part, into a buffer of Y_PLATFORM_MAX_PATH units.  With
 * unique 0 a name not in use is chosen and the file is created, empty (on
 * POSIX: exclusively, mode 0600); otherwise the name is formed from the
 * hexadecimal digits of unique and nothing is created.  Returns the unique
 * number used (non-zero), 0 on failure with the last error set. */
#define Y_PLATFORM_MAX_PATH 260u
uint32_t YPlatformGetTempFileNameW(const char16_t* szDirectory, const char16_t* szPrefix, uint32_t unique,
                                   char16_t* szBuffer);

/* ---- Files ------------------------------------------------------------------ */

/* Files as handles (records on POSIX, kernel handles on Windows) with the
 * semantics of the Windows file functions: CreateFileW's access bits, share
 * bits and creation dispositions, a 64-bit file pointer, synchronous reads
 * and writes of 32-bit counts, and failures as Windows error numbers in the
 * thread's last error.  Handles are closed with YPlatformCloseHandle.
 *
 * On POSIX: every descriptor is close-on-exec; EINTR is retried; opening a
 * directory fails with ERROR_ACCESS_DENIED; the share bits are enforced among
 * the handles of this process only (a table keyed by device and inode, with
 * the Windows rules), never against other processes; a file that a handle of
 * this process holds open cannot be deleted (ERROR_SHARING_VIOLATION), as on
 * Windows without FILE_SHARE_DELETE. */
#define Y_PLATFORM_GENERIC_READ 0x80000000u
#define Y_PLATFORM_GENERIC_WRITE 0x40000000u
#define Y_PLATFORM_FILE_SHARE_READ 0x1u
#define Y_PLATFORM_FILE_SHARE_WRITE 0x2u
#define Y_PLATFORM_CREATE_NEW 1u
#define Y_PLATFORM_CREATE_ALWAYS 2u
#define Y_PLATFORM_OPEN_EXISTING 3u
#define Y_PLATFORM_OPEN_ALWAYS 4u
#define Y_PLATFORM_TRUNCATE_EXISTING 5u
#define Y_PLATFORM_ERROR_BROKEN_PIPE 109u
#define Y_PLATFORM_ERROR_NEGATIVE_SEEK 131u
/* The handle, or INVALID_HANDLE_VALUE with the last error set. */
void* YPlatformCreateFileW(const char16_t* szPath, uint32_t desiredAccess, uint32_t shareMode,
                           uint32_t creationDisposition);
/* An anonymous pipe: a handle to read from and one to write to; 0 on failure.
 * Reading after the write end is closed fails with ERROR_BROKEN_PIPE, as does
 * writing after the read end is closed (on POSIX without a signal). */
int YPlatformCreatePipe(void** phRead, void** phWrite);
/* The kind of a handle: DISK (a regular file: seekable), CHAR (a terminal or
 * device), PIPE (a pipe or socket), or UNKNOWN; UNKNOWN with a non-zero last
 * error is a failure, with last error 0 an unknown kind. */
#define Y_PLATFORM_FILE_TYPE_UNKNOWN 0u
#define Y_PLATFORM_FILE_TYPE_DISK 1u
#define Y_PLATFORM_FILE_TYPE_CHAR 2u
#define Y_PLATFORM_FILE_TYPE_PIPE 3u
uint32_t YPlatformGetFileType(void* hFile);
/* Moves the file pointer by distance from the method's origin and stores the
 * new position (pNewPosition may be NULL); 0 on failure (a position before
 * the start is ERROR_NEGATIVE_SEEK).  SetFilePointerEx on Windows. */
#define Y_PLATFORM_FILE_BEGIN 0u
#define Y_PLATFORM_FILE_CURRENT 1u
#define Y_PLATFORM_FILE_END 2u
int YPlatformSetFilePointer(void* hFile, int64_t distance, uint32_t moveMethod, int64_t* pNewPosition);
/* Reads up to count bytes at the file pointer; *pRead receives the bytes read
 * (0 at the end of a file).  0 on failure. */
int YPlatformReadFile(void* hFile, void* pBuffer, uint32_t count, uint32_t* pRead);
/* Writes count bytes at the file pointer; *pWritten receives the bytes written
 * (all of them on success).  0 on failure. */
int YPlatformWriteFile(void* hFile, const void* pBuffer, uint32_t count, uint32_t* pWritten);
/* Makes the file end at the file pointer; 0 on failure. */
int YPlatformSetEndOfFile(void* hFile);
/* The file's size in bytes; 0 on failure.  GetFileSizeEx on Windows. */
int YPlatformGetFileSize(void* hFile, int64_t* pSize);
/* Commits the file's data to the disk; 0 on failure.  On POSIX a handle that
 * is not a regular file has nothing to commit and succeeds. */
int YPlatformFlushFileBuffers(void* hFile);
/* The attribute word of a path, or INVALID_FILE_ATTRIBUTES with the last error
 * set.  On POSIX a directory gives FILE_ATTRIBUTE_DIRECTORY and anything else
 * FILE_ATTRIBUTE_NORMAL; no other attribute is reported. */
#define Y_PLATFORM_INVALID_FILE_ATTRIBUTES 0xFFFFFFFFu
#define Y_PLATFORM_FILE_ATTRIBUTE_DIRECTORY 0x10u
#define Y_PLATFORM_FILE_ATTRIBUTE_NORMAL 0x80u
uint32_t YPlatformGetFileAttributesW(const char16_t* szPath);
/* Deletes a file (not a directory: ERROR_ACCESS_DENIED); 0 on failure. */
int YPlatformDeleteFileW(const char16_t* szPath);
/* A log file opened for appending (created when missing): write access, read
 * sharing, the file pointer at its end.  On POSIX a symbolic link in the last
 * component is not followed (ERROR_ACCESS_DENIED), the descriptor is
 * close-on-exec and a new file gets mode 0600.  INVALID_HANDLE_VALUE with the
 * last error set on failure. */
void* YPlatformCreateLogFileW(const char16_t* szPath);

/* Whether a file may decide where the process writes: 1 when it exists and no
 * other user could have written it (on POSIX: owned by the effective user or
 * by root, and neither group nor others may write it; on Windows its access
 * control list is not judged and every existing file passes); 0 otherwise,
 * with the last error set. */
int YPlatformIsPrivateFileW(const char16_t* szPath);

/* The processor.  CPUID of a leaf (sub-leaf 0) into EAX, EBX, ECX, EDX in
 * that order; zeros on a processor without the instruction.  The number of
 * logical processors (GetSystemInfo's dwNumberOfProcessors; on POSIX the
 * processors online). */
void YPlatformCpuid(uint32_t leaf, uint32_t registers[4]);
uint32_t YPlatformGetProcessorCount(void);

/* Processes.  The current process's pseudo handle (closing it does nothing)
 * and id; a handle of another process by id (NULL with the last error set
 * when there is none); its id through the system library's "GetProcessId".
 * The file name of a module of the current process (GetModuleFileNameW; NULL:
 * the main module, named as by YPlatformGetModuleFileNameA) or the main
 * module's of another one (GetModuleFileNameExW): the length without
 * the NUL; size with the last error ERROR_INSUFFICIENT_BUFFER (122) when it
 * does not fit (the text truncated and terminated); 0 on failure.  On POSIX
 * the names come from /proc; a process the caller may not inspect gives
 * ERROR_ACCESS_DENIED. */
#define Y_PLATFORM_ERROR_INSUFFICIENT_BUFFER 122u
void* YPlatformGetCurrentProcess(void);
uint32_t YPlatformGetCurrentProcessId(void);
void* YPlatformOpenProcess(uint32_t processId);
uint32_t YPlatformGetModuleFileNameW(void* hModule, char16_t* szBuffer, uint32_t size);
uint32_t YPlatformGetModuleFileNameExW(void* hProcess, void* hModule, char16_t* szBuffer, uint32_t size);

/* Clocks.  The performance counter and its frequency (on POSIX the monotonic
 * clock in nanoseconds); 0 on failure.  The system time as a file time:
 * 100-ns units since 1601-01-01 UTC. */
int YPlatformQueryPerformanceFrequency(int64_t* pValue);
int YPlatformQueryPerformanceCounter(int64_t* pValue);
void YPlatformGetSystemTimeAsFileTime(uint64_t* pValue);

/* Time zones: a file time (100-ns units since 1601-01-01) from UTC to the
 * local time of the current zone and back, through the zone's rules for that
 * instant.  Results are whole milliseconds (sub-millisecond units dropped)
 * and may fall outside the file-time range (the caller checks).  Answer 0,
 * or a Windows error number with *pszCall naming the failing step
 * ("FileTimeToSystemTime", "SystemTimeToTzSpecificLocalTime",
 * "TzSpecificLocalTimeToSystemTime" or "SystemTimeToFileTime").  On POSIX
 * the rules are the C library's (TZ); see the backend for gaps and overlaps. */
uint32_t YPlatformFileTimeToLocalTime(uint64_t fileTime, int64_t* pLocalTime, const char** pszCall);
uint32_t YPlatformLocalTimeToFileTime(uint64_t localTime, int64_t* pFileTime, const char** pszCall);

/* The symbol handler.  Options are DbgHelp's SYMOPT_* bits; all functions
 * answer 0 on failure.  On POSIX names come from the dynamic symbol tables
 * through dladdr, demangled; there is no handler to start or search path to
 * use, and no source line information. */
#define Y_PLATFORM_SYMOPT_STANDARD 0x216u
#define Y_PLATFORM_SYMOPT_DEBUG 0x80000000u
int YPlatformSymSetOptions(uint32_t addOptions);
int YPlatformSymInitialize(const char* szSearchPath);
int YPlatformSymCleanup(void);
int YPlatformSymSetSearchPath(const char* szSearchPath);
int YPlatformSymLoadModule(const char* szFileName, const char* szModuleName, uint64_t base, uint32_t size);
int YPlatformSymUnloadModule(uint64_t base);
/* The name of the symbol that contains an address (cut to nameSize - 1
 * chars) and the address's displacement from it. */
int YPlatformSymFromAddr(uint64_t address, char* szName, uint32_t nameSize, uint64_t* pDisplacement);
/* The source file (cut to fileSize - 1 chars), line and displacement of an address. */
int YPlatformSymGetLineFromAddr(uint64_t address, char* szFile, uint32_t fileSize, uint32_t* pLine,
                                uint32_t* pDisplacement);

/* ---- Thread handles ----------------------------------------------------------- */

/* Thread handles.  On POSIX a handle is a record of the backend: a thread it
 * started can be waited on by any number of threads; a record made for a
 * thread it did not start cannot be waited on, and the wait fails with
 * ERROR_NOT_SUPPORTED instead of blocking. */
#define Y_PLATFORM_ERROR_NOT_SUPPORTED 50u
typedef uint32_t (*YPlatformThreadProc)(void* pParam);
/* Starts a thread running pProc(pParam) at once; NULL on failure, last error set. */
void* YPlatformThreadCreate(YPlatformThreadProc pProc, void* pParam);
/* The pseudo handle of the calling thread, valid only on that thread. */
void* YPlatformGetCurrentThread(void);
/* A real handle for the calling thread with the access of its pseudo handle;
 * 0 on failure, last error set. */
int YPlatformDuplicateCurrentThread(void** phThread);
/* Waits without time limit for the thread to end: WAIT_OBJECT_0, or
 * WAIT_FAILED with the last error set. */
uint32_t YPlatformThreadWait(void* hThread);
/* Closes a real thread handle; 0 on failure, last error set. */
int YPlatformThreadClose(void* hThread);

/* ---- Secrets, calendar time, the global heap --------------------------------- */

/* size bytes from the operating system's cryptographic random source
 * (getrandom; BCryptGenRandom on Windows); 1 on success, 0 on failure with
 * the last error set. */
int YPlatformGetRandomBytes(void* pBuffer, size_t size);
/* Test hook: while a source is set, YPlatformGetRandomBytes hands its
 * calls to it (its result is the call's) instead of the system's source.
 * NULL restores the system's source. */
typedef int (*YPlatformRandomSourceProc)(void* pBuffer, size_t size);
void YPlatformSetRandomSource(YPlatformRandomSourceProc pSource);
/* Sets size bytes to zero in a way the compiler may not drop as a dead store
 * (explicit_bzero; SecureZeroMemory on Windows). */
void YPlatformSecureZero(void* pBlock, size_t size);
/* A zero-filled block of the global heap (GlobalAlloc with GMEM_FIXED |
 * GMEM_ZEROINIT; the C heap on POSIX), released with YPlatformGlobalFree;
 * NULL on failure. */
void* YPlatformGlobalAlloc(size_t size);
/* Milliseconds since the system started, wrapping at 2^32 (GetTickCount). */
uint32_t YPlatformGetTickCount(void);
/* The calendar time in whole seconds since 1970-01-01 UTC (the run-time
 * library's time()). */
int64_t YPlatformGetCalendarSeconds(void);

/* ---- Device requests with overlapped I/O ------------------------------------ */

/* DeviceIoControl, GetOverlappedResult, CancelIoEx and GetDevicePowerState on
 * a device handle.  On Windows they are the kernel's.  On POSIX they run over
 * devices that test support registers (YPlatformDeviceRegister; the emulation
 * in platform/device_emulation.cpp), and DeviceIoControl and CancelIoEx
 * refuse a handle that names no registered device with ERROR_INVALID_HANDLE;
 * a request without an overlapped record blocks until the device completes it; with one, its event is reset,
 * Internal reads STATUS_PENDING (0x103) while it runs, and the call answers
 * 1 when the request is done already, else 0 with ERROR_IO_PENDING (997).
 * The device completes a request through YPlatformDeviceComplete, which
 * stores the Windows error number in Internal and the byte count in
 * InternalHigh, then sets the event.  GetOverlappedResult without waiting
 * answers ERROR_IO_INCOMPLETE (996) while the request runs; a failed request
 * answers its error.  CancelIoEx completes the named request (NULL: every
 * request of the process on the handle) with ERROR_OPERATION_ABORTED (995),
 * or fails with ERROR_NOT_FOUND (1168) when there is none. */
typedef struct YPlatformOverlapped {
  uintptr_t Internal;
  uintptr_t InternalHigh;
  uint32_t Offset;
  uint32_t OffsetHigh;
  void* hEvent;
} YPlatformOverlapped;
#define Y_PLATFORM_ERROR_IO_PENDING 997u
#define Y_PLATFORM_ERROR_IO_INCOMPLETE 996u
#define Y_PLATFORM_ERROR_OPERATION_ABORTED 995u
#define Y_PLATFORM_ERROR_NOT_FOUND 1168u
#define Y_PLATFORM_STATUS_PENDING 0x103u
int YPlatformDeviceIoControl(void* hDevice, uint32_t code, const void* pInput, uint32_t inputLength, void* pOutput,
                             uint32_t outputLength, uint32_t* pReturned, YPlatformOverlapped* pOverlapped);
int YPlatformGetOverlappedResult(void* hDevice, YPlatformOverlapped* pOverlapped, uint32_t* pTransferred, int wait);
int YPlatformCancelIoEx(void* hDevice, YPlatformOverlapped* pOverlapped);
int YPlatformGetDevicePowerState(void* hDevice, int* pOn);

/* The emulation's side for the device models of test support.  start is
 * called on the requesting thread and must not block; the device completes
 * the request (at once or later, on any thread) with YPlatformDeviceComplete.
 * cancel tells the device that the request was completed with 995 and that a
 * later completion of it is dropped.  Registering gives the device handle. */
typedef struct YPlatformDeviceOps {
  void (*start)(void* pDevice, void* pRequest, uint32_t code, const void* pInput, uint32_t inputLength,
                void* pOutput, uint32_t outputLength);
  void (*cancel)(void* pDevice, void* pRequest);
} YPlatformDeviceOps;
void* YPlatformDeviceRegister(const YPlatformDeviceOps* pOps, void* pDevice);
void YPlatformDeviceUnregister(void* hDevice);
void YPlatformDeviceComplete(void* pRequest, uint32_t error, uint32_t bytes);

/* ---- Sockets ------------------------------------------------------------------ */

/* Sockets with the semantics of Windows Sockets 2: blocking calls, failures
 * as Windows Sockets error numbers (10000-11999) in the thread's last error.
 * A socket is a handle (a record of the platform layer's; descriptor 0 is a
 * socket like any other on POSIX), never NULL when it is open, and a closed
 * one names no later socket.  On POSIX every socket is
 * close-on-exec, send and send-to never raise SIGPIPE (a peer that went away
 * is 10054), EINTR is retried except by close and connect, and the start-up
 * and clean-up are no-ops.  Address records are the host's own, made and
 * read by these functions only. */
#define Y_PLATFORM_AF_INET 2
#ifdef _WIN32
#define Y_PLATFORM_AF_INET6 23
#else
#define Y_PLATFORM_AF_INET6 10
#endif
/* The socket level of the options, with the Windows option numbers below;
 * other levels and their numbers are the host's own. */
#define Y_PLATFORM_SOL_SOCKET 0xFFFF
#define Y_PLATFORM_SO_DEBUG 0x0001
#define Y_PLATFORM_SO_ACCEPTCONN 0x0002
#define Y_PLATFORM_SO_REUSEADDR 0x0004
#define Y_PLATFORM_SO_DONTROUTE 0x0010
#define Y_PLATFORM_SO_BROADCAST 0x0020
#define Y_PLATFORM_SO_LINGER 0x0080
#define Y_PLATFORM_SO_OOBINLINE 0x0100
#define Y_PLATFORM_SO_SNDBUF 0x1001
#define Y_PLATFORM_SO_RCVBUF 0x1002
#define Y_PLATFORM_SO_SNDLOWAT 0x1003
#define Y_PLATFORM_SO_RCVLOWAT 0x1004
#define Y_PLATFORM_SO_SNDTIMEO 0x1005
#define Y_PLATFORM_SO_RCVTIMEO 0x1006
#define Y_PLATFORM_SO_ERROR 0x1007
#define Y_PLATFORM_SO_TYPE 0x1008
/* Flags of send and receive. */
#define Y_PLATFORM_MSG_OOB 0x1
#define Y_PLATFORM_MSG_PEEK 0x2
#define Y_PLATFORM_MSG_DONTROUTE 0x4
/* Room for an address record of any family. */
#define Y_PLATFORM_SOCKET_ADDRESS_SIZE 128u
/* Room for an address record's text with its NUL (WSAAddressToStringW). */
#define Y_PLATFORM_SOCKET_ADDRESS_TEXT_SIZE 65u
#define Y_PLATFORM_WSAENOPROTOOPT 10042u
#define Y_PLATFORM_WSAECONNRESET 10054u
#define Y_PLATFORM_WSAETIMEDOUT 10060u

/* Start-up (version 2.0): 0, or the error number itself.  Clean-up: 0 on
 * failure, last error set. */
uint32_t YPlatformSocketStartup(void);
int YPlatformSocketCleanup(void);

/* A new socket; NULL on failure, last error set. */
void* YPlatformSocketCreate(int32_t family, int32_t type, int32_t protocol);
/* The rest answer 0 on failure with the last error set, else 1. */
int YPlatformSocketConnect(void* hSocket, const void* pAddress, uint32_t addressLength);
int YPlatformSocketBind(void* hSocket, const void* pAddress, uint32_t addressLength);
int YPlatformSocketListen(void* hSocket, int32_t backlog);
/* The accepted connection's socket; NULL on failure. */
void* YPlatformSocketAccept(void* hSocket);
int YPlatformSocketSend(void* hSocket, const void* pBuffer, uint32_t size, uint32_t flags, uint32_t* pSent);
int YPlatformSocketSendTo(void* hSocket, const void* pBuffer, uint32_t size, uint32_t flags, const void* pAddress,
                          uint32_t addressLength, uint32_t* pSent);
int YPlatformSocketReceive(void* hSocket, void* pBuffer, uint32_t size, uint32_t flags, uint32_t* pReceived);
/* Receives from any sender, without its address. */
int YPlatformSocketReceiveFrom(void* hSocket, void* pBuffer, uint32_t size, uint32_t flags, uint32_t* pReceived);
/* Shuts both directions down. */
int YPlatformSocketShutdown(void* hSocket);
/* Closes the socket and frees its handle, also when the close reports an
 * error.  Calls blocked on the socket in other threads are woken and fail
 * with WSAEINTR (10004), as on Windows; the socket itself is closed when the
 * last of them ends. */
int YPlatformSocketClose(void* hSocket);
/* Options.  At Y_PLATFORM_SOL_SOCKET the Windows numbers and value layouts
 * hold on every host (timeouts as 32-bit milliseconds, linger as two 16-bit
 * fields, SO_ERROR's value a Windows number); a number not listed above
 * fails with WSAENOPROTOOPT.  *pSize: in the room, out the size used. */
int YPlatformSocketSetOption(void* hSocket, int32_t level, int32_t name, const void* pValue, uint32_t size);
int YPlatformSocketGetOption(void* hSocket, int32_t level, int32_t name, void* pValue, uint32_t* pSize);
/* The local address record (getsockname) into Y_PLATFORM_SOCKET_ADDRESS_SIZE
 * bytes; *pLength receives its length. */
int YPlatformSocketGetLocalAddress(void* hSocket, void* pAddress, uint32_t* pLength);
/* The record of the any-address of a family with a port: 0.0.0.0 for
 * AF_INET, [::] for AF_INET6; 0 for another family (WSAEAFNOSUPPORT). */
int YPlatformSocketAnyAddress(int32_t family, uint16_t port, void* pAddress, uint32_t* pLength);
/* The text of an address record as WSAAddressToStringW writes it
 * ("127.0.0.1:5000", "[::1]:5000"), zero-terminated, into size units;
 * *pLength receives its length with the NUL. */
int YPlatformSocketAddressToString(const void* pAddress, uint32_t addressLength, char16_t* szBuffer, uint32_t size,
                                   uint32_t* pLength);

/* The name resolvers' lists, laid out as ADDRINFOW and ADDRINFOA. */
typedef struct YPlatformAddressInfoW_ {
  int32_t flags;
  int32_t family;
  int32_t socketType;
  int32_t protocol;
  size_t addressLength;
  char16_t* canonicalName;
  void* address;
  struct YPlatformAddressInfoW_* next;
} YPlatformAddressInfoW;
typedef struct YPlatformAddressInfoA_ {
  int32_t flags;
  int32_t family;
  int32_t socketType;
  int32_t protocol;
  size_t addressLength;
  char* canonicalName;
  void* address;
  struct YPlatformAddressInfoA_* next;
} YPlatformAddressInfoA;
/* The wide resolver as "Ws2_32.dll" exports it by the name "GetAddrInfoW"
 * (on POSIX the system library stand-in has it: the text is converted to
 * UTF-8 for getaddrinfo), and its release function. */
typedef int32_t (*YPlatformGetAddrInfoWProc)(const char16_t* szHost, const char16_t* szService,
                                             const YPlatformAddressInfoW* pHints, YPlatformAddressInfoW** ppResult);
void YPlatformFreeAddrInfoW(YPlatformAddressInfoW* pList);
/* The char resolver (host text in the ANSI code page): 0 or the error
 * number, a Windows Sockets number on every host (EAI_* are translated). */
int32_t YPlatformGetAddrInfoA(const char* szHost, const char* szService, const YPlatformAddressInfoA* pHints,
                              YPlatformAddressInfoA** ppResult);
void YPlatformFreeAddrInfoA(YPlatformAddressInfoA* pList);
/* The Windows Sockets number of a failed socket call's errno, and of a
 * getaddrinfo result (EAI_*; EAI_SYSTEM through errnum). */
uint32_t YPlatformSocketErrorFromErrno(int errnum);
uint32_t YPlatformResolverErrorFromEai(int eai, int errnum);

/* ---- Bitmaps ------------------------------------------------------------------ */

/* The graphics device interface's bitmaps as the image code exchanges them:
 * device-independent sections (pixel memory the caller writes), device-
 * dependent bitmaps, memory device contexts and solid brushes.  Each call is
 * the GDI call of its name with the same arguments and results; on Windows
 * they forward to gdi32.  On POSIX, which has no GDI, the backend keeps its
 * own table of these objects in the process: handles are the library's own,
 * meaningful to these functions only, and an unknown or deleted handle fails
 * with ERROR_INVALID_HANDLE.  The structures below are the 64-bit layouts of
 * BITMAP, BITMAPINFOHEADER and DIBSECTION that the object query writes. */
typedef struct YPlatformBitmap_ { /* BITMAP: 32 bytes */
  int32_t type;                   /* 0 */
  int32_t width;
  int32_t height;                 /* rows, always positive */
  int32_t widthBytes;             /* bytes per row */
  uint16_t planes;                /* 1 */
  uint16_t bitsPerPixel;
  void* pBits;                    /* at 24: a section's pixels; NULL for a device-dependent bitmap */
} YPlatformBitmap;
typedef struct YPlatformBitmapInfoHeader_ { /* BITMAPINFOHEADER: 40 bytes */
  uint32_t size;
  int32_t width;
  int32_t height;                 /* negative: rows top-down */
  uint16_t planes;
  uint16_t bitCount;
  uint32_t compression;           /* BI_RGB 0, BI_BITFIELDS 3 */
  uint32_t sizeImage;
  int32_t xPelsPerMeter;
  int32_t yPelsPerMeter;
  uint32_t clrUsed;
  uint32_t clrImportant;
} YPlatformBitmapInfoHeader;
typedef struct YPlatformDibSection_ { /* DIBSECTION: 104 bytes */
  YPlatformBitmap bitmap;             /* at 0 */
  YPlatformBitmapInfoHeader header;   /* at 32, size 40 */
  uint32_t bitFields[3];              /* at 72: red, green and blue masks */
  void* hSection;                     /* at 88 */
  uint32_t offset;                    /* at 96 */
} YPlatformDibSection;
/* The brush record the object query writes for a brush (LOGBRUSH: 16 bytes). */
typedef struct YPlatformLogBrush_ {
  uint32_t style;                     /* BS_SOLID 0 */
  uint32_t color;                     /* 0x00BBGGRR */
  uint64_t hatch;
} YPlatformLogBrush;
#define Y_PLATFORM_BI_RGB 0u
#define Y_PLATFORM_BI_BITFIELDS 3u
#define Y_PLATFORM_DIB_RGB_COLORS 0u
/* What SelectObject answers for some failures (HGDI_ERROR). */
#define Y_PLATFORM_HGDI_ERROR ((void*)(intptr_t)-1)

/* A section from a BITMAPINFO (header, masks after a 40-byte header with bit
 * fields, colour table); *ppBits receives its pixel memory, rows as the header
 * describes, each padded to 4 bytes.  NULL on failure with the last error set.
 * The POSIX backend takes usage DIB_RGB_COLORS and no section handle only
 * (else ERROR_INVALID_PARAMETER, as for a header it does not accept); its
 * pixel memory starts zeroed. */
void* YPlatformCreateDIBSection(void* hdc, const void* pBitmapInfo, uint32_t usage, void** ppBits, void* hSection,
                                uint32_t offset);
/* Completes pending drawing; non-zero on success. */
int YPlatformGdiFlush(void);
/* Deletes a bitmap or brush; 0 on failure. */
int YPlatformDeleteObject(void* hObject);
/* Stores the object's record into size bytes of pBuffer and answers the bytes
 * stored: 32 (YPlatformBitmap) for a device-dependent bitmap, 104
 * (YPlatformDibSection) for a section given room for it (32 otherwise), 16
 * (YPlatformLogBrush) for a brush; with pBuffer NULL the size it would store.
 * 0 on failure. */
int32_t YPlatformGetObjectW(void* hObject, int32_t size, void* pBuffer);
/* A memory device context compatible with hdc (NULL: the screen); it starts
 * with a 1 x 1 monochrome bitmap selected.  NULL on failure. */
void* YPlatformCreateCompatibleDC(void* hdc);
/* Selects a bitmap or brush into a context and answers the object it
 * replaces; NULL (or HGDI_ERROR) on failure.  A bitmap is selected into one
 * context at a time. */
void* YPlatformSelectObject(void* hdc, void* hObject);
/* Copies up to count colour-table entries (blue, green, red, reserved) from
 * start of the section selected into the context; the entries copied, 0 on
 * failure. */
uint32_t YPlatformGetDIBColorTable(void* hdc, uint32_t start, uint32_t count, void* pColors);
/* Deletes a memory device context; 0 on failure. */
int YPlatformDeleteDC(void* hdc);
/* Copies up to size bytes of a bitmap's pixels, rows top-down and each padded
 * to 2 bytes; the bytes copied, 0 on failure. */
int32_t YPlatformGetBitmapBits(void* hBitmap, int32_t size, void* pBits);
/* A device-dependent bitmap of 1, 4, 8, 16, 24 or 32 bits per pixel, its rows
 * (top-down, each padded to 2 bytes) from pBits or zero when pBits is NULL;
 * NULL on failure. */
void* YPlatformCreateBitmap(int32_t width, int32_t height, uint32_t planes, uint32_t bitsPerPixel, const void* pBits);
/* A solid brush of a colour 0x00BBGGRR; NULL on failure. */
void* YPlatformCreateSolidBrush(uint32_t color);

#ifdef __cplusplus
}
#endif

#endif
