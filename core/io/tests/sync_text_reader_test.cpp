// Tests of the synchronised text reader: wrapping and re-wrapping, every slot
// reaching the inner reader with its checks and results, the creation checks,
// and two threads sharing one reader without reading a character twice.
#include "core/io/tests/io_test_support.h"
#include "testing/shared.h"

#include <atomic>
#include <thread>

namespace {

using ytest::ExpectLastError;

TEST(SyncTextReaderTest, WrapsOnce) {
  HYObject hInner = nullptr;
  Y_ASSERT_OK(YStringReaderCreateW(u"x", -1, &hInner));
  HYObject hSync = nullptr;
  Y_ASSERT_OK(YTextReaderSynchronized(hInner, &hSync));
  EXPECT_NE(hInner, hSync);
  // Wrapping a wrapper must give the same object with exactly one more reference, so the starting
  // count is kept for comparison.
  const YInt32 count = hSync->refCount;
  HYObject hSame = nullptr;
  Y_ASSERT_OK(YTextReaderSynchronized(hSync, &hSame));
  EXPECT_EQ(hSync, hSame);
  EXPECT_EQ(count + 1, hSync->refCount);
  YObjectUnref(hSame);
  HYObject hSecond = nullptr;
  // Wrapping the plain reader again makes a new wrapper; the existing one is not looked up. The
  // first is still alive here, so different addresses do mean different objects.
  Y_ASSERT_OK(YTextReaderSynchronized(hInner, &hSecond));
  EXPECT_NE(hSync, hSecond);
  YObjectUnref(hSecond);
  YObjectUnref(hSync);

  // Starts as non-NULL, so that the NULL expected below must come from the failing call.
  HYObject hOut = hInner;
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTextReaderSynchronized(nullptr, &hOut));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"hReader is NULL", u"hReader");
  EXPECT_EQ(nullptr, hOut);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YSyncTextReaderCreate(hInner, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"phSyncReader is NULL", u"phSyncReader");
  YObjectUnref(hInner);
}

TEST(SyncTextReaderTest, SlotsReachTheInnerReader) {
  HYObject hInner = nullptr;
  Y_ASSERT_OK(YStringReaderCreateW(u"ab\r\ncd\nrest", -1, &hInner));
  HYObject hSync = nullptr;
  Y_ASSERT_OK(YSyncTextReaderCreate(hInner, &hSync));
  // From here on the wrapper holds the only reference, so each later call also tests that the
  // inner reader is still alive.
  YObjectUnref(hInner);  // the wrapper keeps it alive
  YInt32 value = 0;
  Y_EXPECT_OK(YTextReaderPeekCharW(hSync, &value));
  EXPECT_EQ(u'a', value);
  Y_EXPECT_OK(YTextReaderReadCharW(hSync, &value));
  EXPECT_EQ(u'a', value);
  YWChar units[1];
  Y_EXPECT_OK(YTextReaderReadCharsW(hSync, units, 1, &value));
  EXPECT_EQ(1, value);
  EXPECT_EQ(u'b', units[0]);
  HYString hLine = nullptr;
  // The "a" and "b" are already consumed, so what is left of the first line is empty. The call
  // still takes the \r\n, which is why the next line is "cd".
  Y_EXPECT_OK(YTextReaderReadLine(hSync, &hLine));
  EXPECT_EQ(u"", ytest::TakeTextOrNullW(hLine));
  Y_EXPECT_OK(YTextReaderReadLine(hSync, &hLine));
  EXPECT_EQ(u"cd", ytest::TakeTextOrNullW(hLine));
  // The inner reader's failures and checks come back unchanged.
  EXPECT_EQ(Y_E_INVALID_OPERATION, YTextReaderReadCharA(hSync, &value));
  ExpectLastError(Y_E_INVALID_OPERATION, u"Reading has already started in wide char format", nullptr);
  // The inner reader is in wide mode, yet the error is about the NULL pointer: the argument check
  // comes before the mode check.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTextReaderPeekCharA(hSync, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
  Y_EXPECT_OK(YTextReaderReadToEnd(hSync, &hLine));
  EXPECT_EQ(u"rest", ytest::TakeTextOrNullW(hLine));
  // At the end the wrapper reports what the inner reader reports.
  Y_EXPECT_OK(YTextReaderReadCharW(hSync, &value));
  EXPECT_EQ(-1, value);
  Y_EXPECT_OK(YTextReaderReadCharsW(hSync, units, 1, &value));
  EXPECT_EQ(0, value);
  Y_EXPECT_OK(YTextReaderReadLine(hSync, &hLine));
  EXPECT_EQ(nullptr, hLine);
  Y_EXPECT_OK(YTextReaderReadToEnd(hSync, &hLine));
  EXPECT_EQ(u"", ytest::TakeTextOrNullW(hLine));
  YObjectUnref(hSync);

  HYObject hNull = nullptr;
  Y_ASSERT_OK(YTextReaderGetNull(&hNull));
  Y_ASSERT_OK(YTextReaderSynchronized(hNull, &hSync));
  // The null reader gives NULL for the rest of the text, where the string reader above gave an
  // empty string. The wrapper keeps that difference.
  Y_EXPECT_OK(YTextReaderReadToEnd(hSync, &hLine));
  EXPECT_EQ(nullptr, hLine);
  YObjectUnref(hSync);
  YObjectUnref(hNull);

  HYType hType = nullptr;
  Y_ASSERT_OK(YSyncTextReaderTypeOf(&hType));
  // Calls the slot directly with a NULL wrapper. There is no inner reader to forward to, so this
  // check has to be the wrapper's own.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, reinterpret_cast<YTextReaderTypeRecord*>(hType)->ReadLine(nullptr, &hLine));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"hReader is NULL", u"hReader");
  YObjectUnref(ycore::TypeAsObject(hType));
}

// Each character is handed out once: the sum of what two threads read is the
// sum of the text.
TEST(SyncTextReaderTest, ThreadsShareOneReader) {
  std::u16string text;
  long long expected = 0;
  for (int i = 0; i < 20000; ++i) {
    // The values run from 65 to 114 and repeat every 50 characters, so 20000 characters are 400
    // rounds of 4475 and the sum is 1790000. Neighbouring characters differ, so a character read
    // twice in place of the next one changes the sum.
    YWChar c = static_cast<YWChar>(u'A' + i % 50);
    text.push_back(c);
    expected += c;
  }
  HYObject hInner = nullptr;
  Y_ASSERT_OK(YStringReaderCreateW(text.c_str(), static_cast<YInt32>(text.size()), &hInner));
  HYObject hSync = nullptr;
  Y_ASSERT_OK(YTextReaderSynchronized(hInner, &hSync));
  std::atomic<long long> sum{0};
  std::atomic<int> count{0};
  // Runs on both threads until the end mark -1 or a failure. The totals are atomic, so the test's
  // own counting cannot lose updates and hide or imitate an error in the reader.
  auto read = [&] {
    for (;;) {
      YInt32 value = 0;
      if (Y_FAILED(YTextReaderReadCharW(hSync, &value)) || value < 0) return;
      sum += value;
      ++count;
    }
  };
  std::thread a(read);
  std::thread b(read);
  a.join();
  b.join();
  // The count catches characters that were lost or handed out in excess. The sum also catches a
  // duplicate that makes up for a skipped character of another value.
  EXPECT_EQ(static_cast<int>(text.size()), count.load());
  EXPECT_EQ(expected, sum.load());
  YObjectUnref(hSync);
  YObjectUnref(hInner);
}

}  // namespace
