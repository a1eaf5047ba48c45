// Ridge-oriented smoothing: the two kernel families (totals, pair counts,
// offsets, both symmetries, the fixed rows) and the guided smoothing's
// steps; the three smoothing uses against a direct evaluation from an
// unchanged copy (so the row rings are checked), uniform images staying
// uniform, and the adaptive filter's pass counts; the vector forms against
// the scalar one.
#include "biometrics/extraction/tests/extraction_test_support.h"
#include "biometrics/extraction/tests/fingerprint_images.h"
#include "core/kit/simd.h"
#include "testing/shared.h"
#include "testing/test_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using yextest::Ref;
using yextest::Rows;

// A kernel row as a set of (dy, dx, weight), each tap also as its mirror.
template <int Room>
std::set<std::tuple<int, int, int>> TapSet(const YFExtractLineKernel<Room>& k) {
  std::set<std::tuple<int, int, int>> taps;
  for (int i = 0; i < k.count; i++) {
    taps.insert({k.taps[i].dy, k.taps[i].dx, k.taps[i].weight});
    taps.insert({-k.taps[i].dy, -k.taps[i].dx, k.taps[i].weight});
  }
  return taps;
}

template <int Room>
void CheckFamily(const YFExtractLineKernel<Room>* rows, int total, int minPairs, int maxPairs, int maxOffset,
                 int minCentre, int maxCentre) {
  for (int o = 0; o < 128; o++) {
    SCOPED_TRACE(o);
    const YFExtractLineKernel<Room>& k = rows[o];
    int sum = k.centre;
    for (int i = 0; i < k.count; i++) {
      sum += 2 * k.taps[i].weight;
      EXPECT_GT(k.taps[i].weight, 0);
      EXPECT_LE(std::max(std::abs(k.taps[i].dy), std::abs(k.taps[i].dx)), maxOffset);
    }
    EXPECT_EQ(total, sum);
    EXPECT_GE(k.count, minPairs);
    EXPECT_LE(k.count, maxPairs);
    EXPECT_GE(k.centre, minCentre);
    EXPECT_LE(k.centre, maxCentre);
    // Row 128 - o mirrors row o; row 64 - o exchanges dy and dx.
    std::set<std::tuple<int, int, int>> mirrored, exchanged;
    for (auto [dy, dx, weight] : TapSet(k)) {
      mirrored.insert({dy, -dx, weight});
      exchanged.insert({dx, dy, weight});
    }
    if (o > 0) {
      EXPECT_EQ(mirrored, TapSet(rows[128 - o]));
      EXPECT_EQ(k.centre, rows[128 - o].centre);
    }
    if (o <= 64) {
      EXPECT_EQ(exchanged, TapSet(rows[64 - o]));
      EXPECT_EQ(k.centre, rows[64 - o].centre);
    }
  }
}

TEST(RidgeKernelTest, FamiliesKeepTheirTotalsLimitsAndSymmetries) {
  CheckFamily(kYFExtractRidgeKernels, 112211, 5, 15, 6, 9323, 10201);
  CheckFamily(kYFExtractRidgeKernelsLight, 25755, 2, 6, 3, 5151, 5993);
}

TEST(RidgeKernelTest, TheFixedRowsAreAsGiven) {
  struct Row {
    int centre;
    std::vector<std::tuple<int, int, int>> taps;
  };
  const Row full0 = {10201, {{0, -5, 10201}, {0, -4, 10201}, {0, -3, 10201}, {0, -2, 10201}, {0, -1, 10201}}};
  const Row full64 = {10201, {{-5, 0, 10201}, {-4, 0, 10201}, {-3, 0, 10201}, {-2, 0, 10201}, {-1, 0, 10201}}};
  const Row full32 = {9343,
                      {{-4, -4, 3106}, {-4, -3, 2550}, {-3, -4, 2550}, {-3, -3, 9242}, {-3, -2, 2550}, {-2, -3, 2550},
                       {-2, -2, 9343}, {-2, -1, 2550}, {-1, -2, 2550}, {-1, -1, 9343}, {-1, 0, 2550}, {0, -1, 2550}}};
  const Row light0 = {5151, {{0, -2, 5151}, {0, -1, 5151}}};
  const Row light32 = {5993,
                       {{-2, -2, 1288}, {-2, -1, 650}, {-1, -2, 650}, {-1, -1, 5993}, {-1, 0, 650}, {0, -1, 650}}};
  auto expect = [](const auto& k, const Row& row) {
    ASSERT_EQ(static_cast<int>(row.taps.size()), k.count);
    EXPECT_EQ(row.centre, k.centre);
    for (int i = 0; i < k.count; i++) {
      EXPECT_EQ(row.taps[i], std::make_tuple(k.taps[i].dy, k.taps[i].dx, k.taps[i].weight)) << i;
    }
  };
  expect(kYFExtractRidgeKernels[0], full0);
  expect(kYFExtractRidgeKernels[32], full32);
  expect(kYFExtractRidgeKernels[64], full64);
  expect(kYFExtractRidgeKernelsLight[0], light0);
  expect(kYFExtractRidgeKernelsLight[32], light32);
}

