// Tests of YMemoryStream: growth of the capacity, length and position rules,
// reads and writes at and beyond the end, fixed streams over caller memory,
// views and the expose/detach rules, copies out and the refusals with their
// messages.
#include "core/io.h"

#include "core/io/tests/test_stream.h"
#include "core/runtime/tests/test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A growable memory stream released at the end of the test.
class MemoryStream {
 public:
  MemoryStream() { Y_EXPECT_OK(YMemoryStreamCreate(&h_)); }
  // Takes over the caller's reference, so a test that wraps a handle must not release it as well.
  explicit MemoryStream(HYStream h) : h_(h) {}
  ~MemoryStream() { ytest::Release(h_); }
  MemoryStream(const MemoryStream&) = delete;
  MemoryStream& operator=(const MemoryStream&) = delete;
  HYStream get() const { return h_; }
  YSizeType Capacity() const {
    YSizeType value = 0;
    Y_EXPECT_OK(YMemoryStreamGetCapacity(h_, &value));
    return value;
  }
  // The value starts at -1, which no stream reports as its length, so a call that leaves it
  // unwritten shows up in the comparison.
  YInt64 Length() const {
    YInt64 value = -1;
    Y_EXPECT_OK(YStreamGetLength(h_, &value));
    return value;
  }
  YInt64 Position() const {
    YInt64 value = -1;
    Y_EXPECT_OK(YStreamGetPosition(h_, &value));
    return value;
  }
  // Copies the whole stream from its start, whatever the position, and frees the block it was
  // given. The explicit size keeps embedded NULs in the string, which the zero-fill checks need.
  std::string Contents() const {
    void* p = nullptr;
    YSizeType size = 0;
    Y_EXPECT_OK(YMemoryStreamToArray(h_, &size, &p));
    std::string text(static_cast<const char*>(p), size);
    YMemoryFree(p);
    return text;
  }

 private:
  HYStream h_ = nullptr;
};

// Writes at the current position and hands back the result unchecked, so that a test can expect
// success or a particular refusal.
YResult Write(HYStream h, const std::string& text) { return YStreamWrite(h, text.data(), text.size()); }

TEST(MemoryStream, TypeRecord) {
  HYType hType = nullptr;
  Y_ASSERT_OK(YMemoryStreamTypeOf(&hType));
  EXPECT_EQ(std::u16string(u"YMemoryStream"), ytest::Text(hType->name));
  EXPECT_EQ(Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT | Y_TYPE_KIND_PUBLIC, hType->kind);
  EXPECT_TRUE(ycore::ObjectRecord(hType)->isSealed);
  // The type query handed out a reference, which is given back through the type's object part.
  YObjectUnref(ycore::TypeAsObject(hType));
}

TEST(MemoryStream, FirstWrite) {
  MemoryStream s;
  // A new stream has no capacity at all; the first buffer comes with the first write.
  EXPECT_EQ(0u, s.Capacity());
  YBoolean flag = 0;
  // The three queries share one signature, so a single loop can put each of them to the stream.
  for (auto query : {YStreamCanRead, YStreamCanWrite, YStreamCanSeek}) {
    Y_EXPECT_OK(query(s.get(), &flag));
    EXPECT_EQ(1, flag);
  }
  Y_ASSERT_OK(Write(s.get(), "abc"));
  EXPECT_EQ(3, s.Length());
  EXPECT_EQ(3, s.Position());
  // Three bytes already take a block of 256, the unit in which the capacity grows.
  EXPECT_EQ(256u, s.Capacity());
  HYObject hView = nullptr;
  Y_ASSERT_OK(YMemoryStreamGetBuffer(s.get(), &hView));
  const YBuffer_* pView = reinterpret_cast<const YBuffer_*>(hView);
  // The view covers the length, 3, and not the capacity of 256. The assertion stops the test
  // before the comparison could read past a shorter view.
  ASSERT_EQ(3u, pView->size);
  EXPECT_EQ(0, std::memcmp(pView->ptr, "abc", 3));
  YObjectUnref(hView);
}

