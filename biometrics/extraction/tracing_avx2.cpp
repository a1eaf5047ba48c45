// The AVX2 forms of the crossing scan's kernels.  The packing of a row into
// bits (YFExtractPackBlackPixels) compares 32 pixels with zero a step and
// takes the movemask's bits, pixel x at bit x; the last word's pixels past
// a multiple of 32 come from the 32 that end the row, shifted down, so no
// byte outside the row is read (rows of fewer than 32 pixels are left to
// the other forms: 0).  The crossing rows (YFExtractCrossingPixels): the
// rows of crossing_kernel.h over four words, 256 pixels, a step (rows of
// fewer than four words are left to the other forms).  Built with -mavx2
// (only this file) and run where the chosen form is AVX2; a leaf loop over
// pointers, whose eight neighbour vectors the compiler keeps in registers
// (the Windows build's check of the object code holds it to that).  Where AVX2 is not compiled in
// the file holds nothing and the chooser never picks the form.
#include "biometrics/extraction/skeleton_private.h"

#include "core/kit/simd.h"

#if Y_SIMD_AVX2

#include <immintrin.h>

#include "biometrics/extraction/crossing_kernel.h"

namespace {

#define Y_AVX2_INLINE [[gnu::always_inline]] inline

// Four 64-bit words.
struct Words4 {
  using Vector = __m256i;
  static constexpr YInt32 kWords = 4;
  Y_CROSSING_WORD_OPS(_mm256, si256)
};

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
  if (count < Words4::kWords) return false;
  CrossingPixelsOf<Words4>(above, row, below, count, wanted, hits);
  _mm256_zeroupper();
  return true;
}

#endif
