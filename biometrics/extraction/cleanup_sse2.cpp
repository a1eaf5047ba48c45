// The SSE2 forms of the binary clean-up's rows (cleanup.cpp holds the
// scalar ones): the plain 3x3 majority from the column sums of three rows,
// the centre-weighted majority, and the G counts at full resolution and on
// the doubled grid, eight pixels a step in 16-bit lanes.
//
// Why they equal the scalar forms: 16-bit integer lanes only; a 3x3 sum of a
// 0/255 image is at most 9 x 255 = 2295 and the weighted sums at most
// 25 x 255 = 6375, below 2^15, so the signed compares and adds are the
// scalar's integer tests (x > 1151 is x >= 1152; the mixed test 9..2286 is
// x > 8 and x < 2287); the centre-weighted sum's quarter of the four
// diagonals is the logical shift of their sum, which is the scalar's
// truncating division of a non-negative sum.  A lane total adds eight lanes
// below 2^15 (a row's counts, each lane at most w / 8 <= 512 for the full
// resolution's rows, 2 w / 8 for the doubled grid's) by a multiply-add with
// ones into 32-bit pairs and two shuffled adds, exact.
//
// Bounds: the steps end at x + 8 <= w - 1, so every load of bytes at
// x - 1 .. x + 8 and of the column sums at x - 1 .. x + 8 stays in the row.
#include "biometrics/extraction/cleanup_private.h"
#include "biometrics/extraction/window_sums_private.h"

#include "core/kit/simd.h"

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

YInt32 YFExtractMajorityRowSse2(YInt32 w, const YUInt16* sums, YUInt8* out) noexcept {
  YInt32 x = 1;
  for (; x + 8 <= w - 1; x += 8) StoreMask8(out + x, _mm_cmpgt_epi16(Sums3x3From(sums, x), _mm_set1_epi16(1151)));
  return x;
}

YInt32 YFExtractMajorityLightRowSse2(YInt32 w, const YFExtractCleanupRows& rows, YUInt8* out) noexcept {
  YInt32 x = 1;
  if (w < 10) return x;
  const YUInt8* a = rows.above;
  const YUInt8* b = rows.row;
  const YUInt8* c = rows.below;
  for (; x + 8 <= w - 1; x += 8) {
    const __m128i sides = _mm_add_epi16(_mm_add_epi16(Bytes16(a + x), Bytes16(c + x)),
                                        _mm_add_epi16(Bytes16(b + x - 1), Bytes16(b + x + 1)));
    const __m128i corners = _mm_add_epi16(_mm_add_epi16(Bytes16(a + x - 1), Bytes16(a + x + 1)),
                                          _mm_add_epi16(Bytes16(c + x - 1), Bytes16(c + x + 1)));
    const __m128i sum =
        _mm_add_epi16(_mm_add_epi16(_mm_slli_epi16(Bytes16(b + x), 2), sides), _mm_srli_epi16(corners, 2));
    StoreMask8(out + x, _mm_cmpgt_epi16(sum, _mm_set1_epi16(1151)));
  }
  return x;
}

YInt32 YFExtractGCountsRowSse2(YInt32 w, const YUInt16* sums, const YUInt8* orientation,
                               YFExtractGCounts* pCounts) noexcept {
  YInt32 x = 1;
  __m128i valid = _mm_setzero_si128(), mixed = _mm_setzero_si128();
  for (; x + 8 <= w - 1; x += 8) {
    const __m128i v = ValidMask(orientation + x);
    valid = _mm_sub_epi16(valid, v);
    mixed = _mm_sub_epi16(mixed, _mm_and_si128(v, MixedMask(Sums3x3From(sums, x))));
  }
  pCounts->n += LaneTotal(valid);
  pCounts->m += LaneTotal(mixed);
  return x;
}

YInt32 YFExtractGLightRowSse2(YInt32 w, const YUInt8* row, const YUInt8* neighbour, const YUInt8* orientation,
                              YFExtractGCounts* pCounts) noexcept {
  // Positions 2x and 2x + 1 for pixels x from 1 on: with T = 2 P + P(row
  // neighbour), position 2x sums 2 T(x) + T(x - 1) and 2x + 1 sums
  // 2 T(x) + T(x + 1).
  YInt32 x = 1;
  if (w < 10) return 2 * x;
  auto T = [&](YInt32 at) { return _mm_add_epi16(_mm_slli_epi16(Bytes16(row + at), 1), Bytes16(neighbour + at)); };
  __m128i valid = _mm_setzero_si128(), mixed = _mm_setzero_si128();
  for (; x + 8 <= w - 1; x += 8) {
    const __m128i v = ValidMask(orientation + x);
    const __m128i centre = _mm_slli_epi16(T(x), 1);
    const __m128i even = MixedMask(_mm_add_epi16(centre, T(x - 1)));
    const __m128i odd = MixedMask(_mm_add_epi16(centre, T(x + 1)));
    valid = _mm_sub_epi16(valid, _mm_add_epi16(v, v));
    mixed = _mm_sub_epi16(_mm_sub_epi16(mixed, _mm_and_si128(v, even)), _mm_and_si128(v, odd));
  }
  pCounts->n += LaneTotal(valid);
  pCounts->m += LaneTotal(mixed);
  return 2 * x;
}


#endif
