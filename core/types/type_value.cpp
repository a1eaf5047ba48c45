// The value operations of a type: size checks, dispose, copy, assign and
// equality, each through the type's value slot when it has one and otherwise
// by the byte-wise fallback.
#include "core/types/types_private.h"

#include "core/runtime/runtime_private.h"

#include <cstring>

namespace {

// A procedure's negative result is returned unchanged; any other becomes 0.
YResult SlotResult(YResult result) { return Y_FAILED(result) ? result : Y_OK; }

// The value checks of one value or an array of values: the pointer, the count,
// and the total size against the type's value size (0 without a type).
YResult CheckValues(HYType hType, const void* pValue, const YWChar* szNullMessage, const YWChar* szParamName,
                    YSizeType valueSize, YInt32 valuesLength) {
  if (pValue == nullptr && valueSize != 0) return Y_REPORT(Y_E_ARGUMENT_NULL, szNullMessage, szParamName);
  if (valuesLength < 0) return Y_REPORT(Y_E_ARGUMENT_OUT_OF_RANGE, u"valuesLength is less than zero", u"valuesLength");
  YSizeType elementSize = hType == nullptr ? 0 : ycore::TypeValueSize(hType);
  YSizeType length = static_cast<YSizeType>(valuesLength);
  if (elementSize != 0 && length > Y_SIZE_TYPE_MAX / elementSize) return Y_REPORT_CODE(Y_E_OVERFLOW);
  if (valueSize != elementSize * length) {
    return Y_REPORT(Y_E_INVALID_ARGUMENT, u"Value size is not equal to specified type instance size", nullptr);
  }
  return Y_OK;
}

YResult CheckValue(HYType hType, const void* pValue, const YWChar* szNullMessage, const YWChar* szParamName,
                   YSizeType valueSize) {
  return CheckValues(hType, pValue, szNullMessage, szParamName, valueSize, 1);
}

// The checks every operation on a type starts with.
YResult CheckType(HYType hType) {
  if (hType == nullptr) return Y_REPORT(Y_E_ARGUMENT_NULL, u"hType is NULL", u"hType");
  if (hType->typeVariable == nullptr) return Y_REPORT(Y_E_INVALID_OPERATION, u"YType is not available", nullptr);
  return Y_OK;
}

#define Y_CHECK_TYPE(hType)                \
  do {                                     \
    YResult typeResult = CheckType(hType); \
    if (Y_FAILED(typeResult)) return typeResult; \
  } while (0)

}  // namespace

// ---- Value operations ---------------------------------------------------------

extern "C" YResult YTypeGetValueSize(HYType hType, YSizeType* pValue) noexcept {
  Y_CHECK_TYPE(hType);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = ycore::TypeValueSize(hType);
  return Y_OK;
}

extern "C" YResult YTypeCheckValueSize(HYType hType, const void* pValue, YSizeType valueSize,
                                       YInt32 valuesLength) noexcept {
  return CheckValues(hType, pValue, u"pValue is NULL", u"pValue", valueSize, valuesLength);
}

extern "C" YResult YTypeDisposeValue(HYType hType, void* pValue, YSizeType valueSize) noexcept {
  Y_CHECK_TYPE(hType);
  YResult result = CheckValue(hType, pValue, u"pValue is NULL", u"pValue", valueSize);
  if (Y_FAILED(result)) return result;
  if (hType->DisposeValue == nullptr) return Y_OK;
  return SlotResult(hType->DisposeValue(pValue, valueSize));
}

extern "C" YResult YTypeDisposeValues(HYType hType, void* pValues, YSizeType valuesSize,
                                      YInt32 valuesLength) noexcept {
  Y_CHECK_TYPE(hType);
  YResult result = CheckValues(hType, pValues, u"pValues is NULL", u"pValues", valuesSize, valuesLength);
  if (Y_FAILED(result)) return result;
  if (hType->DisposeValue == nullptr || valuesLength == 0) return Y_OK;
  YSizeType elementSize = valuesSize / static_cast<YSizeType>(valuesLength);
  auto* pElement = static_cast<YUInt8*>(pValues);
  for (YInt32 i = 0; i < valuesLength; ++i, pElement += elementSize) {
    result = hType->DisposeValue(pElement, elementSize);
    if (Y_FAILED(result)) return result;
    std::memset(pElement, 0, elementSize);
  }
  return Y_OK;
}

