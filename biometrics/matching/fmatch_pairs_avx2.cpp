// The AVX2 form of the candidate-pair scan of one gallery row: eight cells a
// step, the column bests raised by compare and blend, the row's best kept per
// lane (the first of equal cells, as each lane sees its positions in order)
// and the sum in 64-bit lanes.  A run that starts below the end of the one
// before closes the lanes first, so that the first of equal cells is the
// first visited whatever the order of the runs.  Built with -mavx2 (only
// this file); its callers ask the processor, in code built without AVX2.
#include "biometrics/matching/matching_internal.h"

#include "core/kit/simd.h"

#if Y_SIMD_AVX2
#include <immintrin.h>
#endif

#if Y_SIMD_AVX2

namespace {

// The largest of eight lanes, broadcast.
inline __m256i MaxLanes(__m256i v) {
  v = _mm256_max_epi32(v, _mm256_permute2x128_si256(v, v, 0x01));
  v = _mm256_max_epi32(v, _mm256_shuffle_epi32(v, 0x4E));
  return _mm256_max_epi32(v, _mm256_shuffle_epi32(v, 0xB1));
}

// The smallest of eight lanes, broadcast.
inline __m256i MinLanes(__m256i v) {
  v = _mm256_min_epi32(v, _mm256_permute2x128_si256(v, v, 0x01));
  v = _mm256_min_epi32(v, _mm256_shuffle_epi32(v, 0x4E));
  return _mm256_min_epi32(v, _mm256_shuffle_epi32(v, 0xB1));
}

}  // namespace

bool YFMatchScanCandidateRowAvx2Kernel(const YInt32* arRow, const YInt32* arRuns, YInt32 runCount, YInt32 g,
                                       YInt32* arBestScore, YInt32* arBestGallery, YInt64* pSum,
                                       YInt32* pBest) noexcept {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  const __m256i eight = _mm256_set1_epi32(8);
  const __m256i gallery = _mm256_set1_epi32(g);
  const __m256i none = _mm256_set1_epi32(INT32_MAX);
  __m256i rowMax = zero, rowPos = _mm256_set1_epi32(-1), sum = zero;
  YInt32 best = -1, w = 0, lastEnd = 0;
  // Folds the lanes' row best into best and w, which hold the runs before.
  auto close = [&]() {
    YInt32 m = _mm256_cvtsi256_si32(MaxLanes(rowMax));
    if (m > w) {
      __m256i at = _mm256_blendv_epi8(none, rowPos, _mm256_cmpeq_epi32(rowMax, _mm256_set1_epi32(m)));
      best = _mm256_cvtsi256_si32(MinLanes(at));
      w = m;
    }
    rowMax = zero;
  };
  for (YInt32 r = 0; r < runCount; ++r) {
    const YInt32 first = arRuns[2 * r], end = arRuns[2 * r + 1];
    if (first >= end) continue;
    if (first < lastEnd) close();
    lastEnd = end;
    __m256i positions = _mm256_add_epi32(_mm256_set1_epi32(first), lanes);
    YInt32 p = first;
    for (; p + 8 <= end; p += 8) {
      // Cells of 0 or less count as 0, which changes nothing.
      const __m256i s = _mm256_max_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(arRow + p)), zero);
      const __m256i above = _mm256_cmpgt_epi32(s, rowMax);
      rowMax = _mm256_max_epi32(rowMax, s);
      rowPos = _mm256_blendv_epi8(rowPos, positions, above);
      __m256i* pScore = reinterpret_cast<__m256i*>(arBestScore + p);
      __m256i* pGallery = reinterpret_cast<__m256i*>(arBestGallery + p);
      const __m256i score = _mm256_loadu_si256(pScore);
      const __m256i raised = _mm256_cmpgt_epi32(s, score);
      _mm256_storeu_si256(pScore, _mm256_max_epi32(s, score));
      _mm256_storeu_si256(pGallery, _mm256_blendv_epi8(_mm256_loadu_si256(pGallery), gallery, raised));
      sum = _mm256_add_epi64(sum, _mm256_cvtepu32_epi64(_mm256_castsi256_si128(s)));
      sum = _mm256_add_epi64(sum, _mm256_cvtepu32_epi64(_mm256_extracti128_si256(s, 1)));
      positions = _mm256_add_epi32(positions, eight);
    }
    if (p < end) {
      // The last cells of the run through masked loads and stores, which
      // touch nothing past the run.
      const __m256i in = _mm256_cmpgt_epi32(_mm256_set1_epi32(end - p), lanes);
      const __m256i s = _mm256_max_epi32(_mm256_maskload_epi32(arRow + p, in), zero);
      const __m256i above = _mm256_cmpgt_epi32(s, rowMax);
      rowMax = _mm256_max_epi32(rowMax, s);
      rowPos = _mm256_blendv_epi8(rowPos, positions, above);
      const __m256i score = _mm256_maskload_epi32(arBestScore + p, in);
      const __m256i raised = _mm256_cmpgt_epi32(s, score);
      _mm256_maskstore_epi32(arBestScore + p, in, _mm256_max_epi32(s, score));
      _mm256_maskstore_epi32(arBestGallery + p, raised, gallery);
      sum = _mm256_add_epi64(sum, _mm256_cvtepu32_epi64(_mm256_castsi256_si128(s)));
      sum = _mm256_add_epi64(sum, _mm256_cvtepu32_epi64(_mm256_extracti128_si256(s, 1)));
    }
  }
  close();
  const __m128i half = _mm_add_epi64(_mm256_castsi256_si128(sum), _mm256_extracti128_si256(sum, 1));
  *pSum += _mm_cvtsi128_si64(_mm_add_epi64(half, _mm_unpackhi_epi64(half, half)));
  *pBest = best;
  _mm256_zeroupper();
  return true;
}

#else

bool YFMatchScanCandidateRowAvx2Kernel(const YInt32*, const YInt32*, YInt32, YInt32, YInt32*, YInt32*, YInt64*,
                                       YInt32*) noexcept {
  return false;
}

#endif
