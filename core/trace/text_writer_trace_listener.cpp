// The text-writer trace listener, which writes the trace text to a text
// writer (of a stream, a file, or the caller's), and the console trace
// listener, a text-writer listener on the console's standard output or
// standard error writer.
#include "core/trace/trace_private.h"

#include "core/io.h"
#include "core/runtime/runtime_private.h"
#include "core/types/types_private.h"

namespace {

HYType gTextWriterTraceListenerType = nullptr;
HYType gConsoleTraceListenerType = nullptr;

YTextWriterTraceListener_* AsTextWriter(HYTraceListener hListener) {
  return reinterpret_cast<YTextWriterTraceListener_*>(hListener);
}

HYObject WriterOf(HYTraceListener h) { return AsTextWriter(h)->hWriter; }

#define Y_CHECK_LISTENER(h) \
  if ((h) == nullptr) return Y_REPORT(Y_E_ARGUMENT_NULL, u"hTraceListener is NULL", u"hTraceListener")

// The common steps of the write slots: nothing without a writer; the
// indentation first when a line starts; the line forms start a new line.
template <typename Write>
YResult WriteWith(HYTraceListener h, bool isLine, Write write) {
  if (h == nullptr) return Y_REPORT(Y_E_ARGUMENT_NULL, u"hTraceListener is NULL", u"hTraceListener");
  if (WriterOf(h) == nullptr) return Y_OK;
  if (h->needIndent) {
    YResult result = ycore::ListenerRecord(h)->WriteIndent(h);
    if (Y_FAILED(result)) return result;
  }
  YResult result = write(WriterOf(h));
  if (Y_FAILED(result)) return result;
  if (isLine) h->needIndent = Y_TRUE;
  return Y_OK;
}

YResult TextWriterFlush(HYTraceListener h) noexcept {
  Y_CHECK_LISTENER(h);
  YCriticalSectionEnter(&h->lock);
  YResult result = WriterOf(h) == nullptr ? Y_OK : YTextWriterFlush(WriterOf(h));
  YCriticalSectionLeave(&h->lock);
  return Y_FAILED(result) ? result : Y_OK;
}

YResult TextWriterWrite(HYTraceListener h, HYString hMessage) noexcept {
  return WriteWith(h, false, [&](HYObject hWriter) { return YTextWriterWriteString(hWriter, hMessage); });
}

YResult TextWriterWriteFormat(HYTraceListener h, HYString hFormat, va_list args) noexcept {
  return WriteWith(h, false, [&](HYObject hWriter) { return YTextWriterWriteFormatStringArgs(hWriter, hFormat, args); });
}

YResult TextWriterWriteObject(HYTraceListener h, HYObject hObject) noexcept {
  return WriteWith(h, false, [&](HYObject hWriter) { return YTextWriterWriteObject(hWriter, hObject); });
}

YResult TextWriterWriteLine(HYTraceListener h, HYString hMessage) noexcept {
  return WriteWith(h, true, [&](HYObject hWriter) { return YTextWriterWriteLineString(hWriter, hMessage); });
}

YResult TextWriterWriteLineFormat(HYTraceListener h, HYString hFormat, va_list args) noexcept {
  return WriteWith(h, true,
                   [&](HYObject hWriter) { return YTextWriterWriteLineFormatStringArgs(hWriter, hFormat, args); });
}

YResult TextWriterWriteLineObject(HYTraceListener h, HYObject hObject) noexcept {
  return WriteWith(h, true, [&](HYObject hWriter) { return YTextWriterWriteLineObject(hWriter, hObject); });
}

// The indentation straight to the writer: runs of four spaces, then single
// spaces, the width clamped as for every listener.
YResult TextWriterWriteIndent(HYTraceListener h) noexcept {
  Y_CHECK_LISTENER(h);
  h->needIndent = Y_FALSE;
  HYObject hWriter = WriterOf(h);
  if (hWriter == nullptr) return Y_OK;
  YInt64 width = ycore::TraceIndentWidth(h);
  for (YInt64 i = 0; i < width / 4; ++i) {
    YResult result = YTextWriterWriteSzW(hWriter, u"    ");
    if (Y_FAILED(result)) return result;
  }
  for (YInt64 i = 0; i < width % 4; ++i) {
    YResult result = YTextWriterWriteCharW(hWriter, u' ');
    if (Y_FAILED(result)) return result;
  }
  return Y_OK;
}

// A new listener of a text-writer type with a writer (a reference is taken)
// and a name, both optional.
YResult CreateListener(YTypeOfProc pTypeOf, HYObject hWriter, HYString hName, HYTraceListener* phTraceListener) {
  *phTraceListener = nullptr;
  HYObject hObject = nullptr;
  YResult result = YObjectCreate(pTypeOf, &hObject);
  if (Y_FAILED(result)) return result;
  if (hObject == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  auto hListener = reinterpret_cast<HYTraceListener>(hObject);
  result = YTextWriterTraceListenerSetWriter(hListener, hWriter);
  if (Y_SUCCEEDED(result) && hName != nullptr) result = YTraceListenerSetName(hListener, hName);
  if (Y_FAILED(result)) {
    YObjectUnrefKeepError(hObject);
    return result;
  }
  *phTraceListener = hListener;
  return Y_OK;
}

// Creation over a writer made for the purpose; the listener keeps the only
// reference to it.
YResult CreateOverNewWriter(HYObject hWriter, HYString hName, HYTraceListener* phTraceListener) {
  YResult result = CreateListener(YTextWriterTraceListenerTypeOf, hWriter, hName, phTraceListener);
  YObjectUnrefKeepError(hWriter);
  return result;
}

}  // namespace

extern "C" YResult YTextWriterTraceListenerDispose(HYObject hObject) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  auto* p = AsTextWriter(reinterpret_cast<HYTraceListener>(hObject));
  HYObject hWriter = p->hWriter;
  p->hWriter = nullptr;
  if (hWriter == nullptr) return Y_OK;
  YResult result = YObjectUnref(hWriter);
  return Y_FAILED(result) ? result : Y_OK;
}

