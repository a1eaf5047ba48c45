// Eye elimination: small holes in ridges and short bridges between ridges
// thin into little loops and links between two junctions, each of which
// would give a pair of false bifurcations.  Every junction is analysed by
// walking its three branches; a loop loses its longer half, an eye becomes
// one star-shaped junction, a short link is cut.  Walks are cut at 30 points,
// the size of a branch record.
#include "biometrics/extraction/skeleton_private.h"

#include <algorithm>

#include "biometrics/extraction/branch_walk_kernel.h"

namespace {

// The branch walk's run along a plain line in each form, chosen once a
// pass (or once an analysis made through the entry point).
struct BranchWalkKernels {
  void (*run)(YFExtractBranchRun* pRun) noexcept;
};

}  // namespace

void YFExtractWalkBranchRunScalar(YFExtractBranchRun* pRun) noexcept {
  WalkBranchRun(pRun, [](YUInt8* const* around, YInt32 x) { return ScalarStepOf(around, x); });
}

namespace {

constexpr YFExtractKernelRow<BranchWalkKernels> kBranchWalkRows[] = {
    {YFExtractKernelForm::kScalar, {YFExtractWalkBranchRunScalar}},
    YFE_KERNEL_ROW_SSE2({YFExtractWalkBranchRunSse2})};

// For branch k, the two other branches in the order the repair tries them;
// for the largest difference k (0-1, 1-2, 0-2), the other two.
constexpr YInt32 kOtherBranches[3][2] = {{1, 2}, {0, 2}, {0, 1}};
constexpr YInt32 kOtherDifferences[3][2] = {{1, 2}, {0, 2}, {0, 1}};

inline bool SamePoint(const YFExtractBranch& a, YInt32 i, const YFExtractBranch& b, YInt32 j) noexcept {
  return a.x[i] == b.x[j] && a.y[i] == b.y[j];
}

inline bool LastPointsMeet(const YFExtractBranch& a, const YFExtractBranch& b) noexcept {
  return a.count > 0 && b.count > 0 && SamePoint(a, a.count - 1, b, b.count - 1);
}

void SetPoints(YUInt8** skeleton, const YFExtractBranch& branch, YInt32 from, YInt32 to, YUInt8 value) noexcept {
  for (YInt32 i = from; i < to; i++) skeleton[branch.y[i]][branch.x[i]] = value;
}

void SetBranch(YUInt8** skeleton, const YFExtractBranch& branch, YUInt8 value) noexcept {
  SetPoints(skeleton, branch, 0, branch.count, value);
}

bool Contains(const YFExtractBranch& branch, YInt32 x, YInt32 y) noexcept {
  for (YInt32 i = 0; i < branch.count; i++) {
    if (branch.x[i] == x && branch.y[i] == y) return true;
  }
  return false;
}

// The walks of one junction: the image, the walks' length, and the point
// each walk left black (its last, when the walk ended on a pixel whose
// crossing number is not 1), set when the walk ends.
//
// A walk stands on a black pixel at every step but its first (it moves only
// to black pixels; its first stands on the junction, which the first walk
// whitened).  Every point an earlier walk recorded is white but that last
// one, so the only point from the third on of an earlier walk that a walk
// can reach is an earlier walk's black last point.
struct JunctionWalks {
  YInt32 w, h;
  YUInt8** skeleton;
  YInt32 T;
  const BranchWalkKernels* kernels;
  YInt32 blackEnds = 0;
  YInt32 blackX[2] = {-1, -1}, blackY[2] = {-1, -1};
};

// One walk from the junction into branch j; false when the junction has no
// branch left.
bool WalkBranch(JunctionWalks& walks, YFExtractJunction* pRecord, YInt32 j) noexcept {
  const YInt32 w = walks.w, h = walks.h, T = walks.T;
  YUInt8** const skeleton = walks.skeleton;
  YFExtractBranch& branch = pRecord->branches[j];
  branch.count = 0;
  branch.status = 1;
  branch.direction = -1;
  const YInt32 jx = pRecord->x, jy = pRecord->y;
  // Two orthogonal neighbours next to each other: the two across the first
  // step are whitened until the second step is made.
  const bool adjacentPair = (skeleton[jy - 1][jx] == 0 && skeleton[jy][jx + 1] == 0) ||
                            (skeleton[jy][jx + 1] == 0 && skeleton[jy + 1][jx] == 0) ||
                            (skeleton[jy + 1][jx] == 0 && skeleton[jy][jx - 1] == 0) ||
                            (skeleton[jy][jx - 1] == 0 && skeleton[jy - 1][jx] == 0);
  YInt32 acrossX[2] = {0, 0}, acrossY[2] = {0, 0};
  YUInt8 acrossValue[2] = {0, 0};
  bool across = false;
  auto restoreAcross = [&]() {
    if (!across) return;
    for (YInt32 k = 0; k < 2; k++) skeleton[acrossY[k]][acrossX[k]] = acrossValue[k];
    across = false;
  };
  // Whether the point is one of an earlier walk's points from the third on.
  const YInt32 ends = walks.blackEnds;
  const YInt32 end0x = walks.blackX[0], end0y = walks.blackY[0], end1x = walks.blackX[1], end1y = walks.blackY[1];
  auto onEarlierWalk = [&](YInt32 x, YInt32 y) {
    return (ends > 0 && x == end0x && y == end0y) || (ends > 1 && x == end1x && y == end1y);
  };
  // The first two steps: a walk may end on its first pixel, pass a junction
  // and whiten the pixels across its first step.
  YInt32 x = jx, y = jy;
  bool ended = false, leftBlack = false;
  YInt32 step = 0;
  for (; step < 2; step++) {
    ended = true;
    if (step >= T) {
      branch.status = 1;
      break;
    }
    if (x < 2 || x > w - 3 || y < 2 || y > h - 3) {
      branch.status = -1;
      break;
    }
    const YInt32 code = YFExtractNeighbourCode(skeleton, y, x);
    const YInt32 c = kYFExtractNeighbourCodes.crossings[code];
    if (step == 0 && c == 0) return false;
    branch.x[branch.count] = x;
    branch.y[branch.count] = y;
    branch.count++;
    if (onEarlierWalk(x, y)) {
      skeleton[y][x] = 255;
      branch.status = 2;
      break;
    }
    skeleton[y][x] = 255;
    const YInt32 k = kYFExtractNeighbourCodes.step[code];
    if (k >= 0) {
      x += kYFExtractNeighbourOffsets[k][0];
      y += kYFExtractNeighbourOffsets[k][1];
    }
    if (step == 0 && adjacentPair && (x == jx || y == jy) && !(x == jx && y == jy)) {
      for (YInt32 k = 0; k < 2; k++) {
        YInt32 side = k == 0 ? -1 : 1;
        acrossX[k] = x == jx ? jx + side : jx;
        acrossY[k] = x == jx ? jy : jy + side;
        acrossValue[k] = skeleton[acrossY[k]][acrossX[k]];
        skeleton[acrossY[k]][acrossX[k]] = 255;
      }
      across = true;
    } else if (step == 1) {
      restoreAcross();
    }
    ended = false;
  }
  // From the third step on the walk follows a plain line: it goes on only
  // where the crossing number is 1.
  if (!ended) {
    YFExtractBranchRun run{skeleton, w, h, x, y, T - step, branch.count, branch.x, branch.y,
                           {walks.blackX[0], walks.blackX[1]}, {walks.blackY[0], walks.blackY[1]}, 1, false};
    walks.kernels->run(&run);
    branch.count = run.count;
    branch.status = run.status;
    leftBlack = run.leftBlack;
  }
  restoreAcross();
  // A walk that ended on a pixel whose crossing number is not 1 left it
  // black, for the walks after it.
  if (leftBlack && walks.blackEnds < 2) {
    walks.blackX[walks.blackEnds] = branch.x[branch.count - 1];
    walks.blackY[walks.blackEnds] = branch.y[branch.count - 1];
    walks.blackEnds++;
  }
  return true;
}

// What the analyses of a pass share: the skeleton, the walks' length and
// direction scaling, and the walk's kernels.
struct JunctionAnalysis {
  YFExtractPlane<YUInt8> skeleton;
  YInt32 T;
  YBoolean useOldDir;
  const BranchWalkKernels* kernels;

