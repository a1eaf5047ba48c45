// Tests of type queries and the value operations built on them: kind and
// capability flags, the base chain, subclass, assignability and instance
// tests, the instance pointer, and the order, hash, text and parsing of
// values with and without the types' own slots.
#include "core/types/tests/property_types.h"

#include "core/runtime/tests/test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using ptest::Object;
using ptest::TypeHandle;
using ytest::ExpectLastError;
using ytest::ExpectNoLastError;

// Runs type queries and value operations on registered types and compares their outputs, result
// codes and last errors with expected ones. The fixture starts a test with no last error, so
// ExpectNoLastError sees only what that test raised. Tables of handles and expected answers run
// through loops, and single calls after them cover the refusals. Outputs are often preset to a
// value the call must replace, which exposes a query that succeeds without writing. Two small
// basic records without slots and a two-field struct, defined between the tests, drive the
// fallback hash, order, equality, text and parsing paths.
class TypeQueryTest : public ::testing::Test {
 protected:
  // The last error outlives a single test, so one left by an earlier test would make
  // ExpectNoLastError fail here.
  void SetUp() override { ycore::ErrorClearLast(); }
};

// One enum and one object class go through queries that share a signature. The exact number is
// compared because a plain truth test would accept both forms of true: -1 from a kind query and 1
// from a capability query.
TEST_F(TypeQueryTest, KindFlagsAsMinusOne) {
  TypeHandle flags(ptest::FlagsType::TypeOf);
  TypeHandle derived(ptest::DerivedType::TypeOf);
  using Query = YResult (*)(HYType, YBoolean*);
  struct Case {
    Query query;
    HYType hType;
    YBoolean expected;
  };
  const Case cases[] = {
      {YTypeIsBasic, flags.get(), -1},     {YTypeIsEnum, flags.get(), -1},      {YTypeIsPublic, flags.get(), -1},
      {YTypeIsObject, flags.get(), 0},     {YTypeIsHandle, flags.get(), 0},     {YTypeIsPrimitive, flags.get(), 0},
      {YTypeIsStruct, flags.get(), 0},     {YTypeIsCallback, flags.get(), 0},   {YTypeIsAbstract, flags.get(), 0},
      {YTypeIsObject, derived.get(), -1},  {YTypeIsHandle, derived.get(), -1},  {YTypeIsBasic, derived.get(), 0},
      {YTypeIsImageFile, derived.get(), 0},
      // Capabilities are 0 or 1; the three words unchanged.
      {YTypeIsFlagsEnum, flags.get(), 1},  {YTypeIsFlagsEnum, derived.get(), 0},
      {YTypeIsEquatable, flags.get(), 1},  {YTypeIsComparable, flags.get(), 1}, {YTypeIsParsable, flags.get(), 0},
      {YTypeIsSignNeutral, flags.get(), 0}, {YTypeIsStatic, derived.get(), 0},  {YTypeIsSealed, derived.get(), 0},
      {YTypeIsCloneable, derived.get(), 0}, {YTypeIsSerializable, derived.get(), 0},
      {YTypeIsMemorySerializable, derived.get(), 0}, {YTypeHasDisposeValue, derived.get(), 1},
      {YTypeHasDisposeValue, flags.get(), 0},
  };
  for (const Case& c : cases) {
    // 99 is none of the expected answers, so a query that returns success without writing its
    // output fails.
    YBoolean value = 99;
    Y_EXPECT_OK(c.query(c.hType, &value));
    EXPECT_EQ(c.expected, value);
  }
  YBoolean value = 0;
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTypeIsBasic(nullptr, &value));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"hType is NULL", u"hType");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTypeIsBasic(flags.get(), nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
  // This local record was never registered, yet its address is a handle that is not NULL. The
  // refusal therefore has to come from the availability check, not from the null check.
  YBasicTypeRecord unregistered = ytest::BasicRecord(u"Unregistered", 4, Y_TRUE);
  EXPECT_EQ(Y_E_INVALID_OPERATION, YTypeIsBasic(&unregistered.common, &value));
  ExpectLastError(Y_E_INVALID_OPERATION, u"YType is not available", nullptr);
}

