// Tests of the core's start and stop.  The program starts no core of its own:
// a shut-down core never starts again in a process, so every scenario runs in
// a child process of its own and reports through its exit code.
#include "core/types.h"
#include "core/module_kit.h"
#include "core/text.h"
#include "core/values.h"
#include "core/runtime/runtime_private.h"
#include "core/types/types_private.h"
#include "platform/platform.h"
#include "core/runtime/tests/child_scenario.h"
#include "core/runtime/tests/test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

std::vector<std::string> gCalls;

YResult Record(const char* what) {
  gCalls.push_back(what);
  return Y_OK;
}

YResult AThreadStart() noexcept { return Record("A start"); }
YResult AThreadStop(YBoolean processEnding) noexcept { return Record(processEnding ? "A stop true" : "A stop false"); }
YResult AUninit(YBoolean processEnding) noexcept { return Record(processEnding ? "A uninit true" : "A uninit false"); }
YResult BThreadStop(YBoolean processEnding) noexcept { return Record(processEnding ? "B stop true" : "B stop false"); }
YResult BUninit(YBoolean processEnding) noexcept { return Record(processEnding ? "B uninit true" : "B uninit false"); }

HYModule gA = nullptr;
HYModule gB = nullptr;

YResult ACreate(HYModule* phModule) noexcept {
  YResult result = YModuleCreate(phModule);
  if (Y_SUCCEEDED(result)) result = YModuleSetOptions(*phModule, ymoUnicode);
  if (Y_SUCCEEDED(result)) result = YModuleSetThreadStartProc(*phModule, AThreadStart);
  if (Y_SUCCEEDED(result)) result = YModuleSetThreadStopProc(*phModule, AThreadStop);
  if (Y_SUCCEEDED(result)) result = YModuleSetUninitProc(*phModule, AUninit);
  return result;
}

YResult AModuleOf(HYModule* phModule) noexcept { return ytest::RegisteredModuleOf(ACreate, &gA, phModule); }

YResult BCreate(HYModule* phModule) noexcept {
  static const YModuleOfProc kDependences[] = {AModuleOf};
  YResult result = YModuleCreate(phModule);
  if (Y_SUCCEEDED(result)) result = YModuleSetOptions(*phModule, ymoUnicode);
  if (Y_SUCCEEDED(result)) result = YModuleSetDependences(*phModule, kDependences, 1);
  if (Y_SUCCEEDED(result)) result = YModuleSetThreadStopProc(*phModule, BThreadStop);
  if (Y_SUCCEEDED(result)) result = YModuleSetUninitProc(*phModule, BUninit);
  return result;
}

constexpr YBasicTypeRecord kLateRecord = ycore::BasicRecord(YCoreModuleOf, {
    .name = u"StartTestLate",
    .instanceSize = 4,
    .kind = Y_TYPE_KIND_BASIC,
    .typeCode = ytcNone,
});

YResult LateDefine(HYType* ppType) noexcept { return ycore::TypeDefineFrom(&kLateRecord, sizeof kLateRecord, ppType); }

bool Calls(const std::vector<std::string>& expected) {
  if (gCalls == expected) return true;
  for (const std::string& call : gCalls) std::fprintf(stderr, "call: %s\n", call.c_str());
  return false;
}

