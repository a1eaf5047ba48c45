// The bad-area mask, the pore filter with the guided smoothing, the G image
// and binarization, the majority filters and the G value, and thinning:
// their edge cases, the in-place ring forms against direct evaluations from
// unchanged copies, and allocation failures.
#include "biometrics/extraction/tests/extraction_test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using yextest::Ref;
using yextest::Rows;

HYFRecord NewRecord(Ref& ref, int w = 64, int h = 64) {
  Y_EXPECT_OK(YFRecordCreate(Y_FALSE, static_cast<YUInt16>(w), static_cast<YUInt16>(h), 500, 500, 0, ref.out()));
  return ref.get();
}

Rows Noise(int w, int h, int seed) {
  return Rows::Generate(w, h, [&](int x, int y) {
    unsigned v = static_cast<unsigned>(x * 7919 + y * 104729 + seed * 31337);
    v ^= v >> 7;
    v *= 2654435761u;
    return static_cast<int>(v >> 24);
  });
}

// The clipped (2r + 1)² mean at (x, y), evaluated directly.
int DirectMean(const Rows& p, int x, int y, int r) {
  long long sum = 0, count = 0;
  for (int j = std::max(y - r, 0); j <= std::min(y + r, p.height() - 1); j++) {
    for (int i = std::max(x - r, 0); i <= std::min(x + r, p.width() - 1); i++) {
      sum += p[j][i];
      count++;
    }
  }
  return static_cast<int>(sum / count);
}

// ---- Bad-area mask ----

TEST(BadAreaTest, AWindowNeedsMoreThanHalfOfItsFullSizeCoherent) {
  // r = 1: 9 pixels, more than 4 coherent is good.  The centre's window is
  // the 3 x 3 block of a 5 x 5 image; coherence equal to t does not count.
  for (int coherent : {4, 5}) {
    SCOPED_TRACE(coherent);
    Ref ref;
    HYFRecord hRecord = NewRecord(ref);
    Rows coherence(5, 5, 0), orientation(5, 5, 7);
    int placed = 0;
    for (int y = 1; y <= 3; y++) {
      for (int x = 1; x <= 3; x++) coherence[y][x] = placed++ < coherent ? 61 : 60;
    }
    YUInt8 quality = 99;
    Y_ASSERT_OK(YFExtractMarkBadAreas(5, 5, orientation.get(), coherence.get(), hRecord, 1, 60, 16, &quality));
    EXPECT_EQ(coherent == 4 ? 0x87 : 7, orientation[2][2]);
    EXPECT_EQ(coherent == 4 ? 0 : coherence[2][2], quality);
    // The border sees a clipped window against the full-size threshold.
    EXPECT_EQ(0x87, orientation[0][0]);
  }
}

TEST(BadAreaTest, SingularPointsSpareTheirSurroundingsAndNoGoodPixelGivesQualityZero) {
  Ref ref;
  HYFRecord hRecord = NewRecord(ref);
  YFDelta delta = {10, 10, -1, -1, -1};
  Y_ASSERT_OK(YListAdd(&YFRecordOfUnchecked(hRecord)->deltas, nullptr, &delta, sizeof delta));
  Rows coherence(30, 20, 200), orientation(30, 20, 3);
  YUInt8 quality = 99;
  Y_ASSERT_OK(YFExtractMarkBadAreas(30, 20, orientation.get(), coherence.get(), hRecord, 16, 250, 4, &quality));
  EXPECT_EQ(0, quality);
  for (int y = 0; y < 20; y++) {
    for (int x = 0; x < 30; x++) {
      bool near = (x - 10) * (x - 10) + (y - 10) * (y - 10) < 16;
      ASSERT_EQ(near ? 3 : 0x83, orientation[y][x]) << x << "," << y;
    }
  }
  // A missing record changes nothing.
  Rows before = orientation.Copy();
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YFExtractMarkBadAreas(30, 20, orientation.get(), coherence.get(), nullptr, 16, 250, 4,
                                                     &quality));
  ycore::ErrorClearLast();
  EXPECT_EQ(before.Pixels(), orientation.Pixels());
}

