// Ridge counts: two endings with N ridges between them count N + 1 with and
// without the blocking mask, a bad area or another ending near the line
// blocks the count, a ridge along the line is counted once, the mask, the
// squares at the border, what counting leaves, the one-pair count and the
// ridge-erasing walks through their own lists, and allocation failures.
#include "biometrics/extraction/tests/skeleton_test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace {

using yextest::DrawPolyline;
using yextest::RecordWithSet;
using yextest::Rows;

// Ridges every 9 rows from row 10 across a 120 x 130 image; an ending at
// (50, 37) whose ridge runs left and one at (50, 37 + 9 (between + 1)) whose
// ridge runs right.
Rows EndingsAcross(YInt32 between) {
  Rows image = yextest::ParallelRidges(120, 130, 10, 9);
  const YInt32 y2 = 37 + 9 * (between + 1);
  yextest::Whiten(image, 51, 119, 37);
  yextest::Whiten(image, 0, 49, y2);
  return image;
}

TEST(RidgeCountsTest, EndingsAcrossNRidgesCountNPlusOne) {
  for (YBoolean pwa : {Y_TRUE, Y_FALSE}) {
    for (YInt32 between = 0; between <= 4; between++) {
      Rows skeleton = EndingsAcross(between), orientation(120, 130, 0), mask(120, 130, 0);
      Rows before = skeleton.Copy();
      RecordWithSet target(120, 130, yfrctEightNeighbors);
      target.Add(50, 37, yfmtEnd, 128);
      target.Add(50, static_cast<YUInt16>(37 + 9 * (between + 1)), yfmtEnd, 0);
      Y_ASSERT_OK(YFExtractComputeRidgeCounts(120, 130, skeleton.get(), orientation.get(), mask.get(),
                                                  target.record.get(), target.set, Y_FALSE, pwa, 4, 10));
      EXPECT_EQ(before.Pixels(), skeleton.Pixels());
      yextest::ExpectNeighborsValid(target, "endings");
      std::vector<YFNeighborEntry> entries = target.Entries();
      for (YInt32 i = 0; i < 2; i++) {
        YInt32 counted = 0;
        for (const YFMinutiaNeighbor& slot : entries[i].slots) {
          if (slot.Index == -1) continue;
          EXPECT_EQ(1 - i, YFNeighborIndexOf(slot.Index));
          EXPECT_EQ(between + 1, slot.RidgeCount) << "pwa " << pwa << ", " << between << " between";
          counted++;
        }
        EXPECT_EQ(1, counted);
      }
    }
  }
}

// The counts from minutia 0 to minutia 1 and back, after counting.
std::pair<YInt32, YInt32> CountsOf(const RecordWithSet& target) {
  std::vector<YFNeighborEntry> entries = target.Entries();
  YInt32 counts[2] = {-1, -1};
  for (YInt32 i = 0; i < 2; i++) {
    for (const YFMinutiaNeighbor& slot : entries[i].slots) {
      if (slot.Index != -1 && YFNeighborIndexOf(slot.Index) == 1 - i) counts[i] = slot.RidgeCount;
    }
  }
  return {counts[0], counts[1]};
}

TEST(RidgeCountsTest, BlockedLinesGiveNoCount) {
  struct Case {
    const char* name;
    bool badPixel, thirdEnding;
    YBoolean pwa;
    YInt32 count;
  };
  const Case kCases[] = {
      {"mask off", true, true, Y_TRUE, 3},
      {"a bad pixel near the line", true, false, Y_FALSE, 255},
      {"another ending near the line", false, true, Y_FALSE, 255},
      {"nothing near", false, false, Y_FALSE, 3},
  };
  for (const Case& c : kCases) {
    Rows skeleton = EndingsAcross(2), orientation(120, 130, 0), mask(120, 130, 0);
    if (c.badPixel) orientation[60][53] |= 0x80;
    if (c.thirdEnding) yextest::Whiten(skeleton, 53, 119, 55);
    RecordWithSet target(120, 130, yfrctFourNeighbors);
    target.Add(50, 37, yfmtEnd, 128);
    target.Add(50, 64, yfmtEnd, 0);
    Y_ASSERT_OK(YFExtractComputeRidgeCounts(120, 130, skeleton.get(), orientation.get(), mask.get(),
                                                target.record.get(), target.set, Y_FALSE, c.pwa, 4, 10));
    auto counts = CountsOf(target);
    EXPECT_EQ(c.count, counts.first) << c.name;
    EXPECT_EQ(c.count, counts.second) << c.name;
  }
}

