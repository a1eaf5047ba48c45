// Tests of YString editing and copying out: insert, remove, substring, pad,
// replace, case and trim with their clone and shared-empty results, the form
// each works on, the bounds and length limits, NULL results on failure, and
// the copies into caller buffers and new arrays.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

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

// ---- Inserting ----------------------------------------------------------------------------

TEST(StringEditInsert, MainPaths) {
  // YString handles go through Str, which hands the raw handle out with get() and takes a call's
  // result through out(). The same r is reused for each result.
  Str abc(NewA("abc"));
  Str r;
  // A length of -1 means the value runs to its terminator. Inserting before index 1 splits the
  // source into "a" and "bc", so the result is "a" + "XY" + "bc".
  Y_EXPECT_OK(YStringInsertCharsA(abc.get(), 1, "XY", -1, r.out()));
  EXPECT_EQ("aXYbc", TextA(r.get()));
  // An A call on a string held in char form builds just the char form of the result; no wide
  // buffer is made along the way.
  EXPECT_FALSE(YStringHasBufferW(r.get()));
  // An index equal to the length is still valid and appends. For "abc" that is 3, while 4 is
  // rejected in the Errors test.
  Y_EXPECT_OK(YStringInsertCharsA(abc.get(), 3, "de", 2, r.out()));
  EXPECT_EQ("abcde", TextA(r.get()));
  // The W call decides the form of the result: the source is held as chars, yet the result has a
  // wide buffer and no char buffer.
  Y_EXPECT_OK(YStringInsertCharsW(abc.get(), 0, u"\u4E00", -1, r.out()));
  EXPECT_EQ(u"\u4E00abc", TextW(r.get()));
  EXPECT_FALSE(YStringHasBufferA(r.get()));
  // A NULL handle acts as a string of length 0, so 0 is the one index it accepts.
  Y_EXPECT_OK(YStringInsertCharsA(nullptr, 0, "x", -1, r.out()));
  EXPECT_EQ("x", TextA(r.get()));
  // An empty value gives the same handle.
  Y_EXPECT_OK(YStringInsertCharsA(abc.get(), 1, nullptr, 0, r.out()));
  EXPECT_EQ(abc.get(), r.get());
  // Returning the same handle takes a reference: one count belongs to abc and one to r. Without
  // the second, releasing both would free the string too early.
  EXPECT_EQ(2, abc.get()->refCount);
  Str value(NewW(u"--"));
  // The value is held in wide form here, so the A call has to obtain its char form before
  // inserting.
  Y_EXPECT_OK(YStringInsertStringA(abc.get(), 2, value.get(), r.out()));
  EXPECT_EQ("ab--c", TextA(r.get()));
  // A NULL value string counts as empty, so this too returns the source handle and not a copy.
  Y_EXPECT_OK(YStringInsertStringW(abc.get(), 2, nullptr, r.out()));
  EXPECT_EQ(abc.get(), r.get());
  ytest::ExpectNoLastError();
}

// Several calls carry more than one bad argument on purpose, so the expected error also fixes
// which check runs first. Reordering the checks in the functions would break these lines.
TEST(StringEditInsert, Errors) {
  Str abc(NewA("abc"));
  Str r;
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringInsertCharsA(abc.get(), -1, "x", -1, r.out()));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"index is less than zero", u"index");
  // A failed insert leaves NULL in the result, so a caller never sees an old or half-made handle.
  EXPECT_EQ(nullptr, r.get());
  // Index 4 is past the end of "abc" as well, but the missing result pointer is reported first.
  // The index is compared with the length after that.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringInsertCharsA(abc.get(), 4, "x", -1, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phResultString is NULL", u"phResultString");
  // This error depends on both the index and the string, and it carries no parameter name. The
  // checks on a single argument do name theirs.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringInsertCharsW(abc.get(), 4, u"x", -1, r.out()));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"index is greater than instance length", nullptr);
  EXPECT_EQ(nullptr, r.get());
  // -1 is the one negative length with a meaning, so -2 is the first rejected value.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringInsertCharsA(abc.get(), 0, "x", -2, r.out()));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"valueLength is less than minus one", u"valueLength");
  // A NULL value is accepted with length 0, as in MainPaths, but not when it claims to hold a
  // character.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringInsertCharsA(abc.get(), 0, nullptr, 1, r.out()));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"arValue is NULL", u"arValue");
  // A NULL value would normally return the source unchanged. The index is still checked first, so
  // a bad index is not hidden by an empty value.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringInsertStringA(abc.get(), -1, nullptr, r.out()));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"index is less than zero", u"index");
  EXPECT_EQ(nullptr, r.get());
}

TEST(StringEditInsert, ResultLimitIsCheckedBeforeAllocating) {
  // The claimed length is never read: the total of INT_MAX units fails first.
  Str abc(NewA("abc"));
  Str r;
  const YAChar small[1] = {'x'};
  // 3 + (INT_MAX - 3) is exactly INT_MAX, which still fits an int. The limit is therefore on the
  // result length itself and not just on the sum wrapping round.
  EXPECT_EQ(Y_E_OVERFLOW, YStringInsertCharsA(abc.get(), 0, small, INT_MAX - 3, r.out()));
  ytest::ExpectLastError(Y_E_OVERFLOW, nullptr, nullptr);
  EXPECT_EQ(nullptr, r.get());
}

