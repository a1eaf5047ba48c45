// Row-pointer work images: allocation in the three forms, freeing, copy,
// fill and invert, the zero-height and NULL cases, and allocation failures
// at every point leaving nothing allocated and *pRows NULL.
#include "biometrics/extraction/tests/extraction_test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

namespace {

TEST(RowImagesTest, AZeroFilledImageReadsZeroAndCopiesFillsAndInvertsRowByRow) {
  YUInt8** zero = nullptr;
  Y_ASSERT_OK(YFExtractAllocZeroRows(7, 5, &zero));
  for (int y = 0; y < 5; y++) {
    for (int x = 0; x < 7; x++) EXPECT_EQ(0, zero[y][x]);
  }
  yextest::Rows source = yextest::Rows::Generate(7, 5, [](int x, int y) { return 10 * y + x; });
  Y_ASSERT_OK(YFExtractCopyRows(zero, source.get(), 7, 5));
  EXPECT_EQ(source.Pixels(), yextest::Rows::Generate(7, 5, [&](int x, int y) { return zero[y][x]; }).Pixels());
  Y_ASSERT_OK(YFExtractInvertRows(zero, zero, 7, 5));
  EXPECT_EQ(255 - 43, zero[4][3]);
  Y_ASSERT_OK(YFExtractFillRows(zero, 9, 7, 5));
  EXPECT_EQ(9, zero[4][6]);
  YFExtractFreeRows(zero, 5);
}

TEST(RowImagesTest, HeightZeroDoesNothingAndNullImagesAreRefusedWithoutAMessage) {
  YUInt8** rows = nullptr;
  Y_ASSERT_OK(YFExtractAllocRows(4, 0, &rows));
  Y_EXPECT_OK(YFExtractCopyRows(rows, rows, 4, 0));
  Y_EXPECT_OK(YFExtractFillRows(rows, 1, 4, 0));
  Y_EXPECT_OK(YFExtractInvertRows(rows, rows, 4, 0));
  YFExtractFreeRows(rows, 0);
  YFExtractFreeRows(static_cast<YUInt8**>(nullptr), 3);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YFExtractCopyRows(nullptr, rows, 4, 1));
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YFExtractFillRows(nullptr, 0, 4, 1));
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YFExtractInvertRows(rows, nullptr, 4, 1));
  ycore::ErrorClearLast();
}

TEST(RowImagesTest, AnAllocationFailingPartWayLeavesNothingAllocated) {
  YUInt8** bytes = reinterpret_cast<YUInt8**>(1);
  int points = yextest::RunUnderAllocationFailures([&] { return YFExtractAllocRows(16, 9, &bytes); },
                                                   [&] { EXPECT_EQ(nullptr, bytes); });
  EXPECT_EQ(10, points);
  YFExtractFreeRows(bytes, 9);
  YUInt8** zeroed = reinterpret_cast<YUInt8**>(1);
  EXPECT_EQ(4, yextest::RunUnderAllocationFailures([&] { return YFExtractAllocZeroRows(3, 3, &zeroed); },
                                                   [&] { EXPECT_EQ(nullptr, zeroed); }));
  YFExtractFreeRows(zeroed, 3);
  YInt32** ints = reinterpret_cast<YInt32**>(1);
  EXPECT_EQ(6, yextest::RunUnderAllocationFailures([&] { return YFExtractAllocIntRows(5, 5, &ints); },
                                                   [&] { EXPECT_EQ(nullptr, ints); }));
  ints[4][4] = -7;
  YFExtractFreeRows(ints, 5);
}

}  // namespace
