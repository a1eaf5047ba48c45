// YString comparison, hashing and search: ordinal comparison of strings and
// (array, length) pairs with optional ASCII case folding, equality and prefix
// and suffix tests, the string hash, and the forward and backward searches for
// a unit, a set of units or a sub-text.  Nothing here allocates except the
// production of a missing form.
#include <climits>
#include <cstdint>

#include "core/module_kit.h"
#include "core/runtime/runtime_private.h"
#include "core/text/text_private.h"

namespace {

// What the char and wide paths differ in: how a form is read and how a unit
// counts in a difference (chars as signed 8-bit values, UTF-16 units unsigned).
template <class C>
struct Units;

// Chars count as signed, so byte 0xE9 is -23 and sorts 88 below 'A' (65). Folding is applied
// before the sign conversion. Get and ArrayLength, used below through Units<C>, come from the
// TextForm base.
template <>
struct Units<YAChar> : ycore::TextForm<YAChar> {
  static YInt32 Value(YAChar c) { return static_cast<YInt8>(c); }
  static YInt32 UpperValue(YAChar c) { return static_cast<YInt8>(YACharToUpper(c)); }
};

// UTF-16 units count as unsigned, so 0xE9 is 233 and sorts above 'A'. The A and W comparisons may
// therefore order the same non-ASCII text differently. A difference stays within -65535 to 65535,
// which a YInt32 holds.
template <>
struct Units<YWChar> : ycore::TextForm<YWChar> {
  static YInt32 Value(YWChar c) { return static_cast<YUInt16>(c); }
  static YInt32 UpperValue(YWChar c) { return static_cast<YUInt16>(YWCharToUpper(c)); }
};

using ycore::ReportOutOfRange;

// Used by the sub-text searches. Units that are equal as they stand match at once; folding is
// tried only for differing units when case is ignored, so 'a' and 'A' match then and not
// otherwise.
template <class C>
bool UnitsMatch(C a, C b, bool ignoreCase) {
  return a == b || (ignoreCase && Units<C>::UpperValue(a) == Units<C>::UpperValue(b));
}

// The array comparison without checks: at most maxCount units; a length of -1
// ends the array at its first NUL, a NULL array is empty.
template <class C>
YInt32 CompareUnits(const C* ar1, YInt32 length1, const C* ar2, YInt32 length2, YInt32 maxCount, bool ignoreCase) {
  // This also overrides a length of -1, which would otherwise make the loop read through the NULL
  // pointer. As a result NULL and an empty array compare as equal.
  if (ar1 == nullptr) length1 = 0;
  if (ar2 == nullptr) length2 = 0;
  // With maxCount 0 the loop does not run and the answer is 0, whatever the arrays hold.
  for (YInt32 i = 0; i < maxCount; ++i) {
    // Both end tests come before the units are compared, so nothing past an end is read. Only a
    // length of -1 looks for a NUL; with a counted length a NUL is an ordinary unit and takes part
    // in the comparison.
    bool ended1 = length1 == 0 || (length1 == -1 && ar1[i] == 0);
    bool ended2 = length2 == 0 || (length2 == -1 && ar2[i] == 0);
    // An array that ends first is the smaller one. For "ab" against "abc" the first two units
    // agree, then at i = 2 the left side has ended and the result is -1; with the sides swapped it
    // is 1.
    if (ended1) return ended2 ? 0 : -1;
    if (ended2) return 1;
    if (ar1[i] != ar2[i]) {
      // The plain difference is returned and not reduced to -1, 0 or 1: "a" against "d" gives 97 -
      // 100 = -3. Callers may rely on the sign and on zero, not on the size.
      YInt32 difference = ignoreCase ? Units<C>::UpperValue(ar1[i]) - Units<C>::UpperValue(ar2[i])
                                     : Units<C>::Value(ar1[i]) - Units<C>::Value(ar2[i]);
      // Two different units can fold to the same value, as 'a' and 'A' do when case is ignored.
      // The difference is then 0 and the comparison must go on.
      if (difference != 0) return difference;
    }
    // A counted length is used as the number of units left. It cannot run down into the special
    // value -1, because the end test above returns as soon as it is 0.
    if (length1 != -1) --length1;
    if (length2 != -1) --length2;
  }
  // Reached when maxCount units agreed with neither side ending first: "abcX" against "abcY" with
  // a maxCount of 3 gives 0.
  return 0;
}

// The checks a caller's (array, length) pair gets where it is compared as it
// is (a length of -1 stays lazy): below -1, or NULL with a positive length.
template <class C>
YResult CheckChars(const C* value, YInt32 valueLength) {
  if (valueLength < -1) return ReportOutOfRange(u"valueLength is less than minus one", u"valueLength");
  // NULL is refused only with a positive length. NULL with 0 or -1 passes, and CompareUnits then
  // takes it as empty.
  if (valueLength > 0) Y_CHECK_ARG_NULL_AS(value, arValue);
  return Y_OK;
}

// ---- Comparison and equality ------------------------------------------------------

template <class C>
YResult CompareArrays(const C* arValue1, YInt32 value1Length, const C* arValue2, YInt32 value2Length, YInt32 maxCount,
                      YBoolean ignoreCase, YInt32* pResult) {
  // The arguments are checked in order, each length before its pointer, and pResult last. Every
  // failure returns before *pResult is written, so the caller's variable keeps its old value.
  if (value1Length < -1) return ReportOutOfRange(u"value1Length is less than minus one", u"value1Length");
  if (arValue1 == nullptr && value1Length > 0) Y_CHECK_ARG_NULL(arValue1);
  if (value2Length < -1) return ReportOutOfRange(u"value2Length is less than minus one", u"value2Length");
  if (arValue2 == nullptr && value2Length > 0) Y_CHECK_ARG_NULL(arValue2);
  Y_CHECK_ARG_NOT_NEGATIVE(maxCount);
  Y_CHECK_ARG_NULL(pResult);
  *pResult = CompareUnits(arValue1, value1Length, arValue2, value2Length, maxCount, ignoreCase != 0);
  return Y_OK;
}

// Equality is a comparison whose difference is 0. The caller's pResult is checked here first
// because CompareArrays is handed the address of a local and so cannot notice a NULL.
template <class C>
YResult EqualsArrays(const C* arValue1, YInt32 value1Length, const C* arValue2, YInt32 value2Length,
                     YBoolean ignoreCase, YBoolean* pResult) {
  Y_CHECK_ARG_NULL(pResult);
  YInt32 difference = 0;
  // INT_MAX as the limit means the whole arrays are compared, with the lengths or NULs ending the
  // loop.
  Y_CHECK(CompareArrays(arValue1, value1Length, arValue2, value2Length, INT_MAX, ignoreCase, &difference));
  *pResult = difference == 0 ? Y_TRUE : Y_FALSE;
  return Y_OK;
}

// Compares up to length units of two strings, both read in form C, so the indexes count units of
// that form. A length that reaches past the end of either string is no error: the comparison ends
// there and the shorter remainder counts as smaller.
template <class C>
YResult CompareRange(HYString hString, YInt32 index, HYString hOtherString, YInt32 otherIndex, YInt32 length,
                     YBoolean ignoreCase, YInt32* pResult) {
  Y_CHECK_ARG_NOT_NEGATIVE(index);
  Y_CHECK_ARG_NOT_NEGATIVE(otherIndex);
  Y_CHECK_ARG_NOT_NEGATIVE(length);
  Y_CHECK_ARG_NULL(pResult);
  const C* text = nullptr;
  YInt32 textLength = 0;
  Y_CHECK(Units<C>::Get(hString, &text, &textLength));
  const C* other = nullptr;
  YInt32 otherLength = 0;
  Y_CHECK(Units<C>::Get(hOtherString, &other, &otherLength));
  // An index equal to the length is accepted and leaves an empty remainder. For "abc" at index 3
  // against "a" at 0 with length 1 the result is -1. The test must come before text + index is
  // formed below.
  if (index > textLength) return ReportOutOfRange(u"index is greater than hString length", u"index");
  if (otherIndex > otherLength) {
    return ReportOutOfRange(u"otherIndex is greater than hOtherString length", u"otherIndex");
  }
  *pResult = CompareUnits(text + index, textLength - index, other + otherIndex, otherLength - otherIndex, length,
                          ignoreCase != 0);
  return Y_OK;
}

// As CompareRange, but against a caller's array, whose length may be -1. StartsWithChars and
// EndsWithChars also run through here, with a length they have already resolved.
template <class C>
YResult CompareRangeChars(HYString hString, YInt32 index, const C* value, YInt32 valueLength, YInt32 length,
                          YBoolean ignoreCase, YInt32* pResult) {
  Y_CHECK_ARG_NOT_NEGATIVE(index);
  Y_CHECK_ARG_NOT_NEGATIVE(length);
  Y_CHECK_ARG_NULL(pResult);
  const C* text = nullptr;
  YInt32 textLength = 0;
  Y_CHECK(Units<C>::Get(hString, &text, &textLength));
  if (index > textLength) return ReportOutOfRange(u"index is greater than hString length", u"index");
  // The array is checked after the string and its index, so a bad index is reported ahead of a bad
  // valueLength.
  Y_CHECK(CheckChars(value, valueLength));
  *pResult = CompareUnits(text + index, textLength - index, value, valueLength, length, ignoreCase != 0);
  return Y_OK;
}

// A valueLength of -1 is passed on unresolved, so a NUL-terminated value is read only as far as
// the comparison goes and no separate pass measures it.
template <class C>
YResult EqualsChars(HYString hString, const C* value, YInt32 valueLength, YBoolean ignoreCase, YBoolean* pResult) {
  Y_CHECK_ARG_NULL(pResult);
  Y_CHECK(CheckChars(value, valueLength));
  const C* text = nullptr;
  YInt32 textLength = 0;
  Y_CHECK(Units<C>::Get(hString, &text, &textLength));
  // The string's own length is counted, so a NUL inside the string does not end it. Against a
  // value of length -1, which does end at its NUL, such a string compares as longer.
  YInt32 difference = CompareUnits(text, textLength, value, valueLength, INT_MAX, ignoreCase != 0);
  *pResult = difference == 0 ? Y_TRUE : Y_FALSE;
  return Y_OK;
}

// Only the first n units of the string are looked at, n being the value's length. If the string is
// shorter, it ends first, the difference is -1 and the answer is false. An empty value gives a
// limit of 0 and so is a prefix of every string.
template <class C>
YResult StartsWithChars(HYString hString, const C* value, YInt32 valueLength, YBoolean ignoreCase, YBoolean* pResult) {
  Y_CHECK_ARG_NULL(pResult);
  YInt32 n = 0;
  // The length has to be resolved here, unlike in EqualsChars, because it also serves as the limit
  // of the comparison; -1 would be refused there as a negative length.
  Y_CHECK(Units<C>::ArrayLength(value, valueLength, &n));
  YInt32 difference = 0;
  Y_CHECK(CompareRangeChars(hString, 0, value, n, n, ignoreCase, &difference));
  *pResult = difference == 0 ? Y_TRUE : Y_FALSE;
  return Y_OK;
}

// Compares the last n units of the string with the value. For "hello" and "llo" the start is 5 - 3
// = 2, and the three units from there agree. An empty value starts at the string's end and answers
// true.
template <class C>
YResult EndsWithChars(HYString hString, const C* value, YInt32 valueLength, YBoolean ignoreCase, YBoolean* pResult) {
  Y_CHECK_ARG_NULL(pResult);
  YInt32 textLength = 0;
  // Only the length is wanted here, so no pointer is asked for; CompareRangeChars fetches the text
  // itself.
  Y_CHECK(Units<C>::Get(hString, nullptr, &textLength));
  YInt32 n = 0;
  Y_CHECK(Units<C>::ArrayLength(value, valueLength, &n));
  // A value longer than the string is a plain false. Without this exit textLength - n would be
  // negative, and CompareRangeChars would report an error in place of an answer.
  if (textLength < n) {
    *pResult = Y_FALSE;
    return Y_OK;
  }
  YInt32 difference = 0;
  Y_CHECK(CompareRangeChars(hString, textLength - n, value, n, n, ignoreCase, &difference));
  *pResult = difference == 0 ? Y_TRUE : Y_FALSE;
  return Y_OK;
}

// The two-string tests: the same handle answers true without reading; else the
// chars test of hString against the other string's form chosen by the
// form-choice rule.
template <class CharsTest>
YResult TestStrings(HYString hString, HYString hOther, YBoolean ignoreCase, YBoolean* pResult, CharsTest test) {
  // This must precede the same-handle shortcut, which writes *pResult without going through the
  // chars test.
  Y_CHECK_ARG_NULL(pResult);
  // The shortcut holds for all three tests that use it, since any text equals, starts with and
  // ends with itself. It also covers two null handles.
  if (hString == hOther) {
    *pResult = Y_TRUE;
    return Y_OK;
  }
  // Only hOther is fetched here. The type of its pointer then selects the chars test of that
  // width, which reads hString in the same form, so both sides are always compared in one form.
  if (ycore::StringPrefersWide(hString, hOther)) {
    const YWChar* other = nullptr;
    YInt32 otherLength = 0;
    Y_CHECK(ycore::StringGetW(hOther, &other, &otherLength));
    return test(hString, other, otherLength, ignoreCase, pResult);
  }
  const YAChar* other = nullptr;
  YInt32 otherLength = 0;
  Y_CHECK(ycore::StringGetA(hOther, &other, &otherLength));
  return test(hString, other, otherLength, ignoreCase, pResult);
}

// ---- Searches ------------------------------------------------------------------------

// The checks shared by the forward Range forms after the value's own checks;
// on success *ppText is the searched form.
template <class C>
YResult ForwardRangeChecks(HYString hString, YInt32 startIndex, YInt32 count, YInt32* pIndex, const C** ppText) {
  Y_CHECK_ARG_NOT_NEGATIVE(startIndex);
  Y_CHECK_ARG_NOT_NEGATIVE(count);
  YInt32 textLength = 0;
  Y_CHECK(Units<C>::Get(hString, ppText, &textLength));
  // The sum is made in 64 bits so that it cannot wrap. With startIndex 2147483647 and count 1 it
  // is 2147483648, which is reported as an overflow, apart from the out-of-range report for a sum
  // that merely passes the end.
  YInt64 end = static_cast<YInt64>(startIndex) + count;
  if (end > INT_MAX) return ycore::ReportOverflow();
  // A range that ends exactly at the string's end is valid, even an empty one: startIndex 3 with
  // count 0 in "abc" passes.
  if (end > textLength) return ReportOutOfRange(u"startIndex plus count is greater than instance length", nullptr);
  // Checked last, then preset to -1, the answer for not found. The searches rely on this and write
  // *pIndex only on a match. If an earlier check fails, the caller's variable is not changed.
  Y_CHECK_ARG_NULL(pIndex);
  *pIndex = -1;
  return Y_OK;
}

// The checks shared by the backward Range forms after the value's own checks;
// on success *ppText is the searched form and *pLow the lowest position the
// range reaches (-1 only for the empty string).
template <class C>
YResult BackwardRangeChecks(HYString hString, YInt32 startIndex, YInt32 count, YInt32* pIndex, const C** ppText,
                            YInt64* pLow) {
  // A negative startIndex has no check of its own here; the test of the lowest position below is
  // what limits it.
  Y_CHECK_ARG_NOT_NEGATIVE(count);
  YInt32 textLength = 0;
  Y_CHECK(Units<C>::Get(hString, ppText, &textLength));
  // For an empty string this refuses 0 and above, so only negative start positions get past it.
  if (startIndex >= textLength) {
    return ReportOutOfRange(u"startIndex is greater than or equal to instance length", u"startIndex");
  }
  // The range runs downward from startIndex and includes it. With startIndex 4 and count 3 the
  // positions are 4, 3 and 2, so low is 4 - 3 + 1 = 2. The 64-bit arithmetic keeps extreme
  // arguments from wrapping.
  YInt64 low = static_cast<YInt64>(startIndex) - count + 1;
  if (textLength == 0) {
    // For an empty string a start of -1 is accepted with count 0, where low is 0, and also with
    // count 1, where low is -1. The searches guard against reading at -1 themselves.
    if (low < -1) return ReportOutOfRange(u"startIndex minus count plus one is less than minus one", nullptr);
  } else if (low < 0) {
    // With startIndex 2 and count 4 low is -1, and the range is refused. A startIndex of -1 with
    // count 0 gives low 0 and passes as an empty range.
    return ReportOutOfRange(u"startIndex minus count plus one is less than zero", nullptr);
  }
  Y_CHECK_ARG_NULL(pIndex);
  *pIndex = -1;
  *pLow = low;
  return Y_OK;
}

// An exact comparison with each unit of the set in turn; there is no case folding in the unit
// searches. An empty set matches nothing, and duplicates in it do no harm.
template <class C>
bool InSet(C unit, const C* set, YInt32 setLength) {
  for (YInt32 k = 0; k < setLength; ++k) {
    if (set[k] == unit) return true;
  }
  return false;
}

// Checks of a unit set: its length first, then the pointer.
template <class C>
YResult CheckAnyOf(const C* arAnyOf, YInt32 anyOfLength) {
  Y_CHECK_ARG_NOT_NEGATIVE(anyOfLength);
  // The length is known not to be negative by now, so a NULL set is acceptable only when that
  // length is 0.
  Y_CHECK_ARG_NULL_UNLESS_EMPTY(arAnyOf, anyOfLength);
  return Y_OK;
}

// The common forward loop for single units and for sets. It stops at the first hit, so the lowest
// matching position in the range is returned, counted from the start of the string and not from
// startIndex.
template <class C>
YResult IndexOfSetRange(HYString hString, const C* set, YInt32 setLength, YInt32 startIndex, YInt32 count,
                        YInt32* pIndex) {
  const C* text = nullptr;
  Y_CHECK(ForwardRangeChecks(hString, startIndex, count, pIndex, &text));
  // The 32-bit sum cannot overflow, because ForwardRangeChecks has already refused a sum above
  // INT_MAX. The loop must therefore stay behind that call.
  for (YInt32 i = startIndex; i < startIndex + count; ++i) {
    if (InSet(text[i], set, setLength)) {
      *pIndex = i;
      break;
    }
  }
  return Y_OK;
}

// The common backward loop. Walking down from startIndex, its first hit is the highest matching
// position: 'l' in "hello" from 4 with count 5 is found at 3.
template <class C>
YResult LastIndexOfSetRange(HYString hString, const C* set, YInt32 setLength, YInt32 startIndex, YInt32 count,
                            YInt32* pIndex) {
  const C* text = nullptr;
  YInt64 low = 0;
  Y_CHECK(BackwardRangeChecks(hString, startIndex, count, pIndex, &text, &low));
  // Position -1 of the empty string is never read.
  for (YInt64 i = startIndex; i >= low && i >= 0; --i) {
    // The loop's own tests keep i between 0 and startIndex, and startIndex was checked to be below
    // the length, so the read stays inside the text.
    if (InSet(text[i], set, setLength)) {
      *pIndex = static_cast<YInt32>(i);
      break;
    }
  }
  return Y_OK;
}

// Does no bounds checking. Both callers choose positions for which all n units lie within the
// checked range, and a new caller has to do the same.
template <class C>
bool ValueAt(const C* text, YInt64 position, const C* value, YInt32 n, bool ignoreCase) {
  for (YInt32 k = 0; k < n; ++k) {
    if (!UnitsMatch(text[position + k], value[k], ignoreCase)) return false;
  }
  return true;
}

// Tries each start position in rising order and compares the value unit by unit there, so the
// first match is the lowest. A match must lie wholly inside the range, not just begin in it.
template <class C>
YResult IndexOfCharsRange(HYString hString, const C* value, YInt32 valueLength, YInt32 startIndex, YInt32 count,
                          YBoolean ignoreCase, YInt32* pIndex) {
  YInt32 n = 0;
  // The value is resolved before the string and range are checked, so a bad valueLength is the
  // first fault reported. From here on n is a real count and never -1.
  Y_CHECK(Units<C>::ArrayLength(value, valueLength, &n));
  const C* text = nullptr;
  Y_CHECK(ForwardRangeChecks(hString, startIndex, count, pIndex, &text));
  // An empty value is found at startIndex itself, which may be the string's end: in "abc" from 3
  // the answer is 3. This comes after the range checks, so a bad range still fails.
  if (n == 0) {
    *pIndex = startIndex;
    return Y_OK;
  }
  YInt64 end = static_cast<YInt64>(startIndex) + count;
  // The last candidate is end - n. For "ca" in "abcabc" over all 6 units that is position 4, and
  // the match comes at 2. If n is greater than count the loop does not run and the answer stays
  // -1.
  for (YInt64 i = startIndex; i + n <= end; ++i) {
    if (ValueAt(text, i, value, n, ignoreCase != 0)) {
      *pIndex = static_cast<YInt32>(i);
      break;
    }
  }
  return Y_OK;
}

// The mirror of IndexOfCharsRange: startIndex is the last unit a match may use, not the last place
// where it may begin. The position returned is still that of the match's first unit.
template <class C>
YResult LastIndexOfCharsRange(HYString hString, const C* value, YInt32 valueLength, YInt32 startIndex, YInt32 count,
                              YBoolean ignoreCase, YInt32* pIndex) {
  YInt32 n = 0;
  Y_CHECK(Units<C>::ArrayLength(value, valueLength, &n));
  const C* text = nullptr;
  YInt64 low = 0;
  Y_CHECK(BackwardRangeChecks(hString, startIndex, count, pIndex, &text, &low));
  // An empty value is placed just after startIndex. In "abc" from 2 the answer is 3, the string's
  // length, and in an empty string searched from -1 it is 0.
  if (n == 0) {
    *pIndex = startIndex + 1;
    return Y_OK;
  }
  // Candidates keep the whole match between low and startIndex, never before 0.
  for (YInt64 i = static_cast<YInt64>(startIndex) - n + 1; i >= low && i >= 0; --i) {
    // The first candidate is startIndex - n + 1. For "ab" in "abab" from 3 that is position 2,
    // which matches. From 2 it is position 1, which does not, and the search goes on to 0.
    if (ValueAt(text, i, value, n, ignoreCase != 0)) {
      *pIndex = static_cast<YInt32>(i);
      break;
    }
  }
  return Y_OK;
}

// The From and whole-string forms over a Range form taking (startIndex, count).
template <class C, class Range>
YResult ForwardFrom(HYString hString, YInt32 startIndex, Range range) {
  // The length is needed to turn a bare start into a count, so the string is read here and again
  // in the range form. A failure to read it is reported before any fault in startIndex.
  YInt32 textLength = 0;
  Y_CHECK(Units<C>::Get(hString, nullptr, &textLength));
  Y_CHECK_ARG_NOT_NEGATIVE(startIndex);
  // A start equal to the length is allowed and leaves a count of 0. A search for units then gives
  // -1, and one for an empty value gives startIndex.
  if (startIndex > textLength) return ReportOutOfRange(u"startIndex is greater than instance length", nullptr);
  return range(startIndex, textLength - startIndex);
}

// The range is built from the string's own length, so an empty string becomes (0, 0), which the
// forward checks accept.
template <class C, class Range>
YResult ForwardWhole(HYString hString, Range range) {
  YInt32 textLength = 0;
  Y_CHECK(Units<C>::Get(hString, nullptr, &textLength));
  return range(0, textLength);
}

// Turns a start position into the range from there down to position 0. Its own checks come before
// those of the value or set, which run only inside the range form.
template <class C, class Range>
YResult BackwardFrom(HYString hString, YInt32 startIndex, Range range) {
  YInt32 textLength = 0;
  Y_CHECK(Units<C>::Get(hString, nullptr, &textLength));
  // A start of -1 is allowed and becomes a count of 0, an empty range: units are not found, while
  // an empty value is found at 0.
  if (startIndex < -1) return ReportOutOfRange(u"startIndex is less than minus one", u"startIndex");
  if (startIndex >= textLength) {
    return ReportOutOfRange(u"startIndex is greater than or equal to instance length", u"startIndex");
  }
  // Positions 0 to startIndex are startIndex + 1 units, so the lowest position works out as 0. The
  // sum cannot overflow because startIndex is below the string's length.
  return range(startIndex, startIndex + 1);
}

// An empty string becomes the range (-1, 0). BackwardRangeChecks works out a lowest position of 0
// for it and accepts it, so the search answers normally and reports no error.
template <class C, class Range>
YResult BackwardWhole(HYString hString, Range range) {
  YInt32 textLength = 0;
  Y_CHECK(Units<C>::Get(hString, nullptr, &textLength));
  return range(textLength - 1, textLength);
}

// The String family: the matching form of hValue (NULL: empty), then the Chars family.
template <class C, class Search>
YResult WithValueForm(HYString hValue, Search search) {
  const C* value = nullptr;
  YInt32 valueLength = 0;
  // The length goes on with the pointer, so the value is not cut at a NUL inside it, as it would
  // be if -1 were passed on.
  Y_CHECK(Units<C>::Get(hValue, &value, &valueLength));
  return search(value, valueLength);
}

// A case-sensitive search over the whole string. An empty value is found at 0 and so counts as
// contained, even in an empty string.
template <class C>
YResult ContainsChars(HYString hString, const C* value, YInt32 valueLength, YBoolean* pResult) {
  // Needs its own check because the search receives the address of a local index and would not
  // notice a NULL pResult.
  Y_CHECK_ARG_NULL(pResult);
  YInt32 textLength = 0;
  Y_CHECK(Units<C>::Get(hString, nullptr, &textLength));
  YInt32 index = -1;
  Y_CHECK(IndexOfCharsRange(hString, value, valueLength, 0, textLength, Y_FALSE, &index));
  *pResult = index >= 0 ? Y_TRUE : Y_FALSE;
  return Y_OK;
}

}  // namespace

