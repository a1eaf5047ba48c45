// The top of the finger and palm matching core: one minutiae-set pair
// through the stages of the packed or the classic path, and one gallery
// record against the prepared probe: which set pairs to compare by the two
// records' product classes, their weighted average, the quality correction
// and the final per-mille factor.
#include "biometrics/matching/matching_internal.h"

#include <cmath>
#include <cstring>

namespace {

// Pins a value to 0..INT32_MAX. With both factors below 2^31 the next multiplication stays under
// 2^62, so a chain of multiply, add and clamp cannot leave 64 bits.
inline YInt64 Clamp32(YInt64 v) { return v < 0 ? 0 : v > INT32_MAX ? INT32_MAX : v; }

// UseOld wins over UsePro: the packed path runs only with UsePro set and UseOld clear.
bool IsClassic(const YFMatchCoreParams* pParams) { return pParams->UseOld || !pParams->UsePro; }

// A bound of the score window in raw units: (2000 lo + K) / (2 K); with K
// at 0 or below (the update rule can make K 0) the limit of that: 0 stays 0,
// any other bound becomes INT_MAX; a result outside 0..INT_MAX is INT_MAX.
YInt64 RawBound(YInt64 bound, YInt64 k) {
  if (k <= 0) return bound == 0 ? 0 : INT32_MAX;
  // Undoes a per-mille step by K, halves rounding up. Bound 50 with K 400 gives (100000 + 400) /
  // 800 = 125, and 125 * 400 / 1000 is 50 again.
  YInt64 v = (2000 * bound + k) / (2 * k);
  return v < 0 || v > INT32_MAX ? INT32_MAX : v;
}

// One set pair to compare: the probe set, the gallery set, the sub-details
// it goes into and its weight; the first pair of a case is its pair (a).
struct SetPair {
  YInt32 probeSet;
  YInt32 gallerySet;
  // Equals probeSet in every pair built below, so a mixed-class comparison reports under the
  // probe's set, not the gallery's.
  YInt32 details;
  YInt32 weight;
  // Marks the pair whose score may end the comparison early. When that pair is switched off no
  // other takes the mark, and all listed pairs are compared.
  bool isFirst;
};

// The entries stand in the order of the kYFSubRecord indices, so reordering one side means
// reordering the other. k is not range-checked.
YInt32 WeightOf(const YFMatchCoreParams* p, YInt32 k) {
  const YInt32 weights[kYFSubRecordCount] = {p->SubRecordWeight,
                                             p->InvertedSubRecordWeight,
                                             p->NotFilteredSubRecordWeight,
                                             p->NotFilteredInvertedSubRecordWeight,
                                             p->LightSubRecordWeight,
                                             p->LightInvertedSubRecordWeight};
  return weights[k];
}

// A: both records of class 2. B: class 1 probe with a light set against a class 2 gallery. C: the
// mirror of B. D: everything else, including mixed classes without a light set. The case picks the
// set pairs first and the final factor later.
enum class RecordCase { A, B, C, D };

}  // namespace

