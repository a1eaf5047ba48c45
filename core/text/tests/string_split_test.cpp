// Tests of YString splitting: white space, unit sets and separator texts,
// the maximum part count and empty entries, clone and shared-empty parts, the
// form each split works on, and the results handed out on failure.
#include <gtest/gtest.h>

#include <cstdint>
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
using ytest::TextA;
using ytest::SharedEmpty;

// The parts handed out by a split, released with the array.
class Parts {
 public:
  // Also runs with the initial NULL and zero, and after a split that made no parts, so
  // YStringFreeArray has to accept that pair.
  ~Parts() { YStringFreeArray(values_, count_); }
  // Hands out the member's address so the split writes straight into this object. Use one Parts
  // for one split: a second split would overwrite the array pointer, and the first array would not
  // be released.
  HYString** values() { return &values_; }
  YInt32* count() { return &count_; }
  // A borrowed handle with no reference added, good only while this Parts lives. The index is not
  // checked, so the tests assert the count first.
  HYString at(YInt32 i) const { return values_[i]; }
  // TextA asks each part for its char form, which a wide part then produces and keeps. Call
  // anyWideOnly() before this, or it finds no wide-only part.
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (YInt32 i = 0; i < count_; ++i) out.push_back(TextA(values_[i]));
    return out;
  }
  // A part counts when it has no char buffer and its char length is not zero. The length test
  // leaves out empty parts, which have no buffers at all and a known length of 0.
  bool anyWideOnly() const {
    for (YInt32 i = 0; i < count_; ++i) {
      if (values_[i] != nullptr && values_[i]->charBuffer == nullptr && values_[i]->charLength != 0) return true;
    }
    return false;
  }

 private:
  // The defaults give the destructor a defined pair even when no split has written here.
  HYString* values_ = nullptr;
  YInt32 count_ = 0;
};

using Texts = std::vector<std::string>;

// ---- Unit splits ---------------------------------------------------------------------------

struct WhiteSpaceCase {
  const char* text;  // NULL: the NULL handle
  // Upper limit on the parts. The last permitted part takes the whole rest of the text unsplit, so
  // a limit of 1 gives the text back whole and 0 gives no parts.
  YInt32 count;
  YBoolean removeEmpty;
  Texts expected;
};

// With a limit of 2, "a  b c" is cut at the first blank only and the rest " b c" keeps its leading
// blank, even when empty entries are removed. An empty or NULL text gives one empty part, or none
// with removal. The 0xA0 literals are written in two pieces because a hex escape would otherwise
// take the following b as another digit.
const WhiteSpaceCase kWhiteSpaceCases[] = {
    {"a b", 10, Y_FALSE, {"a", "b"}},
    {"a b", 1, Y_FALSE, {"a b"}},
    {"a b ", 10, Y_FALSE, {"a", "b", ""}},
    {"a b ", 10, Y_TRUE, {"a", "b"}},
    {"a\t\r\nb", 10, Y_FALSE, {"a", "", "", "b"}},
    {" a", 10, Y_FALSE, {"", "a"}},
    {"a  b c", 2, Y_FALSE, {"a", " b c"}},
    {"a  b c", 2, Y_TRUE, {"a", " b c"}},
    {"", 10, Y_FALSE, {""}},
    {"", 10, Y_TRUE, {}},
    {nullptr, 3, Y_FALSE, {""}},
    {nullptr, 3, Y_TRUE, {}},
    {"a b", 0, Y_FALSE, {}},
    {"a\xA0"
     "b",
     10,
     Y_FALSE,
     {"a\xA0"
      "b"}},
};

TEST(StringSplitWhiteSpace, Table) {
  for (const WhiteSpaceCase& c : kWhiteSpaceCases) {
    // The nullptr row bypasses NewA so that the split is given the NULL handle itself and not an
    // empty string object.
    Str text(c.text == nullptr ? nullptr : NewA(c.text));
    Parts parts;
    Y_EXPECT_OK(YStringSplitWhiteSpace(text.get(), c.count, c.removeEmpty, parts.values(), parts.count()))
        << (c.text ? c.text : "(null)");
    EXPECT_EQ(c.expected, parts.texts()) << (c.text ? c.text : "(null)");
  }
  ytest::ExpectNoLastError();
}