// ---- Comparison and equality --------------------------------------------------------

extern "C" YResult YStringCompareArraysA(const YAChar* arValue1, YInt32 value1Length, const YAChar* arValue2,
                                         YInt32 value2Length, YInt32 maxCount, YBoolean ignoreCase,
                                         YInt32* pResult) noexcept {
  // The unit type is deduced from the array pointers here and in the other exports that take
  // arrays, so the A and W versions have the same body.
  return CompareArrays(arValue1, value1Length, arValue2, value2Length, maxCount, ignoreCase, pResult);
}

extern "C" YResult YStringCompareArraysW(const YWChar* arValue1, YInt32 value1Length, const YWChar* arValue2,
                                         YInt32 value2Length, YInt32 maxCount, YBoolean ignoreCase,
                                         YInt32* pResult) noexcept {
  return CompareArrays(arValue1, value1Length, arValue2, value2Length, maxCount, ignoreCase, pResult);
}

// maxCount is not offered here: whole arrays are compared, up to their lengths or their first NUL.
extern "C" YResult YStringEqualsArraysA(const YAChar* arValue1, YInt32 value1Length, const YAChar* arValue2,
                                        YInt32 value2Length, YBoolean ignoreCase, YBoolean* pResult) noexcept {
  return EqualsArrays(arValue1, value1Length, arValue2, value2Length, ignoreCase, pResult);
}

