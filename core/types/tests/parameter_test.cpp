// Tests of object parameters: reads and writes by part id and code with the
// value type named by a type id, the type-id query, the code, index and
// part-id checks, read-only parameters, parts mapped to other objects, and
// the object forwarders.
#include "core/types/tests/property_types.h"

#include "core/runtime/tests/test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

namespace {

using ptest::Object;
using ptest::TypeHandle;
using ytest::ExpectLastError;
using ytest::ExpectNoLastError;

// A holder whose part 1 is a derived object it owns.
struct HolderInstance {
  // Must stay first, as the callbacks below cast the object handle to this struct.
  YObject_ header;
  // Owned by the holder: HolderInit creates it and HolderDispose releases it.
  HYObject inner;
};

// The new object goes straight into the field, and a failure to create it becomes the result of
// the holder's own initialisation.
YResult HolderInit(HYObject hObject) {
  return YObjectCreate(ptest::DerivedType::TypeOf, &reinterpret_cast<HolderInstance*>(hObject)->inner);
}

// Clearing the field after the release makes a second disposal return at the null check instead of
// releasing twice. A success code of the release other than Y_OK is reported as Y_OK.
YResult HolderDispose(HYObject hObject) {
  HYObject& inner = reinterpret_cast<HolderInstance*>(hObject)->inner;
  if (inner == nullptr) return Y_OK;
  YResult result = YObjectUnref(inner);
  inner = nullptr;
  return Y_FAILED(result) ? result : Y_OK;
}

// Redirects a parameter call by rewriting its in-out arguments. For part 0x10000 the high half is
// 1, so the object becomes the inner one, the type follows from it, and the part id drops to 0 so
// that the call goes on as a plain one there. The object has to be replaced before its type is
// read. No reference is added to either.
YResult HolderMap(HYType* phType, HYObject* phObject, YInt32* pPartId, YInt32*) {
  // The unsigned cast keeps the shift from spreading a sign bit. Other parts return Y_OK with the
  // arguments untouched, which leaves the call with the holder.
  if ((static_cast<YUInt32>(*pPartId) >> 16) != 1) return Y_OK;
  *phObject = reinterpret_cast<HolderInstance*>(*phObject)->inner;
  *phType = (*phObject)->type;
  *pPartId = 0;
  return Y_OK;
}

constexpr YObjectTypeRecord MakeHolder() {
  YObjectTypeRecord record = ytest::ObjectRecord(u"ParamHolder", sizeof(HolderInstance));
  record.instanceInit = HolderInit;
  record.dispose = HolderDispose;
  record.slots.MapParameter = HolderMap;
  return record;
}
constexpr YObjectTypeRecord kHolderRecord = MakeHolder();
using HolderType = ytest::TestType<&kHolderRecord>;

// With the defaults, Code(1) addresses the value of parameter 1 at index 0; the refusal cases pass
// an index or kind to leave that form.
constexpr YInt32 Code(YInt32 id, YInt32 index = 0, YInt32 kind = Y_PARAMETER_KIND_VALUE) {
  return Y_PARAMETER_CODE(id, index, kind);
}

// The test type ids are installed for the length of one test and removed again, so that
// ParameterTypeIdTest, which does not use this fixture, sees the library's own types.
class ParameterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Tests that end by expecting no last error would otherwise trip over one left by an earlier
    // test.
    ycore::ErrorClearLast();
    ptest::InstallTypeIds();
  }
  void TearDown() override { ptest::RemoveTypeIds(); }
};

