// Tests of destination palettes: which palette an indexed destination gets
// (the source's, a gray ramp or a colour palette), its conversion into the
// destination's order and range, and the argument checks.
#include "media/image/image_private.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<YUInt8>;

// Passed as the source format, this means there is no source, and the destination gets the default
// colour palette for its index width.
constexpr YPixelFormat kNone = 0;

struct PaletteCase {
  const char* name;
  YPixelFormat src;
  Bytes srcPalette;
  YInt32 srcPaletteLength;
  YPixelFormat dst;
  bool dstReverse;
  // One value per channel. With a maximum of 127, the default 128 becomes 128 * 127 / 255 = 63.75,
  // stored as 64.
  Bytes dstMax;       // empty: the default
  YInt32 length;      // expected entries
  // Expected entries as (index, red, green, blue) in natural order.
  std::vector<std::vector<int>> entries;
  // The call still succeeds in this case but gives a null palette and length 0, so length and
  // entries above are not looked at.
  bool noPalette;
};

// Calls entry with the entry index and the channel 0 to 2, giving three bytes per entry. The plain
// function pointer accepts only lambdas without captures.
Bytes Entries(YInt32 count, YUInt8 (*entry)(YInt32, int)) {
  Bytes out;
  for (YInt32 i = 0; i < count; ++i) {
    for (int c = 0; c < 3; ++c) out.push_back(entry(i, c));
  }
  return out;
}

class DstPalettes : public testing::TestWithParam<PaletteCase> {};

TEST_P(DstPalettes, GiveTheExpectedEntries) {
  const PaletteCase& c = GetParam();
  HYObject hMax = nullptr;
  if (!c.dstMax.empty()) {
    Y_ASSERT_OK(YArrayCreateUInt8(c.dstMax.data(), static_cast<YInt32>(c.dstMax.size()), 0, &hMax));
  }
  // Starts at a value no case expects, so a call that leaves the length unwritten is noticed.
  YInt32 length = -1;
  HYObject hPalette = nullptr;
  Y_ASSERT_OK(YPixelFormatCreateDstPalette(c.src, nullptr, nullptr, c.srcPalette.data(), c.srcPalette.size(),
                                               c.srcPaletteLength, Y_FALSE, Y_FALSE, c.dst, nullptr, hMax,
                                               c.dstReverse, Y_FALSE, &length, &hPalette));
  // Released before the palette is read, so the palette's bytes must not depend on the range
  // array.
  if (hMax != nullptr) YObjectUnref(hMax);
  if (c.noPalette) {
    EXPECT_EQ(nullptr, hPalette);
    EXPECT_EQ(0, length);
    return;
  }
  // Fatal, because the code below reads through the buffer of this handle.
  ASSERT_NE(nullptr, hPalette);
  EXPECT_EQ(c.length, length);
  void* p = nullptr;
  YSizeType size = 0;
  Y_ASSERT_OK(YBufferGetPtr(hPalette, &p));
  Y_ASSERT_OK(YBufferGetSize(hPalette, &size));
  EXPECT_EQ(static_cast<YSizeType>(c.length) * 3, size);
  const auto* bytes = static_cast<const YUInt8*>(p);
  // Only the listed entries are compared; the length and byte size above cover the rest of the
  // palette's shape.
  for (const auto& e : c.entries) {
    const YUInt8* entry = bytes + e[0] * 3;
    // A reversed destination stores blue, green, red, so red moves to byte 2 and blue to byte 0
    // while green stays at 1. The case table can then list colours in natural order for both.
    const int red = c.dstReverse ? 2 : 0, blue = c.dstReverse ? 0 : 2;
    EXPECT_EQ(e[1], entry[red]) << "entry " << e[0];
    EXPECT_EQ(e[2], entry[1]) << "entry " << e[0];
    EXPECT_EQ(e[3], entry[blue]) << "entry " << e[0];
  }
  // Comes last because bytes points into this buffer.
  YObjectUnref(hPalette);
}

const Bytes kSixteenEntries = Entries(16, [](YInt32 i, int c) { return static_cast<YUInt8>(i * 10 + c); });
// A falling ramp, chosen so that keeping it would be visible: its entry 1 is 254, 254, 254, while
// SourcePaletteTooLong expects 128, 0, 0 from the default palette.
const Bytes kFullEntries = Entries(256, [](YInt32 i, int) { return static_cast<YUInt8>(255 - i); });

