// The value cast engine: the order of its checks, NULL sources, boxing and
// unboxing of YValue, arrays and their text, copies that need no conversion,
// date-time kinds, objects along their hierarchy, text parsed and formatted
// (with formats and standard values), and the clean-up of a failing walk.
#include "core/values/tests/value_support.h"

#include "core/types/member_private.h"
#include "testing/shared.h"

#include <cstring>
#include <vector>

namespace {

using vtest::CastOne;
using vtest::Ref;
using vtest::RefCount;
using vtest::TypeHold;
using ytest::ExpectLastError;
using ytest::ExpectNoLastError;

// Object classes: a base, a class derived from it and an unrelated one.
constexpr YObjectTypeRecord kBaseRecord = ytest::ObjectRecord(u"CastTestBase");
using BaseType = ytest::TestType<&kBaseRecord>;
constexpr YObjectTypeRecord MakeDerived() {
  YObjectTypeRecord record = ytest::ObjectRecord(u"CastTestDerived");
  // Links the derived record to the base through a function pointer, not a handle, so the whole
  // record can stay constexpr. Without this link the cast from base to derived in
  // ObjectsFollowTheirHierarchy would be between unrelated types.
  record.common.baseTypeOf = BaseType::TypeOf;
  return record;
}
constexpr YObjectTypeRecord kDerivedRecord = MakeDerived();
using DerivedType = ytest::TestType<&kDerivedRecord>;
// Used just as ObjectRecord returns it, with no link to BaseType, so a cast from DerivedType to it
// has no shared branch to follow.
constexpr YObjectTypeRecord kOtherRecord = ytest::ObjectRecord(u"CastTestOther");
using OtherType = ytest::TestType<&kOtherRecord>;

// A struct value type whose values own something: the dispose count and the
// parse of "ok" (value 7) and "bad" (a failure) show what the engine does to
// old and new destination elements.
int gTokenDisposes = 0;
// Holds a plain number and frees nothing. Ownership is only simulated: the callbacks below count
// in gTokenDisposes each time an old value would have been given up.
struct Token {
  YInt64 value;
};
// Counts and leaves the bytes as they are. A zero found in a disposed element therefore comes from
// the engine and not from here.
YResult TokenDispose(void*, YSizeType) {
  ++gTokenDisposes;
  return Y_OK;
}
// Does not count a dispose, because a copy treats the destination as storage that holds no value
// yet.
YResult TokenCopy(const void* pSrc, YSizeType size, void* pDst, YSizeType) {
  std::memcpy(pDst, pSrc, size);
  return Y_OK;
}
// Counts one dispose because it overwrites a live value. Replacing an element thus adds one to the
// counter whether the engine calls this or disposes first and copies afterwards.
YResult TokenSet(const void* pSrc, YSizeType size, void* pDst, YSizeType) {
  ++gTokenDisposes;
  std::memcpy(pDst, pSrc, size);
  return Y_OK;
}
// Writes to pValue only after the text has matched, so a refused text leaves the target bytes
// alone. The comparison uses the length from the string, so only exactly "ok" passes, and a string
// whose buffer can't be read gives the same "bad token" error.
YResult TokenParse(HYType, HYString hString, HYString, YBoolean, void* pValue, YSizeType, YBoolean*) {
  YInt32 length = 0;
  const YWChar* sz = nullptr;
  if (Y_FAILED(YStringGetBufferW(hString, &length, &sz)) || std::u16string(sz, length) != u"ok") return Y_REPORT(Y_E_ARGUMENT_FORMAT, u"bad token", nullptr);
  static_cast<Token*>(pValue)->value = 7;
  return Y_OK;
}
// Starts from a zeroed record, so each callback not set here stays NULL. The parse callback comes
// together with isParsable, and instanceSize is what the byte sizes given to the cast are measured
// against: two tokens are 2 * sizeof(Token).
constexpr YStructTypeRecord MakeToken() {
  YStructTypeRecord record{};
  record.common.moduleOf = YCoreModuleOf;
  record.common.size = sizeof(YStructTypeRecord);
  record.common.instanceSize = sizeof(Token);
  record.common.typeCode = ytcOther;
  record.common.kind = Y_TYPE_KIND_STRUCT | Y_TYPE_KIND_PUBLIC;
  record.common.name = u"CastTestToken";
  record.common.isParsable = Y_TRUE;
  record.common.DisposeValue = TokenDispose;
  record.common.CopyValue = TokenCopy;
  record.common.SetValue = TokenSet;
  record.common.ParseValue = TokenParse;
  return record;
}
constexpr YStructTypeRecord kTokenRecord = MakeToken();
using TokenType = ytest::TestType<&kTokenRecord>;

// The new object comes back with one reference that belongs to the caller, which is why the tests
// wrap the result in a Ref at once. A failed creation is recorded without ending the test, since a
// function returning a value can't use the fatal assertions.
HYObject NewObject(YTypeOfProc pTypeOf) {
  HYObject hObject = nullptr;
  Y_EXPECT_OK(YObjectCreate(pTypeOf, &hObject));
  return hObject;
}

// Shared by the source and the destination size checks, so the message alone does not tell which
// side was wrong.
constexpr char16_t kSizeMessage[] = u"Value size is not equal to specified type instance size";

class CastValuesTest : public ::testing::Test {
 protected:
  // The type holds below are constructed before SetUp runs, so clearing here also drops an error
  // left by them or by an earlier test. The tests that end with ExpectNoLastError depend on this
  // clean start.
  void SetUp() override { ycore::ErrorClearLast(); }
  TypeHold int32{YInt32TypeOf};
  TypeHold uint8{YUInt8TypeOf};
  TypeHold doubles{YDoubleTypeOf};
  TypeHold strings{YStringTypeOf};
  TypeHold values{YValueTypeOf};
  TypeHold arrays{YArrayTypeOf};
  TypeHold objects{YObjectTypeOf};
  TypeHold dates{YDateTimeTypeOf};
};

// ---- The checks and their order -----------------------------------------------------

TEST_F(CastValuesTest, ChecksComeInTheirOrder) {
  // The table passes this same buffer in each row. Sizes such as 3 or 6 do not describe it, which
  // does no harm as long as the size checks refuse the call before a value is read.
  YInt32 two[2] = {1, 2};
  YInt32 out[2] = {-1, -1};
  YBoolean has = Y_FALSE;
  // A record that lives on the stack and is never registered. The address of its common header
  // serves as a type handle, which the engine has to recognise as unavailable on either side of
  // the cast.
  YBasicTypeRecord unregistered = ytest::BasicRecord(u"CastTestUnregistered", 4, Y_TRUE);
  HYType hUnregistered = &unregistered.common;
  HYType i32 = int32.get();
  // One call and its expected refusal. The fields follow the parameter order of YCastValues, and
  // hasValueOut chooses between a real pDstHasValue pointer and NULL.
  struct Case {
    HYType src;
    YAttributes srcAttributes;
    YSizeType srcSize;
    YInt32 srcLength;
    HYType dst;
    YAttributes dstAttributes;
    YSizeType dstSize;
    YInt32 dstLength;
    bool hasValueOut;
    YResult code;
    const char16_t* message;
    const char16_t* paramName;
  };
  // Several rows break two rules at once, and the expected message shows which check comes first.
  // A source of length 2 without yaArray that goes into nullable strings reports the nullable
  // error, not the length. A nullable destination of size 3 without pDstHasValue reports the
  // missing pointer, not the size. When adding a check to the engine, keep its place in this
  // order.
  const Case cases[] = {
      {i32, 0, 4, 1, nullptr, 0, 4, 1, false, Y_E_ARGUMENT_NULL, u"hDstType is NULL", u"hDstType"},
      {hUnregistered, 0, 4, 1, i32, 0, 4, 1, false, Y_E_INVALID_OPERATION, u"YType is not available", nullptr},
      {i32, 0, 4, 1, hUnregistered, 0, 4, 1, false, Y_E_INVALID_OPERATION, u"YType is not available", nullptr},
      {i32, yaArray | yaNullable, 8, 2, i32, yaArray, 8, 2, false, Y_E_INVALID_ARGUMENT,
       u"Type expected to be non-nullable", nullptr},
      {i32, 0, 8, 2, strings.get(), yaNullable, 8, 1, false, Y_E_INVALID_ARGUMENT,
       u"Type expected to be non-nullable", nullptr},
      // The length of a single source is tested before anything else of it.
      {i32, 0, 6, 2, i32, 0, 4, 2, false, Y_E_INVALID_ARGUMENT,
       u"srcAttributes does not specify yaArray and srcValuesLength is not one", nullptr},
      {i32, 0, 4, 1, i32, 0, 8, 2, false, Y_E_INVALID_ARGUMENT,
       u"srcAttributes does not specify yaArray and dstValuesLength is not one", nullptr},
      {i32, 0, 4, 1, i32, yaNullable, 3, 1, false, Y_E_ARGUMENT_NULL, u"pDstHasValue is NULL", u"pDstHasValue"},
      {i32, 0, 3, 1, i32, 0, 4, 1, false, Y_E_INVALID_ARGUMENT, kSizeMessage, nullptr},
      {i32, 0, 4, 1, i32, 0, 5, 1, false, Y_E_INVALID_ARGUMENT, kSizeMessage, nullptr},
      {i32, yaArray, 8, 2, i32, 0, 4, 1, false, Y_E_INVALID_CAST, u"Can not cast array value to non-array value",
       nullptr},
      {i32, 0, 4, 1, i32, yaArray, 4, 1, false, Y_E_INVALID_CAST, u"Can not cast non-array value to array value",
       nullptr},
      {i32, yaArray, 8, 2, doubles.get(), yaArray, 8, 1, false, Y_E_INVALID_ARGUMENT,
       u"dstValuesLength is not equal to srcValuesLength", nullptr},
  };
  for (const Case& c : cases) {
    // Set again for each row, so a write made by one row can't hide behind another. The value -1
    // is not among the source numbers 1 and 2.
    out[0] = out[1] = -1;
    YResult result = YCastValues(c.src, c.srcAttributes, two, c.srcSize, c.srcLength, Y_TRUE, nullptr, nullptr,
                                 nullptr, c.dst, c.dstAttributes, out, c.dstSize, c.dstLength,
                                 c.hasValueOut ? &has : nullptr, nullptr, nullptr, nullptr, Y_FALSE, nullptr);
    // The expected message is printed with a mismatch because the rows have no names of their own.
    EXPECT_EQ(c.code, result) << ytest::Narrow(c.message);
    ExpectLastError(c.code, c.message, c.paramName);
    // Early refusals write nothing.
    EXPECT_EQ(-1, out[0]);
    EXPECT_EQ(-1, out[1]);
  }
}

TEST_F(CastValuesTest, NullSources) {
  // A NULL value into a nullable destination: no value and zero bytes.
  YInt32 number = 9;
  // Starts as the opposite of the expected result, as number does with 9, so both checks below
  // prove that the engine wrote.
  YBoolean has = Y_TRUE;
  Y_EXPECT_OK(YCastValues(nullptr, 0, nullptr, 0, 1, Y_TRUE, nullptr, nullptr, nullptr, int32.get(), yaNullable,
                              &number, sizeof number, 1, &has, nullptr, nullptr, nullptr, Y_FALSE, nullptr));
  EXPECT_EQ(Y_FALSE, has);
  EXPECT_EQ(0, number);
  // Into a handle type: a NULL handle.
  HYString hText = vtest::NewText(u"old");
  // The Y_TRUE before the last argument asks for assignment: the destination already holds a
  // value, which the engine must release. With Y_FALSE the destination counts as raw storage and
  // an old handle in it would simply be overwritten.
  Y_EXPECT_OK(YCastValues(nullptr, 0, nullptr, 0, 1, Y_TRUE, nullptr, nullptr, nullptr, strings.get(), 0, &hText,
                              sizeof hText, 1, nullptr, nullptr, nullptr, nullptr, Y_TRUE, nullptr));
  EXPECT_EQ(nullptr, hText);  // the old text was released by the assignment
  // Into any other single type: refused.
  EXPECT_EQ(Y_E_INVALID_CAST, YCastValues(nullptr, 0, nullptr, 0, 1, Y_TRUE, nullptr, nullptr, nullptr, int32.get(),
                                          0, &number, sizeof number, 1, nullptr, nullptr, nullptr, nullptr, Y_FALSE,
                                          nullptr));
  ExpectLastError(Y_E_INVALID_CAST, u"Can not cast NULL value to the specified type", nullptr);
  // Into an array: one element, a NULL handle for handle types, else refused.
  HYString arTexts[1] = {nullptr};
  Y_EXPECT_OK(YCastValues(nullptr, 0, nullptr, 0, 1, Y_TRUE, nullptr, nullptr, nullptr, strings.get(), yaArray,
                              arTexts, sizeof arTexts, 1, nullptr, nullptr, nullptr, nullptr, Y_FALSE, nullptr));
  EXPECT_EQ(nullptr, arTexts[0]);
  YInt32 arNumbers[1] = {5};
  EXPECT_EQ(Y_E_INVALID_CAST, YCastValues(nullptr, 0, nullptr, 0, 1, Y_TRUE, nullptr, nullptr, nullptr, int32.get(),
                                          yaArray, arNumbers, sizeof arNumbers, 1, nullptr, nullptr, nullptr, nullptr,
                                          Y_FALSE, nullptr));
  ExpectLastError(Y_E_INVALID_CAST, u"Can not cast NULL value to the specified type", nullptr);
  // The refusal comes before the destination is touched, so the 5 survives.
  EXPECT_EQ(5, arNumbers[0]);
  // A NULL type with bytes is a size error.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YCastValues(nullptr, 0, &number, 4, 1, Y_TRUE, nullptr, nullptr, nullptr,
                                              int32.get(), yaNullable, &number, 4, 1, &has, nullptr, nullptr, nullptr,
                                              Y_FALSE, nullptr));
  ExpectLastError(Y_E_INVALID_ARGUMENT, kSizeMessage, nullptr);
}

