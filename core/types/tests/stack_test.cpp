// Tests of the stack: push, peek, pop and copy-out order, growth, the checks
// and their messages, and typed elements through a counted text type whose
// copy and dispose can be made to fail at their n-th call (roll-back).
#include "core/types.h"
#include "core/types/types_private.h"
#include "core/types/tests/test_types.h"
#include "core/runtime/tests/test_support.h"
#include "core/types/tests/counted_text.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace {

using ytest::ErrorCase;
using ytest::ExpectErrors;
using ytest::ExpectLastError;
using ytest::ExpectNoLastError;
using ytest::TestTypeRef;
using namespace ytest::counted;

// The records need static storage because their addresses are template arguments of TestTypeRef
// and TestType.
constexpr YBasicTypeRecord kIntRecord = ytest::BasicRecord(u"StackTestInt", 4, Y_TRUE);
constexpr YBasicTypeRecord kTextRecord = ytest::BasicRecord(u"StackTestText", kTextSize, Y_TRUE, TextDisposeValue,
                                                            TextCopyValue, TextSetValue, TextEqualsValues);

// The null type fits only stacks that were set up with an element size and no type; a typed stack
// refuses such a push.
YResult PushInt(YStack* pStack, YInt32 value) { return YStackPush(pStack, nullptr, &value, sizeof value); }

// The result runs from bottom to top, so the last entry is the top of the stack. That is the
// reverse of the order in which YStackCopyTo and YStackToArray deliver.
std::vector<YInt32> Ints(const YStack& stack) {
  const auto* p = static_cast<const YInt32*>(stack.items);
  return std::vector<YInt32>(p, p + stack.count);
}

// The countdowns and the count of live texts are globals shared with the text type's procedures,
// so the fixture puts them in a known state around each test. It also holds one reference to each
// of the two element types.
class StackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A countdown of n makes the n-th call fail, and 0 lets every call pass. One left over from a
    // test that stopped early would fail a call in the next test.
    gCopyCountdown = gDisposeCountdown = 0;
    gLiveTexts = 0;
    int_ = TestTypeRef<&kIntRecord>();
    text_ = TestTypeRef<&kTextRecord>();
    ASSERT_NE(nullptr, int_);
    ASSERT_NE(nullptr, text_);
    // ExpectNoLastError must see only errors raised by the test body, not those left from before.
    ycore::ErrorClearLast();
  }
  void TearDown() override {
    // The countdowns are cleared first, so that no armed failure is hit during the clean-up.
    gCopyCountdown = gDisposeCountdown = 0;
    YObjectUnref(ycore::TypeAsObject(int_));
    YObjectUnref(ycore::TypeAsObject(text_));
    // This is the leak check for each test: every text must have been released by now, whether by
    // the stack or by the test itself.
    EXPECT_EQ(0, gLiveTexts);
  }

  // A text stack holding one copy of each of the texts 0 .. n-1; the test's
  // own references are dropped, so the stack holds the only ones.
  void PushTexts(YStack* pStack, YInt32 n) {
    // The stack is initialised here, so callers pass an uninitialised one and dispose of it later.
    // The element size is given as 0 and comes from the type.
    Y_ASSERT_OK(YStackInit(pStack, 0, text_));
    for (YInt32 i = 0; i < n; ++i) {
      // A new text has one reference, the push copies it and makes two, and the release brings it
      // back to one. With n = 3 the bottom element has content 0 and the top one 2.
      TestText* pText = NewText(i);
      Y_ASSERT_OK(YStackPush(pStack, text_, &pText, kTextSize));
      ReleaseText(pText);
    }
  }

  HYType int_ = nullptr;
  HYType text_ = nullptr;
};

