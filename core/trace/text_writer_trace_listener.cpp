// The text-writer trace listener, which writes the trace text to a text
// writer (of a stream, a file, or the caller's), and the console trace
// listener, a text-writer listener on the console's standard output or
// standard error writer.
#include "core/trace/trace_private.h"

#include "core/module_kit.h"
#include "core/io.h"
#include "core/runtime/runtime_private.h"
#include "core/types/types_private.h"

namespace {

// The cast does no check, so callers must already know the listener's kind: the exported
// procedures test it first, and the slot procedures rely on being reached through a record built
// by TextWriterRecord. It also relies on the instance starting with the base listener's fields.
YTextWriterTraceListener_* TextWriterOfUnchecked(HYTraceListener hListener) {
  return reinterpret_cast<YTextWriterTraceListener_*>(hListener);
}

// The writer is borrowed: no reference is taken, and the result is null for a listener that has no
// writer.
HYObject WriterOf(HYTraceListener h) { return TextWriterOfUnchecked(h)->hWriter; }

// The common steps of the write slots: nothing without a writer; the
// indentation first when a line starts; the line forms start a new line.
template <typename Write>
YResult WriteWith(HYTraceListener h, bool isLine, Write write) {
  Y_CHECK_ARG_NULL_AS(h, hTraceListener);
  // This return comes before needIndent is touched, so a line start stays pending and the first
  // text written after a writer is set is still indented.
  if (WriterOf(h) == nullptr) return Y_OK;
  // The call goes through the listener's own slot table, so a type with another WriteIndent gets
  // its own indentation. TextWriterWriteIndent clears needIndent, so later pieces of the same line
  // follow without spaces. With a width of 6, WriteLine "a", Write "b", Write "c" gives "a" on its
  // line, then six spaces and "bc".
  if (h->needIndent) {
    Y_CHECK(ycore::ListenerSlotsUnchecked(h)->WriteIndent(h));
  }
  // A failed write returns before the flag is set, so a line start is recorded only after the line
  // form has succeeded.
  Y_CHECK(write(WriterOf(h)));
  if (isLine) h->needIndent = Y_TRUE;
  return Y_OK;
}

// The listener's lock is the one YTextWriterTraceListenerSetWriter holds while it replaces the
// writer, so the writer read here cannot be swapped out and released in the middle of the flush.
// The result is kept in a variable rather than checked at once, because an early return would
// leave the lock held.
YResult TextWriterFlush(HYTraceListener h) noexcept {
  Y_CHECK_ARG_NULL_AS(h, hTraceListener);
  YCriticalSectionEnter(&h->lock);
  YResult result = WriterOf(h) == nullptr ? Y_OK : YTextWriterFlush(WriterOf(h));
  YCriticalSectionLeave(&h->lock);
  // Success codes other than Y_OK are folded into Y_OK; failures pass through unchanged.
  return Y_FAILED(result) ? result : Y_OK;
}

YResult TextWriterWrite(HYTraceListener h, HYString hMessage) noexcept {
  return WriteWith(h, false, [&](HYObject hWriter) { return YTextWriterWriteString(hWriter, hMessage); });
}

// WriteWith runs its callback at most once, which matters here because a va_list cannot be walked
// a second time without a copy. Without a writer, or when the indentation fails, the arguments are
// not read at all.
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
  Y_CHECK_ARG_NULL_AS(h, hTraceListener);
  // The flag is cleared before the writer is looked at and before any output. A direct call
  // without a writer therefore still uses up the pending indentation, and a write that fails
  // halfway does not cause it to be repeated.
  h->needIndent = Y_FALSE;
  HYObject hWriter = WriterOf(h);
  if (hWriter == nullptr) return Y_OK;
  YInt64 width = ycore::TraceIndentWidth(h);
  // A width of 10 gives 10 / 4 = 2 runs of four and 10 % 4 = 2 single spaces. A width of 0 writes
  // nothing in either loop.
  for (YInt64 i = 0; i < width / 4; ++i) {
    Y_CHECK(YTextWriterWriteSzW(hWriter, u"    "));
  }
  for (YInt64 i = 0; i < width % 4; ++i) {
    Y_CHECK(YTextWriterWriteCharW(hWriter, u' '));
  }
  return Y_OK;
}

