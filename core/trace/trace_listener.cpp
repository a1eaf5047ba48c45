// Trace listeners: the abstract YTraceListener type with its 17 class slots
// (what the text of an event is: header, message, footer lines and
// indentation; filtering by event type; one lock per listener), the function
// forms that dispatch through a listener's type, its properties, and the two
// enums of tracing, YTraceEventType and YTraceOptions.
#include "core/trace/trace_private.h"

#include "core/module_kit.h"
#include "core/runtime/runtime_private.h"
#include "core/types/types_private.h"

#include <iterator>

namespace {

// The widest indentation written: the product of size and level is taken in
// 64 bits and clamped here, so that large values neither overflow nor write
// without end.
constexpr YInt64 kMaxIndentWidth = 1024;
// Covers the bits 1 to 32. The named options add up to 62, so the mask also lets through bit 1,
// which has no name in the options table.
constexpr YUInt32 kOptionsMask = 63;

// The record of a listener's type inside the slot implementations, where the
// type is known (see ycore::ListenerSlotsUnchecked).
const YTraceListenerTypeRecord* Record(HYTraceListener h) { return ycore::ListenerSlotsUnchecked(h); }

// Holds the listener's critical section for one scope, so early returns leave it too. TraceWith
// keeps it while the header, body and footer slots run, so a property setter called from such a
// slot enters the same section again on the same thread.
class ListenerLock {
 public:
  explicit ListenerLock(HYTraceListener hListener) noexcept : lock_(&hListener->lock) { YCriticalSectionEnter(lock_); }
  ~ListenerLock() { YCriticalSectionLeave(lock_); }
  // A copy would leave the critical section twice for a single entry.
  ListenerLock(const ListenerLock&) = delete;
  ListenerLock& operator=(const ListenerLock&) = delete;

 private:
  // Points into the listener, which must therefore outlive the lock object.
  YCriticalSection* lock_;
};

// The WriteFormat and WriteLineFormat slots with the arguments given here.
YResult WriteFormatHere(HYTraceListener h, const YWChar* szFormat, ...) {
  va_list args;
  va_start(args, szFormat);
  // The call goes through the listener's record, so an override of the slot is used. The argument
  // list is captured by reference and must stay open until the slot has returned.
  YResult result = ycore::WithWrappedText(
      szFormat, [&](HYString hFormat) { return Record(h)->WriteFormat(h, hFormat, args); });
  va_end(args);
  return result;
}

// Differs from WriteFormatHere only in the slot, which ends the line after the text.
YResult WriteLineFormatHere(HYTraceListener h, const YWChar* szFormat, ...) {
  va_list args;
  va_start(args, szFormat);
  YResult result = ycore::WithWrappedText(
      szFormat, [&](HYString hFormat) { return Record(h)->WriteLineFormat(h, hFormat, args); });
  va_end(args);
  return result;
}

// Every bit of the event type must be present in the filter. With a filter of 6 (Error and
// Warning), Error gives 2 & 6 = 2 and passes, while Information gives 8 & 6 = 0 and is dropped.
// The default filter of -1 passes everything, and an event type of 0 passes any filter.
bool Passes(HYTraceListener h, YTraceEventType eventType) {
  return (static_cast<YUInt32>(eventType) & static_cast<YUInt32>(h->filterEventTypes)) ==
         static_cast<YUInt32>(eventType);
}

// The data line of an array of objects: their texts joined by ", "; a NULL
// element adds no text but keeps its separators.
YResult WriteDataLine(HYTraceListener h, const HYObject* arhData, YInt32 count) {
  // Three elements with the texts "a", NULL and "c" give the line "a, , c".
  YStringBuilder builder;
  YResult result = YStringBuilderInitW(&builder);
  if (Y_FAILED(result)) return result;
  for (YInt32 i = 0; i < count && Y_SUCCEEDED(result); ++i) {
    if (i > 0) result = YStringBuilderAppendSzW(&builder, u", ");
    if (Y_SUCCEEDED(result) && arhData[i] != nullptr) {
      HYString hText = nullptr;
      result = YObjectToString(arhData[i], nullptr, &hText);
      if (Y_SUCCEEDED(result)) result = YStringBuilderAppendStringW(&builder, hText);
      // The text starts as null in each round, so this release also covers a failed conversion.
      YStringUnref(hText);
    }
  }
  HYString hLine = nullptr;
  if (Y_SUCCEEDED(result)) result = YStringBuilderToStringW(&builder, &hLine);
  // The line is built completely before it is written, so a failing element text means that no
  // part of the data line appears.
  if (Y_SUCCEEDED(result)) result = Record(h)->WriteLine(h, hLine);
  YStringUnref(hLine);
  // Runs on every path once the builder has been initialised. An earlier error is returned in
  // preference to a dispose error.
  YResult disposeResult = YStringBuilderDisposeW(&builder);
  if (Y_FAILED(result)) return result;
  return Y_FAILED(disposeResult) ? disposeResult : Y_OK;
}

// The steps every trace slot shares: filter, then header, body and footer
// under the listener lock.
template <typename Body>
YResult TraceWith(HYTraceListener h, HYTraceEventCache hEventCache, HYString hSourceName, YTraceEventType eventType,
                  YInt32 id, Body body) {
  // Tested before the lock is taken, so a filtered event neither waits for other threads nor
  // writes anything.
  if (!Passes(h, eventType)) return Y_OK;
  ListenerLock lock(h);
  // Each step runs only when the one before succeeded. Text already written is not taken back:
  // when the body fails, the header stays in the output and the footer is missing.
  YResult result = Record(h)->WriteHeader(h, hSourceName, eventType, id, hEventCache);
  if (Y_SUCCEEDED(result)) result = body();
  if (Y_SUCCEEDED(result)) result = Record(h)->WriteFooter(h, hSourceName, eventType, id, hEventCache);
  // Any success code of a slot becomes plain Y_OK.
  return Y_FAILED(result) ? result : Y_OK;
}

// Used for data arrays, where the message gets a line of its own and the data follow on the next.
// A null or empty message writes no line.
YResult WriteMessagePrefixLine(HYTraceListener h, HYString hMessage) {
  if (YStringIsNullOrEmpty(hMessage)) return Y_OK;
  return WriteLineFormatHere(h, u"{YS}: ", hMessage);
}

}  // namespace

// ---- The enums ------------------------------------------------------------------------

