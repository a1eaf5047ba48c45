// The primitive cast stage: related and unrelated types, sign-neutral
// reinterpretation between signed and unsigned codes, copies of equal root
// codes, missing values, and the refusals with their messages.
#include "core/values/cast_private.h"

#include "core/runtime/tests/test_support.h"
#include "core/types/tests/test_types.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

using ytest::ExpectLastError;

// A registered type held for the test's duration.
class TypeHold {
 public:
  // A failure is recorded without stopping the test, because gtest's fatal assertions return from
  // the enclosing function and cannot be used in a constructor.
  explicit TypeHold(YTypeOfProc pTypeOf) { Y_EXPECT_OK(pTypeOf(&hType_)); }
  // Gives back the reference taken in the constructor, so a handle from get() should not be used
  // after the hold has gone.
  ~TypeHold() { YObjectUnref(ycore::TypeAsObject(hType_)); }
  // A copy would release the same reference a second time.
  TypeHold(const TypeHold&) = delete;
  TypeHold& operator=(const TypeHold&) = delete;
  HYType get() const { return hType_; }

 private:
  HYType hType_ = nullptr;
};

// A basic type over a base type of the given stored size.
constexpr YBasicTypeRecord DerivedRecord(const YWChar* name, YTypeOfProc baseTypeOf, YSizeType size) {
  // The derived type stores exactly what its base stores, so size serves as both its own and the
  // base's instance size. baseSize is something else: the size of the base's type record.
  YBasicTypeRecord record = ytest::BasicRecord(name, size, Y_TRUE);
  record.common.baseTypeOf = baseTypeOf;
  record.common.baseSize = sizeof(YBasicTypeRecord);
  record.common.baseInstanceSize = size;
  return record;
}
// Ticks and Span share YInt64 as base without deriving from each other, which lets the tests tell
// a base relation from mere siblings.
constexpr YBasicTypeRecord kTicksRecord = DerivedRecord(u"YTestCastTicks", YInt64TypeOf, 8);
constexpr YBasicTypeRecord kSpanRecord = DerivedRecord(u"YTestCastSpan", YInt64TypeOf, 8);
// A type over YResult, whose root code is not Int32 although it also takes 4 bytes.
constexpr YBasicTypeRecord kStatusRecord = DerivedRecord(u"YTestCastStatus", YResultTypeOf, 4);
using Ticks = ytest::TestType<&kTicksRecord>;
using Span = ytest::TestType<&kSpanRecord>;
using Status = ytest::TestType<&kStatusRecord>;

// One value of type S cast to one value of type D through the dispatch.
template <typename S, typename D>
YResult Cast(HYType hSrc, YAttributes srcAttributes, S value, HYType hDst, YAttributes dstAttributes, D* pOut,
             YBoolean srcHasValue = Y_TRUE, YBoolean* pDstHasValue = nullptr) {
  // Sizes are passed in bytes and counts in elements, here one on each side. Callers name S
  // explicitly so that a literal gets the stored width the source type expects, while D follows
  // from pOut. The default NULL for pDstHasValue suits destinations that are not nullable.
  return ycore::YPrimitiveCastDispatch(hSrc, srcAttributes, &value, sizeof value, 1, srcHasValue, hDst,
                                       dstAttributes, pOut, sizeof *pOut, 1, pDstHasValue);
}

// Shared by the refusals of a type pair; range failures carry Y_E_OVERFLOW without a message
// instead.
constexpr char16_t kNoCast[] = u"Can not cast source value to destination value";

TEST(PrimitiveCastDispatch, RangeTestsStayWithoutSignNeutral) {
  TypeHold int32(YInt32TypeOf), uint8(YUInt8TypeOf), uint32(YUInt32TypeOf);
  // 7 is a marker: both refused casts must leave it in place.
  YUInt8 byte = 7;
  EXPECT_EQ(Y_E_OVERFLOW, Cast<YInt32>(int32.get(), 0, 300, uint8.get(), 0, &byte));
  ExpectLastError(Y_E_OVERFLOW, nullptr, nullptr);
  // Int32 into Byte reads the source as UInt32: 300 is still too large.
  EXPECT_EQ(Y_E_OVERFLOW, Cast<YInt32>(int32.get(), yaSignNeutral, 300, uint8.get(), 0, &byte));
  ExpectLastError(Y_E_OVERFLOW, nullptr, nullptr);
  EXPECT_EQ(7, byte);
  YUInt32 word = 0;
  // Without the attribute the value counts, not the bits, and -1 is below the range of UInt32.
  EXPECT_EQ(Y_E_OVERFLOW, Cast<YInt32>(int32.get(), 0, -1, uint32.get(), 0, &word));
  ExpectLastError(Y_E_OVERFLOW, nullptr, nullptr);
}

