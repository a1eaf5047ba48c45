// Tests of YString concatenation and joining: two texts, lists of strings and
// of NUL-terminated texts from arrays and argument lists, NULL entries, the
// shared empty result, the form a join is built in, the length limits and the
// NULL result on failure.
#include <gtest/gtest.h>

#include <climits>
#include <cstdarg>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/runtime/tests/test_support.h"
#include "core/text/tests/string_test_support.h"
#include "core/text/text_private.h"
#include "testing/shared.h"

namespace {

using ytest::Str;
using ytest::NewA;
using ytest::NewW;
using ytest::TextA;
using ytest::TextW;
using ytest::SharedEmpty;

// The array-form cores called through their argument-list parameter.
YResult JoinExWithArgs(HYString hSeparator, HYString* phResultString, YInt32 count, ...) {
  // The array argument is NULL and the flag is Y_TRUE, so the values come from args. The result is
  // kept in a local because va_end has to run before the function returns.
  va_list args;
  va_start(args, count);
  YResult result = YStringJoinEx(hSeparator, nullptr, count, args, Y_TRUE, phResultString);
  va_end(args);
  return result;
}

// Takes the same core through its array side: Y_FALSE goes with a real array. The core still needs
// a va_list argument, and one can be started only in a variadic function, hence the trailing
// ellipsis. Callers pass nothing there, and phResultString has to stay the last named parameter
// for va_start.
YResult JoinExWithArray(HYString hSeparator, const HYString* arhValues, YInt32 count, HYString* phResultString, ...) {
  va_list unused;
  va_start(unused, phResultString);
  YResult result = YStringJoinEx(hSeparator, arhValues, count, unused, Y_FALSE, phResultString);
  va_end(unused);
  return result;
}

// Turns a plain argument list into the va_list that YStringJoinArgsA takes. The caller has to pass
// count string handles after count, because nothing in the list itself marks its end.
YResult JoinArgsA(const YAChar* szSeparator, HYString* phResultString, YInt32 count, ...) {
  va_list args;
  va_start(args, count);
  YResult result = YStringJoinArgsA(szSeparator, phResultString, count, args);
  va_end(args);
  return result;
}

// Same scheme for the wide NUL-terminated texts: NULL array, Y_TRUE, and the values taken from the
// list. Here the trailing arguments are const YWChar pointers, not string handles.
YResult JoinArraysExWithArgsW(const YWChar* szSeparator, HYString* phResultString, YInt32 count, ...) {
  va_list args;
  va_start(args, count);
  YResult result = YStringJoinArraysExW(szSeparator, nullptr, count, args, Y_TRUE, phResultString);
  va_end(args);
  return result;
}

// The trailing arguments are const YAChar pointers, and count has to match how many are passed.
YResult ConcatArgsA(HYString* phResultString, YInt32 count, ...) {
  va_list args;
  va_start(args, count);
  YResult result = YStringConcatArgsA(phResultString, count, args);
  va_end(args);
  return result;
}

using ytest::WithArgList;

// ---- Two texts ----------------------------------------------------------------------------

TEST(StringJoinConcat, Chars) {
  Str r;
  // A length of -1 takes the text up to its NUL, while an explicit length cuts it: "ab" plus the
  // first 2 units of "cde" gives "abcd". Two char texts must not produce a wide form.
  Y_EXPECT_OK(YStringConcatCharsA("ab", -1, "cde", 2, r.out()));
  EXPECT_EQ("abcd", TextA(r.get()));
  EXPECT_FALSE(YStringHasBufferW(r.get()));
  // A NULL text is accepted when its length is 0, and below also when it is -1. It then counts as
  // empty.
  Y_EXPECT_OK(YStringConcatCharsW(u"\u4E00", -1, nullptr, 0, r.out()));
  EXPECT_EQ(u"\u4E00", TextW(r.get()));
  Y_EXPECT_OK(YStringConcatCharsA("", -1, nullptr, -1, r.out()));
  // This must be an ASSERT: the checks after it read fields through the handle, so the test has to
  // stop here if it is NULL.
  ASSERT_NE(nullptr, r.get());
  EXPECT_NE(SharedEmpty(), r.get());  // a new empty string
  EXPECT_EQ(0, r.get()->charLength);
  EXPECT_EQ(nullptr, r.get()->charBuffer);
  ytest::ExpectNoLastError();
}

// Every refused call here that is given a result pointer has to leave r NULL. The last error names
// the offending parameter, so its spelling is part of what the tests hold fixed.
TEST(StringJoinConcat, CharsErrors) {
  Str r;
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringConcatCharsA("a", -2, "b", -1, r.out()));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"valueLength is less than minus one", u"valueLength");
  EXPECT_EQ(nullptr, r.get());
  // NULL is refused once a positive length claims units behind it, in contrast to the lengths 0
  // and -1 that the test above accepts.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringConcatCharsW(u"a", -1, nullptr, 1, r.out()));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"arValue is NULL", u"arValue");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringConcatCharsA("a", -1, "b", -1, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phResultString is NULL", u"phResultString");
  // Claimed lengths are not read: the total of INT_MAX units fails first.
  const YAChar small[2] = {'x', 0};
  EXPECT_EQ(Y_E_OVERFLOW, YStringConcatCharsA(small, INT_MAX - 1, small, 1, r.out()));
  ytest::ExpectLastError(Y_E_OVERFLOW, nullptr, nullptr);
  EXPECT_EQ(nullptr, r.get());
  // One side can reach the limit alone: 0x7FFFFFFF + 0 is INT_MAX, which is already too long.
  EXPECT_EQ(Y_E_OVERFLOW, YStringConcatCharsA(small, 0x7FFFFFFF, small, 0, r.out()));
  ytest::ExpectLastError(Y_E_OVERFLOW, nullptr, nullptr);
  const YWChar wide[2] = {u'x', 0};
  // The wide form fails at a much smaller count: 0x3FFFFFFF + 1 is 2^30 units, which at two bytes
  // each makes 2^31 bytes, one more than INT_MAX.
  EXPECT_EQ(Y_E_OVERFLOW, YStringConcatCharsW(wide, 0x3FFFFFFF, wide, 1, r.out()));
  ytest::ExpectLastError(Y_E_OVERFLOW, nullptr, nullptr);
  {
    // The fault lasts as long as this inner block, so the allocations made after it are not
    // affected.
    ytest::FailAllocation fail(1);
    EXPECT_EQ(Y_E_OUT_OF_MEMORY, YStringConcatCharsA("a", -1, "b", -1, r.out()));
  }
  ycore::ErrorClearLast();
  EXPECT_EQ(nullptr, r.get());
}

