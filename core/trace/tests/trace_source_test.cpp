// Tests of trace sources: creation checks, levels and which events pass,
// delivery to listeners in order (with AutoFlush after each), the listener
// list, and the error path's sources "Core/Error" and "Core/ErrorSuppressed".
#include "core/trace/tests/trace_test_support.h"

#include "core/trace.h"
#include "testing/shared.h"

#include <string>

namespace {

using ytest::CapturedText;
using ytest::NewCapture;
using ytest::Release;

// A new source without listeners at a level.
HYTraceSource NewSource(YTraceEventType level) {
  HYTraceSource h = nullptr;
  // A failure is reported as null, which the callers check before they use the source.
  if (Y_FAILED(YTraceSourceCreateExW(u"Test/Source", level, &h))) return nullptr;
  // A new source already holds the default listener. Removing it leaves only the listeners that a
  // test adds.
  YTraceSourceClearListeners(h);
  return h;
}

TEST(TraceSource, CreationChecksInOrder) {
  HYTraceSource h = nullptr;
  // Name and level are both invalid, and the error names the name, so it is checked first.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YTraceSourceCreateExW(u"", static_cast<YTraceEventType>(3), &h));
  ytest::ExpectLastError(Y_E_INVALID_ARGUMENT, u"hName is NULL or an empty string", u"hName");
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YTraceSourceCreate(nullptr, &h));
  ycore::ErrorClearLast();
  // All is valid as a filter for a listener but not as the level of a source.
  EXPECT_EQ(Y_E_ARGUMENT_ENUM, YTraceSourceCreateExW(u"S", ytetAll, &h));
  ytest::ExpectLastError(Y_E_ARGUMENT_ENUM, u"traceLevel is an invalid enum value", u"traceLevel");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTraceSourceCreateW(u"S", nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phSource is NULL", u"phSource");
  // None of the failed creations wrote to the output handle.
  EXPECT_EQ(nullptr, h);
}

TEST(TraceSource, NewSourceGetsTheDefaultListenerAndItsLevel) {
  HYTraceSource h = nullptr;
  Y_ASSERT_OK(YTraceSourceCreateW(u"Test/New", &h));
  YTraceEventType level = ytetAll;
  Y_ASSERT_OK(YTraceSourceGetLevel(h, &level));
  // A source created without an explicit level starts at None; the variable began as All, so the
  // value was really written.
  EXPECT_EQ(ytetNone, level);
  YInt32 count = 0;
  Y_ASSERT_OK(YTraceSourceGetListenerCount(h, &count));
  ASSERT_EQ(1, count);
  HYTraceListener hListener = nullptr;
  Y_ASSERT_OK(YTraceSourceGetListener(h, 0, &hListener));
  HYString hName = nullptr;
  YTraceListenerGetName(hListener, &hName);
  YBoolean equal = Y_FALSE;
  YStringEqualsCharsW(hName, u"Default", -1, Y_FALSE, &equal);
  EXPECT_TRUE(equal);
  YStringUnref(hName);
  // GetListener returned a reference for the caller, separate from the one the source holds.
  Release(hListener);
  // Level None traces nothing and succeeds.
  Y_EXPECT_OK(YTraceSourceTraceEventW(h, ytetCritical, 1, u"never"));
  HYString hSourceName = nullptr;
  Y_ASSERT_OK(YTraceSourceGetName(h, &hSourceName));
  YStringEqualsCharsW(hSourceName, u"Test/New", -1, Y_FALSE, &equal);
  EXPECT_TRUE(equal);
  YStringUnref(hSourceName);
  Release(h);
}

TEST(TraceSource, LevelDecidesWhichEventsPass) {
  const YTraceEventType levels[] = {ytetNone, ytetCritical, ytetError, ytetWarning, ytetInformation, ytetVerbose};
  // None is missing here because it is a level and not an event type; tracing it would fail
  // instead of being dropped.
  const YTraceEventType types[] = {ytetCritical, ytetError, ytetWarning, ytetInformation, ytetVerbose};
  HYTraceSource h = NewSource(ytetNone);
  ASSERT_NE(nullptr, h);
  HYTraceListener hListener = NewCapture();
  Y_ASSERT_OK(YTraceSourceAddListener(h, hListener));
  for (YTraceEventType level : levels) {
    Y_ASSERT_OK(YTraceSourceSetLevel(h, level));
    for (YTraceEventType type : types) {
      // Cleared before each event, so that empty text tells about this event alone.
      CapturedText(hListener).clear();
      Y_ASSERT_OK(YTraceSourceTraceEventW(h, type, 0, u"M"));
      // An event passes when its value does not exceed the level. At Warning (4), an Error (2) is
      // written and an Information event is not; level None lets nothing through.
      EXPECT_EQ(level != ytetNone && type <= level, !CapturedText(hListener).empty()) << level << " " << type;
    }
  }
  EXPECT_EQ(Y_E_ARGUMENT_ENUM, YTraceSourceSetLevel(h, static_cast<YTraceEventType>(3)));
  ytest::ExpectLastError(Y_E_ARGUMENT_ENUM, u"value is an invalid enum value", u"value");
  Release(hListener);
  Release(h);
}

TEST(TraceSource, InvalidEventTypesFailEvenWhenDropped) {
  // At level None every valid event is dropped without an error. The failures below therefore show
  // that the type is checked before the level is considered.
  HYTraceSource h = NewSource(ytetNone);
  ASSERT_NE(nullptr, h);
  for (YInt32 type : {0, -1, 3, 32}) {
    EXPECT_EQ(Y_E_ARGUMENT_ENUM, YTraceSourceTraceEventW(h, static_cast<YTraceEventType>(type), 0, u"M")) << type;
    ytest::ExpectLastError(Y_E_ARGUMENT_ENUM, u"eventType is an invalid enum value", u"eventType");
  }
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTraceSourceTraceEventW(nullptr, ytetError, 0, u"M"));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hSource is NULL", u"hSource");
  Release(h);
}