// The expected capacities follow one rule: the larger of twice the old capacity and the needed
// size rounded up to a multiple of 256. After 1,000 bytes the capacity is 1,024; 100 more need
// 1,100, which rounds to 1,280, so doubling to 2,048 wins.
TEST(MemoryStream, Growth) {
  struct Step {
    YSizeType writeSize;
    // Chooses single-byte writes instead of one block, so that both write paths are held to the
    // same growth rule.
    bool oneByteAtATime;
    YSizeType capacity;
  };
  const std::vector<std::vector<Step>> kRuns = {
      {{1000, false, 1024}, {100, false, 2048}},  // 2 x 1,024 beats 1,280
      {{1, true, 256}, {255, true, 256}, {1, true, 512}},
      {{256, false, 256}, {1, false, 512}},
      {{4096, false, 4096}, {4097, false, 8448}},  // 8,193 rounded up beats 8,192
  };
  for (const auto& run : kRuns) {
    // Each run has a stream of its own, while the steps inside a run build on one another: the
    // second step starts from the length and capacity the first one left.
    MemoryStream s;
    YInt64 total = 0;
    for (const Step& step : run) {
      std::vector<YUInt8> data(step.writeSize, 0x5A);
      if (step.oneByteAtATime) {
        for (YSizeType i = 0; i < step.writeSize; ++i) Y_ASSERT_OK(YStreamWriteByte(s.get(), 0x5A));
      } else {
        Y_ASSERT_OK(YStreamWrite(s.get(), data.data(), data.size()));
      }
      total += static_cast<YInt64>(step.writeSize);
      // Filling the buffer exactly must not grow it: 1 and then 255 single bytes stay at 256, and
      // only byte 257 moves the capacity to 512.
      EXPECT_EQ(step.capacity, s.Capacity()) << "after " << total << " bytes";
      EXPECT_EQ(total, s.Length());
    }
  }
}

TEST(MemoryStream, SetLengthZeroFillsAndKeepsPosition) {
  MemoryStream s;
  Y_ASSERT_OK(Write(s.get(), "abc"));
  Y_ASSERT_OK(YStreamSetPosition(s.get(), 0));
  Y_ASSERT_OK(YStreamSetLength(s.get(), 10));
  // The literal holds "abc" and seven NULs; without the count of 10 the string would end at the
  // first NUL and the zero fill would go unchecked.
  EXPECT_EQ(std::string("abc\0\0\0\0\0\0\0", 10), s.Contents());
  EXPECT_EQ(0, s.Position());
  // Shrinking keeps the capacity and leaves the position beyond the end.
  Y_ASSERT_OK(YStreamSetPosition(s.get(), 8));
  // The position stands at 8 when the length drops to 2. It is not pulled back, so a stream can be
  // left with its position beyond its end.
  Y_ASSERT_OK(YStreamSetLength(s.get(), 2));
  EXPECT_EQ(8, s.Position());
  EXPECT_EQ(256u, s.Capacity());
  // Growing again zeroes what lay there before.
  Y_ASSERT_OK(YStreamSetLength(s.get(), 3));
  // The third byte held 'c' before the shrink. It must read as zero now, although the buffer was
  // never replaced.
  EXPECT_EQ(std::string("ab\0", 3), s.Contents());
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStreamSetLength(s.get(), -1));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"value is less than zero", u"value");
}

