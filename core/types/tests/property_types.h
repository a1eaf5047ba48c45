// Value types and object types with member tables for the tests of
// properties, parameters, standard values and property defaults: number,
// text and flag-enum value types of the tests' own, a base and a derived
// class whose members are written as one row per line, and a handler that
// records the properties whose change was reported.
#pragma once

#include "core/text.h"
#include "core/kit/member_table.h"
#include "core/types.h"
#include "core/types/member_private.h"
#include "core/types/tests/test_types.h"
#include "core/values.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace ptest {

// ---- Value types -----------------------------------------------------------------------

template <typename T>
T Load(const void* pValue) {
  // Copying the bytes sets no alignment demand on pValue and breaks no aliasing rule. T must be
  // trivially copyable, and pValue must point at no fewer than sizeof(T) readable bytes.
  T value;
  std::memcpy(&value, pValue, sizeof value);
  return value;
}

// The number types order as the library's numbers do: -1 when the first
// value is the greater.
template <typename T>
YResult CompareNumbers(const void* pValue1, YSizeType, const void* pValue2, YSizeType, YInt32* pResult) {
  // Both size arguments are ignored, so each value must really hold a T. Comparing 5 with 3 gives
  // -1, 3 with 5 gives 1; for doubles a NaN on either side makes both tests false and gives 0.
  T value1 = Load<T>(pValue1);
  T value2 = Load<T>(pValue2);
  *pResult = value1 > value2 ? -1 : (value1 < value2 ? 1 : 0);
  return Y_OK;
}

inline YResult Int32ToString(const void* pValue, YSizeType, HYString, HYString* phValue) {
  // The format string is not used. Every code that is not a failure is folded to Y_OK, so a caller
  // that compares with Y_OK sees no other success code.
  YResult result = YInt32ToStringExW(Load<YInt32>(pValue), nullptr, nullptr, 0, phValue);
  return Y_FAILED(result) ? result : Y_OK;
}

inline YResult Int32Parse(HYType, HYString hString, HYString, YBoolean isTry, void* pValue, YSizeType,
                          YBoolean* pResult) {
  // The characters are parsed with the length that came with them, so no terminator is relied on.
  // If the buffer can't be had, pValue and pResult stay unwritten.
  const YWChar* sz = nullptr;
  YInt32 length = 0;
  YResult result = YStringGetBufferW(hString, &length, &sz);
  if (Y_FAILED(result)) return result;
  return YInt32ParseExCharsW(sz, length, nullptr, isTry, static_cast<YInt32*>(pValue), pResult);
}

// The compare procedure must be made for a C type of exactly the given size: CompareNumbers reads
// sizeof(T) bytes whatever size the record states.
constexpr YBasicTypeRecord NumberRecord(const YWChar* name, YSizeType size, YTypeCode code,
                                        YTypeCompareValuesProc compare) {
  YBasicTypeRecord record = ytest::BasicRecord(name, size, Y_TRUE);
  record.common.typeCode = code;
  record.common.isComparable = Y_TRUE;
  record.common.CompareValues = compare;
  return record;
}

// Of the number records built here, this is the one that is given text and parse procedures. The
// flags enum names this type as its base.
constexpr YBasicTypeRecord MakeInt32() {
  YBasicTypeRecord record = NumberRecord(u"PropInt32", 4, ytcInt32, CompareNumbers<YInt32>);
  record.common.isParsable = Y_TRUE;
  record.common.ValueToString = Int32ToString;
  record.common.ParseValue = Int32Parse;
  return record;
}
// The record needs static storage because its address is the template argument of TestType. Being
// inline, it is one object, and so gives one TestType, in every translation unit that includes the
// header.
inline constexpr YBasicTypeRecord kInt32Record = MakeInt32();
using Int32Type = ytest::TestType<&kInt32Record>;

inline constexpr YBasicTypeRecord kInt64Record = NumberRecord(u"PropInt64", 8, ytcInt64, CompareNumbers<YInt64>);
using Int64Type = ytest::TestType<&kInt64Record>;

inline constexpr YBasicTypeRecord kDoubleRecord = NumberRecord(u"PropDouble", 8, ytcDouble, CompareNumbers<double>);
using DoubleType = ytest::TestType<&kDoubleRecord>;

// The values are compared as whole four-byte integers, not as truth values, so 1 and 2 would count
// as different.
inline constexpr YBasicTypeRecord kBooleanRecord = NumberRecord(u"PropBoolean", 4, ytcBoolean, CompareNumbers<YInt32>);
using BooleanType = ytest::TestType<&kBooleanRecord>;

