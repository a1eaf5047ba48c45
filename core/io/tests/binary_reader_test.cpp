// Tests of YBinaryReader: fixed-size values in both byte orders, bytes and
// blocks with and without readAll, characters in every encoding (one at a
// time, peeked and in blocks) on seekable streams and on a stream that
// cannot seek and delivers one byte per read, bytes kept across calls, bad
// and never-completing UTF-8, the shared null reader and the argument checks.
#include "core/io.h"

#include "core/io/tests/test_stream.h"
#include "core/runtime/tests/test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using ytest::TestStream;

// A reader over a test stream; both are released at the end.
class Reader {
 public:
  // The three flags after the data tell the stream it can be read, cannot be written and may or
  // may not seek. A maxPerRead of 0 sets no cap; any other value limits how many bytes one stream
  // read delivers.
  Reader(std::vector<YUInt8> data, YByteOrder order, YEncoding encoding = yeUtf8, bool canSeek = true,
         YSizeType maxPerRead = 0)
      : stream_(std::move(data), true, false, canSeek) {
    stream_.State().maxPerRead = maxPerRead;
    // A gtest fatal assertion returns from its function, which a constructor does not allow, so a
    // failed create is only recorded here. h_ can then stay null, and the destructor tests for
    // that.
    Y_EXPECT_OK(YBinaryReaderCreateEx(stream_.get(), order, encoding, &h_));
  }
  ~Reader() {
    // Runs before the members are destroyed, so the reader lets go of its stream while stream_
    // still holds its own reference.
    if (h_ != nullptr) YObjectUnref(reinterpret_cast<HYObject>(h_));
  }
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;
  HYBinaryReader get() const { return h_; }
  // Gives write access even through a const Reader: tests append to data while the reader is in
  // use, and look at the recorded read sizes.
  ytest::TestStreamState& State() const { return stream_.State(); }
  // Taken from the stream itself and not through YBinaryReaderGetPosition, so it shows how many
  // bytes the reader has really taken, also on a stream that cannot seek.
  YInt64 StreamPosition() const { return stream_.State().position; }

 private:
  // Declared before h_, because the constructor body needs a finished stream to create the reader
  // on.
  TestStream stream_;
  HYBinaryReader h_ = nullptr;
};

// Builds test input with the library's own encoder, so the tests that use it check that the reader
// undoes that encoder; the expected bytes are not spelled out by hand.
std::vector<YUInt8> Encode(YEncoding encoding, const std::u16string& text) {
  // Four bytes per UTF-16 unit is the largest need of the encodings used here: UTF-32 takes 4 for
  // a single unit, UTF-8 at most 3. The extra 4 keep the buffer non-empty for empty text.
  std::vector<YUInt8> out(text.size() * 4 + 4);
  YSizeType used = 0;
  Y_EXPECT_OK(YEncodingEncodeW(encoding, text.data(), static_cast<YInt32>(text.size()), Y_FALSE, nullptr,
                                   out.data(), out.size(), &used));
  out.resize(used);
  return out;
}

TEST(BinaryReader, FixedValuesInBothOrders) {
  const std::vector<YUInt8> kBytes = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08};
  // Each block makes a fresh reader on the same bytes for both orders, so one set of data gives
  // two expected values.
  for (YByteOrder order : {yboLittleEndian, yboBigEndian}) {
    SCOPED_TRACE(order);
    bool big = order == yboBigEndian;
    {
      Reader r(kBytes, order);
      YUInt16 u16 = 0;
      Y_ASSERT_OK(YBinaryReaderReadUInt16(r.get(), &u16));
      // The bytes 01 02 are 1 * 256 + 2 = 258 with the high byte first, and 2 * 256 + 1 = 513 with
      // the low byte first.
      EXPECT_EQ(big ? 258 : 513, u16);
      YInt16 i16 = 0;
      Y_ASSERT_OK(YBinaryReaderReadInt16(r.get(), &i16));
      // Continues at the third byte, so this also shows that the read before took exactly two
      // bytes.
      EXPECT_EQ(big ? 0x0304 : 0x0403, i16);
      YUInt32 u32 = 0;
      Y_ASSERT_OK(YBinaryReaderReadUInt32(r.get(), &u32));
      EXPECT_EQ(big ? 0x05060708u : 0x08070605u, u32);
      // 2 + 2 + 4 bytes: fixed-size reads take their own size and nothing in advance.
      EXPECT_EQ(8, r.StreamPosition());
    }
    {
      Reader r(kBytes, order);
      YUInt64 u64 = 0;
      Y_ASSERT_OK(YBinaryReaderReadUInt64(r.get(), &u64));
      EXPECT_EQ(big ? 0x0102030405060708ull : 0x0807060504030201ull, u64);
    }
    {
      // Only the first four bytes are read. FF FF FF FE is 0xFFFFFFFE = -2 in big-endian order and
      // 0xFEFFFFFF = -16777217 in little-endian order, so a lost sign or a missed swap shows.
      Reader r({0xFF, 0xFF, 0xFF, 0xFE, 0xFE, 0xFF, 0xFF, 0xFF}, order);
      YInt32 i32 = 0;
      Y_ASSERT_OK(YBinaryReaderReadInt32(r.get(), &i32));
      EXPECT_EQ(big ? -2 : -16777217, i32);
    }
    {
      Reader r({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE}, order);
      YInt64 i64 = 0;
      Y_ASSERT_OK(YBinaryReaderReadInt64(r.get(), &i64));
      // Little-endian order puts FE in the top byte: 0xFEFFFFFFFFFFFFFF is -(2^56 + 1) =
      // -72057594037927937.
      EXPECT_EQ(big ? -2 : -72057594037927937ll, i64);
    }
    {
      // 1.0f and 1.0 with their most significant byte first in big-endian data.
      std::vector<YUInt8> single = {0x3F, 0x80, 0x00, 0x00};
      std::vector<YUInt8> dbl = {0x3F, 0xF0, 0, 0, 0, 0, 0, 0};
      // The arrays are written most significant byte first; reversing each one separately gives
      // the little-endian form while the single still comes before the double.
      if (!big) {
        std::reverse(single.begin(), single.end());
        std::reverse(dbl.begin(), dbl.end());
      }
      std::vector<YUInt8> data = single;
      data.insert(data.end(), dbl.begin(), dbl.end());
      // The double starts at offset 4, so it is read from a place that is not a multiple of its
      // own size.
      Reader r(data, order);
      YSingle s = 0;
      Y_ASSERT_OK(YBinaryReaderReadSingle(r.get(), &s));
      EXPECT_EQ(1.0f, s);
      YDouble d = 0;
      Y_ASSERT_OK(YBinaryReaderReadDouble(r.get(), &d));
      EXPECT_EQ(1.0, d);
    }
  }
  // The bytes 01 02 03 04 as big-endian Single: the value whose most
  // significant byte is 01.
  Reader r({0x01, 0x02, 0x03, 0x04}, yboBigEndian);
  YSingle s = 0;
  Y_ASSERT_OK(YBinaryReaderReadSingle(r.get(), &s));
  // Compares the bit pattern and not the number, since the value itself is a tiny fraction with no
  // handy literal. memcpy is the well-defined way to view a float's bits as an integer.
  YUInt32 bits = 0;
  std::memcpy(&bits, &s, 4);
  EXPECT_EQ(0x01020304u, bits);
}

