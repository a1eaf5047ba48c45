// Tests of YBinaryWriter: fixed-size values in both byte orders (and read
// back by the binary reader), bytes, blocks, characters in every encoding
// with the writes they make, incomplete characters, the shared null writer
// and the argument checks.
#include "core/io.h"

#include "core/io/tests/test_stream.h"
#include "core/runtime/tests/test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using ytest::TestStream;

// A writer on a test stream that records the bytes and the size of each write, so a test can check
// both what was written and in how many pieces. The handle is released in the destructor body,
// before the stream member goes away; copying is off because two copies would release the same
// handle twice.
class Writer {
 public:
  explicit Writer(YByteOrder order, YEncoding encoding = yeUtf8) : stream_({}, true, true, true) {
    // Only recorded on failure, since gtest's fatal assertions cannot be used in a constructor; h_
    // may then be null.
    Y_EXPECT_OK(YBinaryWriterCreateEx(stream_.get(), order, encoding, &h_));
  }
  ~Writer() {
    if (h_ != nullptr) YObjectUnref(reinterpret_cast<HYObject>(h_));
  }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;
  HYBinaryWriter get() const { return h_; }
  HYStream stream() const { return stream_.get(); }
  // The full content of the stream so far, not just the last write, so blocks that check several
  // writes compare them in one go.
  const std::vector<YUInt8>& Bytes() const { return stream_.State().data; }
  // One entry for each write that reached the stream, holding its size in bytes.
  const std::vector<YSizeType>& Writes() const { return stream_.State().writes; }

 private:
  TestStream stream_;
  HYBinaryWriter h_ = nullptr;
};

using B = std::vector<YUInt8>;

TEST(BinaryWriter, FixedValues) {
  {
    Writer le(yboLittleEndian), be(yboBigEndian);
    // 258 is 0x0102, so its two bytes differ and a wrong order cannot go unseen.
    Y_ASSERT_OK(YBinaryWriterWriteUInt16(le.get(), 258));
    Y_ASSERT_OK(YBinaryWriterWriteUInt16(be.get(), 258));
    EXPECT_EQ((B{0x02, 0x01}), le.Bytes());
    EXPECT_EQ((B{0x01, 0x02}), be.Bytes());
  }
  {
    Writer le(yboLittleEndian);
    // -2 is 0xFFFE in 16 bits, stored low byte first as FE FF.
    Y_ASSERT_OK(YBinaryWriterWriteInt16(le.get(), -2));
    EXPECT_EQ((B{0xFE, 0xFF}), le.Bytes());
  }
  {
    Writer be(yboBigEndian);
    // Four values of different sizes go out one after another, so the expected bytes also prove
    // that nothing is padded between them.
    Y_ASSERT_OK(YBinaryWriterWriteDouble(be.get(), 1.0));
    Y_ASSERT_OK(YBinaryWriterWriteSingle(be.get(), 1.0f));
    Y_ASSERT_OK(YBinaryWriterWriteUInt32(be.get(), 0x01020304u));
    Y_ASSERT_OK(YBinaryWriterWriteInt64(be.get(), -2));
    EXPECT_EQ((B{0x3F, 0xF0, 0, 0, 0, 0, 0, 0, 0x3F, 0x80, 0, 0, 1, 2, 3, 4, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                 0xFE}),
              be.Bytes());
    // One stream write per value.
    EXPECT_EQ((std::vector<YSizeType>{8, 4, 4, 8}), be.Writes());
  }
  {
    Writer w(yboLittleEndian);
    // A true value other than 1 is written as the byte 1, which matches the reader turning
    // non-zero bytes into 1.
    Y_ASSERT_OK(YBinaryWriterWriteBoolean(w.get(), 5));
    Y_ASSERT_OK(YBinaryWriterWriteBoolean(w.get(), 0));
    // 511 is 0x1FF; only the low eight bits are written, giving FF with no range error.
    Y_ASSERT_OK(YBinaryWriterWriteByte(w.get(), 511));
    Y_ASSERT_OK(YBinaryWriterWriteSByte(w.get(), -1));
    EXPECT_EQ((B{0x01, 0x00, 0xFF, 0xFF}), w.Bytes());
  }
}

