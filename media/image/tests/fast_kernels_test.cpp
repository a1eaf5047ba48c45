// Tests of the fast conversion kernels and their table: the RGB-to-gray
// kernel over all 2^24 colours in its scalar and SSSE3 forms, the SSSE3 form's
// alignments and tails, the reorderings under every flag combination, gray to
// RGB, the palette lookups past the palette length, and the table lookup.
#include "media/image/image_private.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <random>
#include <set>
#include <tuple>
#include <vector>

namespace {

// The reference: the integer formula, written out here on its own.
YUInt8 Gray(int red, int green, int blue) {
  return static_cast<YUInt8>((299 * red + 587 * green + 114 * blue + 500) / 1000);
}

// Sets the scalar switch for one scope and restores it.
class ScalarKernels {
 public:
  explicit ScalarKernels(bool on) : previous_(ymedia::gForceScalarKernels.exchange(on)) {}
  ~ScalarKernels() { ymedia::gForceScalarKernels = previous_; }

 private:
  bool previous_;
};

bool HasSimd() { return ymedia::Ssse3KernelsAvailable(); }

// ---- RGB to gray over every colour -------------------------------------------------------------

// One way to run a row of 8-bit RGB through a form of the kernel.
enum class Form { kScalar, kSimd };

// The RGB-to-gray kernel on one run of pixels; the SIMD form must accept the shape.
void RunRgbToGray(Form form, YUInt8* pDst, const void* const* arpSrc, YInt32 srcStep, bool reverse, YInt32 length) {
  void* dst[1] = {pDst};
  if (form == Form::kSimd) {
    ASSERT_TRUE(ymedia::FastRgb8ToGray8Simd(dst, 1, arpSrc, srcStep, reverse, length));
  } else {
    ScalarKernels scalar(true);
    YPixelFormatFastRgb8ToGray8(dst, 1, nullptr, 0, Y_FALSE, Y_FALSE, arpSrc, srcStep, nullptr, 0, reverse, Y_FALSE,
                                length);
  }
}

// All 2^24 colours as one 4096 x 4096 block: pixel p holds the bytes p >> 16,
// p >> 8 and p (low bytes), interleaved and as three planes.
class AllColours {
 public:
  static constexpr YInt32 kSide = 4096;
  static constexpr YInt32 kCount = kSide * kSide;

  AllColours() : interleaved_(3 * std::size_t{kCount}), planes_(3 * std::size_t{kCount}) {
    for (YInt32 p = 0; p < kCount; ++p) {
      for (int c = 0; c < 3; ++c) {
        const YUInt8 value = static_cast<YUInt8>(p >> (16 - 8 * c));
        interleaved_[3 * std::size_t(p) + c] = value;
        planes_[c * std::size_t{kCount} + p] = value;
      }
    }
  }

  // The channel pointers and step of pixel `first` onward.
  std::array<const void*, 3> Channels(bool separated, YInt32 first) const {
    if (separated) {
      return {&planes_[first], &planes_[kCount + std::size_t(first)], &planes_[2 * std::size_t{kCount} + first]};
    }
    const YUInt8* p = &interleaved_[3 * std::size_t(first)];
    return {p, p + 1, p + 2};
  }
  static YInt32 Step(bool separated) { return separated ? 1 : 3; }

  // What pixel p must give: the stored bytes are red, green, blue, or blue,
  // green, red when the source is reversed.
  static YUInt8 Expected(YInt32 p, bool reverse) {
    const int first = (p >> 16) & 0xFF, second = (p >> 8) & 0xFF, third = p & 0xFF;
    return reverse ? Gray(third, second, first) : Gray(first, second, third);
  }