TEST(BinaryReader, ValuesOverAStreamThatDeliversLittle) {
  // The stream cannot seek and hands out one byte per read, the hardest case for a fixed-size
  // value: the reader has to gather the four bytes itself.
  Reader r({0x78, 0x56, 0x34, 0x12}, yboLittleEndian, yeUtf8, false, 1);
  YUInt32 value = 0;
  Y_ASSERT_OK(YBinaryReaderReadUInt32(r.get(), &value));
  EXPECT_EQ(0x12345678u, value);
  // After each short read the reader asks only for what is still missing: 4, then 3, 2 and 1.
  // Asking for more could take bytes that belong to the next value.
  EXPECT_EQ((std::vector<YSizeType>{4, 3, 2, 1}), r.State().readRequests);
}

TEST(BinaryReader, EndOfData) {
  {
    // Three bytes for a value of four: the read has something to take but cannot finish.
    Reader r({1, 2, 3}, yboLittleEndian);
    YInt32 value = 0;
    EXPECT_EQ(Y_E_END_OF_STREAM, YBinaryReaderReadInt32(r.get(), &value));
    ytest::ExpectLastError(Y_E_END_OF_STREAM, u"Unexpected end of stream", nullptr);
    // The failed read has used up the three bytes; unlike a bad character, a cut fixed-size value
    // is not put back. The reads that follow therefore start at the end.
    EXPECT_EQ(3, r.StreamPosition());
    YUInt8 byte = 0;
    EXPECT_EQ(Y_E_END_OF_STREAM, YBinaryReaderReadByte(r.get(), &byte));
    ytest::ExpectLastError(Y_E_END_OF_STREAM, u"Unexpected end of stream", nullptr);
    YInt32 ch = 0;
    // The end is an ordinary result for the "next character" form: it succeeds and gives -1.
    // ReadCharW and ReadCharA below have no value to spare for that and fail instead.
    Y_EXPECT_OK(YBinaryReaderReadNextCharA(r.get(), &ch));
    EXPECT_EQ(-1, ch);
    YWChar w = 0;
    EXPECT_EQ(Y_E_END_OF_STREAM, YBinaryReaderReadCharW(r.get(), &w));
    ytest::ExpectLastError(Y_E_END_OF_STREAM, u"Unexpected end of stream", nullptr);
    YAChar a = 0;
    EXPECT_EQ(Y_E_END_OF_STREAM, YBinaryReaderReadCharA(r.get(), &a));
    // The last error outlives the call that set it, so it is cleared where its text is not
    // compared.
    ycore::ErrorClearLast();
  }
  {
    Reader r({0x02, 0xFF}, yboLittleEndian);
    YBoolean flag = 0;
    Y_ASSERT_OK(YBinaryReaderReadBoolean(r.get(), &flag));
    // The byte 2 comes out as 1: a non-zero byte is turned into the one true value and its bits
    // are not passed on.
    EXPECT_EQ(1, flag);
    YInt8 sbyte = 0;
    Y_ASSERT_OK(YBinaryReaderReadSByte(r.get(), &sbyte));
    EXPECT_EQ(-1, sbyte);
  }
}

