// The SSE2 forms of the resampling's rows, run by resample.cpp where the
// chosen form is SSE2 or AVX2.  The halving's row, sixteen outputs a step
// (resample_lanes_kernel.h, eight lanes); reads stay within the 2 outW
// pixels of each row.  The bilinear resampling's rows, eight columns a
// step: the blend V(k) = (256 - dv) S(c, k) + dv S(c1, k) of two source
// rows, and the rounded blend ((256 - dv) top + dv bottom + 32768) >> 16 of
// two rows of column sums (resample_lanes_kernel.h, eight lanes).  And the
// bad-area painting's row and the inversion of a row of bytes, sixteen
// pixels a step (resample_lanes_kernel.h).
//
// Why they equal the scalar forms: dv lies in 0..256 and the two weights sum
// to 256, so every product of a pixel and V itself are at most 256 x 255 <
// 2^16 and the 16-bit multiplications and sum are exact; the blend's
// argument is in resample_lanes_kernel.h.
//
// Bounds: each row eight columns a step while a whole step fits in its
// width, from where the wider kernel stopped; each returns where the scalar
// loop goes on.
#include "biometrics/extraction/preparation_private.h"

#include "core/kit/simd.h"

#if Y_SIMD_SSE2
#include <emmintrin.h>

#include "biometrics/extraction/resample_lanes_kernel.h"

namespace {

// Eight 16-bit lanes for the blend of resample_lanes_kernel.h.
struct Lanes {
  Y_RESAMPLE_LANE_OPS(_mm, si128, __m128i, 8)
  static void StoreBytes(YUInt8* out, Vector words) {
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(words, words));
  }
  static void StoreBytes2(YUInt8* out, Vector first, Vector second) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(first, second));
  }
};

}  // namespace

YInt32 YFExtractResampleBlendSourceRowsSse2(YInt32 w, const YUInt8* top, const YUInt8* bottom, YInt32 dv,
                                            YUInt16* V) noexcept {
  const __m128i zero = _mm_setzero_si128();
  const __m128i wt = _mm_set1_epi16(static_cast<YInt16>(256 - dv)), wb = _mm_set1_epi16(static_cast<YInt16>(dv));
  YInt32 k = 0;
  for (; k + 8 <= w; k += 8) {
    const __m128i t = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(top + k)), zero);
    const __m128i b = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bottom + k)), zero);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(V + k), _mm_add_epi16(_mm_mullo_epi16(t, wt), _mm_mullo_epi16(b, wb)));
  }
  return k;
}

YInt32 YFExtractResampleBlendRowSse2(YInt32 outW, const YUInt16* top, const YUInt16* bottom, YInt32 dv, YInt32 j,
                                     YUInt8* out) noexcept {
  const BlendSumsRows<Lanes> blend(dv);
  for (; j + Lanes::kWords <= outW; j += Lanes::kWords) blend.Step(top, bottom, j, out);
  return j;
}

YInt32 YFExtractPaintMaskRowSse2(YInt32 W, YUInt8* row, const YUInt8* orientation) noexcept {
  return PaintMaskRow<Lanes>(W, row, orientation);
}

YInt64 YFExtractInvertBytesSse2(const YUInt8* src, YUInt8* dst, YInt64 n) noexcept {
  return InvertBytes<Lanes>(src, dst, n);
}

YInt32 YFExtractHalveRowSse2(YInt32 outW, const YUInt8* top, const YUInt8* bottom, YInt32 j, YUInt8* out) noexcept {
  for (; j + 2 * Lanes::kWords <= outW; j += 2 * Lanes::kWords) HalveStep<Lanes>(top, bottom, j, out);
  return j;
}

#endif
