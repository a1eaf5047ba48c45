// Callbacks: creation and its argument rules, reference counting with the free
// procedure, hashing, equality and variable assignment.
#include "core/runtime/tests/test_support.h"
#include "testing/shared.h"

#include <atomic>
#include <climits>
#include <cstdint>
#include <thread>
#include <vector>

namespace {

// The parameter the tests bind: records what its procedures saw.
struct Param {
  // Counts calls of FreeParam, including those that go on to return a failure.
  int freeCalls = 0;
  // Starts at -1, so a later 0 shows both that a procedure ran with this parameter and that it was
  // handed 0.
  YInt32 lastReserved = -1;
  YResult freeResult = Y_OK;
  YInt32 hash = 0;
  YResult hashResult = Y_OK;
  // Read only when this parameter is the first of the pair, so the order of the handles can change
  // the answer.
  YBoolean equalsAnswer = Y_FALSE;
  YResult equalsResult = Y_OK;
};

// Releases nothing: the parameters are locals of the tests, so their counters can still be read
// after the last reference is gone.
YResult FreeParam(void* pParam, YInt32 reserved) {
  Param* p = static_cast<Param*>(pParam);
  ++p->freeCalls;
  p->lastReserved = reserved;
  return p->freeResult;
}

// Leaves *pValue untouched on failure, which lets a test see that the caller's old value survives
// a failing hash.
YResult HashParam(void* pParam, YInt32* pValue, YInt32 reserved) {
  Param* p = static_cast<Param*>(pParam);
  p->lastReserved = reserved;
  if (Y_SUCCEEDED(p->hashResult)) *pValue = p->hash;
  return p->hashResult;
}

// Answers for the first parameter.
YResult EqualsParam(void* pParam1, void* pParam2, YBoolean* pResult, YInt32 reserved) {
  (void)pParam2;
  // The second parameter has no say, which makes the relation lopsided: a pair may be equal one
  // way round and different the other. EqualityRules uses this to see which handle's parameter is
  // passed first.
  Param* p = static_cast<Param*>(pParam1);
  p->lastReserved = reserved;
  if (Y_SUCCEEDED(p->equalsResult)) *pResult = p->equalsAnswer;
  return p->equalsResult;
}

// A second equality procedure that always says "equal".
YResult EqualsAlways(void*, void*, YBoolean* pResult, YInt32) {
  *pResult = Y_TRUE;
  return Y_OK;
}

// The tests never call these two; only their addresses matter, as the identity of a procedure in
// comparisons and hashes.
void ProcA() {}
void ProcB() {}

// The reference count is the record's first field.
YInt32& RefCountOf(HYCallback hCallback) { return *reinterpret_cast<YInt32*>(hCallback); }

// XORs the upper and lower 32 bits: 0x0000000100000003 gives 1 ^ 3 = 2. Widening to 64 bits first
// keeps the shift by 32 defined where pointers have 32 bits; the upper half is then 0 and the
// value comes back unchanged.
YUInt32 Fold(std::uintptr_t value) {
  return static_cast<YUInt32>(static_cast<YUInt64>(value) >> 32) ^ static_cast<YUInt32>(value);
}

TEST(Callback, CreateArgumentRules) {
  Param param;
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YCallbackCreate(ProcA, &param, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phCallback is NULL", u"phCallback");

  // No procedure and no parameter: the empty callback, the NULL handle.
  HYCallback h = reinterpret_cast<HYCallback>(&param);
  // The handle starts as a non-null address, so finding NULL afterwards proves that the call wrote
  // it.
  Y_EXPECT_OK(YCallbackCreate(nullptr, nullptr, &h));
  EXPECT_EQ(nullptr, h);
  Y_EXPECT_OK(YCallbackUnref(h));

  h = nullptr;
  // A parameter without a procedure is refused, unlike the pair of NULLs above, and the handle
  // stays NULL.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YCallbackCreate(nullptr, &param, &h));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pProc is NULL", u"pProc");
  EXPECT_EQ(nullptr, h);
  ytest::ExpectNoLastError();
}

TEST(Callback, CreateBindsProcedureAndParameter) {
  Param param;
  HYCallback h = nullptr;
  Y_ASSERT_OK(YCallbackCreate(ProcA, &param, &h));
  ASSERT_NE(nullptr, h);
  EXPECT_EQ(&ProcA, YCallbackGetProc(h));
  EXPECT_EQ(&param, YCallbackGetParam(h));
  // The one reference belongs to the creator, so a single unref ends the record.
  EXPECT_EQ(1, RefCountOf(h));
  Y_EXPECT_OK(YCallbackUnref(h));
  // YCallbackCreate takes no free procedure, so the parameter stays the caller's to release.
  EXPECT_EQ(0, param.freeCalls);

  // Procedure without parameter is a valid callback.
  Y_ASSERT_OK(YCallbackCreate(ProcB, nullptr, &h));
  ASSERT_NE(nullptr, h);
  EXPECT_EQ(nullptr, YCallbackGetParam(h));
  Y_EXPECT_OK(YCallbackUnref(h));
}

TEST(Callback, GettersOfNullHandle) {
  // Removes an error left by earlier calls, so that the check below speaks for the two getters
  // alone.
  ycore::ErrorClearLast();
  EXPECT_EQ(nullptr, YCallbackGetProc(nullptr));
  EXPECT_EQ(nullptr, YCallbackGetParam(nullptr));
  ytest::ExpectNoLastError();
}

TEST(Callback, CreateOutOfMemory) {
  Param param;
  HYCallback h = nullptr;
  {
    // The inner scope ends the forced failure before the error is examined.
    ytest::FailAllocation fail(1);
    EXPECT_EQ(Y_E_OUT_OF_MEMORY, YCallbackCreate(ProcA, &param, &h));
  }
  ytest::ExpectLastError(Y_E_OUT_OF_MEMORY, u"Out of memory", nullptr);
  EXPECT_EQ(nullptr, h);
}

TEST(Callback, CreateExRules) {
  Param param;
  // The free procedure is checked before anything else.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YCallbackCreateEx(nullptr, &param, nullptr, nullptr, nullptr, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pFree is NULL", u"pFree");
  // This call and the next each leave one argument wrong, so the reported name shows which check
  // fired.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YCallbackCreateEx(ProcA, &param, FreeParam, nullptr, nullptr, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phCallback is NULL", u"phCallback");
  HYCallback h = nullptr;
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YCallbackCreateEx(nullptr, &param, FreeParam, nullptr, nullptr, &h));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pProc is NULL", u"pProc");

  // The empty callback keeps no free procedure.
  h = reinterpret_cast<HYCallback>(&param);
  // With a NULL parameter FreeParam would dereference NULL, so the unref below must get by without
  // calling it.
  Y_EXPECT_OK(YCallbackCreateEx(nullptr, nullptr, FreeParam, HashParam, EqualsParam, &h));
  EXPECT_EQ(nullptr, h);
  Y_EXPECT_OK(YCallbackUnref(h));
  EXPECT_EQ(0, param.freeCalls);
}

TEST(Callback, LastReferenceFreesTheParameter) {
  Param param;
  HYCallback h = nullptr;
  Y_ASSERT_OK(YCallbackCreateEx(ProcA, &param, FreeParam, nullptr, nullptr, &h));
  HYCallback hClone = nullptr;
  // A clone is the same handle with one more reference, not a second record: the count goes from 1
  // to 2. The first unref brings it back to 1 and frees nothing; the second reaches 0 and calls
  // FreeParam once.
  Y_ASSERT_OK(YCallbackClone(h, &hClone));
  EXPECT_EQ(h, hClone);
  EXPECT_EQ(2, RefCountOf(h));
  Y_EXPECT_OK(YCallbackUnref(h));
  EXPECT_EQ(0, param.freeCalls);
  Y_EXPECT_OK(YCallbackUnref(hClone));
  EXPECT_EQ(1, param.freeCalls);
  EXPECT_EQ(0, param.lastReserved);
}

TEST(Callback, CloneRules) {
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YCallbackClone(nullptr, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phClonedCallback is NULL", u"phClonedCallback");

  Param param;
  HYCallback hClone = reinterpret_cast<HYCallback>(&param);
  Y_EXPECT_OK(YCallbackClone(nullptr, &hClone));
  EXPECT_EQ(nullptr, hClone);

  HYCallback h = nullptr;
  Y_ASSERT_OK(YCallbackCreate(ProcA, &param, &h));
  // Writes the limit straight into the record, since reaching it by cloning would take about two
  // billion calls.
  RefCountOf(h) = INT_MAX;
  hClone = nullptr;
  EXPECT_EQ(Y_E_OVERFLOW, YCallbackClone(h, &hClone));
  ytest::ExpectLastError(Y_E_OVERFLOW, u"Overflow occurred", nullptr);
  EXPECT_EQ(nullptr, hClone);
  EXPECT_EQ(INT_MAX, RefCountOf(h));
  // Restores the true count, so that the unref below reaches zero and releases the record.
  RefCountOf(h) = 1;
  Y_EXPECT_OK(YCallbackUnref(h));
}

TEST(Callback, FailedFreeKeepsTheRecord) {
  Param param;
  param.freeResult = Y_E_IO_ERROR;
  HYCallback h = nullptr;
  Y_ASSERT_OK(YCallbackCreateEx(ProcA, &param, FreeParam, nullptr, nullptr, &h));
  // The free procedure's own error code comes back to the caller, and the record stays allocated.
  EXPECT_EQ(Y_E_IO_ERROR, YCallbackUnref(h));
  EXPECT_EQ(1, param.freeCalls);
  // Still readable: the record was not freed.
  EXPECT_EQ(&ProcA, YCallbackGetProc(h));
  EXPECT_EQ(&param, YCallbackGetParam(h));

  // Its count is spent now.
  ycore::ErrorClearLast();
  // The count was used up by the failed attempt, so this unref is refused before it gets to
  // FreeParam; freeCalls stays at 1.
  EXPECT_EQ(Y_E_INVALID_OPERATION, YCallbackUnref(h));
  ytest::ExpectLastError(Y_E_INVALID_OPERATION, u"YCallback ref count is less than or equal to zero", nullptr);
  EXPECT_EQ(1, param.freeCalls);
  // Unref can no longer release this record, so the test returns its memory directly. Nothing may
  // use the handle after this.
  YMemoryFree(h);
}

TEST(Callback, UnrefOfNullSucceeds) { Y_EXPECT_OK(YCallbackUnref(nullptr)); }

TEST(Callback, DefaultHashFoldsPointers) {
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YCallbackGetHashCode(nullptr, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");

  // A non-zero start value shows that the hash of the NULL handle, 0, is really written.
  YInt32 value = 12345;
  Y_EXPECT_OK(YCallbackGetHashCode(nullptr, &value));
  EXPECT_EQ(0, value);

  Param param;
  HYCallback h1 = nullptr;
  HYCallback h2 = nullptr;
  HYCallback h3 = nullptr;
  Y_ASSERT_OK(YCallbackCreate(ProcA, &param, &h1));
  // Has an equality procedure but no hash procedure, so it still gets the default hash and must
  // match h1.
  Y_ASSERT_OK(YCallbackCreateEx(ProcA, &param, FreeParam, nullptr, EqualsParam, &h2));
  Y_ASSERT_OK(YCallbackCreate(ProcB, &param, &h3));
  // The default hash is the folded parameter XOR the folded procedure address, computed here
  // independently of the code under test.
  YUInt32 expected = Fold(reinterpret_cast<std::uintptr_t>(&param)) ^ Fold(reinterpret_cast<std::uintptr_t>(&ProcA));
  Y_EXPECT_OK(YCallbackGetHashCode(h1, &value));
  EXPECT_EQ(static_cast<YInt32>(expected), value);
  // Only procedure and parameter count, not the record.
  YInt32 value2 = 0;
  Y_EXPECT_OK(YCallbackGetHashCode(h2, &value2));
  EXPECT_EQ(value, value2);
  expected = Fold(reinterpret_cast<std::uintptr_t>(&param)) ^ Fold(reinterpret_cast<std::uintptr_t>(&ProcB));
  Y_EXPECT_OK(YCallbackGetHashCode(h3, &value));
  EXPECT_EQ(static_cast<YInt32>(expected), value);
  Y_EXPECT_OK(YCallbackUnref(h1));
  Y_EXPECT_OK(YCallbackUnref(h2));
  Y_EXPECT_OK(YCallbackUnref(h3));
  // Only h2 was created with FreeParam, so three released callbacks make one free call.
  EXPECT_EQ(1, param.freeCalls);
}

TEST(Callback, HashProcedureWritesTheHash) {
  Param param;
  // A negative value shows that the procedure's hash is passed on unchanged, sign included.
  param.hash = -77;
  HYCallback h = nullptr;
  Y_ASSERT_OK(YCallbackCreateEx(ProcA, &param, FreeParam, HashParam, nullptr, &h));
  YInt32 value = 0;
  Y_EXPECT_OK(YCallbackGetHashCode(h, &value));
  EXPECT_EQ(-77, value);
  EXPECT_EQ(0, param.lastReserved);

  param.hashResult = Y_E_NOT_SUPPORTED;
  value = 5;
  EXPECT_EQ(Y_E_NOT_SUPPORTED, YCallbackGetHashCode(h, &value));
  EXPECT_EQ(5, value);
  Y_EXPECT_OK(YCallbackUnref(h));
}

TEST(Callback, EqualsArgumentCheck) {
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YCallbackEquals(nullptr, nullptr, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pResult is NULL", u"pResult");
}

TEST(Callback, EqualityRules) {
  Param p1;
  Param p2;
  // p2 keeps the default answer, Y_FALSE, so EqualsParam says equal when p1 comes first and
  // different when p2 does.
  p1.equalsAnswer = Y_TRUE;
  HYCallback plainA1 = nullptr;      // ProcA, p1, no equality procedure
  HYCallback plainA1Twin = nullptr;  // ProcA, p1, another record
  HYCallback plainA2 = nullptr;      // ProcA, p2
  HYCallback plainB1 = nullptr;      // ProcB, p1
  HYCallback eqA1 = nullptr;         // ProcA, p1, EqualsParam
  HYCallback eqA2 = nullptr;         // ProcA, p2, EqualsParam
  HYCallback alwaysA2 = nullptr;     // ProcA, p2, EqualsAlways
  HYCallback eqB2 = nullptr;         // ProcB, p2, EqualsParam
  Y_ASSERT_OK(YCallbackCreate(ProcA, &p1, &plainA1));
  Y_ASSERT_OK(YCallbackCreate(ProcA, &p1, &plainA1Twin));
  Y_ASSERT_OK(YCallbackCreate(ProcA, &p2, &plainA2));
  Y_ASSERT_OK(YCallbackCreate(ProcB, &p1, &plainB1));
  Y_ASSERT_OK(YCallbackCreateEx(ProcA, &p1, FreeParam, nullptr, EqualsParam, &eqA1));
  Y_ASSERT_OK(YCallbackCreateEx(ProcA, &p2, FreeParam, nullptr, EqualsParam, &eqA2));
  // EqualsAlways would say equal if asked, so the Y_FALSE expected against eqA1 proves that
  // differing equality procedures are not consulted.
  Y_ASSERT_OK(YCallbackCreateEx(ProcA, &p2, FreeParam, nullptr, EqualsAlways, &alwaysA2));
  Y_ASSERT_OK(YCallbackCreateEx(ProcB, &p2, FreeParam, nullptr, EqualsParam, &eqB2));

  struct Case {
    HYCallback h1;
    HYCallback h2;
    YBoolean expected;
    const char* what;
  };
  // Procedures must match first. Equal parameters then settle it; differing ones need the same
  // equality procedure on both sides. For {eqA1, eqA2} both have ProcA and EqualsParam, so p1 is
  // asked and answers Y_TRUE; with the handles swapped p2 is asked and answers Y_FALSE.
  const Case cases[] = {
      {nullptr, nullptr, Y_TRUE, "both NULL"},
      {plainA1, plainA1, Y_TRUE, "same handle"},
      {plainA1, nullptr, Y_FALSE, "second NULL"},
      {nullptr, plainA1, Y_FALSE, "first NULL"},
      {plainA1, plainA1Twin, Y_TRUE, "same procedure and parameter"},
      {plainA1, eqA1, Y_TRUE, "same procedure and parameter, one with equality procedure"},
      {plainA1, plainA2, Y_FALSE, "different parameters, no equality procedure"},
      {eqA1, plainA2, Y_FALSE, "different parameters, equality procedure on one side"},
      {plainA2, eqA1, Y_FALSE, "different parameters, equality procedure on the other side"},
      {eqA1, eqA2, Y_TRUE, "different parameters, shared equality procedure says equal"},
      {eqA2, eqA1, Y_FALSE, "different parameters, shared equality procedure says different"},
      {eqA1, alwaysA2, Y_FALSE, "different equality procedures"},
      {plainA1, plainB1, Y_FALSE, "different procedures, same parameter"},
      {eqA1, eqB2, Y_FALSE, "different procedures, shared equality procedure"},
  };
  for (const Case& c : cases) {
    // Starts at a value that no case expects, so a result left unwritten fails the comparison.
    YBoolean result = 77;
    Y_EXPECT_OK(YCallbackEquals(c.h1, c.h2, &result)) << c.what;
    EXPECT_EQ(c.expected, result) << c.what;
  }
  EXPECT_EQ(0, p1.lastReserved);

  // The shared equality procedure's failure is returned.
  p1.equalsResult = Y_E_NOT_SUPPORTED;
  YBoolean result = Y_FALSE;
  // eqA1 has to come first, because EqualsParam takes its result code from the first parameter.
  EXPECT_EQ(Y_E_NOT_SUPPORTED, YCallbackEquals(eqA1, eqA2, &result));

  for (HYCallback h : {plainA1, plainA1Twin, plainA2, plainB1, eqA1, eqA2, alwaysA2, eqB2})
    Y_EXPECT_OK(YCallbackUnref(h));
  // Of the callbacks on p1 only eqA1 has a free procedure; on p2 it is eqA2, alwaysA2 and eqB2,
  // hence 1 and 3.
  EXPECT_EQ(1, p1.freeCalls);
  EXPECT_EQ(3, p2.freeCalls);
}

TEST(Callback, SetVariable) {
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YCallbackSetVariable(nullptr, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phVariable is NULL", u"phVariable");

  Param p1;
  Param p2;
  HYCallback h1 = nullptr;
  HYCallback h1Twin = nullptr;
  HYCallback h2 = nullptr;
  Y_ASSERT_OK(YCallbackCreateEx(ProcA, &p1, FreeParam, nullptr, nullptr, &h1));
  // A separate record equal to h1, used to tell a comparison by value from one by handle.
  Y_ASSERT_OK(YCallbackCreateEx(ProcA, &p1, FreeParam, nullptr, nullptr, &h1Twin));
  Y_ASSERT_OK(YCallbackCreateEx(ProcA, &p2, FreeParam, nullptr, nullptr, &h2));

  HYCallback variable = nullptr;
  Y_EXPECT_OK(YCallbackSetVariable(h1, &variable));
  EXPECT_EQ(h1, variable);
  // One reference is the test's own and the other belongs to the variable.
  EXPECT_EQ(2, RefCountOf(h1));

  // Same handle, or an equal callback: nothing is done.
  Y_EXPECT_OK(YCallbackSetVariable(h1, &variable));
  EXPECT_EQ(2, RefCountOf(h1));
  // The variable keeps h1 although h1Twin was passed, and the twin gains no reference, so a caller
  // cannot rely on finding its own handle there.
  Y_EXPECT_OK(YCallbackSetVariable(h1Twin, &variable));
  EXPECT_EQ(h1, variable);
  EXPECT_EQ(1, RefCountOf(h1Twin));

  // Another callback: cloned in, the old value released.
  Y_EXPECT_OK(YCallbackSetVariable(h2, &variable));
  EXPECT_EQ(h2, variable);
  EXPECT_EQ(1, RefCountOf(h1));
  EXPECT_EQ(2, RefCountOf(h2));

  // Assigning NULL is how a variable gives up its reference: h2 drops from 2 to 1.
  Y_EXPECT_OK(YCallbackSetVariable(nullptr, &variable));
  EXPECT_EQ(nullptr, variable);
  EXPECT_EQ(1, RefCountOf(h2));

  // A failing clone leaves the variable alone.
  RefCountOf(h1) = INT_MAX;
  EXPECT_EQ(Y_E_OVERFLOW, YCallbackSetVariable(h1, &variable));
  ytest::ExpectLastError(Y_E_OVERFLOW, u"Overflow occurred", nullptr);
  EXPECT_EQ(nullptr, variable);
  // Without this reset the unref below would only count down from INT_MAX, and p1 would miss one
  // of its two free calls.
  RefCountOf(h1) = 1;

  Y_EXPECT_OK(YCallbackUnref(h1));
  Y_EXPECT_OK(YCallbackUnref(h1Twin));
  Y_EXPECT_OK(YCallbackUnref(h2));
  // h1 and h1Twin are two records over the same parameter, so each frees p1 once.
  EXPECT_EQ(2, p1.freeCalls);
  EXPECT_EQ(1, p2.freeCalls);
}

// References taken from several threads at once are all counted.
TEST(Callback, ConcurrentCloneAndUnref) {
  Param param;
  HYCallback h = nullptr;
  Y_ASSERT_OK(YCallbackCreateEx(ProcA, &param, FreeParam, nullptr, nullptr, &h));
  constexpr int kThreads = 4;
  constexpr int kRounds = 20000;
  // The workers only count failures; the test thread checks the total once they have ended.
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // Captures by reference, which holds because the threads are joined before these locals go out
    // of scope.
    threads.emplace_back([&] {
      for (int i = 0; i < kRounds; ++i) {
        HYCallback hClone = nullptr;
        // The test thread keeps its own reference throughout, so the count moves between 1 and 5
        // and no worker's unref can reach zero and free the record.
        if (YCallbackClone(h, &hClone) != Y_OK) failures.fetch_add(1);
        // After a failed clone hClone is still NULL, whose unref succeeds, so one failed clone is
        // counted once.
        if (YCallbackUnref(hClone) != Y_OK) failures.fetch_add(1);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(0, failures.load());
  // After 4 * 20000 = 80000 balanced pairs, a lost increment or decrement would leave a count
  // other than 1.
  EXPECT_EQ(1, RefCountOf(h));
  EXPECT_EQ(0, param.freeCalls);
  Y_EXPECT_OK(YCallbackUnref(h));
  EXPECT_EQ(1, param.freeCalls);
}

}  // namespace
