// What the handle functions do with a value that names no open handle of
// theirs: a handle closed already, and (where the platform layer makes the
// handles: every kind on POSIX, the sockets on Windows) a descriptor cast to
// a pointer, a pointer to memory that looks like a record, a handle of
// another kind, a device no longer registered.  Each is refused with the invalid-handle error (a socket
// function's WSAENOTSOCK) and nothing is read through it; the good handles
// beside them keep working.
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

std::u16string TempName() {
  char16_t directory[Y_PLATFORM_MAX_PATH + 1] = {};
  EXPECT_GT(YPlatformGetTempPathW(Y_PLATFORM_MAX_PATH + 1, directory), 0u);
  char16_t name[Y_PLATFORM_MAX_PATH + 1] = {};
  EXPECT_NE(YPlatformGetTempFileNameW(directory, u"yph", 0, name), 0u);
  return name;
}

// One handle function, called with a value: true when it failed.
struct Call {
  const char* name;
  uint32_t error;  // the last error it must leave
  std::function<bool(void*)> fails;
};

// The calls that take a file handle.
std::vector<Call> FileCalls() {
  static char buffer[8];
  static uint32_t done;
  static int64_t value;
  const uint32_t bad = Y_PLATFORM_ERROR_INVALID_HANDLE;
  return {
      {"GetFileType", bad, [](void* h) { return YPlatformGetFileType(h) == Y_PLATFORM_FILE_TYPE_UNKNOWN; }},
      {"ReadFile", bad, [](void* h) { return YPlatformReadFile(h, buffer, 1, &done) == 0; }},
      {"WriteFile", bad, [](void* h) { return YPlatformWriteFile(h, "x", 1, &done) == 0; }},
      {"SetFilePointer", bad,
       [](void* h) { return YPlatformSetFilePointer(h, 0, Y_PLATFORM_FILE_CURRENT, &value) == 0; }},
      {"GetFileSize", bad, [](void* h) { return YPlatformGetFileSize(h, &value) == 0; }},
      {"SetEndOfFile", bad, [](void* h) { return YPlatformSetEndOfFile(h) == 0; }},
      {"FlushFileBuffers", bad, [](void* h) { return YPlatformFlushFileBuffers(h) == 0; }},
      {"CloseHandle", bad, [](void* h) { return YPlatformCloseHandle(h) == 0; }},
  };
}

// The calls that take an event (and, on POSIX, a thread or a process).
std::vector<Call> OtherCalls() {
  const uint32_t bad = Y_PLATFORM_ERROR_INVALID_HANDLE;
  std::vector<Call> calls = {
      {"EventSet", bad, [](void* h) { return YPlatformEventSet(h) == 0; }},
      {"EventReset", bad, [](void* h) { return YPlatformEventReset(h) == 0; }},
      {"WaitForSingleObject", bad,
       [](void* h) { return YPlatformWaitForSingleObject(h, 0) == Y_PLATFORM_WAIT_FAILED; }},
  };
#if !defined(_WIN32)
  static char16_t name[Y_PLATFORM_MAX_PATH + 1];
  calls.push_back({"ThreadWait", bad, [](void* h) { return YPlatformThreadWait(h) == Y_PLATFORM_WAIT_FAILED; }});
  calls.push_back({"ThreadClose", bad, [](void* h) { return YPlatformThreadClose(h) == 0; }});
  calls.push_back({"GetModuleFileNameExW", bad, [](void* h) {
                     return YPlatformGetModuleFileNameExW(h, nullptr, name, Y_PLATFORM_MAX_PATH) == 0;
                   }});
#endif
  return calls;
}

void ExpectRefused(const std::vector<Call>& calls, void* h, const char* what) {
  for (const Call& call : calls) {
    SCOPED_TRACE(std::string(what) + ", " + call.name);
    YPlatformSetLastError(0);
    EXPECT_TRUE(call.fails(h));
    EXPECT_EQ(call.error, YPlatformGetLastError());
  }
}

std::vector<Call> AllCalls() {
  std::vector<Call> calls = FileCalls();
  for (Call& call : OtherCalls()) calls.push_back(call);
  return calls;
}

