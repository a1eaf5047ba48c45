// The template merge's clustering: the correspondences that the pair
// matching left each minutia become groups holding at most one minutia per
// sample.  Seeds are taken by decreasing total affinity; each seed grows a
// candidate group along the correspondences, every sample contributes its
// best-supported candidate, and a minutia moves to a later cluster only when
// that cluster supports it better.  The clusters are then ranked by size.
#include <cstring>

#include "adapter/merge_private.h"
#include "core/core.h"
#include "core/kit/checks.h"
#include "core/kit/holders.h"

namespace yadapter {
namespace {

// Groups matching minutiae of different samples into clusters. TemplateMergeClusterMinutiae lays
// out one working block, orders the minutiae as seeds, grows provisional clusters from them, ranks
// these by size and writes the largest as records. The stages communicate through ClusterWork,
// where -1 means no cluster, not visited or nothing chosen. Several arrays change their meaning
// between stages, so the stages must run in this order.
constexpr int32_t kSelfAffinity = 3600;

}  // namespace

// Coinciding points with equal angles score 3600. An angle difference of 4 with offsets 10 and 5
// gives 3600 - 400 - 500 = 2700. An angle difference of 12 or a distance of 30 alone brings it to
// 0. The range 0 to 3600 fits the 16-bit arrays that hold it.
int32_t MergePointAffinity(const MergePoint& p, const MergePoint& q) {
  const int64_t a = MergeAngleDifference(p.angle, q.angle);
  const int64_t dx = static_cast<int64_t>(p.X) - q.X, dy = static_cast<int64_t>(p.Y) - q.Y;
  const int64_t v = kSelfAffinity - 25 * a * a - 4 * (dx * dx + dy * dy);
  return v > 0 ? static_cast<int32_t>(v) : 0;
}

int32_t ClusterIsAccepted(const int32_t* pUsed, int32_t count, const MergeLink* pList, int16_t* const* ppAssigned) {
  int32_t assigned = 0, free = 0;
  for (int32_t i = 0; i < count; ++i) {
    const MergeLink& link = pList[i];
    if (!pUsed[link.sample]) continue;
    if (ppAssigned[link.sample][link.minutia] >= 0) {
      ++assigned;
    } else {
      ++free;
    }
  }
  // A return of 1 makes GrowClusters skip the seed: at least as many correspondents are already in
  // clusters as are free. A tie and an empty list both give 1.
  return assigned < free ? 0 : 1;
}

// Expects ppQ to be negative and ppR to be zero for every minutia. pWork serves as the queue and
// afterwards lists every minutia touched, which the caller needs to restore both arrays.
void TemplateMergeGrowCluster(const int32_t* pUsed, MergePoint* const* ppPoints, const MergePoint& seed,
                              const MergeLink* pSeeds, int32_t seedCount, const MergeSample* pSamples,
                              int32_t* pWorkLength, MergeLink* pWork, int16_t* const* ppQ, uint8_t* const* ppR,
                              int32_t* const* ppS) {
  int32_t length = 0;
  for (int32_t i = 0; i < seedCount; ++i) {
    const MergeLink& s = pSeeds[i];
    ppQ[s.sample][s.minutia] =
        static_cast<int16_t>(MergePointAffinity(seed, ppPoints[s.sample][s.minutia]));
    pWork[length++] = s;
  }
  // length grows while the loop runs, so the search spreads along the links until nothing new
  // turns up.
  for (int32_t w = 0; w < length; ++w) {
    const int32_t d = pWork[w].sample, m = pWork[w].minutia;
    // A minutia that another cluster supports at least as well is not expanded, and neither is one
    // with affinity 0.
    if (!pUsed[d] || ppQ[d][m] <= ppS[d][m]) continue;
    const MergeSample& sample = pSamples[d];
    const MergeLink* list = sample.correspondents + static_cast<size_t>(m) * sample.correspondentStride;
    for (int32_t e = 0; e < sample.correspondentCounts[m]; ++e) {
      const int32_t a = list[e].sample, b = list[e].minutia;
      if (!pUsed[a]) continue;
      // Negative means not yet seen; an affinity of 0 already counts as seen. Each minutia
      // therefore enters the list once, which bounds its length by the number of minutiae.
      if (ppQ[a][b] < 0) {
        // Measured against the seed and not against the neighbour that led here, so a group cannot
        // drift away along a chain of small steps.
        ppQ[a][b] = static_cast<int16_t>(MergePointAffinity(seed, ppPoints[a][b]));
        pWork[length++] = list[e];
      }
      if (ppQ[a][b] > ppS[a][b]) {
        // Both ends gain a count per link, so a link listed on both sides counts twice if both
        // ends are expanded.
        ++ppR[d][m];
        ++ppR[a][b];
      }
    }
  }
  *pWorkLength = length;
}

namespace {

// The clustering's working arrays, carved out of one zeroed block: per
// sample a row of each per-minutia array (S the best support so far, C the
// cluster, Q and R the affinity and count of the growing candidate, G the
// count that won S), the sort keys, the chosen minutia and its product per
// sample, the provisional clusters' sizes and ranks, the seed order and the
// growth's work list.
struct ClusterWork {
  // Holds the memory; the pointers below only refer into it and must not outlive it.
  ycore::Block block;
  int32_t** sRows = nullptr;
  int16_t** cRows = nullptr;
  int16_t** qRows = nullptr;
  uint8_t** gRows = nullptr;
  uint8_t** rRows = nullptr;
  // Used twice: for the seeds' affinity sums, then for the negated cluster sizes.
  int64_t* keys = nullptr;
  int32_t* s = nullptr;
  int32_t* chosen = nullptr;
  int32_t* bestProduct = nullptr;
  // First the number of members per cluster, later each cluster's position in the ranking.
  int32_t* sizes = nullptr;
  int32_t* rank = nullptr;
  MergeLink* order = nullptr;
  MergeLink* work = nullptr;
  size_t entries = 0;
};

// total must be at least the sum of all samples' counts, unused samples included, because each one
// gets its rows.
YResult LayOutWork(int32_t n, int32_t total, int32_t maxProvisional, const MergeSample* pSamples, ClusterWork* pWork) {
  const size_t entries = static_cast<size_t>(total > 0 ? total : 1);
  // The keys are sorted once per minutia and once per provisional cluster, so the larger count
  // decides.
  const size_t keyCount = entries > static_cast<size_t>(maxProvisional) ? entries : maxProvisional;
  const size_t bytes = sizeof(void*) * 5 * n + sizeof(int64_t) * keyCount +
                       sizeof(int32_t) * (entries + 2 * n + maxProvisional * 2) + sizeof(int16_t) * 2 * entries +
                       2 * entries + sizeof(MergeLink) * 2 * entries;
  Y_CHECK(YMemoryAllocateZeroed(bytes, pWork->block.out()));
  ClusterWork& w = *pWork;
  // The carving below has to follow the order of the terms in bytes.
  w.entries = entries;
  w.sRows = w.block.as<int32_t*>();
  w.cRows = reinterpret_cast<int16_t**>(w.sRows + n);
  w.qRows = w.cRows + n;
  w.gRows = reinterpret_cast<uint8_t**>(w.qRows + n);
  w.rRows = w.gRows + n;
  w.keys = reinterpret_cast<int64_t*>(w.rRows + n);
  w.s = reinterpret_cast<int32_t*>(w.keys + keyCount);
  w.chosen = w.s + entries;
  w.bestProduct = w.chosen + n;
  w.sizes = w.bestProduct + n;
  w.rank = w.sizes + maxProvisional;
  auto* c = reinterpret_cast<int16_t*>(w.rank + maxProvisional);
  int16_t* q = c + entries;
  auto* g = reinterpret_cast<uint8_t*>(q + entries);
  uint8_t* r = g + entries;
  w.order = reinterpret_cast<MergeLink*>(r + entries);
  w.work = w.order + entries;

  size_t offset = 0;
  for (int32_t k = 0; k < n; ++k) {
    w.sRows[k] = w.s + offset;
    w.cRows[k] = c + offset;
    w.qRows[k] = q + offset;
    w.gRows[k] = g + offset;
    w.rRows[k] = r + offset;
    offset += static_cast<size_t>(pSamples[k].count);
    w.chosen[k] = -1;
  }
  for (size_t i = 0; i < entries; ++i) {
    // The zeroed block is not enough here, since 0 is a valid cluster number and a valid affinity.
    c[i] = -1;
    q[i] = -1;
  }
  return Y_OK;
}

// Affinity sums, and the order of the seeds by them; returns the seeds'
// count.
int32_t OrderSeeds(int32_t n, const int32_t* pUsed, const MergeSample* pSamples, MergePoint* const* ppPoints,
                   ClusterWork* pWork) {
  ClusterWork& w = *pWork;
  int32_t orderLength = 0;
  for (int32_t j = 0; j < n; ++j) {
    if (!pUsed[j]) continue;
    const MergeSample& sample = pSamples[j];
    for (int32_t l = 0; l < sample.count; ++l) {
      const MergeLink* list = sample.correspondents + static_cast<size_t>(l) * sample.correspondentStride;
      int32_t sum = 0;
      for (int32_t e = 0; e < sample.correspondentCounts[l]; ++e) {
        // Only correspondents in samples still in use add to the sum; a minutia without any keeps
        // 0 and sorts among the last seeds.
        if (pUsed[list[e].sample]) sum += MergePointAffinity(ppPoints[j][l], ppPoints[list[e].sample][list[e].minutia]);
      }
      w.sRows[j][l] = sum;
      w.keys[orderLength] = sum;
      w.order[orderLength].sample = static_cast<uint8_t>(j);
      w.order[orderLength].minutia = static_cast<uint8_t>(l);
      ++orderLength;
    }
  }
  // The sort is ascending, which is why GrowClusters walks the order from its end.
  MergeSelectionSort(orderLength, w.keys, w.order, sizeof(MergeLink));
  // From here on S means the best support won in a cluster. Sums left in it would make the growth
  // take every such minutia as already placed.
  for (size_t i = 0; i < w.entries; ++i) w.s[i] = 0;
  return orderLength;
}

// Growth from every seed, the best-affine seeds first; returns the count of
// provisional clusters.
int32_t GrowClusters(int32_t n, const int32_t* pUsed, const MergeSample* pSamples, MergePoint* const* ppPoints,
                     int32_t orderLength, int32_t maxProvisional, ClusterWork* pWork) {
  ClusterWork& wk = *pWork;
  int32_t provisional = 0;
  // The cluster limit may end the loop early; the seeds then left over are the weakest ones.
  for (int32_t o = orderLength - 1; o >= 0 && provisional < maxProvisional; --o) {
    const int32_t w = wk.order[o].sample, v = wk.order[o].minutia;
    const MergeSample& sample = pSamples[w];
    const MergeLink* list = sample.correspondents + static_cast<size_t>(v) * sample.correspondentStride;
    // Support above 0 means that an earlier cluster has taken this minutia, and without
    // correspondents it cannot form a group.
    if (!pUsed[w] || wk.sRows[w][v] > 0 || sample.correspondentCounts[v] == 0) continue;
    if (ClusterIsAccepted(pUsed, sample.correspondentCounts[v], list, wk.cRows) != 0) continue;
    int32_t length = 0;
    TemplateMergeGrowCluster(pUsed, ppPoints, ppPoints[w][v], &wk.order[o], 1, pSamples, &length, wk.work, wk.qRows,
                             wk.rRows, wk.sRows);
    for (int32_t i = 0; i < length; ++i) {
      const int32_t d = wk.work[i].sample, m = wk.work[i].minutia;
      // Affinity and link count weigh together: 2000 with 3 links gives 6000 and beats 3400 with 1
      // link. A minutia without counted links has product 0 and is never chosen.
      const int32_t product = wk.qRows[d][m] * wk.rRows[d][m];
      if (product > wk.bestProduct[d]) {
        wk.chosen[d] = m;
        wk.bestProduct[d] = product;
      }
    }
    int32_t samplesChosen = 0;
    for (int32_t d = 0; d < n; ++d) samplesChosen += wk.chosen[d] >= 0 ? 1 : 0;
    // A group needs minutiae from two samples; otherwise no number is used up and nothing is
    // assigned.
    if (samplesChosen >= 2) {
      for (int32_t d = 0; d < n; ++d) {
        const int32_t m = wk.chosen[d];
        if (m < 0) continue;
        // Only a strictly better product moves a minutia, so on a tie it stays where it was.
        // Moving it shrinks the earlier cluster, which may end with one member or none.
        if (wk.gRows[d][m] * wk.sRows[d][m] < wk.qRows[d][m] * wk.rRows[d][m]) {
          wk.cRows[d][m] = static_cast<int16_t>(provisional);
          wk.sRows[d][m] = wk.qRows[d][m];
          wk.gRows[d][m] = wk.rRows[d][m];
        }
      }
      // Counts even when no minutia moved; such an empty cluster falls to the end in the ranking.
      ++provisional;
    }
    // Resets exactly what the growth touched, as the next seed relies on these starting values. S,
    // C and G stay, because they hold the assignments made so far.
    for (int32_t i = 0; i < length; ++i) {
      const int32_t d = wk.work[i].sample, m = wk.work[i].minutia;
      wk.chosen[d] = -1;
      wk.bestProduct[d] = 0;
      wk.qRows[d][m] = -1;
      wk.rRows[d][m] = 0;
    }
  }
  return provisional;
}

// Ranking by size, the largest first; returns how many clusters are kept.
int32_t RankBySize(int32_t n, const int32_t* pUsed, const MergeSample* pSamples, int32_t provisional,
                   int32_t maxClusters, ClusterWork* pWork) {
  ClusterWork& w = *pWork;
  for (int32_t k = 0; k < n; ++k) {
    if (!pUsed[k]) continue;
    for (int32_t l = 0; l < pSamples[k].count; ++l) {
      if (w.cRows[k][l] >= 0) ++w.sizes[w.cRows[k][l]];
    }
  }
  for (int32_t k = 0; k < provisional; ++k) {
    // Negated so that the ascending sort puts the largest first: sizes 2, 5, 3 give the order 1,
    // 2, 0.
    w.keys[k] = -static_cast<int64_t>(w.sizes[k]);
    w.rank[k] = k;  // cluster number at each position, after the sort
  }
  MergeSelectionSort(provisional, w.keys, w.rank, sizeof(int32_t));
  // rank[position] is a cluster number; sizes becomes number -> position.
  for (int32_t p = 0; p < provisional; ++p) w.sizes[w.rank[p]] = p;
  const int32_t kept = provisional < maxClusters ? provisional : maxClusters;
  for (int32_t k = 0; k < n; ++k) {
    for (int32_t l = 0; l < pSamples[k].count; ++l) {
      if (w.cRows[k][l] < 0) continue;
      const int32_t position = w.sizes[w.cRows[k][l]];
      // Minutiae of clusters beyond the limit become unassigned: with room for 2, those of cluster
      // 0 in that example get -1.
      w.cRows[k][l] = static_cast<int16_t>(position < kept ? position : -1);
    }
  }
  return kept;
}

// The cluster records: per sample its best-placed member.
void FillClusters(int32_t n, const int32_t* pUsed, const MergeSample* pSamples, int32_t kept, const ClusterWork& w,
                  MergeCluster* pClusters) {
  for (int32_t i = 0; i < kept; ++i) {
    pClusters[i].kept = 0;
    std::memset(pClusters[i].members, kMergeNoMember, sizeof pClusters[i].members);
  }
  for (int32_t k = 0; k < n; ++k) {
    if (!pUsed[k]) continue;
    for (int32_t l = 0; l < pSamples[k].count; ++l) {
      const int32_t cluster = w.cRows[k][l];
      if (cluster < 0) continue;
      uint8_t& member = pClusters[cluster].members[k];
      // Should a sample have several minutiae in one cluster, the one with the higher support
      // stands; on a tie the lower index does.
      if (member == kMergeNoMember || w.sRows[k][l] > w.sRows[k][member]) member = static_cast<uint8_t>(l);
    }
  }
  for (int32_t i = 0; i < kept; ++i) {
    int32_t samples = 0;
    for (int32_t k = 0; k < n; ++k) samples += pClusters[i].members[k] != kMergeNoMember ? 1 : 0;
    // Growth demanded two samples, but later clusters may have taken members away, so the count is
    // checked again here.
    if (samples >= 2) pClusters[i].kept = 1;
  }
}

}  // namespace

// pClusters needs room for maxClusters records. The returned count includes records whose kept
// flag is 0, so callers have to test the flag. Cluster numbers are stored in 16 bits, which limits
// maxClusters to 16384.
int32_t TemplateMergeClusterMinutiae(int32_t n, const int32_t* pUsed, int32_t total, const MergeSample* pSamples,
                                     MergePoint* const* ppPoints, int32_t* pClusterCount, int32_t maxClusters,
                                     MergeCluster* pClusters) {
  if (pUsed == nullptr || pSamples == nullptr || ppPoints == nullptr || pClusterCount == nullptr ||
      pClusters == nullptr)
    return kCompactNullArgument;
  *pClusterCount = 0;
  // Twice as many clusters may be grown as are returned, so a large one found late can still
  // displace a small early one.
  const int32_t maxProvisional = 2 * maxClusters;
  ClusterWork work;
  Y_CHECK(LayOutWork(n, total, maxProvisional, pSamples, &work));
  const int32_t orderLength = OrderSeeds(n, pUsed, pSamples, ppPoints, &work);
  const int32_t provisional = GrowClusters(n, pUsed, pSamples, ppPoints, orderLength, maxProvisional, &work);
  const int32_t kept = RankBySize(n, pUsed, pSamples, provisional, maxClusters, &work);
  FillClusters(n, pUsed, pSamples, kept, work, pClusters);
  *pClusterCount = kept;
  return 0;
}

}  // namespace yadapter
