// Tests of weak references: reading, setting and clearing, emptying when the
// target is disposed, the handler bookkeeping on the targets' Disposing
// events, block counts, and readers and writers racing the target's death
// on several threads.
#include "core/types.h"
#include "core/types/types_private.h"
#include "core/types/tests/test_types.h"
#include "core/runtime/tests/test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

using ytest::ExpectLastError;
using ytest::ExpectNoLastError;

constexpr YObjectTypeRecord kTargetRecord = ytest::ObjectRecord(u"WeakTestTarget");
using TargetType = ytest::TestType<&kTargetRecord>;

HYObject NewTarget() {
  HYObject hObject = nullptr;
  Y_EXPECT_OK(YObjectCreate(TargetType::TypeOf, &hObject));
  return hObject;
}

// The number of handlers on the object's Disposing event.
YInt32 DisposingHandlerCount(HYObject hObject) {
  HYCallback* arhCallbacks = nullptr;
  YInt32 count = 0;
  Y_EXPECT_OK(YEventBeginInvoke(&hObject->Disposing, &arhCallbacks, &count));
  Y_EXPECT_OK(YEventEndInvoke(&hObject->Disposing, arhCallbacks, count));
  return count;
}

HYObject Read(YWeakReference* pWeakReference) {
  HYObject hValue = reinterpret_cast<HYObject>(1);
  Y_EXPECT_OK(YWeakReferenceGet(pWeakReference, &hValue));
  return hValue;
}

class WeakReferenceTest : public ::testing::Test {
 protected:
  void SetUp() override { ycore::ErrorClearLast(); }
};

TEST_F(WeakReferenceTest, AFreshReferenceReadsNull) {
  YWeakReference weak = reinterpret_cast<YWeakReference>(0x10);
  Y_ASSERT_OK(YWeakReferenceInit(&weak));
  EXPECT_EQ(nullptr, weak);
  EXPECT_EQ(nullptr, Read(&weak));
  Y_EXPECT_OK(YWeakReferenceClear(&weak));
  EXPECT_EQ(nullptr, weak);
  ExpectNoLastError();
}

TEST_F(WeakReferenceTest, ReadingGivesAStrongReferenceThatOutlivesTheClear) {
  HYObject hTarget = NewTarget();
  YWeakReference weak = nullptr;
  Y_ASSERT_OK(YWeakReferenceInitWith(&weak, hTarget));
  EXPECT_EQ(1, hTarget->refCount);  // the weak reference does not count
  EXPECT_EQ(2, weak->refCount);     // the variable and the registration
  EXPECT_EQ(1, DisposingHandlerCount(hTarget));
  HYObject hRead = Read(&weak);
  EXPECT_EQ(hTarget, hRead);
  EXPECT_EQ(2, hTarget->refCount);
  Y_ASSERT_OK(YWeakReferenceClear(&weak));
  EXPECT_EQ(nullptr, weak);
  EXPECT_EQ(0, DisposingHandlerCount(hTarget));
  EXPECT_EQ(2, hTarget->refCount);
  YObjectUnref(hRead);
  YObjectUnref(hTarget);
  ExpectNoLastError();
}

TEST_F(WeakReferenceTest, SettingTheSameObjectChangesNothing) {
  HYObject hTarget = NewTarget();
  YWeakReference weak = nullptr;
  Y_ASSERT_OK(YWeakReferenceInitWith(&weak, hTarget));
  YWeakReferenceData* pBlock = weak;
  Y_ASSERT_OK(YWeakReferenceSet(&weak, hTarget));
  EXPECT_EQ(pBlock, weak);
  EXPECT_EQ(2, weak->refCount);
  EXPECT_EQ(1, DisposingHandlerCount(hTarget));
  Y_ASSERT_OK(YWeakReferenceClear(&weak));
  YObjectUnref(hTarget);
}

TEST_F(WeakReferenceTest, TheTargetsDisposalEmptiesTheBlock) {
  HYObject hTarget = NewTarget();
  YWeakReference weak = nullptr;
  Y_ASSERT_OK(YWeakReferenceInitWith(&weak, hTarget));
  YWeakReferenceData* pBlock = weak;
  EXPECT_EQ(0, YObjectUnref(hTarget));
  // The block stays with the variable, empty, and only the variable counts it.
  EXPECT_EQ(pBlock, weak);
  EXPECT_EQ(nullptr, pBlock->target);
  EXPECT_EQ(1, pBlock->refCount);
  EXPECT_EQ(nullptr, Read(&weak));
  // Setting again frees the block (ASan sees a leak otherwise).
  HYObject hNext = NewTarget();
  Y_ASSERT_OK(YWeakReferenceSet(&weak, hNext));
  EXPECT_NE(nullptr, weak);
  EXPECT_EQ(hNext, weak->target);
  Y_ASSERT_OK(YWeakReferenceClear(&weak));
  EXPECT_EQ(nullptr, weak);
  YObjectUnref(hNext);
  ExpectNoLastError();
}