TEST_F(StackTest, PushPopIsLastInFirstOut) {
  YStack stack;
  Y_ASSERT_OK(YStackInit(&stack, sizeof(YInt32), nullptr));
  for (YInt32 v : {1, 2, 3}) Y_ASSERT_OK(PushInt(&stack, v));
  EXPECT_EQ((std::vector<YInt32>{1, 2, 3}), Ints(stack));

  YInt32 array[3] = {};
  // The return value is the number of elements, or an error code, so it is compared with 3 and not
  // with Y_OK.
  EXPECT_EQ(3, YStackCopyTo(&stack, nullptr, array, sizeof array, 3));
  EXPECT_EQ(3, array[0]);
  EXPECT_EQ(2, array[1]);
  EXPECT_EQ(1, array[2]);

  YInt32 top = 0;
  Y_EXPECT_OK(YStackPeek(&stack, nullptr, &top, sizeof top));
  EXPECT_EQ(3, top);
  void* pTop = nullptr;
  Y_EXPECT_OK(YStackPeekPtr(&stack, sizeof(YInt32), nullptr, &pTop));
  // The pointer leads into the stack's own storage, to index count - 1 = 2, and not to a copy.
  EXPECT_EQ(static_cast<YInt32*>(stack.items) + 2, pTop);
  YInt32 count = 0;
  Y_EXPECT_OK(YStackGetCount(&stack, &count));
  EXPECT_EQ(3, count);

  std::vector<YInt32> popped;
  for (int i = 0; i < 3; ++i) {
    YInt32 value = 0;
    Y_ASSERT_OK(YStackPop(&stack, nullptr, &value, sizeof value));
    popped.push_back(value);
  }
  EXPECT_EQ((std::vector<YInt32>{3, 2, 1}), popped);
  EXPECT_EQ(0, stack.count);
  ExpectNoLastError();
  Y_EXPECT_OK(YStackDispose(&stack));
  // The count was 0 before the call already, so it is the null pointer that shows that dispose let
  // go of the storage.
  EXPECT_EQ(nullptr, stack.items);
}

TEST_F(StackTest, GrowsByTheGrowthRule) {
  YStack stack;
  Y_ASSERT_OK(YStackInit(&stack, sizeof(YInt32), nullptr));
  // Plain initialisation sets no practical limit, and the growth of -1 goes with the doubling seen
  // below.
  EXPECT_EQ(Y_INT32_MAX, stack.maxCapacity);
  EXPECT_EQ(-1, stack.growth);
  std::vector<YInt32> capacities;
  YInt32 capacity = -1;
  Y_ASSERT_OK(YStackGetCapacity(&stack, &capacity));
  capacities.push_back(capacity);
  for (YInt32 i = 0; i < 9; ++i) {
    Y_ASSERT_OK(PushInt(&stack, i));
    // Only changes are noted. The first push takes the capacity from 0 to 4, the fifth to 8 and
    // the ninth to 16.
    if (stack.capacity != capacities.back()) capacities.push_back(stack.capacity);
  }
  EXPECT_EQ((std::vector<YInt32>{0, 4, 8, 16}), capacities);
  // The stack holds nine elements, so 9 is the smallest capacity it accepts. It is then full, and
  // room for one more doubles 9 to 18.
  Y_EXPECT_OK(YStackSetCapacity(&stack, 9));
  EXPECT_EQ(9, stack.capacity);
  Y_EXPECT_OK(YStackEnsureRoom(&stack, 1));
  EXPECT_EQ(18, stack.capacity);
  Y_EXPECT_OK(YStackDispose(&stack));
}

