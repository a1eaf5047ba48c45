/** \file
 * YCore: the foundation of the library.  This header holds the basic types,
 * result codes and their messages, error reporting, memory, thread-local
 * storage, locks, callbacks with events, debug output, call stacks, byte
 * order, threads, processor information, processes, the stopwatch, dynamic
 * libraries and the core's start and stop.  It is plain C; every function is
 * extern "C", never throws, and returns a YResult unless said otherwise. */
#ifndef Y_CORE_H
#define Y_CORE_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
#define Y_EXTERN_C extern "C"
#define Y_NOEXCEPT noexcept
#else
#define Y_EXTERN_C
#define Y_NOEXCEPT
#endif

#if defined(_WIN32)
#if defined(Y_BUILDING_LIBRARY)
#define Y_API Y_EXTERN_C __declspec(dllexport)
#else
#define Y_API Y_EXTERN_C
#endif
#else
#define Y_API Y_EXTERN_C __attribute__((visibility("default")))
#endif

/* ---- Basic types ---------------------------------------------------------- */

typedef int8_t YInt8;
typedef uint8_t YUInt8;
typedef int16_t YInt16;
typedef uint16_t YUInt16;
typedef int32_t YInt32;
typedef uint32_t YUInt32;
typedef int64_t YInt64;
typedef uint64_t YUInt64;
typedef float YSingle;
typedef double YDouble;
typedef YInt32 YBoolean;
typedef char YAChar;
#ifdef __cplusplus
typedef char16_t YWChar;
#else
typedef uint_least16_t YWChar;
#endif
typedef size_t YSizeType;
typedef ptrdiff_t YSSizeType;
typedef YInt32 YResult;

#define Y_TRUE 1
#define Y_FALSE 0

#define Y_SIZE_TYPE_MAX SIZE_MAX
#define Y_INT32_MAX INT32_MAX

#define Y_SUCCEEDED(result) ((result) >= 0)
#define Y_FAILED(result) ((result) < 0)

/* Handles of the object and string systems. */
typedef struct YObject_* HYObject;
typedef struct YType_* HYType;
typedef struct YString_* HYString;
typedef struct YError_* HYError;
/* A module of the library: its descriptor and lifecycle (core/types.h). */
typedef struct YModule_* HYModule;

/* ---- Result codes (default messages: YErrorGetDefaultMessageRaw) --------- */

#define Y_OK 0
#define Y_E_OPERATION_FAILED      (-1)   /* an operation failed for a reason no other code names */
#define Y_E_CORE_ERROR            (-2)   /* an internal failure of the core */
#define Y_E_NULL_OBJECT_REFERENCE (-3)   /* an object handle that must be set is NULL */
#define Y_E_OUT_OF_MEMORY         (-4)   /* an allocation failed */
#define Y_E_NOT_IMPLEMENTED       (-5)   /* the operation has no implementation here */
#define Y_E_NOT_SUPPORTED         (-6)   /* the operation or value is not supported by this object or build */
#define Y_E_INVALID_OPERATION     (-7)   /* the operation is not valid in the object's current state */
#define Y_E_OVERFLOW              (-8)   /* a value or a size does not fit its type */
#define Y_E_INDEX_OUT_OF_RANGE    (-9)   /* an index is outside its collection */
#define Y_E_INVALID_ARGUMENT      (-10)  /* an argument is unsuitable (its type, size or combination) */
#define Y_E_ARGUMENT_NULL         (-11)  /* a required pointer or handle argument is NULL */
#define Y_E_ARGUMENT_OUT_OF_RANGE (-12)  /* a numeric argument is outside its allowed range */
#define Y_E_ARGUMENT_FORMAT       (-13)  /* a text argument is not in the expected format */
#define Y_E_IO_ERROR              (-14)  /* reading or writing a stream, file or device failed */
#define Y_E_END_OF_STREAM         (-15)  /* a read needs more bytes than the stream holds */
#define Y_E_ARGUMENT_ENUM         (-16)  /* an argument is not a value of its enum */
#define Y_E_ARITHMETIC_ERROR      (-17)  /* an arithmetic operation failed (a result out of range) */
#define Y_E_INVALID_CAST          (-18)  /* a value cannot be converted to the requested type */
#define Y_E_DIRECTORY_NOT_FOUND   (-19)  /* a directory of a path does not exist */
#define Y_E_DRIVE_NOT_FOUND       (-20)  /* the drive or volume of a path does not exist */
#define Y_E_FILE_NOT_FOUND        (-21)  /* a file does not exist */
#define Y_E_MODULE_LOAD_ERROR     (-22)  /* a module file exists but could not be loaded */
#define Y_E_PATH_TOO_LONG         (-23)  /* a path or file name is longer than the host allows */
#define Y_E_SECURITY_ERROR        (-24)  /* access was denied */
#define Y_E_ABANDONED_MUTEX       (-25)  /* a wait ended on a mutex whose owner ended without releasing it */
#define Y_E_MODULE_FORMAT         (-26)  /* a module file is not a valid module */
#define Y_E_MODULE_NOT_FOUND      (-27)  /* a module or a library it needs was not found */
#define Y_E_ENTRY_POINT_NOT_FOUND (-28)  /* a module lacks a function it must export */
#define Y_E_FILE_FORMAT           (-29)  /* the contents of a file or stream are malformed */
#define Y_E_TIMED_OUT             (-30)  /* a wait or an operation ran out of time */
#define Y_E_SOCKET_ERROR          (-31)  /* a socket operation failed */
#define Y_E_KEY_NOT_FOUND         (-32)  /* a key is not in the collection */
#define Y_E_EXTERNAL_ERROR        (-90)  /* an outside failure that maps to no code of its own */
#define Y_E_WIN32_ERROR           (-91)  /* a Windows error number that maps to no code of its own */
#define Y_E_COM_ERROR             (-92)  /* a COM result that maps to no code of its own */
#define Y_E_CLR_ERROR             (-93)  /* a failure of the .NET runtime */
#define Y_E_SYS_ERROR             (-94)  /* a C library errno value that maps to no code of its own */
#define Y_E_MACOS_ERROR           (-95)  /* a macOS error that maps to no code of its own */
#define Y_E_CPP_ERROR             (-96)  /* a C++ exception or error code that maps to no code of its own */
#define Y_E_JVM_ERROR             (-97)  /* a failure of the Java virtual machine */
#define Y_E_INVALID_PARAMETER_ID  (-100) /* no parameter of the object has the given id */
#define Y_E_READ_ONLY_PARAMETER   (-101) /* the parameter cannot be written */

/* The static default message of a code; empty for a code of 0 or more. */
Y_API const YWChar* YErrorGetDefaultMessageRaw(YResult code) Y_NOEXCEPT;
/* Copies the default message of a negative code into a caller buffer of
 * valueSize characters; returns its length.  A NULL buffer asks for the length. */
Y_API YResult YErrorGetDefaultMessageA(YResult code, YAChar* szValue, YInt32 valueSize) Y_NOEXCEPT;
Y_API YResult YErrorGetDefaultMessageW(YResult code, YWChar* szValue, YInt32 valueSize) Y_NOEXCEPT;
/* The default message of a negative code as a new string. */
Y_API YResult YErrorGetDefaultMessage(YResult code, HYString* phValue) Y_NOEXCEPT;

/* ---- Error reporting ------------------------------------------------------ */

#define Y_ERROR_FLAG_CHAIN_PREVIOUS 0x1
#define Y_ERROR_FLAG_KEEP_CALL_STACK 0x2
#define Y_ERROR_FLAG_REMOTE_CALL_STACK 0x4
#define Y_ERROR_FLAG_DIRECTORY 0x100
#define Y_ERROR_FLAG_SKIP_FRAME 0x1000000

struct YCallStackEntry_;
struct YStringBuilder_;
struct YCallback_;

