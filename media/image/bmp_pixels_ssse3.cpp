// The SSSE3 form of the BMP rows' red-blue swap (BmpSwapRedBlue): blue,
// green, red to red, green, blue, five pixels per 16-byte load and one byte
// shuffle.  Only this function is compiled for SSSE3 (function target
// attribute) and it runs only where the processor has SSSE3.
//
// It gives the scalar form's bytes (BmpSwapRedBlueScalar in bmp_pixels.cpp):
// the shuffle moves bytes and changes none, and its order swaps bytes 0 and
// 2 of each of the five pixels and keeps their middle byte, which is what
// the scalar form does pixel by pixel.  The sixteenth byte is the next
// pixel's first, stored unchanged and written again with that pixel.
//
// Bounds: a step loads and stores 16 bytes at pixel x and runs only while
// x + 6 <= width, so the 16 bytes lie inside the 3 x width bytes of both
// rows; the last pixels go through the scalar form.  Only for dst apart from
// src (in place it would be correct, but each load would wait for the store
// before it): in place the scalar form does the whole row.
#include "media/image/image_private.h"

#include "core/kit/simd.h"

#if Y_SIMD_RUNTIME_DISPATCH
#include <tmmintrin.h>
#endif

namespace ymedia {

#if Y_SIMD_RUNTIME_DISPATCH

// The SSSE3 form: five pixels per 16-byte load; the sixteenth byte stored is
// the next pixel's first, unchanged, and is written again with that pixel.
// The last pixels go through the scalar form.  Meant for dst apart from src
// (in place it is correct but each load waits for the store before it).
__attribute__((target("ssse3"))) void BmpSwapRedBlueSsse3(YUInt8* dst, const YUInt8* src, YUInt64 width) noexcept {
  const __m128i order = _mm_setr_epi8(2, 1, 0, 5, 4, 3, 8, 7, 6, 11, 10, 9, 14, 13, 12, 15);
  YUInt64 x = 0;
  if (dst != src) {
    for (; x + 6 <= width; x += 5, src += 15, dst += 15) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_shuffle_epi8(v, order));
    }
  }
  BmpSwapRedBlueScalar(dst, src, width - x);
}

#else  // no SSSE3 form on this processor

void BmpSwapRedBlueSsse3(YUInt8* dst, const YUInt8* src, YUInt64 width) noexcept {
  BmpSwapRedBlueScalar(dst, src, width);
}

#endif

}  // namespace ymedia