TEST(RidgeKernelTest, GuideStepsAreTheRoundedDirectionsOneUnitAhead) {
  const int dx[] = {-64, -64, -64, -64, -64, -63}, dy[] = {2, 3, 5, 6, 8, 9};
  for (int l = 0; l < 6; l++) {
    EXPECT_EQ(dx[l], kYFExtractGuideDX[l]);
    EXPECT_EQ(dy[l], kYFExtractGuideDY[l]);
  }
  EXPECT_EQ(0, kYFExtractGuideDX[63]);
  EXPECT_EQ(64, kYFExtractGuideDY[63]);
  EXPECT_EQ(64, kYFExtractGuideDX[127]);
  EXPECT_EQ(0, kYFExtractGuideDY[127]);
  for (int l = 0; l < 128; l++) {
    double a = 3.14159265358979323846 * (l + 1) / 128;
    EXPECT_LE(std::abs(kYFExtractGuideDX[l] + 64 * std::cos(a)), 0.5) << l;
    EXPECT_LE(std::abs(kYFExtractGuideDY[l] - 64 * std::sin(a)), 0.5) << l;
  }
}

// The smoothed value of (x, y) evaluated directly on an unchanged image.
template <int Room>
int DirectSmooth(const YFExtractLineKernel<Room>* family, int total, int margin, const Rows& p, int x, int y, int o) {
  const YFExtractLineKernel<Room>& k = family[o & 0x7F];
  const int w = p.width(), h = p.height();
  const bool interior = x >= margin && x < w - margin && y >= margin && y < h - margin;
  long long sum = static_cast<long long>(k.centre) * p[y][x], used = k.centre;
  for (int i = 0; i < k.count; i++) {
    for (int s : {1, -1}) {
      int yy = y + s * k.taps[i].dy, xx = x + s * k.taps[i].dx;
      if (yy < 0 || yy >= h || xx < 0 || xx >= w) continue;
      sum += static_cast<long long>(k.taps[i].weight) * p[yy][xx];
      used += k.taps[i].weight;
    }
  }
  return static_cast<int>(sum / (interior ? total : used));
}

// full and light hold input smoothed with the full and the light kernel
// along orientation.
void ExpectDirectSmoothing(const Rows& input, const Rows& orientation, const Rows& full, const Rows& light) {
  for (int y = 0; y < input.height(); y++) {
    for (int x = 0; x < input.width(); x++) {
      ASSERT_EQ(DirectSmooth(kYFExtractRidgeKernels, 112211, 6, input, x, y, orientation[y][x]), full[y][x])
          << x << "," << y;
      ASSERT_EQ(DirectSmooth(kYFExtractRidgeKernelsLight, 25755, 3, input, x, y, orientation[y][x]), light[y][x])
          << x << "," << y;
    }
  }
}

Rows Texture(int w, int h, int seed) {
  return Rows::Generate(w, h, [&](int x, int y) {
    unsigned v = static_cast<unsigned>(x * 7919 + y * 104729 + seed * 31337);
    v ^= v >> 7;
    v *= 2654435761u;
    return 60 + static_cast<int>((v >> 24) % 120) + (((x + 2 * y) / 4) % 2) * 60;
  });
}

// The full block's defaults, from a new extractor: the adaptive filter's
// stage reads its filtering fields.
YFExtractParams FullDefaults() {
  Ref extractor;
  Y_EXPECT_OK(YfeCreate(extractor.out()));
  return YFExtractorOfUnchecked(extractor.get())->Params;
}