// Compares handles, not texts: a text without a separator must come back as the same handle, and
// an empty part must be the shared empty string.
TEST(StringSplitWhiteSpace, WholeAndEmptyPartsCostNoCopy) {
  Str text(NewA("ab"));
  Parts whole;
  Y_EXPECT_OK(YStringSplitWhiteSpace(text.get(), 5, Y_FALSE, whole.values(), whole.count()));
  ASSERT_EQ(1, *whole.count());
  EXPECT_EQ(text.get(), whole.at(0));
  Str spaces(NewA("a "));
  Parts parts;
  Y_EXPECT_OK(YStringSplitWhiteSpace(spaces.get(), 5, Y_FALSE, parts.values(), parts.count()));
  ASSERT_EQ(2, *parts.count());
  EXPECT_EQ(SharedEmpty(), parts.at(1));
  // A limit of zero succeeds with a NULL array, so a caller can't take a NULL array as a sign of
  // failure.
  Parts none;
  Y_EXPECT_OK(YStringSplitWhiteSpace(text.get(), 0, Y_FALSE, none.values(), none.count()));
  EXPECT_EQ(nullptr, *none.values());
  EXPECT_EQ(0, *none.count());
}

// U+00A0 is white space in the wide form and separates here, while the byte 0xA0 in the table
// above stays inside its part. The form held by the source therefore decides the result.
TEST(StringSplitWhiteSpace, WideFormUsesWideWhiteSpace) {
  Str wide(NewW(u"a\u00A0b"));
  Parts parts;
  Y_EXPECT_OK(YStringSplitWhiteSpace(wide.get(), 10, Y_FALSE, parts.values(), parts.count()));
  // Has to come before texts(), which makes the char forms and would turn this check false.
  EXPECT_TRUE(parts.anyWideOnly());
  EXPECT_EQ((Texts{"a", "b"}), parts.texts());
}

TEST(StringSplitWhiteSpace, Errors) {
  Str text(NewA("a b"));
  // A made-up address and a count of 7 make it visible that a failed split resets both outputs.
  // The pointer is compared but not followed.
  HYString* values = reinterpret_cast<HYString*>(static_cast<uintptr_t>(0x1000));
  YInt32 count = 7;
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringSplitWhiteSpace(text.get(), -1, Y_FALSE, &values, &count));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"count is less than zero", u"count");
  EXPECT_EQ(nullptr, values);
  EXPECT_EQ(0, count);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringSplitWhiteSpace(text.get(), 1, Y_FALSE, nullptr, &count));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"parhValues is NULL", u"parhValues");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringSplitWhiteSpace(text.get(), 1, Y_FALSE, &values, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pValueCount is NULL", u"pValueCount");
}

// Makes the n-th allocation of the split fail, for n from 1 to 6. An n beyond the number of
// allocations lets the split succeed, so both outcomes are accepted, but a failure must leave the
// outputs cleared.
TEST(StringSplitWhiteSpace, OutOfMemoryReleasesTheParts) {
  Str text(NewA("aa bb cc"));
  for (YInt32 n = 1; n <= 6; ++n) {
    HYString* values = reinterpret_cast<HYString*>(static_cast<uintptr_t>(0x1000));
    YInt32 count = 7;
    YResult result = Y_OK;
    {
      // The inner scope ends the injected failure before the checks and the release below run.
      ytest::FailAllocation fail(n);
      result = YStringSplitWhiteSpace(text.get(), 10, Y_FALSE, &values, &count);
    }
    // Cleared in both outcomes, so that an error recorded in one round does not reach the next
    // round or test.
    ycore::ErrorClearLast();
    if (Y_SUCCEEDED(result)) {
      EXPECT_EQ(3, count);
      // No Parts object owns this array, so a round that succeeds has to free it by hand.
      YStringFreeArray(values, count);
      continue;
    }
    EXPECT_EQ(Y_E_OUT_OF_MEMORY, result) << n;
    EXPECT_EQ(nullptr, values) << n;
    EXPECT_EQ(0, count) << n;
  }
  // A part that still held the source after a failed split would show here as a count above 1.
  EXPECT_EQ(1, text.get()->refCount);
}

