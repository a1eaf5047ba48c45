// The value cast engine: YCastValues turns one typed run of values into
// another.  Its steps, in order: unboxing a YValue source, the argument and
// size checks, NULL sources, boxing, arrays against single values, the copy
// when nothing needs converting, date-time kinds, objects, text parsing and
// formatting, and last the primitive stage of cast_dispatch.cpp.
#include "core/values/cast_private.h"
#include "core/values/values_private.h"

#include "core/kit/holders.h"
#include "core/runtime/runtime_private.h"
#include "core/types/types_private.h"

#include <cstring>

namespace {

// The scratch value of a text parse with assignment semantics lives on the
// stack up to this size.
constexpr YSizeType kScratchBytes = 32;

// A type is available while it is registered and not yet unregistered.
bool Available(HYType hType) { return hType->typeVariable != nullptr; }

YUInt8* At(void* pValues, YSizeType elementSize, YInt32 index) {
  return static_cast<YUInt8*>(pValues) + elementSize * static_cast<YSizeType>(index);
}
const YUInt8* At(const void* pValues, YSizeType elementSize, YInt32 index) {
  return static_cast<const YUInt8*>(pValues) + elementSize * static_cast<YSizeType>(index);
}

HYObject LoadHandle(const void* pValue) {
  HYObject hObject = nullptr;
  std::memcpy(&hObject, pValue, sizeof hObject);
  return hObject;
}
HYString LoadString(const void* pValue) {
  HYString hString = nullptr;
  std::memcpy(&hString, pValue, sizeof hString);
  return hString;
}

// The elements a failing walk has written, disposed from the last back to
// the first and zero-filled; a failure here replaces the walk's.
YResult UndoWritten(HYType hDstType, void* arDstValues, YSizeType elementSize, YInt32 written, YResult failure) {
  if (hDstType->DisposeValue == nullptr) return failure;
  YResult result = failure;
  for (YInt32 i = written - 1; i >= 0; --i) {
    YUInt8* pElement = At(arDstValues, elementSize, i);
    YResult disposed = hDstType->DisposeValue(pElement, elementSize);
    std::memset(pElement, 0, elementSize);
    if (Y_FAILED(disposed)) result = disposed;
  }
  return result;
}

// A destination that receives no value: the old value disposed when
// assigning, zero bytes, and FALSE; a destination that cannot be without a
// value refuses.
YResult StoreNoValue(HYType hDstType, YAttributes dstAttributes, void* arDstValues, YSizeType dstValuesSize,
                     YBoolean* pDstHasValue, bool isSet) {
  if ((dstAttributes & yaNullable) == 0) return ycore::ReportCannotCast(u"Destination value is non-nullable");
  if (isSet && hDstType->DisposeValue != nullptr) {
    Y_CHECK(hDstType->DisposeValue(arDstValues, dstValuesSize));
  }
  if (dstValuesSize != 0) std::memset(arDstValues, 0, dstValuesSize);
  *pDstHasValue = Y_FALSE;
  return Y_OK;
}

// One handle stored into a destination element: assigned over the old one,
// or written with a new reference into an empty element.
YResult StoreObject(HYObject hObject, void* pElement, bool isSet) {
  auto* phVariable = static_cast<HYObject*>(pElement);
  return isSet ? YObjectSetVariable(hObject, phVariable) : YObjectRefOut(hObject, phVariable);
}
YResult StoreString(HYString hString, void* pElement, bool isSet) {
  auto* phVariable = static_cast<HYString*>(pElement);
  return isSet ? YStringSetVariable(hString, phVariable) : YStringClone(hString, phVariable);
}

// The text of a whole array: "[" elements joined by ", " "]".
YResult ArrayToText(HYType hSrcType, YAttributes srcAttributes, const void* arSrcValues, YSizeType elementSize,
                    YInt32 length, YGetStdValueCountProc pGetStdValueCount, YGetStdValueProc pGetStdValue,
                    void* pParam, HYString hFormat, HYString* phText) {
  YStringBuilder builder;
  Y_CHECK(YStringBuilderInitW(&builder));
  YResult result = YStringBuilderAppendCharW(&builder, u'[');
  for (YInt32 i = 0; i < length && Y_SUCCEEDED(result); ++i) {
    if (i > 0) {
      result = YStringBuilderAppendW(&builder, u", ", 2);
      if (Y_FAILED(result)) break;
    }
    HYString hElement = nullptr;
    result = YTypeStdValuesToString(hSrcType, srcAttributes, At(arSrcValues, elementSize, i), elementSize,
                                    pGetStdValueCount, pGetStdValue, pParam, hFormat, &hElement);
    if (Y_FAILED(result)) break;
    result = YStringBuilderAppendStringW(&builder, hElement);
    YStringUnref(hElement);
  }
  if (Y_SUCCEEDED(result)) result = YStringBuilderAppendCharW(&builder, u']');
  if (Y_SUCCEEDED(result)) result = YStringBuilderDetachStringW(&builder, phText);
  YResult disposed = YStringBuilderDisposeW(&builder);
  if (Y_SUCCEEDED(result) && Y_FAILED(disposed)) {
    ycore::ClearHandle(phText);
    result = disposed;
  }
  return result;
}

// The scratch value of a text parse: on the stack up to kScratchBytes, else a
// zero-filled heap block freed at scope end.  What it holds is moved out or
// disposed by its user.
class Scratch {
 public:
  YResult Make(YSizeType size) {
    if (size <= kScratchBytes) {
      pData_ = stack_;
      return Y_OK;
    }
    Y_CHECK(YMemoryAllocateZeroed(size, heap_.out()));
    pData_ = heap_.get();
    return Y_OK;
  }
  void* data() const { return pData_; }

