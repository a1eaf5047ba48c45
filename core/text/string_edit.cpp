// YString editing and copying out: inserting, removing, substrings, padding,
// replacing units and sub-texts, case mapping and trimming, each making a new
// string (or another reference to the source when nothing changes), and
// copying a string's text into caller memory or a new array.  New text is
// built in a buffer of length + 1 units that the new string adopts.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "core/module_kit.h"
#include "core/runtime/runtime_private.h"
#include "core/text/text_private.h"

namespace {

// What the char and wide paths differ in.
template <class C>
struct Units;

// The char form: Get, Create and ArrayLength, which the templates below call through Units, come
// from the TextForm base, and the members here forward to the A functions. This lets each editing
// routine be written once.
template <>
struct Units<YAChar> : ycore::TextForm<YAChar> {
  static YBoolean IsWhiteSpace(YAChar c) { return YACharIsWhiteSpace(c); }
  static YAChar ToLower(YAChar c) { return YACharToLower(c); }
  static YAChar ToUpper(YAChar c) { return YACharToUpper(c); }
  // The capacity is handed on as given. ReplaceCharsInto passes the number of units before the
  // first match, so 0 arrives here when the text starts with a match.
  static YResult BuilderInit(YStringBuilder* b, YInt32 capacity) {
    return YStringBuilderInitWithCapacityA(b, capacity);
  }
  static YResult BuilderAppend(YStringBuilder* b, const YAChar* value, YInt32 length) {
    return YStringBuilderAppendCharsA(b, value, length);
  }
  static YResult BuilderDetach(YStringBuilder* b, HYString* ph) { return YStringBuilderDetachStringA(b, ph); }
  static YResult BuilderDispose(YStringBuilder* b) { return YStringBuilderDisposeA(b); }
};

// The wide form repeats the member names and parameter order of the char form. A member that a
// template calls through Units<C> has to exist in both, or the instantiation for one of the two
// unit types does not compile.
template <>
struct Units<YWChar> : ycore::TextForm<YWChar> {
  static YBoolean IsWhiteSpace(YWChar c) { return YWCharIsWhiteSpace(c); }
  static YWChar ToLower(YWChar c) { return YWCharToLower(c); }
  static YWChar ToUpper(YWChar c) { return YWCharToUpper(c); }
  static YResult BuilderInit(YStringBuilder* b, YInt32 capacity) {
    return YStringBuilderInitWithCapacityW(b, capacity);
  }
  static YResult BuilderAppend(YStringBuilder* b, const YWChar* value, YInt32 length) {
    return YStringBuilderAppendCharsW(b, value, length);
  }
  static YResult BuilderDetach(YStringBuilder* b, HYString* ph) { return YStringBuilderDetachStringW(b, ph); }
  static YResult BuilderDispose(YStringBuilder* b) { return YStringBuilderDisposeW(b); }
};

using ycore::ReportOutOfRange;
using ycore::ReportOverflow;

using ycore::AdoptText;
using ycore::AllocateText;
using ycore::NullOnFailure;

// Counts units, not bytes, and takes 64 bits so that callers can pass length + 1 or a difference
// with a 64-bit end without narrowing. A count of 0 copies nothing. The copy may run forward, so
// pDst must not lie inside the source range.
template <class C>
void CopyUnits(C* pDst, const C* pSrc, YInt64 count) {
  std::copy(pSrc, pSrc + count, pDst);
}

// ---- Inserting, removing, cutting --------------------------------------------------------

template <class C>
YResult InsertChars(HYString hString, YInt32 index, const C* value, YInt32 valueLength, HYString* phResultString) {
  Y_CHECK_ARG_NOT_NEGATIVE(index);
  Y_CHECK_ARG_NULL(phResultString);
  const C* text = nullptr;
  YInt32 length = 0;
  Y_CHECK(Units<C>::Get(hString, &text, &length));
  // An index equal to the length is allowed and appends: for "abc", 3 is accepted and 4 is
  // refused.
  if (index > length) return ReportOutOfRange(u"index is greater than instance length", nullptr);
  YInt32 n = 0;
  // From here on n, not valueLength, is the unit count to insert. A failure ends the call before
  // anything is allocated.
  Y_CHECK(Units<C>::ArrayLength(value, valueLength, &n));
  // This comes after the index check, so a bad index fails even when there is nothing to insert.
  if (n == 0) return YStringClone(hString, phResultString);
  // The sum is made in 64 bits because two large YInt32 values could overflow. A total equal to
  // INT_MAX is refused as well, since the buffer takes total + 1 units and that count would no
  // longer fit.
  if (static_cast<YInt64>(n) + length >= INT_MAX) return ReportOverflow();
  YInt32 total = n + length;
  C* buffer = nullptr;
  Y_CHECK(AllocateText(total, &buffer));
  // The three copies fill units 0 to total - 1 without gaps. Inserting "XY" into "abcd" at 1 puts
  // "a" at 0, "XY" at 1 and "bcd" at 3, for a total of 6.
  CopyUnits(buffer, text, index);
  CopyUnits(buffer + index, value, n);
  CopyUnits(buffer + index + n, text + index, length - index);
  // The buffer is given up to the new string here, so this function must not use or free it
  // afterwards.
  return AdoptText(buffer, total, phResultString);
}

// Reads hValue in the C form and leaves the work to InsertChars, which checks the index against
// the length of hString. The pointer type of value selects the matching instantiation. Checking
// index and phResultString first means that their errors are reported before any error from
// hValue.
template <class C>
YResult InsertString(HYString hString, YInt32 index, HYString hValue, HYString* phResultString) {
  Y_CHECK_ARG_NOT_NEGATIVE(index);
  Y_CHECK_ARG_NULL(phResultString);
  const C* value = nullptr;
  YInt32 valueLength = 0;
  Y_CHECK(Units<C>::Get(hValue, &value, &valueLength));
  return InsertChars(hString, index, value, valueLength, phResultString);
}

// Joins the units before startIndex with those from startIndex + count on. Removing 2 units at 1
// from "abcdef" gives end 3 and total 4: "a" goes to 0 and "def" to 1.
template <class C>
YResult RemoveRange(HYString hString, YInt32 startIndex, YInt32 count, HYString* phResultString) {
  Y_CHECK_ARG_NOT_NEGATIVE(startIndex);
  Y_CHECK_ARG_NOT_NEGATIVE(count);
  Y_CHECK_ARG_NULL(phResultString);
  // Both values are non-negative here, so the 64-bit sum cannot wrap. A sum beyond INT_MAX is
  // reported as overflow, a smaller one beyond the text as out of range.
  YInt64 end = static_cast<YInt64>(startIndex) + count;
  if (end > INT_MAX) return ReportOverflow();
  const C* text = nullptr;
  YInt32 length = 0;
  Y_CHECK(Units<C>::Get(hString, &text, &length));
  if (end > length) return ReportOutOfRange(u"startIndex plus length is greater than instance length", nullptr);
  // Tested before the full-length case, so removing 0 units from an empty string gives a clone.
  if (count == 0) return YStringClone(hString, phResultString);
  // With end already within the text, count can equal length only when startIndex is 0, so the
  // whole text goes.
  if (count == length) return YStringGetEmpty(phResultString);
  YInt32 total = length - count;
  C* buffer = nullptr;
  Y_CHECK(AllocateText(total, &buffer));
  CopyUnits(buffer, text, startIndex);
  CopyUnits(buffer + startIndex, text + end, length - end);
  return AdoptText(buffer, total, phResultString);
}

// Keeps the first startIndex units, so the result is a prefix that Create can make straight from
// the source text. For "abcde", 2 gives "ab", 5 gives a clone and 0 gives the empty string.
template <class C>
YResult RemoveFrom(HYString hString, YInt32 startIndex, HYString* phResultString) {
  Y_CHECK_ARG_NOT_NEGATIVE(startIndex);
  Y_CHECK_ARG_NULL(phResultString);
  const C* text = nullptr;
  YInt32 length = 0;
  Y_CHECK(Units<C>::Get(hString, &text, &length));
  if (startIndex > length) return ReportOutOfRange(u"startIndex is greater than instance length", nullptr);
  // Has to precede the zero test if an empty string with startIndex 0 is to come back as a clone;
  // both conditions hold for it.
  if (startIndex == length) return YStringClone(hString, phResultString);
  if (startIndex == 0) return YStringGetEmpty(phResultString);
  return Units<C>::Create(text, startIndex, phResultString);
}

// Takes the units from startIndex up to, but not including, startIndex + length: for "abcdef", 2
// and 3 give end 5 and "cde". TrimUnits also uses it to cut out what it keeps.
template <class C>
YResult SubstringRange(HYString hString, YInt32 startIndex, YInt32 length, HYString* phResultString) {
  Y_CHECK_ARG_NOT_NEGATIVE(startIndex);
  Y_CHECK_ARG_NOT_NEGATIVE(length);
  Y_CHECK_ARG_NULL(phResultString);
  YInt64 end = static_cast<YInt64>(startIndex) + length;
  if (end > INT_MAX) return ReportOverflow();
  const C* text = nullptr;
  YInt32 textLength = 0;
  Y_CHECK(Units<C>::Get(hString, &text, &textLength));
  if (end > textLength) return ReportOutOfRange(u"startIndex plus length is greater than instance length", nullptr);
  // A length equal to the whole text implies startIndex 0 after the range check, so no separate
  // test of startIndex is needed.
  if (length == textLength) return YStringClone(hString, phResultString);
  if (length == 0) return YStringGetEmpty(phResultString);
  return Units<C>::Create(text + startIndex, length, phResultString);
}

// The counterpart of RemoveFrom: it keeps the units from startIndex on, so the two shortcuts
// change places. Here 0 keeps everything and gives a clone, while the length keeps nothing and
// gives the empty string.
template <class C>
YResult SubstringFrom(HYString hString, YInt32 startIndex, HYString* phResultString) {
  Y_CHECK_ARG_NOT_NEGATIVE(startIndex);
  Y_CHECK_ARG_NULL(phResultString);
  const C* text = nullptr;
  YInt32 length = 0;
  Y_CHECK(Units<C>::Get(hString, &text, &length));
  if (startIndex > length) return ReportOutOfRange(u"startIndex is greater than instance length", nullptr);
  if (startIndex == 0) return YStringClone(hString, phResultString);
  if (startIndex == length) return YStringGetEmpty(phResultString);
  return Units<C>::Create(text + startIndex, length - startIndex, phResultString);
}

// ---- Padding ------------------------------------------------------------------------------

template <class C>
YResult Pad(HYString hString, YInt32 totalWidth, C paddingChar, YBoolean padLeft, HYString* phResultString) {
  Y_CHECK_ARG_NOT_NEGATIVE(totalWidth);
  Y_CHECK_ARG_NULL(phResultString);
  const C* text = nullptr;
  YInt32 length = 0;
  Y_CHECK(Units<C>::Get(hString, &text, &length));
  // A width at or below the present length never cuts the text. Past this line the padding is at
  // least 1 unit.
  if (totalWidth <= length) return YStringClone(hString, phResultString);
  // The buffer takes totalWidth + 1 units, a count that would not fit in YInt32 for this one
  // value.
  if (totalWidth == INT_MAX) return ReportOverflow();
  C* buffer = nullptr;
  Y_CHECK(AllocateText(totalWidth, &buffer));
  YInt32 padding = totalWidth - length;
  // For "ab" and a width of 5 the padding is 3. Left padding fills 0 to 2 and puts the text at 3;
  // right padding puts the text at 0 and fills 2 to 4.
  if (padLeft) {
    std::fill(buffer, buffer + padding, paddingChar);
    CopyUnits(buffer + padding, text, length);
  } else {
    CopyUnits(buffer, text, length);
    std::fill(buffer + length, buffer + totalWidth, paddingChar);
  }
  return AdoptText(buffer, totalWidth, phResultString);
}

// ---- Replacing and case ---------------------------------------------------------------------

// Maps every unit; nothing is allocated before the first unit that changes,
// and without a change the result is a clone.
template <class C, class Map>
YResult MapUnits(HYString hString, Map map, HYString* phResultString) {
  const C* text = nullptr;
  YInt32 length = 0;
  Y_CHECK(Units<C>::Get(hString, &text, &length));
  // A null copy also serves as the sign that no unit has changed so far.
  C* copy = nullptr;
  for (YInt32 i = 0; i < length; ++i) {
    C mapped = map(text[i]);
    if (copy == nullptr) {
      if (mapped == text[i]) continue;
      // Reached at most once. The whole text is copied, so the units already passed over are in
      // place and need no second visit. Lowering "abCd" skips 0 and 1, allocates at 2 and then
      // stores the units from 2 on.
      Y_CHECK(AllocateText(length, &copy));
      CopyUnits(copy, text, length);
    }
    // One unit is stored for one unit read, which is why the result can use the source length
    // throughout.
    copy[i] = mapped;
  }
  // An empty text also ends here, as the loop body never runs for it.
  if (copy == nullptr) return YStringClone(hString, phResultString);
  return AdoptText(copy, length, phResultString);
}

// Equal characters give a clone without the text being read. Otherwise the replacement is a unit
// mapping, so a text that does not contain oldChar costs one scan and no allocation.
template <class C>
YResult ReplaceChar(HYString hString, C oldChar, C newChar, HYString* phResultString) {
  if (oldChar == newChar) return YStringClone(hString, phResultString);
  Y_CHECK_ARG_NULL(phResultString);
  return MapUnits<C>(
      hString, [oldChar, newChar](C c) { return c == oldChar ? newChar : c; }, phResultString);
}

// Tests for an exact unit-by-unit match at position. It does no bounds check: the caller must make
// sure that position + n does not pass the end of the text.
template <class C>
bool ValueAt(const C* text, YInt32 position, const C* value, YInt32 n) {
  for (YInt32 k = 0; k < n; ++k) {
    if (text[position + k] != value[k]) return false;
  }
  return true;
}

// Appends the replaced text to a builder that is made at the first match; the
// result is handed out only when the builder is disposed cleanly.
template <class C>
YResult ReplaceCharsInto(YStringBuilder* pBuilder, bool* pHaveBuilder, const C* text, YInt32 length, const C* oldValue,
                         YInt32 n, const C* newValue, YInt32 m, HYString* phValue) {
  // The units from last up to i have been scanned but not yet appended; last moves only when a
  // match has been handled.
  YInt32 last = 0;
  YInt32 i = 0;
  while (i < length) {
    // The length test must come first, because it keeps ValueAt from reading past the end. Once
    // fewer than n units remain, i simply steps on to the end.
    if (length - i < n || !ValueAt(text, i, oldValue, n)) {
      ++i;
      continue;
    }
    // The flag is set only after the init has succeeded, so the caller disposes the builder only
    // if it was really set up.
    if (!*pHaveBuilder) {
      // Since last is still 0 here, the capacity is the length of the text before the first match.
      // It is only a starting size; the new value and later pieces are appended on top.
      Y_CHECK(Units<C>::BuilderInit(pBuilder, i - last));
      *pHaveBuilder = true;
    }
    // The piece before a match can be empty. Replacing "X" with "-" in "aXXb" appends "a", "-", an
    // empty piece, "-" and, after the loop, "b".
    Y_CHECK(Units<C>::BuilderAppend(pBuilder, text + last, i - last));
    Y_CHECK(Units<C>::BuilderAppend(pBuilder, newValue, m));
    // Skipping the whole match makes matches run left to right without overlap, and inserted text
    // is not searched again: "aaa" with "aa" replaced by "b" gives "ba". This step needs n to be
    // at least 1, or the loop would never advance.
    i += n;
    last = i;
  }
  // No match is a success that leaves phValue unset, so the caller must look at the flag before
  // using the value.
  if (!*pHaveBuilder) return Y_OK;
  // Adds what follows the last match, which is an empty piece when the text ends with one.
  Y_CHECK(Units<C>::BuilderAppend(pBuilder, text + last, length - last));
  return Units<C>::BuilderDetach(pBuilder, phValue);
}

// Checks the arguments and owns the builder, while ReplaceCharsInto does the scan. Keeping them
// apart lets the inner function return early from any step and still have the builder disposed in
// one place.
template <class C>
YResult ReplaceChars(HYString hString, const C* oldValue, YInt32 oldValueLength, const C* newValue,
                     YInt32 newValueLength, HYString* phResultString) {
  YInt32 n = 0;
  Y_CHECK(Units<C>::ArrayLength(oldValue, oldValueLength, &n));
  // An empty search value would match at every position without moving the scan on, so it is
  // refused before the search starts.
  if (n == 0) return Y_REPORT(Y_E_INVALID_ARGUMENT, u"oldValue is empty", nullptr);
  YInt32 m = 0;
  // Unlike n, m may be 0; each match is then simply dropped from the result.
  Y_CHECK(Units<C>::ArrayLength(newValue, newValueLength, &m));
  Y_CHECK_ARG_NULL(phResultString);
  if (YStringIsNullOrEmpty(hString)) return YStringClone(hString, phResultString);
  const C* text = nullptr;
  YInt32 length = 0;
  Y_CHECK(Units<C>::Get(hString, &text, &length));
  YStringBuilder builder{};
  bool haveBuilder = false;
  HYString hValue = nullptr;
  YResult result = ReplaceCharsInto(&builder, &haveBuilder, text, length, oldValue, n, newValue, m, &hValue);
  // Runs after a failed replacement too. If both the replacement and the disposal fail, the
  // replacement's error is the one returned.
  if (haveBuilder) {
    YResult disposed = Units<C>::BuilderDispose(&builder);
    if (Y_FAILED(disposed) && Y_SUCCEEDED(result)) {
      // The result string was already detached from the builder, and the caller will not receive
      // it, so its reference is released here.
      YStringUnref(hValue);
      return disposed;
    }
  }
  if (Y_FAILED(result)) return result;
  if (!haveBuilder) return YStringClone(hString, phResultString);
  *phResultString = hValue;
  return Y_OK;
}

// The sub-text replacement over the given form of all three strings.
template <class C>
YResult ReplaceStrings(HYString hString, HYString hOldValue, HYString hNewValue, HYString* phResultString) {
  const C* oldValue = nullptr;
  YInt32 oldLength = 0;
  // Both values must be readable in the C form before hString is scanned. An error for either one
  // ends the call with no builder made.
  Y_CHECK(Units<C>::Get(hOldValue, &oldValue, &oldLength));
  const C* newValue = nullptr;
  YInt32 newLength = 0;
  Y_CHECK(Units<C>::Get(hNewValue, &newValue, &newLength));
  return ReplaceChars(hString, oldValue, oldLength, newValue, newLength, phResultString);
}

// The form held by hString decides how all three strings are read, whichever forms the other two
// hold. hOldValue is checked first, so an empty one is an error even when hString is empty too.
YResult Replace(HYString hString, HYString hOldValue, HYString hNewValue, HYString* phResultString) {
  if (YStringIsNullOrEmpty(hOldValue)) {
    return Y_REPORT(Y_E_INVALID_ARGUMENT, u"hOldValue is NULL or an empty string", u"hOldValue");
  }
  Y_CHECK_ARG_NULL(phResultString);
  if (YStringIsNullOrEmpty(hString)) return YStringClone(hString, phResultString);
  if (YStringHasBufferW(hString)) return ReplaceStrings<YWChar>(hString, hOldValue, hNewValue, phResultString);
  return ReplaceStrings<YAChar>(hString, hOldValue, hNewValue, phResultString);
}

// Case mapping on the wide form when the string holds one, else the char form.
template <bool upper>
YResult MapCase(HYString hString, HYString* phResultString) {
  Y_CHECK_ARG_NULL(phResultString);
  // Null and empty input is settled here, before the string is asked for its form.
  if (YStringIsNullOrEmpty(hString)) return YStringClone(hString, phResultString);
  if (YStringHasBufferW(hString)) {
    // The template parameter upper is a compile-time constant, so the lambda can use it without a
    // capture, and each instantiation maps in one direction only.
    return MapUnits<YWChar>(
        hString, [](YWChar c) { return upper ? YWCharToUpper(c) : YWCharToLower(c); }, phResultString);
  }
  return MapUnits<YAChar>(
      hString, [](YAChar c) { return upper ? YACharToUpper(c) : YACharToLower(c); }, phResultString);
}

// ---- Trimming -----------------------------------------------------------------------------------

// Removes the units that remove() accepts at the chosen ends.  A text made
// only of such units gives the empty string from either end.
template <class C, class Remove>
YResult TrimUnits(HYString hString, Remove remove, YBoolean trimStart, YBoolean trimEnd, HYString* phResultString) {
  const C* text = nullptr;
  YInt32 length = 0;
  Y_CHECK(Units<C>::Get(hString, &text, &length));
  YInt32 start = 0;
  // Both ends are inclusive, so an empty text starts with end at -1. No loop runs then, kept is 0
  // and equals the length, and the result is a clone.
  YInt32 end = length - 1;
  // The bound start <= end stops the scan on a text made only of removable units. It leaves start
  // one past end, so the second loop does not run and kept is 0.
  if (trimStart) {
    while (start <= end && remove(text[start])) ++start;
  }
  if (trimEnd) {
    while (end >= start && remove(text[end])) --end;
  }
  // For two spaces, "ab" and one space, the length is 5, start becomes 2 and end 3, so 2 units are
  // kept.
  YInt32 kept = end - start + 1;
  if (kept == length) return YStringClone(hString, phResultString);
  if (kept == 0) return YStringGetEmpty(phResultString);
  // The kept range lies inside the text and is neither empty nor whole, so SubstringRange goes
  // straight to making the new string.
  return SubstringRange<C>(hString, start, kept, phResultString);
}

// Supplies the white-space test for the form the string holds. With both flags false nothing is
// scanned, kept stays at the full length and the result is a clone.
YResult TrimEx(HYString hString, YBoolean trimStart, YBoolean trimEnd, HYString* phResultString) {
  Y_CHECK_ARG_NULL(phResultString);
  if (YStringIsNullOrEmpty(hString)) return YStringClone(hString, phResultString);
  if (YStringHasBufferW(hString)) {
    return TrimUnits<YWChar>(
        hString, [](YWChar c) { return YWCharIsWhiteSpace(c) != 0; }, trimStart, trimEnd, phResultString);
  }
  return TrimUnits<YAChar>(
      hString, [](YAChar c) { return YACharIsWhiteSpace(c) != 0; }, trimStart, trimEnd, phResultString);
}

// Trims the units found in the caller's set instead of white space, sharing the scan in TrimUnits.
// The order of the set does not matter, and duplicates in it change nothing.
template <class C>
YResult TrimCharsEx(HYString hString, const C* arTrimChars, YInt32 trimCharsLength, YBoolean trimStart,
                    YBoolean trimEnd, HYString* phResultString) {
  // A null array is an error only when a positive length claims that it has content.
  if (arTrimChars == nullptr && trimCharsLength > 0) Y_CHECK_ARG_NULL(arTrimChars);
  Y_CHECK_ARG_NULL(phResultString);
  // An empty set removes nothing; there is no fallback to white space. A negative length is
  // treated like 0.
  if (YStringIsNullOrEmpty(hString) || trimCharsLength <= 0) return YStringClone(hString, phResultString);
  // The lambda holds the caller's pointer, not a copy of the set, which is enough because it is
  // used only during this call. Each tested unit costs a linear search, so the work grows with the
  // size of the set.
  auto inSet = [arTrimChars, trimCharsLength](C c) {
    return std::find(arTrimChars, arTrimChars + trimCharsLength, c) != arTrimChars + trimCharsLength;
  };
  return TrimUnits<C>(hString, inSet, trimStart, trimEnd, phResultString);
}

// ---- Copying out ----------------------------------------------------------------------------------

// The room needed is what is written: count units, plus one for the NUL.
template <class C>
YResult CopyChars(HYString hString, YInt32 sourceIndex, C* arValue, YInt32 valueLength, YBoolean nullTerminate,
                  YInt32 count) {
  Y_CHECK_ARG_NOT_NEGATIVE(sourceIndex);
  Y_CHECK_ARG_NULL_UNLESS_EMPTY(arValue, valueLength);
  Y_CHECK_ARG_NOT_NEGATIVE(valueLength);
  Y_CHECK_ARG_NOT_NEGATIVE(count);
  const C* text = nullptr;
  YInt32 length = 0;
  Y_CHECK(Units<C>::Get(hString, &text, &length));
  // Adding in 64 bits keeps two large values from wrapping below length. A sourceIndex equal to
  // the length is accepted when count is 0.
  if (static_cast<YInt64>(sourceIndex) + count > length) {
    return Y_REPORT(Y_E_INVALID_ARGUMENT, u"sourceIndex plus count is greater than length of the YString", nullptr);
  }
  // Copying 3 units with a terminator needs a valueLength of 4, without one 3. Even a count of 0
  // needs room for 1 unit when a terminator is asked for.
  if (valueLength < static_cast<YInt64>(count) + (nullTerminate ? 1 : 0)) {
    return Y_REPORT(Y_E_INVALID_ARGUMENT, u"valueLength is insufficient", u"valueLength");
  }
  CopyUnits(arValue, text + sourceIndex, count);
  // The NUL follows the copied units and is not part of count; units of arValue beyond it stay as
  // they were.
  if (nullTerminate) arValue[count] = 0;
  return Y_OK;
}

// The successful result carries the text length, without the NUL, in place of Y_OK. With a null
// pValue nothing is copied, so a caller can ask for the length first and then supply room for
// length + 1 units.
template <class C>
YResult CopyTo(HYString hString, C* pValue, YInt32 valueSize) {
  const C* text = nullptr;
  YInt32 length = 0;
  Y_CHECK(Units<C>::Get(hString, &text, &length));
  if (pValue == nullptr) return length;
  // Equality is refused because the NUL needs a unit as well: a text of 3 units needs a valueSize
  // of 4. A size of 0 or less fails even for an empty text.
  if (length >= valueSize) return Y_REPORT(Y_E_INVALID_ARGUMENT, u"valueSize is insufficient", u"valueSize");
  // The extra unit is the source's own terminator, so this relies on Get giving text with a NUL
  // right after its last unit.
  CopyUnits(pValue, text, static_cast<YInt64>(length) + 1);
  return length;
}

// A new array of count units from units, with a NUL after them when asked.
template <class C>
YResult NewArray(const C* units, YInt32 count, YBoolean nullTerminate, C** parValues) {
  void* pBlock = nullptr;
  // The element count includes the terminator. The block goes to the caller through parValues,
  // which is written only after the allocation has succeeded.
  Y_CHECK(YMemoryAllocateArray(sizeof(C), count + (nullTerminate ? 1 : 0), &pBlock));
  C* values = static_cast<C*>(pBlock);
  CopyUnits(values, units, count);
  if (nullTerminate) values[count] = 0;
  *parValues = values;
  return Y_OK;
}

// Copies the whole text into a new array and returns its length as the successful result. The
// optional pLength receives the same number, without the terminator even when one was written, and
// is left alone on failure.
template <class C>
YResult ToArray(HYString hString, YBoolean nullTerminate, C** parValues, YInt32* pLength) {
  Y_CHECK_ARG_NULL(parValues);
  const C* text = nullptr;
  YInt32 length = 0;
  Y_CHECK(Units<C>::Get(hString, &text, &length));
  Y_CHECK(NewArray(text, length, nullTerminate, parValues));
  if (pLength != nullptr) *pLength = length;
  return length;
}

// Copies part of the text into a new array. Unlike ToArray it returns Y_OK on success, so the
// length is reported only through pLength.
template <class C>
YResult ToArrayRange(HYString hString, YBoolean nullTerminate, YInt32 startIndex, YInt32 length, C** parValues,
                     YInt32* pLength) {
  Y_CHECK_ARG_NOT_NEGATIVE(startIndex);
  Y_CHECK_ARG_NOT_NEGATIVE(length);
  Y_CHECK_ARG_NULL(parValues);
  YInt64 end = static_cast<YInt64>(startIndex) + length;
  if (end > INT_MAX) return ReportOverflow();
  const C* text = nullptr;
  YInt32 textLength = 0;
  Y_CHECK(Units<C>::Get(hString, &text, &textLength));
  if (end > textLength) return ReportOutOfRange(u"startIndex plus length is greater than instance length", nullptr);
  // There is no shortcut for a whole or an empty range: the caller gets an array of its own, not a
  // reference to the string's text. For "abcdef", 2 and 3 give "cde".
  Y_CHECK(NewArray(text + startIndex, length, nullTerminate, parValues));
  if (pLength != nullptr) *pLength = length;
  return Y_OK;
}

// The wrapped call is an argument, so it has finished before this body runs. A null parValues is
// itself one of the failures reported, hence the test before writing. The result passes through
// unchanged, including a length returned by ToArray.
template <class C>
YResult NullArrayOnFailure(C** parValues, YResult result) {
  if (Y_FAILED(result) && parValues != nullptr) *parValues = nullptr;
  return result;
}

}  // namespace

