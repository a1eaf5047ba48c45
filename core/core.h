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
/** C linkage for the declarations when the headers are read as C++
 * (extern "C"); nothing in C. */
#define Y_EXTERN_C
/** The functions throw no exception when the headers are read as C++
 * (noexcept); nothing in C. */
#define Y_NOEXCEPT
#endif

/** Marks a function of the library's interface: C linkage, exported from
 * the shared library (ybio.dll exports what a program imports). */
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

/** @{ */
/** Integers of exact widths, signed and unsigned. */
typedef int8_t YInt8;
typedef uint8_t YUInt8;
typedef int16_t YInt16;
typedef uint16_t YUInt16;
typedef int32_t YInt32;
typedef uint32_t YUInt32;
typedef int64_t YInt64;
typedef uint64_t YUInt64;
/** @} */
/** @{ */
/** IEEE 754 binary32 and binary64 floating point. */
typedef float YSingle;
typedef double YDouble;
/** @} */
/** A truth value: 0 is false, any other value true (the library writes
 * Y_TRUE). */
typedef YInt32 YBoolean;
/** A char of text in the library's ANSI code page, a fixed Windows-1252
 * table on every system (never UTF-8). */
typedef char YAChar;
/** A UTF-16 code unit: char16_t in C++, uint_least16_t in C (16 bits
 * either way). */
#ifdef __cplusplus
typedef char16_t YWChar;
#else
typedef uint_least16_t YWChar;
#endif
/** @{ */
/** Sizes and differences of the platform's pointer width (size_t and
 * ptrdiff_t). */
typedef size_t YSizeType;
typedef ptrdiff_t YSSizeType;
/** @} */
/** What a function returns: Y_OK or another value of 0 or more on success, a
 * negative code (the Y_E_ codes) on failure. */
typedef YInt32 YResult;

/** Every public enumeration is a 32-bit signed value. In C++ its underlying
 * type is fixed to YInt32, so that any 32-bit value a C caller passes is a
 * value of the type (the argument checks refuse what is not one of its
 * names); C sees a plain enum of the same size. */
#ifdef __cplusplus
#define Y_ENUM_BASE : YInt32
#else
#define Y_ENUM_BASE
#endif

/** @{ */
/** The two values of YBoolean the library writes. */
#define Y_TRUE 1
#define Y_FALSE 0
/** @} */

/** @{ */
/** The largest YSizeType and the largest YInt32. */
#define Y_SIZE_TYPE_MAX SIZE_MAX
#define Y_INT32_MAX INT32_MAX
/** @} */

/** @{ */
/** Whether a YResult is a success (0 or more) or a failure (below 0). */
#define Y_SUCCEEDED(result) ((result) >= 0)
#define Y_FAILED(result) ((result) < 0)
/** @} */

/** @{ */
/** Handles of an object, a type and a string; each reference counted
 * (objects and types released with YObjectUnref, a type after a cast to
 * HYObject; strings with YStringUnref). */
typedef struct YObject_* HYObject;
typedef struct YType_* HYType;
typedef struct YString_* HYString;
/** @} */
/** An error: its code, message, parameter name and call stack
 * (YErrorGet...); reference counted, released with YObjectUnref after a cast
 * to HYObject. */
typedef struct YError_* HYError;
/** A module of the library: its descriptor and lifecycle (core/types.h); an
 * object. */
typedef struct YModule_* HYModule;

/* ---- Result codes (default messages: YErrorGetDefaultMessageRaw) --------- */

/** @{ */
/** The result codes: Y_OK for success and the failures, each with its
 * default message (YErrorGetDefaultMessageRaw); the comment beside each says
 * when it is returned. */
#define Y_OK 0
#define Y_E_OPERATION_FAILED      (-1)   /**< an operation failed for a reason no other code names */
#define Y_E_CORE_ERROR            (-2)   /**< an internal failure of the core */
#define Y_E_NULL_OBJECT_REFERENCE (-3)   /**< an object handle that must be set is NULL */
#define Y_E_OUT_OF_MEMORY         (-4)   /**< an allocation failed */
#define Y_E_NOT_IMPLEMENTED       (-5)   /**< the operation has no implementation here */
#define Y_E_NOT_SUPPORTED         (-6)   /**< the operation or value is not supported by this object or build */
#define Y_E_INVALID_OPERATION     (-7)   /**< the operation is not valid in the object's current state */
#define Y_E_OVERFLOW              (-8)   /**< a value or a size does not fit its type */
#define Y_E_INDEX_OUT_OF_RANGE    (-9)   /**< an index is outside its collection */
#define Y_E_INVALID_ARGUMENT      (-10)  /**< an argument is unsuitable (its type, size or combination) */
#define Y_E_ARGUMENT_NULL         (-11)  /**< a required pointer or handle argument is NULL */
#define Y_E_ARGUMENT_OUT_OF_RANGE (-12)  /**< a numeric argument is outside its allowed range */
#define Y_E_ARGUMENT_FORMAT       (-13)  /**< a text argument is not in the expected format */
#define Y_E_IO_ERROR              (-14)  /**< reading or writing a stream, file or device failed */
#define Y_E_END_OF_STREAM         (-15)  /**< a read needs more bytes than the stream holds */
#define Y_E_ARGUMENT_ENUM         (-16)  /**< an argument is not a value of its enum */
#define Y_E_ARITHMETIC_ERROR      (-17)  /**< an arithmetic operation failed (a result out of range) */
#define Y_E_INVALID_CAST          (-18)  /**< a value cannot be converted to the requested type */
#define Y_E_DIRECTORY_NOT_FOUND   (-19)  /**< a directory of a path does not exist */
#define Y_E_DRIVE_NOT_FOUND       (-20)  /**< the drive or volume of a path does not exist */
#define Y_E_FILE_NOT_FOUND        (-21)  /**< a file does not exist */
#define Y_E_MODULE_LOAD_ERROR     (-22)  /**< a module file exists but could not be loaded */
#define Y_E_PATH_TOO_LONG         (-23)  /**< a path or file name is longer than the host allows */
#define Y_E_SECURITY_ERROR        (-24)  /**< access was denied */
#define Y_E_ABANDONED_MUTEX       (-25)  /**< a wait ended on a mutex whose owner ended without releasing it */
#define Y_E_MODULE_FORMAT         (-26)  /**< a module file is not a valid module */
#define Y_E_MODULE_NOT_FOUND      (-27)  /**< a module or a library it needs was not found */
#define Y_E_ENTRY_POINT_NOT_FOUND (-28)  /**< a module lacks a function it must export */
#define Y_E_FILE_FORMAT           (-29)  /**< the contents of a file or stream are malformed */
#define Y_E_TIMED_OUT             (-30)  /**< a wait or an operation ran out of time */
#define Y_E_SOCKET_ERROR          (-31)  /**< a socket operation failed */
#define Y_E_KEY_NOT_FOUND         (-32)  /**< a key is not in the collection */
#define Y_E_EXTERNAL_ERROR        (-90)  /**< an outside failure that maps to no code of its own */
#define Y_E_WIN32_ERROR           (-91)  /**< a Windows error number that maps to no code of its own */
#define Y_E_COM_ERROR             (-92)  /**< a COM result that maps to no code of its own */
#define Y_E_CLR_ERROR             (-93)  /**< a failure of the .NET runtime */
#define Y_E_SYS_ERROR             (-94)  /**< a C library errno value that maps to no code of its own */
#define Y_E_MACOS_ERROR           (-95)  /**< a macOS error that maps to no code of its own */
#define Y_E_CPP_ERROR             (-96)  /**< a C++ exception or error code that maps to no code of its own */
#define Y_E_JVM_ERROR             (-97)  /**< a failure of the Java virtual machine */
#define Y_E_INVALID_PARAMETER_ID  (-100) /**< no parameter of the object has the given id */
#define Y_E_READ_ONLY_PARAMETER   (-101) /**< the parameter cannot be written */
/** @} */

/** \ingroup errors
 * Gives the static default message of a result code, the text an error
 * reported without a message of its own carries.
 * @param code The result code, of any value.
 * @return The message as a static UTF-16 text, never to be freed and never
 *         NULL: "Unknown error occurred" for a negative code without a
 *         message of its own, empty for a code of 0 or more.  Never fails and
 *         allocates nothing. */
Y_API const YWChar* YErrorGetDefaultMessageRaw(YResult code) Y_NOEXCEPT;
/** @{ */
/** \ingroup errors
 * Copies the default message of a negative code into the caller's buffer
 * with its NUL, as char text (A) or UTF-16 text (W), or gives its length.
 * @param code The result code; below 0.
 * @param[out] szValue The buffer of valueSize units; NULL asks for the length
 *        only.
 * @param valueSize The buffer's capacity in units, the NUL included.
 * @return The message's length in units; -10 "code is invalid" for a code of
 *         0 or more; -12 "valueSize is less than zero" for a negative
 *         valueSize with a buffer; -10 "valueSize is insufficient" for a
 *         buffer that cannot hold the message and its NUL.  Records no last
 *         error: the thread's last error stays as it was. */
Y_API YResult YErrorGetDefaultMessageA(YResult code, YAChar* szValue, YInt32 valueSize) Y_NOEXCEPT;
Y_API YResult YErrorGetDefaultMessageW(YResult code, YWChar* szValue, YInt32 valueSize) Y_NOEXCEPT;
/** @} */
/** \ingroup errors
 * Gives the default message of a negative code as a new string.
 * @param code The result code; below 0.
 * @param[out] phValue Receives the message, which the caller releases with
 *        YStringUnref.  Not NULL.
 * @return Y_OK; -10 "code is invalid" for a code of 0 or more; -11 when
 *         phValue is NULL; -4 when the string cannot be allocated.  Records no
 *         last error: the thread's last error stays as it was. */
Y_API YResult YErrorGetDefaultMessage(YResult code, HYString* phValue) Y_NOEXCEPT;

/* ---- Error reporting ------------------------------------------------------ */

/** @{ */
/** Flags of the reporting functions: chain the thread's previous last error
 * as the new one's inner error; keep the error's own call stack (else the
 * current one replaces it); move its stack so far into the external call
 * stack, marked as remote; a missing file means a missing directory (errno
 * values); and, counted in the top byte, one more frame left out of the
 * captured stack. */
#define Y_ERROR_FLAG_CHAIN_PREVIOUS 0x1
#define Y_ERROR_FLAG_KEEP_CALL_STACK 0x2
#define Y_ERROR_FLAG_REMOTE_CALL_STACK 0x4
#define Y_ERROR_FLAG_DIRECTORY 0x100
#define Y_ERROR_FLAG_SKIP_FRAME 0x1000000
/** @} */

struct YCallStackEntry_;
struct YStringBuilder_;
struct YCallback_;

/** \ingroup errors
 * Makes a fresh definition record of the error type (HYError: a code, a
 * message, a parameter name, an external error and call stack, explicit
 * call-stack entries and an inner error) for the registry (YTypeRegister
 * calls it through YErrorTypeOf; a program has no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure. Not
 *        NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YErrorDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup errors
 * Hands out the error type, "YError", registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YErrorTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup errors
 * The error type's instance initialisation: readies a new error's empty list
 * of explicit call-stack entries.  The object functions call it; a program
 * has no need to.
 * @param hObject The new error.  Not NULL.
 * @return Y_OK; -11 when hObject is NULL; -10 "The object is not of the
 *         expected type" for an hObject that is not an error. */
Y_API YResult YErrorInit(HYObject hObject) Y_NOEXCEPT;
/** \ingroup errors
 * The error type's disposal: releases the inner error, the entries'
 * strings, the external and captured call stacks, the parameter name and the
 * message.  The object functions call it when the last reference goes.
 * @param hObject The error.  Not NULL.
 * @return Y_OK; -11 when hObject is NULL; -10 "The object is not of the
 *         expected type" for an hObject that is not an error; the failure to
 *         release the inner error, which ends the disposal there. */
Y_API YResult YErrorDispose(HYObject hObject) Y_NOEXCEPT;
/** \ingroup errors
 * The error type's text slot: the error's text as YErrorAppendString writes
 * it with the code, "(<code>) <message>" and its further lines.
 * @param hObject The error.  Not NULL.
 * @param hFormat Not used; may be NULL.
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref.  Not NULL.
 * @return Y_OK; -11 when hObject or phValue is NULL; -10 "The object is not of
 *         the expected type" for an hObject that is not an error; -4 when the
 *         text cannot be allocated. */
