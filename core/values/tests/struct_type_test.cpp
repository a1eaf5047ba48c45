// Tests of the struct value types: GUID text in the four forms and both
// cases against texts computed independently, GUID parsing with its length,
// dash and digit checks, rational, index-pair and range texts, the string
// pair's lifetime, and the records of the structs and the two flag enums.
#include "core/values.h"

#include "core/runtime/tests/test_support.h"
#include "core/types/types_private.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <utility>

namespace {

using ytest::TakeResultA;
using ytest::ExpectLastError;
using ytest::ExpectNoLastError;

// Takes its argument by value, so the edits land in a private copy. Only ASCII a to z change;
// digits, dashes and brackets pass through, as in "6ba7-9d" to "6BA7-9D", whatever the locale.
std::string Upper(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

// GUIDs in memory order (the little-endian layout of Data1, Data2 and Data3)
// with their texts, from Python's uuid module: bytes_le, hex and str.
struct GuidCase {
  // The first three fields lie byte-reversed against their text: 10 B8 A7 6B reads as Data1
  // 0x6BA7B810 and prints as "6ba7b810". The last eight bytes stand in text order.
  YUInt8 bytes[16];
  // Both texts are kept in lower case; the tests derive the upper-case and bracketed forms from
  // them with Upper and string concatenation.
  const char* n;
  const char* d;
};

// Order matters: other tests take entries 0 and 1 by index, and GuidParsing spells out the text of
// entry 0. The 00112233 entry has sixteen different bytes, so a swapped pair shows; the zero entry
// shows that leading zeros are printed.
constexpr GuidCase kGuids[] = {
    {{0x10, 0xB8, 0xA7, 0x6B, 0xAD, 0x9D, 0xD1, 0x11, 0x80, 0xB4, 0x00, 0xC0, 0x4F, 0xD4, 0x30, 0xC8},
     "6ba7b8109dad11d180b400c04fd430c8", "6ba7b810-9dad-11d1-80b4-00c04fd430c8"},
    {{0x80, 0x51, 0xD3, 0xFB, 0xD5, 0x27, 0xDD, 0x54, 0xB2, 0x67, 0x9E, 0x19, 0xFF, 0xA5, 0xF5, 0x70},
     "fbd3518027d554ddb2679e19ffa5f570", "fbd35180-27d5-54dd-b267-9e19ffa5f570"},
    {{0x33, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66, 0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF},
     "00112233445566778899aabbccddeeff", "00112233-4455-6677-8899-aabbccddeeff"},
    {{0}, "00000000000000000000000000000000", "00000000-0000-0000-0000-000000000000"},
    {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
     "ffffffffffffffffffffffffffffffff", "ffffffff-ffff-ffff-ffff-ffffffffffff"},
};

// Copies raw bytes rather than assigning fields, so the expected layout doesn't depend on any
// conversion under test. The copy length is sizeof guid, which must stay 16 or the read would run
// past c.bytes; the Records test pins that size.
YGuid GuidOf(const GuidCase& c) {
  YGuid guid;
  std::memcpy(&guid, c.bytes, sizeof guid);
  return guid;
}

// Copies the text into a std::string before dropping the reference, so the result doesn't depend
// on the lifetime of hText.
std::string GuidText(const YGuid& guid, const char* szFormat) {
  HYString hText = nullptr;
  Y_EXPECT_OK(YGuidToStringA(&guid, szFormat, &hText));
  std::string text = ytest::TextA(hText);
  YStringUnref(hText);
  return text;
}

TEST(StructType, GuidTextInEveryForm) {
  for (const GuidCase& c : kGuids) {
    SCOPED_TRACE(c.d);
    const YGuid guid = GuidOf(c);
    const std::string d = c.d;
    // A null format, an empty one and "D" agree on the dashed upper-case form. The letter picks
    // the shape and its case picks the case of the digits, so "D" and "d" differ in nothing but
    // the hex letters.
    EXPECT_EQ(Upper(d), GuidText(guid, nullptr));
    EXPECT_EQ(Upper(d), GuidText(guid, ""));
    EXPECT_EQ(Upper(d), GuidText(guid, "D"));
    EXPECT_EQ(d, GuidText(guid, "d"));
    EXPECT_EQ(std::string(c.n), GuidText(guid, "n"));
    EXPECT_EQ(Upper(c.n), GuidText(guid, "N"));
    EXPECT_EQ("{" + d + "}", GuidText(guid, "b"));
    EXPECT_EQ("{" + Upper(d) + "}", GuidText(guid, "B"));
    EXPECT_EQ("(" + d + ")", GuidText(guid, "p"));
    EXPECT_EQ("(" + Upper(d) + ")", GuidText(guid, "P"));
    // Every text parses back to the same 16 bytes.
    for (const char* szFormat : {"N", "n", "D", "d", "B", "b", "P", "p"}) {
      const std::string text = GuidText(guid, szFormat);
      YGuid parsed;
      // The filler makes a parse that writes nothing, or just some of the bytes, fail the
      // comparison. A zeroed buffer would hide that for the all-zero GUID.
      std::memset(&parsed, 0x5A, sizeof parsed);
      // The format argument is null for all eight shapes: the parser recognises the shape from the
      // text itself.
      Y_EXPECT_OK(YGuidParseSzA(text.c_str(), nullptr, &parsed)) << text;
      EXPECT_EQ(0, std::memcmp(&guid, &parsed, sizeof guid)) << text;
    }
  }
  // Checked once at the end, so no successful format or parse in the loops may have left an error
  // behind.
  ExpectNoLastError();
}

TEST(StructType, GuidFormatErrors) {
  const YGuid guid = GuidOf(kGuids[0]);
  HYString hText = nullptr;
  // A single unknown character gets its own message, distinct from the one for a longer string
  // such as "DD". The null last argument says that these errors name no parameter.
  for (const char* szFormat : {"X", "x", "G", "0"}) {
    EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YGuidToStringA(&guid, szFormat, &hText));
    ExpectLastError(Y_E_ARGUMENT_FORMAT, u"Invalid YGuid format character in format string", nullptr);
  }
  EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YGuidToStringW(&guid, u"DD", &hText));
  ExpectLastError(Y_E_ARGUMENT_FORMAT, u"YGuid format string length is greater than one", nullptr);
  // None of the refused calls so far may have stored a handle; hText still has its initial null.
  EXPECT_EQ(nullptr, hText);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YGuidToString(nullptr, nullptr, &hText));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
  // The slot checks its size.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YGuidValueToString(&guid, 8, nullptr, &hText));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"valueSize is invalid", u"valueSize");
  // The same call with size 16 succeeds, which shows that the size alone caused the refusal before
  // it. The null format again means the upper-case dashed form.
  Y_ASSERT_OK(YGuidValueToString(&guid, 16, nullptr, &hText));
  EXPECT_EQ(Upper(kGuids[0].d), ytest::TextA(hText));
  YStringUnref(hText);
}

