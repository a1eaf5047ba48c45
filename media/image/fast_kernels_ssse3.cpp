// The SSSE3 form of the RGB-to-gray kernel, chosen at run time.  Only the
// functions below are compiled for SSSE3 (function target attribute), so the
// library stays baseline x86-64 and other processors run the scalar form.
// Sixteen pixels per step; the remainder of a row goes through the scalar
// formula.
#include "media/image/image_private.h"

#include <cstdint>

#include "core/kit/simd.h"

#if Y_SIMD_RUNTIME_DISPATCH
#include <tmmintrin.h>
#endif

namespace ymedia {

#if Y_SIMD_RUNTIME_DISPATCH

namespace {

#define Y_SSSE3 __attribute__((target("ssse3")))

// Four gray values in 32-bit lanes.  Each lane of `pair` holds the first two
// stored channels of a pixel as 16-bit values and each lane of `third` the
// third channel and 1; the weights (first, second) and (third, 500) make one
// multiply-add give S + 500, S = 299 R + 587 G + 114 B.  Then, with
// q = (S + 500) >> 3, (S + 500) / 1000 = (q * 33555) >> 22 exactly for every
// S + 500 up to 255,500.  q < 2^15, so q * 33555 is (q << 15) + q * 787 with
// a 16-bit multiply-add, and the product stays below 2^31.
Y_SSSE3 inline __m128i Gray4(__m128i pair, __m128i third, __m128i pairWeights, __m128i thirdWeights) {
  const __m128i sum = _mm_add_epi32(_mm_madd_epi16(pair, pairWeights), _mm_madd_epi16(third, thirdWeights));
  const __m128i q = _mm_srli_epi32(sum, 3);
  const __m128i product = _mm_add_epi32(_mm_slli_epi32(q, 15), _mm_madd_epi16(q, _mm_set1_epi32(787)));
  return _mm_srli_epi32(product, 22);
}

// Two 16-bit weights, low and high, in every 32-bit lane.
Y_SSSE3 inline __m128i WeightPair(YInt32 low, YInt32 high) {
  return _mm_set1_epi32(static_cast<int>((static_cast<YUInt32>(high) << 16) | static_cast<YUInt32>(low)));
}

// Sixteen gray bytes from four lanes of four.
Y_SSSE3 inline __m128i Pack16(__m128i g0, __m128i g1, __m128i g2, __m128i g3) {
  return _mm_packus_epi16(_mm_packs_epi32(g0, g1), _mm_packs_epi32(g2, g3));
}

// Interleaved source: w0, w1, w2 are the weights of the stored first, second
// and third byte of a pixel.
Y_SSSE3 void GrayFromInterleaved(YUInt8* pDst, const YUInt8* pSrc, YInt32 w0, YInt32 w1, YInt32 w2,
                                 YInt32 length) {
  // Pixel j of a group of four at bytes 3j..3j+2: the first two stored bytes
  // widened into lane j, and the third byte widened beside a 1.
  const __m128i pairMask = _mm_setr_epi8(0, -1, 1, -1, 3, -1, 4, -1, 6, -1, 7, -1, 9, -1, 10, -1);
  const __m128i thirdMask = _mm_setr_epi8(2, -1, -1, -1, 5, -1, -1, -1, 8, -1, -1, -1, 11, -1, -1, -1);
  const __m128i one = _mm_set1_epi32(0x10000);
  const __m128i pairWeights = WeightPair(w0, w1), thirdWeights = WeightPair(w2, 500);
  YInt32 i = 0;
  for (; i + 16 <= length; i += 16) {
    const YUInt8* p = pSrc + 3 * static_cast<std::ptrdiff_t>(i);
    const __m128i l0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i l1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
    const __m128i l2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 32));
    // Pixels 0-3, 4-7, 8-11 and 12-15, each group in the low twelve bytes.
    const __m128i v[4] = {l0, _mm_alignr_epi8(l1, l0, 12), _mm_alignr_epi8(l2, l1, 8), _mm_srli_si128(l2, 4)};
    __m128i g[4];
    for (int k = 0; k < 4; ++k) {
      g[k] = Gray4(_mm_shuffle_epi8(v[k], pairMask), _mm_or_si128(_mm_shuffle_epi8(v[k], thirdMask), one),
                   pairWeights, thirdWeights);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pDst + i), Pack16(g[0], g[1], g[2], g[3]));
  }
  for (; i < length; ++i) {
    const YUInt8* p = pSrc + 3 * static_cast<std::ptrdiff_t>(i);
    pDst[i] = static_cast<YUInt8>((w0 * p[0] + w1 * p[1] + w2 * p[2] + 500) / 1000);
  }
}

