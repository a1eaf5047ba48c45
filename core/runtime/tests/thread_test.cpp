// Tests of threads: creating, starting and joining YThread objects, the
// current thread's YThread and id, wrapped handles, sleeping, and the
// failure path of a start procedure.
#include "core/types.h"
#include "core/runtime/tests/test_support.h"
#include "platform/platform.h"
#include "testing/shared.h"

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Drives YThread objects from the test's thread and checks what the other side saw. Typically a
// start procedure fills a StartRecord on the new thread, the test joins, and only then reads the
// record. Ownership is checked through the count that YObjectUnref returns, so a reference kept
// too long or dropped too early fails a test. A thread's current YThread sits in a per-thread slot
// with a reference of its own, which TakeCurrent empties so that the caller's reference is the
// only one left.
HYObject AsObject(HYThread hThread) { return reinterpret_cast<HYObject>(hThread); }

// Passed by address to the new thread, so it must outlive the join. Apart from calls the fields
// are plain: result is set before the thread is created, and the others are read after the join.
// The reference in current belongs to the test, which must release it; parameter is only a
// borrowed pointer for comparison.
struct StartRecord {
  std::atomic<int> calls{0};
  YSizeType id = 0;
  HYThread current = nullptr;
  HYObject parameter = nullptr;
  void* param = nullptr;
  YResult result = Y_OK;
};

// Runs on the new thread. YThreadGetCurrent hands out a reference that survives the thread's end,
// and the returned code is the test's choice, so the same procedure serves the failure test.
YResult RecordStart(void* pParam) {
  auto* record = static_cast<StartRecord*>(pParam);
  YThreadGetCurrentId(&record->id);
  YThreadGetCurrent(&record->current);
  record->calls.fetch_add(1);
  return record->result;
}

YResult RecordParameterizedStart(HYObject hParameter, void* pParam) {
  auto* record = static_cast<StartRecord*>(pParam);
  // Stored without taking a reference, so the count the test checks afterwards is not disturbed.
  record->parameter = hParameter;
  record->param = pParam;
  record->calls.fetch_add(1);
  return Y_OK;
}

// Callbacks are stored under one generic procedure type. The two overloads accept just the two
// start signatures, so a procedure of another shape does not compile.
YCallbackProc AsProc(YResult (*proc)(void*)) { return reinterpret_cast<YCallbackProc>(proc); }
YCallbackProc AsProc(YResult (*proc)(HYObject, void*)) { return reinterpret_cast<YCallbackProc>(proc); }

// The calling thread's YThread, released from its slot at the end.
HYThread TakeCurrent() {
  // Call this only while the thread holds no other reference to its YThread: the check below
  // expects exactly two, the slot's and this one.
  HYThread hThread = nullptr;
  Y_EXPECT_OK(YThreadGetCurrent(&hThread));
  // Emptying the slot releases its reference and returns the count left:
  // this function's own.
  EXPECT_EQ(1, YThreadSetCurrent(nullptr));
  return hThread;
}

TEST(ThreadTest, SleepChecksMilliseconds) {
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YThreadSleep(-1));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"milliseconds is less than zero", u"milliseconds");
  // Zero is the smallest accepted value. The final check relies on ExpectLastError having cleared
  // the refusal above.
  Y_EXPECT_OK(YThreadSleep(0));
  Y_EXPECT_OK(YThreadSleep(1));
  ytest::ExpectNoLastError();
}