// Sign-neutral casts between codes of one width take the bits over; into a
// wider unsigned code a signed source reads as unsigned first; an unsigned
// source into a wider signed code keeps its value.
TEST(PrimitiveCastDispatch, SignNeutralReinterprets) {
  TypeHold int8(YInt8TypeOf), uint16(YUInt16TypeOf), int32(YInt32TypeOf), uint32(YUInt32TypeOf);
  TypeHold int64(YInt64TypeOf), uint64(YUInt64TypeOf), size(YSizeTypeTypeOf), ssize(YSSizeTypeTypeOf);
  YUInt32 u32 = 0;
  // One side carrying the attribute is enough: here it is the source, in the next cast the
  // destination.
  Y_EXPECT_OK(Cast<YInt32>(int32.get(), yaSignNeutral, -1, uint32.get(), 0, &u32));
  EXPECT_EQ(4294967295u, u32);
  YInt32 i32 = 0;
  Y_EXPECT_OK(Cast<YUInt32>(uint32.get(), 0, 4294967295u, int32.get(), yaSignNeutral, &i32));
  EXPECT_EQ(-1, i32);
  // The source is first read as an unsigned number of its own width, so -1 becomes 255 and is then
  // zero-extended. Sign extension first would have given 4294967295.
  Y_EXPECT_OK(Cast<YInt8>(int8.get(), yaSignNeutral, -1, uint32.get(), 0, &u32));
  EXPECT_EQ(255u, u32);
  // 65535 fits Int32 as it is, so the attribute must not turn it into -1.
  Y_EXPECT_OK(Cast<YUInt16>(uint16.get(), yaSignNeutral, 65535, int32.get(), 0, &i32));
  EXPECT_EQ(65535, i32);
  YInt8 i8 = 0;
  Y_EXPECT_OK(Cast<YUInt16>(uint16.get(), yaSignNeutral, 65535, int8.get(), 0, &i8));
  EXPECT_EQ(-1, i8);  // read as Int16 -1
  YInt64 i64 = 0;
  // Equal widths take the bits over: 64 set bits read as -1.
  Y_EXPECT_OK(Cast<YUInt64>(uint64.get(), yaSignNeutral, ~YUInt64{0}, int64.get(), 0, &i64));
  EXPECT_EQ(-1, i64);
  // SSizeType lies further than UInt64 + 1: the range test stays.
  YSSizeType sst = 0;
  EXPECT_EQ(Y_E_OVERFLOW, Cast<YUInt64>(uint64.get(), yaSignNeutral, ~YUInt64{0}, ssize.get(), 0, &sst));
  ExpectLastError(Y_E_OVERFLOW, nullptr, nullptr);
  YUInt64 u64 = 0;
  Y_EXPECT_OK(Cast<YSizeType>(size.get(), 0, YSizeType{1} << 63, uint64.get(), yaSignNeutral, &u64));
  EXPECT_EQ(YUInt64{1} << 63, u64);
  // The opposite direction to the refusal above: from SSizeType into UInt64 the attribute does
  // apply, and -1 becomes 64 set bits.
  Y_EXPECT_OK(Cast<YSSizeType>(ssize.get(), 0, -1, uint64.get(), yaSignNeutral, &u64));
  EXPECT_EQ(~YUInt64{0}, u64);
  // No attribute is given, and 2^63 is one more than SSizeType can hold.
  EXPECT_EQ(Y_E_OVERFLOW, Cast<YSizeType>(size.get(), 0, YSizeType{1} << 63, ssize.get(), 0, &sst));
  ExpectLastError(Y_E_OVERFLOW, nullptr, nullptr);
}

TEST(PrimitiveCastDispatch, EnumsCastByTheirRootCode) {
  TypeHold codes(YTypeCodeTypeOf), encoding(YEncodingTypeOf), uint32(YUInt32TypeOf), int32(YInt32TypeOf);
  YUInt32 u32 = 0;
  // Neither side carries yaSignNeutral, yet the bits are taken over: with an enum in the pair,
  // -2^31 turns into 2^31. The value is written as -2147483647 - 1 because 2147483648 does not fit
  // an int literal.
  Y_EXPECT_OK(Cast<YInt32>(codes.get(), 0, -2147483647 - 1, uint32.get(), 0, &u32));
  EXPECT_EQ(2147483648u, u32);
  YInt32 value = 0;
  // The same holds towards the enum: 32 set bits arrive as -1 instead of overflowing.
  Y_EXPECT_OK(Cast<YUInt32>(uint32.get(), 0, 4294967295u, codes.get(), 0, &value));
  EXPECT_EQ(-1, value);
  // Enum to its own base, and the base to it: a copy.
  Y_EXPECT_OK(Cast<YInt32>(codes.get(), 0, 19, int32.get(), 0, &value));
  EXPECT_EQ(19, value);
  // Two different enums are not values of each other.
  EXPECT_EQ(Y_E_INVALID_CAST, Cast<YInt32>(codes.get(), 0, 1, encoding.get(), 0, &value));
  ExpectLastError(Y_E_INVALID_CAST, kNoCast, nullptr);
}

