// Thinning's forms: the deletion formula on 64 codes a word against the
// table, and the bit-sliced thinning, two words and (where the processor
// has AVX2) four words a step, against the pixel-at-a-time one (the kit's
// switches choose) on random images of every width around a word's end, on
// all-white and all-black images and on the shared data's fingerprints,
// binarized and inverted.
#include "biometrics/extraction/tests/extraction_test_support.h"
#include "biometrics/extraction/thinning_private.h"
#include "biometrics/extraction/tests/fingerprint_images.h"
#include "core/kit/simd.h"
#include "testing/shared.h"
#include "testing/test_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using yextest::Rows;

// The code turned by half a turn (N from S, NE from SW, ...).
int HalfTurn(int code) { return ((code >> 4) | (code << 4)) & 0xFF; }

// The forms the kit's switches choose: a pixel at a time (vector forms
// off), two words a step (AVX2 off), and four where the processor has AVX2.
enum class Form { kPixels, kTwoWords, kWidest };

Rows Thinned(const Rows& image, YInt32 iterations, Form form) {
  Rows work = image.Copy();
  ycore::SetSimdDisabled(form == Form::kPixels);
  ycore::SetAvx2Disabled(form == Form::kTwoWords);
  Y_EXPECT_OK(YFExtractThin(work.width(), work.height(), work.get(), iterations));
  ycore::SetSimdDisabled(false);
  ycore::SetAvx2Disabled(false);
  return work;
}

// Every form gives the same image; returns how many pixels thinning changed.
int ExpectFormsAgree(const Rows& image, YInt32 iterations, const std::string& name) {
  Rows pixels = Thinned(image, iterations, Form::kPixels);
  for (Form form : {Form::kTwoWords, Form::kWidest}) {
    EXPECT_EQ(pixels.Pixels(), Thinned(image, iterations, form).Pixels())
        << name << " iterations " << iterations << " form " << static_cast<int>(form);
  }
  int changed = 0;
  for (YInt32 y = 0; y < image.height(); y++) {
    for (YInt32 x = 0; x < image.width(); x++) changed += image[y][x] != pixels[y][x];
  }
  return changed;
}

TEST(ThinningFormsTest, TheFormulaIsTheTableInBothTurns) {
  // Word j holds the codes 64 j .. 64 j + 63, bit i the code 64 j + i; the
  // neighbour words take each code's bits.
  for (int j = 0; j < 4; j++) {
    YUInt64 neighbour[8] = {};
    for (int i = 0; i < 64; i++) {
      for (int b = 0; b < 8; b++) neighbour[b] |= static_cast<YUInt64>(((64 * j + i) >> b) & 1) << i;
    }
    const YUInt64* v = neighbour;
    const YUInt64 straight = YFExtractThinDeletable({v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]});
    const YUInt64 turned = YFExtractThinDeletable({v[4], v[5], v[6], v[7], v[0], v[1], v[2], v[3]});
    for (int i = 0; i < 64; i++) {
      const int code = 64 * j + i;
      EXPECT_EQ(kYFExtractThinTable[code], (straight >> i) & 1) << code;
      EXPECT_EQ(kYFExtractThinTable[HalfTurn(code)], (turned >> i) & 1) << code;
    }
  }
}

TEST(ThinningFormsTest, BothFormsAgreeOnRandomImagesOfEveryWidthAroundAWord) {
  // Black with the given share; white is 255 or, in the odd seeds, any
  // other non-zero value (thinning only asks for zero or not).
  struct Case {
    YInt32 w, h;
    int blackPercent;
  };
  const Case kCases[] = {
      {3, 3, 60},     {4, 5, 70},     {5, 3, 100},   {62, 9, 55},   {63, 17, 60},  {64, 16, 65},
      {65, 12, 50},   {66, 7, 75},    {127, 20, 60}, {128, 21, 70}, {129, 19, 55}, {130, 33, 65},
      {200, 40, 60},  {191, 25, 100}, {192, 25, 0},  {70, 70, 85},  {257, 30, 45}, {1, 10, 50},
      {10, 2, 50},    {255, 14, 60},  {256, 13, 65}, {320, 11, 60}, {333, 9, 55},  {80, 9, 60},
      {81, 10, 65},   {96, 8, 55},    {97, 9, 60},   {112, 7, 65},  {113, 8, 55},
  };
  int changedSomewhere = 0;
  for (const Case& c : kCases) {
    for (int seed = 0; seed < 4; seed++) {
      std::mt19937 random(static_cast<unsigned>(c.w * 1000 + c.h * 10 + seed));
      Rows image = Rows::Generate(c.w, c.h, [&](int, int) {
        const bool black = static_cast<int>(random() % 100) < c.blackPercent;
        return black ? 0 : seed % 2 == 0 ? 255 : 1 + static_cast<int>(random() % 255);
      });
      for (YInt32 iterations : {1, 2, 6, 100}) {
        const std::string name = std::to_string(c.w) + "x" + std::to_string(c.h) + " black " +
                                 std::to_string(c.blackPercent) + "% seed " + std::to_string(seed);
        changedSomewhere += ExpectFormsAgree(image, iterations, name);
      }
    }
  }
  EXPECT_GT(changedSomewhere, 0);
}