namespace {

// Serves both the enum's type record and YTraceEventTypeGetName, so a name changed here also
// changes the event headers.
constexpr YEnumConstant kEventTypeValues[] = {
    {u"None", ytetNone},                // 0
    {u"Critical", ytetCritical},        // 1
    {u"Error", ytetError},              // 2
    {u"Warning", ytetWarning},          // 4
    {u"Information", ytetInformation},  // 8
    {u"Verbose", ytetVerbose},          // 16
    {u"All", ytetAll},                  // -1
};
// Fails the build when an entry is added or dropped without adjusting the expected count.
static_assert(std::size(kEventTypeValues) == 7, "7 event type names");

// The values are separate bits that can be combined. The names start at 2; 1 has no entry.
constexpr YEnumConstant kOptionsValues[] = {
    {u"None", ytoNone},            // 0
    {u"DateTime", ytoDateTime},    // 2
    {u"Timestamp", ytoTimestamp},  // 4
    {u"ProcessId", ytoProcessId},  // 8
    {u"ThreadId", ytoThreadId},    // 16
    {u"CallStack", ytoCallStack},  // 32
};
static_assert(std::size(kOptionsValues) == 6, "6 trace option names");


constexpr YEnumTypeRecord kEventTypeRecord = ycore::Int32EnumRecord(
    YCoreModuleOf, ycore::Visibility::Public, u"YTraceEventType", u"YTET", Y_TRUE, kEventTypeValues);
constexpr YEnumTypeRecord kOptionsRecord = ycore::Int32EnumRecord(
    YCoreModuleOf, ycore::Visibility::Public, u"YTraceOptions", u"YTO", Y_TRUE, kOptionsValues);

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YTraceEventType, kEventTypeRecord);

Y_DEFINE_TYPE_FUNCTIONS(YTraceOptions, kOptionsRecord);

// Only exact values have a name: 2 gives "Error" and -1 gives "All", but a combination such as 6
// is reported as an invalid enum value. The event type is judged before the output pointer, so
// with both wrong the enum error is the one returned.
extern "C" YResult YTraceEventTypeGetName(YTraceEventType eventType, const YWChar** pszName) noexcept {
  const YWChar* szName = nullptr;
  for (const YEnumConstant& value : kEventTypeValues) {
    if (value.value == eventType) szName = value.name;
  }
  if (szName == nullptr) return Y_REPORT_INVALID_ENUM(eventType);
  Y_CHECK_ARG_NULL(pszName);
  *pszName = szName;
  return Y_OK;
}

// A level may be 0 or one single event type, so 0, 1, 2, 4, 8 and 16 are valid. The configuration
// reader uses this to reject other numbers.
extern "C" YBoolean YTraceLevelIsValid(YTraceEventType value) noexcept {
  return value == ytetNone || YTraceEventTypeIsValid(value);
}

// Accepts exactly one type at a time; None, All and combinations are refused, even though they can
// serve as filters.
extern "C" YBoolean YTraceEventTypeIsValid(YTraceEventType value) noexcept {
  return value == ytetCritical || value == ytetError || value == ytetWarning || value == ytetInformation ||
         value == ytetVerbose;
}

// ---- Instance initialisation and the base slots -----------------------------------------

extern "C" YResult YTraceListenerInit(HYObject hObject) noexcept {
  Y_CHECK_ARG_KIND(hObject, YTraceListener);
  auto h = reinterpret_cast<HYTraceListener>(hObject);
  h->hName = nullptr;
  // With level 0 the indentation width is 0 whatever the size; each further level adds four
  // columns until the size is changed.
  h->indentLevel = 0;
  h->indentSize = 4;
  // Starts out as true and is cleared by YTraceListenerBaseWriteIndent.
  h->needIndent = Y_TRUE;
  // Without options the base footer writes nothing, and with the filter below every event type
  // passes, so a new listener reports all events in their short form.
  h->traceOutputOptions = ytoNone;
  h->filterEventTypes = ytetAll;
  // The property setters and the trace slots enter this section, so it must exist before any of
  // them is called on the listener.
  YCriticalSectionInit(&h->lock);
  return Y_OK;
}

// Releases the name and destroys the lock, so no thread may still be inside a trace call or a
// setter of this listener.
extern "C" YResult YTraceListenerDispose(HYObject hObject) noexcept {
  Y_CHECK_ARG_KIND(hObject, YTraceListener);
  auto h = reinterpret_cast<HYTraceListener>(hObject);
  YStringUnref(h->hName);
  h->hName = nullptr;
  YCriticalSectionDispose(&h->lock);
  return Y_OK;
}

extern "C" YResult YTraceListenerBaseGetName(HYTraceListener hTraceListener, HYString* phValue) noexcept {
  Y_CHECK_ARG_KIND(hTraceListener, YTraceListener);
  Y_CHECK_ARG_NULL(phValue);
  // The caller receives its own reference and must release it.
  return YStringClone(hTraceListener->hName, phValue);
}

// The new name is cloned before the old one is released, so a failed clone keeps the old name, and
// passing in the listener's current name also works.
extern "C" YResult YTraceListenerBaseSetName(HYTraceListener hTraceListener, HYString hValue) noexcept {
  Y_CHECK_ARG_KIND(hTraceListener, YTraceListener);
  HYString hName = nullptr;
  Y_CHECK(YStringClone(hValue, &hName));
  HYString hOld = hTraceListener->hName;
  hTraceListener->hName = hName;
  YStringUnref(hOld);
  return Y_OK;
}

// The base type holds no output of its own, so there is nothing to flush; the slot succeeds so
// that types without buffers need no override.
extern "C" YResult YTraceListenerBaseFlush(HYTraceListener hTraceListener) noexcept {
  Y_CHECK_ARG_KIND(hTraceListener, YTraceListener);
  return Y_OK;
}

// Write and WriteLine are the two slots a concrete listener must supply. The other base text slots
// end in one of them, so without an override they fail with this error too.
extern "C" YResult YTraceListenerBaseWrite(HYTraceListener hTraceListener, HYString) noexcept {
  Y_CHECK_ARG_KIND(hTraceListener, YTraceListener);
  return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED);
}

// Formats the text first and passes it on as one string to the Write slot of the listener's own
// type, so a derived type that overrides only Write also gets formatted output. Nothing is written
// when the formatting fails.
extern "C" YResult YTraceListenerBaseWriteFormat(HYTraceListener hTraceListener, HYString hFormat,
                                                 va_list args) noexcept {
  Y_CHECK_ARG_KIND(hTraceListener, YTraceListener);
  HYString hText = nullptr;
  Y_CHECK(YStringFormatArgs(&hText, hFormat, args));
  YResult result = Record(hTraceListener)->Write(hTraceListener, hText);
  YStringUnref(hText);
  return result;
}

extern "C" YResult YTraceListenerBaseWriteObject(HYTraceListener hTraceListener, HYObject hObject) noexcept {
  Y_CHECK_ARG_KIND(hTraceListener, YTraceListener);
  // A null object writes nothing and is a success.
  if (hObject == nullptr) return Y_OK;
  HYString hText = nullptr;
  Y_CHECK(YObjectToString(hObject, nullptr, &hText));
  // Through the record again, so the text takes the same way as that of a plain write.
  YResult result = Record(hTraceListener)->Write(hTraceListener, hText);
  YStringUnref(hText);
  return result;
}

// Has no fallback to Write, so a derived type must override both.
extern "C" YResult YTraceListenerBaseWriteLine(HYTraceListener hTraceListener, HYString) noexcept {
  Y_CHECK_ARG_KIND(hTraceListener, YTraceListener);
  return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED);
}

