// Tests of trace listeners: the text of an event byte for byte (header,
// message, footer lines in their order, indentation), filtering by event
// type, the properties and their checks, the data forms, the enums, and
// the refusal of an object of another type.
#include "core/trace/tests/trace_test_support.h"

#include "core/trace.h"
#include "testing/shared.h"

#include <string>

namespace {

using ytest::Cache;
using ytest::CapturedText;
using ytest::Digits;
using ytest::NewCapture;
using ytest::Release;

// Drives capturing listeners directly, without a trace source, and compares the text they collect
// with the expected characters. A test sets options, filter and indentation first, because they
// shape the text while an event is being written, then traces with a Cache and reads CapturedText.
// That text grows from event to event, so a test either expects the sum or clears it in between.
// The remaining tests cover argument checks, the names and parsing of the enums, and listener
// types or objects that must be refused.
TEST(TraceListener, EventLineIsHeaderAndMessage) {
  HYTraceListener h = NewCapture();
  Cache cache;
  Y_ASSERT_OK(YTraceListenerTraceEventW(h, cache.h, u"Core/Error", ytetError, 0, u"Boom"));
  EXPECT_EQ(u"Core/Error Error: 0 : Boom\r\n", CapturedText(h));
  Y_ASSERT_OK(YTraceListenerTraceEventW(h, cache.h, u"S", ytetVerbose, -42, u""));
  // The second event is appended to the first. An empty message still leaves the " : " separator
  // in front of the line end.
  EXPECT_EQ(u"Core/Error Error: 0 : Boom\r\nS Verbose: -42 : \r\n", CapturedText(h));
  Release(h);
}

TEST(TraceListener, FooterLinesFollowTheTableOrderIndented) {
  HYTraceListener h = NewCapture();
  Cache cache;
  Y_ASSERT_OK(YTraceListenerSetTraceOutputOptions(h, static_cast<YTraceOptions>(ytoThreadId | ytoProcessId)));
  Y_ASSERT_OK(YTraceListenerTraceEventW(h, cache.h, u"Core/Error", ytetError, 0, u"M"));
  YSizeType pid = 0, tid = 0;
  YTraceEventCacheGetProcessId(cache.h, &pid);
  YTraceEventCacheGetThreadId(cache.h, &tid);
  EXPECT_EQ(u"Core/Error Error: 0 : M\r\n    ProcessId=" + Digits(pid) + u"\r\n    ThreadId=" + Digits(tid) + u"\r\n",
            CapturedText(h));
  // The footer is written one level deeper than the listener's own level; this shows that the
  // extra level is taken back afterwards. Starting from -1 makes an output that was never written
  // visible.
  YInt32 level = -1;
  YTraceListenerGetIndentLevel(h, &level);
  EXPECT_EQ(0, level);
  Release(h);
}

TEST(TraceListener, AllFiveOptionsInTheirOrder) {
  HYTraceListener h = NewCapture();
  Cache cache;
  // 63 is 32+16+8+4+2+1, which sets all six accepted bits. Only five footer lines result, because
  // bit 1 has no line of its own.
  Y_ASSERT_OK(YTraceListenerSetTraceOutputOptions(h, static_cast<YTraceOptions>(63)));
  Y_ASSERT_OK(YTraceListenerTraceEventW(h, cache.h, u"S", ytetWarning, 7, u"M"));
  const std::u16string& text = CapturedText(h);
  size_t header = text.find(u"S Warning: 7 : M\r\n");
  // Each search text begins with the preceding line end and the four spaces, so a match proves
  // that a footer line starts there with the right indentation.
  size_t process = text.find(u"\r\n    ProcessId=");
  size_t thread = text.find(u"\r\n    ThreadId=");
  size_t dateTime = text.find(u"\r\n    DateTime=");
  size_t timestamp = text.find(u"\r\n    Timestamp=");
  size_t callStack = text.find(u"\r\n    CallStack=");
  EXPECT_EQ(0u, header);
  EXPECT_LT(process, thread);
  EXPECT_LT(thread, dateTime);
  EXPECT_LT(dateTime, timestamp);
  EXPECT_LT(timestamp, callStack);
  // npos is the largest size_t, so a missing CallStack line would still satisfy the comparison
  // before it. With this check, the chain of less-than tests also proves that the four lines
  // before it were found.
  EXPECT_NE(std::u16string::npos, callStack);
  // The date-time is the type's default text of the event's date-time.
  YDateTime value = 0;
  // The cache has not been reset since the event, so it returns the very value that the listener
  // wrote.
  YTraceEventCacheGetDateTime(cache.h, &value);
  HYType hType = nullptr;
  YDateTimeTypeOf(&hType);
  HYString hText = nullptr;
  // The value is passed by address and size and converted through its type handle; null asks for
  // the default format.
  Y_ASSERT_OK(YTypeValueToString(hType, &value, sizeof value, nullptr, &hText));
  const YWChar* sz = nullptr;
  YStringGetBufferW(hText, nullptr, &sz);
  EXPECT_NE(std::u16string::npos, text.find(u"    DateTime=" + std::u16string(sz) + u"\r\n"));
  YStringUnref(hText);
  YObjectUnref(reinterpret_cast<HYObject>(hType));
  Release(h);
}

TEST(TraceListener, OptionsCheckTheSixLowestBits) {
  HYTraceListener h = NewCapture();
  Cache cache;
  Y_EXPECT_OK(YTraceListenerSetTraceOutputOptions(h, static_cast<YTraceOptions>(1)));
  Y_ASSERT_OK(YTraceListenerTraceEventW(h, cache.h, u"S", ytetError, 1, u"M"));
  EXPECT_EQ(u"S Error: 1 : M\r\n", CapturedText(h));
  // 64 is the first bit above the accepted six. The refused call must leave the stored options at
  // 1, as read back below.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YTraceListenerSetTraceOutputOptions(h, static_cast<YTraceOptions>(64)));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"value is out of range", u"value");
  YTraceOptions options = ytoNone;
  YTraceListenerGetTraceOutputOptions(h, &options);
  EXPECT_EQ(1, options);
  Release(h);
}

TEST(TraceListener, FilterHoldsEveryBitOfTheEventType) {
  struct Case {
    // A plain integer, because a filter may combine types: 6 is Error (2) plus Warning (4), which
    // is no single enumerator. It is cast only at the call.
    YInt32 filter;
    YTraceEventType eventType;
    bool passes;
  };
  const Case cases[] = {
      {ytetNone, ytetCritical, false},     // None passes nothing
      {ytetNone, ytetVerbose, false},      //
      {6, ytetError, true},                // Error and Warning
      {6, ytetWarning, true},              //
      {6, ytetCritical, false},            //
      {6, ytetInformation, false},         //
      {ytetAll, ytetCritical, true},       // All passes everything
      {ytetAll, ytetVerbose, true},        //
      {ytetVerbose, ytetVerbose, true},    // one type
  };
  Cache cache;
  for (const Case& c : cases) {
    HYTraceListener h = NewCapture();
    Y_ASSERT_OK(YTraceListenerSetFilterEventTypes(h, static_cast<YTraceEventType>(c.filter)));
    Y_ASSERT_OK(YTraceListenerTraceEventW(h, cache.h, u"S", c.eventType, 0, u"M"));
    // A filtered event leaves no text at all, not even its header, yet the call still succeeds.
    // Empty text therefore means "dropped".
    EXPECT_EQ(c.passes, !CapturedText(h).empty()) << c.filter << " " << c.eventType;
    Release(h);
  }
}

TEST(TraceListener, IndentationRunsOfFourThenSingleSpaces) {
  struct Case {
    YInt32 size;
    YInt32 level;  // the footer adds one
    const char16_t* prefix;
  };
  const Case cases[] = {
      {0, 0, u""},                 // size 0: nothing
      {4, 0, u"    "},             // the defaults: one run
      {6, 0, u"      "},           // a run and two spaces
      {3, 1, u"      "},           // 3 x 2: a run and two spaces
      {1, 0, u" "},                //
      {4, 1, u"        "},         // level 2: two runs
  };
  Cache cache;
  for (const Case& c : cases) {
    HYTraceListener h = NewCapture();
    // The expected width is size times (level + 1). Size 3 at level 1 gives 3 x 2 = 6, written as
    // one run of four and two single spaces.
    Y_ASSERT_OK(YTraceListenerSetIndentSize(h, c.size));
    Y_ASSERT_OK(YTraceListenerSetIndentLevel(h, c.level));
    Y_ASSERT_OK(YTraceListenerSetTraceOutputOptions(h, ytoThreadId));
    // The header starts at the listener's own level too.
    h->needIndent = Y_FALSE;
    Y_ASSERT_OK(YTraceListenerTraceEventW(h, cache.h, u"S", ytetError, 0, u"M"));
    const std::u16string& text = CapturedText(h);
    // Moves past the first line end, which closes the header line, to the first character of the
    // footer line.
    size_t line = text.find(u"\r\n") + 2;
    // The 9 is the length of "ThreadId=". One space too many or too few shifts that word and makes
    // the comparison fail.
    EXPECT_EQ(std::u16string(c.prefix) + u"ThreadId=", text.substr(line, std::u16string(c.prefix).size() + 9))
        << c.size << " " << c.level;
    Release(h);
  }
}

TEST(TraceListener, IndentWidthIsClampedInsteadOfOverflowing) {
  HYTraceListener h = NewCapture();
  Cache cache;
  Y_ASSERT_OK(YTraceListenerSetIndentSize(h, Y_INT32_MAX));
  // The footer adds one, so the level reaches exactly Y_INT32_MAX and does not overflow by itself.
  // Only the product of size and level exceeds 32 bits, and the line then gets 1024 spaces.
  Y_ASSERT_OK(YTraceListenerSetIndentLevel(h, Y_INT32_MAX - 1));
  Y_ASSERT_OK(YTraceListenerSetTraceOutputOptions(h, ytoThreadId));
  h->needIndent = Y_FALSE;
  Y_ASSERT_OK(YTraceListenerTraceEventW(h, cache.h, u"S", ytetError, 0, u"M"));
  const std::u16string& text = CapturedText(h);
  size_t line = text.find(u"\r\n") + 2;
  EXPECT_EQ(std::u16string(1024, u' ') + u"ThreadId=", text.substr(line, 1024 + 9));
  Release(h);
}

TEST(TraceListener, PropertyChecks) {
  HYTraceListener h = NewCapture();
  // A negative level is accepted and stored as 0, whereas a negative size is refused and leaves
  // the old one in place.
  Y_EXPECT_OK(YTraceListenerSetIndentLevel(h, -3));
  YInt32 value = -1;
  YTraceListenerGetIndentLevel(h, &value);
  EXPECT_EQ(0, value);
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YTraceListenerSetIndentSize(h, -1));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"value is less than zero", u"value");
  YTraceListenerGetIndentSize(h, &value);
  // Still the default of four, so the refused -1 was not stored.
  EXPECT_EQ(4, value);
  YTraceEventType filter = ytetNone;
  YTraceListenerGetFilterEventTypes(h, &filter);
  // A new listener starts with the filter that lets every event type through.
  EXPECT_EQ(ytetAll, filter);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTraceListenerGetIndentSize(h, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTraceListenerGetIndentSize(nullptr, &value));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hTraceListener is NULL", u"hTraceListener");
  // The cache is null as well, but the listener is the argument reported. The parameter is called
  // hListener here and hTraceListener in the property functions, and the error text follows that.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTraceListenerTraceEventW(nullptr, nullptr, u"S", ytetError, 0, u"M"));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hListener is NULL", u"hListener");
  Release(h);
}

