// Minutiae into a set and the minutia filter: the designed skeletons (a ridge
// cut over 20 pixels, a fork, a bridged gap) through the skeleton stages, the
// bifurcation direction and the attributes, the scan's limits, the filter's
// rules as a table, and allocation failures; on the extractor's own skeletons
// of real images and on thinned noise every bifurcation's branch walk, its
// direction and what the minutia scan stores agree.
#include "biometrics/extraction/tests/skeleton_test_support.h"
#include "core/kit/simd.h"
#include "testing/shared.h"
#include "testing/test_data.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using yextest::DrawPolyline;
using yextest::RecordWithSet;
using yextest::Rows;

struct Expected {
  YFMinutiaType type;
  YInt32 x, y, angle;
};

struct DesignCase {
  const char* name;
  void (*draw)(const Rows& image);
  std::vector<Expected> minutiae;
};

// Parallel ridges every 9 rows from row 4 on a 120 x 100 image.
Rows Ridges() { return yextest::ParallelRidges(120, 100, 4, 9); }

TEST(StoreMinutiaeTest, DesignedSkeletonsGiveTheirMinutiae) {
  const DesignCase kCases[] = {
      {"plain ridges", [](const Rows&) {}, {}},
      {"a ridge cut over 20 pixels",
       [](const Rows& image) { yextest::Whiten(image, 50, 69, 49); },
       {{yfmtEnd, 49, 49, 128}, {yfmtEnd, 70, 49, 0}}},
      {"a gap of 5 pixels", [](const Rows& image) { yextest::Whiten(image, 58, 62, 49); }, {}},
      {"a fork",
       [](const Rows& image) {
         yextest::Whiten(image, 0, 63, 49);
         DrawPolyline(image, {{55, 58}, {64, 49}});
       },
       {{yfmtBifurcation, 55, 58, 248}}},
  };
  const YFExtractParams params = yextest::DefaultParams();
  for (const DesignCase& c : kCases) {
    Rows skeleton = Ridges(), orientation(120, 100, 0), mask(120, 100, 0);
    c.draw(skeleton);
    RecordWithSet target(120, 100, yfrctEightNeighbors);
    Y_ASSERT_OK(yextest::RunSkeletonStages(skeleton, orientation, nullptr, mask, target, params, true)) << c.name;
    std::vector<YFMinutia> found = target.Minutiae();
    yextest::ExpectStoredMinutiaeValid(skeleton, orientation, found, c.name);
    yextest::ExpectNeighborsValid(target, c.name);
    ASSERT_EQ(c.minutiae.size(), found.size()) << c.name;
    for (size_t i = 0; i < found.size(); i++) {
      const Expected& e = c.minutiae[i];
      EXPECT_EQ(e.type, found[i].Type) << c.name;
      EXPECT_LE(std::abs(e.x - found[i].X), 2) << c.name;
      EXPECT_LE(std::abs(e.y - found[i].Y), 2) << c.name;
      EXPECT_LE(YFExtractDirectionDifference(e.angle, found[i].Angle), 8) << c.name << ": " << int(found[i].Angle);
      EXPECT_EQ(0, found[i].Quality);
      EXPECT_EQ(255, found[i].Curvature);
      EXPECT_EQ(255, found[i].G);
    }
  }
}

TEST(StoreMinutiaeTest, BifurcationDirectionIsTheMeanOfTheClosestPair) {
  EXPECT_EQ(2, YFExtractMeanDirection(10, 250));
  EXPECT_EQ(2, YFExtractMeanDirection(250, 10));
  EXPECT_EQ(64, YFExtractMeanDirection(0, 128));
  EXPECT_EQ(30, YFExtractMeanDirection(20, 40));
  struct Case {
    YInt32 d[3];
    YBoolean heuristics;
    YInt32 direction;
  };
  const Case kCases[] = {
      {{0, 128, 16}, 1, 8},      // the two forks (0, 16)
      {{10, 128, 250}, 1, 2},    // the forks across direction 0
      {{100, 120, 110}, 1, -1},  // all branches within 63 units
      {{100, 120, 110}, 0, 115}, // without heuristics: m >= n and o = n, so (120, 110)
      {{40, 40, 200}, 1, -1},    // two branches the same
      {{40, -1, 200}, 0, -1},    // a failed branch
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(c.direction, YFExtractBranchesDirection(c.d, c.heuristics)) << c.d[0] << " " << c.d[1] << " " << c.d[2];
  }
}

