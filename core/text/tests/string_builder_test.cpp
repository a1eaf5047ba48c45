// Tests of YStringBuilder: initialisation, the growth rule and its limits,
// inserting and appending in both widths, editing, copying out and handing the
// buffer over to a YString without a copy.
#include "core/text.h"

#include "core/runtime/tests/test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

using ytest::ExpectLastError;
using ytest::ExpectNoLastError;
using ytest::TextA;
using ytest::TextW;

// A char builder holding text, disposed at the end of the test.
struct BuilderA {
  // A null sz selects plain Init, which owns no buffer, so the first append grows from capacity 0.
  // Any other text, even "", goes through InitFromChars, which for "hello" gives a capacity of
  // exactly 5. Growth tests depend on which of the two starting points they get.
  explicit BuilderA(const char* sz = nullptr) {
    // The check is the non-fatal kind because gtest's fatal assertions return from the enclosing
    // function and cannot be used in a constructor.
    Y_EXPECT_OK(sz == nullptr ? YStringBuilderInitA(&b) : YStringBuilderInitFromCharsA(&b, sz, -1));
  }
  ~BuilderA() { YStringBuilderDisposeA(&b); }
  // A copy would hold the same buffer pointer, and both destructors would then dispose it.
  BuilderA(const BuilderA&) = delete;
  BuilderA& operator=(const BuilderA&) = delete;
  // Public because the tests pass its address to the C functions and read capacity, length and
  // buffer directly.
  YStringBuilder b;
};

// The same holder for UTF-16 text. The struct inside has the same type as in BuilderA, so nothing
// but the choice of the W functions keeps the width right, including the one in the destructor.
struct BuilderW {
  explicit BuilderW(const char16_t* sz = nullptr) {
    Y_EXPECT_OK(sz == nullptr ? YStringBuilderInitW(&b) : YStringBuilderInitFromCharsW(&b, sz, -1));
  }
  ~BuilderW() { YStringBuilderDisposeW(&b); }
  BuilderW(const BuilderW&) = delete;
  BuilderW& operator=(const BuilderW&) = delete;
  YStringBuilder b;
};

// ---- Initialisation ------------------------------------------------------------------

TEST(StringBuilderInit, InitIsEmptyAndOwnsNothing) {
  YStringBuilder b;
  Y_ASSERT_OK(YStringBuilderInitA(&b));
  EXPECT_EQ(nullptr, b.buffer);
  EXPECT_EQ(0, b.capacity);
  EXPECT_EQ(0, b.length);
  // INT_MAX and -1 are the defaults of plain Init: no practical limit, and a growth step equal to
  // the current capacity but at least 16.
  EXPECT_EQ(INT_MAX, b.maxCapacity);
  EXPECT_EQ(-1, b.growth);
  // The next allocation is set to fail, so disposing a builder that has no buffer must get by
  // without one and leave no last error behind.
  ytest::FailAllocation failNext(1);
  Y_EXPECT_OK(YStringBuilderDisposeA(&b));
  ExpectNoLastError();
}

TEST(StringBuilderInit, InitExAllocatesAndChecks) {
  YStringBuilder b;
  // A capacity above zero is allocated at once, unlike in plain Init, so buffer is set while
  // length is still 0.
  Y_ASSERT_OK(YStringBuilderInitExW(&b, 10, 20, 5));
  EXPECT_NE(nullptr, b.buffer);
  EXPECT_EQ(10, b.capacity);
  EXPECT_EQ(0, b.length);
  EXPECT_EQ(20, b.maxCapacity);
  EXPECT_EQ(5, b.growth);
  // Dispose clears the settings as well as the buffer. The zero growth it leaves is what makes a
  // disposed builder refuse to grow; DisposedBuilderDoesNotGrow relies on this.
  YStringBuilderDisposeW(&b);
  EXPECT_EQ(nullptr, b.buffer);
  EXPECT_EQ(0, b.capacity);
  EXPECT_EQ(0, b.maxCapacity);
  EXPECT_EQ(0, b.growth);

  // A null param marks an error that concerns the relation of two arguments and so names neither
  // of them, as with capacity 11 against maximum 10.
  struct Case {
    YInt32 capacity, maxCapacity;
    YResult code;
    const char16_t* message;
    const char16_t* param;
  };
  const Case cases[] = {
      {-1, 10, Y_E_ARGUMENT_OUT_OF_RANGE, u"capacity is less than zero", u"capacity"},
      {0, -1, Y_E_ARGUMENT_OUT_OF_RANGE, u"maxCapacity is less than zero", u"maxCapacity"},
      {11, 10, Y_E_INVALID_ARGUMENT, u"capacity is greater than maxCapacity", nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.code, YStringBuilderInitExA(&b, c.capacity, c.maxCapacity, -1));
    ExpectLastError(c.code, c.message, c.param);
  }
  // Capacity 8 needs a buffer straight away, so the one failing allocation is the builder's own,
  // and the error carries neither a message nor a parameter name.
  ytest::FailAllocation failNext(1);
  EXPECT_EQ(Y_E_OUT_OF_MEMORY, YStringBuilderInitExA(&b, 8, 8, 0));
  ExpectLastError(Y_E_OUT_OF_MEMORY, nullptr, nullptr);
}

TEST(StringBuilderInit, InitWithCapacity) {
  YStringBuilder b;
  // Sets only the starting capacity; maximum and growth keep the defaults of plain Init.
  Y_ASSERT_OK(YStringBuilderInitWithCapacityA(&b, 40));
  EXPECT_EQ(40, b.capacity);
  EXPECT_EQ(INT_MAX, b.maxCapacity);
  EXPECT_EQ(-1, b.growth);
  YStringBuilderDisposeA(&b);
}

TEST(StringBuilderInit, InitFromChars) {
  YStringBuilder b;
  Y_ASSERT_OK(YStringBuilderInitFromCharsA(&b, "hello", -1));
  EXPECT_EQ("hello", TextA(b));
  // The capacity equals the text length with no spare room, not even for a NUL. Other tests use
  // this to make the very next growth happen on demand.
  EXPECT_EQ(5, b.capacity);
  YStringBuilderDisposeA(&b);

  // With an explicit length the embedded NUL is ordinary text. With -1 the same literal would end
  // after "a".
  Y_ASSERT_OK(YStringBuilderInitFromCharsW(&b, u"a\0b", 3));
  EXPECT_EQ(std::u16string(u"a\0b", 3), TextW(b));
  YStringBuilderDisposeW(&b);

  // Null with length -1 counts as empty text and allocates nothing, whereas null with a positive
  // length, as in the call with 3 below, is refused.
  Y_ASSERT_OK(YStringBuilderInitFromCharsA(&b, nullptr, -1));
  EXPECT_EQ(0, b.length);
  EXPECT_EQ(nullptr, b.buffer);
  YStringBuilderDisposeA(&b);

  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringBuilderInitFromCharsA(&b, nullptr, 3));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"arValue is NULL", u"arValue");
  // -1 is the only negative length with a meaning (measure up to the NUL), so -2 is the first
  // value out of range.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringBuilderInitFromCharsW(&b, u"x", -2));
  ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"valueLength is less than minus one", u"valueLength");
}

