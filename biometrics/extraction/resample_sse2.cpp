// The SSE2 forms of the resampling, run by resample.cpp where the chosen
// form is SSE2 or AVX2.  The halving's row: each 16-bit lane holds a pair of
// source pixels, whose low and high bytes summed over the two rows give the
// 2x2 sum exactly (at most 1,020), rounded and shifted as the scalar form
// does; reads stay within the 2 outW pixels of each row.  The bilinear
// resampling: per output row the blend of the two source rows,
// eight columns a step, then the column pass (AVX2 where it runs, chosen once
// a call, else the scalar loop) from tables made once; or, where the output
// has more rows than the window, the column pass once per source row and
// then per output row the blend of two such rows.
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
// column pass then adds the same integer terms.  In the other order the
// column sums dh S(p1) + (256 - dh) S(p) are at most 256 x 255 likewise, and
// (256 - dv) H(c) + dv H(c1) is the same sum of four products, at most
// 256 x 65,280 < 2^24: the multiply-add of the values less 32768 is exact in
// 32 bits (its terms lie within +-2^23).  The tables hold the scalar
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

namespace {

// The row weights of output row i: source rows c and c1 and dv, as the
// scalar loop finds them.
struct RowWeights {
  YInt32 c, c1, dv;
};

RowWeights RowWeightsOf(YInt32 i, YInt32 h, YInt32 outH) noexcept {
  const YInt64 rowPos = static_cast<YInt64>(i) * h;
  const YInt32 c = static_cast<YInt32>(rowPos / outH);
  YInt32 dv = static_cast<YInt32>((512 * (rowPos % outH) + outH) / (2 * static_cast<YInt64>(outH)));
  if (dv == 0 && h != outH) dv = 128;
  return {c, std::min(c + 1, h - 1), dv};
}

// out[j] = ((256 - dv) top[j] + dv bottom[j] + 32768) >> 16, eight pixels a
// step from j = done: the rows' values less 32768 (signed 16 bits) times the
// weight pair (256 - dv, dv) summed by one multiply-add, 2^23 short of the
// exact sum, which the rounding term adds back.
void BlendRows(YInt32 outW, const YUInt16* top, const YUInt16* bottom, YInt32 dv, YInt32 done,
               YUInt8* out) noexcept {
  const __m128i bias = _mm_set1_epi16(static_cast<YInt16>(-32768));
  const __m128i weights = _mm_set1_epi32(static_cast<YInt32>((static_cast<YUInt32>(dv) << 16) | (256 - dv)));
  const __m128i round = _mm_set1_epi32((1 << 23) + 32768);
  YInt32 j = done;
  for (; j + 8 <= outW; j += 8) {
    const __m128i t = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(top + j)), bias);
    const __m128i b = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + j)), bias);
    const __m128i lo = _mm_srli_epi32(_mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(t, b), weights), round), 16);
    const __m128i hi = _mm_srli_epi32(_mm_add_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(t, b), weights), round), 16);
    const __m128i words16 = _mm_packs_epi32(lo, hi);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + j), _mm_packus_epi16(words16, words16));
  }
  for (; j < outW; j++) out[j] = static_cast<YUInt8>(((256 - dv) * top[j] + dv * bottom[j] + 32768) >> 16);
}

}  // namespace

// The bilinear branch in two passes of the same integer terms.  Where the
// output has more rows than the window, the column pass first: per source
// row its sums H(j) = dh S(p1) + (256 - dh) S(p) (at most 256 x 255, so 16
// bits), each made once and kept while output rows use it, then per output
// row (256 - dv) H(c) + dv H(c1).  Else the rows first: per output row the
// blend V(k) = (256 - dv) S(c, k) + dv S(c1, k) (16 bits likewise), eight
// columns a step, then per output column dh V(p1) + (256 - dh) V(p).  Both
// orders sum the scalar loop's four products.
void YFExtractResampleBilinearSse2(YFExtractSourceView source, YInt32 outW, YInt32 outH, YUInt8** rows,
                                   const YFExtractResampleWideKernels& wideKernels) noexcept {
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
  if (outH > h) {
    // Two source rows' sums, with the source row each holds (-1: none).
    YUInt16 sums[2][kWidth];
    YInt32 held[2] = {-1, -1};
    auto sumsOf = [&](YInt32 r, YInt32 keep) -> const YUInt16* {
      if (held[0] == r) return sums[0];
      if (held[1] == r) return sums[1];
      const YInt32 slot = held[0] == keep ? 1 : 0;
      const YUInt8* row = pixels + (static_cast<YInt64>(y) + r) * stride + x;
      YInt32 k = 0;
      for (; k + 8 <= w; k += 8) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(V + k),
                         _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + k)), zero));
      }
      for (; k < w; k++) V[k] = row[k];
      YUInt16* H = sums[slot];
      const YInt32 done =
          wideKernels.columnSums != nullptr ? wideKernels.columnSums(outW, V, wide[0], wide[1], wide[2], H) : 0;
      for (YInt32 j = done; j < outW; j++) {
        const YInt32 dh = dhs[j];
        H[j] = static_cast<YUInt16>(dh * V[p1[j]] + (256 - dh) * V[p0[j]]);
      }
      held[slot] = r;
      return H;
    };
    for (YInt32 i = 0; i < outH; i++) {
      const RowWeights r = RowWeightsOf(i, h, outH);
      const YUInt16* top = sumsOf(r.c, r.c1);
      const YUInt16* bottom = sumsOf(r.c1, r.c);
      YUInt8* out = rows[i];
      const YInt32 done = wideKernels.blend != nullptr ? wideKernels.blend(outW, top, bottom, r.dv, out) : 0;
      BlendRows(outW, top, bottom, r.dv, done, out);
    }
    return;
  }
  for (YInt32 i = 0; i < outH; i++) {
    const RowWeights r = RowWeightsOf(i, h, outH);
    const YInt32 dv = r.dv;
    const YUInt8* top = pixels + (static_cast<YInt64>(y) + r.c) * stride + x;
    const YUInt8* bottom = pixels + (static_cast<YInt64>(y) + r.c1) * stride + x;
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
    const YInt32 done =
        wideKernels.columns != nullptr ? wideKernels.columns(outW, V, wide[0], wide[1], wide[2], out) : 0;
    for (YInt32 j = done; j < outW; j++) {
      const YInt32 dh = dhs[j];
      out[j] = static_cast<YUInt8>((dh * V[p1[j]] + (256 - dh) * V[p0[j]] + 32768) >> 16);
    }
  }
}

YInt32 YFExtractHalveRowSse2(YInt32 outW, const YUInt8* top, const YUInt8* bottom, YUInt8* out) noexcept {
  const __m128i low = _mm_set1_epi16(0xFF), two = _mm_set1_epi16(2);
  // The sums of the pixel pairs of sixteen source pixels, eight lanes.
  auto pairs = [&](const YUInt8* p) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    return _mm_add_epi16(_mm_and_si128(v, low), _mm_srli_epi16(v, 8));
  };
  YInt32 j = 0;
  for (; j + 16 <= outW; j += 16) {
    const YUInt8 *t = top + 2 * j, *b = bottom + 2 * j;
    const __m128i first = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(pairs(t), pairs(b)), two), 2);
    const __m128i second = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(pairs(t + 16), pairs(b + 16)), two), 2);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + j), _mm_packus_epi16(first, second));
  }
  return j;
}

#endif
