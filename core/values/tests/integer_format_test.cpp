// Tests of integer formatting: every type's bounds and notations, precision,
// sign and padding rules, character code with its hexadecimal fallback, the
// pointer's general notation, the three ways of delivery (buffer, measuring,
// YString) in both character forms, and the failures.
#include "core/values.h"
#include "core/runtime/tests/test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace {

using ytest::ExpectLastError;
using ytest::ExpectNoLastError;

// The order is tied to the table in KindName, which is indexed by the enumerator's number. A new
// kind also needs a case in FormatA and FormatW and an entry in the list of
// BadFormatsFailInEveryCore.
enum class Kind { UInt8, Int8, UInt16, Int16, UInt32, Int32, UInt64, Int64, SizeType, SSizeType, Pointer, Result };

const char* KindName(Kind kind) {
  constexpr const char* kNames[] = {"YUInt8",    "YInt8",      "YUInt16", "YInt16",  "YUInt32", "YInt32",
                                    "YUInt64",   "YInt64",     "YSizeType", "YSSizeType", "YPointer", "YResult"};
  return kNames[static_cast<int>(kind)];
}

// Calls the core of the kind; the value travels as its 64-bit pattern.
YResult FormatA(Kind kind, YUInt64 v, const YAChar* f, YAChar* s, YInt32 n, HYString* ph) {
  // The cast to the target type keeps the low bits and so brings back the sign: 0xFFFFFFFFFFFFFF80
  // becomes -128 as YInt8.
  switch (kind) {
    case Kind::UInt8: return YUInt8ToStringExA(static_cast<YUInt8>(v), f, s, n, ph);
    case Kind::Int8: return YInt8ToStringExA(static_cast<YInt8>(v), f, s, n, ph);
    case Kind::UInt16: return YUInt16ToStringExA(static_cast<YUInt16>(v), f, s, n, ph);
    case Kind::Int16: return YInt16ToStringExA(static_cast<YInt16>(v), f, s, n, ph);
    case Kind::UInt32: return YUInt32ToStringExA(static_cast<YUInt32>(v), f, s, n, ph);
    case Kind::Int32: return YInt32ToStringExA(static_cast<YInt32>(v), f, s, n, ph);
    case Kind::UInt64: return YUInt64ToStringExA(v, f, s, n, ph);
    case Kind::Int64: return YInt64ToStringExA(static_cast<YInt64>(v), f, s, n, ph);
    case Kind::SizeType: return YSizeTypeToStringExA(static_cast<YSizeType>(v), f, s, n, ph);
    case Kind::SSizeType: return YSSizeTypeToStringExA(static_cast<YSSizeType>(v), f, s, n, ph);
    case Kind::Pointer:
      // An integer turns into a pointer by way of uintptr_t, the integer type made to hold a
      // pointer's bits.
      return YPointerToStringExA(reinterpret_cast<YPointer>(static_cast<std::uintptr_t>(v)), f, s, n, ph);
    case Kind::Result: return YResultToStringExA(static_cast<YResult>(v), f, s, n, ph);
  }
  // Reached only for a number outside the enumeration, since every kind returns from its case.
  return Y_E_OPERATION_FAILED;
}