// ---- Boxing and unboxing ---------------------------------------------------------------

TEST_F(CastValuesTest, AValueSourceIsUnboxed) {
  Ref boxed;
  // A fatal assertion, because the rest of the test works on this box.
  Y_ASSERT_OK(YValueCreateInt32(5, 0, boxed.out()));
  HYObject hBoxed = boxed.get();
  double number = 0;
  // Two steps run here: the box is opened to an Int32 of 5, and that number is then converted to
  // the destination type as if the caller had passed it directly.
  Y_EXPECT_OK(CastOne(values.get(), 0, hBoxed, doubles.get(), 0, &number));
  EXPECT_EQ(5.0, number);
  HYString hText = nullptr;
  Y_EXPECT_OK(CastOne(values.get(), 0, hBoxed, strings.get(), 0, &hText));
  EXPECT_EQ(u"5", ytest::TakeTextW(hText));
  // Into YValue: the same handle with one more reference.
  HYObject hSame = nullptr;
  Y_EXPECT_OK(CastOne(values.get(), 0, hBoxed, values.get(), 0, &hSame));
  EXPECT_EQ(hBoxed, hSame);
  // One reference belongs to boxed and one to hSame. The cast gives the caller a reference of its
  // own, which has to be released separately.
  EXPECT_EQ(2, RefCount(hBoxed));
  YObjectUnref(hSame);
  // Into YObject: a boxed number stays boxed, a boxed object is unboxed.
  HYObject hObject = nullptr;
  // A number has no object form outside its box, so the box itself is the object that is handed
  // out.
  Y_EXPECT_OK(CastOne(values.get(), 0, hBoxed, objects.get(), 0, &hObject));
  EXPECT_EQ(hBoxed, hObject);
  YObjectUnref(hObject);
  Ref plain(NewObject(BaseType::TypeOf));
  Ref boxedObject;
  Y_ASSERT_OK(YValueCreateObject(objects.get(), plain.get(), 0, boxedObject.out()));
  HYObject hBoxedObject = boxedObject.get();
  // hObject still contains the stale handle released above. That is harmless because this cast
  // does not assign and so never releases what it finds there.
  Y_EXPECT_OK(CastOne(values.get(), 0, hBoxedObject, objects.get(), 0, &hObject));
  EXPECT_EQ(plain.get(), hObject);
  YObjectUnref(hObject);
  ExpectNoLastError();
}

