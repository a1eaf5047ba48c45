// The minutia filter: removes minutiae in dense clusters, pairs of facing
// minutiae on both sides of a short break (or, in the light pass, any two
// that nearly coincide), minutiae near the border or a bad area, and, when
// more remain than allowed, the lowest-quality ones; the survivors keep their
// order.
#include "biometrics/extraction/skeleton_private.h"

#include <algorithm>
#include <cstring>

namespace {

// The pair tests of the two pipelines; no pair whose squared column
// difference reaches reach2 passes.
struct FullPairs {
  YInt64 bifurcations2, ends2;
  YInt32 dirDiff;
  YInt64 reach2() const noexcept { return bifurcations2; }
  bool operator()(const YFMinutia& s, const YFMinutia& p) const noexcept {
    YInt64 dx = static_cast<YInt64>(s.X) - p.X, dy = static_cast<YInt64>(s.Y) - p.Y;
    YInt64 d2 = dx * dx + dy * dy;
    if (d2 >= bifurcations2) return false;
    if (!((s.Type == yfmtBifurcation && p.Type == yfmtBifurcation) || d2 < ends2)) return false;
    YInt32 opposite = ((s.Angle - p.Angle) & 0xFF) - 128;
    return (opposite < 0 ? -opposite : opposite) < dirDiff;
  }
};

struct LightPairs {
  YInt32 twoDistance;
  YInt64 reach2() const noexcept { return twoDistance > 0 ? static_cast<YInt64>(twoDistance) * twoDistance : 0; }
  bool operator()(const YFMinutia& s, const YFMinutia& p) const noexcept {
    YInt32 dx = s.X - p.X, dy = s.Y - p.Y;
    return (dx < 0 ? -dx : dx) < twoDistance && (dy < 0 ? -dy : dy) < twoDistance;
  }
};

// Whether a pixel of the box (inside the image) is marked bad: the rows'
// bytes ORed eight at a time.
bool InBadArea(YUInt8* const* orientation, const YFExtractBox& box) noexcept {
  for (YInt32 j = box.y0; j <= box.y1; j++) {
    const YUInt8* const row = orientation[j];
    YUInt64 any = 0;
    YInt32 k = box.x0;
    for (; box.x1 - k >= 7; k += 8) {
      YUInt64 v;
      std::memcpy(&v, row + k, sizeof v);
      any |= v;
    }
    for (; k <= box.x1; k++) any |= row[k];
    if ((any & 0x8080808080808080ULL) != 0) return true;
  }
  return false;
}

// The filter's rules over the block's fields both blocks name alike, with
// the pass's pair test.
template <typename Params, typename Pairs>
YResult Filter(const YFExtractProcessingWindow& window, YUInt8* const* orientation, HYFSubRecord hSubRecord,
               YInt32 maxCount, const Params& params, const Pairs& pairs) noexcept {
  const YInt32 w = window.W, h = window.H, maxX = window.maxX, maxY = window.maxY;
  const YInt32 distance = params.BadMinutiaeDistance, count = params.BadMinutiaeCount;
  const YInt32 edgeDistance = params.BadMinutiaeEdgeDistance;
  const YBoolean qualitySorting = params.BadMinutiaeQualitySorting;
  Y_CHECK_ARG_NULL(hSubRecord);
  YFSubRecord_* pSet = YFSubRecordOfUnchecked(hSubRecord);
  if (!pSet->decoded) Y_CHECK(YFSubRecordUpdate(hSubRecord));
  const YInt32 n = pSet->minutiae.count;
  if (n == 0) return Y_OK;
  // The flags (first the density's counts), the minutiae in the order of
  // their columns, and each one's place in that order.
  YFExtractBlock<YInt32> work;
  Y_CHECK(work.Allocate(3 * static_cast<YInt64>(n)));
  YInt32* const removed = work.get();
  YInt32* const byColumn = removed + n;
  YInt32* const place = byColumn + n;
  const YFMinutia* m = YFSubRecordMinutiae(pSet);
  // A minutia's neighbours closer than a distance lie in the run around it
  // of this order whose columns are closer than that.
  for (YInt32 i = 0; i < n; i++) byColumn[i] = i;
  std::sort(byColumn, byColumn + n,
            [m](YInt32 a, YInt32 b) { return m[a].X < m[b].X || (m[a].X == m[b].X && a < b); });
  for (YInt32 k = 0; k < n; k++) place[byColumn[k]] = k;

  // Density: more than count others closer than distance.  Closeness is
  // symmetric, so each pair is measured once, from the one of smaller
  // column (in the order), and counted for both.
  const YInt64 distance2 = static_cast<YInt64>(distance) * distance;
  for (YInt32 k = 0; k < n; k++) {
    const YInt32 i = byColumn[k];
    const YInt64 x = m[i].X, y = m[i].Y;
    for (YInt32 l = k + 1; l < n; l++) {
      const YInt32 j = byColumn[l];
      const YInt64 dx = m[j].X - x, dy = y - m[j].Y;
      if (dx * dx >= distance2) break;
      if (dx * dx + dy * dy < distance2) removed[i]++, removed[j]++;
    }
  }
  for (YInt32 i = 0; i < n; i++) removed[i] = removed[i] > count ? 1 : 0;
  // Pairs: a flagged minutia keeps being compared with the rest.  Both
  // tests are symmetric, so a minutia need not be compared with the earlier
  // ones: each of those was flagged, or compared with it already while
  // both were kept.  A minutia's comparisons change no flag but those of
  // the two compared, so the later ones are taken in the order of columns,
  // only those near enough to pass.
  const YInt64 reach2 = pairs.reach2();
  for (YInt32 s = 0; s < n; s++) {
    if (removed[s]) continue;
    const YInt64 x = m[s].X;
    auto compare = [&](YInt32 q) {
      if (q > s && !removed[q] && pairs(m[s], m[q])) removed[s] = removed[q] = 1;
    };
    for (YInt32 l = place[s] + 1; l < n && (m[byColumn[l]].X - x) * (m[byColumn[l]].X - x) < reach2; l++) {
      compare(byColumn[l]);
    }
    for (YInt32 l = place[s] - 1; l >= 0 && (x - m[byColumn[l]].X) * (x - m[byColumn[l]].X) < reach2; l--) {
      compare(byColumn[l]);
    }
  }
  // The border, the record's coordinate limits and bad areas.
  const YInt64 e = edgeDistance;
  for (YInt32 i = 0; i < n; i++) {
    if (removed[i]) continue;
    const YInt64 x = m[i].X, y = m[i].Y;
    if (y + e >= h || x + e >= w || y - e < 0 || x - e < 0 || x > maxX || y > maxY) {
      removed[i] = 1;
      continue;
    }
    if (e >= 0 && InBadArea(orientation, {static_cast<YInt32>(x - e), static_cast<YInt32>(y - e),
                                           static_cast<YInt32>(x + e), static_cast<YInt32>(y + e)})) {
      removed[i] = 1;
    }
  }
  // Quality trimming: the lowest qualities go, the first ones in list order
  // at the threshold quality.
  if (qualitySorting && n > maxCount) {
    YInt32 histogram[101] = {};
    YInt32 kept = 0;
    for (YInt32 i = 0; i < n; i++) {
      if (removed[i]) continue;
      histogram[std::min<YInt32>(m[i].Quality, 100)]++;
      kept++;
    }
    const YInt32 limit = std::max(maxCount, 0);
    if (kept > limit) {
      YInt32 k = kept - limit, cumulative = 0, q = 0;
      while (q < 100 && cumulative + histogram[q] < k) cumulative += histogram[q++];
      YInt32 atQ = k - cumulative;
      for (YInt32 i = 0; i < n; i++) {
        if (removed[i]) continue;
        YInt32 quality = std::min<YInt32>(m[i].Quality, 100);
        if (quality < q) {
          removed[i] = 1;
        } else if (quality == q && atQ > 0) {
          removed[i] = 1;
          atQ--;
        }
      }
    }
  }
  // Compaction: each minutia keeps its neighbour entry.
  YFMinutia* arMinutiae = YFSubRecordMinutiae(pSet);
  YFNeighborEntry* arEntries = YFSubRecordEntries(pSet);
  const YInt32 entryCount = pSet->neighbors.count;
  YInt32 out = 0;
  for (YInt32 i = 0; i < n; i++) {
    if (removed[i]) continue;
    arMinutiae[out] = arMinutiae[i];
    if (i < entryCount) arEntries[out] = arEntries[i];
    out++;
  }
  Y_CHECK(YListSetCount(&pSet->minutiae, out));
  if (entryCount > out) Y_CHECK(YListSetCount(&pSet->neighbors, out));
  return Y_OK;
}

}  // namespace