TEST(StringEditInsert, OutOfMemoryGivesNull) {
  Str abc(NewA("abc"));
  Str r;
  {
    // The first allocation of the call is the buffer for the new text. The inner scope ends the
    // forced failure before the checks below run.
    ytest::FailAllocation fail(1);
    EXPECT_EQ(Y_E_OUT_OF_MEMORY, YStringInsertCharsA(abc.get(), 0, "x", -1, r.out()));
  }
  // The error is cleared so that it cannot reach the next step or a later test.
  ycore::ErrorClearLast();
  EXPECT_EQ(nullptr, r.get());
  {
    ytest::FailAllocation fail(2);  // the new string's header, after its buffer
    EXPECT_EQ(Y_E_OUT_OF_MEMORY, YStringInsertCharsA(abc.get(), 0, "x", -1, r.out()));
  }
  ycore::ErrorClearLast();
  EXPECT_EQ(nullptr, r.get());
}

// ---- Removing and cutting -------------------------------------------------------------------

struct CutCase {
  // Printed when a row fails, since the whole table runs inside one test.
  const char* name;
  int op;  // 0 RemoveRange, 1 RemoveFrom, 2 SubstringRange, 3 SubstringFrom
  YInt32 start;
  // Read for ops 0 and 2 alone; the rows for ops 1 and 3 put 0 here as filler.
  YInt32 count;
  const char* expected;  // NULL: the same handle; "": the shared empty string
};

// Each row applies to "abcde". "remove middle" drops 2 characters from index 1, "bc", and leaves
// "ade". A start of 5, the length, is valid: removing from there changes nothing and gives the
// same handle, while the substring from there is empty.
const CutCase kCutCases[] = {
    {"remove middle", 0, 1, 2, "ade"},        {"remove tail", 0, 3, 2, "abc"},
    {"remove nothing", 0, 2, 0, nullptr},     {"remove all", 0, 0, 5, ""},
    {"remove from middle", 1, 2, 0, "ab"},    {"remove from the end", 1, 5, 0, nullptr},
    {"remove from the start", 1, 0, 0, ""},   {"substring middle", 2, 1, 3, "bcd"},
    {"substring whole", 2, 0, 5, nullptr},    {"substring empty", 2, 2, 0, ""},
    {"substring from middle", 3, 3, 0, "de"}, {"substring from the start", 3, 0, 0, nullptr},
    {"substring from the end", 3, 5, 0, ""},
};

// Lets one table drive eight functions: op picks the operation and wide picks its A or W version.
// The two "From" operations ignore count, and any op other than 0, 1 or 2 means SubstringFrom.
YResult RunCut(int op, HYString h, YInt32 start, YInt32 count, HYString* ph, bool wide) {
  switch (op) {
    case 0:
      return wide ? YStringRemoveRangeW(h, start, count, ph) : YStringRemoveRangeA(h, start, count, ph);
    case 1:
      return wide ? YStringRemoveFromW(h, start, ph) : YStringRemoveFromA(h, start, ph);
    case 2:
      return wide ? YStringSubstringRangeW(h, start, count, ph) : YStringSubstringRangeA(h, start, count, ph);
    default:
      return wide ? YStringSubstringFromW(h, start, ph) : YStringSubstringFromA(h, start, ph);
  }
}

TEST(StringEditCut, Table) {
  // One source serves every row in both forms, so a call that altered its text would make later
  // rows fail.
  Str text(NewA("abcde"));
  // Empty results are compared by handle and not by text, because a newly made empty string would
  // also read as "".
  HYString empty = SharedEmpty();
  for (bool wide : {false, true}) {
    for (const CutCase& c : kCutCases) {
      Str r;
      Y_EXPECT_OK(RunCut(c.op, text.get(), c.start, c.count, r.out(), wide)) << c.name;
      // NULL has to be tested before expected[0] is read, since it marks the rows that return the
      // source itself.
      if (c.expected == nullptr) {
        EXPECT_EQ(text.get(), r.get()) << c.name;
      } else if (c.expected[0] == 0) {
        EXPECT_EQ(empty, r.get()) << c.name;
      } else {
        EXPECT_NE(text.get(), r.get()) << c.name;
        EXPECT_EQ(c.expected, TextA(r.get())) << c.name;
        // The result has a wide buffer exactly when the W function made it. This holds for the A
        // pass even after earlier rows, because that pass runs first.
        EXPECT_EQ(wide, YStringHasBufferW(r.get()) != 0) << c.name;
      }
    }
  }
  ytest::ExpectNoLastError();
}

// A NULL string has length 0, so start 0 with count 0 covers all of it. The result is then the
// source itself, NULL, and not the shared empty string.
TEST(StringEditCut, NullString) {
  Str r;
  Y_EXPECT_OK(YStringSubstringRangeA(nullptr, 0, 0, r.out()));
  EXPECT_EQ(nullptr, r.get());
  Y_EXPECT_OK(YStringRemoveFromW(nullptr, 0, r.out()));
  EXPECT_EQ(nullptr, r.get());
  Y_EXPECT_OK(YStringRemoveRangeA(nullptr, 0, 0, r.out()));
  EXPECT_EQ(nullptr, r.get());
  // 1 is already beyond the length 0 of a NULL string, so the ordinary range error applies.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringSubstringFromA(nullptr, 1, r.out()));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"startIndex is greater than instance length", nullptr);
}

