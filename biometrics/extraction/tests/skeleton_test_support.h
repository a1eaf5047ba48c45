// What the skeleton stages' tests share: skeletons drawn as polylines on a
// white image, parallel ridge patterns, thinned noise, the extractor's own
// skeletons of real images beside random ones, a record with its main set,
// and the invariants every stored minutia must meet.
#pragma once

#include "biometrics/extraction/tests/extraction_test_support.h"
#include "biometrics/extraction/tests/fingerprint_images.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace yextest {

using Point = std::pair<YInt32, YInt32>;  // (x, y)

// Draws the polyline through the points (x, y) in black.
inline void DrawPolyline(const Rows& image, std::initializer_list<Point> points) {
  const Point* previous = nullptr;
  for (const Point& p : points) {
    if (previous != nullptr) YFExtractDrawSegment(previous->first, previous->second, p.first, p.second, image.get());
    previous = &p;
  }
  if (points.size() == 1) image[points.begin()->second][points.begin()->first] = 0;
}

// A white image with horizontal one-pixel ridges every period rows from
// row first, each running across the whole width.
inline Rows ParallelRidges(YInt32 w, YInt32 h, YInt32 first, YInt32 period) {
  Rows image(w, h, 255);
  for (YInt32 y = first; y < h; y += period) DrawPolyline(image, {{0, y}, {w - 1, y}});
  return image;
}

// A skeleton of random shapes: noise with about half its pixels black,
// thinned to one-pixel lines full of junctions and short spurs.
inline Rows ThinnedNoise(YInt32 w, YInt32 h, YUInt32 seed) {
  Rows image = Rows::Generate(w, h, [&](YInt32, YInt32) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % 100 < 45 ? 0 : 255;
  });
  Y_EXPECT_OK(YFExtractThin(w, h, image.get(), 1000));
  return image;
}

// Skeletons to hold two ways of walking them to each other: the extractor's
// own of two synthetic images and a real one, and thinned noise.
inline std::vector<std::pair<std::string, Rows>> RealAndRandomSkeletons() {
  std::vector<std::pair<std::string, Rows>> skeletons;
  for (const std::string& path : {SyntheticImagePaths()[0], SyntheticImagePaths()[43], PairImagePaths()[0]}) {
    std::optional<Rows> skeleton = ReturnedSkeleton(path);
    if (skeleton) skeletons.emplace_back(path, std::move(*skeleton));
  }
  skeletons.emplace_back("thinned noise, 120 x 90", ThinnedNoise(120, 90, 7));
  skeletons.emplace_back("thinned noise, 61 x 203", ThinnedNoise(61, 203, 2026));
  return skeletons;
}

inline void Whiten(const Rows& image, YInt32 x0, YInt32 x1, YInt32 y) {
  for (YInt32 x = x0; x <= x1; x++) image[y][x] = 255;
}

// The minutiae and neighbour entries of a set, read and appended directly.
struct SetView {
  HYFSubRecord set = nullptr;
  SetView() = default;
  explicit SetView(HYFSubRecord hSet) : set(hSet) {}
  std::vector<YFMinutia> Minutiae() const {
    YFSubRecord_* pSet = YFSubRecordOfUnchecked(set);
    const YFMinutia* m = YFSubRecordMinutiae(pSet);
    return std::vector<YFMinutia>(m, m + pSet->minutiae.count);
  }
  std::vector<YFNeighborEntry> Entries() const {
    YFSubRecord_* pSet = YFSubRecordOfUnchecked(set);
    const YFNeighborEntry* e = YFSubRecordEntries(pSet);
    return std::vector<YFNeighborEntry>(e, e + pSet->neighbors.count);
  }
  // Appends a minutia with an empty neighbour entry.
  void Add(YUInt16 x, YUInt16 y, YFMinutiaType type, YUInt8 angle, YUInt8 quality = 0) const {
    YFSubRecord_* pSet = YFSubRecordOfUnchecked(set);
    YFMinutia m = {x, y, type, angle, quality, 255, 255};
    Y_ASSERT_OK(YListAdd(&pSet->minutiae, nullptr, &m, sizeof m));
    YFNeighborEntry empty;
    YFNeighborEntryMakeEmpty(&empty);
    Y_ASSERT_OK(YListAdd(&pSet->neighbors, nullptr, &empty, sizeof empty));
  }
};

// A finger record of w x h at 500 ppi with its ridge-counts type and
// minutia format, and its main set.
struct RecordWithSet : SetView {
  Ref record;
  RecordWithSet(YInt32 w, YInt32 h, YFRidgeCountsType type = yfrctNone, YFMinutiaFormat format = yfmfNone) {
    Y_EXPECT_OK(YFRecordCreate(Y_FALSE, static_cast<YUInt16>(w), static_cast<YUInt16>(h), 500, 500, 0,
                                   record.out()));
    Y_EXPECT_OK(YFRecordSetRidgeCountsType(record.get(), type));
    Y_EXPECT_OK(YFRecordSetMinutiaFormat(record.get(), format));
    Y_EXPECT_OK(YFRecordGetSubRecordRaw(record.get(), kYFSubRecordMain, &set));
  }
};

