// The reader-writer lock: the choice between the platform's slim lock and the
// fallback (with fake slim procedures), the fallback's writer preference,
// its Try forms, its behaviour when memory runs out, and a many-thread run
// that checks readers and writers never overlap.
#include "core/runtime/tests/test_support.h"
#include "testing/shared.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

using ytest::Eventually;
using ytest::Stays;

enum class Mode { Shared, Exclusive };

void Acquire(YRWLock* lock, Mode mode) {
  if (mode == Mode::Shared)
    YRWLockAcquireShared(lock);
  else
    YRWLockAcquireExclusive(lock);
}

void Release(YRWLock* lock, Mode mode) {
  if (mode == Mode::Shared)
    YRWLockReleaseShared(lock);
  else
    YRWLockReleaseExclusive(lock);
}

// A thread that acquires the lock, holds it until told to release, and ends
// with the per-thread stop of its slots (which frees its wait record).
class Holder {
 public:
  Holder(YRWLock* lock, Mode mode) : lock_(lock), mode_(mode), thread_([this] { Run(); }) {}
  ~Holder() {
    Release();
    thread_.join();
  }
  Holder(const Holder&) = delete;
  Holder& operator=(const Holder&) = delete;

  void Release() { release_ = true; }
  bool Started() const { return started_.load(); }
  bool Held() const { return held_.load(); }
  bool Released() const { return released_.load(); }

