// The grey-level filters against direct computations: box means and the
// normalisation at several radii (one larger than the image) equal window
// means summed pixel by pixel, the in-place and two-image 3x3 means agree,
// flat images pass unchanged, the weighted smoothing's border rules, the
// Wiener filter on a flat image, and allocation failures leaving the image.
#include "biometrics/extraction/tests/extraction_test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

using yextest::Rows;

// The value is a hash of the coordinates and the seed alone, so equal arguments give the same
// image on each run and a failing pixel can be reproduced. The unsigned arithmetic wraps by
// design, and the mask keeps 0..255.
Rows Noise(int w, int h, unsigned seed) {
  return Rows::Generate(w, h, [&](int x, int y) {
    unsigned v = (x * 1103515245u + y * 12345u + seed * 2654435761u);
    v ^= v >> 13;
    v *= 0x5bd1e995u;
    return (v >> 15) & 0xFF;
  });
}

// The clipped window mean of image at (x, y), summed pixel by pixel.
int DirectMean(const Rows& image, int x, int y, int r) {
  long long sum = 0, count = 0;
  // The sums run in long long because y + r would overflow an int at a radius of 2147483647.
  for (long long j = std::max(0LL, (long long)y - r); j <= std::min<long long>(image.height() - 1, (long long)y + r); j++) {
    for (long long i = std::max(0LL, (long long)x - r); i <= std::min<long long>(image.width() - 1, (long long)x + r); i++) {
      sum += image[static_cast<int>(j)][static_cast<int>(i)];
      count++;
    }
  }
  // The division truncates, and the filters must round the same way to match. The count is at
  // least 1, since the window holds (x, y) itself; at a corner with r = 1 it is 4, on a larger
  // image.
  return static_cast<int>(sum / count);
}

TEST(SmoothingTest, BoxMeansEqualDirectWindowMeansAtEveryRadius) {
  const Rows source = Noise(37, 29, 1);
  // Radius 0 is the pixel alone, 14 spans 29 rows, which is exactly the height at the middle row,
  // and 40 covers the whole image from everywhere. The largest int shows that the window's ends
  // are computed without overflow.
  for (int r : {0, 1, 2, 5, 14, 40, 2147483647}) {
    SCOPED_TRACE(r);
    // The box mean overwrites its image, so each radius starts from a fresh copy and the source
    // stays intact for the direct sums.
    Rows image = source.Copy();
    Y_ASSERT_OK(YFExtractBoxMean(image.width(), image.height(), image.get(), r));
    // A reach of 100 already exceeds both sides (37 and 29), so capping the radius leaves the
    // clipped window the same.
    const int reach = std::min(r, 100);
    for (int y = 0; y < image.height(); y++) {
      for (int x = 0; x < image.width(); x++) ASSERT_EQ(DirectMean(source, x, y, reach), image[y][x]) << x << "," << y;
    }
  }
}

TEST(SmoothingTest, TheInPlaceThreeByThreeMeanEqualsTheMeanIntoASecondImage) {
  // Images of one, two and more rows and columns: the first and last rows
  // and columns are clipped windows.
  for (auto [w, h] : {std::pair{23, 17}, std::pair{2, 5}, std::pair{3, 2}, std::pair{1, 4}, std::pair{5, 1},
                      std::pair{1, 1}, std::pair{40, 3}}) {
    SCOPED_TRACE(testing::Message() << w << " x " << h);
    const Rows source = Noise(w, h, 2);
    Rows into(w, h), inPlace = source.Copy();
    Y_ASSERT_OK(YFExtractMean3x3(w, h, source.get(), into.get()));
    Y_ASSERT_OK(YFExtractMean3x3InPlace(w, h, inPlace.get()));
    EXPECT_EQ(into.Pixels(), inPlace.Pixels());
    for (int y = 0; y < h; y++) {
      // The two results were just found equal, so checking one of them against the direct mean
      // covers both.
      for (int x = 0; x < w; x++) ASSERT_EQ(DirectMean(source, x, y, 1), into[y][x]) << x << "," << y;
    }
  }
}