// The adaptive filter's first part through its stage.
YResult UpdateOrientationsAndCounts(const Rows& image, const Rows& orientation, const Rows& counter, HYFRecord hRecord,
                                    const YFExtractParams& p) {
  const int w = image.width(), h = image.height();
  return YFExtractUpdateOrientationsAndCounts(YFExtractPlane<YUInt8>{w, h, orientation.get()},
                                              YFExtractPlane<const YUInt8>{w, h, image.get()},
                                              YFExtractPlane<YUInt8>{w, h, counter.get()}, hRecord, p);
}

Rows Orientations(int w, int h) {
  return Rows::Generate(w, h, [](int x, int y) { return (x * 5 + y * 3) % 128 | ((x + y) % 7 == 0 ? 0x80 : 0); });
}

TEST(RidgeSmoothingTest, SmoothingAlongTheOrientationMatchesTheDirectSum) {
  for (auto [w, h] : {std::pair{40, 30}, std::pair{9, 5}, std::pair{3, 14}}) {
    SCOPED_TRACE(testing::Message() << w << " x " << h);
    Rows input = Texture(w, h, 1), orientation = Orientations(w, h);
    Rows full = input.Copy(), light = input.Copy();
    Y_ASSERT_OK(YFExtractSmoothAlongRidges(w, h, full.get(), orientation.get()));
    Y_ASSERT_OK(YFExtractSmoothAlongRidgesLight(w, h, light.get(), orientation.get()));
    ExpectDirectSmoothing(input, orientation, full, light);
  }
}

TEST(RidgeSmoothingTest, OrientationFilterSmoothsAlongTheFieldOfTheImageItself) {
  // Radius 1 and 0 lie below the rows the kernel needs; 9 and 40 above.
  for (int r : {0, 1, 3, 9, 40}) {
    SCOPED_TRACE(r);
    const int w = 37, h = 29;
    Rows input = Texture(w, h, r), full = input.Copy(), light = input.Copy();
    Rows coherence = input.Copy(), orientation(w, h);
    Y_ASSERT_OK(YFExtractComputeOrientations(w, h, coherence.get(), orientation.get(), r, 70, Y_FALSE));
    Y_ASSERT_OK(YFExtractOrientFilter(w, h, full.get(), r, 1, Y_FALSE));
    Y_ASSERT_OK(YFExtractOrientFilterLight(w, h, light.get(), r, 1, Y_FALSE));
    ExpectDirectSmoothing(input, orientation, full, light);
    Rows unchanged = input.Copy();
    Y_ASSERT_OK(YFExtractOrientFilter(w, h, unchanged.get(), r, 0, Y_FALSE));
    EXPECT_EQ(input.Pixels(), unchanged.Pixels());
  }
}

TEST(RidgeSmoothingTest, AUniformImageStaysUniformUnderEverySmoothing) {
  const int w = 31, h = 23;
  Ref record;
  Y_ASSERT_OK(YFRecordCreate(Y_FALSE, w, h, 500, 500, 0, record.out()));
  Rows orientation = Orientations(w, h);
  for (int value : {0, 137, 255}) {
    Rows a(w, h, static_cast<YUInt8>(value)), b = a.Copy(), c = a.Copy(), d = a.Copy(), e = a.Copy();
    Y_ASSERT_OK(YFExtractSmoothAlongRidges(w, h, a.get(), orientation.get()));
    Y_ASSERT_OK(YFExtractSmoothAlongRidgesLight(w, h, b.get(), orientation.get()));
    Y_ASSERT_OK(YFExtractOrientFilter(w, h, c.get(), 12, 2, Y_FALSE));
    Y_ASSERT_OK(YFExtractOrientFilterLight(w, h, d.get(), 6, 3, Y_TRUE));
    Rows o = orientation.Copy(), counter(w, h, 0);
    YFExtractParams p = FullDefaults();
    p.FilteringNecessaryIterations = 2;
    Y_ASSERT_OK(UpdateOrientationsAndCounts(e, o, counter, record.get(), p));
    Y_ASSERT_OK(YFExtractSmoothByCounts(w, h, e.get(), o.get(), counter.get()));
    for (const Rows* image : {&a, &b, &c, &d, &e}) {
      for (YUInt8 p : image->Pixels()) ASSERT_EQ(value, p);
    }
  }
}

