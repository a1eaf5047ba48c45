// Tests of the descriptors: names computed on first use, the reflect
// property descriptor over objects, boxed structs and static members, the
// member listing of types with overrides and filters, and the value-changed
// registry of property descriptors.
#include "core/types/member_private.h"
#include "core/values/tests/value_support.h"
#include "core/values/values_private.h"
#include "testing/shared.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace {

using vtest::Ref;
using vtest::TypeHold;
using ycore::MemberRow;

// ---- Test types ---------------------------------------------------------------------------

struct WidgetInstance {
  // The header has to stay the first field: the tests cast an object handle straight to
  // WidgetInstance* to read the other fields behind the property code's back.
  YObject_ header;
  YInt32 width;
  HYString label;
  YInt32 secret;
  YInt32 fixed;
  YInt32 mode;
};

// Storage behind the static Count member. Its row gives offset 0 and passes this address instead,
// so the value can be read without any component object.
YInt32 gStaticCount = 7;

// Standard values of Mode, each a name with an Int32 constant. Index 0 is Low with 1 and index 1
// is High with 2, so index 2 is the first one out of range.
const YStdValue kModes[] = {{u"Low", {{1}, 0}}, {u"High", {{2}, 0}}};

// The row order matters, because the listing tests compare the names in exactly this order. Rows
// are non-public unless Public() is called, which is why Secret stays out of the default listing,
// and Count stays out because it is static. Width is the only row with a default and a range.
YMemberInfo kWidgetMembers[] = {
    MemberRow(u"Width", YInt32TypeOf, offsetof(WidgetInstance, width))
        .Public().Default(ycore::ConstInt(5)).Range(ycore::ConstInt(0), ycore::ConstInt(100)),  // Width
    MemberRow(u"Label", YStringTypeOf, offsetof(WidgetInstance, label)).Public().Format(u"G"),  // Label
    MemberRow(u"Secret", YInt32TypeOf, offsetof(WidgetInstance, secret)),                      // Secret
    MemberRow(u"Fixed", YInt32TypeOf, offsetof(WidgetInstance, fixed)).Public().ReadOnly(),     // Fixed
    MemberRow(u"Mode", YInt32TypeOf, offsetof(WidgetInstance, mode)).Public().StdValues(kModes),  // Mode
    MemberRow(u"Count", YInt32TypeOf, 0).Public().Static(&gStaticCount),                       // Count
};

// Built at compile time, so the finished record can be a constexpr object whose address serves as
// a template argument of TestType.
constexpr YObjectTypeRecord MakeWidget() {
  YObjectTypeRecord record = ytest::ObjectRecord(u"DescWidget", sizeof(WidgetInstance));
  record.common.members = kWidgetMembers;
  // Counted by hand: it has to be changed together with the rows of kWidgetMembers.
  record.common.memberCount = 6;
  return record;
}
constexpr YObjectTypeRecord kWidgetRecord = MakeWidget();
using WidgetType = ytest::TestType<&kWidgetRecord>;

// The base instance comes first, so the offsets in kWidgetMembers remain valid inside a gadget.
// The fields after it are separate storage: width2 does not overlay widget.width.
struct GadgetInstance {
  WidgetInstance widget;
  YInt32 width2;
  HYString label2;
  YInt32 extra;
};

// Width and Label reuse names of the base to test overriding, one with a public row and one with a
// non-public row. Extra has no counterpart in the base and tests plain addition.
YMemberInfo kGadgetMembers[] = {
    MemberRow(u"Width", YInt32TypeOf, offsetof(GadgetInstance, width2)).Public(),  // Width, replaces the base's
    MemberRow(u"Label", YStringTypeOf, offsetof(GadgetInstance, label2)),          // Label, hidden override
    MemberRow(u"Extra", YInt32TypeOf, offsetof(GadgetInstance, extra)).Public(),   // Extra
};

constexpr YObjectTypeRecord MakeGadget() {
  YObjectTypeRecord record = ytest::ObjectRecord(u"DescGadget", sizeof(GadgetInstance));
  // This link is what lets the listing of a gadget reach the widget's rows. The base instance size
  // below has to agree with the widget member that opens GadgetInstance.
  record.common.baseTypeOf = WidgetType::TypeOf;
  record.common.baseInstanceSize = sizeof(WidgetInstance);
  record.common.members = kGadgetMembers;
  record.common.memberCount = 3;
  return record;
}
constexpr YObjectTypeRecord kGadgetRecord = MakeGadget();
using GadgetType = ytest::TestType<&kGadgetRecord>;

