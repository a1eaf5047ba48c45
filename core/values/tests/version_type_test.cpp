// Tests of YVersion and YVersionRange (texts, range tests, slots and their
// records over YUInt16 and YUInt32), and of the YTypes and YHandle records.
#include "core/values.h"

#include "core/runtime/tests/test_support.h"
#include "core/types/types_private.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ytest::TakeResultA;
using ytest::ExpectLastError;
using ytest::ExpectNoLastError;

// A version keeps its major number in the high byte and its minor in the low byte, both shown in
// decimal: 0x0A00 is "10.0". A range packs the lower bound into the high 16 bits and the upper
// into the low 16, and prints a single version when both are equal, as 0x04010401 does.
TEST(VersionType, Texts) {
  HYString h = nullptr;
  EXPECT_EQ("4.1", TakeResultA(YVersionToString(0x0401, nullptr, &h), h));
  EXPECT_EQ("10.0", TakeResultA(YVersionToStringA(0x0A00, "ignored", &h), h));
  EXPECT_EQ("255.255", TakeResultA(YVersionToStringW(0xFFFF, nullptr, &h), h));
  EXPECT_EQ("4.1", TakeResultA(YVersionRangeToString(0x04010401u, nullptr, &h), h));
  EXPECT_EQ("1.0-4.5", TakeResultA(YVersionRangeToStringA(0x01000405u, nullptr, &h), h));
  EXPECT_EQ("0.0", TakeResultA(YVersionRangeToStringW(0, u"", &h), h));
  const YVersion version = 0x0203;
  EXPECT_EQ("2.3", TakeResultA(YVersionValueToString(&version, 2, nullptr, &h), h));
  const YVersionRange range = 0x01000200u;
  EXPECT_EQ("1.0-2.0", TakeResultA(YVersionRangeValueToString(&range, 4, nullptr, &h), h));
  // The value forms take a raw pointer with a size, and the size must match the type exactly: 2
  // bytes for a version, so 4 is refused.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YVersionValueToString(&version, 4, nullptr, &h));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"valueSize is invalid", u"valueSize");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YVersionRangeValueToString(nullptr, 4, nullptr, &h));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
}

// One row of the table below, filled by position, so the order of the fields matters. The
// containment flag is one-way, asking whether range encloses other, and the intersection is 0 when
// the two do not meet.
struct RangeCase {
  YVersionRange range;
  YVersionRange other;
  bool containsRange;
  bool intersects;
  YVersionRange intersection;
};

TEST(VersionType, RangeTests) {
  const RangeCase kCases[] = {
      {0x01000200u, 0x03000400u, false, false, 0},
      {0x01000300u, 0x02000400u, false, true, 0x02000300u},
      {0x01000300u, 0x03000400u, false, true, 0x03000300u},  // one shared bound
      {0x01000405u, 0x02000300u, true, true, 0x02000300u},
      {0x02000300u, 0x02000300u, true, true, 0x02000300u},
  };
  for (const RangeCase& c : kCases) {
    EXPECT_EQ(c.containsRange, YVersionRangeContainsRange(c.range, c.other) != 0) << std::hex << c.range;
    // Intersecting must not depend on the order of the arguments, so it is asked both ways round.
    // Containment is asked one way only, since 1.0-4.5 encloses 2.0-3.0 but not the reverse.
    EXPECT_EQ(c.intersects, YVersionRangeIntersectsWith(c.range, c.other) != 0) << std::hex << c.range;
    EXPECT_EQ(c.intersects, YVersionRangeIntersectsWith(c.other, c.range) != 0) << std::hex << c.range;
    EXPECT_EQ(c.intersection, YVersionRangeIntersect(c.range, c.other)) << std::hex << c.range;
  }
  // Both bounds belong to the range 1.0-4.5. The two refusals are the nearest neighbours outside:
  // 4.6 just above, and 0x00FF, which is 0.255, just below 1.0.
  EXPECT_TRUE(YVersionRangeContains(0x01000405u, 0x0405));
  EXPECT_TRUE(YVersionRangeContains(0x01000405u, 0x0100));
  EXPECT_FALSE(YVersionRangeContains(0x01000405u, 0x0406));
  EXPECT_FALSE(YVersionRangeContains(0x01000405u, 0x00FF));
}