struct CountCase {
  const char* name;
  bool ridges;  // vertical ridges (coherence 255) or a flat image (coherence 0)
  int cmax, cmin, e, f;
  int expected;
};

TEST(AdaptiveFilterTest, PassCountsFollowTheCoherence) {
  const CountCase kCases[] = {
      {"coherent: e", true, 255, 245, 1, 4, 1},
      {"flat: e + f", false, 255, 245, 1, 4, 5},
      {"cmax = cmin: e", false, 200, 200, 3, 4, 3},
      {"e + f above 7 saturates", false, 255, 245, 4, 7, 7},
  };
  const int w = 40, h = 40;
  for (const CountCase& c : kCases) {
    SCOPED_TRACE(c.name);
    Ref record;
    Y_ASSERT_OK(YFRecordCreate(Y_FALSE, w, h, 500, 500, 0, record.out()));
    Rows image = c.ridges ? Rows::Generate(w, h, [](int x, int) {
      return static_cast<int>(128 + 100 * std::sin(x * 2 * 3.14159265358979323846 / 9));
    })
                          : Rows(w, h, 90);
    Rows orientation(w, h, 0), counter(w, h, 0xA8);
    orientation[5][5] = 0x80 | 17;  // bad: flag kept, no passes
    Y_ASSERT_OK(YFExtractUpdateOrientationsAndCounts(w, h, image.get(), orientation.get(), counter.get(),
                                                         record.get(), 4, static_cast<YUInt8>(c.cmax),
                                                         static_cast<YUInt8>(c.cmin), c.e, c.f, 16, Y_FALSE));
    EXPECT_EQ(0xA8, counter[5][5]);
    EXPECT_EQ(0x80, orientation[5][5] & 0x80);
    for (int y = 8; y < h - 8; y++) {
      for (int x = 8; x < w - 8; x++) {
        ASSERT_EQ(0xA8 | c.expected, counter[y][x]) << x << "," << y;
        if (c.ridges) {
          ASSERT_EQ(64, orientation[y][x]);
        }
      }
    }
  }
  // A singular point spares its surroundings: new orientation, no passes.
  Ref record;
  Y_ASSERT_OK(YFRecordCreate(Y_FALSE, w, h, 500, 500, 0, record.out()));
  YFCore core = {20, 20, 0};
  Y_ASSERT_OK(YListAdd(&YFRecordOfUnchecked(record.get())->cores, nullptr, &core, sizeof core));
  Rows image(w, h, 90), orientation(w, h, 5), counter(w, h, 0);
  Y_ASSERT_OK(YFExtractUpdateOrientationsAndCounts(w, h, image.get(), orientation.get(), counter.get(),
                                                       record.get(), 4, 255, 245, 1, 4, 3, Y_FALSE));
  EXPECT_EQ(0, counter[20][22]);
  EXPECT_EQ(32, orientation[20][22]);  // a flat field's orientation
  EXPECT_EQ(5, counter[20][23]);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YFExtractUpdateOrientationsAndCounts(w, h, image.get(), orientation.get(),
                                                                    counter.get(), nullptr, 4, 255, 245, 1, 4, 3,
                                                                    Y_FALSE));
  ycore::ErrorClearLast();
}

TEST(AdaptiveFilterTest, EachPixelIsSmoothedAsOftenAsItsCounterSays) {
  const int w = 33, h = 27;
  Rows input = Texture(w, h, 5), orientation = Orientations(w, h);
  Rows twice = input.Copy(), counted = input.Copy(), counter(w, h, 0x50 | 2);
  Y_ASSERT_OK(YFExtractSmoothAlongRidges(w, h, twice.get(), orientation.get()));
  Y_ASSERT_OK(YFExtractSmoothAlongRidges(w, h, twice.get(), orientation.get()));
  Y_ASSERT_OK(YFExtractSmoothByCounts(w, h, counted.get(), orientation.get(), counter.get()));
  EXPECT_EQ(twice.Pixels(), counted.Pixels());
  for (YUInt8 v : counter.Pixels()) ASSERT_EQ(0x50, v);
  // Counters of 0: one pass that changes nothing.
  Rows still = input.Copy();
  Y_ASSERT_OK(YFExtractSmoothByCounts(w, h, still.get(), orientation.get(), counter.get()));
  EXPECT_EQ(input.Pixels(), still.Pixels());
}

