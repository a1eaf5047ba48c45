// The AVX2 forms of the vector window sums and of the rows read from them:
// column updates sixteen columns a step (alone or with the prefix sums of
// the columns they leave; word rows eight), the 3x3 column sums, prefix
// sums, the binarization's comparisons, the G values and the means of
// 16-bit window sums; and, over the lanes type below, the rows written once
// in window_sums_kernel.h for this form and the SSE2 one: the window means,
// the contrast normalisation, the 3x3 means, the light smoothing and the
// bad-area mask's rows, sixteen pixels a step.  Built with -mavx2 (only this
// file) and run where the chosen form is AVX2.  Each is a leaf loop over
// pointers whose helpers are always inlined, so that no vector goes on the
// stack; each returns how far it went, the SSE2 and scalar forms doing the
// rest of the row.  Where AVX2 is not compiled in the file holds nothing
// and the chooser never picks the form.
#include "biometrics/extraction/image_stages_private.h"
#include "biometrics/extraction/window_sums_private.h"
#include "core/kit/simd.h"

#if Y_SIMD_AVX2
#include <immintrin.h>

#include "biometrics/extraction/window_sums_kernel.h"

namespace {

// Helpers taking or giving vectors are always inlined: no 32-byte value is
// passed on the stack.
#define Y_AVX2_INLINE [[gnu::always_inline]] inline

Y_AVX2_INLINE __m256i Load8(const YUInt32* p) noexcept {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

// Eight 32-bit masks (or values up to 255) as eight bytes at out.
Y_AVX2_INLINE void StoreBytes8(YUInt8* out, __m256i v) noexcept {
  const __m256i p16 = _mm256_packs_epi32(v, v);  // halves: lanes 0-3 twice, 4-7 twice
  const __m128i words = _mm_unpacklo_epi64(_mm256_castsi256_si128(p16), _mm256_extracti128_si256(p16, 1));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packs_epi16(words, words));
}

Y_AVX2_INLINE void StoreUnsignedBytes8(YUInt8* out, __m256i v) noexcept {
  const __m256i p16 = _mm256_packs_epi32(v, v);
  const __m128i words = _mm_unpacklo_epi64(_mm256_castsi256_si128(p16), _mm256_extracti128_si256(p16, 1));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(words, words));
}

Y_AVX2_INLINE __m256i Bytes32(const YUInt8* p) noexcept {
  return _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)));
}

// All ones where sum < (v + 1) count for pixels x..x+7.
Y_AVX2_INLINE __m256i Reaches(const YUInt32* ends, const YUInt32* starts, const YUInt16* counts, YInt32 x,
                              __m256i vp1) noexcept {
  const __m256i sum = _mm256_sub_epi32(Load8(ends + x), Load8(starts + x));
  const __m256i count = _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(counts + x)));
  return _mm256_cmpgt_epi32(_mm256_mullo_epi32(count, vp1), sum);
}

// Eight quotients a / b of 16-bit values in exact float lanes (quotients up
// to 255, divisors below 256).
Y_AVX2_INLINE __m256i Quotients16(__m128i a, __m128i b) noexcept {
  return _mm256_cvttps_epi32(
      _mm256_div_ps(_mm256_cvtepi32_ps(_mm256_cvtepu16_epi32(a)), _mm256_cvtepi32_ps(_mm256_cvtepu16_epi32(b))));
}

