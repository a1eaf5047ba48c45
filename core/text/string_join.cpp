// YString concatenation and joining: two texts put together, and lists of
// strings or NUL-terminated texts joined with an optional separator, taken
// from an array or a variable argument list.  Everything is measured first and
// the result allocated once (length + 1 units) and adopted by the new string.
#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdint>

#include "core/module_kit.h"
#include "core/runtime/runtime_private.h"
#include "core/text/text_private.h"

namespace {

// Ties each template to the helpers for its character type, YAChar or YWChar, so measuring,
// fetching and creating text are written once for both forms.
template <class C>
using Units = ycore::TextForm<C>;

using ycore::ReportOverflow;

using ycore::AdoptText;
using ycore::AllocateText;
using ycore::NullOnFailure;

// Returns the position just past the last unit written, so calls can be nested or chained to lay
// pieces end to end. A count of 0 writes nothing and returns pDst unchanged. Source and
// destination must not overlap.
template <class C>
C* CopyUnits(C* pDst, const C* pSrc, YInt32 count) {
  return std::copy(pSrc, pSrc + count, pDst);
}

// Visits the count values of a list: from the array, or, when pArgs is given,
// from a fresh copy of the argument list, so each pass reads it from its start.
// visit(index, value) returns a failure, 0 to go on or 1 to stop early.
template <class V, class Visit>
YResult ForEachValue(const V* arValues, va_list* pArgs, YInt32 count, Visit visit) {
  if (pArgs == nullptr) {
    for (YInt32 i = 0; i < count; ++i) {
      YResult result = visit(i, arValues[i]);
      // A visitor's early stop (1) is not a failure, so it is turned into Y_OK here and callers
      // see only success or a real error.
      if (result != 0) return Y_FAILED(result) ? result : Y_OK;
    }
    return Y_OK;
  }
  va_list args;
  // Reading from the copy leaves *pArgs at its start. The measuring and the filling pass depend on
  // this, because both must see the same values in the same order.
  va_copy(args, *pArgs);
  YResult result = Y_OK;
  for (YInt32 i = 0; i < count; ++i) {
    // V is the exact type taken from the argument list, a string handle or a text pointer here, so
    // callers must pass arguments of that type. Nothing marks the end of the list; count alone
    // limits the reads.
    result = visit(i, va_arg(args, V));
    // Leaves the loop instead of returning, so that va_end below still runs after a failure or an
    // early stop.
    if (result != 0) break;
  }
  va_end(args);
  return Y_FAILED(result) ? result : Y_OK;
}

// ---- Two texts -------------------------------------------------------------------------------

template <class C>
YResult ConcatChars(const C* value1, YInt32 value1Length, const C* value2, YInt32 value2Length,
                    HYString* phResultString) {
  // Both inputs are measured before the result pointer is checked, so a bad value or length is
  // reported ahead of a null phResultString.
  YInt32 n1 = 0;
  Y_CHECK(Units<C>::ArrayLength(value1, value1Length, &n1));
  YInt32 n2 = 0;
  Y_CHECK(Units<C>::ArrayLength(value2, value2Length, &n2));
  Y_CHECK_ARG_NULL(phResultString);
  // Added in 64 bits because two valid lengths can exceed a 32-bit sum: 2,000,000,000 +
  // 2,000,000,000 gives 4,000,000,000, which the next line rejects instead of wrapping to a
  // negative number.
  YInt64 total = static_cast<YInt64>(n1) + n2;
  // INT_MAX itself is refused because the buffer needs one more unit for the terminator. The
  // longest accepted total is INT_MAX - 1, which makes INT_MAX units with it.
  if (total >= INT_MAX) return ReportOverflow();
  if (total == 0) return Units<C>::Create(nullptr, 0, phResultString);
  C* buffer = nullptr;
  Y_CHECK(AllocateText(total, &buffer));
  // The inner call returns the end of the first text, which is where the second one starts. For
  // "ab" and "cde", n1 is 2 and total is 5: the first copy fills units 0 to 1, the second units 2
  // to 4.
  CopyUnits(CopyUnits(buffer, value1, n1), value2, n2);
  // Ownership of the buffer passes on here, so it is neither used nor freed afterwards. The cast
  // loses nothing, since total was checked to be below INT_MAX.
  return AdoptText(buffer, static_cast<YInt32>(total), phResultString);
}

// The string's form on one side of an array: after the array's own checks and
// the result pointer's, before the form is produced.
template <class C>
YResult ConcatWithString(HYString hString, const C* value, YInt32 valueLength, bool stringFirst,
                         HYString* phResultString) {
  YInt32 n = 0;
  // n holds the resolved length, so ConcatChars below gets a plain count even when valueLength was
  // -1 for a NUL-terminated text.
  Y_CHECK(Units<C>::ArrayLength(value, valueLength, &n));
  Y_CHECK_ARG_NULL(phResultString);
  const C* text = nullptr;
  YInt32 length = 0;
  Y_CHECK(Units<C>::Get(hString, &text, &length));
  // The flag decides the order only: true puts the string before the array (append), false puts it
  // after (prepend). Both go through the same length and overflow checks in ConcatChars.
  if (stringFirst) return ConcatChars(text, length, value, n, phResultString);
  return ConcatChars(value, n, text, length, phResultString);
}

// Fetches both strings in the same form C, whatever form each one holds, so that their units can
// be copied side by side. The pointers belong to the strings and are not freed here; both handles
// must stay alive until ConcatChars returns.
template <class C>
YResult ConcatStrings(HYString hString1, HYString hString2, HYString* phResultString) {
  const C* text1 = nullptr;
  YInt32 length1 = 0;
  Y_CHECK(Units<C>::Get(hString1, &text1, &length1));
  const C* text2 = nullptr;
  YInt32 length2 = 0;
  Y_CHECK(Units<C>::Get(hString2, &text2, &length2));
  return ConcatChars(text1, length1, text2, length2, phResultString);
}

// An empty side costs no allocation: the result is a clone of the other.
YResult Concat(HYString hString1, HYString hString2, HYString* phResultString) {
  Y_CHECK_ARG_NULL(phResultString);
  // When both sides are empty this line takes the case too, and the result is a clone of the empty
  // second string.
  if (YStringIsNullOrEmpty(hString1)) return YStringClone(hString2, phResultString);
  if (YStringIsNullOrEmpty(hString2)) return YStringClone(hString1, phResultString);
  // The form is chosen once for the pair, then both texts are read in it. Only two non-empty
  // strings get this far, so an empty wide string does not make the result wide.
  if (ycore::StringPrefersWide(hString1, hString2)) return ConcatStrings<YWChar>(hString1, hString2, phResultString);
  return ConcatStrings<YAChar>(hString1, hString2, phResultString);
}

// ---- Lists of strings -----------------------------------------------------------------------------

// Measures the values in form C, then fills one buffer with values and separators.
template <class C>
YResult BuildJoin(HYString hSeparator, const HYString* arhValues, va_list* pArgs, YInt32 count,
                  HYString* phResultString) {
  const C* separator = nullptr;
  YInt32 separatorLength = 0;
  Y_CHECK(Units<C>::Get(hSeparator, &separator, &separatorLength));
  // One separator fewer than there are values: a separator of 2 units and 4 values start the total
  // at 6. This needs a count of at least 1, which Join ensures by returning earlier on 0; with 0
  // the total would start below zero.
  YInt64 total = static_cast<YInt64>(separatorLength) * (count - 1);
  Y_CHECK(ForEachValue(arhValues, pArgs, count, [&](YInt32, HYString hValue) {
    YInt32 length = 0;
    // The null text pointer asks for the length alone, as this pass has nowhere to copy to yet.
    Y_CHECK(Units<C>::Get(hValue, nullptr, &length));
    total += length;
    return static_cast<YResult>(Y_OK);
  }));
  // Checking once after the loop is enough. Separators and values each add less than 2^31 * 2^31
  // units, so the 64-bit sum cannot overflow before it gets here.
  if (total >= INT_MAX) return ReportOverflow();
  C* buffer = nullptr;
  // The total can still be 0 here, for a non-empty separator and a single empty value. That case
  // is allocated and adopted like any other.
  Y_CHECK(AllocateText(total, &buffer));
  C* pNext = buffer;
  // The second pass fetches each value again, now with its text. The buffer has room for exactly
  // the lengths of the first pass, so the strings must not change between the two.
  YResult result = ForEachValue(arhValues, pArgs, count, [&](YInt32 index, HYString hValue) {
    const C* text = nullptr;
    YInt32 length = 0;
    Y_CHECK(Units<C>::Get(hValue, &text, &length));
    // The separator goes before every value except the first, and empty values keep theirs.
    // Joining "a", "" and "b" with ", " gives "a, , b": 4 separator units plus 2 value units, 6 in
    // total.
    if (index > 0) pNext = CopyUnits(pNext, separator, separatorLength);
    pNext = CopyUnits(pNext, text, length);
    return static_cast<YResult>(Y_OK);
  });
  if (Y_FAILED(result)) {
    // The buffer has not been adopted yet, so on a failed fetch it still belongs to this function
    // and has to be freed here.
    YMemoryFree(buffer);
    return result;
  }
  return AdoptText(buffer, static_cast<YInt32>(total), phResultString);
}

// The join core; pArgs NULL reads the array.
YResult Join(HYString hSeparator, const HYString* arhValues, YInt32 count, va_list* pArgs, HYString* phResultString) {
  // The arguments are checked before any value is read, since a negative count or a missing array
  // would make the passes below meaningless.
  Y_CHECK_ARG_NOT_NEGATIVE(count);
  // A null array is accepted when the values come from an argument list or when there are none.
  if (pArgs == nullptr && arhValues == nullptr && count != 0) Y_CHECK_ARG_NULL(arhValues);
  Y_CHECK_ARG_NULL(phResultString);
  bool anyText = false;
  // One wide buffer, in the separator or in a value, makes the whole result wide. Only when none
  // has one is the join built in the narrow form.
  bool wide = YStringHasBufferW(hSeparator) != 0;
  Y_CHECK(ForEachValue(arhValues, pArgs, count, [&](YInt32, HYString hValue) {
    if (!YStringIsNullOrEmpty(hValue)) anyText = true;
    if (YStringHasBufferW(hValue)) wide = true;
    // Both flags only ever go from false to true, so once both are set the remaining values cannot
    // change the outcome and the scan stops.
    return static_cast<YResult>(anyText && wide ? 1 : 0);
  }));
  // With no values the separator does not matter and the result is empty. With values, a non-empty
  // separator still counts: two empty strings joined with ", " give ", ", while the same two with
  // an empty separator give the empty string.
  if (count == 0 || (YStringIsNullOrEmpty(hSeparator) && !anyText)) return YStringGetEmpty(phResultString);
  if (wide) return BuildJoin<YWChar>(hSeparator, arhValues, pArgs, count, phResultString);
  return BuildJoin<YAChar>(hSeparator, arhValues, pArgs, count, phResultString);
}

// The join over a separator given as a NUL-terminated text, wrapped without
// copying in a header that is released when the join ends.
template <class C>
YResult JoinWithText(const C* szSeparator, const HYString* arhValues, YInt32 count, va_list* pArgs,
                     HYString* phResultString) {
  // The wrapped handle is valid only while the lambda runs, so Join may read the separator but
  // must not keep the handle.
  return ycore::WithWrappedText(
      szSeparator, [&](HYString hSeparator) { return Join(hSeparator, arhValues, count, pArgs, phResultString); });
}

// ---- Lists of NUL-terminated texts ------------------------------------------------------------------

template <class C>
YResult JoinTexts(const C* szSeparator, const C* const* arValues, YInt32 count, va_list* pArgs,
                  HYString* phResultString) {
  Y_CHECK_ARG_NOT_NEGATIVE(count);
  // Without an array, a nonzero count requires an argument list to read from.
  if (arValues == nullptr && count != 0) Y_CHECK_ARG_NULL_AS(pArgs, arhValues);
  Y_CHECK_ARG_NULL(phResultString);
  YInt32 separatorLength = 0;
  // The separator is measured up to its NUL even when count is 0, so a failure here takes
  // precedence over the empty result below.
  Y_CHECK(Units<C>::ArrayLength(szSeparator, -1, &separatorLength));
  if (count == 0) return YStringGetEmpty(phResultString);
  void* pTable = nullptr;
  // Holds one length per value, so each text is scanned for its NUL once, in the measuring pass,
  // and the filling pass reuses the result.
  Y_CHECK(YMemoryAllocateArray(sizeof(YInt32), count, &pTable));
  YInt32* lengths = static_cast<YInt32*>(pTable);
  YInt64 total = static_cast<YInt64>(separatorLength) * (count - 1);
  // A text that cannot be measured ends the walk, and its error stays in result. The function does
  // not return from here, because the table must be released first.
  YResult result = ForEachValue(arValues, pArgs, count, [&](YInt32 index, const C* value) {
    Y_CHECK(Units<C>::ArrayLength(value, -1, &lengths[index]));
    total += lengths[index];
    return static_cast<YResult>(Y_OK);
  });
  // From here on each step runs only if the previous ones succeeded, instead of returning early.
  // All paths therefore reach the single YMemoryFree at the end.
  if (Y_SUCCEEDED(result) && total >= INT_MAX) result = ReportOverflow();
  // Reached when all texts are empty and the separator is empty or unused, as with a single value.
  // No text buffer is allocated then.
  if (Y_SUCCEEDED(result) && total == 0) result = YStringGetEmpty(phResultString);
  if (Y_SUCCEEDED(result) && total > 0) {
    C* buffer = nullptr;
    result = AllocateText(total, &buffer);
    if (Y_SUCCEEDED(result)) {
      C* pNext = buffer;
      // This visitor cannot fail, so the walk's result is not looked at. With "-" and the texts
      // "ab", "" and "c", the lengths are 2, 0 and 1, the total is 2 + 3 = 5, and the buffer
      // becomes "ab--c".
      ForEachValue(arValues, pArgs, count, [&](YInt32 index, const C* value) {
        if (index > 0) pNext = CopyUnits(pNext, szSeparator, separatorLength);
        pNext = CopyUnits(pNext, value, lengths[index]);
        return static_cast<YResult>(Y_OK);
      });
      result = AdoptText(buffer, static_cast<YInt32>(total), phResultString);
    }
  }
  // Frees the length table only; the text buffer has its own path through AdoptText.
  YMemoryFree(pTable);
  return result;
}

// The public entry points with an argument list work on their own copy of it.
template <class Core>
YResult WithArgsCopy(va_list args, Core core) {
  va_list copy;
  // The copy is a local object whose address has type va_list* on every platform. Taking the
  // address of the parameter would not do where va_list is an array type, as such a parameter is
  // really a pointer. The caller's list is also left unread.
  va_copy(copy, args);
  YResult result = core(&copy);
  va_end(copy);
  return result;
}

}  // namespace

