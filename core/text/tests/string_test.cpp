// Tests of YString representation and lifetime: the array-argument rule, the
// creators and how they fill the header, clone and release, handle variables
// (also shared between threads), the shared empty string, the char and wide
// forms produced on demand, and the cached tests.
#include "core/text/text_private.h"

#include "core/runtime/tests/test_support.h"
#include "core/text/tests/string_test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using ycore::kStringFlagCallerHeader;
using ycore::kStringFlagHasNull;
using ycore::kStringFlagNullTested;
using ytest::TextA;
using ytest::TextW;

// The memory type of each form sits in its own bits of the flags. A heap string carries both from
// the start, so the bits of a form not yet produced tell how its later buffer will be owned.
constexpr YUInt32 kCharOwned = static_cast<YUInt32>(ymmtDefault) << ycore::kStringCharTypeShift;
constexpr YUInt32 kWideOwned = static_cast<YUInt32>(ymmtDefault) << ycore::kStringWideTypeShift;

// True when the next allocation fails, i.e. an armed failure was not used up.
bool NextAllocationFails() {
  // Probes with a small allocation. Call it inside the scope of a FailAllocation: a failing probe
  // means the code before it allocated nothing, and the probe itself uses the armed failure up.
  void* block = nullptr;
  YResult result = YMemoryAllocate(16, &block);
  YMemoryFree(block);
  // The probe's own error is dropped so that a later ExpectNoLastError does not trip over it.
  if (Y_FAILED(result)) ycore::ErrorClearLast();
  return Y_FAILED(result);
}

// An empty heap string has no buffers, both lengths known as 0, and no memory type bits, since
// there is nothing to free but the header. The assertion on NULL leaves only this helper, not the
// calling test.
void ExpectEmptyHeap(HYString h) {
  ASSERT_NE(nullptr, h);
  EXPECT_EQ(nullptr, h->charBuffer);
  EXPECT_EQ(nullptr, h->wideBuffer);
  EXPECT_EQ(0, h->charLength);
  EXPECT_EQ(0, h->wideLength);
  EXPECT_EQ(1, h->refCount);
  EXPECT_EQ(kStringFlagNullTested, h->flags);
}

// ---- NULL handle -------------------------------------------------------------

TEST(StringCoreNull, ReadsAsTheEmptyString) {
  // Outputs are preset to values the call must not return, here and below, so a success that
  // forgot to write its result is noticed.
  YInt32 length = -1;
  Y_EXPECT_OK(YStringGetLengthA(nullptr, &length));
  EXPECT_EQ(0, length);
  length = -1;
  Y_EXPECT_OK(YStringGetLengthW(nullptr, &length));
  EXPECT_EQ(0, length);
  const YAChar* szA = nullptr;
  length = -1;
  Y_EXPECT_OK(YStringGetBufferA(nullptr, &length, &szA));
  ASSERT_NE(nullptr, szA);
  EXPECT_EQ(0, szA[0]);
  EXPECT_EQ(0, length);
  const YWChar* szW = nullptr;
  // The length output is optional; only the buffer pointer is required.
  Y_EXPECT_OK(YStringGetBufferW(nullptr, nullptr, &szW));
  ASSERT_NE(nullptr, szW);
  EXPECT_EQ(0, szW[0]);
  EXPECT_TRUE(YStringIsNullOrEmpty(nullptr));
  YBoolean value = Y_FALSE;
  Y_EXPECT_OK(YStringIsNullOrWhiteSpace(nullptr, &value));
  EXPECT_TRUE(value);
  value = Y_TRUE;
  Y_EXPECT_OK(YStringHasEmbeddedNull(nullptr, &value));
  EXPECT_FALSE(value);
  EXPECT_FALSE(YStringHasBufferA(nullptr));
  EXPECT_FALSE(YStringHasBufferW(nullptr));
  // An arbitrary address that is not NULL, only compared afterwards, shows that the clone really
  // stores NULL.
  HYString clone = reinterpret_cast<HYString>(&value);
  Y_EXPECT_OK(YStringClone(nullptr, &clone));
  EXPECT_EQ(nullptr, clone);
  YStringUnref(nullptr);
  YAChar ch = 'x';
  // With a length of 0, index 0 is already past the end. The output has to keep its old value on
  // failure.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringGetCharA(nullptr, 0, &ch));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"index is greater than or equals to string length", u"index");
  EXPECT_EQ('x', ch);
  // Passes directly after ExpectLastError, so checking an error also consumes it. The tests rely
  // on this when they check several failures in a row.
  ytest::ExpectNoLastError();
}

// ---- Array-argument rule ------------------------------------------------------

struct ArrayCase {
  const char* name;
  bool nullArray;
  YInt32 valueLength;
  // One number carries both outcomes: zero or more is a length, and a negative value is an error
  // code.
  YResult expected;            // the length, or the code
  const char16_t* message;     // for a failure
  const char16_t* paramName;   // for a failure
};

// A length of 0x7FFFFFFE plus a terminator is 0x7FFFFFFF, the largest signed 32-bit value, while
// one more unit no longer fits. The row with NULL and -5 fixes the order of the checks: range
// first, then NULL.
const ArrayCase kArrayCasesA[] = {
    {"null, -1", true, -1, 0, nullptr, nullptr},
    {"null, 0", true, 0, 0, nullptr, nullptr},
    {"null, 3", true, 3, Y_E_ARGUMENT_NULL, u"arValue is NULL", u"arValue"},
    {"-1 counts", false, -1, 5, nullptr, nullptr},
    {"explicit", false, 2, 2, nullptr, nullptr},
    {"below -1", false, -2, Y_E_ARGUMENT_OUT_OF_RANGE, u"valueLength is less than minus one", u"valueLength"},
    {"null below -1", true, -5, Y_E_ARGUMENT_OUT_OF_RANGE, u"valueLength is less than minus one", u"valueLength"},
    {"largest accepted", false, 0x7FFFFFFE, 0x7FFFFFFE, nullptr, nullptr},
    {"limit", false, 0x7FFFFFFF, Y_E_OVERFLOW, nullptr, nullptr},
};

// Wide units take two bytes, so the limit is about half: 0x3FFFFFFE units and a terminator need
// 0x7FFFFFFE bytes, while 0x3FFFFFFF units and a terminator would need 0x80000000, beyond a signed
// 32-bit value.
const ArrayCase kArrayCasesW[] = {
    {"null, -1", true, -1, 0, nullptr, nullptr},
    {"null, 0", true, 0, 0, nullptr, nullptr},
    {"null, 1", true, 1, Y_E_ARGUMENT_NULL, u"arValue is NULL", u"arValue"},
    {"-1 counts", false, -1, 5, nullptr, nullptr},
    {"explicit", false, 4, 4, nullptr, nullptr},
    {"below -1", false, -2, Y_E_ARGUMENT_OUT_OF_RANGE, u"valueLength is less than minus one", u"valueLength"},
    {"largest accepted", false, 0x3FFFFFFE, 0x3FFFFFFE, nullptr, nullptr},
    {"limit", false, 0x3FFFFFFF, Y_E_OVERFLOW, nullptr, nullptr},
    {"char limit", false, 0x7FFFFFFF, Y_E_OVERFLOW, nullptr, nullptr},
};