// Sixteen 16-bit lanes (eight 32-bit ones) for the column and prefix rows
// of window_sums_kernel.h, every operation always inlined as the helpers
// above.
struct Avx2Lanes {
  using Vector = __m256i;
  static constexpr YInt32 k16 = 16;
  Y_AVX2_INLINE static Vector Zero() noexcept { return _mm256_setzero_si256(); }
  Y_AVX2_INLINE static Vector Load(const void* p) noexcept { return _mm256_loadu_si256(static_cast<const __m256i*>(p)); }
  Y_AVX2_INLINE static void Store(void* p, Vector v) noexcept { _mm256_storeu_si256(static_cast<__m256i*>(p), v); }
  Y_AVX2_INLINE static Vector Set16(YInt16 v) noexcept { return _mm256_set1_epi16(v); }
  Y_AVX2_INLINE static Vector Set32(YInt32 v) noexcept { return _mm256_set1_epi32(v); }
  Y_AVX2_INLINE static Vector Add16(Vector a, Vector b) noexcept { return _mm256_add_epi16(a, b); }
  Y_AVX2_INLINE static Vector Sub16(Vector a, Vector b) noexcept { return _mm256_sub_epi16(a, b); }
  Y_AVX2_INLINE static Vector Add32(Vector a, Vector b) noexcept { return _mm256_add_epi32(a, b); }
  Y_AVX2_INLINE static Vector Sub32(Vector a, Vector b) noexcept { return _mm256_sub_epi32(a, b); }
  Y_AVX2_INLINE static Vector And(Vector a, Vector b) noexcept { return _mm256_and_si256(a, b); }
  Y_AVX2_INLINE static Vector Mullo16(Vector a, Vector b) noexcept { return _mm256_mullo_epi16(a, b); }
  Y_AVX2_INLINE static Vector SubsU16(Vector a, Vector b) noexcept { return _mm256_subs_epu16(a, b); }
  Y_AVX2_INLINE static Vector MulhiU16(Vector a, Vector b) noexcept { return _mm256_mulhi_epu16(a, b); }
  Y_AVX2_INLINE static Vector Min16(Vector a, Vector b) noexcept { return _mm256_min_epi16(a, b); }
  Y_AVX2_INLINE static Vector Max16(Vector a, Vector b) noexcept { return _mm256_max_epi16(a, b); }
  Y_AVX2_INLINE static Vector AndNot(Vector a, Vector b) noexcept { return _mm256_andnot_si256(a, b); }
  Y_AVX2_INLINE static Vector CmpGt32(Vector a, Vector b) noexcept { return _mm256_cmpgt_epi32(a, b); }
  Y_AVX2_INLINE static Vector Low32U(Vector v) noexcept { return _mm256_cvtepu16_epi32(_mm256_castsi256_si128(v)); }
  Y_AVX2_INLINE static Vector High32U(Vector v) noexcept {
    return _mm256_cvtepu16_epi32(_mm256_extracti128_si256(v, 1));
  }
  Y_AVX2_INLINE static Vector Quotients32(Vector a, Vector b) noexcept {
    return _mm256_cvttps_epi32(_mm256_div_ps(_mm256_cvtepi32_ps(a), _mm256_cvtepi32_ps(b)));
  }
  Y_AVX2_INLINE static Vector Load16U32(const YUInt16* p) noexcept {
    return _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
  }
  Y_AVX2_INLINE static void StoreBytes32(YUInt8* out, Vector q) noexcept { StoreUnsignedBytes8(out, q); }
  // Packed within each half (a 0-3, b 0-3 | a 4-7, b 4-7), the quarters
  // put in order.
  Y_AVX2_INLINE static Vector Pack32(Vector a, Vector b) noexcept {
    return _mm256_permute4x64_epi64(_mm256_packs_epi32(a, b), 0xD8);
  }
  // The double lanes of the window means past 16-bit counts, four a vector.
  using Doubles = __m256d;
  Y_AVX2_INLINE static Doubles SetDoubles(double v) noexcept { return _mm256_set1_pd(v); }
  Y_AVX2_INLINE static Doubles LowDoubles(Vector v) noexcept { return _mm256_cvtepi32_pd(_mm256_castsi256_si128(v)); }
  Y_AVX2_INLINE static Doubles HighDoubles(Vector v) noexcept {
    return _mm256_cvtepi32_pd(_mm256_extracti128_si256(v, 1));
  }
  Y_AVX2_INLINE static Doubles MulDoubles(Doubles a, Doubles b) noexcept { return _mm256_mul_pd(a, b); }
  Y_AVX2_INLINE static Doubles DivDoubles(Doubles a, Doubles b) noexcept { return _mm256_div_pd(a, b); }
  Y_AVX2_INLINE static void StoreTruncated(YUInt8* out, Doubles a, Doubles b) noexcept {
    const __m128i q16 = _mm_packs_epi32(_mm256_cvttpd_epi32(a), _mm256_cvttpd_epi32(b));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(q16, q16));
  }
  // Sixteen byte lanes for the bad-area mask's flags and sums: the masks of
  // two vectors packed within each half (words 0-3, 8-11 | 4-7, 12-15), the
  // quarters put in order, then the bytes of both halves.
  using Bytes = __m128i;
  Y_AVX2_INLINE static Bytes MaskBytes(Vector a, Vector b) noexcept {
    const __m256i words = _mm256_permute4x64_epi64(_mm256_packs_epi32(a, b), 0xD8);
    return _mm_packs_epi16(_mm256_castsi256_si128(words), _mm256_extracti128_si256(words, 1));
  }
  Y_AVX2_INLINE static Bytes LoadBytes(const YUInt8* p) noexcept {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  }
  Y_AVX2_INLINE static void StoreBytesOf(YUInt8* p, Bytes v) noexcept {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
  }
  Y_AVX2_INLINE static Bytes SetBytes(char v) noexcept { return _mm_set1_epi8(v); }
  Y_AVX2_INLINE static Bytes AndBytes(Bytes a, Bytes b) noexcept { return _mm_and_si128(a, b); }
  Y_AVX2_INLINE static Bytes OrBytes(Bytes a, Bytes b) noexcept { return _mm_or_si128(a, b); }
  Y_AVX2_INLINE static Bytes AndNotBytes(Bytes a, Bytes b) noexcept { return _mm_andnot_si128(a, b); }
  Y_AVX2_INLINE static Bytes KeepBytesFrom(YInt32 done) noexcept {
    const __m128i lanes = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    return _mm_cmpgt_epi8(lanes, _mm_set1_epi8(static_cast<char>(done - 1)));
  }
  Y_AVX2_INLINE static Bytes AddByteSums(Bytes sums, Bytes v) noexcept {
    return _mm_add_epi64(sums, _mm_sad_epu8(v, _mm_setzero_si128()));
  }
  Y_AVX2_INLINE static YInt64 Total(Bytes sums) noexcept {
    return _mm_cvtsi128_si64(sums) + _mm_extract_epi64(sums, 1);
  }
  template <int kShift>
  Y_AVX2_INLINE static Vector ShiftRight16(Vector v) noexcept {
    return _mm256_srli_epi16(v, kShift);
  }
  Y_AVX2_INLINE static Vector CmpEq16(Vector a, Vector b) noexcept { return _mm256_cmpeq_epi16(a, b); }
  Y_AVX2_INLINE static Vector CmpGt16(Vector a, Vector b) noexcept { return _mm256_cmpgt_epi16(a, b); }
  Y_AVX2_INLINE static Vector Select(Vector mask, Vector ifSet, Vector ifClear) noexcept {
    return _mm256_blendv_epi8(ifClear, ifSet, mask);
  }
  // Sixteen bytes of ~m (16-bit masks): packed beside m, the halves'
  // first quarters put together.
  Y_AVX2_INLINE static void StoreInverted(YUInt8* out, Vector m) noexcept {
    const __m256i packed =
        _mm256_permute4x64_epi64(_mm256_packs_epi16(_mm256_xor_si256(m, _mm256_set1_epi16(-1)), m), 0x08);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm256_castsi256_si128(packed));
  }
  // Interleaved within each half (a 0-3, b 0-3 | a 8-11, b 8-11 and a 4-7,
  // b 4-7 | a 12-15, b 12-15), the halves put in order.
  Y_AVX2_INLINE static void Zip16(Vector a, Vector b, Vector* low, Vector* high) noexcept {
    const __m256i lo = _mm256_unpacklo_epi16(a, b), hi = _mm256_unpackhi_epi16(a, b);
    *low = _mm256_permute2x128_si256(lo, hi, 0x20);
    *high = _mm256_permute2x128_si256(lo, hi, 0x31);
  }
  // Sixteen words: interleaved within each half (words 0-3 | 8-11 and 4-7
  // | 12-15), the halves put in order.
  Y_AVX2_INLINE static void StoreWords(YUInt32* out, Vector lo, Vector hi) noexcept {
    const __m256i a = _mm256_unpacklo_epi16(lo, hi), b = _mm256_unpackhi_epi16(lo, hi);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_permute2x128_si256(a, b, 0x20));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 8), _mm256_permute2x128_si256(a, b, 0x31));
  }
  // Sixteen bytes of 16-bit lanes up to 255: packed, the halves' first
  // quarters put together.
  Y_AVX2_INLINE static void StoreBytes(YUInt8* out, Vector v) noexcept {
    const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(v, v), 0x08);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm256_castsi256_si128(packed));
  }
  Y_AVX2_INLINE static Vector Widen(const YUInt8* p) noexcept {
    return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
  }
  Y_AVX2_INLINE static Vector Low32(Vector d) noexcept { return _mm256_cvtepi16_epi32(_mm256_castsi256_si128(d)); }
  Y_AVX2_INLINE static Vector High32(Vector d) noexcept { return _mm256_cvtepi16_epi32(_mm256_extracti128_si256(d, 1)); }
  // The prefix sums of eight columns after carry (the sum of those before):
  // within each half, then the upper half adds the lower half's total.
  Y_AVX2_INLINE static Vector Prefix32(Vector v, Vector carry) noexcept {
    v = _mm256_add_epi32(v, _mm256_slli_si256(v, 4));
    v = _mm256_add_epi32(v, _mm256_slli_si256(v, 8));
    v = _mm256_add_epi32(v, _mm256_shuffle_epi32(_mm256_permute2x128_si256(v, v, 0x08), 0xFF));
    return _mm256_add_epi32(v, carry);
  }
  Y_AVX2_INLINE static Vector Prefix16(Vector v, Vector carry) noexcept {
    v = _mm256_add_epi16(v, _mm256_slli_si256(v, 2));
    v = _mm256_add_epi16(v, _mm256_slli_si256(v, 4));
    v = _mm256_add_epi16(v, _mm256_slli_si256(v, 8));
    const __m256i halves = HalvesLast16(v);
    v = _mm256_add_epi16(v, _mm256_permute2x128_si256(halves, halves, 0x08));
    return _mm256_add_epi16(v, carry);
  }
  Y_AVX2_INLINE static Vector Last32(Vector v) noexcept { return _mm256_permutevar8x32_epi32(v, _mm256_set1_epi32(7)); }
  Y_AVX2_INLINE static Vector Last16(Vector v) noexcept {
    const __m256i halves = HalvesLast16(v);
    return _mm256_permute2x128_si256(halves, halves, 0x11);
  }
  Y_AVX2_INLINE static Vector KeepFrom16(YInt32 done) noexcept {
    const __m256i lanes = _mm256_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    return _mm256_cmpgt_epi16(lanes, _mm256_set1_epi16(static_cast<YInt16>(done - 1)));
  }
  Y_AVX2_INLINE static Vector KeepFrom32(YInt32 done) noexcept {
    return _mm256_cmpgt_epi32(_mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7), _mm256_set1_epi32(done - 1));
  }

 private:
  // Each half's last 16-bit element (its bytes 14 and 15) in all of that half.
  Y_AVX2_INLINE static Vector HalvesLast16(Vector v) noexcept { return _mm256_shuffle_epi8(v, _mm256_set1_epi16(0x0F0E)); }
};

}  // namespace