// The wide twin of FormatA. Both need the same cases and casts, as the tests feed one table
// through the two of them.
YResult FormatW(Kind kind, YUInt64 v, const YWChar* f, YWChar* s, YInt32 n, HYString* ph) {
  switch (kind) {
    case Kind::UInt8: return YUInt8ToStringExW(static_cast<YUInt8>(v), f, s, n, ph);
    case Kind::Int8: return YInt8ToStringExW(static_cast<YInt8>(v), f, s, n, ph);
    case Kind::UInt16: return YUInt16ToStringExW(static_cast<YUInt16>(v), f, s, n, ph);
    case Kind::Int16: return YInt16ToStringExW(static_cast<YInt16>(v), f, s, n, ph);
    case Kind::UInt32: return YUInt32ToStringExW(static_cast<YUInt32>(v), f, s, n, ph);
    case Kind::Int32: return YInt32ToStringExW(static_cast<YInt32>(v), f, s, n, ph);
    case Kind::UInt64: return YUInt64ToStringExW(v, f, s, n, ph);
    case Kind::Int64: return YInt64ToStringExW(static_cast<YInt64>(v), f, s, n, ph);
    case Kind::SizeType: return YSizeTypeToStringExW(static_cast<YSizeType>(v), f, s, n, ph);
    case Kind::SSizeType: return YSSizeTypeToStringExW(static_cast<YSSizeType>(v), f, s, n, ph);
    case Kind::Pointer:
      return YPointerToStringExW(reinterpret_cast<YPointer>(static_cast<std::uintptr_t>(v)), f, s, n, ph);
    case Kind::Result: return YResultToStringExW(static_cast<YResult>(v), f, s, n, ph);
  }
  return Y_E_OPERATION_FAILED;
}

std::u16string Widen(const std::string& s) {
  std::u16string out;
  // The step through unsigned char keeps the byte 0xFF as the unit 0x00FF. Sign extension would
  // give 0xFFFF and break the character code rows with such bytes.
  for (char c : s) out.push_back(static_cast<unsigned char>(c));
  return out;
}

// Sign-extends to 64 bits, so the cast in FormatA or FormatW recovers the same number: Bits(-5)
// cast to YInt32 is -5 again.
constexpr YUInt64 Bits(YInt64 value) { return static_cast<YUInt64>(value); }

struct FormatCase {
  Kind kind;
  YUInt64 value;
  const char* format;  // NULL: the default format
  // A std::string and not a char pointer, because a text may contain a zero character: 0x0100
  // under C gives the bytes 0 and 1.
  std::string expected;
};

std::string Repeat(char c, int n) { return std::string(static_cast<size_t>(n), c); }