TEST(BinaryReader, Blocks) {
  // The cap of 3 bytes per stream read means that the 4 bytes cannot arrive in a single read.
  Reader r({1, 2, 3, 4}, yboLittleEndian, yeUtf8, true, 3);
  YUInt8 buffer[10] = {};
  // A starting value that no correct result equals, so a count that was not written would show.
  YSizeType read = 99;
  Y_ASSERT_OK(YBinaryReaderRead(r.get(), buffer, sizeof buffer, Y_FALSE, &read));
  // Even without readAll the reader goes on after the first short read of 3 and collects the
  // fourth byte; it stops at the end of the data, not at the first partial delivery.
  EXPECT_EQ(4u, read);
  EXPECT_EQ(4, buffer[3]);
  Y_ASSERT_OK(YBinaryReaderSetPosition(r.get(), 0));
  // With readAll the size may be left out, because success already means that the full 4 bytes
  // were read.
  Y_EXPECT_OK(YBinaryReaderRead(r.get(), buffer, 4, Y_TRUE, nullptr));
  Y_ASSERT_OK(YBinaryReaderSetPosition(r.get(), 1));
  // From position 1 only 3 of the 4 bytes are left. The call fails, yet it still reports the 3 it
  // put into the buffer.
  EXPECT_EQ(Y_E_END_OF_STREAM, YBinaryReaderRead(r.get(), buffer, 4, Y_TRUE, &read));
  EXPECT_EQ(3u, read);
  ycore::ErrorClearLast();
  // Without readAll a short read is a success, so the caller must take the size; a null pointer is
  // refused here though it was accepted with readAll above.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YBinaryReaderRead(r.get(), buffer, 4, Y_FALSE, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pSizeRead is NULL", u"pSizeRead");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YBinaryReaderRead(r.get(), nullptr, 4, Y_FALSE, &read));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pBuffer is NULL", u"pBuffer");
}

TEST(BinaryReader, NewBuffer) {
  Reader r({1, 2, 3, 4}, yboLittleEndian);
  HYObject hBuffer = nullptr;
  Y_ASSERT_OK(YBinaryReaderReadNewBuffer(r.get(), 10, Y_FALSE, &hBuffer));
  ASSERT_NE(nullptr, hBuffer);
  // Ten bytes were asked for and four were there: the size of the buffer handed out is the size
  // read, not the size requested.
  EXPECT_EQ(4u, reinterpret_cast<YBuffer_*>(hBuffer)->size);
  EXPECT_EQ(0, std::memcmp(reinterpret_cast<YBuffer_*>(hBuffer)->ptr, "\x01\x02\x03\x04", 4));
  // The shorter size is still read into a buffer of its own.
  YSizeType read = 0;
  Y_ASSERT_OK(YBinaryReaderSetPosition(r.get(), 2));
  // The request is the buffer's own size, 4, and only 2 bytes remain after position 2, so the read
  // is short but succeeds.
  Y_ASSERT_OK(YBinaryReaderReadBuffer(r.get(), hBuffer, Y_FALSE, &read));
  EXPECT_EQ(2u, read);
  YObjectUnref(hBuffer);
  Y_ASSERT_OK(YBinaryReaderSetPosition(r.get(), 0));
  // A non-null junk handle: the failing call has to overwrite it with null, so that a caller who
  // releases the result on failure does not release garbage.
  hBuffer = reinterpret_cast<HYObject>(1);
  EXPECT_EQ(Y_E_END_OF_STREAM, YBinaryReaderReadNewBuffer(r.get(), 10, Y_TRUE, &hBuffer));
  EXPECT_EQ(nullptr, hBuffer);
  ycore::ErrorClearLast();
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YBinaryReaderReadNewBuffer(r.get(), 10, Y_TRUE, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phBuffer is NULL", u"phBuffer");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YBinaryReaderReadBuffer(r.get(), nullptr, Y_TRUE, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hBuffer is NULL", u"hBuffer");
}

TEST(BinaryReader, Utf8CharacterAndPeek) {
  Reader r({0xC3, 0xA9, 'x'}, yboLittleEndian);
  YInt32 value = 0;
  Y_ASSERT_OK(YBinaryReaderPeekCharW(r.get(), &value));
  // C3 A9 holds the bits 00011 and 101001, which join to 0xE9.
  EXPECT_EQ(0xE9, value);
  // A peek decodes the character and then moves the stream back, so both bytes are there again for
  // the read that follows.
  EXPECT_EQ(0, r.StreamPosition());
  YWChar w = 0;
  Y_ASSERT_OK(YBinaryReaderReadCharW(r.get(), &w));
  EXPECT_EQ(0xE9, w);
  // The read takes the two bytes of the character and leaves 'x' for the next call.
  EXPECT_EQ(2, r.StreamPosition());
  Y_ASSERT_OK(YBinaryReaderPeekCharA(r.get(), &value));
  EXPECT_EQ('x', value);
  YAChar a = 0;
  Y_ASSERT_OK(YBinaryReaderReadCharA(r.get(), &a));
  EXPECT_EQ('x', a);
  // Without seeking, a peek could not put the bytes back, so it gives -1 and takes nothing. Here
  // -1 therefore does not mean the end: the read after it still finds the character.
  Reader unseekable({0xC3, 0xA9}, yboLittleEndian, yeUtf8, false);
  Y_ASSERT_OK(YBinaryReaderPeekCharW(unseekable.get(), &value));
  EXPECT_EQ(-1, value);
  EXPECT_EQ(0, unseekable.StreamPosition());
  Y_ASSERT_OK(YBinaryReaderReadNextCharW(unseekable.get(), &value));
  EXPECT_EQ(0xE9, value);
}