 private:
  void Run() {
    started_ = true;
    Acquire(lock_, mode_);
    held_ = true;
    // Polled rather than waited for with atomic wait and notify, which in the
    // mingw-w64 build (GCC 12's library, run under Wine) now and then misses
    // the wake-up.
    while (!release_.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ::Release(lock_, mode_);
    released_ = true;
    YTlsRunDestructors();
  }

  YRWLock* lock_;
  Mode mode_;
  std::atomic<bool> started_{false};
  std::atomic<bool> held_{false};
  std::atomic<bool> release_{false};
  std::atomic<bool> released_{false};
  std::thread thread_;  // last: starts once the flags exist
};

// Tries the lock on another thread and releases it again when that worked.
bool TryOnOtherThread(YRWLock* lock, Mode mode) {
  YBoolean got = Y_FALSE;
  std::thread([&] {
    got = mode == Mode::Shared ? YRWLockTryAcquireShared(lock) : YRWLockTryAcquireExclusive(lock);
    if (got) Release(lock, mode);
    YTlsRunDestructors();
  }).join();
  EXPECT_TRUE(got == Y_TRUE || got == Y_FALSE) << got;
  return got == Y_TRUE;
}

// True once some thread has entered the fallback's gate to take the lock
// exclusively: a shared try then fails.  A try that succeeds is undone.
bool GateTaken(YRWLock* lock) {
  if (!YRWLockTryAcquireShared(lock)) return true;
  YRWLockReleaseShared(lock);
  return false;
}

// ---- Fake slim procedures -------------------------------------------------

enum FakeProc {
  kFakeInit,
  kFakeAcquireExclusive,
  kFakeTryAcquireExclusive,
  kFakeReleaseExclusive,
  kFakeAcquireShared,
  kFakeTryAcquireShared,
  kFakeReleaseShared,
  kFakeProcCount
};

int gFakeCalls[kFakeProcCount];
void** gFakeLastWord = nullptr;
YUInt8 gFakeTryResult = 1;

void CountCall(FakeProc proc, void** ppLock) {
  ++gFakeCalls[proc];
  gFakeLastWord = ppLock;
}

void FakeInit(void** ppLock) {
  CountCall(kFakeInit, ppLock);
  *ppLock = nullptr;
}
void FakeAcquireExclusive(void** ppLock) { CountCall(kFakeAcquireExclusive, ppLock); }
YUInt8 FakeTryAcquireExclusive(void** ppLock) {
  CountCall(kFakeTryAcquireExclusive, ppLock);
  return gFakeTryResult;
}
void FakeReleaseExclusive(void** ppLock) { CountCall(kFakeReleaseExclusive, ppLock); }
void FakeAcquireShared(void** ppLock) { CountCall(kFakeAcquireShared, ppLock); }
YUInt8 FakeTryAcquireShared(void** ppLock) {
  CountCall(kFakeTryAcquireShared, ppLock);
  return gFakeTryResult;
}
void FakeReleaseShared(void** ppLock) { CountCall(kFakeReleaseShared, ppLock); }

struct FakeEntry {
  const char* name;
  void* proc;
};
const FakeEntry kFakes[] = {
    {"InitializeSRWLock", reinterpret_cast<void*>(&FakeInit)},                       // kFakeInit
    {"AcquireSRWLockExclusive", reinterpret_cast<void*>(&FakeAcquireExclusive)},     // kFakeAcquireExclusive
    {"TryAcquireSRWLockExclusive", reinterpret_cast<void*>(&FakeTryAcquireExclusive)},  // kFakeTryAcquireExclusive
    {"ReleaseSRWLockExclusive", reinterpret_cast<void*>(&FakeReleaseExclusive)},     // kFakeReleaseExclusive
    {"AcquireSRWLockShared", reinterpret_cast<void*>(&FakeAcquireShared)},           // kFakeAcquireShared
    {"TryAcquireSRWLockShared", reinterpret_cast<void*>(&FakeTryAcquireShared)},     // kFakeTryAcquireShared
    {"ReleaseSRWLockShared", reinterpret_cast<void*>(&FakeReleaseShared)},           // kFakeReleaseShared
};
static_assert(std::size(kFakes) == kFakeProcCount, "one fake per slim procedure");

std::vector<std::string> gLookedUp;
int gMissing = -1;  // index of the name the fake lookup does not find

void* FakeLookup(const char* szName) {
  gLookedUp.push_back(szName);
  for (int i = 0; i < kFakeProcCount; ++i)
    if (std::strcmp(kFakes[i].name, szName) == 0) return i == gMissing ? nullptr : kFakes[i].proc;
  return nullptr;
}

void* FindNothing(const char* szName) {
  (void)szName;
  return nullptr;
}

void ResetFakes(int missing) {
  std::memset(gFakeCalls, 0, sizeof gFakeCalls);
  gFakeLastWord = nullptr;
  gFakeTryResult = 1;
  gLookedUp.clear();
  gMissing = missing;
}

int TotalFakeCalls() {
  int total = 0;
  for (int calls : gFakeCalls) total += calls;
  return total;
}

void ExpectLookedUpInOrder(int count) {
  ASSERT_EQ(static_cast<size_t>(count), gLookedUp.size());
  for (int i = 0; i < count; ++i) EXPECT_EQ(kFakes[i].name, gLookedUp[i]) << i;
}

// Every test leaves the platform's own choice in place.
class RWLockTest : public ::testing::Test {
 protected:
  void TearDown() override {
    YTlsRunDestructors();
    Y_EXPECT_OK(ycore::RWLockInitStaticWith(nullptr));
  }
};

// ---- The choice of procedures -----------------------------------------------

TEST_F(RWLockTest, ThePlatformChoiceFollowsTheSystemLibrary) {
  Y_EXPECT_OK(YRWLockInitStatic());
  ytest::ExpectNoLastError();
#if defined(_WIN32)
  EXPECT_FALSE(ycore::RWLockUsesFallback());
#else
  EXPECT_TRUE(ycore::RWLockUsesFallback());  // the POSIX system library exports no slim lock
#endif
  YRWLock lock;
  YRWLockInit(&lock);
  YRWLockAcquireExclusive(&lock);
  YRWLockReleaseExclusive(&lock);
  YRWLockAcquireShared(&lock);
  EXPECT_EQ(Y_TRUE, YRWLockTryAcquireShared(&lock));
  YRWLockReleaseShared(&lock);
  YRWLockReleaseShared(&lock);
  YRWLockDispose(&lock);
  EXPECT_EQ(nullptr, lock.ptr);
  Y_EXPECT_OK(YRWLockUninitStatic());
  Y_EXPECT_OK(YRWLockUninitStatic());  // nothing left to free
  ytest::ExpectNoLastError();
}

TEST_F(RWLockTest, WithAllSevenSlimProceduresEachOperationIsOneCallOfThePlatforms) {
  ResetFakes(-1);
  Y_ASSERT_OK(ycore::RWLockInitStaticWith(FakeLookup));
  EXPECT_FALSE(ycore::RWLockUsesFallback());
  ExpectLookedUpInOrder(kFakeProcCount);

  YRWLock lock;
  lock.ptr = reinterpret_cast<void*>(0x5A);
  struct Step {
    const char* what;
    std::function<void()> run;
    FakeProc proc;
  };
  const Step steps[] = {
      {"Init", [&] { YRWLockInit(&lock); }, kFakeInit},
      {"AcquireExclusive", [&] { YRWLockAcquireExclusive(&lock); }, kFakeAcquireExclusive},
      {"TryAcquireExclusive", [&] { YRWLockTryAcquireExclusive(&lock); }, kFakeTryAcquireExclusive},
      {"ReleaseExclusive", [&] { YRWLockReleaseExclusive(&lock); }, kFakeReleaseExclusive},
      {"AcquireShared", [&] { YRWLockAcquireShared(&lock); }, kFakeAcquireShared},
      {"TryAcquireShared", [&] { YRWLockTryAcquireShared(&lock); }, kFakeTryAcquireShared},
      {"ReleaseShared", [&] { YRWLockReleaseShared(&lock); }, kFakeReleaseShared},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    ResetFakes(-1);
    step.run();
    EXPECT_EQ(1, gFakeCalls[step.proc]);
    EXPECT_EQ(1, TotalFakeCalls());
    EXPECT_EQ(&lock.ptr, gFakeLastWord);
  }
  EXPECT_EQ(nullptr, lock.ptr);  // the platform's initialiser ran

  // The platform's one-byte truth value becomes a YBoolean.
  struct TryCase {
    YUInt8 platform;
    YBoolean expected;
  };
  const TryCase tries[] = {{0, Y_FALSE}, {1, Y_TRUE}, {0x80, Y_TRUE}, {0xFF, Y_TRUE}};
  for (const TryCase& c : tries) {
    SCOPED_TRACE(static_cast<int>(c.platform));
    gFakeTryResult = c.platform;
    EXPECT_EQ(c.expected, YRWLockTryAcquireExclusive(&lock));
    EXPECT_EQ(c.expected, YRWLockTryAcquireShared(&lock));
  }

  // The slim lock has no dispose procedure: a released lock's word is already
  // zero and stays so; any other word is only cleared.
  ResetFakes(-1);
  YRWLockDispose(&lock);
  EXPECT_EQ(nullptr, lock.ptr);
  lock.ptr = reinterpret_cast<void*>(0x10);
  YRWLockDispose(&lock);
  EXPECT_EQ(nullptr, lock.ptr);
  EXPECT_EQ(0, TotalFakeCalls());
  EXPECT_FALSE(ycore::RWLockUsesFallback());
  Y_EXPECT_OK(YRWLockUninitStatic());  // no fallback state to free
  ytest::ExpectNoLastError();
}

TEST_F(RWLockTest, WithAnyOneSlimProcedureMissingEveryEntryIsTheFallbacks) {
  for (int missing = 0; missing < kFakeProcCount; ++missing) {
    SCOPED_TRACE(kFakes[missing].name);
    ResetFakes(missing);
    Y_ASSERT_OK(ycore::RWLockInitStaticWith(FakeLookup));
    EXPECT_TRUE(ycore::RWLockUsesFallback());
    ExpectLookedUpInOrder(missing + 1);  // the search ends at the missing name

    YRWLock lock;
    lock.ptr = reinterpret_cast<void*>(0x5A);
    YRWLockInit(&lock);
    EXPECT_EQ(nullptr, lock.ptr);
    YRWLockAcquireExclusive(&lock);
    EXPECT_NE(nullptr, lock.ptr);  // the fallback's record
    YRWLockReleaseExclusive(&lock);
    EXPECT_EQ(Y_TRUE, YRWLockTryAcquireExclusive(&lock));
    YRWLockReleaseExclusive(&lock);
    YRWLockAcquireShared(&lock);
    EXPECT_EQ(Y_TRUE, YRWLockTryAcquireShared(&lock));
    EXPECT_EQ(Y_FALSE, YRWLockTryAcquireExclusive(&lock));
    YRWLockReleaseShared(&lock);
    YRWLockReleaseShared(&lock);
    YRWLockDispose(&lock);
    EXPECT_EQ(nullptr, lock.ptr);
    EXPECT_EQ(0, TotalFakeCalls());
  }
  ytest::ExpectNoLastError();
}

TEST_F(RWLockTest, ChoosingAgainSwitchesBetweenSlimAndFallback) {
  for (int round = 0; round < 3; ++round) {
    ResetFakes(-1);
    Y_ASSERT_OK(ycore::RWLockInitStaticWith(FakeLookup));
    EXPECT_FALSE(ycore::RWLockUsesFallback());
    Y_ASSERT_OK(ycore::RWLockInitStaticWith(FindNothing));
    EXPECT_TRUE(ycore::RWLockUsesFallback());
    YRWLock lock;
    YRWLockInit(&lock);
    Holder writer(&lock, Mode::Exclusive);
    ASSERT_TRUE(Eventually([&] { return writer.Held(); }));
    EXPECT_FALSE(TryOnOtherThread(&lock, Mode::Shared));
    writer.Release();
    ASSERT_TRUE(Eventually([&] { return writer.Released(); }));
    YRWLockDispose(&lock);
  }
  EXPECT_EQ(0, TotalFakeCalls());
}

// Without its wait-record slot the fallback still keeps a writer out while a
// reader holds the lock.
TEST_F(RWLockTest, AFailureToCreateTheWaitSlotIsReportedAndTheFallbackStillWorks) {
  YResult result;
  {
    ytest::FailAllocation fail(1);
    result = ycore::RWLockInitStaticWith(FindNothing);
  }
  EXPECT_EQ(Y_E_OUT_OF_MEMORY, result);
  ytest::ExpectLastError(Y_E_OUT_OF_MEMORY, u"Out of memory", nullptr);
  EXPECT_TRUE(ycore::RWLockUsesFallback());  // the table stays chosen

  YRWLock lock;
  YRWLockInit(&lock);
  {
    Holder reader(&lock, Mode::Shared);
    ASSERT_TRUE(Eventually([&] { return reader.Held(); }));
    Holder writer(&lock, Mode::Exclusive);
    ASSERT_TRUE(Eventually([&] { return GateTaken(&lock); }));
    EXPECT_TRUE(Stays([&] { return !writer.Held(); }));
    reader.Release();
    EXPECT_TRUE(Eventually([&] { return writer.Held(); }));
    writer.Release();
    EXPECT_TRUE(Eventually([&] { return writer.Released(); }));
  }
  YRWLockDispose(&lock);
  Y_EXPECT_OK(YRWLockUninitStatic());
  ytest::ExpectNoLastError();
}

// ---- The fallback ---------------------------------------------------------

class RWLockFallbackTest : public RWLockTest {
 protected:
  void SetUp() override {
    Y_ASSERT_OK(ycore::RWLockInitStaticWith(FindNothing));
    ASSERT_TRUE(ycore::RWLockUsesFallback());
    YRWLockInit(&lock_);
  }
  void TearDown() override {
    YRWLockDispose(&lock_);
    EXPECT_EQ(nullptr, lock_.ptr);
    RWLockTest::TearDown();
  }