extern "C" YResult YStringEqualsArraysW(const YWChar* arValue1, YInt32 value1Length, const YWChar* arValue2,
                                        YInt32 value2Length, YBoolean ignoreCase, YBoolean* pResult) noexcept {
  return EqualsArrays(arValue1, value1Length, arValue2, value2Length, ignoreCase, pResult);
}

extern "C" YResult YStringCompareRangeA(HYString hString, YInt32 index, HYString hOtherString, YInt32 otherIndex,
                                        YInt32 length, YBoolean ignoreCase, YInt32* pResult) noexcept {
  // Handles alone do not tell the compiler which form is meant, so the template argument is
  // written out. It decides the form both strings are read in.
  return CompareRange<YAChar>(hString, index, hOtherString, otherIndex, length, ignoreCase, pResult);
}

extern "C" YResult YStringCompareRangeW(HYString hString, YInt32 index, HYString hOtherString, YInt32 otherIndex,
                                        YInt32 length, YBoolean ignoreCase, YInt32* pResult) noexcept {
  // The indexes and length count UTF-16 units here, while the A version counts chars of the char
  // form. Positions from one are valid in the other only where the two forms correspond unit for
  // unit.
  return CompareRange<YWChar>(hString, index, hOtherString, otherIndex, length, ignoreCase, pResult);
}

