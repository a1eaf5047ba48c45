// The value operations of a type: size checks, dispose, copy, assign,
// equality, order, hash, text and parsing, each through the type's value slot
// when it has one and otherwise by the fallback for plain structures.
#include "core/types/member_private.h"

#include "core/text.h"
#include "core/values.h"

#include <cstring>

namespace {

using ycore::SlotResult;

// The value checks of one value or an array of values: the pointer, the count,
// and the total size against the type's value size (0 without a type).
YResult CheckValues(HYType hType, const void* pValue, const YWChar* szNullMessage, const YWChar* szParamName,
                    YSizeType valueSize, YInt32 valuesLength) {
  // A null pointer passes this test when the caller also states a size of 0, so code after a
  // successful check may still hold a null pointer and has to avoid touching it when the size is
  // 0.
  if (pValue == nullptr && valueSize != 0) return Y_REPORT(Y_E_ARGUMENT_NULL, szNullMessage, szParamName);
  Y_CHECK_ARG_NOT_NEGATIVE(valuesLength);
  // Without a type the element size is 0, which makes 0 the one total size that can pass the
  // comparison below.
  YSizeType elementSize = hType == nullptr ? 0 : ycore::TypeValueSize(hType);
  YSizeType length = static_cast<YSizeType>(valuesLength);
  // Dividing the maximum by the element size detects a product that would wrap before it is
  // computed. The test for 0 comes first because it guards that division.
  if (elementSize != 0 && length > Y_SIZE_TYPE_MAX / elementSize) return ycore::ReportOverflow();
  // The size must match exactly, not merely be large enough. With an 8-byte type and 3 values, 24
  // passes while 23 and 32 are both rejected; with a count of 0 the size must be 0.
  if (valueSize != elementSize * length) {
    return Y_REPORT(Y_E_INVALID_ARGUMENT, u"Value size is not equal to specified type instance size", nullptr);
  }
  return Y_OK;
}

// A single value is an array of length 1, so the given size must equal the type's own value size.
YResult CheckValue(HYType hType, const void* pValue, const YWChar* szNullMessage, const YWChar* szParamName,
                   YSizeType valueSize) {
  return CheckValues(hType, pValue, szNullMessage, szParamName, valueSize, 1);
}

}  // namespace

// ---- Value operations ---------------------------------------------------------

extern "C" YResult YTypeGetValueSize(HYType hType, YSizeType* pValue) noexcept {
  Y_CHECK(ycore::CheckTypeAvailable(hType));
  Y_CHECK_ARG_NULL(pValue);
  *pValue = ycore::TypeValueSize(hType);
  return Y_OK;
}

extern "C" YResult YTypeCheckValueSize(HYType hType, const void* pValue, YSizeType valueSize,
                                       YInt32 valuesLength) noexcept {
  // A null type skips the kind check and is still accepted, but then CheckValues lets nothing
  // except a total size of 0 through.
  if (hType != nullptr) Y_CHECK(ycore::CheckTypeKind(hType));
  return CheckValues(hType, pValue, u"pValue is NULL", u"pValue", valueSize, valuesLength);
}

// Runs the same size rules without looking at the type's kind first, so a caller passing a
// non-null handle must already know that it is a type.
YResult ycore::CheckValueSizeUnchecked(HYType hType, const void* pValue, YSizeType valueSize,
                                       YInt32 valuesLength) noexcept {
  return CheckValues(hType, pValue, u"pValue is NULL", u"pValue", valueSize, valuesLength);
}

extern "C" YResult YTypeDisposeValue(HYType hType, void* pValue, YSizeType valueSize) noexcept {
  Y_CHECK(ycore::CheckTypeAvailable(hType));
  Y_CHECK(CheckValue(hType, pValue, u"pValue is NULL", u"pValue", valueSize));
  // A type without the slot has nothing to release, so disposing succeeds and leaves the bytes as
  // they are.
  if (hType->DisposeValue == nullptr) return Y_OK;
  return SlotResult(hType->DisposeValue(pValue, valueSize));
}

