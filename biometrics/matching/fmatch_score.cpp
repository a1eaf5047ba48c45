// The last stages of a minutiae-set pair match: the normalisation of the
// raw consistency score by the effective minutia counts (with the optional
// gain from the similarity sum and the per-mille factors for missing
// features), and the fill of the pair's sub-details with the mated minutiae
// and the alignment (centre, rotation, translation).
#include "biometrics/matching/matching_internal.h"

#include <cmath>

namespace {

// Also applied to the score before its first per-mille step, where it may be as large as INT64_MAX
// / 4 and any factor above 4 would overflow.
inline YInt64 Clamp32(YInt64 v) { return v < 0 ? 0 : v > INT32_MAX ? INT32_MAX : v; }

// One per-mille step: (v * factor + 500) / 1000, truncating, then kept in
// 0..INT32_MAX for the next step.
inline YInt64 PerMille(YInt64 v, YInt64 factor) { return Clamp32((v * factor + 500) / 1000); }

// Scales the count by quality / 255 with rounding: 40 minutiae at quality 128 count as 10495 / 510
// = 20, and at 255 as 40.
YInt64 EffectiveCount(YInt64 count, YInt64 quality, bool useQualities) {
  return useQualities ? (2 * quality * count + 255) / 510 : count;
}

// Rounds halves away from zero; n must be positive. Division truncates toward zero, hence the two
// branches: -5 over 2 gives -12 / 4 = -3, where the positive form would give -2.
YInt64 RoundedMean(YInt64 sum, YInt64 n) { return sum >= 0 ? (2 * sum + n) / (2 * n) : (2 * sum - n) / (2 * n); }

}  // namespace

YResult YFMatchNormalizeScore(YFMatchData* pData, HYFSubRecord hSubRecord1, HYFSubRecord hSubRecord2,
                              const YFMatchCoreParams* pParams, YInt64* pScore, YInt64 scoreSum) noexcept {
  Y_CHECK_ARG_NULL(pData);
  Y_CHECK_ARG_NULL_AS(hSubRecord1, pSubRecord1);
  Y_CHECK_ARG_NULL_AS(hSubRecord2, pSubRecord2);
  Y_CHECK_ARG_NULL(pParams);
  Y_CHECK_ARG_NULL(pScore);
  const YFSubRecord_* p1 = YFSubRecordOfUnchecked(hSubRecord1);
  const YFSubRecord_* p2 = YFSubRecordOfUnchecked(hSubRecord2);
  double s = static_cast<double>(*pScore);
  bool useQualities = pParams->UseSubRecordQualities != 0;
  YInt64 e1 = EffectiveCount(p1->minutiae.count, p1->quality, useQualities);
  YInt64 e2 = EffectiveCount(p2->minutiae.count, p2->quality, useQualities);
  // At a count of 10 the divisor equals 100, so the two branches meet without a jump, and smaller
  // sets are not scaled up. A count of 20 quarters the score.
  double f1 = e1 >= 10 ? s * 100.0 / static_cast<double>(e1 * e1) : s;
  double f2 = e2 >= 10 ? s * 100.0 / static_cast<double>(e2 * e2) : s;
  // The product enters at power 0.3, so the score grows as its 0.6th power: 100 and 100 give
  // 15.85, rounded to 16.
  double gd = std::trunc(std::pow(f1 * f2, 0.3) + 0.5);
  YInt64 g = gd >= 9.2e18 ? INT64_MAX / 4 : static_cast<YInt64>(gd);
  if (pParams->UseEerGain) {
    double gain = std::sqrt(static_cast<double>(scoreSum < 0 ? 0 : scoreSum)) * pParams->EerGainWeight;
    if (e1 * e2 >= 100) gain *= 100.0 / static_cast<double>(e1 * e2);
    double truncated = std::trunc(gain);
    YInt64 t = truncated >= 4.6e18 ? INT64_MAX / 4 : static_cast<YInt64>(truncated);
    // Mean of gain and base score, halves up: 7 and 16 give 12.
    g = (t + g + 1) / 2;
  }
  // Leaves before any clamp, so the caller must bound the value itself.
  if (!pParams->NormalizeScore && !pParams->SubRecordNormalizeScore) {
    *pScore = g;
    return Y_OK;
  }
  // Full weight needs the feature enabled and present in both records; one side without it brings
  // in the penalty factor. Curvature follows the same rule.
  YInt64 gFactor = pParams->UseGs && (pData->probe.minutiaFormat & yfmfHasG) != 0 &&
                           (pData->gallery.minutiaFormat & yfmfHasG) != 0
                       ? 1000
                       : pParams->NoGsK;
  YInt64 curvatureFactor = pParams->UseCurvatures && (pData->probe.minutiaFormat & yfmfHasCurvature) != 0 &&
                                   (pData->gallery.minutiaFormat & yfmfHasCurvature) != 0
                               ? 1000
                               : pParams->NoCurvatureK;
  YInt64 qualityFactor = useQualities ? 1000 : pParams->NoSubRecordQualitiesK;
  YInt64 ridgeFactor = pParams->NoneRidgeCountsK;
  YInt32 m1 = pData->probe.ridgeCountMarker, m2 = pData->gallery.ridgeCountMarker;
  if (pParams->UseNeighborRidgeCounts && m1 != 0 && m2 != 0) {
    // Bit 4 of a marker is ignored, so 1 and 5 both select the four-neighbour factor, and one such
    // side is enough.
    ridgeFactor = ((m1 & ~4) == 1 || (m2 & ~4) == 1) ? pParams->FourNeighborsRidgeCountsK
                                                     : pParams->EightNeighborsRidgeCountsK;
  }
  // Each step rounds, so the order is part of the result: 1 through 1500 and then 400 gives 2 and
  // then 1, but through 400 first gives 0.
  YInt64 v = Clamp32(g);
  v = PerMille(v, qualityFactor);
  v = PerMille(v, ridgeFactor);
  v = PerMille(v, pParams->K);
  v = PerMille(v, gFactor);
  v = PerMille(v, curvatureFactor);
  *pScore = v;
  return Y_OK;
}

