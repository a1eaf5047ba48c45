// Tests of the per-channel range arrays (defaults, casts, reordering between
// channel orders), the default tests and the nearest palette entry, as tables
// of formats, orders and values.
#include "media/image/image_private.h"

#include "core/runtime/tests/test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using ytest::ExpectErrors;

// An array handle released at the end of the scope.
struct Array {
  // Stays null until a create call fills it, so an Array whose creation failed or never ran is
  // skipped by the destructor.
  HYObject h = nullptr;
  Array() = default;
  // A copy would hold the same handle without a reference of its own, and the two destructors
  // would then drop one reference twice.
  Array(const Array&) = delete;
  Array& operator=(const Array&) = delete;
  ~Array() {
    if (h != nullptr) YObjectUnref(h);
  }
};

// T has to be the C++ type behind pTypeOf, as nothing here compares them. The size goes in as
// bytes and the length as elements: three YInt32 values give 12 and 3. Callers that pass a braced
// list must name T, because it cannot be deduced from one.
template <typename T>
void MakeArray(YTypeOfProc pTypeOf, const std::vector<T>& values, Array* pArray) {
  Y_ASSERT_OK(YArrayCreateByTypeOf(pTypeOf, values.data(), values.size() * sizeof(T),
                                       static_cast<YInt32>(values.size()), yaNone, &pArray->h));
}

// The element type, the length and the element bytes of an array.
void ExpectArray(HYObject hArray, YTypeOfProc pTypeOf, const void* pExpected, YSizeType expectedSize,
                 YInt32 expectedLength) {
  // A fatal googletest assertion returns from the function it stands in, which must therefore be
  // void. It leaves only this helper: the calling test goes on to its next statement.
  ASSERT_NE(nullptr, hArray);
  HYType hType = nullptr, hExpected = nullptr;
  Y_ASSERT_OK(YValueGetType(hArray, &hType));
  // The expected type is fetched just to compare handles, so the element types must be the same
  // type object and not merely of equal size. The reference obtained here is given back right
  // after the comparison.
  Y_ASSERT_OK(pTypeOf(&hExpected));
  EXPECT_EQ(hExpected, hType);
  YObjectUnref(ycore::TypeAsObject(hExpected));
  YAttributes attributes = 0;
  Y_ASSERT_OK(YValueGetAttributes(hArray, &attributes));
  EXPECT_NE(0u, attributes & yaArray);
  YInt32 length = 0;
  Y_ASSERT_OK(YArrayGetLength(hArray, &length));
  EXPECT_EQ(expectedLength, length);
  YSizeType size = 0;
  void* pValues = nullptr;
  Y_ASSERT_OK(YValueGetSize(hArray, &size));
  Y_ASSERT_OK(YValueGetPtr(hArray, &pValues));
  // Fatal, unlike the length check, because the memcmp below reads this many bytes from both
  // buffers. With a larger array it would run past the end of pExpected.
  ASSERT_EQ(expectedSize, size);
  EXPECT_EQ(0, std::memcmp(pExpected, pValues, size));
}

// Gives the values as they lie in memory, so that one table column can hold expected contents of
// different element types. T is named at each call: a bare {-32768} would otherwise be deduced as
// int and give four bytes where YInt16 needs two.
template <typename T>
std::vector<YUInt8> Bytes(std::initializer_list<T> values) {
  std::vector<YUInt8> bytes(values.size() * sizeof(T));
  std::memcpy(bytes.data(), values.begin(), bytes.size());
  return bytes;
}

// Formats written as raw values for the tables below. The 2-bit and 4-bit grays still use YUInt8
// elements there, one per channel and not packed, with the maxima 3 and 15.
constexpr YPixelFormat kGray2U = 0x101001;
constexpr YPixelFormat kGray4U = 0x201001;
constexpr YPixelFormat kGray16S = 0x411001;
constexpr YPixelFormat kGray32S = 0x511001;
constexpr YPixelFormat kGray64U = 0x601001;
constexpr YPixelFormat kGray64S = 0x611001;
constexpr YPixelFormat kGray32F = 0x521001;
constexpr YPixelFormat kGray64F = 0x621001;
constexpr YPixelFormat kGrayA8U = 0x302101;
constexpr YPixelFormat kRgbA16UIndexed8 = 0x4404103;