// A text type: one counted YString handle per value.
inline YResult StringDispose(void* pValue, YSizeType) {
  // This drops the value's reference but leaves the handle's bytes in place, so the slot must not
  // be read as a live string afterwards.
  YStringUnref(Load<HYString>(pValue));
  return Y_OK;
}
inline YResult StringCopy(const void* pSrc, YSizeType, void* pDst, YSizeType) {
  // The destination counts as raw memory: an old handle there is neither read nor released. It is
  // written only after the clone succeeded, so a failed copy leaves it as it was.
  HYString hValue = nullptr;
  YResult result = YStringClone(Load<HYString>(pSrc), &hValue);
  if (Y_FAILED(result)) return result;
  std::memcpy(pDst, &hValue, sizeof hValue);
  return Y_OK;
}
inline YResult StringSet(const void* pSrc, YSizeType, void* pDst, YSizeType) {
  // Unlike StringCopy, this needs a destination that already holds a handle, as the old one is
  // handed to the call. The local is written back even on failure, so that the slot always agrees
  // with what the call left in the variable.
  HYString hVariable = Load<HYString>(pDst);
  YResult result = YStringSetVariable(Load<HYString>(pSrc), &hVariable);
  std::memcpy(pDst, &hVariable, sizeof hVariable);
  return result;
}
inline YResult StringEquals(const void* p1, YSizeType, const void* p2, YSizeType, YBoolean* pResult) {
  return YStringEquals(Load<HYString>(p1), Load<HYString>(p2), Y_FALSE, pResult);
}
inline YResult StringText(const void* pValue, YSizeType, HYString, HYString* phValue) {
  // A string is its own text, so the result is a clone that the caller has to release; the format
  // is not used.
  return YStringClone(Load<HYString>(pValue), phValue);
}

// The four procedures belong together: copy and set take a reference that dispose gives up. The
// kind is assigned as a whole, so whatever BasicRecord put there is replaced by these two bits.
constexpr YBasicTypeRecord MakeString() {
  YBasicTypeRecord record = ytest::BasicRecord(u"PropString", sizeof(HYString), Y_TRUE, StringDispose, StringCopy,
                                               StringSet, StringEquals);
  record.common.kind = Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_PUBLIC;
  record.common.typeCode = ytcString;
  record.common.ValueToString = StringText;
  return record;
}
inline constexpr YBasicTypeRecord kStringRecord = MakeString();
using StringType = ytest::TestType<&kStringRecord>;

// A flags enum of three bits on the test Int32.
inline constexpr YEnumConstant kFlagValues[] = {{u"A", 1}, {u"B", 2}, {u"C", 4}};

// Both sizes are 4, as in the record of the base type. The value count is written by hand and must
// follow kFlagValues when a constant is added. The constants are single bits, so A and C together
// make 5.
inline constexpr YEnumTypeRecord kFlagsRecord = ycore::EnumRecord(YCoreModuleOf,
                                                                  {
                                                                      .name = u"PropFlags",
                                                                      .baseTypeOf = Int32Type::TypeOf,
                                                                      .baseInstanceSize = 4,
                                                                      .instanceSize = 4,
                                                                      .kind = Y_TYPE_KIND_BASIC | Y_TYPE_KIND_ENUM |
                                                                              Y_TYPE_KIND_PUBLIC,
                                                                      .isEquatable = Y_TRUE,
                                                                      .isComparable = Y_TRUE,
                                                                      .baseRecordSize = sizeof(YBasicTypeRecord),
                                                                  },
                                                                  {
                                                                      .isFlagsEnum = Y_TRUE,
                                                                      .values = kFlagValues,
                                                                      .valueCount = 3,
                                                                  });
using FlagsType = ytest::TestType<&kFlagsRecord>;

// Installs the test types as the types of the parameter type ids.
inline void InstallTypeIds() {
  // The table being changed is shared by the whole process, so a test that calls this should call
  // RemoveTypeIds when it ends.
  ycore::SetTypeIdTypeOf(Y_TYPE_ID_INT32, Int32Type::TypeOf);
  ycore::SetTypeIdTypeOf(Y_TYPE_ID_INT64, Int64Type::TypeOf);
  ycore::SetTypeIdTypeOf(Y_TYPE_ID_DOUBLE, DoubleType::TypeOf);
  ycore::SetTypeIdTypeOf(Y_TYPE_ID_BOOLEAN, BooleanType::TypeOf);
  ycore::SetTypeIdTypeOf(Y_TYPE_ID_STRING, StringType::TypeOf);
}