// ---- Inserting, removing, cutting ------------------------------------------------------------

extern "C" YResult YStringInsertCharsA(HYString hString, YInt32 index, const YAChar* value, YInt32 valueLength,
                                       HYString* phResultString) noexcept {
  // The unit type is deduced from value, so the index counts YAChar units here and YWChar units in
  // the W function.
  return NullOnFailure(phResultString, InsertChars(hString, index, value, valueLength, phResultString));
}

extern "C" YResult YStringInsertCharsW(HYString hString, YInt32 index, const YWChar* value, YInt32 valueLength,
                                       HYString* phResultString) noexcept {
  return NullOnFailure(phResultString, InsertChars(hString, index, value, valueLength, phResultString));
}

extern "C" YResult YStringInsertStringA(HYString hString, YInt32 index, HYString hValue,
                                        HYString* phResultString) noexcept {
  // The form has to be named, because neither handle in the argument list tells the compiler which
  // unit type is meant.
  return NullOnFailure(phResultString, InsertString<YAChar>(hString, index, hValue, phResultString));
}

extern "C" YResult YStringInsertStringW(HYString hString, YInt32 index, HYString hValue,
                                        HYString* phResultString) noexcept {
  return NullOnFailure(phResultString, InsertString<YWChar>(hString, index, hValue, phResultString));
}