// Returns a new reference that the caller must release, usually by handing it to a Ref. A failed
// creation is recorded as a non-fatal test failure and the handle comes back as null, so the
// caller keeps running.
HYObject NewObject(YTypeOfProc pTypeOf) {
  HYObject hObject = nullptr;
  Y_EXPECT_OK(YObjectCreate(pTypeOf, &hObject));
  return hObject;
}

// YDescriptorGetName hands out a counted string, and TakeTextW releases it while copying the text,
// so nothing is left for the caller to free.
std::u16string NameOf(HYObject hDescriptor) {
  HYString hName = nullptr;
  Y_EXPECT_OK(YDescriptorGetName(hDescriptor, &hName));
  return ytest::TakeTextW(hName);
}

// The property descriptors of a type or object, released at scope end.
class Properties {
 public:
  Properties() = default;
  // The object owns the array, so a copy would free the same array a second time.
  Properties(const Properties&) = delete;
  Properties& operator=(const Properties&) = delete;
  // Freeing the array also releases the descriptors in it, which ends the life of each one that
  // nobody else holds. The null check covers an object that was never filled or whose listing
  // failed.
  ~Properties() {
    if (arh_ != nullptr) YObjectFreeArray(arh_, count_);
  }
  // Fill an object once only: a second call to this or to OfObject would overwrite the pointer and
  // leak the first array. The type is held just for the duration of the call.
  YResult OfType(YTypeOfProc pTypeOf) {
    TypeHold type(pTypeOf);
    return YTypeDescriptorGetTypeProperties(type.get(), &arh_, &count_);
  }
  YResult OfObject(HYObject hObject) { return YTypeDescriptorGetObjectProperties(hObject, &arh_, &count_); }
  std::vector<std::u16string> Names() const {
    std::vector<std::u16string> names;
    for (YInt32 i = 0; i < count_; ++i) names.push_back(NameOf(arh_[i]));
    return names;
  }
  // Returns the first descriptor with that name, or null. The handle is borrowed: it must not be
  // released and is good only as long as this object lives.
  HYObject Find(const std::u16string& name) const {
    for (YInt32 i = 0; i < count_; ++i) {
      if (NameOf(arh_[i]) == name) return arh_[i];
    }
    return nullptr;
  }
  YInt32 count() const { return count_; }
  // No range check: the index must be from 0 to count() - 1. The handle is borrowed, as with Find.
  HYObject at(YInt32 i) const { return arh_[i]; }

 private:
  HYObject* arh_ = nullptr;
  YInt32 count_ = 0;
};

// Reads one Int32 through the descriptor. The value starts at -1, a number no test expects, so a
// read that fails without writing cannot pass for a real result. The component may be null for a
// static member.
YInt32 GetInt(HYObject hDescriptor, HYObject hComponent) {
  YInt32 value = -1;
  Y_EXPECT_OK(YPropertyDescriptorGetValueByTypeOf(hDescriptor, hComponent, YInt32TypeOf, 0, &value,
                                                      sizeof value, 1, nullptr));
  return value;
}

// Returns the result instead of expecting success, because some tests provoke a failed write, such
// as one above the maximum or to a read-only member.
YResult SetInt(HYObject hDescriptor, HYObject hComponent, YInt32 value) {
  return YPropertyDescriptorSetValueByTypeOf(hDescriptor, hComponent, YInt32TypeOf, 0, &value, sizeof value, 1,
                                             Y_TRUE);
}

// ---- Names ------------------------------------------------------------------------------