// The length is 10 throughout, so each expected position can be worked out from it. Positions
// beyond the end are allowed, positions before the start are not, and a refused seek leaves the
// position alone.
TEST(MemoryStream, SeekAndTheEnd) {
  MemoryStream s;
  Y_ASSERT_OK(YStreamSetLength(s.get(), 10));
  Y_EXPECT_OK(YStreamSeek(s.get(), -2, ysoEnd));
  EXPECT_EQ(8, s.Position());
  // 10 - 11 gives -1, one byte before the start.
  EXPECT_EQ(Y_E_IO_ERROR, YStreamSeek(s.get(), -11, ysoEnd));
  ytest::ExpectLastError(Y_E_IO_ERROR, u"Can not seek before the start of the YMemoryStream", nullptr);
  EXPECT_EQ(8, s.Position());
  // 10 + 5 gives 15, five bytes beyond the end; the reads and writes that follow are made from
  // there.
  Y_EXPECT_OK(YStreamSeek(s.get(), 5, ysoEnd));
  EXPECT_EQ(15, s.Position());
  YInt32 value = 0;
  Y_EXPECT_OK(YStreamReadByte(s.get(), &value));
  // Reading at or beyond the end is no failure: the call succeeds and the value -1, which no byte
  // can have, marks the end.
  EXPECT_EQ(-1, value);
  YUInt8 buffer[4];
  // Starts at 9 so that the 0 expected below must have been written by the call.
  YSizeType read = 9;
  Y_EXPECT_OK(YStreamRead(s.get(), buffer, sizeof buffer, &read));
  EXPECT_EQ(0u, read);
  // From position 15 a write would leave a gap after byte 10. It is refused instead of filled, and
  // the length stays 10; a gap has to be made with a length change first.
  EXPECT_EQ(Y_E_IO_ERROR, YStreamWriteByte(s.get(), 1));
  ytest::ExpectLastError(Y_E_IO_ERROR, u"Can not write byte beyond the end of the memory stream", nullptr);
  EXPECT_EQ(Y_E_IO_ERROR, YStreamWrite(s.get(), buffer, 1));
  ytest::ExpectLastError(Y_E_IO_ERROR, u"Can not write beyond the end of the memory stream", nullptr);
  EXPECT_EQ(10, s.Length());
  Y_EXPECT_OK(YStreamSeek(s.get(), 3, ysoBegin));
  Y_EXPECT_OK(YStreamSeek(s.get(), 2, ysoCurrent));
  EXPECT_EQ(5, s.Position());
  EXPECT_EQ(Y_E_ARGUMENT_ENUM, YStreamSeek(s.get(), 0, static_cast<YSeekOrigin>(3)));
  ytest::ExpectLastError(Y_E_ARGUMENT_ENUM, u"origin is an invalid enum value", u"origin");
  // The largest position is itself accepted, which sets up the overflow: one step further from the
  // current position no longer fits in 64 signed bits.
  Y_EXPECT_OK(YStreamSetPosition(s.get(), INT64_MAX));
  EXPECT_EQ(Y_E_OVERFLOW, YStreamSeek(s.get(), 1, ysoCurrent));
  ytest::ExpectLastError(Y_E_OVERFLOW, u"Overflow occurred", nullptr);
  EXPECT_EQ(INT64_MAX, s.Position());
  Y_EXPECT_OK(YStreamSetPosition(s.get(), 0));
  // The same check guards the end as origin: the length 10 plus the largest offset overflows, even
  // though the position is now 0.
  EXPECT_EQ(Y_E_OVERFLOW, YStreamSeek(s.get(), INT64_MAX, ysoEnd));
  ytest::ExpectLastError(Y_E_OVERFLOW, nullptr, nullptr);
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStreamSetPosition(s.get(), -1));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"value is less than zero", u"value");
}

TEST(MemoryStream, ReadAndOverwrite) {
  MemoryStream s;
  Y_ASSERT_OK(Write(s.get(), "hello world"));
  Y_ASSERT_OK(YStreamSetPosition(s.get(), 6));
  // Ten bytes written at position 6 replace the five of "world" and append five more, so one write
  // both overwrites and extends, giving 6 + 10 = 16 bytes.
  Y_ASSERT_OK(Write(s.get(), "there, all"));
  EXPECT_EQ("hello there, all", s.Contents());
  Y_ASSERT_OK(YStreamSetPosition(s.get(), 0));
  Y_ASSERT_OK(Write(s.get(), "J"));
  // Overwriting inside the stream leaves the length as it was; the write does not cut off what
  // follows it.
  EXPECT_EQ(16, s.Length());
  Y_ASSERT_OK(YStreamSetPosition(s.get(), 12));
  char buffer[10] = {};
  YSizeType read = 0;
  Y_EXPECT_OK(YStreamRead(s.get(), buffer, sizeof buffer, &read));
  // Ten bytes are asked for, but only 16 - 12 = 4 are left. A short read succeeds and reports what
  // it got.
  EXPECT_EQ(4u, read);
  EXPECT_EQ(" all", std::string(buffer, read));
  EXPECT_EQ(16, s.Position());
  Y_ASSERT_OK(YStreamSetPosition(s.get(), 0));
  YInt32 value = 0;
  Y_EXPECT_OK(YStreamReadByte(s.get(), &value));
  EXPECT_EQ('J', value);
  // A null buffer is accepted when the size is zero, for reading and for writing; with a size of 1
  // the next test expects a refusal.
  Y_EXPECT_OK(YStreamRead(s.get(), nullptr, 0, &read));
  EXPECT_EQ(0u, read);
  Y_EXPECT_OK(YStreamWrite(s.get(), nullptr, 0));
}

