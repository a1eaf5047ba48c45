// Tests of property defaults, copying and disposal: resets of every kind of
// member, whole-object reset and copy with their slots, copies of arrays and
// nullable members, PropertyChanged on copies, and the disposal of static
// values.
#include "core/types/tests/property_types.h"

#include "core/runtime/tests/test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ptest::gChanged;
using ptest::Object;
using ptest::OnPropertyChanged;
using ptest::TypeHandle;
using ytest::ExpectLastError;
using ytest::ExpectNoLastError;

// gChanged is shared by the tests and is emptied before each one, so a list compared in a test
// holds that test's events alone.
class PropertyDefaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ycore::ErrorClearLast();
    gChanged.clear();
  }
  // Call this after the fields have been prepared, so that just the operation under test is
  // recorded. A failed assertion leaves this helper but not the calling test.
  static void Watch(HYObject hObject) {
    Y_ASSERT_OK(YEventAddProc(&hObject->PropertyChanged, reinterpret_cast<YCallbackProc>(OnPropertyChanged),
                                  nullptr));
  }
  // The caller owns the returned reference. The tests count from it: 1 means that nobody but the
  // test holds the string.
  static HYString NewText(const char16_t* sz) {
    HYString h = nullptr;
    Y_EXPECT_OK(YStringCreateW(sz, -1, &h));
    return h;
  }
  // Stores count new strings into the Names array through the property.
  static void SetNames(HYObject hObject, std::vector<HYString>* pTexts, YInt32 count) {
    // Separate strings with equal text, so each reference count stands for one array element.
    for (YInt32 i = 0; i < count; ++i) pTexts->push_back(NewText(u"n"));
    // Taken after the loop, because push_back may move the vector's storage. It points at the
    // strings just added: with 4 in the vector and a count of 3 it skips the first.
    HYString* p = pTexts->data() + pTexts->size() - count;
    Y_ASSERT_OK(YObjectSetPropertyValueW(hObject, u"Names", ptest::StringType::TypeOf, yaArray, p,
                                             sizeof(HYString) * static_cast<YSizeType>(count), count, Y_TRUE));
  }
};

// The fields are set directly in the struct, which raises no event, and watching starts just
// before the reset.
TEST_F(PropertyDefaultTest, ResetOfEachKindOfMember) {
  Object object(ptest::DerivedType::TypeOf);
  ptest::DerivedInstance* p = object.derived();
  HYString hOld = NewText(u"old");
  p->base.count = 50;
  Y_ASSERT_OK(YStringSetVariable(hOld, &p->base.label));
  p->secret = 4;
  p->optional = 6;
  p->hasOptional = Y_TRUE;
  // One reference is the test's and one belongs to the label field.
  EXPECT_EQ(2, hOld->refCount);
  Watch(object.get());
  TypeHandle derived(ptest::DerivedType::TypeOf);
  // Ratio, Mode, Names and ReadOnly are not touched by the test before this call, yet the expected
  // list below contains them: the reset raises the event of a member without needing a different
  // value first.
  Y_EXPECT_OK(YTypeResetObject(derived.get(), object.get()));
  EXPECT_EQ(7, p->base.count);
  EXPECT_EQ(u"none", ytest::TextW(p->base.label));
  EXPECT_EQ(1, hOld->refCount);  // the old string was released
  EXPECT_EQ(4, p->secret);       // no default: unchanged
  EXPECT_FALSE(p->hasOptional);  // nullable with default 0: cleared
  EXPECT_EQ(0, p->optional);
  // Events for the members that changed, base level first; Secret has none.
  EXPECT_EQ((std::vector<std::u16string>{u"Count", u"Label", u"Ratio", u"Mode", u"Names", u"Optional", u"ReadOnly"}),
            gChanged);
  // Gives up the test's own reference, the last one after the reset released the field's.
  YStringUnref(hOld);
  ExpectNoLastError();
}

// Pointer and count have to be cleared together, and each element's reference given back exactly
// once: the counts go from 2 to 1.
TEST_F(PropertyDefaultTest, ResetOfAnArrayFreesItsValues) {
  Object object(ptest::DerivedType::TypeOf);
  std::vector<HYString> texts;
  SetNames(object.get(), &texts, 3);
  EXPECT_EQ(2, texts[0]->refCount);
  Y_EXPECT_OK(YObjectResetPropertyValueW(object.get(), u"Names"));
  EXPECT_EQ(nullptr, object.derived()->names);
  EXPECT_EQ(0, object.derived()->nameCount);
  for (HYString h : texts) {
    EXPECT_EQ(1, h->refCount);
    YStringUnref(h);
  }
}

