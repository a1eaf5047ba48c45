// The classic finger matching path: every probe minutia against every
// gallery minutia through their neighbour tables as stored, mutual-best
// pairs, the dominant rotation from a smoothed histogram, a rotation band,
// the weakening of ambiguous pairs and the consistency rewards.
#include "biometrics/matching/matching_internal.h"

#include <cstring>

namespace {

inline YInt64 Abs64(YInt64 v) { return v < 0 ? -v : v; }
inline YInt32 Abs(YInt32 v) { return v < 0 ? -v : v; }

// Angles wrap at 256 steps, so the result lies in 0..128; masking also brings negative arguments
// into range. For 250 and 5 the raw gap is 245, which becomes 11.
inline YInt32 CircularDifference(YInt32 a, YInt32 b) {
  YInt32 d = Abs((a & 0xFF) - (b & 0xFF));
  return d > 128 ? 256 - d : d;
}

// A value of 255 on either side counts as missing and earns the full factor. Otherwise the factor
// falls by the difference and can reach zero or less, which the caller takes as a rejection.
inline YInt64 FeatureFactor(YInt32 a, YInt32 b, YInt64 max) {
  if (a == 255 || b == 255) return max;
  return max - Abs(a - b);
}

// Raises a value by a tenth, rounded to nearest: 40 gives 44, and 44 gives 48.
inline YInt64 Boost(YInt64 b) { return (b * 1100 + 500) / 1000; }

inline YInt32 Clamp32(YInt64 v) { return v < 0 ? 0 : v > INT32_MAX ? INT32_MAX : static_cast<YInt32>(v); }

// The mutual-best search over the whole matrix (or over its marked cells):
// strict comparisons, so the first maximum wins.
void MutualBest(const YInt32* arCells, const YUInt8* arMarks, YInt32 rows, YInt32 columns, YInt32* arBestColumn,
                YInt32* arColumnBest, YInt32* arBestRow) {
  // Column results build up across all rows, so they are reset before the row loop. A column
  // without a positive cell keeps row -1, and i and j are a mutual pair only if each names the
  // other.
  for (YInt32 j = 0; j < columns; ++j) {
    arColumnBest[j] = 0;
    arBestRow[j] = -1;
  }
  for (YInt32 i = 0; i < rows; ++i) {
    arBestColumn[i] = -1;
    YInt32 rowBest = 0;
    const YInt32* arRow = arCells + static_cast<YSizeType>(i) * columns;
    for (YInt32 j = 0; j < columns; ++j) {
      YInt32 s = arRow[j];
      if (s <= 0) continue;
      if (arMarks != nullptr && arMarks[static_cast<YSizeType>(i) * columns + j] == 0) continue;
      if (s > rowBest) {
        rowBest = s;
        arBestColumn[i] = j;
      }
      if (s > arColumnBest[j]) {
        arColumnBest[j] = s;
        arBestRow[j] = i;
      }
    }
  }
}

// The distance and full direction of a segment; long segments are scaled
// into the table's reach for the direction.
void Segment(YInt32 dx, YInt32 dy, YInt32* pDistance, YInt32* pDirection) {
  *pDistance = (Abs(dx) > 254 || Abs(dy) > 254) ? 255 : YFMatchDistance(dx, dy);
  // The distance saturates at 255, so two very long segments compare as equally long. For the
  // direction, dx 600 and dy -300 shrink to 255 and -128, which keeps the ratio up to rounding.
  YInt32 m = Abs(dx) > Abs(dy) ? Abs(dx) : Abs(dy);
  if (m >= 256) {
    auto scale = [m](YInt32 v) {
      YInt32 a = static_cast<YInt32>((static_cast<YInt64>(Abs(v)) * 255 + m / 2) / m);
      return v < 0 ? -a : a;
    };
    dx = scale(dx);
    dy = scale(dy);
  }
  *pDirection = YFNeighborDirection(dx, dy);
}

}  // namespace

