// Candidate pairs and geometric consistency of the packed path: mutual-best
// minutia pairs from the pair-score matrix (over the same type blocks and
// rotation windows the similarity visits, or inside two minutiae parts), and
// the reward of every two pairs whose segments agree in length and angles.
#include "biometrics/matching/matching_internal.h"

namespace {

inline YInt32 Abs(YInt32 v) { return v < 0 ? -v : v; }

// Angles are bytes, 256 to a full turn. The masks bring differences that went below 0 or past 255
// back onto the circle, so callers may pass unreduced values; the result is 0..128. For 250 and 5
// the plain difference is 245, so the result is 11.
inline YInt32 CircularDifference(YInt32 a, YInt32 b) {
  YInt32 d = Abs((a & 0xFF) - (b & 0xFF));
  return d > 128 ? 256 - d : d;
}

// The sum is made in 64 bits, so it cannot overflow before the test. Only the upper end is
// clamped, which suffices because the rewards added here are not negative.
inline YInt32 AddClamped(YInt32 cell, YInt64 add) {
  YInt64 v = static_cast<YInt64>(cell) + add;
  return v > INT32_MAX ? INT32_MAX : static_cast<YInt32>(v);
}

}  // namespace

// One gallery row's part of the mutual-best search: returns the row's best probe position, or -1
// when no visited cell is above 0, and updates the best gallery of each probe position on the way.
// arRuns holds a first and an end (exclusive) per run. The best arrays and *pSum carry over from
// row to row, so the caller sets them up before the first row. Runs must not overlap, or a shared
// cell would enter the sum twice.
YInt32 YFMatchScanCandidateRow(const YInt32* arRow, const YInt32* arRuns, YInt32 runCount, YInt32 g,
                               YInt32* arBestScore, YInt32* arBestGallery, YInt64* pSum) noexcept {
  YInt32 best = -1, w = 0;
  YInt64 sum = *pSum;
  for (YInt32 r = 0; r < runCount; ++r) {
    for (YInt32 p = arRuns[2 * r]; p < arRuns[2 * r + 1]; ++p) {
      YInt32 s = arRow[p];
      if (s <= 0) continue;
      // Strictly greater, so a tie keeps the position visited first: scores 5, 9, 9 at positions
      // 2, 3, 4 give 3.
      if (s > w) {
        best = p;
        w = s;
      }
      // With rows taken in rising g, a tie here keeps the lower gallery index.
      if (s > arBestScore[p]) {
        arBestScore[p] = s;
        arBestGallery[p] = g;
      }
      sum += s;
    }
  }
  *pSum = sum;
  return best;
}

// False when the processor has no AVX2 or the kernel declines the row; the result is then to be
// had from the scalar form.
bool YFMatchScanCandidateRowAvx2(const YInt32* arRow, const YInt32* arRuns, YInt32 runCount, YInt32 g,
                                 YInt32* arBestScore, YInt32* arBestGallery, YInt64* pSum, YInt32* pBest) noexcept {
  return ycore::UseAvx2() &&
         YFMatchScanCandidateRowAvx2Kernel(arRow, arRuns, runCount, g, arBestScore, arBestGallery, pSum, pBest);
}