TEST(PlatformHandle, AClosedHandleIsRefusedByEveryHandleFunction) {
  std::u16string path = TempName();
  void* hFile = YPlatformCreateFileW(path.c_str(), Y_PLATFORM_GENERIC_READ | Y_PLATFORM_GENERIC_WRITE,
                                     Y_PLATFORM_FILE_SHARE_READ | Y_PLATFORM_FILE_SHARE_WRITE,
                                     Y_PLATFORM_CREATE_ALWAYS);
  ASSERT_NE(hFile, Y_PLATFORM_INVALID_HANDLE_VALUE);
  void* hEvent = YPlatformEventCreate(1, 0);
  ASSERT_NE(hEvent, nullptr);
  // Handles made right after each close, which could take what the closed
  // one left (Windows itself hands a freed value to the next handle, so this
  // is tried where the backend makes the values), with as many of the kind
  // closed just before it, so that the memory of a freed record is the next
  // one's wherever an allocator would hand it out again: the closed values
  // name none of them, and the refused calls, a close among them, leave them
  // working.
  constexpr int kOthers = 16;
  void* files[kOthers] = {};
  void* events[kOthers] = {};
  auto makeOthers = [&](void** handles, bool file) {
#if !defined(_WIN32)
    for (int i = 0; i < kOthers; ++i) {
      handles[i] = file ? YPlatformCreateFileW(path.c_str(), Y_PLATFORM_GENERIC_READ | Y_PLATFORM_GENERIC_WRITE,
                                               Y_PLATFORM_FILE_SHARE_READ | Y_PLATFORM_FILE_SHARE_WRITE,
                                               Y_PLATFORM_OPEN_EXISTING)
                        : YPlatformEventCreate(1, 0);
      ASSERT_NE(handles[i], file ? Y_PLATFORM_INVALID_HANDLE_VALUE : nullptr);
    }
#else
    (void)handles;
    (void)file;
#endif
  };
  auto closeOthers = [&](void** handles) {
    for (int i = 0; i < kOthers && handles[i] != nullptr; ++i) ASSERT_EQ(YPlatformCloseHandle(handles[i]), 1);
  };
  makeOthers(files, true);
  makeOthers(events, false);
  closeOthers(files);
  closeOthers(events);
  ASSERT_EQ(YPlatformCloseHandle(hFile), 1);
  makeOthers(files, true);
  ASSERT_EQ(YPlatformCloseHandle(hEvent), 1);
  makeOthers(events, false);
  ExpectRefused(AllCalls(), hFile, "a closed file");
  ExpectRefused(AllCalls(), hEvent, "a closed event");
  uint32_t done = 0;
  int64_t size = -1;
  for (int i = 0; i < kOthers && files[i] != nullptr; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(YPlatformWriteFile(files[i], "x", 1, &done), 1);
    EXPECT_EQ(YPlatformGetFileSize(files[i], &size), 1);
    EXPECT_EQ(YPlatformEventSet(events[i]), 1);
    EXPECT_EQ(YPlatformWaitForSingleObject(events[i], 0), Y_PLATFORM_WAIT_OBJECT_0);
    EXPECT_EQ(YPlatformCloseHandle(events[i]), 1);
    EXPECT_EQ(YPlatformCloseHandle(files[i]), 1);
  }
  EXPECT_EQ(YPlatformDeleteFileW(path.c_str()), 1);
}

// A record of the right layout at an address the backend never handed out:
// a kind tag as the file records carry ("FILE") and a descriptor.
struct Forged {
  uint32_t kind;
  int fd;
  uint32_t access;
  uint32_t share;
};

#if !defined(_WIN32)
// On Windows any value may name a kernel object of the process, and a file
// handle is a waitable object, so the values and kinds below are tried where
// the backend makes the handles.

TEST(PlatformHandle, GoodHandlesKeepWorkingBesideRefusedOnes) {
  std::u16string path = TempName();
  void* hFile = YPlatformCreateFileW(path.c_str(), Y_PLATFORM_GENERIC_READ | Y_PLATFORM_GENERIC_WRITE, 0,
                                     Y_PLATFORM_CREATE_ALWAYS);
  ASSERT_NE(hFile, Y_PLATFORM_INVALID_HANDLE_VALUE);
  void* hEvent = YPlatformEventCreate(1, 0);
  ASSERT_NE(hEvent, nullptr);
  // A file handle is no event, thread or process; an event is no file.
  ExpectRefused(OtherCalls(), hFile, "a file");
  std::vector<Call> fileCalls = FileCalls();
  fileCalls.pop_back();  // CloseHandle closes an event
  ExpectRefused(fileCalls, hEvent, "an event");
  uint32_t done = 0;
  EXPECT_EQ(YPlatformWriteFile(hFile, "abc", 3, &done), 1);
  EXPECT_EQ(done, 3u);
  int64_t size = 0;
  EXPECT_EQ(YPlatformGetFileSize(hFile, &size), 1);
  EXPECT_EQ(size, 3);
  EXPECT_EQ(YPlatformEventSet(hEvent), 1);
  EXPECT_EQ(YPlatformWaitForSingleObject(hEvent, 0), Y_PLATFORM_WAIT_OBJECT_0);
  EXPECT_EQ(YPlatformCloseHandle(hEvent), 1);
  EXPECT_EQ(YPlatformCloseHandle(hFile), 1);
  EXPECT_EQ(YPlatformDeleteFileW(path.c_str()), 1);
}


