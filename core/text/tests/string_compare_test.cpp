// Tests of YString comparison, hashing and search: the array comparison and
// its signed and unsigned unit differences, the range, equality, prefix,
// suffix and containment tests, the form-choice rule of the two-string tests,
// the hash, and the bounds and results of the forward and backward searches.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "core/runtime/tests/test_support.h"
#include "core/text/tests/string_test_support.h"
#include "core/text/text_private.h"
#include "testing/shared.h"

namespace {

using ytest::Str;
using ytest::NewA;
using ytest::NewW;

// ---- Array comparison -------------------------------------------------------------

struct CompareCase {
  // Printed with a failed expectation, so that the failing row can be told from the others.
  const char* name;
  const char* value1;
  // The number of units in value1, or -1 to stop at the first NUL. A NULL array is accepted with 0
  // or -1 and counts as empty.
  YInt32 length1;
  const char* value2;
  YInt32 length2;
  // The most units that are compared. INT_MAX means no limit in practice.
  YInt32 maxCount;
  YBoolean ignoreCase;
  // The exact result and not just its sign: the difference of the first two units that differ, -1
  // or 1 when one text ends first, and 0 when no difference is found within maxCount.
  YInt32 expected;
};

// Folding goes to upper case, which the numbers reveal: 'a' against 'B' gives 97 - 66 = 31 as it
// stands, but 65 - 66 = -1 when case is ignored. Chars count as signed, so 0xE9 is -23 and differs
// from 'A' by -88.
const CompareCase kCompareCases[] = {
    {"first ends first", "a", -1, "ab", -1, 5, Y_FALSE, -1},
    {"maxCount stops before the end", "a", -1, "ab", -1, 1, Y_FALSE, 0},
    {"second ends first", "ab", -1, "a", -1, 5, Y_FALSE, 1},
    {"raw difference", "abc", -1, "abf", -1, INT_MAX, Y_FALSE, 'c' - 'f'},
    {"char 0xE9 is negative", "\xE9", -1, "A", -1, INT_MAX, Y_FALSE, -23 - 65},
    {"case differs", "a", -1, "B", -1, INT_MAX, Y_FALSE, 'a' - 'B'},
    {"case folded", "a", -1, "B", -1, INT_MAX, Y_TRUE, 'A' - 'B'},
    {"equal ignoring case", "ABC", -1, "abc", -1, INT_MAX, Y_TRUE, 0},
    {"non-ASCII letters are not folded", "\xE9", -1, "\xC9", -1, INT_MAX, Y_TRUE, -23 - (-55)},
    {"NULL and empty", nullptr, -1, "", -1, INT_MAX, Y_FALSE, 0},
    {"NULL with 0 against text", nullptr, 0, "x", 1, INT_MAX, Y_FALSE, -1},
    {"explicit lengths pass a NUL", "a\0b", 3, "a\0c", 3, INT_MAX, Y_FALSE, 'b' - 'c'},
    {"-1 ends at the NUL", "a\0b", -1, "a", 1, INT_MAX, Y_FALSE, 0},
    {"explicit length shorter than the text", "abc", 2, "ab", -1, INT_MAX, Y_FALSE, 0},
    {"maxCount 0", "a", -1, "b", -1, 0, Y_FALSE, 0},
};

// Runs the rows through the comparison and, where possible, through the equality test too, so the
// two functions cannot disagree about what is equal.
TEST(StringCompareArrays, Table) {
  for (const CompareCase& c : kCompareCases) {
    // No row expects 12345, so a call that reports success without storing a result is caught.
    YInt32 result = 12345;
    Y_EXPECT_OK(YStringCompareArraysA(c.value1, c.length1, c.value2, c.length2, c.maxCount, c.ignoreCase, &result))
        << c.name;
    EXPECT_EQ(c.expected, result) << c.name;
    YBoolean equal = -1;
    // The equality test has no maxCount parameter. Rows with a smaller limit are left out because
    // their answer may differ: "a" and "ab" compare as 0 with maxCount 1, yet they are not equal.
    if (c.maxCount == INT_MAX) {
      Y_EXPECT_OK(YStringEqualsArraysA(c.value1, c.length1, c.value2, c.length2, c.ignoreCase, &equal));
      EXPECT_EQ(c.expected == 0 ? Y_TRUE : Y_FALSE, equal) << c.name;
    }
  }
  ytest::ExpectNoLastError();
}

TEST(StringCompareArrays, WideUnitsAreUnsigned) {
  const YWChar e9[] = {0xE9, 0};
  const YWChar a[] = {0x41, 0};
  YInt32 result = 0;
  // As an unsigned unit 0xE9 is 233, so the difference to 0x41 is 233 - 65 = 168. The char version
  // of the same comparison gives -88.
  Y_EXPECT_OK(YStringCompareArraysW(e9, -1, a, -1, INT_MAX, Y_FALSE, &result));
  EXPECT_EQ(168, result);
  const YWChar high[] = {0xFFFF, 0};
  Y_EXPECT_OK(YStringCompareArraysW(a, -1, high, -1, INT_MAX, Y_FALSE, &result));
  // 65 - 65535 = -65470. If units were read as signed 16-bit numbers, 0xFFFF would be -1 and the
  // result would be 66.
  EXPECT_EQ(0x41 - 0xFFFF, result);
  // With folding the first two pairs match and the third decides, giving -1. Without it the
  // comparison would already stop at 'a' against 'A' with 32.
  Y_EXPECT_OK(YStringCompareArraysW(u"abc", -1, u"ABD", -1, INT_MAX, Y_TRUE, &result));
  EXPECT_EQ('C' - 'D', result);
  // Only ASCII letters fold: U+00E9 and U+00C9 stay different.
  Y_EXPECT_OK(YStringCompareArraysW(u"\u00E9", -1, u"\u00C9", -1, INT_MAX, Y_TRUE, &result));
  EXPECT_EQ(0xE9 - 0xC9, result);
}

TEST(StringCompareArrays, Errors) {
  YInt32 result = 77;
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringCompareArraysA("a", -2, "b", -1, 1, Y_FALSE, &result));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"value1Length is less than minus one", u"value1Length");
  // NULL is refused here because the length claims one unit. With 0 or -1 the same pointer would
  // be a valid empty text.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringCompareArraysA(nullptr, 1, "b", -1, 1, Y_FALSE, &result));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"arValue1 is NULL", u"arValue1");
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringCompareArraysW(u"a", -1, u"b", -3, 1, Y_FALSE, &result));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"value2Length is less than minus one", u"value2Length");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringCompareArraysA("a", -1, nullptr, 2, 1, Y_FALSE, &result));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"arValue2 is NULL", u"arValue2");
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringCompareArraysA("a", -1, "b", -1, -1, Y_FALSE, &result));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"maxCount is less than zero", u"maxCount");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringCompareArraysA("a", -1, "b", -1, 1, Y_FALSE, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pResult is NULL", u"pResult");
  // None of the failed calls wrote to the result, so callers keep their old value on an error.
  EXPECT_EQ(77, result);
  // The equality tests its result pointer before the arrays.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringEqualsArraysA(nullptr, 1, "b", -1, Y_FALSE, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pResult is NULL", u"pResult");
  // A value that is neither Y_TRUE nor Y_FALSE, so that any write by the failing call would be
  // seen.
  YBoolean equal = 5;
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringEqualsArraysW(nullptr, 1, u"b", -1, Y_FALSE, &equal));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"arValue1 is NULL", u"arValue1");
  EXPECT_EQ(5, equal);
}

