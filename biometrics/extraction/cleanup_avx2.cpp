// The AVX2 forms of the binary clean-up's rows: the plain majority and the
// G counts at full resolution from three rows, whose column sums they make
// once a step and move by one lane for the pixels beside it, two steps of
// sixteen pixels a turn; the centre-weighted majority and the G counts of
// the doubled grid, sixteen pixels a step in 16-bit lanes, then eight with
// the lower half.  A row's last pixels are one more step of sixteen ending
// at w - 2 (the majorities write pixels there again, with the same values;
// the counts leave out the lanes counted already).  Built with -mavx2 (only
// this file) and run where the chosen form is AVX2; where AVX2 is not
// compiled in the file holds nothing and the chooser never picks the form.
//
// Why they equal the scalar forms: the same 16-bit integer lanes as the
// SSE2 forms (cleanup_sse2.cpp), twice as many a step: a 3x3 sum of bytes is
// at most 2295 and the doubled grid's and the centre-weighted sums as well,
// below 2^15, so the signed compares are the scalar's integer tests (the
// quarter of the four diagonals is the logical shift of their sum, the
// scalar's truncating division).  The full resolution's counts of a turn's
// 32 pixels are byte masks, their 16-bit masks packed in the order of the
// orientation bytes moved to match; a byte lane counts at most one pixel a
// turn, at most 4096 / 32 = 128 a row, and is added up by a sum of absolute
// differences with zero.  A 16-bit lane total adds sixteen lanes, each at
// most w / 16 + 2 <= 512 at full resolution and twice that on the doubled
// grid, by a multiply-add with ones into 32-bit pairs and adds, exact.
//
// Bounds: the column sums a step reads are of pixels x - 1 .. x + 16, with
// x + 16 <= w - 1, so every load stays in the rows.
#include "biometrics/extraction/cleanup_private.h"

#include "core/kit/simd.h"

#if Y_SIMD_AVX2

#include <immintrin.h>

namespace {

#define Y_AVX2_INLINE [[gnu::always_inline]] inline

// Sixteen 16-bit masks as sixteen bytes at out.
Y_AVX2_INLINE void StoreMask16(YUInt8* out, __m256i mask) noexcept {
  const __m128i bytes = _mm_packs_epi16(_mm256_castsi256_si128(mask), _mm256_extracti128_si256(mask, 1));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes);
}

// Mixed: a 16-bit sum (at most 2295) in 9..2286.  Moved up by 30481, the
// sums 9..2286 are 30490..32767 and those above 2286 wrap to negative
// values, so that one signed compare tells them.
Y_AVX2_INLINE __m256i MixedMask16(__m256i sum) noexcept {
  return _mm256_cmpgt_epi16(_mm256_add_epi16(sum, _mm256_set1_epi16(30481)), _mm256_set1_epi16(30489));
}

// Unflagged orientations of sixteen pixels (below 0x80) as 16-bit masks.
Y_AVX2_INLINE __m256i ValidMask16(const YUInt8* o) noexcept {
  const __m256i v = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(o)));
  return _mm256_cmpgt_epi16(_mm256_set1_epi16(0x80), v);
}

// Sixteen and eight bytes as 16-bit lanes.
Y_AVX2_INLINE __m256i Bytes16(const YUInt8* p) noexcept {
  return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
}

Y_AVX2_INLINE __m128i Bytes8(const YUInt8* p) noexcept {
  return _mm_cvtepu8_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)));
}

// All ones in the 16-bit lanes first .. 15, zeros before them.
Y_AVX2_INLINE __m256i LanesFrom(YInt32 first) noexcept {
  const __m256i lanes = _mm256_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  return _mm256_cmpgt_epi16(lanes, _mm256_set1_epi16(static_cast<short>(first - 1)));
}

// The 32 byte lanes of v added up.
Y_AVX2_INLINE YInt64 ByteTotal(__m256i v) noexcept {
  const __m256i quads = _mm256_sad_epu8(v, _mm256_setzero_si256());
  const __m128i s = _mm_add_epi64(_mm256_castsi256_si128(quads), _mm256_extracti128_si256(quads, 1));
  return _mm_cvtsi128_si64(_mm_add_epi64(s, _mm_unpackhi_epi64(s, s)));
}