TEST(DescriptorTest, NameIsComputedOnceFromRawName) {
  Properties properties;
  Y_ASSERT_OK(properties.OfType(WidgetType::TypeOf));
  HYObject hDescriptor = properties.Find(u"Width");
  ASSERT_NE(nullptr, hDescriptor);
  // A second descriptor over a raw name without a precomputed name.
  Ref other(NewObject(YReflectPropertyDescriptorTypeOf));
  HYString hRaw = vtest::NewText(u"Attributes");
  // The test keeps its own reference to hRaw, since the text is still needed below to compute the
  // expected hash.
  Y_ASSERT_OK(YPropertyDescriptorInit(other.get(), hRaw, nullptr, 0, yaPublic));
  HYString hName1 = nullptr;
  HYString hName2 = nullptr;
  Y_ASSERT_OK(YDescriptorGetName(other.get(), &hName1));
  Y_ASSERT_OK(YDescriptorGetName(other.get(), &hName2));
  // Handles are compared, not texts: equal text could come from two computations, but the same
  // handle shows that the second call returned the stored string.
  EXPECT_EQ(hName1, hName2);
  YInt32 hash = 0;
  Y_ASSERT_OK(YDescriptorGetNameHash(other.get(), &hash));
  YUInt32 expected = 0;
  Y_ASSERT_OK(YStringGetHashCode(hRaw, &expected));
  // The name and the raw name are the same text here, so their hashes must agree. The string
  // function yields an unsigned value, hence the cast to the signed hash of the descriptor.
  EXPECT_EQ(static_cast<YInt32>(expected), hash);
  EXPECT_EQ(u"Attributes", ytest::TakeTextW(hName1));
  // Each YDescriptorGetName call added a reference, even though both handles are equal. TakeTextW
  // used up the first one and this releases the second.
  YStringUnref(hName2);
  YAttributes attributes = 0;
  Y_ASSERT_OK(YDescriptorGetAttributes(other.get(), &attributes));
  EXPECT_EQ(static_cast<YAttributes>(yaPublic), attributes);

  Ref copy(NewObject(YReflectPropertyDescriptorTypeOf));
  // Initialises an empty descriptor from the listed one, so the name must carry over without a raw
  // name being passed.
  Y_ASSERT_OK(YPropertyDescriptorInitFrom(copy.get(), hDescriptor));
  EXPECT_EQ(u"Width", NameOf(copy.get()));
  YStringUnref(hRaw);
}

TEST(DescriptorTest, InitChecksRawNameBeforeDescriptor) {
  ycore::ErrorClearLast();
  HYString hEmpty = vtest::NewText(u"");
  // Both the descriptor and the name are bad here, so the error code shows which check runs first:
  // the name is reported, not the null descriptor.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YDescriptorInit(nullptr, hEmpty, nullptr, 0, 0));
  ytest::ExpectLastError(Y_E_INVALID_ARGUMENT, u"hRawName is NULL or an empty string", u"hRawName");
  // A null name gives the same code as an empty one, Y_E_INVALID_ARGUMENT, and not
  // Y_E_ARGUMENT_NULL.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YDescriptorInit(nullptr, nullptr, nullptr, 0, 0));
  HYString hRaw = vtest::NewText(u"X");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YDescriptorInit(nullptr, hRaw, nullptr, 0, 0));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hDescriptor is NULL", u"hDescriptor");
  // The out parameter is null as well, and the error has to name the descriptor, so the descriptor
  // is checked before it.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YPropertyDescriptorGetPropertyType(nullptr, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hPropertyDescriptor is NULL", u"hPropertyDescriptor");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YMemberDescriptorGetComponentType(nullptr, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hMemberDescriptor is NULL", u"hMemberDescriptor");
  YStringUnref(hRaw);
  YStringUnref(hEmpty);
}

// ---- Listing ---------------------------------------------------------------------------------

TEST(TypeDescriptorTest, ListsPublicInstanceMembersOfTheTypeAndItsBases) {
  Properties widget;
  Y_ASSERT_OK(widget.OfType(WidgetType::TypeOf));
  // Secret is missing because it is not public and Count because it is static; the rest keep the
  // order of the table.
  EXPECT_EQ((std::vector<std::u16string>{u"Width", u"Label", u"Fixed", u"Mode"}), widget.Names());

  // The derived Width replaces the base's and goes to the end; the hidden
  // Label override still removes the base's Label.
  Properties gadget;
  Y_ASSERT_OK(gadget.OfType(GadgetType::TypeOf));
  EXPECT_EQ((std::vector<std::u16string>{u"Fixed", u"Mode", u"Width", u"Extra"}), gadget.Names());
  HYType hComponent = nullptr;
  // The component type tells which of the two Width rows the entry came from: the widget's row
  // would give the widget type.
  Y_ASSERT_OK(YMemberDescriptorGetComponentType(gadget.Find(u"Width"), &hComponent));
  TypeHold gadgetType(GadgetType::TypeOf);
  EXPECT_EQ(gadgetType.get(), hComponent);
  // YMemberDescriptorGetComponentType returned a counted reference, separate from the one
  // gadgetType holds.
  YObjectUnref(ycore::TypeAsObject(hComponent));
}

