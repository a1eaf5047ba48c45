// Tests of floating-point values and decimal digits: the constants and bit
// tests of both formats, values to digit arrays (rounded correctly), rounding
// a digit array at a decimal place, and digit arrays back to the nearest
// value, with their argument failures.
#include "core/values.h"
#include "core/runtime/tests/test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

namespace {

using ytest::ExpectLastError;
using ytest::ExpectNoLastError;

// The tests compare bits because == is too weak here: it treats 0.0 and -0.0 as equal and finds no
// NaN equal to itself.
YUInt32 Bits(YSingle value) { return std::bit_cast<YUInt32>(value); }
YUInt64 Bits(YDouble value) { return std::bit_cast<YUInt64>(value); }
// The way back, for values that are awkward to write as literals, such as the smallest subnormal
// (bits 1) or a NaN with a given payload.
YSingle SingleOf(YUInt32 bits) { return std::bit_cast<YSingle>(bits); }
YDouble DoubleOf(YUInt64 bits) { return std::bit_cast<YDouble>(bits); }

TEST(FloatConstants, BitPatterns) {
  EXPECT_EQ(0xFF7FFFFFu, Bits(YSingleGetMinValue()));
  EXPECT_EQ(0x7F7FFFFFu, Bits(YSingleGetMaxValue()));
  EXPECT_EQ(0x00000001u, Bits(YSingleGetMinPositiveValue()));
  EXPECT_EQ(0x80000001u, Bits(YSingleGetMaxNegativeValue()));
  EXPECT_EQ(0x00000000u, Bits(YSingleGetZero()));
  EXPECT_EQ(0x80000000u, Bits(YSingleGetNegativeZero()));
  // Adding 1 to the bits of 1.0 gives the next larger value, so epsilon is checked as the gap just
  // above 1.0: 2^-23 for Single and, further down, 2^-52 for Double.
  EXPECT_EQ(1.0f + YSingleGetEpsilon(), std::bit_cast<YSingle>(Bits(1.0f) + 1));
  EXPECT_EQ(0x7F800000u, Bits(YSingleGetPositiveInfinity()));
  EXPECT_EQ(0xFF800000u, Bits(YSingleGetNegativeInfinity()));
  EXPECT_EQ(0x7FC00000u, Bits(YSingleGetNaN()));
  EXPECT_EQ(0xFFEFFFFFFFFFFFFFull, Bits(YDoubleGetMinValue()));
  EXPECT_EQ(0x7FEFFFFFFFFFFFFFull, Bits(YDoubleGetMaxValue()));
  EXPECT_EQ(0x0000000000000001ull, Bits(YDoubleGetMinPositiveValue()));
  EXPECT_EQ(0x8000000000000001ull, Bits(YDoubleGetMaxNegativeValue()));
  EXPECT_EQ(0x0000000000000000ull, Bits(YDoubleGetZero()));
  EXPECT_EQ(0x8000000000000000ull, Bits(YDoubleGetNegativeZero()));
  EXPECT_EQ(1.0 + YDoubleGetEpsilon(), std::bit_cast<YDouble>(Bits(1.0) + 1));
  EXPECT_EQ(0x7FF0000000000000ull, Bits(YDoubleGetPositiveInfinity()));
  EXPECT_EQ(0xFFF0000000000000ull, Bits(YDoubleGetNegativeInfinity()));
}

TEST(FloatConstants, BitTests) {
  struct Case {
    YUInt32 bits;
    YBoolean infinity, negativeInfinity, positiveInfinity, nan;
    // The power of two of the leading bit for normal values: 0.75 is 1.5 * 2^-1 and gives -1.
    // Subnormals all report the lowest exponent, -126, and not their true magnitude. Zero,
    // infinity and NaN report 0.
    YInt32 exponent;
  };
  const Case kSingles[] = {
      {0x3F800000u, 0, 0, 0, 0, 0},      // 1.0
      {0x3F400000u, 0, 0, 0, 0, -1},     // 0.75
      {0x00000001u, 0, 0, 0, 0, -126},   // smallest subnormal
      {0x00000000u, 0, 0, 0, 0, 0},      // +0
      {0x80000000u, 0, 0, 0, 0, 0},      // -0
      {0x7F800000u, 1, 0, 1, 0, 0},      // +infinity
      {0xFF800000u, 1, 1, 0, 0, 0},      // -infinity
      {0xFFC00000u, 0, 0, 0, 1, 0},      // negative quiet NaN
      {0x7F800001u, 0, 0, 0, 1, 0},      // signalling NaN
      {0x7F7FFFFFu, 0, 0, 0, 0, 127},    // largest finite
  };
  for (const Case& c : kSingles) {
    const YSingle v = SingleOf(c.bits);
    // The flags are compared for equality with 0 or 1, so another non-zero value for true would
    // fail.
    EXPECT_EQ(c.infinity, YSingleIsInfinity(v)) << std::hex << c.bits;
    EXPECT_EQ(c.negativeInfinity, YSingleIsNegativeInfinity(v)) << std::hex << c.bits;
    EXPECT_EQ(c.positiveInfinity, YSingleIsPositiveInfinity(v)) << std::hex << c.bits;
    EXPECT_EQ(c.nan, YSingleIsNaN(v)) << std::hex << c.bits;
    EXPECT_EQ(c.exponent, YSingleGetExponent(v)) << std::hex << c.bits;
  }
  // These bits are the largest subnormal Double, which reports -1022 just as the smallest Single
  // subnormal above reports -126.
  EXPECT_EQ(-1022, YDoubleGetExponent(DoubleOf(0x000FFFFFFFFFFFFFull)));
  EXPECT_EQ(0, YDoubleGetExponent(1.0));
  EXPECT_EQ(10, YDoubleGetExponent(1024.5));
  EXPECT_EQ(0, YDoubleGetExponent(YDoubleGetNegativeInfinity()));
  EXPECT_EQ(Y_TRUE, YDoubleIsNaN(DoubleOf(0xFFF8000000000000ull)));
  EXPECT_EQ(Y_FALSE, YDoubleIsInfinity(DoubleOf(0xFFF8000000000000ull)));
  EXPECT_EQ(Y_TRUE, YDoubleIsNegativeInfinity(YDoubleGetNegativeInfinity()));
  EXPECT_EQ(Y_FALSE, YDoubleIsPositiveInfinity(YDoubleGetNegativeInfinity()));
  // The expected numbers match the top byte without its sign bit: 1.0f is 0x3F800000, and 0x3F is
  // 63. A NaN gives 0x7F, which is 127, and -0.0 gives 0 because the sign is left out.
  EXPECT_EQ(63.0f, YSingleGetHighExponentBits(1.0f));
  EXPECT_EQ(63.0, YDoubleGetHighExponentBits(1.0));
  EXPECT_EQ(127.0f, YSingleGetHighExponentBits(YSingleGetNaN()));
  EXPECT_EQ(0.0, YDoubleGetHighExponentBits(-0.0));
}

// ---- Values to digits ---------------------------------------------------------------------

struct DigitsCase {
  // The first digit stands before the decimal point, so digits {2, 5} with exponent 0 mean 2.5 and
  // {1} with exponent -1 means 0.1. Trailing zeros are cut off to keep the tables short.
  std::vector<int> digits;
  YInt32 exponent;
  YBoolean negative;
};

// The buffer is longer than the seven digits a Single gets and is not initialised, so the trimming
// below relies on the call filling the rest with zeros. Trimming stops at the first digit, which
// is how zero comes out as {0}.
DigitsCase SingleDigits(YSingle value) {
  YUInt8 digits[10];
  // Neither 2 nor the 99 below is expected by a row, so both outputs have to be written by the
  // call.
  YBoolean negative = 2;
  YInt32 exponent = 99;
  Y_EXPECT_OK(YSingleToDigits(value, digits, 10, &negative, &exponent));
  DigitsCase out{{}, exponent, negative};
  int last = 9;
  while (last > 0 && digits[last] == 0) --last;
  for (int i = 0; i <= last; ++i) out.digits.push_back(digits[i]);
  return out;
}

// Works as SingleDigits does, with 20 places for the 16 digits of a Double.
DigitsCase DoubleDigits(YDouble value) {
  YUInt8 digits[20];
  YBoolean negative = 2;
  YInt32 exponent = 99;
  Y_EXPECT_OK(YDoubleToDigits(value, digits, 20, &negative, &exponent));
  DigitsCase out{{}, exponent, negative};
  int last = 19;
  while (last > 0 && digits[last] == 0) --last;
  for (int i = 0; i <= last; ++i) out.digits.push_back(digits[i]);
  return out;
}

void ExpectDigits(const DigitsCase& expected, const DigitsCase& actual) {
  EXPECT_EQ(expected.digits, actual.digits);
  EXPECT_EQ(expected.exponent, actual.exponent);
  EXPECT_EQ(expected.negative, actual.negative);
}

TEST(FloatToDigits, Singles) {
  struct Case {
    YSingle value;
    DigitsCase expected;
  };
  // Results are rounded to seven digits even where the value has more: 16777216 becomes
  // 1.677722e7, the last 1.6 being rounded to 2.
  const Case kCases[] = {
      {0.1f, {{1}, -1, 0}},
      {123456.789f, {{1, 2, 3, 4, 5, 6, 8}, 5, 0}},
      {-0.0f, {{0}, 0, 1}},
      {0.01f, {{1}, -2, 0}},  // 0.00999999977648... rounds up
      {3.4028235e38f, {{3, 4, 0, 2, 8, 2, 3}, 38, 0}},
      {-2.5f, {{2, 5}, 0, 1}},
      {16777216.0f, {{1, 6, 7, 7, 7, 2, 2}, 7, 0}},
      {SingleOf(1), {{1, 4, 0, 1, 2, 9, 8}, -45, 0}},
  };
  for (const Case& c : kCases) ExpectDigits(c.expected, SingleDigits(c.value));
  ExpectNoLastError();
}

TEST(FloatToDigits, Doubles) {
  struct Case {
    YDouble value;
    DigitsCase expected;
  };
  // Sixteen digits decide what shows. 0.1 + 0.2 is 0.30000000000000004 and its 4 is in the
  // seventeenth place, so it prints as 3. For 9.8 the stored value is about 9.80000000000000071,
  // and the 7 rounds the sixteenth digit up to 1.
  const Case kCases[] = {
      {0.1, {{1}, -1, 0}},
      {2.5, {{2, 5}, 0, 0}},
      {DoubleOf(1), {{4, 9, 4, 0, 6, 5, 6, 4, 5, 8, 4, 1, 2, 4, 6, 5}, -324, 0}},
      {0.1 + 0.2, {{3}, -1, 0}},
      {9.8, {{9, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 0, 0}},
      {1e23, {{9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}, 22, 0}},  // 99999999999999991611392
      {-1.7976931348623157e308, {{1, 7, 9, 7, 6, 9, 3, 1, 3, 4, 8, 6, 2, 3, 1, 6}, 308, 1}},
      // The exact value 0.00509999999999999977 rounds by every digit.
      {0.0051, {{5, 1}, -3, 0}},
  };
  for (const Case& c : kCases) ExpectDigits(c.expected, DoubleDigits(c.value));
  ExpectNoLastError();
}

TEST(FloatToDigits, Failures) {
  // The outputs start with known values, and the last lines of the test check that none of the
  // refused calls changed them.
  YUInt8 digits[16] = {9, 9};
  YBoolean negative = 7;
  YInt32 exponent = 7;
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YSingleToDigits(1.0f, nullptr, 7, &negative, &exponent));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"arDigits is NULL", u"arDigits");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YDoubleToDigits(1.0, digits, 16, nullptr, &exponent));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pIsNegative is NULL", u"pIsNegative");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YDoubleToDigits(1.0, digits, 16, &negative, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pExponent is NULL", u"pExponent");
  // Six is one short of the seven digits a Single needs; the Double call below uses 15, one short
  // of 16.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YSingleToDigits(1.0f, digits, 6, &negative, &exponent));
  ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"digitsLength is to small", nullptr);
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YDoubleToDigits(1.0, digits, 15, &negative, &exponent));
  ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"digitsLength is to small", nullptr);
  // NaN and the infinities have no digits.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YDoubleToDigits(YDoubleGetPositiveInfinity(), digits, 16, &negative, &exponent));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"value is invalid", u"value");
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YSingleToDigits(YSingleGetNaN(), digits, 7, &negative, &exponent));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"value is invalid", u"value");
  EXPECT_EQ(9, digits[0]);
  EXPECT_EQ(7, negative);
  EXPECT_EQ(7, exponent);
}

