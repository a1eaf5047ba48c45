// The SSE2 row kernels of the binarizations and the G image (binarize.cpp
// runs them where the chosen form is SSE2 or AVX2, after the AVX2 ones).
//
// The binarization row over 32-bit window sums: a row against one or three
// windows (the three chosen by the G value as the scalar rule chooses),
// eight pixels a step, from the sums and their 16-bit counts (the row over
// 16-bit sums is window_sums_kernel.h's, in window_sums_sse2.cpp).  Why it
// equals the scalar row: a pixel v reaches its window's mean floor(sum /
// count) exactly when sum < (v + 1) count, a comparison of integers with no
// division, made in 32-bit lanes.  The stage takes the vector windows only
// where every count fits 16 bits: (v + 1) count < 2^24 and every sum below
// 255 x 65,535.
//
// The G image rows (the valid and mixed flags of the full and the doubled
// grids are window_sums_kernel.h's, in window_sums_sse2.cpp): a
// row's G values eight pixels a step: the mixed share t 255 / s, times the
// orientation's correction, over 100.  Why they equal the scalar rows: the
// packed counts are the valid and mixed counts in the low and high 16 bits
// (windows of at most 65,535 positions, the stage's test); t 255 / s is a
// truncated float division, exact since t 255 < 2^24 and s (quotient + 1)
// <= 65,535 x 256 < 2^24, so the float quotient never rounds up to the next
// integer (s = 0 gives 0); the correction's product over 100 is (v 41944)
// >> 22, which a compile-time check holds equal to v / 100 for every v up
// to 100 x 255; the mixed test is the scalar 9..2286 on 16-bit sums below
// 2^15.
//
// Bounds: eight pixels (for the G rows grid positions scale x .. scale (x +
// 7)) a step while a whole step fits in the row, the scalar rows finishing
// it.
#include "biometrics/extraction/window_sums_private.h"

#include "core/kit/simd.h"

#if Y_SIMD_SSE2
#include <emmintrin.h>

namespace {

// A window's rows of sums and counts, held in locals (the row's stores of
// bytes could otherwise alias them).
template <typename Sum>
struct Window {
  const Sum* ends;
  const Sum* starts;
  const YUInt16* counts;
};

// The masks (all ones where the pixel reaches its window's mean, that is
// sum < (v + 1) count) of pixels x..x+7, vp1 holding v + 1 in 16 bits.
inline __m128i WindowMask(const Window<YUInt32>& window, YInt32 x, __m128i vp1) noexcept {
  const __m128i* ends = reinterpret_cast<const __m128i*>(window.ends + x);
  const __m128i* starts = reinterpret_cast<const __m128i*>(window.starts + x);
  const __m128i s0 = _mm_sub_epi32(_mm_loadu_si128(ends), _mm_loadu_si128(starts));
  const __m128i s1 = _mm_sub_epi32(_mm_loadu_si128(ends + 1), _mm_loadu_si128(starts + 1));
  const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(window.counts + x));
  const __m128i lo = _mm_mullo_epi16(c, vp1), hi = _mm_mulhi_epu16(c, vp1);
  const __m128i m0 = _mm_cmpgt_epi32(_mm_unpacklo_epi16(lo, hi), s0);
  const __m128i m1 = _mm_cmpgt_epi32(_mm_unpackhi_epi16(lo, hi), s1);
  return _mm_packs_epi32(m0, m1);
}

// The second window's masks from its binary row (255 or 0) as WindowMask
// makes them.
inline __m128i KnownMask(__m128i b) noexcept { return _mm_cmpgt_epi16(b, _mm_setzero_si128()); }

// One row against N windows from x: below t2 the third, else from t1 on the
// first, else the second (N = 3), known from r.second with kSecond.
template <YInt32 N, bool kSecond>
YInt32 BinarizeRow(const YFExtractBinarizeRow<YUInt32>& r, YInt32 x) noexcept {
  const YInt32 w = r.w;
  const YUInt8* const row = r.row;
  const YUInt8* const gRow = r.gRow;
  const YUInt8* const second = r.second;
  YUInt8* const out = r.out;
  Window<YUInt32> windows[N];
  for (YInt32 i = 0; i < N; i++) windows[i] = {r.ends[i], r.starts[i], r.counts[i]};
  const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
  const __m128i below = _mm_set1_epi16(static_cast<YInt16>(r.t2)), from = _mm_set1_epi16(static_cast<YInt16>(r.t1 - 1));
  for (; x <= w - 8; x += 8) {
    const __m128i v = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + x)), zero);
    const __m128i vp1 = _mm_add_epi16(v, one);
    __m128i m = WindowMask(windows[0], x, vp1);
    if constexpr (N == 3) {
      const __m128i g = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(gRow + x)), zero);
      const __m128i third = _mm_cmpgt_epi16(below, g), first = _mm_cmpgt_epi16(g, from);
      __m128i m1;
      if constexpr (kSecond) {
        m1 = KnownMask(_mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(second + x)), zero));
      } else {
        m1 = WindowMask(windows[1], x, vp1);
      }
      const __m128i m2 = WindowMask(windows[2], x, vp1);
      m = _mm_or_si128(_mm_and_si128(first, m), _mm_andnot_si128(first, m1));
      m = _mm_or_si128(_mm_and_si128(third, m2), _mm_andnot_si128(third, m));
    }
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x), _mm_packs_epi16(m, m));
  }
  return x;
}