 private:
  alignas(8) YUInt8 stack_[kScratchBytes] = {};
  ycore::Block heap_;
  void* pData_ = nullptr;
};

}  // namespace

// ---- The engine's own small operations ---------------------------------------------

extern "C" YResult YValueUnboxCastSource(HYType* phSrcType, YAttributes* pSrcAttributes, const void** parSrcValues,
                                         YSizeType* pSrcValuesSize, YInt32* pSrcValuesLength,
                                         YBoolean* pSrcHasValue, HYType hDstType,
                                         YAttributes dstAttributes) noexcept {
  Y_CHECK_ARG_NULL(phSrcType);
  Y_CHECK_ARG_NULL(pSrcAttributes);
  Y_CHECK_ARG_NULL(parSrcValues);
  Y_CHECK_ARG_NULL(pSrcValuesSize);
  Y_CHECK_ARG_NULL(pSrcValuesLength);
  Y_CHECK_ARG_NULL(pSrcHasValue);
  Y_CHECK_ARG_NULL(hDstType);
  HYType hSrcType = *phSrcType;
  if (hSrcType == nullptr || (*pSrcAttributes & yaArray) != 0 || *pSrcValuesLength != 1 ||
      hSrcType->typeCode != ytcValue) {
    return Y_OK;
  }
  Y_CHECK(YTypeCheckValueSize(hSrcType, *parSrcValues, *pSrcValuesSize, 1));
  HYObject hValue = LoadHandle(*parSrcValues);
  const YValue_* pValue = ycore::AsValue(hValue);
  YBoolean holdsObject = Y_FALSE;
  if (hValue != nullptr && (pValue->attributes & yaArray) == 0 && pValue->type != nullptr) {
    Y_CHECK(YTypeIsObject(pValue->type, &holdsObject));
  }
  if ((dstAttributes & yaArray) == 0) {
    YTypeCode code = hDstType->typeCode;
    if (code == ytcValue || code == ytcArray) return Y_OK;
    if (code == ytcObject && !holdsObject) return Y_OK;
  }
  const YAttributes stdBits = *pSrcAttributes & ycore::kStdValueAttributes;
  if (hValue != nullptr) {
    *phSrcType = pValue->type;
    *pSrcAttributes = pValue->attributes | stdBits;
    *parSrcValues = pValue->values;
    *pSrcValuesSize = pValue->size;
    *pSrcValuesLength = pValue->length;
  } else {
    *phSrcType = nullptr;
    *pSrcAttributes = stdBits;
    *parSrcValues = nullptr;
    *pSrcValuesSize = 0;
    *pSrcValuesLength = 1;
  }
  *pSrcHasValue = Y_TRUE;
  return Y_OK;
}

extern "C" YResult YValueIsBoxingCast(HYType hSrcType, YAttributes srcAttributes, HYType hDstType,
                                      YAttributes dstAttributes, YBoolean* pResult) noexcept {
  (void)hSrcType;
  Y_CHECK_ARG_NULL(hDstType);
  Y_CHECK_ARG_NULL(pResult);
  bool boxing = false;
  if ((dstAttributes & yaArray) == 0) {
    boxing = hDstType->typeCode == ytcValue || (hDstType->typeCode == ytcArray && (srcAttributes & yaArray) != 0);
  }
  *pResult = boxing ? Y_TRUE : Y_FALSE;
  return Y_OK;
}

