// Tests of floating-point parsing: what each format letter and modifier
// permits, correct rounding of hard cases (halfway points, long digit
// strings, subnormals, the largest values), overflow and underflow, the text
// messages in plain and try mode, the argument failures, the agreement of
// the char and wide forms, and the round trip of random values.
#include "core/values.h"
#include "core/runtime/tests/test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace {

using ytest::ExpectLastError;
using ytest::ExpectNoLastError;

// Taking a std::string keeps a NUL inside the text, which the test of embedded NULs needs.
std::u16string Widen(const std::string& text) {
  std::u16string out;
  // Each byte becomes the unit of the same number, so 0xE9 is 0x00E9 in the wide form and both
  // forms can be held to the same message.
  for (char c : text) out.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
  return out;
}

// One parse in both character forms: the code, the bits stored and the
// message recorded (empty when none), which must agree between the forms.
struct Outcome {
  YResult code;
  // Bits are kept rather than a value, since -0 equals 0 and NaN does not equal itself. The 32
  // bits of a Single sit in the low half, with zeros above.
  YUInt64 bits;
  std::string message;
};

// Reading also clears the record, so a message is credited to the call just made. Text failures
// must carry no parameter name, which separates them from argument failures.
std::string TakeMessage() {
  ycore::LastErrorView last = ycore::ErrorPeekLast();
  // The message is copied before ErrorClearLast drops the record it came from.
  std::string message = last.hasError ? ytest::Narrow(ytest::Text(last.message)) : std::string();
  if (last.hasError) {
    EXPECT_EQ(nullptr, last.paramName) << message;
  }
  ycore::ErrorClearLast();
  return message;
}

// Each text is parsed three times: plain in char form, plain in wide form, then in try mode in
// char form. Disagreements are reported here, so the callers compare just the code, bits and
// message of the first parse with their tables.
template <typename T>
Outcome Parse(const std::string& text, const char* szFormat) {
  const std::u16string textW = Widen(text);
  // The wide format is held in a local for the length of the calls, and a null format stays null
  // through the separate pointer below.
  const std::u16string formatW = szFormat == nullptr ? std::u16string() : Widen(szFormat);
  const YWChar* szFormatW = szFormat == nullptr ? nullptr : formatW.c_str();
  // Starting from 7 shows whether a failing parse stores anything: the tests of bad texts expect
  // 0, which a skipped write would not give.
  T valueA = T(7);
  T valueW = T(7);
  YResult codeA;
  YResult codeW;
  // The length is passed explicitly, so a NUL inside the text is seen as a character and does not
  // end it.
  const auto length = static_cast<YInt32>(text.size());
  if constexpr (sizeof(T) == 4) {
    codeA = YSingleParseExCharsA(text.data(), length, szFormat, Y_FALSE, &valueA, nullptr);
  } else {
    codeA = YDoubleParseExCharsA(text.data(), length, szFormat, Y_FALSE, &valueA, nullptr);
  }
  // The record is emptied between the calls. Otherwise an error of the char form could pass for
  // one of the wide form.
  const std::string messageA = TakeMessage();
  if constexpr (sizeof(T) == 4) {
    codeW = YSingleParseExCharsW(textW.data(), length, szFormatW, Y_FALSE, &valueW, nullptr);
  } else {
    codeW = YDoubleParseExCharsW(textW.data(), length, szFormatW, Y_FALSE, &valueW, nullptr);
  }
  // This also leaves the record empty for the try call, after which ExpectNoLastError must hold.
  const std::string messageW = TakeMessage();
  using Bits = std::conditional_t<sizeof(T) == 4, YUInt32, YUInt64>;
  EXPECT_EQ(codeA, codeW) << text;
  EXPECT_EQ(messageA, messageW) << text;
  // Comparing bits lets two NaN results agree and tells -0 from 0.
  EXPECT_EQ(std::bit_cast<Bits>(valueA), std::bit_cast<Bits>(valueW)) << text;

  // Try mode: the same value, or FALSE with 0 and nothing recorded.
  T tried = T(7);
  // The 2 marks a flag not yet written; a successful call has to replace it with Y_TRUE or
  // Y_FALSE.
  YBoolean parsed = 2;
  YResult tryCode;
  if constexpr (sizeof(T) == 4) {
    tryCode = YSingleParseExCharsA(text.data(), length, szFormat, Y_TRUE, &tried, &parsed);
  } else {
    tryCode = YDoubleParseExCharsA(text.data(), length, szFormat, Y_TRUE, &tried, &parsed);
  }
  Y_EXPECT_OK(tryCode) << text;
  ExpectNoLastError();
  // Overflow counts as not parsed just as a bad text does: the call itself succeeds and the flag
  // says FALSE.
  EXPECT_EQ(codeA == Y_OK ? Y_TRUE : Y_FALSE, parsed) << text;
  EXPECT_EQ(codeA == Y_OK ? std::bit_cast<Bits>(valueA) : Bits(0), std::bit_cast<Bits>(tried)) << text;
  return Outcome{codeA, std::bit_cast<Bits>(valueA), messageA};
}