// Keeps a pair only where the gallery minutia's best probe and the probe's best gallery minutia
// are each other. Scratch 0 and 1 hold the best gallery index and score by probe position, scratch
// 2 the best probe by gallery index. They are not grown here, so they must already hold nP, nP and
// nG entries. *pScoreSum gets the sum of all positive visited cells, not just those of the chosen
// pairs.
YResult YFMatchSelectCandidatePairs(YFMatchData* pData, HYFSubRecord hSubRecord1,
                                    YFMatchSubRecordData* pSubRecordData1, HYFSubRecord hSubRecord2,
                                    const YFMatchCoreParams* pParams, YUInt8 maximalRotation, YBoolean useParts,
                                    YInt64* pScoreSum) noexcept {
  Y_CHECK_ARG_NULL(pData);
  Y_CHECK_ARG_NULL_AS(hSubRecord1, pSubRecord1);
  Y_CHECK_ARG_NULL(pSubRecordData1);
  Y_CHECK_ARG_NULL_AS(hSubRecord2, pSubRecord2);
  YInt32 nP = YFSubRecordOfUnchecked(hSubRecord1)->minutiae.count;
  YFSubRecord_* pGallery = YFSubRecordOfUnchecked(hSubRecord2);
  YInt32 nG = pGallery->minutiae.count;
  const YFMinutia* arGallery = YFSubRecordMinutiae(pGallery);
  const YInt32* arMatrix = useParts ? pData->partScores.items : pData->scores.items;
  YInt32* arBestGallery = pData->scratch[0].items;
  YInt32* arBestScore = pData->scratch[1].items;
  YInt32* arBestProbe = pData->scratch[2].items;
  YInt64 sum = 0;
  // The scan the similarity did while it scored these sets, when nothing has
  // touched the matrix since.
  const bool scanned = pData->scan.ready && !useParts && pData->scan.pProbe == pSubRecordData1 &&
                       pData->scan.pGallery == hSubRecord2 && pData->scan.maximalRotation == maximalRotation &&
                       pData->scan.sameTypeOnly == pParams->MatchMinutiaeWithSameTypeOnly;
  // A finished scan serves one call only, because its results lie in scratch arrays that other
  // steps overwrite. The flag is cleared after scanned has read it.
  pData->scan.ready = false;
  if (scanned) {
    sum = pData->scan.sum;
  } else {
    // The best probe array needs no such reset, as the loop below writes an entry for every row.
    for (YInt32 p = 0; p < nP; ++p) {
      arBestGallery[p] = -1;
      arBestScore[p] = 0;
    }
  }
  // The processor asked once, not per row; UseAsm clear keeps the scalar form.
  const bool useAvx2 = pParams->UseAsm && ycore::UseAvx2();
  for (YInt32 g = 0; g < nG && !scanned; ++g) {
    const YInt32* arRow = arMatrix + static_cast<YSizeType>(g) * nP;
    // The callback below does not check the bound: YFMatchVisitRuns may report at most
    // kYFMatchMaxRuns runs for a row.
    YInt32 arRuns[2 * kYFMatchMaxRuns];
    YInt32 runCount = 0;
    YFMatchVisitRuns(pSubRecordData1, static_cast<YInt32>(arGallery[g].Type), arGallery[g].Angle, maximalRotation,
                     pParams->MatchMinutiaeWithSameTypeOnly, [&](YInt32 first, YInt32 end, bool, bool) {
                       arRuns[2 * runCount] = first;
                       arRuns[2 * runCount + 1] = end;
                       ++runCount;
                     });
    YInt32 best = -1;
    // When the kernel returns false the scalar form does the whole row again, so a declining
    // kernel must leave the sum and the best arrays as they were.
    if (!useAvx2 ||
        !YFMatchScanCandidateRowAvx2Kernel(arRow, arRuns, runCount, g, arBestScore, arBestGallery, &sum, &best)) {
      best = YFMatchScanCandidateRow(arRow, arRuns, runCount, g, arBestScore, arBestGallery, &sum);
    }
    arBestProbe[g] = best;
  }
  YInt32 count = 0;
  // If gallery 0 and 1 both prefer probe 3, with scores 40 and 55, then arBestGallery[3] is 1 and
  // only the pair (3, 1) is kept; gallery 0 does not fall back to its second choice. Each minutia
  // is thus in at most one pair, and the pairs come out in rising gallery order.
  for (YInt32 g = 0; g < nG; ++g) {
    YInt32 p = arBestProbe[g];
    if (p == -1 || arBestGallery[p] != g || arBestScore[p] == 0) continue;
    // With parts, the part matrix decides who pairs with whom, but the pair carries its score from
    // the plain matrix.
    YInt32 score = useParts ? pData->scores.items[static_cast<YSizeType>(g) * nP + p] : arBestScore[p];
    pData->pairs.items[count++] = {p, g, score};
  }
  pData->pairCount = count;
  if (pScoreSum != nullptr) *pScoreSum = sum;
  return Y_OK;
}