TEST(StringBuilderInit, InitFromStringTakesTheBuildersForm) {
  HYString hChar = nullptr;
  HYString hWide = nullptr;
  Y_ASSERT_OK(YStringCreateA("caf\xE9", -1, &hChar));
  Y_ASSERT_OK(YStringCreateW(u"na\u00EFve", -1, &hWide));
  YStringBuilder b;
  Y_ASSERT_OK(YStringBuilderInitFromStringW(&b, hChar));
  EXPECT_EQ(u"caf\u00E9", TextW(b));
  YStringBuilderDisposeW(&b);
  Y_ASSERT_OK(YStringBuilderInitFromStringA(&b, hWide));
  EXPECT_EQ("na\xEFve", TextA(b));
  YStringBuilderDisposeA(&b);
  // A null string handle stands for the empty string, so this succeeds with length 0.
  Y_ASSERT_OK(YStringBuilderInitFromStringA(&b, nullptr));
  EXPECT_EQ(0, b.length);
  YStringBuilderDisposeA(&b);
  YStringUnref(hChar);
  YStringUnref(hWide);
}

TEST(StringBuilderInit, NullBuilderIsRefusedFirst) {
  // Many of the calls also pass an index, count or length of -1 or -5, which would give an
  // out-of-range error if it were looked at first. The plain Chars calls pass length 0 instead,
  // because those functions test their length before the builder.
  const YResult results[] = {
      YStringBuilderInitA(nullptr),
      YStringBuilderInitExW(nullptr, -1, -1, 0),
      YStringBuilderInitFromCharsA(nullptr, nullptr, -5),
      YStringBuilderInitFromStringW(nullptr, nullptr),
      YStringBuilderDisposeA(nullptr),
      YStringBuilderGetCapacityW(nullptr, nullptr),
      YStringBuilderSetCapacityA(nullptr, -1),
      YStringBuilderEnsureCapacityW(nullptr, -1),
      YStringBuilderReserveA(nullptr, -1),
      YStringBuilderGetLengthW(nullptr, nullptr),
      YStringBuilderSetLengthA(nullptr, -1),
      YStringBuilderClearW(nullptr),
      YStringBuilderGetCharA(nullptr, -1, nullptr),
      YStringBuilderSetCharW(nullptr, -1, u'x'),
      YStringBuilderInsertA(nullptr, -1, nullptr, -5),
      YStringBuilderAppendW(nullptr, nullptr, -5),
      YStringBuilderInsertCharA(nullptr, -1, 'x'),
      YStringBuilderAppendCharW(nullptr, u'x'),
      YStringBuilderAppendRepeatedA(nullptr, 'x', -1),
      YStringBuilderInsertCharsW(nullptr, -1, nullptr, 0),
      YStringBuilderAppendCharsA(nullptr, nullptr, 0),
      YStringBuilderInsertSzW(nullptr, -1, nullptr),
      YStringBuilderAppendSzA(nullptr, nullptr),
      YStringBuilderInsertStringW(nullptr, -1, nullptr),
      YStringBuilderAppendStringA(nullptr, nullptr),
      YStringBuilderAppendLineW(nullptr),
      YStringBuilderAppendLineStringA(nullptr, nullptr),
      YStringBuilderAppendLineSzW(nullptr, nullptr),
      YStringBuilderRemoveA(nullptr, -1, -1),
      YStringBuilderReplaceCharRangeW(nullptr, u'a', u'b', -1, -1),
      YStringBuilderReplaceCharA(nullptr, 'a', 'b'),
      YStringBuilderReplaceCharsRangeW(nullptr, nullptr, -5, nullptr, -5, -1, -1),
      YStringBuilderReplaceCharsA(nullptr, nullptr, -5, nullptr, -5),
      YStringBuilderReplaceStringRangeW(nullptr, nullptr, nullptr, -1, -1),
      YStringBuilderReplaceStringA(nullptr, nullptr, nullptr),
      YStringBuilderCopyToW(nullptr, -1, nullptr, -1, Y_FALSE, -1),
      YStringBuilderToStringRangeA(nullptr, -1, -1, nullptr),
      YStringBuilderToStringW(nullptr, nullptr),
      YStringBuilderGetBufferA(nullptr, Y_TRUE, nullptr, nullptr),
      YStringBuilderDetachBufferW(nullptr, Y_TRUE, nullptr, nullptr),
      YStringBuilderToStringInHeaderA(nullptr, nullptr, nullptr),
  };
  // Each call replaces the last error of the one before, so only the result codes are compared
  // here. Message and parameter name are checked on one separate call afterwards.
  for (YResult result : results) EXPECT_EQ(Y_E_ARGUMENT_NULL, result);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringBuilderAppendSzW(nullptr, u"x"));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pStringBuilder is NULL", u"pStringBuilder");

  // DetachString tests its out-parameter first; the Chars forms their length.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringBuilderDetachStringA(nullptr, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"phValue is NULL", u"phValue");
  // Both the builder and the length are bad here. The reported error shows which of the two is
  // tested first.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringBuilderAppendCharsW(nullptr, u"x", -1));
  ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"valueLength is less than zero", u"valueLength");
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringBuilderInsertCharsA(nullptr, 0, "x", -1));
  ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"valueLength is less than zero", u"valueLength");
}

// ---- Growth and capacity ------------------------------------------------------------------

TEST(StringBuilderGrowth, DoublesFromSixteen) {
  BuilderA sb;
  // Three units are needed from capacity 0, and one step of 16 covers them.
  Y_ASSERT_OK(YStringBuilderAppendA(&sb.b, "abc", -1));
  EXPECT_EQ(16, sb.b.capacity);
  EXPECT_EQ(3, sb.b.length);
  // 14 more units make 17, one more than the 16 available, so the capacity doubles to 32.
  Y_ASSERT_OK(YStringBuilderAppendA(&sb.b, "defghijklmnopq", -1));
  EXPECT_EQ(32, sb.b.capacity);
  EXPECT_EQ("abcdefghijklmnopq", TextA(sb.b));
}

