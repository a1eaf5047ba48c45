// Tests of enum text: values written as names (flags enums as lists of
// names with the uncovered bits as a number), enum formats, parsing of
// names, numbers and comma lists, and the type system's generic value text
// and parsing of registered enums.
#include "core/values.h"

#include "core/runtime/tests/test_support.h"
#include "core/text/tests/string_test_support.h"
#include "core/types/tests/test_types.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ytest::Str;

// A plain enum with a value-name prefix, declared as the days of a week.
constexpr YEnumConstant kDayValues[] = {
    {u"Sunday", 0}, {u"Monday", 1}, {u"Tuesday", 2}, {u"Wednesday", 3},
    {u"Thursday", 4}, {u"Friday", 5}, {u"Saturday", 6},
};

// Builds the type record at compile time from a zeroed struct, so each field not set below stays
// zero or null. No parse function is set here, which is why the generic parse checked in the Parse
// test has to deal with an enum that brings none.
constexpr YEnumTypeRecord DayRecord() {
  YEnumTypeRecord record{};
  record.common.moduleOf = YCoreModuleOf;
  record.common.baseTypeOf = YInt32TypeOf;
  // The base sizes describe the Int32 type this enum derives from, the others the enum itself. The
  // record grows from YBasicTypeRecord to YEnumTypeRecord, while an instance stays as large as a
  // YInt32. That is why the tests pass values as YInt32 with a size of 4.
  record.common.baseSize = sizeof(YBasicTypeRecord);
  record.common.size = sizeof(YEnumTypeRecord);
  record.common.baseInstanceSize = sizeof(YInt32);
  record.common.instanceSize = sizeof(YInt32);
  record.common.typeCode = ytcOther;
  record.common.kind = Y_TYPE_KIND_BASIC | Y_TYPE_KIND_ENUM | Y_TYPE_KIND_PUBLIC;
  record.common.name = u"YTestDay";
  // Written only when the identifier part of a format contains '<': Monday under "gU<" becomes
  // YDOW_MONDAY, while under "gu" it is plain MONDAY.
  record.common.valueNamePrefix = u"YDOW";
  record.common.isEquatable = Y_TRUE;
  record.common.isComparable = Y_TRUE;
  record.common.isParsable = Y_TRUE;
  record.isSignNeutral = Y_TRUE;
  record.values = kDayValues;
  // Must equal the number of entries in kDayValues. The table has no end marker, so adding or
  // removing a day means changing this number too.
  record.valueCount = 7;
  return record;
}

// Needs to be an object with static storage, not a temporary, because TestType takes its address
// as a template argument.
constexpr YEnumTypeRecord kDayRecord = DayRecord();
using DayType = ytest::TestType<&kDayRecord>;

// Holds a type reference or a string for the test's scope.
struct TypeRef {
  // Starts null so that the destructor has nothing to release if typeOf fills in no handle. Keep a
  // TypeRef as a local and do not copy it, since a copy would unref the same handle a second time.
  HYType h = nullptr;
  explicit TypeRef(YTypeOfProc typeOf) { Y_EXPECT_OK(typeOf(&h)); }
  ~TypeRef() {
    if (h != nullptr) YObjectUnref(ycore::TypeAsObject(h));
  }
};

// The two bits are far apart, which makes mixed results easy to check: 0x4000 is 16384 and
// 0x2000000 is 33554432, so both together print as 33570816 where no single constant matches.
constexpr YInt32 kPublic = 0x4000;
constexpr YInt32 kNoWrite = 0x2000000;

// One row is one value of one type under one format. The same expected text has to come out of all
// three conversion calls in the loop.
struct FormatCase {
  YTypeOfProc typeOf;
  YInt32 value;
  const char16_t* format;  // NULL: no format
  const char16_t* expected;
};

