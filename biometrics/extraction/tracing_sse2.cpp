// The SSE2 form of the crossing scan's rows (YFExtractCrossingPixels): the
// crossing numbers of two words, 128 pixels, a step, for rows too short for
// the AVX2 form or where it is not run.  Each neighbour's bit is moved to
// the pixel's column as the scalar form moves it, the word beside it coming
// from a load one word to the left or right, and the background-to-ridge
// steps are counted by the same bit-sliced two-bit counter; every operation
// is bitwise on whole words, so each word's hits are the scalar form's.  A
// row of count words is done in steps of two, the last step overlapping the
// one before where count is odd; it reads the words 0 .. count + 1 of the
// rows and writes hits[1 .. count] only.  A row of one word is left to the
// scalar form (false).  Run where the chosen form is SSE2 or AVX2; where SSE2 is
// not compiled in the file holds nothing and the chooser never picks a vector form.
#include "biometrics/extraction/skeleton_private.h"

#include "core/kit/simd.h"

#if Y_SIMD_SSE2

#include <emmintrin.h>

namespace {

inline __m128i Load2(const YUInt64* p) noexcept { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

// Words k and k + 1 with each pixel's right neighbour (x + 1) in its column.
inline __m128i FromRight(const YUInt64* words, YInt32 k) noexcept {
  return _mm_or_si128(_mm_srli_epi64(Load2(words + k), 1), _mm_slli_epi64(Load2(words + k + 1), 63));
}

// The same with each pixel's left neighbour (x - 1).
inline __m128i FromLeft(const YUInt64* words, YInt32 k) noexcept {
  return _mm_or_si128(_mm_slli_epi64(Load2(words + k), 1), _mm_srli_epi64(Load2(words + k - 1), 63));
}

}  // namespace

bool YFExtractCrossingPixelsSse2(const YUInt64* above, const YUInt64* row, const YUInt64* below, YInt32 count,
                                 YInt32 wanted, YUInt64* hits) noexcept {
  if (count < 2) return false;
  for (YInt32 k = 1;; k += 2) {
    if (k > count - 1) k = count - 1;
    // Clockwise from N, as the scalar form.
    const __m128i n[8] = {Load2(above + k),     FromRight(above, k), FromRight(row, k), FromRight(below, k),
                          Load2(below + k),     FromLeft(below, k),  FromLeft(row, k),  FromLeft(above, k)};
    __m128i ones = _mm_setzero_si128(), twos = _mm_setzero_si128();
    for (YInt32 i = 0; i < 8; i++) {
      const __m128i t = _mm_andnot_si128(n[i], n[(i + 1) % 8]);
      twos = _mm_xor_si128(twos, _mm_and_si128(ones, t));
      ones = _mm_xor_si128(ones, t);
    }
    const __m128i hit = wanted == kYFExtractEndings     ? _mm_andnot_si128(twos, ones)
                        : wanted == kYFExtractJunctions ? _mm_and_si128(ones, twos)
                                                        : ones;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(hits + k), _mm_and_si128(Load2(row + k), hit));
    if (k == count - 1) break;
  }
  return true;
}

#endif
