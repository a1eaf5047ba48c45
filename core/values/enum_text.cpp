// Enum values as text and back: a value becomes the name of its constant,
// a flags value the names of its set bits joined by ", ", and a value
// without a name a number; parsing takes names, numbers and (for flags
// enums) comma-separated lists of them.  The type system's generic value
// text and parsing use these for every enum without slots of its own.
#include "core/module_kit.h"
#include "core/values/values_private.h"

#include "core/runtime/runtime_private.h"
#include "core/text/text_private.h"
#include "core/types/member_private.h"
#include "core/types/types_private.h"

#include <cstring>

namespace {

using ycore::WithWrappedText;

// The kinds of an enum format; the upper-case letters add kIgnoreCase.
constexpr YInt32 kGeneral = 0;
constexpr YInt32 kSingle = 1;
constexpr YInt32 kFlags = 2;
constexpr YInt32 kNumber = 3;
constexpr YInt32 kIgnoreCase = 8;

// The most names a flags value can be written with: each clears a bit.
constexpr int kMaxFlagNames = 32;

// The record behind an enum type.  The operations that take a type record
// refuse a type without the enum flag rather than read enum fields that a
// smaller record does not have.
const YEnumTypeRecord* EnumRecord(HYType pType) { return reinterpret_cast<const YEnumTypeRecord*>(pType); }
bool IsEnum(HYType pType) { return (pType->kind & Y_TYPE_KIND_ENUM) != 0; }
bool IsFlagsEnum(HYType pType) { return EnumRecord(pType)->isFlagsEnum != 0; }

// The 32-bit value of a constant (tables store it in 64 bits).
YUInt32 ConstantBits(const YEnumConstant& constant) { return static_cast<YUInt32>(constant.value); }

// The checks of the typed entry points: a type that is there, available
// and an enum.
YResult CheckEnumType(HYType hType) {
  Y_CHECK_ARG_NULL(hType);
  Y_CHECK(ycore::CheckTypeKind(hType));
  Y_CHECK(ycore::CheckTypeAvailable(hType));
  if (!IsEnum(hType)) return ycore::ReportInvalidArgument(u"The specified type is not an enum type", nullptr);
  return Y_OK;
}

YResult ToStringCore(HYType pType, YInt32 value, HYString hFormat, HYString* phString);
YResult ParseCore(HYType pType, HYString hValue, HYString hFormat, YBoolean tryParse, YInt32* pValue,
                  YBoolean* pResult);

// The ByTypeOf forms: the type from its TypeOf procedure, released after.
template <typename Operation>
YResult WithEnumTypeOf(YTypeOfProc pTypeOf, Operation operation) {
  Y_CHECK_ARG_NULL(pTypeOf);
  return ycore::WithTypeOf(pTypeOf, operation);
}

}  // namespace

extern "C" YResult YEnumParseFormat(HYString hFormat, HYString* phInnerFormat, YInt32* pFormat) noexcept {
  Y_CHECK_ARG_NULL(pFormat);
  Y_CHECK_ARG_NULL(phInnerFormat);
  *phInnerFormat = nullptr;
  *pFormat = kGeneral;
  const YWChar* szFormat = nullptr;
  YInt32 length = 0;
  Y_CHECK(ycore::StringGetW(hFormat, &szFormat, &length));
  if (length == 0) return Y_OK;
  YInt32 code;
  switch (szFormat[0]) {
    case u'g': code = kGeneral; break;
    case u'G': code = kGeneral | kIgnoreCase; break;
    case u'e': code = kSingle; break;
    case u'E': code = kSingle | kIgnoreCase; break;
    case u'f': code = kFlags; break;
    case u'F': code = kFlags | kIgnoreCase; break;
    default: code = kNumber; break;
  }
  YResult result = Y_OK;
  if (code == kNumber) {
    result = YStringClone(hFormat, phInnerFormat);
  } else {
    result = YStringCreateW(szFormat + 1, length - 1, phInnerFormat);
  }
  if (Y_FAILED(result)) return result;
  *pFormat = code;
  return Y_OK;
}