// ---- Rounding ------------------------------------------------------------------------------

TEST(FloatRoundDigits, Cases) {
  struct Case {
    std::vector<YUInt8> digits;
    // Exponent and decimals together say how many digits are kept: exponent + decimals + 1. For
    // 1.25 to one place that is 0 + 1 + 1 = 2. Negative decimals round to the left of the point,
    // as 123 with -1 keeps 2 - 1 + 1 = 2 digits.
    YInt32 exponent;
    YInt32 decimals;
    std::vector<YUInt8> expected;
    YInt32 expectedExponent;
  };
  // For 0.006 to two places the count of kept digits is 0, so the 6 is rounded against an implied
  // 0 in front of it and the carry becomes a new first digit, 1 with exponent -2. When 9.96
  // overflows, the exponent rises in the same way. A result of zero always has exponent 0 here,
  // whatever came in.
  const Case kCases[] = {
      {{1, 2, 5, 0}, 0, 1, {1, 2, 0, 0}, 0},   // exact tie after an even digit stays
      {{1, 3, 5, 0}, 0, 1, {1, 4, 0, 0}, 0},   // after an odd digit goes up
      {{1, 2, 5, 1}, 0, 1, {1, 3, 0, 0}, 0},   // above the tie goes up
      {{9, 9, 6, 0}, 0, 1, {1, 0, 0, 0}, 1},   // carry out of the first digit
      {{6, 0, 0}, -3, 2, {1, 0, 0}, -2},        // 0.006 -> 0.01
      {{5, 0, 0}, -3, 2, {0, 0, 0}, 0},         // 0.005 -> 0 (tie, implied 0 is even)
      {{5, 1, 0}, -3, 2, {1, 0, 0}, -2},        // 0.0051 -> 0.01
      {{4, 0, 0}, -4, 2, {0, 0, 0}, 0},         // 0.0004 -> 0
      {{1, 2, 3}, 2, -1, {1, 2, 0}, 2},         // 123 -> 120
      {{1, 2, 3}, 2, -3, {0, 0, 0}, 0},         // far below the kept place
      {{1, 2, 3}, 2, 5, {1, 2, 3}, 2},          // nothing to round
      {{0, 0, 4, 2}, 1, 5, {4, 2, 0, 0}, -1},   // leading zeros are normalised away
  };
  for (const Case& c : kCases) {
    // Rounding works in place, so each row is copied first. The whole array is compared, which
    // also checks that the places behind the kept digits are set to 0.
    std::vector<YUInt8> digits = c.digits;
    YInt32 exponent = c.exponent;
    Y_EXPECT_OK(YNumberRoundDigits(digits.data(), static_cast<YInt32>(digits.size()), &exponent, c.decimals));
    EXPECT_EQ(c.expected, digits);
    EXPECT_EQ(c.expectedExponent, exponent);
  }
  ExpectNoLastError();
}