// Reads return the byte count and writes return Y_OK, so the two are checked differently. Each
// write is confirmed in the instance struct, and the ratio also through a second read.
TEST_F(ParameterTest, ReadAndWriteByCode) {
  Object object(ptest::DerivedType::TypeOf);
  TypeHandle derived(ptest::DerivedType::TypeOf);
  YInt32 value = 0;
  EXPECT_EQ(4, YTypeGetParameter(derived.get(), object.get(), 0, Code(1), Y_TYPE_ID_INT32, &value, sizeof value));
  // The default count of a new object.
  EXPECT_EQ(7, value);
  value = 21;
  Y_EXPECT_OK(YTypeSetParameter(derived.get(), object.get(), 0, Code(1), Y_TYPE_ID_INT32, &value, sizeof value));
  EXPECT_EQ(21, object.derived()->base.count);
  double ratio = 0.75;
  Y_EXPECT_OK(YObjectSetParameter(object.get(), 0, Code(4), Y_TYPE_ID_DOUBLE, &ratio, sizeof ratio));
  EXPECT_EQ(0.75, object.derived()->ratio);
  // Overwritten so that the 0.75 below can only come from the read.
  ratio = 0;
  EXPECT_EQ(8, YObjectGetParameter(object.get(), 0, Code(4), Y_TYPE_ID_DOUBLE, &ratio, sizeof ratio));
  EXPECT_EQ(0.75, ratio);
  // The parameter's own type with the size filled in.
  value = 0;
  EXPECT_EQ(4, YObjectGetParameter(object.get(), 0, Code(1), Y_TYPE_ID_OWN, &value, static_cast<YSizeType>(-1)));
  EXPECT_EQ(21, value);
  // Without a buffer only the size comes back.
  EXPECT_EQ(4, YObjectGetParameter(object.get(), 0, Code(1), Y_TYPE_ID_INT32, nullptr, 4));
  ExpectNoLastError();
}

// The answer is a YInt32 whatever the parameter holds, so the result is 4 even for the 8-byte
// parameters 3 and 4.
TEST_F(ParameterTest, TypeIdQuery) {
  Object object(ptest::DerivedType::TypeOf);
  struct Case {
    YInt32 id;
    YInt32 typeId;
  };
  const Case cases[] = {
      {1, Y_TYPE_ID_INT32},  {2, Y_TYPE_ID_STRING}, {3, Y_TYPE_ID_INT64},
      {4, Y_TYPE_ID_DOUBLE}, {6, Y_TYPE_ID_INT32},  // a flags enum answers by its root code
      {14, Y_TYPE_ID_BOOLEAN},
  };
  for (const Case& c : cases) {
    YInt32 value = 0;
    EXPECT_EQ(4, YObjectGetParameter(object.get(), 0, Code(c.id, 0, Y_PARAMETER_KIND_TYPE_ID), Y_TYPE_ID_INT32,
                                     &value, sizeof value))
        << c.id;
    EXPECT_EQ(c.typeId, value) << c.id;
  }
  ExpectNoLastError();
}

