// Tests of the sample codecs and the two row routines: the edge values of
// each channel form as a table, round trips of every integer layout and
// channel order, and writes of out-of-range and NaN values.
#include "media/image/image_private.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<YUInt8>;

// A layout as the row routines take it.
struct Layout {
  YPixelType type;
  YExtraChannel extra;
  YChannelFormat format;
  // Bits of one channel sample, not of a whole pixel.
  YInt32 bits;
  // Swaps the stored colour order to B, G, R; it has no effect on a grayscale layout.
  bool reverse;
  // Stores the extra channel ahead of the colours; it has no effect when there is no extra
  // channel.
  bool extraFirst;

  YInt32 Colours() const { return type == yptRgb ? 3 : 1; }
  YInt32 Channels() const { return Colours() + (extra != yecNone ? 1 : 0); }
  // Bytes taken by one range value, and by one stored sample from 8 bits up. Samples below 8 bits
  // are packed in the row, but their range values still take a whole byte each.
  YInt32 Size() const { return bits < 8 ? 1 : bits / 8; }
};

// Gives the values in the byte order of the machine, the same form in which typed samples lie in a
// row.
template <typename T>
Bytes AsBytes(std::initializer_list<T> values) {
  Bytes out(values.size() * sizeof(T));
  std::memcpy(out.data(), values.begin(), out.size());
  return out;
}

// One bound value of a layout's channel value type.
Bytes Bound(const Layout& l, long double v) {
  // The buffer has exactly Size() bytes, so each branch must pick the type whose size matches the
  // layout's bits. The value comes in as long double because a double cannot hold 2^64 - 1 and
  // would round it to 2^64.
  Bytes out(static_cast<std::size_t>(l.Size()));
  auto put = [&](auto x) { std::memcpy(out.data(), &x, sizeof x); };
  if (l.format == ycfFloatingPoint) {
    if (l.bits == 32) put(static_cast<YSingle>(v)); else put(static_cast<YDouble>(v));
  } else if (l.format == ycfSignedInteger) {
    switch (l.bits) {
      case 8: put(static_cast<YInt8>(v)); break;
      case 16: put(static_cast<YInt16>(v)); break;
      case 32: put(static_cast<YInt32>(v)); break;
      default: put(static_cast<YInt64>(v)); break;
    }
  } else {
    // The default branch serves 8 bits and the packed sizes 1, 2 and 4, whose bounds are stored as
    // one byte.
    switch (l.bits) {
      case 16: put(static_cast<YUInt16>(v)); break;
      case 32: put(static_cast<YUInt32>(v)); break;
      case 64: put(static_cast<YUInt64>(v)); break;
      default: put(static_cast<YUInt8>(v)); break;
    }
  }
  return out;
}

// The lowest value of the default range: -128 for signed 8 bits, and 0 for unsigned and
// floating-point samples.
long double TypeMin(const Layout& l) {
  if (l.format == ycfSignedInteger) return -std::ldexp(1.0L, l.bits - 1);
  return 0;
}
// The highest value of the default range: 127 for signed 8 bits, 255 for unsigned 8 bits, 1 for a
// single bit. Floating-point samples use 0 to 1 and not the limits of their type.
long double TypeMax(const Layout& l) {
  if (l.format == ycfFloatingPoint) return 1;
  if (l.format == ycfSignedInteger) return std::ldexp(1.0L, l.bits - 1) - 1;
  return std::ldexp(1.0L, l.bits) - 1;
}

// Every channel with the same bounds.
Bytes Repeat(const Bytes& one, YInt32 count) {
  // The row routines take one bound per channel, laid end to end. With equal bounds throughout,
  // the channel order of a layout cannot affect which bound a channel gets.
  Bytes out;
  for (YInt32 i = 0; i < count; ++i) out.insert(out.end(), one.begin(), one.end());
  return out;
}

// The five rows of doubles that the row routines read into and write from: gray, red, green, blue
// and alpha. They start at 0 and need one element per pixel.
struct Rows {
  explicit Rows(std::size_t n) : y(n), r(n), g(n), b(n), a(n) {}
  std::vector<YDouble> y, r, g, b, a;
};

// Interleaved channel pointers over a row of samples.
std::vector<const void*> ChannelPointers(const Layout& l, const Bytes& row) {
  // The pointers are in storage order, so the reverse and extraFirst flags decide which of them is
  // red or alpha. They point into the row and are valid only while it lives and keeps its size.
  std::vector<const void*> out;
  for (YInt32 c = 0; c < l.Channels(); ++c) out.push_back(row.data() + c * l.Size());
  return out;
}

