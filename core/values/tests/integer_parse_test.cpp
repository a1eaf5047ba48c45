// Tests of integer parsing: bounds and overflow of every width, each notation
// with its sign and white-space rules, character code, the pointer's general
// notation, counted and zero-terminated texts in both character forms, plain
// against try mode, and the argument and format failures.
#include "core/values.h"
#include "core/runtime/tests/test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

namespace {

using ytest::ExpectLastError;
using ytest::ExpectNoLastError;

// One enumerator for each pair of parse cores under test. The numbering starts at 0 without gaps,
// and its order must match kNames in KindName, which is indexed by it. A new kind also needs a
// case in ParseA and in ParseW, and an entry in the kinds array of the bad-format test, which
// lists them by hand.
enum class Kind { UInt8, Int8, UInt16, Int16, UInt32, Int32, UInt64, Int64, SizeType, SSizeType, Pointer };

const char* KindName(Kind kind) {
  constexpr const char* kNames[] = {"YUInt8", "YInt8",  "YUInt16",   "YInt16",     "YUInt32",  "YInt32",
                                    "YUInt64", "YInt64", "YSizeType", "YSSizeType", "YPointer"};
  return kNames[static_cast<int>(kind)];
}

// The value as a 64-bit pattern: signed types sign-extended.
template <typename T>
YUInt64 Pattern(T value) {
  // Pointers are handled first because static_cast cannot turn a pointer into an integer;
  // reinterpret_cast is needed.
  if constexpr (std::is_pointer_v<T>) {
    return reinterpret_cast<std::uintptr_t>(value);
  } else if constexpr (std::is_signed_v<T>) {
    // A YInt8 of -1 becomes 0xFFFFFFFFFFFFFFFF, the same pattern Bits(-1) yields on the expected
    // side, so one 64-bit comparison serves all widths.
    return static_cast<YUInt64>(static_cast<YInt64>(value));
  } else {
    return static_cast<YUInt64>(value);
  }
}

// Calls the core of the kind with a value variable that holds a non-zero mark
// beforehand, and hands back the variable's pattern afterwards.
template <typename T, typename Char, typename Core>
YResult Call(Core core, const Char* ar, YInt32 n, const Char* f, YBoolean tryParse, YUInt64* pBits,
             YBoolean* pResult) {
  // The mark is 0x5A, or 90, which fits even a signed 8-bit type. No case in kCases expects 90, so
  // a pattern of 0x5A afterwards means the core did not write, while 0 means it cleared the
  // variable.
  T value;
  if constexpr (std::is_pointer_v<T>) {
    value = reinterpret_cast<T>(std::uintptr_t{0x5A});
  } else {
    value = static_cast<T>(0x5A);
  }
  // The core gets the address of a variable of its own type, not pBits. An 8-bit core writes one
  // byte, and Pattern then widens it; writing straight into the 64-bit target would leave its
  // other bytes as they were.
  const YResult result = core(ar, n, f, tryParse, &value, pResult);
  *pBits = Pattern(value);
  return result;
}

// Picks the char core for the kind. The parameter list has the same shape as that of ParseW, so
// CheckForm can take either function as its parse argument and hand on text, format and length
// unchanged.
YResult ParseA(Kind kind, const YAChar* ar, YInt32 n, const YAChar* f, YBoolean t, YUInt64* pBits, YBoolean* pR) {
  switch (kind) {
    case Kind::UInt8: return Call<YUInt8>(YUInt8ParseExCharsA, ar, n, f, t, pBits, pR);
    case Kind::Int8: return Call<YInt8>(YInt8ParseExCharsA, ar, n, f, t, pBits, pR);
    case Kind::UInt16: return Call<YUInt16>(YUInt16ParseExCharsA, ar, n, f, t, pBits, pR);
    case Kind::Int16: return Call<YInt16>(YInt16ParseExCharsA, ar, n, f, t, pBits, pR);
    case Kind::UInt32: return Call<YUInt32>(YUInt32ParseExCharsA, ar, n, f, t, pBits, pR);
    case Kind::Int32: return Call<YInt32>(YInt32ParseExCharsA, ar, n, f, t, pBits, pR);
    case Kind::UInt64: return Call<YUInt64>(YUInt64ParseExCharsA, ar, n, f, t, pBits, pR);
    case Kind::Int64: return Call<YInt64>(YInt64ParseExCharsA, ar, n, f, t, pBits, pR);
    case Kind::SizeType: return Call<YSizeType>(YSizeTypeParseExCharsA, ar, n, f, t, pBits, pR);
    case Kind::SSizeType: return Call<YSSizeType>(YSSizeTypeParseExCharsA, ar, n, f, t, pBits, pR);
    case Kind::Pointer: return Call<YPointer>(YPointerParseExCharsA, ar, n, f, t, pBits, pR);
  }
  // Reached just for a value that is no enumerator; *pBits is then left unwritten.
  return Y_E_OPERATION_FAILED;
}

// Wide counterpart of ParseA. The two switches must stay in step, or a kind would be tested in one
// character form under the wrong core.
YResult ParseW(Kind kind, const YWChar* ar, YInt32 n, const YWChar* f, YBoolean t, YUInt64* pBits, YBoolean* pR) {
  switch (kind) {
    case Kind::UInt8: return Call<YUInt8>(YUInt8ParseExCharsW, ar, n, f, t, pBits, pR);
    case Kind::Int8: return Call<YInt8>(YInt8ParseExCharsW, ar, n, f, t, pBits, pR);
    case Kind::UInt16: return Call<YUInt16>(YUInt16ParseExCharsW, ar, n, f, t, pBits, pR);
    case Kind::Int16: return Call<YInt16>(YInt16ParseExCharsW, ar, n, f, t, pBits, pR);
    case Kind::UInt32: return Call<YUInt32>(YUInt32ParseExCharsW, ar, n, f, t, pBits, pR);
    case Kind::Int32: return Call<YInt32>(YInt32ParseExCharsW, ar, n, f, t, pBits, pR);
    case Kind::UInt64: return Call<YUInt64>(YUInt64ParseExCharsW, ar, n, f, t, pBits, pR);
    case Kind::Int64: return Call<YInt64>(YInt64ParseExCharsW, ar, n, f, t, pBits, pR);
    case Kind::SizeType: return Call<YSizeType>(YSizeTypeParseExCharsW, ar, n, f, t, pBits, pR);
    case Kind::SSizeType: return Call<YSSizeType>(YSSizeTypeParseExCharsW, ar, n, f, t, pBits, pR);
    case Kind::Pointer: return Call<YPointer>(YPointerParseExCharsW, ar, n, f, t, pBits, pR);
  }
  return Y_E_OPERATION_FAILED;
}

// Makes one 16-bit unit from each byte, zero units included, so counted texts keep their length.
std::u16string Widen(const std::string& s) {
  std::u16string out;
  // The cast keeps bytes from 0x80 up from being sign-extended where char is signed: 0xE9 must
  // become 0x00E9, not 0xFFE9.
  for (char c : s) out.push_back(static_cast<unsigned char>(c));
  return out;
}

// Builds the expected pattern for a signed result: Bits(-42) is 0xFFFFFFFFFFFFFFD6, which is what
// Pattern returns for -42 in any signed width.
constexpr YUInt64 Bits(YInt64 value) { return static_cast<YUInt64>(value); }

// Expected message texts of the format failures. They are compared with the recorded error, so a
// change of wording in the library must be repeated here.
constexpr const char16_t* kNoDigits = u"No digits found in string";
constexpr const char16_t* kNullCharacter = u"NULL character inside string";
constexpr const char16_t* kNonAscii = u"Non-ASCII character inside string";
// Also expected when text follows the white space: "A B" under "C" fails with this message, since
// the format does not permit the blank in the first place.
constexpr const char16_t* kTrailing = u"Trailing whitespace is not allowed";
constexpr const char16_t* kLeading = u"Leading whitespace is not allowed";
// Expected once white space has been accepted and something else follows it, as in "42 x", or in
// "- 4", where the blank follows the sign. Without the blank, "42x" gives kNonDigit.
constexpr const char16_t* kNonWhiteSpace = u"Unexpected non-whitespace";
constexpr const char16_t* kNonDigit = u"Unexpected non-digit character";
// Expected when the notation admits no sign at all, as for "-42" under "D" or "-1A" read as a
// pointer in general notation.
constexpr const char16_t* kSign = u"Sign is not allowed";
// Expected when the format admits a sign but the type is unsigned. The character itself is
// refused, not the resulting value, so even "-0" fails for YUInt32.
constexpr const char16_t* kNegative = u"Negative sign character is not allowed";
// Expected under "C" for a text shorter than the type's byte count that is not hexadecimal either:
// "WX" for YUInt32. The longer "WXYZQ" gives kNonDigit instead.
constexpr const char16_t* kInvalidCc = u"Invalid CC in string";
constexpr const char16_t* kOverflow = nullptr;  // -8 with the code's own message

// One text with its expected outcome, run by both character-form tests. A null failure alone does
// not mean success, because overflow cases carry null there too; success is a null failure
// together with overflows being false.
struct ParseCase {
  Kind kind;
  // A std::string rather than a char pointer, so that a case can contain zero units and still know
  // its full length.
  std::string text;
  const char* format;  // NULL: the default format
  YUInt64 value;       // the pattern read; ignored for failures
  const char16_t* failure;
  bool overflows;
};

// Expects success with the given pattern. For hexadecimal the sign applies to the pattern read:
// "-FF" under "H+" reads FF as the YInt8 -1 and negates it to 1, while "-80" reads -128, whose
// negation wraps back to -128.
ParseCase Ok(Kind kind, std::string text, const char* format, YUInt64 value) {
  return {kind, std::move(text), format, value, nullptr, false};
}
ParseCase Bad(Kind kind, std::string text, const char* format, const char16_t* message) {
  return {kind, std::move(text), format, 0, message, false};
}
// Expects overflow, which depends on the value and not on the digit count: "0000000000255" fits
// YUInt8. "1000" is a telling case, since 100 * 10 modulo 256 is 232, still larger than 100, so a
// test for a shrinking value would miss it.
ParseCase Over(Kind kind, std::string text, const char* format) {
  return {kind, std::move(text), format, 0, kOverflow, true};
}

// Under "C" the text length decides the reading. As many units as the type has bytes are
// characters, the first in the lowest byte: "ABCD" gives 0x44434241 for YUInt32, and "C^" reverses
// that to 0x41424344. Other lengths are hexadecimal, so "AB" is 0xAB for YUInt32 but 0x4241 for
// YUInt16. Pointers under "D" follow the signed 64-bit range: "-1" with "D+" sets all bits, and
// 9223372036854775808 overflows.
const ParseCase kCases[] = {
    // Default format: decimal, optional sign, white space around.
    Ok(Kind::Int32, "42", nullptr, 42),
    Ok(Kind::Int32, "+42", nullptr, 42),
    Ok(Kind::Int32, "-42", nullptr, Bits(-42)),
    Ok(Kind::Int32, " \t42\t ", nullptr, 42),
    Ok(Kind::Int32, "\n\v\f\r42\r\n", "", 42),
    Ok(Kind::Int32, "42", "G", 42),
    Ok(Kind::Int32, "-0", nullptr, 0),
    Ok(Kind::Int32, "007", "g", 7),
    Bad(Kind::Int32, "4 2", nullptr, kNonWhiteSpace),
    Bad(Kind::Int32, "42 x", nullptr, kNonWhiteSpace),
    Bad(Kind::Int32, "42x", nullptr, kNonDigit),
    Bad(Kind::Int32, "+-4", nullptr, kNonDigit),
    Bad(Kind::Int32, "4-", nullptr, kNonDigit),
    Bad(Kind::Int32, "0x10", nullptr, kNonDigit),
    Bad(Kind::Int32, "", nullptr, kNoDigits),
    Bad(Kind::Int32, "+", nullptr, kNoDigits),
    Bad(Kind::Int32, "   ", nullptr, kNoDigits),
    Bad(Kind::Int32, " - ", nullptr, kNoDigits),
    Bad(Kind::Int32, "- 4", nullptr, kNonWhiteSpace),
    // Explicit letters: no sign and no white space unless the modifiers allow.
    Bad(Kind::Int32, "-42", "D", kSign),
    Bad(Kind::Int32, "+42", "D", kSign),
    Bad(Kind::Int32, " 42", "D", kLeading),
    Bad(Kind::Int32, "42 ", "D", kTrailing),
    Bad(Kind::Int32, "x ", "D", kNonDigit),
    Ok(Kind::Int32, "-42", "D+", Bits(-42)),
    Ok(Kind::Int32, "+42", "D+", 42),
    Ok(Kind::Int32, "  42", "D<", 42),
    Bad(Kind::Int32, "42 ", "D<", kTrailing),
    Ok(Kind::Int32, "42  ", "D>", 42),
    Bad(Kind::Int32, " 42", "D>", kLeading),
    Ok(Kind::Int32, " -42 ", "D+<>", Bits(-42)),
    Ok(Kind::Int32, "12", "F", 12),
    Ok(Kind::Int32, "12", "P", 12),
    Bad(Kind::Int32, "-1", "P", kSign),
    Ok(Kind::Int32, "-1", "P+", Bits(-1)),
    Ok(Kind::Int32, "12", "D99!%=~^", 12),
    // Unsigned types refuse a minus sign.
    Ok(Kind::UInt32, "+7", nullptr, 7),
    Bad(Kind::UInt32, "-0", nullptr, kNegative),
    Bad(Kind::UInt32, "-5", "D+", kNegative),
    Bad(Kind::UInt8, "-1", "X+", kNegative),
    Bad(Kind::UInt64, "-1", nullptr, kNegative),
    // Bounds and overflow of every width.
    Ok(Kind::UInt8, "255", nullptr, 255),
    Over(Kind::UInt8, "256", nullptr),
    Ok(Kind::UInt8, "0000000000255", nullptr, 255),
    Over(Kind::UInt8, "1000", nullptr),
    Ok(Kind::Int8, "-128", nullptr, Bits(-128)),
    Ok(Kind::Int8, "127", nullptr, 127),
    Over(Kind::Int8, "128", nullptr),
    Over(Kind::Int8, "+128", nullptr),
    Over(Kind::Int8, "-129", nullptr),
    Ok(Kind::UInt16, "65535", nullptr, 65535),
    Over(Kind::UInt16, "65536", nullptr),
    Ok(Kind::Int16, "-32768", nullptr, Bits(-32768)),
    Ok(Kind::Int16, "32767", nullptr, 32767),
    Over(Kind::Int16, "32768", nullptr),
    Over(Kind::Int16, "-32769", nullptr),
    Ok(Kind::UInt32, "4294967295", nullptr, 4294967295u),
    Over(Kind::UInt32, "4294967296", nullptr),
    Over(Kind::UInt32, "42949672950", nullptr),
    Ok(Kind::Int32, "2147483647", nullptr, 2147483647),
    Ok(Kind::Int32, "-2147483648", nullptr, Bits(INT32_MIN)),
    Over(Kind::Int32, "2147483648", nullptr),
    Over(Kind::Int32, "-2147483649", nullptr),
    Ok(Kind::UInt64, "18446744073709551615", nullptr, UINT64_MAX),
    Over(Kind::UInt64, "18446744073709551616", nullptr),
    Over(Kind::UInt64, "99999999999999999999", nullptr),
    Ok(Kind::Int64, "9223372036854775807", nullptr, INT64_MAX),
    Ok(Kind::Int64, "-9223372036854775808", nullptr, Bits(INT64_MIN)),
    Over(Kind::Int64, "9223372036854775808", nullptr),
    Over(Kind::Int64, "-9223372036854775809", nullptr),
    Ok(Kind::SizeType, "18446744073709551615", nullptr, UINT64_MAX),
    Over(Kind::SizeType, "18446744073709551616", nullptr),
    Ok(Kind::SSizeType, "-9223372036854775808", nullptr, Bits(INT64_MIN)),
    Over(Kind::SSizeType, "9223372036854775808", nullptr),
    // Overflow is decided before a later bad unit is seen.
    Over(Kind::UInt8, "256x", nullptr),
    // Hexadecimal, octal and binary read bit patterns.
    Ok(Kind::Int8, "FF", "X", Bits(-1)),
    Ok(Kind::Int8, "7f", "X", 127),
    Ok(Kind::Int8, "00000000FF", "x", Bits(-1)),
    Over(Kind::Int8, "1FF", "X"),
    Ok(Kind::Int8, "11111111", "B", Bits(-1)),
    Over(Kind::Int8, "111111111", "B"),
    Ok(Kind::Int8, "-80", "H+", Bits(-128)),
    Ok(Kind::Int8, "-FF", "H+", 1),
    Bad(Kind::Int8, "-1", "X", kSign),
    Ok(Kind::UInt32, "DeadBeef", "h", 0xDEADBEEF),
    Ok(Kind::UInt32, "FFFFFFFF", "X", 0xFFFFFFFF),
    Over(Kind::UInt32, "100000000", "X"),
    Bad(Kind::UInt32, "FG", "X", kNonDigit),
    Ok(Kind::Int64, "8000000000000000", "X", Bits(INT64_MIN)),
    Over(Kind::UInt64, "10000000000000000", "X"),
    Ok(Kind::UInt8, "377", "O", 255),
    Over(Kind::UInt8, "400", "O"),
    Bad(Kind::UInt8, "8", "O", kNonDigit),
    Ok(Kind::Int64, "1777777777777777777777", "O", Bits(-1)),
    Over(Kind::UInt64, "2000000000000000000000", "O"),
    Ok(Kind::UInt32, "101", "B", 5),
    Bad(Kind::UInt32, "102", "B", kNonDigit),
    Ok(Kind::UInt64, std::string(64, '1'), "B", UINT64_MAX),
    Over(Kind::UInt64, "1" + std::string(64, '0'), "B"),
    Bad(Kind::UInt16, " 1", "B", kLeading),
    Ok(Kind::UInt16, " 1 ", "B<>", 1),
    // Pointer: general notation is hexadecimal without a sign.
    Ok(Kind::Pointer, "1A2B", nullptr, 0x1A2B),
    Ok(Kind::Pointer, " ff ", nullptr, 0xFF),
    Ok(Kind::Pointer, "FFFFFFFFFFFFFFFF", "G", UINT64_MAX),
    Over(Kind::Pointer, "10000000000000000", nullptr),
    Bad(Kind::Pointer, "-1A", nullptr, kSign),
    Bad(Kind::Pointer, "+1", "G+", kSign),
    Ok(Kind::Pointer, "-1", "D+", UINT64_MAX),
    Ok(Kind::Pointer, "4660", "D", 4660),
    Over(Kind::Pointer, "9223372036854775808", "D"),
    // Character code.
    Ok(Kind::UInt32, "ABCD", "C", 0x44434241),
    Ok(Kind::UInt32, "ABCD", "C^", 0x41424344),
    Ok(Kind::UInt32, "00000041", "C", 0x41),
    Ok(Kind::UInt32, "AB", "C", 0xAB),
    Ok(Kind::UInt32, "1234", "C", 0x34333231),
    Ok(Kind::UInt32, "+-*/", "C", 0x2F2A2D2B),
    Bad(Kind::UInt32, "WX", "C", kInvalidCc),
    Bad(Kind::UInt32, "WXYZQ", "C", kNonDigit),
    Over(Kind::UInt32, "123456789", "C"),
    Bad(Kind::UInt32, "A B", "C", kTrailing),
    Bad(Kind::UInt32, " ABCD", "C", kLeading),
    Ok(Kind::UInt32, " ABCD ", "C<>", 0x44434241),
    Bad(Kind::UInt32, "AB CD", "C<>", kNonWhiteSpace),
    Bad(Kind::UInt32, "", "C", kNoDigits),
    Ok(Kind::UInt64, "ABCDEFGH", "C", 0x4847464544434241ull),
    Ok(Kind::UInt64, "ABCDEFGH", "C^", 0x4142434445464748ull),
    Ok(Kind::UInt64, "00FFFFFFFFFFFFFF", "C", 0x00FFFFFFFFFFFFFFull),
    Ok(Kind::UInt8, "A", "C", 65),
    Ok(Kind::UInt8, "+", "C", 43),
    Ok(Kind::UInt8, "-", "C", 45),
    Ok(Kind::UInt8, "41", "C", 0x41),
    Ok(Kind::UInt8, "00", "C", 0),
    Bad(Kind::UInt8, "AZ", "C", kNonDigit),
    Ok(Kind::Int8, "FF", "C", Bits(-1)),
    Ok(Kind::UInt16, "AB", "C", 0x4241),
    Ok(Kind::UInt16, "AB", "C^", 0x4142),
    Ok(Kind::Int16, "ABC", "c", 0xABC),
    Bad(Kind::Int16, "ABZ", "C", kNonDigit),
    // Zero units, non-ASCII units.
    Bad(Kind::Int32, std::string("4\0" "2", 3), nullptr, kNullCharacter),
    Bad(Kind::Int32, std::string("\0", 1), nullptr, kNullCharacter),
    Bad(Kind::Int32, "4\xE9", nullptr, kNonAscii),
    Bad(Kind::Int32, "\xA0" "4", nullptr, kNonAscii),
    Bad(Kind::UInt32, "AB\x80" "D", "C", kNonAscii),
};

// Texts with a zero unit are skipped in the zero-terminated runs: there "4\0" followed by "2"
// would end after the 4 and succeed, although its case expects a failure.
bool HasZeroUnit(const std::string& s) { return s.find('\0') != std::string::npos; }

// Compares both modes for one case. Plain mode reports a bad text through its return code; try
// mode returns success and reports the same failure as Y_FALSE in the result.
void CheckOutcome(const ParseCase& c, YResult plain, YUInt64 plainBits, YResult tried, YUInt64 triedBits,
                  YBoolean triedResult) {
  // Both fields are needed, since an overflow case also has a null failure.
  if (c.failure == nullptr && !c.overflows) {
    Y_EXPECT_OK(plain);
    EXPECT_EQ(c.value, plainBits);
    Y_EXPECT_OK(tried);
    EXPECT_EQ(Y_TRUE, triedResult);
    EXPECT_EQ(c.value, triedBits);
  } else {
    EXPECT_EQ(c.overflows ? Y_E_OVERFLOW : Y_E_ARGUMENT_FORMAT, plain);
    // Zero here shows that the core wrote to the variable on failure, because Call had set it to
    // 0x5A.
    EXPECT_EQ(0u, plainBits);
    Y_EXPECT_OK(tried);
    EXPECT_EQ(Y_FALSE, triedResult);
    EXPECT_EQ(0u, triedBits);
  }
}

// Plain mode first (its error is checked and cleared), then try mode, which
// records nothing.
template <typename Char, typename Parse>
void CheckForm(const ParseCase& c, Parse parse, const Char* text, YInt32 length, const Char* format) {
  YUInt64 plainBits = 0;
  // Plain mode is given a null result pointer, which it must accept.
  const YResult plain = parse(c.kind, text, length, format, Y_FALSE, &plainBits, nullptr);
  // Overflow has one fixed message for all kinds, so it is handled apart from the failures that
  // bring their own text.
  if (c.overflows) {
    ExpectLastError(Y_E_OVERFLOW, u"Overflow occurred", nullptr);
  } else if (c.failure != nullptr) {
    ExpectLastError(Y_E_ARGUMENT_FORMAT, c.failure, nullptr);
  } else {
    ExpectNoLastError();
  }
  YUInt64 triedBits = 0;
  // Starts at a mark, so both Y_TRUE and Y_FALSE have to be written by the core to pass.
  YBoolean triedResult = 77;
  const YResult tried = parse(c.kind, text, length, format, Y_TRUE, &triedBits, &triedResult);
  // Must come straight after the try call. It relies on the plain-mode error having been cleared
  // above, or that one would be found here.
  ExpectNoLastError();
  CheckOutcome(c, plain, plainBits, tried, triedBits, triedResult);
}

// Builds the trace line that identifies a failing case, since the cases share the same few
// assertions.
std::string Describe(const ParseCase& c, const char* form) {
  std::string text;
  for (char ch : c.text) {
    const auto u = static_cast<unsigned char>(ch);
    if (u < 0x20 || u >= 0x7F) {
      text += "\\x" + std::to_string(u);
    } else {
      text += ch;
    }
  }
  // A null format is printed as "(null)" to keep it apart from the empty format, and because a
  // null pointer must not be appended to a std::string.
  return std::string(form) + " " + KindName(c.kind) + " \"" + text + "\" format \"" +
         (c.format ? c.format : "(null)") + "\"";
}

TEST(IntegerParse, CharTexts) {
  for (const ParseCase& c : kCases) {
    {
      // The surrounding braces end this trace before the second run, so a failure names the one
      // form it belongs to.
      SCOPED_TRACE(Describe(c, "counted char"));
      CheckForm(c, ParseA, c.text.data(), static_cast<YInt32>(c.text.size()), c.format);
    }
    if (!HasZeroUnit(c.text)) {
      SCOPED_TRACE(Describe(c, "terminated char"));
      // Length -1 asks the core to find the end itself at the zero unit.
      CheckForm(c, ParseA, c.text.c_str(), -1, c.format);
    }
  }
}

// Runs the same table through the wide cores, with the same expected values and messages, so the
// two character forms cannot drift apart.
TEST(IntegerParse, WideTextsBehaveAsTheirCharEquivalent) {
  for (const ParseCase& c : kCases) {
    const std::u16string text = Widen(c.text);
    const std::u16string format = c.format ? Widen(c.format) : std::u16string();
    // Points into the string above, which must outlive both checks. A null format stays null
    // instead of becoming an empty text, so both spellings of the default format are tested.
    const YWChar* szFormat = c.format ? format.c_str() : nullptr;
    {
      SCOPED_TRACE(Describe(c, "counted wide"));
      CheckForm(c, ParseW, text.data(), static_cast<YInt32>(text.size()), szFormat);
    }
    if (!HasZeroUnit(c.text)) {
      SCOPED_TRACE(Describe(c, "terminated wide"));
      CheckForm(c, ParseW, text.c_str(), -1, szFormat);
    }
  }
}

TEST(IntegerParse, ZeroUnitEndsATerminatedText) {
  YInt32 value = 0;
  // The literal is split because "\02" would be read as one octal escape; joined this way it holds
  // the units 4, zero and 2.
  Y_EXPECT_OK(YInt32ParseExCharsA("4\0" "2", -1, nullptr, Y_FALSE, &value, nullptr));
  EXPECT_EQ(4, value);
  Y_EXPECT_OK(YInt32ParseExCharsW(u"4\0" "2", -1, nullptr, Y_FALSE, &value, nullptr));
  EXPECT_EQ(4, value);
  // A counted text stops at its length, whatever follows.
  Y_EXPECT_OK(YInt32ParseExCharsA("123x", 2, nullptr, Y_FALSE, &value, nullptr));
  // Length 2 of "123x" covers "12", so neither the 3 nor the x is read.
  EXPECT_EQ(12, value);
  ExpectNoLastError();
}

// Kept apart from kCases because Widen yields units up to 0x00FF, so larger ones cannot be written
// in that table.
TEST(IntegerParse, WideUnitsOutsideAsciiAreRefused) {
  // An Arabic-Indic digit, a no-break space (wide white space), a full-width
  // digit, and a unit whose low byte is a digit.
  const char16_t* texts[] = {u"4\x0664", (u"\x00A0" u"4"), u"\xFF14", u"\x0134"};
  // Cutting units to a byte would let the last text through: the low byte of 0x0134 is 0x34, the
  // digit 4. The no-break space must be reported as non-ASCII too, not skipped as leading white
  // space.
  for (const char16_t* text : texts) {
    YInt32 value = 1;
    EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YInt32ParseExCharsW(text, -1, nullptr, Y_FALSE, &value, nullptr));
    ExpectLastError(Y_E_ARGUMENT_FORMAT, kNonAscii, nullptr);
    EXPECT_EQ(0, value);
  }
}