// Each refusal is checked twice, by its code and by the recorded error, whose message and
// parameter name must fit the argument that was wrong.
TEST(MemoryStream, ArgumentChecks) {
  MemoryStream s;
  YUInt8 byte = 0;
  YSizeType size = 0;
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStreamRead(s.get(), &byte, 1, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pSizeRead is NULL", u"pSizeRead");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStreamRead(s.get(), nullptr, 1, &size));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pBuffer is NULL", u"pBuffer");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStreamWrite(s.get(), nullptr, 1));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pBuffer is NULL", u"pBuffer");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStreamReadByte(s.get(), nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStreamGetLength(s.get(), nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YMemoryStreamGetCapacity(s.get(), nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
  // One more than the largest signed 64-bit value cannot be added to a position. The size is
  // refused even though the empty stream would have nothing to read.
  EXPECT_EQ(Y_E_OVERFLOW, YStreamRead(s.get(), &byte, static_cast<YSizeType>(INT64_MAX) + 1, &size));
  // Only the code matters here, so the recorded error is dropped before the next check.
  ycore::ErrorClearLast();
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YMemoryStreamCreate(nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phStream is NULL", u"phStream");
  for (auto query : {YMemoryStreamGetCapacity}) {
    EXPECT_EQ(Y_E_ARGUMENT_NULL, query(nullptr, &size));
    ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hStream is NULL", u"hStream");
  }
  // The source is valid here: the name in the message, hStream, stands for the destination.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YMemoryStreamWriteTo(s.get(), nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hStream is NULL", u"hStream");
}

TEST(MemoryStream, WithCapacity) {
  HYStream h = nullptr;
  Y_ASSERT_OK(YMemoryStreamCreateWithCapacity(100, &h));
  MemoryStream s(h);
  // A capacity asked for outright is taken as it is, without rounding to 256.
  EXPECT_EQ(100u, s.Capacity());
  EXPECT_EQ(0, s.Length());
  Y_ASSERT_OK(YStreamSetLength(s.get(), 101));
  // Byte 101 forces growth: twice 100 is 200, and 101 rounded up is 256, so the rounded size wins.
  EXPECT_EQ(256u, s.Capacity());
  // The length is 101, and a capacity of 100 would cut off its last byte.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YMemoryStreamSetCapacity(s.get(), 100));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"value is less than YMemoryStream length", nullptr);
  // The length itself is the smallest capacity allowed. The buffer shrinks from 256 to exactly 101
  // and the contents keep their length.
  Y_EXPECT_OK(YMemoryStreamSetCapacity(s.get(), 101));
  EXPECT_EQ(101u, s.Capacity());
  EXPECT_EQ(101, s.Length());
}

TEST(MemoryStream, FixedOverMemory) {
  YUInt8 memory[16];
  for (int i = 0; i < 16; ++i) memory[i] = static_cast<YUInt8>(i);
  HYStream h = nullptr;
  // The Y_FALSE argument makes the memory not exposable, which is why asking for a view is refused
  // further down.
  Y_ASSERT_OK(YMemoryStreamCreateFromMemory(memory, sizeof memory, yfaReadWrite, Y_FALSE, &h));
  MemoryStream s(h);
  // A stream over given memory starts out full: its length is the size of the memory, with the
  // position at 0.
  EXPECT_EQ(16, s.Length());
  EXPECT_EQ(16u, s.Capacity());
  YUInt8 data[16];
  std::memset(data, 0xEE, sizeof data);
  // Sixteen bytes fit exactly and land in the caller's array, with no copy in between.
  Y_EXPECT_OK(YStreamWrite(s.get(), data, sizeof data));
  EXPECT_EQ(0xEE, memory[15]);
  // The position is now 16, so one more byte would need a capacity of 17, which a fixed stream
  // cannot get. Length and position must come through the refusal unchanged.
  EXPECT_EQ(Y_E_INVALID_OPERATION, YStreamWriteByte(s.get(), 1));
  ytest::ExpectLastError(Y_E_INVALID_OPERATION, u"YMemoryStream capacity can not be changed", nullptr);
  EXPECT_EQ(16, s.Length());
  EXPECT_EQ(16, s.Position());
  // The length can move within the capacity; the capacity itself stays.
  Y_EXPECT_OK(YStreamSetLength(s.get(), 4));
  Y_EXPECT_OK(YStreamSetLength(s.get(), 16));
  // This byte held 0xEE from the write above; cutting the length to 4 and raising it again has
  // zeroed it in the caller's memory.
  EXPECT_EQ(0, memory[4]);
  // Setting the capacity it already has changes nothing and therefore succeeds, even on a fixed
  // stream.
  Y_EXPECT_OK(YMemoryStreamSetCapacity(s.get(), 16));
  EXPECT_EQ(Y_E_INVALID_OPERATION, YMemoryStreamSetCapacity(s.get(), 32));
  ytest::ExpectLastError(Y_E_INVALID_OPERATION, u"YMemoryStream capacity can not be changed", nullptr);
  HYObject hView = nullptr;
  EXPECT_EQ(Y_E_INVALID_OPERATION, YMemoryStreamGetBuffer(s.get(), &hView));
  ytest::ExpectLastError(Y_E_INVALID_OPERATION, u"YMemoryStream buffer is not exposable", nullptr);
  EXPECT_EQ(nullptr, hView);
  // Both outputs start with junk, so the null and the zero expected below show that a refused
  // detach clears them.
  void* p = reinterpret_cast<void*>(1);
  YSizeType size = 7;
  EXPECT_EQ(Y_E_INVALID_OPERATION, YMemoryStreamDetachBuffer(s.get(), &p, &size));
  ytest::ExpectLastError(Y_E_INVALID_OPERATION, u"YMemoryStream does not own its buffer", nullptr);
  EXPECT_EQ(nullptr, p);
  EXPECT_EQ(0u, size);
}

