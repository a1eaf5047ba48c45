// Eye elimination on drawn skeletons: a small loop loses its longer half, a
// short link between narrow forks is cut while a longer one stays, the
// junction analysis and shapes, what the pass never touches (endings, lines,
// the margin, bad areas), the one-pixel repair through its own list, and
// walks longer than a branch record, and the branch walk's forms against
// each other.
#include "biometrics/extraction/tests/skeleton_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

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

// The junction analysis as its steps read, each walk searching every point
// of the walks before it; the walked pixels stay white.
YFExtractJunction AnalyseDirectly(const Rows& image, YInt32 x, YInt32 y, YInt32 T) {
  const YInt32 w = image.width(), h = image.height();
  YFExtractJunction r{};
  r.x = x;
  r.y = y;
  for (YInt32 k = 0; k < 3; k++) {
    r.branches[k].status = r.branches[k].direction = -1;
    r.differences[k] = -1;
  }
  T = std::clamp(T, 0, kYFExtractBranchPointCount);
  if (x < 2 || x > w - 3 || y < 2 || y > h - 3) return r;
  for (YInt32 j = 0; j < 3; j++) {
    YFExtractBranch& b = r.branches[j];
    b.count = 0;
    b.status = 1;
    b.direction = -1;
    const bool n = image[y - 1][x] == 0, e = image[y][x + 1] == 0, s = image[y + 1][x] == 0, wst = image[y][x - 1] == 0;
    const bool adjacentPair = (n && e) || (e && s) || (s && wst) || (wst && n);
    std::vector<std::pair<yextest::Point, YUInt8>> across;
    YInt32 cx = x, cy = y;
    bool none = false;
    for (YInt32 step = 0;; step++) {
      if (step >= T) break;
      if (cx < 2 || cx > w - 3 || cy < 2 || cy > h - 3) {
        b.status = -1;
        break;
      }
      YUInt8 neighbours[9];
      const YInt32 c = YFExtractCrossingNumber(image.get(), cy, cx, neighbours);
      if (step == 0 && c == 0) {
        none = true;
        break;
      }
      b.x[b.count] = cx;
      b.y[b.count] = cy;
      b.count++;
      bool earlier = false;
      for (YInt32 k = 0; k < j; k++) {
        for (YInt32 i = 2; i < r.branches[k].count; i++) {
          earlier = earlier || (r.branches[k].x[i] == cx && r.branches[k].y[i] == cy);
        }
      }
      if (earlier) {
        image[cy][cx] = 255;
        b.status = 2;
        break;
      }
      if (step >= 2 && c != 1) {
        b.status = c == 0 ? 0 : c == 2 ? 2 : -1;
        break;
      }
      image[cy][cx] = 255;
      for (YInt32 k : kYFExtractTraceOrder) {
        if (neighbours[k] == 0) {
          cx += kYFExtractNeighbourOffsets[k][0];
          cy += kYFExtractNeighbourOffsets[k][1];
          break;
        }
      }
      if (step == 0 && adjacentPair && (cx == x) != (cy == y)) {
        for (YInt32 side : {-1, 1}) {
          const yextest::Point q = cx == x ? yextest::Point{x + side, y} : yextest::Point{x, y + side};
          across.emplace_back(q, image[q.second][q.first]);
          image[q.second][q.first] = 255;
        }
      } else if (step == 1) {
        for (const auto& [q, value] : across) image[q.second][q.first] = value;
        across.clear();
      }
    }
    for (const auto& [q, value] : across) image[q.second][q.first] = value;
    if (none) break;
    r.branchCount++;
  }
  if (r.branchCount == 3) {
    for (YFExtractBranch& b : r.branches) {
      const YInt32 last = b.count - 1;
      b.direction = last < 0 ? YFExtractDirection(0, 0, Y_FALSE)
                             : YFExtractDirection(b.x[last] - x, b.y[last] - y, Y_FALSE);
    }
    r.differences[0] = YFExtractDirectionDifference(r.branches[0].direction, r.branches[1].direction);
    r.differences[1] = YFExtractDirectionDifference(r.branches[1].direction, r.branches[2].direction);
    r.differences[2] = YFExtractDirectionDifference(r.branches[0].direction, r.branches[2].direction);
  }
  return r;
}