// The char and wide forms of a peek and of a one-character read check the
// same things in the same order: a peek the reader first, a read its
// out-parameter first; a peek on a stream that cannot seek gives -1 unread.
TEST(BinaryReader, CharAndWideOneCharacterFormsAgree) {
  // Gives four functions with different out-parameter types one signature, so that a single loop
  // can hold them to the same rules.
  struct Case {
    const char* name;
    bool isPeek;
    // nullOut makes the wrapped function get a null out-parameter. pValue itself must be valid
    // even then, since the read wrappers store into it whatever the result.
    YResult (*call)(HYBinaryReader hReader, bool nullOut, YInt32* pValue);
  };
  const Case kCases[] = {
      {"PeekCharA", true,
       [](HYBinaryReader h, bool nullOut, YInt32* p) { return YBinaryReaderPeekCharA(h, nullOut ? nullptr : p); }},
      {"PeekCharW", true,
       [](HYBinaryReader h, bool nullOut, YInt32* p) { return YBinaryReaderPeekCharW(h, nullOut ? nullptr : p); }},
      {"ReadCharA", false,
       [](HYBinaryReader h, bool nullOut, YInt32* p) {
         // The char goes through YUInt8 before it is widened, so that a byte of 0x80 or more gives
         // a positive value where char is signed.
         YAChar c = 0;
         YResult result = YBinaryReaderReadCharA(h, nullOut ? nullptr : &c);
         *p = static_cast<YUInt8>(c);
         return result;
       }},
      {"ReadCharW", false,
       [](HYBinaryReader h, bool nullOut, YInt32* p) {
         // A YWChar is not a YInt32, so the result lands in a local first and is widened after the
         // call.
         YWChar c = 0;
         YResult result = YBinaryReaderReadCharW(h, nullOut ? nullptr : &c);
         *p = c;
         return result;
       }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    YInt32 value = 0;
    // With both arguments null, the name in the error tells which one was looked at first.
    EXPECT_EQ(Y_E_ARGUMENT_NULL, c.call(nullptr, true, &value));
    if (c.isPeek) {
      ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hReader is NULL", u"hReader");
    } else {
      ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
    }
    EXPECT_EQ(Y_E_ARGUMENT_NULL, c.call(nullptr, false, &value));
    ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hReader is NULL", u"hReader");
    Reader r({'q'}, yboLittleEndian);
    EXPECT_EQ(Y_E_ARGUMENT_NULL, c.call(r.get(), true, &value));
    ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
    Y_ASSERT_OK(c.call(r.get(), false, &value));
    EXPECT_EQ('q', value);
    // One byte for the read, none for the peek, although both gave the same character.
    EXPECT_EQ(c.isPeek ? 0 : 1, r.StreamPosition());
    Reader unseekable({'q'}, yboLittleEndian, yeUtf8, false);
    Y_ASSERT_OK(c.call(unseekable.get(), false, &value));
    EXPECT_EQ(c.isPeek ? -1 : 'q', value);
    EXPECT_EQ(c.isPeek ? 0 : 1, unseekable.StreamPosition());
  }
  // At the end a peek gives -1 and a read fails.
  Reader empty({}, yboLittleEndian);
  YInt32 value = 0;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    if (c.isPeek) {
      Y_EXPECT_OK(c.call(empty.get(), false, &value));
      EXPECT_EQ(-1, value);
    } else {
      EXPECT_EQ(Y_E_END_OF_STREAM, c.call(empty.get(), false, &value));
      ycore::ErrorClearLast();
    }
  }
}

TEST(BinaryReader, CutCharacterAtTheEnd) {
  // Seekable: the position stays before the cut character.
  Reader r({'a', 0xC3}, yboLittleEndian);
  YInt32 value = 0;
  // The 'a' is delivered before the trouble starts; only the lone lead byte C3 is left after it.
  Y_ASSERT_OK(YBinaryReaderReadNextCharW(r.get(), &value));
  EXPECT_EQ('a', value);
  Y_ASSERT_OK(YBinaryReaderReadNextCharW(r.get(), &value));
  // C3 announces a second byte that is not there. Data that merely stops counts as the end and
  // gives -1 with success; only bytes that cannot be valid are an error.
  EXPECT_EQ(-1, value);
  EXPECT_EQ(1, r.StreamPosition());
  // A stream that cannot seek: the byte is kept and completes the character
  // once the rest arrives.
  Reader pipe({0xC3}, yboLittleEndian, yeUtf8, false);
  Y_ASSERT_OK(YBinaryReaderReadNextCharW(pipe.get(), &value));
  EXPECT_EQ(-1, value);
  // Growing the data imitates a pipe that receives more later. The kept C3 joins with the new A9
  // to give 0xE9, so a -1 from such a stream need not be final.
  pipe.State().data.push_back(0xA9);
  pipe.State().data.push_back('z');
  Y_ASSERT_OK(YBinaryReaderReadNextCharW(pipe.get(), &value));
  EXPECT_EQ(0xE9, value);
  YUInt8 byte = 0;
  Y_ASSERT_OK(YBinaryReaderReadByte(pipe.get(), &byte));
  // Finishing the character took A9 and nothing more, so 'z' is still the next byte.
  EXPECT_EQ('z', byte);
}

TEST(BinaryReader, BadDataIsGivenBack) {
  Reader r({0xFF, 0x41}, yboLittleEndian);
  YInt32 value = 0;
  // FF cannot occur anywhere in UTF-8, so this fails at once and does not wait for more input.
  EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YBinaryReaderReadNextCharW(r.get(), &value));
  ycore::ErrorClearLast();
  EXPECT_EQ(0, r.StreamPosition());
  Reader pipe({0xFF, 0x41}, yboLittleEndian, yeUtf8, false);
  EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YBinaryReaderReadNextCharW(pipe.get(), &value));
  ycore::ErrorClearLast();
  YUInt16 both = 0;
  Y_ASSERT_OK(YBinaryReaderReadUInt16(pipe.get(), &both));
  // The FF that the pipe could not take back is kept by the reader and comes first; 41 is then
  // fetched from the stream. In little-endian order that is 0x41 * 256 + 0xFF = 0x41FF, so kept
  // bytes serve the fixed-size reads too.
  EXPECT_EQ(0x41FF, both);
}