// Every fixed-size value written in each order comes back from the reader.
TEST(BinaryWriter, RoundTripThroughTheReader) {
  for (YByteOrder order : {yboLittleEndian, yboBigEndian}) {
    SCOPED_TRACE(order);
    // The writer and the reader share this one stream and therefore also its position.
    HYStream hMemory = nullptr;
    Y_ASSERT_OK(YMemoryStreamCreate(&hMemory));
    HYBinaryWriter hWriter = nullptr;
    Y_ASSERT_OK(YBinaryWriterCreate(hMemory, order, &hWriter));
    // The values have a different byte in each place or a sign to lose, so a wrong order or a
    // wrong width changes them.
    Y_ASSERT_OK(YBinaryWriterWriteUInt16(hWriter, 0xBEEF));
    Y_ASSERT_OK(YBinaryWriterWriteInt16(hWriter, -12345));
    Y_ASSERT_OK(YBinaryWriterWriteUInt32(hWriter, 0xDEADBEEFu));
    Y_ASSERT_OK(YBinaryWriterWriteInt32(hWriter, -123456789));
    Y_ASSERT_OK(YBinaryWriterWriteUInt64(hWriter, 0x0123456789ABCDEFull));
    Y_ASSERT_OK(YBinaryWriterWriteInt64(hWriter, -1234567890123456789ll));
    Y_ASSERT_OK(YBinaryWriterWriteSingle(hWriter, -3.25f));
    Y_ASSERT_OK(YBinaryWriterWriteDouble(hWriter, 6.02214076e23));
    // Moves the shared stream back to the start; without this the reader would begin behind the
    // last value and find no data.
    Y_ASSERT_OK(YBinaryWriterSetPosition(hWriter, 0));
    HYBinaryReader hReader = nullptr;
    Y_ASSERT_OK(YBinaryReaderCreate(hMemory, order, &hReader));
    YUInt16 u16 = 0;
    YInt16 i16 = 0;
    YUInt32 u32 = 0;
    YInt32 i32 = 0;
    YUInt64 u64 = 0;
    YInt64 i64 = 0;
    YSingle s = 0;
    YDouble d = 0;
    Y_ASSERT_OK(YBinaryReaderReadUInt16(hReader, &u16));
    Y_ASSERT_OK(YBinaryReaderReadInt16(hReader, &i16));
    Y_ASSERT_OK(YBinaryReaderReadUInt32(hReader, &u32));
    Y_ASSERT_OK(YBinaryReaderReadInt32(hReader, &i32));
    Y_ASSERT_OK(YBinaryReaderReadUInt64(hReader, &u64));
    Y_ASSERT_OK(YBinaryReaderReadInt64(hReader, &i64));
    Y_ASSERT_OK(YBinaryReaderReadSingle(hReader, &s));
    Y_ASSERT_OK(YBinaryReaderReadDouble(hReader, &d));
    EXPECT_EQ(0xBEEF, u16);
    EXPECT_EQ(-12345, i16);
    EXPECT_EQ(0xDEADBEEFu, u32);
    EXPECT_EQ(-123456789, i32);
    EXPECT_EQ(0x0123456789ABCDEFull, u64);
    EXPECT_EQ(-1234567890123456789ll, i64);
    // Exact comparison is right for floating point here, as the bits are only stored and fetched
    // and no arithmetic is done.
    EXPECT_EQ(-3.25f, s);
    EXPECT_EQ(6.02214076e23, d);
    YInt64 position = 0;
    Y_ASSERT_OK(YBinaryWriterGetPosition(hWriter, &position));
    // 2 + 2 + 4 + 4 + 8 + 8 + 4 + 8 = 40. It is the writer that is asked, after the reader moved
    // the stream, so the writer reports the stream's position and not a count of its own.
    EXPECT_EQ(40, position);
    // The reader and the writer are released before the test's own reference to the stream.
    YObjectUnref(reinterpret_cast<HYObject>(hReader));
    YObjectUnref(reinterpret_cast<HYObject>(hWriter));
    ytest::Release(hMemory);
  }
}

TEST(BinaryWriter, Blocks) {
  Writer w(yboLittleEndian);
  Y_ASSERT_OK(YBinaryWriterWrite(w.get(), "abc", 3));
  HYObject hBuffer = nullptr;
  Y_ASSERT_OK(YBufferCreate(2, &hBuffer));
  std::memcpy(reinterpret_cast<YBuffer_*>(hBuffer)->ptr, "de", 2);
  // Writes the buffer's own size, two bytes, right behind the block before it.
  Y_ASSERT_OK(YBinaryWriterWriteBuffer(w.get(), hBuffer));
  EXPECT_EQ((B{'a', 'b', 'c', 'd', 'e'}), w.Bytes());
  // With both null the buffer is named, so it is checked before the writer.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YBinaryWriterWriteBuffer(nullptr, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hBuffer is NULL", u"hBuffer");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YBinaryWriterWriteBuffer(nullptr, hBuffer));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hWriter is NULL", u"hWriter");
  YObjectUnref(hBuffer);
  // The byte written after the seek replaces the 'b' at offset 1; the length stays 5.
  Y_ASSERT_OK(YBinaryWriterSeek(w.get(), 1, ysoBegin));
  Y_ASSERT_OK(YBinaryWriterWriteByte(w.get(), 'B'));
  Y_ASSERT_OK(YBinaryWriterFlush(w.get()));
  EXPECT_EQ((B{'a', 'B', 'c', 'd', 'e'}), w.Bytes());
}