// One row drives both parse modes: message chooses between the success and failure branches and is
// also the exact last-error text expected from YGuidParse.
struct GuidParseCase {
  const char* text;
  const char16_t* message;  // NULL: accepted as the first GUID of the table
};

TEST(StructType, GuidParsing) {
  // The trimmed length picks the shape first: 32 plain, 36 dashed, 38 bracketed. So 32 digits in
  // braces make 34 characters, a length error, while 30 digits in braces make 32 and fail on the
  // brace as a non-hex character. Mismatched brackets count as a length error. In a 36-character
  // text the four dash positions are checked before the digits, so an extra dash elsewhere is
  // reported as a non-hex character.
  const GuidParseCase kCases[] = {
      {"6ba7b8109dad11d180b400c04fd430c8", nullptr},
      {"6BA7B810-9DAD-11D1-80B4-00C04FD430C8", nullptr},
      {"  {6ba7b810-9dad-11d1-80b4-00c04fd430c8}\t", nullptr},
      {"(6ba7B810-9dad-11d1-80b4-00c04fd430c8)", nullptr},
      {"{6ba7b810-9dad-11d1-80b4-00c04fd430c8)", u"Invalid GUID length"},
      {"(6ba7b810-9dad-11d1-80b4-00c04fd430c8}", u"Invalid GUID length"},
      {"{6ba7b8109dad11d180b400c04fd430c8}", u"Invalid GUID length"},
      {"{6ba7b8109dad11d180b400c04fd430}", u"Non hex character inside GUID"},
      {"6ba7b8109dad11d180b400c04fd430c", u"Invalid GUID length"},
      {"6ba7b810-9dad-11d1-80b4-00c04fd430c", u"Invalid GUID length"},
      {"6ba7b81-09dad-11d1-80b4-00c04fd430c8", u"Dashes are not found or placed in invalid positions in GUID"},
      {"6ba7b810-9dad-11d180b4-00c04fd430c8-", u"Dashes are not found or placed in invalid positions in GUID"},
      {"6ba7b810-9dad-11d1-80b4-00c04fd430cg", u"Non hex character inside GUID"},
      {"6ba7b810-9dad-11d1-80b4-00c0-fd430c8", u"Non hex character inside GUID"},
      {"", u"Invalid GUID length"},
      {"   ", u"Invalid GUID length"},
  };
  const YGuid expected = GuidOf(kGuids[0]);
  for (const GuidParseCase& c : kCases) {
    SCOPED_TRACE(c.text);
    YGuid guid;
    std::memset(&guid, 0x5A, sizeof guid);
    // A snapshot of the filler pattern; comparing against it later shows that a refused text
    // changed none of the 16 bytes.
    YGuid untouched = guid;
    HYString hValue = nullptr;
    Y_ASSERT_OK(YStringCreateA(c.text, -1, &hValue));
    YBoolean ok = Y_FALSE;
    // The try form returns success even for malformed text and reports the verdict through ok
    // alone.
    Y_EXPECT_OK(YGuidTryParse(hValue, nullptr, &guid, &ok));
    // Must come before the YGuidParse call below, which sets an error on purpose. On the next pass
    // it also relies on ExpectLastError having left no error behind.
    ExpectNoLastError();
    EXPECT_EQ(c.message == nullptr, ok != 0);
    if (c.message == nullptr) {
      EXPECT_EQ(0, std::memcmp(&expected, &guid, sizeof guid));
    } else {
      // A failed parse leaves the GUID as it was, in both modes.
      EXPECT_EQ(0, std::memcmp(&untouched, &guid, sizeof guid));
      // The strict form gets the same string, so both modes are held to the same verdict, and only
      // this one yields a message.
      EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YGuidParse(hValue, nullptr, &guid));
      ExpectLastError(Y_E_ARGUMENT_FORMAT, c.message, nullptr);
      EXPECT_EQ(0, std::memcmp(&untouched, &guid, sizeof guid));
    }
    YStringUnref(hValue);
  }
}

