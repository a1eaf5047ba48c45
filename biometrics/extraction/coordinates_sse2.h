// The SSE2 form of the bad-area painting (coordinates.cpp, which alone
// includes this file): the pixels of a row whose orientation is flagged
// (0x80) made white, sixteen a step.
//
// Why it equals the scalar form: a flagged orientation byte is negative as a
// signed byte, so the signed compare with zero gives all ones exactly there,
// and a pixel ORed with all ones is 255, ORed with zero unchanged: the
// scalar rule, byte for byte.
//
// Bounds: sixteen pixels a step while a whole step fits in W; returns where
// the scalar loop goes on.
#pragma once

#if Y_SIMD_SSE2
#include <emmintrin.h>

namespace {

// Row y of the W-pixel image.
YInt32 PaintMaskRowSse2(YInt32 W, YUInt8** image, YUInt8* const* orientation, YInt32 y) noexcept {
  YInt32 x = 0;
  for (; x + 16 <= W; x += 16) {
    __m128i* p = reinterpret_cast<__m128i*>(image[y] + x);
    const __m128i o = _mm_loadu_si128(reinterpret_cast<const __m128i*>(orientation[y] + x));
    _mm_storeu_si128(p, _mm_or_si128(_mm_loadu_si128(p), _mm_cmplt_epi8(o, _mm_setzero_si128())));
  }
  return x;
}

}  // namespace

#endif
