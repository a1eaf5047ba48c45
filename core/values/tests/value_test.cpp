// YValue: creation (typed, text, object, adopted blocks, pointer values with
// callbacks), the NULL results, reading and unboxing the content, casts into
// other types, equality, hashes, text, element names of arrays, property
// access through boxed values, and disposal.
#include "core/values/tests/value_support.h"

#include "core/values/values_private.h"
#include "testing/shared.h"

#include <cstring>

namespace {

using vtest::Ref;
using vtest::RefCount;
using vtest::TypeHold;
using ytest::ExpectLastError;
using ytest::ExpectNoLastError;

// The members are built before SetUp runs, so an error record left while the types register is
// cleared too, and ExpectNoLastError at the end of a test judges only what the test itself did.
// The six holders keep one reference to each type until the fixture is destroyed, which lets a
// test pass get() around without counting references.
class ValueTest : public ::testing::Test {
 protected:
  void SetUp() override { ycore::ErrorClearLast(); }
  TypeHold int32{YInt32TypeOf};
  TypeHold int64{YInt64TypeOf};
  TypeHold doubles{YDoubleTypeOf};
  TypeHold strings{YStringTypeOf};
  TypeHold values{YValueTypeOf};
  TypeHold objects{YObjectTypeOf};
};

// Goes through the ToString slot of the object with a NULL format, so the expected texts in the
// tests also cover the dispatch from YObject to YValue or YArray.
std::u16string TextOf(HYObject hObject) {
  HYString hText = nullptr;
  Y_EXPECT_OK(YObjectToString(hObject, nullptr, &hText));
  return ytest::TakeTextW(hText);
}

// Pins the registered record. The instance size of 128 bytes is a fixed number here, so adding a
// field to the value structure that changes its size fails this test at once.
TEST_F(ValueTest, TheTypeRecord) {
  HYType hType = values.get();
  EXPECT_EQ(ytcValue, hType->typeCode);
  EXPECT_EQ(128u, hType->instanceSize);
  EXPECT_EQ(Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT | Y_TYPE_KIND_PUBLIC, hType->kind);
  EXPECT_EQ(objects.get(), hType->baseType);
  HYString hName = nullptr;
  Y_ASSERT_OK(YTypeGetName(hType, &hName));
  EXPECT_EQ(u"YValue", ytest::TakeTextW(hName));
}

TEST_F(ValueTest, ATypedValue) {
  Ref value;
  Y_ASSERT_OK(YValueCreateInt32(5, 0, value.out()));
  HYType hType = nullptr;
  // The getter hands out a reference of its own, which is why the test releases hType right after
  // comparing it with the fixture's handle.
  Y_ASSERT_OK(YValueGetType(value.get(), &hType));
  EXPECT_EQ(int32.get(), hType);
  YObjectUnref(ycore::TypeAsObject(hType));
  YSizeType size = 0;
  Y_EXPECT_OK(YValueGetSize(value.get(), &size));
  EXPECT_EQ(4u, size);
  YTypeCode code = ytcNone;
  Y_EXPECT_OK(YValueGetTypeCode(value.get(), &code));
  EXPECT_EQ(ytcInt32, code);
  void* pData = nullptr;
  Y_EXPECT_OK(YValueGetPtr(value.get(), &pData));
  EXPECT_EQ(5, *static_cast<YInt32*>(pData));
  // The content is an YInt32, but the typed getters cast on the way out: the same stored 5 is read
  // as the double 5.0, as a one-byte 5 and as the text "5".
  double number = 0;
  Y_EXPECT_OK(YValueGetDoubleValue(value.get(), 0, nullptr, &number));
  EXPECT_EQ(5.0, number);
  EXPECT_EQ(u"5", TextOf(value.get()));
  YUInt8 byte = 0;
  Y_EXPECT_OK(YValueGetUInt8Value(value.get(), 0, nullptr, &byte));
  EXPECT_EQ(5, byte);
  HYString hText = nullptr;
  Y_EXPECT_OK(YValueGetStringValue(value.get(), 0, nullptr, &hText));
  EXPECT_EQ(u"5", ytest::TakeTextW(hText));
  ExpectNoLastError();
}

TEST_F(ValueTest, TypedCreatorsRoundTrip) {
  Ref a, b, c, d, e, f;
  // All 64 bits are set, so a detour through a signed or a floating type on the way in or out
  // would change the number.
  Y_ASSERT_OK(YValueCreateUInt64(~YUInt64{0}, yaArray, a.out()));  // yaArray is dropped
  YUInt64 u64 = 0;
  Y_EXPECT_OK(YValueGetUInt64Value(a.get(), 0, nullptr, &u64));
  EXPECT_EQ(~YUInt64{0}, u64);
  // Starts at a value the call cannot plausibly return, so the 0 below proves that the getter
  // wrote the variable.
  YAttributes attributes = 1234;
  Y_EXPECT_OK(YValueGetAttributes(a.get(), &attributes));
  EXPECT_EQ(0u, attributes);
  Y_ASSERT_OK(YValueCreateWChar(u'\u00e9', 0, b.out()));
  YAChar achar = 0;
  Y_EXPECT_OK(YValueGetACharValue(b.get(), 0, nullptr, &achar));
  EXPECT_EQ(static_cast<YAChar>(0xE9), achar);
  Y_ASSERT_OK(YValueCreateBoolean(Y_TRUE, 0, c.out()));
  EXPECT_EQ(u"True", TextOf(c.get()));
  Y_ASSERT_OK(YValueCreateSingle(0.5f, 0, d.out()));
  double number = 0;
  Y_EXPECT_OK(YValueGetDoubleValue(d.get(), 0, nullptr, &number));
  EXPECT_EQ(0.5, number);
  Y_ASSERT_OK(YValueCreateStringW(u"42", 0, e.out()));
  YInt16 i16 = 0;
  Y_EXPECT_OK(YValueGetInt16Value(e.get(), 0, nullptr, &i16));
  EXPECT_EQ(42, i16);
  // One text, two outcomes: "-1" parses as a signed 64-bit number, while the unsigned 32-bit
  // getter refuses it with a format error and not with an overflow.
  Y_ASSERT_OK(YValueCreateStringA("-1", 0, f.out()));
  YInt64 i64 = 0;
  Y_EXPECT_OK(YValueGetInt64Value(f.get(), 0, nullptr, &i64));
  EXPECT_EQ(-1, i64);
  YUInt32 u32 = 0;
  EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YValueGetUInt32Value(f.get(), 0, nullptr, &u32));
  // The refused read above left an error record. Without this reset the closing check would report
  // that expected failure.
  ycore::ErrorClearLast();
  ExpectNoLastError();
}