TEST_F(StackTest, CapacityChecksUseTheStacksMessages) {
  YStack stack;
  // This stack has capacity 2, maximum 4 and growth 0, which makes it fixed. The range checks come
  // before the check for a fixed size: 1 is below the count and 5 above the maximum, and both get
  // range errors, while 3 is in range and is refused as not resizable.
  Y_ASSERT_OK(YStackInitEx(&stack, sizeof(YInt32), nullptr, 2, 4, 0, 0));
  Y_ASSERT_OK(PushInt(&stack, 1));
  Y_ASSERT_OK(PushInt(&stack, 2));
  YStack limited;
  // Here the capacity is 3, the maximum 5 and the growth step 3. A request for 4 would fit under
  // the maximum, but the step leads to 3 + 3 = 6, and this is reported as an error instead of
  // being cut down to 5.
  Y_ASSERT_OK(YStackInitEx(&limited, sizeof(YInt32), nullptr, 3, 5, 3, 0));
  ExpectErrors({
      {"set below count", [&] { return YStackSetCapacity(&stack, 1); }, Y_E_ARGUMENT_OUT_OF_RANGE,
       u"value is less than YStack count", u"value"},
      {"set above max", [&] { return YStackSetCapacity(&stack, 5); }, Y_E_ARGUMENT_OUT_OF_RANGE,
       u"value is greater than YStack max capacity", u"value"},
      {"set fixed", [&] { return YStackSetCapacity(&stack, 3); }, Y_E_NOT_SUPPORTED, u"YStack is not resizable",
       nullptr},
      {"ensure fixed", [&] { return YStackEnsureCapacity(&stack, 3); }, Y_E_NOT_SUPPORTED,
       u"YStack is not growable", nullptr},
      {"push fixed full", [&] { return PushInt(&stack, 3); }, Y_E_NOT_SUPPORTED, u"YStack is not growable",
       nullptr},
      {"room negative", [&] { return YStackEnsureRoom(&stack, -1); }, Y_E_ARGUMENT_OUT_OF_RANGE,
       u"count is less than zero", u"count"},
      {"growth step past max", [&] { return YStackEnsureCapacity(&limited, 4); }, Y_E_ARGUMENT_OUT_OF_RANGE,
       u"value is greater than YStack max capacity", u"value"},
      {"null stack", [&] { return YStackGetCount(nullptr, nullptr); }, Y_E_ARGUMENT_NULL, u"pStack is NULL",
       u"pStack"},
  });
  // Refused calls must leave both the elements and the capacity as they were.
  EXPECT_EQ((std::vector<YInt32>{1, 2}), Ints(stack));
  EXPECT_EQ(3, limited.capacity);
  Y_EXPECT_OK(YStackDispose(&stack));
  Y_EXPECT_OK(YStackDispose(&limited));
}

TEST_F(StackTest, PushAtMaximumCountOverflows) {
  YStack stack;
  Y_ASSERT_OK(YStackInit(&stack, sizeof(YInt32), nullptr));
  stack.count = Y_INT32_MAX;  // only the count is looked at before the overflow
  YInt32 value = 1;
  EXPECT_EQ(Y_E_OVERFLOW, YStackPush(&stack, nullptr, &value, sizeof value));
  // An overflow is reported without a message and without a parameter name.
  ExpectLastError(Y_E_OVERFLOW, nullptr, nullptr);
  // The count was made up and has no elements behind it, so it must be 0 again before dispose goes
  // over the stack.
  stack.count = 0;
  Y_EXPECT_OK(YStackDispose(&stack));
}

TEST_F(StackTest, EmptyStackRefusesPeekAndPop) {
  YStack stack;
  Y_ASSERT_OK(YStackInit(&stack, sizeof(YInt32), nullptr));
  // The 7 and the pointer to it are marks: they must still be there after the failed calls, which
  // shows that an empty stack writes nothing to its outputs.
  YInt32 value = 7;
  void* pValue = &value;
  ExpectErrors({
      {"peek", [&] { return YStackPeek(&stack, nullptr, &value, sizeof value); }, Y_E_INVALID_OPERATION,
       u"YStack is empty", nullptr},
      {"peek ptr", [&] { return YStackPeekPtr(&stack, sizeof value, nullptr, &pValue); }, Y_E_INVALID_OPERATION,
       u"YStack is empty", nullptr},
      {"pop", [&] { return YStackPop(&stack, nullptr, &value, sizeof value); }, Y_E_INVALID_OPERATION,
       u"YStack is empty", nullptr},
  });
  EXPECT_EQ(7, value);
  EXPECT_EQ(&value, pValue);
  EXPECT_EQ(0, stack.count);
  Y_EXPECT_OK(YStackDispose(&stack));
}