TEST(TraceSource, DeliversToListenersInOrderPastAFilter) {
  HYTraceSource h = NewSource(ytetVerbose);
  ASSERT_NE(nullptr, h);
  HYTraceListener hFirst = NewCapture(u"A");
  HYTraceListener hFiltered = NewCapture(u"B");
  HYTraceListener hLast = NewCapture(u"C");
  YTraceListenerSetFilterEventTypes(hFiltered, ytetCritical);
  YTraceSourceAddListener(h, hFirst);
  YTraceSourceAddListener(h, hFiltered);
  YTraceSourceAddListener(h, hLast);
  // The source's level admits a Warning, so the empty text of B is due to its own filter. C stands
  // behind B and still receives the event, so a filter does not end the delivery.
  Y_ASSERT_OK(YTraceSourceTraceEventFormatW(h, ytetWarning, 9, u"{I}/{S}", 3, u"z"));
  EXPECT_EQ(u"Test/Source Warning: 9 : 3/z\r\n", CapturedText(hFirst));
  EXPECT_EQ(u"", CapturedText(hFiltered));
  EXPECT_EQ(u"Test/Source Warning: 9 : 3/z\r\n", CapturedText(hLast));
  CapturedText(hFirst).clear();
  // The information call takes no event id and writes 0.
  Y_ASSERT_OK(YTraceSourceTraceInformationFormatA(h, "n={I}", 4));
  EXPECT_EQ(u"Test/Source Information: 0 : n=4\r\n", CapturedText(hFirst));
  CapturedText(hFirst).clear();
  // The single null object prints as empty text, so the line break after "D: " is followed
  // directly by the one that ends the data.
  Y_ASSERT_OK(YTraceSourceTraceDataListW(h, ytetError, 1, u"D", 1, static_cast<HYObject>(nullptr)));
  EXPECT_EQ(u"Test/Source Error: 1 : D: \r\n\r\n", CapturedText(hFirst));
  Release(hFirst);
  Release(hFiltered);
  Release(hLast);
  Release(h);
}