TEST_F(ValueTest, NullResults) {
  // The handle is preset to 1, a non-NULL value that is no real object, before each call. Finding
  // NULL afterwards shows that the creator stored its result and did not just return success.
  HYObject hValue = reinterpret_cast<HYObject>(1);
  Y_EXPECT_OK(YValueCreateString(nullptr, 0, &hValue));
  EXPECT_EQ(nullptr, hValue);
  hValue = reinterpret_cast<HYObject>(1);
  Y_EXPECT_OK(YValueCreateStringW(nullptr, 0, &hValue));
  EXPECT_EQ(nullptr, hValue);
  hValue = reinterpret_cast<HYObject>(1);
  Y_EXPECT_OK(YValueCreateObject(objects.get(), nullptr, 0, &hValue));
  EXPECT_EQ(nullptr, hValue);
  YInt32 number = 3;
  hValue = reinterpret_cast<HYObject>(1);
  // The has-value flag decides and not the data pointer: number holds 3 and its size is right, yet
  // with Y_FALSE and yaNullable no object is made.
  Y_EXPECT_OK(YValueCreate(int32.get(), &number, 4, Y_FALSE, yaNullable, &hValue));
  EXPECT_EQ(nullptr, hValue);
  // With a value, Nullable is not kept.
  Ref held;
  Y_ASSERT_OK(YValueCreate(int32.get(), &number, 4, Y_TRUE, yaNullable, held.out()));
  YAttributes attributes = 0;
  Y_EXPECT_OK(YValueGetAttributes(held.get(), &attributes));
  EXPECT_EQ(0u, attributes);
  ExpectNoLastError();
}

