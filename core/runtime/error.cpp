// The error object: the record of one reported error with its type record,
// its read-only accessors (which never record their own failures), the text
// that represents an error in traces and messages, and YCallStackEntry, the
// struct value type of the explicit call-stack entries an error carries.
#include "core/runtime/runtime_private.h"
#include "core/module_kit.h"
#include "core/text.h"
#include "core/text/text_private.h"
#include "core/types/types_private.h"

#include <cstddef>
#include <cstdlib>

// Callers and the type record treat an entry as raw bytes, so its shape is pinned here. Addr,
// Function and File fill bytes 0 to 23 as three 8-byte pointers, Line starts at 24, and alignment
// to 8 rounds the size up to 32. A field that moves or grows stops the build.
static_assert(sizeof(YCallStackEntry) == 32, "YCallStackEntry is 32 bytes");
static_assert(offsetof(YCallStackEntry, Addr) == 0 && offsetof(YCallStackEntry, Function) == 8 &&
                  offsetof(YCallStackEntry, File) == 16 && offsetof(YCallStackEntry, Line) == 24,
              "YCallStackEntry layout");

namespace {

// Serves both as the element size of the error's entry list and as the only size the value slots
// accept. The two must agree, because Entries casts the list's storage straight to
// YCallStackEntry.
constexpr YSizeType kEntrySize = sizeof(YCallStackEntry);

// The error hObject is, unchecked: for the handles the caller has checked or made.
inline HYError ErrorOfUnchecked(HYObject hObject) { return reinterpret_cast<HYError>(hObject); }

// A cast only: no reference is taken, and a null error becomes a null object.
inline HYObject ErrorAsObject(HYError hError) { return reinterpret_cast<HYObject>(hError); }

// Whether hError is an error, for the direct forms, which refuse another
// object as they refuse NULL and record nothing.
bool IsError(HYError hError) noexcept {
  if (hError == nullptr) return false;
  // The quick test settles the usual case without touching the guard. A miss proves nothing yet,
  // so the full check below decides.
  if (ycore::IsKeptKind<YErrorTypeOf>(ErrorAsObject(hError))) [[likely]] return true;
  ycore::ErrorGuard guard;  // only the full check may report
  return ycore::IsKind<YErrorTypeOf>(hError);
}

// Points into the list's own storage and checks no index. Callers stay below
// callStackEntries.count and drop the pointer before the list is changed, since adding an entry
// may move the storage.
YCallStackEntry* Entries(HYError hError) { return static_cast<YCallStackEntry*>(hError->callStackEntries.items); }

// The entry at index, checked as the list checks it.
YResult EntryAt(HYError hError, YInt32 index, YCallStackEntry** ppEntry) {
  void* pValue = nullptr;
  // The list judges the index, so the callers need no range test of their own. The result is
  // borrowed from the list, not a copy: getters must clone or copy the strings before handing them
  // out.
  Y_CHECK(YListGetPtr(&hError->callStackEntries, index, kEntrySize, nullptr, &pValue));
  *ppEntry = static_cast<YCallStackEntry*>(pValue);
  return Y_OK;
}

}  // namespace

// ---- Type records --------------------------------------------------------------------

namespace {

// Ties the instance functions below to the type, so an error made through YObjectCreate gets its
// entry list from YErrorInit and gives up everything it owns in YErrorDispose.
constexpr YObjectTypeRecord kErrorRecord = ycore::ObjectRecord(YCoreModuleOf, {
    .name = u"YError",
    .instanceSize = sizeof(YError_),
    .instanceInit = YErrorInit,
    .dispose = YErrorDispose,
    .slots = {.ToString = YErrorToString},
});

// An entry owns two string references, so copying its bytes alone would leave two owners for one
// reference. These slots let code that knows only the type record dispose, copy and assign entries
// with the references kept right.
constexpr YStructTypeRecord kCallStackEntryRecord = ycore::StructRecord(YCoreModuleOf, {
    .name = u"YCallStackEntry",
    .instanceSize = sizeof(YCallStackEntry),
    .kind = Y_TYPE_KIND_STRUCT | Y_TYPE_KIND_PUBLIC,
    .valueSlots = {
        .DisposeValue = YCallStackEntryDisposeValue,
        .CopyValue = YCallStackEntryCopyValue,
        .SetValue = YCallStackEntrySetValue,
    },
}, {});

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YError, kErrorRecord);

Y_DEFINE_TYPE_FUNCTIONS(YCallStackEntry, kCallStackEntryRecord);