// ---- Defaults --------------------------------------------------------------------------------

TEST(ValueRange, DefaultArrays) {
  const struct {
    const char* name;
    YPixelFormat format;
    bool isMax;
    YTypeOfProc typeOf;
    // Raw bytes, while length counts elements, so the two differ for wide channels: the rgb16 row
    // has 6 bytes and length 3. Integer rows expect the limits of the channel's bits;
    // floating-point rows expect 0 and 1, not the limits of the type.
    std::vector<YUInt8> bytes;
    YInt32 length;
  } cases[] = {
      {"rgba8 min", ypfRgbA8U, false, YUInt8TypeOf, {0, 0, 0, 0}, 4},
      {"rgba8 max", ypfRgbA8U, true, YUInt8TypeOf, {255, 255, 255, 255}, 4},
      {"gray1 max", ypfGrayscale1U, true, YUInt8TypeOf, {1}, 1},
      {"gray2 max", kGray2U, true, YUInt8TypeOf, {3}, 1},
      {"gray4 max", kGray4U, true, YUInt8TypeOf, {15}, 1},
      {"gray4 min", kGray4U, false, YUInt8TypeOf, {0}, 1},
      {"rgb16 max", ypfRgb16U, true, YUInt16TypeOf, Bytes<YUInt16>({65535, 65535, 65535}), 3},
      {"gray16s min", kGray16S, false, YInt16TypeOf, Bytes<YInt16>({-32768}), 1},
      {"gray16s max", kGray16S, true, YInt16TypeOf, Bytes<YInt16>({32767}), 1},
      {"gray32s min", kGray32S, false, YInt32TypeOf, Bytes<YInt32>({INT32_MIN}), 1},
      {"gray64u max", kGray64U, true, YUInt64TypeOf, Bytes<YUInt64>({UINT64_MAX}), 1},
      {"gray64s min", kGray64S, false, YInt64TypeOf, Bytes<YInt64>({INT64_MIN}), 1},
      {"gray32f min", kGray32F, false, YSingleTypeOf, Bytes<YSingle>({0.0f}), 1},
      {"gray32f max", kGray32F, true, YSingleTypeOf, Bytes<YSingle>({1.0f}), 1},
      {"gray64f max", kGray64F, true, YDoubleTypeOf, Bytes<YDouble>({1.0}), 1},
      {"indexed rgb max", ypfRgb8UIndexed8, true, YUInt8TypeOf, {255, 255, 255}, 3},
      {"undefined of 5 max", 0x305000, true, YUInt8TypeOf, {255, 255, 255, 255, 255}, 5},
  };
  for (const auto& c : cases) {
    // All rows share the same assertions, so the row's name in the trace is what tells which one
    // failed.
    SCOPED_TRACE(c.name);
    // Declared inside the loop so that each row's array is released before the next is made;
    // creating into a handle still held would lose its reference.
    Array created;
    // The two creators take the same parameters, so one call below serves both. The null source
    // array is what asks for the format's defaults.
    auto create = c.isMax ? YPixelFormatCreateMaxValue : YPixelFormatCreateMinValue;
    // Flags do not matter for the defaults.
    Y_ASSERT_OK(create(&created.h, Y_TRUE, Y_TRUE, nullptr, Y_FALSE, Y_FALSE, c.format));
    ExpectArray(created.h, c.typeOf, c.bytes.data(), c.bytes.size(), c.length);
    auto isDefault = c.isMax ? YPixelFormatIsDefaultMaxValue : YPixelFormatIsDefaultMinValue;
    auto isOtherDefault = c.isMax ? YPixelFormatIsDefaultMinValue : YPixelFormatIsDefaultMaxValue;
    // Starts as the opposite of the first expected answer, and after that call holds the opposite
    // of the second. A test function that returned success without writing its result would fail
    // here both times.
    YBoolean result = Y_FALSE;
    Y_EXPECT_OK(isDefault(created.h, c.format, &result));
    EXPECT_TRUE(result);
    Y_EXPECT_OK(isOtherDefault(created.h, c.format, &result));
    EXPECT_FALSE(result);
  }
}