TEST(StringBuilderGrowth, StepsOfTheGrowthRule) {
  // The expected capacity is the start plus as many whole steps as are needed. A positive growth
  // is the step itself; a negative one divides max(capacity, 16) by its magnitude. From 112 with
  // -1, a need of 300 takes two steps of 112 and gives 336; from 64 with -2, a need of 65 takes
  // one step of 32 and gives 96.
  struct Case {
    YInt32 capacity, growth, needed, expected;
  };
  const Case cases[] = {
      {0, -1, 1, 16},    {0, -1, 16, 16},   {0, -1, 100, 112}, {112, -1, 113, 224}, {112, -1, 300, 336},
      {0, 10, 25, 30},   {5, 10, 6, 15},    {0, -2, 9, 16},    {64, -2, 65, 96},    {32, -4, 40, 40},
      // A negative growth larger than max(capacity, 16) still grows one unit per step.
      {0, -100, 5, 5},   {0, INT_MIN, 3, 3},
  };
  // InitEx sets the exact starting capacity and growth, and EnsureCapacity then triggers a single
  // growth without any text being involved.
  for (const Case& c : cases) {
    YStringBuilder b;
    Y_ASSERT_OK(YStringBuilderInitExW(&b, c.capacity, INT_MAX, c.growth));
    Y_EXPECT_OK(YStringBuilderEnsureCapacityW(&b, c.needed));
    // The inputs are streamed into the message because the rows share this one line and a failure
    // would not otherwise say which row it was.
    EXPECT_EQ(c.expected, b.capacity) << c.capacity << " " << c.growth << " " << c.needed;
    YStringBuilderDisposeW(&b);
  }
}

TEST(StringBuilderGrowth, FixedBuilderTakesItsCapacityOnly) {
  YStringBuilder b;
  // Growth 0 makes the builder fixed: it can be filled up to its capacity but never enlarged.
  Y_ASSERT_OK(YStringBuilderInitExA(&b, 4, 4, 0));
  Y_EXPECT_OK(YStringBuilderAppendA(&b, "abcd", 4));
  // The fifth char exceeds both the capacity and the maximum of 4. The answer is "not growable"
  // rather than the maximum error, so growth is tested before the limit.
  EXPECT_EQ(Y_E_NOT_SUPPORTED, YStringBuilderAppendCharA(&b, 'e'));
  ExpectLastError(Y_E_NOT_SUPPORTED, u"YStringBuilder is not growable", nullptr);
  EXPECT_EQ("abcd", TextA(b));
  // Asking for the capacity the builder already has changes nothing and is allowed even with
  // growth 0.
  Y_EXPECT_OK(YStringBuilderSetCapacityA(&b, 4));
  // A fixed builder still owns its buffer, so it has to be disposed like any other.
  Y_EXPECT_OK(YStringBuilderDisposeA(&b));
  EXPECT_EQ(nullptr, b.buffer);

  // Here the maximum of 10 would leave room for 8. The refusal therefore comes from growth 0
  // alone, and it applies to setting the capacity by hand as well.
  Y_ASSERT_OK(YStringBuilderInitExA(&b, 4, 10, 0));
  EXPECT_EQ(Y_E_NOT_SUPPORTED, YStringBuilderSetCapacityA(&b, 8));
  ExpectLastError(Y_E_NOT_SUPPORTED, u"YStringBuilder is not resizable", nullptr);
  EXPECT_EQ(4, b.capacity);
  YStringBuilderDisposeA(&b);
}

TEST(StringBuilderGrowth, MaximumCapacity) {
  YStringBuilder b;
  // Steps of 16 reach 80.
  Y_ASSERT_OK(YStringBuilderInitExA(&b, 0, 100, -1));
  // 65 units need five steps of 16, because four reach only 64. The result of 80 lies under the
  // maximum of 100, so nothing is cut off.
  Y_EXPECT_OK(YStringBuilderAppendRepeatedA(&b, 'x', 65));
  EXPECT_EQ(80, b.capacity);
  YStringBuilderDisposeA(&b);

  // A step of 64 would give 128: the builder stops at its maximum instead.
  Y_ASSERT_OK(YStringBuilderInitExA(&b, 64, 100, -1));
  Y_EXPECT_OK(YStringBuilderEnsureCapacityA(&b, 65));
  EXPECT_EQ(100, b.capacity);
  // The cut-off capacity of 100 is fully usable; only the unit after it is refused.
  Y_EXPECT_OK(YStringBuilderAppendRepeatedA(&b, 'x', 100));
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringBuilderAppendCharA(&b, 'y'));
  // The parameter is called value although AppendChar's caller passed no such argument: it is the
  // requested capacity, here 101, as the capacity check reports it.
  ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"value is greater than YStringBuilder max capacity", u"value");
  EXPECT_EQ(100, b.length);
  YStringBuilderDisposeA(&b);

  Y_ASSERT_OK(YStringBuilderInitExW(&b, 64, 100, -1));
  // Growth is cut down to the maximum only while the need itself fits. 101 does not, so the call
  // fails and the capacity stays at 64 instead of going to 100.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringBuilderEnsureCapacityW(&b, 101));
  ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"value is greater than YStringBuilder max capacity", u"value");
  EXPECT_EQ(64, b.capacity);
  YStringBuilderDisposeW(&b);
}

TEST(StringBuilderGrowth, SetCapacity) {
  BuilderA sb("abcdef");
  // From capacity 6 the step is 16, so a need of 50 gives 6 + 3 * 16 = 54. This creates the spare
  // room that SetCapacity then gives back.
  Y_ASSERT_OK(YStringBuilderEnsureCapacityA(&sb.b, 50));
  // SetCapacity takes the exact value, without rounding to steps, and may shrink down to the
  // length of the text.
  Y_EXPECT_OK(YStringBuilderSetCapacityA(&sb.b, 6));
  EXPECT_EQ(6, sb.b.capacity);
  EXPECT_EQ("abcdef", TextA(sb.b));

  struct Case {
    YInt32 value;
    const char16_t* message;
  };
  const Case cases[] = {
      {-1, u"value is less than zero"},
      {5, u"value is less than YStringBuilder length"},
  };
  // The text has 6 units, so 5 would cut it and is refused. SetCapacity never shortens text.
  for (const Case& c : cases) {
    EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringBuilderSetCapacityA(&sb.b, c.value));
    ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, c.message, u"value");
  }
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringBuilderEnsureCapacityA(&sb.b, -1));
  ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"value is less than zero", u"value");

  YInt32 capacity = 0;
  Y_EXPECT_OK(YStringBuilderGetCapacityA(&sb.b, &capacity));
  // Still 6: the refused calls above changed nothing.
  EXPECT_EQ(6, capacity);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringBuilderGetCapacityA(&sb.b, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");

  // An empty builder frees its buffer with SetCapacity(0).
  Y_EXPECT_OK(YStringBuilderClearA(&sb.b));
  Y_EXPECT_OK(YStringBuilderSetCapacityA(&sb.b, 0));
  EXPECT_EQ(nullptr, sb.b.buffer);
  EXPECT_EQ(0, sb.b.capacity);
}

TEST(StringBuilderGrowth, FailedGrowthKeepsTheText) {
  // InitFromChars leaves the builder full at capacity 3, so the append below cannot avoid an
  // allocation.
  BuilderW sb(u"abc");
  {
    // The inner block limits the forced failure to the append, so the checks that follow run
    // without it.
    ytest::FailAllocation failNext(1);
    EXPECT_EQ(Y_E_OUT_OF_MEMORY, YStringBuilderAppendW(&sb.b, u"defg", -1));
  }
  ExpectLastError(Y_E_OUT_OF_MEMORY, nullptr, nullptr);
  // The builder must stay as it was when growth fails. Text, length and capacity may change only
  // once the larger buffer has been obtained.
  EXPECT_EQ(u"abc", TextW(sb.b));
  EXPECT_EQ(3, sb.b.capacity);
}

