// The SSE2 forms of the orientation stages, run by orientation.cpp where
// the chosen form is SSE2 or AVX2 (chosen once a call) and AVX2 does not take
// them (orientation_avx2.cpp): the blocks' gradient moments, eight pixels a
// step; the pixel field's column sums updated by an entering and a leaving
// row's gradient products, eight columns a step; a row's window sums of the
// column sums normalised by the window size, four columns a step; the
// orientations and the coherences of a row of normalised moments, four
// pixels a step; the coherence's two constant quotients, for the tests.
// Each equals its scalar definition in orientation.cpp and
// orientation_private.h (YFExtractGradient, YFExtractOrientationOf,
// YFExtractCoherenceOf, YFExtractDivideByWindow).
//
// Gradients and moments.  A gradient component is at most 6 x 255 = 1,530
// in magnitude, so it is a 16-bit lane and each pair of products one
// multiply-add into a 32-bit lane, exact (the blocks' moments:
// block_moments_kernel.h).  A column sum's change by an entering and a
// leaving row, gE^2 - gL^2 and gE hE - gL hL, is one multiply-add of the
// pairs (gE, gL) and (gE, -gL) (or (hE, -hL)), exact in 32 bits, and the
// caller keeps those column sums to 32-bit fields.
//
// Window sums.  The prefix sums wrap modulo 2^32, and a window sum, the
// difference of two of them, is still exact since it fits 32 bits (the
// caller's test: every window sum, with d^2 / 2 added, fits); the division
// n / d^2 for 0 <= n < 2^31 is the high part of n times the divisor's
// multiplier, which YFExtractDivideByWindow holds equal to the integer
// quotient, truncated toward zero by dividing |n| and restoring the sign,
// as the scalar division truncates.
//
// Orientations and coherences.  Every integer step is the scalar one in
// 32-bit lanes: the moments are at most 1530^2 < 2^22 in magnitude, so A,
// 2 Nxy, the scaled numerators (below 2^31) and the coherence's e^2 and v
// (products of 16-bit halves) fit.  The divisions by a varying integer are
// double-precision divisions, truncated: for integers |n| < 2^53 and d >= 1
// the rounded quotient fl(n / d) lies within |n / d| 2^-53 < 1 / d of
// n / d, while a quotient that is not an integer lies at least 1 / d from
// the integers on both sides, so truncating it gives the integer quotient.
// The coherence's Nxx / 36, Nyy / 36 and Nxy / 36 are single-precision
// multiplications by the reciprocal rounded up, truncated (toward zero, as
// the scalar division of a negative Nxy), and e^2 / 65025 a
// double-precision one (see kYFExtractReciprocal36 and
// kYFExtractReciprocal65025).  The root of v (limited to 65536) is the
// correctly rounded double square root truncated, exact for such integers;
// rounding it to the nearer integer root ((g + 1)^2 - v < v - g^2) is
// v > g^2 + g in integers; 65536 and above give 255 as the scalar limit does.
//
// Bounds.  The block moments are block_moments_kernel.h's, eight columns
// a step (see there); larger blocks are the scalar form's.  The column
// update reads up to x + 8 <= w - 1 and leaves the rest
// of the row to the scalar loop.  The window rows: the prefix rows hold
// w + 2 (rr + 1) entries whose first rr + 1 are zero, so every window,
// clipped or not, is one subtraction inside them; four columns a step while
// a whole step fits in w, then one at a time by the scalar terms.  The
// orientation and coherence rows: rows of at least 4 pixels (0 is returned
// for narrower ones, which the scalar form takes); the last step overlaps
// the one before, so every load reads nxx, nyy, nxy at x .. x + 3 < w and
// every store writes out at x .. x + 3 < w.
#include "biometrics/extraction/orientation_private.h"

#include <cstring>

#include "core/kit/simd.h"

#if Y_SIMD_SSE2
#include <emmintrin.h>

#include "biometrics/extraction/block_moments_kernel.h"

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

}  // namespace

