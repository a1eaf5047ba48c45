// Singular points: candidate blocks from the Poincaré index of the block
// orientations on two rings, their grouping into clusters of one kind, the
// placing of each cluster's point where the pixel orientation field bends
// most, the direction of a core, and the proximity tests the bad-area mask
// uses.  Rays are walked and their angles taken as on the skeleton.
#include "biometrics/extraction/orientation_private.h"
#include "biometrics/extraction/singular_points_private.h"
#include "biometrics/extraction/skeleton_private.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "core/kit/simd.h"


namespace {



// A block of n elements from the memory services, freed at scope end.
template <typename T>
class Buffer {
 public:
  YResult Allocate(YInt32 n) noexcept {
    void* p = nullptr;
    Y_CHECK(YMemoryAllocateZeroedArray(sizeof(T), n, &p));
    *block_.out() = p;
    return Y_OK;
  }
  T& operator[](YInt32 i) noexcept { return block_.as<T>()[i]; }

 private:
  ycore::Block block_;
};

// The singular points' kernels, one row of the table below a form: the
// bending at a pixel and over a run of pixels of one row (NULL: the scalar
// loops), and the core's direction (the definition's walk per circle
// point, or one walk per octant's eight points).
struct SingularKernels {
  YInt32 (*curvatureAt)(YUInt8* const* orientation, YInt32 w, YInt32 centre, const YInt64 window[4]) noexcept;
  YInt32 (*curvatureRun)(const YFExtractCurvatureRun& run, YInt32 x) noexcept;
  YInt32 (*coreDirection)(YInt32 w, YInt32 h, YUInt8* const* orientation, YInt32 x, YInt32 y, YInt32 R) noexcept;
};
// The table's row the chooser gives (the table follows the kernels).
const SingularKernels& ChooseSingularKernels() noexcept;

// The grouping's inputs: the orientation image of blocks of s pixels, its
// windows, the bounds of the points it places and the kernels' row.
struct GroupingPass {
  YInt32 s;
  YInt32 w, h;
  YUInt8* const* orientation;
  YInt32 curvatureWindow, directionRadius;
  YInt32 maxX, maxY;
  const SingularKernels* kernels;
};

// The bending of the field at (x, y) (see YFExtractOrientationCurvature),
// through the table's row k.
YInt32 OrientationCurvature(const YFExtractPlane<const YUInt8>& orientation, YInt32 x, YInt32 y, YInt32 r,
                            const SingularKernels& k) noexcept {
  YInt32 centre = orientation.Row(y)[x];
  YInt32 sum = 0;
  YInt64 y0 = std::max<YInt64>(static_cast<YInt64>(y) - r, 0),
         y1 = std::min<YInt64>(static_cast<YInt64>(y) + r, orientation.h - 1);
  YInt64 x0 = std::max<YInt64>(static_cast<YInt64>(x) - r, 0),
         x1 = std::min<YInt64>(static_cast<YInt64>(x) + r, orientation.w - 1);
  if (k.curvatureAt != nullptr) {
    const YInt64 window[4] = {x0, x1, y0, y1};
    return k.curvatureAt(orientation.rows, orientation.w, centre, window);
  }
  for (YInt64 j = y0; j <= y1; j++) {
    const YUInt8* row = orientation.Row(static_cast<YInt32>(j));
    for (YInt64 i = x0; i <= x1; i++) sum += YFExtractFold(row[i], centre);
  }
  return sum;
}

// The bending's inputs: the field, the window's radius and the kernels'
// row.
struct Bending {
  YFExtractPlane<const YUInt8> orientation;
  YInt32 r;
  const SingularKernels& k;
};

// The bending at the pixels x0 .. x1 of row y into out[0 .. x1 - x0]: in
// the vector forms the row kernel takes the pixels whose windows lie inside
// the row's columns, sixteen or eight a step; the others a pixel at a time.
void CurvatureRow(const Bending& b, YInt32 y, YInt32 x0, YInt32 x1, YInt32* out) noexcept {
  const YFExtractPlane<const YUInt8>& orientation = b.orientation;
  const YInt32 r = b.r;
  const SingularKernels& k = b.k;
  YInt32 x = x0;
  if (k.curvatureRun != nullptr && r >= 0) {
    for (; x <= x1 && x < r; x++) out[x - x0] = OrientationCurvature(orientation, x, y, r, k);
    const YInt32 y0 = std::max(y - r, 0), y1 = std::min(y + r, orientation.h - 1);
    x = k.curvatureRun({orientation.rows, orientation.w, y, y0, y1, r, x0, x1, out}, x);
  }
  for (; x <= x1; x++) out[x - x0] = OrientationCurvature(orientation, x, y, r, k);
}

// The strongest bending met so far and its pixel.
struct StrongestPixel {
  YInt32 value, x, y;
};

// The pixel of strongest bending (the first of the largest, rows then
// columns, above pBest's) over the pixels of box.
void StrongestBending(const Bending& b, const YFExtractBox& box, StrongestPixel* pBest) noexcept {
  constexpr YInt32 kChunk = 64;
  YInt32 values[kChunk];
  for (YInt32 y = box.y0; y <= box.y1; y++) {
    for (YInt32 xa = box.x0; xa <= box.x1; xa += kChunk) {
      const YInt32 xb = std::min(box.x1, xa + kChunk - 1);
      CurvatureRow(b, y, xa, xb, values);
      for (YInt32 x = xa; x <= xb; x++) {
        if (values[x - xa] > pBest->value) *pBest = {values[x - xa], x, y};
      }
    }
  }
}

YResult GroupSingularPoints(const GroupingPass& pass, const YList* pCandidates, HYFRecord hRecord) noexcept {
  const YInt32 s = pass.s, w = pass.w, h = pass.h;
  YUInt8* const* orientation = pass.orientation;
  const YInt32 curvatureWindow = pass.curvatureWindow, directionRadius = pass.directionRadius;
  const YInt32 maxX = pass.maxX, maxY = pass.maxY;
  const YFExtractPlane<const YUInt8> field{w, h, orientation};
  const SingularKernels& kernels = *pass.kernels;
  YFRecord_* pRecord = YFRecordOfUnchecked(hRecord);
  Y_CHECK(YListClear(&pRecord->cores));
  Y_CHECK(YListClear(&pRecord->deltas));
  Y_CHECK(YListClear(&pRecord->doubleCores));
  const YInt32 count = pCandidates->count;
  if (count == 0) return Y_OK;
  const YFExtractPoint* candidates = static_cast<const YFExtractPoint*>(pCandidates->items);
  Buffer<YUInt8> assigned;
  Y_CHECK(assigned.Allocate(count));
  YFExtractOwnedList cluster;
  Y_CHECK(YFExtractCreatePointList(cluster.out()));
  YInt32 left = count;
  while (left > 0) {
    Y_CHECK(YListClear(cluster.get()));
    for (bool added = true; added;) {
      added = false;
      for (YInt32 i = 0; i < count; i++) {
        if (assigned[i]) continue;
        YBoolean near = cluster.get()->count == 0 ? Y_TRUE : Y_FALSE;
        if (!near) Y_CHECK(YFExtractIsNearPoint(cluster.get(), candidates[i].x, candidates[i].y, 2, &near));
        if (!near) continue;
        Y_CHECK(YListAdd(cluster.get(), nullptr, &candidates[i], sizeof candidates[i]));
        assigned[i] = 1;
        left--;
        added = true;
      }
    }
    const YFExtractPoint* members = static_cast<const YFExtractPoint*>(cluster.get()->items);
    const YInt32 memberCount = cluster.get()->count;
    YInt32 kind = members[0].kind;
    bool same = kind != 0;
    for (YInt32 k = 1; k < memberCount && same; k++) same = members[k].kind == kind;
    if (!same) continue;
    // The pixel of strongest bending over the member blocks, then over the
    // window around that first best pixel.
    const Bending bending = {field, curvatureWindow, kernels};
    StrongestPixel best = {-1, 0, 0};
    for (YInt32 k = 0; k < memberCount; k++) {
      StrongestBending(bending, YFExtractBox::OfSize(members[k].x * s, members[k].y * s, s, s), &best);
    }
    const YInt32 cx = best.x, cy = best.y;
    const YFExtractBox around = {std::max(cx - s, 0), std::max(cy - s, 0), std::min(cx + s, w - 1),
                                 std::min(cy + s, h - 1)};
    StrongestBending(bending, around, &best);
    const YInt32 bestX = best.x, bestY = best.y;
    if (bestX > maxX || bestY > maxY) continue;
    YUInt16 X = static_cast<YUInt16>(bestX), Y = static_cast<YUInt16>(bestY);
    if (kind == kYFExtractKindCore) {
      YFCore core = {X, Y, kernels.coreDirection(w, h, orientation, bestX, bestY, directionRadius)};
      Y_CHECK(YListAdd(&pRecord->cores, nullptr, &core, sizeof core));
    } else if (kind == kYFExtractKindDoubleCore) {
      YFDoubleCore doubleCore = {X, Y};
      Y_CHECK(YListAdd(&pRecord->doubleCores, nullptr, &doubleCore, sizeof doubleCore));
    } else if (kind == kYFExtractKindDelta) {
      YFDelta delta = {X, Y, -1, -1, -1};
      Y_CHECK(YListAdd(&pRecord->deltas, nullptr, &delta, sizeof delta));
    }
  }
  return Y_OK;
}

template <typename Element>
bool AnyNear(const YList* pList, YInt64 x, YInt64 y, YInt64 radius) noexcept {
  const Element* items = static_cast<const Element*>(pList->items);
  for (YInt32 i = 0; i < pList->count; i++) {
    YInt64 dx = items[i].X - x, dy = items[i].Y - y;
    if (dx * dx + dy * dy < radius * radius) return true;
  }
  return false;
}

// Marks the pixels of row y within the squared distance radius^2 (strictly
// below) of the list's points: for a point dy rows away, the columns with
// dx^2 < radius^2 - dy^2.
template <typename Element>
void MarkNear(const YList* pList, YInt64 y, YInt64 w, YInt64 radius, YUInt8* near) noexcept {
  const Element* items = static_cast<const Element*>(pList->items);
  for (YInt32 i = 0; i < pList->count; i++) {
    const YInt64 dy = items[i].Y - y, room = radius * radius - dy * dy;
    if (room <= 0) continue;
    // k: the largest |dx| with dx^2 < room.
    YInt64 k = static_cast<YInt64>(std::sqrt(static_cast<double>(room - 1)));
    while (k > 0 && k * k >= room) k--;
    while ((k + 1) * (k + 1) < room) k++;
    const YInt64 x0 = std::max<YInt64>(items[i].X - k, 0), x1 = std::min<YInt64>(items[i].X + k, w - 1);
    for (YInt64 x = x0; x <= x1; x++) near[x] = 1;
  }
}

}  // namespace

