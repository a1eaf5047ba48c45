// Minutiae into a set: the scan of the skeleton for ridge endings and
// bifurcations, the walk of a bifurcation's three branches and the direction
// chosen from them, and the optional attributes (quality from the coherence
// image, curvature from the orientation image, the G value).
#include "biometrics/extraction/skeleton_private.h"

#include <algorithm>

#include "core/kit/simd.h"

namespace {

inline YInt64 SquaredDistance(YInt32 dRow, YInt32 dCol) noexcept {
  return static_cast<YInt64>(dRow) * dRow + static_cast<YInt64>(dCol) * dCol;
}

inline YInt64 WalkSize(YInt32 length, YBoolean useDistance) noexcept {
  YInt64 l = length < 0 ? 0 : length;
  return useDistance ? l * l : l;
}

// The list entries the three branch walks may take: their shared budget, and
// never more than the image's pixels plus the start, which every walk records.
inline YInt32 BranchListSize(YInt32 w, YInt32 h, YInt32 length, YBoolean useDistance) noexcept {
  YInt64 pixels = static_cast<YInt64>(w) * h + 3;
  return static_cast<YInt32>(std::clamp<YInt64>(std::min(3 * WalkSize(length, useDistance), pixels), 1, 0x7FFFFFFF));
}

// The three branch walks from (row, col) into the lists, at most the walk's
// step limit of points in all; the skeleton is restored before returning.
void WalkBranches(const YFExtractPlane<YUInt8>& skeleton, YInt32 row, YInt32 col, const YFExtractLineWalk& walk,
                  const YFExtractWalkLists& lists, YInt32* arDirections) noexcept {
  const YInt32 w = skeleton.w, h = skeleton.h;
  // The rows in a register: every step reads and whitens pixels.
  YUInt8** const skeletonRows = skeleton.rows;
  const YInt32 length = walk.length, minLength = walk.minLength, capacity = walk.stepLimit;
  const YBoolean useDistance = walk.useDistance, useOldDir = walk.useOldDir;
  const YFExtractWalkKernels& kernels =
      walk.kernels != nullptr ? *walk.kernels : YFExtractWalkKernelsFor(YFExtractChooseKernelForm());
  YInt32* const rows = lists.rows();
  YInt32* const columns = lists.columns();
  arDirections[0] = arDirections[1] = arDirections[2] = -1;
  const YInt64 length2 = static_cast<YInt64>(length) * length;
  YInt64 budget = 3 * WalkSize(length, useDistance);
  YInt32 count = 0;
  for (YInt32 b = 0; b < 3; b++) {
    YInt32 r = row, c = col, steps = 0;
    // The start's two neighbours across the first step, whitened for the
    // second step so that it cannot turn back into a neighbouring branch.
    YInt32 acrossRow[2] = {0, 0}, acrossCol[2] = {0, 0};
    YUInt8 acrossValue[2] = {0, 0};
    bool across = false;
    auto restoreAcross = [&]() {
      if (!across) return;
      for (YInt32 k = 0; k < 2; k++) skeletonRows[acrossRow[k]][acrossCol[k]] = acrossValue[k];
      across = false;
    };
    // The first three steps may pass a junction and whiten the pixels
    // across the first.
    bool ended = false;
    while (steps < 3) {
      ended = true;
      if (useDistance ? SquaredDistance(r - row, c - col) >= length2 : steps >= length) break;
      if (budget <= 0 || count >= capacity) break;
      if (r <= 0 || r >= h - 1 || c <= 0 || c >= w - 1) break;
      const YInt32 code = YFExtractNeighbourCode(skeletonRows, r, c);
      // Whiten and record the pixel, then move to its first black neighbour.
      skeletonRows[r][c] = 255;
      rows[count] = r;
      columns[count] = c;
      count++;
      const YInt32 k = kYFExtractNeighbourCodes.step[code];
      const bool moved = k >= 0;
      if (moved) {
        c += kYFExtractNeighbourOffsets[k][0];
        r += kYFExtractNeighbourOffsets[k][1];
      }
      steps++;
      budget--;
      if (steps == 1 && moved && (r == row || c == col)) {
        for (YInt32 k = 0; k < 2; k++) {
          YInt32 side = k == 0 ? -1 : 1;
          acrossRow[k] = c == col ? row : row + side;
          acrossCol[k] = c == col ? col + side : col;
          acrossValue[k] = skeletonRows[acrossRow[k]][acrossCol[k]];
          skeletonRows[acrossRow[k]][acrossCol[k]] = 255;
        }
        across = true;
      } else if (steps == 2) {
        restoreAcross();
      }
      if (!moved) break;
      ended = false;
    }
    // From the fourth step on the walk follows a plain line: it goes on only
    // where the crossing number is 1, which has a black neighbour to move to.
    if (!ended) {
      // Without the distance limit the walk takes at most length steps.
      YInt64 n = std::min<YInt64>(budget, capacity - count);
      if (!useDistance) n = std::min<YInt64>(n, static_cast<YInt64>(length) - steps);
      YFExtractTraceRun run{skeletonRows, w, h, c, r, static_cast<YInt32>(std::max<YInt64>(n, 0)), count, columns,
                            rows, col, row, useDistance ? length2 : -1};
      const YInt32 taken = kernels.traceRun(&run);
      r = run.y;
      c = run.x;
      count = run.count;
      steps += taken;
      budget -= taken;
    }
    restoreAcross();
    bool tooShort = useDistance ? SquaredDistance(r - row, c - col) < static_cast<YInt64>(minLength) * minLength
                                : steps < minLength;
    if (tooShort) break;
    arDirections[b] = YFExtractDirection(c - col, r - row, useOldDir);
  }
  YFExtractRestorePoints(skeletonRows, rows, columns, count);
}

}  // namespace