// One table drives reads and writes, because the two sides refuse some codes with different
// messages: index 1 on a read is an unsupported index, while on a write it is a code or index that
// is not zero.
TEST_F(ParameterTest, Refusals) {
  Object object(ptest::DerivedType::TypeOf);
  YInt32 value = 5;
  struct Case {
    bool write;
    YInt32 partId;
    YInt32 code;
    YInt32 typeId;
    YResult expected;
    // Null when just the result code is to be checked; the loop then clears the error itself.
    const char16_t* message;
    const char16_t* paramName;
  };
  const Case cases[] = {
      {false, 0, Code(1, 1), Y_TYPE_ID_INT32, Y_E_INVALID_PARAMETER_ID,
       u"Parameter index not supported for the specified parameter", nullptr},
      {true, 0, Code(1, 1), Y_TYPE_ID_INT32, Y_E_INVALID_PARAMETER_ID, u"Parameter code or index is not zero", nullptr},
      {false, 0, Code(1, 0, 2), Y_TYPE_ID_INT32, Y_E_INVALID_PARAMETER_ID, u"Unknown parameter code specified",
       nullptr},
      {true, 0, Code(1, 0, 1), Y_TYPE_ID_INT32, Y_E_INVALID_PARAMETER_ID, u"Parameter code or index is not zero",
       nullptr},
      {false, 0, Code(99), Y_TYPE_ID_INT32, Y_E_INVALID_PARAMETER_ID, u"Property with the specified id not found",
       nullptr},
      {false, 1, Code(1), Y_TYPE_ID_INT32, Y_E_INVALID_ARGUMENT, u"partId is invalid", u"partId"},
      {true, 1, Code(1), Y_TYPE_ID_INT32, Y_E_INVALID_ARGUMENT, u"partId is invalid", u"partId"},
      {false, 0, Code(1), 9, Y_E_INVALID_ARGUMENT, u"typeId is invalid", u"typeId"},
      {true, 0, Code(1), 9, Y_E_INVALID_ARGUMENT, u"typeId is invalid", u"typeId"},
      {true, 0, Code(1), Y_TYPE_ID_INT32, Y_E_ARGUMENT_OUT_OF_RANGE, nullptr, nullptr},  // set below to -1
  };
  for (const Case& c : cases) {
    // Eight bytes, so the buffer is large enough for either size chosen below. In the out-of-range
    // case all its bytes are 0xFF, so the first four read as -1 in an Int32 too.
    YInt64 buffer = c.expected == Y_E_ARGUMENT_OUT_OF_RANGE ? -1 : value;
    // The size has to agree with the type id; the rows here come out as 4.
    YSizeType size = c.typeId == Y_TYPE_ID_INT64 ? 8 : 4;
    YResult result = c.write ? YObjectSetParameter(object.get(), c.partId, c.code, c.typeId, &buffer, size)
                             : YObjectGetParameter(object.get(), c.partId, c.code, c.typeId, &buffer, size);
    EXPECT_EQ(c.expected, result) << c.code << " " << c.typeId;
    if (c.message != nullptr) {
      ExpectLastError(c.expected, c.message, c.paramName);
    } else {
      // Keeps this case's error from being mistaken for one of a later case.
      ycore::ErrorClearLast();
    }
  }
  // Still the default, so none of the refused writes reached the field.
  EXPECT_EQ(7, object.derived()->base.count);
  // A part id whose low 16 bits are 0 counts as 0.
  EXPECT_EQ(4, YObjectGetParameter(object.get(), 0x10000, Code(1), Y_TYPE_ID_INT32, &value, sizeof value));
  // The preceding read left 7 in value, so a write that slipped through would turn the 3 checked
  // below into 7.
  EXPECT_EQ(Y_E_READ_ONLY_PARAMETER, YObjectSetParameter(object.get(), 0, Code(10), Y_TYPE_ID_INT32, &value, 4));
  ExpectLastError(Y_E_READ_ONLY_PARAMETER, nullptr, nullptr);
  EXPECT_EQ(3, object.derived()->readOnly);
}

// The NULL rules of a write: an instance parameter needs its object, and a
// value is needed unless none is written (an empty array, a nullable left
// empty); the refusal names the caller's parameter.
TEST_F(ParameterTest, WritesRefuseAMissingObjectOrValue) {
  Object object(ptest::DerivedType::TypeOf);
  // Borrowed from the object, so it is not released here and is valid while the object lives.
  HYType hType = object.get()->type;
  YInt32 value = 5;
  // Stores a value other than the default 7, so that the last read can tell a kept value from a
  // reset one.
  Y_EXPECT_OK(YObjectSetParameter(object.get(), 0, Code(1), Y_TYPE_ID_INT32, &value, sizeof value));
  // The count of 1 and the Y_TRUE say that one value is being written. The same arguments with a
  // null pValue below therefore cannot pass as an empty array or an empty nullable.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YTypeSetParameterEx(hType, nullptr, 0, Code(1), Y_TYPE_ID_INT32, nullptr, 0, &value,
                                                      sizeof value, 1, Y_TRUE));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"NULL object specified", nullptr);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTypeSetParameterEx(hType, object.get(), 0, Code(1), Y_TYPE_ID_INT32, nullptr, 0,
                                                   nullptr, sizeof value, 1, Y_TRUE));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
  // The shorter forms take no count, and a null value is refused under the same parameter name.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTypeSetParameter(hType, object.get(), 0, Code(1), Y_TYPE_ID_INT32, nullptr, 4));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YObjectSetParameter(object.get(), 0, Code(1), Y_TYPE_ID_INT32, nullptr, 4));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
  YInt32 read = 0;
  EXPECT_EQ(4, YObjectGetParameter(object.get(), 0, Code(1), Y_TYPE_ID_INT32, &read, sizeof read));
  EXPECT_EQ(value, read);  // the refused writes left the value as it was
}