// ---- Given arrays: casts and orders ------------------------------------------------------------

TEST(ValueRange, GivenArraysAreCastAndReordered) {
  const struct {
    const char* name;
    YPixelFormat format;
    std::vector<YUInt8> source;
    // Reverse turns only the colour channels; extra first decides at which end the alpha stands.
    // For "rgba from extra first to reversed", {1, 2, 3, 4} is A=1, R=2, G=3, B=4. Reversed
    // colours with the alpha last are B, G, R, A, hence {4, 3, 2, 1}.
    bool srcReverse, srcExtraFirst, dstReverse, dstExtraFirst;
    std::vector<YUInt8> expected;
  } cases[] = {
      // A, B, G, R given; natural order R, G, B, A wanted.
      {"rgba from reversed extra first", ypfRgbA8U, {1, 2, 3, 4}, true, true, false, false, {4, 3, 2, 1}},
      {"rgba to reversed", ypfRgbA8U, {1, 2, 3, 4}, false, false, true, false, {3, 2, 1, 4}},
      {"rgba to extra first", ypfRgbA8U, {1, 2, 3, 4}, false, false, false, true, {4, 1, 2, 3}},
      {"rgba from extra first to reversed", ypfRgbA8U, {1, 2, 3, 4}, false, true, true, false, {4, 3, 2, 1}},
      {"rgba between the same flags", ypfRgbA8U, {1, 2, 3, 4}, true, true, true, true, {1, 2, 3, 4}},
      {"rgb reversed", ypfRgb8U, {1, 2, 3}, false, false, true, false, {3, 2, 1}},
      {"rgb ignores extra first", ypfRgb8U, {1, 2, 3}, false, true, false, false, {1, 2, 3}},
      {"gray alpha ignores reverse", kGrayA8U, {1, 2}, true, false, false, false, {1, 2}},
      {"gray alpha to extra first", kGrayA8U, {1, 2}, false, false, false, true, {2, 1}},
      {"undefined ignores reverse", 0x303000, {1, 2, 3}, true, false, false, false, {1, 2, 3}},
      // Two channels without an extra channel and a named sample type reverse.
      {"two plain channels reverse", 0x302007, {1, 2}, false, false, true, false, {2, 1}},
      {"gray4 at its largest", kGray4U, {15}, false, false, false, false, {15}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Array source;
    // Given as 32-bit integers: the result has the format's channel type.
    std::vector<YInt32> wide(c.source.begin(), c.source.end());
    MakeArray(YInt32TypeOf, wide, &source);
    // Minimum and maximum arrays go through the same cast and reordering, so one expected column
    // serves both. The source is reused for both calls and has to outlive them, while each created
    // array ends with its pass.
    for (bool isMax : {false, true}) {
      Array created;
      auto create = isMax ? YPixelFormatCreateMaxValue : YPixelFormatCreateMinValue;
      // Mind the order of the flags: the call takes the destination's pair before the source array
      // and the source's pair after it, whereas the table lists the source's pair first.
      Y_ASSERT_OK(create(&created.h, c.dstReverse, c.dstExtraFirst, source.h, c.srcReverse, c.srcExtraFirst,
                             c.format));
      // The element type is fixed, so the table can hold only formats with YUInt8 channels. A row
      // with wider channels would need a type column like the one in DefaultArrays.
      ExpectArray(created.h, YUInt8TypeOf, c.expected.data(), c.expected.size(),
                  static_cast<YInt32>(c.expected.size()));
    }
  }
}

TEST(ValueRange, AnArrayThatNeedsNoChangeIsHandedBack) {
  Array source, created;
  MakeArray<YUInt16>(YUInt16TypeOf, {1, 2, 3}, &source);
  // Both conditions for no change hold: the elements already have the channel type of the format,
  // and source and destination flags are equal. Both Array objects release the same handle at the
  // end, so the call must have added a reference.
  Y_ASSERT_OK(YPixelFormatCreateMinValue(&created.h, Y_TRUE, Y_FALSE, source.h, Y_TRUE, Y_FALSE, ypfRgb16U));
  EXPECT_EQ(source.h, created.h);  // with a reference of its own
  // Reordered: a new array of the same type.
  Array reordered;
  // The same source read as reversed, now wanted in natural order: 1, 2, 3 becomes 3, 2, 1. The
  // type already fits, so the order alone forces a new array.
  Y_ASSERT_OK(YPixelFormatCreateMaxValue(&reordered.h, Y_FALSE, Y_FALSE, source.h, Y_TRUE, Y_FALSE, ypfRgb16U));
  const YUInt16 expected[] = {3, 2, 1};
  ExpectArray(reordered.h, YUInt16TypeOf, expected, sizeof expected, 3);
  // A signed range keeps its signs through the cast.
  Array wide, narrow;
  // The lowest YInt16 value, given in 64 bits: it just fits the channel, so the cast has to accept
  // it and keep the sign.
  MakeArray<YInt64>(YInt64TypeOf, {-32768}, &wide);
  Y_ASSERT_OK(YPixelFormatCreateMinValue(&narrow.h, Y_FALSE, Y_FALSE, wide.h, Y_FALSE, Y_FALSE, kGray16S));
  const YInt16 minimum[] = {-32768};
  ExpectArray(narrow.h, YInt16TypeOf, minimum, sizeof minimum, 1);
  // A minimum given in a wider type counts as the default once it has been cast, since type,
  // length and value then all match.
  YBoolean isDefault = Y_FALSE;
  Y_EXPECT_OK(YPixelFormatIsDefaultMinValue(narrow.h, kGray16S, &isDefault));
  EXPECT_TRUE(isDefault);
}

TEST(ValueRange, CreationRefusals) {
  Array three, one, two, sixteen;
  MakeArray<YUInt8>(YUInt8TypeOf, {1, 2, 3}, &three);
  MakeArray<YUInt8>(YUInt8TypeOf, {1}, &one);
  MakeArray<YUInt8>(YUInt8TypeOf, {2}, &two);
  MakeArray<YUInt8>(YUInt8TypeOf, {16}, &sixteen);
  // A failure sets no out-parameter.
  HYObject hBefore = one.h;
  // A borrowed copy of the handle that serves as a recognisable non-null mark. It is never
  // released through hOut; the array one still owns the reference.
  HYObject hOut = hBefore;
  // Each row holds a name, the call, the expected result code, the message and the argument
  // blamed. The lambdas share hOut by reference, so the single comparison after the table covers
  // every row that passes it.
  ExpectErrors({
      {"no output min", [&] { return YPixelFormatCreateMinValue(nullptr, 0, 0, nullptr, 0, 0, ypfRgb8U); },
       Y_E_ARGUMENT_NULL, u"phDstMinValue is NULL", u"phDstMinValue"},
      {"no output max", [&] { return YPixelFormatCreateMaxValue(nullptr, 0, 0, nullptr, 0, 0, ypfRgb8U); },
       Y_E_ARGUMENT_NULL, u"phDstMaxValue is NULL", u"phDstMaxValue"},
      {"invalid format", [&] { return YPixelFormatCreateMinValue(&hOut, 0, 0, nullptr, 0, 0, 0x211001); },
       Y_E_INVALID_ARGUMENT, u"One of sampleFormat elements is invalid", u"sampleFormat"},
      {"wrong length min", [&] { return YPixelFormatCreateMinValue(&hOut, 0, 0, three.h, 0, 0, ypfRgbA8U); },
       Y_E_INVALID_ARGUMENT, u"hSrcMinValue length is not equal to pixelFormat channel count", u"hSrcMinValue"},
      {"wrong length max", [&] { return YPixelFormatCreateMaxValue(&hOut, 0, 0, one.h, 0, 0, ypfRgb8U); },
       Y_E_INVALID_ARGUMENT, u"hSrcMaxValue length is not equal to pixelFormat channel count", u"hSrcMaxValue"},
      {"2 in one bit", [&] { return YPixelFormatCreateMinValue(&hOut, 0, 0, two.h, 0, 0, ypfGrayscale1U); },
       Y_E_ARGUMENT_OUT_OF_RANGE, u"hSrcMinValue is out of range", u"hSrcMinValue"},
      {"16 in four bits", [&] { return YPixelFormatCreateMaxValue(&hOut, 0, 0, sixteen.h, 0, 0, kGray4U); },
       Y_E_ARGUMENT_OUT_OF_RANGE, u"hSrcMaxValue is out of range", u"hSrcMaxValue"},
  });
  EXPECT_EQ(hBefore, hOut);
  // A value the channel type cannot hold fails in the cast.
  Array large;
  // 256 is one above what an 8-bit channel holds, so no converted value exists to range-check.
  // That differs from the 2 and 16 above, which fit YUInt8 and are refused only for exceeding 1
  // and 4 bits.
  MakeArray<YInt32>(YInt32TypeOf, {256}, &large);
  EXPECT_LT(YPixelFormatCreateMaxValue(&hOut, 0, 0, large.h, 0, 0, ypfGrayscale8U), 0);
  EXPECT_EQ(hBefore, hOut);
  // This failure did not go through ExpectErrors, so the error it recorded is cleared by hand and
  // does not outlast the test.
  ycore::ErrorClearLast();
}

TEST(ValueRange, DefaultTests) {
  Array zeros, notZero, wideZeros, ones, singleOne;
  MakeArray<YUInt8>(YUInt8TypeOf, {0, 0, 0, 0}, &zeros);
  MakeArray<YUInt8>(YUInt8TypeOf, {0, 0, 0, 1}, &notZero);
  // Equal in value to the default minimum but stored as YInt32. The default tests do not cast, so
  // this has to count as not default, although the creators would accept such an array.
  MakeArray<YInt32>(YInt32TypeOf, {0, 0, 0, 0}, &wideZeros);
  MakeArray<YDouble>(YDoubleTypeOf, {1.0}, &ones);
  MakeArray<YSingle>(YSingleTypeOf, {1.0f}, &singleOne);
  const struct {
    const char* name;
    // Borrowed from the arrays above, which are declared first and so outlive the table.
    HYObject hValue;
    YPixelFormat format;
    bool isMax;
    bool expected;
  } cases[] = {
      {"four zeros", zeros.h, ypfRgbA8U, false, true},
      {"last not zero", notZero.h, ypfRgbA8U, false, false},
      {"another element type", wideZeros.h, ypfRgbA8U, false, false},
      {"another length", zeros.h, ypfRgb8U, false, false},
      {"double one", ones.h, kGray64F, true, true},
      {"single one for a double channel", singleOne.h, kGray64F, true, false},
      {"single one", singleOne.h, kGray32F, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Preset to the wrong answer, so that a call which succeeds without writing the result is
    // caught in every row.
    YBoolean result = c.expected ? Y_FALSE : Y_TRUE;
    auto test = c.isMax ? YPixelFormatIsDefaultMaxValue : YPixelFormatIsDefaultMinValue;
    Y_EXPECT_OK(test(c.hValue, c.format, &result));
    EXPECT_EQ(c.expected, result != 0);
  }
  YBoolean result = Y_FALSE;
  // A wrong type or length is no error for these functions, just the answer false, as the table
  // above shows. The "no max" row leaves out the result as well and so fixes that the value is
  // checked before it.
  ExpectErrors({
      {"no min", [&] { return YPixelFormatIsDefaultMinValue(nullptr, ypfRgb8U, &result); }, Y_E_ARGUMENT_NULL,
       u"hMinValue is NULL", u"hMinValue"},
      {"no max", [&] { return YPixelFormatIsDefaultMaxValue(nullptr, ypfRgb8U, nullptr); }, Y_E_ARGUMENT_NULL,
       u"hMaxValue is NULL", u"hMaxValue"},
      {"no result", [&] { return YPixelFormatIsDefaultMaxValue(zeros.h, ypfRgb8U, nullptr); }, Y_E_ARGUMENT_NULL,
       u"pResult is NULL", u"pResult"},
      {"invalid format", [&] { return YPixelFormatIsDefaultMinValue(zeros.h, 0, &result); }, Y_E_INVALID_ARGUMENT,
       u"One of sampleFormat elements is invalid", u"sampleFormat"},
  });
}

// ---- Nearest palette entry ------------------------------------------------------------------------

template <typename T>
YInt32 Nearest(YTypeOfProc pTypeOf, std::initializer_list<T> value, YPixelFormat format,
               const std::vector<T>& palette) {
  Array hValue;
  MakeArray<T>(pTypeOf, std::vector<T>(value), &hValue);
  // The palette is a flat list of channel values: 9 values of a 3-channel format make 3 entries.
  // It must hold whole entries, or the byte size passed below would not match the length.
  const YInt32 length = static_cast<YInt32>(palette.size() / static_cast<size_t>(ymedia::ChannelCount(format)));
  // No palette index is negative, so a failed call cannot pass for a result of 0, which several
  // tests expect.
  YInt32 index = -1;
  Y_EXPECT_OK(YPixelFormatFindPaletteIndex(hValue.h, format, palette.empty() ? nullptr : palette.data(),
                                               palette.size() * sizeof(T), length, &index));
  return index;
}

TEST(ValueRange, NearestPaletteEntry) {
  constexpr YPixelFormat kRgb64UIndexed1 = 0x1603003;
  constexpr YPixelFormat kRgb32FIndexed2 = 0x2523003;
  constexpr YPixelFormat kRgb16SIndexed4 = 0x3413003;
  // Black, red, white.
  EXPECT_EQ(1, Nearest<YUInt8>(YUInt8TypeOf, {250, 10, 10}, ypfRgb8UIndexed8, {0, 0, 0, 255, 0, 0, 255, 255, 255}));
  // Equal distances keep the first entry.
  EXPECT_EQ(0, Nearest<YUInt8>(YUInt8TypeOf, {100, 100, 100}, ypfRgb8UIndexed8, {50, 50, 50, 150, 150, 150}));
  // A later entry must be strictly nearer; an exact match wins.
  EXPECT_EQ(2, Nearest<YUInt8>(YUInt8TypeOf, {7, 8, 9}, ypfRgb8UIndexed4, {0, 0, 0, 9, 9, 9, 7, 8, 9, 7, 8, 9}));
  // No entries: index 0.
  EXPECT_EQ(0, Nearest<YUInt8>(YUInt8TypeOf, {1, 2, 3}, ypfRgb8UIndexed8, {}));
  // The alpha takes part.
  EXPECT_EQ(1, Nearest<YUInt16>(YUInt16TypeOf, {100, 100, 100, 0}, kRgbA16UIndexed8,
                                {100, 100, 100, 65535, 0, 0, 0, 0}));
  // 64-bit unsigned values are taken as unsigned (as signed, all bits set
  // would be -1 and nearest to black).
  constexpr YUInt64 kQuarter = YUInt64{1} << 62;
  // As unsigned values, the distance per channel is about 3 * 2^62 to the second entry and about 4
  // * 2^62 to black, so index 1 wins.
  EXPECT_EQ(1, Nearest<YUInt64>(YUInt64TypeOf, {UINT64_MAX, UINT64_MAX, UINT64_MAX}, kRgb64UIndexed1,
                                {0, 0, 0, kQuarter, kQuarter, kQuarter}));
  // Negative channels: -30000 is 2768 away from -32768 but 62767 away from 32767.
  EXPECT_EQ(0, Nearest<YInt16>(YInt16TypeOf, {-30000, 0, 0}, kRgb16SIndexed4, {-32768, 0, 0, 32767, 0, 0}));
  // The middle entry differs by 0.1, 0 and 0.1. Were the channels cut to integers, the value would
  // become black and give index 0.
  EXPECT_EQ(1, Nearest<YSingle>(YSingleTypeOf, {0.4f, 0.5f, 0.6f}, kRgb32FIndexed2,
                                {0.0f, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f, 1.0f, 1.0f, 1.0f}));
  // The value is cast to the channel type first.
  Array wide;
  // Calls the function directly because Nearest uses one T for both value and palette. Here the
  // value is YInt32 while the palette keeps the YUInt8 channels of the format.
  MakeArray<YInt32>(YInt32TypeOf, {250, 10, 10}, &wide);
  const YUInt8 palette[] = {0, 0, 0, 255, 0, 0};
  YInt32 index = -1;
  // Two entries of three 1-byte channels make the 6 bytes of the palette; two is also the most
  // that a 1-bit index can address.
  Y_EXPECT_OK(YPixelFormatFindPaletteIndex(wide.h, ypfRgb8UIndexed1, palette, sizeof palette, 2, &index));
  EXPECT_EQ(1, index);
}

TEST(ValueRange, NearestPaletteEntryRefusals) {
  Array rgb, gray, rgba;
  MakeArray<YUInt8>(YUInt8TypeOf, {1, 2, 3}, &rgb);
  MakeArray<YUInt8>(YUInt8TypeOf, {1}, &gray);
  MakeArray<YUInt8>(YUInt8TypeOf, {1, 2, 3, 4}, &rgba);
  // Six bytes, two entries of three channels. The row with three entries claims 9 bytes, so it
  // relies on the call being refused before any entry is read.
  const YUInt8 palette[6] = {};
  YInt32 index = -7;
  // Several rows pass more than one bad argument on purpose, which fixes the order of the checks:
  // value length, null palette, negative length, length against the index bits, byte size, and
  // pIndex last. Moving a check changes which error these rows see.
  ExpectErrors({
      {"no value", [&] { return YPixelFormatFindPaletteIndex(nullptr, ypfRgb8UIndexed1, palette, 6, 2, &index); },
       Y_E_ARGUMENT_NULL, u"hValue is NULL", u"hValue"},
      {"invalid format", [&] { return YPixelFormatFindPaletteIndex(rgb.h, 0, palette, 6, 2, &index); },
       Y_E_INVALID_ARGUMENT, u"One of sampleFormat elements is invalid", u"sampleFormat"},
      {"wrong length", [&] { return YPixelFormatFindPaletteIndex(rgba.h, ypfRgb8UIndexed1, nullptr, 6, -1, nullptr); },
       Y_E_INVALID_ARGUMENT, u"hValue length is not equal to pixelFormat channel count", u"hValue"},
      {"no palette", [&] { return YPixelFormatFindPaletteIndex(rgb.h, ypfRgb8UIndexed1, nullptr, 6, -1, nullptr); },
       Y_E_ARGUMENT_NULL, u"pPalette is NULL", u"pPalette"},
      {"negative length", [&] { return YPixelFormatFindPaletteIndex(rgb.h, ypfRgb8UIndexed1, palette, 6, -1, nullptr); },
       Y_E_ARGUMENT_OUT_OF_RANGE, u"paletteLength is less than zero", u"paletteLength"},
      {"three 1-bit entries", [&] { return YPixelFormatFindPaletteIndex(rgb.h, ypfRgb8UIndexed1, palette, 9, 3, nullptr); },
       Y_E_ARGUMENT_OUT_OF_RANGE, u"paletteLength is out of range", u"paletteLength"},
      {"an entry without index", [&] { return YPixelFormatFindPaletteIndex(rgb.h, ypfRgb8U, palette, 3, 1, nullptr); },
       Y_E_ARGUMENT_OUT_OF_RANGE, u"paletteLength is out of range", u"paletteLength"},
      {"size of another length", [&] { return YPixelFormatFindPaletteIndex(rgb.h, ypfRgb8UIndexed1, palette, 6, 1, nullptr); },
       Y_E_INVALID_ARGUMENT, u"paletteSize do not match paletteLength and pixelFormat", nullptr},
      {"no index", [&] { return YPixelFormatFindPaletteIndex(rgb.h, ypfRgb8UIndexed1, palette, 6, 2, nullptr); },
       Y_E_ARGUMENT_NULL, u"pIndex is NULL", u"pIndex"},
      {"gray", [&] { return YPixelFormatFindPaletteIndex(gray.h, ypfGrayscale8U, nullptr, 0, 0, &index); },
       Y_E_NOT_IMPLEMENTED, nullptr, nullptr},
  });
  // Only the rows that pass &index can change it: the missing value, the invalid format and the
  // gray one. -7 is neither a valid index nor a likely default, so any write would show.
  EXPECT_EQ(-7, index);
}

}  // namespace