TEST(StringEditCut, Errors) {
  Str text(NewA("abc"));
  Str r;
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringRemoveRangeA(text.get(), -1, 1, r.out()));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"startIndex is less than zero", u"startIndex");
  EXPECT_EQ(nullptr, r.get());
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringRemoveRangeA(text.get(), 0, -1, r.out()));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"count is less than zero", u"count");
  // The count of 9 is too large for "abc", but the missing result pointer is reported before the
  // range is compared with the length.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringRemoveRangeW(text.get(), 0, 9, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phResultString is NULL", u"phResultString");
  // INT_MAX + 1 does not fit an int. The sum is checked for overflow before it is compared with
  // the length; otherwise it could wrap to a negative number and pass as in range.
  EXPECT_EQ(Y_E_OVERFLOW, YStringRemoveRangeA(text.get(), INT_MAX, 1, r.out()));
  ytest::ExpectLastError(Y_E_OVERFLOW, nullptr, nullptr);
  // 2 + 2 = 4 is one more than the length 3. A range that is too long is an error and is not
  // shortened to fit.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringRemoveRangeA(text.get(), 2, 2, r.out()));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"startIndex plus length is greater than instance length", nullptr);
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringRemoveFromA(text.get(), -1, r.out()));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"startIndex is less than zero", u"startIndex");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringRemoveFromA(text.get(), 0, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phResultString is NULL", u"phResultString");
  // 4 is the first bad start for a string of 3, because a start equal to the length is allowed.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringRemoveFromW(text.get(), 4, r.out()));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"startIndex is greater than instance length", nullptr);
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringSubstringRangeA(text.get(), -1, 1, r.out()));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"startIndex is less than zero", u"startIndex");
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringSubstringRangeA(text.get(), 0, -1, r.out()));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"length is less than zero", u"length");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringSubstringRangeA(text.get(), 0, 1, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phResultString is NULL", u"phResultString");
  // 1 + INT_MAX overflows in the same way as for removal, here through a large length and a small
  // start.
  EXPECT_EQ(Y_E_OVERFLOW, YStringSubstringRangeW(text.get(), 1, INT_MAX, r.out()));
  ytest::ExpectLastError(Y_E_OVERFLOW, nullptr, nullptr);
  // Start 3 alone would be valid with length 0; one more character takes the range past the end.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringSubstringRangeA(text.get(), 3, 1, r.out()));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"startIndex plus length is greater than instance length", nullptr);
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringSubstringFromW(text.get(), -1, r.out()));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"startIndex is less than zero", u"startIndex");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringSubstringFromA(text.get(), 0, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phResultString is NULL", u"phResultString");
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringSubstringFromA(text.get(), 4, r.out()));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"startIndex is greater than instance length", nullptr);
  EXPECT_EQ(nullptr, r.get());
}

// The source holds U+4E00, for which the char form cannot be made. The A call fails even though
// the range asked for is just "a", so the form is needed for the whole string and not for the part
// being cut.
TEST(StringEditCut, MissingFormThatCannotBeMade) {
  Str wide(NewW(u"a\u4E00"));
  Str r;
  EXPECT_TRUE(Y_FAILED(YStringSubstringRangeA(wide.get(), 0, 1, r.out())));
  ycore::ErrorClearLast();
  EXPECT_EQ(nullptr, r.get());
  // The failed conversion leaves the source usable: its wide form still gives the second
  // character.
  Y_EXPECT_OK(YStringSubstringRangeW(wide.get(), 1, 1, r.out()));
  EXPECT_EQ(u"\u4E00", TextW(r.get()));
}

// ---- Padding -------------------------------------------------------------------------------------

TEST(StringEditPad, MainPaths) {
  Str text(NewA("42"));
  Str r;
  // The width is the total length of the result and not the number of characters added: 5 - 2 = 3
  // zeros go in front of "42".
  Y_EXPECT_OK(YStringPadLeftA(text.get(), 5, '0', r.out()));
  EXPECT_EQ("00042", TextA(r.get()));
  Y_EXPECT_OK(YStringPadRightA(text.get(), 4, '.', r.out()));
  EXPECT_EQ("42..", TextA(r.get()));
  Y_EXPECT_OK(YStringPadLeftSpacesW(text.get(), 3, r.out()));
  EXPECT_EQ(u" 42", TextW(r.get()));
  Y_EXPECT_OK(YStringPadRightSpacesA(text.get(), 3, r.out()));
  EXPECT_EQ("42 ", TextA(r.get()));
  // Padding a NULL string gives the padding alone, so the side picked by the flag cannot be seen
  // in this result.
  Y_EXPECT_OK(YStringPadW(nullptr, 2, u'\u4E00', Y_TRUE, r.out()));
  EXPECT_EQ(u"\u4E00\u4E00", TextW(r.get()));
  // Widths up to the current length of 2 return the same handle. Padding never cuts a string down.
  for (YInt32 width : {0, 1, 2}) {
    Y_EXPECT_OK(YStringPadLeftA(text.get(), width, '0', r.out()));
    EXPECT_EQ(text.get(), r.get());
  }
  // Width 0 is already met by a NULL string, so NULL comes back and no empty string is made.
  Y_EXPECT_OK(YStringPadRightW(nullptr, 0, u'x', r.out()));
  EXPECT_EQ(nullptr, r.get());
  ytest::ExpectNoLastError();
}

