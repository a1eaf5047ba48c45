// Eye elimination on drawn skeletons: a small loop loses its longer half, a
// short link between narrow forks is cut while a longer one stays, the
// junction analysis and shapes, what the pass never touches (endings, lines,
// the margin, bad areas), the one-pixel repair through its own list, and
// walks longer than a branch record.
#include "biometrics/extraction/tests/skeleton_test_support.h"

#include <gtest/gtest.h>

namespace {

using yextest::DrawPolyline;
using yextest::Rows;

// The full pipeline's defaults.
struct EyeParams {
  YInt32 T = 30, dir1 = 117, dir2 = 100, dir3 = 75, dir4 = 53, dir5 = 32;
  YInt32 length1 = 10, length2 = 15, length3 = 5, lengthT = 3, dirDiff = 43;
};

void Eliminate(const Rows& skeleton, const Rows& orientation, const EyeParams& p = {}) {
  YFExtractEliminateEyes(skeleton.width(), skeleton.height(), skeleton.get(), orientation.get(), p.T, Y_FALSE, p.dir1,
                         p.dir2, p.dir3, p.dir4, p.dir5, p.length1, p.length2, p.length3, p.lengthT, p.dirDiff);
}

// Two junctions at (30, 40) and (44, 40) joined by a long upper half and a
// shorter lower half, each with a stem.
Rows SmallLoop() {
  Rows image(80, 80, 255);
  DrawPolyline(image, {{20, 40}, {30, 40}});
  DrawPolyline(image, {{30, 40}, {34, 34}, {40, 34}, {44, 40}});
  DrawPolyline(image, {{30, 40}, {32, 42}, {42, 42}, {44, 40}});
  DrawPolyline(image, {{44, 40}, {58, 40}});
  return image;
}

// Two forks opening away from each other, their junctions joined by a
// horizontal link of linkPoints points starting at x0.
Rows ForksWithLink(YInt32 w, YInt32 x0, YInt32 linkPoints) {
  Rows image(w, 80, 255);
  const YInt32 x1 = x0 + linkPoints - 1;
  DrawPolyline(image, {{x0, 40}, {x1, 40}});
  DrawPolyline(image, {{x0, 40}, {x0 - 20, 30}});
  DrawPolyline(image, {{x0, 40}, {x0 - 20, 50}});
  DrawPolyline(image, {{x1, 40}, {x1 + 20, 30}});
  DrawPolyline(image, {{x1, 40}, {x1 + 20, 50}});
  return image;
}

TEST(EyesTest, SmallLoopLosesItsLongerHalf) {
  Rows skeleton = SmallLoop(), orientation(80, 80, 0);
  Eliminate(skeleton, orientation);
  EXPECT_EQ(255, skeleton[34][37]) << "the upper half goes";
  EXPECT_EQ(0, skeleton[42][37]) << "the lower half stays";
  EXPECT_EQ(0, skeleton[40][30]);
  EXPECT_EQ(0, skeleton[40][44]);
  EXPECT_EQ(2, YFExtractPixelCrossingNumber(skeleton.get(), 40, 30));
  EXPECT_EQ(2, YFExtractPixelCrossingNumber(skeleton.get(), 40, 44));
}

TEST(EyesTest, ShortLinksBetweenNarrowForksAreCut) {
  struct Case {
    const char* name;
    YInt32 linkPoints;
    bool cut;
  };
  const Case kCases[] = {{"4 points", 4, true}, {"5 points", 5, true}, {"6 points", 6, false}};
  for (const Case& c : kCases) {
    Rows skeleton = ForksWithLink(80, 35, c.linkPoints), orientation(80, 80, 0);
    Rows before = skeleton.Copy();
    Eliminate(skeleton, orientation);
    const YInt32 x1 = 35 + c.linkPoints - 1;
    EXPECT_EQ(0, skeleton[40][35]) << c.name << ": the end pixels stay";
    EXPECT_EQ(0, skeleton[40][x1]) << c.name;
    YInt32 removed = 0;
    for (YInt32 x = 36; x < x1; x++) removed += skeleton[40][x] == 255 ? 1 : 0;
    EXPECT_EQ(c.cut ? c.linkPoints - 2 : 0, removed) << c.name;
    // Nothing but the link's inner pixels changes.
    for (YInt32 y = 0; y < 80; y++) {
      for (YInt32 x = 0; x < 80; x++) {
        if (y == 40 && x > 35 && x < x1) continue;
        ASSERT_EQ(before[y][x], skeleton[y][x]) << c.name << " at " << x << "," << y;
      }
    }
  }
}

TEST(EyesTest, AnalysisFindsTheBranchesAndRestores) {
  Rows skeleton = ForksWithLink(80, 35, 4);
  Rows before = skeleton.Copy();
  YFExtractJunction j;
  YFExtractAnalyseJunction(80, 80, skeleton.get(), 35, 40, &j, Y_TRUE, 30, Y_FALSE);
  EXPECT_EQ(before.Pixels(), skeleton.Pixels());
  ASSERT_EQ(3, j.branchCount);
  EXPECT_EQ(4, j.branches[0].count) << "the link comes first (E before the diagonals)";
  EXPECT_EQ(2, j.branches[0].status);
  EXPECT_EQ(0, j.branches[1].status) << "the fork ends within 30 points";
  EXPECT_EQ(38, j.branches[0].x[3]);
  EXPECT_EQ(0, j.branches[0].direction);
  EXPECT_NEAR(38, YFExtractDirectionDifference(j.branches[1].direction, j.branches[2].direction), 2);
  EXPECT_EQ(-1, YFExtractJunctionShape(&j, 117, 100, 75, 53, 32));
  // Without restore the walked pixels stay white, the far junction black.
  YFExtractAnalyseJunction(80, 80, skeleton.get(), 35, 40, &j, Y_FALSE, 30, Y_FALSE);
  EXPECT_EQ(255, skeleton[40][36]);
  EXPECT_EQ(0, skeleton[40][38]);
}

TEST(EyesTest, ShapesFollowTheDifferences) {
  struct Case {
    YInt32 d01, d12, d02, shape;
  };
  const Case kCases[] = {
      {120, 60, 60, 1},   // a Y with the stem opposite both arms
      {120, 53, 60, 2},   // an arm on the limit: not a star, but Y-shaped
      {110, 40, 90, 2},   // Y-shaped
      {110, 32, 90, -1},  // an arm on the lower limit
      {100, 50, 50, -1},  // the largest not above Dir2
      {60, 120, 60, 1},   // the largest second
  };
  for (const Case& c : kCases) {
    YFExtractJunction j = {};
    j.branchCount = 3;
    j.differences[0] = c.d01;
    j.differences[1] = c.d12;
    j.differences[2] = c.d02;
    EXPECT_EQ(c.shape, YFExtractJunctionShape(&j, 117, 100, 75, 53, 32)) << c.d01 << " " << c.d12 << " " << c.d02;
  }
}

TEST(EyesTest, LeavesEndingsLinesTheMarginAndBadAreas) {
  // Endings and plain lines only.
  Rows lines = yextest::ParallelRidges(80, 80, 5, 9);
  yextest::Whiten(lines, 30, 45, 32);
  Rows before = lines.Copy();
  Rows orientation(80, 80, 0);
  Eliminate(lines, orientation);
  EXPECT_EQ(before.Pixels(), lines.Pixels());
  // The cuttable link within 21 pixels of the border, or in a bad area.
  Rows nearBorder = ForksWithLink(44, 20, 4);
  Rows nearBefore = nearBorder.Copy();
  Rows orientation44(44, 80, 0);
  Eliminate(nearBorder, orientation44);
  EXPECT_EQ(nearBefore.Pixels(), nearBorder.Pixels());
  Rows bad = ForksWithLink(80, 35, 4);
  Rows badBefore = bad.Copy();
  orientation[40][35] |= 0x80;
  orientation[40][38] |= 0x80;
  Eliminate(bad, orientation);
  EXPECT_EQ(badBefore.Pixels(), bad.Pixels());
}

TEST(EyesTest, RepairJunctionRepairsTheOnePixelItIsGivenWhereverThePassWouldNot) {
  // The cuttable link 20 pixels from the border, which the pass leaves: the
  // one-pixel repair cuts it from its junction, and only from a junction.
  const EyeParams p;
  struct Case {
    const char* name;
    YInt32 x, y;
    bool cut;
  };
  const Case kCases[] = {{"the junction", 20, 40, true},
                         {"a pixel of the link", 21, 40, false},
                         {"a fork's ending", 0, 30, false},
                         {"the background", 10, 60, false}};
  for (const Case& c : kCases) {
    Rows skeleton = ForksWithLink(44, 20, 4);
    Rows before = skeleton.Copy();
    YFExtractRepairJunction(44, 80, skeleton.get(), c.x, c.y, p.T, Y_FALSE, p.dir1, p.dir2, p.dir3, p.dir4, p.dir5,
                            p.length1, p.length2, p.length3, p.lengthT, p.dirDiff);
    Rows expected = before.Copy();
    if (c.cut) {
      expected[40][21] = 255;
      expected[40][22] = 255;
    }
    EXPECT_EQ(expected.Pixels(), skeleton.Pixels()) << c.name;
  }
}

TEST(EyesTest, WalksAreCutAtTheBranchRecord) {
  EyeParams p;
  p.T = 60;
  Rows skeleton = SmallLoop(), orientation(80, 80, 0);
  Eliminate(skeleton, orientation, p);
  Rows reference = SmallLoop();
  Eliminate(reference, orientation);
  EXPECT_EQ(reference.Pixels(), skeleton.Pixels());
  YFExtractJunction j;
  Rows line(80, 80, 255);
  DrawPolyline(line, {{40, 5}, {40, 75}});
  DrawPolyline(line, {{40, 40}, {75, 40}});
  YFExtractAnalyseJunction(80, 80, line.get(), 40, 40, &j, Y_TRUE, 60, Y_FALSE);
  ASSERT_EQ(3, j.branchCount);
  for (const YFExtractBranch& b : j.branches) {
    EXPECT_EQ(30, b.count);
    EXPECT_EQ(1, b.status);
  }
}

}  // namespace
