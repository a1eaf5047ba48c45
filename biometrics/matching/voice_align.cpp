// Voice alignments: the agreement table of the step similarity, the best
// monotone alignment of two binary step sequences over the whole grid
// (forward, and with the probe read backwards), the window alignment over
// the raw step similarities, the coarse-to-fine alignment with its corridor,
// the binary similarity of two records and a record's self-similarity.
// Every DP is exact integer arithmetic in 64 bits.
#include "biometrics/matching/matching_internal.h"

#include <algorithm>

namespace {

constexpr std::array<YInt8, kYSMatchAgreementTableSize> MakeAgreementTable() {
  std::array<YInt8, kYSMatchAgreementTableSize> table{};
  for (YUInt32 present = 0; present < 256; ++present) {
    for (YUInt32 differing = 0; differing < 256; ++differing) {
      YInt32 sum = 0;
      for (YUInt32 b = 0; b < 8; ++b) {
        if (((present >> b) & 1) != 0) sum += ((differing >> b) & 1) != 0 ? -1 : 1;
      }
      table[present << 8 | differing] = static_cast<YInt8>(sum);
    }
  }
  return table;
}

// Grows a scratch array to at least count elements; the contents are not
// kept.
template <typename T>
YResult Grow(T** ppItems, YInt32* pLength, YSizeType count) noexcept {
  if (count <= static_cast<YSizeType>(*pLength)) return Y_OK;
  if (count > static_cast<YSizeType>(INT32_MAX)) return ycore::ReportOverflow();
  YMemoryFree(*ppItems);
  *ppItems = nullptr;
  *pLength = 0;
  void* p = nullptr;
  Y_CHECK(YMemoryAllocate(count * sizeof(T), &p));
  *ppItems = static_cast<T*>(p);
  *pLength = static_cast<YInt32>(count);
  return Y_OK;
}

// The cells of an n x m pair, -8 above the matrix limit.
YResult CheckCells(YInt32 n, YInt32 m) noexcept {
  YSizeType cells = 0;
  return YFMatchMatrixCells(n, m, &cells);
}

inline YInt32 Clamped(const YSMatchSteps& a, YInt32 i, const YSMatchSteps& b, YInt32 j) noexcept {
  return YSMatchClampedSimilarity(a.row0[i], a.row1[i], b.row0[j], b.row1[j]);
}

inline YInt64 Max3(YInt64 a, YInt64 b, YInt64 c) noexcept { return std::max(a, std::max(b, c)); }

// The full alignment of gallery and probe in three rows of m (forward
// values, reversed values, the weights of the gallery step).  For a record
// against itself (self) the cells within 3 steps of the diagonal weigh 0,
// the first cell of every forward row and the last of every reversed row
// stay 0.
YResult FullAlignment(const YSMatchSteps& gallery, const YSMatchSteps& probe, bool self, YInt64** ppRows,
                      YInt32* pRowsLength, YInt64* pForward, YInt64* pReversed) noexcept {
  *pForward = 0;
  *pReversed = 0;
  const YInt32 n = gallery.count, m = probe.count;
  Y_CHECK(CheckCells(n, m));
  if (n <= 0 || m <= 0) return Y_OK;
  Y_CHECK(Grow(ppRows, pRowsLength, 3 * static_cast<YSizeType>(m)));
  YInt64* f = *ppRows;
  YInt64* r = f + m;
  YInt64* w = r + m;
  std::fill(f, f + 2 * static_cast<YSizeType>(m), YInt64{0});
  const YInt32 first = self ? 1 : 0;
  const YInt32 last = self ? m - 2 : m - 1;
  for (YInt32 i = 0; i < n; ++i) {
    for (YInt32 j = 0; j < m; ++j) {
      w[j] = self && (j - i <= 3 && i - j <= 3) ? 0 : Clamped(gallery, i, probe, j);
    }
    // F(i, j) = max(F(i, j - 1), F(i - 1, j), F(i - 1, j - 1) + W(i, j)), in place.
    YInt64 diagonal = 0, left = 0;
    for (YInt32 j = first; j < m; ++j) {
      YInt64 up = f[j];
      left = Max3(left, up, diagonal + w[j]);
      diagonal = up;
      f[j] = left;
    }
    // R(i, j) = max(R(i, j + 1), R(i - 1, j), R(i - 1, j + 1) + W(i, j)).
    diagonal = 0;
    YInt64 right = 0;
    for (YInt32 j = last; j >= 0; --j) {
      YInt64 up = r[j];
      right = Max3(right, up, diagonal + w[j]);
      diagonal = up;
      r[j] = right;
    }
  }
  *pForward = f[m - 1];
  *pReversed = r[0];
  return Y_OK;
}

}  // namespace