void TwoStartsAndTwoStops() {
  CHECK_IN_CHILD(YCoreStart() == Y_OK);
  CHECK_IN_CHILD(YCoreStart() == Y_OK);
  CHECK_IN_CHILD(YModuleRegister(BCreate, &gB) == Y_OK);
  CHECK_IN_CHILD(Calls({"A start"}));
  gCalls.clear();
  // The first stop only counts down.
  CHECK_IN_CHILD(YCoreStop(Y_FALSE) == Y_OK);
  CHECK_IN_CHILD(gCalls.empty());
  CHECK_IN_CHILD(!ycore::CoreShutdownStarted());
  // The last stop: thread-stop and uninit procedures last to first, the core
  // module last, then the units; the bootstrap type pair is freed.
  CHECK_IN_CHILD(YCoreStop(Y_FALSE) == Y_OK);
  CHECK_IN_CHILD(Calls({"B stop false", "A stop false", "B uninit false", "A uninit false"}));
  CHECK_IN_CHILD(ycore::CoreShutdownStarted());
  CHECK_IN_CHILD(gA == nullptr && gB == nullptr);
  CHECK_IN_CHILD(ycore::RootType() == nullptr && ycore::TypeOfTypes() == nullptr);
  CHECK_IN_CHILD(!ycore::RegistryLockReady());
  // Once shut down the core never starts again.
  CHECK_IN_CHILD(YCoreStart() == Y_E_INVALID_OPERATION);
  CHECK_IN_CHILD(YCoreStop(Y_FALSE) == Y_OK);
  HYType hLate = nullptr;
  CHECK_IN_CHILD(YTypeRegister(LateDefine, &hLate) == Y_E_INVALID_OPERATION);
  CHECK_IN_CHILD(hLate == nullptr);
  HYModule hModule = nullptr;
  CHECK_IN_CHILD(YModuleRegister(ACreate, &hModule) == Y_E_INVALID_OPERATION);
  CHECK_IN_CHILD(YCoreModuleOf(&hModule) == Y_E_INVALID_OPERATION && hModule == nullptr);
  // The information getters meet the refusal of the core's module.
  YLibraryInfoA infoA = {};
  YLibraryInfoW infoW = {};
  CHECK_IN_CHILD(YCoreGetInfoA(&infoA) == Y_E_INVALID_OPERATION);
  CHECK_IN_CHILD(YCoreGetInfoW(&infoW) == Y_E_INVALID_OPERATION);
}

TEST(CoreStart, TwoStartsAndTwoStops) { EXPECT_SCENARIO(TwoStartsAndTwoStops); }

void ModuleOfStartsTheCoreOnDemand() {
  HYModule hCore = nullptr;
  CHECK_IN_CHILD(YCoreModuleOf(&hCore) == Y_OK);
  CHECK_IN_CHILD(hCore != nullptr);
  CHECK_IN_CHILD(YObjectUnref(ycore::ModuleAsObject(hCore)) > 0);
  // A later start only counts; the last stop still shuts down.
  CHECK_IN_CHILD(YCoreStart() == Y_OK);
  CHECK_IN_CHILD(YCoreStop(Y_FALSE) == Y_OK);
  CHECK_IN_CHILD(ycore::CoreShutdownStarted());
}

TEST(CoreStart, ModuleOfStartsTheCoreOnDemand) { EXPECT_SCENARIO(ModuleOfStartsTheCoreOnDemand); }

void ATypeFunctionStartsTheCoreOnDemand() {
  HYType hType = nullptr;
  CHECK_IN_CHILD(YObjectTypeOf(&hType) == Y_OK);
  CHECK_IN_CHILD(hType == ycore::RootType());
  CHECK_IN_CHILD(ycore::RegistryLockReady());
  CHECK_IN_CHILD(YObjectUnref(ycore::TypeAsObject(hType)) > 0);
  CHECK_IN_CHILD(YCoreStop(Y_FALSE) == Y_OK);
  CHECK_IN_CHILD(ycore::RootType() == nullptr);
}

TEST(CoreStart, ATypeFunctionStartsTheCoreOnDemand) { EXPECT_SCENARIO(ATypeFunctionStartsTheCoreOnDemand); }

void AStopAtProcessEndReleasesNothing() {
  CHECK_IN_CHILD(YCoreStart() == Y_OK);
  HYModule hA = nullptr;
  CHECK_IN_CHILD(AModuleOf(&hA) == Y_OK);
  const YInt32 count = hA->header.refCount;
  gCalls.clear();
  CHECK_IN_CHILD(YCoreStop(Y_TRUE) == Y_OK);
  CHECK_IN_CHILD(Calls({"A stop true", "A uninit true"}));
  CHECK_IN_CHILD(hA->header.refCount == count);
  CHECK_IN_CHILD(gA == hA);
  CHECK_IN_CHILD(ycore::RegistryLockReady());
  CHECK_IN_CHILD(ycore::RootType() != nullptr);
}

