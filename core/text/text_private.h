// What the text files share inside the library: the flag bits of the string
// header, the array-argument rule as an out-parameter helper, producing a
// string's missing form on demand, the choice between the char and the
// wide forms for operations on several strings, and the buffer that a new
// string adopts.
#pragma once

#include "core/kit/checks.h"
#include "core/text.h"

namespace ycore {

// Flag bits of YStringHeader::flags (bits 0-7).
constexpr YUInt32 kStringFlagCallerHeader = 0x01;  // header in caller memory, never freed by the string
constexpr YUInt32 kStringFlagHasNull = 0x02;       // the text holds a NUL (only with kStringFlagNullTested)
constexpr YUInt32 kStringFlagNullTested = 0x40;    // the NUL test has been made
// Positions of the memory-type bytes that say how each buffer is freed (0: not owned).
constexpr unsigned kStringWideTypeShift = 16;
constexpr unsigned kStringCharTypeShift = 24;

// Longest texts the array-argument rule accepts: below these many units.
constexpr YInt32 kStringMaxCharLength = 0x7FFFFFFF;
constexpr YInt32 kStringMaxWideLength = 0x3FFFFFFF;

// The array-argument rule: *pLength = the validated length of (arValue,
// valueLength), -1 counted up to the NUL.  Returns Y_OK or the reported failure;
// *pLength is not written on failure.
YResult ArrayLengthA(const YAChar* arValue, YInt32 valueLength, YInt32* pLength) noexcept;
YResult ArrayLengthW(const YWChar* arValue, YInt32 valueLength, YInt32* pLength) noexcept;

// YEncodingConvert without the loops for the common pairs: every character
// goes through the general decode and encode.  The reference those loops are
// tested against.
YResult EncodingConvertGeneral(YEncoding srcEncoding, const void* pSrcData, YSizeType srcDataSize,
                               YBoolean srcPartial, YSizeType* pSrcDataUsed, YEncoding dstEncoding, void* pDstData,
                               YSizeType dstDataSize, YBoolean dstPartial, YSizeType* pDstDataUsed,
                               YBoolean* pCompleted) noexcept;

// The NUL-terminated buffer of a form and its length, produced when absent; a
// static empty text and 0 for NULL and empty strings.  Either out-parameter may
// be NULL.
YResult StringGetA(HYString hString, const YAChar** ppBuffer, YInt32* pLength) noexcept;
YResult StringGetW(HYString hString, const YWChar** ppBuffer, YInt32* pLength) noexcept;

// The form-choice rule: true when any of the given strings holds a wide form
// at this moment (then the operation works on wide forms), else false.
bool StringPrefersWide(HYString hString1, HYString hString2 = nullptr) noexcept;

// The operations whose char and wide forms the text files choose between by
// unit type: TextForm<YAChar> calls the A forms, TextForm<YWChar> the W forms.
template <class C>
struct TextForm;

template <>
struct TextForm<YAChar> {
  static YResult Get(HYString hValue, const YAChar** ppBuffer, YInt32* pLength) {
    return StringGetA(hValue, ppBuffer, pLength);
  }
  static YResult ArrayLength(const YAChar* arValue, YInt32 valueLength, YInt32* pLength) {
    return ArrayLengthA(arValue, valueLength, pLength);
  }
  static YResult Create(const YAChar* value, YInt32 length, HYString* phValue) {
    return YStringCreateA(value, length, phValue);
  }
  static YResult Adopt(YAChar* value, YInt32 length, HYString* phValue) {
    return YStringAdoptBufferA(value, length, ymmtDefault, phValue);
  }
  static YResult InHeader(const YAChar* value, YInt32 length, YStringHeader* pHeader, HYString* phValue) {
    return YStringCreateInHeaderA(value, length, pHeader, phValue);
  }
};

template <>
struct TextForm<YWChar> {
  static YResult Get(HYString hValue, const YWChar** ppBuffer, YInt32* pLength) {
    return StringGetW(hValue, ppBuffer, pLength);
  }
  static YResult ArrayLength(const YWChar* arValue, YInt32 valueLength, YInt32* pLength) {
    return ArrayLengthW(arValue, valueLength, pLength);
  }
  static YResult Create(const YWChar* value, YInt32 length, HYString* phValue) {
    return YStringCreateW(value, length, phValue);
  }
  static YResult Adopt(YWChar* value, YInt32 length, HYString* phValue) {
    return YStringAdoptBufferW(value, length, ymmtDefault, phValue);
  }
  static YResult InHeader(const YWChar* value, YInt32 length, YStringHeader* pHeader, HYString* phValue) {
    return YStringCreateInHeaderW(value, length, pHeader, phValue);
  }
};

// The text operations that make a new string hand out NULL on any failure.
inline YResult NullOnFailure(HYString* phResultString, YResult result) noexcept {
  if (Y_FAILED(result) && phResultString != nullptr) *phResultString = nullptr;
  return result;
}

// A new buffer of length + 1 units for a built text; the count is worked out
// in 64 bits and handed to the allocator as its 32-bit count.
template <class C>
YResult AllocateText(YInt64 length, C** ppBuffer) noexcept {
  void* pBlock = nullptr;
  Y_CHECK(YMemoryAllocateArray(sizeof(C), static_cast<YInt32>(length + 1), &pBlock));
  *ppBuffer = static_cast<C*>(pBlock);
  return Y_OK;
}

// Terminates a built buffer and hands it to a new string; the buffer is freed
// when the string cannot be made.
template <class C>
YResult AdoptText(C* buffer, YInt32 length, HYString* phResultString) noexcept {
  buffer[length] = 0;
  YResult result = TextForm<C>::Adopt(buffer, length, phResultString);
  if (Y_FAILED(result)) YMemoryFree(buffer);
  return result;
}

// New references to two strings, both or neither: when the second clone
// fails, the first is released and the out-parameters are left alone.
inline YResult StringCloneBoth(HYString hFirst, HYString hSecond, HYString* phFirst, HYString* phSecond) noexcept {
  HYString hFirstClone = nullptr;
  Y_CHECK(YStringClone(hFirst, &hFirstClone));
  HYString hSecondClone = nullptr;
  YResult result = YStringClone(hSecond, &hSecondClone);
  if (Y_FAILED(result)) {
    YStringUnref(hFirstClone);
    return result;
  }
  *phFirst = hFirstClone;
  *phSecond = hSecondClone;
  return Y_OK;
}

}  // namespace ycore