YResult YFExtractTraceBranches(YInt32 w, YInt32 h, YUInt8** skeleton, YInt32 row, YInt32 col, YInt32 length,
                               YInt32 minLength, YBoolean useDistance, YBoolean useOldDir,
                               YInt32* arDirections) noexcept {
  Y_CHECK_ARG_NULL(arDirections);
  arDirections[0] = arDirections[1] = arDirections[2] = -1;
  YFExtractWalkLists lists;
  Y_CHECK(lists.Allocate(BranchListSize(w, h, length, useDistance)));
  WalkBranches(YFExtractPlane<YUInt8>{w, h, skeleton}, row, col,
               {length, minLength, lists.capacity, useDistance, useOldDir}, lists, arDirections);
  return Y_OK;
}

YInt32 YFExtractMeanDirection(YInt32 a, YInt32 b) noexcept {
  YInt32 u = a > b ? a - b : b - a;
  if (u < 129) return (a + b) / 2;
  return ((256 - u) / 2 + std::max(a, b)) % 256;
}

YInt32 YFExtractBranchesDirection(const YInt32* arDirections, YBoolean branchHeuristics) noexcept {
  YInt32 d0 = arDirections[0], d1 = arDirections[1], d2 = arDirections[2];
  if (d0 < 0 || d1 < 0 || d2 < 0) return -1;
  YInt32 m = YFExtractDirectionDifference(d1, d0), n = YFExtractDirectionDifference(d2, d1),
         o = YFExtractDirectionDifference(d2, d0);
  if (branchHeuristics && !(std::min({m, n, o}) > 0 && std::max({m, n, o}) > 63)) return -1;
  if (m < n) return o < m ? YFExtractMeanDirection(d0, d2) : YFExtractMeanDirection(d0, d1);
  return o < n ? YFExtractMeanDirection(d0, d2) : YFExtractMeanDirection(d1, d2);
}

YResult YFExtractBifurcationDirection(YInt32 w, YInt32 h, YUInt8** skeleton, YInt32 row, YInt32 col, YInt32 length,
                                      YInt32 branchMinLength, YBoolean useDistance, YBoolean useOldDir,
                                      YBoolean branchHeuristics, YInt32* pDirection) noexcept {
  Y_CHECK_ARG_NULL(pDirection);
  *pDirection = -1;
  YInt32 directions[3];
  Y_CHECK(YFExtractTraceBranches(w, h, skeleton, row, col, length, branchMinLength, useDistance, useOldDir,
                                 directions));
  *pDirection = YFExtractBranchesDirection(directions, branchHeuristics);
  return Y_OK;
}

