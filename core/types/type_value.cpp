// Counting objects and the value operations of a type: size checks, dispose,
// copy, assign and equality, each through the type's procedure when it has one
// and otherwise by the byte-wise fallback.  The type records here are the
// minimal form these operations and the lists need until types are
// registered by the type system; every object is such a record for now.
#include "core/types/types_private.h"

#include "core/runtime/runtime_private.h"

#include <atomic>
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
  YSizeType elementSize = hType == nullptr ? 0 : hType->valueSize;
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

}  // namespace

// ---- Objects ----------------------------------------------------------------

extern "C" YResult YObjectRef(HYObject hObject) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  std::atomic_ref<YInt32> refCount(hObject->refCount);
  YInt32 value = refCount.load();
  do {
    if (value == Y_INT32_MAX) return Y_REPORT_CODE(Y_E_OVERFLOW);
  } while (!refCount.compare_exchange_weak(value, value + 1));
  return value + 1;
}

extern "C" YResult YObjectUnref(HYObject hObject) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  std::atomic_ref<YInt32> refCount(hObject->refCount);
  YInt32 value = refCount.load();
  do {
    if (value <= 0) {
      return Y_REPORT(Y_E_INVALID_OPERATION, u"YObject ref count is less than or equal to zero", nullptr);
    }
  } while (!refCount.compare_exchange_weak(value, value - 1));
  if (value - 1 == 0) {
    // The last reference: the object's memory is the type record it begins.
    YMemoryFree(reinterpret_cast<YType_*>(hObject));
  }
  return value - 1;
}

namespace ycore {

YResult TypeCreateForTests(const TypeOpsForTests& ops, HYType* phType) noexcept {
  Y_CHECK_ARG_NULL(phType);
  void* pBlock = nullptr;
  YResult result = YMemoryAllocateZeroed(sizeof(YType_), &pBlock);
  if (Y_FAILED(result)) return result;
  auto* record = static_cast<YType_*>(pBlock);
  record->header.refCount = 1;
  record->valueSize = ops.valueSize;
  record->isEquatable = ops.isEquatable;
  record->DisposeValue = ops.DisposeValue;
  record->CopyValue = ops.CopyValue;
  record->SetValue = ops.SetValue;
  record->EqualsValues = ops.EqualsValues;
  *phType = record;
  return Y_OK;
}

}  // namespace ycore

// ---- Value operations ---------------------------------------------------------

extern "C" YResult YTypeGetValueSize(HYType hType, YSizeType* pValue) noexcept {
  Y_CHECK_ARG_NULL(hType);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = hType->valueSize;
  return Y_OK;
}

extern "C" YResult YTypeCheckValueSize(HYType hType, const void* pValue, YSizeType valueSize,
                                       YInt32 valuesLength) noexcept {
  return CheckValues(hType, pValue, u"pValue is NULL", u"pValue", valueSize, valuesLength);
}

extern "C" YResult YTypeDisposeValue(HYType hType, void* pValue, YSizeType valueSize) noexcept {
  Y_CHECK_ARG_NULL(hType);
  YResult result = CheckValue(hType, pValue, u"pValue is NULL", u"pValue", valueSize);
  if (Y_FAILED(result)) return result;
  if (hType->DisposeValue == nullptr) return Y_OK;
  return SlotResult(hType->DisposeValue(pValue, valueSize));
}

extern "C" YResult YTypeDisposeValues(HYType hType, void* pValues, YSizeType valuesSize,
                                      YInt32 valuesLength) noexcept {
  Y_CHECK_ARG_NULL(hType);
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
  Y_CHECK_ARG_NULL(hType);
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
  Y_CHECK_ARG_NULL(hType);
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
  Y_CHECK_ARG_NULL(hType);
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