namespace {

// The lanes of the blocks' moments (block_moments_kernel.h): eight 16-bit
// lanes, four 32-bit ones.
struct BlockLanesSse2 {
  using Vector = __m128i;
  static constexpr YInt32 k16 = 8;
  static inline Vector Zero() noexcept { return _mm_setzero_si128(); }
  static inline Vector Widen(const YUInt8* p) noexcept {
    return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), _mm_setzero_si128());
  }
  static inline Vector Add16(Vector a, Vector b) noexcept { return _mm_add_epi16(a, b); }
  static inline Vector Sub16(Vector a, Vector b) noexcept { return _mm_sub_epi16(a, b); }
  static inline Vector Times4(Vector a) noexcept { return _mm_slli_epi16(a, 2); }
  static inline Vector And(Vector a, Vector b) noexcept { return _mm_and_si128(a, b); }
  static inline Vector MulAdd(Vector a, Vector b) noexcept { return _mm_madd_epi16(a, b); }
  static inline Vector Add32(Vector a, Vector b) noexcept { return _mm_add_epi32(a, b); }
  static inline Vector KeepFirst16(YInt32 n) noexcept {
    const __m128i lanes = _mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7);
    return _mm_cmpgt_epi16(_mm_set1_epi16(static_cast<YInt16>(n)), lanes);
  }
  static inline YInt64 Total32(Vector v) noexcept {
    alignas(16) YInt32 lane[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(lane), v);
    return static_cast<YInt64>(lane[0]) + lane[1] + lane[2] + lane[3];
  }
};

}  // namespace

void YFExtractBlockMomentsSse2(const YFExtractImageBlock& block, YInt64 sums[3]) noexcept {
  BlockMomentsOf<BlockLanesSse2>(block, sums);
}

YInt32 YFExtractUpdateColumnsSse2(YInt32 x, YInt32 w, const YUInt8* const enter[3], const YUInt8* const leave[3],
                                  YInt32* const columns[3]) noexcept {
  YInt32* const cxx = columns[0];
  YInt32* const cyy = columns[1];
  YInt32* const cxy = columns[2];
  const __m128i zero = _mm_setzero_si128();
  auto load = [&](const YUInt8* p) {
    return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), zero);
  };
  auto gradients = [&](const YUInt8* const rows[3], YInt32 at, __m128i* gx, __m128i* gy) {
    const YUInt8 *above = rows[0] + at, *row = rows[1] + at, *below = rows[2] + at;
    const __m128i aL = load(above - 1), aC = load(above), aR = load(above + 1);
    const __m128i rL = load(row - 1), rR = load(row + 1);
    const __m128i bL = load(below - 1), bC = load(below), bR = load(below + 1);
    *gx = _mm_add_epi16(_mm_slli_epi16(_mm_sub_epi16(rR, rL), 2),
                        _mm_sub_epi16(_mm_add_epi16(aR, bR), _mm_add_epi16(aL, bL)));
    *gy = _mm_add_epi16(_mm_slli_epi16(_mm_sub_epi16(bC, aC), 2),
                        _mm_sub_epi16(_mm_add_epi16(bL, bR), _mm_add_epi16(aL, aR)));
  };
  auto add = [](YInt32* p, __m128i lo, __m128i hi) {
    __m128i* q = reinterpret_cast<__m128i*>(p);
    _mm_storeu_si128(q, _mm_add_epi32(_mm_loadu_si128(q), lo));
    _mm_storeu_si128(q + 1, _mm_add_epi32(_mm_loadu_si128(q + 1), hi));
  };
  // The reads reach x + 8 <= w - 1.
  for (; x + 8 <= w - 1; x += 8) {
    __m128i gxE, gyE, gxL, gyL;
    gradients(enter, x, &gxE, &gyE);
    gradients(leave, x, &gxL, &gyL);
    const __m128i gxN = _mm_sub_epi16(zero, gxL), gyN = _mm_sub_epi16(zero, gyL);
    const __m128i xLo = _mm_unpacklo_epi16(gxE, gxL), xHi = _mm_unpackhi_epi16(gxE, gxL);
    const __m128i xNLo = _mm_unpacklo_epi16(gxE, gxN), xNHi = _mm_unpackhi_epi16(gxE, gxN);
    const __m128i yLo = _mm_unpacklo_epi16(gyE, gyL), yHi = _mm_unpackhi_epi16(gyE, gyL);
    const __m128i yNLo = _mm_unpacklo_epi16(gyE, gyN), yNHi = _mm_unpackhi_epi16(gyE, gyN);
    add(cxx + x, _mm_madd_epi16(xLo, xNLo), _mm_madd_epi16(xHi, xNHi));
    add(cyy + x, _mm_madd_epi16(yLo, yNLo), _mm_madd_epi16(yHi, yNHi));
    add(cxy + x, _mm_madd_epi16(xLo, yNLo), _mm_madd_epi16(xHi, yNHi));
  }
  return x;
}

