// Tests of the YString type: its record, the eight value slots with their
// size checks, reference counts through copy, assignment and disposal, the
// usual sign of its comparison, and the to-text forms.
#include "core/text.h"

#include "core/runtime/tests/test_support.h"
#include "core/types/types_private.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ytest::ExpectLastError;
using ytest::ExpectNoLastError;

// Reads the record through the reference that YStringTypeOf hands out. The kind is a handle, so a
// value of the type is the HYString itself: its value size is 8 bytes, while instanceSize, 32, is
// a separate figure.
TEST(StringType, Record) {
  HYType hType = nullptr;
  Y_ASSERT_OK(YStringTypeOf(&hType));
  EXPECT_EQ(std::u16string(u"YString"), ytest::Text(hType->name));
  EXPECT_EQ(ytcString, hType->typeCode);
  EXPECT_EQ(Y_TYPE_KIND_HANDLE, hType->kind);
  EXPECT_EQ(32u, hType->instanceSize);
  EXPECT_EQ(280u, hType->size);
  YSizeType valueSize = 0;
  Y_EXPECT_OK(YTypeGetValueSize(hType, &valueSize));
  EXPECT_EQ(8u, valueSize);
  EXPECT_EQ(YStringDisposeValue, hType->DisposeValue);
  EXPECT_EQ(YStringParseValue, hType->ParseValue);
  // Gives back the reference from YStringTypeOf, after the last read through hType.
  YObjectUnref(ycore::TypeAsObject(hType));
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringDefineType(nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"ppType is NULL", u"ppType");
}

// Every slot refuses a size other than 8, naming the size parameter.
TEST(StringType, SizeChecks) {
  // Both handles stay NULL through the refused calls, so no string is at stake in them, and the
  // check on hValue near the end can show that nothing was stored.
  HYString hValue = nullptr;
  HYString hOther = nullptr;
  YBoolean equal = Y_FALSE;
  YInt32 order = 0;
  YInt32 hash = 0;
  HYString hText = nullptr;
  struct Case {
    YResult result;
    const char16_t* message;
    const char16_t* param;
  };
  // The calls run here, while the array is initialised, in the order written, so the parse call's
  // error is the last one recorded. With two sizes, one is wrong at a time: 4 and 8 blame the
  // source, 8 and 16 the destination.
  const Case kCases[] = {
      {YStringDisposeValue(&hValue, 4), u"valueSize is invalid", u"valueSize"},
      {YStringCopyValue(&hValue, 4, &hOther, 8), u"srcValueSize is invalid", u"srcValueSize"},
      {YStringCopyValue(&hValue, 8, &hOther, 16), u"dstValueSize is invalid", u"dstValueSize"},
      {YStringSetValue(&hValue, 8, &hOther, 0), u"dstValueSize is invalid", u"dstValueSize"},
      {YStringEqualsValues(&hValue, 7, &hOther, 8, &equal), u"value1Size is invalid", u"value1Size"},
      {YStringCompareValues(&hValue, 8, &hOther, 9, &order), u"value2Size is invalid", u"value2Size"},
      {YStringGetValueHashCode(&hValue, 1, &hash), u"valueSize is invalid", u"valueSize"},
      {YStringValueToString(&hValue, 32, nullptr, &hText), u"valueSize is invalid", u"valueSize"},
      {YStringParseValue(nullptr, nullptr, nullptr, Y_FALSE, &hValue, 4, nullptr), u"valueSize is invalid",
       u"valueSize"},
  };
  // Only the result codes were kept per call; the message labels a failing case.
  for (const Case& c : kCases) {
    SCOPED_TRACE(ytest::Narrow(c.message));
    EXPECT_EQ(Y_E_INVALID_ARGUMENT, c.result);
  }
  // Each call recorded its own error; the last one is still there.
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"valueSize is invalid", u"valueSize");
  // From here the sizes are all 8, so each refusal comes from the NULL address, and the parameter
  // name tells which of two addresses it was.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringCopyValue(nullptr, 8, &hOther, 8));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pSrcValue is NULL", u"pSrcValue");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringSetValue(&hValue, 8, nullptr, 8));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pDstValue is NULL", u"pDstValue");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringCompareValues(&hValue, 8, nullptr, 8, &order));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue2 is NULL", u"pValue2");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringDisposeValue(nullptr, 8));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
  // The try form needs pResult before anything is stored.
  HYString hSource = nullptr;
  Y_ASSERT_OK(YStringCreateA("x", -1, &hSource));
  // Source, size and target are all valid and the try flag is on, leaving the NULL pResult as the
  // one reason to fail. The source's count of 1 afterwards shows that no reference was taken.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringParseValue(nullptr, hSource, nullptr, Y_TRUE, &hValue, 8, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pResult is NULL", u"pResult");
  EXPECT_EQ(nullptr, hValue);
  EXPECT_EQ(1, hSource->refCount);
  YStringUnref(hSource);
}

