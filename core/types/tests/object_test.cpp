// Tests of the object header and reference counting: counting errors, weak
// references, the dispose chain along the type levels with Disposing raised
// last, failing disposal, handle variables (plain and shared), and arrays of
// handles.
#include "core/types.h"
#include "core/text.h"
#include "core/types/types_private.h"
#include "core/types/tests/test_types.h"
#include "core/runtime/tests/test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using ytest::ExpectLastError;
using ytest::ExpectNoLastError;

// Log shared by the callbacks below, in the order they ran. It has no lock, so the tests that
// start threads use plain objects without logging handlers. Tests interested in disposal alone
// clear it again after creation.
std::vector<std::string> gEvents;
// Switch for DerivedDispose: a failing code makes it fail, Y_OK lets it pass. SetUp resets it so
// that a test which stops early does not affect the next one.
YResult gFailDerivedDispose = Y_OK;

YResult BaseDispose(HYObject) {
  gEvents.push_back("base");
  return Y_OK;
}

// Fails before it logs, so an empty gEvents after a failed release means that no level finished
// its disposal.
YResult DerivedDispose(HYObject) {
  if (Y_FAILED(gFailDerivedDispose)) return Y_REPORT(gFailDerivedDispose, u"derived dispose failed", nullptr);
  gEvents.push_back("derived");
  return Y_OK;
}

YResult BaseInit(HYObject) {
  gEvents.push_back("init base");
  return Y_OK;
}

YResult DerivedInit(HYObject) {
  gEvents.push_back("init derived");
  return Y_OK;
}

// Reads the count through the handle while the event is raised, which shows both that the object's
// memory is still there and that its count has already reached 0. pParam must point to a
// zero-terminated string.
YResult OnDisposing(HYObject hObject, void* pParam) {
  gEvents.push_back(std::string("disposing ") + static_cast<const char*>(pParam) + " count " +
                    std::to_string(hObject->refCount));
  return Y_OK;
}

YResult FailingDisposing(HYObject, void*) { return Y_REPORT(Y_E_IO_ERROR, u"handler failed", nullptr); }

// Built at compile time into a namespace-scope constant, because TestType takes the record's
// address as a template argument.
constexpr YObjectTypeRecord MakeBase() {
  YObjectTypeRecord record = ytest::ObjectRecord(u"ObjectTestBase");
  record.instanceInit = BaseInit;
  record.dispose = BaseDispose;
  return record;
}
constexpr YObjectTypeRecord kBaseRecord = MakeBase();
using BaseType = ytest::TestType<&kBaseRecord>;

// Each record carries just its own level's init and dispose. Pointing baseTypeOf at BaseType is
// what links the levels, so that creating and releasing a derived object also runs the base
// callbacks.
constexpr YObjectTypeRecord MakeDerived() {
  YObjectTypeRecord record = ytest::ObjectRecord(u"ObjectTestDerived");
  record.common.baseTypeOf = BaseType::TypeOf;
  record.instanceInit = DerivedInit;
  record.dispose = DerivedDispose;
  return record;
}
constexpr YObjectTypeRecord kDerivedRecord = MakeDerived();
using DerivedType = ytest::TestType<&kDerivedRecord>;

constexpr YObjectTypeRecord kPlainRecord = ytest::ObjectRecord(u"ObjectTestPlain");
using PlainType = ytest::TestType<&kPlainRecord>;

// Returns an object with a count of 1, and that reference belongs to the caller. Its record names
// no logging callbacks, so creating and releasing it leaves gEvents alone.
HYObject NewPlain() {
  HYObject hObject = nullptr;
  Y_EXPECT_OK(YObjectCreate(PlainType::TypeOf, &hObject));
  return hObject;
}

class ObjectTest : public ::testing::Test {
 protected:
  // The log, the failure switch and the last error all outlive a single test, so each is reset
  // before the next one begins.
  void SetUp() override {
    gEvents.clear();
    gFailDerivedDispose = Y_OK;
    ycore::ErrorClearLast();
  }
};