extern "C" YResult YStringCompareRangeCharsA(HYString hString, YInt32 index, const YAChar* value, YInt32 valueLength,
                                             YInt32 length, YBoolean ignoreCase, YInt32* pResult) noexcept {
  return CompareRangeChars(hString, index, value, valueLength, length, ignoreCase, pResult);
}

// A positive result means the string's range sorts after the value, a negative one before it. As
// in all the comparisons here, its size has no fixed meaning.
extern "C" YResult YStringCompareRangeCharsW(HYString hString, YInt32 index, const YWChar* value, YInt32 valueLength,
                                             YInt32 length, YBoolean ignoreCase, YInt32* pResult) noexcept {
  return CompareRangeChars(hString, index, value, valueLength, length, ignoreCase, pResult);
}

// The array's type fixes the form the string is read in, so the two are compared without
// converting the caller's array.
extern "C" YResult YStringEqualsCharsA(HYString hString, const YAChar* value, YInt32 valueLength, YBoolean ignoreCase,
                                       YBoolean* pResult) noexcept {
  return EqualsChars(hString, value, valueLength, ignoreCase, pResult);
}

extern "C" YResult YStringEqualsCharsW(HYString hString, const YWChar* value, YInt32 valueLength, YBoolean ignoreCase,
                                       YBoolean* pResult) noexcept {
  return EqualsChars(hString, value, valueLength, ignoreCase, pResult);
}

// A valueLength of -1 is accepted and resolved once, before the comparison.
extern "C" YResult YStringStartsWithCharsA(HYString hString, const YAChar* value, YInt32 valueLength,
                                           YBoolean ignoreCase, YBoolean* pResult) noexcept {
  return StartsWithChars(hString, value, valueLength, ignoreCase, pResult);
}

extern "C" YResult YStringStartsWithCharsW(HYString hString, const YWChar* value, YInt32 valueLength,
                                           YBoolean ignoreCase, YBoolean* pResult) noexcept {
  return StartsWithChars(hString, value, valueLength, ignoreCase, pResult);
}

// A value longer than the string yields false with a successful result, so callers need not
// compare the lengths first.
extern "C" YResult YStringEndsWithCharsA(HYString hString, const YAChar* value, YInt32 valueLength, YBoolean ignoreCase,
                                         YBoolean* pResult) noexcept {
  return EndsWithChars(hString, value, valueLength, ignoreCase, pResult);
}

extern "C" YResult YStringEndsWithCharsW(HYString hString, const YWChar* value, YInt32 valueLength, YBoolean ignoreCase,
                                         YBoolean* pResult) noexcept {
  return EndsWithChars(hString, value, valueLength, ignoreCase, pResult);
}

