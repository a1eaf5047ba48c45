// Tests of composite format strings: literal text and braces, placeholders of
// every type in the char and the wide engine, alignment, format parts on the
// stack and on the heap, the error messages, and the entry points that format
// into new strings or onto builders.
#include "core/text.h"
#include "core/values.h"

#include "core/runtime/tests/test_support.h"
#include "core/types/tests/test_types.h"
#include "core/values.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <utility>

namespace {

using ytest::ExpectLastError;
using ytest::ExpectNoLastError;
using ytest::TextA;
using ytest::TextW;

// Formats with the char engine into a new string; "<error>" on failure.
std::string FormatA(const char* szFormat, ...) {
  va_list args;
  va_start(args, szFormat);
  HYString hValue = nullptr;
  YResult result = YStringFormatArgsA(&hValue, szFormat, args);
  // The list is closed before the result is tested, so the failure return and the normal return
  // both leave it ended.
  va_end(args);
  if (Y_FAILED(result)) return "<error>";
  std::string text = TextA(hValue);
  // The text is already copied into the std::string, so the reference that came with the new
  // string can be dropped here; without this every successful call would leak one.
  YStringUnref(hValue);
  return text;
}

// Wide twin of FormatA. A failure comes back as marker text instead of stopping the test, so the
// caller's comparison shows it next to the expected text, and the error stays recorded for
// ExpectNoLastError to notice.
std::u16string FormatW(const char16_t* szFormat, ...) {
  va_list args;
  va_start(args, szFormat);
  HYString hValue = nullptr;
  YResult result = YStringFormatArgsW(&hValue, szFormat, args);
  va_end(args);
  if (Y_FAILED(result)) return u"<error>";
  std::u16string text = ytest::TextW(hValue);
  YStringUnref(hValue);
  return text;
}

// The same format and arguments through both engines give the same text.
#define EXPECT_FORMAT(expected, format, ...)                  \
  do {                                                        \
    EXPECT_EQ(expected, FormatA(format, ##__VA_ARGS__));      \
    EXPECT_EQ(u"" expected, FormatW(u"" format, ##__VA_ARGS__)); \
    ExpectNoLastError();                                      \
  } while (0)

// A failing format in both engines: the code and message, and the text the
// builder holds afterwards.
struct FormatFailure {
  // The result is kept as returned, while the message and text are copies, so a FormatFailure
  // stays valid after the recorded error is cleared and the builder disposed.
  YResult code;
  std::u16string message;
  // What was appended before the failing placeholder, which the engines leave in place. The wide
  // text is narrowed on the way in, so one char literal serves as the expectation for both
  // engines.
  std::string textBefore;
  // True when the recorded error carried a parameter name. EXPECT_FORMAT_FAILS demands false, so
  // failures that do name a parameter, such as a bad number format reported with szFormat, are
  // tested outside that macro.
  bool namesParameter;
};

// Reads and clears the error the failing call recorded.
FormatFailure TakeFailure(YResult result, std::string textBefore) {
  // Everything needed is taken out of the view before ErrorClearLast: the message is copied and
  // the parameter name is reduced to a bool. Clearing also keeps this error from being seen by the
  // next check.
  ycore::LastErrorView last = ycore::ErrorPeekLast();
  EXPECT_TRUE(last.hasError);
  FormatFailure failure{result, ytest::Text(last.message), std::move(textBefore), last.paramName != nullptr};
  ycore::ErrorClearLast();
  return failure;
}

// Formats onto a builder and not into a new string, because the builder still holds the partial
// text after a failure and can be read for textBefore.
FormatFailure FailA(const char* szFormat, ...) {
  va_list args;
  va_start(args, szFormat);
  YStringBuilder builder;
  YStringBuilderInitA(&builder);
  YResult result = YStringBuilderAppendFormatArgsA(&builder, szFormat, args);
  va_end(args);
  // The builder's text is read as an argument of this call, so it is copied before the dispose
  // below.
  FormatFailure failure = TakeFailure(result, TextA(builder));
  YStringBuilderDisposeA(&builder);
  return failure;
}

// Wide twin of FailA; the partial text goes through Narrow so that both return the same kind of
// record.
FormatFailure FailW(const char16_t* szFormat, ...) {
  va_list args;
  va_start(args, szFormat);
  YStringBuilder builder;
  YStringBuilderInitW(&builder);
  YResult result = YStringBuilderAppendFormatArgsW(&builder, szFormat, args);
  va_end(args);
  FormatFailure failure = TakeFailure(result, ytest::Narrow(TextW(builder)));
  YStringBuilderDisposeW(&builder);
  return failure;
}

// Both engines get the same arguments, so each argument expression is evaluated twice and must
// have no side effects. The format has to be a string literal, because u"" is joined to it to make
// the wide one; tests that loop over an array of formats therefore call FailA and FailW
// themselves.
#define EXPECT_FORMAT_FAILS(expectedCode, expectedMessage, expectedBefore, format, ...) \
  do {                                                                               \
    FormatFailure a = FailA(format, ##__VA_ARGS__);                                  \
    EXPECT_EQ(expectedCode, a.code) << format;                                       \
    EXPECT_EQ(ytest::Narrow(expectedMessage), ytest::Narrow(a.message)) << format;   \
    EXPECT_EQ(expectedBefore, a.textBefore) << format;                               \
    EXPECT_FALSE(a.namesParameter) << format;                                        \
    FormatFailure w = FailW(u"" format, ##__VA_ARGS__);                              \
    EXPECT_EQ(expectedCode, w.code) << format;                                       \
    EXPECT_EQ(ytest::Narrow(expectedMessage), ytest::Narrow(w.message)) << format;   \
    EXPECT_EQ(expectedBefore, w.textBefore) << format;                               \
    EXPECT_FALSE(w.namesParameter) << format;                                        \
  } while (0)

// ---- Literal text and braces ------------------------------------------------------------

TEST(StringFormatLiteral, TextAndBraces) {
  EXPECT_FORMAT("", "");
  EXPECT_FORMAT("no placeholders here", "no placeholders here");
  EXPECT_FORMAT("{", "{{");
  EXPECT_FORMAT("}", "}}");
  EXPECT_FORMAT("a{b}c", "a{{b}}c");
  // Each doubled brace gives one brace and pairs are taken from the left, so four left and four
  // right braces give two of each.
  EXPECT_FORMAT("{{}}", "{{{{}}}}");
  HYString hA = nullptr;
  Y_ASSERT_OK(YStringCreateA("a", -1, &hA));
  // The first two left braces print one brace and the third opens the placeholder. On the other
  // side the first right brace closes it and the remaining two print one brace, giving "{a}".
  EXPECT_FORMAT("{a}", "{{{YS}}}", hA);
  YStringUnref(hA);
  EXPECT_FORMAT("{X=3, Y=4}", "{{X={US}, Y={US}}}", 3, 4);
}

TEST(StringFormatLiteral, BraceErrors) {
  EXPECT_FORMAT_FAILS(Y_E_ARGUMENT_FORMAT, u"Unexpected right brace found in format string", "a", "a}b");
  // The doubled left brace prints "{", which leaves the right brace with nothing to close. The
  // text up to that point, "x{", stays in the builder.
  EXPECT_FORMAT_FAILS(Y_E_ARGUMENT_FORMAT, u"Unexpected right brace found in format string", "x{", "x{{}");
  // No argument is passed although a type is named, so this relies on the missing brace being
  // found before an argument is fetched.
  EXPECT_FORMAT_FAILS(Y_E_ARGUMENT_FORMAT, u"Enclosing right brace not found in format string", "ab", "ab{I");
  EXPECT_FORMAT_FAILS(Y_E_ARGUMENT_FORMAT, u"Enclosing right brace not found in format string", "", "{I,5:D3");
  // The first placeholder and the space are already written when the second one meets a left
  // brace, hence "1 " as the text before.
  EXPECT_FORMAT_FAILS(Y_E_ARGUMENT_FORMAT, u"Unexpected left brace found in format string", "1 ", "{I} {I{", 1);
  // Doubling is an escape in literal text only: inside a placeholder, even in its format part, a
  // left brace is an error.
  EXPECT_FORMAT_FAILS(Y_E_ARGUMENT_FORMAT, u"Unexpected left brace found in format string", "", "{I:{{}", 1);
}

// ---- Type names --------------------------------------------------------------------------

TEST(StringFormatType, NamesAreCaseInsensitive) {
  EXPECT_FORMAT("200", "{ui8}", 200);
  EXPECT_FORMAT("200", "{Ui8}", 200);
  EXPECT_FORMAT("-5 -5 -5", "{i} {I32} {i32}", -5, -5, -5);
  // The cast matters because variadic arguments are not converted to what the placeholder reads; a
  // plain 7 would be an int where a YSSizeType is fetched.
  EXPECT_FORMAT("7", "{sSt}", static_cast<YSSizeType>(7));
}

TEST(StringFormatType, InvalidNames) {
  // Names must match exactly apart from case: spaces are not trimmed and an empty name is not
  // given a default. The entries with a comma have a valid alignment, so the type is what gets
  // reported; compare InvalidAlignments, where the alignment is bad as well.
  const char* const formats[] = {"{}", "{:X}", "{,5}", "{ I}", "{I }", "{Q}", "{II}", "{UI9}", "{Q,5}", "{I8 }", "{ui 8}"};
  for (const char* format : formats) {
    // These formats are ASCII, so widening them unit by unit gives the same format for the wide
    // engine.
    std::u16string wide(format, format + std::char_traits<char>::length(format));
    FormatFailure a = FailA(format, 1);
    EXPECT_EQ(Y_E_ARGUMENT_FORMAT, a.code) << format;
    EXPECT_EQ("Invalid format type in format string", ytest::Narrow(a.message)) << format;
    FormatFailure w = FailW(wide.c_str(), 1);
    EXPECT_EQ(Y_E_ARGUMENT_FORMAT, w.code) << format;
    EXPECT_EQ("Invalid format type in format string", ytest::Narrow(w.message)) << format;
  }
  // Only ASCII letters fold: a dotless i is not an I.
  FormatFailure w = FailW(u"{\u0131}", 1);
  EXPECT_EQ(Y_E_ARGUMENT_FORMAT, w.code);
  EXPECT_EQ("Invalid format type in format string", ytest::Narrow(w.message));
}

// Every supported placeholder type, with the argument as it arrives after the
// default promotions.
TEST(StringFormatType, IntegerPlaceholders) {
  // Narrow types keep only their low bits: 300 - 256 = 44 as a byte, and in the lines below 200 -
  // 256 = -56, 70000 - 65536 = 4464 and 40000 - 65536 = -25536.
  EXPECT_FORMAT("255 44", "{UI8} {BT}", 255, 300);
  EXPECT_FORMAT("-56 -1", "{I8} {SB}", 200, -1);
  EXPECT_FORMAT("4464 65535", "{UI16} {US}", 70000, 65535);
  EXPECT_FORMAT("-25536 -32768", "{I16} {SH}", 40000, -32768);
  EXPECT_FORMAT("4294967295 0", "{UI32} {UI}", 0xFFFFFFFFu, 0u);
  EXPECT_FORMAT("-2147483648 2147483647", "{I32} {I}", INT32_MIN, INT32_MAX);
  EXPECT_FORMAT("18446744073709551615 1", "{UI64} {UL}", UINT64_MAX, static_cast<YUInt64>(1));
  EXPECT_FORMAT("-9223372036854775808 42", "{I64} {L}", INT64_MIN, static_cast<YInt64>(42));
  // The expected text for -1 as a YSizeType is 2^64 - 1, so this line holds where that type has 64
  // bits.
  EXPECT_FORMAT("18446744073709551615 -1", "{ST} {SST}", static_cast<YSizeType>(-1), static_cast<YSSizeType>(-1));
  // Without a format part a pointer prints as 16 hexadecimal digits padded with zeros; a format
  // part replaces that, and 0x1234 in decimal is 4660.
  EXPECT_FORMAT("0000000000001234 4660", "{P} {P:D}", reinterpret_cast<void*>(0x1234),
                reinterpret_cast<void*>(0x1234));
  // A result code prints as a signed number, while X shows its 32-bit two's complement: 2^32 - 13
  // is 0xFFFFFFF3.
  EXPECT_FORMAT("-13 0xFFFFFFF3", "{R} 0x{R:X}", Y_E_ARGUMENT_FORMAT, Y_E_ARGUMENT_FORMAT);
}

// Floating-point placeholders: a Single travels promoted to double.
TEST(StringFormatType, FloatingPointPlaceholders) {
  // 0.1f promoted to double is about 0.100000001490116, so the expected "0.1" needs the value
  // printed with the precision of a Single and not of a Double.
  EXPECT_FORMAT("1.5 0.1 2.5", "{SN} {F} {D}", 1.5f, 0.1f, 2.5);
  EXPECT_FORMAT("1234.50|1.234500E+003|1.23e+003", "{D:F}|{SN:E}|{D:e2}", 1234.5, 1234.5f, 1234.5);
  // Alignment applies to the finished text: "-2.5" has 4 characters and gets 3 spaces in front,
  // and "12.34%" has 6 and gets 2 behind.
  EXPECT_FORMAT("[   -2.5][12.34%  ]", "[{D,7}][{SN,-8:P}]", -2.5, 0.1234f);
  // Infinity times zero gives the NaN without needing a constant for it.
  EXPECT_FORMAT("NaN -Infinity 0.30000000000000004", "{D} {F} {D:G17}", YDoubleGetPositiveInfinity() * 0.0,
                YSingleGetNegativeInfinity(), 0.1 + 0.2);
  // A text longer than the placeholder's work area.
  const std::string large = "1" + std::string(150, '0') + ".00";
  // The text has 154 characters: a 1, 150 zeros and ".00". The double nearest to 1e150 is not
  // exactly that power of ten, so the zeros also fix that digits beyond the printed precision are
  // filled with 0. The expected text is built at run time, which EXPECT_FORMAT cannot take.
  EXPECT_EQ(large, FormatA("{D:F}", 1e150));
  EXPECT_EQ(std::u16string(large.begin(), large.end()), FormatW(u"{D:F}", 1e150));
  ExpectNoLastError();
  HYString hValue = nullptr;
  // X is valid for integers but not for floating-point values. This error is recorded with the
  // parameter name szFormat, so EXPECT_FORMAT_FAILS would refuse it and it is checked directly.
  EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YStringFormatA(&hValue, "x={D:X}", 1.5));
  ExpectLastError(Y_E_ARGUMENT_FORMAT, u"Invalid floating-point number format string", u"szFormat");
  EXPECT_EQ(nullptr, hValue);
  EXPECT_FORMAT_FAILS(Y_E_ARGUMENT_FORMAT, u"Invalid number format modifier character in format string", "",
                      "{D:F1,2}", 1.5);
}

TEST(StringFormatType, StringPlaceholders) {
  HYString hWide = nullptr;
  HYString hChar = nullptr;
  Y_ASSERT_OK(YStringCreateW(u"wide", -1, &hWide));
  Y_ASSERT_OK(YStringCreateA("char", -1, &hChar));
  // The placeholder, not the engine, decides how the argument is read: AS takes char text and S
  // and WS take wide text in both engines, while YS accepts a string of either form.
  EXPECT_FORMAT("a|b|c|wide|char", "{AS}|{S}|{WS}|{YS}|{YS}", "a", u"b", u"c", hWide, hChar);
  // A null string prints as empty text and is not an error. The casts give each null the pointer
  // type its placeholder reads.
  EXPECT_FORMAT("[][][][]", "[{AS}][{S}][{WS}][{YS}]", static_cast<const char*>(nullptr),
                static_cast<const char16_t*>(nullptr), static_cast<const char16_t*>(nullptr),
                static_cast<HYString>(nullptr));
  EXPECT_FORMAT("[   ]", "[{AS,3}]", static_cast<const char*>(nullptr));
  // The format part of a string placeholder is ignored.
  EXPECT_FORMAT("x", "{AS:X4}", "x");
  // A YString argument is borrowed: its count is untouched.
  EXPECT_EQ(1, hWide->refCount);
  YStringUnref(hWide);
  YStringUnref(hChar);
}

TEST(StringFormatType, StringsAreConvertedToTheEnginesForm) {
  // The euro sign is the char 0x80 in Windows-1252 and U+20AC in UTF-16, so the two engines give
  // different units here and the shared macro does not fit.
  EXPECT_EQ("caf\xE9 \x80", FormatA("{AS} {S}", "caf\xE9", u"\u20AC"));
  EXPECT_EQ(u"caf\u00E9 \u20AC", FormatW(u"{AS} {S}", "caf\xE9", u"\u20AC"));
  // Alignment counts units of the engine's form.
  EXPECT_EQ("  \x80", FormatA("{S,3}", u"\u20AC"));
  EXPECT_EQ(u"  \u20AC", FormatW(u"{AS,3}", "\x80"));
  // A wide text without a char form fails in the char engine.
  HYString hValue = nullptr;
  // Failure codes are negative, so this accepts whichever code the conversion gives and fixes only
  // that it fails.
  EXPECT_GT(0, YStringFormatA(&hValue, "{S}", u"\u4E00"));
  ycore::ErrorClearLast();
  EXPECT_EQ(nullptr, hValue);
}

// Characters are one character of the engine's form; the format part is not
// read.  An 8- or 16-bit argument comes as an int and only its low bits count.
TEST(StringFormatType, CharacterPlaceholders) {
  EXPECT_FORMAT("axb", "a{AC}b", 'x');
  EXPECT_FORMAT("[y][z]", "[{C}][{WC:X4}]", u'y', u'z');
  EXPECT_FORMAT("  q|r  ", "{AC,3}|{WC,-3}", 'q', u'r');
  // Only the low 8 bits count for AC: 0x141 & 0xFF is 0x41, an A. WC below keeps 16 bits, so
  // 0x10042 becomes 0x42, a B.
  EXPECT_FORMAT("A", "{AC}", 0x141);
  EXPECT_FORMAT("B", "{WC}", 0x10042);
  // Across widths through the Windows-1252 table.
  EXPECT_EQ("\x80|\xE9", FormatA("{C}|{AC}", u'\u20AC', '\xE9'));
  // Where char is signed, '\x80' arrives as the int -128; masking to the low 8 bits restores 0x80,
  // which the table maps to U+20AC.
  EXPECT_EQ(u"\u20AC|\u00E9", FormatW(u"{AC}|{WC}", '\x80', u'\u00E9'));
  ExpectNoLastError();
  // A unit without a Windows-1252 char cannot enter the char engine.
  YStringBuilder builder;
  YStringBuilderInitA(&builder);
  // Formatting onto a builder shows that the literal "a" stays when the character after it cannot
  // be converted.
  EXPECT_GT(0, YStringBuilderAppendFormatA(&builder, "a{C}", u'\u4E00'));
  ycore::ErrorClearLast();
  EXPECT_EQ("a", TextA(builder));
  YStringBuilderDisposeA(&builder);
  EXPECT_EQ(u"\u4E00", FormatW(u"{C}", u'\u4E00'));
}

// Booleans print their words; the format part is a Boolean format.
TEST(StringFormatType, BooleanPlaceholders) {
  // Any nonzero value counts as true, so -3 prints True.
  EXPECT_FORMAT("True False True", "{BL} {B} {B}", Y_TRUE, Y_FALSE, -3);
  EXPECT_FORMAT("Yes|No", "{B:Yes/No}|{BL:Yes/No}", 1, 0);
  EXPECT_FORMAT("[ False]|[on   ]", "[{B,6}]|[{B,-5:on/off}]", 0, 1);
  // The first slash separates the two words and later ones belong to the false word, so x/a/b has
  // the words "x" and "a/b".
  EXPECT_FORMAT("a/b", "{B:x/a/b}", 0);
  // A word longer than the engine's work area is made as a string.
  const std::string word(150, 'w');
  const std::string format = "{B:" + word + "/n}";
  // The 150-character word must come out whole, neither cut at the size of a work area nor
  // refused.
  EXPECT_EQ(word, FormatA(format.c_str(), 1));
  EXPECT_EQ(std::u16string(word.begin(), word.end()),
            FormatW(std::u16string(format.begin(), format.end()).c_str(), 1));
  ExpectNoLastError();
}

// A type function that succeeds but yields no type. It reaches a different check than a null
// function pointer: Failures below expects the "hType is NULL" error from it.
YResult NoTypeOf(HYType* phType) {
  *phType = nullptr;
  return Y_OK;
}

// A typed value without a type function is refused.
TEST(StringFormatType, NullTypeFunctionIsRefused) {
  // A V placeholder takes three arguments: type function, value address and size. Only the first
  // is passed here, so the refusal has to come before the other two are fetched.
  EXPECT_FORMAT_FAILS(Y_E_INVALID_ARGUMENT, u"NULL YTypeOfProc in format arguments", "", "{V}",
                      static_cast<YTypeOfProc>(nullptr));
}

// ---- Typed values --------------------------------------------------------------------------------

// A 4-byte number type whose text is its decimal digits in the given format.
YResult NumberToString(const void* pValue, YSizeType, HYString hFormat, HYString* phValue) {
  // The value arrives as an untyped address, and memcpy reads it without assuming alignment. The
  // size parameter is ignored because a wrong size is refused by the type's value checks before
  // this function is called, as Failures shows.
  YInt32 value = 0;
  std::memcpy(&value, pValue, sizeof value);
  const YWChar* szFormat = nullptr;
  YResult result = YStringGetBufferW(hFormat, nullptr, &szFormat);
  if (Y_FAILED(result)) return result;
  result = YInt32ToStringExW(value, szFormat, nullptr, 0, phValue);
  // Any result that is not a failure is folded into Y_OK, so the caller sees either a failure code
  // or plain success.
  return Y_FAILED(result) ? result : Y_OK;
}

constexpr YBasicTypeRecord MakeNumber() {
  YBasicTypeRecord record = ytest::BasicRecord(u"FormatTestNumber", 4, Y_TRUE);
  record.common.ValueToString = NumberToString;
  return record;
}
// The record has to be an object with static storage, not a temporary, because its address is the
// template argument that ties NumberType to it.
constexpr YBasicTypeRecord kNumberRecord = MakeNumber();
using NumberType = ytest::TestType<&kNumberRecord>;

// A word-sized primitive type without a text of its own prints as a pointer.
constexpr YBasicTypeRecord MakeWord() {
  YBasicTypeRecord record = ytest::BasicRecord(u"FormatTestWord", sizeof(void*), Y_TRUE);
  // The flag is added to the kind that BasicRecord set, which keeps the other bits. Together with
  // the pointer size and the absence of a ValueToString of its own, it selects the pointer-like
  // text.
  record.common.kind |= Y_TYPE_KIND_PRIMITIVE;
  return record;
}
constexpr YBasicTypeRecord kWordRecord = MakeWord();
using WordType = ytest::TestType<&kWordRecord>;

TEST(StringFormatTypedValue, PrintsThroughTheTypesText) {
  YInt32 value = 42;
  EXPECT_FORMAT("[42]", "[{V}]", &NumberType::TypeOf, &value, sizeof value);
  // The format part travels to the type's ValueToString: D3 reaches NumberToString and turns 42
  // into "042".
  EXPECT_FORMAT("[042]", "[{V:D3}]", &NumberType::TypeOf, &value, sizeof value);
  EXPECT_FORMAT("[   42]", "[{V,5}]", &NumberType::TypeOf, &value, sizeof value);
  EXPECT_FORMAT("a42b7", "a{V}b{I}", &NumberType::TypeOf, &value, sizeof value, 7);
  void* pNull = nullptr;
  // A word holding a null pointer prints as nothing, not as 16 zeros.
  EXPECT_FORMAT("<>", "<{V}>", &WordType::TypeOf, &pNull, sizeof pNull);
  void* pWord = reinterpret_cast<void*>(static_cast<std::uintptr_t>(0x1234));
  EXPECT_FORMAT("<0000000000001234>", "<{V}>", &WordType::TypeOf, &pWord, sizeof pWord);
}

TEST(StringFormatTypedValue, Failures) {
  // The value itself is fine; it is the size passed with it below, 2 instead of 4, that makes the
  // first case fail.
  YInt32 value = 5;
  // A wrong size is refused by the type's value checks.
  EXPECT_FORMAT_FAILS(Y_E_INVALID_ARGUMENT, u"Value size is not equal to specified type instance size", "x", "x{V}",
                      &NumberType::TypeOf, &value, static_cast<YSizeType>(2));
  // A type function that gives no type.
  HYString hValue = nullptr;
  // NoTypeOf returns Y_OK, so the failure comes from the null type it leaves behind and names
  // hType, unlike the null function pointer, which fails with Y_E_INVALID_ARGUMENT.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringFormatA(&hValue, "{V}", &NoTypeOf, &value, sizeof value));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"hType is NULL", u"hType");
  EXPECT_EQ(nullptr, hValue);
}

// ---- Objects ---------------------------------------------------------------------------------

// The text of a formatted object: "obj", then "/" and the format part.
YResult FormattedToString(HYObject, HYString hFormat, HYString* phValue) noexcept {
  std::u16string text = u"obj";
  // A format handle that is present but empty would print "obj/", so the "[obj]" expectation below
  // also fixes that a placeholder without a format part passes a null handle.
  if (hFormat != nullptr) text += u"/" + ytest::TextW(hFormat);
  return YStringCreateW(text.c_str(), static_cast<YInt32>(text.size()), phValue);
}

constexpr YObjectTypeRecord MakeFormattedRecord() {
  YObjectTypeRecord record = ytest::ObjectRecord(u"FormatTestObject");
  // Only the ToString slot is replaced; the plain record below keeps what ObjectRecord gives it,
  // for comparison.
  record.slots.ToString = FormattedToString;
  return record;
}
constexpr YObjectTypeRecord kFormattedRecord = MakeFormattedRecord();
constexpr YObjectTypeRecord kPlainObjectRecord = ytest::ObjectRecord(u"FormatTestPlain");

TEST(StringFormatObject, PrintsThroughTheToStringSlotWithTheFormatPart) {
  HYObject hFormatted = nullptr;
  HYObject hPlain = nullptr;
  Y_ASSERT_OK(YObjectCreate(ytest::TestType<&kFormattedRecord>::TypeOf, &hFormatted));
  Y_ASSERT_OK(YObjectCreate(ytest::TestType<&kPlainObjectRecord>::TypeOf, &hPlain));
  EXPECT_FORMAT("[obj]", "[{O}]", hFormatted);
  EXPECT_FORMAT("[obj/x4]", "[{O:x4}]", hFormatted);
  EXPECT_FORMAT("[  obj/G]", "[{O,7:G}]", hFormatted);
  EXPECT_FORMAT("FormatTestPlain 1", "{O:ignored} {I}", hPlain, 1);
  YObjectUnref(hFormatted);
  YObjectUnref(hPlain);

  // A NULL object fails as YObjectToString fails for it; the text before stays.
  YStringBuilder builder;
  YStringBuilderInitW(&builder);
  // Null objects differ from null strings here: a string prints as empty, an object fails with an
  // error that names hObject.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringBuilderAppendFormatW(&builder, u"1{O}", static_cast<HYObject>(nullptr)));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hObject is NULL", u"hObject");
  EXPECT_EQ(u"1", TextW(builder));
  YStringBuilderDisposeW(&builder);
}

// ---- Alignment -------------------------------------------------------------------------------

TEST(StringFormatAlignment, PadsWithoutCutting) {
  // A positive width puts the spaces in front and a negative one puts them behind. A text at least
  // as long as the width is left whole, so 1234 with width 1 keeps its four digits.
  EXPECT_FORMAT("   42", "{I,5}", 42);
  EXPECT_FORMAT("42   ", "{I,-5}", 42);
  EXPECT_FORMAT("1234", "{I,1}", 1234);
  EXPECT_FORMAT("1234", "{I,-4}", 1234);
  EXPECT_FORMAT("1234", "{I,0}", 1234);
  EXPECT_FORMAT("   42", "{I,+5}", 42);
  // The format part is applied first and the padding second: D3 makes "042", then two spaces bring
  // it to five.
  EXPECT_FORMAT("[  042]", "[{I,5:D3}]", 42);
  EXPECT_FORMAT("|ab  |  cd|", "|{AS,-4}|{S,4}|", "ab", u"cd");
}

TEST(StringFormatAlignment, InvalidAlignments) {
  // Alignment is checked before the type name, so "{Q,x}" and "{,}" report the alignment although
  // their types are invalid too. Spaces, hexadecimal digits, a second comma and a number beyond 32
  // bits are all refused.
  const char* const formats[] = {"{I,}", "{I, 5}", "{I,5 }", "{I,5,6}", "{I,x}", "{Q,x}", "{,}", "{I,99999999999}",
                                 "{I,0x5}"};
  for (const char* format : formats) {
    std::u16string wide(format, format + std::char_traits<char>::length(format));
    FormatFailure a = FailA(format, 1);
    EXPECT_EQ(Y_E_ARGUMENT_FORMAT, a.code) << format;
    EXPECT_EQ("Alignment is not a valid interger in format string", ytest::Narrow(a.message)) << format;
    FormatFailure w = FailW(wide.c_str(), 1);
    EXPECT_EQ(Y_E_ARGUMENT_FORMAT, w.code) << format;
    EXPECT_EQ("Alignment is not a valid interger in format string", ytest::Narrow(w.message)) << format;
  }
}

// ---- Format parts ------------------------------------------------------------------------------

TEST(StringFormatPart, NumberFormats) {
  EXPECT_FORMAT("0x0000BEEF", "0x{UI:H8}", 0xBEEFu);
  EXPECT_FORMAT("0x0000beef", "0x{UI:h8}", 0xBEEFu);
  // An empty format part, a colon with nothing after it, prints like no format part at all.
  EXPECT_FORMAT("42", "{I:}", 42);
  EXPECT_FORMAT("+007", "{I:D3+}", 7);
  EXPECT_FORMAT("11111111", "{UI8:B}", 255);
  // The first ':' starts the format part; a later ',' belongs to it.
  EXPECT_FORMAT_FAILS(Y_E_ARGUMENT_FORMAT, u"Invalid number format modifier character in format string", "",
                      "{I:D3,5}", 1);
  HYString hValue = nullptr;
  // E is valid for floating-point values but not for integers. Like the floating-point case, this
  // error names szFormat, so it is checked outside EXPECT_FORMAT_FAILS.
  EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YStringFormatW(&hValue, u"{I:E}", 1));
  ExpectLastError(Y_E_ARGUMENT_FORMAT, u"Invalid integer number format string", u"szFormat");
}

TEST(StringFormatPart, ThirtyOneUnitsStayOnTheStack) {
  // The repeated plus modifiers only lengthen the format part; the sign is still printed once, so
  // both lengths print the same text and only their storage differs.
  const std::string plus30(30, '+');
  const std::string format31 = "<{I:D" + plus30 + "}>";      // "D" and 30 modifiers: 31 units
  const std::string format32 = "<{I:D0" + plus30 + "}>";     // 32 units
  EXPECT_EQ("<+42>", FormatA(format31.c_str(), 42));
  EXPECT_EQ("<+42>", FormatA(format32.c_str(), 42));
  std::u16string wide31(format31.begin(), format31.end());
  std::u16string wide32(format32.begin(), format32.end());
  EXPECT_EQ(u"<+42>", FormatW(wide31.c_str(), 42));
  EXPECT_EQ(u"<+42>", FormatW(wide32.c_str(), 42));

  // With the builder's room reserved, a 31-unit format part allocates nothing
  // while a 32-unit one needs a heap string.
  YStringBuilder builder;
  // The reserved 64 units hold everything both appends write, so the builder has no reason to
  // allocate and a failed allocation can only come from the format part.
  Y_ASSERT_OK(YStringBuilderInitWithCapacityA(&builder, 64));
  {
    // The injected failure is still waiting after the first append succeeds, which proves that
    // append allocated nothing; the 32-unit format part then runs into it. The scope ends the
    // injection before the checks that follow.
    ytest::FailAllocation failNext(1);
    Y_EXPECT_OK(YStringBuilderAppendFormatA(&builder, format31.c_str(), 42));
    EXPECT_EQ(Y_E_OUT_OF_MEMORY, YStringBuilderAppendFormatA(&builder, format32.c_str(), 42));
  }
  ExpectLastError(Y_E_OUT_OF_MEMORY, nullptr, nullptr);
  // The last "<" is the literal that the second append wrote before its placeholder failed.
  EXPECT_EQ("<+42><", TextA(builder));
  YStringBuilderDisposeA(&builder);

  Y_ASSERT_OK(YStringBuilderInitWithCapacityW(&builder, 64));
  {
    ytest::FailAllocation failNext(1);
    Y_EXPECT_OK(YStringBuilderAppendFormatW(&builder, wide31.c_str(), 42));
    EXPECT_EQ(Y_E_OUT_OF_MEMORY, YStringBuilderAppendFormatW(&builder, wide32.c_str(), 42));
  }
  ExpectLastError(Y_E_OUT_OF_MEMORY, nullptr, nullptr);
  EXPECT_EQ(u"<+42><", TextW(builder));
  YStringBuilderDisposeW(&builder);
}

TEST(StringFormatPart, StringArgumentsAllocateNothing) {
  HYString hValue = nullptr;
  Y_ASSERT_OK(YStringCreateA("ys", -1, &hValue));
  YStringBuilder builder;
  Y_ASSERT_OK(YStringBuilderInitWithCapacityA(&builder, 64));
  {
    ytest::FailAllocation failNext(1);
    // The arguments are already in the char engine's form, so none needs converting; number
    // formatting and padding must also manage without the heap.
    Y_EXPECT_OK(YStringBuilderAppendFormatA(&builder, "{AS}-{YS}-{UI:X4}-{AS,4}", "as", hValue, 0xABu, "x"));
  }
  ExpectNoLastError();
  EXPECT_EQ("as-ys-00AB-   x", TextA(builder));
  YStringBuilderDisposeA(&builder);
  Y_ASSERT_OK(YStringBuilderInitWithCapacityW(&builder, 64));
  {
    ytest::FailAllocation failNext(1);
    Y_EXPECT_OK(YStringBuilderAppendFormatW(&builder, u"{S}-{WS}", u"s", u"ws"));
  }
  EXPECT_EQ(u"s-ws", TextW(builder));
  YStringBuilderDisposeW(&builder);
  YStringUnref(hValue);
}

// ---- Typical lines ------------------------------------------------------------------------------

TEST(StringFormatLine, ErrorAndCodeLines) {
  HYString hMessage = nullptr;
  HYString hParam = nullptr;
  Y_ASSERT_OK(YStringCreateW(u"pValue is NULL", -1, &hMessage));
  Y_ASSERT_OK(YStringCreateA("pValue", -1, &hParam));
  // The casts match the size-wide placeholders, and the empty S leaves no trace between the
  // message and the full stop.
  EXPECT_FORMAT("[TID: 4711] (-11) pValue is NULL. Param: pValue.", "[TID: {ST}] ({I}) {YS}{S}. Param: {YS}.",
                static_cast<YSizeType>(4711), Y_E_ARGUMENT_NULL, hMessage, u"", hParam);
  // With null strings in every text place the line keeps its fixed parts and closes up around the
  // gaps.
  EXPECT_FORMAT("[TID: 1] (-4) . Param: .", "[TID: {ST}] ({I}) {YS}{S}. Param: {YS}.", static_cast<YSizeType>(1),
                Y_E_OUT_OF_MEMORY, static_cast<HYString>(nullptr), static_cast<const char16_t*>(nullptr),
                static_cast<HYString>(nullptr));
  EXPECT_FORMAT("0x80004005", "0x{UI:H8}", 0x80004005u);
  EXPECT_FORMAT("(1, 2)", "({I}, {I})", 1, 2);
  EXPECT_FORMAT("ProcessId=-1", "ProcessId={SST}", static_cast<YSSizeType>(-1));
  YStringUnref(hMessage);
  YStringUnref(hParam);
}

// ---- Entry points ------------------------------------------------------------------------------

TEST(StringFormatEntry, Checks) {
  HYString hValue = nullptr;
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringFormatA(nullptr, "x"));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"phValue is NULL", u"phValue");
  // Both pointers are null and phValue is reported, which fixes the order of the checks: the
  // output first, then the format.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringFormatW(nullptr, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"phValue is NULL", u"phValue");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringFormat(nullptr, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"phValue is NULL", u"phValue");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringFormatA(&hValue, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"szFormat is NULL", u"szFormat");
  EXPECT_EQ(nullptr, hValue);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringBuilderAppendFormatW(nullptr, u"x"));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pStringBuilder is NULL", u"pStringBuilder");
  // Here too the builder is checked before the format string. A null format string alone is no
  // error for this family, as FormatOfAString shows.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringBuilderAppendFormatStringA(nullptr, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pStringBuilder is NULL", u"pStringBuilder");
  YStringBuilder builder;
  Y_ASSERT_OK(YStringBuilderInitA(&builder));
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringBuilderAppendFormatA(&builder, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"szFormat is NULL", u"szFormat");
  YStringBuilderDisposeA(&builder);
}

// A va_list carried in a struct: on Windows va_list has attributes a template argument drops.
struct ArgList {
  va_list list;
};

// Any function taking a va_list, called with the arguments after the first.
template <class Call>
YResult WithArgList(Call call, int last, ...) {
  // The last parameter exists only because va_start needs a named one before the ellipsis; its
  // value is unused. It is an int because a type changed by the default promotions is not allowed
  // in that place.
  ArgList args;
  va_start(args.list, last);
  YResult result = call(args);
  va_end(args.list);
  return result;
}

// The argument-list forms check their pointers as the variadic forms do.
TEST(StringFormatEntry, ArgumentListFormsCheckTheirPointers) {
  YStringBuilder builder;
  Y_ASSERT_OK(YStringBuilderInitW(&builder));
  HYString hValue = nullptr;
  struct Case {
    const char* name;
    // Some of these lambdas capture the local builder or handle and some capture nothing;
    // std::function lets both kinds share one table.
    std::function<YResult(ArgList&)> call;
    const char16_t* message;
  };
  const Case cases[] = {
      {"ToBuilderA", [](ArgList& a) { return YStringFormatToBuilderA(nullptr, "x", a.list); }, u"pStringBuilder is NULL"},
      {"ToBuilderW", [&](ArgList& a) { return YStringFormatToBuilderW(&builder, nullptr, a.list); }, u"szFormat is NULL"},
      {"ArgsA", [](ArgList& a) { return YStringFormatArgsA(nullptr, "x", a.list); }, u"phValue is NULL"},
      {"ArgsW", [&](ArgList& a) { return YStringFormatArgsW(&hValue, nullptr, a.list); }, u"szFormat is NULL"},
      {"Args", [](ArgList& a) { return YStringFormatArgs(nullptr, nullptr, a.list); }, u"phValue is NULL"},
      {"AppendArgsA", [](ArgList& a) { return YStringBuilderAppendFormatArgsA(nullptr, "x", a.list); },
       u"pStringBuilder is NULL"},
      {"AppendArgsW", [&](ArgList& a) { return YStringBuilderAppendFormatArgsW(&builder, nullptr, a.list); },
       u"szFormat is NULL"},
      {"AppendStringArgsA", [](ArgList& a) { return YStringBuilderAppendFormatStringArgsA(nullptr, nullptr, a.list); },
       u"pStringBuilder is NULL"},
      {"AppendStringArgsW", [](ArgList& a) { return YStringBuilderAppendFormatStringArgsW(nullptr, nullptr, a.list); },
       u"pStringBuilder is NULL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Y_E_ARGUMENT_NULL, WithArgList(c.call, 0, 1));
    std::u16string parameter(c.message);
    // Cutting the 8 units of " is NULL" leaves the parameter's name: "phValue is NULL" has 15
    // units, so 7 remain, "phValue". Each message in the table must end that way.
    parameter.resize(parameter.size() - std::char_traits<char16_t>::length(u" is NULL"));
    ExpectLastError(Y_E_ARGUMENT_NULL, c.message, parameter.c_str());
  }
  EXPECT_EQ(nullptr, hValue);
  YStringBuilderDisposeW(&builder);
}

// The argument-list forms into a builder report the format's failures, and
// the char forms the failures of making a format's char form, as the
// variadic forms do.
TEST(StringFormatEntry, ArgumentListFormsReportTheFormatsFailures) {
  HYString hBrace = nullptr;
  Y_ASSERT_OK(YStringCreateA("}", -1, &hBrace));
  HYString hTyped = nullptr;
  Y_ASSERT_OK(YStringCreateA("{V}", -1, &hTyped));
  // U+0100 is expected to have no char form, and 0xDC00 below is a low surrogate without its high
  // half. They fail differently when a char format is made, with a system error and with an
  // invalid UTF-16 error. The arrays spell out code units because an escape in a literal cannot
  // name a surrogate.
  const YWChar unmapped[] = {0x0100, 0};
  HYString hUnmapped = nullptr;
  Y_ASSERT_OK(YStringCreateW(unmapped, -1, &hUnmapped));
  const YWChar lone[] = {0xDC00, 0};
  HYString hLone = nullptr;
  Y_ASSERT_OK(YStringCreateW(lone, -1, &hLone));
  struct Case {
    const char* name;
    std::function<YResult(YStringBuilder*, ArgList&)> call;
    YResult code;
    const char16_t* message;
  };
  const char16_t* kBrace = u"Unexpected right brace found in format string";
  const char16_t* kNoType = u"NULL YTypeOfProc in format arguments";
  const Case cases[] = {
      {"ToBuilderA", [](YStringBuilder* b, ArgList& a) { return YStringFormatToBuilderA(b, "}", a.list); },
       Y_E_ARGUMENT_FORMAT, kBrace},
      {"ToBuilderW", [](YStringBuilder* b, ArgList& a) { return YStringFormatToBuilderW(b, u"}", a.list); },
       Y_E_ARGUMENT_FORMAT, kBrace},
      {"ToBuilderA typed", [](YStringBuilder* b, ArgList& a) { return YStringFormatToBuilderA(b, "{V}", a.list); },
       Y_E_INVALID_ARGUMENT, kNoType},
      {"ToBuilderW typed", [](YStringBuilder* b, ArgList& a) { return YStringFormatToBuilderW(b, u"{V}", a.list); },
       Y_E_INVALID_ARGUMENT, kNoType},
      {"AppendStringArgsA",
       [&](YStringBuilder* b, ArgList& a) { return YStringBuilderAppendFormatStringArgsA(b, hBrace, a.list); },
       Y_E_ARGUMENT_FORMAT, kBrace},
      {"AppendStringArgsW",
       [&](YStringBuilder* b, ArgList& a) { return YStringBuilderAppendFormatStringArgsW(b, hBrace, a.list); },
       Y_E_ARGUMENT_FORMAT, kBrace},
      {"AppendStringArgsA typed",
       [&](YStringBuilder* b, ArgList& a) { return YStringBuilderAppendFormatStringArgsA(b, hTyped, a.list); },
       Y_E_INVALID_ARGUMENT, kNoType},
      {"AppendStringArgsW typed",
       [&](YStringBuilder* b, ArgList& a) { return YStringBuilderAppendFormatStringArgsW(b, hTyped, a.list); },
       Y_E_INVALID_ARGUMENT, kNoType},
      {"AppendStringArgsA unmapped",
       [&](YStringBuilder* b, ArgList& a) { return YStringBuilderAppendFormatStringArgsA(b, hUnmapped, a.list); },
       Y_E_WIN32_ERROR, nullptr},
      {"AppendStringArgsA unpaired",
       [&](YStringBuilder* b, ArgList& a) { return YStringBuilderAppendFormatStringArgsA(b, hLone, a.list); },
       Y_E_ARGUMENT_FORMAT, u"Invalid UTF-16 LE char"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    YStringBuilder builder;
    Y_ASSERT_OK(YStringBuilderInitW(&builder));
    // One null type function is passed for every case. The V formats fetch it and are refused; the
    // brace and conversion cases fail without needing an argument.
    EXPECT_EQ(c.code, WithArgList([&](ArgList& a) { return c.call(&builder, a); }, 0,
                                  static_cast<YTypeOfProc>(nullptr)));
    ExpectLastError(c.code, c.message, nullptr);
    YStringBuilderDisposeW(&builder);
  }
  // The lambdas in the table captured these handles by reference, so they are released only after
  // the loop has run every case.
  YStringUnref(hBrace);
  YStringUnref(hTyped);
  YStringUnref(hUnmapped);
  YStringUnref(hLone);
}

TEST(StringFormatEntry, FailedFormatLeavesTheHandle) {
  // The handle's own address serves as a recognisable non-null value. It is only compared, never
  // used as a string, and finding it unchanged shows that a failed format did not write the
  // output.
  HYString hValue = reinterpret_cast<HYString>(&hValue);
  EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YStringFormatA(&hValue, "{I", 1));
  ycore::ErrorClearLast();
  EXPECT_EQ(reinterpret_cast<HYString>(&hValue), hValue);
  EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YStringFormatW(&hValue, u"}", 1));
  ycore::ErrorClearLast();
  EXPECT_EQ(reinterpret_cast<HYString>(&hValue), hValue);
}

TEST(StringFormatEntry, FormatOfAString) {
  HYString hCharFormat = nullptr;
  HYString hWideFormat = nullptr;
  Y_ASSERT_OK(YStringCreateA("{AS}={I}", -1, &hCharFormat));
  Y_ASSERT_OK(YStringCreateW(u"{S}={I}", -1, &hWideFormat));
  HYString hValue = nullptr;
  // YStringFormat picks the engine from the format string's own form: a char format makes a char
  // string and a wide format makes a wide one. The placeholders still decide the width of the
  // arguments.
  Y_ASSERT_OK(YStringFormat(&hValue, hCharFormat, "a", 1));
  EXPECT_TRUE(YStringHasBufferA(hValue));
  EXPECT_FALSE(YStringHasBufferW(hValue));
  EXPECT_EQ("a=1", TextA(hValue));
  YStringUnref(hValue);
  Y_ASSERT_OK(YStringFormat(&hValue, hWideFormat, u"b", 2));
  EXPECT_TRUE(YStringHasBufferW(hValue));
  EXPECT_EQ(u"b=2", ytest::TextW(hValue));
  YStringUnref(hValue);
  // A null format string succeeds and gives a null or empty string.
  Y_ASSERT_OK(YStringFormat(&hValue, nullptr));
  EXPECT_TRUE(YStringIsNullOrEmpty(hValue));
  YStringUnref(hValue);

  HYString hBad = nullptr;
  Y_ASSERT_OK(YStringCreateA("{Z}", -1, &hBad));
  // The output starts as a second copy of the hBad handle without a reference of its own. On
  // failure YStringFormat sets it to null, where YStringFormatA leaves the handle alone, so only
  // hBad is released.
  hValue = hBad;
  EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YStringFormat(&hValue, hBad, 1));
  ExpectLastError(Y_E_ARGUMENT_FORMAT, u"Invalid format type in format string", nullptr);
  EXPECT_EQ(nullptr, hValue);
  YStringUnref(hBad);

  YStringBuilder builder;
  Y_ASSERT_OK(YStringBuilderInitW(&builder));
  // Unlike YStringFormat, the builder functions fix the engine by their name: a char format is
  // converted for the W form and a wide one for the A form. A null format appends nothing.
  Y_ASSERT_OK(YStringBuilderAppendFormatStringW(&builder, hCharFormat, "x", 3));
  Y_ASSERT_OK(YStringBuilderAppendFormatStringW(&builder, nullptr));
  EXPECT_EQ(u"x=3", TextW(builder));
  YStringBuilderDisposeW(&builder);
  Y_ASSERT_OK(YStringBuilderInitA(&builder));
  Y_ASSERT_OK(YStringBuilderAppendFormatStringA(&builder, hWideFormat, u"y", 4));
  EXPECT_EQ("y=4", TextA(builder));
  YStringBuilderDisposeA(&builder);
  YStringUnref(hCharFormat);
  YStringUnref(hWideFormat);
}

void AppendTwice(YStringBuilder* pBuilder, const char* szFormat, ...) {
  va_list args;
  va_start(args, szFormat);
  // The engine copies the list, so the caller's list is still at the start.
  Y_EXPECT_OK(YStringFormatToBuilderA(pBuilder, szFormat, args));
  // This call must find 7 and "s" again. Had the first call advanced the caller's list, this one
  // would read past the last argument.
  Y_EXPECT_OK(YStringFormatToBuilderA(pBuilder, szFormat, args));
  va_end(args);
}

TEST(StringFormatEntry, EnginesAppendToTheBuilder) {
  YStringBuilder builder;
  // The starting ">" shows that the engine adds after existing text and does not replace it.
  Y_ASSERT_OK(YStringBuilderInitFromCharsA(&builder, ">", -1));
  AppendTwice(&builder, "[{I}{AS}]", 7, "s");
  EXPECT_EQ(">[7s][7s]", TextA(builder));
  YStringBuilderDisposeA(&builder);
}

TEST(StringFormatEntry, BuilderFailureStopsTheScan) {
  YStringBuilder builder;
  Y_ASSERT_OK(YStringBuilderInitExA(&builder, 4, 4, 0));
  // The padded number is "  1", which would make five characters where four fit. The two spaces
  // still go in and the digit does not, so padding and digits are appended as separate pieces and
  // the text stops at "ab  ".
  EXPECT_EQ(Y_E_NOT_SUPPORTED, YStringBuilderAppendFormatA(&builder, "ab{I,3}", 1));
  ExpectLastError(Y_E_NOT_SUPPORTED, u"YStringBuilder is not growable", nullptr);
  EXPECT_EQ("ab  ", TextA(builder));
  YStringBuilderDisposeA(&builder);
}

}  // namespace