// X, O and B show the bits of the value's own width, so + adds nothing. In octal the 32 ones of a
// YInt32 make ten groups of three and two bits over, hence 3 and ten 7s; 64 ones leave one bit
// over, hence 1 and twenty-one 7s. Character code puts the lowest byte first, so 0x44434241 is
// "ABCD", and ^ reverses that. 0x41 as YUInt32 has a zero top byte, so it falls back to
// "00000041", where the precision 5 has no effect.
const FormatCase kCases[] = {
    // Bounds of every width, default format.
    {Kind::UInt8, 0, nullptr, "0"},
    {Kind::UInt8, 255, nullptr, "255"},
    {Kind::Int8, Bits(INT8_MIN), nullptr, "-128"},
    {Kind::Int8, 127, nullptr, "127"},
    {Kind::UInt16, 65535, nullptr, "65535"},
    {Kind::Int16, Bits(INT16_MIN), nullptr, "-32768"},
    {Kind::Int16, 32767, nullptr, "32767"},
    {Kind::UInt32, UINT32_MAX, nullptr, "4294967295"},
    {Kind::Int32, Bits(INT32_MIN), nullptr, "-2147483648"},
    {Kind::Int32, INT32_MAX, nullptr, "2147483647"},
    {Kind::UInt64, UINT64_MAX, nullptr, "18446744073709551615"},
    {Kind::Int64, Bits(INT64_MIN), nullptr, "-9223372036854775808"},
    {Kind::Int64, INT64_MAX, nullptr, "9223372036854775807"},
    {Kind::SizeType, UINT64_MAX, nullptr, "18446744073709551615"},
    {Kind::SSizeType, Bits(INT64_MIN), nullptr, "-9223372036854775808"},
    {Kind::SSizeType, Bits(-1), "X", "FFFFFFFFFFFFFFFF"},
    {Kind::Int32, 1234567890, "G", "1234567890"},
    {Kind::UInt64, 10000000000000000000ull, "D", "10000000000000000000"},
    {Kind::Int64, Bits(-100), "D", "-100"},
    // Bit patterns of the minimums and of -1.
    {Kind::Int8, Bits(INT8_MIN), "X", "80"},
    {Kind::Int8, Bits(INT8_MIN), "O", "200"},
    {Kind::Int8, Bits(INT8_MIN), "B", "10000000"},
    {Kind::Int8, Bits(INT8_MIN), "X+", "80"},
    {Kind::Int8, Bits(-1), "X", "FF"},
    {Kind::Int16, Bits(INT16_MIN), "X", "8000"},
    {Kind::Int32, Bits(INT32_MIN), "X", "80000000"},
    {Kind::Int64, Bits(INT64_MIN), "X", "8000000000000000"},
    {Kind::Int32, Bits(-1), "X", "FFFFFFFF"},
    {Kind::Int32, Bits(-1), "x", "ffffffff"},
    {Kind::Int32, Bits(-1), "H", "FFFFFFFF"},
    {Kind::Int32, Bits(-1), "h", "ffffffff"},
    {Kind::Int32, Bits(-1), "O+", "37777777777"},
    {Kind::Int64, Bits(-1), "O", "1" + Repeat('7', 21)},
    {Kind::UInt32, UINT32_MAX, "o", "37777777777"},
    {Kind::UInt64, UINT64_MAX, "B", Repeat('1', 64)},
    {Kind::UInt64, UINT64_MAX, "B99", Repeat('0', 35) + Repeat('1', 64)},
    {Kind::UInt16, 0xABCD, "X", "ABCD"},
    {Kind::UInt16, 0xABCD, "x2", "abcd"},
    {Kind::UInt32, 0xAB, "X4", "00AB"},
    {Kind::UInt32, 0, "X", "0"},
    {Kind::UInt32, 0, "B", "0"},
    {Kind::UInt32, 5, "B+", "101"},
    {Kind::UInt32, 8, "O3", "010"},
    // Decimal: precision is a minimum digit count, the sign stands before it.
    {Kind::Int32, Bits(-5), "D", "-5"},
    {Kind::Int32, Bits(-5), "D3", "-005"},
    {Kind::Int32, Bits(-5), "D3+", "-005"},
    {Kind::Int32, 5, "D3+", "+005"},
    {Kind::Int32, 0, "D+", "+0"},
    {Kind::Int32, 0, "D0", "0"},
    {Kind::Int32, 0, nullptr, "0"},
    {Kind::Int32, 0, "", "0"},
    {Kind::Int32, 12345, "D3", "12345"},
    {Kind::Int32, Bits(-7), "g", "-7"},
    {Kind::UInt32, 5, "F2", "05"},
    {Kind::UInt32, 5, "P", "5"},
    {Kind::UInt32, 5, "P+", "+5"},
    {Kind::UInt32, 5, "G+", "+5"},
    {Kind::UInt32, 5, "D!%<>^=~", "5"},
    {Kind::UInt8, 7, "D+", "+7"},
    {Kind::Int64, Bits(INT64_MIN), "D99+", "-" + Repeat('0', 80) + "9223372036854775808"},
    {Kind::Int64, 1, "D99", Repeat('0', 98) + "1"},
    {Kind::UInt64, UINT64_MAX, "X99", Repeat('0', 83) + Repeat('F', 16)},
    // Character code: characters when the top byte is set, else hexadecimal.
    {Kind::UInt8, 65, "C", "A"},
    {Kind::UInt8, 65, "C3", "00A"},
    {Kind::UInt8, 65, "C+", "A"},
    {Kind::UInt8, 0, "C", "00"},
    {Kind::UInt8, 0, "C5", "00"},
    {Kind::Int8, Bits(-1), "C", "\xFF"},
    {Kind::UInt32, 0x44434241, "C", "ABCD"},
    {Kind::UInt32, 0x44434241, "C^", "DCBA"},
    {Kind::UInt32, 0x44434241, "C6", "00ABCD"},
    {Kind::UInt32, 0x00ABCDEF, "C", "00ABCDEF"},
    {Kind::UInt32, 0x00ABCDEF, "c", "00abcdef"},
    {Kind::UInt32, 0x41, "C5", "00000041"},
    {Kind::UInt16, 0x0100, "C", std::string("\0\x01", 2)},
    {Kind::UInt16, 0x0100, "C^", std::string("\x01\0", 2)},
    {Kind::UInt16, 0x00FF, "C", "00FF"},
    {Kind::Int16, 0x4142, "C", "BA"},
    {Kind::Int16, 0x4142, "C^", "AB"},
    {Kind::UInt64, 0x4847464544434241ull, "C", "ABCDEFGH"},
    {Kind::UInt64, 0x4847464544434241ull, "C^", "HGFEDCBA"},
    {Kind::UInt64, 0x00FFFFFFFFFFFFFFull, "C", "00FFFFFFFFFFFFFF"},
    {Kind::Int64, Bits(-1), "C", Repeat('\xFF', 8)},
    // Pointer: general notation is 16 hexadecimal digits, decimal is signed.
    {Kind::Pointer, 0x1234, nullptr, "0000000000001234"},
    {Kind::Pointer, 0x1234, "", "0000000000001234"},
    {Kind::Pointer, 0x1234, "G4", "1234"},
    {Kind::Pointer, 0x1234, "G0", "1234"},
    {Kind::Pointer, 0x1234, "G+", "0000000000001234"},
    {Kind::Pointer, 0x1234, "D", "4660"},
    {Kind::Pointer, 0x1234, "D+", "+4660"},
    {Kind::Pointer, 0xAB, "G", "00000000000000AB"},
    {Kind::Pointer, 0xAB, "g", "00000000000000ab"},
    {Kind::Pointer, 0, nullptr, "0000000000000000"},
    {Kind::Pointer, UINT64_MAX, nullptr, "FFFFFFFFFFFFFFFF"},
    {Kind::Pointer, 0x8000000000000000ull, "D", "-9223372036854775808"},
    {Kind::Pointer, UINT64_MAX, "D", "-1"},
    {Kind::Pointer, 0x1234, "X", "1234"},
    // YResult prints through the YInt32 core (its length is checked apart).
    {Kind::Result, Bits(-13), nullptr, "-13"},
    {Kind::Result, Bits(-1), "X", "FFFFFFFF"},
};

