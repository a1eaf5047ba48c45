// YString splitting: cutting a string into at most count parts at white space,
// at any unit of a set, or at any of several separator texts given as strings
// or NUL-terminated arrays.  The parts are collected in a list of handles whose
// item array is handed to the caller; a part equal to the whole text is a clone
// of the source and an empty part the shared empty string.
#include <cstdint>

#include "core/module_kit.h"
#include "core/runtime/runtime_private.h"
#include "core/text/text_private.h"

namespace {

template <class C>
struct Units;

template <>
struct Units<YAChar> : ycore::TextForm<YAChar> {
};

template <>
struct Units<YWChar> : ycore::TextForm<YWChar> {
};

// The checks every split makes, in order, before anything is set up.
YResult CheckSplit(YInt32 count, HYString** parhValues, YInt32* pValueCount) {
  Y_CHECK_ARG_NOT_NEGATIVE(count);
  Y_CHECK_ARG_NULL(parhValues);
  Y_CHECK_ARG_NULL(pValueCount);
  return Y_OK;
}

template <class S>
YResult CheckSeparators(const S* arSeparators, YInt32 separatorsLength) {
  Y_CHECK_ARG_NULL_UNLESS_EMPTY(arSeparators, separatorsLength);
  Y_CHECK_ARG_NOT_NEGATIVE(separatorsLength);
  return Y_OK;
}

// Makes the part [start, end) of the text and adds it to the list; an empty
// part is left out with removeEmpty.
template <class C>
YResult AddPart(YList* pList, HYString hString, const C* text, YInt32 length, YInt32 start, YInt32 end,
                bool removeEmpty) {
  HYString hPart = nullptr;
  YResult result = Y_OK;
  if (end == start) {
    if (removeEmpty) return Y_OK;
    result = YStringGetEmpty(&hPart);
  } else if (end - start == length) {
    result = YStringClone(hString, &hPart);
  } else {
    result = Units<C>::Create(text + start, end - start, &hPart);
  }
  if (Y_FAILED(result)) return result;
  result = YListAdd(pList, nullptr, &hPart, sizeof(hPart));
  if (Y_FAILED(result)) YStringUnref(hPart);
  return result;
}

// Unit splits: a separator is one unit, so a separator at the end of the text
// is followed by a final empty part.
template <class C, class IsSeparator>
YResult SplitAtUnits(YList* pList, HYString hString, IsSeparator isSeparator, YInt32 count, bool removeEmpty) {
  if (count == 0) return Y_OK;
  const C* text = nullptr;
  YInt32 length = 0;
  Y_CHECK(Units<C>::Get(hString, &text, &length));
  YInt32 start = 0;
  YResult result = Y_OK;
  for (YInt32 remaining = count;; --remaining) {
    YInt32 end = length;
    bool separated = false;
    if (remaining != 1) {
      for (YInt32 i = start; i < length; ++i) {
        if (isSeparator(text[i])) {
          end = i;
          separated = true;
          break;
        }
      }
    }
    result = AddPart(pList, hString, text, length, start, end, removeEmpty);
    if (Y_FAILED(result) || !separated) return result;
    start = end + 1;
  }
}

// Text splits: matchAt(text, length, i, &g) sets g to the length of the first
// separator (in array order) that stands wholly at position i, or 0.  A
// separator that ends the text yields no final empty part.
template <class C, class MatchAt>
YResult SplitAtTexts(YList* pList, HYString hString, MatchAt matchAt, YInt32 count, bool removeEmpty) {
  if (count == 0) return Y_OK;
  const C* text = nullptr;
  YInt32 length = 0;
  Y_CHECK(Units<C>::Get(hString, &text, &length));
  YInt32 start = 0;
  for (YInt32 remaining = count; remaining > 0; --remaining) {
    YInt32 end = length;
    YInt32 gap = 1;
    if (remaining != 1) {
      for (YInt32 i = start; i < length; ++i) {
        YInt32 g = 0;
        Y_CHECK(matchAt(text, length, i, &g));
        if (g > 0) {
          end = i;
          gap = g;
          break;
        }
      }
    }
    Y_CHECK(AddPart(pList, hString, text, length, start, end, removeEmpty));
    YInt64 next = static_cast<YInt64>(end) + gap;
    if (next >= length) break;
    start = static_cast<YInt32>(next);
  }
  return Y_OK;
}

// Runs a split into a new list and hands its items out; on any failure the
// parts made so far are released and nothing is handed out.
template <class Split>
YResult CollectParts(HYString** parhValues, YInt32* pValueCount, Split split) {
  YList list;
  Y_CHECK(YListInit(&list, sizeof(HYString), nullptr));
  YResult result = split(&list);
  HYString* arhValues = nullptr;
  YInt32 valueCount = 0;
  if (Y_SUCCEEDED(result)) {
    void* pItems = nullptr;
    result = YListDetachArray(&list, sizeof(HYString), nullptr, &pItems, &valueCount);
    if (Y_SUCCEEDED(result)) arhValues = static_cast<HYString*>(pItems);
  }
  if (Y_FAILED(result)) YStringUnrefArray(static_cast<HYString*>(list.items), list.count);
  YResult disposed = YListDispose(&list);
  if (Y_SUCCEEDED(result) && Y_FAILED(disposed)) {
    YStringFreeArray(arhValues, valueCount);
    result = disposed;
  }
  if (Y_FAILED(result)) return result;
  *parhValues = arhValues;
  *pValueCount = valueCount;
  return Y_OK;
}

YResult SplitWhiteSpace(HYString hString, YInt32 count, YBoolean removeEmptyEntries, HYString** parhValues,
                        YInt32* pValueCount) {
  Y_CHECK(CheckSplit(count, parhValues, pValueCount));
  bool removeEmpty = removeEmptyEntries != 0;
  return CollectParts(parhValues, pValueCount, [&](YList* pList) {
    if (YStringHasBufferW(hString)) {
      return SplitAtUnits<YWChar>(
          pList, hString, [](YWChar c) { return YWCharIsWhiteSpace(c) != 0; }, count, removeEmpty);
    }
    return SplitAtUnits<YAChar>(
        pList, hString, [](YAChar c) { return YACharIsWhiteSpace(c) != 0; }, count, removeEmpty);
  });
}

template <class C>
YResult SplitChars(HYString hString, const C* arSeparators, YInt32 separatorsLength, YInt32 count,
                   YBoolean removeEmptyEntries, HYString** parhValues, YInt32* pValueCount) {
  Y_CHECK_ARG_NOT_NEGATIVE(count);
  Y_CHECK(CheckSeparators(arSeparators, separatorsLength));
  Y_CHECK(CheckSplit(count, parhValues, pValueCount));
  if (separatorsLength == 0) return SplitWhiteSpace(hString, count, removeEmptyEntries, parhValues, pValueCount);
  auto isSeparator = [arSeparators, separatorsLength](C c) {
    for (YInt32 k = 0; k < separatorsLength; ++k) {
      if (arSeparators[k] == c) return true;
    }
    return false;
  };
  return CollectParts(parhValues, pValueCount, [&](YList* pList) {
    return SplitAtUnits<C>(pList, hString, isSeparator, count, removeEmptyEntries != 0);
  });
}

// Separators given as strings, compared in form C.
template <class C>
YResult SplitAtStrings(YList* pList, HYString hString, const HYString* arSeparators, YInt32 separatorsLength,
                       YInt32 count, bool removeEmpty) {
  // Produce every separator's form first, so that the scan only reads.
  for (YInt32 k = 0; k < separatorsLength; ++k) {
    if (YStringIsNullOrEmpty(arSeparators[k])) continue;
    Y_CHECK(Units<C>::Get(arSeparators[k], nullptr, nullptr));
  }
  auto matchAt = [arSeparators, separatorsLength](const C* text, YInt32 length, YInt32 i, YInt32* pGap) {
    for (YInt32 k = 0; k < separatorsLength; ++k) {
      if (YStringIsNullOrEmpty(arSeparators[k])) continue;
      const C* separator = nullptr;
      YInt32 n = 0;
      Y_CHECK(Units<C>::Get(arSeparators[k], &separator, &n));
      if (n == 0 || n > length - i) continue;
      YInt32 j = 0;
      while (j < n && text[i + j] == separator[j]) ++j;
      if (j == n) {
        *pGap = n;
        return static_cast<YResult>(Y_OK);
      }
    }
    return static_cast<YResult>(Y_OK);
  };
  return SplitAtTexts<C>(pList, hString, matchAt, count, removeEmpty);
}

YResult Split(HYString hString, const HYString* arSeparators, YInt32 separatorsLength, YInt32 count,
              YBoolean removeEmptyEntries, HYString** parhValues, YInt32* pValueCount) {
  Y_CHECK_ARG_NOT_NEGATIVE(count);
  Y_CHECK(CheckSeparators(arSeparators, separatorsLength));
  Y_CHECK(CheckSplit(count, parhValues, pValueCount));
  bool anySeparator = false;
  for (YInt32 k = 0; k < separatorsLength && !anySeparator; ++k) anySeparator = !YStringIsNullOrEmpty(arSeparators[k]);
  if (!anySeparator) return SplitWhiteSpace(hString, count, removeEmptyEntries, parhValues, pValueCount);
  bool removeEmpty = removeEmptyEntries != 0;
  return CollectParts(parhValues, pValueCount, [&](YList* pList) {
    if (YStringHasBufferW(hString)) {
      return SplitAtStrings<YWChar>(pList, hString, arSeparators, separatorsLength, count, removeEmpty);
    }
    return SplitAtStrings<YAChar>(pList, hString, arSeparators, separatorsLength, count, removeEmpty);
  });
}

// Separators given as NUL-terminated texts; each is measured once first
// (-8 at the length limit).
template <class C>
YResult SplitArrays(HYString hString, const C* const* arSeparators, YInt32 separatorsLength, YInt32 count,
                    YBoolean removeEmptyEntries, HYString** parhValues, YInt32* pValueCount) {
  Y_CHECK_ARG_NOT_NEGATIVE(count);
  Y_CHECK(CheckSeparators(arSeparators, separatorsLength));
  Y_CHECK(CheckSplit(count, parhValues, pValueCount));
  bool anySeparator = false;
  for (YInt32 k = 0; k < separatorsLength; ++k) {
    YInt32 n = 0;
    Y_CHECK(Units<C>::ArrayLength(arSeparators[k], -1, &n));
    if (n > 0) anySeparator = true;
  }
  if (!anySeparator) return SplitWhiteSpace(hString, count, removeEmptyEntries, parhValues, pValueCount);
  auto matchAt = [arSeparators, separatorsLength](const C* text, YInt32 length, YInt32 i, YInt32* pGap) {
    for (YInt32 k = 0; k < separatorsLength; ++k) {
      const C* separator = arSeparators[k];
      if (separator == nullptr || separator[0] == 0) continue;
      YInt32 j = 0;
      while (separator[j] != 0 && j < length - i && text[i + j] == separator[j]) ++j;
      if (separator[j] == 0) {
        *pGap = j;
        return static_cast<YResult>(Y_OK);
      }
    }
    return static_cast<YResult>(Y_OK);
  };
  return CollectParts(parhValues, pValueCount, [&](YList* pList) {
    return SplitAtTexts<C>(pList, hString, matchAt, count, removeEmptyEntries != 0);
  });
}

// A failed split hands out no array and a count of 0.
YResult NoPartsOnFailure(HYString** parhValues, YInt32* pValueCount, YResult result) {
  if (Y_FAILED(result)) {
    if (parhValues != nullptr) *parhValues = nullptr;
    if (pValueCount != nullptr) *pValueCount = 0;
  }
  return result;
}

}  // namespace