// ---- Ranges, equality, prefixes and suffixes ------------------------------------------

TEST(StringCompareRange, ComparesFromBothIndexes) {
  Str hello(NewA("hello"));
  Str yellow(NewA("yellow"));
  YInt32 result = 9;
  // Both texts hold "ello" from index 1, so four units compare equal. A fifth unit exists only in
  // "yellow", where 'w' follows, and the next call therefore returns -1.
  Y_EXPECT_OK(YStringCompareRangeA(hello.get(), 1, yellow.get(), 1, 4, Y_FALSE, &result));
  EXPECT_EQ(0, result);
  Y_EXPECT_OK(YStringCompareRangeA(hello.get(), 1, yellow.get(), 1, 5, Y_FALSE, &result));
  EXPECT_EQ(-1, result);  // hello ends first
  // One unit from index 0 is 'h' against 'y', or 104 - 121 = -17. The strings were created from
  // chars, and the wide call works on them just the same.
  Y_EXPECT_OK(YStringCompareRangeW(hello.get(), 0, yellow.get(), 0, 1, Y_FALSE, &result));
  EXPECT_EQ('h' - 'y', result);
  // An index equal to the length compares an empty remainder.
  Y_EXPECT_OK(YStringCompareRangeA(hello.get(), 5, nullptr, 0, 3, Y_FALSE, &result));
  // The NULL handle stands for an empty string here, and the remainder of "hello" after index 5 is
  // empty as well.
  EXPECT_EQ(0, result);
  ytest::ExpectNoLastError();
}

TEST(StringCompareRange, Errors) {
  Str abc(NewA("abc"));
  YInt32 result = 0;
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringCompareRangeA(abc.get(), -1, abc.get(), 0, 1, Y_FALSE, &result));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"index is less than zero", u"index");
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringCompareRangeA(abc.get(), 0, abc.get(), -1, 1, Y_FALSE, &result));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"otherIndex is less than zero", u"otherIndex");
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringCompareRangeA(abc.get(), 0, abc.get(), 0, -1, Y_FALSE, &result));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"length is less than zero", u"length");
  // This call has two faults: index 4 is beyond the three units, and the result pointer is NULL.
  // The pointer is the one reported, so it is tested before the index is held against the length.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringCompareRangeA(abc.get(), 4, abc.get(), 0, 1, Y_FALSE, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pResult is NULL", u"pResult");
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringCompareRangeW(abc.get(), 4, abc.get(), 0, 1, Y_FALSE, &result));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"index is greater than hString length", u"index");
  // A NULL handle has length 0, so otherIndex 0 would be accepted and 1 is already too far.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringCompareRangeA(abc.get(), 0, nullptr, 1, 1, Y_FALSE, &result));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"otherIndex is greater than hOtherString length", u"otherIndex");
}

TEST(StringCompareRangeChars, ComparesWithAnArray) {
  Str hello(NewA("hello"));
  YInt32 result = 9;
  // The remainder from index 3 is "lo", which ends together with the array, so the larger limit of
  // 5 does no harm.
  Y_EXPECT_OK(YStringCompareRangeCharsA(hello.get(), 3, "lo", -1, 5, Y_FALSE, &result));
  EXPECT_EQ(0, result);
  // The limit of 2 ends the comparison before the 'X', and folding makes "lo" and "LO" equal.
  Y_EXPECT_OK(YStringCompareRangeCharsA(hello.get(), 3, "LOX", -1, 2, Y_TRUE, &result));
  EXPECT_EQ(0, result);
  // Now the limit reaches past the shared "lo". The string has no more units while the array still
  // has 'x', so the string counts as the smaller one.
  Y_EXPECT_OK(YStringCompareRangeCharsW(hello.get(), 3, u"lox", 3, 5, Y_FALSE, &result));
  EXPECT_EQ(-1, result);
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringCompareRangeCharsA(hello.get(), -1, "a", -1, 1, Y_FALSE, &result));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"index is less than zero", u"index");
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringCompareRangeCharsA(hello.get(), 0, "a", -1, -1, Y_FALSE, &result));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"length is less than zero", u"length");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringCompareRangeCharsA(hello.get(), 0, "a", -1, 1, Y_FALSE, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pResult is NULL", u"pResult");
  // "hello" has five units, so 5 is the last valid index and 6 is refused.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringCompareRangeCharsA(hello.get(), 6, "a", -1, 1, Y_FALSE, &result));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"index is greater than hString length", u"index");
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringCompareRangeCharsA(hello.get(), 0, "a", -2, 1, Y_FALSE, &result));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"valueLength is less than minus one", u"valueLength");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringCompareRangeCharsA(hello.get(), 0, nullptr, 2, 1, Y_FALSE, &result));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"arValue is NULL", u"arValue");
}

struct AffixCase {
  const char* text;  // NULL: the NULL handle
  // Unlike text, this is not NULL in any row, which lets both table tests pass it on without a
  // check.
  const char* value;
  YBoolean ignoreCase;
  // The three answers belong to the same pair of texts and the same case rule. A row that is equal
  // must also be true for the prefix and the suffix.
  YBoolean equals;
  YBoolean startsWith;
  YBoolean endsWith;
};