struct CharsCase {
  const char* text;
  // A set of units, each of which separates by itself: ",;" cuts "a,b;c" at both places.
  const char* separators;
  YInt32 count;
  YBoolean removeEmpty;
  Texts expected;
};

// A removed empty entry still uses up a place under the limit. For "a,,b,c" with a limit of 3, "a"
// is the first entry, the dropped empty one the second, and "b,c" the unsplit third, so two parts
// come back.
const CharsCase kCharsCases[] = {
    {"a,,b", ",", 10, Y_FALSE, {"a", "", "b"}},
    {"a,,b", ",", 10, Y_TRUE, {"a", "b"}},
    {"a,,b", ",", 2, Y_FALSE, {"a", ",b"}},
    {"a,,b,c", ",", 3, Y_TRUE, {"a", "b,c"}},
    {"a,b;c", ",;", 10, Y_FALSE, {"a", "b", "c"}},
    {"a,", ",", 10, Y_FALSE, {"a", ""}},
    {",", ",", 10, Y_TRUE, {}},
    {"a b", "", 10, Y_FALSE, {"a", "b"}},  // an empty set splits at white space
};

TEST(StringSplitChars, Table) {
  for (const CharsCase& c : kCharsCases) {
    Str text(NewA(c.text));
    YInt32 setLength = static_cast<YInt32>(std::char_traits<char>::length(c.separators));
    Parts parts;
    Y_EXPECT_OK(YStringSplitCharsA(text.get(), c.separators, setLength, c.count, c.removeEmpty, parts.values(),
                                       parts.count()))
        << c.text;
    EXPECT_EQ(c.expected, parts.texts()) << c.text;
    // Widening unit by unit gives the same set because the separators in the table are plain
    // ASCII. The char and wide entry points must then agree on each row.
    std::u16string wideSet(c.separators, c.separators + setLength);
    Parts wideParts;
    Y_EXPECT_OK(YStringSplitCharsW(text.get(), wideSet.c_str(), setLength, c.count, c.removeEmpty,
                                       wideParts.values(), wideParts.count()))
        << c.text;
    EXPECT_EQ(c.expected, wideParts.texts()) << c.text;
  }
  ytest::ExpectNoLastError();
}

TEST(StringSplitChars, Errors) {
  Str text(NewA("a,b"));
  HYString* values = reinterpret_cast<HYString*>(static_cast<uintptr_t>(0x1000));
  YInt32 count = 7;
  // The separators are NULL with a length of 1 here too, so this also fixes the order: the count
  // is checked before the separator array.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringSplitCharsA(text.get(), nullptr, 1, -1, Y_FALSE, &values, &count));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"count is less than zero", u"count");
  EXPECT_EQ(nullptr, values);
  EXPECT_EQ(0, count);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringSplitCharsA(text.get(), nullptr, 1, 1, Y_FALSE, &values, &count));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"arSeparators is NULL", u"arSeparators");
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringSplitCharsW(text.get(), u",", -1, 1, Y_FALSE, &values, &count));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"separatorsLength is less than zero", u"separatorsLength");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringSplitCharsA(text.get(), ",", 1, 1, Y_FALSE, nullptr, &count));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"parhValues is NULL", u"parhValues");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringSplitCharsA(text.get(), ",", 1, 1, Y_FALSE, &values, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pValueCount is NULL", u"pValueCount");
  // The char form cannot be made for a wide text beyond the code page.
  Str wide(NewW(u"a,\u4E00"));
  // Set again because the failures above have already cleared it; otherwise the last check would
  // prove nothing.
  values = reinterpret_cast<HYString*>(static_cast<uintptr_t>(0x1000));
  // Only failure is required, not a particular code. A char set asks for the source in its char
  // form, and U+4E00 can't be converted to it.
  EXPECT_TRUE(Y_FAILED(YStringSplitCharsA(wide.get(), ",", 1, 10, Y_FALSE, &values, &count)));
  ycore::ErrorClearLast();
  EXPECT_EQ(nullptr, values);
}

// ---- Text splits -----------------------------------------------------------------------------------

