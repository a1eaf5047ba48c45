// Minutia-pair similarity of the packed path: for every gallery minutia and
// every probe minutia of a compatible type inside the rotation window, a
// score from curvature, G and the eight (or four) neighbour slots.  The
// scalar kernel here is the definition; fmatch_similarity_sse2.cpp holds the
// SSE2 form and fmatch_similarity_avx2.cpp the AVX2 forms (16-bit and byte
// lanes), which give the same cells.
#include "biometrics/matching/matching_internal.h"

#include "core/kit/simd.h"

#include <cstring>

namespace {

inline YInt32 Abs(YInt32 v) { return v < 0 ? -v : v; }

// The factor of a curvature or G pair: max when either is unknown.
inline YInt64 FeatureFactor(YInt32 a, YInt32 b, YInt32 max) {
  if (a == 255 || b == 255) return max;
  return static_cast<YInt64>(max) - Abs(a - b);
}

inline YInt32 ClampCell(YInt64 v) { return v > INT32_MAX ? INT32_MAX : static_cast<YInt32>(v); }

YInt32 ProbeSlots(const YFMatchData* pData) {
  return YFMatchSlotCount(YFRecordOfUnchecked(pData->probe.hRecord)->ridgeCountsType);
}

}  // namespace

YFMatchKernelConstants YFMatchMakeKernelConstants(const YFMatchCoreParams* pParams, YInt32 slots) noexcept {
  YFMatchKernelConstants k{};
  k.slots = slots;
  YInt64 dmax = static_cast<YInt64>(pParams->MaxNeighborDistDiff) + 1;
  YInt64 amax = static_cast<YInt64>(pParams->MaxNeighborAngleDiff) + 1;
  // The parameter ranges keep these at least 1; the kernel guards them anyway.
  YInt64 cmax = pParams->MinutiaCurvatureDiffMax < 1 ? 1 : pParams->MinutiaCurvatureDiffMax;
  YInt64 gmax = pParams->MinutiaGDiffMax < 1 ? 1 : pParams->MinutiaGDiffMax;
  YInt64 base = slots == 4 ? 0x5000000 : 0x2800000;
  YInt64 typeBase = static_cast<YInt64>(pParams->NeighborMinutiaTypeK) * (slots == 4 ? 40960 : 20480);
  YInt64 ld = gmax * cmax * dmax;
  YInt64 la = gmax * cmax * amax;
  k.dmax = dmax;
  k.amax = static_cast<YInt32>(amax);
  k.cmax = static_cast<YInt32>(cmax);
  k.gmax = static_cast<YInt32>(gmax);
  k.wd = (base + ld) / (2 * ld);
  k.wa = (base + la) / (2 * la);
  k.wdt = (2 * typeBase + ld) / (2 * ld);
  k.wat = (2 * typeBase + la) / (2 * la);
  k.lanesFit = YFMatchLanesApply(k);
  k.bytesFit = YFMatchBytesApply(k);
  // A slot adds at most amax and dmax to its sums, each weighted by the larger
  // of its two weights; the factor is at most cmax x gmax.  (Inside the lane
  // bounds none of this comes near 64 bits.)
  k.scoresFit32 = false;
  if (k.lanesFit) {
    YInt64 angleWeight = k.wa > k.wat ? k.wa : k.wat, distWeight = k.wd > k.wdt ? k.wd : k.wdt;
    YInt64 maxSum = slots * (angleWeight * k.amax + distWeight * k.dmax);
    k.scoresFit32 = maxSum * (static_cast<YInt64>(k.cmax) * k.gmax) + 0x80000 <= INT32_MAX;
  }
  return k;
}

