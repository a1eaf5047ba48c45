// Tests of the pixel-format conversion: the choice of mode and the bytes it
// writes as one table, strides and argument checks, every colour of 8-bit
// RGB to gray through the table and through the general mode, every fast
// kernel against the general mode, and executions that allocate nothing.
#include "media/image/image_private.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<YUInt8>;
using ymedia::ConversionMode;

constexpr YPixelFormat kRgb8USeparated = 0x10303003;
constexpr YPixelFormat kGray8U = ypfGrayscale8U;

// A handle released at the end of its scope.
template <typename Handle>
struct Owned {
  // Do not copy an Owned: the implicit copy would hold the same handle, and both destructors would
  // release it.
  Handle h = nullptr;
  ~Owned() {
    if (h != nullptr) YObjectUnref(reinterpret_cast<HYObject>(h));
  }
  // Hand this only to a call that fills an empty holder, since overwriting h does not release what
  // it held.
  Handle* out() { return &h; }
};

// An empty list gives null, which the create calls take as the default range. Otherwise the list
// has one value per channel, and the caller owns the returned array.
HYObject MakeRange(const Bytes& values) {
  if (values.empty()) return nullptr;
  HYObject h = nullptr;
  Y_EXPECT_OK(YArrayCreateUInt8(values.data(), static_cast<YInt32>(values.size()), 0, &h));
  return h;
}

// The stride is per plane: two pixels of the separated RGB format take 2 bytes, so the planes of
// {1, 4, 2, 5, 3, 6} start at 0, 2 and 4.
YSizeType MinStride(YPixelFormat format, YInt32 length) {
  YSizeType stride = 0;
  // A non-fatal check, because gtest's fatal ones return without a value and so do not compile in
  // a function with a result.
  Y_EXPECT_OK(YPixelFormatGetStride(format, static_cast<YUInt32>(length), 1, &stride));
  return stride;
}

// One side of a table case: 8-bit ranges (empty: defaults), palette bytes.
struct SideCase {
  YPixelFormat format;
  // One value per channel. A min above the max inverts the side, as {255} and {0} do for gray.
  Bytes min, max;
  Bytes palette;
  YInt32 paletteLength;
  bool reverse, extraFirst;
};

struct ModeCase {
  const char* name;
  SideCase dst;
  bool computedPalette;  // the destination palette is the one computed for the pair
  SideCase src;
  YInt32 length;
  Bytes source;          // the planes one after the other, each of the minimal stride
  ConversionMode mode;
  Bytes expected;        // the same for the destination
};

class ConversionModes : public testing::TestWithParam<ModeCase> {};

