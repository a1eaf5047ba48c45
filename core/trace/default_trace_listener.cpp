// The default trace listener, named "Default": every trace text goes to the
// process's debug output (the debugger, or standard error without one) and,
// once a log file is set, the same text is appended to that file.
#include "core/trace/trace_private.h"

#include "core/module_kit.h"
#include "core/io.h"
#include "core/runtime/runtime_private.h"
#include "core/types/types_private.h"

// Sends each trace text to two targets in a fixed order, first the debug output and then the log
// writer if there is one. The Default functions are reached through the slots of the type record
// at the end, and each write first lets the base listener put out a pending indent. A failure
// stops the chain, so the log does not get a text that the debug output refused. Setting a log
// file name swaps the writer under the listener's lock, the same lock that a flush takes. The name
// and the writer belong to the listener and are released on dispose.
struct YDefaultTraceListener_ {
  YTraceListener_ base;
  HYString hLogFileName;  // NULL while there is no log
  HYObject hLogWriter;    // the log's text writer, or NULL
};

namespace {

// The cast works only while base is the first member of the struct. Nothing is checked here: the
// exported functions test the kind before they call it, and the slot functions count on being
// called for this type.
YDefaultTraceListener_* DefaultOfUnchecked(HYTraceListener hListener) {
  return reinterpret_cast<YDefaultTraceListener_*>(hListener);
}

YResult IndentIfNeeded(HYTraceListener h) {
  if (!h->needIndent) return Y_OK;
  // The indent goes through the listener's slot table instead of a direct call, so the WriteIndent
  // of the listener's actual type is used.
  return ycore::ListenerSlotsUnchecked(h)->WriteIndent(h);
}

YResult DefaultFlush(HYTraceListener h) noexcept {
  Y_CHECK_ARG_NULL_AS(h, hTraceListener);
  // The lock keeps YDefaultTraceListenerSetLogFileName from releasing the writer between the read
  // of the field and the flush.
  YCriticalSectionEnter(&h->lock);
  HYObject hLogWriter = DefaultOfUnchecked(h)->hLogWriter;
  YResult result = hLogWriter == nullptr ? Y_OK : YTextWriterFlush(hLogWriter);
  YCriticalSectionLeave(&h->lock);
  return result;
}

YResult DefaultWrite(HYTraceListener h, HYString hMessage) noexcept {
  Y_CHECK_ARG_NULL_AS(h, hTraceListener);
  YResult result = IndentIfNeeded(h);
  if (Y_SUCCEEDED(result)) result = YDebugWrite(hMessage);
  if (Y_SUCCEEDED(result) && DefaultOfUnchecked(h)->hLogWriter != nullptr) {
    result = YTextWriterWriteString(DefaultOfUnchecked(h)->hLogWriter, hMessage);
  }
  // Positive success results of the writers are reduced to Y_OK, so callers see either a failure
  // or plain success.
  return Y_FAILED(result) ? result : Y_OK;
}

// Each of the two targets formats from its own copy of the argument list.
YResult DefaultWriteFormat(HYTraceListener h, HYString hFormat, va_list args) noexcept {
  Y_CHECK_ARG_NULL_AS(h, hTraceListener);
  YResult result = IndentIfNeeded(h);
  if (Y_SUCCEEDED(result)) {
    // Formatting uses up an argument list, so the caller's list stays untouched for the second
    // target. Each va_copy needs its own va_end.
    va_list copy;
    va_copy(copy, args);
    result = YDebugWriteFormatV(hFormat, copy);
    va_end(copy);
  }
  if (Y_SUCCEEDED(result) && DefaultOfUnchecked(h)->hLogWriter != nullptr) {
    va_list copy;
    va_copy(copy, args);
    result = YTextWriterWriteFormatStringArgs(DefaultOfUnchecked(h)->hLogWriter, hFormat, copy);
    va_end(copy);
  }
  return Y_FAILED(result) ? result : Y_OK;
}

YResult DefaultWriteLine(HYTraceListener h, HYString hMessage) noexcept {
  Y_CHECK_ARG_NULL_AS(h, hTraceListener);
  YResult result = IndentIfNeeded(h);
  if (Y_SUCCEEDED(result)) result = YDebugWrite(hMessage);
  // The debug output gets its line end as a separate write, while the log writer below adds its
  // own.
  if (Y_SUCCEEDED(result)) result = YDebugWriteW(u"\r\n");
  if (Y_SUCCEEDED(result) && DefaultOfUnchecked(h)->hLogWriter != nullptr) {
    result = YTextWriterWriteLineString(DefaultOfUnchecked(h)->hLogWriter, hMessage);
  }
  if (Y_FAILED(result)) return result;
  // Marks that the next text starts a new line. This is reached only when both targets took the
  // line; after a failure the flag stays as it was.
  h->needIndent = Y_TRUE;
  return Y_OK;
}

YResult DefaultWriteLineFormat(HYTraceListener h, HYString hFormat, va_list args) noexcept {
  Y_CHECK_ARG_NULL_AS(h, hTraceListener);
  YResult result = IndentIfNeeded(h);
  if (Y_SUCCEEDED(result)) {
    va_list copy;
    va_copy(copy, args);
    result = YDebugWriteFormatV(hFormat, copy);
    va_end(copy);
  }
  // The line end is not added to the format, which is passed on exactly as the caller gave it.
  if (Y_SUCCEEDED(result)) result = YDebugWriteW(u"\r\n");
  if (Y_SUCCEEDED(result) && DefaultOfUnchecked(h)->hLogWriter != nullptr) {
    va_list copy;
    va_copy(copy, args);
    result = YTextWriterWriteLineFormatStringArgs(DefaultOfUnchecked(h)->hLogWriter, hFormat, copy);
    va_end(copy);
  }
  if (Y_FAILED(result)) return result;
  h->needIndent = Y_TRUE;
  return Y_OK;
}

}  // namespace

