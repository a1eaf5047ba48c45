// Error reporting: the calling thread's last error (one reference to a YError
// in a thread-local slot), the per-thread guard that keeps the machinery from
// recording its own failures, the reporting forms, the store and fetch steps,
// explicit call-stack entries, and suppressed errors with their handlers.
// The trace step that follows each report is in core/trace/error_trace.cpp.
#include "core/runtime/runtime_private.h"
#include "core/trace/trace_private.h"
#include "core/text.h"
#include "core/types/types_private.h"
#include "platform/platform.h"

#include <cstdint>
#include <cstdlib>

namespace {

HYTls gLastErrorSlot = nullptr;  // object slot: one reference to the thread's last error
HYTls gGuardSlot = nullptr;      // plain slot: non-NULL while the thread is inside the machinery
YEvent gSuppressedHandlers = {};
// Depth of YErrorSetLast calls on this thread; a plain value, nothing to destroy.
thread_local YInt32 tRecording = 0;

// Marks the calling thread as recording an error while it lives.
class Recording {
 public:
  Recording() { ++tRecording; }
  ~Recording() { --tRecording; }
  Recording(const Recording&) = delete;
  Recording& operator=(const Recording&) = delete;
};

inline HYObject ErrorAsObject(HYError hError) { return reinterpret_cast<HYObject>(hError); }

// Without the guard slot the machinery behaves as if the guard were set.
bool GuardBlocks() { return gGuardSlot == nullptr || YTlsGetValueRaw(gGuardSlot) != nullptr; }

HYError PeekLast() { return static_cast<HYError>(YTlsGetValueRaw(gLastErrorSlot)); }

// Moves the slot's reference out; the slot becomes empty.
HYError TakeLast() {
  HYError hError = PeekLast();
  if (hError != nullptr) YTlsSetValueRaw(gLastErrorSlot, nullptr);
  return hError;
}

// One more frame to skip; the count saturates in the top eight bits.  Every
// reporting layer counts as one frame, so the layers that an optimiser could
// fold into their callers are kept out of line.
YUInt32 AddSkipFrame(YUInt32 flags) {
  return (flags >> 24) == 0xFFu ? flags : flags + static_cast<YUInt32>(Y_ERROR_FLAG_SKIP_FRAME);
}

YInt32 SkipCount(YUInt32 flags) { return static_cast<YInt32>(flags >> 24); }

// A text followed by a marker line, as a new string.
YResult AppendMarker(HYString hText, const YWChar* szMarker, HYString* phValue) {
  YStringBuilder builder;
  Y_CHECK(YStringBuilderInitW(&builder));
  YResult result = YStringBuilderAppendStringW(&builder, hText);
  if (Y_SUCCEEDED(result)) result = YStringBuilderAppendSzW(&builder, szMarker);
  if (Y_SUCCEEDED(result)) result = YStringBuilderToStringW(&builder, phValue);
  YResult disposeResult = YStringBuilderDisposeW(&builder);
  if (Y_FAILED(result)) return result;
  return Y_FAILED(disposeResult) ? disposeResult : Y_OK;
}

// Drops the explicit entries of an error with their strings.
YResult ClearEntries(HYError hError) {
  auto* pEntries = static_cast<YCallStackEntry*>(hError->callStackEntries.items);
  for (YInt32 i = 0; i < hError->callStackEntries.count; ++i) {
    YStringUnref(pEntries[i].Function);
    YStringUnref(pEntries[i].File);
  }
  return YListClear(&hError->callStackEntries);
}

// True when hError is hOther or stands anywhere in hOther's chain of inner errors.
bool InChain(HYError hError, HYError hOther) {
  for (HYError h = hOther; h != nullptr; h = h->innerError) {
    if (h == hError) return true;
  }
  return false;
}

// Fills a new error from the reported arguments; the first failure ends it.
YResult Fill(HYError hError, YResult code, HYString hMessage, HYString hParamName, YInt32 externalError,
             HYString hExternalCallStack) {
  hError->code = code;
  Y_CHECK(YStringIsNullOrEmpty(hMessage) ? YErrorGetDefaultMessage(code, &hError->message)
                                         : YStringClone(hMessage, &hError->message));
  Y_CHECK(YStringClone(hParamName, &hError->paramName));
  if (!YStringIsNullOrEmpty(hExternalCallStack)) {
    Y_CHECK(
        AppendMarker(hExternalCallStack, u"   --- End of external call stack ---\r\n", &hError->externalCallStack));
  }
  hError->externalError = externalError;
  return Y_OK;
}

}  // namespace

// ---- The guard -----------------------------------------------------------------------

