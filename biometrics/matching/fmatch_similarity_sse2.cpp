// The SSE2 forms of the similarity kernel: one gallery minutia against a run
// of probe minutiae, the eight neighbour slots of a pair in one pass of
// 16-bit lanes, and the lane kernel over the probe's lane groups (eight
// cells a step).  It gives the scalar kernel's cells for every parameter
// value: the slot tests become lane masks, the kept distance and angle
// scores are widened to 32 bits before they are summed, and the weighting
// is the scalar kernel's 64-bit arithmetic.  A row whose distance limit does
// not fit a 16-bit lane goes to the scalar kernel.
#include "biometrics/matching/matching_internal.h"

#include "core/kit/simd.h"

#if Y_SIMD_SSE2
#include <emmintrin.h>
#endif

#if Y_SIMD_SSE2

namespace {

inline __m128i Load(const YInt16* p) { return _mm_load_si128(reinterpret_cast<const __m128i*>(p)); }

inline __m128i Abs16(__m128i v) { return _mm_max_epi16(v, _mm_sub_epi16(_mm_setzero_si128(), v)); }

// The sums of the eight int16 lanes of a, b, c and d, each widened to 32
// bits first (pmaddwd with ones), as the four lanes of one vector.
inline __m128i Sums16(__m128i a, __m128i b, __m128i c, __m128i d, __m128i ones) {
  a = _mm_madd_epi16(a, ones);
  b = _mm_madd_epi16(b, ones);
  c = _mm_madd_epi16(c, ones);
  d = _mm_madd_epi16(d, ones);
  __m128i ab = _mm_add_epi32(_mm_unpacklo_epi32(a, b), _mm_unpackhi_epi32(a, b));
  __m128i cd = _mm_add_epi32(_mm_unpacklo_epi32(c, d), _mm_unpackhi_epi32(c, d));
  return _mm_add_epi32(_mm_unpacklo_epi64(ab, cd), _mm_unpackhi_epi64(ab, cd));
}

inline YInt64 FeatureFactor(YInt32 a, YInt32 b, YInt32 max) {
  if (a == 255 || b == 255) return max;
  YInt32 d = a - b;
  return static_cast<YInt64>(max) - (d < 0 ? -d : d);
}

}  // namespace

bool YFMatchComparePairsSse(const YFMatchKernelConstants& k, YFMatchSimdConstants* pSimd,
                            const YFMatchPackedMinutia& g, const YFMatchPackedMinutia* arProbe, YInt32 count,
                            YBoolean sameType, YBoolean galleryTypeKnown, YInt32* arCells) noexcept {
  if (pSimd == nullptr || k.dmax > 32767 || k.amax > 32767 || (k.slots != 4 && k.slots != 8)) return false;
  for (YInt32 i = 0; i < 8; ++i) {
    pSimd->amax[i] = static_cast<YInt16>(k.amax);
    pSimd->dmax[i] = static_cast<YInt16>(k.dmax);
    pSimd->differentType[i] = static_cast<YInt16>(sameType ? 0 : 1);
    pSimd->galleryTypeKnown[i] = static_cast<YInt16>(galleryTypeKnown ? -1 : 0);
  }
  pSimd->weights[0] = k.wa;
  pSimd->weights[1] = k.wd;
  pSimd->typedWeights[0] = k.wat;
  pSimd->typedWeights[1] = k.wdt;
  pSimd->factors[0] = k.cmax;
  pSimd->factors[1] = k.gmax;
  const __m128i zero = _mm_setzero_si128();
  const __m128i minusOne = _mm_cmpeq_epi16(zero, zero);
  const __m128i ones = Load(pSimd->ones);
  const __m128i amax = Load(pSimd->amax);
  const __m128i dmax = Load(pSimd->dmax);
  const __m128i full = _mm_set1_epi16(256);
  const __m128i typeRuleOn =
      (galleryTypeKnown && !sameType) ? minusOne : zero;  // rejects known, differing neighbour types
  const __m128i sameTypeOn = sameType ? minusOne : zero;
  const __m128i gDistance = Load(g.distances);
  const __m128i gAngle = Load(g.angles);
  const __m128i gType = Load(g.neighborTypes);
  const __m128i gTypeMask = Load(g.neighborTypeMasks);
  const __m128i gRidge = Load(g.ridgeCounts);
  const __m128i gRidgeMask = Load(g.ridgeCountMasks);
  const __m128i gPresent = _mm_cmpgt_epi16(gDistance, minusOne);
  for (YInt32 i = 0; i < count; ++i) {
    const YFMatchPackedMinutia& p = arProbe[i];
    arCells[i] = 0;
    YInt64 cf = FeatureFactor(g.curvature, p.curvature, k.cmax);
    if (cf <= 0) continue;
    YInt64 gf = FeatureFactor(g.g, p.g, k.gmax);
    if (gf <= 0) continue;
    __m128i pDistance = Load(p.distances);
    __m128i keep = _mm_and_si128(gPresent, _mm_cmpgt_epi16(pDistance, minusOne));
    __m128i dd = Abs16(_mm_sub_epi16(gDistance, pDistance));
    keep = _mm_and_si128(keep, _mm_cmpgt_epi16(dmax, dd));
    __m128i da = Abs16(_mm_sub_epi16(gAngle, Load(p.angles)));
    da = _mm_min_epi16(da, _mm_sub_epi16(full, da));
    keep = _mm_and_si128(keep, _mm_cmpgt_epi16(amax, da));
    __m128i bothKnown = _mm_and_si128(gTypeMask, Load(p.neighborTypeMasks));
    __m128i equalTypes = _mm_cmpeq_epi16(gType, Load(p.neighborTypes));
    __m128i typeReject = _mm_andnot_si128(equalTypes, _mm_and_si128(bothKnown, typeRuleOn));
    keep = _mm_andnot_si128(typeReject, keep);
    __m128i typed = _mm_and_si128(sameTypeOn, _mm_and_si128(bothKnown, equalTypes));
    __m128i bothRidge = _mm_and_si128(gRidgeMask, Load(p.ridgeCountMasks));
    __m128i ridgeDiff = Abs16(_mm_sub_epi16(gRidge, Load(p.ridgeCounts)));
    __m128i limit = _mm_andnot_si128(typed, ones);
    __m128i ridgeReject = _mm_and_si128(bothRidge, _mm_cmpgt_epi16(ridgeDiff, limit));
    keep = _mm_andnot_si128(ridgeReject, keep);
    // No slot kept: every sum is 0, and so is the rounded score.
    if (_mm_movemask_epi8(keep) == 0) continue;
    __m128i sd = _mm_and_si128(keep, _mm_sub_epi16(dmax, dd));
    __m128i sa = _mm_and_si128(keep, _mm_sub_epi16(amax, da));
    alignas(16) YInt32 sums[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(sums),
                    Sums16(_mm_andnot_si128(typed, sa), _mm_andnot_si128(typed, sd), _mm_and_si128(sd, typed),
                           _mm_and_si128(sa, typed), ones));
    YInt64 sum = k.wa * sums[0] + k.wd * sums[1] + k.wdt * sums[2] + k.wat * sums[3];
    YInt64 score = (cf * gf * sum + pSimd->rounding[0]) >> 20;
    if (score != 0) arCells[i] = score > INT32_MAX ? INT32_MAX : static_cast<YInt32>(score);
  }
  return true;
}