// Gives the parameter type ids their own types back.
inline void RemoveTypeIds() {
  // The list must name the same ids as InstallTypeIds; one left out would keep its test type in
  // later tests.
  for (YInt32 typeId : {Y_TYPE_ID_INT32, Y_TYPE_ID_INT64, Y_TYPE_ID_DOUBLE, Y_TYPE_ID_BOOLEAN, Y_TYPE_ID_STRING}) {
    ycore::SetTypeIdTypeOf(typeId, nullptr);
  }
}

// ---- Object types ---------------------------------------------------------------------

struct BaseInstance {
  // The header must stay the first field, because object handles are cast straight to the instance
  // structs.
  YObject_ header;
  YInt32 count;
  HYString label;
};

using ycore::ConstInt;
using ycore::ConstReal;
using ycore::ConstText;
using ycore::MemberRow;

// The base class: two public members with defaults, typed by their fields.
inline YMemberInfo kBaseMembers[] = {
    Y_MEMBER_OF(BaseInstance, count, u"Count", Int32Type::TypeOf).Public().Id(1).Default(7)
        .Range(0, 100),                                                                              // Count
    Y_MEMBER_OF(BaseInstance, label, u"Label", StringType::TypeOf).Public().Id(2)
        .Default(u"none"),                                                                           // Label
};

// MemberList supplies both the rows and their count, so a row added to kBaseMembers needs no
// change here.
constexpr YObjectTypeRecord MakeBase() {
  YObjectTypeRecord record = ytest::ObjectRecord(u"PropBase", sizeof(BaseInstance));
  ycore::MemberList members(kBaseMembers);
  record.common.members = members.rows;
  record.common.memberCount = members.count;
  return record;
}
inline constexpr YObjectTypeRecord kBaseRecord = MakeBase();
using BaseType = ytest::TestType<&kBaseRecord>;

struct DerivedInstance {
  // The base must come first: the base class's rows hold offsets into BaseInstance, and these have
  // to fit a derived object too.
  BaseInstance base;
  YInt64 big;
  double ratio;
  YInt32 mode;
  YInt32 flags;
  YInt32 secret;
  HYString* names;
  // The row of names finds this count through its offset, so the two fields must be kept in step
  // when a test fills the array by hand.
  YInt32 nameCount;
  YInt32 optional;
  // The row of optional points here for whether a value is present; the number alone can't tell an
  // absent value from a stored 0.
  YBoolean hasOptional;
  YInt32 readOnly;
  // No row gives this field's offset. It is reached through GetProc and SetProc, and both Proc and
  // Enabled read it.
  YInt32 procValue;
  // This is published as Label, the same name as the base class's label, so one object has two
  // fields behind one property name.
  HYString title;
};

// This is the variable behind the static member Shared. It belongs to no object, so a value set in
// one test is still there in the next; it starts at 0 although the row's default is 9.
inline YInt32 gShared = 0;
// SetProc raises this on every call and nothing here sets it back, so a test should reset it or
// compare with an earlier reading.
inline YInt32 gProcSets = 0;

inline YResult GetProc(HYObject hObject, void* pValue) {
  std::memcpy(pValue, &reinterpret_cast<DerivedInstance*>(hObject)->procValue, sizeof(YInt32));
  return Y_OK;
}
inline YResult SetProc(HYObject hObject, YUInt32 value) {
  ++gProcSets;
  // The factor of ten shows that the setter ran: setting 4 makes the getter return 40, where a
  // plain write would give 4. The product is formed unsigned, so -1 wraps around and comes back as
  // -10.
  reinterpret_cast<DerivedInstance*>(hObject)->procValue = static_cast<YInt32>(value * 10);
  return Y_OK;
}

// The values run from 0 to 2, and the default of Mode, 1, is Low.
inline constexpr YStdValue kModes[] = {
    {u"Off", ConstInt(0)},   // Off
    {u"Low", ConstInt(1)},   // Low
    {u"High", ConstInt(2)},  // High
};