extern "C" YResult YTextWriterTraceListenerCreate(HYTraceListener* phTraceListener) noexcept {
  Y_CHECK_ARG_NULL(phTraceListener);
  return CreateListener(YTextWriterTraceListenerTypeOf, nullptr, nullptr, phTraceListener);
}

extern "C" YResult YTextWriterTraceListenerCreateFromStreamEx(HYStream hStream, HYString hName,
                                                              HYTraceListener* phTraceListener) noexcept {
  Y_CHECK_ARG_NULL(hStream);
  Y_CHECK_ARG_NULL(phTraceListener);
  *phTraceListener = nullptr;
  HYObject hWriter = nullptr;
  YResult result = ycore::TraceStreamWriterCreate(hStream, &hWriter);
  if (Y_FAILED(result)) return result;
  return CreateOverNewWriter(hWriter, hName, phTraceListener);
}

extern "C" YResult YTextWriterTraceListenerCreateFromStreamExA(HYStream hStream, const YAChar* szName,
                                                               HYTraceListener* phTraceListener) noexcept {
  ycore::TextArg name(szName);
  return YTextWriterTraceListenerCreateFromStreamEx(hStream, name.get(), phTraceListener);
}

extern "C" YResult YTextWriterTraceListenerCreateFromStreamExW(HYStream hStream, const YWChar* szName,
                                                               HYTraceListener* phTraceListener) noexcept {
  ycore::TextArg name(szName);
  return YTextWriterTraceListenerCreateFromStreamEx(hStream, name.get(), phTraceListener);
}

extern "C" YResult YTextWriterTraceListenerCreateFromStream(HYStream hStream,
                                                            HYTraceListener* phTraceListener) noexcept {
  return YTextWriterTraceListenerCreateFromStreamEx(hStream, nullptr, phTraceListener);
}

extern "C" YResult YTextWriterTraceListenerCreateFromWriterEx(HYObject hWriter, HYString hName,
                                                              HYTraceListener* phTraceListener) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  Y_CHECK_ARG_NULL(phTraceListener);
  return CreateListener(YTextWriterTraceListenerTypeOf, hWriter, hName, phTraceListener);
}

extern "C" YResult YTextWriterTraceListenerCreateFromWriterExA(HYObject hWriter, const YAChar* szName,
                                                               HYTraceListener* phTraceListener) noexcept {
  ycore::TextArg name(szName);
  return YTextWriterTraceListenerCreateFromWriterEx(hWriter, name.get(), phTraceListener);
}