// hFormat is the identifier format of the name (the part of an enum format
// after its letter), not an enum format: that is what the formatting and
// parsing below pass, and what a standard-value list passes (no format).
extern "C" YResult YEnumConstantToString(HYType pType, const YEnumConstant* pEnumConstant, HYString hFormat,
                                         HYString* phString) noexcept {
  Y_CHECK_ARG_NULL(pType);
  Y_CHECK(ycore::CheckTypeKind(pType));
  Y_CHECK_ARG_NULL(pEnumConstant);
  Y_CHECK_ARG_NULL(phString);
  *phString = nullptr;
  const YWChar* szPrefix = pType->valueNamePrefix;
  bool hasPrefix = szPrefix != nullptr && szPrefix[0] != 0;
  return YIdentifierFormatEx(hasPrefix ? &szPrefix : nullptr, hasPrefix ? 1 : 0, pEnumConstant->name, nullptr,
                             hFormat, phString);
}

extern "C" YResult YEnumValueToString(HYType pType, const void* pValue, YSizeType valueSize, HYString hFormat,
                                      HYString* phString) noexcept {
  Y_CHECK_ARG_NULL(pType);
  Y_CHECK(ycore::CheckTypeKind(pType));
  Y_CHECK_ARG_NULL(pValue);
  if (valueSize != sizeof(YInt32)) return Y_REPORT_INVALID_ARG(valueSize);
  Y_CHECK_ARG_NULL(phString);
  *phString = nullptr;
  if (!IsEnum(pType)) return ycore::ReportInvalidArgument(u"The specified type is not an enum type", nullptr);
  YInt32 value;
  std::memcpy(&value, pValue, sizeof value);
  return ToStringCore(pType, value, hFormat, phString);
}

extern "C" YResult YEnumValueParse(HYType pType, HYString hValue, HYString hFormat, YBoolean tryParse, void* pValue,
                                   YSizeType valueSize, YBoolean* pResult) noexcept {
  Y_CHECK_ARG_NULL(pType);
  Y_CHECK(ycore::CheckTypeKind(pType));
  Y_CHECK_ARG_NULL(pValue);
  if (valueSize != sizeof(YInt32)) return Y_REPORT_INVALID_ARG(valueSize);
  if (tryParse) Y_CHECK_ARG_NULL(pResult);
  if (!IsEnum(pType)) return ycore::ReportInvalidArgument(u"The specified type is not an enum type", nullptr);
  YInt32 value = 0;
  YResult result = ParseCore(pType, hValue, hFormat, tryParse, &value, tryParse ? pResult : nullptr);
  // The bits of the items taken before a failing item stay in the value.
  std::memcpy(pValue, &value, sizeof value);
  return result;
}

