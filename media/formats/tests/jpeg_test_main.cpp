// The test program of the IHead, lossless JPEG and JPEG formats: starts the
// core before any test runs and stops it after the last one, as the media
// module's own program does.
#include "media/image.h"

#include "core/types.h"
#include "core/runtime/tests/fresh_state_listener.h"

#include <gtest/gtest.h>

// Under AddressSanitizer no single allocation may exceed 1 GiB: a damaged
// header that asks for more fails the test instead of passing unnoticed.
// ASAN_OPTIONS from the environment still override it.  The runtime looks
// the function up by its name, which it declares in no header.
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options() { return "max_allocation_size_mb=1024"; }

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
