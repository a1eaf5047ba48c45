// The AVX2 forms of the minutia attributes' window sums (minutiae_store.cpp
// holds the scalar ones, minutiae_store_sse2.cpp the SSE2 ones): the sums of
// minutiae_store_kernel.h (why they equal the scalar forms and their bounds
// are there) 32 pixels a step; a choice between two vectors by one blend.
// Built with -mavx2 (only this file) and run where the chosen form is AVX2;
// where AVX2 is not compiled in the file holds nothing and the chooser never
// picks the form.
#include "biometrics/extraction/skeleton_private.h"

#include "core/kit/simd.h"

#if Y_SIMD_AVX2

#include <immintrin.h>

#include "biometrics/extraction/minutiae_store_kernel.h"

namespace {

#define Y_AVX2_INLINE [[gnu::always_inline]] inline

// 32 byte lanes.
struct Bytes32 {
  using Vector = __m256i;
  static constexpr YInt32 kBytes = 32;
  Y_MINUTIA_SUM_OPS(_mm256, si256)
  // a where the mask's lanes are set, else b.
  Y_AVX2_INLINE static Vector Select(Vector mask, Vector a, Vector b) noexcept {
    return _mm256_blendv_epi8(b, a, mask);
  }
  Y_AVX2_INLINE static YInt64 Total(Vector sums) noexcept {
    const __m128i half = _mm_add_epi64(_mm256_castsi256_si128(sums), _mm256_extracti128_si256(sums, 1));
    return _mm_cvtsi128_si64(half) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(half, half));
  }
};

}  // namespace

YInt64 YFExtractQualitySumAvx2(YUInt8* const* image, YInt32 w, const YFExtractBox& box) noexcept {
  const YInt64 total = QualitySumOf<Bytes32>(image, w, box);
  _mm256_zeroupper();
  return total;
}

YInt64 YFExtractCurvatureSumAvx2(YUInt8* const* orientation, YInt32 w, const YFExtractBox& box,
                                 YInt32 centre) noexcept {
  const YInt64 total = CurvatureSumOf<Bytes32>(orientation, w, box, centre);
  _mm256_zeroupper();
  return total;
}

#endif
