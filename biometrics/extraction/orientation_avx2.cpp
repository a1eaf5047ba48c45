// The AVX2 forms of the pixel orientation field's row kernels: the window
// sums with their normalisation, the orientations and the coherences, eight
// pixels at a time, each equal to its scalar definition in orientation.cpp
// (YFExtractOrientationOf, YFExtractCoherenceOf for the latter), and the
// orientations and coherences made straight from the window sums in one
// pass over the row (the coherences' roots in a second one).  Built with
// -mavx2 and run only where the processor has AVX2; leaf loops over
// pointers whose helpers are always inlined.  The one-pass row
// holds more constants than there are registers: the compiler keeps some
// in stack slots, read and written with unaligned moves only (as every
// vector move of these files is assembled for Windows).
//
// The coherence's division by a varying integer is a double-precision
// division, truncated: for integers |n| < 2^53 and d >= 1 the rounded
// quotient fl(n / d) lies within |n / d| 2^-53 < 1 / d of n / d, while a
// quotient that is not an integer lies at least 1 / d from the integers on
// both sides, so truncating fl(n / d) gives the integer quotient (and an
// integer quotient is exact).  Every numerator here is below 2^31.  The
// orientation's quotients are small: one single-precision division with a
// correction (SmallQuotient).  The coherence's constant divisions are
// multiplications by the reciprocal rounded up (orientation_private.h), its
// root a single-precision one (CoherencesOf).  The orientation's table
// entry is gathered, or, where all eight lanes are scaled, looked up by
// byte shuffles in one row of the table (OrientationsOf); the one-pass row
// looks up 32 pixels' entries at once on bytes where all 32 are scaled
// (ScaledOrientationBytes32).
#include "biometrics/extraction/orientation_private.h"

#include "core/kit/simd.h"

#if Y_SIMD_AVX2
#include <immintrin.h>

#include "biometrics/extraction/block_moments_kernel.h"

#include <cstring>
#endif

#if Y_SIMD_AVX2

namespace {

// The arctangent table with room after it, so that a four-byte gather at
// its last entry stays inside.
struct PaddedAtanTable {
  YUInt8 bytes[64 * 64 + 4];
};

const PaddedAtanTable& AtanTable() noexcept {
  static const PaddedAtanTable table = [] {
    PaddedAtanTable t{};
    std::memcpy(t.bytes, kYFExtractAtanTable, sizeof kYFExtractAtanTable);
    return t;
  }();
  return table;
}

// The bytes row[i] of eight lanes' indices i = 0..63 (each lane's low
// byte; its upper bytes read row[0]): each 16-byte quarter of the row,
// repeated in both halves, looked up by the index's low four bits, then the
// quarter chosen by its bits 4 and 5 (bit 7 of the low byte once shifted).
#define Y_AVX2_INLINE [[gnu::always_inline]] inline
Y_AVX2_INLINE __m256i Lookup64(__m256i index, const YUInt8* row) noexcept {
  auto quarter = [&](int k) {
    return _mm256_shuffle_epi8(
        _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 16 * k))), index);
  };
  const __m256i bit4 = _mm256_slli_epi32(index, 3), bit5 = _mm256_slli_epi32(index, 2);
  return _mm256_blendv_epi8(_mm256_blendv_epi8(quarter(0), quarter(1), bit4),
                            _mm256_blendv_epi8(quarter(2), quarter(3), bit4), bit5);
}

// The low bytes of eight 32-bit lanes stored at out, each lane limited to
// 0..255 (from 0 up): packed within each half, then the halves' four bytes
// side by side (no constant needed, so that none is kept on the stack).
Y_AVX2_INLINE void StoreLowBytes(__m256i v, YUInt8* out) noexcept {
  const __m256i words = _mm256_packs_epi32(v, v);
  const __m256i bytes = _mm256_packus_epi16(words, words);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out),
                   _mm_unpacklo_epi32(_mm256_castsi256_si128(bytes), _mm256_extracti128_si256(bytes, 1)));
}

// The truncated quotients n / d of eight lanes whose quotients lie below
// 128 (0 <= n < 2^30, 1 <= d < 2^24), in one single-precision division:
// fl(n) is within n 2^-24 of n and d is exact, so the rounded quotient q'
// lies within X (2^-23 + 2^-48) < 2^-16 of X = n / d, and q' + 2^-15,
// rounded (by at most 2^-18 below 128), lies strictly between X and X + 1.
// Its truncation is floor(X) or floor(X) + 1, the latter exactly when its
// product by d exceeds n (the product at most n + d < 2^31): then one is
// taken off.
Y_AVX2_INLINE __m256i SmallQuotient(__m256i n, __m256i d) noexcept {
  const __m256 above = _mm256_add_ps(_mm256_div_ps(_mm256_cvtepi32_ps(n), _mm256_cvtepi32_ps(d)),
                                     _mm256_set1_ps(0x1p-15f));
  const __m256i q = _mm256_cvttps_epi32(above);
  return _mm256_add_epi32(q, _mm256_cmpgt_epi32(_mm256_mullo_epi32(q, d), n));
}

// n / 36 truncated, eight lanes of |n| < 2^23: single precision holds each
// exactly, and the product by the reciprocal rounded up, truncated, is the
// integer quotient (toward zero, as the scalar division of a negative Nxy).
Y_AVX2_INLINE __m256i By36(__m256i n) noexcept {
  return _mm256_cvttps_epi32(_mm256_mul_ps(_mm256_cvtepi32_ps(n), _mm256_set1_ps(kYFExtractReciprocal36)));
}

// n / 65025 truncated, four lanes of 0 <= n < 2^31, in double precision.
Y_AVX2_INLINE __m256d By65025(__m128i n) noexcept {
  return _mm256_round_pd(_mm256_mul_pd(_mm256_cvtepi32_pd(n), _mm256_set1_pd(kYFExtractReciprocal65025)),
                         _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
}

}  // namespace

