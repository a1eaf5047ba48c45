// YVersion and YVersionRange, basic types over YUInt16 and YUInt32 that pack
// major.minor versions and inclusive ranges of them, with their texts and
// range tests; YTypes, the static object type without instances; and
// YHandle, the plain public handle type.
#include "core/values/primitive_methods.h"

namespace {

YVersion Lower(YVersionRange value) { return static_cast<YVersion>(value >> 16); }
YVersion Upper(YVersionRange value) { return static_cast<YVersion>(value & 0xFFFF); }
YVersionRange MakeRange(YVersion lower, YVersion upper) {
  return (static_cast<YVersionRange>(lower) << 16) | upper;
}

// The record of a basic type derived from an unsigned integer type.
constexpr YBasicTypeRecord DerivedRecord(const YWChar* name, YTypeOfProc baseTypeOf, YSizeType size,
                                         YBoolean isComparable, YTypeCompareValuesProc compareValues,
                                         YTypeGetValueHashCodeProc getValueHashCode,
                                         YTypeValueToStringProc valueToString) {
  return YBasicTypeRecord{
      {
          {},                                   // header
          nullptr,                              // typeVariable
          nullptr,                              // cachedName
          0,                                    // cachedNameHash
          nullptr,                              // module
          nullptr,                              // baseType
          YCoreModuleOf,                        // moduleOf
          baseTypeOf,                           // baseTypeOf
          sizeof(YBasicTypeRecord),             // baseSize
          sizeof(YBasicTypeRecord),             // size
          0,                                    // reserved
          size,                                 // baseInstanceSize
          size,                                 // instanceSize
          ytcOther,                             // typeCode
          Y_TYPE_KIND_BASIC | Y_TYPE_KIND_PUBLIC,  // kind
          nullptr,                              // relatedTypeOf
          name,                                 // name
          nullptr,                              // valueNamePrefix
          nullptr,                              // members
          0,                                    // memberCount
          Y_TRUE,                               // isEquatable
          isComparable,                         // isComparable
          Y_FALSE,                              // isParsable
          nullptr,                              // DisposeValue
          nullptr,                              // CopyValue
          nullptr,                              // SetValue
          nullptr,                              // EqualsValues
          compareValues,                        // CompareValues
          getValueHashCode,                     // GetValueHashCode
          valueToString,                        // ValueToString
          nullptr,                              // ParseValue
      },
      Y_TRUE,                                   // isSignNeutral
  };
}

constexpr YBasicTypeRecord kVersionRecord =
    DerivedRecord(u"YVersion", YUInt16TypeOf, sizeof(YVersion), Y_TRUE, YVersionCompareValues,
                  YVersionGetValueHashCode, YVersionValueToString);
// Equatable but not comparable: ranges have no order.
constexpr YBasicTypeRecord kVersionRangeRecord =
    DerivedRecord(u"YVersionRange", YUInt32TypeOf, sizeof(YVersionRange), Y_FALSE, nullptr,
                  YVersionRangeGetValueHashCode, YVersionRangeValueToString);

// A static object class: the object slots come from YObject at registration.
const YObjectTypeRecord kTypesRecord = {
    {
        {},                                     // header
        nullptr,                                // typeVariable
        nullptr,                                // cachedName
        0,                                      // cachedNameHash
        nullptr,                                // module
        nullptr,                                // baseType
        YCoreModuleOf,                          // moduleOf
        YObjectTypeOf,                          // baseTypeOf
        sizeof(YObjectTypeRecord),              // baseSize
        sizeof(YObjectTypeRecord),              // size
        0,                                      // reserved
        sizeof(YObject_),                       // baseInstanceSize
        sizeof(YObject_),                       // instanceSize
        ytcOther,                               // typeCode
        Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT | Y_TYPE_KIND_PUBLIC,  // kind
        nullptr,                                // relatedTypeOf
        u"YTypes",                              // name
        nullptr,                                // valueNamePrefix
        nullptr,                                // members
        0,                                      // memberCount
        Y_FALSE,                                // isEquatable
        Y_FALSE,                                // isComparable
        Y_FALSE,                                // isParsable
        nullptr,                                // DisposeValue
        nullptr,                                // CopyValue
        nullptr,                                // SetValue
        nullptr,                                // EqualsValues
        nullptr,                                // CompareValues
        nullptr,                                // GetValueHashCode
        nullptr,                                // ValueToString
        nullptr,                                // ParseValue
    },
    0,                                          // staticInitRunning
    0,                                          // staticInitDone
    0,                                          // instanceOffset
    Y_TRUE,                                     // isStatic
    Y_FALSE,                                    // isSealed
    nullptr,                                    // ownerTypeOf
    nullptr,                                    // staticInit
    nullptr,                                    // staticUninit
    nullptr,                                    // instanceInit
    nullptr,                                    // dispose
    Y_FALSE,                                    // isCloneable
    Y_FALSE,                                    // isSerializable
    Y_FALSE,                                    // isMemorySerializable
    {},                                         // slots: all from YObject
};

const YType kHandleRecord = {
    {},                                         // header
    nullptr,                                    // typeVariable
    nullptr,                                    // cachedName
    0,                                          // cachedNameHash
    nullptr,                                    // module
    nullptr,                                    // baseType
    YCoreModuleOf,                              // moduleOf
    nullptr,                                    // baseTypeOf
    0,                                          // baseSize
    sizeof(YType),                              // size
    0,                                          // reserved
    0,                                          // baseInstanceSize
    sizeof(void*),                              // instanceSize
    ytcOther,                                   // typeCode
    Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_PUBLIC,    // kind
    nullptr,                                    // relatedTypeOf
    u"YHandle",                                 // name
    nullptr,                                    // valueNamePrefix
    nullptr,                                    // members
    0,                                          // memberCount
    Y_FALSE,                                    // isEquatable
    Y_FALSE,                                    // isComparable
    Y_FALSE,                                    // isParsable
    nullptr,                                    // DisposeValue
    nullptr,                                    // CopyValue
    nullptr,                                    // SetValue
    nullptr,                                    // EqualsValues
    nullptr,                                    // CompareValues
    nullptr,                                    // GetValueHashCode
    nullptr,                                    // ValueToString
    nullptr,                                    // ParseValue
};

HYType gVersionType = nullptr;
HYType gVersionRangeType = nullptr;
HYType gTypesType = nullptr;
HYType gHandleType = nullptr;

template <const auto* kRecord>
YResult Define(HYType* ppType) {
  Y_CHECK_ARG_NULL(ppType);
  return ycore::TypeDefineFrom(kRecord, sizeof *kRecord, ppType);
}

YResult VersionText(YVersion value, HYString* phValue) {
  return YStringFormatW(phValue, u"{I}.{I}", value >> 8, value & 0xFF);
}

YResult VersionRangeText(YVersionRange value, HYString* phValue) {
  YVersion lower = Lower(value);
  YVersion upper = Upper(value);
  if (lower == upper) return VersionText(lower, phValue);
  return YStringFormatW(phValue, u"{I}.{I}-{I}.{I}", lower >> 8, lower & 0xFF, upper >> 8, upper & 0xFF);
}

// The A and W forms make the temporary format first; its creation can fail.
template <typename T, typename Call>
YResult WithFormat(const T* szFormat, Call call) {
  YStringHeader header;
  HYString hFormat = nullptr;
  YResult result = ycore::TextForm<T>::InHeader(szFormat, -1, &header, &hFormat);
  if (Y_FAILED(result)) return result;
  result = call();
  YStringUnref(hFormat);
  return result;
}

YResult CheckSlotValue(const void* pValue, YSizeType valueSize, YSizeType size) {
  Y_CHECK_ARG_NULL(pValue);
  if (valueSize != size) return Y_REPORT(Y_E_INVALID_ARGUMENT, u"valueSize is invalid", u"valueSize");
  return Y_OK;
}

}  // namespace