TEST(RidgeCountsTest, ARidgeAlongTheLineCountsOnce) {
  Rows skeleton(100, 100, 255), orientation(100, 100, 0), mask(100, 100, 0);
  DrawPolyline(skeleton, {{30, 10}, {30, 40}});
  DrawPolyline(skeleton, {{70, 40}, {70, 90}});
  DrawPolyline(skeleton, {{40, 41}, {60, 41}});
  RecordWithSet target(100, 100, yfrctEightNeighbors);
  target.Add(30, 40, yfmtEnd, 192);
  target.Add(70, 40, yfmtEnd, 64);
  Y_ASSERT_OK(YFExtractComputeRidgeCounts(100, 100, skeleton.get(), orientation.get(), mask.get(),
                                              target.record.get(), target.set, Y_FALSE, Y_TRUE, 4, 10));
  EXPECT_EQ(std::make_pair(2, 2), CountsOf(target));
}

TEST(RidgeCountsTest, MaskBlocksEndingsJunctionsAndBadAreas) {
  Rows skeleton(40, 30, 255), orientation(40, 30, 0), mask(40, 30, 7);
  DrawPolyline(skeleton, {{5, 10}, {35, 10}});
  DrawPolyline(skeleton, {{20, 10}, {20, 25}});
  orientation[1][1] |= 0x80;
  YFExtractBuildRidgeCountMask(40, 30, skeleton.get(), orientation.get(), mask.get(), 2);
  EXPECT_EQ(kYFExtractMaskBlocked, mask[10][5]) << "an ending";
  EXPECT_EQ(kYFExtractMaskBlocked, mask[12][7]);
  EXPECT_EQ(0, mask[10][8]) << "a plain ridge pixel";
  EXPECT_EQ(kYFExtractMaskBlocked, mask[8][22]) << "around the junction";
  EXPECT_EQ(kYFExtractMaskBlocked, mask[3][3]) << "around the bad pixel";
  EXPECT_EQ(kYFExtractMaskBlocked, mask[0][0]) << "a square clipped at the border";
  EXPECT_EQ(255, mask[20][5]);
  EXPECT_EQ(0, mask[20][20]);
}

TEST(RidgeCountsTest, MinutiaeAtTheBorderAndOutsideStaySafe) {
  // With the filter off minutiae may lie 2 pixels from the border, and kept
  // lists may hold minutiae beyond the image.
  Rows skeleton = yextest::ParallelRidges(40, 40, 2, 9), orientation(40, 40, 0), mask(40, 40, 0);
  Rows before = skeleton.Copy();
  for (YBoolean pwa : {Y_FALSE, Y_TRUE}) {
    RecordWithSet target(40, 40, yfrctEightNeighbors);
    target.Add(2, 2, yfmtEnd, 0);
    target.Add(37, 2, yfmtBifurcation, 128);
    target.Add(2, 37, yfmtBifurcation, 64);
    target.Add(39, 39, yfmtEnd, 32);
    target.Add(60, 20, yfmtEnd, 32);
    Y_ASSERT_OK(YFExtractComputeRidgeCounts(40, 40, skeleton.get(), orientation.get(), mask.get(),
                                                target.record.get(), target.set, Y_FALSE, pwa, 4, 10));
    EXPECT_EQ(before.Pixels(), skeleton.Pixels());
    yextest::ExpectNeighborsValid(target, "border");
    std::vector<YFNeighborEntry> entries = target.Entries();
    for (const YFMinutiaNeighbor& slot : entries[4].slots) EXPECT_EQ(255, slot.RidgeCount);
  }
}