// The string operand is a handle and the other one a raw text with a length. Prepend puts the raw
// text in front of the string, append puts it behind, and text itself is reused unchanged from
// call to call.
TEST(StringJoinConcat, PrependAndAppend) {
  Str text(NewA("mid"));
  Str r;
  Y_EXPECT_OK(YStringPrependCharsA(text.get(), "<", -1, r.out()));
  EXPECT_EQ("<mid", TextA(r.get()));
  // Length 1 takes a single unit of ">>", so the result is "mid>" and not "mid>>".
  Y_EXPECT_OK(YStringAppendCharsA(text.get(), ">>", 1, r.out()));
  EXPECT_EQ("mid>", TextA(r.get()));
  // Appending wide text to a char string gives a result that can hold U+4E00, so the char string
  // is no obstacle in this direction.
  Y_EXPECT_OK(YStringAppendCharsW(text.get(), u"\u4E00", -1, r.out()));
  EXPECT_EQ(u"mid\u4E00", TextW(r.get()));
  // A NULL string handle stands for the empty string, so the result is just the added text.
  Y_EXPECT_OK(YStringPrependCharsW(nullptr, u"x", -1, r.out()));
  EXPECT_EQ(u"x", TextW(r.get()));
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringAppendCharsA(text.get(), "x", -5, r.out()));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"valueLength is less than minus one", u"valueLength");
  // r held "x" before the refused call, so this shows that no old result remains visible after a
  // failure.
  EXPECT_EQ(nullptr, r.get());
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringPrependCharsA(text.get(), "x", -1, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phResultString is NULL", u"phResultString");
  Str wide(NewW(u"\u4E00"));
  // The opposite direction fails: the A form needs the string as char text, and U+4E00 has no
  // place there. Just the failure is checked, not a particular code.
  EXPECT_TRUE(Y_FAILED(YStringAppendCharsA(wide.get(), "x", -1, r.out())));
  ycore::ErrorClearLast();
  EXPECT_EQ(nullptr, r.get());
}