namespace {

// What the orientations of eight pixels take from their normalised
// moments: A = Nxx - Nyy, B = 2 Nxy, the scaled ratio of the smaller of |A|
// and |B| to the larger, whether |A| is the larger and whether the lane is
// scaled at all.
struct OrientationParts {
  __m256i A, B, ratio, aIsLarger, scaled;
};

// The parts from A, a sign source for B (B itself, or any value of B's
// sign wherever B is not 0) and the magnitudes a = |A|, b = |B|.
template <bool kOld>
Y_AVX2_INLINE OrientationParts PartsOf(__m256i A, __m256i signOfB, __m256i a, __m256i b) noexcept {
  // Few constants, so that every one stays in a register.  The scaling: the
  // smaller of a and b becomes (m + 126 small) / (2 m), the larger 63 (the
  // same formula on m gives 63); the old one (m / 2 + 49 small) / m and 49.
  // Below that constant (m < 64, m < 50) both stay as they are.
  const __m256i larger = _mm256_set1_epi32(kOld ? 49 : 63);
  OrientationParts parts;
  parts.A = A;
  parts.B = signOfB;
  const __m256i m = _mm256_max_epi32(a, b), small = _mm256_min_epi32(a, b);
  __m256i numerator, denominator;
  if constexpr (kOld) {
    // m / 2 + 49 small, over m
    numerator = _mm256_add_epi32(
        _mm256_srli_epi32(m, 1),
        _mm256_add_epi32(_mm256_add_epi32(_mm256_slli_epi32(small, 5), _mm256_slli_epi32(small, 4)), small));
    denominator = m;
  } else {
    // m + 126 small, over 2 m
    numerator = _mm256_add_epi32(m, _mm256_sub_epi32(_mm256_slli_epi32(small, 7), _mm256_slli_epi32(small, 1)));
    denominator = _mm256_slli_epi32(m, 1);
  }
  // Scaled where m > the constant; elsewhere the quotient is discarded
  // and the denominator raised to the constant, away from 0.
  parts.scaled = _mm256_cmpgt_epi32(m, larger);
  // (|A| <= 1530^2 and |B| <= 2 x 1530^2, so m < 2^23, the numerator is at
  // most 127 m < 2^30 and the denominator below 2^24; the kept quotients
  // are at most 63, the discarded ones below 128.)
  parts.ratio = SmallQuotient(numerator, _mm256_max_epi32(denominator, larger));
  parts.aIsLarger = _mm256_cmpeq_epi32(a, m);
  return parts;
}

template <bool kOld>
Y_AVX2_INLINE OrientationParts OrientationPartsOf(__m256i vxx, __m256i vyy, __m256i vxy) noexcept {
  const __m256i A = _mm256_sub_epi32(vxx, vyy), B = _mm256_slli_epi32(vxy, 1);
  return PartsOf<kOld>(A, B, _mm256_abs_epi32(A), _mm256_abs_epi32(B));
}

// The orientations of eight pixels from their parts, in the low byte of
// each lane.
template <bool kOld>
Y_AVX2_INLINE __m256i OrientationsOfParts(const OrientationParts& parts, const YUInt8* table) noexcept {
  const __m256i zero = _mm256_setzero_si256(), k64 = _mm256_set1_epi32(64), k127 = _mm256_set1_epi32(127);
  const __m256i larger = _mm256_set1_epi32(kOld ? 49 : 63);
  const __m256i A = parts.A, B = parts.B, ratio = parts.ratio, aIsLarger = parts.aIsLarger, scaled = parts.scaled;
  __m256i t;
  if (_mm256_movemask_ps(_mm256_castsi256_ps(scaled)) == 0xFF) {
    // Every lane scaled: the larger of a and b is the constant L, the other
    // the ratio; t is T[L][ratio] where b is the larger, else T[ratio][L] =
    // 32 - T[L][ratio] (the rounded half angles of complementary angles add
    // up to 32, as none is halfway between two integers), so one row of the
    // table serves both.  (Read from the padded copy, which the row stores
    // might alias: the compiler then loads the quarters at each use rather
    // than keeping them in stack slots.)
    const __m256i fromRow = Lookup64(ratio, table + 64 * (kOld ? 49 : 63));
    t = _mm256_blendv_epi8(fromRow, _mm256_sub_epi32(_mm256_set1_epi32(32), fromRow), aIsLarger);
  } else {
    const __m256i a = _mm256_blendv_epi8(_mm256_abs_epi32(A), _mm256_blendv_epi8(ratio, larger, aIsLarger), scaled);
    const __m256i b = _mm256_blendv_epi8(_mm256_abs_epi32(B), _mm256_blendv_epi8(larger, ratio, aIsLarger), scaled);
    // t in the low byte of each lane (the bytes above are the table's next
    // ones, and only the low byte of what follows is kept).
    t = _mm256_i32gather_epi32(reinterpret_cast<const int*>(table), _mm256_add_epi32(_mm256_slli_epi32(b, 6), a), 1);
  }
  // theta = t (A > 0, B >= 0), 128 - t (A > 0, B < 0), 64 - t (A <= 0,
  // B > 0), 64 + t (A <= 0, B <= 0); the ridge runs across: (theta + 64)
  // mod 128.  That is t or -t, plus 64 where A > 0, modulo 128: -t where
  // A > 0 and B < 0 or A <= 0 and B > 0.
  const __m256i aPositive = _mm256_cmpgt_epi32(A, zero);
  const __m256i negate = _mm256_blendv_epi8(_mm256_cmpgt_epi32(B, zero), _mm256_cmpgt_epi32(zero, B), aPositive);
  const __m256i signedT = _mm256_sub_epi32(_mm256_xor_si256(t, negate), negate);
  return _mm256_and_si256(_mm256_add_epi32(signedT, _mm256_and_si256(aPositive, k64)), k127);
}

template <bool kOld>
Y_AVX2_INLINE __m256i OrientationsOf(__m256i vxx, __m256i vyy, __m256i vxy, const YUInt8* table) noexcept {
  return OrientationsOfParts<kOld>(OrientationPartsOf<kOld>(vxx, vyy, vxy), table);
}

// Two groups' parts for the byte look-up below: each packed to 16 bits
// (limited to the int16 range, so that a sign and a zero are kept), the
// first group's lanes 0-3 and the second's side by side in the lower
// half, their lanes 4-7 in the upper; scaled where both groups' lanes are.
struct PackedParts {
  __m256i A, B, ratio, aIsLarger, scaled;
};
Y_AVX2_INLINE PackedParts PackParts(const OrientationParts& p, const OrientationParts& q) noexcept {
  return {_mm256_packs_epi32(p.A, q.A), _mm256_packs_epi32(p.B, q.B), _mm256_packs_epi32(p.ratio, q.ratio),
          _mm256_packs_epi32(p.aIsLarger, q.aIsLarger), _mm256_and_si256(p.scaled, q.scaled)};
}
// Four groups of eight 32-bit lanes (as two packed pairs) as bytes limited
// to 0..255 (from 0 up), as StoreLowBytes limits them, or to the int8 range
// (Signed), in the packing order: the groups' lanes 0-3 side by side, then
// their lanes 4-7, which Unpacked puts back in pixel order.
Y_AVX2_INLINE __m256i PackUnsigned4(__m256i v0, __m256i v1, __m256i v2, __m256i v3) noexcept {
  return _mm256_packus_epi16(_mm256_packs_epi32(v0, v1), _mm256_packs_epi32(v2, v3));
}
Y_AVX2_INLINE __m256i Unpacked(__m256i packed) noexcept {
  return _mm256_permutevar8x32_epi32(packed, _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7));
}