// With and without singular points (a core, a delta and a double core, the
// rows they reach taking the near-point path), over orientations some of
// which are flagged already.
TEST(BadAreaTest, TheMaskMatchesADirectCountAtEveryRadius) {
  const int w = 41, h = 23, d = 5;
  Rows coherence = Noise(w, h, 3);
  const Rows before = Rows::Generate(w, h, [](int x, int y) { return (x + 2 * y) % 7 == 0 ? 0x89 : 9; });
  struct Point {
    int x, y;
  };
  const std::vector<Point> points = {{8, 5}, {30, 15}, {20, 22}};
  for (bool withPoints : {false, true}) {
    for (int r : {0, 2, 7, 30}) {
      SCOPED_TRACE(testing::Message() << "radius " << r << (withPoints ? ", singular points" : ""));
      Ref ref;
      HYFRecord hRecord = NewRecord(ref);
      if (withPoints) {
        YFCore core = {8, 5, 0};
        YFDelta delta = {30, 15, -1, -1, -1};
        YFDoubleCore doubleCore = {20, 22};
        Y_ASSERT_OK(YListAdd(&YFRecordOfUnchecked(hRecord)->cores, nullptr, &core, sizeof core));
        Y_ASSERT_OK(YListAdd(&YFRecordOfUnchecked(hRecord)->deltas, nullptr, &delta, sizeof delta));
        Y_ASSERT_OK(YListAdd(&YFRecordOfUnchecked(hRecord)->doubleCores, nullptr, &doubleCore, sizeof doubleCore));
      }
      Rows orientation = before.Copy();
      YUInt8 quality = 0;
      Y_ASSERT_OK(YFExtractMarkBadAreas(w, h, orientation.get(), coherence.get(), hRecord, r, 128, d, &quality));
      long long sum = 0, good = 0;
      for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
          long long n = 0;
          for (int j = std::max(y - r, 0); j <= std::min(y + r, h - 1); j++) {
            for (int i = std::max(x - r, 0); i <= std::min(x + r, w - 1); i++) n += coherence[j][i] > 128;
          }
          bool isGood = n > static_cast<long long>(2 * r + 1) * (2 * r + 1) / 2;
          bool near = false;
          for (const Point& point : points) {
            near = near || (withPoints && (x - point.x) * (x - point.x) + (y - point.y) * (y - point.y) < d * d);
          }
          if (isGood) sum += coherence[y][x], good++;
          ASSERT_EQ(before[y][x] | (isGood || near ? 0 : 0x80), orientation[y][x]) << x << "," << y;
        }
      }
      EXPECT_EQ(good == 0 ? 0 : sum / good, quality);
    }
  }
}

// ---- Pore filter and guided smoothing ----

// Horizontal ridges of period 8 (dark rows 0..3 of each period) with bright
// dots on the ridges.
Rows PoreImage(int w, int h, int background) {
  return Rows::Generate(w, h, [&](int x, int y) {
    bool ridge = y % 8 < 4;
    bool pore = ridge && y % 8 == 2 && x % 6 == 3;
    return pore ? 200 : (ridge ? 40 : background);
  });
}

