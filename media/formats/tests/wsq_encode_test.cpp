// The WSQ writer against NIST's encoder (segment order, comment, filters,
// frame header, bin widths, size and quality of finger.raw at 0.75), and
// round trips through the framework: sizes, flat images, comments, flags,
// format detection and the one-call functions; the symbol counts of the
// entropy coder by its rules and against the Huffman table built for them.
#include "media/formats/tests/wsq_test_support.h"
#include "testing/shared.h"

#include <algorithm>
#include <map>

namespace {

using namespace wsqtest;
using ycore::ByteCursor;

// Encodes gray images in memory, cuts the result into marker segments, and checks it against a
// reference file or by decoding it again. Segments does the cutting, Find and Markers look things
// up in its result, and ReadFilters and Scaled turn segment bodies back into numbers through a
// cursor that each read moves on. The symbol tests at the end skip the file format: they run the
// symbol counter on bare coefficient blocks, then use its counts to predict the length of the
// coded data. Each test builds its own images and buffers.
struct Segment {
  YUInt16 marker;
  Bytes body;  // the bytes after the length
};

// The segments of a file, block data skipped.
std::vector<Segment> Segments(const Bytes& file) {
  std::vector<Segment> segments;
  size_t i = 0;
  while (i + 1 < file.size()) {
    // Inside coded data FF 00 is a stuffed data byte and FF B0 to FF B7 are restart markers, so
    // neither starts a segment. On FF FF the step is one byte, so that the second FF can still
    // open a marker.
    if (file[i] != 0xFF || file[i + 1] == 0x00 || file[i + 1] == 0xFF || (file[i + 1] >= 0xB0 && file[i + 1] <= 0xB7)) {
      ++i;
      continue;
    }
    const YUInt16 marker = static_cast<YUInt16>(0xFF00 | file[i + 1]);
    i += 2;
    Segment s{marker, {}};
    // SOI and EOI carry no length field; reading one for them would swallow the bytes of the next
    // segment.
    if (marker != ymedia::kWsqSoi && marker != ymedia::kWsqEoi && i + 1 < file.size()) {
      // The length is big-endian and counts its own two bytes: a length of 6 means 4 body bytes,
      // from i + 2 up to i + 6. The end is clamped to the file for a segment that is cut short.
      const size_t length = size_t{file[i]} << 8 | file[i + 1];
      s.body.assign(file.begin() + static_cast<std::ptrdiff_t>(i + 2),
                    file.begin() + static_cast<std::ptrdiff_t>(std::min(file.size(), i + length)));
      // After an SOB segment this lands on the coded data, which the test at the top of the loop
      // then steps through byte by byte.
      i += length;
    }
    segments.push_back(s);
  }
  return segments;
}

std::vector<YUInt16> Markers(const std::vector<Segment>& segments) {
  std::vector<YUInt16> markers;
  for (const Segment& s : segments) markers.push_back(s.marker);
  return markers;
}

// Returns the first segment with the marker, or null. The pointer goes into the caller's vector
// and dies with it.
const Segment* Find(const std::vector<Segment>& segments, YUInt16 marker) {
  for (const Segment& s : segments) {
    if (s.marker == marker) return &s;
  }
  return nullptr;
}

// The transmitted filter halves of a DTT body: low pass, then high pass.
void ReadFilters(const Bytes& body, std::vector<double>* pLow, std::vector<double>* pHigh) {
  ByteCursor c(body.data(), body.size());
  YUInt8 lowLength = 0, highLength = 0;
  c.ReadUInt8(&lowLength);
  c.ReadUInt8(&highLength);
  auto half = [&](YInt32 length, std::vector<double>* pOut) {
    // The filters are symmetric, so just the centre tap and one side are sent: 9 taps give 5
    // values, 7 taps give 4.
    for (YInt32 i = 0; i < (length + 1) / 2; ++i) {
      YUInt8 sign = 0, exponent = 0;
      YUInt32 mantissa = 0;
      c.ReadUInt8(&sign);
      c.ReadUInt8(&exponent);
      c.ReadUInt32BE(&mantissa);
      double v = mantissa;
      // The value is the mantissa divided by ten to the exponent: mantissa 5 with exponent 1 gives
      // 0.5. The sign travels in a byte of its own.
      for (YInt32 e = 0; e < exponent; ++e) v /= 10;
      pOut->push_back(sign ? -v : v);
    }
  };
  // Both calls read from the same cursor, so the low pass half has to be taken before the high
  // pass half.
  half(lowLength, pLow);
  half(highLength, pHigh);
}

// Reads one scaled decimal and leaves the cursor behind it, so the order of calls decides which
// field is read. The expecting check is used because a fatal one returns without a value, which a
// function returning double does not allow.
double Scaled(ByteCursor* pCursor) {
  double v = 0;
  Y_EXPECT_OK(ymedia::YWsqReadScaledValue(pCursor, &v));
  return v;
}

Bytes FingerRaw() { return ReadFile(DataPath("nist/imgtools/data/finger/gray/raw/finger.raw")); }

TEST(WsqEncode, MatchesNistEncoder) {
  WSQ_REQUIRE_DATA();
  const Bytes raw = FingerRaw();
  ASSERT_EQ(250000u, raw.size());
  Ref image;
  Y_ASSERT_OK(MakeGray(raw, 500, 500, 500, &image));
  Bytes ours;
  Y_ASSERT_OK(Encode(image.get(), nullptr, 0, &ours));
  const Bytes nist = ReadFile(DataPath("nist/imgtools/execs/cwsq/finger_nist.wsq"));
  const auto a = Segments(ours), b = Segments(nist);
  // Three SOB blocks (FFA3) share two Huffman tables (FFA6): the third block has no table before
  // it and uses one already sent.
  const std::vector<YUInt16> order = {0xFFA0, 0xFFA8, 0xFFA4, 0xFFA5, 0xFFA2, 0xFFA6,
                                      0xFFA3, 0xFFA6, 0xFFA3, 0xFFA3, 0xFFA1};
  EXPECT_EQ(order, Markers(a));
  EXPECT_EQ(order, Markers(b));
  // The comment: NIST's text and the final line feed.
  Bytes nistText = Find(b, 0xFFA8)->body;
  nistText.push_back('\n');
  EXPECT_EQ(std::string(nistText.begin(), nistText.end()),
            std::string(Find(a, 0xFFA8)->body.begin(), Find(a, 0xFFA8)->body.end()));
  // The filters.
  std::vector<double> low, high;
  ReadFilters(Find(a, 0xFFA4)->body, &low, &high);
  const std::vector<double> nistLow = {0.852698684, 0.377402842, -0.1106244028, -0.02384946495, 0.03782845661};
  const std::vector<double> nistHigh = {0.788485587, -0.4180922806, -0.04068941623, 0.0645388812};
  // The sizes are asserted first because the loops below index the NIST values by the length of
  // the lists that were read.
  ASSERT_EQ(nistLow.size(), low.size());
  ASSERT_EQ(nistHigh.size(), high.size());
  // The two encoders' taps differ slightly: NIST's second low pass tap is 0.377402842 where the
  // writer's is about 0.3774028556, some 1.4e-8 apart, well inside 1e-7.
  for (size_t i = 0; i < low.size(); ++i) EXPECT_NEAR(nistLow[i], low[i], 1e-7);
  for (size_t i = 0; i < high.size(); ++i) EXPECT_NEAR(nistHigh[i], high[i], 1e-7);
  // The frame header.
  const Bytes& sof = Find(a, 0xFFA2)->body;
  // Skips the black and white bytes and the 16-bit height and width, 6 bytes in all, to reach the
  // shift and then the scale.
  ByteCursor frame(sof.data() + 6, sof.size() - 6);
  // The field holds a decimal mantissa, 12359 over 100, so the tolerance covers nothing but
  // floating-point error; another last digit would fail.
  EXPECT_NEAR(123.59, Scaled(&frame), 1e-9);
  EXPECT_NEAR(0.9343, Scaled(&frame), 1e-9);
  // The bin widths.
  const Bytes& ours_dqt = Find(a, 0xFFA5)->body;
  const Bytes& nist_dqt = Find(b, 0xFFA5)->body;
  ByteCursor qa(ours_dqt.data(), ours_dqt.size()), qb(nist_dqt.data(), nist_dqt.size());
  EXPECT_NEAR(0.44, Scaled(&qa), 1e-12);
  // Read for its effect on the cursor: NIST's bin centre stands before the 64 pairs and is not
  // compared.
  Scaled(&qb);
  double worst = 0;
  for (int k = 0; k < 64; ++k) {
    // Each subband stores its bin width and then its zero bin width. Declarators are evaluated
    // from left to right, so the order of the names here is the order of the reads; swapping them
    // would mix up the two widths.
    const double qOurs = Scaled(&qa), zOurs = Scaled(&qa), qNist = Scaled(&qb), zNist = Scaled(&qb);
    SCOPED_TRACE(k);
    EXPECT_EQ(qNist == 0, qOurs == 0);
    // A width of 0 marks a subband that is not coded. Both files must agree on which those are,
    // and leaving here avoids dividing by 0 below.
    if (qNist == 0) continue;
    worst = std::max({worst, std::fabs(qOurs - qNist) / qNist, std::fabs(zOurs - zNist) / zNist});
    EXPECT_NEAR(qNist, qOurs, 1e-3 * qNist);
    EXPECT_NEAR(zNist, zOurs, 1e-3 * zNist);
    // The first four subbands share one width, which is also pinned to a fixed number, within
    // about 0.029.
    if (k < 4) {
      EXPECT_NEAR(29.187, qOurs, 1e-3 * 29.187);
    }
  }
  // Size and quality.
  Ref decoded, nistDecoded;
  Y_ASSERT_OK(Decode(ours, 0, nullptr, &decoded));
  Y_ASSERT_OK(Decode(nist, 0, nullptr, &nistDecoded));
  // Both decoded images are measured against the raw pixels, not against each other, so the two
  // figures can be compared as quality.
  const double psnr = Psnr(Pixels(decoded.get()), raw), nistPsnr = Psnr(Pixels(nistDecoded.get()), raw);
  std::printf("[ encode ] finger.raw at 0.75: %zu bytes (NIST %zu), PSNR %.3f dB (NIST %.3f dB), "
              "largest bin width difference %.2e relative\n",
              ours.size(), nist.size(), psnr, nistPsnr, worst);
  // Two percent of 22036 is about 441, so sizes from 21,596 to 22,476 bytes pass.
  EXPECT_NEAR(22036.0, double(ours.size()), 0.02 * 22036);
  EXPECT_GE(psnr, 28.75);
}

TEST(WsqEncode, RoundTripsThroughTheFramework) {
  struct Case {
    YUInt32 width, height;
    YResult code;
  };
  // 96 is the smallest side accepted and 95 is refused; 70000 does not fit the frame header's
  // 16-bit size fields. 545, 97 and 131 are odd, so their subbands split unevenly.
  for (const Case& c : {Case{96, 96, Y_OK}, Case{95, 200, Y_E_INVALID_ARGUMENT}, Case{70000, 100, Y_E_NOT_SUPPORTED},
                        Case{545, 548, Y_OK}, Case{97, 131, Y_OK}}) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    Bytes pixels(size_t{c.width} * c.height);
    // Values stay within 0 to 250. The large factor makes neighbouring pixels jump, and the row
    // term shifts the pattern from row to row, so the image has plenty of detail to code.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<YUInt8>((i * 7919 + i / c.width * 31) % 251);
    Ref image;
    Y_ASSERT_OK(MakeGray(pixels, c.width, c.height, 299.6f, &image));
    Bytes file;
    EXPECT_EQ(c.code, Encode(image.get(), nullptr, 0, &file));
    if (c.code != Y_OK) continue;
    EXPECT_EQ(0xFF, file[0]);
    EXPECT_EQ(0xA0, file[1]);
    EXPECT_EQ(0xFF, file[2]);
    EXPECT_EQ(0xA8, file[3]);
    Ref info, decoded;
    Y_ASSERT_OK(Decode(file, 0, &info, &decoded));
    YUInt32 width = 0, height = 0;
    YSingle resolution = 0;
    YImageGetWidth(decoded.get(), &width);
    YImageGetHeight(decoded.get(), &height);
    YImageGetHorzResolution(decoded.get(), &resolution);
    EXPECT_EQ(c.width, width);
    EXPECT_EQ(c.height, height);
    // The resolution comes back as a whole number: 299.6 was put in and 300 is read.
    EXPECT_EQ(300.0f, resolution);
  }
}