YInt32 YFExtractWindowUpdateBytesAvx2(YUInt16* columns, YInt32 w, const YUInt8* enter, const YUInt8* leave) noexcept {
  return UpdateBytesOf<Avx2Lanes, false>(columns, w, enter, leave, nullptr);
}
YInt32 YFExtractWindowUpdatePrefixBytesAvx2(YUInt16* columns, YInt32 w, const YUInt8* enter, const YUInt8* leave,
                                            YUInt16* P) noexcept {
  return UpdateBytesOf<Avx2Lanes, true>(columns, w, enter, leave, P);
}
YInt32 YFExtractWindowPrefixAvx2(const YUInt16* columns, YInt32 w, YUInt16* P) noexcept {
  return Prefix16<Avx2Lanes>(columns, w, P);
}
YInt32 YFExtractWindowDifferences16Avx2(YInt32 n, const YUInt16* a, const YUInt16* b, YUInt16* d) noexcept {
  YInt32 x = 0;
  for (; x <= n - 16; x += 16) Avx2Lanes::Store(d + x, _mm256_sub_epi16(Avx2Lanes::Load(a + x), Avx2Lanes::Load(b + x)));
  return x;
}
YInt32 YFExtractWindowUpdatePrefixBytesAvx2(YUInt32* columns, YInt32 w, const YUInt8* enter, const YUInt8* leave,
                                            YUInt32* P) noexcept {
  return UpdateBytesOf<Avx2Lanes, true>(columns, w, enter, leave, P);
}
YInt32 YFExtractWindowUpdateBytesAvx2(YUInt32* columns, YInt32 w, const YUInt8* enter, const YUInt8* leave) noexcept {
  return UpdateBytesOf<Avx2Lanes, false>(columns, w, enter, leave, nullptr);
}
YInt32 YFExtractColumnSums3Avx2(YInt32 w, const YUInt8* a, const YUInt8* b, const YUInt8* c, YUInt16* sums) noexcept {
  // The last step overlaps the one before it where w is not a multiple of
  // 16 (its sums are written twice, with the same values).
  return StepsThenLastAgain<16>(w, 0, [&](YInt32 x) {
    const __m256i v = _mm256_add_epi16(_mm256_add_epi16(Avx2Lanes::Widen(a + x), Avx2Lanes::Widen(b + x)),
                                       Avx2Lanes::Widen(c + x));
    Avx2Lanes::Store(sums + x, v);
  });
}
YInt32 YFExtractWindowUpdateWordsAvx2(YUInt32* columns, YInt32 w, const YUInt32* enter, const YUInt32* leave) noexcept {
  return UpdateWords<Avx2Lanes, false>(columns, w, enter, leave, nullptr);
}
YInt32 YFExtractWindowUpdatePrefixWordsAvx2(YUInt32* columns, YInt32 w, const YUInt32* enter, const YUInt32* leave,
                                            YUInt32* P) noexcept {
  return UpdateWords<Avx2Lanes, true>(columns, w, enter, leave, P);
}
YInt32 YFExtractWindowPrefixAvx2(const YUInt32* columns, YInt32 w, YUInt32* P) noexcept {
  return Prefix32<Avx2Lanes>(columns, w, P);
}

