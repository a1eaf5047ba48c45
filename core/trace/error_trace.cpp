// The trace step of error reporting: a reported error goes to a trace source
// as an Error event when the source wants it, or else becomes one debug-output
// line.  Error reporting calls it after each report, with the core's error
// trace sources.
#include "core/runtime/runtime_private.h"
#include "core/trace/trace_private.h"
#include "core/text.h"
#include "platform/platform.h"

#include <cstdarg>

namespace {

// Writes one debug-output line of level Error under szSourceName.
YResult DebugLine(const YWChar* szSourceName, const YWChar* szFormat, ...) {
  va_list args;
  va_start(args, szFormat);
  YResult result = YDebugLogVW(ytetError, szSourceName, szFormat, args);
  va_end(args);
  return result;
}

// Writes the text of an error as one event of type Error, whose id is the
// code, to a trace source.
YResult TraceToSource(HYTraceSource hSource, YResult code, HYString hText) {
  return YTraceSourceTraceEvent(hSource, ytetError, code, hText);
}

// The text of an error object without its code, for a trace source.
YResult ErrorText(HYError hError, HYString* phText) {
  YStringBuilder builder;
  Y_CHECK(YStringBuilderInitW(&builder));
  YResult result = YErrorAppendString(hError, &builder, Y_FALSE);
  if (Y_SUCCEEDED(result)) result = YStringBuilderToStringW(&builder, phText);
  YResult disposeResult = YStringBuilderDisposeW(&builder);
  if (Y_FAILED(result)) return result;
  return Y_FAILED(disposeResult) ? disposeResult : Y_OK;
}

}  // namespace

// The trace step.  A source at level Error or above receives the error as
// an event; otherwise, with debug output on, the error becomes one debug
// line; otherwise nothing is written.  Cheap when nothing wants the error:
// the source's level is one read.
extern "C" __attribute__((noinline)) YResult YErrorTraceInternal(YResult code, HYString hMessage, HYString hParamName,
                                                                YInt32 externalError, HYString hExternalCallStack,
                                                                HYError hError, HYTraceSource hSource,
                                                                const YWChar* szSourceName, YInt32 skipFrames,
                                                                YBoolean useDebugOutput) noexcept {
  // The error and the source, when given, are checked before the guard, so
  // that their refusal is reported (and traced) as any other.
  if (hError != nullptr) Y_CHECK_KIND(hError, YError);
  if (hSource != nullptr) Y_CHECK_KIND(hSource, YTraceSource);
  ycore::ErrorGuard guard;
  YTraceEventType level = ytetNone;
  if (hSource != nullptr && Y_FAILED(YTraceSourceGetLevel(hSource, &level))) level = ytetNone;
  bool toSource = static_cast<YInt32>(level) >= static_cast<YInt32>(ytetError);
  if (!toSource && !useDebugOutput) return Y_OK;
  YSizeType threadId = YPlatformGetCurrentThreadId();
  YResult result = Y_OK;
  if (hError != nullptr && hError->code == code) {
    HYString hString = nullptr;
    result = toSource ? ErrorText(hError, &hString) : YErrorToString(reinterpret_cast<HYObject>(hError), nullptr, &hString);
    if (Y_SUCCEEDED(result)) {
      result = toSource ? TraceToSource(hSource, code, hString)
                        : DebugLine(szSourceName, u"[TID: {ST}] {YS}", threadId, hString);
      YStringUnref(hString);
      if (Y_SUCCEEDED(result)) return Y_OK;
    }
  }
  if (toSource) {
    HYString hDefault = nullptr;
    YResult messageResult = YErrorGetDefaultMessage(code, &hDefault);
    if (Y_SUCCEEDED(messageResult)) messageResult = TraceToSource(hSource, code, hDefault);
    YStringUnref(hDefault);
    if (Y_FAILED(messageResult)) return messageResult;
    return result;
  }
  YInt32 skip = skipFrames < 0 ? 1 : (skipFrames == Y_INT32_MAX ? skipFrames : skipFrames + 1);
  HYString hCaptured = nullptr;
  Y_CHECK(YCallStackCaptureToString(skip, &hCaptured));
  const YWChar* szDefault = YStringIsNullOrEmpty(hMessage) ? YErrorGetDefaultMessageRaw(code) : u"";
  bool lineBreak = !YStringIsNullOrEmpty(hExternalCallStack) || !YStringIsNullOrEmpty(hCaptured);
  YResult lineResult = DebugLine(szSourceName,
                                 u"[TID: {ST}] ({I}) {YS}{S}. Param: {YS}. External error: {I}{S}{YS}{YS}", threadId,
                                 code, hMessage, szDefault, hParamName, externalError, lineBreak ? u"\r\n" : u"",
                                 hExternalCallStack, hCaptured);
  YStringUnref(hCaptured);
  if (Y_FAILED(lineResult)) return lineResult;
  return result;
}