// The same mutual-best rule, limited to the cells where the two parts cross. The search works on
// positions within the part lists (j and i), which become minutia indices only when the pairs are
// written. Scores are read from the plain matrix, whose row length is the full probe count nP.
YResult YFMatchPairMinutiaeParts(YFMatchData* pData, HYFSubRecord hSubRecord1, const YList* pMinutiaePartData1,
                                 const YList* pMinutiaePartData2) noexcept {
  Y_CHECK_ARG_NULL(pData);
  Y_CHECK_ARG_NULL_AS(hSubRecord1, pSubRecord1);
  Y_CHECK_ARG_NULL(pMinutiaePartData1);
  Y_CHECK_ARG_NULL(pMinutiaePartData2);
  YInt32 nP = YFSubRecordOfUnchecked(hSubRecord1)->minutiae.count;
  // The scratch arrays that a finished scan lives in are overwritten below.
  pData->scan.ready = false;
  const YInt32* arPart1 = static_cast<const YInt32*>(pMinutiaePartData1->items);
  const YInt32* arPart2 = static_cast<const YInt32*>(pMinutiaePartData2->items);
  YInt32 n1 = pMinutiaePartData1->count, n2 = pMinutiaePartData2->count;
  // The first minutiae part holds probe positions (at most nP), the second
  // gallery indices.
  Y_CHECK(YFMatchGrow(&pData->scratch[0], static_cast<YSizeType>(n1)));
  Y_CHECK(YFMatchGrow(&pData->scratch[1], static_cast<YSizeType>(n1)));
  // Twice n2, as this one buffer holds the best positions and, after them, the best values.
  Y_CHECK(YFMatchGrow(&pData->scratch[2], static_cast<YSizeType>(n2) * 2));
  // The pointers are taken after the grow calls, since growing may move a buffer.
  YInt32* arBestI = pData->scratch[0].items;
  YInt32* arBestScore = pData->scratch[1].items;
  YInt32* arBestJ = pData->scratch[2].items;
  YInt32* arBestValue = pData->scratch[2].items + n2;
  for (YInt32 j = 0; j < n1; ++j) {
    arBestI[j] = -1;
    arBestScore[j] = 0;
  }
  for (YInt32 i = 0; i < n2; ++i) {
    arBestJ[i] = -1;
    arBestValue[i] = 0;
    const YInt32* arRow = pData->scores.items + static_cast<YSizeType>(arPart2[i]) * nP;
    for (YInt32 j = 0; j < n1; ++j) {
      YInt32 v = arRow[arPart1[j]];
      if (v <= 0) continue;
      if (v > arBestValue[i]) {
        arBestValue[i] = v;
        arBestJ[i] = j;
      }
      if (v > arBestScore[j]) {
        arBestScore[j] = v;
        arBestI[j] = i;
      }
    }
  }
  YInt32 count = 0;
  for (YInt32 i = 0; i < n2; ++i) {
    YInt32 j = arBestJ[i];
    if (j == -1 || arBestI[j] != i || arBestScore[j] == 0) continue;
    // For a mutual pair both bests come from the same cell, so arBestScore[j] equals
    // arBestValue[i].
    pData->pairs.items[count++] = {arPart1[j], arPart2[i], arBestScore[j]};
  }
  pData->pairCount = count;
  return Y_OK;
}