// The normalisation of one pixel from the window's mean difference.
int DirectNormalized(const Rows& image, const Rows& centre, int x, int y, int r) {
  long long sum = 0, count = 0;
  for (int j = std::max(0, y - r); j <= std::min(image.height() - 1, y + r); j++) {
    for (int i = std::max(0, x - r); i <= std::min(image.width() - 1, x + r); i++) {
      // Each neighbour is compared with its own centre value, not with the one at (x, y).
      sum += std::abs(centre[j][i] - image[j][i]);
      count++;
    }
  }
  // With c = 100 and D = 20 the range is 80..120, so p = 90 gives 10 * 255 / 40 = 63.
  int D = static_cast<int>(sum / count), c = centre[y][x], p = image[y][x];
  int lo = std::max(c - D, 0), hi = std::min(c + D, 255);
  // This must come before the range tests: with D = 0 both limits equal c, and a flat pixel would
  // turn to 0 instead of keeping its value.
  if (D == 0) return p;
  if (p <= lo) return 0;
  if (p >= hi) return 255;
  // Here lo < p < hi, so the divisor is at least 2 and the result stays within 1..254; 0 and 255
  // come only from the limits above.
  return (p - lo) * 255 / (hi - lo);
}

TEST(SmoothingTest, NormalisationEqualsTheDirectFormulaAtEveryRadius) {
  const Rows image = Noise(31, 26, 3);
  Rows smoothed = image.Copy();
  Y_ASSERT_OK(YFExtractBoxMean(31, 26, smoothed.get(), 3));
  for (int r : {0, 1, 4, 13, 128}) {
    SCOPED_TRACE(r);
    // The centre image goes in as the local means and comes back as the result, so each radius
    // needs its own copy while smoothed stays as the reference.
    Rows centre = smoothed.Copy();
    Y_ASSERT_OK(YFExtractNormalizeLocalContrast(31, 26, image.get(), centre.get(), r));
    for (int y = 0; y < 26; y++) {
      for (int x = 0; x < 31; x++) ASSERT_EQ(DirectNormalized(image, smoothed, x, y, r), centre[y][x]) << x << "," << y;
    }
  }
}

TEST(SmoothingTest, AFlatImagePassesEveryFilterUnchanged) {
  const Rows flat(20, 15, 77);
  Rows a = flat.Copy(), b(20, 15), c = flat.Copy(), mean(20, 15), deviation(20, 15), wiener(20, 15);
  Y_ASSERT_OK(YFExtractMean3x3InPlace(20, 15, a.get()));
  Y_ASSERT_OK(YFExtractSmoothLight(20, 15, flat.get(), b.get()));
  Y_ASSERT_OK(YFExtractBoxMean(20, 15, c.get(), 6));
  Y_ASSERT_OK(YFExtractWienerFilter(20, 15, flat.get(), mean.get(), deviation.get(), wiener.get()));
  Rows centre = flat.Copy();
  // The centre equals the image, so the mean difference is 0 and each pixel keeps its 77.
  Y_ASSERT_OK(YFExtractNormalizeLocalContrast(20, 15, flat.get(), centre.get(), 128));
  for (const Rows* out : {&a, &b, &c, &wiener, &centre}) EXPECT_EQ(flat.Pixels(), out->Pixels());
  EXPECT_EQ(std::vector<YUInt8>(20 * 15, 0), deviation.Pixels());
}