TEST(RidgeCountsTest, CountRidgesBetweenCountsOnePairAndLeavesTheMaskAsItWas) {
  struct Case {
    YBoolean pwa;
    YInt32 between;
  };
  const Case kCases[] = {{Y_TRUE, 0}, {Y_TRUE, 3}, {Y_FALSE, 0}, {Y_FALSE, 2}};
  for (const Case& c : kCases) {
    Rows skeleton = EndingsAcross(c.between), orientation(120, 130, 0), mask(120, 130, 0);
    if (c.pwa) {
      YFExtractCopyRows(mask.get(), skeleton.get(), 120, 130);
    } else {
      YFExtractBuildRidgeCountMask(120, 130, skeleton.get(), orientation.get(), mask.get(), 4);
    }
    Rows maskBefore = mask.Copy();
    const YInt32 y2 = 37 + 9 * (c.between + 1);
    YFExtractWalkLists lists;
    YInt32 count = -2;
    Y_ASSERT_OK(YFExtractCountRidgesBetween(120, 130, skeleton.get(), mask.get(), 50, 37, yfmtEnd, 50, y2, yfmtEnd,
                                            c.pwa, 4, 10, &lists, &count));
    EXPECT_EQ(c.between + 1, count) << "pwa " << c.pwa << ", " << c.between << " between";
    EXPECT_EQ(maskBefore.Pixels(), mask.Pixels()) << "pwa " << c.pwa << ", " << c.between << " between";
    // One position: 0; a minutia outside the image: -1.
    Y_ASSERT_OK(YFExtractCountRidgesBetween(120, 130, skeleton.get(), mask.get(), 50, 37, yfmtEnd, 50, 37, yfmtEnd,
                                            c.pwa, 4, 10, &lists, &count));
    EXPECT_EQ(0, count);
    Y_ASSERT_OK(YFExtractCountRidgesBetween(120, 130, skeleton.get(), mask.get(), 50, 37, yfmtEnd, 50, 130, yfmtEnd,
                                            c.pwa, 4, 10, &lists, &count));
    EXPECT_EQ(-1, count);
  }
  Rows skeleton = EndingsAcross(0), mask = skeleton.Copy();
  YInt32 count = 0;
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YFExtractCountRidgesBetween(120, 130, skeleton.get(), mask.get(), 50, 37, yfmtEnd, 50,
                                                           46, yfmtEnd, Y_TRUE, 4, 10, nullptr, &count));
}

TEST(RidgeCountsTest, EraseRidgeWalksTheRidgeInsideTheBoxUpToItsStepLimit) {
  // A line along row 10 from x = 5 to 34 in a valley mask; one walk from its
  // left end whitens and records the pixels it takes.
  struct Case {
    const char* name;
    YFExtractBox box;
    YInt32 x, maxSteps;
    YInt32 lastWhite;  // the line's pixels 5 .. lastWhite turn white
  };
  const Case kCases[] = {
      {"the whole line", {0, 0, 39, 19}, 5, 510, 34},
      {"five steps", {0, 0, 39, 19}, 5, 5, 9},
      {"a box ending on the line: its border pixel too", {0, 0, 20, 19}, 5, 510, 20},
      {"a start outside the box", {10, 0, 39, 19}, 5, 510, 4},
  };
  for (const Case& c : kCases) {
    Rows mask(40, 20, 255);
    DrawPolyline(mask, {{5, 10}, {34, 10}});
    YFExtractWalkLists lists;
    Y_ASSERT_OK(YFExtractEraseRidge(mask.get(), 39, 19, c.box, c.x, 10, 1, &lists, c.maxSteps));
    for (YInt32 x = 5; x <= 34; x++) EXPECT_EQ(x <= c.lastWhite ? 255 : 0, mask[10][x]) << c.name << " at " << x;
    ASSERT_EQ(c.lastWhite - 4, lists.count) << c.name;
    for (YInt32 i = 0; i < lists.count; i++) {
      EXPECT_EQ(10, lists.rows()[i]) << c.name;
      EXPECT_EQ(5 + i, lists.columns()[i]) << c.name;
    }
  }
  Rows mask(40, 20, 255);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YFExtractEraseRidge(mask.get(), 39, 19, {0, 0, 39, 19}, 5, 10, 1, nullptr, 510));
}