TEST(TypeDescriptorTest, SwitchesAddNonPublicAndStaticMembers) {
  // These switches are global and would change the listings of the other tests, so they are on
  // only around the single call below.
  ycore::SetReturnNonPublicMembers(true);
  ycore::SetReturnStaticMembers(true);
  Properties widget;
  YResult result = widget.OfType(WidgetType::TypeOf);
  ycore::SetReturnNonPublicMembers(false);
  ycore::SetReturnStaticMembers(false);
  // Asserted only after both switches are off again: a failing assertion leaves the test at once
  // and would otherwise keep them on for the tests that follow.
  Y_ASSERT_OK(result);
  EXPECT_EQ((std::vector<std::u16string>{u"Width", u"Label", u"Secret", u"Fixed", u"Mode", u"Count"}),
            widget.Names());
  // Count is static, so null is a valid component and the value comes from gStaticCount.
  EXPECT_EQ(7, GetInt(widget.Find(u"Count"), nullptr));
}

TEST(TypeDescriptorTest, ChecksTypesAndOutParameters) {
  ycore::ErrorClearLast();
  HYObject* arh = nullptr;
  YInt32 count = 0;
  // A null type and a null object are reported differently: the type gives
  // Y_E_NULL_OBJECT_REFERENCE, the object in the next call Y_E_ARGUMENT_NULL.
  EXPECT_EQ(Y_E_NULL_OBJECT_REFERENCE, YTypeDescriptorGetTypeProperties(nullptr, &arh, &count));
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTypeDescriptorGetObjectProperties(nullptr, &arh, &count));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hObject is NULL", u"hObject");
  TypeHold type(WidgetType::TypeOf);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTypeDescriptorGetTypeProperties(type.get(), nullptr, &count));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"parhProperties is NULL", u"parhProperties");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTypeDescriptorGetTypeProperties(type.get(), &arh, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pPropertyCount is NULL", u"pPropertyCount");
  // A dummy non-null value that is never dereferenced. It proves that the call itself writes null
  // when a type has no custom descriptor, and does not just leave the variable alone.
  HYObject hCustom = reinterpret_cast<HYObject>(1);
  Y_EXPECT_OK(YTypeDescriptorGetTypeCustomDescriptor(type.get(), &hCustom));
  EXPECT_EQ(nullptr, hCustom);
  TypeHold int32Type(YInt32TypeOf);
  hCustom = reinterpret_cast<HYObject>(1);
  Y_EXPECT_OK(YTypeDescriptorGetTypeCustomDescriptor(int32Type.get(), &hCustom));
  EXPECT_EQ(nullptr, hCustom);
}

// ---- Reflect property descriptor --------------------------------------------------------------

TEST(ReflectPropertyDescriptorTest, ReadsWritesAndResetsObjectProperties) {
  Ref widget(NewObject(WidgetType::TypeOf));
  Properties properties;
  Y_ASSERT_OK(properties.OfObject(widget.get()));
  HYObject hWidth = properties.Find(u"Width");
  ASSERT_NE(nullptr, hWidth);
  // Nothing has been written yet, so the 5 is the default from the member row.
  EXPECT_EQ(5, GetInt(hWidth, widget.get()));
  Y_ASSERT_OK(SetInt(hWidth, widget.get(), 42));
  // Reads the field directly, so a descriptor that merely remembered the value would not pass.
  EXPECT_EQ(42, reinterpret_cast<WidgetInstance*>(widget.get())->width);
  ycore::ErrorClearLast();
  // The range is 0 to 100, so 101 is refused. Failure results are negative, and the check accepts
  // whichever one is returned; the next line shows that the old 42 survives.
  EXPECT_GT(0, SetInt(hWidth, widget.get(), 101));  // above the maximum
  EXPECT_EQ(42, GetInt(hWidth, widget.get()));
  YBoolean canReset = Y_FALSE;
  // Width now holds 42 and its row has a default of 5 to go back to. Label further down has no
  // default and gives the opposite answer.
  Y_ASSERT_OK(YPropertyDescriptorCanResetValue(hWidth, widget.get(), &canReset));
  EXPECT_TRUE(canReset);
  Y_ASSERT_OK(YPropertyDescriptorResetValue(hWidth, widget.get()));
  EXPECT_EQ(5, GetInt(hWidth, widget.get()));

  // Boxed reads and writes, and text through the cast engine.
  HYObject hBoxed = nullptr;
  Y_ASSERT_OK(YPropertyDescriptorGetBoxedValue(hWidth, widget.get(), &hBoxed));
  YInt32 boxed = 0;
  Y_ASSERT_OK(YValueGetInt32Value(hBoxed, 0, nullptr, &boxed));
  EXPECT_EQ(5, boxed);
  YObjectUnref(hBoxed);
  // The boxed value is a string while the property is an Int32, so the write has to convert the
  // text 17 to a number before storing it.
  HYObject hText = nullptr;
  Y_ASSERT_OK(YValueCreateStringW(u"17", 0, &hText));
  Y_ASSERT_OK(YPropertyDescriptorSetBoxedValue(hWidth, widget.get(), hText));
  YObjectUnref(hText);
  EXPECT_EQ(17, GetInt(hWidth, widget.get()));

  HYObject hLabel = properties.Find(u"Label");
  // Starts as true so that the expected false must have been written by the call.
  YBoolean canResetLabel = Y_TRUE;
  Y_ASSERT_OK(YPropertyDescriptorCanResetValue(hLabel, widget.get(), &canResetLabel));
  EXPECT_FALSE(canResetLabel);
  HYString hFormat = nullptr;
  Y_ASSERT_OK(YPropertyDescriptorGetFormat(hLabel, &hFormat));
  EXPECT_EQ(u"G", ytest::TakeTextW(hFormat));
  // The variable can be reused because TakeTextW already released the first format. Width has no
  // format in its row, which succeeds with null and is not an error.
  Y_ASSERT_OK(YPropertyDescriptorGetFormat(hWidth, &hFormat));
  EXPECT_EQ(nullptr, hFormat);
}