extern "C" YResult YTypeDisposeValues(HYType hType, void* pValues, YSizeType valuesSize,
                                      YInt32 valuesLength) noexcept {
  Y_CHECK(ycore::CheckTypeAvailable(hType));
  Y_CHECK(CheckValues(hType, pValues, u"pValues is NULL", u"pValues", valuesSize, valuesLength));
  // The count of 0 must leave here, because the next step divides by it.
  if (hType->DisposeValue == nullptr || valuesLength == 0) return Y_OK;
  // The check above proved that the total is element size times count, so this division is exact:
  // 24 bytes for 3 values gives back 8.
  YSizeType elementSize = valuesSize / static_cast<YSizeType>(valuesLength);
  auto* pElement = static_cast<YUInt8*>(pValues);
  for (YInt32 i = 0; i < valuesLength; ++i, pElement += elementSize) {
    // A failing element ends the loop at once. Elements before it are already disposed and zeroed,
    // while the failing one is not cleared and later ones have not been visited.
    Y_CHECK(hType->DisposeValue(pElement, elementSize));
    // Clearing straight after each dispose means a stop further on leaves zeros, not released
    // contents, in the elements already handled.
    std::memset(pElement, 0, elementSize);
  }
  return Y_OK;
}

extern "C" YResult YTypeCopyValue(HYType hType, const void* pSrcValue, YSizeType srcValueSize, void* pDstValue,
                                  YSizeType dstValueSize) noexcept {
  Y_CHECK(ycore::CheckTypeAvailable(hType));
  Y_CHECK(CheckValue(hType, pSrcValue, u"pSrcValue is NULL", u"pSrcValue", srcValueSize));
  // Both sizes are compared with the same type size, so once both checks pass they are equal and
  // the source size alone can drive the copy.
  Y_CHECK(CheckValue(hType, pDstValue, u"pDstValue is NULL", u"pDstValue", dstValueSize));
  if (hType->CopyValue != nullptr) return SlotResult(hType->CopyValue(pSrcValue, srcValueSize, pDstValue, dstValueSize));
  // memmove allows source and destination to overlap or be the same. The size test keeps null
  // pointers, which are legal for size 0, away from the call.
  if (srcValueSize != 0) std::memmove(pDstValue, pSrcValue, srcValueSize);
  return Y_OK;
}

extern "C" YResult YTypeSetValue(HYType hType, const void* pSrcValue, YSizeType srcValueSize, void* pDstValue,
                                 YSizeType dstValueSize) noexcept {
  Y_CHECK(ycore::CheckTypeAvailable(hType));
  Y_CHECK(CheckValue(hType, pSrcValue, u"pSrcValue is NULL", u"pSrcValue", srcValueSize));
  Y_CHECK(CheckValue(hType, pDstValue, u"pDstValue is NULL", u"pDstValue", dstValueSize));
  // Assignment has a slot of its own, separate from CopyValue. A type with neither slot gets the
  // same plain byte move from both functions.
  if (hType->SetValue != nullptr) return SlotResult(hType->SetValue(pSrcValue, srcValueSize, pDstValue, dstValueSize));
  if (srcValueSize != 0) std::memmove(pDstValue, pSrcValue, srcValueSize);
  return Y_OK;
}

namespace {

// Copying into locals lets the two values sit at any address, since reading them through a cast
// pointer would require T's alignment.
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
  Y_CHECK(ycore::CheckTypeAvailable(hType));
  Y_CHECK(CheckValue(hType, pValue1, u"pValue1 is NULL", u"pValue1", value1Size));
  Y_CHECK(CheckValue(hType, pValue2, u"pValue2 is NULL", u"pValue2", value2Size));
  // The result pointer is checked ahead of the slot call, so an EqualsValues slot can write
  // through it without testing it.
  Y_CHECK_ARG_NULL(pResult);
  if (hType->EqualsValues != nullptr) {
    return SlotResult(hType->EqualsValues(pValue1, value1Size, pValue2, value2Size, pResult));
  }
  // With no slot and no equatable flag the answer is a successful false, even when both pointers
  // name the same value. Ordering differs here: YTypeCompareValues reports an error for a type
  // that is not comparable.
  if (!hType->isEquatable) {
    *pResult = Y_FALSE;
    return Y_OK;
  }
  // Values of integer widths compare as integers, others byte by byte.
  bool equal;
  switch (value1Size) {
    // Two empty values are equal. This case also keeps possible null pointers out of the memory
    // reads below.
    case 0: equal = true; break;
    case 1: equal = EqualAs<YUInt8>(pValue1, pValue2); break;
    case 2: equal = EqualAs<YUInt16>(pValue1, pValue2); break;
    case 4: equal = EqualAs<YUInt32>(pValue1, pValue2); break;
    case 8: equal = EqualAs<YUInt64>(pValue1, pValue2); break;
    // Sizes such as 3, 12 or 16 land here. Every byte counts, including any padding inside a
    // structure, so equal fields with different padding compare as unequal.
    default: equal = std::memcmp(pValue1, pValue2, value1Size) == 0; break;
  }
  *pResult = equal ? Y_TRUE : Y_FALSE;
  return Y_OK;
}