extern "C" YResult YStringSplitWhiteSpace(HYString hString, YInt32 count, YBoolean removeEmptyEntries,
                                          HYString** parhValues, YInt32* pValueCount) noexcept {
  return NoPartsOnFailure(parhValues, pValueCount,
                          SplitWhiteSpace(hString, count, removeEmptyEntries, parhValues, pValueCount));
}

extern "C" YResult YStringSplitCharsA(HYString hString, const YAChar* arSeparators, YInt32 separatorsLength,
                                      YInt32 count, YBoolean removeEmptyEntries, HYString** parhValues,
                                      YInt32* pValueCount) noexcept {
  return NoPartsOnFailure(
      parhValues, pValueCount,
      SplitChars(hString, arSeparators, separatorsLength, count, removeEmptyEntries, parhValues, pValueCount));
}

extern "C" YResult YStringSplitCharsW(HYString hString, const YWChar* arSeparators, YInt32 separatorsLength,
                                      YInt32 count, YBoolean removeEmptyEntries, HYString** parhValues,
                                      YInt32* pValueCount) noexcept {
  return NoPartsOnFailure(
      parhValues, pValueCount,
      SplitChars(hString, arSeparators, separatorsLength, count, removeEmptyEntries, parhValues, pValueCount));
}

extern "C" YResult YStringSplit(HYString hString, const HYString* arSeparators, YInt32 separatorsLength, YInt32 count,
                                YBoolean removeEmptyEntries, HYString** parhValues, YInt32* pValueCount) noexcept {
  return NoPartsOnFailure(
      parhValues, pValueCount,
      Split(hString, arSeparators, separatorsLength, count, removeEmptyEntries, parhValues, pValueCount));
}

extern "C" YResult YStringSplitArraysA(HYString hString, const YAChar* const* arSeparators, YInt32 separatorsLength,
                                       YInt32 count, YBoolean removeEmptyEntries, HYString** parhValues,
                                       YInt32* pValueCount) noexcept {
  return NoPartsOnFailure(
      parhValues, pValueCount,
      SplitArrays(hString, arSeparators, separatorsLength, count, removeEmptyEntries, parhValues, pValueCount));
}

extern "C" YResult YStringSplitArraysW(HYString hString, const YWChar* const* arSeparators, YInt32 separatorsLength,
                                       YInt32 count, YBoolean removeEmptyEntries, HYString** parhValues,
                                       YInt32* pValueCount) noexcept {
  return NoPartsOnFailure(
      parhValues, pValueCount,
      SplitArrays(hString, arSeparators, separatorsLength, count, removeEmptyEntries, parhValues, pValueCount));
}
