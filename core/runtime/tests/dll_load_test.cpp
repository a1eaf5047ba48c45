// Tests of the library's DLL entry point: loading ybio.dll starts the core,
// unloading it stops the core (processEnding false), exit stops it at process
// end (processEnding true), and threads change nothing.  The DLL is reached
// only through LoadLibraryW and GetProcAddress; this program links no core,
// so its checks compare results with Y_OK themselves (the tests' result check
// reads the last error of a core linked into the program).
#ifdef _WIN32

#include "core/types.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

struct Api {
  HMODULE library;
  YResult (*Start)();
  YResult (*Stop)(YBoolean);
  YResult (*GetModules)(HYModule**, YInt32*);
  YResult (*FreeArray)(HYObject*, YInt32);
  YResult (*GetNameW)(HYModule, YWChar*, YInt32);
  YResult (*Register)(YModuleCreateProc, HYModule*);
  YResult (*Create)(HYModule*);
  YResult (*SetOptions)(HYModule, YModuleOptions);
  YResult (*SetUninit)(HYModule, YModuleStopProc);
  YResult (*SetThreadStart)(HYModule, YModuleProc);
  YResult (*SetThreadStop)(HYModule, YModuleStopProc);
};

Api gApi{};
HYModule gModule = nullptr;

// What the test module's procedures saw.
int gUninitCalls = 0;
int gUninitProcessEnding = -1;
int gThreadStartCalls = 0;
int gThreadStopCalls = 0;

// The DLL's full path: beside this program.
YWChar gDllPath[MAX_PATH + 16] = {};

const YWChar* DllPath() {
  if (gDllPath[0] != 0) return gDllPath;
  DWORD length = GetModuleFileNameW(nullptr, reinterpret_cast<LPWSTR>(gDllPath), MAX_PATH);
  if (length == 0 || length >= MAX_PATH) {
    std::fprintf(stderr, "GetModuleFileNameW failed\n");
    std::_Exit(2);
  }
  DWORD end = length;
  while (end > 0 && gDllPath[end - 1] != u'\\' && gDllPath[end - 1] != u'/') --end;
  const YWChar kName[] = u"ybio.dll";
  for (DWORD i = 0; i < sizeof(kName) / sizeof(kName[0]); ++i) gDllPath[end + i] = kName[i];
  return gDllPath;
}

HMODULE LoadedModule() { return GetModuleHandleW(reinterpret_cast<LPCWSTR>(DllPath())); }

template <typename T>
void Resolve(T& target, const char* szName) {
  target = reinterpret_cast<T>(reinterpret_cast<void*>(GetProcAddress(gApi.library, szName)));
  if (target == nullptr) {
    std::fprintf(stderr, "missing %s\n", szName);
    std::_Exit(3);
  }
}

void Load() {
  gApi.library = LoadLibraryW(reinterpret_cast<LPCWSTR>(DllPath()));
  if (gApi.library == nullptr) {
    std::fprintf(stderr, "LoadLibraryW failed: %lu\n", GetLastError());
    std::_Exit(2);
  }
  Resolve(gApi.Start, "YCoreStart");
  Resolve(gApi.Stop, "YCoreStop");
  Resolve(gApi.GetModules, "YCoreGetModules");
  Resolve(gApi.FreeArray, "YObjectFreeArray");
  Resolve(gApi.GetNameW, "YModuleGetNameW");
  Resolve(gApi.Register, "YModuleRegister");
  Resolve(gApi.Create, "YModuleCreate");
  Resolve(gApi.SetOptions, "YModuleSetOptions");
  Resolve(gApi.SetUninit, "YModuleSetUninitProc");
  Resolve(gApi.SetThreadStart, "YModuleSetThreadStartProc");
  Resolve(gApi.SetThreadStop, "YModuleSetThreadStopProc");
}

void Unload() {
  ASSERT_NE(FALSE, FreeLibrary(gApi.library));
  gApi = Api{};
  gModule = nullptr;
}

