// Tests of YStream: its abstract record, dispatch through the slots of the
// object's own type, the capability flags, the copy into another stream in
// blocks (counted on a logging test stream), the bytes since a position and
// the shared null stream.
#include "core/io.h"

#include "core/io/tests/test_stream.h"
#include "core/runtime/tests/test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using ytest::TestStream;

// The values run 3, 10, 17 and so on and wrap at 256: index 36 gives 255 and index 37 gives 6.
// Neighbouring bytes differ and the pattern repeats only after 256 bytes, so a shifted or doubled
// byte shows up in a comparison.
std::vector<YUInt8> Bytes(size_t count) {
  std::vector<YUInt8> data(count);
  for (size_t i = 0; i < count; ++i) data[i] = static_cast<YUInt8>(i * 7 + 3);
  return data;
}

TEST(Stream, TypeRecord) {
  HYType hType = nullptr;
  Y_ASSERT_OK(YStreamTypeOf(&hType));
  EXPECT_EQ(std::u16string(u"YStream"), ytest::Text(hType->name));
  EXPECT_EQ(Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT | Y_TYPE_KIND_PUBLIC | Y_TYPE_KIND_ABSTRACT, hType->kind);
  EXPECT_EQ(sizeof(YStreamTypeRecord), hType->size);
  EXPECT_EQ(sizeof(YStream_), hType->instanceSize);
  HYObject hObject = nullptr;
  // Failure codes are negative, so this expects a refusal without fixing its code: an abstract
  // type can not be instantiated, and the out-handle stays null.
  EXPECT_GT(0, YTypeCreateInstance(hType, &hObject));
  EXPECT_EQ(nullptr, hObject);
  ycore::ErrorClearLast();
  // YStreamTypeOf handed the test a reference of its own, so it has to be given back.
  YObjectUnref(ycore::TypeAsObject(hType));
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStreamDefineType(nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"ppType is NULL", u"ppType");
}

// A derived type that fills no class slot inherits the refusal of each.
YResult BareDefine(HYType* ppType) noexcept {
  // The lambda fills the record once, on the first call. The value initialisation sets what is not
  // named below to zero, the class slots included, and that is what makes this type one that fills
  // no slot.
  static const YStreamTypeRecord kRecord = [] {
    YStreamTypeRecord r{};
    r.object.common.moduleOf = YCoreModuleOf;
    r.object.common.baseTypeOf = YStreamTypeOf;
    // Size and base size are equal, for the record as for the instance below, because the type
    // adds neither slots nor fields to YStream.
    r.object.common.baseSize = sizeof(YStreamTypeRecord);
    r.object.common.size = sizeof(YStreamTypeRecord);
    r.object.common.baseInstanceSize = sizeof(YStream_);
    r.object.common.instanceSize = sizeof(YStream_);
    r.object.common.typeCode = ytcOther;
    // The abstract flag of YStream is left out, so YObjectCreate can make an instance.
    r.object.common.kind = Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT;
    r.object.common.name = u"BareStream";
    return r;
  }();
  return ycore::TypeDefineFrom(&kRecord, sizeof kRecord, ppType);
}
YResult BareTypeOf(HYType* phType) noexcept {
  // Keeps the defined type between calls; it starts null, and TypeOfVariable gets its address
  // together with the function that defines the type.
  static HYType gType = nullptr;
  return ycore::TypeOfVariable(BareDefine, &gType, phType);
}

TEST(Stream, UnfilledSlotsAreNotImplemented) {
  HYObject hObject = nullptr;
  Y_ASSERT_OK(YObjectCreate(BareTypeOf, &hObject));
  // This is a view of the same object and takes no reference: the single unref at the end releases
  // it.
  HYStream h = ycore::ObjectAsStream(hObject);
  YInt64 v64 = 0;
  YInt32 v32 = 0;
  YSizeType read = 0;
  YUInt8 byte = 0;
  // Braced initialisers run from left to right, so the last error checked after the loop is the
  // one set by the final YStreamWrite.
  const YResult results[] = {
      YStreamFlush(h),           YStreamGetLength(h, &v64),         YStreamSetLength(h, 1),
      YStreamGetPosition(h, &v64), YStreamSetPosition(h, 1),        YStreamSeek(h, 1, ysoBegin),
      YStreamReadByte(h, &v32),  YStreamRead(h, &byte, 1, &read),   YStreamWriteByte(h, 1),
      YStreamWrite(h, &byte, 1),
  };
  for (YResult r : results) EXPECT_EQ(Y_E_NOT_IMPLEMENTED, r);
  ytest::ExpectLastError(Y_E_NOT_IMPLEMENTED, u"Operation is not implemented", nullptr);
  YObjectUnref(hObject);
}