extern "C" YResult YStringRemoveRangeA(HYString hString, YInt32 startIndex, YInt32 count,
                                       HYString* phResultString) noexcept {
  return NullOnFailure(phResultString, RemoveRange<YAChar>(hString, startIndex, count, phResultString));
}

extern "C" YResult YStringRemoveRangeW(HYString hString, YInt32 startIndex, YInt32 count,
                                       HYString* phResultString) noexcept {
  return NullOnFailure(phResultString, RemoveRange<YWChar>(hString, startIndex, count, phResultString));
}

extern "C" YResult YStringRemoveFromA(HYString hString, YInt32 startIndex, HYString* phResultString) noexcept {
  return NullOnFailure(phResultString, RemoveFrom<YAChar>(hString, startIndex, phResultString));
}

extern "C" YResult YStringRemoveFromW(HYString hString, YInt32 startIndex, HYString* phResultString) noexcept {
  return NullOnFailure(phResultString, RemoveFrom<YWChar>(hString, startIndex, phResultString));
}

extern "C" YResult YStringSubstringRangeA(HYString hString, YInt32 startIndex, YInt32 length,
                                          HYString* phResultString) noexcept {
  return NullOnFailure(phResultString, SubstringRange<YAChar>(hString, startIndex, length, phResultString));
}