void ExpectArrayOutcome(const ArrayCase& c, YResult result) {
  EXPECT_EQ(c.expected, result);
  // Overflow rows have no message and no parameter name, and the NULL pointers passed on demand
  // exactly that.
  if (c.expected < 0) {
    ytest::ExpectLastError(c.expected, c.message, c.paramName);
  } else {
    ytest::ExpectNoLastError();
  }
}

// The rule validates an explicit length without reading the array, so the
// limits are checked with a small real buffer.
TEST(StringCoreArrayLength, CharArrays) {
  const YAChar text[] = "hello";
  for (const ArrayCase& c : kArrayCasesA) {
    SCOPED_TRACE(c.name);
    ExpectArrayOutcome(c, YStringGetArrayLengthA(c.nullArray ? nullptr : text, c.valueLength));
  }
}

TEST(StringCoreArrayLength, WideArrays) {
  const YWChar text[] = u"hello";
  for (const ArrayCase& c : kArrayCasesW) {
    SCOPED_TRACE(c.name);
    ExpectArrayOutcome(c, YStringGetArrayLengthW(c.nullArray ? nullptr : text, c.valueLength));
  }
}

// The private functions return only a status and deliver the length through a pointer. The 77 must
// survive a failure, so callers may keep an earlier value there.
TEST(StringCoreArrayLength, PrivateFormLeavesLengthOnFailure) {
  YInt32 length = 77;
  EXPECT_EQ(Y_E_OVERFLOW, ycore::ArrayLengthW(u"x", 0x3FFFFFFF, &length));
  ytest::ExpectLastError(Y_E_OVERFLOW, nullptr, nullptr);
  EXPECT_EQ(77, length);
  Y_EXPECT_OK(ycore::ArrayLengthA("abc", -1, &length));
  EXPECT_EQ(3, length);
}

// ---- Creation -------------------------------------------------------------------

TEST(StringCoreCreate, EmptyTextsGiveNewEmptyStringsWithoutBuffers) {
  // Four ways to say "no text": a NULL or empty array counted by -1, and a zero length with or
  // without an array.
  struct {
    const char* name;
    const YAChar* value;
    YInt32 length;
  } const cases[] = {{"NULL, -1", nullptr, -1}, {"empty, -1", "", -1}, {"text, 0", "abc", 0}, {"NULL, 0", nullptr, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HYString h = nullptr;
    Y_ASSERT_OK(YStringCreateA(c.value, c.length, &h));
    ExpectEmptyHeap(h);
    EXPECT_TRUE(YStringIsNullOrEmpty(h));
    // Created while the first string is still alive, so different addresses prove that each call
    // makes its own header and does not hand out a shared one.
    HYString other = nullptr;
    Y_ASSERT_OK(YStringCreateW(nullptr, -1, &other));
    ExpectEmptyHeap(other);
    EXPECT_NE(h, other);
    YStringUnref(other);
    YStringUnref(h);
  }
}

TEST(StringCoreCreate, CopiesCharText) {
  YAChar text[] = "abc";
  HYString h = nullptr;
  Y_ASSERT_OK(YStringCreateA(text, -1, &h));
  ASSERT_NE(nullptr, h->charBuffer);
  EXPECT_NE(text, h->charBuffer);
  EXPECT_EQ(nullptr, h->wideBuffer);
  EXPECT_EQ(3, h->charLength);
  // A length of -1 means not known yet; it is filled in when the wide form is first asked for.
  EXPECT_EQ(-1, h->wideLength);
  EXPECT_EQ(1, h->refCount);
  // Counting with -1 stops at the first NUL, so the text can't contain one and the question counts
  // as answered at creation.
  EXPECT_EQ(kStringFlagNullTested | kCharOwned | kWideOwned, h->flags);
  // Changing the source afterwards must not show in the string, which proves the text was copied.
  text[0] = 'X';
  EXPECT_EQ("abc", TextA(h));
  YStringUnref(h);

  // An explicit length takes the first two units and adds its own terminator at index 2. The units
  // given could include a NUL, so the flag for an answered null test stays off.
  Y_ASSERT_OK(YStringCreateA("abcd", 2, &h));
  EXPECT_EQ(2, h->charLength);
  EXPECT_EQ(0, h->charBuffer[2]);
  EXPECT_EQ(kCharOwned | kWideOwned, h->flags);
  EXPECT_EQ("ab", TextA(h));
  YStringUnref(h);
}

TEST(StringCoreCreate, CopiesWideText) {
  HYString h = nullptr;
  Y_ASSERT_OK(YStringCreateW(u"w\u00E9de", -1, &h));
  EXPECT_EQ(nullptr, h->charBuffer);
  EXPECT_EQ(4, h->wideLength);
  EXPECT_EQ(-1, h->charLength);
  EXPECT_EQ(kStringFlagNullTested | kCharOwned | kWideOwned, h->flags);
  EXPECT_EQ(u"w\u00E9de", TextW(h));
  YStringUnref(h);

  // An explicit length carries the text past the NUL; with -1 the string would end after "a".
  Y_ASSERT_OK(YStringCreateW(u"a\0b", 3, &h));
  EXPECT_EQ(3, h->wideLength);
  EXPECT_EQ(std::u16string(u"a\0b", 3), TextW(h));
  YStringUnref(h);
}

TEST(StringCoreCreate, Failures) {
  HYString h = nullptr;
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringCreateA("a", -1, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phString is NULL", u"phString");
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringCreateW(u"a", -2, &h));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"length is less than minus one", u"length");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringCreateA(nullptr, 3, &h));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"arValue is NULL", u"arValue");
  EXPECT_EQ(Y_E_OVERFLOW, YStringCreateA("a", 0x7FFFFFFF, &h));
  ytest::ExpectLastError(Y_E_OVERFLOW, nullptr, nullptr);
  EXPECT_EQ(Y_E_OVERFLOW, YStringCreateW(u"a", 0x3FFFFFFF, &h));
  ytest::ExpectLastError(Y_E_OVERFLOW, nullptr, nullptr);
  // One check covers the failures above: none of them may have stored a handle.
  EXPECT_EQ(nullptr, h);
}

TEST(StringCoreCreate, OutOfMemoryFreesWhatWasAllocated) {
  // Both the first and the second allocation of a creation must be able to fail. When the second
  // fails, the first block is already held and has to be given back.
  for (YInt32 n = 1; n <= 2; ++n) {
    SCOPED_TRACE(n);
    HYString h = nullptr;
    {
      ytest::FailAllocation fail(n);
      EXPECT_EQ(Y_E_OUT_OF_MEMORY, YStringCreateA("abc", -1, &h));
    }
    ytest::ExpectLastError(Y_E_OUT_OF_MEMORY, nullptr, nullptr);
    EXPECT_EQ(nullptr, h);
  }
}