TEST(StringEditPad, Errors) {
  Str text(NewA("42"));
  Str r;
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringPadA(text.get(), -1, ' ', Y_TRUE, r.out()));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"totalWidth is less than zero", u"totalWidth");
  EXPECT_EQ(nullptr, r.get());
  // Width 1 is below the length and would return the source, yet the result pointer is still
  // checked first.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringPadLeftSpacesA(text.get(), 1, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phResultString is NULL", u"phResultString");
  // The width limit fails before anything is allocated.
  EXPECT_EQ(Y_E_OVERFLOW, YStringPadRightW(text.get(), INT_MAX, u' ', r.out()));
  ytest::ExpectLastError(Y_E_OVERFLOW, nullptr, nullptr);
  EXPECT_EQ(nullptr, r.get());
}

// ---- Replacing and case ---------------------------------------------------------------------------

TEST(StringEditReplaceChar, MainPaths) {
  Str text(NewA("a-b-c"));
  Str r;
  Y_EXPECT_OK(YStringReplaceCharA(text.get(), '-', '+', r.out()));
  EXPECT_EQ("a+b+c", TextA(r.get()));
  // Replacement writes to a new string. Other holders of the source handle must not see their text
  // change.
  EXPECT_EQ("a-b-c", TextA(text.get()));
  // A W call can put in a character that the char form could not hold, because the result is wide.
  Y_EXPECT_OK(YStringReplaceCharW(text.get(), u'-', u'\u4E00', r.out()));
  EXPECT_EQ(u"a\u4E00b\u4E00c", TextW(r.get()));
  // No 'x' occurs in the text, so no new string is made.
  Y_EXPECT_OK(YStringReplaceCharA(text.get(), 'x', 'y', r.out()));
  EXPECT_EQ(text.get(), r.get());
  // '-' does occur, but replacing it with itself changes nothing and also returns the source.
  Y_EXPECT_OK(YStringReplaceCharA(text.get(), '-', '-', r.out()));
  EXPECT_EQ(text.get(), r.get());
  Y_EXPECT_OK(YStringReplaceCharW(nullptr, u'a', u'b', r.out()));
  EXPECT_EQ(nullptr, r.get());
  // Equal characters need no work, but that shortcut must not skip the check of the result
  // pointer. The next call covers the path with different characters.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringReplaceCharA(text.get(), 'a', 'a', nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phResultString is NULL", u"phResultString");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringReplaceCharA(text.get(), 'a', 'b', nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phResultString is NULL", u"phResultString");
}

struct ReplaceCase {
  const char* text;
  const char* oldValue;
  const char* newValue;
  const char* expected;  // NULL: the same handle
};

// Matches are taken from left to right and do not overlap: in "aaa" the "aa" at 0 is replaced, the
// search goes on at 2, and the single "a" left gives "ba". Inserted text is not searched again, or
// "ab" to "abab" would never end. Rows with a longer, shorter or empty new value cover growing and
// shrinking results.
const ReplaceCase kReplaceCases[] = {
    {"aaa", "aa", "b", "ba"},
    {"one two one", "one", "1", "1 two 1"},
    {"one two one", "one", "", " two "},
    {"abc", "abc", "", ""},
    {"abc", "x", "y", nullptr},
    {"abc", "abcd", "y", nullptr},
    {"xaxbx", "x", "--", "--a--b--"},
    {"abab", "ab", "abab", "abababab"},
};

// Copies each char into one 16-bit unit without decoding. This is right for the ASCII text of the
// table; a byte above 0x7F could be sign-extended where char is signed.
std::u16string Widen(const char* text) { return std::u16string(text, text + std::char_traits<char>::length(text)); }

TEST(StringEditReplaceChars, Table) {
  for (const ReplaceCase& c : kReplaceCases) {
    Str text(NewA(c.text));
    Str r;
    Y_EXPECT_OK(YStringReplaceCharsA(text.get(), c.oldValue, -1, c.newValue, -1, r.out())) << c.text;
    if (c.expected == nullptr) {
      // With no match, even a value longer than the text, the source handle is returned.
      EXPECT_EQ(text.get(), r.get()) << c.text;
    } else {
      EXPECT_EQ(c.expected, TextA(r.get())) << c.text;
      EXPECT_FALSE(YStringHasBufferW(r.get()));
    }
    // The second half of each row starts from a string held in wide form, so the W function works
    // on the form already there.
    Str wide(NewW(Widen(c.text).c_str()));
    std::u16string oldValue = Widen(c.oldValue);
    std::u16string newValue = Widen(c.newValue);
    // The old value is passed with its exact length and the new one with -1, so both ways of
    // giving a length are used.
    Y_EXPECT_OK(YStringReplaceCharsW(wide.get(), oldValue.c_str(), static_cast<YInt32>(oldValue.size()),
                                         newValue.c_str(), -1, r.out()))
        << c.text;
    if (c.expected == nullptr) {
      EXPECT_EQ(wide.get(), r.get()) << c.text;
    } else {
      EXPECT_EQ(Widen(c.expected), TextW(r.get())) << c.text;
    }
  }
  ytest::ExpectNoLastError();
}