TEST(RidgeCountsTest, EraseMinutiaRidgesTakesOneWalkFromAnEndingAndThreeFromABifurcation) {
  // A Y: a junction at (20, 10) with a branch to the left and two to the
  // right, in a valley mask.
  auto Y = [] {
    Rows mask(40, 21, 255);
    DrawPolyline(mask, {{5, 10}, {20, 10}});
    DrawPolyline(mask, {{20, 10}, {28, 2}});
    DrawPolyline(mask, {{20, 10}, {28, 18}});
    return mask;
  };
  auto black = [](const Rows& mask) {
    YInt32 n = 0;
    for (YInt32 y = 0; y < mask.height(); y++) {
      for (YInt32 x = 0; x < mask.width(); x++) n += mask[y][x] == 0 ? 1 : 0;
    }
    return n;
  };
  const YFExtractBox box = {0, 0, 39, 20};
  // From the junction: a bifurcation's three walks take every branch, an
  // ending's one walk stops at the junction itself.
  Rows bifurcation = Y();
  const YInt32 pixels = black(bifurcation);
  YFExtractWalkLists lists;
  Y_ASSERT_OK(YFExtractEraseMinutiaRidges(bifurcation.get(), 39, 20, box, 20, 10, yfmtBifurcation, &lists));
  EXPECT_EQ(0, black(bifurcation));
  EXPECT_EQ(pixels + 2, lists.count) << "the junction is taken by all three walks";
  Rows ending = Y();
  lists.count = 0;
  Y_ASSERT_OK(YFExtractEraseMinutiaRidges(ending.get(), 39, 20, box, 20, 10, yfmtEnd, &lists));
  EXPECT_EQ(pixels - 1, black(ending));
  EXPECT_EQ(1, lists.count);
  // From the left branch's end: the ending's walk takes that branch up to
  // and with the junction.
  Rows branch = Y();
  lists.count = 0;
  Y_ASSERT_OK(YFExtractEraseMinutiaRidges(branch.get(), 39, 20, box, 5, 10, yfmtEnd, &lists));
  EXPECT_EQ(16, lists.count);
  for (YInt32 x = 5; x <= 20; x++) EXPECT_EQ(255, branch[10][x]) << x;
  EXPECT_EQ(pixels - 16, black(branch));
}

// Candidate minutiae of a skeleton: every step-th ridge pixel of crossing
// number 1 (an ending) or 3 (a bifurcation) inside 2..w-3 x 2..h-3, at most
// limit of them.
std::vector<YFMinutia> MinutiaeOf(const Rows& skeleton, YInt32 step, YInt32 limit) {
  std::vector<YFMinutia> minutiae;
  YInt32 seen = 0;
  for (YInt32 y = 2; y < skeleton.height() - 2; y++) {
    for (YInt32 x = 2; x < skeleton.width() - 2; x++) {
      if (skeleton[y][x] != 0) continue;
      const YInt32 c = YFExtractPixelCrossingNumber(skeleton.get(), y, x);
      if (c != 1 && c != 3) continue;
      if (seen++ % step != 0 || static_cast<YInt32>(minutiae.size()) == limit) continue;
      minutiae.push_back({static_cast<YUInt16>(x), static_cast<YUInt16>(y), c == 1 ? yfmtEnd : yfmtBifurcation,
                          static_cast<YUInt8>(seen * 37), 0, 255, 255});
    }
  }
  return minutiae;
}