TEST_F(CastValuesTest, ANullValueHandleIsANullValue) {
  HYObject hNull = nullptr;
  YInt32 number = 3;
  YBoolean has = Y_TRUE;
  // The source type is YValue and not NULL, but an empty handle has nothing to unbox. The outcome
  // is the same as for a NULL source type, down to the error message at the end of this test.
  Y_EXPECT_OK(CastOne(values.get(), 0, hNull, int32.get(), yaNullable, &number, &has));
  EXPECT_EQ(Y_FALSE, has);
  EXPECT_EQ(0, number);
  HYString hText = vtest::NewText(u"x");
  // The next cast overwrites hText without assignment, so the engine does not release the old
  // text. This copy of the handle is what allows the test to release it afterwards.
  HYString hKept = hText;
  Y_EXPECT_OK(CastOne(values.get(), 0, hNull, strings.get(), 0, &hText));
  EXPECT_EQ(nullptr, hText);
  YStringUnref(hKept);
  EXPECT_EQ(Y_E_INVALID_CAST, CastOne(values.get(), 0, hNull, int32.get(), 0, &number));
  ExpectLastError(Y_E_INVALID_CAST, u"Can not cast NULL value to the specified type", nullptr);
}

TEST_F(CastValuesTest, BoxingMakesValuesAndArrays) {
  YInt32 five = 5;
  HYObject hValue = nullptr;
  Y_ASSERT_OK(CastOne(int32.get(), 0, five, values.get(), 0, &hValue));
  Ref boxed(hValue);
  YInt32 back = 0;
  Y_EXPECT_OK(YValueGetInt32Value(hValue, 0, nullptr, &back));
  EXPECT_EQ(5, back);
  // A fresh box carries exactly one reference, which boxed has taken over.
  EXPECT_EQ(1, RefCount(hValue));
  // With assignment the old handle is released.
  HYObject hVariable = nullptr;
  // Gives hVariable a counted reference of its own. The assignment below can then release it,
  // taking the count from 2 to 1, while boxed keeps the object alive for the check.
  Y_ASSERT_OK(YObjectRefOut(hValue, &hVariable));
  EXPECT_EQ(2, RefCount(hValue));
  YInt32 six = 6;
  Y_EXPECT_OK(CastOne(int32.get(), 0, six, values.get(), 0, &hVariable, nullptr, Y_TRUE));
  EXPECT_EQ(1, RefCount(hValue));
  // Takes over the box that the assignment stored; the handle in hVariable is now a different
  // object from hValue.
  Ref replaced(hVariable);
  Y_EXPECT_OK(YValueGetInt32Value(hVariable, 0, nullptr, &back));
  EXPECT_EQ(6, back);
  // A nullable source without value boxes to NULL.
  YBoolean has = Y_FALSE;
  // Starts with a live handle so that the NULL result is visible. The cast runs without
  // assignment, so the reference held by boxed is not given away.
  HYObject hNone = hValue;
  Y_EXPECT_OK(YCastValues(int32.get(), yaNullable, &five, 4, 1, Y_FALSE, nullptr, nullptr, nullptr, values.get(),
                              0, &hNone, 8, 1, &has, nullptr, nullptr, nullptr, Y_FALSE, nullptr));
  EXPECT_EQ(nullptr, hNone);
  // An array source into YArray (or YValue) without yaArray: one YArray.
  YInt32 row[3] = {1, 2, 3};
  HYObject hArray = nullptr;
  // Only the source has yaArray. Without that bit on the destination the three numbers become one
  // object in a single 8-byte handle, not three separate boxes.
  Y_ASSERT_OK(YCastValues(int32.get(), yaArray, row, sizeof row, 3, Y_TRUE, nullptr, nullptr, nullptr,
                              arrays.get(), 0, &hArray, 8, 1, nullptr, nullptr, nullptr, nullptr, Y_FALSE, nullptr));
  Ref array(hArray);
  YBoolean isArray = Y_FALSE;
  // The destination type alone doesn't prove what was created, so the object is asked for its
  // class.
  Y_EXPECT_OK(YTypeIsInstanceByTypeOf(YArrayTypeOf, hArray, &isArray));
  EXPECT_NE(Y_FALSE, isArray);
  // The lambda lets the status check run inside the comparison. The text of a YArray object has
  // the same form as the direct cast of an array to text tested below.
  EXPECT_EQ(u"[1, 2, 3]", [&] {
    HYString hText = nullptr;
    Y_EXPECT_OK(YObjectToString(hArray, nullptr, &hText));
    return ytest::TakeTextW(hText);
  }());
  ExpectNoLastError();
}