// The lambda's auto* parameter lets one body serve both forms: TestStrings calls it with a YWChar
// or a YAChar pointer, and EqualsChars is instantiated to suit.
extern "C" YResult YStringEquals(HYString hString, HYString hOtherString, YBoolean ignoreCase,
                                 YBoolean* pResult) noexcept {
  return TestStrings(hString, hOtherString, ignoreCase, pResult,
                     [](HYString h, auto* value, YInt32 length, YBoolean ic, YBoolean* p) {
                       return EqualsChars(h, value, length, ic, p);
                     });
}

// hValue is the prefix looked for and hString the text examined. The order matters, unlike for
// equality, since TestStrings fetches the second handle as the value.
extern "C" YResult YStringStartsWith(HYString hString, HYString hValue, YBoolean ignoreCase,
                                     YBoolean* pResult) noexcept {
  return TestStrings(hString, hValue, ignoreCase, pResult,
                     [](HYString h, auto* value, YInt32 length, YBoolean ic, YBoolean* p) {
                       return StartsWithChars(h, value, length, ic, p);
                     });
}

// Lengths are compared in the form TestStrings chose, so the suffix's start position is worked out
// in the same units as the comparison.
extern "C" YResult YStringEndsWith(HYString hString, HYString hValue, YBoolean ignoreCase, YBoolean* pResult) noexcept {
  return TestStrings(hString, hValue, ignoreCase, pResult,
                     [](HYString h, auto* value, YInt32 length, YBoolean ic, YBoolean* p) {
                       return EndsWithChars(h, value, length, ic, p);
                     });
}

extern "C" YResult YStringContainsCharsA(HYString hString, const YAChar* value, YInt32 valueLength,
                                         YBoolean* pResult) noexcept {
  return ContainsChars(hString, value, valueLength, pResult);
}

extern "C" YResult YStringContainsCharsW(HYString hString, const YWChar* value, YInt32 valueLength,
                                         YBoolean* pResult) noexcept {
  return ContainsChars(hString, value, valueLength, pResult);
}

// Chooses the form as TestStrings does but without its same-handle shortcut, so a string looked
// for in itself goes through the search and is found at 0.
extern "C" YResult YStringContains(HYString hString, HYString hValue, YBoolean* pResult) noexcept {
  Y_CHECK_ARG_NULL(pResult);
  if (ycore::StringPrefersWide(hString, hValue)) {
    // The lambda captures by reference, which is sound because WithValueForm calls it before
    // returning and does not keep it.
    return WithValueForm<YWChar>(
        hValue, [&](const YWChar* value, YInt32 length) { return ContainsChars(hString, value, length, pResult); });
  }
  return WithValueForm<YAChar>(
      hValue, [&](const YAChar* value, YInt32 length) { return ContainsChars(hString, value, length, pResult); });
}

// ---- Hash ----------------------------------------------------------------------------

// Two accumulators over the even and the odd units of the wide form, so a
// string hashes the same whichever form it was created from.
extern "C" YResult YStringGetHashCode(HYString hString, YUInt32* pHashCode) noexcept {
  Y_CHECK_ARG_NULL(pHashCode);
  const YWChar* text = nullptr;
  YInt32 length = 0;
  // The wide form is always the one hashed. Using whichever form is at hand would let equal
  // strings get different hashes, as chars and UTF-16 units need not agree.
  Y_CHECK(ycore::StringGetW(hString, &text, &length));
  // Both accumulators start alike. An empty string skips the loop and hashes to 5381 + 5381 *
  // 1566083941 modulo 2^32, which is 371857150.
  YUInt32 h1 = 5381;
  YUInt32 h2 = 5381;
  // Two units are taken per turn: the even position goes into h1 and the odd one into h2, so
  // swapping neighbouring units changes the hash.
  for (YInt32 k = 0; k < length; k += 2) {
    // Unsigned arithmetic wraps by definition, which the hash relies on. For 'A' (65) the first
    // step is 172192 + (5381 ^ 65) = 172192 + 5444 = 177636. Any change to these steps changes
    // every hash.
    h1 = (h1 << 5) + (h1 ^ static_cast<YUInt16>(text[k]));
    // With an odd length the last turn has no second unit, and the test keeps it from being read.
    // A one-unit string leaves h2 at its starting value.
    if (k + 1 < length) h2 = (h2 << 5) + (h2 ^ static_cast<YUInt16>(text[k + 1]));
  }
  *pHashCode = h1 + h2 * 1566083941u;
  return Y_OK;
}

// ---- Searches for one unit ---------------------------------------------------------------

namespace {

// The char and wide forms' one body each: a set of one unit over the range;
// the From and whole-string forms over the range form.
template <class C>
YResult IndexOfCharRange(HYString hString, C value, YInt32 startIndex, YInt32 count, YInt32* pIndex) {
  // The address of the by-value parameter serves as a set of length 1. It stays valid for the
  // whole call, which is as long as the search needs it.
  return IndexOfSetRange(hString, &value, 1, startIndex, count, pIndex);
}

// The one-unit set needs none of the checks CheckAnyOf makes, so the set search is called
// directly.
template <class C>
YResult LastIndexOfCharRange(HYString hString, C value, YInt32 startIndex, YInt32 count, YInt32* pIndex) {
  return LastIndexOfSetRange(hString, &value, 1, startIndex, count, pIndex);
}

// C is written out for ForwardFrom because it cannot be deduced from the handle. It must be the
// value's type, so that the length is measured in the form that is searched.
template <class C>
YResult IndexOfCharFrom(HYString hString, C value, YInt32 startIndex, YInt32* pIndex) {
  return ForwardFrom<C>(hString, startIndex,
                        [&](YInt32 s, YInt32 c) { return IndexOfCharRange(hString, value, s, c, pIndex); });
}

// pIndex is first checked inside the range form, so a failure to read the string is reported ahead
// of a NULL pIndex.
template <class C>
YResult IndexOfCharWhole(HYString hString, C value, YInt32* pIndex) {
  return ForwardWhole<C>(hString, [&](YInt32 s, YInt32 c) { return IndexOfCharRange(hString, value, s, c, pIndex); });
}

// With startIndex -1 the range is empty and the answer is -1 with a successful result, which suits
// loops that step down past the first unit.
template <class C>
YResult LastIndexOfCharFrom(HYString hString, C value, YInt32 startIndex, YInt32* pIndex) {
  return BackwardFrom<C>(hString, startIndex,
                         [&](YInt32 s, YInt32 c) { return LastIndexOfCharRange(hString, value, s, c, pIndex); });
}

// In an empty string the result is a successful -1, not an out-of-range error, thanks to the range
// BackwardWhole builds.
template <class C>
YResult LastIndexOfCharWhole(HYString hString, C value, YInt32* pIndex) {
  return BackwardWhole<C>(hString,
                          [&](YInt32 s, YInt32 c) { return LastIndexOfCharRange(hString, value, s, c, pIndex); });
}

}  // namespace

// The range is startIndex and a count of units, not an end position. The result is still an index
// into the whole string.
extern "C" YResult YStringIndexOfCharRangeA(HYString hString, YAChar value, YInt32 startIndex, YInt32 count,
                                            YInt32* pIndex) noexcept {
  return IndexOfCharRange(hString, value, startIndex, count, pIndex);
}

extern "C" YResult YStringIndexOfCharRangeW(HYString hString, YWChar value, YInt32 startIndex, YInt32 count,
                                            YInt32* pIndex) noexcept {
  return IndexOfCharRange(hString, value, startIndex, count, pIndex);
}

// A startIndex equal to the string's length is valid and finds nothing, so a caller can resume at
// the last hit plus 1 without testing for the end.
extern "C" YResult YStringIndexOfCharFromA(HYString hString, YAChar value, YInt32 startIndex, YInt32* pIndex) noexcept {
  return IndexOfCharFrom(hString, value, startIndex, pIndex);
}

