// The SSE2 form of the geometric consistency of candidate pairs: for each
// pair a, the pairs after it four at a time, every test of a couple as a
// lane mask.  The two table entries of a lane are read one at a time into
// its low 16 bits; a step whose couples all fail the distance tests goes no
// further, and one that rewards no couple adds nothing.  The few rewarded
// lanes of a step are added one by one: each pair's total reward (a cell's
// clamped additions of non-negative rewards end where the clamped total
// does, in any order) and the score sum in 64 bits.  The reward's weighting
// takes both weights in one multiply-add of 16-bit halves, which holds for
// distance limits of at most kYFMatchSse2CoupleDistLimit.
#include "biometrics/matching/matching_internal.h"

#include "core/kit/simd.h"

#if Y_SIMD_SSE2
#include <emmintrin.h>
#endif

#if Y_SIMD_SSE2

namespace {

inline __m128i Abs32(__m128i v) {
  const __m128i sign = _mm_srai_epi32(v, 31);
  return _mm_sub_epi32(_mm_xor_si128(v, sign), sign);
}

// The table entries at the four lanes' indices (each below 2^16), in the
// low 16 bits of each lane.
inline __m128i Entries(const YUInt16* table, __m128i index) {
  __m128i v = _mm_setzero_si128();
  v = _mm_insert_epi16(v, table[_mm_extract_epi16(index, 0)], 0);
  v = _mm_insert_epi16(v, table[_mm_extract_epi16(index, 2)], 2);
  v = _mm_insert_epi16(v, table[_mm_extract_epi16(index, 4)], 4);
  return _mm_insert_epi16(v, table[_mm_extract_epi16(index, 6)], 6);
}

// The direction of (dx, dy) from the table's first-quadrant angle a, as
// DirectionInQuadrant gives it, in 0..255.
inline __m128i Direction(__m128i a, __m128i dx, __m128i dy) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i dxPositive = _mm_cmpgt_epi32(dx, zero);
  // -a where dx > 0 and dy < 0, or dx <= 0 and dy > 0.
  const __m128i negative = _mm_or_si128(_mm_and_si128(dxPositive, _mm_cmpgt_epi32(zero, dy)),
                                        _mm_andnot_si128(dxPositive, _mm_cmpgt_epi32(dy, zero)));
  __m128i v = _mm_sub_epi32(_mm_xor_si128(a, negative), negative);
  v = _mm_sub_epi32(v, _mm_andnot_si128(dxPositive, _mm_set1_epi32(128)));
  return _mm_and_si128(v, _mm_set1_epi32(0xFF));
}

// CircularDifference of two angles in 0..255, whose lanes' high halves are
// 0: the 16-bit operations leave them so.
inline __m128i Circular(__m128i a, __m128i b) {
  const __m128i d = _mm_sub_epi16(a, b);
  const __m128i abs = _mm_max_epi16(d, _mm_sub_epi16(_mm_setzero_si128(), d));
  return _mm_min_epi16(abs, _mm_sub_epi16(_mm_set1_epi32(256), abs));
}

}  // namespace