// Each call breaks one rule and checks the code, the message and the parameter name, where there
// is one. hValue starts as 1, so the first refusal also shows that the output is set to NULL on
// failure.
TEST_F(ValueTest, CreationRefusals) {
  YInt32 row[2] = {1, 2};
  HYObject hValue = reinterpret_cast<HYObject>(1);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YValueCreateEx(nullptr, 0, row, 4, 1, Y_TRUE, &hValue));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"hType is NULL", u"hType");
  EXPECT_EQ(nullptr, hValue);
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YValueCreateEx(int32.get(), 0, row, 8, 2, Y_TRUE, &hValue));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"attributes does not specify yaArray and valuesLength is not one", nullptr);
  // Here the count is one, so the count rule is met and the size rule is reached: 8 bytes are
  // offered for a single 4-byte YInt32.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YValueCreateEx(int32.get(), 0, row, 8, 1, Y_TRUE, &hValue));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"Value size is not equal to specified type instance size", nullptr);
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YValueCreateEx(int32.get(), yaArray | yaNullable, row, 8, 2, Y_TRUE, &hValue));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"Type expected to be non-nullable", nullptr);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YValueCreateEx(int32.get(), 0, row, 4, 1, Y_TRUE, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"phValue is NULL", u"phValue");
  // The type is judged even though the object is NULL. With an object type the same NULL would
  // succeed and give a NULL value, as NullResults shows.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YValueCreateObject(int32.get(), nullptr, 0, &hValue));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"The specified type is non-object", nullptr);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YValueCreateByTypeOf(nullptr, row, 4, Y_TRUE, 0, &hValue));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pTypeOf is NULL", u"pTypeOf");
  EXPECT_EQ(nullptr, hValue);
}

// Asking for a box of type YValue around something that already is one returns the same object
// with one more reference. The count of 2 is inner and outer, and each Ref gives one back.
TEST_F(ValueTest, BoxingABoxedValueGivesItBack) {
  Ref inner;
  Y_ASSERT_OK(YValueCreateInt32(1, 0, inner.out()));
  Ref outer;
  Y_ASSERT_OK(YValueCreateObject(values.get(), inner.get(), 0, outer.out()));
  EXPECT_EQ(inner.get(), outer.get());
  EXPECT_EQ(2, RefCount(inner.get()));
}

