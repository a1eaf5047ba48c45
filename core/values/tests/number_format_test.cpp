// Tests of number format strings: letters in both cases and both modes,
// precision digits, modifiers, the two messages of a bad text, the argument
// checks, and the wide reader against the char reader.
#include "core/values.h"
#include "core/runtime/tests/test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ytest::ExpectLastError;
using ytest::ExpectNoLastError;

// The two messages tell where reading stopped: at the first character, or at a later one that is
// neither a precision digit nor a modifier.
constexpr const char16_t* kBadLetter = u"Invalid number format character in format string";
constexpr const char16_t* kBadModifier = u"Invalid number format modifier character in format string";

std::u16string Widen(const char* sz) {
  std::u16string out;
  // The step through unsigned char keeps "\xE9" at 0x00E9; where char is signed, a direct
  // conversion would extend the sign and give 0xFFE9.
  for (; *sz != 0; ++sz) out.push_back(static_cast<unsigned char>(*sz));
  return out;
}

// One text with all that a call must leave behind. Failing rows list the outputs too, since these
// are written even when the text is refused.
struct FormatCase {
  const char* text;
  YBoolean forParse;
  YResult code;
  YUInt32 word;       // what pFormat holds afterwards
  YInt32 precision;   // what pPrecision holds afterwards (parse mode starts at 77)
  // Null for the rows that succeed, where no last error may be set.
  const char16_t* message;
};

// No row has 77 as a precision it reads, so finding 77 afterwards means that the function did not
// write the output.
constexpr YInt32 kUntouched = 77;