namespace {

// Appends ", " unless the builder is still empty.
YResult AppendSeparated(YStringBuilder* pBuilder, bool* pFirst, HYString hText) {
  if (!*pFirst) {
    Y_CHECK(YStringBuilderAppendCharsW(pBuilder, u", ", 2));
  }
  *pFirst = false;
  return YStringBuilderAppendStringW(pBuilder, hText);
}

// The names of the constants whose bits make up a non-zero flags value,
// the bits no constant covers first as a number.
YResult FlagsToString(HYType pType, YUInt32 value, HYString hInner, HYString* phString) {
  const YEnumTypeRecord* pRecord = EnumRecord(pType);
  // Walk from the last constant to the first, so that a combined constant
  // declared after its parts is preferred.
  YInt32 taken[kMaxFlagNames];
  int takenCount = 0;
  YUInt32 remaining = value;
  for (YInt32 i = pRecord->valueCount - 1; i >= 0 && remaining != 0 && takenCount < kMaxFlagNames; --i) {
    YUInt32 bits = ConstantBits(pRecord->values[i]);
    if (bits == 0 || (remaining & bits) != bits) continue;
    taken[takenCount++] = i;
    remaining &= ~bits;
  }
  YStringBuilder builder;
  Y_CHECK(YStringBuilderInitW(&builder));
  bool first = true;
  YResult result = Y_OK;
  if (remaining != 0) {
    ycore::Ref<HYString> number;
    result = YUInt32ToString(remaining, nullptr, number.out());
    if (Y_SUCCEEDED(result)) result = AppendSeparated(&builder, &first, number.get());
  }
  // The names in table order: taken[] holds them from the last back.
  for (int k = takenCount - 1; k >= 0 && Y_SUCCEEDED(result); --k) {
    ycore::Ref<HYString> name;
    result = YEnumConstantToString(pType, &pRecord->values[taken[k]], hInner, name.out());
    if (Y_SUCCEEDED(result)) result = AppendSeparated(&builder, &first, name.get());
  }
  if (Y_SUCCEEDED(result)) return YStringBuilderDetachStringW(&builder, phString);
  YStringBuilderDisposeW(&builder);
  return result;
}

YResult ToStringCore(HYType pType, YInt32 value, HYString hFormat, HYString* phString) {
  ycore::Ref<HYString> inner;
  YInt32 code = 0;
  Y_CHECK(YEnumParseFormat(hFormat, inner.out(), &code));
  YInt32 kind = code & ~kIgnoreCase;
  bool flagsOutput =
      value != 0 && (kind == kFlags || ((kind == kGeneral || kind == kNumber) && IsFlagsEnum(pType)));
  if (flagsOutput) {
    if (kind == kNumber) return YUInt32ToString(static_cast<YUInt32>(value), inner.get(), phString);
    return FlagsToString(pType, static_cast<YUInt32>(value), inner.get(), phString);
  }
  if (kind == kNumber) return YInt32ToString(value, inner.get(), phString);
  const YEnumTypeRecord* pRecord = EnumRecord(pType);
  for (YInt32 i = 0; i < pRecord->valueCount; ++i) {
    if (ConstantBits(pRecord->values[i]) == static_cast<YUInt32>(value)) {
      return YEnumConstantToString(pType, &pRecord->values[i], inner.get(), phString);
    }
  }
  return YInt32ToString(value, nullptr, phString);
}

// The value of one trimmed item: the first constant whose text equals it,
// else a number.  *pValid is false when it is neither.
YResult ParseItem(HYType pType, const YWChar* arItem, YInt32 itemLength, YInt32 kind, bool ignoreCase,
                  HYString hInner, YUInt32* pItemValue, bool* pValid) {
  *pValid = false;
  const YEnumTypeRecord* pRecord = EnumRecord(pType);
  if (kind != kNumber) {
    for (YInt32 i = 0; i < pRecord->valueCount; ++i) {
      ycore::Ref<HYString> name;
      Y_CHECK(YEnumConstantToString(pType, &pRecord->values[i], hInner, name.out()));
      YBoolean equal = Y_FALSE;
      Y_CHECK(YStringEqualsCharsW(name.get(), arItem, itemLength, ignoreCase ? Y_TRUE : Y_FALSE, &equal));
      if (equal) {
        *pItemValue = ConstantBits(pRecord->values[i]);
        *pValid = true;
        return Y_OK;
      }
    }
  }
  const YWChar* szNumberFormat = nullptr;
  if (kind == kNumber) {
    Y_CHECK(ycore::StringGetW(hInner, &szNumberFormat, nullptr));
  }
  YBoolean parsed = Y_FALSE;
  YResult result;
  if (IsFlagsEnum(pType)) {
    YUInt32 number = 0;
    result = YUInt32TryParseCharsW(arItem, itemLength, szNumberFormat, &number, &parsed);
    *pItemValue = number;
  } else {
    YInt32 number = 0;
    result = YInt32TryParseCharsW(arItem, itemLength, szNumberFormat, &number, &parsed);
    *pItemValue = static_cast<YUInt32>(number);
  }
  if (Y_FAILED(result)) return result;
  *pValid = parsed != 0;
  return Y_OK;
}

// Reads the text by its length only: nothing past the last unit is looked at.
YResult ParseCore(HYType pType, HYString hValue, HYString hFormat, YBoolean tryParse, YInt32* pValue,
                  YBoolean* pResult) {
  if (pResult != nullptr) *pResult = Y_FALSE;
  ycore::Ref<HYString> inner;
  YInt32 code = 0;
  Y_CHECK(YEnumParseFormat(hFormat, inner.out(), &code));
  YInt32 kind = code & ~kIgnoreCase;
  bool ignoreCase = (code & kIgnoreCase) != 0;
  bool setsAllowed = kind == kFlags || (kind == kGeneral && IsFlagsEnum(pType));
  const YWChar* arText = nullptr;
  YInt32 length = 0;
  Y_CHECK(ycore::StringGetW(hValue, &arText, &length));
  YUInt32 value = 0;
  bool taken = false;
  YInt32 first = -1;
  YInt32 last = -1;
  for (YInt32 i = 0; i <= length; ++i) {
    if (i < length && arText[i] != u',') {
      if (!YWCharIsWhiteSpace(arText[i])) {
        if (first < 0) first = i;
        last = i;
      }
      continue;
    }
    if (taken && !setsAllowed) return Y_REPORT(Y_E_INVALID_ARGUMENT, u"Value contains enum set", nullptr);
    bool valid = false;
    YUInt32 itemValue = 0;
    if (first >= 0) {
      Y_CHECK(ParseItem(pType, arText + first, last - first + 1, kind, ignoreCase, inner.get(), &itemValue, &valid));
    }
    if (!valid) {
      if (tryParse) return Y_OK;
      return Y_REPORT(Y_E_ARGUMENT_FORMAT, u"Value contains invalid enum string", nullptr);
    }
    value |= itemValue;
    *pValue = static_cast<YInt32>(value);
    taken = true;
    first = -1;
    last = -1;
  }
  if (pResult != nullptr) *pResult = Y_TRUE;
  return Y_OK;
}

YResult ParseTyped(HYType hType, HYString hValue, HYString hFormat, YBoolean tryParse, YInt32* pValue,
                   YBoolean* pResult) {
  Y_CHECK(CheckEnumType(hType));
  return YEnumValueParse(hType, hValue, hFormat, tryParse, pValue, sizeof(YInt32), pResult);
}

}  // namespace