TEST(RidgeSmoothingTest, EveryAllocationFailureIsReportedAndLeavesNothing) {
  const int w = 30, h = 20;
  Rows input = Texture(w, h, 2), orientation = Orientations(w, h);
  Ref record;
  Y_ASSERT_OK(YFRecordCreate(Y_FALSE, w, h, 500, 500, 0, record.out()));
  Rows image = input.Copy(), o = orientation.Copy(), counter(w, h, 3);
  auto run = [](const std::function<YResult()>& call) { EXPECT_GT(yextest::RunUnderAllocationFailures(call), 0); };
  run([&] { return YFExtractSmoothAlongRidges(w, h, image.get(), o.get()); });
  run([&] { return YFExtractSmoothAlongRidgesLight(w, h, image.get(), o.get()); });
  run([&] { return YFExtractOrientFilter(w, h, image.get(), 12, 2, Y_FALSE); });
  run([&] { return YFExtractOrientFilterLight(w, h, image.get(), 6, 3, Y_FALSE); });
  const YFExtractParams defaults = FullDefaults();
  run([&] { return UpdateOrientationsAndCounts(image, o, counter, record.get(), defaults); });
  run([&] { return YFExtractSmoothByCounts(w, h, image.get(), o.get(), counter.get()); });
}

// ---- The vector forms against the scalar one ----

// The switches between the kernels' forms for a scope.
class SimdSwitches {
 public:
  SimdSwitches(bool simdDisabled, bool avx2Disabled) {
    ycore::SetSimdDisabled(simdDisabled);
    ycore::SetAvx2Disabled(avx2Disabled);
  }
  ~SimdSwitches() {
    ycore::SetSimdDisabled(false);
    ycore::SetAvx2Disabled(false);
  }
  SimdSwitches(const SimdSwitches&) = delete;
  SimdSwitches& operator=(const SimdSwitches&) = delete;
};

struct Form {
  const char* name;
  bool simdDisabled, avx2Disabled;
};
// The AVX2 form runs where the processor has it (elsewhere this is SSE2 again).
const Form kVectorForms[] = {{"SSE2", false, true}, {"AVX2", false, false}};

struct FilterRun {
  int radius, iterations;
  bool useOld;
};

// Every smoothing use on one input, the outputs one after the other: along
// the orientations (full, light), the orientation filters for each run, and
// the passes by counts (the image and the counters).
std::vector<YUInt8> SmoothEveryWay(const Rows& grey, const Rows& orientation, const Rows& counter,
                                   const std::vector<FilterRun>& full, const std::vector<FilterRun>& light) {
  const int w = grey.width(), h = grey.height();
  std::vector<YUInt8> out;
  auto add = [&](const Rows& image) {
    std::vector<YUInt8> pixels = image.Pixels();
    out.insert(out.end(), pixels.begin(), pixels.end());
  };
  Rows a = grey.Copy(), b = grey.Copy();
  Y_EXPECT_OK(YFExtractSmoothAlongRidges(w, h, a.get(), orientation.get()));
  Y_EXPECT_OK(YFExtractSmoothAlongRidgesLight(w, h, b.get(), orientation.get()));
  add(a);
  add(b);
  for (const FilterRun& run : full) {
    Rows c = grey.Copy();
    Y_EXPECT_OK(YFExtractOrientFilter(w, h, c.get(), run.radius, run.iterations, run.useOld ? Y_TRUE : Y_FALSE));
    add(c);
  }
  for (const FilterRun& run : light) {
    Rows c = grey.Copy();
    Y_EXPECT_OK(
              YFExtractOrientFilterLight(w, h, c.get(), run.radius, run.iterations, run.useOld ? Y_TRUE : Y_FALSE));
    add(c);
  }
  Rows d = grey.Copy(), counts = counter.Copy();
  Y_EXPECT_OK(YFExtractSmoothByCounts(w, h, d.get(), orientation.get(), counts.get()));
  add(d);
  add(counts);
  return out;
}

// The first byte where a and b differ, -1 when they are equal.
long long FirstDifference(const std::vector<YUInt8>& a, const std::vector<YUInt8>& b) {
  if (a.size() != b.size()) return static_cast<long long>(std::min(a.size(), b.size()));
  auto [i, j] = std::mismatch(a.begin(), a.end(), b.begin());
  return i == a.end() ? -1 : static_cast<long long>(i - a.begin());
}