// Each row goes through the untyped call, the typed call and the type system's generic call. A
// change to one path that the others do not follow therefore fails here even if its own text looks
// reasonable.
TEST(EnumText, ValueToString) {
  // With "f" on the plain enum, 3 gives Wednesday and not "Monday, Tuesday", because one constant
  // covers all its bits. For 9 (binary 1001) only Monday's bit 1 fits inside the value, since
  // Wednesday, Friday and the others need bits that are not set. The 8 is left over and is written
  // in front as a number.
  const FormatCase kCases[] = {
      // Plain enum: the first constant of the value, else a signed number.
      {DayType::TypeOf, 1, nullptr, u"Monday"},
      {DayType::TypeOf, 1, u"", u"Monday"},
      {DayType::TypeOf, 0, nullptr, u"Sunday"},
      {DayType::TypeOf, 9, nullptr, u"9"},
      {DayType::TypeOf, -1, nullptr, u"-1"},
      {DayType::TypeOf, 1, u"e", u"Monday"},
      {DayType::TypeOf, 1, u"E", u"Monday"},
      {DayType::TypeOf, 1, u"G", u"Monday"},
      // The number kind: the whole format is a number format.
      {DayType::TypeOf, 10, u"X", u"A"},
      {DayType::TypeOf, 1, u"d", u"1"},
      {DayType::TypeOf, 5, u"D3", u"005"},
      {DayType::TypeOf, -2, u"d", u"-2"},
      // The identifier part rewrites names; '<' writes the prefix.
      {DayType::TypeOf, 1, u"gu", u"MONDAY"},
      {DayType::TypeOf, 1, u"el", u"monday"},
      {DayType::TypeOf, 1, u"gU<", u"YDOW_MONDAY"},
      // The flags kind on a plain enum: bit sets of the constants.
      {DayType::TypeOf, 3, u"f", u"Wednesday"},
      {DayType::TypeOf, 9, u"f", u"8, Monday"},
      {DayType::TypeOf, 0, u"f", u"Sunday"},
      // Flags enum: names of the set bits in table order, uncovered bits first.
      {YAttributesTypeOf, kPublic | kNoWrite, nullptr, u"Public, NoWrite"},
      {YAttributesTypeOf, kPublic | kNoWrite | 0x200, nullptr, u"512, Public, NoWrite"},
      {YAttributesTypeOf, 0x200, nullptr, u"512"},
      {YAttributesTypeOf, 0, nullptr, u"None"},
      {YAttributesTypeOf, 0, u"d", u"0"},
      {YAttributesTypeOf, static_cast<YInt32>(0x80000000u), nullptr, u"PromoteValue"},
      {YAttributesTypeOf, static_cast<YInt32>(0x80000001u), nullptr, u"SignNeutral, PromoteValue"},
      {YAttributesTypeOf, kPublic | kNoWrite, u"gL", u"public, no_write"},
      {YAttributesTypeOf, kPublic, u"gu<", u"YAPUBLIC"},
      // Flags values under the number kind are unsigned; single-name output
      // of a set without a constant is a signed number.
      {YAttributesTypeOf, kPublic, u"X", u"4000"},
      {YAttributesTypeOf, static_cast<YInt32>(0x80000001u), u"d", u"2147483649"},
      {YAttributesTypeOf, kPublic | kNoWrite, u"e", u"33570816"},
      {YAttributesTypeOf, kPublic, u"E", u"Public"},
      {YModuleOptionsTypeOf, ymoDebug | ymoLib, nullptr, u"Debug, Lib"},
      {YModuleOptionsTypeOf, ymoDebug | 2, nullptr, u"2, Debug"},
      {YModuleOptionsTypeOf, ymoNone, nullptr, u"None"},
      {YProcessorVendorTypeOf, ypvIntel, nullptr, u"Intel"},
      {YProcessorVendorTypeOf, ypvNationalSemiconductor, u"gL", u"national_semiconductor"},
      {YTypeCodeTypeOf, ytcString, nullptr, u"String"},
      {YTypeCodeTypeOf, 22, nullptr, u"22"},
  };
  for (const FormatCase& c : kCases) {
    SCOPED_TRACE(std::to_string(c.value) + " " + ytest::Narrow(ytest::Text(c.format)));
    TypeRef type(c.typeOf);
    Str format(c.format);
    // Each of the three calls writes to a Str of its own, so text left by one call cannot make the
    // comparison of the next one pass.
    Str text;
    // This form takes the address of the value and its size in bytes, and the size has to match
    // the instance size of the type; ArgumentErrors shows an 8-byte value being refused.
    // YEnumToString below takes the YInt32 itself.
    Y_ASSERT_OK(YEnumValueToString(type.h, &c.value, sizeof c.value, format.h, &text.h));
    EXPECT_EQ(ytest::Narrow(c.expected), ytest::Narrow(text.Text()));
    // The typed entry point and the type system's generic text agree.
    Str typed;
    Y_ASSERT_OK(YEnumToString(type.h, c.value, format.h, &typed.h));
    EXPECT_EQ(ytest::Narrow(c.expected), ytest::Narrow(typed.Text()));
    Str generic;
    Y_ASSERT_OK(YTypeValueToString(type.h, &c.value, sizeof c.value, format.h, &generic.h));
    EXPECT_EQ(ytest::Narrow(c.expected), ytest::Narrow(generic.Text()));
  }
}

