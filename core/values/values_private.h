// What the value files share inside the library: the cache of the shared
// texts of the primitive types ("NaN", "Infinity", "True", "False"), the
// decimal digit conversions beneath floating-point text and the switch of the
// number parsers' shorter loops.
#pragma once

#include "core/values.h"
#include "core/kit/checks.h"
#include "core/kit/kit.h"

#include <atomic>
#include <cstdint>

namespace ycore {

// The shared texts, indexed by this enum.
enum class PrimitiveText : int { NaN = 0, Infinity = 1, True = 2, False = 3 };
constexpr int kPrimitiveTextCount = 4;

// The shared text, created on first use: *phValue receives the string
// without a new reference (the cache keeps it until the core shuts down).
// After shut-down has started nothing is created and *phValue is NULL, which
// reads as the empty text.  Returns Y_OK or the failure to create it.
YResult PrimitiveTextGet(PrimitiveText text, HYString* phValue) noexcept;

// YValueCreateEx for a type record (not NULL) the caller has checked or taken
// from a type function: the kind check of hType is left out, nothing else.
YResult ValueCreateUnchecked(HYType hType, YAttributes attributes, const void* pValues, YSizeType valuesSize,
                             YInt32 valuesLength, YBoolean hasValue, HYObject* phValue) noexcept;

// YValueCastNeedsConversion and YCastValues without the kind checks of their
// type handles: for the library's own casts between types it has checked or
// taken from its values (hDstType is not NULL; neither is pResult).
YResult CastNeedsConversionUnchecked(HYType hSrcType, YAttributes srcAttributes, HYType hDstType,
                                     YAttributes dstAttributes, YBoolean* pResult) noexcept;
YResult CastValuesUnchecked(HYType hSrcType, YAttributes srcAttributes, const void* arSrcValues,
                            YSizeType srcValuesSize, YInt32 srcValuesLength, YBoolean srcHasValue,
                            YGetStdValueCountProc pSrcGetStdValueCount, YGetStdValueProc pSrcGetStdValue,
                            void* pSrcStdValuesParam, HYType hDstType, YAttributes dstAttributes, void* arDstValues,
                            YSizeType dstValuesSize, YInt32 dstValuesLength, YBoolean* pDstHasValue,
                            YGetStdValueCountProc pDstGetStdValueCount, YGetStdValueProc pDstGetStdValue,
                            void* pDstStdValuesParam, YBoolean isSet, HYString hFormat) noexcept;

}  // namespace ycore

// ---- Floating-point digits ----------------------------------------------------

namespace ycore {

// Room for the significant digits of any text digit source below.
constexpr int kMaxTextDigits = 17;

// Which digits a formatter starts from, for a finite value taken without
// its sign.
enum class TextDigits {
  Rounded,   // the value correctly rounded to 7 (Single) or 16 (Double) significant digits
  Shortest,  // the shortest digits that read back as the value when there are no more
             // than 7 (16) of them, else Rounded: for formats that print every digit
  RoundTrip, // the shortest digits that read back as the value (at most 9 or 17)
};

// Fills arDigits (kMaxTextDigits entries, zeros after the last) and the
// scientific-form exponent; trailing zeros are dropped (zero is one digit 0
// with exponent 0).  Returns the digit count.
int SingleTextDigits(YSingle value, TextDigits which, YUInt8* arDigits, YInt32* pExponent) noexcept;
int DoubleTextDigits(YDouble value, TextDigits which, YUInt8* arDigits, YInt32* pExponent) noexcept;

// The shorter loops the number parsers try first on plain texts under the
// default format: on unless switched off (the tests switch them off to hold
// them to the full scan they shortcut).
extern std::atomic<bool> gNumberFastPaths;
inline bool NumberFastPathsEnabled() noexcept { return gNumberFastPaths.load(std::memory_order_relaxed); }
inline void NumberSetFastPaths(bool on) noexcept { gNumberFastPaths.store(on, std::memory_order_relaxed); }

// The value nearest 0.d0d1... x 10^exponent, rounded to nearest with ties to
// even over every digit given (digit values above 9 read as 9).  Leading and
// trailing zeros may be present.  False when the value lies beyond the
// type's largest finite value; values below its smallest subnormal become
// zero.  The sign is applied to zero too.
bool DecimalToSingle(const YUInt8* arDigits, YInt64 digitCount, YInt64 exponent, bool negative,
                     YSingle* pValue) noexcept;
bool DecimalToDouble(const YUInt8* arDigits, YInt64 digitCount, YInt64 exponent, bool negative,
                     YDouble* pValue) noexcept;

// Rounds a scientific-form digit array at 10^-decimals, to nearest by every
// digit that is dropped, ties to even; normalises as YNumberRoundDigits does.
void RoundDigits(YUInt8* arDigits, YInt32 digitCount, YInt32* pExponent, YInt64 decimals) noexcept;

}  // namespace ycore