// ---- Typed entry points ---------------------------------------------------------

extern "C" YResult YEnumToString(HYType hType, YInt32 value, HYString hFormat, HYString* phString) noexcept {
  Y_CHECK(CheckEnumType(hType));
  return YEnumValueToString(hType, &value, sizeof value, hFormat, phString);
}

extern "C" YResult YEnumToStringByTypeOfA(YTypeOfProc pTypeOf, YInt32 value, const YAChar* szFormat,
                                          HYString* phString) noexcept {
  return WithEnumTypeOf(pTypeOf, [&](HYType hType) {
    return WithWrappedText(szFormat, [&](HYString hFormat) { return YEnumToString(hType, value, hFormat, phString); });
  });
}

extern "C" YResult YEnumToStringByTypeOfW(YTypeOfProc pTypeOf, YInt32 value, const YWChar* szFormat,
                                          HYString* phString) noexcept {
  return WithEnumTypeOf(pTypeOf, [&](HYType hType) {
    return WithWrappedText(szFormat, [&](HYString hFormat) { return YEnumToString(hType, value, hFormat, phString); });
  });
}

extern "C" YResult YEnumParse(HYType hType, HYString hValue, HYString hFormat, YInt32* pValue) noexcept {
  return ParseTyped(hType, hValue, hFormat, Y_FALSE, pValue, nullptr);
}