TEST(PrimitiveCastDispatch, DerivedTicks) {
  TypeHold ticks(Ticks::TypeOf), span(Span::TypeOf), int64(YInt64TypeOf), int32(YInt32TypeOf);
  TypeHold dbl(YDoubleTypeOf);
  YInt64 i64 = 0;
  Y_EXPECT_OK(Cast<YInt64>(ticks.get(), 0, -123456789012345, int64.get(), 0, &i64));
  EXPECT_EQ(-123456789012345, i64);
  YInt64 t = 0;
  // The source is unrelated to Ticks, so the cast goes by the root code Int64 and widens 5 from 4
  // to 8 bytes.
  Y_EXPECT_OK(Cast<YInt32>(int32.get(), 0, 5, ticks.get(), 0, &t));
  EXPECT_EQ(5, t);
  YDouble d = 0;
  // The number is exact as a double: it is a multiple of 512, and doubles between 2^59 and 2^60
  // lie 128 apart. That is why plain equality is enough below.
  Y_EXPECT_OK(Cast<YInt64>(ticks.get(), 0, 630822816000000000, dbl.get(), 0, &d));
  EXPECT_EQ(630822816000000000.0, d);
  // A shared base does not relate two derived types, even though both store an Int64 and the bytes
  // would fit.
  EXPECT_EQ(Y_E_INVALID_CAST, Cast<YInt64>(span.get(), 0, 1, ticks.get(), 0, &t));
  ExpectLastError(Y_E_INVALID_CAST, kNoCast, nullptr);
  // A type is related to itself, whatever its base.
  Y_EXPECT_OK(Cast<YInt64>(ticks.get(), 0, 42, ticks.get(), 0, &t));
  EXPECT_EQ(42, t);
}

TEST(PrimitiveCastDispatch, EqualRootCodesCopy) {
  TypeHold complex(YComplexTypeOf), int32(YInt32TypeOf), dbl(YDoubleTypeOf);
  TypeHold status(Status::TypeOf), result(YResultTypeOf), uint32(YUInt32TypeOf), int64(YInt64TypeOf);
  YComplex out{};
  YComplex in{1.5, -2.25};
  // Both roots Complex (a struct type cannot be derived from): all 16 bytes.
  Y_EXPECT_OK(Cast<YComplex>(complex.get(), 0, in, complex.get(), 0, &out));
  // Comparing bytes covers the real and the imaginary half in one step.
  EXPECT_EQ(0, std::memcmp(&in, &out, sizeof in));
  YInt32 i32 = 0;
  // Complex can be copied to itself but not reduced to a number; the refusal concerns the pair,
  // whatever the value.
  EXPECT_EQ(Y_E_INVALID_CAST, Cast<YComplex>(complex.get(), 0, in, int32.get(), 0, &i32));
  ExpectLastError(Y_E_INVALID_CAST, kNoCast, nullptr);
  YDouble d = 0;
  EXPECT_EQ(Y_E_INVALID_CAST, Cast<YComplex>(complex.get(), 0, in, dbl.get(), 0, &d));
  ExpectLastError(Y_E_INVALID_CAST, kNoCast, nullptr);

  YResult code = 0;
  // Status and YResult meet in the same root code, so the value is copied without a kernel.
  Y_EXPECT_OK(Cast<YResult>(status.get(), 0, -18, result.get(), 0, &code));
  EXPECT_EQ(-18, code);
  YUInt32 u32 = 0;
  // The failure is an invalid cast, not an overflow: Result to UInt32 has no kernel, so the value
  // -18 is not range-tested.
  EXPECT_EQ(Y_E_INVALID_CAST, Cast<YResult>(result.get(), 0, -18, uint32.get(), 0, &u32));
  ExpectLastError(Y_E_INVALID_CAST, kNoCast, nullptr);
  YInt64 i64 = 0;
  // Towards a wider signed type Result does have a kernel, and the sign is kept.
  Y_EXPECT_OK(Cast<YResult>(result.get(), 0, -18, int64.get(), 0, &i64));
  EXPECT_EQ(-18, i64);
}