template <typename Params>
YResult YFExtractFilterMinutiae(const YFExtractProcessingWindow& window, YUInt8* const* orientation,
                                HYFSubRecord hSubRecord, YInt32 maxCount, const Params& params) noexcept {
  const YInt64 bifurcations = params.BadMinutiaeBifurcationsDistance, ends = params.BadMinutiaeEndsDistance;
  FullPairs pairs = {bifurcations * bifurcations, ends * ends, params.BadMinutiaeDirDiff};
  return Filter(window, orientation, hSubRecord, maxCount, params, pairs);
}

template <typename Params>
YResult YFExtractFilterMinutiaeLight(const YFExtractProcessingWindow& window, YUInt8* const* orientation,
                                     HYFSubRecord hSubRecord, YInt32 maxCount, const Params& params) noexcept {
  return Filter(window, orientation, hSubRecord, maxCount, params, LightPairs{params.BadMinutiaeTwoDistance});
}

template YResult YFExtractFilterMinutiae(const YFExtractProcessingWindow&, YUInt8* const*, HYFSubRecord, YInt32,
                                         const YFExtractParams&) noexcept;
template YResult YFExtractFilterMinutiaeLight(const YFExtractProcessingWindow&, YUInt8* const*, HYFSubRecord, YInt32,
                                              const YFExtractLightParams&) noexcept;

