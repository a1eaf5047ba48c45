// The AVX2 forms of the vector window sums and of the rows read from them:
// column updates sixteen columns a step (alone or with the prefix sums of
// the columns they leave; word rows eight), the 3x3 column sums and the
// 3x3 means from them sixteen pixels a step, prefix
// sums, the binarization's comparisons and
// the integer window means eight pixels a step, the contrast normalisation
// and the bad-area mask's rows sixteen.  Built with -mavx2 (only this file) and run where
// the chosen form is AVX2.  Each is a leaf loop over pointers whose helpers
// are always inlined, so that no vector goes on the stack; each returns
// how far it went, the SSE2 and scalar forms doing the rest of the row.
// Where AVX2 is not compiled in the file holds nothing and the chooser
// never picks the form.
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

// Runs step(x) over a row of w pixels kLanes at a time, then, where pixels
// are left and the row holds a whole step, the row's last kLanes again: for
// a step whose output is none of the rows it reads, so that the pixels done
// twice get the same bytes.  Returns the pixels done (w, or the whole steps
// of a row shorter than one).
template <YInt32 kLanes, typename Step>
Y_AVX2_INLINE YInt32 StepsThenLastAgain(YInt32 w, Step&& step) noexcept {
  YInt32 x = 0;
  for (; x + kLanes <= w; x += kLanes) step(x);
  if (x < w && w >= kLanes) {
    step(w - kLanes);
    x = w;
  }
  return x;
}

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

Y_AVX2_INLINE __m256i Bytes16(const YUInt8* p) noexcept {
  return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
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
  for (; x + 16 <= n; x += 16) Avx2Lanes::Store(d + x, _mm256_sub_epi16(Avx2Lanes::Load(a + x), Avx2Lanes::Load(b + x)));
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
  if (w < 16) return 0;
  // The last step overlaps the one before it where w is not a multiple of
  // 16 (its sums are written twice, with the same values).
  for (YInt32 x = 0; x < w; x += 16) {
    if (x + 16 > w) x = w - 16;
    const __m256i v = _mm256_add_epi16(_mm256_add_epi16(Avx2Lanes::Widen(a + x), Avx2Lanes::Widen(b + x)),
                                       Avx2Lanes::Widen(c + x));
    Avx2Lanes::Store(sums + x, v);
  }
  return w;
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
  return StepsThenLastAgain<8>(w, step);
}

}  // namespace

YInt32 YFExtractBinarizeRow16Avx2(const YFExtractBinarizeRow<YUInt16>& r) noexcept {
  return BinarizeRow16Of<Avx2Lanes>(r, 0);
}

YInt32 YFExtractMean3x3SumsRowAvx2(YInt32 w, const YUInt16* sums, YUInt8* out) noexcept {
  // Pixels x .. x+15 a step, whose sums reach x + 16 <= w - 1; each 3x3
  // sum is at most 2,295, where mulhi by 7,282 is the quotient by 9 (as in
  // the SSE2 form).  The last step overlaps the one before it where the
  // interior is not a multiple of 16 (its means are written twice, with
  // the same values).
  if (w < 18) return 1;
  const __m256i ninth = _mm256_set1_epi16(7282);
  for (YInt32 x = 1; x < w - 1; x += 16) {
    if (x + 16 > w - 1) x = w - 17;
    const __m256i sum =
        _mm256_add_epi16(_mm256_add_epi16(Load16(sums + x - 1), Load16(sums + x)), Load16(sums + x + 1));
    const __m256i means = _mm256_mulhi_epu16(sum, ninth);
    const __m256i bytes = _mm256_permute4x64_epi64(_mm256_packus_epi16(means, means), 0x08);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm256_castsi256_si128(bytes));
  }
  return w - 1;
}

YInt32 YFExtractBinarizeRowAvx2(const YFExtractBinarizeRow<YUInt32>& r) noexcept {
  if (r.n != 3) return BinarizeRow32<1, false>(r);
  return r.second != nullptr ? BinarizeRow32<3, true>(r) : BinarizeRow32<3, false>(r);
}

YInt32 YFExtractWindowMeansRowAvx2(YInt32 w, const YUInt32* ends, const YUInt32* starts, const YUInt16* counts,
                                   YUInt8* out) noexcept {
  auto step = [&](YInt32 x) {
    const __m256i sum = _mm256_sub_epi32(Load8(ends + x), Load8(starts + x));
    const __m256i count = _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(counts + x)));
    const __m256 q = _mm256_div_ps(_mm256_cvtepi32_ps(sum), _mm256_cvtepi32_ps(count));
    StoreUnsignedBytes8(out + x, _mm256_cvttps_epi32(q));
  };
  return StepsThenLastAgain<8>(w, step);  // the means written twice are the same
}

YInt32 YFExtractWindowMeansRow16Avx2(YInt32 w, const YUInt16* ends, const YUInt16* starts, const YUInt16* counts,
                                     YUInt8* out) noexcept {
  if (w < 16) return 0;
  // The last step overlaps the one before it where w is not a multiple of
  // 16 (its means are written twice, with the same values).
  for (YInt32 x = 0; x < w; x += 16) {
    if (x + 16 > w) x = w - 16;
    const __m256i sum = _mm256_sub_epi16(Load16(ends + x), Load16(starts + x));
    const __m256i count = Load16(counts + x);
    const __m256i lo = Quotients16(_mm256_castsi256_si128(sum), _mm256_castsi256_si128(count));
    const __m256i hi = Quotients16(_mm256_extracti128_si256(sum, 1), _mm256_extracti128_si256(count, 1));
    // The words of both packed together (lo 0-3, hi 0-3 | lo 4-7, hi 4-7),
    // their quarters put in order, then the bytes.
    const __m256i words = _mm256_permute4x64_epi64(_mm256_packus_epi32(lo, hi), 0xD8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x),
                     _mm_packus_epi16(_mm256_castsi256_si128(words), _mm256_extracti128_si256(words, 1)));
  }
  return w;
}