TEST_F(StackTest, ArgumentChecksAndMessages) {
  YStack stack;
  // The size 0 takes the element size, 4, from the type. One element is pushed so that the peek
  // and pop rows fail at their argument and not at an empty stack.
  Y_ASSERT_OK(YStackInit(&stack, 0, int_));
  YInt32 value = 5;
  Y_ASSERT_OK(YStackPush(&stack, int_, &value, sizeof value));
  void* pTop = nullptr;
  YBoolean found = Y_FALSE;
  YInt32 array[2] = {};
  void* pArray = nullptr;
  YInt32 length = 0;
  // Push, peek, pop, contains and copy demand the stack's exact type, so a null type is refused.
  // Peek ptr and to array also accept a null type if the size matches, and a size of 0 if a type
  // is given; only both missing gives "elementSize is zero". A null pValue in pop is an error just
  // when a size comes with it, as null with size 0 means dropping the element. In "copy short"
  // size and length agree, 0 = 4 × 0, but the array is not null, so it is no size query.
  ExpectErrors({
      {"push type", [&] { return YStackPush(&stack, nullptr, &value, 4); }, Y_E_INVALID_ARGUMENT,
       u"hValueType is not equal to YStack element type", u"hValueType"},
      {"push value", [&] { return YStackPush(&stack, int_, nullptr, 4); }, Y_E_ARGUMENT_NULL, u"pValue is NULL",
       u"pValue"},
      {"push size", [&] { return YStackPush(&stack, int_, &value, 8); }, Y_E_INVALID_ARGUMENT,
       u"valueSize is not equal to YStack element size", u"valueSize"},
      {"peek ptr zero size", [&] { return YStackPeekPtr(&stack, 0, nullptr, &pTop); }, Y_E_ARGUMENT_OUT_OF_RANGE,
       u"elementSize is zero", u"elementSize"},
      {"peek ptr type", [&] { return YStackPeekPtr(&stack, 0, text_, &pTop); }, Y_E_INVALID_ARGUMENT,
       u"hValueType is not equal to YStack element type", u"hValueType"},
      {"peek ptr size", [&] { return YStackPeekPtr(&stack, 8, nullptr, &pTop); }, Y_E_INVALID_ARGUMENT,
       u"elementSize is not equal to YStack element size", u"elementSize"},
      {"peek ptr out", [&] { return YStackPeekPtr(&stack, 4, int_, nullptr); }, Y_E_ARGUMENT_NULL,
       u"ppValue is NULL", u"ppValue"},
      {"peek type", [&] { return YStackPeek(&stack, nullptr, &value, 4); }, Y_E_INVALID_ARGUMENT,
       u"hValueType is not equal to YStack element type", u"hValueType"},
      {"peek value", [&] { return YStackPeek(&stack, int_, nullptr, 4); }, Y_E_ARGUMENT_NULL, u"pValue is NULL",
       u"pValue"},
      {"peek size", [&] { return YStackPeek(&stack, int_, &value, 2); }, Y_E_INVALID_ARGUMENT,
       u"valueSize is not equal to YStack element size", u"valueSize"},
      {"pop type", [&] { return YStackPop(&stack, nullptr, &value, 4); }, Y_E_INVALID_ARGUMENT,
       u"hValueType is not equal to YStack element type", u"hValueType"},
      {"pop size", [&] { return YStackPop(&stack, int_, &value, 2); }, Y_E_INVALID_ARGUMENT,
       u"valueSize is not equal to YStack element size", u"valueSize"},
      {"pop null with size", [&] { return YStackPop(&stack, int_, nullptr, 12); }, Y_E_ARGUMENT_NULL,
       u"pValue is NULL", u"pValue"},
      {"contains value", [&] { return YStackContains(&stack, int_, nullptr, 4, &found); }, Y_E_ARGUMENT_NULL,
       u"pValue is NULL", u"pValue"},
      {"contains result", [&] { return YStackContains(&stack, int_, &value, 4, nullptr); }, Y_E_ARGUMENT_NULL,
       u"pResult is NULL", u"pResult"},
      {"contains type", [&] { return YStackContains(&stack, nullptr, &value, 4, &found); }, Y_E_INVALID_ARGUMENT,
       u"hValueType is not equal to YStack element type", u"hValueType"},
      {"contains size", [&] { return YStackContains(&stack, int_, &value, 2, &found); }, Y_E_INVALID_ARGUMENT,
       u"valueSize is not equal to YStack element size", u"valueSize"},
      {"copy null array", [&] { return YStackCopyTo(&stack, int_, nullptr, 4, 1); }, Y_E_ARGUMENT_NULL,
       u"pValues is NULL", u"pValues"},
      {"copy negative", [&] { return YStackCopyTo(&stack, int_, array, 4, -1); }, Y_E_ARGUMENT_OUT_OF_RANGE,
       u"valuesLength is less than zero", u"valuesLength"},
      {"copy type", [&] { return YStackCopyTo(&stack, nullptr, array, 4, 1); }, Y_E_INVALID_ARGUMENT,
       u"hValueType is not equal to YStack element type", u"hValueType"},
      {"copy size", [&] { return YStackCopyTo(&stack, int_, array, 6, 1); }, Y_E_INVALID_ARGUMENT,
       u"valuesSize is not equal to YStack element size times valuesLength", nullptr},
      {"copy short", [&] { return YStackCopyTo(&stack, int_, array, 0, 0); }, Y_E_INVALID_ARGUMENT,
       u"valuesLength is insufficient", u"valuesLength"},
      {"to array zero", [&] { return YStackToArray(&stack, 0, nullptr, &pArray, &length); },
       Y_E_ARGUMENT_OUT_OF_RANGE, u"elementSize is zero", u"elementSize"},
      {"to array type", [&] { return YStackToArray(&stack, 0, text_, &pArray, &length); }, Y_E_INVALID_ARGUMENT,
       u"hValueType is not equal to YStack element type", u"hValueType"},
      {"to array size", [&] { return YStackToArray(&stack, 8, nullptr, &pArray, &length); }, Y_E_INVALID_ARGUMENT,
       u"elementSize is not equal to YStack element size", u"elementSize"},
      {"to array out", [&] { return YStackToArray(&stack, 4, nullptr, nullptr, &length); }, Y_E_ARGUMENT_NULL,
       u"ppValues is NULL", u"ppValues"},
      {"to array length", [&] { return YStackToArray(&stack, 4, nullptr, &pArray, nullptr); }, Y_E_ARGUMENT_NULL,
       u"pValuesLength is NULL", u"pValuesLength"},
      {"null stack", [&] { return YStackPop(nullptr, nullptr, nullptr, 0); }, Y_E_ARGUMENT_NULL,
       u"pStack is NULL", u"pStack"},
  });
  EXPECT_EQ(1, stack.count);
  // None of the failed to-array calls may have stored a block, which nobody would free.
  EXPECT_EQ(nullptr, pArray);
  Y_EXPECT_OK(YStackDispose(&stack));
}

