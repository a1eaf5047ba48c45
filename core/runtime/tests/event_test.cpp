// Events: adding and removing callbacks, invocation snapshots, the invoke
// counter and its waits, the callback blocks' reference counts, and invoking
// while other threads add and remove callbacks.
#include "core/runtime/tests/test_support.h"

#include "platform/platform.h"
#include "testing/shared.h"

#include <atomic>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// The signature the tests' events call their callbacks with: the event's own
// argument, then the callback's parameter.
typedef YResult (*TestEventProc)(YInt32 arg, void* pParam);

// A function pointer may be cast to another type and back, but it must be called through its real
// type. Invoke therefore casts back to TestEventProc before the call.
YCallbackProc AsProc(TestEventProc pProc) { return reinterpret_cast<YCallbackProc>(pProc); }

// Invokes an event as its users do: every callback in order, stopping at the
// first failure, and always ending the invocation.
YResult Invoke(YEvent* pEvent, YInt32 arg) {
  // Works on the snapshot that YEventBeginInvoke returns and not on the event, so callbacks added
  // meanwhile do not change the loop.
  HYCallback* arhCallbacks = nullptr;
  YInt32 count = 0;
  YResult result = YEventBeginInvoke(pEvent, &arhCallbacks, &count);
  // A failed beginning has counted nothing and taken no reference, so there is nothing to end.
  if (Y_FAILED(result)) return result;
  for (YInt32 i = 0; i < count && Y_SUCCEEDED(result); ++i) {
    TestEventProc pProc = reinterpret_cast<TestEventProc>(YCallbackGetProc(arhCallbacks[i]));
    result = pProc(arg, YCallbackGetParam(arhCallbacks[i]));
  }
  // Runs after a failed callback too. Without it the invoke counter would stay above zero, the
  // next removal would wait forever and the block would keep the snapshot's reference.
  YResult endResult = YEventEndInvoke(pEvent, arhCallbacks, count);
  // The callback's failure takes precedence; a failure to end shows only when all callbacks
  // succeeded.
  return Y_FAILED(result) ? result : endResult;
}

// A parameter that writes its name into a shared log when called.
struct Recorder {
  char name;
  std::string* log;
  // What Record returns; a failure here stops an invocation at this recorder.
  YResult result = Y_OK;
  // Raised by FreeRecorder, which shows the moment the last reference to a callback went.
  int freeCalls = 0;
  // A failure here makes the release of the callback fail, while the call is still counted.
  YResult freeResult = Y_OK;
  // A failure here makes EqualsRecorder give up without writing its result.
  YResult equalsResult = Y_OK;
};

YResult Record(YInt32 arg, void* pParam) {
  Recorder* r = static_cast<Recorder*>(pParam);
  r->log->push_back(r->name);
  // Zero leaves no mark, so two callbacks log "ab" for 0 and "a1b1" for 1. One character is
  // written, so arguments have to stay within 1 to 9 to read as digits.
  if (arg != 0) r->log->push_back(static_cast<char>('0' + arg));
  return r->result;
}

// A second procedure with the same signature, used to show that an equal parameter alone does not
// make two callbacks equal.
YResult Ignore(YInt32, void*) { return Y_OK; }

// Only counts. The recorder belongs to the fixture, so its counter can still be read after the
// callback is gone.
YResult FreeRecorder(void* pParam, YInt32) {
  Recorder* r = static_cast<Recorder*>(pParam);
  ++r->freeCalls;
  return r->freeResult;
}

YResult EqualsRecorder(void* pParam1, void* pParam2, YBoolean* pResult, YInt32) {
  // Only the first parameter's equalsResult is looked at, so a planted failure takes effect only
  // when that recorder is on the left side of the comparison.
  Recorder* r = static_cast<Recorder*>(pParam1);
  if (Y_SUCCEEDED(r->equalsResult)) *pResult = pParam1 == pParam2;
  return r->equalsResult;
}

// Returns a callback with one reference, which the caller has to drop; the event takes its own
// when the callback is added. No equality function is given, so two such callbacks are equal when
// procedure and parameter are the same.
HYCallback NewCallback(Recorder* pRecorder) {
  HYCallback h = nullptr;
  Y_EXPECT_OK(YCallbackCreateEx(AsProc(Record), pRecorder, FreeRecorder, nullptr, nullptr, &h));
  return h;
}

// The reference count is the first field of a callback and of a block; a
// block's count is its second field.
YInt32& RefCountOf(void* pRecord) { return static_cast<YInt32*>(pRecord)[0]; }
// Both helpers return references so that a test can plant a value, such as INT_MAX to force an
// overflow. The true count has to be put back before the block is released in the normal way.
YInt32& CountOf(void* pBlock) { return static_cast<YInt32*>(pBlock)[1]; }

// The handles an invocation would see, without counting an invocation.
std::vector<HYCallback> Entries(YEvent* pEvent) {
  std::vector<HYCallback> entries;
  // An event without callbacks has no block at all, not a block with a count of zero.
  if (pEvent->data == nullptr) return entries;
  // The handles follow directly after the two counts. The pointer is used as it stands, so the
  // busy mark must not be set on it at this moment.
  HYCallback* arh = reinterpret_cast<HYCallback*>(static_cast<char*>(pEvent->data) + 2 * sizeof(YInt32));
  entries.assign(arh, arh + CountOf(pEvent->data));
  return entries;
}

// Gives each test an initialised event, one log shared by its recorders, and the ownership of
// those recorders.
class EventTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Y_ASSERT_OK(YEventInit(&event_));
    // Drops an error left on this thread from before, which ExpectNoLastError would otherwise
    // blame on the test.
    ycore::ErrorClearLast();
  }
  // Runs before the members are destroyed, so free calls made by the disposal still find their
  // recorders. A test may dispose of the event itself, since disposing of an empty event again
  // succeeds. A test that plants a counter must reset it, or this fails as busy.
  void TearDown() override { Y_EXPECT_OK(YEventDispose(&event_)); }

  // All recorders write to the same log, so it shows the order of calls across callbacks. The
  // returned pointer is only borrowed from the fixture.
  Recorder* NewRecorder(char name) {
    recorders_.push_back(std::make_unique<Recorder>());
    recorders_.back()->name = name;
    recorders_.back()->log = &log_;
    return recorders_.back().get();
  }

  YEvent event_{};
  std::string log_;
  // Callbacks keep the raw addresses of recorders. Holding each through a pointer keeps its
  // address fixed when the vector grows.
  std::vector<std::unique_ptr<Recorder>> recorders_;
};