extern constexpr std::array<YInt8, kYSMatchAgreementTableSize> YSMatchAgreementTable = MakeAgreementTable();
static_assert(YSMatchAgreementTable[0xFF00] == 8 && YSMatchAgreementTable[0xFFFF] == -8 &&
                  YSMatchAgreementTable[0x0FF0] == 4 && YSMatchAgreementTable[0x0301] == 0 &&
                  YSMatchAgreementTable[0x0300] == 2,
              "agreements minus disagreements per byte");

bool YSMatchGetSteps(const YSRecord_* pRecord, YSMatchSteps* pSteps) noexcept {
  *pSteps = YSMatchSteps{};
  YInt32 w = pRecord->valuesPerFrame;
  if (w <= 0 || pRecord->frameCount < 2 || pRecord->features == nullptr) return false;
  if (static_cast<YInt64>(pRecord->featuresCapacity) < 2 * static_cast<YInt64>(w)) return false;
  pSteps->row0 = pRecord->features;
  pSteps->row1 = pRecord->features + w;
  pSteps->count = w;
  return true;
}

YResult YSMatchAlignFrames(const YSMatchSteps& gallery, const YSMatchSteps& probe, YSMatchScratch* pScratch,
                           YInt64* pForward, YInt64* pReversed) noexcept {
  Y_CHECK_ARG_NULL(pScratch);
  Y_CHECK_ARG_NULL(pForward);
  Y_CHECK_ARG_NULL(pReversed);
  return FullAlignment(gallery, probe, false, &pScratch->binSimWrk, &pScratch->binSimWrkLengthAllocated, pForward,
                       pReversed);
}

YResult YSMatchAlignFramesSelf(const YSMatchSteps& steps, YInt64** ppBinSimWrk, YInt32* pBinSimWrkLengthAllocated,
                               YInt64* pForward, YInt64* pReversed) noexcept {
  Y_CHECK_ARG_NULL(ppBinSimWrk);
  Y_CHECK_ARG_NULL(pBinSimWrkLengthAllocated);
  Y_CHECK_ARG_NULL(pForward);
  Y_CHECK_ARG_NULL(pReversed);
  return FullAlignment(steps, steps, true, ppBinSimWrk, pBinSimWrkLengthAllocated, pForward, pReversed);
}

YResult YSMatchAlignFrameWindows(const YSMatchSteps& gallery, const YSMatchSteps& probe, YSMatchScratch* pScratch,
                                 YInt64* pForward, YInt64* pReversed) noexcept {
  Y_CHECK_ARG_NULL(pScratch);
  Y_CHECK_ARG_NULL(pForward);
  Y_CHECK_ARG_NULL(pReversed);
  *pForward = 0;
  *pReversed = 0;
  const YInt32 n = gallery.count, m = probe.count;
  Y_CHECK(CheckCells(n, m));
  // Windows need three gallery rows and three probe columns.
  if (n < 3 || m < 3) return Y_OK;
  const YSizeType mm = static_cast<YSizeType>(m);
  Y_CHECK(Grow(&pScratch->frameSims, &pScratch->frameSimsLength, static_cast<YSizeType>(n) * mm));
  Y_CHECK(Grow(&pScratch->binSimWrk, &pScratch->binSimWrkLengthAllocated, 2 * mm));
  YInt32* s = pScratch->frameSims;
  for (YInt32 i = 0; i < n; ++i) {
    YUInt64 x0 = gallery.row0[i], x1 = gallery.row1[i];
    YInt32* row = s + static_cast<YSizeType>(i) * mm;
    for (YInt32 j = 0; j < m; ++j) row[j] = YSMatchStepSimilarity(x0, x1, probe.row0[j], probe.row1[j]);
  }
  // E(i, k) = max(E(i, k - 1), E(i - 1, k)) + X(i, k) and Q(i, k) =
  // max(Q(i, k + 1), Q(i - 1, k)) + X(i, k), one row each in place.
  YInt64* e = pScratch->binSimWrk;
  YInt64* q = e + mm;
  std::fill(e, e + 2 * mm, YInt64{0});
  YInt64 forward = 0, reversed = 0;
  for (YInt32 i = 0; i + 2 < n; ++i) {
    const YInt32* s0 = s + static_cast<YSizeType>(i) * mm;
    const YInt32* s1 = s0 + mm;
    const YInt32* s2 = s1 + mm;
    YInt64 left = 0;
    for (YInt32 k = 1; k + 1 < m; ++k) {
      left = std::max(left, e[k]) + (s0[k - 1] + s1[k] + s2[k + 1]);
      e[k] = left;
    }
    forward = std::max(forward, e[m - 2]);
    YInt64 right = 0;
    for (YInt32 k = m - 2; k >= 1; --k) {
      right = std::max(right, q[k]) + (s0[k - 1] + s1[k] + s2[k + 1]);
      q[k] = right;
    }
    reversed = std::max(reversed, q[1]);
  }
  *pForward = forward;
  *pReversed = reversed;
  return Y_OK;
}

