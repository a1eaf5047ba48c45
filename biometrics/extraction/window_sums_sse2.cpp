// The SSE2 forms of the window sums' row kernels: column updates by the
// bytes or 32-bit words entering minus those leaving (NULL: none), prefix
// sums of 16- and 32-bit columns, the 16-bit counts of a row and the 3x3
// column sums a[x] + b[x] + c[x].  Each does the leading part of a row and
// returns where the scalar loop in window_sums.cpp goes on; window_sums.cpp
// runs them in the form the chooser gave when the sums were allocated,
// beside the AVX2 forms (the counts have no AVX2 form).
//
// Why they equal the scalar forms: integer lanes only, each the scalar's
// operation in the lane's width.  The scalar loops compute in the lane type
// too (Lane = YUInt32 or YUInt16, wrapping modulo 2^32 or 2^16), so the
// vector sums, which wrap alike, are the same values; byte differences
// (-255..255) are formed in 16 bits and sign-extended before a 32-bit add;
// the prefix sums add the same terms in another grouping, exact modulo the
// lane width; counts are products below 2^16 where the caller uses them
// (every clipped window at most 65,535 positions); the column sums of three
// bytes are at most 765.
//
// Bounds: 16 (bytes), 8 (16-bit lanes) or 4 (32-bit lanes) positions a step
// while a whole step fits in w; loads and stores are unaligned and stay in
// the first w elements (P[1 .. w] for the prefix sums).
#include "biometrics/extraction/window_sums_private.h"

#include "core/kit/simd.h"

#if Y_SIMD_SSE2
#include <emmintrin.h>

namespace {

inline __m128i Load(const void* p) noexcept { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }
inline void Store(void* p, __m128i v) noexcept { _mm_storeu_si128(static_cast<__m128i*>(p), v); }

}  // namespace

// Sixteen columns change by the bytes entering minus those leaving (a NULL
// row counts as zeros); returns where the scalar loop goes on.
YInt32 YFExtractWindowUpdateBytesSse2(YUInt32* columns, YInt32 w, const YUInt8* enter, const YUInt8* leave) noexcept {
  const __m128i zero = _mm_setzero_si128();
  YInt32 x = 0;
  for (; x + 16 <= w; x += 16) {
    const __m128i e = enter != nullptr ? Load(enter + x) : zero;
    const __m128i l = leave != nullptr ? Load(leave + x) : zero;
    // Differences in 16 bits (-255..255), then sign-extended to 32.
    const __m128i d0 = _mm_sub_epi16(_mm_unpacklo_epi8(e, zero), _mm_unpacklo_epi8(l, zero));
    const __m128i d1 = _mm_sub_epi16(_mm_unpackhi_epi8(e, zero), _mm_unpackhi_epi8(l, zero));
    const __m128i s0 = _mm_srai_epi16(d0, 15), s1 = _mm_srai_epi16(d1, 15);
    YUInt32* c = columns + x;
    Store(c, _mm_add_epi32(Load(c), _mm_unpacklo_epi16(d0, s0)));
    Store(c + 4, _mm_add_epi32(Load(c + 4), _mm_unpackhi_epi16(d0, s0)));
    Store(c + 8, _mm_add_epi32(Load(c + 8), _mm_unpacklo_epi16(d1, s1)));
    Store(c + 12, _mm_add_epi32(Load(c + 12), _mm_unpackhi_epi16(d1, s1)));
  }
  return x;
}

// The same for 16-bit columns.
YInt32 YFExtractWindowUpdateBytesSse2(YUInt16* columns, YInt32 w, const YUInt8* enter, const YUInt8* leave) noexcept {
  const __m128i zero = _mm_setzero_si128();
  YInt32 x = 0;
  for (; x + 16 <= w; x += 16) {
    const __m128i e = enter != nullptr ? Load(enter + x) : zero;
    const __m128i l = leave != nullptr ? Load(leave + x) : zero;
    YUInt16* c = columns + x;
    Store(c, _mm_add_epi16(Load(c), _mm_sub_epi16(_mm_unpacklo_epi8(e, zero), _mm_unpacklo_epi8(l, zero))));
    Store(c + 8, _mm_add_epi16(Load(c + 8), _mm_sub_epi16(_mm_unpackhi_epi8(e, zero), _mm_unpackhi_epi8(l, zero))));
  }
  return x;
}

