// Singular points: the Poincaré index on hand-made rings, candidate blocks
// and their kinds on 5x5 grids, the grouping of candidates into clusters,
// the proximity tests, and whole detections on analytic orientation fields
// (loop, whorl, delta, loop with delta) drawn into orientation images.
#include "biometrics/extraction/singular_points_private.h"
#include "biometrics/extraction/tests/extraction_test_support.h"
#include "biometrics/extraction/tests/fingerprint_images.h"
#include "core/kit/simd.h"
#include "testing/shared.h"
#include "testing/test_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using yextest::Ref;
using yextest::Rows;

const double kPi = 3.14159265358979323846;

// A ring of n orientations turning by turns half turns in total.
std::vector<YUInt8> Ring(int n, int halfTurns, int start = 0) {
  std::vector<YUInt8> ring(n);
  for (int k = 0; k < n; k++) ring[k] = static_cast<YUInt8>(((start + (k * 128 * halfTurns) / n) % 128 + 128) % 128);
  return ring;
}

struct RingCase {
  const char* name;
  std::vector<YUInt8> values;
  YInt32 index;
};

TEST(PoincareIndexTest, RingsGiveTheirHalfTurns) {
  const RingCase kCases[] = {
      {"constant", {40, 40, 40, 40, 40, 40, 40, 40}, 0},
      {"loop of 8", Ring(8, 1), 1},
      {"loop of 12", Ring(12, 1, 5), 1},
      {"delta of 8", Ring(8, -1), -1},
      {"delta of 12", Ring(12, -1, 90), -1},
      {"whorl of 8", Ring(8, 2), 2},
      {"whorl of 12", Ring(12, 2, 17), 2},
      {"right angle", {0, 64, 0, 64, 10, 20, 30, 40}, 0},
      {"right angle later", {10, 20, 30, 40, 104, 40, 30, 20}, 0},
      {"wobble", {0, 20, 0, 120, 0, 20, 0, 120}, 0},
  };
  for (const RingCase& c : kCases) {
    EXPECT_EQ(c.index, YFExtractPoincareIndex(static_cast<YInt32>(c.values.size()), c.values.data())) << c.name;
  }
}

// The index as a sum of the steps each value makes from the one kept
// before it, every value or its opposite (value + 128) whichever lies
// nearer; 0 where both lie at a quarter turn.
int DirectPoincareIndex(const std::vector<YUInt8>& values) {
  const int n = static_cast<int>(values.size());
  int prev = values[n - 1], sum = 0;
  for (int i = 0; i < n; i++) {
    int best = 0, bestDistance = 256;
    for (int candidate : {int{values[i]}, (values[i] + 128) % 256}) {
      int step = ((candidate - prev) % 256 + 256) % 256;
      if (step >= 128) step -= 256;
      const int distance = std::abs(step);
      if (distance == 64) return 0;
      if (distance < bestDistance) best = step, bestDistance = distance;
    }
    sum += best;
    prev = (prev + best + 256) % 256;
  }
  return sum / 128;
}

TEST(PoincareIndexTest, RandomRingsGiveTheDirectSumOfTheirSteps) {
  std::mt19937 random(98);
  std::uniform_int_distribution<int> byte(0, 255), small(0, 127), turn(0, 3);
  int rings = 0, nonZero = 0;
  for (int n : {1, 2, 8, 12}) {
    for (int trial = 0; trial < 3000; trial++) {
      // Whole bytes, values below 128 (the block orientations) and rings
      // that wind: the steps of the last lie near quarter turns.
      std::vector<YUInt8> values(static_cast<size_t>(n));
      for (int k = 0; k < n; k++) {
        values[k] = static_cast<YUInt8>(trial % 3 == 0   ? byte(random)
                                        : trial % 3 == 1 ? small(random)
                                                         : (k * 128 * (turn(random) - 1) / n + small(random) / 16) & 255);
      }
      const int expected = DirectPoincareIndex(values);
      ASSERT_EQ(expected, YFExtractPoincareIndex(n, values.data())) << n << " " << trial;
      rings++;
      nonZero += expected != 0 ? 1 : 0;
    }
  }
  EXPECT_EQ(12000, rings);
  EXPECT_LT(100, nonZero);
}