TEST_F(StackTest, CopyToSizeQueryAndOverflow) {
  YStack stack;
  Y_ASSERT_OK(YStackInit(&stack, sizeof(YInt32), nullptr));
  // A null array with size and length 0 asks for the count: 0 on an empty stack, 3 after the
  // pushes.
  EXPECT_EQ(0, YStackCopyTo(&stack, nullptr, nullptr, 0, 0));
  for (YInt32 v : {1, 2, 3}) Y_ASSERT_OK(PushInt(&stack, v));
  EXPECT_EQ(3, YStackCopyTo(&stack, nullptr, nullptr, 0, 0));
  YInt32 shortArray[2] = {};
  // Two places are too few for three elements, and the copy is refused as a whole; the 0 in the
  // first place shows that no partial copy was made.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YStackCopyTo(&stack, nullptr, shortArray, sizeof shortArray, 2));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"valuesLength is insufficient", u"valuesLength");
  EXPECT_EQ(0, shortArray[0]);
  Y_EXPECT_OK(YStackDispose(&stack));

  // elementSize × valuesLength beyond the largest size; only the count is
  // looked at before the overflow, so no huge block is needed.
  YStack huge;
  Y_ASSERT_OK(YStackInit(&huge, Y_SIZE_TYPE_MAX / 2, nullptr));
  huge.count = 1;
  // Half the largest size times 3 can't be represented. The size argument of 0 would not match
  // either, but the overflow is found before the sizes are compared.
  EXPECT_EQ(Y_E_OVERFLOW, YStackCopyTo(&huge, nullptr, shortArray, 0, 3));
  ExpectLastError(Y_E_OVERFLOW, nullptr, nullptr);
  huge.count = 0;
  Y_EXPECT_OK(YStackDispose(&huge));
}

