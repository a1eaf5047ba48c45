// Orientation and coherence: the arctangent table against its formula, the
// flat, vertical and horizontal cases, saturated coherence, the incoherence
// flag at 4 against 5 coherent neighbours, allocation failures, and the
// pixel and block fields of every synthetic fingerprint and the sensor
// frame against an independent double-precision reference; the vector
// forms of the field's kernels against their scalar definitions.
#include "biometrics/extraction/tests/fingerprint_images.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <cmath>
#include <array>
#include <functional>
#include <random>

#include "core/kit/simd.h"
#include "testing/test_data.h"

namespace {

using yextest::Rows;

const double kPi = 3.14159265358979323846;

TEST(OrientationTableTest, EveryEntryIsTheRoundedHalfAngle) {
  EXPECT_EQ(32, kYFExtractAtanTable[0][0]);
  EXPECT_EQ(0, kYFExtractAtanTable[0][63]);
  EXPECT_EQ(32, kYFExtractAtanTable[63][0]);
  EXPECT_EQ(16, kYFExtractAtanTable[5][5]);
  for (int b = 0; b < 64; b++) {
    for (int a = 0; a < 64; a++) {
      if (a == 0 && b == 0) continue;
      EXPECT_EQ(static_cast<int>(std::floor(std::atan2(b, a) * 64.0 / kPi + 0.5)), kYFExtractAtanTable[b][a])
          << b << "," << a;
    }
  }
}

// The vector forms read T[ratio][L] as 32 - T[L][ratio], the scaled
// larger value L being 63 (or 49): complementary half angles add up to 32.
TEST(OrientationTableTest, ComplementaryEntriesAddUpTo32) {
  for (int b = 0; b < 64; b++) {
    for (int a = 0; a < 64; a++) {
      if (a == 0 && b == 0) continue;
      EXPECT_EQ(32, kYFExtractAtanTable[b][a] + kYFExtractAtanTable[a][b]) << b << "," << a;
    }
  }
}

struct FieldCase {
  const char* name;
  int (*pixel)(int x, int y);
  int orientation;
};

TEST(OrientationTest, FlatVerticalAndHorizontalImagesGiveTheirOrientations) {
  const FieldCase kCases[] = {
      {"flat", [](int, int) { return 128; }, 32},
      {"vertical ridges", [](int x, int) { return (x % 8) * 30; }, 64},
      {"horizontal ridges", [](int, int y) { return (y % 8) * 30; }, 0},
  };
  for (const FieldCase& c : kCases) {
    SCOPED_TRACE(c.name);
    for (YBoolean old : {Y_FALSE, Y_TRUE}) {
      Rows image = Rows::Generate(48, 40, c.pixel), orientation(48, 40);
      Y_ASSERT_OK(YFExtractComputeOrientations(48, 40, image.get(), orientation.get(), 4, 70, old));
      for (int y = 5; y < 35; y++) {
        for (int x = 5; x < 43; x++) ASSERT_EQ(c.orientation, orientation[y][x]) << x << "," << y;
      }
      // A 48 x 32 image is an exact multiple of the block size.
      Rows blocksImage = Rows::Generate(48, 32, c.pixel);
      YInt32 bw = 0, bh = 0;
      YFExtractBlockGrid16(48, 32, &bw, &bh);
      ASSERT_EQ(3, bw);
      ASSERT_EQ(2, bh);
      YUInt8 orientations[6], coherences[6];
      Y_ASSERT_OK(YFExtractBlockOrientations(48, 32, blocksImage.get(), bw, bh, orientations, coherences, 70, old));
      for (int k = 0; k < 6; k++) EXPECT_EQ(c.orientation, orientations[k]);
      if (c.orientation == 32) {
        for (int k = 0; k < 6; k++) EXPECT_EQ(0, coherences[k]);
      }
    }
  }
}

TEST(OrientationTest, PerfectlyParallelStrongRidgesSaturateTheCoherence) {
  EXPECT_EQ(255, YFExtractCoherenceOf(2000000, 0, 0, 70));
  EXPECT_EQ(0, YFExtractCoherenceOf(70 * 70 * 36 - 36, 0, 0, 70));  // just under the minimum module
  EXPECT_EQ(0, YFExtractCoherenceOf(500000, 500000, 0, 70));        // no dominant orientation
}

TEST(OrientationTest, ABlockWithFourCoherentNeighboursIsFlaggedAndWithFiveIsNot) {
  for (int coherent : {4, 5}) {
    YUInt8 orientations[9] = {}, coherences[9] = {};
    for (int k = 0; k < coherent; k++) coherences[k] = 61;
    YFExtractMarkIncoherentBlocks(3, 3, orientations, coherences, 60);
    EXPECT_EQ(coherent == 4 ? 0x80 : 0, orientations[4] & 0x80) << coherent;
  }
  YUInt8 orientations[1] = {5}, coherences[1] = {60};  // at the threshold is not above it
  YFExtractMarkIncoherentBlocks(1, 1, orientations, coherences, 60);
  EXPECT_EQ(0x85, orientations[0]);
}

// Every block of grids of one and several rows and columns against the
// count over its clipped 3 x 3 neighbourhood, for coherences spread
// around the threshold; the flag bit is added to what the block held.
TEST(OrientationTest, IncoherentBlocksAreThoseWithAtMostFourCoherentNeighboursInEveryGrid) {
  std::mt19937 random(7);
  const int kGrids[][2] = {{1, 1}, {1, 6}, {6, 1}, {2, 2}, {2, 5}, {5, 2}, {7, 9}, {20, 14}};
  for (const auto& grid : kGrids) {
    const int bw = grid[0], bh = grid[1];
    std::vector<YUInt8> orientations(bw * bh), coherences(bw * bh);
    for (int i = 0; i < bw * bh; i++) {
      orientations[i] = static_cast<YUInt8>(random() % 256);
      coherences[i] = static_cast<YUInt8>(58 + random() % 5);
    }
    std::vector<YUInt8> marked = orientations;
    YFExtractMarkIncoherentBlocks(bw, bh, marked.data(), coherences.data(), 60);
    for (int by = 0; by < bh; by++) {
      for (int bx = 0; bx < bw; bx++) {
        int count = 0;
        for (int j = std::max(by - 1, 0); j <= std::min(by + 1, bh - 1); j++) {
          for (int i = std::max(bx - 1, 0); i <= std::min(bx + 1, bw - 1); i++) count += coherences[j * bw + i] > 60;
        }
        const YUInt8 expected = static_cast<YUInt8>(orientations[by * bw + bx] | (count <= 4 ? 0x80 : 0));
        EXPECT_EQ(expected, marked[by * bw + bx]) << bw << "x" << bh << " at " << bx << "," << by;
      }
    }
  }
}

TEST(OrientationTest, AllocationFailuresAreReported) {
  Rows image = Rows::Generate(40, 40, [](int x, int y) { return (x * 3 + y * 5) % 256; }), orientation(40, 40);
  Rows work(40, 40);
  EXPECT_LE(1, yextest::RunUnderAllocationFailures([&] {
              YFExtractCopyRows(work.get(), image.get(), 40, 40);
              return YFExtractComputeOrientations(40, 40, work.get(), orientation.get(), 6, 70, Y_FALSE);
            }));
  YUInt8 o[4], c[4];
  EXPECT_EQ(1, yextest::RunUnderAllocationFailures(
                   [&] { return YFExtractBlockOrientationsLight(40, 40, image.get(), 2, 2, o, c, 70, Y_FALSE); }));
}

// ---- The reference ------------------------------------------------------------------

// The pre-stages of the full pipeline: 3x3 mean, box mean of a copy,
// normalisation, 3x3 mean.
Rows Prepare(const Rows& input) {
  const int w = input.width(), h = input.height();
  Rows image = input.Copy();
  Y_EXPECT_OK(YFExtractMean3x3InPlace(w, h, image.get()));
  Rows centre = image.Copy();
  Y_EXPECT_OK(YFExtractBoxMean(w, h, centre.get(), 4));
  Y_EXPECT_OK(YFExtractNormalizeLocalContrast(w, h, image.get(), centre.get(), 128));
  Y_EXPECT_OK(YFExtractMean3x3InPlace(w, h, centre.get()));
  return centre;
}

// Summed-area tables of the gradient products, each gradient computed from
// its definition.
struct Moments {
  int w, h;
  std::vector<long long> xx, yy, xy;  // (w + 1) x (h + 1)
  explicit Moments(const Rows& p) : w(p.width()), h(p.height()) {
    size_t n = static_cast<size_t>(w + 1) * (h + 1);
    xx.assign(n, 0);
    yy.assign(n, 0);
    xy.assign(n, 0);
    for (int y = 0; y < h; y++) {
      for (int x = 0; x < w; x++) {
        long long gx = 0, gy = 0;
        if (x >= 1 && x <= w - 2 && y >= 1 && y <= h - 2) {
          gx = 4 * (p[y][x + 1] - p[y][x - 1]) + (p[y - 1][x + 1] + p[y + 1][x + 1]) - (p[y - 1][x - 1] + p[y + 1][x - 1]);
          gy = 4 * (p[y + 1][x] - p[y - 1][x]) + (p[y + 1][x - 1] + p[y + 1][x + 1]) - (p[y - 1][x - 1] + p[y - 1][x + 1]);
        }
        size_t at = static_cast<size_t>(y + 1) * (w + 1) + x + 1;
        size_t up = at - (w + 1), left = at - 1, diag = up - 1;
        xx[at] = gx * gx + xx[up] + xx[left] - xx[diag];
        yy[at] = gy * gy + yy[up] + yy[left] - yy[diag];
        xy[at] = gx * gy + xy[up] + xy[left] - xy[diag];
      }
    }
  }
  // The sums over columns x0..x1 and rows y0..y1 (clipped to the image).
  void Sum(int x0, int y0, int x1, int y1, long long* s) const {
    x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, w - 1), y1 = std::min(y1, h - 1);
    auto at = [&](const std::vector<long long>& t, int x, int y) { return t[static_cast<size_t>(y) * (w + 1) + x]; };
    const std::vector<long long>* tables[3] = {&xx, &yy, &xy};
    for (int k = 0; k < 3; k++) {
      const auto& t = *tables[k];
      s[k] = at(t, x1 + 1, y1 + 1) - at(t, x0, y1 + 1) - at(t, x1 + 1, y0) + at(t, x0, y0);
    }
  }
};