TEST(WsqEncode, PaddedRowsAndOtherFormats) {
  // A padded gray image and an RGB image of the same gray pixels code alike.
  const YUInt32 w = 120, h = 100;
  Ref padded, rgb;
  Y_ASSERT_OK(YImageCreate(ypfGrayscale8U, w, h, 160, 0, padded.out()));
  Y_ASSERT_OK(YImageCreate(ypfRgb8U, w, h, 0, 0, rgb.out()));
  void* pGray = nullptr;
  void* pRgb = nullptr;
  YSizeType rgbStride = 0;
  YImageGetPixelsPtr(padded.get(), &pGray);
  YImageGetPixelsPtr(rgb.get(), &pRgb);
  YImageGetStride(rgb.get(), &rgbStride);
  for (YUInt32 y = 0; y < h; ++y) {
    for (YUInt32 x = 0; x < w; ++x) {
      const YUInt8 v = static_cast<YUInt8>((x * x + y * 3) % 200 + 20);
      // Rows are 160 bytes apart for 120 pixels, so 40 bytes of each row are padding. A writer
      // that took the rows as contiguous would code other pixels than those of the RGB image.
      static_cast<YUInt8*>(pGray)[y * 160 + x] = v;
      YUInt8* p = static_cast<YUInt8*>(pRgb) + y * rgbStride + 3 * x;
      // Equal channels make the gray value independent of channel order.
      p[0] = p[1] = p[2] = v;
    }
  }
  Bytes a, b;
  Y_ASSERT_OK(Encode(padded.get(), nullptr, 0, &a));
  Y_ASSERT_OK(Encode(rgb.get(), nullptr, 0, &b));
  // Whole files are compared, so the tables and the comment have to match as well as the coded
  // pixels.
  EXPECT_EQ(a, b);
}