// Every NULL argument: code -11, "<name> is NULL", the parameter's name.
TEST_F(EventTest, NullArguments) {
  struct Case {
    YResult (*call)(YEvent* pEvent);
    const char16_t* message;
    const char16_t* paramName;
  };
  // These outputs are static because the lambdas in the table may not capture anything.
  static YBoolean empty;
  static HYCallback* arh;
  static void* pData;
  // Rows with several bad arguments also fix the order of the checks. YEventBeginInvoke with three
  // nulls names pEvent, and YEventEndInvoke with a null array and a count of -1 names the array
  // and not the count.
  const Case cases[] = {
      {[](YEvent*) { return YEventInit(nullptr); }, u"pEvent is NULL", u"pEvent"},
      {[](YEvent*) { return YEventDispose(nullptr); }, u"pEvent is NULL", u"pEvent"},
      {[](YEvent*) { return YEventIsEmpty(nullptr, &empty); }, u"pEvent is NULL", u"pEvent"},
      {[](YEvent* e) { return YEventIsEmpty(e, nullptr); }, u"pResult is NULL", u"pResult"},
      {[](YEvent*) { return YEventAdd(nullptr, nullptr); }, u"pEvent is NULL", u"pEvent"},
      {[](YEvent*) { return YEventAddProc(nullptr, nullptr, nullptr); }, u"pEvent is NULL", u"pEvent"},
      {[](YEvent*) { return YEventRemove(nullptr, nullptr); }, u"pEvent is NULL", u"pEvent"},
      {[](YEvent*) { return YEventRemoveProc(nullptr, nullptr, nullptr); }, u"pEvent is NULL", u"pEvent"},
      {[](YEvent*) { return YEventBeginInvoke(nullptr, nullptr, nullptr); }, u"pEvent is NULL", u"pEvent"},
      {[](YEvent* e) { return YEventBeginInvoke(e, nullptr, nullptr); }, u"parhCallbacks is NULL", u"parhCallbacks"},
      {[](YEvent* e) { return YEventBeginInvoke(e, &arh, nullptr); }, u"pCount is NULL", u"pCount"},
      {[](YEvent*) { return YEventEndInvoke(nullptr, nullptr, 0); }, u"pEvent is NULL", u"pEvent"},
      {[](YEvent* e) { return YEventEndInvoke(e, nullptr, 1); }, u"arhCallbacks is NULL", u"arhCallbacks"},
      {[](YEvent* e) { return YEventEndInvoke(e, nullptr, -1); }, u"arhCallbacks is NULL", u"arhCallbacks"},
      {[](YEvent*) { return YEventGetData(nullptr, 0, &pData); }, u"pE is NULL", u"pE"},
      {[](YEvent* e) { return YEventGetData(e, 0, nullptr); }, u"ppResult is NULL", u"ppResult"},
      {[](YEvent*) { return YEventChangeInvokeCount(nullptr, 1, Y_FALSE); }, u"pE is NULL", u"pE"},
      {[](YEvent*) { return YEventDataRef(nullptr); }, u"pData is NULL", u"pData"},
      {[](YEvent*) { return YEventDataUnref(nullptr); }, u"pData is NULL", u"pData"},
  };
  int index = 0;
  for (const Case& c : cases) {
    // Adds the row's index to a failure message, since all rows share the same expectations.
    SCOPED_TRACE(index++);
    EXPECT_EQ(Y_E_ARGUMENT_NULL, c.call(&event_));
    ytest::ExpectLastError(Y_E_ARGUMENT_NULL, c.message, c.paramName);
  }
  // Several rows passed the real event, and none of the refused calls may have changed it.
  EXPECT_EQ(nullptr, event_.data);
  EXPECT_EQ(0, event_.invokeCount);
}

TEST_F(EventTest, EndInvokeNegativeCount) {
  HYCallback h = nullptr;
  // The array is not null here, so the check of the count is reached; with a null array that
  // failure would be reported first.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YEventEndInvoke(&event_, &h, -1));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"count is less than zero", u"count");
  EXPECT_EQ(0, event_.invokeCount);
}

TEST_F(EventTest, InitClearsBothFields) {
  YEvent e;
  // The old contents are garbage on purpose: the address is not a block, so YEventInit has to
  // overwrite it without trying to release it.
  e.data = &e;
  e.invokeCount = 5;
  Y_EXPECT_OK(YEventInit(&e));
  EXPECT_EQ(nullptr, e.data);
  EXPECT_EQ(0, e.invokeCount);
  YBoolean empty = Y_FALSE;
  Y_EXPECT_OK(YEventIsEmpty(&e, &empty));
  EXPECT_EQ(Y_TRUE, empty);
  Y_EXPECT_OK(YEventDispose(&e));
}

TEST_F(EventTest, AddAppendsAndInvokesInOrder) {
  Recorder* a = NewRecorder('a');
  Recorder* b = NewRecorder('b');
  HYCallback ha = NewCallback(a);
  HYCallback hb = NewCallback(b);
  Y_EXPECT_OK(YEventAdd(&event_, ha));
  Y_EXPECT_OK(YEventAdd(&event_, hb));
  EXPECT_EQ((std::vector<HYCallback>{ha, hb}), Entries(&event_));
  // One reference is the test's own and one belongs to the entry in the event.
  EXPECT_EQ(2, RefCountOf(ha));
  // The event alone holds the block; an invocation adds a second reference while it runs.
  EXPECT_EQ(1, RefCountOf(event_.data));
  YBoolean empty = Y_TRUE;
  Y_EXPECT_OK(YEventIsEmpty(&event_, &empty));
  EXPECT_EQ(Y_FALSE, empty);

  Y_EXPECT_OK(Invoke(&event_, 1));
  EXPECT_EQ("a1b1", log_);
  EXPECT_EQ(0, event_.invokeCount);
  // The snapshot's reference was given back when the invocation ended.
  EXPECT_EQ(1, RefCountOf(event_.data));

  // The event holds its own references.
  Y_EXPECT_OK(YCallbackUnref(ha));
  Y_EXPECT_OK(YCallbackUnref(hb));
  // Dropping the test's references frees nothing yet; the disposal below releases the last ones.
  EXPECT_EQ(0, a->freeCalls);
  Y_EXPECT_OK(YEventDispose(&event_));
  EXPECT_EQ(nullptr, event_.data);
  EXPECT_EQ(1, a->freeCalls);
  EXPECT_EQ(1, b->freeCalls);
}

TEST_F(EventTest, InvocationStopsAtFirstFailure) {
  Recorder* a = NewRecorder('a');
  Recorder* b = NewRecorder('b');
  Recorder* c = NewRecorder('c');
  b->result = Y_E_NOT_SUPPORTED;
  // YEventAddProc makes the callback itself, so the test has no handle to release.
  for (Recorder* r : {a, b, c}) Y_ASSERT_OK(YEventAddProc(&event_, AsProc(Record), r));
  EXPECT_EQ(Y_E_NOT_SUPPORTED, Invoke(&event_, 0));
  // The failure of b keeps c from being called, yet the counter and the block are back at rest
  // afterwards.
  EXPECT_EQ("ab", log_);
  EXPECT_EQ(0, event_.invokeCount);
  EXPECT_EQ(1, RefCountOf(event_.data));
}