extern "C" YResult YStringSubstringRangeW(HYString hString, YInt32 startIndex, YInt32 length,
                                          HYString* phResultString) noexcept {
  return NullOnFailure(phResultString, SubstringRange<YWChar>(hString, startIndex, length, phResultString));
}

extern "C" YResult YStringSubstringFromA(HYString hString, YInt32 startIndex, HYString* phResultString) noexcept {
  return NullOnFailure(phResultString, SubstringFrom<YAChar>(hString, startIndex, phResultString));
}

extern "C" YResult YStringSubstringFromW(HYString hString, YInt32 startIndex, HYString* phResultString) noexcept {
  return NullOnFailure(phResultString, SubstringFrom<YWChar>(hString, startIndex, phResultString));
}

// ---- Padding -------------------------------------------------------------------------------------

extern "C" YResult YStringPadA(HYString hString, YInt32 totalWidth, YAChar paddingChar, YBoolean padLeft,
                               HYString* phResultString) noexcept {
  // The type of paddingChar selects the form, so passing a character of another type would leave
  // the template with a different or unsupported unit.
  return NullOnFailure(phResultString, Pad(hString, totalWidth, paddingChar, padLeft, phResultString));
}

extern "C" YResult YStringPadW(HYString hString, YInt32 totalWidth, YWChar paddingChar, YBoolean padLeft,
                               HYString* phResultString) noexcept {
  return NullOnFailure(phResultString, Pad(hString, totalWidth, paddingChar, padLeft, phResultString));
}