TEST(StoreMinutiaeTest, ShortRidgesBordersAndBadAreasGiveNothing) {
  const YFExtractParams p = yextest::DefaultParams();
  struct Case {
    const char* name;
    void (*draw)(const Rows& image, const Rows& orientation);
    size_t count;
  };
  const Case kCases[] = {
      {"a ridge of 15 pixels", [](const Rows& image, const Rows&) { DrawPolyline(image, {{30, 30}, {44, 30}}); }, 0},
      {"a ridge of 40 pixels", [](const Rows& image, const Rows&) { DrawPolyline(image, {{30, 30}, {69, 30}}); }, 2},
      {"endings next to the border",
       [](const Rows& image, const Rows&) { DrawPolyline(image, {{1, 30}, {78, 30}}); }, 0},
      {"endings in a bad area",
       [](const Rows& image, const Rows& orientation) {
         DrawPolyline(image, {{30, 30}, {69, 30}});
         orientation[30][30] |= 0x80;
       },
       1},
      {"a fork with a short branch",
       [](const Rows& image, const Rows&) {
         DrawPolyline(image, {{5, 30}, {74, 30}});
         DrawPolyline(image, {{40, 30}, {44, 26}});
       },
       2},
  };
  for (const Case& c : kCases) {
    Rows skeleton(80, 60, 255), orientation(80, 60, 0);
    c.draw(skeleton, orientation);
    RecordWithSet target(80, 60);
    Rows before = skeleton.Copy();
    Y_ASSERT_OK(YFExtractStoreMinutiae(80, 60, skeleton.get(), orientation.get(), nullptr, nullptr, target.set,
                                           Y_FALSE, p.LineTraceLength, p.EndMinLength, p.BranchMinLength, Y_FALSE,
                                           Y_FALSE, Y_TRUE, 16, -1));
    EXPECT_EQ(before.Pixels(), skeleton.Pixels()) << c.name;
    std::vector<YFMinutia> found = target.Minutiae();
    EXPECT_EQ(c.count, found.size()) << c.name;
    yextest::ExpectStoredMinutiaeValid(skeleton, orientation, found, c.name);
  }
}