void YFExtractNearSingularPointRow(HYFRecord hRecord, YInt32 y, YInt32 w, YInt32 radius, YUInt8* near) noexcept {
  if (w <= 0) return;
  std::memset(near, 0, static_cast<size_t>(w));
  const YFRecord_* pRecord = YFRecordOfUnchecked(hRecord);
  MarkNear<YFCore>(&pRecord->cores, y, w, radius, near);
  MarkNear<YFDelta>(&pRecord->deltas, y, w, radius, near);
  MarkNear<YFDoubleCore>(&pRecord->doubleCores, y, w, radius, near);
}

YResult YFExtractCreateList(YSizeType elementSize, YList** ppList) noexcept {
  if (ppList == nullptr) return Y_REPORT_CODE(Y_E_ARGUMENT_NULL);
  *ppList = nullptr;
  ycore::Block block;
  Y_CHECK(YMemoryAllocateZeroed(sizeof(YList), block.out()));
  Y_CHECK(YListInit(block.as<YList>(), elementSize, nullptr));
  *ppList = static_cast<YList*>(block.release());
  return Y_OK;
}

void YFExtractFreeList(YList* pList) noexcept {
  if (pList == nullptr) return;
  YListDispose(pList);
  YMemoryFree(pList);
}

YResult YFExtractCreatePointList(YList** ppList) noexcept {
  return YFExtractCreateList(sizeof(YFExtractPoint), ppList);
}