namespace {

// The attributes' window sums over a box inside an image w pixels wide, a
// pixel at a time: of the bytes (the quality) and of the folded differences
// of the 7-bit orientations from centre (the curvature).
YInt64 QualitySum(YUInt8* const* image, YInt32, const YFExtractBox& box) noexcept {
  YInt64 s = 0;
  for (YInt32 j = box.y0; j <= box.y1; j++) {
    for (YInt32 i = box.x0; i <= box.x1; i++) s += image[j][i];
  }
  return s;
}

YInt64 CurvatureSum(YUInt8* const* orientation, YInt32, const YFExtractBox& box, YInt32 centre) noexcept {
  YInt64 sum = 0;
  for (YInt32 j = box.y0; j <= box.y1; j++) {
    for (YInt32 i = box.x0; i <= box.x1; i++) {
      YInt32 d = (orientation[j][i] & 0x7F) - centre;
      d = d < 0 ? -d : d;
      sum += d <= 64 ? d : 128 - d;
    }
  }
  return sum;
}

// The window sums' forms, one row of the table below each, chosen once a call.
struct AttributeSums {
  YInt64 (*quality)(YUInt8* const* image, YInt32 w, const YFExtractBox& box) noexcept;
  YInt64 (*curvature)(YUInt8* const* orientation, YInt32 w, const YFExtractBox& box, YInt32 centre) noexcept;
};

constexpr YFExtractKernelRow<AttributeSums> kAttributeSumsRows[] = {
    {YFExtractKernelForm::kScalar, {QualitySum, CurvatureSum}},
    YFE_KERNEL_ROW_SSE2({YFExtractQualitySumSse2, YFExtractCurvatureSumSse2})
    YFE_KERNEL_ROW_AVX2({YFExtractQualitySumAvx2, YFExtractCurvatureSumAvx2})};

AttributeSums ChooseAttributeSums() noexcept { return YFExtractChooseKernelForm(kAttributeSumsRows); }

// The (2r + 1)² square around (x, y) clipped to the image, and its pixels
// (0 when it misses the image).
struct Square {
  YFExtractBox box;
  YInt64 pixels;
};

Square SquareAround(YInt32 w, YInt32 h, YInt32 x, YInt32 y, YInt32 r) noexcept {
  const YInt64 x0 = std::max<YInt64>(static_cast<YInt64>(x) - r, 0);
  const YInt64 x1 = std::min<YInt64>(static_cast<YInt64>(x) + r, w - 1);
  const YInt64 y0 = std::max<YInt64>(static_cast<YInt64>(y) - r, 0);
  const YInt64 y1 = std::min<YInt64>(static_cast<YInt64>(y) + r, h - 1);
  if (x1 < x0 || y1 < y0) return {{0, 0, -1, -1}, 0};
  return {{static_cast<YInt32>(x0), static_cast<YInt32>(y0), static_cast<YInt32>(x1), static_cast<YInt32>(y1)},
          (x1 - x0 + 1) * (y1 - y0 + 1)};
}

YInt32 QualityOf(const AttributeSums& sums, const YFExtractPlane<const YUInt8>& image, YInt32 x, YInt32 y,
                 YInt32 r) noexcept {
  const Square square = SquareAround(image.w, image.h, x, y, r);
  const YInt64 n = square.pixels;
  if (n == 0) return 1;
  const YInt64 s = sums.quality(image.rows, image.w, square.box);
  YInt64 q = (200 * s + 255 * n) / (510 * n);
  return q == 0 ? 1 : static_cast<YInt32>(q);
}

YInt32 CurvatureOf(const AttributeSums& sums, const YFExtractPlane<const YUInt8>& orientation, YInt32 x, YInt32 y,
                   YInt32 r) noexcept {
  if (x < 0 || x >= orientation.w || y < 0 || y >= orientation.h) return 255;
  const YInt32 centre = orientation.rows[y][x] & 0x7F;
  const Square square = SquareAround(orientation.w, orientation.h, x, y, r);
  const YInt64 n = square.pixels;
  if (n == 0) return 255;
  const YInt64 sum = sums.curvature(orientation.rows, orientation.w, square.box, centre);
  return static_cast<YInt32>(sum * 255 / (64 * n));
}

}  // namespace