TEST(EyesTest, OnRealAndRandomSkeletonsTheAnalysisOfEveryJunctionIsTheDirectOne) {
  // Every junction of the extractor's own skeletons and of thinned noise
  // (loops and junctions next to junctions), at three walk lengths: the
  // same branches, points, ends and directions, the same pixels left white.
  YInt32 junctions = 0, loops = 0;
  for (const auto& [name, skeleton] : yextest::RealAndRandomSkeletons()) {
    const YInt32 w = skeleton.width(), h = skeleton.height();
    for (YInt32 T : {30, 12, 3}) {
      for (YInt32 y = 2; y <= h - 3; y++) {
        for (YInt32 x = 2; x <= w - 3; x++) {
          if (YFExtractPixelCrossingNumber(skeleton.get(), y, x) != 3) continue;
          Rows walked = skeleton.Copy(), direct = skeleton.Copy();
          YFExtractJunction j;
          YFExtractAnalyseJunction(w, h, walked.get(), x, y, &j, Y_FALSE, T, Y_FALSE);
          const YFExtractJunction d = AnalyseDirectly(direct, x, y, T);
          ASSERT_EQ(d.branchCount, j.branchCount) << name << " at " << x << "," << y << ", T " << T;
          for (YInt32 k = 0; k < d.branchCount; k++) {
            const YFExtractBranch &a = j.branches[k], &b = d.branches[k];
            ASSERT_EQ(b.count, a.count) << name << " at " << x << "," << y << ", branch " << k;
            EXPECT_EQ(b.status, a.status) << name << " at " << x << "," << y << ", branch " << k;
            EXPECT_EQ(b.direction, a.direction) << name << " at " << x << "," << y << ", branch " << k;
            for (YInt32 i = 0; i < b.count; i++) {
              EXPECT_TRUE(a.x[i] == b.x[i] && a.y[i] == b.y[i]) << name << " at " << x << "," << y << ", point " << i;
            }
            loops += b.status == 2;
          }
          for (YInt32 k = 0; k < 3; k++) EXPECT_EQ(d.differences[k], j.differences[k]) << name;
          ASSERT_EQ(direct.Pixels(), walked.Pixels()) << name << " at " << x << "," << y << ", T " << T;
          junctions++;
        }
      }
    }
  }
  EXPECT_GT(junctions, 1000);
  EXPECT_GT(loops, 100);
}