// Whether the four groups of two packed pairs are scaled in every lane.
Y_AVX2_INLINE bool AllScaled(const PackedParts& p, const PackedParts& q) noexcept {
  return _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_and_si256(p.scaled, q.scaled))) == 0xFF;
}

// The orientations of 32 pixels, every lane scaled (AllScaled), as bytes in
// pixel order from the four groups' parts (two packed pairs): one row
// look-up serves all 32 bytes (Lookup64 reads each byte's bits 4 and 5 as
// it does a lane's), the signs taken from A and B packed to bytes, which
// keeps them and their zeros; the sum modulo 256 holds it modulo 128 too.
template <bool kOld>
Y_AVX2_INLINE __m256i ScaledOrientationBytes32(const PackedParts& p, const PackedParts& q,
                                               const YUInt8* table) noexcept {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i ratio = _mm256_packs_epi16(p.ratio, q.ratio), aIsLarger = _mm256_packs_epi16(p.aIsLarger, q.aIsLarger);
  const __m256i A = _mm256_packs_epi16(p.A, q.A), B = _mm256_packs_epi16(p.B, q.B);
  const __m256i fromRow = Lookup64(ratio, table + 64 * (kOld ? 49 : 63));
  const __m256i t = _mm256_blendv_epi8(fromRow, _mm256_sub_epi8(_mm256_set1_epi8(32), fromRow), aIsLarger);
  const __m256i aPositive = _mm256_cmpgt_epi8(A, zero);
  const __m256i negate = _mm256_blendv_epi8(_mm256_cmpgt_epi8(B, zero), _mm256_cmpgt_epi8(zero, B), aPositive);
  const __m256i signedT = _mm256_sub_epi8(_mm256_xor_si256(t, negate), negate);
  return Unpacked(_mm256_and_si256(_mm256_add_epi8(signedT, _mm256_and_si256(aPositive, _mm256_set1_epi8(64))),
                                   _mm256_set1_epi8(127)));
}

// The coherences' quotients k = v / q of eight pixels from their normalised
// moments (0 where the coherence is 0); module is the minimum module
// squared.  RootsOf makes the coherences from them: apart, so that a row
// may make all its quotients first and then all its roots, neither pass
// waiting on a division and a root in a row.
Y_AVX2_INLINE __m256i CoherenceQuotientsOf(__m256i vxx, __m256i vyy, __m256i vxy, __m256i module) noexcept {
  const __m256i k65025 = _mm256_set1_epi32(65025);
  // a = Nxx / 36 and so on (every normalised value is below 2^22).
  const __m256i a = By36(vxx), b = By36(vyy), c = By36(vxy);
  const __m256i a4 = _mm256_srai_epi32(a, 2), b4 = _mm256_srai_epi32(b, 2);
  const __m256i e = _mm256_add_epi32(a4, b4), e2 = _mm256_mullo_epi32(e, e);
  const __m256i c2 = _mm256_slli_epi32(_mm256_srai_epi32(c, 2), 1), d = _mm256_sub_epi32(a4, b4);
  const __m256i v = _mm256_add_epi32(_mm256_mullo_epi32(c2, c2), _mm256_mullo_epi32(d, d));
  // q = e^2 / 65025, in double precision for the division by q after it.
  const __m256d qLo = By65025(_mm256_castsi256_si128(e2)), qHi = By65025(_mm256_extracti128_si256(e2, 1));
  // k = v / q truncated (the double quotient truncated is the integer one;
  // below 2^31, as v is).  (q = 0 gives an invalid k, cleared below.)
  const __m256d vLo = _mm256_cvtepi32_pd(_mm256_castsi256_si128(v));
  const __m256d vHi = _mm256_cvtepi32_pd(_mm256_extracti128_si256(v, 1));
  const __m256i k = _mm256_setr_m128i(_mm256_cvttpd_epi32(_mm256_div_pd(vLo, qLo)),
                                      _mm256_cvttpd_epi32(_mm256_div_pd(vHi, qHi)));
  // 0 below the minimum module and where q = 0 (e^2 < 65025): its root is
  // then 0 too.
  const __m256i none =
      _mm256_or_si256(_mm256_cmpgt_epi32(module, _mm256_add_epi32(a, b)), _mm256_cmpgt_epi32(k65025, e2));
  return _mm256_andnot_si256(none, k);
}