// A 5x5 grid whose inner and outer rings around (2, 2) hold the given rings.
std::vector<YUInt8> Grid(const std::vector<YUInt8>& inner, const std::vector<YUInt8>& outer) {
  static const int kInner[8][2] = {{1, 1}, {2, 1}, {3, 1}, {3, 2}, {3, 3}, {2, 3}, {1, 3}, {1, 2}};
  static const int kOuter[12][2] = {{1, 0}, {2, 0}, {3, 0}, {4, 1}, {4, 2}, {4, 3},
                                    {3, 4}, {2, 4}, {1, 4}, {0, 3}, {0, 2}, {0, 1}};
  std::vector<YUInt8> grid(25, 0);
  for (int k = 0; k < 8; k++) grid[kInner[k][1] * 5 + kInner[k][0]] = inner[k];
  for (int k = 0; k < 12; k++) grid[kOuter[k][1] * 5 + kOuter[k][0]] = outer[k];
  return grid;
}

struct CandidateCase {
  const char* name;
  std::vector<YUInt8> grid;
  int kind;  // -1: no candidate
};

TEST(SingularPointCandidatesTest, BothRingsDecideTheCandidateAndItsKind) {
  std::vector<YUInt8> flaggedLoop = Grid(Ring(8, 1), Ring(12, 1));
  flaggedLoop[0 * 5 + 2] |= 0x80;  // an outer ring block
  std::vector<YUInt8> flaggedCentre = Grid(Ring(8, 1), Ring(12, 1));
  flaggedCentre[2 * 5 + 2] |= 0x80;  // the centre is not tested
  const CandidateCase kCases[] = {
      {"loop", Grid(Ring(8, 1), Ring(12, 1)), 1},
      {"delta", Grid(Ring(8, -1), Ring(12, -1)), 3},
      {"whorl", Grid(Ring(8, 2), Ring(12, 2)), 2},
      {"inner 1, outer 2", Grid(Ring(8, 1), Ring(12, 2)), 2},
      {"inner 0, outer 1", Grid(Ring(8, 0, 30), Ring(12, 1)), -1},
      {"inner -1, outer 1", Grid(Ring(8, -1), Ring(12, 1)), -1},
      {"outer 0", Grid(Ring(8, 1), Ring(12, 0, 30)), -1},
      {"flagged ring block", flaggedLoop, -1},
      {"flagged centre", flaggedCentre, 1},
  };
  YList* pList = nullptr;
  Y_ASSERT_OK(YFExtractCreatePointList(&pList));
  for (const CandidateCase& c : kCases) {
    SCOPED_TRACE(c.name);
    Y_ASSERT_OK(YFExtractDetectSingularPoints(5, 5, c.grid.data(), pList));
    if (c.kind < 0) {
      EXPECT_EQ(0, pList->count);
      continue;
    }
    ASSERT_EQ(1, pList->count);
    const YFExtractPoint* point = static_cast<const YFExtractPoint*>(pList->items);
    EXPECT_EQ(2, point->x);
    EXPECT_EQ(2, point->y);
    EXPECT_EQ(c.kind, point->kind);
  }
  YFExtractFreePointList(pList);
  YFExtractFreePointList(nullptr);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YFExtractCreatePointList(nullptr));
  ycore::ErrorClearLast();
}

// A record of a 256 x 256 finger image at 500 ppi.
HYFRecord NewRecord(Ref& ref) {
  Y_EXPECT_OK(YFRecordCreate(Y_FALSE, 256, 256, 500, 500, 0, ref.out()));
  return ref.get();
}

YInt32 Count(const YList& list) { return list.count; }

struct GroupCase {
  const char* name;
  std::vector<YFExtractPoint> candidates;
  int cores, deltas, doubleCores;
  YInt32 maxX;
};