extern "C" YResult YTextWriterTraceListenerCreateFromWriterExW(HYObject hWriter, const YWChar* szName,
                                                               HYTraceListener* phTraceListener) noexcept {
  ycore::TextArg name(szName);
  return YTextWriterTraceListenerCreateFromWriterEx(hWriter, name.get(), phTraceListener);
}

extern "C" YResult YTextWriterTraceListenerCreateFromWriter(HYObject hWriter,
                                                            HYTraceListener* phTraceListener) noexcept {
  return YTextWriterTraceListenerCreateFromWriterEx(hWriter, nullptr, phTraceListener);
}

// The file is opened for appending and created when missing, as UTF-8 with
// a 4,096 buffer (see ycore::TraceOpenLogWriter for how it is opened).
extern "C" YResult YTextWriterTraceListenerCreateFromFileEx(HYString hFileName, HYString hName,
                                                            HYTraceListener* phTraceListener) noexcept {
  Y_CHECK_ARG_NULL(hFileName);
  Y_CHECK_ARG_NULL(phTraceListener);
  *phTraceListener = nullptr;
  HYObject hWriter = nullptr;
  YResult result = ycore::TraceOpenLogWriter(hFileName, yeUtf8, 4096, &hWriter);
  if (Y_FAILED(result)) return result;
  return CreateOverNewWriter(hWriter, hName, phTraceListener);
}

extern "C" YResult YTextWriterTraceListenerCreateFromFileExA(const YAChar* szFileName, const YAChar* szName,
                                                             HYTraceListener* phTraceListener) noexcept {
  ycore::TextArg fileName(szFileName);
  ycore::TextArg name(szName);
  return YTextWriterTraceListenerCreateFromFileEx(fileName.get(), name.get(), phTraceListener);
}

extern "C" YResult YTextWriterTraceListenerCreateFromFileExW(const YWChar* szFileName, const YWChar* szName,
                                                             HYTraceListener* phTraceListener) noexcept {
  ycore::TextArg fileName(szFileName);
  ycore::TextArg name(szName);
  return YTextWriterTraceListenerCreateFromFileEx(fileName.get(), name.get(), phTraceListener);
}

extern "C" YResult YTextWriterTraceListenerCreateFromFile(HYString hFileName,
                                                          HYTraceListener* phTraceListener) noexcept {
  return YTextWriterTraceListenerCreateFromFileEx(hFileName, nullptr, phTraceListener);
}

extern "C" YResult YTextWriterTraceListenerCreateFromFileA(const YAChar* szFileName,
                                                           HYTraceListener* phTraceListener) noexcept {
  ycore::TextArg fileName(szFileName);
  return YTextWriterTraceListenerCreateFromFileEx(fileName.get(), nullptr, phTraceListener);
}

extern "C" YResult YTextWriterTraceListenerCreateFromFileW(const YWChar* szFileName,
                                                           HYTraceListener* phTraceListener) noexcept {
  ycore::TextArg fileName(szFileName);
  return YTextWriterTraceListenerCreateFromFileEx(fileName.get(), nullptr, phTraceListener);
}

extern "C" YResult YTextWriterTraceListenerGetWriter(HYTraceListener hTraceListener, HYObject* phValue) noexcept {
  Y_CHECK_LISTENER(hTraceListener);
  return YObjectRefOut(WriterOf(hTraceListener), phValue);
}

extern "C" YResult YTextWriterTraceListenerSetWriter(HYTraceListener hTraceListener, HYObject hValue) noexcept {
  Y_CHECK_LISTENER(hTraceListener);
  YCriticalSectionEnter(&hTraceListener->lock);
  YResult result = YObjectSetVariable(hValue, &AsTextWriter(hTraceListener)->hWriter);
  YCriticalSectionLeave(&hTraceListener->lock);
  return Y_FAILED(result) ? result : Y_OK;
}