// The edge rows fix the rules for empty input: an empty value is a prefix and a suffix of any
// text, and a NULL text behaves like "". A value longer than the text, such as "abc" for "ab",
// gives false for all three questions.
const AffixCase kAffixCases[] = {
    {"abc", "abc", Y_FALSE, Y_TRUE, Y_TRUE, Y_TRUE},  {"abc", "ab", Y_FALSE, Y_FALSE, Y_TRUE, Y_FALSE},
    {"abc", "bc", Y_FALSE, Y_FALSE, Y_FALSE, Y_TRUE}, {"abc", "ABC", Y_FALSE, Y_FALSE, Y_FALSE, Y_FALSE},
    {"abc", "ABC", Y_TRUE, Y_TRUE, Y_TRUE, Y_TRUE},   {"abc", "aBc", Y_TRUE, Y_TRUE, Y_TRUE, Y_TRUE},
    {"abc", "", Y_FALSE, Y_FALSE, Y_TRUE, Y_TRUE},    {"ab", "abc", Y_FALSE, Y_FALSE, Y_FALSE, Y_FALSE},
    {nullptr, "", Y_FALSE, Y_TRUE, Y_TRUE, Y_TRUE},   {nullptr, "a", Y_FALSE, Y_FALSE, Y_FALSE, Y_FALSE},
    {"", "", Y_FALSE, Y_TRUE, Y_TRUE, Y_TRUE},
};

// Puts the three questions of each row to the char array functions, with -1 so that the value is
// measured up to its NUL.
TEST(StringCompareAffixes, CharsTable) {
  for (const AffixCase& c : kAffixCases) {
    Str text(c.text == nullptr ? nullptr : NewA(c.text));
    // Starts as neither boolean, so the first call has to store its answer to pass.
    YBoolean answer = -1;
    Y_EXPECT_OK(YStringEqualsCharsA(text.get(), c.value, -1, c.ignoreCase, &answer));
    EXPECT_EQ(c.equals, answer) << c.text << " equals " << c.value;
    Y_EXPECT_OK(YStringStartsWithCharsA(text.get(), c.value, -1, c.ignoreCase, &answer));
    EXPECT_EQ(c.startsWith, answer) << c.text << " starts with " << c.value;
    Y_EXPECT_OK(YStringEndsWithCharsA(text.get(), c.value, -1, c.ignoreCase, &answer));
    EXPECT_EQ(c.endsWith, answer) << c.text << " ends with " << c.value;
  }
  ytest::ExpectNoLastError();
}

// Repeats the same table with the value as a second string object, so the array functions and the
// two-string functions must give the same answers.
TEST(StringCompareAffixes, StringsTable) {
  for (const AffixCase& c : kAffixCases) {
    Str text(c.text == nullptr ? nullptr : NewA(c.text));
    Str value(NewA(c.value));
    YBoolean answer = -1;
    Y_EXPECT_OK(YStringEquals(text.get(), value.get(), c.ignoreCase, &answer));
    EXPECT_EQ(c.equals, answer) << c.text << " equals " << c.value;
    Y_EXPECT_OK(YStringStartsWith(text.get(), value.get(), c.ignoreCase, &answer));
    EXPECT_EQ(c.startsWith, answer) << c.text << " starts with " << c.value;
    Y_EXPECT_OK(YStringEndsWith(text.get(), value.get(), c.ignoreCase, &answer));
    EXPECT_EQ(c.endsWith, answer) << c.text << " ends with " << c.value;
  }
  ytest::ExpectNoLastError();
}

TEST(StringCompareAffixes, EmbeddedNulAgainstMeasuredArray) {
  Str text(NewA("a\0b", 3));
  YBoolean answer = -1;
  // The string has three units including the NUL, whereas -1 measures the array as the single unit
  // 'a'. The lengths differ, so the texts are unequal even though both start with 'a' and a NUL.
  Y_EXPECT_OK(YStringEqualsCharsA(text.get(), "a", -1, Y_FALSE, &answer));
  EXPECT_EQ(Y_FALSE, answer);
  Y_EXPECT_OK(YStringEqualsCharsA(text.get(), "a\0b", 3, Y_FALSE, &answer));
  EXPECT_EQ(Y_TRUE, answer);
  // An explicit length of 2 makes the NUL part of the suffix, and the last two units of the string
  // match it.
  Y_EXPECT_OK(YStringEndsWithCharsW(text.get(), u"\0b", 2, Y_FALSE, &answer));
  EXPECT_EQ(Y_TRUE, answer);
}

TEST(StringCompareAffixes, Errors) {
  Str abc(NewA("abc"));
  YBoolean answer = 3;
  // Both the result pointer and the array are wrong here, and the error names the result pointer.
  // The next call repairs only that one and then gets the error about the array.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringEqualsCharsA(abc.get(), nullptr, 5, Y_FALSE, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pResult is NULL", u"pResult");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringEqualsCharsA(abc.get(), nullptr, 5, Y_FALSE, &answer));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"arValue is NULL", u"arValue");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringStartsWithCharsW(abc.get(), u"a", -1, Y_FALSE, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pResult is NULL", u"pResult");
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringStartsWithCharsA(abc.get(), "a", -2, Y_FALSE, &answer));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"valueLength is less than minus one", u"valueLength");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringEndsWithCharsA(abc.get(), nullptr, 1, Y_FALSE, &answer));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"arValue is NULL", u"arValue");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringEquals(abc.get(), abc.get(), Y_FALSE, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pResult is NULL", u"pResult");
  // A NULL value handle is legal and counts as empty, so the result pointer is the only fault in
  // this call and the next.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringStartsWith(abc.get(), nullptr, Y_FALSE, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pResult is NULL", u"pResult");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringEndsWith(abc.get(), nullptr, Y_FALSE, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pResult is NULL", u"pResult");
  // The answer still has its starting value after all the failures.
  EXPECT_EQ(3, answer);
}

TEST(StringCompareEquals, SameHandleReadsNothing) {
  // Created from wide text, so it has no char form at first. That makes it possible to see whether
  // a comparison has made one.
  Str wide(NewW(u"abc"));
  YBoolean answer = Y_FALSE;
  Y_EXPECT_OK(YStringEquals(wide.get(), wide.get(), Y_FALSE, &answer));
  EXPECT_EQ(Y_TRUE, answer);
  // Reset before each call, since the expected answer is Y_TRUE and a leftover from the previous
  // call would hide a missing write.
  answer = Y_FALSE;
  Y_EXPECT_OK(YStringStartsWith(wide.get(), wide.get(), Y_FALSE, &answer));
  EXPECT_EQ(Y_TRUE, answer);
  answer = Y_FALSE;
  Y_EXPECT_OK(YStringEndsWith(wide.get(), wide.get(), Y_FALSE, &answer));
  EXPECT_EQ(Y_TRUE, answer);
  EXPECT_FALSE(YStringHasBufferA(wide.get()));
  answer = Y_FALSE;
  // Two NULL handles are equal, and NULL also equals a string object of length 0, so callers need
  // not tell the two apart.
  Y_EXPECT_OK(YStringEquals(nullptr, nullptr, Y_FALSE, &answer));
  EXPECT_EQ(Y_TRUE, answer);
  Str empty(NewA(""));
  answer = Y_FALSE;
  Y_EXPECT_OK(YStringEquals(nullptr, empty.get(), Y_FALSE, &answer));
  EXPECT_EQ(Y_TRUE, answer);
}