namespace {

Y_AVX2_INLINE __m256i Load16(const YUInt16* p) noexcept {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

}  // namespace

namespace {

template <YInt32 kN, bool kSecond>
YInt32 BinarizeRow32(const YFExtractBinarizeRow<YUInt32>& r) noexcept {
  const YInt32 w = r.w, t1 = r.t1, t2 = r.t2;
  const YUInt32* const* ends = r.ends;
  const YUInt32* const* starts = r.starts;
  const YUInt16* const* counts = r.counts;
  const YUInt8* row = r.row;
  const YUInt8* gRow = r.gRow;
  const YUInt8* second = r.second;
  YUInt8* out = r.out;
  const __m256i one = _mm256_set1_epi32(1), below = _mm256_set1_epi32(t2), from = _mm256_set1_epi32(t1 - 1);
  const __m256i zero = _mm256_setzero_si256();
  auto step = [&](YInt32 x) {
    const __m256i vp1 = _mm256_add_epi32(Bytes32(row + x), one);
    __m256i m = Reaches(ends[0], starts[0], counts[0], x, vp1);
    if constexpr (kN == 3) {
      const __m256i g = Bytes32(gRow + x);
      const __m256i first = _mm256_cmpgt_epi32(g, from), third = _mm256_cmpgt_epi32(below, g);
      // The second window's reaching mask: where its binary row is 255.
      const __m256i m1 =
          kSecond ? _mm256_cmpgt_epi32(Bytes32(second + x), zero) : Reaches(ends[1], starts[1], counts[1], x, vp1);
      m = _mm256_blendv_epi8(m1, m, first);
      m = _mm256_blendv_epi8(m, Reaches(ends[2], starts[2], counts[2], x, vp1), third);
    }
    StoreBytes8(out + x, m);
  };
  return StepsThenLastAgain<8>(w, 0, step);
}

}  // namespace

YInt32 YFExtractBinarizeRow16Avx2(const YFExtractBinarizeRow<YUInt16>& r) noexcept {
  return BinarizeRow16Of<Avx2Lanes>(r, 0);
}

YInt32 YFExtractGFlagsRowAvx2(YInt32 W, const YUInt16* sums, const YUInt8* o, YInt32 X, YUInt32* f) noexcept {
  return GFlagsRow<Avx2Lanes>(W, sums, o, X, f);
}
YInt32 YFExtractGDoubledFlagsRowAvx2(YInt32 W, const YUInt8* row, const YUInt8* neighbour, const YUInt8* o, YInt32 x,
                                     YUInt32* f) noexcept {
  return GDoubledFlagsRow<Avx2Lanes>(W, row, neighbour, o, x, f);
}
YInt32 YFExtractMean3x3SumsRowAvx2(YInt32 w, const YUInt16* sums, YInt32 x, YUInt8* out) noexcept {
  return Mean3x3SumsRow<Avx2Lanes>(w, sums, x, out);
}
YInt32 YFExtractSmoothLightRowAvx2(YInt32 w, const YUInt8* a, const YUInt8* b, const YUInt8* c, YInt32 x,
                                   YUInt8* out) noexcept {
  return SmoothLightRow<Avx2Lanes>(w, a, b, c, x, out);
}

YInt32 YFExtractBinarizeRowAvx2(const YFExtractBinarizeRow<YUInt32>& r) noexcept {
  if (r.n != 3) return BinarizeRow32<1, false>(r);
  return r.second != nullptr ? BinarizeRow32<3, true>(r) : BinarizeRow32<3, false>(r);
}

YInt32 YFExtractWindowMeansRowAvx2(const YFExtractWindowSums32& window, YInt32 w, YInt32 x, YUInt8* out) noexcept {
  return WindowMeansRow<Avx2Lanes>(window, w, x, out);
}

YInt32 YFExtractWindowMeansRow16Avx2(YInt32 w, const YUInt16* ends, const YUInt16* starts, const YUInt16* counts,
                                     YUInt8* out) noexcept {
  // The last step overlaps the one before it where w is not a multiple of
  // 16 (its means are written twice, with the same values).
  return StepsThenLastAgain<16>(w, 0, [&](YInt32 x) {
    const __m256i sum = _mm256_sub_epi16(Load16(ends + x), Load16(starts + x));
    const __m256i count = Load16(counts + x);
    const __m256i lo = Quotients16(_mm256_castsi256_si128(sum), _mm256_castsi256_si128(count));
    const __m256i hi = Quotients16(_mm256_extracti128_si256(sum, 1), _mm256_extracti128_si256(count, 1));
    // The words of both packed together (lo 0-3, hi 0-3 | lo 4-7, hi 4-7),
    // their quarters put in order, then the bytes.
    const __m256i words = _mm256_permute4x64_epi64(_mm256_packus_epi32(lo, hi), 0xD8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x),
                     _mm_packus_epi16(_mm256_castsi256_si128(words), _mm256_extracti128_si256(words, 1)));
  });
}