TEST(ThreadTest, CurrentIdIsThePlatformId) {
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YThreadGetCurrentId(nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
  YSizeType id = 0;
  Y_ASSERT_OK(YThreadGetCurrentId(&id));
  // The platform's id is cast to YSizeType so that both sides have the same type.
  EXPECT_EQ(static_cast<YSizeType>(YPlatformGetCurrentThreadId()), id);
}

TEST(ThreadTest, ArgumentChecks) {
  HYThread hThread = nullptr;
  HYCallback hCallback = nullptr;
  Y_ASSERT_OK(YCallbackCreate(AsProc(RecordStart), nullptr, &hCallback));
  // The calls run while the array is being built, row by row. The message and param columns only
  // label a failure in the loop.
  const struct {
    YResult result;
    const YWChar* message;
    const YWChar* param;
  } cases[] = {
      {YThreadCreateEx(nullptr, nullptr, nullptr, &hThread), u"hThreadStart is NULL", u"hThreadStart"},  // no callback
      {YThreadCreateEx(hCallback, nullptr, nullptr, nullptr), u"phThread is NULL", u"phThread"},          // no out
      {YThreadCreate(nullptr, nullptr), u"hThreadStart is NULL", u"hThreadStart"},                        // order
      {YThreadCreate(hCallback, nullptr), u"phThread is NULL", u"phThread"},                              // no out
      {YThreadFromHandle(nullptr, Y_FALSE, nullptr), u"phThread is NULL", u"phThread"},                   // no out
      {YThreadFromHandle(nullptr, Y_FALSE, &hThread), u"handle is NULL", u"handle"},                      // no handle
      {YThreadGetCurrent(nullptr), u"phValue is NULL", u"phValue"},                                       // no out
      {YThreadJoin(nullptr), u"hThread is NULL", u"hThread"},                                             // no thread
      {YThreadGetHandle(nullptr, nullptr), u"hThread is NULL", u"hThread"},                               // no thread
      {YThreadGetId(nullptr, nullptr), u"hThread is NULL", u"hThread"},                                   // no thread
  };
  // Must be changed together with the rows when a case is added or removed.
  static_assert(sizeof cases / sizeof cases[0] == 10, "ten cases");
  // Each call overwrote the last error: the codes are checked here, the texts below.
  for (const auto& c : cases) EXPECT_EQ(Y_E_ARGUMENT_NULL, c.result) << ytest::Narrow(c.message) << ytest::Narrow(c.param);
  ycore::ErrorClearLast();
  // None of the refused calls may have written to the out variable.
  EXPECT_EQ(nullptr, hThread);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YThreadCreateEx(nullptr, nullptr, nullptr, &hThread));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hThreadStart is NULL", u"hThreadStart");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YThreadFromHandle(nullptr, Y_FALSE, &hThread));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"handle is NULL", u"handle");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YThreadGetCurrent(nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phValue is NULL", u"phValue");
  // A valid thread is needed here, since a NULL one is refused before the out pointer is looked
  // at.
  HYThread hCurrent = TakeCurrent();
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YThreadGetHandle(hCurrent, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phValue is NULL", u"phValue");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YThreadGetId(hCurrent, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
  EXPECT_EQ(0, YObjectUnref(AsObject(hCurrent)));
  Y_EXPECT_OK(YCallbackUnref(hCallback));
}

TEST(ThreadTest, CreateRunsTheStartProcedureAndJoins) {
  StartRecord record;
  HYThread hThread = nullptr;
  Y_ASSERT_OK(YThreadCreateProc(AsProc(RecordStart), &record, &hThread));
  ASSERT_NE(nullptr, hThread);
  Y_ASSERT_OK(YThreadJoin(hThread));
  EXPECT_EQ(1, record.calls.load());
  // The new thread's current YThread is the created object itself.
  EXPECT_EQ(hThread, record.current);
  YSizeType id = 0;
  Y_ASSERT_OK(YThreadGetId(hThread, &id));
  EXPECT_EQ(record.id, id);
  YSizeType ownId = 0;
  Y_ASSERT_OK(YThreadGetCurrentId(&ownId));
  // Differs from the caller's id, which shows that the procedure ran on another thread.
  EXPECT_NE(ownId, id);
  void* handle = nullptr;
  Y_ASSERT_OK(YThreadGetHandle(hThread, &handle));
  EXPECT_NE(nullptr, handle);
  // A second join of an ended thread returns at once.
  Y_EXPECT_OK(YThreadJoin(hThread));
  // record.current and hThread are two references to one object, so the releases return 1 and then
  // 0. The 1 also shows that the ended thread no longer holds a reference from its slot.
  EXPECT_EQ(1, YObjectUnref(AsObject(record.current)));
  EXPECT_EQ(0, YObjectUnref(AsObject(hThread)));
  ytest::ExpectNoLastError();
}

TEST(ThreadTest, ParameterizedStartGetsTheParameterFirst) {
  StartRecord record;
  // Any object would do as the parameter. A YThread taken from its slot has exactly one reference,
  // which makes the count check after the join exact.
  HYThread hParameter = TakeCurrent();
  HYThread hThread = nullptr;
  Y_ASSERT_OK(YThreadCreateWithParameterProc(AsProc(RecordParameterizedStart), &record, AsObject(hParameter),
                                                 &hThread));
  Y_ASSERT_OK(YThreadJoin(hThread));
  EXPECT_EQ(1, record.calls.load());
  EXPECT_EQ(AsObject(hParameter), record.parameter);
  EXPECT_EQ(&record, record.param);
  // The thread released its reference: the test's is the only one left.
  EXPECT_EQ(1, reinterpret_cast<YObject_*>(hParameter)->refCount);
  EXPECT_EQ(0, YObjectUnref(AsObject(hThread)));
  EXPECT_EQ(0, YObjectUnref(AsObject(hParameter)));
}