// Like the WriteFormat slot, but it ends in WriteLine. Headers use the former so that the message
// can follow on the same line; footer lines use this one.
extern "C" YResult YTraceListenerBaseWriteLineFormat(HYTraceListener hTraceListener, HYString hFormat,
                                                     va_list args) noexcept {
  Y_CHECK_ARG_KIND(hTraceListener, YTraceListener);
  HYString hText = nullptr;
  Y_CHECK(YStringFormatArgs(&hText, hFormat, args));
  YResult result = Record(hTraceListener)->WriteLine(hTraceListener, hText);
  YStringUnref(hText);
  return result;
}

extern "C" YResult YTraceListenerBaseWriteLineObject(HYTraceListener hTraceListener, HYObject hObject) noexcept {
  Y_CHECK_ARG_KIND(hTraceListener, YTraceListener);
  // With a null object not even an empty line is written.
  if (hObject == nullptr) return Y_OK;
  HYString hText = nullptr;
  Y_CHECK(YObjectToString(hObject, nullptr, &hText));
  // The whole text is handed over in a single call, so a derived WriteLine sees one message and
  // one line end.
  YResult result = Record(hTraceListener)->WriteLine(hTraceListener, hText);
  YStringUnref(hText);
  return result;
}

namespace ycore {

// Looks up the type record for callers outside the slots. Unlike Record, it reports a result, so a
// handle that is not a listener can be turned away.
YResult ListenerRecord(HYTraceListener hListener, const YTraceListenerTypeRecord** ppRecord) noexcept {
  return ClassRecord(ListenerAsObject(hListener), YTraceListenerTypeOf, ppRecord);
}

// Multiplies size by level and limits the product to 0 to 1024 columns: size 4 at level 3 gives
// 12, and size 4 at level 300 gives 1200, which becomes 1024.
YInt64 TraceIndentWidth(HYTraceListener hTraceListener) noexcept {
  YInt64 width = static_cast<YInt64>(hTraceListener->indentSize) * static_cast<YInt64>(hTraceListener->indentLevel);
  if (width < 0) return 0;
  return width > kMaxIndentWidth ? kMaxIndentWidth : width;
}

}  // namespace ycore

extern "C" YResult YTraceListenerBaseWriteIndent(HYTraceListener hTraceListener) noexcept {
  Y_CHECK_ARG_KIND(hTraceListener, YTraceListener);
  // Cleared before the first Write, so a Write slot that tests this flag does not start the
  // indentation a second time.
  hTraceListener->needIndent = Y_FALSE;
  YInt64 width = ycore::TraceIndentWidth(hTraceListener);
  return ycore::WithWrappedText(u"    ", u" ", [&](HYString hFour, HYString hOne) {
    // Writes groups of four spaces and then the remainder, to save calls: a width of 14 takes
    // three groups and two single spaces, five calls instead of fourteen.
    for (YInt64 i = 0; i < width / 4; ++i) {
      Y_CHECK(Record(hTraceListener)->Write(hTraceListener, hFour));
    }
    for (YInt64 i = 0; i < width % 4; ++i) {
      Y_CHECK(Record(hTraceListener)->Write(hTraceListener, hOne));
    }
    return Y_OK;
  });
}

// Writes the start of the event's line without ending it, so the body continues there. For source
// "App", type Error and id 7 the text is "App Error: 7 : ".
extern "C" YResult YTraceListenerBaseWriteHeader(HYTraceListener hTraceListener, HYString hSourceName,
                                                 YTraceEventType eventType, YInt32 id,
                                                 HYTraceEventCache hEventCache) noexcept {
  Y_CHECK_ARG_KIND(hTraceListener, YTraceListener);
  Y_CHECK(ycore::CheckEventCacheKind(hEventCache));
  const YWChar* szName = nullptr;
  // An event type without a name of its own, such as a combination, fails here, and TraceWith then
  // writes neither body nor footer.
  Y_CHECK(YTraceEventTypeGetName(eventType, &szName));
  return WriteFormatHere(hTraceListener, u"{YS} {S}: {I} : ", hSourceName, szName, id);
}

// Writes one line for each selected option, always in the order process id, thread id, date-time,
// timestamp, call stack. Values are requested from the cache only for options that are set, so
// unselected ones cost nothing.
extern "C" YResult YTraceListenerBaseWriteFooter(HYTraceListener hTraceListener, HYString, YTraceEventType, YInt32,
                                                 HYTraceEventCache hEventCache) noexcept {
  Y_CHECK_ARG_KIND(hTraceListener, YTraceListener);
  Y_CHECK(ycore::CheckEventCacheKind(hEventCache));
  YUInt32 options = static_cast<YUInt32>(hTraceListener->traceOutputOptions);
  // Returns before the indentation level is changed when none of the five named options is set.
  if ((options & (ytoProcessId | ytoThreadId | ytoDateTime | ytoTimestamp | ytoCallStack)) == 0) return Y_OK;
  // Footer lines stand one level deeper than the event's own line. Errors below are carried in the
  // result instead of returned, because a return in between would leave the level raised for later
  // events.
  ++hTraceListener->indentLevel;
  YResult result = Y_OK;
  if ((options & ytoProcessId) != 0) {
    YSizeType value = 0;
    result = YTraceEventCacheGetProcessId(hEventCache, &value);
    if (Y_SUCCEEDED(result)) result = WriteLineFormatHere(hTraceListener, u"ProcessId={SST}", static_cast<YSSizeType>(value));
  }
  if (Y_SUCCEEDED(result) && (options & ytoThreadId) != 0) {
    YSizeType value = 0;
    result = YTraceEventCacheGetThreadId(hEventCache, &value);
    if (Y_SUCCEEDED(result)) result = WriteLineFormatHere(hTraceListener, u"ThreadId={ST}", value);
  }
  if (Y_SUCCEEDED(result) && (options & ytoDateTime) != 0) {
    YDateTime value = 0;
    result = YTraceEventCacheGetDateTime(hEventCache, &value);
    if (Y_SUCCEEDED(result)) {
      // The "{V}" item takes three arguments: the type function, a pointer to the value and its
      // size. The value must stay alive until the call returns.
      result = WriteLineFormatHere(hTraceListener, u"DateTime={V}", YDateTimeTypeOf, static_cast<const void*>(&value),
                                   sizeof value);
    }
  }
  // An earlier failure skips this and the remaining options.
  if (Y_SUCCEEDED(result) && (options & ytoTimestamp) != 0) {
    YInt64 value = 0;
    result = YTraceEventCacheGetTimestamp(hEventCache, &value);
    if (Y_SUCCEEDED(result)) result = WriteLineFormatHere(hTraceListener, u"Timestamp={L}", value);
  }
  if (Y_SUCCEEDED(result) && (options & ytoCallStack) != 0) {
    HYString hCallStack = nullptr;
    result = YTraceEventCacheGetCallStack(hEventCache, &hCallStack);
    if (Y_SUCCEEDED(result)) result = WriteLineFormatHere(hTraceListener, u"CallStack={YS}", hCallStack);
    // The cache returned a reference of its own for this caller, which is released whether or not
    // the line was written.
    YStringUnref(hCallStack);
  }
  // Reached on success and failure alike, so the level returns to what it was before the footer.
  --hTraceListener->indentLevel;
  return Y_FAILED(result) ? result : Y_OK;
}