YInt32 YFExtractWindowPrefixSse2(const YUInt16* columns, YInt32 w, YUInt16* P) noexcept {
  __m128i carry = _mm_setzero_si128();
  YInt32 x = 0;
  for (; x + 8 <= w; x += 8) {
    __m128i v = Load(columns + x);
    v = _mm_add_epi16(v, _mm_slli_si128(v, 2));
    v = _mm_add_epi16(v, _mm_slli_si128(v, 4));
    v = _mm_add_epi16(v, _mm_slli_si128(v, 8));
    v = _mm_add_epi16(v, carry);
    Store(P + 1 + x, v);
    const __m128i top = _mm_shufflehi_epi16(v, 0xFF);
    carry = _mm_unpackhi_epi64(top, top);
  }
  return x;
}

YInt32 YFExtractWindowUpdateWordsSse2(YUInt32* columns, YInt32 w, const YUInt32* enter, const YUInt32* leave) noexcept {
  const __m128i zero = _mm_setzero_si128();
  YInt32 x = 0;
  for (; x + 4 <= w; x += 4) {
    const __m128i e = enter != nullptr ? Load(enter + x) : zero;
    const __m128i l = leave != nullptr ? Load(leave + x) : zero;
    Store(columns + x, _mm_add_epi32(Load(columns + x), _mm_sub_epi32(e, l)));
  }
  return x;
}

// The prefix sums of w columns into P[1..w] (P[0] is 0); returns where the
// scalar loop goes on.
YInt32 YFExtractWindowPrefixSse2(const YUInt32* columns, YInt32 w, YUInt32* P) noexcept {
  __m128i carry = _mm_setzero_si128();
  YInt32 x = 0;
  for (; x + 4 <= w; x += 4) {
    __m128i v = Load(columns + x);
    v = _mm_add_epi32(v, _mm_slli_si128(v, 4));
    v = _mm_add_epi32(v, _mm_slli_si128(v, 8));
    v = _mm_add_epi32(v, carry);
    Store(P + 1 + x, v);
    carry = _mm_shuffle_epi32(v, 0xFF);
  }
  return x;
}

// The 16-bit counts of a row: columns in each window times the rows.
YInt32 YFExtractWindowCountsSse2(const YUInt16* columnsIn, YInt32 w, YUInt16 rows, YUInt16* counts) noexcept {
  const __m128i r = _mm_set1_epi16(static_cast<YInt16>(rows));
  YInt32 x = 0;
  for (; x + 8 <= w; x += 8) Store(counts + x, _mm_mullo_epi16(Load(columnsIn + x), r));
  return x;
}

YInt32 YFExtractColumnSums3Sse2(YInt32 w, const YUInt8* a, const YUInt8* b, const YUInt8* c, YUInt16* sums) noexcept {
  YInt32 x = 0;
  const __m128i zero = _mm_setzero_si128();
  for (; x + 16 <= w; x += 16) {
    const __m128i u = Load(a + x), v = Load(b + x), t = Load(c + x);
    const __m128i lo = _mm_add_epi16(_mm_add_epi16(_mm_unpacklo_epi8(u, zero), _mm_unpacklo_epi8(v, zero)),
                                     _mm_unpacklo_epi8(t, zero));
    const __m128i hi = _mm_add_epi16(_mm_add_epi16(_mm_unpackhi_epi8(u, zero), _mm_unpackhi_epi8(v, zero)),
                                     _mm_unpackhi_epi8(t, zero));
    Store(sums + x, lo);
    Store(sums + x + 8, hi);
  }
  return x;
}

#endif