TEST(SingularPointGroupingTest, TouchingCandidatesOfOneKindMakeOnePoint) {
  const GroupCase kCases[] = {
      {"diagonal neighbours", {{5, 5, 1}, {6, 6, 1}}, 1, 0, 0, 255},
      {"two blocks apart", {{5, 5, 1}, {7, 5, 1}}, 2, 0, 0, 255},
      {"joined through a later member", {{5, 5, 1}, {7, 5, 1}, {6, 5, 1}}, 1, 0, 0, 255},
      {"core and delta", {{5, 5, 1}, {6, 5, 3}}, 0, 0, 0, 255},
      {"kind 0", {{5, 5, 0}}, 0, 0, 0, 255},
      {"a delta and a double core", {{3, 3, 3}, {9, 9, 2}}, 0, 1, 1, 255},
      {"core at maxX", {{5, 5, 1}}, 1, 0, 0, 80},
      {"core beyond maxX", {{5, 5, 1}}, 0, 0, 0, 79},
  };
  Rows flat(256, 256, 40);  // no bending: every point lands on its first block's first pixel
  for (const GroupCase& c : kCases) {
    SCOPED_TRACE(c.name);
    Ref ref;
    HYFRecord hRecord = NewRecord(ref);
    YFRecord_* pRecord = YFRecordOfUnchecked(hRecord);
    YFCore stale = {1, 1, 0};
    Y_ASSERT_OK(YListAdd(&pRecord->cores, nullptr, &stale, sizeof stale));
    YList* pList = nullptr;
    Y_ASSERT_OK(YFExtractCreatePointList(&pList));
    for (const YFExtractPoint& p : c.candidates) Y_ASSERT_OK(YListAdd(pList, nullptr, &p, sizeof p));
    Y_ASSERT_OK(YFExtractGroupSingularPoints(256, 256, flat.get(), pList, hRecord, 2, 40, c.maxX, 255));
    EXPECT_EQ(c.cores, Count(pRecord->cores));
    EXPECT_EQ(c.deltas, Count(pRecord->deltas));
    EXPECT_EQ(c.doubleCores, Count(pRecord->doubleCores));
    if (c.cores == 1) {
      const YFCore* core = static_cast<const YFCore*>(pRecord->cores.items);
      EXPECT_EQ(80, core->X);
      EXPECT_EQ(80, core->Y);
    }
    if (c.deltas == 1) {
      const YFDelta* delta = static_cast<const YFDelta*>(pRecord->deltas.items);
      EXPECT_EQ(-1, delta->Angle1);
      EXPECT_EQ(-1, delta->Angle2);
      EXPECT_EQ(-1, delta->Angle3);
    }
    YFExtractFreePointList(pList);
  }
  YList empty{};
  Y_ASSERT_OK(YListInit(&empty, 8, nullptr));
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YFExtractGroupSingularPoints(256, 256, flat.get(), &empty, nullptr, 2, 40, 255, 255));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hRecord is NULL", u"hRecord");
  YListDispose(&empty);
}

// The light pass's grouping works on blocks of 8 pixels: on a flat field a
// core lands on its block's first pixel, (40, 40) for block (5, 5), and is
// kept only within the bounds.
TEST(SingularPointGroupingTest, TheLightGroupingPlacesPointsOnBlocksOfEight) {
  const struct {
    YInt32 maxX, maxY;
    int cores;
  } kCases[] = {{40, 40, 1}, {39, 255, 0}, {255, 39, 0}};
  Rows flat(128, 128, 40);
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << "bounds " << c.maxX << ", " << c.maxY);
    Ref ref;
    HYFRecord hRecord = NewRecord(ref);
    YFRecord_* pRecord = YFRecordOfUnchecked(hRecord);
    YList* pList = nullptr;
    Y_ASSERT_OK(YFExtractCreatePointList(&pList));
    const YFExtractPoint candidate{5, 5, 1};
    Y_ASSERT_OK(YListAdd(pList, nullptr, &candidate, sizeof candidate));
    Y_ASSERT_OK(YFExtractGroupSingularPointsLight(128, 128, flat.get(), pList, hRecord, 2, 20, c.maxX, c.maxY));
    ASSERT_EQ(c.cores, Count(pRecord->cores));
    if (c.cores == 1) {
      const YFCore* core = static_cast<const YFCore*>(pRecord->cores.items);
      EXPECT_EQ(40, core->X);
      EXPECT_EQ(40, core->Y);
    }
    YFExtractFreePointList(pList);
  }
}

