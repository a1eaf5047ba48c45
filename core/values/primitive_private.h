// The method set shared by the primitive value types: one template over a
// traits class that names the value type, its stored form for ordering and
// hashing, and its text cores, plus the type record every one of them
// registers, and the macro that spells out the extern "C" names of one type.
#pragma once

#include "core/module_kit.h"
#include "core/values/values_private.h"

#include "core/runtime/runtime_private.h"
#include "core/text/text_private.h"
#include "core/types/types_private.h"

#include <cstring>
#include <type_traits>

namespace ycore {

// Traits of one primitive type (see Y_DEFINE_PRIMITIVE_TYPE):
//   Value          the type of the C arguments;
//   Order          the stored value read for ordering and hashing (same size);
//   FormatA/W      text cores of the YUInt8ToStringExA shape;
//   ParseA/W       parsing cores of the YUInt8ParseExCharsA shape;
//   kName, kCode   the registered name and type code;
//   kSlots         the public slot functions the record names.
template <class Traits>
struct PrimitiveMethods {
  using V = typename Traits::Value;
  using O = typename Traits::Order;
  static_assert(sizeof(V) == sizeof(O), "the ordering form has the stored size");
  static constexpr YSizeType kSize = sizeof(V);

  static YResult ToCharsA(V value, const YAChar* szFormat, YAChar* szValue, YInt32 valueLength) {
    return Traits::FormatA(value, szFormat, szValue, valueLength, nullptr);
  }
  static YResult ToCharsW(V value, const YWChar* szFormat, YWChar* szValue, YInt32 valueLength) {
    return Traits::FormatW(value, szFormat, szValue, valueLength, nullptr);
  }
  // A NULL phValue is refused here: the cores would only measure and report
  // a success that made no string.
  static YResult ToStringA(V value, const YAChar* szFormat, HYString* phValue) {
    Y_CHECK_ARG_NULL(phValue);
    return SlotResult(Traits::FormatA(value, szFormat, nullptr, 0, phValue));
  }
  static YResult ToStringW(V value, const YWChar* szFormat, HYString* phValue) {
    Y_CHECK_ARG_NULL(phValue);
    return SlotResult(Traits::FormatW(value, szFormat, nullptr, 0, phValue));
  }
  static YResult ToString(V value, HYString hFormat, HYString* phValue) {
    Y_CHECK_ARG_NULL(phValue);
    YResult result;
    if (YStringHasBufferW(hFormat)) {
      const YWChar* szFormat = nullptr;
      result = StringGetW(hFormat, &szFormat, nullptr);
      if (Y_SUCCEEDED(result)) return SlotResult(Traits::FormatW(value, szFormat, nullptr, 0, phValue));
    } else {
      const YAChar* szFormat = nullptr;
      result = StringGetA(hFormat, &szFormat, nullptr);
      if (Y_SUCCEEDED(result)) return SlotResult(Traits::FormatA(value, szFormat, nullptr, 0, phValue));
    }
    *phValue = nullptr;
    return result;
  }

