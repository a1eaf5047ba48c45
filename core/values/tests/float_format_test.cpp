// Tests of floating-point formatting: every format letter with and without
// precision and modifiers on chosen values, the rounding of the digits at the
// place asked for, NaN and the infinities, the round-trip digits of G9 and
// G17, the three ways of delivery in both character forms, and the failures.
#include "core/values.h"
#include "core/runtime/tests/test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>

namespace {

using ytest::ExpectLastError;
using ytest::ExpectNoLastError;

// A null pointer gives an empty string, so Format can widen its format before it tests for null.
std::u16string Widen(const char* sz) {
  std::u16string out;
  // Going through unsigned char keeps a byte such as 0xE9 at 0x00E9; where char is signed, a
  // direct cast would give 0xFFE9.
  for (; sz != nullptr && *sz != 0; ++sz) out.push_back(static_cast<char16_t>(static_cast<unsigned char>(*sz)));
  return out;
}

// The text of both character forms, which must agree; "<error>" on failure.
template <typename T>
std::string Format(T value, const char* szFormat) {
  char bufferA[1024];
  char16_t bufferW[1024];
  const std::u16string formatW = Widen(szFormat);
  YResult lengthA;
  YResult lengthW;
  // The type of the value picks the pair of functions: 0.1f has four bytes and goes to the Single
  // pair, 0.1 to the Double pair. A test of Singles therefore has to pass a YSingle and not let it
  // widen.
  if constexpr (sizeof(T) == 4) {
    lengthA = YSingleToStringExA(value, szFormat, bufferA, 1024, nullptr);
    // A null format is handed on as null and not as the empty wide text, so the two cases stay
    // apart in both character forms.
    lengthW = YSingleToStringExW(value, szFormat == nullptr ? nullptr : formatW.c_str(), bufferW, 1024, nullptr);
  } else {
    lengthA = YDoubleToStringExA(value, szFormat, bufferA, 1024, nullptr);
    lengthW = YDoubleToStringExW(value, szFormat == nullptr ? nullptr : formatW.c_str(), bufferW, 1024, nullptr);
  }
  EXPECT_EQ(lengthA, lengthW) << szFormat;
  // The error of the failed call stays recorded. A test that expects "<error>" has to clear it
  // before it checks that none is left.
  if (lengthA < 0) return "<error>";
  // The text is taken by the returned length, so nothing here depends on a NUL behind it.
  const std::string text(bufferA, static_cast<size_t>(lengthA));
  EXPECT_EQ(Widen(text.c_str()), std::u16string(bufferW, static_cast<size_t>(lengthW))) << szFormat;
  return text;
}

// A null format asks for the default format. The expected text is compared with a std::string,
// hence by characters and not by address.
struct DoubleCase {
  YDouble value;
  const char* format;
  const char* expected;
};

TEST(FloatFormat, DoubleLettersAndPrecisions) {
  // The precision counts decimals, for G too: G2 turns 1234.5 into 1.23E+3, and G5 turns
  // 0.000123456 into 0.00012. Plain G changes to an exponent between 1e14 and 1e15 and between
  // 0.0001 and 0.00001. E shows digits of the stored binary value, so 9.8 becomes
  // 9.800000000000001E+000 where G gives 9.8. With D2, '=' pads 1234.5 to 1234.50; with E, '~'
  // drops the padding of digits and exponent.
  const DoubleCase kCases[] = {
      {1234.5, nullptr, "1234.5"},
      {1234.5, "", "1234.5"},
      {1234.5, "G", "1234.5"},
      {1234.5, "F", "1234.50"},
      {1234.5, "D", "1234.5"},
      {1234.5, "E", "1.234500000000000E+003"},
      {1234.5, "e2", "1.23e+003"},
      {1234.5, "E~", "1.2345E+3"},
      {1234.5, "G2", "1.23E+3"},
      {1234.5, "g2", "1.23e+3"},
      {1234.5, "E3+", "+1.234E+003"},  // an exact tie after an even digit
      {1234.5, "F0", "1234"},
      {1234.5, "D2", "1234.5"},
      {1234.5, "D2=", "1234.50"},
      {1234.5, "F~", "1234.5"},
      {1234.5, "P", "123450.00%"},
      {0.1234, "P", "12.34%"},
      {0.1234, "P0", "12%"},
      {0.5, "G%", "50%"},
      {1e20, "G", "1E+20"},
      {1e20, "g", "1e+20"},
      {1e20, "D", "100000000000000000000"},
      {1e15, "G", "1E+15"},
      {1e14, "G", "100000000000000"},
      {0.0001, "G", "0.0001"},
      {0.00001, "G", "1E-5"},
      {0.00001, "F", "0.00"},
      {0.00001, "D", "0.00001"},
      {0.001234, "G", "0.001234"},
      {0.000123456, "G5", "0.00012"},
      {0.1 + 0.2, "G", "0.3"},
      {9.8, "G", "9.8"},
      {1.5, "E~", "1.5"},
      {1.5, "E0", "2E+000"},
      {2.5, "E0", "2E+000"},
      {9.5, "E0", "1E+001"},
      {-1.25, "E1", "-1.2E+000"},
      {-1.25, "E1+", "-1.2E+000"},
      {12345678901234567890.0, "F", "12345678901234570000.00"},
      {123456789012345680.0, "G", "1.234567890123457E+17"},
      {1.7976931348623157e308, "G", "1.797693134862316E+308"},
      {1.7976931348623157e308, "E2", "1.80E+308"},
      {-1.7976931348623157e308, "e", "-1.797693134862316e+308"},
      {4.9406564584124654e-324, "G", "5E-324"},
      {4.9406564584124654e-324, "E", "4.940656458412465E-324"},
      {9.8, "E", "9.800000000000001E+000"},
      {9.8, "D", "9.8"},
      {9.8, "F", "9.80"},
      {4.9406564584124654e-324, "E1", "4.9E-324"},
      {2.2250738585072014e-308, "G", "2.225073858507201E-308"},
      {5e-5, "E", "5.000000000000000E-005"},
      {42.0, "G+", "+42"},
      {42.0, "F3+", "+42.000"},
  };
  for (const DoubleCase& c : kCases) EXPECT_EQ(c.expected, Format(c.value, c.format)) << c.format << " " << c.value;
  ExpectNoLastError();
}

// Digits are rounded once, to nearest by every dropped digit, ties to even.
TEST(FloatFormat, DoubleRounding) {
  // Ties are judged on the short decimal, not on the stored binary value. The Double nearest 1.15
  // lies slightly below it, yet F1 treats 1.15 as a tie and goes to the even digit, 1.2; 0.005 is
  // stored slightly above and still goes down to 0.00. A carry may add an integer digit, as in
  // 999.996 to 1000.00. A result of zero has no sign: -0.001 gives 0.00, while -0.0051 keeps its
  // minus as -0.01.
  const DoubleCase kCases[] = {
      {2.5, "F0", "2"},       {3.5, "F0", "4"},         {0.125, "F2", "0.12"},  {0.375, "F2", "0.38"},
      {1.15, "F1", "1.2"},    {0.0, "F", "0.00"},       {-0.0, "F", "0.00"},    {-0.001, "F", "0.00"},
      {0.006, "F", "0.01"},   {0.005, "F", "0.00"},     {0.0051, "F2", "0.01"}, {0.0049, "F2", "0.00"},
      {-0.0051, "F2", "-0.01"}, {999.996, "F2", "1000.00"}, {0.95, "F1", "1.0"}, {-0.0, "G", "0"},
      {-0.0, "E", "0.000000000000000E+000"}, {0.0, "G+", "0"},  {1e-300, "F", "0.00"},
  };
  for (const DoubleCase& c : kCases) EXPECT_EQ(c.expected, Format(c.value, c.format)) << c.format << " " << c.value;
  ExpectNoLastError();
}

// G9 (Single) and G17 (Double) and above give the shortest text that reads
// back as the same value.
TEST(FloatFormat, RoundTripDigits) {
  // The precision is an upper bound here, so 9.8 stays 9.8 and 0.1 grows to seventeen decimals
  // under '=' alone. The literal 12345678901234567 lies above 2^53, where Doubles are 2 apart, so
  // it is stored as 12345678901234568 and printed that way.
  const DoubleCase kCases[] = {
      {9.8, "G17", "9.8"},
      {0.1 + 0.2, "G17", "0.30000000000000004"},
      {1e23, "G17", "1E+23"},
      {1.7976931348623157e308, "G17", "1.7976931348623157E+308"},
      {4.9406564584124654e-324, "G17", "5E-324"},
      {0.00012345678901234567, "G17", "0.00012345678901234567"},
      {123456789012345680.0, "G17", "1.2345678901234568E+17"},
      {12345678901234567.0, "G20", "12345678901234568"},
      {0.1, "G17=", "0.10000000000000000"},
  };
  for (const DoubleCase& c : kCases) EXPECT_EQ(c.expected, Format(c.value, c.format)) << c.format;
  EXPECT_EQ("0.1", Format(0.1f, "G9"));
  // 16777216 is 2^24 and needs eight digits. Plain G shortens the same Single to 1.677722E+7 in
  // the Singles test, which would not read back.
  EXPECT_EQ("16777216", Format(16777216.0f, "G9"));
  EXPECT_EQ("3.4028235E+38", Format(std::numeric_limits<float>::max(), "G9"));
  // Bit pattern 1 is the smallest subnormal Single, about 1.4E-45; one digit is enough to tell it
  // from its neighbours.
  EXPECT_EQ("1E-45", Format(std::bit_cast<YSingle>(1u), "G9"));
  EXPECT_EQ("0.100000000", Format(0.1f, "G9="));  // padded, as '=' asks
  ExpectNoLastError();
}

TEST(FloatFormat, Singles) {
  // The value is kept as a YSingle because DoubleCase would widen it, and Format would then choose
  // the Double functions and print the digits of the widened value.
  struct Case {
    YSingle value;
    const char* format;
    const char* expected;
  };
  // Singles show seven digits under E and G. The change to an exponent comes earlier than for
  // Doubles: 123456 prints plainly, 1234567 as 1.234567E+6.
  const Case kCases[] = {
      {1234.5f, "E", "1.234500E+003"},
      {1234.5f, "G", "1234.5"},
      {16777216.0f, "G", "1.677722E+7"},
      {123456.789f, "G", "123456.8"},
      {std::numeric_limits<float>::max(), "E", "3.402823E+038"},
      {std::numeric_limits<float>::max(), "G", "3.402823E+38"},
      {1234567.0f, "G", "1.234567E+6"},
      {123456.0f, "G", "123456"},
      {0.0f, "E", "0.000000E+000"},
      {0.1f, "G", "0.1"},
      {0.1f, "F", "0.10"},
      {1.1f, "D", "1.1"},
      {std::bit_cast<YSingle>(1u), "G", "1E-45"},
      {-2.5f, "F0", "-2"},
      {0.5f, "P1", "50.0%"},
  };
  for (const Case& c : kCases) EXPECT_EQ(c.expected, Format(c.value, c.format)) << c.format << " " << c.value;
  ExpectNoLastError();
}

// NaN and the infinities have a text in every accepted format.
TEST(FloatFormat, SpecialValues) {
  // Both patterns have all exponent bits set and a non-zero fraction, which makes them NaN. The
  // second also sets the sign bit and the lowest fraction bit, to show that neither reaches the
  // text.
  const YDouble nan = std::bit_cast<YDouble>(0x7FF8000000000000ull);
  const YDouble negativeNaN = std::bit_cast<YDouble>(0xFFF8000000000001ull);
  const YDouble infinity = YDoubleGetPositiveInfinity();
  // A format without a letter in front fails, so "!" and "+!" are errors while "G!" and "G+!"
  // work. '+' puts a sign before positive infinity but not before NaN, and neither P nor '%' adds
  // a percent sign to these texts.
  const DoubleCase kCases[] = {
      {nan, "G", "NaN"},          {nan, "G!", "NaN"},          {nan, "E+", "NaN"},        {nan, "P", "NaN"},
      {negativeNaN, "F", "NaN"},  {infinity, "G", "Infinity"}, {infinity, "+!", "<error>"},
      {infinity, "G+!", "+Infinity"}, {-infinity, "!", "<error>"}, {-infinity, "G!", "-Infinity"},
      {-infinity, "F", "-Infinity"}, {infinity, "P!", "Infinity"}, {-infinity, "E5%", "-Infinity"},
  };
  for (const DoubleCase& c : kCases) {
    EXPECT_EQ(c.expected, Format(c.value, c.format)) << c.format;
    // Without this the expected failure would still be recorded when the final ExpectNoLastError
    // runs. The conversion to std::string makes the comparison one of characters.
    if (std::string(c.expected) == "<error>") ycore::ErrorClearLast();
  }
  EXPECT_EQ("NaN", Format(YSingleGetNaN(), "G"));
  EXPECT_EQ("-Infinity", Format(YSingleGetNegativeInfinity(), "D"));
  // Measuring: the length of the cached text.
  EXPECT_EQ(3, YDoubleToCharsA(nan, "G!", nullptr, 0));
  EXPECT_EQ(9, YSingleToCharsW(YSingleGetNegativeInfinity(), u"G", nullptr, 0));
  ExpectNoLastError();
}

TEST(FloatFormat, Delivery) {
  // Seven marks and the array's own NUL show how far a call writes: six characters for 1234.5
  // leave the seventh mark standing, so no NUL was added.
  char buffer[8] = "xxxxxxx";
  EXPECT_EQ(6, YDoubleToStringExA(1234.5, nullptr, nullptr, 0, nullptr));
  EXPECT_EQ(6, YDoubleToStringExA(1234.5, nullptr, buffer, 6, nullptr));
  EXPECT_EQ("1234.5x", std::string(buffer));
  // Three units cannot hold the six characters, and the call fails instead of returning a
  // shortened text.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YDoubleToStringExA(1234.5, nullptr, buffer, 3, nullptr));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"valueLength is insufficient", u"valueLength");
  char16_t wide[4];
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YSingleToStringExW(1234.5f, nullptr, wide, 3, nullptr));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"valueLength is insufficient", u"valueLength");

  HYString hValue = nullptr;
  // The third way of delivery has no buffer and returns the text as a string handle, which the
  // test has to release.
  Y_EXPECT_OK(YDoubleToStringExW(-0.5, u"P", nullptr, 0, &hValue));
  const YWChar* sz = nullptr;
  YInt32 length = 0;
  // A failure has to end the test here, because sz and length would have nothing to show. The text
  // is compared before the handle is released.
  Y_ASSERT_OK(YStringGetBufferW(hValue, &length, &sz));
  EXPECT_EQ(u"-50.00%", std::u16string(sz, static_cast<size_t>(length)));
  YStringUnref(hValue);
  ExpectNoLastError();

  // A longest text: every digit of the largest Double, a point and 99 places.
  EXPECT_EQ(1 + 309 + 1 + 99, YDoubleToStringExA(-1.7976931348623157e308, "F99", nullptr, 0, nullptr));
  // 5E-324 without an exponent is "0." with 323 zeros and the digit 5, so 326 characters.
  EXPECT_EQ(2 + 323 + 1, YDoubleToStringExA(4.9406564584124654e-324, "D", nullptr, 0, nullptr));
}