// A source palette is kept when its entries fit the destination's indexes: 16 entries fit 8-bit
// indexes and the length stays 16, but 256 do not fit 4-bit ones, so the default colours are used.
// A gray source gets an even ramp, with 4 bits in steps of 255 / 15 = 17.
INSTANTIATE_TEST_SUITE_P(
    Table, DstPalettes,
    testing::Values(
        PaletteCase{"NoSourceIndexed8", kNone, {}, 0, ypfRgb8UIndexed8, false, {}, 256,
                    {{0, 0, 0, 0}, {9, 166, 202, 240}, {10, 64, 32, 0}, {245, 160, 192, 192}, {246, 255, 251, 240},
                     {255, 255, 255, 255}}},
        PaletteCase{"NoSourceIndexed4", kNone, {}, 0, ypfRgb8UIndexed4, false, {}, 16,
                    {{1, 128, 0, 0}, {8, 192, 192, 192}, {9, 255, 0, 0}, {15, 255, 255, 255}}},
        PaletteCase{"NoSourceIndexed1", kNone, {}, 0, ypfRgb8UIndexed1, false, {}, 2, {{0, 0, 0, 0}, {1, 255, 255, 255}}},
        PaletteCase{"GraySourceIndexed8", ypfGrayscale8U, {}, 0, ypfRgb8UIndexed8, false, {}, 256,
                    {{0, 0, 0, 0}, {10, 10, 10, 10}, {200, 200, 200, 200}, {255, 255, 255, 255}}},
        PaletteCase{"GraySourceIndexed4", ypfGrayscale8U, {}, 0, ypfRgb8UIndexed4, false, {}, 16,
                    {{1, 17, 17, 17}, {15, 255, 255, 255}}},
        PaletteCase{"SourcePaletteKept", ypfRgb8UIndexed4, kSixteenEntries, 16, ypfRgb8UIndexed8, false, {}, 16,
                    {{0, 0, 1, 2}, {15, 150, 151, 152}}},
        PaletteCase{"SourcePaletteTooLong", ypfRgb8UIndexed8, kFullEntries, 256, ypfRgb8UIndexed4, false, {}, 16,
                    {{1, 128, 0, 0}, {15, 255, 255, 255}}},
        PaletteCase{"ReversedDestination", kNone, {}, 0, ypfRgb8UIndexed4, true, {}, 16,
                    {{1, 128, 0, 0}, {12, 0, 0, 255}}},
        PaletteCase{"ScaledIntoTheRange", kNone, {}, 0, ypfRgb8UIndexed4, false, {127, 127, 127}, 16,
                    {{1, 64, 0, 0}, {15, 127, 127, 127}}},
        PaletteCase{"NotIndexed", ypfRgb8UIndexed4, kSixteenEntries, 16, ypfRgb8U, false, {}, 0, {}, true},
        PaletteCase{"IndexedSourceWithoutPalette", ypfRgb8UIndexed4, {}, 0, ypfRgb8UIndexed8, false, {}, 0, {},
                    true}),
    [](const testing::TestParamInfo<PaletteCase>& info) { return std::string(info.param.name); });

struct CheckCase {
  const char* name;
  YPixelFormat src;
  bool nullSrcPalette;
  // Given apart from the length so that the two can disagree: 2 entries need 6 bytes, and
  // SizeMismatch passes 5.
  YSizeType srcPaletteSize;
  YInt32 srcPaletteLength;
  YPixelFormat dst;
  bool nullLength;
  YResult code;
  const char16_t* message;
};

class DstPaletteChecks : public testing::TestWithParam<CheckCase> {};

TEST_P(DstPaletteChecks, ReportInParameterOrderAndLeaveNoPalette) {
  const CheckCase& c = GetParam();
  const Bytes palette(64, 0);
  YInt32 length = 7;
  // Both outputs start with junk, 7 and a non-null pointer that is not a real handle, to prove
  // that a failing call resets them.
  HYObject hPalette = reinterpret_cast<HYObject>(&length);
  EXPECT_EQ(c.code, YPixelFormatCreateDstPalette(c.src, nullptr, nullptr, c.nullSrcPalette ? nullptr : palette.data(),
                                                 c.srcPaletteSize, c.srcPaletteLength, Y_FALSE, Y_FALSE, c.dst,
                                                 nullptr, nullptr, Y_FALSE, Y_FALSE, c.nullLength ? nullptr : &length,
                                                 &hPalette));
  EXPECT_EQ(std::u16string(c.message), std::u16string(ycore::ErrorPeekLast().message));
  EXPECT_EQ(nullptr, hPalette);
  if (!c.nullLength) {
    EXPECT_EQ(0, length);
  }
}

// Most rows keep the other arguments consistent so that one rule fails alone. LengthOutOfRange
// passes 9 bytes for 3 entries, a matching size, but a 1-bit index can reach only 2 entries.
// NullLength still expects the palette handle to be cleared.
INSTANTIATE_TEST_SUITE_P(
    Table, DstPaletteChecks,
    testing::Values(
        CheckCase{"InvalidSource", 0x7FFFFFFF, false, 0, 0, ypfRgb8UIndexed8, false, -10, u"srcPixelFormat is invalid"},
        CheckCase{"NullSourcePalette", ypfRgb8UIndexed1, true, 6, 2, ypfRgb8UIndexed8, false, -11,
                  u"pSrcPalette is NULL"},
        CheckCase{"NegativeLength", ypfRgb8UIndexed1, false, 0, -1, ypfRgb8UIndexed8, false, -12,
                  u"srcPaletteLength is less than zero"},
        CheckCase{"LengthOutOfRange", ypfRgb8UIndexed1, false, 9, 3, ypfRgb8UIndexed8, false, -12,
                  u"srcPaletteLength is out of range"},
        CheckCase{"LengthWithoutIndexes", ypfRgb8U, false, 0, 1, ypfRgb8UIndexed8, false, -10,
                  u"srcPaletteLength is not zero"},
        CheckCase{"SizeMismatch", ypfRgb8UIndexed1, false, 5, 2, ypfRgb8UIndexed8, false, -10,
                  u"srcPaletteSize do not match srcPaletteLength and srcPixelFormat"},
        CheckCase{"InvalidDestination", kNone, false, 0, 0, 0x7FFFFFFF, false, -10, u"dstPixelFormat is invalid"},
        CheckCase{"NullLength", kNone, false, 0, 0, ypfRgb8UIndexed8, true, -11, u"pDstPaletteLength is NULL"}),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

}  // namespace