TEST_F(ObjectTest, CreationInitialisesLevelsRootFirstAndReferencesTheType) {
  HYType hType = nullptr;
  Y_ASSERT_OK(DerivedType::TypeOf(&hType));
  // Taken after TypeOf has handed out its own reference. The object must add one more while it
  // lives and give it back when freed; the last check then releases the one from TypeOf, ending at
  // typeCount - 1.
  YInt32 typeCount = hType->header.refCount;
  HYObject hObject = nullptr;
  Y_ASSERT_OK(YObjectCreate(DerivedType::TypeOf, &hObject));
  EXPECT_EQ(1, hObject->refCount);
  EXPECT_EQ(0u, hObject->flags);
  EXPECT_EQ(hType, hObject->type);
  EXPECT_EQ(typeCount + 1, hType->header.refCount);
  EXPECT_EQ((std::vector<std::string>{"init base", "init derived"}), gEvents);
  EXPECT_EQ(0, YObjectUnref(hObject));
  EXPECT_EQ(typeCount, hType->header.refCount);
  EXPECT_EQ(typeCount - 1, YObjectUnref(ycore::TypeAsObject(hType)));
  ExpectNoLastError();
}

TEST_F(ObjectTest, DisposeRunsFromTheMostDerivedLevelAndRaisesDisposingLast) {
  HYObject hObject = nullptr;
  Y_ASSERT_OK(YObjectCreate(DerivedType::TypeOf, &hObject));
  // Drops the two init entries logged by the creation, leaving just the disposal order to compare.
  gEvents.clear();
  // Writable arrays rather than literals, since the handler parameter is a plain void* and a
  // string literal does not convert to it.
  static char first[] = "first";
  static char second[] = "second";
  Y_ASSERT_OK(YEventAddProc(&hObject->Disposing, reinterpret_cast<YCallbackProc>(OnDisposing), first));
  Y_ASSERT_OK(YEventAddProc(&hObject->Disposing, reinterpret_cast<YCallbackProc>(OnDisposing), second));
  EXPECT_EQ(0, YObjectUnref(hObject));
  EXPECT_EQ((std::vector<std::string>{"derived", "base", "disposing first count 0", "disposing second count 0"}),
            gEvents);
  ExpectNoLastError();
}

TEST_F(ObjectTest, FailingDisposeLeavesTheObjectUnfreedWithCountZero) {
  HYObject hObject = nullptr;
  Y_ASSERT_OK(YObjectCreate(DerivedType::TypeOf, &hObject));
  gEvents.clear();
  gFailDerivedDispose = Y_E_CORE_ERROR;
  // YObjectUnref gives the remaining count on success and the error code on failure, so the
  // dispose error comes back in place of a 0.
  EXPECT_EQ(Y_E_CORE_ERROR, YObjectUnref(hObject));
  ExpectLastError(Y_E_CORE_ERROR, u"derived dispose failed", nullptr);
  // The walk stopped: the base level was not disposed and the memory is alive.
  EXPECT_TRUE(gEvents.empty());
  EXPECT_EQ(0, hObject->refCount);
  // A weak reference must not revive an object whose count is spent: the call answers 0 and the
  // count stays there.
  EXPECT_EQ(0, YObjectWeakRef(hObject));
  gFailDerivedDispose = Y_OK;
  // The count is already 0, so another YObjectUnref would be refused; the free is called directly
  // instead. It starts the walk again at the derived level, which is why both levels now appear.
  Y_EXPECT_OK(YObjectDefaultFree(hObject));
  EXPECT_EQ((std::vector<std::string>{"derived", "base"}), gEvents);
}

TEST_F(ObjectTest, FailingDisposingHandlerStopsTheOthersAndKeepsTheMemory) {
  HYObject hObject = NewPlain();
  static char later[] = "later";
  Y_ASSERT_OK(YEventAddProc(&hObject->Disposing, reinterpret_cast<YCallbackProc>(FailingDisposing), nullptr));
  Y_ASSERT_OK(YEventAddProc(&hObject->Disposing, reinterpret_cast<YCallbackProc>(OnDisposing), later));
  // The handlers run in the order they were added, so the failing one comes first and the logging
  // one is not reached.
  EXPECT_EQ(Y_E_IO_ERROR, YObjectUnref(hObject));
  ExpectLastError(Y_E_IO_ERROR, u"handler failed", nullptr);
  EXPECT_TRUE(gEvents.empty());
  // Remove the failing handler and finish the release.
  Y_ASSERT_OK(YEventRemoveProc(&hObject->Disposing, reinterpret_cast<YCallbackProc>(FailingDisposing), nullptr));
  // With the failing handler gone, the event is raised again and the remaining handler runs, still
  // seeing a count of 0.
  Y_EXPECT_OK(YObjectDefaultFree(hObject));
  EXPECT_EQ((std::vector<std::string>{"disposing later count 0"}), gEvents);
}