TEST(FloatRoundDigits, Failures) {
  YUInt8 digits[2] = {1, 5};
  YInt32 exponent = 0;
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YNumberRoundDigits(nullptr, 2, &exponent, 0));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"arDigits is NULL", u"arDigits");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YNumberRoundDigits(digits, 2, nullptr, 0));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pExponent is NULL", u"pExponent");
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YNumberRoundDigits(digits, 0, &exponent, 0));
  ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"digitCount is less than one", u"digitCount");
  EXPECT_EQ(5, digits[1]);
}

// ---- Digits to values --------------------------------------------------------------------------

TEST(FloatFromDigits, Singles) {
  struct Case {
    std::vector<YUInt8> digits;
    // The scale differs from the digits produced above: here the point stands before the first
    // digit. {1, 5} with exponent 1 is 0.15 * 10 = 1.5, whereas YSingleToDigits would give
    // exponent 0 for it, so a digit array passed from one to the other needs its exponent raised
    // by 1.
    YInt32 exponent;
    YBoolean negative;
    YUInt32 expectedBits;
  };
  // Values too small for a Single are no error: 1.5e-47 becomes zero and keeps its sign. The long
  // row is exactly 1 + 2^-24, halfway between 1.0 and the next Single, and goes to 1.0 because
  // that one has the even last bit.
  const Case kCases[] = {
      {{1, 5}, 1, 0, Bits(1.5f)},
      {{1, 5}, 39, 0, Bits(1.5e38f)},                       // below the largest Single
      {{3, 4, 0, 2, 8, 2, 3, 5}, 39, 0, 0x7F7FFFFFu},       // the largest Single's text
      {{1, 5}, -46, 0, 0u},
      {{1, 5}, -46, 1, 0x80000000u},
      {{1}, -38, 0, Bits(1e-39f)},                          // a subnormal
      {{1}, -44, 0, 0x00000001u},                           // 1e-45 rounds to the smallest subnormal
      {{1, 0, 0, 0, 0, 0, 0, 1}, 1, 0, 0x3F800001u},        // 1.0000001 rounds to nearest
      {{1, 0, 0, 0, 0, 0, 0, 0, 5, 9, 6, 0, 4, 6, 4, 4, 7, 7, 5, 3, 9, 0, 6, 2, 5}, 1, 0,
       0x3F800000u},                                         // exactly halfway: to even
      {{0, 0, 1, 5}, 3, 0, Bits(1.5f)},                     // leading zeros
      {{0}, 50, 1, 0x80000000u},
  };
  for (const Case& c : kCases) {
    YSingle value = 7.0f;
    Y_EXPECT_OK(YSingleFromDigits(c.digits.data(), static_cast<YInt32>(c.digits.size()), c.exponent,
                                      c.negative, &value));
    EXPECT_EQ(c.expectedBits, Bits(value)) << c.exponent;
  }
  ExpectNoLastError();
}

