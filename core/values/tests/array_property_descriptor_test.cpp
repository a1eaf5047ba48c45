// Tests of the array property descriptor: element names, reads of matching
// and mismatching arrays, refused writes, and YValue's property listing.
#include "core/values/tests/value_support.h"
#include "core/values/values_private.h"
#include "testing/shared.h"

#include <string>
#include <vector>

namespace {

using vtest::Ref;
using vtest::TypeHold;

HYObject NewArray(const YInt32* pValues, YInt32 length, YAttributes attributes = 0) {
  TypeHold type(YInt32TypeOf);
  HYObject hArray = nullptr;
  Y_EXPECT_OK(YValueCreateEx(type.get(), yaArray | attributes, pValues, sizeof(YInt32) * length, length, Y_TRUE,
                                 &hArray));
  return hArray;
}

HYObject NewDescriptor(YInt32 index, YAttributes attributes = 0) {
  TypeHold type(YInt32TypeOf);
  HYObject hDescriptor = nullptr;
  Y_EXPECT_OK(YArrayPropertyDescriptorCreate(type.get(), attributes, index, &hDescriptor));
  return hDescriptor;
}

std::u16string NameOf(HYObject hDescriptor) {
  HYString hName = nullptr;
  Y_EXPECT_OK(YDescriptorGetName(hDescriptor, &hName));
  return ytest::TakeTextW(hName);
}

TEST(ArrayPropertyDescriptorTest, NamesAndCreationChecks) {
  Ref first(NewDescriptor(0));
  Ref twelfth(NewDescriptor(12));
  EXPECT_EQ(u"[0]", NameOf(first.get()));
  EXPECT_EQ(u"[12]", NameOf(twelfth.get()));
  TypeHold type(YInt32TypeOf);
  HYObject hDescriptor = reinterpret_cast<HYObject>(1);
  ycore::ErrorClearLast();
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YArrayPropertyDescriptorCreate(type.get(), 0, -1, &hDescriptor));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"index is less than zero", u"index");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YArrayPropertyDescriptorCreate(nullptr, 0, 0, &hDescriptor));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hType is NULL", u"hType");
  EXPECT_EQ(reinterpret_cast<HYObject>(1), hDescriptor);
  YNameValuePair pair{};
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YPropertyDescriptorGetStdValue(first.get(), 0, &pair));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"index is out of range", u"index");
}

TEST(ArrayPropertyDescriptorTest, ReadsMatchingElementsOnly) {
  const YInt32 values[] = {10, 20, 30, 40};
  Ref array(NewArray(values, 4));
  Ref third(NewDescriptor(3));
  YInt32 value = 0;
  Y_ASSERT_OK(YPropertyDescriptorGetValueByTypeOf(third.get(), array.get(), YInt32TypeOf, 0, &value,
                                                      sizeof value, 1, nullptr));
  EXPECT_EQ(40, value);
  HYString hText = nullptr;
  Y_ASSERT_OK(YPropertyDescriptorGetValueByTypeOf(third.get(), array.get(), YStringTypeOf, 0, &hText,
                                                      sizeof hText, 1, nullptr));
  EXPECT_EQ(u"40", ytest::TakeTextW(hText));

  // Beyond the length or with other attributes: the missing-value result.
  Ref beyond(NewDescriptor(4));
  Ref other(NewDescriptor(0, yaSignNeutral));
  TypeHold valueType(YValueTypeOf);
  HYObject hDirect = nullptr;
  const YResult missing = YCastValues(nullptr, 0, nullptr, 0, 0, Y_FALSE, nullptr, nullptr, nullptr, valueType.get(),
                                      0, &hDirect, sizeof hDirect, 1, nullptr, nullptr, nullptr, nullptr, Y_FALSE,
                                      nullptr);
  for (HYObject hDescriptor : {beyond.get(), other.get()}) {
    HYObject hMissing = nullptr;
    EXPECT_EQ(missing, YPropertyDescriptorGetBoxedValue(hDescriptor, array.get(), &hMissing));
    EXPECT_EQ(hDirect, hMissing);
  }
  HYObject hElement = nullptr;
  Y_ASSERT_OK(YPropertyDescriptorGetBoxedValue(third.get(), array.get(), &hElement));
  ASSERT_NE(nullptr, hElement);
  Y_ASSERT_OK(YValueGetInt32Value(hElement, 0, nullptr, &value));
  EXPECT_EQ(40, value);
  YObjectUnref(hElement);
  ycore::ErrorClearLast();
  HYObject hNotArray = nullptr;
  Y_ASSERT_OK(YValueCreateInt32(1, 0, &hNotArray));
  Ref single(hNotArray);
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YPropertyDescriptorGetValueByTypeOf(third.get(), hNotArray, YInt32TypeOf, 0, &value,
                                                                      sizeof value, 1, nullptr));
  ytest::ExpectLastError(Y_E_INVALID_ARGUMENT, u"The specified hComponent is not an YArray", nullptr);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YPropertyDescriptorResetValue(third.get(), nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hComponent is NULL", u"hComponent");
  YBoolean canReset = Y_TRUE;
  Y_ASSERT_OK(YPropertyDescriptorCanResetValue(third.get(), array.get(), &canReset));
  EXPECT_FALSE(canReset);
}