// The format word is a sum of flags: "x12+<" gives 0x2 for the letter, 0x20 for lower case, 0x10
// for '+' and 0x100 for '<', together 0x132. F, P and E carry the 0x8 flag in format mode only;
// '=' sets it and '~' clears it, and the later one wins, so "F=~" ends as 0x1 and "F~=" as 0x9. A
// third digit counts as a bad modifier: "D123" stops with precision 12.
const FormatCase kCases[] = {
    // The letters alone, format mode then parse mode.
    {"G", 0, Y_OK, 0x0, -1, nullptr},
    {"D", 0, Y_OK, 0x1, -1, nullptr},
    {"F", 0, Y_OK, 0x9, -1, nullptr},
    {"P", 0, Y_OK, 0x49, -1, nullptr},
    {"E", 0, Y_OK, 0xD, -1, nullptr},
    {"H", 0, Y_OK, 0x2, -1, nullptr},
    {"X", 0, Y_OK, 0x2, -1, nullptr},
    {"O", 0, Y_OK, 0x3, -1, nullptr},
    {"B", 0, Y_OK, 0x4, -1, nullptr},
    {"C", 0, Y_OK, 0x6, -1, nullptr},
    {"G", 1, Y_OK, 0x0, kUntouched, nullptr},
    {"D", 1, Y_OK, 0x1, kUntouched, nullptr},
    {"F", 1, Y_OK, 0x1, kUntouched, nullptr},
    {"P", 1, Y_OK, 0x41, kUntouched, nullptr},
    {"E", 1, Y_OK, 0x5, kUntouched, nullptr},
    {"H", 1, Y_OK, 0x2, kUntouched, nullptr},
    {"X", 1, Y_OK, 0x2, kUntouched, nullptr},
    {"O", 1, Y_OK, 0x3, kUntouched, nullptr},
    {"B", 1, Y_OK, 0x4, kUntouched, nullptr},
    {"C", 1, Y_OK, 0x6, kUntouched, nullptr},
    // Lower-case letters add the lower-case flag.
    {"g", 0, Y_OK, 0x20, -1, nullptr},
    {"d", 0, Y_OK, 0x21, -1, nullptr},
    {"f", 0, Y_OK, 0x29, -1, nullptr},
    {"p", 0, Y_OK, 0x69, -1, nullptr},
    {"e", 0, Y_OK, 0x2D, -1, nullptr},
    {"h", 0, Y_OK, 0x22, -1, nullptr},
    {"x", 0, Y_OK, 0x22, -1, nullptr},
    {"o", 0, Y_OK, 0x23, -1, nullptr},
    {"b", 0, Y_OK, 0x24, -1, nullptr},
    {"c", 0, Y_OK, 0x26, -1, nullptr},
    {"p", 1, Y_OK, 0x61, kUntouched, nullptr},
    {"e", 1, Y_OK, 0x25, kUntouched, nullptr},
    // Precision: one or two digits.
    {"X8", 0, Y_OK, 0x2, 8, nullptr},
    {"x8", 0, Y_OK, 0x22, 8, nullptr},
    {"D5", 0, Y_OK, 0x1, 5, nullptr},
    {"D05", 0, Y_OK, 0x1, 5, nullptr},
    {"F00", 0, Y_OK, 0x9, 0, nullptr},
    {"F9", 0, Y_OK, 0x9, 9, nullptr},
    {"F99", 0, Y_OK, 0x9, 99, nullptr},
    {"D12", 1, Y_OK, 0x1, 12, nullptr},
    {"D0", 1, Y_OK, 0x1, 0, nullptr},
    // Modifiers, each alone and combined; repeats are allowed.
    {"G!", 0, Y_OK, 0x80, -1, nullptr},
    {"G%", 0, Y_OK, 0x40, -1, nullptr},
    {"G+", 0, Y_OK, 0x10, -1, nullptr},
    {"G<", 0, Y_OK, 0x100, -1, nullptr},
    {"G=", 0, Y_OK, 0x8, -1, nullptr},
    {"G>", 0, Y_OK, 0x200, -1, nullptr},
    {"G^", 0, Y_OK, 0x400, -1, nullptr},
    {"G~", 0, Y_OK, 0x0, -1, nullptr},
    {"G+<>", 0, Y_OK, 0x310, -1, nullptr},
    {"G++++", 0, Y_OK, 0x10, -1, nullptr},
    {"F=~", 0, Y_OK, 0x1, -1, nullptr},
    {"F~=", 0, Y_OK, 0x9, -1, nullptr},
    {"F~", 0, Y_OK, 0x1, -1, nullptr},
    {"D=", 0, Y_OK, 0x9, -1, nullptr},
    {"E~", 0, Y_OK, 0x5, -1, nullptr},
    {"D!%<>^", 0, Y_OK, 0x7C1, -1, nullptr},
    {"x12+<", 0, Y_OK, 0x132, 12, nullptr},
    {"D=", 1, Y_OK, 0x9, kUntouched, nullptr},
    {"F3+", 1, Y_OK, 0x11, 3, nullptr},
    // A bad first character: outputs are the defaults.
    {"Z", 0, Y_E_ARGUMENT_FORMAT, 0, -1, kBadLetter},
    {"z", 0, Y_E_ARGUMENT_FORMAT, 0, -1, kBadLetter},
    {"1", 0, Y_E_ARGUMENT_FORMAT, 0, -1, kBadLetter},
    {"%", 0, Y_E_ARGUMENT_FORMAT, 0, -1, kBadLetter},
    {" D", 0, Y_E_ARGUMENT_FORMAT, 0, -1, kBadLetter},
    {"\xE9", 0, Y_E_ARGUMENT_FORMAT, 0, -1, kBadLetter},
    {"Z", 1, Y_E_ARGUMENT_FORMAT, 0, kUntouched, kBadLetter},
    // A bad modifier: outputs hold what was read before it.
    {"D ", 0, Y_E_ARGUMENT_FORMAT, 0x1, -1, kBadModifier},
    {"D5 ", 0, Y_E_ARGUMENT_FORMAT, 0x1, 5, kBadModifier},
    {"D123", 0, Y_E_ARGUMENT_FORMAT, 0x1, 12, kBadModifier},
    {"F100", 0, Y_E_ARGUMENT_FORMAT, 0x9, 10, kBadModifier},
    {"G+a", 0, Y_E_ARGUMENT_FORMAT, 0x10, -1, kBadModifier},
    {"D+-", 0, Y_E_ARGUMENT_FORMAT, 0x11, -1, kBadModifier},
    {"XX", 0, Y_E_ARGUMENT_FORMAT, 0x2, -1, kBadModifier},
    {"D1 2", 1, Y_E_ARGUMENT_FORMAT, 0x1, 1, kBadModifier},
};

// Picks the reader by the size of the character. The branch has to be if constexpr, as each reader
// takes only its own character type and the other call would not compile.
template <typename Char>
YResult ParseFormat(const Char* szFormat, YBoolean forParse, YInt32* pPrecision, YUInt32* pFormat) {
  if constexpr (sizeof(Char) == 1) {
    return YNumberParseFormatA(szFormat, forParse, pPrecision, pFormat);
  } else {
    return YNumberParseFormatW(szFormat, forParse, pPrecision, pFormat);
  }
}

// Runs one row through one reader; the text is passed apart from the row so that the wide test can
// hand in its converted copy.
template <typename Char>
void CheckCase(const FormatCase& c, const Char* szFormat, const char* form) {
  SCOPED_TRACE(std::string(form) + " \"" + c.text + "\" " + (c.forParse ? "parse mode" : "format mode"));
  YInt32 precision = kUntouched;
  // A start value no row expects, so the comparison below fails if a call leaves the word
  // unwritten, in the refused cases too.
  YUInt32 word = 0xDEAD;
  EXPECT_EQ(c.code, ParseFormat(szFormat, c.forParse, &precision, &word));
  EXPECT_EQ(c.word, word);
  EXPECT_EQ(c.precision, precision);
  if (c.code == Y_OK) {
    ExpectNoLastError();
  } else {
    // An error in the text names no parameter, unlike the null checks in ArgumentChecks.
    ExpectLastError(c.code, c.message, nullptr);
  }
}