// Concatenating two handles can return one of its operands instead of a new string, so a caller
// must not assume that the result is a separate object.
TEST(StringJoinConcat, Strings) {
  Str ab(NewA("ab"));
  Str cd(NewA("cd"));
  Str r;
  Y_EXPECT_OK(YStringConcat(ab.get(), cd.get(), r.out()));
  EXPECT_EQ("abcd", TextA(r.get()));
  EXPECT_FALSE(YStringHasBufferW(r.get()));
  // A char-only concatenation must not add a wide form to its operands as a side effect.
  EXPECT_FALSE(YStringHasBufferW(ab.get()));
  Str wide(NewW(u"\u4E00"));
  // One wide operand is enough to make the whole result wide, and no char form is built beside it.
  Y_EXPECT_OK(YStringConcat(ab.get(), wide.get(), r.out()));
  EXPECT_EQ(u"ab\u4E00", TextW(r.get()));
  EXPECT_FALSE(YStringHasBufferA(r.get()));
  // An empty side gives the other side's handle.
  Y_EXPECT_OK(YStringConcat(nullptr, cd.get(), r.out()));
  EXPECT_EQ(cd.get(), r.get());
  // The result shares the string by reference: one count belongs to cd and one to r, which makes
  // 2.
  EXPECT_EQ(2, cd.get()->refCount);
  Str empty(NewA(""));
  Y_EXPECT_OK(YStringConcat(ab.get(), empty.get(), r.out()));
  EXPECT_EQ(ab.get(), r.get());
  // Two NULL operands succeed with a NULL result. The list joins differ here, since they answer an
  // empty outcome with the shared empty string.
  Y_EXPECT_OK(YStringConcat(nullptr, nullptr, r.out()));
  EXPECT_EQ(nullptr, r.get());
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringConcat(ab.get(), cd.get(), nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phResultString is NULL", u"phResultString");
}

// ---- Lists of strings -------------------------------------------------------------------------

TEST(StringJoinStrings, ArrayWithNullValues) {
  Str a(NewA("a"));
  Str c(NewA("c"));
  Str separator(NewA(", "));
  // A NULL entry counts as an empty value and keeps its place, so both separators around it stay:
  // "a" + ", " + "" + ", " + "c" gives "a, , c".
  HYString values[] = {a.get(), nullptr, c.get()};
  Str r;
  Y_EXPECT_OK(YStringJoin(separator.get(), values, 3, r.out()));
  EXPECT_EQ("a, , c", TextA(r.get()));
  EXPECT_FALSE(YStringHasBufferW(r.get()));
  Y_EXPECT_OK(YStringJoinA(", ", values, 3, r.out()));
  EXPECT_EQ("a, , c", TextA(r.get()));
  Y_EXPECT_OK(YStringJoinW(u"+", values, 3, r.out()));
  EXPECT_EQ(u"a++c", TextW(r.get()));  // the separator's wide form makes it a wide join
  EXPECT_FALSE(YStringHasBufferA(r.get()));
  // A NULL separator is allowed and puts nothing between the values, which makes the join equal to
  // a plain concatenation.
  Y_EXPECT_OK(YStringJoinA(nullptr, values, 3, r.out()));
  EXPECT_EQ("ac", TextA(r.get()));
  Y_EXPECT_OK(YStringConcatArray(values, 3, r.out()));
  EXPECT_EQ("ac", TextA(r.get()));
  // A count of 2 leaves out "c". The NULL entry is now the last value, so the text ends with the
  // separator: "a, ".
  Y_EXPECT_OK(JoinExWithArray(separator.get(), values, 2, r.out()));
  EXPECT_EQ("a, ", TextA(r.get()));
  ytest::ExpectNoLastError();
}

// An empty outcome comes back as the one shared empty string, compared by handle, when there are
// no values or when the separator and all values are empty. A single value is the exception, shown
// at the end.
TEST(StringJoinStrings, EmptyResults) {
  HYString empty = SharedEmpty();
  Str e(NewA(""));
  Str separator(NewA("--"));
  HYString empties[] = {e.get(), nullptr};
  Str r;
  // The array may be NULL when the count is 0, because there is no entry to read.
  Y_EXPECT_OK(YStringJoin(separator.get(), nullptr, 0, r.out()));
  EXPECT_EQ(empty, r.get());
  Y_EXPECT_OK(YStringJoin(e.get(), empties, 2, r.out()));
  EXPECT_EQ(empty, r.get());
  Y_EXPECT_OK(YStringConcatArray(empties, 2, r.out()));
  EXPECT_EQ(empty, r.get());
  // A non-empty separator between empty values is the text.
  Y_EXPECT_OK(YStringJoin(separator.get(), empties, 2, r.out()));
  EXPECT_EQ("--", TextA(r.get()));
  // With one value the separator is not used, so the text is empty. The result is then some
  // non-NULL empty string other than the shared one, and callers should test for emptiness by
  // content and not by comparing handles.
  Y_EXPECT_OK(YStringJoin(separator.get(), empties, 1, r.out()));
  ASSERT_NE(nullptr, r.get());
  EXPECT_NE(empty, r.get());
  EXPECT_TRUE(YStringIsNullOrEmpty(r.get()));
  ytest::ExpectNoLastError();
}

// One wide value turns the whole join wide. The char inputs are changed by this: the separator and
// "a" hold a wide form afterwards, although their text is the same.
TEST(StringJoinStrings, WideValueMakesTheSeparatorWide) {
  Str separator(NewA("/"));
  Str a(NewA("a"));
  Str wide(NewW(u"\u4E00"));
  HYString values[] = {a.get(), wide.get()};
  Str r;
  Y_EXPECT_OK(YStringJoin(separator.get(), values, 2, r.out()));
  EXPECT_EQ(u"a/\u4E00", TextW(r.get()));
  EXPECT_FALSE(YStringHasBufferA(r.get()));
  EXPECT_TRUE(YStringHasBufferW(separator.get()));
  EXPECT_TRUE(YStringHasBufferW(a.get()));
  // A wrapped char separator gets its wide form too, freed with its header.
  Y_EXPECT_OK(YStringJoinA(", ", values, 2, r.out()));
  EXPECT_EQ(u"a, \u4E00", TextW(r.get()));
}

// Runs the argument-list forms with handles as values. The result is wide as soon as b takes part,
// even though "b" would fit in char text, since the form a string is stored in decides and not its
// characters.
TEST(StringJoinStrings, ArgumentLists) {
  Str a(NewA("a"));
  Str b(NewW(u"b"));
  Str separator(NewA("|"));
  Str r;
  // The cast gives the NULL entry the handle type that is read from the list. It counts as an
  // empty value, so two separators meet: "a||b".
  Y_EXPECT_OK(YStringJoinMany(separator.get(), r.out(), 3, a.get(), static_cast<HYString>(nullptr), b.get()));
  EXPECT_EQ(u"a||b", TextW(r.get()));
  Y_EXPECT_OK(JoinExWithArgs(separator.get(), r.out(), 2, a.get(), a.get()));
  EXPECT_EQ("a|a", TextA(r.get()));
  Y_EXPECT_OK(YStringJoinManyA(": ", r.out(), 2, a.get(), a.get()));
  EXPECT_EQ("a: a", TextA(r.get()));
  Y_EXPECT_OK(YStringJoinManyW(nullptr, r.out(), 2, a.get(), a.get()));
  EXPECT_EQ("aa", TextA(r.get()));
  Y_EXPECT_OK(YStringConcatMany(r.out(), 3, a.get(), b.get(), a.get()));
  EXPECT_EQ(u"aba", TextW(r.get()));
  Y_EXPECT_OK(JoinArgsA("-", r.out(), 2, a.get(), a.get()));
  EXPECT_EQ("a-a", TextA(r.get()));
  // No values at all is valid for an argument list too, and gives the shared empty string.
  Y_EXPECT_OK(YStringConcatMany(r.out(), 0));
  EXPECT_EQ(SharedEmpty(), r.get());
  ytest::ExpectNoLastError();
}

TEST(StringJoinStrings, Errors) {
  Str separator(NewA(","));
  Str r;
  // Both the count and the array are bad here, and the count is the one reported, so callers see
  // the range error first.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringJoin(separator.get(), nullptr, -1, r.out()));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"count is less than zero", u"count");
  EXPECT_EQ(nullptr, r.get());
  // A NULL array is refused when the count is above 0. With a count of 0 the same NULL is
  // accepted.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringJoin(separator.get(), nullptr, 2, r.out()));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"arhValues is NULL", u"arhValues");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringJoinW(u",", nullptr, 1, r.out()));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"arhValues is NULL", u"arhValues");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringConcatArray(nullptr, 0, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phResultString is NULL", u"phResultString");
  // No values follow the count of -1, so the call has to be refused before the list is read.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, JoinExWithArgs(separator.get(), r.out(), -1));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"count is less than zero", u"count");
  Str wide(NewW(u"\u4E00"));
  Str a(NewA("a"));
  HYString values[] = {a.get(), a.get()};
  // A wide separator makes the join wide, so no char form is needed.
  Y_EXPECT_OK(YStringJoin(wide.get(), values, 2, r.out()));
  EXPECT_EQ(u"a\u4E00a", TextW(r.get()));
  {
    ytest::FailAllocation fail(1);
    EXPECT_EQ(Y_E_OUT_OF_MEMORY, YStringJoin(separator.get(), values, 2, r.out()));
  }
  ycore::ErrorClearLast();
  EXPECT_EQ(nullptr, r.get());
}

// The repeated references let a small amount of memory describe a huge result. If the limit were
// checked after allocating, the test would ask for gigabytes instead of failing at once.
TEST(StringJoinStrings, ResultLimitIsCheckedBeforeAllocating) {
  // 2048 references to one text of 2^20 units measure 2^31 units in all.
  HYString big = nullptr;
  Y_ASSERT_OK(YStringCreateRepeatedA('x', 1 << 20, &big));
  // owner takes over the one reference in big. The vectors below hold the bare handle without
  // references of their own, so owner has to outlive their use.
  Str owner(big);
  std::vector<HYString> values(2048, big);
  Str r;
  EXPECT_EQ(Y_E_OVERFLOW, YStringConcatArray(values.data(), 2048, r.out()));
  ytest::ExpectLastError(Y_E_OVERFLOW, nullptr, nullptr);
  EXPECT_EQ(nullptr, r.get());
  // Exactly INT_MAX units with the separators: 2047 * 2^20 + 511 + 2047 * 512.
  Str tail(NewA(std::string(511, 'y').c_str()));
  // The values alone measure 2146435072 + 511 = 2146435583 units, which is under the limit. The
  // 2047 separators between 2048 values add 1048064 and bring the total to 2147483647, so the join
  // is refused only if separators are counted too.
  std::vector<HYString> fewer(2047, big);
  fewer.push_back(tail.get());
  Str separator(NewA(std::string(512, ',').c_str()));
  EXPECT_EQ(Y_E_OVERFLOW, YStringJoin(separator.get(), fewer.data(), 2048, r.out()));
  ytest::ExpectLastError(Y_E_OVERFLOW, nullptr, nullptr);
  // The failed joins must not leave references behind: owner's is the only one remaining.
  EXPECT_EQ(1, big->refCount);
}

// ---- Lists of NUL-terminated texts ---------------------------------------------------------------

TEST(StringJoinTexts, Arrays) {
  const YAChar* values[] = {"ab", nullptr, "cd"};
  Str r;
  Y_EXPECT_OK(YStringJoinArraysA(", ", values, 3, r.out()));
  EXPECT_EQ("ab, , cd", TextA(r.get()));
  EXPECT_FALSE(YStringHasBufferW(r.get()));
  Y_EXPECT_OK(YStringConcatArrayA(values, 3, r.out()));
  EXPECT_EQ("abcd", TextA(r.get()));
  // Empty and NULL entries are treated alike. Three values need two separators, and both follow
  // the first text because nothing stands between them.
  const YWChar* wide[] = {u"\u4E00", u"", nullptr};
  Y_EXPECT_OK(YStringJoinArraysW(u"+", wide, 3, r.out()));
  EXPECT_EQ(u"\u4E00++", TextW(r.get()));
  EXPECT_FALSE(YStringHasBufferA(r.get()));
  Y_EXPECT_OK(YStringConcatArrayW(wide, 3, r.out()));
  EXPECT_EQ(u"\u4E00", TextW(r.get()));
  const YAChar* empties[] = {"", nullptr};
  Y_EXPECT_OK(YStringConcatArrayA(empties, 2, r.out()));
  EXPECT_EQ(SharedEmpty(), r.get());
  // Two empty values still have one separator between them, so the result is "-" and not the
  // shared empty string that the concatenation above gives.
  Y_EXPECT_OK(YStringJoinArraysA("-", empties, 2, r.out()));
  EXPECT_EQ("-", TextA(r.get()));
  Y_EXPECT_OK(YStringJoinArraysA("-", nullptr, 0, r.out()));
  EXPECT_EQ(SharedEmpty(), r.get());
  ytest::ExpectNoLastError();
}

// The same rules hold when the texts come as arguments: NULL adds nothing, a single value gets no
// separator, and empty texts alone give the shared empty string.
TEST(StringJoinTexts, ArgumentLists) {
  Str r;
  Y_EXPECT_OK(YStringConcatManyA(r.out(), 3, "ab", static_cast<const YAChar*>(nullptr), "cd"));
  EXPECT_EQ("abcd", TextA(r.get()));
  Y_EXPECT_OK(YStringConcatManyW(r.out(), 2, u"x", u"y"));
  EXPECT_EQ(u"xy", TextW(r.get()));
  Y_EXPECT_OK(YStringJoinArraysManyA("/", r.out(), 3, "a", "b", "c"));
  EXPECT_EQ("a/b/c", TextA(r.get()));
  Y_EXPECT_OK(YStringJoinArraysManyW(u"/", r.out(), 1, u"a"));
  EXPECT_EQ(u"a", TextW(r.get()));
  Y_EXPECT_OK(JoinArraysExWithArgsW(u", ", r.out(), 2, u"p", u"q"));
  EXPECT_EQ(u"p, q", TextW(r.get()));
  Y_EXPECT_OK(ConcatArgsA(r.out(), 2, "", ""));
  EXPECT_EQ(SharedEmpty(), r.get());
  ytest::ExpectNoLastError();
}

TEST(StringJoinTexts, Errors) {
  Str r;
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringJoinArraysA(",", nullptr, -1, r.out()));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"count is less than zero", u"count");
  EXPECT_EQ(nullptr, r.get());
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringJoinArraysA(",", nullptr, 2, r.out()));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"arhValues is NULL", u"arhValues");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringConcatArrayW(nullptr, 1, r.out()));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"arhValues is NULL", u"arhValues");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringJoinArraysW(nullptr, nullptr, 0, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phResultString is NULL", u"phResultString");
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringConcatManyA(r.out(), -1));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"count is less than zero", u"count");
  // Separators alone can pass the limit: 2048 of 2^20 units between NULL values.
  std::string separator(1 << 20, '-');
  // 2049 values have 2048 gaps, and 2048 * 2^20 is 2^31 units, one more than INT_MAX. The values
  // themselves add nothing to the length.
  std::vector<const YAChar*> nulls(2049, nullptr);
  EXPECT_EQ(Y_E_OVERFLOW, YStringJoinArraysA(separator.c_str(), nulls.data(), 2049, r.out()));
  ytest::ExpectLastError(Y_E_OVERFLOW, nullptr, nullptr);
  EXPECT_EQ(nullptr, r.get());
  const YAChar* values[] = {"a", "b"};
  // Moves the injected failure from the first allocation to the third. A join that needs fewer
  // allocations than n does not meet the fault and must then deliver the full text; otherwise it
  // must report out of memory and leave r NULL.
  for (YInt32 n = 1; n <= 3; ++n) {
    // Declared outside the inner block so that the result can be checked after the fault has been
    // lifted.
    YResult result = Y_OK;
    {
      ytest::FailAllocation fail(n);
      result = YStringJoinArraysA(",", values, 2, r.out());
    }
    ycore::ErrorClearLast();
    if (Y_SUCCEEDED(result)) {
      EXPECT_EQ("a,b", TextA(r.get()));
      continue;
    }
    EXPECT_EQ(Y_E_OUT_OF_MEMORY, result) << n;
    EXPECT_EQ(nullptr, r.get()) << n;
  }
}