// ---- Arrays and their text -------------------------------------------------------------------

TEST_F(CastValuesTest, ArraysAsText) {
  struct Case {
    std::vector<YInt32> values;
    const char16_t* format;
    const char16_t* text;
  };
  // The format is applied to each element and not to the list: with X, 255 gives FF and 16 gives
  // 10, while brackets and separators stay the same. An empty array still gives a text, "[]", and
  // not a NULL handle.
  const Case cases[] = {
      {{1, 2, 3}, nullptr, u"[1, 2, 3]"},
      {{}, nullptr, u"[]"},
      {{-7}, nullptr, u"[-7]"},
      {{255, 16}, u"X", u"[FF, 10]"},
  };
  for (const Case& c : cases) {
    HYString hFormat = c.format == nullptr ? nullptr : vtest::NewText(c.format);
    HYString hText = nullptr;
    // The length is needed beside the byte size, since the engine checks one against the other:
    // two values of 4 bytes must come with a size of 8. For the empty row both are zero.
    YInt32 length = static_cast<YInt32>(c.values.size());
    Y_EXPECT_OK(YCastValues(int32.get(), yaArray, c.values.data(), c.values.size() * 4, length, Y_TRUE, nullptr,
                                nullptr, nullptr, strings.get(), 0, &hText, 8, 1, nullptr, nullptr, nullptr, nullptr,
                                Y_FALSE, hFormat));
    EXPECT_EQ(c.text, ytest::TakeTextW(hText));
    YStringUnref(hFormat);
  }
  ExpectNoLastError();
}