extern "C" YResult YTypeCopyValue(HYType hType, const void* pSrcValue, YSizeType srcValueSize, void* pDstValue,
                                  YSizeType dstValueSize) noexcept {
  Y_CHECK_TYPE(hType);
  YResult result = CheckValue(hType, pSrcValue, u"pSrcValue is NULL", u"pSrcValue", srcValueSize);
  if (Y_FAILED(result)) return result;
  result = CheckValue(hType, pDstValue, u"pDstValue is NULL", u"pDstValue", dstValueSize);
  if (Y_FAILED(result)) return result;
  if (hType->CopyValue != nullptr) return SlotResult(hType->CopyValue(pSrcValue, srcValueSize, pDstValue, dstValueSize));
  if (srcValueSize != 0) std::memmove(pDstValue, pSrcValue, srcValueSize);
  return Y_OK;
}

extern "C" YResult YTypeSetValue(HYType hType, const void* pSrcValue, YSizeType srcValueSize, void* pDstValue,
                                 YSizeType dstValueSize) noexcept {
  Y_CHECK_TYPE(hType);
  YResult result = CheckValue(hType, pSrcValue, u"pSrcValue is NULL", u"pSrcValue", srcValueSize);
  if (Y_FAILED(result)) return result;
  result = CheckValue(hType, pDstValue, u"pDstValue is NULL", u"pDstValue", dstValueSize);
  if (Y_FAILED(result)) return result;
  if (hType->SetValue != nullptr) return SlotResult(hType->SetValue(pSrcValue, srcValueSize, pDstValue, dstValueSize));
  if (srcValueSize != 0) std::memmove(pDstValue, pSrcValue, srcValueSize);
  return Y_OK;
}

namespace {

template <typename T>
bool EqualAs(const void* pValue1, const void* pValue2) {
  T value1;
  T value2;
  std::memcpy(&value1, pValue1, sizeof(T));
  std::memcpy(&value2, pValue2, sizeof(T));
  return value1 == value2;
}

}  // namespace

extern "C" YResult YTypeEqualsValues(HYType hType, const void* pValue1, YSizeType value1Size, const void* pValue2,
                                     YSizeType value2Size, YBoolean* pResult) noexcept {
  Y_CHECK_TYPE(hType);
  YResult result = CheckValue(hType, pValue1, u"pValue1 is NULL", u"pValue1", value1Size);
  if (Y_FAILED(result)) return result;
  result = CheckValue(hType, pValue2, u"pValue2 is NULL", u"pValue2", value2Size);
  if (Y_FAILED(result)) return result;
  Y_CHECK_ARG_NULL(pResult);
  if (hType->EqualsValues != nullptr) {
    return SlotResult(hType->EqualsValues(pValue1, value1Size, pValue2, value2Size, pResult));
  }
  if (!hType->isEquatable) {
    *pResult = Y_FALSE;
    return Y_OK;
  }
  // Values of integer widths compare as integers, others byte by byte.
  bool equal;
  switch (value1Size) {
    case 0: equal = true; break;
    case 1: equal = EqualAs<YUInt8>(pValue1, pValue2); break;
    case 2: equal = EqualAs<YUInt16>(pValue1, pValue2); break;
    case 4: equal = EqualAs<YUInt32>(pValue1, pValue2); break;
    case 8: equal = EqualAs<YUInt64>(pValue1, pValue2); break;
    default: equal = std::memcmp(pValue1, pValue2, value1Size) == 0; break;
  }
  *pResult = equal ? Y_TRUE : Y_FALSE;
  return Y_OK;
}
