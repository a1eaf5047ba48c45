// The AVX2 forms of the binary clean-up's rows: the plain majority and the
// G counts at full resolution from the 3x3 column sums, the centre-weighted
// majority and the G counts of the doubled grid from the rows, sixteen
// pixels a step in 16-bit lanes, then eight with the lower half.  Built with -mavx2
// (only this file) and run where the chosen form is AVX2; where AVX2 is not
// compiled in the file holds nothing and the chooser never picks the form.
//
// Why they equal the scalar forms: the same 16-bit integer lanes as the
// SSE2 forms (cleanup_sse2.cpp), twice as many a step: a 3x3 sum of column
// sums of a 0/255 image is at most 2295 and the doubled grid's and the
// centre-weighted sums as well, below 2^15, so the signed compares are the
// scalar's integer tests (the quarter of the four diagonals is the logical
// shift of their sum, the scalar's truncating division); a lane total adds sixteen lanes, each at
// most w / 16 + 1 <= 512 at full resolution and 2 (w / 16 + 1) on the
// doubled grid, by a multiply-add with ones into 32-bit pairs and adds,
// exact (the last eight add one or two to a lane).
//
// Bounds: the steps end at x + 16 <= w - 1 (x + 8 <= w - 1 for the last
// one), so every load of the column sums at x - 1 .. x + 16 stays in the
// row's w sums.
#include "biometrics/extraction/cleanup_private.h"

#include "core/kit/simd.h"

#if Y_SIMD_AVX2

#include <immintrin.h>

namespace {

#define Y_AVX2_INLINE [[gnu::always_inline]] inline

// The 3x3 sums of positions x .. x + 15 from the column sums of three rows.
Y_AVX2_INLINE __m256i Sums3x3From16(const YUInt16* sums, YInt32 x) noexcept {
  auto at = [&](YInt32 i) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(sums + i)); };
  return _mm256_add_epi16(_mm256_add_epi16(at(x - 1), at(x)), at(x + 1));
}

Y_AVX2_INLINE __m128i Sums3x3From8(const YUInt16* sums, YInt32 x) noexcept {
  auto at = [&](YInt32 i) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(sums + i)); };
  return _mm_add_epi16(_mm_add_epi16(at(x - 1), at(x)), at(x + 1));
}

// Sixteen 16-bit masks as sixteen bytes at out.
Y_AVX2_INLINE void StoreMask16(YUInt8* out, __m256i mask) noexcept {
  const __m128i bytes = _mm_packs_epi16(_mm256_castsi256_si128(mask), _mm256_extracti128_si256(mask, 1));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes);
}

// Mixed: a 16-bit sum in 9..2286.
Y_AVX2_INLINE __m256i MixedMask16(__m256i sum) noexcept {
  return _mm256_and_si256(_mm256_cmpgt_epi16(sum, _mm256_set1_epi16(8)),
                          _mm256_cmpgt_epi16(_mm256_set1_epi16(2287), sum));
}

// Unflagged orientations of sixteen pixels as 16-bit masks.
Y_AVX2_INLINE __m256i ValidMask16(const YUInt8* o) noexcept {
  const __m256i v = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(o)));
  return _mm256_cmpeq_epi16(_mm256_and_si256(v, _mm256_set1_epi16(0x80)), _mm256_setzero_si256());
}

// Sixteen and eight bytes as 16-bit lanes.
Y_AVX2_INLINE __m256i Bytes16(const YUInt8* p) noexcept {
  return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
}

Y_AVX2_INLINE __m128i Bytes8(const YUInt8* p) noexcept {
  return _mm_cvtepu8_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)));
}

// The sixteen 16-bit lanes of v added up.
Y_AVX2_INLINE YInt64 LaneTotal16(__m256i v) noexcept {
  const __m256i pairs = _mm256_madd_epi16(v, _mm256_set1_epi16(1));
  __m128i s = _mm_add_epi32(_mm256_castsi256_si128(pairs), _mm256_extracti128_si256(pairs, 1));
  s = _mm_add_epi32(s, _mm_shuffle_epi32(s, 0x4E));
  s = _mm_add_epi32(s, _mm_shuffle_epi32(s, 0xB1));
  return _mm_cvtsi128_si32(s);
}

}  // namespace

YInt32 YFExtractMajorityRowAvx2(YInt32 w, const YUInt16* sums, YUInt8* out) noexcept {
  YInt32 x = 1;
  const __m256i limit = _mm256_set1_epi16(1151);
  for (; x + 16 <= w - 1; x += 16) StoreMask16(out + x, _mm256_cmpgt_epi16(Sums3x3From16(sums, x), limit));
  if (x + 8 <= w - 1) {
    const __m128i mask = _mm_cmpgt_epi16(Sums3x3From8(sums, x), _mm_set1_epi16(1151));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x), _mm_packs_epi16(mask, mask));
    x += 8;
  }
  _mm256_zeroupper();
  return x;
}

YInt32 YFExtractGCountsRowAvx2(YInt32 w, const YUInt16* sums, const YUInt8* orientation,
                               YFExtractGCounts* pCounts) noexcept {
  YInt32 x = 1;
  __m256i valid = _mm256_setzero_si256(), mixed = _mm256_setzero_si256();
  for (; x + 16 <= w - 1; x += 16) {
    const __m256i v = ValidMask16(orientation + x);
    valid = _mm256_sub_epi16(valid, v);
    mixed = _mm256_sub_epi16(mixed, _mm256_and_si256(v, MixedMask16(Sums3x3From16(sums, x))));
  }
  if (x + 8 <= w - 1) {
    // The last eight in the lower halves, counted as 16-bit lanes of their own.
    const __m128i o = _mm_cvtepu8_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(orientation + x)));
    const __m128i v = _mm_cmpeq_epi16(_mm_and_si128(o, _mm_set1_epi16(0x80)), _mm_setzero_si128());
    const __m128i sum = Sums3x3From8(sums, x);
    const __m128i mixedHere =
        _mm_and_si128(_mm_cmpgt_epi16(sum, _mm_set1_epi16(8)), _mm_cmpgt_epi16(_mm_set1_epi16(2287), sum));
    valid = _mm256_sub_epi16(valid, _mm256_zextsi128_si256(v));
    mixed = _mm256_sub_epi16(mixed, _mm256_zextsi128_si256(_mm_and_si128(v, mixedHere)));
    x += 8;
  }
  pCounts->n += LaneTotal16(valid);
  pCounts->m += LaneTotal16(mixed);
  _mm256_zeroupper();
  return x;
}

