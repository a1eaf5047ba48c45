// The SSE2 form of the orientation field's bending at a point, run by
// singular_points.cpp where the chosen form is SSE2 or AVX2: the sum over a clipped
// window of the folded differences (YFExtractFold) between each
// orientation and the centre's, sixteen pixels a step.
//
// Why it equals the scalar form: |a - c| of two bytes is the larger of the
// two saturated differences, and the fold (d, or 128 - d past 64) is YFExtractFold's;
// the folded value lies in -127 .. 64, a signed byte, which the bias 128
// makes unsigned for the sums of absolute differences against zero, summed
// exactly in 64-bit lanes; the bias is taken off once per pixel summed
// (128 stepped); the pixels the vector steps do not take get YFExtractFold's terms.
//
// Bounds: the last pixels of a row take a step whose lanes past them are
// cleared where its reads stay in the row (i + 16 <= w), else the scalar
// terms.
#include "biometrics/extraction/orientation_private.h"

#include "core/kit/simd.h"

#if Y_SIMD_SSE2
#include <emmintrin.h>

YInt32 YFExtractOrientationCurvatureSse2(YUInt8* const* orientation, YInt32 w, YInt32 centre,
                                         const YInt64 window[4]) noexcept {
  const YInt64 x0 = window[0], x1 = window[1], y0 = window[2], y1 = window[3];
  // Sixteen pixels a step.  |a - c| of two bytes is the larger of the two
  // saturated differences; the folded value (d, or 128 - d past 64) lies in
  // -127 .. 64, so it is a signed byte, which the bias 128 makes unsigned
  // for the sums of absolute differences against zero.  The last pixels of
  // a row take a step whose lanes past them are cleared where its reads
  // stay in the row, else the scalar form's terms.
  // Sixteen lanes kept, then sixteen cleared.
  static constexpr YUInt8 kKeep[32] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                       0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  const __m128i c = _mm_set1_epi8(static_cast<char>(centre));
  const __m128i zero = _mm_setzero_si128(), above64 = _mm_set1_epi8(65), full = _mm_set1_epi8(static_cast<char>(128));
  __m128i biased = zero;
  YInt64 stepped = 0, rest = 0;
  auto step = [&](const YUInt8* p, __m128i keep) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i d = _mm_or_si128(_mm_subs_epu8(a, c), _mm_subs_epu8(c, a));
    const __m128i far = _mm_cmpeq_epi8(_mm_max_epu8(d, above64), d);
    const __m128i folded = _mm_or_si128(_mm_and_si128(far, _mm_sub_epi8(full, d)), _mm_andnot_si128(far, d));
    biased = _mm_add_epi64(biased, _mm_sad_epu8(_mm_and_si128(keep, _mm_xor_si128(folded, full)), zero));
  };
  for (YInt64 j = y0; j <= y1; j++) {
    const YUInt8* row = orientation[j];
    YInt64 i = x0;
    for (; i + 16 <= x1 + 1; i += 16) {
      step(row + i, _mm_set1_epi8(-1));
      stepped += 16;
    }
    const YInt64 left = x1 + 1 - i;
    if (left > 0 && i + 16 <= w) {
      step(row + i, _mm_loadu_si128(reinterpret_cast<const __m128i*>(kKeep + 16 - left)));
      stepped += left;
      continue;
    }
    for (; i <= x1; i++) rest += YFExtractFold(row[i], centre);
  }
  alignas(16) YInt64 lanes[2];
  _mm_store_si128(reinterpret_cast<__m128i*>(lanes), biased);
  return static_cast<YInt32>(lanes[0] + lanes[1] - 128 * stepped + rest);
}

#endif