TEST(PoreFilterTest, BrightDotsOnRidgesDarkenInABrightImage) {
  const int w = 48, h = 40;
  Ref extractor;
  Y_ASSERT_OK(YfeCreate(extractor.out()));
  const YFExtractParams& params = YFExtractorOfUnchecked(extractor.get())->Params;
  Rows image = PoreImage(w, h, 250), orientation(w, h, 0);  // horizontal ridges: orientation 0
  Rows input = image.Copy();
  Y_ASSERT_OK(YFExtractFilterPores(&params, w, h, orientation.get(), image.get()));
  // Mean above the threshold (80): positive residuals are removed, so a pore
  // ends darker relative to its ridge than it started.
  for (int y = 10; y < 30; y++) {
    for (int x = 9; x < 39; x++) {
      if (y % 8 != 2 || x % 6 != 3) continue;
      EXPECT_LT(image[y][x] - image[y][x + 2], input[y][x] - input[y][x + 2]) << x << "," << y;
    }
  }
  // Every result lies in the byte range and the stretch reaches 0 and 255.
  std::vector<YUInt8> pixels = image.Pixels();
  EXPECT_EQ(0, *std::min_element(pixels.begin(), pixels.end()));
  EXPECT_GE(*std::max_element(pixels.begin(), pixels.end()), 250);
  // An image that is all bad area comes back unchanged, as does one whose
  // result is flat (a single interior pixel).
  Rows bad(w, h, 0x80), again = input.Copy();
  Y_ASSERT_OK(YFExtractFilterPores(&params, w, h, bad.get(), again.get()));
  EXPECT_EQ(input.Pixels(), again.Pixels());
  Rows small = Noise(3, 3, 4), smallCopy = small.Copy(), smallOrientation(3, 3, 0);
  Y_ASSERT_OK(YFExtractFilterPores(&params, 3, 3, smallOrientation.get(), small.get()));
  EXPECT_EQ(smallCopy.Pixels(), small.Pixels());
  // Without a block nothing is filtered.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YFExtractFilterPores(nullptr, 3, 3, smallOrientation.get(), small.get()));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pParams is NULL", u"pParams");
  EXPECT_EQ(smallCopy.Pixels(), small.Pixels());
}

TEST(GuidedSmoothTest, LengthZeroKeepsThePixelsAndTheFrameTurnsBlack) {
  Rows image = Noise(20, 15, 1), orientation = Noise(20, 15, 2);
  Rows smoothed = image.Copy();
  Y_ASSERT_OK(YFExtractGuidedSmooth(20, 15, smoothed.get(), orientation.get(), 0, 2));
  for (int y = 0; y < 15; y++) {
    for (int x = 0; x < 20; x++) {
      bool frame = x == 0 || y == 0 || x == 19 || y == 14;
      ASSERT_EQ(frame ? 0 : image[y][x], smoothed[y][x]) << x << "," << y;
    }
  }
  // Along horizontal ridges every sample of a uniform row is the row's value.
  Rows rows = Rows::Generate(30, 20, [](int, int y) { return 20 + 10 * y; }), horizontal(30, 20, 127);
  Y_ASSERT_OK(YFExtractGuidedSmooth(30, 20, rows.get(), horizontal.get(), 4, 1));
  for (int y = 1; y < 19; y++) {
    for (int x = 1; x < 29; x++) ASSERT_EQ(20 + 10 * y, rows[y][x]) << x << "," << y;
  }
}

// ---- Binarization and the G image ----

TEST(BinarizationTest, EveryFormMatchesTheDirectMeans) {
  const int w = 35, h = 26;
  Rows grey = Noise(w, h, 7);
  for (int r : {0, 1, 5, 40}) {
    SCOPED_TRACE(r);
    Rows simple = grey.Copy(), forG(w, h);
    Y_ASSERT_OK(YFExtractBinarizeSimple(w, h, simple.get(), r));
    // rb above rc as well as below it, and equal to it.
    Y_ASSERT_OK(YFExtractBinarizeForG(w, h, grey.get(), forG.get(), r, 3));
    for (int y = 0; y < h; y++) {
      for (int x = 0; x < w; x++) {
        ASSERT_EQ(grey[y][x] >= DirectMean(grey, x, y, r) ? 255 : 0, simple[y][x]) << x << "," << y;
        int threshold = (DirectMean(grey, x, y, 3) + DirectMean(grey, x, y, r)) / 2;
        ASSERT_EQ(grey[y][x] >= threshold ? 255 : 0, forG[y][x]) << x << "," << y;
      }
    }
  }
  // Three windows chosen by G, r1 above r3 included; with t2 above t1 the
  // values t1..t2-1 take r3.
  struct Case {
    int t1, t2, r1, r2, r3;
  };
  for (const Case& c : {Case{130, 115, 3, 5, 7}, Case{130, 115, 9, 5, 7}, Case{100, 160, 1, 2, 3}}) {
    SCOPED_TRACE(testing::Message() << c.t1 << " " << c.t2 << " " << c.r1 << " " << c.r3);
    Rows g = Noise(w, h, 8), image = grey.Copy();
    Y_ASSERT_OK(YFExtractBinarize(w, h, image.get(), g.get(), static_cast<YUInt8>(c.t1), static_cast<YUInt8>(c.t2),
                                      c.r1, c.r2, c.r3));
    for (int y = 0; y < h; y++) {
      for (int x = 0; x < w; x++) {
        int v = g[y][x];
        int r = v <= c.t2 - 1 ? c.r3 : (v >= c.t1 ? c.r1 : c.r2);
        ASSERT_EQ(grey[y][x] >= DirectMean(grey, x, y, r) ? 255 : 0, image[y][x]) << x << "," << y;
      }
    }
  }
}