void ExpectFormsAgree(const Rows& grey, const Rows& orientation, const Rows& counter,
                      const std::vector<FilterRun>& full, const std::vector<FilterRun>& light) {
  std::vector<YUInt8> scalar;
  {
    SimdSwitches forms(true, false);
    scalar = SmoothEveryWay(grey, orientation, counter, full, light);
  }
  for (const Form& form : kVectorForms) {
    SimdSwitches forms(form.simdDisabled, form.avx2Disabled);
    EXPECT_EQ(-1, FirstDifference(scalar, SmoothEveryWay(grey, orientation, counter, full, light))) << form.name;
  }
}

// Radii below, at and above the kernels' rows, and windows wider than the
// images; both orientation scalings.
const std::vector<FilterRun> kFullRuns = {{0, 1, false}, {1, 1, true}, {5, 2, false}, {12, 2, false}, {40, 1, true}};
const std::vector<FilterRun> kLightRuns = {{0, 1, false}, {2, 1, true}, {6, 3, false}, {30, 1, false}};

// The vector forms divide four kernel sums at once in double precision and
// truncate: for every sum a kernel can give, that is the integer quotient.
TEST(RidgeSmoothingFormsTest, TheDoubleQuotientOfEveryKernelSumIsTheIntegerOne) {
  for (YUInt32 total : {static_cast<YUInt32>(kYFExtractRidgeKernelTotal),
                        static_cast<YUInt32>(kYFExtractRidgeKernelLightTotal)}) {
    YUInt32 wrong = 0;
    for (YUInt32 sum = 0; sum <= 255 * total; sum++) {
      wrong += static_cast<YUInt32>(static_cast<double>(sum) / static_cast<double>(total)) != sum / total;
    }
    EXPECT_EQ(0u, wrong) << total;
  }
}

TEST(RidgeSmoothingFormsTest, VectorFormsEqualTheScalarOnRandomImagesOfEverySize) {
  // Narrower and lower than either kernel, around the margins, the column
  // copies' 16-row batches and 16-pixel blocks, the AVX2 form's tiles of 48
  // pixels from the margin on (one, two and three of them, the last one
  // full or with a few pixels) and its eights at the sides of a row (every
  // width mod 8 from 28 on, where the full kernel's are taken so), and
  // larger.
  const std::pair<int, int> kSizes[] = {{1, 1},   {1, 23},  {23, 1},  {2, 3},   {5, 5},    {6, 13},   {7, 7},
                                        {12, 12}, {13, 13}, {14, 15}, {16, 16}, {17, 31},  {27, 14},  {28, 15},
                                        {31, 17}, {32, 22}, {33, 40}, {35, 19}, {43, 12},  {47, 29},  {54, 9},
                                        {55, 11}, {60, 14}, {61, 10}, {64, 64}, {90, 37},  {37, 90},  {108, 12},
                                        {109, 21}, {157, 13}};
  std::mt19937 random(20261219);
  for (auto [w, h] : kSizes) {
    SCOPED_TRACE(testing::Message() << w << " x " << h);
    auto byte = [&](int, int) { return static_cast<int>(random() & 0xFF); };
    Rows grey = Rows::Generate(w, h, byte), orientation = Rows::Generate(w, h, byte);
    Rows counter = Rows::Generate(w, h, byte);
    ExpectFormsAgree(grey, orientation, counter, kFullRuns, kLightRuns);
  }
}

// Orientations mostly below 0x80 with a pixel left here and there, so that
// runs of 8 smoothed pixels meet kept ones at every position of a group;
// widths around the groups of 4 and 8 beyond both kernels' margins.
TEST(RidgeSmoothingFormsTest, VectorFormsEqualTheScalarWhereFewPixelsAreLeft) {
  std::mt19937 random(20261224);
  for (int w : {30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 47, 48, 49, 63, 64, 65}) {
    SCOPED_TRACE(testing::Message() << "width " << w);
    const int h = 30;
    auto byte = [&](int, int) { return static_cast<int>(random() & 0xFF); };
    auto orientationByte = [&](int, int) {
      const YUInt32 r = random();
      return static_cast<int>((r % 128) | ((r >> 8) % 11 == 0 ? 0x80 : 0));
    };
    Rows grey = Rows::Generate(w, h, byte), orientation = Rows::Generate(w, h, orientationByte);
    Rows counter = Rows::Generate(w, h, byte);
    ExpectFormsAgree(grey, orientation, counter, {{5, 2, false}, {12, 1, true}}, {{2, 1, true}, {6, 2, false}});
  }
}