// ---- Two texts ------------------------------------------------------------------------------------

extern "C" YResult YStringConcatCharsA(const YAChar* value1, YInt32 value1Length, const YAChar* value2,
                                       YInt32 value2Length, HYString* phResultString) noexcept {
  // The core runs to its end first, and its result then goes through NullOnFailure together with
  // the output pointer. The pointer may itself be null at that point, since the core reports a
  // null one as an error rather than stopping the call. The other entry points follow the same
  // pattern.
  return NullOnFailure(phResultString, ConcatChars(value1, value1Length, value2, value2Length, phResultString));
}

extern "C" YResult YStringConcatCharsW(const YWChar* value1, YInt32 value1Length, const YWChar* value2,
                                       YInt32 value2Length, HYString* phResultString) noexcept {
  return NullOnFailure(phResultString, ConcatChars(value1, value1Length, value2, value2Length, phResultString));
}

extern "C" YResult YStringPrependCharsA(HYString hString, const YAChar* value, YInt32 valueLength,
                                        HYString* phResultString) noexcept {
  // The false places the array's text in front of the string.
  return NullOnFailure(phResultString, ConcatWithString(hString, value, valueLength, false, phResultString));
}

extern "C" YResult YStringPrependCharsW(HYString hString, const YWChar* value, YInt32 valueLength,
                                        HYString* phResultString) noexcept {
  return NullOnFailure(phResultString, ConcatWithString(hString, value, valueLength, false, phResultString));
}