// Takes every two candidate pairs once and compares the segment between their probe minutiae with
// the one between their gallery minutiae. An agreeing couple earns a reward r, which goes to both
// pairs' cells when addToMatrix is set; *pSum gathers r times the two pair scores, and *pCount the
// couples rewarded. The scores are those stored at pairing, so rewards already added to the matrix
// do not feed back into the sum.
YResult YFMatchAddPairConsistency(YFMatchData* pData, HYFSubRecord hSubRecord1, HYFSubRecord hSubRecord2,
                                  const YFMatchCoreParams* pParams, YInt64* pSum, YInt32* pCount,
                                  YBoolean addToMatrix, YBoolean useParts) noexcept {
  Y_CHECK_ARG_NULL(pData);
  Y_CHECK_ARG_NULL_AS(hSubRecord1, pSubRecord1);
  Y_CHECK_ARG_NULL_AS(hSubRecord2, pSubRecord2);
  const YFSubRecord_* pProbe = YFSubRecordOfUnchecked(hSubRecord1);
  const YFSubRecord_* pGallery = YFSubRecordOfUnchecked(hSubRecord2);
  const YFMinutia* arP = static_cast<const YFMinutia*>(pProbe->minutiae.items);
  const YFMinutia* arG = static_cast<const YFMinutia*>(pGallery->minutiae.items);
  YInt32 nP = pProbe->minutiae.count;
  YInt64 tmax = pParams->MaxDistDiff;
  YInt64 amax = pParams->MaxAngleDiff;
  // Both weights are 320 / (limit + 1) rounded to nearest, so a tighter limit weighs each unit
  // more: a limit of 9 gives 650 / 20 = 32 here and 1300 / 40 = 32 below. From a limit of 640 on
  // the weight is 0 and that term adds nothing. A limit of -1 would make the divisor 0.
  YInt64 wd = (tmax + 641) / (2 * tmax + 2);
  YInt64 wa = (2 * amax + 2 + 1280) / (4 * amax + 4);
  YInt32* arMatrix = useParts ? pData->partScores.items : pData->scores.items;
  const YFMatchMinutiaPair* arPairs = pData->pairs.items;
  const YUInt16* arTable = YFNeighborDistanceTable();
  YInt32 n = pData->pairCount;
  // Rewards change the scores a finished scan was made from.
  if (addToMatrix) pData->scan.ready = false;
  // The AVX2 form where the processor has it, else the SSE2 one, each inside
  // the limits it takes; UseAsm clear keeps the scalar form.
  if (pParams->UseAsm && n >= 2 && n <= kYFMatchCoupleCapacity && tmax >= 0 && tmax <= 65535 &&
      (ycore::UseAvx2() || (tmax <= kYFMatchSse2CoupleDistLimit && ycore::UseSse2()))) {
    const bool useAvx2 = ycore::UseAvx2();
    // The pairs' minutiae laid out for the lanes, then each pair's total
    // reward added to its cell at once: the cell a sequence of clamped
    // additions of non-negative rewards ends at.
    constexpr YInt32 kSize = kYFMatchCoupleCapacity + 8;
    YInt32 px[kSize], py[kSize], pa[kSize], gx[kSize], gy[kSize], ga[kSize], scores[kSize], rewards[kSize];
    // Eight zeroed entries follow the last pair, so lanes loaded past it read set values; n + 8
    // stays within kSize because n is at most kYFMatchCoupleCapacity.
    for (YInt32 i = 0; i < n + 8; ++i) {
      if (i < n) {
        const YFMatchMinutiaPair& P = arPairs[i];
        px[i] = arP[P.probe].X;
        py[i] = arP[P.probe].Y;
        pa[i] = arP[P.probe].Angle;
        gx[i] = arG[P.gallery].X;
        gy[i] = arG[P.gallery].Y;
        ga[i] = arG[P.gallery].Angle;
        scores[i] = P.score;
      } else {
        px[i] = py[i] = pa[i] = gx[i] = gy[i] = ga[i] = scores[i] = 0;
      }
      rewards[i] = 0;
    }
    const YFMatchCouplePairs pairs = {px, py, pa, gx, gy, ga, scores, n};
    YInt64 sum = 0;
    YInt32 count = 0;
    const YInt32 t = static_cast<YInt32>(tmax), am = static_cast<YInt32>(amax);
    const YInt32 d = static_cast<YInt32>(wd), an = static_cast<YInt32>(wa);
    // On false nothing has reached the matrix yet, and the scalar loop below starts from its own
    // zero sum and count.
    if (useAvx2 ? YFMatchPairConsistencyAvx2Kernel(pairs, t, am, d, an, rewards, &sum, &count)
                : YFMatchPairConsistencySse2Kernel(pairs, t, am, d, an, rewards, &sum, &count)) {
      if (addToMatrix) {
        for (YInt32 i = 0; i < n; ++i) {
          if (rewards[i] == 0) continue;
          YInt32& cell = arMatrix[static_cast<YSizeType>(arPairs[i].gallery) * nP + arPairs[i].probe];
          cell = AddClamped(cell, rewards[i]);
        }
      }
      if (pSum != nullptr) *pSum = sum;
      if (pCount != nullptr) *pCount = count;
      return Y_OK;
    }
  }
  YInt32 count = 0;
  YInt64 sum = 0;
  for (YInt32 a = 0; a < n; ++a) {
    const YFMatchMinutiaPair& P = arPairs[a];
    const YFMinutia& p1 = arP[P.probe];
    const YFMinutia& g1 = arG[P.gallery];
    for (YInt32 b = a + 1; b < n; ++b) {
      const YFMatchMinutiaPair& Q = arPairs[b];
      const YFMinutia& p2 = arP[Q.probe];
      const YFMinutia& g2 = arG[Q.gallery];
      YInt32 pdx = p2.X - p1.X, pdy = p2.Y - p1.Y;
      // Keeps the table index in range: rows are 256 entries long, and offsets up to 254 reach at
      // most 254 * 256 + 254.
      if (Abs(pdx) >= 255 || Abs(pdy) >= 255) continue;
      YInt32 entryP = arTable[Abs(pdy) * 256 + Abs(pdx)];
      // The entry's high byte is the segment's length, its low byte the direction for the absolute
      // offsets. A length of 255 drops the couple.
      YInt32 dP = entryP >> 8;
      if (dP == 255) continue;
      YInt32 gdx = g2.X - g1.X, gdy = g2.Y - g1.Y;
      if (Abs(gdx) >= 255 || Abs(gdy) >= 255) continue;
      YInt32 entryG = arTable[Abs(gdy) * 256 + Abs(gdx)];
      YInt32 dG = entryG >> 8;
      if (dG == 255) continue;
      YInt64 dd = Abs(dG - dP);
      if (dd > tmax) continue;
      // The table was read with absolute offsets, so the signed ones are passed to place the
      // direction in its quadrant.
      YInt32 phiP = DirectionInQuadrant(entryP & 0xFF, pdx, pdy);
      YInt32 phiG = DirectionInQuadrant(entryG & 0xFF, gdx, gdy);
      // Directions are taken relative to each minutia's own angle, so turning a whole print
      // changes nothing: if it turns by 20, phiG and g1.Angle both grow by 20 and their difference
      // stays.
      YInt32 a1 = CircularDifference(phiG - g1.Angle, phiP - p1.Angle);
      YInt32 a2 = CircularDifference(phiG - g2.Angle, phiP - p2.Angle);
      if (a1 > amax || a2 > amax) continue;
      // Past the limit tests both brackets are above 0. With both limits 9 (weights 32), length
      // difference 3 and angle differences 2 and 4, this is (32 * 14 + 32 * 7) >> 4 = 42; full
      // agreement gives 960 >> 4 = 60.
      YInt64 r = (wa * (2 * amax + 2 - a1 - a2) + wd * (tmax + 1 - dd)) >> 4;
      // A reward that shifts down to 0 is not counted either.
      if (r == 0) continue;
      if (addToMatrix) {
        YInt32& c1 = arMatrix[static_cast<YSizeType>(P.gallery) * nP + P.probe];
        c1 = AddClamped(c1, r);
        YInt32& c2 = arMatrix[static_cast<YSizeType>(Q.gallery) * nP + Q.probe];
        c2 = AddClamped(c2, r);
      }
      ++count;
      sum += (static_cast<YInt64>(P.score) + Q.score) * r;
    }
  }
  if (pSum != nullptr) *pSum = sum;
  if (pCount != nullptr) *pCount = count;
  return Y_OK;
}