// A null text is accepted with length 0 or -1 and then fails like "", for lack of digits. With a
// positive length it is an argument error, which the next test covers.
TEST(IntegerParse, NullTextIsEmpty) {
  for (YInt32 length : {0, -1}) {
    YInt32 value = 5;
    EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YInt32ParseExCharsA(nullptr, length, nullptr, Y_FALSE, &value, nullptr));
    ExpectLastError(Y_E_ARGUMENT_FORMAT, kNoDigits, nullptr);
    EXPECT_EQ(0, value);
    YBoolean result = Y_TRUE;
    // The plain call has just set the value to 0, so it is marked again; otherwise the check after
    // the try call would prove nothing.
    value = 5;
    Y_EXPECT_OK(YInt32ParseExCharsW(nullptr, length, nullptr, Y_TRUE, &value, &result));
    EXPECT_EQ(Y_FALSE, result);
    EXPECT_EQ(0, value);
    ExpectNoLastError();
  }
}

// Most calls break several arguments at once, and the error reported shows which check runs first:
// length, text pointer, value pointer, result pointer, and the format after these. Unlike a bad
// text, a bad argument is returned and recorded in try mode as well.
TEST(IntegerParse, ArgumentChecksInOrder) {
  for (YBoolean tryParse : {Y_FALSE, Y_TRUE}) {
    YInt32 value = 5;
    YBoolean result = 7;
    // Everything is wrong here: length -2, null text, format "E", null value and null result. The
    // length must win.
    EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YInt32ParseExCharsA(nullptr, -2, "E", tryParse, nullptr, nullptr));
    ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"valueLength is less than minus one", u"valueLength");
    EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YUInt8ParseExCharsW(u"1", INT32_MIN, nullptr, tryParse, nullptr, nullptr));
    ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"valueLength is less than minus one", u"valueLength");
    // The length is valid now, so the null text with 3 units claimed is the next to be reported.
    EXPECT_EQ(Y_E_ARGUMENT_NULL, YInt32ParseExCharsA(nullptr, 3, "E", tryParse, nullptr, nullptr));
    ExpectLastError(Y_E_ARGUMENT_NULL, u"arValue is NULL", u"arValue");
    EXPECT_EQ(Y_E_ARGUMENT_NULL, YInt64ParseExCharsW(nullptr, 1, nullptr, tryParse, nullptr, nullptr));
    ExpectLastError(Y_E_ARGUMENT_NULL, u"arValue is NULL", u"arValue");
    EXPECT_EQ(Y_E_ARGUMENT_NULL, YInt32ParseExCharsA("1", 1, "E", tryParse, nullptr, nullptr));
    ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
    EXPECT_EQ(Y_E_ARGUMENT_NULL, YPointerParseExCharsW(u"1", -1, nullptr, tryParse, nullptr, &result));
    ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
    if (tryParse) {
      // The result pointer is required in try mode alone, and it is checked before the unusable
      // format "E".
      EXPECT_EQ(Y_E_ARGUMENT_NULL, YInt32ParseExCharsA("1", 1, "E", tryParse, &value, nullptr));
      ExpectLastError(Y_E_ARGUMENT_NULL, u"pResult is NULL", u"pResult");
    } else {
      Y_EXPECT_OK(YInt32ParseExCharsA("1", 1, nullptr, tryParse, &value, nullptr));
      EXPECT_EQ(1, value);
      ExpectNoLastError();
      // Restores the mark that the successful call replaced, for the check shared by both modes
      // below.
      value = 5;
    }
    // Rejected arguments leave the caller's variables alone, whereas a bad text sets the value to
    // 0.
    EXPECT_EQ(5, value);
    EXPECT_EQ(7, result);
  }
}