TEST(StringCompareEquals, FormChoice) {
  // Both char: compared in the char forms, no wide form is made.
  Str a1(NewA("abc"));
  // Differs from the first string in case only, so the comparison must really look at the units
  // and cannot settle the matter by handle or length.
  Str a2(NewA("ABC"));
  YBoolean answer = Y_FALSE;
  Y_EXPECT_OK(YStringEquals(a1.get(), a2.get(), Y_TRUE, &answer));
  EXPECT_EQ(Y_TRUE, answer);
  EXPECT_FALSE(YStringHasBufferW(a1.get()));
  EXPECT_FALSE(YStringHasBufferW(a2.get()));
  // One wide: compared in the wide forms, the other's wide form is made.
  Str w(NewW(u"abc"));
  // The char string gains a wide form and the wide string stays as it was. Going this way avoids
  // the conversion that can fail, since U+4E00 and the like have no char form.
  Y_EXPECT_OK(YStringEquals(a1.get(), w.get(), Y_FALSE, &answer));
  EXPECT_EQ(Y_TRUE, answer);
  EXPECT_TRUE(YStringHasBufferW(a1.get()));
  EXPECT_FALSE(YStringHasBufferA(w.get()));
  Str w2(NewW(u"\u4E00b"));
  // The value has three units and the text only two, so the answer is false from the lengths
  // alone. The check below shows that the value's wide form is made even so.
  Y_EXPECT_OK(YStringEndsWith(w2.get(), a2.get(), Y_FALSE, &answer));
  EXPECT_EQ(Y_FALSE, answer);
  EXPECT_TRUE(YStringHasBufferW(a2.get()));
  EXPECT_FALSE(YStringHasBufferA(w2.get()));
}

// A comparison with a char array needs the string's char form. U+4E00 cannot be converted, so the
// call has to fail instead of answering false.
TEST(StringCompareEquals, MissingFormThatCannotBeMade) {
  Str w(NewW(u"\u4E00"));
  YBoolean answer = 7;
  EXPECT_TRUE(Y_FAILED(YStringEqualsCharsA(w.get(), "a", -1, Y_FALSE, &answer)));
  ycore::ErrorClearLast();
  // The caller's variable is left alone, and the check after it shows that no char form stays
  // behind from the failed attempt.
  EXPECT_EQ(7, answer);
  EXPECT_FALSE(YStringHasBufferA(w.get()));
}

// ---- Containment and hash -------------------------------------------------------------------

TEST(StringCompareContains, Table) {
  Str hello(NewA("hello"));
  Str ll(NewA("ll"));
  // Created wide on purpose: searching the char string "hello" for it has to go through wide
  // forms, which the buffer check after the call confirms.
  Str lx(NewW(u"lx"));
  Str empty(NewA(""));
  YBoolean answer = -1;
  Y_EXPECT_OK(YStringContains(hello.get(), ll.get(), &answer));
  EXPECT_EQ(Y_TRUE, answer);
  Y_EXPECT_OK(YStringContains(hello.get(), lx.get(), &answer));
  EXPECT_EQ(Y_FALSE, answer);
  EXPECT_TRUE(YStringHasBufferW(hello.get()));
  // An empty value is contained in any text, even in the NULL string, as the next call shows. A
  // NULL text does not contain "ll", however.
  Y_EXPECT_OK(YStringContains(hello.get(), empty.get(), &answer));
  EXPECT_EQ(Y_TRUE, answer);
  Y_EXPECT_OK(YStringContains(nullptr, nullptr, &answer));
  EXPECT_EQ(Y_TRUE, answer);
  Y_EXPECT_OK(YStringContains(nullptr, ll.get(), &answer));
  EXPECT_EQ(Y_FALSE, answer);
  Y_EXPECT_OK(YStringContainsCharsA(hello.get(), "LL", -1, &answer));
  EXPECT_EQ(Y_FALSE, answer);  // always case-sensitive
  Y_EXPECT_OK(YStringContainsCharsW(hello.get(), u"lo", -1, &answer));
  EXPECT_EQ(Y_TRUE, answer);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringContains(hello.get(), ll.get(), nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pResult is NULL", u"pResult");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringContainsCharsA(hello.get(), nullptr, 1, &answer));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"arValue is NULL", u"arValue");
}

TEST(StringCompareHash, KnownValuesAndForms) {
  YUInt32 hash = 0;
  Y_EXPECT_OK(YStringGetHashCode(nullptr, &hash));
  // With no units the hash is 5381 + 5381 * 1566083941 in 32-bit arithmetic, which wraps to
  // 0x162A16FE. NULL and the empty string must share it because they compare as equal.
  EXPECT_EQ(0x162A16FEu, hash);
  Str empty(NewA(""));
  Y_EXPECT_OK(YStringGetHashCode(empty.get(), &hash));
  EXPECT_EQ(0x162A16FEu, hash);
  Str abcA(NewA("abc"));
  Y_EXPECT_OK(YStringGetHashCode(abcA.get(), &hash));
  // The number follows from two running sums that both start at 5381, with 'a' and 'c' going into
  // the first and 'b' into the second. The second is then multiplied by 1566083941 and added to
  // the first.
  EXPECT_EQ(0x97A914AAu, hash);
  EXPECT_TRUE(YStringHasBufferW(abcA.get()));
  Str abcW(NewW(u"abc"));
  YUInt32 wideHash = 0;
  Y_EXPECT_OK(YStringGetHashCode(abcW.get(), &wideHash));
  // Equal texts need equal hashes whichever form they were created from. The char string is
  // therefore hashed through its wide form, while a wide string needs no conversion.
  EXPECT_EQ(hash, wideHash);
  EXPECT_FALSE(YStringHasBufferA(abcW.get()));
  // Units count as unsigned 16-bit values.
  Str high(NewW(u"\uFFFF"));
  Y_EXPECT_OK(YStringGetHashCode(high.get(), &hash));
  // The first sum is 172192 + 60154 = 232346, and the second keeps its start value of 5381 because
  // there is only one unit. A sign-extended 0xFFFF would flip all 32 bits of 5381 in the exclusive
  // or and give another hash.
  YUInt32 h1 = (5381u << 5) + (5381u ^ 0xFFFFu);
  EXPECT_EQ(h1 + 5381u * 1566083941u, hash);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringGetHashCode(abcA.get(), nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pHashCode is NULL", u"pHashCode");
}

// ---- Searches ---------------------------------------------------------------------------------

TEST(StringCompareSearch, CharForward) {
  // 'c' stands at 2 and 5, which lets the start index and the count decide which of the two is
  // found.
  Str text(NewA("abcabc"));
  YInt32 index = 99;
  Y_EXPECT_OK(YStringIndexOfCharA(text.get(), 'c', &index));
  EXPECT_EQ(2, index);
  // The result is 5, counted from the beginning of the string and not from the start index.
  Y_EXPECT_OK(YStringIndexOfCharFromA(text.get(), 'c', 3, &index));
  EXPECT_EQ(5, index);
  // The start index may equal the length. The range is then empty and the search reports -1 with
  // success.
  Y_EXPECT_OK(YStringIndexOfCharFromA(text.get(), 'c', 6, &index));
  EXPECT_EQ(-1, index);
  // Start 3 and count 2 cover the positions 3 and 4, just short of the 'c' at 5. The next call
  // widens the range by one and finds it.
  Y_EXPECT_OK(YStringIndexOfCharRangeA(text.get(), 'c', 3, 2, &index));
  EXPECT_EQ(-1, index);
  Y_EXPECT_OK(YStringIndexOfCharRangeW(text.get(), u'c', 3, 3, &index));
  EXPECT_EQ(5, index);
  Y_EXPECT_OK(YStringIndexOfCharA(text.get(), 'x', &index));
  EXPECT_EQ(-1, index);
  Y_EXPECT_OK(YStringIndexOfCharA(nullptr, 'x', &index));
  EXPECT_EQ(-1, index);
  ytest::ExpectNoLastError();
}

TEST(StringCompareSearch, ForwardRangeErrors) {
  Str abc(NewA("abc"));
  YInt32 index = 99;
  // Each argument is valid by itself, but 2 + 2 = 4 exceeds the length of 3. As the fault lies in
  // the sum, no single parameter is named.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringIndexOfCharRangeA(abc.get(), 'a', 2, 2, &index));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"startIndex plus count is greater than instance length", nullptr);
  // INT_MAX + 1 does not fit a 32-bit integer, and this has its own error code. A wrapped sum
  // would be negative and could pass a plain comparison with the length.
  EXPECT_EQ(Y_E_OVERFLOW, YStringIndexOfCharRangeA(abc.get(), 'a', INT_MAX, 1, &index));
  ytest::ExpectLastError(Y_E_OVERFLOW, nullptr, nullptr);
  // The result pointer is NULL too, but the negative start index is reported, so the signs are
  // checked before the pointer. With a valid range, as two calls further on, the pointer is
  // reported.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringIndexOfCharRangeA(abc.get(), 'a', -1, 1, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"startIndex is less than zero", u"startIndex");
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringIndexOfCharRangeW(abc.get(), u'a', 0, -1, &index));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"count is less than zero", u"count");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringIndexOfCharRangeA(abc.get(), 'a', 0, 3, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pIndex is NULL", u"pIndex");
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringIndexOfCharFromA(abc.get(), 'a', -1, &index));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"startIndex is less than zero", u"startIndex");
  // The From form takes no count, so the start index itself is held against the length and the
  // message differs from that of the range form.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringIndexOfCharFromW(abc.get(), u'a', 4, &index));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"startIndex is greater than instance length", nullptr);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringIndexOfCharA(abc.get(), 'a', nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pIndex is NULL", u"pIndex");
  EXPECT_EQ(99, index);
}