TEST(RidgeCountsTest, ASetsCountsAreThoseOfItsPairsCountedOneByOne) {
  // The set's pass takes each minutia's own walks once for all its pairs
  // where it can, and walks a mask whose rows lie in one block from the
  // pixels' addresses; counting the same pairs one by one, in the same
  // order on one mask of separate rows, must give every slot the same
  // count.  Real and random skeletons with dense minutiae (endings and
  // bifurcations on one ridge, walks that meet), the margins of both passes
  // and narrow ones, and sets with a minutia off the ridges or at the
  // border.
  struct Case {
    const char* name;
    YInt32 step, limit, window, edge;
    bool offRidge, atBorder;
  };
  const Case kCases[] = {
      {"every candidate, full pass", 1, 90, 4, 10, false, false},
      {"every third candidate, full pass", 3, 90, 4, 10, false, false},
      {"light pass", 2, 90, 2, 5, false, false},
      {"margin 2", 1, 60, 4, 2, false, false},
      {"margin 1", 1, 60, 4, 1, false, false},
      {"a minutia off the ridges", 2, 60, 4, 10, true, false},
      {"a minutia at the border", 2, 60, 4, 10, false, true},
  };
  std::vector<std::pair<std::string, Rows>> skeletons = yextest::RealAndRandomSkeletons();
  // Small noise skeletons where, with a narrow margin, a bifurcation's walk
  // leaves a pair's box and comes back into it.
  for (const auto& [w, h, seed] : {std::tuple{50, 50, 10u}, std::tuple{42, 61, 113u}, std::tuple{55, 48, 122u}}) {
    skeletons.emplace_back("thinned noise, seed " + std::to_string(seed), yextest::ThinnedNoise(w, h, seed));
  }
  for (const auto& [source, skeleton] : skeletons) {
    const YInt32 w = skeleton.width(), h = skeleton.height();
    Rows orientation(w, h, 0);
    for (const Case& c : kCases) {
      const std::string name = source + ", " + c.name;
      std::vector<YFMinutia> minutiae = MinutiaeOf(skeleton, c.step, c.limit);
      if (c.offRidge) {
        for (YInt32 y = h / 2, x = 2; x < w - 2; x++) {
          if (skeleton[y][x] != 0) {
            minutiae.push_back({static_cast<YUInt16>(x), static_cast<YUInt16>(y), yfmtBifurcation, 0, 0, 255, 255});
            break;
          }
        }
      }
      if (c.atBorder) minutiae.push_back({1, static_cast<YUInt16>(h / 2), yfmtEnd, 64, 0, 255, 255});
      ASSERT_GE(minutiae.size(), 8u) << name;
      for (const bool oneBlock : {false, true}) {
        const std::string where = name + (oneBlock ? ", mask rows in one block" : ", mask rows apart");
        RecordWithSet target(w, h, yfrctEightNeighbors);
        for (const YFMinutia& m : minutiae) target.Add(m.X, m.Y, m.Type, m.Angle);
        Rows rowsApart(w, h, 0);
        YFExtractWorkImage block;
        Y_ASSERT_OK(block.AllocateZeroed(w, h));
        YUInt8** const mask = oneBlock ? block.get() : rowsApart.get();
        Y_ASSERT_OK(YFExtractComputeRidgeCounts(w, h, skeleton.get(), orientation.get(), mask, target.record.get(),
                                                target.set, Y_FALSE, Y_TRUE, c.window, c.edge));
        // The pairs one by one: the slots the pass chose, in its order.
        const std::vector<YFNeighborEntry> entries = target.Entries();
        const YInt32 n = static_cast<YInt32>(minutiae.size());
        Rows single = skeleton.Copy();
        YFExtractWalkLists lists;
        std::vector<std::vector<YInt32>> counts(n, std::vector<YInt32>(kYFMaxNeighborCount, -1));
        auto neighbourOf = [&](YInt32 i, YInt32 s) {
          const YInt32 word = entries[i].slots[s].Index;
          return word == -1 ? -1 : YFNeighborIndexOf(word);
        };
        for (YInt32 i = 0; i < n; i++) {
          for (YInt32 s = 0; s < entries[i].count; s++) {
            const YInt32 u = neighbourOf(i, s);
            if (u < 0) continue;
            Y_ASSERT_OK(YFExtractCountRidgesBetween(w, h, skeleton.get(), single.get(), minutiae[i].X,
                                                    minutiae[i].Y, minutiae[i].Type, minutiae[u].X, minutiae[u].Y,
                                                    minutiae[u].Type, Y_TRUE, c.window, c.edge, &lists,
                                                    &counts[i][s]));
          }
        }
        for (YInt32 y = 0; y < h; y++) {
          ASSERT_TRUE(std::equal(single[y], single[y] + w, mask[y])) << where << ", row " << y;
        }
        YInt32 compared = 0;
        for (YInt32 i = 0; i < n; i++) {
          for (YInt32 s = 0; s < entries[i].count; s++) {
            const YInt32 u = neighbourOf(i, s);
            YInt32 value = u < 0 ? -1 : counts[i][s];
            for (YInt32 t = 0; u >= 0 && value == -1 && t < entries[u].count; t++) {
              if (neighbourOf(u, t) == i) value = counts[u][t];
            }
            const YInt32 expected = value < 0 ? 255 : std::min(value, 254);
            ASSERT_EQ(expected, entries[i].slots[s].RidgeCount) << where << ": minutia " << i << ", slot " << s;
            compared++;
          }
        }
        EXPECT_GT(compared, 4 * n) << where;
      }
    }
  }
}

