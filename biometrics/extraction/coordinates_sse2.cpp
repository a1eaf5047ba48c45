// The SSE2 form of the bad-area painting, run by coordinates.cpp where
// the chosen form is SSE2 or AVX2 (chosen once a call): the pixels of a row whose
// orientation is flagged (0x80) made white, sixteen a step.
//
// Why it equals the scalar form: a flagged orientation byte is negative as a
// signed byte, so the signed compare with zero gives all ones exactly there,
// and a pixel ORed with all ones is 255, ORed with zero unchanged: the
// scalar rule, byte for byte.
//
// Bounds: sixteen pixels a step while a whole step fits in W; returns where
// the scalar loop goes on.
#include "biometrics/extraction/preparation_private.h"

#include "core/kit/simd.h"

#if Y_SIMD_SSE2
#include <emmintrin.h>

YInt32 YFExtractPaintMaskRowSse2(YInt32 W, YUInt8* row, const YUInt8* orientation) noexcept {
  YInt32 x = 0;
  for (; x + 16 <= W; x += 16) {
    __m128i* p = reinterpret_cast<__m128i*>(row + x);
    const __m128i o = _mm_loadu_si128(reinterpret_cast<const __m128i*>(orientation + x));
    _mm_storeu_si128(p, _mm_or_si128(_mm_loadu_si128(p), _mm_cmplt_epi8(o, _mm_setzero_si128())));
  }
  return x;
}

#endif