TEST(StoreMinutiaeTest, AttributesComeFromTheirImages) {
  Rows skeleton(80, 60, 255), orientation = Rows::Generate(80, 60, [](YInt32 x, YInt32) { return x < 50 ? 10 : 42; });
  DrawPolyline(skeleton, {{20, 30}, {49, 30}});
  Rows coherence(80, 60, 255), g(80, 60, 77);
  RecordWithSet target(80, 60);
  Y_ASSERT_OK(YFExtractStoreMinutiae(80, 60, skeleton.get(), orientation.get(), coherence.get(), g.get(),
                                         target.set, Y_FALSE, 20, 20, 10, Y_FALSE, Y_FALSE, Y_TRUE, 16, 10));
  std::vector<YFMinutia> found = target.Minutiae();
  ASSERT_EQ(2u, found.size());
  EXPECT_EQ(100, found[0].Quality);
  EXPECT_EQ(0, found[0].Curvature) << "a uniform window bends nothing";
  EXPECT_EQ(77, found[0].G);
  // At x = 49 the window is 11 columns of 10 and 10 of 42 (difference 32):
  // 32 * 10 * 21 * 255 / (64 * 21 * 21).
  EXPECT_EQ(32 * 10 * 21 * 255 / (64 * 21 * 21), found[1].Curvature);
  // Attributes only: the list stays, the measures are taken again.
  Rows dark(80, 60, 0);
  Y_ASSERT_OK(YFExtractStoreMinutiae(80, 60, skeleton.get(), orientation.get(), dark.get(), nullptr, target.set,
                                         Y_TRUE, 20, 20, 10, Y_FALSE, Y_FALSE, Y_TRUE, 16, -1));
  found = target.Minutiae();
  ASSERT_EQ(2u, found.size());
  EXPECT_EQ(1, found[0].Quality) << "0 becomes 1";
  EXPECT_EQ(77, found[0].G);
  EXPECT_EQ(50, YFExtractMinutiaQuality(3, 1, Rows(3, 1, 127).get(), 1, 0, 5));
  EXPECT_EQ(1, YFExtractMinutiaQuality(3, 1, Rows(3, 1, 0).get(), 1, 0, -1)) << "an empty window";
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YFExtractStoreMinutiae(80, 60, skeleton.get(), orientation.get(), nullptr, nullptr,
                                                      nullptr, Y_FALSE, 20, 20, 10, Y_FALSE, Y_FALSE, Y_TRUE, 16, -1));
  EXPECT_EQ(std::u16string(u"hSubRecord is NULL"), std::u16string(ycore::ErrorPeekLast().message));
}

TEST(StoreMinutiaeTest, HugeLengthsAndAllocationFailures) {
  Rows skeleton = Ridges(), orientation(120, 100, 0);
  yextest::Whiten(skeleton, 50, 69, 49);
  DrawPolyline(skeleton, {{30, 22}, {40, 27}, {40, 31}});
  Rows before = skeleton.Copy();
  RecordWithSet target(120, 100);
  // Distance lengths of 5000: lists of the image's size.
  Y_ASSERT_OK(YFExtractStoreMinutiae(120, 100, skeleton.get(), orientation.get(), nullptr, nullptr, target.set,
                                         Y_FALSE, 5000, 20, 10, Y_TRUE, Y_FALSE, Y_TRUE, 16, -1));
  EXPECT_EQ(before.Pixels(), skeleton.Pixels());
  yextest::ExpectStoredMinutiaeValid(skeleton, orientation, target.Minutiae(), "length 5000");
  int points = yextest::RunUnderAllocationFailures(
      [&] {
        return YFExtractStoreMinutiae(120, 100, skeleton.get(), orientation.get(), nullptr, nullptr, target.set,
                                      Y_FALSE, 20, 20, 10, Y_FALSE, Y_FALSE, Y_TRUE, 16, -1);
      },
      [&] {
        EXPECT_EQ(before.Pixels(), skeleton.Pixels());
        EXPECT_EQ(YFSubRecordOfUnchecked(target.set)->minutiae.count, YFSubRecordOfUnchecked(target.set)->neighbors.count);
      });
  EXPECT_GE(points, 2);
  YInt32 directions[3];
  yextest::RunUnderAllocationFailures(
      [&] { return YFExtractTraceBranches(120, 100, skeleton.get(), 27, 40, 20, 10, Y_FALSE, Y_FALSE, directions); },
      [&] { EXPECT_EQ(before.Pixels(), skeleton.Pixels()); });
  EXPECT_EQ(before.Pixels(), skeleton.Pixels());
}

// The branch walk settings of the full and the light pipeline, and the three
// switches.
struct BranchSetting {
  const char* name;
  YInt32 length, minLength;
  YBoolean useDistance, useOldDir, heuristics;
};