// Characters are decoded one byte at a time, so a UTF-8 sequence that can
// never complete fails as soon as the byte that spoils it is in, with the
// characters before it delivered and the bad bytes given back (seekable) or
// kept (a pipe).  A block read of the same bytes fails with nothing consumed.
TEST(BinaryReader, SequencesThatCannotCompleteAreErrors) {
  // The message depends on where the sequence breaks: E0 41 goes wrong at its second byte and
  // counts as missing bytes, E2 82 41 at its last byte and counts as invalid. F4 90 80 80 would be
  // 0x110000, one above the top code point, and ED A0 80 would be the surrogate 0xD800.
  const struct {
    std::vector<YUInt8> data;
    std::vector<YInt32> before;  // characters read before the failure
    const char16_t* message;
  } cases[] = {
      {{0x41, 0xE0, 0x41}, {0x41}, u"Missing three-byte UTF-8 sequence bytes"},                // letter after E0
      {{0x41, 0x42, 0xF0, 0x41, 0x42}, {0x41, 0x42}, u"Missing four-byte UTF-8 sequence bytes"},  // after F0
      {{0xC0, 0x41}, {}, u"Missing two-byte UTF-8 sequence bytes"},                           // C0 starts nothing
      {{0x41, 0xF4, 0x90, 0x80, 0x80}, {0x41}, u"Missing four-byte UTF-8 sequence bytes"},    // above U+10FFFF
      {{0x41, 0xED, 0xA0, 0x80}, {0x41}, u"Missing three-byte UTF-8 sequence bytes"},         // surrogate
      {{0xE2, 0x82, 0x41}, {}, u"Invalid three-byte UTF-8 sequence"},                         // bad last byte
  };
  for (const auto& c : cases) {
    for (bool seekable : {true, false}) {
      SCOPED_TRACE(testing::Message() << c.data.size() << " bytes, seekable " << seekable);
      // The stream that cannot seek also delivers single bytes, so there the reader meets each
      // sequence in the smallest possible pieces.
      Reader r(c.data, yboLittleEndian, yeUtf8, seekable, seekable ? 0 : 1);
      YInt32 value = 0;
      for (YInt32 expected : c.before) {
        Y_ASSERT_OK(YBinaryReaderReadNextCharW(r.get(), &value));
        EXPECT_EQ(expected, value);
      }
      EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YBinaryReaderReadNextCharW(r.get(), &value));
      ytest::ExpectLastError(Y_E_ARGUMENT_FORMAT, c.message, nullptr);
      // Asking again gives the same error: the bad bytes are not skipped, and a caller who wants
      // to go on must read past them as bytes.
      EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YBinaryReaderReadNextCharW(r.get(), &value));
      ycore::ErrorClearLast();
      // The first byte of the bad sequence is the next byte either way.
      if (seekable) {
        // The characters before the failure are single bytes in these cases, so their count is
        // also the offset of the bad sequence.
        EXPECT_EQ(static_cast<YInt64>(c.before.size()), r.StreamPosition());
      }
      YUInt8 byte = 0;
      Y_ASSERT_OK(YBinaryReaderReadByte(r.get(), &byte));
      EXPECT_EQ(c.data[c.before.size()], byte);
    }
    // The block form treats the call as a whole: for 41 E0 41 even the good 'A' is not reported,
    // the count is 0 and the position returns to the start.
    Reader block(c.data, yboLittleEndian);
    YWChar chars[8] = {};
    YInt32 count = -1;
    EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YBinaryReaderReadCharsW(block.get(), chars, 8, Y_FALSE, &count));
    ycore::ErrorClearLast();
    EXPECT_EQ(0, count);
    EXPECT_EQ(0, block.StreamPosition());
  }
}

TEST(BinaryReader, DefaultCodePage) {
  Reader r({0xFF, 0x80}, yboLittleEndian, yeDefault);
  YInt32 value = 0;
  Y_ASSERT_OK(YBinaryReaderReadNextCharA(r.get(), &value));
  // The byte FF comes out as 255 and not as a sign-extended -1, which would look like the end of
  // the data.
  EXPECT_EQ(255, value);
  // The char and wide forms can be mixed on one reader; this one goes on right after the byte
  // taken above.
  Y_ASSERT_OK(YBinaryReaderReadNextCharW(r.get(), &value));
  EXPECT_EQ(0x20AC, value);  // the euro sign of Windows-1252
}

TEST(BinaryReader, Utf16Chars) {
  for (bool seekable : {true, false}) {
    SCOPED_TRACE(seekable);
    // Four bytes hold two UTF-16 units while three are asked for, so both calls below come up
    // short by one.
    Reader r({0x41, 0x00, 0x42, 0x00}, yboLittleEndian, yeUtf16LE, seekable);
    YWChar chars[3] = {};
    YInt32 count = -1;
    // Without readAll the short result is a success, and the count tells how much of the array is
    // filled.
    Y_ASSERT_OK(YBinaryReaderReadCharsW(r.get(), chars, 3, Y_FALSE, &count));
    EXPECT_EQ(2, count);
    EXPECT_EQ(u"AB", std::u16string(chars, 2));
    Reader all({0x41, 0x00, 0x42, 0x00}, yboLittleEndian, yeUtf16LE, seekable);
    EXPECT_EQ(Y_E_END_OF_STREAM, YBinaryReaderReadCharsW(all.get(), chars, 3, Y_TRUE, &count));
    // With readAll the same shortage is an error, but the two units read so far are still counted.
    EXPECT_EQ(2, count);
    ytest::ExpectLastError(Y_E_END_OF_STREAM, u"Unexpected end of stream", nullptr);
  }
}