// A type id other than the parameter's own converts through the cast engine;
// a value out of the parameter's range is refused after the conversion.
TEST_F(ParameterTest, TypeIdsConvert) {
  Object object(ptest::DerivedType::TypeOf);
  // Wider than the Int32 parameter, so the write has to narrow it before storing.
  YInt64 wide = 12;
  Y_EXPECT_OK(YObjectSetParameter(object.get(), 0, Code(1), Y_TYPE_ID_INT64, &wide, sizeof wide));
  EXPECT_EQ(12, object.derived()->base.count);
  double real = 0;
  // The result is the size of the requested type, 8 for a double, not the 4 bytes of the stored
  // Int32.
  EXPECT_EQ(8, YObjectGetParameter(object.get(), 0, Code(1), Y_TYPE_ID_DOUBLE, &real, sizeof real));
  EXPECT_EQ(12.0, real);
  // 101 fits an Int32, so the conversion succeeds and it is the parameter's maximum that refuses
  // it. The field keeps the 12 from the first write.
  wide = 101;
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YObjectSetParameter(object.get(), 0, Code(1), Y_TYPE_ID_INT64, &wide,
                                                           sizeof wide));
  ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"Value pValue points to is greater than maximal property value",
                  nullptr);
  EXPECT_EQ(12, object.derived()->base.count);
  // The type-id query converts its answer as well.
  wide = 0;
  EXPECT_EQ(8, YObjectGetParameter(object.get(), 0, Code(1, 0, Y_PARAMETER_KIND_TYPE_ID), Y_TYPE_ID_INT64, &wide,
                                   sizeof wide));
  EXPECT_EQ(Y_TYPE_ID_INT32, wide);
}

TEST_F(ParameterTest, PartsMapToOtherObjects) {
  Object holder(HolderType::TypeOf);
  // Borrowed from the holder, which releases it; the pointer must not be used after the holder is
  // gone.
  HYObject hInner = reinterpret_cast<HolderInstance*>(holder.get())->inner;
  YInt32 value = 30;
  // HolderMap shifts 0x10000 down to part 1 and moves the call to the inner object, whose count
  // field is then checked directly.
  Y_EXPECT_OK(YObjectSetParameter(holder.get(), 0x10000, Code(1), Y_TYPE_ID_INT32, &value, sizeof value));
  EXPECT_EQ(30, reinterpret_cast<ptest::DerivedInstance*>(hInner)->base.count);
  value = 0;
  EXPECT_EQ(4, YObjectGetParameter(holder.get(), 0x10000, Code(1), Y_TYPE_ID_INT32, &value, sizeof value));
  EXPECT_EQ(30, value);
  // Part 0 stays with the holder, which has no such parameter.
  EXPECT_EQ(Y_E_INVALID_PARAMETER_ID, YObjectGetParameter(holder.get(), 0, Code(1), Y_TYPE_ID_INT32, &value, 4));
  ExpectLastError(Y_E_INVALID_PARAMETER_ID, u"Property with the specified id not found", nullptr);
  // An object that is not an instance of the type is refused.
  TypeHandle derived(ptest::DerivedType::TypeOf);
  // The instance check looks at the object passed in. The holder is refused although its part 1 is
  // a derived object, because part 0 is asked for.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YTypeGetParameter(derived.get(), holder.get(), 0, Code(1), Y_TYPE_ID_INT32, &value,
                                                    4));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"The specified hObject is not an instance of hType", nullptr);
}