TEST_F(CastValuesTest, ArraysElementByElement) {
  YInt32 row[3] = {1, -2, 300};
  double doublesOut[3] = {};
  // With yaArray on both sides each element is converted on its own, so the lengths must be equal,
  // while the byte sizes differ: 12 for the numbers and 24 for the doubles.
  Y_EXPECT_OK(YCastValues(int32.get(), yaArray, row, sizeof row, 3, Y_TRUE, nullptr, nullptr, nullptr,
                              doubles.get(), yaArray, doublesOut, sizeof doublesOut, 3, nullptr, nullptr, nullptr,
                              nullptr, Y_FALSE, nullptr));
  EXPECT_EQ(-2.0, doublesOut[1]);
  EXPECT_EQ(300.0, doublesOut[2]);
  // All three handles start as NULL and receive new texts, each of which the test has to take
  // over.
  HYString texts[3] = {};
  Y_EXPECT_OK(YCastValues(int32.get(), yaArray, row, sizeof row, 3, Y_TRUE, nullptr, nullptr, nullptr,
                              strings.get(), yaArray, texts, sizeof texts, 3, nullptr, nullptr, nullptr, nullptr,
                              Y_FALSE, nullptr));
  EXPECT_EQ(u"-2", ytest::TakeTextW(texts[1]));
  EXPECT_EQ(u"300", ytest::TakeTextW(texts[2]));
  EXPECT_EQ(u"1", ytest::TakeTextW(texts[0]));
  // The blanks around -4 show that parsing accepts space on both sides of a number.
  HYString parsed[2] = {vtest::NewText(u"12"), vtest::NewText(u" -4 ")};
  YInt32 numbers[2] = {};
  Y_EXPECT_OK(YCastValues(strings.get(), yaArray, parsed, sizeof parsed, 2, Y_TRUE, nullptr, nullptr, nullptr,
                              int32.get(), yaArray, numbers, sizeof numbers, 2, nullptr, nullptr, nullptr, nullptr,
                              Y_FALSE, nullptr));
  EXPECT_EQ(12, numbers[0]);
  EXPECT_EQ(-4, numbers[1]);
  // A cast only reads its source texts; the references stay with the test.
  YStringUnref(parsed[0]);
  YStringUnref(parsed[1]);
  // 300 does not fit a byte: the kernel's refusal.
  YUInt8 bytes[3] = {};
  // Both -2 and 300 lie outside 0 to 255, so the code by itself does not tell at which element the
  // walk stopped.
  EXPECT_EQ(Y_E_OVERFLOW, YCastValues(int32.get(), yaArray, row, sizeof row, 3, Y_TRUE, nullptr, nullptr, nullptr,
                                      uint8.get(), yaArray, bytes, sizeof bytes, 3, nullptr, nullptr, nullptr,
                                      nullptr, Y_FALSE, nullptr));
  ExpectLastError(Y_E_OVERFLOW, nullptr, nullptr);
}

// ---- No conversion -----------------------------------------------------------------------------

TEST_F(CastValuesTest, SameTypesAreCopiedOrAssigned) {
  YInt32 number = 0;
  // yaSignNeutral appears on one side only. It does not make the types differ, so the value is
  // simply copied.
  Y_EXPECT_OK(CastOne(int32.get(), yaSignNeutral, YInt32{42}, int32.get(), 0, &number));
  EXPECT_EQ(42, number);
  // Nullable with a value into a plain destination copies; without a value refuses.
  YBoolean has = Y_FALSE;
  // Both sides are nullable here and even share the buffer of number. The source flag Y_TRUE has
  // to arrive in has, which starts as Y_FALSE.
  Y_EXPECT_OK(YCastValues(int32.get(), yaNullable, &number, 4, 1, Y_TRUE, nullptr, nullptr, nullptr, int32.get(),
                              yaNullable, &number, 4, 1, &has, nullptr, nullptr, nullptr, Y_FALSE, nullptr));
  EXPECT_EQ(Y_TRUE, has);
  YInt32 target = 8;
  // The value flag decides and not the bytes: number still holds 42, but with Y_FALSE there is no
  // value to store in a destination that can't express that. The message differs from the one for
  // a NULL source type.
  EXPECT_EQ(Y_E_INVALID_CAST, YCastValues(int32.get(), yaNullable, &number, 4, 1, Y_FALSE, nullptr, nullptr, nullptr,
                                          int32.get(), 0, &target, 4, 1, nullptr, nullptr, nullptr, nullptr, Y_FALSE,
                                          nullptr));
  ExpectLastError(Y_E_INVALID_CAST, u"Destination value is non-nullable", nullptr);
  EXPECT_EQ(8, target);
  // The same source into a nullable destination succeeds. The 42 is not carried over; target is
  // cleared from 8 to 0, so a missing value always has zero bytes here.
  Y_EXPECT_OK(YCastValues(int32.get(), yaNullable, &number, 4, 1, Y_FALSE, nullptr, nullptr, nullptr, int32.get(),
                              yaNullable, &target, 4, 1, &has, nullptr, nullptr, nullptr, Y_FALSE, nullptr));
  EXPECT_EQ(Y_FALSE, has);
  EXPECT_EQ(0, target);
  // A text assigned over a text releases the old one and shares the new one.
  HYString hNew = vtest::NewText(u"new");
  HYString hVariable = vtest::NewText(u"old");
  // Afterwards one string is shared by two owners. The first release below drops the share of
  // hVariable, and hNew must still be readable after it.
  Y_EXPECT_OK(CastOne(strings.get(), 0, hNew, strings.get(), 0, &hVariable, nullptr, Y_TRUE));
  EXPECT_EQ(hNew, hVariable);
  YStringUnref(hVariable);
  EXPECT_EQ(u"new", ytest::TakeTextW(hNew));
  ExpectNoLastError();
}

// ---- Date-time kinds ---------------------------------------------------------------------------

TEST_F(CastValuesTest, DateTimeKinds) {
  // The value is a bare number without a kind. Whether it counts as local or universal time is
  // told only by yaLocal and yaGlobal, which is why the same constant can serve as the source in
  // both directions.
  const YDateTime local = 638000000000000000;
  YDateTime expected = 0;
  // The expected value comes from the library's own conversion, so the test holds in any time
  // zone. Where the offset is zero, the two numbers are equal.
  Y_ASSERT_OK(YDateTimeToUniversalTime(local, &expected));
  YDateTime out = 0;
  Y_EXPECT_OK(CastOne(dates.get(), yaLocal, local, dates.get(), yaGlobal, &out));
  EXPECT_EQ(expected, out);
  Y_ASSERT_OK(YDateTimeToLocalTime(local, &expected));
  Y_EXPECT_OK(CastOne(dates.get(), yaGlobal, local, dates.get(), yaLocal, &out));
  EXPECT_EQ(expected, out);
  // Between a kind and no kind nothing is converted.
  Y_EXPECT_OK(CastOne(dates.get(), yaLocal, local, dates.get(), 0, &out));
  EXPECT_EQ(local, out);
  Y_EXPECT_OK(CastOne(dates.get(), 0, local, dates.get(), yaGlobal, &out));
  EXPECT_EQ(local, out);
  ExpectNoLastError();
}