// Every row is first measured without a buffer and then written into one of exactly the measured
// length, so the two calls have to agree.
TEST(IntegerFormat, BufferTexts) {
  for (const FormatCase& c : kCases) {
    // The trace shows the 64-bit pattern, so a row for -1 appears as 18446744073709551615.
    SCOPED_TRACE(std::string(KindName(c.kind)) + " " + std::to_string(c.value) + " \"" +
                 (c.format ? c.format : "(null)") + "\"");
    const YInt32 length = static_cast<YInt32>(c.expected.size());
    // The YResult cores give Y_OK where the others give the length, so only the text can be
    // checked for these rows.
    const bool isResult = c.kind == Kind::Result;
    // Large enough for every row: the longest has 100 units, a sign and 99 digits.
    char buffer[128];
    EXPECT_EQ(isResult ? Y_OK : length, FormatA(c.kind, c.value, c.format, nullptr, 0, nullptr));
    // The size is the bare text length, with no room for a terminator, and that has to be enough.
    EXPECT_EQ(isResult ? Y_OK : length, FormatA(c.kind, c.value, c.format, buffer, length, nullptr));
    // Built with an explicit length, because the buffer has no terminator and some texts contain
    // zero characters.
    EXPECT_EQ(c.expected, std::string(buffer, static_cast<size_t>(length)));
    ExpectNoLastError();
  }
}