TEST(BinarizationTest, APixelAtTheMeanIsWhite) {
  Rows image(5, 5, 100);
  Y_ASSERT_OK(YFExtractBinarizeSimple(5, 5, image.get(), 2));
  for (YUInt8 p : image.Pixels()) EXPECT_EQ(255, p);
}

// The G value of (x, y) evaluated directly: t mixed of s valid positions in
// the window, corrected by orientation.
int DirectG(const Rows& binary, const Rows& orientation, int x, int y, int r) {
  const int w = binary.width(), h = binary.height();
  long long t = 0, s = 0;
  for (int j = std::max(y - r, 1); j <= std::min(y + r, h - 2); j++) {
    for (int i = std::max(x - r, 1); i <= std::min(x + r, w - 2); i++) {
      if (orientation[j][i] & 0x80) continue;
      s++;
      int sum = 0;
      for (int b = -1; b <= 1; b++) {
        for (int a = -1; a <= 1; a++) sum += binary[j + b][i + a];
      }
      t += sum > 8 && sum <= 2286;
    }
  }
  return s == 0 ? 0 : kYFExtractGCorrection[(orientation[y][x] & 0x7F) % 64] * static_cast<int>(t * 255 / s) / 100;
}

TEST(GImageTest, TheGImageMatchesADirectCount) {
  const int w = 33, h = 25;
  Rows binary = Rows::Generate(w, h, [](int x, int y) { return ((x * x + 3 * y) / 5) % 3 == 0 ? 0 : 255; });
  Rows orientation =
      Rows::Generate(w, h, [](int x, int y) { return (x * 3 + y) % 128 | (x > 25 && y > 18 ? 0x80 : 0); });
  for (int r : {0, 1, 4, 30}) {
    SCOPED_TRACE(r);
    Rows g = binary.Copy();
    Y_ASSERT_OK(YFExtractGImage(w, h, g.get(), orientation.get(), r));
    for (int y = 0; y < h; y++) {
      for (int x = 0; x < w; x++) ASSERT_EQ(DirectG(binary, orientation, x, y, r), g[y][x]) << x << "," << y;
    }
  }
  // No usable position gives G = 0; all zeros binarize with r3, all 255 with r1.
  Rows bad(w, h, 0x80), g = binary.Copy();
  Y_ASSERT_OK(YFExtractGImage(w, h, g.get(), bad.get(), 16));
  for (YUInt8 p : g.Pixels()) ASSERT_EQ(0, p);
  Rows grey = Noise(w, h, 4), high(w, h, 255);
  for (auto [gValue, radius] : {std::pair{&g, 7}, std::pair{&high, 3}}) {
    Rows a = grey.Copy(), b = grey.Copy();
    Y_ASSERT_OK(YFExtractBinarize(w, h, a.get(), gValue->get(), 130, 115, 3, 5, 7));
    Y_ASSERT_OK(YFExtractBinarizeSimple(w, h, b.get(), radius));
    EXPECT_EQ(b.Pixels(), a.Pixels()) << radius;
  }
}