extern "C" YResult YStringAppendCharsA(HYString hString, const YAChar* value, YInt32 valueLength,
                                       HYString* phResultString) noexcept {
  // The true places the array's text after the string.
  return NullOnFailure(phResultString, ConcatWithString(hString, value, valueLength, true, phResultString));
}

extern "C" YResult YStringAppendCharsW(HYString hString, const YWChar* value, YInt32 valueLength,
                                       HYString* phResultString) noexcept {
  return NullOnFailure(phResultString, ConcatWithString(hString, value, valueLength, true, phResultString));
}

extern "C" YResult YStringConcat(HYString hString1, HYString hString2, HYString* phResultString) noexcept {
  return NullOnFailure(phResultString, Concat(hString1, hString2, phResultString));
}

// ---- Lists of strings -------------------------------------------------------------------------------

extern "C" YResult YStringJoinEx(HYString hSeparator, const HYString* arhValues, YInt32 count, va_list args,
                                 YBoolean useArgs, HYString* phResultString) noexcept {
  // Without useArgs the argument list is never touched, so its content does not matter. With it,
  // arhValues is ignored and a null array is passed on.
  if (!useArgs) return NullOnFailure(phResultString, Join(hSeparator, arhValues, count, nullptr, phResultString));
  return NullOnFailure(phResultString, WithArgsCopy(args, [&](va_list* pArgs) {
                         return Join(hSeparator, nullptr, count, pArgs, phResultString);
                       }));
}

