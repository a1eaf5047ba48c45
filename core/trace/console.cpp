// The console: the process's standard input, output and error as one shared
// text reader (In) and two shared text writers (Out, Error), each made on
// first use over the platform's standard handle and replaceable by the host,
// and the family of functions that read from In and write values to Out.
#include "core/trace/trace_private.h"

#include "core/module_kit.h"
#include "core/io.h"
#include "core/runtime/runtime_private.h"
#include "core/types/types_private.h"
#include "platform/platform.h"

namespace {

// Shared between threads: read and replaced only through the atomic
// handle-variable operations.
HYObject gIn = nullptr;
// Out and Error have a variable each, so replacing one leaves the other as it was.
HYObject gOut = nullptr;
HYObject gError = nullptr;


// Get-or-create: a new reference to what the variable holds, made first
// when it is NULL.  Two threads may both make one; the later store wins.
template <typename Make>
YResult Get(HYObject* phVariable, HYObject* phValue, Make make) {
  Y_CHECK_ARG_NULL(phValue);
  *phValue = nullptr;
  YResult result = YObjectGetVariableAtomic(phVariable, phValue);
  // The usual path after first use: the atomic read has already given the caller a reference of
  // its own, so nothing is made.
  if (Y_FAILED(result) || *phValue != nullptr) return result;
  // The YConsole type is initialised before a handle is stored, because its record names the
  // function that clears these variables again.
  Y_CHECK(YTypeInitializeByTypeOf(YConsoleTypeOf));
  HYObject hMade = nullptr;
  Y_CHECK(make(&hMade));
  result = YObjectSetVariableAtomic(hMade, phVariable);
  // Reads the variable again instead of handing out hMade. When threads A and B both make a stream
  // and B stores last, A can return B's stream, so callers end up sharing what the variable holds.
  if (Y_SUCCEEDED(result)) result = YObjectGetVariableAtomic(phVariable, phValue);
  // Drops the reference from make; the variable and the caller hold their own. If another thread's
  // store has replaced hMade, this may be its last reference.
  YResult releaseResult = YObjectUnref(hMade);
  if (Y_FAILED(result)) return result;
  return Y_FAILED(releaseResult) ? releaseResult : Y_OK;
}

// Replaces a stream for all later calls. What gets stored is the object that synchronize returns
// for hValue, not necessarily hValue itself, so a getter may return a different handle from the
// one that was set. NULL is refused, so a host cannot use this to go back to the platform's
// stream.
template <typename Synchronize>
YResult Set(HYObject* phVariable, HYObject hValue, Synchronize synchronize) {
  Y_CHECK_ARG_NULL(hValue);
  Y_CHECK(YTypeInitializeByTypeOf(YConsoleTypeOf));
  HYObject hSync = nullptr;
  Y_CHECK(synchronize(hValue, &hSync));
  YResult result = YObjectSetVariableAtomic(hSync, phVariable);
  // The variable has its own reference by now, so the one from synchronize is released whether or
  // not the store succeeded.
  YResult releaseResult = YObjectUnref(hSync);
  if (Y_FAILED(result)) return result;
  return Y_FAILED(releaseResult) ? releaseResult : Y_OK;
}

// A member of the read or write family: In or Out at full depth, one reader
// or writer operation, the local reference released (its failure returned
// when the operation succeeded).
template <typename Operation>
YResult WithStream(YResult (*get)(HYObject*) noexcept, Operation operation) {
  HYObject hStream = nullptr;
  // The reference is held for the whole operation, so a stream that another thread replaces in the
  // meantime stays alive until this call is done with it.
  Y_CHECK(get(&hStream));
  YResult result = operation(hStream);
  YResult releaseResult = YObjectUnref(hStream);
  if (Y_FAILED(result)) return result;
  // A success result of the operation is passed on as it is, unlike in Get and Set, which turn
  // success into Y_OK.
  return Y_FAILED(releaseResult) ? releaseResult : result;
}

// Goes through the public getter, so the first write of the process is also what creates Out.
template <typename Operation>
YResult WithOut(Operation operation) {
  return WithStream(YConsoleGetOut, operation);
}

template <typename Operation>
YResult WithIn(Operation operation) {
  return WithStream(YConsoleGetIn, operation);
}

}  // namespace

// The caller receives a reference that it must release. The reader is made by the first call that
// finds gIn empty, which may be a read function instead of a direct call.
extern "C" YResult YConsoleGetIn(HYObject* phValue) noexcept { return Get(&gIn, phValue, ycore::ConsoleMakeIn); }

extern "C" YResult YConsoleGetOut(HYObject* phValue) noexcept {
  // Get expects a function that takes only the output pointer, so the lambda fixes which standard
  // handle the writer is made over.
  return Get(&gOut, phValue, [](HYObject* ph) { return ycore::ConsoleMakeWriter(Y_PLATFORM_STD_OUTPUT_HANDLE, ph); });
}