// The overload follows the type of the literal, so Bits(0.1) gives a Double's pattern and
// Bits(0.1f) a Single's. Inside Parse the local type Bits hides both functions.
YUInt64 Bits(YDouble value) { return std::bit_cast<YUInt64>(value); }
YUInt64 Bits(YSingle value) { return std::bit_cast<YUInt32>(value); }

struct DoubleCase {
  const char* text;
  const char* format;
  YUInt64 bits;
};

TEST(FloatParse, DoubleTexts) {
  // The null format takes surrounding whitespace, a sign and an exponent, while F needs '<' and
  // '>' for the whitespace. Under P the percent sign may be missing, and the number is divided by
  // 100 either way: "50%" and "50" both give 0.5. Zero digits make the exponent harmless, so
  // "0e999" is 0 and no overflow. "-0" keeps its sign bit, but "-NaN" gives the same pattern as
  // "nan".
  const DoubleCase kCases[] = {
      {"  1.5  ", nullptr, Bits(1.5)},
      {"  1.5  ", "F<>", Bits(1.5)},
      {"\t1.5\n", "G", Bits(1.5)},
      {"-2.5e3", nullptr, Bits(-2500.0)},
      {"-2.5e3", "E+", Bits(-2500.0)},
      {"+.5e-1", nullptr, Bits(0.05)},
      {"1E+02", nullptr, Bits(100.0)},
      {".5", "F", Bits(0.5)},
      {"5.", "D", Bits(5.0)},
      {"1.5", "E", Bits(1.5)},
      {"007.25000", nullptr, Bits(7.25)},
      {"0.000125", nullptr, Bits(0.000125)},
      {"50%", "P", Bits(0.5)},
      {"50", "P", Bits(0.5)},
      {"50.5%", "F%", Bits(0.505)},
      {"5e1%", "G%", Bits(0.5)},
      {"-0", nullptr, Bits(-0.0)},
      {"0e-400", nullptr, Bits(0.0)},
      {"0e999", nullptr, Bits(0.0)},
      {"nan", "G!", 0x7FF8000000000000ull},
      {"-NaN", "G!", 0x7FF8000000000000ull},
      {"-Infinity", "G!", Bits(-std::numeric_limits<double>::infinity())},
      {"infinity", "F!", Bits(std::numeric_limits<double>::infinity())},
      {"Infinity%", "P!", Bits(std::numeric_limits<double>::infinity())},
  };
  for (const DoubleCase& c : kCases) {
    const Outcome outcome = Parse<YDouble>(c.text, c.format);
    Y_EXPECT_OK(outcome.code) << c.text << " " << outcome.message;
    EXPECT_EQ(c.bits, outcome.bits) << c.text;
  }
}