// The fields of a gallery minutia that the lane kernels read: curvature, G
// and, for the first slots, the distance and, in used slots, the relative
// angle, the neighbour's type and the ridge count with its mask, packed as
// YFMatchPackMinutia packs them.
void YFMatchPackForLanes(const YFMinutia& m, const YFNeighborEntry& entry, const YFMinutia* arMinutiae, YInt32 slots,
                         YFMatchPackedMinutia* p) noexcept {
  p->curvature = m.Curvature;
  p->g = m.G;
  for (YInt32 k = 0; k < slots; ++k) {
    YInt32 w = entry.slots[k].Index;
    if (w == -1) {
      p->distances[k] = kYFMatchEmptyDistance;
      continue;
    }
    p->neighborTypes[k] = static_cast<YInt16>(arMinutiae[YFNeighborIndexOf(w)].Type);
    YUInt8 rc = entry.slots[k].RidgeCount;
    p->ridgeCounts[k] = static_cast<YInt16>(rc == 255 ? -1 : rc);
    p->ridgeCountMasks[k] = static_cast<YInt16>(rc != 255 ? -1 : 0);
    p->distances[k] = static_cast<YInt16>(YFNeighborDistanceOf(w));
    p->angles[k] = static_cast<YInt16>(YFNeighborAngleOf(w));
  }
}

void YFMatchSetAvx2Disabled(YBoolean disabled) noexcept { ycore::SetAvx2Disabled(disabled != 0); }

void YFMatchBuildProbeLanes(const YFMatchPackedMinutia* arPacked, YInt32 count, YFMatchProbeLanes* arGroups) noexcept {
  YInt32 groups = (count + kYFMatchLaneCount - 1) / kYFMatchLaneCount;
  for (YInt32 group = 0; group < groups; ++group) {
    YFMatchProbeLanes& lanes = arGroups[group];
    std::memset(&lanes, 0, sizeof lanes);
    for (YInt32 i = 0; i < kYFMatchLaneCount; ++i) {
      YInt32 position = group * kYFMatchLaneCount + i;
      if (position >= count) {
        lanes.curvatures[i] = 255;
        lanes.gs[i] = 255;
        for (YFMatchSlotLanes& slot : lanes.slots) slot.distances[i] = kYFMatchLanesEmptyDistance;
        continue;
      }
      const YFMatchPackedMinutia& m = arPacked[position];
      lanes.curvatures[i] = static_cast<YInt16>(m.curvature);
      lanes.gs[i] = static_cast<YInt16>(m.g);
      for (YInt32 s = 0; s < 8; ++s) {
        YFMatchSlotLanes& slot = lanes.slots[s];
        slot.distances[i] = m.distances[s] < 0 ? kYFMatchLanesEmptyDistance : m.distances[s];
        slot.angles[i] = m.angles[s];
        slot.neighborTypes[i] = m.neighborTypes[s];
        slot.neighborTypeMasks[i] = static_cast<YInt16>(m.neighborTypes[s] > 0 ? -1 : 0);
        slot.ridgeCounts[i] = m.ridgeCounts[s];
        slot.ridgeCountMasks[i] = m.ridgeCountMasks[s];
      }
    }
  }
}

bool YFMatchBuildProbeBytes(const YFMatchPackedMinutia* arPacked, YInt32 count, YFMatchProbeBytes* arGroups) noexcept {
  auto inByte = [](YInt32 v) { return v >= 0 && v <= 255; };
  bool exact = true;
  YInt32 groups = (count + kYFMatchByteLaneCount - 1) / kYFMatchByteLaneCount;
  for (YInt32 group = 0; group < groups; ++group) {
    YFMatchProbeBytes& bytes = arGroups[group];
    // A position past the set's end keeps every slot unused.
    std::memset(&bytes, 0, sizeof bytes);
    for (YInt32 i = 0; i < kYFMatchByteLaneCount; ++i) {
      YInt32 position = group * kYFMatchByteLaneCount + i;
      if (position >= count) break;
      const YFMatchPackedMinutia& m = arPacked[position];
      for (YInt32 s = 0; s < 8; ++s) {
        if (m.distances[s] < 0) continue;
        YFMatchSlotBytes& slot = bytes.slots[s];
        YInt32 type = m.neighborTypes[s];
        bool ridgeKnown = m.ridgeCountMasks[s] != 0;
        exact = exact && inByte(m.distances[s]) && inByte(m.angles[s]) && (!ridgeKnown || inByte(m.ridgeCounts[s]));
        slot.used[i] = 0xFF;
        slot.distances[i] = static_cast<YUInt8>(m.distances[s]);
        slot.angles[i] = static_cast<YUInt8>(m.angles[s]);
        slot.neighborTypes[i] = static_cast<YUInt8>(type >= 0 && type <= 254 ? type : 255);
        slot.neighborTypeMasks[i] = static_cast<YUInt8>(type > 0 ? 0xFF : 0);
        slot.ridgeCounts[i] = static_cast<YUInt8>(m.ridgeCounts[s]);
        slot.ridgeCountMasks[i] = static_cast<YUInt8>(ridgeKnown ? 0xFF : 0);
      }
    }
  }
  return exact;
}