extern "C" YResult YVersionDefineType(HYType* ppType) noexcept { return Define<&kVersionRecord>(ppType); }
extern "C" YResult YVersionTypeOf(HYType* phType) noexcept {
  return ycore::TypeOfVariable(YVersionDefineType, &gVersionType, phType);
}
extern "C" YResult YVersionRangeDefineType(HYType* ppType) noexcept { return Define<&kVersionRangeRecord>(ppType); }
extern "C" YResult YVersionRangeTypeOf(HYType* phType) noexcept {
  return ycore::TypeOfVariable(YVersionRangeDefineType, &gVersionRangeType, phType);
}
extern "C" YResult YTypesDefineType(HYType* ppType) noexcept { return Define<&kTypesRecord>(ppType); }
extern "C" YResult YTypesTypeOf(HYType* phType) noexcept {
  return ycore::TypeOfVariable(YTypesDefineType, &gTypesType, phType);
}
extern "C" YResult YHandleDefineType(HYType* ppType) noexcept { return Define<&kHandleRecord>(ppType); }
extern "C" YResult YHandleTypeOf(HYType* phType) noexcept {
  return ycore::TypeOfVariable(YHandleDefineType, &gHandleType, phType);
}

// ---- YVersion ---------------------------------------------------------------------------

extern "C" YResult YVersionToString(YVersion value, HYString, HYString* phValue) noexcept {
  return VersionText(value, phValue);
}
extern "C" YResult YVersionToStringA(YVersion value, const YAChar* szFormat, HYString* phValue) noexcept {
  return WithFormat(szFormat, [&] { return VersionText(value, phValue); });
}
extern "C" YResult YVersionToStringW(YVersion value, const YWChar* szFormat, HYString* phValue) noexcept {
  return WithFormat(szFormat, [&] { return VersionText(value, phValue); });
}
// The unsigned 16-bit order with the reversed sign of the primitive slots.
extern "C" YResult YVersionCompareValues(const void* pValue1, YSizeType value1Size, const void* pValue2,
                                         YSizeType value2Size, YInt32* pResult) noexcept {
  return YUInt16CompareValues(pValue1, value1Size, pValue2, value2Size, pResult);
}
extern "C" YResult YVersionGetValueHashCode(const void* pValue, YSizeType valueSize, YInt32* pResult) noexcept {
  return YUInt16GetValueHashCode(pValue, valueSize, pResult);
}
extern "C" YResult YVersionValueToString(const void* pValue, YSizeType valueSize, HYString,
                                         HYString* phString) noexcept {
  YResult result = CheckSlotValue(pValue, valueSize, sizeof(YVersion));
  if (Y_FAILED(result)) return result;
  return VersionText(*static_cast<const YVersion*>(pValue), phString);
}