TEST_F(ParameterTest, TypeFromTypeId) {
  TypeHandle int32(ptest::Int32Type::TypeOf);
  HYType hType = nullptr;
  // The value -1 asks for the size to be filled in, which also takes a non-null value pointer, as
  // the second call shows.
  YSizeType size = static_cast<YSizeType>(-1);
  YInt32 value = 0;
  Y_EXPECT_OK(YTypeFromTypeId(int32.get(), Y_TYPE_ID_STRING, &hType, &value, &size));
  EXPECT_EQ(sizeof(HYString), size);
  YTypeCode code = ytcNone;
  Y_EXPECT_OK(YTypeGetTypeCode(hType, &code));
  EXPECT_EQ(ytcString, code);
  // The returned type carries a reference that the caller has to release.
  YObjectUnref(ycore::TypeAsObject(hType));
  size = static_cast<YSizeType>(-1);
  Y_EXPECT_OK(YTypeFromTypeId(int32.get(), Y_TYPE_ID_OWN, &hType, nullptr, &size));
  // The parameter's own type id gives back the very type passed in, yet with a reference of its
  // own, hence the release below.
  EXPECT_EQ(int32.get(), hType);
  EXPECT_EQ(static_cast<YSizeType>(-1), size);  // no value pointer: the size is left
  YObjectUnref(ycore::TypeAsObject(hType));
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTypeFromTypeId(int32.get(), 1, nullptr, nullptr, &size));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"phType is NULL", u"phType");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTypeFromTypeId(int32.get(), 1, &hType, nullptr, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pValueSize is NULL", u"pValueSize");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YObjectGetParameter(nullptr, 0, Code(1), 6, &value, 4));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"hObject is NULL", u"hObject");
}

// The library's own types of the type ids, without the test types.
TEST(ParameterTypeIdTest, EveryTypeIdGivesItsLibraryType) {
  ycore::ErrorClearLast();
  // The expected answers for one type id: the library function giving the type, its type code and
  // the byte size of a value.
  struct Case {
    YInt32 typeId;
    YTypeOfProc pTypeOf;
    YTypeCode code;
    YSizeType size;
  };
  const Case cases[] = {
      {Y_TYPE_ID_UINT8, YUInt8TypeOf, ytcByte, 1},       {Y_TYPE_ID_INT8, YInt8TypeOf, ytcSByte, 1},
      {Y_TYPE_ID_UINT16, YUInt16TypeOf, ytcUInt16, 2},   {Y_TYPE_ID_INT16, YInt16TypeOf, ytcInt16, 2},
      {Y_TYPE_ID_UINT32, YUInt32TypeOf, ytcUInt32, 4},   {Y_TYPE_ID_INT32, YInt32TypeOf, ytcInt32, 4},
      {Y_TYPE_ID_UINT64, YUInt64TypeOf, ytcUInt64, 8},   {Y_TYPE_ID_INT64, YInt64TypeOf, ytcInt64, 8},
      {Y_TYPE_ID_BOOLEAN, YBooleanTypeOf, ytcBoolean, 4}, {Y_TYPE_ID_SINGLE, YSingleTypeOf, ytcSingle, 4},
      {Y_TYPE_ID_DOUBLE, YDoubleTypeOf, ytcDouble, 8},   {Y_TYPE_ID_STRING, YStringTypeOf, ytcString, sizeof(HYString)},
  };
  // The type a parameter would have. The call needs one, but the listed ids are expected to give
  // their own types regardless of it.
  TypeHandle int32(YInt32TypeOf);
  for (const Case& c : cases) {
    TypeHandle expected(c.pTypeOf);
    HYType hType = nullptr;
    YSizeType size = static_cast<YSizeType>(-1);
    // Large enough for the widest value in the table. Passing it is what makes the call fill in
    // the size.
    YUInt8 value[8] = {};
    Y_ASSERT_OK(YTypeFromTypeId(int32.get(), c.typeId, &hType, value, &size)) << c.typeId;
    // Handles are compared, not just type codes, so the call must return the same type object as
    // the library function.
    EXPECT_EQ(expected.get(), hType) << c.typeId;
    EXPECT_EQ(c.size, size) << c.typeId;
    YTypeCode code = ytcNone;
    Y_EXPECT_OK(YTypeGetTypeCode(hType, &code));
    EXPECT_EQ(c.code, code) << c.typeId;
    YObjectUnref(ycore::TypeAsObject(hType));
    // A size given by the caller is kept.
    size = 3;
    // No type in the table is 3 bytes long, so a 3 afterwards proves the size was not replaced.
    Y_ASSERT_OK(YTypeFromTypeId(int32.get(), c.typeId, &hType, value, &size)) << c.typeId;
    EXPECT_EQ(3u, size);
    YObjectUnref(ycore::TypeAsObject(hType));
  }
  ExpectNoLastError();
  for (YInt32 typeId : {-2, 0, 9, 11, 29, 32, 99, 101}) {
    // Starts non-null so that the check for nullptr below proves a refused call clears its output.
    // The handle stays owned by int32, so nothing is lost when it is overwritten.
    HYType hType = int32.get();
    YSizeType size = static_cast<YSizeType>(-1);
    EXPECT_EQ(Y_E_INVALID_ARGUMENT, YTypeFromTypeId(int32.get(), typeId, &hType, nullptr, &size)) << typeId;
    ExpectLastError(Y_E_INVALID_ARGUMENT, u"typeId is invalid", u"typeId");
    EXPECT_EQ(nullptr, hType);
  }
}

