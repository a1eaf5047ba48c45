// The AVX2 form of the crossing scan's rows (YFExtractCrossingPixels): the
// crossing numbers of four words, 256 pixels, a step.  Each neighbour's bit
// is moved to the pixel's column as the scalar form moves it, the word
// beside it coming from a load one word to the left or right, and the
// background-to-ridge steps are counted by the same bit-sliced two-bit
// counter; every operation is bitwise on whole words, so each word's hits
// are the scalar form's.  A row of count words is done in steps of four, the
// last step overlapping the one before where count is not a multiple of
// four; it reads the words 0 .. count + 1 of the rows and writes hits[1 ..
// count] only.  Rows of fewer than four words are left to the scalar form
// (false).  Built with -mavx2 (only this file) and run where
// ycore::UseAvx2() says so; a leaf loop over pointers, no vector on the
// stack.  Where AVX2 is not compiled in it answers false.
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

}  // namespace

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

#else

bool YFExtractCrossingPixelsAvx2(const YUInt64*, const YUInt64*, const YUInt64*, YInt32, YInt32, YUInt64*) noexcept {
  return false;
}

#endif