// The ridge orientation in double precision, or -1 where it is not defined
// (module below the minimum, or A = B = 0).
double ReferenceOrientation(long long nxx, long long nyy, long long nxy, int minModule) {
  long long a = nxx / 36, b = nyy / 36;
  if (a + b < static_cast<long long>(minModule) * minModule) return -1;
  long long A = nxx - nyy, B = 2 * nxy;
  if (A == 0 && B == 0) return -1;
  double gradient = std::atan2(static_cast<double>(B), static_cast<double>(A)) * 64.0 / kPi;  // (-64, 64]
  double ridge = gradient + 64.0;
  return std::fmod(ridge + 256.0, 128.0);
}

double Folded(double a, double b) {
  double d = std::fabs(a - b);
  d = std::fmod(d, 128.0);
  return std::min(d, 128.0 - d);
}

// Checks the pixel field (window radius r) and the 16-pixel blocks of one
// prepared image against the reference; returns the number of pixels compared.
long long CheckAgainstReference(const Rows& prepared, int r, YBoolean old) {
  const int w = prepared.width(), h = prepared.height();
  Moments moments(prepared);
  Rows image = prepared.Copy(), orientation(w, h);
  Y_EXPECT_OK(YFExtractComputeOrientations(w, h, image.get(), orientation.get(), r, 70, old));
  const long long d2 = static_cast<long long>(2 * r + 1) * (2 * r + 1);
  long long compared = 0, worst = 0;
  for (int y = 0; y < h; y++) {
    for (int x = 0; x < w; x++) {
      long long s[3];
      moments.Sum(std::max(x - r, 1), std::max(y - r, 1), std::min(x + r, w - 2), std::min(y + r, h - 2), s);
      long long n[3];
      for (int k = 0; k < 3; k++) n[k] = (s[k] + d2 / 2) / d2;
      double expected = ReferenceOrientation(n[0], n[1], n[2], 70);
      if (expected < 0) continue;
      double off = Folded(expected, orientation[y][x]);
      worst = std::max<long long>(worst, static_cast<long long>(std::ceil(off)));
      EXPECT_LE(off, 1.0) << "pixel " << x << "," << y << " expected " << expected << " got "
                          << static_cast<int>(orientation[y][x]);
      compared++;
      if (off > 1.0) return compared;
    }
  }
  YInt32 bw = 0, bh = 0;
  YFExtractBlockGrid16(w, h, &bw, &bh);
  std::vector<YUInt8> orientations(static_cast<size_t>(bw) * bh), coherences(orientations.size());
  Y_EXPECT_OK(YFExtractBlockOrientations(w, h, prepared.get(), bw, bh, orientations.data(), coherences.data(), 70,
                                             old));
  for (int by = 0; by < bh; by++) {
    for (int bx = 0; bx < bw; bx++) {
      long long s[3] = {0, 0, 0};
      for (int j = std::max(by - 1, 0); j <= std::min(by + 1, bh - 1); j++) {
        for (int i = std::max(bx - 1, 0); i <= std::min(bx + 1, bw - 1); i++) {
          long long block[3];
          moments.Sum(std::max(16 * i, 1), std::max(16 * j, 1), std::min(16 * i + 15, w - 2), std::min(16 * j + 15, h - 2),
                      block);
          for (int k = 0; k < 3; k++) s[k] += block[k];
        }
      }
      long long n[3];
      for (int k = 0; k < 3; k++) n[k] = (s[k] + 1152) / 2304;
      double expected = ReferenceOrientation(n[0], n[1], n[2], 70);
      if (expected < 0) continue;
      EXPECT_LE(Folded(expected, orientations[by * bw + bx]), 1.0) << "block " << bx << "," << by;
    }
  }
  return compared;
}

