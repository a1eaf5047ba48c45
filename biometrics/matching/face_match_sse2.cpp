// The SSE2 form of the face similarity kernel: the differing bits of two
// blocks 64 bytes at a time in 16-bit lanes (pairwise bit sums with the
// masks 0x5555, 0x3333, 0x0F0F and 0x00FF), the following whole 32-bit
// words with the same bit sums, and a last 16-bit word through the table,
// so that it gives the table kernel's count for every size.
#include "biometrics/matching/matching_internal.h"

#include <cstring>

#include "core/kit/simd.h"

#if Y_SIMD_SSE2
#include <emmintrin.h>
#endif

namespace {

// A 64-byte step adds at most 64 to a 16-bit lane, so the lanes are folded
// into the 64-bit total before 1,024 steps could overflow them.
constexpr YSizeType kStepsPerFold = 1023;

// The set bits of a 32-bit word through the same pairwise sums.
YUInt32 WordBits(YUInt32 x) {
  x = x - ((x >> 1) & 0x55555555u);
  x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);
  x = (x + (x >> 4)) & 0x0F0F0F0Fu;
  x = (x + (x >> 8)) & 0x00FF00FFu;
  return (x & 0xFFFFu) + (x >> 16);
}

#if Y_SIMD_SSE2

inline __m128i Load(const YUInt32* p) { return _mm_load_si128(reinterpret_cast<const __m128i*>(p)); }

// Per 16-bit lane: the set bits of one 16-byte piece of x XOR y, each byte
// holding its own count (at most 8).
inline __m128i ByteBits(const YUInt8* p1, const YUInt8* p2, __m128i m55, __m128i m33, __m128i m0f) {
  __m128i v = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p1)),
                            _mm_loadu_si128(reinterpret_cast<const __m128i*>(p2)));
  v = _mm_sub_epi16(v, _mm_and_si128(_mm_srli_epi16(v, 1), m55));
  v = _mm_add_epi16(_mm_and_si128(v, m33), _mm_and_si128(_mm_srli_epi16(v, 2), m33));
  return _mm_and_si128(_mm_add_epi16(v, _mm_srli_epi16(v, 4)), m0f);
}

YUInt64 FoldLanes(__m128i accumulator) {
  alignas(16) YUInt16 lanes[8];
  _mm_store_si128(reinterpret_cast<__m128i*>(lanes), accumulator);
  YUInt64 total = 0;
  for (YUInt16 lane : lanes) total += lane;
  return total;
}

#endif

}  // namespace

YResult YMCountEqualBitsSseCreateData(YLMatchSseConstants** ppConstants) noexcept {
  Y_CHECK_ARG_NULL(ppConstants);
  *ppConstants = nullptr;
  YLMatchSseConstants* p = nullptr;
  Y_CHECK(YMemoryAllocateAlignedArray(sizeof(YUInt32), 20, 16, 0, reinterpret_cast<void**>(&p)));
  for (YInt32 i = 0; i < 4; ++i) {
    p->m55[i] = 0x55555555u;
    p->m33[i] = 0x33333333u;
    p->m0f[i] = 0x0F0F0F0Fu;
    p->m00ff[i] = 0x00FF00FFu;
    p->accumulator[i] = 0;
  }
  *ppConstants = p;
  return Y_OK;
}

void YMCountEqualBitsSseFreeData(YLMatchSseConstants* pConstants) noexcept { YMemoryFreeAligned(pConstants); }

YUInt64 YMCountDifferentBitsSseBlocks(const void* pFeatures1, const void* pFeatures2, YSizeType blockCount,
                                      const YLMatchSseConstants* pConstants) noexcept {
  const YUInt8* p1 = static_cast<const YUInt8*>(pFeatures1);
  const YUInt8* p2 = static_cast<const YUInt8*>(pFeatures2);
#if Y_SIMD_SSE2
  if (pConstants != nullptr) {
    __m128i m55 = Load(pConstants->m55);
    __m128i m33 = Load(pConstants->m33);
    __m128i m0f = Load(pConstants->m0f);
    __m128i m00ff = Load(pConstants->m00ff);
    YUInt64 total = 0;
    for (YSizeType done = 0; done < blockCount;) {
      YSizeType steps = blockCount - done < kStepsPerFold ? blockCount - done : kStepsPerFold;
      __m128i accumulator = Load(pConstants->accumulator);
      for (YSizeType s = 0; s < steps; ++s, p1 += 64, p2 += 64) {
        // Four pieces of at most 8 per byte add up to at most 32: no carry
        // leaves a byte before the last pairwise sum.
        __m128i bytes = _mm_add_epi16(_mm_add_epi16(ByteBits(p1, p2, m55, m33, m0f),
                                                    ByteBits(p1 + 16, p2 + 16, m55, m33, m0f)),
                                      _mm_add_epi16(ByteBits(p1 + 32, p2 + 32, m55, m33, m0f),
                                                    ByteBits(p1 + 48, p2 + 48, m55, m33, m0f)));
        accumulator = _mm_add_epi16(accumulator, _mm_and_si128(_mm_add_epi16(bytes, _mm_srli_epi16(bytes, 8)), m00ff));
      }
      total += FoldLanes(accumulator);
      done += steps;
    }
    return total;
  }
#else
  (void)pConstants;
#endif
  // Without SSE2 the same count word by word.
  YUInt64 total = 0;
  for (YSizeType i = 0; i < blockCount * 16; ++i, p1 += 4, p2 += 4) {
    YUInt32 w1 = 0, w2 = 0;
    std::memcpy(&w1, p1, 4);
    std::memcpy(&w2, p2, 4);
    total += WordBits(w1 ^ w2);
  }
  return total;
}

YUInt64 YMCountEqualBitsSse(const void* pFeatures1, const void* pFeatures2, YSizeType size,
                            void* pKernelData) noexcept {
  const YUInt8* p1 = static_cast<const YUInt8*>(pFeatures1);
  const YUInt8* p2 = static_cast<const YUInt8*>(pFeatures2);
  YSizeType blocks = size / 64;
  YUInt64 different =
      YMCountDifferentBitsSseBlocks(p1, p2, blocks, static_cast<const YLMatchSseConstants*>(pKernelData));
  YSizeType words = size / 4;
  for (YSizeType i = blocks * 16; i < words; ++i) {
    YUInt32 w1 = 0, w2 = 0;
    std::memcpy(&w1, p1 + 4 * i, 4);
    std::memcpy(&w2, p2 + 4 * i, 4);
    different += WordBits(w1 ^ w2);
  }
  YUInt64 equal = 32 * static_cast<YUInt64>(words) - different;
  // Two or three bytes left: one more 16-bit word through the table, as the
  // table kernel counts it; a last odd byte counts neither way.
  if (size % 4 >= 2) {
    YSizeType at = 4 * words;
    YUInt32 w1 = static_cast<YUInt32>(p1[at] | p1[at + 1] << 8);
    YUInt32 w2 = static_cast<YUInt32>(p2[at] | p2[at + 1] << 8);
    equal += YMEqualBitsTable[w1 ^ w2];
  }
  return equal;
}