std::vector<BranchSetting> BranchSettings() {
  yextest::Ref extractor;
  Y_EXPECT_OK(YfeCreate(extractor.out()));
  const YFExtractor_* e = YFExtractorOfUnchecked(extractor.get());
  const YFExtractParams& p = e->Params;
  const YFExtractLightParams& l = e->LightParams;
  return {
      {"full", p.LineTraceLength, p.BranchMinLength, p.TraceCorrectLength, p.UseOldDirCompute,
       p.UseBranchHeuristics},
      {"light", l.LineTraceLength, l.BranchMinLength, l.TraceCorrectLength, l.UseOldDirCompute,
       l.UseBranchHeuristics},
      {"by distance", p.LineTraceLength, p.BranchMinLength, Y_TRUE, Y_FALSE, Y_TRUE},
      {"old directions, long walks", 60, p.BranchMinLength, Y_FALSE, Y_TRUE, Y_TRUE},
      {"without heuristics", p.LineTraceLength, p.BranchMinLength, Y_FALSE, Y_FALSE, Y_FALSE},
  };
}

TEST(StoreMinutiaeTest, OnRealAndRandomSkeletonsTheBranchWalksTheDirectionAndTheStoredBifurcationsAgree) {
  Y_SKIP_WITHOUT_TEST_DATA();
  std::vector<std::pair<std::string, Rows>> skeletons = yextest::RealAndRandomSkeletons();
  ASSERT_EQ(5u, skeletons.size());
  YInt32 forks = 0, directed = 0, failedBranches = 0;
  for (auto& [name, skeleton] : skeletons) {
    SCOPED_TRACE(name);
    const YInt32 w = skeleton.width(), h = skeleton.height();
    const std::vector<YUInt8> before = skeleton.Pixels();
    Rows orientation(w, h, 0);
    for (const BranchSetting& s : BranchSettings()) {
      SCOPED_TRACE(s.name);
      RecordWithSet target(w, h);
      Y_ASSERT_OK(YFExtractStoreMinutiae(w, h, skeleton.get(), orientation.get(), nullptr, nullptr, target.set,
                                         Y_FALSE, s.length, 20, s.minLength, s.useDistance, s.useOldDir,
                                         s.heuristics, 16, -1));
      std::vector<YInt32> stored(static_cast<size_t>(w) * h, -1);
      for (const YFMinutia& m : target.Minutiae()) {
        if (m.Type == yfmtBifurcation) stored[static_cast<size_t>(m.Y) * w + m.X] = m.Angle;
      }
      for (YInt32 y = 2; y <= h - 3; y++) {
        for (YInt32 x = 2; x <= w - 3; x++) {
          if (YFExtractPixelCrossingNumber(skeleton.get(), y, x) != 3) continue;
          forks++;
          YInt32 branches[3] = {-2, -2, -2};
          Y_ASSERT_OK(YFExtractTraceBranches(w, h, skeleton.get(), y, x, s.length, s.minLength, s.useDistance,
                                             s.useOldDir, branches));
          // A failed branch ends the walks: it and the ones after it are -1.
          for (YInt32 b = 0; b < 3; b++) {
            EXPECT_GE(branches[b], -1);
            EXPECT_LT(branches[b], 256);
            if (b > 0 && branches[b - 1] < 0) {
              EXPECT_EQ(-1, branches[b]) << x << "," << y;
            }
          }
          failedBranches += branches[2] < 0;
          YInt32 direction = -2;
          Y_ASSERT_OK(YFExtractBifurcationDirection(w, h, skeleton.get(), y, x, s.length, s.minLength, s.useDistance,
                                                    s.useOldDir, s.heuristics, &direction));
          EXPECT_EQ(YFExtractBranchesDirection(branches, s.heuristics), direction) << x << "," << y;
          EXPECT_EQ(direction, stored[static_cast<size_t>(y) * w + x]) << x << "," << y;
          directed += direction >= 0;
        }
      }
      ASSERT_EQ(before, skeleton.Pixels()) << "a branch walk left the skeleton changed";
    }
  }
  EXPECT_GT(forks, 100);
  EXPECT_GT(directed, 30);
  EXPECT_GT(failedBranches, 0) << "some forks have a branch too short to walk";
}