TEST(SmoothingTest, TheWeightedSmoothingUsesItsInteriorEdgeAndCornerRules) {
  const Rows image = Rows::Generate(3, 3, [](int x, int y) { return 10 * (3 * y + x); });
  Rows out(3, 3);
  Y_ASSERT_OK(YFExtractSmoothLight(3, 3, image.get(), out.get()));
  // Values 0 10 20 / 30 40 50 / 60 70 80.
  EXPECT_EQ((72 * 40 + 7 * (10 + 30 + 50 + 70) + 5 * (0 + 20 + 60 + 80)) / 120, out[1][1]);
  // On an edge the pixel weighs 4 and its five neighbours 1 each: 180 / 9 = 20 here, and 300 / 9 =
  // 33 on the left edge below.
  EXPECT_EQ((4 * 10 + 0 + 20 + 30 + 40 + 50) / 9, out[0][1]);
  EXPECT_EQ((4 * 30 + 0 + 60 + 10 + 40 + 70) / 9, out[1][0]);
  // A corner has three neighbours, so the divisor is 4 + 3 = 7: 480 / 7 = 68 after truncation.
  EXPECT_EQ((4 * 80 + 70 + 50 + 40) / 7, out[2][2]);
  const Rows tiny = Rows::Generate(2, 2, [](int x, int y) { return 100 + 10 * x + 50 * y; });
  Rows small(2, 2), mean(2, 2), deviation(2, 2);
  Y_ASSERT_OK(YFExtractSmoothLight(2, 2, tiny.get(), small.get()));
  // In a 2x2 image each pixel is a corner: 820 / 7 = 117.
  EXPECT_EQ((4 * 100 + 110 + 150 + 160) / 7, small[0][0]);
  Y_ASSERT_OK(YFExtractMean3x3(2, 2, tiny.get(), mean.get()));
  Y_ASSERT_OK(YFExtractLocalDeviation(2, 2, tiny.get(), mean.get(), deviation.get()));
  // The deviation is expected to be 0 throughout although the pixels differ from their mean of
  // 130, as an image this small has no interior pixel.
  EXPECT_EQ(std::vector<YUInt8>(4, 0), deviation.Pixels());
}

TEST(SmoothingTest, TheWienerFilterKeepsDetailAboveTheNoiseAndSmoothsBelowIt) {
  Rows image(12, 12, 100);
  image[6][6] = 200;  // one strong spike: its deviation is far above the mean deviation
  Rows mean(12, 12), deviation(12, 12), out(12, 12);
  Y_ASSERT_OK(YFExtractWienerFilter(12, 12, image.get(), mean.get(), deviation.get(), out.get()));
  EXPECT_GT(out[6][6], mean[6][6]);
  EXPECT_EQ(mean[1][1], out[1][1]);  // a flat pixel: deviation 0 <= noise, the mean
  // In place: the destination is the image itself.
  Rows again = image.Copy();
  Y_ASSERT_OK(YFExtractWienerFilter(12, 12, again.get(), mean.get(), deviation.get(), again.get()));
  EXPECT_EQ(out.Pixels(), again.Pixels());
}

TEST(SmoothingTest, AllocationFailuresLeaveTheImageAsItWas) {
  const Rows source = Noise(19, 13, 4);
  Rows work = source.Copy();
  Rows centre = source.Copy();
  // Both images are compared after either kind of call, so both must equal the source whenever
  // this runs.
  auto unchanged = [&] {
    EXPECT_EQ(source.Pixels(), work.Pixels());
    EXPECT_EQ(source.Pixels(), centre.Pixels());
  };
  EXPECT_LE(1, yextest::RunUnderAllocationFailures([&] { return YFExtractBoxMean(19, 13, work.get(), 3); }, unchanged));
  // A run that succeeds leaves work filtered, so it is restored before the next check compares it
  // with the source.
  work = source.Copy();
  EXPECT_LE(1, yextest::RunUnderAllocationFailures([&] { return YFExtractMean3x3InPlace(19, 13, work.get()); },
                                                   unchanged));
  work = source.Copy();
  EXPECT_LE(1, yextest::RunUnderAllocationFailures(
                   [&] { return YFExtractNormalizeLocalContrast(19, 13, source.get(), centre.get(), 5); }, unchanged));
}

TEST(SmoothingTest, TheIntegerSquareRootIsExact) {
  // These sit at the edges of the range: the roots of 2^62 and 2^62 - 1 are 2^31 and 2^31 - 1, and
  // the largest value has the root 2^32 - 1.
  std::vector<YUInt64> values = {4294967295ull, 4294967296ull, 18446744073709551615ull, 1ull << 62, (1ull << 62) - 1};
  for (YUInt64 v = 0; v < 140000; v++) values.push_back(v);
  for (YUInt64 v : values) {
    YUInt64 g = YFExtractIntSqrt(v);
    ASSERT_LE(g * g, v) << v;
    // For the largest root, (g + 1) squared is 2^64, which wraps to 0 and would fail the
    // comparison, so the upper bound is tested only below it.
    if (g < 4294967295ull) {
      ASSERT_GT((g + 1) * (g + 1), v) << v;
    }
  }
}

}  // namespace