TEST(StringEditReplaceChars, Errors) {
  Str text(NewA("abc"));
  // A raw handle with a marker value is used here because these functions leave the result
  // unwritten on failure, unlike insert and the cutting functions, which set it to NULL.
  HYString r = Str::Marker();
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YStringReplaceCharsA(text.get(), "", -1, "x", -1, &r));
  ytest::ExpectLastError(Y_E_INVALID_ARGUMENT, u"oldValue is empty", nullptr);
  EXPECT_EQ(Str::Marker(), r);  // left unwritten
  // The bad length belongs to the old value, but the error says "valueLength", and a bad new value
  // is reported as "arValue". The message alone does not tell which of the two was wrong.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringReplaceCharsW(text.get(), u"a", -2, u"x", -1, &r));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"valueLength is less than minus one", u"valueLength");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringReplaceCharsA(text.get(), "a", -1, nullptr, 1, &r));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"arValue is NULL", u"arValue");
  // A NULL new value of length 0 is valid and means deletion, so the missing result pointer is
  // what remains to report.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringReplaceCharsA(text.get(), "a", -1, nullptr, 0, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phResultString is NULL", u"phResultString");
  EXPECT_EQ(Str::Marker(), r);
  // An empty string is returned as it is.
  Y_EXPECT_OK(YStringReplaceCharsA(nullptr, "a", -1, "b", -1, &r));
  EXPECT_EQ(nullptr, r);
  {
    ytest::FailAllocation fail(1);
    // The successful call above stored NULL, so the marker is put back before testing that running
    // out of memory also leaves the result alone.
    r = Str::Marker();
    EXPECT_EQ(Y_E_OUT_OF_MEMORY, YStringReplaceCharsA(text.get(), "b", -1, "x", -1, &r));
  }
  ycore::ErrorClearLast();
  EXPECT_EQ(Str::Marker(), r);
}

TEST(StringEditReplace, Strings) {
  Str text(NewA("a.b.c"));
  // The old value is wide and the new one is char, so the form of the source, and not of the
  // arguments, has to decide which form is used.
  Str dot(NewW(u"."));
  Str sep(NewA("::"));
  Str r;
  Y_EXPECT_OK(YStringReplace(text.get(), dot.get(), sep.get(), r.out()));
  EXPECT_EQ("a::b::c", TextA(r.get()));
  EXPECT_FALSE(YStringHasBufferW(r.get()));  // hString holds no wide form: char forms
  // A NULL new value counts as empty and deletes each match.
  Y_EXPECT_OK(YStringReplace(text.get(), dot.get(), nullptr, r.out()));
  EXPECT_EQ("abc", TextA(r.get()));
  Str wide(NewW(u"x.y"));
  Y_EXPECT_OK(YStringReplace(wide.get(), dot.get(), sep.get(), r.out()));
  EXPECT_EQ(u"x::y", TextW(r.get()));
  EXPECT_FALSE(YStringHasBufferA(r.get()));
  // The wide form made for the replacement is kept in the argument string, so sep now holds both
  // forms. Its text is unchanged, but a later check of its buffers would see the difference.
  EXPECT_TRUE(YStringHasBufferW(sep.get()));
  Str empty(NewA(""));
  Y_EXPECT_OK(YStringReplace(empty.get(), dot.get(), sep.get(), r.out()));
  // An empty source returns its own handle, not the shared empty string.
  EXPECT_EQ(empty.get(), r.get());
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YStringReplace(text.get(), empty.get(), sep.get(), r.out()));
  ytest::ExpectLastError(Y_E_INVALID_ARGUMENT, u"hOldValue is NULL or an empty string", u"hOldValue");
  // Unlike YStringReplaceCharsA and YStringReplaceCharsW, this function sets the result to NULL
  // when it fails.
  EXPECT_EQ(nullptr, r.get());
  // Both the old value and the result pointer are missing; the old value is checked first.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YStringReplace(text.get(), nullptr, sep.get(), nullptr));
  ytest::ExpectLastError(Y_E_INVALID_ARGUMENT, u"hOldValue is NULL or an empty string", u"hOldValue");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringReplace(text.get(), dot.get(), sep.get(), nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phResultString is NULL", u"phResultString");
}

