// The AVX2 forms of the crossing scan's kernels.  The packing of a row into
// bits (YFExtractPackBlackPixels) compares 32 pixels with zero a step and
// takes the movemask's bits, pixel x at bit x; the last word's pixels past
// a multiple of 32 come from the 32 that end the row, shifted down, so no
// byte outside the row is read (rows of fewer than 32 pixels are left to
// the other forms: 0).  The crossing rows (YFExtractCrossingPixels): the
// crossing numbers of four words, 256 pixels, a step.  Each neighbour's bit
// is moved to the pixel's column as the scalar form moves it, the word
// beside it coming from a load one word to the left or right, and the
// background-to-ridge steps are counted by the same bit-sliced two-bit
// counter; every operation is bitwise on whole words, so each word's hits
// are the scalar form's.  A row of count words is done in steps of four, the
// last step overlapping the one before where count is not a multiple of
// four; it reads the words 0 .. count + 1 of the rows and writes hits[1 ..
// count] only.  Rows of fewer than four words are left to the other forms
// (false).  Built with -mavx2 (only this file) and run where
// the chosen form is AVX2; a leaf loop over pointers, whose eight
// neighbour vectors the compiler keeps in registers (the Windows build's
// check of the object code holds it to that).  Where AVX2 is not compiled in
// the file holds nothing and the chooser never picks the form.
#include "biometrics/extraction/skeleton_private.h"

#include "core/kit/simd.h"

#if Y_SIMD_AVX2

#include <immintrin.h>

namespace {

#define Y_AVX2_INLINE [[gnu::always_inline]] inline

Y_AVX2_INLINE __m256i Load4(const YUInt64* p) noexcept {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

// Words k .. k + 3 with each pixel's right neighbour (x + 1) in its column.
Y_AVX2_INLINE __m256i FromRight(const YUInt64* words, YInt32 k) noexcept {
  return _mm256_or_si256(_mm256_srli_epi64(Load4(words + k), 1), _mm256_slli_epi64(Load4(words + k + 1), 63));
}

// The same with each pixel's left neighbour (x - 1).
Y_AVX2_INLINE __m256i FromLeft(const YUInt64* words, YInt32 k) noexcept {
  return _mm256_or_si256(_mm256_slli_epi64(Load4(words + k), 1), _mm256_srli_epi64(Load4(words + k - 1), 63));
}

// A bit per pixel of the 32 at p, set where the pixel is black (zero).
Y_AVX2_INLINE YUInt64 BlackBits32(const YUInt8* p) noexcept {
  const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  return static_cast<YUInt32>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, _mm256_setzero_si256())));
}

}  // namespace

YInt32 YFExtractPackBlackPixelsAvx2(const YUInt8* row, YInt32 w, YUInt64* words) noexcept {
  if (w < 32) return 0;
  YInt32 x = 0;
  for (; x + 64 <= w; x += 64) words[1 + x / 64] = BlackBits32(row + x) | BlackBits32(row + x + 32) << 32;
  if (x < w) {
    // The last word's n pixels: 32 from x where there are as many, the rest
    // from the 32 that end the row, shifted down to the ones not yet taken.
    const YInt32 n = w - x;
    YUInt64 word = 0;
    YInt32 i = 0;
    if (n >= 32) {
      word = BlackBits32(row + x);
      i = 32;
    }
    if (i < n) word |= (BlackBits32(row + w - 32) >> (32 - (n - i))) << i;
    words[1 + x / 64] = word;
  }
  _mm256_zeroupper();
  return w;
}

bool YFExtractCrossingPixelsAvx2(const YUInt64* above, const YUInt64* row, const YUInt64* below, YInt32 count,
                                 YInt32 wanted, YUInt64* hits) noexcept {
  if (count < 4) return false;
  for (YInt32 k = 1;; k += 4) {
    if (k > count - 3) k = count - 3;
    // Clockwise from N, as the scalar form.
    const __m256i n[8] = {Load4(above + k),     FromRight(above, k), FromRight(row, k), FromRight(below, k),
                          Load4(below + k),     FromLeft(below, k),  FromLeft(row, k),  FromLeft(above, k)};
    __m256i ones = _mm256_setzero_si256(), twos = _mm256_setzero_si256();
    for (YInt32 i = 0; i < 8; i++) {
      const __m256i t = _mm256_andnot_si256(n[i], n[(i + 1) % 8]);
      twos = _mm256_xor_si256(twos, _mm256_and_si256(ones, t));
      ones = _mm256_xor_si256(ones, t);
    }
    const __m256i hit = wanted == kYFExtractEndings     ? _mm256_andnot_si256(twos, ones)
                        : wanted == kYFExtractJunctions ? _mm256_and_si256(ones, twos)
                                                        : ones;
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(hits + k), _mm256_and_si256(Load4(row + k), hit));
    if (k == count - 3) break;
  }
  _mm256_zeroupper();
  return true;
}

#endif
