// Tests of the integer-like primitive types: their registered records, the
// text and parsing method sets in every form, and the four value slots with
// their checks, the reversed sign of the comparison and the hash rules, run
// over one table row per type.
#include "core/values.h"

#include "core/runtime/tests/test_support.h"
#include "core/types/types_private.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <thread>

namespace {

using ytest::ExpectLastError;
using ytest::ExpectNoLastError;

// Widens each char to one UTF-16 unit without decoding, which is right for ASCII only. The texts
// passed in are digits, a minus sign and hex letters.
std::u16string Wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// The method set of one type, as function pointers.
template <typename V>
struct Api {
  // Compared with the name in the type record, so it must carry the leading Y that the macro below
  // adds.
  const char16_t* name;
  YTypeCode code;
  bool charsReturnLength;  // false for YResult: its ToChars forms return Y_OK
  YResult (*TypeOf)(HYType*);
  YResult (*DefineType)(HYType*);
  YResult (*ToCharsA)(V, const YAChar*, YAChar*, YInt32);
  YResult (*ToCharsW)(V, const YWChar*, YWChar*, YInt32);
  YResult (*ToStringA)(V, const YAChar*, HYString*);
  YResult (*ToStringW)(V, const YWChar*, HYString*);
  YResult (*ToString)(V, HYString, HYString*);
  YResult (*ParseEx)(HYString, HYString, YBoolean, V*, YBoolean*);
  YResult (*TryParseCharsA)(const YAChar*, YInt32, const YAChar*, V*, YBoolean*);
  YResult (*TryParseCharsW)(const YWChar*, YInt32, const YWChar*, V*, YBoolean*);
  YResult (*TryParseA)(HYString, const YAChar*, V*, YBoolean*);
  YResult (*TryParseW)(HYString, const YWChar*, V*, YBoolean*);
  YResult (*TryParse)(HYString, HYString, V*, YBoolean*);
  YResult (*ParseCharsA)(const YAChar*, YInt32, const YAChar*, V*);
  YResult (*ParseCharsW)(const YWChar*, YInt32, const YWChar*, V*);
  YResult (*ParseA)(HYString, const YAChar*, V*);
  YResult (*ParseW)(HYString, const YWChar*, V*);
  YResult (*Parse)(HYString, HYString, V*);
  // These four pointers are used twice: ExpectType compares them with the slots of the registered
  // record, then calls them directly.
  YTypeCompareValuesProc CompareValues;
  YTypeGetValueHashCodeProc GetValueHashCode;
  YTypeValueToStringProc ValueToString;
  YTypeParseValueProc ParseValue;
};

// Pastes Name into the value alias and into each function name. The initializers are positional,
// so their order must follow the fields of Api. TypeOf and DefineType have the same signature, so
// swapping those two would still compile.
#define Y_API_OF(Name, Code, Counts)                                                                          \
  Api<Name##Value>{                                                                                          \
      u"Y" #Name, Code, Counts, Y##Name##TypeOf, Y##Name##DefineType, Y##Name##ToCharsA, Y##Name##ToCharsW,    \
      Y##Name##ToStringA, Y##Name##ToStringW, Y##Name##ToString, Y##Name##ParseEx, Y##Name##TryParseCharsA,    \
      Y##Name##TryParseCharsW, Y##Name##TryParseA, Y##Name##TryParseW, Y##Name##TryParse,                    \
      Y##Name##ParseCharsA, Y##Name##ParseCharsW, Y##Name##ParseA, Y##Name##ParseW, Y##Name##Parse,          \
      Y##Name##CompareValues, Y##Name##GetValueHashCode, Y##Name##ValueToString, Y##Name##ParseValue}

// One row: two values with low < high in the type's order, the default text
// of high, and the hash of low.
template <typename V>
struct Row {
  Api<V> api;
  V low;
  V high;
  // Kept narrow because it feeds both families: the A forms take it as it is, the W forms take it
  // through Wide.
  const char* highText;
  // Unsigned so that a row can give the hash as a bit pattern; the signed result is cast before
  // the comparison.
  YUInt32 lowHash;
};

// Compares bytes, so one template serves the integers and the pointer type alike.
template <typename V>
bool IsZero(const V& value) {
  V zero{};
  return std::memcmp(&value, &zero, sizeof(V)) == 0;
}

// Runs one row through the type record, printing, parsing and the value slots, in that order. The
// strings made on the way are shared by later steps and released at the end, so a new check that
// needs them belongs before those last lines.
template <typename V>
void ExpectType(const Row<V>& row) {
  const Api<V>& api = row.api;
  SCOPED_TRACE(ytest::Narrow(api.name));
  HYType hType = nullptr;
  Y_ASSERT_OK(api.TypeOf(&hType));
  ASSERT_NE(nullptr, hType);
  EXPECT_EQ(api.name, ytest::Text(hType->name));
  EXPECT_EQ(api.code, hType->typeCode);
  EXPECT_EQ(sizeof(V), hType->instanceSize);
  EXPECT_EQ(Y_TYPE_KIND_BASIC | Y_TYPE_KIND_PUBLIC, hType->kind);
  EXPECT_EQ(sizeof(YBasicTypeRecord), hType->size);
  EXPECT_TRUE(hType->isEquatable && hType->isComparable && hType->isParsable);
  EXPECT_EQ(nullptr, hType->baseType);
  EXPECT_EQ(api.CompareValues, hType->CompareValues);
  EXPECT_EQ(api.GetValueHashCode, hType->GetValueHashCode);
  EXPECT_EQ(api.ValueToString, hType->ValueToString);
  EXPECT_EQ(api.ParseValue, hType->ParseValue);
  // Both slots stay NULL although isEquatable is true, so code that reads such a record must check
  // them before calling.
  EXPECT_EQ(nullptr, hType->CopyValue);
  EXPECT_EQ(nullptr, hType->EqualsValues);
  // A second request gives the same handle, yet each request hands out its own reference. That is
  // why two releases of one handle follow.
  HYType hAgain = nullptr;
  Y_ASSERT_OK(api.TypeOf(&hAgain));
  EXPECT_EQ(hType, hAgain);
  YObjectUnref(ycore::TypeAsObject(hAgain));
  YObjectUnref(ycore::TypeAsObject(hType));
  EXPECT_EQ(Y_E_ARGUMENT_NULL, api.TypeOf(nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"phValue is NULL", u"phValue");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, api.DefineType(nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"ppType is NULL", u"ppType");

  // Text in every form.
  const std::string text = row.highText;
  const auto length = static_cast<YInt32>(text.size());
  // For 255 as YUInt8 the expected return is 3; for YResult it is Y_OK whatever the length.
  const YResult counted = api.charsReturnLength ? length : Y_OK;
  YAChar bufferA[100] = {};
  YWChar bufferW[100] = {};
  // A NULL buffer with length 0 asks only for the length and is not an error.
  EXPECT_EQ(counted, api.ToCharsA(row.high, nullptr, nullptr, 0));
  EXPECT_EQ(counted, api.ToCharsA(row.high, nullptr, bufferA, 100));
  // Compares just the characters of the text, so nothing is required here about a terminator after
  // them.
  EXPECT_EQ(text, std::string(bufferA, text.size()));
  EXPECT_EQ(counted, api.ToCharsW(row.high, u"", bufferW, 100));
  EXPECT_EQ(Wide(text), std::u16string(bufferW, text.size()));
  // One character too few must fail. In rows with a one-digit text this passes length 0 with a
  // real buffer, so it is the NULL buffer, not the zero length, that makes a call a length query.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, api.ToCharsA(row.high, nullptr, bufferA, length - 1));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"valueLength is insufficient", u"valueLength");

  HYString hText = nullptr;
  // The A or W in the name is the character type of the format argument. The resulting string is
  // read through TextA in each case.
  Y_ASSERT_OK(api.ToStringA(row.high, nullptr, &hText));
  EXPECT_EQ(text, ytest::TextA(hText));
  YStringUnref(hText);
  Y_ASSERT_OK(api.ToStringW(row.high, nullptr, &hText));
  EXPECT_EQ(text, ytest::TextA(hText));
  YStringUnref(hText);
  Y_ASSERT_OK(api.ToString(row.high, nullptr, &hText));
  EXPECT_EQ(text, ytest::TextA(hText));
  YStringUnref(hText);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, api.ToStringA(row.high, nullptr, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"phValue is NULL", u"phValue");
  // A bad format fails in every form and leaves NULL behind.
  HYString hFormatA = nullptr;
  // The same bad format is held as a narrow and as a wide string, because ToString takes either
  // kind through one handle type.
  HYString hFormatW = nullptr;
  Y_ASSERT_OK(YStringCreateA("Q", -1, &hFormatA));
  Y_ASSERT_OK(YStringCreateW(u"Q", -1, &hFormatW));
  // A non-NULL filler, so the check for NULL below proves that the failing call wrote the output.
  // It is no real string and must never be released.
  hText = reinterpret_cast<HYString>(&hText);
  EXPECT_EQ(Y_E_ARGUMENT_FORMAT, api.ToString(row.high, hFormatW, &hText));
  EXPECT_EQ(nullptr, hText);
  ycore::ErrorClearLast();
  hText = reinterpret_cast<HYString>(&hText);
  EXPECT_EQ(Y_E_ARGUMENT_FORMAT, api.ToString(row.high, hFormatA, &hText));
  EXPECT_EQ(nullptr, hText);
  // Clears the expected format error; otherwise the check for no last error after the parsing
  // calls would find it.
  ycore::ErrorClearLast();

  // Parsing in every form gives back high.
  HYString hValueA = nullptr;
  HYString hValueW = nullptr;
  Y_ASSERT_OK(YStringCreateA(text.c_str(), -1, &hValueA));
  const std::u16string wide = Wide(text);
  Y_ASSERT_OK(YStringCreateW(wide.c_str(), -1, &hValueW));
  V value{};
  YBoolean ok = Y_FALSE;
  // Checks success and the exact bytes, then zeroes value so that the next form cannot pass on
  // what the previous one left there.
  auto expectHigh = [&](YResult result) {
    Y_EXPECT_OK(result);
    EXPECT_EQ(0, std::memcmp(&row.high, &value, sizeof(V)));
    value = V{};
  };
  expectHigh(api.ParseCharsA(text.c_str(), -1, nullptr, &value));
  expectHigh(api.ParseCharsW(wide.c_str(), length, nullptr, &value));
  expectHigh(api.ParseA(hValueA, nullptr, &value));
  expectHigh(api.ParseW(hValueW, nullptr, &value));
  expectHigh(api.Parse(hValueA, nullptr, &value));
  expectHigh(api.Parse(hValueW, nullptr, &value));
  // With FALSE for the try argument this is a plain parse, and pResult may then be NULL.
  expectHigh(api.ParseEx(hValueW, nullptr, Y_FALSE, &value, nullptr));
  // The calls mix an explicit length with -1, which reads up to the terminator, and an empty
  // format with a NULL one. Both formats mean the default.
  expectHigh(api.TryParseCharsA(text.c_str(), length, "", &value, &ok));
  EXPECT_TRUE(ok);
  expectHigh(api.TryParseCharsW(wide.c_str(), -1, nullptr, &value, &ok));
  // Crosses the kinds on purpose: a wide value with a narrow format here, the reverse on the next
  // line. The width of the value string does not depend on that of the format.
  expectHigh(api.TryParseA(hValueW, nullptr, &value, &ok));
  expectHigh(api.TryParseW(hValueA, nullptr, &value, &ok));
  expectHigh(api.TryParse(hValueA, nullptr, &value, &ok));
  EXPECT_TRUE(ok);
  ExpectNoLastError();

  // Bad text: an error without try, FALSE and 0 with it.
  HYString hBad = nullptr;
  // Starts with a valid digit, so a parser that stopped at the first bad character would wrongly
  // give 1. The letter z is no hex digit either, so the text is bad for the pointer row too.
  Y_ASSERT_OK(YStringCreateW(u"1z", -1, &hBad));
  value = row.high;
  EXPECT_EQ(Y_E_ARGUMENT_FORMAT, api.Parse(hBad, nullptr, &value));
  ycore::ErrorClearLast();
  // Both outputs start with the opposite of what is expected, so the call has to write FALSE and 0
  // itself.
  value = row.high;
  ok = Y_TRUE;
  Y_EXPECT_OK(api.TryParse(hBad, nullptr, &value, &ok));
  EXPECT_FALSE(ok);
  EXPECT_TRUE(IsZero(value));
  Y_EXPECT_OK(api.TryParseCharsA("1z", -1, nullptr, &value, &ok));
  EXPECT_FALSE(ok);
  ExpectNoLastError();
  // An invalid format string fails even in the try form.
  EXPECT_EQ(Y_E_ARGUMENT_FORMAT, api.TryParse(hValueA, hFormatA, &value, &ok));
  ycore::ErrorClearLast();
  // Try without pResult is an argument error.
  EXPECT_GT(0, api.TryParseCharsA("1", -1, nullptr, &value, nullptr));
  ycore::ErrorClearLast();
  YStringUnref(hBad);

  // The value slots.
  YInt32 order = 7;
  Y_EXPECT_OK(api.CompareValues(&row.low, sizeof(V), &row.high, sizeof(V), &order));
  EXPECT_EQ(1, order);  // the first is the smaller
  Y_EXPECT_OK(api.CompareValues(&row.high, sizeof(V), &row.low, sizeof(V), &order));
  EXPECT_EQ(-1, order);  // the first is the greater
  Y_EXPECT_OK(api.CompareValues(&row.high, sizeof(V), &row.high, sizeof(V), &order));
  EXPECT_EQ(0, order);
  // Each of the next five calls spoils one argument and expects the error to name that argument. A
  // size that is too large and a size of 0 are both refused: only the exact size of the type
  // passes.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, api.CompareValues(nullptr, sizeof(V), &row.high, sizeof(V), &order));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue1 is NULL", u"pValue1");
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, api.CompareValues(&row.low, sizeof(V) + 1, &row.high, sizeof(V), &order));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"value1Size is invalid", u"value1Size");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, api.CompareValues(&row.low, sizeof(V), nullptr, sizeof(V), &order));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue2 is NULL", u"pValue2");
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, api.CompareValues(&row.low, sizeof(V), &row.high, 0, &order));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"value2Size is invalid", u"value2Size");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, api.CompareValues(&row.low, sizeof(V), &row.high, sizeof(V), nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pResult is NULL", u"pResult");

  YInt32 hash = 0;
  Y_EXPECT_OK(api.GetValueHashCode(&row.low, sizeof(V), &hash));
  EXPECT_EQ(row.lowHash, static_cast<YUInt32>(hash));
  // No type in the table is 16 bytes wide, so this size is wrong for every row.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, api.GetValueHashCode(&row.low, 16, &hash));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"valueSize is invalid", u"valueSize");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, api.GetValueHashCode(nullptr, sizeof(V), &hash));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, api.GetValueHashCode(&row.low, sizeof(V), nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pResult is NULL", u"pResult");

  hText = nullptr;
  Y_ASSERT_OK(api.ValueToString(&row.high, sizeof(V), nullptr, &hText));
  EXPECT_EQ(text, ytest::TextA(hText));
  YStringUnref(hText);
  hText = nullptr;
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, api.ValueToString(&row.high, 16, nullptr, &hText));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"valueSize is invalid", u"valueSize");
  EXPECT_EQ(nullptr, hText);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, api.ValueToString(nullptr, sizeof(V), nullptr, &hText));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");

  value = V{};
  Y_EXPECT_OK(api.ParseValue(nullptr, hValueW, nullptr, Y_TRUE, &value, sizeof(V), &ok));
  EXPECT_TRUE(ok);
  EXPECT_EQ(0, std::memcmp(&row.high, &value, sizeof(V)));
  value = V{};
  // The value was zeroed just before, so finding it still zero shows that nothing was written
  // under the wrong size.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, api.ParseValue(nullptr, hValueW, nullptr, Y_FALSE, &value, 16, nullptr));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"valueSize is invalid", u"valueSize");
  EXPECT_TRUE(IsZero(value));
  EXPECT_EQ(Y_E_ARGUMENT_NULL, api.ParseValue(nullptr, hValueW, nullptr, Y_FALSE, nullptr, sizeof(V), nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");

  YStringUnref(hValueA);
  YStringUnref(hValueW);
  YStringUnref(hFormatA);
  YStringUnref(hFormatW);
}

using ResultValue = YResult;
using UInt8Value = YUInt8;
using Int8Value = YInt8;
using UInt16Value = YUInt16;
using Int16Value = YInt16;
using UInt32Value = YUInt32;
using Int32Value = YInt32;
using UInt64Value = YUInt64;
using Int64Value = YInt64;
using SizeTypeValue = YSizeType;
using SSizeTypeValue = YSSizeType;
using PointerValue = YPointer;

TEST(PrimitiveType, IntegerMethodSets) {
  // An error code is negative and so orders below 0. Its hash is the value's own 32 bits.
  ExpectType(Row<YResult>{Y_API_OF(Result, ytcResult, false), Y_E_ARGUMENT_FORMAT, 0, "0", 0xFFFFFFF3u});
  ExpectType(Row<YUInt8>{Y_API_OF(UInt8, ytcByte, true), 1, 255, "255", 1});
  // Narrow signed values are sign-extended for the hash: -1 in 8 bits becomes 0xFFFFFFFF.
  ExpectType(Row<YInt8>{Y_API_OF(Int8, ytcSByte, true), -1, 5, "5", 0xFFFFFFFFu});
  // The same 16 bits appear in this row and the next. Unsigned, 0x8000 hashes to 0x8000; signed,
  // it is -32768 and hashes to 0xFFFF8000.
  ExpectType(Row<YUInt16>{Y_API_OF(UInt16, ytcUInt16, true), 0x8000, 65535, "65535", 0x8000});
  ExpectType(Row<YInt16>{Y_API_OF(Int16, ytcInt16, true), -32768, 7, "7", 0xFFFF8000u});
  ExpectType(Row<YUInt32>{Y_API_OF(UInt32, ytcUInt32, true), 1, 0xFFFFFFFFu, "4294967295", 1});
  ExpectType(Row<YInt32>{Y_API_OF(Int32, ytcInt32, true), -1, 1, "1", 0xFFFFFFFFu});
  // The 64-bit hashes fit an exclusive or of the two halves: here both are 0x12345678, which gives
  // 0.
  ExpectType(Row<YUInt64>{Y_API_OF(UInt64, ytcUInt64, true), 0x1234567812345678u, UINT64_MAX,
                          "18446744073709551615", 0});
  ExpectType(Row<YInt64>{Y_API_OF(Int64, ytcInt64, true), INT64_MIN, -2, "-2", 0x80000000u});
  // The halves 1 and 2 give 3. The constants of this row need a 64-bit size type.
  ExpectType(Row<YSizeType>{Y_API_OF(SizeType, ytcSizeType, true), 0x100000002u, SIZE_MAX, "18446744073709551615",
                            3});
  // The halves of -5 are 0xFFFFFFFF and 0xFFFFFFFB, which differ only in the bit worth 4.
  ExpectType(Row<YSSizeType>{Y_API_OF(SSizeType, ytcSSizeType, true), -5, 3, "3", 0x00000004u});
  // An address orders as an unsigned number; its general text is 16 hex digits.
  ExpectType(Row<YPointer>{Y_API_OF(Pointer, ytcPointer, true), reinterpret_cast<YPointer>(0x10),
                           reinterpret_cast<YPointer>(UINT64_C(0xFFFF000000000001)), "FFFF000000000001", 0x10});
}

// The cases the two signednesses of the same bits decide.
TEST(PrimitiveType, CompareFollowsSignedness) {
  // Read as unsigned this is 4294967295 and greater than 1; read as signed it is -1 and smaller.
  // The slots take untyped addresses, so the same bytes can go to both.
  const YUInt32 allOnes = 0xFFFFFFFFu;
  const YUInt32 one = 1;
  YInt32 order = 0;
  Y_EXPECT_OK(YUInt32CompareValues(&allOnes, 4, &one, 4, &order));
  EXPECT_EQ(-1, order);
  Y_EXPECT_OK(YInt32CompareValues(&allOnes, 4, &one, 4, &order));
  EXPECT_EQ(1, order);
  const YInt32 a = 1;
  const YInt32 b = 2;
  Y_EXPECT_OK(YInt32CompareValues(&a, 4, &b, 4, &order));
  EXPECT_EQ(1, order);
  Y_EXPECT_OK(YResultCompareValues(&b, 4, &a, 4, &order));
  EXPECT_EQ(-1, order);
}

// YResult shares its type with the return code, so its ToChars forms do not return a length, while
// YInt32 gives 3 for the same text. The ParseExChars forms are not in Api and are covered here.
TEST(PrimitiveType, ResultCharsReturnOk) {
  YAChar buffer[16] = {};
  Y_EXPECT_OK(YResultToCharsA(-13, nullptr, nullptr, 0));
  Y_EXPECT_OK(YResultToCharsA(-13, nullptr, buffer, 16));
  EXPECT_EQ(std::string("-13"), std::string(buffer));
  EXPECT_EQ(3, YInt32ToCharsA(-13, nullptr, nullptr, 0));
  YResult value = 0;
  YBoolean ok = Y_FALSE;
  Y_EXPECT_OK(YResultParseExCharsA("-13", -1, nullptr, Y_TRUE, &value, &ok));
  EXPECT_EQ(-13, value);
  EXPECT_TRUE(ok);
  Y_EXPECT_OK(YResultParseExCharsW(u"0x", -1, nullptr, Y_TRUE, &value, &ok));
  EXPECT_FALSE(ok);
  // One more than the largest 32-bit signed value: well-formed digits out of range give an
  // overflow, not a format error.
  EXPECT_EQ(Y_E_OVERFLOW, YResultParseExCharsW(u"2147483648", -1, nullptr, Y_FALSE, &value, nullptr));
  ycore::ErrorClearLast();
}

TEST(PrimitiveType, FormatsFollowTheFormatString) {
  HYString hText = nullptr;
  HYString hFormat = nullptr;
  Y_ASSERT_OK(YStringCreateW(u"X4", -1, &hFormat));
  Y_ASSERT_OK(YUInt16ToString(0xAB, hFormat, &hText));
  EXPECT_EQ("00AB", ytest::TextA(hText));
  YStringUnref(hText);
  YStringUnref(hFormat);
  // The digit count leaves out the sign: -5 with D3 becomes a minus and three digits.
  Y_ASSERT_OK(YInt32ToStringA(-5, "D3", &hText));
  EXPECT_EQ("-005", ytest::TextA(hText));
  YStringUnref(hText);
  YUInt32 value = 0;
  Y_EXPECT_OK(YUInt32ParseCharsW(u"ff", -1, u"X", &value));
  EXPECT_EQ(255u, value);
  // An embedded NUL reaches the core whole.
  YStringHeader header;
  HYString hValue = nullptr;
  // The literal is split because \02 would be read as one octal escape. The three characters are
  // 1, NUL and 2; a parser that stopped at the NUL would return 1 instead of failing.
  Y_ASSERT_OK(YStringCreateInHeaderA("1\0" "2", 3, &header, &hValue));
  YInt32 parsed = 9;
  EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YInt32Parse(hValue, nullptr, &parsed));
  ycore::ErrorClearLast();
  YStringUnref(hValue);
}

// If an earlier test has already registered the type, the threads only look it up; the rule of one
// handle holds either way. hSecond may be read only after the join, and each thread's reference is
// released separately.
TEST(PrimitiveType, ConcurrentFirstUseGivesOneType) {
  HYType hFirst = nullptr;
  HYType hSecond = nullptr;
  std::thread other([&] { Y_EXPECT_OK(YUInt16TypeOf(&hSecond)); });
  Y_EXPECT_OK(YUInt16TypeOf(&hFirst));
  other.join();
  EXPECT_EQ(hFirst, hSecond);
  YObjectUnref(ycore::TypeAsObject(hFirst));
  YObjectUnref(ycore::TypeAsObject(hSecond));
}

}  // namespace