TEST(StringEditCase, MapsAsciiOnlyInTheHeldForm) {
  // The byte 0xE9 lies outside ASCII and must come through both mappings unchanged. The '!' also
  // ends the hex escape, which would otherwise take in a following hex digit.
  Str text(NewA("Hello \xE9!"));
  Str r;
  Y_EXPECT_OK(YStringToUpper(text.get(), r.out()));
  EXPECT_EQ("HELLO \xE9!", TextA(r.get()));
  EXPECT_FALSE(YStringHasBufferW(r.get()));
  Y_EXPECT_OK(YStringToLower(text.get(), r.out()));
  EXPECT_EQ("hello \xE9!", TextA(r.get()));
  // U+00C9 and U+0410 are capital letters with lower-case partners, yet both stay as they are, so
  // the wide form follows the same ASCII rule.
  Str wide(NewW(u"Abc\u00C9\u0410"));
  Y_EXPECT_OK(YStringToLower(wide.get(), r.out()));
  EXPECT_EQ(u"abc\u00C9\u0410", TextW(r.get()));
  EXPECT_FALSE(YStringHasBufferA(r.get()));
  // Digits and spaces have no case, so nothing here needs changing and the same handle comes back
  // with one more reference.
  Str upper(NewA("ABC 1"));
  Y_EXPECT_OK(YStringToUpper(upper.get(), r.out()));
  EXPECT_EQ(upper.get(), r.get());
  EXPECT_EQ(2, upper.get()->refCount);
  Y_EXPECT_OK(YStringToLower(nullptr, r.out()));
  EXPECT_EQ(nullptr, r.get());
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringToUpper(text.get(), nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phResultString is NULL", u"phResultString");
}

// ---- Trimming --------------------------------------------------------------------------------------

struct TrimCase {
  // The same text goes through three trims, and each has its own expected result because one side
  // may have nothing to remove.
  const char* text;
  const char* both;  // NULL: the same handle; "": the shared empty string
  const char* start;
  const char* end;
};

// White space inside the text stays, as in "ab c". A text of white space alone becomes empty
// whichever side is trimmed, and a side with nothing to trim gives the source handle, as for the
// start of "x ".
const TrimCase kTrimCases[] = {
    {"  ab c \t\r\n", "ab c", "ab c \t\r\n", "  ab c"},
    {"abc", nullptr, nullptr, nullptr},
    {"   ", "", "", ""},
    {" ", "", "", ""},
    {"x ", "x", nullptr, "x"},
    {" x", "x", "x", nullptr},
    {"\xA0x\xA0", nullptr, nullptr, nullptr},  // 0xA0 is no char white space
};

// Checks one of three outcomes: the source handle itself, the shared empty handle, or a string
// with the expected text. The first two compare handles, so an equal copy would fail.
void ExpectTrimmed(HYString source, HYString result, const char* expected, const char* what) {
  if (expected == nullptr) {
    EXPECT_EQ(source, result) << what;
  } else if (expected[0] == 0) {
    EXPECT_EQ(SharedEmpty(), result) << what;
  } else {
    EXPECT_EQ(expected, TextA(result)) << what;
  }
}

TEST(StringEditTrim, WhiteSpaceTable) {
  for (const TrimCase& c : kTrimCases) {
    Str text(NewA(c.text));
    Str r;
    Y_EXPECT_OK(YStringTrim(text.get(), r.out()));
    ExpectTrimmed(text.get(), r.get(), c.both, c.text);
    Y_EXPECT_OK(YStringTrimStart(text.get(), r.out()));
    ExpectTrimmed(text.get(), r.get(), c.start, c.text);
    Y_EXPECT_OK(YStringTrimEnd(text.get(), r.out()));
    ExpectTrimmed(text.get(), r.get(), c.end, c.text);
    // With both sides switched off nothing is trimmed, even from a text that is all white space.
    Y_EXPECT_OK(YStringTrimEx(text.get(), Y_FALSE, Y_FALSE, r.out()));
    EXPECT_EQ(text.get(), r.get());
  }
  ytest::ExpectNoLastError();
}

TEST(StringEditTrim, WideFormUsesWideWhiteSpace) {
  // U+00A0 is trimmed from the wide form, while the table above keeps the byte 0xA0 in the char
  // form. The result of a trim thus depends on the form the string holds.
  Str wide(NewW(u"\u00A0 x\u00A0"));
  Str r;
  Y_EXPECT_OK(YStringTrim(wide.get(), r.out()));
  EXPECT_EQ(u"x", TextW(r.get()));
  EXPECT_FALSE(YStringHasBufferA(r.get()));
  Y_EXPECT_OK(YStringTrim(nullptr, r.out()));
  EXPECT_EQ(nullptr, r.get());
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringTrimEx(wide.get(), Y_TRUE, Y_TRUE, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phResultString is NULL", u"phResultString");
}

TEST(StringEditTrim, CharSets) {
  Str text(NewA("xxaxbyx"));
  Str r;
  // The characters are a set and not a sequence: "xx" goes from the start and "yx" from the end,
  // leaving "axb". The inner 'x' stays because trimming stops at the first character outside the
  // set.
  Y_EXPECT_OK(YStringTrimCharsA(text.get(), "xy", 2, r.out()));
  EXPECT_EQ("axb", TextA(r.get()));
  Y_EXPECT_OK(YStringTrimStartCharsA(text.get(), "x", 1, r.out()));
  EXPECT_EQ("axbyx", TextA(r.get()));
  Y_EXPECT_OK(YStringTrimEndCharsW(text.get(), u"xy", 2, r.out()));
  EXPECT_EQ(u"xxaxb", TextW(r.get()));
  // Every character is in the set, so trimming uses up the text and gives the shared empty string.
  Y_EXPECT_OK(YStringTrimCharsExA(text.get(), "xyab", 4, Y_TRUE, Y_TRUE, r.out()));
  EXPECT_EQ(SharedEmpty(), r.get());
  Y_EXPECT_OK(YStringTrimStartCharsA(text.get(), "xyab", 4, r.out()));
  EXPECT_EQ(SharedEmpty(), r.get());
  Y_EXPECT_OK(YStringTrimCharsA(text.get(), "q", 1, r.out()));
  EXPECT_EQ(text.get(), r.get());
  Y_EXPECT_OK(YStringTrimCharsA(text.get(), nullptr, 0, r.out()));
  EXPECT_EQ(text.get(), r.get());
  // Here -1 does not mean "up to the terminator", as it does for insert and replace. The text
  // starts with 'x' and nothing is trimmed.
  Y_EXPECT_OK(YStringTrimCharsW(text.get(), u"x", -1, r.out()));
  EXPECT_EQ(text.get(), r.get());
  Y_EXPECT_OK(YStringTrimCharsA(nullptr, "x", 1, r.out()));
  EXPECT_EQ(nullptr, r.get());
  ytest::ExpectNoLastError();
  // A NULL set is fine with length 0 but not when it claims a character.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringTrimCharsA(text.get(), nullptr, 1, r.out()));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"arTrimChars is NULL", u"arTrimChars");
  EXPECT_EQ(nullptr, r.get());
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringTrimCharsExW(text.get(), u"x", 1, Y_TRUE, Y_FALSE, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phResultString is NULL", u"phResultString");
}

// ---- Copying out -------------------------------------------------------------------------------------

TEST(StringEditCopy, CopyChars) {
  Str text(NewA("hello"));
  // The '#' filling shows which elements a copy has written.
  YAChar buffer[8] = {'#', '#', '#', '#', '#', '#', '#', '#'};
  // Takes 3 characters from index 1 and adds a terminator, so elements 0 to 3 are written and
  // element 4 keeps its '#'.
  Y_EXPECT_OK(YStringCopyCharsA(text.get(), 1, buffer, 8, Y_TRUE, 3));
  EXPECT_EQ(std::string("ell"), std::string(buffer));
  EXPECT_EQ('#', buffer[4]);
  // Without a terminator, exactly 2 elements are enough and element 2 keeps the 'l' of the copy
  // before.
  Y_EXPECT_OK(YStringCopyCharsA(text.get(), 0, buffer, 2, Y_FALSE, 2));
  EXPECT_EQ('h', buffer[0]);
  EXPECT_EQ('e', buffer[1]);
  EXPECT_EQ('l', buffer[2]);
  // The room needed is what is written, whatever sourceIndex is.
  Y_EXPECT_OK(YStringCopyCharsA(text.get(), 3, buffer, 3, Y_TRUE, 2));
  EXPECT_EQ(std::string("lo"), std::string(buffer));
  YWChar wide[4] = {};
  Y_EXPECT_OK(YStringCopyCharsW(text.get(), 4, wide, 2, Y_TRUE, 1));
  EXPECT_EQ(std::u16string(u"o"), std::u16string(wide));
  // Copying nothing is allowed with a NULL string and a NULL buffer.
  Y_EXPECT_OK(YStringCopyCharsA(nullptr, 0, nullptr, 0, Y_FALSE, 0));
  ytest::ExpectNoLastError();
}

TEST(StringEditCopy, CopyCharsErrors) {
  Str text(NewA("hello"));
  YAChar buffer[8] = {};
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringCopyCharsA(text.get(), -1, buffer, 8, Y_FALSE, 1));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"sourceIndex is less than zero", u"sourceIndex");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringCopyCharsA(text.get(), 0, nullptr, 8, Y_FALSE, 1));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"arValue is NULL", u"arValue");
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringCopyCharsA(text.get(), 0, buffer, -1, Y_FALSE, 1));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"valueLength is less than zero", u"valueLength");
  // The NULL buffer of size 0 is not what gets reported; the negative count is.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringCopyCharsW(text.get(), 0, nullptr, 0, Y_FALSE, -1));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"count is less than zero", u"count");
  // 3 + 3 = 6 is past the length 5, even though the buffer has room enough.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YStringCopyCharsA(text.get(), 3, buffer, 8, Y_FALSE, 3));
  ytest::ExpectLastError(Y_E_INVALID_ARGUMENT, u"sourceIndex plus count is greater than length of the YString",
                         nullptr);
  // INT_MAX + 1 does not fit an int, yet this gives the ordinary range error and not the overflow
  // error of the cutting functions. The comparison must not rely on a sum that wraps.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YStringCopyCharsA(text.get(), INT_MAX, buffer, 8, Y_FALSE, 1));
  ytest::ExpectLastError(Y_E_INVALID_ARGUMENT, u"sourceIndex plus count is greater than length of the YString",
                         nullptr);
  // The terminator needs a place of its own: 3 characters take 4 elements. The next call drops the
  // terminator and fails with 2 elements for 3 characters.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YStringCopyCharsA(text.get(), 0, buffer, 3, Y_TRUE, 3));
  ytest::ExpectLastError(Y_E_INVALID_ARGUMENT, u"valueLength is insufficient", u"valueLength");
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YStringCopyCharsA(text.get(), 0, buffer, 2, Y_FALSE, 3));
  ytest::ExpectLastError(Y_E_INVALID_ARGUMENT, u"valueLength is insufficient", u"valueLength");
}