// The argument-list forms refuse a negative count and a NULL result pointer
// as their array forms do, with the same messages.
TEST(StringJoinArgs, ArgumentListFormsCheckCountAndResult) {
  Str r;
  // Brings functions with different parameter orders under one signature. The lambdas in the table
  // capture nothing, which is what allows them to convert to this plain function pointer.
  struct Case {
    const char* name;
    YResult (*call)(HYString* phResultString, YInt32 count, va_list args);
  };
  // The forms that have both an array and a list get a NULL array with Y_TRUE. A NULL array must
  // therefore not be reported as an error when the values come from the list.
  const Case cases[] = {
      {"JoinEx", [](HYString* ph, YInt32 n, va_list a) { return YStringJoinEx(nullptr, nullptr, n, a, Y_TRUE, ph); }},
      {"JoinArgs", [](HYString* ph, YInt32 n, va_list a) { return YStringJoinArgs(nullptr, ph, n, a); }},
      {"JoinArgsA", [](HYString* ph, YInt32 n, va_list a) { return YStringJoinArgsA(",", ph, n, a); }},
      {"JoinArgsW", [](HYString* ph, YInt32 n, va_list a) { return YStringJoinArgsW(u",", ph, n, a); }},
      {"ConcatArgs", [](HYString* ph, YInt32 n, va_list a) { return YStringConcatArgs(ph, n, a); }},
      {"JoinArraysExA",
       [](HYString* ph, YInt32 n, va_list a) { return YStringJoinArraysExA(",", nullptr, n, a, Y_TRUE, ph); }},
      {"JoinArraysExW",
       [](HYString* ph, YInt32 n, va_list a) { return YStringJoinArraysExW(u",", nullptr, n, a, Y_TRUE, ph); }},
      {"JoinArraysArgsA", [](HYString* ph, YInt32 n, va_list a) { return YStringJoinArraysArgsA(",", ph, n, a); }},
      {"JoinArraysArgsW", [](HYString* ph, YInt32 n, va_list a) { return YStringJoinArraysArgsW(u",", ph, n, a); }},
      {"ConcatArgsA", [](HYString* ph, YInt32 n, va_list a) { return YStringConcatArgsA(ph, n, a); }},
      {"ConcatArgsW", [](HYString* ph, YInt32 n, va_list a) { return YStringConcatArgsW(ph, n, a); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // WithArgList supplies the va_list that each form needs. With a count of -1 the call must fail
    // on the count itself and leave r NULL.
    EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE,
              WithArgList([&](va_list a) { return c.call(r.out(), -1, a); }, 0, static_cast<void*>(nullptr)));
    ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"count is less than zero", u"count");
    EXPECT_EQ(nullptr, r.get());
    // The count of 1 is valid and matches the one NULL pointer in the list, so the missing result
    // pointer is the only thing left to refuse.
    EXPECT_EQ(Y_E_ARGUMENT_NULL,
              WithArgList([&](va_list a) { return c.call(nullptr, 1, a); }, 0, static_cast<void*>(nullptr)));
    ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phResultString is NULL", u"phResultString");
  }
}