// Follows the counts through the slots: hValue goes 1, 2, 1 and hOther 1, 2, 1, as hCopy takes up
// the first string, switches to the second and is disposed of.
TEST(StringType, CopySetDisposeCountReferences) {
  HYString hValue = nullptr;
  Y_ASSERT_OK(YStringCreateA("abc", -1, &hValue));
  HYString hCopy = nullptr;
  Y_ASSERT_OK(YStringCopyValue(&hValue, 8, &hCopy, 8));
  EXPECT_EQ(hValue, hCopy);
  EXPECT_EQ(2, hValue->refCount);
  HYString hOther = nullptr;
  Y_ASSERT_OK(YStringCreateA("zz", -1, &hOther));
  Y_ASSERT_OK(YStringSetValue(&hOther, 8, &hCopy, 8));  // releases the old value
  EXPECT_EQ(hOther, hCopy);
  EXPECT_EQ(1, hValue->refCount);
  EXPECT_EQ(2, hOther->refCount);
  Y_ASSERT_OK(YStringDisposeValue(&hCopy, 8));
  EXPECT_EQ(1, hOther->refCount);
  // A string in a caller header is copied to the heap.
  YStringHeader header;
  HYString hInHeader = nullptr;
  Y_ASSERT_OK(YStringCreateInHeaderW(u"stack", -1, &header, &hInHeader));
  // The dispose above gave up hCopy's reference, so overwriting the handle here loses nothing. The
  // copy must be a different handle, because the header lives in this stack frame and a shared one
  // would dangle once the frame ends.
  Y_ASSERT_OK(YStringCopyValue(&hInHeader, 8, &hCopy, 8));
  EXPECT_NE(hInHeader, hCopy);
  EXPECT_EQ(u"stack", ytest::TextW(hCopy));
  YStringUnref(hCopy);
  YStringUnref(hInHeader);
  YStringUnref(hOther);
  YStringUnref(hValue);
}

TEST(StringType, EqualsCompareHash) {
  HYString hNull = nullptr;
  HYString hA = nullptr;
  HYString hB = nullptr;
  HYString hWideA = nullptr;
  Y_ASSERT_OK(YStringCreateA("a", -1, &hA));
  Y_ASSERT_OK(YStringCreateA("b", -1, &hB));
  Y_ASSERT_OK(YStringCreateW(u"a", -1, &hWideA));
  // Starts at 5 so that the 0 expected next proves a store.
  YInt32 order = 5;
  Y_EXPECT_OK(YStringCompareValues(&hNull, 8, &hNull, 8, &order));
  EXPECT_EQ(0, order);
  Y_EXPECT_OK(YStringCompareValues(&hNull, 8, &hA, 8, &order));
  // Reads as 0 > order: a NULL string sorts before "a".
  EXPECT_GT(0, order);
  Y_EXPECT_OK(YStringCompareValues(&hA, 8, &hB, 8, &order));
  EXPECT_GT(0, order);  // the usual sign
  Y_EXPECT_OK(YStringCompareValues(&hB, 8, &hA, 8, &order));
  EXPECT_LT(0, order);
  YBoolean equal = Y_FALSE;
  // One string was made from char text, the other from wide text; equality goes by the text, not
  // the form.
  Y_EXPECT_OK(YStringEqualsValues(&hA, 8, &hWideA, 8, &equal));
  EXPECT_TRUE(equal);
  Y_EXPECT_OK(YStringEqualsValues(&hA, 8, &hB, 8, &equal));
  EXPECT_FALSE(equal);
  YInt32 hash1 = 0;
  // Differs from hash1 at the start, so two untouched outputs could not pass as equal. Equal
  // values must hash alike, here across the two forms.
  YInt32 hash2 = 1;
  Y_EXPECT_OK(YStringGetValueHashCode(&hA, 8, &hash1));
  Y_EXPECT_OK(YStringGetValueHashCode(&hWideA, 8, &hash2));
  EXPECT_EQ(hash1, hash2);
  YUInt32 direct = 0;
  Y_EXPECT_OK(YStringGetHashCode(hA, &direct));
  // The slot gives the same hash as a signed number, so 0xFFFFFFFF would appear as -1.
  EXPECT_EQ(static_cast<YInt32>(direct), hash1);
  YStringUnref(hA);
  YStringUnref(hB);
  YStringUnref(hWideA);
  ExpectNoLastError();
}

// A string's text is the string itself: each call returns the same handle with a reference of its
// own, which is released before hText is reused.
TEST(StringType, TextAndParse) {
  HYString hValue = nullptr;
  Y_ASSERT_OK(YStringCreateW(u"text", -1, &hValue));
  HYString hText = nullptr;
  Y_ASSERT_OK(YStringValueToString(&hValue, 8, nullptr, &hText));
  EXPECT_EQ(hValue, hText);
  YStringUnref(hText);
  Y_ASSERT_OK(YStringToStringA(hValue, nullptr, &hText));
  EXPECT_EQ(hValue, hText);
  YStringUnref(hText);
  Y_ASSERT_OK(YStringToStringW(hValue, u"ignored", &hText));
  EXPECT_EQ(hValue, hText);
  YStringUnref(hText);
  // hText still holds the old handle value here, so the NULL check proves that a NULL string's
  // text is stored as NULL.
  Y_ASSERT_OK(YStringToString(nullptr, nullptr, &hText));
  EXPECT_EQ(nullptr, hText);
  HYString hParsed = nullptr;
  YBoolean ok = Y_FALSE;
  Y_ASSERT_OK(YStringParseValue(nullptr, hValue, nullptr, Y_TRUE, &hParsed, 8, &ok));
  EXPECT_TRUE(ok);
  EXPECT_EQ(hValue, hParsed);
  // One reference is hValue's and one hParsed's; a leftover from the three to-text calls would
  // make the count higher.
  EXPECT_EQ(2, hValue->refCount);
  YStringUnref(hParsed);
  YStringUnref(hValue);
  ExpectNoLastError();
}

}  // namespace