TEST(StructType, GuidParseForms) {
  YGuid guid;
  YBoolean ok = Y_FALSE;
  // A null string handle is treated like an empty text: the outcome is a format error about the
  // length, not a null-argument error.
  EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YGuidParse(nullptr, nullptr, &guid));
  ExpectLastError(Y_E_ARGUMENT_FORMAT, u"Invalid GUID length", nullptr);
  // A format string that names no known form is accepted here, so parsing doesn't validate it.
  // This also covers the wide entry point with upper-case digits.
  Y_EXPECT_OK(YGuidTryParseSzW(u"FBD35180-27D5-54DD-B267-9E19FFA5F570", u"ignored", &guid, &ok));
  EXPECT_TRUE(ok);
  const YGuid second = GuidOf(kGuids[1]);
  EXPECT_EQ(0, std::memcmp(&second, &guid, sizeof guid));
  // "x" is malformed too, but the missing result pointer is reported, so pointers are checked
  // before the text is looked at. The strict call below shows the same for pValue.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YGuidTryParseSzA("x", nullptr, &guid, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pResult is NULL", u"pResult");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YGuidParseSzA("x", nullptr, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
  // An embedded NUL is refused before anything else.
  YStringHeader header;
  HYString hValue = nullptr;
  const YWChar text[] = u"6ba7b8109dad11d180b400c04fd430c8";
  // 33 units hold the 32 digits and the terminator, so the memcpy of sizeof withNull takes in the
  // whole literal.
  YWChar withNull[33];
  std::memcpy(withNull, text, sizeof withNull);
  // Overwrites one digit and keeps the length at 32, which would pass the length check. The
  // distinct message therefore proves that the NUL test comes first.
  withNull[5] = 0;
  // The explicit length keeps the characters after the NUL in the string. The header is a local of
  // this test, so it has to stay in scope until hValue is released.
  Y_ASSERT_OK(YStringCreateInHeaderW(withNull, 32, &header, &hValue));
  EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YGuidParseW(hValue, nullptr, &guid));
  ExpectLastError(Y_E_ARGUMENT_FORMAT, u"NULL character inside string", nullptr);
  // ok is still true from the earlier successful parse, so reading false afterwards shows that the
  // call wrote it.
  Y_EXPECT_OK(YGuidTryParseA(hValue, nullptr, &guid, &ok));
  EXPECT_FALSE(ok);
  YStringUnref(hValue);
  // The slot.
  Y_ASSERT_OK(YStringCreateA("{00112233-4455-6677-8899-AABBCCDDEEFF}", -1, &hValue));
  // One byte short of a GUID is refused before parsing. This call passes Y_FALSE with no result
  // pointer, the later one Y_TRUE with a pointer, matching the strict and try forms.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YGuidParseValue(nullptr, hValue, nullptr, Y_FALSE, &guid, 15, nullptr));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"valueSize is invalid", u"valueSize");
  Y_EXPECT_OK(YGuidParseValue(nullptr, hValue, nullptr, Y_TRUE, &guid, 16, &ok));
  EXPECT_TRUE(ok);
  // Checks the fields as numbers, not as bytes: the text "00112233" must give Data1 the value
  // 0x00112233, although its first byte in memory is 0x33. Data4 has no byte order to swap, so its
  // elements follow the text from 0x88 to 0xFF.
  EXPECT_EQ(0x00112233u, guid.Data1);
  EXPECT_EQ(0x4455u, guid.Data2);
  EXPECT_EQ(0x6677u, guid.Data3);
  EXPECT_EQ(0x88u, guid.Data4[0]);
  EXPECT_EQ(0xFFu, guid.Data4[7]);
  YStringUnref(hValue);
}

