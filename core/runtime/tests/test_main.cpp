// The core's test program: starts the core through its counted start before
// any test runs (thread-local storage, the error slots, the locks, the
// registries and the core module) and stops it after the last one.  Each test
// starts from the state of a fresh process (fresh_state_listener.h), so the
// whole program, or any share of it, runs in one process.
#include "core/types.h"
#include "core/runtime/tests/fresh_state_listener.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (Y_FAILED(YCoreStart())) return 2;
  ytest::FreshStateListener::Install();
  int result = RUN_ALL_TESTS();
  YCoreStop(Y_FALSE);
  return result;
}