// Every stored minutia sits on a black skeleton pixel of crossing number 1
// (End) or 3 (Bifurcation), inside 2..w-3 x 2..h-3, outside bad areas.
inline void ExpectStoredMinutiaeValid(const Rows& skeleton, const Rows& orientation,
                                      const std::vector<YFMinutia>& minutiae, const char* name) {
  const YInt32 w = skeleton.width(), h = skeleton.height();
  for (const YFMinutia& m : minutiae) {
    ASSERT_TRUE(m.X >= 2 && m.X <= w - 3 && m.Y >= 2 && m.Y <= h - 3) << name << " at " << m.X << "," << m.Y;
    EXPECT_EQ(0, skeleton[m.Y][m.X]) << name << " at " << m.X << "," << m.Y;
    EXPECT_EQ(0, orientation[m.Y][m.X] & 0x80) << name << " at " << m.X << "," << m.Y;
    YInt32 c = YFExtractPixelCrossingNumber(skeleton.get(), m.Y, m.X);
    EXPECT_EQ(m.Type == yfmtEnd ? 1 : 3, c) << name << " at " << m.X << "," << m.Y;
    EXPECT_TRUE(m.Type == yfmtEnd || m.Type == yfmtBifurcation) << name;
  }
}

// The full pipeline's parameter defaults, read from a new extractor.
inline YFExtractParams DefaultParams() {
  Ref extractor;
  Y_EXPECT_OK(YfeCreate(extractor.out()));
  return YFExtractorOfUnchecked(extractor.get())->Params;
}

// Gap bridging and eye elimination with the parameters p.
inline YResult RepairSkeleton(const Rows& skeleton, const Rows& orientation, const YFExtractParams& p) {
  const YFExtractPlane<YUInt8> plane{skeleton.width(), skeleton.height(), skeleton.get()};
  Y_CHECK(YFExtractBridgeGaps(plane, orientation.get(), p));
  YFExtractEliminateEyes(plane, orientation.get(), p);
  return Y_OK;
}

// The skeleton half of the minutia stage on one set: gap bridging, eye
// elimination, storing (without curvatures), the filter (when filter) and
// the ridge counts (when the record has a ridge-counts type).  maxCount
// bounds the filter.
inline YResult RunSkeletonStages(const Rows& skeleton, const Rows& orientation, const Rows* quality, const Rows& mask,
                                 const RecordWithSet& target, const YFExtractParams& p, bool filter,
                                 YInt32 maxCount = 255) {
  const YInt32 w = skeleton.width(), h = skeleton.height();
  Y_CHECK(RepairSkeleton(skeleton, orientation, p));
  const YFExtractMinutiaSources sources{orientation.get(), quality == nullptr ? nullptr : quality->get(), nullptr};
  Y_CHECK(
      YFExtractStoreMinutiae(YFExtractPlane<YUInt8>{w, h, skeleton.get()}, sources, target.set, Y_FALSE, Y_FALSE, p));
  if (filter) {
    Y_CHECK(YFExtractFilterMinutiae(YFExtractProcessingWindow{w, h, w - 1, h - 1}, orientation.get(), target.set,
                                    maxCount, p));
  }
  YFRidgeCountsType type = YFRecordOfUnchecked(target.record.get())->ridgeCountsType;
  if (type == yfrctNone) return Y_OK;
  return YFExtractComputeRidgeCounts(YFExtractPlane<const YUInt8>{w, h, skeleton.get()}, orientation.get(), mask.get(),
                                     {target.record.get(), target.set}, Y_FALSE, p);
}

// What ridge counting must leave: every Index -1 or another minutia's index,
// every RidgeCount at most 254 or 255.
inline void ExpectNeighborsValid(const SetView& target, const char* name) {
  std::vector<YFNeighborEntry> entries = target.Entries();
  const YInt32 n = static_cast<YInt32>(target.Minutiae().size());
  ASSERT_EQ(static_cast<size_t>(n), entries.size()) << name;
  for (YInt32 i = 0; i < n; i++) {
    for (const YFMinutiaNeighbor& slot : entries[i].slots) {
      if (slot.Index == -1) {
        EXPECT_EQ(255, slot.RidgeCount) << name;
        continue;
      }
      YInt32 u = YFNeighborIndexOf(slot.Index);
      EXPECT_TRUE(u >= 0 && u < n && u != i) << name << ": minutia " << i << " names " << u;
    }
  }
}

}  // namespace yextest