// The doubled-grid G of pixel (x, y), evaluated directly.
int DirectGLight(const Rows& binary, const Rows& orientation, int x, int y, int r) {
  const int W = 2 * binary.width(), H = 2 * binary.height();
  long long t = 0, s = 0;
  for (int Y = std::max(2 * y - r, 1); Y <= std::min(2 * y + r, H - 2); Y++) {
    for (int X = std::max(2 * x - r, 1); X <= std::min(2 * x + r, W - 2); X++) {
      int px = X / 2, py = Y / 2, nx = X % 2 ? px + 1 : px - 1, ny = Y % 2 ? py + 1 : py - 1;
      if (orientation[py][px] & 0x80) continue;
      s++;
      int sum = 4 * binary[py][px] + 2 * binary[py][nx] + 2 * binary[ny][px] + binary[ny][nx];
      t += sum > 8 && sum <= 2286;
    }
  }
  return s == 0 ? 0 : kYFExtractGCorrection[(orientation[y][x] & 0x7F) % 64] * static_cast<int>(t * 255 / s) / 100;
}

TEST(GImageTest, TheLightGImageCountsTheDoubledGrid) {
  const int w = 21, h = 17;
  Rows binary = Rows::Generate(w, h, [](int x, int y) { return ((x + 2 * y) / 3) % 2 == 0 ? 0 : 255; });
  Rows orientation =
      Rows::Generate(w, h, [](int x, int y) { return (x * 5 + y * 2) % 128 | (x < 3 && y < 4 ? 0x80 : 0); });
  for (int r : {0, 1, 2, 5, 16, 60}) {
    SCOPED_TRACE(r);
    Rows g = binary.Copy();
    Y_ASSERT_OK(YFExtractGImageLight(w, h, g.get(), orientation.get(), r));
    for (int y = 0; y < h; y++) {
      for (int x = 0; x < w; x++) ASSERT_EQ(DirectGLight(binary, orientation, x, y, r), g[y][x]) << x << "," << y;
    }
  }
}

// ---- Majority filters and the G value ----

TEST(MajorityFilterTest, FiveWhiteOfNineMakeWhiteAndFourDoNot) {
  for (int white : {4, 5}) {
    SCOPED_TRACE(white);
    Rows image(7, 7, 0);
    int placed = 0;
    for (int y = 2; y <= 4; y++) {
      for (int x = 2; x <= 4; x++) image[y][x] = placed++ < white ? 255 : 0;
    }
    Y_ASSERT_OK(YFExtractMajorityFilter(7, 7, image.get()));
    EXPECT_EQ(white == 5 ? 255 : 0, image[3][3]);
  }
}

TEST(MajorityFilterTest, SmallBlackSpotsVanishAndThePlainFiltersFrameIsWhite) {
  Rows dot(9, 9, 255), square(9, 9, 255), light(9, 9, 0);
  dot[4][4] = 0;
  for (int y = 3; y <= 4; y++) {
    for (int x = 3; x <= 4; x++) square[y][x] = 0;
  }
  Rows dotCopy = dot.Copy();
  Y_ASSERT_OK(YFExtractMajorityFilter(9, 9, dot.get()));
  Y_ASSERT_OK(YFExtractMajorityFilter(9, 9, square.get()));
  YFExtractMajorityFilterLight(9, 9, dotCopy.get(), light.get());
  for (const Rows* image : {&dot, &square, &light}) {
    for (YUInt8 p : image->Pixels()) ASSERT_EQ(255, p);
  }
  // The interior reads the frame as given: an all-black image keeps a
  // black interior.
  Rows black(6, 5, 0);
  Y_ASSERT_OK(YFExtractMajorityFilter(6, 5, black.get()));
  for (int y = 0; y < 5; y++) {
    for (int x = 0; x < 6; x++) {
      bool frame = x == 0 || y == 0 || x == 5 || y == 4;
      ASSERT_EQ(frame ? 255 : 0, black[y][x]) << x << "," << y;
    }
  }
}