TEST(TraceListener, NameIsTheListenersOwnCopy) {
  HYTraceListener h = NewCapture();
  HYString hName = nullptr;
  Y_ASSERT_OK(YTraceListenerGetName(h, &hName));
  // A listener without a name is not an error: the call succeeds and returns a null string.
  EXPECT_EQ(nullptr, hName);
  Y_ASSERT_OK(YTraceListenerSetNameA(h, "File"));
  Y_ASSERT_OK(YTraceListenerGetName(h, &hName));
  YBoolean equal = Y_FALSE;
  YStringEqualsCharsW(hName, u"File", -1, Y_FALSE, &equal);
  EXPECT_TRUE(equal);
  YStringUnref(hName);
  Release(h);
}

TEST(TraceListener, DataFollowsTheMessage) {
  HYObject hData = nullptr;
  Y_ASSERT_OK(YObjectCreate(YStopwatchTypeOf, &hData));
  HYString hDataText = nullptr;
  // The expected text comes from the object's own conversion, so the test does not depend on how a
  // stopwatch prints. It is read once and reused below, which requires that the object's text does
  // not change meanwhile.
  Y_ASSERT_OK(YObjectToString(hData, nullptr, &hDataText));
  const YWChar* sz = nullptr;
  YStringGetBufferW(hDataText, nullptr, &sz);
  std::u16string data(sz);
  Cache cache;
  HYTraceListener h = NewCapture();
  Y_ASSERT_OK(YTraceListenerTraceDataW(h, cache.h, u"S", ytetError, 1, u"Msg", hData));
  EXPECT_EQ(u"S Error: 1 : Msg: " + data + u"\r\n", CapturedText(h));
  CapturedText(h).clear();
  // With an empty message the ": " between message and data is dropped, so the data follows the
  // header directly.
  Y_ASSERT_OK(YTraceListenerTraceDataW(h, cache.h, u"S", ytetError, 1, u"", hData));
  EXPECT_EQ(u"S Error: 1 : " + data + u"\r\n", CapturedText(h));
  CapturedText(h).clear();
  // A null element prints as empty text but keeps its separators, hence "X, , X". Unlike a single
  // object, an array starts on a new line after the message.
  HYObject arhData[] = {hData, nullptr, hData};
  Y_ASSERT_OK(YTraceListenerTraceDataArrayW(h, cache.h, u"S", ytetError, 2, u"Msg", arhData, 3));
  EXPECT_EQ(u"S Error: 2 : Msg: \r\n" + data + u", , " + data + u"\r\n", CapturedText(h));
  CapturedText(h).clear();
  // A null array is accepted whatever the count says: the message and its ": " line are written
  // and no data follows.
  Y_ASSERT_OK(YTraceListenerTraceDataArrayW(h, cache.h, u"S", ytetError, 2, u"Msg", nullptr, 3));
  // Without a message and without elements only the header remains, and it is not ended by a line
  // break. The next output would continue on that line.
  Y_ASSERT_OK(YTraceListenerTraceDataArrayW(h, cache.h, u"S", ytetError, 2, nullptr, arhData, 0));
  EXPECT_EQ(u"S Error: 2 : Msg: \r\nS Error: 2 : ", CapturedText(h));
  CapturedText(h).clear();
  // The 2 is the number of objects that follow. The cast gives the variable argument the handle
  // type; a bare nullptr would be passed as a void pointer.
  Y_ASSERT_OK(YTraceListenerTraceDataListW(h, cache.h, u"S", ytetError, 3, u"L", 2, hData, static_cast<HYObject>(nullptr)));
  EXPECT_EQ(u"S Error: 3 : L: \r\n" + data + u", \r\n", CapturedText(h));
  Release(h);
  YStringUnref(hDataText);
  YObjectUnref(hData);
}