TEST(ThreadTest, BothCallbacksRunOnlyTheStartCallback) {
  StartRecord start;
  StartRecord parameterized;
  HYCallback hStart = nullptr;
  HYCallback hParameterized = nullptr;
  Y_ASSERT_OK(YCallbackCreate(AsProc(RecordStart), &start, &hStart));
  Y_ASSERT_OK(YCallbackCreate(AsProc(RecordParameterizedStart), &parameterized, &hParameterized));
  HYThread hThread = nullptr;
  // With both callbacks given, the first one wins and the parameterized one is ignored, so its
  // record stays untouched and holds no reference to release.
  Y_ASSERT_OK(YThreadCreateEx(hStart, hParameterized, nullptr, &hThread));
  Y_ASSERT_OK(YThreadJoin(hThread));
  EXPECT_EQ(1, start.calls.load());
  EXPECT_EQ(0, parameterized.calls.load());
  EXPECT_EQ(1, YObjectUnref(AsObject(start.current)));
  EXPECT_EQ(0, YObjectUnref(AsObject(hThread)));
  // The thread object is already gone, yet the test's own callback references remain and must be
  // released separately.
  Y_EXPECT_OK(YCallbackUnref(hStart));
  Y_EXPECT_OK(YCallbackUnref(hParameterized));
}

// A global because the handler is registered with a NULL pParam; atomic because the handler can
// run on a thread other than the test's.
std::atomic<YResult> gSuppressedCode{Y_OK};

YResult RecordSuppressed(YResult code, HYError hError, void* pParam) {
  (void)hError;
  (void)pParam;
  gSuppressedCode.store(code);
  return Y_OK;
}

TEST(ThreadTest, FailingStartProcedureGoesToTheSuppressedHandlers) {
  // Clears what an earlier run in the same process may have stored.
  gSuppressedCode.store(Y_OK);
  Y_ASSERT_OK(YErrorAddSuppressedHandlerProc(RecordSuppressed, nullptr));
  StartRecord record;
  // Set before the thread is created, because the new thread reads it.
  record.result = Y_E_INVALID_OPERATION;
  HYThread hThread = nullptr;
  Y_ASSERT_OK(YThreadCreateProc(AsProc(RecordStart), &record, &hThread));
  // The join succeeds although the start procedure failed: the code goes to the handler, not to
  // the joiner, whose last error stays empty as checked at the end.
  Y_ASSERT_OK(YThreadJoin(hThread));
  EXPECT_EQ(Y_E_INVALID_OPERATION, gSuppressedCode.load());
  // Removed with the same procedure and parameter it was added with, so failures in later tests do
  // not reach it.
  Y_EXPECT_OK(YErrorRemoveSuppressedHandlerProc(RecordSuppressed, nullptr));
  EXPECT_EQ(1, YObjectUnref(AsObject(record.current)));
  EXPECT_EQ(0, YObjectUnref(AsObject(hThread)));
  ytest::ExpectNoLastError();
}

std::atomic<bool> gGate{false};

YResult WaitForGate(void* pParam) {
  (void)pParam;
  while (!gGate.load()) YThreadSleep(1);
  return Y_OK;
}

TEST(ThreadTest, SeveralThreadsJoinOneThread) {
  // Closed before the thread exists; a gate left open would let the thread end before anyone joins
  // it.
  gGate.store(false);
  HYThread hThread = nullptr;
  Y_ASSERT_OK(YThreadCreateProc(AsProc(WaitForGate), nullptr, &hThread));
  constexpr int kJoiners = 4;
  std::atomic<int> joined{0};
  std::vector<std::thread> joiners;
  for (int i = 0; i < kJoiners; ++i) {
    // Captures hThread and joined by reference, so every joiner must be finished before this test
    // returns.
    joiners.emplace_back([&] {
      if (YThreadJoin(hThread) == Y_OK) joined.fetch_add(1);
    });
  }
  // Some joiners may already be blocked and others not yet in their join; both must return Y_OK.
  gGate.store(true);
  for (auto& joiner : joiners) joiner.join();
  EXPECT_EQ(kJoiners, joined.load());
  // The joins leave no reference behind, so the test's is the last.
  EXPECT_EQ(0, YObjectUnref(AsObject(hThread)));
}

