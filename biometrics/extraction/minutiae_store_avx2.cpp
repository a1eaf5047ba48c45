// The AVX2 forms of the minutia attributes' window sums (minutiae_store.cpp
// holds the scalar ones, minutiae_store_sse2.cpp the SSE2 ones): the sum of
// a box of coherence bytes for the quality, and the sum of the folded
// differences of a box's 7-bit orientations from the centre's for the
// curvature, 32 pixels a step.
//
// Why they equal the scalar forms: as the SSE2 forms, in lanes twice as
// wide: the sums of absolute differences against zero add 32 bytes exactly
// into four 64-bit lanes; a folded difference of two 7-bit orientations is
// |a - c| (saturating subtractions both ways, or-ed) when at most 64, else
// 128 - |a - c|, both in 0 .. 64 and so exact in a byte; the lanes of the
// last step of a row past the box are cleared (they add 0).  Integer sums
// throughout, so the order of the additions does not matter.
//
// Bounds: a step reads 32 bytes at i with i + 32 <= x1 + 1, or, for the last
// pixels of a row, where i + 32 <= w (its lanes past x1 cleared); otherwise
// those pixels are summed one at a time.  The box lies in the image.  Built
// with -mavx2 (only this file) and run where the chosen form is AVX2; where
// AVX2 is not compiled in the file holds nothing and the chooser never picks
// the form.
#include "biometrics/extraction/skeleton_private.h"

#include "core/kit/simd.h"

#if Y_SIMD_AVX2

#include <immintrin.h>

namespace {

#define Y_AVX2_INLINE [[gnu::always_inline]] inline

// 32 byte lanes kept, then 32 cleared: from kKeep + 32 - n, the first n
// lanes of a step kept.
constexpr YUInt8 kKeep[64] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                              0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                              0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

Y_AVX2_INLINE __m256i Load(const YUInt8* p) noexcept {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

Y_AVX2_INLINE YInt64 LaneTotal(__m256i sums) noexcept {
  const __m128i half = _mm_add_epi64(_mm256_castsi256_si128(sums), _mm256_extracti128_si256(sums, 1));
  return _mm_cvtsi128_si64(half) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(half, half));
}

}  // namespace

YInt64 YFExtractQualitySumAvx2(YUInt8* const* image, YInt32 w, const YFExtractBox& box) noexcept {
  const __m256i zero = _mm256_setzero_si256();
  __m256i sums = zero;
  YInt64 s = 0;
  for (YInt32 j = box.y0; j <= box.y1; j++) {
    const YUInt8* row = image[j];
    YInt32 i = box.x0;
    for (; i + 32 <= box.x1 + 1; i += 32) sums = _mm256_add_epi64(sums, _mm256_sad_epu8(Load(row + i), zero));
    const YInt32 left = box.x1 + 1 - i;
    if (left > 0 && i + 32 <= w) {
      const __m256i v = _mm256_and_si256(Load(kKeep + 32 - left), Load(row + i));
      sums = _mm256_add_epi64(sums, _mm256_sad_epu8(v, zero));
    } else {
      for (; i <= box.x1; i++) s += row[i];
    }
  }
  const YInt64 total = s + LaneTotal(sums);
  _mm256_zeroupper();
  return total;
}

YInt64 YFExtractCurvatureSumAvx2(YUInt8* const* orientation, YInt32 w, const YFExtractBox& box,
                                 YInt32 centre) noexcept {
  const __m256i c = _mm256_set1_epi8(static_cast<char>(centre)), low7 = _mm256_set1_epi8(0x7F);
  const __m256i zero = _mm256_setzero_si256(), above64 = _mm256_set1_epi8(65);
  const __m256i full = _mm256_set1_epi8(static_cast<char>(128));
  __m256i sums = zero;
  YInt64 sum = 0;
  auto step = [&](const YUInt8* p, __m256i keep) {
    const __m256i a = _mm256_and_si256(low7, Load(p));
    const __m256i d = _mm256_or_si256(_mm256_subs_epu8(a, c), _mm256_subs_epu8(c, a));
    const __m256i far = _mm256_cmpeq_epi8(_mm256_max_epu8(d, above64), d);
    const __m256i folded = _mm256_blendv_epi8(d, _mm256_sub_epi8(full, d), far);
    sums = _mm256_add_epi64(sums, _mm256_sad_epu8(_mm256_and_si256(keep, folded), zero));
  };
  for (YInt32 j = box.y0; j <= box.y1; j++) {
    const YUInt8* row = orientation[j];
    YInt32 i = box.x0;
    for (; i + 32 <= box.x1 + 1; i += 32) step(row + i, _mm256_set1_epi8(-1));
    const YInt32 left = box.x1 + 1 - i;
    if (left > 0 && i + 32 <= w) {
      step(row + i, Load(kKeep + 32 - left));
      continue;
    }
    for (; i <= box.x1; i++) {
      YInt32 d = (row[i] & 0x7F) - centre;
      d = d < 0 ? -d : d;
      sum += d <= 64 ? d : 128 - d;
    }
  }
  const YInt64 total = sum + LaneTotal(sums);
  _mm256_zeroupper();
  return total;
}

#endif