TEST(WsqEncode, FlatImageDecodesToItsValue) {
  // 0 and 255 are the ends of the pixel range, where a rounding error could not hide behind a
  // neighbouring value; the comparison allows no loss.
  for (YUInt8 value : {YUInt8{0}, YUInt8{77}, YUInt8{255}}) {
    Ref image, decoded;
    Y_ASSERT_OK(MakeGray(Bytes(128 * 100, value), 128, 100, 500, &image));
    Bytes file;
    Y_ASSERT_OK(Encode(image.get(), nullptr, 0, &file));
    Y_ASSERT_OK(Decode(file, 0, nullptr, &decoded));
    EXPECT_EQ(Bytes(128 * 100, value), Pixels(decoded.get()));
  }
}

// Every image the writer makes within the decoding limit reads back, with
// its size: uniform and near-uniform images leave most subbands uncoded
// (bin width 0), so a file of a few hundred bytes holds thousands of
// pixels a side, and the coefficients the coded subbands hold bound them.
TEST(WsqEncode, EveryImageItWritesReadsBack) {
  struct Case {
    YUInt32 width, height;
    bool nearUniform;  // one 16 x 16 patch differs
  };
  const Case cases[] = {{96, 96, false},   {1000, 1000, false}, {4600, 4600, false}, {6000, 2000, false},
                        {2000, 6000, true}, {4600, 4600, true},  {3000, 700, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << (c.nearUniform ? ", near-uniform" : ""));
    Bytes pixels(static_cast<size_t>(c.width) * c.height, 200);
    // The flag sits in the loop condition, so uniform images skip the painting. For 3000 x 700 the
    // patch starts at column 1000, row 350.
    for (YUInt32 y = 0; c.nearUniform && y < 16; ++y) {
      for (YUInt32 x = 0; x < 16; ++x) pixels[static_cast<size_t>(y + c.height / 2) * c.width + x + c.width / 3] = 40;
    }
    Ref image, decoded;
    Y_ASSERT_OK(MakeGray(pixels, c.width, c.height, 500, &image));
    Bytes file;
    Y_ASSERT_OK(Encode(image.get(), nullptr, 0, &file));
    Y_ASSERT_OK(Decode(file, 0, nullptr, &decoded));
    EXPECT_EQ(c.width, ymedia::ImageWidth(decoded.get()));
    EXPECT_EQ(c.height, ymedia::ImageHeight(decoded.get()));
  }
}

