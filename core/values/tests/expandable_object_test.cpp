// Tests of expandable objects: bag properties beside declared ones, their
// listing as expandable property descriptors, copies and clones.
#include "core/values/tests/value_support.h"
#include "core/types/member_private.h"
#include "core/values/values_private.h"
#include "testing/shared.h"

#include <cstddef>
#include <string>
#include <vector>

namespace {

using vtest::Ref;
using ycore::MemberRow;

// The base data has to stay the first field. Width and AsBagOf below cast the same object pointer
// to this struct and to YExpandableObjectData, and both casts rely on the two starting at the same
// address.
struct InfoInstance {
  YExpandableObjectData base;
  YInt32 width;
};

// Ties the name Width to the struct field by its offset. Both test types point at this one table,
// so a new row also means raising memberCount in MakeInfo.
YMemberInfo kInfoMembers[] = {
    MemberRow(u"Width", YInt32TypeOf, offsetof(InfoInstance, width)).Public(),  // Width
};

// Starts from an ordinary object record and then replaces the base type and the record sizes, so
// that the type system treats the result as derived from the expandable object. The name is the
// only thing that differs between the records made here.
constexpr YExpandableObjectTypeRecord MakeInfo(const YWChar* name) {
  YExpandableObjectTypeRecord record{};
  record.object = ytest::ObjectRecord(name, sizeof(InfoInstance));
  record.object.common.baseTypeOf = YExpandableObjectTypeOf;
  record.object.common.baseSize = sizeof(YExpandableObjectTypeRecord);
  record.object.common.size = sizeof(YExpandableObjectTypeRecord);
  record.object.common.baseInstanceSize = sizeof(YExpandableObjectData);
  record.object.common.members = kInfoMembers;
  record.object.common.memberCount = 1;
  return record;
}
constexpr YExpandableObjectTypeRecord kInfoRecord = MakeInfo(u"TestInfo");
using InfoType = ytest::TestType<&kInfoRecord>;
// Same layout and members as TestInfo but a type of its own, which the copy test needs to show
// what passes between different types.
constexpr YExpandableObjectTypeRecord kOtherInfoRecord = MakeInfo(u"OtherTestInfo");
using OtherInfoType = ytest::TestType<&kOtherInfoRecord>;

// The caller owns the returned reference; the tests hand it to a Ref at once.
HYObject NewInfo(YTypeOfProc pTypeOf = InfoType::TypeOf) {
  HYObject hObject = nullptr;
  Y_EXPECT_OK(YObjectCreate(pTypeOf, &hObject));
  return hObject;
}

// Reads the field directly and not through the property lookup, which lets a test see whether a
// set went to the declared field or to the bag.
YInt32 Width(HYObject hObject) { return reinterpret_cast<InfoInstance*>(hObject)->width; }

YResult SetInt(HYObject hObject, const char16_t* szName, YInt32 value) {
  return YObjectSetPropertyValueW(hObject, szName, YInt32TypeOf, 0, &value, sizeof value, 1, Y_TRUE);
}

YResult GetInt(HYObject hObject, const char16_t* szName, YInt32* pValue) {
  return YObjectGetPropertyValueW(hObject, szName, YInt32TypeOf, 0, pValue, sizeof *pValue, 1, nullptr);
}

// Returns the handle stored in the object without adding a reference, so callers must not unref
// it. It is null as long as the object has no bag.
HYObject AsBagOf(HYObject hObject) { return reinterpret_cast<YExpandableObjectData*>(hObject)->properties; }

// Returns -1 for an object without a bag, to tell it from a bag with 0 entries.
YInt32 BagCount(HYObject hObject) {
  HYObject hBag = AsBagOf(hObject);
  YInt32 count = -1;
  if (hBag != nullptr) {
    Y_EXPECT_OK(YPropertyBagGetCount(hBag, &count));
  }
  return count;
}

struct Changes {
  std::vector<std::u16string> names;
};

// TakeTextW takes over the handle it is given, while hName still belongs to the notifying object.
// The name is therefore cloned first and only the clone is consumed.
YResult RecordChange(HYObject, HYString hName, void* pParam) {
  HYString hCopy = nullptr;
  YStringClone(hName, &hCopy);
  static_cast<Changes*>(pParam)->names.push_back(ytest::TakeTextW(hCopy));
  return Y_OK;
}

// Adding and removing a handler both get their pointer from here, so the two calls name the same
// callback.
YCallbackProc RecordProc() { return reinterpret_cast<YCallbackProc>(RecordChange); }

// Names and attributes are appended in listing order, so with an empty vector the attributes at
// index i belong to the name at index i. The array and the descriptors in it are released together
// by the final call.
std::vector<std::u16string> DescriptorNames(HYObject hObject, std::vector<YAttributes>* pAttributes = nullptr) {
  HYObject* arh = nullptr;
  YInt32 count = 0;
  Y_EXPECT_OK(YTypeDescriptorGetObjectProperties(hObject, &arh, &count));
  std::vector<std::u16string> names;
  for (YInt32 i = 0; i < count; ++i) {
    HYString hName = nullptr;
    Y_EXPECT_OK(YDescriptorGetName(arh[i], &hName));
    names.push_back(ytest::TakeTextW(hName));
    YAttributes attributes = 0;
    Y_EXPECT_OK(YDescriptorGetAttributes(arh[i], &attributes));
    if (pAttributes != nullptr) pAttributes->push_back(attributes);
  }
  YObjectFreeArray(arh, count);
  return names;
}

// Follows one property through both stores. A new object has no bag; setting Quality creates it,
// with one entry and one notification, and the stored 80 can then be read as a number or as the
// text "80".
TEST(ExpandableObjectTest, UndeclaredNameExtendsTheObject) {
  Ref info(NewInfo());
  EXPECT_EQ(nullptr, AsBagOf(info.get()));
  Changes changes;
  Y_ASSERT_OK(YObjectAddPropertyChangedHandler(info.get(), RecordProc(), &changes));
  Y_ASSERT_OK(SetInt(info.get(), u"Quality", 80));
  ASSERT_NE(nullptr, AsBagOf(info.get()));
  EXPECT_EQ(1, BagCount(info.get()));
  EXPECT_EQ((std::vector<std::u16string>{u"Quality"}), changes.names);
  YInt32 value = 0;
  Y_ASSERT_OK(GetInt(info.get(), u"Quality", &value));
  EXPECT_EQ(80, value);
  HYString hText = nullptr;
  Y_ASSERT_OK(YObjectGetPropertyValueW(info.get(), u"Quality", YStringTypeOf, 0, &hText, sizeof hText, 1, nullptr));
  EXPECT_EQ(u"80", ytest::TakeTextW(hText));

  // Declared names stay declared until the bag holds them.
  Y_ASSERT_OK(SetInt(info.get(), u"Width", 3));
  EXPECT_EQ(3, Width(info.get()));
  EXPECT_EQ(1, BagCount(info.get()));
  HYObject hBoxed = nullptr;
  Y_ASSERT_OK(YValueCreateInt32(9, 0, &hBoxed));
  // Puts Width into the bag directly, past the object. From here on the bag entry hides the
  // declared property: setting 11 goes to the bag, a read by name returns 11, and the field keeps
  // its 3.
  Y_ASSERT_OK(YPropertyBagSetW(AsBagOf(info.get()), u"Width", hBoxed));
  YObjectUnref(hBoxed);
  Y_ASSERT_OK(SetInt(info.get(), u"Width", 11));
  EXPECT_EQ(3, Width(info.get()));
  Y_ASSERT_OK(GetInt(info.get(), u"Width", &value));
  EXPECT_EQ(11, value);
  // The handler holds a pointer to changes, a local declared after info and so destroyed before
  // it. Removing the handler first keeps the object from outliving what it points to.
  Y_EXPECT_OK(YObjectRemovePropertyChangedHandler(info.get(), RecordProc(), &changes));
}

// A bag entry has no default to go back to, so the reset fails and the 80 stays. Width on the same
// object can still be reset, which shows that the refusal depends on where the property lives.
TEST(ExpandableObjectTest, ResetOfBagEntryIsRefused) {
  Ref info(NewInfo());
  Y_ASSERT_OK(SetInt(info.get(), u"Quality", 80));
  ycore::ErrorClearLast();
  EXPECT_EQ(Y_E_INVALID_OPERATION, YObjectResetPropertyValueW(info.get(), u"Quality"));
  ytest::ExpectLastError(Y_E_INVALID_OPERATION, u"The specified property can not be reset", nullptr);
  YInt32 value = 0;
  Y_ASSERT_OK(GetInt(info.get(), u"Quality", &value));
  EXPECT_EQ(80, value);
  Y_EXPECT_OK(YObjectResetPropertyValueW(info.get(), u"Width"));  // declared: the type's reset
}

TEST(ExpandableObjectTest, ListingEndsWithBagEntries) {
  Ref info(NewInfo());
  EXPECT_EQ((std::vector<std::u16string>{u"Properties", u"Width"}), DescriptorNames(info.get()));
  Y_ASSERT_OK(SetInt(info.get(), u"Zeta", 1));
  // Alpha is added after Zeta and must also be listed after it, which shows that bag entries keep
  // the order of insertion and are not sorted.
  Y_ASSERT_OK(SetInt(info.get(), u"Alpha", 2));
  std::vector<YAttributes> attributes;
  EXPECT_EQ((std::vector<std::u16string>{u"Properties", u"Width", u"Zeta", u"Alpha"}),
            DescriptorNames(info.get(), &attributes));
  EXPECT_EQ(0u, attributes[2]);
  EXPECT_EQ(0u, attributes[3]);
}

TEST(ExpandableObjectTest, PropertyDescriptorOfABagEntry) {
  Ref info(NewInfo());
  Y_ASSERT_OK(SetInt(info.get(), u"Quality", 5));
  HYString hKey = vtest::NewText(u"Quality");
  HYObject hDescriptor = nullptr;
  // The descriptor is made from the name alone. It belongs to no object and looks the entry up in
  // whichever component is passed to each call.
  Y_ASSERT_OK(YExpandablePropertyDescriptorCreate(hKey, &hDescriptor));
  // The key is released before the descriptor is first used, so the descriptor must not depend on
  // this reference.
  YStringUnref(hKey);
  Ref descriptor(hDescriptor);
  YInt32 value = 0;
  Y_ASSERT_OK(YPropertyDescriptorGetValueByTypeOf(hDescriptor, info.get(), YInt32TypeOf, 0, &value, sizeof value,
                                                      1, nullptr));
  EXPECT_EQ(5, value);
  Changes changes;
  Y_ASSERT_OK(YObjectAddPropertyChangedHandler(info.get(), RecordProc(), &changes));
  value = 6;
  Y_ASSERT_OK(YPropertyDescriptorSetValueByTypeOf(hDescriptor, info.get(), YInt32TypeOf, 0, &value, sizeof value,
                                                      1, Y_TRUE));
  EXPECT_EQ((std::vector<std::u16string>{u"Quality"}), changes.names);
  Y_ASSERT_OK(GetInt(info.get(), u"Quality", &value));
  EXPECT_EQ(6, value);
  YBoolean canReset = Y_TRUE;
  Y_ASSERT_OK(YPropertyDescriptorCanResetValue(hDescriptor, info.get(), &canReset));
  EXPECT_FALSE(canReset);
  EXPECT_EQ(Y_E_INVALID_OPERATION, YPropertyDescriptorResetValue(hDescriptor, info.get()));
  HYType hType = nullptr;
  Y_ASSERT_OK(YPropertyDescriptorGetPropertyType(hDescriptor, &hType));
  // A bag entry reports the general value type and not Int32, although the entry holds a number.
  // The type handle came with a reference, given back two lines below.
  vtest::TypeHold valueType(YValueTypeOf);
  EXPECT_EQ(valueType.get(), hType);
  YObjectUnref(ycore::TypeAsObject(hType));
  YNameValuePair pair{};
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YPropertyDescriptorGetStdValue(hDescriptor, 0, &pair));