void YSMatchBuildAlignmentCorridor(YInt32 n, YInt32 m, YInt32 step, YInt32 h, YInt32 c, const YInt64* arH,
                                   YInt32* arLo, YInt32* arHi, YInt32* arPath) noexcept {
  const YInt32 s = step;
  const YInt32 v = s + s / 2;
  const YInt32 u = 2 * s + s / 2 - 1;
  auto at = [&](YInt32 i, YInt32 j) { return arH[static_cast<YSizeType>(i) * static_cast<YSizeType>(c) + j]; };
  // The coarse path from (0, 0) along the best suffix values, to row h or
  // column c.
  YInt32 count = 0;
  auto push = [&](YInt32 i, YInt32 j) {
    arPath[2 * count] = i;
    arPath[2 * count + 1] = j;
    ++count;
  };
  YInt32 i = 0, j = 0;
  push(0, 0);
  for (;;) {
    if (i + 1 >= h) {
      for (YInt32 jj = j + 1; jj <= c; ++jj) push(i, jj);
      break;
    }
    if (j + 1 >= c) {
      for (YInt32 ii = i + 1; ii <= h; ++ii) push(ii, j);
      break;
    }
    YInt64 diagonal = at(i + 1, j + 1), down = at(i + 1, j), right = at(i, j + 1);
    if (diagonal >= std::max(down, right)) {
      ++i;
      ++j;
    } else if (down >= right) {
      ++i;
    } else {
      ++j;
    }
    push(i, j);
  }
  // Beyond the path's end every probe step from its column on is open.
  for (YInt32 g = 0; g < n; ++g) {
    arLo[g] = m - 1;
    arHi[g] = 0;
  }
  YInt32 lastI = arPath[2 * (count - 1)], lastJ = arPath[2 * (count - 1) + 1];
  for (YInt32 g = std::max(0, lastI * s - v); g < n; ++g) {
    arLo[g] = std::max(0, lastJ * s - v);
    arHi[g] = m - 1;
  }
  // The path's fine cells widen the corridor: u steps ahead of each cell and
  // v behind it.
  auto mark = [&](YInt32 g, YInt32 p) {
    if (g - v >= 0) arHi[g - v] = std::max(arHi[g - v], std::min(p + u, m - 1));
    if (g + u <= n - 1) arLo[g + u] = std::min(arLo[g + u], std::max(p - v, 0));
  };
  YInt32 g = lastI * s, p = lastJ * s;
  mark(g, p);
  for (YInt32 t = count - 1; t >= 1; --t) {
    YInt32 tg = arPath[2 * (t - 1)] * s, tp = arPath[2 * (t - 1) + 1] * s;
    while (g > tg || p > tp) {
      if (tg < g) --g;
      if (tp < p) --p;
      mark(g, p);
    }
  }
  // The first u + 1 gallery steps (or all, when there are fewer) start at
  // the first probe step.
  for (YInt32 k = 0; k <= u && k < n; ++k) arLo[k] = 0;
}