struct ArraysCase {
  const char* text;
  // Whole texts, tried in list order. NULL and empty entries are permitted and skipped.
  std::vector<const char*> separators;
  YInt32 count;
  YBoolean removeEmpty;
  Texts expected;
};

// At one position the first listed separator that matches wins: for "a--b", listing "-" first
// leaves an empty part between the two dashes, while listing "--" first consumes both. Unlike the
// unit splits, one empty part at the very end is dropped, so "a," gives only "a" and "a,," gives
// "a" and one empty part.
const ArraysCase kArraysCases[] = {
    {"a--b", {"-", "--"}, 10, Y_FALSE, {"a", "", "b"}},
    {"a--b", {"--", "-"}, 10, Y_FALSE, {"a", "b"}},
    {"a,", {","}, 10, Y_FALSE, {"a"}},
    {"a,b", {","}, 10, Y_FALSE, {"a", "b"}},
    {",a", {","}, 10, Y_FALSE, {"", "a"}},
    {",a", {","}, 10, Y_TRUE, {"a"}},
    {"a,,", {","}, 10, Y_FALSE, {"a", ""}},
    {"a<>b<>c", {"<>"}, 2, Y_FALSE, {"a", "b<>c"}},
    {"a<>b<>c", {"<>"}, 1, Y_FALSE, {"a<>b<>c"}},
    {"a<>b", {nullptr, "", "<>"}, 10, Y_FALSE, {"a", "b"}},
    {"a<>b c", {nullptr, ""}, 10, Y_FALSE, {"a<>b", "c"}},  // no usable separator: white space
    {"abc", {"abcd"}, 10, Y_FALSE, {"abc"}},
    {"", {","}, 10, Y_FALSE, {""}},
    {"", {","}, 10, Y_TRUE, {}},
    {"a,b", {","}, 0, Y_FALSE, {}},
};

// Runs each row through the char, wide and handle entry points, which must give the same parts.
TEST(StringSplitArrays, Table) {
  for (const ArraysCase& c : kArraysCases) {
    Str text(NewA(c.text));
    YInt32 n = static_cast<YInt32>(c.separators.size());
    Parts parts;
    Y_EXPECT_OK(YStringSplitArraysA(text.get(), c.separators.data(), n, c.count, c.removeEmpty, parts.values(),
                                        parts.count()))
        << c.text;
    EXPECT_EQ(c.expected, parts.texts()) << c.text;

    // Filled completely before c_str() is taken below. Growing the vector may move the strings,
    // and pointers taken earlier would then dangle.
    std::vector<std::u16string> wideTexts;
    for (const char* s : c.separators) {
      const char* t = s == nullptr ? "" : s;
      wideTexts.emplace_back(t, t + std::char_traits<char>::length(t));
    }
    std::vector<const YWChar*> wideSeparators;
    for (size_t i = 0; i < c.separators.size(); ++i) {
      wideSeparators.push_back(c.separators[i] == nullptr ? nullptr : wideTexts[i].c_str());
    }
    Parts wideParts;
    Y_EXPECT_OK(YStringSplitArraysW(text.get(), wideSeparators.data(), n, c.count, c.removeEmpty,
                                        wideParts.values(), wideParts.count()))
        << c.text;
    EXPECT_EQ(c.expected, wideParts.texts()) << c.text;

    // These are plain handles, so the loop owns one reference to each and releases it once the
    // split is done.
    std::vector<HYString> handles;
    for (const char* s : c.separators) handles.push_back(s == nullptr ? nullptr : NewA(s));
    Parts handleParts;
    Y_EXPECT_OK(YStringSplit(text.get(), handles.data(), n, c.count, c.removeEmpty, handleParts.values(),
                                 handleParts.count()))
        << c.text;
    EXPECT_EQ(c.expected, handleParts.texts()) << c.text;
    for (HYString h : handles) YStringUnref(h);
  }
  ytest::ExpectNoLastError();
}

