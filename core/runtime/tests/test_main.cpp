// The core's test program: starts the units the tests stand on (thread-local
// storage, the error slots, the lock procedures) before any test runs.
#include "core/runtime/runtime_private.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (Y_FAILED(YTlsInitStatic()) || Y_FAILED(ycore::ErrorInitStatic()) || Y_FAILED(YRWLockInitStatic())) return 2;
  int result = RUN_ALL_TESTS();
  YRWLockUninitStatic();
  ycore::ErrorUninitStatic();
  YTlsUninitStatic();
  return result;
}