TEST(StringCompareSearch, CharBackward) {
  Str text(NewA("abcabc"));
  YInt32 index = 99;
  Y_EXPECT_OK(YStringLastIndexOfCharA(text.get(), 'b', &index));
  EXPECT_EQ(4, index);
  // A backward search begins at the start index and moves towards 0. From 3 it visits 3, 2 and 1,
  // so the 'b' at 4 is out of reach.
  Y_EXPECT_OK(YStringLastIndexOfCharFromA(text.get(), 'b', 3, &index));
  EXPECT_EQ(1, index);
  // The count also runs backwards: start 4 with count 1 covers only position 4, and start 3 with
  // count 2 in the next call covers 3 and 2, which hold 'a' and 'c'.
  Y_EXPECT_OK(YStringLastIndexOfCharRangeA(text.get(), 'b', 4, 1, &index));
  EXPECT_EQ(4, index);
  Y_EXPECT_OK(YStringLastIndexOfCharRangeW(text.get(), u'b', 3, 2, &index));
  EXPECT_EQ(-1, index);
  // -1 is a legal start index here and means that nothing is left to search, as in a loop that
  // goes on from one before the last match at 0.
  Y_EXPECT_OK(YStringLastIndexOfCharFromA(text.get(), 'a', -1, &index));
  EXPECT_EQ(-1, index);
  Y_EXPECT_OK(YStringLastIndexOfCharRangeA(text.get(), 'a', -1, 0, &index));
  EXPECT_EQ(-1, index);
  ytest::ExpectNoLastError();
}

TEST(StringCompareSearch, BackwardOnTheEmptyString) {
  Str empty(NewA(""));
  YInt32 index = 99;
  Y_EXPECT_OK(YStringLastIndexOfCharA(empty.get(), 'a', &index));
  EXPECT_EQ(-1, index);
  Y_EXPECT_OK(YStringLastIndexOfCharA(nullptr, 'a', &index));
  EXPECT_EQ(-1, index);
  index = 99;
  // On an empty string, start -1 with count 1 is accepted because -1 - 1 + 1 = -1 is the lower
  // bound there. Those are the values that length - 1 gives for a start index, so such callers
  // need no special case.
  Y_EXPECT_OK(YStringLastIndexOfCharRangeA(empty.get(), 'a', -1, 1, &index));
  EXPECT_EQ(-1, index);
  Y_EXPECT_OK(YStringLastIndexOfAnyRangeW(empty.get(), u"ab", 2, -1, 1, &index));
  EXPECT_EQ(-1, index);
  Y_EXPECT_OK(YStringLastIndexOfCharsRangeA(empty.get(), "a", -1, -1, 1, Y_FALSE, &index));
  EXPECT_EQ(-1, index);
  // An empty value is found at 0 even in an empty string, in contrast to a unit or a set, which
  // give -1.
  Y_EXPECT_OK(YStringLastIndexOfCharsA(empty.get(), "", -1, Y_FALSE, &index));
  EXPECT_EQ(0, index);
  Y_EXPECT_OK(YStringLastIndexOfCharsRangeW(empty.get(), u"", -1, -1, 1, Y_FALSE, &index));
  EXPECT_EQ(0, index);
  // Index 0 would be the first unit, and an empty string has none.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringLastIndexOfCharRangeA(empty.get(), 'a', 0, 1, &index));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"startIndex is greater than or equal to instance length",
                         u"startIndex");
  // -1 - 2 + 1 = -2 falls below the bound of -1 that holds for the empty string.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringLastIndexOfCharRangeA(empty.get(), 'a', -1, 2, &index));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"startIndex minus count plus one is less than minus one", nullptr);
}