// The sixteen 16-bit lanes of v added up.
Y_AVX2_INLINE YInt64 LaneTotal16(__m256i v) noexcept {
  const __m256i pairs = _mm256_madd_epi16(v, _mm256_set1_epi16(1));
  __m128i s = _mm_add_epi32(_mm256_castsi256_si128(pairs), _mm256_extracti128_si256(pairs, 1));
  s = _mm_add_epi32(s, _mm_shuffle_epi32(s, 0x4E));
  s = _mm_add_epi32(s, _mm_shuffle_epi32(s, 0xB1));
  return _mm_cvtsi128_si32(s);
}

// The column sums of pixels at .. at + 15 of three rows.
Y_AVX2_INLINE __m256i ColumnSums16(const YFExtractCleanupRows& rows, YInt32 at) noexcept {
  return _mm256_add_epi16(_mm256_add_epi16(Bytes16(rows.above + at), Bytes16(rows.row + at)), Bytes16(rows.below + at));
}

// The 3x3 sums of every pixel 1 .. w - 2 of an interior row of w >= 18
// pixels: visitPair(at, first, second) with those of pixels at .. at + 15
// and at + 16 .. at + 31 while two steps fit, then visit(at, sums, first)
// with those of pixels at .. at + 15 for a step left over and for one
// ending at w - 2, whose lanes before first were visited already (first is
// 0 for the other steps).  A step's column sums are made once: those of the
// pixels before and after it are them moved by one lane, with the next
// step's.
template <typename VisitPair, typename Visit>
Y_AVX2_INLINE void Sums3x3Steps(YInt32 w, const YFExtractCleanupRows& given, VisitPair visitPair,
                                Visit visit) noexcept {
  // The row pointers in registers (the stores cannot change them).
  const YFExtractCleanupRows rows = given;
  YInt32 x = 1;
  __m256i left = ColumnSums16(rows, 0), centre = ColumnSums16(rows, 1);
  // A step's 3x3 sums from the column sums of its pixels (own), of the
  // pixels before them (left) and of the next step's (next); left becomes
  // the next step's.
  auto sumsOf = [&](__m256i own, __m256i next) __attribute__((always_inline)) {
    // Lanes 8 .. 15 of own and 0 .. 7 of next: with own, the sums one pixel
    // right; with next, the next step's one pixel left.
    const __m256i middle = _mm256_permute2x128_si256(own, next, 0x21);
    const __m256i sums = _mm256_add_epi16(_mm256_add_epi16(left, own), _mm256_alignr_epi8(middle, own, 2));
    left = _mm256_alignr_epi8(next, middle, 14);
    return sums;
  };
  // Two steps a turn, so that no sums move between registers.
  for (; x + 48 <= w; x += 32) {
    const __m256i next = ColumnSums16(rows, x + 16);
    const __m256i first = sumsOf(centre, next);
    centre = ColumnSums16(rows, x + 32);
    visitPair(x, first, sumsOf(next, centre));
  }
  if (x + 32 <= w) {
    const __m256i next = ColumnSums16(rows, x + 16);
    visit(x, sumsOf(centre, next), 0);
    centre = next;
    x += 16;
  }
  if (x + 17 <= w) {
    visit(x, _mm256_add_epi16(_mm256_add_epi16(left, centre), ColumnSums16(rows, x + 1)), 0);
    x += 16;
  }
  if (x < w - 1) {
    const YInt32 at = w - 17;
    const __m256i sums = _mm256_add_epi16(_mm256_add_epi16(ColumnSums16(rows, at - 1), ColumnSums16(rows, at)),
                                          ColumnSums16(rows, at + 1));
    visit(at, sums, x - at);
  }
}

}  // namespace

YInt32 YFExtractMajorityRowAvx2(YInt32 w, const YFExtractCleanupRows& rows, YUInt8* out) noexcept {
  if (w < 18) return 1;
  const __m256i limit = _mm256_set1_epi16(1151);
  Sums3x3Steps(
      w, rows,
      [&](YInt32 at, __m256i first, __m256i second) __attribute__((always_inline)) {
        // The packed masks hold pixels 0-7, 16-23, 8-15, 24-31: the qword
        // order 0, 2, 1, 3 puts them in place.
        const __m256i bytes = _mm256_packs_epi16(_mm256_cmpgt_epi16(first, limit), _mm256_cmpgt_epi16(second, limit));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + at), _mm256_permute4x64_epi64(bytes, 0xD8));
      },
      [&](YInt32 at, __m256i sums, YInt32) __attribute__((always_inline)) {
        StoreMask16(out + at, _mm256_cmpgt_epi16(sums, limit));
      });
  _mm256_zeroupper();
  return w - 1;
}