TEST(NumberFormatParse, CharTexts) {
  for (const FormatCase& c : kCases) CheckCase(c, c.text, "char");
}

TEST(NumberFormatParse, WideTextsBehaveAsTheirCharEquivalent) {
  for (const FormatCase& c : kCases) {
    // Same rows and same expectations as for char, including "\xE9", which arrives as the unit
    // 0x00E9 and must be a bad letter here as well.
    const std::u16string wide = Widen(c.text);
    CheckCase(c, wide.c_str(), "wide");
  }
}

TEST(NumberFormatParse, NullAndEmptyAreTheDefaultFormat) {
  for (YBoolean forParse : {0, 1}) {
    // Set once for all four calls: in parse mode none of them may write it, so it must still be 77
    // at the end, while format mode turns it into -1.
    YInt32 precision = kUntouched;
    YUInt32 word = 0xDEAD;
    Y_EXPECT_OK(YNumberParseFormatA(nullptr, forParse, &precision, &word));
    EXPECT_EQ(0u, word);
    EXPECT_EQ(forParse ? kUntouched : -1, precision);
    // Reset before each call, because the expected 0 would otherwise be left over from the call
    // before.
    word = 0xDEAD;
    Y_EXPECT_OK(YNumberParseFormatA("", forParse, &precision, &word));
    EXPECT_EQ(0u, word);
    word = 0xDEAD;
    Y_EXPECT_OK(YNumberParseFormatW(nullptr, forParse, &precision, &word));
    EXPECT_EQ(0u, word);
    word = 0xDEAD;
    Y_EXPECT_OK(YNumberParseFormatW(u"", forParse, &precision, &word));
    EXPECT_EQ(0u, word);
    EXPECT_EQ(forParse ? kUntouched : -1, precision);
  }
  ExpectNoLastError();
}

TEST(NumberFormatParse, ParseModeNeedsNoPrecision) {
  YUInt32 word = 0;
  // The digits are still read and skipped without a place to store them: 0x2, 0x20 and 0x10 make
  // 0x32, so the '+' after them was reached.
  Y_EXPECT_OK(YNumberParseFormatA("x12+", Y_TRUE, nullptr, &word));
  EXPECT_EQ(0x32u, word);
  // 0x41 for P in parse mode plus 0x100 for '<'.
  Y_EXPECT_OK(YNumberParseFormatW(u"P<", Y_TRUE, nullptr, &word));
  EXPECT_EQ(0x141u, word);
  ExpectNoLastError();
}

TEST(NumberFormatParse, ArgumentChecks) {
  YInt32 precision = 0;
  YUInt32 word = 0;
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YNumberParseFormatA("D", Y_FALSE, &precision, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pFormat is NULL", u"pFormat");
  // With both outputs null, pFormat is the one reported.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YNumberParseFormatA("D", Y_FALSE, nullptr, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pFormat is NULL", u"pFormat");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YNumberParseFormatW(u"D", Y_TRUE, nullptr, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pFormat is NULL", u"pFormat");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YNumberParseFormatA("D", Y_FALSE, nullptr, &word));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pPrecision is NULL", u"pPrecision");
  // The check on pPrecision comes before the shortcut for a null text, so even the default format
  // needs the output in format mode.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YNumberParseFormatW(nullptr, Y_FALSE, nullptr, &word));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pPrecision is NULL", u"pPrecision");
}

TEST(NumberFormatParse, WideUnitsOutsideAsciiAreNoLetters) {
  // Fullwidth D, Latin small d with stroke, and a unit whose low byte is 'D'.
  const char16_t* texts[] = {u"\xFF24", u"\x0111", u"\x0144"};
  for (const char16_t* text : texts) {
    YInt32 precision = 0;
    YUInt32 word = 0;
    // A reader that compared only the low byte would take the third text for a plain D, so the
    // whole 16-bit unit has to be compared.
    EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YNumberParseFormatW(text, Y_FALSE, &precision, &word));
    ExpectLastError(Y_E_ARGUMENT_FORMAT, kBadLetter, nullptr);
  }
  YInt32 precision = 0;
  YUInt32 word = 0;
  // The low byte of this unit is 0x32, the digit '2'; cut to a byte, it would pass as a precision.
  EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YNumberParseFormatW(u"D\x0132", Y_FALSE, &precision, &word));
  ExpectLastError(Y_E_ARGUMENT_FORMAT, kBadModifier, nullptr);
  // A full-width digit is no precision digit.
  EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YNumberParseFormatW(u"D\xFF15", Y_FALSE, &precision, &word));
  ExpectLastError(Y_E_ARGUMENT_FORMAT, kBadModifier, nullptr);
  // The letter was accepted before the error, so the precision holds the format mode default and
  // not a digit's value.
  EXPECT_EQ(-1, precision);
}

}  // namespace