TEST_F(ValueTest, AnArrayValue) {
  YInt32 row[3] = {1, 2, 3};
  Ref array;
  Y_ASSERT_OK(YValueCreateEx(int32.get(), yaArray, row, sizeof row, 3, Y_TRUE, array.out()));
  YBoolean isArray = Y_FALSE;
  // The creator is the same as for single values; yaArray in the attributes is what makes the
  // result an instance of YArray.
  Y_EXPECT_OK(YTypeIsInstanceByTypeOf(YArrayTypeOf, array.get(), &isArray));
  EXPECT_NE(Y_FALSE, isArray);
  EXPECT_EQ(u"[1, 2, 3]", TextOf(array.get()));
  // Element names: "[i]" within the length; others go to the YObject slot.
  double element = 0;
  // Indexes start at 0, so "[1]" names the second element. The stored YInt32 2 is cast to the
  // requested double during the read.
  Y_EXPECT_OK(YObjectGetPropertyValueW(array.get(), u"[1]", YDoubleTypeOf, 0, &element, sizeof element, 1,
                                           nullptr));
  EXPECT_EQ(2.0, element);
  // None of these names an element of a three-element array: "[3]" is one past the last index 2,
  // and the rest are negative, not a number, without brackets or empty. The index lookup reports
  // this as success with -1, and the property read then fails because no such property exists.
  for (const char16_t* name : {u"[3]", u"[-1]", u"[x]", u"1", u"[]"}) {
    YInt32 index = 7;
    // The name's handle is built inside this stack header, so it must be released before the loop
    // body ends and the header goes away.
    YStringHeader header;
    HYString hName = nullptr;
    Y_ASSERT_OK(YStringCreateInHeaderW(name, -1, &header, &hName));
    Y_EXPECT_OK(YValueGetElementIndex(array.get(), hName, &index));
    EXPECT_EQ(-1, index) << ytest::Narrow(name);
    YStringUnref(hName);
    EXPECT_EQ(Y_E_INVALID_PARAMETER_ID,
              YObjectGetPropertyValueW(array.get(), name, YDoubleTypeOf, 0, &element, sizeof element, 1, nullptr));
    ExpectLastError(Y_E_INVALID_PARAMETER_ID, u"Property with the specified name not found", nullptr);
  }
  // Writes to elements succeed and change nothing.
  YInt32 nine = 9;
  Y_EXPECT_OK(YObjectSetPropertyValueW(array.get(), u"[0]", YInt32TypeOf, 0, &nine, 4, 1, Y_TRUE));
  EXPECT_EQ(u"[1, 2, 3]", TextOf(array.get()));
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YValueGetElementIndex(nullptr, nullptr, &nine));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
}

TEST_F(ValueTest, PromotedBlocksAreAdopted) {
  void* pBlock = nullptr;
  Y_ASSERT_OK(YMemoryAllocate(8, &pBlock));
  static_cast<YInt32*>(pBlock)[0] = 10;
  static_cast<YInt32*>(pBlock)[1] = 20;
  Ref array;
  // yaPromoteValue passes ownership of pBlock to the array, so the test must not free it after
  // success. The pointer comparison below shows that the block was taken over and not copied.
  Y_ASSERT_OK(YValueCreateEx(int32.get(), yaArray | yaPromoteValue, pBlock, 8, 2, Y_TRUE, array.out()));
  void* pData = nullptr;
  Y_EXPECT_OK(YValueGetPtr(array.get(), &pData));
  EXPECT_EQ(pBlock, pData);
  // A nullable value without value frees the block at once (the sanitizer
  // would report a leak otherwise).
  void* pNone = nullptr;
  Y_ASSERT_OK(YMemoryAllocate(4, &pNone));
  HYObject hValue = reinterpret_cast<HYObject>(1);
  Y_EXPECT_OK(YValueCreateEx(int32.get(), yaNullable | yaPromoteValue, pNone, 4, 1, Y_FALSE, &hValue));
  EXPECT_EQ(nullptr, hValue);
  // Adopted object handles must be instances of the type; on failure the
  // block stays the caller's.
  Ref number;
  Y_ASSERT_OK(YValueCreateInt32(1, 0, number.out()));
  HYObject hPlain = nullptr;
  Y_ASSERT_OK(YObjectCreate(YBufferTypeOf, &hPlain));
  HYObject* arHandles = nullptr;
  Y_ASSERT_OK(YMemoryAllocate(16, reinterpret_cast<void**>(&arHandles)));
  arHandles[0] = nullptr;
  arHandles[1] = hPlain;
  // The element type is YValue, but the second handle is a YBuffer. The NULL in front of it is not
  // what the cast error is about: the refusal must leave the handles and the block untouched, so
  // the test reads arHandles[1] again and then frees both itself.
  EXPECT_EQ(Y_E_INVALID_CAST, YValueCreateEx(values.get(), yaArray | yaPromoteValue, arHandles, 16, 2, Y_TRUE,
                                             &hValue));
  ExpectLastError(Y_E_INVALID_CAST, nullptr, nullptr);
  EXPECT_EQ(nullptr, hValue);
  EXPECT_EQ(hPlain, arHandles[1]);
  YObjectUnref(hPlain);
  YMemoryFree(arHandles);
}

