// The checks registration makes of a type's member table: duplicate ids and
// names, variables outside the instance, and defaults outside their range
// each refuse the registration with a message naming the type, the member
// and the problem; a sound table registers.
#include "core/kit/member_table.h"
#include "core/types/member_private.h"
#include "core/types/tests/test_types.h"

#include "core/runtime/tests/test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace {

using ycore::ConstInt;
using ycore::ConstReal;
using ycore::MemberRow;
using ytest::ExpectLastError;
using ytest::ExpectNoLastError;

struct Widget_ {
  YObject_ header;
  YInt32 width;
  YInt32 height;
  YDouble scale;
  YInt32* values;
  YInt32 valueCount;
};

// The rows of each table are hand-written on purpose: typed rows would not
// compile with these mistakes.
YMemberInfo kSameId[] = {
    MemberRow(u"Width", YInt32TypeOf, offsetof(Widget_, width)).Id(3),    // Width
    MemberRow(u"Height", YInt32TypeOf, offsetof(Widget_, height)).Id(3),  // Height: Width's id
};
YMemberInfo kSameName[] = {
    MemberRow(u"Width", YInt32TypeOf, offsetof(Widget_, width)).Id(1),   // Width
    MemberRow(u"Width", YInt32TypeOf, offsetof(Widget_, height)).Id(2),  // Width again
};
YMemberInfo kValueOutside[] = {
    MemberRow(u"Width", YInt32TypeOf, sizeof(Widget_) - 2),  // Width: 4 bytes from 2 before the end
};
YMemberInfo kLengthOutside[] = {
    MemberRow(u"Values", YInt32TypeOf, offsetof(Widget_, values)).Array(sizeof(Widget_)),  // Values
};
YMemberInfo kDefaultAbove[] = {
    MemberRow(u"Width", YInt32TypeOf, offsetof(Widget_, width)).Default(ConstInt(101))
        .Range(ConstInt(0), ConstInt(100)),  // Width
};
YMemberInfo kRealDefaultBelow[] = {
    MemberRow(u"Scale", YDoubleTypeOf, offsetof(Widget_, scale)).Default(ConstReal(-0.5))
        .Range(ConstReal(0.0), ConstReal(1.0)),  // Scale
};
// In the value's own width 0xFFFFFFFF is -1 for a YInt32: below a minimum of 0.
YMemberInfo kWidthWraps[] = {
    MemberRow(u"Width", YInt32TypeOf, offsetof(Widget_, width)).Default(ConstInt(0xFFFFFFFF)).Min(ConstInt(0)),  // Width
};

// A sound table: typed rows, an id of 0 twice (no id), a procedure-only
// member at offset 0 and a static member.
YInt32 gShared = 4;
YMemberInfo kSound[] = {
    Y_MEMBER(Widget_, width, u"Width").Public().Id(1).Default(10).Range(0, 100),         // Width
    Y_MEMBER(Widget_, height, u"Height").Public().Default(5),                             // Height
    Y_MEMBER(Widget_, scale, u"Scale").Public().Default(1.0).Range(0.0, 2.0),            // Scale
    Y_MEMBER_OF(Widget_, values, u"Values", YInt32TypeOf).Array(offsetof(Widget_, valueCount))
        .Attributes(yaPublic),                                                            // Values
    ycore::TypedMember<YInt32>(u"Computed", 0),                                          // Computed
    Y_STATIC_MEMBER(gShared, u"Shared").Id(2),                                           // Shared
};

constexpr YObjectTypeRecord WidgetRecord(const YWChar* name, ycore::MemberList members) {
  YObjectTypeRecord record = ytest::ObjectRecord(name, sizeof(Widget_));
  record.common.members = members.rows;
  record.common.memberCount = members.count;
  return record;
}