TEST(CoreStart, AStopAtProcessEndReleasesNothing) { EXPECT_SCENARIO(AStopAtProcessEndReleasesNothing); }

void AFailedStartIsUndone() {
  ycore::MemorySetFailCountdown(1);
  CHECK_IN_CHILD(YCoreStart() == Y_E_OUT_OF_MEMORY);
  ycore::MemorySetFailCountdown(0);
  CHECK_IN_CHILD(ycore::CoreShutdownStarted());
  CHECK_IN_CHILD(YCoreStart() == Y_E_INVALID_OPERATION);
}

TEST(CoreStart, AFailedStartIsUndone) { EXPECT_SCENARIO(AFailedStartIsUndone); }

void ThreadsStartAndStopTheirModules() {
  CHECK_IN_CHILD(YCoreStart() == Y_OK);
  HYModule hA = nullptr;
  CHECK_IN_CHILD(AModuleOf(&hA) == Y_OK);
  YObjectUnref(ycore::ModuleAsObject(hA));
  gCalls.clear();
  // The starting thread's modules were started with the core.
  CHECK_IN_CHILD(YCoreThreadStart() == Y_OK);
  CHECK_IN_CHILD(gCalls.empty());
  std::thread worker([] {
    CHECK_IN_CHILD(YCoreThreadStart() == Y_OK);
    CHECK_IN_CHILD(YCoreThreadStart() == Y_OK);
    CHECK_IN_CHILD(Calls({"A start"}));
    CHECK_IN_CHILD(YCoreThreadStop() == Y_OK);
    CHECK_IN_CHILD(Calls({"A start"}));
    CHECK_IN_CHILD(YCoreThreadStop() == Y_OK);
    CHECK_IN_CHILD(Calls({"A start", "A stop false"}));
  });
  worker.join();
  CHECK_IN_CHILD(YCoreStop(Y_FALSE) == Y_OK);
}

TEST(CoreStart, ThreadsStartAndStopTheirModules) { EXPECT_SCENARIO(ThreadsStartAndStopTheirModules); }

std::atomic<int> gReleased{0};
void CountRelease(void*) { gReleased.fetch_add(1); }

// A thread that ends without its stop: one that still counts a start gets its
// last stop (its modules' thread stops, then its values released); one that
// never started has its values released; one that stopped has nothing left.
// Once the core is shut down no end calls into it.
void AThreadsEndReleasesItsValues() {
  CHECK_IN_CHILD(YCoreStart() == Y_OK);
  HYModule hA = nullptr;
  CHECK_IN_CHILD(AModuleOf(&hA) == Y_OK);
  YObjectUnref(ycore::ModuleAsObject(hA));
  HYTls hSlot = nullptr;
  CHECK_IN_CHILD(YTlsCreateEx(CountRelease, &hSlot) == Y_OK);
  gCalls.clear();
  std::thread([&] {
    CHECK_IN_CHILD(YCoreThreadStart() == Y_OK);
    CHECK_IN_CHILD(YTlsSetValue(hSlot, &gReleased) == Y_OK);
  }).join();
  CHECK_IN_CHILD(Calls({"A start", "A stop false"}));
  CHECK_IN_CHILD(gReleased.load() == 1);
  gCalls.clear();
  std::thread([&] {
    CHECK_IN_CHILD(YTlsSetValue(hSlot, &gReleased) == Y_OK);
    CHECK_IN_CHILD(YErrorSetLastA(Y_E_INVALID_ARGUMENT, "a thread's own", nullptr, 0, nullptr, 0) ==
                   Y_E_INVALID_ARGUMENT);
  }).join();
  CHECK_IN_CHILD(Calls({}));
  CHECK_IN_CHILD(gReleased.load() == 2);
  std::thread([&] {
    CHECK_IN_CHILD(YCoreThreadStart() == Y_OK);
    CHECK_IN_CHILD(YTlsSetValue(hSlot, &gReleased) == Y_OK);
    CHECK_IN_CHILD(YCoreThreadStop() == Y_OK);
  }).join();
  CHECK_IN_CHILD(Calls({"A start", "A stop false"}));
  CHECK_IN_CHILD(gReleased.load() == 3);
  CHECK_IN_CHILD(YCoreStop(Y_FALSE) == Y_OK);
  gCalls.clear();
  std::thread([&] { YTlsSetValueRaw(hSlot, &gReleased); }).join();
  CHECK_IN_CHILD(Calls({}));
  CHECK_IN_CHILD(gReleased.load() == 3);
}