// text holds a finished result: the formatting calls run while the table is being built, and the
// loop afterwards just compares.
struct TextCase {
  std::string text;
  const char* expected;
};

TEST(StructType, PairTexts) {
  // One handle serves all the rows. Braced initialisers are evaluated in order, so each text is
  // taken out before the next row's call writes h again.
  HYString h = nullptr;
  const YURational threeOverOne{3, 1};
  const YURational threeOverFour{3, 4};
  const YRational minusThreeOverFour{-3, 4};
  const YRational minusTwoOverOne{-2, 1};
  const YIndexPair pair{-1, 5};
  const YRange range{-4, 12};
  // With a null or empty format a rational drops a denominator of 1, so 3/1 gives "3" and -2/1
  // gives "-2". A non-empty format is used whole as the separator and keeps the denominator: ":"
  // turns 3/1 into "3:1". Index pairs and ranges ignore the format, and a range joins its ends
  // with a bare dash, so -4 and 12 read "-4-12".
  const TextCase kCases[] = {
      {TakeResultA(YURationalToStringA(&threeOverOne, nullptr, &h), h), "3"},
      {TakeResultA(YURationalToStringW(&threeOverFour, u"", &h), h), "3/4"},
      {TakeResultA(YURationalToStringA(&threeOverFour, ":", &h), h), "3:4"},
      {TakeResultA(YURationalToStringA(&threeOverOne, ":", &h), h), "3:1"},
      {TakeResultA(YURationalToStringA(&threeOverFour, " of ", &h), h), "3 of 4"},
      {TakeResultA(YRationalToStringA(&minusThreeOverFour, nullptr, &h), h), "-3/4"},
      {TakeResultA(YRationalToStringW(&minusTwoOverOne, nullptr, &h), h), "-2"},
      {TakeResultA(YIndexPairToStringA(&pair, nullptr, &h), h), "-1, 5"},
      {TakeResultA(YIndexPairToStringW(&pair, u"X8", &h), h), "-1, 5"},
      {TakeResultA(YRangeToStringA(&range, "whatever", &h), h), "-4-12"},
      {TakeResultA(YRangeValueToString(&range, sizeof range, nullptr, &h), h), "-4-12"},
      {TakeResultA(YURationalValueToString(&threeOverFour, 8, nullptr, &h), h), "3/4"},
  };
  for (const TextCase& c : kCases) EXPECT_EQ(std::string(c.expected), c.text);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YRationalToString(nullptr, nullptr, &h));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
  // Four bytes cover one of the two indexes; the slot wants the full 8 of the struct.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YIndexPairValueToString(&pair, 4, nullptr, &h));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"valueSize is invalid", u"valueSize");
}

