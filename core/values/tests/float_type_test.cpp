// Tests of the YSingle and YDouble types: the method sets over the cores
// (char, wide and YString forms; plain and try parsing), the value slots with
// their size checks, the order of NaN and of signed zeros, the hashes, and
// the type records registered on first use.
#include "core/values.h"
#include "core/runtime/tests/test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <thread>

namespace {

using ytest::ExpectLastError;
using ytest::ExpectNoLastError;

// A string that holds only a char form, or a wide form.
HYString MakeA(const char* sz) {
  // The length -1 leaves the end of the text to its terminator. The caller owns the returned
  // reference and has to give it back with YStringUnref.
  HYString h = nullptr;
  Y_EXPECT_OK(YStringCreateA(sz, -1, &h));
  return h;
}
HYString MakeW(const char16_t* sz) {
  HYString h = nullptr;
  Y_EXPECT_OK(YStringCreateW(sz, -1, &h));
  return h;
}

// The CharsA and CharsW calls return the text's length on success and an error code on failure,
// while the String calls return a code and hand out a new reference through hValue. That reference
// has to be released before hValue is used for the next call.
TEST(FloatMethods, ToTextForms) {
  char buffer[16];
  EXPECT_EQ(6, YDoubleToCharsA(1234.5, nullptr, buffer, 16));
  EXPECT_EQ("1234.5", std::string(buffer, 6));
  char16_t wide[16];
  // F without a precision gives two decimals, so 1234.5 becomes "1234.50", seven units, where the
  // default format above needs six.
  EXPECT_EQ(7, YSingleToCharsW(1234.5f, u"F", wide, 16));
  EXPECT_EQ(u"1234.50", std::u16string(wide, 7));
  // With no buffer and size 0 the call only measures, and it returns the six units that "1234.5"
  // would take.
  EXPECT_EQ(6, YSingleToCharsA(1234.5f, nullptr, nullptr, 0));

  HYString hValue = nullptr;
  // P multiplies by 100 and the 0 asks for no decimals, so 0.25 becomes "25%".
  Y_EXPECT_OK(YDoubleToStringA(0.25, "P0", &hValue));
  EXPECT_EQ(u"25%", ytest::TextW(hValue));
  YStringUnref(hValue);
  // The precision counts the digits after the point, and the exponent is written with a sign and
  // at least three digits, even when it is zero.
  Y_EXPECT_OK(YSingleToStringW(-1.5f, u"E1", &hValue));
  EXPECT_EQ(u"-1.5E+000", ytest::TextW(hValue));
  YStringUnref(hValue);

  // The YString format in either form, and NULL as the default format.
  HYString hFormatA = MakeA("e2");
  HYString hFormatW = MakeW(u"e2");
  // 1234.5 is 1.2345 times ten to the third, and two decimals leave 1.23. The small e of the
  // format is kept in the text, and the char and the wide format string must give the same result.
  Y_EXPECT_OK(YDoubleToString(1234.5, hFormatA, &hValue));
  EXPECT_EQ(u"1.23e+003", ytest::TextW(hValue));
  YStringUnref(hValue);
  Y_EXPECT_OK(YDoubleToString(1234.5, hFormatW, &hValue));
  EXPECT_EQ(u"1.23e+003", ytest::TextW(hValue));
  YStringUnref(hValue);
  // The text is "0.1" and not the longer digits that show up when the float nearest to 0.1 is
  // widened to a double.
  Y_EXPECT_OK(YSingleToString(0.1f, nullptr, &hValue));
  EXPECT_EQ(u"0.1", ytest::TextW(hValue));
  YStringUnref(hValue);
  ExpectNoLastError();

  // Starts from a pointer that is not NULL, so the check below proves that the failing call itself
  // stored NULL.
  hValue = reinterpret_cast<HYString>(&hValue);
  HYString hBad = MakeA("X");
  EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YDoubleToString(1.0, hBad, &hValue));
  ExpectLastError(Y_E_ARGUMENT_FORMAT, u"Invalid floating-point number format string", u"szFormat");
  EXPECT_EQ(nullptr, hValue);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YDoubleToStringA(1.0, nullptr, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"phValue is NULL", u"phValue");
  // The text needs six units and the buffer is said to hold two. The call fails instead of cutting
  // the text short.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YDoubleToCharsA(1234.5, nullptr, buffer, 2));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"valueLength is insufficient", u"valueLength");
  YStringUnref(hBad);
  YStringUnref(hFormatA);
  YStringUnref(hFormatW);
}

