// The SSE2 forms of the pixel orientation field's row kernels: the
// orientations and the coherences of a row of normalised moments, four
// pixels a step, each equal to its scalar definition in orientation.cpp
// (YFExtractOrientationOf, YFExtractCoherenceOf), for processors without
// AVX2 (the AVX2 forms are in orientation_avx2.cpp; orientation.cpp, which
// alone includes this file, chooses).
//
// Exactness.  Every integer step is the scalar one in 32-bit lanes: the
// moments are at most 1530^2 < 2^22 in magnitude, so A, 2 Nxy, the scaled
// numerators (below 2^31) and the coherence's e^2 and v (products of 16-bit
// halves) fit.  The divisions by a varying integer are double-precision
// divisions, truncated: for integers |n| < 2^53 and d >= 1 the rounded
// quotient fl(n / d) lies within |n / d| 2^-53 < 1 / d of n / d, while a
// quotient that is not an integer lies at least 1 / d from the integers on
// both sides, so truncating it gives the integer quotient.  The coherence's
// Nxx / 36, Nyy / 36 and Nxy / 36 are single-precision multiplications by
// the reciprocal rounded up, truncated (toward zero, as the scalar division
// of a negative Nxy), and e^2 / 65025 a double-precision one (see
// kYFExtractReciprocal36 and kYFExtractReciprocal65025).  The root of v (limited to 65536) is the correctly
// rounded double square root truncated, exact for such integers; rounding
// it to the nearer integer root ((g + 1)^2 - v < v - g^2) is v > g^2 + g in
// integers; 65536 and above give 255 as the scalar limit does.
//
// Bounds: rows of at least 4 pixels (0 is returned for narrower ones, which
// the scalar form takes); the last step overlaps the one before, so every
// load reads nxx, nyy, nxy at x .. x + 3 < w and every store writes out at
// x .. x + 3 < w.
#pragma once

#include "biometrics/extraction/orientation_private.h"

#include <cstring>

#include "core/kit/simd.h"

#if Y_SIMD_SSE2
#include <emmintrin.h>