TEST(OrientationReferenceTest, EverySyntheticFingerprintAndTheSensorFrameMatchTheDoubleReference) {
  Y_SKIP_WITHOUT_TEST_DATA();
  std::vector<std::string> paths = yextest::SyntheticImagePaths();
  paths.push_back(yextest::SensorFramePath());
  long long compared = 0;
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    std::optional<Rows> image = yextest::LoadGrayBmp(path);
    ASSERT_TRUE(image.has_value());
    Rows prepared = Prepare(*image);
    for (YBoolean old : {Y_FALSE, Y_TRUE}) compared += CheckAgainstReference(prepared, 12, old);
    if (HasFailure()) return;
  }
  EXPECT_GT(compared, 81LL * 288 * 100);
}

TEST(OrientationReferenceTest, TheRunningWindowIsExactAtSmallAndLargeRadii) {
  Y_SKIP_WITHOUT_TEST_DATA();
  std::optional<Rows> image = yextest::LoadGrayBmp(yextest::SensorFramePath());
  ASSERT_TRUE(image.has_value());
  Rows prepared = Prepare(*image);
  for (int r : {0, 1, 6, 32, 60}) {
    SCOPED_TRACE(r);
    EXPECT_GT(CheckAgainstReference(prepared, r, Y_FALSE), 0);
  }
}

// Vertical stripes two pixels wide: every interior gradient is (+-1530, 0),
// the largest there is, so that column sums over a window of more than 917
// rows pass 2^31.
TEST(OrientationReferenceTest, TheStrongestGradientsOfTallWindowsKeepTheirSums) {
  Rows stripes(128, 1000);
  for (int y = 0; y < stripes.height(); y++) {
    for (int x = 0; x < stripes.width(); x++) stripes[y][x] = (x / 2) % 2 == 0 ? 0 : 255;
  }
  for (int r : {458, 459, 600}) {
    SCOPED_TRACE(r);
    EXPECT_GT(CheckAgainstReference(stripes, r, Y_FALSE), 0);
  }
}

// ---- Vector forms against the scalar definitions ------------------------------------

// The kernel forms the switches choose: the processor's best, SSE2 without
// AVX2, and the scalar definitions.
enum class Form { kBest, kSse2, kScalar };
const Form kVectorForms[] = {Form::kBest, Form::kSse2};

void Choose(Form form) {
  ycore::SetSimdDisabled(form == Form::kScalar);
  ycore::SetAvx2Disabled(form == Form::kSse2);
}

// Runs run() under each vector form and under the scalar one and expects
// the same bytes; the switches are restored.
void ExpectFormsAgree(const std::function<std::vector<YUInt8>()>& run) {
  Choose(Form::kScalar);
  const std::vector<YUInt8> scalar = run();
  for (Form form : kVectorForms) {
    Choose(form);
    const std::vector<YUInt8> vector = run();
    Choose(Form::kBest);
    ASSERT_EQ(scalar.size(), vector.size());
    for (size_t i = 0; i < scalar.size(); i++) {
      ASSERT_EQ(scalar[i], vector[i]) << "byte " << i << " of " << scalar.size() << ", form "
                                      << static_cast<int>(form);
    }
  }
  Choose(Form::kBest);
}