// Runs one set pair through scoring, selection, consistency and normalisation, and leaves the
// result in the sub-details. The matrices and scratch lists belong to pData and are reused by the
// next pair, so nothing in them outlives this call reliably.
YResult YFMatchSubRecords(YFMatchData* pData, HYFSubRecord hSubRecord1, YFMatchSubRecordData* pSubRecordData1,
                          HYFSubRecord hSubRecord2, const YFMatchCoreParams* pParams, YUInt8 maximalRotation,
                          HYMatchingDetails hSubMatchingDetails, YBoolean fillDetails) noexcept {
  Y_CHECK_ARG_NULL(pData);
  Y_CHECK_ARG_NULL(pParams);
  Y_CHECK(YFMatchUpdateSubRecord(hSubRecord2, pParams));
  Y_CHECK_ARG_NULL(hSubRecord1);
  Y_CHECK_ARG_NULL(hSubRecord2);
  Y_CHECK_ARG_NULL(hSubMatchingDetails);
  Y_CHECK_ARG_NULL(pSubRecordData1);
  YInt32 nP = YFSubRecordOfUnchecked(hSubRecord1)->minutiae.count;
  YInt32 nG = YFSubRecordOfUnchecked(hSubRecord2)->minutiae.count;
  YSizeType cells = 0;
  Y_CHECK(YFMatchMatrixCells(nP, nG, &cells));
  Y_CHECK(YFMatchGrow(&pData->scores, cells));
  // Must come before the scoring: the row scan there runs only if scratch[2] already has room for
  // nG entries, one best probe position per gallery minutia.
  Y_CHECK(YFMatchGrow(&pData->scratch[2], static_cast<YSizeType>(nG)));
  YFSubMatchingDetails_* pDetails = YFSubMatchingDetailsOfUnchecked(hSubMatchingDetails);
  YInt64 raw = 0;
  YInt64 scoreSum = 0;
  if (!IsClassic(pParams)) {
    bool useParts = pParams->UseMinutiaeParts != 0;
    if (useParts) {
      // The gallery's parts are rebuilt for each set pair, while the probe's come ready in
      // pSubRecordData1.
      Y_CHECK(YFMatchBuildMinutiaeParts(&pData->gallery.parts, hSubRecord2, pParams->MinutiaePartRadius));
      Y_CHECK(YFMatchGrow(&pData->partScores, cells));
      // The parts pairing reads cells outside the windows: they count as 0.
      if (cells > 0) std::memset(pData->scores.items, 0, cells * sizeof(YInt32));
    }
    // Writes only the cells inside the type and rotation windows; the others keep what an earlier
    // pair left there, unless they were zeroed above.
    Y_CHECK(YFMatchComputePairScoresPacked(pData, pSubRecordData1, hSubRecord2, pParams, maximalRotation));
    if (useParts) {
      // Y_TRUE selects partScores. Its windows start from zero so that the passes below do not
      // build on the previous set pair.
      Y_CHECK(YFMatchClearPairScores(pData, hSubRecord1, pSubRecordData1, hSubRecord2, pParams, maximalRotation,
                                     Y_TRUE));
      const YList* arGalleryParts = static_cast<const YList*>(pData->gallery.parts.items);
      const YList* arProbeParts = static_cast<const YList*>(pSubRecordData1->parts.items);
      for (YInt32 i = 0; i < pData->gallery.parts.count; ++i) {
        // Small parts are passed over on both sides. Gallery parts of 1, 4 and 2 minutiae against
        // five probe parts of two or more give 2 * 5 = 10 passes.
        if (arGalleryParts[i].count < 2) continue;
        for (YInt32 j = 0; j < pSubRecordData1->parts.count; ++j) {
          if (arProbeParts[j].count < 2) continue;
          Y_CHECK(YFMatchPairMinutiaeParts(pData, hSubRecord1, &arProbeParts[j], &arGalleryParts[i]));
          // The null outputs mean that no raw score or count is taken from a part; both come from
          // the single call after the selection.
          Y_CHECK(YFMatchAddPairConsistency(pData, hSubRecord1, hSubRecord2, pParams, nullptr, nullptr, Y_TRUE,
                                            Y_TRUE));
        }
      }
    }
    // Has to read the similarities before they are cleared below. scoreSum is taken here and kept
    // for the normalisation.
    Y_CHECK(YFMatchSelectCandidatePairs(pData, hSubRecord1, pSubRecordData1, hSubRecord2, pParams, maximalRotation,
                                        useParts ? Y_TRUE : Y_FALSE, &scoreSum));
    if (fillDetails) {
      // Empties the similarity cells for the consistency pass to fill. It also drops the scan made
      // during scoring; otherwise the second selection could reuse column bests of cells that no
      // longer exist.
      Y_CHECK(YFMatchClearPairScores(pData, hSubRecord1, pSubRecordData1, hSubRecord2, pParams, maximalRotation,
                                     Y_FALSE));
    }
    YInt32 count = 0;
    Y_CHECK(YFMatchAddPairConsistency(pData, hSubRecord1, hSubRecord2, pParams, &raw, &count, fillDetails, Y_FALSE));
    pDetails->consistencyCount = count;
    if (fillDetails) {
      // Replaces the candidate pairs by a selection over the consistency values, which the fill
      // then reports. The null sum leaves scoreSum as the similarities gave it.
      Y_CHECK(YFMatchSelectCandidatePairs(pData, hSubRecord1, pSubRecordData1, hSubRecord2, pParams, maximalRotation,
                                          Y_FALSE, nullptr));
      Y_CHECK(YFMatchFillSubMatchingDetails(pData, hSubRecord1, pSubRecordData1, hSubRecord2, hSubMatchingDetails));
    }
    Y_CHECK(YFMatchNormalizeScore(pData, hSubRecord1, hSubRecord2, pParams, &raw, scoreSum));
  } else {
    Y_CHECK(YFMatchGrow(&pData->marks, cells));
    Y_CHECK(YFMatchGrow(&pData->scratch[1], static_cast<YSizeType>(nG)));
    Y_CHECK(YFMatchComputePairScores(pData, hSubRecord1, hSubRecord2, pParams, maximalRotation));
    YInt32 score = 0, count = 0, sum = 0;
    Y_CHECK(YFMatchScoreBestPairs(pData, hSubRecord1, hSubRecord2, pParams, &score, &count, &sum));
    pDetails->consistencyCount = count;
    raw = score;
    Y_CHECK(YFMatchNormalizeScore(pData, hSubRecord1, hSubRecord2, pParams, &raw, sum));
    if (fillDetails) {
      // Follows the normalisation here and precedes it on the packed path; either order works, as
      // the normalisation does not touch the pairs.
      Y_CHECK(YFMatchFillSubMatchingDetails(pData, hSubRecord1, pSubRecordData1, hSubRecord2, hSubMatchingDetails));
    }
  }
  // The clamp is needed because the normalisation returns an unclamped 64-bit value when both
  // normalising switches are off.
  YInt32 stored = static_cast<YInt32>(Clamp32(raw));
  pDetails->base.rawScore = stored;
  pDetails->base.score = stored;
  return Y_OK;
}