TEST_F(EventTest, AddNullCallbackChangesNothing) {
  // Null is accepted and does nothing, when adding and when removing. The procedure forms treat a
  // null procedure with a null parameter in the same way.
  Y_EXPECT_OK(YEventAdd(&event_, nullptr));
  EXPECT_EQ(nullptr, event_.data);
  Y_EXPECT_OK(YEventAddProc(&event_, nullptr, nullptr));
  EXPECT_EQ(nullptr, event_.data);
  Y_EXPECT_OK(YEventRemove(&event_, nullptr));
  Y_EXPECT_OK(YEventRemoveProc(&event_, nullptr, nullptr));
  Recorder* a = NewRecorder('a');
  // A null procedure with a parameter is an error and not a no-op, because something was given
  // that could never be called.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YEventAddProc(&event_, nullptr, a));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pProc is NULL", u"pProc");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YEventRemoveProc(&event_, nullptr, a));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pProc is NULL", u"pProc");
  EXPECT_EQ(nullptr, event_.data);
}

TEST_F(EventTest, SameCallbackTwiceGivesTwoEntriesAndRemoveTakesTheLater) {
  Recorder* a = NewRecorder('a');
  HYCallback h = NewCallback(a);
  Y_EXPECT_OK(YEventAdd(&event_, h));
  Y_EXPECT_OK(YEventAdd(&event_, h));
  EXPECT_EQ((std::vector<HYCallback>{h, h}), Entries(&event_));
  // The test's own reference and one for each of the two entries.
  EXPECT_EQ(3, RefCountOf(h));
  Y_EXPECT_OK(YEventRemove(&event_, h));
  EXPECT_EQ((std::vector<HYCallback>{h}), Entries(&event_));
  EXPECT_EQ(2, RefCountOf(h));

  // Two equal records tell which entry went: the later one.
  HYCallback hTwin = NewCallback(a);
  Y_EXPECT_OK(YEventAdd(&event_, hTwin));
  EXPECT_EQ((std::vector<HYCallback>{h, hTwin}), Entries(&event_));
  // Matching goes by equality and takes the last match. Asking for h therefore removes hTwin,
  // although h itself is in the list.
  Y_EXPECT_OK(YEventRemove(&event_, h));
  EXPECT_EQ((std::vector<HYCallback>{h}), Entries(&event_));
  EXPECT_EQ(1, RefCountOf(hTwin));
  EXPECT_EQ(0, event_.invokeCount);
  Y_EXPECT_OK(YCallbackUnref(hTwin));
  Y_EXPECT_OK(YCallbackUnref(h));
}

TEST_F(EventTest, RemovingAnAbsentCallbackChangesNothing) {
  Recorder* a = NewRecorder('a');
  Recorder* b = NewRecorder('b');
  HYCallback hb = NewCallback(b);
  // Removing from an empty event succeeds and creates no block.
  Y_EXPECT_OK(YEventRemove(&event_, hb));
  EXPECT_EQ(nullptr, event_.data);

  Y_ASSERT_OK(YEventAddProc(&event_, AsProc(Record), a));
  void* pBlock = event_.data;
  Y_EXPECT_OK(YEventRemove(&event_, hb));
  // The same address shows that no new block was put in place when nothing matched, and the checks
  // below show that the reference and the counter used for the search were given back.
  EXPECT_EQ(pBlock, event_.data);
  EXPECT_EQ(1, CountOf(pBlock));
  EXPECT_EQ(1, RefCountOf(pBlock));
  EXPECT_EQ(0, event_.invokeCount);
  // Same parameter, another procedure: not equal either.
  Y_EXPECT_OK(YEventRemoveProc(&event_, AsProc(Ignore), a));
  EXPECT_EQ(pBlock, event_.data);
  Y_EXPECT_OK(YCallbackUnref(hb));
}

TEST_F(EventTest, RemovingTheOnlyCallbackEmptiesTheEvent) {
  Recorder* a = NewRecorder('a');
  HYCallback h = NewCallback(a);
  Y_ASSERT_OK(YEventAdd(&event_, h));
  Y_EXPECT_OK(YEventRemove(&event_, h));
  // The event returns to a null block pointer when its last entry goes, which is the state that
  // YEventIsEmpty reports as empty.
  EXPECT_EQ(nullptr, event_.data);
  EXPECT_EQ(0, event_.invokeCount);
  YBoolean empty = Y_FALSE;
  Y_EXPECT_OK(YEventIsEmpty(&event_, &empty));
  EXPECT_EQ(Y_TRUE, empty);
  // The entry's reference is gone and only the test's is left, so the next release is the one that
  // calls the free function.
  EXPECT_EQ(1, RefCountOf(h));
  Y_EXPECT_OK(YCallbackUnref(h));
  EXPECT_EQ(1, a->freeCalls);
}

TEST_F(EventTest, AddProcAndRemoveProcMatchTheSameEntry) {
  Recorder* a = NewRecorder('a');
  Recorder* b = NewRecorder('b');
  Y_ASSERT_OK(YEventAddProc(&event_, AsProc(Record), a));
  Y_ASSERT_OK(YEventAddProc(&event_, AsProc(Record), b));
  Y_ASSERT_OK(YEventAddProc(&event_, AsProc(Record), a));
  Y_EXPECT_OK(Invoke(&event_, 0));
  EXPECT_EQ("aba", log_);
  // The callback that this form compares with is a new one, so the match rests on procedure and
  // parameter. Of the entries a, b, a it takes the last, which leaves "ab".
  Y_EXPECT_OK(YEventRemoveProc(&event_, AsProc(Record), a));
  log_.clear();
  Y_EXPECT_OK(Invoke(&event_, 0));
  EXPECT_EQ("ab", log_);
  Y_EXPECT_OK(YEventRemoveProc(&event_, AsProc(Record), a));
  Y_EXPECT_OK(YEventRemoveProc(&event_, AsProc(Record), b));
  EXPECT_EQ(nullptr, event_.data);
}