// ---- Objects -------------------------------------------------------------------------------------

TEST_F(CastValuesTest, ObjectsFollowTheirHierarchy) {
  TypeHold base(BaseType::TypeOf), derived(DerivedType::TypeOf), other(OtherType::TypeOf);
  Ref child(NewObject(DerivedType::TypeOf));
  Ref parent(NewObject(BaseType::TypeOf));
  HYObject hOut = nullptr;
  // A cast towards the base needs no new object: the same handle comes back with its count raised
  // from 1 to 2.
  Y_EXPECT_OK(CastOne(derived.get(), 0, child.get(), base.get(), 0, &hOut));
  EXPECT_EQ(child.get(), hOut);
  EXPECT_EQ(2, RefCount(child.get()));
  YObjectUnref(hOut);
  hOut = nullptr;
  // The declared source type is only the base, so success depends on the class of the object
  // itself, which is the derived one.
  Y_EXPECT_OK(CastOne(base.get(), 0, child.get(), derived.get(), 0, &hOut));
  EXPECT_EQ(child.get(), hOut);
  YObjectUnref(hOut);
  hOut = nullptr;
  // Here the two types are unrelated and the message speaks of the types. In the next refusal the
  // types are related, but the object turns out to be a plain base, and the message speaks of the
  // object.
  EXPECT_EQ(Y_E_INVALID_CAST, CastOne(derived.get(), 0, child.get(), other.get(), 0, &hOut));
  ExpectLastError(Y_E_INVALID_CAST, u"Source and destination types do not share object hierarchy", nullptr);
  EXPECT_EQ(Y_E_INVALID_CAST, CastOne(base.get(), 0, parent.get(), derived.get(), 0, &hOut));
  ExpectLastError(Y_E_INVALID_CAST, u"Source object is not of destination type", nullptr);
  EXPECT_EQ(nullptr, hOut);
  // A NULL handle is no object in every object type.
  HYObject hNull = nullptr;
  // Borrowed without a reference, just to have something other than NULL to overwrite. This works
  // because the cast does not assign; an assignment would release a reference that parent still
  // owns.
  hOut = parent.get();
  Y_EXPECT_OK(CastOne(base.get(), 0, hNull, derived.get(), 0, &hOut));
  EXPECT_EQ(nullptr, hOut);
}

TEST_F(CastValuesTest, AFailingObjectWalkTakesBackWhatItStored) {
  TypeHold base(BaseType::TypeOf), derived(DerivedType::TypeOf);
  // The first two objects fit the derived type and the third is only a base, so the walk must fail
  // after it has already stored two handles.
  Ref first(NewObject(DerivedType::TypeOf)), second(NewObject(DerivedType::TypeOf)), third(NewObject(BaseType::TypeOf));
  HYObject row[3] = {first.get(), second.get(), third.get()};
  HYObject out[3] = {};
  // Each stored handle adds a reference, so first and second stand at 2 when the third element is
  // refused. The engine has to release both and clear their slots before it returns; otherwise the
  // caller, seeing a failure, would leak them.
  EXPECT_EQ(Y_E_INVALID_CAST, YCastValues(base.get(), yaArray, row, sizeof row, 3, Y_TRUE, nullptr, nullptr, nullptr,
                                          derived.get(), yaArray, out, sizeof out, 3, nullptr, nullptr, nullptr,
                                          nullptr, Y_FALSE, nullptr));
  ExpectLastError(Y_E_INVALID_CAST, u"Source object is not of destination type", nullptr);
  EXPECT_EQ(nullptr, out[0]);
  EXPECT_EQ(nullptr, out[1]);
  EXPECT_EQ(1, RefCount(first.get()));
  EXPECT_EQ(1, RefCount(second.get()));
}

// ---- Text --------------------------------------------------------------------------------------

TEST_F(CastValuesTest, TextIntoValues) {
  struct Case {
    const char16_t* text;  // NULL: a NULL handle
    YAttributes dstAttributes;
    YResult code;
    YInt32 value;
    YBoolean hasValue;
  };
  // An empty text and a NULL handle both mean no value for a nullable destination. 99999999999 is
  // a well-formed number above the Int32 limit of 2147483647, so it gives an overflow and not a
  // format error.
  const Case cases[] = {
      {u"12", 0, Y_OK, 12, Y_TRUE},
      {u"12", yaNullable, Y_OK, 12, Y_TRUE},
      {u"", yaNullable, Y_OK, 0, Y_FALSE},
      {nullptr, yaNullable, Y_OK, 0, Y_FALSE},
      {u"x", 0, Y_E_ARGUMENT_FORMAT, 0, Y_TRUE},
      {u"99999999999", 0, Y_E_OVERFLOW, 0, Y_TRUE},
  };
  for (const Case& c : cases) {
    HYString hText = c.text == nullptr ? nullptr : vtest::NewText(c.text);
    // Differs from each expected value, so the 0 of the rows without a value proves that the
    // engine cleared the destination.
    YInt32 value = -1;
    YBoolean has = Y_TRUE;
    YResult result = CastOne(strings.get(), 0, hText, int32.get(), c.dstAttributes, &value, &has);
    EXPECT_EQ(c.code, result) << ytest::Narrow(c.text == nullptr ? u"(null)" : c.text);
    // For the refused rows only the code is compared; their value and hasValue columns are
    // placeholders that are not read.
    if (Y_SUCCEEDED(c.code)) {
      EXPECT_EQ(c.value, value);
      if ((c.dstAttributes & yaNullable) != 0) {
        EXPECT_EQ(c.hasValue, has);
      }
    }
    // Two rows fail on purpose, and their error must not stay behind for the next row.
    ycore::ErrorClearLast();
    YStringUnref(hText);
  }
}