TEST(TraceListener, FormattedEventAndWrites) {
  HYTraceListener h = NewCapture();
  Cache cache;
  Y_ASSERT_OK(YTraceListenerTraceEventFormatW(h, cache.h, u"S", ytetInformation, 0, u"{I}-{S}", 5, u"x"));
  EXPECT_EQ(u"S Information: 0 : 5-x\r\n", CapturedText(h));
  CapturedText(h).clear();
  Y_ASSERT_OK(YTraceListenerSetIndentLevel(h, 1));
  // WriteFormat does not end the line, so the "b" written next continues it without a second
  // indentation. After that line end, "c2" is indented afresh.
  Y_ASSERT_OK(YTraceListenerWriteFormatW(h, u"a{I}", 1));
  Y_ASSERT_OK(YTraceListenerWriteLineW(h, u"b"));
  Y_ASSERT_OK(YTraceListenerWriteLineFormatA(h, "c{I}", 2));
  EXPECT_EQ(u"    a1b\r\n    c2\r\n", CapturedText(h));
  Release(h);
}

TEST(TraceListener, BaseWritesAreNotImplemented) {
  // This type's record brings no Write or WriteLine of its own, so the calls end in the base
  // implementations, in the wide and the narrow form alike.
  HYTraceListener h = NewCapture(nullptr, ytest::TestType<&ytest::kBareRecord>::TypeOf);
  ASSERT_NE(nullptr, h);
  EXPECT_EQ(Y_E_NOT_IMPLEMENTED, YTraceListenerWriteW(h, u"x"));
  ytest::ExpectLastError(Y_E_NOT_IMPLEMENTED, nullptr, nullptr);
  EXPECT_EQ(Y_E_NOT_IMPLEMENTED, YTraceListenerWriteLineW(h, u"x"));
  ytest::ExpectLastError(Y_E_NOT_IMPLEMENTED, nullptr, nullptr);
  EXPECT_EQ(Y_E_NOT_IMPLEMENTED, YTraceListenerWriteA(h, "x"));
  ytest::ExpectLastError(Y_E_NOT_IMPLEMENTED, nullptr, nullptr);
  EXPECT_EQ(Y_E_NOT_IMPLEMENTED, YTraceListenerWriteLineA(h, "x"));
  ycore::ErrorClearLast();
  // Flush differs from the writes: a listener type that does not supply it still succeeds.
  Y_EXPECT_OK(YTraceListenerFlush(h));
  Release(h);
}