// The message completes the line begun by the header, so source "App", Error, id 7 and the message
// "disk full" give "App Error: 7 : disk full", followed by any footer lines.
extern "C" YResult YTraceListenerBaseTraceEvent(HYTraceListener hListener, HYTraceEventCache hEventCache,
                                                HYString hSourceName, YTraceEventType eventType, YInt32 id,
                                                HYString hMessage) noexcept {
  Y_CHECK_ARG_KIND(hListener, YTraceListener);
  Y_CHECK(ycore::CheckEventCacheKind(hEventCache));
  return TraceWith(hListener, hEventCache, hSourceName, eventType, id,
                   [&] { return Record(hListener)->WriteLine(hListener, hMessage); });
}

extern "C" YResult YTraceListenerBaseTraceEventFormat(HYTraceListener hListener, HYTraceEventCache hEventCache,
                                                      HYString hSourceName, YTraceEventType eventType, YInt32 id,
                                                      HYString hFormat, va_list args) noexcept {
  Y_CHECK_ARG_KIND(hListener, YTraceListener);
  Y_CHECK(ycore::CheckEventCacheKind(hEventCache));
  return TraceWith(hListener, hEventCache, hSourceName, eventType, id, [&] {
    va_list copy;
    // The body reads a copy, so the caller's list is left unread and remains the caller's to end.
    va_copy(copy, args);
    YResult result = Record(hListener)->WriteLineFormat(hListener, hFormat, copy);
    va_end(copy);
    return result;
  });
}

// Message and data share the header's line: with the message "state" the output after the header
// is "state: " and then the object's text.
extern "C" YResult YTraceListenerBaseTraceData(HYTraceListener hListener, HYTraceEventCache hEventCache,
                                               HYString hSourceName, YTraceEventType eventType, YInt32 id,
                                               HYString hMessage, HYObject hData) noexcept {
  Y_CHECK_ARG_KIND(hListener, YTraceListener);
  Y_CHECK(ycore::CheckEventCacheKind(hEventCache));
  return TraceWith(hListener, hEventCache, hSourceName, eventType, id, [&] {
    // Without a message the prefix is left out, so the line does not carry a lone colon.
    if (!YStringIsNullOrEmpty(hMessage)) {
      Y_CHECK(WriteFormatHere(hListener, u"{YS}: ", hMessage));
    }
    return Record(hListener)->WriteLineObject(hListener, hData);
  });
}

// Unlike TraceData, the message ends its line here and the joined data texts follow on the next
// one.
extern "C" YResult YTraceListenerBaseTraceDataArray(HYTraceListener hListener, HYTraceEventCache hEventCache,
                                                    HYString hSourceName, YTraceEventType eventType, YInt32 id,
                                                    HYString hMessage, const HYObject* arhData,
                                                    YInt32 count) noexcept {
  Y_CHECK_ARG_KIND(hListener, YTraceListener);
  Y_CHECK(ycore::CheckEventCacheKind(hEventCache));
  return TraceWith(hListener, hEventCache, hSourceName, eventType, id, [&] {
    YResult result = WriteMessagePrefixLine(hListener, hMessage);
    // A null array or a count of zero or less is no error; only the message line is written, and
    // the footer still follows.
    if (Y_FAILED(result) || arhData == nullptr || count <= 0) return result;
    return WriteDataLine(hListener, arhData, count);
  });
}

extern "C" YResult YTraceListenerBaseTraceDataList(HYTraceListener hListener, HYTraceEventCache hEventCache,
                                                   HYString hSourceName, YTraceEventType eventType, YInt32 id,
                                                   HYString hMessage, YInt32 count, va_list args) noexcept {
  Y_CHECK_ARG_KIND(hListener, YTraceListener);
  Y_CHECK(ycore::CheckEventCacheKind(hEventCache));
  // Checked before the allocation, so filtered events do not pay for it. The array function called
  // below repeats the test for itself.
  if (!Passes(hListener, eventType)) return Y_OK;
  // The handles are collected first, so that the body reads the list once.
  HYObject* arhData = nullptr;
  // With a count of zero or less the array stays null, which the array function treats as an event
  // without data.
  if (count > 0) {
    Y_CHECK(YMemoryAllocateArray(sizeof(HYObject), count, reinterpret_cast<void**>(&arhData)));
    va_list copy;
    va_copy(copy, args);
    // Nothing but the count tells how many arguments there are, so the caller must pass at least
    // that many, each of them an object handle.
    for (YInt32 i = 0; i < count; ++i) arhData[i] = va_arg(copy, HYObject);
    va_end(copy);
  }
  // Calls the base function directly and not the TraceDataArray slot, so a type that overrides
  // only that slot does not see list events through it.
  YResult result = YTraceListenerBaseTraceDataArray(hListener, hEventCache, hSourceName, eventType, id, hMessage,
                                                    arhData, count);
  // Frees only the array; the object handles in it still belong to the caller.
  YMemoryFree(arhData);
  return result;
}

// ---- The function forms ---------------------------------------------------------------

namespace {

// Calls a class slot of the listener's own type, so that a derived type's
// override runs, after checking that hTraceListener is a listener; the
// slot's result is returned unchanged.
template <auto Slot, typename... Args>
YResult CallListenerSlot(HYTraceListener hTraceListener, Args... args) noexcept {
  // The lookup comes first because the slot pointer is read from the record; a failure returns
  // before any slot is called.
  const YTraceListenerTypeRecord* pRecord = nullptr;
  Y_CHECK(ycore::ListenerRecord(hTraceListener, &pRecord));
  return (pRecord->*Slot)(hTraceListener, args...);
}

}  // namespace

// The function forms are the entry points for callers. They check the handle and then run the slot
// of the listener's actual type, while the Base functions above are the implementations a type
// gets from the base record.
extern "C" YResult YTraceListenerGetName(HYTraceListener hTraceListener, HYString* phValue) noexcept {
  Y_CHECK_ARG_KIND(hTraceListener, YTraceListener);
  return CallListenerSlot<&YTraceListenerTypeRecord::GetName>(hTraceListener, phValue);
}

// Goes through the slot, so a type can react to a new name. The base slot keeps a clone, not the
// caller's handle.
extern "C" YResult YTraceListenerSetName(HYTraceListener hTraceListener, HYString hValue) noexcept {
  Y_CHECK_ARG_KIND(hTraceListener, YTraceListener);
  return CallListenerSlot<&YTraceListenerTypeRecord::SetName>(hTraceListener, hValue);
}

// The text is wrapped in a string handle for the slot call; a SetName override that wants to keep
// the name has to clone it, as the base slot does.
extern "C" YResult YTraceListenerSetNameA(HYTraceListener hTraceListener, const YAChar* szValue) noexcept {
  return ycore::WithWrappedText(szValue, [&](HYString hValue) {
    return YTraceListenerSetName(hTraceListener, hValue);
  });
}

