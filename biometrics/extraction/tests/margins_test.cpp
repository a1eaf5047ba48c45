// Bright margin flattening: a margin whose border value is the chosen
// percentile of the pixels just inside, continued outward; the cases that
// end or skip the treatment (a dark first pixel, a row without a margin, a
// uniformly bright margin), the right side, and allocation failure.
#include "biometrics/extraction/tests/extraction_test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

namespace {

using yextest::Rows;

// Rows with a left margin of 3 white pixels, a drop to 50 + 10 y at column
// 3 and a textured ridge area; the right side is dark (no right margin).
Rows LeftMargin(int h) {
  return Rows::Generate(20, h, [](int x, int y) {
    if (x < 3) return 255;
    if (x == 3) return 50 + 10 * y;
    return 60 + (x * 7 + y * 3) % 40;
  });
}

TEST(MarginsTest, TheBorderTakesThePercentileOfTheRowsJustInsideAndTheMarginContinuesIt) {
  struct Case {
    YInt32 percent;
    int value;
  };
  // Five rows, window 5: the gathered values are 50..90 in every row.
  const Case kCases[] = {{0, 90}, {100, 50}, {50, 70}, {30, 80}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.percent);
    Rows image = LeftMargin(5);
    const Rows before = image.Copy();
    Y_ASSERT_OK(YFExtractFlattenBrightMargins(20, 5, image.get(), 230, 5, c.percent, 5));
    for (int y = 0; y < 5; y++) {
      for (int x = 0; x <= 2; x++) EXPECT_EQ(c.value, image[y][x]) << x << "," << y;
      for (int x = 3; x < 20; x++) EXPECT_EQ(before[y][x], image[y][x]) << x << "," << y;
    }
  }
}

TEST(MarginsTest, ClippedWindowsAtTheFirstRowsUseFewerValues) {
  Rows image = LeftMargin(5);
  Y_ASSERT_OK(YFExtractMarginTweaks(20, 5, image.get(), 230, 1, 0, 0));
  // Window 1: row 0 gathers rows 0..1 (50, 60), the brightest is 60; with S = 0
  // each row continues its own border value.
  EXPECT_EQ(60, image[0][2]);
  EXPECT_EQ(60, image[0][0]);
  EXPECT_EQ(90, image[4][0]);  // row 4 gathers rows 3..4: 80 and 90
}

TEST(MarginsTest, ADarkFirstPixelOrAUniformlyBrightMarginMeansNoTreatment) {
  Rows dark = LeftMargin(5);
  dark[0][0] = 100;  // the first row starts darker than T
  const Rows darkBefore = dark.Copy();
  Y_ASSERT_OK(YFExtractFlattenBrightMargins(20, 5, dark.get(), 230, 5, 30, 2));
  EXPECT_EQ(darkBefore.Pixels(), dark.Pixels());
  Rows bright = Rows::Generate(20, 4, [](int x, int) { return x < 20 ? 240 : 0; });
  const Rows brightBefore = bright.Copy();
  Y_ASSERT_OK(YFExtractFlattenBrightMargins(20, 4, bright.get(), 230, 5, 30, 2));
  EXPECT_EQ(brightBefore.Pixels(), bright.Pixels());
}

TEST(MarginsTest, ARowWithoutAMarginEndsTheTreatmentBelowIt) {
  Rows image = LeftMargin(6);
  image[2][0] = 100;
  const Rows before = image.Copy();
  Y_ASSERT_OK(YFExtractFlattenBrightMargins(20, 6, image.get(), 230, 5, 0, 5));
  EXPECT_EQ(60, image[0][0]);  // rows 0..1 gather 50 and 60
  EXPECT_EQ(60, image[1][2]);
  for (int y = 2; y < 6; y++) {
    for (int x = 0; x < 20; x++) EXPECT_EQ(before[y][x], image[y][x]) << x << "," << y;
  }
}

TEST(MarginsTest, TheRightMarginIsTheMirror) {
  Rows image = Rows::Generate(20, 5, [](int x, int y) {
    if (x > 16) return 255;
    if (x == 16) return 50 + 10 * y;
    return 60 + (x * 7 + y * 3) % 40;
  });
  image[0][0] = 0;  // no left margin
  Y_ASSERT_OK(YFExtractFlattenBrightMargins(20, 5, image.get(), 230, 5, 100, 5));
  for (int y = 0; y < 5; y++) {
    for (int x = 17; x < 20; x++) EXPECT_EQ(50, image[y][x]) << x << "," << y;
  }
}

TEST(MarginsTest, AnAllocationFailureLeavesTheImageUntouched) {
  Rows image = LeftMargin(5);
  const Rows before = image.Copy();
  EXPECT_EQ(1, yextest::RunUnderAllocationFailures(
                   [&] { return YFExtractFlattenBrightMargins(20, 5, image.get(), 230, 5, 30, 2); },
                   [&] { EXPECT_EQ(before.Pixels(), image.Pixels()); }));
}

}  // namespace
