// The conversions between rows of primitive values that the value cast
// engine runs: the cast kernels, one per ordered pair of primitive types that
// can be cast, made from the one table below, and the dispatch that relates
// two value types by their root type codes and picks a copy or a kernel.
#pragma once

#include "core/values.h"

namespace ycore {

// How a kernel converts one element.
enum class CastRule : int {
  Copy,          // same width, bit for bit
  Zero,          // zero-extension into a wider type; every value fits
  Sign,          // sign-extension into a wider type; every value fits
  Range,         // the value must lie within the destination's range, else -8
  ToFloat,       // integer to Single or Double, rounded to nearest, ties to even
  Widen,         // Single to Double, exact
  Narrow,        // Double to Single, rounded; an infinite result fails with -8
  Trunc,         // Single or Double to an integer: range test, then toward zero
  ToBool,        // a number to Boolean: 0 or 1
  FromBool,      // Boolean to a number: 0 or 1
  ToRational,    // integer to URational or Rational over 1, range-tested
  Rational,      // between URational and Rational, each part range-tested
  FromRational,  // numerator / denominator in double precision, then the number
  ToComplex,     // a number as the real part, +0.0 as the imaginary part
  CodePage,      // AChar and WChar through the ANSI code page
};
constexpr int kCastRuleCount = 15;

// Every kernel: (source type, destination type, rule), the type names without
// their 'Y'.  The kernel of a row is YCast<source>RowTo<destination>.  A
// type never casts to itself here; pairs that are missing have no kernel.
// AChar goes into the wider unsigned types by zero-extension, so that the
// byte keeps its value (0xFF gives 255) as it does into UInt8.
#define Y_CAST_KERNEL_TABLE(X)               \
  X(Int8, UInt8, Range)              \
  X(UInt16, UInt8, Range)            \
  X(Int16, UInt8, Range)             \
  X(UInt32, UInt8, Range)            \
  X(Int32, UInt8, Range)             \
  X(UInt64, UInt8, Range)            \
  X(Int64, UInt8, Range)             \
  X(Single, UInt8, Trunc)            \
  X(Double, UInt8, Trunc)            \
  X(URational, UInt8, FromRational)  \
  X(Rational, UInt8, FromRational)   \
  X(Boolean, UInt8, FromBool)        \
  X(AChar, UInt8, Copy)              \
  X(WChar, UInt8, Range)             \
  X(SizeType, UInt8, Range)          \
  X(SSizeType, UInt8, Range)         \
  X(UInt8, Int8, Range)              \
  X(UInt16, Int8, Range)             \
  X(Int16, Int8, Range)              \
  X(UInt32, Int8, Range)             \
  X(Int32, Int8, Range)              \
  X(UInt64, Int8, Range)             \
  X(Int64, Int8, Range)              \
  X(Single, Int8, Trunc)             \
  X(Double, Int8, Trunc)             \
  X(URational, Int8, FromRational)   \
  X(Rational, Int8, FromRational)    \
  X(Boolean, Int8, FromBool)         \
  X(AChar, Int8, Copy)               \
  X(WChar, Int8, Range)              \
  X(SizeType, Int8, Range)           \
  X(SSizeType, Int8, Range)          \
  X(Result, Int8, Range)             \
  X(UInt8, UInt16, Zero)             \
  X(Int8, UInt16, Range)             \
  X(Int16, UInt16, Range)            \
  X(UInt32, UInt16, Range)           \
  X(Int32, UInt16, Range)            \
  X(UInt64, UInt16, Range)           \
  X(Int64, UInt16, Range)            \
  X(Single, UInt16, Trunc)           \
  X(Double, UInt16, Trunc)           \
  X(URational, UInt16, FromRational) \
  X(Rational, UInt16, FromRational)  \
  X(Boolean, UInt16, FromBool)       \
  X(AChar, UInt16, Zero)             \
  X(WChar, UInt16, Copy)             \
  X(SizeType, UInt16, Range)         \
  X(SSizeType, UInt16, Range)        \
  X(UInt8, Int16, Zero)              \
  X(Int8, Int16, Sign)               \
  X(UInt16, Int16, Range)            \
  X(UInt32, Int16, Range)            \
  X(Int32, Int16, Range)             \
  X(UInt64, Int16, Range)            \
  X(Int64, Int16, Range)             \
  X(Single, Int16, Trunc)            \
  X(Double, Int16, Trunc)            \
  X(URational, Int16, FromRational)  \
  X(Rational, Int16, FromRational)   \
  X(Boolean, Int16, FromBool)        \
  X(AChar, Int16, Sign)              \
  X(WChar, Int16, Range)             \
  X(SizeType, Int16, Range)          \
  X(SSizeType, Int16, Range)         \
  X(Result, Int16, Range)            \
  X(UInt8, UInt32, Zero)             \
  X(Int8, UInt32, Range)             \
  X(UInt16, UInt32, Zero)            \
  X(Int16, UInt32, Range)            \
  X(Int32, UInt32, Range)            \
  X(UInt64, UInt32, Range)           \
  X(Int64, UInt32, Range)            \
  X(Single, UInt32, Trunc)           \
  X(Double, UInt32, Trunc)           \
  X(URational, UInt32, FromRational) \
  X(Rational, UInt32, FromRational)  \
  X(Boolean, UInt32, FromBool)       \
  X(AChar, UInt32, Zero)             \
  X(WChar, UInt32, Zero)             \
  X(SizeType, UInt32, Range)         \
  X(SSizeType, UInt32, Range)        \
  X(Pointer, UInt32, Range)          \
  X(UInt8, Int32, Zero)              \
  X(Int8, Int32, Sign)               \
  X(UInt16, Int32, Zero)             \
  X(Int16, Int32, Sign)              \
  X(UInt32, Int32, Range)            \
  X(UInt64, Int32, Range)            \
  X(Int64, Int32, Range)             \
  X(Single, Int32, Trunc)            \
  X(Double, Int32, Trunc)            \
  X(URational, Int32, FromRational)  \
  X(Rational, Int32, FromRational)   \
  X(Boolean, Int32, FromBool)        \
  X(AChar, Int32, Sign)              \
  X(WChar, Int32, Zero)              \
  X(SizeType, Int32, Range)          \
  X(SSizeType, Int32, Range)         \
  X(Pointer, Int32, Range)           \
  X(Result, Int32, Copy)             \
  X(UInt8, UInt64, Zero)             \
  X(Int8, UInt64, Range)             \
  X(UInt16, UInt64, Zero)            \
  X(Int16, UInt64, Range)            \
  X(UInt32, UInt64, Zero)            \
  X(Int32, UInt64, Range)            \
  X(Int64, UInt64, Range)            \
  X(Single, UInt64, Trunc)           \
  X(Double, UInt64, Trunc)           \
  X(URational, UInt64, FromRational) \
  X(Rational, UInt64, FromRational)  \
  X(Boolean, UInt64, FromBool)       \
  X(AChar, UInt64, Zero)             \
  X(WChar, UInt64, Zero)             \
  X(SizeType, UInt64, Copy)          \
  X(SSizeType, UInt64, Range)        \
  X(Pointer, UInt64, Copy)           \
  X(UInt8, Int64, Zero)              \
  X(Int8, Int64, Sign)               \
  X(UInt16, Int64, Zero)             \
  X(Int16, Int64, Sign)              \
  X(UInt32, Int64, Zero)             \
  X(Int32, Int64, Sign)              \
  X(UInt64, Int64, Range)            \
  X(Single, Int64, Trunc)            \
  X(Double, Int64, Trunc)            \
  X(URational, Int64, FromRational)  \
  X(Rational, Int64, FromRational)   \
  X(Boolean, Int64, FromBool)        \
  X(AChar, Int64, Sign)              \
  X(WChar, Int64, Zero)              \
  X(SizeType, Int64, Range)          \
  X(SSizeType, Int64, Copy)          \
  X(Pointer, Int64, Copy)            \
  X(Result, Int64, Sign)             \
  X(UInt8, Single, ToFloat)          \
  X(Int8, Single, ToFloat)           \
  X(UInt16, Single, ToFloat)         \
  X(Int16, Single, ToFloat)          \
  X(UInt32, Single, ToFloat)         \
  X(Int32, Single, ToFloat)          \
  X(UInt64, Single, ToFloat)         \
  X(Int64, Single, ToFloat)          \
  X(Double, Single, Narrow)          \
  X(URational, Single, FromRational) \
  X(Rational, Single, FromRational)  \
  X(Boolean, Single, FromBool)       \
  X(UInt8, Double, ToFloat)          \
  X(Int8, Double, ToFloat)           \
  X(UInt16, Double, ToFloat)         \
  X(Int16, Double, ToFloat)          \
  X(UInt32, Double, ToFloat)         \
  X(Int32, Double, ToFloat)          \
  X(UInt64, Double, ToFloat)         \
  X(Int64, Double, ToFloat)          \
  X(Single, Double, Widen)           \
  X(URational, Double, FromRational) \
  X(Rational, Double, FromRational)  \
  X(Boolean, Double, FromBool)       \
  X(UInt8, URational, ToRational)    \
  X(Int8, URational, ToRational)     \
  X(UInt16, URational, ToRational)   \
  X(Int16, URational, ToRational)    \
  X(UInt32, URational, ToRational)   \
  X(Int32, URational, ToRational)    \
  X(UInt64, URational, ToRational)   \
  X(Int64, URational, ToRational)    \
  X(Rational, URational, Rational)   \
  X(UInt8, Rational, ToRational)     \
  X(Int8, Rational, ToRational)      \
  X(UInt16, Rational, ToRational)    \
  X(Int16, Rational, ToRational)     \
  X(UInt32, Rational, ToRational)    \
  X(Int32, Rational, ToRational)     \
  X(UInt64, Rational, ToRational)    \
  X(Int64, Rational, ToRational)     \
  X(URational, Rational, Rational)   \
  X(UInt8, Complex, ToComplex)       \
  X(Int8, Complex, ToComplex)        \
  X(UInt16, Complex, ToComplex)      \
  X(Int16, Complex, ToComplex)       \
  X(UInt32, Complex, ToComplex)      \
  X(Int32, Complex, ToComplex)       \
  X(UInt64, Complex, ToComplex)      \
  X(Int64, Complex, ToComplex)       \
  X(Single, Complex, ToComplex)      \
  X(Double, Complex, ToComplex)      \
  X(URational, Complex, ToComplex)   \
  X(Rational, Complex, ToComplex)    \
  X(UInt8, Boolean, ToBool)          \
  X(Int8, Boolean, ToBool)           \
  X(UInt16, Boolean, ToBool)         \
  X(Int16, Boolean, ToBool)          \
  X(UInt32, Boolean, ToBool)         \
  X(Int32, Boolean, ToBool)          \
  X(UInt64, Boolean, ToBool)         \
  X(Int64, Boolean, ToBool)          \
  X(Single, Boolean, ToBool)         \
  X(Double, Boolean, ToBool)         \
  X(UInt8, AChar, Copy)              \
  X(Int8, AChar, Copy)               \
  X(UInt16, AChar, Range)            \
  X(Int16, AChar, Range)             \
  X(UInt32, AChar, Range)            \
  X(Int32, AChar, Range)             \
  X(UInt64, AChar, Range)            \
  X(Int64, AChar, Range)             \
  X(WChar, AChar, CodePage)          \
  X(UInt8, WChar, Zero)              \
  X(Int8, WChar, Range)              \
  X(UInt16, WChar, Copy)             \
  X(Int16, WChar, Range)             \
  X(UInt32, WChar, Range)            \
  X(Int32, WChar, Range)             \
  X(UInt64, WChar, Range)            \
  X(Int64, WChar, Range)             \
  X(AChar, WChar, CodePage)          \
  X(UInt8, SizeType, Zero)           \
  X(Int8, SizeType, Range)           \
  X(UInt16, SizeType, Zero)          \
  X(Int16, SizeType, Range)          \
  X(UInt32, SizeType, Zero)          \
  X(Int32, SizeType, Range)          \
  X(UInt64, SizeType, Copy)          \
  X(Int64, SizeType, Range)          \
  X(SSizeType, SizeType, Range)      \
  X(Pointer, SizeType, Copy)         \
  X(UInt8, SSizeType, Zero)          \
  X(Int8, SSizeType, Sign)           \
  X(UInt16, SSizeType, Zero)         \
  X(Int16, SSizeType, Sign)          \
  X(UInt32, SSizeType, Zero)         \
  X(Int32, SSizeType, Sign)          \
  X(UInt64, SSizeType, Range)        \
  X(Int64, SSizeType, Copy)          \
  X(SizeType, SSizeType, Range)      \
  X(Pointer, SSizeType, Copy)        \
  X(UInt32, Pointer, Zero)           \
  X(Int32, Pointer, Sign)            \
  X(UInt64, Pointer, Copy)           \
  X(Int64, Pointer, Copy)            \
  X(SizeType, Pointer, Copy)         \
  X(SSizeType, Pointer, Copy)        \
  X(Int8, Result, Sign)              \
  X(Int16, Result, Sign)             \
  X(Int32, Result, Copy)             \
  X(Int64, Result, Range)            \
  /* end of table */

// Converts count elements of the source row into the destination row.  The
// rows are NULL-checked (source first) unless count is 0; they start at the
// same address or do not overlap.  A refused element stops the walk with -8
// (the code-page kernels: the decoder's failure); the elements converted
// before it stay written.
typedef YResult (*CastKernelProc)(void* pDstRow, const void* pSrcRow, YSizeType count);

#define Y_CAST_KERNEL_DECLARE(Src, Dst, Rule) \
  YResult YCast##Src##RowTo##Dst(void* pDstRow, const void* pSrcRow, YSizeType count) noexcept;
Y_CAST_KERNEL_TABLE(Y_CAST_KERNEL_DECLARE)
#undef Y_CAST_KERNEL_DECLARE

// One row of the kernel table.
struct CastKernelEntry {
  YTypeCode srcCode;
  YTypeCode dstCode;
  CastRule rule;
  CastKernelProc kernel;
};
constexpr int kCastKernelCount = 248;

// The kernel table in its written order (kCastKernelCount rows).
const CastKernelEntry* CastKernelTable() noexcept;

// The kernel from srcCode to dstCode, or NULL when the pair has none.
CastKernelProc CastKernelFind(YTypeCode srcCode, YTypeCode dstCode) noexcept;

// The element width of a type code that the primitive casts handle, or 0.
YSizeType CastElementWidth(YTypeCode code) noexcept;

// The last stage of the value cast engine: a cast between two runs of equal
// length whose types are related as primitive values (the primitive types,
// and enums and other types derived from them, by their root type codes).
// It copies, runs one kernel or fails with -18.  A nullable source without a
// value gives a zero-filled destination without value (-18 "Destination value
// is non-nullable" when the destination is not nullable).  The attributes
// are those the engine has normalised; pDstHasValue is written when
// dstAttributes has Nullable.
YResult YPrimitiveCastDispatch(HYType hSrcType, YAttributes srcAttributes, const void* arSrcValues,
                               YSizeType srcValuesSize, YInt32 srcValuesLength, YBoolean srcHasValue,
                               HYType hDstType, YAttributes dstAttributes, void* arDstValues,
                               YSizeType dstValuesSize, YInt32 dstValuesLength, YBoolean* pDstHasValue) noexcept;

}  // namespace ycore