namespace ycore {

ErrorGuard::ErrorGuard() noexcept : set_(false) {
  if (gGuardSlot != nullptr && YTlsGetValueRaw(gGuardSlot) == nullptr)
    set_ = YTlsSetValueRaw(gGuardSlot, reinterpret_cast<void*>(1)) != 0;
}

ErrorGuard::~ErrorGuard() {
  if (set_) YTlsSetValueRaw(gGuardSlot, nullptr);
}

YEvent* ErrorSuppressedHandlers() noexcept { return &gSuppressedHandlers; }

bool ErrorReportingBlocked() noexcept { return GuardBlocks(); }

bool ErrorRecording() noexcept { return tRecording != 0; }

// Test helpers over the thread's last error.
LastErrorView ErrorPeekLast() noexcept {
  LastErrorView view{};
  if (gLastErrorSlot == nullptr) return view;
  ErrorGuard guard;
  Recording recording;
  HYError hError = PeekLast();
  if (hError == nullptr || hError->code == 0) return view;
  view.code = hError->code;
  view.message = u"";
  if (hError->message != nullptr) YStringGetBufferW(hError->message, nullptr, &view.message);
  if (hError->paramName != nullptr) YStringGetBufferW(hError->paramName, nullptr, &view.paramName);
  // A mapped outside failure keeps its outside number in its family record,
  // the inner error: the view shows the first number along the chain.
  for (HYError h = hError; h != nullptr && view.externalError == 0; h = h->innerError) {
    view.externalError = h->externalError;
  }
  view.hasError = Y_TRUE;
  return view;
}

void ErrorClearLast() noexcept {
  if (gLastErrorSlot == nullptr) return;
  ErrorGuard guard;
  HYError hError = TakeLast();
  if (hError != nullptr) YObjectUnref(ErrorAsObject(hError));
}

}  // namespace ycore

// ---- Start-up ------------------------------------------------------------------------

extern "C" YResult YErrorInitStatic(void) noexcept {
  Y_CHECK(YTlsCreate(&gLastErrorSlot));
  return YTlsCreateEx(nullptr, &gGuardSlot);
}

extern "C" YResult YErrorUninitStatic(void) noexcept {
  if (gGuardSlot != nullptr) {
    Y_CHECK(YTlsFree(gGuardSlot));
    gGuardSlot = nullptr;
  }
  if (gLastErrorSlot != nullptr) {
    Y_CHECK(YTlsFree(gLastErrorSlot));
    gLastErrorSlot = nullptr;
  }
  return Y_OK;
}

// ---- Reporting -----------------------------------------------------------------------

extern "C" __attribute__((noinline)) YResult YErrorSetLast(YResult code, HYString hMessage, HYString hParamName, YInt32 externalError,
                                 HYString hExternalCallStack, YUInt32 flags) noexcept {
  if (GuardBlocks()) return code;
  ycore::ErrorGuard guard;
  Recording recording;
  HYError hError = nullptr;
  if (!ycore::CoreInitialising() && !ycore::CoreShutdownStarted()) {
    HYObject hObject = nullptr;
    if (Y_SUCCEEDED(YObjectCreate(YErrorTypeOf, &hObject))) {
      hError = reinterpret_cast<HYError>(hObject);
      // An error that cannot be filled stays unstored; the previous one stays.
      if (Y_SUCCEEDED(Fill(hError, code, hMessage, hParamName, externalError, hExternalCallStack))) {
        YErrorStoreLast(hError, AddSkipFrame(flags) & ~static_cast<YUInt32>(Y_ERROR_FLAG_REMOTE_CALL_STACK));
      }
    }
  }
  YErrorTraceInternal(code, hMessage, hParamName, externalError, hExternalCallStack, hError, ycore::CoreErrorSource(),
                      u"YErrorSetLast", SkipCount(AddSkipFrame(flags)), ycore::ErrorUseDebugOutput());
  if (hError != nullptr) YObjectUnref(ErrorAsObject(hError));
  return code;
}

#define Y_ERROR_SET_LAST_FORM(Name, MessageType, ParamType, StackType)                                          \
  extern "C" YResult Name(YResult code, MessageType message, ParamType param, YInt32 externalError,            \
                          StackType stack, YUInt32 flags) noexcept {                                            \
    if (GuardBlocks()) return code;                                                                             \
    ycore::ErrorTexts<MessageType, ParamType, StackType> texts(message, param, stack);                                    \
    return YErrorSetLast(code, texts.hMessage, texts.hParamName, externalError, texts.hExternalCallStack,       \
                         AddSkipFrame(flags));                                                                  \
  }