TEST(ReflectPropertyDescriptorTest, ConstantsAndStandardValues) {
  Properties properties;
  Y_ASSERT_OK(properties.OfType(WidgetType::TypeOf));
  HYObject hWidth = properties.Find(u"Width");
  HYObject hDefault = nullptr;
  HYObject hMin = nullptr;
  HYObject hMax = nullptr;
  Y_ASSERT_OK(YPropertyDescriptorGetDefaultValue(hWidth, &hDefault));
  Y_ASSERT_OK(YPropertyDescriptorGetMinValue(hWidth, &hMin));
  Y_ASSERT_OK(YPropertyDescriptorGetMaxValue(hWidth, &hMax));
  YInt32 value = -1;
  Y_ASSERT_OK(YValueGetInt32Value(hDefault, 0, nullptr, &value));
  EXPECT_EQ(5, value);
  Y_ASSERT_OK(YValueGetInt32Value(hMin, 0, nullptr, &value));
  EXPECT_EQ(0, value);
  Y_ASSERT_OK(YValueGetInt32Value(hMax, 0, nullptr, &value));
  EXPECT_EQ(100, value);
  YObjectUnref(hDefault);
  YObjectUnref(hMin);
  YObjectUnref(hMax);

  // Fixed has no default. The dummy start value shows that the call succeeds and stores null.
  HYObject hFixedDefault = reinterpret_cast<HYObject>(1);
  Y_ASSERT_OK(YPropertyDescriptorGetDefaultValue(properties.Find(u"Fixed"), &hFixedDefault));
  EXPECT_EQ(nullptr, hFixedDefault);

  HYObject hMode = properties.Find(u"Mode");
  YInt32 count = 0;
  Y_ASSERT_OK(YPropertyDescriptorGetStdValueCount(hMode, &count));
  EXPECT_EQ(2, count);
  YNameValuePair pair{};
  Y_ASSERT_OK(YPropertyDescriptorGetStdValue(hMode, 1, &pair));
  HYString hKey = nullptr;
  // TakeTextW releases the string it is given, while the pair still owns its key until
  // YNameValuePairDispose. The clone gives each of them a reference of its own.
  Y_ASSERT_OK(YStringClone(pair.Key, &hKey));
  EXPECT_EQ(u"High", ytest::TakeTextW(hKey));
  Y_ASSERT_OK(YValueGetInt32Value(pair.Value, 0, nullptr, &value));
  EXPECT_EQ(2, value);
  YNameValuePairDispose(&pair);
  ycore::ErrorClearLast();
  // Mode has two values, so 2 is the first index past the end. Too large and negative indexes
  // share one error code but have different messages, so both are tested.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YPropertyDescriptorGetStdValue(hMode, 2, &pair));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"index is out of range", u"index");
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YPropertyDescriptorGetStdValue(hMode, -1, &pair));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"index is less than zero", u"index");
  // Without own standard values the value type's: none for Int32.
  Y_ASSERT_OK(YPropertyDescriptorGetStdValueCount(hWidth, &count));
  EXPECT_EQ(0, count);

  HYType hPropertyType = nullptr;
  Y_ASSERT_OK(YPropertyDescriptorGetPropertyType(properties.Find(u"Label"), &hPropertyType));
  TypeHold stringType(YStringTypeOf);
  EXPECT_EQ(stringType.get(), hPropertyType);
  YObjectUnref(ycore::TypeAsObject(hPropertyType));
}