YInt32 YFExtractNormalizeRowAvx2(YInt32 w, const YUInt8* D, const YUInt8* c, const YUInt8* p, YInt32 x,
                                 YUInt8* out) noexcept {
  return NormalizeRow<Avx2Lanes>(w, D, c, p, x, out);
}

namespace {

// The orientation corrections as 32-bit values for gathering, made once.
struct Corrections {
  YInt32 values[64];
};

Corrections MakeCorrections() noexcept {
  Corrections c;
  for (YInt32 i = 0; i < 64; i++) c.values[i] = kYFExtractGCorrection[i];
  return c;
}

}  // namespace

YInt32 YFExtractGRowAvx2(const YFExtractGRow& row) noexcept {
  const YInt32 w = row.w, scale = row.scale;
  const YUInt32* const ends = row.ends;
  const YUInt32* const starts = row.starts;
  const YUInt8* const o = row.o;
  YUInt8* const out = row.out;
  static const Corrections corrections = MakeCorrections();
  const __m256i low16 = _mm256_set1_epi32(0xFFFF), zero = _mm256_setzero_si256(), one = _mm256_set1_epi32(1);
  const __m256i mask = _mm256_set1_epi32(0x3F), hundredth = _mm256_set1_epi32(41944);
  auto step = [&](YInt32 x) {
    __m256i counts;
    if (scale == 1) {
      counts = _mm256_sub_epi32(Load8(ends + x), Load8(starts + x));
    } else {
      // The even positions of sixteen.
      const __m256i a = _mm256_sub_epi32(Load8(ends + 2 * x), Load8(starts + 2 * x));
      const __m256i b = _mm256_sub_epi32(Load8(ends + 2 * x + 8), Load8(starts + 2 * x + 8));
      const __m256 evens = _mm256_shuffle_ps(_mm256_castsi256_ps(a), _mm256_castsi256_ps(b), _MM_SHUFFLE(2, 0, 2, 0));
      counts = _mm256_permute4x64_epi64(_mm256_castps_si256(evens), 0xD8);
    }
    // t 255 / s, s = 0 (and so t = 0) dividing by 1; exact float quotients.
    const __m256i s = _mm256_and_si256(counts, low16), t = _mm256_srli_epi32(counts, 16);
    const __m256i divisor = _mm256_or_si256(s, _mm256_and_si256(_mm256_cmpeq_epi32(s, zero), one));
    const __m256i t255 = _mm256_sub_epi32(_mm256_slli_epi32(t, 8), t);
    const __m256i share = _mm256_cvttps_epi32(_mm256_div_ps(_mm256_cvtepi32_ps(t255), _mm256_cvtepi32_ps(divisor)));
    const __m256i index = _mm256_and_si256(Bytes32(o + x), mask);
    const __m256i correction = _mm256_i32gather_epi32(corrections.values, index, 4);
    // C share (at most 25,500) over 100 as (v 41,944) >> 22.
    const __m256i g = _mm256_srli_epi32(_mm256_mullo_epi32(_mm256_mullo_epi32(correction, share), hundredth), 22);
    StoreUnsignedBytes8(out + x, g);
  };
  // out is neither the sums nor the orientations.
  return StepsThenLastAgain<8>(w, 0, step);
}

YInt32 YFExtractBadAreaRowAvx2(const YFExtractBadAreaRow& row, YInt32 x, YInt64* pSum, YInt64* pGood) noexcept {
  return BadAreaRow<Avx2Lanes>(row, x, pSum, pGood);
}

#endif