void YFExtractFreePointList(YList* pList) noexcept { YFExtractFreeList(pList); }

YInt32 YFExtractPoincareIndex(YInt32 n, const YUInt8* values) noexcept {
  if (n <= 0) return 0;
  YInt32 prev = values[n - 1], sum = 0;
  for (YInt32 i = 0; i < n; i++) {
    // The step from prev to c on the circle of 256 (-128..127), whose size
    // is their circular distance.  c and c + 128 are opposite on the
    // circle, so their distances from prev add up to 128: equal at 64, c +
    // 128 the nearer past it, a step less than 64 either way; the kept
    // value is prev moved by it.
    const YInt32 step = static_cast<YInt8>(static_cast<YUInt8>(values[i] - prev));
    const YInt32 distance = step < 0 ? -step : step;
    if (distance == 64) return 0;
    const YInt32 kept = distance > 64 ? static_cast<YInt8>(static_cast<YUInt8>(step + 128)) : step;
    sum += kept;
    prev = (prev + kept) & 255;
  }
  return sum / 128;
}

YResult YFExtractDetectSingularPoints(YInt32 bw, YInt32 bh, const YUInt8* orientations, YList* pList) noexcept {
  // The stage only reads the block orientations.
  return YFExtractDetectSingularPoints(YFExtractBlockField{bw, bh, const_cast<YUInt8*>(orientations), nullptr}, pList);
}