// The text is held in UTF-16 units, so its size is the count to ask the wide functions for, not
// the number of characters.
struct EncodingCase {
  YEncoding encoding;
  std::u16string text;
};

// The default and ASCII rows keep to characters those encodings can hold. The Unicode rows mix
// characters of 1, 2, 3 and 4 UTF-8 bytes; the four-byte one is a surrogate pair, so 5 characters
// make 6 units and 11 UTF-8 bytes.
const EncodingCase kEncodingCases[] = {
    {yeDefault, u"Az\u00E9\u20AC"},
    {yeAscii, u"Hi there!"},
    {yeUtf8, u"A\u00E9\u20AC\U0001F600z"},
    {yeUtf16LE, u"A\u00E9\u20AC\U0001F600z"},
    {yeUtf16BE, u"A\u00E9\u20AC\U0001F600z"},
    {yeUtf32LE, u"A\u00E9\u20AC\U0001F600z"},
    {yeUtf32BE, u"A\u00E9\u20AC\U0001F600z"},
};

// Every encoding, read as a block, one unit at a time and one unit per
// block call, over a seekable stream and over one that cannot seek and gives
// one byte per read.
TEST(BinaryReader, EveryEncodingWide) {
  for (const EncodingCase& c : kEncodingCases) {
    std::vector<YUInt8> data = Encode(c.encoding, c.text);
    YInt32 length = static_cast<YInt32>(c.text.size());
    for (bool seekable : {true, false}) {
      SCOPED_TRACE(testing::Message() << "encoding " << c.encoding << " seekable " << seekable);
      YSizeType perRead = seekable ? 0 : 1;
      {
        Reader r(data, yboLittleEndian, c.encoding, seekable, perRead);
        std::u16string out(c.text.size(), u'\0');
        YInt32 count = 0;
        // readAll makes the call fail if even one unit is missing, so a success here already means
        // the full length.
        Y_ASSERT_OK(YBinaryReaderReadCharsW(r.get(), out.data(), length, Y_TRUE, &count));
        EXPECT_EQ(length, count);
        EXPECT_EQ(c.text, out);
        EXPECT_EQ(static_cast<YInt64>(data.size()), r.StreamPosition());
      }
      {
        Reader r(data, yboLittleEndian, c.encoding, seekable, perRead);
        std::u16string out;
        for (;;) {
          YInt32 value = 0;
          Y_ASSERT_OK(YBinaryReaderReadNextCharW(r.get(), &value));
          // Units run from 0 to 0xFFFF, so a negative value can only be the end. The fatal
          // assertion above leaves the test on an error, which keeps this loop from running on.
          if (value < 0) break;
          out.push_back(static_cast<char16_t>(value));
        }
        EXPECT_EQ(c.text, out);
      }
      {
        Reader r(data, yboLittleEndian, c.encoding, seekable, perRead);
        std::u16string out;
        YWChar unit = 0;
        YInt32 count = 0;
        // One unit per call splits the surrogate pair across two calls. At the end the call
        // succeeds with a count of 0; an error also stops the loop and then shows as a difference
        // in the text.
        while (Y_SUCCEEDED(YBinaryReaderReadCharsW(r.get(), &unit, 1, Y_FALSE, &count)) && count == 1) {
          out.push_back(unit);
        }
        EXPECT_EQ(c.text, out);
      }
    }
  }
}

TEST(BinaryReader, EveryEncodingChar) {
  // ASCII is not in the list below because it has no code for the accented letter or the euro
  // sign.
  const std::u16string kText = u"Caf\u00E9 \u20AC";
  const std::string kExpected = "Caf\xE9 \x80";  // Windows-1252
  for (YEncoding encoding : {yeDefault, yeUtf8, yeUtf16LE, yeUtf16BE, yeUtf32LE, yeUtf32BE}) {
    SCOPED_TRACE(encoding);
    std::vector<YUInt8> data = Encode(encoding, kText);
    // Big-endian order is used with the little-endian encodings as well: the order given to the
    // reader rules the numbers, the encoding alone rules the characters.
    Reader r(data, yboBigEndian, encoding);
    YAChar* pChars = nullptr;
    YInt32 count = 0;
    Y_ASSERT_OK(YBinaryReaderReadNewCharsA(r.get(), static_cast<YInt32>(kExpected.size()), Y_TRUE, &count,
                                               &pChars));
    // Fatal, since building a string from a null pointer below would crash the test.
    ASSERT_NE(nullptr, pChars);
    // The count leaves out any terminator, so the string is built from pointer and count.
    EXPECT_EQ(kExpected, std::string(pChars, static_cast<size_t>(count)));
    // The array belongs to the caller, who returns it with YMemoryFree.
    YMemoryFree(pChars);
    Y_ASSERT_OK(YBinaryReaderSetPosition(r.get(), 0));
    std::string one;
    for (size_t i = 0; i < kExpected.size(); ++i) {
      YAChar a = 0;
      Y_ASSERT_OK(YBinaryReaderReadCharA(r.get(), &a));
      one.push_back(a);
    }
    EXPECT_EQ(kExpected, one);
  }
}