// The two ways a parse can fail. They are kept apart because the try form turns the first into a
// false result but still returns the second as an error.
constexpr YResult kInvalid = Y_E_ARGUMENT_FORMAT;
constexpr YResult kSet = Y_E_INVALID_ARGUMENT;

// The expected value matters for failing rows as well, because items are stored as far as they
// were read. "Monday,,Tuesday" under "f" ends with 1: Monday is in, the empty item stops the
// parse, and the 2 of Tuesday is not added.
struct ParseCase {
  YTypeOfProc typeOf;
  const char16_t* text;
  const char16_t* format;
  YResult code;   // of the plain form; kInvalid is a false result in the try form
  YInt32 value;   // the value written, also on failure
};

// Each row states the result of the plain form once, and the expectations for the try form and the
// generic calls are derived from it. A new row is thus checked against every entry point in the
// loop without more code.
TEST(EnumText, Parse) {
  // The same text can fail in two ways depending on the format. "Monday," without a format fails
  // at the comma, because a plain enum takes one item, and gives kSet. Under "f" the comma is
  // allowed, the empty item after it is not, and the result is kInvalid. In both cases the 1 of
  // Monday has been written. Number range depends on the type too: 4294967295 is refused for the
  // day enum but gives -1, all 32 bits set, for the attributes.
  const ParseCase kCases[] = {
      {DayType::TypeOf, u"Monday", nullptr, Y_OK, 1},
      {DayType::TypeOf, u"Sunday", nullptr, Y_OK, 0},
      {DayType::TypeOf, u"  Monday \t", nullptr, Y_OK, 1},
      // Case: lower-case letters compare exactly, upper-case ignore case.
      {DayType::TypeOf, u"monday", nullptr, kInvalid, 0},
      {DayType::TypeOf, u"monday", u"g", kInvalid, 0},
      {DayType::TypeOf, u"monday", u"G", Y_OK, 1},
      {DayType::TypeOf, u"MONDAY", u"E", Y_OK, 1},
      {DayType::TypeOf, u"MONDAY", u"e", kInvalid, 0},
      {DayType::TypeOf, u"MONDAY", u"gu", Y_OK, 1},
      {DayType::TypeOf, u"YDOW_MONDAY", u"gU<", Y_OK, 1},
      {DayType::TypeOf, u"Monday", u"gU<", kInvalid, 0},
      // Sets: only the flags kind allows them for a plain enum.
      {DayType::TypeOf, u"Monday, Tuesday", nullptr, kSet, 1},
      {DayType::TypeOf, u"Monday, Tuesday", u"e", kSet, 1},
      {DayType::TypeOf, u"Monday, Tuesday", u"f", Y_OK, 3},
      {DayType::TypeOf, u"Monday,", nullptr, kSet, 1},
      {DayType::TypeOf, u"Monday,", u"f", kInvalid, 1},
      {DayType::TypeOf, u",Monday", u"f", kInvalid, 0},
      {DayType::TypeOf, u"Monday,,Tuesday", u"f", kInvalid, 1},
      // Numbers are taken as they are, not checked against the constants.
      {DayType::TypeOf, u"5", nullptr, Y_OK, 5},
      {DayType::TypeOf, u"-1", nullptr, Y_OK, -1},
      {DayType::TypeOf, u"4294967295", nullptr, kInvalid, 0},
      {DayType::TypeOf, u"A", u"X", Y_OK, 10},
      {DayType::TypeOf, u"Monday", u"X", kInvalid, 0},
      {DayType::TypeOf, u"1, 2", u"d", kSet, 1},
      // Empty and blank texts are invalid items.
      {DayType::TypeOf, u"", nullptr, kInvalid, 0},
      {DayType::TypeOf, nullptr, nullptr, kInvalid, 0},
      {DayType::TypeOf, u"   ", nullptr, kInvalid, 0},
      {DayType::TypeOf, u"Mon day", nullptr, kInvalid, 0},
      // Flags enum: lists of names and numbers, OR-ed.
      {YAttributesTypeOf, u"Public", nullptr, Y_OK, kPublic},
      {YAttributesTypeOf, u"Public , 1", nullptr, Y_OK, kPublic | 1},
      {YAttributesTypeOf, u"Public,NoWrite", nullptr, Y_OK, kPublic | kNoWrite},
      {YAttributesTypeOf, u"Public,", nullptr, kInvalid, kPublic},
      {YAttributesTypeOf, u"Public, Nonsense, NoWrite", nullptr, kInvalid, kPublic},
      {YAttributesTypeOf, u"public, nowrite", u"F", Y_OK, kPublic | kNoWrite},
      {YAttributesTypeOf, u"public", u"f", kInvalid, 0},
      {YAttributesTypeOf, u"Public, NoWrite", u"e", kSet, kPublic},
      {YAttributesTypeOf, u"4294967295", nullptr, Y_OK, -1},
      {YAttributesTypeOf, u"PromoteValue", nullptr, Y_OK, static_cast<YInt32>(0x80000000u)},
      {YAttributesTypeOf, u"4000", u"X", Y_OK, kPublic},
      {YModuleOptionsTypeOf, u"Debug, Lib", nullptr, Y_OK, ymoDebug | ymoLib},
      {YProcessorVendorTypeOf, u"Intel", nullptr, Y_OK, ypvIntel},
      {YTypeCodeTypeOf, u"String", nullptr, Y_OK, ytcString},
  };
  // Without this an error left by earlier code would fail the first row, which expects success and
  // no recorded error.
  ycore::ErrorClearLast();  // the cases below check that no error is recorded
  for (const ParseCase& c : kCases) {
    SCOPED_TRACE(ytest::Narrow(ytest::Text(c.text)) + " / " + ytest::Narrow(ytest::Text(c.format)));
    TypeRef type(c.typeOf);
    Str text(c.text);
    Str format(c.format);
    // A start value other than 0, so that rows expecting 0 pass only if the parser really wrote
    // it. It is set again before each of the later calls for the same reason.
    YInt32 value = 77;
    // Y_FALSE selects the plain form, which needs no result pointer, so the last argument may be
    // null. With Y_TRUE a null there is an argument error.
    EXPECT_EQ(c.code, YEnumValueParse(type.h, text.h, format.h, Y_FALSE, &value, sizeof value, nullptr));
    EXPECT_EQ(c.value, value);
    if (c.code == kInvalid) ytest::ExpectLastError(kInvalid, u"Value contains invalid enum string", nullptr);
    if (c.code == kSet) ytest::ExpectLastError(kSet, u"Value contains enum set", nullptr);
    if (c.code == Y_OK) ytest::ExpectNoLastError();

    // The try form: a bad text is a false result without an error; an
    // enum set is still an error.
    value = 77;
    // Starts as true so that a row with bad text passes only if the call sets it to false.
    YBoolean parsed = Y_TRUE;
    // For "monday" without a format the plain code kInvalid becomes Y_OK here, with parsed false.
    // For "Monday, Tuesday" without a format kSet stays kSet.
    YResult expectedTry = c.code == kInvalid ? Y_OK : c.code;
    EXPECT_EQ(expectedTry, YEnumTryParse(type.h, text.h, format.h, &value, &parsed));
    EXPECT_EQ(c.value, value);
    if (c.code == kSet) ytest::ExpectLastError(kSet, u"Value contains enum set", nullptr);
    // The parsed flag is compared only when the call succeeds; for an enum set this test expects
    // nothing of it.
    if (expectedTry == Y_OK) {
      EXPECT_EQ(c.code == Y_OK, parsed != 0);
      ytest::ExpectNoLastError();
    }

    // The type system's generic parse of an enum type without a parse slot.
    value = 77;
    EXPECT_EQ(expectedTry, YTypeTryParseValue(type.h, text.h, format.h, &value, sizeof value, &parsed));
    EXPECT_EQ(c.value, value);
    // Rows with an enum set have just recorded an error again through the generic call. It is
    // dropped here so that it cannot reach the no-error check of the next row.
    ycore::ErrorClearLast();
    // Only good rows go on to the generic plain parse, so this test does not fix the code it
    // returns for bad text.
    if (c.code == Y_OK) {
      value = 77;
      Y_EXPECT_OK(YTypeParseValue(type.h, text.h, format.h, &value, sizeof value));
      EXPECT_EQ(c.value, value);
    }
  }
}