// A new listener of a text-writer type with a writer (a reference is taken)
// and a name, both optional.
YResult CreateListener(YTypeOfProc pTypeOf, HYObject hWriter, HYString hName, HYTraceListener* phTraceListener) {
  *phTraceListener = nullptr;
  // The holder owns the new instance until release() hands it to the caller. If setting the writer
  // or the name fails, the half-built listener is dropped and the caller's variable stays null.
  ycore::Ref<HYTraceListener> listener;
  Y_CHECK(YObjectCreate(pTypeOf, reinterpret_cast<HYObject*>(listener.out())));
  // A creation that reports success but yields no object becomes an error here, before the handle
  // is used.
  if (listener.get() == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  // The public setter checks the writer's kind and accepts null, which leaves a listener that
  // discards its text until a writer is set. The listener takes its own reference, so the caller's
  // reference is still the caller's to release.
  Y_CHECK(YTextWriterTraceListenerSetWriter(listener.get(), hWriter));
  if (hName != nullptr) Y_CHECK(YTraceListenerSetName(listener.get(), hName));
  *phTraceListener = listener.release();
  return Y_OK;
}

// Creation over a writer made for the purpose; the listener keeps the only
// reference to it.
YResult CreateOverNewWriter(HYObject hWriter, HYString hName, HYTraceListener* phTraceListener) {
  YResult result = CreateListener(YTextWriterTraceListenerTypeOf, hWriter, hName, phTraceListener);
  // The creation reference is dropped on both paths. After success the listener holds its own
  // reference; after failure nothing else keeps the writer, so it goes away with this call.
  YObjectUnrefKeepError(hWriter);
  return result;
}

}  // namespace

// The field is cleared before the reference is released, so the instance never points at a writer
// it no longer owns, and a second call finds null and returns Y_OK. Only the listener's own
// reference goes: a writer that the caller or the console also holds lives on.
extern "C" YResult YTextWriterTraceListenerDispose(HYObject hObject) noexcept {
  Y_CHECK_ARG_KIND(hObject, YTextWriterTraceListener);
  auto* p = TextWriterOfUnchecked(reinterpret_cast<HYTraceListener>(hObject));
  HYObject hWriter = p->hWriter;
  p->hWriter = nullptr;
  if (hWriter == nullptr) return Y_OK;
  YResult result = YObjectUnref(hWriter);
  return Y_FAILED(result) ? result : Y_OK;
}

// The listener starts with neither writer nor name, and its write slots succeed without output
// until YTextWriterTraceListenerSetWriter supplies a writer.
extern "C" YResult YTextWriterTraceListenerCreate(HYTraceListener* phTraceListener) noexcept {
  Y_CHECK_ARG_NULL(phTraceListener);
  return CreateListener(YTextWriterTraceListenerTypeOf, nullptr, nullptr, phTraceListener);
}

extern "C" YResult YTextWriterTraceListenerCreateFromStreamEx(HYStream hStream, HYString hName,
                                                              HYTraceListener* phTraceListener) noexcept {
  Y_CHECK_ARG_KIND(hStream, YStream);
  Y_CHECK_ARG_NULL(phTraceListener);
  *phTraceListener = nullptr;
  HYObject hWriter = nullptr;
  // On failure no listener has been made and the caller's variable is already null. On success
  // hWriter carries one reference, which CreateOverNewWriter takes over and releases.
  Y_CHECK(ycore::TraceStreamWriterCreate(hStream, &hWriter));
  return CreateOverNewWriter(hWriter, hName, phTraceListener);
}

extern "C" YResult YTextWriterTraceListenerCreateFromStreamExA(HYStream hStream, const YAChar* szName,
                                                               HYTraceListener* phTraceListener) noexcept {
  // The stream and the out pointer are checked in the forwarded call, after the name has been
  // wrapped.
  return ycore::WithWrappedText(szName, [&](HYString hName) {
    return YTextWriterTraceListenerCreateFromStreamEx(hStream, hName, phTraceListener);
  });
}

extern "C" YResult YTextWriterTraceListenerCreateFromStreamExW(HYStream hStream, const YWChar* szName,
                                                               HYTraceListener* phTraceListener) noexcept {
  return ycore::WithWrappedText(szName, [&](HYString hName) {
    return YTextWriterTraceListenerCreateFromStreamEx(hStream, hName, phTraceListener);
  });
}