  template <typename Params>
  static JunctionAnalysis Of(const YFExtractPlane<YUInt8>& skeleton, const Params& params) noexcept {
    return {skeleton, params.EyesEliminationTraceLength, params.UseOldDirCompute,
            &YFExtractChooseKernelForm(kBranchWalkRows)};
  }
};

void AnalyseJunction(const JunctionAnalysis& analysis, YInt32 x, YInt32 y, YFExtractJunction* pRecord,
                     YBoolean restore) noexcept {
  const YFExtractPlane<YUInt8>& skeleton = analysis.skeleton;
  const YInt32 w = skeleton.w, h = skeleton.h;
  YInt32 T = analysis.T;
  const YBoolean useOldDir = analysis.useOldDir;
  pRecord->x = x;
  pRecord->y = y;
  pRecord->branchCount = 0;
  for (YInt32 k = 0; k < 3; k++) {
    pRecord->branches[k].count = 0;
    pRecord->branches[k].status = -1;
    pRecord->branches[k].direction = -1;
    pRecord->differences[k] = -1;
  }
  T = std::clamp(T, 0, kYFExtractBranchPointCount);
  // The junction's neighbours are read by every walk: it must lie inside the
  // walking margin.
  if (x >= 2 && x <= w - 3 && y >= 2 && y <= h - 3) {
    JunctionWalks walks{w, h, skeleton.rows, T, analysis.kernels};
    while (pRecord->branchCount < 3 && WalkBranch(walks, pRecord, pRecord->branchCount)) {
      pRecord->branchCount++;
    }
  }
  if (pRecord->branchCount == 3) {
    for (YFExtractBranch& branch : pRecord->branches) {
      YInt32 last = branch.count - 1;
      branch.direction = last < 0 ? YFExtractDirection(0, 0, useOldDir)
                                  : YFExtractDirection(branch.x[last] - x, branch.y[last] - y, useOldDir);
    }
    const YFExtractBranch* b = pRecord->branches;
    pRecord->differences[0] = YFExtractDirectionDifference(b[0].direction, b[1].direction);
    pRecord->differences[1] = YFExtractDirectionDifference(b[1].direction, b[2].direction);
    pRecord->differences[2] = YFExtractDirectionDifference(b[0].direction, b[2].direction);
  }
  if (restore) {
    for (YInt32 k = 0; k < pRecord->branchCount; k++) SetBranch(skeleton.rows, pRecord->branches[k], 0);
  }
}

}  // namespace

