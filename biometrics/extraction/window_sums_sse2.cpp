// The SSE2 forms of the window sums' row kernels: column updates by the
// bytes or 32-bit words entering minus those leaving (NULL: none), alone or
// with the prefix sums of the columns they leave, prefix sums of 16- and
// 32-bit columns, the 3x3 column sums a[x] + b[x] + c[x], the binarization's
// row over 16-bit window sums, and the rows of the filters and the bad-area
// mask read from window sums (window means, contrast normalisation, 3x3
// means, light smoothing, the mask's rows), eight 16-bit lanes (four 32-bit
// ones) a step over the lanes type below (window_sums_kernel.h, written once
// for this form and the AVX2 one, where why they equal the scalar forms is
// said), and the 16-bit counts of a row.  Each does the part of a row it
// can and returns where the scalar loop goes on; the stages run them in the
// form the chooser gave, beside the AVX2 forms (the counts have no AVX2
// form): the counts are products below 2^16 where the caller uses them
// (every clipped window at most 65,535 positions).
#include "biometrics/extraction/window_sums_private.h"

#include "core/kit/simd.h"

#include <cstring>

#if Y_SIMD_SSE2
#include <emmintrin.h>

#include "biometrics/extraction/window_sums_kernel.h"

namespace {

// Eight 16-bit lanes (four 32-bit ones) for the column and prefix rows of
// window_sums_kernel.h.
struct Sse2Lanes {
  using Vector = __m128i;
  static constexpr YInt32 k16 = 8;
  static Vector Zero() noexcept { return _mm_setzero_si128(); }
  static Vector Load(const void* p) noexcept { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }
  static void Store(void* p, Vector v) noexcept { _mm_storeu_si128(static_cast<__m128i*>(p), v); }
  static Vector Set16(YInt16 v) noexcept { return _mm_set1_epi16(v); }
  static Vector Set32(YInt32 v) noexcept { return _mm_set1_epi32(v); }
  static Vector Add16(Vector a, Vector b) noexcept { return _mm_add_epi16(a, b); }
  static Vector Sub16(Vector a, Vector b) noexcept { return _mm_sub_epi16(a, b); }
  static Vector Add32(Vector a, Vector b) noexcept { return _mm_add_epi32(a, b); }
  static Vector Sub32(Vector a, Vector b) noexcept { return _mm_sub_epi32(a, b); }
  static Vector And(Vector a, Vector b) noexcept { return _mm_and_si128(a, b); }
  static Vector Mullo16(Vector a, Vector b) noexcept { return _mm_mullo_epi16(a, b); }
  static Vector SubsU16(Vector a, Vector b) noexcept { return _mm_subs_epu16(a, b); }
  static Vector MulhiU16(Vector a, Vector b) noexcept { return _mm_mulhi_epu16(a, b); }
  static Vector Min16(Vector a, Vector b) noexcept { return _mm_min_epi16(a, b); }
  static Vector Max16(Vector a, Vector b) noexcept { return _mm_max_epi16(a, b); }
  static Vector AndNot(Vector a, Vector b) noexcept { return _mm_andnot_si128(a, b); }
  static Vector CmpGt32(Vector a, Vector b) noexcept { return _mm_cmpgt_epi32(a, b); }
  static Vector Low32U(Vector v) noexcept { return _mm_unpacklo_epi16(v, _mm_setzero_si128()); }
  static Vector High32U(Vector v) noexcept { return _mm_unpackhi_epi16(v, _mm_setzero_si128()); }
  static Vector Quotients32(Vector a, Vector b) noexcept {
    return _mm_cvttps_epi32(_mm_div_ps(_mm_cvtepi32_ps(a), _mm_cvtepi32_ps(b)));
  }
  static Vector Pack32(Vector a, Vector b) noexcept { return _mm_packs_epi32(a, b); }
  static Vector Load16U32(const YUInt16* p) noexcept {
    return _mm_unpacklo_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), _mm_setzero_si128());
  }
  static void StoreBytes32(YUInt8* out, Vector q) noexcept {
    const __m128i q16 = _mm_packs_epi32(q, q);
    const YInt32 bytes = _mm_cvtsi128_si32(_mm_packus_epi16(q16, q16));
    std::memcpy(out, &bytes, 4);
  }
  // The double lanes of the window means past 16-bit counts, two a vector.
  using Doubles = __m128d;
  static Doubles SetDoubles(double v) noexcept { return _mm_set1_pd(v); }
  static Doubles LowDoubles(Vector v) noexcept { return _mm_cvtepi32_pd(v); }
  static Doubles HighDoubles(Vector v) noexcept { return _mm_cvtepi32_pd(_mm_shuffle_epi32(v, 0x4E)); }
  static Doubles MulDoubles(Doubles a, Doubles b) noexcept { return _mm_mul_pd(a, b); }
  static Doubles DivDoubles(Doubles a, Doubles b) noexcept { return _mm_div_pd(a, b); }
  static void StoreTruncated(YUInt8* out, Doubles a, Doubles b) noexcept {
    const __m128i q = _mm_unpacklo_epi64(_mm_cvttpd_epi32(a), _mm_cvttpd_epi32(b));
    const __m128i q16 = _mm_packs_epi32(q, q);
    const YInt32 bytes = _mm_cvtsi128_si32(_mm_packus_epi16(q16, q16));
    std::memcpy(out, &bytes, 4);
  }
  // Eight byte lanes (the upper half of a vector 0) for the bad-area mask's
  // flags and sums: the masks of two vectors packed, their sums of absolute
  // differences in the low 64-bit lane.
  using Bytes = __m128i;
  static Bytes MaskBytes(Vector a, Vector b) noexcept {
    return _mm_packs_epi16(_mm_packs_epi32(a, b), _mm_setzero_si128());
  }
  static Bytes LoadBytes(const YUInt8* p) noexcept { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); }
  static void StoreBytesOf(YUInt8* p, Bytes v) noexcept { _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v); }
  static Bytes SetBytes(char v) noexcept { return _mm_set1_epi8(v); }
  static Bytes AndBytes(Bytes a, Bytes b) noexcept { return _mm_and_si128(a, b); }
  static Bytes OrBytes(Bytes a, Bytes b) noexcept { return _mm_or_si128(a, b); }
  static Bytes AndNotBytes(Bytes a, Bytes b) noexcept { return _mm_andnot_si128(a, b); }
  static Bytes KeepBytesFrom(YInt32 done) noexcept {
    const __m128i lanes = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    return _mm_cmpgt_epi8(lanes, _mm_set1_epi8(static_cast<char>(done - 1)));
  }
  static Bytes AddByteSums(Bytes sums, Bytes v) noexcept {
    return _mm_add_epi64(sums, _mm_sad_epu8(v, _mm_setzero_si128()));
  }
  static YInt64 Total(Bytes sums) noexcept { return _mm_cvtsi128_si32(sums); }
  template <int kShift>
  static Vector ShiftRight16(Vector v) noexcept {
    return _mm_srli_epi16(v, kShift);
  }
  static Vector CmpEq16(Vector a, Vector b) noexcept { return _mm_cmpeq_epi16(a, b); }
  static Vector CmpGt16(Vector a, Vector b) noexcept { return _mm_cmpgt_epi16(a, b); }
  static Vector Select(Vector mask, Vector ifSet, Vector ifClear) noexcept {
    return _mm_or_si128(_mm_and_si128(mask, ifSet), _mm_andnot_si128(mask, ifClear));
  }
  static void StoreInverted(YUInt8* out, Vector m) noexcept {
    const __m128i reaches = _mm_xor_si128(m, _mm_set1_epi16(-1));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packs_epi16(reaches, reaches));
  }
  static void Zip16(Vector a, Vector b, Vector* low, Vector* high) noexcept {
    *low = _mm_unpacklo_epi16(a, b);
    *high = _mm_unpackhi_epi16(a, b);
  }
  static void StoreWords(YUInt32* out, Vector lo, Vector hi) noexcept {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi16(lo, hi));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4), _mm_unpackhi_epi16(lo, hi));
  }
  static void StoreBytes(YUInt8* out, Vector v) noexcept {
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(v, v));
  }
  static Vector Widen(const YUInt8* p) noexcept {
    return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), _mm_setzero_si128());
  }
  static Vector Low32(Vector d) noexcept { return _mm_unpacklo_epi16(d, _mm_srai_epi16(d, 15)); }
  static Vector High32(Vector d) noexcept { return _mm_unpackhi_epi16(d, _mm_srai_epi16(d, 15)); }
  static Vector Prefix32(Vector v, Vector carry) noexcept {
    v = _mm_add_epi32(v, _mm_slli_si128(v, 4));
    v = _mm_add_epi32(v, _mm_slli_si128(v, 8));
    return _mm_add_epi32(v, carry);
  }
  static Vector Prefix16(Vector v, Vector carry) noexcept {
    v = _mm_add_epi16(v, _mm_slli_si128(v, 2));
    v = _mm_add_epi16(v, _mm_slli_si128(v, 4));
    v = _mm_add_epi16(v, _mm_slli_si128(v, 8));
    return _mm_add_epi16(v, carry);
  }
  static Vector Last32(Vector v) noexcept { return _mm_shuffle_epi32(v, 0xFF); }
  static Vector Last16(Vector v) noexcept {
    const __m128i top = _mm_shufflehi_epi16(v, 0xFF);
    return _mm_unpackhi_epi64(top, top);
  }
  static Vector KeepFrom16(YInt32 done) noexcept {
    return _mm_cmpgt_epi16(_mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7), _mm_set1_epi16(static_cast<YInt16>(done - 1)));
  }
  static Vector KeepFrom32(YInt32 done) noexcept {
    return _mm_cmpgt_epi32(_mm_setr_epi32(0, 1, 2, 3), _mm_set1_epi32(done - 1));
  }
};

}  // namespace