Y_ERROR_SET_LAST_FORM(YErrorSetLastCallStackA, HYString, HYString, const YAChar*)
Y_ERROR_SET_LAST_FORM(YErrorSetLastCallStackW, HYString, HYString, const YWChar*)
Y_ERROR_SET_LAST_FORM(YErrorSetLastMessageA, const YAChar*, HYString, const YAChar*)
Y_ERROR_SET_LAST_FORM(YErrorSetLastMessageW, const YWChar*, HYString, const YWChar*)
Y_ERROR_SET_LAST_FORM(YErrorSetLastA, const YAChar*, const YAChar*, const YAChar*)
Y_ERROR_SET_LAST_FORM(YErrorSetLastW, const YWChar*, const YWChar*, const YWChar*)

#undef Y_ERROR_SET_LAST_FORM

// ---- Storing and fetching ------------------------------------------------------------

extern "C" __attribute__((noinline)) YResult YErrorStoreLast(HYError hError, YUInt32 flags) noexcept {
  if (gLastErrorSlot == nullptr) return Y_OK;
  if (hError != nullptr) Y_CHECK_KIND(hError, YError);
  bool chain = (flags & Y_ERROR_FLAG_CHAIN_PREVIOUS) != 0;
  HYError hPrevious = TakeLast();
  // An error is never chained to itself: storing an error that already is the
  // previous one, or stands in its chain, would make a cycle.
  if (hPrevious != nullptr && (!chain || hError == nullptr || InChain(hError, hPrevious))) {
    YObjectUnref(ErrorAsObject(hPrevious));
    hPrevious = nullptr;
  }
  if (hError == nullptr) return Y_OK;
  if (hPrevious != nullptr) {
    HYError hOldInner = hError->innerError;
    hError->innerError = hPrevious;
    if (hOldInner != nullptr) YObjectUnref(ErrorAsObject(hOldInner));
  }
  flags = AddSkipFrame(flags);
  if ((flags & Y_ERROR_FLAG_KEEP_CALL_STACK) == 0) {
    if ((flags & Y_ERROR_FLAG_REMOTE_CALL_STACK) != 0) {
      HYString hText = nullptr;
      Y_CHECK(YErrorGetCallStackString(hError, &hText));
      HYString hRemote = nullptr;
      YResult result = Y_OK;
      if (!YStringIsNullOrEmpty(hText)) {
        result = AppendMarker(hText, u"   --- End of remote call stack ---\r\n", &hRemote);
      }
      YStringUnref(hText);
      if (Y_FAILED(result)) return result;
      YStringUnref(hError->externalCallStack);
      hError->externalCallStack = hRemote;
    }
    std::free(hError->frames);
    hError->frames = nullptr;
    hError->frameCount = 0;
    YStringUnref(hError->callStackText);
    hError->callStackText = nullptr;
    Y_CHECK(ClearEntries(hError));
    hError->frames = YCallStackCapture(SkipCount(flags), &hError->frameCount);
  }
  Y_CHECK(YObjectRef(ErrorAsObject(hError)));
  YResult result = YTlsSetValue(gLastErrorSlot, hError);
  if (Y_FAILED(result)) YObjectUnref(ErrorAsObject(hError));
  return Y_FAILED(result) ? result : Y_OK;
}

extern "C" YResult YErrorSetLastObject(HYError hError, YUInt32 flags) noexcept {
  if (GuardBlocks()) return Y_OK;
  ycore::ErrorGuard guard;
  if (hError != nullptr) Y_CHECK_KIND(hError, YError);
  return YErrorStoreLast(hError, AddSkipFrame(flags));
}

extern "C" YResult YErrorGetLast(void* reserved, HYError* phError) noexcept {
  (void)reserved;
  if (GuardBlocks()) {
    if (phError != nullptr) *phError = nullptr;
    return Y_OK;
  }
  ycore::ErrorGuard guard;
  Y_CHECK_ARG_NULL(phError);
  *phError = TakeLast();
  return Y_OK;
}

extern "C" HYError YErrorGetLastRaw(void) noexcept {
  if (GuardBlocks()) return nullptr;
  ycore::ErrorGuard guard;
  return TakeLast();
}

extern "C" void YErrorAddCallStackEntry(void* addr, HYString hFunction, HYString hFile, YInt32 line) noexcept {
  if (YStringIsNullOrEmpty(hFunction) || GuardBlocks()) return;
  ycore::ErrorGuard guard;
  HYError hError = PeekLast();
  if (hError == nullptr) return;
  if (addr == nullptr) addr = __builtin_return_address(0);
  bool hasFile = !YStringIsNullOrEmpty(hFile);
  YCallStackEntry entry;
  if (Y_FAILED(YCallStackEntryInit(addr, hFunction, hasFile ? hFile : nullptr, hasFile ? line : 0, &entry))) return;
  if (Y_FAILED(YListAdd(&hError->callStackEntries, nullptr, &entry, sizeof entry))) {
    YStringUnref(entry.Function);
    YStringUnref(entry.File);
  }
}