// Separated source: one plane per colour.
Y_SSSE3 void GrayFromPlanes(YUInt8* pDst, const YUInt8* pRed, const YUInt8* pGreen, const YUInt8* pBlue,
                            YInt32 length) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i one = _mm_set1_epi16(1);
  const __m128i pairWeights = WeightPair(299, 587), thirdWeights = WeightPair(114, 500);
  YInt32 i = 0;
  for (; i + 16 <= length; i += 16) {
    const __m128i r = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pRed + i));
    const __m128i gr = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pGreen + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pBlue + i));
    // Pixels 0-7 and 8-15 as 16-bit values, then (red, green) and (blue, 1)
    // pairs of four pixels each.
    const __m128i red[2] = {_mm_unpacklo_epi8(r, zero), _mm_unpackhi_epi8(r, zero)};
    const __m128i green[2] = {_mm_unpacklo_epi8(gr, zero), _mm_unpackhi_epi8(gr, zero)};
    const __m128i blue[2] = {_mm_unpacklo_epi8(b, zero), _mm_unpackhi_epi8(b, zero)};
    __m128i g[4];
    for (int h = 0; h < 2; ++h) {
      g[2 * h] = Gray4(_mm_unpacklo_epi16(red[h], green[h]), _mm_unpacklo_epi16(blue[h], one), pairWeights,
                       thirdWeights);
      g[2 * h + 1] = Gray4(_mm_unpackhi_epi16(red[h], green[h]), _mm_unpackhi_epi16(blue[h], one), pairWeights,
                           thirdWeights);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pDst + i), Pack16(g[0], g[1], g[2], g[3]));
  }
  for (; i < length; ++i) pDst[i] = GrayFromRgb8(pRed[i], pGreen[i], pBlue[i]);
}

#undef Y_SSSE3

}  // namespace

bool Ssse3KernelsAvailable() noexcept { return YProcessorInfoIsSsse3SupportedRaw() != Y_FALSE; }

bool FastRgb8ToGray8Simd(void* const* arpDstChannels, YInt32 dstStep, const void* const* arpSrcChannels,
                         YInt32 srcStep, YBoolean srcReverse, YInt32 length) noexcept {
  if (dstStep != 1) return false;
  YUInt8* dst = static_cast<YUInt8*>(arpDstChannels[0]);
  const YUInt8* c0 = static_cast<const YUInt8*>(arpSrcChannels[0]);
  const YUInt8* c1 = static_cast<const YUInt8*>(arpSrcChannels[1]);
  const YUInt8* c2 = static_cast<const YUInt8*>(arpSrcChannels[2]);
  if (srcStep == 3 && c1 == c0 + 1 && c2 == c0 + 2) {
    // Reversed storage only swaps the weights of the first and third byte.
    if (srcReverse) {
      GrayFromInterleaved(dst, c0, 114, 587, 299, length);
    } else {
      GrayFromInterleaved(dst, c0, 299, 587, 114, length);
    }
    return true;
  }
  if (srcStep == 1) {
    if (srcReverse) {
      GrayFromPlanes(dst, c2, c1, c0, length);
    } else {
      GrayFromPlanes(dst, c0, c1, c2, length);
    }
    return true;
  }
  return false;
}

#else  // no SSSE3 form on this processor

bool Ssse3KernelsAvailable() noexcept { return false; }

bool FastRgb8ToGray8Simd(void* const*, YInt32, const void* const*, YInt32, YBoolean, YInt32) noexcept {
  return false;
}

#endif

}  // namespace ymedia