YInt32 YFExtractWindowUpdateBytesSse2(YUInt32* columns, YInt32 w, const YUInt8* enter, const YUInt8* leave) noexcept {
  return UpdateBytesOf<Sse2Lanes, false>(columns, w, enter, leave, nullptr);
}
YInt32 YFExtractWindowUpdatePrefixBytesSse2(YUInt32* columns, YInt32 w, const YUInt8* enter, const YUInt8* leave,
                                            YUInt32* P) noexcept {
  return UpdateBytesOf<Sse2Lanes, true>(columns, w, enter, leave, P);
}
YInt32 YFExtractWindowUpdateBytesSse2(YUInt16* columns, YInt32 w, const YUInt8* enter, const YUInt8* leave) noexcept {
  return UpdateBytesOf<Sse2Lanes, false>(columns, w, enter, leave, nullptr);
}
YInt32 YFExtractWindowUpdatePrefixBytesSse2(YUInt16* columns, YInt32 w, const YUInt8* enter, const YUInt8* leave,
                                            YUInt16* P) noexcept {
  return UpdateBytesOf<Sse2Lanes, true>(columns, w, enter, leave, P);
}
YInt32 YFExtractWindowPrefixSse2(const YUInt16* columns, YInt32 w, YUInt16* P) noexcept {
  return Prefix16<Sse2Lanes>(columns, w, P);
}
YInt32 YFExtractWindowUpdateWordsSse2(YUInt32* columns, YInt32 w, const YUInt32* enter, const YUInt32* leave) noexcept {
  return UpdateWords<Sse2Lanes, false>(columns, w, enter, leave, nullptr);
}
YInt32 YFExtractWindowUpdatePrefixWordsSse2(YUInt32* columns, YInt32 w, const YUInt32* enter, const YUInt32* leave,
                                            YUInt32* P) noexcept {
  return UpdateWords<Sse2Lanes, true>(columns, w, enter, leave, P);
}
YInt32 YFExtractWindowPrefixSse2(const YUInt32* columns, YInt32 w, YUInt32* P) noexcept {
  return Prefix32<Sse2Lanes>(columns, w, P);
}