TEST(CoreStart, AThreadsEndReleasesItsValues) { EXPECT_SCENARIO(AThreadsEndReleasesItsValues); }

// Starts and stops from several threads at once lose no count: after them a
// single stop ends the core, which the pairs never did.
void CountedStartsAndStopsFromThreads() {
  CHECK_IN_CHILD(YCoreStart() == Y_OK);
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 50000; ++i) {
        if (YCoreStart() != Y_OK) ++failures;
        if (YCoreStop(Y_FALSE) != Y_OK) ++failures;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  CHECK_IN_CHILD(failures.load() == 0);
  CHECK_IN_CHILD(!ycore::CoreShutdownStarted());
  CHECK_IN_CHILD(YCoreStop(Y_FALSE) == Y_OK);
  CHECK_IN_CHILD(ycore::CoreShutdownStarted());
}

TEST(CoreStart, CountedStartsAndStopsFromThreads) { EXPECT_SCENARIO(CountedStartsAndStopsFromThreads); }

// A stop that is not at process end releases what the types cached on first
// use: the names in their member tables (which outlive an unloaded library's
// heap otherwise) and the members' look-up index.
void AStopReleasesTheCachedMemberNames() {
  CHECK_IN_CHILD(YCoreStart() == Y_OK);
  HYType hType = nullptr;
  CHECK_IN_CHILD(YExpandableObjectTypeOf(&hType) == Y_OK);
  HYString hName = nullptr;
  CHECK_IN_CHILD(YStringCreateW(u"Properties", -1, &hName) == Y_OK);
  const YMemberInfo* pMember = nullptr;
  CHECK_IN_CHILD(YTypeFindProperty(hType, hName, 0, Y_TRUE, &pMember) == Y_OK);
  CHECK_IN_CHILD(pMember != nullptr && pMember->cachedName != nullptr && pMember->cachedNameHash != 0);
  YStringUnref(hName);
  YObjectUnref(ycore::TypeAsObject(hType));
  CHECK_IN_CHILD(YCoreStop(Y_FALSE) == Y_OK);
  CHECK_IN_CHILD(pMember != nullptr && pMember->cachedName == nullptr && pMember->cachedNameHash == 0);
}

TEST(CoreStart, AStopReleasesTheCachedMemberNames) { EXPECT_SCENARIO(AStopReleasesTheCachedMemberNames); }

struct SwitchCase {
  const char* name;
  const char* value;  // NULL: unset
  bool expected;
};

const SwitchCase kSwitchCases[] = {
    {"one character", "1", true},                           // on
    {"empty", "", false},                                   // off
    {"259 characters", nullptr, true},                      // longest accepted value, made below
    {"260 characters", nullptr, false},                     // too long
    {"unset", nullptr, false},                              // off
};
static_assert(sizeof kSwitchCases / sizeof kSwitchCases[0] == 5, "five switch cases");

const SwitchCase* gSwitchCase = nullptr;

// Sets or removes an environment variable of the process; on Windows an
// empty value removes it.
void SetVariable(const char* szName, const char* szValue) {
#ifdef _WIN32
  _putenv_s(szName, szValue == nullptr ? "" : szValue);
#else
  if (szValue == nullptr) {
    unsetenv(szName);
  } else {
    setenv(szName, szValue, 1);
  }
#endif
}