TEST(StringCoreCreateRepeated, Cases) {
  HYString h = nullptr;
  Y_ASSERT_OK(YStringCreateRepeatedA('x', 3, &h));
  EXPECT_EQ("xxx", TextA(h));
  // Repeated text leaves the null test open, unlike text counted with -1.
  EXPECT_EQ(kCharOwned | kWideOwned, h->flags);
  YStringUnref(h);
  Y_ASSERT_OK(YStringCreateRepeatedW(u'\u00E9', 2, &h));
  EXPECT_EQ(u"\u00E9\u00E9", TextW(h));
  YStringUnref(h);
  Y_ASSERT_OK(YStringCreateRepeatedW(u'z', 0, &h));
  ExpectEmptyHeap(h);
  YStringUnref(h);

  // The variable still holds the address of a released string. It is reset because the last line
  // expects the failures to leave it NULL.
  h = nullptr;
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringCreateRepeatedA('x', -1, &h));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"count is less than zero", u"count");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringCreateRepeatedA('x', 1, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phString is NULL", u"phString");
  EXPECT_EQ(Y_E_OVERFLOW, YStringCreateRepeatedW(u'x', INT_MAX, &h));
  ytest::ExpectLastError(Y_E_OVERFLOW, nullptr, nullptr);
  for (YInt32 n = 1; n <= 2; ++n) {
    // Constructed anew in each round, so the failure is armed for that round's creation only.
    ytest::FailAllocation fail(n);
    EXPECT_EQ(Y_E_OUT_OF_MEMORY, YStringCreateRepeatedA('x', 4, &h));
  }
  ycore::ErrorClearLast();
  EXPECT_EQ(nullptr, h);
}

// ---- Caller headers ------------------------------------------------------------

TEST(StringCoreCreateInHeader, NullValueStoresTheNullHandleAndLeavesTheHeader) {
  for (YInt32 length : {0, -1}) {
    SCOPED_TRACE(length);
    YStringHeader header;
    std::memset(&header, 0xAB, sizeof(header));
    YStringHeader before = header;
    // Starts as some address other than NULL, so the check below proves that NULL was stored.
    HYString h = reinterpret_cast<HYString>(&before);
    Y_ASSERT_OK(YStringCreateInHeaderW(nullptr, length, &header, &h));
    EXPECT_EQ(nullptr, h);
    EXPECT_EQ(0, std::memcmp(&before, &header, sizeof(header)));
  }
}

TEST(StringCoreCreateInHeader, WrapsTheCallersTextWithoutAllocating) {
  // The header will point at this text instead of copying it, so the text must outlive the string.
  static const YWChar kText[] = u"abc";
  YStringHeader header;
  HYString h = nullptr;
  {
    // Arms the first allocation to fail. Creation must succeed all the same, and the probe then
    // finds the failure still unused.
    ytest::FailAllocation fail(1);
    Y_ASSERT_OK(YStringCreateInHeaderW(kText, -1, &header, &h));
    EXPECT_TRUE(NextAllocationFails()) << "creating in a caller header allocated";
  }
  EXPECT_EQ(&header, h);
  EXPECT_EQ(kText, header.wideBuffer);
  EXPECT_EQ(nullptr, header.charBuffer);
  // Given -1, the wrapper checks nothing but that the text is there and leaves the count for
  // later.
  EXPECT_EQ(-1, header.wideLength);
  EXPECT_EQ(-1, header.charLength);
  EXPECT_EQ(1, header.refCount);
  // The wide bits stay clear because that buffer belongs to the caller. The char bits are set
  // already, for a char form the library may produce and then own.
  EXPECT_EQ(kStringFlagCallerHeader | kStringFlagNullTested | kCharOwned, header.flags);
  YStringUnref(h);

  // The same header may be used again once its string is released. An explicit length is stored at
  // once, and the null test stays open.
  Y_ASSERT_OK(YStringCreateInHeaderA("abc", 3, &header, &h));
  EXPECT_EQ(3, header.charLength);
  EXPECT_EQ(kStringFlagCallerHeader | kWideOwned, header.flags);
  YStringUnref(h);
  ytest::ExpectNoLastError();
}

// Empty but not NULL text does use the header, yet no pointer to the literal is kept: both buffers
// are NULL and both lengths are known.
TEST(StringCoreCreateInHeader, EmptyText) {
  YStringHeader header;
  HYString h = nullptr;
  Y_ASSERT_OK(YStringCreateInHeaderA("", -1, &header, &h));
  EXPECT_EQ(&header, h);
  EXPECT_EQ(nullptr, header.charBuffer);
  EXPECT_EQ(nullptr, header.wideBuffer);
  EXPECT_EQ(0, header.charLength);
  EXPECT_EQ(0, header.wideLength);
  EXPECT_EQ(kStringFlagCallerHeader | kStringFlagNullTested, header.flags);
  EXPECT_TRUE(YStringIsNullOrEmpty(h));
  YStringUnref(h);
}

TEST(StringCoreCreateInHeader, Failures) {
  YStringHeader header;
  HYString h = nullptr;
  // With both pointers missing, the header is the one reported.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringCreateInHeaderW(u"a", -1, nullptr, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pStringHeader is NULL", u"pStringHeader");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringCreateInHeaderA("a", -1, &header, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phString is NULL", u"phString");
  // The text is used in place, so the unit at the given length must already be the terminator;
  // here index 3 holds a d. A copying creator accepts such a prefix because it can add its own.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YStringCreateInHeaderW(u"abcd", 3, &header, &h));
  ytest::ExpectLastError(Y_E_INVALID_ARGUMENT, u"Value is not NULL terminated", nullptr);
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YStringCreateInHeaderA("abcd", 2, &header, &h));
  ytest::ExpectLastError(Y_E_INVALID_ARGUMENT, u"Value is not NULL terminated", nullptr);
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringCreateInHeaderA("a", -3, &header, &h));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"length is less than minus one", u"length");
  // The range of the length is checked before the NULL array, as the array rule does.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringCreateInHeaderW(nullptr, -3, &header, &h));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"length is less than minus one", u"length");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringCreateInHeaderW(nullptr, 2, &header, &h));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"arValue is NULL", u"arValue");
  EXPECT_EQ(nullptr, h);
}

// TextA makes the char form, so the string then mixes a buffer the library owns with text and
// header that it does not.
TEST(StringCoreCreateInHeader, ReleaseFreesOnlyTheProducedForm) {
  YStringHeader header;
  HYString h = nullptr;
  Y_ASSERT_OK(YStringCreateInHeaderW(u"abc", -1, &header, &h));
  EXPECT_EQ("abc", TextA(h));
  EXPECT_TRUE(YStringHasBufferA(h));
  YStringUnref(h);  // frees the char form; the header and the literal are the caller's
  // The header lives on this stack frame, so it may still be read after the release: the count is
  // 0 and the pointer to the freed form has been cleared.
  EXPECT_EQ(0, header.refCount);
  EXPECT_EQ(nullptr, header.charBuffer);
}