// The coherences of eight pixels from their quotients k (each at least 0
// in its lane, to be limited to 255): g = sqrt(k) rounded to the nearer
// integer, in single precision.  For k <= 65535, k is exact and sqrt(k)
// lies at least 1 / (4 (sqrt(k) + g + 1/2)) > 2^-12 from every
// half-integer (k is an integer, (g + 1/2)^2 is not), while the rounded
// root is within 2^-16 of it: the same g, and never a tie.  Larger k give
// roots rounded to 256 or more, which the stored bytes limit to 255 as the
// scalar form does.
Y_AVX2_INLINE __m256i RootsOf(__m256i k) noexcept {
  return _mm256_cvttps_epi32(
      _mm256_round_ps(_mm256_sqrt_ps(_mm256_cvtepi32_ps(k)), _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC));
}

// The coherences of eight pixels from their normalised moments.
Y_AVX2_INLINE __m256i CoherencesOf(__m256i vxx, __m256i vyy, __m256i vxy, __m256i module) noexcept {
  return RootsOf(CoherenceQuotientsOf(vxx, vyy, vxy, module));
}

Y_AVX2_INLINE __m256i Load8(const YInt32* p) noexcept {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

template <bool kOld>
YInt32 OrientationRow(YInt32 w, const YInt32* nxx, const YInt32* nyy, const YInt32* nxy, YUInt8* out) noexcept {
  const YUInt8* table = AtanTable().bytes;
  // The last step overlaps the one before it where w is not a multiple of
  // 8 (its pixels are written twice, with the same values).
  if (w < 8) return 0;
  for (YInt32 x = 0; x < w; x += 8) {
    if (x + 8 > w) x = w - 8;
    StoreLowBytes(OrientationsOf<kOld>(Load8(nxx + x), Load8(nyy + x), Load8(nxy + x), table), out + x);
  }
  return w;
}

}  // namespace

YInt32 YFExtractOrientationRowAvx2(YInt32 w, const YInt32* nxx, const YInt32* nyy, const YInt32* nxy,
                                   YBoolean useOldOrients, YUInt8* out) noexcept {
  return useOldOrients ? OrientationRow<true>(w, nxx, nyy, nxy, out) : OrientationRow<false>(w, nxx, nyy, nxy, out);
}

YInt32 YFExtractConstantQuotientsAvx2(YInt32 count, const YInt32* n, YInt32* by36, YInt32* by65025) noexcept {
  YInt32 x = 0;
  for (; x + 8 <= count; x += 8) {
    const __m256i v = Load8(n + x);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(by36 + x), By36(v));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(by65025 + x),
                        _mm256_setr_m128i(_mm256_cvttpd_epi32(By65025(_mm256_castsi256_si128(v))),
                                          _mm256_cvttpd_epi32(By65025(_mm256_extracti128_si256(v, 1)))));
  }
  return x;
}

YInt32 YFExtractCoherenceRowAvx2(YInt32 w, const YInt32* nxx, const YInt32* nyy, const YInt32* nxy, YUInt8 minModule,
                                 YUInt8* out) noexcept {
  const __m256i module = _mm256_set1_epi32(static_cast<YInt32>(minModule) * minModule);
  if (w < 8) return 0;
  for (YInt32 x = 0; x < w; x += 8) {
    if (x + 8 > w) x = w - 8;  // the last step overlapping the one before
    StoreLowBytes(CoherencesOf(Load8(nxx + x), Load8(nyy + x), Load8(nxy + x), module), out + x);
  }
  return w;
}

namespace {

// The lanes of the blocks' moments (block_moments_kernel.h): sixteen 16-bit
// lanes, eight 32-bit ones; and eight and four in the lower halves (in the
// VEX encoding, whose operations take no copies of their operands), for
// blocks of eight columns or fewer and blocks whose last sixteen-column
// step would read past the row.
struct BlockLanesAvx2 {
  using Vector = __m256i;
  static constexpr YInt32 k16 = 16;
  Y_AVX2_INLINE static Vector Zero() noexcept { return _mm256_setzero_si256(); }
  Y_AVX2_INLINE static Vector Widen(const YUInt8* p) noexcept {
    return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
  }
  Y_AVX2_INLINE static Vector Add16(Vector a, Vector b) noexcept { return _mm256_add_epi16(a, b); }
  Y_AVX2_INLINE static Vector Sub16(Vector a, Vector b) noexcept { return _mm256_sub_epi16(a, b); }
  Y_AVX2_INLINE static Vector Times4(Vector a) noexcept { return _mm256_slli_epi16(a, 2); }
  Y_AVX2_INLINE static Vector And(Vector a, Vector b) noexcept { return _mm256_and_si256(a, b); }
  Y_AVX2_INLINE static Vector MulAdd(Vector a, Vector b) noexcept { return _mm256_madd_epi16(a, b); }
  Y_AVX2_INLINE static Vector Add32(Vector a, Vector b) noexcept { return _mm256_add_epi32(a, b); }
  Y_AVX2_INLINE static Vector KeepFirst16(YInt32 n) noexcept {
    const __m256i lanes = _mm256_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    return _mm256_cmpgt_epi16(_mm256_set1_epi16(static_cast<YInt16>(n)), lanes);
  }
  Y_AVX2_INLINE static YInt64 Total32(Vector v) noexcept {
    const __m256i wide = _mm256_add_epi64(_mm256_cvtepi32_epi64(_mm256_castsi256_si128(v)),
                                          _mm256_cvtepi32_epi64(_mm256_extracti128_si256(v, 1)));
    const __m128i pair = _mm_add_epi64(_mm256_castsi256_si128(wide), _mm256_extracti128_si256(wide, 1));
    return _mm_cvtsi128_si64(pair) + _mm_extract_epi64(pair, 1);
  }
};
struct BlockLanesAvx128 {
  using Vector = __m128i;
  static constexpr YInt32 k16 = 8;
  Y_AVX2_INLINE static Vector Zero() noexcept { return _mm_setzero_si128(); }
  Y_AVX2_INLINE static Vector Widen(const YUInt8* p) noexcept {
    return _mm_cvtepu8_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)));
  }
  Y_AVX2_INLINE static Vector Add16(Vector a, Vector b) noexcept { return _mm_add_epi16(a, b); }
  Y_AVX2_INLINE static Vector Sub16(Vector a, Vector b) noexcept { return _mm_sub_epi16(a, b); }
  Y_AVX2_INLINE static Vector Times4(Vector a) noexcept { return _mm_slli_epi16(a, 2); }
  Y_AVX2_INLINE static Vector And(Vector a, Vector b) noexcept { return _mm_and_si128(a, b); }
  Y_AVX2_INLINE static Vector MulAdd(Vector a, Vector b) noexcept { return _mm_madd_epi16(a, b); }
  Y_AVX2_INLINE static Vector Add32(Vector a, Vector b) noexcept { return _mm_add_epi32(a, b); }
  Y_AVX2_INLINE static Vector KeepFirst16(YInt32 n) noexcept {
    return _mm_cmpgt_epi16(_mm_set1_epi16(static_cast<YInt16>(n)), _mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7));
  }
  Y_AVX2_INLINE static YInt64 Total32(Vector v) noexcept {
    const __m128i wide = _mm_add_epi64(_mm_cvtepi32_epi64(v), _mm_cvtepi32_epi64(_mm_unpackhi_epi64(v, v)));
    return _mm_cvtsi128_si64(wide) + _mm_extract_epi64(wide, 1);
  }
};

}  // namespace