TEST(StringEditCopy, CopyTo) {
  Str text(NewA("abc"));
  YAChar buffer[5] = {'#', '#', '#', '#', '#'};
  // YStringCopyToA copies the whole string with its terminator, so "abc" needs 4 elements. With 3
  // it fails and writes nothing, not even a part.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YStringCopyToA(text.get(), buffer, 3));
  ytest::ExpectLastError(Y_E_INVALID_ARGUMENT, u"valueSize is insufficient", u"valueSize");
  EXPECT_EQ('#', buffer[0]);
  // The return value is the length without the terminator on success and an error code on failure.
  EXPECT_EQ(3, YStringCopyToA(text.get(), buffer, 4));
  EXPECT_EQ(std::string("abc"), std::string(buffer));
  EXPECT_EQ('#', buffer[4]);
  // A NULL buffer of size 0 asks for the length alone, so a caller can size its buffer first.
  EXPECT_EQ(3, YStringCopyToA(text.get(), nullptr, 0));
  YWChar wide[2] = {u'#', u'#'};
  // An empty text still needs one element for the terminator, and just that element is written.
  EXPECT_EQ(0, YStringCopyToW(nullptr, wide, 1));
  EXPECT_EQ(0, wide[0]);
  // A real buffer of size 0 is an error, unlike the NULL buffer above, because the terminator does
  // not fit.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YStringCopyToW(nullptr, wide, 0));
  ytest::ExpectLastError(Y_E_INVALID_ARGUMENT, u"valueSize is insufficient", u"valueSize");
}

