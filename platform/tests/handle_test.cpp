// What the handle functions do with a value that names no open handle of
// theirs: a handle closed already, and (on POSIX, where the backend makes
// the handles) a descriptor cast to a pointer, a pointer to memory that
// looks like a record, a handle of another kind, a device no longer
// registered.  Each is refused with the invalid-handle error (a socket
// function's WSAENOTSOCK) and nothing is read through it; the good handles
// beside them keep working.
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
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
  void* hFile = YPlatformCreateFileW(path.c_str(), Y_PLATFORM_GENERIC_READ | Y_PLATFORM_GENERIC_WRITE, 0,
                                     Y_PLATFORM_CREATE_ALWAYS);
  ASSERT_NE(hFile, Y_PLATFORM_INVALID_HANDLE_VALUE);
  void* hEvent = YPlatformEventCreate(1, 0);
  ASSERT_NE(hEvent, nullptr);
  ASSERT_EQ(YPlatformCloseHandle(hFile), 1);
  ASSERT_EQ(YPlatformCloseHandle(hEvent), 1);
  ExpectRefused(AllCalls(), hFile, "a closed file");
  ExpectRefused(AllCalls(), hEvent, "a closed event");
  EXPECT_EQ(YPlatformDeleteFileW(path.c_str()), 1);
}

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


// A record of the right layout at an address the backend never handed out:
// a kind tag as the file records carry ("FILE") and a descriptor.
struct Forged {
  uint32_t kind;
  int fd;
  uint32_t access;
  uint32_t share;
};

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

constexpr uint32_t kWsaNotSocket = 10038u;

TEST(PlatformHandle, SocketFunctionsRefuseWhatIsNoSocket) {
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

}  // namespace
