// Thread-local slots: argument checks, per-thread values, and the destructor
// walk that the per-thread stop runs.
#include "core/runtime/tests/test_support.h"
#include "testing/shared.h"

#include <string>
#include <thread>

namespace {

// Drives thread-local slots through creation, storage, reading and freeing, and observes the
// destructor walk through one shared string. RecordA and RecordB append their letter and the
// stored text, so the order of calls can be read back as text such as "B2A1". Tests that compare
// the string clear it just before the walk. Slots live in one process-wide list, so each test
// frees the ones it creates; a leftover would be visited by later walks.
std::string gCalls;

void RecordA(void* p) { gCalls += std::string("A") + static_cast<const char*>(p); }
void RecordB(void* p) { gCalls += std::string("B") + static_cast<const char*>(p); }

TEST(Tls, ArgumentChecks) {
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTlsCreateEx(nullptr, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phTls is NULL", u"phTls");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTlsCreate(nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phTls is NULL", u"phTls");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTlsFree(nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hTls is NULL", u"hTls");
  void* value = nullptr;
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTlsGetValue(nullptr, &value));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hTls is NULL", u"hTls");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTlsSetValue(nullptr, &value));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hTls is NULL", u"hTls");

  // A real slot is needed here: the handle is checked before ppValue, so a null handle would be
  // reported first.
  HYTls tls = nullptr;
  Y_ASSERT_OK(YTlsCreateEx(nullptr, &tls));
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YTlsGetValue(tls, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"ppValue is NULL", u"ppValue");
  Y_EXPECT_OK(YTlsFree(tls));
}

TEST(Tls, RawAccessorsReportNothing) {
  ycore::ErrorClearLast();
  EXPECT_EQ(nullptr, YTlsGetValueRaw(nullptr));
  EXPECT_EQ(Y_FALSE, YTlsSetValueRaw(nullptr, &gCalls));
  ytest::ExpectNoLastError();
}

TEST(Tls, ValuesArePerThread) {
  HYTls tls = nullptr;
  Y_ASSERT_OK(YTlsCreateEx(nullptr, &tls));
  // Starts non-null, so reading nullptr afterwards proves that the call wrote the output.
  void* value = &gCalls;
  Y_ASSERT_OK(YTlsGetValue(tls, &value));
  EXPECT_EQ(nullptr, value) << "an empty slot reads NULL with success";

  int mine = 1;
  Y_ASSERT_OK(YTlsSetValue(tls, &mine));
  // Preset to this thread's value, so the later nullptr can only come from the other thread's own
  // empty slot.
  void* seenByOther = &mine;
  std::thread other([&] {
    YTlsGetValue(tls, &seenByOther);
    int theirs = 2;
    YTlsSetValue(tls, &theirs);
  });
  other.join();
  EXPECT_EQ(nullptr, seenByOther);
  Y_ASSERT_OK(YTlsGetValue(tls, &value));
  EXPECT_EQ(&mine, value);
  EXPECT_EQ(&mine, YTlsGetValueRaw(tls));
  Y_EXPECT_OK(YTlsFree(tls));
}

TEST(Tls, CreateWithoutMemoryLeavesNoSlot) {
  // The non-null start value shows that YTlsCreateEx clears its output before it allocates.
  HYTls tls = reinterpret_cast<HYTls>(&gCalls);
  {
    ytest::FailAllocation fail(1);
    EXPECT_EQ(Y_E_OUT_OF_MEMORY, YTlsCreateEx(nullptr, &tls));
  }
  EXPECT_EQ(nullptr, tls);
  ytest::ExpectLastError(Y_E_OUT_OF_MEMORY, u"Out of memory", nullptr);
}

