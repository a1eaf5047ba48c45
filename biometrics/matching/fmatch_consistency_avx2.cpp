// The AVX2 form of the geometric consistency of candidate pairs: for each
// pair a, the pairs after it eight at a time, every test of a couple as a
// lane mask and the reward of each kept couple in a 32-bit lane.  Each
// pair's rewards are summed (a cell's clamped additions of non-negative
// rewards end where the clamped total does, in any order), and the score sum
// is split as P.score x (sum of rewards) + the sum of Q.score x reward, in
// 64-bit lanes.  Built with -mavx2 (only this file); its caller asks the
// processor, in code built without AVX2, and keeps the limits it takes.
#include "biometrics/matching/matching_internal.h"

#include "core/kit/simd.h"

#if Y_SIMD_AVX2
#include <immintrin.h>
#endif

#if Y_SIMD_AVX2

namespace {

// The direction of (dx, dy) from the table's first-quadrant angle a, as
// DirectionInQuadrant gives it, in 0..255.
inline __m256i Direction(__m256i a, __m256i dx, __m256i dy) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i dxPositive = _mm256_cmpgt_epi32(dx, zero);
  // -a where dx > 0 and dy < 0, or dx <= 0 and dy > 0.
  const __m256i negative = _mm256_blendv_epi8(_mm256_cmpgt_epi32(dy, zero), _mm256_cmpgt_epi32(zero, dy), dxPositive);
  __m256i v = _mm256_sub_epi32(_mm256_xor_si256(a, negative), negative);
  v = _mm256_sub_epi32(v, _mm256_andnot_si256(dxPositive, _mm256_set1_epi32(128)));
  return _mm256_and_si256(v, _mm256_set1_epi32(0xFF));
}

// CircularDifference of two angles already in 0..255.
inline __m256i Circular(__m256i a, __m256i b) {
  const __m256i d = _mm256_abs_epi32(_mm256_sub_epi32(a, b));
  return _mm256_min_epi32(d, _mm256_sub_epi32(_mm256_set1_epi32(256), d));
}

inline YInt64 Sum64(__m256i v) {
  const __m128i half = _mm_add_epi64(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1));
  return _mm_cvtsi128_si64(_mm_add_epi64(half, _mm_unpackhi_epi64(half, half)));
}

}  // namespace