  // After the entry is removed the descriptor reports the missing key.
  Y_ASSERT_OK(YPropertyBagRemoveW(AsBagOf(info.get()), u"Quality", nullptr));
  ycore::ErrorClearLast();
  // The same descriptor worked a moment ago; since it looks the key up on each call, removing the
  // entry shows at once as a missing key.
  EXPECT_EQ(Y_E_KEY_NOT_FOUND, YPropertyDescriptorGetValueByTypeOf(hDescriptor, info.get(), YInt32TypeOf, 0, &value,
                                                                   sizeof value, 1, nullptr));
  ytest::ExpectLastError(Y_E_KEY_NOT_FOUND, u"Property with the specified key is not found in the YPropertyBag",
                         nullptr);

  // Components that are not expandable.
  HYObject hBag = nullptr;
  // Even a property bag on its own is refused as a component: the descriptor wants the object that
  // holds a bag, not the bag.
  Y_ASSERT_OK(YPropertyBagCreate(&hBag));
  Ref bag(hBag);
  ycore::ErrorClearLast();
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YPropertyDescriptorGetValueByTypeOf(hDescriptor, hBag, YInt32TypeOf, 0, &value,
                                                                      sizeof value, 1, nullptr));
  ytest::ExpectLastError(Y_E_INVALID_ARGUMENT, u"The specified hComponent is not an YExpandableObject", nullptr);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YPropertyDescriptorGetValueByTypeOf(hDescriptor, nullptr, YInt32TypeOf, 0, &value,
                                                                   sizeof value, 1, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hComponent is NULL", u"hComponent");
}