// Builds the ranges and, if asked, the destination palette, runs one row and checks both the mode
// and the bytes. The mode needs its own check because two modes can give the same bytes, so a lost
// fast path would not show in the output.
TEST_P(ConversionModes, ChooseTheModeAndWriteTheRow) {
  const ModeCase& c = GetParam();
  Owned<HYObject> dstMin{MakeRange(c.dst.min)}, dstMax{MakeRange(c.dst.max)};
  Owned<HYObject> srcMin{MakeRange(c.src.min)}, srcMax{MakeRange(c.src.max)};
  Bytes dstPalette = c.dst.palette;
  YInt32 dstPaletteLength = c.dst.paletteLength;
  if (c.computedPalette) {
    Owned<HYObject> computed;
    Y_ASSERT_OK(YPixelFormatCreateDstPalette(c.src.format, srcMin.h, srcMax.h, c.src.palette.data(),
                                                 c.src.palette.size(), c.src.paletteLength, c.src.reverse,
                                                 c.src.extraFirst, c.dst.format, dstMin.h, dstMax.h, c.dst.reverse,
                                                 c.dst.extraFirst, &dstPaletteLength, computed.out()));
    void* p = nullptr;
    YSizeType size = 0;
    Y_ASSERT_OK(YBufferGetPtr(computed.h, &p));
    Y_ASSERT_OK(YBufferGetSize(computed.h, &size));
    // The bytes are copied out because computed releases its buffer at the end of this block,
    // while the conversion below still needs the palette.
    dstPalette.assign(static_cast<YUInt8*>(p), static_cast<YUInt8*>(p) + size);
  }
  Bytes source = c.source;
  // Sized by the expected bytes, so a case must list all planes at their minimal stride; a shorter
  // list would let the conversion write past the end.
  Bytes destination(c.expected.size(), 0);
  // The planes one after the other, each of the minimal stride.
  std::vector<void*> dstPlanes;
  for (YInt32 i = 0; i < ymedia::PlaneCount(c.dst.format); ++i) {
    dstPlanes.push_back(destination.data() + i * MinStride(c.dst.format, c.length));
  }
  std::vector<const void*> srcPlanes;
  for (YInt32 i = 0; i < ymedia::PlaneCount(c.src.format); ++i) {
    srcPlanes.push_back(source.data() + i * MinStride(c.src.format, c.length));
  }
  Owned<HYPixelFormatConversion> conversion;
  Y_ASSERT_OK(YPixelFormatConversionCreate(
                      c.dst.format, dstMin.h, dstMax.h, dstPalette.data(), dstPalette.size(), dstPaletteLength,
                      dstPlanes.data(), static_cast<YInt32>(dstPlanes.size()), 0, c.dst.reverse, c.dst.extraFirst,
                      c.src.format, srcMin.h, srcMax.h, c.src.palette.data(), c.src.palette.size(),
                      c.src.paletteLength, srcPlanes.data(), static_cast<YInt32>(srcPlanes.size()), 0, c.src.reverse,
                      c.src.extraFirst, c.length, conversion.out()));
  EXPECT_EQ(c.mode, ymedia::GetConversionMode(conversion.h));
  Y_ASSERT_OK(YPixelFormatConversionExecute(conversion.h));
  EXPECT_EQ(c.expected, destination);
}

const SideCase kGray = {kGray8U, {}, {}, {}, 0, false, false};
const SideCase kRgb = {ypfRgb8U, {}, {}, {}, 0, false, false};