YInt32 YFExtractGCountsRowAvx2(YInt32 w, const YFExtractCleanupRows& rows, const YUInt8* orientation,
                               YFExtractGCounts* pCounts) noexcept {
  if (w < 18) return 1;
  // Byte counts of the turns, 16-bit counts of the single steps.
  __m256i validBytes = _mm256_setzero_si256(), mixedBytes = _mm256_setzero_si256();
  __m256i valid = _mm256_setzero_si256(), mixed = _mm256_setzero_si256();
  Sums3x3Steps(
      w, rows,
      [&](YInt32 at, __m256i first, __m256i second) __attribute__((always_inline)) {
        // Unflagged orientations are the non-negative signed bytes; moved
        // into the packed masks' order (pixels 0-7, 16-23, 8-15, 24-31).
        const __m256i o = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(orientation + at));
        const __m256i v = _mm256_permute4x64_epi64(_mm256_cmpgt_epi8(o, _mm256_set1_epi8(-1)), 0xD8);
        const __m256i m = _mm256_packs_epi16(MixedMask16(first), MixedMask16(second));
        validBytes = _mm256_sub_epi8(validBytes, v);
        mixedBytes = _mm256_sub_epi8(mixedBytes, _mm256_and_si256(v, m));
      },
      [&](YInt32 at, __m256i sums, YInt32 first) __attribute__((always_inline)) {
        __m256i v = ValidMask16(orientation + at);
        if (first != 0) v = _mm256_and_si256(v, LanesFrom(first));
        valid = _mm256_sub_epi16(valid, v);
        mixed = _mm256_sub_epi16(mixed, _mm256_and_si256(v, MixedMask16(sums)));
      });
  pCounts->n += LaneTotal16(valid) + ByteTotal(validBytes);
  pCounts->m += LaneTotal16(mixed) + ByteTotal(mixedBytes);
  _mm256_zeroupper();
  return w - 1;
}

YInt32 YFExtractMajorityLightRowAvx2(YInt32 w, const YFExtractCleanupRows& rows, YUInt8* out) noexcept {
  YInt32 x = 1;
  if (w < 10) return x;
  const YUInt8* a = rows.above;
  const YUInt8* b = rows.row;
  const YUInt8* c = rows.below;
  auto step = [&](YInt32 at) __attribute__((always_inline)) {
    const __m256i sides = _mm256_add_epi16(_mm256_add_epi16(Bytes16(a + at), Bytes16(c + at)),
                                           _mm256_add_epi16(Bytes16(b + at - 1), Bytes16(b + at + 1)));
    const __m256i corners = _mm256_add_epi16(_mm256_add_epi16(Bytes16(a + at - 1), Bytes16(a + at + 1)),
                                             _mm256_add_epi16(Bytes16(c + at - 1), Bytes16(c + at + 1)));
    const __m256i sum = _mm256_add_epi16(_mm256_add_epi16(_mm256_slli_epi16(Bytes16(b + at), 2), sides),
                                         _mm256_srli_epi16(corners, 2));
    StoreMask16(out + at, _mm256_cmpgt_epi16(sum, _mm256_set1_epi16(1151)));
  };
  for (; x + 16 <= w - 1; x += 16) step(x);
  if (x < w - 1 && w - 17 >= 1) {
    // The last pixels by one more step ending at w - 2, over pixels already
    // written with the same values.
    step(w - 17);
    x = w - 1;
  } else if (x + 8 <= w - 1) {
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
  if (x < w - 1 && w - 17 >= 1) {
    // The last pixels by one more step ending at pixel w - 2, its lanes
    // before x (counted already) left out.
    const YInt32 at = w - 17;
    const __m256i v = _mm256_and_si256(ValidMask16(orientation + at), LanesFrom(x - at));
    const __m256i centre = _mm256_slli_epi16(T(at), 1);
    const __m256i even = MixedMask16(_mm256_add_epi16(centre, T(at - 1)));
    const __m256i odd = MixedMask16(_mm256_add_epi16(centre, T(at + 1)));
    valid = _mm256_sub_epi16(valid, _mm256_add_epi16(v, v));
    mixed = _mm256_sub_epi16(_mm256_sub_epi16(mixed, _mm256_and_si256(v, even)), _mm256_and_si256(v, odd));
    x = w - 1;
  } else if (x + 8 <= w - 1) {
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
