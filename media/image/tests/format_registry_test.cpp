// Tests of the building of the format registry on a fresh process: it is
// built by the first registry operation, a creator's failure ends the build
// and the static-initialisation engine undoes it, and the next operation
// builds the whole registry again; core shut-down tears it down.
#include "media/image/image_private.h"

#include "core/runtime/tests/child_scenario.h"

#include <gtest/gtest.h>

namespace {

void FailedBuildIsUndoneAndRetried() {
  CHECK_IN_CHILD(YCoreStart() == Y_OK);
  ymedia::gFailFormatCreator.store(2);  // PNG, after TIFF and JPEG were made
  YInt32 count = -1;
  CHECK_IN_CHILD(YImageFormatGetCount(&count) == Y_E_OPERATION_FAILED);
  CHECK_IN_CHILD(count == 0);
  HYObject hTiff = reinterpret_cast<HYObject>(1);
  CHECK_IN_CHILD(YImageFormatGetTiff(&hTiff) == Y_E_OPERATION_FAILED);  // still failing, still undone
  CHECK_IN_CHILD(hTiff == nullptr);
  ycore::ErrorClearLast();
  ymedia::gFailFormatCreator.store(-1);
  CHECK_IN_CHILD(YImageFormatGetCount(&count) == Y_OK);
  CHECK_IN_CHILD(count == 7);
  for (YInt32 i = 0; i < 7; ++i) {
    HYObject hFormat = nullptr;
    CHECK_IN_CHILD(YImageFormatGetNoRef(i, &hFormat) == Y_OK && hFormat != nullptr);
  }
  CHECK_IN_CHILD(YImageFormatGetTiff(&hTiff) == Y_OK && hTiff != nullptr);
  CHECK_IN_CHILD(YCoreStop(Y_FALSE) == Y_OK);
}

TEST(FormatRegistry, FailedBuildIsUndoneAndRetried) { EXPECT_SCENARIO(FailedBuildIsUndoneAndRetried); }

// The per-format getters build the registry too and give the registered
// descriptors; shut-down releases them (the leak check of the child sees it).
void BuiltOnFirstUseAndTornDownAtShutdown() {
  CHECK_IN_CHILD(YCoreStart() == Y_OK);
  HYObject hBmp = nullptr;
  CHECK_IN_CHILD(YImageFormatGetBmp(&hBmp) == Y_OK && hBmp != nullptr);
  HYObject hSecond = nullptr;
  CHECK_IN_CHILD(YImageFormatGetNoRef(5, &hSecond) == Y_OK && hSecond == hBmp);
  CHECK_IN_CHILD(YCoreStop(Y_FALSE) == Y_OK);
}

TEST(FormatRegistry, BuiltOnFirstUseAndTornDownAtShutdown) {
  EXPECT_SCENARIO(BuiltOnFirstUseAndTornDownAtShutdown);
}

}  // namespace