YResult YFExtractDetectSingularPoints(const YFExtractBlockField& blocks, YList* pList) noexcept {
  const YInt32 bw = blocks.bw, bh = blocks.bh;
  const YUInt8* const orientations = blocks.orientations;
  Y_CHECK(YListClear(pList));
  static constexpr YInt32 kInner[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}};
  static constexpr YInt32 kOuter[12][2] = {{-1, -2}, {0, -2}, {1, -2}, {2, -1}, {2, 0},  {2, 1},
                                           {1, 2},   {0, 2},  {-1, 2}, {-2, 1}, {-2, 0}, {-2, -1}};
  for (YInt32 by = 2; by < bh - 2; by++) {
    for (YInt32 bx = 2; bx < bw - 2; bx++) {
      auto at = [&](const YInt32 (&offset)[2]) { return orientations[(by + offset[1]) * bw + bx + offset[0]]; };
      YUInt8 inner[8], outer[12];
      bool flagged = false;
      for (YInt32 k = 0; k < 8; k++) {
        inner[k] = at(kInner[k]);
        flagged = flagged || (inner[k] & 0x80) != 0;
      }
      for (YInt32 k = 0; k < 12; k++) {
        outer[k] = at(kOuter[k]);
        flagged = flagged || (outer[k] & 0x80) != 0;
      }
      if (flagged) continue;
      // Where every value lies within 31 of the first on the circle of 256,
      // every step is below 64 and the steps add up to 0 on both rings: no
      // candidate.
      auto near = [&] {
        for (YInt32 k = 1; k < 8; k++) {
          if (std::abs(static_cast<YInt8>(inner[k] - inner[0])) >= 32) return false;
        }
        for (YInt32 k = 0; k < 12; k++) {
          if (std::abs(static_cast<YInt8>(outer[k] - inner[0])) >= 32) return false;
        }
        return true;
      };
      if (near()) continue;
      YInt32 c = YFExtractPoincareIndex(8, inner), o = YFExtractPoincareIndex(12, outer);
      if (o == 0 || !(c == o || (c > 0 && o > 0) || (c < 0 && o < 0))) continue;
      YInt32 kind = o == 1 ? kYFExtractKindCore : o == 2 ? kYFExtractKindDoubleCore : o == -1 ? kYFExtractKindDelta : 0;
      YFExtractPoint point = {static_cast<YUInt16>(bx), static_cast<YUInt16>(by), kind};
      Y_CHECK(YListAdd(pList, nullptr, &point, sizeof point));
    }
  }
  return Y_OK;
}