extern "C" YResult YStringPadLeftA(HYString hString, YInt32 totalWidth, YAChar paddingChar,
                                   HYString* phResultString) noexcept {
  // Goes through the exported pad function, so the failure handling of phResultString is applied
  // there and is not repeated here.
  return YStringPadA(hString, totalWidth, paddingChar, Y_TRUE, phResultString);
}

extern "C" YResult YStringPadLeftW(HYString hString, YInt32 totalWidth, YWChar paddingChar,
                                   HYString* phResultString) noexcept {
  return YStringPadW(hString, totalWidth, paddingChar, Y_TRUE, phResultString);
}

extern "C" YResult YStringPadRightA(HYString hString, YInt32 totalWidth, YAChar paddingChar,
                                    HYString* phResultString) noexcept {
  return YStringPadA(hString, totalWidth, paddingChar, Y_FALSE, phResultString);
}

extern "C" YResult YStringPadRightW(HYString hString, YInt32 totalWidth, YWChar paddingChar,
                                    HYString* phResultString) noexcept {
  return YStringPadW(hString, totalWidth, paddingChar, Y_FALSE, phResultString);
}

extern "C" YResult YStringPadLeftSpacesA(HYString hString, YInt32 totalWidth, HYString* phResultString) noexcept {
  return YStringPadA(hString, totalWidth, ' ', Y_TRUE, phResultString);
}