// Between different types only the bag entries travel. Width stays 0 in the target although both
// types declare it, while Quality arrives with 70 in a bag of the target's own.
TEST(ExpandableObjectTest, CopyFromOtherTypeCopiesBagEntriesByName) {
  Ref source(NewInfo());
  Y_ASSERT_OK(SetInt(source.get(), u"Width", 4));
  Y_ASSERT_OK(SetInt(source.get(), u"Quality", 70));
  Ref target(NewInfo(OtherInfoType::TypeOf));
  Y_ASSERT_OK(YExpandableObjectCopyFrom(target.get(), source.get()));
  EXPECT_EQ(0, Width(target.get()));  // declared properties are not copied
  YInt32 value = 0;
  Y_ASSERT_OK(GetInt(target.get(), u"Quality", &value));
  EXPECT_EQ(70, value);
  EXPECT_NE(AsBagOf(source.get()), AsBagOf(target.get()));
}

// Cloning keeps the type, so the declared Width is copied here, unlike in the copy between types.
// The bag is new but its values are not: both bags return the same value handle, and each returned
// handle is a reference of its own to release.
TEST(ExpandableObjectTest, CloneHasItsOwnBagSharingValues) {
  Ref source(NewInfo());
  Y_ASSERT_OK(SetInt(source.get(), u"Width", 4));
  Y_ASSERT_OK(SetInt(source.get(), u"Quality", 70));
  HYObject hClone = nullptr;
  Y_ASSERT_OK(YObjectClone(source.get(), &hClone));
  Ref clone(hClone);
  EXPECT_EQ(4, Width(hClone));
  ASSERT_NE(nullptr, AsBagOf(hClone));
  EXPECT_NE(AsBagOf(source.get()), AsBagOf(hClone));
  HYObject hValue1 = nullptr;
  HYObject hValue2 = nullptr;
  Y_ASSERT_OK(YPropertyBagGetValueAt(AsBagOf(source.get()), 0, &hValue1));
  Y_ASSERT_OK(YPropertyBagGetValueAt(AsBagOf(hClone), 0, &hValue2));
  EXPECT_EQ(hValue1, hValue2);
  YObjectUnref(hValue1);
  YObjectUnref(hValue2);
}