extern "C" YResult YStringJoin(HYString hSeparator, const HYString* arhValues, YInt32 count,
                               HYString* phResultString) noexcept {
  return NullOnFailure(phResultString, Join(hSeparator, arhValues, count, nullptr, phResultString));
}

extern "C" YResult YStringJoinArgs(HYString hSeparator, HYString* phResultString, YInt32 count, va_list args) noexcept {
  return NullOnFailure(phResultString, WithArgsCopy(args, [&](va_list* pArgs) {
                         return Join(hSeparator, nullptr, count, pArgs, phResultString);
                       }));
}

// The variable arguments must be HYString handles, at least count of them. Here args is a true
// local va_list, so its address can go straight to Join without WithArgsCopy; the passes make
// their own copies anyway.
extern "C" YResult YStringJoinMany(HYString hSeparator, HYString* phResultString, YInt32 count, ...) noexcept {
  va_list args;
  va_start(args, count);
  YResult result = Join(hSeparator, nullptr, count, &args, phResultString);
  va_end(args);
  return NullOnFailure(phResultString, result);
}

// The suffix describes the separator only. The values are string handles, and Join picks the
// result's form from all of them, so a wide value gives a wide result even with this narrow
// separator.
extern "C" YResult YStringJoinA(const YAChar* szSeparator, const HYString* arhValues, YInt32 count,
                                HYString* phResultString) noexcept {
  return NullOnFailure(phResultString, JoinWithText(szSeparator, arhValues, count, nullptr, phResultString));
}