Y_API YResult YErrorToString(HYObject hObject, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
/** \ingroup errors
 * Gives the code the error was recorded with.
 * @param hError The error.  Not NULL.
 * @param[out] pValue Receives the code (below 0).  Not NULL.
 * @return Y_OK; -11 when hError or pValue is NULL; -10 "The object is not of
 *         the expected type" for an hError that is not an error.  Records no
 *         last error. */
Y_API YResult YErrorGetCode(HYError hError, YResult* pValue) Y_NOEXCEPT;
/** \ingroup errors
 * Gives the error's message as a new reference (the code's default message
 * when it was reported without one).
 * @param hError The error.  Not NULL.
 * @param[out] phValue Receives the message, which the caller releases with
 *        YStringUnref.  Not NULL.
 * @return Y_OK; -11 when hError or phValue is NULL (the message names
 *         phResultString); -10 "The object is not of the expected type" for an
 *         hError that is not an error.  Records no last error. */
Y_API YResult YErrorGetMessage(HYError hError, HYString* phValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup errors
 * Copies the error's message into the caller's buffer with its NUL, as char
 * text (A) or UTF-16 text (W), or gives its length.
 * @param hError The error.  Not NULL.
 * @param[out] szValue The buffer of valueSize units; NULL asks for the length
 *        only.
 * @param valueSize The buffer's capacity in units, the NUL included.
 * @return The message's length in units; -11 when hError is NULL; -10 "The
 *         object is not of the expected type" for an hError that is not an
 *         error; -10 "valueSize is insufficient" for a buffer that cannot hold
 *         the message and its NUL; -4 when memory runs out.  Records no last
 *         error. */
Y_API YResult YErrorGetMessageA(HYError hError, YAChar* szValue, YInt32 valueSize) Y_NOEXCEPT;
Y_API YResult YErrorGetMessageW(HYError hError, YWChar* szValue, YInt32 valueSize) Y_NOEXCEPT;
/** @} */
/** \ingroup errors
 * Gives the name of the parameter the error is about, as a new reference.
 * @param hError The error.  Not NULL.
 * @param[out] phValue Receives the name, which the caller releases with
 *        YStringUnref; NULL when the error names no parameter.  Not NULL.
 * @return Y_OK; -11 when hError or phValue is NULL (the message names
 *         phResultString); -10 "The object is not of the expected type" for an
 *         hError that is not an error.  Records no last error. */
Y_API YResult YErrorGetParamName(HYError hError, HYString* phValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup errors
 * Copies the name of the parameter the error is about into the caller's
 * buffer with its NUL, as char text (A) or UTF-16 text (W), or gives its
 * length (0 when the error names no parameter).
 * @param hError The error.  Not NULL.
 * @param[out] szValue The buffer of valueSize units; NULL asks for the length
 *        only.
 * @param valueSize The buffer's capacity in units, the NUL included.
 * @return The name's length in units; -11 when hError is NULL; -10 "The object
 *         is not of the expected type" for an hError that is not an error; -10
 *         "valueSize is insufficient" for a buffer that cannot hold the name
 *         and its NUL; -4 when memory runs out.  Records no last error. */
Y_API YResult YErrorGetParamNameA(HYError hError, YAChar* szValue, YInt32 valueSize) Y_NOEXCEPT;
Y_API YResult YErrorGetParamNameW(HYError hError, YWChar* szValue, YInt32 valueSize) Y_NOEXCEPT;
/** @} */
/** \ingroup errors
 * Gives the outside error number (a Windows error, an errno value, a COM
 * result) the error was reported for.
 * @param hError The error.  Not NULL.
 * @param[out] pValue Receives the number, 0 for none.  Not NULL.
 * @return Y_OK; -11 when hError or pValue is NULL; -10 "The object is not of
 *         the expected type" for an hError that is not an error.  Records no
 *         last error. */
Y_API YResult YErrorGetExternalError(HYError hError, YInt32* pValue) Y_NOEXCEPT;
/** \ingroup errors
 * Gives the call-stack text that came with the error from outside (another
 * process or runtime), as a new reference.
 * @param hError The error.  Not NULL.
 * @param[out] phValue Receives the text, which the caller releases with
 *        YStringUnref; NULL when none came.  Not NULL.
 * @return Y_OK; -11 when hError or phValue is NULL (the message names
 *         phResultString); -10 "The object is not of the expected type" for an
 *         hError that is not an error.  Records no last error. */
Y_API YResult YErrorGetExternalCallStack(HYError hError, HYString* phValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup errors
 * Copies the call-stack text that came with the error from outside into the
 * caller's buffer with its NUL, as char text (A) or UTF-16 text (W), or
 * gives its length (0 when none came).
 * @param hError The error.  Not NULL.
 * @param[out] szValue The buffer of valueSize units; NULL asks for the length
 *        only.
 * @param valueSize The buffer's capacity in units, the NUL included.
 * @return The text's length in units; -11 when hError is NULL; -10 "The object
 *         is not of the expected type" for an hError that is not an error; -10
 *         "valueSize is insufficient" for a buffer that cannot hold the text
 *         and its NUL; -4 when memory runs out.  Records no last error. */
Y_API YResult YErrorGetExternalCallStackA(HYError hError, YAChar* szValue, YInt32 valueSize) Y_NOEXCEPT;
Y_API YResult YErrorGetExternalCallStackW(HYError hError, YWChar* szValue, YInt32 valueSize) Y_NOEXCEPT;
/** @} */
/** \ingroup errors
 * Gives the error that caused this one.
 * @param hError The error.  Not NULL.
 * @param[out] phValue Receives a new reference to the inner error, which the
 *        caller releases with YObjectUnref; NULL when there is none.  Not
 *        NULL.
 * @return Y_OK; -11 when hError or phValue is NULL; -10 "The object is not of
 *         the expected type" for an hError that is not an error.  Records no
 *         last error. */
Y_API YResult YErrorGetInnerError(HYError hError, HYError* phValue) Y_NOEXCEPT;
/* The error's call stack: its explicit entries (those YErrorAddCallStackEntry
 * added), each read by its index from 0, and the whole stack as text.  Like
 * every reader of an error they record no failure of their own. */
/** \ingroup errors
 * Gives the number of the error's explicit call-stack entries.
 * @param hError The error.  Not NULL.
 * @param[out] pValue Receives the count.  Not NULL.
 * @return Y_OK; -11 when hError or pValue is NULL; -10 "The object is not of
 *         the expected type" for an hError that is not an error.  Records no
 *         last error. */
Y_API YResult YErrorGetCallStackEntryCount(HYError hError, YInt32* pValue) Y_NOEXCEPT;
/** \ingroup errors
 * Copies one of the error's explicit call-stack entries into the caller's
 * structure, with references of its own to the entry's strings.
 * @param hError The error.  Not NULL.
 * @param index The entry's index, 0 to the count less one.
 * @param[out] pValue Receives the entry, which the caller disposes of with
 *        YCallStackEntryDispose.  Not NULL.
 * @return Y_OK; -11 when hError or pValue is NULL; -10 "The object is not of
 *         the expected type" for an hError that is not an error; -12 for a
 *         negative index ("index is less than zero") or one not less than the
 *         count ("index is greater than or equal to YList count").  Records no
 *         last error. */
Y_API YResult YErrorGetCallStackEntry(HYError hError, YInt32 index, struct YCallStackEntry_* pValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup errors
 * Copies the function name of one of the error's explicit call-stack entries
 * into the caller's buffer with its NUL, as char text (A) or UTF-16 text (W).
 * @param hError The error.  Not NULL.
 * @param index The entry's index, 0 to the count less one.
 * @param[out] szValue The buffer of valueSize units; NULL asks for the length
 *        only.
 * @param valueSize The buffer's capacity in units, the NUL included.
 * @return The name's length in units (0 for an entry without one); -11 when
 *         hError is NULL; -10 "The object is not of the expected type" for an
 *         hError that is not an error; -12 for a negative index ("index is less
 *         than zero") or one not less than the count ("index is greater than or
 *         equal to YList count"); -10 "valueSize is insufficient"; -91 or -13
 *         (A) when the char form is made from UTF-16 text, for a character the
 *         Default code page lacks or an unpaired surrogate, as
 *         YStringGetLengthA; -4 when a missing form cannot be made for want of
 *         memory.  Records no last error. */
Y_API YResult YErrorGetCallStackEntryFunctionA(HYError hError, YInt32 index, YAChar* szValue,
                                               YInt32 valueSize) Y_NOEXCEPT;
Y_API YResult YErrorGetCallStackEntryFunctionW(HYError hError, YInt32 index, YWChar* szValue,
                                               YInt32 valueSize) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup errors
 * Copies the file name of one of the error's explicit call-stack entries
 * into the caller's buffer with its NUL, as char text (A) or UTF-16 text (W).
 * @param hError The error.  Not NULL.
 * @param index The entry's index, 0 to the count less one.
 * @param[out] szValue The buffer of valueSize units; NULL asks for the length
 *        only.
 * @param valueSize The buffer's capacity in units, the NUL included.
 * @return The name's length in units (0 for an entry without one); -11 when
 *         hError is NULL; -10 "The object is not of the expected type" for an
 *         hError that is not an error; -12 for a negative index ("index is less
 *         than zero") or one not less than the count ("index is greater than or
 *         equal to YList count"); -10 "valueSize is insufficient"; -91 or -13
 *         (A) when the char form is made from UTF-16 text, for a character the
 *         Default code page lacks or an unpaired surrogate, as
 *         YStringGetLengthA; -4 when a missing form cannot be made for want of
 *         memory.  Records no last error. */
Y_API YResult YErrorGetCallStackEntryFileA(HYError hError, YInt32 index, YAChar* szValue, YInt32 valueSize) Y_NOEXCEPT;
Y_API YResult YErrorGetCallStackEntryFileW(HYError hError, YInt32 index, YWChar* szValue, YInt32 valueSize) Y_NOEXCEPT;
/** @} */
/** \ingroup errors
 * Gives the line of one of the error's explicit call-stack entries.
 * @param hError The error.  Not NULL.
 * @param index The entry's index, 0 to the count less one.
 * @param[out] pValue Receives the line, 0 when unknown.  Not NULL.
 * @return Y_OK; -11 when hError or pValue is NULL; -10 "The object is not of
 *         the expected type" for an hError that is not an error; -12 for a
 *         negative index ("index is less than zero") or one not less than the
 *         count ("index is greater than or equal to YList count").  Records no
 *         last error. */
Y_API YResult YErrorGetCallStackEntryLine(HYError hError, YInt32 index, YInt32* pValue) Y_NOEXCEPT;
/** \ingroup errors
 * Writes the error's whole call stack as text: its external call stack,
 * then the frames captured when it was recorded, then its explicit entries,
 * a line "   at <function> in <file>:line <line>" each.
 * @param hError The error.  Not NULL.
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref.  Not NULL.
 * @return Y_OK; -11 when hError or phValue is NULL; -10 "The object is not of
 *         the expected type" for an hError that is not an error.  Records no
 *         last error. */
Y_API YResult YErrorGetCallStackString(HYError hError, HYString* phValue) Y_NOEXCEPT;
/** \ingroup errors
 * Gives the error's code directly.
 * @param hError The error; NULL, or an object that is not an error, gives 0.
 * @return The code, or 0 for a NULL hError or one that is not an error.
 *         Reports nothing. */
Y_API YResult YErrorGetCodeRaw(HYError hError) Y_NOEXCEPT;
/** \ingroup errors
 * Gives the error's outside error number directly.
 * @param hError The error; NULL, or an object that is not an error, gives 0.
 * @return The number, 0 for none or for a NULL hError or one that is not an
 *         error.  Reports nothing. */
Y_API YInt32 YErrorGetExternalErrorRaw(HYError hError) Y_NOEXCEPT;
/** \ingroup errors
 * Gives the number of the error's explicit call-stack entries directly.
 * @param hError The error; NULL, or an object that is not an error, gives 0.
 * @return The count, or 0 for a NULL hError or one that is not an error.
 *         Reports nothing. */
Y_API YInt32 YErrorGetCallStackEntryCountRaw(HYError hError) Y_NOEXCEPT;
/** \ingroup errors
 * Gives the line of one of the error's explicit call-stack entries directly.
 * @param hError The error; NULL, or an object that is not an error, gives -1.
 * @param index The entry's index, 0 to the count less one; any other index
 *        gives -1.
 * @return The line, or -1 for a NULL hError, one that is not an error or an
 *         index outside the entries.  Reports nothing. */
Y_API YInt32 YErrorGetCallStackEntryLineRaw(HYError hError, YInt32 index) Y_NOEXCEPT;
/** \ingroup errors
 * Gives the error that caused this one directly.
 * @param hError The error; NULL, or an object that is not an error, gives
 *        NULL.
 * @return A new reference to the inner error, which the caller releases with
 *         YObjectUnref; NULL (0) when there is none, for a NULL hError or one
 *         that is not an error, or when no reference can be taken.  Reports
 *         nothing. */
Y_API HYError YErrorGetInnerErrorRaw(HYError hError) Y_NOEXCEPT;
/** \ingroup errors
 * Appends the error's text to a wide string builder: "(<code>) " when
 * includeCode is set, the message, then lines "Param: <name>" and "External
 * error: <number>" when the error has them, " ---> " and the inner error's
 * text, and the call stack as YErrorAppendCallStack writes it.
 * @param hError The error.  Not NULL.
 * @param[in,out] pBuilder The wide builder the text is appended to.  Not
 *        NULL.
 * @param includeCode Non-zero to begin with the code in parentheses.
 * @return Y_OK; -11 when hError is NULL; -10 "The object is not of the expected
 *         type" for an hError that is not an error; the builder's failure (-11
 *         "pStringBuilder is NULL" for a NULL pBuilder, -4), which ends the
 *         text where it happened. */
Y_API YResult YErrorAppendString(HYError hError, struct YStringBuilder_* pBuilder, YBoolean includeCode) Y_NOEXCEPT;
/** \ingroup errors
 * Appends the error's call stack to a wide string builder: its external call
 * stack, the frames captured when it was recorded (made into text on first
 * use and kept), then its explicit entries, a line "   at <function> in
 * <file>:line <line>" each.
 * @param pError The error.  Not NULL.
 * @param[in,out] pBuilder The wide builder the text is appended to; only
 *        touched when there is a stack to append.
 * @return Y_OK; -11 when pError is NULL; -10 "The object is not of the expected
 *         type" for a pError that is not an error; the builder's failure (-4
 *         among them), which ends the text where it happened. */
Y_API YResult YErrorAppendCallStack(HYError pError, struct YStringBuilder_* pBuilder) Y_NOEXCEPT;

/** \ingroup errors
 * Makes a fresh definition record of the call-stack entry's struct value
 * type for the registry (YTypeRegister calls it through
 * YCallStackEntryTypeOf; a program has no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure. Not
 *        NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YCallStackEntryDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup errors
 * Hands out the call-stack entry's struct value type, "YCallStackEntry" (32
 * bytes), registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YCallStackEntryTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup errors
 * Fills an uninitialised call-stack entry with an address, new references to
 * a function name and a file name, and a line.
 * @param addr The frame's code address; may be NULL.
 * @param hFunction The function name; NULL leaves it NULL.
 * @param hFile The file name; NULL leaves it NULL.
 * @param line The line, 0 when unknown.
 * @param[out] pValue The entry, which the caller disposes of with
 *        YCallStackEntryDispose.  Not NULL.
 * @return Y_OK; -11 when pValue is NULL; -8 when a string has no reference
 *         left to give.  On a failure nothing is left referenced. */
Y_API YResult YCallStackEntryInit(void* addr, HYString hFunction, HYString hFile, YInt32 line,
                                  struct YCallStackEntry_* pValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup errors
 * Fills an uninitialised call-stack entry with an address, a function name
 * and a file name given as char text (A) or UTF-16 text (W), which the entry
 * keeps copies of, and a line.
 * @param addr The frame's code address; may be NULL.
 * @param[in] szFunction The NUL-terminated function name; NULL leaves it
 *        NULL.
 * @param[in] szFile The NUL-terminated file name; NULL leaves it NULL.
 * @param line The line, 0 when unknown.
 * @param[out] pValue The entry, which the caller disposes of with
 *        YCallStackEntryDispose.  Not NULL.
 * @return Y_OK; -11 when pValue is NULL; -4 when the copies cannot be
 *         allocated.  On a failure nothing is left referenced. */
Y_API YResult YCallStackEntryInitA(void* addr, const YAChar* szFunction, const YAChar* szFile, YInt32 line,
                                   struct YCallStackEntry_* pValue) Y_NOEXCEPT;
Y_API YResult YCallStackEntryInitW(void* addr, const YWChar* szFunction, const YWChar* szFile, YInt32 line,
                                   struct YCallStackEntry_* pValue) Y_NOEXCEPT;
/** @} */
/** \ingroup errors
 * Fills an uninitialised call-stack entry with a copy of another, the two
 * strings shared by new references.
 * @param[in] pSrcValue The entry copied.  Not NULL.
 * @param[out] pDstValue The new entry, which the caller disposes of with
 *        YCallStackEntryDispose.  Not NULL.
 * @return Y_OK; -11 when pSrcValue or pDstValue is NULL. */
Y_API YResult YCallStackEntryCopy(const struct YCallStackEntry_* pSrcValue, struct YCallStackEntry_* pDstValue) Y_NOEXCEPT;
/** \ingroup errors
 * Replaces an initialised call-stack entry by a copy of another: the copy is
 * made first, then the destination's old strings are released, so a failure
 * leaves it as it was and an entry set onto itself keeps its strings.
 * @param[in] pSrcValue The entry copied.  Not NULL.
 * @param[in,out] pDstValue The entry replaced.  Not NULL.
 * @return Y_OK; -11 when pSrcValue or pDstValue is NULL. */
Y_API YResult YCallStackEntrySet(const struct YCallStackEntry_* pSrcValue, struct YCallStackEntry_* pDstValue) Y_NOEXCEPT;
/** \ingroup errors
 * Disposes of a call-stack entry: releases its function and file names and
 * sets them to NULL.
 * @param[in,out] pValue The entry.  Not NULL.
 * @return Y_OK; -11 when pValue is NULL. */
Y_API YResult YCallStackEntryDispose(struct YCallStackEntry_* pValue) Y_NOEXCEPT;
/** \ingroup errors
 * The value type's dispose slot: YCallStackEntryDispose over a value given
 * by its address and size.
 * @param[in,out] pValue The entry.  Not NULL.
 * @param valueSize The value's size; 32.
 * @return Y_OK; -11 when pValue is NULL; -10 "valueSize is invalid" for a
 *         size other than 32. */
Y_API YResult YCallStackEntryDisposeValue(void* pValue, YSizeType valueSize) Y_NOEXCEPT;
/** \ingroup errors
 * The value type's copy slot: YCallStackEntryCopy over values given by
 * their addresses and sizes.
 * @param[in] pSrcValue The entry copied.  Not NULL.
 * @param srcValueSize Its size; 32.
 * @param[out] pDstValue The uninitialised entry filled.  Not NULL.
 * @param dstValueSize Its size; 32.
 * @return Y_OK; -11 when pSrcValue or pDstValue is NULL; -10
 *         "srcValueSize is invalid" or "dstValueSize is invalid" for a size
 *         other than 32. */
Y_API YResult YCallStackEntryCopyValue(const void* pSrcValue, YSizeType srcValueSize, void* pDstValue,
                                       YSizeType dstValueSize) Y_NOEXCEPT;
/** \ingroup errors
 * The value type's set slot: YCallStackEntrySet over values given by their
 * addresses and sizes.
 * @param[in] pSrcValue The entry copied.  Not NULL.
 * @param srcValueSize Its size; 32.
 * @param[in,out] pDstValue The initialised entry replaced.  Not NULL.
 * @param dstValueSize Its size; 32.
 * @return Y_OK; -11 when pSrcValue or pDstValue is NULL; -10
 *         "srcValueSize is invalid" or "dstValueSize is invalid" for a size
 *         other than 32. */
Y_API YResult YCallStackEntrySetValue(const void* pSrcValue, YSizeType srcValueSize, void* pDstValue,
                                      YSizeType dstValueSize) Y_NOEXCEPT;

/** \ingroup errors
 * Records an error as the calling thread's last error: a new HYError of code
 * with the message (the code's default message when it is NULL or empty),
 * the parameter's name, an external error number and an external call stack
 * (ended by a line "   --- End of external call stack ---"), its call stack
 * captured here; the error is also traced.  Nothing is recorded inside the
 * error functions' own work, while the core starts or once its stop has
 * begun; an error that cannot be made leaves the previous one in place.
 * Written as return YErrorSetLast(Y_E_INVALID_ARGUMENT, ...).
 * @param code The code to record, normally below 0.
 * @param hMessage The message; NULL or empty for the code's default message.
 * @param hParamName The name of the parameter the error is about; may be
 *        NULL.
 * @param externalError An outside error number, 0 for none.
 * @param hExternalCallStack A call stack that came from outside; may be NULL.
 * @param flags Y_ERROR_FLAG_ values: chain the previous last error as the
 *        inner error, keep a stack instead of capturing one, frames to skip.
 * @return code, whatever happens inside. */
Y_API YResult YErrorSetLast(YResult code, HYString hMessage, HYString hParamName, YInt32 externalError,
                            HYString hExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
/** @{ */
/** \ingroup errors
 * Records an error as YErrorSetLast does, its external call stack given as
 * char text (A) or UTF-16 text (W).
 * @param code The code to record, normally below 0.
 * @param hMessage The message; NULL or empty for the code's default message.
 * @param hParamName The name of the parameter the error is about; may be
 *        NULL.
 * @param externalError An outside error number, 0 for none.
 * @param[in] szExternalCallStack The NUL-terminated call stack that came from
 *        outside; may be NULL.
 * @param flags Y_ERROR_FLAG_ values, as YErrorSetLast takes them.
 * @return code, whatever happens inside. */
Y_API YResult YErrorSetLastCallStackA(YResult code, HYString hMessage, HYString hParamName, YInt32 externalError,
                                      const YAChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YErrorSetLastCallStackW(YResult code, HYString hMessage, HYString hParamName, YInt32 externalError,
                                      const YWChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup errors
 * Records an error as YErrorSetLast does, its message and external call
 * stack given as char text (A) or UTF-16 text (W).
 * @param code The code to record, normally below 0.
 * @param[in] szMessage The NUL-terminated message; NULL or empty for the
 *        code's default message.
 * @param hParamName The name of the parameter the error is about; may be
 *        NULL.
 * @param externalError An outside error number, 0 for none.
 * @param[in] szExternalCallStack The NUL-terminated call stack that came from
 *        outside; may be NULL.
 * @param flags Y_ERROR_FLAG_ values, as YErrorSetLast takes them.
 * @return code, whatever happens inside. */
Y_API YResult YErrorSetLastMessageA(YResult code, const YAChar* szMessage, HYString hParamName, YInt32 externalError,
                                    const YAChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YErrorSetLastMessageW(YResult code, const YWChar* szMessage, HYString hParamName, YInt32 externalError,
                                    const YWChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup errors
 * Records an error as YErrorSetLast does, its three texts given as char text
 * (A) or UTF-16 text (W).
 * @param code The code to record, normally below 0.
 * @param[in] szMessage The NUL-terminated message; NULL or empty for the
 *        code's default message.
 * @param[in] szParamName The NUL-terminated name of the parameter the error
 *        is about; may be NULL.
 * @param externalError An outside error number, 0 for none.
 * @param[in] szExternalCallStack The NUL-terminated call stack that came from
 *        outside; may be NULL.
 * @param flags Y_ERROR_FLAG_ values, as YErrorSetLast takes them.
 * @return code, whatever happens inside. */
Y_API YResult YErrorSetLastA(YResult code, const YAChar* szMessage, const YAChar* szParamName, YInt32 externalError,
                             const YAChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YErrorSetLastW(YResult code, const YWChar* szMessage, const YWChar* szParamName, YInt32 externalError,
                             const YWChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
/** @} */
/** \ingroup errors
 * Makes an existing error the thread's last error, with a new reference:
 * chained to the previous last error as its inner error with
 * Y_ERROR_FLAG_CHAIN_PREVIOUS (never into a cycle), its call stack replaced
 * by the current one unless Y_ERROR_FLAG_KEEP_CALL_STACK is given (moved into
 * its external call stack first with Y_ERROR_FLAG_REMOTE_CALL_STACK).  It
 * also works inside the error functions' own work; YErrorSetLastObject is the
 * form for a program.
 * @param hError The error; NULL clears the last error.
 * @param flags Y_ERROR_FLAG_ values.
 * @return Y_OK; -4 when memory runs out, the error then not stored; -10 "The
 *         object is not of the expected type" for an hError that is not an
 *         error. */
Y_API YResult YErrorStoreLast(HYError hError, YUInt32 flags) Y_NOEXCEPT;
/** \ingroup errors
 * Makes an existing error the thread's last error as YErrorStoreLast does;
 * nothing happens inside the error functions' own work.
 * @param hError The error; NULL clears the last error.
 * @param flags Y_ERROR_FLAG_ values, as YErrorStoreLast takes them.
 * @return Y_OK; -4 when memory runs out, the error then not stored; -10 "The
 *         object is not of the expected type" for an hError that is not an
 *         error. */
Y_API YResult YErrorSetLastObject(HYError hError, YUInt32 flags) Y_NOEXCEPT;
/** \ingroup errors
 * Moves the calling thread's last error out, which clears it.
 * @param reserved Not used; pass NULL.
 * @param[out] phError Receives the error, which the caller releases with
 *        YObjectUnref; NULL when there is none.  Not NULL.
 * @return Y_OK; -11 when phError is NULL.  Records no last error. */
Y_API YResult YErrorGetLast(void* reserved, HYError* phError) Y_NOEXCEPT;
/** \ingroup errors
 * Moves the calling thread's last error out, which clears it, returning it
 * directly.
 * @return The error, which the caller releases with YObjectUnref; NULL when
 *         there is none.  Reports nothing. */
Y_API HYError YErrorGetLastRaw(void) Y_NOEXCEPT;
/** \ingroup errors
 * Appends a call-stack entry to the thread's last error (nothing happens
 * without a function name or a last error, or when the entry cannot be
 * made).
 * @param addr The frame's code address; NULL for the caller's return
 *        address.
 * @param hFunction The function name; NULL or empty adds nothing.
 * @param hFile The file name; NULL or empty for none (the line then 0).
 * @param line The line in the file. */
Y_API void YErrorAddCallStackEntry(void* addr, HYString hFunction, HYString hFile, YInt32 line) Y_NOEXCEPT;
/** \ingroup errors
 * Appends a call-stack entry to the thread's last error as
 * YErrorAddCallStackEntry does, the names given as char texts.
 * @param addr The frame's code address; NULL for the caller's return
 *        address.
 * @param[in] szFunction The NUL-terminated function name; NULL or empty adds
 *        nothing.
 * @param[in] szFile The NUL-terminated file name; NULL or empty for none.
 * @param line The line in the file. */
Y_API void YErrorAddCallStackEntryA(void* addr, const YAChar* szFunction, const YAChar* szFile, YInt32 line) Y_NOEXCEPT;
/** \ingroup errors
 * Appends a call-stack entry to the thread's last error as
 * YErrorAddCallStackEntry does, the function name given as char text and
 * the file name as UTF-16 text.
 * @param addr The frame's code address; NULL for the caller's return
 *        address.
 * @param[in] szFunction The NUL-terminated function name (char text); NULL or
 *        empty adds nothing.
 * @param[in] szFile The NUL-terminated file name (UTF-16); NULL or empty for
 *        none.
 * @param line The line in the file. */
Y_API void YErrorAddCallStackEntryW(void* addr, const YAChar* szFunction, const YWChar* szFile, YInt32 line) Y_NOEXCEPT;

/** \ingroup errors
 * Reports a failed system call by its Windows error number: records a -91
 * error with the number as its external error (the system's text for it
 * when no message is given) and, when the number maps to a code of the
 * library (2 -21, 3 -19, 5 -24, 8 -4, 87 -10, 126 -27, ...), an error of that
 * code chained around it, which keeps the parameter's name only for the
 * path and module numbers.  Inside the error functions' own work it only
 * maps the number.
 * @param win32Error The Windows error number.
 * @param hMessage The message; NULL or empty for the default one.
 * @param hParamName The name of the parameter the error is about; may be NULL.
 * @param hExternalCallStack A call stack that came from outside; may be NULL.
 * @param flags Y_ERROR_FLAG_ values, as YErrorSetLast takes them.
 * @return The mapped code, -91 for a number that maps to none.  Nothing fails. */
Y_API YResult YErrorSetLastWin32(YUInt32 win32Error, HYString hMessage, HYString hParamName,
                                 HYString hExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
/** @{ */
/** \ingroup errors
 * Reports as YErrorSetLastWin32 does, the external call stack given as char text (A)
 * or UTF-16 text (W).
 * @param win32Error The Windows error number.
 * @param hMessage The message; NULL or empty for the default one.
 * @param hParamName The name of the parameter the error is about; may be NULL.
 * @param[in] szExternalCallStack The NUL-terminated call stack that came from
 *        outside; may be NULL.
 * @param flags Y_ERROR_FLAG_ values, as YErrorSetLast takes them.
 * @return The mapped code, -91 for a number that maps to none.  Nothing fails. */
Y_API YResult YErrorSetLastWin32CallStackA(YUInt32 win32Error, HYString hMessage, HYString hParamName,
                                           const YAChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YErrorSetLastWin32CallStackW(YUInt32 win32Error, HYString hMessage, HYString hParamName,
                                           const YWChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup errors
 * Reports as YErrorSetLastWin32 does, the message and the external call stack given as
 * char text (A) or UTF-16 text (W).
 * @param win32Error The Windows error number.
 * @param[in] szMessage The NUL-terminated message; NULL or empty for the
 *        default one.
 * @param hParamName The name of the parameter the error is about; may be NULL.
 * @param[in] szExternalCallStack The NUL-terminated call stack that came from
 *        outside; may be NULL.
 * @param flags Y_ERROR_FLAG_ values, as YErrorSetLast takes them.
 * @return The mapped code, -91 for a number that maps to none.  Nothing fails. */
Y_API YResult YErrorSetLastWin32MessageA(YUInt32 win32Error, const YAChar* szMessage, HYString hParamName,
                                         const YAChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YErrorSetLastWin32MessageW(YUInt32 win32Error, const YWChar* szMessage, HYString hParamName,
                                         const YWChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup errors
 * Reports as YErrorSetLastWin32 does, the three texts given as char text (A) or UTF-16
 * text (W).
 * @param win32Error The Windows error number.
 * @param[in] szMessage The NUL-terminated message; NULL or empty for the
 *        default one.
 * @param[in] szParamName The NUL-terminated name of the parameter the error
 *        is about; may be NULL.
 * @param[in] szExternalCallStack The NUL-terminated call stack that came from
 *        outside; may be NULL.
 * @param flags Y_ERROR_FLAG_ values, as YErrorSetLast takes them.
 * @return The mapped code, -91 for a number that maps to none.  Nothing fails. */
Y_API YResult YErrorSetLastWin32A(YUInt32 win32Error, const YAChar* szMessage, const YAChar* szParamName,
                                  const YAChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YErrorSetLastWin32W(YUInt32 win32Error, const YWChar* szMessage, const YWChar* szParamName,
                                  const YWChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
/** @} */
/** \ingroup errors
 * Gives the system's text for a Windows error number as a new string (on
 * POSIX from the platform layer's own table of the numbers it uses).
 * @param win32Error The Windows error number.
 * @param[out] phValue Receives the text, which the caller releases with
 *        YStringUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phValue is NULL; for a number the system has no
 *         text for, the code its failure maps to (-91 for its "message not
 *         found" error); -4 when the text cannot be allocated.  Records no
 *         last error: the thread's last error stays as it was. */
Y_API YResult YErrorGetWin32Message(YUInt32 win32Error, HYString* phValue) Y_NOEXCEPT;
/** \ingroup errors
 * Gives the calling thread's last Windows error number (on POSIX the
 * platform layer's translation of errno, as its calls leave it).
 * @return The number the last failing call left (a call that succeeds may
 *         leave it as it was).  Reports nothing. */
Y_API YUInt32 YErrorGetLastWin32Error(void) Y_NOEXCEPT;

/** \ingroup errors
 * Reports a failed COM call by its result: records a -92 error with the
 * result as its external error (the message from the thread's COM error
 * information or the system's text when none is given); a result of the
 * Win32 facility (0x8007xxxx) continues as YErrorSetLastWin32 with its low
 * 16 bits, and one that maps to a code of the library gets an error of that
 * code chained around it.
 * @param hr The COM result.
 * @param hMessage The message; NULL or empty for the default one.
 * @param hParamName The name of the parameter the error is about; may be NULL.
 * @param hExternalCallStack A call stack that came from outside; may be NULL.
 * @param flags Y_ERROR_FLAG_ values, as YErrorSetLast takes them.
 * @return The mapped code, -92 for a result that maps to none.  Nothing fails. */
Y_API YResult YErrorSetLastCom(YInt32 hr, HYString hMessage, HYString hParamName, HYString hExternalCallStack,
                     YUInt32 flags) Y_NOEXCEPT;
/** @{ */
/** \ingroup errors
 * Reports as YErrorSetLastCom does, the external call stack given as char text (A)
 * or UTF-16 text (W).
 * @param hr The COM result.
 * @param hMessage The message; NULL or empty for the default one.
 * @param hParamName The name of the parameter the error is about; may be NULL.
 * @param[in] szExternalCallStack The NUL-terminated call stack that came from
 *        outside; may be NULL.
 * @param flags Y_ERROR_FLAG_ values, as YErrorSetLast takes them.
 * @return The mapped code, -92 for a result that maps to none.  Nothing fails. */
Y_API YResult YErrorSetLastComCallStackA(YInt32 hr, HYString hMessage, HYString hParamName,
                     const YAChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YErrorSetLastComCallStackW(YInt32 hr, HYString hMessage, HYString hParamName,
                     const YWChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup errors
 * Reports as YErrorSetLastCom does, the message and the external call stack given as
 * char text (A) or UTF-16 text (W).
 * @param hr The COM result.
 * @param[in] szMessage The NUL-terminated message; NULL or empty for the
 *        default one.
 * @param hParamName The name of the parameter the error is about; may be NULL.
 * @param[in] szExternalCallStack The NUL-terminated call stack that came from
 *        outside; may be NULL.
 * @param flags Y_ERROR_FLAG_ values, as YErrorSetLast takes them.
 * @return The mapped code, -92 for a result that maps to none.  Nothing fails. */
Y_API YResult YErrorSetLastComMessageA(YInt32 hr, const YAChar* szMessage, HYString hParamName,
                     const YAChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YErrorSetLastComMessageW(YInt32 hr, const YWChar* szMessage, HYString hParamName,
                     const YWChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup errors
 * Reports as YErrorSetLastCom does, the three texts given as char text (A) or UTF-16
 * text (W).
 * @param hr The COM result.
 * @param[in] szMessage The NUL-terminated message; NULL or empty for the
 *        default one.
 * @param[in] szParamName The NUL-terminated name of the parameter the error
 *        is about; may be NULL.
 * @param[in] szExternalCallStack The NUL-terminated call stack that came from
 *        outside; may be NULL.
 * @param flags Y_ERROR_FLAG_ values, as YErrorSetLast takes them.
 * @return The mapped code, -92 for a result that maps to none.  Nothing fails. */
Y_API YResult YErrorSetLastComA(YInt32 hr, const YAChar* szMessage, const YAChar* szParamName,
                     const YAChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YErrorSetLastComW(YInt32 hr, const YWChar* szMessage, const YWChar* szParamName,
                     const YWChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
/** @} */
/** \ingroup errors
 * Reports a failed C runtime call by its errno value: records a -94 error
 * with the value as its external error (the C runtime's text when no
 * message is given) and, when the value maps to a code of the library
 * (ENOENT -21, or -19 with Y_ERROR_FLAG_DIRECTORY; EACCES -24; ENOMEM -4;
 * ...), an error of that code chained around it.
 * @param errnum The errno value, in the host's numbering.
 * @param hMessage The message; NULL or empty for the default one.
 * @param hParamName The name of the parameter the error is about; may be NULL.
 * @param hExternalCallStack A call stack that came from outside; may be NULL.
 * @param flags Y_ERROR_FLAG_ values, as YErrorSetLast takes them.
 * @return The mapped code, -94 for a value that maps to none.  Nothing fails. */
Y_API YResult YErrorSetLastSys(YInt32 errnum, HYString hMessage, HYString hParamName, HYString hExternalCallStack,
                     YUInt32 flags) Y_NOEXCEPT;
/** @{ */
/** \ingroup errors
 * Reports as YErrorSetLastSys does, the external call stack given as char text (A)
 * or UTF-16 text (W).
 * @param errnum The errno value, in the host's numbering.
 * @param hMessage The message; NULL or empty for the default one.
 * @param hParamName The name of the parameter the error is about; may be NULL.
 * @param[in] szExternalCallStack The NUL-terminated call stack that came from
 *        outside; may be NULL.
 * @param flags Y_ERROR_FLAG_ values, as YErrorSetLast takes them.
 * @return The mapped code, -94 for a value that maps to none.  Nothing fails. */
Y_API YResult YErrorSetLastSysCallStackA(YInt32 errnum, HYString hMessage, HYString hParamName,
                     const YAChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YErrorSetLastSysCallStackW(YInt32 errnum, HYString hMessage, HYString hParamName,
                     const YWChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup errors
 * Reports as YErrorSetLastSys does, the message and the external call stack given as
 * char text (A) or UTF-16 text (W).
 * @param errnum The errno value, in the host's numbering.
 * @param[in] szMessage The NUL-terminated message; NULL or empty for the
 *        default one.
 * @param hParamName The name of the parameter the error is about; may be NULL.
 * @param[in] szExternalCallStack The NUL-terminated call stack that came from
 *        outside; may be NULL.
 * @param flags Y_ERROR_FLAG_ values, as YErrorSetLast takes them.
 * @return The mapped code, -94 for a value that maps to none.  Nothing fails. */
Y_API YResult YErrorSetLastSysMessageA(YInt32 errnum, const YAChar* szMessage, HYString hParamName,
                     const YAChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YErrorSetLastSysMessageW(YInt32 errnum, const YWChar* szMessage, HYString hParamName,
                     const YWChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup errors
 * Reports as YErrorSetLastSys does, the three texts given as char text (A) or UTF-16
 * text (W).
 * @param errnum The errno value, in the host's numbering.
 * @param[in] szMessage The NUL-terminated message; NULL or empty for the
 *        default one.
 * @param[in] szParamName The NUL-terminated name of the parameter the error
 *        is about; may be NULL.
 * @param[in] szExternalCallStack The NUL-terminated call stack that came from
 *        outside; may be NULL.
 * @param flags Y_ERROR_FLAG_ values, as YErrorSetLast takes them.
 * @return The mapped code, -94 for a value that maps to none.  Nothing fails. */
Y_API YResult YErrorSetLastSysA(YInt32 errnum, const YAChar* szMessage, const YAChar* szParamName,
                     const YAChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YErrorSetLastSysW(YInt32 errnum, const YWChar* szMessage, const YWChar* szParamName,
                     const YWChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
/** @} */
/** \ingroup errors
 * Reports a macOS error number: records a -95 error with the number as its
 * external error; numbers 100000 to 100999 stand for errno values (the
 * number less 100000) and continue as YErrorSetLastSys, -32049 to -32000 for
 * C++ exception kinds (a -96 error and its mapping); a number that maps to a
 * code of the library gets an error of that code chained around it.  There
 * is no message source: a NULL message gives the default one.
 * @param err The macOS error number.
 * @param hMessage The message; NULL or empty for the default one.
 * @param hParamName The name of the parameter the error is about; may be NULL.
 * @param hExternalCallStack A call stack that came from outside; may be NULL.
 * @param flags Y_ERROR_FLAG_ values, as YErrorSetLast takes them.
 * @return The mapped code, -95 for a number that maps to none.  Nothing fails. */
Y_API YResult YErrorSetLastMacOS(YInt32 err, HYString hMessage, HYString hParamName, HYString hExternalCallStack,
                     YUInt32 flags) Y_NOEXCEPT;
/** @{ */
/** \ingroup errors
 * Reports as YErrorSetLastMacOS does, the external call stack given as char text (A)
 * or UTF-16 text (W).
 * @param err The macOS error number.
 * @param hMessage The message; NULL or empty for the default one.
 * @param hParamName The name of the parameter the error is about; may be NULL.
 * @param[in] szExternalCallStack The NUL-terminated call stack that came from
 *        outside; may be NULL.
 * @param flags Y_ERROR_FLAG_ values, as YErrorSetLast takes them.
 * @return The mapped code, -95 for a number that maps to none.  Nothing fails. */
Y_API YResult YErrorSetLastMacOSCallStackA(YInt32 err, HYString hMessage, HYString hParamName,
                     const YAChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YErrorSetLastMacOSCallStackW(YInt32 err, HYString hMessage, HYString hParamName,
                     const YWChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup errors
 * Reports as YErrorSetLastMacOS does, the message and the external call stack given as
 * char text (A) or UTF-16 text (W).
 * @param err The macOS error number.
 * @param[in] szMessage The NUL-terminated message; NULL or empty for the
 *        default one.
 * @param hParamName The name of the parameter the error is about; may be NULL.
 * @param[in] szExternalCallStack The NUL-terminated call stack that came from
 *        outside; may be NULL.
 * @param flags Y_ERROR_FLAG_ values, as YErrorSetLast takes them.
 * @return The mapped code, -95 for a number that maps to none.  Nothing fails. */
Y_API YResult YErrorSetLastMacOSMessageA(YInt32 err, const YAChar* szMessage, HYString hParamName,
                     const YAChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YErrorSetLastMacOSMessageW(YInt32 err, const YWChar* szMessage, HYString hParamName,
                     const YWChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup errors
 * Reports as YErrorSetLastMacOS does, the three texts given as char text (A) or UTF-16
 * text (W).
 * @param err The macOS error number.
 * @param[in] szMessage The NUL-terminated message; NULL or empty for the
 *        default one.
 * @param[in] szParamName The NUL-terminated name of the parameter the error
 *        is about; may be NULL.
 * @param[in] szExternalCallStack The NUL-terminated call stack that came from
 *        outside; may be NULL.
 * @param flags Y_ERROR_FLAG_ values, as YErrorSetLast takes them.
 * @return The mapped code, -95 for a number that maps to none.  Nothing fails. */
Y_API YResult YErrorSetLastMacOSA(YInt32 err, const YAChar* szMessage, const YAChar* szParamName,
                     const YAChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YErrorSetLastMacOSW(YInt32 err, const YWChar* szMessage, const YWChar* szParamName,
                     const YWChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
/** @} */
/** \ingroup errors
 * Reports a kernel return value: records a -90 error with the value as its
 * external error and, when the value maps to a code of the library, an
 * error of that code chained around it; the parameter's name is never
 * recorded.  There is no message source: a NULL message gives the default
 * one.
 * @param err The kernel return value.
 * @param hMessage The message; NULL or empty for the default one.
 * @param hParamName Not used: this family records no parameter name.
 * @param hExternalCallStack A call stack that came from outside; may be NULL.
 * @param flags Y_ERROR_FLAG_ values, as YErrorSetLast takes them.
 * @return The mapped code, -90 for a value that maps to none.  Nothing fails. */
Y_API YResult YErrorSetLastExternal(YInt32 err, HYString hMessage, HYString hParamName, HYString hExternalCallStack,
                     YUInt32 flags) Y_NOEXCEPT;
/** @{ */
/** \ingroup errors
 * Reports as YErrorSetLastExternal does, the external call stack given as char text (A)
 * or UTF-16 text (W).
 * @param err The kernel return value.
 * @param hMessage The message; NULL or empty for the default one.
 * @param hParamName Not used: this family records no parameter name.
 * @param[in] szExternalCallStack The NUL-terminated call stack that came from
 *        outside; may be NULL.
 * @param flags Y_ERROR_FLAG_ values, as YErrorSetLast takes them.
 * @return The mapped code, -90 for a value that maps to none.  Nothing fails. */
Y_API YResult YErrorSetLastExternalCallStackA(YInt32 err, HYString hMessage, HYString hParamName,
                     const YAChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YErrorSetLastExternalCallStackW(YInt32 err, HYString hMessage, HYString hParamName,
                     const YWChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup errors
 * Reports as YErrorSetLastExternal does, the message and the external call stack given as
 * char text (A) or UTF-16 text (W).
 * @param err The kernel return value.
 * @param[in] szMessage The NUL-terminated message; NULL or empty for the
 *        default one.
 * @param hParamName Not used: this family records no parameter name.
 * @param[in] szExternalCallStack The NUL-terminated call stack that came from
 *        outside; may be NULL.
 * @param flags Y_ERROR_FLAG_ values, as YErrorSetLast takes them.
 * @return The mapped code, -90 for a value that maps to none.  Nothing fails. */
Y_API YResult YErrorSetLastExternalMessageA(YInt32 err, const YAChar* szMessage, HYString hParamName,
                     const YAChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YErrorSetLastExternalMessageW(YInt32 err, const YWChar* szMessage, HYString hParamName,
                     const YWChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup errors
 * Reports as YErrorSetLastExternal does, the three texts given as char text (A) or UTF-16
 * text (W).
 * @param err The kernel return value.
 * @param[in] szMessage The NUL-terminated message; NULL or empty for the
 *        default one.
 * @param[in] szParamName Not used: this family records no parameter name.
 * @param[in] szExternalCallStack The NUL-terminated call stack that came from
 *        outside; may be NULL.
 * @param flags Y_ERROR_FLAG_ values, as YErrorSetLast takes them.
 * @return The mapped code, -90 for a value that maps to none.  Nothing fails. */
Y_API YResult YErrorSetLastExternalA(YInt32 err, const YAChar* szMessage, const YAChar* szParamName,
                     const YAChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YErrorSetLastExternalW(YInt32 err, const YWChar* szMessage, const YWChar* szParamName,
                     const YWChar* szExternalCallStack, YUInt32 flags) Y_NOEXCEPT;
/** @} */
/** \ingroup errors
 * Gives the C runtime's text for an errno value as a new string.
 * @param errnum The errno value.
 * @param[out] phValue Receives the text, which the caller releases with
 *        YStringUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phValue is NULL; -10 "errnum is invalid" for a value
 *         the C runtime has no text for (its "Unknown error" texts included).
 *         Records no last error: the thread's last error stays as it was. */
Y_API YResult YErrorGetSysMessage(YInt32 errnum, HYString* phValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup errors
 * Copies the C runtime's text for an errno value into the caller's buffer
 * with its NUL, as char text (A) or UTF-16 text (W).
 * @param errnum The errno value.
 * @param[out] szValue The buffer of valueSize units; NULL asks for the length
 *        only.
 * @param valueSize The buffer's capacity in units, the NUL included.
 * @return The text's length in units; -10 "errnum is invalid" for a value the
 *         C runtime has no text for; -10 "valueSize is insufficient" for a
 *         buffer too small.  Records no last error: the thread's last error
 *         stays as it was. */
Y_API YResult YErrorGetSysMessageA(YInt32 errnum, YAChar* szValue, YInt32 valueSize) Y_NOEXCEPT;
Y_API YResult YErrorGetSysMessageW(YInt32 errnum, YWChar* szValue, YInt32 valueSize) Y_NOEXCEPT;
/** @} */
/** \ingroup errors
 * Would give the text of a macOS error number; this platform has no source
 * for it, so it always fails.
 * @param err The macOS error number; not used.
 * @param[out] phValue Not written; may be NULL.
 * @return -10 "err is invalid", always.  Records no last error. */
Y_API YResult YErrorGetMacOSMessage(YInt32 err, HYString* phValue) Y_NOEXCEPT;
/** \ingroup errors
 * Would give the text of a kernel return value; this platform has no source
 * for it, so it always fails.
 * @param err The kernel return value; not used.
 * @param[out] phValue Not written; may be NULL.
 * @return -10 "err is invalid", always.  Records no last error. */
Y_API YResult YErrorGetExternalMessage(YInt32 err, HYString* phValue) Y_NOEXCEPT;
/** \ingroup errors
 * Gives the calling thread's errno as the C runtime left it.
 * @return The errno value.  Reports nothing. */
Y_API YInt32 YErrorGetLastSysError(void) Y_NOEXCEPT;

/** A handler of suppressed errors: sees the code and the dropped error (NULL
 * when none) and the parameter it was added with. */
typedef YResult (*YErrorSuppressedProc)(YResult code, HYError hError, void* pParam);
/** \ingroup errors
 * Drops a failure instead of returning it (a release in clean-up): for a
 * code below 0 it moves the thread's last error out, traces it to the core's
 * source of suppressed errors and passes it to the handlers of suppressed
 * errors in the order they were added, until one fails; a code of 0 or more
 * does nothing.
 * @param code The dropped result.
 * @return Y_OK; a failure of the tracing or of the handlers' list (a
 *         handler's own failure only stops the later handlers). */
Y_API YResult YErrorSuppressed(YResult code) Y_NOEXCEPT;
/** \ingroup errors
 * Adds a handler of suppressed errors as a callback whose procedure is a
 * YErrorSuppressedProc; the core is started first if it is not running.
 * @param hCallback The callback, which the list keeps a reference to; NULL
 *        adds nothing.
 * @return Y_OK; a failure to start the core; -4 when memory runs out. */
Y_API YResult YErrorAddSuppressedHandler(struct YCallback_* hCallback) Y_NOEXCEPT;
/** \ingroup errors
 * Adds a handler of suppressed errors as a procedure and its parameter; the
 * core is started first if it is not running.
 * @param pProc The procedure; NULL (with a NULL pParam) adds nothing.
 * @param pParam The parameter passed to the procedure; may be NULL.
 * @return Y_OK; -11 when pProc is NULL and pParam is not; a failure to start
 *         the core; -4 when memory runs out. */
Y_API YResult YErrorAddSuppressedHandlerProc(YErrorSuppressedProc pProc, void* pParam) Y_NOEXCEPT;
/** \ingroup errors
 * Removes a handler of suppressed errors equal to a callback (the same
 * procedure and an equal parameter); removing one never added does nothing.
 * @param hCallback The callback; NULL removes nothing.
 * @return Y_OK; -4 when memory runs out. */
Y_API YResult YErrorRemoveSuppressedHandler(struct YCallback_* hCallback) Y_NOEXCEPT;
/** \ingroup errors
 * Removes the handler of suppressed errors added with a procedure and its
 * parameter; removing one never added does nothing.
 * @param pProc The procedure; NULL (with a NULL pParam) removes nothing.
 * @param pParam The parameter it was added with.
 * @return Y_OK; -11 when pProc is NULL and pParam is not; -4 when memory
 *         runs out. */
Y_API YResult YErrorRemoveSuppressedHandlerProc(YErrorSuppressedProc pProc, void* pParam) Y_NOEXCEPT;

/** \ingroup errors
 * Writes an error out as a debug line: the error's text when hError is an
 * error of that code, else the code with its default message and the
 * current call stack.
 * @param code The code written.
 * @param hError The error; NULL (or one of another code) writes the code
 *        alone.
 * @return Y_OK; a failure of making the text or of the output (-4).  Records no
 *         last error; -10 "The object is not of the expected type" for an
 *         hError that is not an error. */
Y_API YResult YErrorTrace(YResult code, HYError hError) Y_NOEXCEPT;
/** \ingroup errors
 * Moves the thread's last error out (which clears it) and writes it out as
 * YErrorTrace does.
 * @param code The code written.
 * @return Y_OK; a failure of making the text or of the output (-4).  Records
 *         no last error. */
Y_API YResult YErrorTraceLast(YResult code) Y_NOEXCEPT;

/** \ingroup errors
 * Creates the thread-local slots of the last error and of the error
 * functions' own work; the core's start runs it, a program does not.
 * @return Y_OK; the failure to create a slot (-4). */
Y_API YResult YErrorInitStatic(void) Y_NOEXCEPT;
/** \ingroup errors
 * Frees the slots YErrorInitStatic created; the core's stop runs it, a
 * program does not.
 * @return Y_OK; the failure to free a slot. */
Y_API YResult YErrorUninitStatic(void) Y_NOEXCEPT;

/* ---- Memory --------------------------------------------------------------- */

/** How a block was allocated, so that it is freed the same way: the
 * library's allocator, its aligned allocations, the C runtime, the two
 * Windows heaps, or a custom scheme. */
typedef enum YMemoryType_ Y_ENUM_BASE {
  ymmtNone = 0,
  ymmtDefault = 1,
  ymmtAligned = 2,
  ymmtStandard = 3,
  ymmtWin32Local = 4,
  ymmtWin32Global = 5,
  ymmtCustom = 15
} YMemoryType;

/** @{ */
/** Procedures over one value of a row: dispose of it in place, or copy it
 * into a fresh destination. */
typedef YResult (*YDisposeValueProc)(void* pValue);
typedef YResult (*YCopyValueProc)(const void* pSrcValue, void* pDstValue);
/** @} */

/** \ingroup runtime
 * Allocates an uninitialised block from the library's heap; every block the
 * library hands out as memory is freed with YMemoryFree.
 * @param size The block's size in bytes; 0 succeeds with whatever the heap
 *        gives (NULL or a block).
 * @param[out] ppBlock Receives the block, which the caller frees with
 *        YMemoryFree; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when ppBlock is NULL; -4 when the memory is not there. */
Y_API YResult YMemoryAllocate(YSizeType size, void** ppBlock) Y_NOEXCEPT;
/** \ingroup runtime
 * Allocates a zero-filled block from the library's heap.
 * @param size The block's size in bytes; 0 succeeds with whatever the heap
 *        gives (NULL or a block).
 * @param[out] ppBlock Receives the block, which the caller frees with
 *        YMemoryFree; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when ppBlock is NULL; -4 when the memory is not there. */
Y_API YResult YMemoryAllocateZeroed(YSizeType size, void** ppBlock) Y_NOEXCEPT;
/** \ingroup runtime
 * Resizes a block of the library's heap in place or by moving it, its
 * contents kept up to the smaller size; size 0 frees it.
 * @param[in,out] ppBlock The block (NULL allocates a new one); receives the
 *        resized block, NULL for size 0, and is kept as it was on failure.
 *        Not NULL.
 * @param size The new size in bytes.
 * @return Y_OK; -11 when ppBlock is NULL; -4 when the memory is not there,
 *         the old block then still valid. */
Y_API YResult YMemoryReallocate(void** ppBlock, YSizeType size) Y_NOEXCEPT;
/** \ingroup runtime
 * Frees a block of the library's heap.
 * @param pBlock The block; NULL is ignored.  Never an aligned block (those go
 *        to YMemoryFreeAligned). */
Y_API void YMemoryFree(void* pBlock) Y_NOEXCEPT;
/** \ingroup runtime
 * Copies bytes from one block to another (overlap is copied correctly too).
 * @param[out] pDstBlock The destination.  Not NULL unless size is 0.
 * @param[in] pSrcBlock The source.  Not NULL unless size is 0.
 * @param size The bytes to copy; 0 succeeds without looking at the blocks.
 * @return Y_OK; -11 when pDstBlock or pSrcBlock is NULL for a size above 0. */
Y_API YResult YMemoryCopy(void* pDstBlock, const void* pSrcBlock, YSizeType size) Y_NOEXCEPT;
/** \ingroup runtime
 * Copies bytes from one block to another that may overlap it.
 * @param[out] pDstBlock The destination.  Not NULL unless size is 0.
 * @param[in] pSrcBlock The source.  Not NULL unless size is 0.
 * @param size The bytes to move; 0 succeeds without looking at the blocks.
 * @return Y_OK; -11 when pDstBlock or pSrcBlock is NULL for a size above 0. */
Y_API YResult YMemoryMove(void* pDstBlock, const void* pSrcBlock, YSizeType size) Y_NOEXCEPT;
/** \ingroup runtime
 * Sets every byte of a block to one value.
 * @param[out] pBlock The block.  Not NULL unless size is 0.
 * @param value The byte value: its low 8 bits are used.
 * @param size The bytes to set; 0 succeeds without looking at the block.
 * @return Y_OK; -11 when pBlock is NULL for a size above 0. */
Y_API YResult YMemoryFill(void* pBlock, YInt32 value, YSizeType size) Y_NOEXCEPT;
/** \ingroup runtime
 * Compares two blocks byte by byte, as unsigned bytes.
 * @param[in] pBlock1 The first block.  Not NULL unless size is 0.
 * @param[in] pBlock2 The second block.  Not NULL unless size is 0.
 * @param size The bytes to compare; 0 gives 0 without looking at the
 *        blocks.
 * @param[out] pResult Receives a value below 0, 0 or above 0 as the first
 *        block's first differing byte is below, equal to or above the
 *        second's.  Not NULL.
 * @return Y_OK; -11 when pResult is NULL, or pBlock1 or pBlock2 is NULL for
 *         a size above 0. */
Y_API YResult YMemoryCompare(const void* pBlock1, const void* pBlock2, YSizeType size, YInt32* pResult) Y_NOEXCEPT;

/** \ingroup runtime
 * Allocates an uninitialised array of length elements of elementSize bytes
 * each, as YMemoryAllocate does.
 * @param elementSize The size of one element in bytes; not 0.
 * @param length The number of elements; 0 or more.
 * @param[out] ppBlock Receives the array, which the caller frees with
 *        YMemoryFree; untouched when a check of elementSize or length fails.
 *        Not NULL.
 * @return Y_OK; -12 "elementSize is zero" or "length is less than zero"; -8
 *         when the array's size overflows; -11 when ppBlock is NULL; -4 when
 *         the memory is not there. */
Y_API YResult YMemoryAllocateArray(YSizeType elementSize, YInt32 length, void** ppBlock) Y_NOEXCEPT;
/** \ingroup runtime
 * Allocates a zero-filled array of length elements of elementSize bytes
 * each, as YMemoryAllocateZeroed does.
 * @param elementSize The size of one element in bytes; not 0.
 * @param length The number of elements; 0 or more.
 * @param[out] ppBlock Receives the array, which the caller frees with
 *        YMemoryFree; untouched when a check of elementSize or length fails.
 *        Not NULL.
 * @return Y_OK; -12 "elementSize is zero" or "length is less than zero"; -8
 *         when the array's size overflows; -11 when ppBlock is NULL; -4 when
 *         the memory is not there. */
Y_API YResult YMemoryAllocateZeroedArray(YSizeType elementSize, YInt32 length, void** ppBlock) Y_NOEXCEPT;
/** \ingroup runtime
 * Resizes an array to length elements of elementSize bytes each, as
 * YMemoryReallocate does (length 0 frees it).
 * @param elementSize The size of one element in bytes; not 0.
 * @param[in,out] ppBlock The array (NULL allocates one); receives the
 *        resized array, kept as it was on failure.  Not NULL.
 * @param length The new number of elements; 0 or more.
 * @return Y_OK; -12 "elementSize is zero" or "length is less than zero"; -8
 *         when the array's size overflows; -11 when ppBlock is NULL; -4 when
 *         the memory is not there. */
Y_API YResult YMemoryReallocateArray(YSizeType elementSize, void** ppBlock, YInt32 length) Y_NOEXCEPT;
/** \ingroup runtime
 * Copies length elements of elementSize bytes each, as YMemoryCopy does.
 * @param elementSize The size of one element in bytes; not 0.
 * @param[out] pDstBlock The destination.  Not NULL unless length is 0.
 * @param[in] pSrcBlock The source.  Not NULL unless length is 0.
 * @param length The number of elements; 0 or more.
 * @return Y_OK; -12 "elementSize is zero" or "length is less than zero"; -8
 *         when the size overflows; -11 when pDstBlock or pSrcBlock is NULL
 *         for a length above 0. */
Y_API YResult YMemoryCopyArray(YSizeType elementSize, void* pDstBlock, const void* pSrcBlock, YInt32 length) Y_NOEXCEPT;
/** \ingroup runtime
 * Moves length elements of elementSize bytes each between arrays that may
 * overlap, as YMemoryMove does.
 * @param elementSize The size of one element in bytes; not 0.
 * @param[out] pDstBlock The destination.  Not NULL unless length is 0.
 * @param[in] pSrcBlock The source.  Not NULL unless length is 0.
 * @param length The number of elements; 0 or more.
 * @return Y_OK; -12 "elementSize is zero" or "length is less than zero"; -8
 *         when the size overflows; -11 when pDstBlock or pSrcBlock is NULL
 *         for a length above 0. */
Y_API YResult YMemoryMoveArray(YSizeType elementSize, void* pDstBlock, const void* pSrcBlock, YInt32 length) Y_NOEXCEPT;
/** \ingroup runtime
 * Zeroes length elements of elementSize bytes each.
 * @param elementSize The size of one element in bytes; not 0.
 * @param[out] pBlock The array.  Not NULL unless length is 0.
 * @param length The number of elements; 0 or more.
 * @return Y_OK; -12 "elementSize is zero" or "length is less than zero"; -8
 *         when the size overflows; -11 when pBlock is NULL for a length above
 *         0. */
Y_API YResult YMemoryClearArray(YSizeType elementSize, void* pBlock, YInt32 length) Y_NOEXCEPT;

/** \ingroup runtime
 * Allocates an uninitialised block whose address plus offset is a multiple
 * of the alignment (at least 8), inside a larger heap allocation whose origin
 * and the size asked for are kept below the block.
 * @param size The block's size in bytes.
 * @param alignment A power of two (0, 1, 2, 4 and 8 all give 8).
 * @param offset The byte within the block that is aligned; at most size.
 * @param[out] ppBlock Receives the block, which the caller frees with
 *        YMemoryFreeAligned (never YMemoryFree); NULL on failure.  Not NULL.
 * @return Y_OK; -11 when ppBlock is NULL; -10 "alignment must be power of 2";
 *         -10 "offset is invalid" for an offset above size; -8 when the size
 *         with its overhead overflows; -4 when the memory is not there. */
Y_API YResult YMemoryAllocateAligned(YSizeType size, YSizeType alignment, YSizeType offset, void** ppBlock) Y_NOEXCEPT;
/** \ingroup runtime
 * Allocates a zero-filled aligned block, as YMemoryAllocateAligned does.
 * @param size The block's size in bytes.
 * @param alignment A power of two (0, 1, 2, 4 and 8 all give 8).
 * @param offset The byte within the block that is aligned; at most size.
 * @param[out] ppBlock Receives the block, which the caller frees with
 *        YMemoryFreeAligned; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when ppBlock is NULL; -10 "alignment must be power of 2";
 *         -10 "offset is invalid" for an offset above size; -8 when the size
 *         with its overhead overflows; -4 when the memory is not there. */
Y_API YResult YMemoryAllocateAlignedZeroed(YSizeType size, YSizeType alignment, YSizeType offset,
                                           void** ppBlock) Y_NOEXCEPT;
/** \ingroup runtime
 * Moves an aligned block's contents into a new aligned block of another
 * size (up to the smaller size) and frees the old one; size 0 only frees it.
 * @param[in,out] ppBlock The aligned block (NULL allocates a new one);
 *        receives the new block (NULL for size 0); on a failure of the new
 *        block the old one stays in it and stays valid.  Not NULL.
 * @param size The new size in bytes.
 * @param alignment A power of two (0, 1, 2, 4 and 8 all give 8).
 * @param offset The byte within the block that is aligned; at most size.
 * @return Y_OK; -11 when ppBlock is NULL; -10 "alignment must be power of 2";
 *         -10 "offset is invalid" for an offset above size; -8 when the size
 *         with its overhead overflows; -4 when the memory is not there. */
Y_API YResult YMemoryReallocateAligned(void** ppBlock, YSizeType size, YSizeType alignment, YSizeType offset) Y_NOEXCEPT;
/** \ingroup runtime
 * Allocates an uninitialised aligned array of length elements of
 * elementSize bytes each, its element at offset aligned, as
 * YMemoryAllocateAligned does.
 * @param elementSize The size of one element in bytes; not 0.
 * @param length The number of elements; 0 or more.
 * @param alignment A power of two (0, 1, 2, 4 and 8 all give 8).
 * @param offset The aligned element's index; 0 to length.
 * @param[out] ppBlock Receives the array, which the caller frees with
 *        YMemoryFreeAligned; untouched when a check of the sizes fails, else
 *        NULL on failure.  Not NULL.
 * @return Y_OK; -12 "elementSize is zero", "length is less than zero" or
 *         "offset is less than zero"; -8 when a size overflows; -11 when
 *         ppBlock is NULL; -10 "alignment must be power of 2" or "offset is
 *         invalid"; -4 when the memory is not there. */
Y_API YResult YMemoryAllocateAlignedArray(YSizeType elementSize, YInt32 length, YSizeType alignment, YInt32 offset,
                                          void** ppBlock) Y_NOEXCEPT;
/** \ingroup runtime
 * Allocates a zero-filled aligned array, as YMemoryAllocateAlignedArray
 * does.
 * @param elementSize The size of one element in bytes; not 0.
 * @param length The number of elements; 0 or more.
 * @param alignment A power of two (0, 1, 2, 4 and 8 all give 8).
 * @param offset The aligned element's index; 0 to length.
 * @param[out] ppBlock Receives the array, which the caller frees with
 *        YMemoryFreeAligned; untouched when a check of the sizes fails, else
 *        NULL on failure.  Not NULL.
 * @return Y_OK; -12 "elementSize is zero", "length is less than zero" or
 *         "offset is less than zero"; -8 when a size overflows; -11 when
 *         ppBlock is NULL; -10 "alignment must be power of 2" or "offset is
 *         invalid"; -4 when the memory is not there. */
Y_API YResult YMemoryAllocateAlignedZeroedArray(YSizeType elementSize, YInt32 length, YSizeType alignment,
                                                YInt32 offset, void** ppBlock) Y_NOEXCEPT;
/** \ingroup runtime
 * Resizes an aligned array to length elements, as YMemoryReallocateAligned
 * does.
 * @param elementSize The size of one element in bytes; not 0.
 * @param[in,out] ppBlock The aligned array (NULL allocates one); receives the
 *        new array, the old one kept on a failure of the new one.  Not NULL.
 * @param length The new number of elements; 0 or more (0 frees it).
 * @param alignment A power of two (0, 1, 2, 4 and 8 all give 8).
 * @param offset The aligned element's index; 0 to length.
 * @return Y_OK; -12 "elementSize is zero", "length is less than zero" or
 *         "offset is less than zero"; -8 when a size overflows; -11 when
 *         ppBlock is NULL; -10 "alignment must be power of 2" or "offset is
 *         invalid"; -4 when the memory is not there. */
Y_API YResult YMemoryReallocateAlignedArray(YSizeType elementSize, void** ppBlock, YInt32 length, YSizeType alignment,
                                            YInt32 offset) Y_NOEXCEPT;
/** \ingroup runtime
 * Frees an aligned block through the origin of its allocation.
 * @param pBlock The aligned block; NULL is ignored. */
Y_API void YMemoryFreeAligned(void* pBlock) Y_NOEXCEPT;
/** \ingroup runtime
 * Gives the start of the heap allocation an aligned block lies in.
 * @param pBlock The aligned block; NULL gives NULL.
 * @return The origin, NULL for a NULL block. */
Y_API void* YMemoryAlignedGetOrigin(void* pBlock) Y_NOEXCEPT;
/** \ingroup runtime
 * Gives the size an aligned block was asked for.
 * @param pBlock The aligned block; NULL gives 0.
 * @return The size in bytes, 0 for a NULL block. */
Y_API YSizeType YMemoryAlignedGetSize(void* pBlock) Y_NOEXCEPT;

/** \ingroup runtime
 * Frees a block the way its YMemoryType says: the library's heap, its
 * aligned blocks, the C runtime or the two Windows heaps.
 * @param pBlock The block; NULL is ignored.
 * @param memoryType How it was allocated; ymmtNone, ymmtCustom and values
 *        that are not of the enum free nothing. */
Y_API void YMemoryFreeByType(void* pBlock, YMemoryType memoryType) Y_NOEXCEPT;
/** \ingroup runtime
 * Tells whether a value is one of YMemoryType's names.
 * @param value The value.
 * @return Y_TRUE for ymmtNone to ymmtWin32Global and ymmtCustom, else
 *         Y_FALSE. */
Y_API YBoolean YMemoryTypeIsValid(YMemoryType value) Y_NOEXCEPT;
/** \ingroup runtime
 * Tells whether the library can free blocks of a memory type.
 * @param value The value.
 * @return Y_TRUE for ymmtDefault to ymmtWin32Global, Y_FALSE for ymmtNone,
 *         ymmtCustom and any other value. */
Y_API YBoolean YMemoryTypeIsFreeable(YMemoryType value) Y_NOEXCEPT;

/** \ingroup runtime
 * Disposes of each element of a row in order, first to last; the first
 * failure stops the walk.
 * @param elementSize The size of one element in bytes; not 0.
 * @param pDisposeValue The procedure called on each element.  Not NULL.
 * @param[in,out] pRow The row.  Not NULL unless length is 0.
 * @param length The number of elements; 0 or more.
 * @return Y_OK; -12 "length is less than zero" or "elementSize is zero"; -11
 *         when pRow is NULL for a length above 0 or pDisposeValue is NULL; -8
 *         when the row's size overflows; the failure of the procedure, the
 *         later elements then left as they are. */
Y_API YResult YMemoryDisposeRow(YSizeType elementSize, YDisposeValueProc pDisposeValue, void* pRow,
                                YInt32 length) Y_NOEXCEPT;
/** \ingroup runtime
 * Disposes of each element of a row as YMemoryDisposeRow does, then frees
 * the row with YMemoryFree when every element was disposed.
 * @param elementSize The size of one element in bytes; not 0.
 * @param pDisposeValue The procedure called on each element.  Not NULL.
 * @param[in,out] pRow The row, of the library's heap.  Not NULL unless
 *        length is 0.
 * @param length The number of elements; 0 or more.
 * @return Y_OK; the failures of YMemoryDisposeRow, the row then not freed. */
Y_API YResult YMemoryDisposeAndFreeRow(YSizeType elementSize, YDisposeValueProc pDisposeValue, void* pRow,
                                       YInt32 length) Y_NOEXCEPT;
/** \ingroup runtime
 * Copies a row into the caller's row, element by element through a copy
 * procedure or as bytes, or gives the number of elements it needs.
 * @param elementSize The size of one element in bytes; not 0.
 * @param pCopyValue The procedure that copies one element into a fresh
 *        destination; NULL copies the bytes as they are.
 * @param[in] pSrcRow The source row.  Not NULL unless srcLength is 0.
 * @param srcLength The number of source elements; 0 or more.
 * @param[out] pDstRow The destination row; NULL asks for the count only.
 * @param dstLength The destination's capacity in elements; 0 or more.
 * @return srcLength, the number of elements copied (or needed); -12
 *         "srcLength is less than zero", "elementSize is zero" or "dstLength
 *         is less than zero"; -11 when pSrcRow is NULL for a srcLength above
 *         0; -8 when the row's size overflows; -10 "dstLength is
 *         insufficient"; -6 "Disposable row move is not supported" for a row
 *         copied onto itself with a copy procedure; the failure of the
 *         procedure, the elements copied before it then left in place. */
Y_API YResult YMemoryCopyRow(YSizeType elementSize, YCopyValueProc pCopyValue, const void* pSrcRow, YInt32 srcLength,
                             void* pDstRow, YInt32 dstLength) Y_NOEXCEPT;
/** \ingroup runtime
 * Copies a row into a new row of the library's heap, element by element
 * through a copy procedure or as bytes.
 * @param elementSize The size of one element in bytes; not 0.
 * @param pCopyValue The procedure that copies one element into a fresh
 *        destination; NULL copies the bytes as they are.
 * @param[in] pSrcRow The source row.  Not NULL unless srcLength is 0.
 * @param srcLength The number of elements; 0 or more.
 * @param[out] ppDstRow Receives the new row, which the caller frees with
 *        YMemoryFree (NULL for an empty row); NULL on failure.  Not NULL.
 * @return srcLength, the number of elements copied; -12 "srcLength is less
 *         than zero" or "elementSize is zero"; -11 when pSrcRow is NULL for a
 *         srcLength above 0 or ppDstRow is NULL; -8 when the row's size
 *         overflows; -4 when the memory is not there; the failure of the
 *         procedure (the new row then freed, the elements copied into it not
 *         disposed). */
Y_API YResult YMemoryCopyRowToNew(YSizeType elementSize, YCopyValueProc pCopyValue, const void* pSrcRow,
                                  YInt32 srcLength, void** ppDstRow) Y_NOEXCEPT;
/** \ingroup runtime
 * The worker of YMemoryCopyRow (allocate false: *ppDstRow is the caller's
 * row) and YMemoryCopyRowToNew (allocate true: a new row).
 * @param elementSize The size of one element in bytes; not 0.
 * @param pCopyValue The procedure that copies one element into a fresh
 *        destination; NULL copies the bytes as they are.
 * @param[in] pSrcRow The source row.  Not NULL unless srcLength is 0.
 * @param srcLength The number of source elements; 0 or more.
 * @param[in,out] ppDstRow Without allocate, holds the destination row (NULL
 *        asks for the count only); with allocate, receives the new row, which
 *        the caller frees with YMemoryFree, NULL on failure.  Not NULL.
 * @param dstLength The destination's capacity in elements without allocate;
 *        0 or more.
 * @param allocate Non-zero to copy into a new row.
 * @return srcLength, the number of elements copied (or needed); -12
 *         "srcLength is less than zero", "elementSize is zero" or "dstLength
 *         is less than zero"; -11 when pSrcRow is NULL for a srcLength above
 *         0 or ppDstRow is NULL; -8 when the row's size overflows; -10
 *         "dstLength is insufficient"; -6 "Disposable row move is not
 *         supported" for a row copied onto itself with a copy procedure; -4
 *         when the memory is not there; the failure of the procedure. */
Y_API YResult YMemoryCopyRowEx(YSizeType elementSize, YCopyValueProc pCopyValue, const void* pSrcRow, YInt32 srcLength,
                               void** ppDstRow, YInt32 dstLength, YBoolean allocate) Y_NOEXCEPT;

/** @{ */
/** \ingroup runtime
 * Sets count elements of a row to one value, one function per element type
 * (the 8-bit forms store the value's byte over the row).
 * @param[out] pRow The row.  Not NULL unless count is 0.
 * @param value The value stored in each element.
 * @param count The number of elements.
 * @return Y_OK; -8 when count elements of the type exceed the address range
 *         (never for the 8-bit forms); -11 when pRow is NULL for a count
 *         above 0. */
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
/** @} */

/* ---- Thread-local storage ------------------------------------------------- */

/** A thread-local slot of the library's own (no thread_local objects): each
 * thread sees its own value. */
typedef struct YTls_* HYTls;
/** Run on a thread's non-NULL value when the thread stops. */
typedef void (*YTlsDestructorProc)(void* pValue);

/** \ingroup threads
 * Readies the lock of the list of slots; the core's start runs it, a program
 * does not.
 * @return Y_OK, always. */
Y_API YResult YTlsInitStatic(void) Y_NOEXCEPT;
/** \ingroup threads
 * Disposes of the lock of the list of slots; the core's stop runs it, a
 * program does not.
 * @return Y_OK, always. */
Y_API YResult YTlsUninitStatic(void) Y_NOEXCEPT;
/** \ingroup threads
 * Creates a thread-local slot whose destructor runs on a thread's non-NULL
 * value when that thread is stopped through the core (YCoreThreadStop, or
 * YTlsRunDestructors) and when the thread ends while the core runs (not on
 * the thread whose return from main ends the process).
 * @param pDestructor The procedure run on each thread's value; NULL for
 *        none.
 * @param[out] phTls Receives the slot, which the caller frees with
 *        YTlsFree; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phTls is NULL; -4 when memory runs out; the code the
 *         platform's failure maps to when it has no index left. */
Y_API YResult YTlsCreateEx(YTlsDestructorProc pDestructor, HYTls* phTls) Y_NOEXCEPT;
/** \ingroup threads
 * Creates a thread-local slot for objects: its destructor releases a
 * thread's value with YObjectUnref when that thread is stopped through the
 * core or ends.
 * @param[out] phTls Receives the slot, which the caller frees with
 *        YTlsFree; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phTls is NULL; -4 when memory runs out; the code the
 *         platform's failure maps to when it has no index left. */
Y_API YResult YTlsCreate(HYTls* phTls) Y_NOEXCEPT;
/** \ingroup threads
 * Frees a thread-local slot; the threads' values are not destroyed.
 * @param hTls The slot.  Not NULL.
 * @return Y_OK; -11 when hTls is NULL; the code the platform's failure to
 *         free the index maps to. */
Y_API YResult YTlsFree(HYTls hTls) Y_NOEXCEPT;
/** \ingroup threads
 * Gives the calling thread's value of a slot directly.
 * @param hTls The slot; NULL gives NULL.
 * @return The value, NULL when none was set.  Reports nothing. */
Y_API void* YTlsGetValueRaw(HYTls hTls) Y_NOEXCEPT;
/** \ingroup threads
 * Sets the calling thread's value of a slot directly.
 * @param hTls The slot; NULL sets nothing.
 * @param pValue The value.
 * @return Non-zero when it was set, Y_FALSE for a NULL slot or a failure of
 *         the platform.  Reports nothing. */
Y_API YBoolean YTlsSetValueRaw(HYTls hTls, void* pValue) Y_NOEXCEPT;
/** \ingroup threads
 * Gives the calling thread's value of a slot.
 * @param hTls The slot.  Not NULL.
 * @param[out] ppValue Receives the value, NULL when none was set.  Not NULL.
 * @return Y_OK; -11 when hTls or ppValue is NULL; the code a failure of the
 *         platform maps to. */
Y_API YResult YTlsGetValue(HYTls hTls, void** ppValue) Y_NOEXCEPT;
/** \ingroup threads
 * Sets the calling thread's value of a slot; the value held before is not
 * destroyed.
 * @param hTls The slot.  Not NULL.
 * @param pValue The value; may be NULL.
 * @return Y_OK; -11 when hTls is NULL; the code a failure of the platform
 *         maps to. */
Y_API YResult YTlsSetValue(HYTls hTls, void* pValue) Y_NOEXCEPT;
/** \ingroup threads
 * Gives the object the slot holds for the calling thread, with a new
 * reference.
 * @param hTls The slot, one of objects (YTlsCreate).  Not NULL.
 * @param[out] phValue Receives the object, which the caller releases with
 *        YObjectUnref; NULL when none is held.  Not NULL.
 * @return Y_OK; -11 when hTls or phValue is NULL; the code a failure of the
 *         platform maps to. */
Y_API YResult YTlsGetObject(HYTls hTls, HYObject* phValue) Y_NOEXCEPT;
/** \ingroup threads
 * Makes the slot hold an object for the calling thread, with a reference of
 * its own, and releases the object it held before.
 * @param hTls The slot, one of objects (YTlsCreate).  Not NULL.
 * @param hValue The object; NULL holds none.
 * @return Y_OK; -11 when hTls is NULL; the code a failure of the platform
 *         maps to (the new object then not held, the old one kept); the
 *         failure of releasing the old object. */
Y_API YResult YTlsSetObject(HYTls hTls, HYObject hValue) Y_NOEXCEPT;
/** \ingroup threads
 * Runs the destructors of the calling thread's non-NULL values now, newest
 * slot first, as the thread's stop through the core does; each value is
 * cleared before its destructor runs.
 * @return Y_OK, always. */
Y_API YResult YTlsRunDestructors(void) Y_NOEXCEPT;
/** \ingroup threads
 * Makes a fresh definition record of the YTls handle type for the registry
 * (YTypeRegister calls it through YTlsTypeOf; a program has no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure. Not
 *        NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YTlsDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup threads
 * Hands out the YTls handle type, for values that hold a slot, registered on
 * its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YTlsTypeOf(HYType* phType) Y_NOEXCEPT;

/* ---- Locks ---------------------------------------------------------------- */

/** A recursive lock in the caller's memory, 48 bytes; all-zero bytes mean
 * "not initialised", so a zeroed record may be disposed safely. */
typedef struct YCriticalSection_ {
  /** The lock's state, the platform's to use. */
  YUInt64 opaque[6];
} YCriticalSection;

/** \ingroup threads
 * Initialises a critical section in the caller's memory.
 * @param[out] pCriticalSection The lock.  Not NULL. */
Y_API void YCriticalSectionInit(YCriticalSection* pCriticalSection) Y_NOEXCEPT;
/** \ingroup threads
 * Disposes of a critical section and zeroes it; an all-zero one (never
 * initialised, or disposed already) is left as it is.
 * @param[in,out] pCriticalSection The lock, held by no thread.  Not NULL. */
Y_API void YCriticalSectionDispose(YCriticalSection* pCriticalSection) Y_NOEXCEPT;
/** \ingroup threads
 * Enters a critical section, waiting while another thread holds it; the
 * thread that holds it may enter again.
 * @param[in,out] pCriticalSection The initialised lock.  Not NULL. */
Y_API void YCriticalSectionEnter(YCriticalSection* pCriticalSection) Y_NOEXCEPT;
/** \ingroup threads
 * Enters a critical section when no other thread holds it, without waiting.
 * @param[in,out] pCriticalSection The initialised lock.  Not NULL.
 * @return Non-zero when entered (leave it with YCriticalSectionLeave),
 *         Y_FALSE when another thread holds it. */
Y_API YBoolean YCriticalSectionTryEnter(YCriticalSection* pCriticalSection) Y_NOEXCEPT;
/** \ingroup threads
 * Leaves a critical section once, for one entry of the calling thread.
 * @param[in,out] pCriticalSection The lock the thread holds.  Not NULL. */
Y_API void YCriticalSectionLeave(YCriticalSection* pCriticalSection) Y_NOEXCEPT;
/** \ingroup threads
 * The critical sections' start-up hook, run by the core; they need no
 * global state.
 * @return Y_OK, always. */
Y_API YResult YCriticalSectionInitStatic(void) Y_NOEXCEPT;
/** \ingroup threads
 * The critical sections' shut-down hook, run by the core.
 * @return Y_OK, always. */
Y_API YResult YCriticalSectionUninitStatic(void) Y_NOEXCEPT;

/** A reader-writer lock in one pointer-sized word: many readers or one
 * writer; not recursive. */
typedef struct YRWLock_ {
  /** The lock's state. */
  void* ptr;
} YRWLock;

/** \ingroup threads
 * Chooses how the reader-writer locks work (the system's slim locks, or the
 * library's own where the system has none); the core's start runs it, a
 * program does not.
 * @return Y_OK; -4 when the library's own form cannot set up its state. */
Y_API YResult YRWLockInitStatic(void) Y_NOEXCEPT;
/** \ingroup threads
 * Takes down the state of the library's own form of the locks; the core's
 * stop runs it, a program does not.
 * @return Y_OK; the code a failure to free its thread-local slot maps to. */
Y_API YResult YRWLockUninitStatic(void) Y_NOEXCEPT;
/** \ingroup threads
 * Initialises a reader-writer lock in the caller's memory.
 * @param[out] pLock The lock.  Not NULL. */
Y_API void YRWLockInit(YRWLock* pLock) Y_NOEXCEPT;
/** \ingroup threads
 * Disposes of a reader-writer lock; a zeroed one is left as it is.
 * @param[in,out] pLock The lock, held by no thread.  Not NULL. */
Y_API void YRWLockDispose(YRWLock* pLock) Y_NOEXCEPT;
/** \ingroup threads
 * Takes a reader-writer lock shared, waiting while a writer holds it; not
 * recursive.
 * @param[in,out] pLock The initialised lock.  Not NULL. */
Y_API void YRWLockAcquireShared(YRWLock* pLock) Y_NOEXCEPT;
/** \ingroup threads
 * Takes a reader-writer lock shared when no writer holds it, without
 * waiting.
 * @param[in,out] pLock The initialised lock.  Not NULL.
 * @return Non-zero when taken (release it with YRWLockReleaseShared), else
 *         Y_FALSE. */
Y_API YBoolean YRWLockTryAcquireShared(YRWLock* pLock) Y_NOEXCEPT;
/** \ingroup threads
 * Releases a reader-writer lock the calling thread holds shared.
 * @param[in,out] pLock The lock.  Not NULL. */
Y_API void YRWLockReleaseShared(YRWLock* pLock) Y_NOEXCEPT;
/** \ingroup threads
 * Takes a reader-writer lock exclusive, waiting while any thread holds it;
 * not recursive.
 * @param[in,out] pLock The initialised lock.  Not NULL. */
Y_API void YRWLockAcquireExclusive(YRWLock* pLock) Y_NOEXCEPT;
/** \ingroup threads
 * Takes a reader-writer lock exclusive when no thread holds it, without
 * waiting.
 * @param[in,out] pLock The initialised lock.  Not NULL.
 * @return Non-zero when taken (release it with YRWLockReleaseExclusive),
 *         else Y_FALSE. */
Y_API YBoolean YRWLockTryAcquireExclusive(YRWLock* pLock) Y_NOEXCEPT;
/** \ingroup threads
 * Releases a reader-writer lock the calling thread holds exclusive.
 * @param[in,out] pLock The lock.  Not NULL. */
Y_API void YRWLockReleaseExclusive(YRWLock* pLock) Y_NOEXCEPT;

/* ---- Callbacks and events ------------------------------------------------- */

/** A callback: a procedure with its parameter, reference counted
 * (YCallbackUnref), compared by procedure and parameter. */
typedef struct YCallback_* HYCallback;
/** @{ */
/** The procedures of a callback's parameter: free it with the callback, hash
 * it and compare two; the last argument is always 0. */
typedef YResult (*YCallbackFreeProc)(void* pParam, YInt32 reserved);
typedef YResult (*YCallbackGetHashCodeProc)(void* pParam, YInt32* pValue, YInt32 reserved);
typedef YResult (*YCallbackEqualsProc)(void* pParam1, void* pParam2, YBoolean* pResult, YInt32 reserved);
/** @} */
/** A callback's procedure; its real signature belongs to the event that
 * calls it. */
typedef void (*YCallbackProc)(void);

/** An event: a list of callbacks embedded by value in its owner, changed
 * without locks; 16 bytes. */
typedef struct YEvent_ {
  /** @{ */
  /** The list of callbacks and the count of invocations running over it. */
  void* data;
  YInt32 invokeCount;
  /** @} */
} YEvent;

/** \ingroup threads
 * Creates a callback over a procedure and its parameter, with a reference
 * count of 1; a NULL procedure with a NULL parameter is the empty callback,
 * the NULL handle.
 * @param pProc The procedure; NULL with a NULL pParam gives NULL.
 * @param pParam The parameter passed to the procedure; may be NULL.
 * @param[out] phCallback Receives the callback, which the caller releases
 *        with YCallbackUnref.  Not NULL.
 * @return Y_OK; -11 when phCallback is NULL, or pProc is NULL and pParam is
 *         not; -4 when memory runs out. */
Y_API YResult YCallbackCreate(YCallbackProc pProc, void* pParam, HYCallback* phCallback) Y_NOEXCEPT;
/** \ingroup threads
 * Creates a callback as YCallbackCreate does, with the procedures that free
 * its parameter with the last reference, hash it and compare two parameters.
 * @param pProc The procedure; NULL with a NULL pParam gives NULL.
 * @param pParam The parameter passed to the procedure; may be NULL.
 * @param pFree Frees the parameter when the last reference goes.  Not NULL.
 * @param pGetHashCode Hashes the parameter; NULL hashes its address with the
 *        procedure's.
 * @param pEquals Compares two parameters of callbacks over the same
 *        procedure with the same pEquals; NULL compares their addresses.
 * @param[out] phCallback Receives the callback, which the caller releases
 *        with YCallbackUnref.  Not NULL.
 * @return Y_OK; -11 when pFree or phCallback is NULL, or pProc is NULL and
 *         pParam is not; -4 when memory runs out. */
Y_API YResult YCallbackCreateEx(YCallbackProc pProc, void* pParam, YCallbackFreeProc pFree,
                                YCallbackGetHashCodeProc pGetHashCode, YCallbackEqualsProc pEquals,
                                HYCallback* phCallback) Y_NOEXCEPT;
/** \ingroup threads
 * Takes a new reference to a callback.
 * @param hCallback The callback; NULL gives NULL.
 * @param[out] phClonedCallback Receives the same callback, which the caller
 *        releases with YCallbackUnref.  Not NULL.
 * @return Y_OK; -11 when phClonedCallback is NULL; -8 when the callback has
 *         no reference left to give. */
Y_API YResult YCallbackClone(HYCallback hCallback, HYCallback* phClonedCallback) Y_NOEXCEPT;
/** \ingroup threads
 * Releases a reference to a callback; the last one frees its parameter
 * (through its free procedure) and the callback.
 * @param hCallback The callback; NULL is ignored.
 * @return Y_OK; -7 "YCallback ref count is less than or equal to zero" for
 *         a callback released once too often; the failure of the free
 *         procedure, the callback then kept. */
Y_API YResult YCallbackUnref(HYCallback hCallback) Y_NOEXCEPT;
/** \ingroup threads
 * Gives a hash of a callback, equal for equal callbacks: its hash procedure's
 * for the parameter, else one of the parameter's and the procedure's
 * addresses.
 * @param hCallback The callback; NULL hashes to 0.
 * @param[out] pValue Receives the hash.  Not NULL.
 * @return Y_OK; -11 when pValue is NULL; the failure of the hash procedure. */
Y_API YResult YCallbackGetHashCode(HYCallback hCallback, YInt32* pValue) Y_NOEXCEPT;
/** \ingroup threads
 * Tells whether two callbacks are equal: the same handle, or the same
 * procedure with the same parameter or parameters their shared equality
 * procedure finds equal.
 * @param hCallback1 The first callback; may be NULL.
 * @param hCallback2 The second callback; may be NULL (two NULLs are equal).
 * @param[out] pResult Receives Y_TRUE when they are equal, else Y_FALSE.  Not
 *        NULL.
 * @return Y_OK; -11 when pResult is NULL; the failure of the equality
 *         procedure. */
Y_API YResult YCallbackEquals(HYCallback hCallback1, HYCallback hCallback2, YBoolean* pResult) Y_NOEXCEPT;
/** \ingroup threads
 * Gives a callback's procedure directly.
 * @param hCallback The callback; NULL gives NULL.
 * @return The procedure, NULL for a NULL callback. */
Y_API YCallbackProc YCallbackGetProc(HYCallback hCallback) Y_NOEXCEPT;
/** \ingroup threads
 * Gives a callback's parameter directly.
 * @param hCallback The callback; NULL gives NULL.
 * @return The parameter, NULL for a NULL callback. */
Y_API void* YCallbackGetParam(HYCallback hCallback) Y_NOEXCEPT;
/** \ingroup threads
 * Stores a callback in a variable that holds a reference: nothing changes
 * when the variable holds an equal one; else the new one is referenced and
 * the old one released.
 * @param hCallback The callback stored; NULL empties the variable.
 * @param[in,out] phVariable The variable.  Not NULL.
 * @return Y_OK; -11 when phVariable is NULL; -8 when the callback has no
 *         reference left to give; the failure of releasing the old one. */
Y_API YResult YCallbackSetVariable(HYCallback hCallback, HYCallback* phVariable) Y_NOEXCEPT;

/** \ingroup threads
 * Initialises an event in the caller's memory: no callbacks, no invocation.
 * @param[out] pEvent The event.  Not NULL.
 * @return Y_OK; -11 when pEvent is NULL. */
Y_API YResult YEventInit(YEvent* pEvent) Y_NOEXCEPT;
/** \ingroup threads
 * Disposes of an event, releasing its callbacks; the event is left empty
 * even when a callback fails to go.
 * @param[in,out] pEvent The event.  Not NULL.
 * @return Y_OK; -11 when pEvent is NULL; -7 "YEvent is busy" while an
 *         invocation or a change is in progress; the first failure of
 *         releasing a callback. */
Y_API YResult YEventDispose(YEvent* pEvent) Y_NOEXCEPT;
/** \ingroup threads
 * Tells whether an event has no callback.
 * @param[in] pEvent The event.  Not NULL.
 * @param[out] pResult Receives Y_TRUE when it has none, else Y_FALSE.  Not
 *        NULL.
 * @return Y_OK; -11 when pEvent or pResult is NULL. */
Y_API YResult YEventIsEmpty(YEvent* pEvent, YBoolean* pResult) Y_NOEXCEPT;
/** \ingroup threads
 * Adds a callback at the end of an event's list (a callback may be added
 * more than once); invocations already begun do not see it.
 * @param[in,out] pEvent The event.  Not NULL.
 * @param hCallback The callback, which the event keeps a reference to; NULL
 *        adds nothing.
 * @return Y_OK; -11 when pEvent is NULL; -8 when the list or the callback's
 *         count is full; -4 when memory runs out. */
Y_API YResult YEventAdd(YEvent* pEvent, HYCallback hCallback) Y_NOEXCEPT;
/** \ingroup threads
 * Adds a procedure with its parameter to an event, as a new callback.
 * @param[in,out] pEvent The event.  Not NULL.
 * @param pProc The procedure; NULL with a NULL pParam adds nothing.
 * @param pParam The parameter passed to the procedure; may be NULL.
 * @return Y_OK; -11 when pEvent is NULL, or pProc is NULL and pParam is not;
 *         -8 when the list is full; -4 when memory runs out. */
Y_API YResult YEventAddProc(YEvent* pEvent, YCallbackProc pProc, void* pParam) Y_NOEXCEPT;
/** \ingroup threads
 * Removes the last callback of an event equal to one (YCallbackEquals),
 * waiting until no invocation is in progress; removing one the event does
 * not hold does nothing.
 * @param[in,out] pEvent The event.  Not NULL.
 * @param hCallback The callback compared; NULL removes nothing.
 * @return Y_OK; -11 when pEvent is NULL; -4 when memory runs out; the
 *         failure of a callback's equality procedure. */
Y_API YResult YEventRemove(YEvent* pEvent, HYCallback hCallback) Y_NOEXCEPT;
/** \ingroup threads
 * Removes the last callback of an event over a procedure and its parameter,
 * as YEventRemove does.
 * @param[in,out] pEvent The event.  Not NULL.
 * @param pProc The procedure; NULL with a NULL pParam removes nothing.
 * @param pParam The parameter it was added with.
 * @return Y_OK; -11 when pEvent is NULL, or pProc is NULL and pParam is not;
 *         -4 when memory runs out. */
Y_API YResult YEventRemoveProc(YEvent* pEvent, YCallbackProc pProc, void* pParam) Y_NOEXCEPT;
/** \ingroup threads
 * Begins an invocation: hands out the event's callbacks at this moment,
 * waiting while a removal is in progress; changes made meanwhile do not
 * touch the array.
 * @param[in,out] pEvent The event.  Not NULL.
 * @param[out] parhCallbacks Receives the array of callbacks, NULL when there
 *        are none; the caller gives it back with YEventEndInvoke.  Not NULL.
 * @param[out] pCount Receives the number of callbacks.  Not NULL.
 * @return Y_OK; -11 when pEvent, parhCallbacks or pCount is NULL; -8 when
 *         too many invocations are in progress. */
Y_API YResult YEventBeginInvoke(YEvent* pEvent, HYCallback** parhCallbacks, YInt32* pCount) Y_NOEXCEPT;
/** \ingroup threads
 * Ends an invocation: gives back the array YEventBeginInvoke handed out
 * (the invocation ends even when releasing it fails).
 * @param[in,out] pEvent The event.  Not NULL.
 * @param arhCallbacks The array; NULL (with count 0) when the begin gave
 *        none.
 * @param count The count the begin gave; 0 or more.
 * @return Y_OK; -11 when pEvent is NULL, or arhCallbacks is NULL with a
 *         count above 0; -12 "count is less than zero"; -7 "YEvent invoke
 *         count is less than or equal to zero" when no invocation was begun;
 *         the failure of releasing a callback. */
Y_API YResult YEventEndInvoke(YEvent* pEvent, HYCallback* arhCallbacks, YInt32 count) Y_NOEXCEPT;
/** \ingroup threads
 * Takes a reference to an event's current list of callbacks and, for a delta
 * of 1 or -1, begins an invocation or a removal on it (as
 * YEventChangeInvokeCount); the lock-free list's own step, used by the
 * library's event users.
 * @param[in,out] pE The event.  Not NULL.
 * @param invocationDelta 1 to begin an invocation, -1 a removal, 0 neither.
 * @param[out] ppResult Receives the list with a reference the caller gives
 *        up with YEventDataUnref; NULL (and nothing begun) when the event has
 *        no callbacks.  Not NULL.
 * @return Y_OK; -11 when pE or ppResult is NULL; -12 "invocationDelta is out
 *         of range"; -8 when a count is full; -1 "Failure to unmark YEvent
 *         as busy". */
Y_API YResult YEventGetData(YEvent* pE, YInt32 invocationDelta, void** ppResult) Y_NOEXCEPT;
/** \ingroup threads
 * Moves an event's invocation counter, which counts invocations upwards and
 * removals downwards: beginning (end 0) an invocation (delta 1) waits while a
 * removal is in progress, beginning a removal (delta -1) waits while
 * invocations are; ending (end non-zero) moves the counter back.
 * @param[in,out] pE The event.  Not NULL.
 * @param invocationDelta 1, -1, or 0 for no change.
 * @param end Non-zero to end what a begin of the opposite delta started.
 * @return Y_OK; -11 when pE is NULL; -12 "invocationDelta is out of range"
 *         for a delta other than -1, 0 or 1; -8 when the counter is full; -7
 *         "YEvent invoke count is less than or equal to zero" or "YEvent
 *         invoke count is greater than or equal to zero" for an end without
 *         its begin. */
Y_API YResult YEventChangeInvokeCount(YEvent* pE, YInt32 invocationDelta, YBoolean end) Y_NOEXCEPT;
/** \ingroup threads
 * Takes one more reference to a list of callbacks YEventGetData gave.
 * @param pData The list.  Not NULL.
 * @return Y_OK; -11 when pData is NULL; -8 when the list has no reference
 *         left to give. */
Y_API YResult YEventDataRef(void* pData) Y_NOEXCEPT;
/** \ingroup threads
 * Gives up a reference to a list of callbacks; the last one releases its
 * callbacks and frees it.
 * @param pData The list.  Not NULL.
 * @return Y_OK; -11 when pData is NULL; -7 "YEvent ref count is less than or
 *         equal to zero" for a list released once too often; the first
 *         failure of releasing a callback, the list then kept. */
Y_API YResult YEventDataUnref(void* pData) Y_NOEXCEPT;


/* ---- Debug output --------------------------------------------------------- */

#include <stdarg.h>

/** Event types of tracing; debug lines use the five single values. A filter
 * is any 32-bit combination, so in C++ the enum is fixed to 32 bits and
 * every such value is one of its values. */
typedef enum YTraceEventType_ Y_ENUM_BASE {
  ytetNone = 0,
  ytetCritical = 1,
  ytetError = 2,
  ytetWarning = 4,
  ytetInformation = 8,
  ytetVerbose = 16,
  ytetAll = -1
} YTraceEventType;

/** \ingroup runtime
 * Writes a char text to the debug output (an attached debugger, else the
 * process's standard error) as it is; allocates nothing, reports nothing and
 * works before the core starts.
 * @param[in] szText The NUL-terminated text; NULL writes nothing.
 * @return Non-zero when the whole text was written; Y_FALSE for a NULL text
 *         or when no output took it. */
Y_API YBoolean YDebugWriteRawA(const YAChar* szText) Y_NOEXCEPT;
/** \ingroup runtime
 * Writes a UTF-16 text to the debug output as it is, as YDebugWriteRawA
 * does.
 * @param[in] szText The NUL-terminated text; NULL writes nothing.
 * @return Non-zero when the whole text was written; Y_FALSE for a NULL text
 *         or when no output took it. */
Y_API YBoolean YDebugWriteRawW(const YWChar* szText) Y_NOEXCEPT;
/** \ingroup runtime
 * Writes a debug line "<LEVEL>: <source>: <text>" and a line break, from
 * char texts, in pieces of raw writes (the first failing piece ends it);
 * allocates nothing and reports nothing.
 * @param level One of the five single levels (CRITICAL to VERBOSE); any
 *        other value writes "OTHER".
 * @param[in] szSource The NUL-terminated source; NULL or empty leaves it and
 *        its separator out.
 * @param[in] szText The NUL-terminated text; NULL writes nothing.
 * @return Non-zero when the whole line was written; Y_FALSE for a NULL text
 *         or a failed piece. */
Y_API YBoolean YDebugWriteLineRawA(YTraceEventType level, const YAChar* szSource, const YAChar* szText) Y_NOEXCEPT;
/** \ingroup runtime
 * Writes a debug line from UTF-16 texts, as YDebugWriteLineRawA does.
 * @param level One of the five single levels (CRITICAL to VERBOSE); any
 *        other value writes "OTHER".
 * @param[in] szSource The NUL-terminated source; NULL or empty leaves it and
 *        its separator out.
 * @param[in] szText The NUL-terminated text; NULL writes nothing.
 * @return Non-zero when the whole line was written; Y_FALSE for a NULL text
 *         or a failed piece. */
Y_API YBoolean YDebugWriteLineRawW(YTraceEventType level, const YWChar* szSource, const YWChar* szText) Y_NOEXCEPT;

/** \ingroup runtime
 * Writes a string to the debug output as it is (a debugger takes it in
 * pieces below 16,384 units); a standard error that is missing or no console
 * takes nothing without a failure.
 * @param hText The text; NULL or empty writes nothing.
 * @return Y_OK; -14 "Not all chars were outputed to stderr" for a partial
 *         write; the code a failure of the system's output maps to; -4 when
 *         memory runs out. */
Y_API YResult YDebugWrite(HYString hText) Y_NOEXCEPT;
/** @{ */
/** \ingroup runtime
 * Writes a char text (A) or UTF-16 text (W) to the debug output, as
 * YDebugWrite does.
 * @param[in] szText The NUL-terminated text; NULL writes nothing.
 * @return Y_OK; -14 "Not all chars were outputed to stderr" for a partial
 *         write; the code a failure of the system's output maps to; -4 when
 *         memory runs out. */
Y_API YResult YDebugWriteA(const YAChar* szText) Y_NOEXCEPT;
Y_API YResult YDebugWriteW(const YWChar* szText) Y_NOEXCEPT;
/** @} */
/** \ingroup runtime
 * Writes the text of a composite format with its arguments to the debug
 * output, as YDebugWrite does.
 * @param hFormat The composite format (core/text.h); NULL writes nothing.
 * @param args The arguments of the format's items.
 * @return Y_OK; a failure of the formatting (-13 for a malformed format);
 *         the failures of YDebugWrite. */
Y_API YResult YDebugWriteFormatV(HYString hFormat, va_list args) Y_NOEXCEPT;
/** @{ */
/** \ingroup runtime
 * Writes the text of a composite format given as char text (A) or UTF-16
 * text (W) with its arguments, as YDebugWriteFormatV does.
 * @param[in] szFormat The NUL-terminated composite format; NULL writes
 *        nothing.
 * @param args The arguments of the format's items.
 * @return Y_OK; a failure of the formatting (-13 for a malformed format);
 *         the failures of YDebugWrite. */
Y_API YResult YDebugWriteFormatVA(const YAChar* szFormat, va_list args) Y_NOEXCEPT;
Y_API YResult YDebugWriteFormatVW(const YWChar* szFormat, va_list args) Y_NOEXCEPT;
/** @} */
/** \ingroup runtime
 * Writes the text of a composite format with its arguments, as
 * YDebugWriteFormatV does.
 * @param hFormat The composite format; NULL writes nothing.
 * @param ... The arguments of the format's items.
 * @return Y_OK; a failure of the formatting (-13 for a malformed format);
 *         the failures of YDebugWrite. */
Y_API YResult YDebugWriteFormat(HYString hFormat, ...) Y_NOEXCEPT;
/** @{ */
/** \ingroup runtime
 * Writes the text of a composite format given as char text (A) or UTF-16
 * text (W) with its arguments, as YDebugWriteFormatV does.
 * @param[in] szFormat The NUL-terminated composite format; NULL writes
 *        nothing.
 * @param ... The arguments of the format's items.
 * @return Y_OK; a failure of the formatting (-13 for a malformed format);
 *         the failures of YDebugWrite. */
Y_API YResult YDebugWriteFormatA(const YAChar* szFormat, ...) Y_NOEXCEPT;
Y_API YResult YDebugWriteFormatW(const YWChar* szFormat, ...) Y_NOEXCEPT;
/** @} */
/** \ingroup runtime
 * Writes a debug line "<LEVEL>: <source>: <text>" and a line break, the
 * text that of a composite format with its arguments.
 * @param level One of the five single levels, ytetCritical to ytetVerbose.
 * @param hSource The source; NULL or empty leaves it and its separator out.
 * @param hFormat The composite format; NULL for an empty text.
 * @param args The arguments of the format's items.
 * @return Y_OK; -16 "level is an invalid enum value" for any other level; a
 *         failure of the formatting (-13 for a malformed format); the
 *         failures of YDebugWrite. */
Y_API YResult YDebugLogV(YTraceEventType level, HYString hSource, HYString hFormat, va_list args) Y_NOEXCEPT;
/** @{ */
/** \ingroup runtime
 * Writes a debug line as YDebugLogV does, the source and the format given as
 * char text (A) or UTF-16 text (W).
 * @param level One of the five single levels, ytetCritical to ytetVerbose.
 * @param[in] szSource The NUL-terminated source; NULL or empty leaves it out.
 * @param[in] szFormat The NUL-terminated composite format; NULL for an empty
 *        text.
 * @param args The arguments of the format's items.
 * @return Y_OK; -16 "level is an invalid enum value" for any other level; a
 *         failure of the formatting (-13 for a malformed format); the
 *         failures of YDebugWrite. */
Y_API YResult YDebugLogVA(YTraceEventType level, const YAChar* szSource, const YAChar* szFormat,
                          va_list args) Y_NOEXCEPT;
Y_API YResult YDebugLogVW(YTraceEventType level, const YWChar* szSource, const YWChar* szFormat,
                          va_list args) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup runtime
 * Writes a debug line as YDebugLogV does, the format given as char text (A)
 * or UTF-16 text (W).
 * @param level One of the five single levels, ytetCritical to ytetVerbose.
 * @param hSource The source; NULL or empty leaves it out.
 * @param[in] szFormat The NUL-terminated composite format; NULL for an empty
 *        text.
 * @param args The arguments of the format's items.
 * @return Y_OK; -16 "level is an invalid enum value" for any other level; a
 *         failure of the formatting (-13 for a malformed format); the
 *         failures of YDebugWrite. */
Y_API YResult YDebugLogFormatVA(YTraceEventType level, HYString hSource, const YAChar* szFormat,
                                va_list args) Y_NOEXCEPT;
Y_API YResult YDebugLogFormatVW(YTraceEventType level, HYString hSource, const YWChar* szFormat,
                                va_list args) Y_NOEXCEPT;
/** @} */
/** \ingroup runtime
 * Writes a debug line as YDebugLogV does, with the format's arguments
 * following it.
 * @param level One of the five single levels, ytetCritical to ytetVerbose.
 * @param hSource The source; NULL or empty leaves it out.
 * @param hFormat The composite format; NULL for an empty text.
 * @param ... The arguments of the format's items.
 * @return Y_OK; -16 "level is an invalid enum value" for any other level; a
 *         failure of the formatting (-13 for a malformed format); the
 *         failures of YDebugWrite. */
Y_API YResult YDebugLog(YTraceEventType level, HYString hSource, HYString hFormat, ...) Y_NOEXCEPT;
/** @{ */
/** \ingroup runtime
 * Writes a debug line as YDebugLogV does, the source and the format given as
 * char text (A) or UTF-16 text (W), with the format's arguments following.
 * @param level One of the five single levels, ytetCritical to ytetVerbose.
 * @param[in] szSource The NUL-terminated source; NULL or empty leaves it out.
 * @param[in] szFormat The NUL-terminated composite format; NULL for an empty
 *        text.
 * @param ... The arguments of the format's items.
 * @return Y_OK; -16 "level is an invalid enum value" for any other level; a
 *         failure of the formatting (-13 for a malformed format); the
 *         failures of YDebugWrite. */
Y_API YResult YDebugLogA(YTraceEventType level, const YAChar* szSource, const YAChar* szFormat, ...) Y_NOEXCEPT;
Y_API YResult YDebugLogW(YTraceEventType level, const YWChar* szSource, const YWChar* szFormat, ...) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup runtime
 * Writes a debug line as YDebugLogV does, the format given as char text (A)
 * or UTF-16 text (W), with its arguments following.
 * @param level One of the five single levels, ytetCritical to ytetVerbose.
 * @param hSource The source; NULL or empty leaves it out.
 * @param[in] szFormat The NUL-terminated composite format; NULL for an empty
 *        text.
 * @param ... The arguments of the format's items.
 * @return Y_OK; -16 "level is an invalid enum value" for any other level; a
 *         failure of the formatting (-13 for a malformed format); the
 *         failures of YDebugWrite. */
Y_API YResult YDebugLogFormatA(YTraceEventType level, HYString hSource, const YAChar* szFormat, ...) Y_NOEXCEPT;
Y_API YResult YDebugLogFormatW(YTraceEventType level, HYString hSource, const YWChar* szFormat, ...) Y_NOEXCEPT;
/** @} */

/** \ingroup runtime
 * Makes a fresh definition record of the static type YDebug, which has no
 * instances, for the registry (YTypeRegister calls it through YDebugTypeOf;
 * a program has no need to).
 * @param[out] phType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure. Not
 *        NULL.
 * @return Y_OK; -11 when phType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YDebugDefineType(HYType* phType) Y_NOEXCEPT;
/** \ingroup runtime
 * Hands out the static type YDebug, registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YDebugTypeOf(HYType* phType) Y_NOEXCEPT;

/* ---- Call stacks ---------------------------------------------------------- */

/** One explicit call-stack entry of an error: 32 bytes, its two strings
 * owned by the entry (YCallStackEntryDispose releases them). */
typedef struct YCallStackEntry_ {
  /** @{ */
  /** The return address, the function, the file and the line (0 when
   * unknown). */
  void* Addr;
  HYString Function;
  HYString File;
  YInt32 Line;
  /** @} */
} YCallStackEntry;

/** \ingroup errors
 * Starts the call-stack machinery when the environment variable
 * Y_CALL_STACK_USE_SYMBOLS is set (without it no frames are captured): the
 * symbol search path (the current, Windows and system directories, the
 * symbol path variables, the executable's and the library's directories) and
 * the system's symbol handler.  The core's start runs it, a program does
 * not; a failing step writes a debug line.
 * @return Y_OK, always. */
Y_API YResult YCallStackInit(void) Y_NOEXCEPT;
/** \ingroup errors
 * Stops the symbol handler and frees the search path; the core's stop runs
 * it, a program does not.  A failing step writes a debug line.
 * @return Y_OK, always. */
Y_API YResult YCallStackUninit(void) Y_NOEXCEPT;
/** \ingroup errors
 * Makes the symbol handler read the symbols of the module that holds an
 * address (its directory joins the search path); does nothing while the
 * handler is not started, and writes a debug line for a failing step.
 * @param address An address inside the module. */
Y_API void YCallStackAddModule(const void* address) Y_NOEXCEPT;
/** \ingroup errors
 * Makes the symbol handler drop the symbols of the module that holds an
 * address; does nothing while the handler is not started, and writes a debug
 * line for a failing step.
 * @param address An address inside the module. */
Y_API void YCallStackRemoveModule(const void* address) Y_NOEXCEPT;
/** \ingroup errors
 * Captures the calling thread's return addresses, its own frame and
 * skipFrames more left out.  Reports nothing (a NULL pFrameCount writes a
 * debug line).
 * @param skipFrames The frames above the caller to leave out; below 0 as 0.
 * @param[out] pFrameCount Receives the number of frames, 0 when none was
 *        captured.  Not NULL.
 * @return The frames as an array on the C runtime heap that the caller frees
 *         with free(); NULL when nothing was captured (the symbols not in
 *         use, or a NULL pFrameCount). */
Y_API YUInt64* YCallStackCapture(YInt32 skipFrames, YInt32* pFrameCount) Y_NOEXCEPT;
/** \ingroup errors
 * Writes frames as text, one line a frame with its module, function, file
 * and line as far as the symbols tell: into a new char text, or straight to
 * the debug output.  Reports nothing: a failure writes a debug line.
 * @param[in] arFrames The frames.  Not NULL unless frameCount is 0.
 * @param frameCount The number of frames; 0 or more.
 * @param toDebugOutput Non-zero to write to the debug output instead.
 * @param[out] pLength Receives the text's length (0 on failure); not NULL
 *        unless toDebugOutput is set.
 * @return The NUL-terminated text on the C runtime heap, which the caller
 *         frees with free(); NULL when writing to the debug output, for no
 *         frames, or on failure (NULL frames, a negative count, the symbols
 *         not in use). */
Y_API YAChar* YCallStackToString(const YUInt64* arFrames, YInt32 frameCount, YBoolean toDebugOutput,
                                 YInt32* pLength) Y_NOEXCEPT;
/** \ingroup errors
 * Writes frames as a new char text, as YCallStackToString does without the
 * debug output.
 * @param[in] arFrames The frames.  Not NULL unless frameCount is 0.
 * @param frameCount The number of frames; 0 or more.
 * @param[out] pLength Receives the text's length (0 on failure).  Not NULL.
 * @return The NUL-terminated text on the C runtime heap, which the caller
 *         frees with free(); NULL for no frames or on failure. */
Y_API YAChar* YCallStackToText(const YUInt64* arFrames, YInt32 frameCount, YInt32* pLength) Y_NOEXCEPT;
/** \ingroup errors
 * Writes frames to the debug output, one line a frame, as
 * YCallStackToString does.
 * @param[in] arFrames The frames.  Not NULL unless frameCount is 0.
 * @param frameCount The number of frames; 0 or more. */
Y_API void YCallStackWriteToDebugOutput(const YUInt64* arFrames, YInt32 frameCount) Y_NOEXCEPT;
/** \ingroup errors
 * Gives the current call stack, starting at the caller, as a new string
 * (empty when the symbols are not in use or nothing was captured).
 * @param skipFrames The frames above the caller to leave out; below 0 as 0.
 * @param[out] phValue Receives the text, which the caller releases with
 *        YStringUnref.  Not NULL.
 * @return Y_OK; -11 when phValue is NULL; -4 when the string cannot be
 *         made. */
Y_API YResult YCallStackCaptureToString(YInt32 skipFrames, HYString* phValue) Y_NOEXCEPT;
/** \ingroup errors
 * Gives the module (its load base) that holds an address; a failure writes a
 * debug line.
 * @param address The address.
 * @return The module's handle, NULL when no module holds the address.
 *         Reports nothing. */
Y_API void* YCallStackGetModuleFromAddressRaw(const void* address) Y_NOEXCEPT;
/** \ingroup errors
 * Appends a char text to a growing NUL-terminated buffer on the C runtime
 * heap, which grows in steps as needed.  Reports nothing: an overflow writes
 * a debug line.
 * @param[in,out] ppBuffer The buffer (NULL for a new one), freed by the
 *        caller with free().  Not NULL.
 * @param[in,out] pLength The text's length so far, without the NUL.  Not
 *        NULL.
 * @param[in,out] pCapacity The buffer's capacity.  Not NULL.
 * @param[in] szText The text appended.  Not NULL.
 * @param textLength The text's length; below 0 when it is NUL-terminated.
 * @return Non-zero when appended; Y_FALSE for a NULL argument, an overflow of
 *         the sizes or memory that is not there, the buffer then as it was. */
Y_API YBoolean YCallStackAppendString(YAChar** ppBuffer, YSizeType* pLength, YSizeType* pCapacity,
                                      const YAChar* szText, YSSizeType textLength) Y_NOEXCEPT;
/** \ingroup errors
 * Appends a char text to a growing buffer as YCallStackAppendString does, or
 * writes it to the debug output instead (YDebugWriteRawA).
 * @param toDebugOutput Non-zero to write the text to the debug output.
 * @param[in,out] ppBuffer The buffer (NULL for a new one); not used with
 *        toDebugOutput.
 * @param[in,out] pLength The text's length so far; not used with
 *        toDebugOutput.
 * @param[in,out] pCapacity The buffer's capacity; not used with
 *        toDebugOutput.
 * @param[in] szText The text.  Not NULL.
 * @param textLength The text's length; below 0 when it is NUL-terminated (the
 *        debug output always writes up to the NUL).
 * @return Non-zero when appended or written, else Y_FALSE. */
Y_API YBoolean YCallStackAppendOrWrite(YBoolean toDebugOutput, YAChar** ppBuffer, YSizeType* pLength,
                                       YSizeType* pCapacity, const YAChar* szText, YSSizeType textLength) Y_NOEXCEPT;
/** \ingroup errors
 * Writes a number's digits (capital letters above 9) into a shared buffer,
 * to be used under the symbol lock.
 * @param value The number.
 * @param pad16 Non-zero to pad the digits with 0 to 16 of them.
 * @param base The base, 2 to 36; any other value as 10.
 * @return The NUL-terminated digits in the shared buffer, valid until the
 *         next call; never NULL. */
Y_API const YAChar* YCallStackFormatNumber(YUInt64 value, YBoolean pad16, YInt32 base) Y_NOEXCEPT;
/** \ingroup errors
 * Appends a directory to the symbol search path, unless the path holds it
 * already (compared without case).  Reports nothing.
 * @param[in] szDirectory The directory's chars.  Not NULL.
 * @param length The number of chars; not 0.
 * @return Non-zero when it was appended; Y_FALSE for a NULL or empty
 *         directory, one already there, or a failure to grow the path. */
Y_API YBoolean YCallStackAddToSymPath(const YAChar* szDirectory, YSizeType length) Y_NOEXCEPT;
/** \ingroup errors
 * Appends the directory of a file's path to the symbol search path, as
 * YCallStackAddToSymPath does.
 * @param[in] szPath The path's chars.  Not NULL.
 * @param length The number of chars.
 * @return Non-zero when it was appended; Y_FALSE for a NULL path, one without
 *         a directory, a directory already there or a failure to grow the
 *         path. */
Y_API YBoolean YCallStackAddDirectoryToSymPath(const YAChar* szPath, YSizeType length) Y_NOEXCEPT;

/* ---- Byte order and bit order ----------------------------------------------- */

/** \ingroup runtime
 * Reverses the byte order of a 32-bit float.
 * @param value The float.
 * @return The float with its four bytes reversed. */
Y_API YSingle YMemorySwapBytesSingle(YSingle value) Y_NOEXCEPT;
/** \ingroup runtime
 * Reverses the byte order of a 64-bit float.
 * @param value The float.
 * @return The float with its eight bytes reversed. */
Y_API YDouble YMemorySwapBytesDouble(YDouble value) Y_NOEXCEPT;
/** \ingroup runtime
 * Reverses the two bytes of each 16-bit element of a row; the destination
 * may be the source itself, and neither needs alignment.
 * @param[out] pDstRow The destination.  Not NULL unless count is 0.
 * @param[in] pSrcRow The source.  Not NULL unless count is 0.
 * @param count The number of elements.
 * @return Y_OK; -11 when pSrcRow or pDstRow (checked in that order) is NULL
 *         for a count above 0. */
Y_API YResult YMemorySwapRow16(void* pDstRow, const void* pSrcRow, YSizeType count) Y_NOEXCEPT;
/** \ingroup runtime
 * Reverses the four bytes of each 32-bit element of a row, as
 * YMemorySwapRow16 does.
 * @param[out] pDstRow The destination.  Not NULL unless count is 0.
 * @param[in] pSrcRow The source.  Not NULL unless count is 0.
 * @param count The number of elements.
 * @return Y_OK; -11 when pSrcRow or pDstRow is NULL for a count above 0. */
Y_API YResult YMemorySwapRow32(void* pDstRow, const void* pSrcRow, YSizeType count) Y_NOEXCEPT;
/** \ingroup runtime
 * Reverses the eight bytes of each 64-bit element of a row, as
 * YMemorySwapRow16 does.
 * @param[out] pDstRow The destination.  Not NULL unless count is 0.
 * @param[in] pSrcRow The source.  Not NULL unless count is 0.
 * @param count The number of elements.
 * @return Y_OK; -11 when pSrcRow or pDstRow is NULL for a count above 0. */
Y_API YResult YMemorySwapRow64(void* pDstRow, const void* pSrcRow, YSizeType count) Y_NOEXCEPT;
/** \ingroup runtime
 * Reverses the byte order of each 32-bit float of a row, as
 * YMemorySwapRow32 does.
 * @param[out] pDstRow The destination.  Not NULL unless count is 0.
 * @param[in] pSrcRow The source.  Not NULL unless count is 0.
 * @param count The number of floats.
 * @return Y_OK; -11 when pSrcRow or pDstRow is NULL for a count above 0. */
Y_API YResult YMemorySwapRowSingle(void* pDstRow, const void* pSrcRow, YSizeType count) Y_NOEXCEPT;
/** \ingroup runtime
 * Reverses the byte order of each 64-bit float of a row (the same bytes as
 * YMemorySwapRow64).
 * @param[out] pDstRow The destination.  Not NULL unless count is 0.
 * @param[in] pSrcRow The source.  Not NULL unless count is 0.
 * @param count The number of floats.
 * @return Y_OK; -11 when pSrcRow or pDstRow is NULL for a count above 0. */
Y_API YResult YMemorySwapRowDouble(void* pDstRow, const void* pSrcRow, YSizeType count) Y_NOEXCEPT;
/** \ingroup runtime
 * Complements the bits of each byte of a buffer (0x5A gives 0xA5); the
 * destination may be the source itself.
 * @param[out] pDstBuffer The destination.  Not NULL unless size is 0.
 * @param[in] pSrcBuffer The source.  Not NULL unless size is 0.
 * @param size The number of bytes.
 * @return Y_OK; -11 when pSrcBuffer or pDstBuffer (checked in that order) is
 *         NULL for a size above 0. */
Y_API YResult YMemoryInvertBytes(void* pDstBuffer, const void* pSrcBuffer, YSizeType size) Y_NOEXCEPT;
/** \ingroup runtime
 * Reverses the order of the bits of a byte.
 * @param value The byte.
 * @return The byte with bit 0 and bit 7, 1 and 6, ... exchanged. */
Y_API YUInt8 YMemoryReverseBitsByte(YUInt8 value) Y_NOEXCEPT;
/** \ingroup runtime
 * Reverses the order of the bits of each byte of a buffer (a fill order
 * changed); the destination may be the source itself.
 * @param[out] pDstBuffer The destination.  Not NULL unless size is 0.
 * @param[in] pSrcBuffer The source.  Not NULL unless size is 0.
 * @param size The number of bytes.
 * @return Y_OK; -11 when pSrcBuffer or pDstBuffer (checked in that order) is
 *         NULL for a size above 0. */
Y_API YResult YMemoryReverseBits(void* pDstBuffer, const void* pSrcBuffer, YSizeType size) Y_NOEXCEPT;

/* ---- Threads -------------------------------------------------------------- */

/** \ingroup threads
 * Finds the system's thread-id query and creates the slot of the current
 * thread's object; the core's start runs it, a program does not.
 * @return Y_OK; the code a failure of the system's library calls maps to;
 *         -4 when the slot cannot be made. */
Y_API YResult YThreadInitStatic(void) Y_NOEXCEPT;
/** \ingroup threads
 * Frees the slot of the current thread's object; the core's stop runs it, a
 * program does not.
 * @return Y_OK; the failure of YTlsFree. */
Y_API YResult YThreadUninitStatic(void) Y_NOEXCEPT;
/** \ingroup threads
 * Suspends the calling thread for a number of milliseconds; 0 gives up the
 * rest of its time slice.
 * @param milliseconds The time to sleep; 0 or more.
 * @return Y_OK; -12 "milliseconds is less than zero". */
Y_API YResult YThreadSleep(YInt32 milliseconds) Y_NOEXCEPT;
/** \ingroup threads
 * Gives the calling thread's platform id.
 * @param[out] pValue Receives the id.  Not NULL.
 * @return Y_OK; -11 when pValue is NULL. */
Y_API YResult YThreadGetCurrentId(YSizeType* pValue) Y_NOEXCEPT;

/** The object form of a platform thread; sealed, base YObject. */
typedef struct YThread_* HYThread;

/** \ingroup threads
 * The thread type's disposal: closes the handle the object owns and releases
 * its start callbacks and parameter.  The object functions call it.
 * @param hObject The thread object.  Not NULL.
 * @return Y_OK; -11 when hObject is NULL; -10 "The object is not of the
 *         expected type" for an hObject that is not a thread; the code a
 *         failure to close the handle maps to (the object then keeps it); a
 *         failure of releasing a callback or the parameter. */
Y_API YResult YThreadDispose(HYObject hObject) Y_NOEXCEPT;
/** \ingroup threads
 * Makes a fresh definition record of the thread type for the registry
 * (YTypeRegister calls it through YThreadTypeOf; a program has no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure. Not
 *        NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YThreadDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup threads
 * Hands out the thread type, "YThread" (sealed), registered on its first
 * use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YThreadTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup threads
 * Starts a new thread that runs a start callback (YResult proc(void*
 * pParam)) or, when given, a parameterised one (YResult proc(HYObject
 * hParameter, void* pParam)) with its object parameter; the object keeps
 * references to both callbacks and the parameter.
 * @param hThreadStart The start callback; may be NULL only when
 *        hParameterizedThreadStart is given.
 * @param hParameterizedThreadStart The parameterised start callback; NULL
 *        runs hThreadStart.
 * @param hParameter The object passed to the parameterised callback; may be
 *        NULL.
 * @param[out] phThread Receives the thread's object, which the caller
 *        releases with YObjectUnref (YThreadJoin waits for the thread); NULL
 *        on failure.  Not NULL.
 * @return Y_OK; -11 when both callbacks are NULL (the message names
 *         hThreadStart) or phThread is NULL; -4 when memory runs out; the
 *         code the system's failure to create the thread maps to. */
Y_API YResult YThreadCreateEx(HYCallback hThreadStart, HYCallback hParameterizedThreadStart, HYObject hParameter,
                              HYThread* phThread) Y_NOEXCEPT;
/** \ingroup threads
 * Starts a new thread that runs a start callback, as YThreadCreateEx does.
 * @param hThreadStart The start callback (YResult proc(void* pParam)).  Not
 *        NULL.
 * @param[out] phThread Receives the thread's object, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when hThreadStart or phThread is NULL; -4 when memory
 *         runs out; the code the system's failure to create the thread maps
 *         to. */
Y_API YResult YThreadCreate(HYCallback hThreadStart, HYThread* phThread) Y_NOEXCEPT;
/** \ingroup threads
 * Starts a new thread that runs a procedure with its parameter, as
 * YThreadCreate does with a callback made of them.
 * @param pProc The procedure, of the form YResult proc(void* pParam).  Not
 *        NULL.
 * @param pParam The parameter passed to it; may be NULL.
 * @param[out] phThread Receives the thread's object, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when pProc is NULL (the message names pProc when pParam
 *         is set, else hThreadStart) or phThread is NULL; -4 when memory runs
 *         out; the code the system's failure to create the thread maps to. */
Y_API YResult YThreadCreateProc(YCallbackProc pProc, void* pParam, HYThread* phThread) Y_NOEXCEPT;
/** \ingroup threads
 * Starts a new thread that runs a parameterised start callback with its
 * object parameter, as YThreadCreateEx does.
 * @param hParameterizedThreadStart The callback (YResult proc(HYObject
 *        hParameter, void* pParam)).  Not NULL.
 * @param hParameter The object passed to it; may be NULL.
 * @param[out] phThread Receives the thread's object, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when hParameterizedThreadStart (the message names
 *         hThreadStart) or phThread is NULL; -4 when memory runs out; the code
 *         the system's failure to create the thread maps to. */
Y_API YResult YThreadCreateWithParameter(HYCallback hParameterizedThreadStart, HYObject hParameter,
                                         HYThread* phThread) Y_NOEXCEPT;
/** \ingroup threads
 * Starts a new thread that runs a parameterised procedure with its
 * parameter and object parameter, as YThreadCreateWithParameter does with a
 * callback made of them.
 * @param pProc The procedure, of the form YResult proc(HYObject hParameter,
 *        void* pParam).  Not NULL.
 * @param pParam The parameter passed to it; may be NULL.
 * @param hParameter The object passed to it; may be NULL.
 * @param[out] phThread Receives the thread's object, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when pProc is NULL (the message names pProc when pParam
 *         is set, else hThreadStart) or phThread is NULL; -4 when memory runs
 *         out; the code the system's failure to create the thread maps to. */
Y_API YResult YThreadCreateWithParameterProc(YCallbackProc pProc, void* pParam, HYObject hParameter,
                                             HYThread* phThread) Y_NOEXCEPT;
/** \ingroup threads
 * Makes a thread object over a platform thread handle (the calling thread's
 * pseudo handle is duplicated into a real one the object owns).
 * @param handle The platform thread handle.  Not NULL.
 * @param ownsHandle Non-zero when the object closes the handle when it goes.
 * @param[out] phThread Receives the thread's object, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phThread or handle is NULL; -4 when memory runs out;
 *         the code a failure of the system's handle or id query maps to. */
Y_API YResult YThreadFromHandle(void* handle, YBoolean ownsHandle, HYThread* phThread) Y_NOEXCEPT;
/** \ingroup threads
 * Gives the object of the calling thread: the one it set with
 * YThreadSetCurrent, else a new one over its handle, which becomes its
 * own.
 * @param[out] phThread Receives a new reference to the object, which the
 *        caller releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phThread is NULL (the message names phValue); -4
 *         when memory runs out; the code a failure of the system maps to. */
Y_API YResult YThreadGetCurrent(HYThread* phThread) Y_NOEXCEPT;
/** \ingroup threads
 * Makes an object the calling thread's own (the one YThreadGetCurrent gives),
 * with a reference of its own; its id becomes the calling thread's when it
 * has none yet.
 * @param hThread The object; NULL clears the thread's object.
 * @return Y_OK; the code a failure of the thread-local slot maps to; -10 "The
 *         object is not of the expected type" for an hThread that is not a
 *         thread. */
Y_API YResult YThreadSetCurrent(HYThread hThread) Y_NOEXCEPT;
/** \ingroup threads
 * Waits until the thread has ended.
 * @param hThread The thread's object.  Not NULL.
 * @return Y_OK; -11 when hThread is NULL; -10 "The object is not of the
 *         expected type" for an hThread that is not a thread; the code the
 *         system's failing wait maps to. */
Y_API YResult YThreadJoin(HYThread hThread) Y_NOEXCEPT;
/** \ingroup threads
 * Gives the thread's platform handle, which stays the object's.
 * @param hThread The thread's object.  Not NULL.
 * @param[out] phValue Receives the handle.  Not NULL.
 * @return Y_OK; -11 when hThread or phValue is NULL; -10 "The object is not of
 *         the expected type" for an hThread that is not a thread. */
Y_API YResult YThreadGetHandle(HYThread hThread, void** phValue) Y_NOEXCEPT;
/** \ingroup threads
 * Gives the thread's platform id.
 * @param hThread The thread's object.  Not NULL.
 * @param[out] pValue Receives the id; all bits set until the id has been
 *        obtained.  Not NULL.
 * @return Y_OK; -11 when hThread or pValue is NULL; -10 "The object is not of
 *         the expected type" for an hThread that is not a thread. */
Y_API YResult YThreadGetId(HYThread hThread, YSizeType* pValue) Y_NOEXCEPT;

/* ---- Processor information ------------------------------------------------ */

/** The processor's vendor, from the 12-character CPUID vendor text. */
typedef enum YProcessorVendor_ Y_ENUM_BASE {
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

/** \ingroup runtime
 * Makes a fresh definition record of the processor vendor's enum type for
 * the registry (YTypeRegister calls it through YProcessorVendorTypeOf; a
 * program has no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure. Not
 *        NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YProcessorVendorDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup runtime
 * Hands out the processor vendor's enum type, "YProcessorVendor" (prefix
 * "YPV"), registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YProcessorVendorTypeOf(HYType* phType) Y_NOEXCEPT;

/** \ingroup runtime
 * Makes a fresh definition record of the static type YProcessorInfo, whose
 * static initialisation reads the processor once into a process-wide record
 * (YTypeRegister calls it through YProcessorInfoTypeOf; a program has no
 * need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure. Not
 *        NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YProcessorInfoDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup runtime
 * Hands out the static type YProcessorInfo, registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YProcessorInfoTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup runtime
 * The static initialisation of YProcessorInfo: reads the count of logical
 * processors and the processor's identification (CPUID) into the
 * process-wide record.  The type's first use runs it; the other functions
 * here run it through the type.
 * @return Y_OK, always. */
Y_API YResult YProcessorInfoInitStatic(void) Y_NOEXCEPT;
/** \ingroup runtime
 * Gives the number of logical processors.
 * @param[out] pValue Receives the count.  Not NULL.
 * @return Y_OK; a failure of the type's static initialisation (-7 once the core's stop
 *         has begun, -4); -11 when pValue is NULL. */
Y_API YResult YProcessorInfoGetCount(YInt32* pValue) Y_NOEXCEPT;
/** \ingroup runtime
 * Gives the processor's vendor, found from its 12-character vendor text.
 * @param[out] pValue Receives the vendor, ypvUnknown for a text the library
 *        does not know.  Not NULL.
 * @return Y_OK; -11 when pValue is NULL; a failure of the type's static initialisation (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YProcessorInfoGetVendor(YProcessorVendor* pValue) Y_NOEXCEPT;
/** \ingroup runtime
 * Gives the processor's 12-character vendor text (as "GenuineIntel") as a
 * new string.
 * @param[out] phValue Receives the text, which the caller releases with
 *        YStringUnref.  Not NULL.
 * @return Y_OK; a failure of the type's static initialisation (-7 once the core's stop
 *         has begun, -4); -11 when phValue is NULL (the message names
 *         phString); -4 when the string cannot be allocated. */
Y_API YResult YProcessorInfoGetVendorName(HYString* phValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup runtime
 * Copies the processor's vendor text into the caller's buffer with its NUL,
 * as char text (A) or UTF-16 text (W), or gives its length.
 * @param[out] szValue The buffer of valueSize units; NULL asks for the length
 *        only.
 * @param valueSize The buffer's capacity in units, the NUL included.
 * @return The text's length in units; a failure of the type's static initialisation (-7 once the core's stop
 *         has begun, -4); -10 "valueSize is
 *         insufficient" for a buffer that cannot hold the text and its NUL;
 *         -4 when memory runs out. */
Y_API YResult YProcessorInfoGetVendorNameA(YAChar* szValue, YInt32 valueSize) Y_NOEXCEPT;
Y_API YResult YProcessorInfoGetVendorNameW(YWChar* szValue, YInt32 valueSize) Y_NOEXCEPT;
/** @} */
/** \ingroup runtime
 * Gives the processor's family, model and stepping, the extended fields
 * counted in as the vendor defines them.
 * @param[out] pFamily Receives the family.  Not NULL.
 * @param[out] pModel Receives the model.  Not NULL.
 * @param[out] pStepping Receives the stepping.  Not NULL.
 * @return Y_OK; -11 when pFamily, pModel or pStepping is NULL; a failure of the type's static initialisation (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YProcessorInfoGetModelInfo(YInt32* pFamily, YInt32* pModel, YInt32* pStepping) Y_NOEXCEPT;
/** \ingroup runtime
 * Gives the processor's model name (its brand text, empty when the processor
 * has none) as a new string.
 * @param[out] phValue Receives the text, which the caller releases with
 *        YStringUnref.  Not NULL.
 * @return Y_OK; a failure of the type's static initialisation (-7 once the core's stop
 *         has begun, -4); -11 when phValue is NULL (the message names
 *         phString); -4 when the string cannot be allocated. */
Y_API YResult YProcessorInfoGetModelName(HYString* phValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup runtime
 * Copies the processor's model name into the caller's buffer with its NUL,
 * as char text (A) or UTF-16 text (W), or gives its length.
 * @param[out] szValue The buffer of valueSize units; NULL asks for the length
 *        only.
 * @param valueSize The buffer's capacity in units, the NUL included.
 * @return The text's length in units; a failure of the type's static initialisation (-7 once the core's stop
 *         has begun, -4); -10 "valueSize is
 *         insufficient" for a buffer that cannot hold the text and its NUL;
 *         -4 when memory runs out. */
Y_API YResult YProcessorInfoGetModelNameA(YAChar* szValue, YInt32 valueSize) Y_NOEXCEPT;
Y_API YResult YProcessorInfoGetModelNameW(YWChar* szValue, YInt32 valueSize) Y_NOEXCEPT;
/** @} */
/** \ingroup runtime
 * Tells whether the processor has the SSE instructions.
 * @param[out] pValue Receives Y_TRUE when it has them, else Y_FALSE.  Not
 *        NULL.
 * @return Y_OK; -11 when pValue is NULL; a failure of the type's static initialisation (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YProcessorInfoIsSseSupported(YBoolean* pValue) Y_NOEXCEPT;
/** \ingroup runtime
 * Tells whether the processor has the SSE2 instructions.
 * @param[out] pValue Receives Y_TRUE when it has them, else Y_FALSE.  Not
 *        NULL.
 * @return Y_OK; -11 when pValue is NULL; a failure of the type's static initialisation (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YProcessorInfoIsSse2Supported(YBoolean* pValue) Y_NOEXCEPT;
/** \ingroup runtime
 * Tells whether the processor has the SSE3 instructions.
 * @param[out] pValue Receives Y_TRUE when it has them, else Y_FALSE.  Not
 *        NULL.
 * @return Y_OK; -11 when pValue is NULL; a failure of the type's static initialisation (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YProcessorInfoIsSse3Supported(YBoolean* pValue) Y_NOEXCEPT;
/** \ingroup runtime
 * Tells whether the processor has the SSSE3 instructions.
 * @param[out] pValue Receives Y_TRUE when it has them, else Y_FALSE.  Not
 *        NULL.
 * @return Y_OK; -11 when pValue is NULL; a failure of the type's static initialisation (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YProcessorInfoIsSsse3Supported(YBoolean* pValue) Y_NOEXCEPT;
/** \ingroup runtime
 * Tells whether the processor has the ABM (advanced bit manipulation, LZCNT) instructions.
 * @param[out] pValue Receives Y_TRUE when it has them, else Y_FALSE.  Not
 *        NULL.
 * @return Y_OK; -11 when pValue is NULL; a failure of the type's static initialisation (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YProcessorInfoIsAbmSupported(YBoolean* pValue) Y_NOEXCEPT;
/** \ingroup runtime
 * Tells whether the processor has the POPCNT instructions.
 * @param[out] pValue Receives Y_TRUE when it has them, else Y_FALSE.  Not
 *        NULL.
 * @return Y_OK; -11 when pValue is NULL; a failure of the type's static initialisation (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YProcessorInfoIsPopcntSupported(YBoolean* pValue) Y_NOEXCEPT;
/** \ingroup runtime
 * Tells whether the processor has the SSE4.1 instructions.
 * @param[out] pValue Receives Y_TRUE when it has them, else Y_FALSE.  Not
 *        NULL.
 * @return Y_OK; -11 when pValue is NULL; a failure of the type's static initialisation (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YProcessorInfoIsSse41Supported(YBoolean* pValue) Y_NOEXCEPT;
/** \ingroup runtime
 * Tells whether the processor has the SSE4.2 instructions.
 * @param[out] pValue Receives Y_TRUE when it has them, else Y_FALSE.  Not
 *        NULL.
 * @return Y_OK; -11 when pValue is NULL; a failure of the type's static initialisation (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YProcessorInfoIsSse42Supported(YBoolean* pValue) Y_NOEXCEPT;
/** \ingroup runtime
 * Tells whether the processor has the SSE4a instructions.
 * @param[out] pValue Receives Y_TRUE when it has them, else Y_FALSE.  Not
 *        NULL.
 * @return Y_OK; -11 when pValue is NULL; a failure of the type's static initialisation (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YProcessorInfoIsSse4aSupported(YBoolean* pValue) Y_NOEXCEPT;
/** \ingroup runtime
 * Tells whether the processor has the XOP instructions.
 * @param[out] pValue Receives Y_TRUE when it has them, else Y_FALSE.  Not
 *        NULL.
 * @return Y_OK; -11 when pValue is NULL; a failure of the type's static initialisation (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YProcessorInfoIsXopSupported(YBoolean* pValue) Y_NOEXCEPT;
/** \ingroup runtime
 * Tells directly whether the processor has the SSE instructions; the
 * thread's last error is left as it was.
 * @return Y_TRUE when it has them; Y_FALSE when it has not or the
 *         initialisation fails (that failure passed to YErrorSuppressed). */
Y_API YBoolean YProcessorInfoIsSseSupportedRaw(void) Y_NOEXCEPT;
/** \ingroup runtime
 * Tells directly whether the processor has the SSE2 instructions; the
 * thread's last error is left as it was.
 * @return Y_TRUE when it has them; Y_FALSE when it has not or the
 *         initialisation fails (that failure passed to YErrorSuppressed). */
Y_API YBoolean YProcessorInfoIsSse2SupportedRaw(void) Y_NOEXCEPT;
/** \ingroup runtime
 * Tells directly whether the processor has the SSE3 instructions; the
 * thread's last error is left as it was.
 * @return Y_TRUE when it has them; Y_FALSE when it has not or the
 *         initialisation fails (that failure passed to YErrorSuppressed). */
Y_API YBoolean YProcessorInfoIsSse3SupportedRaw(void) Y_NOEXCEPT;
/** \ingroup runtime
 * Tells directly whether the processor has the SSSE3 instructions; the
 * thread's last error is left as it was.
 * @return Y_TRUE when it has them; Y_FALSE when it has not or the
 *         initialisation fails (that failure passed to YErrorSuppressed). */
Y_API YBoolean YProcessorInfoIsSsse3SupportedRaw(void) Y_NOEXCEPT;
/** \ingroup runtime
 * Tells directly whether the processor has the ABM (advanced bit manipulation, LZCNT) instructions; the
 * thread's last error is left as it was.
 * @return Y_TRUE when it has them; Y_FALSE when it has not or the
 *         initialisation fails (that failure passed to YErrorSuppressed). */
Y_API YBoolean YProcessorInfoIsAbmSupportedRaw(void) Y_NOEXCEPT;
/** \ingroup runtime
 * Tells directly whether the processor has the POPCNT instructions; the
 * thread's last error is left as it was.
 * @return Y_TRUE when it has them; Y_FALSE when it has not or the
 *         initialisation fails (that failure passed to YErrorSuppressed). */
Y_API YBoolean YProcessorInfoIsPopcntSupportedRaw(void) Y_NOEXCEPT;
/** \ingroup runtime
 * Tells directly whether the processor has the SSE4.1 instructions; the
 * thread's last error is left as it was.
 * @return Y_TRUE when it has them; Y_FALSE when it has not or the
 *         initialisation fails (that failure passed to YErrorSuppressed). */
Y_API YBoolean YProcessorInfoIsSse41SupportedRaw(void) Y_NOEXCEPT;
/** \ingroup runtime
 * Tells directly whether the processor has the SSE4.2 instructions; the
 * thread's last error is left as it was.
 * @return Y_TRUE when it has them; Y_FALSE when it has not or the
 *         initialisation fails (that failure passed to YErrorSuppressed). */
Y_API YBoolean YProcessorInfoIsSse42SupportedRaw(void) Y_NOEXCEPT;
/** \ingroup runtime
 * Tells directly whether the processor has the SSE4a instructions; the
 * thread's last error is left as it was.
 * @return Y_TRUE when it has them; Y_FALSE when it has not or the
 *         initialisation fails (that failure passed to YErrorSuppressed). */
Y_API YBoolean YProcessorInfoIsSse4aSupportedRaw(void) Y_NOEXCEPT;
/** \ingroup runtime
 * Tells directly whether the processor has the XOP instructions; the
 * thread's last error is left as it was.
 * @return Y_TRUE when it has them; Y_FALSE when it has not or the
 *         initialisation fails (that failure passed to YErrorSuppressed). */
Y_API YBoolean YProcessorInfoIsXopSupportedRaw(void) Y_NOEXCEPT;

/* ---- Processes and the stopwatch ------------------------------------------ */

/** A process: its platform handle, id, main module file name and name (that
 * file name without directory and extension). One shared object describes
 * the current process. */
typedef struct YProcess_* HYProcess;
/** \ingroup runtime
 * Makes a fresh definition record of the process type for the registry
 * (YTypeRegister calls it through YProcessTypeOf; a program has no need
 * to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure. Not
 *        NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YProcessDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup runtime
 * Hands out the process type, "YProcess" (sealed), registered on its first
 * use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YProcessTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup runtime
 * The process type's static initialisation: finds the system's process-id
 * query and makes the shared object of the current process.  The type's
 * first use runs it; a program does not.
 * @return Y_OK; the code a failure of the system's library calls or of
 *         reading the process maps to; -4 when memory runs out. */
Y_API YResult YProcessInitStatic(void) Y_NOEXCEPT;
/** \ingroup runtime
 * The process type's static uninitialisation: releases the shared object of
 * the current process.  The core's stop runs it; a program does not.
 * @return Y_OK; the failure of releasing the object. */
Y_API YResult YProcessUninitStatic(void) Y_NOEXCEPT;
/** \ingroup runtime
 * The process type's disposal: closes the handle the object owns and
 * releases its names.  The object functions call it.
 * @param hObject The process object.  Not NULL.
 * @return Y_OK; -11 when hObject is NULL; -10 "The object is not of the
 *         expected type" for an hObject that is not a process; the code a
 *         failure to close the handle maps to. */
Y_API YResult YProcessDispose(HYObject hObject) Y_NOEXCEPT;
/** \ingroup runtime
 * Gives the object of the current process, shared by every caller.
 * @param[out] phProcess Receives a new reference to it, which the caller
 *        releases with YObjectUnref.  Not NULL.
 * @return Y_OK; -11 when phProcess is NULL; a failure of the type's static
 *         initialisation (-7 once the core's stop has begun, -4). */
Y_API YResult YProcessGetCurrent(HYProcess* phProcess) Y_NOEXCEPT;
/** \ingroup runtime
 * Makes a process object over a platform process handle, reading its id,
 * its main module's file name and its name.
 * @param handle The platform process handle.  Not NULL.
 * @param ownsHandle Non-zero when the object closes the handle when it goes.
 * @param[out] phProcess Receives the object, which the caller releases with
 *        YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phProcess or handle is NULL; -8 for a module file
 *         name too long to read; -4 when memory runs out; the code a failure
 *         of the system's queries maps to. */
Y_API YResult YProcessFromHandle(void* handle, YBoolean ownsHandle, HYProcess* phProcess) Y_NOEXCEPT;
/** \ingroup runtime
 * Gives the process's platform handle, which stays the object's.
 * @param hProcess The process object.  Not NULL.
 * @param[out] phValue Receives the handle.  Not NULL.
 * @return Y_OK; -11 when hProcess or phValue is NULL; -10 "The object is not of
 *         the expected type" for an hProcess that is not a process. */
Y_API YResult YProcessGetHandle(HYProcess hProcess, void** phValue) Y_NOEXCEPT;
/** \ingroup runtime
 * Gives the process's id.
 * @param hProcess The process object.  Not NULL.
 * @param[out] pValue Receives the id; all bits set when the system cannot be
 *        asked for it.  Not NULL.
 * @return Y_OK; -11 when hProcess or pValue is NULL; -10 "The object is not of
 *         the expected type" for an hProcess that is not a process. */
Y_API YResult YProcessGetId(HYProcess hProcess, YUInt64* pValue) Y_NOEXCEPT;
/** \ingroup runtime
 * Gives the process's name: its main module's file name without directory
 * and extension.
 * @param hProcess The process object.  Not NULL.
 * @param[out] phValue Receives a new reference to the name, which the caller
 *        releases with YStringUnref.  Not NULL.
 * @return Y_OK; -11 when hProcess or phValue is NULL (the message then names
 *         phResultString); -10 "The object is not of the expected type" for an
 *         hProcess that is not a process. */
Y_API YResult YProcessGetName(HYProcess hProcess, HYString* phValue) Y_NOEXCEPT;
/** \ingroup runtime
 * Gives the full file name of the process's main module.
 * @param hProcess The process object.  Not NULL.
 * @param[out] phValue Receives a new reference to the file name, which the
 *        caller releases with YStringUnref.  Not NULL.
 * @return Y_OK; -11 when hProcess or phValue is NULL (the message then names
 *         phResultString); -10 "The object is not of the expected type" for an
 *         hProcess that is not a process. */
Y_API YResult YProcessGetMainModuleFileName(HYProcess hProcess, HYString* phValue) Y_NOEXCEPT;

/** A stopwatch: elapsed time of start and stop intervals in timestamp units
 * (the performance counter, or 100-ns ticks of the system clock without
 * one), in 100-ns ticks and in milliseconds. One user at a time. */
typedef struct YStopwatch_* HYStopwatch;
/** \ingroup runtime
 * Makes a fresh definition record of the stopwatch type for the registry
 * (YTypeRegister calls it through YStopwatchTypeOf; a program has no need
 * to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure. Not
 *        NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YStopwatchDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup runtime
 * Hands out the stopwatch type, registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YStopwatchTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup runtime
 * The stopwatch type's static initialisation: chooses the performance
 * counter when the system has one, else the system clock's 100-ns ticks.
 * The type's first use runs it.
 * @return Y_OK, always. */
Y_API YResult YStopwatchInitStatic(void) Y_NOEXCEPT;
/** \ingroup runtime
 * Gives the current timestamp, in timestamp units.
 * @param[out] pValue Receives the timestamp.  Not NULL.
 * @return Y_OK; -11 when pValue is NULL; a failure of the type's static
 *         initialisation (-7 once the core's stop has begun, -4); the code a
 *         failure of the counter maps to. */
Y_API YResult YStopwatchGetTimestamp(YInt64* pValue) Y_NOEXCEPT;
/** \ingroup runtime
 * Tells whether timestamps come from a high-resolution counter.
 * @param[out] pValue Receives Y_TRUE for the performance counter, Y_FALSE for
 *        the system clock.  Not NULL.
 * @return Y_OK; -11 when pValue is NULL; a failure of the type's static
 *         initialisation (-7 once the core's stop has begun, -4). */
Y_API YResult YStopwatchIsHighResolution(YBoolean* pValue) Y_NOEXCEPT;
/** \ingroup runtime
 * Gives the number of timestamp units per second.
 * @param[out] pValue Receives the frequency (10,000,000 for the system
 *        clock).  Not NULL.
 * @return Y_OK; -11 when pValue is NULL; a failure of the type's static
 *         initialisation (-7 once the core's stop has begun, -4). */
Y_API YResult YStopwatchGetFrequency(YInt64* pValue) Y_NOEXCEPT;
/** \ingroup runtime
 * Creates a stopwatch, stopped at 0.
 * @param[out] phStopwatch Receives the stopwatch, which the caller releases
 *        with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phStopwatch is NULL; -4 when memory runs out. */
Y_API YResult YStopwatchCreate(HYStopwatch* phStopwatch) Y_NOEXCEPT;
/** \ingroup runtime
 * Creates a stopwatch and starts it.
 * @param[out] phStopwatch Receives the stopwatch, which the caller releases
 *        with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phStopwatch is NULL; -4 when memory runs out; the
 *         code a failure of the counter maps to. */
Y_API YResult YStopwatchStartNew(HYStopwatch* phStopwatch) Y_NOEXCEPT;
/** \ingroup runtime
 * Starts a new interval of a stopwatch; a running one goes on as it is.
 * @param hStopwatch The stopwatch.  Not NULL.
 * @return Y_OK; -11 when hStopwatch is NULL; -10 "The object is not of the
 *         expected type" for an hStopwatch that is not a stopwatch; the code a
 *         failure of the counter maps to. */
Y_API YResult YStopwatchStart(HYStopwatch hStopwatch) Y_NOEXCEPT;
/** \ingroup runtime
 * Stops a stopwatch, adding the running interval to its elapsed time; a
 * stopped one stays as it is.
 * @param hStopwatch The stopwatch.  Not NULL.
 * @return Y_OK; -11 when hStopwatch is NULL; -10 "The object is not of the
 *         expected type" for an hStopwatch that is not a stopwatch; the code a
 *         failure of the counter maps to. */
Y_API YResult YStopwatchStop(HYStopwatch hStopwatch) Y_NOEXCEPT;
/** \ingroup runtime
 * Stops a stopwatch and clears its elapsed time.
 * @param hStopwatch The stopwatch.  Not NULL.
 * @return Y_OK; -11 when hStopwatch is NULL; -10 "The object is not of the
 *         expected type" for an hStopwatch that is not a stopwatch. */
Y_API YResult YStopwatchReset(HYStopwatch hStopwatch) Y_NOEXCEPT;
/** \ingroup runtime
 * Clears a stopwatch's elapsed time and starts it again.
 * @param hStopwatch The stopwatch.  Not NULL.
 * @return Y_OK; -11 when hStopwatch is NULL; -10 "The object is not of the
 *         expected type" for an hStopwatch that is not a stopwatch; the code a
 *         failure of the counter maps to. */
Y_API YResult YStopwatchRestart(HYStopwatch hStopwatch) Y_NOEXCEPT;
/** \ingroup runtime
 * Tells whether a stopwatch is running.
 * @param hStopwatch The stopwatch.  Not NULL.
 * @param[out] pValue Receives Y_TRUE while it runs, else Y_FALSE.  Not NULL.
 * @return Y_OK; -11 when hStopwatch or pValue is NULL; -10 "The object is not
 *         of the expected type" for an hStopwatch that is not a stopwatch. */
Y_API YResult YStopwatchIsRunning(HYStopwatch hStopwatch, YBoolean* pValue) Y_NOEXCEPT;
/** \ingroup runtime
 * Gives a stopwatch's elapsed time, the running interval included, in
 * timestamp units.
 * @param hStopwatch The stopwatch.  Not NULL.
 * @param[out] pValue Receives the elapsed time.  Not NULL.
 * @return Y_OK; -11 when hStopwatch or pValue is NULL; -10 "The object is not
 *         of the expected type" for an hStopwatch that is not a stopwatch; the
 *         code a failure of the counter maps to. */
Y_API YResult YStopwatchGetElapsedTimestamps(HYStopwatch hStopwatch, YInt64* pValue) Y_NOEXCEPT;
/** \ingroup runtime
 * Gives a stopwatch's elapsed time, the running interval included, in
 * 100-ns ticks.
 * @param hStopwatch The stopwatch.  Not NULL.
 * @param[out] pValue Receives the elapsed ticks.  Not NULL.
 * @return Y_OK; -11 when hStopwatch or pValue is NULL; -10 "The object is not
 *         of the expected type" for an hStopwatch that is not a stopwatch; the
 *         code a failure of the counter maps to. */
Y_API YResult YStopwatchGetElapsed(HYStopwatch hStopwatch, YInt64* pValue) Y_NOEXCEPT;
/** \ingroup runtime
 * Gives a stopwatch's elapsed time, the running interval included, in whole
 * milliseconds.
 * @param hStopwatch The stopwatch.  Not NULL.
 * @param[out] pValue Receives the elapsed milliseconds.  Not NULL.
 * @return Y_OK; -11 when hStopwatch or pValue is NULL; -10 "The object is not
 *         of the expected type" for an hStopwatch that is not a stopwatch; the
 *         code a failure of the counter maps to. */
Y_API YResult YStopwatchGetElapsedMilliseconds(HYStopwatch hStopwatch, YInt64* pValue) Y_NOEXCEPT;

/* ---- Dynamic libraries ------------------------------------------------------ */

/** A loaded executable or library module: its platform module handle (the
 * module's load base) and whether the object owns one load-count reference
 * of it, released at disposal. Loading never searches the current directory:
 * a name with a directory part loads exactly that file, a bare name is
 * searched in the host's system places only. */
typedef struct YDll_* HYDll;
/** \ingroup runtime
 * Makes a fresh definition record of the module type for the registry
 * (YTypeRegister calls it through YDllTypeOf; a program has no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure. Not
 *        NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YDllDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup runtime
 * Hands out the module type, registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YDllTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup runtime
 * The module type's static initialisation: finds the system's module
 * look-ups by name and by address.  The type's first use runs it; a program
 * does not.
 * @return Y_OK; the code a failure of the system's library calls maps to. */
Y_API YResult YDllInitStatic(void) Y_NOEXCEPT;
/** \ingroup runtime
 * The module type's disposal: releases the load-count reference the object
 * owns.  The object functions call it.
 * @param hObject The module object.  Not NULL.
 * @return Y_OK; -11 when hObject is NULL; -10 "The object is not of the
 *         expected type" for an hObject that is not a library; the code the
 *         system's failure to release the module maps to. */
Y_API YResult YDllDispose(HYObject hObject) Y_NOEXCEPT;
/** \ingroup runtime
 * Loads a module file into a new object that owns one load-count reference;
 * a name with a directory part loads exactly that file, a bare name is
 * searched in the host's system places only (never the current directory).
 * @param hFileName The file name.  Not NULL, empty or white space.
 * @param[out] phDll Receives the module, which the caller releases with
 *        YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -10 "The specified path is NULL, empty string or white space"
 *         or "The specified path has embedded NULL characters"; -11 when
 *         phDll is NULL; the code the system's load failure maps to (-27 for
 *         a module or a library it needs not found, -26 for a file that is not
 *         a module); -4 when memory runs out. */
Y_API YResult YDllLoad(HYString hFileName, HYDll* phDll) Y_NOEXCEPT;
/** @{ */
/** \ingroup runtime
 * Loads a module file named by char text (A) or UTF-16 text (W), as
 * YDllLoad does.
 * @param[in] szFileName The NUL-terminated file name.  Not NULL or empty.
 * @param[out] phDll Receives the module, which the caller releases with
 *        YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -10 "The specified path is NULL, empty string or white space";
 *         -11 when phDll is NULL; the code the system's load failure maps to
 *         (-27, -26); -4 when memory runs out. */
Y_API YResult YDllLoadA(const YAChar* szFileName, HYDll* phDll) Y_NOEXCEPT;
Y_API YResult YDllLoadW(const YWChar* szFileName, HYDll* phDll) Y_NOEXCEPT;
/** @} */
/** \ingroup runtime
 * Gives a module that is loaded already, with a load-count reference of the
 * object's own; a bare name finds a module by its file name without
 * directory.
 * @param hFileName The module's file name; NULL or empty for the executable.
 * @param[out] phDll Receives the module, which the caller releases with
 *        YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -10 "The specified path has embedded NULL characters" or
 *         "The specified path is NULL, empty string or white space" (for a
 *         name of white space); -11 when phDll is NULL; the code the system's
 *         failure maps to (-27 for a module that is not loaded); -4 when
 *         memory runs out. */
Y_API YResult YDllGetLoaded(HYString hFileName, HYDll* phDll) Y_NOEXCEPT;
/** @{ */
/** \ingroup runtime
 * Gives a module that is loaded already, named by char text (A) or UTF-16
 * text (W), as YDllGetLoaded does.
 * @param[in] szFileName The NUL-terminated file name; NULL or empty for the
 *        executable.
 * @param[out] phDll Receives the module, which the caller releases with
 *        YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -10 "The specified path is NULL, empty string or white space"
 *         for a name of white space; -11 when phDll is NULL; the code the
 *         system's failure maps to (-27 for a module that is not loaded); -4
 *         when memory runs out. */
Y_API YResult YDllGetLoadedA(const YAChar* szFileName, HYDll* phDll) Y_NOEXCEPT;
Y_API YResult YDllGetLoadedW(const YWChar* szFileName, HYDll* phDll) Y_NOEXCEPT;
/** @} */
/** \ingroup runtime
 * Makes a module object over a platform module handle.
 * @param handle The module handle (its load base).  Not NULL.
 * @param ownsHandle Non-zero when the object releases one load-count
 *        reference of the module when it goes.
 * @param[out] phDll Receives the module, which the caller releases with
 *        YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phDll or handle is NULL; -4 when memory runs out. */
Y_API YResult YDllFromHandle(void* handle, YBoolean ownsHandle, HYDll* phDll) Y_NOEXCEPT;
/** \ingroup runtime
 * Gives the module that contains a code address, with a load-count
 * reference of the object's own.
 * @param pAddress The address.
 * @param[out] phDll Receives the module, which the caller releases with
 *        YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phDll is NULL; the code the system's failure maps to
 *         when no module holds the address; -4 when memory runs out. */
Y_API YResult YDllGetFromAddress(const void* pAddress, HYDll* phDll) Y_NOEXCEPT;
/** \ingroup runtime
 * Gives the module's platform handle (its load base), which stays the
 * object's.
 * @param hDll The module.  Not NULL.
 * @param[out] phValue Receives the handle.  Not NULL.
 * @return Y_OK; -11 when hDll or phValue is NULL; -10 "The object is not of the
 *         expected type" for an hDll that is not a library. */
Y_API YResult YDllGetHandle(HYDll hDll, void** phValue) Y_NOEXCEPT;
/** \ingroup runtime
 * Finds an exported procedure of a module by its name.
 * @param hDll The module.  Not NULL.
 * @param hName The procedure's name.  Not NULL or empty.
 * @param[out] pAddr Receives the procedure's address, NULL when the module
 *        exports none of that name (which is a success).  Not NULL.
 * @return Y_OK; -10 "hName is NULL or an empty string"; -11 when pAddr or hDll
 *         is NULL; -10 "The object is not of the expected type" for an hDll
 *         that is not a library; the code another failure of the system maps
 *         to; -4 when memory runs out. */
Y_API YResult YDllGetProcAddress(HYDll hDll, HYString hName, void** pAddr) Y_NOEXCEPT;
/** @{ */
/** \ingroup runtime
 * Finds an exported procedure of a module by its name given as char text (A)
 * or UTF-16 text (W), as YDllGetProcAddress does.
 * @param hDll The module.  Not NULL.
 * @param[in] szName The NUL-terminated name.  Not NULL or empty.
 * @param[out] pAddr Receives the procedure's address, NULL when the module
 *        exports none of that name.  Not NULL.
 * @return Y_OK; -10 "hName is NULL or an empty string"; -11 when pAddr or hDll
 *         is NULL; -10 "The object is not of the expected type" for an hDll
 *         that is not a library; the code another failure of the system maps
 *         to; -4 when memory runs out. */
Y_API YResult YDllGetProcAddressA(HYDll hDll, const YAChar* szName, void** pAddr) Y_NOEXCEPT;
Y_API YResult YDllGetProcAddressW(HYDll hDll, const YWChar* szName, void** pAddr) Y_NOEXCEPT;
/** @} */
/** \ingroup runtime
 * Gives the file name of a library name: kept as it is when it has a
 * directory part or a dot, else with the host's extension appended (".dll";
 * ".so" on POSIX).
 * @param hName The library name; NULL as empty (which gives the extension
 *        alone).
 * @param[out] phResult Receives the file name as a new reference, which the
 *        caller releases with YStringUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phResult is NULL; -4 when memory runs out. */
Y_API YResult YDllMakeFileName(HYString hName, HYString* phResult) Y_NOEXCEPT;
/** @{ */
/** \ingroup runtime
 * Gives the file name of a library name given as char text (A) or UTF-16
 * text (W), as YDllMakeFileName does.
 * @param[in] szPath The NUL-terminated library name.  Not NULL.
 * @param[out] phResult Receives the file name, which the caller releases with
 *        YStringUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when szPath or phResult is NULL; -4 when memory runs
 *         out. */
Y_API YResult YDllMakeFileNameA(const YAChar* szPath, HYString* phResult) Y_NOEXCEPT;
Y_API YResult YDllMakeFileNameW(const YWChar* szPath, HYString* phResult) Y_NOEXCEPT;
/** @} */
/** \ingroup runtime
 * Gives the full file name of a loaded module as a new string.
 * @param hModule The module's handle; NULL for the executable.
 * @param[out] phFileName Receives the file name, which the caller releases
 *        with YStringUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phFileName is NULL; -10 "MAX_PATH is insufficient
 *         for GetModuleFileName" for a name that fills the platform's buffer
 *         (260 units on Windows, 4096 on POSIX); the code the system's
 *         failure maps to; -4 when memory runs out. */
Y_API YResult YDllGetModuleFileName(void* hModule, HYString* phFileName) Y_NOEXCEPT;
/** \ingroup runtime
 * Gives the full file name of the module that contains a code address as a
 * new string.
 * @param pAddress The address.
 * @param[out] phFileName Receives the file name, which the caller releases
 *        with YStringUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phFileName is NULL; a failure of the module type's
 *         static initialisation; the code the system's failure maps to when
 *         no module holds the address; the failures of
 *         YDllGetModuleFileName. */
Y_API YResult YDllGetFileNameFromAddress(const void* pAddress, HYString* phFileName) Y_NOEXCEPT;

/* ---- The core's start and stop ------------------------------------------------ */

/** \ingroup runtime
 * Starts the core, counted: the first start initialises it (YCoreInit) and
 * registers its module, later ones only count.  The library's entry point
 * starts it when the library is loaded; a program may hold it running for
 * its own work with a start and a matching YCoreStop.  A failed first start
 * is undone as a stop.  Any thread may start and stop the core, many at
 * once: each start and stop counts, and a start returns only once the core
 * it counted is running.  A stop that ends the count shuts the core down for
 * good, so a program's pairs run inside a start held for their whole time
 * (the entry point's, or one of the program's own).
 * @return Y_OK; -8 when the count is at its largest; -7 "YCore was shutted
 *         down" once the core has been stopped (it never starts again in the
 *         process); a failure of the initialisation (-4). */
Y_API YResult YCoreStart(void) Y_NOEXCEPT;
/** \ingroup runtime
 * Stops the core, counted: the last stop runs the modules' thread stops and
 * shuts the core down (YCoreShutdown); the others only count.  Any thread
 * may call it, as YCoreStart; no other call may still run on another thread
 * when the last stop comes.
 * @param processEnding Non-zero when the process is exiting: the modules'
 *        procedures run, nothing is released.
 * @return Y_OK; the first failure of a module's stop or of the shut-down. */
Y_API YResult YCoreStop(YBoolean processEnding) Y_NOEXCEPT;
/** \ingroup runtime
 * The core's one-time initialisation, run by its first start: reads the
 * switches Y_CORE_USE_DEBUG_OUTPUT and Y_ERROR_USE_DEBUG_OUTPUT and starts the
 * core units in their fixed order (thread-local storage, call stacks, errors,
 * threads, locks, strings, tracing, the module registry, the types); a
 * program does not call it.
 * @return Y_OK (also when it is running already); -7 "YCore was shutted
 *         down" once the shut-down has begun; the first failure of a unit's
 *         start-up (-4). */
Y_API YResult YCoreInit(void) Y_NOEXCEPT;
/** \ingroup runtime
 * The core's shut-down, run by its last stop: the plug-in managers, then the
 * modules' uninit procedures last to first, then the units' shut-down hooks;
 * a program does not call it.  It runs once; later calls do nothing.
 * @param processEnding Non-zero when the process is exiting: only the
 *        modules' uninit procedures run, and nothing is released.
 * @return Y_OK; the first failure of a step, which ends the shut-down. */
Y_API YResult YCoreShutdown(YBoolean processEnding) Y_NOEXCEPT;
/** \ingroup runtime
 * A thread's start, counted per thread: the first runs the modules' thread
 * start procedures (undone when one fails); a program does not call it.  A
 * thread that ends with its count above 0 gets its last stop then.
 * @return Y_OK; -8 when the thread's count is at its largest; the failure
 *         of a module's thread start or of the thread-local count. */
Y_API YResult YCoreThreadStart(void) Y_NOEXCEPT;
/** \ingroup runtime
 * A thread's stop, counted per thread: the last runs the modules' thread
 * stop procedures and releases the thread's per-thread values (its last
 * error, its trace event cache); a program does not call it.  A thread that
 * ends without it has the same done when it ends: its values are released
 * then, and its last stop run when it still counts a start.  A stop before
 * the end leaves nothing for the end to do.
 * @return Y_OK; the failure of a module's thread stop or of the thread-local
 *         count. */
Y_API YResult YCoreThreadStop(void) Y_NOEXCEPT;
/** \ingroup runtime
 * Gives the core's registered module, "YCore", starting the core when it is
 * not running (a failed start is undone).
 * @param[out] phModule Receives a new reference to the module, which the
 *        caller releases with YObjectUnref; NULL on failure.  NULL only
 *        starts the core.
 * @return Y_OK; -7 "YCore was shutted down" once the core has been stopped;
 *         a failure of the core's start (-4). */
Y_API YResult YCoreModuleOf(HYModule* phModule) Y_NOEXCEPT;
/** \ingroup runtime
 * Creates the core's module and fills its descriptor (YCoreModuleDescribe);
 * the registry calls it through YCoreModuleOf, a program does not.
 * @param[out] phModule Receives the new module, which the caller releases
 *        with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phModule is NULL; -4 when memory runs out. */
Y_API YResult YCoreModuleCreate(HYModule* phModule) Y_NOEXCEPT;
/** \ingroup runtime
 * Fills a module's descriptor as the core's: its options, its init and
 * uninit procedures, its name and title "YCore", product, company,
 * copyright and version 4.1.0.0.
 * @param hModule The module.  Not NULL.
 * @return Y_OK; -11 when hModule is NULL; -10 "The object is not of the
 *         expected type" for an hModule that is not a module; the first failure
 *         of a setter (-4). */
Y_API YResult YCoreModuleDescribe(HYModule hModule) Y_NOEXCEPT;
/** \ingroup runtime
 * The core module's init procedure: creates the trace sources of reported
 * errors, "Core/Error" and "Core/ErrorSuppressed" (level Error), which reads
 * the trace configuration once.  The registry calls it.
 * @return Y_OK; the failure to create a source (-4). */
Y_API YResult YCoreModuleInit(void) Y_NOEXCEPT;
/** \ingroup runtime
 * The core module's uninit procedure: releases the two trace sources of
 * reported errors.  The registry calls it.
 * @param processEnding Non-zero when the process is exiting: nothing is
 *        released.
 * @return Y_OK; the failure of releasing a source. */
Y_API YResult YCoreModuleUninit(YBoolean processEnding) Y_NOEXCEPT;
/** The information record of a module, char form (532 bytes); the wide form
 * YLibraryInfoW has the same fields. */
typedef struct YLibraryInfoA_ {
  /** @{ */
  /** The module's title, name, company and copyright as NUL-terminated
   * texts. */
  YAChar Title[128];
  YAChar Name[128];
  YAChar Company[64];
  YAChar Copyright[192];
  /** @} */
  /** @{ */
  /** The module's version: major, minor, build and revision. */
  YInt32 VersionMajor;
  YInt32 VersionMinor;
  YInt32 VersionBuild;
  YInt32 VersionRevision;
  /** @} */
  /** Always 0. */
  YAChar Terminator; /**< always 0 */
} YLibraryInfoA;

/** The information record of a module, wide form (1044 bytes), the fields of
 * YLibraryInfoA in UTF-16. */
typedef struct YLibraryInfoW_ {
  /** @{ */
  /** The module's title, name, company and copyright as NUL-terminated
   * texts. */
  YWChar Title[128];
  YWChar Name[128];
  YWChar Company[64];
  YWChar Copyright[192];
  /** @} */
  /** @{ */
  /** The module's version: major, minor, build and revision. */
  YInt32 VersionMajor;
  YInt32 VersionMinor;
  YInt32 VersionBuild;
  YInt32 VersionRevision;
  /** @} */
  /** Always 0. */
  YWChar Terminator; /**< always 0 */
} YLibraryInfoW;

/** \ingroup runtime
 * Fills the caller's record with the core's information, char form: its
 * title and name "YCore", company and copyright, and the library's version,
 * VersionMajor, VersionMinor and VersionBuild equal to YBIO_VERSION_MAJOR,
 * _MINOR and _PATCH of the version header it was built with (VersionRevision
 * 0).  Compare them with core/version.h to check the library a program
 * loaded.
 * @param[out] pInfo The record (the core's texts fit their fields).  Not
 *        NULL.
 * @return Y_OK; -11 when pInfo is NULL; a failure of the core's start (-7
 *         once it has been stopped); -4 when memory runs out. */
Y_API YResult YCoreGetInfoA(YLibraryInfoA* pInfo) Y_NOEXCEPT;
/** \ingroup runtime
 * Fills the caller's record with the core's information, UTF-16 form, as
 * YCoreGetInfoA does.
 * @param[out] pInfo The record.  Not NULL.
 * @return Y_OK; -11 when pInfo is NULL; a failure of the core's start (-7
 *         once it has been stopped); -4 when memory runs out. */
Y_API YResult YCoreGetInfoW(YLibraryInfoW* pInfo) Y_NOEXCEPT;
/** \ingroup runtime
 * Reads an environment variable into the shared raw buffer of 260 chars,
 * before or without the error machinery; nothing is reported.
 * @param[in] szName The variable's NUL-terminated name; NULL gives NULL.
 * @param[out] pLength Receives the value's length, 0 for none; may be NULL.
 * @return The value in the shared buffer, valid until the next raw query;
 *         NULL for an absent or empty value or one of 260 chars or more. */
Y_API const YAChar* YCoreGetEnvironmentVariableRaw(const YAChar* szName, YInt32* pLength) Y_NOEXCEPT;
/** \ingroup runtime
 * Reads the current directory into the shared raw buffer of 260 chars; a
 * failure writes one debug line and records no last error.
 * @param[out] pLength Receives the text's length, 0 on failure; may be NULL.
 * @return The directory in the shared buffer, valid until the next raw
 *         query; NULL on failure or when it does not fit. */
Y_API const YAChar* YCoreGetCurrentDirectoryRaw(YInt32* pLength) Y_NOEXCEPT;
/** \ingroup runtime
 * Reads the Windows directory (on POSIX the platform layer's stand-in for
 * it) into the shared raw buffer of 260 chars; a failure writes one debug
 * line and records no last error.
 * @param[out] pLength Receives the text's length, 0 on failure; may be NULL.
 * @return The directory in the shared buffer, valid until the next raw
 *         query; NULL on failure or when it does not fit. */
Y_API const YAChar* YCoreGetWindowsDirectoryRaw(YInt32* pLength) Y_NOEXCEPT;
/** \ingroup runtime
 * Reads the system directory (on POSIX the platform layer's stand-in for it)
 * into the shared raw buffer of 260 chars; a failure writes one debug line
 * and records no last error.
 * @param[out] pLength Receives the text's length, 0 on failure; may be NULL.
 * @return The directory in the shared buffer, valid until the next raw
 *         query; NULL on failure or when it does not fit. */
Y_API const YAChar* YCoreGetSystemDirectoryRaw(YInt32* pLength) Y_NOEXCEPT;
/** \ingroup runtime
 * Reads a module's file name into the shared raw buffer of 260 chars; no
 * last error is recorded.
 * @param hModule The module's handle; NULL for the executable.
 * @param[out] pLength Receives the name's length, 0 on failure; may be NULL.
 * @param reportFailure Non-zero to write a debug line on failure.
 * @return The file name in the shared buffer, valid until the next raw
 *         query; NULL on failure or for a name of 260 chars or more. */
Y_API const YAChar* YCoreGetModuleFileNameRaw(void* hModule, YInt32* pLength, YBoolean reportFailure) Y_NOEXCEPT;
/** \ingroup runtime
 * Finds the file name part of a UTF-16 path: what follows its last '\\', '/'
 * or ':' after the first character.
 * @param[in] szPath The path; NULL gives NULL.
 * @param length The path's length in units; below 0 when it is
 *        NUL-terminated.
 * @param[out] pLength Receives the part's length (0 when the path ends in a
 *        separator, or for NULL); may be NULL.
 * @return A pointer into szPath after its last separator; NULL for a NULL
 *         path or one without a separator after its first character. */
Y_API const YWChar* YCoreGetFileNamePart(const YWChar* szPath, YInt32 length, YInt32* pLength) Y_NOEXCEPT;

#endif