template <typename Params>
void YFExtractAnalyseJunction(const YFExtractPlane<YUInt8>& skeleton, YInt32 x, YInt32 y, YFExtractJunction* pRecord,
                              YBoolean restore, const Params& params) noexcept {
  AnalyseJunction(JunctionAnalysis::Of(skeleton, params), x, y, pRecord, restore);
}

void YFExtractAnalyseJunction(YInt32 w, YInt32 h, YUInt8** skeleton, YInt32 x, YInt32 y, YFExtractJunction* pRecord,
                              YBoolean restore, YInt32 T, YBoolean useOldDir) noexcept {
  YFExtractParams p{};
  p.EyesEliminationTraceLength = T;
  p.UseOldDirCompute = useOldDir;
  YFExtractAnalyseJunction(YFExtractPlane<YUInt8>{w, h, skeleton}, x, y, pRecord, restore, p);
}

YInt32 YFExtractJunctionShape(const YFExtractJunction* pRecord, YInt32 dir1, YInt32 dir2, YInt32 dir3, YInt32 dir4,
                              YInt32 dir5) noexcept {
  const YInt32* d = pRecord->differences;
  if (pRecord->branchCount < 3) return -1;
  YInt32 largest = 0;
  for (YInt32 k = 1; k < 3; k++) largest = d[k] > d[largest] ? k : largest;
  YInt32 a = d[kOtherDifferences[largest][0]], b = d[kOtherDifferences[largest][1]];
  if (d[largest] > dir1 && a > dir4 && a < dir3 && b > dir4 && b < dir3) return 1;
  if (d[largest] > dir2 && a > dir5 && a < dir2 && b > dir5 && b < dir2) return 2;
  return -1;
}