// Newest slot first; slots without a destructor or without a value on this
// thread are left alone.
TEST(Tls, DestructorsRunNewestFirst) {
  // The list runs from head to tail as empty, plain, newer, older. The walk skips empty (no value)
  // and plain (no destructor), then calls RecordB with "2" and RecordA with "1", giving "B2A1".
  HYTls older = nullptr, newer = nullptr, plain = nullptr, empty = nullptr;
  Y_ASSERT_OK(YTlsCreateEx(RecordA, &older));
  Y_ASSERT_OK(YTlsCreateEx(RecordB, &newer));
  Y_ASSERT_OK(YTlsCreateEx(nullptr, &plain));
  Y_ASSERT_OK(YTlsCreateEx(RecordA, &empty));
  static const char kOne[] = "1";
  static const char kTwo[] = "2";
  Y_ASSERT_OK(YTlsSetValue(older, const_cast<char*>(kOne)));
  Y_ASSERT_OK(YTlsSetValue(newer, const_cast<char*>(kTwo)));
  Y_ASSERT_OK(YTlsSetValue(plain, const_cast<char*>(kTwo)));

  gCalls.clear();
  Y_EXPECT_OK(YTlsRunDestructors());
  EXPECT_EQ("B2A1", gCalls);
  EXPECT_EQ(nullptr, YTlsGetValueRaw(older));
  EXPECT_EQ(nullptr, YTlsGetValueRaw(newer));
  EXPECT_EQ(kTwo, YTlsGetValueRaw(plain)) << "a slot without destructor keeps its value";

  // Freeing a slot runs no destructor on values still stored.
  Y_ASSERT_OK(YTlsSetValue(older, const_cast<char*>(kOne)));
  gCalls.clear();
  Y_EXPECT_OK(YTlsFree(older));
  EXPECT_EQ("", gCalls);
  // The list stays intact after unlinking a slot in the middle.
  Y_ASSERT_OK(YTlsSetValue(newer, const_cast<char*>(kOne)));
  Y_ASSERT_OK(YTlsSetValue(empty, const_cast<char*>(kTwo)));
  Y_EXPECT_OK(YTlsRunDestructors());
  // With older gone, empty is the newest slot holding a value, so RecordA gets "2" before RecordB
  // gets "1".
  EXPECT_EQ("A2B1", gCalls);
  for (HYTls tls : {newer, plain, empty}) Y_EXPECT_OK(YTlsFree(tls));
}

// A destructor that runs later in the walk may store into a slot that was
// already walked; that value stays.
HYTls gRestoredSlot = nullptr;
void StoreIntoNewer(void*) { YTlsSetValue(gRestoredSlot, &gCalls); }
// A destructor that does nothing is still needed: with a null one the walk would leave the slot's
// first value in place, and the final check would pass without StoreIntoNewer.
void Ignore(void*) {}

TEST(Tls, DestructorMayStoreAgain) {
  HYTls older = nullptr;
  Y_ASSERT_OK(YTlsCreateEx(StoreIntoNewer, &older));
  // Created second and therefore walked first: it is already cleared and passed when the
  // destructor of older stores into it.
  Y_ASSERT_OK(YTlsCreateEx(Ignore, &gRestoredSlot));
  Y_ASSERT_OK(YTlsSetValue(older, &gCalls));
  Y_ASSERT_OK(YTlsSetValue(gRestoredSlot, &gCalls));
  Y_EXPECT_OK(YTlsRunDestructors());
  EXPECT_EQ(nullptr, YTlsGetValueRaw(older));
  EXPECT_EQ(&gCalls, YTlsGetValueRaw(gRestoredSlot));
  Y_EXPECT_OK(YTlsFree(older));
  Y_EXPECT_OK(YTlsFree(gRestoredSlot));
}

// Slots created before the unit starts are linked without the lock and are
// walked like every other.
TEST(Tls, SlotCreatedBeforeStartIsWalked) {
  // Clears gListLockReady, so the creation below links its slot without entering the lock.
  Y_ASSERT_OK(YTlsUninitStatic());
  HYTls early = nullptr;
  Y_ASSERT_OK(YTlsCreateEx(RecordA, &early));
  Y_ASSERT_OK(YTlsInitStatic());
  static const char kEarly[] = "e";
  Y_ASSERT_OK(YTlsSetValue(early, const_cast<char*>(kEarly)));
  gCalls.clear();
  Y_EXPECT_OK(YTlsRunDestructors());
  EXPECT_EQ("Ae", gCalls);
  Y_EXPECT_OK(YTlsFree(early));
}

// Destructors run for the calling thread only.
TEST(Tls, DestructorsRunForCallingThreadOnly) {
  HYTls tls = nullptr;
  Y_ASSERT_OK(YTlsCreateEx(RecordA, &tls));
  static const char kMain[] = "m";
  static const char kOther[] = "o";
  Y_ASSERT_OK(YTlsSetValue(tls, const_cast<char*>(kMain)));
  gCalls.clear();
  std::thread other([&] {
    YTlsSetValue(tls, const_cast<char*>(kOther));
    YTlsRunDestructors();
  });
  // The join also orders the other thread's append to gCalls before the comparison here.
  other.join();
  EXPECT_EQ("Ao", gCalls);
  EXPECT_EQ(kMain, YTlsGetValueRaw(tls));
  Y_EXPECT_OK(YTlsFree(tls));
}

}  // namespace