  YRWLock lock_{};
};

TEST_F(RWLockFallbackTest, TheWordStaysNullUntilFirstUseAndDisposeClearsIt) {
  EXPECT_EQ(nullptr, lock_.ptr);
  YRWLockDispose(&lock_);  // nothing to free yet
  EXPECT_EQ(nullptr, lock_.ptr);
  YRWLockAcquireShared(&lock_);
  void* record = lock_.ptr;
  EXPECT_NE(nullptr, record);
  YRWLockReleaseShared(&lock_);
  YRWLockAcquireExclusive(&lock_);
  EXPECT_EQ(record, lock_.ptr);  // one record for the lock's life
  YRWLockReleaseExclusive(&lock_);
  YRWLockDispose(&lock_);
  EXPECT_EQ(nullptr, lock_.ptr);
  YRWLockDispose(&lock_);
  EXPECT_EQ(nullptr, lock_.ptr);

  // A disposed lock can be initialised and used again.
  YRWLockInit(&lock_);
  EXPECT_EQ(Y_TRUE, YRWLockTryAcquireExclusive(&lock_));
  YRWLockReleaseExclusive(&lock_);
  ytest::ExpectNoLastError();
}

TEST_F(RWLockFallbackTest, SharedHoldersRunTogether) {
  YRWLockAcquireShared(&lock_);
  Holder other(&lock_, Mode::Shared);
  EXPECT_TRUE(Eventually([&] { return other.Held(); }));
  EXPECT_TRUE(TryOnOtherThread(&lock_, Mode::Shared));
  EXPECT_FALSE(TryOnOtherThread(&lock_, Mode::Exclusive));
  other.Release();
  ASSERT_TRUE(Eventually([&] { return other.Released(); }));
  YRWLockReleaseShared(&lock_);
  EXPECT_TRUE(TryOnOtherThread(&lock_, Mode::Exclusive));
}

TEST_F(RWLockFallbackTest, AnExclusiveHolderExcludesEveryOtherAcquirer) {
  YRWLockAcquireExclusive(&lock_);
  EXPECT_FALSE(TryOnOtherThread(&lock_, Mode::Shared));
  EXPECT_FALSE(TryOnOtherThread(&lock_, Mode::Exclusive));
  Holder writer(&lock_, Mode::Exclusive);
  Holder reader(&lock_, Mode::Shared);
  ASSERT_TRUE(Eventually([&] { return writer.Started() && reader.Started(); }));
  EXPECT_TRUE(Stays([&] { return !writer.Held() && !reader.Held(); }));
  YRWLockReleaseExclusive(&lock_);
  // Both get the lock in turn, whichever comes first.
  writer.Release();
  reader.Release();
  EXPECT_TRUE(Eventually([&] { return writer.Released() && reader.Released(); }));
}

// Three shared holders and a waiting exclusive acquirer: the writer gets the
// lock exactly when the third reader leaves, and a reader that arrives while
// the writer waits queues behind it.
TEST_F(RWLockFallbackTest, AWaitingWriterGetsInWhenTheLastReaderLeavesAndKeepsNewReadersOut) {
  Holder r1(&lock_, Mode::Shared);
  Holder r2(&lock_, Mode::Shared);
  Holder r3(&lock_, Mode::Shared);
  ASSERT_TRUE(Eventually([&] { return r1.Held() && r2.Held() && r3.Held(); }));

  Holder writer(&lock_, Mode::Exclusive);
  ASSERT_TRUE(Eventually([&] { return GateTaken(&lock_); }));  // the writer waits inside
  EXPECT_TRUE(Stays([&] { return !writer.Held(); }));

  Holder r4(&lock_, Mode::Shared);
  ASSERT_TRUE(Eventually([&] { return r4.Started(); }));

  r1.Release();
  ASSERT_TRUE(Eventually([&] { return r1.Released(); }));
  EXPECT_TRUE(Stays([&] { return !writer.Held() && !r4.Held(); }));

  r2.Release();
  ASSERT_TRUE(Eventually([&] { return r2.Released(); }));
  EXPECT_TRUE(Stays([&] { return !writer.Held() && !r4.Held(); }));

  r3.Release();
  EXPECT_TRUE(Eventually([&] { return writer.Held(); }));
  EXPECT_TRUE(Stays([&] { return !r4.Held(); }));  // the writer holds it now

  writer.Release();
  EXPECT_TRUE(Eventually([&] { return r4.Held(); }));
  r4.Release();
  EXPECT_TRUE(Eventually([&] { return r4.Released(); }));
  EXPECT_TRUE(TryOnOtherThread(&lock_, Mode::Exclusive));
}

TEST_F(RWLockFallbackTest, TryAcquireExclusiveWhileAReaderHoldsFailsAndLeavesTheLockUsable) {
  Holder reader(&lock_, Mode::Shared);
  ASSERT_TRUE(Eventually([&] { return reader.Held(); }));
  EXPECT_EQ(Y_FALSE, YRWLockTryAcquireExclusive(&lock_));
  EXPECT_EQ(Y_FALSE, YRWLockTryAcquireExclusive(&lock_));

  // Later shared acquirers still get in, at once.
  YRWLockAcquireShared(&lock_);
  EXPECT_EQ(Y_TRUE, YRWLockTryAcquireShared(&lock_));
  YRWLockReleaseShared(&lock_);
  YRWLockReleaseShared(&lock_);
  EXPECT_TRUE(TryOnOtherThread(&lock_, Mode::Shared));

  // A later exclusive acquirer waits for the reader and then gets in.
  Holder writer(&lock_, Mode::Exclusive);
  ASSERT_TRUE(Eventually([&] { return GateTaken(&lock_); }));
  EXPECT_TRUE(Stays([&] { return !writer.Held(); }));
  reader.Release();
  EXPECT_TRUE(Eventually([&] { return writer.Held(); }));
  writer.Release();
  ASSERT_TRUE(Eventually([&] { return writer.Released(); }));
  EXPECT_EQ(Y_TRUE, YRWLockTryAcquireExclusive(&lock_));
  YRWLockReleaseExclusive(&lock_);
  ytest::ExpectNoLastError();
}

TEST_F(RWLockFallbackTest, TryAcquireSharedWhileAnotherThreadHoldsExclusivelyFailsAtOnce) {
  Holder writer(&lock_, Mode::Exclusive);
  ASSERT_TRUE(Eventually([&] { return writer.Held(); }));
  // The try runs on a thread of its own so that a try that blocked would be
  // seen as one, not hang the test.
  std::atomic<int> result{-1};
  std::thread trier([&] {
    YBoolean got = YRWLockTryAcquireShared(&lock_);
    if (got) YRWLockReleaseShared(&lock_);
    result = got;
    YTlsRunDestructors();
  });
  EXPECT_TRUE(Eventually([&] { return result.load() != -1; }));
  EXPECT_TRUE(writer.Held() && !writer.Released());  // the try did not wait for the release
  writer.Release();
  trier.join();
  EXPECT_EQ(Y_FALSE, result.load());
  ASSERT_TRUE(Eventually([&] { return writer.Released(); }));
  EXPECT_EQ(Y_TRUE, YRWLockTryAcquireShared(&lock_));
  YRWLockReleaseShared(&lock_);
}

TEST_F(RWLockFallbackTest, TheExclusiveOwnersOwnTriesFail) {
  YRWLockAcquireExclusive(&lock_);
  EXPECT_EQ(Y_FALSE, YRWLockTryAcquireExclusive(&lock_));
  EXPECT_EQ(Y_FALSE, YRWLockTryAcquireShared(&lock_));
  EXPECT_FALSE(TryOnOtherThread(&lock_, Mode::Shared));  // still held exclusively
  YRWLockReleaseExclusive(&lock_);
  EXPECT_TRUE(TryOnOtherThread(&lock_, Mode::Shared));
  EXPECT_TRUE(TryOnOtherThread(&lock_, Mode::Exclusive));
}

// Outside the lock's contract: the owner acquiring exclusively again gets a
// nested hold that ends with its own release.
TEST_F(RWLockFallbackTest, ARepeatedExclusiveAcquisitionByTheOwnerNests) {
  YRWLockAcquireExclusive(&lock_);
  YRWLockAcquireExclusive(&lock_);
  YRWLockReleaseExclusive(&lock_);
  EXPECT_FALSE(TryOnOtherThread(&lock_, Mode::Shared));
  EXPECT_FALSE(TryOnOtherThread(&lock_, Mode::Exclusive));
  YRWLockReleaseExclusive(&lock_);
  EXPECT_TRUE(TryOnOtherThread(&lock_, Mode::Shared));
  EXPECT_TRUE(TryOnOtherThread(&lock_, Mode::Exclusive));
}

// Outside the contract as well: the owner asking for a shared hold gets one
// and then holds both; no writer gets in before both are released.
TEST_F(RWLockFallbackTest, ASharedAcquisitionByTheExclusiveOwnerAddsAReader) {
  YRWLockAcquireExclusive(&lock_);
  YRWLockAcquireShared(&lock_);
  EXPECT_FALSE(TryOnOtherThread(&lock_, Mode::Shared));
  YRWLockReleaseExclusive(&lock_);
  EXPECT_TRUE(TryOnOtherThread(&lock_, Mode::Shared));      // now only a reader holds it
  EXPECT_FALSE(TryOnOtherThread(&lock_, Mode::Exclusive));
  YRWLockReleaseShared(&lock_);
  EXPECT_TRUE(TryOnOtherThread(&lock_, Mode::Exclusive));
}

// The record cannot be allocated: a try gives false and leaves the word
// NULL, a blocking acquisition tries again until it gets the record; neither
// records an error.
TEST_F(RWLockFallbackTest, ARecordThatCannotBeAllocatedFailsATryAndDelaysABlockingAcquisition) {
  {
    ytest::FailAllocation fail(1);
    EXPECT_EQ(Y_FALSE, YRWLockTryAcquireShared(&lock_));
  }
  EXPECT_EQ(nullptr, lock_.ptr);
  {
    ytest::FailAllocation fail(1);
    EXPECT_EQ(Y_FALSE, YRWLockTryAcquireExclusive(&lock_));
  }
  EXPECT_EQ(nullptr, lock_.ptr);
  for (Mode mode : {Mode::Exclusive, Mode::Shared}) {
    SCOPED_TRACE(mode == Mode::Shared ? "shared" : "exclusive");
    {
      ytest::FailAllocation fail(1);
      Acquire(&lock_, mode);
      void* p = nullptr;
      Y_EXPECT_OK(YMemoryAllocate(8, &p));  // the lock's first try took the failure
      YMemoryFree(p);
    }
    EXPECT_NE(nullptr, lock_.ptr);
    EXPECT_FALSE(TryOnOtherThread(&lock_, Mode::Exclusive));
    Release(&lock_, mode);
    YRWLockDispose(&lock_);
  }
  YRWLockAcquireShared(&lock_);
  EXPECT_NE(nullptr, lock_.ptr);
  EXPECT_FALSE(TryOnOtherThread(&lock_, Mode::Exclusive));
  YRWLockReleaseShared(&lock_);
  ytest::ExpectNoLastError();
}

// The writer's wait record cannot be allocated: the writer still does not get
// in while the reader holds the lock, and gets in once it leaves.
TEST_F(RWLockFallbackTest, AWriterWithoutAWaitRecordStillWaitsForTheReaders) {
  Holder reader(&lock_, Mode::Shared);
  ASSERT_TRUE(Eventually([&] { return reader.Held(); }));
  {
    ytest::FailAllocation fail(1);
    Holder writer(&lock_, Mode::Exclusive);
    ASSERT_TRUE(Eventually([&] { return GateTaken(&lock_); }));
    EXPECT_TRUE(Stays([&] { return !writer.Held(); }));
    reader.Release();
    EXPECT_TRUE(Eventually([&] { return writer.Held(); }));
    writer.Release();
    ASSERT_TRUE(Eventually([&] { return writer.Released(); }));
    void* p = nullptr;
    Y_EXPECT_OK(YMemoryAllocate(8, &p));  // the writer's allocation took the failure
    YMemoryFree(p);
  }
  ytest::ExpectNoLastError();
}

// Several threads take the lock in every way at once; no reader ever sees a
// writer inside, no writer sees anyone else inside, and no write is lost.
TEST_F(RWLockFallbackTest, ManyThreadsNeverLetReadersAndWritersOverlap) {
  constexpr int kThreads = 6;
  constexpr int kIterations = 2000;
  std::atomic<int> readersInside{0};
  std::atomic<int> writersInside{0};
  std::atomic<bool> overlapped{false};
  std::atomic<long long> writes{0};
  long long counter = 0;  // guarded by the lock
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kIterations; ++i) {
        int kind = (i * 7 + t) % 5;
        bool exclusive = kind <= 1;
        bool got = true;
        if (kind == 0) {
          YRWLockAcquireExclusive(&lock_);
        } else if (kind == 1) {
          got = YRWLockTryAcquireExclusive(&lock_) == Y_TRUE;
        } else if (kind <= 3) {
          YRWLockAcquireShared(&lock_);
        } else {
          got = YRWLockTryAcquireShared(&lock_) == Y_TRUE;
        }
        if (!got) continue;
        if (exclusive) {
          if (writersInside.fetch_add(1) != 0 || readersInside.load() != 0) overlapped = true;
          ++counter;
          writes.fetch_add(1);
          writersInside.fetch_sub(1);
          YRWLockReleaseExclusive(&lock_);
        } else {
          readersInside.fetch_add(1);
          if (writersInside.load() != 0) overlapped = true;
          volatile long long seen = counter;
          (void)seen;
          readersInside.fetch_sub(1);
          YRWLockReleaseShared(&lock_);
        }
      }
      YTlsRunDestructors();
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_FALSE(overlapped.load());
  EXPECT_EQ(writes.load(), counter);
  EXPECT_GE(writes.load(), static_cast<long long>(kThreads) * kIterations / 5);  // every blocking acquire wrote
  EXPECT_EQ(Y_TRUE, YRWLockTryAcquireExclusive(&lock_));
  YRWLockReleaseExclusive(&lock_);
}

}  // namespace