TEST(WsqEncode, CommentsFromTheInfo) {
  Ref image;
  Y_ASSERT_OK(MakeGray(Bytes(100 * 100, 128), 100, 100, 0, &image));
  // Every seventh pixel is darkened so that the image is not flat.
  for (YUInt32 i = 0; i < 100 * 100; i += 7) {
    void* p = nullptr;
    YImageGetPixelsPtr(image.get(), &p);
    static_cast<YUInt8*>(p)[i] = 30;
  }
  // HasNISTCom false: no comment, resolution 500.
  Ref info;
  Y_ASSERT_OK(YImageFormatCreateInfoForImage(WsqFormat(), image.get(), 0, info.out()));
  Y_ASSERT_OK(YWsqInfoSetHasNISTCom(info.get(), Y_FALSE));
  Bytes file;
  Y_ASSERT_OK(Encode(image.get(), info.get(), 0, &file));
  EXPECT_EQ(nullptr, Find(Segments(file), 0xFFA8));
  Ref readInfo, decoded, block;
  Y_ASSERT_OK(Decode(file, 0, &readInfo, &decoded));
  YSingle resolution = 0, bitRate = 0;
  // Starts as true, so reading false shows that the call below really stored a value.
  YBoolean has = Y_TRUE;
  YImageGetHorzResolution(decoded.get(), &resolution);
  YWsqInfoGetBitRate(readInfo.get(), &bitRate);
  YWsqInfoGetHasNISTCom(readInfo.get(), &has);
  // The image was made with resolution 0 and the file has no comment, so 500 here, like the rate
  // of 0.75 below, is a default.
  EXPECT_EQ(500.0f, resolution);
  EXPECT_EQ(0.75f, bitRate);
  EXPECT_FALSE(has);
  Y_ASSERT_OK(YWsqInfoGetNISTCom(readInfo.get(), block.out()));
  // Without a comment in the file the info still has a block. Its one item is the count, which
  // includes itself.
  EXPECT_EQ(std::string("NIST_COM 1\n"), [&] {
    Bytes s = SaveComment(block.get());
    return std::string(s.begin(), s.end());
  }());
  // The info's own items after the computed ones; the computed keys win.
  Y_ASSERT_OK(YWsqInfoSetHasNISTCom(info.get(), Y_TRUE));
  Y_ASSERT_OK(YWsqInfoSetBitRate(info.get(), 1.5f));
  // The block is changed in place: nothing hands it back to the info, yet the next encode picks up
  // SCANNER.
  Y_ASSERT_OK(YWsqInfoGetNISTCom(info.get(), block.out()));
  Y_ASSERT_OK(YNistComAddA(block.get(), "PPI", "1000"));
  Y_ASSERT_OK(YNistComAddA(block.get(), "SCANNER", "X"));
  Y_ASSERT_OK(Encode(image.get(), info.get(), 0, &file));
  // The body is copied within this statement because the temporary vector that Find points into is
  // gone after it.
  const Bytes text = Find(Segments(file), 0xFFA8)->body;
  // The count of 10 covers the NIST_COM line itself. The PPI of 1000 added above loses to the
  // computed 500.
  EXPECT_EQ("NIST_COM 10\nPIX_WIDTH 100\nPIX_HEIGHT 100\nPIX_DEPTH 8\nPPI 500\nLOSSY 1\nCOLORSPACE GRAY\n"
            "COMPRESSION WSQ\nWSQ_BITRATE 1.500000\nSCANNER X\n",
            std::string(text.begin(), text.end()));
  Y_ASSERT_OK(Decode(file, 0, &readInfo, &decoded));
  YWsqInfoGetBitRate(readInfo.get(), &bitRate);
  EXPECT_EQ(1.5f, bitRate);
  // A key the rules refuse fails the write.
  Y_ASSERT_OK(YWsqInfoSetBitRate(info.get(), 8));
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YWsqInfoSetBitRate(info.get(), 8.01f));
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YWsqInfoSetBitRate(info.get(), 0));
  // NaN compares false with everything, so a range check written as "below or above" would let it
  // through; it needs its own case.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YWsqInfoSetBitRate(info.get(), std::nanf("")));
  // The refused calls must leave the last accepted rate, 8, in place.
  Y_ASSERT_OK(YWsqInfoGetBitRate(info.get(), &bitRate));
  EXPECT_EQ(8.0f, bitRate);
}