TEST(ArrayPropertyDescriptorTest, WritesAreRefusedAndChangeNothing) {
  const YInt32 values[] = {10, 20, 30, 40};
  Ref array(NewArray(values, 4));
  for (YInt32 index : {3, 9}) {
    Ref descriptor(NewDescriptor(index));
    YInt32 value = 99;
    ycore::ErrorClearLast();
    EXPECT_EQ(Y_E_INVALID_OPERATION, YPropertyDescriptorSetValueByTypeOf(descriptor.get(), array.get(), YInt32TypeOf,
                                                                         0, &value, sizeof value, 1, Y_TRUE));
    ytest::ExpectLastError(Y_E_INVALID_OPERATION, u"The specified property can not be written", nullptr);
  }
  EXPECT_EQ(40, static_cast<const YInt32*>(ycore::ValueOfUnchecked(array.get())->values)[3]);
}

TEST(ArrayPropertyDescriptorTest, ValuePropertiesListElementsOrContent) {
  const YInt32 values[] = {1, 2, 3};
  Ref array(NewArray(values, 3));
  HYObject* arh = nullptr;
  YInt32 count = 0;
  Y_ASSERT_OK(YTypeDescriptorGetObjectProperties(array.get(), &arh, &count));
  ASSERT_EQ(3, count);
  EXPECT_EQ(u"[2]", NameOf(arh[2]));
  YInt32 value = 0;
  Y_ASSERT_OK(YPropertyDescriptorGetValueByTypeOf(arh[1], array.get(), YInt32TypeOf, 0, &value, sizeof value, 1,
                                                      nullptr));
  EXPECT_EQ(2, value);
  YObjectFreeArray(arh, count);

  YIndexPair pair{4, 5};
  HYObject hBox = nullptr;
  Y_ASSERT_OK(YValueCreateByTypeOf(YIndexPairTypeOf, &pair, sizeof pair, Y_TRUE, 0, &hBox));
  Ref box(hBox);
  Y_ASSERT_OK(YTypeDescriptorGetObjectProperties(hBox, &arh, &count));
  ASSERT_EQ(2, count);
  EXPECT_EQ(u"Index2", NameOf(arh[1]));
  Y_ASSERT_OK(YPropertyDescriptorGetValueByTypeOf(arh[1], hBox, YInt32TypeOf, 0, &value, sizeof value, 1, nullptr));
  EXPECT_EQ(5, value);
  YObjectFreeArray(arh, count);
}

}  // namespace