extern "C" YResult YStringJoinW(const YWChar* szSeparator, const HYString* arhValues, YInt32 count,
                                HYString* phResultString) noexcept {
  return NullOnFailure(phResultString, JoinWithText(szSeparator, arhValues, count, nullptr, phResultString));
}

extern "C" YResult YStringJoinArgsA(const YAChar* szSeparator, HYString* phResultString, YInt32 count,
                                    va_list args) noexcept {
  // The list holds HYString handles, not texts, although the separator is a text. Lists of texts
  // go through the YStringJoinArrays functions instead.
  return NullOnFailure(phResultString, WithArgsCopy(args, [&](va_list* pArgs) {
                         return JoinWithText(szSeparator, nullptr, count, pArgs, phResultString);
                       }));
}

extern "C" YResult YStringJoinArgsW(const YWChar* szSeparator, HYString* phResultString, YInt32 count,
                                    va_list args) noexcept {
  return NullOnFailure(phResultString, WithArgsCopy(args, [&](va_list* pArgs) {
                         return JoinWithText(szSeparator, nullptr, count, pArgs, phResultString);
                       }));
}

extern "C" YResult YStringJoinManyA(const YAChar* szSeparator, HYString* phResultString, YInt32 count, ...) noexcept {
  va_list args;
  va_start(args, count);
  YResult result = JoinWithText(szSeparator, nullptr, count, &args, phResultString);
  va_end(args);
  return NullOnFailure(phResultString, result);
}