TEST_F(PropertyDefaultTest, ResetOfAStaticMemberByName) {
  Object object(ptest::DerivedType::TypeOf);
  // Set here so that the result does not depend on what other tests left in this process-wide
  // variable. The reset reaches it by name through an instance.
  ptest::gShared = 77;
  Y_EXPECT_OK(YObjectResetPropertyValueW(object.get(), u"Shared"));
  EXPECT_EQ(9, ptest::gShared);
}

// A type of its own whose static member no other test touches.
YInt32 gStaticOnly = 0;
// The row is bound to gStaticOnly itself, so its value lives in that variable and not in an
// instance.
YMemberInfo kStaticOnlyMembers[] = {
    ycore::MemberRow(u"Level", ptest::Int32Type::TypeOf, 0).Static(&gStaticOnly).Default(ycore::ConstInt(9)),  // Level
};
constexpr YObjectTypeRecord MakeStaticOnly() {
  YObjectTypeRecord record = ytest::ObjectRecord(u"PropStaticOnly");
  record.common.members = kStaticOnlyMembers;
  // Has to match the number of rows in kStaticOnlyMembers.
  record.common.memberCount = 1;
  return record;
}
constexpr YObjectTypeRecord kStaticOnlyRecord = MakeStaticOnly();
using StaticOnlyType = ytest::TestType<&kStaticOnlyRecord>;

TEST_F(PropertyDefaultTest, StaticInitialisationSetsStaticDefaults) {
  TypeHandle type(StaticOnlyType::TypeOf);
  // Static initialisation runs once per process (a repeated run of the test
  // finds it done).
  if (!ycore::ObjectRecord(type.get())->staticInitDone) {
    // Before initialisation the variable still has its plain zero, which shows that the 9 below
    // comes from the default.
    EXPECT_EQ(0, gStaticOnly);
  }
  Y_ASSERT_OK(YTypeInitialize(type.get()));
  EXPECT_EQ(9, gStaticOnly);
}

// The value moves from 5 to 0 to 9. Starting from 5, which is neither the disposed nor the default
// value, makes both steps visible.
TEST_F(PropertyDefaultTest, StaticValuesDisposeToZeroAndResetAgain) {
  TypeHandle derived(ptest::DerivedType::TypeOf);
  // Done first so that a later static initialisation cannot write the default in the middle of the
  // test.
  Y_ASSERT_OK(YTypeInitialize(derived.get()));
  ptest::gShared = 5;
  // The null object selects the static members, as it does in the reset below.
  Y_EXPECT_OK(YTypeDisposeProperties(derived.get(), nullptr));
  EXPECT_EQ(0, ptest::gShared);
  Y_EXPECT_OK(YTypeResetProperties(derived.get(), nullptr, nullptr));
  EXPECT_EQ(9, ptest::gShared);
}

// An instance's disposal releases what every level's members hold (strings
// and an array of them), the first time a level is disposed and every time
// after, and leaves what they never held alone.
TEST_F(PropertyDefaultTest, DisposalReleasesEveryHeldValueEveryTime) {
  // Repeating the round covers the first disposal of the type and later ones, with a round in
  // between that leaves the title unset.
  for (int round = 0; round < 3; ++round) {
    HYString hLabel = NewText(u"label");
    HYString hTitle = NewText(u"title");
    // Never stored in the object, so its count must still be 1 at the end.
    HYString hKept = NewText(u"kept");
    std::vector<HYString> names;
    {
      Object object(ptest::DerivedType::TypeOf);
      Y_ASSERT_OK(YStringSetVariable(hLabel, &object.derived()->base.label));
      // In round 1 the title field never takes this string, so disposal must not release it; a
      // release would bring its count below 1.
      if (round != 1) {
        Y_ASSERT_OK(YStringSetVariable(hTitle, &object.derived()->title));
      }
      SetNames(object.get(), &names, 3);
      // The count of 2 inside the block and 1 after it brackets the disposal, which happens when
      // object leaves the scope.
      EXPECT_EQ(2, hLabel->refCount);
      for (HYString hName : names) EXPECT_EQ(2, hName->refCount);
    }
    // Back to the test's own reference: 2 would mean a leak and 0 one release too many.
    EXPECT_EQ(1, hLabel->refCount) << round;
    EXPECT_EQ(1, hTitle->refCount) << round;
    EXPECT_EQ(1, hKept->refCount) << round;
    for (HYString hName : names) EXPECT_EQ(1, hName->refCount) << round;
    for (HYString hName : names) YStringUnref(hName);
    YStringUnref(hLabel);
    YStringUnref(hTitle);
    YStringUnref(hKept);
  }
}

