// Differential tests of the number parsers' shorter loops for plain texts
// under the default format: every integer and floating-point type, in both
// character forms, counted and NUL-terminated, plain and try mode, must give
// what the full scan gives (result, value bits, answer and last error) on the
// boundaries of every type and on random texts the grammar accepts or refuses.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/runtime/tests/test_support.h"
#include "core/values.h"
#include "core/values/values_private.h"

namespace {

// All that a caller can observe of one parse, gathered so that two runs can be compared as a
// whole.
struct Parsed {
  YResult result = 0;
  // The value is kept as raw bytes, so 0 and -0 count as different and a NaN equals a NaN with the
  // same bits.
  YUInt64 bits = 0;
  // Starts as neither true nor false. Plain mode passes no pointer for it, so it stays 7 in both
  // runs there.
  YBoolean answer = 7;
  bool hasError = false;
  YResult errorCode = 0;
  std::u16string message;

  bool operator==(const Parsed& other) const {
    return result == other.result && bits == other.bits && answer == other.answer && hasError == other.hasError &&
           errorCode == other.errorCode && message == other.message;
  }
};

// The parameters are the text, its length or -1 for NUL-terminated, the format (null here for the
// default), the try flag, the value and the answer of try mode.
template <typename T>
using ParseA = YResult (*)(const YAChar*, YInt32, const YAChar*, YBoolean, T*, YBoolean*) noexcept;
template <typename T>
using ParseW = YResult (*)(const YWChar*, YInt32, const YWChar*, YBoolean, T*, YBoolean*) noexcept;

// Runs one parser once with the shorter loops on or off. T has to be named by the caller; the
// other types follow from the arguments.
template <typename T, typename Char, typename Parse>
Parsed RunParse(Parse parse, const std::basic_string<Char>& text, bool counted, YBoolean tryParse, bool fast) {
  // The switch is shared by all parsers and outlives the call, so it is set before every parse and
  // turned back on before returning.
  ycore::NumberSetFastPaths(fast);
  ycore::ErrorClearLast();
  Parsed p;
  T value{};
  // A known pattern shows whether the parser wrote the value: if one run stores a zero on failure
  // and the other leaves the value alone, their bits differ.
  std::memset(&value, 0x5A, sizeof value);
  p.result = parse(text.c_str(), counted ? static_cast<YInt32>(text.size()) : -1, nullptr, tryParse, &value,
                   tryParse ? &p.answer : nullptr);
  // Only the bytes of T are copied over the zeroed 64 bits, so T may be at most 8 bytes wide, and
  // narrower types leave the rest zero.
  std::memcpy(&p.bits, &value, sizeof value);
  ycore::LastErrorView last = ycore::ErrorPeekLast();
  p.hasError = last.hasError;
  p.errorCode = last.code;
  // The text is copied out because the error it belongs to is cleared on the next line.
  p.message = ytest::Text(last.message);
  ycore::ErrorClearLast();
  ycore::NumberSetFastPaths(true);
  return p;
}

std::u16string Widen(const std::string& text) {
  std::u16string out;
  // The byte 0xE9 becomes U+0100, a unit above one byte whose low byte is zero, so a wide loop
  // that cut units to bytes would show up. Other characters keep their value.
  for (char c : text) out.push_back(static_cast<unsigned char>(c) == 0xE9 ? u'\u0100' : static_cast<char16_t>(c));
  return out;
}

// Compares the two paths within each character form. The char and wide results are not compared
// with each other, as Widen may give them different texts.
template <typename T>
::testing::AssertionResult SameAsFullScan(const char* type, ParseA<T> parseA, ParseW<T> parseW,
                                          const std::string& text) {
  const std::u16string wide = Widen(text);
  for (bool counted : {true, false}) {
    // A NUL-terminated text ends at its first NUL; both runs see the same.
    for (YBoolean tryParse : {Y_FALSE, Y_TRUE}) {
      Parsed fastA = RunParse<T>(parseA, text, counted, tryParse, true);
      Parsed fullA = RunParse<T>(parseA, text, counted, tryParse, false);
      Parsed fastW = RunParse<T>(parseW, wide, counted, tryParse, true);
      Parsed fullW = RunParse<T>(parseW, wide, counted, tryParse, false);
      if (!(fastA == fullA) || !(fastW == fullW)) {
        const bool a = !(fastA == fullA);
        // If both forms differ, the char form is the one reported.
        const Parsed& f = a ? fastA : fastW;
        const Parsed& g = a ? fullA : fullW;
        return ::testing::AssertionFailure()
               << type << (a ? " A" : " W") << " '" << text << "' counted " << counted << " try " << int{tryParse}
               << ": result " << f.result << " / " << g.result << ", bits " << f.bits << " / " << g.bits << ", answer "
               << int{f.answer} << " / " << int{g.answer} << ", message '" << ytest::Narrow(f.message) << "' / '"
               << ytest::Narrow(g.message) << "'";
      }
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult SameForEveryType(const std::string& text) {
// A macro because the parser names are pasted together from the type name: YInt8 gives
// YInt8ParseExCharsA and YInt8ParseExCharsW. It returns on the first type that differs, so the
// message names that type.
#define Y_SAME(Name, Type) \
  if (auto r = SameAsFullScan<Type>(#Name, Name##ParseExCharsA, Name##ParseExCharsW, text); !r) return r;
  Y_SAME(YUInt8, YUInt8)
  Y_SAME(YInt8, YInt8)
  Y_SAME(YUInt16, YUInt16)
  Y_SAME(YInt16, YInt16)
  Y_SAME(YUInt32, YUInt32)
  Y_SAME(YInt32, YInt32)
  Y_SAME(YUInt64, YUInt64)
  Y_SAME(YInt64, YInt64)
  Y_SAME(YSizeType, YSizeType)
  Y_SAME(YSSizeType, YSSizeType)
  Y_SAME(YPointer, YPointer)
  Y_SAME(YSingle, YSingle)
  Y_SAME(YDouble, YDouble)
#undef Y_SAME
  return ::testing::AssertionSuccess();
}

// The limits of every width, one below and one above, signed and not, with
// signs, leading zeros, and the shapes of floating-point text.
const char* const kEdgeTexts[] = {
    "",
    "0",
    "-0",
    "+0",
    "+",
    "-",
    "1",
    "-1",
    "127",
    "128",
    "-128",
    "-129",
    "255",
    "256",
    "32767",
    "32768",
    "-32768",
    "-32769",
    "65535",
    "65536",
    "2147483647",
    "2147483648",
    "-2147483648",
    "-2147483649",
    "4294967295",
    "4294967296",
    "9223372036854775807",
    "9223372036854775808",
    "-9223372036854775808",
    "-9223372036854775809",
    "18446744073709551615",
    "18446744073709551616",
    "99999999999999999999",
    "184467440737095516150",
    "0000000000000000000001",
    "00000000000000000000",
    "1234567890123456789",
    "-1234567890123456789",
    " 12",
    "12 ",
    "1 2",
    "--1",
    "+-1",
    "1-",
    "0x1F",
    "1F",
    "\xE9",
    "1\xE9",
    "NaN",
    "-Infinity",
    "Infinity",
    "nan",
    "inf",
    "1.5",
    "-1.5",
    ".5",
    "5.",
    ".",
    "-.",
    "1..5",
    "1.5.2",
    "1e5",
    "1E5",
    "1e",
    "1e+",
    "1e-5",
    "1e+05",
    "e5",
    ".e5",
    "1.e5",
    "1e5.5",
    "1e123456789",
    "1e-123456789",
    "1e1234567890",
    "1e2147483647",
    "1e2147483648",
    "1e308",
    "1.7976931348623157e308",
    "1.7976931348623159e308",
    "1.8e308",
    "4.9406564584124654e-324",
    "2.4703282292062327e-324",
    "2.4703282292062328e-324",
    "1e-400",
    "3.4028235e38",
    "3.4028236e38",
    "1.4e-45",
    "0.1",
    "0.30000000000000004",
    "123456789012345678901234567890",
    "0.000000000000000000000000000000000000000000000000000000000000001",
    "1.00000000000000000000000000000000000000000000000000000000000000001",
    "12%",
    "1,5",
};

TEST(NumberParseFastPath, EdgeTextsMatchTheFullScan) {
  // EXPECT lets the remaining texts run after a mismatch, so one run lists every edge text that
  // differs.
  for (const char* text : kEdgeTexts) EXPECT_TRUE(SameForEveryType(text));
  // The literal is split so that "\0" and "3" are not read as one octal escape. The counted run
  // gets four characters, "12", a NUL and "3", while the NUL-terminated run ends after "12".
  EXPECT_TRUE(
      SameForEveryType(std::string("12\0"
                                   "3",
                                   4)));
  // Here the NUL is the last counted character, after a number that is complete without it.
  EXPECT_TRUE(SameForEveryType(std::string("1.5\0", 4)));
}

// Random texts of the grammar's pieces: signs, digit runs of every length
// (leading zeros too), periods, exponents, white space and strangers.
std::string RandomText(std::mt19937& random) {
  static const char* const kPieces[] = {"-", "+", ".", "e", "E", "e-", "e+", " ", "0", "00", "x", "\xE9", "%"};
  std::string text;
  // Zero to five pieces, so the empty text comes up as well.
  const int pieces = static_cast<int>(random() % 6);
  for (int i = 0; i < pieces; ++i) {
    if (random() % 2 == 0) {
      // Runs of 1 to 22 digits reach past the 20 digits of the largest unsigned 64-bit number.
      const int digits = 1 + static_cast<int>(random() % 22);
      for (int k = 0; k < digits; ++k) text.push_back(static_cast<char>('0' + random() % 10));
    } else {
      text += kPieces[random() % std::size(kPieces)];
    }
  }
  return text;
}

TEST(NumberParseFastPath, RandomTextsMatchTheFullScan) {
  // A fixed seed, and a generator whose sequence the C++ standard defines, give the same texts on
  // every run, so a failure can be repeated.
  std::mt19937 random(4242);
  // Each text costs 208 parses: 13 types, counted or not, try mode or not, two character forms and
  // two paths. ASSERT stops at the first text that differs.
  for (int i = 0; i < 3000; ++i) ASSERT_TRUE(SameForEveryType(RandomText(random)));
}

// Texts the shorter loops take whole: plain decimals and floating-point texts
// of every length up to and past the loop's limit.
TEST(NumberParseFastPath, PlainTextsMatchTheFullScan) {
  std::mt19937 random(17);
  for (int i = 0; i < 3000; ++i) {
    std::string text = random() % 3 == 0 ? "-" : "";
    const int digits = 1 + static_cast<int>(random() % 24);
    for (int k = 0; k < digits; ++k) text.push_back(static_cast<char>('0' + random() % 10));
    if (random() % 2 == 0) {
      // The period may land anywhere, even before the sign: "-12" can become ".-12", which is no
      // plain number, and the two paths must agree on that too.
      text.insert(random() % (text.size() + 1), ".");
      // Exponents run from -350 to 349, beyond what a double holds at both ends, so overflow and
      // underflow are compared as well.
      if (random() % 2 == 0) text += "e" + std::to_string(static_cast<int>(random() % 700) - 350);
    }
    // About one text in sixteen grows by 60 digits. They lengthen the number itself or, if an
    // exponent was added, the exponent: "1e5" becomes 1e5 followed by sixty sevens.
    if (random() % 16 == 0) text.append(60, '7');
    ASSERT_TRUE(SameForEveryType(text));
  }
}

}  // namespace