YInt32 YFExtractMinutiaQuality(YInt32 w, YInt32 h, YUInt8* const* image, YInt32 x, YInt32 y, YInt32 r) noexcept {
  return QualityOf(ChooseAttributeSums(), YFExtractPlane<const YUInt8>{w, h, image}, x, y, r);
}

YInt32 YFExtractMinutiaCurvature(YInt32 w, YInt32 h, YUInt8* const* orientation, YInt32 x, YInt32 y,
                                 YInt32 r) noexcept {
  return CurvatureOf(ChooseAttributeSums(), YFExtractPlane<const YUInt8>{w, h, orientation}, x, y, r);
}

template <typename Params>
YResult YFExtractStoreMinutiae(const YFExtractPlane<YUInt8>& skeleton, const YFExtractMinutiaSources& sources,
                               HYFSubRecord hSubRecord, YBoolean attributesOnly, YBoolean curvatures,
                               const Params& params) noexcept {
  const YInt32 w = skeleton.w, h = skeleton.h;
  YUInt8* const* const orientation = sources.orientation;
  YUInt8* const* const quality = sources.quality;
  YUInt8* const* const g = sources.g;
  const YInt32 lineTraceLength = params.LineTraceLength, endMinLength = params.EndMinLength,
               branchMinLength = params.BranchMinLength;
  const YBoolean useDistance = params.TraceCorrectLength, useOldDir = params.UseOldDirCompute,
                 branchHeuristics = params.UseBranchHeuristics;
  const YInt32 qualityWindow = params.MinutiaQualityWindow;
  const YInt32 curvatureWindow = curvatures ? params.MinutiaCurvatureWindow : -1;
  Y_CHECK_ARG_NULL(hSubRecord);
  YFSubRecord_* pSet = YFSubRecordOfUnchecked(hSubRecord);
  if (!attributesOnly) {
    // The set starts over with the owner's ridge-counts type; its entries
    // stay empty until the neighbours are chosen.
    YFRidgeCountsType type = pSet->tableRidgeCountsType;
    {
      ycore::Ref<HYObject> owner;
      Y_CHECK(YWeakReferenceGet(&pSet->owner, owner.out()));
      if (owner.get() != nullptr) type = YFRecordOfUnchecked(owner.get())->ridgeCountsType;
    }
    Y_CHECK(YFSubRecordClearWith(pSet, type));
    pSet->neighborsBuilt = 0;
    if (w >= 5 && h >= 5) {
      YFExtractWalkLists lists;
      Y_CHECK(lists.Allocate(std::max(YFExtractWalkListSize(WalkSize(lineTraceLength, useDistance), w, h),
                                      BranchListSize(w, h, lineTraceLength, useDistance))));
      const YFExtractWalkKernels* const kernels = &YFExtractWalkKernelsFor(YFExtractChooseKernelForm());
      const YFExtractLineWalk endWalk{lineTraceLength, endMinLength, lists.capacity, useDistance, useOldDir, kernels};
      const YFExtractLineWalk branchWalk{lineTraceLength, branchMinLength, lists.capacity,
                                         useDistance,     useOldDir,       kernels};
      YFNeighborEntry empty;
      YFNeighborEntryMakeEmpty(&empty);
      YResult result = Y_OK;
      // The endings and bifurcations; their walks leave the skeleton as they
      // found it.
      const YFExtractBox inner = {2, 2, w - 3, h - 3};
      YFExtractScanCrossings(skeleton.rows, w, inner, kYFExtractEndingsAndJunctions, [&](YInt32 x, YInt32 y) {
          if ((orientation[y][x] & 0x80) != 0) return YFExtractScan::kOn;
          YInt32 c = kYFExtractNeighbourCodes.crossings[YFExtractNeighbourCode(skeleton.rows, y, x)];
          YInt32 direction = -1;
          YFMinutiaType type = yfmtUnknown;
          if (c == 1) {
            YInt32 count = 0;
            direction = YFExtractTraceLine(skeleton, y, x, endWalk, {lists.rows(), lists.columns(), &count});
            YFExtractRestorePoints(skeleton.rows, lists.rows(), lists.columns(), count);
            type = yfmtEnd;
          } else if (c == 3) {
            YInt32 directions[3];
            WalkBranches(skeleton, y, x, branchWalk, lists, directions);
            direction = YFExtractBranchesDirection(directions, branchHeuristics);
            type = yfmtBifurcation;
          }
          if (direction < 0) return YFExtractScan::kOn;
          YFMinutia minutia = {static_cast<YUInt16>(x), static_cast<YUInt16>(y), type, static_cast<YUInt8>(direction),
                               0, 255, 255};
          result = YListAdd(&pSet->minutiae, nullptr, &minutia, sizeof minutia);
          if (Y_FAILED(result)) return YFExtractScan::kStop;
          result = YListAdd(&pSet->neighbors, nullptr, &empty, sizeof empty);
          if (Y_FAILED(result)) {
            YListSetCount(&pSet->minutiae, pSet->minutiae.count - 1);
            return YFExtractScan::kStop;
          }
          return YFExtractScan::kOn;
      });
      Y_CHECK(result);
    }
  } else if (!pSet->decoded) {
    Y_CHECK(YFSubRecordUpdate(hSubRecord));
  }
  YFMinutia* arMinutiae = YFSubRecordMinutiae(pSet);
  const AttributeSums sums = ChooseAttributeSums();
  for (YInt32 i = 0; i < pSet->minutiae.count; i++) {
    YFMinutia& minutia = arMinutiae[i];
    const YInt32 x = minutia.X, y = minutia.Y;
    if (quality != nullptr) {
      minutia.Quality =
          static_cast<YUInt8>(QualityOf(sums, YFExtractPlane<const YUInt8>{w, h, quality}, x, y, qualityWindow));
    }
    // Attributes read at the minutia itself need it inside the image (a kept
    // list may hold minutiae from elsewhere).
    if (x >= w || y >= h) continue;
    if (curvatureWindow >= 0) {
      minutia.Curvature = static_cast<YUInt8>(
          CurvatureOf(sums, YFExtractPlane<const YUInt8>{w, h, orientation}, x, y, curvatureWindow));
    }
    if (g != nullptr) minutia.G = g[y][x];
  }
  return Y_OK;
}