TEST_F(CastValuesTest, ValuesIntoText) {
  HYString hText = nullptr;
  Y_EXPECT_OK(CastOne(doubles.get(), 0, 2.5, strings.get(), 0, &hText));
  EXPECT_EQ(u"2.5", ytest::TakeTextW(hText));
  HYString hFormat = vtest::NewText(u"X4");
  // X4 asks for at least four hexadecimal digits, so 255, which is FF, is padded to 00FF.
  Y_EXPECT_OK(CastOne(int32.get(), 0, YInt32{255}, strings.get(), 0, &hText, nullptr, Y_FALSE, hFormat));
  EXPECT_EQ(u"00FF", ytest::TakeTextW(hText));
  YStringUnref(hFormat);
  // A nullable source without value gives a NULL text.
  hText = vtest::NewText(u"old");
  YInt32 number = 5;
  // The 5 in number is ignored because the source flag says there is no value. The cast assigns,
  // so the engine also releases the "old" text that hText holds.
  Y_EXPECT_OK(YCastValues(int32.get(), yaNullable, &number, 4, 1, Y_FALSE, nullptr, nullptr, nullptr,
                              strings.get(), 0, &hText, 8, 1, nullptr, nullptr, nullptr, nullptr, Y_TRUE, nullptr));
  EXPECT_EQ(nullptr, hText);
  ExpectNoLastError();
}

// Standard values name the values of a member in both directions.
constexpr YStdValue kLevels[] = {
    {u"Low", ycore::ConstInt(1)},   // Low
    {u"High", ycore::ConstInt(2)},  // High
};
// Describes a member whose values have names. Its address is passed to the cast as the context of
// the two lookup callbacks, which read the count and the entries from it.
YMemberInfo gLevelMember = ycore::MemberRow(u"Level", YInt32TypeOf, 0).StdValues(kLevels);

TEST_F(CastValuesTest, StandardValueNames) {
  HYString hText = nullptr;
  YInt32 two = 2;
  // The callbacks and their context stand on the side that has yaStdValues. Here that is the
  // source, so 2 is looked up by value and becomes "High".
  Y_EXPECT_OK(YCastValues(int32.get(), yaStdValues, &two, 4, 1, Y_TRUE, YMemberInfoGetStdValueCount,
                              YMemberInfoGetStdValue, &gLevelMember, strings.get(), 0, &hText, 8, 1, nullptr, nullptr,
                              nullptr, nullptr, Y_FALSE, nullptr));
  EXPECT_EQ(u"High", ytest::TakeTextW(hText));
  HYString hLow = vtest::NewText(u"Low");
  YInt32 value = 0;
  // The same three arguments now stand on the destination side, and the lookup goes from name to
  // value: "Low" becomes 1.
  Y_EXPECT_OK(YCastValues(strings.get(), 0, &hLow, 8, 1, Y_TRUE, nullptr, nullptr, nullptr, int32.get(),
                              yaStdValues, &value, 4, 1, nullptr, YMemberInfoGetStdValueCount, YMemberInfoGetStdValue,
                              &gLevelMember, Y_FALSE, nullptr));
  EXPECT_EQ(1, value);
  YStringUnref(hLow);
  // The array text uses the names too.
  YInt32 row[2] = {2, 1};
  // The lookup runs for each element, so the order follows the array and not the table: 2, 1 gives
  // High, Low.
  Y_EXPECT_OK(YCastValues(int32.get(), yaArray | yaStdValues, row, 8, 2, Y_TRUE, YMemberInfoGetStdValueCount,
                              YMemberInfoGetStdValue, &gLevelMember, strings.get(), 0, &hText, 8, 1, nullptr, nullptr,
                              nullptr, nullptr, Y_FALSE, nullptr));
  EXPECT_EQ(u"[High, Low]", ytest::TakeTextW(hText));
  ExpectNoLastError();
}

// Assigning parsed text over values that own something: a failed parse
// leaves the old element as it was; a good one disposes it first.
TEST_F(CastValuesTest, ParsedAssignmentKeepsTheOldValueOnFailure) {
  TypeHold token(TokenType::TypeOf);
  Token variable{3};
  HYString hBad = vtest::NewText(u"bad");
  // The counter is global and keeps running between tests, so it is reset before each part that is
  // measured.
  gTokenDisposes = 0;
  // The text has to be parsed before the old token is disposed. In the reverse order a bad text
  // would leave the variable holding a value that was already given up; the 3 and the count of 0
  // below rule that out.
  EXPECT_EQ(Y_E_ARGUMENT_FORMAT, CastOne(strings.get(), 0, hBad, token.get(), 0, &variable, nullptr, Y_TRUE));
  ExpectLastError(Y_E_ARGUMENT_FORMAT, u"bad token", nullptr);
  EXPECT_EQ(3, variable.value);
  EXPECT_EQ(0, gTokenDisposes);
  HYString hOk = vtest::NewText(u"ok");
  Y_EXPECT_OK(CastOne(strings.get(), 0, hOk, token.get(), 0, &variable, nullptr, Y_TRUE));
  EXPECT_EQ(7, variable.value);
  // Exactly one dispose, for the old value 3. The new value 7 stays alive in the variable.
  EXPECT_EQ(1, gTokenDisposes);
  // A failure at the second element of an array disposes the first one.
  HYString row[2] = {hOk, hBad};
  // Without assignment the old ones in here count as raw storage, so they are overwritten and add
  // nothing to the dispose count.
  Token out[2] = {{1}, {1}};
  gTokenDisposes = 0;
  // The first element is parsed to 7, then "bad" fails. Going back, the engine disposes the stored
  // token, which is the single dispose counted, and zeroes its bytes, so that the caller finds
  // neither the 7 nor the old 1.
  EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YCastValues(strings.get(), yaArray, row, sizeof row, 2, Y_TRUE, nullptr, nullptr,
                                             nullptr, token.get(), yaArray, out, sizeof out, 2, nullptr, nullptr,
                                             nullptr, nullptr, Y_FALSE, nullptr));
  ycore::ErrorClearLast();
  EXPECT_EQ(1, gTokenDisposes);
  EXPECT_EQ(0, out[0].value);
  YStringUnref(hOk);
  YStringUnref(hBad);
}

