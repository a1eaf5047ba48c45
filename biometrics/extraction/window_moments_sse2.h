// The SSE2 form of the pixel field's window normalisation (orientation.cpp,
// which alone includes this file where it stood): a row's window sums of the
// three column sums as differences of the row's prefix sums, four columns a
// step, each with d^2 / 2 added and divided by the window size d^2.
//
// Why it equals the scalar form: the prefix sums wrap modulo 2^32, and a
// window sum, the difference of two of them, is still exact since it fits 32
// bits (the caller's test: every window sum, with d^2 / 2 added, fits); the
// division n / d^2 for 0 <= n < 2^31 is the high part of n times the
// divisor's multiplier, which YFExtractDivideByWindow holds equal to the
// integer quotient, truncated toward zero by dividing |n| and restoring the
// sign, as the scalar division truncates.
//
// Bounds: the prefix rows hold w + 2 (rr + 1) entries whose first rr + 1 are
// zero, so every window, clipped or not, is one subtraction inside them; four
// columns a step while a whole step fits in w, then one at a time by the
// scalar terms.
#pragma once

#if Y_SIMD_SSE2
// The window sums of a row of column sums as differences of the row's
// prefix sums, four columns at a time, each normalised by the window size
// (YFExtractNormaliseRowAvx2's SSE2 form; see WindowMoments for the
// prefix's layout).  The prefix sums wrap modulo 2^32; a window sum, the
// difference of two of them, is still exact, as it fits 32 bits.
void NormaliseRowSse2(YInt32 w, YInt32 rr, const YInt32* const columns[3], YInt32* prefix,
                      const YFExtractWindowDivisor& divisor, YInt32* const out[3]) noexcept {
  const YInt64 stride = static_cast<YInt64>(w) + 2 * (static_cast<YInt64>(rr) + 1);
  const __m128i half = _mm_set1_epi32(divisor.half);
  const __m128i multiplier = _mm_set1_epi32(static_cast<YInt32>(divisor.multiplier));
  const __m128i shift = _mm_cvtsi32_si128(divisor.shift), highHalves = _mm_set_epi32(-1, 0, -1, 0);
  // n / d^2 for 0 <= n < 2^31: the high bits of n times the multiplier.
  auto quotient = [&](__m128i n) {
    const __m128i even = _mm_srl_epi64(_mm_mul_epu32(n, multiplier), shift);
    const __m128i odd = _mm_srl_epi64(_mm_mul_epu32(_mm_srli_epi64(n, 32), multiplier), shift);
    return _mm_or_si128(even, _mm_and_si128(_mm_slli_epi64(odd, 32), highHalves));
  };
  for (int k = 0; k < 3; k++) {
    const YInt32* column = columns[k];
    YInt32* q = prefix + k * stride;
    YInt32* p = q + rr + 1;
    __m128i carry = _mm_setzero_si128();
    YInt32 x = 0;
    for (; x + 4 <= w; x += 4) {
      __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(column + x));
      v = _mm_add_epi32(v, _mm_slli_si128(v, 4));
      v = _mm_add_epi32(v, _mm_slli_si128(v, 8));
      v = _mm_add_epi32(v, carry);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(p + x), v);
      carry = _mm_shuffle_epi32(v, _MM_SHUFFLE(3, 3, 3, 3));
    }
    YUInt32 run = static_cast<YUInt32>(_mm_cvtsi128_si32(carry));
    for (; x < w; x++) {
      run += static_cast<YUInt32>(column[x]);
      p[x] = static_cast<YInt32>(run);
    }
    for (YInt32 i = 0; i <= rr; i++) p[w + i] = static_cast<YInt32>(run);
    YInt32* o = out[k];
    const YInt32* hi = q + 2 * static_cast<YInt64>(rr) + 1;
    x = 0;
    for (; x + 4 <= w; x += 4) {
      const __m128i n = _mm_add_epi32(_mm_sub_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(hi + x)),
                                                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + x))),
                                      half);
      __m128i result;
      if (k < 2) {
        result = quotient(n);  // the sums of squares are never negative
      } else {
        // Truncated toward zero: the quotient of |n|, its sign restored.
        const __m128i sign = _mm_srai_epi32(n, 31);
        result = _mm_sub_epi32(_mm_xor_si128(quotient(_mm_sub_epi32(_mm_xor_si128(n, sign), sign)), sign), sign);
      }
      _mm_storeu_si128(reinterpret_cast<__m128i*>(o + x), result);
    }
    for (; x < w; x++) {
      const YInt32 n = static_cast<YInt32>(static_cast<YUInt32>(hi[x]) - static_cast<YUInt32>(q[x])) + divisor.half;
      o[x] = YFExtractDivideByWindow(n, divisor);
    }
  }
}
#endif