extern "C" YResult YTraceListenerSetNameW(HYTraceListener hTraceListener, const YWChar* szValue) noexcept {
  // Ends in the string form, so the narrow, wide and handle forms share the same checks and the
  // same slot.
  return ycore::WithWrappedText(szValue, [&](HYString hValue) {
    return YTraceListenerSetName(hTraceListener, hValue);
  });
}

// Passes on to the type's Flush; with the base slot this succeeds without doing anything.
extern "C" YResult YTraceListenerFlush(HYTraceListener hTraceListener) noexcept {
  Y_CHECK_ARG_KIND(hTraceListener, YTraceListener);
  return CallListenerSlot<&YTraceListenerTypeRecord::Flush>(hTraceListener);
}

// Calls the slot without taking the listener lock. In the code here only the base trace slots and
// the property setters take it, so direct writes from several threads can fall between the lines
// of an event unless the type's own Write guards against that.
extern "C" YResult YTraceListenerWrite(HYTraceListener hTraceListener, HYString hMessage) noexcept {
  Y_CHECK_ARG_KIND(hTraceListener, YTraceListener);
  return CallListenerSlot<&YTraceListenerTypeRecord::Write>(hTraceListener, hMessage);
}

// The handle is checked in the string form, after the text has been wrapped.
extern "C" YResult YTraceListenerWriteA(HYTraceListener hTraceListener, const YAChar* szMessage) noexcept {
  return ycore::WithWrappedText(szMessage, [&](HYString hMessage) {
    return YTraceListenerWrite(hTraceListener, hMessage);
  });
}

extern "C" YResult YTraceListenerWriteW(HYTraceListener hTraceListener, const YWChar* szMessage) noexcept {
  return ycore::WithWrappedText(szMessage, [&](HYString hMessage) {
    return YTraceListenerWrite(hTraceListener, hMessage);
  });
}

// Takes an open argument list. The slot may read it, so the caller must not use the list again
// afterwards except to end it, or must pass a copy.
extern "C" YResult YTraceListenerWriteFormatV(HYTraceListener hTraceListener, HYString hFormat,
                                              va_list args) noexcept {
  Y_CHECK_ARG_KIND(hTraceListener, YTraceListener);
  return CallListenerSlot<&YTraceListenerTypeRecord::WriteFormat>(hTraceListener, hFormat, args);
}

// Only the format is converted; the arguments go on unchanged and must match the items in the
// format.
extern "C" YResult YTraceListenerWriteFormatVA(HYTraceListener hTraceListener, const YAChar* szFormat,
                                               va_list args) noexcept {
  return ycore::WithWrappedText(szFormat, [&](HYString hFormat) {
    return YTraceListenerWriteFormatV(hTraceListener, hFormat, args);
  });
}

// The list is captured by reference, which works because the lambda runs before this function
// returns.
extern "C" YResult YTraceListenerWriteFormatVW(HYTraceListener hTraceListener, const YWChar* szFormat,
                                               va_list args) noexcept {
  return ycore::WithWrappedText(szFormat, [&](HYString hFormat) {
    return YTraceListenerWriteFormatV(hTraceListener, hFormat, args);
  });
}

// The variadic forms collect their arguments and call the list form; any
// success is 0.
extern "C" YResult YTraceListenerWriteFormat(HYTraceListener hTraceListener, HYString hFormat, ...) noexcept {
  // The second macro argument is the last named parameter, the place from which the variable
  // arguments start.
  Y_VARIADIC_FORM(YTraceListenerWriteFormatV(hTraceListener, hFormat, args), hFormat);
}

// Goes through the narrow list form, so the format is wrapped once, there.
extern "C" YResult YTraceListenerWriteFormatA(HYTraceListener hTraceListener, const YAChar* szFormat, ...) noexcept {
  Y_VARIADIC_FORM(YTraceListenerWriteFormatVA(hTraceListener, szFormat, args), szFormat);
}

extern "C" YResult YTraceListenerWriteFormatW(HYTraceListener hTraceListener, const YWChar* szFormat, ...) noexcept {
  Y_VARIADIC_FORM(YTraceListenerWriteFormatVW(hTraceListener, szFormat, args), szFormat);
}

// A null object is let through to the slot; the base slot then writes nothing.
extern "C" YResult YTraceListenerWriteObject(HYTraceListener hTraceListener, HYObject hObject) noexcept {
  Y_CHECK_ARG_KIND(hTraceListener, YTraceListener);
  return CallListenerSlot<&YTraceListenerTypeRecord::WriteObject>(hTraceListener, hObject);
}

// Like YTraceListenerWrite it takes no lock and applies no filter; filtering belongs to the trace
// slots.
extern "C" YResult YTraceListenerWriteLine(HYTraceListener hTraceListener, HYString hMessage) noexcept {
  Y_CHECK_ARG_KIND(hTraceListener, YTraceListener);
  return CallListenerSlot<&YTraceListenerTypeRecord::WriteLine>(hTraceListener, hMessage);
}

// Wraps the text for one call of the string form, which does the checking and the dispatch.
extern "C" YResult YTraceListenerWriteLineA(HYTraceListener hTraceListener, const YAChar* szMessage) noexcept {
  return ycore::WithWrappedText(szMessage, [&](HYString hMessage) {
    return YTraceListenerWriteLine(hTraceListener, hMessage);
  });
}

extern "C" YResult YTraceListenerWriteLineW(HYTraceListener hTraceListener, const YWChar* szMessage) noexcept {
  return ycore::WithWrappedText(szMessage, [&](HYString hMessage) {
    return YTraceListenerWriteLine(hTraceListener, hMessage);
  });
}

// The base slot formats the whole text before it calls WriteLine, so a format error leaves no
// partial line.
extern "C" YResult YTraceListenerWriteLineFormatV(HYTraceListener hTraceListener, HYString hFormat,
                                                  va_list args) noexcept {
  Y_CHECK_ARG_KIND(hTraceListener, YTraceListener);
  return CallListenerSlot<&YTraceListenerTypeRecord::WriteLineFormat>(hTraceListener, hFormat, args);
}

// The same path as the WriteFormat list forms: wrap the format, then let the string form check the
// listener and dispatch.
extern "C" YResult YTraceListenerWriteLineFormatVA(HYTraceListener hTraceListener, const YAChar* szFormat,
                                                   va_list args) noexcept {
  return ycore::WithWrappedText(szFormat, [&](HYString hFormat) {
    return YTraceListenerWriteLineFormatV(hTraceListener, hFormat, args);
  });
}

extern "C" YResult YTraceListenerWriteLineFormatVW(HYTraceListener hTraceListener, const YWChar* szFormat,
                                                   va_list args) noexcept {
  return ycore::WithWrappedText(szFormat, [&](HYString hFormat) {
    return YTraceListenerWriteLineFormatV(hTraceListener, hFormat, args);
  });
}

extern "C" YResult YTraceListenerWriteLineFormat(HYTraceListener hTraceListener, HYString hFormat, ...) noexcept {
  // The format is the last named parameter here too, so the macro starts reading right after it.
  Y_VARIADIC_FORM(YTraceListenerWriteLineFormatV(hTraceListener, hFormat, args), hFormat);
}