// ---- Instance life -------------------------------------------------------------------

// The entry list holds plain bytes: the error releases the entries' strings itself.
extern "C" YResult YErrorInit(HYObject hObject) noexcept {
  Y_CHECK_ARG_KIND(hObject, YError);
  // Only the list is set up here. The other fields are written when the error is filled or stored,
  // and their readers take null or 0 as absent.
  return YListInit(&ErrorOfUnchecked(hObject)->callStackEntries, kEntrySize, nullptr);
}

extern "C" YResult YErrorDispose(HYObject hObject) noexcept {
  Y_CHECK_ARG_KIND(hObject, YError);
  HYError hError = ErrorOfUnchecked(hObject);
  // Dropping the last reference to the inner error disposes it in turn, so a chain of errors
  // unwinds one level of calls per link.
  if (hError->innerError != nullptr) {
    Y_CHECK(YObjectUnref(ErrorAsObject(hError->innerError)));
    hError->innerError = nullptr;
  }
  // The strings must go before YListDispose: the list was set up without an element disposer, and
  // once its storage is gone their handles cannot be reached.
  YCallStackEntry* pEntries = Entries(hError);
  for (YInt32 i = 0; i < hError->callStackEntries.count; ++i) {
    YStringUnref(pEntries[i].Function);
    YStringUnref(pEntries[i].File);
  }
  Y_CHECK(YListDispose(&hError->callStackEntries));
  // Each field is cleared right after its release, so no handle to a released string stays behind
  // in the object.
  YStringUnref(hError->externalCallStack);
  hError->externalCallStack = nullptr;
  YStringUnref(hError->callStackText);
  hError->callStackText = nullptr;
  // The frames are released with free, so an array stored in this field must come from malloc or
  // its kin.
  std::free(hError->frames);
  hError->frames = nullptr;
  // Cleared together with the array, because the text functions look at frameCount alone before
  // they use frames.
  hError->frameCount = 0;
  YStringUnref(hError->paramName);
  hError->paramName = nullptr;
  YStringUnref(hError->message);
  hError->message = nullptr;
  return Y_OK;
}

// ---- Text of an error ----------------------------------------------------------------

extern "C" YResult YErrorAppendCallStack(HYError pError, YStringBuilder* pBuilder) noexcept {
  // The stack is written from three sources in a fixed order: the external text, the captured
  // frames, then the explicit entries. A failure ends the work but leaves in the builder what was
  // already appended.
  Y_CHECK_ARG_KIND(pError, YError);
  YResult result = Y_OK;
  if (!YStringIsNullOrEmpty(pError->externalCallStack)) {
    Y_CHECK(YStringBuilderAppendStringW(pBuilder, pError->externalCallStack));
  }
  if (pError->frameCount > 0) {
    // Turning frames into text is put off until someone asks for it, then kept in callStackText
    // for later calls. YErrorStoreLast drops the kept text whenever it captures new frames, so the
    // two stay in step. If no text can be made the field stays null and the next call tries again.
    if (pError->callStackText == nullptr) {
      YInt32 length = 0;
      YAChar* szText = YCallStackToText(pError->frames, pError->frameCount, &length);
      if (szText != nullptr) {
        // On success the new string owns szText. On failure the buffer still belongs to this
        // function and has to be freed here.
        result = YStringAdoptBufferA(szText, length, ymmtStandard, &pError->callStackText);
        if (Y_FAILED(result)) {
          std::free(szText);
          return result;
        }
      }
    }
    Y_CHECK(YStringBuilderAppendStringW(pBuilder, pError->callStackText));
  }
  YCallStackEntry* pEntries = Entries(pError);
  for (YInt32 i = 0; i < pError->callStackEntries.count; ++i) {
    const YCallStackEntry& entry = pEntries[i];
    result = YStringBuilderAppendSzW(pBuilder, u"   at ");
    if (Y_SUCCEEDED(result)) {
      if (YStringIsNullOrEmpty(entry.Function))
        result = YStringBuilderAppendFormatW(pBuilder, u"{P}", entry.Addr);
      else
        result = YStringBuilderAppendStringW(pBuilder, entry.Function);
    }
    // A line number means nothing without its file, so both are left out when File is empty.
    if (Y_SUCCEEDED(result) && !YStringIsNullOrEmpty(entry.File))
      result = YStringBuilderAppendFormatW(pBuilder, u" in {YS}:line {I}", entry.File, entry.Line);
    if (Y_SUCCEEDED(result)) result = YStringBuilderAppendLineW(pBuilder);
    if (Y_FAILED(result)) return result;
  }
  return Y_OK;
}