// Runs of 1 to 24 pixels whose orientations lie all nearer the horizontal
// (both kernels cut them into row strips) or all nearer the vertical (column
// strips), with a pixel left here and there: groups of 8 that read only the
// tiles, only the column copies, or both, at every offset from the margins.
TEST(RidgeSmoothingFormsTest, VectorFormsEqualTheScalarOnRunsOfRowAndColumnStrips) {
  std::mt19937 random(20261226);
  for (int w : {21, 30, 37, 64, 101}) {
    SCOPED_TRACE(testing::Message() << "width " << w);
    const int h = 26;
    int left = 0;
    bool vertical = false;
    auto orientationByte = [&](int, int) {
      if (left-- == 0) {
        left = static_cast<int>(random() % 24);
        vertical = random() % 2 != 0;
      }
      const YUInt32 r = random();
      // 0 .. 31 and 97 .. 127, or 44 .. 84.
      const int o = vertical ? 44 + static_cast<int>(r % 41) : static_cast<int>((r % 63 + 97) % 128);
      return o | ((r >> 8) % 13 == 0 ? 0x80 : 0);
    };
    Rows grey = Rows::Generate(w, h, [&](int, int) { return static_cast<int>(random() & 0xFF); });
    Rows orientation = Rows::Generate(w, h, orientationByte);
    Rows counter = Rows::Generate(w, h, [&](int, int) { return static_cast<int>(random() % 4); });
    ExpectFormsAgree(grey, orientation, counter, {{5, 2, false}}, {{2, 1, true}});
  }
}

// Every counter 1 but one pixel's, 3, at each position of a row: the passes
// after the first are asked for by that pixel alone, wherever it lies in
// the vector forms' blocks of 16 and 32 pixels or past them.
TEST(RidgeSmoothingFormsTest, VectorFormsEqualTheScalarWhereOnePixelAsksForMorePasses) {
  const int w = 70, h = 9;
  std::mt19937 random(20261225);
  Rows grey = Rows::Generate(w, h, [&](int, int) { return static_cast<int>(random() & 0xFF); });
  Rows orientation = Rows::Generate(w, h, [&](int, int) { return static_cast<int>(random() % 128); });
  for (int x = 0; x < w; x++) {
    SCOPED_TRACE(testing::Message() << "x " << x);
    Rows counter = Rows::Generate(w, h, [&](int px, int py) { return px == x && py == 4 ? 3 : 1; });
    ExpectFormsAgree(grey, orientation, counter, {}, {});
  }
}

TEST(RidgeSmoothingFormsTest, VectorFormsEqualTheScalarOnFlatAndRidgeAreas) {
  const int w = 70, h = 53;
  std::vector<std::pair<std::string, Rows>> images;
  for (int value : {0, 255, 137}) {
    images.emplace_back("flat " + std::to_string(value), Rows(w, h, static_cast<YUInt8>(value)));
  }
  // Ridges every 9 pixels at every 15 degrees, grey and binary, with a flat
  // band across them.
  for (int degrees = 0; degrees < 180; degrees += 15) {
    for (bool binary : {false, true}) {
      const double a = degrees * 3.14159265358979323846 / 180;
      Rows ridges = Rows::Generate(w, h, [&](int x, int y) {
        if (y >= 20 && y < 26) return 128;
        double v = std::sin((x * std::cos(a) + y * std::sin(a)) * 2 * 3.14159265358979323846 / 9);
        return binary ? (v > 0 ? 255 : 0) : static_cast<int>(128 + 120 * v);
      });
      images.emplace_back(std::to_string(degrees) + (binary ? " binary" : " grey"), std::move(ridges));
    }
  }
  for (const auto& [name, image] : images) {
    SCOPED_TRACE(name);
    Rows coherence = image.Copy(), orientation(w, h);
    Y_ASSERT_OK(YFExtractComputeOrientations(w, h, coherence.get(), orientation.get(), 6, 70, Y_FALSE));
    Rows counter = Rows::Generate(w, h, [](int x, int y) { return 0xA8 | ((x * 3 + y) % 8); });
    ExpectFormsAgree(image, orientation, counter, {{12, 2, false}}, {{6, 3, false}});
  }
}

