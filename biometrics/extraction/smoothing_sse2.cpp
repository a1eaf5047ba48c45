// The SSE2 row kernel of the contrast normalisation's differences, run by
// smoothing.cpp where the chosen form is SSE2 or AVX2: |a - b| of two rows,
// the two saturated byte differences ORed (one of them 0), sixteen bytes a
// step, the row's last sixteen in a step over its end.  The filters' other
// vector rows (window means, normalisation, 3x3 means, light smoothing) are
// written once over the lanes of window_sums_kernel.h.
#include "biometrics/extraction/window_sums_private.h"

#include "core/kit/simd.h"

#if Y_SIMD_SSE2
#include <emmintrin.h>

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
  for (; x <= w - 32; x += 32) {
    step(x);
    step(x + 16);
  }
  if (x < w) step(x + 16 <= w ? x : w - 16);
  if (x + 16 < w) step(w - 16);
  return w;
}

#endif