TEST(MajorityFilterTest, TheLightFilterWeighsEdgesAndCornersByItsTable) {
  // A white corner pixel with black row and column neighbours: 16 x 255 =
  // 4080 >= 3200 stays white; a black corner in white: 9 x 255 = 2295 < 3200.
  Rows a(4, 4, 0), out(4, 4, 7);
  a[0][0] = 255;
  YFExtractMajorityFilterLight(4, 4, a.get(), out.get());
  EXPECT_EQ(255, out[0][0]);
  Rows b(4, 4, 255);
  b[0][0] = 0;
  YFExtractMajorityFilterLight(4, 4, b.get(), out.get());
  EXPECT_EQ(0, out[0][0]);
  // First row, not a corner: a white pixel between black ones, with white
  // below: 8 x 255 + 2 x 255 + (255 + 255) / 2 = 2805 >= 1920.
  Rows c(5, 4, 0), cOut(5, 4, 7);
  c[0][2] = 255;
  for (int x = 0; x < 5; x++) c[1][x] = 255;
  YFExtractMajorityFilterLight(5, 4, c.get(), cOut.get());
  EXPECT_EQ(255, cOut[0][2]);
  // A one-pixel-wide image does not fail.
  Rows thin(1, 6, 255), thinOut(1, 6, 0);
  YFExtractMajorityFilterLight(1, 6, thin.get(), thinOut.get());
  for (YUInt8 p : thinOut.Pixels()) EXPECT_EQ(255, p);
}

TEST(ComputeGTest, GIsTheShareOfMixedUsablePixels) {
  Rows white(10, 10, 255), black(10, 10, 0), o(10, 10, 0), bad(10, 10, 0x80);
  EXPECT_EQ(0, YFExtractComputeG(10, 10, white.get(), o.get()));
  EXPECT_EQ(0, YFExtractComputeG(10, 10, black.get(), o.get()));
  EXPECT_EQ(0, YFExtractComputeGLight(10, 10, white.get(), o.get()));
  Rows half = Rows::Generate(10, 10, [](int x, int) { return x < 5 ? 0 : 255; });
  EXPECT_EQ(0, YFExtractComputeG(10, 10, half.get(), bad.get()));
  EXPECT_EQ(0, YFExtractComputeGLight(10, 10, half.get(), bad.get()));
  // Columns 4 and 5 of the 8 usable ones are mixed.
  EXPECT_EQ(2 * 255 / 8, YFExtractComputeG(10, 10, half.get(), o.get()));
  // On the doubled grid (X 1..18) the positions of pixels 4 and 5 whose
  // column neighbour lies across the edge: X = 9 (pixel 4, odd) and X = 10.
  EXPECT_EQ(2 * 255 / 18, YFExtractComputeGLight(10, 10, half.get(), o.get()));
}

// ---- Thinning ----

Rows FromText(const std::vector<std::string>& text) {
  return Rows::Generate(static_cast<int>(text[0].size()), static_cast<int>(text.size()),
                        [&](int x, int y) { return text[y][x] == '#' ? 0 : 255; });
}

TEST(ThinningTest, ARidgeThreePixelsWideBecomesOneWideInTwoIterations) {
  std::vector<std::string> text(9, std::string(20, '.'));
  for (int y = 3; y <= 5; y++) text[y].replace(2, 16, std::string(16, '#'));
  Rows once = FromText(text), twice = FromText(text);
  Y_ASSERT_OK(YFExtractThin(20, 9, twice.get(), 2));
  for (int x = 4; x < 16; x++) {
    int black = 0;
    for (int y = 0; y < 9; y++) black += twice[y][x] == 0;
    EXPECT_EQ(1, black) << x;
  }
  // More iterations change nothing further.
  Rows more = twice.Copy();
  Y_ASSERT_OK(YFExtractThin(20, 9, more.get(), 6));
  EXPECT_EQ(twice.Pixels(), more.Pixels());
  // No iterations: unchanged.
  Y_ASSERT_OK(YFExtractThin(20, 9, once.get(), 0));
  EXPECT_EQ(FromText(text).Pixels(), once.Pixels());
}

TEST(ThinningTest, TheTableKeepsIsolatedPixelsAndLineEnds) {
  int deletable = 0;
  for (int c = 0; c < 256; c++) deletable += kYFExtractThinTable[c];
  EXPECT_EQ(34, deletable);
  for (int single : {0, 1, 2, 4, 8, 16, 32, 64, 128}) EXPECT_EQ(0, kYFExtractThinTable[single]) << single;
  Rows image = FromText({".......", ".#.....", ".......", "...###.", "......."});
  Rows before = image.Copy();
  Y_ASSERT_OK(YFExtractThin(7, 5, image.get(), 6));
  EXPECT_EQ(before.Pixels(), image.Pixels());
}