// The pair 1.255 and 2.0 is adjacent as numbers, 0x01FF and 0x0200, so the major part must
// outweigh even the largest minor. The slot's sign is the reverse of the usual one: 1 when the
// first value is the smaller.
TEST(VersionType, Slots) {
  const YVersion older = 0x01FF;  // 1.255
  const YVersion newer = 0x0200;  // 2.0
  YInt32 order = 0;
  Y_EXPECT_OK(YVersionCompareValues(&older, 2, &newer, 2, &order));
  EXPECT_EQ(1, order);  // the first is the smaller
  Y_EXPECT_OK(YVersionCompareValues(&newer, 2, &older, 2, &order));
  EXPECT_EQ(-1, order);
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YVersionCompareValues(&newer, 2, &older, 4, &order));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"value2Size is invalid", u"value2Size");
  YInt32 hash = 0;
  Y_EXPECT_OK(YVersionGetValueHashCode(&newer, 2, &hash));
  EXPECT_EQ(0x0200, hash);
  // The top bit is set, so the hash, which is the plain 32-bit pattern, comes out as a negative
  // YInt32.
  const YVersionRange range = 0xFFFF0001u;
  Y_EXPECT_OK(YVersionRangeGetValueHashCode(&range, 4, &hash));
  EXPECT_EQ(static_cast<YInt32>(0xFFFF0001u), hash);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YVersionRangeGetValueHashCode(&range, 4, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pResult is NULL", u"pResult");
}

// Each TypeOf call hands over a reference, so hType is released before it is reused for the next
// type.
TEST(VersionType, Records) {
  HYType hType = nullptr;
  Y_ASSERT_OK(YVersionTypeOf(&hType));
  EXPECT_EQ(std::u16string(u"YVersion"), ytest::Text(hType->name));
  ASSERT_NE(nullptr, hType->baseType);
  EXPECT_EQ(ytcUInt16, hType->baseType->typeCode);
  EXPECT_EQ(2u, hType->instanceSize);
  EXPECT_TRUE(hType->isEquatable && hType->isComparable);
  EXPECT_FALSE(hType->isParsable);
  EXPECT_TRUE(reinterpret_cast<const YBasicTypeRecord*>(hType)->isSignNeutral);
  EXPECT_EQ(YVersionCompareValues, hType->CompareValues);
  YObjectUnref(ycore::TypeAsObject(hType));

  Y_ASSERT_OK(YVersionRangeTypeOf(&hType));
  EXPECT_EQ(ytcUInt32, hType->baseType->typeCode);
  EXPECT_EQ(4u, hType->instanceSize);
  EXPECT_TRUE(hType->isEquatable);
  // Ranges have equality but no order, so the flag is false and the compare slot stays NULL. Code
  // that sorts values must look at the flag before it calls the slot.
  EXPECT_FALSE(hType->isComparable);
  EXPECT_EQ(nullptr, hType->CompareValues);
  // Equality of two ranges is byte-wise.
  const YVersionRange a = 0x01000200u;
  const YVersionRange b = 0x01000200u;
  YBoolean equal = Y_FALSE;
  Y_EXPECT_OK(YTypeEqualsValues(hType, &a, 4, &b, 4, &equal));
  EXPECT_TRUE(equal);
  YObjectUnref(ycore::TypeAsObject(hType));

  Y_ASSERT_OK(YTypesTypeOf(&hType));
  EXPECT_EQ(std::u16string(u"YTypes"), ytest::Text(hType->name));
  EXPECT_EQ(Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT | Y_TYPE_KIND_PUBLIC, hType->kind);
  EXPECT_TRUE(ycore::ObjectRecord(hType)->isStatic);
  EXPECT_NE(nullptr, ycore::ObjectRecord(hType)->slots.ToString);  // from YObject
  YObjectUnref(ycore::TypeAsObject(hType));

  Y_ASSERT_OK(YHandleTypeOf(&hType));
  EXPECT_EQ(std::u16string(u"YHandle"), ytest::Text(hType->name));
  EXPECT_EQ(Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_PUBLIC, hType->kind);
  EXPECT_EQ(8u, hType->instanceSize);
  // Unlike YTypes, this type has neither the object kind nor a base type: it is a bare 8-byte
  // handle, so nothing is inherited from YObject.
  EXPECT_EQ(nullptr, hType->baseType);
  YObjectUnref(ycore::TypeAsObject(hType));
  ExpectNoLastError();
}

}  // namespace
