// YString as a registered type: a stored value is one HYString holding a
// reference.  The record's eight value slots check the stored size and call
// the string operations; the to-text forms hand out a clone.
#include "core/text/text_private.h"

#include "core/module_kit.h"
#include "core/runtime/runtime_private.h"
#include "core/types/types_private.h"

#include <climits>

namespace {

constexpr YSizeType kValueSize = sizeof(HYString);

// The checks of the slots that read one stored value.
YResult CheckValue(const void* pValue, YSizeType valueSize) {
  Y_CHECK_ARG_NULL(pValue);
  Y_CHECK_ARG_VALID(valueSize == kValueSize, valueSize);
  return Y_OK;
}

YResult CheckPair(const void* pValue1, YSizeType value1Size, const void* pValue2, YSizeType value2Size) {
  Y_CHECK_ARG_NULL(pValue1);
  Y_CHECK_ARG_VALID(value1Size == kValueSize, value1Size);
  Y_CHECK_ARG_NULL(pValue2);
  Y_CHECK_ARG_VALID(value2Size == kValueSize, value2Size);
  return Y_OK;
}

YResult CheckCopy(const void* pSrcValue, YSizeType srcValueSize, const void* pDstValue, YSizeType dstValueSize) {
  Y_CHECK_ARG_NULL(pSrcValue);
  Y_CHECK_ARG_VALID(srcValueSize == kValueSize, srcValueSize);
  Y_CHECK_ARG_NULL(pDstValue);
  Y_CHECK_ARG_VALID(dstValueSize == kValueSize, dstValueSize);
  return Y_OK;
}

HYString Stored(const void* pValue) { return *static_cast<const HYString*>(pValue); }

// The record: a handle type with the plain common record (neither a basic
// nor an object record, so only the common part of the value builder's
// result) and the eight value slots.
constexpr YType kStringRecord = ycore::BasicRecord(YCoreModuleOf, {
    .name = u"YString",
    .instanceSize = sizeof(YStringHeader),
    .kind = Y_TYPE_KIND_HANDLE,
    .typeCode = ytcString,
    .isEquatable = Y_TRUE,
    .isComparable = Y_TRUE,
    .isParsable = Y_TRUE,
    .valueSlots = {
        .DisposeValue = YStringDisposeValue,
        .CopyValue = YStringCopyValue,
        .SetValue = YStringSetValue,
        .EqualsValues = YStringEqualsValues,
        .CompareValues = YStringCompareValues,
        .GetValueHashCode = YStringGetValueHashCode,
        .ValueToString = YStringValueToString,
        .ParseValue = YStringParseValue,
    },
    .recordSize = sizeof(YType),
}).common;

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YString, kStringRecord);

// ---- Value slots -------------------------------------------------------------------

extern "C" YResult YStringDisposeValue(void* pValue, YSizeType valueSize) noexcept {
  Y_CHECK(CheckValue(pValue, valueSize));
  YStringUnref(Stored(pValue));
  return Y_OK;
}

extern "C" YResult YStringCopyValue(const void* pSrcValue, YSizeType srcValueSize, void* pDstValue,
                                    YSizeType dstValueSize) noexcept {
  Y_CHECK(CheckCopy(pSrcValue, srcValueSize, pDstValue, dstValueSize));
  return YStringClone(Stored(pSrcValue), static_cast<HYString*>(pDstValue));
}

extern "C" YResult YStringSetValue(const void* pSrcValue, YSizeType srcValueSize, void* pDstValue,
                                   YSizeType dstValueSize) noexcept {
  Y_CHECK(CheckCopy(pSrcValue, srcValueSize, pDstValue, dstValueSize));
  return YStringSetVariable(Stored(pSrcValue), static_cast<HYString*>(pDstValue));
}

extern "C" YResult YStringEqualsValues(const void* pValue1, YSizeType value1Size, const void* pValue2,
                                       YSizeType value2Size, YBoolean* pResult) noexcept {
  Y_CHECK(CheckPair(pValue1, value1Size, pValue2, value2Size));
  return YStringEquals(Stored(pValue1), Stored(pValue2), Y_FALSE, pResult);
}

// The ordinal order of the wide forms with the usual sign (negative when the
// first string is the smaller), unlike the primitive types' slots.
extern "C" YResult YStringCompareValues(const void* pValue1, YSizeType value1Size, const void* pValue2,
                                        YSizeType value2Size, YInt32* pResult) noexcept {
  Y_CHECK(CheckPair(pValue1, value1Size, pValue2, value2Size));
  return YStringCompareRangeW(Stored(pValue1), 0, Stored(pValue2), 0, INT_MAX, Y_FALSE, pResult);
}

extern "C" YResult YStringGetValueHashCode(const void* pValue, YSizeType valueSize, YInt32* pHashCode) noexcept {
  Y_CHECK(CheckValue(pValue, valueSize));
  Y_CHECK_ARG_NULL(pHashCode);
  YUInt32 hash = 0;
  Y_CHECK(YStringGetHashCode(Stored(pValue), &hash));
  *pHashCode = static_cast<YInt32>(hash);
  return Y_OK;
}

extern "C" YResult YStringValueToString(const void* pValue, YSizeType valueSize, HYString,
                                        HYString* phString) noexcept {
  Y_CHECK(CheckValue(pValue, valueSize));
  return YStringClone(Stored(pValue), phString);
}

// The destination is treated as empty, as for CopyValue.
extern "C" YResult YStringParseValue(HYType, HYString hString, HYString, YBoolean flags, void* pValue,
                                     YSizeType valueSize, YBoolean* pResult) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  if (flags) Y_CHECK_ARG_NULL(pResult);
  Y_CHECK_ARG_VALID(valueSize == kValueSize, valueSize);
  Y_CHECK(YStringClone(hString, static_cast<HYString*>(pValue)));
  if (flags) *pResult = Y_TRUE;
  return Y_OK;
}

// ---- Text ---------------------------------------------------------------------------

extern "C" YResult YStringToString(HYString hString, HYString, HYString* phResultString) noexcept {
  return YStringClone(hString, phResultString);
}

// A given format is wrapped for the call, as every format is, though a
// string's text does not depend on it.
extern "C" YResult YStringToStringA(HYString hString, const YAChar* szFormat, HYString* phResultString) noexcept {
  return ycore::WithWrappedText(szFormat,
                                [&](HYString hFormat) { return YStringToString(hString, hFormat, phResultString); });
}

extern "C" YResult YStringToStringW(HYString hString, const YWChar* szFormat, HYString* phResultString) noexcept {
  return ycore::WithWrappedText(szFormat,
                                [&](HYString hFormat) { return YStringToString(hString, hFormat, phResultString); });
}
