// Hand-made WSQ streams that must fail cleanly or decode without a sanitizer
// report: oversized tables and frames, long filters on a small frame, a zero
// scale, restart markers that skip intervals and 16-bit escapes with the
// largest bin width.
#include "media/formats/tests/wsq_test_support.h"

#include "core/runtime/tests/test_support.h"
#include "testing/shared.h"

namespace {

using namespace wsqtest;

void Put16(Bytes* p, YUInt32 v) {
  p->push_back(static_cast<YUInt8>(v >> 8));
  p->push_back(static_cast<YUInt8>(v));
}

// A segment: marker, length, body.
void Segment(Bytes* p, YUInt16 marker, const Bytes& body) {
  Put16(p, marker);
  Put16(p, static_cast<YUInt32>(body.size() + 2));
  p->insert(p->end(), body.begin(), body.end());
}

Bytes FrameBody(YUInt32 width, YUInt32 height, YUInt16 rScaleMantissa = 9343) {
  Bytes b = {0, 255};
  Put16(&b, height);
  Put16(&b, width);
  b.push_back(2);  // MShift 123.59
  Put16(&b, 12359);
  b.push_back(4);  // RScale
  Put16(&b, rScaleMantissa);
  b.push_back(2);
  Put16(&b, 0x1234);
  return b;
}

// DQT: centre 0.44, every coded subband with bin width q and zero bin 1.2 q.
Bytes QuantizationBody(YUInt16 qMantissa, YUInt8 qExponent) {
  Bytes b = {2};
  Put16(&b, 44);
  for (int k = 0; k < 64; ++k) {
    b.push_back(qExponent);
    Put16(&b, k < 60 ? qMantissa : 0);
    b.push_back(qExponent);
    Put16(&b, k < 60 ? static_cast<YUInt16>(qMantissa < 54612 ? qMantissa * 6 / 5 : 65535) : 0);
  }
  return b;
}

// DTT: analysis halves of the given lengths, every tap 0.1 (centre 0.5).
Bytes TransformBody(YUInt8 lowLength, YUInt8 highLength) {
  Bytes b = {lowLength, highLength};
  for (YUInt8 length : {lowLength, highLength}) {
    for (int i = 0; i < (length + 1) / 2; ++i) {
      b.push_back(0);
      b.push_back(1);
      const YUInt32 m = i == 0 ? 5 : 1;
      Put16(&b, m >> 16);
      Put16(&b, m & 0xFFFF);
    }
  }
  return b;
}

// The 9/7 filters as the writer sends them.
Bytes StandardTransformBody() {
  Bytes b = {9, 7};
  const double low[5] = {0.852698679009, 0.377402855613, -0.110624404418, -0.023849465020, 0.037828455507};
  const double high[4] = {0.788485616406, -0.418092273222, -0.040689417609, 0.064538882629};
  auto put = [&](double v) {
    b.push_back(v < 0 ? 1 : 0);
    b.push_back(9);
    const YUInt32 m = static_cast<YUInt32>(std::fabs(v) * 1e9 + 0.5);
    Put16(&b, m >> 16);
    Put16(&b, m & 0xFFFF);
  };
  for (double v : low) put(v);
  for (double v : high) put(v);
  return b;
}

// Huffman table 0: three 2-bit codes 00, 01, 10 for the given symbols.
Bytes HuffmanBody(YUInt8 s0, YUInt8 s1, YUInt8 s2) {
  Bytes b = {0, 0, 3};
  b.resize(17, 0);
  b.push_back(s0);
  b.push_back(s1);
  b.push_back(s2);
  return b;
}

// Entropy-coded bits with stuffing; markers go in between.
struct BitSink {
  Bytes* out;
  YUInt32 current = 0;
  int filled = 0;
  void Put(YUInt32 bits, int count) {
    for (int i = count - 1; i >= 0; --i) {
      current = (current << 1) | ((bits >> i) & 1);
      if (++filled == 8) Flush();
    }
  }
  void Flush() {
    out->push_back(static_cast<YUInt8>(current));
    if ((current & 0xFF) == 0xFF) out->push_back(0);
    current = 0;
    filled = 0;
  }
  void Finish() {
    while (filled != 0) Put(1, 1);
  }
};

Bytes Start(YUInt32 width, YUInt32 height, const Bytes& dqt, const Bytes& dht, YUInt16 restart) {
  Bytes f = {0xFF, 0xA0};
  Segment(&f, 0xFFA4, StandardTransformBody());
  Segment(&f, 0xFFA5, dqt);
  Segment(&f, 0xFFA6, dht);
  if (restart != 0) {
    Bytes dri;
    Put16(&dri, restart);
    Segment(&f, 0xFFA7, dri);
  }
  Segment(&f, 0xFFA2, FrameBody(width, height));
  Segment(&f, 0xFFA3, {0});
  return f;
}

TEST(WsqFault, MalformedHeadersFailCleanly) {
  struct Case {
    const char* name;
    Bytes file;
    YResult code;
    const char* message;
  };
  Bytes dht300 = {0xFF, 0xA0};
  {
    Bytes body = {0};
    for (int i = 0; i < 16; ++i) body.push_back(i < 15 ? 20 : 0);  // 300 values
    body.resize(body.size() + 300, 0);
    Segment(&dht300, 0xFFA6, body);
  }
  Bytes zeroWidth = {0xFF, 0xA0};
  Segment(&zeroWidth, 0xFFA2, FrameBody(0, 500));
  zeroWidth.insert(zeroWidth.end(), {0xFF, 0xA1});
  Bytes huge = {0xFF, 0xA0};
  Segment(&huge, 0xFFA2, FrameBody(65535, 65535));
  huge.insert(huge.end(), {0xFF, 0xA1});
  Bytes small = {0xFF, 0xA0};
  Segment(&small, 0xFFA2, FrameBody(80, 400));
  small.insert(small.end(), {0xFF, 0xA1});
  Bytes longDtt = {0xFF, 0xA0};
  {
    Bytes body = TransformBody(9, 7);
    body.push_back(0);
    Segment(&longDtt, 0xFFA4, body);
  }
  Bytes zeroDtt = {0xFF, 0xA0};
  Segment(&zeroDtt, 0xFFA4, {0, 7});
  Bytes noSoi = {0xFF, 0xA1};
  Bytes badMarker = {0xFF, 0xA0, 0xFF, 0xC0};
  Bytes selector = Start(96, 96, QuantizationBody(100, 2), HuffmanBody(181, 1, 100), 0);
  selector[selector.size() - 1] = 3;  // table 3, never defined, falls back to 0
  Bytes undefined = {0xFF, 0xA0};
  Segment(&undefined, 0xFFA2, FrameBody(96, 96));
  Segment(&undefined, 0xFFA3, {1});
  const Case cases[] = {
      {"DHT of 300 values", dht300, Y_E_FILE_FORMAT, "WSQ Huffman table holds more than 256 values"},
      {"SOF 0 x 500", zeroWidth, Y_E_NOT_SUPPORTED, "One of WSQ image dimensions is too small"},
      {"SOF 65535 x 65535", huge, Y_E_NOT_SUPPORTED, "Image dimensions exceed the decoding limit"},
      {"SOF 80 x 400", small, Y_E_NOT_SUPPORTED, "One of WSQ image dimensions is too small"},
      {"DTT one byte long", longDtt, Y_E_FILE_FORMAT, "WSQ transform table length is greater than expected"},
      {"DTT of length 0", zeroDtt, Y_E_FILE_FORMAT, "WSQ transform table length is less than expected"},
      {"no SOI", noSoi, Y_E_FILE_FORMAT, "WSQ SOI marker not found"},
      {"bad marker", badMarker, Y_E_FILE_FORMAT, "Invalid WSQ marker"},
      {"undefined table", undefined, Y_E_FILE_FORMAT, "WSQ Huffman table undefined"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ref info, image;
    EXPECT_EQ(c.code, Decode(c.file, 0, &info, &image));
    EXPECT_EQ(c.message, ytest::LastMessage());
    EXPECT_EQ(nullptr, image.get());
  }
  // Fill bytes before a marker are skipped; a selector of an undefined table
  // uses table 0 (the data ends early: the rest stays zero).
  Bytes filled = selector;
  filled.insert(filled.end(), {0x00, 0xFF, 0xA1});
  filled.insert(filled.begin() + 1, 0xFF);
  Ref image;
  Y_EXPECT_OK(Decode(filled, 0, nullptr, &image));
}

// A frame's size is bounded before the decoder allocates anything: every
// block it needs counts against the decoding limit, and a size whose coded
// subbands (bin width not 0) the bytes that follow could not fill, even at
// the longest zero runs and restart skips, is refused, also where the
// quantization table comes after the frame, between the blocks.
TEST(WsqFault, DeclaredSizesAreBoundedBeforeAnyAllocation) {
  struct Case {
    const char* name;
    YUInt32 width, height;
    size_t dataBytes;
    YResult code;
    const char* message;
  };
  const Case cases[] = {
      {"65535 x 16383", 65535, 16383, 1700, Y_E_NOT_SUPPORTED, "Image dimensions exceed the decoding limit"},
      {"65535 x 65535", 65535, 65535, 1700, Y_E_NOT_SUPPORTED, "Image dimensions exceed the decoding limit"},
      {"9000 x 9000 from 10 bytes", 9000, 9000, 10, Y_E_FILE_FORMAT, "WSQ data is too short for the image dimensions"},
      {"4000 x 4000 from 2 bytes", 4000, 4000, 2, Y_E_FILE_FORMAT, "WSQ data is too short for the image dimensions"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes f = Start(c.width, c.height, QuantizationBody(100, 2), HuffmanBody(181, 1, 100), 0);
    f.resize(f.size() + c.dataBytes, 0x55);
    f.insert(f.end(), {0xFF, 0xA1});
    ytest::RequestCap cap(YSizeType{64} << 20);
    Ref info, image;
    EXPECT_EQ(c.code, Decode(f, 0, &info, &image));
    EXPECT_EQ(c.message, ytest::LastMessage());
    EXPECT_EQ(nullptr, image.get());
    EXPECT_EQ(0, cap.refused());
    if (c.code != Y_E_FILE_FORMAT) continue;
    // The same with the quantization table after the frame header.
    Bytes late = {0xFF, 0xA0};
    Segment(&late, 0xFFA4, StandardTransformBody());
    Segment(&late, 0xFFA6, HuffmanBody(181, 1, 100));
    Segment(&late, 0xFFA2, FrameBody(c.width, c.height));
    Segment(&late, 0xFFA5, QuantizationBody(100, 2));
    Segment(&late, 0xFFA3, {0});
    late.resize(late.size() + c.dataBytes, 0x55);
    late.insert(late.end(), {0xFF, 0xA1});
    EXPECT_EQ(c.code, Decode(late, 0, &info, &image));
    EXPECT_EQ(c.message, ytest::LastMessage());
    EXPECT_EQ(0, cap.refused());
  }
  // The limit counts every block of a 96 x 96 image: 10 bytes a pixel for the
  // coefficients and the float image, 96 x 96 for the image, and the inverse
  // transform's 8 x (96 x 32 + 2 x 96 + 2 x 256) bytes.
  const YUInt64 total = 96 * 96 * 10 + 96 * 96 + 8 * (96 * 32 + 2 * 96 + 2 * 256);
  Bytes f = Start(96, 96, QuantizationBody(100, 2), HuffmanBody(181, 1, 100), 0);
  f.insert(f.end(), {0x00, 0xFF, 0xA1});
  const YUInt64 saved = ymedia::gDecodingLimit.exchange(total - 1);
  Ref image;
  EXPECT_EQ(Y_E_NOT_SUPPORTED, Decode(f, 0, nullptr, &image));
  ymedia::gDecodingLimit.store(total);
  Y_EXPECT_OK(Decode(f, 0, nullptr, &image));
  ymedia::gDecodingLimit.store(saved);
  // A real file decodes under the cap.
  WSQ_REQUIRE_DATA();
  ytest::RequestCap cap(YSizeType{64} << 20);
  Y_EXPECT_OK(Decode(ReadFile(DataPath("nist/imgtools/data/finger/gray/wsq/finger.wsq")), 0, nullptr, &image));
  EXPECT_NE(nullptr, image.get());
  EXPECT_EQ(0, cap.refused());
}

// The quantized coefficients take no more memory than the coded bytes can
// describe at the longest zero run (30,840 coefficients a byte): 1,024-byte
// files that state 65,535 x 1,144 pixels, within what restart skips could
// reach from their data, are refused with no allocation over 64 MiB (the
// whole array would take 150 MB), whether their data fails at once, after
// zero runs or after restart markers that skip intervals.
TEST(WsqFault, CoefficientsTakeOnlyWhatTheDataCanDescribe) {
  struct Case {
    const char* name;
    YUInt16 restart;
    Bytes data;  // the coded bytes after the first SOB, padded to the file's 1,024 bytes with 0xFE
  };
  Bytes skips;
  for (int i = 0; i < 40; ++i) skips.insert(skips.end(), {0x3F, 0xFF, 0xB0});  // +1, then 8 intervals on
  const Case cases[] = {
      {"a code that never completes", 0, {}},
      {"zero runs, then a code that never completes", 0, Bytes(400, 0xAA)},
      {"restart skips, then a code that never completes", 65535, skips},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes f = Start(65535, 1144, QuantizationBody(100, 2), HuffmanBody(181, 1, 100), c.restart);
    f.insert(f.end(), c.data.begin(), c.data.end());
    ASSERT_LT(f.size(), 1022u);
    f.resize(1022, 0xFE);
    f.insert(f.end(), {0xFF, 0xA1});
    ytest::RequestCap cap(YSizeType{64} << 20);
    Ref info, image;
    EXPECT_EQ(Y_E_FILE_FORMAT, Decode(f, 0, &info, &image));
    EXPECT_EQ(nullptr, image.get());
    EXPECT_EQ(0, cap.refused());
  }
  // Values that restart skips place past what the data could describe are
  // kept and put in their places: a 1,024 x 1,024 frame from 17 coded bytes
  // (an array of 524,280 places) with restart intervals of 65,535 gets +1 at
  // 0, at 65,535 (RST0), 589,815 (RST0 again: 8 intervals on) and 655,350
  // (RST1).
  Bytes f = Start(1024, 1024, QuantizationBody(100, 2), HuffmanBody(181, 1, 100), 65535);
  const size_t coded = f.size() - 5;  // from the SOB segment on
  f.insert(f.end(), {0x3F, 0xFF, 0xB0, 0x3F, 0xFF, 0xB0, 0x3F, 0xFF, 0xB1, 0x3F, 0xFF, 0xA1});
  ASSERT_EQ(17u, f.size() - coded);
  Ref info, image;
  Y_ASSERT_OK(Decode(f, ymedia::kWsqKeepCoefficients, &info, &image));
  std::vector<YInt16> bins(1024 * 1024);
  ASSERT_EQ(1024 * 1024, YWsqInfoGetBinIndex(info.get(), bins.data(), 1024 * 1024));
  for (int i = 0; i < 1024 * 1024; ++i) {
    const bool one = i == 0 || i == 65535 || i == 589815 || i == 655350;
    ASSERT_EQ(one ? 1 : 0, bins[i]) << i;
  }
}

// Restart intervals of 1000 coefficients; interval 0 holds 500 coefficients
// of +1 before RST0, interval 1 is whole, RST2 skips interval 2, interval 3
// is whole: the missing coefficients stay zero.
TEST(WsqFault, RestartMarkersThatSkipIntervals) {
  Bytes f = Start(96, 96, QuantizationBody(100, 2), HuffmanBody(181, 1, 100), 1000);
  BitSink bits{&f};
  auto ones = [&](int count) {
    for (int i = 0; i < count; ++i) bits.Put(0, 2);
    bits.Finish();
  };
  ones(500);
  f.insert(f.end(), {0xFF, 0xB0});
  ones(1000);
  f.insert(f.end(), {0xFF, 0xB2});
  ones(1000);
  f.insert(f.end(), {0xFF, 0xA1});
  Ref info, image;
  Y_ASSERT_OK(Decode(f, ymedia::kWsqKeepCoefficients, &info, &image));
  std::vector<YInt16> bins(96 * 96);
  ASSERT_EQ(96 * 96, YWsqInfoGetBinIndex(info.get(), bins.data(), 96 * 96));
  for (int i = 0; i < 96 * 96; ++i) {
    const bool one = i < 500 || (i >= 1000 && i < 2000) || (i >= 3000 && i < 4000);
    ASSERT_EQ(one ? 1 : 0, bins[i]) << i;
  }
  // A restart marker that would move past the end fails.
  Bytes g = Start(96, 96, QuantizationBody(100, 2), HuffmanBody(181, 1, 100), 9000);
  BitSink more{&g};
  more.Put(0, 2);
  more.Finish();
  g.insert(g.end(), {0xFF, 0xB3});
  g.insert(g.end(), {0x00, 0xFF, 0xA1});
  EXPECT_EQ(Y_E_FILE_FORMAT, Decode(g, 0, nullptr, &image));
}

// 16-bit escapes of 65535 with a bin width of 65535: far outside any pixel
// range, clamped without undefined conversions.
TEST(WsqFault, LargeEscapesAndScales) {
  for (YUInt16 rScale : {YUInt16{9343}, YUInt16{0}}) {
    Bytes f = {0xFF, 0xA0};
    Segment(&f, 0xFFA4, StandardTransformBody());
    Segment(&f, 0xFFA5, QuantizationBody(65535, 0));
    Segment(&f, 0xFFA6, HuffmanBody(103, 104, 100));
    Segment(&f, 0xFFA2, FrameBody(96, 96, rScale));
    Segment(&f, 0xFFA3, {0});
    BitSink bits{&f};
    for (int i = 0; i < 3000; ++i) {
      bits.Put(i % 3 == 0 ? 1 : 0, 2);  // 103 or 104
      bits.Put(0xFFFF, 16);
    }
    bits.Finish();
    f.insert(f.end(), {0xFF, 0xA1});
    Ref info, image;
    Y_ASSERT_OK(Decode(f, 0, &info, &image));
    const Bytes pixels = Pixels(image.get());
    if (rScale == 0) {
      EXPECT_EQ(Bytes(pixels.size(), 124), pixels);  // MShift + 0.5
    }
  }
}

// Filters of 255 taps on a 96 x 96 frame: every line is shorter than the
// filter's reach.
TEST(WsqFault, LongFiltersOnASmallFrame) {
  Bytes f = {0xFF, 0xA0};
  Segment(&f, 0xFFA4, TransformBody(255, 255));
  Segment(&f, 0xFFA5, QuantizationBody(100, 2));
  Segment(&f, 0xFFA6, HuffmanBody(181, 1, 100));
  Segment(&f, 0xFFA2, FrameBody(96, 96));
  Segment(&f, 0xFFA3, {0});
  BitSink bits{&f};
  for (int i = 0; i < 96 * 96; ++i) bits.Put(i % 2, 2);
  bits.Finish();
  f.insert(f.end(), {0xFF, 0xA1});
  Ref image;
  Y_EXPECT_OK(Decode(f, 0, nullptr, &image));
  Bytes even = f;
  even[6] = 254;  // an even first filter length: the table no longer fits its segment
  EXPECT_NE(Y_OK, Decode(even, 0, nullptr, &image));
}

TEST(WsqFault, CheckImageRules) {
  struct Case {
    YPixelFormat format;
    YUInt32 width, height;
    YResult code;
  };
  for (const Case& c : {Case{ypfGrayscale8U, 96, 96, Y_OK}, Case{ypfGrayscale8U, 95, 200, Y_E_INVALID_ARGUMENT},
                        Case{ypfGrayscale8U, 70000, 100, Y_E_NOT_SUPPORTED}, Case{ypfRgb8U, 200, 96, Y_OK}}) {
    Ref image;
    Y_ASSERT_OK(YImageCreate(c.format, c.width, c.height, 0, 0, image.out()));
    EXPECT_EQ(c.code, YWsqCheckImage(nullptr, image.get(), 0));
  }
  // Trees: the 64 subbands tile the image once, for odd and even sizes.
  for (YInt32 w : {96, 97, 500, 545, 548}) {
    YRect tree[21], q[64];
    Y_ASSERT_OK(ymedia::YWsqBuildWaveletTree(w, w + 3, tree));
    Y_ASSERT_OK(ymedia::YWsqBuildQuantizationTree(tree, q));
    std::vector<int> cover(size_t(w) * (w + 3), 0);
    for (const YRect& r : q) {
      for (YInt32 y = r.Y; y < r.Y + r.Height; ++y) {
        for (YInt32 x = r.X; x < r.X + r.Width; ++x) ++cover[size_t(y) * w + x];
      }
    }
    EXPECT_EQ(std::vector<int>(cover.size(), 1), cover) << w;
    if (w == 545) {
      EXPECT_EQ(273, tree[1].Width);
      EXPECT_EQ(272, tree[2].Width);
    }
    if (w == 548) {
      EXPECT_EQ(137, tree[6].Width);
      EXPECT_EQ(68, tree[12].Width);
      EXPECT_EQ(69, tree[13].Width);
    }
    if (w == 500) {
      EXPECT_EQ(63, tree[8].Width);
      EXPECT_EQ(32, tree[20].Width);
    }
  }
}

// Analysis then synthesis gives the lines back, for every line length up
// to beyond the filters and either order of the halves.
TEST(WsqFault, TransformsInvertEachOther) {
  // The synthesis filters the reader derives from the writer's table.
  Bytes f = {0xFF, 0xA0};
  Segment(&f, 0xFFA4, StandardTransformBody());
  Segment(&f, 0xFFA1 - 0xFFA1 + 0xFFA5, QuantizationBody(100, 2));
  Ref info;
  Bytes tables = f;
  tables.insert(tables.end(), {0xFF, 0xA1});
  Ref buffer;
  Y_ASSERT_OK(YBufferCreateFromPtr(tables.data(), tables.size(), Y_FALSE, buffer.out()));
  Y_ASSERT_OK(YImageCreateFromBuffer(buffer.get(), WsqFormat(), ymedia::kWsqTablesOnly, nullptr, info.out(), nullptr));
  const ymedia::WsqTransformTable& synthesis = ymedia::WsqInfoOfUnchecked(info.get())->Transform;
  for (YInt32 w : {96, 97, 100, 131}) {
    for (YInt32 h : {96, 99}) {
      std::vector<double> image(size_t(w) * h);
      for (size_t i = 0; i < image.size(); ++i) image[i] = std::sin(double(i) * 0.37) * 50 + double(i % 7);
      std::vector<double> work = image;
      YRect tree[21];
      Y_ASSERT_OK(ymedia::YWsqBuildWaveletTree(w, h, tree));
      Y_ASSERT_OK(ymedia::YWsqForwardTransform(w, h, tree, &ymedia::kWsqAnalysisFilters, work.data()));
      Y_ASSERT_OK(ymedia::YWsqInverseTransform(w, h, tree, &synthesis, work.data()));
      double worst = 0;
      for (size_t i = 0; i < image.size(); ++i) worst = std::max(worst, std::fabs(work[i] - image[i]));
      EXPECT_LT(worst, 1e-6) << w << " x " << h;
    }
  }
}

// The fixed 9/7 forms of the line filter give the general form's values.
TEST(WsqFault, FixedFiltersMatchTheGeneralForm) {
  Bytes f = {0xFF, 0xA0};
  Segment(&f, 0xFFA4, StandardTransformBody());
  f.insert(f.end(), {0xFF, 0xA1});
  Ref info, buffer;
  Y_ASSERT_OK(YBufferCreateFromPtr(f.data(), f.size(), Y_FALSE, buffer.out()));
  Y_ASSERT_OK(YImageCreateFromBuffer(buffer.get(), WsqFormat(), ymedia::kWsqTablesOnly, nullptr, info.out(), nullptr));
  const ymedia::WsqTransformTable& synthesis = ymedia::WsqInfoOfUnchecked(info.get())->Transform;
  for (YInt32 w : {96, 131}) {
    std::vector<double> image(size_t(w) * 99);
    for (size_t i = 0; i < image.size(); ++i) image[i] = std::cos(double(i) * 0.11) * 90 + double(i % 13);
    YRect tree[21];
    Y_ASSERT_OK(ymedia::YWsqBuildWaveletTree(w, 99, tree));
    std::vector<double> results[2];
    for (int general = 0; general < 2; ++general) {
      ymedia::gWsqForceGeneralFilter = general != 0;
      std::vector<double> work = image;
      Y_EXPECT_OK(ymedia::YWsqForwardTransform(w, 99, tree, &ymedia::kWsqAnalysisFilters, work.data()));
      results[general] = work;
      Y_EXPECT_OK(ymedia::YWsqInverseTransform(w, 99, tree, &synthesis, work.data()));
      results[general].insert(results[general].end(), work.begin(), work.end());
    }
    ymedia::gWsqForceGeneralFilter = false;
    EXPECT_EQ(0, std::memcmp(results[0].data(), results[1].data(), results[0].size() * sizeof(double)));
  }
}

}  // namespace