YResult YFExtractIsNearPoint(const YList* pList, YInt32 x, YInt32 y, YInt32 radius, YBoolean* pResult) noexcept {
  Y_CHECK_ARG_NULL(pResult);
  struct Point {
    YUInt16 X, Y;
  };
  const YUInt8* items = static_cast<const YUInt8*>(pList->items);
  *pResult = Y_FALSE;
  for (YInt32 i = 0; i < pList->count; i++) {
    Point point;
    std::memcpy(&point, items + static_cast<YSizeType>(i) * pList->elementSize, sizeof point);
    YInt64 dx = point.X - static_cast<YInt64>(x), dy = point.Y - static_cast<YInt64>(y);
    if (dx * dx + dy * dy < static_cast<YInt64>(radius) * radius) {
      *pResult = Y_TRUE;
      break;
    }
  }
  return Y_OK;
}

YResult YFExtractIsNearSingularPoint(HYFRecord hRecord, YInt32 x, YInt32 y, YInt32 radius, YBoolean* pResult) noexcept {
  Y_CHECK_ARG_NULL(hRecord);
  Y_CHECK_ARG_NULL(pResult);
  const YFRecord_* pRecord = YFRecordOfUnchecked(hRecord);
  bool near = AnyNear<YFCore>(&pRecord->cores, x, y, radius) || AnyNear<YFDelta>(&pRecord->deltas, x, y, radius) ||
              AnyNear<YFDoubleCore>(&pRecord->doubleCores, x, y, radius);
  *pResult = near ? Y_TRUE : Y_FALSE;
  return Y_OK;
}

YInt32 YFExtractOrientationCurvature(YInt32 w, YInt32 h, YUInt8* const* orientation, YInt32 x, YInt32 y,
                                     YInt32 r) noexcept {
  return OrientationCurvature(YFExtractPlane<const YUInt8>{w, h, orientation}, x, y, r, ChooseSingularKernels());
}

void YFExtractOrientationCurvatureRow(const YFExtractPlane<const YUInt8>& orientation, YInt32 r, YInt32 y, YInt32 x0,
                                      YInt32 x1, YInt32* out) noexcept {
  CurvatureRow(Bending{orientation, r, ChooseSingularKernels()}, y, x0, x1, out);
}