TEST(IntegerFormat, WideTextsAreTheCharTextsUnitForUnit) {
  for (const FormatCase& c : kCases) {
    SCOPED_TRACE(std::string(KindName(c.kind)) + " " + std::to_string(c.value) + " \"" +
                 (c.format ? c.format : "(null)") + "\"");
    const std::u16string expected = Widen(c.expected);
    const YInt32 length = static_cast<YInt32>(expected.size());
    const bool isResult = c.kind == Kind::Result;
    // Holds the widened format for as long as szFormat points into it. For a NULL format it is
    // empty, and the next line passes a real NULL, so that the NULL and "" rows stay distinct.
    const std::u16string format = c.format ? Widen(c.format) : std::u16string();
    const YWChar* szFormat = c.format ? format.c_str() : nullptr;
    YWChar buffer[128];
    EXPECT_EQ(isResult ? Y_OK : length, FormatW(c.kind, c.value, szFormat, nullptr, 0, nullptr));
    EXPECT_EQ(isResult ? Y_OK : length, FormatW(c.kind, c.value, szFormat, buffer, length, nullptr));
    EXPECT_TRUE(expected == std::u16string(buffer, static_cast<size_t>(length)));
    ExpectNoLastError();
  }
}

// Delivers every row as a YString, from the char core and from the wide core, and reads each one
// back in its own character form.
TEST(IntegerFormat, StringTexts) {
  for (const FormatCase& c : kCases) {
    SCOPED_TRACE(std::string(KindName(c.kind)) + " " + std::to_string(c.value) + " \"" +
                 (c.format ? c.format : "(null)") + "\"");
    HYString hValue = nullptr;
    // When a string handle is asked for, the buffer plays no part: size 0 is no error here, and
    // the marker has to survive.
    char ignored[1] = {'#'};
    Y_ASSERT_OK(FormatA(c.kind, c.value, c.format, ignored, 0, &hValue));
    EXPECT_EQ('#', ignored[0]);
    YInt32 length = -1;
    const YAChar* text = nullptr;
    Y_ASSERT_OK(YStringGetBufferA(hValue, &length, &text));
    // The text is compared before the string is released, since the pointer refers to the string's
    // own storage.
    EXPECT_EQ(c.expected, std::string(text, static_cast<size_t>(length)));
    YStringUnref(hValue);

    const std::u16string format = c.format ? Widen(c.format) : std::u16string();
    hValue = nullptr;
    Y_ASSERT_OK(FormatW(c.kind, c.value, c.format ? format.c_str() : nullptr, nullptr, 0, &hValue));
    const YWChar* wideText = nullptr;
    Y_ASSERT_OK(YStringGetBufferW(hValue, &length, &wideText));
    EXPECT_TRUE(Widen(c.expected) == std::u16string(wideText, static_cast<size_t>(length)));
    YStringUnref(hValue);
    ExpectNoLastError();
  }
}

// A NULL buffer means measuring, whatever the size says. With a buffer the size has to cover the
// whole text, or the call fails and writes nothing.
TEST(IntegerFormat, MeasuringAndBufferSize) {
  char buffer[8];
  EXPECT_EQ(3, YUInt8ToStringExA(255, "D", nullptr, 0, nullptr));
  // A negative size is ignored while measuring, but is refused below as soon as there is a buffer.
  EXPECT_EQ(3, YUInt8ToStringExA(255, "D", nullptr, -5, nullptr));
  EXPECT_EQ(3, YUInt8ToStringExA(255, "D", buffer, 3, nullptr));
  EXPECT_EQ("255", std::string(buffer, 3));
  ExpectNoLastError();

  // Wipes out the "255" written above, so the later comparison with eight '#' shows that the
  // failing calls wrote nothing.
  std::memset(buffer, '#', sizeof buffer);
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YUInt8ToStringExA(255, "D", buffer, 2, nullptr));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"valueLength is insufficient", u"valueLength");
  EXPECT_EQ(std::string(8, '#'), std::string(buffer, 8));
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YUInt8ToStringExA(255, "D", buffer, -1, nullptr));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"valueLength is insufficient", u"valueLength");
  // Even the shortest text, "0", needs one unit, so size 0 with a buffer is a failure and not a
  // request to measure.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YInt32ToStringExA(0, nullptr, buffer, 0, nullptr));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"valueLength is insufficient", u"valueLength");
  EXPECT_EQ(std::string(8, '#'), std::string(buffer, 8));

  YWChar wide[4] = {u'#', u'#', u'#', u'#'};
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YInt64ToStringExW(-10, nullptr, wide, 2, nullptr));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"valueLength is insufficient", u"valueLength");
  EXPECT_EQ(u'#', wide[0]);
  // Three units go into a buffer of four. The '#' that remains in the last place shows that no
  // terminator is added.
  EXPECT_EQ(3, YInt64ToStringExW(-10, nullptr, wide, 4, nullptr));
  EXPECT_TRUE(std::u16string(u"-10#") == std::u16string(wide, 4));

  // The largest text is 100 units.
  char large[100];
  // The precision has at most two digits, so 99 digits and a sign are the limit. The number's 19
  // digits get 80 zeros in front: 1 + 80 + 19 = 100.
  EXPECT_EQ(100, YInt64ToStringExA(INT64_MIN, "D99+", large, 100, nullptr));
  EXPECT_EQ(100, YInt32ToStringExA(1, "D99+", nullptr, 0, nullptr));
  // A negative number has its sign without the + modifier, so this too comes to 1 + 99 units.
  EXPECT_EQ(100, YInt8ToStringExW(-1, u"D99", nullptr, 0, nullptr));
  ExpectNoLastError();
}