TEST_F(WeakReferenceTest, SettingAnotherObjectLeavesNoHandlerOnTheFirst) {
  HYObject hFirst = NewTarget();
  HYObject hSecond = NewTarget();
  YWeakReference weak = nullptr;
  Y_ASSERT_OK(YWeakReferenceInitWith(&weak, hFirst));
  YWeakReferenceData* pFirstBlock = weak;
  Y_ASSERT_OK(YWeakReferenceDataRef(pFirstBlock));  // keep the old block for a look
  Y_ASSERT_OK(YWeakReferenceSet(&weak, hSecond));
  EXPECT_EQ(0, DisposingHandlerCount(hFirst));
  EXPECT_EQ(1, DisposingHandlerCount(hSecond));
  EXPECT_EQ(hSecond, Read(&weak));
  YObjectUnref(hSecond);
  // The old block let go of its target and is held by this test only.
  EXPECT_EQ(nullptr, pFirstBlock->target);
  EXPECT_EQ(1, pFirstBlock->refCount);
  Y_EXPECT_OK(YWeakReferenceDataUnref(pFirstBlock));
  // Releasing the first object touches the weak reference no more.
  EXPECT_EQ(0, YObjectUnref(hFirst));
  EXPECT_EQ(hSecond, weak->target);
  Y_ASSERT_OK(YWeakReferenceClear(&weak));
  YObjectUnref(hSecond);
  ExpectNoLastError();
}

TEST_F(WeakReferenceTest, TwoReferencesToOneTarget) {
  HYObject hTarget = NewTarget();
  YWeakReference first = nullptr;
  YWeakReference second = nullptr;
  Y_ASSERT_OK(YWeakReferenceInitWith(&first, hTarget));
  Y_ASSERT_OK(YWeakReferenceInitWith(&second, hTarget));
  EXPECT_EQ(2, DisposingHandlerCount(hTarget));
  Y_ASSERT_OK(YWeakReferenceClear(&first));
  EXPECT_EQ(1, DisposingHandlerCount(hTarget));
  EXPECT_EQ(0, YObjectUnref(hTarget));
  EXPECT_EQ(nullptr, Read(&second));
  Y_ASSERT_OK(YWeakReferenceClear(&second));
}

TEST_F(WeakReferenceTest, ArgumentAndCountFailures) {
  HYObject hValue = nullptr;
  YWeakReference weak = nullptr;
  YWeakReferenceData* pData = nullptr;
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YWeakReferenceInit(nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pWeakReference is NULL", u"pWeakReference");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YWeakReferenceInitWith(nullptr, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pWeakReference is NULL", u"pWeakReference");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YWeakReferenceSet(nullptr, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pWeakReference is NULL", u"pWeakReference");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YWeakReferenceClear(nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pWeakReference is NULL", u"pWeakReference");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YWeakReferenceGet(nullptr, &hValue));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pWeakReference is NULL", u"pWeakReference");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YWeakReferenceGet(&weak, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"phValue is NULL", u"phValue");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YWeakReferenceGetData(nullptr, &pData));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pWR is NULL", u"pWR");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YWeakReferenceGetData(&weak, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"ppResult is NULL", u"ppResult");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YWeakReferenceDataRef(nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pData is NULL", u"pData");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YWeakReferenceDataUnref(nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pData is NULL", u"pData");

  YWeakReferenceData block{};
  block.refCount = 0;
  EXPECT_EQ(Y_E_INVALID_OPERATION, YWeakReferenceDataUnref(&block));
  ExpectLastError(Y_E_INVALID_OPERATION, u"YWeakReference ref count is less than or equal to zero", nullptr);
  block.refCount = Y_INT32_MAX;
  EXPECT_EQ(Y_E_OVERFLOW, YWeakReferenceDataRef(&block));
  ExpectLastError(Y_E_OVERFLOW, nullptr, nullptr);
  EXPECT_EQ(Y_INT32_MAX, block.refCount);
}