template YResult YFExtractStoreMinutiae(const YFExtractPlane<YUInt8>&, const YFExtractMinutiaSources&, HYFSubRecord,
                                        YBoolean, YBoolean, const YFExtractParams&) noexcept;
template YResult YFExtractStoreMinutiae(const YFExtractPlane<YUInt8>&, const YFExtractMinutiaSources&, HYFSubRecord,
                                        YBoolean, YBoolean, const YFExtractLightParams&) noexcept;

YResult YFExtractStoreMinutiae(YInt32 w, YInt32 h, YUInt8** skeleton, YUInt8* const* orientation,
                               YUInt8* const* quality, YUInt8* const* g, HYFSubRecord hSubRecord,
                               YBoolean attributesOnly, YInt32 lineTraceLength, YInt32 endMinLength,
                               YInt32 branchMinLength, YBoolean useDistance, YBoolean useOldDir,
                               YBoolean branchHeuristics, YInt32 qualityWindow, YInt32 curvatureWindow) noexcept {
  YFExtractParams p{};
  p.LineTraceLength = lineTraceLength;
  p.EndMinLength = endMinLength;
  p.BranchMinLength = branchMinLength;
  p.TraceCorrectLength = useDistance;
  p.UseOldDirCompute = useOldDir;
  p.UseBranchHeuristics = branchHeuristics;
  p.MinutiaQualityWindow = qualityWindow;
  p.MinutiaCurvatureWindow = curvatureWindow;
  return YFExtractStoreMinutiae(YFExtractPlane<YUInt8>{w, h, skeleton},
                                YFExtractMinutiaSources{orientation, quality, g}, hSubRecord, attributesOnly, Y_TRUE,
                                p);
}