TEST_F(StackTest, ToArray) {
  YStack stack;
  Y_ASSERT_OK(YStackInit(&stack, sizeof(YInt32), nullptr));
  // Both outputs start with values that can't be results, so the null pointer and the 0 below
  // prove that an empty stack writes them.
  void* pArray = &stack;
  YInt32 length = -1;
  Y_EXPECT_OK(YStackToArray(&stack, sizeof(YInt32), nullptr, &pArray, &length));
  EXPECT_EQ(nullptr, pArray);
  EXPECT_EQ(0, length);
  for (YInt32 v : {1, 2, 3}) Y_ASSERT_OK(PushInt(&stack, v));
  {
    // The first allocation inside this block fails. The braces end the effect before the same call
    // is made again and has to succeed.
    ytest::FailAllocation fail(1);
    EXPECT_EQ(Y_E_OUT_OF_MEMORY, YStackToArray(&stack, sizeof(YInt32), nullptr, &pArray, &length));
  }
  ycore::ErrorClearLast();
  Y_ASSERT_OK(YStackToArray(&stack, sizeof(YInt32), nullptr, &pArray, &length));
  ASSERT_EQ(3, length);
  const auto* p = static_cast<const YInt32*>(pArray);
  EXPECT_EQ((std::vector<YInt32>{3, 2, 1}), std::vector<YInt32>(p, p + 3));
  // The block belongs to the caller, who gives it back with YMemoryFree.
  YMemoryFree(pArray);
  Y_EXPECT_OK(YStackDispose(&stack));
}

TEST_F(StackTest, PopHandsOverTheReferenceAndDropDoesNotDispose) {
  YStack stack;
  PushTexts(&stack, 3);
  // The top of three elements is at index 2. Its pointer is read before the pop, to be compared
  // with what the pop delivers.
  TestText* pTop = Load(static_cast<YUInt8*>(stack.items) + 2 * kTextSize);
  EXPECT_EQ(1, pTop->refs);
  TestText* pPopped = nullptr;
  // Pop moves the handle out without copying: the pointer is the same and the count of references
  // is still 1. That reference now belongs to the test, which must release it.
  Y_ASSERT_OK(YStackPop(&stack, text_, &pPopped, kTextSize));
  EXPECT_EQ(pTop, pPopped);
  EXPECT_EQ(1, pPopped->refs);
  EXPECT_EQ(2, stack.count);
  ReleaseText(pPopped);

  // Dropping leaves the element undisposed: the caller has taken it first.
  TestText* pNext = Load(static_cast<YUInt8*>(stack.items) + kTextSize);
  Y_ASSERT_OK(YStackPop(&stack, text_, nullptr, 0));
  EXPECT_EQ(1, stack.count);
  EXPECT_EQ(1, pNext->refs);
  // The stack gave up the slot but not the reference in it, so the test releases it through the
  // pointer read before the drop.
  ReleaseText(pNext);

  // One element, the text 0, is left. Clear does dispose, so no text is alive afterwards.
  Y_EXPECT_OK(YStackClear(&stack));
  EXPECT_EQ(0, stack.count);
  EXPECT_EQ(0, gLiveTexts);
  Y_EXPECT_OK(YStackDispose(&stack));
}