  static YResult ParseEx(HYString hValue, HYString hFormat, YBoolean tryParse, V* pValue, YBoolean* pResult) {
    if (YStringHasBufferW(hValue)) {
      const YWChar* arValue = nullptr;
      const YWChar* szFormat = nullptr;
      YInt32 length = 0;
      YResult result = StringGetW(hValue, &arValue, &length);
      if (Y_SUCCEEDED(result)) result = StringGetW(hFormat, &szFormat, nullptr);
      if (Y_FAILED(result)) return result;
      return SlotResult(Traits::ParseW(arValue, length, szFormat, tryParse, pValue, pResult));
    }
    const YAChar* arValue = nullptr;
    const YAChar* szFormat = nullptr;
    YInt32 length = 0;
    YResult result = StringGetA(hValue, &arValue, &length);
    if (Y_SUCCEEDED(result)) result = StringGetA(hFormat, &szFormat, nullptr);
    if (Y_FAILED(result)) return result;
    return SlotResult(Traits::ParseA(arValue, length, szFormat, tryParse, pValue, pResult));
  }
  static YResult ParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat, YBoolean tryParse,
                             V* pValue, YBoolean* pResult) {
    return SlotResult(Traits::ParseA(arValue, valueLength, szFormat, tryParse, pValue, pResult));
  }
  static YResult ParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat, YBoolean tryParse,
                             V* pValue, YBoolean* pResult) {
    return SlotResult(Traits::ParseW(arValue, valueLength, szFormat, tryParse, pValue, pResult));
  }
  static YResult ParseStringA(HYString hValue, const YAChar* szFormat, YBoolean tryParse, V* pValue,
                              YBoolean* pResult) {
    const YAChar* arValue = nullptr;
    YInt32 length = 0;
    Y_CHECK(StringGetA(hValue, &arValue, &length));
    return SlotResult(Traits::ParseA(arValue, length, szFormat, tryParse, pValue, pResult));
  }
  static YResult ParseStringW(HYString hValue, const YWChar* szFormat, YBoolean tryParse, V* pValue,
                              YBoolean* pResult) {
    const YWChar* arValue = nullptr;
    YInt32 length = 0;
    Y_CHECK(StringGetW(hValue, &arValue, &length));
    return SlotResult(Traits::ParseW(arValue, length, szFormat, tryParse, pValue, pResult));
  }

  // The value slots.
  static YResult CompareValues(const void* pValue1, YSizeType value1Size, const void* pValue2, YSizeType value2Size,
                               YInt32* pResult) {
    Y_CHECK_ARG_NULL(pValue1);
    if (value1Size != kSize) return Y_REPORT_INVALID_ARG(value1Size);
    Y_CHECK_ARG_NULL(pValue2);
    if (value2Size != kSize) return Y_REPORT_INVALID_ARG(value2Size);
    Y_CHECK_ARG_NULL(pResult);
    O value1 = Read(pValue1);
    O value2 = Read(pValue2);
    // The reversed sign: -1 when the first value is the greater.
    *pResult = value1 > value2 ? -1 : (value1 < value2 ? 1 : 0);
    return Y_OK;
  }
  static YResult GetValueHashCode(const void* pValue, YSizeType valueSize, YInt32* pResult) {
    Y_CHECK_ARG_NULL(pValue);
    if (valueSize != kSize) return Y_REPORT_INVALID_ARG(valueSize);
    Y_CHECK_ARG_NULL(pResult);
    O value = Read(pValue);
    if constexpr (sizeof(O) == 8) {
      auto bits = static_cast<YUInt64>(value);
      *pResult = static_cast<YInt32>(static_cast<YUInt32>(bits) ^ static_cast<YUInt32>(bits >> 32));
    } else {
      // Signed forms extend by their sign, unsigned ones by zeros.
      *pResult = static_cast<YInt32>(value);
    }
    return Y_OK;
  }
  static YResult ValueToString(const void* pValue, YSizeType valueSize, HYString hFormat, HYString* phString) {
    Y_CHECK_ARG_NULL(pValue);
    if (valueSize != kSize) return Y_REPORT_INVALID_ARG(valueSize);
    V value;
    std::memcpy(&value, pValue, kSize);
    return ToString(value, hFormat, phString);
  }
  static YResult ParseValue(HYString hValue, HYString hFormat, YBoolean tryParse, void* pValue, YSizeType valueSize,
                            YBoolean* pResult) {
    if (valueSize != kSize) return Y_REPORT_INVALID_ARG(valueSize);
    return ParseEx(hValue, hFormat, tryParse, static_cast<V*>(pValue), pResult);
  }

  // The record of the type: a root type, equal, ordered and parsable.
  static constexpr YBasicTypeRecord kRecord = BasicRecord(YCoreModuleOf, {
      .name = Traits::kName,
      .instanceSize = kSize,
      .typeCode = Traits::kCode,
      .isEquatable = Y_TRUE,
      .isComparable = Y_TRUE,
      .isParsable = Y_TRUE,
      .valueSlots = {
          .CompareValues = Traits::kCompareValues,
          .GetValueHashCode = Traits::kGetValueHashCode,
          .ValueToString = Traits::kValueToString,
          .ParseValue = Traits::kParseValue,
      },
  });

 private:
  static O Read(const void* pValue) {
    O value;
    std::memcpy(&value, pValue, kSize);
    return value;
  }};

}  // namespace ycore

