// Tests of the console: the write family on Out, the shared writers and
// their replacement (already synchronised writers are not wrapped twice),
// reading from In, and the argument checks.
#include "core/io/tests/io_test_support.h"
#include "core/trace/tests/trace_test_support.h"

#include "core/trace.h"
#include "testing/shared.h"

#include <string>

namespace {

using ytest::Recorder;

// The calls share one recorder and only the two line writes end a line, so the single comparison
// at the end checks each value's text and the order of the writes together.
TEST(Console, WriteFamilyWritesValuesToOut) {
  Recorder out;
  Y_ASSERT_OK(YConsoleSetOut(out.h));
  Y_EXPECT_OK(YConsoleWriteInt32(-5));
  Y_EXPECT_OK(YConsoleWriteCharW(u'x'));
  Y_EXPECT_OK(YConsoleWriteLineSzW(u" text"));
  Y_EXPECT_OK(YConsoleWriteFormatW(u"{I}+{S}", 2, u"y"));
  Y_EXPECT_OK(YConsoleWriteLine());
  // The largest unsigned 64-bit value: all twenty digits must come out, with no sign.
  Y_EXPECT_OK(YConsoleWriteLineUInt64(18446744073709551615ull));
  Y_EXPECT_OK(YConsoleWriteBoolean(Y_TRUE));
  // A null string succeeds and adds nothing, so "True" and "[7]" stand side by side in the
  // expected text.
  Y_EXPECT_OK(YConsoleWriteSzA(nullptr));
  Y_EXPECT_OK(YConsoleWriteLineFormatA("[{I}]", 7));
  EXPECT_EQ(u"-5x text\r\n2+y\r\n18446744073709551615\r\nTrue[7]\r\n", out.Text());
}

TEST(Console, SetOutStoresASynchronisedWriterOnce) {
  Recorder out;
  Y_ASSERT_OK(YConsoleSetOut(out.h));
  HYObject hOut = nullptr;
  Y_ASSERT_OK(YConsoleGetOut(&hOut));
  // The console hands back another object than the recorder's writer, as it put a synchronised
  // wrapper around it.
  EXPECT_NE(out.h, hOut);
  YBoolean isSync = Y_FALSE;
  YTypeIsInstanceByTypeOf(YSyncTextWriterTypeOf, hOut, &isSync);
  EXPECT_TRUE(isSync);
  // Setting the synchronised writer itself stores it, not a second wrapper.
  YInt32 before = hOut->refCount;
  Y_ASSERT_OK(YConsoleSetOut(hOut));
  HYObject hAgain = nullptr;
  Y_ASSERT_OK(YConsoleGetOut(&hAgain));
  EXPECT_EQ(hOut, hAgain);
  // The one extra reference is the one hAgain holds: setting the same writer again leaves the
  // console's own share of the count unchanged.
  EXPECT_EQ(before + 1, hOut->refCount);
  YObjectUnref(hAgain);
  YObjectUnref(hOut);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YConsoleSetOut(nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hValue is NULL", u"hValue");
  // The refused null left the earlier writer in place, and the text still reaches the recorder
  // through the wrapper.
  Y_ASSERT_OK(YConsoleWriteSzW(u"kept"));
  EXPECT_EQ(u"kept", out.Text());
}

TEST(Console, ErrorIsWrittenOnlyThroughItsWriter) {
  Recorder out, error;
  Y_ASSERT_OK(YConsoleSetOut(out.h));
  Y_ASSERT_OK(YConsoleSetError(error.h));
  HYObject hError = nullptr;
  Y_ASSERT_OK(YConsoleGetError(&hError));
  Y_ASSERT_OK(YTextWriterWriteSzW(hError, u"problem"));
  YObjectUnref(hError);
  EXPECT_EQ(u"problem", error.Text());
  EXPECT_EQ(u"", out.Text());
}

TEST(Console, ReadsFromIn) {
  HYObject hReader = nullptr;
  Y_ASSERT_OK(YStringReaderCreateW(u"ab\r\nline two\n", -1, &hReader));
  Y_ASSERT_OK(YConsoleSetIn(hReader));
  // The console holds its own reference, so the reads below work after this release.
  YObjectUnref(hReader);
  YInt32 c = 0;
  Y_ASSERT_OK(YConsoleReadCharW(&c));
  EXPECT_EQ('a', c);
  // A UTF-16 reader gives units; its char form is not mixed in here.
  Y_ASSERT_OK(YConsoleReadCharW(&c));
  EXPECT_EQ('b', c);
  HYString hLine = nullptr;
  Y_ASSERT_OK(YConsoleReadLine(&hLine));
  // Both letters of the first line are already read, so only its line end is left: the result is
  // an empty string, not null.
  EXPECT_EQ(u"", ytest::TakeTextOrNullW(hLine));
  Y_ASSERT_OK(YConsoleReadLine(&hLine));
  EXPECT_EQ(u"line two", ytest::TakeTextOrNullW(hLine));
  // The final "\n" ends "line two" and opens no further line. At the end of input a line read
  // succeeds with null and a character read gives -1.
  Y_ASSERT_OK(YConsoleReadLine(&hLine));
  EXPECT_EQ(nullptr, hLine);
  Y_ASSERT_OK(YConsoleReadCharW(&c));
  EXPECT_EQ(-1, c);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YConsoleSetIn(nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hValue is NULL", u"hValue");
}

}  // namespace
