// Critical sections: initialisation and dispose on caller memory, recursion
// for the owner, exclusion of other threads, and the start-up hooks.
#include "core/runtime/tests/test_support.h"
#include "testing/shared.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

namespace {

using ytest::Eventually;
using ytest::Stays;

// Compares the raw bytes of the whole record, so anything a dispose leaves behind in any field
// shows up.
bool AllZero(const YCriticalSection& cs) {
  static const YCriticalSection kZero{};
  return std::memcmp(&cs, &kZero, sizeof cs) == 0;
}

// Needs a second thread because the section is recursive: a try on the calling thread would
// succeed for an owner and say nothing about exclusion. The helper leaves what it entered before
// the join, so the probe does not change who holds the section.
bool TryEnterOnOtherThread(YCriticalSection* cs) {
  YBoolean entered = Y_FALSE;
  std::thread([&] {
    entered = YCriticalSectionTryEnter(cs);
    if (entered) YCriticalSectionLeave(cs);
  }).join();
  // A nonzero value other than Y_TRUE would read as "not entered" in the return below, so it is
  // reported here.
  EXPECT_TRUE(entered == Y_TRUE || entered == Y_FALSE);
  return entered == Y_TRUE;
}

TEST(CriticalSection, RecordIsFortyEightBytesOfCallerMemory) {
  EXPECT_EQ(48u, sizeof(YCriticalSection));
  EXPECT_EQ(8u, alignof(YCriticalSection));
}

TEST(CriticalSection, StaticHooksDoNothingAndSucceed) {
  Y_EXPECT_OK(YCriticalSectionInitStatic());
  Y_EXPECT_OK(YCriticalSectionUninitStatic());
  Y_EXPECT_OK(YCriticalSectionInitStatic());
  Y_EXPECT_OK(YCriticalSectionUninitStatic());
  ytest::ExpectNoLastError();
}

TEST(CriticalSection, DisposeZeroesTheRecordAndASecondDisposeDoesNothing) {
  YCriticalSection cs{};
  YCriticalSectionInit(&cs);
  // Without this check the zero test after dispose would pass even if init had written nothing.
  EXPECT_FALSE(AllZero(cs));
  YCriticalSectionDispose(&cs);
  EXPECT_TRUE(AllZero(cs));
  YCriticalSectionDispose(&cs);
  EXPECT_TRUE(AllZero(cs));
  // The record can be initialised again and works.
  YCriticalSectionInit(&cs);
  EXPECT_EQ(Y_TRUE, YCriticalSectionTryEnter(&cs));
  YCriticalSectionLeave(&cs);
  YCriticalSectionDispose(&cs);
  EXPECT_TRUE(AllZero(cs));
}

TEST(CriticalSection, DisposeOfAnAllZeroRecordLeavesItAlone) {
  YCriticalSection cs{};
  YCriticalSectionDispose(&cs);
  EXPECT_TRUE(AllZero(cs));
}

TEST(CriticalSection, RecursiveForTheOwnerAndClosedToOthersUntilFullyLeft) {
  YCriticalSection cs{};
  YCriticalSectionInit(&cs);
  YCriticalSectionEnter(&cs);
  YCriticalSectionEnter(&cs);
  EXPECT_EQ(Y_TRUE, YCriticalSectionTryEnter(&cs));  // the owner enters again at once
  EXPECT_FALSE(TryEnterOnOtherThread(&cs));
  // Three entries stand here, two by Enter and one by TryEnter. These two leaves bring the count
  // down to one, so other threads stay shut out until the third.
  YCriticalSectionLeave(&cs);
  YCriticalSectionLeave(&cs);
  EXPECT_FALSE(TryEnterOnOtherThread(&cs));  // entered once more
  YCriticalSectionLeave(&cs);
  EXPECT_TRUE(TryEnterOnOtherThread(&cs));
  YCriticalSectionDispose(&cs);
}

TEST(CriticalSection, EnterWaitsUntilTheOwnerLeaves) {
  YCriticalSection cs{};
  YCriticalSectionInit(&cs);
  YCriticalSectionEnter(&cs);
  std::atomic<bool> aboutToEnter{false};
  std::atomic<bool> entered{false};
  std::atomic<bool> mayLeave{false};
  std::thread other([&] {
    aboutToEnter = true;
    YCriticalSectionEnter(&cs);
    entered = true;
    while (!mayLeave) std::this_thread::yield();
    YCriticalSectionLeave(&cs);
  });
  // Waiting for the flag keeps the next check from passing merely because the thread has not
  // started yet.
  ASSERT_TRUE(Eventually([&] { return aboutToEnter.load(); }));
  EXPECT_TRUE(Stays([&] { return !entered.load(); }));
  YCriticalSectionLeave(&cs);
  EXPECT_TRUE(Eventually([&] { return entered.load(); }));
  EXPECT_EQ(Y_FALSE, YCriticalSectionTryEnter(&cs));  // now the other thread owns it
  // Until this is set the other thread stays inside, which makes the refused try above certain
  // rather than a matter of timing.
  mayLeave = true;
  other.join();
  EXPECT_EQ(Y_TRUE, YCriticalSectionTryEnter(&cs));
  YCriticalSectionLeave(&cs);
  YCriticalSectionDispose(&cs);
}

TEST(CriticalSection, ExcludesConcurrentHolders) {
  YCriticalSection cs{};
  YCriticalSectionInit(&cs);
  constexpr int kThreads = 4;
  constexpr int kIterations = 5000;
  std::atomic<int> inside{0};
  std::atomic<bool> overlapped{false};
  long long counter = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kIterations; ++i) {
        // A third of the entries try first, staggered by thread: thread 0 at i = 0, 3, 6, thread 1
        // at i = 2, 5, 8. A refused try falls back to Enter, so each iteration holds the section
        // once.
        bool viaTry = (i + t) % 3 == 0;
        if (viaTry) {
          if (!YCriticalSectionTryEnter(&cs)) YCriticalSectionEnter(&cs);
        } else {
          YCriticalSectionEnter(&cs);
        }
        // fetch_add returns the count before the addition, so nonzero means another holder was
        // already inside.
        if (inside.fetch_add(1) != 0) overlapped = true;
        // Deliberately not atomic: only the section guards it, and a lost update would leave the
        // total below 4 * 5000 = 20000.
        ++counter;
        inside.fetch_sub(1);
        YCriticalSectionLeave(&cs);
      }
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_FALSE(overlapped.load());
  EXPECT_EQ(static_cast<long long>(kThreads) * kIterations, counter);
  YCriticalSectionDispose(&cs);
}

}  // namespace