// Values travel boxed in objects here instead of through a typed buffer. Each box that a read or a
// create call returns is released by the test before the handle variable is used again.
TEST_F(ParameterTest, ParametersAsValues) {
  Object object(ptest::DerivedType::TypeOf);
  HYObject hValue = nullptr;
  // The expected 8 fits a 64-bit handle to the box and not the 4 bytes of the Int32 inside.
  EXPECT_EQ(8, YObjectGetParameterAsValue(object.get(), 0, Code(1), &hValue));
  ASSERT_NE(nullptr, hValue);
  YInt32 count = 0;
  Y_EXPECT_OK(YValueGetInt32Value(hValue, 0, nullptr, &count));
  EXPECT_EQ(7, count);
  YObjectUnref(hValue);
  // A boxed double for an Int32 parameter, so the write has to convert 20.0 to 20.
  Y_ASSERT_OK(YValueCreateDouble(20.0, 0, &hValue));
  Y_EXPECT_OK(YObjectSetParameterFromValue(object.get(), 0, Code(1), hValue));
  YObjectUnref(hValue);
  EXPECT_EQ(20, object.derived()->base.count);
  // The type id of a parameter, boxed.
  ASSERT_EQ(8, YObjectGetParameterAsValue(object.get(), 0, Code(1, 0, Y_PARAMETER_KIND_TYPE_ID), &hValue));
  Y_EXPECT_OK(YValueGetInt32Value(hValue, 0, nullptr, &count));
  EXPECT_EQ(Y_TYPE_ID_INT32, count);
  YObjectUnref(hValue);
  // The null value goes unmentioned in the error: the read-only refusal comes before any complaint
  // about the value.
  EXPECT_EQ(Y_E_READ_ONLY_PARAMETER, YObjectSetParameterFromValue(object.get(), 0, Code(10), nullptr));
  ExpectLastError(Y_E_READ_ONLY_PARAMETER, nullptr, nullptr);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YObjectGetParameterAsValue(nullptr, 0, Code(1), &hValue));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"hObject is NULL", u"hObject");
}

}  // namespace