TEST(TraceSource, AutoFlushFlushesEachListenerRightAfterIt) {
  HYTraceSource h = NewSource(ytetError);
  ASSERT_NE(nullptr, h);
  // One text for both listeners shows the order of events and flushes.
  HYTraceListener hFirst = NewCapture(u"A");
  HYTraceListener hSecond = NewCapture(u"B");
  // Each capture listener writes through its pText pointer. Pointing the second one at the first
  // one's text merges both outputs in the order in which they happen.
  auto* pShared = reinterpret_cast<ytest::CaptureListener*>(hFirst)->pText;
  std::u16string* pOwn = reinterpret_cast<ytest::CaptureListener*>(hSecond)->pText;
  reinterpret_cast<ytest::CaptureListener*>(hSecond)->pText = pShared;
  YTraceSourceAddListener(h, hFirst);
  YTraceSourceAddListener(h, hSecond);
  // AutoFlush belongs to no single source, so it is switched off again after the event. Left on,
  // it would add flush marks to the text that later tests compare.
  Y_ASSERT_OK(YTraceSetAutoFlush(Y_TRUE));
  YBoolean autoFlush = Y_FALSE;
  YTraceGetAutoFlush(&autoFlush);
  EXPECT_TRUE(autoFlush);
  Y_ASSERT_OK(YTraceSourceTraceEventW(h, ytetError, 0, u"E"));
  Y_ASSERT_OK(YTraceSetAutoFlush(Y_FALSE));
  // Each flush writes "<F>". Flushing only after the whole delivery would give both event lines
  // first and then both marks.
  EXPECT_EQ(u"Test/Source Error: 0 : E\r\n<F>Test/Source Error: 0 : E\r\n<F>", *pShared);
  // Gives the second listener its own text back before the release, so that the two no longer
  // refer to the same one.
  reinterpret_cast<ytest::CaptureListener*>(hSecond)->pText = pOwn;
  Release(hFirst);
  Release(hSecond);
  Release(h);
}

