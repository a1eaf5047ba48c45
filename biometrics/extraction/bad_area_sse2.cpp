// The SSE2 row kernels of the bad-area mask (bad_area.cpp runs them where
// the chosen form is SSE2 or AVX2): a row's coherence flags sixteen a step,
// and a row of the mask with no singular point within reach eight pixels a
// step, the good pixels' coherences and their number added up by sums of
// absolute differences, the others flagged.
//
// Why they equal the scalar rows: a flag is the saturated c - t limited to
// 1, which is 1 exactly where c > t; the window counts are below 2^31 (the
// stage takes the vector windows only then), so comparing them with half
// limited to 2^31 - 1 in signed 32-bit lanes is comparing with half; byte
// sums in 64-bit lanes are exact, and integer sums do not depend on their
// order.
//
// Bounds: each while a whole step fits in w, from x; every load and store
// lies in the row's images and window sums.
#include "biometrics/extraction/window_sums_private.h"

#include "core/kit/simd.h"

#if Y_SIMD_SSE2
#include <emmintrin.h>

YInt32 YFExtractCoherenceFlagsRowSse2(YInt32 w, const YUInt8* coherence, YUInt8 t, YUInt8* f) noexcept {
  const __m128i one8 = _mm_set1_epi8(1), threshold = _mm_set1_epi8(static_cast<char>(t));
  YInt32 x = 0;
  for (; x + 16 <= w; x += 16) {
    const __m128i above = _mm_subs_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(coherence + x)), threshold);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(f + x), _mm_min_epu8(above, one8));
  }
  return x;
}

YInt32 YFExtractBadAreaRowSse2(const YFExtractBadAreaRow& row, YInt32 x, YInt64* pSum, YInt64* pGood) noexcept {
  const __m128i zero = _mm_setzero_si128(), one8 = _mm_set1_epi8(1), halfLanes = _mm_set1_epi32(row.half);
  const __m128i flag = _mm_set1_epi8(static_cast<char>(0x80));
  __m128i sums = zero, counts = zero;
  for (; x + 8 <= row.w; x += 8) {
    const __m128i* ends = reinterpret_cast<const __m128i*>(row.ends + x);
    const __m128i* starts = reinterpret_cast<const __m128i*>(row.starts + x);
    const __m128i s0 = _mm_sub_epi32(_mm_loadu_si128(ends), _mm_loadu_si128(starts));
    const __m128i s1 = _mm_sub_epi32(_mm_loadu_si128(ends + 1), _mm_loadu_si128(starts + 1));
    const __m128i m16 = _mm_packs_epi32(_mm_cmpgt_epi32(s0, halfLanes), _mm_cmpgt_epi32(s1, halfLanes));
    const __m128i m8 = _mm_packs_epi16(m16, zero);
    const __m128i values = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row.coherence + x));
    sums = _mm_add_epi64(sums, _mm_sad_epu8(_mm_and_si128(m8, values), zero));
    counts = _mm_add_epi64(counts, _mm_sad_epu8(_mm_and_si128(m8, one8), zero));
    YUInt8* o = row.orientation + x;
    _mm_storel_epi64(reinterpret_cast<__m128i*>(o), _mm_or_si128(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(o)),
                                                                  _mm_andnot_si128(m8, flag)));
  }
  // The low 64-bit lane holds every step's sums (the high half of m8 is 0).
  *pSum += _mm_cvtsi128_si32(sums);
  *pGood += _mm_cvtsi128_si32(counts);
  return x;
}

#endif