YInt32 YFExtractMajorityLightRowAvx2(YInt32 w, const YFExtractCleanupRows& rows, YUInt8* out) noexcept {
  YInt32 x = 1;
  if (w < 10) return x;
  const YUInt8* a = rows.above;
  const YUInt8* b = rows.row;
  const YUInt8* c = rows.below;
  for (; x + 16 <= w - 1; x += 16) {
    const __m256i sides = _mm256_add_epi16(_mm256_add_epi16(Bytes16(a + x), Bytes16(c + x)),
                                           _mm256_add_epi16(Bytes16(b + x - 1), Bytes16(b + x + 1)));
    const __m256i corners = _mm256_add_epi16(_mm256_add_epi16(Bytes16(a + x - 1), Bytes16(a + x + 1)),
                                             _mm256_add_epi16(Bytes16(c + x - 1), Bytes16(c + x + 1)));
    const __m256i sum = _mm256_add_epi16(_mm256_add_epi16(_mm256_slli_epi16(Bytes16(b + x), 2), sides),
                                         _mm256_srli_epi16(corners, 2));
    StoreMask16(out + x, _mm256_cmpgt_epi16(sum, _mm256_set1_epi16(1151)));
  }
  if (x + 8 <= w - 1) {
    const __m128i sides = _mm_add_epi16(_mm_add_epi16(Bytes8(a + x), Bytes8(c + x)),
                                        _mm_add_epi16(Bytes8(b + x - 1), Bytes8(b + x + 1)));
    const __m128i corners = _mm_add_epi16(_mm_add_epi16(Bytes8(a + x - 1), Bytes8(a + x + 1)),
                                          _mm_add_epi16(Bytes8(c + x - 1), Bytes8(c + x + 1)));
    const __m128i sum =
        _mm_add_epi16(_mm_add_epi16(_mm_slli_epi16(Bytes8(b + x), 2), sides), _mm_srli_epi16(corners, 2));
    const __m128i mask = _mm_cmpgt_epi16(sum, _mm_set1_epi16(1151));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x), _mm_packs_epi16(mask, mask));
    x += 8;
  }
  _mm256_zeroupper();
  return x;
}

YInt32 YFExtractGLightRowAvx2(YInt32 w, const YUInt8* row, const YUInt8* neighbour, const YUInt8* orientation,
                              YFExtractGCounts* pCounts) noexcept {
  // As the SSE2 form: with T = 2 P + P(row neighbour), position 2x sums
  // 2 T(x) + T(x - 1) and 2x + 1 sums 2 T(x) + T(x + 1).
  YInt32 x = 1;
  if (w < 10) return 2 * x;
  auto T = [&](YInt32 at) {
    return _mm256_add_epi16(_mm256_slli_epi16(Bytes16(row + at), 1), Bytes16(neighbour + at));
  };
  auto T8 = [&](YInt32 at) { return _mm_add_epi16(_mm_slli_epi16(Bytes8(row + at), 1), Bytes8(neighbour + at)); };
  __m256i valid = _mm256_setzero_si256(), mixed = _mm256_setzero_si256();
  for (; x + 16 <= w - 1; x += 16) {
    const __m256i v = ValidMask16(orientation + x);
    const __m256i centre = _mm256_slli_epi16(T(x), 1);
    const __m256i even = MixedMask16(_mm256_add_epi16(centre, T(x - 1)));
    const __m256i odd = MixedMask16(_mm256_add_epi16(centre, T(x + 1)));
    valid = _mm256_sub_epi16(valid, _mm256_add_epi16(v, v));
    mixed = _mm256_sub_epi16(_mm256_sub_epi16(mixed, _mm256_and_si256(v, even)), _mm256_and_si256(v, odd));
  }
  if (x + 8 <= w - 1) {
    const __m128i v =
        _mm_cmpeq_epi16(_mm_and_si128(Bytes8(orientation + x), _mm_set1_epi16(0x80)), _mm_setzero_si128());
    const __m128i centre = _mm_slli_epi16(T8(x), 1);
    auto mixed8 = [](__m128i sum) {
      return _mm_and_si128(_mm_cmpgt_epi16(sum, _mm_set1_epi16(8)), _mm_cmpgt_epi16(_mm_set1_epi16(2287), sum));
    };
    const __m128i even = mixed8(_mm_add_epi16(centre, T8(x - 1)));
    const __m128i odd = mixed8(_mm_add_epi16(centre, T8(x + 1)));
    valid = _mm256_sub_epi16(valid, _mm256_zextsi128_si256(_mm_add_epi16(v, v)));
    const __m128i mixedHere = _mm_add_epi16(_mm_and_si128(v, even), _mm_and_si128(v, odd));
    mixed = _mm256_sub_epi16(mixed, _mm256_zextsi128_si256(mixedHere));
    x += 8;
  }
  pCounts->n += LaneTotal16(valid);
  pCounts->m += LaneTotal16(mixed);
  _mm256_zeroupper();
  return 2 * x;
}

#endif