TEST(ReflectPropertyDescriptorTest, WriteOfReadOnlyMemberFails) {
  Ref widget(NewObject(WidgetType::TypeOf));
  Properties properties;
  Y_ASSERT_OK(properties.OfObject(widget.get()));
  ycore::ErrorClearLast();
  EXPECT_EQ(Y_E_INVALID_OPERATION, SetInt(properties.Find(u"Fixed"), widget.get(), 3));
  ytest::ExpectLastError(Y_E_INVALID_OPERATION, u"The specified property can not be written", nullptr);
  // A new widget has 0 in this field, so the 0 shows that the refused write of 3 did not reach the
  // instance.
  EXPECT_EQ(0, reinterpret_cast<WidgetInstance*>(widget.get())->fixed);
}

TEST(ReflectPropertyDescriptorTest, BoxedStructFieldsAndIncompatibleComponents) {
  Properties properties;
  // The same listing works for a plain struct type; its descriptors then expect a boxed struct as
  // the component.
  Y_ASSERT_OK(properties.OfType(YIndexPairTypeOf));
  ASSERT_EQ((std::vector<std::u16string>{u"Index1", u"Index2"}), properties.Names());
  YIndexPair pair{3, 9};
  HYObject hBox = nullptr;
  Y_ASSERT_OK(YValueCreateByTypeOf(YIndexPairTypeOf, &pair, sizeof pair, Y_TRUE, 0, &hBox));
  Ref box(hBox);
  // Position 1 is Index2, the second field of the pair {3, 9}, so 9 is read out of the box.
  EXPECT_EQ(9, GetInt(properties.at(1), box.get()));

  HYObject hArray = nullptr;
  YIndexPair pairs[2] = {{1, 2}, {3, 4}};
  TypeHold pairType(YIndexPairTypeOf);
  // The element type matches the descriptors, but the value is an array of two pairs, so there is
  // no single struct to read a field from.
  Y_ASSERT_OK(YValueCreateEx(pairType.get(), yaArray, pairs, sizeof pairs, 2, Y_TRUE, &hArray));
  Ref array(hArray);
  Ref widget(NewObject(WidgetType::TypeOf));
  // Two kinds of mismatch must give the same error: the right type in the wrong shape, and an
  // object of an unrelated type.
  for (HYObject hComponent : {array.get(), widget.get()}) {
    // Cleared in each round, so the second component cannot pass on the error left by the first.
    ycore::ErrorClearLast();
    YInt32 value = 0;
    EXPECT_EQ(Y_E_INVALID_ARGUMENT, YPropertyDescriptorGetValueByTypeOf(properties.at(0), hComponent, YInt32TypeOf,
                                                                        0, &value, sizeof value, 1, nullptr));
    ytest::ExpectLastError(Y_E_INVALID_ARGUMENT,
                           u"The specified hComponent is not compatible with the property descriptor", u"hComponent");
  }
}

TEST(ReflectPropertyDescriptorTest, CreateChecksArguments) {
  TypeHold type(WidgetType::TypeOf);
  HYObject hDescriptor = reinterpret_cast<HYObject>(1);
  ycore::ErrorClearLast();
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YReflectPropertyDescriptorCreate(nullptr, &kWidgetMembers[0], &hDescriptor));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hComponentType is NULL", u"hComponentType");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YReflectPropertyDescriptorCreate(type.get(), nullptr, &hDescriptor));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pProperty is NULL", u"pProperty");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YReflectPropertyDescriptorCreate(type.get(), &kWidgetMembers[0], nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phPropertyDescriptor is NULL", u"phPropertyDescriptor");
  // The first two calls received this variable's address and failed, and the dummy value is still
  // there: a rejected argument leaves the out parameter untouched.
  EXPECT_EQ(reinterpret_cast<HYObject>(1), hDescriptor);
}

// ---- Value-changed registry ------------------------------------------------------------------

struct Calls {
  // One entry per call, in call order, so the tests can check both how often the callback ran and
  // with which component.
  std::vector<HYObject> components;
};

// The parameter must be the Calls object given at registration, which therefore has to outlive the
// handler. Returning Y_OK lets the callbacks after this one run.
YResult CountCall(HYObject hComponent, void* pParam) {
  static_cast<Calls*>(pParam)->components.push_back(hComponent);
  return Y_OK;
}

// The registry takes a general callback type, so the real signature is cast away here. Adding and
// removing both use this function and so pass the same pointer.
YCallbackProc CountProc() { return reinterpret_cast<YCallbackProc>(CountCall); }