namespace {

// The core's direction from the walks of one circle point of each octant:
// the walk from (dx, dy) to the centre is the mirror image of the walk from
// (a, b) = (max(|dx|, |dy|), min(|dx|, |dy|)), its rows and columns
// swapped where |dy| > |dx| and their signs those of dy and dx (the walk's
// step rule is the same for a coordinate and its negation, and for the two
// axes), so one walk of (a, b) reads the pixels of all eight points.  The
// definition takes the first point of least score in rows then columns of
// (dy, dx); here each point's score is compared with that order's ties.
template <bool kInside>
YInt32 CoreDirectionByOctants(const YFExtractCoreCircle& circle,
                              YInt32 (*walkInside)(const YFExtractOctantWalk& walk) noexcept) noexcept {
  const YInt32 w = circle.w, h = circle.h, x = circle.x, y = circle.y, R = circle.R;
  YUInt8* const* orientation = circle.orientation;
  struct Point {
    YInt32 dx, dy, B, sum, count;
  };
  YInt32 bestScore = 128, bestDx = 0, bestDy = 0, direction = -1;
  const YInt64 R2 = static_cast<YInt64>(R) * R;
  for (YInt32 a = 0; a <= R; a++) {
    for (YInt32 b = 0; b <= a; b++) {
      const YInt64 off = static_cast<YInt64>(a) * a + static_cast<YInt64>(b) * b - R2;
      if ((off < 0 ? -off : off) >= R) continue;
      // The eight points: (±a, ±b), then (±b, ±a).  A point's direction is
      // its quadrant's turn of the table direction T of (|dx|, |dy|): T,
      // -T, T - 128 or -T - 128 (modulo 256), so modulo 128 it is T where
      // dx > 0 and dy >= 0 or dx <= 0 and dy <= 0, else -T.  T of (a, b) is
      // the direction of (a, b) itself (a > 0, b >= 0), and (a, b) and
      // (-a, -b) keep it, (-a, b) and (a, -b) turn it unless b = 0.  Where
      // b > 0 T of (b, a) is the direction of (b, a) itself, which (b, a) and
      // (-b, -a) keep and (b, -a) and (-b, a) turn; where b = 0 the direction
      // of (0, a) is -T (modulo 128), which (0, a) (twice) has and (0, -a)
      // (twice) turns.
      const YInt32 along = YFExtractDirection(a, b, Y_FALSE) & 127;
      const YInt32 across = YFExtractDirection(b, a, Y_FALSE) & 127;
      const YInt32 alongTurned = -along & 127, acrossTurned = -across & 127;
      const YInt32 turns[8] = {along,  b > 0 ? alongTurned : along,  b > 0 ? alongTurned : along,  along,
                               across, acrossTurned, b > 0 ? acrossTurned : across, b > 0 ? across : acrossTurned};
      Point points[8];
      for (YInt32 t = 0; t < 8; t++) {
        const YInt32 u = (t & 1) != 0 ? -a : a, v = (t & 2) != 0 ? -b : b;
        Point& q = points[t];
        q.dx = t < 4 ? u : v;
        q.dy = t < 4 ? v : u;
        q.B = turns[t];
        q.sum = 0;
        q.count = 0;
      }
      // Walk from (a, b) toward the centre, the centre excluded: pixel
      // (col, row) of the walk is (±col, ±row) of the first four points and
      // (±row, ±col) of the last four.
      // Inside the image every point's walk reads all its pixels, so that
      // the eight share one count (and the vector form walks them at once).
      YInt32 walked = 0;
      if (kInside && walkInside != nullptr) {
        YInt32 B[8], sums[8];
        for (YInt32 t = 0; t < 8; t++) B[t] = points[t].B;
        walked = walkInside({orientation, x, y, a, b, B, sums});
        for (YInt32 t = 0; t < 8; t++) points[t].sum = sums[t];
      } else {
        YFExtractForEachSegmentPixel(b, a, 0, 0, [&](YInt32 k, YInt32 steps, YInt32 row, YInt32 col) {
          if (k == steps) return false;
          for (YInt32 t = 0; t < 8; t++) {
            const YInt32 c = (t & 1) != 0 ? -col : col, r = (t & 2) != 0 ? -row : row;
            const YInt32 px = x + (t < 4 ? c : r), py = y + (t < 4 ? r : c);
            if (kInside || (px >= 0 && px < w && py >= 0 && py < h)) {
              points[t].sum += YFExtractFold(orientation[py][px] & 0x7F, points[t].B);
              if (!kInside) points[t].count++;
            }
          }
          walked++;
          return true;
        });
      }
      if (kInside) {
        for (Point& q : points) q.count = walked;
      }
      for (const Point& q : points) {
        const YInt32 score = q.count == 0 ? 64 : q.sum / q.count;
        if (score < bestScore || (score == bestScore && direction >= 0 &&
                                  (q.dy < bestDy || (q.dy == bestDy && q.dx < bestDx)))) {
          bestScore = score;
          bestDx = q.dx;
          bestDy = q.dy;
          direction = 0;
        }
      }
    }
  }
  return direction < 0 ? -1 : YFExtractDirection(bestDx, bestDy, Y_FALSE);
}

}  // namespace

namespace {

// The definition: a walk from each circle point.
YInt32 CoreDirectionByPoints(YInt32 w, YInt32 h, YUInt8* const* orientation, YInt32 x, YInt32 y, YInt32 R) noexcept {
  YInt32 bestScore = 128, direction = -1;
  const YInt64 R2 = static_cast<YInt64>(R) * R;
  for (YInt32 dy = -R; dy <= R; dy++) {
    for (YInt32 dx = -R; dx <= R; dx++) {
      YInt64 off = static_cast<YInt64>(dx) * dx + static_cast<YInt64>(dy) * dy - R2;
      if ((off < 0 ? -off : off) >= R) continue;
      YInt32 A = YFExtractDirection(dx, dy, Y_FALSE);
      YInt32 B = A % 128;
      // Walk from the circle point toward the centre, the centre excluded.
      YInt32 sum = 0, count = 0;
      YFExtractForEachSegmentPixel(y + dy, x + dx, y, x, [&](YInt32 k, YInt32 steps, YInt32 py, YInt32 px) {
        if (k == steps) return false;
        if (px >= 0 && px < w && py >= 0 && py < h) {
          sum += YFExtractFold(orientation[py][px] & 0x7F, B);
          count++;
        }
        return true;
      });
      YInt32 score = count == 0 ? 64 : sum / count;
      if (score < bestScore) {
        bestScore = score;
        direction = A;
      }
    }
  }
  return direction;
}

constexpr YFExtractKernelRow<SingularKernels> kSingularRows[] = {
    {YFExtractKernelForm::kScalar, {nullptr, nullptr, CoreDirectionByPoints}},
    YFE_KERNEL_ROW_SSE2({YFExtractOrientationCurvatureSse2, YFExtractCurvatureRunSse2, YFExtractCoreDirectionSse2})};

const SingularKernels& ChooseSingularKernels() noexcept { return YFExtractChooseKernelForm(kSingularRows); }

}  // namespace

