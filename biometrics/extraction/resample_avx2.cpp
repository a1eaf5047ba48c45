// The AVX2 form of the bilinear resampling's column pass: eight output
// pixels a step, each dh V(p1) + (256 - dh) V(p) rounded.  Where the
// step's source columns lie within 16 entries of its first (any enlargement,
// and reductions to about half), the sixteen entries are loaded at once and
// each lane's two picked out by a permutation of their 32-bit pairs and a
// shift; elsewhere they are gathered.  Built with -mavx2 and run only where the
// processor has AVX2; a leaf loop over pointers that keeps no 32-byte value
// on the stack.
#include "biometrics/extraction/preparation_private.h"

#include "core/kit/simd.h"

#if Y_SIMD_AVX2
#include <immintrin.h>

YInt32 YFExtractResampleColumnsAvx2(YInt32 outW, const YUInt16* V, const YInt32* p0, const YInt32* p1,
                                    const YInt32* dh, YUInt8* out) noexcept {
  if (outW < 8) return 0;
  const __m256i low = _mm256_set1_epi32(0xFFFF), k256 = _mm256_set1_epi32(256), half = _mm256_set1_epi32(32768);
  const int* words = reinterpret_cast<const int*>(V);
  const __m256i one = _mm256_set1_epi32(1);
  // The last step overlaps the one before it where outW is not a multiple
  // of 8 (its pixels are written twice, with the same values).
  for (YInt32 j = 0; j < outW; j += 8) {
    if (j + 8 > outW) j = outW - 8;
    const __m256i at0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p0 + j));
    const __m256i at1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p1 + j));
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dh + j));
    // p0 and p1 rise with j: the step reads V[p0[j]] .. V[p1[j + 7]].
    const YInt32 first = p0[j];
    __m256i v0, v1;
    if (p1[j + 7] - first < 16) {
      // Entry i of the sixteen: the low or high half of 32-bit pair i / 2.
      const __m256i entries = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(V + first));
      const __m256i i0 = _mm256_sub_epi32(at0, _mm256_set1_epi32(first));
      const __m256i i1 = _mm256_sub_epi32(at1, _mm256_set1_epi32(first));
      v0 = _mm256_and_si256(_mm256_srlv_epi32(_mm256_permutevar8x32_epi32(entries, _mm256_srli_epi32(i0, 1)),
                                              _mm256_slli_epi32(_mm256_and_si256(i0, one), 4)),
                            low);
      v1 = _mm256_and_si256(_mm256_srlv_epi32(_mm256_permutevar8x32_epi32(entries, _mm256_srli_epi32(i1, 1)),
                                              _mm256_slli_epi32(_mm256_and_si256(i1, one), 4)),
                            low);
    } else {
      // Two bytes a column: each gather reads V[p] and the entry after it.
      v0 = _mm256_and_si256(_mm256_i32gather_epi32(words, at0, 2), low);
      v1 = _mm256_and_si256(_mm256_i32gather_epi32(words, at1, 2), low);
    }
    const __m256i sum = _mm256_add_epi32(_mm256_mullo_epi32(d, v1), _mm256_mullo_epi32(_mm256_sub_epi32(k256, d), v0));
    const __m256i value = _mm256_srli_epi32(_mm256_add_epi32(sum, half), 16);
    const __m256i words16 = _mm256_packus_epi32(value, value);
    const __m256i bytes = _mm256_packus_epi16(words16, words16);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + j),
                     _mm_unpacklo_epi32(_mm256_castsi256_si128(bytes), _mm256_extracti128_si256(bytes, 1)));
  }
  return outW;
}

#endif
