// Tests of the sample- and pixel-format codes: every field combination in
// range and one step out against the validity tests and the getters, then
// the named codes, refused arguments, derived codes, strides, palette sizes,
// channel types, texts and the registered types as tables.
#include "media/image/image_private.h"

#include "core/runtime/tests/test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using ytest::ErrorCase;
using ytest::ExpectErrors;

// Bit 28, directly above the four bits that hold the index size in bits 24 to 27.
constexpr YUInt32 kSeparated = 0x10000000u;

// The test for a positive value comes first because 0 & -1 is also 0 and zero would otherwise
// pass. For 8 the second part gives 8 & 7 = 0; for 12 it gives 12 & 11 = 8, so 12 is refused.
bool IsPowerOfTwo(YInt64 value) { return value > 0 && (value & (value - 1)) == 0; }

// Finds the smallest power that is not below the value, so 1 gives 0 and 8 gives 3. The answer is
// exact only for powers of two, which is why Encode checks for them before calling it.
YUInt32 Log2(YInt64 value) {
  YUInt32 log = 0;
  while ((YInt64{1} << log) < value) ++log;
  return log;
}

// ---- Every field combination ------------------------------------------------------------

struct Combination {
  // The fields are plain signed numbers and not enums, so that values such as -1 or one past the
  // last enum value can be carried to the function under test.
  YInt32 sampleType;
  YInt32 extraChannel;
  YInt32 channelCount;
  YInt32 channelFormat;
  YInt32 bitsPerChannel;
  YInt32 bitsPerIndex;
  YInt32 separated;
};

// The code the fields stand for, when each fits its bit field as the make
// functions store it (log2 for the sizes); false otherwise.
bool Encode(const Combination& c, YUInt32* pCode) {
  // Limits come from the widths of the bit fields: 8 bits for the sample type and 4 for the
  // channel count. The extra channel and the channel format are not checked, because the
  // combinations tried use 0 to 3 for both, which fit.
  if (c.sampleType < 0 || c.sampleType > 255 || c.channelCount < 0 || c.channelCount > 15) return false;
  if (!IsPowerOfTwo(c.bitsPerChannel)) return false;
  // Zero is let through as "not indexed". The index size is stored as its logarithm plus one so
  // that zero stays free for this: 1 bit is stored as 1 and 8 bits as 4.
  if (c.bitsPerIndex != 0 && !IsPowerOfTwo(c.bitsPerIndex)) return false;
  if (c.bitsPerIndex < 0) return false;
  *pCode = static_cast<YUInt32>(c.sampleType) | static_cast<YUInt32>(c.extraChannel) << 8 |
           static_cast<YUInt32>(c.channelCount) << 12 | static_cast<YUInt32>(c.channelFormat) << 16 |
           Log2(c.bitsPerChannel) << 20 | (c.bitsPerIndex == 0 ? 0u : Log2(c.bitsPerIndex) + 1) << 24 |
           (c.separated != 0 ? kSeparated : 0u);
  // A full example: type 3, no extra channel, 3 unsigned channels of 8 bits and an 8-bit index
  // give 3 | 3 << 12 | 3 << 20 | 4 << 24, which is 0x4303003. Success means only that the code can
  // be written down, not that it is valid.
  return true;
}

// What went wrong with one combination, or an empty text.
std::string CheckFieldsBack(YUInt32 code, const Combination& c) {
  const YInt32 bits = c.bitsPerChannel, count = c.channelCount, index = c.bitsPerIndex;
  const bool indexed = index != 0, separated = c.separated != 0;
  // An indexed pixel holds just its index, a separated one holds one channel because each plane
  // has its own row, and otherwise the channels lie side by side. With three 8-bit channels that
  // gives 4 bits for a 4-bit index, 8 when separated and 24 when interleaved.
  const YInt32 bitsPerPixel = indexed ? index : separated ? bits : bits * count;
  // Expected values are worked out from the fields and not from the code, so they are independent
  // of the getters. Sizes in bytes are rounded up: a single 1-bit channel takes (1 + 7) / 8 = 1
  // byte.
  struct {
    const char* name;
    // Both sides are widened to 64 bits so that truth values, enums and sizes can share one
    // comparison.
    YInt64 got, expected;
  } fields[] = {
      {"sample type", YSampleFormatGetSampleType(code), c.sampleType},
      {"pixel type", YPixelFormatGetPixelType(code), c.sampleType},
      {"extra channel", YSampleFormatGetExtraChannel(code), c.extraChannel},
      {"channel count", YSampleFormatGetChannelCount(code), count},
      {"channel format", YSampleFormatGetChannelFormat(code), c.channelFormat},
      {"bits per channel", YSampleFormatGetBitsPerChannel(code), bits},
      {"indexed", YSampleFormatIsIndexed(code) != 0, indexed},
      {"bits per index", YSampleFormatGetBitsPerIndex(code), index},
      {"max palette length", YSampleFormatGetMaxPaletteLength(code), indexed ? YInt64{1} << index : 0},
      {"separated", YSampleFormatIsSeparated(code) != 0, separated},
      {"plane count", YSampleFormatGetPlaneCount(code), separated ? count : 1},
      {"channel size", YSampleFormatGetChannelSize(code), (bits + 7) / 8},
      {"value size", YSampleFormatGetValueSize(code), (bits * count + 7) / 8},
      {"bits per value", YSampleFormatGetBitsPerValue(code), bits * count},
      {"bits per palette entry", YSampleFormatGetBitsPerPaletteEntry(code), indexed ? bits * count : 0},
      {"palette entry size", YSampleFormatGetPaletteEntrySize(code), indexed ? (bits * count + 7) / 8 : 0},
      {"bits per pixel", YPixelFormatGetBitsPerPixel(code), bitsPerPixel},
      {"pixel size", YPixelFormatGetPixelSize(code), (bitsPerPixel + 7) / 8},
  };
  for (const auto& f : fields) {
    // Only the first difference is reported. The caller adds the fields of the combination, which
    // is enough to repeat the case.
    if (f.got != f.expected) {
      return std::string(f.name) + " is " + std::to_string(f.got) + ", not " + std::to_string(f.expected);
    }
  }
  return {};
}