TEST(StringBuilderGrowth, Reserve) {
  BuilderA sb("a");
  // Reserve counts from the length, not from the capacity: 1 + 20 = 21 units are needed. One step
  // from 1 reaches only 17, so a second one is taken.
  Y_EXPECT_OK(YStringBuilderReserveA(&sb.b, 20));
  EXPECT_EQ(33, sb.b.capacity);  // 1 + 16 + 16
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringBuilderReserveA(&sb.b, -1));
  ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"count is less than zero", u"count");
  // Length 1 plus INT_MAX does not fit a YInt32. The sum is reported as an overflow instead of
  // wrapping to a negative need.
  EXPECT_EQ(Y_E_OVERFLOW, YStringBuilderReserveA(&sb.b, INT_MAX));
  ExpectLastError(Y_E_OVERFLOW, nullptr, nullptr);
}

TEST(StringBuilderGrowth, DisposedBuilderDoesNotGrow) {
  YStringBuilder b;
  Y_ASSERT_OK(YStringBuilderInitFromCharsA(&b, "abc", -1));
  Y_ASSERT_OK(YStringBuilderDisposeA(&b));
  // Dispose has set growth to 0, so the builder behaves like a fixed one of capacity 0. It needs a
  // new Init before it can be used again.
  EXPECT_EQ(Y_E_NOT_SUPPORTED, YStringBuilderAppendCharA(&b, 'x'));
  ExpectLastError(Y_E_NOT_SUPPORTED, u"YStringBuilder is not growable", nullptr);
}

// ---- Length and characters ------------------------------------------------------------------

TEST(StringBuilderLength, SetLengthAndClear) {
  BuilderA sb("abcdef");
  Y_EXPECT_OK(YStringBuilderSetLengthA(&sb.b, 3));
  EXPECT_EQ("abc", TextA(sb.b));
  // The capacity is still 6, so the old "d" and "e" could reappear here. The units gained must
  // read as NUL instead.
  Y_EXPECT_OK(YStringBuilderSetLengthA(&sb.b, 5));
  EXPECT_EQ(std::string("abc\0\0", 5), TextA(sb.b));
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringBuilderSetLengthA(&sb.b, -1));
  ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"value is less than zero", u"value");
  YInt32 length = 0;
  Y_EXPECT_OK(YStringBuilderGetLengthA(&sb.b, &length));
  EXPECT_EQ(5, length);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringBuilderGetLengthA(&sb.b, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
  YInt32 capacity = sb.b.capacity;
  // Clear drops the text but keeps the capacity, so the builder can be refilled without
  // allocating.
  Y_EXPECT_OK(YStringBuilderClearA(&sb.b));
  EXPECT_EQ(0, sb.b.length);
  EXPECT_EQ(capacity, sb.b.capacity);
}

TEST(StringBuilderLength, GetAndSetChar) {
  BuilderW sb(u"abc");
  YWChar unit = 0;
  Y_EXPECT_OK(YStringBuilderGetCharW(&sb.b, 2, &unit));
  EXPECT_EQ(u'c', unit);
  Y_EXPECT_OK(YStringBuilderSetCharW(&sb.b, 0, u'\u20AC'));
  EXPECT_EQ(u"\u20ACbc", TextW(sb.b));

  // The length itself, 3, is already out of range here because a unit must exist at the index. The
  // insert functions do accept the length as a position.
  struct Case {
    YInt32 index;
    const char16_t* message;
  };
  const Case cases[] = {
      {-1, u"index is less than zero"},
      {3, u"index is greater than or equal to YStringBuilder length"},
  };
  // Get and Set share one index rule, so each row is run through both and must give the same
  // message.
  for (const Case& c : cases) {
    EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringBuilderGetCharW(&sb.b, c.index, &unit));
    ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, c.message, u"index");
    EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringBuilderSetCharW(&sb.b, c.index, u'x'));
    ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, c.message, u"index");
  }
  // The index is tested before the out-parameter.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringBuilderGetCharW(&sb.b, 0, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
}

// ---- Inserting and appending ------------------------------------------------------------------

TEST(StringBuilderInsert, Positions) {
  BuilderA sb("ad");
  // The text goes from "ad" to "abcd", then to ">abcd". The last insert is at 5, which is the
  // length, and so works as an append.
  Y_EXPECT_OK(YStringBuilderInsertA(&sb.b, 1, "bc", -1));
  Y_EXPECT_OK(YStringBuilderInsertA(&sb.b, 0, ">", -1));
  Y_EXPECT_OK(YStringBuilderInsertA(&sb.b, 5, "<", -1));
  EXPECT_EQ(">abcd<", TextA(sb.b));
  // The length is now 6, so 7 is the first position refused.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringBuilderInsertA(&sb.b, 7, "x", -1));
  ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"index is greater than YStringBuilder length", u"index");
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringBuilderInsertA(&sb.b, -1, "x", -1));
  ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"index is less than zero", u"index");
  EXPECT_EQ(">abcd<", TextA(sb.b));
}

TEST(StringBuilderInsert, ArrayArguments) {
  BuilderW sb(u"xy");
  // Only two units of the three-unit literal are taken, giving "xaby".
  Y_EXPECT_OK(YStringBuilderInsertW(&sb.b, 1, u"abc", 2));
  // Null with length -1 or 0 and an empty literal all insert nothing and succeed. Null is an error
  // only together with a positive length, as in the call with 2 below.
  Y_EXPECT_OK(YStringBuilderInsertW(&sb.b, 0, nullptr, -1));
  Y_EXPECT_OK(YStringBuilderInsertW(&sb.b, 0, nullptr, 0));
  Y_EXPECT_OK(YStringBuilderInsertW(&sb.b, 0, u"", -1));
  EXPECT_EQ(u"xaby", TextW(sb.b));
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringBuilderInsertW(&sb.b, 0, nullptr, 2));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"arValue is NULL", u"arValue");
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringBuilderAppendW(&sb.b, u"a", -2));
  ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"valueLength is less than minus one", u"valueLength");
  EXPECT_EQ(u"xaby", TextW(sb.b));
}

TEST(StringBuilderInsert, CharsTakeAnExplicitLength) {
  BuilderA sb;
  // The Chars forms copy exactly the given number of units, so the NUL in the middle is kept and
  // the "c" behind it is left out.
  Y_EXPECT_OK(YStringBuilderAppendCharsA(&sb.b, "a\0bc", 3));
  Y_EXPECT_OK(YStringBuilderAppendCharsA(&sb.b, "zzz", 0));
  Y_EXPECT_OK(YStringBuilderInsertCharsA(&sb.b, 0, "12", 2));
  EXPECT_EQ(std::string("12a\0b", 5), TextA(sb.b));
  // Here -1 does not mean "measure the text", as it does for Append and Insert, so it is refused.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringBuilderAppendCharsA(&sb.b, "x", -1));
  ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"valueLength is less than zero", u"valueLength");
}

