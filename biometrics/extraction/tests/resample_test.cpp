// Resampling into work images: the equal-size copy, the 2x2 and 4x4 boxes
// (on every synthetic fingerprint replicated 2x and 4x), the 2x
// interpolation and the bilinear branch whose first row at 385 -> 500 ppi
// is the mean of source rows 0 and 1; the bilinear branch's vector forms
// against its scalar one.
#include "biometrics/extraction/tests/fingerprint_images.h"
#include "core/kit/simd.h"
#include "testing/shared.h"
#include "testing/test_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>

namespace {

using yextest::Rows;

std::vector<YUInt8> Buffer(const Rows& image) { return image.Pixels(); }

Rows Resample(const std::vector<YUInt8>& pixels, int w, int h, int outW, int outH) {
  Rows out(outW, outH);
  Y_EXPECT_OK(YFExtractResample(0, 0, w, h, w, pixels.data(), outW, outH, out.get()));
  return out;
}

TEST(ResampleTest, EqualSizeCopiesTheWindowOutOfTheImage) {
  Rows image = Rows::Generate(9, 7, [](int x, int y) { return x * 20 + y; });
  std::vector<YUInt8> pixels = Buffer(image);
  Rows out(4, 3);
  Y_ASSERT_OK(YFExtractResample(2, 3, 4, 3, 9, pixels.data(), 4, 3, out.get()));
  EXPECT_EQ(2 * 20 + 3, out[0][0]);
  EXPECT_EQ(5 * 20 + 5, out[2][3]);
}

TEST(ResampleTest, DoublingInterpolatesInsideAndReplicatesAtTheBorder) {
  Rows image = Rows::Generate(4, 4, [](int x, int y) { return 10 * x + 40 * y; });
  Rows out = Resample(Buffer(image), 4, 4, 8, 8);
  // Source pixel (1, 1): a = S(0,0) = 0, b = S(0,1) = 10, c = S(1,0) = 40, d = S(1,1) = 50.
  EXPECT_EQ((9 * 0 + 3 * 10 + 3 * 40 + 50 + 8) >> 4, out[2][2]);
  EXPECT_EQ((9 * 10 + 3 * 0 + 3 * 50 + 40 + 8) >> 4, out[2][3]);
  EXPECT_EQ((9 * 40 + 3 * 0 + 3 * 50 + 10 + 8) >> 4, out[3][2]);
  EXPECT_EQ((9 * 50 + 3 * 10 + 3 * 40 + 0 + 8) >> 4, out[3][3]);
  for (int i = 0; i < 2; i++) {
    for (int j = 0; j < 2; j++) EXPECT_EQ(image[3][2], out[6 + i][4 + j]);
  }
}

TEST(ResampleTest, TheBilinearFirstRowIsTheMeanOfTheFirstTwoSourceRows) {
  Rows image = Rows::Generate(10, 180, [](int x, int y) { return (x * 7 + y * 13) % 256; });
  Rows out = Resample(Buffer(image), 10, 180, 10, 234);
  for (int x = 0; x < 10; x++) EXPECT_EQ((image[0][x] + image[1][x] + 1) >> 1, out[0][x]) << x;
}

TEST(ResampleTest, ReplicatedFingerprintsResampleBackToThemselves) {
  Y_SKIP_WITHOUT_TEST_DATA();
  int checked = 0;
  for (const std::string& path : yextest::SyntheticImagePaths()) {
    SCOPED_TRACE(path);
    std::optional<Rows> image = yextest::LoadGrayBmp(path);
    ASSERT_TRUE(image.has_value());
    const int w = image->width(), h = image->height();
    ASSERT_EQ(288, w);
    ASSERT_EQ(384, h);
    std::vector<YUInt8> original = image->Pixels();
    for (int factor : {2, 4}) {
      std::vector<YUInt8> big(static_cast<size_t>(w) * h * factor * factor);
      for (int y = 0; y < h * factor; y++) {
        for (int x = 0; x < w * factor; x++) big[static_cast<size_t>(y) * w * factor + x] = (*image)[y / factor][x / factor];
      }
      EXPECT_EQ(original, Resample(big, w * factor, h * factor, w, h).Pixels()) << "factor " << factor;
    }
    checked++;
  }
  EXPECT_EQ(80, checked);
}

// The bilinear branch's value at every output pixel, the four products at
// once: what the two passes of every form sum.
Rows DirectBilinear(const Rows& image, int outW, int outH) {
  const int w = image.width(), h = image.height();
  Rows out(outW, outH);
  auto weight = [](long long pos, int n, bool same) {
    int d = static_cast<int>((512 * (pos % n) + n) / (2LL * n));
    return d == 0 && !same ? 128 : d;
  };
  for (int i = 0; i < outH; i++) {
    const int c = static_cast<int>(static_cast<long long>(i) * h / outH), c1 = std::min(c + 1, h - 1);
    const int dv = weight(static_cast<long long>(i) * h, outH, h == outH);
    for (int j = 0; j < outW; j++) {
      const int p = static_cast<int>(static_cast<long long>(j) * w / outW), p1 = std::min(p + 1, w - 1);
      const int dh = weight(static_cast<long long>(j) * w, outW, w == outW);
      out[i][j] = static_cast<YUInt8>((dh * ((256 - dv) * image[c][p1] + dv * image[c1][p1]) +
                                       (256 - dh) * ((256 - dv) * image[c][p] + dv * image[c1][p]) + 32768) >>
                                      16);
    }
  }
  return out;
}

// The bilinear branch under each form (scalar, SSE2, AVX2 where the
// processor has it), the scalar one against the direct sum: random images shrunk and grown to widths on both sides
// of the 8-pixel steps, the extremes 0 and 255, rows of 0 and 255 taken from
// 301 to 512 rows (where one output row weighs the lower source row by the
// whole 256, so a row blend reaches 256 x 255), and the sensor frame at
// 385 -> 500 ppi.
TEST(ResampleTest, TheBilinearFormsAgree) {
  Y_SKIP_WITHOUT_TEST_DATA();
  struct Case {
    Rows image;
    int outW, outH;
  };
  std::vector<Case> cases;
  std::mt19937 random(500);
  std::uniform_int_distribution<int> byte(0, 255);
  for (auto [w, outW] : std::vector<std::pair<int, int>>{
           {3, 7}, {7, 8}, {8, 9}, {9, 15}, {16, 17}, {17, 16}, {31, 23}, {40, 52}, {100, 77}, {77, 100}, {2048, 1500},
           {50, 24}, {64, 20}, {2048, 900}}) {
    cases.push_back({Rows::Generate(w, 13, [&](int, int) { return byte(random); }), outW, 17});
  }
  // Fewer output rows than source rows, and more: the two orders of the
  // passes.
  for (auto [w, outW] : std::vector<std::pair<int, int>>{{9, 15}, {17, 16}, {24, 24}, {100, 77}, {2048, 1500}}) {
    cases.push_back({Rows::Generate(w, 23, [&](int, int) { return byte(random); }), outW, 17});
  }
  // Halving: rows around the sixteen-output steps.
  for (int w : {2, 30, 32, 34, 62, 64, 66, 96, 576}) {
    cases.push_back({Rows::Generate(w, 26, [&](int, int) { return byte(random); }), w / 2, 13});
  }
  cases.push_back({Rows::Generate(64, 4, [](int, int) { return 255; }), 32, 2});
  cases.push_back({Rows::Generate(45, 20, [](int x, int y) { return (x + y) % 2 * 255; }), 58, 26});
  cases.push_back({Rows::Generate(90, 301, [&](int, int) { return byte(random); }), 160, 512});
  // Source rows alternately 0 and 255: an output row between two of them is
  // all 0 or all 255 only where it takes the lower row with weight 256 (a
  // weight of 255 still leaves 1 or 254), so the case below reaches it.
  Rows stripes = Rows::Generate(37, 301, [](int, int y) { return y % 2 * 255; });
  {
    const std::vector<YUInt8> pixels = Buffer(stripes);
    ycore::SetSimdDisabled(true);
    const Rows out = Resample(pixels, 37, 301, 37, 512);
    ycore::SetSimdDisabled(false);
    int whole = 0;
    for (int i = 0; i + 1 < 512; i++) {  // the last row blends source row 300 with itself
      bool pure = true;
      for (int x = 0; x < 37; x++) pure = pure && out[i][x] == out[i][0] && (out[i][0] == 0 || out[i][0] == 255);
      whole += pure ? 1 : 0;
    }
    EXPECT_EQ(1, whole);
  }
  cases.push_back({std::move(stripes), 37, 512});
  std::optional<Rows> frame = yextest::LoadGrayBmp(yextest::SensorFramePath());
  ASSERT_TRUE(frame.has_value());
  cases.push_back({std::move(*frame), 332, 234});
  frame = yextest::LoadGrayBmp(yextest::SensorFramePath());
  ASSERT_TRUE(frame.has_value());
  cases.push_back({std::move(*frame), 166, 117});
  for (const Case& c : cases) {
    const int w = c.image.width(), h = c.image.height();
    SCOPED_TRACE(testing::Message() << w << " x " << h << " -> " << c.outW << " x " << c.outH);
    const std::vector<YUInt8> pixels = Buffer(c.image);
    ycore::SetSimdDisabled(true);
    const std::vector<YUInt8> scalar = Resample(pixels, w, h, c.outW, c.outH).Pixels();
    ycore::SetSimdDisabled(false);
    const bool bilinear = !(c.outW * 2 == w && c.outH * 2 == h) && !(c.outW == w && c.outH == h);
    if (bilinear) {
      EXPECT_EQ(DirectBilinear(c.image, c.outW, c.outH).Pixels(), scalar) << "scalar";
    }
    ycore::SetAvx2Disabled(true);
    EXPECT_EQ(scalar, Resample(pixels, w, h, c.outW, c.outH).Pixels()) << "SSE2";
    ycore::SetAvx2Disabled(false);
    EXPECT_EQ(scalar, Resample(pixels, w, h, c.outW, c.outH).Pixels()) << "AVX2";
  }
}

}  // namespace
