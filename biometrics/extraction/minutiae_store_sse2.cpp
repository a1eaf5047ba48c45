// The SSE2 forms of the minutia attributes' window sums (minutiae_store.cpp
// holds the scalar ones): the sums of minutiae_store_kernel.h (why they
// equal the scalar forms and their bounds are there) sixteen pixels a step;
// a choice between two vectors by and, and-not and or, the lanes' total
// from memory.
#include "biometrics/extraction/skeleton_private.h"

#include "core/kit/simd.h"

#if Y_SIMD_SSE2

#include <emmintrin.h>

#include "biometrics/extraction/minutiae_store_kernel.h"

namespace {

// Sixteen byte lanes.
struct Bytes16 {
  using Vector = __m128i;
  static constexpr YInt32 kBytes = 16;
  Y_MINUTIA_SUM_OPS(_mm, si128)
  // a where the mask's lanes are set, else b.
  static Vector Select(Vector mask, Vector a, Vector b) noexcept {
    return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
  }
  static YInt64 Total(Vector sums) noexcept {
    alignas(16) YInt64 lanes[2];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), sums);
    return lanes[0] + lanes[1];
  }
};

}  // namespace

YInt64 YFExtractQualitySumSse2(YUInt8* const* image, YInt32 w, const YFExtractBox& box) noexcept {
  return QualitySumOf<Bytes16>(image, w, box);
}

YInt64 YFExtractCurvatureSumSse2(YUInt8* const* orientation, YInt32 w, const YFExtractBox& box,
                                 YInt32 centre) noexcept {
  return CurvatureSumOf<Bytes16>(orientation, w, box, centre);
}

#endif