TEST(StringBuilderInsert, SzAndSingleChars) {
  BuilderW sb;
  Y_EXPECT_OK(YStringBuilderAppendSzW(&sb.b, u"bd"));
  // A null text counts as empty for the Sz forms, both when appending and when inserting.
  Y_EXPECT_OK(YStringBuilderAppendSzW(&sb.b, nullptr));
  Y_EXPECT_OK(YStringBuilderInsertSzW(&sb.b, 0, nullptr));
  Y_EXPECT_OK(YStringBuilderInsertCharW(&sb.b, 1, u'c'));
  Y_EXPECT_OK(YStringBuilderInsertSzW(&sb.b, 0, u"a"));
  // A NUL given as a single char is text: it is stored and raises the length from 4 to 5.
  Y_EXPECT_OK(YStringBuilderAppendCharW(&sb.b, u'\0'));
  EXPECT_EQ(std::u16string(u"abcd\0", 5), TextW(sb.b));
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringBuilderInsertCharW(&sb.b, 6, u'x'));
  ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"index is greater than YStringBuilder length", u"index");
}

// The A functions append chars (bytes of the ANSI code page), the W functions
// UTF-16 units; neither converts.
TEST(StringBuilderInsert, CharAndWideForms) {
  BuilderA sa;
  BuilderW sw;
  Y_EXPECT_OK(YStringBuilderAppendCharA(&sa.b, '\xE9'));
  Y_EXPECT_OK(YStringBuilderAppendA(&sa.b, "\x80", -1));
  Y_EXPECT_OK(YStringBuilderAppendCharW(&sw.b, u'\u00E9'));
  Y_EXPECT_OK(YStringBuilderAppendW(&sw.b, u"\u20AC", -1));
  EXPECT_EQ("\xE9\x80", TextA(sa.b));
  EXPECT_EQ(u"\u00E9\u20AC", TextW(sw.b));
  // Each length counts units of the builder's own width: two bytes here, two UTF-16 units below.
  EXPECT_EQ(2, sa.b.length);
  EXPECT_EQ(2, sw.b.length);
}

TEST(StringBuilderInsert, Strings) {
  HYString hChar = nullptr;
  HYString hWide = nullptr;
  Y_ASSERT_OK(YStringCreateA("\xE9t\xE9", -1, &hChar));
  Y_ASSERT_OK(YStringCreateW(u"\u20AC!", -1, &hWide));
  BuilderA sa("[]");
  BuilderW sw(u"[]");
  Y_EXPECT_OK(YStringBuilderInsertStringA(&sa.b, 1, hWide));
  Y_EXPECT_OK(YStringBuilderAppendStringA(&sa.b, hChar));
  Y_EXPECT_OK(YStringBuilderAppendStringA(&sa.b, nullptr));
  Y_EXPECT_OK(YStringBuilderInsertStringW(&sw.b, 1, hChar));
  Y_EXPECT_OK(YStringBuilderAppendStringW(&sw.b, hWide));
  // A null handle inserts nothing, just like an empty string.
  Y_EXPECT_OK(YStringBuilderInsertStringW(&sw.b, 0, nullptr));
  EXPECT_EQ("[\x80!]\xE9t\xE9", TextA(sa.b));
  EXPECT_EQ(u"[\u00E9t\u00E9]\u20AC!", TextW(sw.b));
  // Although a null string would insert nothing, a bad index is still reported: the position is
  // checked before an empty insert is skipped.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringBuilderInsertStringA(&sa.b, 99, nullptr));
  ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"index is greater than YStringBuilder length", u"index");
  YStringUnref(hChar);
  YStringUnref(hWide);
}

TEST(StringBuilderInsert, RepeatedAndLines) {
  BuilderA sa;
  Y_EXPECT_OK(YStringBuilderAppendRepeatedA(&sa.b, '-', 3));
  // A repeat count of 0 is valid and adds nothing; only negative counts are refused.
  Y_EXPECT_OK(YStringBuilderAppendRepeatedA(&sa.b, '+', 0));
  Y_EXPECT_OK(YStringBuilderAppendLineA(&sa.b));
  Y_EXPECT_OK(YStringBuilderAppendLineSzA(&sa.b, "x"));
  // A null text still ends a line, which gives the second \r\n after "x". Lines end in \r\n in
  // both widths.
  Y_EXPECT_OK(YStringBuilderAppendLineSzA(&sa.b, nullptr));
  EXPECT_EQ("---\r\nx\r\n\r\n", TextA(sa.b));
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringBuilderAppendRepeatedA(&sa.b, '-', -1));
  ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"repeatCount is less than zero", u"repeatCount");

  HYString hLine = nullptr;
  Y_ASSERT_OK(YStringCreateA("line", -1, &hLine));
  BuilderW sw;
  Y_EXPECT_OK(YStringBuilderAppendLineW(&sw.b));
  EXPECT_EQ(2, sw.b.length);
  // The line text was created from chars and is widened for this builder; the line end follows it.
  Y_EXPECT_OK(YStringBuilderAppendLineStringW(&sw.b, hLine));
  Y_EXPECT_OK(YStringBuilderAppendLineStringW(&sw.b, nullptr));
  Y_EXPECT_OK(YStringBuilderAppendRepeatedW(&sw.b, u'\u00B7', 2));
  EXPECT_EQ(u"\r\nline\r\n\r\n\u00B7\u00B7", TextW(sw.b));
  YStringUnref(hLine);
}

// ---- Editing ------------------------------------------------------------------------------------

TEST(StringBuilderEdit, Remove) {
  BuilderA sb("abcdef");
  Y_EXPECT_OK(YStringBuilderRemoveA(&sb.b, 1, 2));
  // A start equal to the length is valid when the count is 0. The next call removes up to the
  // exact end: 2 + 2 is the length of "adef".
  Y_EXPECT_OK(YStringBuilderRemoveA(&sb.b, 4, 0));
  EXPECT_EQ("adef", TextA(sb.b));
  Y_EXPECT_OK(YStringBuilderRemoveA(&sb.b, 2, 2));
  EXPECT_EQ("ad", TextA(sb.b));

  struct Case {
    YInt32 startIndex, count;
    YResult code;
    const char16_t* message;
    const char16_t* param;
  };
  // The builder holds "ad", so its length is 2. 1 + INT_MAX does not fit a YInt32 and is reported
  // as an overflow before it can be compared with the length; 1 + 2 = 3 fits but goes past the
  // end.
  const Case cases[] = {
      {-1, 0, Y_E_ARGUMENT_OUT_OF_RANGE, u"startIndex is less than zero", u"startIndex"},
      {0, -1, Y_E_ARGUMENT_OUT_OF_RANGE, u"count is less than zero", u"count"},
      {1, INT_MAX, Y_E_OVERFLOW, nullptr, nullptr},
      {1, 2, Y_E_INVALID_ARGUMENT, u"startIndex plus count is greater than YStringBuilder length", nullptr},
  };
  // Remove and both range replacements must check their range in the same order and with the same
  // words, so each row runs through the three of them.
  for (const Case& c : cases) {
    EXPECT_EQ(c.code, YStringBuilderRemoveA(&sb.b, c.startIndex, c.count));
    ExpectLastError(c.code, c.message, c.param);
    EXPECT_EQ(c.code, YStringBuilderReplaceCharRangeA(&sb.b, 'a', 'b', c.startIndex, c.count));
    ExpectLastError(c.code, c.message, c.param);
    EXPECT_EQ(c.code, YStringBuilderReplaceCharsRangeA(&sb.b, "a", -1, "b", -1, c.startIndex, c.count));
    ExpectLastError(c.code, c.message, c.param);
  }
  // None of the refused calls may have touched the text.
  EXPECT_EQ("ad", TextA(sb.b));
}