// Plain parsing reports bad text as an error code with a last error. Try parsing returns success
// for the same text, puts the outcome in parsed and leaves the last error alone, which the
// ExpectNoLastError calls confirm after several failed tries.
TEST(FloatMethods, ParseForms) {
  YDouble value = 0;
  YSingle single = 0;
  YBoolean parsed = 2;
  Y_EXPECT_OK(YDoubleParseCharsA("2.5", -1, nullptr, &value));
  EXPECT_EQ(2.5, value);
  // The length 5 ends the text before the x, so the parser sees "-1.25" only.
  Y_EXPECT_OK(YSingleParseCharsW(u"-1.25x", 5, u"F+", &single));
  EXPECT_EQ(-1.25f, single);
  Y_EXPECT_OK(YDoubleTryParseCharsA("1e", -1, nullptr, &value, &parsed));
  EXPECT_EQ(Y_FALSE, parsed);
  // The failed try overwrote the 2.5 left by the first parse with zero, so a caller can't count on
  // the old value surviving.
  EXPECT_EQ(0.0, value);
  Y_EXPECT_OK(YSingleTryParseCharsW(u"8", -1, u"D", &single, &parsed));
  EXPECT_EQ(Y_TRUE, parsed);
  EXPECT_EQ(8.0f, single);
  ExpectNoLastError();

  HYString hCharText = MakeA("12.5%");
  HYString hWideText = MakeW(u" 3e2 ");
  HYString hPercent = MakeA("P");
  // The percent format divides by 100: "12.5%" gives 0.125. This value and the others compared
  // here are exact in binary, so plain equality is enough.
  Y_EXPECT_OK(YDoubleParseA(hCharText, "P", &value));
  EXPECT_EQ(0.125, value);
  Y_EXPECT_OK(YDoubleParseW(hWideText, u"E<>", &value));
  EXPECT_EQ(300.0, value);
  Y_EXPECT_OK(YSingleParse(hCharText, hPercent, &single));
  EXPECT_EQ(0.125f, single);
  Y_EXPECT_OK(YDoubleParse(hWideText, nullptr, &value));  // the wide parser, default format
  EXPECT_EQ(300.0, value);
  // F does not take " 3e2 ", whereas G in the next try does, so the same string gives both
  // outcomes.
  Y_EXPECT_OK(YDoubleTryParseA(hWideText, "F", &value, &parsed));
  EXPECT_EQ(Y_FALSE, parsed);
  Y_EXPECT_OK(YSingleTryParseW(hWideText, u"G", &single, &parsed));
  EXPECT_EQ(Y_TRUE, parsed);
  // The default format has no place for the percent sign, so this fails on the text that P
  // accepted above.
  Y_EXPECT_OK(YDoubleTryParse(hCharText, nullptr, &value, &parsed));
  EXPECT_EQ(Y_FALSE, parsed);
  // The Ex form takes the choice between plain and try parsing as an argument. Y_TRUE selects the
  // try behaviour, with the outcome stored in parsed.
  Y_EXPECT_OK(YDoubleParseEx(hCharText, hPercent, Y_TRUE, &value, &parsed));
  EXPECT_EQ(Y_TRUE, parsed);
  EXPECT_EQ(0.125, value);
  ExpectNoLastError();

  EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YDoubleParse(hCharText, nullptr, &value));
  ExpectLastError(Y_E_ARGUMENT_FORMAT,
                  u"Number string ending either is not exponent or exponential form is not allowed", nullptr);
  // A missing pResult is an error even in try parsing, and it is reported although the text would
  // not parse either.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YSingleTryParse(hCharText, nullptr, &single, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pResult is NULL", u"pResult");
  // A NULL string is the empty text.
  EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YDoubleParse(nullptr, nullptr, &value));
  ExpectLastError(Y_E_ARGUMENT_FORMAT, u"No integer or fraction digits found in string", nullptr);
  YStringUnref(hCharText);
  YStringUnref(hWideText);
  YStringUnref(hPercent);
}