TEST(MemoryStream, AccessOfFixedStreams) {
  HYObject hBuffer = nullptr;
  Y_ASSERT_OK(YBufferCreate(8, &hBuffer));
  std::memset(reinterpret_cast<YBuffer_*>(hBuffer)->ptr, 'x', 8);
  HYStream h = nullptr;
  Y_ASSERT_OK(YMemoryStreamCreateFromBuffer(hBuffer, yfaRead, Y_TRUE, &h));
  // The stream holds a reference of its own, so the buffer outlives a caller that releases it
  // early.
  EXPECT_EQ(2, hBuffer->refCount);
  {
    MemoryStream s(h);
    YBoolean flag = 0;
    Y_EXPECT_OK(YStreamCanWrite(s.get(), &flag));
    EXPECT_EQ(0, flag);
    EXPECT_EQ(Y_E_NOT_SUPPORTED, YStreamWriteByte(s.get(), 1));
    ytest::ExpectLastError(Y_E_NOT_SUPPORTED, u"The specified stream does not support writing", nullptr);
    EXPECT_EQ(Y_E_NOT_SUPPORTED, Write(s.get(), "a"));
    ytest::ExpectLastError(Y_E_NOT_SUPPORTED, u"The specified stream does not support writing", nullptr);
    // A change of length counts as writing, even when it only shortens the stream.
    EXPECT_EQ(Y_E_NOT_SUPPORTED, YStreamSetLength(s.get(), 1));
    ytest::ExpectLastError(Y_E_NOT_SUPPORTED, u"The specified stream does not support writing", nullptr);
    // Copying out works on a read-only stream, and the contents show that none of the refused
    // calls changed a byte.
    EXPECT_EQ("xxxxxxxx", s.Contents());
  }
  Y_ASSERT_OK(YMemoryStreamCreateFromBuffer(hBuffer, yfaWrite, Y_TRUE, &h));
  {
    MemoryStream s(h);
    YInt32 value = 0;
    EXPECT_EQ(Y_E_NOT_SUPPORTED, YStreamReadByte(s.get(), &value));
    ytest::ExpectLastError(Y_E_NOT_SUPPORTED, u"The specified stream does not support reading", nullptr);
    YSizeType read = 0;
    EXPECT_EQ(Y_E_NOT_SUPPORTED, YStreamRead(s.get(), &value, 1, &read));
    ytest::ExpectLastError(Y_E_NOT_SUPPORTED, u"The specified stream does not support reading", nullptr);
    // A view of a caller's exposable buffer is the caller's memory.
    HYObject hView = nullptr;
    // The view does not ask for read access: this stream is write-only, yet its exposable memory
    // can be seen.
    Y_ASSERT_OK(YMemoryStreamGetBuffer(s.get(), &hView));
    EXPECT_EQ(reinterpret_cast<YBuffer_*>(hBuffer)->ptr, reinterpret_cast<YBuffer_*>(hView)->ptr);
    YObjectUnref(hView);
  }
  // Both streams are gone and each has dropped its reference, leaving the test's own.
  EXPECT_EQ(1, hBuffer->refCount);
  for (YInt32 access : {0, 4, 5, -1}) {
    // The junk handle shows that a refused creation sets its output to null.
    h = reinterpret_cast<HYStream>(1);
    EXPECT_EQ(Y_E_ARGUMENT_ENUM, YMemoryStreamCreateFromBuffer(hBuffer, static_cast<YFileAccess>(access), Y_TRUE, &h));
    ytest::ExpectLastError(Y_E_ARGUMENT_ENUM, u"access is an invalid enum value", u"access");
    EXPECT_EQ(nullptr, h);
  }
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YMemoryStreamCreateFromBuffer(nullptr, yfaRead, Y_TRUE, &h));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hBuffer is NULL", u"hBuffer");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YMemoryStreamCreateFromBuffer(hBuffer, yfaRead, Y_TRUE, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phStream is NULL", u"phStream");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YMemoryStreamCreateFromMemory(nullptr, 4, yfaRead, Y_TRUE, &h));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"ptr is NULL", u"ptr");
  EXPECT_EQ(nullptr, h);
  YObjectUnref(hBuffer);
}