void YFMatchComparePairs(const YFMatchKernelConstants& k, const YFMatchPackedMinutia& g,
                         const YFMatchPackedMinutia* arProbe, YInt32 count, YBoolean sameType,
                         YBoolean galleryTypeKnown, YInt32* arCells) noexcept {
  const YInt64 dmax = k.dmax;
  for (YInt32 i = 0; i < count; ++i) {
    const YFMatchPackedMinutia& p = arProbe[i];
    arCells[i] = 0;
    YInt64 cf = FeatureFactor(g.curvature, p.curvature, k.cmax);
    if (cf <= 0) continue;
    YInt64 gf = FeatureFactor(g.g, p.g, k.gmax);
    if (gf <= 0) continue;
    YInt64 sdu = 0, sau = 0, sdt = 0, sat = 0;
    for (YInt32 s = 0; s < k.slots; ++s) {
      YInt32 dg = g.distances[s], dp = p.distances[s];
      if (dg < 0 || dp < 0) continue;
      YInt64 dd = Abs(dg - dp);
      if (dd >= dmax) continue;
      YInt32 da = Abs(g.angles[s] - p.angles[s]);
      if (da > 128) da = 256 - da;
      if (da >= k.amax) continue;
      bool bothKnown = g.neighborTypes[s] > 0 && p.neighborTypes[s] > 0;
      bool typesDiffer = g.neighborTypes[s] != p.neighborTypes[s];
      if (galleryTypeKnown && bothKnown && !sameType && typesDiffer) continue;
      bool typed = sameType && bothKnown && !typesDiffer;
      if (g.ridgeCountMasks[s] != 0 && p.ridgeCountMasks[s] != 0) {
        if (Abs(g.ridgeCounts[s] - p.ridgeCounts[s]) > (typed ? 0 : 1)) continue;
      }
      if (typed) {
        sdt += dmax - dd;
        sat += k.amax - da;
      } else {
        sdu += dmax - dd;
        sau += k.amax - da;
      }
    }
    YInt64 sum = k.wa * sau + k.wd * sdu + k.wdt * sdt + k.wat * sat;
    YInt64 score = (cf * gf * sum + 0x80000) >> 20;
    if (score != 0) arCells[i] = ClampCell(score);
  }
}