extern "C" YResult YErrorAppendString(HYError hError, YStringBuilder* pBuilder, YBoolean includeCode) noexcept {
  // Writes code, message, parameter, external error, inner error and call stack, in that order,
  // skipping absent parts. Code -5, message Bad and parameter x give "(-5) Bad", then "Param: x"
  // on the next line. Each step runs only while result is a success, so the first failure is the
  // one returned.
  Y_CHECK_ARG_KIND(hError, YError);
  YResult result = Y_OK;
  if (includeCode) result = YStringBuilderAppendFormatW(pBuilder, u"({I}) ", hError->code);
  if (Y_SUCCEEDED(result)) result = YStringBuilderAppendStringW(pBuilder, hError->message);
  if (Y_SUCCEEDED(result) && !YStringIsNullOrEmpty(hError->paramName)) {
    result = YStringBuilderAppendLineW(pBuilder);
    if (Y_SUCCEEDED(result)) result = YStringBuilderAppendSzW(pBuilder, u"Param: ");
    if (Y_SUCCEEDED(result)) result = YStringBuilderAppendStringW(pBuilder, hError->paramName);
  }
  if (Y_SUCCEEDED(result) && hError->externalError != 0) {
    result = YStringBuilderAppendLineW(pBuilder);
    if (Y_SUCCEEDED(result)) result = YStringBuilderAppendFormatW(pBuilder, u"External error: {I}", hError->externalError);
  }
  if (Y_SUCCEEDED(result) && hError->innerError != nullptr) {
    result = YStringBuilderAppendSzW(pBuilder, u" ---> ");
    // Recurses through the whole chain, and each inner error shows its code even if the caller
    // left out the outer one. The recursion ends because YErrorStoreLast refuses to chain an error
    // that already stands in the previous one's chain.
    if (Y_SUCCEEDED(result)) result = YErrorAppendString(hError->innerError, pBuilder, Y_TRUE);
    if (Y_SUCCEEDED(result)) result = YStringBuilderAppendLineW(pBuilder);
    if (Y_SUCCEEDED(result)) result = YStringBuilderAppendSzW(pBuilder, u"   --- End of inner error call stack ---");
  }
  // The line break is written only when some stack source has content, so an error without a stack
  // ends right after its own text.
  if (Y_SUCCEEDED(result) && (!YStringIsNullOrEmpty(hError->externalCallStack) || hError->frameCount > 0 ||
                              hError->callStackEntries.count > 0)) {
    result = YStringBuilderAppendLineW(pBuilder);
    if (Y_SUCCEEDED(result)) result = YErrorAppendCallStack(hError, pBuilder);
  }
  // Any success code above 0 from the builder is flattened to Y_OK, so callers see either Y_OK or
  // a failure.
  return Y_FAILED(result) ? result : Y_OK;
}

namespace {

// Builds a text through one of the append functions into a new string.
template <typename Append>
YResult BuildText(HYString* phValue, Append append) {
  YStringBuilder builder;
  // A failed start returns at once, as there is no builder to dispose yet. From here on every path
  // reaches the dispose call below.
  Y_CHECK(YStringBuilderInitW(&builder));
  YResult result = append(&builder);
  if (Y_SUCCEEDED(result)) result = YStringBuilderToStringW(&builder, phValue);
  YResult disposeResult = YStringBuilderDisposeW(&builder);
  // A failure of the text itself outranks a failure to dispose the builder, since it is the
  // earlier cause.
  if (Y_FAILED(result)) return result;
  return Y_FAILED(disposeResult) ? disposeResult : Y_OK;
}

}  // namespace

extern "C" YResult YErrorToString(HYObject hObject, HYString hFormat, HYString* phValue) noexcept {
  (void)hFormat;
  Y_CHECK_ARG_KIND(hObject, YError);
  Y_CHECK_ARG_NULL(phValue);
  // The object form always includes the code; callers who want the text without it use
  // YErrorAppendString directly.
  return BuildText(phValue, [hObject](YStringBuilder* pBuilder) {
    return YErrorAppendString(ErrorOfUnchecked(hObject), pBuilder, Y_TRUE);
  });
}

// ---- Accessors -----------------------------------------------------------------------