// The derived class: one row per member, typed by its field (the procedure
// and static members by the C type their procedures and variable use).
inline YMemberInfo kDerivedMembers[] = {
    Y_MEMBER_OF(DerivedInstance, big, u"Big", Int64Type::TypeOf).Public().Id(3).Range(-5, 5),       // Big
    Y_MEMBER_OF(DerivedInstance, ratio, u"Ratio", DoubleType::TypeOf).Public().Id(4)
        .Default(0.5).Range(0.0, 1.0),                                                              // Ratio
    Y_MEMBER_OF(DerivedInstance, mode, u"Mode", Int32Type::TypeOf).Public().Id(5)
        .Default(1).StdValues(kModes, true),                                                        // Mode
    Y_MEMBER_OF(DerivedInstance, flags, u"Flags", FlagsType::TypeOf).Public().Id(6)
        .Attributes(yaStdValuesExclusive),                                                          // Flags
    Y_MEMBER_OF(DerivedInstance, secret, u"Secret", Int32Type::TypeOf).Id(7),                       // Secret
    Y_MEMBER_OF(DerivedInstance, names, u"Names", StringType::TypeOf).Public().Id(8)
        .Array(offsetof(DerivedInstance, nameCount)).Default(ConstInt(0)),                          // Names
    Y_MEMBER_OF(DerivedInstance, optional, u"Optional", Int32Type::TypeOf).Public().Id(9)
        .Nullable(offsetof(DerivedInstance, hasOptional)).Default(0),                               // Optional
    Y_MEMBER_OF(DerivedInstance, readOnly, u"ReadOnly", Int32Type::TypeOf).Public().Id(10)
        .ReadOnly().Default(3),                                                                     // ReadOnly
    ycore::TypedMember<YInt32>(u"Proc", 0, Int32Type::TypeOf).Public().Id(11)
        .Procs(ycore::MemberProc<GetProc>(), ycore::MemberProc<SetProc>()),                             // Proc
    Y_MEMBER_OF(DerivedInstance, title, u"Label", StringType::TypeOf).Public().Id(12),              // Label (hides)
    ycore::TypedMember<YInt32>(u"Shared", 0, Int32Type::TypeOf).Public().Id(13).Static(&gShared)
        .Default(9),                                                                                // Shared
    ycore::TypedMember<YBoolean, ycore::MemberValueKind::Boolean>(u"Enabled", 0, BooleanType::TypeOf)
        .Public().Id(14).Procs(ycore::MemberProc<GetProc>(), nullptr),                                // Enabled (getter only)
};

constexpr YObjectTypeRecord MakeDerived() {
  YObjectTypeRecord record = ytest::ObjectRecord(u"PropDerived", sizeof(DerivedInstance));
  // The type procedure and the instance size must describe the same base class. Only the derived
  // class's own rows are listed below; Count and Label of the base stay in the base record.
  record.common.baseTypeOf = BaseType::TypeOf;
  record.common.baseInstanceSize = sizeof(BaseInstance);
  ycore::MemberList members(kDerivedMembers);
  record.common.members = members.rows;
  record.common.memberCount = members.count;
  return record;
}
inline const YObjectTypeRecord kDerivedRecord = MakeDerived();
using DerivedType = ytest::TestType<&kDerivedRecord>;

// ---- Helpers --------------------------------------------------------------------------------

// A type reference released at scope end.
class TypeHandle {
 public:
  explicit TypeHandle(YTypeOfProc pTypeOf) {
    // A failure is recorded but does not stop the constructor, since gtest's fatal assertions
    // can't be used in one. The handle may then still be null, which the destructor checks for.
    Y_EXPECT_OK(pTypeOf(&hType_));
  }
  ~TypeHandle() {
    if (hType_ != nullptr) YObjectUnref(ycore::TypeAsObject(hType_));
  }
  // A copy would release the same reference a second time.
  TypeHandle(const TypeHandle&) = delete;
  TypeHandle& operator=(const TypeHandle&) = delete;
  // The handle is lent: it is good only as long as this TypeHandle lives, and the caller must not
  // release it.
  HYType get() const { return hType_; }

 private:
  HYType hType_ = nullptr;
};

// An object released at scope end.
class Object {
 public:
  explicit Object(YTypeOfProc pTypeOf) { Y_EXPECT_OK(YObjectCreate(pTypeOf, &hObject_)); }
  ~Object() {
    if (hObject_ != nullptr) YObjectUnref(hObject_);
  }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  HYObject get() const { return hObject_; }
  // The cast is not checked. It holds only for objects made from DerivedType; in a PropBase object
  // the fields after the base would lie outside the instance.
  DerivedInstance* derived() const { return reinterpret_cast<DerivedInstance*>(hObject_); }

 private:
  HYObject hObject_ = nullptr;
};

// The names of the properties whose change was reported, in order; a test
// clears it first.
inline std::vector<std::u16string> gChanged;

// A property-changed handler that records the property's name in gChanged.
inline YResult OnPropertyChanged(HYObject, HYString hName, void*) {
  // The name is stored as a string of its own, so the entry does not depend on hName after the
  // call. A property reported twice gives two entries.
  gChanged.push_back(ytest::TextW(hName));
  return Y_OK;
}

}  // namespace ptest