extern "C" YResult YStringPadLeftSpacesW(HYString hString, YInt32 totalWidth, HYString* phResultString) noexcept {
  return YStringPadW(hString, totalWidth, u' ', Y_TRUE, phResultString);
}

extern "C" YResult YStringPadRightSpacesA(HYString hString, YInt32 totalWidth, HYString* phResultString) noexcept {
  return YStringPadA(hString, totalWidth, ' ', Y_FALSE, phResultString);
}

extern "C" YResult YStringPadRightSpacesW(HYString hString, YInt32 totalWidth, HYString* phResultString) noexcept {
  return YStringPadW(hString, totalWidth, u' ', Y_FALSE, phResultString);
}

// ---- Replacing and case ---------------------------------------------------------------------------

extern "C" YResult YStringReplaceCharA(HYString hString, YAChar oldChar, YAChar newChar,
                                       HYString* phResultString) noexcept {
  return NullOnFailure(phResultString, ReplaceChar(hString, oldChar, newChar, phResultString));
}

extern "C" YResult YStringReplaceCharW(HYString hString, YWChar oldChar, YWChar newChar,
                                       HYString* phResultString) noexcept {
  return NullOnFailure(phResultString, ReplaceChar(hString, oldChar, newChar, phResultString));
}

extern "C" YResult YStringReplaceCharsA(HYString hString, const YAChar* oldValue, YInt32 oldValueLength,
                                        const YAChar* newValue, YInt32 newValueLength,
                                        HYString* phResultString) noexcept {
  return ReplaceChars(hString, oldValue, oldValueLength, newValue, newValueLength, phResultString);
}