extern "C" YResult YTypeFreeValues(HYType hType, void* pValues, YSizeType valuesSize, YInt32 valuesLength) noexcept {
  // Disposal has to come before the free because it works on the elements in place. If it fails,
  // the function returns here and the block is not freed, so it still belongs to the caller.
  Y_CHECK(YTypeDisposeValues(hType, pValues, valuesSize, valuesLength));
  YMemoryFree(pValues);
  return Y_OK;
}

// The byte-wise fallback orders with the usual sign: negative when the first
// differing byte of the first value is the smaller.
extern "C" YResult YTypeCompareValues(HYType hType, const void* pValue1, YSizeType value1Size, const void* pValue2,
                                      YSizeType value2Size, YInt32* pResult) noexcept {
  Y_CHECK(ycore::CheckTypeAvailable(hType));
  Y_CHECK(CheckValue(hType, pValue1, u"pValue1 is NULL", u"pValue1", value1Size));
  Y_CHECK(CheckValue(hType, pValue2, u"pValue2 is NULL", u"pValue2", value2Size));
  Y_CHECK_ARG_NULL(pResult);
  if (hType->CompareValues != nullptr) {
    return SlotResult(hType->CompareValues(pValue1, value1Size, pValue2, value2Size, pResult));
  }
  // The flag matters just for the fallback; a type that has a CompareValues slot was already
  // answered above, whatever its flag says.
  if (!hType->isComparable) return Y_REPORT(Y_E_NOT_SUPPORTED, u"The specified type is not comparable", nullptr);
  // memcmp promises a sign but no particular magnitude, so its result is reduced to -1, 0 or 1
  // afterwards. Size 0 skips the call because the pointers may be null.
  int order = value1Size == 0 ? 0 : std::memcmp(pValue1, pValue2, value1Size);
  *pResult = order < 0 ? -1 : (order > 0 ? 1 : 0);
  return Y_OK;
}

extern "C" YResult YTypeGetValueHashCode(HYType hType, const void* pValue, YSizeType valueSize,
                                         YInt32* pResult) noexcept {
  Y_CHECK(ycore::CheckTypeAvailable(hType));
  Y_CHECK(CheckValue(hType, pValue, u"pValue is NULL", u"pValue", valueSize));
  Y_CHECK_ARG_NULL(pResult);
  // A slot should return the same hash for values its EqualsValues slot calls equal. The fallbacks
  // agree in this way, as both depend on nothing but the bytes.
  if (hType->GetValueHashCode != nullptr) return SlotResult(hType->GetValueHashCode(pValue, valueSize, pResult));
  // Every whole 32-bit little-endian word, then the one to three bytes left.
  const auto* pBytes = static_cast<const YUInt8*>(pValue);
  // An empty value keeps this start value and hashes to 0. Words are combined by exclusive or, so
  // their order has no effect and two identical words cancel out.
  YUInt32 hash = 0;
  YSizeType i = 0;
  // For 7 bytes the loop takes bytes 0 to 3 and stops at i = 4, since 8 exceeds 7, leaving 3 bytes
  // for the switch. Building the word from single bytes gives the same hash on any byte order and
  // needs no alignment.
  for (; i + 4 <= valueSize; i += 4) {
    hash ^= static_cast<YUInt32>(pBytes[i]) | static_cast<YUInt32>(pBytes[i + 1]) << 8 |
            static_cast<YUInt32>(pBytes[i + 2]) << 16 | static_cast<YUInt32>(pBytes[i + 3]) << 24;
  }
  switch (valueSize - i) {
    case 1: hash ^= pBytes[i]; break;
    case 2: hash ^= static_cast<YUInt32>(pBytes[i]) | static_cast<YUInt32>(pBytes[i + 1]) << 8; break;
    case 3:
      // The last byte goes lowest here, with the first two above it: the bytes 01 02 03 contribute
      // 0x020103. Changing this layout would change the hash of every value whose size leaves
      // three bytes over.
      hash ^= (static_cast<YUInt32>(pBytes[i]) | static_cast<YUInt32>(pBytes[i + 1]) << 8) << 8 |
              static_cast<YUInt32>(pBytes[i + 2]);
      break;
    default: break;
  }
  *pResult = static_cast<YInt32>(hash);
  return Y_OK;
}