// ---- Adopted buffers ---------------------------------------------------------------

YAChar* NewCharBuffer(const char* text) {
  void* block = nullptr;
  Y_EXPECT_OK(YMemoryAllocate(std::strlen(text) + 1, &block));
  std::memcpy(block, text, std::strlen(text) + 1);
  return static_cast<YAChar*>(block);
}

TEST(StringCoreAdoptBuffer, OwnsTheBufferWithItsMemoryType) {
  YAChar* buffer = NewCharBuffer("abc");
  HYString h = nullptr;
  Y_ASSERT_OK(YStringAdoptBufferA(buffer, -1, ymmtDefault, &h));
  EXPECT_EQ(buffer, h->charBuffer);
  // Adoption with -1 stores no length; the first request for the text counts it, after which 3 is
  // expected.
  EXPECT_EQ(-1, h->charLength);
  EXPECT_EQ(kStringFlagNullTested | kCharOwned | kWideOwned, h->flags);
  EXPECT_EQ("abc", TextA(h));
  EXPECT_EQ(3, h->charLength);
  YStringUnref(h);  // frees the buffer (the leak check would report it otherwise)

  void* block = nullptr;
  // Three units and a terminator, from the aligned allocator. Such a block needs its matching
  // memory type on release, which is why the type is handed over with the buffer.
  Y_ASSERT_OK(YMemoryAllocateAligned(4 * sizeof(YWChar), 16, 0, &block));
  YWChar* wide = static_cast<YWChar*>(block);
  std::memcpy(wide, u"xyz", 4 * sizeof(YWChar));
  Y_ASSERT_OK(YStringAdoptBufferW(wide, 3, ymmtAligned, &h));
  EXPECT_EQ(wide, h->wideBuffer);
  // Only the bits of the adopted form take the given type. The char form made by TextA later uses
  // the default one, so releasing this string frees two buffers of different types.
  EXPECT_EQ(static_cast<YUInt32>(ymmtAligned) << ycore::kStringWideTypeShift | kCharOwned, h->flags);
  EXPECT_EQ("xyz", TextA(h));
  YStringUnref(h);
}

// An empty string keeps no buffer, so a successful adoption releases it straight away. The caller
// must not use the pointer afterwards, even though the text was empty.
TEST(StringCoreAdoptBuffer, EmptyTextFreesTheBufferAtOnce) {
  YAChar* buffer = NewCharBuffer("");
  HYString h = nullptr;
  Y_ASSERT_OK(YStringAdoptBufferA(buffer, -1, ymmtDefault, &h));
  ExpectEmptyHeap(h);  // the buffer is gone: no leak is reported for it
  YStringUnref(h);
}

// Ownership passes only on success. After each failure here the same buffer is passed again, and
// at the end the test frees it itself.
TEST(StringCoreAdoptBuffer, FailuresLeaveTheBufferToTheCaller) {
  YAChar* buffer = NewCharBuffer("abc");
  HYString h = nullptr;
  // These two are types the enum has but adoption refuses, because a string could not free such a
  // buffer on its own.
  for (YMemoryType type : {ymmtNone, ymmtCustom}) {
    EXPECT_EQ(Y_E_ARGUMENT_ENUM, YStringAdoptBufferA(buffer, -1, type, &h));
    ytest::ExpectLastError(Y_E_ARGUMENT_ENUM, u"memoryType is an invalid enum value", u"memoryType");
  }
  // Nothing is wrong with a NULL buffer of length 0, so the invalid type is what gets reported.
  EXPECT_EQ(Y_E_ARGUMENT_ENUM, YStringAdoptBufferW(nullptr, 0, static_cast<YMemoryType>(6), &h));
  ytest::ExpectLastError(Y_E_ARGUMENT_ENUM, u"memoryType is an invalid enum value", u"memoryType");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringAdoptBufferA(buffer, -1, ymmtDefault, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phString is NULL", u"phString");
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YStringAdoptBufferA(buffer, 2, ymmtDefault, &h));
  ytest::ExpectLastError(Y_E_INVALID_ARGUMENT, u"Value is not NULL terminated", nullptr);
  {
    ytest::FailAllocation fail(1);
    EXPECT_EQ(Y_E_OUT_OF_MEMORY, YStringAdoptBufferA(buffer, -1, ymmtDefault, &h));
  }
  ytest::ExpectLastError(Y_E_OUT_OF_MEMORY, nullptr, nullptr);
  EXPECT_EQ(nullptr, h);
  EXPECT_STREQ("abc", buffer);  // still ours, still intact
  YMemoryFree(buffer);

  // For an empty text the order matters: the buffer may be freed only once the new string exists,
  // or a failed allocation would take it from a caller who still owns it.
  YAChar* empty = NewCharBuffer("");
  {
    ytest::FailAllocation fail(1);
    EXPECT_EQ(Y_E_OUT_OF_MEMORY, YStringAdoptBufferA(empty, -1, ymmtDefault, &h));
  }
  ycore::ErrorClearLast();
  YMemoryFree(empty);  // a failed adoption of an empty text did not free it
}

// ---- Clone and release -----------------------------------------------------------

TEST(StringCoreClone, HeapStringGetsOneMoreReference) {
  // Heap strings are shared, so the clone is the same handle and each holder releases one
  // reference.
  HYString h = nullptr;
  Y_ASSERT_OK(YStringCreateA("abc", -1, &h));
  HYString clone = nullptr;
  Y_ASSERT_OK(YStringClone(h, &clone));
  EXPECT_EQ(h, clone);
  EXPECT_EQ(2, h->refCount);
  YStringUnref(clone);
  EXPECT_EQ(1, h->refCount);
  YStringUnref(h);
}

// A caller header can vanish at any time, so cloning such a string makes an independent heap copy
// instead of adding a reference.
TEST(StringCoreClone, CallerHeaderStringIsCopiedAndOutlivesIt) {
  YAChar text[] = "caller text";
  YStringHeader header;
  HYString h = nullptr;
  Y_ASSERT_OK(YStringCreateInHeaderA(text, -1, &header, &h));
  EXPECT_EQ(u"caller text", TextW(h));  // produce the wide form: the char form is still the one copied
  HYString clone = nullptr;
  Y_ASSERT_OK(YStringClone(h, &clone));
  EXPECT_NE(h, clone);
  EXPECT_EQ(0u, clone->flags & kStringFlagCallerHeader);
  EXPECT_NE(nullptr, clone->charBuffer);
  // Only one form is copied; the wide form produced above is left behind and can be made again
  // from the clone.
  EXPECT_EQ(nullptr, clone->wideBuffer);
  YStringUnref(h);
  // Overwriting the caller's text and header shows that the clone refers to neither. The
  // terminator is spared.
  std::memset(text, '#', sizeof(text) - 1);
  std::memset(&header, 0xCD, sizeof(header));
  EXPECT_EQ("caller text", TextA(clone));
  YStringUnref(clone);

  // The header was just filled with garbage, so creation has to set each field itself and may not
  // rely on earlier contents.
  Y_ASSERT_OK(YStringCreateInHeaderW(u"a\0b", 3, &header, &h));
  Y_ASSERT_OK(YStringClone(h, &clone));
  EXPECT_EQ(std::u16string(u"a\0b", 3), TextW(clone));
  EXPECT_EQ(nullptr, clone->charBuffer);
  YStringUnref(h);
  YStringUnref(clone);

  Y_ASSERT_OK(YStringCreateInHeaderW(u"", -1, &header, &h));
  Y_ASSERT_OK(YStringClone(h, &clone));
  ExpectEmptyHeap(clone);
  YStringUnref(clone);
  YStringUnref(h);
}