// The adaptive filter's new orientations and pass counts in every form, on
// rows of every width around the vectors of 16 and 32 bytes: counts in steps
// of every kind (one step, several, all seven, a saturated count), bad
// pixels (their flag kept) and the pixels near a core.
TEST(RidgeSmoothingFormsTest, VectorFormsOfThePassCountsEqualTheScalar) {
  struct Counts {
    int cmax, cmin, e, f;
  };
  const Counts kCounts[] = {{255, 245, 1, 4}, {255, 0, 0, 7}, {200, 200, 3, 4}, {255, 245, 4, 7}, {180, 20, 2, 3}};
  std::mt19937 random(20261226);
  for (int w : {15, 16, 17, 31, 32, 33, 47, 48, 49, 63, 64, 65, 95, 97}) {
    const int h = 21;
    auto byte = [&](int, int) { return static_cast<int>(random() & 0xFF); };
    Rows image = Rows::Generate(w, h, byte), orientation = Rows::Generate(w, h, byte);
    Rows counter = Rows::Generate(w, h, byte);
    for (const Counts& c : kCounts) {
      SCOPED_TRACE(testing::Message() << "width " << w << ", counts " << c.cmax << " " << c.cmin << " " << c.e
                                      << " " << c.f);
      auto run = [&](bool simdDisabled, bool avx2Disabled) {
        SimdSwitches forms(simdDisabled, avx2Disabled);
        Ref record;
        EXPECT_EQ(Y_OK, YFRecordCreate(Y_FALSE, w, h, 500, 500, 0, record.out()));
        YFCore core = {static_cast<YUInt16>(w / 2), static_cast<YUInt16>(h / 2), 0};
        EXPECT_EQ(Y_OK, YListAdd(&YFRecordOfUnchecked(record.get())->cores, nullptr, &core, sizeof core));
        Rows o = orientation.Copy(), n = counter.Copy();
        EXPECT_EQ(Y_OK, YFExtractUpdateOrientationsAndCounts(w, h, image.get(), o.get(), n.get(), record.get(), 4,
                                                             static_cast<YUInt8>(c.cmax), static_cast<YUInt8>(c.cmin),
                                                             c.e, c.f, 6, Y_FALSE));
        std::vector<YUInt8> out = o.Pixels(), counts = n.Pixels();
        out.insert(out.end(), counts.begin(), counts.end());
        return out;
      };
      const std::vector<YUInt8> scalar = run(true, false);
      for (const Form& form : kVectorForms) {
        EXPECT_EQ(-1, FirstDifference(scalar, run(form.simdDisabled, form.avx2Disabled))) << form.name;
      }
    }
  }
}

TEST(RidgeSmoothingFormsTest, VectorFormsEqualTheScalarOnTheSetsImages) {
  Y_SKIP_WITHOUT_TEST_DATA();
  const std::vector<std::string> synthetic = yextest::SyntheticImagePaths();
  const std::string paths[] = {synthetic[0], synthetic[45], yextest::SensorFramePath(), yextest::PairImagePaths()[0]};
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    std::optional<Rows> image = yextest::LoadGrayBmp(path);
    ASSERT_TRUE(image.has_value());
    const int w = image->width(), h = image->height();
    // The orientations and the pass counts the adaptive filter would give,
    // on the grey image and on a binary one.
    Rows coherence = image->Copy(), orientation(w, h), counter(w, h, 0);
    Y_ASSERT_OK(YFExtractComputeOrientations(w, h, coherence.get(), orientation.get(), 12, 70, Y_FALSE));
    Ref record;
    Y_ASSERT_OK(YFRecordCreate(Y_FALSE, w, h, 500, 500, 0, record.out()));
    Y_ASSERT_OK(UpdateOrientationsAndCounts(*image, orientation, counter, record.get(), FullDefaults()));
    Rows binary = Rows::Generate(w, h, [&](int x, int y) { return (*image)[y][x] < 128 ? 0 : 255; });
    ExpectFormsAgree(*image, orientation, counter, {{12, 2, false}}, {{6, 3, false}});
    ExpectFormsAgree(binary, orientation, counter, {{12, 2, false}}, {{6, 3, false}});
  }
}

}  // namespace