YInt32 YFExtractWindowMeansWideRowAvx2(YInt32 w, const YUInt32* ends, const YUInt32* starts, const YUInt32* columnsIn,
                                       YUInt32 rowsIn, YUInt8* out) noexcept {
  if (w < 8) return 0;
  const __m256d rows = _mm256_set1_pd(static_cast<double>(rowsIn));
  // The last step overlaps the one before it where w is not a multiple of
  // 8 (its means are written twice, with the same values).
  for (YInt32 x = 0; x < w; x += 8) {
    if (x + 8 > w) x = w - 8;
    const __m256i sums = _mm256_sub_epi32(Load8(ends + x), Load8(starts + x));
    const __m256i columns = Load8(columnsIn + x);
    const __m256d c0 = _mm256_mul_pd(_mm256_cvtepi32_pd(_mm256_castsi256_si128(columns)), rows);
    const __m256d c1 = _mm256_mul_pd(_mm256_cvtepi32_pd(_mm256_extracti128_si256(columns, 1)), rows);
    const __m128i q0 = _mm256_cvttpd_epi32(_mm256_div_pd(_mm256_cvtepi32_pd(_mm256_castsi256_si128(sums)), c0));
    const __m128i q1 = _mm256_cvttpd_epi32(_mm256_div_pd(_mm256_cvtepi32_pd(_mm256_extracti128_si256(sums, 1)), c1));
    const __m128i q16 = _mm_packs_epi32(q0, q1);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(q16, q16));
  }
  return w;
}

YInt32 YFExtractNormalizeRowAvx2(YInt32 w, const YUInt8* D, const YUInt8* c, const YUInt8* p, YUInt8* out) noexcept {
  const __m256i zero = _mm256_setzero_si256(), one = _mm256_set1_epi16(1), white = _mm256_set1_epi16(255);
  YInt32 x = 0;
  for (; x + 16 <= w; x += 16) {
    const __m256i d = Bytes16(D + x), cv = Bytes16(c + x), pv = Bytes16(p + x);
    const __m256i lo = _mm256_subs_epu16(cv, d);
    const __m256i hi = _mm256_min_epi16(_mm256_add_epi16(cv, d), white);
    const __m256i above = _mm256_subs_epu16(pv, lo);  // p - lo, or 0 for p <= lo
    const __m256i num = _mm256_mullo_epi16(above, white);
    const __m256i den = _mm256_max_epi16(_mm256_sub_epi16(hi, lo), one);
    const __m256i q0 = Quotients16(_mm256_castsi256_si128(num), _mm256_castsi256_si128(den));
    const __m256i q1 = Quotients16(_mm256_extracti128_si256(num, 1), _mm256_extracti128_si256(den, 1));
    __m256i value = _mm256_permute4x64_epi64(_mm256_packs_epi32(q0, q1), 0xD8);
    value = _mm256_andnot_si256(_mm256_cmpeq_epi16(above, zero), value);
    value = _mm256_blendv_epi8(value, white, _mm256_cmpeq_epi16(_mm256_subs_epu16(hi, pv), zero));
    value = _mm256_blendv_epi8(value, pv, _mm256_cmpeq_epi16(lo, hi));
    const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(value, value), 0x08);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm256_castsi256_si128(packed));
  }
  return x;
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
  return StepsThenLastAgain<8>(w, step);
}

YInt32 YFExtractBadAreaRowAvx2(const YFExtractBadAreaRow& row, YInt64* pSum, YInt64* pGood) noexcept {
  const YInt32 w = row.w;
  const YUInt32* ends = row.ends;
  const YUInt32* starts = row.starts;
  const YUInt8* c = row.coherence;
  YUInt8* o = row.orientation;
  const __m256i half = _mm256_set1_epi32(row.half);
  const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi8(1), flag = _mm_set1_epi8(static_cast<char>(0x80));
  __m128i sums = zero, counts = zero;
  YInt32 x = 0;
  for (; x + 16 <= w; x += 16) {
    // The counts compared as signed lanes (each below 2^31), the sixteen
    // masks packed to bytes in order: words 0-3, 8-11 | 4-7, 12-15, their
    // quarters put in order, then the bytes of both halves.
    const __m256i good0 = _mm256_cmpgt_epi32(_mm256_sub_epi32(Load8(ends + x), Load8(starts + x)), half);
    const __m256i good1 = _mm256_cmpgt_epi32(_mm256_sub_epi32(Load8(ends + x + 8), Load8(starts + x + 8)), half);
    const __m256i words = _mm256_permute4x64_epi64(_mm256_packs_epi32(good0, good1), 0xD8);
    const __m128i good = _mm_packs_epi16(_mm256_castsi256_si128(words), _mm256_extracti128_si256(words, 1));
    const __m128i values = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c + x));
    sums = _mm_add_epi64(sums, _mm_sad_epu8(_mm_and_si128(good, values), zero));
    counts = _mm_add_epi64(counts, _mm_sad_epu8(_mm_and_si128(good, one), zero));
    __m128i* flags = reinterpret_cast<__m128i*>(o + x);
    _mm_storeu_si128(flags, _mm_or_si128(_mm_loadu_si128(flags), _mm_andnot_si128(good, flag)));
  }
  // Each 64-bit half holds at most 255 x 8 per step.
  *pSum += _mm_cvtsi128_si64(sums) + _mm_extract_epi64(sums, 1);
  *pGood += _mm_cvtsi128_si64(counts) + _mm_extract_epi64(counts, 1);
  return x;
}

#endif