// Correct rounding to nearest, ties to even, over every digit of the text.
TEST(FloatParse, DoubleHardCases) {
  // This is the exact middle between 1 and the next Double, 1 + 2^-52, whose bits are
  // 0x3FF0000000000001.
  const std::string halfAboveOne = "1.00000000000000011102230246251565404236316680908203125";  // 1 + 2^-53
  // At 2^53 Doubles are 2 apart, so 9007199254740993 lies between ...992 and ...994 and goes to
  // ...992, whose last bit is even. A single 1 far behind the point breaks that tie upwards.
  // Underflow is a success: "1e-400" gives 0, and "-1e-400" gives 0 with the sign bit set. The
  // last digit decides around half the smallest subnormal, where ...328e-324 rounds up to it and
  // ...327e-324 down to 0.
  const DoubleCase kCases[] = {
      {"0.1", nullptr, 0x3FB999999999999Aull},
      {"9.8", nullptr, Bits(9.8)},
      {"0.3", nullptr, Bits(0.3)},
      {"0.1000000000000000055511151231257827021181583404541015625", nullptr, Bits(0.1)},
      {"9007199254740993", nullptr, 0x4340000000000000ull},             // 2^53 + 1: tie to even
      {"9007199254740995", nullptr, 0x4340000000000002ull},             // 2^53 + 3: tie to even, up
      {"9007199254740993.0000000000000000000000001", nullptr, 0x4340000000000001ull},
      {"1e308", nullptr, Bits(1e308)},
      {"9.99e307", nullptr, Bits(9.99e307)},
      {"1.7976931348623157e308", nullptr, 0x7FEFFFFFFFFFFFFFull},
      {"179769313486231580793728971405301e276", nullptr, 0x7FEFFFFFFFFFFFFFull},  // just below the overflow tie
      {"2.2250738585072014e-308", nullptr, 0x0010000000000000ull},      // smallest normal
      {"2.2250738585072011e-308", nullptr, 0x000FFFFFFFFFFFFFull},      // largest subnormal
      {"4.9406564584124654e-324", nullptr, 0x0000000000000001ull},
      {"2.4703282292062328e-324", nullptr, 0x0000000000000001ull},      // above half the smallest
      {"2.4703282292062327e-324", nullptr, 0},                          // below it
      {"1e-400", nullptr, 0},
      {"-1e-400", nullptr, 0x8000000000000000ull},
      {"0.0000000000000000000000000000000000000000000000000000000000001", nullptr, Bits(1e-61)},
      {"123456789012345678901234567890", nullptr, Bits(123456789012345678901234567890.0)},
  };
  for (const DoubleCase& c : kCases) {
    const Outcome outcome = Parse<YDouble>(c.text, c.format);
    Y_EXPECT_OK(outcome.code) << c.text << " " << outcome.message;
    EXPECT_EQ(c.bits, outcome.bits) << c.text;
  }
  // Exactly halfway between 1 and its successor stays at 1; a non-zero digit
  // far behind the first 800 tips it up.
  EXPECT_EQ(Bits(1.0), Parse<YDouble>(halfAboveOne, nullptr).bits);
  // Trailing zeros do not change the value, so a parser that stops keeping digits must not take a
  // long tail of zeros for a non-zero one.
  EXPECT_EQ(Bits(1.0), Parse<YDouble>(halfAboveOne + std::string(900, '0'), nullptr).bits);
  EXPECT_EQ(0x3FF0000000000001ull, Parse<YDouble>(halfAboveOne + std::string(900, '0') + "1", nullptr).bits);
  // Digits and exponent have to be combined before the range is judged: 10^999 alone is far too
  // large for a Double, but with e-999 the value is 1.
  EXPECT_EQ(Bits(1.0), Parse<YDouble>("1" + std::string(999, '0') + "e-999", nullptr).bits);
  // The mirror case: the digits alone mean 10^-1000, which would underflow, and the exponent
  // brings them back to 1. The 999 leading zeros must not use up the room for digits.
  EXPECT_EQ(Bits(1.0), Parse<YDouble>("0." + std::string(999, '0') + "1e1000", nullptr).bits);
}

TEST(FloatParse, SingleTexts) {
  struct Case {
    // Some texts are built by concatenation, so the case has to own its text; a pointer into the
    // temporary would dangle once the table is built.
    std::string text;
    const char* format;
    YSingle value;
  };
  // Near 1 Singles are about 1.19e-7 apart, so 1.0000001 is nearer to the next Single than to 1.
  // Half the smallest subnormal is about 7.006e-46, which is why 7.1e-46 rounds up to it and 7e-46
  // falls to 0. "3.40282356e38" is above the largest Single but still rounds back to it;
  // "3.4028236e38" in the Overflow test does not.
  const Case kCases[] = {
      {"1.23456789", nullptr, 1.23456789f},
      {"9999999.5", nullptr, 10000000.0f},              // tie between 9999999 and 10^7: to even
      {"16777217", nullptr, 16777216.0f},               // tie: to even
      {"1.0000001", nullptr, 1.00000012f},              // nearest, not truncated
      {"0.1", nullptr, 0.1f},
      {"1e38", nullptr, 1e38f},
      {"1" + std::string(38, '0'), nullptr, 1e38f},
      {"9.999999e37", nullptr, 9.999999e37f},
      {"3.4028235e38", nullptr, std::numeric_limits<float>::max()},
      {"3.40282356e38", nullptr, std::numeric_limits<float>::max()},  // below the overflow tie
      {"1.17549435e-38", nullptr, std::numeric_limits<float>::min()},
      {"1e-39", nullptr, 1e-39f},
      {"1.4e-45", nullptr, std::bit_cast<YSingle>(1u)},
      {"7.1e-46", nullptr, std::bit_cast<YSingle>(1u)},
      {"7e-46", nullptr, 0.0f},
      {"0." + std::string(60, '0') + "1", nullptr, 0.0f},
      {"1e-50", nullptr, 0.0f},
      {"-2.5e3", "E+", -2500.0f},
      {"nan", "G!", std::bit_cast<YSingle>(0x7FC00000u)},
  };
  for (const Case& c : kCases) {
    const Outcome outcome = Parse<YSingle>(c.text, c.format);
    Y_EXPECT_OK(outcome.code) << c.text << " " << outcome.message;
    EXPECT_EQ(Bits(c.value), outcome.bits) << c.text;
  }
}

