// The SSE2 row kernel of the bad-area mask's coherence flags (bad_area.cpp
// runs it where the chosen form is SSE2 or AVX2), sixteen a step while a
// whole step fits in w: a flag is the saturated c - t limited to 1, which is
// 1 exactly where c > t.  The mask's rows are written once over the lanes of
// window_sums_kernel.h.
#include "biometrics/extraction/window_sums_private.h"

#include "core/kit/simd.h"

#if Y_SIMD_SSE2
#include <emmintrin.h>

YInt32 YFExtractCoherenceFlagsRowSse2(YInt32 w, const YUInt8* coherence, YUInt8 t, YUInt8* f) noexcept {
  const __m128i one8 = _mm_set1_epi8(1), threshold = _mm_set1_epi8(static_cast<char>(t));
  YInt32 x = 0;
  for (; x <= w - 16; x += 16) {
    const __m128i above = _mm_subs_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(coherence + x)), threshold);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(f + x), _mm_min_epu8(above, one8));
  }
  return x;
}

#endif
