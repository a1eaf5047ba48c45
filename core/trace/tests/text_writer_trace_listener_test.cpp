// Tests of the standard trace listeners: the text-writer listener's text on
// its writer byte for byte, without a writer, and with a replaced writer;
// the console listener's writers; the default listener on debug output.
#include "core/io/tests/io_test_support.h"
#include "core/io/tests/test_stream.h"
#include "core/trace/tests/trace_test_support.h"

#include "core/trace.h"
#include "platform/platform.h"
#include "testing/shared.h"

#include <string>

namespace {

using ytest::Cache;
using ytest::Digits;
using ytest::Recorder;
using ytest::Release;

// Sends two events through one listener and compares the whole text each time, so a stray space or
// line end fails the test.
TEST(TextWriterTraceListener, WritesTheEventToItsWriter) {
  Recorder writer;
  HYTraceListener h = nullptr;
  Y_ASSERT_OK(YTextWriterTraceListenerCreateFromWriterExW(writer.h, u"File", &h));
  Cache cache;
  // This option adds a line with the thread id after the message. The expected id is read below
  // from the same cache that the event was given.
  Y_ASSERT_OK(YTraceListenerSetTraceOutputOptions(h, ytoThreadId));
  Y_ASSERT_OK(YTraceListenerTraceEventW(h, cache.h, u"Core/Error", ytetError, 0, u"Boom"));
  YSizeType tid = 0;
  YTraceEventCacheGetThreadId(cache.h, &tid);
  // The header is source, event type, id and message. The option line below it starts with four
  // spaces, as no indent size has been set yet.
  EXPECT_EQ(u"Core/Error Error: 0 : Boom\r\n    ThreadId=" + Digits(tid) + u"\r\n", writer.Text());
  HYString hName = nullptr;
  YTraceListenerGetName(h, &hName);
  YBoolean equal = Y_FALSE;
  YStringEqualsCharsW(hName, u"File", -1, Y_FALSE, &equal);
  EXPECT_TRUE(equal);
  YStringUnref(hName);
  // Drops the first event's text, so that the next comparison sees the second event alone.
  writer.Clear();
  // Indent size 6 at level 1: a run of four and two single spaces.
  Y_ASSERT_OK(YTraceListenerSetIndentSize(h, 3));
  Y_ASSERT_OK(YTraceListenerTraceEventW(h, cache.h, u"S", ytetWarning, 5, u"M"));
  // With the indent size set to 3 the option line starts with three spaces, where the first event
  // had four.
  EXPECT_EQ(u"S Warning: 5 : M\r\n   ThreadId=" + Digits(tid) + u"\r\n", writer.Text());
  Release(h);
}

TEST(TextWriterTraceListener, OnAStreamWritesUtf8) {
  ytest::TestStream stream;
  HYTraceListener h = nullptr;
  Y_ASSERT_OK(YTextWriterTraceListenerCreateFromStreamExA(stream.get(), "S", &h));
  Cache cache;
  // U+00E9 lies outside ASCII, so it shows the encoding: in UTF-8 it becomes the two bytes C3 A9.
  Y_ASSERT_OK(YTraceListenerTraceEventW(h, cache.h, u"Src", ytetCritical, 3, u"\u00E9"));
  // The flush must come before the stream's bytes are looked at, so that text the writer may still
  // hold is counted too.
  Y_ASSERT_OK(YTraceListenerFlush(h));
  const std::vector<YUInt8>& data = stream.State().data;
  std::string bytes(data.begin(), data.end());
  // A UTF-8 writer may open with its byte-order mark; the text follows.
  EXPECT_NE(std::string::npos, bytes.find("Src Critical: 3 : \xC3\xA9\r\n"));
  Release(h);
}

// A listener without a writer accepts events, lines and flushes and reports success. The second
// half gives it a writer and shows that only later text arrives there.
TEST(TextWriterTraceListener, WithoutWriterWritesNothing) {
  HYTraceListener h = nullptr;
  Y_ASSERT_OK(YTextWriterTraceListenerCreate(&h));
  Cache cache;
  Y_EXPECT_OK(YTraceListenerTraceEventW(h, cache.h, u"S", ytetError, 0, u"M"));
  Y_EXPECT_OK(YTraceListenerWriteLineW(h, u"x"));
  Y_EXPECT_OK(YTraceListenerFlush(h));
  EXPECT_TRUE(h->needIndent);
  // The value 1 is a marker that is never used as an object: the getter has to overwrite it with
  // null.
  HYObject hWriter = reinterpret_cast<HYObject>(1);
  Y_ASSERT_OK(YTextWriterTraceListenerGetWriter(h, &hWriter));
  EXPECT_EQ(nullptr, hWriter);
  // A writer set later receives what follows.
  Recorder writer;
  Y_ASSERT_OK(YTextWriterTraceListenerSetWriter(h, writer.h));
  Y_ASSERT_OK(YTraceListenerWriteW(h, u"a"));
  Y_ASSERT_OK(YTraceListenerWriteLineW(h, u"b"));
  // The two writes join on one line with no indent between them, and nothing from the calls made
  // before the writer was set turns up.
  EXPECT_EQ(u"ab\r\n", writer.Text());
  Y_ASSERT_OK(YTextWriterTraceListenerGetWriter(h, &hWriter));
  // The listener keeps the very writer it was given, unlike the console, which wraps it. The
  // getter adds a reference, released on the next line.
  EXPECT_EQ(writer.h, hWriter);
  YObjectUnref(hWriter);
  // Null is a valid value for the setter and takes the writer away again, whereas creating a
  // listener from a null writer is refused, as the next test shows.
  Y_ASSERT_OK(YTextWriterTraceListenerSetWriter(h, nullptr));
  Release(h);
}

// Each call has one null argument. The last error must name that parameter as the called function
// spells it, so the expected names differ from call to call.
TEST(TextWriterTraceListener, CreatorChecks) {
  HYTraceListener h = reinterpret_cast<HYTraceListener>(1);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTextWriterTraceListenerCreateFromWriter(nullptr, &h));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hWriter is NULL", u"hWriter");
  Recorder writer;
  // The writer is valid here, so the missing output pointer is what gets reported.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTextWriterTraceListenerCreateFromWriter(writer.h, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phTraceListener is NULL", u"phTraceListener");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTextWriterTraceListenerCreateFromStream(nullptr, &h));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hStream is NULL", u"hStream");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTextWriterTraceListenerCreateFromFile(nullptr, &h));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hFileName is NULL", u"hFileName");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTextWriterTraceListenerSetWriter(nullptr, writer.h));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hTraceListener is NULL", u"hTraceListener");
}