TEST(ThreadTest, JoinOfAThreadNotCreatedHereFails) {
  HYThread hCurrent = TakeCurrent();
  // Lets the core produce the code it maps this platform error to, instead of spelling out the
  // number. The call also records an error, which is cleared before the join.
  YResult expected = YErrorSetLastWin32CallStackW(Y_PLATFORM_ERROR_NOT_SUPPORTED, nullptr, nullptr, nullptr, 0);
  ycore::ErrorClearLast();
  // The object stands for the calling thread itself, so a join that really waited would never
  // return.
  EXPECT_EQ(expected, YThreadJoin(hCurrent));
  ycore::ErrorClearLast();
  EXPECT_EQ(0, YObjectUnref(AsObject(hCurrent)));
}

TEST(ThreadTest, CurrentIsOnePerThread) {
  HYThread hFirst = nullptr;
  HYThread hSecond = nullptr;
  Y_ASSERT_OK(YThreadGetCurrent(&hFirst));
  Y_ASSERT_OK(YThreadGetCurrent(&hSecond));
  EXPECT_EQ(hFirst, hSecond);
  YSizeType id = 0;
  YSizeType ownId = 0;
  Y_ASSERT_OK(YThreadGetId(hFirst, &id));
  Y_ASSERT_OK(YThreadGetCurrentId(&ownId));
  EXPECT_EQ(ownId, id);
  HYThread hOther = nullptr;
  // TakeCurrent runs on the other thread and empties that thread's slot, so hOther is the sole
  // reference and stays valid after the thread ends.
  std::thread other([&] { hOther = TakeCurrent(); });
  other.join();
  EXPECT_NE(nullptr, hOther);
  EXPECT_NE(hFirst, hOther);
  // Three references exist here: the slot's, hFirst and hSecond. Emptying the slot leaves 2, and
  // the releases below count down to 1 and 0.
  EXPECT_EQ(2, YThreadSetCurrent(nullptr));
  EXPECT_EQ(1, YObjectUnref(AsObject(hFirst)));
  EXPECT_EQ(0, YObjectUnref(AsObject(hSecond)));
  EXPECT_EQ(0, YObjectUnref(AsObject(hOther)));
}

TEST(ThreadTest, FromCurrentPseudoHandleOwnsADuplicate) {
  HYThread hThread = nullptr;
  Y_ASSERT_OK(YThreadFromHandle(YPlatformGetCurrentThread(), Y_FALSE, &hThread));
  void* handle = nullptr;
  Y_ASSERT_OK(YThreadGetHandle(hThread, &handle));
  EXPECT_NE(nullptr, handle);
  // The pseudo handle means whichever thread uses it, so the object needs a real handle to keep
  // naming this thread.
  EXPECT_NE(YPlatformGetCurrentThread(), handle);
  YSizeType id = 0;
  YSizeType ownId = 0;
  Y_ASSERT_OK(YThreadGetId(hThread, &id));
  Y_ASSERT_OK(YThreadGetCurrentId(&ownId));
  EXPECT_EQ(ownId, id);
  EXPECT_EQ(0, YObjectUnref(AsObject(hThread)));  // closes the duplicate
}

TEST(ThreadTest, FromOtherHandleKeepsItUnowned) {
  StartRecord record;
  HYThread hThread = nullptr;
  Y_ASSERT_OK(YThreadCreateProc(AsProc(RecordStart), &record, &hThread));
  Y_ASSERT_OK(YThreadJoin(hThread));
  void* handle = nullptr;
  Y_ASSERT_OK(YThreadGetHandle(hThread, &handle));
  HYThread hWrapped = nullptr;
  Y_ASSERT_OK(YThreadFromHandle(handle, Y_FALSE, &hWrapped));
  void* wrappedHandle = nullptr;
  Y_ASSERT_OK(YThreadGetHandle(hWrapped, &wrappedHandle));
  // The same value, not a duplicate: hThread still owns the handle and must outlive hWrapped.
  EXPECT_EQ(handle, wrappedHandle);
  YSizeType id = 0;
  Y_ASSERT_OK(YThreadGetId(hWrapped, &id));
#ifdef _WIN32
  EXPECT_EQ(record.id, id);
#else
  EXPECT_EQ(static_cast<YSizeType>(-1), id);  // no GetThreadId on this platform
#endif
  EXPECT_EQ(0, YObjectUnref(AsObject(hWrapped)));  // leaves the handle open
  // Shows that the handle is still usable after the wrapper is gone.
  Y_EXPECT_OK(YThreadJoin(hThread));
  EXPECT_EQ(1, YObjectUnref(AsObject(record.current)));
  EXPECT_EQ(0, YObjectUnref(AsObject(hThread)));
}

}  // namespace