// Moments a field can hold (|N| <= 1530^2, Nxx and Nyy >= 0) around every
// threshold of the formulas: the scaling thresholds 50 and 64 of the larger
// of |A| and |B|, a = b, A or B zero, the minimum module, q = 0 and 1, and
// the coherence's square root around 255.5 and 65535, and scaled ratios
// just below an integer.
std::vector<std::array<YInt32, 3>> MomentCases() {
  const YInt32 kMax = 1530 * 1530;
  std::vector<std::array<YInt32, 3>> cases;
  std::mt19937 random(56);
  for (YInt32 A : {0, 1, 24, 25, 31, 32, 49, 50, 63, 64, 65, 100, 1000, 65535, kMax}) {
    for (YInt32 B : {0, 1, 2, 48, 50, 62, 64, 126, 128, 1000, 2 * kMax}) {
      for (YInt32 sa : {1, -1}) {
        for (YInt32 sb : {1, -1}) {
          // Nxx - Nyy = sa A, 2 Nxy = sb B (rounded down to even).
          const YInt32 nxy = sb * (B / 2);
          const YInt32 base = std::uniform_int_distribution<YInt32>(0, kMax - A)(random);
          if (sa > 0) {
            cases.push_back({base + A, base, nxy});
          } else {
            cases.push_back({base, base + A, nxy});
          }
        }
      }
    }
  }
  for (YInt32 v : {0, 36, 4 * 36, 70 * 70 * 36 - 36, 70 * 70 * 36, 254 * 4 * 36, 255 * 4 * 36, 256 * 4 * 36, kMax}) {
    for (YInt32 u : {0, 1, 36, 1000, 255 * 4 * 36, kMax / 2, kMax}) {
      cases.push_back({v, u, 0});
      cases.push_back({v, u, std::min(v, u) / 2});
      cases.push_back({v, u, -std::max(v, u)});
      cases.push_back({u, v, kMax});
      cases.push_back({u, v, -kMax});
    }
  }
  // Scaled ratios that fall just short of an integer (within 2^-17 of it),
  // where a rounded quotient reaches the integer:
  // the larger of |A| and |B| near the top of its range, by both rules.
  for (YInt32 m : {kMax - 1, kMax - 2, 2 * kMax - 2, 2 * kMax - 40, 1 << 22}) {
    const bool aIsLarger = m <= kMax;
    for (YBoolean old : {Y_FALSE, Y_TRUE}) {
      const YInt64 denominator = old ? m : 2LL * m;
      int found = 0;
      // b = |2 Nxy| is even; the smaller of the two stays within kMax.
      for (YInt32 small = 0; small < std::min(m, kMax) && found < 24; small += aIsLarger ? 2 : 1) {
        const YInt64 numerator = old ? m / 2 + 49LL * small : m + 126LL * small;
        if (numerator % denominator < denominator - std::max<YInt64>(denominator >> 17, 1)) continue;
        found++;
        const YInt32 A = aIsLarger ? m : small, B = aIsLarger ? small : m;
        const YInt32 base = std::uniform_int_distribution<YInt32>(0, kMax - A)(random);
        const YInt32 sign = found % 2 == 0 ? 1 : -1;
        cases.push_back({base + A, base, sign * (B / 2)});
        cases.push_back({base, base + A, -sign * (B / 2)});
      }
    }
  }
  // The coherence's rounded root at each of its steps: with Nxx = 144 a,
  // Nyy = 144 b and Nxy = 144 c the formula takes q = (a + b)^2 / 65025 and
  // v = 4 c^2 + (a - b)^2; c is chosen so that v lies just below and at or
  // just above (g^2 - g + 1) q and (g^2 + g + 1) q, where the rounded root
  // of v / q truncated passes from g - 1 to g and from g to g + 1.
  for (YInt32 a : {300, 1000, 5000, 12000, 16256}) {
    for (YInt32 b : {0, 7, 255, 3000, 16256}) {
      const YInt64 q = (static_cast<YInt64>(a) + b) * (a + b) / 65025, d2 = static_cast<YInt64>(a - b) * (a - b);
      if (q == 0) continue;
      for (YInt64 g : {1, 2, 3, 15, 16, 100, 200, 254, 255, 256, 257}) {
        for (YInt64 step : {g * g - g + 1, g * g + g + 1}) {
          const YInt64 target = step * q - d2;
          if (target < 0) continue;
          const YInt64 root = static_cast<YInt64>(std::sqrt(static_cast<double>(target) / 4));
          for (YInt64 c = std::max<YInt64>(root - 1, 0); c <= root + 2 && c <= 16256; c++) {
            const YInt32 nxy = static_cast<YInt32>(144 * c);
            cases.push_back({144 * a, 144 * b, (c % 2 == 0) ? nxy : -nxy});
          }
        }
      }
    }
  }
  std::uniform_int_distribution<YInt32> square(0, kMax), product(-kMax, kMax);
  std::uniform_int_distribution<YInt32> small(0, 4000), smallProduct(-2000, 2000);
  for (int i = 0; i < 20000; i++) {
    if (i % 2 == 0) {
      cases.push_back({square(random), square(random), product(random)});
    } else {
      cases.push_back({small(random), small(random), smallProduct(random)});
    }
  }
  // Groups of eight lanes, aligned to the vector steps: first every lane
  // scaled, |A| or |B| the larger, with the smaller swept in steps of a
  // 256th (so that every scaled ratio of both rules, 0 to 63 and 0 to 49,
  // comes up at several lanes; the last step is a = b); then every mix of
  // scaled lanes and lanes below the scaling (the larger 5 or 40, below
  // both rules' constants, or 55, below the newer rule's only).
  auto push = [&](YInt32 A, YInt32 B, int i) {
    const YInt32 nxy = (i % 3 == 0 ? -1 : 1) * (B / 2);
    const YInt32 base = std::uniform_int_distribution<YInt32>(0, kMax - A)(random);
    if (i % 2 == 0) {
      cases.push_back({base + A, base, nxy});
    } else {
      cases.push_back({base, base + A, nxy});
    }
  };
  while (cases.size() % 8 != 0) cases.push_back({0, 0, 0});
  const YInt32 kLarge = 1 << 20;
  int lane = 0;
  for (bool aIsLarger : {true, false}) {
    for (YInt32 k = 0; k <= 256; k++, lane++) {
      const YInt32 smaller = kLarge / 256 * k;
      push(aIsLarger ? kLarge : smaller, aIsLarger ? smaller : kLarge, lane);
    }
  }
  for (; lane % 8 != 0; lane++) push(kLarge, kLarge / 3, lane);
  for (YInt32 below : {5, 40, 55}) {
    for (int mask = 1; mask < 256; mask++) {
      for (int k = 0; k < 8; k++, lane++) {
        const YInt32 smaller = (mask * 8 + k) % (below + 1);
        if ((mask >> k) & 1) {
          push(lane % 4 < 2 ? below : smaller, lane % 4 < 2 ? smaller : below, lane);
        } else {
          const YInt32 scaledSmaller = kLarge / 252 * ((mask * 8 + k) % 253);
          push(lane % 4 < 2 ? kLarge : scaledSmaller, lane % 4 < 2 ? scaledSmaller : kLarge, lane);
        }
      }
    }
  }
  return cases;
}