bool YFMatchPairConsistencyAvx2Kernel(const YFMatchCouplePairs& pairs, YInt32 tmax, YInt32 amax, YInt32 wd, YInt32 wa,
                                      YInt32* arRewards, YInt64* pSum, YInt32* pCount) noexcept {
  const YInt32 n = pairs.count;
  const int* table = reinterpret_cast<const int*>(YFNeighborDistanceTable());
  const __m256i zero = _mm256_setzero_si256();
  const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  const __m256i reach = _mm256_set1_epi32(255);
  const __m256i low16 = _mm256_set1_epi32(0xFFFF);
  const __m256i low8 = _mm256_set1_epi32(0xFF);
  const __m256i distLimit = _mm256_set1_epi32(tmax);
  const __m256i angleLimit = _mm256_set1_epi32(amax);
  const __m256i angleBase = _mm256_set1_epi32(2 * amax + 2);
  const __m256i distBase = _mm256_set1_epi32(tmax + 1);
  const __m256i angleWeight = _mm256_set1_epi32(wa);
  const __m256i distWeight = _mm256_set1_epi32(wd);
  const __m256i count = _mm256_set1_epi32(n);
  for (YInt32 i = 0; i < n; ++i) arRewards[i] = 0;
  YInt64 sum = 0;
  YInt32 kept = 0;
  for (YInt32 a = 0; a < n; ++a) {
    const __m256i p1x = _mm256_set1_epi32(pairs.px[a]), p1y = _mm256_set1_epi32(pairs.py[a]);
    const __m256i p1a = _mm256_set1_epi32(pairs.pa[a]);
    const __m256i g1x = _mm256_set1_epi32(pairs.gx[a]), g1y = _mm256_set1_epi32(pairs.gy[a]);
    const __m256i g1a = _mm256_set1_epi32(pairs.ga[a]);
    __m256i rewards = zero, products = zero;
    for (YInt32 b = a + 1; b < n; b += 8) {
      const __m256i pdx = _mm256_sub_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(pairs.px + b)), p1x);
      const __m256i pdy = _mm256_sub_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(pairs.py + b)), p1y);
      const __m256i gdx = _mm256_sub_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(pairs.gx + b)), g1x);
      const __m256i gdy = _mm256_sub_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(pairs.gy + b)), g1y);
      const __m256i apdx = _mm256_abs_epi32(pdx), apdy = _mm256_abs_epi32(pdy);
      const __m256i agdx = _mm256_abs_epi32(gdx), agdy = _mm256_abs_epi32(gdy);
      __m256i valid = _mm256_cmpgt_epi32(count, _mm256_add_epi32(_mm256_set1_epi32(b), lanes));
      valid = _mm256_and_si256(valid, _mm256_cmpgt_epi32(reach, _mm256_max_epi32(apdx, apdy)));
      valid = _mm256_and_si256(valid, _mm256_cmpgt_epi32(reach, _mm256_max_epi32(agdx, agdy)));
      // Lanes out of reach read entry 0 and are dropped by the mask; each
      // gather reads the entry and the one after it, inside the table.
      const __m256i indexP = _mm256_and_si256(valid, _mm256_or_si256(_mm256_slli_epi32(apdy, 8), apdx));
      const __m256i indexG = _mm256_and_si256(valid, _mm256_or_si256(_mm256_slli_epi32(agdy, 8), agdx));
      const __m256i entryP = _mm256_and_si256(_mm256_i32gather_epi32(table, indexP, 2), low16);
      const __m256i entryG = _mm256_and_si256(_mm256_i32gather_epi32(table, indexG, 2), low16);
      const __m256i dP = _mm256_srli_epi32(entryP, 8), dG = _mm256_srli_epi32(entryG, 8);
      valid = _mm256_andnot_si256(_mm256_or_si256(_mm256_cmpeq_epi32(dP, reach), _mm256_cmpeq_epi32(dG, reach)), valid);
      const __m256i dd = _mm256_abs_epi32(_mm256_sub_epi32(dG, dP));
      valid = _mm256_andnot_si256(_mm256_cmpgt_epi32(dd, distLimit), valid);
      const __m256i phiP = Direction(_mm256_and_si256(entryP, low8), pdx, pdy);
      const __m256i phiG = Direction(_mm256_and_si256(entryG, low8), gdx, gdy);
      const __m256i p2a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pairs.pa + b));
      const __m256i g2a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pairs.ga + b));
      const __m256i a1 = Circular(_mm256_and_si256(_mm256_sub_epi32(phiG, g1a), low8),
                                  _mm256_and_si256(_mm256_sub_epi32(phiP, p1a), low8));
      const __m256i a2 = Circular(_mm256_and_si256(_mm256_sub_epi32(phiG, g2a), low8),
                                  _mm256_and_si256(_mm256_sub_epi32(phiP, p2a), low8));
      valid = _mm256_andnot_si256(_mm256_cmpgt_epi32(_mm256_max_epi32(a1, a2), angleLimit), valid);
      __m256i r = _mm256_add_epi32(
          _mm256_mullo_epi32(angleWeight, _mm256_sub_epi32(_mm256_sub_epi32(angleBase, a1), a2)),
          _mm256_mullo_epi32(distWeight, _mm256_sub_epi32(distBase, dd)));
      r = _mm256_and_si256(valid, _mm256_srli_epi32(r, 4));
      const __m256i rewarded = _mm256_cmpgt_epi32(r, zero);
      kept += __builtin_popcount(static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(rewarded))));
      rewards = _mm256_add_epi32(rewards, r);
      // Lanes past the last pair hold reward 0, and the array has room for
      // a whole step past it.
      __m256i* pOther = reinterpret_cast<__m256i*>(arRewards + b);
      _mm256_storeu_si256(pOther, _mm256_add_epi32(_mm256_loadu_si256(pOther), r));
      const __m256i scores = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pairs.score + b));
      products = _mm256_add_epi64(products, _mm256_mul_epi32(scores, r));
      products = _mm256_add_epi64(products,
                                  _mm256_mul_epi32(_mm256_srli_epi64(scores, 32), _mm256_srli_epi64(r, 32)));
    }
    const __m256i wide = _mm256_add_epi64(_mm256_cvtepi32_epi64(_mm256_castsi256_si128(rewards)),
                                          _mm256_cvtepi32_epi64(_mm256_extracti128_si256(rewards, 1)));
    const YInt64 own = Sum64(wide);
    arRewards[a] += static_cast<YInt32>(own);
    sum += static_cast<YInt64>(pairs.score[a]) * own + Sum64(products);
  }
  *pSum = sum;
  *pCount = kept;
  _mm256_zeroupper();
  return true;
}

#else

bool YFMatchPairConsistencyAvx2Kernel(const YFMatchCouplePairs&, YInt32, YInt32, YInt32, YInt32, YInt32*, YInt64*,
                                      YInt32*) noexcept {
  return false;
}

#endif