extern "C" YResult YStringReplaceCharsW(HYString hString, const YWChar* oldValue, YInt32 oldValueLength,
                                        const YWChar* newValue, YInt32 newValueLength,
                                        HYString* phResultString) noexcept {
  return ReplaceChars(hString, oldValue, oldValueLength, newValue, newValueLength, phResultString);
}

extern "C" YResult YStringReplace(HYString hString, HYString hOldValue, HYString hNewValue,
                                  HYString* phResultString) noexcept {
  // There is no A and W pair for this call: Replace picks the form at run time from what hString
  // holds. The case mapping and white-space trimming functions work the same way.
  return NullOnFailure(phResultString, Replace(hString, hOldValue, hNewValue, phResultString));
}

extern "C" YResult YStringToLower(HYString hString, HYString* phResultString) noexcept {
  return NullOnFailure(phResultString, MapCase<false>(hString, phResultString));
}

extern "C" YResult YStringToUpper(HYString hString, HYString* phResultString) noexcept {
  return NullOnFailure(phResultString, MapCase<true>(hString, phResultString));
}

// ---- Trimming ----------------------------------------------------------------------------------------

extern "C" YResult YStringTrimEx(HYString hString, YBoolean trimStart, YBoolean trimEnd,
                                 HYString* phResultString) noexcept {
  return NullOnFailure(phResultString, TrimEx(hString, trimStart, trimEnd, phResultString));
}

extern "C" YResult YStringTrim(HYString hString, HYString* phResultString) noexcept {
  // Both ends are trimmed in one scan, so at most one new string is made, where a start trim
  // followed by an end trim could make two.
  return YStringTrimEx(hString, Y_TRUE, Y_TRUE, phResultString);
}

extern "C" YResult YStringTrimStart(HYString hString, HYString* phResultString) noexcept {
  return YStringTrimEx(hString, Y_TRUE, Y_FALSE, phResultString);
}