TEST_F(ValueTest, CopiesHoldReferencesOfTheirOwn) {
  HYString hText = vtest::NewText(u"abc");
  Ref value;
  Y_ASSERT_OK(YValueCreateString(hText, 0, value.out()));
  // The creator's reference goes before the value is read, so the text can only survive through
  // the reference or copy that the value holds.
  YStringUnref(hText);
  HYString hRead = nullptr;
  Y_EXPECT_OK(YValueGetStringValue(value.get(), 0, nullptr, &hRead));
  EXPECT_EQ(u"abc", ytest::TakeTextW(hRead));
  // A text wrapped in a caller header is copied into a string of its own.
  YWChar buffer[] = u"temp";
  YStringHeader header;
  HYString hWrapped = nullptr;
  Y_ASSERT_OK(YStringCreateInHeaderW(buffer, -1, &header, &hWrapped));
  Ref copy;
  Y_ASSERT_OK(YValueCreateString(hWrapped, 0, copy.out()));
  YStringUnref(hWrapped);
  // Overwrites the caller's memory after boxing. If the value still pointed at buffer, its text
  // would now read "Xemp".
  buffer[0] = u'X';
  EXPECT_EQ(u"temp", TextOf(copy.get()));
  // Objects gain one reference.
  HYObject hObject = nullptr;
  Y_ASSERT_OK(YObjectCreate(YBufferTypeOf, &hObject));
  Ref boxed;
  Y_ASSERT_OK(YValueCreateObject(objects.get(), hObject, 0, boxed.out()));
  // One reference is the test's from YObjectCreate, the other belongs to the box. The getter below
  // adds a third for hOut, so hOut and hObject are both released here, and the box drops the last
  // one at scope end.
  EXPECT_EQ(2, RefCount(hObject));
  HYObject hOut = nullptr;
  Y_EXPECT_OK(YValueGetObjectValueByTypeOf(boxed.get(), YBufferTypeOf, 0, nullptr, &hOut));
  EXPECT_EQ(hObject, hOut);
  YObjectUnref(hOut);
  YObjectUnref(hObject);
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YValueGetObjectValue(boxed.get(), int32.get(), 0, nullptr, &hOut));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"The specified type is non-object", nullptr);
}

TEST_F(ValueTest, Casts) {
  Ref value;
  Y_ASSERT_OK(YValueCreateInt32(7, 0, value.out()));
  Ref same;
  // The content already has the requested type, so no new box is made and the result is the same
  // object with another reference. The cast to double further down needs different bytes and
  // therefore a different object.
  Y_EXPECT_OK(YValueCast(value.get(), int32.get(), yaSignNeutral, nullptr, same.out()));
  EXPECT_EQ(value.get(), same.get());
  Ref asDouble;
  Y_EXPECT_OK(YValueCastByTypeOf(value.get(), YDoubleTypeOf, 0, nullptr, asDouble.out()));
  ASSERT_NE(nullptr, asDouble.get());
  EXPECT_NE(value.get(), asDouble.get());
  double number = 0;
  Y_EXPECT_OK(YValueGetDoubleValue(asDouble.get(), 0, nullptr, &number));
  EXPECT_EQ(7.0, number);
  Ref asValue;
  // Every boxed value is already a YValue, so this cast looks at the box and not at the YInt32 in
  // it, and returns the box itself.
  Y_EXPECT_OK(YValueCast(value.get(), values.get(), 0, nullptr, asValue.out()));
  EXPECT_EQ(value.get(), asValue.get());
  // An empty text cast into a number leaves no value.
  Ref empty, none;
  Y_ASSERT_OK(YValueCreateStringW(u"", 0, empty.out()));
  ASSERT_NE(nullptr, empty.get());
  Y_EXPECT_OK(YValueCast(empty.get(), int32.get(), 0, nullptr, none.out()));
  EXPECT_EQ(nullptr, none.get());
  // NULL: refused for a plain number, NULL for a nullable one.
  HYObject hOut = reinterpret_cast<HYObject>(1);
  EXPECT_EQ(Y_E_INVALID_CAST, YValueCast(nullptr, int32.get(), 0, nullptr, &hOut));
  ExpectLastError(Y_E_INVALID_CAST, u"Can not cast NULL YObject to the specified type", nullptr);
  EXPECT_EQ(nullptr, hOut);
  Y_EXPECT_OK(YValueCast(nullptr, int32.get(), yaNullable, nullptr, &hOut));
  EXPECT_EQ(nullptr, hOut);
  // An array cast element by element, and a refused cast leaves nothing.
  YInt32 row[2] = {1, 300};
  Ref array, wide;
  Y_ASSERT_OK(YValueCreateEx(int32.get(), yaArray, row, sizeof row, 2, Y_TRUE, array.out()));
  Y_EXPECT_OK(YValueCast(array.get(), int64.get(), yaArray, nullptr, wide.out()));
  EXPECT_EQ(u"[1, 300]", TextOf(wide.get()));
  EXPECT_EQ(Y_E_OVERFLOW, YValueCastByTypeOf(array.get(), YUInt8TypeOf, yaArray, nullptr, &hOut));
  ExpectLastError(Y_E_OVERFLOW, nullptr, nullptr);
  EXPECT_EQ(nullptr, hOut);
}

