// The SSE2 form of the bit-sliced thinning's row packing: a row of bytes
// into bits, set where the pixel is 0, sixteen pixels a compare and a mask
// move.
//
// Why it equals the scalar form: the compare with zero and the byte mask
// give, for each of sixteen pixels, the bit the scalar loop sets (pixel == 0)
// at the same position; a word is four such masks side by side.  The last
// word, of n < 64 pixels, takes sixteen pixels a step and then the row's
// last sixteen pixels, shifted right so that only the bits of the pixels not
// yet packed remain, which are the scalar loop's bits for them; the bits past
// the row's end stay zero, as the scalar loop leaves them.
//
// Bounds: every load reads sixteen bytes inside the row (x + 16 <= w for the
// whole words and the steps of the last word, w - 16 >= 0 for its rest, so
// the last word needs w >= 16); the words written are words[1 .. (w + 63) /
// 64].
#include "biometrics/extraction/thinning_private.h"

#include "core/kit/simd.h"

#if Y_SIMD_SSE2

#include <emmintrin.h>

YInt32 YFExtractPackRowSse2(const YUInt8* row, YInt32 w, YUInt64* words) noexcept {
  const __m128i zero = _mm_setzero_si128();
  auto bits = [&](YInt32 at) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + at));
    return static_cast<YUInt64>(static_cast<YUInt32>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, zero))) & 0xFFFF);
  };
  YInt32 x = 0;
  for (; x + 64 <= w; x += 64) {
    YUInt64 word = 0;
    for (YInt32 i = 0; i < 4; i++) word |= bits(x + 16 * i) << (16 * i);
    words[1 + x / 64] = word;
  }
  if (x == w || w < 16) return x;
  const YInt32 n = w - x;
  YUInt64 word = 0;
  YInt32 i = 0;
  for (; i + 16 <= n; i += 16) word |= bits(x + i) << i;
  if (i < n) word |= (bits(w - 16) >> (16 - (n - i))) << i;
  words[1 + x / 64] = word;
  return w;
}

#endif