// A character outside the Basic Multilingual Plane as the last unit asked
// for: its high surrogate comes out, the low one waits for the next call.
TEST(BinaryReader, SurrogatePairByHalves) {
  // U+1F600 less 0x10000 is 0xF600; its upper ten bits give 0xD800 + 0x3D = 0xD83D and its lower
  // ten 0xDC00 + 0x200 = 0xDE00.
  std::vector<YUInt8> data = Encode(yeUtf8, u"\U0001F600!");
  for (bool seekable : {true, false}) {
    SCOPED_TRACE(seekable);
    Reader r(data, yboLittleEndian, yeUtf8, seekable);
    YWChar unit = 0;
    YInt32 count = 0;
    Y_ASSERT_OK(YBinaryReaderReadCharsW(r.get(), &unit, 1, Y_TRUE, &count));
    EXPECT_EQ(1, count);
    EXPECT_EQ(0xD83D, unit);
    // The four bytes of the character are used up although only half of it has been handed out;
    // the low half now lives in the reader, not in the stream.
    EXPECT_EQ(4, r.StreamPosition());
    YInt32 value = 0;
    // Only a seekable stream can be asked here, since a peek gives -1 on the other kind. The peek
    // shows the waiting half without using it up.
    if (seekable) {
      Y_ASSERT_OK(YBinaryReaderPeekCharW(r.get(), &value));
      EXPECT_EQ(0xDE00, value);
    }
    Y_ASSERT_OK(YBinaryReaderReadCharW(r.get(), &unit));
    EXPECT_EQ(0xDE00, unit);
    Y_ASSERT_OK(YBinaryReaderReadNextCharW(r.get(), &value));
    EXPECT_EQ('!', value);
  }
  // A position change drops the waiting half.
  Reader r(data, yboLittleEndian);
  YWChar unit = 0;
  Y_ASSERT_OK(YBinaryReaderReadCharW(r.get(), &unit));
  EXPECT_EQ(0xD83D, unit);
  // A seek by 0 leaves the stream where it is, so the only thing that changes is the waiting
  // 0xDE00. Code that seeks in the middle of a pair loses its second half.
  Y_ASSERT_OK(YBinaryReaderSeek(r.get(), 0, ysoCurrent));
  Y_ASSERT_OK(YBinaryReaderReadCharW(r.get(), &unit));
  EXPECT_EQ('!', unit);
}

TEST(BinaryReader, PositionsForwardToTheStream) {
  Reader r({1, 2, 3, 4, 5}, yboLittleEndian);
  Y_ASSERT_OK(YBinaryReaderSeek(r.get(), -2, ysoEnd));
  YInt64 position = 0;
  Y_ASSERT_OK(YBinaryReaderGetPosition(r.get(), &position));
  // Two back from the end of five bytes.
  EXPECT_EQ(3, position);
  Y_ASSERT_OK(YBinaryReaderSetPosition(r.get(), 1));
  YUInt8 byte = 0;
  Y_ASSERT_OK(YBinaryReaderReadByte(r.get(), &byte));
  EXPECT_EQ(2, byte);
  YByteOrder order = yboLittleEndian;
  Y_ASSERT_OK(YBinaryReaderGetByteOrder(r.get(), &order));
  EXPECT_EQ(yboLittleEndian, order);
  HYStream hStream = nullptr;
  Y_ASSERT_OK(YBinaryReaderGetStream(r.get(), &hStream));
  // One reference belongs to the test stream, one to the reader and one was added for the handle
  // just returned, which the caller must release.
  EXPECT_EQ(3, hStream->header.refCount);
  ytest::Release(hStream);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YBinaryReaderGetStream(r.get(), nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phValue is NULL", u"phValue");
}

TEST(BinaryReader, Creation) {
  // The two streams differ in what they permit; the creation checks look at that before a reader
  // is made.
  TestStream readable({}, true, false, true);
  TestStream writeOnly({}, false, true, true);
  // Starts as junk so that the null check below proves the failing call cleared it.
  HYBinaryReader h = reinterpret_cast<HYBinaryReader>(1);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YBinaryReaderCreate(nullptr, yboLittleEndian, &h));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hStream is NULL", u"hStream");
  EXPECT_EQ(nullptr, h);
  // The cast makes a value just outside the two byte orders, which the function has to check
  // itself because the compiler does not.
  EXPECT_EQ(Y_E_ARGUMENT_ENUM, YBinaryReaderCreate(readable.get(), static_cast<YByteOrder>(2), &h));
  ytest::ExpectLastError(Y_E_ARGUMENT_ENUM, u"byteOrder is an invalid enum value", u"byteOrder");
  EXPECT_EQ(Y_E_ARGUMENT_ENUM, YBinaryReaderCreateEx(readable.get(), yboLittleEndian, static_cast<YEncoding>(8), &h));
  ytest::ExpectLastError(Y_E_ARGUMENT_ENUM, u"encoding is an invalid enum value", u"encoding");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YBinaryReaderCreate(readable.get(), yboLittleEndian, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phReader is NULL", u"phReader");
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YBinaryReaderCreate(writeOnly.get(), yboLittleEndian, &h));
  ytest::ExpectLastError(Y_E_INVALID_ARGUMENT, u"The specified stream does not support reading", nullptr);
  // A valid encoding that the reader cannot decode, hence a different error from the invalid enum
  // value above. The reader refuses it at creation.
  EXPECT_EQ(Y_E_NOT_IMPLEMENTED, YBinaryReaderCreateEx(readable.get(), yboLittleEndian, yeUtf7, &h));
  EXPECT_EQ(nullptr, h);
  ycore::ErrorClearLast();
  // None of the failed creations has kept a reference to the stream.
  EXPECT_EQ(1, readable.get()->header.refCount);
  HYType hType = nullptr;
  Y_ASSERT_OK(YBinaryReaderTypeOf(&hType));
  EXPECT_EQ(std::u16string(u"YBinaryReader"), ytest::Text(hType->name));
  EXPECT_TRUE(ycore::ObjectRecord(hType)->isSealed);
  // The type handle comes with a reference of its own, which has to be given back.
  YObjectUnref(ycore::TypeAsObject(hType));
}