TEST_F(EventTest, SnapshotDoesNotSeeLaterAdditions) {
  Recorder* a = NewRecorder('a');
  Recorder* b = NewRecorder('b');
  HYCallback ha = NewCallback(a);
  Y_ASSERT_OK(YEventAdd(&event_, ha));
  // With the test's reference gone, the count of ha equals the number of blocks that contain it.
  // The handle stays usable because the event keeps it alive.
  Y_EXPECT_OK(YCallbackUnref(ha));
  EXPECT_EQ(1, RefCountOf(ha));

  HYCallback* arhOld = nullptr;
  YInt32 oldCount = 0;
  Y_ASSERT_OK(YEventBeginInvoke(&event_, &arhOld, &oldCount));
  ASSERT_EQ(1, oldCount);
  EXPECT_EQ(1, event_.invokeCount);
  void* pOldBlock = event_.data;
  // The event and the snapshot each hold the block.
  EXPECT_EQ(2, RefCountOf(pOldBlock));

  // Additions do not wait for the invocation.
  Y_ASSERT_OK(YEventAddProc(&event_, AsProc(Record), b));
  // An addition builds a new block and swaps it in, leaving the old one as the running invocation
  // saw it.
  EXPECT_NE(pOldBlock, event_.data);
  EXPECT_EQ(1, oldCount);
  EXPECT_EQ(ha, arhOld[0]);
  EXPECT_EQ(1, RefCountOf(pOldBlock));  // only the snapshot's reference is left
  EXPECT_EQ(2, RefCountOf(ha));         // old block and new block

  HYCallback* arhNew = nullptr;
  YInt32 newCount = 0;
  Y_ASSERT_OK(YEventBeginInvoke(&event_, &arhNew, &newCount));
  EXPECT_EQ(2, newCount);
  // The counter belongs to the event and not to a block, so it covers invocations on the old and
  // the new block together.
  EXPECT_EQ(2, event_.invokeCount);
  Y_EXPECT_OK(YEventEndInvoke(&event_, arhNew, newCount));

  // Ending the old snapshot frees the old block with its reference to ha.
  Y_EXPECT_OK(YEventEndInvoke(&event_, arhOld, oldCount));
  EXPECT_EQ(0, event_.invokeCount);
  // Down from 2 to 1: only the new block still refers to ha.
  EXPECT_EQ(1, RefCountOf(ha));
  EXPECT_EQ(0, a->freeCalls);
  Y_EXPECT_OK(Invoke(&event_, 0));
  EXPECT_EQ("ab", log_);
}

TEST_F(EventTest, DisposeWhileBusyFailsAndChangesNothing) {
  Recorder* a = NewRecorder('a');
  HYCallback h = NewCallback(a);
  Y_ASSERT_OK(YEventAdd(&event_, h));
  Y_EXPECT_OK(YCallbackUnref(h));

  HYCallback* arh = nullptr;
  YInt32 count = 0;
  Y_ASSERT_OK(YEventBeginInvoke(&event_, &arh, &count));
  void* pBlock = event_.data;
  // The open invocation has the counter at 1, so the disposal is refused and neither the block nor
  // the callbacks are touched.
  EXPECT_EQ(Y_E_INVALID_OPERATION, YEventDispose(&event_));
  ytest::ExpectLastError(Y_E_INVALID_OPERATION, u"YEvent is busy", nullptr);
  EXPECT_EQ(pBlock, event_.data);
  EXPECT_EQ(1, event_.invokeCount);
  EXPECT_EQ(2, RefCountOf(pBlock));
  EXPECT_EQ(0, a->freeCalls);
  Y_EXPECT_OK(YEventEndInvoke(&event_, arh, count));

  // A removal in progress counts as busy as well.
  event_.invokeCount = -1;
  // The -1 was planted by hand in place of a real removal; any counter other than zero would do
  // for a refusal here.
  EXPECT_EQ(Y_E_INVALID_OPERATION, YEventDispose(&event_));
  ytest::ExpectLastError(Y_E_INVALID_OPERATION, u"YEvent is busy", nullptr);
  event_.invokeCount = 0;

  // So does the busy mark.
  event_.data = reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(pBlock) | 1);
  // The mark is the lowest bit of the block pointer. It has to be refused by itself, as the
  // counter is back at zero.
  EXPECT_EQ(Y_E_INVALID_OPERATION, YEventDispose(&event_));
  ytest::ExpectLastError(Y_E_INVALID_OPERATION, u"YEvent is busy", nullptr);
  // The unmarked pointer must be restored first, since a marked one stays busy and the disposal
  // below would fail.
  event_.data = pBlock;

  Y_EXPECT_OK(YEventDispose(&event_));
  EXPECT_EQ(nullptr, event_.data);
  EXPECT_EQ(0, event_.invokeCount);
  EXPECT_EQ(1, a->freeCalls);
}

TEST_F(EventTest, InvokingAnEmptyEventCountsNothing) {
  // Both outputs start with junk values, so the null and the zero below prove that they were
  // written.
  HYCallback* arh = reinterpret_cast<HYCallback*>(&log_);
  YInt32 count = 7;
  Y_EXPECT_OK(YEventBeginInvoke(&event_, &arh, &count));
  EXPECT_EQ(nullptr, arh);
  EXPECT_EQ(0, count);
  EXPECT_EQ(0, event_.invokeCount);
  // Would fail on the counter if it were touched.
  Y_EXPECT_OK(YEventEndInvoke(&event_, nullptr, 0));
  // A caller can thus pass on what it received from an empty event, null and 0, without a special
  // case.
  EXPECT_EQ(0, event_.invokeCount);
  ytest::ExpectNoLastError();
}

TEST_F(EventTest, EndInvokeWithoutInvocationFails) {
  Recorder* a = NewRecorder('a');
  Y_ASSERT_OK(YEventAddProc(&event_, AsProc(Record), a));
  HYCallback* arh = nullptr;
  YInt32 count = 0;
  Y_ASSERT_OK(YEventBeginInvoke(&event_, &arh, &count));
  // Clearing the counter by hand makes the end unmatched, while the snapshot's reference to the
  // block is still a real one.
  event_.invokeCount = 0;
  // The snapshot is released all the same.
  EXPECT_EQ(Y_E_INVALID_OPERATION, YEventEndInvoke(&event_, arh, count));
  ytest::ExpectLastError(Y_E_INVALID_OPERATION, u"YEvent invoke count is less than or equal to zero", nullptr);
  EXPECT_EQ(1, RefCountOf(event_.data));
  EXPECT_EQ(0, event_.invokeCount);
}

TEST_F(EventTest, ChangeInvokeCountRejectsDeltasOutOfRange) {
  // Only -1, 0 and 1 are accepted. The values next to that range and both ends of the integer
  // range are tried.
  for (YInt32 delta : {2, -2, INT_MAX, INT_MIN}) {
    EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YEventChangeInvokeCount(&event_, delta, Y_FALSE)) << delta;
    ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"invocationDelta is out of range", u"invocationDelta");
  }
  // Zero does nothing, whatever the counter holds.
  for (YInt32 counter : {INT_MIN, -1, 0, 1, INT_MAX}) {
    // INT_MIN and INT_MAX would overflow on a step outwards, so they also show that a delta of
    // zero takes no part in the overflow checks.
    event_.invokeCount = counter;
    Y_EXPECT_OK(YEventChangeInvokeCount(&event_, 0, Y_FALSE));
    Y_EXPECT_OK(YEventChangeInvokeCount(&event_, 0, Y_TRUE));
    EXPECT_EQ(counter, event_.invokeCount);
  }
  event_.invokeCount = 0;
  ytest::ExpectNoLastError();
}

