// Tests of the synchronised text writer: wrapping and re-wrapping, every kind
// of slot reaching the inner writer (NewLine included), inner failures, the
// argument checks, and whole lines kept apart under two writing threads.
#include "core/io/tests/io_test_support.h"
#include "testing/shared.h"

#include <thread>

namespace {

using ytest::ExpectLastError;
using ytest::Recorder;

TEST(SyncTextWriterTest, WrapsOnce) {
  Recorder inner;
  HYObject hSync = nullptr;
  Y_ASSERT_OK(YTextWriterSynchronized(inner.h, &hSync));
  ASSERT_NE(nullptr, hSync);
  EXPECT_NE(inner.h, hSync);
  // Taken before the second call, so that the check measures only the reference added by returning
  // the same wrapper.
  const YInt32 count = hSync->refCount;
  HYObject hSame = nullptr;
  Y_ASSERT_OK(YTextWriterSynchronized(hSync, &hSame));
  EXPECT_EQ(hSync, hSame);
  EXPECT_EQ(count + 1, hSync->refCount);
  YObjectUnref(hSame);

  // A second wrapper around the same inner writer is a different object.
  HYObject hOther = nullptr;
  Y_ASSERT_OK(YSyncTextWriterCreate(inner.h, &hOther));
  EXPECT_NE(hSync, hOther);
  YObjectUnref(hOther);
  YObjectUnref(hSync);

  // Starts as non-NULL, so that the NULL expected below must come from the failing call.
  HYObject hOut = inner.h;
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTextWriterSynchronized(nullptr, &hOut));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"hWriter is NULL", u"hWriter");
  EXPECT_EQ(nullptr, hOut);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YSyncTextWriterCreate(inner.h, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"phSyncWriter is NULL", u"phSyncWriter");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YSyncTextWriterCreate(nullptr, &hOut));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"hWriter is NULL", u"hWriter");
}