namespace {

// The byte form's row with its scan; a row the byte form refuses is scored by
// the other forms, then scanned as the selection would.
void YFMatchScoreAndScanRow(const YFMatchKernelConstants& k, const YFMatchPackedMinutia& packed,
                            const YFMatchPackedMinutia* arProbe, const YFMatchProbeLanes* arLanes,
                            const YFMatchProbeBytes* arBytes, const YFMatchRun* arRuns, YInt32 runCount, YInt32* arRow,
                            YFMatchRowScan* pScan, YInt32* arBestProbe) noexcept {
  if (YFMatchComparePairsBytesAvx2RunsScan(k, packed, arLanes, arBytes, arRuns, runCount, arRow, pScan)) {
    arBestProbe[pScan->gallery] = pScan->best;
    return;
  }
  if (!YFMatchComparePairsLanesAvx2Runs(k, packed, arLanes, arRuns, runCount, arRow)) {
    for (YInt32 r = 0; r < runCount; ++r) {
      YFMatchComparePairs(k, packed, arProbe + arRuns[r].first, arRuns[r].end - arRuns[r].first, arRuns[r].sameType,
                          arRuns[r].galleryTypeKnown, arRow + arRuns[r].first);
    }
  }
  YInt32 arBounds[2 * kYFMatchMaxRuns];
  for (YInt32 r = 0; r < runCount; ++r) {
    arBounds[2 * r] = arRuns[r].first;
    arBounds[2 * r + 1] = arRuns[r].end;
  }
  YInt32 best = -1;
  if (!YFMatchScanCandidateRowAvx2Kernel(arRow, arBounds, runCount, pScan->gallery, pScan->arBestScore,
                                         pScan->arBestGallery, &pScan->sum, &best)) {
    best = YFMatchScanCandidateRow(arRow, arBounds, runCount, pScan->gallery, pScan->arBestScore,
                                   pScan->arBestGallery, &pScan->sum);
  }
  arBestProbe[pScan->gallery] = best;
}

// Scores gallery minutia g against the visited runs of the probe set; with
// pScan, also scans the row for the candidate pairs (the row's best position
// into arBestProbe[g]).  With pShort (the SSE2 byte form's scan), false when
// the row was scored but not scanned.
bool YFMatchComputePairScoresRow(YFMatchData* pData, const YFMatchKernelConstants& k, bool useSimd, bool useLanes,
                                 bool useAvx2, bool useBytes,
                                 const YFMatchSubRecordData* pProbe, const YFMinutia& minutia,
                                 const YFMatchPackedMinutia& packed, YUInt8 maximalRotation, YBoolean sameTypeOnly,
                                 YInt32* arRow, YFMatchRowScan* pScan, YFMatchRowScanShort* pShort,
                                 YInt32* arBestProbe) noexcept {
  const YFMatchPackedMinutia* arProbe = static_cast<const YFMatchPackedMinutia*>(pProbe->packed.items);
  const YFMatchProbeLanes* arLanes = static_cast<const YFMatchProbeLanes*>(pProbe->lanes.items);
  if (useAvx2) {
    // All runs of the row in one call, which broadcasts the gallery's slots
    // once.
    YFMatchRun arRuns[kYFMatchMaxRuns];
    YInt32 runCount = 0;
    YFMatchVisitRuns(pProbe, static_cast<YInt32>(minutia.Type), minutia.Angle, maximalRotation, sameTypeOnly,
                     [&](YInt32 first, YInt32 end, bool same, bool known) {
                       arRuns[runCount++] = {first, end, same ? Y_TRUE : Y_FALSE, known ? Y_TRUE : Y_FALSE};
                     });
    const YFMatchProbeBytes* arBytes = static_cast<const YFMatchProbeBytes*>(pProbe->bytes.items);
    if (pScan != nullptr) {
      YFMatchScoreAndScanRow(k, packed, arProbe, arLanes, arBytes, arRuns, runCount, arRow, pScan, arBestProbe);
      return true;
    }
    if (useBytes && YFMatchComparePairsBytesAvx2Runs(k, packed, arLanes, arBytes, arRuns, runCount, arRow)) return true;
    if (YFMatchComparePairsLanesAvx2Runs(k, packed, arLanes, arRuns, runCount, arRow)) return true;
  }
  if (useBytes && !useAvx2) {
    // The SSE2 byte form takes all runs of the row in one call too.
    YFMatchRun arRuns[kYFMatchMaxRuns];
    YInt32 runCount = 0;
    YFMatchVisitRuns(pProbe, static_cast<YInt32>(minutia.Type), minutia.Angle, maximalRotation, sameTypeOnly,
                     [&](YInt32 first, YInt32 end, bool same, bool known) {
                       arRuns[runCount++] = {first, end, same ? Y_TRUE : Y_FALSE, known ? Y_TRUE : Y_FALSE};
                     });
    const YFMatchProbeBytes* arBytes = static_cast<const YFMatchProbeBytes*>(pProbe->bytes.items);
    if (pShort != nullptr &&
        YFMatchComparePairsBytesSse2RunsScan(k, packed, arLanes, arBytes, arRuns, runCount, arRow, pShort)) {
      arBestProbe[pShort->gallery] = pShort->best;
      return true;
    }
    if (YFMatchComparePairsBytesSse2Runs(k, packed, arLanes, arBytes, arRuns, runCount, arRow)) {
      return pShort == nullptr;
    }
  }
  YFMatchVisitRuns(pProbe, static_cast<YInt32>(minutia.Type), minutia.Angle, maximalRotation, sameTypeOnly,
                   [&](YInt32 first, YInt32 end, bool same, bool known) {
                     YBoolean s = same ? Y_TRUE : Y_FALSE, t = known ? Y_TRUE : Y_FALSE;
                     if (useLanes && YFMatchComparePairsLanesSse(k, packed, arLanes, first, end, s, t, arRow)) return;
                     if (useSimd && YFMatchComparePairsSse(k, pData->pSimd, packed, arProbe + first, end - first, s,
                                                           t, arRow + first)) {
                       return;
                     }
                     YFMatchComparePairs(k, packed, arProbe + first, end - first, s, t, arRow + first);
                   });
  return pShort == nullptr;
}

}  // namespace