extern "C" YResult YErrorGetCode(HYError hError, YResult* pValue) noexcept {
  // The guard comes before the checks, so a bad handle or null pointer is only returned as a
  // result and does not replace the thread's last error. Guards nest: only the one that set the
  // slot clears it. The other checked accessors follow the same order.
  ycore::ErrorGuard guard;
  Y_CHECK_ARG_KIND(hError, YError);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = hError->code;
  return Y_OK;
}

extern "C" YResult YErrorGetExternalError(HYError hError, YInt32* pValue) noexcept {
  ycore::ErrorGuard guard;
  Y_CHECK_ARG_KIND(hError, YError);
  // A value of 0 means no external error, which is also how YErrorAppendString reads it.
  Y_CHECK_ARG_NULL(pValue);
  *pValue = hError->externalError;
  return Y_OK;
}

// Makes three getters per text field: one returning a string through YStringClone, and two copying
// into a caller's buffer as YAChar or YWChar text. Name goes into the function names, field
// selects the member.
#define Y_ERROR_TEXT_GETTERS(Name, field)                                                                 \
  extern "C" YResult YErrorGet##Name(HYError hError, HYString* phValue) noexcept {                        \
    ycore::ErrorGuard guard;                                                                              \
    Y_CHECK_ARG_KIND(hError, YError);                                                                     \
    return YStringClone(hError->field, phValue);                                                          \
  }                                                                                                       \
  extern "C" YResult YErrorGet##Name##A(HYError hError, YAChar* szValue, YInt32 valueSize) noexcept {     \
    ycore::ErrorGuard guard;                                                                              \
    Y_CHECK_ARG_KIND(hError, YError);                                                                     \
    return YStringCopyToA(hError->field, szValue, valueSize);                                             \
  }                                                                                                       \
  extern "C" YResult YErrorGet##Name##W(HYError hError, YWChar* szValue, YInt32 valueSize) noexcept {     \
    ycore::ErrorGuard guard;                                                                              \
    Y_CHECK_ARG_KIND(hError, YError);                                                                     \
    return YStringCopyToW(hError->field, szValue, valueSize);                                             \
  }

// This line yields YErrorGetMessage, YErrorGetMessageA and YErrorGetMessageW; the three uses
// together make nine functions.
Y_ERROR_TEXT_GETTERS(Message, message)
Y_ERROR_TEXT_GETTERS(ParamName, paramName)
Y_ERROR_TEXT_GETTERS(ExternalCallStack, externalCallStack)

#undef Y_ERROR_TEXT_GETTERS

extern "C" YResult YErrorGetInnerError(HYError hError, HYError* phValue) noexcept {
  ycore::ErrorGuard guard;
  Y_CHECK_ARG_KIND(hError, YError);
  Y_CHECK_ARG_NULL(phValue);
  HYObject hInner = nullptr;
  // The caller gets a reference of its own and must release it. On failure the output is set to
  // null rather than left as it was.
  YResult result = YObjectRefOut(ErrorAsObject(hError->innerError), &hInner);
  *phValue = Y_FAILED(result) ? nullptr : ErrorOfUnchecked(hInner);
  return result;
}

extern "C" YResult YErrorGetCallStackEntryCount(HYError hError, YInt32* pValue) noexcept {
  ycore::ErrorGuard guard;
  Y_CHECK_ARG_KIND(hError, YError);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = hError->callStackEntries.count;
  return Y_OK;
}

extern "C" YResult YErrorGetCallStackEntry(HYError hError, YInt32 index, YCallStackEntry* pValue) noexcept {
  ycore::ErrorGuard guard;
  Y_CHECK_ARG_KIND(hError, YError);
  Y_CHECK_ARG_NULL(pValue);
  YCallStackEntry* pEntry = nullptr;
  Y_CHECK(EntryAt(hError, index, &pEntry));
  // The caller receives a full copy with its own string references, to be released with
  // YCallStackEntryDispose. It stays valid after the error is gone.
  return YCallStackEntryCopy(pEntry, pValue);
}

// Suffix picks both the function name and the YStringCopyTo form, so Char must be the matching
// character type. A bad index returns before the buffer is touched.
#define Y_ERROR_ENTRY_TEXT_GETTER(Name, field, Suffix, Char)                                              \
  extern "C" YResult YErrorGetCallStackEntry##Name##Suffix(HYError hError, YInt32 index, Char* szValue,   \
                                                           YInt32 valueSize) noexcept {                   \
    ycore::ErrorGuard guard;                                                                              \
    Y_CHECK_ARG_KIND(hError, YError);                                                                     \
    YCallStackEntry* pEntry = nullptr;                                                                    \
    YResult result = EntryAt(hError, index, &pEntry);                                                     \
    if (Y_FAILED(result)) return result;                                                                  \
    return YStringCopyTo##Suffix(pEntry->field, szValue, valueSize);                                      \
  }