extern "C" YResult YStringIndexOfCharFromW(HYString hString, YWChar value, YInt32 startIndex, YInt32* pIndex) noexcept {
  return IndexOfCharFrom(hString, value, startIndex, pIndex);
}

// The comparison is exact; the unit searches have no ignoreCase argument.
extern "C" YResult YStringIndexOfCharA(HYString hString, YAChar value, YInt32* pIndex) noexcept {
  return IndexOfCharWhole(hString, value, pIndex);
}

extern "C" YResult YStringIndexOfCharW(HYString hString, YWChar value, YInt32* pIndex) noexcept {
  return IndexOfCharWhole(hString, value, pIndex);
}

// Here startIndex is the highest position looked at, and count reaches downward from it. To cover
// positions 2 to 4, pass 4 and 3.
extern "C" YResult YStringLastIndexOfCharRangeA(HYString hString, YAChar value, YInt32 startIndex, YInt32 count,
                                                YInt32* pIndex) noexcept {
  return LastIndexOfCharRange(hString, value, startIndex, count, pIndex);
}

extern "C" YResult YStringLastIndexOfCharRangeW(HYString hString, YWChar value, YInt32 startIndex, YInt32 count,
                                                YInt32* pIndex) noexcept {
  return LastIndexOfCharRange(hString, value, startIndex, count, pIndex);
}

// The search includes the unit at startIndex, so to find the hit before a known one pass its
// position minus 1.
extern "C" YResult YStringLastIndexOfCharFromA(HYString hString, YAChar value, YInt32 startIndex,
                                               YInt32* pIndex) noexcept {
  return LastIndexOfCharFrom(hString, value, startIndex, pIndex);
}

extern "C" YResult YStringLastIndexOfCharFromW(HYString hString, YWChar value, YInt32 startIndex,
                                               YInt32* pIndex) noexcept {
  return LastIndexOfCharFrom(hString, value, startIndex, pIndex);
}

// Not found is a successful result with *pIndex at -1. The returned result tells only whether the
// arguments and the string were usable.
extern "C" YResult YStringLastIndexOfCharA(HYString hString, YAChar value, YInt32* pIndex) noexcept {
  return LastIndexOfCharWhole(hString, value, pIndex);
}

extern "C" YResult YStringLastIndexOfCharW(HYString hString, YWChar value, YInt32* pIndex) noexcept {
  return LastIndexOfCharWhole(hString, value, pIndex);
}

// ---- Searches for any unit of a set -------------------------------------------------------

namespace {

// The char and wide forms' one body each: the set's checks, then the search
// over the range; the From and whole-string forms over the range form.
template <class C>
YResult IndexOfAnyRange(HYString hString, const C* arAnyOf, YInt32 anyOfLength, YInt32 startIndex, YInt32 count,
                        YInt32* pIndex) {
  // The set is checked before the string and the range, so a negative anyOfLength is reported
  // first. The set's length must be explicit: -1 is not read as ending at a NUL, unlike in the
  // sub-text searches.
  Y_CHECK(CheckAnyOf(arAnyOf, anyOfLength));
  return IndexOfSetRange(hString, arAnyOf, anyOfLength, startIndex, count, pIndex);
}

// The set's order has no influence: the highest position holding any of its units wins, whichever
// unit that is.
template <class C>
YResult LastIndexOfAnyRange(HYString hString, const C* arAnyOf, YInt32 anyOfLength, YInt32 startIndex, YInt32 count,
                            YInt32* pIndex) {
  Y_CHECK(CheckAnyOf(arAnyOf, anyOfLength));
  return LastIndexOfSetRange(hString, arAnyOf, anyOfLength, startIndex, count, pIndex);
}

// Here the string and startIndex are checked before the set, since CheckAnyOf runs only inside the
// range form. With several bad arguments the reported fault therefore differs from that of
// IndexOfAnyRange.
template <class C>
YResult IndexOfAnyFrom(HYString hString, const C* arAnyOf, YInt32 anyOfLength, YInt32 startIndex, YInt32* pIndex) {
  return ForwardFrom<C>(hString, startIndex, [&](YInt32 s, YInt32 c) {
    return IndexOfAnyRange(hString, arAnyOf, anyOfLength, s, c, pIndex);
  });
}

// An empty set passes the checks and gives -1, as no unit can match it.
template <class C>
YResult IndexOfAnyWhole(HYString hString, const C* arAnyOf, YInt32 anyOfLength, YInt32* pIndex) {
  return ForwardWhole<C>(
      hString, [&](YInt32 s, YInt32 c) { return IndexOfAnyRange(hString, arAnyOf, anyOfLength, s, c, pIndex); });
}

template <class C>
YResult LastIndexOfAnyFrom(HYString hString, const C* arAnyOf, YInt32 anyOfLength, YInt32 startIndex,
                           YInt32* pIndex) {
  // The lambda receives the start and the count that BackwardFrom worked out, startIndex + 1
  // units, and adds the set to them.
  return BackwardFrom<C>(hString, startIndex, [&](YInt32 s, YInt32 c) {
    return LastIndexOfAnyRange(hString, arAnyOf, anyOfLength, s, c, pIndex);
  });
}

// For an empty string the set is still checked, because the range form is called with (-1, 0) and
// not skipped.
template <class C>
YResult LastIndexOfAnyWhole(HYString hString, const C* arAnyOf, YInt32 anyOfLength, YInt32* pIndex) {
  return BackwardWhole<C>(
      hString, [&](YInt32 s, YInt32 c) { return LastIndexOfAnyRange(hString, arAnyOf, anyOfLength, s, c, pIndex); });
}

}  // namespace

// For the set "lo" in "hello" over all 5 units the answer is 2, the first position holding either
// unit.
extern "C" YResult YStringIndexOfAnyRangeA(HYString hString, const YAChar* arAnyOf, YInt32 anyOfLength,
                                           YInt32 startIndex, YInt32 count, YInt32* pIndex) noexcept {
  return IndexOfAnyRange(hString, arAnyOf, anyOfLength, startIndex, count, pIndex);
}

extern "C" YResult YStringIndexOfAnyRangeW(HYString hString, const YWChar* arAnyOf, YInt32 anyOfLength,
                                           YInt32 startIndex, YInt32 count, YInt32* pIndex) noexcept {
  return IndexOfAnyRange(hString, arAnyOf, anyOfLength, startIndex, count, pIndex);
}

// Searches from startIndex to the end of the string; the count is worked out from the form named
// by the export's ending.
extern "C" YResult YStringIndexOfAnyFromA(HYString hString, const YAChar* arAnyOf, YInt32 anyOfLength,
                                          YInt32 startIndex, YInt32* pIndex) noexcept {
  return IndexOfAnyFrom(hString, arAnyOf, anyOfLength, startIndex, pIndex);
}

extern "C" YResult YStringIndexOfAnyFromW(HYString hString, const YWChar* arAnyOf, YInt32 anyOfLength,
                                          YInt32 startIndex, YInt32* pIndex) noexcept {
  return IndexOfAnyFrom(hString, arAnyOf, anyOfLength, startIndex, pIndex);
}

extern "C" YResult YStringIndexOfAnyA(HYString hString, const YAChar* arAnyOf, YInt32 anyOfLength,
                                      YInt32* pIndex) noexcept {
  return IndexOfAnyWhole(hString, arAnyOf, anyOfLength, pIndex);
}

extern "C" YResult YStringIndexOfAnyW(HYString hString, const YWChar* arAnyOf, YInt32 anyOfLength,
                                      YInt32* pIndex) noexcept {
  return IndexOfAnyWhole(hString, arAnyOf, anyOfLength, pIndex);
}