TEST(RidgeCountsTest, ArgumentsAndAllocationFailures) {
  Rows skeleton = EndingsAcross(2), orientation(120, 130, 0), mask(120, 130, 0);
  Rows before = skeleton.Copy();
  RecordWithSet target(120, 130, yfrctEightNeighbors);
  target.Add(50, 37, yfmtEnd, 128);
  target.Add(50, 64, yfmtEnd, 0);
  target.Add(80, 46, yfmtBifurcation, 0);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YFExtractComputeRidgeCounts(120, 130, skeleton.get(), orientation.get(), mask.get(),
                                                           nullptr, target.set, Y_FALSE, Y_TRUE, 4, 10));
  EXPECT_EQ(std::u16string(u"hRecord is NULL"), std::u16string(ycore::ErrorPeekLast().message));
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YFExtractComputeRidgeCounts(120, 130, skeleton.get(), orientation.get(), mask.get(),
                                                           target.record.get(), nullptr, Y_FALSE, Y_TRUE, 4, 10));
  EXPECT_EQ(std::u16string(u"hSubRecord is NULL"), std::u16string(ycore::ErrorPeekLast().message));
  int points = yextest::RunUnderAllocationFailures(
      [&] {
        return YFExtractComputeRidgeCounts(120, 130, skeleton.get(), orientation.get(), mask.get(),
                                           target.record.get(), target.set, Y_FALSE, Y_FALSE, 4, 10);
      },
      [&] { EXPECT_EQ(before.Pixels(), skeleton.Pixels()); });
  EXPECT_GT(points, 1);
  EXPECT_EQ(std::make_pair(3, 3), CountsOf(target));
  // Without the blocking mask: where the own walks cannot be kept for the
  // whole set the pairs take them, with the same counts.
  points = yextest::RunUnderAllocationFailures(
      [&] {
        return YFExtractComputeRidgeCounts(120, 130, skeleton.get(), orientation.get(), mask.get(),
                                           target.record.get(), target.set, Y_FALSE, Y_TRUE, 4, 10);
      },
      [&] { EXPECT_EQ(before.Pixels(), skeleton.Pixels()); });
  EXPECT_GT(points, 1);
  EXPECT_EQ(std::make_pair(3, 3), CountsOf(target));
}

}  // namespace