// ---- The engine's small operations ---------------------------------------------------------------

TEST_F(CastValuesTest, BoxingAndConversionQueries) {
  YBoolean result = Y_FALSE;
  // Even a NULL source type counts as boxing when the destination is a single YValue.
  Y_EXPECT_OK(YValueIsBoxingCast(nullptr, 0, values.get(), 0, &result));
  EXPECT_EQ(Y_TRUE, result);
  // yaArray on the destination turns the answer to no, since the result would not be one box.
  Y_EXPECT_OK(YValueIsBoxingCast(int32.get(), 0, values.get(), yaArray, &result));
  EXPECT_EQ(Y_FALSE, result);
  // A single number can't become a YArray, so the answer depends on the source being an array, as
  // the next query shows.
  Y_EXPECT_OK(YValueIsBoxingCast(int32.get(), 0, arrays.get(), 0, &result));
  EXPECT_EQ(Y_FALSE, result);
  Y_EXPECT_OK(YValueIsBoxingCast(int32.get(), yaArray, arrays.get(), 0, &result));
  EXPECT_EQ(Y_TRUE, result);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YValueIsBoxingCast(int32.get(), 0, nullptr, 0, &result));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"hDstType is NULL", u"hDstType");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YValueIsBoxingCast(int32.get(), 0, values.get(), 0, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pResult is NULL", u"pResult");

  struct Case {
    HYType src;
    YAttributes srcAttributes;
    HYType dst;
    YAttributes dstAttributes;
    YBoolean needs;
  };
  // Type and array bit must match for a plain copy, while the sign, set, nullable and
  // standard-value bits do not count. For dates a conversion is needed only if both sides name a
  // kind and the kinds differ; local to no kind is a copy, local to global is not.
  const Case cases[] = {
      {int32.get(), 0, int32.get(), yaSignNeutral | yaSet, Y_FALSE},
      {int32.get(), yaNullable | yaStdValues, int32.get(), 0, Y_FALSE},
      {int32.get(), yaArray, int32.get(), 0, Y_TRUE},
      {int32.get(), 0, doubles.get(), 0, Y_TRUE},
      {dates.get(), yaLocal, dates.get(), 0, Y_FALSE},
      {dates.get(), yaLocal, dates.get(), yaGlobal, Y_TRUE},
      {dates.get(), yaGlobal, dates.get(), yaGlobal, Y_FALSE},
  };
  for (const Case& c : cases) {
    Y_EXPECT_OK(YValueCastNeedsConversion(c.src, c.srcAttributes, c.dst, c.dstAttributes, &result));
    // The attributes are printed because they are what tells apart rows with the same types.
    EXPECT_EQ(c.needs, result) << c.srcAttributes << " " << c.dstAttributes;
  }
}

TEST_F(CastValuesTest, UnboxCastSourceChecksItsPointers) {
  HYType hType = values.get();
  YAttributes attributes = 0;
  const void* pValues = nullptr;
  YSizeType size = 0;
  YInt32 length = 1;
  YBoolean has = Y_TRUE;
  // Each row turns exactly one argument into NULL; the position of the true entry matches the
  // parameter called name.
  struct Case {
    bool nulls[7];
    const char16_t* name;
  };
  const Case cases[] = {
      {{true, false, false, false, false, false, false}, u"phSrcType"},
      {{false, true, false, false, false, false, false}, u"pSrcAttributes"},
      {{false, false, true, false, false, false, false}, u"parSrcValues"},
      {{false, false, false, true, false, false, false}, u"pSrcValuesSize"},
      {{false, false, false, false, true, false, false}, u"pSrcValuesLength"},
      {{false, false, false, false, false, true, false}, u"pSrcHasValue"},
      {{false, false, false, false, false, false, true}, u"hDstType"},
  };
  for (const Case& c : cases) {
    // What is tested is the address of each variable and not its content: pValues itself is NULL
    // in all rows, yet only the third row reports parSrcValues.
    EXPECT_EQ(Y_E_ARGUMENT_NULL,
              YValueUnboxCastSource(c.nulls[0] ? nullptr : &hType, c.nulls[1] ? nullptr : &attributes,
                                    c.nulls[2] ? nullptr : &pValues, c.nulls[3] ? nullptr : &size,
                                    c.nulls[4] ? nullptr : &length, c.nulls[5] ? nullptr : &has,
                                    c.nulls[6] ? nullptr : int32.get(), 0));
    std::u16string message = std::u16string(c.name) + u" is NULL";
    ExpectLastError(Y_E_ARGUMENT_NULL, message.c_str(), c.name);
  }
  // The caller's standard-value bits stay with the unboxed content.
  Ref boxed;
  Y_ASSERT_OK(YValueCreateInt32(4, 0, boxed.out()));
  HYObject hBoxed = boxed.get();
  // The source is an array of one YValue handle, so pValues points at the handle variable and size
  // is that of a handle, 8 bytes.
  pValues = &hBoxed;
  size = 8;
  attributes = yaStdValues | yaSignNeutral;
  // All arguments up to the flag are read and rewritten in place, so that afterwards they describe
  // the content of the box: type Int32, size 4 instead of 8.
  Y_ASSERT_OK(YValueUnboxCastSource(&hType, &attributes, &pValues, &size, &length, &has, int32.get(), 0));
  EXPECT_EQ(int32.get(), hType);
  // yaSignNeutral belonged to the outer description and is dropped, because the box was created
  // with attributes 0. Only yaStdValues survives; otherwise an unboxed number could not be written
  // as its name.
  EXPECT_EQ(static_cast<YAttributes>(yaStdValues), attributes);
  EXPECT_EQ(4u, size);
  // pValues no longer points at hBoxed but at the number itself. It is read while boxed still
  // holds the box.
  EXPECT_EQ(4, *static_cast<const YInt32*>(pValues));
}

}  // namespace