extern "C" YResult YConsoleTraceListenerCreateEx(YBoolean useStandardError,
                                                 HYTraceListener* phTraceListener) noexcept {
  Y_CHECK_ARG_NULL(phTraceListener);
  *phTraceListener = nullptr;
  HYObject hWriter = nullptr;
  YResult result = useStandardError ? YConsoleGetError(&hWriter) : YConsoleGetOut(&hWriter);
  if (Y_FAILED(result)) return result;
  result = CreateListener(YConsoleTraceListenerTypeOf, hWriter, nullptr, phTraceListener);
  YObjectUnrefKeepError(hWriter);
  return result;
}

extern "C" YResult YConsoleTraceListenerCreate(HYTraceListener* phTraceListener) noexcept {
  return YConsoleTraceListenerCreateEx(Y_FALSE, phTraceListener);
}

// ---- The two types ---------------------------------------------------------------------

namespace {

constexpr YTraceListenerTypeRecord TextWriterRecord(const YWChar* name, YTypeOfProc baseTypeOf, YSizeType baseInstanceSize,
                                                    YResult (*dispose)(HYObject)) {
  return YTraceListenerTypeRecord{
      {
          {
              {},                                   // header
              nullptr,                              // typeVariable
              nullptr,                              // cachedName
              0,                                    // cachedNameHash
              nullptr,                              // module
              nullptr,                              // baseType
              YCoreModuleOf,                        // moduleOf
              baseTypeOf,                           // baseTypeOf
              sizeof(YTraceListenerTypeRecord),     // baseSize
              sizeof(YTraceListenerTypeRecord),     // size
              0,                                    // reserved
              baseInstanceSize,                     // baseInstanceSize
              sizeof(YTextWriterTraceListener_),    // instanceSize
              ytcOther,                             // typeCode
              Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT | Y_TYPE_KIND_PUBLIC,  // kind
              nullptr,                              // relatedTypeOf
              name,                                 // name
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
          dispose,                                  // dispose
          Y_FALSE,                                  // isCloneable
          Y_FALSE,                                  // isSerializable
          Y_FALSE,                                  // isMemorySerializable
          {},                                       // slots: all from the base
      },
      nullptr,                                      // GetName
      nullptr,                                      // SetName
      TextWriterFlush,                              // Flush
      TextWriterWrite,                              // Write
      TextWriterWriteFormat,                        // WriteFormat
      TextWriterWriteObject,                        // WriteObject
      TextWriterWriteLine,                          // WriteLine
      TextWriterWriteLineFormat,                    // WriteLineFormat
      TextWriterWriteLineObject,                    // WriteLineObject
      TextWriterWriteIndent,                        // WriteIndent
      nullptr,                                      // WriteHeader
      nullptr,                                      // WriteFooter
      nullptr,                                      // TraceEvent
      nullptr,                                      // TraceEventFormat
      nullptr,                                      // TraceData
      nullptr,                                      // TraceDataArray
      nullptr,                                      // TraceDataList
  };
}

const YTraceListenerTypeRecord kTextWriterRecord = TextWriterRecord(
    u"YTextWriterTraceListener", YTraceListenerTypeOf, sizeof(YTraceListener_), YTextWriterTraceListenerDispose);
// The console listener adds nothing: its base levels' dispose procedures run.
const YTraceListenerTypeRecord kConsoleRecord = TextWriterRecord(
    u"YConsoleTraceListener", YTextWriterTraceListenerTypeOf, sizeof(YTextWriterTraceListener_), nullptr);

}  // namespace

extern "C" YResult YTextWriterTraceListenerDefineType(HYType* ppType) noexcept {
  Y_CHECK_ARG_NULL(ppType);
  return ycore::TypeDefineFrom(&kTextWriterRecord, sizeof kTextWriterRecord, ppType);
}

extern "C" YResult YTextWriterTraceListenerTypeOf(HYType* phType) noexcept {
  return ycore::TypeOfVariable(YTextWriterTraceListenerDefineType, &gTextWriterTraceListenerType, phType);
}

extern "C" YResult YConsoleTraceListenerDefineType(HYType* ppType) noexcept {
  Y_CHECK_ARG_NULL(ppType);
  return ycore::TypeDefineFrom(&kConsoleRecord, sizeof kConsoleRecord, ppType);
}

extern "C" YResult YConsoleTraceListenerTypeOf(HYType* phType) noexcept {
  return ycore::TypeOfVariable(YConsoleTraceListenerDefineType, &gConsoleTraceListenerType, phType);
}