TEST(StringBuilderEdit, ReplaceChar) {
  BuilderW sb(u"banana");
  // The range covers indexes 2 to 4, "nan", so only the "a" at 3 changes. Those at 1 and 5 lie
  // outside.
  Y_EXPECT_OK(YStringBuilderReplaceCharRangeW(&sb.b, u'a', u'o', 2, 3));
  EXPECT_EQ(u"banona", TextW(sb.b));
  Y_EXPECT_OK(YStringBuilderReplaceCharW(&sb.b, u'n', u'N'));
  EXPECT_EQ(u"baNoNa", TextW(sb.b));
}

TEST(StringBuilderEdit, ReplaceChars) {
  // Matches are taken from left to right without overlap: in "aaa" the pair at 0 becomes "b" and
  // the single "a" left over stays, giving "ba".
  struct Case {
    const char* text;
    const char* oldValue;
    const char* newValue;
    // In the row that starts at 1 with count 4, the range of "ababab" is "baba". Only the "ab" at
    // 2 lies wholly inside it, so the result is "abxyzab".
    YInt32 startIndex, count;  // count -1: to the end
    const char* expected;
  };
  const Case cases[] = {
      {"abab", "ab", "xyz", 0, -1, "xyzxyz"},
      {"aaa", "aa", "b", 0, -1, "ba"},
      {"a-b--c", "-", "", 0, -1, "abc"},
      {"abcabc", "abc", "abc", 0, -1, "abcabc"},
      {"aaaa", "a", "aa", 0, -1, "aaaaaaaa"},  // new text is never rescanned
      {"abab", "ab", "x", 2, -1, "abx"},
      {"ababab", "ab", "xyz", 1, 4, "abxyzab"},  // only occurrences wholly inside the range
      {"abab", "ab", "x", 1, 2, "abab"},
      {"", "ab", "x", 0, -1, ""},
  };
  for (const Case& c : cases) {
    BuilderA sa(c.text);
    // The test turns -1 into the remaining length itself, because the function refuses a negative
    // count.
    YInt32 count = c.count < 0 ? sa.b.length - c.startIndex : c.count;
    Y_EXPECT_OK(YStringBuilderReplaceCharsRangeA(&sa.b, c.oldValue, -1, c.newValue, -1, c.startIndex, count));
    EXPECT_EQ(c.expected, TextA(sa.b)) << c.text << " " << c.oldValue << " " << c.newValue;

    // Copying char by char widens the text correctly only because the table holds nothing but
    // ASCII. New rows must keep to that.
    std::u16string text(c.text, c.text + std::char_traits<char>::length(c.text));
    std::u16string oldValue(c.oldValue, c.oldValue + std::char_traits<char>::length(c.oldValue));
    std::u16string newValue(c.newValue, c.newValue + std::char_traits<char>::length(c.newValue));
    std::u16string expected(c.expected, c.expected + std::char_traits<char>::length(c.expected));
    BuilderW sw(text.c_str());
    // The old value goes in with an explicit length and the new one with -1, so both ways of
    // giving a length are used in one call.
    Y_EXPECT_OK(YStringBuilderReplaceCharsRangeW(&sw.b, oldValue.data(), static_cast<YInt32>(oldValue.size()),
                                                     newValue.c_str(), -1, c.startIndex, count));
    EXPECT_EQ(expected, TextW(sw.b));
  }

  BuilderA sb("abab");
  // A null new value of length 0 means that matches are removed, so "abab" becomes "aa".
  Y_EXPECT_OK(YStringBuilderReplaceCharsA(&sb.b, "b", -1, nullptr, 0));
  EXPECT_EQ("aa", TextA(sb.b));
  // An empty old value would match at every position, so it is an error, whereas an empty new
  // value is allowed.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YStringBuilderReplaceCharsA(&sb.b, "", -1, "x", -1));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"oldValue is empty", nullptr);
  // The error names arValue and valueLength for the old and the new text alike, so the name does
  // not tell which of the two was bad.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringBuilderReplaceCharsA(&sb.b, nullptr, 2, "x", -1));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"arValue is NULL", u"arValue");
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringBuilderReplaceCharsA(&sb.b, "a", -1, "x", -3));
  ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"valueLength is less than minus one", u"valueLength");
  EXPECT_EQ("aa", TextA(sb.b));
}

TEST(StringBuilderEdit, ReplaceCharsKeepsTheReplacementsBeforeAFailure) {
  YStringBuilder b;
  // The maximum of 7 leaves room for exactly one replacement that makes the text one unit longer.
  Y_ASSERT_OK(YStringBuilderInitExA(&b, 6, 7, 1));
  Y_ASSERT_OK(YStringBuilderAppendA(&b, "a.a.a.", -1));
  // The first "a" brings the length from 6 to 7. The second would need 8 and fails, so a caller
  // that gets an error may find the text partly replaced.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringBuilderReplaceCharsA(&b, "a", -1, "bb", -1));
  ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"value is greater than YStringBuilder max capacity", u"value");
  EXPECT_EQ("bb.a.a.", TextA(b));
  YStringBuilderDisposeA(&b);
}

TEST(StringBuilderEdit, ReplaceString) {
  HYString hOld = nullptr;
  HYString hNew = nullptr;
  Y_ASSERT_OK(YStringCreateW(u"\u00E9", -1, &hOld));
  Y_ASSERT_OK(YStringCreateA("e'", -1, &hNew));
  BuilderA sa("caf\xE9 \xE9t\xE9");
  // The old string is wide and the new one char. Both are converted to the builder's form before
  // the search, so byte E9 is found.
  Y_EXPECT_OK(YStringBuilderReplaceStringA(&sa.b, hOld, hNew));
  EXPECT_EQ("cafe' e'te'", TextA(sa.b));
  BuilderW sw(u"\u00E9\u00E9\u00E9");
  // Start 1 and count 1 select only the middle one of three equal units.
  Y_EXPECT_OK(YStringBuilderReplaceStringRangeW(&sw.b, hOld, hNew, 1, 1));
  EXPECT_EQ(u"\u00E9e'\u00E9", TextW(sw.b));
  // A null new string removes the matches, while a null old string, in the call below, counts as
  // an empty one and is refused.
  Y_EXPECT_OK(YStringBuilderReplaceStringW(&sw.b, hOld, nullptr));
  EXPECT_EQ(u"e'", TextW(sw.b));
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YStringBuilderReplaceStringW(&sw.b, nullptr, hNew));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"oldValue is empty", nullptr);
  YStringUnref(hOld);
  YStringUnref(hNew);
}