TEST(StoreMinutiaeTest, TheBranchWalksAndTheBifurcationDirectionRefuseAMissingOutput) {
  Rows skeleton = Ridges();
  yextest::Whiten(skeleton, 0, 63, 49);
  DrawPolyline(skeleton, {{55, 58}, {64, 49}});
  // The fork's pixel of crossing number 3.
  YInt32 fx = -1, fy = -1;
  for (YInt32 y = 55; y <= 61; y++) {
    for (YInt32 x = 52; x <= 58; x++) {
      if (YFExtractPixelCrossingNumber(skeleton.get(), y, x) == 3) fx = x, fy = y;
    }
  }
  ASSERT_GE(fx, 0);
  YInt32 branches[3] = {-2, -2, -2}, direction = -2;
  Y_ASSERT_OK(YFExtractTraceBranches(120, 100, skeleton.get(), fy, fx, 20, 10, Y_FALSE, Y_FALSE, branches));
  for (YInt32 b : branches) EXPECT_GE(b, 0);
  Y_ASSERT_OK(YFExtractBifurcationDirection(120, 100, skeleton.get(), fy, fx, 20, 10, Y_FALSE, Y_FALSE, Y_TRUE,
                                            &direction));
  EXPECT_EQ(YFExtractBranchesDirection(branches, Y_TRUE), direction);
  EXPECT_LE(YFExtractDirectionDifference(248, direction), 8) << "the fork opens toward the upper right";
  EXPECT_EQ(Y_E_ARGUMENT_NULL,
            YFExtractTraceBranches(120, 100, skeleton.get(), fy, fx, 20, 10, Y_FALSE, Y_FALSE, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"arDirections is NULL", u"arDirections");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YFExtractBifurcationDirection(120, 100, skeleton.get(), fy, fx, 20, 10, Y_FALSE,
                                                             Y_FALSE, Y_TRUE, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pDirection is NULL", u"pDirection");
  // An allocation failure leaves the direction -1 and the skeleton as it was.
  const std::vector<YUInt8> before = skeleton.Pixels();
  yextest::RunUnderAllocationFailures(
      [&] {
        return YFExtractBifurcationDirection(120, 100, skeleton.get(), fy, fx, 20, 10, Y_FALSE, Y_FALSE, Y_TRUE,
                                             &direction);
      },
      [&] {
        EXPECT_EQ(-1, direction);
        EXPECT_EQ(before, skeleton.Pixels());
      });
}

// ---- The filter ------------------------------------------------------------------------

struct FilterCase {
  const char* name;
  std::vector<YFMinutia> minutiae;
  YInt32 maxCount;
  bool light;
  std::vector<YInt32> kept;  // indexes of the minutiae that stay
};

YFMinutia End(YUInt16 x, YUInt16 y, YUInt8 angle, YUInt8 quality = 50) { return {x, y, yfmtEnd, angle, quality, 255, 255}; }
YFMinutia Fork(YUInt16 x, YUInt16 y, YUInt8 angle) { return {x, y, yfmtBifurcation, angle, 50, 255, 255}; }

TEST(FilterMinutiaeTest, RulesAsATable) {
  const FilterCase kCases[] = {
      {"7 in a cluster", {End(40, 40, 0), End(42, 40, 0), End(44, 40, 0), End(46, 40, 0), End(48, 40, 0),
                          End(50, 40, 0), End(52, 40, 0)}, 255, false, {}},
      {"6 in a cluster", {End(40, 40, 0), End(42, 40, 0), End(44, 40, 0), End(46, 40, 0), End(48, 40, 0),
                          End(50, 40, 0)}, 255, false, {0, 1, 2, 3, 4, 5}},
      {"facing endings", {End(40, 40, 0), End(42, 40, 128), End(70, 40, 0)}, 255, false, {2}},
      {"endings the same way", {End(40, 40, 0), End(42, 40, 0)}, 255, false, {0, 1}},
      {"endings the same way, light", {End(40, 40, 0), End(42, 40, 0)}, 255, true, {}},
      {"endings 3 apart, light", {End(40, 40, 0), End(43, 40, 0)}, 255, true, {0, 1}},
      {"facing bifurcations 5 apart", {Fork(40, 40, 10), Fork(45, 40, 138)}, 255, false, {}},
      {"ending and bifurcation 5 apart", {End(40, 40, 10), Fork(45, 40, 138)}, 255, false, {0, 1}},
      {"at the edge distance", {End(10, 40, 0), End(60, 10, 0), End(89, 40, 0), End(60, 69, 0)}, 255, false, {0, 1, 3}},
      {"inside the edge distance", {End(9, 40, 0), End(60, 9, 0)}, 255, false, {}},
      {"beyond the coordinate limit", {End(76, 40, 0), End(50, 40, 0)}, 255, false, {1}},
      {"quality trimming", {End(20, 20, 0, 50), End(40, 20, 0, 20), End(60, 20, 0, 20), End(20, 50, 0, 80),
                            End(40, 50, 0, 20)}, 3, false, {0, 3, 4}},
      {"trimming to nothing", {End(20, 20, 0, 50), End(40, 20, 0, 20)}, 0, false, {}},
  };
  for (const FilterCase& c : kCases) {
    RecordWithSet target(100, 80);
    for (const YFMinutia& m : c.minutiae) target.Add(m.X, m.Y, m.Type, m.Angle, m.Quality);
    Rows orientation(100, 80, 0);
    YResult result = c.light ? YFExtractFilterMinutiaeLight(100, 80, orientation.get(), target.set, 8, 5, 3, 10, 75,
                                                           79, c.maxCount, Y_TRUE)
                             : YFExtractFilterMinutiae(100, 80, orientation.get(), target.set, 15, 5, 3, 6, 21, 10,
                                                       75, 79, c.maxCount, Y_TRUE);
    Y_ASSERT_OK(result) << c.name;
    std::vector<YFMinutia> kept = target.Minutiae();
    ASSERT_EQ(c.kept.size(), kept.size()) << c.name;
    EXPECT_EQ(kept.size(), target.Entries().size()) << c.name;
    for (size_t i = 0; i < kept.size(); i++) {
      EXPECT_EQ(c.minutiae[c.kept[i]].X, kept[i].X) << c.name;
      EXPECT_EQ(c.minutiae[c.kept[i]].Y, kept[i].Y) << c.name;
    }
  }
}

TEST(FilterMinutiaeTest, BadPixelsInTheSquareRemove) {
  RecordWithSet target(100, 80);
  target.Add(30, 30, yfmtEnd, 0);
  target.Add(60, 30, yfmtEnd, 0);
  Rows orientation(100, 80, 0);
  orientation[40][40] |= 0x80;  // at the corner of the first square
  Y_ASSERT_OK(YFExtractFilterMinutiae(100, 80, orientation.get(), target.set, 15, 5, 3, 6, 21, 10, 99, 79, 255,
                                          Y_TRUE));
  ASSERT_EQ(1u, target.Minutiae().size());
  EXPECT_EQ(60, target.Minutiae()[0].X);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YFExtractFilterMinutiae(100, 80, orientation.get(), nullptr, 15, 5, 3, 6, 21, 10, 99,
                                                       79, 255, Y_TRUE));
  // Allocation failures leave the set as it was.
  RecordWithSet many(100, 80);
  for (YUInt16 k = 0; k < 6; k++) many.Add(static_cast<YUInt16>(40 + k), 40, yfmtEnd, 0);
  many.Add(5, 5, yfmtEnd, 0);
  Rows clean(100, 80, 0);
  yextest::RunUnderAllocationFailures(
      [&] {
        return YFExtractFilterMinutiae(100, 80, clean.get(), many.set, 15, 5, 3, 6, 21, 10, 99, 79, 255, Y_TRUE);
      },
      [&] { EXPECT_EQ(7u, many.Minutiae().size()); });
  EXPECT_EQ(6u, many.Minutiae().size());
}

// A bad pixel removes a minutia exactly when it lies in the square of the
// edge distance around it: every column of the square and the one beside it
// on each side (the rows are read eight pixels at a time), on the square's
// first, middle and last rows and the rows beyond.
TEST(FilterMinutiaeTest, ABadPixelCountsExactlyInsideTheSquare) {
  const YInt32 e = 10, mx = 50, my = 40;
  for (YInt32 y = my - e - 1; y <= my + e + 1; y += e) {
    for (YInt32 x = mx - e - 1; x <= mx + e + 1; x++) {
      RecordWithSet target(100, 80);
      target.Add(mx, my, yfmtEnd, 0);
      Rows orientation(100, 80, 0);
      orientation[y][x] |= 0x80;
      Y_ASSERT_OK(YFExtractFilterMinutiae(100, 80, orientation.get(), target.set, 15, 5, 3, 6, 21, e, 99, 79, 255,
                                          Y_TRUE));
      const bool inside = x >= mx - e && x <= mx + e && y >= my - e && y <= my + e;
      EXPECT_EQ(inside ? 0u : 1u, target.Minutiae().size()) << x << "," << y;
    }
  }
}

// The density and pair rules on random sets against their plain statement:
// each minutia counted against every other, each kept minutia compared with
// every other kept one in list order.
TEST(FilterMinutiaeTest, RandomSetsKeepWhatThePlainRulesKeep) {
  std::mt19937 random(85);
  for (YInt32 round = 0; round < 40; round++) {
    const bool light = round % 2 == 1;
    std::vector<YFMinutia> minutiae;
    const YInt32 n = 1 + static_cast<YInt32>(random() % 60);
    for (YInt32 i = 0; i < n; i++) {
      const YUInt16 x = static_cast<YUInt16>(12 + random() % 60), y = static_cast<YUInt16>(12 + random() % 50);
      const YUInt8 angle = static_cast<YUInt8>(random() % 256);
      minutiae.push_back(random() % 2 == 0 ? End(x, y, angle) : Fork(x, y, angle));
    }
    std::vector<bool> removed(n, false);
    const YInt64 distance = light ? 8 : 15, count = 5;
    for (YInt32 i = 0; i < n; i++) {
      YInt32 near = 0;
      for (YInt32 j = 0; j < n; j++) {
        const YInt64 dx = minutiae[i].X - minutiae[j].X, dy = minutiae[i].Y - minutiae[j].Y;
        if (j != i && dx * dx + dy * dy < distance * distance) near++;
      }
      removed[i] = near > count;
    }
    auto pair = [&](const YFMinutia& s, const YFMinutia& q) {
      const YInt64 dx = s.X - q.X, dy = s.Y - q.Y;
      if (light) return std::abs(dx) < 3 && std::abs(dy) < 3;
      const YInt64 d2 = dx * dx + dy * dy;
      if (d2 >= 6 * 6 || !((s.Type == yfmtBifurcation && q.Type == yfmtBifurcation) || d2 < 3 * 3)) return false;
      return std::abs(((s.Angle - q.Angle) & 0xFF) - 128) < 21;
    };
    for (YInt32 s = 0; s < n; s++) {
      if (removed[s]) continue;
      for (YInt32 q = 0; q < n; q++) {
        if (q != s && !removed[q] && pair(minutiae[s], minutiae[q])) removed[s] = removed[q] = true;
      }
    }
    RecordWithSet target(100, 80);
    for (const YFMinutia& m : minutiae) target.Add(m.X, m.Y, m.Type, m.Angle, m.Quality);
    Rows orientation(100, 80, 0);
    Y_ASSERT_OK(light ? YFExtractFilterMinutiaeLight(100, 80, orientation.get(), target.set, 8, 5, 3, 10, 99, 79, 255,
                                                     Y_FALSE)
                      : YFExtractFilterMinutiae(100, 80, orientation.get(), target.set, 15, 5, 3, 6, 21, 10, 99, 79,
                                                255, Y_FALSE));
    std::vector<YFMinutia> expected;
    for (YInt32 i = 0; i < n; i++) {
      if (!removed[i]) expected.push_back(minutiae[i]);
    }
    const std::vector<YFMinutia> kept = target.Minutiae();
    ASSERT_EQ(expected.size(), kept.size()) << "round " << round;
    for (size_t i = 0; i < kept.size(); i++) {
      EXPECT_EQ(expected[i].X, kept[i].X) << "round " << round;
      EXPECT_EQ(expected[i].Y, kept[i].Y) << "round " << round;
    }
  }
}

// The minutia curvature (7-bit orientations of any flag) and quality (the
// window's mean) in sixteen lanes and in scalar terms: windows inside,
// across and wider than random images and an orientation field, sides around
// the sixteen-lane steps, and points outside the image.
TEST(MinutiaAttributesTest, TheMinutiaCurvatureAndQualityOfTheVectorFormAreTheScalarOnes) {
  Y_SKIP_WITHOUT_TEST_DATA();
  yextest::ExpectKernelFormsAgree({0, 1, 2, 5, 7, 8, 10, 15, 16, 40}, [](const Rows& image, YInt32 r,
                                                                          std::vector<YInt32>* pOut) {
    const int w = image.width(), h = image.height();
    yextest::ForEachKernelTestPixel(w, h, [&](int x, int y) {
      pOut->push_back(YFExtractMinutiaCurvature(w, h, image.get(), x, y, r));
      pOut->push_back(YFExtractMinutiaQuality(w, h, image.get(), x, y, r));
    });
    pOut->push_back(YFExtractMinutiaCurvature(w, h, image.get(), -1, 0, r));
    pOut->push_back(YFExtractMinutiaCurvature(w, h, image.get(), w, h - 1, r));
  });
}

// The same in each vector form against the scalar one (the SSE2 form with
// AVX2 turned off), with sides around the 32-lane steps too.
TEST(MinutiaAttributesTest, EachVectorFormOfTheAttributeSumsIsTheScalarOne) {
  Y_SKIP_WITHOUT_TEST_DATA();
  std::optional<std::vector<std::pair<std::string, Rows>>> images = yextest::KernelTestImages();
  ASSERT_TRUE(images.has_value());
  auto collect = [](const Rows& image, YInt32 r) {
    std::vector<YInt32> out;
    const int w = image.width(), h = image.height();
    yextest::ForEachKernelTestPixel(w, h, [&](int x, int y) {
      out.push_back(YFExtractMinutiaCurvature(w, h, image.get(), x, y, r));
      out.push_back(YFExtractMinutiaQuality(w, h, image.get(), x, y, r));
    });
    return out;
  };
  struct Form {
    const char* name;
    bool simdDisabled, avx2Disabled;
  };
  const Form kForms[] = {{"SSE2", false, true}, {"AVX2", false, false}};
  for (const auto& [label, image] : *images) {
    for (YInt32 r : {0, 7, 8, 15, 16, 23, 31, 32, 40}) {
      ycore::SetSimdDisabled(true);
      const std::vector<YInt32> scalar = collect(image, r);
      ycore::SetSimdDisabled(false);
      for (const Form& form : kForms) {
        ycore::SetSimdDisabled(form.simdDisabled);
        ycore::SetAvx2Disabled(form.avx2Disabled);
        const std::vector<YInt32> vector = collect(image, r);
        ycore::SetAvx2Disabled(false);
        ycore::SetSimdDisabled(false);
        EXPECT_EQ(scalar, vector) << label << " r " << r << ", " << form.name;
      }
    }
  }
}

}  // namespace