// The getters for the base and the root hand out a counted reference that the caller gives back.
// The NoRef form returns a bare pointer, so nothing is unreferenced after it.
TEST_F(TypeQueryTest, BaseChainAndCodes) {
  TypeHandle flags(ptest::FlagsType::TypeOf);
  TypeHandle int32(ptest::Int32Type::TypeOf);
  TypeHandle derived(ptest::DerivedType::TypeOf);
  TypeHandle base(ptest::BaseType::TypeOf);
  TypeHandle root(YObjectTypeOf);
  HYType hValue = nullptr;
  Y_EXPECT_OK(YTypeGetBaseType(derived.get(), &hValue));
  EXPECT_EQ(base.get(), hValue);
  YObjectUnref(ycore::TypeAsObject(hValue));
  // The root is the end of the base chain: YObject for DerivedType, not the direct base BaseType
  // found above.
  Y_EXPECT_OK(YTypeGetRootType(derived.get(), &hValue));
  EXPECT_EQ(root.get(), hValue);
  YObjectUnref(ycore::TypeAsObject(hValue));
  // A missing base is an answer, not a failure: the call succeeds with NULL and there is no
  // reference to give back.
  Y_EXPECT_OK(YTypeGetBaseType(int32.get(), &hValue));
  EXPECT_EQ(nullptr, hValue);
  // A type without a base is its own root, and the handle returned is still a counted reference.
  Y_EXPECT_OK(YTypeGetRootType(int32.get(), &hValue));
  EXPECT_EQ(int32.get(), hValue);
  YObjectUnref(ycore::TypeAsObject(hValue));
  YTypeCode code = ytcNone;
  // The enum's own code is Other; the integer behind it shows only in the code of its root. Code
  // that picks an integer width for an enum has to ask for the root code.
  Y_EXPECT_OK(YTypeGetRootTypeCode(flags.get(), &code));
  EXPECT_EQ(ytcInt32, code);
  Y_EXPECT_OK(YTypeGetTypeCode(flags.get(), &code));
  EXPECT_EQ(ytcOther, code);
  Y_EXPECT_OK(YTypeGetRootTypeCode(derived.get(), &code));
  EXPECT_EQ(ytcObject, code);
  // hValue still holds the Int32 handle from above, so the NULL must have been written by this
  // call.
  Y_EXPECT_OK(YTypeGetRelatedType(derived.get(), &hValue));
  EXPECT_EQ(nullptr, hValue);
  Y_EXPECT_OK(YTypeGetOwnerType(derived.get(), &hValue));
  EXPECT_EQ(nullptr, hValue);
  YBoolean has = 1;
  Y_EXPECT_OK(YTypeHasOwnerType(derived.get(), &has));
  EXPECT_EQ(0, has);
  // A value of an object type is the handle itself, so its size is that of a pointer, whatever the
  // instance size of the class.
  YSizeType size = 0;
  Y_EXPECT_OK(YTypeGetValueSize(derived.get(), &size));
  EXPECT_EQ(sizeof(void*), size);
  EXPECT_EQ(base.get(), YTypeGetBaseNoRef(ptest::DerivedType::TypeOf));
  EXPECT_EQ(nullptr, YTypeGetBaseNoRef(ptest::Int32Type::TypeOf));
  // NULL from YTypeGetBaseNoRef means either no base or a failed call, and only the last error
  // tells them apart: none for Int32Type, an argument error for the missing type function below.
  ExpectNoLastError();
  EXPECT_EQ(nullptr, YTypeGetBaseNoRef(nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pTypeOf is NULL", u"pTypeOf");
}

// YTypeIsSubclassOf is strict, so a type is no subclass of itself. YTypeIsAssignableFrom asks
// whether the second type fits the first, so BaseType accepts DerivedType, not the reverse, and a
// type accepts itself.
TEST_F(TypeQueryTest, SubclassAssignableAndInstance) {
  TypeHandle derived(ptest::DerivedType::TypeOf);
  TypeHandle base(ptest::BaseType::TypeOf);
  TypeHandle root(YObjectTypeOf);
  TypeHandle types(YTypeTypeOf);
  struct Case {
    HYType hType;
    HYType hOther;
    YBoolean subclass;
    YBoolean assignable;
  };
  const Case cases[] = {
      {derived.get(), base.get(), 1, 0},
      {derived.get(), root.get(), 1, 0},
      {base.get(), derived.get(), 0, 1},
      {derived.get(), derived.get(), 0, 1},
      {types.get(), root.get(), 1, 0},
  };
  for (const Case& c : cases) {
    // The two answers differ in every row, so a second query that left the first answer in place
    // would fail too.
    YBoolean value = 5;
    Y_EXPECT_OK(YTypeIsSubclassOf(c.hType, c.hOther, &value));
    EXPECT_EQ(c.subclass, value);
    Y_EXPECT_OK(YTypeIsAssignableFrom(c.hType, c.hOther, &value));
    EXPECT_EQ(c.assignable, value);
  }
  Object object(ptest::DerivedType::TypeOf);
  Object plain(ptest::BaseType::TypeOf);
  // A NULL object is an instance of nothing: the answer is 0 with success, not an argument error.
  struct InstanceCase {
    HYType hType;
    HYObject hObject;
    YBoolean expected;
  };
  const InstanceCase instances[] = {
      {derived.get(), object.get(), 1},  {base.get(), object.get(), 1},  {root.get(), object.get(), 1},
      {derived.get(), plain.get(), 0},   {derived.get(), nullptr, 0},
      {types.get(), ycore::TypeAsObject(derived.get()), 1},             // a type record is a YType
      {root.get(), ycore::TypeAsObject(derived.get()), 1},
      {derived.get(), ycore::TypeAsObject(derived.get()), 0},
  };
  for (const InstanceCase& c : instances) {
    YBoolean value = 5;
    Y_EXPECT_OK(YTypeIsInstance(c.hType, c.hObject, &value));
    EXPECT_EQ(c.expected, value);
  }
  YBoolean value = 0;
  // The ByTypeOf form asks the same question but takes the type function, which spares the caller
  // a handle.
  Y_EXPECT_OK(YTypeIsInstanceByTypeOf(YObjectTypeOf, object.get(), &value));
  EXPECT_EQ(1, value);
  Y_EXPECT_OK(YTypeIsInstanceByTypeOf(ptest::BaseType::TypeOf, object.get(), &value));
  EXPECT_EQ(1, value);
  Y_EXPECT_OK(YTypeIsInstanceByTypeOf(ptest::DerivedType::TypeOf, plain.get(), &value));
  EXPECT_EQ(0, value);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTypeIsSubclassOf(derived.get(), nullptr, &value));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"hOtherType is NULL", u"hOtherType");
  void* pInstance = nullptr;
  // An object seen as its base class keeps its address, so the pointer for BaseType equals the
  // handle of the DerivedType object.
  Y_EXPECT_OK(YTypeGetInstancePtr(base.get(), object.get(), &pInstance));
  EXPECT_EQ(static_cast<void*>(object.get()), pInstance);
  // pInstance still holds the object from the call before, so the NULL shows that the output is
  // written for a NULL object as well.
  Y_EXPECT_OK(YTypeGetInstancePtr(base.get(), nullptr, &pInstance));
  EXPECT_EQ(nullptr, pInstance);
  // A mismatch is a failure here, whereas YTypeIsInstance answers the same pair with 0 and
  // success.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YTypeGetInstancePtr(derived.get(), plain.get(), &pInstance));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"The specified hObject is not an instance of hType", nullptr);
  EXPECT_EQ(derived.get(), YObjectGetTypeNoRef(object.get()));
  EXPECT_EQ(nullptr, YObjectGetTypeNoRef(nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pObject is NULL", u"pObject");
}

// ---- Value operations ------------------------------------------------------------------------

// A 3-byte and a 5-byte structure-like basic type without slots.
constexpr YBasicTypeRecord kThreeRecord = ytest::BasicRecord(u"QueryThree", 3, Y_TRUE);
using ThreeType = ytest::TestType<&kThreeRecord>;
// Five bytes leave one over after a 32-bit word, which the hash test needs. Y_FALSE makes the type
// not equatable, which OrderOfValues relies on.
constexpr YBasicTypeRecord kFiveRecord = ytest::BasicRecord(u"QueryFive", 5, Y_FALSE);
using FiveType = ytest::TestType<&kFiveRecord>;

// Without a hash slot the bytes of the value are folded. Five bytes 01 to 05 give the word
// 0x04030201 XOR the left-over 0x05, that is 0x04030204. Three bytes 01 02 03 give 0x020103, not
// 0x030201: the pair 0x0201 moves up eight bits and the third byte fills the gap.
TEST_F(TypeQueryTest, FallbackHash) {
  TypeHandle three(ThreeType::TypeOf);
  TypeHandle five(FiveType::TypeOf);
  TypeHandle flags(ptest::FlagsType::TypeOf);
  struct Case {
    HYType hType;
    YUInt8 bytes[8];
    YSizeType size;
    YUInt32 expected;
  };
  const Case cases[] = {
      {three.get(), {0x01, 0x02, 0x03}, 3, 0x020103u},
      {five.get(), {0x01, 0x02, 0x03, 0x04, 0x05}, 5, 0x04030201u ^ 0x05u},
      {flags.get(), {0x78, 0x56, 0x34, 0x12}, 4, 0x12345678u},
  };
  for (const Case& c : cases) {
    YInt32 hash = 0;
    Y_EXPECT_OK(YTypeGetValueHashCode(c.hType, c.bytes, c.size, &hash));
    // The hash comes back signed while the expected words are unsigned, so the cast compares the
    // bit patterns.
    EXPECT_EQ(c.expected, static_cast<YUInt32>(hash));
  }
}

TEST_F(TypeQueryTest, OrderOfValues) {
  TypeHandle flags(ptest::FlagsType::TypeOf);
  TypeHandle int32(ptest::Int32Type::TypeOf);
  TypeHandle five(FiveType::TypeOf);
  YInt32 one = 1;
  // On a little-endian machine 1 is stored as 01 00 00 00 and 256 as 00 01 00 00. A byte-wise
  // comparison decides at the first byte and ranks 1 above 256, against their numeric order.
  YInt32 big = 256;
  YInt32 order = 0;
  // The byte-wise fallback of an enum: memory order, the usual sign.
  Y_EXPECT_OK(YTypeCompareValues(flags.get(), &one, 4, &big, 4, &order));
  EXPECT_GT(order, 0);
  // A number type's own slot: -1 when the first is the greater.
  Y_EXPECT_OK(YTypeCompareValues(int32.get(), &big, 4, &one, 4, &order));
  EXPECT_EQ(-1, order);
  // Both buffers are all zeros, so neither the refusal to order them nor the answer "not equal"
  // below can come from their contents.
  YUInt8 a[5] = {};
  YUInt8 b[5] = {};
  EXPECT_EQ(Y_E_NOT_SUPPORTED, YTypeCompareValues(five.get(), a, 5, b, 5, &order));
  ExpectLastError(Y_E_NOT_SUPPORTED, u"The specified type is not comparable", nullptr);
  YBoolean equal = 1;
  Y_EXPECT_OK(YTypeEqualsValues(five.get(), a, 5, b, 5, &equal));
  EXPECT_EQ(0, equal);  // not equatable: never equal
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTypeCompareValues(int32.get(), &one, 4, &big, 4, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pResult is NULL", u"pResult");
}

// The arguments after the type are the values, their total size in bytes and their count. No
// values at all pass with a NULL pointer.
TEST_F(TypeQueryTest, CheckValueSize) {
  TypeHandle int64(ptest::Int64Type::TypeOf);
  YInt64 value = 0;
  Y_EXPECT_OK(YTypeCheckValueSize(int64.get(), nullptr, 0, 0));
  // 8 times the count passes a 32-bit size; a 64-bit size holds it and the
  // total is then simply wrong.
  YResult expected = sizeof(YSizeType) == 4 ? Y_E_OVERFLOW : Y_E_INVALID_ARGUMENT;
  // 8 * 2147483647 is 17179869176, which no 32-bit size can hold; with 64 bits it is compared with
  // the given 8 bytes and differs.
  EXPECT_EQ(expected, YTypeCheckValueSize(int64.get(), &value, 8, static_cast<YInt32>(Y_INT32_MAX)));
  // The failure depends on the width of the size type, so its message is not compared and the
  // error is cleared by hand.
  ycore::ErrorClearLast();
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YTypeCheckValueSize(int64.get(), &value, 4, 1));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"Value size is not equal to specified type instance size", nullptr);
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YTypeCheckValueSize(int64.get(), &value, 8, -1));
  ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"valuesLength is less than zero", u"valuesLength");
}