bool YFMatchPairConsistencySse2Kernel(const YFMatchCouplePairs& pairs, YInt32 tmax, YInt32 amax, YInt32 wd,
                                      YInt32 wa, YInt32* arRewards, YInt64* pSum, YInt32* pCount) noexcept {
  if (tmax < 0 || tmax > kYFMatchSse2CoupleDistLimit || amax < 0 || amax > 255 || wd < 0 || wd > 32767 || wa < 0 ||
      wa > 32767) {
    return false;
  }
  const YInt32 n = pairs.count;
  const YUInt16* table = YFNeighborDistanceTable();
  const __m128i zero = _mm_setzero_si128();
  const __m128i lanes = _mm_setr_epi32(0, 1, 2, 3);
  const __m128i reach = _mm_set1_epi32(255);
  const __m128i low8 = _mm_set1_epi32(0xFF);
  const __m128i distLimit = _mm_set1_epi32(tmax);
  const __m128i angleLimit = _mm_set1_epi32(amax);
  const __m128i angleBase = _mm_set1_epi32(2 * amax + 2);
  const __m128i distBase = _mm_set1_epi32(tmax + 1);
  const __m128i lowHalves = _mm_set1_epi32(0xFFFF);
  const __m128i weights =
      _mm_set1_epi32(static_cast<YInt32>((static_cast<YUInt32>(wd) << 16) | static_cast<YUInt32>(wa)));
  const __m128i count = _mm_set1_epi32(n);
  for (YInt32 i = 0; i < n; ++i) arRewards[i] = 0;
  YInt64 sum = 0;
  YInt32 kept = 0;
  for (YInt32 a = 0; a < n; ++a) {
    const __m128i p1x = _mm_set1_epi32(pairs.px[a]), p1y = _mm_set1_epi32(pairs.py[a]);
    const __m128i p1a = _mm_set1_epi32(pairs.pa[a]);
    const __m128i g1x = _mm_set1_epi32(pairs.gx[a]), g1y = _mm_set1_epi32(pairs.gy[a]);
    const __m128i g1a = _mm_set1_epi32(pairs.ga[a]);
    YInt64 own = 0, products = 0;
    for (YInt32 b = a + 1; b < n; b += 4) {
      auto load = [b](const YInt32* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + b)); };
      const __m128i pdx = _mm_sub_epi32(load(pairs.px), p1x), pdy = _mm_sub_epi32(load(pairs.py), p1y);
      const __m128i gdx = _mm_sub_epi32(load(pairs.gx), g1x), gdy = _mm_sub_epi32(load(pairs.gy), g1y);
      const __m128i apdx = Abs32(pdx), apdy = Abs32(pdy), agdx = Abs32(gdx), agdy = Abs32(gdy);
      __m128i valid = _mm_cmpgt_epi32(count, _mm_add_epi32(_mm_set1_epi32(b), lanes));
      valid = _mm_and_si128(valid, _mm_and_si128(_mm_cmpgt_epi32(reach, apdx), _mm_cmpgt_epi32(reach, apdy)));
      valid = _mm_and_si128(valid, _mm_and_si128(_mm_cmpgt_epi32(reach, agdx), _mm_cmpgt_epi32(reach, agdy)));
      if (_mm_movemask_epi8(valid) == 0) continue;
      // Lanes out of reach read entry 0 and are dropped by the mask.
      const __m128i entryP = Entries(table, _mm_and_si128(valid, _mm_or_si128(_mm_slli_epi32(apdy, 8), apdx)));
      const __m128i entryG = Entries(table, _mm_and_si128(valid, _mm_or_si128(_mm_slli_epi32(agdy, 8), agdx)));
      const __m128i dP = _mm_srli_epi32(entryP, 8), dG = _mm_srli_epi32(entryG, 8);
      valid = _mm_andnot_si128(_mm_or_si128(_mm_cmpeq_epi32(dP, reach), _mm_cmpeq_epi32(dG, reach)), valid);
      const __m128i dd = Abs32(_mm_sub_epi32(dG, dP));
      valid = _mm_andnot_si128(_mm_cmpgt_epi32(dd, distLimit), valid);
      if (_mm_movemask_epi8(valid) == 0) continue;
      const __m128i phiP = Direction(_mm_and_si128(entryP, low8), pdx, pdy);
      const __m128i phiG = Direction(_mm_and_si128(entryG, low8), gdx, gdy);
      const __m128i a1 = Circular(_mm_and_si128(_mm_sub_epi32(phiG, g1a), low8),
                                  _mm_and_si128(_mm_sub_epi32(phiP, p1a), low8));
      const __m128i a2 = Circular(_mm_and_si128(_mm_sub_epi32(phiG, load(pairs.ga)), low8),
                                  _mm_and_si128(_mm_sub_epi32(phiP, load(pairs.pa)), low8));
      valid = _mm_andnot_si128(_mm_cmpgt_epi32(_mm_max_epi16(a1, a2), angleLimit), valid);
      // In a kept lane the angle term lies in 0..2 x amax + 2 and the
      // distance term in 1..tmax + 1: both fit the signed 16-bit halves.
      const __m128i terms = _mm_or_si128(_mm_and_si128(_mm_sub_epi32(_mm_sub_epi32(angleBase, a1), a2), lowHalves),
                                         _mm_slli_epi32(_mm_sub_epi32(distBase, dd), 16));
      const __m128i r = _mm_and_si128(valid, _mm_srli_epi32(_mm_madd_epi16(terms, weights), 4));
      YInt32 rewarded = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpgt_epi32(r, zero)));
      if (rewarded == 0) continue;
      alignas(16) YInt32 values[4];
      _mm_store_si128(reinterpret_cast<__m128i*>(values), r);
      for (; rewarded != 0; rewarded &= rewarded - 1) {
        const YInt32 lane = __builtin_ctz(static_cast<unsigned>(rewarded));
        const YInt32 v = values[lane];
        arRewards[b + lane] += v;
        own += v;
        products += static_cast<YInt64>(pairs.score[b + lane]) * v;
        ++kept;
      }
    }
    arRewards[a] += static_cast<YInt32>(own);
    sum += static_cast<YInt64>(pairs.score[a]) * own + products;
  }
  *pSum = sum;
  *pCount = kept;
  return true;
}

#else

bool YFMatchPairConsistencySse2Kernel(const YFMatchCouplePairs&, YInt32, YInt32, YInt32, YInt32, YInt32*, YInt64*,
                                      YInt32*) noexcept {
  return false;
}

#endif