YInt32 YFExtractCoreDirectionByOctants(const YFExtractCoreCircle& circle,
                                       YInt32 (*walkInside)(const YFExtractOctantWalk& walk) noexcept) noexcept {
  const YInt64 x = circle.x, y = circle.y, R = circle.R;
  if (R < 0) return CoreDirectionByPoints(circle.w, circle.h, circle.orientation, circle.x, circle.y, circle.R);
  const bool inside = x - R >= 0 && x + R < circle.w && y - R >= 0 && y + R < circle.h;
  return inside ? CoreDirectionByOctants<true>(circle, walkInside) : CoreDirectionByOctants<false>(circle, walkInside);
}

YInt32 YFExtractCoreDirection(YInt32 w, YInt32 h, YUInt8* const* orientation, YInt32 x, YInt32 y, YInt32 R) noexcept {
  return ChooseSingularKernels().coreDirection(w, h, orientation, x, y, R);
}

template <typename Params>
YResult YFExtractGroupSingularPoints(const YFExtractProcessingWindow& window,
                                     const YFExtractPlane<const YUInt8>& orientation, const YList* pCandidates,
                                     HYFRecord hRecord, const Params& p) noexcept {
  constexpr bool kLight = std::is_same_v<Params, YFExtractLightParams>;
  // The full pass checks the record here; the light pass's caller has.
  if constexpr (!kLight) Y_CHECK_ARG_NULL(hRecord);
  return GroupSingularPoints({kLight ? 8 : 16, orientation.w, orientation.h, orientation.rows, p.SPCurvatureWindow,
                              p.SPDirectionRadius, window.maxX, window.maxY, &ChooseSingularKernels()},
                             pCandidates, hRecord);
}

template YResult YFExtractGroupSingularPoints(const YFExtractProcessingWindow&, const YFExtractPlane<const YUInt8>&,
                                              const YList*, HYFRecord, const YFExtractParams&) noexcept;
template YResult YFExtractGroupSingularPoints(const YFExtractProcessingWindow&, const YFExtractPlane<const YUInt8>&,
                                              const YList*, HYFRecord, const YFExtractLightParams&) noexcept;

// The entry points that take the window and the parameters one by one: the
// stage reads only these fields of the block.
YResult YFExtractGroupSingularPoints(YInt32 w, YInt32 h, YUInt8* const* orientation, const YList* pCandidates,
                                     HYFRecord hRecord, YInt32 curvatureWindow, YInt32 directionRadius, YInt32 maxX,
                                     YInt32 maxY) noexcept {
  YFExtractParams p{};
  p.SPCurvatureWindow = curvatureWindow;
  p.SPDirectionRadius = directionRadius;
  return YFExtractGroupSingularPoints(YFExtractProcessingWindow{w, h, maxX, maxY},
                                      YFExtractPlane<const YUInt8>{w, h, orientation}, pCandidates, hRecord, p);
}

YResult YFExtractGroupSingularPointsLight(YInt32 w, YInt32 h, YUInt8* const* orientation, const YList* pCandidates,
                                          HYFRecord hRecord, YInt32 curvatureWindow, YInt32 directionRadius,
                                          YInt32 maxX, YInt32 maxY) noexcept {
  YFExtractLightParams p{};
  p.SPCurvatureWindow = curvatureWindow;
  p.SPDirectionRadius = directionRadius;
  return YFExtractGroupSingularPoints(YFExtractProcessingWindow{w, h, maxX, maxY},
                                      YFExtractPlane<const YUInt8>{w, h, orientation}, pCandidates, hRecord, p);
}