TEST(FloatParse, TextFailures) {
  struct Case {
    // An owned string with a length can hold the text with a NUL in the middle, which a plain
    // pointer would cut short.
    std::string text;
    const char* format;
    const char* message;
  };
  // The rows also fix which failure wins. " 1\xE9" under F reports the non-ASCII character and not
  // the leading whitespace. "-2.5e3" fails on its sign under E, but on its exponent under F+,
  // where the sign is allowed. An exponent too long for an integer is a bad text, while
  // "1e2147483647" in the Overflow test is an overflow. The literal with the NUL is split in two
  // because "\02" would be read as one octal escape.
  const Case kCases[] = {
      {"  1.5", "F", "Leading whitespace is not allowed"},
      {"1.5 ", "F<", "Trailing whitespace is not allowed"},
      {"-2.5e3", "F+", "Number string ending either is not exponent or exponential form is not allowed"},
      {"-2.5e3", "E", "Sign is not allowed"},
      {"+1", "D", "Sign is not allowed"},
      {"NaN", "G", "NaN is not allowed"},
      {"-infinity", nullptr, "Infinity is not allowed"},
      {"5%", "F", "Number string ending either is not exponent or exponential form is not allowed"},
      {"5%%", "P", "Number string ending either is not exponent or exponential form is not allowed"},
      {"1.2.3", nullptr, "Unexpected period"},
      {"", nullptr, "No integer or fraction digits found in string"},
      {".", nullptr, "No integer or fraction digits found in string"},
      {"+", nullptr, "No integer or fraction digits found in string"},
      {"   ", nullptr, "No integer or fraction digits found in string"},
      {"-e5", nullptr, "No integer or fraction digits found in string"},
      {"1e", nullptr, "Number exponent is not a valid integer string"},
      {"1e+", nullptr, "Number exponent is not a valid integer string"},
      {"1e1.5", nullptr, "Number exponent is not a valid integer string"},
      {"1e99999999999", nullptr, "Number exponent is not a valid integer string"},
      {"1x", nullptr, "Number string ending either is not exponent or exponential form is not allowed"},
      {"1 2", nullptr, "Number string ending either is not exponent or exponential form is not allowed"},
      {std::string("1\0" "2", 3), nullptr, "NULL character inside string"},
      {"1\xE9", nullptr, "Non-ASCII character inside string"},
      {" 1\xE9", "F", "Non-ASCII character inside string"},
  };
  for (const Case& c : kCases) {
    // Both widths go through the same table, so their messages must stay the same word for word.
    const Outcome single = Parse<YSingle>(c.text, c.format);
    EXPECT_EQ(Y_E_ARGUMENT_FORMAT, single.code) << c.text;
    EXPECT_EQ(c.message, single.message) << c.text;
    const Outcome value = Parse<YDouble>(c.text, c.format);
    EXPECT_EQ(Y_E_ARGUMENT_FORMAT, value.code) << c.text;
    EXPECT_EQ(c.message, value.message) << c.text;
    // The 7 that Parse starts from must have been replaced by a positive zero.
    EXPECT_EQ(0u, value.bits) << c.text;
  }
}