// Runs make on every combination of the given sample types and of each
// field in range and one step out: make succeeds exactly when the validity
// test accepts the code the fields stand for, stores exactly that code,
// and the getters give the fields back.  Returns the number of combinations.
// The pixel form stores the code before it applies the pixel-type rules, so
// only the sample form leaves the output alone on every failure.
template <typename Make, typename IsValid>
int CheckEveryCombination(const std::vector<YInt32>& sampleTypes, Make make, IsValid isValid,
                          bool keepsOutputOnFailure, std::vector<std::string>* pProblems) {
  constexpr YInt32 kExtras[] = {0, 1, 2, 3};
  // 15 is the largest count that fits its field and 16 is the first that does not. The values
  // above 3 also exercise the rules that tie a pixel type to a fixed number of colours.
  constexpr YInt32 kCounts[] = {0, 1, 2, 3, 4, 5, 15, 16};
  constexpr YInt32 kFormats[] = {0, 1, 2, 3};
  // 3 stands for sizes that are not a power of two. 128 is a power of two and has a code, but lies
  // past the 64-bit limit, so it must be refused by the validity rules and not by Encode.
  constexpr YInt32 kBits[] = {0, 1, 2, 3, 4, 8, 16, 32, 64, 128};
  // Contains one value below zero, one that is no power of two, and 16, which has a code but lies
  // past the largest index size of 8 bits.
  constexpr YInt32 kIndexes[] = {-1, 0, 1, 2, 3, 4, 8, 16};
  int count = 0;
  for (YInt32 type : sampleTypes)
    for (YInt32 extra : kExtras)
      for (YInt32 channels : kCounts)
        for (YInt32 format : kFormats)
          for (YInt32 bits : kBits)
            for (YInt32 index : kIndexes)
              for (YInt32 separated = 0; separated <= 1; ++separated) {
                // Counted before anything is tested, so the total proves that no loop was cut
                // short or skipped.
                ++count;
                const Combination c = {type, extra, channels, format, bits, index, separated};
                // A recognizable start value, so that a store by a failing call can be told from
                // an untouched output.
                YUInt32 value = 0xDEADBEEFu;
                const bool made = Y_SUCCEEDED(make(c, &value));
                YUInt32 code = 0;
                std::string problem;
                // The order of the branches matters. Fields without a code can only be checked for
                // refusal, validity can be asked only of a code that exists, and the stored value
                // means something only after success.
                if (!Encode(c, &code)) {
                  if (made) problem = "made from fields that have no code";
                } else if (made != (isValid(code) != 0)) {
                  problem = made ? "made but not valid" : "valid but not made";
                } else if (made && value != code) {
                  problem = "stored a different code";
                } else if (made) {
                  // Runs only when the stored code equals the expected one, so a problem found
                  // here lies in a getter and not in the make function.
                  problem = CheckFieldsBack(value, c);
                }
                // Reported only if nothing else went wrong, so the more telling problem is kept.
                if (keepsOutputOnFailure && !made && value != 0xDEADBEEFu && problem.empty()) {
                  problem = "stored a code on failure";
                }
                // Ten problems are kept, since one broken rule can fail thousands of combinations.
                // The loops go on after that, so the count returned is still complete.
                if (!problem.empty() && pProblems->size() < 10) {
                  pProblems->push_back(problem + " (type " + std::to_string(type) + ", extra " +
                                       std::to_string(extra) + ", count " + std::to_string(channels) +
                                       ", format " + std::to_string(format) + ", bits " + std::to_string(bits) +
                                       ", index " + std::to_string(index) + ", separated " +
                                       std::to_string(separated) + ")");
                }
              }
  // The refused combinations leave an error behind, which must not reach the tests that follow.
  ycore::ErrorClearLast();
  return count;
}

TEST(PixelFormatCode, SampleFormatMakeAgreesWithValidityOnEveryCombination) {
  std::vector<std::string> problems;
  int count = CheckEveryCombination(
      {-1, 0, 1, 200, 255, 256},
      [](const Combination& c, YUInt32* pValue) {
        return YSampleFormatMake(c.sampleType, static_cast<YExtraChannel>(c.extraChannel), c.channelCount,
                                 static_cast<YChannelFormat>(c.channelFormat), c.bitsPerChannel, c.bitsPerIndex,
                                 c.separated, pValue);
      },
      YSampleFormatIsValid, true, &problems);
  // The factors are the lengths of the lists: 6 sample types, 4 extra channels, 8 counts, 4
  // formats, 10 channel sizes, 8 index sizes and 2 for separated, 122880 in all. Adding a value to
  // a list means changing its factor in both tests.
  EXPECT_EQ(6 * 4 * 8 * 4 * 10 * 8 * 2, count);
  for (const std::string& problem : problems) ADD_FAILURE() << problem;
}

TEST(PixelFormatCode, PixelFormatMakeAgreesWithValidityOnEveryCombination) {
  std::vector<std::string> problems;
  // The pixel types include 2, which lies in a gap of the enumeration, and 4, which is past its
  // end. No negative type is tried here.
  int count = CheckEveryCombination(
      {0, 1, 2, 3, 4},
      [](const Combination& c, YUInt32* pValue) {
        return YPixelFormatMake(static_cast<YPixelType>(c.sampleType), static_cast<YExtraChannel>(c.extraChannel),
                                c.channelCount, static_cast<YChannelFormat>(c.channelFormat), c.bitsPerChannel,
                                c.bitsPerIndex, c.separated, pValue);
      },
      YPixelFormatIsValid, false, &problems);
  // The same product with 5 types, 102400 combinations.
  EXPECT_EQ(5 * 4 * 8 * 4 * 10 * 8 * 2, count);
  for (const std::string& problem : problems) ADD_FAILURE() << problem;
}

// The reserved bits 29-31 are never looked at.
TEST(PixelFormatCode, ValidityIgnoresTheReservedBits) {
  // The four codes cover a plain, a multi-channel, an indexed and a separated format, so each
  // field that influences validity is set in one of them.
  for (YUInt32 code : {ypfGrayscale1U, ypfRgb8U, ypfRgb8UIndexed8, ypfRgb8U | kSeparated}) {
    for (YUInt32 reserved : {0x20000000u, 0x40000000u, 0x80000000u}) {
      EXPECT_TRUE(YPixelFormatIsValid(code | reserved)) << std::hex << code;
      EXPECT_TRUE(YSampleFormatIsValid(code | reserved)) << std::hex << code;
    }
  }
  // In code 0 the channel count is zero, and a format needs at least one channel, so both forms
  // refuse it.
  EXPECT_FALSE(YPixelFormatIsValid(0));
  EXPECT_FALSE(YSampleFormatIsValid(0));
}