YInt32 YFExtractWindowMeansRowSse2(const YFExtractWindowSums32& window, YInt32 w, YInt32 x, YUInt8* out) noexcept {
  return WindowMeansRow<Sse2Lanes>(window, w, x, out);
}
YInt32 YFExtractNormalizeRowSse2(YInt32 w, const YUInt8* D, const YUInt8* c, const YUInt8* p, YInt32 x,
                                 YUInt8* out) noexcept {
  return NormalizeRow<Sse2Lanes>(w, D, c, p, x, out);
}
YInt32 YFExtractBadAreaRowSse2(const YFExtractBadAreaRow& row, YInt32 x, YInt64* pSum, YInt64* pGood) noexcept {
  return BadAreaRow<Sse2Lanes>(row, x, pSum, pGood);
}
YInt32 YFExtractGFlagsRowSse2(YInt32 W, const YUInt16* sums, const YUInt8* o, YInt32 X, YUInt32* f) noexcept {
  return GFlagsRow<Sse2Lanes>(W, sums, o, X, f);
}
YInt32 YFExtractGDoubledFlagsRowSse2(YInt32 W, const YUInt8* row, const YUInt8* neighbour, const YUInt8* o, YInt32 x,
                                     YUInt32* f) noexcept {
  return GDoubledFlagsRow<Sse2Lanes>(W, row, neighbour, o, x, f);
}
YInt32 YFExtractMean3x3SumsRowSse2(YInt32 w, const YUInt16* sums, YInt32 x, YUInt8* out) noexcept {
  return Mean3x3SumsRow<Sse2Lanes>(w, sums, x, out);
}
YInt32 YFExtractSmoothLightRowSse2(YInt32 w, const YUInt8* a, const YUInt8* b, const YUInt8* c, YInt32 x,
                                   YUInt8* out) noexcept {
  return SmoothLightRow<Sse2Lanes>(w, a, b, c, x, out);
}