TEST(StringCoreClone, Failures) {
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringClone(nullptr, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phResultString is NULL", u"phResultString");
  HYString h = nullptr;
  Y_ASSERT_OK(YStringCreateA("abc", -1, &h));
  // Sets the count to its limit directly, as taking that many references would be impractical. The
  // clone must refuse and leave the count alone instead of wrapping around.
  h->refCount = INT_MAX;
  HYString clone = nullptr;
  EXPECT_EQ(Y_E_OVERFLOW, YStringClone(h, &clone));
  ytest::ExpectLastError(Y_E_OVERFLOW, nullptr, nullptr);
  EXPECT_EQ(INT_MAX, h->refCount);
  EXPECT_EQ(nullptr, clone);
  // Restores the true count, so that the release below reaches zero and frees the string.
  h->refCount = 1;
  YStringUnref(h);

  // Cloning a string in a caller header allocates and can therefore run out of memory. The output
  // must stay NULL then.
  YStringHeader header;
  Y_ASSERT_OK(YStringCreateInHeaderA("abc", -1, &header, &h));
  {
    ytest::FailAllocation fail(1);
    EXPECT_EQ(Y_E_OUT_OF_MEMORY, YStringClone(h, &clone));
  }
  ycore::ErrorClearLast();
  EXPECT_EQ(nullptr, clone);
  YStringUnref(h);
}

TEST(StringCoreUnrefDeathTest, OverReleaseAbortsTheProcess) {
  // This style runs the test program again for the child, which suits a process that may have
  // other threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The string lives in a caller header so that the second release reads stack memory that is
  // still there, not a freed block. The empty pattern accepts whatever is printed.
  EXPECT_DEATH(
      {
        YStringHeader header;
        HYString h = nullptr;
        if (Y_SUCCEEDED(YStringCreateInHeaderA("abc", -1, &header, &h))) {
          YStringUnref(h);
          YStringUnref(h);
        }
      },
      "");
}

TEST(StringCoreUnref, ArraysAndLists) {
  HYString a = nullptr;
  HYString b = nullptr;
  Y_ASSERT_OK(YStringCreateA("a", -1, &a));
  Y_ASSERT_OK(YStringCreateW(u"b", -1, &b));
  // The gap in the middle checks that NULL entries are skipped. YStringUnrefArray drops the
  // references but leaves the array itself, which here is on the stack.
  HYString clones[3] = {nullptr, nullptr, nullptr};
  Y_ASSERT_OK(YStringClone(a, &clones[0]));
  Y_ASSERT_OK(YStringClone(b, &clones[2]));
  YStringUnrefArray(clones, 3);
  EXPECT_EQ(1, a->refCount);
  EXPECT_EQ(1, b->refCount);
  YStringUnrefArray(nullptr, 3);

  void* block = nullptr;
  Y_ASSERT_OK(YMemoryAllocateArray(sizeof(HYString), 3, &block));
  HYString* array = static_cast<HYString*>(block);
  array[0] = a;
  array[1] = nullptr;
  array[2] = b;
  // Takes the last references to both strings, so neither a nor b may be used or released after
  // this call. The array must come from the library's allocator because it is freed too.
  YStringFreeArray(array, 3);  // releases both strings and the array

  YList list;
  Y_ASSERT_OK(YListInit(&list, sizeof(HYString), nullptr));
  for (const char* text : {"x", "y", "z"}) {
    HYString h = nullptr;
    Y_ASSERT_OK(YStringCreateA(text, -1, &h));
    // The list stores the handle's bytes, and the loop does not release h, so the reference moves
    // into the list.
    Y_ASSERT_OK(YListAdd(&list, nullptr, &h, sizeof(h)));
  }
  // Releases the strings and also empties the list, which is left with no items and no storage.
  Y_EXPECT_OK(YStringUnrefList(&list));
  EXPECT_EQ(0, list.count);
  EXPECT_EQ(nullptr, list.items);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringUnrefList(nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pList is NULL", u"pList");
}

// ---- Handle variables --------------------------------------------------------------

TEST(StringCoreVariable, SetClonesTheNewValueAndReleasesTheOld) {
  HYString a = nullptr;
  HYString b = nullptr;
  Y_ASSERT_OK(YStringCreateA("a", -1, &a));
  Y_ASSERT_OK(YStringCreateA("b", -1, &b));
  HYString variable = nullptr;
  Y_ASSERT_OK(YStringSetVariable(a, &variable));
  EXPECT_EQ(a, variable);
  EXPECT_EQ(2, a->refCount);
  // Setting the value the variable already holds must come out even: the count stays at 2, one for
  // a and one for the variable.
  Y_ASSERT_OK(YStringSetVariable(a, &variable));
  EXPECT_EQ(2, a->refCount);
  Y_ASSERT_OK(YStringSetVariable(b, &variable));
  EXPECT_EQ(b, variable);
  EXPECT_EQ(1, a->refCount);
  EXPECT_EQ(2, b->refCount);

  YStringHeader header;
  HYString inHeader = nullptr;
  Y_ASSERT_OK(YStringCreateInHeaderA("c", -1, &header, &inHeader));
  {
    // The new value is a caller-header string and must be copied. The copy has to come before the
    // old value is released, or a failure would leave the variable without its string b.
    ytest::FailAllocation fail(1);
    EXPECT_EQ(Y_E_OUT_OF_MEMORY, YStringSetVariable(inHeader, &variable));
  }
  ycore::ErrorClearLast();
  EXPECT_EQ(b, variable);
  Y_ASSERT_OK(YStringSetVariable(inHeader, &variable));
  // The variable holds the heap copy, which is why the header string can be released below without
  // affecting it.
  EXPECT_NE(inHeader, variable);
  EXPECT_EQ("c", TextA(variable));
  EXPECT_EQ(1, b->refCount);
  YStringUnref(inHeader);

  // Storing NULL clears the variable and releases the copy it held.
  Y_ASSERT_OK(YStringSetVariable(nullptr, &variable));
  EXPECT_EQ(nullptr, variable);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringSetVariable(a, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phVariable is NULL", u"phVariable");
  YStringUnref(a);
  YStringUnref(b);
}

TEST(StringCoreVariableAtomic, GetAndSet) {
  HYString variable = nullptr;
  // Any address other than NULL will do; the get has to replace it with NULL.
  HYString value = reinterpret_cast<HYString>(&variable);
  Y_ASSERT_OK(YStringGetVariableAtomic(&variable, &value));
  EXPECT_EQ(nullptr, value);
  EXPECT_EQ(nullptr, variable);  // not marked

  HYString a = nullptr;
  Y_ASSERT_OK(YStringCreateA("a", -1, &a));
  Y_ASSERT_OK(YStringSetVariableAtomic(a, &variable));
  EXPECT_EQ(a, variable);
  EXPECT_EQ(2, a->refCount);
  Y_ASSERT_OK(YStringSetVariableAtomic(a, &variable));
  EXPECT_EQ(2, a->refCount);
  Y_ASSERT_OK(YStringGetVariableAtomic(&variable, &value));
  EXPECT_EQ(a, value);
  EXPECT_EQ(a, variable);  // the busy mark is gone again
  // Three references now: the local a, the variable, and the value just handed out. The caller of
  // a get owns its reference and must release it.
  EXPECT_EQ(3, a->refCount);
  YStringUnref(value);
  // Clearing through the atomic setter gives back the variable's reference, which leaves only the
  // local one.
  Y_ASSERT_OK(YStringSetVariableAtomic(nullptr, &variable));
  EXPECT_EQ(nullptr, variable);
  EXPECT_EQ(1, a->refCount);
  YStringUnref(a);

  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringGetVariableAtomic(nullptr, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phVariable is NULL", u"phVariable");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringGetVariableAtomic(&variable, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phValue is NULL", u"phValue");
  // NULL is a valid value to store, so only the missing variable is an error here.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringSetVariableAtomic(nullptr, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phVariable is NULL", u"phVariable");
}

// A writer replaces the shared value with fresh strings whose only reference
// the variable holds, so each replaced value is freed at once; a reader that
// got a released string would touch freed memory.
TEST(StringCoreVariableAtomic, ReaderNeverGetsAReleasedString) {
  constexpr int kRounds = 5000;
  HYString variable = nullptr;
  std::atomic<int> started{0};
  std::atomic<int> badReads{0};
  // Each thread announces itself and spins until both are there, so that the two loops really
  // overlap.
  auto startTogether = [&] {
    started.fetch_add(1);
    while (started.load() < 2) {
    }
  };
  std::thread writer([&] {
    startTogether();
    for (int i = 0; i < kRounds; ++i) {
      HYString h = nullptr;
      // A failed ASSERT inside the thread would leave only its lambda, so problems are counted in
      // an atomic and checked after both threads have joined.
      if (Y_FAILED(YStringCreateA(i % 2 == 0 ? "even" : "odd", -1, &h))) {
        badReads.fetch_add(1);
        break;
      }
      if (Y_FAILED(YStringSetVariableAtomic(h, &variable))) badReads.fetch_add(1);
      // The variable took its own reference, and dropping this one leaves it as the only holder.
      // The next set then frees the string while the reader may be fetching it.
      YStringUnref(h);
    }
  });
  std::thread reader([&] {
    startTogether();
    for (int i = 0; i < kRounds; ++i) {
      HYString h = nullptr;
      if (Y_FAILED(YStringGetVariableAtomic(&variable, &h))) {
        badReads.fetch_add(1);
        break;
      }
      const YAChar* text = nullptr;
      // The variable starts as NULL, so the reader may get the NULL handle before the first write.
      // That is a valid read, and only real strings are compared.
      if (Y_FAILED(YStringGetBufferA(h, nullptr, &text)) ||
          (h != nullptr && std::strcmp(text, "even") != 0 && std::strcmp(text, "odd") != 0)) {
        badReads.fetch_add(1);
      }
      YStringUnref(h);
    }
  });
  writer.join();
  reader.join();
  EXPECT_EQ(0, badReads.load());
  // The lowest bit of the stored handle is the busy mark, and it must not be left set once both
  // threads are done.
  EXPECT_EQ(0u, reinterpret_cast<std::uintptr_t>(variable) & 1u);
  // Releases the last string written, which the variable alone still holds.
  Y_ASSERT_OK(YStringSetVariableAtomic(nullptr, &variable));
  EXPECT_EQ(nullptr, variable);
}

// ---- Shared empty string -------------------------------------------------------------

TEST(StringCoreEmpty, SharedUntilTheUnitShutsDown) {
  Y_EXPECT_OK(YStringUnitInit());
  HYString first = nullptr;
  HYString second = nullptr;
  Y_ASSERT_OK(YStringGetEmpty(&first));
  Y_ASSERT_OK(YStringGetEmpty(&second));
  EXPECT_EQ(first, second);
  EXPECT_TRUE(YStringIsNullOrEmpty(first));
  EXPECT_EQ(nullptr, first->charBuffer);
  // Three references exist before this line: the cache's, first and second. Two are left after it,
  // and the shutdown takes the cache's, hence the count of 1 below.
  YStringUnref(second);
  Y_EXPECT_OK(YStringUnitUninit());  // drops the cache's reference; ours stays
  EXPECT_EQ(1, first->refCount);
  // A new shared string is made on demand after the shutdown. The old one is still held, so its
  // address can't be reused and the comparison is meaningful.
  Y_ASSERT_OK(YStringGetEmpty(&second));
  EXPECT_NE(first, second);
  YStringUnref(second);
  YStringUnref(first);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringGetEmpty(nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phString is NULL", u"phString");
}

// The shut-down flag is never cleared, so this runs in a child process.
TEST(StringCoreEmptyDeathTest, NotCachedOnceTheCoreShutsDown) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        ycore::CoreSetShutdownStarted();
        YStringUnitUninit();
        HYString a = nullptr;
        HYString b = nullptr;
        bool ok = Y_SUCCEEDED(YStringGetEmpty(&a)) && Y_SUCCEEDED(YStringGetEmpty(&b)) && a != nullptr &&
                  b != nullptr && a != b && YStringIsNullOrEmpty(a) && a->refCount == 1;
        YStringUnref(a);
        YStringUnref(b);
        std::_Exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// ---- Forms on demand ------------------------------------------------------------------

TEST(StringCoreForms, CharFormIsProducedOnceAndCached) {
  HYString h = nullptr;
  Y_ASSERT_OK(YStringCreateW(u"abc", -1, &h));
  EXPECT_FALSE(YStringHasBufferA(h));
  YInt32 length = 0;
  // Asking for the char length of a wide string is enough to produce the char form, which the
  // string then keeps.
  Y_ASSERT_OK(YStringGetLengthA(h, &length));
  EXPECT_EQ(3, length);
  ASSERT_TRUE(YStringHasBufferA(h));
  const YAChar* produced = h->charBuffer;
  EXPECT_STREQ("abc", produced);
  EXPECT_EQ(3, h->charLength);
  {
    // Any allocation would now fail, so both requests can only succeed from the kept buffer. The
    // probe confirms that none was tried.
    ytest::FailAllocation fail(1);
    length = 0;
    Y_EXPECT_OK(YStringGetLengthA(h, &length));
    const YAChar* buffer = nullptr;
    Y_EXPECT_OK(YStringGetBufferA(h, nullptr, &buffer));
    EXPECT_EQ(produced, buffer);
    EXPECT_TRUE(NextAllocationFails()) << "a second request converted again";
  }
  EXPECT_EQ(3, length);
  EXPECT_EQ(produced, h->charBuffer);
  YStringUnref(h);
}

TEST(StringCoreForms, WideFormFromCharsOfTheCodePage) {
  HYString h = nullptr;
  // Six characters: byte 0x80, a blank, three letters and byte 0xE9. They become six wide units,
  // with 0x80 turning into U+20AC. The blank also ends the first hex escape, which would otherwise
  // read on into the c.
  Y_ASSERT_OK(YStringCreateA("\x80 caf\xE9", -1, &h));
  EXPECT_FALSE(YStringHasBufferW(h));
  EXPECT_EQ(u"\u20AC caf\u00E9", TextW(h));
  EXPECT_EQ(6, h->wideLength);
  EXPECT_TRUE(YStringHasBufferW(h));
  YStringUnref(h);

  // The same pairs the other way round, from wide to char.
  Y_ASSERT_OK(YStringCreateW(u"\u20AC\u00E9", -1, &h));
  EXPECT_EQ("\x80\xE9", TextA(h));
  YStringUnref(h);
}

TEST(StringCoreForms, EmbeddedNulsSurviveTheConversion) {
  HYString h = nullptr;
  // The conversion has to go by the stored length of 3; stopping at the terminator would lose the
  // b.
  Y_ASSERT_OK(YStringCreateW(u"a\0b", 3, &h));
  EXPECT_EQ(std::string("a\0b", 3), TextA(h));
  EXPECT_EQ(3, h->charLength);
  YStringUnref(h);
}

TEST(StringCoreForms, LengthOfACallerBufferIsCountedWithoutConverting) {
  YStringHeader header;
  HYString h = nullptr;
  Y_ASSERT_OK(YStringCreateInHeaderA("abcd", -1, &header, &h));
  EXPECT_EQ(-1, header.charLength);
  YInt32 length = 0;
  {
    // The char length can be found by counting the caller's text, so it must come back without an
    // allocation and be stored in the header.
    ytest::FailAllocation fail(1);
    Y_ASSERT_OK(YStringGetLengthA(h, &length));
    EXPECT_TRUE(NextAllocationFails());
  }
  EXPECT_EQ(4, length);
  EXPECT_EQ(4, header.charLength);
  EXPECT_FALSE(YStringHasBufferW(h));
  // The wide length has no such shortcut here: the string holds only chars, so the wide form is
  // produced and kept.
  Y_ASSERT_OK(YStringGetLengthW(h, &length));
  EXPECT_EQ(4, length);
  EXPECT_TRUE(YStringHasBufferW(h));
  YStringUnref(h);
}

TEST(StringCoreForms, FailedConversionKeepsTheStringUsable) {
  HYString h = nullptr;
  Y_ASSERT_OK(YStringCreateW(u"\u0410\u0411", -1, &h));  // not in the char code page
  const YAChar* buffer = nullptr;
  // Only a negative result is required, whatever the code.
  EXPECT_GT(0, YStringGetBufferA(h, nullptr, &buffer));
  ycore::ErrorClearLast();
  EXPECT_EQ(nullptr, buffer);
  EXPECT_FALSE(YStringHasBufferA(h));
  // The length remains unknown after a failure. Storing a 0 here would make later requests look
  // like successes on an empty text.
  EXPECT_EQ(-1, h->charLength);
  EXPECT_EQ(u"\u0410\u0411", TextW(h));
  YInt32 length = 0;
  EXPECT_GT(0, YStringGetLengthA(h, &length));  // tried again, fails again
  ycore::ErrorClearLast();
  YStringUnref(h);

  // This text can be converted, so memory is the only obstacle. Once the allocation works again,
  // the same string has to deliver its char form.
  Y_ASSERT_OK(YStringCreateW(u"abc", -1, &h));
  for (YInt32 n = 1; n <= 1; ++n) {
    ytest::FailAllocation fail(n);
    EXPECT_EQ(Y_E_OUT_OF_MEMORY, YStringGetBufferA(h, nullptr, &buffer));
  }
  ycore::ErrorClearLast();
  EXPECT_FALSE(YStringHasBufferA(h));
  EXPECT_EQ("abc", TextA(h));
  YStringUnref(h);
}

// Threads asking for the missing form at once: one buffer wins and every
// other is freed (the leak check reports a loser's buffer otherwise).
TEST(StringCoreForms, ConcurrentProductionKeepsOneBuffer) {
  constexpr int kStrings = 200;
  constexpr int kThreads = 4;
  // A string can lack its char form only once, so each round races on a fresh one.
  for (int round = 0; round < kStrings; ++round) {
    HYString h = nullptr;
    Y_ASSERT_OK(YStringCreateW(u"a text both threads want in its char form", -1, &h));
    std::atomic<int> ready{0};
    // Each thread writes only its own slot, and the slots are read after the join, so they need no
    // lock.
    const YAChar* seen[kThreads] = {};
    YResult results[kThreads] = {};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      // The index is captured by value because the loop changes it while the threads run.
      threads.emplace_back([&, t] {
        ready.fetch_add(1);
        while (ready.load() < kThreads) {
        }
        results[t] = YStringGetBufferA(h, nullptr, &seen[t]);
      });
    }
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) {
      Y_ASSERT_OK(results[t]);
      // A loser must be given the winner's buffer: its own has been freed, and the pointer handed
      // out would dangle.
      ASSERT_EQ(h->charBuffer, seen[t]);
    }
    EXPECT_STREQ("a text both threads want in its char form", h->charBuffer);
    YStringUnref(h);
  }
}

// ---- Buffers, characters and tests ----------------------------------------------------

TEST(StringCoreBuffers, GetCharAndArgumentChecks) {
  HYString h = nullptr;
  Y_ASSERT_OK(YStringCreateA("abc", -1, &h));
  YAChar ch = 0;
  Y_EXPECT_OK(YStringGetCharA(h, 1, &ch));
  EXPECT_EQ('b', ch);
  YWChar wch = 0;
  // The string was created from chars, so reading a wide character first produces the wide form.
  Y_EXPECT_OK(YStringGetCharW(h, 2, &wch));
  EXPECT_EQ(u'c', wch);
  // Index 3 equals the length; the terminator can't be read this way.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringGetCharA(h, 3, &ch));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"index is greater than or equals to string length", u"index");
  // Both the index and the output are wrong here, and the index is reported.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YStringGetCharW(h, -1, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"index is less than zero", u"index");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringGetCharA(h, 0, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringGetLengthA(h, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringGetLengthW(h, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
  YInt32 length = 0;
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringGetBufferA(h, &length, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pszBuffer is NULL", u"pszBuffer");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringGetBufferW(h, &length, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pszBuffer is NULL", u"pszBuffer");
  YStringUnref(h);

  HYString empty = nullptr;
  Y_ASSERT_OK(YStringCreateW(u"", -1, &empty));
  const YWChar* buffer = nullptr;
  // An empty string owns no buffer, yet the caller gets a readable, terminated one. It is not
  // stored in the string, so YStringHasBufferW still says no.
  Y_ASSERT_OK(YStringGetBufferW(empty, &length, &buffer));
  ASSERT_NE(nullptr, buffer);
  EXPECT_EQ(0, buffer[0]);
  EXPECT_EQ(0, length);
  EXPECT_FALSE(YStringHasBufferW(empty));
  YStringUnref(empty);
}

TEST(StringCoreTests, EmbeddedNullIsAnsweredOnceAndCached) {
  HYString h = nullptr;
  Y_ASSERT_OK(YStringCreateA("abc", -1, &h));
  EXPECT_EQ(kStringFlagNullTested, h->flags & 0xFF);  // answered at creation: no search needed
  YBoolean value = Y_TRUE;
  Y_ASSERT_OK(YStringHasEmbeddedNull(h, &value));
  EXPECT_FALSE(value);
  YStringUnref(h);

  Y_ASSERT_OK(YStringCreateA("a\0bc", 4, &h));
  // With an explicit length the question is open until someone asks. The mask cuts off the memory
  // type bits, which lie above the low byte.
  EXPECT_EQ(0u, h->flags & 0xFF);
  Y_ASSERT_OK(YStringHasEmbeddedNull(h, &value));
  EXPECT_TRUE(value);
  EXPECT_EQ(kStringFlagNullTested | kStringFlagHasNull, h->flags & 0xFF);
  // Preset to the opposite answer, so that the second call, which can use the cached flags, is
  // seen to write its result too.
  value = Y_FALSE;
  Y_ASSERT_OK(YStringHasEmbeddedNull(h, &value));
  EXPECT_TRUE(value);
  YStringUnref(h);

  // No NUL in an explicit length: after the search only the flag for a finished test is set.
  Y_ASSERT_OK(YStringCreateW(u"abc", 3, &h));
  Y_ASSERT_OK(YStringHasEmbeddedNull(h, &value));
  EXPECT_FALSE(value);
  EXPECT_EQ(kStringFlagNullTested, h->flags & 0xFF);
  YStringUnref(h);

  // The wide form is searched when present.
  Y_ASSERT_OK(YStringCreateA("ab\0", 3, &h));
  // TextW makes the wide form, so both forms are present when the search runs. The NUL is the last
  // of the three counted units and must still be found.
  EXPECT_EQ(std::u16string(u"ab\0", 3), TextW(h));
  Y_ASSERT_OK(YStringHasEmbeddedNull(h, &value));
  EXPECT_TRUE(value);
  YStringUnref(h);

  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringHasEmbeddedNull(nullptr, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
}

TEST(StringCoreTests, IsNullOrWhiteSpace) {
  struct {
    const char* name;
    // Selects the creator and with it which of the two text fields is used; the other one is NULL.
    bool wide;
    const char* charText;
    const char16_t* wideText;
    bool expected;
  } const cases[] = {
      {"empty", false, "", nullptr, true},
      {"ASCII spaces", false, " \t\r\n\v\f", nullptr, true},
      {"letter", false, "  a ", nullptr, false},
      {"char no-break space is no space", false, "\xA0", nullptr, false},
      {"wide no-break space", true, nullptr, u"\u00A0 ", true},
      {"ideographic space", true, nullptr, u"\u3000\u2028", true},
      {"wide letter", true, nullptr, u" \u00E9", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HYString h = nullptr;
    if (c.wide) {
      Y_ASSERT_OK(YStringCreateW(c.wideText, -1, &h));
    } else {
      Y_ASSERT_OK(YStringCreateA(c.charText, -1, &h));
    }
    // Starts as the opposite of what the row expects, so an output left unwritten fails the check.
    YBoolean value = c.expected ? Y_FALSE : Y_TRUE;
    Y_ASSERT_OK(YStringIsNullOrWhiteSpace(h, &value));
    EXPECT_EQ(c.expected, value != 0);
    // A char string must not gain a wide form from the test, or 0xA0 would be judged by the wide
    // rules and count as white space.
    EXPECT_EQ(c.wide, YStringHasBufferW(h) != 0);  // tested in the present form only
    YStringUnref(h);
  }
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YStringIsNullOrWhiteSpace(nullptr, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
}

TEST(StringCoreTests, IsNullOrEmptyAndHasBuffer) {
  HYString h = nullptr;
  Y_ASSERT_OK(YStringCreateA("x", -1, &h));
  EXPECT_FALSE(YStringIsNullOrEmpty(h));
  EXPECT_TRUE(YStringHasBufferA(h));
  EXPECT_FALSE(YStringHasBufferW(h));
  YStringUnref(h);
  // A NULL text of length 0 still creates a string object, which reports as empty and has no
  // buffer.
  Y_ASSERT_OK(YStringCreateA(nullptr, 0, &h));
  EXPECT_TRUE(YStringIsNullOrEmpty(h));
  EXPECT_FALSE(YStringHasBufferA(h));
  YStringUnref(h);
}

TEST(StringCoreFormChoice, WideWhenAnyStringHoldsAWideForm) {
  HYString a = nullptr;
  HYString w = nullptr;
  Y_ASSERT_OK(YStringCreateA("a", -1, &a));
  Y_ASSERT_OK(YStringCreateW(u"w", -1, &w));
  // NULL handles have no form and do not sway the choice.
  EXPECT_FALSE(ycore::StringPrefersWide(a, nullptr));
  EXPECT_FALSE(ycore::StringPrefersWide(nullptr, nullptr));
  EXPECT_TRUE(ycore::StringPrefersWide(a, w));
  EXPECT_TRUE(ycore::StringPrefersWide(w, a));
  HYString both[] = {a, nullptr, w};
  EXPECT_TRUE(ycore::StringPrefersWide(both, 3));
  // A count of 2 stops before w, so only the char string and the NULL are looked at.
  EXPECT_FALSE(ycore::StringPrefersWide(both, 2));
  // Reading the wide text leaves a wide form in a, which changes the answer for the same string.
  // The choice depends on the forms held at the moment, not on how a string was created.
  EXPECT_EQ(u"a", TextW(a));
  EXPECT_TRUE(ycore::StringPrefersWide(a));
  YStringUnref(a);
  YStringUnref(w);
}

}  // namespace