#include "biometrics/matching/fmatch_lanes_kernel.h"

namespace {

// Eight 16-bit lanes for the lane kernel.
struct Sse2Lanes {
  using Vector = __m128i;
  static constexpr YInt32 kLanes = 8;
  Y_FMATCH_LANE_OPS(_mm, si128)
  static Vector Abs16(Vector v) { return _mm_max_epi16(v, _mm_sub_epi16(_mm_setzero_si128(), v)); }
  static Vector Rounding() { return _mm_set_epi32(0, 0x80000, 0, 0x80000); }
  static Vector Low32() { return _mm_set_epi32(0, -1, 0, -1); }
  // Cells 0..3 are lo, 4..7 hi.
  static void StoreCells(YInt32* p, Vector lo, Vector hi) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), lo);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 4), hi);
  }
  // Only cells from .. to - 1 of the eight.
  static void StoreCellsPart(YInt32* p, Vector lo, Vector hi, YInt32 from, YInt32 to) {
    alignas(16) YInt32 cells[8];
    _mm_store_si128(reinterpret_cast<__m128i*>(cells), lo);
    _mm_store_si128(reinterpret_cast<__m128i*>(cells + 4), hi);
    for (YInt32 i = from; i < to; ++i) p[i] = cells[i];
  }
};

}  // namespace

bool YFMatchComparePairsLanesSse(const YFMatchKernelConstants& k, const YFMatchPackedMinutia& g,
                                 const YFMatchProbeLanes* arGroups, YInt32 first, YInt32 end, YBoolean sameType,
                                 YBoolean galleryTypeKnown, YInt32* arRow) noexcept {
  if (!k.lanesFit) return false;
  CompareLanesRow<Sse2Lanes>(k, g, arGroups, first, end, sameType, galleryTypeKnown, arRow);
  return true;
}

#else

bool YFMatchComparePairsLanesSse(const YFMatchKernelConstants&, const YFMatchPackedMinutia&, const YFMatchProbeLanes*,
                                 YInt32, YInt32, YBoolean, YBoolean, YInt32*) noexcept {
  return false;
}

bool YFMatchComparePairsSse(const YFMatchKernelConstants&, YFMatchSimdConstants*, const YFMatchPackedMinutia&,
                            const YFMatchPackedMinutia*, YInt32, YBoolean, YBoolean, YInt32*) noexcept {
  return false;
}

#endif