TEST(WsqEncode, TableAndDataOnlyFlags) {
  Bytes pixels(128 * 128);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<YUInt8>((i * 13) % 256);
  Ref image;
  Y_ASSERT_OK(MakeGray(pixels, 128, 128, 500, &image));
  Bytes tables, data, both;
  Y_ASSERT_OK(Encode(image.get(), nullptr, ymedia::kWsqNoImageData, &tables));
  EXPECT_EQ((std::vector<YUInt16>{0xFFA0, 0xFFA8, 0xFFA4, 0xFFA5, 0xFFA6, 0xFFA6, 0xFFA1}), Markers(Segments(tables)));
  // On writing, this flag gives the frame and blocks without their tables; on reading, further
  // down, the same flag asks for the tables alone.
  Y_ASSERT_OK(Encode(image.get(), nullptr, ymedia::kWsqTablesOnly, &data));
  EXPECT_EQ((std::vector<YUInt16>{0xFFA0, 0xFFA2, 0xFFA3, 0xFFA3, 0xFFA3, 0xFFA1}), Markers(Segments(data)));
  // Together the flags would leave nothing to write, which is refused.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT,
            Encode(image.get(), nullptr, ymedia::kWsqTablesOnly | ymedia::kWsqNoImageData, &both));
  // The tables-only stream reads back as tables alone, without an image.
  Ref info;
  Ref buffer;
  Y_ASSERT_OK(YBufferCreateFromPtr(tables.data(), tables.size(), Y_FALSE, buffer.out()));
  Y_EXPECT_OK(YImageCreateFromBuffer(buffer.get(), WsqFormat(), ymedia::kWsqTablesOnly, nullptr, info.out(), nullptr));
  EXPECT_EQ(Y_E_FILE_FORMAT, YImageCreateFromBuffer(buffer.get(), WsqFormat(), 0, nullptr, info.out(), nullptr));
  EXPECT_EQ("WSQ SOF marker not found", ytest::LastMessage());
}