TEST(BinaryReader, ArgumentChecks) {
  Reader r({1, 2, 3}, yboLittleEndian);
  YUInt32 u32 = 0;
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YBinaryReaderReadUInt32(nullptr, &u32));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hReader is NULL", u"hReader");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YBinaryReaderReadUInt32(r.get(), nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pBuffer is NULL", u"pBuffer");
  // The multi-byte values name their out-parameter pBuffer in errors, while the byte and boolean
  // reads name it pValue.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YBinaryReaderReadDouble(r.get(), nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pBuffer is NULL", u"pBuffer");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YBinaryReaderReadByte(r.get(), nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
  // With both arguments null the out-parameter is reported, so it is checked before the reader.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YBinaryReaderReadBoolean(nullptr, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
  YBoolean flag = 0;
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YBinaryReaderReadBoolean(nullptr, &flag));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hReader is NULL", u"hReader");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YBinaryReaderReadCharW(nullptr, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YBinaryReaderPeekCharW(r.get(), nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
  YWChar chars[2];
  YInt32 count = 0;
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YBinaryReaderReadCharsW(r.get(), chars, -1, Y_FALSE, &count));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"count is less than zero", u"count");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YBinaryReaderReadCharsW(r.get(), nullptr, 1, Y_FALSE, &count));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"arChars is NULL", u"arChars");
  // A null array passes for a count of 0, so the complaint is about the missing count, which is
  // needed as readAll is off.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YBinaryReaderReadCharsA(r.get(), nullptr, 0, Y_FALSE, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pCountRead is NULL", u"pCountRead");
  // Nothing to read and readAll on: neither the array nor the count is needed.
  Y_EXPECT_OK(YBinaryReaderReadCharsA(r.get(), nullptr, 0, Y_TRUE, nullptr));
  YWChar* pNew = nullptr;
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YBinaryReaderReadNewCharsW(r.get(), 1, Y_FALSE, &count, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"parChars is NULL", u"parChars");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YBinaryReaderReadNewCharsW(r.get(), 1, Y_FALSE, nullptr, &pNew));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pCharCount is NULL", u"pCharCount");
  // Both out-parameters start with wrong values, to prove that the failure resets them.
  count = 5;
  pNew = reinterpret_cast<YWChar*>(1);
  // Nine characters from three bytes. Unlike ReadCharsW, which reports a partial count, this form
  // gives out nothing on failure: no array to free and a count of 0.
  EXPECT_EQ(Y_E_END_OF_STREAM, YBinaryReaderReadNewCharsW(r.get(), 9, Y_TRUE, &count, &pNew));
  EXPECT_EQ(nullptr, pNew);
  EXPECT_EQ(0, count);
  ycore::ErrorClearLast();
  YInt64 position = 0;
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YBinaryReaderGetPosition(nullptr, &position));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hReader is NULL", u"hReader");
  YByteOrder order;
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YBinaryReaderGetByteOrder(r.get(), nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YBinaryReaderGetByteOrder(nullptr, &order));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hReader is NULL", u"hReader");
}

TEST(BinaryReader, NullReader) {
  HYBinaryReader h = nullptr;
  Y_ASSERT_OK(YBinaryReaderGetNull(&h));
  HYBinaryReader again = nullptr;
  Y_ASSERT_OK(YBinaryReaderGetNull(&again));
  // The same object comes back each time, but each call adds a reference, so each handle is
  // released once.
  EXPECT_EQ(h, again);
  YObjectUnref(reinterpret_cast<HYObject>(again));
  YByteOrder order = yboBigEndian;
  Y_ASSERT_OK(YBinaryReaderGetByteOrder(h, &order));
  EXPECT_EQ(YByteOrderGetMachine(), order);
  YUInt8 byte = 0;
  // The null reader behaves like one at the end of empty data: the byte read fails and the
  // next-character read gives -1.
  EXPECT_EQ(Y_E_END_OF_STREAM, YBinaryReaderReadByte(h, &byte));
  ycore::ErrorClearLast();
  YInt32 value = 0;
  Y_ASSERT_OK(YBinaryReaderReadNextCharW(h, &value));
  EXPECT_EQ(-1, value);
  HYStream hStream = nullptr;
  HYStream hNull = nullptr;
  Y_ASSERT_OK(YBinaryReaderGetStream(h, &hStream));
  Y_ASSERT_OK(YStreamGetNull(&hNull));
  // It sits on the shared null stream, so the two handles are equal; both were returned with a
  // reference and both are released.
  EXPECT_EQ(hNull, hStream);
  ytest::Release(hStream);
  ytest::Release(hNull);
  YObjectUnref(reinterpret_cast<HYObject>(h));
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YBinaryReaderGetNull(nullptr));
  ycore::ErrorClearLast();
}

}  // namespace