TEST_F(ObjectTest, CountingErrorsLeaveTheCount) {
  HYObject hObject = NewPlain();
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YObjectRef(nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"hObject is NULL", u"hObject");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YObjectWeakRef(nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"hObject is NULL", u"hObject");
  // The count is written directly to reach the limit in one step. The refused reference must leave
  // it at the maximum and not wrap to a negative number.
  hObject->refCount = Y_INT32_MAX;
  EXPECT_EQ(Y_E_OVERFLOW, YObjectRef(hObject));
  ExpectLastError(Y_E_OVERFLOW, u"Overflow occurred", nullptr);
  EXPECT_EQ(Y_INT32_MAX, hObject->refCount);
  hObject->refCount = 0;
  EXPECT_EQ(Y_E_INVALID_OPERATION, YObjectUnref(hObject));
  ExpectLastError(Y_E_INVALID_OPERATION, u"YObject ref count is less than or equal to zero", nullptr);
  // Unlike YObjectUnref, a weak reference on a spent count is a normal answer: it returns 0 and
  // sets no error.
  EXPECT_EQ(0, YObjectWeakRef(hObject));
  ExpectNoLastError();
  // Sets the count to 3 and walks it through 4, 3, 2 and 1 down to 0. The final release frees the
  // object, so the handle must not be used after it.
  hObject->refCount = 3;
  EXPECT_EQ(4, YObjectWeakRef(hObject));
  EXPECT_EQ(3, YObjectUnref(hObject));
  EXPECT_EQ(2, YObjectUnref(hObject));
  EXPECT_EQ(1, YObjectUnref(hObject));
  EXPECT_EQ(0, YObjectUnref(hObject));
}

TEST_F(ObjectTest, ObjectWithoutTypeAtZeroIsANullReference) {
  // Lives on the stack and has no type, so there is nothing that could dispose or free it. The
  // count has already dropped to 0 when the missing type is noticed.
  YObject_ bare{};
  bare.refCount = 1;
  EXPECT_EQ(Y_E_NULL_OBJECT_REFERENCE, YObjectUnref(&bare));
  ExpectLastError(Y_E_NULL_OBJECT_REFERENCE, nullptr, nullptr);
  EXPECT_EQ(0, bare.refCount);
  // Nothing to dispose without a type.
  Y_EXPECT_OK(YObjectDispose(&bare));
}