TEST(OrientationKernelsTest, RowKernelsGiveTheScalarFormulasValues) {
  const std::vector<std::array<YInt32, 3>> cases = MomentCases();
  std::vector<YInt32> nxx, nyy, nxy;
  for (const auto& c : cases) {
    nxx.push_back(c[0]);
    nyy.push_back(c[1]);
    nxy.push_back(c[2]);
  }
  const YInt32 n = static_cast<YInt32>(cases.size());
  // Every width up to 17 (the vector steps and their remainders) and the
  // whole table at several offsets.
  for (YInt32 offset : {0, 1, 3, 7}) {
    for (YInt32 w : {0, 1, 7, 8, 9, 15, 16, 17, n - offset}) {
      for (YBoolean old : {Y_FALSE, Y_TRUE}) {
        SCOPED_TRACE(testing::Message() << "offset " << offset << " width " << w << " old " << old);
        std::vector<YUInt8> expected(static_cast<size_t>(w) + 1, 0xEE), got(expected);
        for (YInt32 x = 0; x < w; x++) {
          expected[x] = static_cast<YUInt8>(
              YFExtractOrientationOf(nxx[offset + x], nyy[offset + x], nxy[offset + x], old));
        }
        ExpectFormsAgree([&] {
          std::fill(got.begin(), got.end(), 0xEE);
          YFExtractOrientationRow(w, nxx.data() + offset, nyy.data() + offset, nxy.data() + offset, old, got.data());
          return got;
        });
        EXPECT_EQ(expected, got);
      }
      for (YUInt8 minModule : {0, 1, 70, 255}) {
        SCOPED_TRACE(testing::Message() << "offset " << offset << " width " << w << " module " << int{minModule});
        std::vector<YUInt8> expected(static_cast<size_t>(w) + 1, 0xEE), got(expected);
        for (YInt32 x = 0; x < w; x++) {
          expected[x] = static_cast<YUInt8>(
              YFExtractCoherenceOf(nxx[offset + x], nyy[offset + x], nxy[offset + x], minModule));
        }
        ExpectFormsAgree([&] {
          std::fill(got.begin(), got.end(), 0xEE);
          YFExtractCoherenceRow(w, nxx.data() + offset, nyy.data() + offset, nxy.data() + offset, minModule,
                                got.data());
          return got;
        });
        EXPECT_EQ(expected, got);
      }
    }
  }
}

// The AVX2 one-pass row, window sums straight into orientations and
// coherences, against the scalar formulas on the same moments: column sums
// made so that the three-pixel windows (radius 1, d^2 = 9) hold nine times
// each moment, over the whole table at several offsets (the step groups
// then fall at other lanes) and rows around the steps' widths (eight and
// 32 pixels, and the rest after 32-pixel steps).
TEST(OrientationKernelsTest, TheOnePassRowGivesTheScalarFormulasValues) {
  if (!ycore::ProcessorHasAvx2()) GTEST_SKIP() << "no AVX2";
  if constexpr (kYFExtractAvx2Built) {
    const std::vector<std::array<YInt32, 3>> cases = MomentCases();
    const YFExtractWindowDivisor divisor{4, 3817748708u, 35};  // ceil(2^35 / 9), 35
    const YInt32 kRadius = 1;
    // The column sums of windows W[x] = C(min(x + 1, w - 1)) - C(x - 2),
    // C the running sums of the columns (C(-1) = C(-2) = 0), modulo 2^32:
    // each C(k) follows from C(k - 3), C(0) from the last window (so w is
    // not 2 modulo 3).
    auto columnsOf = [](const std::vector<YUInt32>& windows) {
      const size_t w = windows.size();
      auto running = [&](YUInt32 first) {
        std::vector<YUInt32> c(w, 0);
        c[0] = first;
        if (w > 1) c[1] = windows[0];
        if (w > 2) c[2] = windows[1];
        for (size_t x = 2; x + 2 <= w; x++) c[x + 1] = windows[x] + c[x - 2];
        return c;
      };
      std::vector<YUInt32> c = running(0);
      const YUInt32 last = c[w - 1] - c[w - 3];
      c = running(w % 3 == 1 ? windows[w - 1] - last : last - windows[w - 1]);
      std::vector<YInt32> columns(w);
      for (size_t x = 0; x < w; x++) columns[x] = static_cast<YInt32>(c[x] - (x > 0 ? c[x - 1] : 0));
      return columns;
    };
    const YInt32 n = static_cast<YInt32>(cases.size());
    for (YInt32 offset : {0, 1, 3, 7}) {
      for (YInt32 w : {9, 10, 12, 13, 15, 16, 18, 19, 31, 33, 39, 40, 48, 64, 66, 73,
                       n - offset - (n - offset) % 3 / 2}) {
        std::vector<YUInt32> windows[3];
        for (YInt32 x = 0; x < w; x++) {
          for (int k = 0; k < 3; k++) windows[k].push_back(9u * static_cast<YUInt32>(cases[offset + x][k]));
        }
        std::vector<YInt32> columns[3] = {columnsOf(windows[0]), columnsOf(windows[1]), columnsOf(windows[2])};
        for (int k = 0; k < 3; k++) {
          // The windows those columns give.
          std::vector<YUInt32> running(static_cast<size_t>(w));
          for (YInt32 i = 0; i < w; i++) {
            running[i] = (i > 0 ? running[i - 1] : 0) + static_cast<YUInt32>(columns[k][i]);
          }
          auto sum = [&](YInt32 last) { return last < 0 ? 0u : running[std::min(last, w - 1)]; };
          for (YInt32 x = 0; x < w; x++) ASSERT_EQ(windows[k][x], sum(x + 1) - sum(x - 2)) << k << " " << x;
        }
        const YInt32* const columnRows[3] = {columns[0].data(), columns[1].data(), columns[2].data()};
        std::vector<YInt32> prefix(3 * (static_cast<size_t>(w) + 2 * (kRadius + 1)), 0);
        for (YBoolean old : {Y_FALSE, Y_TRUE}) {
          for (YUInt8 minModule : {0, 70}) {
            SCOPED_TRACE(testing::Message() << "offset " << offset << " width " << w << " old " << old << " module "
                                            << int{minModule});
            std::vector<YUInt8> orientations(static_cast<size_t>(w) + 1, 0xEE), coherences(orientations);
            std::vector<YUInt8> expectedOrientations(orientations), expectedCoherences(orientations);
            for (YInt32 x = 0; x < w; x++) {
              YInt32 moments[3];
              for (int k = 0; k < 3; k++) {
                moments[k] = YFExtractDivideByWindow(static_cast<YInt32>(windows[k][x]) + divisor.half, divisor);
              }
              expectedOrientations[x] =
                  static_cast<YUInt8>(YFExtractOrientationOf(moments[0], moments[1], moments[2], old));
              expectedCoherences[x] =
                  static_cast<YUInt8>(YFExtractCoherenceOf(moments[0], moments[1], moments[2], minModule));
            }
            // Orientations and coherences, orientations alone, coherences
            // alone: what is not asked for is left as it was.  The work room
            // has exactly 2 w entries.
            const std::pair<bool, bool> kNeeds[] = {{true, true}, {true, false}, {false, true}};
            for (const auto& [wantOrientations, wantCoherences] : kNeeds) {
              SCOPED_TRACE(testing::Message() << "orientations " << wantOrientations << " coherences "
                                              << wantCoherences);
              std::fill(orientations.begin(), orientations.end(), 0xEE);
              std::fill(coherences.begin(), coherences.end(), 0xEE);
              std::vector<YInt32> work(2 * static_cast<size_t>(w));
              const YFExtractFieldRow row{
                  w, kRadius, columnRows, prefix.data(), divisor, orientations.data(), coherences.data(),
                  work.data()};
              YFExtractMomentNeeds needs;
              needs.orientations = wantOrientations;
              needs.useOldOrients = old;
              needs.coherences = wantCoherences;
              needs.minModule = minModule;
              needs.moments = false;
              ASSERT_TRUE(YFExtractFieldRowAvx2(row, needs));
              const std::vector<YUInt8> untouched(orientations.size(), 0xEE);
              EXPECT_EQ(wantOrientations ? expectedOrientations : untouched, orientations);
              EXPECT_EQ(wantCoherences ? expectedCoherences : untouched, coherences);
            }
          }
        }
      }
    }
  }
}