// Fills the probe-by-gallery matrix, one row of nG cells per probe minutia, that
// YFMatchScoreBestPairs then reads. A cell sums the agreement of equally numbered neighbour slots
// and scales it by the curvature and G factors.
YResult YFMatchComputePairScores(YFMatchData* pData, HYFSubRecord hSubRecord1, HYFSubRecord hSubRecord2,
                                 const YFMatchCoreParams* pParams, YUInt8 maximalRotation) noexcept {
  Y_CHECK_ARG_NULL_AS(hSubRecord1, pSubRecord1);
  Y_CHECK_ARG_NULL_AS(hSubRecord2, pSubRecord2);
  Y_CHECK_ARG_NULL(pData);
  pData->scan.ready = false;  // the packed path's scan no longer matches the matrix
  YFSubRecord_* pProbe = YFSubRecordOfUnchecked(hSubRecord1);
  YFSubRecord_* pGallery = YFSubRecordOfUnchecked(hSubRecord2);
  YInt32 nP = pProbe->minutiae.count, nG = pGallery->minutiae.count;
  const YFMinutia* arP = YFSubRecordMinutiae(pProbe);
  const YFMinutia* arG = YFSubRecordMinutiae(pGallery);
  const YFNeighborEntry* arPE = YFSubRecordEntries(pProbe);
  const YFNeighborEntry* arGE = YFSubRecordEntries(pGallery);
  // The floor of 1 keeps the later division by gmax * cmax away from zero.
  YInt64 cmax = pParams->MinutiaCurvatureDiffMax < 1 ? 1 : pParams->MinutiaCurvatureDiffMax;
  YInt64 gmax = pParams->MinutiaGDiffMax < 1 ? 1 : pParams->MinutiaGDiffMax;
  YInt64 dn = pParams->MaxNeighborDistDiff;
  YInt64 an = pParams->MaxNeighborAngleDiff;
  // This is 320 / (dn + 1) rounded, so an exact distance is worth about 320 whatever the
  // tolerance: dn = 4 gives 64, and 64 * 5 = 320. The angle weight works the same way.
  YInt64 wdn = (dn + 641) / (2 * dn + 2);
  YInt64 wan = (an + 641) / (2 * an + 2);
  YInt32 slots = YFMatchSlotCount(YFRecordOfUnchecked(pData->probe.hRecord)->ridgeCountsType);
  for (YInt32 i = 0; i < nP; ++i) {
    YInt32* arRow = pData->scores.items + static_cast<YSizeType>(i) * nG;
    const YFMinutia& mi = arP[i];
    for (YInt32 j = 0; j < nG; ++j) {
      // Cleared first, because each rejection below leaves the cell by continue.
      arRow[j] = 0;
      const YFMinutia& mj = arG[j];
      // Only types above zero are compared; an untyped minutia passes the same-type filter.
      bool typed = mi.Type > 0 && mj.Type > 0;
      bool same = typed && mi.Type == mj.Type;
      if (pParams->MatchMinutiaeWithSameTypeOnly && typed && !same) continue;
      YInt64 m = FeatureFactor(mi.Curvature, mj.Curvature, cmax);
      YInt64 q = FeatureFactor(mi.G, mj.G, gmax);
      if (m <= 0 || q <= 0 || slots == 0) continue;
      YInt64 r = 0;
      for (YInt32 k = 0; k < slots; ++k) {
        YInt32 sw = arPE[i].slots[k].Index, uw = arGE[j].slots[k].Index;
        if (sw == -1 || uw == -1) continue;
        YInt64 v = Abs(YFNeighborDistanceOf(sw) - YFNeighborDistanceOf(uw));
        if (v > dn) continue;
        YInt64 x = CircularDifference(YFNeighborAngleOf(sw), YFNeighborAngleOf(uw));
        if (x > an) continue;
        // With dn = 4 and an = 9, an exact neighbour gives 320 + 320 = 640, which the shift turns
        // into 40. Sums up to 15 would shift to zero and are dropped first.
        YInt64 b = wan * (an - x + 1) + wdn * (dn - v + 1);
        if (b <= 15) continue;
        b >>= 4;
        const YFMinutia& ns = arP[YFNeighborIndexOf(sw)];
        const YFMinutia& nu = arG[YFNeighborIndexOf(uw)];
        bool nTyped = ns.Type > 0 && nu.Type > 0;
        bool nSame = nTyped && ns.Type == nu.Type;
        YUInt8 rs = arPE[i].slots[k].RidgeCount, ru = arGE[j].slots[k].RidgeCount;
        // A ridge count of 255 on either side means no comparison: the slot still counts, but
        // without the boost for agreeing ridge counts.
        if (rs != 255 && ru != 255) {
          // The more the types agree, the stricter the ridge count: exact when both the minutiae
          // and their neighbours match in type, one off when only one of them does or a type is
          // unknown. With all types known and neither matching, the slot is dropped.
          YInt32 tolerance;
          if (!typed || !nTyped) {
            tolerance = 1;
          } else if (same && nSame) {
            tolerance = 0;
          } else if (same || nSame) {
            tolerance = 1;
          } else {
            continue;
          }
          if (Abs(rs - ru) > tolerance) continue;
          b = Boost(b);
          if (same && nSame) b = Boost(b);
          r += b;
        } else {
          if (same && nSame) b = Boost(b);
          r += b;
        }
      }
      if (r <= 0) continue;
      // Too large a rotation between the two minutiae voids the cell. With four slots fewer terms
      // can add up, so their sum is doubled.
      YInt64 rr = CircularDifference(mi.Angle, mj.Angle) > maximalRotation ? 0 : (slots == 4 ? 2 * r : r);
      // Multiplying before dividing keeps the precision. As m <= cmax and q <= gmax, the result
      // never exceeds rr.
      YInt64 h = m * q * rr / (gmax * cmax);
      if (h != 0) arRow[j] = Clamp32(h);
    }
  }
  return Y_OK;
}