// ---- Number text ----------------------------------------------------------------

namespace ycore {

// The format text of the number formatters (with its precision) and of the
// number parsers (parse letters, no precision), in either character form.
inline YResult NumberFormatText(const YAChar* szFormat, YInt32* pPrecision, YUInt32* pFormat) noexcept {
  return YNumberParseFormatA(szFormat, Y_FALSE, pPrecision, pFormat);
}
inline YResult NumberFormatText(const YWChar* szFormat, YInt32* pPrecision, YUInt32* pFormat) noexcept {
  return YNumberParseFormatW(szFormat, Y_FALSE, pPrecision, pFormat);
}
inline YResult NumberParseFormatText(const YAChar* szFormat, YUInt32* pFormat) noexcept {
  return YNumberParseFormatA(szFormat, Y_TRUE, nullptr, pFormat);
}
inline YResult NumberParseFormatText(const YWChar* szFormat, YUInt32* pFormat) noexcept {
  return YNumberParseFormatW(szFormat, Y_TRUE, nullptr, pFormat);
}

// A formatter's string of either character form, and its failure: the
// string out-parameter, when there is one, receives NULL.
inline YResult NumberCreateText(const YAChar* arValue, YInt32 length, HYString* phValue) noexcept {
  return YStringCreateA(arValue, length, phValue);
}
inline YResult NumberCreateText(const YWChar* arValue, YInt32 length, HYString* phValue) noexcept {
  return YStringCreateW(arValue, length, phValue);
}
inline YResult NumberTextFail(YResult code, HYString* phValue) noexcept {
  if (phValue != nullptr) *phValue = nullptr;
  return code;
}

// What every number parsing core does first: its argument checks, in
// parameter order, and the reading of its format text into *pFormat (the
// general notation when there is none).
template <typename Char, typename T>
YResult NumberParseBegin(const Char* arValue, YInt32 valueLength, const Char* szFormat, YBoolean tryParse, T* pValue,
                         YBoolean* pResult, YUInt32* pFormat) noexcept {
  if (valueLength < -1) {
    return ycore::ReportOutOfRange(u"valueLength is less than minus one", u"valueLength");
  }
  if (valueLength != 0 && valueLength != -1) Y_CHECK_ARG_NULL(arValue);
  Y_CHECK_ARG_NULL(pValue);
  if (tryParse) Y_CHECK_ARG_NULL(pResult);
  *pFormat = Y_NUMBER_FORMAT_GENERAL;
  if (szFormat != nullptr && szFormat[0] != 0) {
    const YResult parsed = NumberParseFormatText(szFormat, pFormat);
    if (parsed < 0) return parsed;
  }
  return Y_OK;
}

}  // namespace ycore

// ---- Value slots of struct types ----------------------------------------------

namespace ycore {

// The checks of a value slot's blocks against the type's size: a NULL block
// is "<name> is NULL" (-11) and another size "<size's name> is invalid"
// (-10); a copy or assignment checks its source and then its destination.
YResult CheckSlotValue(const void* pValue, YSizeType valueSize, YSizeType size) noexcept;
YResult CheckSlotCopy(const void* pSrcValue, YSizeType srcValueSize, const void* pDstValue, YSizeType dstValueSize,
                      YSizeType size) noexcept;

// The dispose slot and the copy and assignment slots of a struct type T over
// its typed functions: the blocks are checked, then the function runs on them.
template <typename T, YResult (*Dispose)(T*) noexcept>
YResult DisposeSlotOf(void* pValue, YSizeType valueSize) noexcept {
  Y_CHECK(CheckSlotValue(pValue, valueSize, sizeof(T)));
  return Dispose(static_cast<T*>(pValue));
}
template <typename T, YResult (*Copy)(const T*, T*) noexcept>
YResult CopySlotOf(const void* pSrcValue, YSizeType srcValueSize, void* pDstValue, YSizeType dstValueSize) noexcept {
  Y_CHECK(CheckSlotCopy(pSrcValue, srcValueSize, pDstValue, dstValueSize, sizeof(T)));
  return Copy(static_cast<const T*>(pSrcValue), static_cast<T*>(pDstValue));
}

}  // namespace ycore

// ---- Boxed values ---------------------------------------------------------------