TEST_F(StackTest, PeekCopiesAndPushCopyFailureLeavesTheStack) {
  YStack stack;
  PushTexts(&stack, 2);
  TestText* pPeeked = nullptr;
  Y_ASSERT_OK(YStackPeek(&stack, text_, &pPeeked, kTextSize));
  EXPECT_EQ(1, pPeeked->content);
  // Peek makes a real copy: one reference is the stack's and one the test's, which has to be
  // released.
  EXPECT_EQ(2, pPeeked->refs);
  ReleaseText(pPeeked);

  TestText* pText = NewText(9);
  // The very first copy fails, which is the one the push makes. The count must stay at 2 and the
  // text must keep only the test's reference.
  gCopyCountdown = 1;
  EXPECT_EQ(kCopyFailed, YStackPush(&stack, text_, &pText, kTextSize));
  EXPECT_EQ(2, stack.count);
  EXPECT_EQ(1, pText->refs);
  ReleaseText(pText);
  ycore::ErrorClearLast();

  YBoolean found = Y_FALSE;
  // The probe is a local that was never pushed, so its address is in no slot; it can be found only
  // by its content. Content 1 matches the top text, and content 5 matches none.
  TestText probe{1, 0};
  TestText* pProbe = &probe;
  Y_ASSERT_OK(YStackContains(&stack, text_, &pProbe, kTextSize, &found));
  EXPECT_EQ(Y_TRUE, found);
  probe.content = 5;
  Y_ASSERT_OK(YStackContains(&stack, text_, &pProbe, kTextSize, &found));
  EXPECT_EQ(Y_FALSE, found);
  Y_EXPECT_OK(YStackDispose(&stack));
  EXPECT_EQ(0, gLiveTexts);
}

TEST_F(StackTest, CopyToRollsBackOnTheNthCopyFailure) {
  // Failing at the first, second or third copy leaves 0, 1 or 2 finished copies to undo, so both
  // the empty and the longer roll-back are covered.
  for (YInt32 failAt = 1; failAt <= 3; ++failAt) {
    SCOPED_TRACE(failAt);
    YStack stack;
    PushTexts(&stack, 3);
    TestText* array[3] = {};
    gCopyCountdown = failAt;
    EXPECT_EQ(kCopyFailed, YStackCopyTo(&stack, text_, array, sizeof array, 3));
    gCopyCountdown = 0;
    ycore::ErrorClearLast();
    for (TestText* p : array) EXPECT_EQ(nullptr, p);
    // Each text is back to the stack's single reference, so the roll-back released every copy it
    // had made.
    for (YInt32 i = 0; i < 3; ++i) EXPECT_EQ(1, Load(static_cast<YUInt8*>(stack.items) + i * kTextSize)->refs);
    Y_EXPECT_OK(YStackDispose(&stack));
    EXPECT_EQ(0, gLiveTexts);
  }
}

TEST_F(StackTest, CopyToRollBackEndsAtAFailingDispose) {
  YStack stack;
  PushTexts(&stack, 3);
  TestText* array[3] = {};
  // The third copy fails with array[0] and array[1] already filled. The roll-back goes backwards
  // from array[1], where its first dispose fails, and that error is returned in place of the
  // copy's.
  gCopyCountdown = 3;
  gDisposeCountdown = 1;
  EXPECT_EQ(kDisposeFailed, YStackCopyTo(&stack, text_, array, sizeof array, 3));
  // Both countdowns must be off before the stack is disposed of below.
  gCopyCountdown = gDisposeCountdown = 0;
  ycore::ErrorClearLast();
  // The copy in array[1] failed to dispose and stays; array[0] was not reached.
  ASSERT_NE(nullptr, array[0]);
  ASSERT_NE(nullptr, array[1]);
  EXPECT_EQ(nullptr, array[2]);
  // The two copies still hold references that nobody else will drop; without these calls the count
  // of live texts would not reach 0.
  ReleaseText(array[0]);
  ReleaseText(array[1]);
  Y_EXPECT_OK(YStackDispose(&stack));
  EXPECT_EQ(0, gLiveTexts);
}

