// The SSE2 row kernels of the grey-level filters, run by smoothing.cpp where
// the chosen form is SSE2 or AVX2 (chosen once a call; in the AVX2 form they
// go on from where its row kernels, window_sums_avx2.cpp, stopped): the
// clipped 3x3 mean of a row from its column sums, the weighted 3x3 smoothing
// of an interior row, the integer window means of a row from the 32-bit
// window sums, the contrast normalisation of a row and the absolute
// differences of two rows.
//
// Why they equal the scalar forms: the 3x3 mean is the nine pixels' sum
// over 9 and the weighted smoothing (72 centre + 7 sides + 5 corners) / 120,
// each sum below 2^16 in 16-bit lanes and each constant division a
// multiplication and shift that is exact over the sums' whole range (the
// static_asserts below).  The window means are integer quotients sum /
// count made by truncated floating-point divisions, exact as the scalar
// integer division is: with 16-bit counts every quotient is at most 255 and
// every count below 65,536, so sums, counts and count (quotient + 1) are
// below 2^24 and the float quotient never rounds up to the next integer;
// with larger counts the divisions are in double precision, whose error
// stays far below 1 / count for sums and counts below 2^31.  The
// normalisation's (p - lo) 255 / (hi - lo) has numerators below 65,025 and
// divisors 2..255, exact in float lanes by the same argument; its bounds and
// stretch are the scalar rule's comparisons in integer lanes.  The
// differences are the two saturated byte differences ORed, one of them 0.
//
// Bounds: rows eight or sixteen positions a step while a whole step fits in
// w, the scalar loops finishing each row (the 3x3 mean's and the weighted
// smoothing's last interior pixels by one step over the interior's last
// eight, the 3x3 mean's rows up to kYFExtractColumnSumsWidth pixels).
#include "biometrics/extraction/window_sums_private.h"

#include "core/kit/simd.h"

#include <cstring>

#if Y_SIMD_SSE2
#include <emmintrin.h>

namespace {

// Whether (v m) >> shift is v / divisor for every v up to most: the
// constant divisions of the vector forms as multiplications.
constexpr bool DividesExactly(YUInt32 m, YInt32 shift, YUInt32 divisor, YUInt32 most) {
  for (YUInt32 v = 0; v <= most; v++) {
    if ((v * m) >> shift != v / divisor) return false;
  }
  return true;
}
static_assert(DividesExactly(7282, 16, 9, 9 * 255), "a 3x3 sum over 9");
static_assert(DividesExactly(34953, 22, 120, 120 * 255), "the weighted 3x3 sum over 120");

inline __m128i Bytes16(const YUInt8* p) noexcept {
  return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), _mm_setzero_si128());
}
inline void StoreBytes8(YUInt8* out, __m128i v) noexcept {
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(v, v));
}
// The 3x3 sums of positions x..x+7 from the column sums of three rows.
inline __m128i Sums3x3From(const YUInt16* sums, YInt32 x) noexcept {
  auto at = [&](YInt32 i) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(sums + i)); };
  return _mm_add_epi16(_mm_add_epi16(at(x - 1), at(x)), at(x + 1));
}


// Four quotients a / b of 32-bit integers in float lanes.  Exact whenever a
// and b are below 2^24 and b (a / b + 1) is too: the quotient of the floats
// then never rounds up to the next integer, and truncation gives the
// integer quotient.
inline __m128i QuotientsSse2(__m128i a, __m128i b) noexcept {
  return _mm_cvttps_epi32(_mm_div_ps(_mm_cvtepi32_ps(a), _mm_cvtepi32_ps(b)));
}

}  // namespace