bool YFExtractBlockMomentsAvx2(const YFExtractImageBlock& block, YInt64 sums[3]) noexcept {
  // Sixteen columns a step where the block has more than eight and its last
  // step's reads stay in the row, else eight.
  const YInt32 columns = block.x1 - block.x0, tail = block.x0 + columns / 16 * 16;
  if (columns > 8 && (tail == block.x1 || tail + 16 <= block.w - 1)) {
    BlockMomentsOf<BlockLanesAvx2>(block, sums);
  } else {
    BlockMomentsOf<BlockLanesAvx128>(block, sums);
  }
  return true;
}

YInt32 YFExtractUpdateColumnsAvx2(YInt32 w, const YUInt8* const enter[3], YInt16* enterGradients,
                                  const YInt16* leaveGradients, YInt32* const columns[3]) noexcept {
  const __m256i zero = _mm256_setzero_si256();
  YInt32* xx = columns[0];
  YInt32* yy = columns[1];
  YInt32* xy = columns[2];
  const YUInt8 *eA = enter[0], *eR = enter[1], *eB = enter[2];
  // Sixteen columns x .. x+15 a step, whose reads reach x + 16 <= w - 1;
  // KEEP(g) clears the gradients of columns not to be changed.  The
  // gradients are laid out in the order (0, 2, 1, 3) of their 64-bit
  // quarters, so that the in-lane interleavings give columns x .. x+7 and
  // x+8 .. x+15 in order; so they are kept, at entry slot of the rows'
  // gradients (the leaving row's read before the entering row's written).
#define Y_LOAD(p) _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)))
#define Y_GX(a, r, b)                                                                              \
  _mm256_add_epi16(_mm256_slli_epi16(_mm256_sub_epi16(Y_LOAD(r + x + 1), Y_LOAD(r + x - 1)), 2), \
                   _mm256_sub_epi16(_mm256_add_epi16(Y_LOAD(a + x + 1), Y_LOAD(b + x + 1)),      \
                                    _mm256_add_epi16(Y_LOAD(a + x - 1), Y_LOAD(b + x - 1))))
#define Y_GY(a, b)                                                                             \
  _mm256_add_epi16(_mm256_slli_epi16(_mm256_sub_epi16(Y_LOAD(b + x), Y_LOAD(a + x)), 2),     \
                   _mm256_sub_epi16(_mm256_add_epi16(Y_LOAD(b + x - 1), Y_LOAD(b + x + 1)), \
                                    _mm256_add_epi16(Y_LOAD(a + x - 1), Y_LOAD(a + x + 1))))
#define Y_STEP(KEEP, slot)                                                                                           \
  do {                                                                                                               \
    const __m256i gxE = _mm256_permute4x64_epi64(KEEP(Y_GX(eA, eR, eB)), 0xD8);                                      \
    const __m256i gyE = _mm256_permute4x64_epi64(KEEP(Y_GY(eA, eB)), 0xD8);                                          \
    const __m256i gxL = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(leaveGradients + (slot)));               \
    const __m256i gyL = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(leaveGradients + (slot) + 16));          \
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(enterGradients + (slot)), gxE);                                   \
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(enterGradients + (slot) + 16), gyE);                              \
    const __m256i gxN = _mm256_sub_epi16(zero, gxL), gyN = _mm256_sub_epi16(zero, gyL);                              \
    const __m256i xLo = _mm256_unpacklo_epi16(gxE, gxL), xHi = _mm256_unpackhi_epi16(gxE, gxL);                      \
    const __m256i xNLo = _mm256_unpacklo_epi16(gxE, gxN), xNHi = _mm256_unpackhi_epi16(gxE, gxN);                    \
    const __m256i yLo = _mm256_unpacklo_epi16(gyE, gyL), yHi = _mm256_unpackhi_epi16(gyE, gyL);                      \
    const __m256i yNLo = _mm256_unpacklo_epi16(gyE, gyN), yNHi = _mm256_unpackhi_epi16(gyE, gyN);                    \
    __m256i* pxx = reinterpret_cast<__m256i*>(xx + x);                                                               \
    __m256i* pyy = reinterpret_cast<__m256i*>(yy + x);                                                               \
    __m256i* pxy = reinterpret_cast<__m256i*>(xy + x);                                                               \
    _mm256_storeu_si256(pxx, _mm256_add_epi32(_mm256_loadu_si256(pxx), _mm256_madd_epi16(xLo, xNLo)));               \
    _mm256_storeu_si256(pxx + 1, _mm256_add_epi32(_mm256_loadu_si256(pxx + 1), _mm256_madd_epi16(xHi, xNHi)));       \
    _mm256_storeu_si256(pyy, _mm256_add_epi32(_mm256_loadu_si256(pyy), _mm256_madd_epi16(yLo, yNLo)));               \
    _mm256_storeu_si256(pyy + 1, _mm256_add_epi32(_mm256_loadu_si256(pyy + 1), _mm256_madd_epi16(yHi, yNHi)));       \
    _mm256_storeu_si256(pxy, _mm256_add_epi32(_mm256_loadu_si256(pxy), _mm256_madd_epi16(xLo, yNLo)));               \
    _mm256_storeu_si256(pxy + 1, _mm256_add_epi32(_mm256_loadu_si256(pxy + 1), _mm256_madd_epi16(xHi, yNHi)));       \
  } while (false)