extern "C" YResult YValueCastNeedsConversion(HYType hSrcType, YAttributes srcAttributes, HYType hDstType,
                                             YAttributes dstAttributes, YBoolean* pResult) noexcept {
  Y_CHECK_ARG_NULL(hDstType);
  Y_CHECK_ARG_NULL(pResult);
  Y_CHECK(YTypeNormalizeValueAttributes(hSrcType, Y_TRUE, &srcAttributes));
  Y_CHECK(YTypeNormalizeValueAttributes(hDstType, Y_TRUE, &dstAttributes));
  if (hSrcType != hDstType) {
    *pResult = Y_TRUE;
    return Y_OK;
  }
  YAttributes ignored = yaSignNeutral | yaSingleValue | yaSet | yaCache;
  if (hDstType->typeCode == ytcDateTime &&
      ((srcAttributes & (yaLocal | yaGlobal)) == 0 || (dstAttributes & (yaLocal | yaGlobal)) == 0)) {
    ignored |= yaLocal | yaGlobal;
  }
  *pResult = ((srcAttributes ^ dstAttributes) & ~ignored) != 0 ? Y_TRUE : Y_FALSE;
  return Y_OK;
}

// ---- The engine --------------------------------------------------------------------

extern "C" YResult YCastValues(HYType hSrcType, YAttributes srcAttributes, const void* arSrcValues,
                               YSizeType srcValuesSize, YInt32 srcValuesLength, YBoolean srcHasValue,
                               YGetStdValueCountProc pSrcGetStdValueCount, YGetStdValueProc pSrcGetStdValue,
                               void* pSrcStdValuesParam, HYType hDstType, YAttributes dstAttributes,
                               void* arDstValues, YSizeType dstValuesSize, YInt32 dstValuesLength,
                               YBoolean* pDstHasValue, YGetStdValueCountProc pDstGetStdValueCount,
                               YGetStdValueProc pDstGetStdValue, void* pDstStdValuesParam, YBoolean isSet,
                               HYString hFormat) noexcept {
  // 1. A YValue source the destination does not take as it is gives its content.
  Y_CHECK(YValueUnboxCastSource(&hSrcType, &srcAttributes, &arSrcValues, &srcValuesSize, &srcValuesLength,
                                &srcHasValue, hDstType, dstAttributes));
  // 2-7. Availability, attributes, lengths and sizes.
  if (hSrcType != nullptr && !Available(hSrcType)) return ycore::ReportTypeUnavailable();
  if (!Available(hDstType)) return ycore::ReportTypeUnavailable();
  Y_CHECK(YTypeNormalizeValueAttributes(hSrcType, Y_FALSE, &srcAttributes));
  Y_CHECK(YTypeNormalizeValueAttributes(hDstType, Y_FALSE, &dstAttributes));
  if ((srcAttributes & yaArray) == 0 && srcValuesLength != 1) {
    return Y_REPORT(Y_E_INVALID_ARGUMENT, u"srcAttributes does not specify yaArray and srcValuesLength is not one",
                    nullptr);
  }
  if ((dstAttributes & yaArray) == 0 && dstValuesLength != 1) {
    return Y_REPORT(Y_E_INVALID_ARGUMENT, u"srcAttributes does not specify yaArray and dstValuesLength is not one",
                    nullptr);
  }
  const bool dstNullable = (dstAttributes & yaNullable) != 0;
  if (dstNullable) Y_CHECK_ARG_NULL(pDstHasValue);
  Y_CHECK(YTypeCheckValueSize(hSrcType, arSrcValues, srcValuesSize, srcValuesLength));
  YResult result = Y_OK;
  Y_CHECK(YTypeCheckValueSize(hDstType, arDstValues, dstValuesSize, dstValuesLength));
  const bool assign = isSet != Y_FALSE;

  // 8. A NULL source takes the destination's type and attributes.  Into an
  // array destination it is one element, as into a single one: a zero word
  // for handle and primitive types, refused for every other type, so that no
  // source data is ever read.
  alignas(8) static const YUInt8 kZeroWord[sizeof(void*)] = {};
  if (hSrcType == nullptr) {
    hSrcType = hDstType;
    srcAttributes = dstAttributes;
    if (dstNullable) {
      srcHasValue = Y_FALSE;
      srcValuesLength = 1;
      srcValuesSize = dstValuesSize;
      arSrcValues = nullptr;
    } else if (ycore::StoresWord(hDstType)) {
      arSrcValues = kZeroWord;
      srcValuesLength = 1;
      srcValuesSize = sizeof kZeroWord;
    } else {
      return ycore::ReportCannotCast(u"Can not cast NULL value to the specified type");
    }
  }
  const bool srcHolds = (srcAttributes & yaNullable) == 0 || srcHasValue != Y_FALSE;

  // 9. Element sizes.
  const YSizeType srcElementSize = srcValuesLength == 0 ? 0 : srcValuesSize / static_cast<YSizeType>(srcValuesLength);
  const YSizeType dstElementSize = dstValuesLength == 0 ? 0 : dstValuesSize / static_cast<YSizeType>(dstValuesLength);

  // 10. Boxing: the whole source becomes one YValue (or YArray).
  YBoolean boxing = Y_FALSE;
  Y_CHECK(YValueIsBoxingCast(hSrcType, srcAttributes, hDstType, dstAttributes, &boxing));
  if (boxing) {
    HYObject hValue = nullptr;
    Y_CHECK(YValueCreateEx(hSrcType, srcAttributes, arSrcValues, srcValuesSize, srcValuesLength, srcHasValue,
                           &hValue));
    result = StoreObject(hValue, arDstValues, assign);
    if (hValue != nullptr) {
      YResult released = YObjectUnref(hValue);
      if (Y_SUCCEEDED(result) && Y_FAILED(released)) result = released;
    }
    return Y_FAILED(result) ? result : Y_OK;
  }

  // 11-13. Arrays against single values, and the lengths.
  const bool srcArray = (srcAttributes & yaArray) != 0;
  const bool dstArray = (dstAttributes & yaArray) != 0;
  if (srcArray && !dstArray) {
    if (hDstType->typeCode != ytcString) return ycore::ReportCannotCast(u"Can not cast array value to non-array value");
    HYString hText = nullptr;
    Y_CHECK(ArrayToText(hSrcType, srcAttributes, arSrcValues, srcElementSize, srcValuesLength, pSrcGetStdValueCount,
                        pSrcGetStdValue, pSrcStdValuesParam, hFormat, &hText));
    result = StoreString(hText, arDstValues, assign);
    YStringUnref(hText);
    return Y_FAILED(result) ? result : Y_OK;
  }
  if (!srcArray && dstArray) return ycore::ReportCannotCast(u"Can not cast non-array value to array value");
  if (dstValuesLength != srcValuesLength) {
    return Y_REPORT(Y_E_INVALID_ARGUMENT, u"dstValuesLength is not equal to srcValuesLength", nullptr);
  }
  const YInt32 n = srcValuesLength;

  // 14. Nothing to convert: the type's copy or assignment, else the bytes.
  YBoolean needsConversion = Y_TRUE;
  Y_CHECK(YValueCastNeedsConversion(hSrcType, srcAttributes, hDstType, dstAttributes, &needsConversion));
  if (!needsConversion) {
    if (!srcHolds) {
      return StoreNoValue(hDstType, dstAttributes, arDstValues, dstValuesSize, pDstHasValue, assign);
    }
    YTypeCopyValueProc pCopy = assign ? hDstType->SetValue : hDstType->CopyValue;
    if (pCopy == nullptr) {
      if (srcValuesSize != 0) std::memmove(arDstValues, arSrcValues, srcValuesSize);
    } else {
      for (YInt32 i = 0; i < n; ++i) {
        result = pCopy(At(arSrcValues, srcElementSize, i), srcElementSize, At(arDstValues, dstElementSize, i),
                       dstElementSize);
        if (Y_FAILED(result)) return UndoWritten(hDstType, arDstValues, dstElementSize, i, result);
      }
    }
    if (dstNullable) *pDstHasValue = Y_TRUE;
    return Y_OK;
  }

  // 15. Local and universal date-times.
  if (hSrcType->typeCode == ytcDateTime && hDstType->typeCode == ytcDateTime) {
    const bool toUniversal = (srcAttributes & yaLocal) != 0 && (dstAttributes & yaLocal) == 0 &&
                             (dstAttributes & yaGlobal) != 0;
    const bool toLocal = (srcAttributes & yaLocal) == 0 && (srcAttributes & yaGlobal) != 0 &&
                         (dstAttributes & yaLocal) != 0;
    if (toUniversal || toLocal) {
      if (!srcHolds) {
        return StoreNoValue(hDstType, dstAttributes, arDstValues, dstValuesSize, pDstHasValue, assign);
      }
      for (YInt32 i = 0; i < n; ++i) {
        YDateTime value = 0;
        std::memcpy(&value, At(arSrcValues, srcElementSize, i), sizeof value);
        YDateTime converted = 0;
        Y_CHECK(toUniversal ? YDateTimeToUniversalTime(value, &converted) : YDateTimeToLocalTime(value, &converted));
        std::memcpy(At(arDstValues, dstElementSize, i), &converted, sizeof converted);
      }
      if (dstNullable) *pDstHasValue = Y_TRUE;
      return Y_OK;
    }
  }

  // 16. Objects along their hierarchy.  A NULL handle is the value "no
  // object" of every object type and passes as it is.
  if (ycore::TypeIsObject(hSrcType) && ycore::TypeIsObject(hDstType)) {
    YBoolean related = Y_FALSE;
    result = YTypeIsSubclassOf(hSrcType, hDstType, &related);
    if (Y_SUCCEEDED(result) && !related) result = YTypeIsSubclassOf(hDstType, hSrcType, &related);
    if (Y_FAILED(result)) return result;
    if (!related) return ycore::ReportCannotCast(u"Source and destination types do not share object hierarchy");
    for (YInt32 i = 0; i < n; ++i) {
      HYObject hObject = LoadHandle(At(arSrcValues, srcElementSize, i));
      if (hObject != nullptr) {
        YBoolean instance = Y_FALSE;
        result = YTypeIsInstance(hDstType, hObject, &instance);
        if (Y_SUCCEEDED(result) && !instance)
          result = ycore::ReportCannotCast(u"Source object is not of destination type");
        if (Y_FAILED(result)) return UndoWritten(hDstType, arDstValues, dstElementSize, i, result);
      }
      result = StoreObject(hObject, At(arDstValues, dstElementSize, i), assign);
      if (Y_FAILED(result)) return UndoWritten(hDstType, arDstValues, dstElementSize, i, result);
    }
    return Y_OK;
  }

  // 17. Text parsed into values.
  if (hSrcType->typeCode == ytcString) {
    if (dstNullable && YStringIsNullOrEmpty(LoadString(arSrcValues))) {
      return StoreNoValue(hDstType, dstAttributes, arDstValues, dstValuesSize, pDstHasValue, assign);
    }
    // Assigning over values that own something parses into a scratch value
    // first, so that a failed parse leaves the old element untouched.
    const bool viaScratch = assign && hDstType->DisposeValue != nullptr;
    Scratch scratch;
    if (viaScratch) {
      Y_CHECK(scratch.Make(dstElementSize));
    }
    for (YInt32 i = 0; i < n; ++i) {
      YUInt8* pElement = At(arDstValues, dstElementSize, i);
      void* pTarget = viaScratch ? scratch.data() : pElement;
      result = YTypeParseStdValues(hDstType, dstAttributes, LoadString(At(arSrcValues, srcElementSize, i)), hFormat,
                                   pDstGetStdValueCount, pDstGetStdValue, pDstStdValuesParam, pTarget,
                                   dstElementSize);
      if (Y_SUCCEEDED(result) && viaScratch) {
        result = hDstType->DisposeValue(pElement, dstElementSize);
        if (Y_SUCCEEDED(result)) {
          std::memcpy(pElement, pTarget, dstElementSize);
        } else {
          ycore::ErrorGuard guard;
          hDstType->DisposeValue(pTarget, dstElementSize);
        }
        std::memset(pTarget, 0, dstElementSize);
      }
      if (Y_FAILED(result)) return UndoWritten(hDstType, arDstValues, dstElementSize, i, result);
    }
    if (dstNullable) *pDstHasValue = Y_TRUE;
    return Y_OK;
  }

  // 18. Values formatted as text.
  if (hDstType->typeCode == ytcString) {
    if (!srcHolds) return StoreString(nullptr, arDstValues, assign);
    for (YInt32 i = 0; i < n; ++i) {
      HYString hText = nullptr;
      result = YTypeStdValuesToString(hSrcType, srcAttributes, At(arSrcValues, srcElementSize, i), srcElementSize,
                                      pSrcGetStdValueCount, pSrcGetStdValue, pSrcStdValuesParam, hFormat, &hText);
      if (Y_SUCCEEDED(result)) {
        result = StoreString(hText, At(arDstValues, dstElementSize, i), assign);
        YStringUnref(hText);
      }
      if (Y_FAILED(result)) return UndoWritten(hDstType, arDstValues, dstElementSize, i, result);
    }
    return Y_OK;
  }

  // 19. Everything else by the root type codes.
  return ycore::YPrimitiveCastDispatch(hSrcType, srcAttributes, arSrcValues, srcValuesSize, srcValuesLength,
                                       srcHasValue, hDstType, dstAttributes, arDstValues, dstValuesSize,
                                       dstValuesLength, pDstHasValue);
}