// Forwards a layout to YPixelFormatReadRow. The target says which kind of alpha the caller wants
// the colours in, so passing the layout's own extra channel leaves the colours as stored.
YResult Read(const Layout& l, const Bytes& row, YInt32 length, const Bytes& mins, const Bytes& maxs, Rows* pRows,
             YExtraChannel target) {
  auto channels = ChannelPointers(l, row);
  return YPixelFormatReadRow(channels.data(), l.Channels(), l.type, l.extra, l.format, l.bits, mins.data(),
                             maxs.data(), l.reverse, l.extraFirst, length, pRows->y.data(), pRows->r.data(),
                             pRows->g.data(), pRows->b.data(), pRows->a.data(), target);
}

// The counterpart of Read. The row must already have its full size, because the channel pointers
// are taken from its data before the call.
YResult Write(const Layout& l, const Rows& rows, YInt32 length, const Bytes& mins, const Bytes& maxs, Bytes* pRow) {
  std::vector<void*> channels;
  for (YInt32 c = 0; c < l.Channels(); ++c) channels.push_back(pRow->data() + c * l.Size());
  return YPixelFormatWriteRow(rows.y.data(), rows.r.data(), rows.g.data(), rows.b.data(), rows.a.data(), length,
                              channels.data(), l.Channels(), l.type, l.extra, l.format, l.bits, mins.data(),
                              maxs.data(), l.reverse, l.extraFirst);
}

constexpr Layout kGray8U = {yptGrayscale, yecNone, ycfUnsignedInteger, 8, false, false};
constexpr Layout kGray8S = {yptGrayscale, yecNone, ycfSignedInteger, 8, false, false};
constexpr Layout kGray16S = {yptGrayscale, yecNone, ycfSignedInteger, 16, false, false};
constexpr Layout kGray32F = {yptGrayscale, yecNone, ycfFloatingPoint, 32, false, false};
constexpr Layout kGray64U = {yptGrayscale, yecNone, ycfUnsignedInteger, 64, false, false};
constexpr Layout kGray64S = {yptGrayscale, yecNone, ycfSignedInteger, 64, false, false};
constexpr Layout kGray1U = {yptGrayscale, yecNone, ycfUnsignedInteger, 1, false, false};
constexpr Layout kGray2U = {yptGrayscale, yecNone, ycfUnsignedInteger, 2, false, false};
constexpr Layout kGray4U = {yptGrayscale, yecNone, ycfUnsignedInteger, 4, false, false};
constexpr Layout kRgb8U = {yptRgb, yecNone, ycfUnsignedInteger, 8, false, false};

// The full range of the layout's sample type for all its channels; max selects the upper end.
Bytes Defaults(const Layout& l, bool max) { return Repeat(Bound(l, max ? TypeMax(l) : TypeMin(l)), l.Channels()); }

// ---- Reading: edge values ------------------------------------------------------------

struct ReadCase {
  const char* name;
  Layout layout;
  Bytes row;            // stored samples
  // Counts pixels, not bytes: the Gray1U case reads 9 pixels out of 2 bytes.
  YInt32 length;
  Bytes mins, maxs;     // empty: the defaults
  // Expected gray for each pixel, compared for exact equality.
  std::vector<double> gray;
};

class SampleReadEdge : public testing::TestWithParam<ReadCase> {};

TEST_P(SampleReadEdge, GivesTheNormalisedGrayInEveryColourRow) {
  const ReadCase& c = GetParam();
  const Bytes mins = c.mins.empty() ? Defaults(c.layout, false) : c.mins;
  const Bytes maxs = c.maxs.empty() ? Defaults(c.layout, true) : c.maxs;
  Rows rows(static_cast<std::size_t>(c.length));
  Y_ASSERT_OK(Read(c.layout, c.row, c.length, mins, maxs, &rows, yecNone));
  for (YInt32 i = 0; i < c.length; ++i) {
    // Exact comparison is meant: a sample at the end of its range has to read as exactly 0 or 1,
    // and 128 of 255 as the double nearest to that quotient.
    EXPECT_EQ(c.gray[i], rows.y[i]) << "pixel " << i;
    // Grayscale is copied into the three colour rows. For RGB the gray is a weighted sum, so the
    // rows differ and just the gray is checked.
    if (c.layout.type == yptGrayscale) {
      EXPECT_EQ(rows.y[i], rows.r[i]);
      EXPECT_EQ(rows.y[i], rows.g[i]);
      EXPECT_EQ(rows.y[i], rows.b[i]);
    }
    // No layout in this table has an extra channel, so alpha must be filled in as opaque.
    EXPECT_EQ(1.0, rows.a[i]);
  }
}