// A structure of two fields printed through their standard values.
struct Pair {
  // Has standard values, so the text shows a name: 1 prints as On.
  YInt32 mode;
  // Has no standard values and prints as the plain number.
  YInt32 count;
};

const YStdValue kPairModes[] = {{u"Off", ycore::ConstInt(0)}, {u"On", ycore::ConstInt(1)}};

// The order of the rows counts: the text prints Mode before Count, and ValueText expects the field
// named Count at index 1.
YMemberInfo kPairFields[] = {
    ycore::MemberRow(u"Mode", ptest::Int32Type::TypeOf, offsetof(Pair, mode)).StdValues(kPairModes),  // Mode
    ycore::MemberRow(u"Count", ptest::Int32Type::TypeOf, offsetof(Pair, count)),                      // Count
};

// Taking the instance size from Pair ties the accepted value size to the structure that the field
// offsets refer to.
const YStructTypeRecord kPairRecord = ycore::StructRecord(YCoreModuleOf,
                                                          {
                                                              .name = u"QueryPair",
                                                              .instanceSize = sizeof(Pair),
                                                              .kind = Y_TYPE_KIND_STRUCT | Y_TYPE_KIND_PUBLIC,
                                                              .isEquatable = Y_TRUE,
                                                          },
                                                          kPairFields);