YResult RecordUninit(YBoolean processEnding) noexcept {
  ++gUninitCalls;
  gUninitProcessEnding = processEnding ? 1 : 0;
  return Y_OK;
}

YResult ReportUninit(YBoolean processEnding) noexcept {
  std::fprintf(stderr, "uninit processEnding=%d\n", processEnding ? 1 : 0);
  return Y_OK;
}

YResult RecordThreadStart() noexcept {
  ++gThreadStartCalls;
  return Y_OK;
}

YResult RecordThreadStop(YBoolean) noexcept {
  ++gThreadStopCalls;
  return Y_OK;
}

YModuleStopProc gUninit = RecordUninit;

YResult CreateModule(HYModule* phModule) noexcept {
  YResult result = gApi.Create(phModule);
  if (Y_SUCCEEDED(result)) result = gApi.SetOptions(*phModule, ymoUnicode);
  if (Y_SUCCEEDED(result)) result = gApi.SetUninit(*phModule, gUninit);
  if (Y_SUCCEEDED(result)) result = gApi.SetThreadStart(*phModule, RecordThreadStart);
  if (Y_SUCCEEDED(result)) result = gApi.SetThreadStop(*phModule, RecordThreadStop);
  return result;
}

// The started core holds exactly its own module, named YCore.
void ExpectCoreStarted() {
  HYModule* arhModules = nullptr;
  YInt32 count = 0;
  ASSERT_EQ(Y_OK, gApi.GetModules(&arhModules, &count));
  ASSERT_EQ(1, count);
  YWChar szName[16] = {};
  EXPECT_EQ(5, gApi.GetNameW(arhModules[0], szName, 16));
  EXPECT_EQ(std::u16string(u"YCore"), std::u16string(szName));
  EXPECT_EQ(Y_OK, gApi.FreeArray(reinterpret_cast<HYObject*>(arhModules), count));
}

TEST(DllLoad, LoadingStartsTheCoreAndUnloadingStopsIt) {
  ASSERT_EQ(nullptr, LoadedModule());
  Load();
  EXPECT_EQ(gApi.library, LoadedModule());
  ExpectCoreStarted();
  gUninit = RecordUninit;
  gUninitCalls = 0;
  ASSERT_EQ(Y_OK, gApi.Register(CreateModule, &gModule));
  Unload();
  EXPECT_EQ(1, gUninitCalls);
  EXPECT_EQ(0, gUninitProcessEnding);
  EXPECT_EQ(nullptr, LoadedModule());
  // Loaded again, the DLL is a fresh image whose core starts anew.
  Load();
  ExpectCoreStarted();
  Unload();
  EXPECT_EQ(1, gUninitCalls);
  EXPECT_EQ(nullptr, LoadedModule());
}

TEST(DllLoad, AttachIsTheOnlyStart) {
  Load();
  // One stop shuts the core down, and a shut-down core does not start again.
  EXPECT_EQ(Y_OK, gApi.Stop(Y_FALSE));
  EXPECT_EQ(Y_E_INVALID_OPERATION, gApi.Start());
  Unload();
  EXPECT_EQ(nullptr, LoadedModule());
}

TEST(DllLoad, ThreadsDoNotStartOrStopTheCore) {
  Load();
  gUninit = RecordUninit;
  gUninitCalls = 0;
  ASSERT_EQ(Y_OK, gApi.Register(CreateModule, &gModule));
  const int threadStarts = gThreadStartCalls;
  const int threadStops = gThreadStopCalls;
  std::thread worker([] {});
  worker.join();
  EXPECT_EQ(threadStarts, gThreadStartCalls);
  EXPECT_EQ(threadStops, gThreadStopCalls);
  EXPECT_EQ(0, gUninitCalls);
  Unload();
  EXPECT_EQ(1, gUninitCalls);
}

TEST(DllLoad, ExitStopsTheCoreAtProcessEnd) {
  EXPECT_EXIT(
      {
        Load();
        gUninit = ReportUninit;
        if (Y_FAILED(gApi.Register(CreateModule, &gModule))) std::_Exit(4);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "uninit processEnding=1");
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

#endif