TEST(ConsoleTraceListener, TakesTheConsolesWriters) {
  Recorder out, error;
  YConsoleSetOut(out.h);
  YConsoleSetError(error.h);
  HYTraceListener hOut = nullptr, hError = nullptr;
  Y_ASSERT_OK(YConsoleTraceListenerCreate(&hOut));
  // Y_TRUE chooses the console's error writer, while the plain creator above takes the output
  // writer.
  Y_ASSERT_OK(YConsoleTraceListenerCreateEx(Y_TRUE, &hError));
  Cache cache;
  Y_ASSERT_OK(YTraceListenerTraceEventW(hOut, cache.h, u"S", ytetError, 1, u"to out"));
  Y_ASSERT_OK(YTraceListenerTraceEventW(hError, cache.h, u"S", ytetError, 2, u"to error"));
  // Each recorder holds just its own event, so neither listener writes to both.
  EXPECT_EQ(u"S Error: 1 : to out\r\n", out.Text());
  EXPECT_EQ(u"S Error: 2 : to error\r\n", error.Text());
  YBoolean isTextWriter = Y_FALSE;
  // The console listener counts as a text-writer listener, so a type check for that type accepts
  // it.
  YTypeIsInstanceByTypeOf(YTextWriterTraceListenerTypeOf, reinterpret_cast<HYObject>(hOut), &isTextWriter);
  EXPECT_TRUE(isTextWriter);
  // The marker value must be replaced by null, as this listener is created without a name.
  HYString hName = reinterpret_cast<HYString>(1);
  YTraceListenerGetName(hOut, &hName);
  EXPECT_EQ(nullptr, hName);
  // A listener made before the console's writer is replaced keeps its writer.
  Recorder later;
  YConsoleSetError(later.h);
  Y_ASSERT_OK(YTraceListenerWriteLineW(hError, u"still"));
  EXPECT_EQ(u"", later.Text());
  Release(hOut);
  Release(hError);
}

// Sink gets only the text and no context pointer, so it passes what it collects to the test
// through this global.
std::string gDebugText;

void Sink(const char* szText, const char16_t* szWideText) {
  if (szText != nullptr) gDebugText += szText;
  for (const char16_t* p = szWideText; p != nullptr && *p != 0; ++p) gDebugText.push_back(*p < 128 ? char(*p) : '?');
}

