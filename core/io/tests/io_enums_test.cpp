// Tests of the I/O enumerations: their validity tests, the byte-order
// helpers, their records as enum types (names printed and parsed back, the
// flags types with their non-flags twins) and the static type YIOTypes.
#include "core/io.h"

#include "core/runtime/tests/test_support.h"
#include "core/types/types_private.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Table-driven checks in which most rows carry the YTypeOfProc of an enum type. A test calls it
// for a type handle, compares the handle's record or its text conversions with the row, then gives
// the handle back through YObjectUnref. ValueText is the printing half of the conversion checks;
// parsing goes the other way in the same loop, so both directions must agree on one name. The
// validity and byte-order tests need no type handle and work on plain values.
std::u16string ValueText(HYType hType, YInt32 value) {
  HYString hText = nullptr;
  Y_EXPECT_OK(YTypeValueToString(hType, &value, sizeof value, nullptr, &hText));
  return ytest::TakeTextW(hText);
}

TEST(IoEnums, ValidityTests) {
  // One number is put to all five predicates, because the ranges differ: 0 is a valid share mode
  // but no file mode or access, and 4 is a file mode but neither an access nor a share value.
  struct Case {
    YInt32 value;
    bool byteOrder, seekOrigin, fileMode, fileAccess, fileShare;
  };
  const Case kCases[] = {
      {-1, false, false, false, false, false},  // large when taken as unsigned
      {0, true, true, false, false, true},
      {1, true, true, true, true, true},
      {2, false, true, true, true, true},
      {3, false, false, true, true, true},
      {4, false, false, true, false, false},
      {5, false, false, true, false, false},  // bit 1 set but not below 4
      {6, false, false, true, false, false},
      {7, false, false, false, false, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.value);
    // Comparing with 0 first turns the library's boolean into a bool, so that any nonzero answer
    // counts as true.
    EXPECT_EQ(c.byteOrder, YByteOrderIsValid(static_cast<YByteOrder>(c.value)) != 0);
    EXPECT_EQ(c.seekOrigin, YSeekOriginIsValid(static_cast<YSeekOrigin>(c.value)) != 0);
    EXPECT_EQ(c.fileMode, YFileModeIsValid(static_cast<YFileMode>(c.value)) != 0);
    EXPECT_EQ(c.fileAccess, YFileAccessIsValid(static_cast<YFileAccess>(c.value)) != 0);
    EXPECT_EQ(c.fileShare, YFileShareIsValid(static_cast<YFileShare>(c.value)) != 0);
  }
}

TEST(IoEnums, ByteOrder) {
  // Holds on little-endian machines only; the two swap expectations below depend on the same fact.
  EXPECT_EQ(yboLittleEndian, YByteOrderGetMachine());
  EXPECT_FALSE(YByteOrderNeedsSwap(yboLittleEndian));
  EXPECT_TRUE(YByteOrderNeedsSwap(yboBigEndian));
}

// What one enum record must hold. The field alternative is the type function of the non-flags
// twin, or nullptr where the record must list none.
struct EnumCase {
  YTypeOfProc typeOf;
  YTypeDefineProc define;
  const char16_t* name;
  const char16_t* prefix;
  bool flags;
  YInt32 count;
  YTypeOfProc alternative;
};

TEST(IoEnums, Records) {
  const EnumCase kCases[] = {
      {YByteOrderTypeOf, YByteOrderDefineType, u"YByteOrder", u"YBO", false, 2, nullptr},
      {YSeekOriginTypeOf, YSeekOriginDefineType, u"YSeekOrigin", u"YSO", false, 3, nullptr},
      {YFileModeTypeOf, YFileModeDefineType, u"YFileMode", u"YFM", false, 6, nullptr},
      {YFileAccessTypeOf, YFileAccessDefineType, u"YFileAccess", u"YFA", true, 3, YFileAccessAlternativeTypeOf},
      {YFileAccessAlternativeTypeOf, YFileAccessAlternativeDefineType, u"YFileAccess", u"YFA", false, 3, nullptr},
      {YFileShareTypeOf, YFileShareDefineType, u"YFileShare", u"YFS", true, 4, YFileShareAlternativeTypeOf},
      {YFileShareAlternativeTypeOf, YFileShareAlternativeDefineType, u"YFileShare", u"YFS", false, 4, nullptr},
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
    // An ASSERT, since the next line reads through the pointer.
    ASSERT_NE(nullptr, hType->baseType);
    EXPECT_EQ(ytcInt32, hType->baseType->typeCode);
    // The enum fields lie beyond the common type part, so the handle is viewed as the larger
    // record.
    const auto* pEnum = reinterpret_cast<const YEnumTypeRecord*>(hType);
    EXPECT_EQ(c.flags, pEnum->isFlagsEnum != 0);
    EXPECT_EQ(c.count, pEnum->valueCount);
    if (c.alternative == nullptr) {
      EXPECT_EQ(0, pEnum->alternativeCount);
    } else {
      // The count must be exactly 1 before element 0 is read. The entry is compared as a function
      // pointer, not as a type handle.
      ASSERT_EQ(1, pEnum->alternativeCount);
      EXPECT_EQ(c.alternative, pEnum->alternatives[0]);
    }
    YObjectUnref(ycore::TypeAsObject(hType));
    EXPECT_EQ(Y_E_ARGUMENT_NULL, c.define(nullptr));
    ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"ppType is NULL", u"ppType");
  }
}