// RgbToGray: 10, 20, 30 gives (2990 + 11740 + 3420 + 500) / 1000 = 18, and the inverted source
// range gives 255 - 18 = 237. GrayToComputedIndexed4: the gray entries are 17 apart, so 0, 17, 8,
// 9, 255 become indexes 0, 1, 0, 1, 15, packed high half first as 01 01 F0.
// GrayToComputedIndexed1: 127 becomes 0 and 128 becomes 1, the first pixel in the top bit, so nine
// pixels give 3A 80. An index past the palette reads as black when colours are looked up, but a
// plain index copy keeps it, as with 7.
INSTANTIATE_TEST_SUITE_P(
    Table, ConversionModes,
    testing::Values(
        ModeCase{"RgbToGray", kGray, false, kRgb, 4, {10, 20, 30, 0, 0, 1, 1, 1, 1, 255, 255, 255},
                 ConversionMode::kFast, {18, 0, 1, 255}},
        ModeCase{"RgbReversedToGray", kGray, false, {ypfRgb8U, {}, {}, {}, 0, true, false}, 1, {30, 20, 10},
                 ConversionMode::kFast, {18}},
        ModeCase{"RgbCustomRangeToGray", kGray, false, {ypfRgb8U, {255, 255, 255}, {0, 0, 0}, {}, 0, false, false},
                 1, {10, 20, 30}, ConversionMode::kGeneral, {237}},
        ModeCase{"GrayCopy", kGray, false, kGray, 3, {0, 100, 255}, ConversionMode::kCopy, {0, 100, 255}},
        ModeCase{"GrayInverted", {kGray8U, {255}, {0}, {}, 0, false, false}, false, kGray, 3, {0, 100, 255},
                 ConversionMode::kGeneral, {255, 155, 0}},
        ModeCase{"RgbReversedDestination", {ypfRgb8U, {}, {}, {}, 0, true, false}, false, kRgb, 2,
                 {1, 2, 3, 4, 5, 6}, ConversionMode::kFast, {3, 2, 1, 6, 5, 4}},
        ModeCase{"RgbSplitIntoPlanes", {kRgb8USeparated, {}, {}, {}, 0, false, false}, false, kRgb, 2,
                 {1, 2, 3, 4, 5, 6}, ConversionMode::kCopy, {1, 4, 2, 5, 3, 6}},
        ModeCase{"PlanesJoined", kRgb, false, {kRgb8USeparated, {}, {}, {}, 0, false, false}, 2, {1, 4, 2, 5, 3, 6},
                 ConversionMode::kCopy, {1, 2, 3, 4, 5, 6}},
        ModeCase{"IndexPastPaletteToRgb", kRgb, false, {ypfRgb8UIndexed8, {}, {}, {10, 20, 30, 40, 50, 60}, 2},
                 2, {1, 2}, ConversionMode::kFast, {40, 50, 60, 0, 0, 0}},
        ModeCase{"IndexPastPaletteToRgbA", {ypfRgbA8U, {}, {}, {}, 0, false, false}, false,
                 {ypfRgb8UIndexed8, {}, {}, {10, 20, 30, 40, 50, 60}, 2}, 2, {1, 2}, ConversionMode::kGeneral,
                 {40, 50, 60, 255, 0, 0, 0, 255}},
        ModeCase{"IndexPastPaletteToComputedIndexes", {ypfRgb8UIndexed4, {}, {}, {}, 0}, true,
                 {ypfRgb8UIndexed8, {}, {}, {10, 20, 30, 40, 50, 60}, 2}, 2, {1, 5}, ConversionMode::kGeneral,
                 {0x10}},
        ModeCase{"IndexedWithTheSameWidthCopied", {ypfRgb8UIndexed8, {}, {}, {}, 0}, true,
                 {ypfRgb8UIndexed8, {}, {}, {10, 20, 30, 40, 50, 60}, 2}, 2, {1, 7}, ConversionMode::kCopy,
                 {1, 7}},
        ModeCase{"Indexed4RedToGray", kGray, false, {ypfRgb8UIndexed4, {}, {}, {0, 0, 0, 255, 0, 0}, 2}, 2, {0x10},
                 ConversionMode::kGeneral, {76, 0}},
        ModeCase{"GrayToComputedIndexed8", {ypfRgb8UIndexed8, {}, {}, {}, 0}, true, kGray, 3, {0, 100, 255},
                 ConversionMode::kCopy, {0, 100, 255}},
        ModeCase{"GrayToComputedIndexed4", {ypfRgb8UIndexed4, {}, {}, {}, 0}, true, kGray, 5, {0, 17, 8, 9, 255},
                 ConversionMode::kGeneral, {0x01, 0x01, 0xF0}},
        ModeCase{"RgbMatchedToNearestEntry", {ypfRgb8UIndexed8, {}, {}, {0, 0, 0, 255, 0, 0, 255, 255, 255}, 3},
                 false, kRgb, 1, {250, 10, 10}, ConversionMode::kGeneral, {1}},
        ModeCase{"GrayToComputedIndexed1", {ypfRgb8UIndexed1, {}, {}, {}, 0}, true, kGray, 9,
                 {0, 127, 128, 255, 200, 10, 130, 126, 255}, ConversionMode::kGeneral, {0x3A, 0x80}},
        ModeCase{"Gray1ToComputedIndexed1Copied", {ypfRgb8UIndexed1, {}, {}, {}, 0}, true,
                 {ypfGrayscale1U, {}, {}, {}, 0}, 9, {0xB1, 0xFF}, ConversionMode::kCopy, {0xB1, 0xFF}}),
    [](const testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

// ---- Strides and rows ---------------------------------------------------------------------

struct Gray8Conversion {
  HYPixelFormatConversion h = nullptr;
  ~Gray8Conversion() {
    if (h != nullptr) YObjectUnref(reinterpret_cast<HYObject>(h));
  }
};

// Gray8U to gray with the destination inverted (general mode) or not (copy).
YResult CreateGray(YUInt8* dst, YSSizeType dstStride, const YUInt8* src, YSSizeType srcStride, YInt32 length,
                   bool inverted, HYPixelFormatConversion* ph) {
  // The ranges are released and the plane arrays go out of scope on return, before the tests
  // execute, so the conversion may rely on neither. The pixel memory is used later and must
  // outlive it. The range 255 to 0 turns a value v into 255 - v.
  Owned<HYObject> min{inverted ? MakeRange({255}) : nullptr}, max{inverted ? MakeRange({0}) : nullptr};
  void* dstPlanes[1] = {dst};
  const void* srcPlanes[1] = {src};
  return YPixelFormatConversionCreate(kGray8U, min.h, max.h, nullptr, 0, 0, dstPlanes, 1, dstStride, Y_FALSE, Y_FALSE,
                                      kGray8U, nullptr, nullptr, nullptr, 0, 0, srcPlanes, 1, srcStride, Y_FALSE,
                                      Y_FALSE, length, ph);
}

TEST(ConversionRows, StrideZeroKeepsTheSameSourceRow) {
  const Bytes src = {10, 20};
  Bytes dst(4, 0);
  Gray8Conversion conversion;
  // Each execution advances both sides by their strides. The destination moves 2 bytes while the
  // source stays, so 10 and 20 give 245 and 235 twice.
  Y_ASSERT_OK(CreateGray(dst.data(), 2, src.data(), 0, 2, true, &conversion.h));
  Y_ASSERT_OK(YPixelFormatConversionExecute(conversion.h));
  Y_ASSERT_OK(YPixelFormatConversionExecute(conversion.h));
  EXPECT_EQ((Bytes{245, 235, 245, 235}), dst);
}

TEST(ConversionRows, NegativeSourceStrideReadsRowsUpwards) {
  const Bytes src = {1, 2, 3, 4, 5, 6};
  Bytes dst(6, 0);
  Gray8Conversion conversion;
  // Starts at the last row, bytes 5 and 6, and steps back 2 bytes per execution. Three executions
  // use up the buffer; a fourth would read before its start.
  Y_ASSERT_OK(CreateGray(dst.data(), 2, src.data() + 4, -2, 2, false, &conversion.h));
  for (int row = 0; row < 3; ++row) Y_ASSERT_OK(YPixelFormatConversionExecute(conversion.h));
  EXPECT_EQ((Bytes{5, 6, 3, 4, 1, 2}), dst);
}

TEST(ConversionRows, StrideBelowTheRowIsRefused) {
  const Bytes src(8, 0);
  Bytes dst(8, 0);
  // Four gray pixels need 4 bytes, so 3 is too short in both directions; the check has to use the
  // absolute value for -3 to fail as well.
  for (YSSizeType stride : {YSSizeType{3}, YSSizeType{-3}}) {
    Gray8Conversion conversion;
    EXPECT_EQ(-10, CreateGray(dst.data(), 4, src.data(), stride, 4, false, &conversion.h));
    EXPECT_EQ(nullptr, conversion.h);
    // Read before the next create call, which fails too and reports an error of its own.
    const auto error = ycore::ErrorPeekLast();
    EXPECT_EQ(std::u16string(u"srcStride absolute value is less than expected for srcPixelFormat and length"),
              std::u16string(error.message));
    EXPECT_EQ(-10, CreateGray(dst.data(), stride, src.data(), 4, 4, false, &conversion.h));
  }
}

TEST(ConversionRows, ConvertConvertsExactlyOneRow) {
  const Bytes src = {1, 2, 3, 4};
  // Room for two rows, filled with a marker: with strides of 2, a second converted row would
  // overwrite the last two bytes. The first row becomes 255 - 1 and 255 - 2.
  Bytes dst(4, 0xEE);
  void* dstPlanes[1] = {dst.data()};
  const void* srcPlanes[1] = {src.data()};
  Owned<HYObject> min{MakeRange({255})}, max{MakeRange({0})};
  Y_ASSERT_OK(YPixelFormatConvert(kGray8U, min.h, max.h, nullptr, 0, 0, dstPlanes, 1, 2, Y_FALSE, Y_FALSE,
                                      kGray8U, nullptr, nullptr, nullptr, 0, 0, srcPlanes, 1, 2, Y_FALSE, Y_FALSE, 2));
  EXPECT_EQ((Bytes{254, 253, 0xEE, 0xEE}), dst);
}

struct CheckCase {
  const char* name;
  YPixelFormat dstFormat;
  YInt32 dstPaletteLength;
  YInt32 dstPlaneCount;
  bool nullSrcPlanes;
  bool nullOut;
  YResult code;
  const char16_t* message;
};

class ConversionChecks : public testing::TestWithParam<CheckCase> {};

TEST_P(ConversionChecks, ReportInParameterOrder) {
  const CheckCase& c = GetParam();
  Bytes bytes(16, 0);
  void* dstPlanes[3] = {bytes.data(), bytes.data(), bytes.data()};
  const void* srcPlanes[1] = {bytes.data()};
  // A non-null value that is not a real handle: a failed create must overwrite it with null, so an
  // untouched output is noticed.
  HYPixelFormatConversion h = reinterpret_cast<HYPixelFormatConversion>(&bytes);
  YSizeType paletteSize = 0;
  // Two entries of three bytes would need 6. For 3 entries in the 1-bit format the size is wrong
  // as well, yet the length is the error expected, which fixes the order of those two checks.
  if (ymedia::IsValidPixelFormat(c.dstFormat) && c.dstPaletteLength > 0) paletteSize = 3;  // wrong for 2 entries
  EXPECT_EQ(c.code, YPixelFormatConversionCreate(c.dstFormat, nullptr, nullptr, bytes.data(), paletteSize,
                                                 c.dstPaletteLength, dstPlanes, c.dstPlaneCount, 0, Y_FALSE, Y_FALSE,
                                                 kGray8U, nullptr, nullptr, nullptr, 0, 0,
                                                 c.nullSrcPlanes ? nullptr : srcPlanes, 1, 0, Y_FALSE, Y_FALSE, 4,
                                                 c.nullOut ? nullptr : &h));
  EXPECT_EQ(std::u16string(c.message), std::u16string(ycore::ErrorPeekLast().message));
  if (!c.nullOut) {
    EXPECT_EQ(nullptr, h);
  }
}

// Some rows break more than one rule on purpose. NegativePaletteLength also has null source planes
// and a null output but must report the palette length; NullSourcePlanes also has a null output.
// The codes are -10 for an invalid or mismatched value, -11 for a null pointer and -12 for a
// length out of range. Reordering the argument checks in the create call breaks these rows.
INSTANTIATE_TEST_SUITE_P(
    Table, ConversionChecks,
    testing::Values(
        CheckCase{"InvalidDestination", 0x7FFFFFFF, 0, 1, false, false, -10, u"dstPixelFormat is invalid"},
        CheckCase{"NegativePaletteLength", ypfRgb8UIndexed8, -1, 1, true, true, -12,
                  u"dstPaletteLength is less than zero"},
        CheckCase{"PaletteTooLong", ypfRgb8UIndexed1, 3, 1, true, true, -12, u"dstPaletteLength is out of range"},
        CheckCase{"PaletteSizeMismatch", ypfRgb8UIndexed8, 2, 1, true, true, -10,
                  u"dstPaletteSize do not match dstPaletteLength and dstPixelFormat"},
        CheckCase{"NullSourcePlanes", kGray8U, 0, 1, true, true, -11, u"arpSrcPlanes is NULL"},
        CheckCase{"NullOut", kGray8U, 0, 1, false, true, -11, u"phConversion is NULL"},
        CheckCase{"PlaneCount", kRgb8USeparated, 0, 1, false, false, -10,
                  u"dstPlaneCount do not match dstPixelFormat"}),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

TEST(ConversionRows, NullHandleIsRefused) {
  EXPECT_EQ(-11, YPixelFormatConversionExecute(nullptr));
  EXPECT_EQ(std::u16string(u"hConversion is NULL"), std::u16string(ycore::ErrorPeekLast().message));
}

// ---- Every 8-bit colour to gray -------------------------------------------------------------

// The fast-path table switched off for the scope.
struct GeneralModeOnly {
  // The switch is global, and the destructor sets it to false instead of restoring an earlier
  // value. Do not nest these guards: the end of the inner one would switch the fast paths back on
  // for the outer one.
  GeneralModeOnly() { ymedia::gDisableFastPaths = true; }
  ~GeneralModeOnly() { ymedia::gDisableFastPaths = false; }
};

constexpr YInt32 kSide = 4096;  // 4096 x 4096 pixels: every colour once

// Every colour as one block: pixel (x, y) is red x % 256, green y % 256,
// blue (y / 256) * 16 + x / 256; interleaved in either order, or separated.
Bytes AllColours(bool reverse, bool separated) {
  const std::size_t pixels = static_cast<std::size_t>(kSide) * kSide;
  Bytes block(pixels * 3);
  for (YInt32 y = 0; y < kSide; ++y) {
    for (YInt32 x = 0; x < kSide; ++x) {
      // Red and green take the low 8 bits of x and y, and blue joins their upper 4 bits, so no two
      // pixels share a colour. Pixel (300, 513) is red 44, green 1 and blue 2 * 16 + 1 = 33.
      const YUInt8 rgb[3] = {static_cast<YUInt8>(x % 256), static_cast<YUInt8>(y % 256),
                             static_cast<YUInt8>((y / 256) * 16 + x / 256)};
      const std::size_t i = static_cast<std::size_t>(y) * kSide + x;
      for (int c = 0; c < 3; ++c) {
        // Reversal swaps red and blue and leaves green at 1. The position picks a byte within the
        // pixel or, when separated, a whole plane.
        const int stored = reverse ? 2 - c : c;
        if (separated) block[stored * pixels + i] = rgb[c];
        else block[i * 3 + stored] = rgb[c];
      }
    }
  }
  return block;
}

// Converts the block row by row; counts the pixels that differ from the
// integer formula and checks each difference against the exact-half rule.
void ConvertAllColours(bool reverse, bool separated, bool general, YInt32* pDiffering) {
  const Bytes block = AllColours(reverse, separated);
  const std::size_t pixels = static_cast<std::size_t>(kSide) * kSide;
  Bytes gray(pixels, 0);
  std::vector<const void*> planes;
  if (separated) {
    for (int c = 0; c < 3; ++c) planes.push_back(block.data() + c * pixels);
  } else {
    planes.push_back(block.data());
  }
  void* dstPlanes[1] = {gray.data()};
  Owned<HYPixelFormatConversion> conversion;
  // The strides are one full row, so each execution below moves on to the next row: 4096 bytes in
  // gray and in a plane, 12288 in interleaved RGB.
  Y_ASSERT_OK(YPixelFormatConversionCreate(kGray8U, nullptr, nullptr, nullptr, 0, 0, dstPlanes, 1, kSide, Y_FALSE,
                                               Y_FALSE, separated ? kRgb8USeparated : ypfRgb8U, nullptr, nullptr,
                                               nullptr, 0, 0, planes.data(), static_cast<YInt32>(planes.size()),
                                               separated ? kSide : 3 * kSide, reverse, Y_FALSE, kSide,
                                               conversion.out()));
  // Fatal, since the comparison would otherwise examine the wrong path. A failure returns before
  // pDiffering is written, so the caller's starting -1 fails its own check too.
  ASSERT_EQ(general ? ConversionMode::kGeneral : ConversionMode::kFast, ymedia::GetConversionMode(conversion.h));
  for (YInt32 y = 0; y < kSide; ++y) Y_ASSERT_OK(YPixelFormatConversionExecute(conversion.h));
  YInt32 differing = 0;
  for (YInt32 y = 0; y < kSide; ++y) {
    for (YInt32 x = 0; x < kSide; ++x) {
      const YUInt32 r = static_cast<YUInt32>(x % 256), g = static_cast<YUInt32>(y % 256);
      const YUInt32 b = static_cast<YUInt32>((y / 256) * 16 + x / 256);
      const YUInt8 expected = ymedia::GrayFromRgb8(r, g, b);
      const YUInt8 got = gray[static_cast<std::size_t>(y) * kSide + x];
      if (got == expected) continue;
      ++differing;
      ASSERT_TRUE(general) << r << "," << g << "," << b;
      // A difference is accepted only where the weighted sum lies exactly between two grays.
      // Colour (0, 0, 250) sums to 28500, which the integer formula rounds up to 29, so 28 would
      // pass there. The formula adds 500 before dividing, so expected is at least 1 on a half and
      // the subtraction below cannot go under 0.
      ASSERT_EQ((299 * r + 587 * g + 114 * b) % 1000, 500u) << r << "," << g << "," << b;
      ASSERT_EQ(expected - 1, got) << r << "," << g << "," << b;
    }
  }
  *pDiffering = differing;
}

TEST(ConversionAllColours, TheFastPathGivesTheIntegerFormulaInEveryLayout) {
  for (bool separated : {false, true}) {
    for (bool reverse : {false, true}) {
      YInt32 differing = -1;
      ConvertAllColours(reverse, separated, false, &differing);
      EXPECT_EQ(0, differing) << "reverse " << reverse << " separated " << separated;
    }
  }
}

TEST(ConversionAllColours, TheGeneralModeIsOneLessExactlyOnTheHalves) {
  GeneralModeOnly general;
  YInt32 differing = -1;
  ConvertAllColours(false, false, true, &differing);
  // Every colour occurs once in the block, so this counts colours. The helper proves that each
  // differing colour is a half; the fixed number is what catches a change in how many of them
  // differ.
  EXPECT_EQ(3328, differing);
}

// ---- Every fast kernel against the general mode ------------------------------------------------

struct KernelPair {
  YPixelFormat dst, src;
};

std::vector<KernelPair> KernelPairs() {
  std::vector<KernelPair> out;
  // Read from the table itself, so a pair added there is tested without a change here. Only the
  // first sourceCount entries of a row are used.
  for (const YPixelFormatFastPathRow& row : YPixelFormatFastPathTable) {
    for (YInt32 i = 0; i < row.sourceCount; ++i) out.push_back({row.destination, row.sources[i].source});
  }
  return out;
}

// A conversion of one row between the pair with the given flags into dst.
void ConvertRow(const KernelPair& pair, int flags, const Bytes& src, const Bytes& palette, YInt32 paletteLength,
                YInt32 length, Bytes* pDst, ConversionMode* pMode) {
  // One plane on each side and stride 0: both formats of the pair must be single-plane, and pDst
  // must already hold a minimal row.
  void* dstPlanes[1] = {pDst->data()};
  const void* srcPlanes[1] = {src.data()};
  Owned<HYPixelFormatConversion> conversion;
  // Bits of flags: 1 reverses the destination, 2 puts its extra channel first, 4 and 8 do the same
  // for the source. For example, 5 reverses both sides.
  Y_ASSERT_OK(YPixelFormatConversionCreate(pair.dst, nullptr, nullptr, nullptr, 0, 0, dstPlanes, 1, 0,
                                               (flags & 1) != 0, (flags & 2) != 0, pair.src, nullptr, nullptr,
                                               palette.data(), palette.size(), paletteLength, srcPlanes, 1, 0,
                                               (flags & 4) != 0, (flags & 8) != 0, length, conversion.out()));
  *pMode = ymedia::GetConversionMode(conversion.h);
  Y_ASSERT_OK(YPixelFormatConversionExecute(conversion.h));
}

TEST(ConversionKernels, EveryKernelMatchesTheGeneralMode) {
  std::mt19937 random(2024);
  // Not a multiple of 16: 301 = 18 * 16 + 13, so a kernel working in blocks of 16 also has a tail
  // to handle.
  constexpr YInt32 kLength = 301;
  for (const KernelPair& pair : KernelPairs()) {
    const bool indexed = ymedia::IsIndexed(pair.src);
    const bool toGray = ymedia::SampleType(pair.dst) == yptGrayscale && ymedia::SampleType(pair.src) == yptRgb;
    const YInt32 paletteLength = indexed ? 200 : 0;  // indexes 200-255 lie past the palette
    Bytes palette(static_cast<std::size_t>(paletteLength) * 3);
    for (auto& v : palette) v = static_cast<YUInt8>(random());
    Bytes src(MinStride(pair.src, kLength));
    for (auto& v : src) v = static_cast<YUInt8>(random());
    for (int flags = 0; flags < 16; ++flags) {
      Bytes fast(MinStride(pair.dst, kLength), 0), general(fast.size(), 0);
      ConversionMode fastMode{}, generalMode{};
      ConvertRow(pair, flags, src, palette, paletteLength, kLength, &fast, &fastMode);
      {
        // Scoped to this one conversion, so the next flag combination finds the fast table
        // switched on again.
        GeneralModeOnly only;
        ConvertRow(pair, flags, src, palette, paletteLength, kLength, &general, &generalMode);
      }
      const std::string where = "pair " + std::to_string(pair.dst) + " <- " + std::to_string(pair.src) + " flags " +
                                std::to_string(flags);
      ASSERT_NE(ConversionMode::kGeneral, fastMode) << where;
      if (fastMode == ConversionMode::kCopy) continue;  // the orders agree: no kernel involved
      ASSERT_EQ(ConversionMode::kGeneral, generalMode) << where;
      for (std::size_t i = 0; i < fast.size(); ++i) {
        if (fast[i] == general[i]) continue;
        // Only the gray kernels may differ, by one, on an exact half.
        ASSERT_TRUE(toGray || (indexed && ymedia::SampleType(pair.dst) == yptGrayscale)) << where << " byte " << i;
        // The tolerance is one-sided: the fast kernel rounds a half up and the general mode may
        // land one below, but a general value above the fast one fails.
        ASSERT_EQ(fast[i] - 1, general[i]) << where << " byte " << i;
      }
    }
  }
}

// ---- Executions allocate nothing ------------------------------------------------------------------

struct FailCountdown {
  // Meant to surround executions only; the destructor's 0 ends the countdown so that later
  // allocations in the program are unaffected.
  FailCountdown() { ycore::MemorySetFailCountdown(1); }
  ~FailCountdown() { ycore::MemorySetFailCountdown(0); }
};

TEST(ConversionAllocation, NoModeAllocatesWhileExecuting) {
  struct Case {
    YPixelFormat dst;
    const char* name;
    ConversionMode mode;
    bool inverted;
  };
  const Bytes src = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  for (const Case& c : {Case{kGray8U, "copy", ConversionMode::kCopy, false},
                        Case{kGray8U, "general", ConversionMode::kGeneral, true},
                        Case{ypfRgb8U, "fast", ConversionMode::kFast, false}}) {
    Bytes dst(12, 0);
    void* dstPlanes[1] = {dst.data()};
    const void* srcPlanes[1] = {src.data()};
    Owned<HYObject> min{c.inverted ? MakeRange({255}) : nullptr}, max{c.inverted ? MakeRange({0}) : nullptr};
    Owned<HYPixelFormatConversion> conversion;
    Y_ASSERT_OK(YPixelFormatConversionCreate(c.dst, min.h, max.h, nullptr, 0, 0, dstPlanes, 1, 0, Y_FALSE,
                                                 Y_FALSE, kGray8U, nullptr, nullptr, nullptr, 0, 0, srcPlanes, 1, 0,
                                                 Y_FALSE, Y_FALSE, 4, conversion.out()));
    // Without this check a change in the mode choice could leave one mode untested while the test
    // still passed.
    ASSERT_EQ(c.mode, ymedia::GetConversionMode(conversion.h)) << c.name;
    {
      // The conversion is created before this, so its own allocations are allowed. Executing twice
      // also covers work that a mode might do only on later calls.
      FailCountdown armed;
      Y_EXPECT_OK(YPixelFormatConversionExecute(conversion.h)) << c.name;
      Y_EXPECT_OK(YPixelFormatConversionExecute(conversion.h)) << c.name;
    }
  }
}

}  // namespace