TEST(ThinningTest, TheOutermostRowsAndColumnsNeverChange) {
  const int w = 40, h = 30;
  Rows image = Rows::Generate(w, h, [](int x, int y) { return ((x * 7 + y * 13) % 11 < 7) ? 0 : 255; });
  for (int which = 0; which < 2; which++) {
    Rows work = image.Copy();
    Y_ASSERT_OK(which == 0 ? YFExtractThin(w, h, work.get(), 6) : YFExtractSmoothCorners(w, h, work.get()));
    for (int x = 0; x < w; x++) {
      ASSERT_EQ(image[0][x], work[0][x]);
      ASSERT_EQ(image[h - 1][x], work[h - 1][x]);
    }
    for (int y = 0; y < h; y++) {
      ASSERT_EQ(image[y][0], work[y][0]);
      ASSERT_EQ(image[y][w - 1], work[y][w - 1]);
    }
    for (YUInt8 p : work.Pixels()) ASSERT_TRUE(p == 0 || p == 255);
  }
}

TEST(ThinningTest, CornerSmoothingRemovesInnerCornersAndLeavesStraightEdges) {
  // Two blocks touching at a corner: (2, 2) has its SE neighbour black with
  // E and S white, and turns white; (3, 3), judged on the pass's copies, has
  // its NW neighbour black with N and W white, and turns white too.
  Rows image = FromText({"........", ".##.....", ".##.....", "...###..", "...###..", "...###..", "........"});
  Rows expected = image.Copy();
  expected[2][2] = 255;
  expected[3][3] = 255;
  Y_ASSERT_OK(YFExtractSmoothCorners(8, 7, image.get()));
  EXPECT_EQ(expected.Pixels(), image.Pixels());
  Rows rectangle = FromText({"........", ".#####..", ".#####..", ".#####..", "........"});
  Rows before = rectangle.Copy();
  Y_ASSERT_OK(YFExtractSmoothCorners(8, 5, rectangle.get()));
  EXPECT_EQ(before.Pixels(), rectangle.Pixels());
}

// ---- Allocation failures ----

TEST(BinaryStagesTest, EveryAllocationFailureIsReportedAndLeavesNothing) {
  const int w = 30, h = 20;
  Rows grey = Noise(w, h, 9), orientation = Noise(w, h, 10), dst(w, h);
  Ref ref;
  HYFRecord hRecord = NewRecord(ref);
  Ref extractor;
  Y_ASSERT_OK(YfeCreate(extractor.out()));
  const YFExtractParams& params = YFExtractorOfUnchecked(extractor.get())->Params;
  YUInt8 quality = 0;
  Rows image = grey.Copy();
  auto run = [&](std::function<YResult()> call) { EXPECT_GT(yextest::RunUnderAllocationFailures(call), 0); };
  run([&] { return YFExtractMarkBadAreas(w, h, orientation.get(), grey.get(), hRecord, 16, 60, 16, &quality); });
  run([&] { return YFExtractGuidedSmooth(w, h, image.get(), orientation.get(), 4, 1); });
  run([&] { return YFExtractFilterPores(&params, w, h, orientation.get(), image.get()); });
  run([&] { return YFExtractBinarizeSimple(w, h, image.get(), 5); });
  run([&] { return YFExtractBinarizeForG(w, h, grey.get(), dst.get(), 5, 5); });
  run([&] { return YFExtractGImage(w, h, image.get(), orientation.get(), 16); });
  run([&] { return YFExtractGImageLight(w, h, image.get(), orientation.get(), 16); });
  run([&] { return YFExtractBinarize(w, h, image.get(), grey.get(), 130, 115, 3, 5, 7); });
  run([&] { return YFExtractMajorityFilter(w, h, image.get()); });
  run([&] { return YFExtractThin(w, h, image.get(), 6); });
  run([&] { return YFExtractSmoothCorners(w, h, image.get()); });
}

}  // namespace