// ---- YVersionRange ----------------------------------------------------------------------

extern "C" YBoolean YVersionRangeContains(YVersionRange value, YVersion version) noexcept {
  return Lower(value) <= version && version <= Upper(value) ? Y_TRUE : Y_FALSE;
}
extern "C" YBoolean YVersionRangeContainsRange(YVersionRange value, YVersionRange other) noexcept {
  return Lower(value) <= Lower(other) && Upper(other) <= Upper(value) ? Y_TRUE : Y_FALSE;
}
extern "C" YBoolean YVersionRangeIntersectsWith(YVersionRange value, YVersionRange other) noexcept {
  return Lower(other) <= Upper(value) && Lower(value) <= Upper(other) ? Y_TRUE : Y_FALSE;
}
extern "C" YVersionRange YVersionRangeIntersect(YVersionRange value, YVersionRange other) noexcept {
  YVersion lower = Lower(value) > Lower(other) ? Lower(value) : Lower(other);
  YVersion upper = Upper(value) < Upper(other) ? Upper(value) : Upper(other);
  return lower > upper ? 0 : MakeRange(lower, upper);
}
extern "C" YResult YVersionRangeToString(YVersionRange value, HYString, HYString* phValue) noexcept {
  return VersionRangeText(value, phValue);
}
extern "C" YResult YVersionRangeToStringA(YVersionRange value, const YAChar* szFormat, HYString* phValue) noexcept {
  return WithFormat(szFormat, [&] { return VersionRangeText(value, phValue); });
}
extern "C" YResult YVersionRangeToStringW(YVersionRange value, const YWChar* szFormat, HYString* phValue) noexcept {
  return WithFormat(szFormat, [&] { return VersionRangeText(value, phValue); });
}
extern "C" YResult YVersionRangeGetValueHashCode(const void* pValue, YSizeType valueSize, YInt32* pResult) noexcept {
  return YUInt32GetValueHashCode(pValue, valueSize, pResult);
}
extern "C" YResult YVersionRangeValueToString(const void* pValue, YSizeType valueSize, HYString,
                                              HYString* phString) noexcept {
  YResult result = CheckSlotValue(pValue, valueSize, sizeof(YVersionRange));
  if (Y_FAILED(result)) return result;
  return VersionRangeText(*static_cast<const YVersionRange*>(pValue), phString);
}