// For the set "el" in "hello" from 4 with count 5 the answer is 3: position 4 holds 'o', and the
// 'l' at 3 is the first hit going down.
extern "C" YResult YStringLastIndexOfAnyRangeA(HYString hString, const YAChar* arAnyOf, YInt32 anyOfLength,
                                               YInt32 startIndex, YInt32 count, YInt32* pIndex) noexcept {
  return LastIndexOfAnyRange(hString, arAnyOf, anyOfLength, startIndex, count, pIndex);
}

extern "C" YResult YStringLastIndexOfAnyRangeW(HYString hString, const YWChar* arAnyOf, YInt32 anyOfLength,
                                               YInt32 startIndex, YInt32 count, YInt32* pIndex) noexcept {
  return LastIndexOfAnyRange(hString, arAnyOf, anyOfLength, startIndex, count, pIndex);
}

extern "C" YResult YStringLastIndexOfAnyFromA(HYString hString, const YAChar* arAnyOf, YInt32 anyOfLength,
                                              YInt32 startIndex, YInt32* pIndex) noexcept {
  return LastIndexOfAnyFrom(hString, arAnyOf, anyOfLength, startIndex, pIndex);
}

extern "C" YResult YStringLastIndexOfAnyFromW(HYString hString, const YWChar* arAnyOf, YInt32 anyOfLength,
                                              YInt32 startIndex, YInt32* pIndex) noexcept {
  return LastIndexOfAnyFrom(hString, arAnyOf, anyOfLength, startIndex, pIndex);
}

// The time taken grows with the string's length times the set's length, as each unit is checked
// against the set in turn.
extern "C" YResult YStringLastIndexOfAnyA(HYString hString, const YAChar* arAnyOf, YInt32 anyOfLength,
                                          YInt32* pIndex) noexcept {
  return LastIndexOfAnyWhole(hString, arAnyOf, anyOfLength, pIndex);
}

extern "C" YResult YStringLastIndexOfAnyW(HYString hString, const YWChar* arAnyOf, YInt32 anyOfLength,
                                          YInt32* pIndex) noexcept {
  return LastIndexOfAnyWhole(hString, arAnyOf, anyOfLength, pIndex);
}

// ---- Searches for a sub-text --------------------------------------------------------------------

namespace {

// The array family's From and whole-string forms over its range form.
template <class C>
YResult IndexOfCharsFrom(HYString hString, const C* value, YInt32 valueLength, YInt32 startIndex, YBoolean ignoreCase,
                         YInt32* pIndex) {
  // The value's length is passed on unresolved, so a valueLength of -1 is measured in the range
  // form, after startIndex has been checked.
  return ForwardFrom<C>(hString, startIndex, [&](YInt32 s, YInt32 c) {
    return IndexOfCharsRange(hString, value, valueLength, s, c, ignoreCase, pIndex);
  });
}

// An empty value gives 0 here, the start of the range, and not -1.
template <class C>
YResult IndexOfCharsWhole(HYString hString, const C* value, YInt32 valueLength, YBoolean ignoreCase, YInt32* pIndex) {
  return ForwardWhole<C>(hString, [&](YInt32 s, YInt32 c) {
    return IndexOfCharsRange(hString, value, valueLength, s, c, ignoreCase, pIndex);
  });
}

// A match must end at or before startIndex. For "lo" in "hello" a start of 4 finds it at 3, while
// a start of 3 gives -1.
template <class C>
YResult LastIndexOfCharsFrom(HYString hString, const C* value, YInt32 valueLength, YInt32 startIndex,
                             YBoolean ignoreCase, YInt32* pIndex) {
  return BackwardFrom<C>(hString, startIndex, [&](YInt32 s, YInt32 c) {
    return LastIndexOfCharsRange(hString, value, valueLength, s, c, ignoreCase, pIndex);
  });
}

// An empty value gives the string's length: the range starts at length - 1, and the empty match is
// placed one after that.
template <class C>
YResult LastIndexOfCharsWhole(HYString hString, const C* value, YInt32 valueLength, YBoolean ignoreCase,
                              YInt32* pIndex) {
  return BackwardWhole<C>(hString, [&](YInt32 s, YInt32 c) {
    return LastIndexOfCharsRange(hString, value, valueLength, s, c, ignoreCase, pIndex);
  });
}

// The string family: the value's form C (the form searched), then the array
// family's matching form.
template <class C>
YResult IndexOfStringRange(HYString hString, HYString hValue, YInt32 startIndex, YInt32 count, YBoolean ignoreCase,
                           YInt32* pIndex) {
  // The value's form is fetched first, so a failure there is reported ahead of any fault in the
  // string or range. The length passed on is a real count, never -1.
  return WithValueForm<C>(hValue, [&](const C* value, YInt32 length) {
    return IndexOfCharsRange(hString, value, length, startIndex, count, ignoreCase, pIndex);
  });
}

// Three steps nest here: the value's form, then the count from startIndex, then the range search.
// The same C runs through them all, so both texts are in one form.
template <class C>
YResult IndexOfStringFrom(HYString hString, HYString hValue, YInt32 startIndex, YBoolean ignoreCase, YInt32* pIndex) {
  return WithValueForm<C>(hValue, [&](const C* value, YInt32 length) {
    return IndexOfCharsFrom(hString, value, length, startIndex, ignoreCase, pIndex);
  });
}

template <class C>
YResult IndexOfStringWhole(HYString hString, HYString hValue, YBoolean ignoreCase, YInt32* pIndex) {
  return WithValueForm<C>(hValue, [&](const C* value, YInt32 length) {
    return IndexOfCharsWhole(hString, value, length, ignoreCase, pIndex);
  });
}

// The backward range rules apply unchanged, as the handle is only turned into a pointer and a
// length before the array family takes over.
template <class C>
YResult LastIndexOfStringRange(HYString hString, HYString hValue, YInt32 startIndex, YInt32 count, YBoolean ignoreCase,
                               YInt32* pIndex) {
  return WithValueForm<C>(hValue, [&](const C* value, YInt32 length) {
    return LastIndexOfCharsRange(hString, value, length, startIndex, count, ignoreCase, pIndex);
  });
}

template <class C>
YResult LastIndexOfStringFrom(HYString hString, HYString hValue, YInt32 startIndex, YBoolean ignoreCase,
                              YInt32* pIndex) {
  return WithValueForm<C>(hValue, [&](const C* value, YInt32 length) {
    return LastIndexOfCharsFrom(hString, value, length, startIndex, ignoreCase, pIndex);
  });
}

// An empty hValue is found at the string's length, as in the array family, and an empty hString
// with a non-empty hValue gives -1.
template <class C>
YResult LastIndexOfStringWhole(HYString hString, HYString hValue, YBoolean ignoreCase, YInt32* pIndex) {
  return WithValueForm<C>(hValue, [&](const C* value, YInt32 length) {
    return LastIndexOfCharsWhole(hString, value, length, ignoreCase, pIndex);
  });
}

}  // namespace

// ---- Searches for a sub-text given as an array -----------------------------------------------

extern "C" YResult YStringIndexOfCharsRangeA(HYString hString, const YAChar* value, YInt32 valueLength,
                                             YInt32 startIndex, YInt32 count, YBoolean ignoreCase,
                                             YInt32* pIndex) noexcept {
  // The value may be NUL-terminated, with -1 as its length, but the range in the string always has
  // to be given as a start and a count.
  return IndexOfCharsRange(hString, value, valueLength, startIndex, count, ignoreCase, pIndex);
}

extern "C" YResult YStringIndexOfCharsRangeW(HYString hString, const YWChar* value, YInt32 valueLength,
                                             YInt32 startIndex, YInt32 count, YBoolean ignoreCase,
                                             YInt32* pIndex) noexcept {
  return IndexOfCharsRange(hString, value, valueLength, startIndex, count, ignoreCase, pIndex);
}