extern "C" YResult YTextWriterTraceListenerCreateFromStream(HYStream hStream,
                                                            HYTraceListener* phTraceListener) noexcept {
  return YTextWriterTraceListenerCreateFromStreamEx(hStream, nullptr, phTraceListener);
}

extern "C" YResult YTextWriterTraceListenerCreateFromWriterEx(HYObject hWriter, HYString hName,
                                                              HYTraceListener* phTraceListener) noexcept {
  Y_CHECK_ARG_KIND(hWriter, YTextWriter);
  Y_CHECK_ARG_NULL(phTraceListener);
  // This goes directly to CreateListener, not through CreateOverNewWriter, because the writer's
  // reference belongs to the caller. Dropping it here would release something this procedure does
  // not own.
  return CreateListener(YTextWriterTraceListenerTypeOf, hWriter, hName, phTraceListener);
}

extern "C" YResult YTextWriterTraceListenerCreateFromWriterExA(HYObject hWriter, const YAChar* szName,
                                                               HYTraceListener* phTraceListener) noexcept {
  return ycore::WithWrappedText(szName, [&](HYString hName) {
    return YTextWriterTraceListenerCreateFromWriterEx(hWriter, hName, phTraceListener);
  });
}

extern "C" YResult YTextWriterTraceListenerCreateFromWriterExW(HYObject hWriter, const YWChar* szName,
                                                               HYTraceListener* phTraceListener) noexcept {
  return ycore::WithWrappedText(szName, [&](HYString hName) {
    return YTextWriterTraceListenerCreateFromWriterEx(hWriter, hName, phTraceListener);
  });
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
  // The name is tested only for null above; whether the file can be opened is decided by this
  // call, whose error is returned before a listener exists.
  Y_CHECK(ycore::TraceOpenLogWriter(hFileName, yeUtf8, 4096, &hWriter));
  return CreateOverNewWriter(hWriter, hName, phTraceListener);
}

extern "C" YResult YTextWriterTraceListenerCreateFromFileExA(const YAChar* szFileName, const YAChar* szName,
                                                             HYTraceListener* phTraceListener) noexcept {
  // Both texts are wrapped by one call, so the callback receives the two handles in the order of
  // the arguments.
  return ycore::WithWrappedText(szFileName, szName, [&](HYString hFileName, HYString hName) {
    return YTextWriterTraceListenerCreateFromFileEx(hFileName, hName, phTraceListener);
  });
}

extern "C" YResult YTextWriterTraceListenerCreateFromFileExW(const YWChar* szFileName, const YWChar* szName,
                                                             HYTraceListener* phTraceListener) noexcept {
  return ycore::WithWrappedText(szFileName, szName, [&](HYString hFileName, HYString hName) {
    return YTextWriterTraceListenerCreateFromFileEx(hFileName, hName, phTraceListener);
  });
}

extern "C" YResult YTextWriterTraceListenerCreateFromFile(HYString hFileName,
                                                          HYTraceListener* phTraceListener) noexcept {
  return YTextWriterTraceListenerCreateFromFileEx(hFileName, nullptr, phTraceListener);
}

extern "C" YResult YTextWriterTraceListenerCreateFromFileA(const YAChar* szFileName,
                                                           HYTraceListener* phTraceListener) noexcept {
  // The forwarded call is the Ex form with a null name, so CreateListener skips
  // YTraceListenerSetName and the listener keeps the name its type gives it at creation.
  return ycore::WithWrappedText(szFileName, [&](HYString hFileName) {
    return YTextWriterTraceListenerCreateFromFileEx(hFileName, nullptr, phTraceListener);
  });
}

extern "C" YResult YTextWriterTraceListenerCreateFromFileW(const YWChar* szFileName,
                                                           HYTraceListener* phTraceListener) noexcept {
  return ycore::WithWrappedText(szFileName, [&](HYString hFileName) {
    return YTextWriterTraceListenerCreateFromFileEx(hFileName, nullptr, phTraceListener);
  });
}