// The rows of the counter table that do not wait.
TEST_F(EventTest, ChangeInvokeCountTable) {
  // A positive counter is the number of invocations in progress, a negative one the number of
  // removals. The end flag tells apart two uses of one delta: -1 begins a removal without it and
  // ends an invocation with it.
  struct Row {
    YInt32 delta;
    YBoolean end;
    YInt32 before;
    YResult result;
    YInt32 after;
    const char16_t* message;
  };
  constexpr const char16_t* kNotAbove = u"YEvent invoke count is less than or equal to zero";
  constexpr const char16_t* kNotBelow = u"YEvent invoke count is greater than or equal to zero";
  // In each failing row the counter stays as it was. Beginning one kind while the other is in
  // progress, such as -1 without the end flag at a counter of 2, has no row here because that call
  // would wait; ExpectBeginWaits covers it.
  const Row rows[] = {
      {-1, Y_FALSE, 0, Y_OK, -1, nullptr},                          // begin a removal
      {-1, Y_FALSE, -3, Y_OK, -4, nullptr},                         // another removal
      {-1, Y_FALSE, INT_MIN, Y_E_OVERFLOW, INT_MIN, u"Overflow occurred"},
      {-1, Y_TRUE, 2, Y_OK, 1, nullptr},                            // end an invocation
      {-1, Y_TRUE, 1, Y_OK, 0, nullptr},                            // end the last invocation
      {-1, Y_TRUE, 0, Y_E_INVALID_OPERATION, 0, kNotAbove},
      {-1, Y_TRUE, -1, Y_E_INVALID_OPERATION, -1, kNotAbove},
      {1, Y_FALSE, 0, Y_OK, 1, nullptr},                            // begin an invocation
      {1, Y_FALSE, 5, Y_OK, 6, nullptr},                            // another invocation
      {1, Y_FALSE, INT_MAX, Y_E_OVERFLOW, INT_MAX, u"Overflow occurred"},
      {1, Y_TRUE, -2, Y_OK, -1, nullptr},                           // end a removal
      {1, Y_TRUE, -1, Y_OK, 0, nullptr},                            // end the last removal
      {1, Y_TRUE, 0, Y_E_INVALID_OPERATION, 0, kNotBelow},
      {1, Y_TRUE, 3, Y_E_INVALID_OPERATION, 3, kNotBelow},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "delta " << row.delta << " end " << row.end << " counter " << row.before);
    // Planted directly, so every row stands alone and does not depend on the one before.
    event_.invokeCount = row.before;
    EXPECT_EQ(row.result, YEventChangeInvokeCount(&event_, row.delta, row.end));
    EXPECT_EQ(row.after, event_.invokeCount);
    if (row.message != nullptr)
      ytest::ExpectLastError(row.result, row.message, nullptr);
    else
      ytest::ExpectNoLastError();
  }
  // Without the reset, the disposal in TearDown would find the event busy.
  event_.invokeCount = 0;
}

// A beginning that must wait: the other side ends on this thread while the
// waiting thread runs; the counter must end where the wait leads.
void ExpectBeginWaits(YEvent* pEvent, YInt32 counter, YInt32 delta) {
  // Example with counter 1 and delta -1: the waiter wants to begin a removal but an invocation is
  // open. Ending it takes the counter from 1 to 0, and the waiter then moves it from 0 to -1,
  // which is the delta.
  pEvent->invokeCount = counter;
  std::atomic<bool> started{false};
  std::atomic<bool> done{false};
  // Starts as a failure, so success can only come from the waiter's call.
  YResult result = Y_E_OPERATION_FAILED;
  // The lambda refers to locals of this function, so the thread has to be joined before the
  // function returns.
  std::thread waiter([&] {
    started.store(true);
    result = YEventChangeInvokeCount(pEvent, delta, Y_FALSE);
    done.store(true);
  });
  while (!started.load()) YPlatformSleep(0);
  // Give the waiter a chance to go wrong; it must not get through meanwhile.
  for (int i = 0; i < 200 && !done.load(); ++i) YPlatformSleep(0);
  // Slow scheduling cannot make this fail, because a correct waiter does not get through while the
  // counter stands. It can only let a broken wait go unnoticed.
  EXPECT_FALSE(done.load());
  // The waiter may be working on the same field at this moment, so it is read atomically.
  EXPECT_EQ(counter, std::atomic_ref<YInt32>(pEvent->invokeCount).load());
  // End the other side: an invocation (1 -> 0 by -1) or a removal (-1 -> 0 by +1).
  Y_EXPECT_OK(YEventChangeInvokeCount(pEvent, delta, Y_TRUE));
  // Never leave the waiter stuck, whatever went wrong above.
  std::atomic_ref<YInt32> counterRef(pEvent->invokeCount);
  // The exchange acts only if the counter still has its starting value, that is, if ending the
  // other side failed. It then frees the waiter so that the join returns; after a normal end the
  // counter is 0 or already the delta, and nothing happens.
  YInt32 expected = counter;
  counterRef.compare_exchange_strong(expected, 0);
  waiter.join();
  // A plain variable is enough for the result because it is read only after the join.
  Y_EXPECT_OK(result);
  EXPECT_EQ(delta, pEvent->invokeCount);
  pEvent->invokeCount = 0;
}

TEST_F(EventTest, RemovalWaitsForInvocations) { ExpectBeginWaits(&event_, 1, -1); }

TEST_F(EventTest, InvocationWaitsForRemovals) { ExpectBeginWaits(&event_, -1, 1); }

TEST_F(EventTest, GetDataOfEmptyEventTouchesNothing) {
  // Points at something real to begin with, so the null below shows that the output was cleared.
  void* pData = &log_;
  // Not even the delta is looked at.
  Y_EXPECT_OK(YEventGetData(&event_, 5, &pData));
  EXPECT_EQ(nullptr, pData);
  EXPECT_EQ(0, event_.invokeCount);
  ytest::ExpectNoLastError();
}

TEST_F(EventTest, GetDataTakesAReferenceAndMovesTheCounter) {
  Recorder* a = NewRecorder('a');
  Y_ASSERT_OK(YEventAddProc(&event_, AsProc(Record), a));
  void* pBlock = event_.data;
  void* pData = nullptr;
  // Now that the event has a block, the delta is checked, and a refused one takes no reference.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YEventGetData(&event_, 2, &pData));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"invocationDelta is out of range", u"invocationDelta");
  EXPECT_EQ(nullptr, pData);
  EXPECT_EQ(1, RefCountOf(pBlock));

  struct Row {
    YInt32 delta;
    YInt32 counter;
  };
  // Each row starts from a counter of 0 and undoes its own change, so the order of the rows does
  // not matter.
  for (Row row : {Row{0, 0}, Row{1, 1}, Row{-1, -1}}) {
    SCOPED_TRACE(row.delta);
    Y_EXPECT_OK(YEventGetData(&event_, row.delta, &pData));
    EXPECT_EQ(pBlock, pData);
    EXPECT_EQ(pBlock, event_.data);  // the busy mark is gone again
    EXPECT_EQ(2, RefCountOf(pBlock));
    EXPECT_EQ(row.counter, event_.invokeCount);
    Y_EXPECT_OK(YEventDataUnref(pData));
    // Undoes the row with the opposite delta and the end flag: 1 is ended by -1, -1 by 1, and 0
    // needs nothing.
    Y_EXPECT_OK(YEventChangeInvokeCount(&event_, -row.delta, Y_TRUE));
  }
  EXPECT_EQ(0, event_.invokeCount);
  EXPECT_EQ(1, RefCountOf(pBlock));
}