extern "C" YResult YTraceListenerWriteLineFormatA(HYTraceListener hTraceListener, const YAChar* szFormat,
                                                  ...) noexcept {
  Y_VARIADIC_FORM(YTraceListenerWriteLineFormatVA(hTraceListener, szFormat, args), szFormat);
}

extern "C" YResult YTraceListenerWriteLineFormatW(HYTraceListener hTraceListener, const YWChar* szFormat,
                                                  ...) noexcept {
  Y_VARIADIC_FORM(YTraceListenerWriteLineFormatVW(hTraceListener, szFormat, args), szFormat);
}

// With the base slot a null object yields no line, not an empty one.
extern "C" YResult YTraceListenerWriteLineObject(HYTraceListener hTraceListener, HYObject hObject) noexcept {
  Y_CHECK_ARG_KIND(hTraceListener, YTraceListener);
  return CallListenerSlot<&YTraceListenerTypeRecord::WriteLineObject>(hTraceListener, hObject);
}

// Writes the indentation for the current size and level. The base slot clears the "need indent"
// flag even when the width is 0 and no space is written.
extern "C" YResult YTraceListenerWriteIndent(HYTraceListener hTraceListener) noexcept {
  Y_CHECK_ARG_KIND(hTraceListener, YTraceListener);
  return CallListenerSlot<&YTraceListenerTypeRecord::WriteIndent>(hTraceListener);
}

// Writes a header on its own, without the filter test and the lock that the base trace slots put
// around it. A caller that adds its own body and footer has to see to both.
extern "C" YResult YTraceListenerWriteHeader(HYTraceListener hTraceListener, HYString hSourceName,
                                             YTraceEventType eventType, YInt32 id,
                                             HYTraceEventCache hEventCache) noexcept {
  Y_CHECK_ARG_KIND(hTraceListener, YTraceListener);
  Y_CHECK(ycore::CheckEventCacheKind(hEventCache));
  return CallListenerSlot<&YTraceListenerTypeRecord::WriteHeader>(hTraceListener, hSourceName, eventType, id, hEventCache);
}

// The base slot raises the indentation level for a moment. TraceWith covers that with the lock,
// but this direct call does not, so calls on one listener from several threads need their own
// ordering.
extern "C" YResult YTraceListenerWriteFooter(HYTraceListener hTraceListener, HYString hSourceName,
                                             YTraceEventType eventType, YInt32 id,
                                             HYTraceEventCache hEventCache) noexcept {
  Y_CHECK_ARG_KIND(hTraceListener, YTraceListener);
  Y_CHECK(ycore::CheckEventCacheKind(hEventCache));
  return CallListenerSlot<&YTraceListenerTypeRecord::WriteFooter>(hTraceListener, hSourceName, eventType, id, hEventCache);
}

// The filter is not tested here but inside the base slot, so a type that replaces the TraceEvent
// slot decides for itself which events it accepts.
extern "C" YResult YTraceListenerTraceEvent(HYTraceListener hListener, HYTraceEventCache hEventCache,
                                            HYString hSourceName, YTraceEventType eventType, YInt32 id,
                                            HYString hMessage) noexcept {
  Y_CHECK_ARG_KIND(hListener, YTraceListener);
  Y_CHECK(ycore::CheckEventCacheKind(hEventCache));
  return CallListenerSlot<&YTraceListenerTypeRecord::TraceEvent>(hListener, hEventCache, hSourceName, eventType, id, hMessage);
}

// Both texts are wrapped before the event reaches the filter, so a filtered event still costs the
// conversion.
extern "C" YResult YTraceListenerTraceEventA(HYTraceListener hListener, HYTraceEventCache hEventCache,
                                             const YAChar* szSourceName, YTraceEventType eventType, YInt32 id,
                                             const YAChar* szMessage) noexcept {
  return ycore::WithWrappedText(szSourceName, szMessage, [&](HYString hSourceName, HYString hMessage) {
    return YTraceListenerTraceEvent(hListener, hEventCache, hSourceName, eventType, id, hMessage);
  });
}

// Listener and cache are checked by the string form, inside the wrapping.
extern "C" YResult YTraceListenerTraceEventW(HYTraceListener hListener, HYTraceEventCache hEventCache,
                                             const YWChar* szSourceName, YTraceEventType eventType, YInt32 id,
                                             const YWChar* szMessage) noexcept {
  return ycore::WithWrappedText(szSourceName, szMessage, [&](HYString hSourceName, HYString hMessage) {
    return YTraceListenerTraceEvent(hListener, hEventCache, hSourceName, eventType, id, hMessage);
  });
}

// The base slot works on a copy of the list, but an override may read it directly, so callers
// should treat the list as used up.
extern "C" YResult YTraceListenerTraceEventFormatV(HYTraceListener hListener, HYTraceEventCache hEventCache,
                                                   HYString hSourceName, YTraceEventType eventType, YInt32 id,
                                                   HYString hFormat, va_list args) noexcept {
  Y_CHECK_ARG_KIND(hListener, YTraceListener);
  Y_CHECK(ycore::CheckEventCacheKind(hEventCache));
  return CallListenerSlot<&YTraceListenerTypeRecord::TraceEventFormat>(hListener, hEventCache, hSourceName, eventType, id, hFormat, args);
}

// Source name and format are wrapped together, so both handles are there for the whole slot call.
extern "C" YResult YTraceListenerTraceEventFormatVA(HYTraceListener hListener, HYTraceEventCache hEventCache,
                                                    const YAChar* szSourceName, YTraceEventType eventType, YInt32 id,
                                                    const YAChar* szFormat, va_list args) noexcept {
  return ycore::WithWrappedText(szSourceName, szFormat, [&](HYString hSourceName, HYString hFormat) {
    return YTraceListenerTraceEventFormatV(hListener, hEventCache, hSourceName, eventType, id, hFormat, args);
  });
}

extern "C" YResult YTraceListenerTraceEventFormatVW(HYTraceListener hListener, HYTraceEventCache hEventCache,
                                                    const YWChar* szSourceName, YTraceEventType eventType, YInt32 id,
                                                    const YWChar* szFormat, va_list args) noexcept {
  return ycore::WithWrappedText(szSourceName, szFormat, [&](HYString hSourceName, HYString hFormat) {
    return YTraceListenerTraceEventFormatV(hListener, hEventCache, hSourceName, eventType, id, hFormat, args);
  });
}

// The variable arguments belong to the format, which must therefore stay the last named parameter.
extern "C" YResult YTraceListenerTraceEventFormat(HYTraceListener hListener, HYTraceEventCache hEventCache,
                                                  HYString hSourceName, YTraceEventType eventType, YInt32 id,
                                                  HYString hFormat, ...) noexcept {
  Y_VARIADIC_FORM(
      YTraceListenerTraceEventFormatV(hListener, hEventCache, hSourceName, eventType, id, hFormat, args), hFormat);
}