// ---- Output -------------------------------------------------------------------------------------

TEST(StringBuilderOutput, CopyTo) {
  BuilderA sb("0123456789");
  char out[4] = {'x', 'x', 'x', 'x'};
  // Three chars and the NUL fill the four-element array exactly. count does not include the NUL.
  Y_EXPECT_OK(YStringBuilderCopyToA(&sb.b, 5, out, 4, Y_TRUE, 3));
  EXPECT_EQ(std::string("567\0", 4), std::string(out, 4));
  // Without the NUL, count may use the whole array. The result is then not terminated, which is
  // why the check gives the length explicitly.
  Y_EXPECT_OK(YStringBuilderCopyToA(&sb.b, 0, out, 4, Y_FALSE, 4));
  EXPECT_EQ("0123", std::string(out, 4));
  // Nothing is copied from the end of the text, so a null array with length 0 is accepted here.
  Y_EXPECT_OK(YStringBuilderCopyToA(&sb.b, 10, nullptr, 0, Y_FALSE, 0));

  struct Case {
    YInt32 sourceIndex;
    // The array is local to each pass of the loop below, so the table cannot hold its address and
    // keeps only whether to pass null instead.
    bool nullArray;
    YInt32 valueLength;
    YBoolean addNul;
    YInt32 count;
    YResult code;
    const char16_t* message;
    const char16_t* param;
  };
  // 8 + 3 = 11 goes past the 10 chars of text. In the last row four chars would fit, but the NUL
  // makes it five for an array of four.
  const Case cases[] = {
      {-1, false, 4, Y_FALSE, 1, Y_E_ARGUMENT_OUT_OF_RANGE, u"sourceIndex is less than zero", u"sourceIndex"},
      {0, true, 4, Y_FALSE, 1, Y_E_ARGUMENT_NULL, u"arValue is NULL", u"arValue"},
      {0, false, -1, Y_FALSE, 1, Y_E_ARGUMENT_OUT_OF_RANGE, u"valueLength is less than zero", u"valueLength"},
      {0, false, 4, Y_FALSE, -1, Y_E_ARGUMENT_OUT_OF_RANGE, u"count is less than zero", u"count"},
      {1, false, 4, Y_FALSE, INT_MAX - 1, Y_E_OVERFLOW, nullptr, nullptr},
      {8, false, 4, Y_FALSE, 3, Y_E_INVALID_ARGUMENT, u"sourceIndex plus count is greater than YStringBuilder length",
       nullptr},
      {0, false, 4, Y_TRUE, 4, Y_E_INVALID_ARGUMENT, u"valueLength is insufficient", u"valueLength"},
  };
  for (const Case& c : cases) {
    char buffer[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(c.code, YStringBuilderCopyToA(&sb.b, c.sourceIndex, c.nullArray ? nullptr : buffer, c.valueLength,
                                            c.addNul, c.count));
    ExpectLastError(c.code, c.message, c.param);
    // A refused copy must not write even part of the text.
    EXPECT_EQ("xxxx", std::string(buffer, 4));
  }
}

TEST(StringBuilderOutput, ToStringCopies) {
  BuilderW sb(u"hello world");
  HYString hValue = nullptr;
  Y_ASSERT_OK(YStringBuilderToStringRangeW(&sb.b, 6, 5, &hValue));
  EXPECT_EQ(u"world", ytest::TextW(hValue));
  // The string has its own memory, so later changes to the builder cannot reach it, and each one
  // needs its own unref.
  EXPECT_NE(static_cast<const void*>(hValue->wideBuffer), sb.b.buffer);
  YStringUnref(hValue);
  Y_ASSERT_OK(YStringBuilderToStringW(&sb.b, &hValue));
  EXPECT_EQ(u"hello world", ytest::TextW(hValue));
  YStringUnref(hValue);
  // Starting at the end with length 0 is a valid range and gives an empty string.
  Y_ASSERT_OK(YStringBuilderToStringRangeW(&sb.b, 11, 0, &hValue));
  EXPECT_TRUE(YStringIsNullOrEmpty(hValue));
  YStringUnref(hValue);
  EXPECT_EQ(11, sb.b.length);

  struct Case {
    YInt32 startIndex, length;
    YResult code;
    const char16_t* message;
    const char16_t* param;
  };
  // The text has 11 units: 6 + 6 = 12 goes past the end, and 2 + INT_MAX does not even fit a
  // YInt32.
  const Case cases[] = {
      {-1, 0, Y_E_ARGUMENT_OUT_OF_RANGE, u"startIndex is less than zero", u"startIndex"},
      {0, -1, Y_E_ARGUMENT_OUT_OF_RANGE, u"length is less than zero", u"length"},
      {2, INT_MAX, Y_E_OVERFLOW, nullptr, nullptr},
      {6, 6, Y_E_INVALID_ARGUMENT, u"startIndex plus length is greater than YStringBuilder length", nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.code, YStringBuilderToStringRangeW(&sb.b, c.startIndex, c.length, &hValue));
    ExpectLastError(c.code, c.message, c.param);
  }
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringBuilderToStringA(&sb.b, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"phValue is NULL", u"phValue");
}

TEST(StringBuilderOutput, GetBufferAddsTheNulBehindTheText) {
  YStringBuilder b;
  Y_ASSERT_OK(YStringBuilderInitFromCharsA(&b, "abcd", -1));
  // The rest of the test needs a builder without spare room, so that adding the NUL must cause a
  // growth.
  ASSERT_EQ(4, b.capacity);
  YAChar* pBuffer = nullptr;
  YInt32 length = 0;
  Y_EXPECT_OK(YStringBuilderGetBufferA(&b, Y_FALSE, &length, &pBuffer));
  // Without a NUL no room is needed, so the capacity stays as it is and the buffer is not
  // terminated.
  EXPECT_EQ(4, b.capacity);
  // The pointer is fetched again because adding the NUL may grow the builder and move its buffer;
  // one from an earlier call must not be kept.
  Y_EXPECT_OK(YStringBuilderGetBufferA(&b, Y_TRUE, &length, &pBuffer));
  EXPECT_EQ(4, length);
  EXPECT_GT(b.capacity, 4);
  EXPECT_STREQ("abcd", pBuffer);
  // This is the builder's own memory, not a copy, so the caller must not free it.
  EXPECT_EQ(static_cast<void*>(pBuffer), b.buffer);
  // The NUL lies behind the text and is not counted in the length.
  EXPECT_EQ(4, b.length);
  // The length pointer is optional; the buffer pointer is not, as the next call shows.
  Y_EXPECT_OK(YStringBuilderGetBufferA(&b, Y_TRUE, nullptr, &pBuffer));
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringBuilderGetBufferA(&b, Y_TRUE, &length, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"parValue is NULL", u"parValue");
  YStringBuilderDisposeA(&b);

  // A full fixed-size builder cannot add the NUL.
  Y_ASSERT_OK(YStringBuilderInitExW(&b, 2, 2, 0));
  Y_ASSERT_OK(YStringBuilderAppendW(&b, u"ab", -1));
  YWChar* pWide = nullptr;
  EXPECT_EQ(Y_E_NOT_SUPPORTED, YStringBuilderGetBufferW(&b, Y_TRUE, &length, &pWide));
  ExpectLastError(Y_E_NOT_SUPPORTED, u"YStringBuilder is not growable", nullptr);
  EXPECT_EQ(nullptr, pWide);
  YStringBuilderDisposeW(&b);
}

TEST(StringBuilderOutput, DetachBufferHandsItOver) {
  YStringBuilder b;
  // The append takes one step of 8, which leaves room behind "text" for the NUL. The detach
  // therefore needs no new buffer, and the pointer comparison below can hold.
  Y_ASSERT_OK(YStringBuilderInitExW(&b, 0, 50, 8));
  Y_ASSERT_OK(YStringBuilderAppendW(&b, u"text", -1));
  void* pOld = b.buffer;
  YWChar* pBuffer = nullptr;
  YInt32 length = 0;
  // The out-parameters are in the opposite order from GetBuffer: here the buffer comes first, then
  // the length.
  Y_EXPECT_OK(YStringBuilderDetachBufferW(&b, Y_TRUE, &pBuffer, &length));
  EXPECT_EQ(pOld, static_cast<void*>(pBuffer));
  EXPECT_EQ(4, length);
  EXPECT_EQ(u"text", std::u16string(pBuffer));
  EXPECT_EQ(nullptr, b.buffer);
  EXPECT_EQ(0, b.capacity);
  EXPECT_EQ(0, b.length);
  // Unlike Dispose, detaching keeps the maximum and the growth, so the builder can be filled again
  // with the same settings.
  EXPECT_EQ(50, b.maxCapacity);
  EXPECT_EQ(8, b.growth);
  // Ownership has passed to the caller, who frees the buffer; the builder no longer knows of it.
  YMemoryFree(pBuffer);
  Y_ASSERT_OK(YStringBuilderAppendCharW(&b, u'x'));
  EXPECT_EQ(8, b.capacity);
  YStringBuilderDisposeW(&b);

  // The pointer is given a value other than null first, so that the check can tell that the
  // function itself cleared it despite the error.
  pBuffer = reinterpret_cast<YWChar*>(&b);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringBuilderDetachBufferW(nullptr, Y_TRUE, &pBuffer, &length));
  EXPECT_EQ(nullptr, pBuffer);
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pStringBuilder is NULL", u"pStringBuilder");
  Y_ASSERT_OK(YStringBuilderInitW(&b));
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringBuilderDetachBufferW(&b, Y_TRUE, nullptr, &length));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"parValue is NULL", u"parValue");
}