/* The error object: code, message, parameter name, external error and call
 * stack, external call-stack text, explicit call-stack entries and the inner
 * error.  Accessors hand out new references and report nothing as the
 * thread's last error; the A and W forms copy a text into a caller buffer
 * and return its length. */
Y_API YResult YErrorDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YErrorTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YErrorInit(HYObject hObject) Y_NOEXCEPT;
Y_API YResult YErrorDispose(HYObject hObject) Y_NOEXCEPT;
Y_API YResult YErrorToString(HYObject hObject, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YErrorGetCode(HYError hError, YResult* pValue) Y_NOEXCEPT;
Y_API YResult YErrorGetMessage(HYError hError, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YErrorGetMessageA(HYError hError, YAChar* szValue, YInt32 valueSize) Y_NOEXCEPT;
Y_API YResult YErrorGetMessageW(HYError hError, YWChar* szValue, YInt32 valueSize) Y_NOEXCEPT;
Y_API YResult YErrorGetParamName(HYError hError, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YErrorGetParamNameA(HYError hError, YAChar* szValue, YInt32 valueSize) Y_NOEXCEPT;
Y_API YResult YErrorGetParamNameW(HYError hError, YWChar* szValue, YInt32 valueSize) Y_NOEXCEPT;
Y_API YResult YErrorGetExternalError(HYError hError, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YErrorGetExternalCallStack(HYError hError, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YErrorGetExternalCallStackA(HYError hError, YAChar* szValue, YInt32 valueSize) Y_NOEXCEPT;
Y_API YResult YErrorGetExternalCallStackW(HYError hError, YWChar* szValue, YInt32 valueSize) Y_NOEXCEPT;
Y_API YResult YErrorGetInnerError(HYError hError, HYError* phValue) Y_NOEXCEPT;
Y_API YResult YErrorGetCallStackEntryCount(HYError hError, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YErrorGetCallStackEntry(HYError hError, YInt32 index, struct YCallStackEntry_* pValue) Y_NOEXCEPT;
Y_API YResult YErrorGetCallStackEntryFunctionA(HYError hError, YInt32 index, YAChar* szValue,
                                               YInt32 valueSize) Y_NOEXCEPT;
Y_API YResult YErrorGetCallStackEntryFunctionW(HYError hError, YInt32 index, YWChar* szValue,
                                               YInt32 valueSize) Y_NOEXCEPT;
Y_API YResult YErrorGetCallStackEntryFileA(HYError hError, YInt32 index, YAChar* szValue, YInt32 valueSize) Y_NOEXCEPT;
Y_API YResult YErrorGetCallStackEntryFileW(HYError hError, YInt32 index, YWChar* szValue, YInt32 valueSize) Y_NOEXCEPT;
Y_API YResult YErrorGetCallStackEntryLine(HYError hError, YInt32 index, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YErrorGetCallStackString(HYError hError, HYString* phValue) Y_NOEXCEPT;
/* Direct forms: nothing reported, a fallback value on failure. */
Y_API YResult YErrorGetCodeRaw(HYError hError) Y_NOEXCEPT;
Y_API YInt32 YErrorGetExternalErrorRaw(HYError hError) Y_NOEXCEPT;
Y_API YInt32 YErrorGetCallStackEntryCountRaw(HYError hError) Y_NOEXCEPT;
Y_API YInt32 YErrorGetCallStackEntryLineRaw(HYError hError, YInt32 index) Y_NOEXCEPT;
Y_API HYError YErrorGetInnerErrorRaw(HYError hError) Y_NOEXCEPT;
/* The text of an error, appended to a wide string builder. */
Y_API YResult YErrorAppendString(HYError hError, struct YStringBuilder_* pBuilder, YBoolean includeCode) Y_NOEXCEPT;
Y_API YResult YErrorAppendCallStack(HYError pError, struct YStringBuilder_* pBuilder) Y_NOEXCEPT;

/* Explicit call-stack entries: a struct value type of 32 bytes. */
Y_API YResult YCallStackEntryDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YCallStackEntryTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YCallStackEntryInit(void* addr, HYString hFunction, HYString hFile, YInt32 line,
                                  struct YCallStackEntry_* pValue) Y_NOEXCEPT;
Y_API YResult YCallStackEntryInitA(void* addr, const YAChar* szFunction, const YAChar* szFile, YInt32 line,
                                   struct YCallStackEntry_* pValue) Y_NOEXCEPT;
Y_API YResult YCallStackEntryInitW(void* addr, const YWChar* szFunction, const YWChar* szFile, YInt32 line,
                                   struct YCallStackEntry_* pValue) Y_NOEXCEPT;
Y_API YResult YCallStackEntryCopy(const struct YCallStackEntry_* pSrcValue, struct YCallStackEntry_* pDstValue) Y_NOEXCEPT;
Y_API YResult YCallStackEntrySet(const struct YCallStackEntry_* pSrcValue, struct YCallStackEntry_* pDstValue) Y_NOEXCEPT;
Y_API YResult YCallStackEntryDispose(struct YCallStackEntry_* pValue) Y_NOEXCEPT;
Y_API YResult YCallStackEntryDisposeValue(void* pValue, YSizeType valueSize) Y_NOEXCEPT;
Y_API YResult YCallStackEntryCopyValue(const void* pSrcValue, YSizeType srcValueSize, void* pDstValue,
                                       YSizeType dstValueSize) Y_NOEXCEPT;
Y_API YResult YCallStackEntrySetValue(const void* pSrcValue, YSizeType srcValueSize, void* pDstValue,
                                      YSizeType dstValueSize) Y_NOEXCEPT;

/* Reporting: each form records the error as the calling thread's last error
 * (a new YError) and returns code, whatever happens inside. */
Y_API YResult YErrorSetLast(YResult code, HYString hMessage, HYString hParamName, YInt32 externalError,
                            HYString hExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YErrorSetLastCallStackA(YResult code, HYString hMessage, HYString hParamName, YInt32 externalError,
                                      const YAChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YErrorSetLastCallStackW(YResult code, HYString hMessage, HYString hParamName, YInt32 externalError,
                                      const YWChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YErrorSetLastMessageA(YResult code, const YAChar* szMessage, HYString hParamName, YInt32 externalError,
                                    const YAChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YErrorSetLastMessageW(YResult code, const YWChar* szMessage, HYString hParamName, YInt32 externalError,
                                    const YWChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YErrorSetLastA(YResult code, const YAChar* szMessage, const YAChar* szParamName, YInt32 externalError,
                             const YAChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YErrorSetLastW(YResult code, const YWChar* szMessage, const YWChar* szParamName, YInt32 externalError,
                             const YWChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
/* Stores an existing error (NULL clears) as the thread's last error. */
Y_API YResult YErrorStoreLast(HYError hError, YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YErrorSetLastObject(HYError hError, YUInt32 flags) Y_NOEXCEPT;
/* Moves the thread's last error out; reserved is ignored (pass NULL). */
Y_API YResult YErrorGetLast(void* reserved, HYError* phError) Y_NOEXCEPT;
Y_API HYError YErrorGetLastRaw(void) Y_NOEXCEPT;
/* Appends an entry to the thread's last error; addr NULL: the caller's return address. */
Y_API void YErrorAddCallStackEntry(void* addr, HYString hFunction, HYString hFile, YInt32 line) Y_NOEXCEPT;
Y_API void YErrorAddCallStackEntryA(void* addr, const YAChar* szFunction, const YAChar* szFile, YInt32 line) Y_NOEXCEPT;
Y_API void YErrorAddCallStackEntryW(void* addr, const YAChar* szFunction, const YWChar* szFile, YInt32 line) Y_NOEXCEPT;

/* Reports a failed system call by its Windows error number; returns the
 * library's code for that number.  The -91 record and, when the number maps,
 * the mapped record around it. */
Y_API YResult YErrorSetLastWin32(YUInt32 win32Error, HYString hMessage, HYString hParamName,
                                 HYString hExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YErrorSetLastWin32CallStackA(YUInt32 win32Error, HYString hMessage, HYString hParamName,
                                           const YAChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YErrorSetLastWin32CallStackW(YUInt32 win32Error, HYString hMessage, HYString hParamName,
                                           const YWChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YErrorSetLastWin32MessageA(YUInt32 win32Error, const YAChar* szMessage, HYString hParamName,
                                         const YAChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YErrorSetLastWin32MessageW(YUInt32 win32Error, const YWChar* szMessage, HYString hParamName,
                                         const YWChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YErrorSetLastWin32A(YUInt32 win32Error, const YAChar* szMessage, const YAChar* szParamName,
                                  const YAChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YErrorSetLastWin32W(YUInt32 win32Error, const YWChar* szMessage, const YWChar* szParamName,
                                  const YWChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
/* The system's text for a Windows error number. */
Y_API YResult YErrorGetWin32Message(YUInt32 win32Error, HYString* phValue) Y_NOEXCEPT;
Y_API YUInt32 YErrorGetLastWin32Error(void) Y_NOEXCEPT;

/* The other reporting families, with the same six text forms: COM results
 * (-92; facility Win32 continues as the Win32 family), C runtime errno values
 * of the host's numbering (-94; Y_ERROR_FLAG_DIRECTORY makes ENOENT a missing
 * directory), Mac OS error numbers (-95; C++ exception kinds -96) and kernel
 * return values (-90, no parameter name).  Each returns the mapped code. */
Y_API YResult YErrorSetLastCom(YInt32 hr, HYString hMessage, HYString hParamName, HYString hExternalCallStack,
                     YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YErrorSetLastComCallStackA(YInt32 hr, HYString hMessage, HYString hParamName,
                     const YAChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YErrorSetLastComCallStackW(YInt32 hr, HYString hMessage, HYString hParamName,
                     const YWChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YErrorSetLastComMessageA(YInt32 hr, const YAChar* szMessage, HYString hParamName,
                     const YAChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YErrorSetLastComMessageW(YInt32 hr, const YWChar* szMessage, HYString hParamName,
                     const YWChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YErrorSetLastComA(YInt32 hr, const YAChar* szMessage, const YAChar* szParamName,
                     const YAChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YErrorSetLastComW(YInt32 hr, const YWChar* szMessage, const YWChar* szParamName,
                     const YWChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YErrorSetLastSys(YInt32 errnum, HYString hMessage, HYString hParamName, HYString hExternalCallStack,
                     YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YErrorSetLastSysCallStackA(YInt32 errnum, HYString hMessage, HYString hParamName,
                     const YAChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YErrorSetLastSysCallStackW(YInt32 errnum, HYString hMessage, HYString hParamName,
                     const YWChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YErrorSetLastSysMessageA(YInt32 errnum, const YAChar* szMessage, HYString hParamName,
                     const YAChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YErrorSetLastSysMessageW(YInt32 errnum, const YWChar* szMessage, HYString hParamName,
                     const YWChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YErrorSetLastSysA(YInt32 errnum, const YAChar* szMessage, const YAChar* szParamName,
                     const YAChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YErrorSetLastSysW(YInt32 errnum, const YWChar* szMessage, const YWChar* szParamName,
                     const YWChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YErrorSetLastMacOS(YInt32 err, HYString hMessage, HYString hParamName, HYString hExternalCallStack,
                     YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YErrorSetLastMacOSCallStackA(YInt32 err, HYString hMessage, HYString hParamName,
                     const YAChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YErrorSetLastMacOSCallStackW(YInt32 err, HYString hMessage, HYString hParamName,
                     const YWChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YErrorSetLastMacOSMessageA(YInt32 err, const YAChar* szMessage, HYString hParamName,
                     const YAChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YErrorSetLastMacOSMessageW(YInt32 err, const YWChar* szMessage, HYString hParamName,
                     const YWChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YErrorSetLastMacOSA(YInt32 err, const YAChar* szMessage, const YAChar* szParamName,
                     const YAChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YErrorSetLastMacOSW(YInt32 err, const YWChar* szMessage, const YWChar* szParamName,
                     const YWChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YErrorSetLastExternal(YInt32 err, HYString hMessage, HYString hParamName, HYString hExternalCallStack,
                     YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YErrorSetLastExternalCallStackA(YInt32 err, HYString hMessage, HYString hParamName,
                     const YAChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YErrorSetLastExternalCallStackW(YInt32 err, HYString hMessage, HYString hParamName,
                     const YWChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YErrorSetLastExternalMessageA(YInt32 err, const YAChar* szMessage, HYString hParamName,
                     const YAChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YErrorSetLastExternalMessageW(YInt32 err, const YWChar* szMessage, HYString hParamName,
                     const YWChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YErrorSetLastExternalA(YInt32 err, const YAChar* szMessage, const YAChar* szParamName,
                     const YAChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YErrorSetLastExternalW(YInt32 err, const YWChar* szMessage, const YWChar* szParamName,
                     const YWChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
/* The C runtime's text for an errno value; the A and W forms copy it with
 * its NUL and return its length (a NULL buffer only returns the length). */
Y_API YResult YErrorGetSysMessage(YInt32 errnum, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YErrorGetSysMessageA(YInt32 errnum, YAChar* szValue, YInt32 valueSize) Y_NOEXCEPT;
Y_API YResult YErrorGetSysMessageW(YInt32 errnum, YWChar* szValue, YInt32 valueSize) Y_NOEXCEPT;
/* No source on this platform: -10 "err is invalid". */
Y_API YResult YErrorGetMacOSMessage(YInt32 err, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YErrorGetExternalMessage(YInt32 err, HYString* phValue) Y_NOEXCEPT;
/* The calling thread's errno. */
Y_API YInt32 YErrorGetLastSysError(void) Y_NOEXCEPT;

/* Suppressed errors: called where a failure is dropped instead of returned;
 * the handlers see the code and the dropped error (NULL when none). */
typedef YResult (*YErrorSuppressedProc)(YResult code, HYError hError, void* pParam);
Y_API YResult YErrorSuppressed(YResult code) Y_NOEXCEPT;
Y_API YResult YErrorAddSuppressedHandler(struct YCallback_* hCallback) Y_NOEXCEPT;
Y_API YResult YErrorAddSuppressedHandlerProc(YErrorSuppressedProc pProc, void* pParam) Y_NOEXCEPT;
Y_API YResult YErrorRemoveSuppressedHandler(struct YCallback_* hCallback) Y_NOEXCEPT;
Y_API YResult YErrorRemoveSuppressedHandlerProc(YErrorSuppressedProc pProc, void* pParam) Y_NOEXCEPT;

/* Writes an error out (the thread's last error for TraceLast, which it takes). */
Y_API YResult YErrorTrace(YResult code, HYError hError) Y_NOEXCEPT;
Y_API YResult YErrorTraceLast(YResult code) Y_NOEXCEPT;

/* The per-thread slots of the error machinery; the core's start-up and shut-down. */
Y_API YResult YErrorInitStatic(void) Y_NOEXCEPT;
Y_API YResult YErrorUninitStatic(void) Y_NOEXCEPT;

/* ---- Memory --------------------------------------------------------------- */

typedef enum YMemoryType_ {
  ymmtNone = 0,
  ymmtDefault = 1,
  ymmtAligned = 2,
  ymmtStandard = 3,
  ymmtWin32Local = 4,
  ymmtWin32Global = 5,
  ymmtCustom = 15
} YMemoryType;

typedef YResult (*YDisposeValueProc)(void* pValue);
typedef YResult (*YCopyValueProc)(const void* pSrcValue, void* pDstValue);

Y_API YResult YMemoryAllocate(YSizeType size, void** ppBlock) Y_NOEXCEPT;
Y_API YResult YMemoryAllocateZeroed(YSizeType size, void** ppBlock) Y_NOEXCEPT;
Y_API YResult YMemoryReallocate(void** ppBlock, YSizeType size) Y_NOEXCEPT;
Y_API void YMemoryFree(void* pBlock) Y_NOEXCEPT;
Y_API YResult YMemoryCopy(void* pDstBlock, const void* pSrcBlock, YSizeType size) Y_NOEXCEPT;
Y_API YResult YMemoryMove(void* pDstBlock, const void* pSrcBlock, YSizeType size) Y_NOEXCEPT;
Y_API YResult YMemoryFill(void* pBlock, YInt32 value, YSizeType size) Y_NOEXCEPT;
Y_API YResult YMemoryCompare(const void* pBlock1, const void* pBlock2, YSizeType size, YInt32* pResult) Y_NOEXCEPT;

Y_API YResult YMemoryAllocateArray(YSizeType elementSize, YInt32 length, void** ppBlock) Y_NOEXCEPT;
Y_API YResult YMemoryAllocateZeroedArray(YSizeType elementSize, YInt32 length, void** ppBlock) Y_NOEXCEPT;
Y_API YResult YMemoryReallocateArray(YSizeType elementSize, void** ppBlock, YInt32 length) Y_NOEXCEPT;
Y_API YResult YMemoryCopyArray(YSizeType elementSize, void* pDstBlock, const void* pSrcBlock, YInt32 length) Y_NOEXCEPT;
Y_API YResult YMemoryMoveArray(YSizeType elementSize, void* pDstBlock, const void* pSrcBlock, YInt32 length) Y_NOEXCEPT;
Y_API YResult YMemoryClearArray(YSizeType elementSize, void* pBlock, YInt32 length) Y_NOEXCEPT;

Y_API YResult YMemoryAllocateAligned(YSizeType size, YSizeType alignment, YSizeType offset, void** ppBlock) Y_NOEXCEPT;
Y_API YResult YMemoryAllocateAlignedZeroed(YSizeType size, YSizeType alignment, YSizeType offset,
                                           void** ppBlock) Y_NOEXCEPT;
Y_API YResult YMemoryReallocateAligned(void** ppBlock, YSizeType size, YSizeType alignment, YSizeType offset) Y_NOEXCEPT;
Y_API YResult YMemoryAllocateAlignedArray(YSizeType elementSize, YInt32 length, YSizeType alignment, YInt32 offset,
                                          void** ppBlock) Y_NOEXCEPT;
Y_API YResult YMemoryAllocateAlignedZeroedArray(YSizeType elementSize, YInt32 length, YSizeType alignment,
                                                YInt32 offset, void** ppBlock) Y_NOEXCEPT;
Y_API YResult YMemoryReallocateAlignedArray(YSizeType elementSize, void** ppBlock, YInt32 length, YSizeType alignment,
                                            YInt32 offset) Y_NOEXCEPT;
Y_API void YMemoryFreeAligned(void* pBlock) Y_NOEXCEPT;
Y_API void* YMemoryAlignedGetOrigin(void* pBlock) Y_NOEXCEPT;
Y_API YSizeType YMemoryAlignedGetSize(void* pBlock) Y_NOEXCEPT;

Y_API void YMemoryFreeByType(void* pBlock, YMemoryType memoryType) Y_NOEXCEPT;
Y_API YBoolean YMemoryTypeIsValid(YMemoryType value) Y_NOEXCEPT;
Y_API YBoolean YMemoryTypeIsFreeable(YMemoryType value) Y_NOEXCEPT;

Y_API YResult YMemoryDisposeRow(YSizeType elementSize, YDisposeValueProc pDisposeValue, void* pRow,
                                YInt32 length) Y_NOEXCEPT;
Y_API YResult YMemoryDisposeAndFreeRow(YSizeType elementSize, YDisposeValueProc pDisposeValue, void* pRow,
                                       YInt32 length) Y_NOEXCEPT;
Y_API YResult YMemoryCopyRow(YSizeType elementSize, YCopyValueProc pCopyValue, const void* pSrcRow, YInt32 srcLength,
                             void* pDstRow, YInt32 dstLength) Y_NOEXCEPT;
Y_API YResult YMemoryCopyRowToNew(YSizeType elementSize, YCopyValueProc pCopyValue, const void* pSrcRow,
                                  YInt32 srcLength, void** ppDstRow) Y_NOEXCEPT;
Y_API YResult YMemoryCopyRowEx(YSizeType elementSize, YCopyValueProc pCopyValue, const void* pSrcRow, YInt32 srcLength,
                               void** ppDstRow, YInt32 dstLength, YBoolean allocate) Y_NOEXCEPT;

Y_API YResult YMemoryFillRowUInt8(YUInt8* pRow, YUInt8 value, YSizeType count) Y_NOEXCEPT;
Y_API YResult YMemoryFillRowInt8(YInt8* pRow, YInt8 value, YSizeType count) Y_NOEXCEPT;
Y_API YResult YMemoryFillRowUInt16(YUInt16* pRow, YUInt16 value, YSizeType count) Y_NOEXCEPT;
Y_API YResult YMemoryFillRowInt16(YInt16* pRow, YInt16 value, YSizeType count) Y_NOEXCEPT;
Y_API YResult YMemoryFillRowUInt32(YUInt32* pRow, YUInt32 value, YSizeType count) Y_NOEXCEPT;
Y_API YResult YMemoryFillRowInt32(YInt32* pRow, YInt32 value, YSizeType count) Y_NOEXCEPT;
Y_API YResult YMemoryFillRowUInt64(YUInt64* pRow, YUInt64 value, YSizeType count) Y_NOEXCEPT;
Y_API YResult YMemoryFillRowInt64(YInt64* pRow, YInt64 value, YSizeType count) Y_NOEXCEPT;
Y_API YResult YMemoryFillRowSingle(YSingle* pRow, YSingle value, YSizeType count) Y_NOEXCEPT;
Y_API YResult YMemoryFillRowDouble(YDouble* pRow, YDouble value, YSizeType count) Y_NOEXCEPT;
Y_API YResult YMemoryFillRowBoolean(YBoolean* pRow, YBoolean value, YSizeType count) Y_NOEXCEPT;
Y_API YResult YMemoryFillRowSizeType(YSizeType* pRow, YSizeType value, YSizeType count) Y_NOEXCEPT;
Y_API YResult YMemoryFillRowSSizeType(YSSizeType* pRow, YSSizeType value, YSizeType count) Y_NOEXCEPT;
Y_API YResult YMemoryFillRowPointer(void** pRow, void* value, YSizeType count) Y_NOEXCEPT;
Y_API YResult YMemoryFillRowResult(YResult* pRow, YResult value, YSizeType count) Y_NOEXCEPT;
Y_API YResult YMemoryFillRowAChar(YAChar* pRow, YAChar value, YSizeType count) Y_NOEXCEPT;
Y_API YResult YMemoryFillRowWChar(YWChar* pRow, YWChar value, YSizeType count) Y_NOEXCEPT;

/* ---- Thread-local storage ------------------------------------------------- */

typedef struct YTls_* HYTls;
typedef void (*YTlsDestructorProc)(void* pValue);

Y_API YResult YTlsInitStatic(void) Y_NOEXCEPT;
Y_API YResult YTlsUninitStatic(void) Y_NOEXCEPT;
Y_API YResult YTlsCreateEx(YTlsDestructorProc pDestructor, HYTls* phTls) Y_NOEXCEPT;
Y_API YResult YTlsCreate(HYTls* phTls) Y_NOEXCEPT;
Y_API YResult YTlsFree(HYTls hTls) Y_NOEXCEPT;
Y_API void* YTlsGetValueRaw(HYTls hTls) Y_NOEXCEPT;
Y_API YBoolean YTlsSetValueRaw(HYTls hTls, void* pValue) Y_NOEXCEPT;
Y_API YResult YTlsGetValue(HYTls hTls, void** ppValue) Y_NOEXCEPT;
Y_API YResult YTlsSetValue(HYTls hTls, void* pValue) Y_NOEXCEPT;
Y_API YResult YTlsGetObject(HYTls hTls, HYObject* phValue) Y_NOEXCEPT;
Y_API YResult YTlsSetObject(HYTls hTls, HYObject hValue) Y_NOEXCEPT;
Y_API YResult YTlsRunDestructors(void) Y_NOEXCEPT;
/* YTls as a registered handle type, for values that hold a slot. */
Y_API YResult YTlsDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YTlsTypeOf(HYType* phType) Y_NOEXCEPT;

/* ---- Locks ---------------------------------------------------------------- */

/* A recursive critical section in caller memory; all-zero bytes mean "not
 * initialised", so a zeroed record may be disposed safely. */
typedef struct YCriticalSection_ {
  YUInt64 opaque[6];
} YCriticalSection;

Y_API void YCriticalSectionInit(YCriticalSection* pCriticalSection) Y_NOEXCEPT;
Y_API void YCriticalSectionDispose(YCriticalSection* pCriticalSection) Y_NOEXCEPT;
Y_API void YCriticalSectionEnter(YCriticalSection* pCriticalSection) Y_NOEXCEPT;
Y_API YBoolean YCriticalSectionTryEnter(YCriticalSection* pCriticalSection) Y_NOEXCEPT;
Y_API void YCriticalSectionLeave(YCriticalSection* pCriticalSection) Y_NOEXCEPT;
Y_API YResult YCriticalSectionInitStatic(void) Y_NOEXCEPT;
Y_API YResult YCriticalSectionUninitStatic(void) Y_NOEXCEPT;

/* A reader-writer lock: one pointer-sized word.  Not recursive. */
typedef struct YRWLock_ {
  void* ptr;
} YRWLock;

Y_API YResult YRWLockInitStatic(void) Y_NOEXCEPT;
Y_API YResult YRWLockUninitStatic(void) Y_NOEXCEPT;
Y_API void YRWLockInit(YRWLock* pLock) Y_NOEXCEPT;
Y_API void YRWLockDispose(YRWLock* pLock) Y_NOEXCEPT;
Y_API void YRWLockAcquireShared(YRWLock* pLock) Y_NOEXCEPT;
Y_API YBoolean YRWLockTryAcquireShared(YRWLock* pLock) Y_NOEXCEPT;
Y_API void YRWLockReleaseShared(YRWLock* pLock) Y_NOEXCEPT;
Y_API void YRWLockAcquireExclusive(YRWLock* pLock) Y_NOEXCEPT;
Y_API YBoolean YRWLockTryAcquireExclusive(YRWLock* pLock) Y_NOEXCEPT;
Y_API void YRWLockReleaseExclusive(YRWLock* pLock) Y_NOEXCEPT;

/* ---- Callbacks and events ------------------------------------------------- */

typedef struct YCallback_* HYCallback;
/* The parameter procedures of a callback; the last argument is always 0. */
typedef YResult (*YCallbackFreeProc)(void* pParam, YInt32 reserved);
typedef YResult (*YCallbackGetHashCodeProc)(void* pParam, YInt32* pValue, YInt32 reserved);
typedef YResult (*YCallbackEqualsProc)(void* pParam1, void* pParam2, YBoolean* pResult, YInt32 reserved);
/* A callback's procedure; its real signature belongs to the event that calls it. */
typedef void (*YCallbackProc)(void);

/* An event: a list of callbacks, embedded by value, changed without locks. */
typedef struct YEvent_ {
  void* data;
  YInt32 invokeCount;
} YEvent;

Y_API YResult YCallbackCreate(YCallbackProc pProc, void* pParam, HYCallback* phCallback) Y_NOEXCEPT;
Y_API YResult YCallbackCreateEx(YCallbackProc pProc, void* pParam, YCallbackFreeProc pFree,
                                YCallbackGetHashCodeProc pGetHashCode, YCallbackEqualsProc pEquals,
                                HYCallback* phCallback) Y_NOEXCEPT;
Y_API YResult YCallbackClone(HYCallback hCallback, HYCallback* phClonedCallback) Y_NOEXCEPT;
Y_API YResult YCallbackUnref(HYCallback hCallback) Y_NOEXCEPT;
Y_API YResult YCallbackGetHashCode(HYCallback hCallback, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YCallbackEquals(HYCallback hCallback1, HYCallback hCallback2, YBoolean* pResult) Y_NOEXCEPT;
Y_API YCallbackProc YCallbackGetProc(HYCallback hCallback) Y_NOEXCEPT;
Y_API void* YCallbackGetParam(HYCallback hCallback) Y_NOEXCEPT;
Y_API YResult YCallbackSetVariable(HYCallback hCallback, HYCallback* phVariable) Y_NOEXCEPT;

Y_API YResult YEventInit(YEvent* pEvent) Y_NOEXCEPT;
Y_API YResult YEventDispose(YEvent* pEvent) Y_NOEXCEPT;
Y_API YResult YEventIsEmpty(YEvent* pEvent, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YEventAdd(YEvent* pEvent, HYCallback hCallback) Y_NOEXCEPT;
Y_API YResult YEventAddProc(YEvent* pEvent, YCallbackProc pProc, void* pParam) Y_NOEXCEPT;
Y_API YResult YEventRemove(YEvent* pEvent, HYCallback hCallback) Y_NOEXCEPT;
Y_API YResult YEventRemoveProc(YEvent* pEvent, YCallbackProc pProc, void* pParam) Y_NOEXCEPT;
Y_API YResult YEventBeginInvoke(YEvent* pEvent, HYCallback** parhCallbacks, YInt32* pCount) Y_NOEXCEPT;
Y_API YResult YEventEndInvoke(YEvent* pEvent, HYCallback* arhCallbacks, YInt32 count) Y_NOEXCEPT;
Y_API YResult YEventGetData(YEvent* pE, YInt32 invocationDelta, void** ppResult) Y_NOEXCEPT;
Y_API YResult YEventChangeInvokeCount(YEvent* pE, YInt32 invocationDelta, YBoolean end) Y_NOEXCEPT;
Y_API YResult YEventDataRef(void* pData) Y_NOEXCEPT;
Y_API YResult YEventDataUnref(void* pData) Y_NOEXCEPT;

/* ---- Debug output --------------------------------------------------------- */

#include <stdarg.h>

/* Event types of tracing; debug lines use the five single values.  A filter
 * is any 32-bit combination, so in C++ the enum is fixed to 32 bits and
 * every such value is one of its values. */
typedef enum YTraceEventType_
#ifdef __cplusplus
    : YInt32
#endif
{
  ytetNone = 0,
  ytetCritical = 1,
  ytetError = 2,
  ytetWarning = 4,
  ytetInformation = 8,
  ytetVerbose = 16,
  ytetAll = -1
} YTraceEventType;

/* The raw layer: plain zero-terminated texts, no allocation, nothing reported;
 * non-zero on success.  Usable before the core starts.  szSource may be NULL. */
Y_API YBoolean YDebugWriteRawA(const YAChar* szText) Y_NOEXCEPT;
Y_API YBoolean YDebugWriteRawW(const YWChar* szText) Y_NOEXCEPT;
Y_API YBoolean YDebugWriteLineRawA(YTraceEventType level, const YAChar* szSource, const YAChar* szText) Y_NOEXCEPT;
Y_API YBoolean YDebugWriteLineRawW(YTraceEventType level, const YWChar* szSource, const YWChar* szText) Y_NOEXCEPT;

/* The reporting layer: texts and composite formats; failures are reported. */
Y_API YResult YDebugWrite(HYString hText) Y_NOEXCEPT;
Y_API YResult YDebugWriteA(const YAChar* szText) Y_NOEXCEPT;
Y_API YResult YDebugWriteW(const YWChar* szText) Y_NOEXCEPT;
Y_API YResult YDebugWriteFormatV(HYString hFormat, va_list args) Y_NOEXCEPT;
Y_API YResult YDebugWriteFormatVA(const YAChar* szFormat, va_list args) Y_NOEXCEPT;
Y_API YResult YDebugWriteFormatVW(const YWChar* szFormat, va_list args) Y_NOEXCEPT;
Y_API YResult YDebugWriteFormat(HYString hFormat, ...) Y_NOEXCEPT;
Y_API YResult YDebugWriteFormatA(const YAChar* szFormat, ...) Y_NOEXCEPT;
Y_API YResult YDebugWriteFormatW(const YWChar* szFormat, ...) Y_NOEXCEPT;
Y_API YResult YDebugLogV(YTraceEventType level, HYString hSource, HYString hFormat, va_list args) Y_NOEXCEPT;
Y_API YResult YDebugLogVA(YTraceEventType level, const YAChar* szSource, const YAChar* szFormat,
                          va_list args) Y_NOEXCEPT;
Y_API YResult YDebugLogVW(YTraceEventType level, const YWChar* szSource, const YWChar* szFormat,
                          va_list args) Y_NOEXCEPT;
Y_API YResult YDebugLogFormatVA(YTraceEventType level, HYString hSource, const YAChar* szFormat,
                                va_list args) Y_NOEXCEPT;
Y_API YResult YDebugLogFormatVW(YTraceEventType level, HYString hSource, const YWChar* szFormat,
                                va_list args) Y_NOEXCEPT;
Y_API YResult YDebugLog(YTraceEventType level, HYString hSource, HYString hFormat, ...) Y_NOEXCEPT;
Y_API YResult YDebugLogA(YTraceEventType level, const YAChar* szSource, const YAChar* szFormat, ...) Y_NOEXCEPT;
Y_API YResult YDebugLogW(YTraceEventType level, const YWChar* szSource, const YWChar* szFormat, ...) Y_NOEXCEPT;
Y_API YResult YDebugLogFormatA(YTraceEventType level, HYString hSource, const YAChar* szFormat, ...) Y_NOEXCEPT;
Y_API YResult YDebugLogFormatW(YTraceEventType level, HYString hSource, const YWChar* szFormat, ...) Y_NOEXCEPT;

/* The static type YDebug, which has no instances. */
Y_API YResult YDebugDefineType(HYType* phType) Y_NOEXCEPT;
Y_API YResult YDebugTypeOf(HYType* phType) Y_NOEXCEPT;

/* ---- Call stacks ---------------------------------------------------------- */

/* One explicit call-stack entry of an error: 32 bytes. */
typedef struct YCallStackEntry_ {
  void* Addr;
  HYString Function;
  HYString File;
  YInt32 Line;
} YCallStackEntry;

/* Frames are arrays of return addresses and texts are zero-terminated char
 * strings, both on the C runtime heap; the caller frees them with free().
 * These functions write their own failures as debug lines and report nothing,
 * except YCallStackCaptureToString. */
Y_API YResult YCallStackInit(void) Y_NOEXCEPT;
Y_API YResult YCallStackUninit(void) Y_NOEXCEPT;
Y_API void YCallStackAddModule(const void* address) Y_NOEXCEPT;
Y_API void YCallStackRemoveModule(const void* address) Y_NOEXCEPT;
/* The calling thread's return addresses, skipFrames frames above the caller
 * left out; NULL with *pFrameCount 0 when nothing was captured. */
Y_API YUInt64* YCallStackCapture(YInt32 skipFrames, YInt32* pFrameCount) Y_NOEXCEPT;
/* One line per frame; into a new text (toDebugOutput 0, length in *pLength)
 * or straight to debug output (NULL returned, pLength may be NULL). */
Y_API YAChar* YCallStackToString(const YUInt64* arFrames, YInt32 frameCount, YBoolean toDebugOutput,
                                 YInt32* pLength) Y_NOEXCEPT;
Y_API YAChar* YCallStackToText(const YUInt64* arFrames, YInt32 frameCount, YInt32* pLength) Y_NOEXCEPT;
Y_API void YCallStackWriteToDebugOutput(const YUInt64* arFrames, YInt32 frameCount) Y_NOEXCEPT;
/* The current call stack, starting at the caller, as a new string. */
Y_API YResult YCallStackCaptureToString(YInt32 skipFrames, HYString* phValue) Y_NOEXCEPT;
Y_API void* YCallStackGetModuleFromAddressRaw(const void* address) Y_NOEXCEPT;
/* Growing text buffers; textLength -1 means zero-terminated.  Non-zero on success. */
Y_API YBoolean YCallStackAppendString(YAChar** ppBuffer, YSizeType* pLength, YSizeType* pCapacity,
                                      const YAChar* szText, YSSizeType textLength) Y_NOEXCEPT;
Y_API YBoolean YCallStackAppendOrWrite(YBoolean toDebugOutput, YAChar** ppBuffer, YSizeType* pLength,
                                       YSizeType* pCapacity, const YAChar* szText, YSSizeType textLength) Y_NOEXCEPT;
/* Digits of value in base (2 to 36) in a shared buffer; use under the symbol lock. */
Y_API const YAChar* YCallStackFormatNumber(YUInt64 value, YBoolean pad16, YInt32 base) Y_NOEXCEPT;
/* The symbol search path; non-zero when the directory was appended. */
Y_API YBoolean YCallStackAddToSymPath(const YAChar* szDirectory, YSizeType length) Y_NOEXCEPT;
Y_API YBoolean YCallStackAddDirectoryToSymPath(const YAChar* szPath, YSizeType length) Y_NOEXCEPT;

/* ---- Byte order and bit order ----------------------------------------------- */

/* Rows of count elements (byte-buffer functions: size bytes); destination
 * first, and it may be the source itself.  Count 0 looks at no pointer. */
Y_API YSingle YMemorySwapBytesSingle(YSingle value) Y_NOEXCEPT;
Y_API YDouble YMemorySwapBytesDouble(YDouble value) Y_NOEXCEPT;
Y_API YResult YMemorySwapRow16(void* pDstRow, const void* pSrcRow, YSizeType count) Y_NOEXCEPT;
Y_API YResult YMemorySwapRow32(void* pDstRow, const void* pSrcRow, YSizeType count) Y_NOEXCEPT;
Y_API YResult YMemorySwapRow64(void* pDstRow, const void* pSrcRow, YSizeType count) Y_NOEXCEPT;
Y_API YResult YMemorySwapRowSingle(void* pDstRow, const void* pSrcRow, YSizeType count) Y_NOEXCEPT;
Y_API YResult YMemorySwapRowDouble(void* pDstRow, const void* pSrcRow, YSizeType count) Y_NOEXCEPT;
Y_API YResult YMemoryInvertBytes(void* pDstBuffer, const void* pSrcBuffer, YSizeType size) Y_NOEXCEPT;
Y_API YUInt8 YMemoryReverseBitsByte(YUInt8 value) Y_NOEXCEPT;
Y_API YResult YMemoryReverseBits(void* pDstBuffer, const void* pSrcBuffer, YSizeType size) Y_NOEXCEPT;

/* ---- Threads -------------------------------------------------------------- */

/* The thread unit's start-up and shut-down. */
Y_API YResult YThreadInitStatic(void) Y_NOEXCEPT;
Y_API YResult YThreadUninitStatic(void) Y_NOEXCEPT;
/* Sleeps; 0 yields the rest of the time slice. */
Y_API YResult YThreadSleep(YInt32 milliseconds) Y_NOEXCEPT;
Y_API YResult YThreadGetCurrentId(YSizeType* pValue) Y_NOEXCEPT;

/* The object form of a platform thread; sealed, base YObject. */
typedef struct YThread_* HYThread;

Y_API YResult YThreadDispose(HYObject hObject) Y_NOEXCEPT;
Y_API YResult YThreadDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YThreadTypeOf(HYType* phType) Y_NOEXCEPT;
/* Start procedures: YResult proc(void* pParam) for hThreadStart and
 * YResult proc(HYObject hParameter, void* pParam) for hParameterizedThreadStart. */
Y_API YResult YThreadCreateEx(HYCallback hThreadStart, HYCallback hParameterizedThreadStart, HYObject hParameter,
                              HYThread* phThread) Y_NOEXCEPT;
Y_API YResult YThreadCreate(HYCallback hThreadStart, HYThread* phThread) Y_NOEXCEPT;
Y_API YResult YThreadCreateProc(YCallbackProc pProc, void* pParam, HYThread* phThread) Y_NOEXCEPT;
Y_API YResult YThreadCreateWithParameter(HYCallback hParameterizedThreadStart, HYObject hParameter,
                                         HYThread* phThread) Y_NOEXCEPT;
Y_API YResult YThreadCreateWithParameterProc(YCallbackProc pProc, void* pParam, HYObject hParameter,
                                             HYThread* phThread) Y_NOEXCEPT;
Y_API YResult YThreadFromHandle(void* handle, YBoolean ownsHandle, HYThread* phThread) Y_NOEXCEPT;
Y_API YResult YThreadGetCurrent(HYThread* phThread) Y_NOEXCEPT;
Y_API YResult YThreadSetCurrent(HYThread hThread) Y_NOEXCEPT;
Y_API YResult YThreadJoin(HYThread hThread) Y_NOEXCEPT;
Y_API YResult YThreadGetHandle(HYThread hThread, void** phValue) Y_NOEXCEPT;
/* All bits set until the id has been obtained. */
Y_API YResult YThreadGetId(HYThread hThread, YSizeType* pValue) Y_NOEXCEPT;

/* ---- Processor information ------------------------------------------------ */

/* The processor's vendor, from the 12-character CPUID vendor text. */
typedef enum YProcessorVendor_ {
  ypvUnknown = 0,
  ypvAmd = 1,
  ypvCentaur = 2,
  ypvCyrix = 3,
  ypvIntel = 4,
  ypvNationalSemiconductor = 5,
  ypvNexGen = 6,
  ypvRiseTechnology = 7,
  ypvSiS = 8,
  ypvTransmeta = 9,
  ypvUmc = 10,
  ypvVia = 11
} YProcessorVendor;

Y_API YResult YProcessorVendorDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YProcessorVendorTypeOf(HYType* phType) Y_NOEXCEPT;

/* The static type YProcessorInfo: everything is read once, by its static
 * initialisation, and answered from a process-wide record afterwards.  The
 * buffer forms return the length; a NULL buffer only measures. */
Y_API YResult YProcessorInfoDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YProcessorInfoTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YProcessorInfoInitStatic(void) Y_NOEXCEPT;
Y_API YResult YProcessorInfoGetCount(YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YProcessorInfoGetVendor(YProcessorVendor* pValue) Y_NOEXCEPT;
Y_API YResult YProcessorInfoGetVendorName(HYString* phValue) Y_NOEXCEPT;
Y_API YResult YProcessorInfoGetVendorNameA(YAChar* szValue, YInt32 valueSize) Y_NOEXCEPT;
Y_API YResult YProcessorInfoGetVendorNameW(YWChar* szValue, YInt32 valueSize) Y_NOEXCEPT;
Y_API YResult YProcessorInfoGetModelInfo(YInt32* pFamily, YInt32* pModel, YInt32* pStepping) Y_NOEXCEPT;
Y_API YResult YProcessorInfoGetModelName(HYString* phValue) Y_NOEXCEPT;
Y_API YResult YProcessorInfoGetModelNameA(YAChar* szValue, YInt32 valueSize) Y_NOEXCEPT;
Y_API YResult YProcessorInfoGetModelNameW(YWChar* szValue, YInt32 valueSize) Y_NOEXCEPT;
/* The instruction-set flags; the Raw forms answer directly, false when the
 * initialisation fails, and leave the thread's last error as it was. */
Y_API YResult YProcessorInfoIsSseSupported(YBoolean* pValue) Y_NOEXCEPT;
Y_API YResult YProcessorInfoIsSse2Supported(YBoolean* pValue) Y_NOEXCEPT;
Y_API YResult YProcessorInfoIsSse3Supported(YBoolean* pValue) Y_NOEXCEPT;
Y_API YResult YProcessorInfoIsSsse3Supported(YBoolean* pValue) Y_NOEXCEPT;
Y_API YResult YProcessorInfoIsAbmSupported(YBoolean* pValue) Y_NOEXCEPT;
Y_API YResult YProcessorInfoIsPopcntSupported(YBoolean* pValue) Y_NOEXCEPT;
Y_API YResult YProcessorInfoIsSse41Supported(YBoolean* pValue) Y_NOEXCEPT;
Y_API YResult YProcessorInfoIsSse42Supported(YBoolean* pValue) Y_NOEXCEPT;
Y_API YResult YProcessorInfoIsSse4aSupported(YBoolean* pValue) Y_NOEXCEPT;
Y_API YResult YProcessorInfoIsXopSupported(YBoolean* pValue) Y_NOEXCEPT;
Y_API YBoolean YProcessorInfoIsSseSupportedRaw(void) Y_NOEXCEPT;
Y_API YBoolean YProcessorInfoIsSse2SupportedRaw(void) Y_NOEXCEPT;
Y_API YBoolean YProcessorInfoIsSse3SupportedRaw(void) Y_NOEXCEPT;
Y_API YBoolean YProcessorInfoIsSsse3SupportedRaw(void) Y_NOEXCEPT;
Y_API YBoolean YProcessorInfoIsAbmSupportedRaw(void) Y_NOEXCEPT;
Y_API YBoolean YProcessorInfoIsPopcntSupportedRaw(void) Y_NOEXCEPT;
Y_API YBoolean YProcessorInfoIsSse41SupportedRaw(void) Y_NOEXCEPT;
Y_API YBoolean YProcessorInfoIsSse42SupportedRaw(void) Y_NOEXCEPT;
Y_API YBoolean YProcessorInfoIsSse4aSupportedRaw(void) Y_NOEXCEPT;
Y_API YBoolean YProcessorInfoIsXopSupportedRaw(void) Y_NOEXCEPT;

/* ---- Processes and the stopwatch ------------------------------------------ */

/* A process: its platform handle, id, main module file name and name (that
 * file name without directory and extension).  One shared object describes
 * the current process. */
typedef struct YProcess_* HYProcess;
Y_API YResult YProcessDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YProcessTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YProcessInitStatic(void) Y_NOEXCEPT;
Y_API YResult YProcessUninitStatic(void) Y_NOEXCEPT;
Y_API YResult YProcessDispose(HYObject hObject) Y_NOEXCEPT;
Y_API YResult YProcessGetCurrent(HYProcess* phProcess) Y_NOEXCEPT;
/* A new process object for a platform process handle; with ownsHandle the
 * handle is closed when the object goes. */
Y_API YResult YProcessFromHandle(void* handle, YBoolean ownsHandle, HYProcess* phProcess) Y_NOEXCEPT;
Y_API YResult YProcessGetHandle(HYProcess hProcess, void** phValue) Y_NOEXCEPT;
/* All bits set when the id cannot be asked. */
Y_API YResult YProcessGetId(HYProcess hProcess, YUInt64* pValue) Y_NOEXCEPT;
Y_API YResult YProcessGetName(HYProcess hProcess, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YProcessGetMainModuleFileName(HYProcess hProcess, HYString* phValue) Y_NOEXCEPT;

/* A stopwatch: elapsed time of start/stop intervals in timestamp units (the
 * performance counter, or 100-ns ticks of the system clock without one), in
 * 100-ns ticks and in milliseconds.  One user at a time. */
typedef struct YStopwatch_* HYStopwatch;
Y_API YResult YStopwatchDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YStopwatchTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YStopwatchInitStatic(void) Y_NOEXCEPT;
Y_API YResult YStopwatchGetTimestamp(YInt64* pValue) Y_NOEXCEPT;
Y_API YResult YStopwatchIsHighResolution(YBoolean* pValue) Y_NOEXCEPT;
Y_API YResult YStopwatchGetFrequency(YInt64* pValue) Y_NOEXCEPT;
Y_API YResult YStopwatchCreate(HYStopwatch* phStopwatch) Y_NOEXCEPT;
Y_API YResult YStopwatchStartNew(HYStopwatch* phStopwatch) Y_NOEXCEPT;
Y_API YResult YStopwatchStart(HYStopwatch hStopwatch) Y_NOEXCEPT;
Y_API YResult YStopwatchStop(HYStopwatch hStopwatch) Y_NOEXCEPT;
Y_API YResult YStopwatchReset(HYStopwatch hStopwatch) Y_NOEXCEPT;
Y_API YResult YStopwatchRestart(HYStopwatch hStopwatch) Y_NOEXCEPT;
Y_API YResult YStopwatchIsRunning(HYStopwatch hStopwatch, YBoolean* pValue) Y_NOEXCEPT;
Y_API YResult YStopwatchGetElapsedTimestamps(HYStopwatch hStopwatch, YInt64* pValue) Y_NOEXCEPT;
Y_API YResult YStopwatchGetElapsed(HYStopwatch hStopwatch, YInt64* pValue) Y_NOEXCEPT;
Y_API YResult YStopwatchGetElapsedMilliseconds(HYStopwatch hStopwatch, YInt64* pValue) Y_NOEXCEPT;

/* ---- Dynamic libraries ------------------------------------------------------ */

/* A loaded executable or library module: its platform module handle (the
 * module's load base) and whether the object owns one load-count reference
 * of it, released at disposal.  Loading never searches the current
 * directory: a name with a directory part loads exactly that file, a bare
 * name is searched in the host's system places only. */
typedef struct YDll_* HYDll;
Y_API YResult YDllDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YDllTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YDllInitStatic(void) Y_NOEXCEPT;
Y_API YResult YDllDispose(HYObject hObject) Y_NOEXCEPT;
Y_API YResult YDllLoad(HYString hFileName, HYDll* phDll) Y_NOEXCEPT;
Y_API YResult YDllLoadA(const YAChar* szFileName, HYDll* phDll) Y_NOEXCEPT;
Y_API YResult YDllLoadW(const YWChar* szFileName, HYDll* phDll) Y_NOEXCEPT;
/* A counted, owned reference to a loaded module (NULL or empty: the
 * executable); a bare name finds a module by its file name without directory. */
Y_API YResult YDllGetLoaded(HYString hFileName, HYDll* phDll) Y_NOEXCEPT;
Y_API YResult YDllGetLoadedA(const YAChar* szFileName, HYDll* phDll) Y_NOEXCEPT;
Y_API YResult YDllGetLoadedW(const YWChar* szFileName, HYDll* phDll) Y_NOEXCEPT;
Y_API YResult YDllFromHandle(void* handle, YBoolean ownsHandle, HYDll* phDll) Y_NOEXCEPT;
/* The module that contains a code address, with an owned reference. */
Y_API YResult YDllGetFromAddress(const void* pAddress, HYDll* phDll) Y_NOEXCEPT;
Y_API YResult YDllGetHandle(HYDll hDll, void** phValue) Y_NOEXCEPT;
/* An exported procedure of the module; success with NULL when it has none. */
Y_API YResult YDllGetProcAddress(HYDll hDll, HYString hName, void** pAddr) Y_NOEXCEPT;
Y_API YResult YDllGetProcAddressA(HYDll hDll, const YAChar* szName, void** pAddr) Y_NOEXCEPT;
Y_API YResult YDllGetProcAddressW(HYDll hDll, const YWChar* szName, void** pAddr) Y_NOEXCEPT;
/* The file name of a library name: kept when it has a directory part or a
 * dot, else with the host's extension appended (".dll"; ".so" on POSIX). */
Y_API YResult YDllMakeFileName(HYString hName, HYString* phResult) Y_NOEXCEPT;
Y_API YResult YDllMakeFileNameA(const YAChar* szPath, HYString* phResult) Y_NOEXCEPT;
Y_API YResult YDllMakeFileNameW(const YWChar* szPath, HYString* phResult) Y_NOEXCEPT;
/* A module's file name (NULL: the executable). */
Y_API YResult YDllGetModuleFileName(void* hModule, HYString* phFileName) Y_NOEXCEPT;
Y_API YResult YDllGetFileNameFromAddress(const void* pAddress, HYString* phFileName) Y_NOEXCEPT;

/* ---- The core's start and stop ------------------------------------------------ */

/* Counted start and stop, called by the library's entry point. */
Y_API YResult YCoreStart(void) Y_NOEXCEPT;
Y_API YResult YCoreStop(YBoolean processEnding) Y_NOEXCEPT;
Y_API YResult YCoreInit(void) Y_NOEXCEPT;
Y_API YResult YCoreShutdown(YBoolean processEnding) Y_NOEXCEPT;
Y_API YResult YCoreThreadStart(void) Y_NOEXCEPT;
Y_API YResult YCoreThreadStop(void) Y_NOEXCEPT;
Y_API YResult YCoreModuleOf(HYModule* phModule) Y_NOEXCEPT;
Y_API YResult YCoreModuleCreate(HYModule* phModule) Y_NOEXCEPT;
Y_API YResult YCoreModuleDescribe(HYModule hModule) Y_NOEXCEPT;
/* The core module's init and uninit procedures: its two error trace sources. */
Y_API YResult YCoreModuleInit(void) Y_NOEXCEPT;
Y_API YResult YCoreModuleUninit(YBoolean processEnding) Y_NOEXCEPT;
/* The information record of a module, char and wide forms. */
typedef struct YLibraryInfoA_ {
  YAChar Title[128];
  YAChar Name[128];
  YAChar Company[64];
  YAChar Copyright[192];
  YInt32 VersionMajor;
  YInt32 VersionMinor;
  YInt32 VersionBuild;
  YInt32 VersionRevision;
  YAChar Terminator; /* always 0 */
} YLibraryInfoA;

typedef struct YLibraryInfoW_ {
  YWChar Title[128];
  YWChar Name[128];
  YWChar Company[64];
  YWChar Copyright[192];
  YInt32 VersionMajor;
  YInt32 VersionMinor;
  YInt32 VersionBuild;
  YInt32 VersionRevision;
  YWChar Terminator; /* always 0 */
} YLibraryInfoW;

Y_API YResult YCoreGetInfoA(YLibraryInfoA* pInfo) Y_NOEXCEPT;
Y_API YResult YCoreGetInfoW(YLibraryInfoW* pInfo) Y_NOEXCEPT;
Y_API const YAChar* YCoreGetEnvironmentVariableRaw(const YAChar* szName, YInt32* pLength) Y_NOEXCEPT;
/* The current, Windows and system directories and a module's file name (NULL:
 * the executable) in the shared raw buffer of 260 chars, valid until the next
 * raw query; NULL with *pLength 0 on failure, which writes one debug line and
 * never records a last error (the module query only when reportFailure). */
Y_API const YAChar* YCoreGetCurrentDirectoryRaw(YInt32* pLength) Y_NOEXCEPT;
Y_API const YAChar* YCoreGetWindowsDirectoryRaw(YInt32* pLength) Y_NOEXCEPT;
Y_API const YAChar* YCoreGetSystemDirectoryRaw(YInt32* pLength) Y_NOEXCEPT;
Y_API const YAChar* YCoreGetModuleFileNameRaw(void* hModule, YInt32* pLength, YBoolean reportFailure) Y_NOEXCEPT;
Y_API const YWChar* YCoreGetFileNamePart(const YWChar* szPath, YInt32 length, YInt32* pLength) Y_NOEXCEPT;

#endif