// The traits and the extern "C" method set of one primitive type: Name is
// the type name without its 'Y' (Int32), CType the C type, OrderType the stored
// form for ordering, the four cores and the type code.
#define Y_DEFINE_PRIMITIVE_TYPE(Name, CType, OrderType, CoreFormatA, CoreFormatW, CoreParseA, CoreParseW, Code)       \
  namespace {                                                                                                        \
  struct Name##Traits {                                                                                              \
    using Value = CType;                                                                                           \
    using Order = OrderType;                                                                                         \
    static constexpr YTypeCode kCode = Code;                                                                         \
    static constexpr const YWChar* kName = u"Y" #Name;                                                               \
    static YResult FormatA(Value value, const YAChar* szFormat, YAChar* szValue, YInt32 valueLength,                 \
                           HYString* phValue) {                                                                      \
      return CoreFormatA(value, szFormat, szValue, valueLength, phValue);                                            \
    }                                                                                                                \
    static YResult FormatW(Value value, const YWChar* szFormat, YWChar* szValue, YInt32 valueLength,                 \
                           HYString* phValue) {                                                                      \
      return CoreFormatW(value, szFormat, szValue, valueLength, phValue);                                            \
    }                                                                                                                \
    static YResult ParseA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat, YBoolean tryParse,     \
                          Value* pValue, YBoolean* pResult) {                                                        \
      return CoreParseA(arValue, valueLength, szFormat, tryParse, pValue, pResult);                                  \
    }                                                                                                                \
    static YResult ParseW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat, YBoolean tryParse,     \
                          Value* pValue, YBoolean* pResult) {                                                        \
      return CoreParseW(arValue, valueLength, szFormat, tryParse, pValue, pResult);                                  \
    }                                                                                                                \
    static constexpr YTypeCompareValuesProc kCompareValues = Y##Name##CompareValues;                                 \
    static constexpr YTypeGetValueHashCodeProc kGetValueHashCode = Y##Name##GetValueHashCode;                        \
    static constexpr YTypeValueToStringProc kValueToString = Y##Name##ValueToString;                                 \
    static constexpr YTypeParseValueProc kParseValue = Y##Name##ParseValue;                                          \
  };                                                                                                                 \
  using Name##Methods = ycore::PrimitiveMethods<Name##Traits>;                                                       \
  }                                                                                                                  \
  Y_DEFINE_TYPE_FUNCTIONS(Y##Name, Name##Methods::kRecord);                                                          \
  extern "C" YResult Y##Name##ToCharsA(CType value, const YAChar* szFormat, YAChar* szValue,                         \
                                       YInt32 valueLength) noexcept {                                                \
    return Name##Methods::ToCharsA(value, szFormat, szValue, valueLength);                                           \
  }                                                                                                                  \
  extern "C" YResult Y##Name##ToCharsW(CType value, const YWChar* szFormat, YWChar* szValue,                         \
                                       YInt32 valueLength) noexcept {                                                \
    return Name##Methods::ToCharsW(value, szFormat, szValue, valueLength);                                           \
  }                                                                                                                  \
  extern "C" YResult Y##Name##ToStringA(CType value, const YAChar* szFormat, HYString* phValue) noexcept {           \
    return Name##Methods::ToStringA(value, szFormat, phValue);                                                       \
  }                                                                                                                  \
  extern "C" YResult Y##Name##ToStringW(CType value, const YWChar* szFormat, HYString* phValue) noexcept {           \
    return Name##Methods::ToStringW(value, szFormat, phValue);                                                       \
  }                                                                                                                  \
  extern "C" YResult Y##Name##ToString(CType value, HYString hFormat, HYString* phValue) noexcept {                  \
    return Name##Methods::ToString(value, hFormat, phValue);                                                         \
  }                                                                                                                  \
  extern "C" YResult Y##Name##ParseEx(HYString hValue, HYString hFormat, YBoolean tryParse, CType* pValue,           \
                                      YBoolean* pResult) noexcept {                                                  \
    return Name##Methods::ParseEx(hValue, hFormat, tryParse, pValue, pResult);                                       \
  }                                                                                                                  \
  extern "C" YResult Y##Name##TryParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,     \
                                             CType* pValue, YBoolean* pResult) noexcept {                            \
    return Name##Methods::ParseCharsA(arValue, valueLength, szFormat, Y_TRUE, pValue, pResult);                      \
  }                                                                                                                  \
  extern "C" YResult Y##Name##TryParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,     \
                                             CType* pValue, YBoolean* pResult) noexcept {                            \
    return Name##Methods::ParseCharsW(arValue, valueLength, szFormat, Y_TRUE, pValue, pResult);                      \
  }                                                                                                                  \
  extern "C" YResult Y##Name##TryParseA(HYString hValue, const YAChar* szFormat, CType* pValue,                      \
                                        YBoolean* pResult) noexcept {                                                \
    return Name##Methods::ParseStringA(hValue, szFormat, Y_TRUE, pValue, pResult);                                   \
  }                                                                                                                  \
  extern "C" YResult Y##Name##TryParseW(HYString hValue, const YWChar* szFormat, CType* pValue,                      \
                                        YBoolean* pResult) noexcept {                                                \
    return Name##Methods::ParseStringW(hValue, szFormat, Y_TRUE, pValue, pResult);                                   \
  }                                                                                                                  \
  extern "C" YResult Y##Name##TryParse(HYString hValue, HYString hFormat, CType* pValue,                             \
                                       YBoolean* pResult) noexcept {                                                 \
    return Name##Methods::ParseEx(hValue, hFormat, Y_TRUE, pValue, pResult);                                         \
  }                                                                                                                  \
  extern "C" YResult Y##Name##ParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,        \
                                          CType* pValue) noexcept {                                                  \
    return Name##Methods::ParseCharsA(arValue, valueLength, szFormat, Y_FALSE, pValue, nullptr);                     \
  }                                                                                                                  \
  extern "C" YResult Y##Name##ParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,        \
                                          CType* pValue) noexcept {                                                  \
    return Name##Methods::ParseCharsW(arValue, valueLength, szFormat, Y_FALSE, pValue, nullptr);                     \
  }                                                                                                                  \
  extern "C" YResult Y##Name##ParseA(HYString hValue, const YAChar* szFormat, CType* pValue) noexcept {              \
    return Name##Methods::ParseStringA(hValue, szFormat, Y_FALSE, pValue, nullptr);                                  \
  }                                                                                                                  \
  extern "C" YResult Y##Name##ParseW(HYString hValue, const YWChar* szFormat, CType* pValue) noexcept {              \
    return Name##Methods::ParseStringW(hValue, szFormat, Y_FALSE, pValue, nullptr);                                  \
  }                                                                                                                  \
  extern "C" YResult Y##Name##Parse(HYString hValue, HYString hFormat, CType* pValue) noexcept {                     \
    return Name##Methods::ParseEx(hValue, hFormat, Y_FALSE, pValue, nullptr);                                        \
  }                                                                                                                  \
  extern "C" YResult Y##Name##CompareValues(const void* pValue1, YSizeType value1Size, const void* pValue2,          \
                                            YSizeType value2Size, YInt32* pResult) noexcept {                        \
    return Name##Methods::CompareValues(pValue1, value1Size, pValue2, value2Size, pResult);                          \
  }                                                                                                                  \
  extern "C" YResult Y##Name##GetValueHashCode(const void* pValue, YSizeType valueSize, YInt32* pResult) noexcept {  \
    return Name##Methods::GetValueHashCode(pValue, valueSize, pResult);                                              \
  }                                                                                                                  \
  extern "C" YResult Y##Name##ValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,               \
                                            HYString* phString) noexcept {                                           \
    return Name##Methods::ValueToString(pValue, valueSize, hFormat, phString);                                       \
  }                                                                                                                  \
  /* hType is not used: the slot parses into this type only. */                                                     \
  extern "C" YResult Y##Name##ParseValue(HYType, HYString hValue, HYString hFormat, YBoolean tryParse, void* pValue, \
                                         YSizeType valueSize, YBoolean* pResult) noexcept {                          \
    return Name##Methods::ParseValue(hValue, hFormat, tryParse, pValue, valueSize, pResult);                         \
  }