TEST(TraceSource, ListenerListOperations) {
  HYTraceSource h = NewSource(ytetError);
  ASSERT_NE(nullptr, h);
  HYTraceListener hA1 = NewCapture(u"A");
  HYTraceListener hA2 = NewCapture(u"A");
  HYTraceListener hB = NewCapture(u"B");
  Y_ASSERT_OK(YTraceSourceAddListener(h, hA1));
  Y_ASSERT_OK(YTraceSourceAddListener(h, hA2));
  // Inserting at 0 puts B in front, so the list is now B, A1, A2.
  Y_ASSERT_OK(YTraceSourceInsertListener(h, 0, hB));
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTraceSourceAddListener(h, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hValue is NULL", u"hValue");
  // Removal by name takes the first match only: A1 goes and A2, which has the same name, stays.
  // The list is B, A2.
  Y_ASSERT_OK(YTraceSourceRemoveListenerW(h, u"A"));
  YInt32 count = 0;
  YTraceSourceGetListenerCount(h, &count);
  ASSERT_EQ(2, count);
  HYTraceListener hSecond = nullptr;
  Y_ASSERT_OK(YTraceSourceGetListener(h, 1, &hSecond));
  EXPECT_EQ(hA2, hSecond);
  Release(hSecond);
  // A name that matches nothing counts as success and changes nothing.
  Y_ASSERT_OK(YTraceSourceRemoveListenerW(h, u"nobody"));
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTraceSourceRemoveListener(h, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hValue is NULL", u"hValue");
  // Replaces B, giving A1, A2. hA1 is still usable after its removal because the test holds its
  // own reference; removing index 1 then leaves A1 alone.
  Y_ASSERT_OK(YTraceSourceSetListener(h, 0, hA1));
  Y_ASSERT_OK(YTraceSourceRemoveListenerAt(h, 1));
  YTraceSourceGetListenerCount(h, &count);
  EXPECT_EQ(1, count);
  // Only index 0 exists at this point. The test requires a failure without fixing which code it
  // has.
  EXPECT_TRUE(Y_FAILED(YTraceSourceRemoveListenerAt(h, 5)));
  ycore::ErrorClearLast();
  Y_ASSERT_OK(YTraceSourceSetListenerCapacity(h, 8));
  YInt32 capacity = 0;
  YTraceSourceGetListenerCapacity(h, &capacity);
  EXPECT_EQ(8, capacity);
  Y_ASSERT_OK(YTraceSourceClearListeners(h));
  YTraceSourceGetListenerCount(h, &count);
  EXPECT_EQ(0, count);
  Release(hA1);
  Release(hA2);
  Release(hB);
  Release(h);
}

TEST(TraceSource, FindListenerOfNoName) {
  YInt32 index = 5;
  HYTraceListener hListener = NewCapture();
  // Preset to a real handle, as index is to 5, so that the search has to overwrite both with null
  // and -1 when it finds nothing. Not finding a name is itself a success.
  HYTraceListener hFound = hListener;
  Y_ASSERT_OK(YTraceFindListenerW(u"no such listener", &index, &hFound));
  EXPECT_EQ(-1, index);
  EXPECT_EQ(nullptr, hFound);
  Y_ASSERT_OK(YTraceFindListenerW(u"Default", &index, &hFound));
  EXPECT_EQ(0, index);
  EXPECT_NE(nullptr, hFound);
  // A found listener is returned with a reference that the caller must give back.
  Release(hFound);
  // The form that takes a string handle reports its null argument under the name szName too.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTraceFindListener(nullptr, &index, &hFound));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"szName is NULL", u"szName");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTraceFindListenerW(u"x", &index, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phTraceListener is NULL", u"phTraceListener");
  Release(hListener);
}

// The core's error sources, raised to Error with a capturing listener while
// a test runs.
class ErrorSources : public ::testing::Test {
 protected:
  void SetUp() override {
    hListener_ = NewCapture(u"Capture");
    for (HYTraceSource h : {ycore::CoreErrorSource(), ycore::CoreErrorSuppressedSource()}) {
      ASSERT_NE(nullptr, h);
      // Only remembers the level, in slot 0 for Core/Error and slot 1 for the suppressed errors. A
      // test that needs events from Core/Error raises the level itself.
      YTraceSourceGetLevel(h, &levels_[h == ycore::CoreErrorSource() ? 0 : 1]);
      YTraceSourceAddListener(h, hListener_);
    }
  }
  void TearDown() override {
    // The two sources outlive the test, so a level left raised would carry over into the tests
    // that follow.
    YTraceSourceSetLevel(ycore::CoreErrorSource(), levels_[0]);
    YTraceSourceSetLevel(ycore::CoreErrorSuppressedSource(), levels_[1]);
    // Removal goes by name, so this must stay the name given in SetUp.
    YTraceSourceRemoveListenerW(ycore::CoreErrorSource(), u"Capture");
    YTraceSourceRemoveListenerW(ycore::CoreErrorSuppressedSource(), u"Capture");
    Release(hListener_);
  }
  HYTraceListener hListener_ = nullptr;
  YTraceEventType levels_[2] = {};
};

// A listener that reports an error of its own while an error is traced.
YResult FailingWriteLine(HYTraceListener h, HYString hText) noexcept {
  // Writes the line as the capture listener does and only then fails, so the error arises in the
  // middle of a delivery.
  YResult result = ytest::CaptureWriteLine(h, hText);
  if (Y_FAILED(result)) return result;
  // YErrorSetLastW returns the code it is given, so this both reports an error and makes the
  // listener's write fail.
  return YErrorSetLastW(Y_E_INVALID_OPERATION, u"listener failure", nullptr, 0, nullptr, 0);
}

YTraceListenerTypeRecord FailingRecord() {
  // Starts from the capture record, so objects of this type keep the other slots of a capture
  // listener and differ only in WriteLine.
  YTraceListenerTypeRecord record = ytest::CaptureRecord(u"YTestFailingListener", true);
  record.WriteLine = FailingWriteLine;
  return record;
}
// Needs static storage, because its address is used as a template argument of TestType below.
const YTraceListenerTypeRecord kFailingRecord = FailingRecord();

TEST_F(ErrorSources, CoreErrorTracesNothingAtLevelNone) {
  YTraceEventType level = ytetAll;
  YTraceSourceGetLevel(ycore::CoreErrorSource(), &level);
  // The starting levels differ: Core/Error is silent until it is raised, while suppressed errors
  // are traced from the start.
  EXPECT_EQ(ytetNone, level);
  YTraceSourceGetLevel(ycore::CoreErrorSuppressedSource(), &level);
  EXPECT_EQ(ytetError, level);
  YErrorSetLastW(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue", 0, nullptr, 0);
  EXPECT_EQ(u"", CapturedText(hListener_));
  ycore::ErrorClearLast();
}

TEST_F(ErrorSources, ReportedErrorBecomesAnErrorEventWithTheCodeAsId) {
  Y_ASSERT_OK(YTraceSourceSetLevel(ycore::CoreErrorSource(), ytetError));
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YErrorSetLastW(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue", 0, nullptr, 0));
  const std::u16string& text = CapturedText(hListener_);
  // The id in the header is the error code, -11 for Y_E_ARGUMENT_NULL. Position 0 shows that
  // nothing was written before this event.
  EXPECT_EQ(0u, text.find(u"Core/Error Error: -11 : ")) << ytest::Narrow(text);
  EXPECT_NE(std::u16string::npos, text.find(u"pValue is NULL"));
  // The error is still recorded as the thread's last error.
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
}

// The processor queries the image and matching code ask on every run succeed
// without an error event, whether or not the thread had a last error.
TEST_F(ErrorSources, ProcessorQueriesTraceNothing) {
  // Raised so that an error reported inside a query would show up as text, even if the query went
  // on to succeed.
  Y_ASSERT_OK(YTraceSourceSetLevel(ycore::CoreErrorSource(), ytetError));
  ycore::ErrorClearLast();
  YBoolean flag = Y_FALSE;
  // The answer depends on the processor, so only the success of the call is checked.
  Y_EXPECT_OK(YProcessorInfoIsSse2Supported(&flag));
  (void)YProcessorInfoIsSse2SupportedRaw();
  (void)YProcessorInfoIsSsse3SupportedRaw();
  YInt32 count = 0;
  Y_EXPECT_OK(YProcessorInfoGetCount(&count));
  EXPECT_EQ(u"", CapturedText(hListener_)) << ytest::Narrow(CapturedText(hListener_));
  ytest::ExpectNoLastError();
}

TEST_F(ErrorSources, SuppressedErrorGoesToItsSource) {
  // Core/Error is still at None, so this call records the error without tracing it.
  YErrorSetLastW(Y_E_INVALID_OPERATION, u"dropped", nullptr, 0, nullptr, 0);
  // Sends the recorded error to the other source and clears it as the last error. The listener is
  // attached to both sources, so the header at position 0 tells which one wrote; -7 is the code.
  YErrorSuppressed(Y_E_INVALID_OPERATION);
  const std::u16string& text = CapturedText(hListener_);
  EXPECT_EQ(0u, text.find(u"Core/ErrorSuppressed Error: -7 : ")) << ytest::Narrow(text);
  EXPECT_NE(std::u16string::npos, text.find(u"dropped"));
  ytest::ExpectNoLastError();
}

TEST_F(ErrorSources, ListenerFailuresAreNeitherRecordedNorTracedAgain) {
  HYTraceListener hFailing = NewCapture(u"Failing", ytest::TestType<&kFailingRecord>::TypeOf);
  ASSERT_NE(nullptr, hFailing);
  // Added after the capture listener from SetUp, so the event reaches that one before the failure
  // happens.
  YTraceSourceAddListener(ycore::CoreErrorSource(), hFailing);
  Y_ASSERT_OK(YTraceSourceSetLevel(ycore::CoreErrorSource(), ytetError));
  // The caller gets its own code back, whatever happens in the listeners.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YErrorSetLastW(Y_E_ARGUMENT_NULL, u"first", u"p", 0, nullptr, 0));
  // Detached before the checks, because the source would otherwise keep it beyond this test.
  YTraceSourceRemoveListenerW(ycore::CoreErrorSource(), u"Failing");
  // The capture listener saw the event first; the failing listener's own
  // error was neither traced nor recorded.
  EXPECT_EQ(1u, CapturedText(hListener_).find(u"Core/Error Error: -11 : ") + 1);
  EXPECT_EQ(std::u16string::npos, CapturedText(hListener_).find(u"listener failure"));
  // The last error is still the one first reported, not the Y_E_INVALID_OPERATION raised during
  // its delivery.
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"first", u"p");
  Release(hFailing);
}

}  // namespace