namespace {

// The repair, true when it may have changed the skeleton (false: every
// pixel it walked is as it found it).
template <typename Params>
bool RepairJunctionAt(const JunctionAnalysis& analysis, YInt32 x, YInt32 y, const Params& params) noexcept {
  const YFExtractPlane<YUInt8>& skeleton = analysis.skeleton;
  const YInt32 w = skeleton.w, h = skeleton.h;
  const YInt32 dir1 = params.EyesEliminationDir1, dir2 = params.EyesEliminationDir2, dir3 = params.EyesEliminationDir3,
               dir4 = params.EyesEliminationDir4, dir5 = params.EyesEliminationDir5;
  const YInt32 length1 = params.EyesEliminationLength1, length2 = params.EyesEliminationLength2,
               length3 = params.EyesEliminationLength3, lengthT = params.EyesEliminationLengthT;
  const YInt32 dirDiff = params.EyesEliminationDirDiff;
  if (x < 2 || x > w - 3 || y < 2 || y > h - 3) return false;
  if (YFExtractPixelCrossingNumber(skeleton.rows, y, x) != 3) return false;
  YFExtractJunction j1;
  AnalyseJunction(analysis, x, y, &j1, Y_FALSE);
  const YFExtractBranch* b1 = j1.branches;
  bool linked = false;
  for (YInt32 k = 0; k < j1.branchCount; k++) linked = linked || b1[k].status == 2;
  if (j1.branchCount < 3 || !linked) {
    for (YInt32 k = 0; k < j1.branchCount; k++) SetBranch(skeleton.rows, b1[k], 0);
    return false;
  }
  // A direct loop: the last pair of branches that end at one point.
  static constexpr YInt32 kPairs[3][2] = {{0, 1}, {1, 2}, {2, 0}};
  YInt32 loop = -1;
  for (YInt32 p = 0; p < 3; p++) {
    if (LastPointsMeet(b1[kPairs[p][0]], b1[kPairs[p][1]])) loop = p;
  }
  if (loop >= 0) {
    YInt32 first = kPairs[loop][0], second = kPairs[loop][1];
    YInt32 deleted = b1[second].count > b1[first].count ? second : first;
    for (YInt32 k = 0; k < 3; k++) {
      if (k != deleted) SetBranch(skeleton.rows, b1[k], 0);
    }
    return true;
  }
  for (YInt32 k = 0; k < 3; k++) SetBranch(skeleton.rows, b1[k], 0);
  YInt32 nShort = 0;
  for (YInt32 k = 0; k < 3; k++) nShort += b1[k].count <= length1 ? 1 : 0;
  const YInt32 shape1 = YFExtractJunctionShape(&j1, dir1, dir2, dir3, dir4, dir5);
  for (YInt32 k = 0; k < 3; k++) {
    const YFExtractBranch& link = b1[k];
    if (link.status != 2 || link.count == 0) continue;
    YFExtractJunction j2;
    AnalyseJunction(analysis, link.x[link.count - 1], link.y[link.count - 1], &j2, Y_TRUE);
    if (j2.branchCount != 3) return false;
    const YFExtractBranch* b2 = j2.branches;
    // An eye: two branches of J1 and one of J2 close the hole.
    if (nShort >= 2) {
      for (YInt32 t = 0; t < 2; t++) {
        const YFExtractBranch& s = b1[kOtherBranches[k][t]];
        for (YInt32 m = 0; m < 3; m++) {
          if (!LastPointsMeet(s, b2[m])) continue;
          SetBranch(skeleton.rows, link, 255);
          SetBranch(skeleton.rows, s, 255);
          SetBranch(skeleton.rows, b2[m], 255);
          YInt32 x0 = link.x[link.count - 1], y0 = link.y[link.count - 1];
          YInt32 x1 = s.x[s.count - 1], y1 = s.y[s.count - 1];
          YInt32 cx = (x0 + x1 + x) / 3, cy = (y0 + y1 + y) / 3;
          YFExtractDrawSegment(cx, cy, x0, y0, skeleton.rows);
          YFExtractDrawSegment(cx, cy, x1, y1, skeleton.rows);
          YFExtractDrawSegment(cx, cy, x, y, skeleton.rows);
          return true;
        }
      }
    }
    // The branch of J2 that the link entered by.
    YInt32 middle = link.count / 2, m = 0;
    for (YInt32 t = 0; t < 3; t++) {
      if (Contains(b2[t], link.x[middle], link.y[middle])) {
        m = t;
        break;
      }
    }
    auto keepEnds = [&]() {
      for (YInt32 t = 0; t < 2; t++) {
        const YFExtractBranch& other = b1[kOtherBranches[k][t]];
        SetPoints(skeleton.rows, other, 0, std::clamp(lengthT, 0, other.count), 0);
      }
      for (YInt32 t = 0; t < 2; t++) SetBranch(skeleton.rows, b2[kOtherBranches[m][t]], 0);
    };
    const YInt32 shape2 = YFExtractJunctionShape(&j2, dir1, dir2, dir3, dir4, dir5);
    if (link.count < length2 && shape1 == 2 && shape2 == 2) {
      SetBranch(skeleton.rows, link, 255);
      keepEnds();
      return true;
    }
    const YFExtractBranch& o1 = b1[kOtherBranches[k][0]];
    const YFExtractBranch& o2 = b1[kOtherBranches[k][1]];
    const YFExtractBranch& q1 = b2[kOtherBranches[m][0]];
    const YFExtractBranch& q2 = b2[kOtherBranches[m][1]];
    if (link.count <= length3 && YFExtractDirectionDifference(o1.direction, o2.direction) <= dirDiff &&
        YFExtractDirectionDifference(q1.direction, q2.direction) <= dirDiff) {
      if (link.count > 2) SetPoints(skeleton.rows, link, 1, link.count - 1, 255);
      keepEnds();
      return true;
    }
  }
  return false;
}

}  // namespace