TEST_F(EventTest, GetDataUndoesTheCounterWhenTheReferenceFails) {
  Recorder* a = NewRecorder('a');
  Y_ASSERT_OK(YEventAddProc(&event_, AsProc(Record), a));
  void* pBlock = event_.data;
  // One more reference would overflow, which makes the call fail after its other arguments have
  // been found valid.
  RefCountOf(pBlock) = INT_MAX;
  void* pData = &log_;
  EXPECT_EQ(Y_E_OVERFLOW, YEventGetData(&event_, 1, &pData));
  ytest::ExpectLastError(Y_E_OVERFLOW, u"Overflow occurred", nullptr);
  EXPECT_EQ(nullptr, pData);
  // A counter left at 1 would keep every later removal waiting, as the caller got no data and has
  // no reason to end anything.
  EXPECT_EQ(0, event_.invokeCount);
  EXPECT_EQ(pBlock, event_.data);
  EXPECT_EQ(INT_MAX, RefCountOf(pBlock));

  HYCallback* arh = nullptr;
  YInt32 count = 0;
  // The same holds one level up: a failed beginning leaves nothing to end, which Invoke relies on
  // when it returns early.
  EXPECT_EQ(Y_E_OVERFLOW, YEventBeginInvoke(&event_, &arh, &count));
  ytest::ExpectLastError(Y_E_OVERFLOW, u"Overflow occurred", nullptr);
  EXPECT_EQ(0, event_.invokeCount);
  // Puts back the true count, so that TearDown can release the block.
  RefCountOf(pBlock) = 1;
}

TEST_F(EventTest, BlockReferenceCounts) {
  Recorder* a = NewRecorder('a');
  Y_ASSERT_OK(YEventAddProc(&event_, AsProc(Record), a));
  void* pBlock = event_.data;
  Y_EXPECT_OK(YEventDataRef(pBlock));
  EXPECT_EQ(2, RefCountOf(pBlock));
  Y_EXPECT_OK(YEventDataUnref(pBlock));
  EXPECT_EQ(1, RefCountOf(pBlock));

  // At the upper limit the count is refused and kept, and does not wrap to a negative number.
  RefCountOf(pBlock) = INT_MAX;
  EXPECT_EQ(Y_E_OVERFLOW, YEventDataRef(pBlock));
  ytest::ExpectLastError(Y_E_OVERFLOW, u"Overflow occurred", nullptr);
  EXPECT_EQ(INT_MAX, RefCountOf(pBlock));

  RefCountOf(pBlock) = 0;
  // A count that is already zero must not be lowered further, nor may the block be freed a second
  // time.
  EXPECT_EQ(Y_E_INVALID_OPERATION, YEventDataUnref(pBlock));
  ytest::ExpectLastError(Y_E_INVALID_OPERATION, u"YEvent ref count is less than or equal to zero", nullptr);
  EXPECT_EQ(0, RefCountOf(pBlock));
  // The event still holds the block, so the one true reference is restored for the disposal.
  RefCountOf(pBlock) = 1;
}

// The last reference releases every callback in order; a callback that fails
// to go keeps the block and its failure is returned.
TEST_F(EventTest, LastBlockReferenceReleasesTheCallbacks) {
  Recorder* a = NewRecorder('a');
  Recorder* b = NewRecorder('b');
  Recorder* c = NewRecorder('c');
  // Two different failures show which one is returned: a comes first in the block, so its code
  // wins over that of b.
  a->freeResult = Y_E_IO_ERROR;
  b->freeResult = Y_E_NOT_SUPPORTED;
  HYCallback ha = NewCallback(a);
  HYCallback hb = NewCallback(b);
  HYCallback hc = NewCallback(c);
  for (HYCallback h : {ha, hb, hc}) {
    Y_ASSERT_OK(YEventAdd(&event_, h));
    // Leaves the block with the last reference to each callback, so that its end is what calls the
    // free functions.
    Y_ASSERT_OK(YCallbackUnref(h));
  }
  // Remembered here because the event forgets the block during the disposal, although the block is
  // kept.
  void* pBlock = event_.data;
  EXPECT_EQ(Y_E_IO_ERROR, YEventDispose(&event_));
  EXPECT_EQ(1, a->freeCalls);
  EXPECT_EQ(1, b->freeCalls);
  // c is released as well, although a and b failed before it.
  EXPECT_EQ(1, c->freeCalls);
  // The event is empty all the same: the block's callbacks are gone.
  EXPECT_EQ(nullptr, event_.data);
  EXPECT_EQ(0, event_.invokeCount);
  // The kept block and the kept callback records can only be freed by hand.
  YMemoryFree(ha);
  // hc needs no such call, because its release succeeded.
  YMemoryFree(hb);
  YMemoryFree(pBlock);
}

TEST_F(EventTest, AddRejectsBadBlockCounts) {
  Recorder* a = NewRecorder('a');
  Recorder* b = NewRecorder('b');
  HYCallback hb = NewCallback(b);
  Y_ASSERT_OK(YEventAddProc(&event_, AsProc(Record), a));
  void* pBlock = event_.data;

  // A block never has zero entries in normal use, so this stands for a damaged one. Adding and
  // removing both refuse it.
  CountOf(pBlock) = 0;
  EXPECT_EQ(Y_E_INVALID_OPERATION, YEventAdd(&event_, hb));
  ytest::ExpectLastError(Y_E_INVALID_OPERATION, u"YEvent count is less than or equal to zero", nullptr);
  EXPECT_EQ(pBlock, event_.data);
  EXPECT_EQ(1, RefCountOf(pBlock));
  EXPECT_EQ(1, RefCountOf(hb));
  EXPECT_EQ(Y_E_INVALID_OPERATION, YEventRemove(&event_, hb));
  ytest::ExpectLastError(Y_E_INVALID_OPERATION, u"YEvent count is less than or equal to zero", nullptr);
  // The removal has to leave the counter and the block's reference as they were, even though it
  // failed.
  EXPECT_EQ(0, event_.invokeCount);
  EXPECT_EQ(1, RefCountOf(pBlock));

  // One entry more would not fit in the count. The refusal has to come before any handle is
  // copied, as the block really holds just one.
  CountOf(pBlock) = INT_MAX;
  EXPECT_EQ(Y_E_OVERFLOW, YEventAdd(&event_, hb));
  ytest::ExpectLastError(Y_E_OVERFLOW, u"Overflow occurred", nullptr);
  EXPECT_EQ(pBlock, event_.data);
  EXPECT_EQ(1, RefCountOf(pBlock));
  // The disposal goes by this count when it releases the entries, so the true value must be back.
  CountOf(pBlock) = 1;
  Y_EXPECT_OK(YCallbackUnref(hb));
}

