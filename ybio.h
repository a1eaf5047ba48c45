/** \mainpage The C interface
 *
 * ybio reads fingerprint images, extracts templates from them and matches
 * them, behind a plain C interface: every public function is a C function
 * that never throws, declared in one of the headers that this one includes
 * (one page each under Files, and one page a subject under Modules).  A
 * program compiles with -I<prefix>/include (what `pkg-config --cflags
 * ybio` and the CMake target ybio::ybio give), writes `#include <ybio/ybio.h>` (or one header, as
 * `#include <ybio/core/core.h>`) and links with -lybio.  core/version.h
 * names the version it compiles against; YCoreGetInfoA reports the version
 * of the library it runs with.  The example match_fingerprints.c shows a
 * whole program.  What follows holds for every function; a function's own
 * comment says only what it adds.
 *
 * \section results Results and the last error
 * A function returns a YResult unless its declaration says otherwise.
 * Y_OK (0) is success; a function that also answers with its result (a
 * length, a count, a new reference count, a Boolean) says so, and that
 * answer is 0 or more.  A failure is below 0: one of the Y_E_ codes of
 * core/core.h, tested with Y_FAILED and Y_SUCCEEDED (never compare with
 * Y_OK alone).  A failing function records the failure as the calling
 * thread's last error, an HYError with the code, a message, the name of
 * the parameter at fault and the call stack: YErrorGetLast moves it out
 * (release it with YObjectUnref), YErrorGetMessageA and YErrorGetMessageW
 * copy its message, YErrorGetDefaultMessageA a code's standing text.  Read
 * it right after the failure: the next failure on the thread replaces it.
 * The functions named ...Raw return their answer directly, record nothing
 * and give a fallback (0, NULL, -1) where they cannot answer.
 *
 * The exceptions: the error functions and the message getters of
 * core/core.h record no last error of their own.  They return their
 * failure's code and leave the thread's last error as it was: the readers
 * of an HYError (YErrorGetCode, YErrorGetMessageA and the other
 * YErrorGet... of an error), YErrorGetLast, the reporting functions
 * (YErrorSetLast and its forms, YErrorSetLastObject, YErrorTrace), and the
 * message getters YErrorGetDefaultMessage, YErrorGetSysMessage,
 * YErrorGetWin32Message, YErrorGetMacOSMessage, YErrorGetExternalMessage
 * and their A and W forms.  So YErrorGetSysMessageA with a buffer too small
 * returns -10, and YErrorGetLast then gives the error before it (or none).
 * Their entries (topic Errors and the last error) say so.
 *
 * Any function may return the general codes without saying so: -11
 * Y_E_ARGUMENT_NULL for a NULL where a handle or a pointer is needed
 * (message "<parameter> is NULL"), -4 Y_E_OUT_OF_MEMORY, -10
 * Y_E_INVALID_ARGUMENT and -12 Y_E_ARGUMENT_OUT_OF_RANGE for an argument
 * outside what the function takes, -16 Y_E_ARGUMENT_ENUM for a value that is
 * not of its enum, and -2 Y_E_CORE_ERROR for an internal failure.  A
 * function's comment names the codes it returns beyond these.
 *
 * \section handles Handles and reference counts
 * Objects are handles: HYObject and the names of its kinds (HYFRecord,
 * HYFExtractor, HYMatcher, ...; an image is an HYObject; those declared as
 * a struct of their own, such as HYError, HYType, HYModule and HYStream, are
 * cast to HYObject to be released).  Each is reference counted: a function that
 * hands out a handle (a Create, a Get of an object, a Clone) gives the caller
 * a reference of its own (the NoRef and Raw forms lend the handle instead,
 * and the caller releases nothing), YObjectRef adds one and YObjectUnref
 * releases one;
 * the object is freed when its last reference goes.  A handle passed in is
 * borrowed for the call: the callee takes a reference of its own if it
 * keeps the object.  Strings (HYString) are counted the same way and
 * released with YStringUnref; a NULL HYString reads as the empty string,
 * except where a function needs a text to work on.  Those refuse a NULL
 * string with -11 Y_E_ARGUMENT_NULL: the string
 * of YStringReaderCreate and YJsonReaderCreateFromString ("hValue is NULL"),
 * the file name of YStreamWriterCreateFromFile,
 * YStreamWriterCreateFromFileEx, YStreamWriterCreateFromFileWithEncoding,
 * YTextWriterTraceListenerCreateFromFile and
 * YTextWriterTraceListenerCreateFromFileEx, the host of YSocketConnect and
 * YSocketSendTo, and the listener's name of YTraceFindListener ("szName is
 * NULL") and YTraceSourceRemoveListener ("hValue is NULL"); their A and W
 * forms pass a NULL text on as a NULL string.  The functions that open a
 * file by its path, such as YFileStreamCreate and
 * YStreamReaderCreateFromFile, take a NULL path as the empty one and refuse
 * it with -10 "The specified path is NULL, empty string or white space".
 *
 * A handle's kind is checked.  To a C compiler most handles are HYObject
 * (HYFRecord, HYMatcher, an image, a value), so an object of one kind can
 * reach a function that wants another without a warning.  Every function
 * that reads or writes the fields of an object of a given type (or calls
 * its type's slots) first checks that each handle it is given is an
 * instance of that type or of a type derived from it, and refuses another
 * object with -10 Y_E_INVALID_ARGUMENT "The object is not of the expected
 * type" before it reads or writes the object; a NULL handle keeps its
 * -11.  The entry of each such function says so.  The exceptions:
 * - the functions that take an object of any type (the YObject functions,
 *   and the parameters an entry says may be any object, as the faces,
 *   irises and voices parts of a template) check nothing more;
 * - a refusal the type gives its own code or message keeps it, and the
 *   entry names it: the NIST_Com ("hNistCom is not a NIST_Com") and WSQ
 *   information ("hInfo is not a WSQ_Info") functions, the pixels of the
 *   sealed RGB, grayscale and monochrome images ("hImage is not a
 *   Y_RGB_Image" and the like), the stream readers and writers (-7), the
 *   identification's matching details (-10 "Matching details handle is not
 *   the same as returned by the last call to YMIdentifyStartEx()");
 * - the error readers and the reporting functions, which record no last
 *   error, refuse another object with -10 and leave the last error as it
 *   was, and the ...Raw forms give their fallback for it as for NULL.
 * The check reads the object's type: it finds an object of another kind,
 * not a pointer that is no object at all or one already released.
 *
 * A callback (HYCallback) is not an object: it is a procedure and its
 * parameter made into a counted handle by YCallbackCreate, cloned with
 * YCallbackClone and released with YCallbackUnref, and the functions that
 * take one (the disposing, owner-changed and property-changed callbacks,
 * the free, hash and equality callbacks of pointer values, ...) do not
 * check it: another handle given as a callback, an object among them, is
 * called or released as one, which may crash.
 *
 * An object that would come to hold itself, directly or through the
 * objects it holds (a property bag's values, a boxed value's objects, a
 * template's parts), is refused where it would be added, with -10 "The
 * object would contain itself": it could never be freed, and every walk
 * over it (its size, its text, its saving) would not end.
 *
 * \section release Who releases what
 * - an object handle handed out: YObjectUnref;
 * - a string handle: YStringUnref;
 * - a memory block handed out (a record saved to new memory, an array of
 *   values, a text copied to a new buffer): YMemoryFree (YMemoryFreeAligned
 *   for the aligned allocations);
 * - an array of handles handed out with its count: YObjectFreeArray (of
 *   strings: YStringFreeArray), which releases each handle and frees the
 *   array;
 * - a value structure filled by the library (a call-stack entry, a
 *   property value, a struct value): its own Dispose function;
 * - text copied into a caller buffer, and everything the caller allocated:
 *   the caller's.
 *
 * \section text The A and W forms and their text
 * A function that takes or gives text comes as a pair: the A form with
 * YAChar (char) text, the W form with YWChar text, UTF-16 code units
 * (char16_t in C++), and often a form with an HYString.  The A forms take
 * and give text in the library's ANSI code page, which is a fixed
 * Windows-1252 table on every system, Linux included, never the locale's
 * and never UTF-8: decoding never fails (the five bytes the code page
 * leaves undefined become U+0081, U+008D, U+008F, U+0090 and U+009D), and
 * encoding is strict: a character outside the table is an error, with no
 * substitute.  A program with UTF-8 text (a file name on Linux) converts it
 * to UTF-16 with the YEncoding functions of core/text.h (yeUtf8) and calls
 * the W form.  A form copying text into a caller buffer of valueSize units
 * writes it with its NUL and returns its length; a NULL buffer asks for the
 * length only; a buffer too small fails with -10 "valueSize is
 * insufficient".
 *
 * \section out Out-parameters
 * Results are handed back through out-parameters, named pValue, phValue
 * and the like.  After a failure an out-parameter holds nothing for the
 * caller to release: read none of them, and release nothing from them
 * (initialising handles to NULL before the call keeps the clean-up simple).
 * An out-parameter a comment calls optional may be NULL.
 *
 * \section threads Threads
 * Functions on different objects may run on several threads at once.  The
 * reference counts are atomic: a handle may be referenced and released on
 * any thread, and the last error is each thread's own.  One object is used
 * by one thread at a time unless its header says otherwise (an extractor
 * never extracts on two threads at once; streams and text writers take no
 * lock; the synchronised streams and readers of core/io.h do).  The core is
 * started when the library is loaded; YCoreStart and YCoreStop are counted,
 * on any thread, so a program may hold the core running for its own work.
 * A thread needs no start or stop of its own: what the library keeps for it
 * (its last error, its trace event cache) is released when it ends.
 *
 * \section types Types
 * Every type of the library, object or value, is a registered HYType with
 * a pair of functions.  `NameTypeOf` registers the type on its first use and
 * hands out a new reference to it (release it with YObjectUnref), the
 * handle that the type, value and property functions take (YTypeIsInstance,
 * the boxed values of core/values.h); `NameDefineType` is the type's
 * definition, which makes a fresh record for the registry (YTypeRegister
 * calls it through TypeOf; a program has no need to).
 *
 * \section pages The reference's pages
 * Beside the entries of the headers, the reference holds what the library
 * and its programs do as a whole (README.md, the first page to read, links
 * to each by its title):
 * - \ref host_page : ybio-host's commands, options, answers and its
 *   template database;
 * - \ref building_page : the test command, the builds by hand, the test
 *   entries, the benchmarks and the fuzz targets;
 * - \ref using_page : the installed library, the version header, the
 *   example program and the text of the A functions;
 * - \ref layout_page : what each folder of the source tree holds;
 * - \ref modules_page : how a module declares its types with the kit;
 * - \ref formats_page : the image formats, their limits and what each
 *   reader refuses;
 * - \ref records_page : the record versions and the extractor's tables;
 * - \ref adapter_page : the biometric service's adapter and its settings;
 * - \ref tracing_page : tracing and the trace configuration file;
 * - \ref platform_page : where the platform layer and the core differ
 *   between Windows and Linux.
 */
/** \file
 * The whole C interface in one header: the public headers in the order they
 * build on each other, then the version. */
#ifndef Y_YBIO_H
#define Y_YBIO_H

/* The list of cmake/public_headers.cmake, in its order, then the version. */
#include "core/core.h"
#include "core/types.h"
#include "core/text.h"
#include "core/values/number_text.h"
#include "core/values/primitive_types.h"
#include "core/values/floating_point.h"
#include "core/values/struct_types.h"
#include "core/values/enum_types.h"
#include "core/values/date_time.h"
#include "core/values/boxed_values.h"
#include "core/values/descriptors.h"
#include "core/values.h"
#include "core/io.h"
#include "core/trace.h"
#include "core/plugin.h"
#include "media/image.h"
#include "media/formats.h"
#include "biometrics/records.h"
#include "biometrics/extractor.h"
#include "biometrics/matcher.h"
#include "core/version.h"

#endif