extern "C" YResult YStringJoinManyW(const YWChar* szSeparator, HYString* phResultString, YInt32 count, ...) noexcept {
  va_list args;
  va_start(args, count);
  YResult result = JoinWithText(szSeparator, nullptr, count, &args, phResultString);
  va_end(args);
  return NullOnFailure(phResultString, result);
}

extern "C" YResult YStringConcatArray(const HYString* arhValues, YInt32 count, HYString* phResultString) noexcept {
  // Concatenation is a join with a null separator handle, so it follows the same rules for count,
  // result form and empty results.
  return NullOnFailure(phResultString, Join(nullptr, arhValues, count, nullptr, phResultString));
}

extern "C" YResult YStringConcatArgs(HYString* phResultString, YInt32 count, va_list args) noexcept {
  return NullOnFailure(phResultString, WithArgsCopy(args, [&](va_list* pArgs) {
                         return Join(nullptr, nullptr, count, pArgs, phResultString);
                       }));
}

extern "C" YResult YStringConcatMany(HYString* phResultString, YInt32 count, ...) noexcept {
  va_list args;
  va_start(args, count);
  YResult result = Join(nullptr, nullptr, count, &args, phResultString);
  va_end(args);
  return NullOnFailure(phResultString, result);
}

// ---- Lists of NUL-terminated texts --------------------------------------------------------------------

extern "C" YResult YStringJoinArraysExA(const YAChar* szSeparator, const YAChar* const* arValues, YInt32 count,
                                        va_list args, YBoolean useArgs, HYString* phResultString) noexcept {
  if (!useArgs) return NullOnFailure(phResultString, JoinTexts(szSeparator, arValues, count, nullptr, phResultString));
  return NullOnFailure(phResultString, WithArgsCopy(args, [&](va_list* pArgs) {
                         // The character type is written out because it cannot be deduced from a
                         // bare nullptr given as the array.
                         return JoinTexts<YAChar>(szSeparator, nullptr, count, pArgs, phResultString);
                       }));
}

extern "C" YResult YStringJoinArraysExW(const YWChar* szSeparator, const YWChar* const* arValues, YInt32 count,
                                        va_list args, YBoolean useArgs, HYString* phResultString) noexcept {
  if (!useArgs) return NullOnFailure(phResultString, JoinTexts(szSeparator, arValues, count, nullptr, phResultString));
  return NullOnFailure(phResultString, WithArgsCopy(args, [&](va_list* pArgs) {
                         return JoinTexts<YWChar>(szSeparator, nullptr, count, pArgs, phResultString);
                       }));
}

extern "C" YResult YStringJoinArraysA(const YAChar* szSeparator, const YAChar* const* arValues, YInt32 count,
                                      HYString* phResultString) noexcept {
  return NullOnFailure(phResultString, JoinTexts(szSeparator, arValues, count, nullptr, phResultString));
}

extern "C" YResult YStringJoinArraysW(const YWChar* szSeparator, const YWChar* const* arValues, YInt32 count,
                                      HYString* phResultString) noexcept {
  return NullOnFailure(phResultString, JoinTexts(szSeparator, arValues, count, nullptr, phResultString));
}