extern "C" YResult YTraceListenerTraceEventFormatA(HYTraceListener hListener, HYTraceEventCache hEventCache,
                                                   const YAChar* szSourceName, YTraceEventType eventType, YInt32 id,
                                                   const YAChar* szFormat, ...) noexcept {
  // Passes the raw texts on; the list form wraps them.
  Y_VARIADIC_FORM(
      YTraceListenerTraceEventFormatVA(hListener, hEventCache, szSourceName, eventType, id, szFormat, args),
      szFormat);
}

extern "C" YResult YTraceListenerTraceEventFormatW(HYTraceListener hListener, HYTraceEventCache hEventCache,
                                                   const YWChar* szSourceName, YTraceEventType eventType, YInt32 id,
                                                   const YWChar* szFormat, ...) noexcept {
  Y_VARIADIC_FORM(
      YTraceListenerTraceEventFormatVW(hListener, hEventCache, szSourceName, eventType, id, szFormat, args),
      szFormat);
}

// The data object may be null as far as this function is concerned; what is written then is up to
// the slot.
extern "C" YResult YTraceListenerTraceData(HYTraceListener hListener, HYTraceEventCache hEventCache,
                                           HYString hSourceName, YTraceEventType eventType, YInt32 id,
                                           HYString hMessage, HYObject hData) noexcept {
  Y_CHECK_ARG_KIND(hListener, YTraceListener);
  Y_CHECK(ycore::CheckEventCacheKind(hEventCache));
  return CallListenerSlot<&YTraceListenerTypeRecord::TraceData>(hListener, hEventCache, hSourceName, eventType, id, hMessage, hData);
}

// Only the two texts are converted; the data object is passed through unchanged and stays the
// caller's.
extern "C" YResult YTraceListenerTraceDataA(HYTraceListener hListener, HYTraceEventCache hEventCache,
                                            const YAChar* szSourceName, YTraceEventType eventType, YInt32 id,
                                            const YAChar* szMessage, HYObject hData) noexcept {
  return ycore::WithWrappedText(szSourceName, szMessage, [&](HYString hSourceName, HYString hMessage) {
    return YTraceListenerTraceData(hListener, hEventCache, hSourceName, eventType, id, hMessage, hData);
  });
}

extern "C" YResult YTraceListenerTraceDataW(HYTraceListener hListener, HYTraceEventCache hEventCache,
                                            const YWChar* szSourceName, YTraceEventType eventType, YInt32 id,
                                            const YWChar* szMessage, HYObject hData) noexcept {
  return ycore::WithWrappedText(szSourceName, szMessage, [&](HYString hSourceName, HYString hMessage) {
    return YTraceListenerTraceData(hListener, hEventCache, hSourceName, eventType, id, hMessage, hData);
  });
}

// The array and the count are not checked here. The base slot accepts null or a count of zero or
// less as "no data", and an override has to handle these cases too.
extern "C" YResult YTraceListenerTraceDataArray(HYTraceListener hListener, HYTraceEventCache hEventCache,
                                                HYString hSourceName, YTraceEventType eventType, YInt32 id,
                                                HYString hMessage, const HYObject* arhData, YInt32 count) noexcept {
  Y_CHECK_ARG_KIND(hListener, YTraceListener);
  Y_CHECK(ycore::CheckEventCacheKind(hEventCache));
  return CallListenerSlot<&YTraceListenerTypeRecord::TraceDataArray>(hListener, hEventCache, hSourceName, eventType, id, hMessage, arhData,
                                           count);
}

// The array is neither copied nor converted, so it must stay valid until the call returns.
extern "C" YResult YTraceListenerTraceDataArrayA(HYTraceListener hListener, HYTraceEventCache hEventCache,
                                                 const YAChar* szSourceName, YTraceEventType eventType, YInt32 id,
                                                 const YAChar* szMessage, const HYObject* arhData,
                                                 YInt32 count) noexcept {
  return ycore::WithWrappedText(szSourceName, szMessage, [&](HYString hSourceName, HYString hMessage) {
    return YTraceListenerTraceDataArray(hListener, hEventCache, hSourceName, eventType, id, hMessage, arhData, count);
  });
}

extern "C" YResult YTraceListenerTraceDataArrayW(HYTraceListener hListener, HYTraceEventCache hEventCache,
                                                 const YWChar* szSourceName, YTraceEventType eventType, YInt32 id,
                                                 const YWChar* szMessage, const HYObject* arhData,
                                                 YInt32 count) noexcept {
  return ycore::WithWrappedText(szSourceName, szMessage, [&](HYString hSourceName, HYString hMessage) {
    return YTraceListenerTraceDataArray(hListener, hEventCache, hSourceName, eventType, id, hMessage, arhData, count);
  });
}

// Expects as many object handles in the list as the count says. The base slot copies them into an
// array and continues as for TraceDataArray.
extern "C" YResult YTraceListenerTraceDataListV(HYTraceListener hListener, HYTraceEventCache hEventCache,
                                                HYString hSourceName, YTraceEventType eventType, YInt32 id,
                                                HYString hMessage, YInt32 count, va_list args) noexcept {
  Y_CHECK_ARG_KIND(hListener, YTraceListener);
  Y_CHECK(ycore::CheckEventCacheKind(hEventCache));
  return CallListenerSlot<&YTraceListenerTypeRecord::TraceDataList>(hListener, hEventCache, hSourceName, eventType, id, hMessage, count, args);
}

// The count travels with the list unchanged, since the slot has no other way to find the end.
extern "C" YResult YTraceListenerTraceDataListVA(HYTraceListener hListener, HYTraceEventCache hEventCache,
                                                 const YAChar* szSourceName, YTraceEventType eventType, YInt32 id,
                                                 const YAChar* szMessage, YInt32 count, va_list args) noexcept {
  return ycore::WithWrappedText(szSourceName, szMessage, [&](HYString hSourceName, HYString hMessage) {
    return YTraceListenerTraceDataListV(hListener, hEventCache, hSourceName, eventType, id, hMessage, count, args);
  });
}

extern "C" YResult YTraceListenerTraceDataListVW(HYTraceListener hListener, HYTraceEventCache hEventCache,
                                                 const YWChar* szSourceName, YTraceEventType eventType, YInt32 id,
                                                 const YWChar* szMessage, YInt32 count, va_list args) noexcept {
  return ycore::WithWrappedText(szSourceName, szMessage, [&](HYString hSourceName, HYString hMessage) {
    return YTraceListenerTraceDataListV(hListener, hEventCache, hSourceName, eventType, id, hMessage, count, args);
  });
}

// The count is the last named parameter and also the number of object handles that follow. A NULL
// among them is allowed by the base slot and leaves an empty place between the separators.
extern "C" YResult YTraceListenerTraceDataList(HYTraceListener hListener, HYTraceEventCache hEventCache,
                                               HYString hSourceName, YTraceEventType eventType, YInt32 id,
                                               HYString hMessage, YInt32 count, ...) noexcept {
  Y_VARIADIC_FORM(
      YTraceListenerTraceDataListV(hListener, hEventCache, hSourceName, eventType, id, hMessage, count, args), count);
}