TEST_F(ValueTest, EqualityAndHashes) {
  Ref a, b, c;
  Y_ASSERT_OK(YValueCreateInt32(5, 0, a.out()));
  Y_ASSERT_OK(YValueCreateInt32(5, 0, b.out()));
  Y_ASSERT_OK(YValueCreateInt64(5, 0, c.out()));
  YBoolean equal = Y_FALSE;
  Y_EXPECT_OK(YObjectEquals(a.get(), b.get(), &equal));
  EXPECT_EQ(Y_TRUE, equal);
  // Equality does not convert: both hold the number 5, but one as YInt32 and the other as YInt64,
  // so they are unequal.
  Y_EXPECT_OK(YObjectEquals(a.get(), c.get(), &equal));
  EXPECT_EQ(Y_FALSE, equal);
  Ref empty1, empty2;
  Y_ASSERT_OK(YValueCreateEx(int32.get(), yaArray, nullptr, 0, 0, Y_TRUE, empty1.out()));
  Y_ASSERT_OK(YValueCreateEx(int32.get(), yaArray, nullptr, 0, 0, Y_TRUE, empty2.out()));
  Y_EXPECT_OK(YObjectEquals(empty1.get(), empty2.get(), &equal));
  EXPECT_EQ(Y_TRUE, equal);
  // Starts at 1 so that the 0 of an empty array is seen to be written. With no elements there is
  // nothing to combine, and 0 is the neutral start of the XOR checked below.
  YInt32 hash = 1;
  Y_EXPECT_OK(YObjectGetHashCode(empty1.get(), &hash));
  EXPECT_EQ(0, hash);
  YInt32 row[2] = {0x1234, 0x5600};
  Ref pair;
  Y_ASSERT_OK(YValueCreateEx(int32.get(), yaArray, row, sizeof row, 2, Y_TRUE, pair.out()));
  YInt32 hashA = 0, hashB = 0;
  Y_ASSERT_OK(YTypeGetValueHashCode(int32.get(), &row[0], 4, &hashA));
  Y_ASSERT_OK(YTypeGetValueHashCode(int32.get(), &row[1], 4, &hashB));
  Y_EXPECT_OK(YObjectGetHashCode(pair.get(), &hash));
  // The array hash is the XOR of its element hashes as the element type computes them, so two
  // arrays with the same elements in another order hash alike.
  EXPECT_EQ(hashA ^ hashB, hash);
  Ref single;
  // Same first element, but a length of 1 against 2: a shared beginning is not enough for
  // equality.
  Y_ASSERT_OK(YValueCreateEx(int32.get(), yaArray, row, 4, 1, Y_TRUE, single.out()));
  Y_EXPECT_OK(YObjectEquals(pair.get(), single.get(), &equal));
  EXPECT_EQ(Y_FALSE, equal);
}