TEST(PlatformHandle, ValuesThatAreNoHandleOfTheBackendAreRefused) {
  std::u16string path = TempName();
  void* hFile = YPlatformCreateFileW(path.c_str(), Y_PLATFORM_GENERIC_READ | Y_PLATFORM_GENERIC_WRITE, 0,
                                     Y_PLATFORM_CREATE_ALWAYS);
  ASSERT_NE(hFile, Y_PLATFORM_INVALID_HANDLE_VALUE);
  Forged forged = {0x46494C45u, 1, Y_PLATFORM_GENERIC_READ | Y_PLATFORM_GENERIC_WRITE, 0};
  uint32_t zero = 0;
  std::vector<unsigned char> heap(64, 0xAB);
  struct Value {
    const char* what;
    void* h;
  };
  const Value values[] = {
      {"descriptor 1", reinterpret_cast<void*>(static_cast<intptr_t>(1))},
      {"descriptor 3", reinterpret_cast<void*>(static_cast<intptr_t>(3))},
      {"a forged file record", &forged},
      {"a zero word", &zero},
      {"heap bytes", heap.data()},
      {"inside a file record", static_cast<char*>(hFile) + 4},
  };
  for (const Value& v : values) ExpectRefused(AllCalls(), v.h, v.what);
  // The forged record's descriptor was never written to.
  int64_t size = -1;
  EXPECT_EQ(YPlatformGetFileSize(hFile, &size), 1);
  EXPECT_EQ(size, 0);
  EXPECT_EQ(YPlatformCloseHandle(hFile), 1);
  EXPECT_EQ(YPlatformDeleteFileW(path.c_str()), 1);
}

TEST(PlatformHandle, LibraryFunctionsNeverReadThroughAnUnknownValue) {
  Forged forged = {0x4C494252u, 0, 0, 0};  // a "LIBR" tag
  for (void* h : {reinterpret_cast<void*>(static_cast<intptr_t>(3)), static_cast<void*>(&forged)}) {
    YPlatformSetLastError(0);
    EXPECT_EQ(YPlatformGetProcAddress(h, "GetProcessId"), nullptr);
    EXPECT_EQ(YPlatformGetLastError(), Y_PLATFORM_ERROR_MOD_NOT_FOUND);
    YPlatformSetLastError(0);
    EXPECT_EQ(YPlatformFreeLibrary(h), 0);
    EXPECT_EQ(YPlatformGetLastError(), Y_PLATFORM_ERROR_INVALID_HANDLE);
  }
}

// A device that completes every request at once with no bytes.
void StartAndComplete(void*, void* pRequest, uint32_t, const void*, uint32_t, void*, uint32_t) {
  YPlatformDeviceComplete(pRequest, 0, 0);
}

TEST(PlatformHandle, DeviceFunctionsRefuseWhatIsNoRegisteredDevice) {
  const YPlatformDeviceOps ops = {StartAndComplete, nullptr};
  int model = 0;
  void* hDevice = YPlatformDeviceRegister(&ops, &model);
  ASSERT_NE(hDevice, nullptr);
  uint32_t returned = 7;
  EXPECT_EQ(YPlatformDeviceIoControl(hDevice, 1, nullptr, 0, nullptr, 0, &returned, nullptr), 1);
  EXPECT_EQ(returned, 0u);
  void* hGone = YPlatformDeviceRegister(&ops, &model);
  ASSERT_NE(hGone, nullptr);
  YPlatformDeviceUnregister(hGone);
  Forged forged = {0, 0, 0, 0};
  for (void* h : {reinterpret_cast<void*>(static_cast<intptr_t>(3)), static_cast<void*>(&forged), hGone}) {
    SCOPED_TRACE(h);
    YPlatformSetLastError(0);
    EXPECT_EQ(YPlatformDeviceIoControl(h, 1, nullptr, 0, nullptr, 0, &returned, nullptr), 0);
    EXPECT_EQ(YPlatformGetLastError(), Y_PLATFORM_ERROR_INVALID_HANDLE);
    YPlatformSetLastError(0);
    EXPECT_EQ(YPlatformCancelIoEx(h, nullptr), 0);
    EXPECT_EQ(YPlatformGetLastError(), Y_PLATFORM_ERROR_INVALID_HANDLE);
    YPlatformDeviceUnregister(h);  // nothing to unregister: no effect
  }
  // The good device has nothing to cancel.
  YPlatformSetLastError(0);
  EXPECT_EQ(YPlatformCancelIoEx(hDevice, nullptr), 0);
  EXPECT_EQ(YPlatformGetLastError(), Y_PLATFORM_ERROR_NOT_FOUND);
  YPlatformDeviceUnregister(hDevice);
}

// Many records at once, closed in another order than they were made: the
// registry grows and shrinks and still knows exactly the open ones.
TEST(PlatformHandle, ManyHandlesMadeAndClosedInAnyOrder) {
  std::vector<void*> events;
  for (int i = 0; i < 1000; ++i) {
    events.push_back(YPlatformEventCreate(0, 0));
    ASSERT_NE(events.back(), nullptr);
  }
  std::vector<void*> closed;
  for (size_t i = 0; i < events.size(); i += 3) {
    ASSERT_EQ(YPlatformCloseHandle(events[i]), 1);
    closed.push_back(events[i]);
  }
  for (size_t i = 0; i < events.size(); ++i) {
    if (i % 3 == 0) continue;
    ASSERT_EQ(YPlatformEventSet(events[i]), 1) << i;
  }
  for (void* h : closed) {
    YPlatformSetLastError(0);
    ASSERT_EQ(YPlatformEventSet(h), 0);
    ASSERT_EQ(YPlatformGetLastError(), Y_PLATFORM_ERROR_INVALID_HANDLE);
  }
  for (size_t i = events.size(); i-- > 0;) {
    if (i % 3 != 0) {
      ASSERT_EQ(YPlatformCloseHandle(events[i]), 1) << i;
    }
  }
}