TEST(BinaryWriter, Characters) {
  {
    Writer w(yboLittleEndian, yeUtf8);
    Y_ASSERT_OK(YBinaryWriterWriteCharW(w.get(), u'\u00E9'));
    EXPECT_EQ((B{0xC3, 0xA9}), w.Bytes());
  }
  {
    Writer w(yboLittleEndian, yeUtf16BE);
    Y_ASSERT_OK(YBinaryWriterWriteCharW(w.get(), u'\u00E9'));
    EXPECT_EQ((B{0x00, 0xE9}), w.Bytes());
  }
  {
    // The writer is big-endian and the encoding little-endian: the characters follow the encoding,
    // and the byte order counts only for numbers.
    Writer w(yboBigEndian, yeUtf16LE);
    Y_ASSERT_OK(YBinaryWriterWriteCharsW(w.get(), u"AB", 2));
    EXPECT_EQ((B{0x41, 0x00, 0x42, 0x00}), w.Bytes());
  }
  {
    Writer w(yboLittleEndian, yeUtf8);
    // The char forms take bytes of the default code page, turn them into Unicode and then encode:
    // E9 becomes U+00E9 and C3 A9, 80 becomes the euro sign U+20AC and E2 82 AC.
    Y_ASSERT_OK(YBinaryWriterWriteCharA(w.get(), '\xE9'));  // Windows-1252
    Y_ASSERT_OK(YBinaryWriterWriteCharsA(w.get(), "\x80!", 2));
    EXPECT_EQ((B{0xC3, 0xA9, 0xE2, 0x82, 0xAC, '!'}), w.Bytes());
  }
  {
    Writer w(yboLittleEndian, yeUtf8);
    Y_ASSERT_OK(YBinaryWriterWriteCharsA(w.get(), nullptr, 0));
    EXPECT_TRUE(w.Bytes().empty());
    // Not even a write of zero bytes reaches the stream, and the null array is accepted because
    // the count is 0.
    EXPECT_TRUE(w.Writes().empty());
  }
}

TEST(BinaryWriter, SupplementaryCharacters) {
  // The array holds the two surrogates and a terminator, so the count of 2 is passed by hand
  // below.
  const char16_t kPair[] = u"\U0001F600";
  {
    Writer w(yboLittleEndian, yeUtf8);
    // Half a pair has no UTF-8 form of its own, so it is refused and nothing is written.
    EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YBinaryWriterWriteCharW(w.get(), kPair[0]));
    ycore::ErrorClearLast();
    EXPECT_TRUE(w.Bytes().empty());
    // The refused half was not kept: the full pair gives just the four bytes of U+1F600. A caller
    // must pass both halves in one call.
    Y_ASSERT_OK(YBinaryWriterWriteCharsW(w.get(), kPair, 2));
    EXPECT_EQ((B{0xF0, 0x9F, 0x98, 0x80}), w.Bytes());
  }
  {
    // An array that ends inside a character: what comes before is written,
    // then the incomplete character is refused.
    const char16_t kText[] = {u'A', kPair[0]};
    Writer w(yboLittleEndian, yeUtf8);
    EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YBinaryWriterWriteCharsW(w.get(), kText, 2));
    ycore::ErrorClearLast();
    EXPECT_EQ((B{'A'}), w.Bytes());
  }
}

TEST(BinaryWriter, CharactersInPassesOf128Bytes) {
  std::u16string text(100, u'\u00E9');
  Writer w(yboLittleEndian, yeUtf8);
  Y_ASSERT_OK(YBinaryWriterWriteCharsW(w.get(), text.data(), static_cast<YInt32>(text.size())));
  // 100 characters of 2 bytes make 200 bytes, sent as a full pass of 128 and a rest of 72. A long
  // text is thus several stream writes, so a failing stream could leave part of it written.
  EXPECT_EQ((std::vector<YSizeType>{128, 72}), w.Writes());
  EXPECT_EQ(200u, w.Bytes().size());
}