TEST(SingularPointProximityTest, PointsStrictlyInsideTheRadiusAreNear) {
  YList* pList = nullptr;
  Y_ASSERT_OK(YFExtractCreatePointList(&pList));
  YFExtractPoint point = {10, 10, 1};
  Y_ASSERT_OK(YListAdd(pList, nullptr, &point, sizeof point));
  struct Case {
    YInt32 x, y, radius;
    YBoolean near;
  };
  const Case kCases[] = {{12, 10, 2, Y_FALSE}, {11, 11, 2, Y_TRUE}, {13, 14, 6, Y_TRUE}, {13, 14, 5, Y_FALSE}};
  for (const Case& c : kCases) {
    YBoolean near = 7;
    Y_ASSERT_OK(YFExtractIsNearPoint(pList, c.x, c.y, c.radius, &near));
    EXPECT_EQ(c.near, near) << c.x << "," << c.y << " r " << c.radius;
  }
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YFExtractIsNearPoint(pList, 0, 0, 1, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pResult is NULL", u"pResult");
  YFExtractFreePointList(pList);

  Ref ref;
  HYFRecord hRecord = NewRecord(ref);
  YFDoubleCore doubleCore = {100, 50};
  Y_ASSERT_OK(YListAdd(&YFRecordOfUnchecked(hRecord)->doubleCores, nullptr, &doubleCore, sizeof doubleCore));
  YBoolean near = 7;
  Y_ASSERT_OK(YFExtractIsNearSingularPoint(hRecord, 103, 54, 6, &near));
  EXPECT_EQ(Y_TRUE, near);
  Y_ASSERT_OK(YFExtractIsNearSingularPoint(hRecord, 103, 54, 5, &near));
  EXPECT_EQ(Y_FALSE, near);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YFExtractIsNearSingularPoint(hRecord, 0, 0, 1, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pResult is NULL", u"pResult");
}

// ---- Analytic fields ----------------------------------------------------------------------

struct Singularity {
  double x, y;
  double weight;  // +1/2 loop, -1/2 delta, +1 whorl
  int kind;
};

// The ridge orientation (0..127) at (x, y) of a field with the given
// singular points: the sum of weight * the angle seen from each point.
int FieldAt(const std::vector<Singularity>& points, double x, double y) {
  double theta = 0;
  for (const Singularity& s : points) theta += s.weight * std::atan2(y - s.y, x - s.x);
  long units = std::lround(theta * 128.0 / kPi);
  return static_cast<int>(((units % 128) + 128) % 128);
}

struct FieldCase {
  const char* name;
  std::vector<Singularity> points;
};

TEST(SingularPointFieldTest, AnalyticFieldsGiveOnePointPerSingularityOfTheRightKind) {
  const FieldCase kCases[] = {
      {"loop", {{131.5, 120.5, 0.5, 1}}},
      {"whorl", {{125.5, 133.5, 1.0, 2}}},
      {"delta", {{140.5, 128.5, -0.5, 3}}},
      {"loop with delta", {{100.5, 90.5, 0.5, 1}, {150.5, 180.5, -0.5, 3}}},
  };
  const int w = 256, h = 256;
  for (const FieldCase& c : kCases) {
    SCOPED_TRACE(c.name);
    Rows orientation = Rows::Generate(w, h, [&](int x, int y) { return FieldAt(c.points, x, y); });
    YInt32 bw = 0, bh = 0;
    YFExtractBlockGrid16(w, h, &bw, &bh);
    std::vector<YUInt8> blocks(static_cast<size_t>(bw) * bh);
    for (int by = 0; by < bh; by++) {
      for (int bx = 0; bx < bw; bx++) blocks[by * bw + bx] = static_cast<YUInt8>(FieldAt(c.points, 16 * bx + 7.5, 16 * by + 7.5));
    }
    YList* pCandidates = nullptr;
    Y_ASSERT_OK(YFExtractCreatePointList(&pCandidates));
    Y_ASSERT_OK(YFExtractDetectSingularPoints(bw, bh, blocks.data(), pCandidates));
    Ref ref;
    HYFRecord hRecord = NewRecord(ref);
    Y_ASSERT_OK(YFExtractGroupSingularPoints(w, h, orientation.get(), pCandidates, hRecord, 2, 40, 255, 255));
    YFExtractFreePointList(pCandidates);
    const YFRecord_* pRecord = YFRecordOfUnchecked(hRecord);
    int expected[4] = {0, 0, 0, 0};
    for (const Singularity& s : c.points) expected[s.kind]++;
    EXPECT_EQ(expected[1], Count(pRecord->cores));
    EXPECT_EQ(expected[2], Count(pRecord->doubleCores));
    EXPECT_EQ(expected[3], Count(pRecord->deltas));
    for (const Singularity& s : c.points) {
      const YList& list = s.kind == 1 ? pRecord->cores : s.kind == 2 ? pRecord->doubleCores : pRecord->deltas;
      if (list.count != 1) continue;
      YUInt16 xy[2];
      std::memcpy(xy, list.items, sizeof xy);
      EXPECT_LE(std::fabs(xy[0] - s.x), 16.0) << "x " << xy[0];
      EXPECT_LE(std::fabs(xy[1] - s.y), 16.0) << "y " << xy[1];
      if (s.kind == 1) {
        // The loop's axis: the ray along which the ridges run.  Near the core
        // the other points add a constant to the orientation alpha / 2, so
        // the ridges run along the ray at twice that constant.
        double shift = 0;
        for (const Singularity& other : c.points) {
          if (&other != &s) shift += other.weight * std::atan2(s.y - other.y, s.x - other.x);
        }
        long axis = ((std::lround(2 * shift * 128.0 / kPi) % 256) + 256) % 256;
        YInt32 angle = static_cast<const YFCore*>(list.items)->Angle;
        YInt32 off = static_cast<YInt32>(std::abs(angle - axis) % 256);
        EXPECT_LE(std::min(off, 256 - off), 16) << "core direction " << angle << " axis " << axis;
      }
    }
  }
}

TEST(CoreDirectionTest, AZeroRadiusHasNoCirclePointAndARotatedLoopTurnsItsDirection) {
  Rows flat(64, 64, 0);
  EXPECT_EQ(-1, YFExtractCoreDirection(64, 64, flat.get(), 32, 32, 0));
  for (int turn : {0, 64, 128, 192}) {
    // A loop rotated by turn: the ridges run along the ray at that angle.
    double phi = turn * kPi / 128.0;
    Rows field = Rows::Generate(128, 128, [&](int x, int y) {
      double alpha = std::atan2(y - 64.0, x - 64.0) - phi;
      long units = std::lround((alpha / 2 + phi) * 128.0 / kPi);
      return static_cast<int>(((units % 128) + 128) % 128);
    });
    YInt32 direction = YFExtractCoreDirection(128, 128, field.get(), 64, 64, 40);
    YInt32 off = std::abs(direction - turn) % 256;
    EXPECT_LE(std::min(off, 256 - off), 16) << "turn " << turn << " direction " << direction;
  }
}

TEST(SingularPointGroupingTest, AllocationFailuresEndTheGroupingWithTheError) {
  Rows flat(256, 256, 40);
  YList* pList = nullptr;
  Y_ASSERT_OK(YFExtractCreatePointList(&pList));
  YFExtractPoint points[] = {{5, 5, 1}, {9, 9, 3}, {12, 3, 2}};
  for (const YFExtractPoint& p : points) Y_ASSERT_OK(YListAdd(pList, nullptr, &p, sizeof p));
  Ref ref;
  HYFRecord hRecord = NewRecord(ref);
  EXPECT_LE(1, yextest::RunUnderAllocationFailures([&] {
              return YFExtractGroupSingularPoints(256, 256, flat.get(), pList, hRecord, 2, 40, 255, 255);
            }));
  YFExtractFreePointList(pList);
  // The candidates of a grid of repeated loops fill the list under failures too.
  std::vector<YUInt8> loop = Grid(Ring(8, 1), Ring(12, 1));
  std::vector<YUInt8> tiled(25 * 25);
  for (int y = 0; y < 25; y++) {
    for (int x = 0; x < 25; x++) tiled[y * 25 + x] = loop[(y % 5) * 5 + x % 5];
  }
  YList* pCandidates = nullptr;
  Y_ASSERT_OK(YFExtractCreatePointList(&pCandidates));
  EXPECT_LE(1, yextest::RunUnderAllocationFailures(
                   [&] { return YFExtractDetectSingularPoints(25, 25, tiled.data(), pCandidates); }));
  EXPECT_LT(0, pCandidates->count);
  YFExtractFreePointList(pCandidates);
  YList* pOut = reinterpret_cast<YList*>(1);
  EXPECT_LE(1, yextest::RunUnderAllocationFailures([&] { return YFExtractCreatePointList(&pOut); },
                                                   [&] { EXPECT_EQ(nullptr, pOut); }));
  YFExtractFreePointList(pOut);
}

// The curvature sum (every byte value, bit 7 included) in sixteen lanes and
// in scalar terms: windows inside, across and wider than random images and
// an orientation field, sides around the sixteen-lane steps.
TEST(SingularPointFieldTest, TheOrientationCurvatureOfTheVectorFormIsTheScalarOne) {
  Y_SKIP_WITHOUT_TEST_DATA();
  yextest::ExpectKernelFormsAgree({0, 1, 2, 5, 7, 8, 10, 15, 16, 40}, [](const Rows& image, YInt32 r,
                                                                          std::vector<YInt32>* pOut) {
    const int w = image.width(), h = image.height();
    yextest::ForEachKernelTestPixel(w, h, [&](int x, int y) {
      pOut->push_back(YFExtractOrientationCurvature(w, h, image.get(), x, y, r));
    });
  });
}

// The bending over runs of a row in the row kernel (sixteen and eight
// pixels a step, the pixels near the sides a pixel at a time) and pixel by
// pixel in scalar terms: whole rows and runs of lengths around the steps
// from every seventh column, on windows that fit the kernel's 16-bit sums
// (r <= 7) and wider ones that it leaves to the pixel form.
TEST(SingularPointFieldTest, TheOrientationCurvatureOverARunIsThePixelOne) {
  Y_SKIP_WITHOUT_TEST_DATA();
  yextest::ExpectKernelFormsAgree({0, 1, 2, 3, 7, 8, 12}, [](const Rows& image, YInt32 r, std::vector<YInt32>* pOut) {
    const int w = image.width(), h = image.height();
    const YFExtractPlane<const YUInt8> field{w, h, image.get()};
    for (int y = 0; y < h; y += (y + 7 < h || y == h - 1) ? 7 : h - 1 - y) {
      std::vector<YInt32> values(static_cast<size_t>(w));
      YFExtractOrientationCurvatureRow(field, r, y, 0, w - 1, values.data());
      pOut->insert(pOut->end(), values.begin(), values.end());
      for (int x0 = 0; x0 < w; x0 += 7) {
        for (int length : {1, 7, 8, 9, 15, 16, 17, 24, 33}) {
          const int x1 = std::min(w - 1, x0 + length - 1);
          values.assign(static_cast<size_t>(x1 - x0 + 1), -1);
          YFExtractOrientationCurvatureRow(field, r, y, x0, x1, values.data());
          pOut->insert(pOut->end(), values.begin(), values.end());
        }
      }
    }
  });
}

// The core direction from one walk per octant (the vector forms) and from
// a walk per circle point (the scalar form): centres at the sides, one
// radius in from them and in the middle, so that the circles lie inside,
// touch and cross the image's edges, on random images (every byte, bit 7
// included) and the sensor frame's field.
TEST(CoreDirectionTest, TheWalkPerOctantGivesTheDirectionOfTheWalkPerPoint) {
  Y_SKIP_WITHOUT_TEST_DATA();
  yextest::ExpectKernelFormsAgree({0, 1, 2, 3, 5, 8, 13, 20, 40}, [](const Rows& image, YInt32 R,
                                                                    std::vector<YInt32>* pOut) {
    const int w = image.width(), h = image.height();
    auto places = [R](int size) {
      std::vector<int> at;
      for (int v : {0, 1, R - 1, R, size / 2, size - R - 1, size - R, size - 2, size - 1}) {
        if (v >= 0 && v < size) at.push_back(v);
      }
      return at;
    };
    for (int y : places(h)) {
      for (int x : places(w)) pOut->push_back(YFExtractCoreDirection(w, h, image.get(), x, y, R));
    }
  });
}

}  // namespace