TEST(FloatSlots, CompareValues) {
  const YDouble nan = std::numeric_limits<double>::quiet_NaN();
  const YDouble infinity = std::numeric_limits<double>::infinity();
  // The sign runs opposite to strcmp: 1 and 2 give 1 because value2 is the greater.
  struct Case {
    YDouble value1, value2;
    YInt32 expected;  // -1: value1 is the greater
  };
  // NaN equals NaN and sorts below everything else, even minus infinity, and its own sign makes no
  // difference. Zero and negative zero compare as equal.
  const Case kCases[] = {
      {1, 2, 1},           {2, 1, -1},         {5, 5, 0},         {-0.0, 0.0, 0},
      {infinity, 1e308, -1}, {-infinity, -1e308, 1}, {nan, nan, 0}, {nan, -infinity, 1},
      {-infinity, nan, -1}, {nan, 0.0, 1},     {0.0, -nan, -1},
  };
  for (const Case& c : kCases) {
    // No comparison gives 9, so a call that stores nothing can't pass by accident.
    YInt32 result = 9;
    Y_EXPECT_OK(YDoubleCompareValues(&c.value1, 8, &c.value2, 8, &result));
    EXPECT_EQ(c.expected, result) << c.value1 << " " << c.value2;
    const YSingle single1 = static_cast<YSingle>(c.value1);
    const YSingle single2 = static_cast<YSingle>(c.value2);
    // 1e308 is beyond the float range and turns into infinity, which would make it equal to the
    // infinity it is compared with. Rows changed in this way are checked for YDouble only.
    if (std::isinf(single1) != std::isinf(c.value1) || std::isinf(single2) != std::isinf(c.value2)) continue;
    result = 9;
    Y_EXPECT_OK(YSingleCompareValues(&single1, 4, &single2, 4, &result));
    EXPECT_EQ(c.expected, result) << c.value1 << " " << c.value2;
  }
  ExpectNoLastError();

  const YDouble one = 1;
  YInt32 result = 9;
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YDoubleCompareValues(nullptr, 8, &one, 8, &result));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue1 is NULL", u"pValue1");
  // The size has to match the type exactly. Here 4 is too small for a YDouble, and further down 8
  // is refused for a YSingle.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YDoubleCompareValues(&one, 4, &one, 8, &result));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"value1Size is invalid", u"value1Size");
  // The slots take untyped pointers, so the address of a YDouble is accepted here. The call fails
  // on its arguments before the value could matter.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YSingleCompareValues(&one, 4, nullptr, 4, &result));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue2 is NULL", u"pValue2");
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YSingleCompareValues(&one, 4, &one, 8, &result));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"value2Size is invalid", u"value2Size");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YSingleCompareValues(&one, 4, &one, 4, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pResult is NULL", u"pResult");
  // Four of the failing calls above were given &result, and none of them changed it.
  EXPECT_EQ(9, result);
}

TEST(FloatSlots, HashCodes) {
  YInt32 hash = 0;
  const YSingle zero = 0.0f;
  const YSingle negativeZero = -0.0f;
  Y_EXPECT_OK(YSingleGetValueHashCode(&zero, 4, &hash));
  EXPECT_EQ(0, hash);
  Y_EXPECT_OK(YSingleGetValueHashCode(&negativeZero, 4, &hash));
  // The hash of a YSingle is its bit pattern, so the sign bit alone makes the hash of negative
  // zero 0x80000000.
  EXPECT_EQ(static_cast<YInt32>(0x80000000u), hash);
  EXPECT_EQ(0x3F800000u, YSingleGetHashCode(1.0f));
  // Both 32-bit halves are 0x12345678 and cancel out when the hash folds them together. For 1.0
  // below the low half is zero, so the high half 0x3FF00000 remains.
  const YDouble value = std::bit_cast<YDouble>(0x1234567812345678ull);
  Y_EXPECT_OK(YDoubleGetValueHashCode(&value, 8, &hash));
  EXPECT_EQ(0, hash);
  EXPECT_EQ(0x3FF00000u, YDoubleGetHashCode(1.0));
  ExpectNoLastError();
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YDoubleGetValueHashCode(nullptr, 8, &hash));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YDoubleGetValueHashCode(&value, 4, &hash));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"valueSize is invalid", u"valueSize");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YSingleGetValueHashCode(&zero, 4, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pResult is NULL", u"pResult");
}