// Text written in each encoding reads back the same through the reader, and
// its bytes are what the encoding functions make.
TEST(BinaryWriter, EveryEncodingRoundTrip) {
  struct Case {
    YEncoding encoding;
    std::u16string text;
  };
  const Case kCases[] = {
      {yeDefault, u"Az\u00E9\u20AC"},
      {yeAscii, u"plain text"},
      {yeUtf8, u"A\u00E9\u20AC\U0001F600z"},
      {yeUtf16LE, u"A\u00E9\u20AC\U0001F600z"},
      {yeUtf16BE, u"A\u00E9\u20AC\U0001F600z"},
      {yeUtf32LE, u"A\u00E9\u20AC\U0001F600z"},
      {yeUtf32BE, u"A\u00E9\u20AC\U0001F600z"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.encoding);
    HYStream hMemory = nullptr;
    Y_ASSERT_OK(YMemoryStreamCreate(&hMemory));
    HYBinaryWriter hWriter = nullptr;
    // Big-endian order for each encoding, the little-endian ones included, as it must not
    // influence characters.
    Y_ASSERT_OK(YBinaryWriterCreateEx(hMemory, yboBigEndian, c.encoding, &hWriter));
    YInt32 length = static_cast<YInt32>(c.text.size());
    Y_ASSERT_OK(YBinaryWriterWriteCharsW(hWriter, c.text.data(), length));
    // Four bytes per unit cover the longest form used here, UTF-32; the vector is cut to the used
    // size afterwards.
    std::vector<YUInt8> expected(c.text.size() * 4);
    YSizeType used = 0;
    Y_ASSERT_OK(YEncodingEncodeW(c.encoding, c.text.data(), length, Y_FALSE, nullptr, expected.data(),
                                     expected.size(), &used));
    expected.resize(used);
    void* p = nullptr;
    YSizeType size = 0;
    Y_ASSERT_OK(YMemoryStreamToArray(hMemory, &size, &p));
    EXPECT_EQ(expected, std::vector<YUInt8>(static_cast<YUInt8*>(p), static_cast<YUInt8*>(p) + size));
    // The array was allocated for the caller, who frees it; the vector in the comparison made its
    // own copy.
    YMemoryFree(p);
    // Rewound through the stream itself, so that the reader starts at the first byte of the text.
    Y_ASSERT_OK(YStreamSetPosition(hMemory, 0));
    HYBinaryReader hReader = nullptr;
    Y_ASSERT_OK(YBinaryReaderCreateEx(hMemory, yboBigEndian, c.encoding, &hReader));
    YWChar* pChars = nullptr;
    YInt32 count = 0;
    // readAll with the length in UTF-16 units: a pair counts as two, and one missing unit would
    // make the call fail.
    Y_ASSERT_OK(YBinaryReaderReadNewCharsW(hReader, length, Y_TRUE, &count, &pChars));
    EXPECT_EQ(c.text, std::u16string(pChars, static_cast<size_t>(count)));
    YMemoryFree(pChars);
    YObjectUnref(reinterpret_cast<HYObject>(hReader));
    YObjectUnref(reinterpret_cast<HYObject>(hWriter));
    ytest::Release(hMemory);
  }
}

TEST(BinaryWriter, Creation) {
  TestStream readOnly({}, true, false, true);
  // It cannot seek, and creation succeeds further down all the same: writing is the only ability
  // asked for.
  TestStream writable({}, false, true, false);
  HYBinaryWriter h = reinterpret_cast<HYBinaryWriter>(1);
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YBinaryWriterCreate(readOnly.get(), yboLittleEndian, &h));
  ytest::ExpectLastError(Y_E_INVALID_ARGUMENT, u"The specified stream does not support writing", nullptr);
  // The junk start value has been replaced by null on failure.
  EXPECT_EQ(nullptr, h);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YBinaryWriterCreate(nullptr, yboLittleEndian, &h));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hStream is NULL", u"hStream");
  // -1 tests the lower side of the range of byte orders.
  EXPECT_EQ(Y_E_ARGUMENT_ENUM, YBinaryWriterCreate(writable.get(), static_cast<YByteOrder>(-1), &h));
  ytest::ExpectLastError(Y_E_ARGUMENT_ENUM, u"byteOrder is an invalid enum value", u"byteOrder");
  EXPECT_EQ(Y_E_ARGUMENT_ENUM, YBinaryWriterCreateEx(writable.get(), yboLittleEndian, static_cast<YEncoding>(8), &h));
  ytest::ExpectLastError(Y_E_ARGUMENT_ENUM, u"encoding is an invalid enum value", u"encoding");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YBinaryWriterCreate(writable.get(), yboLittleEndian, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phWriter is NULL", u"phWriter");
  // Utf7 is accepted here and refused at the first character.
  Y_ASSERT_OK(YBinaryWriterCreateEx(writable.get(), yboLittleEndian, yeUtf7, &h));
  EXPECT_EQ(Y_E_NOT_IMPLEMENTED, YBinaryWriterWriteCharW(h, u'a'));
  ycore::ErrorClearLast();
  // Numbers do not pass through the encoding, so the writer stays usable for them after the
  // refused character.
  Y_EXPECT_OK(YBinaryWriterWriteUInt32(h, 7));
  HYStream hStream = nullptr;
  Y_ASSERT_OK(YBinaryWriterGetStream(h, &hStream));
  EXPECT_EQ(writable.get(), hStream);
  ytest::Release(hStream);
  // Starts as the other order, so that an output left unwritten would fail the comparison.
  YByteOrder order = yboBigEndian;
  Y_ASSERT_OK(YBinaryWriterGetByteOrder(h, &order));
  EXPECT_EQ(yboLittleEndian, order);
  YObjectUnref(reinterpret_cast<HYObject>(h));
  // Only the test stream's own reference is left: the writer dropped its reference when released,
  // and the failed creations kept none.
  EXPECT_EQ(1, writable.get()->header.refCount);
}