// Threads making, using and closing handles at once; then two threads
// closing each of a set of handles, with no handle made meanwhile that could
// take a freed address: exactly one close of each succeeds.
TEST(PlatformHandle, ConcurrentUseAndDoubleClose) {
  constexpr int kThreads = 4;
  constexpr int kRounds = 500;
  std::atomic<int> wrongs{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < kRounds; ++i) {
        void* h = YPlatformEventCreate(1, 0);
        if (h == nullptr || YPlatformEventSet(h) != 1 || YPlatformWaitForSingleObject(h, 0) != 0 ||
            YPlatformCloseHandle(h) != 1) {
          ++wrongs;
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrongs.load(), 0);

  std::vector<void*> events;
  for (int i = 0; i < 200; ++i) {
    events.push_back(YPlatformEventCreate(1, 0));
    ASSERT_NE(events.back(), nullptr);
  }
  std::atomic<int> succeeded{0};
  std::atomic<bool> go{false};
  auto closeAll = [&] {
    while (!go.load()) std::this_thread::yield();
    for (void* h : events) succeeded += YPlatformCloseHandle(h);
  };
  std::thread first(closeAll);
  std::thread second(closeAll);
  go = true;
  first.join();
  second.join();
  EXPECT_EQ(succeeded.load(), static_cast<int>(events.size()));
}

#endif

constexpr uint32_t kWsaNotSocket = 10038u;

// The socket library started for a test's length (Windows refuses socket
// calls before).
struct SocketLibrary {
  SocketLibrary() { EXPECT_EQ(YPlatformSocketStartup(), 0u); }
  ~SocketLibrary() { EXPECT_EQ(YPlatformSocketCleanup(), 1); }
  SocketLibrary(const SocketLibrary&) = delete;
  SocketLibrary& operator=(const SocketLibrary&) = delete;
};

TEST(PlatformHandle, SocketFunctionsRefuseWhatIsNoSocket) {
  SocketLibrary library;
  void* hEvent = YPlatformEventCreate(1, 0);
  ASSERT_NE(hEvent, nullptr);
  void* hSocket = YPlatformSocketCreate(Y_PLATFORM_AF_INET, 1, 0);  // SOCK_STREAM
  ASSERT_NE(hSocket, nullptr);
  ASSERT_EQ(YPlatformSocketClose(hSocket), 1);
  Forged forged = {0x534F434Bu, 1, 0, 0};  // a "SOCK" tag and descriptor 1
  for (void* h : {reinterpret_cast<void*>(static_cast<intptr_t>(3)), static_cast<void*>(&forged), hEvent, hSocket}) {
    SCOPED_TRACE(h);
    uint32_t sent = 0;
    YPlatformSetLastError(0);
    EXPECT_EQ(YPlatformSocketSend(h, "x", 1, 0, &sent), 0);
    EXPECT_EQ(YPlatformGetLastError(), kWsaNotSocket);
    YPlatformSetLastError(0);
    EXPECT_EQ(YPlatformSocketListen(h, 1), 0);
    EXPECT_EQ(YPlatformGetLastError(), kWsaNotSocket);
    YPlatformSetLastError(0);
    EXPECT_EQ(YPlatformSocketClose(h), 0);
    EXPECT_EQ(YPlatformGetLastError(), kWsaNotSocket);
  }
  EXPECT_EQ(YPlatformCloseHandle(hEvent), 1);
}

// A handle of one kind: made, used through its value, closed.
struct Kind {
  const char* name;
  std::function<void*()> make;
  std::function<bool(void*)> works;  // a call that succeeds on an open handle
  std::function<bool(void*)> close;
};

// The kinds whose values the platform layer makes: every kind on POSIX, the
// sockets on Windows (whose other handles are the kernel's, and the kernel
// hands a freed value to the next handle).
std::vector<Kind> Kinds(const std::u16string& path) {
  auto socketWorks = [](void* h) {
    int32_t type = 0;
    uint32_t size = sizeof type;
    return YPlatformSocketGetOption(h, Y_PLATFORM_SOL_SOCKET, Y_PLATFORM_SO_TYPE, &type, &size) == 1;
  };
  std::vector<Kind> kinds = {
      {"socket", [] { return YPlatformSocketCreate(Y_PLATFORM_AF_INET, 1, 0); }, socketWorks,
       [](void* h) { return YPlatformSocketClose(h) == 1; }},
  };
#if !defined(_WIN32)
  auto openFile = [path] {
    void* h = YPlatformCreateFileW(path.c_str(), Y_PLATFORM_GENERIC_READ | Y_PLATFORM_GENERIC_WRITE,
                                   Y_PLATFORM_FILE_SHARE_READ | Y_PLATFORM_FILE_SHARE_WRITE, Y_PLATFORM_OPEN_ALWAYS);
    return h == Y_PLATFORM_INVALID_HANDLE_VALUE ? nullptr : h;
  };
  kinds.insert(kinds.end(), {
      {"event", [] { return YPlatformEventCreate(0, 0); }, [](void* h) { return YPlatformEventSet(h) == 1; },
       [](void* h) { return YPlatformCloseHandle(h) == 1; }},
      {"file", openFile,
       [](void* h) {
         int64_t size = 0;
         return YPlatformGetFileSize(h, &size) == 1;
       },
       [](void* h) { return YPlatformCloseHandle(h) == 1; }},
      {"process", [] { return YPlatformOpenProcess(YPlatformGetCurrentProcessId()); },
       [](void* h) {
         char16_t name[Y_PLATFORM_MAX_PATH + 1];
         return YPlatformGetModuleFileNameExW(h, nullptr, name, Y_PLATFORM_MAX_PATH) > 0;
       },
       [](void* h) { return YPlatformCloseHandle(h) == 1; }},
      {"thread",
       [] {
         void* h = nullptr;
         return YPlatformDuplicateCurrentThread(&h) == 1 ? h : nullptr;
       },
       // A record of a thread not started here answers its wait at once.
       [](void* h) { return YPlatformThreadWait(h) == Y_PLATFORM_WAIT_FAILED &&
                            YPlatformGetLastError() == Y_PLATFORM_ERROR_NOT_SUPPORTED; },
       [](void* h) { return YPlatformThreadClose(h) == 1; }},
  });
#else
  (void)path;
#endif
  return kinds;
}

// Close a handle and make another of its kind, a thousand times: the closed
// value is never the new one's, no call accepts it, and its close (a second
// close of the old handle) leaves the new handle open.
TEST(PlatformHandle, AClosedValueNamesNoLaterHandle) {
  SocketLibrary library;
  constexpr int kRounds = 1000;
  std::u16string path = TempName();
  for (const Kind& kind : Kinds(path)) {
    SCOPED_TRACE(kind.name);
    int sameValue = 0;
    int staleAccepted = 0;
    int newLost = 0;
    for (int round = 0; round < kRounds; ++round) {
      void* hOld = kind.make();
      ASSERT_NE(hOld, nullptr);
      ASSERT_TRUE(kind.close(hOld));
      void* hNew = kind.make();
      ASSERT_NE(hNew, nullptr);
      sameValue += hNew == hOld;
      staleAccepted += kind.works(hOld);
      staleAccepted += kind.close(hOld);
      if (kind.works(hNew)) {
        ASSERT_TRUE(kind.close(hNew));
      } else {
        ++newLost;  // closed through the old value
      }
    }
    EXPECT_EQ(sameValue, 0) << "of " << kRounds;
    EXPECT_EQ(staleAccepted, 0) << "of " << 2 * kRounds;
    EXPECT_EQ(newLost, 0) << "of " << kRounds;
  }
  EXPECT_EQ(YPlatformDeleteFileW(path.c_str()), 1);
}

// ---- Calls on handles that other threads close ---------------------------------------

// The threads and counts of a test in which calls race closes: users call
// through the values until the closers end, and a closer whose close
// succeeded remakes the handle.
class CloseRace {
 public:
  bool Done() const { return done_.load(); }
  void Check(bool ok) {
    if (!ok) ++wrongs_;
  }
  // A closer's rounds: each closes the value of a slot (seed, seed + 3, ...
  // round the slots) and, when this close succeeded, remakes the handle
  // (remake(round, slot, closed value)); else the last error must be the
  // refusal (another closer got there first).
  void CloseSlots(int seed, int rounds, int slots, const std::function<void*(int)>& valueOf,
                  const std::function<bool(void*)>& close, uint32_t refusal,
                  const std::function<bool(int, int, void*)>& remake) {
    for (int i = 0; i < rounds; ++i) {
      int slot = (seed + i * 3) % slots;
      void* h = valueOf(slot);
      if (!close(h)) {
        Check(YPlatformGetLastError() == refusal);
        continue;
      }
      ++closes_;
      Check(remake(i, slot, h));
      ++makes_;
    }
  }
  // Three threads of each user and two of each closer, each given its number
  // as its seed; then no call went wrong, and each close made a handle again.
  void Run(const std::vector<std::function<void(int)>>& users, const std::vector<std::function<void(int)>>& closers) {
    std::vector<std::thread> userThreads;
    for (const auto& user : users)
      for (int t = 0; t < 3; ++t) userThreads.emplace_back(user, t);
    std::vector<std::thread> closerThreads;
    for (const auto& closer : closers)
      for (int t = 0; t < 2; ++t) closerThreads.emplace_back(closer, t);
    for (std::thread& thread : closerThreads) thread.join();
    done_ = true;
    for (std::thread& thread : userThreads) thread.join();
    EXPECT_EQ(wrongs_.load(), 0);
    EXPECT_EQ(closes_.load(), makes_.load());
    EXPECT_GT(closes_.load(), 0);
  }

 private:
  std::atomic<bool> done_{false};
  std::atomic<int> wrongs_{0};
  std::atomic<int> closes_{0};
  std::atomic<int> makes_{0};
};

#if !defined(_WIN32)
// A call on a value another thread closes: it succeeds (the call held the
// handle) or is refused as a closed handle, never anything else.
bool SucceededOrRefused(bool succeeded, uint32_t refusal = Y_PLATFORM_ERROR_INVALID_HANDLE) {
  return succeeded || YPlatformGetLastError() == refusal;
}

// The marker byte a file of the stress test holds: files made one after
// the other have different ones.
char Marker(int id) { return static_cast<char>('A' + id % 50); }

// Threads that set, wait on and reset events, and that write, seek, read and
// size files, through values that two other threads close and remake all the
// time.  Every call succeeds or is refused as a closed handle; a write that
// succeeds lands in the file its value was made for (each file holds only its
// own marker byte); of two threads closing one value one succeeds; and every
// handle made is closed exactly once.
TEST(PlatformHandleThreads, CallsHoldTheirHandleWhileOthersCloseAndRemakeIt) {
  constexpr int kSlots = 8;
  constexpr int kEventRemakes = 20000;  // per closing thread
  constexpr int kFileRemakes = 1000;
  std::atomic<void*> events[kSlots];
  for (auto& slot : events) slot = YPlatformEventCreate(0, 0);

  // The open files: a value and the number of the file it was made for.
  struct FileSlot {
    void* h;
    int id;
  };
  std::mutex fileLock;
  FileSlot files[kSlots];
  std::vector<std::u16string> paths;  // by file number
  auto makeFile = [&](int slot) {
    std::u16string path = TempName();
    void* h = YPlatformCreateFileW(path.c_str(), Y_PLATFORM_GENERIC_READ | Y_PLATFORM_GENERIC_WRITE,
                                   Y_PLATFORM_FILE_SHARE_READ | Y_PLATFORM_FILE_SHARE_WRITE,
                                   Y_PLATFORM_CREATE_ALWAYS);
    std::lock_guard<std::mutex> lock(fileLock);
    files[slot] = {h, static_cast<int>(paths.size())};
    paths.push_back(path);
    return h != Y_PLATFORM_INVALID_HANDLE_VALUE;
  };
  for (int i = 0; i < kSlots; ++i) ASSERT_TRUE(makeFile(i));

  CloseRace race;
  auto eventUser = [&](int seed) {
    for (unsigned i = static_cast<unsigned>(seed); !race.Done(); ++i) {
      void* h = events[i % kSlots].load();
      race.Check(SucceededOrRefused(YPlatformEventSet(h) == 1));
      uint32_t wait = YPlatformWaitForSingleObject(h, i % 16 == 0 ? 1 : 0);
      race.Check(wait == Y_PLATFORM_WAIT_OBJECT_0 || wait == Y_PLATFORM_WAIT_TIMEOUT ||
            (wait == Y_PLATFORM_WAIT_FAILED && SucceededOrRefused(false)));
      race.Check(SucceededOrRefused(YPlatformEventReset(h) == 1));
    }
  };
  auto fileUser = [&](int seed) {
    char buffer[4];
    for (unsigned i = static_cast<unsigned>(seed); !race.Done(); ++i) {
      FileSlot file;
      {
        std::lock_guard<std::mutex> lock(fileLock);
        file = files[i % kSlots];
      }
      char marker = Marker(file.id);
      uint32_t count = 0;
      int64_t position = 0;
      race.Check(SucceededOrRefused(YPlatformWriteFile(file.h, &marker, 1, &count) == 1));
      race.Check(SucceededOrRefused(
          YPlatformSetFilePointer(file.h, 0, i % 4 == 0 ? Y_PLATFORM_FILE_BEGIN : Y_PLATFORM_FILE_CURRENT,
                                  &position) == 1));
      race.Check(SucceededOrRefused(YPlatformReadFile(file.h, buffer, sizeof buffer, &count) == 1));
      race.Check(SucceededOrRefused(YPlatformGetFileSize(file.h, &position) == 1));
    }
  };
  // Closes a slot's value and, when this thread's close was the one that
  // succeeded, remakes it.
  auto closeHandle = [](void* h) { return YPlatformCloseHandle(h) == 1; };
  auto eventCloser = [&](int seed) {
    race.CloseSlots(
        seed, kEventRemakes, kSlots, [&](int slot) { return events[slot].load(); }, closeHandle,
        Y_PLATFORM_ERROR_INVALID_HANDLE, [&](int round, int slot, void* h) {
          void* hNew = YPlatformEventCreate(round % 2, 0);
          void* expected = h;
          return hNew != nullptr && events[slot].compare_exchange_strong(expected, hNew);
        });
  };
  auto fileCloser = [&](int seed) {
    race.CloseSlots(
        seed, kFileRemakes, kSlots,
        [&](int slot) {
          std::lock_guard<std::mutex> lock(fileLock);
          return files[slot].h;
        },
        closeHandle, Y_PLATFORM_ERROR_INVALID_HANDLE, [&](int, int slot, void*) { return makeFile(slot); });
  };
  race.Run({eventUser, fileUser}, {eventCloser, fileCloser});

  // The handles left are open, and each of them closes once.
  for (int i = 0; i < kSlots; ++i) {
    EXPECT_EQ(YPlatformCloseHandle(events[i].load()), 1) << i;
    EXPECT_EQ(YPlatformCloseHandle(files[i].h), 1) << i;
  }
  for (size_t id = 0; id < paths.size(); ++id) {
    SCOPED_TRACE(id);
    void* h = YPlatformCreateFileW(paths[id].c_str(), Y_PLATFORM_GENERIC_READ, 0, Y_PLATFORM_OPEN_EXISTING);
    ASSERT_NE(h, Y_PLATFORM_INVALID_HANDLE_VALUE);
    std::string bytes;
    char buffer[256];
    uint32_t count = 0;
    while (YPlatformReadFile(h, buffer, sizeof buffer, &count) == 1 && count > 0) bytes.append(buffer, count);
    EXPECT_EQ(bytes, std::string(bytes.size(), Marker(static_cast<int>(id))));
    EXPECT_EQ(YPlatformCloseHandle(h), 1);
    EXPECT_EQ(YPlatformDeleteFileW(paths[id].c_str()), 1);
  }
}

// A close of an event ends the waits on it that are in progress, timed or
// not, with WAIT_FAILED and the invalid-handle error: no other thread can
// set it any longer.  (Windows leaves this undefined, and a wait there may
// never return.)  A wait that began on a value closed already is refused the
// same way.
TEST(PlatformHandleThreads, ClosingAnEventEndsTheWaitsOnIt) {
  for (int manualReset = 0; manualReset < 2; ++manualReset) {
    SCOPED_TRACE(manualReset);
    void* hEvent = YPlatformEventCreate(manualReset, 0);
    ASSERT_NE(hEvent, nullptr);
    std::atomic<int> started{0};
    std::atomic<int> failedAsClosed{0};
    std::vector<std::thread> waiters;
    for (uint32_t timeout : {Y_PLATFORM_INFINITE, Y_PLATFORM_INFINITE, 600000u}) {
      waiters.emplace_back([&, timeout] {
        ++started;
        if (YPlatformWaitForSingleObject(hEvent, timeout) == Y_PLATFORM_WAIT_FAILED &&
            YPlatformGetLastError() == Y_PLATFORM_ERROR_INVALID_HANDLE) {
          ++failedAsClosed;
        }
      });
    }
    while (started.load() < 3) std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // most likely waiting by now
    EXPECT_EQ(YPlatformCloseHandle(hEvent), 1);
    for (std::thread& thread : waiters) thread.join();
    EXPECT_EQ(failedAsClosed.load(), 3);
  }
}

#endif

// A close of a socket wakes the calls blocked on it (an accept on a
// listening socket, a receive on a connected one), which fail with WSAEINTR,
// as on Windows; one that came after the close is refused as no socket.  The
// socket's peer sees it closed.
TEST(PlatformHandleThreads, ClosingASocketWakesTheCallsBlockedOnIt) {
  SocketLibrary library;
  constexpr uint32_t kWsaInterrupted = 10004u;
  auto listener = [] {
    void* h = YPlatformSocketCreate(Y_PLATFORM_AF_INET, 1, 0);
    unsigned char address[Y_PLATFORM_SOCKET_ADDRESS_SIZE] = {};
    uint32_t length = 0;
    EXPECT_EQ(YPlatformSocketAnyAddress(Y_PLATFORM_AF_INET, 0, address, &length), 1);
    EXPECT_EQ(YPlatformSocketBind(h, address, length), 1);
    EXPECT_EQ(YPlatformSocketListen(h, 4), 1);
    return h;
  };
  void* hListening = listener();
  void* hIdle = listener();  // no one connects to it
  // A connected pair over the loopback address.
  unsigned char address[Y_PLATFORM_SOCKET_ADDRESS_SIZE] = {};
  uint32_t length = 0;
  ASSERT_EQ(YPlatformSocketGetLocalAddress(hListening, address, &length), 1);
  const unsigned char loopback[4] = {127, 0, 0, 1};
  std::memcpy(address + 4, loopback, sizeof loopback);  // the IPv4 record's address field
  void* hClient = YPlatformSocketCreate(Y_PLATFORM_AF_INET, 1, 0);
  ASSERT_EQ(YPlatformSocketConnect(hClient, address, length), 1);
  void* hServer = YPlatformSocketAccept(hListening);
  ASSERT_NE(hServer, nullptr);

  std::atomic<int> started{0};
  uint32_t acceptError = 0;
  uint32_t receiveError = 0;
  std::thread accepting([&] {
    ++started;
    if (YPlatformSocketAccept(hIdle) == nullptr) acceptError = YPlatformGetLastError();
  });
  std::thread receiving([&] {
    ++started;
    char byte = 0;
    uint32_t received = 7;
    if (YPlatformSocketReceive(hServer, &byte, 1, 0, &received) == 0) receiveError = YPlatformGetLastError();
    EXPECT_EQ(received, 0u);
  });
  while (started.load() < 2) std::this_thread::yield();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));  // most likely blocked by now
  EXPECT_EQ(YPlatformSocketClose(hIdle), 1);
  EXPECT_EQ(YPlatformSocketClose(hServer), 1);
  accepting.join();
  receiving.join();
  EXPECT_TRUE(acceptError == kWsaInterrupted || acceptError == kWsaNotSocket) << acceptError;
  EXPECT_TRUE(receiveError == kWsaInterrupted || receiveError == kWsaNotSocket) << receiveError;
  // The client reads the end of the stream.
  char byte = 0;
  uint32_t received = 7;
  EXPECT_EQ(YPlatformSocketReceive(hClient, &byte, 1, 0, &received), 1);
  EXPECT_EQ(received, 0u);
  EXPECT_EQ(YPlatformSocketClose(hClient), 1);
  EXPECT_EQ(YPlatformSocketClose(hListening), 1);
}