TEST_F(PropertyDefaultTest, CopyOfAllLevels) {
  Object source(ptest::DerivedType::TypeOf);
  Object destination(ptest::DerivedType::TypeOf);
  ptest::DerivedInstance* pSrc = source.derived();
  // Members of the base and of the derived level are set, so a copy that covered a single level
  // would fail one of the checks below.
  pSrc->base.count = 33;
  pSrc->big = 2;
  pSrc->secret = 8;
  pSrc->optional = 4;
  pSrc->hasOptional = Y_TRUE;
  HYString hLabel = NewText(u"copied");
  Y_ASSERT_OK(YStringSetVariable(hLabel, &pSrc->base.label));
  ptest::gShared = 1;
  TypeHandle derived(ptest::DerivedType::TypeOf);
  Y_EXPECT_OK(YTypeCopyObject(derived.get(), destination.get(), source.get()));
  ptest::DerivedInstance* pDst = destination.derived();
  EXPECT_EQ(33, pDst->base.count);
  EXPECT_EQ(hLabel, pDst->base.label);
  // Held by the test, the source and the destination: the copy shares the string and adds a
  // reference instead of duplicating the text.
  EXPECT_EQ(3, hLabel->refCount);
  EXPECT_EQ(2, pDst->big);
  EXPECT_EQ(8, pDst->secret);  // copies reach non-public members too
  EXPECT_EQ(4, pDst->optional);
  EXPECT_TRUE(pDst->hasOptional);
  EXPECT_EQ(1, ptest::gShared);  // static members are not copied
  YStringUnref(hLabel);
  ExpectNoLastError();
}

// A two-element array replaces one of four, so the destination has to take on the new length as
// well as the new values.
TEST_F(PropertyDefaultTest, CopyOfArraysOfOtherLength) {
  Object source(ptest::DerivedType::TypeOf);
  Object destination(ptest::DerivedType::TypeOf);
  std::vector<HYString> sourceTexts;
  std::vector<HYString> oldTexts;
  SetNames(source.get(), &sourceTexts, 2);
  SetNames(destination.get(), &oldTexts, 4);
  TypeHandle derived(ptest::DerivedType::TypeOf);
  Y_EXPECT_OK(YTypeCopyObject(derived.get(), destination.get(), source.get()));
  EXPECT_EQ(2, destination.derived()->nameCount);
  EXPECT_EQ(sourceTexts[1], destination.derived()->names[1]);
  // One reference each for the test, the source array and the destination array.
  for (HYString h : sourceTexts) EXPECT_EQ(3, h->refCount);
  for (HYString h : oldTexts) EXPECT_EQ(1, h->refCount);  // the four old values released once each
  for (HYString h : sourceTexts) YStringUnref(h);
  for (HYString h : oldTexts) YStringUnref(h);
}

TEST_F(PropertyDefaultTest, CopyOfANullableWithoutValueClearsWithoutEvent) {
  Object source(ptest::DerivedType::TypeOf);
  Object destination(ptest::DerivedType::TypeOf);
  // Gives the destination a value to lose; without it the copy would have nothing to clear.
  destination.derived()->optional = 6;
  destination.derived()->hasOptional = Y_TRUE;
  Watch(destination.get());
  TypeHandle derived(ptest::DerivedType::TypeOf);
  Y_EXPECT_OK(YTypeCopyObject(derived.get(), destination.get(), source.get()));
  EXPECT_FALSE(destination.derived()->hasOptional);
  EXPECT_EQ(0, destination.derived()->optional);
  for (const std::u16string& name : gChanged) EXPECT_NE(u"Optional", name);
  EXPECT_FALSE(gChanged.empty());  // the other public members were copied
}

// ---- Whole objects with slots -------------------------------------------------------------

std::vector<std::string> gSlots;

