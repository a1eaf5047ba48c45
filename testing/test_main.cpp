// The main of the test programs that run their tests in one process: starts
// the core before any test runs and stops it after the last one; each test
// starts from the state of a fresh process (fresh_state_listener.h).  A
// program of a module registers that module (with the ones it depends on)
// before the first test, so that the listener counts it as the program's own
// and the test that happens to touch it first is not blamed for leaving it.
#include "core/runtime/tests/fresh_state_listener.h"
#include "core/types.h"
#if defined(Y_TEST_MAIN_BIOMETRICS)
#include "biometrics/records.h"
#elif defined(Y_TEST_MAIN_MEDIA)
#include "media/image.h"
#endif

#include <gtest/gtest.h>

namespace {

// The module of the program, registered by asking for it.
YResult RegisterProgramModule() {
  HYModule hModule = nullptr;
#if defined(Y_TEST_MAIN_BIOMETRICS)
  const YResult result = YBiometricsModuleOf(&hModule);
#elif defined(Y_TEST_MAIN_MEDIA)
  const YResult result = YMediaModuleOf(&hModule);
#else
  const YResult result = Y_OK;
#endif
  if (Y_SUCCEEDED(result) && hModule != nullptr) YObjectUnref(ycore::ModuleAsObject(hModule));
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (Y_FAILED(YCoreStart())) return 2;
  if (Y_FAILED(RegisterProgramModule())) return 2;
  ytest::FreshStateListener::Install();
  int result = RUN_ALL_TESTS();
  YCoreStop(Y_FALSE);
  return result;
}