YResult YFMatchComputePairScoresPacked(YFMatchData* pData, YFMatchSubRecordData* pSubRecordData1,
                                       HYFSubRecord hSubRecord2, const YFMatchCoreParams* pParams,
                                       YUInt8 maximalRotation) noexcept {
  Y_CHECK_ARG_NULL(pData);
  Y_CHECK_ARG_NULL(pSubRecordData1);
  Y_CHECK_ARG_NULL_AS(hSubRecord2, pSubRecord2);
  YFSubRecord_* pGallery = YFSubRecordOfUnchecked(hSubRecord2);
  YInt32 nP = pSubRecordData1->packed.count;
  YInt32 nG = pGallery->minutiae.count;
  YInt32 slots = ProbeSlots(pData);
  YFMatchKernelConstants k = YFMatchMakeKernelConstants(pParams, slots);
  bool useSimd = pParams->UsePro && pParams->UseAsm && pData->pSimd != nullptr;
  // The lane groups cover every prepared position when the probe was
  // prepared on the packed path.
  bool useLanes = useSimd && YFMatchLanesApply(k) &&
                  static_cast<YInt64>(pSubRecordData1->lanes.count) * kYFMatchLaneCount >= static_cast<YInt64>(nP);
  bool useAvx2 = useLanes && kYFMatchAvx2Compiled && ycore::UseAvx2();
  // The byte form (AVX2 or SSE2) where its bounds hold and the probe's byte
  // groups hold every slot exactly.
  bool useBytes = useLanes && k.bytesFit && pSubRecordData1->bytesExact &&
                  static_cast<YInt64>(pSubRecordData1->bytes.count) * kYFMatchByteLaneCount >= static_cast<YInt64>(nP);
  const YFMinutia* arMinutiae = YFSubRecordMinutiae(pGallery);
  const YFNeighborEntry* arEntries = YFSubRecordEntries(pGallery);
  // Without minutiae parts the selection reads this matrix as it is left
  // here: the byte form scans each row while it scores it.
  pData->scan.ready = false;
  YFMatchRowScan scan = {};
  const bool canScan = useBytes && k.scoresFit32 && !pParams->UseMinutiaeParts &&
                       pData->scratch[2].capacity >= static_cast<YSizeType>(nG);
  const bool useScan = canScan && useAvx2;
  // The SSE2 form scans into 16-bit column bests, widened once after the
  // last row; a row it does not scan leaves the selection to scan the matrix.
  YFMatchRowScanShort shortScan = {};
  const bool useShortScan = canScan && !useAvx2;
  if (useShortScan) {
    const YSizeType padded = (static_cast<YSizeType>(nP) + kYFMatchByteLaneCount - 1) / kYFMatchByteLaneCount *
                             kYFMatchByteLaneCount;
    Y_CHECK(YFMatchGrow(&pData->columns, 2 * padded));
    Y_CHECK(YFMatchGrow(&pData->scratch[0], static_cast<YSizeType>(nP)));
    Y_CHECK(YFMatchGrow(&pData->scratch[1], static_cast<YSizeType>(nP)));
    shortScan.arBestScore = pData->columns.items;
    shortScan.arBestGallery = pData->columns.items + padded;
    for (YSizeType p = 0; p < padded; ++p) {
      shortScan.arBestScore[p] = 0;
      shortScan.arBestGallery[p] = -1;
    }
  }
  if (useScan) {
    // The scan reads and writes the column bests a whole byte step at a time.
    const YSizeType steps = (static_cast<YSizeType>(nP) + kYFMatchByteLaneCount - 1) / kYFMatchByteLaneCount;
    Y_CHECK(YFMatchGrow(&pData->scratch[0], steps * kYFMatchByteLaneCount));
    Y_CHECK(YFMatchGrow(&pData->scratch[1], steps * kYFMatchByteLaneCount));
    scan.arBestScore = pData->scratch[1].items;
    scan.arBestGallery = pData->scratch[0].items;
    for (YInt32 p = 0; p < nP; ++p) {
      scan.arBestGallery[p] = -1;
      scan.arBestScore[p] = 0;
    }
  }
  YFMatchRowScan* const pScan = useScan ? &scan : nullptr;
  YFMatchRowScanShort* pShort = useShortScan ? &shortScan : nullptr;
  YInt32* const arBestProbe = pData->scratch[2].items;
  for (YInt32 g = 0; g < nG; ++g) {
    if (useAvx2) {
      YFMatchPackForLanesAvx2Kernel(arMinutiae[g], arEntries[g], arMinutiae, slots, pData->gallery.pScratch);
    } else if (useLanes) {
      // The lane kernels take every run of the row, and read less.
      if (!YFMatchPackForLanesSse2Kernel(arMinutiae[g], arEntries[g], arMinutiae, slots, pData->gallery.pScratch)) {
        YFMatchPackForLanes(arMinutiae[g], arEntries[g], arMinutiae, slots, pData->gallery.pScratch);
      }
    } else {
      YFMatchPackMinutia(arMinutiae[g], arEntries[g], arMinutiae, slots, pData->gallery.pScratch);
    }
    scan.gallery = g;
    shortScan.gallery = g;
    if (!YFMatchComputePairScoresRow(pData, k, useSimd, useLanes, useAvx2, useBytes, pSubRecordData1, arMinutiae[g],
                                     *pData->gallery.pScratch, maximalRotation, pParams->MatchMinutiaeWithSameTypeOnly,
                                     pData->scores.items + static_cast<YSizeType>(g) * nP, pScan, pShort,
                                     arBestProbe)) {
      pShort = nullptr;
    }
  }
  if (pShort != nullptr) {
    for (YInt32 p = 0; p < nP; ++p) {
      pData->scratch[1].items[p] = shortScan.arBestScore[p];
      pData->scratch[0].items[p] = shortScan.arBestGallery[p];
    }
    scan.sum = shortScan.sum;
  }
  if (useScan || pShort != nullptr) {
    pData->scan.ready = true;
    pData->scan.pProbe = pSubRecordData1;
    pData->scan.pGallery = hSubRecord2;
    pData->scan.maximalRotation = maximalRotation;
    pData->scan.sameTypeOnly = pParams->MatchMinutiaeWithSameTypeOnly;
    pData->scan.sum = scan.sum;
  }
  return Y_OK;
}