TEST(Stream, NullHandleIsRefusedEverywhere) {
  YInt64 v64 = 0;
  YInt32 v32 = 0;
  YSizeType size = 0;
  YBoolean flag = 0;
  YUInt8 byte = 0;
  // The calls are kept as functions rather than as results because each one overwrites the last
  // error, which has to be checked before the next call runs. Where several arguments are null, as
  // in YStreamCopyTo, the expected error also shows that hStream is checked first.
  const std::function<YResult()> kCalls[] = {
      [&] { return YStreamFlush(nullptr); },
      [&] { return YStreamGetLength(nullptr, &v64); },
      [&] { return YStreamSetLength(nullptr, 0); },
      [&] { return YStreamGetPosition(nullptr, &v64); },
      [&] { return YStreamSetPosition(nullptr, 0); },
      [&] { return YStreamSeek(nullptr, 0, ysoBegin); },
      [&] { return YStreamReadByte(nullptr, &v32); },
      [&] { return YStreamRead(nullptr, &byte, 1, &size); },
      [&] { return YStreamWriteByte(nullptr, 0); },
      [&] { return YStreamWrite(nullptr, &byte, 1); },
      [&] { return YStreamCanRead(nullptr, &flag); },
      [&] { return YStreamCanWrite(nullptr, &flag); },
      [&] { return YStreamCanSeek(nullptr, &flag); },
      [&] { return YStreamSetCapabilities(nullptr, 1, 1, 1); },
      [&] { return YStreamCopyTo(nullptr, nullptr); },
      [&] { return YSyncStreamCreate(nullptr, nullptr); },
  };
  for (const auto& call : kCalls) {
    EXPECT_EQ(Y_E_ARGUMENT_NULL, call());
    ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hStream is NULL", u"hStream");
  }
}

TEST(Stream, CapabilitiesAndDispatch) {
  // The three flags are read, write and seek, so this stream says that it can not write.
  TestStream s(Bytes(4), true, false, true);
  // Starting at a value that is neither 0 nor 1 proves that the query wrote the flag.
  YBoolean flag = -5;
  Y_EXPECT_OK(YStreamCanRead(s.get(), &flag));
  EXPECT_EQ(1, flag);
  Y_EXPECT_OK(YStreamCanWrite(s.get(), &flag));
  EXPECT_EQ(0, flag);
  Y_EXPECT_OK(YStreamCanSeek(s.get(), &flag));
  EXPECT_EQ(1, flag);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStreamCanRead(s.get(), nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
  // The public functions check no capability: that belongs to the slots.
  Y_EXPECT_OK(YStreamWriteByte(s.get(), 0x1FF));
  // Only the low eight bits are kept, so 0x1FF arrives as 0xFF. It replaces the first byte, and
  // the length stays 4.
  EXPECT_EQ(0xFF, s.State().data[0]);
  // One before the end of four bytes is position 3, whatever position the write left behind.
  Y_EXPECT_OK(YStreamSeek(s.get(), -1, ysoEnd));
  YInt64 position = 0;
  Y_EXPECT_OK(YStreamGetPosition(s.get(), &position));
  EXPECT_EQ(3, position);
  YInt32 value = 0;
  Y_EXPECT_OK(YStreamReadByte(s.get(), &value));
  // The last byte is 3 * 7 + 3 = 24; reading it moves the position to the end.
  EXPECT_EQ(Bytes(4)[3], value);
  Y_EXPECT_OK(YStreamReadByte(s.get(), &value));
  // The end of the stream is a success with the value -1, which no byte from 0 to 255 can be
  // mistaken for. That is why the value is wider than a byte.
  EXPECT_EQ(-1, value);
}

TEST(Stream, BufferForms) {
  TestStream s(Bytes(10));
  HYObject hBuffer = nullptr;
  Y_ASSERT_OK(YBufferCreate(6, &hBuffer));
  YSizeType read = 0;
  Y_EXPECT_OK(YStreamReadBuffer(s.get(), hBuffer, &read));
  EXPECT_EQ(6u, read);
  // The buffer's own size becomes the requested count, so the caller passes none.
  EXPECT_EQ(6u, s.State().readRequests.back());
  Y_EXPECT_OK(YStreamWriteBuffer(s.get(), hBuffer));
  EXPECT_EQ(6u, s.State().writes.back());
  // The read left the position at 6. Writing six bytes from there replaces the last four and adds
  // two, which makes 10 into 12.
  EXPECT_EQ(12u, s.State().data.size());
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStreamReadBuffer(s.get(), nullptr, &read));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hBuffer is NULL", u"hBuffer");
  // With both handles null the error names hBuffer: the buffer is checked before the stream.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStreamWriteBuffer(nullptr, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hBuffer is NULL", u"hBuffer");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStreamWriteBuffer(nullptr, hBuffer));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hStream is NULL", u"hStream");
  YObjectUnref(hBuffer);
}