TEST(PropertyDescriptorTest, ValueChangedCallbacksFollowPropertyChanged) {
  Ref widget(NewObject(WidgetType::TypeOf));
  Properties properties;
  Y_ASSERT_OK(properties.OfObject(widget.get()));
  HYObject hWidth = properties.Find(u"Width");
  Calls calls;
  Y_ASSERT_OK(YPropertyDescriptorAddValueChangedHandler(hWidth, widget.get(), CountProc(), &calls));
  // The same callback and parameter are added again on purpose: the registry keeps both
  // registrations and does not merge duplicates.
  Y_ASSERT_OK(YPropertyDescriptorAddValueChangedHandler(hWidth, widget.get(), CountProc(), &calls));
  EXPECT_EQ(2, vtest::RefCount(widget.get()));  // one counted reference for the entry

  const YInt32 eight = 8;
  // Setting the property raises the change by itself, with no explicit call to the descriptor.
  // Both registrations run, so the list grows from 0 to 2.
  Y_ASSERT_OK(YObjectSetPropertyValueW(widget.get(), u"Width", YInt32TypeOf, 0, &eight, sizeof eight, 1, Y_TRUE));
  EXPECT_EQ(2u, calls.components.size());
  Y_ASSERT_OK(YObjectRaisePropertyChangedW(widget.get(), u"Label"));  // another property: no call
  EXPECT_EQ(2u, calls.components.size());

  // Removes just one of the two equal registrations. The raise below then adds a single call,
  // taking the total from 2 to 3.
  Y_ASSERT_OK(YPropertyDescriptorRemoveValueChangedHandler(hWidth, widget.get(), CountProc(), &calls));
  Y_ASSERT_OK(YObjectRaisePropertyChangedW(widget.get(), u"Width"));
  EXPECT_EQ(3u, calls.components.size());
  EXPECT_EQ(widget.get(), calls.components.back());
  Y_ASSERT_OK(YPropertyDescriptorRemoveValueChangedHandler(hWidth, widget.get(), CountProc(), &calls));
  // With the last registration gone the entry is dropped along with its reference, leaving only
  // the one held by widget. The raise that follows keeps the total at 3.
  EXPECT_EQ(1, vtest::RefCount(widget.get()));
  Y_ASSERT_OK(YObjectRaisePropertyChangedW(widget.get(), u"Width"));
  EXPECT_EQ(3u, calls.components.size());
}

TEST(PropertyDescriptorTest, NullComponentRegistersNothingAndDisposeDetaches) {
  Ref widget(NewObject(WidgetType::TypeOf));
  Calls calls;
  {
    // The inner scope ends the life of the descriptors while the widget and the calls object live
    // on.
    Properties properties;
    Y_ASSERT_OK(properties.OfObject(widget.get()));
    HYObject hWidth = properties.Find(u"Width");
    // A null component is accepted with success but stored nowhere, so raising the change for null
    // in the next call finds no callback to run.
    Y_ASSERT_OK(YPropertyDescriptorAddValueChangedHandler(hWidth, nullptr, CountProc(), &calls));
    Y_ASSERT_OK(YPropertyDescriptorOnValueChanged(hWidth, nullptr));
    EXPECT_TRUE(calls.components.empty());
    Y_ASSERT_OK(YPropertyDescriptorAddValueChangedHandler(hWidth, widget.get(), CountProc(), &calls));
    EXPECT_EQ(2, vtest::RefCount(widget.get()));
  }
  // The descriptors are gone: their handler left the component.
  EXPECT_EQ(1, vtest::RefCount(widget.get()));
  // A handler still attached to the widget would now reach a descriptor that no longer exists, so
  // this raise has to succeed without any call.
  Y_ASSERT_OK(YObjectRaisePropertyChangedW(widget.get(), u"Width"));
  EXPECT_TRUE(calls.components.empty());
}

YResult FailCall(HYObject, void*) { return Y_E_INVALID_OPERATION; }

TEST(PropertyDescriptorTest, FirstFailingCallbackStopsTheInvocation) {
  Ref widget(NewObject(WidgetType::TypeOf));
  Properties properties;
  Y_ASSERT_OK(properties.OfObject(widget.get()));
  HYObject hWidth = properties.Find(u"Width");
  Calls calls;
  // The order of the two registrations matters: callbacks run in the order they were added, so the
  // failing one must come first for the empty list below to show that CountCall was skipped.
  Y_ASSERT_OK(YPropertyDescriptorAddValueChangedHandler(hWidth, widget.get(),
                                                            reinterpret_cast<YCallbackProc>(FailCall), nullptr));
  Y_ASSERT_OK(YPropertyDescriptorAddValueChangedHandler(hWidth, widget.get(), CountProc(), &calls));
  // The result of the failing callback is passed on unchanged to the caller.
  EXPECT_EQ(Y_E_INVALID_OPERATION, YPropertyDescriptorOnValueChanged(hWidth, widget.get()));
  EXPECT_TRUE(calls.components.empty());
}

}  // namespace