void SwitchIsReadOnceAtStart() {
  std::string value;
  if (gSwitchCase->value != nullptr) value = gSwitchCase->value;
  if (std::string(gSwitchCase->name) == "259 characters") value.assign(259, 'x');
  if (std::string(gSwitchCase->name) == "260 characters") value.assign(260, 'x');
  bool set = gSwitchCase->value != nullptr || !value.empty();
  SetVariable("Y_CORE_USE_DEBUG_OUTPUT", set ? value.c_str() : nullptr);
  SetVariable("Y_ERROR_USE_DEBUG_OUTPUT", set ? value.c_str() : nullptr);
  CHECK_IN_CHILD(YCoreStart() == Y_OK);
  CHECK_IN_CHILD(ycore::CoreUseDebugOutput() == gSwitchCase->expected);
  CHECK_IN_CHILD(ycore::ErrorUseDebugOutput() == gSwitchCase->expected);
  // Changing the variable later changes nothing.
  SetVariable("Y_CORE_USE_DEBUG_OUTPUT", "1");
  CHECK_IN_CHILD(ycore::CoreUseDebugOutput() == gSwitchCase->expected);
  CHECK_IN_CHILD(YCoreStop(Y_FALSE) == Y_OK);
}

TEST(CoreStart, DebugOutputSwitches) {
  for (const SwitchCase& c : kSwitchCases) {
    SCOPED_TRACE(c.name);
    gSwitchCase = &c;
    EXPECT_SCENARIO(SwitchIsReadOnceAtStart);
  }
}

TEST(CoreStart, FileNamePart) {
  struct Case {
    const YWChar* path;
    YInt32 length;
    YInt32 expectedOffset;  // -1: NULL
    YInt32 expectedLength;
  };
  const YWChar* kDll = u"C:\\dir\\name.dll";
  const YWChar* kTrailing = u"C:\\dir\\";
  const Case cases[] = {
      {kDll, -1, 7, 8},                 // the last component
      {u"name.dll", -1, -1, 0},         // no separator
      {u"C:name", -1, 2, 4},            // drive separator
      {kTrailing, -1, 7, 0},            // ends in a separator: the terminating NUL
      {u"/usr/lib/liby.so", -1, 9, 7},  // POSIX separators
      {kDll, 6, 3, 3},                  // an explicit length stops the scan
      {nullptr, -1, -1, 0},             // no path
  };
  for (const Case& c : cases) {
    YInt32 length = -5;
    const YWChar* result = YCoreGetFileNamePart(c.path, c.length, &length);
    if (c.expectedOffset < 0) {
      EXPECT_EQ(nullptr, result);
    } else {
      EXPECT_EQ(c.path + c.expectedOffset, result);
    }
    EXPECT_EQ(c.expectedLength, length);
  }
}

TEST(CoreStart, RawQueries) {
  // The current directory and the executable's name, as the platform gives them.
  char szExpected[260];
  uint32_t expected = YPlatformGetCurrentDirectoryA(szExpected, sizeof szExpected);
  ASSERT_GT(expected, 0u);
  YInt32 length = -5;
  const YAChar* szValue = YCoreGetCurrentDirectoryRaw(&length);
  ASSERT_NE(nullptr, szValue);
  EXPECT_EQ(static_cast<YInt32>(expected), length);
  EXPECT_STREQ(szExpected, szValue);
  EXPECT_NE(nullptr, YCoreGetCurrentDirectoryRaw(nullptr));

  expected = YPlatformGetModuleFileNameA(nullptr, szExpected, sizeof szExpected);
  ASSERT_GT(expected, 0u);
  szValue = YCoreGetModuleFileNameRaw(nullptr, &length, Y_FALSE);
  ASSERT_NE(nullptr, szValue);
  EXPECT_EQ(static_cast<YInt32>(expected), length);
  EXPECT_STREQ(szExpected, szValue);

  // The Windows and system directories: present on Windows, absent on POSIX,
  // where the query fails with NULL and a zero length.
  for (const YAChar* (*query)(YInt32*) : {YCoreGetWindowsDirectoryRaw, YCoreGetSystemDirectoryRaw}) {
    length = -5;
    szValue = query(&length);
#ifdef _WIN32
    ASSERT_NE(nullptr, szValue);
    EXPECT_EQ(static_cast<YInt32>(std::strlen(szValue)), length);
#else
    EXPECT_EQ(nullptr, szValue);
    EXPECT_EQ(0, length);
#endif
  }
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