extern "C" YResult YConsoleGetError(HYObject* phValue) noexcept {
  return Get(&gError, phValue, [](HYObject* ph) { return ycore::ConsoleMakeWriter(Y_PLATFORM_STD_ERROR_HANDLE, ph); });
}

// The three setters differ in their variable and in the wrapper they pass: In needs the reader's
// form, Out and Error the writer's. A mix-up would still compile, since both take plain object
// handles.
extern "C" YResult YConsoleSetIn(HYObject hValue) noexcept { return Set(&gIn, hValue, YTextReaderSynchronized); }
extern "C" YResult YConsoleSetOut(HYObject hValue) noexcept { return Set(&gOut, hValue, YTextWriterSynchronized); }
extern "C" YResult YConsoleSetError(HYObject hValue) noexcept {
  return Set(&gError, hValue, YTextWriterSynchronized);
}

// Releases the three shared streams by storing NULL. A failure stops the loop, so the variables
// after the failing one keep their handles. A getter called later finds NULL and makes a new
// stream.
extern "C" YResult YConsoleUninitStatic(void) noexcept {
  for (HYObject* phVariable : {&gIn, &gOut, &gError}) {
    Y_CHECK(YObjectSetVariableAtomic(nullptr, phVariable));
  }
  return Y_OK;
}

// ---- Reading --------------------------------------------------------------------------------

extern "C" YResult YConsoleReadCharA(YInt32* pValue) noexcept {
  return WithIn([&](HYObject hIn) { return YTextReaderReadCharA(hIn, pValue); });
}

extern "C" YResult YConsoleReadCharW(YInt32* pValue) noexcept {
  return WithIn([&](HYObject hIn) { return YTextReaderReadCharW(hIn, pValue); });
}

// At the end of the input the text reader succeeds with a NULL string, the same signal that Read
// in the configuration reader relies on, so callers must test the string as well as the result.
extern "C" YResult YConsoleReadLine(HYString* phValue) noexcept {
  return WithIn([&](HYObject hIn) { return YTextReaderReadLine(hIn, phValue); });
}

// ---- Writing --------------------------------------------------------------------------------