TEST(StringBuilderOutput, DetachStringTakesTheBufferWithoutCopy) {
  YStringBuilder b;
  Y_ASSERT_OK(YStringBuilderInitA(&b));
  Y_ASSERT_OK(YStringBuilderAppendA(&b, "adopted", -1));
  void* pOld = b.buffer;
  HYString hValue = nullptr;
  {
    // The NUL fits and the string takes the buffer: one allocation, the header.
    ytest::FailAllocation failSecond(2);
    Y_ASSERT_OK(YStringBuilderDetachStringA(&b, &hValue));
  }
  EXPECT_EQ(pOld, static_cast<const void*>(hValue->charBuffer));
  EXPECT_EQ("adopted", TextA(hValue));
  EXPECT_EQ(nullptr, b.buffer);
  EXPECT_EQ(0, b.capacity);
  EXPECT_EQ(0, b.length);
  EXPECT_EQ(-1, b.growth);
  YStringUnref(hValue);

  // Reusable afterwards, in the wide form too.
  Y_ASSERT_OK(YStringBuilderAppendW(&b, u"wide", -1));
  pOld = b.buffer;
  Y_ASSERT_OK(YStringBuilderDetachStringW(&b, &hValue));
  EXPECT_EQ(pOld, static_cast<const void*>(hValue->wideBuffer));
  EXPECT_EQ(u"wide", ytest::TextW(hValue));
  YStringUnref(hValue);

  // An empty builder gives an empty string.
  Y_ASSERT_OK(YStringBuilderDetachStringA(&b, &hValue));
  EXPECT_TRUE(YStringIsNullOrEmpty(hValue));
  YStringUnref(hValue);
  YStringBuilderDisposeA(&b);
}

TEST(StringBuilderOutput, FailedDetachStringKeepsTheText) {
  BuilderA sb("keep");
  // Making room for the NUL beforehand leaves the string header as the only allocation in the
  // detach, and so the one that fails.
  Y_ASSERT_OK(YStringBuilderReserveA(&sb.b, 1));
  HYString hValue = nullptr;
  {
    ytest::FailAllocation failNext(1);
    EXPECT_EQ(Y_E_OUT_OF_MEMORY, YStringBuilderDetachStringA(&sb.b, &hValue));
  }
  ExpectLastError(Y_E_OUT_OF_MEMORY, nullptr, nullptr);
  EXPECT_EQ(nullptr, hValue);
  // The buffer may leave the builder only once the header exists; otherwise a failure would lose
  // the text.
  EXPECT_EQ("keep", TextA(sb.b));
}

TEST(StringBuilderOutput, ToStringInHeaderWrapsTheBuffer) {
  BuilderW sb(u"in place");
  YStringHeader header;
  HYString hValue = nullptr;
  {
    ytest::FailAllocation failNext(2);  // only the room for the NUL may be allocated
    // "in place" fills its 8 units exactly, so growing for the NUL is the one allocation allowed.
    // The header is the caller's variable and needs none.
    Y_ASSERT_OK(YStringBuilderToStringInHeaderW(&sb.b, &header, &hValue));
  }
  EXPECT_EQ(&header, hValue);
  // The builder's buffer is read after the call, because adding the NUL may have moved it. String
  // and builder share this memory, so the string is usable only while the builder keeps that
  // buffer.
  EXPECT_EQ(sb.b.buffer, static_cast<const void*>(hValue->wideBuffer));
  EXPECT_EQ(u"in place", ytest::TextW(hValue));
  // Releasing this string must not free the buffer, which still belongs to the builder; the next
  // check reads the text from it again.
  YStringUnref(hValue);
  EXPECT_EQ(u"in place", TextW(sb.b));
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringBuilderToStringInHeaderW(&sb.b, nullptr, &hValue));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pStringHeader is NULL", u"pStringHeader");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringBuilderToStringInHeaderW(&sb.b, &header, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"phValue is NULL", u"phValue");
}

}  // namespace
