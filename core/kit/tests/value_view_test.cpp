// The kit's view of a boxed value or array: the stored type, attributes,
// values, size and length as the value holds them, read in place, without a
// reference taken on the value or its type.
#include "core/kit/value_view.h"

#include "core/module_kit.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

struct ViewCase {
  const char* name;
  YResult (*make)(HYObject* phValue);
  YTypeCode typeCode;
  bool isArray;
  YInt32 length;
  std::vector<YUInt8> bytes;
};

const YUInt8 kThree[] = {1, 2, 3};

const ViewCase kCases[] = {
    {"a single Int32", [](HYObject* ph) { return YValueCreateInt32(0x01020304, 0, ph); }, ytcInt32, false, 1,
     {0x04, 0x03, 0x02, 0x01}},
    {"a UInt8 array", [](HYObject* ph) { return YArrayCreateUInt8(kThree, 3, 0, ph); }, ytcByte, true, 3, {1, 2, 3}},
    {"an empty UInt8 array", [](HYObject* ph) { return YArrayCreateUInt8(nullptr, 0, 0, ph); }, ytcByte, true, 0, {}},
};

TEST(ValueView, ShowsWhatTheValueStoresInPlace) {
  for (const ViewCase& c : kCases) {
    SCOPED_TRACE(c.name);
    HYObject hValue = nullptr;
    Y_ASSERT_OK(c.make(&hValue));
    const ycore::ValueView view = ycore::ViewValueUnchecked(hValue);
    ASSERT_NE(view.hType, nullptr);
    EXPECT_EQ(view.hType->typeCode, c.typeCode);
    EXPECT_EQ((view.attributes & yaArray) != 0, c.isArray);
    EXPECT_EQ(view.length, c.length);
    ASSERT_EQ(view.size, c.bytes.size());
    // The public accessors agree, and the values are the value's own memory.
    HYType hType = nullptr;
    Y_ASSERT_OK(YValueGetType(hValue, &hType));
    EXPECT_EQ(view.hType, hType);
    YObjectUnref(ycore::TypeAsObject(hType));
    YAttributes attributes = 0;
    Y_ASSERT_OK(YValueGetAttributes(hValue, &attributes));
    EXPECT_EQ(view.attributes, attributes);
    void* pValues = nullptr;
    Y_ASSERT_OK(YValueGetPtr(hValue, &pValues));
    EXPECT_EQ(view.pValues, pValues);
    if (!c.bytes.empty()) {
      EXPECT_EQ(std::memcmp(view.pValues, c.bytes.data(), c.bytes.size()), 0);
    }
    // The view took no reference: one release frees the value.
    YObjectUnref(hValue);
  }
}

}  // namespace
