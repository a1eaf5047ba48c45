// Tests of the character helpers: digit characters and values, the C-locale
// classes of chars, the Latin-1 and Unicode classes of UTF-16 units, and the
// ASCII-only case mapping.
#include "core/text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The letters are spelled out so that the expected classes come neither from the functions under
// test nor from the locale of the C library.
const std::string kUpperLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
const std::string kLowerLetters = "abcdefghijklmnopqrstuvwxyz";

// The range check has to come before the cast: narrowed to a char, the unit 0x0141 would become
// 0x41 and be found as 'A'.
bool In(const std::string& set, unsigned c) { return c < 0x80 && set.find(static_cast<char>(c)) != std::string::npos; }

TEST(CharacterDigits, FromValue) {
  struct {
    YInt32 value;
    // A 0 here is the NUL character, expected when the value is no digit of that base, and is
    // distinct from '0'. So 8 has decimal and hex digits but 0 for octal and binary, and 10 has
    // only 'A' and 'a'.
    char digit, hexUpper, hexLower, oct, bin;
  } const cases[] = {
      {-1, 0, 0, 0, 0, 0},        {0, '0', '0', '0', '0', '0'}, {1, '1', '1', '1', '1', '1'},
      {2, '2', '2', '2', '2', 0}, {7, '7', '7', '7', '7', 0},   {8, '8', '8', '8', 0, 0},
      {9, '9', '9', '9', 0, 0},   {10, 0, 'A', 'a', 0, 0},      {11, 0, 'B', 'b', 0, 0},
      {15, 0, 'F', 'f', 0, 0},    {16, 0, 0, 0, 0, 0},          {0x10030, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    // Names the row in a failure message, since the checks below are the same for every row.
    SCOPED_TRACE(c.value);
    EXPECT_EQ(c.digit, YACharFromDigit(c.value));
    EXPECT_EQ(c.hexUpper, YACharFromHexDigit(c.value, Y_FALSE));
    EXPECT_EQ(c.hexLower, YACharFromHexDigit(c.value, Y_TRUE));
    EXPECT_EQ(c.oct, YACharFromOctDigit(c.value));
    EXPECT_EQ(c.bin, YACharFromBinDigit(c.value));
    // The wide results reuse the char columns; these hold only ASCII or 0, so widening keeps their
    // value whether char is signed or not.
    EXPECT_EQ(static_cast<YWChar>(c.digit), YWCharFromDigit(c.value));
    EXPECT_EQ(static_cast<YWChar>(c.hexUpper), YWCharFromHexDigit(c.value, Y_FALSE));
    // Passes 5 instead of Y_TRUE because any non-zero flag has to select lower case.
    EXPECT_EQ(static_cast<YWChar>(c.hexLower), YWCharFromHexDigit(c.value, 5));
    EXPECT_EQ(static_cast<YWChar>(c.oct), YWCharFromOctDigit(c.value));
    EXPECT_EQ(static_cast<YWChar>(c.bin), YWCharFromBinDigit(c.value));
  }
}

// Every unit against the digit sets, for chars and (with the same rule) for
// UTF-16 units: fullwidth and other script digits are no digits.
TEST(CharacterDigits, ValuesAndTests) {
  const std::string hex = "0123456789abcdef";
  // The counter is wider than a UTF-16 unit; a 16-bit one would wrap to 0 after 0xFFFF and the
  // loop would not end.
  for (unsigned c = 0; c < 0x10000; ++c) {
    unsigned lower = c >= 'A' && c <= 'Z' ? c + 32 : c;
    // A digit's value is its position in the hex text: 'B' (0x42) is lowered to 'b' and found at
    // 11. Units from 0x80 up are ruled out first, or 0x0130 would be narrowed to '0'.
    YInt32 hexValue = c < 0x80 && hex.find(static_cast<char>(lower)) != std::string::npos
                          ? static_cast<YInt32>(hex.find(static_cast<char>(lower)))
                          : -1;
    // The smaller bases follow from the hex value: 11 becomes -1 in all three, 8 stays only in
    // decimal, and a -1 passes each comparison unchanged.
    YInt32 decValue = hexValue < 10 ? hexValue : -1;
    YInt32 octValue = hexValue < 8 ? hexValue : -1;
    YInt32 binValue = hexValue < 2 ? hexValue : -1;
    YWChar w = static_cast<YWChar>(c);
    // ASSERT ends the test at the first wrong unit, which is printed as a decimal number, instead
    // of reporting thousands of failures.
    ASSERT_EQ(hexValue, YWCharGetHexDigitValue(w)) << c;
    ASSERT_EQ(decValue, YWCharGetDigitValue(w)) << c;
    ASSERT_EQ(octValue, YWCharGetOctDigitValue(w)) << c;
    ASSERT_EQ(binValue, YWCharGetBinDigitValue(w)) << c;
    ASSERT_EQ(hexValue >= 0, YWCharIsHexDigit(w) != 0) << c;
    ASSERT_EQ(decValue >= 0, YWCharIsDigit(w) != 0) << c;
    ASSERT_EQ(octValue >= 0, YWCharIsOctDigit(w) != 0) << c;
    ASSERT_EQ(binValue >= 0, YWCharIsBinDigit(w) != 0) << c;
    // Only these values fit a char. Where YAChar is signed, those from 0x80 up turn negative, so
    // negative arguments are covered too.
    if (c < 0x100) {
      YAChar a = static_cast<YAChar>(c);
      ASSERT_EQ(hexValue, YACharGetHexDigitValue(a)) << c;
      ASSERT_EQ(decValue, YACharGetDigitValue(a)) << c;
      ASSERT_EQ(octValue, YACharGetOctDigitValue(a)) << c;
      ASSERT_EQ(binValue, YACharGetBinDigitValue(a)) << c;
      ASSERT_EQ(hexValue >= 0, YACharIsHexDigit(a) != 0) << c;
      ASSERT_EQ(decValue >= 0, YACharIsDigit(a) != 0) << c;
      ASSERT_EQ(octValue >= 0, YACharIsOctDigit(a) != 0) << c;
      ASSERT_EQ(binValue >= 0, YACharIsBinDigit(a) != 0) << c;
    }
  }
  // Fixed answers that do not depend on the computed expectations above.
  EXPECT_EQ(15, YACharGetHexDigitValue('f'));
  EXPECT_EQ(-1, YACharGetHexDigitValue('g'));
  EXPECT_EQ(7, YACharGetDigitValue('7'));
  EXPECT_EQ(-1, YACharGetDigitValue('a'));
}

// The C locale: only ASCII characters belong to a class.
TEST(CharacterClasses, CharsOfTheCLocale) {
  for (unsigned c = 0; c < 0x100; ++c) {
    YAChar a = static_cast<YAChar>(c);
    // The range 0x09 to 0x0D is tab, line feed, vertical tab, form feed and carriage return.
    bool space = c == 0x20 || (c >= 0x09 && c <= 0x0D);
    ASSERT_EQ(space, YACharIsWhiteSpace(a) != 0) << c;
    ASSERT_EQ(In(kUpperLetters, c), YACharIsUpper(a) != 0) << c;
    ASSERT_EQ(In(kLowerLetters, c), YACharIsLower(a) != 0) << c;
    ASSERT_EQ(In(kUpperLetters, c) || In(kLowerLetters, c), YACharIsLetter(a) != 0) << c;
    ASSERT_EQ(c < 0x80, YACharIsAscii(a) != 0) << c;
  }
  // 0xA0 and 0xE9 are a no-break space and an accented letter in Latin-1. As chars they have no
  // class, while the wide functions do classify them.
  EXPECT_FALSE(YACharIsWhiteSpace(static_cast<YAChar>(0xA0)));
  EXPECT_FALSE(YACharIsLetter(static_cast<YAChar>(0xE9)));
}

// Below 0x100 the wide classes are Latin-1's.
TEST(CharacterClasses, WideUnitsOfLatin1) {
  for (unsigned c = 0; c < 0x100; ++c) {
    YWChar w = static_cast<YWChar>(c);
    // 0xA0 joins the ASCII white space, but 0x85 is expected to stay out, although Unicode gives
    // it the White_Space property.
    bool space = c == 0x20 || (c >= 0x09 && c <= 0x0D) || c == 0xA0;
    // The gaps at 0xD7 and, for lower case, 0xF7 are the multiplication and division signs.
    bool upper = In(kUpperLetters, c) || (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xDE);
    // The signs 0xAA, 0xB5 and 0xBA are expected to be no letters, although Unicode's categories
    // count them as such.
    bool lower = In(kLowerLetters, c) || (c >= 0xDF && c <= 0xF6) || (c >= 0xF8 && c <= 0xFF);
    ASSERT_EQ(space, YWCharIsWhiteSpace(w) != 0) << c;
    ASSERT_EQ(upper, YWCharIsUpper(w) != 0) << c;
    ASSERT_EQ(lower, YWCharIsLower(w) != 0) << c;
    ASSERT_EQ(upper || lower, YWCharIsLetter(w) != 0) << c;
    ASSERT_EQ(c < 0x80, YWCharIsAscii(w) != 0) << c;
  }
}

TEST(CharacterClasses, WideUnitsBeyondLatin1) {
  // Each unit has one expected class. kUpper and kLower imply a letter; kLetter is a letter
  // without either case, such as the title-case 0x01C5.
  enum Expect { kNone, kSpace, kUpper, kLower, kLetter };
  struct {
    YWChar unit;
    Expect expected;
    const char* what;
  } const cases[] = {
      {0x0100, kUpper, "A with macron"},
      {0x0101, kLower, "a with macron"},
      {0x0138, kLower, "kra"},
      {0x0178, kUpper, "Y with diaeresis"},
      {0x01C5, kLetter, "title-case DZ with caron"},
      {0x02B0, kLetter, "modifier letter h"},
      {0x0300, kNone, "combining grave accent"},
      {0x0391, kUpper, "Greek Alpha"},
      {0x03B1, kLower, "Greek alpha"},
      {0x0410, kUpper, "Cyrillic A"},
      {0x0430, kLower, "Cyrillic a"},
      {0x05D0, kLetter, "Hebrew alef"},
      {0x0660, kNone, "Arabic-indic digit zero"},
      {0x1680, kSpace, "Ogham space mark"},
      {0x1E9E, kUpper, "capital sharp s"},
      {0x2003, kSpace, "em space"},
      {0x200B, kNone, "zero width space"},
      {0x2028, kSpace, "line separator"},
      {0x2029, kSpace, "paragraph separator"},
      {0x202F, kSpace, "narrow no-break space"},
      {0x205F, kSpace, "medium mathematical space"},
      {0x2160, kNone, "Roman numeral one"},
      {0x3000, kSpace, "ideographic space"},
      {0x3042, kLetter, "Hiragana a"},
      {0x4E00, kLetter, "CJK ideograph one"},
      {0xAC00, kLetter, "Hangul syllable ga"},
      {0xD800, kNone, "high surrogate"},
      {0xDFFF, kNone, "low surrogate"},
      {0xE000, kNone, "private use"},
      {0xFF21, kUpper, "fullwidth A"},
      {0xFF41, kLower, "fullwidth a"},
      {0xFF10, kNone, "fullwidth digit zero"},
      {0xFFFF, kNone, "not a character"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.expected == kSpace, YWCharIsWhiteSpace(c.unit) != 0);
    EXPECT_EQ(c.expected == kUpper, YWCharIsUpper(c.unit) != 0);
    EXPECT_EQ(c.expected == kLower, YWCharIsLower(c.unit) != 0);
    EXPECT_EQ(c.expected == kUpper || c.expected == kLower || c.expected == kLetter, YWCharIsLetter(c.unit) != 0);
    // Holds for every row because the table starts at 0x0100.
    EXPECT_FALSE(YWCharIsAscii(c.unit));
  }
}

// Cased units are letters, no unit is both upper and lower case, and white
// space is never a letter.
TEST(CharacterClasses, WideClassesAreConsistent) {
  // Compares the functions only with one another, so it needs no table and reaches the units that
  // the samples above leave out.
  for (unsigned c = 0; c < 0x10000; ++c) {
    YWChar w = static_cast<YWChar>(c);
    bool letter = YWCharIsLetter(w) != 0;
    ASSERT_FALSE(YWCharIsUpper(w) && YWCharIsLower(w)) << c;
    // Reads as "upper case implies letter"; the next line does the same for lower case.
    ASSERT_TRUE(letter || !YWCharIsUpper(w)) << c;
    ASSERT_TRUE(letter || !YWCharIsLower(w)) << c;
    ASSERT_FALSE(letter && YWCharIsWhiteSpace(w)) << c;
  }
}

// Case mapping changes 'A' to 'Z' and 'a' to 'z' only, in both forms.
TEST(CharacterCase, AsciiLettersOnly) {
  for (unsigned c = 0; c < 0x10000; ++c) {
    YWChar w = static_cast<YWChar>(c);
    // Upper and lower case lie 32 apart in ASCII: 'a' is 0x61 and 'A' is 0x41. Any other unit is
    // expected back unchanged.
    YWChar upper = In(kLowerLetters, c) ? static_cast<YWChar>(c - 32) : w;
    YWChar lower = In(kUpperLetters, c) ? static_cast<YWChar>(c + 32) : w;
    ASSERT_EQ(upper, YWCharToUpper(w)) << c;
    ASSERT_EQ(lower, YWCharToLower(w)) << c;
    if (c < 0x100) {
      YAChar a = static_cast<YAChar>(c);
      ASSERT_EQ(static_cast<YAChar>(upper), YACharToUpper(a)) << c;
      ASSERT_EQ(static_cast<YAChar>(lower), YACharToLower(a)) << c;
    }
  }
  EXPECT_EQ('A', YACharToUpper('a'));
  EXPECT_EQ(static_cast<YAChar>(0xE9), YACharToUpper(static_cast<YAChar>(0xE9)));
  // 0x00C9 and 0x00E9 are a case pair in Latin-1 and count as letters, yet neither is mapped to
  // the other: the classes reach further than the case mapping.
  EXPECT_EQ(0x00C9, YWCharToLower(0x00C9));
  EXPECT_TRUE(YWCharIsLetter(0x00E9));
  EXPECT_EQ(0x00E9, YWCharToUpper(0x00E9));
}

}  // namespace