TEST(StringEditCopy, ToArray) {
  Str text(NewA("abc"));
  YAChar* values = nullptr;
  YInt32 length = -1;
  // The length is both returned and stored, and neither counts the terminator asked for by the
  // flag.
  EXPECT_EQ(3, YStringToArrayA(text.get(), Y_TRUE, &values, &length));
  EXPECT_EQ(3, length);
  EXPECT_EQ(std::string("abc"), std::string(values));
  // The array belongs to the caller, who has to free it with YMemoryFree before the pointer is
  // used for another result.
  YMemoryFree(values);
  YWChar* wide = nullptr;
  // No terminator is asked for, so the text below is read with an explicit length of 3. The length
  // pointer may be NULL.
  EXPECT_EQ(3, YStringToArrayW(text.get(), Y_FALSE, &wide, nullptr));
  EXPECT_EQ(std::u16string(u"abc"), std::u16string(wide, 3));
  YMemoryFree(wide);
  Y_EXPECT_OK(YStringToArrayRangeA(text.get(), Y_TRUE, 1, 2, &values, &length));
  EXPECT_EQ(2, length);
  EXPECT_EQ(std::string("bc"), std::string(values));
  YMemoryFree(values);
  // A NULL string still gives an allocated array holding the terminator, which has to be freed
  // like the others.
  EXPECT_EQ(0, YStringToArrayW(nullptr, Y_TRUE, &wide, &length));
  EXPECT_EQ(0, length);
  EXPECT_EQ(0, wide[0]);
  YMemoryFree(wide);
  ytest::ExpectNoLastError();
}

TEST(StringEditCopy, ToArrayErrors) {
  Str text(NewA("abc"));
  // A made-up address that is never read. It shows whether a failing call resets the pointer,
  // which a starting value of NULL would hide.
  YAChar* values = reinterpret_cast<YAChar*>(static_cast<uintptr_t>(0x1000));
  YInt32 length = 7;
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringToArrayA(text.get(), Y_TRUE, nullptr, &length));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"parValues is NULL", u"parValues");
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringToArrayRangeA(text.get(), Y_TRUE, -1, 1, &values, &length));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"startIndex is less than zero", u"startIndex");
  EXPECT_EQ(nullptr, values);
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringToArrayRangeA(text.get(), Y_TRUE, 0, -1, &values, &length));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"length is less than zero", u"length");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringToArrayRangeW(text.get(), Y_TRUE, 0, 1, nullptr, &length));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"parValues is NULL", u"parValues");
  // 2 + INT_MAX overflows, and this is found before the range is compared with the length.
  EXPECT_EQ(Y_E_OVERFLOW, YStringToArrayRangeA(text.get(), Y_TRUE, 2, INT_MAX, &values, &length));
  ytest::ExpectLastError(Y_E_OVERFLOW, nullptr, nullptr);
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringToArrayRangeA(text.get(), Y_TRUE, 2, 2, &values, &length));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"startIndex plus length is greater than instance length", nullptr);
  // Failures set the array pointer to NULL but leave the length alone, so a caller must not rely
  // on the length after an error.
  EXPECT_EQ(7, length);
  {
    ytest::FailAllocation fail(1);
    // The earlier failures have already set the pointer to NULL, so it is given the made-up
    // address again to prove that this failure clears it too.
    values = reinterpret_cast<YAChar*>(static_cast<uintptr_t>(0x1000));
    EXPECT_EQ(Y_E_OUT_OF_MEMORY, YStringToArrayA(text.get(), Y_TRUE, &values, &length));
  }
  ycore::ErrorClearLast();
  EXPECT_EQ(nullptr, values);
  EXPECT_EQ(7, length);
}

}  // namespace