TEST_F(EventTest, FailedChangesLeaveTheEventAlone) {
  Recorder* a = NewRecorder('a');
  Recorder* b = NewRecorder('b');
  HYCallback ha = NewCallback(a);
  HYCallback hb = NewCallback(b);
  Y_ASSERT_OK(YEventAdd(&event_, ha));
  void* pBlock = event_.data;
  {
    // The braces limit the forced failure to the one call. Adding needs memory for a new block,
    // and without it nothing may change.
    ytest::FailAllocation fail(1);
    EXPECT_EQ(Y_E_OUT_OF_MEMORY, YEventAdd(&event_, hb));
  }
  ytest::ExpectLastError(Y_E_OUT_OF_MEMORY, u"Out of memory", nullptr);
  EXPECT_EQ(pBlock, event_.data);
  EXPECT_EQ(1, RefCountOf(pBlock));
  EXPECT_EQ(2, RefCountOf(ha));
  EXPECT_EQ(1, RefCountOf(hb));

  // A clone that overflows in the middle of the copy releases what was copied.
  Y_ASSERT_OK(YEventAdd(&event_, hb));
  // The successful addition put a new block in place, so the address used for comparison has to be
  // taken again.
  pBlock = event_.data;
  // Copying the entries ha and hb raises ha from 2 to 3 and then fails on hb. The count of 2
  // checked for ha below shows that its extra reference was given back.
  RefCountOf(hb) = INT_MAX;
  EXPECT_EQ(Y_E_OVERFLOW, YEventAdd(&event_, ha));
  ytest::ExpectLastError(Y_E_OVERFLOW, u"Overflow occurred", nullptr);
  EXPECT_EQ(pBlock, event_.data);
  EXPECT_EQ(2, RefCountOf(ha));
  // The true count: the test's reference and the event's entry.
  RefCountOf(hb) = 2;

  {
    ytest::FailAllocation fail(1);
    // Taking ha out of two entries needs a new block for the one that stays, so a removal can run
    // out of memory too. The entries, the counter and the block's reference must all be as before.
    EXPECT_EQ(Y_E_OUT_OF_MEMORY, YEventRemove(&event_, ha));
  }
  ytest::ExpectLastError(Y_E_OUT_OF_MEMORY, u"Out of memory", nullptr);
  EXPECT_EQ(pBlock, event_.data);
  EXPECT_EQ(0, event_.invokeCount);
  EXPECT_EQ(1, RefCountOf(pBlock));
  EXPECT_EQ((std::vector<HYCallback>{ha, hb}), Entries(&event_));

  // The procedure forms fail when their own callback cannot be made.
  {
    ytest::FailAllocation fail(1);
    EXPECT_EQ(Y_E_OUT_OF_MEMORY, YEventAddProc(&event_, AsProc(Record), a));
  }
  {
    ytest::FailAllocation fail(1);
    EXPECT_EQ(Y_E_OUT_OF_MEMORY, YEventRemoveProc(&event_, AsProc(Record), a));
  }
  ytest::ExpectLastError(Y_E_OUT_OF_MEMORY, u"Out of memory", nullptr);
  EXPECT_EQ(pBlock, event_.data);
  Y_EXPECT_OK(YCallbackUnref(ha));
  Y_EXPECT_OK(YCallbackUnref(hb));
}

TEST_F(EventTest, RemoveReturnsTheEqualityFailure) {
  Recorder* a = NewRecorder('a');
  Recorder* b = NewRecorder('b');
  HYCallback ha = nullptr;
  HYCallback hb = nullptr;
  // Unlike those from NewCallback, these callbacks carry an equality function, which gives the
  // test a way to make the comparison fail.
  Y_ASSERT_OK(YCallbackCreateEx(AsProc(Record), a, FreeRecorder, nullptr, EqualsRecorder, &ha));
  Y_ASSERT_OK(YCallbackCreateEx(AsProc(Record), b, FreeRecorder, nullptr, EqualsRecorder, &hb));
  Y_ASSERT_OK(YEventAdd(&event_, ha));
  void* pBlock = event_.data;
  a->equalsResult = Y_E_NOT_SUPPORTED;
  // The failure is planted on a, whose callback is in the event, while hb is the one looked for.
  // The removal must pass the code on and not treat it as "not equal".
  EXPECT_EQ(Y_E_NOT_SUPPORTED, YEventRemove(&event_, hb));
  EXPECT_EQ(pBlock, event_.data);
  EXPECT_EQ(0, event_.invokeCount);
  EXPECT_EQ(1, RefCountOf(pBlock));
  a->equalsResult = Y_OK;
  // The comparison works again and finds a and b different, so this succeeds without removing
  // anything.
  Y_EXPECT_OK(YEventRemove(&event_, hb));
  EXPECT_EQ(pBlock, event_.data);
  Y_EXPECT_OK(YEventRemove(&event_, ha));
  EXPECT_EQ(nullptr, event_.data);
  Y_EXPECT_OK(YCallbackUnref(ha));
  Y_EXPECT_OK(YCallbackUnref(hb));
}

// A removal waits for an invocation in progress and returns only after it.
TEST_F(EventTest, RemoveWaitsForTheRunningInvocation) {
  Recorder* a = NewRecorder('a');
  HYCallback h = NewCallback(a);
  Y_ASSERT_OK(YEventAdd(&event_, h));
  HYCallback* arh = nullptr;
  YInt32 count = 0;
  Y_ASSERT_OK(YEventBeginInvoke(&event_, &arh, &count));
  std::atomic<bool> started{false};
  std::atomic<bool> done{false};
  // Holds a failure until the remover writes its result, which is read only after the join.
  YResult result = Y_E_OPERATION_FAILED;
  std::thread remover([&] {
    started.store(true);
    result = YEventRemove(&event_, h);
    done.store(true);
  });
  while (!started.load()) YPlatformSleep(0);
  for (int i = 0; i < 200 && !done.load(); ++i) YPlatformSleep(0);
  // The invocation is still open, so a correct removal cannot have returned, however the threads
  // are scheduled.
  EXPECT_FALSE(done.load());
  // The entry is still in the event: the waiting removal has not changed the list yet.
  EXPECT_EQ((std::vector<HYCallback>{h}), Entries(&event_));
  // The snapshot is still usable.
  Y_EXPECT_OK(Record(0, YCallbackGetParam(arh[0])));
  // Brings the counter from 1 to 0, which is what the remover is waiting for.
  Y_EXPECT_OK(YEventEndInvoke(&event_, arh, count));
  remover.join();
  Y_EXPECT_OK(result);
  EXPECT_EQ(nullptr, event_.data);
  EXPECT_EQ(0, event_.invokeCount);
  // The event's reference is gone, and the test's own has kept h valid throughout.
  EXPECT_EQ(1, RefCountOf(h));
  Y_EXPECT_OK(YCallbackUnref(h));
  EXPECT_EQ(1, a->freeCalls);
}