TEST(WsqEncode, DetectionAndOneCallFunctions) {
  Bytes pixels(100 * 100);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<YUInt8>((i * i) % 256);
  Ref image, loaded;
  Y_ASSERT_OK(MakeGray(pixels, 100, 100, 500, &image));
  void* p = nullptr;
  // A value other than 0, so that the check below proves a failed save resets the size.
  YSizeType size = 123;
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YWsqSaveImageToMemory(image.get(), 0, &p, &size));
  EXPECT_EQ(nullptr, p);
  EXPECT_EQ(0u, size);
  Y_ASSERT_OK(YWsqSaveImageToMemory(image.get(), 2.0f, &p, &size));
  Y_ASSERT_OK(YWsqLoadImageFromMemory(p, size, loaded.out()));
  // Detection picks WSQ for FF A0.
  Ref buffer, detected, info;
  Y_ASSERT_OK(YBufferCreateFromPtr(p, size, Y_FALSE, buffer.out()));
  // A null format asks for detection; the type of the info that comes back tells which format was
  // chosen.
  Y_ASSERT_OK(YImageCreateFromBuffer(buffer.get(), nullptr, 0, nullptr, info.out(), detected.out()));
  YBoolean isWsq = Y_FALSE;
  Y_ASSERT_OK(YTypeIsInstanceByTypeOf(YWsqInfoTypeOf, info.get(), &isWsq));
  EXPECT_TRUE(isWsq);
  // The caller owns the saved bytes and frees them, here after the last load that reads them.
  YMemoryFree(p);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YWsqLoadImageFromMemory(nullptr, 0, nullptr));
}

}  // namespace