// ---- Text ---------------------------------------------------------------------------------------

namespace {

// The kind is a set of flags, so either bit is enough. Such values are treated as one
// pointer-sized word, where zero corresponds to empty text.
bool IsWordType(HYType hType) { return (hType->kind & (Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_PRIMITIVE)) != 0; }

// Reads a full pointer's worth of bytes and takes no size, so the caller must ensure that many are
// present. The copy allows any alignment.
void* LoadWord(const void* pValue) {
  void* word;
  std::memcpy(&word, pValue, sizeof word);
  return word;
}

// "{" then "Name=value" for every field, ", " between them, then "}".  Each
// field's value is printed through the standard-value formatter with the
// field's own format text.
YResult StructToString(HYType hType, const void* pValue, HYString* phValue) {
  // The cast holds for structure kinds alone; YTypeValueToString tests that kind bit before
  // calling. A structure with two fields prints like "{X=1, Y=2}", one without fields as "{}".
  const auto* pStruct = reinterpret_cast<const YStructTypeRecord*>(hType);
  YStringBuilder builder;
  Y_CHECK(YStringBuilderInitW(&builder));
  YResult result = YStringBuilderAppendCharW(&builder, u'{');
  for (YInt32 i = 0; Y_SUCCEEDED(result) && i < pStruct->fieldCount; ++i) {
    const YMemberInfo* pField = &pStruct->fields[i];
    if (i > 0) result = YStringBuilderAppendSzW(&builder, u", ");
    // The name has to be initialised before cachedName is read on the next step.
    if (Y_SUCCEEDED(result)) result = YMemberInfoInitName(pField);
    if (Y_SUCCEEDED(result)) result = YStringBuilderAppendStringW(&builder, pField->cachedName);
    if (Y_SUCCEEDED(result)) result = YStringBuilderAppendCharW(&builder, u'=');
    // Leaving here is simple because this round has not obtained a field type or text yet; the
    // builder is disposed after the loop.
    if (Y_FAILED(result)) break;
    HYType hFieldType = nullptr;
    result = pField->valueTypeOf(&hFieldType);
    if (Y_FAILED(result)) break;
    YSizeType fieldSize = ycore::TypeValueSize(hFieldType);
    HYString hText = nullptr;
    // The wrapped format is handed to the formatter inside the callback, and the resulting text is
    // carried out through hText. The field's bytes are found at its offset from the start of the
    // structure.
    result = ycore::WithWrappedText(pField->format, [&](HYString hFormat) {
      return YTypeStdValuesToString(hFieldType, pField->attributes,
                                    static_cast<const YUInt8*>(pValue) + pField->valueOffset, fieldSize,
                                    YMemberInfoGetStdValueCount, YMemberInfoGetStdValue,
                                    const_cast<YMemberInfo*>(pField), hFormat, &hText);
    });
    if (Y_SUCCEEDED(result)) result = YStringBuilderAppendStringW(&builder, hText);
    // The text and the field type are released on success and failure alike, which is why no break
    // may be added between obtaining the type and this point.
    YStringUnref(hText);
    YObjectUnrefKeepError(ycore::TypeAsObject(hFieldType));
  }
  if (Y_SUCCEEDED(result)) result = YStringBuilderAppendCharW(&builder, u'}');
  // Detaching hands the finished text to the caller and returns directly, so the dispose below
  // serves the failure path.
  if (Y_SUCCEEDED(result)) return YStringBuilderDetachStringW(&builder, phValue);
  YStringBuilderDisposeW(&builder);
  return result;
}

}  // namespace