YResult YSMatchAlignFramesCoarseToFine(const YSMatchSteps& gallery, const YSMatchSteps& probe, YInt32 step,
                                       YSMatchScratch* pScratch, YInt64* pForward, YInt64* pReversed) noexcept {
  Y_CHECK_ARG_NULL(pScratch);
  Y_CHECK_ARG_NULL(pForward);
  Y_CHECK_ARG_NULL(pReversed);
  Y_CHECK_ARG_IN_RANGE(step, step >= 1);
  *pForward = 0;
  *pReversed = 0;
  const YInt32 n = gallery.count, m = probe.count;
  Y_CHECK(CheckCells(n, m));
  const YInt32 s = step;
  const YInt32 h = n / s, c = m / s;
  // A coarse grid without two rows and two columns has no reversed cell and
  // no path: such a pair (one side shorter than 2s steps, so the grid is
  // small) takes the full alignment.
  if (h < 2 || c < 2) return YSMatchAlignFrames(gallery, probe, pScratch, pForward, pReversed);
  const YSizeType mm = static_cast<YSizeType>(m);
  const YSizeType cells = static_cast<YSizeType>(h) * static_cast<YSizeType>(c);
  Y_CHECK(Grow(&pScratch->coarseValues, &pScratch->coarseValuesLength, 2 * cells));
  Y_CHECK(Grow(&pScratch->binSimWrk, &pScratch->binSimWrkLengthAllocated, 2 * mm));
  Y_CHECK(Grow(&pScratch->corridor, &pScratch->corridorLength,
               2 * static_cast<YSizeType>(n) + 2 * (static_cast<YSizeType>(h) + static_cast<YSizeType>(c) + 2)));
  YInt64* arH = pScratch->coarseValues;
  YInt64* arW = arH + cells;
  for (YInt32 i = 0; i < h; ++i) {
    for (YInt32 j = 0; j < c; ++j) arW[static_cast<YSizeType>(i) * c + j] = Clamped(gallery, i * s, probe, j * s);
  }
  // Coarse suffix values H, row h all 0 and column c - 1 0; the reversed
  // values R in one row in place, row h and column 0 all 0.
  YInt64* r = pScratch->binSimWrk;
  std::fill(r, r + c, YInt64{0});
  for (YInt32 i = h - 1; i >= 0; --i) {
    YInt64* hi = arH + static_cast<YSizeType>(i) * c;
    const YInt64* below = i + 1 < h ? hi + c : nullptr;
    const YInt64* w = arW + static_cast<YSizeType>(i) * c;
    hi[c - 1] = 0;
    for (YInt32 j = c - 2; j >= 0; --j) {
      YInt64 down = below != nullptr ? below[j] : 0;
      YInt64 diagonal = below != nullptr ? below[j + 1] : 0;
      hi[j] = Max3(hi[j + 1], down, diagonal + w[j]);
    }
    YInt64 diagonal = r[0];
    r[0] = 0;
    for (YInt32 j = 1; j < c; ++j) {
      YInt64 up = r[j];
      r[j] = Max3(up, r[j - 1], diagonal + w[j]);
      diagonal = up;
    }
  }
  *pReversed = static_cast<YInt64>(s) * r[c - 1];
  YInt32* arLo = pScratch->corridor;
  YInt32* arHi = arLo + n;
  YSMatchBuildAlignmentCorridor(n, m, s, h, c, arH, arLo, arHi, arHi + n);
  // The fine suffix alignment inside the corridor, row n - 1 all 0; row g
  // holds values at lo[g] .. min(m - 2, hi[g]) + 1.
  YInt64* next = pScratch->binSimWrk;
  YInt64* row = next + mm;
  std::fill(next, next + mm, YInt64{0});
  for (YInt32 g = n - 2; g >= 0; --g) {
    if (g + 1 < n - 1) {
      for (YInt32 k = arLo[g]; k < arLo[g + 1]; ++k) next[k] = next[arLo[g + 1]];
    }
    YInt32 kMax = std::min(m - 2, arHi[g]);
    row[kMax + 1] = next[kMax + 1];
    YUInt64 x0 = gallery.row0[g], x1 = gallery.row1[g];
    for (YInt32 k = kMax; k >= arLo[g]; --k) {
      YInt64 w = YSMatchClampedSimilarity(x0, x1, probe.row0[k], probe.row1[k]);
      row[k] = Max3(row[k + 1], next[k], next[k + 1] + w);
    }
    std::swap(row, next);
  }
  *pForward = next[0];
  return Y_OK;
}