Y_ERROR_ENTRY_TEXT_GETTER(Function, Function, A, YAChar)
Y_ERROR_ENTRY_TEXT_GETTER(Function, Function, W, YWChar)
Y_ERROR_ENTRY_TEXT_GETTER(File, File, A, YAChar)
Y_ERROR_ENTRY_TEXT_GETTER(File, File, W, YWChar)

#undef Y_ERROR_ENTRY_TEXT_GETTER

extern "C" YResult YErrorGetCallStackEntryLine(HYError hError, YInt32 index, YInt32* pValue) noexcept {
  ycore::ErrorGuard guard;
  Y_CHECK_ARG_KIND(hError, YError);
  Y_CHECK_ARG_NULL(pValue);
  YCallStackEntry* pEntry = nullptr;
  // A line of 0 is normal for an entry that YErrorAddCallStackEntry stored without a file.
  Y_CHECK(EntryAt(hError, index, &pEntry));
  *pValue = pEntry->Line;
  return Y_OK;
}

extern "C" YResult YErrorGetCallStackString(HYError hError, HYString* phValue) noexcept {
  ycore::ErrorGuard guard;
  Y_CHECK_ARG_KIND(hError, YError);
  Y_CHECK_ARG_NULL(phValue);
  // Gives the stack alone, without code or message. YErrorStoreLast relies on it to save a remote
  // stack as text before it clears the frames and entries.
  return BuildText(phValue, [hError](YStringBuilder* pBuilder) { return YErrorAppendCallStack(hError, pBuilder); });
}

// ---- Direct forms --------------------------------------------------------------------

extern "C" YResult YErrorGetCodeRaw(HYError hError) noexcept { return IsError(hError) ? hError->code : 0; }

extern "C" YInt32 YErrorGetExternalErrorRaw(HYError hError) noexcept {
  // The 0 covers both an error with no external number and a handle that is no error;
  // YErrorGetExternalError tells them apart.
  return IsError(hError) ? hError->externalError : 0;
}

extern "C" YInt32 YErrorGetCallStackEntryCountRaw(HYError hError) noexcept {
  return IsError(hError) ? hError->callStackEntries.count : 0;
}

extern "C" YInt32 YErrorGetCallStackEntryLineRaw(HYError hError, YInt32 index) noexcept {
  // With two entries, indexes 0 and 1 pass and 2 gives -1. The value differs from the 0 kept for
  // an entry without a file, so the two cases can be told apart.
  if (!IsError(hError) || index < 0 || index >= hError->callStackEntries.count) return -1;
  return Entries(hError)[index].Line;
}

extern "C" HYError YErrorGetInnerErrorRaw(HYError hError) noexcept {
  if (!IsError(hError) || hError->innerError == nullptr) return nullptr;
  ycore::ErrorGuard guard;
  // Null means no inner error, a bad handle or a failed reference. Otherwise the caller owns the
  // added reference and must release it.
  if (Y_FAILED(YObjectRef(ErrorAsObject(hError->innerError)))) return nullptr;
  return hError->innerError;
}

// ---- Call-stack entries --------------------------------------------------------------

extern "C" YResult YCallStackEntryInit(void* addr, HYString hFunction, HYString hFile, YInt32 line,
                                       YCallStackEntry* pValue) noexcept {
  // The old content of pValue is overwritten without being released, so it may be uninitialised
  // memory. To replace an entry that already holds strings, use YCallStackEntrySet.
  Y_CHECK_ARG_NULL(pValue);
  HYString hFunctionCopy = nullptr;
  HYString hFileCopy = nullptr;
  // Both strings are cloned before the first field is written, so a failure leaves pValue
  // untouched.
  Y_CHECK(ycore::StringCloneBoth(hFunction, hFile, &hFunctionCopy, &hFileCopy));
  pValue->Addr = addr;
  pValue->Function = hFunctionCopy;
  pValue->File = hFileCopy;
  pValue->Line = line;
  return Y_OK;
}