namespace {

using namespace wsqtest;

struct SymbolCase {
  const char* name;
  std::vector<YInt16> block;
  std::map<YInt32, YInt32> symbols;  // symbol: count
};

std::vector<YInt16> Zeros(size_t n, std::vector<YInt16> after = {}) {
  std::vector<YInt16> block(n, 0);
  block.insert(block.end(), after.begin(), after.end());
  return block;
}

TEST(WsqSymbols, EachCoefficientAndZeroRunCountsAsItsSymbol) {
  // A value v from -73 to 74 is symbol 180 + v: 5 gives 185 and -73 gives 107, while -74 would hit
  // 106, which means a long run. Larger values use 101 and 102 (positive, negative) up to 255 and
  // 103 and 104 beyond. Runs up to 100 are their own symbol, then 105 up to 255 and 106 up to
  // 65535. A longer run is split: 65636 zeros count as 106 for 65535 and 105 for the other 101.
  const SymbolCase kCases[] = {
      {"nothing", {}, {}},
      {"small values", {5, -73, 74, 1, -1}, {{185, 1}, {107, 1}, {254, 1}, {181, 1}, {179, 1}}},
      {"8-bit escapes", {75, 255, -74, -255}, {{101, 2}, {102, 2}}},
      {"16-bit escapes", {256, 32767, -256, -32768}, {{103, 2}, {104, 2}}},
      {"a zero at the end", {3, 0}, {{183, 1}, {1, 1}}},
      {"a run before a value", Zeros(2, {3}), {{2, 1}, {183, 1}}},
      {"a run of 100", Zeros(100, {7}), {{100, 1}, {187, 1}}},
      {"a run of 101", Zeros(101), {{105, 1}}},
      {"a run of 255", Zeros(255, {9}), {{105, 1}, {189, 1}}},
      {"a run of 256", Zeros(256), {{106, 1}}},
      {"a run of 65535", Zeros(65535, {2}), {{106, 1}, {182, 1}}},
      {"a run of 65536 starts a second run", Zeros(65536), {{106, 1}, {1, 1}}},
      {"a run of 65535 + 101", Zeros(65535 + 101), {{106, 1}, {105, 1}}},
      {"a run of 3 x 65535", Zeros(3 * 65535, {-2}), {{106, 3}, {178, 1}}},
  };
  for (const SymbolCase& c : kCases) {
    SCOPED_TRACE(c.name);
    std::vector<YInt32> frequencies(257, 0);
    frequencies[256] = 1;  // counts are added to what is there
    frequencies[185] = 4;
    // An empty block may be null; further down, null with a size of 1 is refused.
    Y_ASSERT_OK(ymedia::YWsqCountSymbols(c.block.empty() ? nullptr : c.block.data(), c.block.size(),
                                         frequencies.data()));
    std::map<YInt32, YInt32> expected = c.symbols;
    expected[256] += 1;
    expected[185] += 4;
    std::map<YInt32, YInt32> counted;
    for (YInt32 s = 0; s < 257; s++) {
      // Zero counts are left out to match the sparse map, so a symbol counted by mistake shows up
      // as an extra key.
      if (frequencies[s] != 0) counted[s] = frequencies[s];
    }
    EXPECT_EQ(expected, counted);
  }
  std::vector<YInt32> frequencies(257, 0);
  const YInt16 one = 1;
  EXPECT_EQ(Y_E_ARGUMENT_NULL, ymedia::YWsqCountSymbols(&one, 1, nullptr));
  EXPECT_EQ("arFrequencies is NULL", ytest::TakeLastMessage());
  EXPECT_EQ(Y_E_ARGUMENT_NULL, ymedia::YWsqCountSymbols(nullptr, 1, frequencies.data()));
  EXPECT_EQ("arBlock is NULL", ytest::TakeLastMessage());
}

TEST(WsqSymbols, TheCountsAreTheOnesTheHuffmanTableIsBuiltFrom) {
  WSQ_REQUIRE_DATA();
  // The quantized coefficients of a real file, cut into blocks, and a block
  // of every escape and run length.
  Ref info, image;
  Y_ASSERT_OK(Decode(ReadFile(DataPath("nist/imgtools/data/finger/gray/wsq/finger.wsq")),
                     ymedia::kWsqKeepCoefficients, &info, &image));
  // A call without a buffer returns the number of coefficients, which sizes the vector for the
  // second call.
  std::vector<YInt16> coefficients(static_cast<size_t>(YWsqInfoGetBinIndex(info.get(), nullptr, 0)));
  ASSERT_EQ(250000u, coefficients.size());
  ASSERT_EQ(250000, YWsqInfoGetBinIndex(info.get(), coefficients.data(), 250000));
  // The second case list entry for this data cuts its 70,308 values at 23,436, inside the long
  // run: 23,129 zeros end the first block and 46,871 begin the second, each counted as a run of
  // its own.
  std::vector<YInt16> escapes = Zeros(300, {-300, 300, -100, 100, 0, 0, -5});
  const std::vector<YInt16> longRun = Zeros(70000, {12});
  escapes.insert(escapes.end(), longRun.begin(), longRun.end());
  struct Case {
    const char* name;
    std::vector<YInt16> coefficients;
    // The sizes must add up to the number of coefficients, since the blocks are taken one after
    // another.
    std::vector<YSizeType> sizes;
  };
  const Case kCases[] = {
      {"the file's coefficients in three blocks", coefficients, {1000, 149000, 100000}},
      {"the file's first subbands", std::vector<YInt16>(coefficients.begin(), coefficients.begin() + 4096), {4096}},
      {"escapes and long runs", escapes, {escapes.size() / 3, escapes.size() - escapes.size() / 3}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ymedia::WsqHuffmanTable table;
    Y_ASSERT_OK(ymedia::YWsqBuildHuffmanTable(c.coefficients.data(), c.sizes.data(),
                                              static_cast<YInt32>(c.sizes.size()), &table));
    ycore::Ref<HYStream> stream;
    ycore::Ref<HYBinaryWriter> writer;
    Y_ASSERT_OK(YMemoryStreamCreate(stream.out()));
    Y_ASSERT_OK(YBinaryWriterCreate(stream.get(), yboBigEndian, writer.out()));
    std::vector<YInt32> all(257, 0);
    const YInt16* p = c.coefficients.data();
    for (YSizeType size : c.sizes) {
      // Fresh for each block, because the counter adds to what it finds and the size check needs
      // this block alone.
      std::vector<YInt32> frequencies(257, 0);
      Y_ASSERT_OK(ymedia::YWsqCountSymbols(p, size, frequencies.data()));
      // The block's coded bits: each counted symbol's code and its raw bits.
      YUInt64 bits = 0;
      for (YInt32 s = 0; s < 256; s++) {
        // Escapes and long runs are followed by their value in plain bits: 300 is the code of 103
        // plus 16 bits, a run of 200 the code of 105 plus 8.
        const YInt32 raw = s == 101 || s == 102 || s == 105 ? 8 : s == 103 || s == 104 || s == 106 ? 16 : 0;
        bits += static_cast<YUInt64>(frequencies[s]) * static_cast<YUInt64>(table.Codes[s].Length + raw);
        all[s] += frequencies[s];
      }
      // Room for the worst case: a 16-bit code with 16 raw bits is 4 bytes a coefficient, and
      // stuffing can double that to 8.
      std::vector<YUInt8> output(8 * size + 8);
      YSizeType written = 0;
      Y_ASSERT_OK(ymedia::YWsqEncodeBlock(writer.get(), 0, &table, p, size, output.data(), output.size(), &written));
      // Every 0xFF byte of the coded data is followed by a stuffed 0.
      const YSizeType stuffed = static_cast<YSizeType>(std::count(output.begin(), output.begin() + written, 0xFF));
      // The last byte is filled up, so 17 bits take 3 bytes. Stuffed zeros are no part of the
      // counted bits and are taken off first.
      EXPECT_EQ((bits + 7) / 8, written - stuffed) << size;
      p += size;
    }
    // The table codes exactly the symbols counted.
    for (YInt32 s = 0; s < 256; s++) {
      // Length 0 means the symbol has no code. The check runs both ways: a counted symbol needs a
      // code, and one that does not occur in any block must not have one.
      EXPECT_EQ(all[s] != 0, table.Codes[s].Length != 0) << s;
    }
  }
}

}  // namespace