#define Y_ALL(g) (g)
  if (w < 18) return 1;
  YInt32 x = 1;
  YInt64 slot = 0;
  for (; x + 16 <= w - 1; x += 16, slot += 32) Y_STEP(Y_ALL, slot);
  // The last columns (fewer than 16 left): the step over the row's last 16
  // columns, the gradients of those already done cleared (their products
  // then change nothing), in a slot of its own after the others.
  if (x < w - 1) {
    const __m256i done = _mm256_set1_epi16(static_cast<YInt16>(x - (w - 17) - 1));
    const __m256i lanes = _mm256_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m256i keep = _mm256_cmpgt_epi16(lanes, done);
    x = w - 17;
#define Y_KEEP(g) _mm256_and_si256(g, keep)
    Y_STEP(Y_KEEP, slot);
#undef Y_KEEP
    x = w - 1;
  }
#undef Y_ALL
#undef Y_STEP
#undef Y_GY
#undef Y_GX
#undef Y_LOAD
  return x;
}

namespace {

// The prefix sums of the three column rows (see YFExtractNormaliseRowAvx2).
Y_AVX2_INLINE void PrefixRows(YInt32 w, YInt32 rr, const YInt32* const columns[3], YInt32* prefix) noexcept {
  const YInt64 stride = static_cast<YInt64>(w) + 2 * (static_cast<YInt64>(rr) + 1);
  const YInt32 *cxx = columns[0], *cyy = columns[1], *cxy = columns[2];
  YInt32* qxx = prefix;
  YInt32* qyy = prefix + stride;
  YInt32* qxy = prefix + 2 * stride;
  // Prefix sums eight at a time, the three moments in one pass: within each
  // half, then the lower half's total into the upper, then the total so
  // far (the carry).
  const __m256i last = _mm256_set1_epi32(7);
  YInt32 *pxx = qxx + rr + 1, *pyy = qyy + rr + 1, *pxy = qxy + rr + 1;
  __m256i carryXx = _mm256_setzero_si256(), carryYy = carryXx, carryXy = carryXx;
  YInt32 x = 0;
#define Y_PREFIX(column, p, carry)                                                         \
  do {                                                                                     \
    __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(column + x));          \
    v = _mm256_add_epi32(v, _mm256_slli_si256(v, 4));                                      \
    v = _mm256_add_epi32(v, _mm256_slli_si256(v, 8));                                      \
    const __m256i lowTotal = _mm256_shuffle_epi32(v, _MM_SHUFFLE(3, 3, 3, 3));             \
    v = _mm256_add_epi32(v, _mm256_permute2x128_si256(lowTotal, lowTotal, 0x08));          \
    v = _mm256_add_epi32(v, carry);                                                        \
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + x), v);                             \
    carry = _mm256_permutevar8x32_epi32(v, last);                                          \
  } while (false)
  for (; x + 8 <= w; x += 8) {
    Y_PREFIX(cxx, pxx, carryXx);
    Y_PREFIX(cyy, pyy, carryYy);
    Y_PREFIX(cxy, pxy, carryXy);
  }
  // The last columns (fewer than eight left after a step): the row's last
  // eight again, from the prefix before them (those already made are
  // written again with the same values).
  if (x < w && x >= 8) {
    x = w - 8;
    carryXx = _mm256_set1_epi32(pxx[x - 1]);
    carryYy = _mm256_set1_epi32(pyy[x - 1]);
    carryXy = _mm256_set1_epi32(pxy[x - 1]);
    Y_PREFIX(cxx, pxx, carryXx);
    Y_PREFIX(cyy, pyy, carryYy);
    Y_PREFIX(cxy, pxy, carryXy);
    x = w;
  }
#undef Y_PREFIX
  YUInt32 runXx = static_cast<YUInt32>(_mm256_cvtsi256_si32(carryXx));
  YUInt32 runYy = static_cast<YUInt32>(_mm256_cvtsi256_si32(carryYy));
  YUInt32 runXy = static_cast<YUInt32>(_mm256_cvtsi256_si32(carryXy));
  for (; x < w; x++) {
    runXx += static_cast<YUInt32>(cxx[x]);
    runYy += static_cast<YUInt32>(cyy[x]);
    runXy += static_cast<YUInt32>(cxy[x]);
    pxx[x] = static_cast<YInt32>(runXx);
    pyy[x] = static_cast<YInt32>(runYy);
    pxy[x] = static_cast<YInt32>(runXy);
  }
  // The rr + 1 copies of the totals after the row: eight (or four) a
  // store, the last store ending at the last copy (over copies already
  // written, with the same values).
  const YInt32 copies = rr + 1;
  if (copies >= 4) {
    const __m256i totalXx = _mm256_set1_epi32(static_cast<YInt32>(runXx));
    const __m256i totalYy = _mm256_set1_epi32(static_cast<YInt32>(runYy));
    const __m256i totalXy = _mm256_set1_epi32(static_cast<YInt32>(runXy));
    auto fill = [&](YInt32 at, auto store) {
      store(pxx + w + at, totalXx);
      store(pyy + w + at, totalYy);
      store(pxy + w + at, totalXy);
    };
    auto store8 = [](YInt32* p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); };
    auto store4 = [](YInt32* p, __m256i v) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm256_castsi256_si128(v));
    };
    if (copies >= 8) {
      for (YInt32 i = 0; i + 8 < copies; i += 8) fill(i, store8);
      fill(copies - 8, store8);
    } else {
      fill(0, store4);
      fill(copies - 4, store4);
    }
    return;
  }
  for (YInt32 i = 0; i < copies; i++) {
    pxx[w + i] = static_cast<YInt32>(runXx);
    pyy[w + i] = static_cast<YInt32>(runYy);
    pxy[w + i] = static_cast<YInt32>(runXy);
  }
}

