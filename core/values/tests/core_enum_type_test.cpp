// Tests of the core's enums registered as types: their records over YInt32,
// value-name prefixes and value tables, and the YTls handle type.
#include "core/values.h"

#include "core/runtime/tests/test_support.h"
#include "core/types/types_private.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Expected record of one enum. The count is of table entries, not of the value range: YMemoryType
// has 7 entries yet ends at value 15.
struct EnumCase {
  YTypeOfProc typeOf;
  YTypeDefineProc define;
  const char16_t* name;
  const char16_t* prefix;
  bool flags;
  YInt32 count;
  const char16_t* firstName;
  YInt64 firstValue;
  const char16_t* lastName;
  YInt64 lastValue;
};

TEST(CoreEnumType, Records) {
  const EnumCase kCases[] = {
      {YTypeCodeTypeOf, YTypeCodeDefineType, u"YTypeCode", u"YTC", false, 29, u"None", 0, u"Buffer", 29},
      {YMemoryTypeTypeOf, YMemoryTypeDefineType, u"YMemoryType", u"YMMT", false, 7, u"None", 0, u"Custom", 15},
      {YModuleOptionsTypeOf, YModuleOptionsDefineType, u"YModuleOptions", u"YMO", true, 7, u"None", 0, u"Exe", 64},
      {YEncodingTypeOf, YEncodingDefineType, u"YEncoding", u"YE", false, 8, u"Default", 0, u"Utf32LE", 7},
  };
  for (const EnumCase& c : kCases) {
    SCOPED_TRACE(ytest::Narrow(c.name));
    HYType hType = nullptr;
    Y_ASSERT_OK(c.typeOf(&hType));
    EXPECT_EQ(std::u16string(c.name), ytest::Text(hType->name));
    EXPECT_EQ(std::u16string(c.prefix), ytest::Text(hType->valueNamePrefix));
    EXPECT_EQ(Y_TYPE_KIND_BASIC | Y_TYPE_KIND_ENUM | Y_TYPE_KIND_PUBLIC, hType->kind);
    EXPECT_EQ(ytcOther, hType->typeCode);
    EXPECT_EQ(4u, hType->instanceSize);
    ASSERT_NE(nullptr, hType->baseType);
    EXPECT_EQ(ytcInt32, hType->baseType->typeCode);
    EXPECT_TRUE(hType->isEquatable && hType->isComparable && hType->isParsable);
    // An enum's type handle points to a larger record that can be viewed as YEnumTypeRecord. This
    // cast is valid only for enum types, whose kind was checked above.
    const auto* pEnum = reinterpret_cast<const YEnumTypeRecord*>(hType);
    EXPECT_TRUE(pEnum->isSignNeutral);
    EXPECT_EQ(c.flags, pEnum->isFlagsEnum != 0);
    // This has to be an ASSERT, because the count is used below to index the last entry.
    ASSERT_EQ(c.count, pEnum->valueCount);
    EXPECT_EQ(std::u16string(c.firstName), ytest::Text(pEnum->values[0].name));
    EXPECT_EQ(c.firstValue, pEnum->values[0].value);
    EXPECT_EQ(std::u16string(c.lastName), ytest::Text(pEnum->values[c.count - 1].name));
    EXPECT_EQ(c.lastValue, pEnum->values[c.count - 1].value);
    // pEnum is the same record as hType, not a copy, so the reference is dropped only after the
    // last read through either.
    YObjectUnref(ycore::TypeAsObject(hType));
    EXPECT_EQ(Y_E_ARGUMENT_NULL, c.define(nullptr));
    ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"ppType is NULL", u"ppType");
  }
}

// The type-code table keeps DateTime before TimeSpan and has no name for 22.
TEST(CoreEnumType, TypeCodeOrder) {
  HYType hType = nullptr;
  Y_ASSERT_OK(YTypeCodeTypeOf(&hType));
  const auto* pEnum = reinterpret_cast<const YEnumTypeRecord*>(hType);
  // Position and value part company at the gap: the table has 29 entries, so its last index is 28,
  // while the last value is 29. Code that needs a name must search by value instead of indexing
  // with it.
  EXPECT_EQ(std::u16string(u"DateTime"), ytest::Text(pEnum->values[22].name));
  EXPECT_EQ(ytcDateTime, pEnum->values[22].value);
  EXPECT_EQ(std::u16string(u"TimeSpan"), ytest::Text(pEnum->values[23].name));
  for (YInt32 i = 0; i < pEnum->valueCount; ++i) EXPECT_NE(ytcArray, pEnum->values[i].value);
  YObjectUnref(ycore::TypeAsObject(hType));
}

TEST(CoreEnumType, TlsHandleType) {
  HYType hType = nullptr;
  Y_ASSERT_OK(YTlsTypeOf(&hType));
  EXPECT_EQ(std::u16string(u"YTls"), ytest::Text(hType->name));
  // A handle type carries neither the basic nor the enum kind flag.
  EXPECT_EQ(Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_PUBLIC, hType->kind);
  YSizeType valueSize = 0;
  Y_EXPECT_OK(YTypeGetValueSize(hType, &valueSize));
  // A value of this type is the handle itself, so its size is that of the handle and not of the
  // object behind it.
  EXPECT_EQ(sizeof(HYTls), valueSize);
  YObjectUnref(ycore::TypeAsObject(hType));
}

}  // namespace