TEST(DefaultTraceListener, WritesToDebugOutput) {
  HYTraceListener h = nullptr;
  Y_ASSERT_OK(YDefaultTraceListenerCreate(&h));
  HYString hName = nullptr;
  YTraceListenerGetName(h, &hName);
  YBoolean equal = Y_FALSE;
  YStringEqualsCharsW(hName, u"Default", -1, Y_FALSE, &equal);
  EXPECT_TRUE(equal);
  YStringUnref(hName);
  Y_ASSERT_OK(YTraceListenerSetTraceOutputOptions(h, ytoProcessId));
  Cache cache;
  // The sink is in place only around the one event. The result is kept and asserted after the sink
  // is removed, so a failed assertion cannot leave the sink set for later tests.
  YPlatformSetDebugSink(Sink);
  gDebugText.clear();
  YResult result = YTraceListenerTraceEventW(h, cache.h, u"Core/Error", ytetError, -11, u"Boom");
  YPlatformSetDebugSink(nullptr);
  Y_ASSERT_OK(result);
  YSizeType pid = 0;
  YTraceEventCacheGetProcessId(cache.h, &pid);
  // The negative id keeps its sign, and the process id line has the same four-space indent as in
  // the text-writer listener.
  EXPECT_EQ("Core/Error Error: -11 : Boom\r\n    ProcessId=" + ytest::Narrow(Digits(pid)) + "\r\n", gDebugText);
  HYString hLog = reinterpret_cast<HYString>(1);
  Y_ASSERT_OK(YDefaultTraceListenerGetLogFileName(h, &hLog));
  // With no log file set, the name is null and the call still succeeds.
  EXPECT_EQ(nullptr, hLog);
  // A NULL name closes the log and fails.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YDefaultTraceListenerSetLogFileName(h, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hFileName is NULL", u"hFileName");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YDefaultTraceListenerGetLogFileName(nullptr, &hLog));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hDefaultTraceListener is NULL", u"hDefaultTraceListener");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YDefaultTraceListenerCreate(nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phDefaultTraceListener is NULL", u"phDefaultTraceListener");
  Release(h);
}

// The log file's and the writer's functions read and write fields of their
// own listener type: a listener of the other type is refused, by name, and
// left as it was.
TEST(TraceListener, LogFileAndWriterRefuseAListenerOfAnotherType) {
  HYTraceListener hText = nullptr;
  HYTraceListener hDefault = nullptr;
  Y_ASSERT_OK(YTextWriterTraceListenerCreate(&hText));
  Y_ASSERT_OK(YDefaultTraceListenerCreate(&hDefault));
  // Both start as null so that the checks below can tell that the refused getters wrote nothing to
  // them.
  HYString hName = nullptr;
  HYObject hWriter = nullptr;
  // The calls in the braces run from first to last, so the last error checked below is that of the
  // writer setter. The second call also has a null name, yet it must give the same result as the
  // others: the listener's type is checked before the name.
  const YResult results[] = {
      YDefaultTraceListenerGetLogFileName(hText, &hName),
      YDefaultTraceListenerSetLogFileName(hText, nullptr),
      YDefaultTraceListenerSetLogFileNameA(hText, "log.txt"),
      YDefaultTraceListenerSetLogFileNameW(hText, u"log.txt"),
      YTextWriterTraceListenerGetWriter(hDefault, &hWriter),
      YTextWriterTraceListenerSetWriter(hDefault, nullptr),
  };
  for (YResult result : results) EXPECT_EQ(Y_E_INVALID_ARGUMENT, result);
  ytest::ExpectLastError(Y_E_INVALID_ARGUMENT, u"The object is not of the expected type", u"hTraceListener");
  EXPECT_EQ(nullptr, hName);
  EXPECT_EQ(nullptr, hWriter);
  // The listeners of their own types still answer.
  Y_EXPECT_OK(YDefaultTraceListenerGetLogFileName(hDefault, &hName));
  YStringUnref(hName);
  // The same getter that refused the default listener succeeds on the text-writer one, so the
  // refusal depends on the listener's type alone.
  Y_EXPECT_OK(YTextWriterTraceListenerGetWriter(hText, &hWriter));
  if (hWriter != nullptr) YObjectUnref(hWriter);
  Release(hText);
  Release(hDefault);
}

}  // namespace