// The argument-list forms measure their result as the array forms do, before
// allocating: 2048 separators of 2^20 units between 2049 NULL arguments, or
// 2048 references to one string of 2^20 units, pass the limit.  (The text
// concatenations without a separator would count 2 GiB of texts to pass it.)
template <class Call, class V, std::size_t... I>
YResult WithRepeated(Call call, V value, std::index_sequence<I...>) {
  // Expands to one copy of value for each index: with indexes 0, 1 and 2 it is call(value, value,
  // value). The index is discarded, and its cast to void keeps the comma operator from warning
  // about an unused operand.
  return call(((void)I, value)...);
}

// The argument count has to be real here, because a list cannot repeat one entry the way an array
// can. The compiler therefore generates calls with thousands of arguments, all of them the same
// value.
TEST(StringJoinArgs, ArgumentListFormsCheckTheResultLimit) {
  constexpr YInt32 kUnits = 1 << 20;
  // These buffers and big own the texts. The variables a, w and h just borrow them, so the owners
  // have to stay alive until the last case has run.
  const std::string charsA(kUnits, 'x');
  const std::u16string charsW(kUnits, u'x');
  Str big(NewA(charsA.c_str()));
  const YAChar* a = charsA.c_str();
  const YWChar* w = reinterpret_cast<const YWChar*>(charsW.c_str());
  HYString h = big.get();
  // The strings are passed in as parameters because a lambda that captured them could not convert
  // to the function pointer.
  struct Case {
    const char* name;
    YResult (*call)(HYString* ph, HYString h, const YAChar* a, const YWChar* w);
  };
  // A case calls its form with count arguments, each of them value: 2049
  // for the joins, 2048 for the concatenations.
#define Y_LIMIT_CASE(name, count, value, ...)                                    \
  {                                                                              \
    #name, [](HYString* ph, HYString h, const YAChar* a, const YWChar* w) {      \
      (void)h, (void)a, (void)w;                                                 \
      return WithRepeated([&](auto... v) { return __VA_ARGS__; }, value,         \
                          std::make_index_sequence<count>{});                    \
    }                                                                            \
  }