// A NUL-terminated text (length -1) reads as its counted form, the empty
// text too: the wide form's short path must not look at a unit the text
// does not hold (valgrind saw the empty wide text's first unit read
// unwritten).
TEST(FloatParse, NulTerminatedTextsReadAsCounted) {
  // The list mixes texts that parse with texts that fail, among them one-unit texts that stop
  // after a sign or a point, so short inputs of both kinds are compared.
  for (const char* text : {"", "-", "+", ".", "1", "-2.5", "1e5", "x"}) {
    const std::u16string wide = Widen(text);
    const auto length = static_cast<YInt32>(wide.size());
    // Both start from the same value, so a difference in what the two calls store, or in whether
    // they store, shows up in the bits.
    YDouble counted = 7, terminated = 7;
    const YResult countedCode = YDoubleParseExCharsW(wide.data(), length, nullptr, Y_FALSE, &counted, nullptr);
    // Taken before the second call, because that call's message is read from the same record.
    const std::string countedMessage = TakeMessage();
    const YResult terminatedCode = YDoubleParseExCharsW(wide.c_str(), -1, nullptr, Y_FALSE, &terminated, nullptr);
    EXPECT_EQ(countedCode, terminatedCode) << text;
    EXPECT_EQ(countedMessage, TakeMessage()) << text;
    EXPECT_EQ(Bits(counted), Bits(terminated)) << text;
  }
}

// Beyond the largest finite value: -8, and FALSE in try mode.
TEST(FloatParse, Overflow) {
  // 1.7976931348623159e308 lies just above the point where rounding leaves the finite range, while
  // ...157e308 is the largest Double itself. In the last text the small digits take off just five
  // powers of ten, far too few to matter.
  const char* const kDoubles[] = {"1e309", "1.7976931348623159e308", "-1.8e308", "1e2147483647",
                                  "0.00001e309000"};
  for (const char* text : kDoubles) {
    const Outcome outcome = Parse<YDouble>(text, nullptr);
    EXPECT_EQ(Y_E_OVERFLOW, outcome.code) << text;
    EXPECT_EQ("Value is either to small or to large", outcome.message) << text;
    // An overflow stores 0, not an infinity or the largest value.
    EXPECT_EQ(0u, outcome.bits) << text;
  }
  // The third text is 10^39 written out, so the overflow has to be found from the number of
  // digits, with no exponent present.
  const std::string kSingles[] = {"3.4028236e38", "1e39", "1" + std::string(39, '0'), "-3.5e38"};
  for (const std::string& text : kSingles) {
    const Outcome outcome = Parse<YSingle>(text, nullptr);
    EXPECT_EQ(Y_E_OVERFLOW, outcome.code) << text;
    EXPECT_EQ("Value is either to small or to large", outcome.message) << text;
  }
}

TEST(FloatParse, ArgumentAndFormatFailures) {
  // 7 and 2 are marks: the checks after the four argument failures expect them unchanged.
  YDouble value = 7.0;
  YSingle single = 7.0f;
  YBoolean parsed = 2;
  // Try mode turns bad texts into a FALSE result but still reports wrong arguments as errors, here
  // a length below -1.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YDoubleParseExCharsA("1", -2, nullptr, Y_TRUE, &value, &parsed));
  ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"valueLength is less than minus one", u"valueLength");
  // A null text is refused when the length is positive; the end of this test shows that it is
  // accepted with -1.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YSingleParseExCharsW(nullptr, 3, nullptr, Y_FALSE, &single, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"arValue is NULL", u"arValue");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YDoubleParseExCharsW(u"1", 1, nullptr, Y_FALSE, nullptr, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
  // The flag pointer may be null in plain mode, as in the calls above, but try mode needs it to
  // give its answer.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YDoubleParseExCharsA("1", 1, nullptr, Y_TRUE, &value, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pResult is NULL", u"pResult");
  // Argument failures write to neither output, unlike text failures, which store 0.
  EXPECT_EQ(7.0, value);
  EXPECT_EQ(2, parsed);
  // Format failures are reported by the try forms too.
  EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YDoubleParseExCharsA("1", 1, "Z", Y_TRUE, &value, &parsed));
  ExpectLastError(Y_E_ARGUMENT_FORMAT, u"Invalid number format character in format string", nullptr);
  EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YDoubleParseExCharsA("1", 1, "G#", Y_TRUE, &value, &parsed));
  ExpectLastError(Y_E_ARGUMENT_FORMAT, u"Invalid number format modifier character in format string", nullptr);
  // These letters fail with a message of their own, distinct from the one for the unknown letter
  // "Z" and from the one used when formatting.
  const char* const kRejected[] = {"H", "x", "O", "B", "C"};
  for (const char* format : kRejected) {
    EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YSingleParseExCharsA("1", 1, format, Y_TRUE, &single, &parsed)) << format;
    ExpectLastError(Y_E_ARGUMENT_FORMAT, u"Invalid floating-point number parse format string", u"szFormat");
  }
  // A NULL text with -1 or 0 is the empty text; -1 reads up to the NUL.
  Y_EXPECT_OK(YDoubleParseExCharsA(nullptr, -1, nullptr, Y_TRUE, &value, &parsed));
  EXPECT_EQ(Y_FALSE, parsed);
  Y_EXPECT_OK(YDoubleParseExCharsW(u"2.5", -1, nullptr, Y_FALSE, &value, nullptr));
  EXPECT_EQ(2.5, value);
  ExpectNoLastError();
}