TEST(Stream, CopyReadsInBlocks) {
  struct Case {
    size_t size;
    // Zero selects YStreamCopyTo and its block of 4096; it is not passed on as a size, since
    // YStreamCopyToEx refuses zero.
    YSizeType bufferSize;
    std::vector<YSizeType> results;
  };
  const Case kCases[] = {
      {10000, 0, {4096, 4096, 1808, 0}},  // YStreamCopyTo
      {10000, 5000, {5000, 5000, 0}},
      {3, 1, {1, 1, 1, 0}},
      {0, 0, {0}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.bufferSize);
    TestStream source(Bytes(c.size));
    TestStream destination;
    if (c.bufferSize == 0) {
      Y_EXPECT_OK(YStreamCopyTo(source.get(), destination.get()));
    } else {
      Y_EXPECT_OK(YStreamCopyToEx(source.get(), destination.get(), c.bufferSize));
    }
    YSizeType block = c.bufferSize == 0 ? 4096 : c.bufferSize;
    // Each request asks for a whole block, also when less is left. For 10000 bytes the results are
    // 4096, 4096 and 1808, and a short read does not end the copy: only the read that returns 0
    // does.
    EXPECT_EQ(std::vector<YSizeType>(c.results.size(), block), source.State().readRequests);
    EXPECT_EQ(c.results, source.State().readResults);
    // The final read of 0 bytes causes no write, so it is dropped from the expected list. An empty
    // source therefore leaves the list of writes empty.
    std::vector<YSizeType> writes(c.results.begin(), c.results.end() - 1);
    EXPECT_EQ(writes, destination.State().writes);
    EXPECT_EQ(Bytes(c.size), destination.State().data);
    EXPECT_EQ(static_cast<YInt64>(c.size), source.State().position);
  }
}

TEST(Stream, CopyStartsAtThePositionAndStopsOnFailures) {
  TestStream source(Bytes(100));
  TestStream destination;
  // The position is at the end of the 100 bytes, and the copy does not rewind: nothing arrives
  // although the source holds data.
  source.State().position = 100;
  Y_EXPECT_OK(YStreamCopyTo(source.get(), destination.get()));
  EXPECT_TRUE(destination.State().data.empty());
  source.State().position = 0;
  source.State().failRead = Y_E_IO_ERROR;
  // The copy returns the source's own code and leaves its message in place rather than setting
  // another.
  EXPECT_EQ(Y_E_IO_ERROR, YStreamCopyTo(source.get(), destination.get()));
  ytest::ExpectLastError(Y_E_IO_ERROR, u"read failed", nullptr);
}