// A Write member and its WriteLine member over the writer operations of one
// value type.
#define Y_CONSOLE_WRITE_PAIR(Suffix, Params, Args)                                                        \
  extern "C" YResult YConsoleWrite##Suffix Params noexcept {                                              \
    return WithOut([&](HYObject hOut) { return YTextWriterWrite##Suffix(hOut, Y_UNPACK Args); });         \
  }                                                                                                       \
  extern "C" YResult YConsoleWriteLine##Suffix Params noexcept {                                          \
    return WithOut([&](HYObject hOut) { return YTextWriterWriteLine##Suffix(hOut, Y_UNPACK Args); });     \
  }
// Args arrives in parentheses so that a list with commas counts as one macro argument, and this
// strips them again: (arValue, valueLength) becomes the two arguments after hOut. It may follow
// the macro above because names in a macro body are expanded only where the macro is used.
#define Y_UNPACK(...) __VA_ARGS__

// Each row defines two exported functions. This one gives YConsoleWriteCharA and
// YConsoleWriteLineCharA, which call YTextWriterWriteCharA and YTextWriterWriteLineCharA. The
// suffix must therefore match a writer operation of both forms, and the names cannot be found by
// searching for them in full.
Y_CONSOLE_WRITE_PAIR(CharA, (YAChar value), (value))                                         // a char
Y_CONSOLE_WRITE_PAIR(CharW, (YWChar value), (value))                                         // a UTF-16 unit
Y_CONSOLE_WRITE_PAIR(CharsA, (const YAChar* arValue, YInt32 valueLength), (arValue, valueLength))  // chars
Y_CONSOLE_WRITE_PAIR(CharsW, (const YWChar* arValue, YInt32 valueLength), (arValue, valueLength))  // units
Y_CONSOLE_WRITE_PAIR(UInt32, (YUInt32 value), (value))
Y_CONSOLE_WRITE_PAIR(Int32, (YInt32 value), (value))
Y_CONSOLE_WRITE_PAIR(UInt64, (YUInt64 value), (value))
Y_CONSOLE_WRITE_PAIR(Int64, (YInt64 value), (value))
Y_CONSOLE_WRITE_PAIR(Single, (YSingle value), (value))
Y_CONSOLE_WRITE_PAIR(Double, (YDouble value), (value))
Y_CONSOLE_WRITE_PAIR(Boolean, (YBoolean value), (value))
Y_CONSOLE_WRITE_PAIR(SizeType, (YSizeType value), (value))
Y_CONSOLE_WRITE_PAIR(SSizeType, (YSSizeType value), (value))
Y_CONSOLE_WRITE_PAIR(Pointer, (void* value), (value))                                        // a pointer
Y_CONSOLE_WRITE_PAIR(Result, (YResult value), (value))
Y_CONSOLE_WRITE_PAIR(Object, (HYObject hObject), (hObject))                                  // an object
Y_CONSOLE_WRITE_PAIR(Value, (HYType hType, const void* pValue, YSizeType valueSize), (hType, pValue, valueSize))
Y_CONSOLE_WRITE_PAIR(ValueByTypeOf, (YTypeOfProc pTypeOf, const void* pValue, YSizeType valueSize),
                     (pTypeOf, pValue, valueSize))                                           // by type function
Y_CONSOLE_WRITE_PAIR(String, (HYString hValue), (hValue))                                    // a YString
Y_CONSOLE_WRITE_PAIR(FormatStringArgs, (HYString hFormat, va_list args), (hFormat, args))    // composite format

#undef Y_CONSOLE_WRITE_PAIR

extern "C" YResult YConsoleWriteLine(void) noexcept {
  return WithOut([](HYObject hOut) { return YTextWriterWriteLine(hOut); });
}

// The zero-terminated forms wrap their text in a string header on the stack.
extern "C" YResult YConsoleWriteSzA(const YAChar* szValue) noexcept {
  // The wrapped string is valid only while the lambda runs, so the write has to finish inside it.
  return ycore::WithWrappedText(szValue, [&](HYString hValue) { return YConsoleWriteString(hValue); });
}
extern "C" YResult YConsoleWriteLineSzA(const YAChar* szValue) noexcept {
  return ycore::WithWrappedText(szValue, [&](HYString hValue) { return YConsoleWriteLineString(hValue); });
}
extern "C" YResult YConsoleWriteSzW(const YWChar* szValue) noexcept {
  return ycore::WithWrappedText(szValue, [&](HYString hValue) { return YConsoleWriteString(hValue); });
}
extern "C" YResult YConsoleWriteLineSzW(const YWChar* szValue) noexcept {
  return ycore::WithWrappedText(szValue, [&](HYString hValue) { return YConsoleWriteLineString(hValue); });
}
// The argument list is handed down without a copy, so the caller must treat it as used up
// afterwards and may only end it.
extern "C" YResult YConsoleWriteFormatArgsA(const YAChar* szFormat, va_list args) noexcept {
  return ycore::WithWrappedText(szFormat, [&](HYString hFormat) {
    return YConsoleWriteFormatStringArgs(hFormat, args);
  });
}
extern "C" YResult YConsoleWriteLineFormatArgsA(const YAChar* szFormat, va_list args) noexcept {
  return ycore::WithWrappedText(szFormat, [&](HYString hFormat) {
    return YConsoleWriteLineFormatStringArgs(hFormat, args);
  });
}
extern "C" YResult YConsoleWriteFormatArgsW(const YWChar* szFormat, va_list args) noexcept {
  return ycore::WithWrappedText(szFormat, [&](HYString hFormat) {
    return YConsoleWriteFormatStringArgs(hFormat, args);
  });
}
extern "C" YResult YConsoleWriteLineFormatArgsW(const YWChar* szFormat, va_list args) noexcept {
  return ycore::WithWrappedText(szFormat, [&](HYString hFormat) {
    return YConsoleWriteLineFormatStringArgs(hFormat, args);
  });
}

// The macro supplies args, starting after the named parameter given as its second argument. That
// must be the last one before the dots. The variadic forms add nothing else and leave the work to
// their Args counterparts.
extern "C" YResult YConsoleWriteFormatString(HYString hFormat, ...) noexcept {
  Y_VARIADIC_FORM(YConsoleWriteFormatStringArgs(hFormat, args), hFormat);
}
extern "C" YResult YConsoleWriteLineFormatString(HYString hFormat, ...) noexcept {
  Y_VARIADIC_FORM(YConsoleWriteLineFormatStringArgs(hFormat, args), hFormat);
}
extern "C" YResult YConsoleWriteFormatA(const YAChar* szFormat, ...) noexcept {
  Y_VARIADIC_FORM(YConsoleWriteFormatArgsA(szFormat, args), szFormat);
}
extern "C" YResult YConsoleWriteLineFormatA(const YAChar* szFormat, ...) noexcept {
  Y_VARIADIC_FORM(YConsoleWriteLineFormatArgsA(szFormat, args), szFormat);
}
extern "C" YResult YConsoleWriteFormatW(const YWChar* szFormat, ...) noexcept {
  Y_VARIADIC_FORM(YConsoleWriteFormatArgsW(szFormat, args), szFormat);
}
extern "C" YResult YConsoleWriteLineFormatW(const YWChar* szFormat, ...) noexcept {
  Y_VARIADIC_FORM(YConsoleWriteLineFormatArgsW(szFormat, args), szFormat);
}

// ---- The YConsole type ------------------------------------------------------------------

namespace {

// The static uninit entry links the life of the three shared handles to this type, which Get and
// Set initialise before they store anything.
constexpr YObjectTypeRecord kConsoleRecord = ycore::ObjectRecord(YCoreModuleOf, {
    .name = u"YConsole",
    .kind = Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT,  // not public
    .isStatic = Y_TRUE,
    .staticUninit = YConsoleUninitStatic,
});

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YConsole, kConsoleRecord);