TEST(EyesTest, OnRealAndRandomSkeletonsThePassIsAPixelLoopOfRepairs) {
  // The pass against a loop that tests every pixel in the pass's area as it
  // reaches it and repairs each junction outside the bad areas: the same
  // skeleton, where repairs change pixels next to those still to come.  Bad
  // areas in bands of the image, and none.
  const EyeParams p;
  YInt32 changed = 0;
  for (const auto& [name, skeleton] : yextest::RealAndRandomSkeletons()) {
    const YInt32 w = skeleton.width(), h = skeleton.height();
    for (bool bands : {false, true}) {
      Rows orientation = Rows::Generate(w, h, [&](YInt32 x, YInt32 y) {
        return static_cast<YUInt8>(bands && (x / 16 + y / 24) % 3 == 0 ? 0x80 | (x % 128) : x % 128);
      });
      Rows pass = skeleton.Copy(), direct = skeleton.Copy();
      Eliminate(pass, orientation, p);
      for (YInt32 y = 21; y <= h - 22; y++) {
        for (YInt32 x = 21; x <= w - 22; x++) {
          if ((orientation[y][x] & 0x80) != 0 || YFExtractPixelCrossingNumber(direct.get(), y, x) != 3) continue;
          YFExtractRepairJunction(w, h, direct.get(), x, y, p.T, Y_FALSE, p.dir1, p.dir2, p.dir3, p.dir4, p.dir5,
                                  p.length1, p.length2, p.length3, p.lengthT, p.dirDiff);
        }
      }
      ASSERT_EQ(direct.Pixels(), pass.Pixels()) << name << (bands ? ", bands" : "");
      changed += direct.Pixels() != skeleton.Pixels() ? 1 : 0;
    }
  }
  EXPECT_GT(changed, 2);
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

TEST(EyesTest, BranchRunFormsAgreeOnRandomImagesFromEveryPixel) {
  // Images of random black pixels at several densities, each row its own
  // allocation of the image's width: from every black pixel two inside the
  // image, with a random allowance and earlier walks' ends on the walk's
  // way, before it or nowhere, the run along a plain line gives in the SSE2
  // form (where the processor has it) the scalar form's end, status, points
  // and image; the first steps see every neighbour code.
  void (*sse2)(YFExtractBranchRun*) noexcept = nullptr;
  if constexpr (kYFExtractSse2Built) sse2 = YFExtractWalkBranchRunSse2;
  if (sse2 == nullptr || !ycore::UseSse2()) GTEST_SKIP() << "no SSE2 form here";
  constexpr YInt32 kW = 37, kH = 29;
  YUInt64 seed = 0x9E3779B97F4A7C15ULL;
  auto next = [&seed]() {
    seed ^= seed << 13;
    seed ^= seed >> 7;
    seed ^= seed << 17;
    return seed;
  };
  std::vector<bool> seen(256, false);
  YInt32 statuses[4] = {};  // -1, 0, 1, 2
  for (YInt32 density = 10; density <= 90; density += 5) {
    Rows image = Rows::Generate(kW, kH, [&](YInt32, YInt32) {
      return static_cast<YInt32>(next() % 100) < density ? 0 : 255;
    });
    for (YInt32 y = 2; y <= kH - 3; y++) {
      for (YInt32 x = 2; x <= kW - 3; x++) {
        if (image[y][x] != 0) continue;
        const YInt32 steps = static_cast<YInt32>(next() % 33);
        const YInt32 count = static_cast<YInt32>(next() % 3);
        // The ends: none, the start itself, or a pixel near it.
        YInt32 endX[2] = {-1, -1}, endY[2] = {-1, -1};
        for (YInt32 k = 0; k < 2; k++) {
          const YInt32 kind = static_cast<YInt32>(next() % 4);
          if (kind == 1) endX[k] = x, endY[k] = y;
          if (kind >= 2) {
            endX[k] = std::clamp(x + static_cast<YInt32>(next() % 7) - 3, 0, kW - 1);
            endY[k] = std::clamp(y + static_cast<YInt32>(next() % 7) - 3, 0, kH - 1);
          }
        }
        Rows images[2] = {image.Copy(), image.Copy()};
        std::vector<YInt32> xs[2], ys[2];
        YFExtractBranchRun runs[2];
        for (YInt32 f = 0; f < 2; f++) {
          xs[f].assign(count + steps, -7);
          ys[f].assign(count + steps, -7);
          runs[f] = {images[f].get(), kW, kH, x, y, steps, count, xs[f].data(), ys[f].data(),
                     {endX[0], endX[1]}, {endY[0], endY[1]}, 9, false};
          (f == 0 ? YFExtractWalkBranchRunScalar : sse2)(&runs[f]);
        }
        const std::string at = "from " + std::to_string(x) + "," + std::to_string(y) + ", density " +
                               std::to_string(density);
        ASSERT_EQ(runs[0].count, runs[1].count) << at;
        EXPECT_LE(runs[0].count, count + steps) << at;
        EXPECT_EQ(runs[0].x, runs[1].x) << at;
        EXPECT_EQ(runs[0].y, runs[1].y) << at;
        EXPECT_EQ(runs[0].status, runs[1].status) << at;
        EXPECT_EQ(runs[0].leftBlack, runs[1].leftBlack) << at;
        EXPECT_EQ(xs[0], xs[1]) << at;
        EXPECT_EQ(ys[0], ys[1]) << at;
        EXPECT_EQ(images[0].Pixels(), images[1].Pixels()) << at;
        ASSERT_TRUE(runs[0].status >= -1 && runs[0].status <= 2) << at;
        statuses[runs[0].status + 1]++;
        seen[YFExtractNeighbourCode(image.get(), y, x)] = true;
      }
    }
  }
  EXPECT_EQ(std::vector<bool>(256, true), seen);
  for (YInt32 status = -1; status <= 2; status++) EXPECT_GT(statuses[status + 1], 0) << "status " << status;
}

}  // namespace