TEST_F(StackTest, ToArrayOfTextsCopiesTopFirstAndFreesOnFailure) {
  YStack stack;
  PushTexts(&stack, 2);
  void* pArray = nullptr;
  YInt32 length = 0;
  // The second copy fails after the first succeeded, so the call has to undo one copy and must not
  // hand out the block.
  gCopyCountdown = 2;
  EXPECT_EQ(kCopyFailed, YStackToArray(&stack, 0, text_, &pArray, &length));
  EXPECT_EQ(nullptr, pArray);
  ycore::ErrorClearLast();
  Y_ASSERT_OK(YStackToArrayByTypeOf(&stack, 0, ytest::TestType<&kTextRecord>::TypeOf, &pArray, &length));
  ASSERT_EQ(2, length);
  TestText* p0 = Load(pArray);
  TestText* p1 = Load(static_cast<YUInt8*>(pArray) + kTextSize);
  EXPECT_EQ(1, p0->content);
  EXPECT_EQ(0, p1->content);
  // One reference is the stack's and one the array's.
  EXPECT_EQ(2, p0->refs);
  // The elements are released one by one before the block is freed, as YMemoryFree takes only the
  // block and knows nothing of the references in it.
  ReleaseText(p0);
  ReleaseText(p1);
  YMemoryFree(pArray);
  Y_EXPECT_OK(YStackDispose(&stack));
}

TEST_F(StackTest, ClearStopsAtAFailingDispose) {
  YStack stack;
  PushTexts(&stack, 3);
  // Clear works from the bottom up: the first dispose succeeds and the second fails. The count
  // stays at 3, since it is not lowered for a clear that did not finish.
  gDisposeCountdown = 2;
  EXPECT_EQ(kDisposeFailed, YStackClear(&stack));
  gDisposeCountdown = 0;
  ycore::ErrorClearLast();
  EXPECT_EQ(3, stack.count);
  // The bottom element was disposed and zeroed before the failure.
  EXPECT_EQ(nullptr, Load(stack.items));
  // Text 0 is gone, and texts 1 and 2 are still alive.
  EXPECT_EQ(2, gLiveTexts);
  // With the failure switched off, dispose goes over the stack again. The bottom slot is null by
  // now and does no harm, and the other two texts are released.
  Y_EXPECT_OK(YStackDispose(&stack));
  EXPECT_EQ(0, gLiveTexts);
}

TEST_F(StackTest, ByTypeOfForms) {
  YStack stack;
  auto typeOf = ytest::TestType<&kIntRecord>::TypeOf;
  Y_ASSERT_OK(YStackInitByTypeOf(&stack, 0, typeOf));
  // The type procedure must lead to the same type handle that the fixture got through TestTypeRef,
  // since the two are compared as handles.
  EXPECT_EQ(int_, stack.elementType);
  YInt32 value = 4;
  Y_ASSERT_OK(YStackPushByTypeOf(&stack, typeOf, &value, sizeof value));
  void* pTop = nullptr;
  Y_ASSERT_OK(YStackPeekPtrByTypeOf(&stack, 0, typeOf, &pTop));
  YInt32 peeked = 0;
  Y_ASSERT_OK(YStackPeekByTypeOf(&stack, typeOf, &peeked, sizeof peeked));
  EXPECT_EQ(4, peeked);
  YBoolean found = Y_FALSE;
  Y_ASSERT_OK(YStackContainsByTypeOf(&stack, typeOf, &value, sizeof value, &found));
  EXPECT_EQ(Y_TRUE, found);
  YInt32 array[1] = {};
  EXPECT_EQ(1, YStackCopyToByTypeOf(&stack, typeOf, array, sizeof array, 1));
  YInt32 popped = 0;
  Y_ASSERT_OK(YStackPopByTypeOf(&stack, typeOf, &popped, sizeof popped));
  EXPECT_EQ(4, popped);
  Y_EXPECT_OK(YStackDispose(&stack));
  // A disposed stack can be initialised again, here with a starting capacity of 3.
  Y_ASSERT_OK(YStackInitCapacityByTypeOf(&stack, 0, typeOf, 3));
  EXPECT_EQ(3, stack.capacity);
  Y_EXPECT_OK(YStackDispose(&stack));
  // The capacity is 1 and the maximum 2, in the same argument order as for YStackInitEx.
  Y_ASSERT_OK(YStackInitExByTypeOf(&stack, 0, typeOf, 1, 2, 0, 0));
  EXPECT_EQ(2, stack.maxCapacity);
  Y_EXPECT_OK(YStackDispose(&stack));
  // Dispose also clears the element type, so the stack keeps no handle to it.
  EXPECT_EQ(nullptr, stack.elementType);
}

}  // namespace