TEST_F(WeakReferenceTest, AFailedRegistrationLeavesTheVariableUnchanged) {
  HYObject hFirst = NewTarget();
  HYObject hSecond = NewTarget();
  YWeakReference weak = nullptr;
  Y_ASSERT_OK(YWeakReferenceInitWith(&weak, hFirst));
  YWeakReferenceData* pBlock = weak;
  {
    // The new block is the first allocation, the handler's callback the second.
    ytest::FailAllocation fail(2);
    EXPECT_EQ(Y_E_OUT_OF_MEMORY, YWeakReferenceSet(&weak, hSecond));
  }
  ycore::ErrorClearLast();
  EXPECT_EQ(pBlock, weak);
  EXPECT_EQ(2, weak->refCount);
  EXPECT_EQ(0, DisposingHandlerCount(hSecond));
  EXPECT_EQ(hFirst, Read(&weak));
  YObjectUnref(hFirst);
  Y_ASSERT_OK(YWeakReferenceClear(&weak));
  YObjectUnref(hFirst);
  YObjectUnref(hSecond);
}

// Set by a Disposing handler registered after the weak reference's: once a
// reader sees it, the weak reference has been emptied.
YResult OnDisposed(HYObject, void* pParam) {
  static_cast<std::atomic<bool>*>(pParam)->store(true);
  return Y_OK;
}

// Readers on several threads while the last reference goes on another (or on
// a reader that still held one): every read gives the live target or NULL,
// and only NULL once the target has been disposed.
TEST_F(WeakReferenceTest, ReadersRacingTheTargetsDeath) {
  constexpr int kRounds = 200;
  constexpr int kReaders = 4;
  for (int round = 0; round < kRounds; ++round) {
    HYObject hTarget = NewTarget();
    YWeakReference weak = nullptr;
    Y_ASSERT_OK(YWeakReferenceInitWith(&weak, hTarget));
    std::atomic<bool> disposed{false};
    Y_ASSERT_OK(YObjectAddDisposingHandler(hTarget, reinterpret_cast<YCallbackProc>(OnDisposed), &disposed));
    std::atomic<bool> go{false};
    std::atomic<int> failures{0};
    std::vector<std::thread> readers;
    for (int i = 0; i < kReaders; ++i) {
      readers.emplace_back([&] {
        while (!go.load()) {
        }
        for (;;) {
          bool afterDisposal = disposed.load();
          HYObject hValue = nullptr;
          if (Y_FAILED(YWeakReferenceGet(&weak, &hValue))) ++failures;
          if (hValue != nullptr) {
            if (hValue != hTarget || afterDisposal) ++failures;
            if (Y_FAILED(YObjectUnref(hValue))) ++failures;
          } else if (afterDisposal) {
            return;
          }
        }
      });
    }
    go.store(true);
    EXPECT_LE(0, YObjectUnref(hTarget));
    for (std::thread& reader : readers) reader.join();
    EXPECT_EQ(0, failures.load());
    EXPECT_TRUE(disposed.load());
    EXPECT_EQ(nullptr, Read(&weak));
    Y_ASSERT_OK(YWeakReferenceClear(&weak));
  }
}

// Writers switching one variable between targets, readers reading it and
// the targets dying meanwhile: no failure, and every block and target is
// freed once all is cleared (ASan checks the leaks and the accesses).
TEST_F(WeakReferenceTest, WritersAndReadersRacingTheTargetsDeath) {
  constexpr int kRounds = 50;
  constexpr int kIterations = 200;
  for (int round = 0; round < kRounds; ++round) {
    YWeakReference weak = nullptr;
    std::atomic<int> failures{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int w = 0; w < 2; ++w) {
      threads.emplace_back([&] {
        while (!go.load()) {
        }
        for (int i = 0; i < kIterations; ++i) {
          HYObject hTarget = nullptr;
          if (Y_FAILED(YObjectCreate(TargetType::TypeOf, &hTarget))) {
            ++failures;
            continue;
          }
          if (Y_FAILED(YWeakReferenceSet(&weak, hTarget))) ++failures;
          if (Y_FAILED(YObjectUnref(hTarget))) ++failures;  // the target dies while referred to
          if (i % 7 == 0 && Y_FAILED(YWeakReferenceClear(&weak))) ++failures;
        }
      });
    }
    for (int r = 0; r < 2; ++r) {
      threads.emplace_back([&] {
        while (!go.load()) {
        }
        for (int i = 0; i < kIterations * 2; ++i) {
          HYObject hValue = nullptr;
          if (Y_FAILED(YWeakReferenceGet(&weak, &hValue))) ++failures;
          if (hValue != nullptr && Y_FAILED(YObjectUnref(hValue))) ++failures;
        }
      });
    }
    go.store(true);
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(0, failures.load());
    Y_ASSERT_OK(YWeakReferenceClear(&weak));
    EXPECT_EQ(nullptr, weak);
  }
  ExpectNoLastError();
}

}  // namespace