// A sample v reads as (v - min) / (max - min), clamped to 0 and 1. With the range 10 to 20, 5
// gives 0, 15 gives 0.5 and 30 gives 1; with 255 to 0 the ends trade places, and an equal range
// gives 0 instead of dividing by zero. Packed rows start at the high bits, so 0x1B holds 0, 1, 2,
// 3 in 2-bit samples. For 64 bits, 2^63 over 2^64 - 1 rounds to exactly 0.5 as a double.
INSTANTIATE_TEST_SUITE_P(
    Table, SampleReadEdge,
    testing::Values(
        ReadCase{"Gray8U", kGray8U, {0, 128, 255}, 3, {}, {}, {0, 128 / 255.0, 1}},
        ReadCase{"Rgb8URed", kRgb8U, {255, 0, 0}, 1, {}, {}, {0.299}},
        ReadCase{"Rgb8UGreen", kRgb8U, {0, 255, 0}, 1, {}, {}, {0.587}},
        ReadCase{"Rgb8UBlue", kRgb8U, {0, 0, 255}, 1, {}, {}, {0.114}},
        ReadCase{"Gray8UReversedRange", kGray8U, {0, 255}, 2, {255}, {0}, {1, 0}},
        ReadCase{"Gray8UGeneralRange", kGray8U, {5, 15, 30}, 3, {10}, {20}, {0, 0.5, 1}},
        ReadCase{"Gray8UEqualRange", kGray8U, {0, 7, 255}, 3, {7}, {7}, {0, 0, 0}},
        ReadCase{"Gray1UEqualRange", kGray1U, {0xB1}, 8, {1}, {1}, {0, 0, 0, 0, 0, 0, 0, 0}},
        ReadCase{"Gray2UEqualRange", kGray2U, {0x1B}, 4, {2}, {2}, {0, 0, 0, 0}},
        ReadCase{"Gray4UEqualRange", kGray4U, {0x0F}, 2, {3}, {3}, {0, 0}},
        ReadCase{"Gray8S", kGray8S, AsBytes<YInt8>({-128, 0, 127}), 3, {}, {}, {0, 128 / 255.0, 1}},
        ReadCase{"Gray32F", kGray32F, AsBytes<YSingle>({-0.5f, 1.5f, 0.25f}), 3, {}, {}, {0, 1, 0.25}},
        ReadCase{"Gray64UTop", kGray64U, AsBytes<YUInt64>({~YUInt64{0}, YUInt64{1} << 63}), 2, {}, {}, {1, 0.5}},
        ReadCase{"Gray64SEnds", kGray64S, AsBytes<YInt64>({INT64_MIN, 0, INT64_MAX}), 3, {}, {}, {0, 0.5, 1}},
        ReadCase{"Gray1U", kGray1U, {0xB1, 0x80}, 9, {}, {}, {1, 0, 1, 1, 0, 0, 0, 1, 1}},
        ReadCase{"Gray2U", kGray2U, {0x1B}, 4, {}, {}, {0, 1 / 3.0, 2 / 3.0, 1}},
        ReadCase{"Gray4U", kGray4U, {0x0F, 0x80}, 3, {}, {}, {0, 1, 8 / 15.0}}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// ---- Writing: edge values ---------------------------------------------------------------

struct WriteCase {
  const char* name;
  Layout layout;
  // One value per pixel; the size of this vector is the length passed to the write.
  std::vector<double> gray;
  Bytes mins, maxs;
  // The whole row after the write. Its size also sets how large the output buffer is, so unused
  // bits at the end are part of the comparison.
  Bytes expected;
};

class SampleWriteEdge : public testing::TestWithParam<WriteCase> {};

TEST_P(SampleWriteEdge, StoresTheRoundedSample) {
  const WriteCase& c = GetParam();
  const Bytes mins = c.mins.empty() ? Defaults(c.layout, false) : c.mins;
  const Bytes maxs = c.maxs.empty() ? Defaults(c.layout, true) : c.maxs;
  const auto length = static_cast<YInt32>(c.gray.size());
  Rows rows(c.gray.size());
  // The gray row is the only one filled; the colour rows stay at 0, so a grayscale write that took
  // its value from red would show up.
  rows.y = c.gray;
  // The filler has bits set in the low half of the byte, so unused bits left unwritten after the
  // last packed sample would fail against the zeros expected there.
  Bytes row(c.expected.size(), 0xEE);
  Y_ASSERT_OK(Write(c.layout, rows, length, mins, maxs, &row));
  EXPECT_EQ(c.expected, row);
}

constexpr YUInt64 kTop64 = ~YUInt64{0};

// A value g is stored as min + g * (max - min), rounded, and an equal range stores its one value:
// 2 in five 2-bit samples is 0xAA, 0x80. For signed 8 bits 0.5 lies 127.5 above -128 and gives 0,
// not -1. Integer samples of 64 bits end on the even value inside the range, so 1 gives 2^64 - 2.
// Floating-point samples are not clamped, as 1.5 and -0.5 pass through.
INSTANTIATE_TEST_SUITE_P(
    Table, SampleWriteEdge,
    testing::Values(
        WriteCase{"Gray8U", kGray8U, {0, 128 / 255.0, 1}, {}, {}, {0, 128, 255}},
        WriteCase{"Gray8UEqualRange", kGray8U, {0, 0.5, 1}, {9}, {9}, {9, 9, 9}},
        WriteCase{"Gray8UReversedRange", kGray8U, {0, 1}, {255}, {0}, {255, 0}},
        WriteCase{"Gray8UGeneralRange", kGray8U, {0, 0.5, 1}, {10}, {20}, {10, 15, 20}},
        WriteCase{"Gray8S", kGray8S, {0, 1, 0.5}, {}, {}, AsBytes<YInt8>({-128, 127, 0})},
        WriteCase{"Gray16S", kGray16S, {0}, {}, {}, AsBytes<YInt16>({-32768})},
        WriteCase{"Gray32F", kGray32F, {1.5, -0.5}, {}, {}, AsBytes<YSingle>({1.5f, -0.5f})},
        WriteCase{"Gray64U", kGray64U, {1, 0.5, 0}, {}, {}, AsBytes<YUInt64>({kTop64 - 1, YUInt64{1} << 63, 0})},
        WriteCase{"Gray64S", kGray64S, {1, 0, 0.5}, {}, {}, AsBytes<YInt64>({INT64_MAX - 1, INT64_MIN, 0})},
        WriteCase{"Gray64UGeneral", kGray64U, {0, 1}, AsBytes<YUInt64>({10}), AsBytes<YUInt64>({kTop64}),
                  AsBytes<YUInt64>({10, kTop64 - 1})},
        WriteCase{"Gray1U", kGray1U, {1, 0, 1, 1, 0, 0, 0, 1, 1}, {}, {}, {0xB1, 0x80}},
        WriteCase{"Gray1UEqualRange", kGray1U, {0, 1, 0}, {1}, {1}, {0xE0}},
        WriteCase{"Gray2UEqualRange", kGray2U, {0, 1, 0, 1, 0}, {2}, {2}, {0xAA, 0x80}},
        WriteCase{"Gray4UEqualRange", kGray4U, {0, 1, 0}, {5}, {5}, {0x55, 0x50}},
        WriteCase{"Gray4U", kGray4U, {0, 1, 8 / 15.0}, {}, {}, {0x0F, 0x80}}),
    [](const testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

// ---- Alpha and positions --------------------------------------------------------------------

constexpr Layout kRgbA32F = {yptRgb, yecAlpha, ycfFloatingPoint, 32, false, false};
// Same storage as the layout above, but its colours are held already multiplied by alpha, so the
// reader has to divide to reach straight colours.
constexpr Layout kRgbPA32F = {yptRgb, yecPAlpha, ycfFloatingPoint, 32, false, false};

struct AlphaCase {
  const char* name;
  Layout layout;
  std::vector<YSingle> pixel;  // stored R, G, B, A
  YInt32 target;               // -1: no adjustment, as the conversion reads palettes
  double red;                  // expected red (and gray, since the colours are equal)
};

class SampleAlpha : public testing::TestWithParam<AlphaCase> {};

TEST_P(SampleAlpha, AdjustsAllFourColourRows) {
  const AlphaCase& c = GetParam();
  Bytes row(c.pixel.size() * 4);
  std::memcpy(row.data(), c.pixel.data(), row.size());
  Rows rows(1);
  // Through the codec interface, which takes the target as an integer.
  const Bytes mins = Defaults(c.layout, false), maxs = Defaults(c.layout, true);
  ymedia::RowCodec codec;
  ymedia::PrepareRowCodec(c.layout.type, c.layout.extra, c.layout.format, c.layout.bits, mins.data(), maxs.data(),
                          false, false, false, &codec);
  const auto channels = ChannelPointers(c.layout, row);
  // The order is fixed: gray, red, green, blue, alpha.
  YDouble* const out[ymedia::kRowCount] = {rows.y.data(), rows.r.data(), rows.g.data(), rows.b.data(), rows.a.data()};
  Y_ASSERT_OK(ymedia::ReadRow(codec, channels.data(), 4, 1, out, c.target));
  EXPECT_EQ(c.red, rows.r[0]);
  EXPECT_EQ(c.red, rows.g[0]);
  EXPECT_EQ(c.red, rows.b[0]);
  // Gray is a weighted sum of three equal colours and may miss them in the last bits, so it is
  // compared with a small tolerance while the colours must match exactly.
  EXPECT_DOUBLE_EQ(c.red, rows.y[0]);
}

// Straight colours are multiplied for a target without alpha and for a premultiplied one: 0.5 *
// 0.5 = 0.25. Premultiplied colours are divided for a straight target, 0.25 / 0.5 = 0.5, except at
// alpha 0, where they stay at 0.25 because there is nothing to divide by. Premultiplied colours
// read for no alpha are already in the wanted form.
INSTANTIATE_TEST_SUITE_P(
    Table, SampleAlpha,
    testing::Values(AlphaCase{"StraightForNone", kRgbA32F, {0.5f, 0.5f, 0.5f, 0.5f}, yecNone, 0.25},
                    AlphaCase{"StraightForPremultiplied", kRgbA32F, {0.5f, 0.5f, 0.5f, 0.5f}, yecPAlpha, 0.25},
                    AlphaCase{"StraightForStraight", kRgbA32F, {0.5f, 0.5f, 0.5f, 0.5f}, yecAlpha, 0.5},
                    AlphaCase{"StraightWithoutAdjustment", kRgbA32F, {0.5f, 0.5f, 0.5f, 0.5f}, -1, 0.5},
                    AlphaCase{"PremultipliedForStraight", kRgbPA32F, {0.25f, 0.25f, 0.25f, 0.5f}, yecAlpha, 0.5},
                    AlphaCase{"PremultipliedZeroAlpha", kRgbPA32F, {0.25f, 0.25f, 0.25f, 0.0f}, yecAlpha, 0.25},
                    AlphaCase{"PremultipliedForNone", kRgbPA32F, {0.25f, 0.25f, 0.25f, 0.5f}, yecNone, 0.25}),
    [](const testing::TestParamInfo<AlphaCase>& info) { return std::string(info.param.name); });

TEST(SampleCodec, ExtraFirstAndReverseTakeAlphaFromZeroAndRedFromThree) {
  const Layout l = {yptRgb, yecAlpha, ycfUnsignedInteger, 8, true, true};
  // All four samples differ, so a channel taken from the wrong place cannot pass unnoticed.
  const Bytes row = {255, 0, 51, 102};  // A, B, G, R
  Rows rows(1);
  Y_ASSERT_OK(Read(l, row, 1, Defaults(l, false), Defaults(l, true), &rows, yecAlpha));
  EXPECT_EQ(1.0, rows.a[0]);
  EXPECT_EQ(102 / 255.0, rows.r[0]);
  EXPECT_EQ(51 / 255.0, rows.g[0]);
  EXPECT_EQ(0.0, rows.b[0]);
  Bytes back(4, 0);
  // Writing the rows back with the same flags must restore the stored order, which shows that both
  // directions agree on the positions.
  Y_ASSERT_OK(Write(l, rows, 1, Defaults(l, false), Defaults(l, true), &back));
  EXPECT_EQ(row, back);
}

TEST(SampleCodec, PositionsFollowTheFlagsWhereTheyApply) {
  struct Case {
    YInt32 type, extra;
    bool reverse, extraFirst;
    // Indexed by channel as the codec lists them, colours first and the extra channel last; the
    // value is the place of that channel in the stored pixel.
    std::vector<YInt32> positions;
  };
  // RGB with alpha and both flags gives 3, 2, 1, 0: red is stored last and alpha first. With
  // extraFirst alone the colours move up by one, giving 1, 2, 3, 0. Grayscale ignores reverse, and
  // a layout without an extra channel ignores extraFirst.
  const Case cases[] = {
      {yptGrayscale, yecNone, true, true, {0}},       {yptGrayscale, yecAlpha, true, false, {0, 1}},
      {yptGrayscale, yecAlpha, false, true, {1, 0}},  {yptRgb, yecNone, false, false, {0, 1, 2}},
      {yptRgb, yecNone, true, true, {2, 1, 0}},       {yptRgb, yecAlpha, false, true, {1, 2, 3, 0}},
      {yptRgb, yecPAlpha, true, true, {3, 2, 1, 0}},  {yptRgb, yecAlpha, true, false, {2, 1, 0, 3}},
  };
  const YUInt8 mins[4] = {}, maxs[4] = {255, 255, 255, 255};
  for (const Case& c : cases) {
    ymedia::RowCodec codec;
    ymedia::PrepareRowCodec(c.type, c.extra, ycfUnsignedInteger, 8, mins, maxs, c.reverse, c.extraFirst, false,
                            &codec);
    Y_ASSERT_OK(codec.status);
    ASSERT_EQ(static_cast<YInt32>(c.positions.size()), codec.channelCount);
    for (YInt32 i = 0; i < codec.channelCount; ++i) {
      EXPECT_EQ(c.positions[i], codec.channels[i].position) << "type " << c.type << " channel " << i;
      // 0 to 255 is the whole range of an unsigned 8-bit sample, and the codec must recognise it
      // as such in all its channels.
      EXPECT_EQ(ymedia::RangeKind::kFull, codec.channels[i].bounds.kind);
    }
  }
}

TEST(SampleCodec, LayoutsWithoutACaseAreRefused) {
  const YUInt8 bounds[8] = {};
  YDouble row[1];
  const void* channels[1] = {bounds};
  void* out[1] = {row};
  // An undefined pixel type has its own code when reading, -6, while the write below refuses the
  // same type with -5. The other unsupported combinations of type, format and bits give -5 both
  // ways.
  EXPECT_EQ(-6, YPixelFormatReadRow(channels, 1, yptUndefined, yecNone, ycfUnsignedInteger, 8, bounds, bounds,
                                    Y_FALSE, Y_FALSE, 1, row, row, row, row, row, yecNone));
  EXPECT_EQ(-5, YPixelFormatReadRow(channels, 1, yptGrayscale, yecNone, ycfFloatingPoint, 16, bounds, bounds,
                                    Y_FALSE, Y_FALSE, 1, row, row, row, row, row, yecNone));
  EXPECT_EQ(-5, YPixelFormatWriteRow(row, row, row, row, row, 1, out, 1, yptRgb, yecNone, ycfUnsignedInteger, 4,
                                     bounds, bounds, Y_FALSE, Y_FALSE));
  EXPECT_EQ(-5, YPixelFormatWriteRow(row, row, row, row, row, 1, out, 1, yptUndefined, yecNone, ycfUnsignedInteger,
                                     8, bounds, bounds, Y_FALSE, Y_FALSE));
  EXPECT_EQ(-5, YPixelFormatWriteRow(row, row, row, row, row, 1, out, 1, yptGrayscale, yecNone, ycfSignedInteger, 4,
                                     bounds, bounds, Y_FALSE, Y_FALSE));
  // A null alpha row is refused with -11 when there is a pixel to deliver. The call after it
  // passes the same null with length 0 and must succeed.
  EXPECT_EQ(-11, YPixelFormatReadRow(channels, 1, yptGrayscale, yecNone, ycfUnsignedInteger, 8, bounds, bounds,
                                     Y_FALSE, Y_FALSE, 1, row, row, row, row, nullptr, yecNone));
  Y_EXPECT_OK(YPixelFormatReadRow(channels, 1, yptGrayscale, yecNone, ycfUnsignedInteger, 8, bounds, bounds,
                                      Y_FALSE, Y_FALSE, 0, row, row, row, row, nullptr, yecNone));
}

// A channel format and bit count without a sample form have no value type
// either: the refusal comes before a range value is read, whatever the
// caller's range arrays hold.
TEST(SampleCodec, LayoutsWithoutASampleFormAreRefusedBeforeTheirRanges) {
  struct Case {
    YChannelFormat format;
    YInt32 bits;
  };
  const Case cases[] = {{ycfFloatingPoint, 16}, {ycfSignedInteger, 4}, {ycfUnsignedInteger, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bits);
    const std::vector<YUInt16> bounds(1);  // two bytes: narrower than any value a missing form could load
    // Eight zero bytes serve as input row and output row alike, room enough for one sample of any
    // size used here.
    std::vector<YUInt8> samples(8);
    YDouble row[1];
    const void* channels[1] = {samples.data()};
    void* out[1] = {samples.data()};
    EXPECT_EQ(-5, YPixelFormatReadRow(channels, 1, yptGrayscale, yecNone, c.format, c.bits, bounds.data(),
                                      bounds.data(), Y_FALSE, Y_FALSE, 1, row, row, row, row, row, yecNone));
    EXPECT_EQ(-5, YPixelFormatWriteRow(row, row, row, row, row, 1, out, 1, yptGrayscale, yecNone, c.format, c.bits,
                                       bounds.data(), bounds.data(), Y_FALSE, Y_FALSE));
  }
  // Resets the last-error state at the end, so that nothing set by the refused calls reaches a
  // later test.
  ycore::ErrorClearLast();
}

// A target of -1 (how palettes are read) leaves straight alpha unapplied; a
// target without alpha multiplies it in.
TEST(SampleCodec, TargetMinusOneReadsWithoutAlphaAdjustment) {
  const YUInt8 pixel[4] = {255, 255, 255, 51};  // white, alpha 0.2
  const YUInt8 mins[4] = {0, 0, 0, 0};
  const YUInt8 maxs[4] = {255, 255, 255, 255};
  const void* channels[4] = {pixel, pixel + 1, pixel + 2, pixel + 3};
  // White reads as 1.0 without adjustment and as 1.0 * 0.2 for a target without alpha. The alpha
  // row holds 0.2 both times, since the target changes the colours and not alpha itself.
  for (auto [target, expected] : {std::pair<YInt32, double>{-1, 1.0}, {yecNone, 0.2}}) {
    YDouble y = 0, r = 0, g = 0, b = 0, a = 0;
    Y_ASSERT_OK(YPixelFormatReadRow(channels, 4, yptRgb, yecAlpha, ycfUnsignedInteger, 8, mins, maxs, Y_FALSE,
                                        Y_FALSE, 1, &y, &r, &g, &b, &a, target));
    EXPECT_DOUBLE_EQ(expected, r) << target;
    EXPECT_DOUBLE_EQ(0.2, a) << target;
  }
}

// ---- Every integer layout ----------------------------------------------------------------------

std::vector<Layout> IntegerLayouts() {
  // Builds 204 layouts: 192 from four sizes of 8 bits and up, two formats, two types, three extra
  // channels and four flag settings, plus 12 packed ones.
  std::vector<Layout> out;
  for (YChannelFormat format : {ycfUnsignedInteger, ycfSignedInteger}) {
    for (YInt32 bits : {1, 2, 4, 8, 16, 32, 64}) {
      // Packed samples exist only as unsigned grayscale without an extra channel; this check and
      // the one on type and extra below drop the other combinations.
      if (bits < 8 && format != ycfUnsignedInteger) continue;
      for (YPixelType type : {yptGrayscale, yptRgb}) {
        for (YExtraChannel extra : {yecNone, yecAlpha, yecPAlpha}) {
          if (bits < 8 && (type != yptGrayscale || extra != yecNone)) continue;
          // Bit 0 is reverse and bit 1 is extraFirst. All four settings are produced even where a
          // flag has no effect, which also tests that it is ignored there.
          for (int flags = 0; flags < 4; ++flags) {
            out.push_back({type, extra, format, bits, (flags & 1) != 0, (flags & 2) != 0});
          }
        }
      }
    }
  }
  return out;
}

// Identifies a failing layout in the test output. Type, extra channel and format appear as their
// enum numbers.
std::string Describe(const Layout& l) {
  return std::to_string(l.type) + "/" + std::to_string(l.extra) + "/" + std::to_string(l.format) + "/" +
         std::to_string(l.bits) + (l.reverse ? "/reverse" : "") + (l.extraFirst ? "/extraFirst" : "");
}

// A row of samples for a round trip: every value at up to 16 bits, random
// values at 32 bits, and at 64 bits even values that a double holds exactly
// (multiples of 2^11) together with the largest even ones.
Bytes RoundTripRow(const Layout& l, YInt32* pLength) {
  // The fixed seed gives the same row on each call, so a failing layout can be run again with the
  // same samples.
  std::mt19937_64 random(12345);
  if (l.bits < 8) {
    const YInt32 values = 1 << l.bits;
    // Three full cycles of the values and one more sample: 7 samples at 1 bit, 13 at 2 bits and 49
    // at 4 bits, which take 7, 26 and 196 bits.
    const YInt32 length = values * 3 + 1;  // ends inside a byte
    // The zeros matter twice: the samples are merged in with OR, and the unused bits at the end
    // must equal the zeros that the writer leaves there.
    Bytes row(static_cast<std::size_t>((length * l.bits + 7) / 8), 0);
    for (YInt32 i = 0; i < length; ++i) {
      const unsigned v = static_cast<unsigned>(i % values);
      // At 2 bits, sample 5 has the value 1 and bit offset 10, so it goes into byte 1 shifted left
      // by 8 - 2 - 2 = 4.
      row[static_cast<std::size_t>(i * l.bits / 8)] |= static_cast<YUInt8>(v << (8 - l.bits - (i * l.bits) % 8));
    }
    *pLength = length;
    return row;
  }
  const YInt32 channels = l.Channels(), size = l.Size();
  // 8 and 16 bits take 256 and 65536 pixels, one for each possible value. At 32 bits the pixel
  // count shrinks with the channels to keep about 2^20 samples, so four channels give 262144
  // pixels.
  const YInt32 length = l.bits <= 16 ? 1 << l.bits : l.bits == 32 ? (1 << 20) / channels : 4096;
  Bytes row(static_cast<std::size_t>(length) * channels * size);
  for (YInt32 i = 0; i < length; ++i) {
    for (YInt32 c = 0; c < channels; ++c) {
      YUInt64 v;
      if (l.bits <= 16) {
        // The offset of 37 per channel makes the channels of a pixel differ, so a mix-up between
        // them changes the row. The mask wraps the sum, at 8 bits 250 + 37 becomes 31, and each
        // channel still passes through all values.
        v = static_cast<YUInt64>(i + c * 37) & ((YUInt64{1} << l.bits) - 1);
      } else if (l.bits == 32) {
        v = random() & 0xFFFFFFFF;
      } else if (i < 2) {
        // The parity of i + c alternates, so over the first two pixels each channel meets both
        // ends, and neighbouring channels hold opposite ends.
        const bool top = (i + c) % 2 == 0;  // the largest and smallest even samples
        v = l.format == ycfSignedInteger ? (top ? static_cast<YUInt64>(INT64_MAX - 1) : YUInt64{1} << 63)
                                         : (top ? ~YUInt64{1} : 0);
      } else {
        // Clearing the low 11 bits leaves 53 significant bits, as many as a double can hold.
        v = random() & ~YUInt64{0x7FF};
      }
      // Takes the first size bytes of v, which are its low-order bytes on a little-endian machine.
      // Signed samples need no case of their own, since the bit pattern is copied as it is.
      std::memcpy(row.data() + (static_cast<std::size_t>(i) * channels + c) * size, &v, static_cast<std::size_t>(size));
    }
  }
  *pLength = length;
  return row;
}

TEST(SampleCodecRoundTrip, EveryIntegerLayoutAndChannelOrderWritesBackWhatItRead) {
  for (const Layout& l : IntegerLayouts()) {
    YInt32 length = 0;
    const Bytes row = RoundTripRow(l, &length);
    const Bytes mins = Defaults(l, false), maxs = Defaults(l, true);
    Rows rows(static_cast<std::size_t>(length));
    // The target equals the layout's own extra channel, so the colours are neither multiplied nor
    // divided by alpha. Either step would lose bits and the row could not come back unchanged.
    Y_ASSERT_OK(Read(l, row, length, mins, maxs, &rows, l.extra)) << Describe(l);
    // The filler is unlike a cleared buffer, so bytes that the writer skips are not mistaken for
    // zero samples.
    Bytes back(row.size(), 0xEE);
    Y_ASSERT_OK(Write(l, rows, length, mins, maxs, &back)) << Describe(l);
    ASSERT_EQ(row, back) << Describe(l);
  }
}

// Out-of-range and NaN values stored into every integer layout: 1.5 gives
// the range's maximum, -0.5 and NaN its minimum, for the default, the
// reversed default and a general range (64-bit samples: the even value
// inside).
TEST(SampleCodec, OutOfRangeAndNaNWritesStayInsideTheRange) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const Layout& base : IntegerLayouts()) {
    // The channels share their bounds and their input values, so the channel order cannot change
    // the result and one order per layout is enough.
    if (base.reverse || base.extraFirst) continue;
    for (int kind = 0; kind < 3; ++kind) {
      Layout l = base;
      long double m = TypeMin(l), M = TypeMax(l);
      // In a reversed range m is the larger number, yet 1.5 must still give M and -0.5 must give
      // m: clamping acts on the normalised value, before the range is applied.
      if (kind == 1) std::swap(m, M);
      if (kind == 2 && l.bits == 1) continue;  // two values: every range is equal, full or reversed
      // The general range is 1 to 2 for samples of 2 and 4 bits, whose values end at 3 and 15, and
      // 4 to 100 for the larger ones.
      if (kind == 2) m = l.bits < 8 ? 1 : 4, M = l.bits < 8 ? 2 : 100;
      const Bytes mins = Repeat(Bound(l, m), l.Channels()), maxs = Repeat(Bound(l, M), l.Channels());
      const std::vector<double> in = {1.5, -0.5, nan};
      // In step with the inputs above: too large gives M, too small and NaN give m.
      const std::vector<long double> want = {M, m, m};
      Rows rows(3);
      // Colours and alpha get the same inputs, so the extra channel is held to its range like the
      // others.
      rows.y = rows.r = rows.g = rows.b = rows.a = in;
      Bytes out(static_cast<std::size_t>(3 * l.Channels() * l.Size()), 0xEE);
      Y_ASSERT_OK(Write(l, rows, 3, mins, maxs, &out)) << Describe(l);
      for (int i = 0; i < 3; ++i) {
        long double expected = want[i];
        // The largest 64-bit values are odd: 2^64 - 1 becomes 2^64 - 2 and 2^63 - 1 becomes 2^63 -
        // 2. The minima 0 and -2^63 and the ends 4 and 100 are even and stay as they are.
        if (l.bits == 64 && std::fmod(expected, 2.0L) != 0) expected -= 1;  // odd ends: the even sample inside
        if (l.bits < 8) {
          // Unpacks sample i by hand. At 4 bits, sample 2 starts at bit 8, so it is the high half
          // of byte 1.
          const unsigned v = (out[static_cast<std::size_t>(i * l.bits / 8)] >> (8 - l.bits - (i * l.bits) % 8)) &
                             ((1u << l.bits) - 1);
          EXPECT_EQ(static_cast<long double>(v), expected) << Describe(l) << " kind " << kind << " value " << i;
          continue;
        }
        for (YInt32 c = 0; c < l.Channels(); ++c) {
          // Cuts out channel c of pixel i, to be compared byte for byte with the bound encoded in
          // the sample's own type.
          const Bytes got(out.begin() + (i * l.Channels() + c) * l.Size(),
                          out.begin() + (i * l.Channels() + c + 1) * l.Size());
          EXPECT_EQ(Bound(l, expected), got) << Describe(l) << " kind " << kind << " value " << i;
        }
      }
    }
  }
}

}  // namespace