// A format that must be refused, with its message and the parameter name recorded with it;
// paramName is null where the error names no parameter.
struct BadFormatCase {
  const char* format;
  const char16_t* message;
  const char16_t* paramName;
};

// "E" is refused with a message of its own that names szFormat, unlike the unknown letter "Z".
// Blanks are not skipped before or after the letter. "X123" fails although "D99" is accepted in
// kCases: two digits may follow the letter, three may not.
const BadFormatCase kBadFormats[] = {
    {"E", u"Invalid integer number parse format string", u"szFormat"},
    {"e+", u"Invalid integer number parse format string", u"szFormat"},
    {"Z", u"Invalid number format character in format string", nullptr},
    {" D", u"Invalid number format character in format string", nullptr},
    {"D ", u"Invalid number format modifier character in format string", nullptr},
    {"X123", u"Invalid number format modifier character in format string", nullptr},
};

// A bad format is an error of the caller, so try mode returns and records it too, for each kind
// and both character forms.
TEST(IntegerParse, BadFormatsFailInBothModesAndTouchNothing) {
  const Kind kinds[] = {Kind::UInt8,  Kind::Int8,  Kind::UInt16,   Kind::Int16,     Kind::UInt32, Kind::Int32,
                        Kind::UInt64, Kind::Int64, Kind::SizeType, Kind::SSizeType, Kind::Pointer};
  for (const BadFormatCase& c : kBadFormats) {
    for (Kind kind : kinds) {
      for (YBoolean tryParse : {Y_FALSE, Y_TRUE}) {
        SCOPED_TRACE(std::string(KindName(kind)) + " \"" + c.format + "\"" + (tryParse ? " try" : " plain"));
        YUInt64 bits = 0;
        YBoolean result = 7;
        // The text "1" is valid for each of the kinds, so the format is the sole cause of the
        // failure.
        EXPECT_EQ(Y_E_ARGUMENT_FORMAT, ParseA(kind, "1", 1, c.format, tryParse, &bits, &result));
        ExpectLastError(Y_E_ARGUMENT_FORMAT, c.message, c.paramName);
        // This is the mark set by Call. It shows that the format is checked before the core clears
        // the value, as it does for a bad text.
        EXPECT_EQ(0x5Au, bits);
        EXPECT_EQ(7, result);
        const std::u16string format = Widen(c.format);
        EXPECT_EQ(Y_E_ARGUMENT_FORMAT, ParseW(kind, u"1", 1, format.c_str(), tryParse, &bits, &result));
        ExpectLastError(Y_E_ARGUMENT_FORMAT, c.message, c.paramName);
        EXPECT_EQ(0x5Au, bits);
        EXPECT_EQ(7, result);
      }
    }
  }
}

