// Tests of the type-code helpers: signedness and the maps between the signed
// and unsigned codes of one width, over every code.
#include "core/types.h"

#include <gtest/gtest.h>

namespace {

struct CodeRow {
  YTypeCode code;
  YBoolean isSigned;
  YBoolean isUnsigned;
  YTypeCode toUnsigned;
  YTypeCode toSigned;
  YBoolean isInteger;
  YBoolean isValid;
};

// One row per code, in code order.
const CodeRow kRows[] = {
    {ytcNone, 0, 0, ytcNone, ytcNone, 0, 1},                       // None
    {ytcOther, 0, 0, ytcOther, ytcOther, 0, 1},                    // Other
    {ytcByte, 0, 1, ytcByte, ytcSByte, 1, 1},                      // Byte
    {ytcSByte, 1, 0, ytcByte, ytcSByte, 1, 1},                     // SByte
    {ytcUInt16, 0, 1, ytcUInt16, ytcInt16, 1, 1},                  // UInt16
    {ytcInt16, 1, 0, ytcUInt16, ytcInt16, 1, 1},                   // Int16
    {ytcUInt32, 0, 1, ytcUInt32, ytcInt32, 1, 1},                  // UInt32
    {ytcInt32, 1, 0, ytcUInt32, ytcInt32, 1, 1},                   // Int32
    {ytcUInt64, 0, 1, ytcUInt64, ytcInt64, 1, 1},                  // UInt64
    {ytcInt64, 1, 0, ytcUInt64, ytcInt64, 1, 1},                   // Int64
    {ytcSingle, 0, 0, ytcSingle, ytcSingle, 0, 1},                 // Single
    {ytcDouble, 0, 0, ytcDouble, ytcDouble, 0, 1},                 // Double
    {ytcBoolean, 0, 0, ytcBoolean, ytcBoolean, 0, 1},              // Boolean
    {ytcSizeType, 0, 1, ytcSizeType, ytcSSizeType, 0, 1},          // SizeType
    {ytcSSizeType, 1, 0, ytcSizeType, ytcSSizeType, 0, 1},         // SSizeType
    {ytcPointer, 0, 0, ytcPointer, ytcPointer, 0, 1},              // Pointer
    {ytcResult, 1, 0, ytcUInt32, ytcResult, 0, 1},                 // Result
    {ytcAChar, 0, 0, ytcAChar, ytcAChar, 0, 1},                    // AChar
    {ytcWChar, 0, 1, ytcWChar, ytcInt16, 0, 1},                    // WChar
    {ytcString, 0, 0, ytcString, ytcString, 0, 1},                 // String
    {ytcObject, 0, 0, ytcObject, ytcObject, 0, 1},                 // Object
    {ytcValue, 0, 0, ytcValue, ytcValue, 0, 1},                    // Value
    {ytcArray, 0, 0, ytcArray, ytcArray, 0, 1},                    // Array
    {ytcTimeSpan, 0, 0, ytcTimeSpan, ytcTimeSpan, 0, 1},           // TimeSpan
    {ytcDateTime, 0, 0, ytcDateTime, ytcDateTime, 0, 1},           // DateTime
    {ytcURational, 0, 0, ytcURational, ytcURational, 0, 1},        // URational
    {ytcRational, 0, 0, ytcRational, ytcRational, 0, 1},           // Rational
    {ytcComplex, 0, 0, ytcComplex, ytcComplex, 0, 1},              // Complex
    {ytcGuid, 0, 0, ytcGuid, ytcGuid, 0, 1},                       // Guid
    {ytcBuffer, 0, 0, ytcBuffer, ytcBuffer, 0, 0},                 // Buffer lies outside the valid range
};
static_assert(sizeof kRows / sizeof kRows[0] == 30, "one row per code");

TEST(TypeCode, HelpersOverEveryCode) {
  for (const CodeRow& row : kRows) {
    SCOPED_TRACE(static_cast<int>(row.code));
    EXPECT_EQ(row.isSigned, YTypeCodeIsSigned(row.code));
    EXPECT_EQ(row.isUnsigned, YTypeCodeIsUnsigned(row.code));
    EXPECT_EQ(row.toUnsigned, YTypeCodeToUnsigned(row.code));
    EXPECT_EQ(row.toSigned, YTypeCodeToSigned(row.code));
    EXPECT_EQ(row.isInteger, YTypeCodeIsInteger(row.code));
    EXPECT_EQ(row.isValid, YTypeCodeIsValid(row.code));
  }
  EXPECT_EQ(Y_FALSE, YTypeCodeIsValid(static_cast<YTypeCode>(-1)));
  EXPECT_EQ(Y_FALSE, YTypeCodeIsValid(static_cast<YTypeCode>(30)));
}

}  // namespace
