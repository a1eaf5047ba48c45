// Ridge counts between neighbouring minutiae: the blocking mask, the walks
// that erase a ridge inside a pair's box, the count of ridges crossed by the
// straight line between two minutiae, and the pass over a set that chooses
// the neighbours and writes each slot's count.  Counting works on a mask
// image; the skeleton is only read.
#include "biometrics/extraction/skeleton_private.h"

#include <algorithm>

namespace {

inline bool StrictlyInside(const YFExtractBox& box, YInt32 x, YInt32 y) noexcept {
  return x > box.x0 && x < box.x1 && y > box.y0 && y < box.y1;
}

inline bool InBox(const YFExtractBox& box, YInt32 x, YInt32 y) noexcept {
  return x >= box.x0 && x <= box.x1 && y >= box.y0 && y <= box.y1;
}

// The (2r + 1)² square around (x, y), clipped to the image.
inline YFExtractBox Square(YInt32 w, YInt32 h, YInt32 x, YInt32 y, YInt32 r) noexcept {
  return {std::max(x - r, 0), std::max(y - r, 0), std::min(x + r, w - 1), std::min(y + r, h - 1)};
}

void CopySquare(YUInt8** mask, YUInt8* const* skeleton, const YFExtractBox& s) noexcept {
  for (YInt32 y = s.y0; y <= s.y1; y++) {
    for (YInt32 x = s.x0; x <= s.x1; x++) mask[y][x] = skeleton[y][x];
  }
}

void FillSquare(YUInt8** mask, const YFExtractBox& s, YUInt8 value) noexcept {
  for (YInt32 y = s.y0; y <= s.y1; y++) {
    for (YInt32 x = s.x0; x <= s.x1; x++) mask[y][x] = value;
  }
}

YResult Record(YFExtractWalkLists* pLists, YInt32 x, YInt32 y) noexcept {
  Y_CHECK(pLists->Reserve());
  pLists->rows()[pLists->count] = y;
  pLists->columns()[pLists->count] = x;
  pLists->count++;
  return Y_OK;
}

// The walks that erase a minutia's own ridges: one from an ending, three
// from a bifurcation.
inline YFExtractRidgeWalks MinutiaWalks(YInt32 x, YInt32 y, YFMinutiaType type) noexcept {
  return {x, y, type == yfmtBifurcation ? 3 : 1, kYFExtractRidgeWalkSteps};
}

// Makes every recorded pixel black again and empties the lists.
void RestoreWalks(YUInt8** mask, YFExtractWalkLists* pLists) noexcept {
  YFExtractRestorePoints(mask, pLists->rows(), pLists->columns(), pLists->count);
  pLists->count = 0;
}

}  // namespace

void YFExtractBuildRidgeCountMask(YInt32 w, YInt32 h, YUInt8* const* skeleton, YUInt8* const* orientation,
                                  YUInt8** mask, YInt32 window) noexcept {
  for (YInt32 y = 0; y < h; y++) std::fill(mask[y], mask[y] + w, static_cast<YUInt8>(255));
  for (YInt32 y = 1; y <= h - 2; y++) {
    for (YInt32 x = 1; x <= w - 2; x++) {
      bool ridge = skeleton[y][x] == 0;
      YInt32 c = ridge ? kYFExtractNeighbourCodes.crossings[YFExtractNeighbourCode(skeleton, y, x)] : -1;
      if ((orientation[y][x] & 0x80) != 0 || c == 1 || c >= 3) {
        FillSquare(mask, Square(w, h, x, y, window), kYFExtractMaskBlocked);
      } else if (ridge && mask[y][x] != kYFExtractMaskBlocked) {
        mask[y][x] = 0;
      }
    }
  }
}