TEST(StructType, ComplexText) {
  HYString h = nullptr;
  const YComplex value{1.5, -2.25};
  // Non-finite parts go through the same number formatting and come out as words inside the usual
  // parentheses.
  const YComplex special{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
  const TextCase kCases[] = {
      {TakeResultA(YComplexToString(&value, nullptr, &h), h), "(1.5, -2.25)"},
      {TakeResultA(YComplexToStringA(&value, "F3", &h), h), "(1.500, -2.250)"},  // one format for both parts
      {TakeResultA(YComplexToStringW(&value, u"", &h), h), "(1.5, -2.25)"},
      {TakeResultA(YComplexToStringA(&special, nullptr, &h), h), "(Infinity, NaN)"},
      {TakeResultA(YComplexValueToString(&value, sizeof value, nullptr, &h), h), "(1.5, -2.25)"},
  };
  for (const TextCase& c : kCases) EXPECT_EQ(std::string(c.expected), c.text);
  ExpectNoLastError();
  // The generic value text goes through the type's slot.
  HYType hType = nullptr;
  // The type comes back with a reference that the caller owns, hence the unref after the text
  // check.
  Y_ASSERT_OK(YComplexTypeOf(&hType));
  Y_EXPECT_OK(YTypeValueToString(hType, &value, sizeof value, nullptr, &h));
  EXPECT_EQ("(1.5, -2.25)", ytest::TextA(h));
  YStringUnref(h);
  YObjectUnref(ycore::TypeAsObject(hType));
  // After the unref h still holds the old pointer. Resetting it gives the null check at the end of
  // the test its meaning.
  h = nullptr;
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YComplexToString(nullptr, nullptr, &h));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
  // Eight bytes hold a single double, half of the value, and are refused.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YComplexValueToString(&value, 8, nullptr, &h));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"valueSize is invalid", u"valueSize");
  // A format the number formatter refuses fails the whole text.
  EXPECT_GT(0, YComplexToStringA(&value, "Q", &h));
  // The test requires a negative result but fixes neither the code nor the message, so it clears
  // the error instead of matching it.
  ycore::ErrorClearLast();
  // No partial text may escape: the handle stays null even though the opening parenthesis precedes
  // the first number.
  EXPECT_EQ(nullptr, h);
}

TEST(StructType, NameStringPair) {
  YNameStringPair pair;
  Y_ASSERT_OK(YNameStringPairInitA("key", "value", &pair));
  EXPECT_EQ("key", ytest::TextA(pair.Key));
  EXPECT_EQ("value", ytest::TextA(pair.Value));
  // Init creates fresh strings, and the pair holds their one reference; the counts below are
  // measured from this 1.
  EXPECT_EQ(1, pair.Key->refCount);
  YNameStringPair copy;
  // The destination is uninitialised memory, so copying must not release what it finds there. It
  // stores the same string handles and adds a reference, taking Key from 1 to 2.
  Y_ASSERT_OK(YNameStringPairCopyValue(&pair, 16, &copy, 16));
  EXPECT_EQ(pair.Key, copy.Key);
  EXPECT_EQ(2, pair.Key->refCount);
  // Assigning a pair to itself keeps both strings with their counts.
  Y_ASSERT_OK(YNameStringPairSet(&copy, &copy));
  EXPECT_EQ(2, pair.Key->refCount);
  EXPECT_EQ(2, pair.Value->refCount);
  YNameStringPair other;
  Y_ASSERT_OK(YNameStringPairInitW(u"k2", nullptr, &other));
  // Set, unlike copy, expects a live destination: it releases the old strings, bringing pair.Key
  // back from 2 to 1, and then shares those of other. The null Value of other is accepted as a
  // source.
  Y_ASSERT_OK(YNameStringPairSetValue(&other, 16, &copy, 16));
  EXPECT_EQ(1, pair.Key->refCount);
  EXPECT_EQ(other.Key, copy.Key);
  // copy and other now share one Key, and each dispose gives up its own reference. After this pair
  // is just raw storage, used below as the destination of calls that are refused.
  Y_ASSERT_OK(YNameStringPairDisposeValue(&copy, 16));
  Y_ASSERT_OK(YNameStringPairDispose(&other));
  Y_ASSERT_OK(YNameStringPairDispose(&pair));
  YNameStringPair empty;
  // Null strings are legal and stored as null fields. Such a pair holds no references, so it needs
  // no dispose.
  Y_ASSERT_OK(YNameStringPairInit(nullptr, nullptr, &empty));
  EXPECT_EQ(nullptr, empty.Key);
  EXPECT_EQ(nullptr, empty.Value);
  // Checks, in order.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YNameStringPairCopy(nullptr, &pair));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pSrcValue is NULL", u"pSrcValue");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YNameStringPairSet(&empty, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pDstValue is NULL", u"pDstValue");
  // Each size must be exactly 16: 8, 17 and 0 are all refused, and the error names the parameter
  // that was wrong.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YNameStringPairCopyValue(&empty, 8, &pair, 16));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"srcValueSize is invalid", u"srcValueSize");
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YNameStringPairSetValue(&empty, 16, &pair, 17));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"dstValueSize is invalid", u"dstValueSize");
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YNameStringPairDisposeValue(&empty, 0));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"valueSize is invalid", u"valueSize");
  // The complaint is about pValue alone, since null key and value strings are allowed.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YNameStringPairInit(nullptr, nullptr, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
}

