// The SSE2 forms of the voice statistics' two sums: the naive sum (the
// summed |A_g x (v_g[k] x v_g[k + i]) - P_p| over the off-diagonal elements
// of both components' A matrices) and the trace of the product of two
// triangle matrices, four elements at a time.
//
// They give the scalar forms' bits (voice_stats.cpp): the scalar forms sum
// the elements in four runs of equal length, run r into lane r, each in
// single precision in element order, then add the lanes as (0 + 1) + (2 + 3)
// and the elements past the four runs one by one.  Here lane r of the vector
// takes element r x run + t at step t, through the same operations in the
// same order (the weight v1 x v2 first, then A x weight - P; the absolute
// value is the sign bit cleared, as fabs does), each an IEEE single-precision
// operation rounded to nearest as the scalar one is (SSE2 arithmetic has no
// wider intermediate, and the build contracts nothing into fused
// multiply-adds), and the lanes and the tail are added by the same helpers.
//
// Bounds: the caller has checked that the values hold both components
// (CheckStatistics); the elements read are those the scalar forms read,
// gallery values through memcpy at any alignment, the probe's prepared
// values from its aligned copy; the lanes go through one aligned 16-byte
// store on the stack.
#include "biometrics/matching/voice_stats_values.h"

#include "core/kit/simd.h"

#if Y_SIMD_SSE2
#include <emmintrin.h>
#endif

#if Y_SIMD_SSE2

YSingle YSMatchNaiveSumSse(const YSingle* pProbe, const void* pGallery, YInt32 dimension) noexcept {
  YSizeType count = 2 * (TriangleOf(dimension) - static_cast<YSizeType>(dimension));
  YSizeType run = count / 4;
  alignas(16) YSingle lanes[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  if (run > 0) {
    OffDiagonal e[4] = {OffDiagonal(dimension, 0), OffDiagonal(dimension, run), OffDiagonal(dimension, 2 * run),
                        OffDiagonal(dimension, 3 * run)};
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
    __m128 sum = _mm_setzero_ps();
    for (YSizeType t = 0; t < run; ++t) {
      __m128 a = _mm_set_ps(At(pGallery, e[3].element), At(pGallery, e[2].element), At(pGallery, e[1].element),
                            At(pGallery, e[0].element));
      __m128 v1 = _mm_set_ps(At(pGallery, e[3].mean), At(pGallery, e[2].mean), At(pGallery, e[1].mean),
                             At(pGallery, e[0].mean));
      __m128 v2 = _mm_set_ps(At(pGallery, e[3].mean + static_cast<YSizeType>(e[3].i)),
                             At(pGallery, e[2].mean + static_cast<YSizeType>(e[2].i)),
                             At(pGallery, e[1].mean + static_cast<YSizeType>(e[1].i)),
                             At(pGallery, e[0].mean + static_cast<YSizeType>(e[0].i)));
      __m128 p = _mm_set_ps(pProbe[e[3].element], pProbe[e[2].element], pProbe[e[1].element], pProbe[e[0].element]);
      __m128 term = _mm_and_ps(_mm_sub_ps(_mm_mul_ps(a, _mm_mul_ps(v1, v2)), p), magnitude);
      sum = _mm_add_ps(sum, term);
      for (OffDiagonal& lane : e) lane.Advance();
    }
    _mm_store_ps(lanes, sum);
  }
  return NaiveTail(pProbe, pGallery, dimension, 4 * run, count, Lanes(lanes));
}

YSingle YSMatchTraceSse(const void* pX, const void* pY, YInt32 dimension) noexcept {
  YSizeType d = static_cast<YSizeType>(dimension);
  YSizeType run = (TriangleOf(dimension) - d) / 4;
  __m128 sum = _mm_setzero_ps();
  for (YSizeType t = 0; t < run; ++t) {
    YSizeType e = d + t;
    __m128 x = _mm_set_ps(At(pX, e + 3 * run), At(pX, e + 2 * run), At(pX, e + run), At(pX, e));
    __m128 y = _mm_set_ps(At(pY, e + 3 * run), At(pY, e + 2 * run), At(pY, e + run), At(pY, e));
    sum = _mm_add_ps(sum, _mm_mul_ps(x, y));
  }
  alignas(16) YSingle lanes[4];
  _mm_store_ps(lanes, sum);
  return Diagonal(pX, pY, dimension) + 2.0f * Lanes(lanes);
}

#else

YSingle YSMatchNaiveSumSse(const YSingle* pProbe, const void* pGallery, YInt32 dimension) noexcept {
  return YSMatchNaiveSum(pProbe, pGallery, dimension);
}
YSingle YSMatchTraceSse(const void* pX, const void* pY, YInt32 dimension) noexcept {
  return YSMatchTrace(pX, pY, dimension);
}

#endif