YResult YFMatchClearPairScores(YFMatchData* pData, HYFSubRecord hSubRecord1, YFMatchSubRecordData* pSubRecordData1,
                               HYFSubRecord hSubRecord2, const YFMatchCoreParams* pParams, YUInt8 maximalRotation,
                               YBoolean useParts) noexcept {
  Y_CHECK_ARG_NULL(pData);
  Y_CHECK_ARG_NULL_AS(hSubRecord1, pSubRecord1);
  Y_CHECK_ARG_NULL(pSubRecordData1);
  Y_CHECK_ARG_NULL_AS(hSubRecord2, pSubRecord2);
  YInt32 nP = YFSubRecordOfUnchecked(hSubRecord1)->minutiae.count;
  YFSubRecord_* pGallery = YFSubRecordOfUnchecked(hSubRecord2);
  const YFMinutia* arMinutiae = YFSubRecordMinutiae(pGallery);
  YInt32* arMatrix = useParts ? pData->partScores.items : pData->scores.items;
  pData->scan.ready = false;
  for (YInt32 g = 0; g < pGallery->minutiae.count; ++g) {
    YInt32* arRow = arMatrix + static_cast<YSizeType>(g) * nP;
    YFMatchVisitRuns(pSubRecordData1, static_cast<YInt32>(arMinutiae[g].Type), arMinutiae[g].Angle, maximalRotation,
                     pParams->MatchMinutiaeWithSameTypeOnly, [&](YInt32 first, YInt32 end, bool, bool) {
                       std::memset(arRow + first, 0, sizeof(YInt32) * static_cast<YSizeType>(end - first));
                     });
  }
  return Y_OK;
}