// To go through all matches, start again at the last one plus 1 for overlapping matches, or plus
// the value's length to skip over it.
extern "C" YResult YStringIndexOfCharsFromA(HYString hString, const YAChar* value, YInt32 valueLength,
                                            YInt32 startIndex, YBoolean ignoreCase, YInt32* pIndex) noexcept {
  return IndexOfCharsFrom(hString, value, valueLength, startIndex, ignoreCase, pIndex);
}

extern "C" YResult YStringIndexOfCharsFromW(HYString hString, const YWChar* value, YInt32 valueLength,
                                            YInt32 startIndex, YBoolean ignoreCase, YInt32* pIndex) noexcept {
  return IndexOfCharsFrom(hString, value, valueLength, startIndex, ignoreCase, pIndex);
}

// ignoreCase folds both the string's unit and the value's for each pair that differs; neither text
// is changed or copied.
extern "C" YResult YStringIndexOfCharsA(HYString hString, const YAChar* value, YInt32 valueLength, YBoolean ignoreCase,
                                        YInt32* pIndex) noexcept {
  return IndexOfCharsWhole(hString, value, valueLength, ignoreCase, pIndex);
}

extern "C" YResult YStringIndexOfCharsW(HYString hString, const YWChar* value, YInt32 valueLength, YBoolean ignoreCase,
                                        YInt32* pIndex) noexcept {
  return IndexOfCharsWhole(hString, value, valueLength, ignoreCase, pIndex);
}

// The whole match must fit in the count units that end at startIndex. A range shorter than the
// value is valid and gives -1.
extern "C" YResult YStringLastIndexOfCharsRangeA(HYString hString, const YAChar* value, YInt32 valueLength,
                                                 YInt32 startIndex, YInt32 count, YBoolean ignoreCase,
                                                 YInt32* pIndex) noexcept {
  return LastIndexOfCharsRange(hString, value, valueLength, startIndex, count, ignoreCase, pIndex);
}

extern "C" YResult YStringLastIndexOfCharsRangeW(HYString hString, const YWChar* value, YInt32 valueLength,
                                                 YInt32 startIndex, YInt32 count, YBoolean ignoreCase,
                                                 YInt32* pIndex) noexcept {
  return LastIndexOfCharsRange(hString, value, valueLength, startIndex, count, ignoreCase, pIndex);
}

// startIndex must be below the string's length; the length itself, which the forward search
// accepts, is refused here.
extern "C" YResult YStringLastIndexOfCharsFromA(HYString hString, const YAChar* value, YInt32 valueLength,
                                                YInt32 startIndex, YBoolean ignoreCase, YInt32* pIndex) noexcept {
  return LastIndexOfCharsFrom(hString, value, valueLength, startIndex, ignoreCase, pIndex);
}

extern "C" YResult YStringLastIndexOfCharsFromW(HYString hString, const YWChar* value, YInt32 valueLength,
                                                YInt32 startIndex, YBoolean ignoreCase, YInt32* pIndex) noexcept {
  return LastIndexOfCharsFrom(hString, value, valueLength, startIndex, ignoreCase, pIndex);
}

// Overlapping matches are all considered from the end: "aa" in "aaa" is found at 1.
extern "C" YResult YStringLastIndexOfCharsA(HYString hString, const YAChar* value, YInt32 valueLength,
                                            YBoolean ignoreCase, YInt32* pIndex) noexcept {
  return LastIndexOfCharsWhole(hString, value, valueLength, ignoreCase, pIndex);
}

extern "C" YResult YStringLastIndexOfCharsW(HYString hString, const YWChar* value, YInt32 valueLength,
                                            YBoolean ignoreCase, YInt32* pIndex) noexcept {
  return LastIndexOfCharsWhole(hString, value, valueLength, ignoreCase, pIndex);
}

// ---- Searches for a sub-text given as a string ---------------------------------------------------

extern "C" YResult YStringIndexOfStringRangeA(HYString hString, HYString hValue, YInt32 startIndex, YInt32 count,
                                              YBoolean ignoreCase, YInt32* pIndex) noexcept {
  // The form comes from the export's ending and not from StringPrefersWide, because the caller's
  // indexes and the result count units of one particular form.
  return IndexOfStringRange<YAChar>(hString, hValue, startIndex, count, ignoreCase, pIndex);
}

extern "C" YResult YStringIndexOfStringRangeW(HYString hString, HYString hValue, YInt32 startIndex, YInt32 count,
                                              YBoolean ignoreCase, YInt32* pIndex) noexcept {
  return IndexOfStringRange<YWChar>(hString, hValue, startIndex, count, ignoreCase, pIndex);
}

// The arguments are judged in nesting order: hValue's form, then hString and startIndex, then
// pIndex.
extern "C" YResult YStringIndexOfStringFromA(HYString hString, HYString hValue, YInt32 startIndex, YBoolean ignoreCase,
                                             YInt32* pIndex) noexcept {
  return IndexOfStringFrom<YAChar>(hString, hValue, startIndex, ignoreCase, pIndex);
}

extern "C" YResult YStringIndexOfStringFromW(HYString hString, HYString hValue, YInt32 startIndex, YBoolean ignoreCase,
                                             YInt32* pIndex) noexcept {
  return IndexOfStringFrom<YWChar>(hString, hValue, startIndex, ignoreCase, pIndex);
}

// Unlike YStringContains, this has no form choice of its own, but it offers ignoreCase and gives
// the position.
extern "C" YResult YStringIndexOfStringA(HYString hString, HYString hValue, YBoolean ignoreCase,
                                         YInt32* pIndex) noexcept {
  return IndexOfStringWhole<YAChar>(hString, hValue, ignoreCase, pIndex);
}

extern "C" YResult YStringIndexOfStringW(HYString hString, HYString hValue, YBoolean ignoreCase,
                                         YInt32* pIndex) noexcept {
  return IndexOfStringWhole<YWChar>(hString, hValue, ignoreCase, pIndex);
}

// startIndex and count have the backward meaning here too: the range ends at startIndex and
// reaches down over count units.
extern "C" YResult YStringLastIndexOfStringRangeA(HYString hString, HYString hValue, YInt32 startIndex, YInt32 count,
                                                  YBoolean ignoreCase, YInt32* pIndex) noexcept {
  return LastIndexOfStringRange<YAChar>(hString, hValue, startIndex, count, ignoreCase, pIndex);
}

extern "C" YResult YStringLastIndexOfStringRangeW(HYString hString, HYString hValue, YInt32 startIndex, YInt32 count,
                                                  YBoolean ignoreCase, YInt32* pIndex) noexcept {
  return LastIndexOfStringRange<YWChar>(hString, hValue, startIndex, count, ignoreCase, pIndex);
}

// A startIndex of -1 is valid and finds only an empty value, at position 0.
extern "C" YResult YStringLastIndexOfStringFromA(HYString hString, HYString hValue, YInt32 startIndex,
                                                 YBoolean ignoreCase, YInt32* pIndex) noexcept {
  return LastIndexOfStringFrom<YAChar>(hString, hValue, startIndex, ignoreCase, pIndex);
}

extern "C" YResult YStringLastIndexOfStringFromW(HYString hString, HYString hValue, YInt32 startIndex,
                                                 YBoolean ignoreCase, YInt32* pIndex) noexcept {
  return LastIndexOfStringFrom<YWChar>(hString, hValue, startIndex, ignoreCase, pIndex);
}

extern "C" YResult YStringLastIndexOfStringA(HYString hString, HYString hValue, YBoolean ignoreCase,
                                             YInt32* pIndex) noexcept {
  return LastIndexOfStringWhole<YAChar>(hString, hValue, ignoreCase, pIndex);
}

// The position is in UTF-16 units, ready for the other W functions that take an index.
extern "C" YResult YStringLastIndexOfStringW(HYString hString, HYString hValue, YBoolean ignoreCase,
                                             YInt32* pIndex) noexcept {
  return LastIndexOfStringWhole<YWChar>(hString, hValue, ignoreCase, pIndex);
}