namespace {

// A descriptor type that implements none of the class slots: each function
// reaches the base's and reports that it is not implemented.
constexpr YPropertyDescriptorTypeRecord MakeBareDescriptor() {
  // The empty braces leave the descriptor slots null, and only the object part is filled in. The
  // instance size equals the base's because the type adds no fields.
  YPropertyDescriptorTypeRecord record{};
  record.member.object = ycore::ObjectPart<YPropertyDescriptorTypeRecord>(YCoreModuleOf, {
      .name = u"DescBareDescriptor",
      .baseTypeOf = YPropertyDescriptorTypeOf,
      .baseInstanceSize = sizeof(YPropertyDescriptorData),
      .instanceSize = sizeof(YPropertyDescriptorData),
      .kind = Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT,
  });
  return record;
}
constexpr YPropertyDescriptorTypeRecord kBareDescriptorRecord = MakeBareDescriptor();
using BareDescriptorType = ytest::TestType<&kBareDescriptorRecord>;

TEST(PropertyDescriptorTest, SlotsADerivedTypeLacksAreNotImplemented) {
  Ref descriptor(NewObject(BareDescriptorType::TypeOf));
  // NewObject only records a failure and goes on, so the test stops here if there is no descriptor
  // to call.
  ASSERT_NE(nullptr, descriptor.get());
  Ref widget(NewObject(WidgetType::TypeOf));
  TypeHold int32Type(YInt32TypeOf);
  // Plain handles for the lambdas to capture by reference. They stay valid because the Ref and
  // TypeHold objects above live until the test ends.
  HYObject h = descriptor.get();
  HYObject hWidget = widget.get();
  HYType hInt32 = int32Type.get();
  YInt32 value = 0;
  struct Case {
    const char* name;
    std::function<YResult()> call;
  };
  // One entry per slot, so a slot added to the descriptor type needs a row here to be covered. The
  // out parameters are thrown away inside the lambdas, since a call that fails as expected returns
  // nothing to release.
  const std::vector<Case> cases = {
      {"GetComponentType", [&] { HYType t = nullptr; return YMemberDescriptorGetComponentType(h, &t); }},
      {"GetPropertyType", [&] { HYType t = nullptr; return YPropertyDescriptorGetPropertyType(h, &t); }},
      {"GetFormat", [&] { HYString s = nullptr; return YPropertyDescriptorGetFormat(h, &s); }},
      {"GetDefaultValue", [&] { HYObject o = nullptr; return YPropertyDescriptorGetDefaultValue(h, &o); }},
      {"GetMinValue", [&] { HYObject o = nullptr; return YPropertyDescriptorGetMinValue(h, &o); }},
      {"GetMaxValue", [&] { HYObject o = nullptr; return YPropertyDescriptorGetMaxValue(h, &o); }},
      {"GetStdValueCount", [&] { YInt32 n = 0; return YPropertyDescriptorGetStdValueCount(h, &n); }},
      {"GetStdValue", [&] { YNameValuePair pair{}; return YPropertyDescriptorGetStdValue(h, 0, &pair); }},
      {"GetValue",
       [&] { return YPropertyDescriptorGetValue(h, hWidget, hInt32, 0, &value, sizeof value, 1, nullptr); }},
      {"SetValue",
       [&] { return YPropertyDescriptorSetValue(h, hWidget, hInt32, 0, &value, sizeof value, 1, Y_TRUE); }},
      {"CanResetValue", [&] { YBoolean b = Y_FALSE; return YPropertyDescriptorCanResetValue(h, hWidget, &b); }},
      {"ResetValue", [&] { return YPropertyDescriptorResetValue(h, hWidget); }},
  };
  for (const Case& c : cases) {
    // Adds the slot's name to a failure message, as all cases share the same two checks.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Y_E_NOT_IMPLEMENTED, c.call());
    ytest::ExpectLastError(Y_E_NOT_IMPLEMENTED, nullptr, nullptr);
  }
  // The value-changed slots are the base's own.
  Y_EXPECT_OK(YPropertyDescriptorOnValueChanged(h, hWidget));
}

}  // namespace
