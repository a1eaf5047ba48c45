// The AVX2 form of the neighbour packing of a set loaded with packed
// neighbours: eight slots of a minutia a step, each used slot's neighbour
// fetched by index, its distance looked up in the distance table and its
// relative angle taken, as YFNeighborPackWords does slot by slot.  Built
// with -mavx2 (only this file); chosen by YFNeighborPackWordsAvx2, which
// asks the processor in code built without AVX2.  The loop calls nothing
// while vectors are live; a constant the compiler keeps on the stack is moved
// with unaligned moves in the Windows build (cmake/simd.cmake).
#include "biometrics/records/records_internal.h"

#include "core/kit/simd.h"

#if Y_SIMD_AVX2
#include <immintrin.h>

bool YFNeighborPackWordsAvx2Kernel(const YFMinutia* arMinutiae, YInt32 n, YFNeighborEntry* arEntries,
                                   YInt32 count) noexcept {
  static_assert(sizeof(YFMinutiaNeighbor) == 8 && sizeof(YFMinutia) == 12 && kYFMaxNeighborCount % 8 == 0,
                "slots of two words, minutiae of three");
  const __m256i ones = _mm256_set1_epi32(-1);
  const __m256i evens = _mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6);
  const __m256i spreadLow = _mm256_setr_epi32(0, 0, 1, 1, 2, 2, 3, 3);
  const __m256i spreadHigh = _mm256_setr_epi32(4, 4, 5, 5, 6, 6, 7, 7);
  const __m256i low16 = _mm256_set1_epi32(0xFFFF), low8 = _mm256_set1_epi32(0xFF);
  const __m256i reach = _mm256_set1_epi32(255);
  const __m256i limit = _mm256_set1_epi32(n);
  // A minutia's first word is X | Y << 16, the first byte of its third its
  // angle; a distance entry is read as the low half of a 32-bit word (the
  // largest index read, 254 * 256 + 254, leaves the word inside the table).
  const int* pointWords = reinterpret_cast<const int*>(arMinutiae);
  // A set without minutiae has no array: no address is formed from it (its
  // gathers are all masked off, n being 0).
  const int* angleWords =
      arMinutiae == nullptr ? nullptr : reinterpret_cast<const int*>(reinterpret_cast<const char*>(arMinutiae) + 8);
  const int* tableWords = reinterpret_cast<const int*>(YFNeighborDistanceTable());
  for (YInt32 i = 0; i < count; ++i) {
    // An entry beyond the set keeps no neighbour.
    const __m256i own = i < n ? _mm256_setzero_si256() : ones;
    const YFMinutia self = i < n ? arMinutiae[i] : YFMinutia{};
    const __m256i x = _mm256_set1_epi32(self.X), y = _mm256_set1_epi32(self.Y);
    const __m256i angle = _mm256_set1_epi32(self.Angle);
    for (YInt32 s = 0; s < kYFMaxNeighborCount; s += 8) {
      __m256i* pFirst = reinterpret_cast<__m256i*>(&arEntries[i].slots[s]);
      __m256i* pSecond = reinterpret_cast<__m256i*>(&arEntries[i].slots[s + 4]);
      const __m256i first = _mm256_loadu_si256(pFirst), second = _mm256_loadu_si256(pSecond);
      const __m256i words = _mm256_blend_epi32(_mm256_permutevar8x32_epi32(first, evens),
                                               _mm256_permutevar8x32_epi32(second, evens), 0xF0);
      const __m256i empty = _mm256_cmpeq_epi32(words, ones);
      // Empty slots stay as they are: eight of them leave nothing to do.
      if (_mm256_movemask_epi8(empty) == -1) continue;
      const __m256i index = _mm256_and_si256(words, low16);
      const __m256i named = _mm256_andnot_si256(_mm256_or_si256(empty, own), _mm256_cmpgt_epi32(limit, index));
      const __m256i three = _mm256_add_epi32(index, _mm256_add_epi32(index, index));
      const __m256i points = _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), pointWords, three, named, 4);
      const __m256i dx = _mm256_abs_epi32(_mm256_sub_epi32(_mm256_and_si256(points, low16), x));
      const __m256i dy = _mm256_abs_epi32(_mm256_sub_epi32(_mm256_srli_epi32(points, 16), y));
      const __m256i near = _mm256_and_si256(named, _mm256_and_si256(_mm256_cmpgt_epi32(reach, dx),
                                                                    _mm256_cmpgt_epi32(reach, dy)));
      const __m256i cell = _mm256_and_si256(_mm256_or_si256(_mm256_slli_epi32(dy, 8), dx), near);
      const __m256i entries = _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), tableWords, cell, near, 2);
      const __m256i distance = _mm256_and_si256(_mm256_srli_epi32(entries, 8), low8);
      const __m256i valid = _mm256_andnot_si256(_mm256_cmpeq_epi32(distance, reach), near);
      const __m256i angles = _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), angleWords, three, valid, 4);
      const __m256i relative = _mm256_and_si256(_mm256_sub_epi32(angles, angle), low8);
      const __m256i packed =
          _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi32(relative, 24), _mm256_slli_epi32(distance, 16)), index);
      // Used slots that cannot be packed become -1.
      const __m256i result = _mm256_blendv_epi8(ones, packed, valid);
      _mm256_storeu_si256(pFirst, _mm256_blend_epi32(first, _mm256_permutevar8x32_epi32(result, spreadLow), 0x55));
      _mm256_storeu_si256(pSecond, _mm256_blend_epi32(second, _mm256_permutevar8x32_epi32(result, spreadHigh), 0x55));
    }
  }
  _mm256_zeroupper();
  return true;
}

#else

bool YFNeighborPackWordsAvx2Kernel(const YFMinutia*, YInt32, YFNeighborEntry*, YInt32) noexcept { return false; }

#endif