// A few thousand random values of every magnitude print with G17 (G9) and
// read back bit for bit, in both character forms.
TEST(FloatParse, RandomRoundTrip) {
  // The fixed seed repeats the same sequence in each run, so a failing value can be reproduced.
  std::mt19937_64 random(20261216);
  char text[64];
  char16_t wide[64];
  for (int i = 0; i < 4000; ++i) {
    YUInt64 bits = random();
    // The mask tests for an exponent field of all ones. Flipping its top bit turns 0x7FF into
    // 0x3FF, which gives a finite value of magnitude 1 up to below 2, with sign and fraction kept.
    if ((bits & 0x7FF0000000000000ull) == 0x7FF0000000000000ull) bits ^= 0x4000000000000000ull;  // no NaN or infinity
    const YDouble value = std::bit_cast<YDouble>(bits);
    const YResult length = YDoubleToStringExA(value, "G17", text, 64, nullptr);
    // The length has to be positive before it is used to read the buffer, so a failure ends the
    // test here.
    ASSERT_GT(length, 0);
    YDouble back = 0;
    Y_ASSERT_OK(YDoubleParseExCharsA(text, length, nullptr, Y_FALSE, &back, nullptr)) << std::string(text, length);
    EXPECT_EQ(bits, std::bit_cast<YUInt64>(back)) << std::string(text, length);
    const YResult lengthW = YDoubleToStringExW(value, u"G17", wide, 64, nullptr);
    ASSERT_EQ(length, lengthW);
    // Cleared so that the result of the char form cannot satisfy the check of the wide form.
    back = 0;
    // This parse names G where the char form passes null, so both are shown to read the exponents
    // that G17 writes.
    Y_ASSERT_OK(YDoubleParseExCharsW(wide, lengthW, u"G", Y_FALSE, &back, nullptr));
    EXPECT_EQ(bits, std::bit_cast<YUInt64>(back));

    YUInt32 singleBits = static_cast<YUInt32>(random());
    // The same step for Singles: the exponent field 0xFF becomes 0x7F, again a magnitude from 1 up
    // to below 2.
    if ((singleBits & 0x7F800000u) == 0x7F800000u) singleBits ^= 0x40000000u;
    const YSingle single = std::bit_cast<YSingle>(singleBits);
    const YResult singleLength = YSingleToStringExA(single, "G9", text, 64, nullptr);
    ASSERT_GT(singleLength, 0);
    YSingle singleBack = 0;
    Y_ASSERT_OK(YSingleParseExCharsA(text, singleLength, nullptr, Y_FALSE, &singleBack, nullptr));
    EXPECT_EQ(singleBits, std::bit_cast<YUInt32>(singleBack)) << std::string(text, singleLength);
  }
  ExpectNoLastError();
}

// Short decimals survive reading and printing with the default format.
TEST(FloatParse, ShortDecimalsPrintBack) {
  std::mt19937_64 random(7);
  char text[64];
  for (int i = 0; i < 3000; ++i) {
    // Adding 1000 and dropping the first character pads the fraction to three digits: 7 becomes
    // 1007 and then "007". The text has at most eight significant digits and no non-zero value
    // below 0.001, so the default format shows it in full and without an exponent.
    const std::string decimal = std::to_string(random() % 100000) + "." + std::to_string(random() % 1000 + 1000).substr(1);
    // The default format writes no trailing zeros, so they are taken off the expected text. The
    // point stops the loop, which keeps the zeros of the integer part: "100.000" becomes "100."
    // and then "100".
    std::string expected = decimal;
    while (expected.back() == '0') expected.pop_back();
    if (expected.back() == '.') expected.pop_back();
    while (expected.size() > 1 && expected[0] == '0' && expected[1] != '.') expected.erase(0, 1);
    YDouble value = 0;
    Y_ASSERT_OK(YDoubleParseExCharsA(decimal.c_str(), -1, nullptr, Y_FALSE, &value, nullptr));
    const YResult length = YDoubleToStringExA(value, nullptr, text, 64, nullptr);
    ASSERT_GT(length, 0);
    EXPECT_EQ(expected, std::string(text, length)) << decimal;
  }
}

}  // namespace