YResult YFExtractEraseRidge(const YFExtractPlane& image, const YFExtractBox& box, const YFExtractRidgeWalks& start,
                            YFExtractWalkLists* pLists) noexcept {
  Y_CHECK_ARG_NULL(pLists);
  YUInt8** const mask = image.rows;
  const YInt32 x = start.x, y = start.y, walks = start.walks, maxSteps = start.maxSteps;
  if (!InBox(box, x, y) || x < 0 || y < 0 || x >= image.w || y >= image.h) return Y_OK;
  for (YInt32 i = 0; i < walks; i++) {
    const YInt32 n = walks - i;
    // The first walk from a bifurcation whitens the point's four orthogonal
    // neighbours after its first step and gives back all but the one it took
    // after its second step (or when it ends before).
    const bool guard = walks == 3 && i == 0;
    YUInt8 saved[4] = {0, 0, 0, 0};
    bool guarded = false;
    YInt32 takenX = -1, takenY = -1;
    auto release = [&]() {
      if (!guarded) return;
      for (YInt32 k = 0; k < 4; k++) {
        YInt32 ox = x + kYFExtractNeighbourOffsets[2 * k][0], oy = y + kYFExtractNeighbourOffsets[2 * k][1];
        if (!(ox == takenX && oy == takenY)) mask[oy][ox] = saved[k];
      }
      guarded = false;
    };
    YInt32 cx = x, cy = y;
    for (YInt32 steps = 0; steps < maxSteps;) {
      if (!StrictlyInside(box, cx, cy)) {
        if (mask[cy][cx] != 0) break;
        mask[cy][cx] = 255;
        Y_CHECK(Record(pLists, cx, cy));
        break;
      }
      mask[cy][cx] = 255;
      Y_CHECK(Record(pLists, cx, cy));
      const YInt32 code = YFExtractNeighbourCode(mask, cy, cx);
      YInt32 c = kYFExtractNeighbourCodes.crossings[code];
      if (!(c == 1 || (c > 1 && c <= n && steps < n))) break;
      const YInt32 k = kYFExtractNeighbourCodes.step[code];
      if (k < 0) break;
      cx += kYFExtractNeighbourOffsets[k][0];
      cy += kYFExtractNeighbourOffsets[k][1];
      steps++;
      if (steps > 2) continue;
      if (steps == 2) {
        release();
      } else if (guard && StrictlyInside(box, x, y)) {
        for (YInt32 k = 0; k < 4; k++) {
          YUInt8& pixel = mask[y + kYFExtractNeighbourOffsets[2 * k][1]][x + kYFExtractNeighbourOffsets[2 * k][0]];
          saved[k] = pixel;
          pixel = 255;
        }
        guarded = true;
        takenX = cx;
        takenY = cy;
      }
    }
    release();
  }
  return Y_OK;
}

template <typename Params>
YResult YFExtractCountRidgesBetween(const YFExtractReadPlane& image, YUInt8** mask, const YFExtractMinutiaPair& pair,
                                    const Params& params, YFExtractWalkLists* pLists, YInt32* pCount) noexcept {
  Y_CHECK_ARG_NULL(pLists);
  Y_CHECK_ARG_NULL(pCount);
  const YInt32 w = image.w, h = image.h;
  YUInt8* const* const skeleton = image.rows;
  const YInt32 x1 = pair.x1, y1 = pair.y1, x2 = pair.x2, y2 = pair.y2;
  const YBoolean pwa = params.RidgeCountsPwa;
  const YInt32 window = params.RidgeCountsWindow;
  YInt32 edge = params.RidgeCountsEdge;
  *pCount = -1;
  if (x1 == x2 && y1 == y2) {
    *pCount = 0;
    return Y_OK;
  }
  // A minutia kept from elsewhere may lie outside this image: no count.
  if (x1 < 0 || x1 >= w || y1 < 0 || y1 >= h || x2 < 0 || x2 >= w || y2 < 0 || y2 >= h) return Y_OK;
  edge = std::max(edge, 0);
  const YFExtractBox box = {std::max(std::min(x1, x2) - edge, 0), std::max(std::min(y1, y2) - edge, 0),
                            std::min(std::max(x1, x2) + edge, w - 1), std::min(std::max(y1, y2) + edge, h - 1)};
  const YFExtractBox square1 = Square(w, h, x1, y1, window), square2 = Square(w, h, x2, y2, window);
  if (!pwa) {
    CopySquare(mask, skeleton, square1);
    CopySquare(mask, skeleton, square2);
  }
  pLists->count = 0;
  YInt32 crossings = 0;
  bool blocked = false;
  const YFExtractPlane plane{w, h, mask};
  YResult result = YFExtractEraseRidge(plane, box, MinutiaWalks(x1, y1, pair.type1), pLists);
  if (Y_SUCCEEDED(result)) result = YFExtractEraseRidge(plane, box, MinutiaWalks(x2, y2, pair.type2), pLists);
  // The line, both ends included: one pixel per step along the larger
  // displacement, the other coordinate interpolated with truncation.
  const YInt32 dx = x2 - x1, dy = y2 - y1;
  const YInt32 steps = std::max(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy);
  for (YInt32 t = 0; t <= steps && Y_SUCCEEDED(result); t++) {
    const YInt32 px = x1 + static_cast<YInt32>(static_cast<YInt64>(t) * dx / steps);
    const YInt32 py = y1 + static_cast<YInt32>(static_cast<YInt64>(t) * dy / steps);
    if (!pwa && mask[py][px] == kYFExtractMaskBlocked) {
      blocked = true;
      break;
    }
    // The pixel itself, then its W, N, E and S neighbours inside the image.
    // Most positions have none of them on a ridge: away from the border
    // that is found by five reads.
    if (px > 0 && px < w - 1 && py > 0 && py < h - 1) {
      const YUInt8* row = mask[py];
      if (row[px] != 0 && row[px - 1] != 0 && mask[py - 1][px] != 0 && row[px + 1] != 0 && mask[py + 1][px] != 0) {
        continue;
      }
    }
    static constexpr YInt32 kProbe[5][2] = {{0, 0}, {-1, 0}, {0, -1}, {1, 0}, {0, 1}};
    for (const auto& probe : kProbe) {
      YInt32 qx = px + probe[0], qy = py + probe[1];
      if (qx < 0 || qx >= w || qy < 0 || qy >= h || mask[qy][qx] != 0) continue;
      result = YFExtractEraseRidge(plane, box, {qx, qy, 2, kYFExtractRidgeWalkSteps}, pLists);
      crossings++;
      break;
    }
  }
  RestoreWalks(mask, pLists);
  if (!pwa) {
    FillSquare(mask, square1, kYFExtractMaskBlocked);
    FillSquare(mask, square2, kYFExtractMaskBlocked);
  }
  Y_CHECK(result);
  *pCount = blocked ? -1 : crossings + 1;
  return Y_OK;
}