extern "C" YResult YStringTrimEnd(HYString hString, HYString* phResultString) noexcept {
  return YStringTrimEx(hString, Y_FALSE, Y_TRUE, phResultString);
}

extern "C" YResult YStringTrimCharsExA(HYString hString, const YAChar* arTrimChars, YInt32 trimCharsLength,
                                       YBoolean trimStart, YBoolean trimEnd, HYString* phResultString) noexcept {
  // The set is given in YAChar units, so the string is read in its char form whatever it holds,
  // unlike the white-space trim.
  return NullOnFailure(phResultString,
                       TrimCharsEx(hString, arTrimChars, trimCharsLength, trimStart, trimEnd, phResultString));
}

extern "C" YResult YStringTrimCharsExW(HYString hString, const YWChar* arTrimChars, YInt32 trimCharsLength,
                                       YBoolean trimStart, YBoolean trimEnd, HYString* phResultString) noexcept {
  return NullOnFailure(phResultString,
                       TrimCharsEx(hString, arTrimChars, trimCharsLength, trimStart, trimEnd, phResultString));
}

extern "C" YResult YStringTrimCharsA(HYString hString, const YAChar* arTrimChars, YInt32 trimCharsLength,
                                     HYString* phResultString) noexcept {
  return YStringTrimCharsExA(hString, arTrimChars, trimCharsLength, Y_TRUE, Y_TRUE, phResultString);
}

extern "C" YResult YStringTrimCharsW(HYString hString, const YWChar* arTrimChars, YInt32 trimCharsLength,
                                     HYString* phResultString) noexcept {
  return YStringTrimCharsExW(hString, arTrimChars, trimCharsLength, Y_TRUE, Y_TRUE, phResultString);
}

extern "C" YResult YStringTrimStartCharsA(HYString hString, const YAChar* arTrimChars, YInt32 trimCharsLength,
                                          HYString* phResultString) noexcept {
  return YStringTrimCharsExA(hString, arTrimChars, trimCharsLength, Y_TRUE, Y_FALSE, phResultString);
}

extern "C" YResult YStringTrimStartCharsW(HYString hString, const YWChar* arTrimChars, YInt32 trimCharsLength,
                                          HYString* phResultString) noexcept {
  return YStringTrimCharsExW(hString, arTrimChars, trimCharsLength, Y_TRUE, Y_FALSE, phResultString);
}

extern "C" YResult YStringTrimEndCharsA(HYString hString, const YAChar* arTrimChars, YInt32 trimCharsLength,
                                        HYString* phResultString) noexcept {
  return YStringTrimCharsExA(hString, arTrimChars, trimCharsLength, Y_FALSE, Y_TRUE, phResultString);
}

extern "C" YResult YStringTrimEndCharsW(HYString hString, const YWChar* arTrimChars, YInt32 trimCharsLength,
                                        HYString* phResultString) noexcept {
  return YStringTrimCharsExW(hString, arTrimChars, trimCharsLength, Y_FALSE, Y_TRUE, phResultString);
}

// ---- Copying out ---------------------------------------------------------------------------------------

extern "C" YResult YStringCopyCharsA(HYString hString, YInt32 sourceIndex, YAChar* arValue, YInt32 valueLength,
                                     YBoolean nullTerminate, YInt32 count) noexcept {
  // The checks all come before the copy, so arValue is untouched when the call fails.
  return CopyChars(hString, sourceIndex, arValue, valueLength, nullTerminate, count);
}

extern "C" YResult YStringCopyCharsW(HYString hString, YInt32 sourceIndex, YWChar* arValue, YInt32 valueLength,
                                     YBoolean nullTerminate, YInt32 count) noexcept {
  return CopyChars(hString, sourceIndex, arValue, valueLength, nullTerminate, count);
}

extern "C" YResult YStringCopyToA(HYString hString, YAChar* pValue, YInt32 valueSize) noexcept {
  return CopyTo(hString, pValue, valueSize);
}

extern "C" YResult YStringCopyToW(HYString hString, YWChar* pValue, YInt32 valueSize) noexcept {
  return CopyTo(hString, pValue, valueSize);
}

extern "C" YResult YStringToArrayA(HYString hString, YBoolean nullTerminate, YAChar** parValues,
                                   YInt32* pLength) noexcept {
  // The helper clears the caller's array pointer on failure, so it does not keep an earlier value.
  // On success the returned number is the text length, so callers should test for failure and not
  // compare with Y_OK.
  return NullArrayOnFailure(parValues, ToArray(hString, nullTerminate, parValues, pLength));
}

extern "C" YResult YStringToArrayW(HYString hString, YBoolean nullTerminate, YWChar** parValues,
                                   YInt32* pLength) noexcept {
  return NullArrayOnFailure(parValues, ToArray(hString, nullTerminate, parValues, pLength));
}

extern "C" YResult YStringToArrayRangeA(HYString hString, YBoolean nullTerminate, YInt32 startIndex, YInt32 length,
                                        YAChar** parValues, YInt32* pLength) noexcept {
  return NullArrayOnFailure(parValues, ToArrayRange(hString, nullTerminate, startIndex, length, parValues, pLength));
}

extern "C" YResult YStringToArrayRangeW(HYString hString, YBoolean nullTerminate, YInt32 startIndex, YInt32 length,
                                        YWChar** parValues, YInt32* pLength) noexcept {
  return NullArrayOnFailure(parValues, ToArrayRange(hString, nullTerminate, startIndex, length, parValues, pLength));
}