namespace {

inline __m128i Select(__m128i mask, __m128i yes, __m128i no) noexcept {
  return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

inline __m128i Abs(__m128i v) noexcept {
  const __m128i sign = _mm_srai_epi32(v, 31);
  return _mm_sub_epi32(_mm_xor_si128(v, sign), sign);
}

// The low four bytes of four 32-bit lanes (each 0..255) stored at out.
inline void StoreLowBytes(__m128i v, YUInt8* out) noexcept {
  const __m128i words = _mm_packs_epi32(v, v);
  const YInt32 bytes = _mm_cvtsi128_si32(_mm_packus_epi16(words, words));
  std::memcpy(out, &bytes, 4);
}

// n / d truncated, four lanes of 0 <= n < 2^31 and 1 <= d < 2^31, in
// double precision two lanes at a time.
inline __m128i Quotient(__m128i n, __m128i d) noexcept {
  const __m128i low = _mm_cvttpd_epi32(_mm_div_pd(_mm_cvtepi32_pd(n), _mm_cvtepi32_pd(d)));
  const __m128i high = _mm_cvttpd_epi32(
      _mm_div_pd(_mm_cvtepi32_pd(_mm_shuffle_epi32(n, _MM_SHUFFLE(3, 2, 3, 2))),
                 _mm_cvtepi32_pd(_mm_shuffle_epi32(d, _MM_SHUFFLE(3, 2, 3, 2)))));
  return _mm_unpacklo_epi64(low, high);
}

// n / 36 truncated, four lanes of |n| < 2^23.
inline __m128i By36Sse2(__m128i n) noexcept {
  return _mm_cvttps_epi32(_mm_mul_ps(_mm_cvtepi32_ps(n), _mm_set1_ps(kYFExtractReciprocal36)));
}

// n / 65025 truncated, four lanes of 0 <= n < 2^31, in double precision
// two lanes at a time.
inline __m128i By65025Sse2(__m128i n) noexcept {
  const __m128d r = _mm_set1_pd(kYFExtractReciprocal65025);
  const __m128i low = _mm_cvttpd_epi32(_mm_mul_pd(_mm_cvtepi32_pd(n), r));
  const __m128i high = _mm_cvttpd_epi32(_mm_mul_pd(_mm_cvtepi32_pd(_mm_shuffle_epi32(n, _MM_SHUFFLE(3, 2, 3, 2))), r));
  return _mm_unpacklo_epi64(low, high);
}

YInt32 OrientationRowSse2(YInt32 w, const YInt32* nxx, const YInt32* nyy, const YInt32* nxy, YBoolean useOldOrients,
                          YUInt8* out) noexcept {
  if (w < 4) return 0;
  const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi32(1);
  const __m128i k64 = _mm_set1_epi32(64), k128 = _mm_set1_epi32(128), k127 = _mm_set1_epi32(127);
  // As in the AVX2 form: the smaller of a and b scaled, the larger the
  // constant 63 (new) or 49 (old), where m passes that constant.
  const __m128i larger = _mm_set1_epi32(useOldOrients ? 49 : 63);
  alignas(16) YInt32 index[4];
  for (YInt32 x = 0; x < w; x += 4) {
    if (x + 4 > w) x = w - 4;  // the last step overlapping the one before
    const __m128i vxx = _mm_loadu_si128(reinterpret_cast<const __m128i*>(nxx + x));
    const __m128i vyy = _mm_loadu_si128(reinterpret_cast<const __m128i*>(nyy + x));
    const __m128i vxy = _mm_loadu_si128(reinterpret_cast<const __m128i*>(nxy + x));
    const __m128i A = _mm_sub_epi32(vxx, vyy), B = _mm_slli_epi32(vxy, 1);
    __m128i a = Abs(A), b = Abs(B);
    const __m128i bIsLarger = _mm_cmpgt_epi32(b, a);
    const __m128i m = Select(bIsLarger, b, a), small = Select(bIsLarger, a, b);
    __m128i numerator, denominator;
    if (useOldOrients) {
      // m / 2 + 49 small
      numerator = _mm_add_epi32(_mm_srli_epi32(m, 1),
                                _mm_add_epi32(_mm_add_epi32(_mm_slli_epi32(small, 5), _mm_slli_epi32(small, 4)), small));
      denominator = m;
    } else {
      // m + 126 small
      numerator = _mm_add_epi32(m, _mm_sub_epi32(_mm_slli_epi32(small, 7), _mm_slli_epi32(small, 1)));
      denominator = _mm_slli_epi32(m, 1);
    }
    const __m128i scaled = _mm_cmpgt_epi32(m, larger);
    const __m128i ratio = Quotient(numerator, Select(scaled, denominator, one));
    a = Select(scaled, Select(bIsLarger, ratio, larger), a);
    b = Select(scaled, Select(bIsLarger, larger, ratio), b);
    _mm_store_si128(reinterpret_cast<__m128i*>(index), _mm_add_epi32(_mm_slli_epi32(b, 6), a));
    const YUInt8* table = &kYFExtractAtanTable[0][0];
    const __m128i t = _mm_setr_epi32(table[index[0]], table[index[1]], table[index[2]], table[index[3]]);
    const __m128i bNegative = _mm_cmpgt_epi32(zero, B), bPositive = _mm_cmpgt_epi32(B, zero);
    const __m128i right = Select(bNegative, _mm_sub_epi32(k128, t), t);
    const __m128i left = Select(bPositive, _mm_sub_epi32(k64, t), _mm_add_epi32(k64, t));
    const __m128i theta = Select(_mm_cmpgt_epi32(A, zero), right, left);
    StoreLowBytes(_mm_and_si128(_mm_add_epi32(theta, k64), k127), out + x);
  }
  return w;
}

YInt32 CoherenceRowSse2(YInt32 w, const YInt32* nxx, const YInt32* nyy, const YInt32* nxy, YUInt8 minModule,
                        YUInt8* out) noexcept {
  if (w < 4) return 0;
  const __m128i module = _mm_set1_epi32(static_cast<YInt32>(minModule) * minModule);
  const __m128i k65025 = _mm_set1_epi32(65025), k65536 = _mm_set1_epi32(65536), k255 = _mm_set1_epi32(255);
  const __m128i lowWords = _mm_set1_epi32(0xFFFF), one = _mm_set1_epi32(1);
  for (YInt32 x = 0; x < w; x += 4) {
    if (x + 4 > w) x = w - 4;  // the last step overlapping the one before
    const __m128i a = By36Sse2(_mm_loadu_si128(reinterpret_cast<const __m128i*>(nxx + x)));
    const __m128i b = By36Sse2(_mm_loadu_si128(reinterpret_cast<const __m128i*>(nyy + x)));
    const __m128i c = By36Sse2(_mm_loadu_si128(reinterpret_cast<const __m128i*>(nxy + x)));
    const __m128i a4 = _mm_srai_epi32(a, 2), b4 = _mm_srai_epi32(b, 2);
    // e < 2^15 and the pair (2 (c >> 2), a4 - b4) fit 16-bit halves: e^2
    // and v are each one multiply-add of the halves.
    const __m128i e = _mm_add_epi32(a4, b4), e2 = _mm_madd_epi16(e, e);
    const __m128i c2 = _mm_slli_epi32(_mm_srai_epi32(c, 2), 1), d = _mm_sub_epi32(a4, b4);
    const __m128i pair = _mm_or_si128(_mm_and_si128(c2, lowWords), _mm_slli_epi32(d, 16));
    const __m128i v = _mm_madd_epi16(pair, pair);
    const __m128i none = _mm_or_si128(_mm_cmpgt_epi32(module, _mm_add_epi32(a, b)), _mm_cmpgt_epi32(k65025, e2));
    const __m128i q = By65025Sse2(e2);
    // v / q, limited to 65536 (which, as everything above 65535, gives 255).
    __m128i root = Quotient(v, Select(none, one, q));
    root = Select(_mm_cmpgt_epi32(root, k65536), k65536, root);
    // g = floor(sqrt(v)), exact; g + 1 where v > g^2 + g.
    const __m128i low = _mm_cvttpd_epi32(_mm_sqrt_pd(_mm_cvtepi32_pd(root)));
    const __m128i high =
        _mm_cvttpd_epi32(_mm_sqrt_pd(_mm_cvtepi32_pd(_mm_shuffle_epi32(root, _MM_SHUFFLE(3, 2, 3, 2)))));
    __m128i g = _mm_unpacklo_epi64(low, high);
    const __m128i g2g = _mm_add_epi32(_mm_madd_epi16(g, g), g);
    g = _mm_sub_epi32(g, _mm_cmpgt_epi32(root, g2g));
    g = Select(_mm_cmpgt_epi32(g, k255), k255, g);
    StoreLowBytes(_mm_andnot_si128(none, g), out + x);
  }
  return w;
}

}  // namespace

#endif
