// The primitive stage of the value cast engine: relates two value types
// through their base chains, reduces both to the codes of their root types,
// lets sign-neutral sides take over the bits between integer codes of one
// width, and then copies the elements, runs one cast kernel or refuses.
#include "core/values/cast_private.h"

#include "core/runtime/runtime_private.h"
#include "core/types/types_private.h"

#include <cstring>

namespace {

// The root of hType's chain; *pMet tells whether hOther lies above hType on it.
HYType RootOf(HYType hType, HYType hOther, bool* pMet) {
  *pMet = false;
  HYType hRoot = hType;
  for (HYType hLevel = hType->baseType; hLevel != nullptr; hLevel = hLevel->baseType) {
    if (hLevel == hOther) *pMet = true;
    hRoot = hLevel;
  }
  return hRoot;
}

// A side is sign-neutral by its attributes or by its type's own switch (the
// engine has checked both types and found them available).
YResult IsSignNeutral(HYType hType, YAttributes attributes, bool* pValue) {
  *pValue = (attributes & yaSignNeutral) != 0 || ycore::TypeIsSignNeutralUnchecked(hType);
  return Y_OK;
}

// Whether n elements of width bytes make size bytes, without overflow.
bool SizeMatches(YSizeType width, YInt32 n, YSizeType size) {
  return n >= 0 && size / width == static_cast<YSizeType>(n) && size % width == 0;
}

}  // namespace

YResult ycore::YPrimitiveCastDispatch(HYType hSrcType, YAttributes srcAttributes, const void* arSrcValues,
                                      YSizeType srcValuesSize, YInt32 srcValuesLength, YBoolean srcHasValue,
                                      HYType hDstType, YAttributes dstAttributes, void* arDstValues,
                                      YSizeType dstValuesSize, YInt32 dstValuesLength,
                                      YBoolean* pDstHasValue) noexcept {
  Y_CHECK_ARG_NULL(hSrcType);
  Y_CHECK_ARG_NULL(hDstType);
  const bool dstNullable = (dstAttributes & yaNullable) != 0;
  if (dstNullable) Y_CHECK_ARG_NULL(pDstHasValue);

  // Two types with bases of their own are cast only when one derives from
  // the other (or they are the same type): two enums, or a time span and a
  // date-time, are not values of one another.
  bool dstMet = false;
  bool srcMet = false;
  HYType hSrcRoot = RootOf(hSrcType, hDstType, &dstMet);
  HYType hDstRoot = RootOf(hDstType, hSrcType, &srcMet);
  if (hSrcType != hDstType && !dstMet && !srcMet && hSrcType->baseType != nullptr &&
      hDstType->baseType != nullptr) {
    return ycore::ReportCannotCast();
  }
  const bool noValue = (srcAttributes & yaNullable) != 0 && srcHasValue == Y_FALSE;

  YTypeCode s = hSrcRoot->typeCode;
  const YTypeCode d = hDstRoot->typeCode;
  const YSizeType srcWidth = CastElementWidth(s);
  const YSizeType dstWidth = CastElementWidth(d);

  // Sign-neutral: into an unsigned code the source reads as unsigned; into a
  // signed code no wider than the source's signed counterpart, as signed.
  // The counterparts have the source's width.
  if (s != d) {
    bool srcNeutral = false;
    bool dstNeutral = false;
    YResult result = IsSignNeutral(hSrcType, srcAttributes, &srcNeutral);
    if (Y_SUCCEEDED(result)) result = IsSignNeutral(hDstType, dstAttributes, &dstNeutral);
    if (Y_FAILED(result)) return result;
    if (srcNeutral || dstNeutral) {
      if (YTypeCodeIsUnsigned(d)) {
        s = YTypeCodeToUnsigned(s);
      } else if (YTypeCodeIsSigned(d) && d <= s + 1) {
        s = YTypeCodeToSigned(s);
      }
    }
  }

  CastKernelProc kernel = nullptr;
  if (s != d || dstWidth == 0) {
    kernel = CastKernelFind(s, d);
    if (kernel == nullptr) return ycore::ReportCannotCast();
  }

  if (noValue) {
    if (!dstNullable) return Y_REPORT(Y_E_INVALID_CAST, u"Destination value is non-nullable", nullptr);
    if (dstValuesSize != 0) std::memset(arDstValues, 0, dstValuesSize);
    *pDstHasValue = Y_FALSE;
    return Y_OK;
  }

  // The rows must hold exactly n elements of the root codes' widths: a
  // derived type whose stored size differs from its root's would otherwise
  // be read or written past its buffer.
  if (dstValuesLength != srcValuesLength) {
    return Y_REPORT(Y_E_INVALID_ARGUMENT, u"dstValuesLength is not equal to srcValuesLength", nullptr);
  }
  if (!SizeMatches(srcWidth, srcValuesLength, srcValuesSize) ||
      !SizeMatches(dstWidth, dstValuesLength, dstValuesSize)) {
    return Y_REPORT(Y_E_INVALID_ARGUMENT, u"Value size is not equal to specified type instance size", nullptr);
  }

  if (kernel == nullptr && srcValuesLength > 0) {
    // A NULL destination would make the row copy a size query.
    Y_CHECK_ARG_NULL(arSrcValues);
    Y_CHECK_ARG_NULL(arDstValues);
  }
  Y_CHECK(kernel != nullptr
              ? kernel(arDstValues, arSrcValues, static_cast<YSizeType>(srcValuesLength))
              : YMemoryCopyRow(dstWidth, nullptr, arSrcValues, srcValuesLength, arDstValues, dstValuesLength));
  if (dstNullable) *pDstHasValue = Y_TRUE;
  return Y_OK;
}