// The three fields made over window moments (orientation and coherence,
// the orientation filter, the adaptive filter's orientations and counts),
// as bytes: every output image.
std::vector<YUInt8> Fields(const Rows& input, YInt32 r, YBoolean old, HYFRecord hRecord) {
  const YInt32 w = input.width(), h = input.height();
  Rows coherence = input.Copy(), orientation(w, h);
  Y_EXPECT_OK(YFExtractComputeOrientations(w, h, coherence.get(), orientation.get(), r, 70, old));
  Rows filtered = input.Copy();
  Y_EXPECT_OK(YFExtractOrientFilter(w, h, filtered.get(), r, 1, old));
  Rows light = input.Copy();
  Y_EXPECT_OK(YFExtractOrientFilterLight(w, h, light.get(), r, 1, old));
  // Some pixels flagged bad beforehand.
  Rows updated = orientation.Copy(), counter = Rows::Generate(w, h, [](int x, int y) { return (x * 7 + y * 3) % 256; });
  for (YInt32 y = 0; y < h; y++) {
    for (YInt32 x = 0; x < w; x++) {
      if ((x + 2 * y) % 5 == 0) updated[y][x] |= 0x80;
    }
  }
  Y_EXPECT_OK(YFExtractUpdateOrientationsAndCounts(w, h, input.get(), updated.get(), counter.get(), hRecord, r, 255,
                                                       245, 0, 4, 16, old));
  std::vector<YUInt8> bytes;
  for (const Rows* image : {&coherence, &orientation, &filtered, &light, &updated, &counter}) {
    std::vector<YUInt8> pixels = image->Pixels();
    bytes.insert(bytes.end(), pixels.begin(), pixels.end());
  }
  return bytes;
}

// A record holding a core, a delta and a double core.
yextest::Ref RecordWithSingularPoints(YInt32 w, YInt32 h) {
  yextest::Ref record;
  Y_EXPECT_OK(YFRecordCreate(Y_FALSE, std::max(w, 1), std::max(h, 1), 500, 500, 0, record.out()));
  YFCore core = {static_cast<YUInt16>(w / 3), static_cast<YUInt16>(h / 3), 0};
  YFDelta delta = {static_cast<YUInt16>(w - 5), static_cast<YUInt16>(h / 2), -1, -1, -1};
  YFDoubleCore doubleCore = {2, static_cast<YUInt16>(h - 3)};
  Y_EXPECT_OK(YListAdd(&YFRecordOfUnchecked(record.get())->cores, nullptr, &core, sizeof core));
  Y_EXPECT_OK(YListAdd(&YFRecordOfUnchecked(record.get())->deltas, nullptr, &delta, sizeof delta));
  Y_EXPECT_OK(YListAdd(&YFRecordOfUnchecked(record.get())->doubleCores, nullptr, &doubleCore, sizeof doubleCore));
  return record;
}

struct FieldImage {
  const char* name;
  Rows image;
};

std::vector<FieldImage> FieldImages() {
  std::vector<FieldImage> images;
  std::mt19937 random(9);
  std::uniform_int_distribution<int> byte(0, 255);
  images.push_back({"flat", Rows(37, 29, 128)});
  // Vertical stripes two pixels wide: the strongest gradients there are.
  images.push_back({"all ridge", Rows::Generate(45, 33, [](int x, int) { return (x / 2) % 2 == 0 ? 0 : 255; })});
  images.push_back({"random", Rows::Generate(53, 41, [&](int, int) { return byte(random); })});
  images.push_back({"random, narrow", Rows::Generate(3, 40, [&](int, int) { return byte(random); })});
  // Rows around the vector steps' widths of 8 pixels.
  const std::pair<int, const char*> kSteps[] = {{7, "random, 7 wide"},   {8, "random, 8 wide"},
                                                 {9, "random, 9 wide"},   {15, "random, 15 wide"},
                                                 {16, "random, 16 wide"}, {17, "random, 17 wide"}};
  for (const auto& [w, name] : kSteps) {
    images.push_back({name, Rows::Generate(w, 23, [&](int, int) { return byte(random); })});
  }
  images.push_back({"random, one row", Rows::Generate(40, 1, [&](int, int) { return byte(random); })});
  images.push_back({"random, one pixel", Rows::Generate(1, 1, [&](int, int) { return byte(random); })});
  images.push_back({"random, 2 x 2", Rows::Generate(2, 2, [&](int, int) { return byte(random); })});
  images.push_back({"half flat, half ridge",
                    Rows::Generate(64, 24, [](int x, int y) { return x < 32 ? 90 : ((x + y) / 3) % 2 * 255; })});
  return images;
}