// Source name and message are narrow text, but the variable arguments are object handles, as in
// the other forms.
extern "C" YResult YTraceListenerTraceDataListA(HYTraceListener hListener, HYTraceEventCache hEventCache,
                                                const YAChar* szSourceName, YTraceEventType eventType, YInt32 id,
                                                const YAChar* szMessage, YInt32 count, ...) noexcept {
  Y_VARIADIC_FORM(
      YTraceListenerTraceDataListVA(hListener, hEventCache, szSourceName, eventType, id, szMessage, count, args),
      count);
}

extern "C" YResult YTraceListenerTraceDataListW(HYTraceListener hListener, HYTraceEventCache hEventCache,
                                                const YWChar* szSourceName, YTraceEventType eventType, YInt32 id,
                                                const YWChar* szMessage, YInt32 count, ...) noexcept {
  Y_VARIADIC_FORM(
      YTraceListenerTraceDataListVW(hListener, hEventCache, szSourceName, eventType, id, szMessage, count, args),
      count);
}

// ---- Properties ---------------------------------------------------------------------------

extern "C" YResult YTraceListenerGetIndentLevel(HYTraceListener hTraceListener, YInt32* pValue) noexcept {
  Y_CHECK_ARG_KIND(hTraceListener, YTraceListener);
  // This and the other property getters read the field without the listener lock. During a footer
  // the level can therefore be seen one higher than the value that was set.
  Y_CHECK_ARG_NULL(pValue);
  *pValue = hTraceListener->indentLevel;
  return Y_OK;
}

// A negative level becomes 0 instead of an error, so code that lowers the level once too often
// ends at the left margin. The indent size, in contrast, refuses negative values.
extern "C" YResult YTraceListenerSetIndentLevel(HYTraceListener hTraceListener, YInt32 value) noexcept {
  Y_CHECK_ARG_KIND(hTraceListener, YTraceListener);
  // Waits for an event in progress on another thread, so the level does not change between its
  // header and footer.
  ListenerLock lock(hTraceListener);
  hTraceListener->indentLevel = value < 0 ? 0 : value;
  return Y_OK;
}

extern "C" YResult YTraceListenerGetIndentSize(HYTraceListener hTraceListener, YInt32* pValue) noexcept {
  Y_CHECK_ARG_KIND(hTraceListener, YTraceListener);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = hTraceListener->indentSize;
  return Y_OK;
}

extern "C" YResult YTraceListenerSetIndentSize(HYTraceListener hTraceListener, YInt32 value) noexcept {
  Y_CHECK_ARG_KIND(hTraceListener, YTraceListener);
  // Refused before the lock is taken, so the old size stays in force. There is no upper limit
  // here, because the width is limited when the indentation is written.
  if (value < 0) return ycore::ReportOutOfRange(u"value is less than zero", u"value");
  ListenerLock lock(hTraceListener);
  hTraceListener->indentSize = value;
  return Y_OK;
}

extern "C" YResult YTraceListenerGetTraceOutputOptions(HYTraceListener hTraceListener,
                                                       YTraceOptions* pValue) noexcept {
  Y_CHECK_ARG_KIND(hTraceListener, YTraceListener);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = hTraceListener->traceOutputOptions;
  return Y_OK;
}

extern "C" YResult YTraceListenerSetTraceOutputOptions(HYTraceListener hTraceListener, YTraceOptions value) noexcept {
  Y_CHECK_ARG_KIND(hTraceListener, YTraceListener);
  // Any bit outside the mask refuses the whole value: 34 (DateTime and CallStack) is accepted, 64
  // and -1 are not.
  if ((static_cast<YUInt32>(value) & ~kOptionsMask) != 0) {
    return ycore::ReportOutOfRange(u"value is out of range", u"value");
  }
  ListenerLock lock(hTraceListener);
  // Replaces the options as a whole, so a caller that wants to add one must read the present value
  // and combine the two.
  hTraceListener->traceOutputOptions = value;
  return Y_OK;
}

extern "C" YResult YTraceListenerGetFilterEventTypes(HYTraceListener hTraceListener,
                                                     YTraceEventType* pValue) noexcept {
  Y_CHECK_ARG_KIND(hTraceListener, YTraceListener);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = hTraceListener->filterEventTypes;
  return Y_OK;
}

// Takes any value unchecked, since combinations are meaningful here: 3 lets Critical and Error
// pass. A filter of 0 lets through only events of type 0.
extern "C" YResult YTraceListenerSetFilterEventTypes(HYTraceListener hTraceListener, YTraceEventType value) noexcept {
  Y_CHECK_ARG_KIND(hTraceListener, YTraceListener);
  // The trace slots test the filter before they take this lock, so a change decides about later
  // events and does not interrupt one that is already being written.
  ListenerLock lock(hTraceListener);
  hTraceListener->filterEventTypes = value;
  return Y_OK;
}

// ---- The YTraceListener type ----------------------------------------------------------------

namespace {

// Supplies the base function for each slot. The type is marked abstract, in keeping with Write and
// WriteLine, which only report "not implemented". Designated initialisers must follow the order of
// the members in the record, so a new slot has to be placed the same way in both.
constexpr YTraceListenerTypeRecord kTraceListenerRecord = {
    .object = ycore::ObjectPart<YTraceListenerTypeRecord, YObjectTypeRecord>(YCoreModuleOf, {
        .name = u"YTraceListener",
        .instanceSize = sizeof(YTraceListener_),
        .kind = Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT | Y_TYPE_KIND_PUBLIC | Y_TYPE_KIND_ABSTRACT,
        .instanceInit = YTraceListenerInit,
        .dispose = YTraceListenerDispose,
    }),
    .GetName = YTraceListenerBaseGetName,
    .SetName = YTraceListenerBaseSetName,
    .Flush = YTraceListenerBaseFlush,
    .Write = YTraceListenerBaseWrite,
    .WriteFormat = YTraceListenerBaseWriteFormat,
    .WriteObject = YTraceListenerBaseWriteObject,
    .WriteLine = YTraceListenerBaseWriteLine,
    .WriteLineFormat = YTraceListenerBaseWriteLineFormat,
    .WriteLineObject = YTraceListenerBaseWriteLineObject,
    .WriteIndent = YTraceListenerBaseWriteIndent,
    .WriteHeader = YTraceListenerBaseWriteHeader,
    .WriteFooter = YTraceListenerBaseWriteFooter,
    .TraceEvent = YTraceListenerBaseTraceEvent,
    .TraceEventFormat = YTraceListenerBaseTraceEventFormat,
    .TraceData = YTraceListenerBaseTraceData,
    .TraceDataArray = YTraceListenerBaseTraceDataArray,
    .TraceDataList = YTraceListenerBaseTraceDataList,
};
// Stops the build when a slot is added to or removed from the record without a matching change
// here.
static_assert(sizeof(YTraceListenerTypeRecord) == sizeof(YObjectTypeRecord) + 17 * sizeof(void*),
              "17 class slots after the object slots");

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YTraceListener, kTraceListenerRecord);