// Threads that read the local address and the type of sockets, each bound to
// a port of its own, through values that two other threads close and remake
// all the time.  Every call succeeds or is refused as no socket; an address
// read through a value is that of the socket the value was made for; of two
// threads closing one value one succeeds; and every socket made is closed
// exactly once.
TEST(PlatformHandleThreads, SocketCallsHoldTheirSocketWhileOthersCloseAndRemakeIt) {
  SocketLibrary library;
  constexpr int kSlots = 4;
  constexpr int kRemakes = 2000;  // per closing thread
  constexpr int32_t kDatagram = 2;  // SOCK_DGRAM
  auto portOf = [](const unsigned char* address) {
    return static_cast<uint16_t>(address[2] << 8 | address[3]);  // the IPv4 record's port, high byte first
  };
  // The open sockets: a value and the port its socket was bound to.
  struct SocketSlot {
    void* h;
    uint16_t port;
  };
  std::mutex slotLock;
  SocketSlot sockets[kSlots];
  auto makeSocket = [&](int slot) {
    void* h = YPlatformSocketCreate(Y_PLATFORM_AF_INET, kDatagram, 0);
    unsigned char address[Y_PLATFORM_SOCKET_ADDRESS_SIZE] = {};
    uint32_t length = 0;
    bool made = h != nullptr && YPlatformSocketAnyAddress(Y_PLATFORM_AF_INET, 0, address, &length) == 1 &&
                YPlatformSocketBind(h, address, length) == 1 &&
                YPlatformSocketGetLocalAddress(h, address, &length) == 1;
    std::lock_guard<std::mutex> lock(slotLock);
    sockets[slot] = {h, portOf(address)};
    return made;
  };
  for (int i = 0; i < kSlots; ++i) ASSERT_TRUE(makeSocket(i));

  CloseRace race;
  auto user = [&](int seed) {
    for (unsigned i = static_cast<unsigned>(seed); !race.Done(); ++i) {
      SocketSlot entry;
      {
        std::lock_guard<std::mutex> lock(slotLock);
        entry = sockets[i % kSlots];
      }
      unsigned char address[Y_PLATFORM_SOCKET_ADDRESS_SIZE] = {};
      uint32_t length = 0;
      if (YPlatformSocketGetLocalAddress(entry.h, address, &length) == 1) {
        race.Check(portOf(address) == entry.port);
      } else {
        race.Check(YPlatformGetLastError() == kWsaNotSocket);
      }
      int32_t type = 0;
      uint32_t size = sizeof type;
      if (YPlatformSocketGetOption(entry.h, Y_PLATFORM_SOL_SOCKET, Y_PLATFORM_SO_TYPE, &type, &size) == 1) {
        race.Check(type == kDatagram);
      } else {
        race.Check(YPlatformGetLastError() == kWsaNotSocket);
      }
    }
  };
  auto closer = [&](int seed) {
    race.CloseSlots(
        seed, kRemakes, kSlots,
        [&](int slot) {
          std::lock_guard<std::mutex> lock(slotLock);
          return sockets[slot].h;
        },
        [](void* h) { return YPlatformSocketClose(h) == 1; }, kWsaNotSocket,
        [&](int, int slot, void*) { return makeSocket(slot); });
  };
  race.Run({user}, {closer});
  for (int i = 0; i < kSlots; ++i) EXPECT_EQ(YPlatformSocketClose(sockets[i].h), 1) << i;
}

}  // namespace
