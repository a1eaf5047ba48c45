// Tests of the library's entry point: a shared library built with it starts
// the core when it is loaded and stops it when it is unloaded (processEnding
// false) or when the process exits (processEnding true).  The library is
// reached only through dlopen and dlsym, in child processes.
#include "core/types.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace {

struct Api {
  void* library;
  YResult (*Start)();
  YResult (*Stop)(YBoolean);
  YResult (*Register)(YModuleCreateProc, HYModule*);
  YResult (*Create)(HYModule*);
  YResult (*SetOptions)(HYModule, YModuleOptions);
  YResult (*SetUninit)(HYModule, YModuleStopProc);
};

Api gApi{};
HYModule gModule = nullptr;

template <typename T>
void Load(T& target, const char* szName) {
  target = reinterpret_cast<T>(dlsym(gApi.library, szName));
  if (target == nullptr) {
    std::fprintf(stderr, "missing %s\n", szName);
    std::_Exit(3);
  }
}

YResult ReportUninit(YBoolean processEnding) noexcept {
  std::fprintf(stderr, "uninit processEnding=%d\n", processEnding ? 1 : 0);
  return Y_OK;
}

YResult CreateModule(HYModule* phModule) noexcept {
  YResult result = gApi.Create(phModule);
  if (Y_SUCCEEDED(result)) result = gApi.SetOptions(*phModule, ymoUnicode);
  if (Y_SUCCEEDED(result)) result = gApi.SetUninit(*phModule, ReportUninit);
  return result;
}

// Loads the library and registers a module that reports its uninit call.
void LoadAndRegister() {
  gApi.library = dlopen(Y_ENTRY_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
  if (gApi.library == nullptr) {
    std::fprintf(stderr, "dlopen: %s\n", dlerror());
    std::_Exit(2);
  }
  Load(gApi.Start, "YCoreStart");
  Load(gApi.Stop, "YCoreStop");
  Load(gApi.Register, "YModuleRegister");
  Load(gApi.Create, "YModuleCreate");
  Load(gApi.SetOptions, "YModuleSetOptions");
  Load(gApi.SetUninit, "YModuleSetUninitProc");
  if (Y_FAILED(gApi.Register(CreateModule, &gModule))) std::_Exit(4);
}

TEST(EntryPoint, UnloadingStopsTheCoreWithoutProcessEnd) {
  EXPECT_EXIT(
      {
        LoadAndRegister();
        dlclose(gApi.library);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "uninit processEnding=0");
}

TEST(EntryPoint, ExitStopsTheCoreAtProcessEnd) {
  EXPECT_EXIT(
      {
        LoadAndRegister();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "uninit processEnding=1");
}

TEST(EntryPoint, LoadingStartsTheCoreOnce) {
  EXPECT_EXIT(
      {
        LoadAndRegister();
        // The entry point's start is the only one: one stop shuts the core down.
        if (gApi.Stop(Y_FALSE) != Y_OK) std::_Exit(5);
        if (gApi.Start() != Y_E_INVALID_OPERATION) std::_Exit(6);
        dlclose(gApi.library);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "uninit processEnding=0");
}

// What the library's types cached on first use (their member names, the
// members' look-up index) goes with its stop: after the unload nothing of
// it is left for the leak checker to find.
TEST(EntryPoint, UnloadingLeavesNothingTheTypesCached) {
  EXPECT_EXIT(
      {
        LoadAndRegister();
        YResult (*typeOf)(HYType*) = nullptr;
        YResult (*getById)(HYType, YInt32, const YMemberInfo**) = nullptr;
        YResult (*unref)(HYObject) = nullptr;
        Load(typeOf, "YExpandableObjectTypeOf");
        Load(getById, "YTypeGetPropertyById");
        Load(unref, "YObjectUnref");
        HYType hType = nullptr;
        if (Y_FAILED(typeOf(&hType))) std::_Exit(5);
        const YMemberInfo* pMember = nullptr;
        getById(hType, 1, &pMember);  // builds the index and names every member
        unref(&hType->header);
        dlclose(gApi.library);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "uninit processEnding=0");
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
