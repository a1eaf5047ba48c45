// The TIFF codecs on their own: LZW and PackBits byte strings, the LZW code
// widths and its full table, and the fax codecs: options, truncated data,
// code choices of the encoders and round trips of real pages through every
// encoder form.
#include "media/formats/tests/tiff_test_support.h"
#include "testing/shared.h"
#include "testing/test_data.h"

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <utility>

namespace {

using namespace tifftest;

// Decodes src into a destination of dstSize bytes that starts as fill.
Bytes Decode(YResult (*decode)(HYObject, HYObject), const Bytes& src, size_t dstSize, YUInt8 fill = 0) {
  Bytes source = src, destination(dstSize, fill);
  source.reserve(1);
  destination.reserve(1);
  Ref hSrc, hDst;
  Y_EXPECT_OK(YBufferCreateFromPtr(source.data(), source.size(), Y_FALSE, hSrc.out()));
  Y_EXPECT_OK(YBufferCreateFromPtr(destination.data(), destination.size(), Y_FALSE, hDst.out()));
  Y_EXPECT_OK(decode(hSrc.get(), hDst.get()));
  return destination;
}

TEST(TiffCodec, LzwStrings) {
  struct Case {
    const char* name;
    std::vector<YUInt32> codes;
    size_t dstSize;
    Bytes expected;
  };
  const std::vector<Case> cases = {
      {"defined codes", {256, 65, 66, 258, 257}, 6, {65, 66, 65, 66, 0, 0}},
      {"the code being defined", {256, 65, 258, 257}, 4, {65, 65, 65, 0}},
      {"no Clear first", {65, 66, 258, 257}, 4, {65, 66, 65, 66}},
      {"code being defined that does not fit", {256, 65, 258, 259, 257}, 5, {65, 65, 65, 65, 65}},
      {"defined string that does not fit", {256, 65, 66, 258, 257}, 3, {65, 66, 65}},
      {"code above the next", {256, 65, 300, 66, 257}, 3, {65, 0, 0}},
      {"next code without a previous", {256, 258, 65}, 2, {0, 0}},
      {"Clear resets the table", {256, 65, 66, 256, 67, 258, 257}, 6, {65, 66, 67, 67, 67, 0}},
      {"data that ends early", {256, 65, 66}, 4, {65, 66, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LzwWriter writer;
    for (YUInt32 code : c.codes) writer.Put(code, 9);
    EXPECT_EQ(c.expected, Decode(YLzwDecode, writer.Finish(), c.dstSize));
  }
}

// Literals of one byte: the n-th one (from the second) adds entry 256 + n,
// and the width grows after entries 510, 1022 and 2046.
Bytes Literals(int count, bool endCode) {
  LzwWriter writer;
  int width = 9;
  writer.Put(256, width);
  for (int n = 1; n <= count; ++n) {
    writer.Put(65, width);
    if (n >= 2 && 256 + n <= 4095) width = WidthAfter(256 + n);
  }
  if (endCode) writer.Put(257, width);
  return writer.Finish();
}

TEST(TiffCodec, LzwCodeWidthsGrowAfterTheirEntries) {
  const Bytes decoded = Decode(YLzwDecode, Literals(3000, true), 3100);
  EXPECT_EQ(Bytes(3000, 65), Bytes(decoded.begin(), decoded.begin() + 3000));
  EXPECT_EQ(Bytes(100, 0), Bytes(decoded.begin() + 3000, decoded.end()));
}

TEST(TiffCodec, LzwStopsWhenTheTableIsFull) {
  // Literal 3839 adds entry 4095, the last; literal 3840 would add 4096.
  const Bytes decoded = Decode(YLzwDecode, Literals(3900, false), 4000);
  EXPECT_EQ(Bytes(3840, 65), Bytes(decoded.begin(), decoded.begin() + 3840));
  EXPECT_EQ(Bytes(160, 0), Bytes(decoded.begin() + 3840, decoded.end()));
}

TEST(TiffCodec, PackBitsStrings) {
  struct Case {
    const char* name;
    Bytes src;
    size_t dstSize;
    Bytes expected;
  };
  const std::vector<Case> cases = {
      {"literal and run", {0x02, 0x41, 0x42, 0x43, 0xFD, 0x5A}, 7, {0x41, 0x42, 0x43, 0x5A, 0x5A, 0x5A, 0x5A}},
      {"literal past the source", {0x02, 0x41, 0x42, 0x43, 0x05, 0x44, 0x45}, 8, {0x41, 0x42, 0x43, 0, 0, 0, 0, 0}},
      {"no-op header alone", {0x80}, 2, {0, 0}},
      {"no-op between", {0x00, 0x41, 0x80, 0xFF, 0x42}, 3, {0x41, 0x42, 0x42}},
      {"run past the destination", {0x81, 0x41}, 4, {0x41, 0x41, 0x41, 0x41}},
      {"run without its byte", {0x00, 0x41, 0xFE}, 4, {0x41, 0, 0, 0}},
      {"literal past the destination", {0x03, 1, 2, 3, 4}, 3, {1, 2, 3}},
      {"literal past both ends", {0x00, 9, 0x05, 1, 2, 3}, 3, {9, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, Decode(YPackBitsDecode, c.src, c.dstSize));
  }
}

// PackBits decoded byte by byte: a header, then a literal of its count plus
// one bytes or a run of one byte 1 - n times, each cut at the destination's
// end; a literal the source does not hold whole, or a run without its byte,
// ends the data.  Returns the bytes written.
size_t PackBitsByteByByte(const Bytes& src, Bytes* pDst) {
  Bytes& dst = *pDst;
  size_t in = 0, out = 0;
  while (in < src.size() && out < dst.size()) {
    const int n = static_cast<YInt8>(src[in++]);
    if (n >= 0) {
      const size_t count = std::min<size_t>(static_cast<size_t>(n) + 1, dst.size() - out);
      if (count > src.size() - in) break;
      for (size_t k = 0; k < count; ++k) dst[out++] = src[in + k];
      in += count;
    } else if (n != -128) {
      if (in == src.size()) break;
      const YUInt8 value = src[in++];
      for (int k = 0; k < 1 - n && out < dst.size(); ++k) dst[out++] = value;
    }
  }
  return out;
}

// Literals and runs of every length (1 to 128 and 2 to 128), after a
// literal of 0 to 3 bytes and before a short one, into destinations cut at
// every byte and from sources cut at every byte: the bytes and count of the
// byte-by-byte decoding, and nothing written past them (the destination is
// allocated to its size, so a write past it is caught where memory is
// checked).
TEST(TiffCodec, PackBitsRunsAndLiteralsOfEveryLength) {
  for (int run = 0; run < 2; ++run) {
    for (size_t length = run != 0 ? 2 : 1; length <= 128; ++length) {
      for (size_t before = 0; before <= 3; ++before) {
        Bytes src;
        if (before > 0) src.push_back(static_cast<YUInt8>(before - 1));
        for (size_t k = 0; k < before; ++k) src.push_back(static_cast<YUInt8>(200 + k));
        if (run != 0) {
          src.push_back(static_cast<YUInt8>(257 - length));
          src.push_back(static_cast<YUInt8>(length));
        } else {
          src.push_back(static_cast<YUInt8>(length - 1));
          for (size_t k = 0; k < length; ++k) src.push_back(static_cast<YUInt8>(k * 7 + 1));
        }
        src.insert(src.end(), {0x80, 0x01, 0xF1, 0xF2});
        const size_t total = before + length + 2;
        const auto check = [](const Bytes& data, size_t dstSize) {
          Bytes expected(dstSize, 0xEE), out(dstSize, 0xEE);
          const size_t count = PackBitsByteByByte(data, &expected);
          YSizeType written = 0;
          Y_ASSERT_OK(ymedia::PackBitsDecodeRows(data.data(), data.size(), out.data(), dstSize, dstSize, 1, &written));
          EXPECT_EQ(count, written);
          EXPECT_EQ(expected, out);
        };
        for (size_t dstSize = 1; dstSize <= total + 1; ++dstSize) {
          SCOPED_TRACE((run != 0 ? "run of " : "literal of ") + std::to_string(length) + " after " +
                       std::to_string(before) + " into " + std::to_string(dstSize));
          check(src, dstSize);
        }
        for (size_t cut = 1; cut < src.size(); ++cut) {
          SCOPED_TRACE((run != 0 ? "run of " : "literal of ") + std::to_string(length) + " after " +
                       std::to_string(before) + ", source cut to " + std::to_string(cut));
          check(Bytes(src.begin(), src.begin() + static_cast<long>(cut)), total);
        }
      }
    }
  }
}

// ---- Rows a stride apart --------------------------------------------------------------------

// Bytes of a small alphabet with repeats, so that strings grow long.
Bytes Patterned(size_t count) {
  Bytes bytes;
  YUInt32 state = 12345;
  while (bytes.size() < count) {
    state = state * 1103515245u + 12345u;
    const size_t repeat = 1 + (state >> 16) % 9;
    const YUInt8 first = static_cast<YUInt8>('a' + (state >> 8) % 5);
    for (size_t k = 0; k < repeat && bytes.size() < count; ++k) bytes.push_back(static_cast<YUInt8>(first + k % 2));
  }
  return bytes;
}

// PackBits data of the bytes: runs of repeats and literals of the rest.
Bytes PackBitsEncode(const Bytes& input) {
  Bytes out;
  for (size_t i = 0; i < input.size();) {
    size_t run = 1;
    while (i + run < input.size() && run < 128 && input[i + run] == input[i]) ++run;
    if (run >= 2) {
      out.push_back(static_cast<YUInt8>(257 - run)), out.push_back(input[i]);
      i += run;
      continue;
    }
    size_t literal = 1;
    while (i + literal < input.size() && literal < 128 &&
           (i + literal + 1 >= input.size() || input[i + literal] != input[i + literal + 1])) {
      ++literal;
    }
    out.push_back(static_cast<YUInt8>(literal - 1));
    out.insert(out.end(), input.begin() + static_cast<long>(i), input.begin() + static_cast<long>(i + literal));
    i += literal;
  }
  return out;
}

using RowsDecoder = YResult (*)(const YUInt8*, YSizeType, YUInt8*, YSizeType, YSizeType, YSizeType,
                                YSizeType*) noexcept;

// The rows decoders put the bytes of a stream, in order, into rows of
// rowLength bytes stride apart and leave every other byte as it was: the
// padding, and for data cut short the bytes past the decoded ones, whose
// count they report.
TEST(TiffCodec, RowsDecodersWriteTheStreamRowByRow) {
  const Bytes plain = Patterned(3000);
  struct Coder {
    const char* name;
    RowsDecoder decode;
    Bytes data;
  };
  const Coder coders[] = {{"LZW", ymedia::LzwDecodeRows, LzwEncode(plain)},
                          {"PackBits", ymedia::PackBitsDecodeRows, PackBitsEncode(plain)}};
  struct Case {
    size_t rowLength, padding, cut;  // cut: source bytes dropped from the end
  };
  const Case cases[] = {{3000, 0, 0}, {1, 0, 0}, {1, 3, 0},   {7, 1, 0},   {128, 0, 0},
                        {128, 5, 0},  {975, 1, 0}, {13, 2, 40}, {3000, 0, 40}, {500, 4, 200}};
  for (const Coder& coder : coders) {
    EXPECT_EQ(plain, Decode(coder.decode == ymedia::LzwDecodeRows ? YLzwDecode : YPackBitsDecode, coder.data,
                            plain.size()))
        << coder.name;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(coder.name) + " rows of " + std::to_string(c.rowLength) + " + " +
                   std::to_string(c.padding) + ", cut " + std::to_string(c.cut));
      const Bytes src(coder.data.begin(), coder.data.end() - static_cast<long>(c.cut));
      const size_t rows = plain.size() / c.rowLength, stride = c.rowLength + c.padding;
      // What the public decoder makes of the same bytes in one run as long
      // as the rows together (0xEE is no byte of the data).
      const Bytes expected = Decode(coder.decode == ymedia::LzwDecodeRows ? YLzwDecode : YPackBitsDecode, src,
                                    rows * c.rowLength, 0xEE);
      size_t decoded = 0;
      while (decoded < expected.size() && expected[decoded] == plain[decoded]) ++decoded;
      if (c.cut == 0 && rows * c.rowLength == plain.size()) {
        EXPECT_EQ(plain.size(), decoded);
      }
      Bytes out(rows * stride, 0xEE);
      YSizeType written = 0;
      Y_ASSERT_OK(coder.decode(src.data(), src.size(), out.data(), c.rowLength, stride, rows, &written));
      EXPECT_EQ(decoded, written);
      for (size_t row = 0; row < rows; ++row) {
        EXPECT_EQ(Bytes(expected.begin() + static_cast<long>(row * c.rowLength),
                        expected.begin() + static_cast<long>((row + 1) * c.rowLength)),
                  Bytes(out.begin() + static_cast<long>(row * stride),
                        out.begin() + static_cast<long>(row * stride + c.rowLength)))
            << "row " << row;
        EXPECT_EQ(Bytes(c.padding, 0xEE), Bytes(out.begin() + static_cast<long>(row * stride + c.rowLength),
                                                out.begin() + static_cast<long>((row + 1) * stride)))
            << "padding of row " << row;
      }
    }
  }
}

// Strings of one byte repeated (flat areas) are written as fills: data of
// long and short runs, with strings that begin or end a run, decodes to
// itself whole, into a shorter destination and into rows a stride apart.
TEST(TiffCodec, LzwRunsOfOneByteDecodeAsWritten) {
  Bytes runs;
  YUInt32 state = 777;
  while (runs.size() < 6000) {
    state = state * 1103515245u + 12345u;
    const size_t length = (state >> 8) % 7 == 0 ? 1 : 1 + (state >> 12) % 300;
    runs.insert(runs.end(), length, static_cast<YUInt8>("\x00\x01\xC8\x01"[(state >> 20) % 4]));
  }
  Bytes runThenOther(700, 9);
  runThenOther.insert(runThenOther.end(), {9, 9, 4, 9, 9, 9, 4, 4});
  runThenOther.insert(runThenOther.end(), 300, 4);
  const Bytes inputs[] = {Bytes(5000, 7), runs, runThenOther};
  for (const Bytes& input : inputs) {
    SCOPED_TRACE(input.size());
    const Bytes coded = LzwEncode(input);
    EXPECT_EQ(input, Decode(YLzwDecode, coded, input.size()));
    for (size_t size : {size_t{1}, size_t{29}, input.size() / 2 + 3, input.size() - 1}) {
      EXPECT_EQ(Bytes(input.begin(), input.begin() + static_cast<long>(size)), Decode(YLzwDecode, coded, size))
          << size;
    }
    const size_t rowLength = 7, stride = 10, rows = input.size() / rowLength;
    Bytes out(rows * stride, 0xEE);
    YSizeType written = 0;
    Y_ASSERT_OK(ymedia::LzwDecodeRows(coded.data(), coded.size(), out.data(), rowLength, stride, rows, &written));
    EXPECT_EQ(rows * rowLength, written);
    for (size_t row = 0; row < rows; ++row) {
      ASSERT_EQ(Bytes(input.begin() + static_cast<long>(row * rowLength),
                      input.begin() + static_cast<long>((row + 1) * rowLength)),
                Bytes(out.begin() + static_cast<long>(row * stride),
                      out.begin() + static_cast<long>(row * stride + rowLength)))
          << "row " << row;
      ASSERT_EQ(Bytes(stride - rowLength, 0xEE), Bytes(out.begin() + static_cast<long>(row * stride + rowLength),
                                                       out.begin() + static_cast<long>((row + 1) * stride)))
          << "padding of row " << row;
    }
  }
}

// ---- Fax codecs -------------------------------------------------------------------------------

Bytes Encode(bool group4, const Bytes& rows, YUInt32 width, size_t stride, YUInt32 options) {
  Bytes source = rows;
  source.reserve(1);
  Ref hSrc, hStream;
  Y_EXPECT_OK(YBufferCreateFromPtr(source.data(), source.size(), Y_FALSE, hSrc.out()));
  Y_EXPECT_OK(YMemoryStreamCreate(reinterpret_cast<HYStream*>(hStream.out())));
  HYStream stream = reinterpret_cast<HYStream>(hStream.get());
  Y_EXPECT_OK((group4 ? YCcittEncodeGroup4 : YCcittEncodeGroup3)(hSrc.get(), width, stride, options, stream));
  void* pBytes = nullptr;
  YSizeType size = 0;
  Y_EXPECT_OK(YMemoryStreamToArray(stream, &size, &pBytes));
  Bytes out(static_cast<YUInt8*>(pBytes), static_cast<YUInt8*>(pBytes) + size);
  YMemoryFree(pBytes);
  return out;
}

Bytes FaxDecode(bool group4, const Bytes& coded, YUInt32 width, size_t stride, YUInt32 options, size_t rows,
                YUInt8 fill = 0) {
  Bytes source = coded, destination(rows * stride, fill);
  source.reserve(1);
  Ref hSrc, hDst;
  Y_EXPECT_OK(YBufferCreateFromPtr(source.data(), source.size(), Y_FALSE, hSrc.out()));
  Y_EXPECT_OK(YBufferCreateFromPtr(destination.data(), destination.size(), Y_FALSE, hDst.out()));
  Y_EXPECT_OK((group4 ? YCcittDecodeGroup4 : YCcittDecodeGroup3)(hSrc.get(), width, stride, options, hDst.get()));
  return destination;
}

std::string BitString(const Bytes& bytes, size_t count) {
  std::string s;
  for (size_t i = 0; i < count && i / 8 < bytes.size(); ++i) s.push_back((bytes[i / 8] >> (7 - i % 8)) & 1 ? '1' : '0');
  return s;
}

TEST(TiffCodec, FaxOptionsAreChecked) {
  Bytes data(16, 0), rows(16, 0);
  Ref hSrc, hDst, hStream;
  Y_ASSERT_OK(YBufferCreateFromPtr(data.data(), data.size(), Y_FALSE, hSrc.out()));
  Y_ASSERT_OK(YBufferCreateFromPtr(rows.data(), rows.size(), Y_FALSE, hDst.out()));
  Y_ASSERT_OK(YMemoryStreamCreate(reinterpret_cast<HYStream*>(hStream.out())));
  HYStream stream = reinterpret_cast<HYStream>(hStream.get());
  ytest::ExpectErrors({
      {"G3 decoding, uncompressed mode", [&] { return YCcittDecodeGroup3(hSrc.get(), 16, 2, 2, hDst.get()); },
       Y_E_INVALID_ARGUMENT, u"Unsupported options", nullptr},
      {"G4 decoding, options 1", [&] { return YCcittDecodeGroup4(hSrc.get(), 16, 2, 1, hDst.get()); }, Y_E_INVALID_ARGUMENT,
       u"Unsupported options", nullptr},
      {"G3 encoding, option 8", [&] { return YCcittEncodeGroup3(hSrc.get(), 16, 2, 8, stream); }, Y_E_INVALID_ARGUMENT,
       u"Unsupported options", nullptr},
      {"G4 encoding, options 4", [&] { return YCcittEncodeGroup4(hSrc.get(), 16, 2, 4, stream); }, Y_E_INVALID_ARGUMENT,
       u"Unsupported options", nullptr},
      {"G3 encoding, no stream", [&] { return YCcittEncodeGroup3(hSrc.get(), 16, 2, 0, nullptr); }, Y_E_ARGUMENT_NULL,
       u"hOutputStream is NULL", u"hOutputStream"},
      {"G4 encoding, no stream", [&] { return YCcittEncodeGroup4(hSrc.get(), 16, 2, 0, nullptr); }, Y_E_ARGUMENT_NULL,
       u"hOutputStream is NULL", u"hOutputStream"},
  });
}

TEST(TiffCodec, LongWhiteRunUsesTheExtendedMakeUpCodes) {
  const Bytes coded = Encode(false, Bytes(375, 0), 3000, 375, 0);
  // EOL, make-up 2560, make-up 384, terminating 56.
  EXPECT_EQ("000000000001" "000000011111" "00110111" "01011001", BitString(coded, 40));
}

TEST(TiffCodec, FillBitsAlignEveryEolAndTagsFollow) {
  // Five rows of 16 pixels: EOLs end on byte boundaries, rows 0 and 1 are
  // tagged one-dimensional, the others two-dimensional.
  Bytes rows = {0x80, 0x00, 0xFF, 0x00, 0x0F, 0xF0, 0x00, 0x01, 0xAA, 0x55};
  const Bytes coded = Encode(false, rows, 16, 2, 5);
  const std::string bits = BitString(coded, coded.size() * 8);
  std::vector<char> tags;
  for (size_t at = bits.find("000000000001"); at != std::string::npos && tags.size() < 5;
       at = bits.find("000000000001", at + 12)) {
    EXPECT_EQ(0u, (at + 12) % 8) << at;
    tags.push_back(bits[at + 12]);
  }
  EXPECT_EQ((std::vector<char>{'1', '1', '0', '0', '0'}), tags);
  EXPECT_EQ(rows, FaxDecode(false, coded, 16, 2, 5, 5));
  EXPECT_EQ(rows, FaxDecode(false, coded, 16, 2, 1, 5));  // fill bits decode the same way
}

TEST(TiffCodec, FaxRowsOfSingleRuns) {
  // A row of one black pixel at 0, an all-black and an all-white row, and a
  // row whose run ends at the last pixel, at widths that do not fill bytes.
  for (YUInt32 width : {1u, 7u, 13u, 64u, 1729u}) {
    SCOPED_TRACE(width);
    const size_t stride = (width + 7) / 8;
    Bytes rows(4 * stride, 0);
    rows[0] = 0x80;
    for (YUInt32 x = 0; x < width; ++x) rows[stride + x / 8] |= static_cast<YUInt8>(0x80 >> (x % 8));
    rows[3 * stride + (width - 1) / 8] |= static_cast<YUInt8>(0x80 >> ((width - 1) % 8));
    for (YUInt32 options : {0u, 1u, 4u, 5u}) {
      EXPECT_EQ(rows, FaxDecode(false, Encode(false, rows, width, stride, options), width, stride, options, 4));
    }
    EXPECT_EQ(rows, FaxDecode(true, Encode(true, rows, width, stride, 0), width, stride, 0, 4));
  }
}

TEST(TiffCodec, TruncatedFaxDataWritesOneWhiteRow) {
  // Seven coded rows for a destination of ten: rows 1-7 decoded, row 8
  // white, rows 9 and 10 untouched.
  const YUInt32 width = 16;
  Bytes rows;
  for (int r = 0; r < 7; ++r) rows.insert(rows.end(), {static_cast<YUInt8>(0x81 + r), 0x3C});
  Bytes coded = Encode(false, rows, width, 2, 0);
  coded.resize(coded.size() - 9);  // the return to control goes
  const Bytes decoded = FaxDecode(false, coded, width, 2, 0, 10, 0x55);
  EXPECT_EQ(rows, Bytes(decoded.begin(), decoded.begin() + 14));
  EXPECT_EQ((Bytes{0, 0, 0x55, 0x55, 0x55, 0x55}), Bytes(decoded.begin() + 14, decoded.end()));
}

TEST(TiffCodec, OverlongRowIsCutAndPadded) {
  // A one-dimensional row of width 8 coded as white 3, black 10: the black
  // run goes, white fills the row.
  // EOL, white 3 (1000), black 10 (0000100), then EOL for the next row.
  const Bytes coded = {0x00, 0x11, 0x00, 0x80, 0x01};
  const Bytes decoded = FaxDecode(false, coded, 8, 1, 0, 1);
  EXPECT_EQ((Bytes{0x00}), decoded);
}

TEST(TiffCodec, FaxRunsFillRowsBitByBit) {
  // The row filler against a pixel-by-pixel one, on rows that start as
  // random bytes: every bit up to where the runs end (or the width) is
  // written, every bit after it kept.  Runs of 0, negative runs, runs past
  // the width and lists of either parity, at widths on and off bytes.
  const auto reference = [](Bytes row, const std::vector<YInt32>& runs, YUInt32 width) {
    YUInt64 x = 0;
    bool black = false;
    for (size_t i = 0; i < runs.size() && x < width; ++i, black = !black) {
      const YUInt64 end = std::min<YUInt64>(x + static_cast<YUInt64>(std::max(runs[i], 0)), width);
      for (; x < end; ++x) {
        const YUInt8 bit = static_cast<YUInt8>(0x80u >> (x % 8));
        row[x / 8] = static_cast<YUInt8>(black ? row[x / 8] | bit : row[x / 8] & ~bit);
      }
    }
    return row;
  };
  std::mt19937 random(20261224u);
  for (YUInt32 width : {1u, 7u, 8u, 9u, 15u, 16u, 17u, 63u, 64u, 65u, 127u, 128u, 129u, 200u, 1729u}) {
    SCOPED_TRACE(width);
    for (int trial = 0; trial < 300; ++trial) {
      Bytes row(static_cast<size_t>(width + 7) / 8 + 2);
      for (YUInt8& byte : row) byte = static_cast<YUInt8>(random());
      // Short runs mostly, long ones now and then.
      std::vector<YInt32> runs(random() % 12);
      for (YInt32& run : runs) {
        const YUInt32 kind = random() % 16;
        run = kind == 0 ? -static_cast<YInt32>(random() % 5)
                        : static_cast<YInt32>(kind < 12 ? random() % 20 : random() % (2 * width + 2));
      }
      Bytes filled = row;
      ymedia::YCcittFillRuns(filled.data(), runs.data(), runs.data() + runs.size(), width);
      ASSERT_EQ(reference(row, runs, width), filled) << "trial " << trial;
    }
  }
}

// The run form of the LZW decoder (one run of bytes, the strips and tiles
// of the reader) decodes every stream as the generic form does: the same
// bytes, the same count, and the bytes past them left as they were.  The
// streams: noisy and smooth images (short strings, most codes literals),
// flat ones (long strings), a full table, random codes of every width
// (Clears, undefined codes and the code being defined anywhere), each
// whole and cut short, into destinations short and long.
TEST(TiffCodec, LzwRunFormDecodesAsTheGenericForm) {
  std::mt19937 random(87);
  const auto noise = [&random](size_t size, int spread) {
    Bytes bytes(size);
    int value = 128;
    for (YUInt8& b : bytes) {
      value = std::clamp(value + static_cast<int>(random() % (2 * spread + 1)) - spread, 0, 255);
      b = static_cast<YUInt8>(value);
    }
    return bytes;
  };
  std::vector<std::pair<std::string, Bytes>> streams = {
      {"noise", LzwEncode(noise(20000, 60))},
      {"smooth", LzwEncode(noise(30000, 2))},
      {"flat", LzwEncode(Bytes(9000, 200))},
      {"patterned", LzwEncode(Patterned(3000))},
      {"full table", Literals(3900, false)},
  };
  for (int trial = 0; trial < 40; ++trial) {
    LzwWriter writer;
    const int codes = 50 + static_cast<int>(random() % 3000);
    for (int k = 0; k < codes; ++k) {
      const int width = 9 + static_cast<int>(random() % 4);
      const YUInt32 pick = random() % 100;
      // Mostly literals and low codes, as a stream of real strings has.
      const YUInt32 code =
          pick < 2 ? 256 : pick < 60 ? random() % 256 : pick < 95 ? 258 + random() % 64 : random() % 4096;
      writer.Put(code & ((1u << width) - 1), width);
    }
    streams.emplace_back("random " + std::to_string(trial), writer.Finish());
  }
  for (const auto& [name, stream] : streams) {
    for (size_t cut : {size_t{0}, size_t{1}, size_t{7}, stream.size() / 2}) {
      if (cut >= stream.size()) continue;
      const Bytes src(stream.begin(), stream.end() - static_cast<long>(cut));
      for (size_t dstSize : {size_t{1}, size_t{17}, size_t{2999}, size_t{40000}}) {
        SCOPED_TRACE(name + ", cut " + std::to_string(cut) + ", into " + std::to_string(dstSize));
        Bytes run(dstSize, 0xEE), generic(dstSize, 0xEE);
        YSizeType runWritten = 0, genericWritten = 0;
        Y_ASSERT_OK(ymedia::LzwDecodeRows(src.data(), src.size(), run.data(), dstSize, dstSize, 1, &runWritten));
        Y_ASSERT_OK(ymedia::LzwDecodeRunGeneric(src.data(), src.size(), generic.data(), dstSize, &genericWritten));
        ASSERT_EQ(genericWritten, runWritten);
        ASSERT_TRUE(generic == run);
      }
    }
  }
}

TEST(TiffCodec, RealPagesRoundTripThroughEveryEncoder) {
  Y_SKIP_WITHOUT_TEST_DATA();
  for (const char* name : {"images/testfax4.tiff", "refs/o-testfax3_bug54_1dnoEOL.tiff"}) {
    SCOPED_TRACE(name);
    std::vector<ReadResult> results = ReadAll(ReadFile(SuitePath(name)), 0, true, 1);
    ASSERT_FALSE(results.empty());
    Y_ASSERT_OK(results[0].result);
    const Bytes rows = Samples(results[0].image.get());
    YUInt32 width = 0, height = 0;
    Y_ASSERT_OK(YImageGetWidth(results[0].image.get(), &width));
    Y_ASSERT_OK(YImageGetHeight(results[0].image.get(), &height));
    const size_t stride = (width + 7) / 8;
    EXPECT_TRUE(rows == FaxDecode(true, Encode(true, rows, width, stride, 0), width, stride, 0, height)) << "G4";
    for (YUInt32 options : {0u, 1u, 4u, 5u}) {
      EXPECT_TRUE(rows == FaxDecode(false, Encode(false, rows, width, stride, options), width, stride, options, height))
          << "G3 options " << options;
    }
  }
}

}  // namespace