// Just logs the call. The count going back to 7 in the test below is therefore the work of the
// property step and not of this slot.
YResult RecordReset(HYType, HYObject) {
  gSlots.push_back("reset");
  return Y_OK;
}
YResult RecordCopyParameters(HYObject, HYObject) {
  gSlots.push_back("copy parameters");
  return Y_OK;
}

// Adds no members of its own and keeps the base's instance size, so the tests can use the
// instances as BaseInstance and see the inherited count being copied and reset.
constexpr YObjectTypeRecord MakeSlotted() {
  YObjectTypeRecord record = ytest::ObjectRecord(u"PropSlotted", sizeof(ptest::BaseInstance));
  record.common.baseTypeOf = ptest::BaseType::TypeOf;
  record.common.baseInstanceSize = sizeof(ptest::BaseInstance);
  record.slots.Reset = RecordReset;
  record.slots.CopyParameters = RecordCopyParameters;
  return record;
}
constexpr YObjectTypeRecord kSlottedRecord = MakeSlotted();
using SlottedType = ytest::TestType<&kSlottedRecord>;

TEST_F(PropertyDefaultTest, ResetAndCopyCallTheirSlotsAfterTheProperties) {
  // Emptied before the objects are created, so the exact list at the end also shows that creating
  // them calls neither slot.
  gSlots.clear();
  Object a(SlottedType::TypeOf);
  Object b(SlottedType::TypeOf);
  TypeHandle slotted(SlottedType::TypeOf);
  reinterpret_cast<ptest::BaseInstance*>(a.get())->count = 55;
  Y_EXPECT_OK(YTypeCopyObject(slotted.get(), b.get(), a.get()));
  EXPECT_EQ(55, reinterpret_cast<ptest::BaseInstance*>(b.get())->count);
  Y_EXPECT_OK(YTypeResetObject(slotted.get(), b.get()));
  // The copy had put 55 here, so the 7 proves that the inherited default was applied by the reset.
  EXPECT_EQ(7, reinterpret_cast<ptest::BaseInstance*>(b.get())->count);
  EXPECT_EQ((std::vector<std::string>{"copy parameters", "reset"}), gSlots);
}

// Each call has one thing wrong, and the error must name it. A null argument is reported under its
// parameter name, while a wrong type or a foreign object gets a message without one.
TEST_F(PropertyDefaultTest, ArgumentChecks) {
  Object object(ptest::DerivedType::TypeOf);
  Object base(ptest::BaseType::TypeOf);
  TypeHandle derived(ptest::DerivedType::TypeOf);
  TypeHandle int32(ptest::Int32Type::TypeOf);
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YTypeResetObject(int32.get(), object.get()));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"The specified type is not an object type", nullptr);
  // The object is of the base type and the call names the derived one, so it lacks the derived
  // level's members.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YTypeResetObject(derived.get(), base.get()));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"The specified hObject is not an instance of hType", nullptr);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTypeCopyObject(derived.get(), nullptr, object.get()));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"hDstObject is NULL", u"hDstObject");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTypeCopyObject(derived.get(), object.get(), nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"hSrcObject is NULL", u"hSrcObject");
  // The object is null here too, but that is allowed for static members, so the refusal is about
  // the type.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YTypeResetProperties(int32.get(), nullptr, nullptr));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"The specified type is not an object type", nullptr);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTypeDisposeProperties(nullptr, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pType is NULL", u"pType");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTypeResetProperty(derived.get(), &ptest::kBaseMembers[0], nullptr, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pData is NULL", u"pData");
  HYObject hNone = nullptr;
  // The pointer to the owner is valid and the owner it points to is null. That is why the error is
  // about a missing object and names no parameter.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YTypeResetPropertyValueEx(derived.get(), &ptest::kBaseMembers[0], &hNone));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"NULL object specified", nullptr);
}

// The reset by member record names a NULL type like every other argument,
// after the record and the owner.
TEST_F(PropertyDefaultTest, ResetByRecordRefusesANullType) {
  HYObject hNone = nullptr;
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTypeResetPropertyValueEx(nullptr, &ptest::kBaseMembers[0], &hNone));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pType is NULL", u"pType");
  // Type and record are both null and the record is the one reported, which fixes the order of the
  // two checks.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTypeResetPropertyValueEx(nullptr, nullptr, &hNone));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pProperty is NULL", u"pProperty");
}

}  // namespace