TEST_F(ObjectTest, ConcurrentRefAndUnrefKeepTheCount) {
  HYObject hObject = NewPlain();
  std::vector<std::thread> threads;
  // Each thread takes and gives back 10000 references. The creation reference is held throughout,
  // so the count cannot reach 0 midway, and a lost update would leave it at something other than
  // 1.
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([hObject] {
      for (int i = 0; i < 10000; ++i) {
        YObjectRef(hObject);
        YObjectUnref(hObject);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(1, hObject->refCount);
  EXPECT_EQ(0, YObjectUnref(hObject));
}

TEST_F(ObjectTest, RefOutAndSetVariable) {
  HYObject hA = NewPlain();
  HYObject hB = NewPlain();
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YObjectRefOut(hA, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"phValue is NULL", u"phValue");
  // hOut starts with a borrowed hB. YObjectRefOut overwrites its target without releasing the old
  // value, so hB's count must not change here.
  HYObject hOut = hB;
  Y_EXPECT_OK(YObjectRefOut(nullptr, &hOut));
  EXPECT_EQ(nullptr, hOut);
  Y_EXPECT_OK(YObjectRefOut(hA, &hOut));
  EXPECT_EQ(hA, hOut);
  // One reference from creation and one held by hOut.
  EXPECT_EQ(2, hA->refCount);

  EXPECT_EQ(Y_E_ARGUMENT_NULL, YObjectSetVariable(hA, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"phVariable is NULL", u"phVariable");
  HYObject hVariable = nullptr;
  Y_EXPECT_OK(YObjectSetVariable(hA, &hVariable));
  EXPECT_EQ(3, hA->refCount);
  Y_EXPECT_OK(YObjectSetVariable(hA, &hVariable));  // the same handle: no count changes
  EXPECT_EQ(3, hA->refCount);
  // Replacing the value moves one reference: hA goes from 3 to 2 and hB from 1 to 2.
  Y_EXPECT_OK(YObjectSetVariable(hB, &hVariable));
  EXPECT_EQ(2, hA->refCount);
  EXPECT_EQ(2, hB->refCount);
  Y_EXPECT_OK(YObjectSetVariable(nullptr, &hVariable));
  EXPECT_EQ(nullptr, hVariable);
  EXPECT_EQ(1, hB->refCount);

  // A release that fails keeps the old handle and gives the new reference back.
  hVariable = hB;
  // A count of 0 makes the release of the old value fail, which is the step under test.
  hB->refCount = 0;
  EXPECT_EQ(Y_E_INVALID_OPERATION, YObjectSetVariable(hA, &hVariable));
  ycore::ErrorClearLast();
  EXPECT_EQ(hB, hVariable);
  // Still 2, because the reference taken for the store is given back when the store is abandoned.
  EXPECT_EQ(2, hA->refCount);
  // Restores the true count, so that hB can be released in the normal way.
  hB->refCount = 1;
  EXPECT_EQ(0, YObjectUnref(hB));
  EXPECT_EQ(1, YObjectUnref(hA));
  EXPECT_EQ(0, YObjectUnref(hA));
}

TEST_F(ObjectTest, SharedVariableReadAndWrite) {
  HYObject hA = NewPlain();
  HYObject hB = NewPlain();
  HYObject hShared = nullptr;
  // Starts non-null so that reading the empty variable visibly overwrites it with null.
  HYObject hOut = hA;
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YObjectGetVariableAtomic(nullptr, &hOut));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"phVariable is NULL", u"phVariable");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YObjectGetVariableAtomic(&hShared, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"phValue is NULL", u"phValue");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YObjectSetVariableAtomic(hA, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"phVariable is NULL", u"phVariable");
  Y_EXPECT_OK(YObjectGetVariableAtomic(&hShared, &hOut));
  EXPECT_EQ(nullptr, hOut);
  EXPECT_EQ(nullptr, hShared);
  Y_EXPECT_OK(YObjectSetVariableAtomic(hA, &hShared));
  EXPECT_EQ(2, hA->refCount);
  Y_EXPECT_OK(YObjectSetVariableAtomic(hA, &hShared));
  EXPECT_EQ(2, hA->refCount);
  Y_EXPECT_OK(YObjectGetVariableAtomic(&hShared, &hOut));
  EXPECT_EQ(hA, hOut);
  // Three holders now: the creation reference, the shared variable and the reader's own copy,
  // which the next line gives back.
  EXPECT_EQ(3, hA->refCount);
  EXPECT_EQ(2, YObjectUnref(hOut));

  // Readers and writers on several threads: every reader gets a live handle.
  std::vector<std::thread> readers;
  for (int t = 0; t < 3; ++t) {
    // Captures hShared by reference, so the threads have to be joined before this scope ends. Each
    // handle that is read carries its own reference and has to be released in the same pass.
    readers.emplace_back([&] {
      for (int i = 0; i < 20000; ++i) {
        HYObject hValue = nullptr;
        if (Y_FAILED(YObjectGetVariableAtomic(&hShared, &hValue))) break;
        if (hValue != nullptr) YObjectUnref(hValue);
      }
    });
  }
  // Even steps store hB and odd ones hA, so the last step, 19999, leaves hA in the variable. The
  // creation references keep both objects alive while the variable swaps them.
  for (int i = 0; i < 20000; ++i) YObjectSetVariableAtomic(i % 2 == 0 ? hB : hA, &hShared);
  for (std::thread& reader : readers) reader.join();
  // Empties the variable so that the counts can be compared exactly: each object is back to its
  // creation reference if no reader or writer lost or leaked one.
  Y_EXPECT_OK(YObjectSetVariableAtomic(nullptr, &hShared));
  EXPECT_EQ(1, hA->refCount);
  EXPECT_EQ(1, hB->refCount);
  EXPECT_EQ(0, YObjectUnref(hA));
  EXPECT_EQ(0, YObjectUnref(hB));
  ExpectNoLastError();
}

TEST_F(ObjectTest, ArraysOfHandles) {
  HYObject hA = NewPlain();
  HYObject hB = NewPlain();
  // The null in the middle shows that copying and releasing step over empty elements and keep the
  // positions.
  HYObject source[3] = {hA, nullptr, hB};
  struct Case {
    const char* name;
    std::function<YResult()> call;
    YResult code;
    const char16_t* message;
    const char16_t* paramName;
  };
  HYObject copies[3] = {};
  HYObject* pArray = nullptr;
  YInt32 count = 0;
  // std::function lets lambdas with different captures sit in one table. Each entry breaks one
  // argument and expects the error naming it; the "one short" entry offers 2 places for 3 handles.
  const std::vector<Case> cases = {
      {"unref: NULL array", [] { return YObjectUnrefArray(nullptr, 2); }, Y_E_ARGUMENT_NULL, u"arhObjects is NULL",
       u"arhObjects"},
      {"unref: negative count", [&] { return YObjectUnrefArray(copies, -1); }, Y_E_ARGUMENT_OUT_OF_RANGE,
       u"objectCount is less than zero", u"objectCount"},
      {"copy to: negative count", [&] { return YObjectCopyArrayTo(source, -1, copies, 3); },
       Y_E_ARGUMENT_OUT_OF_RANGE, u"objectCount is less than zero", u"objectCount"},
      {"copy to: NULL source", [&] { return YObjectCopyArrayTo(nullptr, 1, copies, 3); }, Y_E_ARGUMENT_NULL,
       u"arhObjects is NULL", u"arhObjects"},
      {"copy to: one short", [&] { return YObjectCopyArrayTo(source, 3, copies, 2); }, Y_E_INVALID_ARGUMENT,
       u"valuesLength is insufficient", u"valuesLength"},
      {"copy: NULL out", [&] { return YObjectCopyArray(source, 3, nullptr, &count); }, Y_E_ARGUMENT_NULL,
       u"parhValues is NULL", u"parhValues"},
      {"copy: NULL count", [&] { return YObjectCopyArray(source, 3, &pArray, nullptr); }, Y_E_ARGUMENT_NULL,
       u"pValueCount is NULL", u"pValueCount"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.code, c.call());
    ExpectLastError(c.code, c.message, c.paramName);
  }
  EXPECT_EQ(nullptr, copies[0]);  // nothing copied by the refused calls
  EXPECT_EQ(1, hA->refCount);
  Y_EXPECT_OK(YObjectUnrefArray(nullptr, 0));
  // With a null target and length 0 the call just answers how many places are needed and takes no
  // references: hA's count is 2 after the real copy below, not 3.
  EXPECT_EQ(3, YObjectCopyArrayTo(source, 3, nullptr, 0));
  EXPECT_EQ(3, YObjectCopyArrayTo(source, 3, copies, 3));
  EXPECT_EQ(2, hA->refCount);
  EXPECT_EQ(nullptr, copies[1]);
  // Releases each copy and sets its element to null, so the array keeps no handles that it no
  // longer owns.
  Y_EXPECT_OK(YObjectUnrefArray(copies, 3));
  EXPECT_EQ((std::vector<HYObject>{nullptr, nullptr, nullptr}), std::vector<HYObject>(copies, copies + 3));
  Y_EXPECT_OK(YObjectCopyArray(source, 3, &pArray, &count));
  EXPECT_EQ(3, count);
  EXPECT_EQ(hB, pArray[2]);
  EXPECT_EQ(2, hB->refCount);
  // Releases the handles as well as the array block, so it needs the count that came with the
  // array.
  Y_EXPECT_OK(YObjectFreeArray(pArray, count));
  EXPECT_EQ(1, hB->refCount);

  // A release that fails stops the walk at that element.
  HYObject pair[2] = {hA, hB};
  // The extra reference keeps hA alive when pair[0] is released: its count goes from 2 to 1.
  YObjectRef(hA);
  hB->refCount = 0;
  EXPECT_EQ(Y_E_INVALID_OPERATION, YObjectUnrefArray(pair, 2));
  ycore::ErrorClearLast();
  // The first element was released and cleared before the failure; the second keeps its handle, so
  // the caller can see where the walk stopped.
  EXPECT_EQ(nullptr, pair[0]);
  EXPECT_EQ(hB, pair[1]);
  // The keep-error form keeps the thread's last error.
  YErrorSetLastW(Y_E_IO_ERROR, u"earlier error", nullptr, 0, nullptr, 0);
  // pair now holds a null and hB with a spent count. The release of hB is refused again, but its
  // error must not replace the earlier one.
  YObjectUnrefArrayKeepError(pair, 2);
  ExpectLastError(Y_E_IO_ERROR, u"earlier error", nullptr);
  hB->refCount = 1;
  EXPECT_EQ(0, YObjectUnref(hA));
  YObjectUnrefKeepError(hB);
  YObjectUnrefKeepError(nullptr);
  ExpectNoLastError();
}

// The keep-error release of a shared reference, of a refused one and of the
// last one: each leaves the thread's last error as it was.
TEST_F(ObjectTest, KeepErrorReleaseOfSharedAndLastReferences) {
  HYObject hA = NewPlain();
  EXPECT_EQ(2, YObjectRef(hA));
  EXPECT_EQ(3, YObjectRef(hA));
  struct Step {
    YInt32 countBefore, countAfter;
  };
  // 3 and 2: shared references; 0: a count already spent, refused and not
  // taken below 0; 1: the last reference, the object freed.
  for (const Step& step : {Step{3, 2}, Step{2, 1}, Step{0, 0}, Step{1, -1}}) {
    SCOPED_TRACE(step.countBefore);
    // Forces the starting count for each step, so the cases do not depend on one another. The step
    // that starts at 1 must stay last because it frees the object.
    hA->refCount = step.countBefore;
    YErrorSetLastW(Y_E_IO_ERROR, u"earlier error", nullptr, 0, nullptr, 0);
    YObjectUnrefKeepError(hA);
    // A countAfter of -1 marks the step that frees the object; reading its count then would touch
    // released memory.
    if (step.countAfter >= 0) {
      EXPECT_EQ(step.countAfter, hA->refCount);
    }
    ExpectLastError(Y_E_IO_ERROR, u"earlier error", nullptr);
  }
}

TEST_F(ObjectTest, DefaultSlotsOfAPlainObject) {
  HYObject hA = NewPlain();
  HYObject hB = NewPlain();
  // Calls the slots through the type's record rather than the public functions, to check what a
  // type inherits when its own record sets none of them.
  const YObjectSlots& slots = ycore::ObjectRecord(hA->type)->slots;
  YBoolean equal = -1;
  Y_EXPECT_OK(slots.Equals(hA, hA, &equal));
  EXPECT_EQ(Y_TRUE, equal);
  Y_EXPECT_OK(slots.Equals(hA, hB, &equal));
  EXPECT_EQ(Y_FALSE, equal);
  YInt32 order = 0;
  EXPECT_EQ(Y_E_NOT_SUPPORTED, slots.CompareTo(hA, hB, &order));
  ExpectLastError(Y_E_NOT_SUPPORTED, u"The specified object is not comparable", nullptr);
  Y_EXPECT_OK(slots.SetFlags(hA, 0));
  EXPECT_EQ(Y_E_NOT_SUPPORTED, slots.SetFlags(hA, 1));
  ExpectLastError(Y_E_NOT_SUPPORTED, u"Set of flags is not supported by the YObject", nullptr);
  HYObject hClone = nullptr;
  EXPECT_EQ(Y_E_NOT_SUPPORTED, slots.Clone(hA, &hClone));
  ExpectLastError(Y_E_NOT_SUPPORTED, u"The specified object does not support cloning", nullptr);
  // No type declares members: a property name is unknown.
  EXPECT_EQ(Y_E_INVALID_PARAMETER_ID, slots.GetPropertyValue(hA->type, hA, nullptr, nullptr, 0, nullptr, 0, 1, nullptr));
  ExpectLastError(Y_E_INVALID_PARAMETER_ID, u"Property with the specified name not found", nullptr);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, slots.ResetPropertyValue(nullptr, hA, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"hType is NULL", u"hType");
  // The default hash folds the handle's halves; equal halves give 0.
  YInt32 hash = 1;
  // This value is no live object, so the slot has to compute the hash from the bits of the handle
  // without reading through it.
  Y_EXPECT_OK(slots.GetHashCode(reinterpret_cast<HYObject>(0x1234567812345678ull), &hash));
  EXPECT_EQ(0, hash);
  // A stored handle as a value: copy takes a reference, dispose releases it.
  HYObject hStored = nullptr;
  // hStored is treated as a stored value of the type: the bytes copied are the handle's, and the
  // copy adds a reference to the same object, with no second object created.
  Y_EXPECT_OK(YTypeCopyValue(hA->type, &hA, sizeof hA, &hStored, sizeof hStored));
  EXPECT_EQ(2, hA->refCount);
  Y_EXPECT_OK(YTypeEqualsValues(hA->type, &hA, sizeof hA, &hStored, sizeof hStored, &equal));
  EXPECT_EQ(Y_TRUE, equal);
  Y_EXPECT_OK(YTypeDisposeValue(hA->type, &hStored, sizeof hStored));
  EXPECT_EQ(1, hA->refCount);
  // A stored value here is a handle, which takes 8 bytes on a 64-bit build, so 4 is refused.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YObjectDisposeValue(&hStored, 4));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"valueSize is invalid", u"valueSize");
  EXPECT_EQ(0, YObjectUnref(hA));
  EXPECT_EQ(0, YObjectUnref(hB));
}

TEST_F(ObjectTest, ComparingPrintingAndFlags) {
  HYObject hA = NewPlain();
  HYObject hOther = nullptr;
  Y_ASSERT_OK(YObjectCreate(DerivedType::TypeOf, &hOther));
  YInt32 order = 5;
  Y_EXPECT_OK(YObjectCompare(hA, nullptr, &order));
  EXPECT_EQ(1, order);
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YObjectCompare(hA, hOther, &order));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"hOtherObject is not of the same type as hObject", u"hOtherObject");
  // Both hObject and pResult are null; the error names pResult, so that check comes first.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YObjectCompare(nullptr, hA, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pResult is NULL", u"pResult");
  // Stored values: a NULL handle orders without calling a slot.
  HYObject hNull = nullptr;
  struct Case {
    HYObject* p1;
    HYObject* p2;
    YInt32 expected;
  };
  // Stored values put null last: hA against null gives -1. This is the reverse of YObjectCompare
  // above, which gives 1 for the same pair, so the two orders must not be mixed.
  const Case cases[] = {{&hA, &hNull, -1}, {&hNull, &hA, 1}, {&hNull, &hNull, 0}};
  for (const Case& c : cases) {
    Y_EXPECT_OK(YObjectCompareValues(c.p1, 8, c.p2, 8, &order));
    EXPECT_EQ(c.expected, order);
  }
  // The same handle on both sides still ends in the type's comparison slot; there is no shortcut
  // that answers 0 for identical handles.
  EXPECT_EQ(Y_E_NOT_SUPPORTED, YObjectCompareValues(&hA, 8, &hA, 8, &order));
  ExpectLastError(Y_E_NOT_SUPPORTED, u"The specified object is not comparable", nullptr);
  // Texts: a plain object prints its type's name; a NULL value is empty.
  HYString hText = nullptr;
  Y_ASSERT_OK(YObjectToString(hA, nullptr, &hText));
  YWChar text[32] = {};
  // The returned 15 is the number of characters in "ObjectTestPlain". The zeroed array of 32
  // leaves room for a terminator, which the comparison below needs.
  EXPECT_EQ(15, YStringCopyToW(hText, text, 32));
  EXPECT_EQ(std::u16string(u"ObjectTestPlain"), std::u16string(text));
  YStringUnref(hText);
  hText = nullptr;
  Y_ASSERT_OK(YObjectValueToString(&hNull, 8, nullptr, &hText));
  EXPECT_EQ(0, YStringCopyToW(hText, nullptr, 0));
  YStringUnref(hText);
  // Flags: the default accepts only the flags already set.
  YUInt32 flags = 7;
  Y_EXPECT_OK(YObjectGetFlags(hA, &flags));
  // The 0 replaces the starting 7, which shows that the call wrote its result.
  EXPECT_EQ(0u, flags);
  Y_EXPECT_OK(YObjectSetFlags(hA, 0));
  EXPECT_EQ(Y_E_NOT_SUPPORTED, YObjectSetFlags(hA, 2));
  ExpectLastError(Y_E_NOT_SUPPORTED, u"Set of flags is not supported by the YObject", nullptr);
  EXPECT_EQ(0, YObjectUnref(hA));
  EXPECT_EQ(0, YObjectUnref(hOther));
}

}  // namespace