// The list and values of YList work through the pair's slots.
TEST(StructType, NameStringPairInAList) {
  YList list;
  Y_ASSERT_OK(YListInitByTypeOf(&list, sizeof(YNameStringPair), YNameStringPairTypeOf));
  YNameStringPair pair;
  Y_ASSERT_OK(YNameStringPairInitA("a", "b", &pair));
  // Adding copies the pair into the list, which takes a reference of its own: Key goes from 1 to
  // 2. Disposing of the list releases that one and leaves the caller's pair valid.
  Y_ASSERT_OK(YListAdd(&list, list.elementType, &pair, sizeof pair));
  EXPECT_EQ(2, pair.Key->refCount);
  Y_ASSERT_OK(YListDispose(&list));
  EXPECT_EQ(1, pair.Key->refCount);
  YNameStringPairDispose(&pair);
}

// The expected type record of one struct. Types without a type code of their own report ytcOther,
// so the name tells them apart.
struct RecordCase {
  YTypeOfProc typeOf;
  const char16_t* name;
  YSizeType size;
  YTypeCode code;
  bool parsable;
  bool hasText;
};

TEST(StructType, Records) {
  const RecordCase kCases[] = {
      {YGuidTypeOf, u"YGuid", 16, ytcGuid, true, true},
      {YURationalTypeOf, u"YURational", 8, ytcURational, false, true},
      {YRationalTypeOf, u"YRational", 8, ytcRational, false, true},
      {YComplexTypeOf, u"YComplex", 16, ytcComplex, false, true},
      {YIndexPairTypeOf, u"YIndexPair", 8, ytcOther, false, true},
      {YRangeTypeOf, u"YRange", 8, ytcOther, false, true},
      {YNameStringPairTypeOf, u"YNameStringPair", 16, ytcOther, false, false},
  };
  for (const RecordCase& c : kCases) {
    SCOPED_TRACE(ytest::Narrow(c.name));
    HYType hType = nullptr;
    Y_ASSERT_OK(c.typeOf(&hType));
    EXPECT_EQ(std::u16string(c.name), ytest::Text(hType->name));
    EXPECT_EQ(c.size, hType->instanceSize);
    EXPECT_EQ(c.code, hType->typeCode);
    // Compared for equality, not masked, so an additional kind flag would fail as well.
    EXPECT_EQ(Y_TYPE_KIND_STRUCT | Y_TYPE_KIND_PUBLIC, hType->kind);
    EXPECT_EQ(c.parsable, hType->isParsable != 0);
    EXPECT_FALSE(hType->isEquatable || hType->isComparable);
    // The string pair is the one row without a text slot; the generic value text then has to be
    // built from its fields.
    EXPECT_EQ(c.hasText, hType->ValueToString != nullptr);
    YObjectUnref(ycore::TypeAsObject(hType));
  }
}