// The vector forms' constant divisions (multiplications by the reciprocal)
// against the integer quotients over their whole ranges: n / 36 at every
// |n| < 2^23; n / 65025 at every 0 <= n < 2^23, then up to 2^31 - 1 at
// every multiple of 65025 and its two neighbours (where a product rounded
// the wrong way would cross an integer), a sweep with a prime stride and
// the range's last values.
TEST(OrientationKernelsTest, TheConstantDivisionsAreTheIntegerQuotientsOverTheirRanges) {
  struct VectorForm {
    const char* name;
    YInt32 (*quotients)(YInt32, const YInt32*, YInt32*, YInt32*) noexcept;
    bool runs;
  };
  // Each form is named only where its instruction set is compiled in.
  std::vector<VectorForm> forms;
  if constexpr (kYFExtractAvx2Built) {
    forms.push_back({"AVX2", YFExtractConstantQuotientsAvx2, ycore::ProcessorHasAvx2()});
  }
  if constexpr (kYFExtractSse2Built) forms.push_back({"SSE2", YFExtractConstantQuotientsSse2, true});
  const YInt32 kBatch = 1 << 14;
  const YInt64 kTop36 = (1 << 23) - 1, kTop = 0x7FFFFFFF;
  std::vector<YInt32> n(kBatch), by36(kBatch), by65025(kBatch);
  for (const VectorForm& form : forms) {
    if (!form.runs) continue;
    SCOPED_TRACE(form.name);
    YInt64 checked = 0;
    // Fills n from next() a batch at a time and compares what is asked.
    auto check = [&](const std::function<bool(YInt64&)>& next, bool all36) {
      for (bool more = true; more;) {
        YInt32 count = 0;
        YInt64 value = 0;
        while (count < kBatch && (more = next(value))) n[count++] = static_cast<YInt32>(value);
        // Whole steps only: the rest padded with the batch's first value.
        while (count % 8 != 0) n[count++] = n[0];
        if (count == 0) break;
        ASSERT_EQ(count, form.quotients(count, n.data(), by36.data(), by65025.data()));
        for (YInt32 i = 0; i < count; i++) {
          if (all36) {
            ASSERT_EQ(n[i] / 36, by36[i]) << n[i];
          }
          if (n[i] >= 0) {
            ASSERT_EQ(n[i] / 65025, by65025[i]) << n[i];
          }
        }
        checked += count;
      }
    };
    YInt64 v = -kTop36;
    check([&](YInt64& out) { return v <= kTop36 ? (out = v++, true) : false; }, true);
    YInt64 k = 1;
    int side = -1;
    check(
        [&](YInt64& out) {
          for (;;) {
            if (side > 1) side = -1, k++;
            const YInt64 m = k * 65025 + side++;
            if (m > kTop) return false;
            if (m > kTop36) return out = m, true;
          }
        },
        false);
    YInt64 s = kTop36;
    check([&](YInt64& out) { return (s += 127) <= kTop ? (out = s, true) : false; }, false);
    YInt64 t = kTop - 4096;
    check([&](YInt64& out) { return t <= kTop ? (out = t++, true) : false; }, false);
    EXPECT_GT(checked, (YInt64{1} << 24) + (kTop >> 7));
  }
}

TEST(OrientationKernelsTest, FieldsOfEveryFormAgreeAtEveryRadiusAndBorder) {
  for (const FieldImage& f : FieldImages()) {
    const YInt32 w = f.image.width(), h = f.image.height();
    yextest::Ref record = RecordWithSingularPoints(w, h);
    // Windows within the image, wider than it, and radii where the window
    // sums need 64 bits (15 and more, for images large enough).
    for (YInt32 r : {0, 1, 2, 6, 12, 14, 15, 16, 40, 1000}) {
      for (YBoolean old : {Y_FALSE, Y_TRUE}) {
        SCOPED_TRACE(testing::Message() << f.name << " r " << r << " old " << old);
        ExpectFormsAgree([&] { return Fields(f.image, r, old, record.get()); });
      }
    }
  }
}

// The strongest gradients over windows as tall as 32-bit column sums hold
// (917 rows) and one row taller.
TEST(OrientationKernelsTest, FieldsOfEveryFormAgreeAtTheColumnSumsLimit) {
  Rows stripes = Rows::Generate(41, 1000, [](int x, int) { return (x / 2) % 2 == 0 ? 0 : 255; });
  yextest::Ref record = RecordWithSingularPoints(stripes.width(), stripes.height());
  for (YInt32 r : {458, 459}) {
    SCOPED_TRACE(r);
    ExpectFormsAgree([&] { return Fields(stripes, r, Y_FALSE, record.get()); });
  }
}

TEST(OrientationKernelsTest, FieldsOfEveryFormAgreeOnTheRealImages) {
  Y_SKIP_WITHOUT_TEST_DATA();
  std::vector<std::string> paths = yextest::PairImagePaths();
  paths.push_back(yextest::SensorFramePath());
  for (int k : {0, 13, 42, 79}) paths.push_back(yextest::SyntheticImagePaths()[k]);
  for (const std::string& path : paths) {
    std::optional<Rows> image = yextest::LoadGrayBmp(path);
    ASSERT_TRUE(image.has_value());
    Rows prepared = Prepare(*image);
    yextest::Ref record = RecordWithSingularPoints(prepared.width(), prepared.height());
    for (YInt32 r : {6, 12, 15}) {
      SCOPED_TRACE(testing::Message() << path << " r " << r);
      ExpectFormsAgree([&] { return Fields(prepared, r, Y_FALSE, record.get()); });
    }
  }
}