template <typename Params>
void YFExtractRepairJunction(const YFExtractPlane<YUInt8>& skeleton, YInt32 x, YInt32 y,
                             const Params& params) noexcept {
  RepairJunctionAt(JunctionAnalysis::Of(skeleton, params), x, y, params);
}

template <typename Params>
void YFExtractEliminateEyes(const YFExtractPlane<YUInt8>& skeleton, YUInt8* const* orientation,
                            const Params& params) noexcept {
  const YInt32 w = skeleton.w, h = skeleton.h;
  const JunctionAnalysis analysis = JunctionAnalysis::Of(skeleton, params);
  // Only a junction (crossing number 3) is repaired; a repair may change the
  // skeleton.
  YFExtractScanCrossings(skeleton.rows, w, {21, 21, w - 22, h - 22}, kYFExtractJunctions, [&](YInt32 x, YInt32 y) {
    if ((orientation[y][x] & 0x80) != 0) return YFExtractScan::kOn;
    return RepairJunctionAt(analysis, x, y, params) ? YFExtractScan::kReread : YFExtractScan::kOn;
  });
}

template void YFExtractRepairJunction(const YFExtractPlane<YUInt8>&, YInt32, YInt32, const YFExtractParams&) noexcept;
template void YFExtractRepairJunction(const YFExtractPlane<YUInt8>&, YInt32, YInt32,
                                      const YFExtractLightParams&) noexcept;
template void YFExtractEliminateEyes(const YFExtractPlane<YUInt8>&, YUInt8* const*, const YFExtractParams&) noexcept;
template void YFExtractEliminateEyes(const YFExtractPlane<YUInt8>&, YUInt8* const*,
                                     const YFExtractLightParams&) noexcept;

namespace {

// A full block holding the eye elimination's values of the entry points'
// lists (the others zero: the pass reads none of them).
YFExtractParams EyesBlock(YInt32 T, YBoolean useOldDir, const YInt32 (&dirs)[5], const YInt32 (&lengths)[4],
                          YInt32 dirDiff) noexcept {
  YFExtractParams p{};
  p.EyesEliminationTraceLength = T;
  p.UseOldDirCompute = useOldDir;
  p.EyesEliminationDir1 = dirs[0];
  p.EyesEliminationDir2 = dirs[1];
  p.EyesEliminationDir3 = dirs[2];
  p.EyesEliminationDir4 = dirs[3];
  p.EyesEliminationDir5 = dirs[4];
  p.EyesEliminationLength1 = lengths[0];
  p.EyesEliminationLength2 = lengths[1];
  p.EyesEliminationLength3 = lengths[2];
  p.EyesEliminationLengthT = lengths[3];
  p.EyesEliminationDirDiff = dirDiff;
  return p;
}

}  // namespace

void YFExtractRepairJunction(YInt32 w, YInt32 h, YUInt8** skeleton, YInt32 x, YInt32 y, YInt32 T, YBoolean useOldDir,
                             YInt32 dir1, YInt32 dir2, YInt32 dir3, YInt32 dir4, YInt32 dir5, YInt32 length1,
                             YInt32 length2, YInt32 length3, YInt32 lengthT, YInt32 dirDiff) noexcept {
  YFExtractRepairJunction(
      YFExtractPlane<YUInt8>{w, h, skeleton}, x, y,
      EyesBlock(T, useOldDir, {dir1, dir2, dir3, dir4, dir5}, {length1, length2, length3, lengthT}, dirDiff));
}

void YFExtractEliminateEyes(YInt32 w, YInt32 h, YUInt8** skeleton, YUInt8* const* orientation, YInt32 T,
                            YBoolean useOldDir, YInt32 dir1, YInt32 dir2, YInt32 dir3, YInt32 dir4, YInt32 dir5,
                            YInt32 length1, YInt32 length2, YInt32 length3, YInt32 lengthT, YInt32 dirDiff) noexcept {
  YFExtractEliminateEyes(
      YFExtractPlane<YUInt8>{w, h, skeleton}, orientation,
      EyesBlock(T, useOldDir, {dir1, dir2, dir3, dir4, dir5}, {length1, length2, length3, lengthT}, dirDiff));
}