// The window sums of a row of column sums as differences of the row's
// prefix sums, four columns at a time, each normalised by the window size
// (YFExtractNormaliseRowAvx2's SSE2 form; see WindowMoments for the
// prefix's layout).  The prefix sums wrap modulo 2^32; a window sum, the
// difference of two of them, is still exact, as it fits 32 bits.
void YFExtractNormaliseRowSse2(YInt32 w, YInt32 rr, const YInt32* const columns[3], YInt32* prefix,
                               const YFExtractWindowDivisor& divisor, YInt32* const out[3]) noexcept {
  const YInt64 stride = static_cast<YInt64>(w) + 2 * (static_cast<YInt64>(rr) + 1);
  const __m128i half = _mm_set1_epi32(divisor.half);
  const __m128i multiplier = _mm_set1_epi32(static_cast<YInt32>(divisor.multiplier));
  const __m128i shift = _mm_cvtsi32_si128(divisor.shift), highHalves = _mm_set_epi32(-1, 0, -1, 0);
  // n / d^2 for 0 <= n < 2^31: the high bits of n times the multiplier.
  auto quotient = [&](__m128i n) {
    const __m128i even = _mm_srl_epi64(_mm_mul_epu32(n, multiplier), shift);
    const __m128i odd = _mm_srl_epi64(_mm_mul_epu32(_mm_srli_epi64(n, 32), multiplier), shift);
    return _mm_or_si128(even, _mm_and_si128(_mm_slli_epi64(odd, 32), highHalves));
  };
  for (int k = 0; k < 3; k++) {
    const YInt32* column = columns[k];
    YInt32* q = prefix + k * stride;
    YInt32* p = q + rr + 1;
    __m128i carry = _mm_setzero_si128();
    YInt32 x = 0;
    for (; x + 4 <= w; x += 4) {
      __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(column + x));
      v = _mm_add_epi32(v, _mm_slli_si128(v, 4));
      v = _mm_add_epi32(v, _mm_slli_si128(v, 8));
      v = _mm_add_epi32(v, carry);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(p + x), v);
      carry = _mm_shuffle_epi32(v, _MM_SHUFFLE(3, 3, 3, 3));
    }
    YUInt32 run = static_cast<YUInt32>(_mm_cvtsi128_si32(carry));
    for (; x < w; x++) {
      run += static_cast<YUInt32>(column[x]);
      p[x] = static_cast<YInt32>(run);
    }
    for (YInt32 i = 0; i <= rr; i++) p[w + i] = static_cast<YInt32>(run);
    YInt32* o = out[k];
    const YInt32* hi = q + 2 * static_cast<YInt64>(rr) + 1;
    x = 0;
    for (; x + 4 <= w; x += 4) {
      const __m128i n = _mm_add_epi32(_mm_sub_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(hi + x)),
                                                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + x))),
                                      half);
      __m128i result;
      if (k < 2) {
        result = quotient(n);  // the sums of squares are never negative
      } else {
        // Truncated toward zero: the quotient of |n|, its sign restored.
        const __m128i sign = _mm_srai_epi32(n, 31);
        result = _mm_sub_epi32(_mm_xor_si128(quotient(_mm_sub_epi32(_mm_xor_si128(n, sign), sign)), sign), sign);
      }
      _mm_storeu_si128(reinterpret_cast<__m128i*>(o + x), result);
    }
    for (; x < w; x++) {
      const YInt32 n = static_cast<YInt32>(static_cast<YUInt32>(hi[x]) - static_cast<YUInt32>(q[x])) + divisor.half;
      o[x] = YFExtractDivideByWindow(n, divisor);
    }
  }
}

YInt32 YFExtractOrientationRowSse2(YInt32 w, const YInt32* nxx, const YInt32* nyy, const YInt32* nxy,
                                   YBoolean useOldOrients, YUInt8* out) noexcept {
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

YInt32 YFExtractCoherenceRowSse2(YInt32 w, const YInt32* nxx, const YInt32* nyy, const YInt32* nxy, YUInt8 minModule,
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


YInt32 YFExtractConstantQuotientsSse2(YInt32 count, const YInt32* n, YInt32* by36, YInt32* by65025) noexcept {
  YInt32 x = 0;
  for (; x + 4 <= count; x += 4) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(n + x));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(by36 + x), By36Sse2(v));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(by65025 + x), By65025Sse2(v));
  }
  return x;
}

#endif