// Parsing reads the text by its length: a copy of the first units of a
// longer text ends where its length says, and a NUL inside is a unit.
TEST(EnumText, ParseReadsOnlyTheText) {
  TypeRef type(YAttributesTypeOf);
  // All but the last row read this one buffer with a different length, so the text after the cut
  // is really there in memory. With length 9 the last item is "No", which is no name, and only
  // Public's bit is kept.
  const YWChar kText[] = u"Public,NoWrite";
  // Length 15 covers all units up to the final 'e' and leaves out the terminator. The NUL at index
  // 6 belongs to the first item, which therefore does not match Public, and the value stays 0. A
  // parser that stopped at the NUL would return Y_OK with kPublic instead.
  const YWChar kWithNul[] = {u'P', u'u', u'b', u'l', u'i', u'c', 0, u',', u'N', u'o', u'W', u'r', u'i', u't', u'e', 0};
  struct {
    const YWChar* text;
    YInt32 length;
    YResult code;
    YInt32 value;
  } const kCases[] = {
      {kText, 6, Y_OK, kPublic},      // "Public"
      {kText, 7, kInvalid, kPublic},  // "Public,"
      {kText, 9, kInvalid, kPublic},  // "Public,No"
      {kText, 5, kInvalid, 0},        // "Publi"
      {kWithNul, 15, kInvalid, 0},    // "Public<NUL>,NoWrite"
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.length);
    HYString hText = nullptr;
    // The string is made from a pointer and a length, not from a terminated text, and this test
    // owns the handle, which it gives back at the end of each round.
    Y_ASSERT_OK(YStringCreateW(c.text, c.length, &hText));
    YInt32 value = 0;
    EXPECT_EQ(c.code, YEnumParse(type.h, hText, nullptr, &value));
    EXPECT_EQ(c.value, value);
    ycore::ErrorClearLast();
    YStringUnref(hText);
  }
}