template YResult YFExtractCountRidgesBetween(const YFExtractReadPlane&, YUInt8**, const YFExtractMinutiaPair&,
                                             const YFExtractParams&, YFExtractWalkLists*, YInt32*) noexcept;
template YResult YFExtractCountRidgesBetween(const YFExtractReadPlane&, YUInt8**, const YFExtractMinutiaPair&,
                                             const YFExtractLightParams&, YFExtractWalkLists*, YInt32*) noexcept;

template <typename Params>
YResult YFExtractComputeRidgeCounts(const YFExtractReadPlane& image, YUInt8* const* orientation, YUInt8** mask,
                                    const YFExtractRecordSet& target, YBoolean keepNeighbors,
                                    const Params& params) noexcept {
  const YInt32 w = image.w, h = image.h;
  YUInt8* const* const skeleton = image.rows;
  const HYFRecord hRecord = target.hRecord;
  const HYFSubRecord hSubRecord = target.hSubRecord;
  const YBoolean pwa = params.RidgeCountsPwa;
  const YInt32 window = params.RidgeCountsWindow;
  Y_CHECK_ARG_NULL(hRecord);
  Y_CHECK_ARG_NULL(hSubRecord);
  YFSubRecord_* pSet = YFSubRecordOf(hSubRecord);
  if (!pSet->decoded) Y_CHECK(YFSubRecordUpdate(hSubRecord));
  const YInt32 n = pSet->minutiae.count;
  // One entry per minutia: the neighbour table follows the minutia list.
  if (pSet->neighbors.count != n) {
    const YInt32 old = pSet->neighbors.count;
    Y_CHECK(YListSetCount(&pSet->neighbors, n));
    for (YInt32 i = old; i < n; i++) YFNeighborEntryMakeEmpty(&YFSubRecordEntries(pSet)[i]);
  }
  // The pair table, one count per neighbour slot.
  void* p = nullptr;
  Y_CHECK(YMemoryAllocateArray(sizeof(YInt32) * kYFMaxNeighborCount, std::max(n, 1), &p));
  YInt32* table = static_cast<YInt32*>(p);
  std::fill(table, table + static_cast<YSizeType>(std::max(n, 1)) * kYFMaxNeighborCount, -1);
  YFExtractWalkLists lists;
  YResult result = lists.Reserve();
  if (Y_SUCCEEDED(result) && !keepNeighbors) {
    for (YInt32 i = 0; i < n; i++) YFNeighborEntryMakeEmpty(&YFSubRecordEntries(pSet)[i]);
    result = YFSubRecordBuildNeighbors(hSubRecord, YFRecordOf(hRecord)->ridgeCountsType);
  }
  if (Y_FAILED(result)) {
    YMemoryFree(table);
    return result;
  }
  if (pwa) {
    YFExtractCopyRows(mask, skeleton, w, h);
  } else {
    YFExtractBuildRidgeCountMask(w, h, skeleton, orientation, mask, window);
  }
  const YFMinutia* m = YFSubRecordMinutiae(pSet);
  YFNeighborEntry* entries = YFSubRecordEntries(pSet);
  auto slotCount = [&](YInt32 i) { return std::clamp(entries[i].count, 0, kYFMaxNeighborCount); };
  auto neighbourOf = [&](YInt32 i, YInt32 s) {
    YInt32 word = entries[i].slots[s].Index;
    if (word == -1) return -1;
    YInt32 u = YFNeighborIndexOf(word);
    return u < n ? u : -1;
  };
  for (YInt32 i = 0; i < n && Y_SUCCEEDED(result); i++) {
    for (YInt32 s = 0; s < slotCount(i) && Y_SUCCEEDED(result); s++) {
      YInt32 u = neighbourOf(i, s);
      if (u < 0) continue;
      result = YFExtractCountRidgesBetween(image, mask, {m[i].X, m[i].Y, m[i].Type, m[u].X, m[u].Y, m[u].Type},
                                           params, &lists, &table[static_cast<YSizeType>(i) * kYFMaxNeighborCount + s]);
    }
  }
  if (Y_FAILED(result)) {
    YMemoryFree(table);
    return result;
  }
  for (YInt32 i = 0; i < n; i++) {
    for (YInt32 s = 0; s < slotCount(i); s++) {
      YInt32 u = neighbourOf(i, s);
      YInt32 value = -1;
      if (u >= 0) {
        value = table[static_cast<YSizeType>(i) * kYFMaxNeighborCount + s];
        for (YInt32 t = 0; value == -1 && t < slotCount(u); t++) {
          if (neighbourOf(u, t) == i) value = table[static_cast<YSizeType>(u) * kYFMaxNeighborCount + t];
        }
      }
      entries[i].slots[s].RidgeCount = static_cast<YUInt8>(value < 0 ? 255 : std::min(value, 254));
    }
  }
  YMemoryFree(table);
  return Y_OK;
}