extern "C" YResult YTypeValueToString(HYType hType, const void* pValue, YSizeType valueSize, HYString hFormat,
                                      HYString* phValue) noexcept {
  Y_CHECK_ARG_NULL(hType);
  // This checks the kind, not availability as the other operations do, because an unavailable type
  // is still given a placeholder text below.
  Y_CHECK(ycore::CheckTypeKind(hType));
  Y_CHECK(CheckValue(hType, pValue, u"pValue is NULL", u"pValue", valueSize));
  Y_CHECK_ARG_NULL(phValue);
  *phValue = nullptr;
  if (hType->typeVariable == nullptr) return YStringCreateW(u"{Value of non-available type}", -1, phValue);
  // A zero word prints as empty text before any slot is asked, so a ValueToString slot of a word
  // type never sees zero. YTypeParseValueEx mirrors this by turning empty text back into a zero
  // word.
  if (IsWordType(hType) && LoadWord(pValue) == nullptr) return YStringGetEmpty(phValue);
  if (hType->ValueToString != nullptr) return SlotResult(hType->ValueToString(pValue, valueSize, hFormat, phValue));
  // The order of choice is slot, enumeration, word, structure, and finally the type's name. An
  // earlier match hides the later ones.
  if ((hType->kind & Y_TYPE_KIND_ENUM) != 0) {
    return SlotResult(YEnumValueToString(hType, pValue, valueSize, hFormat, phValue));
  }
  YResult result = Y_OK;
  if (IsWordType(hType)) {
    result = YPointerToStringExW(LoadWord(pValue), nullptr, nullptr, 0, phValue);
    return SlotResult(result);
  }
  // The caller's format is not passed on, since each field is printed with its own format text.
  if ((hType->kind & Y_TYPE_KIND_STRUCT) != 0) return StructToString(hType, pValue, phValue);
  return YTypeGetName(hType, phValue);
}

extern "C" YResult YTypeValueToStringA(HYType hType, const void* pValue, YSizeType valueSize, const YAChar* szFormat,
                                       HYString* phValue) noexcept {
  // Converts the format text into a string handle for the callback and leaves all checks to
  // YTypeValueToString.
  return ycore::WithWrappedText(
      szFormat, [&](HYString hFormat) { return YTypeValueToString(hType, pValue, valueSize, hFormat, phValue); });
}

extern "C" YResult YTypeValueToStringW(HYType hType, const void* pValue, YSizeType valueSize, const YWChar* szFormat,
                                       HYString* phValue) noexcept {
  return ycore::WithWrappedText(
      szFormat, [&](HYString hFormat) { return YTypeValueToString(hType, pValue, valueSize, hFormat, phValue); });
}

// ---- Parsing ------------------------------------------------------------------------------------

extern "C" YResult YTypeParseValueEx(HYType hType, HYString hString, HYString hFormat, YBoolean isTry, void* pValue,
                                     YSizeType valueSize, YBoolean* pResult) noexcept {
  Y_CHECK(ycore::CheckTypeAvailable(hType));
  Y_CHECK_ARG_NULL(pValue);
  // A try call needs somewhere to put its outcome. In a plain parse the pointer may be null, so
  // code shared by both modes must test it before writing.
  if (isTry) Y_CHECK_ARG_NULL(pResult);
  YInt32 length = 0;
  Y_CHECK(YStringGetLengthW(hString, &length));
  // Empty text means a zero word for these types and is accepted even when the type is not
  // parsable, because this test precedes the parsable checks.
  if (IsWordType(hType) && length == 0) {
    // The size is checked on this path because the memset relies on it. The parsers below receive
    // the pointer and size as the caller gave them.
    Y_CHECK(CheckValue(hType, pValue, u"pValue is NULL", u"pValue", valueSize));
    std::memset(pValue, 0, valueSize);
    if (pResult != nullptr) *pResult = Y_TRUE;
    return Y_OK;
  }
  if (hType->isParsable && hType->ParseValue != nullptr) {
    return SlotResult(hType->ParseValue(hType, hString, hFormat, isTry, pValue, valueSize, pResult));
  }
  // A parsable enumeration without a ParseValue slot is handled here; one that has the slot was
  // already served by it.
  if (hType->isParsable && (hType->kind & Y_TYPE_KIND_ENUM) != 0) {
    return SlotResult(YEnumValueParse(hType, hString, hFormat, isTry, pValue, valueSize, pResult));
  }
  // A type that cannot be parsed is an error in try mode too, and pResult is left unwritten.
  return Y_REPORT(Y_E_NOT_SUPPORTED, u"The specified type is not parsable", nullptr);
}