TEST(FloatSlots, TextSlots) {
  const YDouble value = 0.5;
  const YSingle single = 2.5f;
  HYString hFormat = MakeA("P0");
  HYString hString = nullptr;
  Y_EXPECT_OK(YDoubleValueToString(&value, 8, hFormat, &hString));
  EXPECT_EQ(u"50%", ytest::TextW(hString));
  YStringUnref(hString);
  Y_EXPECT_OK(YSingleValueToString(&single, 4, nullptr, &hString));
  EXPECT_EQ(u"2.5", ytest::TextW(hString));
  YStringUnref(hString);
  // Clears the released handle, so the check after the three failures can tell that none of them
  // left a string behind.
  hString = nullptr;
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YSingleValueToString(nullptr, 4, nullptr, &hString));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YDoubleValueToString(&value, 4, nullptr, &hString));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"valueSize is invalid", u"valueSize");
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YSingleValueToString(&single, 8, nullptr, &hString));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"valueSize is invalid", u"valueSize");
  EXPECT_EQ(nullptr, hString);

  HYString hText = MakeW(u"1.5e1");
  YDouble parsedValue = 0;
  YSingle parsedSingle = 0;
  YBoolean result = 2;
  // With Y_FALSE for try parsing the result pointer may be NULL, since failure is reported by the
  // return code.
  Y_EXPECT_OK(YDoubleParseValue(nullptr, hText, nullptr, Y_FALSE, &parsedValue, 8, nullptr));
  EXPECT_EQ(15.0, parsedValue);
  // "1.5e1" is no number under the P0 format, but with Y_TRUE the call still succeeds and stores
  // Y_FALSE in result.
  Y_EXPECT_OK(YSingleParseValue(nullptr, hText, hFormat, Y_TRUE, &parsedSingle, 4, &result));
  EXPECT_EQ(Y_FALSE, result);
  ExpectNoLastError();
  // A marker value: the size check has to fail before anything is written to the slot.
  parsedSingle = 7.0f;
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YSingleParseValue(nullptr, hText, nullptr, Y_FALSE, &parsedSingle, 8, nullptr));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"valueSize is invalid", u"valueSize");
  EXPECT_EQ(7.0f, parsedSingle);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YDoubleParseValue(nullptr, hText, nullptr, Y_FALSE, nullptr, 8, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
  YStringUnref(hText);
  YStringUnref(hFormat);
}

TEST(FloatTypes, Records) {
  struct Case {
    YTypeOfProc typeOf;
    const char16_t* name;
    YSizeType size;
    YTypeCode code;
    YTypeCompareValuesProc compare;
    YTypeGetValueHashCodeProc hash;
    YTypeValueToStringProc toText;
    YTypeParseValueProc parse;
  };
  const Case kCases[] = {
      {YSingleTypeOf, u"YSingle", 4, ytcSingle, YSingleCompareValues, YSingleGetValueHashCode, YSingleValueToString,
       YSingleParseValue},
      {YDoubleTypeOf, u"YDouble", 8, ytcDouble, YDoubleCompareValues, YDoubleGetValueHashCode, YDoubleValueToString,
       YDoubleParseValue},
  };
  for (const Case& c : kCases) {
    HYType hType = nullptr;
    // Stops the test on failure, because the checks below read through hType.
    Y_ASSERT_OK(c.typeOf(&hType));
    ASSERT_NE(nullptr, hType);
    EXPECT_EQ(std::u16string(c.name), std::u16string(hType->name));
    EXPECT_EQ(c.size, hType->instanceSize);
    EXPECT_EQ(c.code, hType->typeCode);
    EXPECT_EQ(Y_TYPE_KIND_BASIC | Y_TYPE_KIND_PUBLIC, hType->kind);
    // size is the length of the record itself, while instanceSize above is that of a value, 4 or 8
    // bytes.
    EXPECT_EQ(sizeof(YBasicTypeRecord), hType->size);
    EXPECT_EQ(nullptr, hType->baseType);
    EXPECT_EQ(Y_TRUE, hType->isEquatable);
    EXPECT_EQ(Y_TRUE, hType->isComparable);
    EXPECT_EQ(Y_TRUE, hType->isParsable);
    EXPECT_EQ(c.compare, hType->CompareValues);
    EXPECT_EQ(c.hash, hType->GetValueHashCode);
    EXPECT_EQ(c.toText, hType->ValueToString);
    EXPECT_EQ(c.parse, hType->ParseValue);
    // These two slots stay NULL although the type is marked as equatable, so code that uses a
    // record has to test them before calling.
    EXPECT_EQ(nullptr, hType->CopyValue);
    EXPECT_EQ(nullptr, hType->EqualsValues);
    // isSignNeutral is reached through YBasicTypeRecord, and the size checked above shows that the
    // record is of that longer kind.
    EXPECT_EQ(Y_FALSE, reinterpret_cast<YBasicTypeRecord*>(hType)->isSignNeutral);
    // Registration happens once, so the second call gives the same handle. Each call still hands
    // out its own reference, hence the two releases.
    HYType hAgain = nullptr;
    Y_ASSERT_OK(c.typeOf(&hAgain));
    EXPECT_EQ(hType, hAgain);
    YObjectUnref(reinterpret_cast<HYObject>(hAgain));
    YObjectUnref(reinterpret_cast<HYObject>(hType));
  }
  ExpectNoLastError();
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YSingleDefineType(nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"ppType is NULL", u"ppType");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YDoubleTypeOf(nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"phValue is NULL", u"phValue");
}

}  // namespace