template YResult YFExtractComputeRidgeCounts(const YFExtractReadPlane&, YUInt8* const*, YUInt8**,
                                             const YFExtractRecordSet&, YBoolean, const YFExtractParams&) noexcept;
template YResult YFExtractComputeRidgeCounts(const YFExtractReadPlane&, YUInt8* const*, YUInt8**,
                                             const YFExtractRecordSet&, YBoolean, const YFExtractLightParams&) noexcept;

YResult YFExtractComputeRidgeCounts(YInt32 w, YInt32 h, YUInt8* const* skeleton, YUInt8* const* orientation,
                                    YUInt8** mask, HYFRecord hRecord, HYFSubRecord hSubRecord,
                                    YBoolean keepNeighbors, YBoolean pwa, YInt32 window, YInt32 edge) noexcept {
  YFExtractParams p{};
  p.RidgeCountsPwa = pwa;
  p.RidgeCountsWindow = window;
  p.RidgeCountsEdge = edge;
  return YFExtractComputeRidgeCounts(YFExtractReadPlane{w, h, skeleton}, orientation, mask, {hRecord, hSubRecord},
                                     keepNeighbors, p);
}

YResult YFExtractEraseRidge(YUInt8** mask, YInt32 maxX, YInt32 maxY, const YFExtractBox& box, YInt32 x, YInt32 y,
                            YInt32 walks, YFExtractWalkLists* pLists, YInt32 maxSteps) noexcept {
  Y_CHECK_ARG_NULL(pLists);
  if (x < 0 || y < 0 || x > maxX || y > maxY) return Y_OK;
  // The mask as a view of maxX + 1 by maxY + 1 pixels (the point, checked
  // above, lies inside it even where those sizes do not fit).
  const YFExtractPlane plane{std::min(maxX, 0x7FFFFFFE) + 1, std::min(maxY, 0x7FFFFFFE) + 1, mask};
  return YFExtractEraseRidge(plane, box, {x, y, walks, maxSteps}, pLists);
}

YResult YFExtractEraseMinutiaRidges(YUInt8** mask, YInt32 maxX, YInt32 maxY, const YFExtractBox& box, YInt32 x,
                                    YInt32 y, YFMinutiaType type, YFExtractWalkLists* pLists) noexcept {
  return YFExtractEraseRidge(mask, maxX, maxY, box, x, y, type == yfmtBifurcation ? 3 : 1, pLists,
                             kYFExtractRidgeWalkSteps);
}

YResult YFExtractCountRidgesBetween(YInt32 w, YInt32 h, YUInt8* const* skeleton, YUInt8** mask, YInt32 x1, YInt32 y1,
                                    YFMinutiaType type1, YInt32 x2, YInt32 y2, YFMinutiaType type2, YBoolean pwa,
                                    YInt32 window, YInt32 edge, YFExtractWalkLists* pLists, YInt32* pCount) noexcept {
  YFExtractParams p{};
  p.RidgeCountsPwa = pwa;
  p.RidgeCountsWindow = window;
  p.RidgeCountsEdge = edge;
  return YFExtractCountRidgesBetween(YFExtractReadPlane{w, h, skeleton}, mask, {x1, y1, type1, x2, y2, type2}, p,
                                     pLists, pCount);
}