// The twins are separate records with tables of their own.
TEST(IoEnums, TwinsAreSeparateTypes) {
  // Both references are held until the comparisons are done. The value tables are compared by
  // address, so equal contents in two tables still pass.
  HYType hFlags = nullptr, hTwin = nullptr;
  Y_ASSERT_OK(YFileShareTypeOf(&hFlags));
  Y_ASSERT_OK(YFileShareAlternativeTypeOf(&hTwin));
  EXPECT_NE(hFlags, hTwin);
  EXPECT_NE(reinterpret_cast<const YEnumTypeRecord*>(hFlags)->values,
            reinterpret_cast<const YEnumTypeRecord*>(hTwin)->values);
  YObjectUnref(ycore::TypeAsObject(hFlags));
  YObjectUnref(ycore::TypeAsObject(hTwin));
}

TEST(IoEnums, NamesPrintAndParse) {
  struct Case {
    YTypeOfProc typeOf;
    YInt32 value;
    const char16_t* text;
  };
  // The combined value 3 of the flags types has a name of its own: it prints as ReadWrite, not as
  // a list of Read and Write.
  const Case kCases[] = {
      {YByteOrderTypeOf, 0, u"LittleEndian"}, {YByteOrderTypeOf, 1, u"BigEndian"},
      {YSeekOriginTypeOf, 0, u"Begin"},       {YSeekOriginTypeOf, 1, u"Current"},
      {YSeekOriginTypeOf, 2, u"End"},         {YFileModeTypeOf, 1, u"CreateNew"},
      {YFileModeTypeOf, 2, u"Create"},        {YFileModeTypeOf, 3, u"Open"},
      {YFileModeTypeOf, 4, u"OpenOrCreate"},  {YFileModeTypeOf, 5, u"Truncate"},
      {YFileModeTypeOf, 6, u"Append"},        {YFileAccessTypeOf, 1, u"Read"},
      {YFileAccessTypeOf, 2, u"Write"},       {YFileAccessTypeOf, 3, u"ReadWrite"},
      {YFileShareTypeOf, 0, u"None"},         {YFileShareTypeOf, 3, u"ReadWrite"},
      {YFileShareAlternativeTypeOf, 1, u"Read"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(ytest::Narrow(c.text));
    HYType hType = nullptr;
    Y_ASSERT_OK(c.typeOf(&hType));
    EXPECT_EQ(std::u16string(c.text), ValueText(hType, c.value));
    // No row uses -100, so a parse that reports success without storing a value is caught.
    YInt32 parsed = -100;
    Y_EXPECT_OK(YTypeParseValueW(hType, c.text, nullptr, &parsed, sizeof parsed));
    EXPECT_EQ(c.value, parsed);
    YObjectUnref(ycore::TypeAsObject(hType));
  }
}

TEST(IoEnums, IOTypesIsStatic) {
  HYType hType = nullptr;
  Y_ASSERT_OK(YIOTypesTypeOf(&hType));
  EXPECT_EQ(std::u16string(u"YIOTypes"), ytest::Text(hType->name));
  EXPECT_EQ(Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT | Y_TYPE_KIND_PUBLIC, hType->kind);
  EXPECT_TRUE(ycore::ObjectRecord(hType)->isStatic);
  // The instance size is that of the bare object header, so the type adds no instance fields; the
  // size checked next is that of the type record itself.
  EXPECT_EQ(sizeof(YObject_), hType->instanceSize);
  EXPECT_EQ(sizeof(YObjectTypeRecord), hType->size);
  HYObject hObject = nullptr;
  // Failure codes are negative, so 0 must be greater than the result.
  EXPECT_GT(0, YTypeCreateInstance(hType, &hObject));
  EXPECT_EQ(nullptr, hObject);
  // Drops the error left by the expected failure before the test goes on.
  ycore::ErrorClearLast();
  YObjectUnref(ycore::TypeAsObject(hType));
}

}  // namespace