TEST(BinaryWriter, ArgumentChecks) {
  Writer w(yboLittleEndian);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YBinaryWriterWriteUInt32(nullptr, 1));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hWriter is NULL", u"hWriter");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YBinaryWriterWriteCharW(nullptr, u'a'));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hWriter is NULL", u"hWriter");
  // The negative count is found although the array is valid; the next check has a null array with
  // a count above 0.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YBinaryWriterWriteCharsW(w.get(), u"a", -1));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"count is less than zero", u"count");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YBinaryWriterWriteCharsA(w.get(), nullptr, 1));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"arChars is NULL", u"arChars");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YBinaryWriterGetByteOrder(w.get(), nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YBinaryWriterGetStream(w.get(), nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phValue is NULL", u"phValue");
  // Junk again, to show that a null writer still leads to a cleared out-parameter.
  HYStream hStream = reinterpret_cast<HYStream>(1);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YBinaryWriterGetStream(nullptr, &hStream));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hWriter is NULL", u"hWriter");
  EXPECT_EQ(nullptr, hStream);
  // Calls with different parameters are wrapped to look alike, so one loop can require the same
  // error of them.
  const std::function<YResult()> kCalls[] = {
      [] { return YBinaryWriterFlush(nullptr); },
      [] { return YBinaryWriterSetPosition(nullptr, 0); },
      [] { return YBinaryWriterSeek(nullptr, 0, ysoBegin); },
      [] { return YBinaryWriterWrite(nullptr, "a", 1); },
      [] { return YBinaryWriterWriteByte(nullptr, 1); },
      [] { return YBinaryWriterWriteBoolean(nullptr, 1); },
  };
  for (const auto& call : kCalls) {
    EXPECT_EQ(Y_E_ARGUMENT_NULL, call());
    ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hWriter is NULL", u"hWriter");
  }
}

TEST(BinaryWriter, NullWriter) {
  HYBinaryWriter h = nullptr;
  Y_ASSERT_OK(YBinaryWriterGetNull(&h));
  HYBinaryWriter again = nullptr;
  Y_ASSERT_OK(YBinaryWriterGetNull(&again));
  EXPECT_EQ(h, again);
  YObjectUnref(reinterpret_cast<HYObject>(again));
  // Writes to the null writer succeed and go nowhere, so code can be handed it in place of a real
  // one without testing for null.
  Y_EXPECT_OK(YBinaryWriterWriteInt64(h, 1));
  Y_EXPECT_OK(YBinaryWriterWriteCharsW(h, u"dropped", 7));
  YInt64 position = 9;
  Y_EXPECT_OK(YBinaryWriterGetPosition(h, &position));
  // Still 0 after a number and seven characters, so the position does not count the dropped bytes.
  // It started as 9 to show that it was set.
  EXPECT_EQ(0, position);
  YByteOrder order = yboBigEndian;
  Y_ASSERT_OK(YBinaryWriterGetByteOrder(h, &order));
  // The null writer reports the byte order of the machine the test runs on, so no fixed order can
  // be expected here.
  EXPECT_EQ(YByteOrderGetMachine(), order);
  YObjectUnref(reinterpret_cast<HYObject>(h));
}

}  // namespace