extern "C" void YErrorAddCallStackEntryA(void* addr, const YAChar* szFunction, const YAChar* szFile,
                                         YInt32 line) noexcept {
  if (addr == nullptr) addr = __builtin_return_address(0);
  ycore::ErrorTexts<const YAChar*, const YAChar*, HYString> texts(szFunction, szFile, nullptr);
  YErrorAddCallStackEntry(addr, texts.hMessage, texts.hParamName, line);
}

extern "C" void YErrorAddCallStackEntryW(void* addr, const YAChar* szFunction, const YWChar* szFile,
                                         YInt32 line) noexcept {
  if (addr == nullptr) addr = __builtin_return_address(0);
  ycore::ErrorTexts<const YAChar*, const YWChar*, HYString> texts(szFunction, szFile, nullptr);
  YErrorAddCallStackEntry(addr, texts.hMessage, texts.hParamName, line);
}

// ---- Suppressed errors ---------------------------------------------------------------

// A code of 0 or more drops nothing: the last error stays and no handler runs.
extern "C" YResult YErrorSuppressed(YResult code) noexcept {
  if (Y_SUCCEEDED(code)) return Y_OK;
  HYError hError = nullptr;
  YResult result = YErrorGetLast(nullptr, &hError);
  // Inside the error machinery (a trace listener that suppresses a failure
  // of its own) the error is not traced again, so tracing never recurses.
  if (Y_SUCCEEDED(result) && !GuardBlocks()) {
    result = YErrorTraceInternal(code, nullptr, nullptr, 0, nullptr, hError, ycore::CoreErrorSuppressedSource(),
                                 u"YErrorSuppressed", 1, ycore::ErrorUseDebugOutput());
  }
  if (Y_SUCCEEDED(result)) {
    HYCallback* arhCallbacks = nullptr;
    YInt32 count = 0;
    result = YEventBeginInvoke(&gSuppressedHandlers, &arhCallbacks, &count);
    if (Y_SUCCEEDED(result)) {
      for (YInt32 i = 0; i < count; ++i) {
        auto pProc = reinterpret_cast<YErrorSuppressedProc>(YCallbackGetProc(arhCallbacks[i]));
        if (pProc != nullptr && Y_FAILED(pProc(code, hError, YCallbackGetParam(arhCallbacks[i])))) break;
      }
      result = YEventEndInvoke(&gSuppressedHandlers, arhCallbacks, count);
    }
  }
  if (hError != nullptr) {
    ycore::ErrorGuard guard;
    YObjectUnref(ErrorAsObject(hError));
  }
  return Y_FAILED(result) ? result : Y_OK;
}

namespace {

// The handlers are added only to a started core.
YResult EnsureCoreStarted() {
  HYModule hModule = nullptr;
  Y_CHECK(YCoreModuleOf(&hModule));
  return YObjectUnref(ycore::ModuleAsObject(hModule));
}

}  // namespace

extern "C" YResult YErrorAddSuppressedHandler(HYCallback hCallback) noexcept {
  Y_CHECK(EnsureCoreStarted());
  return YEventAdd(&gSuppressedHandlers, hCallback);
}

extern "C" YResult YErrorAddSuppressedHandlerProc(YErrorSuppressedProc pProc, void* pParam) noexcept {
  Y_CHECK(EnsureCoreStarted());
  return YEventAddProc(&gSuppressedHandlers, reinterpret_cast<YCallbackProc>(pProc), pParam);
}

extern "C" YResult YErrorRemoveSuppressedHandler(HYCallback hCallback) noexcept {
  return YEventRemove(&gSuppressedHandlers, hCallback);
}

extern "C" YResult YErrorRemoveSuppressedHandlerProc(YErrorSuppressedProc pProc, void* pParam) noexcept {
  return YEventRemoveProc(&gSuppressedHandlers, reinterpret_cast<YCallbackProc>(pProc), pParam);
}

// ---- Writing errors out --------------------------------------------------------------

extern "C" YResult YErrorTrace(YResult code, HYError hError) noexcept {
  ycore::ErrorGuard guard;
  if (hError != nullptr) Y_CHECK_KIND(hError, YError);
  return YErrorTraceInternal(code, nullptr, nullptr, 0, nullptr, hError, nullptr, u"YError", 1, Y_TRUE);
}

extern "C" YResult YErrorTraceLast(YResult code) noexcept {
  HYError hError = nullptr;
  Y_CHECK(YErrorGetLast(nullptr, &hError));
  YResult result = YErrorTrace(code, hError);
  if (hError != nullptr) {
    ycore::ErrorGuard guard;
    YObjectUnref(ErrorAsObject(hError));
  }
  return result;
}