TEST(IntegerParse, FormattedTextsReadBack) {
  // Texts made by the formatting cores read back under the same format.
  struct RoundTrip {
    YUInt32 value;
    const char* format;
  };
  // 0x44434241 appears under both "C" and "C^" to show that the two sides agree on byte order. The
  // values with a zero byte or a 0x7F byte cover codes that are not made up of printable
  // characters alone.
  const RoundTrip cases[] = {{0, "D"},          {4294967295u, "D"}, {0xDEADBEEF, "X"},  {0xDEADBEEF, "x8"},
                             {8, "O"},          {5, "B32"},         {0x44434241, "C"},  {0x44434241, "C^"},
                             {0x00ABCDEF, "C"}, {0x7F414243, "C"},  {123, "G"},         {0, "C"}};
  for (const RoundTrip& c : cases) {
    SCOPED_TRACE(std::string(c.format) + " " + std::to_string(c.value));
    char text[100];
    const YInt32 length = YUInt32ToStringExA(c.value, c.format, text, 100, nullptr);
    // An assertion that stops the test, because the length is passed on as the text's count: -1
    // would be taken to mean zero-terminated, and 0 an empty text.
    ASSERT_GT(length, 0);
    YUInt32 value = 0;
    Y_EXPECT_OK(YUInt32ParseExCharsA(text, length, c.format, Y_FALSE, &value, nullptr));
    EXPECT_EQ(c.value, value);
  }
  ExpectNoLastError();
}

TEST(IntegerParse, AlignmentOfACompositePlaceholder) {
  // The composite formatter reads an alignment as a signed 32-bit number in
  // try mode under "D+".
  YInt32 value = 0;
  YBoolean result = Y_FALSE;
  Y_EXPECT_OK(YInt32ParseExCharsW(u"-12", 3, u"D+", Y_TRUE, &value, &result));
  EXPECT_EQ(Y_TRUE, result);
  EXPECT_EQ(-12, value);
  // "D+" permits a sign but no white space, which would need "<". The call itself still succeeds,
  // and Y_FALSE carries the refusal.
  Y_EXPECT_OK(YInt32ParseExCharsW(u" 12", 3, u"D+", Y_TRUE, &value, &result));
  EXPECT_EQ(Y_FALSE, result);
  EXPECT_EQ(0, value);
  // The number is above 2147483647; in try mode overflow is reported the same way as a malformed
  // text and leaves no error behind.
  Y_EXPECT_OK(YInt32ParseExCharsA("99999999999", 11, "D+", Y_TRUE, &value, &result));
  EXPECT_EQ(Y_FALSE, result);
  ExpectNoLastError();
}

}  // namespace
