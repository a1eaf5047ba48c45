// The default trace listener, named "Default": every trace text goes to the
// process's debug output (the debugger, or standard error without one) and,
// once a log file is set, the same text is appended to that file.
#include "core/trace/trace_private.h"

#include "core/io.h"
#include "core/runtime/runtime_private.h"
#include "core/types/types_private.h"

struct YDefaultTraceListener_ {
  YTraceListener_ base;
  HYString hLogFileName;  // NULL while there is no log
  HYObject hLogWriter;    // the log's text writer, or NULL
};

namespace {

HYType gDefaultTraceListenerType = nullptr;

YDefaultTraceListener_* AsDefault(HYTraceListener hListener) {
  return reinterpret_cast<YDefaultTraceListener_*>(hListener);
}

YResult IndentIfNeeded(HYTraceListener h) {
  if (!h->needIndent) return Y_OK;
  return ycore::ListenerRecord(h)->WriteIndent(h);
}

#define Y_CHECK_LISTENER(h) \
  if ((h) == nullptr) return Y_REPORT(Y_E_ARGUMENT_NULL, u"hTraceListener is NULL", u"hTraceListener")
#define Y_CHECK_DEFAULT_LISTENER(h)                                                                          \
  if ((h) == nullptr)                                                                                        \
  return Y_REPORT(Y_E_ARGUMENT_NULL, u"hDefaultTraceListener is NULL", u"hDefaultTraceListener")

}  // namespace


namespace {

YResult DefaultFlush(HYTraceListener h) noexcept {
  Y_CHECK_LISTENER(h);
  YCriticalSectionEnter(&h->lock);
  YResult result = AsDefault(h)->hLogWriter == nullptr ? Y_OK : YTextWriterFlush(AsDefault(h)->hLogWriter);
  YCriticalSectionLeave(&h->lock);
  return result;
}

YResult DefaultWrite(HYTraceListener h, HYString hMessage) noexcept {
  Y_CHECK_LISTENER(h);
  YResult result = IndentIfNeeded(h);
  if (Y_SUCCEEDED(result)) result = YDebugWrite(hMessage);
  if (Y_SUCCEEDED(result) && AsDefault(h)->hLogWriter != nullptr) {
    result = YTextWriterWriteString(AsDefault(h)->hLogWriter, hMessage);
  }
  return Y_FAILED(result) ? result : Y_OK;
}

// Each of the two targets formats from its own copy of the argument list.
YResult DefaultWriteFormat(HYTraceListener h, HYString hFormat, va_list args) noexcept {
  Y_CHECK_LISTENER(h);
  YResult result = IndentIfNeeded(h);
  if (Y_SUCCEEDED(result)) {
    va_list copy;
    va_copy(copy, args);
    result = YDebugWriteFormatV(hFormat, copy);
    va_end(copy);
  }
  if (Y_SUCCEEDED(result) && AsDefault(h)->hLogWriter != nullptr) {
    va_list copy;
    va_copy(copy, args);
    result = YTextWriterWriteFormatStringArgs(AsDefault(h)->hLogWriter, hFormat, copy);
    va_end(copy);
  }
  return Y_FAILED(result) ? result : Y_OK;
}

YResult DefaultWriteLine(HYTraceListener h, HYString hMessage) noexcept {
  Y_CHECK_LISTENER(h);
  YResult result = IndentIfNeeded(h);
  if (Y_SUCCEEDED(result)) result = YDebugWrite(hMessage);
  if (Y_SUCCEEDED(result)) result = YDebugWriteW(u"\r\n");
  if (Y_SUCCEEDED(result) && AsDefault(h)->hLogWriter != nullptr) {
    result = YTextWriterWriteLineString(AsDefault(h)->hLogWriter, hMessage);
  }
  if (Y_FAILED(result)) return result;
  h->needIndent = Y_TRUE;
  return Y_OK;
}

YResult DefaultWriteLineFormat(HYTraceListener h, HYString hFormat, va_list args) noexcept {
  Y_CHECK_LISTENER(h);
  YResult result = IndentIfNeeded(h);
  if (Y_SUCCEEDED(result)) {
    va_list copy;
    va_copy(copy, args);
    result = YDebugWriteFormatV(hFormat, copy);
    va_end(copy);
  }
  if (Y_SUCCEEDED(result)) result = YDebugWriteW(u"\r\n");
  if (Y_SUCCEEDED(result) && AsDefault(h)->hLogWriter != nullptr) {
    va_list copy;
    va_copy(copy, args);
    result = YTextWriterWriteLineFormatStringArgs(AsDefault(h)->hLogWriter, hFormat, copy);
    va_end(copy);
  }
  if (Y_FAILED(result)) return result;
  h->needIndent = Y_TRUE;
  return Y_OK;
}

}  // namespace

