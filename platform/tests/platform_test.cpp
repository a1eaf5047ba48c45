// The platform layer, against whichever backend is built (POSIX or Win32):
// errno translation, the thread's last error, events, critical sections,
// thread-local indexes, the system library, thread ids, the local heaps and
// large blocks.
#include "platform/platform.h"

#include <gtest/gtest.h>

#if defined(_WIN32)
#include <windows.h>
#endif

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// Polls until pred holds, for up to about ten seconds.
template <typename Pred>
bool Eventually(Pred pred) {
  for (int i = 0; i < 10000; ++i) {
    if (pred()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return pred();
}

// Polls pred for a while and tells whether it held every time: evidence that
// a thread stays blocked.
template <typename Pred>
bool Stays(Pred pred) {
  for (int i = 0; i < 50; ++i) {
    if (!pred()) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return pred();
}

TEST(PlatformError, ErrnoBecomesWindowsNumbers) {
  struct Case {
    int errnum;
    int parentMissing;
    uint32_t expected;
  };
  const Case cases[] = {
      {0, 0, 0},        {ENOENT, 0, 2},  {ENOENT, 1, 3},  {ENOTDIR, 0, 3},   {EACCES, 0, 5},
      {EPERM, 0, 5},    {EISDIR, 0, 5},  {EROFS, 0, 5},   {EBUSY, 0, 32},    {EEXIST, 0, 80},
      {ENOSPC, 0, 112}, {EMFILE, 0, 4},  {ENAMETOOLONG, 0, 206}, {EBADF, 0, 6}, {ENOMEM, 0, 8},
      {EINVAL, 0, 87},  {ECONNREFUSED, 0, 10061}, {ETIMEDOUT, 0, 10060},
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, YPlatformErrorFromErrno(c.errnum, c.parentMissing)) << c.errnum;
}

// Starting and joining a thread are system calls that may change the calling
// thread's last error on Windows, so the main thread sets and reads its own
// value while the other thread runs, and both only spin on atomics between.
TEST(PlatformError, LastErrorIsPerThread) {
  std::atomic<int> step{0};
  uint32_t seen = 1;
  uint32_t seenAfterSet = 0;
  std::thread other([&] {
    while (step.load() != 1) {
    }
    seen = YPlatformGetLastError();
    YPlatformSetLastError(87);
    seenAfterSet = YPlatformGetLastError();
    step.store(2);
  });
  YPlatformSetLastError(5);
  step.store(1);
  while (step.load() != 2) {
  }
  uint32_t mine = YPlatformGetLastError();
  other.join();
  EXPECT_NE(5u, seen);
  EXPECT_EQ(87u, seenAfterSet);
  EXPECT_EQ(5u, mine);
}

// ---- Events ---------------------------------------------------------------

TEST(PlatformEvent, AutoResetReleasesOneWaitPerSet) {
  void* h = YPlatformEventCreate(0, 1);
  ASSERT_NE(nullptr, h);
  EXPECT_EQ(Y_PLATFORM_WAIT_OBJECT_0, YPlatformWaitForSingleObject(h, 0));  // created signalled
  EXPECT_EQ(Y_PLATFORM_WAIT_TIMEOUT, YPlatformWaitForSingleObject(h, 0));   // the wait reset it
  EXPECT_EQ(1, YPlatformEventSet(h));
  EXPECT_EQ(1, YPlatformEventSet(h));  // setting a signalled event adds nothing
  EXPECT_EQ(Y_PLATFORM_WAIT_OBJECT_0, YPlatformWaitForSingleObject(h, 0));
  EXPECT_EQ(Y_PLATFORM_WAIT_TIMEOUT, YPlatformWaitForSingleObject(h, 0));
  EXPECT_EQ(1, YPlatformEventSet(h));
  EXPECT_EQ(1, YPlatformEventReset(h));
  EXPECT_EQ(Y_PLATFORM_WAIT_TIMEOUT, YPlatformWaitForSingleObject(h, 0));
  EXPECT_EQ(1, YPlatformCloseHandle(h));
}

TEST(PlatformEvent, ManualResetStaysSignalledUntilReset) {
  void* h = YPlatformEventCreate(1, 0);
  ASSERT_NE(nullptr, h);
  EXPECT_EQ(Y_PLATFORM_WAIT_TIMEOUT, YPlatformWaitForSingleObject(h, 0));
  EXPECT_EQ(1, YPlatformEventSet(h));
  EXPECT_EQ(Y_PLATFORM_WAIT_OBJECT_0, YPlatformWaitForSingleObject(h, 0));
  EXPECT_EQ(Y_PLATFORM_WAIT_OBJECT_0, YPlatformWaitForSingleObject(h, 0));
  EXPECT_EQ(Y_PLATFORM_WAIT_OBJECT_0, YPlatformWaitForSingleObject(h, Y_PLATFORM_INFINITE));
  EXPECT_EQ(1, YPlatformEventReset(h));
  EXPECT_EQ(Y_PLATFORM_WAIT_TIMEOUT, YPlatformWaitForSingleObject(h, 0));
  EXPECT_EQ(1, YPlatformCloseHandle(h));

  void* initiallySet = YPlatformEventCreate(1, 1);
  ASSERT_NE(nullptr, initiallySet);
  EXPECT_EQ(Y_PLATFORM_WAIT_OBJECT_0, YPlatformWaitForSingleObject(initiallySet, 0));
  EXPECT_EQ(1, YPlatformCloseHandle(initiallySet));
}

TEST(PlatformEvent, ShortTimeoutExpiresOnlyWhenNotSignalled) {
  void* h = YPlatformEventCreate(0, 0);
  ASSERT_NE(nullptr, h);
  EXPECT_EQ(Y_PLATFORM_WAIT_TIMEOUT, YPlatformWaitForSingleObject(h, 15));
  EXPECT_EQ(Y_PLATFORM_WAIT_TIMEOUT, YPlatformWaitForSingleObject(h, 1001));  // crosses a second boundary
  EXPECT_EQ(1, YPlatformEventSet(h));
  EXPECT_EQ(Y_PLATFORM_WAIT_OBJECT_0, YPlatformWaitForSingleObject(h, 15));
  EXPECT_EQ(Y_PLATFORM_WAIT_TIMEOUT, YPlatformWaitForSingleObject(h, 15));
  EXPECT_EQ(1, YPlatformCloseHandle(h));
}

TEST(PlatformEvent, SetWakesAnInfiniteWaiter) {
  void* h = YPlatformEventCreate(0, 0);
  ASSERT_NE(nullptr, h);
  std::atomic<bool> waiting{false};
  std::atomic<uint32_t> result{12345};
  std::thread waiter([&] {
    waiting = true;
    result = YPlatformWaitForSingleObject(h, Y_PLATFORM_INFINITE);
  });
  ASSERT_TRUE(Eventually([&] { return waiting.load(); }));
  EXPECT_TRUE(Stays([&] { return result.load() == 12345u; }));
  EXPECT_EQ(1, YPlatformEventSet(h));
  waiter.join();
  EXPECT_EQ(Y_PLATFORM_WAIT_OBJECT_0, result.load());
  EXPECT_EQ(Y_PLATFORM_WAIT_TIMEOUT, YPlatformWaitForSingleObject(h, 0));  // the waiter took the signal
  EXPECT_EQ(1, YPlatformCloseHandle(h));
}

// One Set of an auto-reset event releases one waiter; of a manual-reset
// event, all of them.
TEST(PlatformEvent, SetReleasesOneAutoResetWaiterOrAllManualResetWaiters) {
  for (int manualReset = 0; manualReset <= 1; ++manualReset) {
    SCOPED_TRACE(manualReset);
    void* h = YPlatformEventCreate(manualReset, 0);
    ASSERT_NE(nullptr, h);
    constexpr int kWaiters = 3;
    std::atomic<int> started{0};
    std::atomic<int> woken{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < kWaiters; ++i) {
      waiters.emplace_back([&] {
        ++started;
        if (YPlatformWaitForSingleObject(h, Y_PLATFORM_INFINITE) == Y_PLATFORM_WAIT_OBJECT_0) ++woken;
      });
    }
    ASSERT_TRUE(Eventually([&] { return started.load() == kWaiters; }));
    EXPECT_TRUE(Stays([&] { return woken.load() == 0; }));
    EXPECT_EQ(1, YPlatformEventSet(h));
    if (manualReset) {
      EXPECT_TRUE(Eventually([&] { return woken.load() == kWaiters; }));
    } else {
      for (int n = 1; n <= kWaiters; ++n) {
        EXPECT_TRUE(Eventually([&] { return woken.load() == n; }));
        EXPECT_TRUE(Stays([&] { return woken.load() == n; }));
        if (n < kWaiters) {
          EXPECT_EQ(1, YPlatformEventSet(h));
        }
      }
    }
    for (std::thread& t : waiters) t.join();
    EXPECT_EQ(kWaiters, woken.load());
    EXPECT_EQ(1, YPlatformCloseHandle(h));
  }
}

// INVALID_HANDLE_VALUE is refused on Windows too, where the kernel would take
// it for the current process.
TEST(PlatformEvent, NonEventHandlesFailWithInvalidHandle) {
  void* hLibrary = YPlatformLoadLibraryW(u"KERNEL32.DLL");
  ASSERT_NE(nullptr, hLibrary);
  std::vector<void*> handles = {nullptr, reinterpret_cast<void*>(-1), hLibrary};
#if !defined(_WIN32)
  // A record of another kind.  On Windows any value may name a kernel object,
  // so only values that cannot are tried there.
  struct NotAnEvent {
    uint32_t kind;
  } other = {0x12345678u};
  handles.push_back(&other);
#endif
  for (void* h : handles) {
    SCOPED_TRACE(h);
    YPlatformSetLastError(0);
    EXPECT_EQ(Y_PLATFORM_WAIT_FAILED, YPlatformWaitForSingleObject(h, 0));
    EXPECT_EQ(Y_PLATFORM_ERROR_INVALID_HANDLE, YPlatformGetLastError());
    YPlatformSetLastError(0);
    EXPECT_EQ(0, YPlatformEventSet(h));
    EXPECT_EQ(Y_PLATFORM_ERROR_INVALID_HANDLE, YPlatformGetLastError());
    YPlatformSetLastError(0);
    EXPECT_EQ(0, YPlatformEventReset(h));
    EXPECT_EQ(Y_PLATFORM_ERROR_INVALID_HANDLE, YPlatformGetLastError());
    YPlatformSetLastError(0);
    EXPECT_EQ(0, YPlatformCloseHandle(h));
    EXPECT_EQ(Y_PLATFORM_ERROR_INVALID_HANDLE, YPlatformGetLastError());
  }
  EXPECT_EQ(1, YPlatformFreeLibrary(hLibrary));
}

// ---- Critical sections ----------------------------------------------------

struct alignas(8) SectionStorage {
  unsigned char bytes[Y_PLATFORM_CRITICAL_SECTION_SIZE];
};

bool AllZero(const SectionStorage& s) {
  for (unsigned char b : s.bytes)
    if (b != 0) return false;
  return true;
}

bool TryEnterOnOtherThread(void* pSection) {
  bool entered = false;
  std::thread([&] {
    entered = YPlatformCriticalSectionTryEnter(pSection) != 0;
    if (entered) YPlatformCriticalSectionLeave(pSection);
  }).join();
  return entered;
}

TEST(PlatformCriticalSection, InitialisedSectionIsNeverAllZero) {
  SectionStorage s{};
  ASSERT_TRUE(AllZero(s));
  YPlatformCriticalSectionInit(&s);
  EXPECT_FALSE(AllZero(s));
  YPlatformCriticalSectionDelete(&s);
}

TEST(PlatformCriticalSection, RecursiveForTheOwnerAndExclusiveForOthers) {
  SectionStorage s{};
  YPlatformCriticalSectionInit(&s);
  YPlatformCriticalSectionEnter(&s);
  YPlatformCriticalSectionEnter(&s);
  EXPECT_EQ(1, YPlatformCriticalSectionTryEnter(&s));  // the owner enters again
  EXPECT_FALSE(TryEnterOnOtherThread(&s));
  YPlatformCriticalSectionLeave(&s);
  YPlatformCriticalSectionLeave(&s);
  EXPECT_FALSE(TryEnterOnOtherThread(&s));  // still entered once
  YPlatformCriticalSectionLeave(&s);
  EXPECT_TRUE(TryEnterOnOtherThread(&s));
  YPlatformCriticalSectionDelete(&s);
}

TEST(PlatformCriticalSection, EnterWaitsUntilTheOwnerLeaves) {
  SectionStorage s{};
  YPlatformCriticalSectionInit(&s);
  YPlatformCriticalSectionEnter(&s);
  std::atomic<bool> aboutToEnter{false};
  std::atomic<bool> entered{false};
  std::thread other([&] {
    aboutToEnter = true;
    YPlatformCriticalSectionEnter(&s);
    entered = true;
    YPlatformCriticalSectionLeave(&s);
  });
  ASSERT_TRUE(Eventually([&] { return aboutToEnter.load(); }));
  EXPECT_TRUE(Stays([&] { return !entered.load(); }));
  YPlatformCriticalSectionLeave(&s);
  other.join();
  EXPECT_TRUE(entered.load());
  YPlatformCriticalSectionDelete(&s);
}

// ---- Thread-local indexes -------------------------------------------------

TEST(PlatformTls, ValuesArePerThreadAndGetClearsTheLastError) {
  uint32_t index = YPlatformTlsAlloc();
  ASSERT_NE(Y_PLATFORM_TLS_OUT_OF_INDEXES, index);
  int mine = 1;
  int theirs = 2;
  YPlatformSetLastError(5);
  EXPECT_EQ(nullptr, YPlatformTlsGetValue(index));
  EXPECT_EQ(0u, YPlatformGetLastError());  // empty, not failed
  ASSERT_EQ(1, YPlatformTlsSetValue(index, &mine));
  EXPECT_EQ(&mine, YPlatformTlsGetValue(index));
  void* seenFirst = &mine;
  void* seenAfterSet = nullptr;
  std::thread([&] {
    seenFirst = YPlatformTlsGetValue(index);
    YPlatformTlsSetValue(index, &theirs);
    seenAfterSet = YPlatformTlsGetValue(index);
  }).join();
  EXPECT_EQ(nullptr, seenFirst);
  EXPECT_EQ(&theirs, seenAfterSet);
  EXPECT_EQ(&mine, YPlatformTlsGetValue(index));
  EXPECT_EQ(1, YPlatformTlsSetValue(index, nullptr));
  EXPECT_EQ(nullptr, YPlatformTlsGetValue(index));
  EXPECT_EQ(1, YPlatformTlsFree(index));
}

TEST(PlatformTls, IndexesAreDistinct) {
  uint32_t first = YPlatformTlsAlloc();
  uint32_t second = YPlatformTlsAlloc();
  ASSERT_NE(Y_PLATFORM_TLS_OUT_OF_INDEXES, first);
  ASSERT_NE(Y_PLATFORM_TLS_OUT_OF_INDEXES, second);
  EXPECT_NE(first, second);
  int a = 1;
  int b = 2;
  YPlatformTlsSetValue(first, &a);
  YPlatformTlsSetValue(second, &b);
  EXPECT_EQ(&a, YPlatformTlsGetValue(first));
  EXPECT_EQ(&b, YPlatformTlsGetValue(second));
  EXPECT_EQ(1, YPlatformTlsFree(first));
  EXPECT_EQ(1, YPlatformTlsFree(second));
}

TEST(PlatformTls, AnIndexNeverAllocatedFailsWithInvalidParameter) {
  const uint32_t bad = Y_PLATFORM_TLS_OUT_OF_INDEXES;
  YPlatformSetLastError(0);
  EXPECT_EQ(nullptr, YPlatformTlsGetValue(bad));
  EXPECT_EQ(Y_PLATFORM_ERROR_INVALID_PARAMETER, YPlatformGetLastError());
  YPlatformSetLastError(0);
  int value = 0;
  EXPECT_EQ(0, YPlatformTlsSetValue(bad, &value));
  EXPECT_EQ(Y_PLATFORM_ERROR_INVALID_PARAMETER, YPlatformGetLastError());
  YPlatformSetLastError(0);
  EXPECT_EQ(0, YPlatformTlsFree(bad));
  EXPECT_EQ(Y_PLATFORM_ERROR_INVALID_PARAMETER, YPlatformGetLastError());
}

// ---- System library and threads -------------------------------------------

// The slim reader-writer lock's procedures, which the lock looks up by name.
const char* const kSlimProcNames[] = {
    "InitializeSRWLock",          "AcquireSRWLockExclusive", "TryAcquireSRWLockExclusive", "ReleaseSRWLockExclusive",
    "AcquireSRWLockShared",       "TryAcquireSRWLockShared", "ReleaseSRWLockShared",
};

// Windows' KERNEL32 exports the slim lock; the POSIX stand-in exports nothing.
TEST(PlatformLibrary, SystemLibraryLoadsInAnyCase) {
  for (const char16_t* name : {u"KERNEL32.DLL", u"kernel32.dll", u"Kernel32.Dll"}) {
    void* h = YPlatformLoadLibraryW(name);
    ASSERT_NE(nullptr, h);
    for (const char* proc : kSlimProcNames) {
      SCOPED_TRACE(proc);
#if defined(_WIN32)
      EXPECT_NE(nullptr, YPlatformGetProcAddress(h, proc));
#else
      YPlatformSetLastError(0);
      EXPECT_EQ(nullptr, YPlatformGetProcAddress(h, proc));
      EXPECT_EQ(Y_PLATFORM_ERROR_PROC_NOT_FOUND, YPlatformGetLastError());
#endif
    }
    YPlatformSetLastError(0);
    EXPECT_EQ(nullptr, YPlatformGetProcAddress(h, "NoSuchProcedure"));
    EXPECT_EQ(Y_PLATFORM_ERROR_PROC_NOT_FOUND, YPlatformGetLastError());
    EXPECT_EQ(1, YPlatformFreeLibrary(h));
  }
}

TEST(PlatformLibrary, OtherNamesAndBadHandlesFail) {
  std::vector<const char16_t*> names = {u"KERNEL32.DLLX", u"other.dll", u""};
#if !defined(_WIN32)
  names.push_back(u"KERNEL32");  // Windows adds the missing ".DLL"
#endif
  for (const char16_t* name : names) {
    YPlatformSetLastError(0);
    EXPECT_EQ(nullptr, YPlatformLoadLibraryW(name));
    EXPECT_EQ(Y_PLATFORM_ERROR_MOD_NOT_FOUND, YPlatformGetLastError());
  }
  YPlatformSetLastError(0);
  EXPECT_EQ(nullptr, YPlatformLoadLibraryW(nullptr));
  EXPECT_EQ(Y_PLATFORM_ERROR_INVALID_PARAMETER, YPlatformGetLastError());
  YPlatformSetLastError(0);
  EXPECT_EQ(nullptr, YPlatformGetProcAddress(nullptr, "InitializeSRWLock"));
  EXPECT_EQ(Y_PLATFORM_ERROR_INVALID_HANDLE, YPlatformGetLastError());
  void* hSystem = YPlatformLoadLibraryW(u"KERNEL32.DLL");
  ASSERT_NE(nullptr, hSystem);
  YPlatformSetLastError(0);
  EXPECT_EQ(nullptr, YPlatformGetProcAddress(hSystem, nullptr));
  EXPECT_EQ(Y_PLATFORM_ERROR_INVALID_HANDLE, YPlatformGetLastError());
  EXPECT_EQ(1, YPlatformFreeLibrary(hSystem));
  YPlatformSetLastError(0);
  EXPECT_EQ(0, YPlatformFreeLibrary(nullptr));
  EXPECT_EQ(Y_PLATFORM_ERROR_INVALID_HANDLE, YPlatformGetLastError());
}

TEST(PlatformThread, ThreadIdsDifferBetweenThreads) {
  uint32_t mine = YPlatformGetCurrentThreadId();
  EXPECT_EQ(mine, YPlatformGetCurrentThreadId());
  uint32_t theirs = mine;
  std::thread([&] {
    YPlatformSleep(0);
    YPlatformSleep(1);
    theirs = YPlatformGetCurrentThreadId();
  }).join();
  EXPECT_NE(mine, theirs);
}

// A thread's exit runs after its procedure returns: here a thread-local
// destructor that takes a while.  A wait must return only after the exit
// (a caller unloads the module the thread ran in right after the wait), for
// each of several waiters; a thread whose handle is closed first still runs
// to its end.
std::atomic<int> gThreadExits{0};

struct SlowExit {
  bool armed = false;
  ~SlowExit() {
    if (!armed) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    gThreadExits.fetch_add(1);
  }
};

thread_local SlowExit tSlowExit;

uint32_t ArmSlowExit(void* pRan) {
  tSlowExit.armed = true;
  static_cast<std::atomic<int>*>(pRan)->fetch_add(1);
  return 0;
}

TEST(PlatformThread, AWaitReturnsOnlyOnceTheThreadHasExited) {
  std::atomic<int> ran{0};
  gThreadExits = 0;
  void* hThread = YPlatformThreadCreate(ArmSlowExit, &ran);
  ASSERT_NE(nullptr, hThread);
  std::atomic<int> sawExited{0};
  std::vector<std::thread> waiters;
  for (int i = 0; i < 3; ++i)
    waiters.emplace_back([&] {
      if (YPlatformThreadWait(hThread) == Y_PLATFORM_WAIT_OBJECT_0 && gThreadExits.load() == 1) sawExited.fetch_add(1);
    });
  for (std::thread& w : waiters) w.join();
  EXPECT_EQ(3, sawExited.load()) << "a waiter returned before the thread's exit had run";
  EXPECT_EQ(Y_PLATFORM_WAIT_OBJECT_0, YPlatformThreadWait(hThread)) << "a later wait returns at once";
  EXPECT_EQ(1, YPlatformThreadClose(hThread));

  void* hClosedEarly = YPlatformThreadCreate(ArmSlowExit, &ran);
  ASSERT_NE(nullptr, hClosedEarly);
  EXPECT_EQ(1, YPlatformThreadClose(hClosedEarly));
  EXPECT_TRUE(Eventually([] { return gThreadExits.load() == 2; }));
  EXPECT_EQ(2, ran.load());
}

// ---- Local and global heaps -------------------------------------------------

// A block of the local or global heap is freed, and NULL is the result of a
// successful free.  On POSIX both are the C heap, so LeakSanitizer tells a
// block that was not freed; on Windows the blocks come from LocalAlloc and
// GlobalAlloc.
TEST(PlatformHeap, LocalAndGlobalFreeReleaseTheirBlocks) {
#if defined(_WIN32)
  void* local = LocalAlloc(LMEM_FIXED, 32);
  void* global = GlobalAlloc(GMEM_FIXED, 32);
#else
  void* local = std::malloc(32);
  void* global = std::malloc(32);
#endif
  ASSERT_NE(nullptr, local);
  ASSERT_NE(nullptr, global);
  EXPECT_EQ(nullptr, YPlatformLocalFree(local));
  EXPECT_EQ(nullptr, YPlatformGlobalFree(global));
  EXPECT_EQ(nullptr, YPlatformLocalFree(nullptr));
  EXPECT_EQ(nullptr, YPlatformGlobalFree(nullptr));
}

// A large block holds every byte asked for, on Linux from a 2 MiB boundary,
// and goes back with free(); a size no block can have is refused.
TEST(PlatformHeap, LargeBlocksAreWholeAndFreedByTheCHeap) {
  for (size_t size : {size_t{1}, (size_t{2} << 20) + 1, size_t{33} << 20}) {
    SCOPED_TRACE(size);
    unsigned char* p = static_cast<unsigned char*>(YPlatformAllocateLarge(size));
    ASSERT_NE(nullptr, p);
#if defined(__linux__)
    EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(p) % (uintptr_t{2} << 20));
#endif
    std::memset(p, 0x5A, size);
    EXPECT_EQ(0x5A, p[0]);
    EXPECT_EQ(0x5A, p[size - 1]);
    std::free(p);
  }
  EXPECT_EQ(nullptr, YPlatformAllocateLarge(SIZE_MAX - 16));
}

}  // namespace

#if !defined(_WIN32)
// The temporary directory comes from an absolute $TMPDIR, else /tmp, always
// with its trailing separator; a buffer too small gets the size it needs.
TEST(PlatformTempFile, DirectoryFromTmpdirOrTmp) {
  const char* saved = std::getenv("TMPDIR");
  std::string savedValue = saved != nullptr ? saved : "";
  const struct { const char* tmpdir; const char16_t* expected; } cases[] = {
      {"/var/x", u"/var/x/"}, {"/var/x/", u"/var/x/"}, {"relative", u"/tmp/"}, {"", u"/tmp/"}, {nullptr, u"/tmp/"},
  };
  for (const auto& c : cases) {
    if (c.tmpdir != nullptr) {
      setenv("TMPDIR", c.tmpdir, 1);
    } else {
      unsetenv("TMPDIR");
    }
    char16_t buffer[261] = {};
    uint32_t length = YPlatformGetTempPathW(261, buffer);
    EXPECT_EQ(std::u16string(buffer, length), c.expected) << (c.tmpdir ? c.tmpdir : "<unset>");
    EXPECT_EQ(YPlatformGetTempPathW(2, buffer), length + 1) << "the size it needs, NUL included";
  }
  if (saved != nullptr) {
    setenv("TMPDIR", savedValue.c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
}

TEST(PlatformTempFile, NamesFromAUniqueNumberAreNotCreated) {
  char16_t buffer[Y_PLATFORM_MAX_PATH + 1] = {};
  EXPECT_EQ(YPlatformGetTempFileNameW(u"/nonexistent-dir", u"ytmp", 0x2AF, buffer), 0x2AFu);
  EXPECT_EQ(std::u16string(buffer), u"/nonexistent-dir/ytm2AF.tmp");
}

TEST(PlatformTempFile, BadNamesAndMissingDirectoriesFail) {
  char16_t buffer[Y_PLATFORM_MAX_PATH + 1] = {};
  const char16_t loneSurrogate[] = {u'/', 0xD800, u'x', 0};
  EXPECT_EQ(YPlatformGetTempFileNameW(loneSurrogate, u"ytmp", 0, buffer), 0u);
  EXPECT_EQ(YPlatformGetLastError(), 123u);
  EXPECT_EQ(YPlatformGetTempFileNameW(u"/nonexistent-dir-of-tests", u"ytmp", 0, buffer), 0u);
  EXPECT_EQ(YPlatformGetLastError(), Y_PLATFORM_ERROR_PATH_NOT_FOUND);
  std::u16string longDirectory(u"/");
  longDirectory.append(Y_PLATFORM_MAX_PATH, u'd');
  EXPECT_EQ(YPlatformGetTempFileNameW(longDirectory.c_str(), u"ytmp", 0, buffer), 0u);
  EXPECT_EQ(YPlatformGetLastError(), Y_PLATFORM_ERROR_FILENAME_EXCED_RANGE);
}
#endif