// Pointer values with callbacks: the free procedure runs once per element
// when the last reference goes (and the type's DisposeValue does not); hash
// and equality go through their procedures.
int gFrees = 0;
// The parameter pointer leads to the counter of the test that made the callback, so that counter
// must outlive each value sharing the callback.
YResult CountFree(YPointer, void* pParam) {
  ++gFrees;
  *static_cast<int*>(pParam) += 1;
  return Y_OK;
}
// Keeps only the low byte of the address: 0x1101 gives 0x01, the hash of 1 the test expects. The
// pointer is never followed, so made-up addresses are fine.
YResult HashPointer(YPointer value, YInt32* pHash, void*) {
  *pHash = static_cast<YInt32>(reinterpret_cast<YSizeType>(value) & 0xFF);
  return Y_OK;
}
// Compares low bytes only. For 0x1101 and 0x2201 the XOR is 0x3300, whose low byte is 0, so the
// two count as equal.
YResult EqualModulo(YPointer value1, YPointer value2, YBoolean* pResult, void*) {
  *pResult = ((reinterpret_cast<YSizeType>(value1) ^ reinterpret_cast<YSizeType>(value2)) & 0xFF) == 0;
  return Y_OK;
}
YResult FailFree(YPointer, void*) { return Y_REPORT(Y_E_INVALID_OPERATION, u"free failed", nullptr); }

TEST_F(ValueTest, PointerValuesWithCallbacks) {
  int calls = 0;
  gFrees = 0;
  HYObject hValue = nullptr;
  Y_ASSERT_OK(YValueCreatePointerExProc(reinterpret_cast<YPointer>(0x1101), reinterpret_cast<YCallbackProc>(CountFree),
                                            &calls, reinterpret_cast<YCallbackProc>(HashPointer), nullptr,
                                            reinterpret_cast<YCallbackProc>(EqualModulo), nullptr, 0, &hValue));
  YInt32 hash = 0;
  Y_EXPECT_OK(YObjectGetHashCode(hValue, &hash));
  EXPECT_EQ(1, hash);
  HYCallback hFree = nullptr;
  // Returns a reference for the caller, given back by YCallbackUnref below. The second value is
  // created with this same callback, so both of them report to the one counter in calls.
  Y_EXPECT_OK(YValueGetFreeCallback(hValue, &hFree));
  ASSERT_NE(nullptr, hFree);
  YValue_* pValue = ycore::ValueOfUnchecked(hValue);
  HYObject hOther = nullptr;
  Y_ASSERT_OK(YValueCreatePointerEx(reinterpret_cast<YPointer>(0x2201), hFree, nullptr, pValue->equalsCallback, 0,
                                        &hOther));
  YBoolean equal = Y_FALSE;
  Y_EXPECT_OK(YObjectEquals(hValue, hOther, &equal));
  EXPECT_EQ(Y_TRUE, equal);  // the bytes differ, the shared equality callback decides
  // Drops only the test's own reference. Both values still hold the callback, as the counts show:
  // 1 after the first value is released and 2 after the second.
  Y_EXPECT_OK(YCallbackUnref(hFree));
  YObjectUnref(hOther);
  EXPECT_EQ(1, calls);
  YObjectUnref(hValue);
  EXPECT_EQ(2, calls);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YValueCreatePointerEx(nullptr, nullptr, nullptr, nullptr, 0, &hValue));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"hFree is NULL", u"hFree");
}