// A YValue (and a YArray, which has the same instance): the object header,
// then the stored values with their type and attributes, and the callbacks
// of pointer values.  Nothing changes after creation.
struct YValue_ {
  YObject_ header;
  HYType type;                // counted; NULL only in an instance made without content
  YAttributes attributes;     // yaArray for arrays; never yaNullable, yaStdValues or yaStdValuesExclusive
  void* values;               // the values: a YMemoryAllocate block owned by the value, the bytes right after
                              // the instance in the object's own block, or NULL when size is 0
  YSizeType size;             // bytes in values
  YInt32 length;              // elements (1 for a single value)
  HYCallback freeCallback;    // counted, or NULL: YResult proc(YPointer value, void* pParam)
  HYCallback hashCallback;    // counted, or NULL: YResult proc(YPointer value, YInt32* pHash, void* pParam)
  HYCallback equalsCallback;  // counted, or NULL: YResult proc(YPointer, YPointer, YBoolean*, void* pParam)
};
static_assert(sizeof(YValue_) == 128, "YValue instance size");

namespace ycore {

// The kind check of a type handle is the type system's CheckTypeKind.

inline YValue_* ValueOfUnchecked(HYObject hObject) noexcept { return reinterpret_cast<YValue_*>(hObject); }

// The stored size of one value of hType: a word for handle and primitive
// types, else the instance size.
inline bool StoresWord(HYType hType) noexcept {
  return (hType->kind & (Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_PRIMITIVE)) != 0;
}

// The attribute bits that describe a standard-value conversion only.
constexpr YAttributes kStdValueAttributes = yaStdValues | yaStdValuesExclusive;

// Stores new references to the callbacks of a pointer value (NULL hash and
// equality callbacks stay NULL).  The free callback comes last: a value that
// fails here and is released then frees none of the caller's pointers.
inline YResult ValueSetCallbacks(YValue_* pValue, HYCallback hFree, HYCallback hGetHashCode,
                                 HYCallback hEquals) noexcept {
  YResult result = Y_OK;
  if (hGetHashCode != nullptr) result = YCallbackClone(hGetHashCode, &pValue->hashCallback);
  if (Y_SUCCEEDED(result) && hEquals != nullptr) result = YCallbackClone(hEquals, &pValue->equalsCallback);
  if (Y_SUCCEEDED(result)) result = YCallbackClone(hFree, &pValue->freeCallback);
  return result;
}

// Three callbacks made from procedure and parameter pairs, released at
// scope end; a NULL procedure with a NULL parameter gives no callback.
class CallbackTriple {
 public:
  HYCallback hFree = nullptr;
  HYCallback hHash = nullptr;
  HYCallback hEquals = nullptr;
  CallbackTriple() = default;
  CallbackTriple(const CallbackTriple&) = delete;
  CallbackTriple& operator=(const CallbackTriple&) = delete;
  ~CallbackTriple() {
    if (hFree != nullptr) YCallbackUnref(hFree);
    if (hHash != nullptr) YCallbackUnref(hHash);
    if (hEquals != nullptr) YCallbackUnref(hEquals);
  }
  YResult Make(YCallbackProc pFree, void* pFreeParam, YCallbackProc pHash, void* pHashParam, YCallbackProc pEquals,
               void* pEqualsParam) noexcept {
    YResult result = MakeOne(pFree, pFreeParam, &hFree);
    if (Y_SUCCEEDED(result)) result = MakeOne(pHash, pHashParam, &hHash);
    if (Y_SUCCEEDED(result)) result = MakeOne(pEquals, pEqualsParam, &hEquals);
    return result;
  }

 private:
  static YResult MakeOne(YCallbackProc pProc, void* pParam, HYCallback* phCallback) noexcept {
    if (pProc == nullptr && pParam == nullptr) return Y_OK;
    return YCallbackCreate(pProc, pParam, phCallback);
  }
};

}  // namespace ycore

// ---- Descriptors ---------------------------------------------------------------

namespace ycore {

// The property-descriptor slots of the concrete descriptors that describe
// no member record (array elements, bag entries): no format, no default, no
// range, no standard values.
YResult NoFormat(HYObject hPropertyDescriptor, HYString* phValue) noexcept;
YResult NoValue(HYObject hPropertyDescriptor, HYObject* phValue) noexcept;
YResult NoStdValueCount(HYObject hPropertyDescriptor, YInt32* pValue) noexcept;
YResult NoStdValue(HYObject hPropertyDescriptor, YInt32 index, YNameValuePair* pValue) noexcept;

// The descriptor's instance.
inline YDescriptorData* DescriptorOfUnchecked(HYObject hObject) noexcept { return reinterpret_cast<YDescriptorData*>(hObject); }

// The member filter switch for static members of the type descriptor.
bool ReturnStaticMembers() noexcept;
void SetReturnStaticMembers(bool on) noexcept;

}  // namespace ycore