// A view shares the buffer the stream had when the view was made. The stream writes in place as
// long as the capacity suffices, and parts from the view only when growth gives it a new buffer.
TEST(MemoryStream, ViewsShareTheMemoryUntilGrowth) {
  MemoryStream s;
  Y_ASSERT_OK(Write(s.get(), "abcd"));
  HYObject hView = nullptr;
  Y_ASSERT_OK(YMemoryStreamGetBuffer(s.get(), &hView));
  const YBuffer_* pView = reinterpret_cast<const YBuffer_*>(hView);
  // A write inside the capacity shows through the view.
  Y_ASSERT_OK(YStreamSetPosition(s.get(), 0));
  Y_ASSERT_OK(Write(s.get(), "X"));
  EXPECT_EQ('X', static_cast<const char*>(pView->ptr)[0]);
  void* p = nullptr;
  YSizeType size = 0;
  // Detaching would hand the caller memory that the view still uses, so it is refused while the
  // two share a buffer.
  EXPECT_EQ(Y_E_INVALID_OPERATION, YMemoryStreamDetachBuffer(s.get(), &p, &size));
  ytest::ExpectLastError(Y_E_INVALID_OPERATION, u"YMemoryStream buffer is exposed", nullptr);
  // Growth moves the stream to a new buffer; the view keeps the old bytes.
  Y_ASSERT_OK(YStreamSetPosition(s.get(), 4));
  std::string more(300, 'm');
  // 4 + 300 bytes exceed the capacity of 256, which forces the move to a new buffer.
  Y_ASSERT_OK(Write(s.get(), more));
  EXPECT_EQ(0, std::memcmp(pView->ptr, "Xbcd", 4));
  EXPECT_EQ("Xbcd" + more, s.Contents());
  Y_ASSERT_OK(YStreamSetPosition(s.get(), 0));
  Y_ASSERT_OK(Write(s.get(), "Y"));
  EXPECT_EQ('X', static_cast<const char*>(pView->ptr)[0]);
  // The old view is still alive, but it belongs to the buffer left behind. The current one has no
  // view, so it can be detached.
  Y_EXPECT_OK(YMemoryStreamDetachBuffer(s.get(), &p, &size));
  // The size handed out is the length, 4 + 300, and not the larger capacity of the block.
  EXPECT_EQ(304u, size);
  EXPECT_EQ(0, std::memcmp(p, "Ybcd", 4));
  YMemoryFree(p);
  YObjectUnref(hView);
}

TEST(MemoryStream, DetachLeavesAnEmptyGrowableStream) {
  MemoryStream s;
  Y_ASSERT_OK(Write(s.get(), "hello"));
  void* p = nullptr;
  YSizeType size = 0;
  // Detaching passes the block to the caller, who frees it with YMemoryFree; the stream goes back
  // to the state of a new one.
  Y_ASSERT_OK(YMemoryStreamDetachBuffer(s.get(), &p, &size));
  EXPECT_EQ(5u, size);
  EXPECT_EQ(0, std::memcmp(p, "hello", 5));
  YMemoryFree(p);
  EXPECT_EQ(0, s.Length());
  EXPECT_EQ(0, s.Position());
  EXPECT_EQ(0u, s.Capacity());
  void* pCurrent = reinterpret_cast<void*>(1);
  // Without a buffer there is no address to point at: the call succeeds with null.
  Y_EXPECT_OK(YMemoryStreamGetPositionPointer(s.get(), &pCurrent));
  EXPECT_EQ(nullptr, pCurrent);
  Y_ASSERT_OK(Write(s.get(), "again"));
  EXPECT_EQ("again", s.Contents());
  EXPECT_EQ(256u, s.Capacity());
  // An empty stream detaches an empty block.
  MemoryStream empty;
  p = reinterpret_cast<void*>(1);
  Y_EXPECT_OK(YMemoryStreamDetachBuffer(empty.get(), &p, &size));
  EXPECT_EQ(nullptr, p);
  EXPECT_EQ(0u, size);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YMemoryStreamDetachBuffer(s.get(), nullptr, &size));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"ppBuffer is NULL", u"ppBuffer");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YMemoryStreamDetachBuffer(s.get(), &p, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pBufferSize is NULL", u"pBufferSize");
}