TEST(IntegerFormat, ResultCoresReturnOkInPlaceOfTheLength) {
  char buffer[4];
  Y_EXPECT_OK(YResultToStringExA(-13, nullptr, buffer, 3, nullptr));
  EXPECT_EQ("-13", std::string(buffer, 3));
  // Measuring succeeds but gives no length, so a caller of the YResult cores can't size a buffer
  // from the return value.
  Y_EXPECT_OK(YResultToStringExA(-13, nullptr, nullptr, 0, nullptr));
  YWChar wide[4];
  // 255 in small hexadecimal digits is "ff", which fits the two units exactly.
  Y_EXPECT_OK(YResultToStringExW(255, u"x", wide, 2, nullptr));
  EXPECT_TRUE(std::u16string(u"ff") == std::u16string(wide, 2));
  ExpectNoLastError();
  // Failures still come back as error codes, and the size rule is the same as for the other cores:
  // "-13" needs three units.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YResultToStringExA(-13, nullptr, buffer, 2, nullptr));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"valueLength is insufficient", u"valueLength");
  EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YResultToStringExW(1, u"E", wide, 4, nullptr));
  ExpectLastError(Y_E_ARGUMENT_FORMAT, u"Invalid integer number format string", u"szFormat");
}

struct BadFormatCase {
  const char* format;
  const char16_t* message;
  // NULL when the error names no parameter, as for an unknown format or modifier character.
  const char16_t* paramName;
};

// E is a known number format that integers don't support, so its error names szFormat, whereas Z
// is no format at all. In "D123" the precision ends after two digits, and the 3 is then rejected
// as a modifier. Blanks are not skipped on either side.
const BadFormatCase kBadFormats[] = {
    {"E", u"Invalid integer number format string", u"szFormat"},
    {"e3+", u"Invalid integer number format string", u"szFormat"},
    {"Z", u"Invalid number format character in format string", nullptr},
    {" D", u"Invalid number format character in format string", nullptr},
    {"D ", u"Invalid number format modifier character in format string", nullptr},
    {"D123", u"Invalid number format modifier character in format string", nullptr},
};

