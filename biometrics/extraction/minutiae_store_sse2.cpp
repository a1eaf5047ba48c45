// The SSE2 forms of the minutia attributes' window sums (minutiae_store.cpp
// holds the scalar ones): the sum of a box of coherence bytes for the
// quality, and the sum of the folded differences of a box's 7-bit
// orientations from the centre's for the curvature, sixteen pixels a step.
//
// Why they equal the scalar forms: the sums of absolute differences against
// zero add sixteen bytes exactly into two 64-bit lanes; a folded difference
// of two 7-bit orientations is |a - c| (saturating subtractions both ways,
// or-ed) when at most 64, else 128 - |a - c|, both in 0 .. 64 and so exact
// in a byte; the lanes of the last step of a row past the box are cleared
// (they add 0).  Integer sums throughout, so the order of the additions does
// not matter.
//
// Bounds: a step reads sixteen bytes at i with i + 16 <= x1 + 1, or, for
// the last pixels of a row, where i + 16 <= w (its lanes past x1 cleared);
// otherwise those pixels are summed one at a time.  The box lies in the
// image.
#include "biometrics/extraction/skeleton_private.h"

#include "core/kit/simd.h"

#if Y_SIMD_SSE2

#include <emmintrin.h>

namespace {

// Sixteen byte lanes kept, then sixteen cleared: from kKeep + 16 - n, the
// first n lanes of a step kept.
constexpr YUInt8 kKeep[32] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                              0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

inline YInt64 LaneTotal(__m128i sums) noexcept {
  alignas(16) YInt64 lanes[2];
  _mm_store_si128(reinterpret_cast<__m128i*>(lanes), sums);
  return lanes[0] + lanes[1];
}

}  // namespace

YInt64 YFExtractQualitySumSse2(YUInt8* const* image, YInt32 w, const YFExtractBox& box) noexcept {
  const __m128i zero = _mm_setzero_si128();
  __m128i sums = zero;
  YInt64 s = 0;
  for (YInt32 j = box.y0; j <= box.y1; j++) {
    const YUInt8* row = image[j];
    YInt32 i = box.x0;
    for (; i + 16 <= box.x1 + 1; i += 16) {
      sums = _mm_add_epi64(sums, _mm_sad_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i)), zero));
    }
    const YInt32 left = box.x1 + 1 - i;
    if (left > 0 && i + 16 <= w) {
      const __m128i keep = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kKeep + 16 - left));
      const __m128i v = _mm_and_si128(keep, _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i)));
      sums = _mm_add_epi64(sums, _mm_sad_epu8(v, zero));
    } else {
      for (; i <= box.x1; i++) s += row[i];
    }
  }
  return s + LaneTotal(sums);
}

YInt64 YFExtractCurvatureSumSse2(YUInt8* const* orientation, YInt32 w, const YFExtractBox& box,
                                 YInt32 centre) noexcept {
  const __m128i c = _mm_set1_epi8(static_cast<char>(centre)), low7 = _mm_set1_epi8(0x7F);
  const __m128i zero = _mm_setzero_si128(), above64 = _mm_set1_epi8(65), full = _mm_set1_epi8(static_cast<char>(128));
  __m128i sums = zero;
  YInt64 sum = 0;
  auto step = [&](const YUInt8* p, __m128i keep) {
    const __m128i a = _mm_and_si128(low7, _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
    const __m128i d = _mm_or_si128(_mm_subs_epu8(a, c), _mm_subs_epu8(c, a));
    const __m128i far = _mm_cmpeq_epi8(_mm_max_epu8(d, above64), d);
    const __m128i folded = _mm_or_si128(_mm_and_si128(far, _mm_sub_epi8(full, d)), _mm_andnot_si128(far, d));
    sums = _mm_add_epi64(sums, _mm_sad_epu8(_mm_and_si128(keep, folded), zero));
  };
  for (YInt32 j = box.y0; j <= box.y1; j++) {
    const YUInt8* row = orientation[j];
    YInt32 i = box.x0;
    for (; i + 16 <= box.x1 + 1; i += 16) step(row + i, _mm_set1_epi8(-1));
    const YInt32 left = box.x1 + 1 - i;
    if (left > 0 && i + 16 <= w) {
      step(row + i, _mm_loadu_si128(reinterpret_cast<const __m128i*>(kKeep + 16 - left)));
      continue;
    }
    for (; i <= box.x1; i++) {
      YInt32 d = (row[i] & 0x7F) - centre;
      d = d < 0 ? -d : d;
      sum += d <= 64 ? d : 128 - d;
    }
  }
  return sum + LaneTotal(sums);
}

#endif