TEST(StringCompareSearch, BackwardErrors) {
  Str abc(NewA("abc"));
  YInt32 index = 99;
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringLastIndexOfCharFromA(abc.get(), 'a', -2, &index));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"startIndex is less than minus one", u"startIndex");
  // A backward search starts on an existing unit, so the length 3 itself is refused. The forward
  // search accepts it.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringLastIndexOfCharFromW(abc.get(), u'a', 3, &index));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"startIndex is greater than or equal to instance length",
                         u"startIndex");
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringLastIndexOfCharRangeA(abc.get(), 'a', 2, -1, &index));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"count is less than zero", u"count");
  // 1 - 3 + 1 = -1, so the range would begin before the first unit.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringLastIndexOfCharRangeA(abc.get(), 'a', 1, 3, &index));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"startIndex minus count plus one is less than zero", nullptr);
  // The same arguments are accepted for the empty string. Here the lower bound is 0, so a count of
  // 1 from -1 is an error.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringLastIndexOfCharRangeA(abc.get(), 'a', -1, 1, &index));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"startIndex minus count plus one is less than zero", nullptr);
  // 2 - 3 + 1 = 0 is the whole string and therefore valid, which leaves the NULL pointer as the
  // only fault.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringLastIndexOfCharRangeA(abc.get(), 'a', 2, 3, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pIndex is NULL", u"pIndex");
  EXPECT_EQ(99, index);
}

TEST(StringCompareSearch, AnyOfASet) {
  Str hello(NewA("hello"));
  YInt32 index = 99;
  // The position in the text decides and not the order of the set: 'l' at 2 wins over 'o' at 4,
  // although 'o' is listed first.
  Y_EXPECT_OK(YStringIndexOfAnyA(hello.get(), "ol", 2, &index));
  EXPECT_EQ(2, index);
  Y_EXPECT_OK(YStringIndexOfAnyFromA(hello.get(), "ol", 2, 4, &index));
  EXPECT_EQ(4, index);
  // The positions 1 to 4 leave out the 'h' at 0, and "x" is not in the text at all.
  Y_EXPECT_OK(YStringIndexOfAnyRangeW(hello.get(), u"xh", 2, 1, 4, &index));
  EXPECT_EQ(-1, index);
  Y_EXPECT_OK(YStringLastIndexOfAnyA(hello.get(), "lh", 2, &index));
  EXPECT_EQ(3, index);
  // From index 1 the search passes 'e' and then finds 'h' at 0. The two 'l' lie behind the start.
  Y_EXPECT_OK(YStringLastIndexOfAnyFromW(hello.get(), u"lh", 2, 1, &index));
  EXPECT_EQ(0, index);
  // Start 4 with count 4 covers 4 down to 1, so the 'h' at 0 is missed by one position.
  Y_EXPECT_OK(YStringLastIndexOfAnyRangeA(hello.get(), "h", 1, 4, 4, &index));
  EXPECT_EQ(-1, index);
  Y_EXPECT_OK(YStringIndexOfAnyA(hello.get(), nullptr, 0, &index));
  EXPECT_EQ(-1, index);  // an empty set never matches
  Y_EXPECT_OK(YStringLastIndexOfAnyA(hello.get(), "", 0, &index));
  EXPECT_EQ(-1, index);
  // For a set, -1 does not mean "measure up to the NUL" as it does for a text value. The caller
  // has to state the number of units.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringIndexOfAnyRangeA(hello.get(), "a", -1, 0, 1, &index));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"anyOfLength is less than zero", u"anyOfLength");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringLastIndexOfAnyRangeW(hello.get(), nullptr, 2, 0, 1, &index));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"arAnyOf is NULL", u"arAnyOf");
  // The set is checked before the range.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringIndexOfAnyRangeA(hello.get(), nullptr, 1, -1, 1, &index));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"arAnyOf is NULL", u"arAnyOf");
}

TEST(StringCompareSearch, SubTextForward) {
  Str text(NewA("abcabc"));
  YInt32 index = 99;
  Y_EXPECT_OK(YStringIndexOfCharsA(text.get(), "bc", -1, Y_FALSE, &index));
  EXPECT_EQ(1, index);
  Y_EXPECT_OK(YStringIndexOfCharsA(text.get(), "BC", -1, Y_TRUE, &index));
  EXPECT_EQ(1, index);
  Y_EXPECT_OK(YStringIndexOfCharsA(text.get(), "BC", -1, Y_FALSE, &index));
  EXPECT_EQ(-1, index);
  // The match at 1 begins before the start index and is skipped, so the next one at 4 is returned.
  Y_EXPECT_OK(YStringIndexOfCharsFromA(text.get(), "bc", 2, 2, Y_FALSE, &index));
  EXPECT_EQ(4, index);
  // The match must lie wholly inside the searched positions.
  Y_EXPECT_OK(YStringIndexOfCharsRangeA(text.get(), "bc", 2, 0, 2, Y_FALSE, &index));
  EXPECT_EQ(-1, index);
  Y_EXPECT_OK(YStringIndexOfCharsRangeA(text.get(), "bc", 2, 0, 3, Y_FALSE, &index));
  EXPECT_EQ(1, index);
  // The value has seven units and the range only six, so it cannot fit. The comparison must not
  // run on past the end of the text.
  Y_EXPECT_OK(YStringIndexOfCharsRangeW(text.get(), u"abcabcx", -1, 0, 6, Y_FALSE, &index));
  EXPECT_EQ(-1, index);
  // An empty value is found at startIndex, even with count 0.
  Y_EXPECT_OK(YStringIndexOfCharsA(text.get(), "", -1, Y_FALSE, &index));
  EXPECT_EQ(0, index);
  // NULL with length 0 is a valid empty value, and the start index 6 is the length of the text, so
  // the answer is 6.
  Y_EXPECT_OK(YStringIndexOfCharsFromA(text.get(), nullptr, 0, 6, Y_FALSE, &index));
  EXPECT_EQ(6, index);
  Y_EXPECT_OK(YStringIndexOfCharsRangeW(text.get(), u"", 0, 3, 0, Y_FALSE, &index));
  EXPECT_EQ(3, index);
  ytest::ExpectNoLastError();
  // The start index of -1 is wrong as well, yet the value's length is reported, so the value is
  // checked before the range.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringIndexOfCharsRangeA(text.get(), "a", -2, -1, 1, Y_FALSE, &index));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"valueLength is less than minus one", u"valueLength");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringIndexOfCharsRangeA(text.get(), nullptr, 1, 0, 1, Y_FALSE, &index));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"arValue is NULL", u"arValue");
  // The claimed 0x3FFFFFFF units take 2147483646 bytes, and one more unit would exceed INT_MAX.
  // The array really holds just "a", so the overflow has to be reported before its units are read.
  EXPECT_EQ(Y_E_OVERFLOW, YStringIndexOfCharsRangeW(text.get(), u"a", 0x3FFFFFFF, 0, 1, Y_FALSE, &index));
  ytest::ExpectLastError(Y_E_OVERFLOW, nullptr, nullptr);
}