using PairType = ytest::TestType<&kPairRecord>;

TEST_F(TypeQueryTest, ValueText) {
  TypeHandle pair(PairType::TypeOf);
  TypeHandle str(ptest::StringType::TypeOf);
  TypeHandle three(ThreeType::TypeOf);
  Pair value{1, 42};
  HYString hText = nullptr;
  Y_ASSERT_OK(YTypeValueToString(pair.get(), &value, sizeof value, nullptr, &hText));
  EXPECT_EQ(u"{Mode=On, Count=42}", ytest::TakeTextW(hText));
  // The value is the handle, so its address and size are passed. A NULL string prints as an empty
  // text, even with a format given.
  HYString hNull = nullptr;
  Y_ASSERT_OK(YTypeValueToStringW(str.get(), &hNull, sizeof hNull, u"x", &hText));
  EXPECT_EQ(u"", ytest::TakeTextW(hText));
  YUInt8 bytes[3] = {};
  Y_ASSERT_OK(YTypeValueToStringA(three.get(), bytes, 3, nullptr, &hText));
  EXPECT_EQ(u"QueryThree", ytest::TakeTextW(hText));  // any other type: its name
  // Printing differs from the queries here: a value of an unregistered type still succeeds and
  // yields a placeholder text.
  YBasicTypeRecord unregistered = ytest::BasicRecord(u"Unregistered", 4, Y_TRUE);
  YInt32 four = 4;
  Y_ASSERT_OK(YTypeValueToString(&unregistered.common, &four, 4, nullptr, &hText));
  EXPECT_EQ(u"{Value of non-available type}", ytest::TakeTextW(hText));
  const YMemberInfo* pField = nullptr;
  YStringHeader header;
  HYString hName = nullptr;
  // The string is built with the local header, so hName has to be given back before this scope
  // ends.
  Y_ASSERT_OK(YStringCreateInHeaderW(u"Count", -1, &header, &hName));
  Y_EXPECT_OK(YTypeFindField(pair.get(), hName, 0, Y_TRUE, &pField));
  // The lookup returns the very row of the table, not a copy.
  EXPECT_EQ(&kPairFields[1], pField);
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YTypeFindField(str.get(), hName, 0, Y_TRUE, &pField));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"The specified type is not a struct type", nullptr);
  YStringUnref(hName);
  ExpectNoLastError();
}