TEST(MemoryStream, ToArrayCopies) {
  MemoryStream s;
  void* p = reinterpret_cast<void*>(1);
  YSizeType size = 9;
  // An empty stream yields a null block and size 0 with success, so a null pointer alone is no
  // sign of failure. The size comes before the block here, the reverse of the detach call.
  Y_EXPECT_OK(YMemoryStreamToArray(s.get(), &size, &p));
  EXPECT_EQ(0u, size);
  EXPECT_EQ(nullptr, p);
  Y_ASSERT_OK(Write(s.get(), "data"));
  Y_ASSERT_OK(YMemoryStreamToArray(s.get(), &size, &p));
  ASSERT_EQ(4u, size);
  // Changing the copy must not reach the stream, whose contents are compared right after.
  static_cast<char*>(p)[0] = 'D';
  EXPECT_EQ("data", s.Contents());
  YMemoryFree(p);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YMemoryStreamToArray(s.get(), &size, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"ppBuffer is NULL", u"ppBuffer");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YMemoryStreamToArray(s.get(), nullptr, &p));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pBufferSize is NULL", u"pBufferSize");
  {
    // Lets an allocation fail inside this scope only. The copy needs one, so the call must report
    // it and clear the junk pointer.
    ytest::FailAllocation fail(1);
    p = reinterpret_cast<void*>(1);
    EXPECT_EQ(Y_E_OUT_OF_MEMORY, YMemoryStreamToArray(s.get(), &size, &p));
  }
  EXPECT_EQ(nullptr, p);
  ycore::ErrorClearLast();
}