YResult YFExtractFilterMinutiae(YInt32 w, YInt32 h, YUInt8* const* orientation, HYFSubRecord hSubRecord,
                                YInt32 distance, YInt32 count, YInt32 endsDistance, YInt32 bifurcationsDistance,
                                YInt32 dirDiff, YInt32 edgeDistance, YInt32 maxX, YInt32 maxY, YInt32 maxCount,
                                YBoolean qualitySorting) noexcept {
  YFExtractParams p{};
  p.BadMinutiaeDistance = distance;
  p.BadMinutiaeCount = count;
  p.BadMinutiaeEndsDistance = endsDistance;
  p.BadMinutiaeBifurcationsDistance = bifurcationsDistance;
  p.BadMinutiaeDirDiff = dirDiff;
  p.BadMinutiaeEdgeDistance = edgeDistance;
  p.BadMinutiaeQualitySorting = qualitySorting;
  return YFExtractFilterMinutiae(YFExtractProcessingWindow{w, h, maxX, maxY}, orientation, hSubRecord, maxCount, p);
}

YResult YFExtractFilterMinutiaeLight(YInt32 w, YInt32 h, YUInt8* const* orientation, HYFSubRecord hSubRecord,
                                     YInt32 distance, YInt32 count, YInt32 twoDistance, YInt32 edgeDistance,
                                     YInt32 maxX, YInt32 maxY, YInt32 maxCount, YBoolean qualitySorting) noexcept {
  YFExtractLightParams p{};
  p.BadMinutiaeDistance = distance;
  p.BadMinutiaeCount = count;
  p.BadMinutiaeTwoDistance = twoDistance;
  p.BadMinutiaeEdgeDistance = edgeDistance;
  p.BadMinutiaeQualitySorting = qualitySorting;
  return YFExtractFilterMinutiaeLight(YFExtractProcessingWindow{w, h, maxX, maxY}, orientation, hSubRecord, maxCount,
                                      p);
}