// YTypeParseValueW reports a bad text as a failure, while YTypeTryParseValueW succeeds and says so
// through its last argument. A type that is not parsable is refused before its text matters.
TEST_F(TypeQueryTest, Parsing) {
  TypeHandle int32(ptest::Int32Type::TypeOf);
  TypeHandle str(ptest::StringType::TypeOf);
  TypeHandle three(ThreeType::TypeOf);
  YInt32 value = 0;
  Y_EXPECT_OK(YTypeParseValueW(int32.get(), u"-17", nullptr, &value, sizeof value));
  EXPECT_EQ(-17, value);
  Y_EXPECT_OK(YTypeParseValueA(int32.get(), "5", nullptr, &value, sizeof value));
  EXPECT_EQ(5, value);
  YBoolean parsed = Y_TRUE;
  Y_EXPECT_OK(YTypeTryParseValueW(int32.get(), u"x", nullptr, &value, sizeof value, &parsed));
  EXPECT_FALSE(parsed);
  EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YTypeParseValueW(int32.get(), u"x", nullptr, &value, sizeof value));
  ycore::ErrorClearLast();
  // An empty text for a handle type is the NULL handle.
  HYString hValue = reinterpret_cast<HYString>(static_cast<std::uintptr_t>(8));
  // parsed starts false and hValue starts as a handle that is not NULL, so both outputs must be
  // written by the call.
  parsed = Y_FALSE;
  Y_EXPECT_OK(YTypeTryParseValueW(str.get(), u"", nullptr, &hValue, sizeof hValue, &parsed));
  EXPECT_EQ(nullptr, hValue);
  EXPECT_TRUE(parsed);
  YUInt8 bytes[3] = {};
  EXPECT_EQ(Y_E_NOT_SUPPORTED, YTypeParseValueW(three.get(), u"1", nullptr, bytes, 3));
  ExpectLastError(Y_E_NOT_SUPPORTED, u"The specified type is not parsable", nullptr);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTypeTryParseValueW(int32.get(), u"1", nullptr, &value, 4, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pResult is NULL", u"pResult");
}

}  // namespace