extern "C" YResult YDefaultTraceListenerDispose(HYObject hObject) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  auto* p = AsDefault(reinterpret_cast<HYTraceListener>(hObject));
  YStringUnref(p->hLogFileName);
  p->hLogFileName = nullptr;
  HYObject hWriter = p->hLogWriter;
  p->hLogWriter = nullptr;
  if (hWriter != nullptr) {
    YResult result = YObjectUnref(hWriter);
    if (Y_FAILED(result)) return result;
  }
  return Y_OK;
}

extern "C" YResult YDefaultTraceListenerCreate(HYTraceListener* phDefaultTraceListener) noexcept {
  Y_CHECK_ARG_NULL(phDefaultTraceListener);
  *phDefaultTraceListener = nullptr;
  HYObject hObject = nullptr;
  YResult result = YObjectCreate(YDefaultTraceListenerTypeOf, &hObject);
  if (Y_FAILED(result)) return result;
  if (hObject == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  auto hListener = reinterpret_cast<HYTraceListener>(hObject);
  result = YTraceListenerSetNameW(hListener, u"Default");
  if (Y_FAILED(result)) {
    YObjectUnrefKeepError(hObject);
    return result;
  }
  *phDefaultTraceListener = hListener;
  return Y_OK;
}

extern "C" YResult YDefaultTraceListenerGetLogFileName(HYTraceListener hDefaultTraceListener,
                                                       HYString* phValue) noexcept {
  Y_CHECK_DEFAULT_LISTENER(hDefaultTraceListener);
  Y_CHECK_ARG_NULL(phValue);
  return YStringClone(AsDefault(hDefaultTraceListener)->hLogFileName, phValue);
}

extern "C" YResult YDefaultTraceListenerSetLogFileName(HYTraceListener hDefaultTraceListener,
                                                       HYString hValue) noexcept {
  Y_CHECK_DEFAULT_LISTENER(hDefaultTraceListener);
  auto* p = AsDefault(hDefaultTraceListener);
  YCriticalSectionEnter(&hDefaultTraceListener->lock);
  HYString hName = nullptr;
  YResult result = YStringClone(hValue, &hName);
  if (Y_SUCCEEDED(result)) {
    YStringUnref(p->hLogFileName);
    p->hLogFileName = hName;
    HYObject hOld = p->hLogWriter;
    p->hLogWriter = nullptr;
    if (hOld != nullptr) result = YObjectUnref(hOld);
  }
  // The log is appended as UTF-16LE with a 1,024 buffer.
  if (Y_SUCCEEDED(result) && hValue == nullptr) {
    result = Y_REPORT(Y_E_ARGUMENT_NULL, u"hFileName is NULL", u"hFileName");
  }
  if (Y_SUCCEEDED(result)) result = ycore::TraceOpenLogWriter(hValue, yeUtf16LE, 1024, &p->hLogWriter);
  YCriticalSectionLeave(&hDefaultTraceListener->lock);
  return Y_FAILED(result) ? result : Y_OK;
}

extern "C" YResult YDefaultTraceListenerSetLogFileNameA(HYTraceListener hDefaultTraceListener,
                                                        const YAChar* szValue) noexcept {
  ycore::TextArg value(szValue);
  return YDefaultTraceListenerSetLogFileName(hDefaultTraceListener, value.get());
}

extern "C" YResult YDefaultTraceListenerSetLogFileNameW(HYTraceListener hDefaultTraceListener,
                                                        const YWChar* szValue) noexcept {
  ycore::TextArg value(szValue);
  return YDefaultTraceListenerSetLogFileName(hDefaultTraceListener, value.get());
}

// ---- The YDefaultTraceListener type ----------------------------------------------------

namespace {

const YTraceListenerTypeRecord kDefaultTraceListenerRecord = {
    {
        {
            {},                                   // header
            nullptr,                              // typeVariable
            nullptr,                              // cachedName
            0,                                    // cachedNameHash
            nullptr,                              // module
            nullptr,                              // baseType
            YCoreModuleOf,                        // moduleOf
            YTraceListenerTypeOf,                 // baseTypeOf
            sizeof(YTraceListenerTypeRecord),     // baseSize
            sizeof(YTraceListenerTypeRecord),     // size
            0,                                    // reserved
            sizeof(YTraceListener_),              // baseInstanceSize
            sizeof(YDefaultTraceListener_),       // instanceSize
            ytcOther,                             // typeCode
            Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT | Y_TYPE_KIND_PUBLIC,  // kind
            nullptr,                              // relatedTypeOf
            u"YDefaultTraceListener",             // name
            nullptr,                              // valueNamePrefix
            nullptr,                              // members
            0,                                    // memberCount
            Y_FALSE,                              // isEquatable
            Y_FALSE,                              // isComparable
            Y_FALSE,                              // isParsable
            nullptr,                              // DisposeValue
            nullptr,                              // CopyValue
            nullptr,                              // SetValue
            nullptr,                              // EqualsValues
            nullptr,                              // CompareValues
            nullptr,                              // GetValueHashCode
            nullptr,                              // ValueToString
            nullptr,                              // ParseValue
        },
        0,                                        // staticInitRunning
        0,                                        // staticInitDone
        0,                                        // instanceOffset
        Y_FALSE,                                  // isStatic
        Y_FALSE,                                  // isSealed
        nullptr,                                  // ownerTypeOf
        nullptr,                                  // staticInit
        nullptr,                                  // staticUninit
        nullptr,                                  // instanceInit
        YDefaultTraceListenerDispose,             // dispose
        Y_FALSE,                                  // isCloneable
        Y_FALSE,                                  // isSerializable
        Y_FALSE,                                  // isMemorySerializable
        {},                                       // slots: all from the base
    },
    nullptr,                                      // GetName
    nullptr,                                      // SetName
    DefaultFlush,                                 // Flush
    DefaultWrite,                                 // Write
    DefaultWriteFormat,                           // WriteFormat
    nullptr,                                      // WriteObject
    DefaultWriteLine,                             // WriteLine
    DefaultWriteLineFormat,                       // WriteLineFormat
    nullptr,                                      // WriteLineObject
    nullptr,                                      // WriteIndent
    nullptr,                                      // WriteHeader
    nullptr,                                      // WriteFooter
    nullptr,                                      // TraceEvent
    nullptr,                                      // TraceEventFormat
    nullptr,                                      // TraceData
    nullptr,                                      // TraceDataArray
    nullptr,                                      // TraceDataList
};

}  // namespace

extern "C" YResult YDefaultTraceListenerDefineType(HYType* ppType) noexcept {
  Y_CHECK_ARG_NULL(ppType);
  return ycore::TypeDefineFrom(&kDefaultTraceListenerRecord, sizeof kDefaultTraceListenerRecord, ppType);
}

extern "C" YResult YDefaultTraceListenerTypeOf(HYType* phType) noexcept {
  return ycore::TypeOfVariable(YDefaultTraceListenerDefineType, &gDefaultTraceListenerType, phType);
}