// Expects the matrix of YFMatchComputePairScores for the same two subrecords and overwrites it
// with rewards, so the matrix must be computed again before another call.
YResult YFMatchScoreBestPairs(YFMatchData* pData, HYFSubRecord hSubRecord1, HYFSubRecord hSubRecord2,
                              const YFMatchCoreParams* pParams, YInt32* pScore, YInt32* pMLCount,
                              YInt32* pScoreSum) noexcept {
  Y_CHECK_ARG_NULL(pData);
  pData->scan.ready = false;  // the packed path's scan no longer matches the matrix
  Y_CHECK_ARG_NULL_AS(hSubRecord1, pSubRecord1);
  Y_CHECK_ARG_NULL_AS(hSubRecord2, pSubRecord2);
  Y_CHECK_ARG_NULL(pScore);
  Y_CHECK_ARG_NULL(pMLCount);
  Y_CHECK_ARG_NULL(pScoreSum);
  YFSubRecord_* pProbe = YFSubRecordOfUnchecked(hSubRecord1);
  YFSubRecord_* pGallery = YFSubRecordOfUnchecked(hSubRecord2);
  YInt32 rows = pProbe->minutiae.count, columns = pGallery->minutiae.count;
  const YFMinutia* arP = YFSubRecordMinutiae(pProbe);
  const YFMinutia* arG = YFSubRecordMinutiae(pGallery);
  YInt32* arCells = pData->scores.items;
  YUInt8* arMarks = pData->marks.items;
  YInt32* arBestColumn = pData->scratch[0].items;
  YInt32* arColumnBest = pData->scratch[1].items;
  YInt32* arBestRow = pData->scratch[2].items;
  YSizeType cells = static_cast<YSizeType>(rows) * static_cast<YSizeType>(columns);

  // 1. Mutual best and the sum of all cells.
  MutualBest(arCells, nullptr, rows, columns, arBestColumn, arColumnBest, arBestRow);
  // Taken now because step 6 clears the cells.
  YInt64 sum = 0;
  for (YSizeType c = 0; c < cells; ++c) sum += arCells[c];
  *pScoreSum = Clamp32(sum);

  // 2-3. The rotation histogram of the mutual pairs, smoothed.
  YInt64 bins[256] = {};
  for (YInt32 i = 0; i < rows; ++i) {
    YInt32 j = arBestColumn[i];
    // Each mutual pair votes with its score for its angle difference modulo 256: angles 10 and 250
    // vote for bin 16.
    if (j != -1 && arBestRow[j] == i) bins[(arP[i].Angle - arG[j].Angle) & 0xFF] += arColumnBest[j];
  }
  YInt32 rotation = 0;
  // Starting below zero makes bin 0 win when there are no votes; on a tie the lowest bin stays.
  YInt64 bestH = -1;
  for (YInt32 b = 0; b < 256; ++b) {
    auto at = [&](YInt32 d) { return bins[(b + d) & 0xFF]; };
    YInt64 h = 5 * at(0) + 4 * (at(-1) + at(1)) + 3 * (at(-2) + at(2)) + 2 * (at(-3) + at(3)) + at(-4) + at(4);
    if (h > bestH) {
      bestH = h;
      rotation = b;
    }
  }

  // 4. The band around the rotation.
  for (YInt32 i = 0; i < rows; ++i) {
    for (YInt32 j = 0; j < columns; ++j) {
      YSizeType c = static_cast<YSizeType>(i) * columns + j;
      // Keeps positive cells within 23 steps of the rotation, across the wrap too: with rotation
      // 16, a difference of 250 leaves 234, which is 22 steps away.
      arMarks[c] = arCells[c] > 0 && CircularDifference((arP[i].Angle - arG[j].Angle - rotation) & 0xFF, 0) < 24;
    }
  }
  MutualBest(arCells, arMarks, rows, columns, arBestColumn, arColumnBest, arBestRow);

  // 5. Weakening of ambiguous pairs.
  for (YInt32 j = 0; j < rows; ++j) {
    YInt32 c = arBestColumn[j];
    if (c == -1 || arBestRow[c] != j) continue;
    YInt64 v = arColumnBest[c];
    // h becomes the strongest rival in the pair's own row or column, counting only cells inside
    // the band.
    YInt64 h = 0;
    for (YInt32 i = 0; i < rows; ++i) {
      YSizeType cell = static_cast<YSizeType>(i) * columns + c;
      if (i != j && arMarks[cell] && arCells[cell] > h) h = arCells[cell];
    }
    for (YInt32 k = 0; k < columns; ++k) {
      YSizeType cell = static_cast<YSizeType>(j) * columns + k;
      if (k != c && arMarks[cell] && arCells[cell] > h) h = arCells[cell];
    }
    // A pair less than twice as strong as its rival keeps only its lead: 100 against 60 becomes
    // 40, while 100 against 50 stays. A tie leaves 0 and drops out in step 7. The cells stay
    // untouched, so the row order does not matter.
    if (v < 2 * h) arColumnBest[c] = static_cast<YInt32>(v - h);
  }

  // 6. The matrix now receives the rewards only.
  if (cells > 0) std::memset(arCells, 0, cells * sizeof(YInt32));

  // 7. Consistency of the mutual pairs with a non-zero value.
  YInt64 tmax = pParams->MaxDistDiff;
  YInt64 amax = pParams->MaxAngleDiff;
  // Both weights are 320 / (limit + 1) rounded. Two exact angles and an exact distance thus give
  // about 640 + 320, or 60 after the shift below.
  YInt64 wd = (tmax + 641) / (2 * tmax + 2);
  YInt64 wa = (2 * amax + 1282) / (4 * amax + 4);
  YInt64 score = 0;
  YInt32 count = 0;
  YInt32 n = 0;
  for (YInt32 j = 0; j < rows; ++j) {
    YInt32 c = arBestColumn[j];
    // The pair list serves here as working storage for the step 5 scores; step 8 overwrites it.
    if (c != -1 && arBestRow[c] == j && arColumnBest[c] != 0) pData->pairs.items[n++] = {j, c, arColumnBest[c]};
  }
  for (YInt32 a = 0; a < n; ++a) {
    const YFMatchMinutiaPair& P = pData->pairs.items[a];
    for (YInt32 b = a + 1; b < n; ++b) {
      const YFMatchMinutiaPair& Q = pData->pairs.items[b];
      YInt32 dP = 0, dirP = 0, dG = 0, dirG = 0;
      Segment(arP[Q.probe].X - arP[P.probe].X, arP[Q.probe].Y - arP[P.probe].Y, &dP, &dirP);
      Segment(arG[Q.gallery].X - arG[P.gallery].X, arG[Q.gallery].Y - arG[P.gallery].Y, &dG, &dirG);
      YInt64 pd = Abs64(dP - dG);
      if (pd > tmax) continue;
      // Directions are taken relative to each minutia's own angle, so a rotation of the whole
      // print cancels out. Gallery 40 - 10 and probe 60 - 32 differ by 2.
      YInt32 w = CircularDifference(dirG - arG[P.gallery].Angle, dirP - arP[P.probe].Angle);
      YInt32 z = CircularDifference(dirG - arG[Q.gallery].Angle, dirP - arP[Q.probe].Angle);
      if (w > amax || z > amax) continue;
      YInt64 r = ((2 * amax + 2 - z - w) * wa + (tmax - pd + 1) * wd) >> 4;
      if (r <= 0) continue;
      // Both pairs collect the reward in their own cells, saturating at INT32_MAX.
      YInt32& c1 = arCells[static_cast<YSizeType>(P.probe) * columns + P.gallery];
      c1 = Clamp32(c1 + r);
      YInt32& c2 = arCells[static_cast<YSizeType>(Q.probe) * columns + Q.gallery];
      c2 = Clamp32(c2 + r);
      // The total weighs each reward by the step 5 scores of both pairs, while count holds the
      // number of agreeing pairs of pairs.
      score += (static_cast<YInt64>(Q.score) + P.score) * r;
      ++count;
    }
  }

  // 8. The final pairs from the rewards.
  MutualBest(arCells, nullptr, rows, columns, arBestColumn, arColumnBest, arBestRow);
  // Step 7 pairs share no row or column, so each rewarded one is found again, now with its summed
  // reward as score. Pairs without a reward have a zero cell and vanish.
  n = 0;
  for (YInt32 j = 0; j < rows; ++j) {
    YInt32 c = arBestColumn[j];
    if (c != -1 && arBestRow[c] == j && arColumnBest[c] != 0) pData->pairs.items[n++] = {j, c, arColumnBest[c]};
  }
  pData->pairCount = n;
  *pScore = Clamp32(score);
  *pMLCount = count;
  return Y_OK;
}
