// The AVX2 forms of the bilinear resampling's row kernels: the column pass,
// eight output pixels a step, each dh V(p1) + (256 - dh) V(p) rounded or
// kept whole as 16 bits; and the blend of two such rows.  Where the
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

namespace {

// The unrounded sums dh V(p1) + (256 - dh) V(p) of the eight columns from j,
// as 32-bit lanes.
inline __m256i ColumnSums(const YUInt16* V, const YInt32* p0, const YInt32* p1, const YInt32* dh,
                          YInt32 j) noexcept {
  const __m256i low = _mm256_set1_epi32(0xFFFF), k256 = _mm256_set1_epi32(256), one = _mm256_set1_epi32(1);
  const int* words = reinterpret_cast<const int*>(V);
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
  return _mm256_add_epi32(_mm256_mullo_epi32(d, v1), _mm256_mullo_epi32(_mm256_sub_epi32(k256, d), v0));
}

}  // namespace

YInt32 YFExtractResampleColumnsAvx2(YInt32 outW, const YUInt16* V, const YInt32* p0, const YInt32* p1,
                                    const YInt32* dh, YUInt8* out) noexcept {
  if (outW < 8) return 0;
  const __m256i half = _mm256_set1_epi32(32768);
  // The last step overlaps the one before it where outW is not a multiple
  // of 8 (its pixels are written twice, with the same values).
  for (YInt32 j = 0; j < outW; j += 8) {
    if (j + 8 > outW) j = outW - 8;
    const __m256i value = _mm256_srli_epi32(_mm256_add_epi32(ColumnSums(V, p0, p1, dh, j), half), 16);
    const __m256i words16 = _mm256_packus_epi32(value, value);
    const __m256i bytes = _mm256_packus_epi16(words16, words16);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + j),
                     _mm_unpacklo_epi32(_mm256_castsi256_si128(bytes), _mm256_extracti128_si256(bytes, 1)));
  }
  return outW;
}

YInt32 YFExtractResampleColumnSumsAvx2(YInt32 outW, const YUInt16* V, const YInt32* p0, const YInt32* p1,
                                       const YInt32* dh, YUInt16* sums) noexcept {
  if (outW < 8) return 0;
  for (YInt32 j = 0; j < outW; j += 8) {
    if (j + 8 > outW) j = outW - 8;
    // The sums are at most 256 x 255, so the unsigned saturation keeps them.
    const __m256i words16 = _mm256_packus_epi32(ColumnSums(V, p0, p1, dh, j), _mm256_setzero_si256());
    _mm_storeu_si128(reinterpret_cast<__m128i*>(sums + j),
                     _mm256_castsi256_si128(_mm256_permute4x64_epi64(words16, 0b1000)));
  }
  return outW;
}

// Sixteen pixels a step: the rows' values less 32768 (signed 16 bits) times
// the weight pair (256 - dv, dv) summed by one multiply-add, so the sum is
// 2^23 short of the exact one, which the rounding term adds back.
YInt32 YFExtractResampleBlendAvx2(YInt32 outW, const YUInt16* top, const YUInt16* bottom, YInt32 dv,
                                  YUInt8* out) noexcept {
  if (outW < 16) return 0;
  const __m256i bias = _mm256_set1_epi16(static_cast<YInt16>(-32768));
  const __m256i weights = _mm256_set1_epi32(static_cast<YInt32>((static_cast<YUInt32>(dv) << 16) | (256 - dv)));
  const __m256i round = _mm256_set1_epi32((1 << 23) + 32768);
  for (YInt32 j = 0; j < outW; j += 16) {
    if (j + 16 > outW) j = outW - 16;
    const __m256i t = _mm256_xor_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(top + j)), bias);
    const __m256i b = _mm256_xor_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(bottom + j)), bias);
    const __m256i lo =
        _mm256_srli_epi32(_mm256_add_epi32(_mm256_madd_epi16(_mm256_unpacklo_epi16(t, b), weights), round), 16);
    const __m256i hi =
        _mm256_srli_epi32(_mm256_add_epi32(_mm256_madd_epi16(_mm256_unpackhi_epi16(t, b), weights), round), 16);
    // Within each 128-bit half the packs undo the unpacks' interleaving.
    const __m256i words16 = _mm256_packs_epi32(lo, hi);
    const __m256i bytes = _mm256_permute4x64_epi64(_mm256_packus_epi16(words16, words16), 0b1000);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + j), _mm256_castsi256_si128(bytes));
  }
  return outW;
}

#endif