// A value whose element cannot be given back still frees its block and
// returns the failure.
TEST_F(ValueTest, DisposalFreesTheBlockWhenAnElementFails) {
  HYObject hValue = nullptr;
  Y_ASSERT_OK(YValueCreatePointerExProc(reinterpret_cast<YPointer>(8), reinterpret_cast<YCallbackProc>(FailFree),
                                            nullptr, nullptr, nullptr, nullptr, nullptr, 0, &hValue));
  YValue_* pValue = ycore::ValueOfUnchecked(hValue);
  // Disposes the content directly while the test still holds the object, so the fields can be
  // inspected afterwards. Through YObjectUnref the object would be gone and pValue would dangle.
  EXPECT_EQ(Y_E_INVALID_OPERATION, YValueDisposeInstance(hValue));
  ExpectLastError(Y_E_INVALID_OPERATION, u"free failed", nullptr);
  EXPECT_EQ(nullptr, pValue->values);
  EXPECT_EQ(nullptr, pValue->type);
  EXPECT_EQ(nullptr, pValue->freeCallback);
  // Nothing is left to give back: the release frees the object only.
  YObjectUnref(hValue);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YValueDisposeInstance(nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"hObject is NULL", u"hObject");
}

TEST_F(ValueTest, UnboxingAssignsIntoVariables) {
  Ref value;
  Y_ASSERT_OK(YValueCreateStringW(u"new", 0, value.out()));
  HYString hVariable = vtest::NewText(u"old");
  // The variable already owns the string "old", so this call assigns over a live handle and does
  // not fill raw memory. Afterwards the test owns the new string.
  Y_EXPECT_OK(YValueUnboxValueByTypeOf(value.get(), YStringTypeOf, 0, &hVariable, sizeof hVariable, nullptr));
  EXPECT_EQ(u"new", ytest::TakeTextW(hVariable));
  YInt32 number = 5;
  YBoolean has = Y_TRUE;
  // A NULL object is a legal source for a nullable target. The has-value output tells the caller
  // that there is no number, so number must not be read as a result here.
  Y_EXPECT_OK(YValueUnboxValue(nullptr, int32.get(), yaNullable, &number, 4, &has));
  EXPECT_EQ(Y_FALSE, has);
  Ref numberValue;
  Y_ASSERT_OK(YValueCreateInt32(-3, 0, numberValue.out()));
  Y_EXPECT_OK(YValueUnboxValue(numberValue.get(), int32.get(), yaNullable, &number, 4, &has));
  EXPECT_EQ(Y_TRUE, has);
  EXPECT_EQ(-3, number);
}

// Properties of a boxed structure are read from the stored value; writes
// succeed and change nothing.
TEST_F(ValueTest, PropertiesOfABoxedStructure) {
  TypeHold pairType(YKeyValuePairTypeOf);
  HYObject hKey = nullptr;
  Y_ASSERT_OK(YObjectCreate(YBufferTypeOf, &hKey));
  YKeyValuePair pair{};
  Y_ASSERT_OK(YKeyValuePairInit(hKey, nullptr, &pair));
  Ref boxed;
  Y_ASSERT_OK(YValueCreate(pairType.get(), &pair, sizeof pair, Y_TRUE, 0, boxed.out()));
  // The original pair gives up its content before the box is read. The key found below therefore
  // comes from what the box holds for itself.
  Y_ASSERT_OK(YKeyValuePairDispose(&pair));
  HYObject hRead = nullptr;
  Y_EXPECT_OK(YObjectGetPropertyValueW(boxed.get(), u"Key", YObjectTypeOf, 0, &hRead, sizeof hRead, 1, nullptr));
  EXPECT_EQ(hKey, hRead);
  YObjectUnref(hRead);
  HYObject hNone = nullptr;
  Y_EXPECT_OK(YObjectSetPropertyValueW(boxed.get(), u"Key", YObjectTypeOf, 0, &hNone, sizeof hNone, 1, Y_TRUE));
  // Reset so that the second read must store the key again; the old handle would otherwise pass
  // the comparison even if nothing had been written.
  hRead = nullptr;
  Y_EXPECT_OK(YObjectGetPropertyValueW(boxed.get(), u"Key", YObjectTypeOf, 0, &hRead, sizeof hRead, 1, nullptr));
  EXPECT_EQ(hKey, hRead);
  YObjectUnref(hRead);
  YObjectUnref(hKey);
  ExpectNoLastError();
}

}  // namespace
