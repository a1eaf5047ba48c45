// The template merge's data model: matching every ordered pair of samples
// (which leaves each minutia the list of minutiae it was paired with), the
// minutia count of a pass and the merge's numeric helpers.
#include "adapter/merge_private.h"

#include "core/core.h"

#include <cstring>

namespace yadapter {

// Matches each used sample against the other used ones and files the resulting minutia pairs under
// the first sample's minutiae. The matching builds a temporary neighbour table per used sample,
// wraps both samples of a pair in template views and writes an n by n result array, where row i
// has sample i as template A. The tables are released before it returns, on failure too. The
// numeric helpers keep no state and work purely in integers; the median, the selection and the
// sort reorder the caller's array.
void PairMatchResultStore(PairMatchResult* pResult, int32_t score, uint8_t rotation, int32_t dx, int32_t dy,
                          uint8_t pairCount) {
  pResult->score = score;
  pResult->rotation = rotation;
  pResult->dx = dx;
  pResult->dy = dy;
  pResult->pairCount = pairCount;
}

void PairMatchResultReset(PairMatchResult* pResult) { PairMatchResultStore(pResult, -1, 0, 0, 0, 0); }

void MergeSampleToTemplateView(const MergeSample* pSample, CompactTemplate* pView) {
  std::memset(pView, 0, sizeof *pView);
  // The view borrows the minutiae and the table, so it must not outlive them. The cast only fits
  // the non-const field.
  pView->mainMinutiae = const_cast<CompactMinutia*>(pSample->minutiae);
  pView->mainNeighbours = pSample->neighbours;
  pView->mainCount = static_cast<uint8_t>(pSample->count);
  pView->quality = pSample->quality;
  pView->mainSetQuality = pSample->setQuality;
  pView->secondSetQuality = 255;
  pView->productType = pSample->productType;
  pView->width = pSample->width;
  pView->height = pSample->height;
  pView->tablesBuilt = 1;
}

int32_t TemplateMergeCountMinutiae(int32_t n, const MergeSample* pSamples, int32_t* pTotal, int32_t limit) {
  if (pSamples == nullptr || pTotal == nullptr) return kCompactNullArgument;
  int32_t total = 0;
  for (int32_t i = 0; i < n; ++i) total += pSamples[i].count;
  *pTotal = total;
  // The total is stored even when it exceeds the limit; a total equal to the limit passes.
  return total > limit ? kCompactOutOfMemory : 0;
}

namespace {

// Walks unused samples too, so on entry to the matching their table pointers must not hold
// garbage.
void ReleaseNeighbourTables(int32_t n, MergeSample* pSamples) {
  for (int32_t i = 0; i < n; ++i) {
    YMemoryFree(pSamples[i].neighbours);
    pSamples[i].neighbours = nullptr;
  }
}

}  // namespace

int32_t TemplateMergeMatchAllPairs(int32_t n, MergeSample* pSamples, const int32_t* pUsed,
                                   const TemplateMatchOptions* pOptions, PairMatchResult* pResults,
                                   TemplateMatchPairEntry* pDetailPairs) {
  if (pSamples == nullptr || pUsed == nullptr || pOptions == nullptr || pResults == nullptr ||
      pDetailPairs == nullptr)
    return kCompactNullArgument;
  int32_t r = 0;
  // All tables are built before the first pair, because a view marks its table as ready for either
  // side of a match.
  for (int32_t i = 0; i < n && r == 0; ++i) {
    if (!pUsed[i]) continue;
    // The table is ours, so that the merge's working memory all comes
    // from one allocator; the matcher fills it.
    void* table = nullptr;
    r = YMemoryAllocate(static_cast<YSizeType>(pSamples[i].count) * kNeighbourRowBytes, &table);
    if (Y_FAILED(r)) break;
    pSamples[i].neighbours = static_cast<NeighbourTable*>(table);
    r = MinutiaeBuildNeighbourTable(pOptions, pSamples[i].minutiae, &pSamples[i].neighbours, pSamples[i].count);
  }
  for (int32_t i = 0; i < n && r == 0; ++i) {
    for (int32_t k = 0; k < n; ++k) {
      PairMatchResult& result = pResults[i * n + k];
      if (k == i || !pUsed[i] || !pUsed[k]) {
        PairMatchResultReset(&result);
        continue;
      }
      CompactTemplate a, b;
      MergeSampleToTemplateView(&pSamples[i], &a);
      MergeSampleToTemplateView(&pSamples[k], &b);
      TemplateMatchDetails details{};
      details.pairs = pDetailPairs;
      int32_t score = 0;
      r = TemplateMatchRecords(pOptions, &a, &b, &score, &details);
      // This leaves only the inner loop; the outer condition on r then stops the rest, and later
      // results stay unwritten.
      if (r != 0) break;
      PairMatchResultStore(&result, score, details.rotation, details.dx, details.dy,
                           static_cast<uint8_t>(details.pairCount));
      for (int32_t p = 0; p < details.pairCount; ++p) {
        const int32_t ia = pDetailPairs[p].indexA;
        uint8_t& listCount = pSamples[i].correspondentCounts[ia];
        // List ia starts at ia * n: with n = 3, minutia 2 and one entry present, the link goes to
        // index 7. The counts are not cleared here, so they must be zero on entry, and
        // correspondentStride must equal n.
        MergeLink& link = pSamples[i].correspondents[ia * n + listCount];
        link.sample = static_cast<uint8_t>(k);
        link.minutia = static_cast<uint8_t>(pDetailPairs[p].indexB);
        ++listCount;
      }
    }
  }
  ReleaseNeighbourTables(n, pSamples);
  return r;
}

// ---- Numeric helpers -----------------------------------------------------------------

int32_t QuickSelect(int32_t n, int32_t k, int32_t* pValues, int32_t* pOut) {
  if (pValues == nullptr || pOut == nullptr) return kCompactNullArgument;
  if (k < 0 || k >= n) return kCompactInvalidArgument;
  int32_t lo = 0, hi = n - 1;
  while (lo < hi) {
    // Only the side holding position k is partitioned again. For {5, 1, 4} and k = 1, pivot 1
    // gives {1, 5, 4} and lo = 1; pivot 5 then gives {1, 4, 5} and hi = 1, so the result is 4.
    const int32_t pivot = pValues[lo + (hi - lo) / 2];
    int32_t i = lo, j = hi;
    while (i <= j) {
      while (pValues[i] < pivot) ++i;
      while (pValues[j] > pivot) --j;
      if (i <= j) {
        int32_t t = pValues[i];
        pValues[i] = pValues[j];
        pValues[j] = t;
        ++i;
        --j;
      }
    }
    // [lo, j] <= pivot <= [i, hi]; entries strictly between equal the pivot.
    if (k <= j) {
      hi = j;
    } else if (k >= i) {
      lo = i;
    } else {
      break;
    }
  }
  *pOut = pValues[k];
  return 0;
}

// Halves go to the even neighbour: 3 and 4 give 4, while 2 and 3 give 2. The 64-bit sum cannot
// overflow.
int32_t RoundedHalfSum(int32_t a, int32_t b) {
  const int64_t sum = static_cast<int64_t>(a) + b;
  const int64_t h = sum >> 1;
  return static_cast<int32_t>(((sum & 1) != 0 && (h & 1) != 0) ? h + 1 : h);
}

int32_t MedianInt(int32_t n, int32_t* pValues) {
  if (n <= 0 || pValues == nullptr) return 0;
  const int32_t m = n / 2;
  int32_t v = 0;
  QuickSelect(n, m, pValues, &v);
  if ((n & 1) != 0) return v;
  // The selection left nothing larger than v before position m, so the largest entry there is the
  // lower middle value.
  int32_t u = pValues[0];
  for (int32_t i = 1; i < m; ++i) {
    if (pValues[i] > u) u = pValues[i];
  }
  return RoundedHalfSum(u, v);
}

int32_t MergeAngleDifference(int32_t a, int32_t b) {
  // The mask wraps negative differences: 5 - 250 becomes 11, and 250 - 5 becomes 245, which folds
  // to 11 as well.
  int32_t d = (a - b) & 255;
  return d < 256 - d ? d : 256 - d;
}

// Returns the given angle with the smallest summed circular distance to the others, the earliest
// on a tie. {250, 4, 10} has sums 26, 16 and 22, so it yields 4, where a plain mean would give 88.
int32_t CircularMedoidAngle(int32_t n, const uint8_t* pAngles) {
  if (n <= 0 || pAngles == nullptr) return -1;
  int32_t best = -1;
  int64_t bestSum = 0;
  for (int32_t i = 0; i < n; ++i) {
    int64_t sum = 0;
    for (int32_t j = 0; j < n; ++j) sum += MergeAngleDifference(pAngles[i], pAngles[j]);
    if (best < 0 || sum < bestSum) {
      best = i;
      bestSum = sum;
    }
  }
  return pAngles[best];
}

int64_t DotProduct2(int64_t a, int64_t b, int64_t c, int64_t d) { return a * c + b * d; }

int64_t CrossProduct3(int64_t ax, int64_t ay, int64_t bx, int64_t by, int64_t cx, int64_t cy) {
  // Twice the signed area of the triangle abc; zero means the points are collinear.
  return (cy - ay) * (bx - ax) - (by - ay) * (cx - ax);
}

int64_t PointCross(const MergePoint& a, const MergePoint& b, const MergePoint& c) {
  return CrossProduct3(a.X, a.Y, b.X, b.Y, c.X, c.Y);
}

int32_t MergeRoundedMean(int64_t sum, int64_t n) {
  // n must be positive. Division truncates toward zero, so the half is added with the sign of the
  // sum: 5 over 2 gives 3, -5 over 2 gives -3.
  return static_cast<int32_t>(sum >= 0 ? (2 * sum + n) / (2 * n) : (2 * sum - n) / (2 * n));
}

void MergeSelectionSort(int32_t count, int64_t* pKeys, void* pItems, size_t itemSize) {
  auto* items = static_cast<uint8_t*>(pItems);
  uint8_t scratch[16];
  for (int32_t k = count - 1; k >= 1; --k) {
    int32_t best = 0;
    for (int32_t i = 1; i <= k; ++i) {
      if (pKeys[i] > pKeys[best]) best = i;
    }
    if (best == k) continue;
    int64_t t = pKeys[best];
    pKeys[best] = pKeys[k];
    pKeys[k] = t;
    // Items wider than the 16-byte scratch stay in place while their keys move, so callers must
    // keep itemSize within it.
    if (items != nullptr && itemSize <= sizeof scratch) {
      std::memcpy(scratch, items + static_cast<size_t>(best) * itemSize, itemSize);
      std::memcpy(items + static_cast<size_t>(best) * itemSize, items + static_cast<size_t>(k) * itemSize, itemSize);
      std::memcpy(items + static_cast<size_t>(k) * itemSize, scratch, itemSize);
    }
  }
}

}  // namespace yadapter