TEST(IntegerFormat, BadFormatsFailInEveryCore) {
  // A list written by hand: a kind that is added to the enumeration is tested here only once it is
  // added to this line as well.
  const Kind kinds[] = {Kind::UInt8,  Kind::Int8,     Kind::UInt16,    Kind::Int16,   Kind::UInt32, Kind::Int32,
                        Kind::UInt64, Kind::Int64,    Kind::SizeType,  Kind::SSizeType, Kind::Pointer, Kind::Result};
  for (const BadFormatCase& c : kBadFormats) {
    for (Kind kind : kinds) {
      SCOPED_TRACE(std::string(KindName(kind)) + " \"" + c.format + "\"");
      // Seven '#' and the terminator fill the eight units. The buffer would hold the text "1", so
      // the format is the sole reason for the failure.
      char buffer[8] = "#######";
      EXPECT_EQ(Y_E_ARGUMENT_FORMAT, FormatA(kind, 1, c.format, buffer, 8, nullptr));
      ExpectLastError(Y_E_ARGUMENT_FORMAT, c.message, c.paramName);
      EXPECT_EQ('#', buffer[0]);
      const std::u16string format = Widen(c.format);
      // Only the first unit is set to '#' and the rest are zero, which suffices because the check
      // below looks at the first unit alone.
      YWChar wide[8] = {u'#'};
      EXPECT_EQ(Y_E_ARGUMENT_FORMAT, FormatW(kind, 1, format.c_str(), wide, 8, nullptr));
      ExpectLastError(Y_E_ARGUMENT_FORMAT, c.message, c.paramName);
      EXPECT_EQ(u'#', wide[0]);
    }
  }
}

TEST(IntegerFormat, FailureStoresNullHandle) {
  // Any value but NULL will do here, as it is compared and not followed. It is set again before
  // every call, because the call before has just stored NULL.
  HYString hValue = reinterpret_cast<HYString>(&hValue);
  EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YInt32ToStringExA(1, "E", nullptr, 0, &hValue));
  EXPECT_EQ(nullptr, hValue);
  ExpectLastError(Y_E_ARGUMENT_FORMAT, u"Invalid integer number format string", u"szFormat");

  hValue = reinterpret_cast<HYString>(&hValue);
  // The NULL pointer is an ordinary value to format, shown as sixteen zeros by default, so the
  // failure comes from the format Q.
  EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YPointerToStringExW(nullptr, u"Q", nullptr, 0, &hValue));
  EXPECT_EQ(nullptr, hValue);
  ExpectLastError(Y_E_ARGUMENT_FORMAT, u"Invalid number format character in format string", nullptr);

  hValue = reinterpret_cast<HYString>(&hValue);
  EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YResultToStringExA(1, "D!?", nullptr, 0, &hValue));
  EXPECT_EQ(nullptr, hValue);
  ExpectLastError(Y_E_ARGUMENT_FORMAT, u"Invalid number format modifier character in format string", nullptr);

  // The string cannot be created: its code passes through.
  hValue = reinterpret_cast<HYString>(&hValue);
  {
    // The guard lives in a block of its own, so the forced failure ends before the checks that
    // follow, which may need memory themselves.
    ytest::FailAllocation fail(1);
    EXPECT_EQ(Y_E_OUT_OF_MEMORY, YUInt64ToStringExA(42, nullptr, nullptr, 0, &hValue));
  }
  EXPECT_EQ(nullptr, hValue);
  ExpectLastError(Y_E_OUT_OF_MEMORY, nullptr, nullptr);
  hValue = reinterpret_cast<HYString>(&hValue);
  {
    // The wide core makes its string by its own call, so the failure is forced for it separately.
    ytest::FailAllocation fail(1);
    EXPECT_EQ(Y_E_OUT_OF_MEMORY, YUInt64ToStringExW(42, nullptr, nullptr, 0, &hValue));
  }
  EXPECT_EQ(nullptr, hValue);
  ExpectLastError(Y_E_OUT_OF_MEMORY, nullptr, nullptr);
}

// Asking for a string works for YResult as for the other types. This is the one form in which its
// cores also let the caller learn the length, by reading it from the string.
TEST(IntegerFormat, ResultWithStringStoresTheText) {
  HYString hValue = nullptr;
  Y_EXPECT_OK(YResultToStringExW(-8, nullptr, nullptr, 0, &hValue));
  const YWChar* text = nullptr;
  YInt32 length = 0;
  Y_ASSERT_OK(YStringGetBufferW(hValue, &length, &text));
  EXPECT_TRUE(std::u16string(u"-8") == std::u16string(text, static_cast<size_t>(length)));
  YStringUnref(hValue);
  ExpectNoLastError();
}

}  // namespace
