// Tests of YSyncStream and YStreamSynchronized: capabilities copied from the
// wrapped stream, every operation forwarded with its checks, the reference
// held on the wrapped stream, and operations of several threads serialised.
#include "core/io.h"

#include "core/io/tests/test_stream.h"
#include "core/runtime/tests/test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using ytest::TestStream;

TEST(SyncStream, WrapsAndForwards) {
  // The stream reports that it can read and seek but not write. The mixed flags would expose a
  // wrapper that answered with fixed values or swapped them.
  TestStream inner({1, 2, 3, 4, 5}, true, false, true);
  HYStream hSync = nullptr;
  Y_ASSERT_OK(YSyncStreamCreate(inner.get(), &hSync));
  ASSERT_NE(nullptr, hSync);
  EXPECT_NE(inner.get(), hSync);
  // One reference belongs to the test's holder and one to the wrapper.
  EXPECT_EQ(2, inner.get()->header.refCount);
  YBoolean flag = 0;
  Y_EXPECT_OK(YStreamCanRead(hSync, &flag));
  EXPECT_EQ(1, flag);
  Y_EXPECT_OK(YStreamCanWrite(hSync, &flag));
  EXPECT_EQ(0, flag);
  Y_EXPECT_OK(YStreamCanSeek(hSync, &flag));
  EXPECT_EQ(1, flag);
  YInt64 v = 0;
  Y_EXPECT_OK(YStreamGetLength(hSync, &v));
  EXPECT_EQ(5, v);
  // Offset 2 of 1, 2, 3, 4, 5 holds the 3 read next. The block read then asks for 8 bytes and gets
  // the remaining two, 4 and 5.
  Y_EXPECT_OK(YStreamSeek(hSync, 2, ysoBegin));
  YInt32 byte = 0;
  Y_EXPECT_OK(YStreamReadByte(hSync, &byte));
  EXPECT_EQ(3, byte);
  YUInt8 buffer[8] = {};
  YSizeType read = 0;
  Y_EXPECT_OK(YStreamRead(hSync, buffer, sizeof buffer, &read));
  EXPECT_EQ(2u, read);
  EXPECT_EQ(4, buffer[0]);
  Y_EXPECT_OK(YStreamSetPosition(hSync, 0));
  Y_EXPECT_OK(YStreamGetPosition(hSync, &v));
  EXPECT_EQ(0, v);
  // The write is forwarded although CanWrite gave 0: the wrapper does not consult the flag and
  // leaves the outcome to the inner stream. Only the low byte of the value is stored, so 0x1AB
  // becomes 0xAB.
  Y_EXPECT_OK(YStreamWriteByte(hSync, 0x1AB));
  EXPECT_EQ(0xAB, inner.State().data[0]);
  Y_EXPECT_OK(YStreamWrite(hSync, buffer, 2));
  Y_EXPECT_OK(YStreamSetLength(hSync, 10));
  EXPECT_EQ(10u, inner.State().data.size());
  Y_EXPECT_OK(YStreamFlush(hSync));
  ytest::Release(hSync);
  // Back to the holder's own reference, so the wrapper gave up the one it held.
  EXPECT_EQ(1, inner.get()->header.refCount);
}

TEST(SyncStream, ChecksComeFromTheWrappedStream) {
  HYStream hNull = nullptr;
  Y_ASSERT_OK(YStreamGetNull(&hNull));
  HYStream hSync = nullptr;
  Y_ASSERT_OK(YSyncStreamCreate(hNull, &hSync));
  // The error names pValue, the parameter of the wrapped stream's operation. The wrapper passes
  // the NULL pointer on and returns the resulting error as it is.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStreamGetLength(hSync, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
  ytest::Release(hSync);
  ytest::Release(hNull);
}

TEST(SyncStream, CreationChecks) {
  TestStream inner;
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YSyncStreamCreate(inner.get(), nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phSyncStream is NULL", u"phSyncStream");
  // The value 1 is only a non-NULL marker and is not dereferenced. Finding NULL afterwards shows
  // that the output is cleared even when the stream argument is refused.
  HYStream hSync = reinterpret_cast<HYStream>(1);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YSyncStreamCreate(nullptr, &hSync));
  EXPECT_EQ(nullptr, hSync);
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hStream is NULL", u"hStream");
  {
    // The scope confines the forced allocation failure to this one creation.
    ytest::FailAllocation fail(1);
    EXPECT_EQ(Y_E_OUT_OF_MEMORY, YSyncStreamCreate(inner.get(), &hSync));
  }
  EXPECT_EQ(nullptr, hSync);
  // A failed creation must leave no reference behind on the stream it was going to wrap.
  EXPECT_EQ(1, inner.get()->header.refCount);
  ycore::ErrorClearLast();
}

TEST(SyncStream, Synchronized) {
  TestStream inner;
  HYStream hSync = nullptr;
  Y_ASSERT_OK(YStreamSynchronized(inner.get(), &hSync));
  EXPECT_NE(inner.get(), hSync);
  HYType hType = nullptr;
  Y_ASSERT_OK(YSyncStreamTypeOf(&hType));
  EXPECT_EQ(hType, hSync->header.type);
  EXPECT_EQ(std::u16string(u"YSyncStream"), ytest::Text(hType->name));
  EXPECT_EQ(Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT, hType->kind);
  YObjectUnref(ycore::TypeAsObject(hType));
  // The count is compared with a value taken beforehand, so the check does not depend on how many
  // references the wrapper starts with.
  YInt32 count = hSync->header.refCount;
  HYStream hSame = nullptr;
  // A stream that is already synchronised is returned itself with one more reference, not wrapped
  // a second time. The caller therefore owns hSame separately and releases it on its own.
  Y_ASSERT_OK(YStreamSynchronized(hSync, &hSame));
  EXPECT_EQ(hSync, hSame);
  EXPECT_EQ(count + 1, hSync->header.refCount);
  ytest::Release(hSame);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStreamSynchronized(hSync, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phValue is NULL", u"phValue");
  hSame = reinterpret_cast<HYStream>(1);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStreamSynchronized(nullptr, &hSame));
  EXPECT_EQ(nullptr, hSame);
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hStream is NULL", u"hStream");
  ytest::Release(hSync);
}

// Appends from several threads through one wrapper: each write of the test
// stream is a read-modify-write of its vector, so unserialised calls would
// lose bytes or crash.
TEST(SyncStream, SerialisesThreads) {
  TestStream inner;
  HYStream hSync = nullptr;
  Y_ASSERT_OK(YSyncStreamCreate(inner.get(), &hSync));
  constexpr int kThreads = 4;
  constexpr int kWrites = 2000;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // The handle is captured by value without a reference of its own. That is enough because the
    // test releases the wrapper only after all threads are joined.
    threads.emplace_back([hSync] {
      YUInt8 block[3] = {1, 2, 3};
      for (int i = 0; i < kWrites; ++i) YStreamWrite(hSync, block, sizeof block);
    });
  }
  // The joins must come before the data is examined, since State() reaches the inner stream
  // directly and not through the wrapper.
  for (std::thread& thread : threads) thread.join();
  // 4 threads × 2000 writes × 3 bytes make 24000 bytes.
  EXPECT_EQ(static_cast<size_t>(kThreads * kWrites * 3), inner.State().data.size());
  ytest::Release(hSync);
}

}  // namespace