TEST(StringCompareSearch, SubTextBackward) {
  Str text(NewA("abcabc"));
  YInt32 index = 99;
  Y_EXPECT_OK(YStringLastIndexOfCharsA(text.get(), "bc", -1, Y_FALSE, &index));
  EXPECT_EQ(4, index);
  // The "bc" at 4 would need the unit at 5, which lies past the start index 4, so the earlier one
  // at 1 is the answer.
  Y_EXPECT_OK(YStringLastIndexOfCharsFromA(text.get(), "BC", -1, 4, Y_TRUE, &index));
  EXPECT_EQ(1, index);
  // A match reaching past startIndex is not found.
  Y_EXPECT_OK(YStringLastIndexOfCharsRangeA(text.get(), "bc", -1, 4, 5, Y_FALSE, &index));
  EXPECT_EQ(1, index);
  // Start 5 with count 2 covers 4 and 5, exactly the last "bc". With count 1, as in the next call,
  // two units no longer fit and the result is -1.
  Y_EXPECT_OK(YStringLastIndexOfCharsRangeA(text.get(), "bc", -1, 5, 2, Y_FALSE, &index));
  EXPECT_EQ(4, index);
  Y_EXPECT_OK(YStringLastIndexOfCharsRangeW(text.get(), u"bc", -1, 5, 1, Y_FALSE, &index));
  EXPECT_EQ(-1, index);
  // An empty value is found after startIndex.
  Str abc(NewA("abc"));
  // Without a start index the search begins at the last unit, 2, and the empty value is found one
  // after it, at the length 3. Starting from 0 gives 1 in the same way.
  Y_EXPECT_OK(YStringLastIndexOfCharsA(abc.get(), "", -1, Y_FALSE, &index));
  EXPECT_EQ(3, index);
  Y_EXPECT_OK(YStringLastIndexOfCharsFromW(abc.get(), u"", -1, 0, Y_FALSE, &index));
  EXPECT_EQ(1, index);
  ytest::ExpectNoLastError();
}