extern "C" YResult YTypeParseValue(HYType hType, HYString hString, HYString hFormat, void* pValue,
                                   YSizeType valueSize) noexcept {
  // The null result pointer is allowed because isTry is false.
  return YTypeParseValueEx(hType, hString, hFormat, Y_FALSE, pValue, valueSize, nullptr);
}

extern "C" YResult YTypeTryParseValue(HYType hType, HYString hString, HYString hFormat, void* pValue,
                                      YSizeType valueSize, YBoolean* pResult) noexcept {
  return YTypeParseValueEx(hType, hString, hFormat, Y_TRUE, pValue, valueSize, pResult);
}

namespace {

// The text forms wrap value and format in caller-memory headers.
template <typename Unit>
YResult ParseWithTextFormat(HYType hType, HYString hString, const Unit* szFormat, YBoolean isTry, void* pValue,
                            YSizeType valueSize, YBoolean* pResult) {
  // The format handle is created around the parse call, so it exists for as long as the parser
  // runs.
  return ycore::WithWrappedText(szFormat, [&](HYString hFormat) {
    return YTypeParseValueEx(hType, hString, hFormat, isTry, pValue, valueSize, pResult);
  });
}

// One Unit covers both texts, so value and format must use the same character width.
template <typename Unit>
YResult ParseText(HYType hType, const Unit* szValue, const Unit* szFormat, YBoolean isTry, void* pValue,
                  YSizeType valueSize, YBoolean* pResult) {
  // The value is wrapped outside and the format inside, so both handles are alive during the
  // innermost parse call.
  return ycore::WithWrappedText(szValue, [&](HYString hString) {
    return ParseWithTextFormat(hType, hString, szFormat, isTry, pValue, valueSize, pResult);
  });
}

}  // namespace

// For callers who already hold the value as a string handle: just the format is wrapped, so its
// character width is independent of how the value was made.
extern "C" YResult YTypeParseValueStrA(HYType hType, HYString hString, const YAChar* szFormat, void* pValue,
                                       YSizeType valueSize) noexcept {
  return ParseWithTextFormat(hType, hString, szFormat, Y_FALSE, pValue, valueSize, nullptr);
}

extern "C" YResult YTypeParseValueStrW(HYType hType, HYString hString, const YWChar* szFormat, void* pValue,
                                       YSizeType valueSize) noexcept {
  return ParseWithTextFormat(hType, hString, szFormat, Y_FALSE, pValue, valueSize, nullptr);
}

extern "C" YResult YTypeTryParseValueStrA(HYType hType, HYString hString, const YAChar* szFormat, void* pValue,
                                          YSizeType valueSize, YBoolean* pResult) noexcept {
  return ParseWithTextFormat(hType, hString, szFormat, Y_TRUE, pValue, valueSize, pResult);
}

extern "C" YResult YTypeTryParseValueStrW(HYType hType, HYString hString, const YWChar* szFormat, void* pValue,
                                          YSizeType valueSize, YBoolean* pResult) noexcept {
  return ParseWithTextFormat(hType, hString, szFormat, Y_TRUE, pValue, valueSize, pResult);
}

extern "C" YResult YTypeParseValueA(HYType hType, const YAChar* szValue, const YAChar* szFormat, void* pValue,
                                    YSizeType valueSize) noexcept {
  return ParseText(hType, szValue, szFormat, Y_FALSE, pValue, valueSize, nullptr);
}

extern "C" YResult YTypeParseValueW(HYType hType, const YWChar* szValue, const YWChar* szFormat, void* pValue,
                                    YSizeType valueSize) noexcept {
  return ParseText(hType, szValue, szFormat, Y_FALSE, pValue, valueSize, nullptr);
}

extern "C" YResult YTypeTryParseValueA(HYType hType, const YAChar* szValue, const YAChar* szFormat, void* pValue,
                                       YSizeType valueSize, YBoolean* pResult) noexcept {
  // Passing Y_TRUE makes pResult mandatory, a rule that YTypeParseValueEx enforces once both texts
  // have been wrapped.
  return ParseText(hType, szValue, szFormat, Y_TRUE, pValue, valueSize, pResult);
}

extern "C" YResult YTypeTryParseValueW(HYType hType, const YWChar* szValue, const YWChar* szFormat, void* pValue,
                                       YSizeType valueSize, YBoolean* pResult) noexcept {
  return ParseText(hType, szValue, szFormat, Y_TRUE, pValue, valueSize, pResult);
}