YResult YSMatchComputeBinarySimilarity(const YSMatchParams* pParams, const YSRecord_* pGalRecord,
                                       const YSRecord_* pProbeRecord, YSMatchScratch* pScratch,
                                       YDouble* pBinSim) noexcept {
  Y_CHECK_ARG_NULL(pParams);
  Y_CHECK_ARG_NULL(pGalRecord);
  Y_CHECK_ARG_NULL(pProbeRecord);
  Y_CHECK_ARG_NULL(pBinSim);
  Y_CHECK_ARG_NULL(pScratch);
  *pBinSim = 0.0;
  YSMatchSteps gallery, probe;
  if (!YSMatchGetSteps(pGalRecord, &gallery) || !YSMatchGetSteps(pProbeRecord, &probe)) return Y_OK;
  const YInt64 wg = gallery.count, wp = probe.count;
  YInt64 forward = 0, reversed = 0;
  if (pParams->UniquePhrasesOnly) {
    Y_CHECK(YSMatchAlignFrameWindows(gallery, probe, pScratch, &forward, &reversed));
    const YDouble norm = static_cast<YDouble>(std::max<YInt64>(1, 48 * (wg + wp - 4)));
    *pBinSim = static_cast<YDouble>(forward) / norm + 2.0 - static_cast<YDouble>(reversed) / norm;
    return Y_OK;
  }
  if (pParams->ParamsSlowMode) {
    Y_CHECK(YSMatchAlignFrames(gallery, probe, pScratch, &forward, &reversed));
  } else {
    Y_CHECK(YSMatchAlignFramesCoarseToFine(gallery, probe, pParams->ParamsInitFramesSimilStep, pScratch, &forward,
                                           &reversed));
  }
  const YDouble norm = static_cast<YDouble>(std::max<YInt64>(1, 48 * (wg + wp)));
  // The stored self-similarity totals, per 96 points of a step.
  const YDouble selfProbe = static_cast<YDouble>(pProbeRecord->bfbValue2) /
                            static_cast<YDouble>(std::max<YInt64>(1, 96 * wp));
  const YDouble selfGallery = static_cast<YDouble>(pGalRecord->bfbValue2) /
                              static_cast<YDouble>(std::max<YInt64>(1, 96 * wg));
  *pBinSim = static_cast<YDouble>(reversed) / norm * pParams->ParamsRevSimWeight +
             (static_cast<YDouble>(forward) / norm + (selfProbe + selfGallery) * 0.5 * pParams->ParamsSelfSimWeight) +
             2.0;
  return Y_OK;
}

YResult YSMatchComputeBinarySelfSimilarity(const YSRecord_* pRecord, YInt32, YInt64** ppBinSimWrk,
                                           YInt32* pBinSimWrkLengthAllocated, YInt32* pBinSelfSim,
                                           YInt32* pBinSelfSimReversed) noexcept {
  Y_CHECK_ARG_NULL(pRecord);
  Y_CHECK_ARG_NULL(pBinSelfSim);
  Y_CHECK_ARG_NULL(ppBinSimWrk);
  Y_CHECK_ARG_NULL(pBinSimWrkLengthAllocated);
  *pBinSelfSim = 0;
  if (pBinSelfSimReversed != nullptr) *pBinSelfSimReversed = 0;
  YSMatchSteps steps;
  if (!YSMatchGetSteps(pRecord, &steps)) return Y_OK;
  YInt64 forward = 0, reversed = 0;
  Y_CHECK(YSMatchAlignFramesSelf(steps, ppBinSimWrk, pBinSimWrkLengthAllocated, &forward, &reversed));
  // Within the cell limit a path has at most 8,192 diagonal steps of at
  // most 2,304: both totals fit 32 bits.
  *pBinSelfSim = static_cast<YInt32>(forward);
  if (pBinSelfSimReversed != nullptr) *pBinSelfSimReversed = static_cast<YInt32>(reversed);
  return Y_OK;
}