extern "C" YResult YCallStackEntryInitA(void* addr, const YAChar* szFunction, const YAChar* szFile, YInt32 line,
                                        YCallStackEntry* pValue) noexcept {
  // The wrapped handles are passed only for the length of the call; YCallStackEntryInit clones
  // what the entry keeps.
  return ycore::WithWrappedText(szFunction, szFile, [&](HYString hFunction, HYString hFile) {
    return YCallStackEntryInit(addr, hFunction, hFile, line, pValue);
  });
}

extern "C" YResult YCallStackEntryInitW(void* addr, const YWChar* szFunction, const YWChar* szFile, YInt32 line,
                                        YCallStackEntry* pValue) noexcept {
  return ycore::WithWrappedText(szFunction, szFile, [&](HYString hFunction, HYString hFile) {
    return YCallStackEntryInit(addr, hFunction, hFile, line, pValue);
  });
}

extern "C" YResult YCallStackEntryCopy(const YCallStackEntry* pSrcValue, YCallStackEntry* pDstValue) noexcept {
  Y_CHECK_ARG_NULL(pSrcValue);
  Y_CHECK_ARG_NULL(pDstValue);
  // Goes through YCallStackEntryInit, so the destination is treated as blank and strings it held
  // are not released.
  return YCallStackEntryInit(pSrcValue->Addr, pSrcValue->Function, pSrcValue->File, pSrcValue->Line, pDstValue);
}

// The copy is made first, so a failure leaves the destination as it was and
// an entry set onto itself keeps its strings.
extern "C" YResult YCallStackEntrySet(const YCallStackEntry* pSrcValue, YCallStackEntry* pDstValue) noexcept {
  Y_CHECK_ARG_NULL(pSrcValue);
  Y_CHECK_ARG_NULL(pDstValue);
  YCallStackEntry copy;
  Y_CHECK(YCallStackEntryCopy(pSrcValue, &copy));
  // The old strings can go now that copy holds references of its own. The assignment below then
  // moves those references into the destination, so copy itself must not be disposed.
  YStringUnref(pDstValue->Function);
  YStringUnref(pDstValue->File);
  *pDstValue = copy;
  return Y_OK;
}

extern "C" YResult YCallStackEntryDispose(YCallStackEntry* pValue) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  YStringUnref(pValue->Function);
  YStringUnref(pValue->File);
  // Clearing the handles keeps a second dispose from releasing the same strings again. Addr and
  // Line own nothing and stay as they are.
  pValue->Function = nullptr;
  pValue->File = nullptr;
  return Y_OK;
}

extern "C" YResult YCallStackEntryDisposeValue(void* pValue, YSizeType valueSize) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  // The size is checked before the cast: a buffer of 24 bytes, say, would end before Line, so
  // anything but 32 is refused.
  if (valueSize != kEntrySize) return Y_REPORT_INVALID_ARG(valueSize);
  return YCallStackEntryDispose(static_cast<YCallStackEntry*>(pValue));
}

extern "C" YResult YCallStackEntryCopyValue(const void* pSrcValue, YSizeType srcValueSize, void* pDstValue,
                                            YSizeType dstValueSize) noexcept {
  Y_CHECK_ARG_NULL(pSrcValue);
  Y_CHECK_ARG_NULL(pDstValue);
  // The source size is tested first, so it is the one reported when both are wrong.
  if (srcValueSize != kEntrySize) return Y_REPORT_INVALID_ARG(srcValueSize);
  if (dstValueSize != kEntrySize) return Y_REPORT_INVALID_ARG(dstValueSize);
  // The destination may be uninitialised here, unlike in YCallStackEntrySetValue, because nothing
  // it holds is read or released.
  return YCallStackEntryCopy(static_cast<const YCallStackEntry*>(pSrcValue), static_cast<YCallStackEntry*>(pDstValue));
}

extern "C" YResult YCallStackEntrySetValue(const void* pSrcValue, YSizeType srcValueSize, void* pDstValue,
                                           YSizeType dstValueSize) noexcept {
  Y_CHECK_ARG_NULL(pSrcValue);
  Y_CHECK_ARG_NULL(pDstValue);
  if (srcValueSize != kEntrySize) return Y_REPORT_INVALID_ARG(srcValueSize);
  if (dstValueSize != kEntrySize) return Y_REPORT_INVALID_ARG(dstValueSize);
  // The destination must already be a valid entry, since its present strings are released once the
  // copy has succeeded.
  return YCallStackEntrySet(static_cast<const YCallStackEntry*>(pSrcValue), static_cast<YCallStackEntry*>(pDstValue));
}
