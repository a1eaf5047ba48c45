// The SSE2 form of the bilinear resampling, run by resample.cpp where
// the chosen form is SSE2 or AVX2: per output row the blend of the two source rows,
// eight columns a step, then the column pass (AVX2 where it runs, chosen once
// a call, else the scalar loop) from tables made once.
//
// Why it equals the scalar form: the scalar value is
// (dh ((256 - dv) S(c, p1) + dv S(c1, p1)) + (256 - dh) ((256 - dv) S(c, p) +
// dv S(c1, p)) + 32768) >> 16, and the blend V(k) = (256 - dv) S(c, k) +
// dv S(c1, k) is its inner term.  dv lies in 0..256: the rounded
// (512 r + outH) / (2 outH) of a remainder r <= outH - 1 reaches 256 where
// outH >= 512 and r is near enough to outH (301 rows to 512 gives it for
// one row; 1,023 to 513 for none), and then 256 - dv is 0.  The two weights
// are at least 0 and sum to 256, so every product and V itself are at most
// 256 x 255 < 2^16 and the 16-bit multiplications and sum are exact; the
// column pass then adds the same integer terms.  The tables hold the scalar
// loop's p, p + 1 (limited to w - 1) and dh, which lies in 0..256 likewise.
//
// Bounds: windows and outputs of at most kYFExtractResampleVectorWidth
// pixels (the caller's test), the tables and V on the stack; the blend eight
// columns a step while a whole step fits in w, the rest by the scalar term;
// V has sixteen entries past the largest index, which the AVX2 column pass
// reads and discards.
#include "biometrics/extraction/preparation_private.h"

#include "core/kit/simd.h"

#include <algorithm>

#if Y_SIMD_SSE2
#include <emmintrin.h>

// The bilinear branch in two passes of the same integer terms: per output
// row the blend of the two source rows, V(k) = (256 - dv) S(c, k) + dv S(c1,
// k) (at most 256 x 255, so 16 bits), eight columns a step; then per output
// column dh V(p1) + (256 - dh) V(p) from tables made once.
void YFExtractResampleBilinearSse2(YFExtractSourceView source, YInt32 outW, YInt32 outH, YUInt8** rows,
                                   YFExtractResampleColumnsRow wideColumns) noexcept {
  const YInt32 x = source.x, y = source.y, w = source.w, h = source.h, stride = source.stride;
  const YUInt8* pixels = source.pixels;
  // V has sixteen entries past the row, which the AVX2 column pass reads
  // (sixteen from a step's first column) and discards; it also takes the
  // tables as 32-bit values.
  constexpr YInt32 kWidth = kYFExtractResampleVectorWidth;
  YUInt16 p0[kWidth], p1[kWidth], dhs[kWidth], V[kWidth + 16];
  YInt32 wide[3][kWidth];
  std::fill(V + w, V + w + 16, YUInt16{0});
  for (YInt32 j = 0; j < outW; j++) {
    const YInt64 colPos = static_cast<YInt64>(j) * w;
    const YInt32 p = static_cast<YInt32>(colPos / outW);
    YInt32 dh = static_cast<YInt32>((512 * (colPos % outW) + outW) / (2 * static_cast<YInt64>(outW)));
    if (dh == 0 && w != outW) dh = 128;
    p0[j] = static_cast<YUInt16>(p);
    p1[j] = static_cast<YUInt16>(std::min(p + 1, w - 1));
    dhs[j] = static_cast<YUInt16>(dh);
    wide[0][j] = p0[j];
    wide[1][j] = p1[j];
    wide[2][j] = dh;
  }
  const __m128i zero = _mm_setzero_si128();
  for (YInt32 i = 0; i < outH; i++) {
    const YInt64 rowPos = static_cast<YInt64>(i) * h;
    const YInt32 c = static_cast<YInt32>(rowPos / outH);
    const YInt32 c1 = std::min(c + 1, h - 1);
    YInt32 dv = static_cast<YInt32>((512 * (rowPos % outH) + outH) / (2 * static_cast<YInt64>(outH)));
    if (dv == 0 && h != outH) dv = 128;
    const YUInt8* top = pixels + (static_cast<YInt64>(y) + c) * stride + x;
    const YUInt8* bottom = pixels + (static_cast<YInt64>(y) + c1) * stride + x;
    const __m128i wt = _mm_set1_epi16(static_cast<YInt16>(256 - dv)), wb = _mm_set1_epi16(static_cast<YInt16>(dv));
    YInt32 k = 0;
    for (; k + 8 <= w; k += 8) {
      const __m128i t = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(top + k)), zero);
      const __m128i b = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bottom + k)), zero);
      const __m128i blend = _mm_add_epi16(_mm_mullo_epi16(t, wt), _mm_mullo_epi16(b, wb));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(V + k), blend);
    }
    for (; k < w; k++) V[k] = static_cast<YUInt16>((256 - dv) * top[k] + dv * bottom[k]);
    YUInt8* out = rows[i];
    const YInt32 done = wideColumns != nullptr ? wideColumns(outW, V, wide[0], wide[1], wide[2], out) : 0;
    for (YInt32 j = done; j < outW; j++) {
      const YInt32 dh = dhs[j];
      out[j] = static_cast<YUInt8>((dh * V[p1[j]] + (256 - dh) * V[p0[j]] + 32768) >> 16);
    }
  }
}

#endif
