// The extractor's test program: starts the core and registers the
// biometrics module (with the media modules it depends on) before any test
// runs, so that the fresh-state listener counts them as the program's own,
// and stops the core after the last test.
#include "biometrics/records.h"
#include "core/types.h"
#include "core/runtime/tests/fresh_state_listener.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (Y_FAILED(YCoreStart())) return 2;
  HYModule hModule = nullptr;
  if (Y_FAILED(YBiometricsModuleOf(&hModule))) return 2;
  YObjectUnref(ycore::ModuleAsObject(hModule));
  ytest::FreshStateListener::Install();
  int result = RUN_ALL_TESTS();
  YCoreStop(Y_FALSE);
  return result;
}