TEST(StringCompareSearch, StringValues) {
  // "one" stands at 0 and 8 and "two" at 4, in a text of 11 units. The expected numbers below
  // follow from these positions.
  Str text(NewA("one two one"));
  Str one(NewW(u"one"));
  YInt32 index = 99;
  Y_EXPECT_OK(YStringIndexOfStringA(text.get(), one.get(), Y_FALSE, &index));
  EXPECT_EQ(0, index);
  EXPECT_TRUE(YStringHasBufferA(one.get()));  // the value's char form was made
  Y_EXPECT_OK(YStringIndexOfStringFromW(text.get(), one.get(), 1, Y_FALSE, &index));
  EXPECT_EQ(8, index);
  // The range covers 1 to 9, but the second "one" occupies 8 to 10, so it is cut off and does not
  // count.
  Y_EXPECT_OK(YStringIndexOfStringRangeA(text.get(), one.get(), 1, 9, Y_FALSE, &index));
  EXPECT_EQ(-1, index);
  Y_EXPECT_OK(YStringLastIndexOfStringA(text.get(), one.get(), Y_FALSE, &index));
  EXPECT_EQ(8, index);
  // Starting at 9 likewise cuts off the last "one", and the search falls back to the one at 0.
  Y_EXPECT_OK(YStringLastIndexOfStringFromW(text.get(), one.get(), 9, Y_FALSE, &index));
  EXPECT_EQ(0, index);
  // The smallest range that still holds the last "one": start 10 and count 3 cover 8 to 10.
  Y_EXPECT_OK(YStringLastIndexOfStringRangeA(text.get(), one.get(), 10, 3, Y_FALSE, &index));
  EXPECT_EQ(8, index);
  Str upper(NewA("TWO"));
  Y_EXPECT_OK(YStringIndexOfStringW(text.get(), upper.get(), Y_TRUE, &index));
  EXPECT_EQ(4, index);
  Y_EXPECT_OK(YStringIndexOfStringA(text.get(), nullptr, Y_FALSE, &index));
  EXPECT_EQ(0, index);  // NULL is an empty value
  Y_EXPECT_OK(YStringLastIndexOfStringA(text.get(), nullptr, Y_FALSE, &index));
  // The empty value is found after the last unit, so the result equals the length of the text.
  EXPECT_EQ(11, index);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringIndexOfStringA(text.get(), one.get(), Y_FALSE, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pIndex is NULL", u"pIndex");
}

// Each search family's From form, char and wide, over the same text: the
// char and wide forms of a family give the same index, code and message at
// every kind of start index.
struct FromCase {
  // Passed unchanged to the forms under test, so it may also be out of range.
  YInt32 startIndex;
  // Decides which of the other fields count: the two indexes for Y_OK, the message and the
  // parameter name for a failure.
  YResult code;
  YInt32 unitIndex;     // of 'a' (Y_OK only)
  YInt32 subTextIndex;  // of "aB" ignoring case (Y_OK only)
  const char16_t* message;
  const char16_t* paramName;
};

// One From form: the call with a start index, and whether it searches for the
// sub-text (else for the unit).
struct FromForm {
  const char* name;
  bool subText;
  // Hides the text, the value and the width of the function, so one loop can drive functions with
  // different parameter lists.
  std::function<YResult(YInt32 startIndex, YInt32* pIndex)> call;
};

// Runs every form against every case. All forms in a list must therefore share their rules for the
// start index, which is why forward and backward searches come in separate lists with separate
// cases.
void ExpectFromForms(const std::vector<FromForm>& forms, const std::vector<FromCase>& cases) {
  for (const FromCase& c : cases) {
    for (const FromForm& form : forms) {
      SCOPED_TRACE(std::string(form.name) + " from " + std::to_string(c.startIndex));
      // Starts each call with a clean state, so the last error checked below can only come from
      // that call.
      ycore::ErrorClearLast();
      YInt32 index = 99;
      EXPECT_EQ(c.code, form.call(c.startIndex, &index));
      if (c.code == Y_OK) {
        EXPECT_EQ(form.subText ? c.subTextIndex : c.unitIndex, index);
        ytest::ExpectNoLastError();
      } else {
        // A failing call must leave the caller's index as it was, at 99.
        EXPECT_EQ(99, index);
        ytest::ExpectLastError(c.code, c.message, c.paramName);
      }
    }
  }
}

TEST(StringCompareSearch, CharAndWideFromFormsAgree) {
  // Both 'a' and "ab" occur at 0 and 3. The two kinds of search thus agree in most cases and
  // differ only where the range cuts a match short.
  Str text(NewA("abcab"));
  // Created wide and in mixed case: the char forms have to convert it, and it is only found when
  // case is ignored.
  Str value(NewW(u"aB"));
  // Plain handles that are borrowed from the two owners above. The lambdas capture them by
  // reference, so the lists must not outlive this test.
  HYString h = text.get();
  HYString hValue = value.get();
  const std::vector<FromForm> forward = {
      {"IndexOfCharFromA", false, [&](YInt32 s, YInt32* p) { return YStringIndexOfCharFromA(h, 'a', s, p); }},
      {"IndexOfCharFromW", false, [&](YInt32 s, YInt32* p) { return YStringIndexOfCharFromW(h, u'a', s, p); }},
      {"IndexOfCharsFromA", true,
       [&](YInt32 s, YInt32* p) { return YStringIndexOfCharsFromA(h, "aB", -1, s, Y_TRUE, p); }},
      {"IndexOfCharsFromW", true,
       [&](YInt32 s, YInt32* p) { return YStringIndexOfCharsFromW(h, u"aB", -1, s, Y_TRUE, p); }},
      {"IndexOfStringFromA", true,
       [&](YInt32 s, YInt32* p) { return YStringIndexOfStringFromA(h, hValue, s, Y_TRUE, p); }},
      {"IndexOfStringFromW", true,
       [&](YInt32 s, YInt32* p) { return YStringIndexOfStringFromW(h, hValue, s, Y_TRUE, p); }},
  };
  // From 2 both searches find 3. From 4 only the 'b' is left, so both give -1, as does the length
  // 5, while 6 is refused.
  ExpectFromForms(forward, {
                               {0, Y_OK, 0, 0, nullptr, nullptr},
                               {2, Y_OK, 3, 3, nullptr, nullptr},
                               {4, Y_OK, -1, -1, nullptr, nullptr},
                               {5, Y_OK, -1, -1, nullptr, nullptr},  // the length: an empty range
                               {6, Y_E_ARGUMENT_OUT_OF_RANGE, 0, 0, u"startIndex is greater than instance length",
                                nullptr},
                               {-1, Y_E_ARGUMENT_OUT_OF_RANGE, 0, 0, u"startIndex is less than zero", u"startIndex"},
                           });
  const std::vector<FromForm> backward = {
      {"LastIndexOfCharFromA", false, [&](YInt32 s, YInt32* p) { return YStringLastIndexOfCharFromA(h, 'a', s, p); }},
      {"LastIndexOfCharFromW", false,
       [&](YInt32 s, YInt32* p) { return YStringLastIndexOfCharFromW(h, u'a', s, p); }},
      {"LastIndexOfCharsFromA", true,
       [&](YInt32 s, YInt32* p) { return YStringLastIndexOfCharsFromA(h, "aB", -1, s, Y_TRUE, p); }},
      {"LastIndexOfCharsFromW", true,
       [&](YInt32 s, YInt32* p) { return YStringLastIndexOfCharsFromW(h, u"aB", -1, s, Y_TRUE, p); }},
      {"LastIndexOfStringFromA", true,
       [&](YInt32 s, YInt32* p) { return YStringLastIndexOfStringFromA(h, hValue, s, Y_TRUE, p); }},
      {"LastIndexOfStringFromW", true,
       [&](YInt32 s, YInt32* p) { return YStringLastIndexOfStringFromW(h, hValue, s, Y_TRUE, p); }},
  };
  // At start 0 the two kinds of search part: the unit 'a' is found at 0, but "ab" needs position 1
  // as well and gives -1. The length 5 is an error here, unlike in the forward cases, and -1 is
  // allowed.
  ExpectFromForms(backward, {
                                {0, Y_OK, 0, -1, nullptr, nullptr},
                                {2, Y_OK, 0, 0, nullptr, nullptr},
                                {4, Y_OK, 3, 3, nullptr, nullptr},  // the last unit
                                {-1, Y_OK, -1, -1, nullptr, nullptr},
                                {5, Y_E_ARGUMENT_OUT_OF_RANGE, 0, 0,
                                 u"startIndex is greater than or equal to instance length", u"startIndex"},
                                {-2, Y_E_ARGUMENT_OUT_OF_RANGE, 0, 0, u"startIndex is less than minus one",
                                 u"startIndex"},
                            });
}

TEST(StringCompareSearch, WideUnitsBeyondLatin1) {
  Str text(NewW(u"a\u4E00b\u4E00"));
  YInt32 index = 99;
  Y_EXPECT_OK(YStringIndexOfCharW(text.get(), u'\u4E00', &index));
  EXPECT_EQ(1, index);
  Y_EXPECT_OK(YStringLastIndexOfCharW(text.get(), u'\u4E00', &index));
  EXPECT_EQ(3, index);
  // Folding makes 'B' match the 'b' at 2, and U+4E00, which is not an ASCII letter, is compared as
  // it is.
  Y_EXPECT_OK(YStringIndexOfCharsW(text.get(), u"B\u4E00", -1, Y_TRUE, &index));
  EXPECT_EQ(2, index);
  // The char form cannot be made: the A search fails and leaves pIndex alone.
  index = 99;
  // The wanted 'a' is the very first unit, but the search needs the char form of the whole string,
  // and U+4E00 prevents that.
  EXPECT_TRUE(Y_FAILED(YStringIndexOfCharA(text.get(), 'a', &index)));
  ycore::ErrorClearLast();
  EXPECT_EQ(99, index);
}

}  // namespace