 private:
  std::vector<YUInt8> interleaved_;
  std::vector<YUInt8> planes_;
};

const AllColours& Colours() {
  static const AllColours* colours = new AllColours;  // built once, kept for the program
  return *colours;
}

struct Shape {
  const char* name;
  Form form;
  bool separated;
  bool reverse;
};
void PrintTo(const Shape& shape, std::ostream* os) { *os << shape.name; }

class AllColoursGray : public ::testing::TestWithParam<Shape> {};

// Rows of the whole block; the SIMD form in runs of 1 to 64 pixels so that every
// tail length and every start offset modulo 16 occurs many times.
TEST_P(AllColoursGray, EveryColourGivesTheIntegerFormula) {
  const Shape& shape = GetParam();
  if (shape.form == Form::kSimd && !HasSimd()) GTEST_SKIP() << "no SSSE3 on this processor";
  const AllColours& colours = Colours();
  std::vector<YUInt8> gray(AllColours::kCount, 0xCD);
  if (shape.form == Form::kScalar) {
    for (YInt32 row = 0; row < AllColours::kSide; ++row) {
      const YInt32 first = row * AllColours::kSide;
      RunRgbToGray(Form::kScalar, &gray[first], colours.Channels(shape.separated, first).data(),
                   AllColours::Step(shape.separated), shape.reverse, AllColours::kSide);
    }
  } else {
    YInt32 run = 1;
    for (YInt32 first = 0; first < AllColours::kCount; first += run, run = run % 64 + 1) {
      const YInt32 length = std::min(run, AllColours::kCount - first);
      RunRgbToGray(Form::kSimd, &gray[first], colours.Channels(shape.separated, first).data(),
                   AllColours::Step(shape.separated), shape.reverse, length);
    }
  }
  YInt32 wrong = 0, firstWrong = -1;
  for (YInt32 p = 0; p < AllColours::kCount; ++p) {
    if (gray[p] != AllColours::Expected(p, shape.reverse)) {
      if (wrong++ == 0) firstWrong = p;
    }
  }
  EXPECT_EQ(wrong, 0) << "first wrong colour 0x" << std::hex << firstWrong;
}

INSTANTIATE_TEST_SUITE_P(Forms, AllColoursGray,
                         ::testing::Values(Shape{"ScalarInterleaved", Form::kScalar, false, false},
                                           Shape{"ScalarInterleavedReversed", Form::kScalar, false, true},
                                           Shape{"ScalarSeparated", Form::kScalar, true, false},
                                           Shape{"ScalarSeparatedReversed", Form::kScalar, true, true},
                                           Shape{"SimdInterleaved", Form::kSimd, false, false},
                                           Shape{"SimdInterleavedReversed", Form::kSimd, false, true},
                                           Shape{"SimdSeparated", Form::kSimd, true, false},
                                           Shape{"SimdSeparatedReversed", Form::kSimd, true, true}),
                         [](const ::testing::TestParamInfo<Shape>& info) { return info.param.name; });

// ---- RGB to gray: the SIMD form's alignments, tails and shapes -------------------------------------

// Every source offset 0-15 and row length 1-64, each shape and order, on
// random pixels; the bytes after the row stay untouched.
TEST(FastRgb8ToGray8Simd, OffsetsAndTailsMatchTheFormula) {
  if (!HasSimd()) GTEST_SKIP() << "no SSSE3 on this processor";
  constexpr YInt32 kMax = 64, kGuard = 32;
  std::mt19937 random(16);
  std::vector<YUInt8> source(3 * (kMax + 16) + 16);
  for (YUInt8& byte : source) byte = static_cast<YUInt8>(random());
  for (bool separated : {false, true}) {
    for (bool reverse : {false, true}) {
      for (YInt32 offset = 0; offset < 16; ++offset) {
        for (YInt32 length = 1; length <= kMax; ++length) {
          SCOPED_TRACE(::testing::Message() << "separated " << separated << " reverse " << reverse << " offset "
                                            << offset << " length " << length);
          const YUInt8* base = source.data() + offset;
          std::array<const void*, 3> channels;
          if (separated) {
            channels = {base, base + kMax + 1, base + 2 * kMax + 7};  // planes at unrelated alignments
          } else {
            channels = {base, base + 1, base + 2};
          }
          const YInt32 step = separated ? 1 : 3;
          std::vector<YUInt8> gray(kMax + kGuard, 0xCD);
          RunRgbToGray(Form::kSimd, gray.data(), channels.data(), step, reverse, length);
          for (YInt32 i = 0; i < length; ++i) {
            const YUInt8* c[3];
            for (int k = 0; k < 3; ++k) c[k] = static_cast<const YUInt8*>(channels[k]) + i * step;
            const YUInt8 expected = reverse ? Gray(*c[2], *c[1], *c[0]) : Gray(*c[0], *c[1], *c[2]);
            ASSERT_EQ(gray[i], expected) << "pixel " << i;
          }
          for (YInt32 i = length; i < kMax + kGuard; ++i) ASSERT_EQ(gray[i], 0xCD) << "byte " << i << " after the row";
        }
      }
    }
  }
}

// Shapes the SIMD form leaves to the scalar one; the kernel still gives the formula.
// The media's scalar switch is the kit's switch for every module's kernels.
TEST(FastRgb8ToGray8Simd, TheScalarSwitchIsTheKits) {
  {
    ScalarKernels scalar(true);
    EXPECT_TRUE(ycore::IsSimdDisabled());
    EXPECT_TRUE(ymedia::gForceScalarKernels.load());
    ycore::SetSimdDisabled(false);
    EXPECT_FALSE(ymedia::gForceScalarKernels.load(std::memory_order_relaxed));
    ycore::SetSimdDisabled(true);
  }
  EXPECT_FALSE(ycore::IsSimdDisabled());
}

TEST(FastRgb8ToGray8Simd, OtherShapesFallBackToTheScalarForm) {
  std::vector<YUInt8> source(4 * 40);
  std::mt19937 random(3);
  for (YUInt8& byte : source) byte = static_cast<YUInt8>(random());
  const YUInt8* s = source.data();
  struct Case {
    const char* name;
    std::array<const void*, 3> channels;
    YInt32 srcStep;
    YInt32 dstStep;
  };
  const Case cases[] = {
      {"source step 4", {s, s + 1, s + 2}, 4, 1},
      {"step 3, channels not adjacent", {s, s + 2, s + 1}, 3, 1},
      {"destination step 2", {s, s + 1, s + 2}, 3, 2},
      {"separated, destination step 3", {s, s + 40, s + 80}, 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<YUInt8> gray(40 * 3, 0xCD);
    void* dst[1] = {gray.data()};
    EXPECT_FALSE(ymedia::FastRgb8ToGray8Simd(dst, c.dstStep, c.channels.data(), c.srcStep, Y_FALSE, 33));
    EXPECT_EQ(gray[0], 0xCD);
    YPixelFormatFastRgb8ToGray8(dst, c.dstStep, nullptr, 0, Y_FALSE, Y_FALSE, c.channels.data(), c.srcStep, nullptr,
                                0, Y_FALSE, Y_FALSE, 33);
    for (YInt32 i = 0; i < 33; ++i) {
      const YUInt8* p[3];
      for (int k = 0; k < 3; ++k) p[k] = static_cast<const YUInt8*>(c.channels[k]) + i * c.srcStep;
      ASSERT_EQ(gray[i * c.dstStep], Gray(*p[0], *p[1], *p[2])) << "pixel " << i;
    }
  }
}

// ---- Every kernel on its own cases ------------------------------------------------------------------

// The documented RGB-to-gray values through both forms (and the dispatching kernel).
TEST(FastRgb8ToGray8, KnownValues) {
  struct Case {
    YUInt8 stored[3];
    bool reverse;
    YUInt8 gray;
  };
  const Case cases[] = {
      {{10, 20, 30}, false, 18},   {{0, 0, 1}, false, 0},      {{1, 1, 1}, false, 1},
      {{255, 255, 255}, false, 255}, {{30, 20, 10}, true, 18}, {{255, 0, 0}, false, 76},
      {{0, 0, 255}, true, 76},     {{0, 255, 0}, false, 150},  {{0, 0, 255}, false, 29},
  };
  for (bool forceScalar : {true, false}) {
    ScalarKernels scalar(forceScalar);
    // Sixteen copies of each pixel, so that the SIMD form sees whole steps.
    for (const Case& c : cases) {
      std::vector<YUInt8> source;
      for (int i = 0; i < 17; ++i) source.insert(source.end(), c.stored, c.stored + 3);
      std::vector<YUInt8> gray(17);
      const void* src[3] = {source.data(), source.data() + 1, source.data() + 2};
      void* dst[1] = {gray.data()};
      YPixelFormatFastRgb8ToGray8(dst, 1, nullptr, 0, Y_FALSE, Y_FALSE, src, 3, nullptr, 0, c.reverse, Y_FALSE, 17);
      for (YUInt8 value : gray) {
        EXPECT_EQ(value, c.gray) << int(c.stored[0]) << "," << int(c.stored[1]) << "," << int(c.stored[2]);
      }
    }
  }
}

TEST(FastRgb8ToGray8, EqualChannelsKeepTheirValue) {
  for (bool forceScalar : {true, false}) {
    ScalarKernels scalar(forceScalar);
    std::vector<YUInt8> source(3 * 256), gray(256);
    for (int v = 0; v < 256; ++v) std::memset(&source[3 * v], v, 3);
    const void* src[3] = {source.data(), source.data() + 1, source.data() + 2};
    void* dst[1] = {gray.data()};
    YPixelFormatFastRgb8ToGray8(dst, 1, nullptr, 0, Y_FALSE, Y_FALSE, src, 3, nullptr, 0, Y_FALSE, Y_FALSE, 256);
    for (int v = 0; v < 256; ++v) EXPECT_EQ(gray[v], v);
  }
}

// Rows of one side of a kernel: `count` channels of type T, interleaved
// (pointer c at row + c, step count) or separated (a plane per channel, step 1).
template <typename T>
class Side {
 public:
  Side(int count, bool separated, YInt32 length)
      : count_(count), separated_(separated), length_(length), data_(std::size_t(count) * length) {}

  std::vector<void*> Channels() {
    std::vector<void*> channels;
    for (int c = 0; c < count_; ++c) channels.push_back(data_.data() + (separated_ ? std::size_t(c) * length_ : c));
    return channels;
  }
  YInt32 Step() const { return separated_ ? 1 : count_; }
  T& At(YInt32 pixel, int position) {
    return separated_ ? data_[std::size_t(position) * length_ + pixel] : data_[std::size_t(pixel) * count_ + position];
  }
  std::vector<T>& Data() { return data_; }

 private:
  int count_;
  bool separated_;
  YInt32 length_;
  std::vector<T> data_;
};

// Where each logical channel is stored (red, green, blue, extra; or gray, extra)
// for each order, as the layout rules give them.
struct Positions {
  int colours;
  bool extra;
  bool reverse;
  bool extraFirst;
  std::array<int, 4> at;
};
const Positions kPositions[] = {
    {1, true, false, false, {0, 1}},  {1, true, true, false, {0, 1}},
    {1, true, false, true, {1, 0}},   {1, true, true, true, {1, 0}},
    {3, false, false, false, {0, 1, 2}}, {3, false, true, false, {2, 1, 0}},
    {3, false, false, true, {0, 1, 2}},  {3, false, true, true, {2, 1, 0}},  // no extra channel to put first
    {3, true, false, false, {0, 1, 2, 3}}, {3, true, true, false, {2, 1, 0, 3}},
    {3, true, false, true, {1, 2, 3, 0}},  {3, true, true, true, {3, 2, 1, 0}},
};
const std::array<int, 4>& PositionsOf(int colours, bool extra, bool reverse, bool extraFirst) {
  for (const Positions& p : kPositions) {
    if (p.colours == colours && p.extra == extra && p.reverse == reverse && p.extraFirst == extraFirst) return p.at;
  }
  ADD_FAILURE() << "no positions";
  return kPositions[0].at;
}

struct ReorderKernel {
  const char* name;
  YPixelFormatFastKernel kernel;
  int colours;
  bool extra;
  int bytes;
};
const ReorderKernel kReorderKernels[] = {
    {"Rgb8ToRgb8", YPixelFormatFastRgb8ToRgb8, 3, false, 1},
    {"Rgb16ToRgb16", YPixelFormatFastRgb16ToRgb16, 3, false, 2},
    {"RgbA8ToRgbA8", YPixelFormatFastRgbA8ToRgbA8, 3, true, 1},
    {"RgbA16ToRgbA16", YPixelFormatFastRgbA16ToRgbA16, 3, true, 2},
    {"GrayA8ToGrayA8", YPixelFormatFastGrayA8ToGrayA8, 1, true, 1},
    {"GrayA16ToGrayA16", YPixelFormatFastGrayA16ToGrayA16, 1, true, 2},
};

// Every logical channel of every pixel arrives at its destination position,
// for every combination of the four flags and of interleaved and separated sides.
template <typename T>
void CheckReorder(const ReorderKernel& k) {
  constexpr YInt32 kLength = 37;
  const int count = k.colours + (k.extra ? 1 : 0);
  std::mt19937 random(7);
  for (int flags = 0; flags < 16; ++flags) {
    const bool dstReverse = flags & 1, dstExtraFirst = flags & 2, srcReverse = flags & 4, srcExtraFirst = flags & 8;
    for (int sides = 0; sides < 4; ++sides) {
      SCOPED_TRACE(::testing::Message() << k.name << " flags " << flags << " sides " << sides);
      Side<T> src(count, sides & 1, kLength), dst(count, sides & 2, kLength);
      const auto& from = PositionsOf(k.colours, k.extra, srcReverse, srcExtraFirst);
      const auto& to = PositionsOf(k.colours, k.extra, dstReverse, dstExtraFirst);
      std::vector<std::array<T, 4>> logical(kLength);
      for (YInt32 i = 0; i < kLength; ++i) {
        for (int c = 0; c < count; ++c) {
          logical[i][c] = static_cast<T>(random());
          src.At(i, from[c]) = logical[i][c];
        }
      }
      std::vector<void*> srcChannels = src.Channels();
      std::vector<const void*> srcConst(srcChannels.begin(), srcChannels.end());
      k.kernel(dst.Channels().data(), dst.Step(), nullptr, 0, dstReverse, dstExtraFirst, srcConst.data(), src.Step(),
               nullptr, 0, srcReverse, srcExtraFirst, kLength);
      for (YInt32 i = 0; i < kLength; ++i) {
        for (int c = 0; c < count; ++c) ASSERT_EQ(dst.At(i, to[c]), logical[i][c]) << "pixel " << i << " channel " << c;
      }
    }
  }
}

TEST(FastReorderKernels, EveryFlagCombinationMovesEveryChannel) {
  for (const ReorderKernel& k : kReorderKernels) {
    if (k.bytes == 1) {
      CheckReorder<YUInt8>(k);
    } else {
      CheckReorder<YUInt16>(k);
    }
  }
}

// The documented byte orders, written out.
TEST(FastReorderKernels, KnownOrders) {
  {  // RGBA, destination extra first and reversed: A, B, G, R.
    YUInt8 source[4] = {1, 2, 3, 4}, result[4] = {};
    const void* src[4] = {source, source + 1, source + 2, source + 3};
    void* dst[4] = {result, result + 1, result + 2, result + 3};
    YPixelFormatFastRgbA8ToRgbA8(dst, 4, nullptr, 0, Y_TRUE, Y_TRUE, src, 4, nullptr, 0, Y_FALSE, Y_FALSE, 1);
    EXPECT_EQ(std::vector<YUInt8>(result, result + 4), (std::vector<YUInt8>{4, 3, 2, 1}));
  }
  {  // Gray and alpha, 16 bits, source extra first: the two values swap.
    YUInt16 source[4] = {0x1111, 0xAAAA, 0x2222, 0xBBBB}, result[4] = {};
    const void* src[2] = {source, source + 1};
    void* dst[2] = {result, result + 1};
    YPixelFormatFastGrayA16ToGrayA16(dst, 2, nullptr, 0, Y_FALSE, Y_FALSE, src, 2, nullptr, 0, Y_FALSE, Y_TRUE, 2);
    EXPECT_EQ(std::vector<YUInt16>(result, result + 4), (std::vector<YUInt16>{0xAAAA, 0x1111, 0xBBBB, 0x2222}));
  }
  {  // Separated RGB planes (step 1) into reversed interleaved RGB.
    YUInt8 red[2] = {1, 4}, green[2] = {2, 5}, blue[2] = {3, 6}, result[6] = {};
    const void* src[3] = {red, green, blue};
    void* dst[3] = {result, result + 1, result + 2};
    YPixelFormatFastRgb8ToRgb8(dst, 3, nullptr, 0, Y_TRUE, Y_FALSE, src, 1, nullptr, 0, Y_FALSE, Y_FALSE, 2);
    EXPECT_EQ(std::vector<YUInt8>(result, result + 6), (std::vector<YUInt8>{3, 2, 1, 6, 5, 4}));
  }
}

TEST(FastGray8ToRgb8, GrayGoesToEveryColourChannel) {
  constexpr YInt32 kLength = 256;
  std::vector<YUInt8> gray(2 * kLength);
  for (YInt32 i = 0; i < kLength; ++i) gray[2 * i] = static_cast<YUInt8>(i), gray[2 * i + 1] = 0x5A;
  for (int flags = 0; flags < 4; ++flags) {
    for (bool separated : {false, true}) {
      Side<YUInt8> dst(3, separated, kLength);
      const void* src[1] = {gray.data()};
      YPixelFormatFastGray8ToRgb8(dst.Channels().data(), dst.Step(), nullptr, 0, flags & 1, flags & 2, src, 2,
                                  nullptr, 0, Y_FALSE, Y_FALSE, kLength);
      for (YInt32 i = 0; i < kLength; ++i) {
        for (int c = 0; c < 3; ++c) ASSERT_EQ(dst.At(i, c), i) << "flags " << flags << " pixel " << i;
      }
    }
  }
}

// Palette lookups: every index 0-255 against palettes of 0, 2 and 256 entries
// in both entry orders; an index at or past the length gives black.
TEST(FastIndexed8Kernels, EveryIndexAgainstPalettesOfEveryLength) {
  std::mt19937 random(8);
  std::vector<YUInt8> palette(3 * 256);
  for (YUInt8& byte : palette) byte = static_cast<YUInt8>(random());
  palette[3] = 255, palette[4] = 0, palette[5] = 0;  // entry 1: pure red (stored order)
  std::vector<YUInt8> indexes(256);
  for (int i = 0; i < 256; ++i) indexes[i] = static_cast<YUInt8>(255 - i);
  for (YInt32 paletteLength : {0, 2, 256}) {
    for (bool srcReverse : {false, true}) {
      for (bool dstReverse : {false, true}) {
        SCOPED_TRACE(::testing::Message() << "length " << paletteLength << " source reverse " << srcReverse
                                          << " destination reverse " << dstReverse);
        // The step and the other channel pointers of an indexed side are not used.
        const void* src[3] = {indexes.data(), nullptr, nullptr};
        std::vector<YUInt8> gray(256 * 2, 0xCD);
        void* grayDst[1] = {gray.data()};
        YPixelFormatFastIndexed8ToGray8(grayDst, 2, nullptr, 0, dstReverse, Y_FALSE, src, 3, palette.data(),
                                        paletteLength, srcReverse, Y_FALSE, 256);
        Side<YUInt8> rgb(3, false, 256);
        YPixelFormatFastIndexed8ToRgb8(rgb.Channels().data(), rgb.Step(), nullptr, 0, dstReverse, Y_FALSE, src, 3,
                                       palette.data(), paletteLength, srcReverse, Y_FALSE, 256);
        const auto& from = PositionsOf(3, false, srcReverse, false);
        const auto& to = PositionsOf(3, false, dstReverse, false);
        for (YInt32 i = 0; i < 256; ++i) {
          const int n = indexes[i];
          std::array<int, 3> colour = {0, 0, 0};
          if (n < paletteLength) {
            for (int c = 0; c < 3; ++c) colour[c] = palette[3 * n + from[c]];
          }
          ASSERT_EQ(gray[2 * i], Gray(colour[0], colour[1], colour[2])) << "index " << n;
          ASSERT_EQ(gray[2 * i + 1], 0xCD);
          for (int c = 0; c < 3; ++c) ASSERT_EQ(rgb.At(i, to[c]), colour[c]) << "index " << n << " channel " << c;
        }
        if (paletteLength == 2 && !srcReverse) {
          EXPECT_EQ(gray[2 * (255 - 1)], 76);  // entry 1 is pure red
        }
      }
    }
  }
}

// ---- The table -----------------------------------------------------------------------------------

struct Pair {
  YPixelFormat destination;
  YPixelFormat source;
  YPixelFormatFastKernel kernel;
};
// The fast pairs, written out from the kernels' documentation.
const Pair kFastPairs[] = {
    {0x301001, 0x303003, YPixelFormatFastRgb8ToGray8},       {0x301001, 0x4303003, YPixelFormatFastIndexed8ToGray8},
    {0x302101, 0x302101, YPixelFormatFastGrayA8ToGrayA8},    {0x312101, 0x312101, YPixelFormatFastGrayA8ToGrayA8},
    {0x302201, 0x302201, YPixelFormatFastGrayA8ToGrayA8},    {0x312201, 0x312201, YPixelFormatFastGrayA8ToGrayA8},
    {0x402101, 0x402101, YPixelFormatFastGrayA16ToGrayA16},  {0x412101, 0x412101, YPixelFormatFastGrayA16ToGrayA16},
    {0x402201, 0x402201, YPixelFormatFastGrayA16ToGrayA16},  {0x412201, 0x412201, YPixelFormatFastGrayA16ToGrayA16},
    {0x303003, 0x303003, YPixelFormatFastRgb8ToRgb8},        {0x303003, 0x301001, YPixelFormatFastGray8ToRgb8},
    {0x303003, 0x4303003, YPixelFormatFastIndexed8ToRgb8},   {0x313003, 0x313003, YPixelFormatFastRgb8ToRgb8},
    {0x304103, 0x304103, YPixelFormatFastRgbA8ToRgbA8},      {0x314103, 0x314103, YPixelFormatFastRgbA8ToRgbA8},
    {0x304203, 0x304203, YPixelFormatFastRgbA8ToRgbA8},      {0x314203, 0x314203, YPixelFormatFastRgbA8ToRgbA8},
    {0x403003, 0x403003, YPixelFormatFastRgb16ToRgb16},      {0x413003, 0x413003, YPixelFormatFastRgb16ToRgb16},
    {0x404103, 0x404103, YPixelFormatFastRgbA16ToRgbA16},    {0x414103, 0x414103, YPixelFormatFastRgbA16ToRgbA16},
    {0x404203, 0x404203, YPixelFormatFastRgbA16ToRgbA16},    {0x414203, 0x414203, YPixelFormatFastRgbA16ToRgbA16},
};

TEST(FastPathTable, EveryPairFindsItsKernel) {
  for (const Pair& pair : kFastPairs) {
    EXPECT_EQ(ymedia::FindFastKernel(pair.destination, pair.source), pair.kernel)
        << std::hex << pair.source << " -> " << pair.destination;
  }
}

// The table holds those pairs and no others, 21 destinations each once.
TEST(FastPathTable, HoldsExactlyThePairs) {
  ASSERT_EQ(std::size(YPixelFormatFastPathTable), 21u);
  std::set<std::tuple<YPixelFormat, YPixelFormat, YPixelFormatFastKernel>> inTable, expected;
  std::set<YPixelFormat> destinations;
  for (const YPixelFormatFastPathRow& row : YPixelFormatFastPathTable) {
    EXPECT_TRUE(destinations.insert(row.destination).second) << std::hex << row.destination;
    for (YInt32 i = 0; i < row.sourceCount; ++i) {
      inTable.insert({row.destination, row.sources[i].source, row.sources[i].kernel});
    }
  }
  for (const Pair& pair : kFastPairs) expected.insert({pair.destination, pair.source, pair.kernel});
  EXPECT_EQ(inTable, expected);
}

TEST(FastPathTable, OtherPairsMiss) {
  const std::pair<YPixelFormat, YPixelFormat> misses[] = {
      {0x301001, 0x301001},    // Grayscale8U from itself: a copy, not a kernel
      {0x301001, 0x304103},    // Grayscale8U from RgbA8U
      {0x303003, 0x313003},    // Rgb8U from Rgb8S
      {0x303003, 0x403003},    // Rgb8U from Rgb16U
      {0x403003, 0x303003},    // Rgb16U from Rgb8U
      {0x401001, 0x403003},    // Grayscale16U: no row
      {0x4303003, 0x303003},   // Rgb8UIndexed8 as a destination: no row
      {0x10303003, 0x303003},  // a separated code is not an interleaved form
      {0x303003, 0x10303003},
      {0x303003, 0x3303003},   // Rgb8UIndexed4 source
      {0, 0},
  };
  for (const auto& [destination, source] : misses) {
    EXPECT_EQ(ymedia::FindFastKernel(destination, source), nullptr) << std::hex << source << " -> " << destination;
  }
}

}  // namespace