// Row y's integer window means of byte values (sum / count) into out, after
// window.Compute(y), from x on.  With 16-bit counts every quotient is at most
// 255 and every count below 65,536, so the float quotients are exact.
YInt32 YFExtractWindowMeansRowSse2(const YFExtractWindowSums32& window, YInt32 w, YInt32 x, YUInt8* out) noexcept {
  if (window.HasCounts()) {
    const __m128i zero = _mm_setzero_si128();
    for (; x + 8 <= w; x += 8) {
      const __m128i* ends = reinterpret_cast<const __m128i*>(window.Ends() + x);
      const __m128i* starts = reinterpret_cast<const __m128i*>(window.Starts() + x);
      const __m128i s0 = _mm_sub_epi32(_mm_loadu_si128(ends), _mm_loadu_si128(starts));
      const __m128i s1 = _mm_sub_epi32(_mm_loadu_si128(ends + 1), _mm_loadu_si128(starts + 1));
      const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(window.Counts() + x));
      const __m128i q0 = QuotientsSse2(s0, _mm_unpacklo_epi16(c, zero));
      const __m128i q1 = QuotientsSse2(s1, _mm_unpackhi_epi16(c, zero));
      const __m128i q = _mm_packs_epi32(q0, q1);
      _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(q, q));
    }
  } else {
    // Larger counts: double quotients, exact for sums and counts below 2^31
    // (the quotient's error stays far below 1 / count), two a step.
    const __m128d rows = _mm_set1_pd(static_cast<double>(window.RowsIn()));
    for (; x + 4 <= w; x += 4) {
      const __m128i sums = _mm_sub_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(window.Ends() + x)),
                                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(window.Starts() + x)));
      const __m128i columns = _mm_loadu_si128(reinterpret_cast<const __m128i*>(window.ColumnsIn() + x));
      const __m128d c0 = _mm_mul_pd(_mm_cvtepi32_pd(columns), rows);
      const __m128d c1 = _mm_mul_pd(_mm_cvtepi32_pd(_mm_shuffle_epi32(columns, 0x4E)), rows);
      const __m128i q0 = _mm_cvttpd_epi32(_mm_div_pd(_mm_cvtepi32_pd(sums), c0));
      const __m128i q1 = _mm_cvttpd_epi32(_mm_div_pd(_mm_cvtepi32_pd(_mm_shuffle_epi32(sums, 0x4E)), c1));
      const __m128i q = _mm_unpacklo_epi64(q0, q1);
      const __m128i q16 = _mm_packs_epi32(q, q);
      const YInt32 bytes = _mm_cvtsi128_si32(_mm_packus_epi16(q16, q16));
      std::memcpy(out + x, &bytes, 4);
    }
  }
  return x;
}

// The normalisation of one row from x on, the contrast rule's bounds and
// stretch, from the window means D, the centre values c and the pixels p,
// into out.
YInt32 YFExtractNormalizeRowSse2(YInt32 w, const YUInt8* D, const YUInt8* c, const YUInt8* p, YInt32 x,
                                 YUInt8* out) noexcept {
  const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1), white = _mm_set1_epi16(255);
  for (; x + 8 <= w; x += 8) {
    const __m128i d = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(D + x)), zero);
    const __m128i cv = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(c + x)), zero);
    const __m128i pv = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + x)), zero);
    const __m128i lo = _mm_subs_epu16(cv, d);
    const __m128i hi = _mm_min_epi16(_mm_add_epi16(cv, d), white);
    // (p - lo) 255 / (hi - lo) where lo < p < hi: numerators below 65,025,
    // divisors 2..255; elsewhere the lanes are replaced below.
    const __m128i num = _mm_mullo_epi16(_mm_subs_epu16(pv, lo), white);
    const __m128i den = _mm_max_epi16(_mm_sub_epi16(hi, lo), one);
    const __m128i q0 = QuotientsSse2(_mm_unpacklo_epi16(num, zero), _mm_unpacklo_epi16(den, zero));
    const __m128i q1 = QuotientsSse2(_mm_unpackhi_epi16(num, zero), _mm_unpackhi_epi16(den, zero));
    __m128i value = _mm_packs_epi32(q0, q1);
    const __m128i atOrBelow = _mm_cmpeq_epi16(_mm_subs_epu16(pv, lo), zero);  // p <= lo
    const __m128i atOrAbove = _mm_cmpeq_epi16(_mm_subs_epu16(hi, pv), zero);  // p >= hi
    value = _mm_andnot_si128(atOrBelow, value);
    value = _mm_or_si128(_mm_and_si128(atOrAbove, white), _mm_andnot_si128(atOrAbove, value));
    const __m128i flat = _mm_cmpeq_epi16(lo, hi);
    value = _mm_or_si128(_mm_and_si128(flat, pv), _mm_andnot_si128(flat, value));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(value, value));
  }
  return x;
}