TEST(PixelFormatCode, EnumTests) {
  const struct {
    // One number is tried as a value of four enumerations at once. The rows show that the pixel
    // types are 0, 1 and 3 with a gap at 2, that only 3 can be indexed, and that extra channels
    // and channel formats run from 0 to 2.
    YInt32 value;
    bool pixelType, indexable, extraChannel, channelFormat;
  } cases[] = {
      {-1, false, false, false, false},  // unsigned comparison: very large
      {0, true, false, true, true},
      {1, true, false, true, true},
      {2, false, false, true, true},
      {3, true, true, false, false},
      {4, false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(c.pixelType, YPixelTypeIsValid(static_cast<YPixelType>(c.value)) != 0);
    EXPECT_EQ(c.indexable, YPixelTypeIsIndexable(static_cast<YPixelType>(c.value)) != 0);
    EXPECT_EQ(c.extraChannel, YExtraChannelIsValid(static_cast<YExtraChannel>(c.value)) != 0);
    EXPECT_EQ(c.channelFormat, YChannelFormatIsValid(static_cast<YChannelFormat>(c.value)) != 0);
  }
}

// ---- Named codes ---------------------------------------------------------------------------

TEST(PixelFormatCode, NamedCodes) {
  const struct {
    // The code is compared with a written-out number because the codes are fixed values: a change
    // in the layout would alter both the constants and the make function, and only the literal
    // would reveal it.
    YPixelFormat code;
    YUInt32 value;
    const char16_t* text;
    YPixelType type;
    YExtraChannel extra;
    YInt32 count, bits, index;
    // Worked out for Rgb8UIndexed4: a pixel is 4 bits and rounds up to 1 byte, the palette holds 1
    // << 4 = 16 entries, and each entry is three 8-bit channels, so 3 bytes.
    YInt32 bitsPerPixel, pixelSize, maxPaletteLength, paletteEntrySize;
  } cases[] = {
      {ypfGrayscale1U, 0x1001, u"Grayscale1U", yptGrayscale, yecNone, 1, 1, 0, 1, 1, 0, 0},
      {ypfGrayscale8U, 0x301001, u"Grayscale8U", yptGrayscale, yecNone, 1, 8, 0, 8, 1, 0, 0},
      {ypfRgb8U, 0x303003, u"Rgb8U", yptRgb, yecNone, 3, 8, 0, 24, 3, 0, 0},
      {ypfRgbA8U, 0x304103, u"RgbA8U", yptRgb, yecAlpha, 4, 8, 0, 32, 4, 0, 0},
      {ypfRgb16U, 0x403003, u"Rgb16U", yptRgb, yecNone, 3, 16, 0, 48, 6, 0, 0},
      {ypfRgbA16U, 0x404103, u"RgbA16U", yptRgb, yecAlpha, 4, 16, 0, 64, 8, 0, 0},
      {ypfRgb8UIndexed1, 0x1303003, u"Rgb8UIndexed1", yptRgb, yecNone, 3, 8, 1, 1, 1, 2, 3},
      {ypfRgb8UIndexed4, 0x3303003, u"Rgb8UIndexed4", yptRgb, yecNone, 3, 8, 4, 4, 1, 16, 3},
      {ypfRgb8UIndexed8, 0x4303003, u"Rgb8UIndexed8", yptRgb, yecNone, 3, 8, 8, 8, 1, 256, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ytest::Narrow(c.text));
    EXPECT_EQ(c.value, c.code);
    // Builds the code again from its fields, which ties the constant, the number and the make
    // function together. RgbA16U is 3 | 1 << 8 | 4 << 12 | 4 << 20, or 0x404103.
    YPixelFormat made = 0;
    Y_EXPECT_OK(YPixelFormatMake(c.type, c.extra, c.count, ycfUnsignedInteger, c.bits, c.index, Y_FALSE, &made));
    EXPECT_EQ(c.value, made);
    EXPECT_TRUE(YPixelFormatIsValid(c.code));
    EXPECT_EQ(c.bitsPerPixel, YPixelFormatGetBitsPerPixel(c.code));
    EXPECT_EQ(c.pixelSize, YPixelFormatGetPixelSize(c.code));
    EXPECT_EQ(c.maxPaletteLength, YSampleFormatGetMaxPaletteLength(c.code));
    EXPECT_EQ(c.paletteEntrySize, YSampleFormatGetPaletteEntrySize(c.code));
    HYString hText = nullptr;
    Y_EXPECT_OK(YPixelFormatToString(c.code, nullptr, &hText));
    EXPECT_EQ(std::u16string(c.text), ytest::TakeTextW(hText));
  }
  // The private rules are the same functions, usable at compile time.
  static_assert(ymedia::IsValidPixelFormat(ypfRgb8UIndexed8) && ymedia::BitsPerPixel(ypfRgb8UIndexed4) == 4);
  // A failure here stops the build and not just the test. The palette format of an indexed code is
  // the code without its index field, and 0x2001001 is refused as a 1-bit channel behind an index.
  static_assert(ymedia::PaletteFormat(ypfRgb8UIndexed4) == ypfRgb8U && !ymedia::IsValidPixelFormat(0x2001001));
}

// ---- Refused arguments -----------------------------------------------------------------------

YResult MakeSample(YInt32 type, YInt32 extra, YInt32 count, YInt32 format, YInt32 bits, YInt32 index,
                   YBoolean separated) {
  // The output goes to a local value that is thrown away, so a refusal seen by the caller can only
  // come from the other arguments. The missing output has a case of its own.
  YSampleFormat value = 0;
  return YSampleFormatMake(type, static_cast<YExtraChannel>(extra), count, static_cast<YChannelFormat>(format), bits,
                           index, separated, &value);
}

YResult MakePixel(YInt32 type, YInt32 extra, YInt32 count, YInt32 format, YInt32 bits, YInt32 index,
                  YBoolean separated) {
  // Same role for the pixel form, whose first argument is an enum and therefore fails with another
  // code than a sample type that is out of range.
  YPixelFormat value = 0;
  return YPixelFormatMake(static_cast<YPixelType>(type), static_cast<YExtraChannel>(extra), count,
                          static_cast<YChannelFormat>(format), bits, index, separated, &value);
}

// Many rows carry a second fault further down the list of checks, so the reported one shows which
// check comes first. The negative sample type also has a wrong extra channel, no channels and a
// wrong channel format, yet sampleType is named. Reordering the checks would change these
// messages.
TEST(PixelFormatCode, MakeRefusesInTheOrderOfItsChecks) {
  // A null parameter name is expected where arguments are valid one by one and only their
  // combination is refused. The rows for the signed 4-bit and the floating-point 16-bit channel
  // also ask for one separated channel, so they show that the limits on channel size come before
  // the rules on separation.
  ExpectErrors({
      {"sample type 256", [] { return MakeSample(256, 0, 1, 0, 8, 0, 0); }, Y_E_INVALID_ARGUMENT,
       u"sampleType is invalid", u"sampleType"},
      {"negative sample type", [] { return MakeSample(-1, 9, 0, 9, 0, 0, 0); }, Y_E_INVALID_ARGUMENT,
       u"sampleType is invalid", u"sampleType"},
      {"extra channel 3", [] { return MakeSample(1, 3, 0, 9, 0, 0, 0); }, Y_E_ARGUMENT_ENUM,
       u"extraChannel is an invalid enum value", u"extraChannel"},
      {"extra channel -1", [] { return MakeSample(1, -1, 1, 0, 8, 0, 0); }, Y_E_ARGUMENT_ENUM,
       u"extraChannel is an invalid enum value", u"extraChannel"},
      {"no channel", [] { return MakeSample(1, 0, 0, 9, 0, 0, 0); }, Y_E_ARGUMENT_OUT_OF_RANGE,
       u"channelCount is less than one", u"channelCount"},
      {"16 channels", [] { return MakeSample(1, 0, 16, 9, 0, 0, 0); }, Y_E_ARGUMENT_OUT_OF_RANGE,
       u"channelCount is out of range", u"channelCount"},
      {"extra channel alone", [] { return MakeSample(1, 1, 1, 9, 0, 0, 0); }, Y_E_INVALID_ARGUMENT,
       u"Pixel format with extra channel and only one channel is not supported", nullptr},
      {"channel format 3", [] { return MakeSample(1, 0, 1, 3, 0, 0, 0); }, Y_E_ARGUMENT_ENUM,
       u"channelFormat is an invalid enum value", u"channelFormat"},
      {"0 bits", [] { return MakeSample(1, 0, 1, 0, 0, -1, 0); }, Y_E_ARGUMENT_OUT_OF_RANGE,
       u"bitsPerChannel is less than one", u"bitsPerChannel"},
      {"128 bits", [] { return MakeSample(1, 0, 1, 0, 128, -1, 0); }, Y_E_NOT_SUPPORTED,
       u"More than 64 bitsPerChannel are not supported", nullptr},
      {"12 bits", [] { return MakeSample(1, 0, 1, 0, 12, -1, 0); }, Y_E_INVALID_ARGUMENT,
       u"bitsPerChannel must be power of 2", u"bitsPerChannel"},
      {"two 4-bit channels", [] { return MakeSample(1, 0, 2, 0, 4, -1, 0); }, Y_E_NOT_SUPPORTED,
       u"Less than 8 bitsPerChannnel is not supported with channelCount greater than one", nullptr},
      {"index -1", [] { return MakeSample(1, 0, 1, 0, 8, -1, 0); }, Y_E_ARGUMENT_OUT_OF_RANGE,
       u"bitsPerIndex is less than zero", u"bitsPerIndex"},
      {"index 16", [] { return MakeSample(1, 0, 1, 0, 8, 16, 0); }, Y_E_ARGUMENT_OUT_OF_RANGE,
       u"bitsPerIndex is out of range", u"bitsPerIndex"},
      {"index 3", [] { return MakeSample(1, 0, 1, 0, 8, 3, 0); }, Y_E_INVALID_ARGUMENT,
       u"bitsPerIndex must be power of 2", u"bitsPerIndex"},
      {"indexed 4-bit channel", [] { return MakeSample(1, 0, 1, 0, 4, 4, 1); }, Y_E_NOT_SUPPORTED,
       u"Less than 8 bitsPerChannnel is not supported with indexed sample format", nullptr},
      {"signed 4 bits", [] { return MakeSample(1, 0, 1, 1, 4, 0, 1); }, Y_E_NOT_SUPPORTED,
       u"Less than 8 bitsPerChannnel are not supported for signed integer channels", nullptr},
      {"floating-point 16 bits", [] { return MakeSample(1, 0, 1, 2, 16, 0, 1); }, Y_E_NOT_SUPPORTED,
       u"Less than 32 bitsPerChannnel are not supported for floating-point channels", nullptr},
      {"separated indexed", [] { return MakeSample(3, 0, 3, 0, 8, 8, 1); }, Y_E_INVALID_ARGUMENT,
       u"Separated indexed pixel format is not supported", nullptr},
      {"separated one channel", [] { return MakeSample(1, 0, 1, 0, 8, 0, 1); }, Y_E_INVALID_ARGUMENT,
       u"Separated pixel format with only one channel is not supported", nullptr},
      {"no output", [] { return YSampleFormatMake(1, yecNone, 1, ycfUnsignedInteger, 8, 0, Y_FALSE, nullptr); },
       Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue"},
      {"pixel type 2", [] { return MakePixel(2, 9, 0, 0, 8, 0, 0); }, Y_E_ARGUMENT_ENUM,
       u"pixelType is an invalid enum value", u"pixelType"},
      // The sample rules come before the pixel-type rules.
      {"gray with alpha alone", [] { return MakePixel(1, 1, 1, 0, 8, 0, 0); }, Y_E_INVALID_ARGUMENT,
       u"Pixel format with extra channel and only one channel is not supported", nullptr},
      {"indexed gray", [] { return MakePixel(1, 0, 1, 0, 8, 8, 0); }, Y_E_INVALID_ARGUMENT,
       u"The specified pixelType can not be indexed", nullptr},
      {"undefined with alpha", [] { return MakePixel(0, 1, 2, 0, 8, 0, 0); }, Y_E_INVALID_ARGUMENT,
       u"Undefined pixelType can not have extraChannel", nullptr},
      {"gray of two colours", [] { return MakePixel(1, 0, 2, 0, 8, 0, 0); }, Y_E_INVALID_ARGUMENT,
       u"Grayscale pixelType with non-extra channelCount different from one", nullptr},
      {"rgb of two colours and alpha", [] { return MakePixel(3, 2, 3, 0, 8, 0, 0); }, Y_E_INVALID_ARGUMENT,
       u"Rgb pixelType with non-extra channelCount different from three", nullptr},
  });
}

TEST(PixelFormatCode, MakeAcceptsTheBorderCases) {
  const struct {
    const char* name;
    YResult (*make)(YUInt32*);
    // Each expected code follows from the field layout. Gray with alpha is 1 | 1 << 8 | 2 << 12 |
    // 3 << 20, or 0x302101; the last row fills nearly every field: 255 | 2 << 8 | 15 << 12 | 1 <<
    // 16 | 6 << 20 | 4 << 24 is 0x461F2FF.
    YUInt32 expected;
  } cases[] = {
      {"gray with alpha", [](YUInt32* p) { return YPixelFormatMake(yptGrayscale, yecAlpha, 2, ycfUnsignedInteger, 8, 0, Y_FALSE, p); }, 0x302101},
      {"one 4-bit channel", [](YUInt32* p) { return YPixelFormatMake(yptGrayscale, yecNone, 1, ycfUnsignedInteger, 4, 0, Y_FALSE, p); }, 0x201001},
      {"undefined of 5", [](YUInt32* p) { return YPixelFormatMake(yptUndefined, yecNone, 5, ycfUnsignedInteger, 8, 0, Y_FALSE, p); }, 0x305000},
      {"index bits 1", [](YUInt32* p) { return YPixelFormatMake(yptRgb, yecNone, 3, ycfUnsignedInteger, 8, 1, Y_FALSE, p); }, 0x1303003},
      {"index bits 2", [](YUInt32* p) { return YPixelFormatMake(yptRgb, yecNone, 3, ycfUnsignedInteger, 8, 2, Y_FALSE, p); }, 0x2303003},
      {"64-bit float", [](YUInt32* p) { return YPixelFormatMake(yptGrayscale, yecNone, 1, ycfFloatingPoint, 64, 0, Y_FALSE, p); }, 0x621001},
      {"separated rgb", [](YUInt32* p) { return YPixelFormatMake(yptRgb, yecNone, 3, ycfUnsignedInteger, 8, 0, Y_TRUE, p); }, 0x10303003},
      {"any true separates", [](YUInt32* p) { return YPixelFormatMake(yptRgb, yecNone, 3, ycfUnsignedInteger, 8, 0, 7, p); }, 0x10303003},
      {"sample type 255", [](YUInt32* p) { return YSampleFormatMake(255, yecPAlpha, 15, ycfSignedInteger, 64, 8, Y_FALSE, p); }, 0x461F2FF},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Reset for each row, so a call that reported success without storing a code would leave 0,
    // which is no expected value.
    YUInt32 value = 0;
    Y_EXPECT_OK(c.make(&value));
    EXPECT_EQ(c.expected, value);
  }
  // With an extra channel the undefined type of 5 channels is not a pixel format.
  EXPECT_FALSE(YPixelFormatIsValid(0x305100));
  // The same code passes as a sample format, since the rule that an undefined type has no extra
  // channel belongs to the pixel form alone.
  EXPECT_TRUE(YSampleFormatIsValid(0x305100));
}

// ---- Derived codes ---------------------------------------------------------------------------

TEST(PixelFormatCode, DerivedCodes) {
  // The extra channel is counted in the channel count, so replacing it changes two fields: rgb
  // 0x303003 with alpha becomes 0x304103, and taking it away turns the count of 4 back into 3. An
  // index and the separated bit are kept by that call, while asking for an indexed format drops
  // the separated bit because the two can't be combined.
  const struct {
    const char* name;
    YResult (*derive)(YUInt32*);
    YResult result;
    // Meaningful only in rows that succeed; refused rows hold 0 as a filler. The 1-bit gray is
    // refused because alpha would make it two channels of less than 8 bits.
    YUInt32 expected;
  } cases[] = {
      {"palette of indexed4", [](YUInt32* p) { return YPixelFormatGetPaletteFormat(ypfRgb8UIndexed4, p); }, Y_OK, ypfRgb8U},
      {"palette of rgb", [](YUInt32* p) { return YPixelFormatGetPaletteFormat(ypfRgb8U, p); }, Y_OK, ypfRgb8U},
      {"rgb with alpha", [](YUInt32* p) { return YPixelFormatReplaceExtraChannel(ypfRgb8U, yecAlpha, p); }, Y_OK, 0x304103},
      {"alpha to palpha", [](YUInt32* p) { return YPixelFormatReplaceExtraChannel(0x304103, yecPAlpha, p); }, Y_OK, 0x304203},
      {"palpha to none", [](YUInt32* p) { return YPixelFormatReplaceExtraChannel(0x304203, yecNone, p); }, Y_OK, 0x303003},
      {"none stays none", [](YUInt32* p) { return YPixelFormatReplaceExtraChannel(ypfRgb8U, yecNone, p); }, Y_OK, ypfRgb8U},
      {"indexed keeps index", [](YUInt32* p) { return YPixelFormatReplaceExtraChannel(ypfRgb8UIndexed8, yecAlpha, p); }, Y_OK, 0x4304103},
      {"separated keeps planes", [](YUInt32* p) { return YPixelFormatReplaceExtraChannel(ypfRgb8U | kSeparated, yecAlpha, p); }, Y_OK, 0x304103 | kSeparated},
      {"gray with alpha", [](YUInt32* p) { return YPixelFormatReplaceExtraChannel(ypfGrayscale8U, yecAlpha, p); }, Y_OK, 0x302101},
      {"1-bit gray with alpha", [](YUInt32* p) { return YPixelFormatReplaceExtraChannel(ypfGrayscale1U, yecAlpha, p); }, Y_E_NOT_SUPPORTED, 0},
      {"indexed rgb", [](YUInt32* p) { return YPixelFormatGetIndexedFormat(ypfRgb8U, 8, p); }, Y_OK, ypfRgb8UIndexed8},
      {"indexed from separated", [](YUInt32* p) { return YPixelFormatGetIndexedFormat(ypfRgb8U | kSeparated, 4, p); }, Y_OK, ypfRgb8UIndexed4},
      // The pixel-type rules are not checked again on the result.
      {"indexed gray", [](YUInt32* p) { return YPixelFormatGetIndexedFormat(ypfGrayscale8U, 8, p); }, Y_OK, 0x4301001},
      {"index of 3 bits", [](YUInt32* p) { return YPixelFormatGetIndexedFormat(ypfRgb8U, 3, p); }, Y_E_INVALID_ARGUMENT, 0},
      {"separated rgb", [](YUInt32* p) { return YPixelFormatGetSeparatedFormat(ypfRgb8U, p); }, Y_OK, ypfRgb8U | kSeparated},
      {"separated gray stays", [](YUInt32* p) { return YPixelFormatGetSeparatedFormat(ypfGrayscale8U, p); }, Y_OK, ypfGrayscale8U},
      {"separated indexed stays", [](YUInt32* p) { return YPixelFormatGetSeparatedFormat(ypfRgb8UIndexed8, p); }, Y_OK, ypfRgb8UIndexed8},
      {"interleaved rgb", [](YUInt32* p) { return YPixelFormatGetInterleavedFormat(ypfRgb8U | kSeparated, p); }, Y_OK, ypfRgb8U},
      {"interleaved indexed", [](YUInt32* p) { return YPixelFormatGetInterleavedFormat(ypfRgb8UIndexed1, p); }, Y_OK, ypfRgb8UIndexed1},
      {"sample form of undefined", [](YUInt32* p) { return YSampleFormatGetSeparatedFormat(0x302000, p); }, Y_OK, 0x302000 | kSeparated},
      {"sample form of an invalid code", [](YUInt32* p) { return YSampleFormatGetPaletteFormat(0x3003, p); }, Y_E_NOT_SUPPORTED, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    YUInt32 value = 0;
    // Asking for a separated form of a one-channel or an indexed format is not an error: the code
    // comes back as it was. The rows for gray and indexed rgb depend on that.
    EXPECT_EQ(c.result, c.derive(&value));
    // What a refused call leaves in the output is not part of this test.
    if (c.result == Y_OK) {
      EXPECT_EQ(c.expected, value) << std::hex << value;
    }
  }
  // Two of the rows that fail set an error that nobody reads here, and so does the invalid sample
  // code, so it is cleared for the next test.
  ycore::ErrorClearLast();
}

TEST(PixelFormatCode, PixelFormsRefuseAnInvalidPixelFormat) {
  // Every field of this code is readable, but a channel of less than 8 bits can't stand behind an
  // index, and gray can't be indexed at all, so it fails both the sample and the pixel rules.
  constexpr YPixelFormat kInvalid = 0x2001001;  // 1-bit gray with a 2-bit index
  YUInt32 value = 0;
  YSizeType size = 0;
  // The stride row also passes no output and the palette row a length of -1. Both still blame
  // pixelFormat, which shows that the format is checked before the other arguments. The last row
  // uses a valid format so that the missing output is reached.
  ExpectErrors({
      {"indexed", [&] { return YPixelFormatGetIndexedFormat(kInvalid, 8, &value); }, Y_E_INVALID_ARGUMENT,
       u"pixelFormat is invalid", u"pixelFormat"},
      {"palette", [&] { return YPixelFormatGetPaletteFormat(kInvalid, &value); }, Y_E_INVALID_ARGUMENT,
       u"pixelFormat is invalid", u"pixelFormat"},
      {"separated", [&] { return YPixelFormatGetSeparatedFormat(kInvalid, &value); }, Y_E_INVALID_ARGUMENT,
       u"pixelFormat is invalid", u"pixelFormat"},
      {"interleaved", [&] { return YPixelFormatGetInterleavedFormat(kInvalid, &value); }, Y_E_INVALID_ARGUMENT,
       u"pixelFormat is invalid", u"pixelFormat"},
      {"extra", [&] { return YPixelFormatReplaceExtraChannel(kInvalid, yecAlpha, &value); }, Y_E_INVALID_ARGUMENT,
       u"pixelFormat is invalid", u"pixelFormat"},
      {"stride", [&] { return YPixelFormatGetStride(kInvalid, 1, 1, nullptr); }, Y_E_INVALID_ARGUMENT,
       u"pixelFormat is invalid", u"pixelFormat"},
      {"palette size", [&] { return YPixelFormatGetPaletteSize(kInvalid, -1, &size); }, Y_E_INVALID_ARGUMENT,
       u"pixelFormat is invalid", u"pixelFormat"},
      {"derived output", [&] { return YPixelFormatGetPaletteFormat(ypfRgb8U, nullptr); }, Y_E_ARGUMENT_NULL,
       u"pValue is NULL", u"pValue"},
  });
}

// ---- Strides and palette sizes -----------------------------------------------------------------

constexpr YUInt64 kMax = UINT64_MAX;

// A stride is the row's bits rounded up to bytes and then up to a multiple of the alignment. Nine
// 1-bit pixels take 2 bytes, or 4 when aligned to 4; five rgb pixels take 15 bytes and become 16.
// A separated format counts one plane only, so five pixels take 5 bytes.
TEST(PixelFormatCode, Strides) {
  const struct {
    const char* name;
    YResult (*stride)(YSizeType*);
    YResult result;
    // The limit rows follow from the rule on the largest width. With 1 bit and alignment 1 it is
    // 2^64 - 8, written kMax - 7, and gives 2^61 - 1 bytes. With 64 bits and alignment 8 it is
    // (2^64 - 64) / 64 = 2^58 - 1, written kMax >> 6. An alignment of 2^61 is refused even for
    // width 0, because 8 times it is already 2^64.
    YUInt64 expected;
  } cases[] = {
      {"gray1 of 9", [](YSizeType* p) { return YPixelFormatGetStride(ypfGrayscale1U, 9, 1, p); }, Y_OK, 2},
      {"gray1 of 9 by 4", [](YSizeType* p) { return YPixelFormatGetStride(ypfGrayscale1U, 9, 4, p); }, Y_OK, 4},
      {"rgb8 of 5 by 4", [](YSizeType* p) { return YPixelFormatGetStride(ypfRgb8U, 5, 4, p); }, Y_OK, 16},
      {"separated rgb8 of 5", [](YSizeType* p) { return YPixelFormatGetStride(ypfRgb8U | kSeparated, 5, 1, p); }, Y_OK, 5},
      {"indexed4 of 3", [](YSizeType* p) { return YPixelFormatGetStride(ypfRgb8UIndexed4, 3, 1, p); }, Y_OK, 2},
      {"rgba16 of 3 by 8", [](YSizeType* p) { return YPixelFormatGetStride(ypfRgbA16U, 3, 8, p); }, Y_OK, 24},
      {"width 0", [](YSizeType* p) { return YPixelFormatGetStride(ypfRgb8U, 0, 4, p); }, Y_OK, 0},
      {"largest 32-bit width", [](YSizeType* p) { return YPixelFormatGetStride(ypfRgbA16U, 0xFFFFFFFFu, 1, p); }, Y_OK, 0xFFFFFFFFull * 8},
      // (2^64 - 8 x alignment) / bits is the largest width.
      {"1 bit at the limit", [](YSizeType* p) { return YSampleFormatGetStrideForBits(1, kMax - 7, 1, p); }, Y_OK, (kMax >> 3)},
      {"1 bit past the limit", [](YSizeType* p) { return YSampleFormatGetStrideForBits(1, kMax - 6, 1, p); }, Y_E_OVERFLOW, 0},
      {"8 bits at the limit", [](YSizeType* p) { return YSampleFormatGetStrideForBits(8, (kMax >> 3), 1, p); }, Y_OK, (kMax >> 3)},
      {"8 bits past the limit", [](YSizeType* p) { return YSampleFormatGetStrideForBits(8, (kMax >> 3) + 1, 1, p); }, Y_E_OVERFLOW, 0},
      {"64 bits by 8 at the limit", [](YSizeType* p) { return YSampleFormatGetStrideForBits(64, (kMax >> 6), 8, p); }, Y_OK, (kMax >> 6) * 8},
      {"64 bits by 8 past the limit", [](YSizeType* p) { return YSampleFormatGetStrideForBits(64, (kMax >> 6) + 1, 8, p); }, Y_E_OVERFLOW, 0},
      {"largest alignment", [](YSizeType* p) { return YSampleFormatGetStrideForBits(1, 8, (YUInt64{1} << 61) - 1, p); }, Y_OK, (YUInt64{1} << 61) - 1},
      {"alignment 2^61", [](YSizeType* p) { return YSampleFormatGetStrideForBits(1, 0, YUInt64{1} << 61, p); }, Y_E_OVERFLOW, 0},
      {"negative bits", [](YSizeType* p) { return YSampleFormatGetStrideForBits(-8, 2, 1, p); }, Y_E_OVERFLOW, 0},
      {"sample form, 12 channels", [](YSizeType* p) { return YSampleFormatGetStride(0x30C000, 3, 1, p); }, Y_OK, 36},
      {"pixel form of bits", [](YSizeType* p) { return YPixelFormatGetStrideForBits(24, 5, 4, p); }, Y_OK, 16},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // An arbitrary start value that no row expects, so it reveals both a missing store on success
    // and an unwanted one on overflow.
    YSizeType value = 12345;
    EXPECT_EQ(c.result, c.stride(&value));
    if (c.result == Y_OK) {
      EXPECT_EQ(c.expected, value);
    }
    // Overflow must leave the output alone and must name no parameter, since width, bits and
    // alignment cause it together.
    if (c.result == Y_E_OVERFLOW) {
      EXPECT_EQ(12345u, value);
      ycore::LastErrorView last = ycore::ErrorPeekLast();
      EXPECT_TRUE(last.hasError && last.code == Y_E_OVERFLOW && last.paramName == nullptr);
      // Cleared inside the loop so that each overflow row is judged by the error it set itself.
      ycore::ErrorClearLast();
    }
  }
  YSizeType value = 0;
  // The first three rows drop one fault at a time: zero bits is reported before a zero alignment,
  // and that before a missing output. The last row shows that the sample form does not test its
  // code for validity: code 0 has no channels, hence zero bits, and the complaint is about
  // bitsPerSample.
  ExpectErrors({
      {"0 bits", [&] { return YSampleFormatGetStrideForBits(0, 1, 0, nullptr); }, Y_E_INVALID_ARGUMENT,
       u"bitsPerSample is zero", u"bitsPerSample"},
      {"alignment 0", [&] { return YSampleFormatGetStrideForBits(8, 1, 0, nullptr); }, Y_E_INVALID_ARGUMENT,
       u"alignment is zero", u"alignment"},
      {"no output", [&] { return YSampleFormatGetStrideForBits(8, 1, 1, nullptr); }, Y_E_ARGUMENT_NULL,
       u"pValue is NULL", u"pValue"},
      {"pixel form, alignment 0", [&] { return YPixelFormatGetStride(ypfRgb8U, 1, 0, &value); },
       Y_E_INVALID_ARGUMENT, u"alignment is zero", u"alignment"},
      {"sample form of code 0", [&] { return YSampleFormatGetStride(0, 1, 1, &value); }, Y_E_INVALID_ARGUMENT,
       u"bitsPerSample is zero", u"bitsPerSample"},
  });
}

TEST(PixelFormatCode, PaletteSizes) {
  // Fields of this code: rgb with alpha, 4 channels of 16 bits, 8-bit index. One palette entry is
  // 4 * 16 / 8 = 8 bytes, so three entries take 24.
  constexpr YPixelFormat kRgbA16UIndexed8 = 0x4404103;
  const struct {
    const char* name;
    YPixelFormat format;
    YInt32 length;
    // Expected is the length times the entry size, for example 256 * 3 = 768. A format without an
    // index has no palette, so only length 0 is accepted for it and gives 0.
    YUInt64 expected;
  } cases[] = {
      {"indexed8 of 256", ypfRgb8UIndexed8, 256, 768},
      {"indexed8 of 0", ypfRgb8UIndexed8, 0, 0},
      {"indexed1 of 2", ypfRgb8UIndexed1, 2, 6},
      {"indexed1 of 5: not compared with the maximum", ypfRgb8UIndexed1, 5, 15},
      {"rgba16 indexed of 3", kRgbA16UIndexed8, 3, 24},
      {"rgb of 0", ypfRgb8U, 0, 0},
      {"gray of 0", ypfGrayscale1U, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    YSizeType value = 12345;
    Y_EXPECT_OK(YPixelFormatGetPaletteSize(c.format, c.length, &value));
    EXPECT_EQ(c.expected, value);
    // Set back so that the sample form can't pass on the value the pixel form stored. Both forms
    // must agree for the valid formats of the table.
    value = 12345;
    Y_EXPECT_OK(YSampleFormatGetPaletteSize(c.format, c.length, &value));
    EXPECT_EQ(c.expected, value);
  }
  YSizeType value = 0;
  // Two rows have two faults. The negative length is reported ahead of the missing output, and in
  // the sample form the missing output is reported ahead of a length that is not zero.
  ExpectErrors({
      {"rgb of 1", [&] { return YPixelFormatGetPaletteSize(ypfRgb8U, 1, &value); }, Y_E_INVALID_ARGUMENT,
       u"length is not zero", nullptr},
      {"negative length", [&] { return YPixelFormatGetPaletteSize(ypfRgb8UIndexed8, -1, nullptr); },
       Y_E_ARGUMENT_OUT_OF_RANGE, u"length is less than zero", u"length"},
      {"no output", [&] { return YSampleFormatGetPaletteSize(ypfRgb8U, 1, nullptr); }, Y_E_ARGUMENT_NULL,
       u"pValue is NULL", u"pValue"},
  });
}

// ---- Channel types -------------------------------------------------------------------------------

TEST(PixelFormatCode, ChannelTypes) {
  // The channel type depends on the channel format and the bits per channel alone. In 0x521001 the
  // format field is 2, floating point, and the size field is 5, so 32 bits, which gives the single
  // type. Sizes below 8 bits fall back to one unsigned byte, and an indexed format reports the
  // type of its palette channels.
  const struct {
    YSampleFormat format;
    YResult (*typeOf)(HYType*);
  } cases[] = {
      {ypfGrayscale1U, YUInt8TypeOf},  // sub-byte gray: one byte
      {0x101001, YUInt8TypeOf},        // 2-bit gray
      {0x201001, YUInt8TypeOf},        // 4-bit gray
      {ypfRgb8UIndexed4, YUInt8TypeOf},
      {ypfRgb16U, YUInt16TypeOf},
      {0x501001, YUInt32TypeOf},
      {0x601001, YUInt64TypeOf},
      {0x311001, YInt8TypeOf},
      {0x411001, YInt16TypeOf},
      {0x511001, YInt32TypeOf},
      {0x611001, YInt64TypeOf},
      {0x521001, YSingleTypeOf},
      {0x621001, YDoubleTypeOf},
      {0x304200 | 0xAB, YUInt8TypeOf},  // any sample type
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    HYType hType = nullptr, hExpected = nullptr;
    // Stops the test on failure, because the handles are released below and must have been set.
    Y_ASSERT_OK(YSampleFormatGetChannelType(c.format, &hType));
    Y_ASSERT_OK(c.typeOf(&hExpected));
    // Types are compared by handle, so the very same registered type has to come back, not just
    // one of equal size.
    EXPECT_EQ(hExpected, hType);
    // Both calls return a reference, and although the handles are equal each one has to be given
    // back.
    YObjectUnref(ycore::TypeAsObject(hType));
    YObjectUnref(ycore::TypeAsObject(hExpected));
  }
  HYType hType = nullptr;
  // The signed 4-bit row also lacks an output, yet the format is reported, so the code is
  // validated before the pointer. The last row uses a valid code to reach the pointer check.
  ExpectErrors({
      {"code 0", [&] { return YSampleFormatGetChannelType(0, &hType); }, Y_E_INVALID_ARGUMENT,
       u"One of sampleFormat elements is invalid", u"sampleFormat"},
      {"signed 4 bits", [&] { return YSampleFormatGetChannelType(0x211001, nullptr); }, Y_E_INVALID_ARGUMENT,
       u"One of sampleFormat elements is invalid", u"sampleFormat"},
      {"no output", [&] { return YSampleFormatGetChannelType(ypfRgb8U, nullptr); }, Y_E_ARGUMENT_NULL,
       u"phType is NULL", u"phType"},
  });
}

// ---- Texts ----------------------------------------------------------------------------------------

TEST(PixelFormatCode, PixelFormatTexts) {
  // A text is put together from the type name, A or PA for the extra channel, the bits per
  // channel, a letter for the channel format and the index size. 0x404203 reads as Rgb, PA, 16 and
  // U. With pixel type 0 the channel count replaces the name, so 0x302000 is "2Channel8U". Codes
  // without a name are written as eight hexadecimal digits, except 0, which is "Undefined".
  const struct {
    YPixelFormat code;
    const char16_t* text;
  } cases[] = {
      {0, u"Undefined"},
      {0x301001, u"Grayscale8U"},
      {0x304103, u"RgbA8U"},
      {0x404203, u"RgbPA16U"},
      {0x521001, u"Grayscale32F"},
      {0x611001, u"Grayscale64S"},
      {0x4303003, u"Rgb8UIndexed8"},
      {0x4304103, u"RgbA8UIndexed8"},
      {0x302101, u"GrayscaleA8U"},
      {ypfRgb8U | kSeparated, u"Rgb8U"},  // the separated bit has no mark
      {0x302000, u"2Channel8U"},
      {0x30F000, u"15Channel8U"},
      {0x2001001, u"0x02001001"},  // invalid: no name, so hexadecimal
      {0x80301001, u"Grayscale8U"},  // reserved bits are not looked at
      {0x300002, u"0x00300002"},
      {0xFFFFFFFF, u"0xFFFFFFFF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    HYString hText = nullptr;
    Y_EXPECT_OK(YPixelFormatToString(c.code, nullptr, &hText));
    EXPECT_EQ(std::u16string(c.text), ytest::TakeTextW(hText));
    // Passing some format text gives the same result as passing none, so the argument has no
    // influence on the output.
    Y_EXPECT_OK(YPixelFormatToStringA(c.code, "ignored", &hText));
    EXPECT_EQ(std::u16string(c.text), ytest::TakeTextW(hText));
    Y_EXPECT_OK(YPixelFormatToStringW(c.code, nullptr, &hText));
    EXPECT_EQ(std::u16string(c.text), ytest::TakeTextW(hText));
    // This form gets the code by address and size, as the type system calls it, and must produce
    // the same text as the direct ones.
    Y_EXPECT_OK(YPixelFormatValueToString(&c.code, sizeof c.code, nullptr, &hText));
    EXPECT_EQ(std::u16string(c.text), ytest::TakeTextW(hText));
  }
}

TEST(PixelFormatCode, SampleFormatTexts) {
  // The string is built in this header on the stack, so the header has to stay in scope for as
  // long as the name is used.
  YStringHeader header;
  HYString hName = nullptr;
  Y_ASSERT_OK(YStringCreateInHeaderW(u"Depth", -1, &header, &hName));
  HYString hEmpty = nullptr;
  // Serves to show that an empty name counts as no name: both rows fall back to hexadecimal.
  Y_ASSERT_OK(YStringGetEmpty(&hEmpty));
  // Unlike the pixel form, this one does not refuse invalid codes when it has a name, and fields
  // it can't name become a question mark. In 0x573507 the extra channel is 5, the size field 5
  // means 32 bits and the channel format is 7, which yields "Depth?32?". The channel count of 3
  // does not appear in the text.
  const struct {
    YSampleFormat code;
    HYString hName;
    const char16_t* text;
  } cases[] = {
      {0, nullptr, u"Undefined"},
      {0x521007, hName, u"Depth32F"},
      {0x4304207, hName, u"DepthPA8UIndexed8"},
      {0x521007, nullptr, u"0x00521007"},
      {0x521007, hEmpty, u"0x00521007"},
      {0x302000, hName, u"2Channel8U"},        // sample type 0: the count form, whatever the name
      {0x573507, hName, u"Depth?32?"},         // extra channel 5, channel format 7
      {0x0E33F301, hName, u"Depth?8?Indexed8192"},  // index field 14: 2^13 bits
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    HYString hText = nullptr;
    Y_EXPECT_OK(YSampleFormatToString(c.code, c.hName, &hText));
    EXPECT_EQ(std::u16string(c.text), ytest::TakeTextW(hText));
  }
  // Released after the loop, since the rows hold these handles without references of their own.
  YStringUnref(hEmpty);
  YStringUnref(hName);

  YInt32 hash = 0;
  // The top bit is set on purpose, to show how the hash treats a code that does not fit a positive
  // signed number.
  const YUInt32 high = 0x80301001u;
  Y_EXPECT_OK(YPixelFormatGetValueHashCode(&high, 4, &hash));
  // The hash is the code with its bits read as a signed number. 0x80301001 is 2^31 + 0x301001,
  // which becomes the smallest negative number plus 0x301001, with no reserved bits removed.
  EXPECT_EQ(INT32_MIN + 0x301001, hash);
  HYString hText = nullptr;
  // Hashing two bytes without an output is blamed on valueSize, so the size is checked before the
  // result pointer; the following row has the right size and reaches that check.
  ExpectErrors({
      {"no output", [&] { return YSampleFormatToString(ypfRgb8U, nullptr, nullptr); }, Y_E_ARGUMENT_NULL,
       u"phValue is NULL", u"phValue"},
      {"no value", [&] { return YPixelFormatValueToString(nullptr, 4, nullptr, &hText); }, Y_E_ARGUMENT_NULL,
       u"pValue is NULL", u"pValue"},
      {"value of 8 bytes", [&] { return YPixelFormatValueToString(&high, 8, nullptr, &hText); },
       Y_E_INVALID_ARGUMENT, u"valueSize is invalid", u"valueSize"},
      {"hash of no value", [&] { return YPixelFormatGetValueHashCode(nullptr, 4, &hash); }, Y_E_ARGUMENT_NULL,
       u"pValue is NULL", u"pValue"},
      {"hash of 2 bytes", [&] { return YPixelFormatGetValueHashCode(&high, 2, nullptr); }, Y_E_INVALID_ARGUMENT,
       u"valueSize is invalid", u"valueSize"},
      {"hash without output", [&] { return YPixelFormatGetValueHashCode(&high, 4, nullptr); }, Y_E_ARGUMENT_NULL,
       u"pResult is NULL", u"pResult"},
  });
  // The handle was passed to two of the refused calls, so this proves that neither of them stored
  // a text.
  EXPECT_EQ(nullptr, hText);
}

// ---- Registered types ------------------------------------------------------------------------------

struct TypeHolder {
  // Starts as null so the holder is defined before a getter fills it through the pointer to this
  // field.
  HYType hType = nullptr;
  // Releasing in the destructor covers the assertions that leave a test early. A holder must not
  // be copied, since the copy would release the same reference a second time.
  ~TypeHolder() { YObjectUnref(ycore::TypeAsObject(hType)); }
};

TEST(PixelFormatTypes, FormatCodesAreSignNeutralNumbersOfTheMediaModule) {
  TypeHolder sample, pixel, number;
  Y_ASSERT_OK(YSampleFormatTypeOf(&sample.hType));
  Y_ASSERT_OK(YPixelFormatTypeOf(&pixel.hType));
  Y_ASSERT_OK(YUInt32TypeOf(&number.hType));
  EXPECT_EQ(u"YSampleFormat", std::u16string(sample.hType->name));
  EXPECT_EQ(u"YPixelFormat", std::u16string(pixel.hType->name));
  // The base types form a chain, from pixel format to sample format to the unsigned 32-bit number.
  // Handles are compared, so the registered types themselves have to be linked.
  EXPECT_EQ(number.hType, sample.hType->baseType);
  EXPECT_EQ(sample.hType, pixel.hType->baseType);
  EXPECT_EQ(YMediaModuleOf, sample.hType->moduleOf);
  EXPECT_EQ(YMediaModuleOf, pixel.hType->moduleOf);
  // The sample format is abstract and the pixel format is not; apart from that flag both have the
  // same kind.
  EXPECT_EQ(Y_TYPE_KIND_BASIC | Y_TYPE_KIND_PUBLIC | Y_TYPE_KIND_ABSTRACT, sample.hType->kind);
  EXPECT_EQ(Y_TYPE_KIND_BASIC | Y_TYPE_KIND_PUBLIC, pixel.hType->kind);
  EXPECT_EQ(4u, pixel.hType->instanceSize);
  // The flag is part of the longer record of basic types, so the general handle is cast to reach
  // it. This relies on both types being of the basic kind, which the checks above established.
  EXPECT_TRUE(reinterpret_cast<const YBasicTypeRecord*>(sample.hType)->isSignNeutral);
  EXPECT_TRUE(reinterpret_cast<const YBasicTypeRecord*>(pixel.hType)->isSignNeutral);

  // A sample format prints, hashes and orders as its number; a pixel format
  // prints as its text and hashes as its code.
  const YUInt32 code = ypfRgb8U;
  const YUInt32 larger = ypfRgb16U;
  HYString hText = nullptr;
  // 3158019 is 0x303003 in decimal: 0x300000 is 3145728 and 0x3003 is 12291. The next call formats
  // the same four bytes through the other type and gets a name instead.
  Y_ASSERT_OK(YTypeValueToString(sample.hType, &code, 4, nullptr, &hText));
  EXPECT_EQ(u"3158019", ytest::TakeTextW(hText));
  Y_ASSERT_OK(YTypeValueToString(pixel.hType, &code, 4, nullptr, &hText));
  EXPECT_EQ(u"Rgb8U", ytest::TakeTextW(hText));
  YInt32 hash = 0, numberHash = 0;
  Y_ASSERT_OK(YTypeGetValueHashCode(pixel.hType, &code, 4, &hash));
  EXPECT_EQ(0x303003, hash);
  // The sample type has no hash of its own to compare with a fixed number, so its result is
  // checked against that of the plain number type for the same bytes.
  Y_ASSERT_OK(YTypeGetValueHashCode(sample.hType, &code, 4, &hash));
  Y_ASSERT_OK(YTypeGetValueHashCode(number.hType, &code, 4, &numberHash));
  EXPECT_EQ(numberHash, hash);
  YInt32 order = 0, numberOrder = 0;
  // Only agreement with the number type is demanded, so the test does not fix which sign or size
  // the comparison returns.
  Y_ASSERT_OK(YTypeCompareValues(pixel.hType, &code, 4, &larger, 4, &order));
  Y_ASSERT_OK(YTypeCompareValues(number.hType, &code, 4, &larger, 4, &numberOrder));
  EXPECT_EQ(numberOrder, order);
  // A pixel format parses as a number.
  YStringHeader header;
  HYString hNumber = nullptr;
  // The decimal text from above is read back and must give the code it came from. The names are
  // output only as far as this test goes.
  Y_ASSERT_OK(YStringCreateInHeaderW(u"3158019", -1, &header, &hNumber));
  YUInt32 parsed = 0;
  Y_EXPECT_OK(YTypeParseValue(pixel.hType, hNumber, nullptr, &parsed, 4));
  EXPECT_EQ(ypfRgb8U, parsed);
  YStringUnref(hNumber);
}

TEST(PixelFormatTypes, Enums) {
  const struct {
    YResult (*typeOf)(HYType*);
    const char16_t* name;
    const char16_t* prefix;
    // Kept as a 32-bit number and not as an enum, so that its address can be passed with a size of
    // 4 for each of the enumerations.
    YInt32 value;
    const char16_t* text;
    // The number of values the enumeration registers, which is why rows of the same type repeat
    // it. For the pixel types it is 3 although the numbers run up to 3, because 2 is not used.
    YInt32 valueCount;
  } cases[] = {
      {YPixelTypeTypeOf, u"YPixelType", u"YPT", yptRgb, u"Rgb", 3},
      {YPixelTypeTypeOf, u"YPixelType", u"YPT", yptUndefined, u"Undefined", 3},
      {YExtraChannelTypeOf, u"YExtraChannel", u"YEC", yecPAlpha, u"PAlpha", 3},
      {YChannelFormatTypeOf, u"YChannelFormat", u"YCF", ycfFloatingPoint, u"FloatingPoint", 3},
      {YChannelFormatTypeOf, u"YChannelFormat", u"YCF", ycfUnsignedInteger, u"UnsignedInteger", 3},
  };
  // Declared outside the loop, since each round compares its base type with this handle.
  TypeHolder int32;
  Y_ASSERT_OK(YInt32TypeOf(&int32.hType));
  for (const auto& c : cases) {
    SCOPED_TRACE(ytest::Narrow(c.text));
    // Created anew in each round, so the type is released before the next row fetches its own.
    TypeHolder type;
    Y_ASSERT_OK(c.typeOf(&type.hType));
    // The value count and the flags marker exist only in the longer record of enum types, so the
    // handle is cast once and used for both.
    const auto* pRecord = reinterpret_cast<const YEnumTypeRecord*>(type.hType);
    EXPECT_EQ(std::u16string(c.name), std::u16string(type.hType->name));
    EXPECT_EQ(std::u16string(c.prefix), std::u16string(type.hType->valueNamePrefix));
    EXPECT_EQ(int32.hType, type.hType->baseType);
    EXPECT_EQ(YMediaModuleOf, type.hType->moduleOf);
    EXPECT_TRUE(pRecord->isSignNeutral);
    // These enumerations are not sets of flags: a value stands for one name and is not split into
    // bits when it is printed.
    EXPECT_FALSE(pRecord->isFlagsEnum);
    EXPECT_EQ(c.valueCount, pRecord->valueCount);
    HYString hText = nullptr;
    // The expected text is the name of the value alone, without the prefix that the type record
    // holds.
    Y_ASSERT_OK(YTypeValueToString(type.hType, &c.value, 4, nullptr, &hText));
    EXPECT_EQ(std::u16string(c.text), ytest::TakeTextW(hText));
  }
}

}  // namespace