TEST(ExpandableObjectTest, BagGetterAndApplyingABag) {
  Ref info(NewInfo());
  HYObject hBag = nullptr;
  Y_ASSERT_OK(YExpandableObjectGetPropertyBag(info.get(), &hBag));
  EXPECT_EQ(AsBagOf(info.get()), hBag);
  // The getter hands out the object's own bag with an added reference, which has to be given back;
  // AsBagOf adds none.
  YObjectUnref(hBag);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YExpandableObjectEnsureProperties(nullptr));
  HYObject hParsed = nullptr;
  Y_ASSERT_OK(YPropertyBagParseCharsW(u"Width=12;Note=hello", nullptr, &hParsed));
  Ref parsed(hParsed);
  // Applying the bag sets each entry by name on the target. The text "12" is converted and lands
  // in the declared field, while Note, which the type does not declare, becomes an extra property.
  Y_ASSERT_OK(YPropertyBagApplyTo(hParsed, info.get()));
  EXPECT_EQ(12, Width(info.get()));
  HYString hNote = nullptr;
  Y_ASSERT_OK(YObjectGetPropertyValueW(info.get(), u"Note", YStringTypeOf, 0, &hNote, sizeof hNote, 1, nullptr));
  EXPECT_EQ(u"hello", ytest::TakeTextW(hNote));
}

}  // namespace
