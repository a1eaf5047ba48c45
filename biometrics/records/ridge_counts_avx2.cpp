// The AVX2 form of the ridge-count decoder for the eight-neighbour blocks
// with indexes: the twelve bytes of an entry (four groups of two indexes and
// their two ridge-count nibbles) spread into the eight slots' index and
// ridge-count words and stored as the slots, one entry a step.  Built with
// -mavx2 (only this file); chosen by YFRidgeCountsDecodeEightAvx2, which asks
// the processor in code built without AVX2.  The loop keeps its vectors in
// registers and calls nothing while vectors are live.
#include "biometrics/records/records_internal.h"

#include "core/kit/simd.h"

#include <cstddef>

#if Y_SIMD_AVX2
#include <immintrin.h>

YInt32 YFRidgeCountsDecodeEightAvx2Kernel(const YUInt8* pBlock, YSizeType size, YInt32 n,
                                          YFNeighborEntry* arEntries) noexcept {
  static_assert(sizeof(YFMinutiaNeighbor) == 8 && offsetof(YFMinutiaNeighbor, RidgeCount) == 4,
                "a slot is its index word, then its ridge count");
  constexpr YInt8 kZero = -128;
  // Slots 0-3 in the low half, 4-7 in the high half: each slot's index byte,
  // and the byte of its nibbles (the high nibble the first slot's of a group).
  const __m256i indexBytes = _mm256_setr_epi8(0, kZero, kZero, kZero, 1, kZero, kZero, kZero, 3, kZero, kZero, kZero, 4,
                                              kZero, kZero, kZero, 6, kZero, kZero, kZero, 7, kZero, kZero, kZero, 9,
                                              kZero, kZero, kZero, 10, kZero, kZero, kZero);
  const __m256i nibbleBytes = _mm256_setr_epi8(2, kZero, kZero, kZero, 2, kZero, kZero, kZero, 5, kZero, kZero, kZero,
                                               5, kZero, kZero, kZero, 8, kZero, kZero, kZero, 8, kZero, kZero, kZero,
                                               11, kZero, kZero, kZero, 11, kZero, kZero, kZero);
  const __m256i shifts = _mm256_setr_epi32(4, 0, 4, 0, 4, 0, 4, 0);
  const __m256i low4 = _mm256_set1_epi32(0xF);
  const __m256i byteMax = _mm256_set1_epi32(255), ones = _mm256_set1_epi32(-1);
  const __m256i limit = _mm256_set1_epi32(n);
  YInt32 i = 0;
  // Sixteen bytes read for the twelve of an entry, all inside the block: the
  // last entry's end with the four bytes before it, shifted down.
  for (const YUInt8* p = pBlock; i < n; ++i, p += 12) {
    const YSizeType at = static_cast<YSizeType>(p - pBlock);
    __m128i group;
    if (at + 16 <= size) {
      group = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    } else if (at >= 4 && at + 12 <= size) {
      group = _mm_srli_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p - 4)), 4);
    } else {
      break;
    }
    const __m256i bytes = _mm256_broadcastsi128_si256(group);
    const __m256i index = _mm256_shuffle_epi8(bytes, indexBytes);
    const __m256i nibble = _mm256_and_si256(_mm256_srlv_epi32(_mm256_shuffle_epi8(bytes, nibbleBytes), shifts), low4);
    const __m256i empty = _mm256_cmpeq_epi32(index, byteMax);
    // An index naming no minutia: the scalar form reports it.
    if (_mm256_movemask_epi8(_mm256_or_si256(empty, _mm256_cmpgt_epi32(limit, index))) != -1) break;
    // Nibble 15 is an unknown count, 255; an empty slot is -1 with 255.
    const __m256i unknown = _mm256_or_si256(empty, _mm256_cmpeq_epi32(nibble, low4));
    const __m256i ridge = _mm256_or_si256(nibble, _mm256_and_si256(unknown, byteMax));
    const __m256i word = _mm256_or_si256(index, _mm256_and_si256(empty, ones));
    const __m256i lo = _mm256_unpacklo_epi32(word, ridge), hi = _mm256_unpackhi_epi32(word, ridge);
    YFNeighborEntry& entry = arEntries[i];
    entry.count = 8;
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(&entry.slots[0]), _mm256_permute2x128_si256(lo, hi, 0x20));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(&entry.slots[4]), _mm256_permute2x128_si256(lo, hi, 0x31));
  }
  _mm256_zeroupper();
  return i;
}

#else

YInt32 YFRidgeCountsDecodeEightAvx2Kernel(const YUInt8*, YSizeType, YInt32, YFNeighborEntry*) noexcept { return 0; }

#endif