// The block fields of 16 and 8 pixels (orientations and coherences), whose
// moments the vector forms sum eight (SSE2) or sixteen (AVX2) pixels a
// step: images around the
// blocks' and the steps' widths, the strongest gradients, flat and random
// areas and the real images.
TEST(OrientationKernelsTest, BlockFieldsOfEveryFormAgree) {
  Y_SKIP_WITHOUT_TEST_DATA();
  struct Named {
    std::string name;
    Rows image;
  };
  std::vector<Named> images;
  for (FieldImage& f : FieldImages()) images.push_back({f.name, std::move(f.image)});
  std::mt19937 random(20261224);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int w : {8, 9, 15, 16, 17, 23, 24, 25, 31, 32, 33, 47, 48, 49, 65}) {
    images.push_back({"random " + std::to_string(w), Rows::Generate(w, 35, [&](int, int) { return byte(random); })});
  }
  images.push_back({"checkerboard", Rows::Generate(50, 50, [](int x, int y) { return (x / 2 + y / 2) % 2 * 255; })});
  std::vector<std::string> paths = yextest::PairImagePaths();
  paths.push_back(yextest::SensorFramePath());
  for (int k : {0, 42}) paths.push_back(yextest::SyntheticImagePaths()[k]);
  for (const std::string& path : paths) {
    std::optional<Rows> image = yextest::LoadGrayBmp(path);
    ASSERT_TRUE(image.has_value());
    images.push_back({path, image->Copy()});
    images.push_back({path + ", prepared", Prepare(*image)});
  }
  for (const Named& f : images) {
    const YInt32 w = f.image.width(), h = f.image.height();
    for (bool light : {false, true}) {
      YInt32 bw = 0, bh = 0;
      (light ? YFExtractBlockGrid8 : YFExtractBlockGrid16)(w, h, &bw, &bh);
      for (YUInt8 minModule : {0, 70}) {
        for (YBoolean old : {Y_FALSE, Y_TRUE}) {
          SCOPED_TRACE(testing::Message() << f.name << (light ? " light" : " full") << " module " << int{minModule}
                                          << " old " << old);
          ExpectFormsAgree([&] {
            std::vector<YUInt8> out(2 * static_cast<size_t>(bw) * bh + 1, 0xEE);
            auto run = light ? YFExtractBlockOrientationsLight
                             : static_cast<decltype(&YFExtractBlockOrientationsLight)>(YFExtractBlockOrientations);
            Y_EXPECT_OK(run(w, h, f.image.get(), bw, bh, out.data(), out.data() + bw * bh, minModule, old));
            return out;
          });
        }
      }
    }
  }
}

// The adaptive filter's counts over its parameters: coherence bounds with
// steps of every size, equal bounds, and counts that grow with the
// coherence (a negative f), which the vector form leaves to the scalar one.
TEST(OrientationKernelsTest, TheAdaptiveFiltersCountsAgreeForEveryParameterSet) {
  Y_SKIP_WITHOUT_TEST_DATA();
  struct Counts {
    YUInt8 cmax, cmin;
    YInt32 e, f;
  };
  const Counts kCases[] = {{255, 245, 0, 4}, {255, 0, 0, 7}, {200, 100, 1, 6}, {255, 254, 3, 4},
                           {100, 100, 2, 0}, {255, 200, 7, -3}, {0, 0, 0, 0},    {255, 250, 0, 7}};
  std::optional<Rows> frame = yextest::LoadGrayBmp(yextest::SensorFramePath());
  ASSERT_TRUE(frame.has_value());
  Rows prepared = Prepare(*frame);
  std::mt19937 random(3);
  std::uniform_int_distribution<int> byte(0, 255);
  Rows noise = Rows::Generate(45, 37, [&](int, int) { return byte(random); });
  for (const Rows* image : {&prepared, &noise}) {
    const YInt32 w = image->width(), h = image->height();
    yextest::Ref record = RecordWithSingularPoints(w, h);
    Rows start(w, h);
    Y_ASSERT_OK(YFExtractComputeOrientations(w, h, image->Copy().get(), start.get(), 12, 70, Y_FALSE));
    for (YInt32 y = 0; y < h; y++) {
      for (YInt32 x = 0; x < w; x++) {
        if ((x * 3 + y) % 7 == 0) start[y][x] |= 0x80;
      }
    }
    for (const Counts& c : kCases) {
      SCOPED_TRACE(testing::Message() << "width " << w << " cmax " << int{c.cmax} << " cmin " << int{c.cmin} << " e "
                                      << c.e << " f " << c.f);
      ExpectFormsAgree([&] {
        Rows orientation = start.Copy(), counter = Rows::Generate(w, h, [](int x, int y) { return (x ^ y) * 5; });
        Y_EXPECT_OK(YFExtractUpdateOrientationsAndCounts(w, h, image->get(), orientation.get(), counter.get(),
                                                             record.get(), 12, c.cmax, c.cmin, c.e, c.f, 10, Y_FALSE));
        std::vector<YUInt8> bytes = orientation.Pixels(), counts = counter.Pixels();
        bytes.insert(bytes.end(), counts.begin(), counts.end());
        return bytes;
      });
    }
  }
}

TEST(OrientationKernelsTest, TheNearSingularPointRowIsThePixelTest) {
  const YInt32 w = 61, h = 47;
  yextest::Ref record = RecordWithSingularPoints(w, h);
  YFCore edge = {0, 0, 0};
  Y_ASSERT_OK(YListAdd(&YFRecordOfUnchecked(record.get())->cores, nullptr, &edge, sizeof edge));
  std::vector<YUInt8> near(w + 1, 0xEE);
  for (YInt32 radius : {-3, 0, 1, 2, 5, 16, 40, 100000}) {
    for (YInt32 y = -2; y < h + 2; y++) {
      YFExtractNearSingularPointRow(record.get(), y, w, radius, near.data());
      for (YInt32 x = 0; x < w; x++) {
        YBoolean expected = 7;
        Y_ASSERT_OK(YFExtractIsNearSingularPoint(record.get(), x, y, radius, &expected));
        ASSERT_EQ(expected, near[x]) << x << "," << y << " r " << radius;
      }
      ASSERT_EQ(0xEE, near[w]);
    }
  }
}

}  // namespace