// Several threads invoke the event in a loop while others add and remove
// callbacks.  A callback must never run once its removal has returned or its
// parameter has been freed, and every parameter is freed exactly once.
struct Slot {
  // Set by the changer only after the removal has returned; a call that sees it set has come too
  // late.
  std::atomic<bool> removed{false};
  // Shows a call after the parameter was freed, and at the end a parameter freed twice or not at
  // all.
  std::atomic<int> freeCalls{0};
  std::atomic<int> calls{0};
};

// The callbacks run on several threads, so they only count what went wrong, and the test checks
// the total after the join.
std::atomic<int> gViolations{0};

YResult CallSlot(YInt32 arg, void* pParam) {
  Slot* slot = static_cast<Slot*>(pParam);
  // The invokers pass 7, so another value would mean that the argument did not arrive intact.
  if (arg != 7) gViolations.fetch_add(1);
  if (slot->removed.load()) gViolations.fetch_add(1);
  if (slot->freeCalls.load() != 0) gViolations.fetch_add(1);
  slot->calls.fetch_add(1);
  return Y_OK;
}

// The slot's memory belongs to the test's vector, so a call that comes too late can still read the
// slot and be counted.
YResult FreeSlot(void* pParam, YInt32) {
  static_cast<Slot*>(pParam)->freeCalls.fetch_add(1);
  return Y_OK;
}

TEST_F(EventTest, InvokeWhileOtherThreadsAddAndRemove) {
  constexpr int kInvokers = 3;
  constexpr int kChangers = 3;
  constexpr int kRounds = 300;
  constexpr int kMaxInvocations = 200000;  // a bound should the changers stall
  gViolations.store(0);
  // One slot for each round of each changer and one more for the permanent callback, 3 * 300 + 1 =
  // 901. The size is fixed from the start because slots hold atomics, which cannot be moved, and
  // the callbacks keep their addresses.
  std::vector<Slot> slots(kChangers * kRounds + 1);
  Slot& permanent = slots.back();
  HYCallback hPermanent = nullptr;
  Y_ASSERT_OK(YCallbackCreateEx(AsProc(CallSlot), &permanent, FreeSlot, nullptr, nullptr, &hPermanent));
  // This callback stays for the whole run, so the event is never empty and the invokers have
  // something to call in each round.
  Y_ASSERT_OK(YEventAdd(&event_, hPermanent));
  Y_ASSERT_OK(YCallbackUnref(hPermanent));

  std::atomic<int> failures{0};
  // Lets the invokers stop once the last changer is finished.
  std::atomic<int> changersLeft{kChangers};
  std::atomic<long long> invocations{0};
  std::atomic<int> invokersStarted{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kInvokers; ++t) {
    threads.emplace_back([&] {
      // Each invoker runs at least once, and the changers wait until every
      // invoker has started, so that a loaded machine cannot finish the
      // changes before any invocation.
      invokersStarted.fetch_add(1);
      for (int i = 0; i < kMaxInvocations && (i == 0 || changersLeft.load() > 0); ++i) {
        if (Invoke(&event_, 7) != Y_OK) failures.fetch_add(1);
        invocations.fetch_add(1);
        // Invocations that follow each other without a gap would keep the
        // removals waiting (they wait for a moment without invocations).
        YPlatformSleep(0);
      }
    });
  }
  for (int t = 0; t < kChangers; ++t) {
    // The thread number is captured by value because the loop changes it; the rest is shared by
    // reference and outlives the threads through the joins.
    threads.emplace_back([&, t] {
      while (invokersStarted.load() < kInvokers) YPlatformSleep(0);
      for (int i = 0; i < kRounds; ++i) {
        // Each thread has its own range: thread 2 in round 5 uses slot 605. No slot is used twice,
        // so each removal has exactly one entry to match.
        Slot& slot = slots[static_cast<size_t>(t * kRounds + i)];
        HYCallback h = nullptr;
        if (YCallbackCreateEx(AsProc(CallSlot), &slot, FreeSlot, nullptr, nullptr, &h) != Y_OK) {
          failures.fetch_add(1);
          // The slot is then never freed, so the check at the end fails for it as well.
          continue;
        }
        if (YEventAdd(&event_, h) != Y_OK) failures.fetch_add(1);
        // Every other round drops its own reference before the removal, so
        // the event's entries hold the last ones.
        if (i % 2 == 0) {
          if (YEventRemove(&event_, h) != Y_OK) failures.fetch_add(1);
          // Must come after the removal, since until that returns an invocation may still rightly
          // be calling the slot.
          slot.removed.store(true);
          if (YCallbackUnref(h) != Y_OK) failures.fetch_add(1);
        } else {
          if (YCallbackUnref(h) != Y_OK) failures.fetch_add(1);
          // The handle may no longer be used once its reference is dropped, so the entry is found
          // again through its procedure and slot.
          if (YEventRemoveProc(&event_, AsProc(CallSlot), &slot) != Y_OK) failures.fetch_add(1);
          slot.removed.store(true);
        }
      }
      // Comes after all rounds, so the invokers keep running for as long as callbacks are being
      // changed.
      changersLeft.fetch_sub(1);
    });
  }
  // All threads must be finished before the counters are checked and before the locals they refer
  // to go away.
  for (std::thread& thread : threads) thread.join();

  EXPECT_EQ(0, failures.load());
  EXPECT_EQ(0, gViolations.load());
  EXPECT_EQ(0, event_.invokeCount);
  EXPECT_EQ((std::vector<HYCallback>{hPermanent}), Entries(&event_));
  // Only the event's own reference is left, so each snapshot of the current block was given back.
  EXPECT_EQ(1, RefCountOf(event_.data));
  // Without any call of the permanent callback, the absence of violations would prove nothing.
  EXPECT_GT(permanent.calls.load(), 0);
  // Releases the permanent callback, so the loop below can expect exactly one free call for its
  // slot as well.
  Y_EXPECT_OK(YEventDispose(&event_));
  for (size_t i = 0; i < slots.size(); ++i) {
    // Stops at the first wrong slot, so one fault does not print hundreds of failures.
    ASSERT_EQ(1, slots[i].freeCalls.load()) << "slot " << i;
  }
}

}  // namespace
