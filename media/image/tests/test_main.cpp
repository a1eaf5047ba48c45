// The media module's test program: starts the core before any test runs and
// stops it after the last one, as the core's own program does.  The media
// modules register on first use of one of their types, once per process.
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