TEST(ThinningFormsTest, BothFormsAgreeOnBlocksTouchingEveryBorder) {
  // Black bands along each border and across the image, and a black image
  // with one white hole: the ends of rows and words on both sides.
  for (YInt32 w : {63, 64, 65, 130, 255, 256, 257, 332}) {
    const YInt32 h = 24;
    Rows bands = Rows::Generate(w, h, [&](int x, int y) {
      return x < 5 || x >= w - 4 || y < 3 || y >= h - 6 || (x >= 60 && x < 69) ? 0 : 255;
    });
    Rows hole = Rows::Generate(w, h, [&](int x, int y) { return x == w / 2 && y == h / 2 ? 255 : 0; });
    EXPECT_GT(ExpectFormsAgree(bands, 6, "bands " + std::to_string(w)), 0);
    EXPECT_GT(ExpectFormsAgree(hole, 100, "hole " + std::to_string(w)), 0);
  }
}

TEST(ThinningFormsTest, BothFormsAgreeOnTheSharedFingerprintsAndTheirInverses) {
  Y_SKIP_WITHOUT_TEST_DATA();
  std::vector<std::string> paths = yextest::PairImagePaths();
  paths.push_back(yextest::SensorFramePath());
  const std::vector<std::string> synthetic = yextest::SyntheticImagePaths();
  for (size_t i = 0; i < synthetic.size(); i += 8) paths.push_back(synthetic[i]);
  for (const std::string& path : paths) {
    std::optional<Rows> gray = yextest::LoadGrayBmp(path);
    ASSERT_TRUE(gray.has_value()) << path;
    const YInt32 w = gray->width(), h = gray->height();
    // Black where the pixel is darker than its 9 x 9 mean: ridges as the
    // binarization leaves them, and the valleys in the inverse.
    std::vector<long long> sums(static_cast<size_t>(w + 1) * (h + 1), 0);
    auto at = [&](int x, int y) -> long long& { return sums[static_cast<size_t>(y) * (w + 1) + x]; };
    for (int y = 0; y < h; y++) {
      for (int x = 0; x < w; x++) at(x + 1, y + 1) = (*gray)[y][x] + at(x, y + 1) + at(x + 1, y) - at(x, y);
    }
    Rows ridges = Rows::Generate(w, h, [&](int x, int y) {
      const int x0 = std::max(x - 4, 0), x1 = std::min(x + 5, w), y0 = std::max(y - 4, 0), y1 = std::min(y + 5, h);
      const long long sum = at(x1, y1) - at(x0, y1) - at(x1, y0) + at(x0, y0);
      return (*gray)[y][x] * static_cast<long long>((x1 - x0) * (y1 - y0)) < sum ? 0 : 255;
    });
    Rows valleys = Rows::Generate(w, h, [&](int x, int y) { return ridges[y][x] == 0 ? 255 : 0; });
    for (YInt32 iterations : {6, 100}) {
      EXPECT_GT(ExpectFormsAgree(ridges, iterations, path), 0);
      EXPECT_GT(ExpectFormsAgree(valleys, iterations, path + " inverted"), 0);
    }
  }
}

// ---- Corner smoothing ----

Rows Smoothed(const Rows& image, Form form) {
  Rows work = image.Copy();
  ycore::SetSimdDisabled(form == Form::kPixels);
  ycore::SetAvx2Disabled(form == Form::kTwoWords);
  Y_EXPECT_OK(YFExtractSmoothCorners(work.width(), work.height(), work.get()));
  ycore::SetSimdDisabled(false);
  ycore::SetAvx2Disabled(false);
  return work;
}

// Every form of the corner smoothing gives the same image; returns how many
// pixels it changed.
int ExpectSmoothingFormsAgree(const Rows& image, const std::string& name) {
  Rows pixels = Smoothed(image, Form::kPixels);
  for (Form form : {Form::kTwoWords, Form::kWidest}) {
    EXPECT_EQ(pixels.Pixels(), Smoothed(image, form).Pixels()) << name << " form " << static_cast<int>(form);
  }
  int changed = 0;
  for (YInt32 y = 0; y < image.height(); y++) {
    for (YInt32 x = 0; x < image.width(); x++) changed += image[y][x] != pixels[y][x];
  }
  return changed;
}