TEST(FloatFormat, Failures) {
  // The variable's own address serves as a non-null mark that is not dereferenced. It shows that a
  // failing call sets the handle to null.
  HYString hValue = reinterpret_cast<HYString>(&hValue);
  // These letters are refused with the floating-point message and the name szFormat. "Z" below
  // gets a different message and no parameter name, so the two kinds of failure can be told apart.
  const char* const kRejected[] = {"H", "X2", "O", "B", "C", "x"};
  for (const char* format : kRejected) {
    // The call of the previous round left null here, so the mark is set again; otherwise the check
    // below would pass without a write.
    hValue = reinterpret_cast<HYString>(&hValue);
    EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YDoubleToStringExA(1.0, format, nullptr, 0, &hValue)) << format;
    ExpectLastError(Y_E_ARGUMENT_FORMAT, u"Invalid floating-point number format string", u"szFormat");
    EXPECT_EQ(nullptr, hValue);
    EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YSingleToStringExW(1.0f, Widen(format).c_str(), nullptr, 0, nullptr)) << format;
    ExpectLastError(Y_E_ARGUMENT_FORMAT, u"Invalid floating-point number format string", u"szFormat");
  }
  EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YDoubleToStringExA(1.0, "Z", nullptr, 0, nullptr));
  ExpectLastError(Y_E_ARGUMENT_FORMAT, u"Invalid number format character in format string", nullptr);
  EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YDoubleToStringExW(1.0, u"F2 ", nullptr, 0, nullptr));
  ExpectLastError(Y_E_ARGUMENT_FORMAT, u"Invalid number format modifier character in format string", nullptr);
}

}  // namespace