TEST(TraceListener, AbstractTypeHasNoInstances) {
  HYObject hObject = nullptr;
  EXPECT_TRUE(Y_FAILED(YObjectCreate(YTraceListenerTypeOf, &hObject)));
  EXPECT_EQ(nullptr, hObject);
  ycore::ErrorClearLast();
}

TEST(TraceEventTypeName, NamesAndInvalidValues) {
  const YWChar* sz = nullptr;
  Y_ASSERT_OK(YTraceEventTypeGetName(ytetAll, &sz));
  EXPECT_EQ(u"All", std::u16string(sz));
  Y_ASSERT_OK(YTraceEventTypeGetName(ytetInformation, &sz));
  EXPECT_EQ(u"Information", std::u16string(sz));
  // 3 lies between Error (2) and Warning (4) and has no name. All, although it covers several
  // types, does have one.
  EXPECT_EQ(Y_E_ARGUMENT_ENUM, YTraceEventTypeGetName(static_cast<YTraceEventType>(3), &sz));
  ytest::ExpectLastError(Y_E_ARGUMENT_ENUM, u"eventType is an invalid enum value", u"eventType");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTraceEventTypeGetName(ytetError, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pszName is NULL", u"pszName");
  // Levels and event types accept different values: None is a level but not an event type, and All
  // is not a level.
  EXPECT_TRUE(YTraceLevelIsValid(ytetNone));
  EXPECT_FALSE(YTraceEventTypeIsValid(ytetNone));
  EXPECT_FALSE(YTraceLevelIsValid(ytetAll));
  EXPECT_FALSE(YTraceLevelIsValid(static_cast<YTraceEventType>(3)));
}

TEST(TraceEventTypeName, EnumTextParsesNamesAndLists) {
  YInt32 value = 0;
  YBoolean parsed = Y_FALSE;
  // The values of a list are combined: Error (2) and Warning (4) give 6. The next call shows that
  // the space after the comma is optional.
  Y_ASSERT_OK(YEnumTryParseCharsByTypeOfW(YTraceEventTypeTypeOf, u"Error, Warning", nullptr, &value, &parsed));
  EXPECT_TRUE(parsed);
  EXPECT_EQ(6, value);
  Y_ASSERT_OK(YEnumTryParseCharsByTypeOfW(YTraceOptionsTypeOf, u"ProcessId,ThreadId", nullptr, &value, &parsed));
  EXPECT_TRUE(parsed);
  EXPECT_EQ(24, value);
  // Names are matched with their case unless the format "E" is given. Text that does not match is
  // not a failure of the call; only parsed tells the difference.
  Y_ASSERT_OK(YEnumTryParseCharsByTypeOfW(YTraceEventTypeTypeOf, u"error", nullptr, &value, &parsed));
  EXPECT_FALSE(parsed);
  Y_ASSERT_OK(YEnumTryParseCharsByTypeOfW(YTraceEventTypeTypeOf, u"error", u"E", &value, &parsed));
  EXPECT_TRUE(parsed);
  EXPECT_EQ(2, value);
}


// The listener functions dispatch through the checked class record: an
// object of another type is refused before any slot is read.
TEST(TraceListener, FunctionsRefuseAnObjectOfAnotherType) {
  HYStopwatch hStopwatch = nullptr;
  Y_ASSERT_OK(YStopwatchCreate(&hStopwatch));
  HYTraceListener hNotListener = reinterpret_cast<HYTraceListener>(hStopwatch);
  Cache cache;
  struct Case {
    const char* what;
    // Lambdas without captures convert to this pointer type, so functions with different
    // parameters share one signature in the table.
    YResult (*call)(HYTraceListener h, HYTraceEventCache hCache);
  };
  const Case cases[] = {
      {"Flush", [](HYTraceListener h, HYTraceEventCache) { return YTraceListenerFlush(h); }},
      {"WriteW", [](HYTraceListener h, HYTraceEventCache) { return YTraceListenerWriteW(h, u"x"); }},
      {"TraceEventW",
       [](HYTraceListener h, HYTraceEventCache hCache) {
         return YTraceListenerTraceEventW(h, hCache, u"S", ytetError, 0, u"M");
       }},
  };
  for (const Case& c : cases) {
    ycore::ErrorClearLast();
    // The refusal names the parameter as the function's NULL check does.
    EXPECT_EQ(Y_E_ARGUMENT_NULL, c.call(nullptr, cache.h)) << c.what;
    const ycore::LastErrorView null = ycore::ErrorPeekLast();
    ASSERT_NE(nullptr, null.paramName) << c.what;
    // Copied into a string of its own, because the view refers to the last error, which is cleared
    // on the next line.
    const std::u16string parameter = null.paramName;
    ycore::ErrorClearLast();
    EXPECT_EQ(Y_E_INVALID_ARGUMENT, c.call(hNotListener, cache.h)) << c.what;
    ytest::ExpectLastError(Y_E_INVALID_ARGUMENT, u"The object is not of the expected type", parameter.c_str());
  }
  ycore::ErrorClearLast();
  // No reference is left over, so none of the refused calls kept one to the object.
  EXPECT_EQ(0, YObjectUnref(reinterpret_cast<HYObject>(hStopwatch)));
}

}  // namespace