TEST(Stream, CopyRefusals) {
  TestStream readable(Bytes(10), true, false, true);
  TestStream writeOnly(Bytes(10), false, true, true);
  // Both streams are unfit here, the source for reading and the destination for writing. The
  // message names hStream, so the source is checked first.
  EXPECT_EQ(Y_E_NOT_SUPPORTED, YStreamCopyTo(writeOnly.get(), readable.get()));
  ytest::ExpectLastError(Y_E_NOT_SUPPORTED, u"hStream can not read", nullptr);
  EXPECT_EQ(Y_E_NOT_SUPPORTED, YStreamCopyTo(readable.get(), readable.get()));
  ytest::ExpectLastError(Y_E_NOT_SUPPORTED, u"hDstStream can not write", nullptr);
  // The destination's capability is checked before the first read, so a refused copy does not
  // consume data from the source.
  EXPECT_TRUE(readable.State().readRequests.empty());
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStreamCopyTo(readable.get(), nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hDstStream is NULL", u"hDstStream");
  // The two streams suit a copy in this direction, which leaves the block size as the only reason
  // to refuse.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStreamCopyToEx(readable.get(), writeOnly.get(), 0));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"bufferSize is zero", u"bufferSize");
  EXPECT_TRUE(readable.State().readRequests.empty());
}

TEST(Stream, SizeSincePosition) {
  TestStream s(Bytes(40));
  s.State().position = 25;
  YSizeType size = 99;
  // A null stream is no error here: the size is set to 0, and the 99 put in before proves the
  // write.
  Y_EXPECT_OK(YStreamGetSizeSincePosition(nullptr, 0, &size));
  EXPECT_EQ(0u, size);
  size = 99;
  // A negative start also gives 0 rather than the distance from -1, which would be 26.
  Y_EXPECT_OK(YStreamGetSizeSincePosition(s.get(), -1, &size));
  EXPECT_EQ(0u, size);
  Y_EXPECT_OK(YStreamGetSizeSincePosition(s.get(), 10, nullptr));
  Y_EXPECT_OK(YStreamGetSizeSincePosition(s.get(), 10, &size));
  // The current position 25 less the start 10 is 15.
  EXPECT_EQ(15u, size);
  // A start of 30 lies behind the current position and would give -5, which an unsigned size can
  // not hold. The failing call still clears the size, which held 15 until now.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YStreamGetSizeSincePosition(s.get(), 30, &size));
  EXPECT_EQ(0u, size);
  ytest::ExpectLastError(Y_E_INVALID_ARGUMENT, u"Invalid argument", nullptr);
}

TEST(NullStream, BehavesAsNothing) {
  HYStream h = nullptr;
  Y_ASSERT_OK(YStreamGetNull(&h));
  ASSERT_NE(nullptr, h);
  HYStream again = nullptr;
  Y_ASSERT_OK(YStreamGetNull(&again));
  // Both calls give the same object, yet each gives a reference of its own. Releasing the second
  // leaves the first usable for the rest of the test.
  EXPECT_EQ(h, again);
  ytest::Release(again);
  YBoolean flag = 0;
  for (auto query : {YStreamCanRead, YStreamCanWrite, YStreamCanSeek}) {
    Y_EXPECT_OK(query(h, &flag));
    EXPECT_EQ(1, flag);
  }
  YInt32 value = 0;
  Y_EXPECT_OK(YStreamReadByte(h, &value));
  EXPECT_EQ(-1, value);
  YUInt8 buffer[4] = {1, 2, 3, 4};
  YSizeType read = 9;
  Y_EXPECT_OK(YStreamRead(h, buffer, sizeof buffer, &read));
  EXPECT_EQ(0u, read);
  // A read of no bytes must leave the caller's buffer alone, hence the nonzero contents.
  EXPECT_EQ(1, buffer[0]);
  Y_EXPECT_OK(YStreamSeek(h, 100, ysoEnd));
  Y_EXPECT_OK(YStreamSetLength(h, 100));
  Y_EXPECT_OK(YStreamSetPosition(h, 100));
  Y_EXPECT_OK(YStreamWriteByte(h, 7));
  Y_EXPECT_OK(YStreamWrite(h, buffer, sizeof buffer));
  // The data is not looked at, so even a null pointer with a nonzero size succeeds.
  Y_EXPECT_OK(YStreamWrite(h, nullptr, 1000));
  Y_EXPECT_OK(YStreamFlush(h));
  YInt64 v = 5;
  Y_EXPECT_OK(YStreamGetLength(h, &v));
  // The length stays 0 after the writes and after setting it to 100: these calls succeed without
  // keeping any state. The position below behaves the same.
  EXPECT_EQ(0, v);
  v = 5;
  Y_EXPECT_OK(YStreamGetPosition(h, &v));
  EXPECT_EQ(0, v);
  // NULL out-parameters are refused, never written through.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStreamGetLength(h, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStreamReadByte(h, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStreamRead(h, buffer, 1, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pSizeRead is NULL", u"pSizeRead");
  HYType hType = nullptr;
  Y_ASSERT_OK(YNullStreamTypeOf(&hType));
  // The object's header is read here, so h must not be released before this check.
  EXPECT_EQ(hType, h->header.type);
  EXPECT_EQ(std::u16string(u"YNullStream"), ytest::Text(hType->name));
  EXPECT_EQ(Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT, hType->kind);
  EXPECT_TRUE(ycore::ObjectRecord(hType)->isSealed);
  YObjectUnref(ycore::TypeAsObject(hType));
  ytest::Release(h);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStreamGetNull(nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phStream is NULL", u"phStream");
}

}  // namespace