TEST(MemoryStream, PositionPointer) {
  MemoryStream s;
  Y_ASSERT_OK(Write(s.get(), "0123456789"));
  void* pCurrent = nullptr;
  Y_ASSERT_OK(YMemoryStreamGetPositionPointer(s.get(), &pCurrent));
  void* pStart = nullptr;
  // The first pointer was taken at position 10, the end. Rewinding gives the start of the buffer,
  // and the two must lie 10 bytes apart; nothing grows the stream in between, which would move the
  // buffer.
  Y_ASSERT_OK(YStreamSetPosition(s.get(), 0));
  Y_ASSERT_OK(YMemoryStreamGetPositionPointer(s.get(), &pStart));
  EXPECT_EQ(static_cast<char*>(pStart) + 10, pCurrent);
  // The position is the distance from the start of the buffer, here 4, so the next byte read is
  // '4' and the position becomes 5.
  Y_EXPECT_OK(YMemoryStreamSetPositionPointer(s.get(), static_cast<char*>(pStart) + 4));
  EXPECT_EQ(4, s.Position());
  YInt32 value = 0;
  Y_EXPECT_OK(YStreamReadByte(s.get(), &value));
  EXPECT_EQ('4', value);
  EXPECT_EQ(Y_E_IO_ERROR, YMemoryStreamSetPositionPointer(s.get(), static_cast<char*>(pStart) - 1));
  ytest::ExpectLastError(Y_E_IO_ERROR, u"Can not set position pointer before the start of the YMemoryStream", nullptr);
  EXPECT_EQ(5, s.Position());
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YMemoryStreamGetPositionPointer(s.get(), nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
}

TEST(MemoryStream, WriteToAndCopyTo) {
  MemoryStream s;
  Y_ASSERT_OK(Write(s.get(), std::string(10000, 'q')));
  ytest::TestStream destination;
  // The position is at the end, yet all 10,000 bytes go out, in a single write, and the position
  // does not move.
  Y_ASSERT_OK(YMemoryStreamWriteTo(s.get(), destination.get()));
  EXPECT_EQ(std::vector<YSizeType>{10000}, destination.State().writes);
  EXPECT_EQ(10000, s.Position());
  // Copying, unlike the call above, starts at the position; without the rewind there would be
  // nothing left to copy.
  Y_ASSERT_OK(YStreamSetPosition(s.get(), 0));
  ytest::TestStream copy;
  Y_ASSERT_OK(YStreamCopyTo(s.get(), copy.get()));
  // The copy goes through blocks of 4,096 bytes: 2 x 4,096 leaves 1,808 for the last write.
  EXPECT_EQ((std::vector<YSizeType>{4096, 4096, 1808}), copy.State().writes);
  // A read-only destination is refused before anything is read.
  HYStream hReadOnly = nullptr;
  char memory[4];
  Y_ASSERT_OK(YMemoryStreamCreateFromMemory(memory, sizeof memory, yfaRead, Y_FALSE, &hReadOnly));
  Y_ASSERT_OK(YStreamSetPosition(s.get(), 0));
  EXPECT_EQ(Y_E_NOT_SUPPORTED, YStreamCopyTo(s.get(), hReadOnly));
  ytest::ExpectLastError(Y_E_NOT_SUPPORTED, u"hDstStream can not write", nullptr);
  EXPECT_EQ(0, s.Position());
  ytest::Release(hReadOnly);
}

TEST(MemoryStream, FailedGrowthLeavesTheStream) {
  MemoryStream s;
  Y_ASSERT_OK(Write(s.get(), "abc"));
  std::string big(1000, 'b');
  {
    ytest::FailAllocation fail(1);
    // 3 + 1,000 bytes do not fit in 256, so the write has to allocate. When that fails, no part of
    // it may show: length, position, capacity and contents are as before.
    EXPECT_EQ(Y_E_OUT_OF_MEMORY, Write(s.get(), big));
  }
  ycore::ErrorClearLast();
  EXPECT_EQ(3, s.Length());
  EXPECT_EQ(3, s.Position());
  EXPECT_EQ(256u, s.Capacity());
  EXPECT_EQ("abc", s.Contents());
}

// The memory stream's functions of its own read and write the memory
// stream's fields: another stream (the null stream, a synchronised wrapper)
// is refused by name and left as it was; so is a memory stream given to the
// file stream's handle.
TEST(MemoryStream, FunctionsOfItsOwnRefuseAnotherStream) {
  HYStream hNull = nullptr;
  Y_ASSERT_OK(YStreamGetNull(&hNull));
  MemoryStream memory;
  HYStream hSync = nullptr;
  Y_ASSERT_OK(YSyncStreamCreate(memory.get(), &hSync));
  for (HYStream h : {hNull, hSync}) {
    YSizeType size = 0;
    void* pointer = nullptr;
    HYObject hBuffer = nullptr;
    // Each call gets otherwise valid arguments, so the kind of h is the only reason to refuse. The
    // list is run in order before anything is checked, and the recorded error below is therefore
    // that of the last call.
    const YResult results[] = {
        YMemoryStreamGetCapacity(h, &size),       YMemoryStreamSetCapacity(h, 64),
        YMemoryStreamGetPositionPointer(h, &pointer), YMemoryStreamSetPositionPointer(h, &size),
        YMemoryStreamWriteTo(h, memory.get()),     YMemoryStreamGetBuffer(h, &hBuffer),
        YMemoryStreamToArray(h, &size, &pointer),  YMemoryStreamDetachBuffer(h, &pointer, &size),
    };
    for (YResult result : results) EXPECT_EQ(Y_E_INVALID_ARGUMENT, result);
    ytest::ExpectLastError(Y_E_INVALID_ARGUMENT, u"The object is not of the expected type", u"hStream");
    EXPECT_EQ(nullptr, hBuffer);
  }
  void* handle = nullptr;
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YFileStreamGetHandle(memory.get(), &handle));
  ytest::ExpectLastError(Y_E_INVALID_ARGUMENT, u"The object is not of the expected type", u"hFileStream");
  EXPECT_EQ(nullptr, handle);
  // The wrapper sits on this stream, and its capacity of 0 shows that the refused request for 64
  // did not reach through to it.
  EXPECT_EQ(0u, memory.Capacity());
  // The wrapper goes first, while the stream beneath it is still held by its holder.
  ytest::Release(hSync);
  ytest::Release(hNull);
}

}  // namespace