// Any failing step returns at once, before the record-level scores are written; sub-details of
// pairs already compared may be filled by then.
YResult YFMatchRecords(YFMatchData* pData, YBoolean isPalm, const void* pBuffer, YSizeType bufferSize,
                       const YFMatchCoreParams* pParams, YUInt8 maximalRotation, YBoolean fillDetails) noexcept {
  Y_CHECK_ARG_NULL(pData);
  Y_CHECK_ARG_NULL(pParams);
  Y_CHECK(YFMatchLoadGalleryRecord(pData, isPalm, pBuffer, bufferSize, pParams));
  Y_CHECK(YFMatchingDetailsClearOwn(pData->hDetails));
  const YFMatchCoreParams& p = *pParams;
  YInt64 lo = p.SubRecordUseMinScore, hi = p.SubRecordUseMaxScore;
  if (!p.NormalizeScore) {
    lo = RawBound(lo, p.K);
    hi = RawBound(hi, p.K);
  }
  const YFRecord_* pProbe = YFRecordOfUnchecked(pData->probe.hRecord);
  const YFRecord_* pGallery = YFRecordOfUnchecked(pData->gallery.hRecord);
  // Only the bits above the low byte count: 0x0207 and 0x0210 are both class 2.
  YInt32 pp = pProbe->cbeffProductType >> 8, pg = pGallery->cbeffProductType >> 8;
  YFSubRecordTypes tp = pProbe->subRecordTypes, tg = pGallery->subRecordTypes, used = p.UsedSubRecords;
  auto has = [](YFSubRecordTypes types, YFSubRecordTypes bit) { return (types & bit) != 0; };

  // Large enough for every case: A to C add at most two pairs, D at most one per set index.
  SetPair pairs[kYFSubRecordCount];
  YInt32 pairCount = 0;
  RecordCase recordCase = RecordCase::D;
  if (pp == 2 && pg == 2) {
    recordCase = RecordCase::A;
    if (p.UseSubRecord) pairs[pairCount++] = {kYFSubRecordMain, kYFSubRecordMain, kYFSubRecordMain, p.SubRecordWeight, true};
    if (has(used, yfsrtInverted) && has(tp, yfsrtInverted) && has(tg, yfsrtInverted)) {
      pairs[pairCount++] = {kYFSubRecordInverted, kYFSubRecordInverted, kYFSubRecordInverted,
                            p.InvertedSubRecordWeight, false};
    }
  } else if (pp == 1 && pg == 2 && has(tp, yfsrtLight)) {
    recordCase = RecordCase::B;
    // The probe's light set meets the gallery's main set, yet carries the main weight, not the
    // light one.
    if (has(used, yfsrtLight)) pairs[pairCount++] = {kYFSubRecordLight, kYFSubRecordMain, kYFSubRecordLight, p.SubRecordWeight, true};
    if (has(used, yfsrtLightInverted) && has(tp, yfsrtLightInverted) && has(tg, yfsrtInverted)) {
      pairs[pairCount++] = {kYFSubRecordLightInverted, kYFSubRecordInverted, kYFSubRecordLightInverted,
                            p.InvertedSubRecordWeight, false};
    }
  } else if (pp == 2 && pg == 1 && has(tg, yfsrtLight)) {
    recordCase = RecordCase::C;
    // Gated by the main and inverted switches, although the gallery side supplies its light sets;
    // B is gated by the light ones.
    if (p.UseSubRecord) pairs[pairCount++] = {kYFSubRecordMain, kYFSubRecordLight, kYFSubRecordMain, p.SubRecordWeight, true};
    if (has(used, yfsrtInverted) && has(tp, yfsrtInverted) && has(tg, yfsrtLightInverted)) {
      pairs[pairCount++] = {kYFSubRecordInverted, kYFSubRecordLightInverted, kYFSubRecordInverted,
                            p.InvertedSubRecordWeight, false};
    }
  } else {
    if (p.UseSubRecord) pairs[pairCount++] = {kYFSubRecordMain, kYFSubRecordMain, kYFSubRecordMain, p.SubRecordWeight, true};
    for (YInt32 k = kYFSubRecordInverted; k < kYFSubRecordCount; ++k) {
      YFSubRecordTypes bit = YFSubRecordTypeBit(k);
      // A set counts only if it is enabled and present in both records.
      if (has(used, bit) && has(tp, bit) && has(tg, bit)) pairs[pairCount++] = {k, k, k, WeightOf(pParams, k), false};
    }
  }

  YInt64 score = 0, weightSum = 0;
  for (YInt32 i = 0; i < pairCount; ++i) {
    const SetPair& pair = pairs[i];
    HYMatchingDetails hSub = nullptr;
    Y_CHECK(YFMatchingDetailsGetSubMatchingDetailsRaw(pData->hDetails, pair.details, &hSub));
    Y_CHECK(YFMatchSubRecords(pData, pProbe->subRecords[pair.probeSet], &pData->probe.arSubRecords[pair.probeSet],
                              pGallery->subRecords[pair.gallerySet], pParams, maximalRotation, hSub, fillDetails));
    if (YFMatchingDetailsOfUnchecked(pData->hDetails)->subDetails[pair.details] == nullptr) {
      return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
    }
    YInt64 pairScore = YFSubMatchingDetailsOfUnchecked(hSub)->base.score;
    score = Clamp32(score + Clamp32(pairScore * pair.weight));
    // Sums the weights of compared pairs only, so after an early stop the average is over the
    // first pair alone.
    weightSum += pair.weight;
    // Both bounds are inclusive. With a window of 20..200 a first score of 12 or 250 settles the
    // result, while 20 or 200 goes on to the other sets.
    if (pair.isFirst && (pairScore < lo || pairScore > hi)) break;
  }

  if (p.UseQuality) {
    double qp = pProbe->quality < 51 ? 51 : pProbe->quality;
    double qg = pGallery->quality < 51 ? 51 : pGallery->quality;
    // Two qualities of 255 give a factor of 1. At the floor of 51 it is (5 - 1) * 0.25 = 1 times
    // QualityK / 1000, plus 1, so QualityK 200 gives 1.2: poor images raise the score when
    // QualityK is positive.
    double factor = (255.0 / std::sqrt(qp * qg) - 1.0) * 0.25 * p.QualityK / 1000.0 + 1.0;
    double scaled = std::trunc(factor * static_cast<double>(score) + 0.5);
    // The range is tested on the double, since converting one that does not fit is undefined.
    score = scaled >= 2147483647.0 ? INT32_MAX : scaled <= 0 ? 0 : static_cast<YInt64>(scaled);
  }
  // Rounded weighted mean, 0 when no pair was compared. Scores 100 and 43 with weights 3 and 1 sum
  // to 343, and (4 + 686) / 8 = 86.
  score = weightSum == 0 ? 0 : Clamp32((weightSum + 2 * score) / (2 * weightSum));
  YFMatchingDetails_* pDetails = YFMatchingDetailsOfUnchecked(pData->hDetails);
  // Includes the quality correction but not the class factor below.
  pDetails->x.base.rawScore = static_cast<YInt32>(score);
  if (p.NormalizeScore) {
    bool all = (used & 31) == 31;
    YInt64 factor = p.SmallK;
    // The larger factor depends on which sets are enabled and present, not on which were compared,
    // so an early stop does not change it. B and C ask for all five low type bits on the class 1
    // side, though they compare at most two pairs.
    switch (recordCase) {
      case RecordCase::A:
        factor = p.UseSubRecord && has(used, yfsrtInverted) && has(tp, yfsrtInverted) && has(tg, yfsrtInverted)
                     ? p.LightLargeK
                     : p.LightSmallK;
        break;
      case RecordCase::B:
        factor = p.UseSubRecord && all && (tp & 31) == 31 && has(tg, yfsrtInverted) ? p.LightLargeK : p.LightSmallK;
        break;
      case RecordCase::C:
        factor = p.UseSubRecord && has(used, yfsrtInverted) && has(tp, yfsrtInverted) && (tg & 31) == 31
                     ? p.LightLargeK
                     : p.LightSmallK;
        break;
      case RecordCase::D:
        factor = pp == 1 && pg == 1 && p.UseSubRecord && all && (tp & 31) == 31 && (tg & 31) == 31 ? p.LargeK
                                                                                                     : p.SmallK;
        break;
    }
    // Halves round up: 150 at factor 1250 is (187500 + 500) / 1000 = 188.
    score = Clamp32((score * factor + 500) / 1000);
  }
  pDetails->x.base.score = static_cast<YInt32>(score);
  return Y_OK;
}