extern "C" YResult YTextWriterTraceListenerGetWriter(HYTraceListener hTraceListener, HYObject* phValue) noexcept {
  Y_CHECK_ARG_KIND(hTraceListener, YTextWriterTraceListener);
  // The writer is handed out with a reference of its own, which the caller must release; it stays
  // valid for the caller even if the listener is later given another writer.
  return YObjectRefOut(WriterOf(hTraceListener), phValue);
}

extern "C" YResult YTextWriterTraceListenerSetWriter(HYTraceListener hTraceListener, HYObject hValue) noexcept {
  Y_CHECK_ARG_KIND(hTraceListener, YTextWriterTraceListener);
  // Null skips the kind check because it is a valid value: it detaches the current writer and
  // makes the listener silent.
  if (hValue != nullptr) Y_CHECK_KIND(hValue, YTextWriter);
  YCriticalSectionEnter(&hTraceListener->lock);
  // The swap runs under the listener's lock to keep it apart from TextWriterFlush, and the result
  // is stored first so that the lock is left on failure too.
  YResult result = YObjectSetVariable(hValue, &TextWriterOfUnchecked(hTraceListener)->hWriter);
  YCriticalSectionLeave(&hTraceListener->lock);
  return Y_FAILED(result) ? result : Y_OK;
}

extern "C" YResult YConsoleTraceListenerCreateEx(YBoolean useStandardError,
                                                 HYTraceListener* phTraceListener) noexcept {
  Y_CHECK_ARG_NULL(phTraceListener);
  *phTraceListener = nullptr;
  // This reference to the console's writer lasts until the procedure returns. The listener has
  // taken its own by then, so disposing the listener does not take the writer away from the
  // console.
  ycore::Ref<HYObject> writer;
  Y_CHECK(useStandardError ? YConsoleGetError(writer.out()) : YConsoleGetOut(writer.out()));
  // CreateListener works for this type because it derives from the text-writer type, and so passes
  // the kind check in YTextWriterTraceListenerSetWriter.
  return CreateListener(YConsoleTraceListenerTypeOf, writer.get(), nullptr, phTraceListener);
}

extern "C" YResult YConsoleTraceListenerCreate(HYTraceListener* phTraceListener) noexcept {
  return YConsoleTraceListenerCreateEx(Y_FALSE, phTraceListener);
}

// ---- The two types ---------------------------------------------------------------------

namespace {

// The record of a text-writer listener type: the text writer's class slots
// over the base listener's name and trace slots.
constexpr YTraceListenerTypeRecord TextWriterRecord(const YWChar* name, YTypeOfProc baseTypeOf,
                                                    YSizeType baseInstanceSize, YResult (*dispose)(HYObject)) {
  // Both types get the same procedures and the same instanceSize. A derived type that adds fields
  // cannot use this helper as it stands, since its instances would be allocated without room for
  // them.
  return {
      .object = ycore::ObjectPart<YTraceListenerTypeRecord>(YCoreModuleOf, {
          .name = name,
          .baseTypeOf = baseTypeOf,
          .baseInstanceSize = baseInstanceSize,
          .instanceSize = sizeof(YTextWriterTraceListener_),
          .dispose = dispose,
      }),
      .Flush = TextWriterFlush,
      .Write = TextWriterWrite,
      .WriteFormat = TextWriterWriteFormat,
      .WriteObject = TextWriterWriteObject,
      .WriteLine = TextWriterWriteLine,
      .WriteLineFormat = TextWriterWriteLineFormat,
      .WriteLineObject = TextWriterWriteLineObject,
      .WriteIndent = TextWriterWriteIndent,
  };
}

// Its base size is that of the plain listener, so the writer field belongs to this level and this
// level's dispose procedure releases it.
constexpr YTraceListenerTypeRecord kTextWriterRecord = TextWriterRecord(
    u"YTextWriterTraceListener", YTraceListenerTypeOf, sizeof(YTraceListener_), YTextWriterTraceListenerDispose);
// The console listener adds nothing: its base levels' dispose procedures run.
constexpr YTraceListenerTypeRecord kConsoleRecord = TextWriterRecord(
    u"YConsoleTraceListener", YTextWriterTraceListenerTypeOf, sizeof(YTextWriterTraceListener_), nullptr);

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YTextWriterTraceListener, kTextWriterRecord);

Y_DEFINE_TYPE_FUNCTIONS(YConsoleTraceListener, kConsoleRecord);