extern "C" YResult YStringConcatArrayA(const YAChar* const* arValues, YInt32 count, HYString* phResultString) noexcept {
  return NullOnFailure(phResultString,
                       JoinTexts(static_cast<const YAChar*>(nullptr), arValues, count, nullptr, phResultString));
}

extern "C" YResult YStringConcatArrayW(const YWChar* const* arValues, YInt32 count, HYString* phResultString) noexcept {
  return NullOnFailure(phResultString,
                       JoinTexts(static_cast<const YWChar*>(nullptr), arValues, count, nullptr, phResultString));
}

extern "C" YResult YStringJoinArraysArgsA(const YAChar* szSeparator, HYString* phResultString, YInt32 count,
                                          va_list args) noexcept {
  return NullOnFailure(phResultString, WithArgsCopy(args, [&](va_list* pArgs) {
                         return JoinTexts<YAChar>(szSeparator, nullptr, count, pArgs, phResultString);
                       }));
}

extern "C" YResult YStringJoinArraysArgsW(const YWChar* szSeparator, HYString* phResultString, YInt32 count,
                                          va_list args) noexcept {
  return NullOnFailure(phResultString, WithArgsCopy(args, [&](va_list* pArgs) {
                         return JoinTexts<YWChar>(szSeparator, nullptr, count, pArgs, phResultString);
                       }));
}

// Unlike YStringJoinManyA, the variable arguments here are pointers to NUL-terminated YAChar
// texts. Passing string handles would compile but be read as text.
extern "C" YResult YStringJoinArraysManyA(const YAChar* szSeparator, HYString* phResultString, YInt32 count,
                                          ...) noexcept {
  va_list args;
  va_start(args, count);
  YResult result = JoinTexts<YAChar>(szSeparator, nullptr, count, &args, phResultString);
  va_end(args);
  return NullOnFailure(phResultString, result);
}

extern "C" YResult YStringJoinArraysManyW(const YWChar* szSeparator, HYString* phResultString, YInt32 count,
                                          ...) noexcept {
  va_list args;
  va_start(args, count);
  YResult result = JoinTexts<YWChar>(szSeparator, nullptr, count, &args, phResultString);
  va_end(args);
  return NullOnFailure(phResultString, result);
}

extern "C" YResult YStringConcatArgsA(HYString* phResultString, YInt32 count, va_list args) noexcept {
  return NullOnFailure(phResultString, WithArgsCopy(args, [&](va_list* pArgs) {
                         // Both the separator and the array are null here, so the explicit
                         // character type is all that tells JoinTexts how to read the list.
                         return JoinTexts<YAChar>(nullptr, nullptr, count, pArgs, phResultString);
                       }));
}

extern "C" YResult YStringConcatArgsW(HYString* phResultString, YInt32 count, va_list args) noexcept {
  return NullOnFailure(phResultString, WithArgsCopy(args, [&](va_list* pArgs) {
                         return JoinTexts<YWChar>(nullptr, nullptr, count, pArgs, phResultString);
                       }));
}

extern "C" YResult YStringConcatManyA(HYString* phResultString, YInt32 count, ...) noexcept {
  va_list args;
  va_start(args, count);
  YResult result = JoinTexts<YAChar>(nullptr, nullptr, count, &args, phResultString);
  va_end(args);
  return NullOnFailure(phResultString, result);
}

// The arguments must be YWChar texts, at least count of them. Each is read twice, once to measure
// and once to copy, so the texts must stay unchanged during the call.
extern "C" YResult YStringConcatManyW(HYString* phResultString, YInt32 count, ...) noexcept {
  va_list args;
  va_start(args, count);
  YResult result = JoinTexts<YWChar>(nullptr, nullptr, count, &args, phResultString);
  // Ends the list in the function that started it and only after the join has finished, since both
  // passes copy from args.
  va_end(args);
  return NullOnFailure(phResultString, result);
}