YInt32 YFExtractBinarizeRow16Sse2(const YFExtractBinarizeRow<YUInt16>& r, YInt32 x) noexcept {
  return BinarizeRow16Of<Sse2Lanes>(r, x);
}

// The 3x3 column sums, sixteen a step from one load of each row (the
// lanes' eight a step measured a third more instructions).
YInt32 YFExtractColumnSums3Sse2(YInt32 w, const YUInt8* a, const YUInt8* b, const YUInt8* c, YUInt16* sums) noexcept {
  YInt32 x = 0;
  const __m128i zero = _mm_setzero_si128();
  for (; x <= w - 16; x += 16) {
    const __m128i u = Sse2Lanes::Load(a + x), v = Sse2Lanes::Load(b + x), t = Sse2Lanes::Load(c + x);
    const __m128i lo = _mm_add_epi16(_mm_add_epi16(_mm_unpacklo_epi8(u, zero), _mm_unpacklo_epi8(v, zero)),
                                     _mm_unpacklo_epi8(t, zero));
    const __m128i hi = _mm_add_epi16(_mm_add_epi16(_mm_unpackhi_epi8(u, zero), _mm_unpackhi_epi8(v, zero)),
                                     _mm_unpackhi_epi8(t, zero));
    Sse2Lanes::Store(sums + x, lo);
    Sse2Lanes::Store(sums + x + 8, hi);
  }
  return x;
}

// The 16-bit counts of a row: columns in each window times the rows.
YInt32 YFExtractWindowCountsSse2(const YUInt16* columnsIn, YInt32 w, YUInt16 rows, YUInt16* counts) noexcept {
  const __m128i r = _mm_set1_epi16(static_cast<YInt16>(rows));
  YInt32 x = 0;
  for (; x <= w - 8; x += 8) {
    const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(columnsIn + x));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(counts + x), _mm_mullo_epi16(in, r));
  }
  return x;
}

#endif