// The code joins a kind with a case flag. The kinds are 0 for "g", 1 for "e", 2 for "f" and 3 for
// number formats; an upper-case letter adds 8, so "E" is 1 + 8 = 9. Number formats get no flag,
// and "X" and "x" are both 3. As " g" starts with a space and not a kind letter, it counts as a
// number format.
TEST(EnumText, ParseFormat) {
  struct {
    const char16_t* format;
    YInt32 code;
    const char16_t* inner;  // NULL: no inner format
  } const kCases[] = {
      {nullptr, 0, nullptr}, {u"", 0, nullptr},  {u"g", 0, u""},     {u"G", 8, u""},
      {u"gU<", 0, u"U<"},    {u"Gl", 8, u"l"},   {u"e", 1, u""},     {u"E", 9, u""},
      {u"fL", 2, u"L"},      {u"F", 10, u""},    {u"X", 3, u"X"},    {u"D5", 3, u"D5"},
      {u"x", 3, u"x"},       {u" g", 3, u" g"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(ytest::Narrow(ytest::Text(c.format)));
    Str format(c.format);
    Str inner;
    // None of the rows expects -1, so the code has to be written by the call.
    YInt32 code = -1;
    Y_ASSERT_OK(YEnumParseFormat(format.h, &inner.h, &code));
    EXPECT_EQ(c.code, code);
    // A missing inner format and an empty one differ: a null or empty format gives a null handle,
    // while "g" alone gives an empty string. A number format is handed on whole, its first letter
    // included.
    if (c.inner == nullptr) {
      EXPECT_EQ(nullptr, inner.h);
    } else {
      EXPECT_EQ(ytest::Narrow(c.inner), ytest::Narrow(inner.Text()));
    }
  }
}

// The format here is only the identifier part, without a kind letter, so "U<" does what "gU<" does
// for a whole value. Upper-case "U" separates words with an underscore and lower-case "l" runs
// them together, hence YDOW_WEDNESDAY but ydowwednesday.
TEST(EnumText, ConstantToString) {
  TypeRef type(DayType::TypeOf);
  struct {
    const char16_t* format;
    const char16_t* expected;
  } const kCases[] = {
      {nullptr, u"Wednesday"}, {u"u", u"WEDNESDAY"}, {u"U<", u"YDOW_WEDNESDAY"}, {u"l<", u"ydowwednesday"},
  };
  for (const auto& c : kCases) {
    Str format(c.format);
    Str text;
    Y_ASSERT_OK(YEnumConstantToString(type.h, &kDayValues[3], format.h, &text.h));
    EXPECT_EQ(ytest::Narrow(c.expected), ytest::Narrow(text.Text()));
  }
  // A bad identifier format fails and makes no text.
  Str bad(u"q");
  Str text;
  // Only the sign is checked, as failure codes are negative; the exact code for a bad identifier
  // format is left open.
  EXPECT_GT(0, YEnumConstantToString(type.h, &kDayValues[3], bad.h, &text.h));
  EXPECT_EQ(nullptr, text.h);
  ycore::ErrorClearLast();
  YInt32 value = 1;
  // The same fault reached through a value: "g" is taken as the kind and "q" is left as the
  // identifier format.
  Str badEnum(u"gq");
  EXPECT_GT(0, YEnumValueToString(type.h, &value, sizeof value, badEnum.h, &text.h));
  EXPECT_EQ(nullptr, text.h);
  ycore::ErrorClearLast();
}

// The ByTypeOf calls take the type function in place of a type handle. A and W tell whether the
// format is char or char16_t text, and the Chars forms take the text to parse in that same
// character type instead of a string handle.
TEST(EnumText, TypedEntryPoints) {
  Str text;
  Y_ASSERT_OK(YEnumToStringByTypeOfA(YModuleOptionsTypeOf, ymoDebug | ymoExe, "gu", &text.h));
  EXPECT_EQ("DEBUG, EXE", ytest::Narrow(text.Text()));
  Str wide;
  Y_ASSERT_OK(YEnumToStringByTypeOfW(DayType::TypeOf, 10, u"X", &wide.h));
  EXPECT_EQ("A", ytest::Narrow(wide.Text()));

  YInt32 value = 0;
  Str monday(u"monday");
  // The text is lower case, so it matches only because an upper-case kind letter ignores case. The
  // try call further down passes no format, compares exactly, and gets false for the same string.
  Y_EXPECT_OK(YEnumParseByTypeOfA(DayType::TypeOf, monday.h, "G", &value));
  EXPECT_EQ(1, value);
  Y_EXPECT_OK(YEnumParseByTypeOfW(DayType::TypeOf, monday.h, u"E", &value));
  EXPECT_EQ(1, value);
  Y_EXPECT_OK(YEnumParseCharsByTypeOfA(YAttributesTypeOf, "Public, NoWrite", nullptr, &value));
  EXPECT_EQ(kPublic | kNoWrite, value);
  Y_EXPECT_OK(YEnumParseCharsByTypeOfW(YTypeCodeTypeOf, u"Guid", u"e", &value));
  EXPECT_EQ(ytcGuid, value);

  YBoolean parsed = Y_FALSE;
  Y_EXPECT_OK(YEnumTryParseByTypeOfA(DayType::TypeOf, monday.h, nullptr, &value, &parsed));
  EXPECT_FALSE(parsed);
  Y_EXPECT_OK(YEnumTryParseByTypeOfW(DayType::TypeOf, monday.h, u"G", &value, &parsed));
  EXPECT_TRUE(parsed);
  Y_EXPECT_OK(YEnumTryParseCharsByTypeOfA(YProcessorVendorTypeOf, "Via", nullptr, &value, &parsed));
  EXPECT_TRUE(parsed);
  EXPECT_EQ(ypvVia, value);
  // The value still holds ypvVia from the call before, and a name that matches nothing replaces it
  // with 0.
  Y_EXPECT_OK(YEnumTryParseCharsByTypeOfW(YProcessorVendorTypeOf, u"Nobody", nullptr, &value, &parsed));
  EXPECT_FALSE(parsed);
  EXPECT_EQ(0, value);
  // Covers the false results above as well: a try call that finds no match must not leave an error
  // behind.
  ytest::ExpectNoLastError();
}

// Each call breaks one rule and leaves the rest valid, so the recorded message and parameter name
// show which check fired. Null formats and null parse texts do not count as broken; the tables
// above use them as ordinary input.
TEST(EnumText, ArgumentErrors) {
  TypeRef day(DayType::TypeOf);
  // Int32 values have the same 4-byte size as the enum values, so these calls get past the size
  // check and fail only because the type is no enum.
  TypeRef notEnum(YInt32TypeOf);
  YInt32 value = 1;
  // Eight bytes, used where the value size has to be wrong for an enum of four.
  YInt64 wide = 1;
  Str text;
  YBoolean parsed = Y_FALSE;
  HYString hInner = nullptr;

  EXPECT_EQ(Y_E_ARGUMENT_NULL, YEnumParseFormat(nullptr, &hInner, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pFormat is NULL", u"pFormat");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YEnumParseFormat(nullptr, nullptr, &value));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phInnerFormat is NULL", u"phInnerFormat");

  EXPECT_EQ(Y_E_ARGUMENT_NULL, YEnumConstantToString(nullptr, &kDayValues[0], nullptr, &text.h));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pType is NULL", u"pType");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YEnumConstantToString(day.h, nullptr, nullptr, &text.h));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pEnumConstant is NULL", u"pEnumConstant");

  EXPECT_EQ(Y_E_ARGUMENT_NULL, YEnumValueToString(nullptr, &value, 4, nullptr, &text.h));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pType is NULL", u"pType");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YEnumValueToString(day.h, nullptr, 4, nullptr, &text.h));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YEnumValueToString(day.h, &wide, sizeof wide, nullptr, &text.h));
  ytest::ExpectLastError(Y_E_INVALID_ARGUMENT, u"valueSize is invalid", u"valueSize");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YEnumValueToString(day.h, &value, 4, nullptr, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phString is NULL", u"phString");
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YEnumValueToString(notEnum.h, &value, 4, nullptr, &text.h));
  ytest::ExpectLastError(Y_E_INVALID_ARGUMENT, u"The specified type is not an enum type", nullptr);

  EXPECT_EQ(Y_E_ARGUMENT_NULL, YEnumValueParse(nullptr, nullptr, nullptr, Y_FALSE, &value, 4, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pType is NULL", u"pType");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YEnumValueParse(day.h, nullptr, nullptr, Y_FALSE, nullptr, 4, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YEnumValueParse(day.h, nullptr, nullptr, Y_FALSE, &wide, 8, nullptr));
  ytest::ExpectLastError(Y_E_INVALID_ARGUMENT, u"valueSize is invalid", u"valueSize");
  // The null result pointer is an error only because Y_TRUE asks for the try form.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YEnumValueParse(day.h, nullptr, nullptr, Y_TRUE, &value, 4, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pResult is NULL", u"pResult");
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YEnumValueParse(notEnum.h, nullptr, nullptr, Y_FALSE, &value, 4, nullptr));
  ytest::ExpectLastError(Y_E_INVALID_ARGUMENT, u"The specified type is not an enum type", nullptr);

  EXPECT_EQ(Y_E_ARGUMENT_NULL, YEnumToString(nullptr, 1, nullptr, &text.h));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hType is NULL", u"hType");
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YEnumToString(notEnum.h, 1, nullptr, &text.h));
  ytest::ExpectLastError(Y_E_INVALID_ARGUMENT, u"The specified type is not an enum type", nullptr);
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YEnumParse(notEnum.h, nullptr, nullptr, &value));
  ytest::ExpectLastError(Y_E_INVALID_ARGUMENT, u"The specified type is not an enum type", nullptr);
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YEnumTryParse(notEnum.h, nullptr, nullptr, &value, &parsed));
  ytest::ExpectLastError(Y_E_INVALID_ARGUMENT, u"The specified type is not an enum type", nullptr);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YEnumToStringByTypeOfW(nullptr, 1, nullptr, &text.h));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pTypeOf is NULL", u"pTypeOf");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YEnumTryParseCharsByTypeOfA(nullptr, "1", nullptr, &value, &parsed));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pTypeOf is NULL", u"pTypeOf");
  // The type function works here but yields Int32, so the failure is about the kind of type and
  // not about a null argument.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YEnumParseCharsByTypeOfW(YInt32TypeOf, u"1", nullptr, &value));
  ytest::ExpectLastError(Y_E_INVALID_ARGUMENT, u"The specified type is not an enum type", nullptr);
  // A bad number format fails in the try form as well.
  EXPECT_GT(0, YEnumTryParseCharsByTypeOfW(DayType::TypeOf, u"1", u"Q", &value, &parsed));
  ycore::ErrorClearLast();
}

}  // namespace
