// The template merge's consolidation of one set: the samples' minutiae are
// copied into working points, aligned to a reference sample and clustered;
// the clusters are pruned geometrically while each sample's shift is fitted
// again to the cluster centres; minutiae that no other sample could have
// seen become clusters of their own; everything moves to a small margin
// from the origin and each cluster gives one minutia with median
// coordinates and attributes.  The convex hull of a sample's points stands
// for that sample's area of view.
#include "adapter/merge_private.h"

#include "biometrics/matching/sine_cosine.h"
#include "biometrics/records/fixed_geometry.h"
#include "core/core.h"
#include "core/kit/checks.h"

#include <cstring>

namespace yadapter {
namespace {

// The limit is a squared distance, compared with <=, so no root is needed: a point 3 across and 4
// up from a hull gives 9 + 16 = 25 and still counts as covered.
constexpr int32_t kCoverDistanceSquared = 25;
constexpr int32_t kMargin = 5;
// Caps the emitted coordinates as well as the width and height, and seeds the search for the
// bounds in TemplateMergeShiftToMargin.
constexpr int32_t kMaxCoordinate = 2047;
constexpr int32_t kOutputResolution = kNativePpi;

// The limits of one pruning round. The radius serves twice, as a limit on each axis and as a limit
// on the straight distance; the angle tolerance is in steps of 1/256 turn.
struct Refinement {
  int32_t radius;
  int32_t angleTolerance;
};
// The second round can be tighter because the samples have been shifted onto the cluster centres
// after the first. A tolerance of 8 steps is 8 x 360 / 256 = 11.25 degrees.
constexpr Refinement kRefinements[2] = {{30, 8}, {25, 7}};

const YInt32* Sines() { return YFSineCosineTable(); }
// Angles are bytes, 256 steps to the full turn, so any angle is a valid index. The cosines start
// at entry 256, which means entries 0 to 511 of the table are read.
const YInt32* Cosines() { return YFSineCosineTable() + 256; }

// Hull of count points whose indices pSorted holds in X-then-Y order.
void SortedIndices(int32_t count, const MergePoint* pPoints, int64_t* pKeys, int32_t* pSorted) {
  // The minima are subtracted before the keys are packed, so negative coordinates, which a
  // transform can produce, still give non-negative parts that order correctly.
  int32_t minX = 0, minY = 0;
  for (int32_t i = 0; i < count; ++i) {
    if (i == 0 || pPoints[i].X < minX) minX = pPoints[i].X;
    if (i == 0 || pPoints[i].Y < minY) minY = pPoints[i].Y;
  }
  for (int32_t i = 0; i < count; ++i) {
    // X sits above Y in one 64-bit key, so a single comparison orders by X and then by Y. With
    // minima (-10, 4) the point (-3, 10) gives 7 x 65536 + 6 = 458758. The Y span must stay below
    // 65536, or Y would spill into the bits of X.
    pKeys[i] = (static_cast<int64_t>(pPoints[i].X - minX) << 16) | static_cast<int64_t>(pPoints[i].Y - minY);
    pSorted[i] = i;
  }
  MergeSelectionSort(count, pKeys, pSorted, sizeof(int32_t));
}

// The samples other than skip whose area holds (x, y) or lies within the
// covering distance of it, counted up to limit (0: no limit).
int32_t CoveringSamples(int32_t n, const int32_t* pUsed, MergePoint* const* ppPoints, const int32_t* pHullCounts,
                        int32_t* const* ppHullIndices, int32_t x, int32_t y, int32_t skip,
                        const MergeCluster* pCluster, int32_t limit) {
  int32_t count = 0;
  for (int32_t k = 0; k < n; ++k) {
    if (!pUsed[k] || k == skip) continue;
    // With a cluster given, samples that already have a member in it are passed over, so the
    // caller can add its own member count without counting a sample twice.
    if (pCluster != nullptr && pCluster->members[k] != kMergeNoMember) continue;
    if (PointHullDistanceSquared(x, y, ppPoints[k], pHullCounts[k], ppHullIndices[k]) <= kCoverDistanceSquared) {
      ++count;
      // Stops the hull tests as soon as the caller's question is settled; the result is then the
      // limit itself, not the full number of covering samples.
      if (limit > 0 && count >= limit) break;
    }
  }
  return count;
}

// The members of a cluster: sample indices and minutia indices.
int32_t Members(int32_t n, const MergeCluster& cluster, int32_t* pSamples, int32_t* pMinutiae) {
  int32_t count = 0;
  TemplateMergeListAssigned(n, cluster.members, &count, pSamples, pMinutiae);
  return count;
}

}  // namespace

// ---- Points and transforms -----------------------------------------------------------

void MergePointCopy(MergePoint* pDestination, const MergePoint& source) { *pDestination = source; }

// The working copy carries only position and angle, plus a flag that starts cleared. Quality, type
// and the other attributes are later read from the sample's own record through the same index.
MergePoint MergePointFromMinutia(const CompactMinutia& minutia) {
  MergePoint p{};
  p.X = minutia.X;
  p.Y = minutia.Y;
  p.angle = minutia.angle;
  p.clustered = 0;
  return p;
}

// Lays the samples' points end to end in pStorage and sets each row pointer to its sample's first
// point. Point l of row k stays paired with minutia l of sample k, which the member indices of the
// clusters depend on. pStorage must have room for the sum of all counts.
void TemplateMergeGatherPoints(int32_t n, const MergeSample* pSamples, MergePoint** ppPoints, MergePoint* pStorage) {
  size_t offset = 0;
  for (int32_t k = 0; k < n; ++k) {
    ppPoints[k] = pStorage + offset;
    for (int32_t l = 0; l < pSamples[k].count; ++l) ppPoints[k][l] = MergePointFromMinutia(pSamples[k].minutiae[l]);
    offset += static_cast<size_t>(pSamples[k].count);
  }
}

// Turns the point about the origin first and shifts it afterwards; swapping the two would give
// another position. The direction turns along and wraps at 256, so angle 250 turned by 10 becomes
// 4.
void TransformPoint(uint8_t rotation, int32_t dx, int32_t dy, uint8_t* pAngle, int32_t* pX, int32_t* pY) {
  const int64_t c = Cosines()[rotation], s = Sines()[rotation];
  // Both coordinates are read here before either is overwritten, since each result depends on
  // both.
  const Q14Point turned = RotateQ14(c, s, *pX, *pY);
  *pX = static_cast<int32_t>(dx + turned.x);
  *pY = static_cast<int32_t>(dy + turned.y);
  *pAngle = static_cast<uint8_t>((*pAngle + rotation) & 255);
}

void TransformPoints(MergePoint* pPoints, int32_t count, uint8_t rotation, int32_t dx, int32_t dy) {
  for (int32_t i = 0; i < count; ++i) TransformPoint(rotation, dx, dy, &pPoints[i].angle, &pPoints[i].X, &pPoints[i].Y);
}

// A second name for the same work; a change to TransformPoints reaches the callers of both.
void TransformPointsAlias(MergePoint* pPoints, int32_t count, uint8_t rotation, int32_t dx, int32_t dy) {
  TransformPoints(pPoints, count, rotation, dx, dy);
}

// ---- Hulls ---------------------------------------------------------------------------

void ConvexHullMonotoneChain(int32_t count, const MergePoint* pPoints, int32_t* pVertexCount, int32_t* pIndices,
                             const int32_t* pSorted) {
  // Builds the hull as a stack in pIndices, k being its height: the sorted points are walked
  // forwards for the lower side and backwards for the upper. The start vertex is stored again at
  // the end, so consecutive entries form every edge; the corners of a square give 5 entries. A
  // single point gives one entry.
  int32_t k = 0;
  auto turnsLeft = [&](int32_t next) {
    // The turn must be strictly to the left, so a middle point on a straight edge is dropped.
    return PointCross(pPoints[pIndices[k - 2]], pPoints[pIndices[k - 1]], pPoints[next]) > 0;
  };
  for (int32_t i = 0; i < count; ++i) {
    while (k >= 2 && !turnsLeft(pSorted[i])) --k;
    pIndices[k++] = pSorted[i];
  }
  // The return walk may not pop below the last point of the lower side, or it would eat into the
  // finished half. That last point is already on the stack, which is why the walk starts at count
  // - 2.
  const int32_t lower = k + 1;
  for (int32_t i = count - 2; i >= 0; --i) {
    while (k >= lower && !turnsLeft(pSorted[i])) --k;
    pIndices[k++] = pSorted[i];
  }
  *pVertexCount = k;
}

// Sorts the points, then runs the chain over them. The vertices come back as indices into pPoints,
// not as copies, so the hull follows the points when they are moved together. No points is a
// success with zero vertices.
int32_t ConvexHullFromPoints(int32_t count, const MergePoint* pPoints, int32_t* pVertexCount, int32_t* pIndices) {
  if (pPoints == nullptr || pVertexCount == nullptr || pIndices == nullptr) return kCompactNullArgument;
  *pVertexCount = 0;
  if (count <= 0) return 0;
  void* block = nullptr;
  // One block holds both work arrays. The 64-bit keys come first, so the 32-bit indices behind
  // them are aligned without padding.
  Y_CHECK(YMemoryAllocate((sizeof(int64_t) + sizeof(int32_t)) * static_cast<size_t>(count), &block));
  auto* keys = static_cast<int64_t*>(block);
  auto* sorted = reinterpret_cast<int32_t*>(keys + count);
  SortedIndices(count, pPoints, keys, sorted);
  ConvexHullMonotoneChain(count, pPoints, pVertexCount, pIndices, sorted);
  YMemoryFree(block);
  return 0;
}

// Gives each sample its own stretch of the shared index storage and builds its hull there. An
// error ends the loop at once, leaving the rows of the later samples unset.
int32_t TemplateMergeBuildHulls(int32_t n, const MergeSample* pSamples, MergePoint* const* ppPoints,
                                int32_t* pIndexStorage, int32_t* pVertexCounts, int32_t** ppIndexRows) {
  // The chain may hold up to 2 x count + 1 indices while it is built.
  size_t offset = 0;
  for (int32_t k = 0; k < n; ++k) {
    ppIndexRows[k] = pIndexStorage + offset;
    offset += 2 * static_cast<size_t>(pSamples[k].count) + 1;
    int32_t r = ConvexHullFromPoints(pSamples[k].count, ppPoints[k], &pVertexCounts[k], ppIndexRows[k]);
    if (r != 0) return r;
  }
  return 0;
}

// The vertices run counter-clockwise, so a point to the right of any edge is outside. A point
// exactly on an edge gives a zero product and counts as inside.
int32_t PointInConvexHull(int32_t x, int32_t y, const MergePoint* pPoints, int32_t vertexCount,
                          const int32_t* pIndices) {
  // With fewer than two vertices there is no edge to test, and every point is taken as inside.
  // PointHullDistanceSquared therefore always has an edge to measure once this test says outside.
  if (vertexCount < 2) return 1;
  for (int32_t i = 0; i + 1 < vertexCount; ++i) {
    const MergePoint& a = pPoints[pIndices[i]];
    const MergePoint& b = pPoints[pIndices[i + 1]];
    if (CrossProduct3(a.X, a.Y, b.X, b.Y, x, y) < 0) return 0;
  }
  return 1;
}

// Projects p onto the line through a and b. The dot product e tells where the foot falls: below 0
// it lies before a, from d on it lies at or past b, and in between the distance is the
// perpendicular one.
int64_t PointSegmentDistanceSquared(const MergePoint& p, const MergePoint& a, const MergePoint& b) {
  const int64_t ex = static_cast<int64_t>(b.X) - a.X, ey = static_cast<int64_t>(b.Y) - a.Y;
  const int64_t px = static_cast<int64_t>(p.X) - a.X, py = static_cast<int64_t>(p.Y) - a.Y;
  const int64_t e = DotProduct2(px, py, ex, ey);
  const int64_t d = DotProduct2(ex, ey, ex, ey);
  const int64_t toA = DotProduct2(px, py, px, py);
  if (e < 0) return toA;
  // An edge of zero length has e = d = 0 and leaves here, so the division below never meets a zero
  // d.
  if (e >= d) {
    const int64_t qx = static_cast<int64_t>(p.X) - b.X, qy = static_cast<int64_t>(p.Y) - b.Y;
    return DotProduct2(qx, qy, qx, qy);
  }
  // By Pythagoras the squared distance is |p - a|^2 less e^2 / d, with the quotient rounded to
  // nearest. For a = (0, 0), b = (3, 1), p = (1, 2): e = 5, d = 10, toA = 5, and 5 - (25 + 5) / 10
  // = 2, where the exact value is 2.5.
  const int64_t v = toA - (e * e + d / 2) / d;
  return v > 0 ? v : 0;
}

int64_t PointHullDistanceSquared(int32_t x, int32_t y, const MergePoint* pPoints, int32_t vertexCount,
                                 const int32_t* pIndices) {
  if (PointInConvexHull(x, y, pPoints, vertexCount, pIndices)) return 0;
  MergePoint p{};
  p.X = x;
  p.Y = y;
  int64_t best = INT64_MAX;
  // The chain repeats its first vertex at the end, so this loop reaches the closing edge as well.
  for (int32_t i = 0; i + 1 < vertexCount; ++i) {
    int64_t d = PointSegmentDistanceSquared(p, pPoints[pIndices[i]], pPoints[pIndices[i + 1]]);
    if (d < best) best = d;
  }
  return best;
}

// ---- Cluster members -----------------------------------------------------------------

void TemplateMergeListAssigned(int32_t count, const uint8_t* pMembers, int32_t* pCount, int32_t* pIndices,
                               int32_t* pValues) {
  // Packs the assigned entries into two parallel lists. Members {4, none, 7} give indices {0, 2}
  // and values {4, 7}. Both outputs need room for count entries.
  int32_t k = 0;
  for (int32_t i = 0; i < count; ++i) {
    if (pMembers[i] == kMergeNoMember) continue;
    pIndices[k] = i;
    pValues[k] = pMembers[i];
    ++k;
  }
  *pCount = k;
}

// Reads the working points, so the values are in the common frame once the samples are aligned.
// Any field other than X or Y yields the angle.
void ClusterGatherPointField(int32_t count, int32_t* pValues, MergePoint* const* ppPoints, const int32_t* pSamples,
                             const int32_t* pMinutiae, MergeField field) {
  for (int32_t i = 0; i < count; ++i) {
    const MergePoint& p = ppPoints[pSamples[i]][pMinutiae[i]];
    pValues[i] = field == kMergeFieldX ? p.X : field == kMergeFieldY ? p.Y : p.angle;
  }
}

// Reads the samples' own records, which the merge does not move. X, Y and angle taken here would
// be in the sample's frame; the merged position comes from ClusterGatherPointField instead.
void ClusterGatherMinutiaField(int32_t count, int32_t* pValues, const MergeSample* pSamples,
                               const int32_t* pSampleIndices, const int32_t* pMinutiae, MergeField field) {
  for (int32_t i = 0; i < count; ++i) {
    const CompactMinutia& m = pSamples[pSampleIndices[i]].minutiae[pMinutiae[i]];
    switch (field) {
      case kMergeFieldX: pValues[i] = m.X; break;
      case kMergeFieldY: pValues[i] = m.Y; break;
      case kMergeFieldAngle: pValues[i] = m.angle; break;
      case kMergeFieldQuality: pValues[i] = m.quality; break;
      case kMergeFieldCurvature: pValues[i] = m.curvature; break;
      case kMergeFieldG: pValues[i] = m.G; break;
    }
  }
}

// Adds the directions as unit vectors and takes the angle of the sum, because angles wrap. 250 and
// 6 average to 0 this way, where a plain mean would give 128.
void ClusterMeanAngle(int32_t count, MergePoint* const* ppPoints, const int32_t* pSamples, const int32_t* pMinutiae,
                      uint8_t* pAngle) {
  int32_t sumCos = 0, sumSin = 0;
  for (int32_t i = 0; i < count; ++i) {
    const uint8_t a = ppPoints[pSamples[i]][pMinutiae[i]].angle;
    sumCos += Cosines()[a];
    sumSin += Sines()[a];
  }
  *pAngle = static_cast<uint8_t>(CordicAtan2Angle(sumCos, sumSin) & 255);
}

void ClusterMajorityType(int32_t count, const MergeSample* pSamples, const int32_t* pSampleIndices,
                         const int32_t* pMinutiae, uint32_t* pType) {
  // Classes in the order that settles a tie: other, 3, 2, 1.
  int32_t votes[4] = {0, 0, 0, 0};
  for (int32_t i = 0; i < count; ++i) {
    const uint32_t t = pSamples[pSampleIndices[i]].minutiae[pMinutiae[i]].type;
    // Types 1, 2 and 3 land in slots 3, 2 and 1, and anything else in slot 0, so the slot order is
    // the tie order.
    ++votes[t >= 1 && t <= 3 ? 4 - static_cast<int32_t>(t) : 0];
  }
  int32_t best = 0;
  for (int32_t c = 1; c < 4; ++c) {
    // Only a strictly larger vote replaces the best, so the earlier slot wins a tie: one vote for
    // type 1 and one for type 3 give type 3.
    if (votes[c] > votes[best]) best = c;
  }
  *pType = best == 0 ? 0u : static_cast<uint32_t>(4 - best);
}

// Clears the membership of each value lying further from the centre than the tolerance; a value
// exactly at the tolerance stays. pValues and pIndices must be parallel, as
// TemplateMergeListAssigned and the gather functions produce them.
void TemplateMergeMarkOutliers(int32_t count, const int32_t* pValues, int32_t centre, int32_t tolerance,
                               const int32_t* pIndices, uint8_t* pMembers, int32_t circular) {
  for (int32_t i = 0; i < count; ++i) {
    int64_t d = static_cast<int64_t>(pValues[i]) - centre;
    if (circular) {
      d = MergeAngleDifference(pValues[i], centre);
    } else if (d < 0) {
      d = -d;
    }
    if (d > tolerance) pMembers[pIndices[i]] = kMergeNoMember;
  }
}

// ---- Centres, realignment, refinement ------------------------------------------------

int32_t TemplateMergeClusterCentres(int32_t n, MergePoint* const* ppPoints, int32_t clusterCount,
                                    MergePoint* pCentres, MergeCluster* pClusters, int32_t dropSingles) {
  // The arrays hold one entry per sample, so n may not exceed kMergeMaxSamples;
  // TemplateMergeConsolidate checks that before it gets here.
  int32_t samples[kMergeMaxSamples], minutiae[kMergeMaxSamples], values[kMergeMaxSamples];
  for (int32_t i = 0; i < clusterCount; ++i) {
    MergeCluster& cluster = pClusters[i];
    if (!cluster.kept) continue;
    const int32_t count = Members(n, cluster, samples, minutiae);
    // A centre resting on one sample confirms nothing, so on request such clusters are dissolved.
    // Their members are cleared too, not just the kept flag.
    if (dropSingles && count < 2) {
      std::memset(cluster.members, kMergeNoMember, sizeof cluster.members);
      cluster.kept = 0;
      continue;
    }
    // A kept cluster without members keeps the centre it had before.
    if (count == 0) continue;
    MergePoint& centre = pCentres[i];
    ClusterGatherPointField(count, values, ppPoints, samples, minutiae, kMergeFieldX);
    // X and Y take their medians separately, so the centre need not be one of the points. A single
    // stray barely matters: X values 100, 102 and 140 give 102, where the mean would be 114.
    centre.X = MedianInt(count, values);
    ClusterGatherPointField(count, values, ppPoints, samples, minutiae, kMergeFieldY);
    centre.Y = MedianInt(count, values);
    ClusterMeanAngle(count, ppPoints, samples, minutiae, &centre.angle);
  }
  return 0;
}

// Finds the turn that brings a sample's directions onto those of the cluster centres, either as a
// medoid or as a vector mean of the differences. In the pairs the sample field holds the cluster
// index here. Without pairs the rotation is 0 and pValid stays 0.
int32_t TemplateMergeEstimateRotation(const MergePoint* pCentres, const MergePoint* pPoints, int32_t pairCount,
                                      const MergeLink* pPairs, int32_t medoid, uint8_t* pRotation, int32_t* pValid) {
  *pRotation = 0;
  *pValid = 0;
  if (pairCount <= 0) return 0;
  uint8_t differences[kMergeMaxClusters];
  int32_t sumCos = 0, sumSin = 0;
  const int32_t count = pairCount < kMergeMaxClusters ? pairCount : kMergeMaxClusters;
  for (int32_t p = 0; p < count; ++p) {
    // The mask takes the difference round the circle: centre 3 and point 250 give -247, which
    // becomes 9.
    const uint8_t d = static_cast<uint8_t>((pCentres[pPairs[p].sample].angle - pPoints[pPairs[p].minutia].angle) & 255);
    differences[p] = d;
    sumCos += Cosines()[d];
    sumSin += Sines()[d];
  }
  *pRotation = static_cast<uint8_t>(
      (medoid ? CircularMedoidAngle(count, differences) : CordicAtan2Angle(sumCos, sumSin)) & 255);
  *pValid = 1;
  return 0;
}

int32_t TemplateMergeEstimateTranslation(const MergePoint* pCentres, const MergePoint* pPoints, int32_t pairCount,
                                         const MergeLink* pPairs, int32_t median, uint8_t rotation, int32_t* pDx,
                                         int32_t* pDy) {
  // No pairs means no shift can be told, and both outputs get the invalid mark; a caller must not
  // apply it. TemplateMergeRealignSamples avoids the case by leaving out samples without pairs.
  if (pairCount <= 0) {
    *pDx = kMergeInvalid;
    *pDy = kMergeInvalid;
    return 0;
  }
  const int64_t c = Cosines()[rotation], s = Sines()[rotation];
  int32_t xs[kMergeMaxClusters], ys[kMergeMaxClusters];
  const int32_t count = pairCount < kMergeMaxClusters ? pairCount : kMergeMaxClusters;
  int64_t sumX = 0, sumY = 0;
  for (int32_t p = 0; p < count; ++p) {
    const MergePoint& centre = pCentres[pPairs[p].sample];
    const MergePoint& point = pPoints[pPairs[p].minutia];
    const Q14Point turned = RotateQ14(c, s, point.X, point.Y);
    // Each pair proposes the shift that would put its turned point exactly on the centre. The
    // rotation passed in must be the one applied with the shift later, or the two do not fit
    // together.
    xs[p] = static_cast<int32_t>(centre.X - turned.x);
    ys[p] = static_cast<int32_t>(centre.Y - turned.y);
    sumX += xs[p];
    sumY += ys[p];
  }
  if (median) {
    *pDx = MedianInt(count, xs);
    *pDy = MedianInt(count, ys);
  } else {
    *pDx = MergeRoundedMean(sumX, count);
    *pDy = MergeRoundedMean(sumY, count);
  }
  return 0;
}

// Fits each used sample again to the cluster centres it has members in, moves its points, and
// folds the correction into its stored transform. The centres are only read, so they must be
// computed again afterwards.
int32_t TemplateMergeRealignSamples(int32_t n, int32_t* pUsed, const MergeSample* pSamples,
                                    MergePoint* const* ppPoints, int32_t clusterCount, const MergePoint* pCentres,
                                    const MergeCluster* pClusters, int32_t translationOnly, uint8_t* pRotations,
                                    int32_t* pDx, int32_t* pDy) {
  MergeLink pairs[kMergeMaxClusters];  // {cluster, minutia}
  for (int32_t k = 0; k < n; ++k) {
    if (!pUsed[k]) continue;
    int32_t count = 0;
    for (int32_t i = 0; i < clusterCount && count < kMergeMaxClusters; ++i) {
      if (!pClusters[i].kept || pClusters[i].members[k] == kMergeNoMember) continue;
      // The cluster index is stored in a byte, so kMergeMaxClusters must not go above 256.
      pairs[count].sample = static_cast<uint8_t>(i);
      pairs[count].minutia = pClusters[i].members[k];
      ++count;
    }
    // A sample with no member left in a kept cluster has nothing to be fitted to. It is taken out
    // of use and its points stay where they are.
    if (count == 0) {
      pUsed[k] = 0;
      continue;
    }
    uint8_t r = 0;
    if (!translationOnly) {
      int32_t valid = 0;
      TemplateMergeEstimateRotation(pCentres, ppPoints[k], count, pairs, 0, &r, &valid);
    }
    int32_t tx = 0, ty = 0;
    TemplateMergeEstimateTranslation(pCentres, ppPoints[k], count, pairs, 0, r, &tx, &ty);
    TransformPoints(ppPoints[k], pSamples[k].count, r, tx, ty);
    const int64_t c = Cosines()[r], s = Sines()[r];
    // The earlier shift was applied before this turn, so it has to be turned as well before the
    // new shift is added. With r = 0 the shifts simply add: (10, -4) and (2, 1) make (12, -3).
    const Q14Point turned = RotateQ14(c, s, pDx[k], pDy[k]);
    pDx[k] = static_cast<int32_t>(turned.x + tx);
    pDy[k] = static_cast<int32_t>(turned.y + ty);
    pRotations[k] = static_cast<uint8_t>((pRotations[k] + r) & 255);
  }
  return 0;
}

// Alternates pruning and fitting: members far from the centre go, the samples are shifted onto the
// centres using the members that remain, and the centres are taken again from the moved points.
// Clusters that fall below two members are dissolved at each recomputation.
int32_t TemplateMergeRefineClusters(int32_t n, int32_t* pUsed, const MergeSample* pSamples,
                                    MergePoint* const* ppPoints, int32_t clusterCount, MergePoint* pCentres,
                                    MergeCluster* pClusters, uint8_t* pRotations, int32_t* pDx, int32_t* pDy) {
  int32_t samples[kMergeMaxSamples], minutiae[kMergeMaxSamples], values[kMergeMaxSamples];
  TemplateMergeClusterCentres(n, ppPoints, clusterCount, pCentres, pClusters, 1);
  for (const Refinement& round : kRefinements) {
    const int64_t radiusSquared = static_cast<int64_t>(round.radius) * round.radius;
    for (int32_t i = 0; i < clusterCount; ++i) {
      MergeCluster& cluster = pClusters[i];
      if (!cluster.kept) continue;
      const MergePoint& centre = pCentres[i];
      // Every test is made on the members as they stand.
      const int32_t count = Members(n, cluster, samples, minutiae);
      ClusterGatherPointField(count, values, ppPoints, samples, minutiae, kMergeFieldX);
      TemplateMergeMarkOutliers(count, values, centre.X, round.radius, samples, cluster.members, 0);
      ClusterGatherPointField(count, values, ppPoints, samples, minutiae, kMergeFieldY);
      TemplateMergeMarkOutliers(count, values, centre.Y, round.radius, samples, cluster.members, 0);
      // The axis tests only cut a square; this one cuts the circle. In the first round an offset
      // of (25, 20) passes both axes at 30, but 625 + 400 = 1025 exceeds 900 and the member goes.
      for (int32_t m = 0; m < count; ++m) {
        const MergePoint& p = ppPoints[samples[m]][minutiae[m]];
        const int64_t dx = static_cast<int64_t>(p.X) - centre.X, dy = static_cast<int64_t>(p.Y) - centre.Y;
        if (dx * dx + dy * dy > radiusSquared) cluster.members[samples[m]] = kMergeNoMember;
      }
      ClusterGatherPointField(count, values, ppPoints, samples, minutiae, kMergeFieldAngle);
      TemplateMergeMarkOutliers(count, values, centre.angle, round.angleTolerance, samples, cluster.members, 1);
    }
    // The 1 before pRotations limits the fit to a translation. Shifting a whole sample leaves the
    // hull indices built earlier valid; the hulls are not built again after this.
    TemplateMergeRealignSamples(n, pUsed, pSamples, ppPoints, clusterCount, pCentres, pClusters, 1, pRotations, pDx,
                                pDy);
    TemplateMergeClusterCentres(n, ppPoints, clusterCount, pCentres, pClusters, 1);
  }
  return 0;
}

// Drops a cluster when fewer than a third of the samples that could have seen its centre have a
// member in it. Needs the centres and hulls in place. Only the kept flag is cleared, so later code
// must test it before reading the members.
void TemplateMergeDropWeakClusters(int32_t n, const int32_t* pUsed, MergePoint* const* ppPoints,
                                   int32_t clusterCount, const MergePoint* pCentres, MergeCluster* pClusters,
                                   const int32_t* pHullCounts, int32_t* const* ppHullIndices) {
  for (int32_t i = 0; i < clusterCount; ++i) {
    MergeCluster& cluster = pClusters[i];
    if (!cluster.kept) continue;
    int32_t members = 0;
    for (int32_t k = 0; k < n; ++k) members += pUsed[k] && cluster.members[k] != kMergeNoMember ? 1 : 0;
    const int32_t covering = members + CoveringSamples(n, pUsed, ppPoints, pHullCounts, ppHullIndices, pCentres[i].X,
                                                       pCentres[i].Y, -1, &cluster, 0);
    // The members are part of covering. Two members among 6 covering samples stay, since 6 < 6 is
    // false; among 7 they are dropped, since 6 < 7.
    if (3 * members < covering) cluster.kept = 0;
  }
}

// Refinement can take every sample out of use. The reference is then put back, so that its
// minutiae can still form the output; if any sample is in use nothing changes.
void TemplateMergeEnsureReference(int32_t n, int32_t* pUsed, int32_t reference) {
  for (int32_t k = 0; k < n; ++k) {
    if (pUsed[k]) return;
  }
  if (reference >= 0 && reference < n) pUsed[reference] = 1;
}

// Rebuilds the flags from the kept clusters alone, which frees the minutiae of dropped clusters to
// be considered by TemplateMergeAddUncoveredMinutiae. It must run after the last pruning and
// before that call.
void TemplateMergeMarkClustered(int32_t n, const MergeSample* pSamples, MergePoint* const* ppPoints,
                                int32_t clusterCount, const MergeCluster* pClusters) {
  for (int32_t k = 0; k < n; ++k) {
    for (int32_t l = 0; l < pSamples[k].count; ++l) ppPoints[k][l].clustered = 0;
  }
  for (int32_t i = 0; i < clusterCount; ++i) {
    if (!pClusters[i].kept) continue;
    for (int32_t k = 0; k < n; ++k) {
      if (pClusters[i].members[k] != kMergeNoMember) ppPoints[k][pClusters[i].members[k]].clustered = 1;
    }
  }
}

void TemplateMergeAddUncoveredMinutiae(int32_t n, const int32_t* pUsed, const MergeSample* pSamples,
                                       MergePoint* const* ppPoints, int32_t maxClusters, int32_t* pClusterCount,
                                       MergePoint* pCentres, MergeCluster* pClusters, const int32_t* pHullCounts,
                                       int32_t* const* ppHullIndices) {
  for (int32_t k = 0; k < n; ++k) {
    if (!pUsed[k]) continue;
    for (int32_t l = 0; l < pSamples[k].count; ++l) {
      const MergePoint& p = ppPoints[k][l];
      if (p.clustered) continue;
      // Sample k itself is left out, and the count stops at 2 because only the difference between
      // one and more than one matters.
      const int32_t seen = CoveringSamples(n, pUsed, ppPoints, pHullCounts, ppHullIndices, p.X, p.Y, k, nullptr, 2);
      // A minutia is added when at most one other used sample covers it; two or more that cover it
      // without confirming it speak against it. Once the cluster array is full, further minutiae
      // are passed over without an error.
      if (seen > 1 || *pClusterCount >= maxClusters) continue;
      MergeCluster& cluster = pClusters[*pClusterCount];
      std::memset(cluster.members, kMergeNoMember, sizeof cluster.members);
      cluster.members[k] = static_cast<uint8_t>(l);
      cluster.kept = 1;
      // With a single member the point is its own centre, so nothing needs to be computed.
      MergePointCopy(&pCentres[*pClusterCount], p);
      pCentres[*pClusterCount].clustered = 0;
      ++*pClusterCount;
    }
  }
}

// Moves all points by one common offset so that the smallest X and Y land on the margin: with minX
// = -12 and margin 5 everything moves by 17. The bounds handed back are those before the move, so
// only their differences describe the moved points. The cluster centres are not moved here.
void TemplateMergeShiftToMargin(int32_t n, const MergeSample* pSamples, MergePoint* const* ppPoints, int32_t margin,
                                int32_t* pMinX, int32_t* pMinY, int32_t* pMaxX, int32_t* pMaxY) {
  int32_t minX = kMaxCoordinate, minY = kMaxCoordinate, maxX = -kMaxCoordinate, maxY = -kMaxCoordinate;
  for (int32_t k = 0; k < n; ++k) {
    for (int32_t l = 0; l < pSamples[k].count; ++l) {
      const MergePoint& p = ppPoints[k][l];
      if (p.X < minX) minX = p.X;
      if (p.Y < minY) minY = p.Y;
      if (p.X > maxX) maxX = p.X;
      if (p.Y > maxY) maxY = p.Y;
    }
  }
  for (int32_t k = 0; k < n; ++k) {
    for (int32_t l = 0; l < pSamples[k].count; ++l) {
      ppPoints[k][l].X += margin - minX;
      ppPoints[k][l].Y += margin - minY;
    }
  }
  *pMinX = minX;
  *pMinY = minY;
  *pMaxX = maxX;
  *pMaxY = maxY;
}

int32_t TemplateMergeEmitMinutiae(int32_t n, const MergeSample* pSamples, MergePoint* const* ppPoints,
                                  int32_t clusterCount, MergePoint* pCentres, MergeCluster* pClusters,
                                  int32_t width, int32_t height, int32_t horzResolution, int32_t vertResolution,
                                  int32_t* pCount, YList* pMinutiae) {
  *pCount = 0;
  // The points have just been shifted, so the centres are stale and must be taken again.
  // Single-member clusters are kept this time, because the uncovered minutiae added before are
  // exactly that.
  TemplateMergeClusterCentres(n, ppPoints, clusterCount, pCentres, pClusters, 0);
  int32_t samples[kMergeMaxSamples], minutiae[kMergeMaxSamples], values[kMergeMaxSamples];
  // Clusters go out in index order up to the output limit, so minutiae appended by
  // TemplateMergeAddUncoveredMinutiae are the first to be cut off.
  for (int32_t i = 0; i < clusterCount && *pCount < kMergeMaxOutput; ++i) {
    const MergeCluster& cluster = pClusters[i];
    const MergePoint& centre = pCentres[i];
    if (!cluster.kept) continue;
    // Keeps the later casts to 16 bits free of negative or oversized values.
    if (centre.X < 0 || centre.X > kMaxCoordinate || centre.Y < 0 || centre.Y > kMaxCoordinate) continue;
    // The centre is in native units while width and height are compared in pixels, hence the
    // conversion for each axis.
    if (NativeToPixels(centre.X, horzResolution) >= width || NativeToPixels(centre.Y, vertResolution) >= height) {
      continue;
    }
    const int32_t count = Members(n, cluster, samples, minutiae);
    if (count == 0) continue;
    CompactMinutia m{};
    m.X = static_cast<uint16_t>(centre.X);
    m.Y = static_cast<uint16_t>(centre.Y);
    m.angle = centre.angle;
    // Position and angle come from the aligned points; quality, curvature, G and type come from
    // the original records through the same member lists.
    ClusterGatherMinutiaField(count, values, pSamples, samples, minutiae, kMergeFieldQuality);
    m.quality = static_cast<uint8_t>(MedianInt(count, values));
    ClusterGatherMinutiaField(count, values, pSamples, samples, minutiae, kMergeFieldCurvature);
    m.curvature = static_cast<uint8_t>(MedianInt(count, values));
    ClusterGatherMinutiaField(count, values, pSamples, samples, minutiae, kMergeFieldG);
    m.G = static_cast<uint8_t>(MedianInt(count, values));
    ClusterMajorityType(count, pSamples, samples, minutiae, &m.type);
    Y_CHECK(YListAdd(pMinutiae, nullptr, &m, sizeof m));
    ++*pCount;
  }
  return 0;
}

// ---- One pass ------------------------------------------------------------------------

int32_t TemplateMergeConsolidate(int32_t n, const MergeSample* pSamples, int32_t* pUsed,
                                 const PairMatchResult* pResults, int32_t threshold, MergeSetResult* pResult) {
  if (pSamples == nullptr || pUsed == nullptr || pResults == nullptr) return kCompactNullArgument;
  if (n <= 0 || n > kMergeMaxSamples) return kCompactInvalidArgument;
  int32_t total = 0;
  // The total sizes the working block, and a set with too many minutiae ends here before anything
  // is allocated.
  int32_t r = TemplateMergeCountMinutiae(n, pSamples, &total, kMergeMaxMinutiae);
  if (r != 0) return r;

  // One block: points and their rows, centres, clusters, hulls, transforms.
  const size_t points = static_cast<size_t>(total);
  // Matches the 2 x count + 1 indices per sample that TemplateMergeBuildHulls hands out. Samples
  // of 40, 50 and 30 minutiae need 2 x 120 + 3 = 243.
  const size_t hullIndices = 2 * points + static_cast<size_t>(n);
  // The parts follow one another in the order of the pointers set up below, pointers first and
  // single bytes last, so that each part starts aligned. The 3 x n integers are hull counts, dx
  // and dy, and the final n bytes are the rotations. A change here must be matched there.
  const size_t bytes = sizeof(MergePoint*) * n + sizeof(int32_t*) * n + sizeof(MergePoint) * (points + kMergeMaxClusters) +
                       sizeof(MergeCluster) * kMergeMaxClusters +
                       sizeof(int32_t) * (hullIndices + 3 * static_cast<size_t>(n)) + n;
  void* block = nullptr;
  Y_CHECK(YMemoryAllocateZeroed(bytes, &block));
  auto** pointRows = static_cast<MergePoint**>(block);
  auto** hullRows = reinterpret_cast<int32_t**>(pointRows + n);
  auto* pointStorage = reinterpret_cast<MergePoint*>(hullRows + n);
  MergePoint* centres = pointStorage + points;
  auto* clusters = reinterpret_cast<MergeCluster*>(centres + kMergeMaxClusters);
  auto* hullStorage = reinterpret_cast<int32_t*>(clusters + kMergeMaxClusters);
  int32_t* hullCounts = hullStorage + hullIndices;
  int32_t* dx = hullCounts + n;
  int32_t* dy = dx + n;
  auto* rotations = reinterpret_cast<uint8_t*>(dy + n);

  YList list;
  bool listReady = false;
  int32_t clusterCount = 0, count = 0, width = 0, height = 0;
  int32_t reference = 0;
  TemplateMergeGatherPoints(n, pSamples, pointRows, pointStorage);
  r = TemplateMergeAlignSamples(n, &reference, pResults, threshold, rotations, dx, dy, pUsed);
  if (r == 0) {
    // Only samples in use after the alignment have a transform to apply; clustering then compares
    // points in one common frame.
    for (int32_t k = 0; k < n; ++k) {
      if (pUsed[k]) TransformPoints(pointRows[k], pSamples[k].count, rotations[k], dx[k], dy[k]);
    }
    r = TemplateMergeClusterMinutiae(n, pUsed, total, pSamples, pointRows, &clusterCount, kMergeMaxClusters,
                                     clusters);
  }
  // The hulls are built on aligned points. From here on whole samples are only shifted, so the
  // stored indices keep describing the right outline.
  if (r == 0) r = TemplateMergeBuildHulls(n, pSamples, pointRows, hullStorage, hullCounts, hullRows);
  if (r == 0) {
    // The weak-cluster test needs the centres, which the clustering leaves
    // unset: they are computed first, keeping every cluster.
    TemplateMergeClusterCentres(n, pointRows, clusterCount, centres, clusters, 0);
    TemplateMergeDropWeakClusters(n, pUsed, pointRows, clusterCount, centres, clusters, hullCounts, hullRows);
    TemplateMergeRefineClusters(n, pUsed, pSamples, pointRows, clusterCount, centres, clusters, rotations, dx, dy);
    // Must follow the refinement, which can clear pUsed, and precede the uncovered minutiae, which
    // are taken from used samples only.
    TemplateMergeEnsureReference(n, pUsed, reference);
    TemplateMergeMarkClustered(n, pSamples, pointRows, clusterCount, clusters);
    TemplateMergeAddUncoveredMinutiae(n, pUsed, pSamples, pointRows, kMergeMaxClusters, &clusterCount, centres,
                                      clusters, hullCounts, hullRows);
    if (clusterCount > 0) {
      int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;
      TemplateMergeShiftToMargin(n, pSamples, pointRows, kMargin, &minX, &minY, &maxX, &maxY);
      // The margin counts on both sides: points from 10 to 310 move to 5 to 305 and give a width
      // of 310. With no clusters both sizes stay 0.
      width = maxX - minX + 2 * kMargin;
      height = maxY - minY + 2 * kMargin;
      if (width > kMaxCoordinate) width = kMaxCoordinate;
      if (height > kMaxCoordinate) height = kMaxCoordinate;
    }
    r = YListInitCapacity(&list, sizeof(CompactMinutia), nullptr, kMergeMaxOutput);
    listReady = r >= 0;
  }
  if (r == 0) {
    r = TemplateMergeEmitMinutiae(n, pSamples, pointRows, clusterCount, centres, clusters, width, height,
                                  kOutputResolution, kOutputResolution, &count, &list);
  }
  // The counts and sizes needed below are held in locals and the list, so the block can go here on
  // success and failure alike.
  YMemoryFree(block);
  // A null pResult is reported only now, by which time pUsed has already been updated.
  if (r == 0 && pResult == nullptr) r = kCompactNullArgument;
  if (r == 0) {
    int32_t used = 0, quality = 0, setQuality = 0;
    for (int32_t k = 0; k < n; ++k) {
      if (!pUsed[k]) continue;
      ++used;
      quality += pSamples[k].quality;
      setQuality += pSamples[k].setQuality;
    }
    void* items = nullptr;
    int32_t length = 0;
    r = YListDetachArray(&list, sizeof(CompactMinutia), nullptr, &items, &length);
    if (r == 0) {
      pResult->count = length;
      pResult->minutiae = static_cast<CompactMinutia*>(items);
      // The qualities are averaged over the samples still in use, and the division truncates: 61
      // and 70 give 65. The used test prevents a division by zero.
      pResult->quality = static_cast<uint8_t>(used > 0 ? quality / used : 0);
      pResult->setQuality = static_cast<uint8_t>(used > 0 ? setQuality / used : 0);
      pResult->width = static_cast<uint16_t>(width);
      pResult->height = static_cast<uint16_t>(height);
    }
  }
  // Runs on failure too, but only when the list was set up. After a successful detach the minutiae
  // belong to pResult, and the caller has to release them.
  if (listReady) YListDispose(&list);
  return r;
}

}  // namespace yadapter