extern "C" YResult YDefaultTraceListenerDispose(HYObject hObject) noexcept {
  Y_CHECK_ARG_KIND(hObject, YDefaultTraceListener);
  auto* p = DefaultOfUnchecked(reinterpret_cast<HYTraceListener>(hObject));
  YStringUnref(p->hLogFileName);
  p->hLogFileName = nullptr;
  // The field is emptied before the release, so a failing release leaves no handle behind that
  // could be released twice.
  HYObject hWriter = p->hLogWriter;
  p->hLogWriter = nullptr;
  if (hWriter != nullptr) {
    Y_CHECK(YObjectUnref(hWriter));
  }
  return Y_OK;
}

extern "C" YResult YDefaultTraceListenerCreate(HYTraceListener* phDefaultTraceListener) noexcept {
  Y_CHECK_ARG_NULL(phDefaultTraceListener);
  *phDefaultTraceListener = nullptr;
  HYObject hObject = nullptr;
  Y_CHECK(YObjectCreate(YDefaultTraceListenerTypeOf, &hObject));
  if (hObject == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  auto hListener = reinterpret_cast<HYTraceListener>(hObject);
  YResult result = YTraceListenerSetNameW(hListener, u"Default");
  // The caller has no handle yet, so the new object must be released here. The output stays NULL.
  if (Y_FAILED(result)) {
    YObjectUnrefKeepError(hObject);
    return result;
  }
  *phDefaultTraceListener = hListener;
  return Y_OK;
}

extern "C" YResult YDefaultTraceListenerGetLogFileName(HYTraceListener hDefaultTraceListener,
                                                       HYString* phValue) noexcept {
  Y_CHECK_ARG_KIND(hDefaultTraceListener, YDefaultTraceListener);
  Y_CHECK_ARG_NULL(phValue);
  return YStringClone(DefaultOfUnchecked(hDefaultTraceListener)->hLogFileName, phValue);
}

extern "C" YResult YDefaultTraceListenerSetLogFileName(HYTraceListener hDefaultTraceListener,
                                                       HYString hValue) noexcept {
  Y_CHECK_ARG_KIND(hDefaultTraceListener, YDefaultTraceListener);
  auto* p = DefaultOfUnchecked(hDefaultTraceListener);
  YCriticalSectionEnter(&hDefaultTraceListener->lock);
  HYString hName = nullptr;
  // The name is cloned before anything is given up: when the clone fails, the old name and the old
  // log stay in use.
  YResult result = YStringClone(hValue, &hName);
  if (Y_SUCCEEDED(result)) {
    YStringUnref(p->hLogFileName);
    p->hLogFileName = hName;
    // The old writer is released before the new file is opened, so setting the same name again
    // does not open the file while this listener still holds it. The cost is that a failed open
    // does not bring the old log back, although the new name is already stored.
    HYObject hOld = p->hLogWriter;
    p->hLogWriter = nullptr;
    if (hOld != nullptr) result = YObjectUnref(hOld);
  }
  // The log is appended as UTF-16LE with a 1,024 buffer.
  if (Y_SUCCEEDED(result) && hValue == nullptr) {
    result = Y_REPORT(Y_E_ARGUMENT_NULL, u"hFileName is NULL", u"hFileName");
  }
  if (Y_SUCCEEDED(result)) result = ycore::TraceOpenLogWriter(hValue, yeUtf16LE, 1024, &p->hLogWriter);
  // Every path after the lock was entered reaches this line, which is why the steps above collect
  // their failure in result instead of returning early.
  YCriticalSectionLeave(&hDefaultTraceListener->lock);
  return Y_FAILED(result) ? result : Y_OK;
}

// The wrapped string lives only during the call, which is enough because the listener keeps its
// own clone of the name.
extern "C" YResult YDefaultTraceListenerSetLogFileNameA(HYTraceListener hDefaultTraceListener,
                                                        const YAChar* szValue) noexcept {
  return ycore::WithWrappedText(szValue, [&](HYString hValue) {
    return YDefaultTraceListenerSetLogFileName(hDefaultTraceListener, hValue);
  });
}

extern "C" YResult YDefaultTraceListenerSetLogFileNameW(HYTraceListener hDefaultTraceListener,
                                                        const YWChar* szValue) noexcept {
  return ycore::WithWrappedText(szValue, [&](HYString hValue) {
    return YDefaultTraceListenerSetLogFileName(hDefaultTraceListener, hValue);
  });
}

// ---- The YDefaultTraceListener type ----------------------------------------------------

namespace {

// Extends the base listener's type: both instance sizes are given, and the slots named here are
// the ones this type supplies itself. A slot function must keep the signature of its entry, with
// the listener as the first argument.
constexpr YTraceListenerTypeRecord kDefaultTraceListenerRecord = {
    .object = ycore::ObjectPart<YTraceListenerTypeRecord>(YCoreModuleOf, {
        .name = u"YDefaultTraceListener",
        .baseTypeOf = YTraceListenerTypeOf,
        .baseInstanceSize = sizeof(YTraceListener_),
        .instanceSize = sizeof(YDefaultTraceListener_),
        .dispose = YDefaultTraceListenerDispose,
    }),
    .Flush = DefaultFlush,
    .Write = DefaultWrite,
    .WriteFormat = DefaultWriteFormat,
    .WriteLine = DefaultWriteLine,
    .WriteLineFormat = DefaultWriteLineFormat,
};

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YDefaultTraceListener, kDefaultTraceListenerRecord);