TEST(SyncTextWriterTest, EverySlotReachesTheInnerWriter) {
  HYObject hSync = nullptr;
  // Written further down through its type function, address and size; it is the 3 in the expected
  // text.
  YInt32 value = 3;
  {
    Recorder inner;
    Y_ASSERT_OK(YTextWriterSynchronized(inner.h, &hSync));
    // Set through the wrapper but read back from both objects: the setting lives in the inner
    // writer, and the wrapper's getter reports the same one.
    Y_ASSERT_OK(YTextWriterSetNewLineA(hSync, "\n"));
    HYString hNewLine = nullptr;
    Y_ASSERT_OK(YTextWriterGetNewLine(inner.h, &hNewLine));
    EXPECT_EQ(u"\n", ytest::TakeTextOrNullW(hNewLine));
    Y_ASSERT_OK(YTextWriterGetNewLine(hSync, &hNewLine));
    EXPECT_EQ(u"\n", ytest::TakeTextOrNullW(hNewLine));

    Y_EXPECT_OK(YTextWriterWriteCharW(hSync, u'a'));
    Y_EXPECT_OK(YTextWriterWriteCharsW(hSync, u"bc", 2));
    Y_EXPECT_OK(YTextWriterWriteInt32(hSync, -1));
    Y_EXPECT_OK(YTextWriterWriteValueByTypeOf(hSync, YInt32TypeOf, &value, sizeof value));
    Y_EXPECT_OK(YTextWriterWriteFormatW(hSync, u"[{I},{S}]", 4, u"five"));
    Y_EXPECT_OK(YTextWriterWriteLineFormatA(hSync, "{I}", 6));
    Y_EXPECT_OK(YTextWriterWriteLineBoolean(hSync, 1));
    Y_EXPECT_OK(YTextWriterWriteLine(hSync));
    Y_EXPECT_OK(YTextWriterFlush(hSync));
    // The pieces in order are "a", "bc", "-1", "3", "[4,five]", "6" with a line end, "True" with a
    // line end, and a bare line end. The single \n comes from the NewLine set above.
    EXPECT_EQ(u"abc-13[4,five]6\nTrue\n\n", inner.Text());

    // The inner writer's own results come back unchanged.
    YEncoding encoding = yeUtf8;
    EXPECT_EQ(Y_E_NOT_IMPLEMENTED, YTextWriterGetEncoding(hSync, &encoding));
    ycore::ErrorClearLast();
    // With 0 the next write already fails, and the wrapper must return that same code. The -1
    // below lets writes succeed again.
    inner.FailAfter(0);
    EXPECT_EQ(Y_E_IO_ERROR, YTextWriterWriteLineSzA(hSync, "x"));
    ycore::ErrorClearLast();
    inner.FailAfter(-1);
    // Drops the text collected so far, so the next comparison sees only "ok".
    inner.Clear();
    Y_EXPECT_OK(YTextWriterWriteSzA(hSync, "ok"));
    EXPECT_EQ(u"ok", inner.Text());
    // The wrapper keeps the inner writer alive beyond the holder.
  }
  // The Recorder has left its scope, so only the wrapper's reference keeps the inner writer alive.
  // Its text can no longer be inspected, so just the result is checked.
  Y_EXPECT_OK(YTextWriterWriteSzA(hSync, "still"));
  YObjectUnref(hSync);

  HYObject hNull = nullptr;
  Y_ASSERT_OK(YTextWriterGetNull(&hNull));
  Y_ASSERT_OK(YTextWriterSynchronized(hNull, &hSync));
  // Starts with a value other than the expected yeDefault, so the check proves that the call wrote
  // it.
  YEncoding encoding = yeUtf8;
  Y_EXPECT_OK(YTextWriterGetEncoding(hSync, &encoding));
  EXPECT_EQ(yeDefault, encoding);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTextWriterGetEncoding(hSync, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
  YObjectUnref(hSync);
  YObjectUnref(hNull);
}

TEST(SyncTextWriterTest, SlotsCheckTheWrapper) {
  HYType hType = nullptr;
  Y_ASSERT_OK(YSyncTextWriterTypeOf(&hType));
  // Viewing the type as its record gives access to the slots themselves, one with a value argument
  // and one without. Each must reject a NULL wrapper, because there is no inner writer to hand the
  // call to.
  auto* pRecord = reinterpret_cast<YTextWriterTypeRecord*>(hType);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, pRecord->WriteLineInt32(nullptr, 1));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"hWriter is NULL", u"hWriter");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, pRecord->Flush(nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"hWriter is NULL", u"hWriter");
  YObjectUnref(ycore::TypeAsObject(hType));
}

// Two threads write whole lines through one wrapper; the inner writer yields
// after every unit, so without the lock the lines would interleave.
TEST(SyncTextWriterTest, LinesStayWhole) {
  Recorder inner;
  inner.YieldEach(true);
  HYObject hSync = nullptr;
  Y_ASSERT_OK(YTextWriterSynchronized(inner.h, &hSync));
  constexpr int kLines = 40;
  // A thread stops at its first failed write. The total length is then too small, so the size
  // check after the joins reports it.
  auto writeLines = [hSync](const YWChar* szLine) {
    for (int i = 0; i < kLines; ++i) {
      if (Y_FAILED(YTextWriterWriteLineSzW(hSync, szLine))) return;
    }
  };
  std::thread a(writeLines, u"aaaaaaaaaaaa");
  std::thread b(writeLines, u"bbbbbbbbbbbb");
  a.join();
  b.join();
  std::u16string text = inner.Text();
  // A line is 12 letters plus the default \r\n, which makes 14 units, and 2 × 40 lines give 1120.
  // This check is fatal because the loop below relies on the text dividing into blocks of 14.
  ASSERT_EQ(static_cast<size_t>(2 * kLines * 14), text.size());
  for (size_t i = 0; i < text.size(); i += 14) {
    std::u16string line = text.substr(i, 14);
    // The order in which the two threads' lines follow each other is not fixed, so each block only
    // has to be one whole line from either thread.
    EXPECT_TRUE(line == u"aaaaaaaaaaaa\r\n" || line == u"bbbbbbbbbbbb\r\n") << ytest::Narrow(line);
  }
  YObjectUnref(hSync);
}

}  // namespace