// Whether (v m) >> shift is v / divisor for every v up to most.
constexpr bool DividesExactly(YUInt32 m, YInt32 shift, YUInt32 divisor, YUInt32 most) {
  for (YUInt32 v = 0; v <= most; v++) {
    if ((v * m) >> shift != v / divisor) return false;
  }
  return true;
}
static_assert(DividesExactly(41944, 22, 100, 100 * 255), "a corrected share over 100");

// Four packed window counts at grid positions scale x .. scale (x + 3).
template <YInt32 scale>
inline __m128i PackedSums(const YUInt32* ends, const YUInt32* starts, YInt32 x) noexcept {
  ends += scale * x;
  starts += scale * x;
  auto sums = [&](YInt32 at) {
    return _mm_sub_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(ends + at)),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(starts + at)));
  };
  if constexpr (scale == 1) {
    return sums(0);
  } else {
    return _mm_castps_si128(
        _mm_shuffle_ps(_mm_castsi128_ps(sums(0)), _mm_castsi128_ps(sums(4)), _MM_SHUFFLE(2, 0, 2, 0)));
  }
}

// t 255 / s for four packed counts; s = 0 has t = 0 and divides by 1.
// The float quotients are exact: t 255 < 2^24 and s (quotient + 1) <= 65,535
// x 256 < 2^24.
inline __m128i Shares(__m128i counts) noexcept {
  const __m128i s = _mm_and_si128(counts, _mm_set1_epi32(0xFFFF)), t = _mm_srli_epi32(counts, 16);
  const __m128i divisor = _mm_or_si128(s, _mm_and_si128(_mm_cmpeq_epi32(s, _mm_setzero_si128()), _mm_set1_epi32(1)));
  const __m128i t255 = _mm_sub_epi32(_mm_slli_epi32(t, 8), t);
  return _mm_cvttps_epi32(_mm_div_ps(_mm_cvtepi32_ps(t255), _mm_cvtepi32_ps(divisor)));
}

template <YInt32 scale>
YInt32 GRow(YInt32 w, const YUInt32* ends, const YUInt32* starts, const YUInt8* o, YInt32 x, YUInt8* out) noexcept {
  const __m128i hundredth = _mm_set1_epi16(static_cast<YInt16>(41944));
  for (; x <= w - 8; x += 8) {
    const __m128i shares = _mm_packs_epi32(Shares(PackedSums<scale>(ends, starts, x)),
                                           Shares(PackedSums<scale>(ends, starts, x + 4)));
    const YUInt8* c = kYFExtractGCorrection;
    const __m128i correction = _mm_setr_epi16(c[o[x] & 0x3F], c[o[x + 1] & 0x3F], c[o[x + 2] & 0x3F],
                                              c[o[x + 3] & 0x3F], c[o[x + 4] & 0x3F], c[o[x + 5] & 0x3F],
                                              c[o[x + 6] & 0x3F], c[o[x + 7] & 0x3F]);
    const __m128i g = _mm_srli_epi16(_mm_mulhi_epu16(_mm_mullo_epi16(shares, correction), hundredth), 6);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(g, g));
  }
  return x;
}

}  // namespace

namespace {

YInt32 BinarizeRowOf(const YFExtractBinarizeRow<YUInt32>& r, YInt32 x) noexcept {
  if (r.n != 3) return BinarizeRow<1, false>(r, x);
  return r.second != nullptr ? BinarizeRow<3, true>(r, x) : BinarizeRow<3, false>(r, x);
}

}  // namespace

YInt32 YFExtractBinarizeRowSse2(const YFExtractBinarizeRow<YUInt32>& r, YInt32 x) noexcept {
  return BinarizeRowOf(r, x);
}

YInt32 YFExtractGImageRowSse2(const YFExtractGRow& row, YInt32 x) noexcept {
  return row.scale == 2 ? GRow<2>(row.w, row.ends, row.starts, row.o, x, row.out)
                        : GRow<1>(row.w, row.ends, row.starts, row.o, x, row.out);
}

#endif