extern "C" YResult YEnumParseByTypeOfA(YTypeOfProc pTypeOf, HYString hValue, const YAChar* szFormat,
                                       YInt32* pValue) noexcept {
  return WithEnumTypeOf(pTypeOf, [&](HYType hType) {
    return WithWrappedText(szFormat, [&](HYString hFormat) { return YEnumParse(hType, hValue, hFormat, pValue); });
  });
}

extern "C" YResult YEnumParseByTypeOfW(YTypeOfProc pTypeOf, HYString hValue, const YWChar* szFormat,
                                       YInt32* pValue) noexcept {
  return WithEnumTypeOf(pTypeOf, [&](HYType hType) {
    return WithWrappedText(szFormat, [&](HYString hFormat) { return YEnumParse(hType, hValue, hFormat, pValue); });
  });
}

extern "C" YResult YEnumParseCharsByTypeOfA(YTypeOfProc pTypeOf, const YAChar* szValue, const YAChar* szFormat,
                                            YInt32* pValue) noexcept {
  return WithEnumTypeOf(pTypeOf, [&](HYType hType) {
    return WithWrappedText(szValue, [&](HYString hValue) {
      return WithWrappedText(szFormat, [&](HYString hFormat) { return YEnumParse(hType, hValue, hFormat, pValue); });
    });
  });
}

extern "C" YResult YEnumParseCharsByTypeOfW(YTypeOfProc pTypeOf, const YWChar* szValue, const YWChar* szFormat,
                                            YInt32* pValue) noexcept {
  return WithEnumTypeOf(pTypeOf, [&](HYType hType) {
    return WithWrappedText(szValue, [&](HYString hValue) {
      return WithWrappedText(szFormat, [&](HYString hFormat) { return YEnumParse(hType, hValue, hFormat, pValue); });
    });
  });
}

extern "C" YResult YEnumTryParse(HYType hType, HYString hValue, HYString hFormat, YInt32* pValue,
                                 YBoolean* pResult) noexcept {
  return ParseTyped(hType, hValue, hFormat, Y_TRUE, pValue, pResult);
}

extern "C" YResult YEnumTryParseByTypeOfA(YTypeOfProc pTypeOf, HYString hValue, const YAChar* szFormat,
                                          YInt32* pValue, YBoolean* pResult) noexcept {
  return WithEnumTypeOf(pTypeOf, [&](HYType hType) {
    return WithWrappedText(szFormat,
                    [&](HYString hFormat) { return YEnumTryParse(hType, hValue, hFormat, pValue, pResult); });
  });
}

extern "C" YResult YEnumTryParseByTypeOfW(YTypeOfProc pTypeOf, HYString hValue, const YWChar* szFormat,
                                          YInt32* pValue, YBoolean* pResult) noexcept {
  return WithEnumTypeOf(pTypeOf, [&](HYType hType) {
    return WithWrappedText(szFormat,
                    [&](HYString hFormat) { return YEnumTryParse(hType, hValue, hFormat, pValue, pResult); });
  });
}

extern "C" YResult YEnumTryParseCharsByTypeOfA(YTypeOfProc pTypeOf, const YAChar* szValue, const YAChar* szFormat,
                                               YInt32* pValue, YBoolean* pResult) noexcept {
  return WithEnumTypeOf(pTypeOf, [&](HYType hType) {
    return WithWrappedText(szValue, [&](HYString hValue) {
      return WithWrappedText(szFormat,
                      [&](HYString hFormat) { return YEnumTryParse(hType, hValue, hFormat, pValue, pResult); });
    });
  });
}

extern "C" YResult YEnumTryParseCharsByTypeOfW(YTypeOfProc pTypeOf, const YWChar* szValue, const YWChar* szFormat,
                                               YInt32* pValue, YBoolean* pResult) noexcept {
  return WithEnumTypeOf(pTypeOf, [&](HYType hType) {
    return WithWrappedText(szValue, [&](HYString hValue) {
      return WithWrappedText(szFormat,
                      [&](HYString hFormat) { return YEnumTryParse(hType, hValue, hFormat, pValue, pResult); });
    });
  });
}