// The field tables: every field found by name at its offset with its type
// and attributes, and the field counts.
TEST(StructType, FieldTables) {
  struct FieldCase {
    YTypeOfProc typeOf;
    const char16_t* name;
    // Byte offset inside the struct, which ties the table to the actual memory layout.
    YSizeType offset;
    YTypeCode code;
    YAttributes attributes;
  };
  // The eight bytes of Data4 are separate fields with the index appended to the name: "Data43" is
  // element 3 at offset 8 + 3 = 11. First, middle and last are sampled here.
  const FieldCase kFields[] = {
      {YGuidTypeOf, u"Data1", 0, ytcUInt32, yaSignNeutral},
      {YGuidTypeOf, u"Data2", 4, ytcUInt16, yaSignNeutral},
      {YGuidTypeOf, u"Data3", 6, ytcUInt16, yaSignNeutral},
      {YGuidTypeOf, u"Data40", 8, ytcByte, yaSignNeutral},
      {YGuidTypeOf, u"Data43", 11, ytcByte, yaSignNeutral},
      {YGuidTypeOf, u"Data47", 15, ytcByte, yaSignNeutral},
      {YURationalTypeOf, u"Numerator", 0, ytcUInt32, yaNone},
      {YURationalTypeOf, u"Denominator", 4, ytcUInt32, yaNone},
      {YRationalTypeOf, u"Numerator", 0, ytcInt32, yaNone},
      {YRationalTypeOf, u"Denominator", 4, ytcInt32, yaNone},
      {YComplexTypeOf, u"Real", 0, ytcDouble, yaNone},
      {YComplexTypeOf, u"Imaginary", 8, ytcDouble, yaNone},
      {YIndexPairTypeOf, u"Index1", 0, ytcInt32, yaNone},
      {YIndexPairTypeOf, u"Index2", 4, ytcInt32, yaNone},
      {YRangeTypeOf, u"From", 0, ytcInt32, yaNone},
      {YRangeTypeOf, u"To", 4, ytcInt32, yaNone},
      {YNameStringPairTypeOf, u"Key", 0, ytcString, yaNone},
      {YNameStringPairTypeOf, u"Value", 8, ytcString, yaNone},
  };
  for (const FieldCase& c : kFields) {
    SCOPED_TRACE(ytest::Narrow(c.name));
    HYType hType = nullptr;
    Y_ASSERT_OK(c.typeOf(&hType));
    HYString hName = nullptr;
    Y_ASSERT_OK(YStringCreateW(c.name, -1, &hName));
    // The test releases the name and the type but not this pointer, which it uses only while it
    // still holds hType.
    const YMemberInfo* pField = nullptr;
    Y_ASSERT_OK(YTypeFindField(hType, hName, 0, Y_TRUE, &pField));
    ASSERT_NE(nullptr, pField);
    EXPECT_EQ(c.offset, pField->valueOffset);
    // The casts make the comparison and any failure message work on plain numbers instead of enum
    // values.
    EXPECT_EQ(static_cast<YUInt32>(c.attributes), static_cast<YUInt32>(pField->attributes));
    HYType hFieldType = nullptr;
    // A field gives its type through a function, and the result carries a reference that is
    // released below like any other type.
    Y_ASSERT_OK(pField->valueTypeOf(&hFieldType));
    EXPECT_EQ(c.code, hFieldType->typeCode);
    YObjectUnref(ycore::TypeAsObject(hFieldType));
    YStringUnref(hName);
    YObjectUnref(ycore::TypeAsObject(hType));
  }
  // Looking up names can't reveal a surplus field, so the totals are checked as well. For the GUID
  // that is three Data fields plus eight bytes, 11.
  const std::pair<YTypeOfProc, YInt32> kCounts[] = {
      {YGuidTypeOf, 11}, {YURationalTypeOf, 2}, {YRationalTypeOf, 2},       {YComplexTypeOf, 2},
      {YIndexPairTypeOf, 2}, {YRangeTypeOf, 2}, {YNameStringPairTypeOf, 2},
  };
  for (const auto& [typeOf, count] : kCounts) {
    HYType hType = nullptr;
    Y_ASSERT_OK(typeOf(&hType));
    // The cast views the handle as the larger struct record and holds only for struct types, which
    // these are by the kind check in Records.
    EXPECT_EQ(count, reinterpret_cast<const YStructTypeRecord*>(hType)->fieldCount);
    YObjectUnref(ycore::TypeAsObject(hType));
  }
  ExpectNoLastError();
}