// The window sum at x .. x+7 of a prefix row (the window span entries on),
// with d^2 / 2 added.
Y_AVX2_INLINE __m256i WindowOf(const YInt32* q, YInt64 span, YInt32 x, __m256i half) noexcept {
  return _mm256_add_epi32(_mm256_sub_epi32(Load8(q + span + x), Load8(q + x)), half);
}

// Eight magnitudes below 2^31 divided by d^2: the high bits of each times
// the multiplier (exact).
Y_AVX2_INLINE __m256i DivideByWindow(__m256i magnitude, __m256i multiplier, __m128i shift) noexcept {
  return _mm256_blend_epi32(
      _mm256_srl_epi64(_mm256_mul_epu32(magnitude, multiplier), shift),
      _mm256_slli_epi64(_mm256_srl_epi64(_mm256_mul_epu32(_mm256_srli_epi64(magnitude, 32), multiplier), shift), 32),
      0xAA);
}

// The same for divisors whose shift s is 32 or more (every window wider
// than one pixel), one shift fewer: the odd lanes' products shifted by
// s - 32 hold the quotient in their upper halves, where it is kept.
Y_AVX2_INLINE __m256i DivideByWindowWide(__m256i magnitude, __m256i multiplier, __m128i shift,
                                         __m128i oddShift) noexcept {
  return _mm256_blend_epi32(_mm256_srl_epi64(_mm256_mul_epu32(magnitude, multiplier), shift),
                            _mm256_srl_epi64(_mm256_mul_epu32(_mm256_srli_epi64(magnitude, 32), multiplier), oddShift),
                            0xAA);
}

// What a row's window sums are taken from: the three prefix rows, the
// window's span and the divisor's constants.
struct WindowRows {
  const YInt32 *qxx, *qyy, *qxy;
  YInt64 span;
  __m256i half, multiplier;
  __m128i shift, oddShift;
};

// The normalised moments of eight pixels: Nxx, Nyy, |Nxy| and the window
// sum Nxy is the quotient of, whose sign Nxy has wherever it is not 0.
struct WindowMoments8 {
  __m256i xx, yy, xyMagnitude, xySum;
  __m256i Xy() const noexcept { return _mm256_sign_epi32(xyMagnitude, xySum); }
};

Y_AVX2_INLINE WindowMoments8 MomentsAt(const WindowRows& rows, YInt32 x) noexcept {
  WindowMoments8 v;
  v.xx = DivideByWindowWide(WindowOf(rows.qxx, rows.span, x, rows.half), rows.multiplier, rows.shift, rows.oddShift);
  v.yy = DivideByWindowWide(WindowOf(rows.qyy, rows.span, x, rows.half), rows.multiplier, rows.shift, rows.oddShift);
  v.xySum = WindowOf(rows.qxy, rows.span, x, rows.half);
  v.xyMagnitude = DivideByWindowWide(_mm256_abs_epi32(v.xySum), rows.multiplier, rows.shift, rows.oddShift);
  return v;
}

// The parts of eight pixels as the 32-pixel step takes them: B's sign from
// the window sum, b = 2 |Nxy|.  Where Nxy is 0 the sign may differ from
// B's, but only where every lane is scaled is it read (the step's other
// path makes the parts again), and there b = 0 is the smaller, its ratio
// 0, and t = 32 - T[L][0] = 0, whose sign does not matter.
template <bool kOld>
Y_AVX2_INLINE OrientationParts StepPartsOf(const WindowMoments8& v) noexcept {
  const __m256i A = _mm256_sub_epi32(v.xx, v.yy);
  return PartsOf<kOld>(A, v.xySum, _mm256_abs_epi32(A), _mm256_slli_epi32(v.xyMagnitude, 1));
}

// The orientations of the 32 pixels at x as bytes in pixel order, each
// group of eight as the eight-pixel step makes it: the 32-pixel step's
// other path (some lane unscaled), out of line, so that the step keeps
// none of what it would need in registers or stack slots.
template <bool kOld>
[[gnu::noinline]] __m256i OrientationBytes32(const WindowRows& rows, YInt32 x, const YUInt8* table) noexcept {
  auto orientationsAt = [&](YInt32 at) {
    const WindowMoments8 v = MomentsAt(rows, at);
    return OrientationsOf<kOld>(v.xx, v.yy, v.Xy(), table);
  };
  return Unpacked(
      PackUnsigned4(orientationsAt(x), orientationsAt(x + 8), orientationsAt(x + 16), orientationsAt(x + 24)));
}