TEST(PrimitiveCastDispatch, RowsOfSeveralElements) {
  TypeHold int16(YInt16TypeOf), uint8(YUInt8TypeOf), single(YSingleTypeOf);
  // 255 is the last value a byte holds and 256 the first it does not, so the failure falls on the
  // third element.
  const YInt16 source[3] = {1, 255, 256};
  YUInt8 bytes[3] = {9, 9, 9};
  EXPECT_EQ(Y_E_OVERFLOW, ycore::YPrimitiveCastDispatch(int16.get(), yaArray, source, sizeof source, 3, Y_TRUE,
                                                        uint8.get(), yaArray, bytes, sizeof bytes, 3, nullptr));
  ExpectLastError(Y_E_OVERFLOW, nullptr, nullptr);
  // The row is not rolled back after a refusal: 1 and 255 are already written, and the third byte
  // keeps its marker 9.
  EXPECT_EQ(1, bytes[0]);
  EXPECT_EQ(255, bytes[1]);
  EXPECT_EQ(9, bytes[2]);
  YSingle floats[3] = {};
  Y_EXPECT_OK(ycore::YPrimitiveCastDispatch(int16.get(), yaArray, source, sizeof source, 3, Y_TRUE, single.get(),
                                                yaArray, floats, sizeof floats, 3, nullptr));
  EXPECT_EQ(256.0f, floats[2]);
  // Sizes that do not hold the elements are refused before anything is read.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, ycore::YPrimitiveCastDispatch(int16.get(), yaArray, source, sizeof source, 3, Y_TRUE,
                                                                single.get(), yaArray, floats, 8, 3, nullptr));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"Value size is not equal to specified type instance size", nullptr);
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, ycore::YPrimitiveCastDispatch(int16.get(), yaArray, source, sizeof source, 3, Y_TRUE,
                                                                single.get(), yaArray, floats, 8, 2, nullptr));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"dstValuesLength is not equal to srcValuesLength", nullptr);
}

TEST(PrimitiveCastDispatch, MissingValues) {
  TypeHold int32(YInt32TypeOf), dbl(YDoubleTypeOf), complex(YComplexTypeOf);
  // Both outputs start opposite to what is expected, so the cast has to write the zero and the
  // flag itself.
  YDouble d = 3.0;
  YBoolean hasValue = Y_TRUE;
  // The 77 behind a missing value must not reach the destination.
  Y_EXPECT_OK(Cast<YInt32>(int32.get(), yaNullable, 77, dbl.get(), yaNullable, &d, Y_FALSE, &hasValue));
  EXPECT_EQ(Y_FALSE, hasValue);
  EXPECT_EQ(0.0, d);
  // Zero equals minus zero in a comparison, so the sign bit is looked at separately.
  EXPECT_FALSE(std::signbit(d));
  // A missing value needs a nullable destination to be passed on; an invented 0.0 would look like
  // real data.
  EXPECT_EQ(Y_E_INVALID_CAST, Cast<YInt32>(int32.get(), yaNullable, 77, dbl.get(), 0, &d, Y_FALSE));
  ExpectLastError(Y_E_INVALID_CAST, u"Destination value is non-nullable", nullptr);
  // The pair is tested first.
  YInt32 i32 = 0;
  EXPECT_EQ(Y_E_INVALID_CAST,
            Cast<YComplex>(complex.get(), yaNullable, YComplex{}, int32.get(), yaNullable, &i32, Y_FALSE, &hasValue));
  ExpectLastError(Y_E_INVALID_CAST, kNoCast, nullptr);
  // A value present: the nullable destination gets TRUE.
  hasValue = Y_FALSE;
  Y_EXPECT_OK(Cast<YInt32>(int32.get(), yaNullable, 77, dbl.get(), yaNullable, &d, Y_TRUE, &hasValue));
  EXPECT_EQ(Y_TRUE, hasValue);
  EXPECT_EQ(77.0, d);
  // The demand comes from the destination: even with a value present and a source that is not
  // nullable, a nullable destination needs somewhere to store the flag.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, Cast<YInt32>(int32.get(), 0, 77, dbl.get(), yaNullable, &d));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pDstHasValue is NULL", u"pDstHasValue");
}

TEST(PrimitiveCastDispatch, CodesWithoutRowsAreRefused) {
  TypeHold text(YStringTypeOf), int32(YInt32TypeOf), guid(YGuidTypeOf);
  YInt32 i32 = 0;
  HYString hText = nullptr;
  // The handle is NULL, yet the error is about the pair of types.
  EXPECT_EQ(Y_E_INVALID_CAST, Cast<HYString>(text.get(), 0, hText, int32.get(), 0, &i32));
  ExpectLastError(Y_E_INVALID_CAST, kNoCast, nullptr);
  YGuid g{};
  YGuid out{};
  // Equal types alone are not enough: unlike Complex above, a Guid is refused even to itself.
  EXPECT_EQ(Y_E_INVALID_CAST, Cast<YGuid>(guid.get(), 0, g, guid.get(), 0, &out));
  ExpectLastError(Y_E_INVALID_CAST, kNoCast, nullptr);
}

}  // namespace
