// The media module's test program: starts the core before any test runs and
// stops it after the last one, as the core's own program does.  YMedia is
// registered before the first test, so that the test that happens to touch a
// media type first is not blamed for leaving a module behind; what registers
// first on a fresh process is tested by ymedia_module_tests.
#include "media/image.h"

#include "core/types.h"
#include "core/runtime/tests/fresh_state_listener.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (Y_FAILED(YCoreStart())) return 2;
  HYModule hMedia = nullptr;
  if (Y_FAILED(YMediaModuleOf(&hMedia))) return 2;
  YObjectUnref(reinterpret_cast<HYObject>(hMedia));
  ytest::FreshStateListener::Install();
  int result = RUN_ALL_TESTS();
  YCoreStop(Y_FALSE);
  return result;
}