// A row's orientations (kOrient 1, or 2 by the old rule) and coherences
// (kCoherences) straight from the prefix rows, the moments never stored:
// 32 pixels a step while a whole step fits, their orientations made and
// stored as bytes at once, then eight a step, the last step overlapping
// the one before it where the rest is not a multiple of 8.  For w >= 8 and
// a divisor shift of 32 or more.  The coherences' quotients go to the
// row's work room and their roots are taken in a pass of their own: a step
// then holds no division waiting on another and a root on that, and the
// steps' long chains overlap better.
template <int kOrient, bool kCoherences>
void FieldRow(const YFExtractFieldRow& row, YUInt8 minModule) noexcept {
  const YInt32 w = row.w, rr = row.rr;
  const YInt32* prefix = row.prefix;
  const YFExtractWindowDivisor& divisor = row.divisor;
  YUInt8 *orientations = row.orientations, *coherences = row.coherences;
  YInt32* quotients = row.work;
  const YInt64 stride = static_cast<YInt64>(w) + 2 * (static_cast<YInt64>(rr) + 1);
  const WindowRows rows{prefix,
                        prefix + stride,
                        prefix + 2 * stride,
                        2 * static_cast<YInt64>(rr) + 1,
                        _mm256_set1_epi32(divisor.half),
                        _mm256_set1_epi32(static_cast<YInt32>(divisor.multiplier)),
                        _mm_cvtsi32_si128(divisor.shift),
                        _mm_cvtsi32_si128(divisor.shift - 32)};
  const YUInt8* table = AtanTable().bytes;
  const __m256i module = _mm256_set1_epi32(static_cast<YInt32>(minModule) * minModule);
  YInt32 x = 0;
  if constexpr (kOrient != 0) {
    for (; x + 32 <= w; x += 32) {
      auto group = [&](YInt32 at) {
        const WindowMoments8 v = MomentsAt(rows, at);
        if constexpr (kCoherences) {
          _mm256_storeu_si256(reinterpret_cast<__m256i*>(quotients + at),
                              CoherenceQuotientsOf(v.xx, v.yy, v.Xy(), module));
        }
        return StepPartsOf<kOrient == 2>(v);
      };
      const PackedParts low = PackParts(group(x), group(x + 8));
      const PackedParts high = PackParts(group(x + 16), group(x + 24));
      const __m256i bytes = AllScaled(low, high) ? ScaledOrientationBytes32<kOrient == 2>(low, high, table)
                                                 : OrientationBytes32<kOrient == 2>(rows, x, table);
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(orientations + x), bytes);
    }
  }
  for (; x < w; x += 8) {
    if (x + 8 > w) x = w - 8;
    const WindowMoments8 v = MomentsAt(rows, x);
    const __m256i xy = v.Xy();
    if constexpr (kOrient != 0) StoreLowBytes(OrientationsOf<kOrient == 2>(v.xx, v.yy, xy, table), orientations + x);
    if constexpr (kCoherences) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(quotients + x), CoherenceQuotientsOf(v.xx, v.yy, xy, module));
    }
  }
  if constexpr (kCoherences) {
    YInt32 c = 0;
    for (; c + 32 <= w; c += 32) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(coherences + c),
                          Unpacked(PackUnsigned4(RootsOf(Load8(quotients + c)), RootsOf(Load8(quotients + c + 8)),
                                                 RootsOf(Load8(quotients + c + 16)),
                                                 RootsOf(Load8(quotients + c + 24)))));
    }
    for (; c < w; c += 8) {
      if (c + 8 > w) c = w - 8;
      StoreLowBytes(RootsOf(Load8(quotients + c)), coherences + c);
    }
  }
}

}  // namespace

bool YFExtractNormaliseRowAvx2(YInt32 w, YInt32 rr, const YInt32* const columns[3], YInt32* prefix,
                               const YFExtractWindowDivisor& divisor, YInt32* const out[3]) noexcept {
  const YInt64 stride = static_cast<YInt64>(w) + 2 * (static_cast<YInt64>(rr) + 1);
  PrefixRows(w, rr, columns, prefix);
  const YInt32* qxx = prefix;
  const YInt32* qyy = prefix + stride;
  const YInt32* qxy = prefix + 2 * stride;
  // The windows, each divided by d^2: the high bits of |n| times the
  // multiplier (exact for |n| < 2^31), the sign put back for Nxy.
  const __m256i half = _mm256_set1_epi32(divisor.half);
  const __m256i multiplier = _mm256_set1_epi32(static_cast<YInt32>(divisor.multiplier));
  const __m128i shift = _mm_cvtsi32_si128(divisor.shift);
  const YInt64 span = 2 * static_cast<YInt64>(rr) + 1;
  YInt32 *oxx = out[0], *oyy = out[1], *oxy = out[2];
  YInt32 x = 0;
  for (; x + 8 <= w; x += 8) {
    // The sums of squares are never negative.
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(oxx + x),
                        DivideByWindow(WindowOf(qxx, span, x, half), multiplier, shift));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(oyy + x),
                        DivideByWindow(WindowOf(qyy, span, x, half), multiplier, shift));
    const __m256i n = WindowOf(qxy, span, x, half);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(oxy + x),
                        _mm256_sign_epi32(DivideByWindow(_mm256_abs_epi32(n), multiplier, shift), n));
  }
  auto window = [&](const YInt32* q) {
    return static_cast<YInt32>(static_cast<YUInt32>(q[span + x]) - static_cast<YUInt32>(q[x])) + divisor.half;
  };
  for (; x < w; x++) {
    oxx[x] = YFExtractDivideByWindow(window(qxx), divisor);
    oyy[x] = YFExtractDivideByWindow(window(qyy), divisor);
    oxy[x] = YFExtractDivideByWindow(window(qxy), divisor);
  }
  return true;
}

bool YFExtractFieldRowAvx2(const YFExtractFieldRow& row, const YFExtractMomentNeeds& needs) noexcept {
  // (A one-pixel window, shift 31, is left to the moment rows.)
  if (row.w < 8 || (!needs.orientations && !needs.coherences) || row.divisor.shift < 32) return false;
  PrefixRows(row.w, row.rr, row.columns, row.prefix);
  const YInt32 orient = !needs.orientations ? 0 : needs.useOldOrients ? 2 : 1;
  const YUInt8 module = needs.minModule;
  if (!needs.coherences) {
    if (orient == 1) FieldRow<1, false>(row, module);
    else FieldRow<2, false>(row, module);
  } else if (orient == 0) {
    FieldRow<0, true>(row, module);
  } else if (orient == 1) {
    FieldRow<1, true>(row, module);
  } else {
    FieldRow<2, true>(row, module);
  }
  return true;
}

#endif