// Mixes forms between source and separators. The source keeps the form it has, and each separator
// is brought to that form and keeps the result.
TEST(StringSplit, FormChoiceFollowsTheSource) {
  Str text(NewA("a;b"));
  Str wideSeparator(NewW(u";"));
  HYString separators[] = {wideSeparator.get()};
  Parts parts;
  Y_EXPECT_OK(YStringSplit(text.get(), separators, 1, 10, Y_FALSE, parts.values(), parts.count()));
  EXPECT_EQ((Texts{"a", "b"}), parts.texts());
  EXPECT_TRUE(YStringHasBufferA(wideSeparator.get()));  // compared in the char forms
  EXPECT_FALSE(YStringHasBufferW(text.get()));

  // This source has only a wide form. The first separator matches nothing but still has to be
  // converted, and the ideograph cuts the text into "x" and "y".
  Str wideText(NewW(u"x\u4E00y"));
  Str charSeparator(NewA("\x81"));  // an undefined code-page byte, U+0081 in the wide form
  Str cjk(NewW(u"\u4E00"));
  HYString mixed[] = {charSeparator.get(), cjk.get()};
  Parts wideParts;
  Y_EXPECT_OK(YStringSplit(wideText.get(), mixed, 2, 10, Y_FALSE, wideParts.values(), wideParts.count()));
  ASSERT_EQ(2, *wideParts.count());
  EXPECT_TRUE(wideParts.anyWideOnly());
  EXPECT_TRUE(YStringHasBufferW(charSeparator.get()));
}

TEST(StringSplit, WholeTextPartIsAClone) {
  Str text(NewA("abc"));
  Str separator(NewA(","));
  HYString separators[] = {separator.get()};
  Parts parts;
  Y_EXPECT_OK(YStringSplit(text.get(), separators, 1, 10, Y_FALSE, parts.values(), parts.count()));
  ASSERT_EQ(1, *parts.count());
  EXPECT_EQ(text.get(), parts.at(0));
}

TEST(StringSplit, Errors) {
  Str text(NewA("a,b"));
  HYString* values = reinterpret_cast<HYString*>(static_cast<uintptr_t>(0x1000));
  YInt32 count = 7;
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringSplit(text.get(), nullptr, 0, -1, Y_FALSE, &values, &count));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"count is less than zero", u"count");
  EXPECT_EQ(nullptr, values);
  EXPECT_EQ(0, count);
  // A NULL array is refused only when its length says there are entries; the calls with length 0
  // get past this check.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringSplit(text.get(), nullptr, 2, 1, Y_FALSE, &values, &count));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"arSeparators is NULL", u"arSeparators");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringSplit(text.get(), nullptr, 0, 1, Y_FALSE, nullptr, &count));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"parhValues is NULL", u"parhValues");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringSplit(text.get(), nullptr, 0, 1, Y_FALSE, &values, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pValueCount is NULL", u"pValueCount");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringSplitArraysA(text.get(), nullptr, 1, 1, Y_FALSE, &values, &count));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"arSeparators is NULL", u"arSeparators");
  // NULL separators with length 0 are valid, so the missing count pointer is the error that gets
  // reported.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringSplitArraysW(text.get(), nullptr, 0, 1, Y_FALSE, &values, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pValueCount is NULL", u"pValueCount");
  const YAChar* separators[] = {","};
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringSplitArraysA(text.get(), separators, -2, 1, Y_FALSE, &values, &count));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"separatorsLength is less than zero", u"separatorsLength");
}

// Repeats the allocation failures on the path that searches for separator texts. A round whose n
// lies beyond the allocations made must deliver all three parts.
TEST(StringSplit, OutOfMemoryReleasesTheParts) {
  Str text(NewA("aa,bb,cc"));
  const YAChar* separators[] = {","};
  for (YInt32 n = 1; n <= 6; ++n) {
    HYString* values = reinterpret_cast<HYString*>(static_cast<uintptr_t>(0x1000));
    YInt32 count = 7;
    YResult result = Y_OK;
    {
      ytest::FailAllocation fail(n);
      result = YStringSplitArraysA(text.get(), separators, 1, 10, Y_FALSE, &values, &count);
    }
    ycore::ErrorClearLast();
    if (Y_SUCCEEDED(result)) {
      EXPECT_EQ(3, count);
      YStringFreeArray(values, count);
      continue;
    }
    EXPECT_EQ(Y_E_OUT_OF_MEMORY, result) << n;
    EXPECT_EQ(nullptr, values) << n;
    EXPECT_EQ(0, count) << n;
  }
}

}  // namespace