// Without a text slot of its own, a string pair prints through its fields.
TEST(StructType, NameStringPairGenericText) {
  YNameStringPair pair{};
  Y_ASSERT_OK(YNameStringPairInitW(u"size", u"large", &pair));
  HYType hType = nullptr;
  Y_ASSERT_OK(YNameStringPairTypeOf(&hType));
  HYString hText = nullptr;
  // The generic call lists the fields as name=value in table order, so Key comes before Value.
  Y_ASSERT_OK(YTypeValueToString(hType, &pair, sizeof pair, nullptr, &hText));
  EXPECT_EQ("{Key=size, Value=large}", ytest::TextA(hText));
  YStringUnref(hText);
  YObjectUnref(ycore::TypeAsObject(hType));
  YNameStringPairDispose(&pair);
  ExpectNoLastError();
}

// count includes the None entry at index 0. Names are stored without the prefix, which the type
// record keeps separately.
struct EnumCase {
  YTypeOfProc typeOf;
  const char16_t* name;
  const char16_t* prefix;
  YInt32 count;
  const char16_t* lastName;
  // Signed and 64 bits wide, so a flag in bit 31 is expected as the negative INT32_MIN, not as
  // 0x80000000.
  YInt64 lastValue;
};

TEST(StructType, FlagEnums) {
  // For YOSFamily the nine entries are None plus eight flags, the highest being 0x80, or 1 << 7.
  const EnumCase kCases[] = {
      {YAttributesTypeOf, u"YAttributes", u"YA", 25, u"PromoteValue", INT32_MIN},
      {YOSFamilyTypeOf, u"YOSFamily", u"YOSF", 9, u"Android", 0x80},
  };
  for (const EnumCase& c : kCases) {
    SCOPED_TRACE(ytest::Narrow(c.name));
    HYType hType = nullptr;
    Y_ASSERT_OK(c.typeOf(&hType));
    EXPECT_EQ(std::u16string(c.name), ytest::Text(hType->name));
    EXPECT_EQ(Y_TYPE_KIND_BASIC | Y_TYPE_KIND_ENUM | Y_TYPE_KIND_PUBLIC, hType->kind);
    ASSERT_NE(nullptr, hType->baseType);
    EXPECT_EQ(ytcInt32, hType->baseType->typeCode);
    EXPECT_EQ(4u, hType->instanceSize);
    // The enum record extends the common type record; the cast relies on the enum kind checked
    // above.
    const auto* pEnum = reinterpret_cast<const YEnumTypeRecord*>(hType);
    EXPECT_TRUE(pEnum->isFlagsEnum);
    EXPECT_TRUE(pEnum->isSignNeutral);
    EXPECT_EQ(std::u16string(c.prefix), ytest::Text(hType->valueNamePrefix));
    // An assertion, because the reads below index up to count - 1 and a shorter table would be
    // read out of bounds.
    ASSERT_EQ(c.count, pEnum->valueCount);
    EXPECT_EQ(std::u16string(u"None"), ytest::Text(pEnum->values[0].name));
    EXPECT_EQ(0, pEnum->values[0].value);
    EXPECT_EQ(std::u16string(c.lastName), ytest::Text(pEnum->values[c.count - 1].name));
    EXPECT_EQ(c.lastValue, pEnum->values[c.count - 1].value);
    // Each value is one bit, in rising order.
    for (YInt32 i = 2; i < c.count; ++i) {
      // Going through unsigned puts bit 31 at the top. As a signed number INT32_MIN would sort
      // below its predecessor and break the rising check.
      YUInt32 previous = static_cast<YUInt32>(pEnum->values[i - 1].value);
      YUInt32 current = static_cast<YUInt32>(pEnum->values[i].value);
      // x & (x - 1) clears the lowest set bit, so zero means that at most one was set: 0x80 & 0x7F
      // is 0, but 0x81 & 0x80 is 0x80. The strict rise below also rules out zero and duplicates.
      EXPECT_EQ(0u, current & (current - 1));
      EXPECT_LT(previous, current);
    }
    YObjectUnref(ycore::TypeAsObject(hType));
  }
}

}  // namespace
