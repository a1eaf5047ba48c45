// The core's test program: starts the core through its counted start before
// any test runs (thread-local storage, the error slots, the locks, the
// registries and the core module) and stops it after the last one.
#include "core/types.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (Y_FAILED(YCoreStart())) return 2;
  int result = RUN_ALL_TESTS();
  YCoreStop(Y_FALSE);
  return result;
}
