// The SSE2 helpers of the binary clean-up (cleanup.cpp, which alone includes
// this file where they stood, its vector loops beside the scalar ones): eight
// bytes widened to 16-bit lanes, the 3x3 sums of eight positions from the
// column sums of three rows, eight 16-bit masks stored as bytes, the mixed
// test (a sum in 9..2286), the unflagged orientations and a lane total.
//
// Why they equal the scalar forms: 16-bit integer lanes only; a 3x3 sum of a
// 0/255 image is at most 9 x 255 = 2295 and the clean-up's weighted sums at
// most 25 x 255 = 6375, below 2^15, so the signed compares and adds are the
// scalar's integer tests; a lane total adds eight lanes below 2^15 (the
// caller's per-row counts) by a multiply-add with ones into 32-bit pairs and
// two shuffled adds, exact.
//
// Bounds: each reads eight positions (the column sums at x - 1 .. x + 8) that
// its caller keeps inside the row.
#pragma once

#if Y_SIMD_SSE2
#include <emmintrin.h>

namespace {

inline __m128i Bytes16(const YUInt8* p) noexcept {
  return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), _mm_setzero_si128());
}

// The 3x3 sums of positions x..x+7 from the column sums of three rows.
inline __m128i Sums3x3From(const YUInt16* sums, YInt32 x) noexcept {
  auto at = [&](YInt32 i) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(sums + i)); };
  return _mm_add_epi16(_mm_add_epi16(at(x - 1), at(x)), at(x + 1));
}

inline void StoreMask8(YUInt8* out, __m128i mask) noexcept {
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packs_epi16(mask, mask));
}

// Mixed: a 16-bit sum in 9..2286.
inline __m128i MixedMask(__m128i sum) noexcept {
  return _mm_and_si128(_mm_cmpgt_epi16(sum, _mm_set1_epi16(8)), _mm_cmpgt_epi16(_mm_set1_epi16(2287), sum));
}

// Unflagged orientations as 16-bit masks.
inline __m128i ValidMask(const YUInt8* o) noexcept {
  return _mm_cmpeq_epi16(_mm_and_si128(Bytes16(o), _mm_set1_epi16(0x80)), _mm_setzero_si128());
}

// The eight 16-bit lanes of v added up.
inline YInt64 LaneTotal(__m128i v) noexcept {
  const __m128i sums = _mm_madd_epi16(v, _mm_set1_epi16(1));
  const __m128i pairs = _mm_add_epi32(sums, _mm_shuffle_epi32(sums, 0x4E));
  return _mm_cvtsi128_si32(_mm_add_epi32(pairs, _mm_shuffle_epi32(pairs, 0xB1)));
}

}  // namespace

#endif