TEST(CornerSmoothingFormsTest, BothFormsAgreeOnRandomImagesOfEveryWidthAroundAWord) {
  int changed = 0;
  for (YInt32 w : {3, 4, 5, 9, 62, 63, 64, 65, 66, 127, 128, 129, 130, 200}) {
    for (YInt32 h : {3, 4, 5, 17}) {
      for (int blackPercent : {0, 30, 50, 65, 80, 100}) {
        std::mt19937 random(static_cast<unsigned>(w * 977 + h * 31 + blackPercent));
        Rows image = Rows::Generate(w, h, [&](int, int) {
          return static_cast<int>(random() % 100) < blackPercent ? 0 : 1 + static_cast<int>(random() % 255);
        });
        changed += ExpectSmoothingFormsAgree(
            image, std::to_string(w) + "x" + std::to_string(h) + " black " + std::to_string(blackPercent) + "%");
      }
    }
  }
  EXPECT_GT(changed, 0);
}

TEST(CornerSmoothingFormsTest, BothFormsAgreeOnEveryImageOfThreeToFivePixels) {
  // Every black and white image of these sizes: each case at every border
  // it must not reach past, in every neighbourhood.
  struct Size {
    YInt32 w, h;
  };
  int changed = 0;
  for (const Size& size : {Size{3, 3}, Size{4, 4}, Size{3, 5}, Size{5, 3}}) {
    const YInt32 n = size.w * size.h;
    Rows image(size.w, size.h), bytes(size.w, size.h), bits(size.w, size.h);
    for (YInt32 mask = 0; mask < (1 << n); mask++) {
      for (YInt32 i = 0; i < n; i++) image[i / size.w][i % size.w] = ((mask >> i) & 1) != 0 ? 0 : 255;
      YFExtractCopyRows(bytes.get(), image.get(), size.w, size.h);
      ycore::SetSimdDisabled(true);
      Y_ASSERT_OK(YFExtractSmoothCorners(size.w, size.h, bytes.get()));
      ycore::SetSimdDisabled(false);
      for (bool avx2 : {false, true}) {
        YFExtractCopyRows(bits.get(), image.get(), size.w, size.h);
        ycore::SetAvx2Disabled(!avx2);
        Y_ASSERT_OK(YFExtractSmoothCorners(size.w, size.h, bits.get()));
        ycore::SetAvx2Disabled(false);
        ASSERT_EQ(bytes.Pixels(), bits.Pixels()) << size.w << "x" << size.h << " image " << mask << " avx2 " << avx2;
      }
      changed += bytes.Pixels() != image.Pixels();
    }
  }
  EXPECT_GT(changed, 0);
}

TEST(CornerSmoothingFormsTest, BothFormsAgreeAtTheEndsOfRowsOfEveryWidthAroundAWord) {
  // Random edges four pixels wide at both ends of white rows, so that the
  // first and last columns the cases may not reach past fall in every word.
  int changed = 0;
  for (YInt32 w : {63, 64, 65, 66, 127, 128, 129, 130}) {
    std::mt19937 random(static_cast<unsigned>(w));
    for (int trial = 0; trial < 300; trial++) {
      Rows image = Rows::Generate(w, 5, [&](int x, int) {
        return (x < 4 || x >= w - 4) && random() % 100 < 60 ? 0 : 255;
      });
      changed += ExpectSmoothingFormsAgree(image, std::to_string(w) + " trial " + std::to_string(trial));
    }
  }
  EXPECT_GT(changed, 0);
}

TEST(CornerSmoothingFormsTest, BothFormsAgreeOnTheSharedFingerprintsBinarizedAndInverted) {
  Y_SKIP_WITHOUT_TEST_DATA();
  std::vector<std::string> paths = yextest::PairImagePaths();
  paths.push_back(yextest::SensorFramePath());
  const std::vector<std::string> synthetic = yextest::SyntheticImagePaths();
  for (size_t i = 0; i < synthetic.size(); i += 8) paths.push_back(synthetic[i]);
  for (const std::string& path : paths) {
    std::optional<Rows> gray = yextest::LoadGrayBmp(path);
    ASSERT_TRUE(gray.has_value()) << path;
    const YInt32 w = gray->width(), h = gray->height();
    // A global threshold leaves the ragged edges the smoothing works on.
    Rows ridges = Rows::Generate(w, h, [&](int x, int y) { return (*gray)[y][x] < 128 ? 0 : 255; });
    Rows valleys = Rows::Generate(w, h, [&](int x, int y) { return ridges[y][x] == 0 ? 255 : 0; });
    EXPECT_GT(ExpectSmoothingFormsAgree(ridges, path), 0);
    EXPECT_GT(ExpectSmoothingFormsAgree(valleys, path + " inverted"), 0);
  }
}

}  // namespace