YResult YFMatchFillSubMatchingDetails(YFMatchData* pData, HYFSubRecord hSubRecord1,
                                      YFMatchSubRecordData* pSubRecordData1, HYFSubRecord hSubRecord2,
                                      HYMatchingDetails hSubMatchDetails) noexcept {
  Y_CHECK_ARG_NULL(pData);
  Y_CHECK_ARG_NULL_AS(hSubRecord1, pSubRecord1);
  Y_CHECK_ARG_NULL(pSubRecordData1);
  Y_CHECK_ARG_NULL_AS(hSubRecord2, pSubRecord2);
  Y_CHECK_ARG_NULL_AS(hSubMatchDetails, pSubMatchDetails);
  YFSubMatchingDetails_* pDetails = YFSubMatchingDetailsOfUnchecked(hSubMatchDetails);
  YInt32 n = pData->pairCount;
  // Only the count is reset; centre, rotation and translation keep their old values and mean
  // nothing at a count of 0. It also keeps the divisions by n below from seeing zero.
  if (n == 0) {
    pDetails->matchedCount = 0;
    return Y_OK;
  }
  // Checked before the first write, so a list that is too small stays untouched.
  if (n > pDetails->capacity) return Y_REPORT_CODE(Y_E_INVALID_OPERATION);
  const YFMinutia* arP = static_cast<const YFMinutia*>(YFSubRecordOfUnchecked(hSubRecord1)->minutiae.items);
  const YFMinutia* arG = static_cast<const YFMinutia*>(YFSubRecordOfUnchecked(hSubRecord2)->minutiae.items);
  const YInt32* arIndex = static_cast<const YInt32*>(pSubRecordData1->indexMap.items);
  const YInt32* arSinCos = YFSineCosineTable();
  const YFMatchMinutiaPair* arPairs = pData->pairs.items;
  YInt64 sx = 0, sy = 0, ssin = 0, scos = 0;
  for (YInt32 i = 0; i < n; ++i) {
    const YFMinutia& p = arP[arPairs[i].probe];
    const YFMinutia& g = arG[arPairs[i].gallery];
    // The probe position is translated through the index map for the report, while coordinates are
    // read at the untranslated position.
    pDetails->matedMinutiae[i] = {arIndex[arPairs[i].probe], arPairs[i].gallery};
    sx += g.X;
    sy += g.Y;
    // The mask wraps the difference to 0..255: 10 - 250 = -240 becomes 16. Summing sines and
    // cosines then averages across the wrap, so 2 and 254 meet at 0 and not at 128.
    YInt32 a = (p.Angle - g.Angle) & 0xFF;
    ssin += arSinCos[a];
    scos += arSinCos[256 + a];
  }
  YInt64 L = n;
  YInt64 cx = (L + 2 * sx) / (2 * L);
  YInt64 cy = (L + 2 * sy) / (2 * L);
  pDetails->centerX = static_cast<YInt32>(cx);
  pDetails->centerY = static_cast<YInt32>(cy);
  YInt64 acos = scos < 0 ? -scos : scos, asin = ssin < 0 ? -ssin : ssin;
  YInt64 m = acos > asin ? acos : asin;
  YInt64 X = acos, Y = asin;
  // Scales the larger component to 255, as (m + 510 m) / (2 m) truncates to 255, to keep both
  // table indices within a byte. Smaller sums fit already.
  if (m >= 256) {
    X = (m + 510 * acos) / (2 * m);
    Y = (m + 510 * asin) / (2 * m);
  }
  // The table gives the angle for absolute values; the signs of the original sums then place it in
  // its quadrant.
  YInt32 rotation = DirectionInQuadrant(YFNeighborDistanceTable()[Y * 256 + X] & 0xFF, scos, ssin);
  pDetails->rotation = static_cast<YUInt8>(rotation);
  YInt64 s = arSinCos[rotation], c = arSinCos[256 + rotation];
  // A second pass is unavoidable, because the centre and rotation it uses are known only after the
  // first. Each term is the probe point minus the gallery point turned about the centre.
  YInt64 tx = 0, ty = 0;
  for (YInt32 i = 0; i < n; ++i) {
    const YFMinutia& p = arP[arPairs[i].probe];
    const YFMinutia& g = arG[arPairs[i].gallery];
    const Q14Point turned = RotateQ14(c, s, g.X - cx, g.Y - cy);
    tx += p.X - turned.x - cx;
    ty += p.Y - turned.y - cy;
  }
  // Shifts can be negative, so the signed rounding is used here, unlike for the centre.
  pDetails->translationX = static_cast<YInt32>(RoundedMean(tx, L));
  pDetails->translationY = static_cast<YInt32>(RoundedMean(ty, L));
  pDetails->matchedCount = n;
  return Y_OK;
}