// |a - b| of a row of bytes into a row of its own: the whole row where it
// holds a step, the last step over the row's last sixteen (its bytes
// written twice, with the same values).
YInt32 YFExtractAbsoluteDifferencesSse2(YInt32 w, const YUInt8* a, const YUInt8* b, YUInt8* out) noexcept {
  if (w < 16) return 0;
  auto step = [&](YInt32 x) {
    const __m128i u = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + x));
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + x));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_or_si128(_mm_subs_epu8(u, v), _mm_subs_epu8(v, u)));
  };
  // Two steps a turn, then the last one over the row's last sixteen.
  YInt32 x = 0;
  for (; x + 32 <= w; x += 32) {
    step(x);
    step(x + 16);
  }
  if (x < w) step(x + 16 <= w ? x : w - 16);
  if (x + 16 < w) step(w - 16);
  return w;
}

YInt32 YFExtractMean3x3SumsRowSse2(YInt32 w, const YUInt16* sums, YInt32 x, YUInt8* out) noexcept {
  const __m128i ninth = _mm_set1_epi16(7282);
  for (; x + 8 <= w - 1; x += 8) StoreBytes8(out + x, _mm_mulhi_epu16(Sums3x3From(sums, x), ninth));
  // The last pixels before the end: one step over the row's last eight
  // before it, partly done already (it reads only the column sums).
  if (x < w - 1 && w - 9 >= 1) {
    StoreBytes8(out + w - 9, _mm_mulhi_epu16(Sums3x3From(sums, w - 9), ninth));
    x = w - 1;
  }
  return x;
}

YInt32 YFExtractSmoothLightRowSse2(YInt32 w, const YUInt8* a, const YUInt8* b, const YUInt8* c, YUInt8* out) noexcept {
  if (w < 10) return 0;
  // The first column by the scalar rule of a side pixel, then the interior
  // pixels eight a step (sums at most 120 x 255, in 16 bits).
  const YInt32 first = 4 * b[0] + a[0] + c[0] + a[1] + b[1] + c[1];
  out[0] = static_cast<YUInt8>(first / 9);
  const __m128i k72 = _mm_set1_epi16(72), k7 = _mm_set1_epi16(7), k5 = _mm_set1_epi16(5);
  const __m128i m = _mm_set1_epi16(-30583);  // 34,953 as a 16-bit pattern
  auto step = [&](YInt32 x) {
    const __m128i sides = _mm_add_epi16(_mm_add_epi16(Bytes16(b + x - 1), Bytes16(b + x + 1)),
                                        _mm_add_epi16(Bytes16(a + x), Bytes16(c + x)));
    const __m128i corners = _mm_add_epi16(_mm_add_epi16(Bytes16(a + x - 1), Bytes16(a + x + 1)),
                                          _mm_add_epi16(Bytes16(c + x - 1), Bytes16(c + x + 1)));
    const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(Bytes16(b + x), k72),
                                      _mm_add_epi16(_mm_mullo_epi16(sides, k7), _mm_mullo_epi16(corners, k5)));
    StoreBytes8(out + x, _mm_srli_epi16(_mm_mulhi_epu16(sum, m), 6));
  };
  YInt32 x = 1;
  for (; x + 8 <= w - 1; x += 8) step(x);
  // The interior's last pixels: one step over its last eight, partly done
  // already (out is a row of its own).
  if (x < w - 1) {
    step(w - 9);
    x = w - 1;
  }
  return x;
}

#endif