TEST(FloatFromDigits, Doubles) {
  struct Case {
    std::vector<YUInt8> digits;
    YInt32 exponent;
    YUInt64 expectedBits;
  };
  // The smallest subnormal is about 4.94e-324 and half of it about 2.4703e-324, so 2.47e-324 falls
  // to 0 and 2.5e-324 rises to the subnormal. In the last two rows 2^53 + 1 lies between two
  // Doubles, and a single 1 far behind the point is enough to tip it upwards. Later digits
  // therefore must not be dropped before rounding.
  const Case kCases[] = {
      {{1}, 0, Bits(0.1)},
      {{9, 8}, 1, Bits(9.8)},
      {{1}, 309, Bits(1e308)},
      {{1, 7, 9, 7, 6, 9, 3, 1, 3, 4, 8, 6, 2, 3, 1, 5, 7}, 309, 0x7FEFFFFFFFFFFFFFull},
      {{1}, -309, Bits(1e-310)},
      {{5}, -323, 0x0000000000000001ull},
      {{2, 4, 7}, -323, 0},                                 // below half the smallest subnormal
      {{2, 5}, -323, 0x0000000000000001ull},                // above half of it
      {{9, 0, 0, 7, 1, 9, 9, 2, 5, 4, 7, 4, 0, 9, 9, 3}, 16, 0x4340000000000000ull},  // 2^53 + 1: tie to even
      {{9, 0, 0, 7, 1, 9, 9, 2, 5, 4, 7, 4, 0, 9, 9, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 16,
       0x4340000000000001ull},                              // just above the tie
  };
  for (const Case& c : kCases) {
    YDouble value = 7.0;
    Y_EXPECT_OK(YDoubleFromDigits(c.digits.data(), static_cast<YInt32>(c.digits.size()), c.exponent, 0, &value));
    EXPECT_EQ(c.expectedBits, Bits(value)) << c.exponent;
  }
  ExpectNoLastError();
}

TEST(FloatFromDigits, Failures) {
  const YUInt8 digits[] = {1, 8};
  YSingle single = 7.0f;
  YDouble value = 7.0;
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YDoubleFromDigits(nullptr, 1, 0, 0, &value));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"arDigits is NULL", u"arDigits");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YSingleFromDigits(digits, 1, 0, 0, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YDoubleFromDigits(digits, 0, 0, 0, &value));
  ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"digitsLength is less than one", u"digitsLength");
  // Beyond the largest value: 1.8e308 and 3.5e38.
  EXPECT_EQ(Y_E_OVERFLOW, YDoubleFromDigits(digits, 2, 309, 0, &value));
  ExpectLastError(Y_E_OVERFLOW, u"Value is either to small or to large", nullptr);
  const YUInt8 single35[] = {3, 5};
  // The sign flag is set here, so the limit applies to negative values as well: -3.5e38 lies
  // beyond the lowest Single of about -3.403e38.
  EXPECT_EQ(Y_E_OVERFLOW, YSingleFromDigits(single35, 2, 39, 1, &single));
  ExpectLastError(Y_E_OVERFLOW, u"Value is either to small or to large", nullptr);
  EXPECT_EQ(Y_E_OVERFLOW, YSingleFromDigits(digits, 2, 400, 0, &single));
  ExpectLastError(Y_E_OVERFLOW, u"Value is either to small or to large", nullptr);
  // Failed calls leave the output as it was. This differs from values that are too small, which
  // succeed and write a zero.
  EXPECT_EQ(7.0f, single);
  EXPECT_EQ(7.0, value);
}

}  // namespace