// 2049 NULL values have 2048 gaps, so the separators alone measure 2048 * 2^20 = 2^31 units. The
// call is a variadic macro argument because it contains commas of its own.
#define Y_JOIN_CASE(name, value, ...) Y_LIMIT_CASE(name, 2049, value, __VA_ARGS__)
// Without separators the values must carry the length themselves: 2048 references to a string of
// 2^20 units again make 2^31.
#define Y_CONCAT_CASE(name, value, ...) Y_LIMIT_CASE(name, 2048, value, __VA_ARGS__)
  // In each case v is the generated argument pack, and sizeof...(v) passes its size as the count,
  // so the count and the arguments cannot drift apart. The cast on NULL gives the pack the pointer
  // type that its form reads from the list.
  const Case cases[] = {
      Y_JOIN_CASE(JoinMany, static_cast<HYString>(nullptr), YStringJoinMany(h, ph, sizeof...(v), v...)),
      Y_JOIN_CASE(JoinManyA, static_cast<HYString>(nullptr), YStringJoinManyA(a, ph, sizeof...(v), v...)),
      Y_JOIN_CASE(JoinManyW, static_cast<HYString>(nullptr), YStringJoinManyW(w, ph, sizeof...(v), v...)),
      Y_JOIN_CASE(JoinArraysManyA, static_cast<const YAChar*>(nullptr),
                  YStringJoinArraysManyA(a, ph, sizeof...(v), v...)),
      Y_JOIN_CASE(JoinArraysManyW, static_cast<const YWChar*>(nullptr),
                  YStringJoinArraysManyW(w, ph, sizeof...(v), v...)),
      Y_JOIN_CASE(
          JoinEx, static_cast<HYString>(nullptr),
          WithArgList([&](va_list l) { return YStringJoinEx(h, nullptr, sizeof...(v), l, Y_TRUE, ph); }, 0, v...)),
      Y_JOIN_CASE(JoinArgs, static_cast<HYString>(nullptr),
                  WithArgList([&](va_list l) { return YStringJoinArgs(h, ph, sizeof...(v), l); }, 0, v...)),
      Y_JOIN_CASE(JoinArgsA, static_cast<HYString>(nullptr),
                  WithArgList([&](va_list l) { return YStringJoinArgsA(a, ph, sizeof...(v), l); }, 0, v...)),
      Y_JOIN_CASE(JoinArgsW, static_cast<HYString>(nullptr),
                  WithArgList([&](va_list l) { return YStringJoinArgsW(w, ph, sizeof...(v), l); }, 0, v...)),
      Y_JOIN_CASE(JoinArraysExA, static_cast<const YAChar*>(nullptr),
                  WithArgList([&](va_list l) { return YStringJoinArraysExA(a, nullptr, sizeof...(v), l, Y_TRUE, ph); },
                              0, v...)),
      Y_JOIN_CASE(JoinArraysExW, static_cast<const YWChar*>(nullptr),
                  WithArgList([&](va_list l) { return YStringJoinArraysExW(w, nullptr, sizeof...(v), l, Y_TRUE, ph); },
                              0, v...)),
      Y_JOIN_CASE(JoinArraysArgsA, static_cast<const YAChar*>(nullptr),
                  WithArgList([&](va_list l) { return YStringJoinArraysArgsA(a, ph, sizeof...(v), l); }, 0, v...)),
      Y_JOIN_CASE(JoinArraysArgsW, static_cast<const YWChar*>(nullptr),
                  WithArgList([&](va_list l) { return YStringJoinArraysArgsW(w, ph, sizeof...(v), l); }, 0, v...)),
      Y_CONCAT_CASE(ConcatMany, h, YStringConcatMany(ph, sizeof...(v), v...)),
      Y_CONCAT_CASE(ConcatArgs, h,
                    WithArgList([&](va_list l) { return YStringConcatArgs(ph, sizeof...(v), l); }, 0, v...)),
  };
#undef Y_JOIN_CASE
#undef Y_CONCAT_CASE
#undef Y_LIMIT_CASE
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new Str for each case keeps one case's result from affecting the check of the next.
    Str r;
    EXPECT_EQ(Y_E_OVERFLOW, c.call(r.out(), h, a, w));
    ytest::ExpectLastError(Y_E_OVERFLOW, nullptr, nullptr);
    EXPECT_EQ(nullptr, r.get());
  }
  // The handle served as a separator and as 2048 repeated values, and each call failed. A count
  // above 1 would mean that a failed call had kept a reference.
  EXPECT_EQ(1, h->refCount);
}

}  // namespace