const YObjectTypeRecord kSameIdRecord = WidgetRecord(u"SameIdWidget", kSameId);
const YObjectTypeRecord kSameNameRecord = WidgetRecord(u"SameNameWidget", kSameName);
const YObjectTypeRecord kValueOutsideRecord = WidgetRecord(u"ValueOutsideWidget", kValueOutside);
const YObjectTypeRecord kLengthOutsideRecord = WidgetRecord(u"LengthOutsideWidget", kLengthOutside);
const YObjectTypeRecord kDefaultAboveRecord = WidgetRecord(u"DefaultAboveWidget", kDefaultAbove);
const YObjectTypeRecord kRealDefaultBelowRecord = WidgetRecord(u"RealDefaultWidget", kRealDefaultBelow);
const YObjectTypeRecord kWidthWrapsRecord = WidgetRecord(u"WrapsWidget", kWidthWraps);
const YObjectTypeRecord kSoundRecord = WidgetRecord(u"SoundWidget", kSound);

// A structure whose field runs past its end.
struct Pair_ {
  YInt32 first;
  YInt32 second;
};
YMemberInfo kPairFields[] = {
    MemberRow(u"First", YInt32TypeOf, offsetof(Pair_, first)),  // First
    MemberRow(u"Second", YInt64TypeOf, offsetof(Pair_, second)),  // Second: 8 bytes in 4
};
constexpr YStructTypeRecord MakePair() {
  YStructTypeRecord record{};
  record.common.moduleOf = YCoreModuleOf;
  record.common.size = sizeof(YStructTypeRecord);
  record.common.instanceSize = sizeof(Pair_);
  record.common.typeCode = ytcOther;
  record.common.kind = Y_TYPE_KIND_STRUCT | Y_TYPE_KIND_PUBLIC;
  record.common.name = u"CheckPair";
  record.fields = kPairFields;
  record.fieldCount = 2;
  return record;
}
const YStructTypeRecord kPairRecord = MakePair();

TEST(MemberCheckTest, RegistrationRefusesABadTable) {
  struct Case {
    YTypeDefineProc define;
    const char16_t* message;
  };
  const Case cases[] = {
      {ytest::DefineFromTemplate<&kSameIdRecord>,
       u"The created YType SameIdWidget has members Width and Height with the same id"},
      {ytest::DefineFromTemplate<&kSameNameRecord>,
       u"The created YType SameNameWidget has members Width and Width with the same name"},
      {ytest::DefineFromTemplate<&kValueOutsideRecord>,
       u"The created YType ValueOutsideWidget has member Width with its value outside the instance"},
      {ytest::DefineFromTemplate<&kLengthOutsideRecord>,
       u"The created YType LengthOutsideWidget has member Values with its length outside the instance"},
      {ytest::DefineFromTemplate<&kDefaultAboveRecord>,
       u"The created YType DefaultAboveWidget has member Width with its default above its maximum"},
      {ytest::DefineFromTemplate<&kRealDefaultBelowRecord>,
       u"The created YType RealDefaultWidget has member Scale with its default below its minimum"},
      {ytest::DefineFromTemplate<&kWidthWrapsRecord>,
       u"The created YType WrapsWidget has member Width with its default below its minimum"},
      {ytest::DefineFromTemplate<&kPairRecord>,
       u"The created YType CheckPair has member Second with its value outside the instance"},
  };
  for (const Case& c : cases) {
    ycore::ErrorClearLast();
    HYType hType = nullptr;
    EXPECT_EQ(Y_E_INVALID_ARGUMENT, YTypeRegister(c.define, &hType));
    ExpectLastError(Y_E_INVALID_ARGUMENT, c.message, nullptr);
    EXPECT_EQ(nullptr, hType);
  }
}

TEST(MemberCheckTest, ASoundTableRegisters) {
  ycore::ErrorClearLast();
  HYType hType = nullptr;
  Y_ASSERT_OK(ytest::TestType<&kSoundRecord>::TypeOf(&hType));
  ExpectNoLastError();
  const YMemberInfo* pProperty = nullptr;
  Y_EXPECT_OK(YTypeGetPropertyById(hType, 2, &pProperty));
  EXPECT_EQ(&kSound[5], pProperty);
  YObjectUnref(ycore::TypeAsObject(hType));
}

}  // namespace
