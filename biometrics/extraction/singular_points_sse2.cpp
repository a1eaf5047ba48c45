// The SSE2 forms of the orientation field's bending, run by
// singular_points.cpp where the chosen form is SSE2 or AVX2: at a point, the
// sum over a clipped window of the folded differences (YFExtractFold)
// between each orientation and the centre's, sixteen pixels a step; and
// over a run of pixels of a row, sixteen (or eight) pixels a step, each lane
// one pixel's sum; and the core direction's walks from the eight circle
// points of an octant, the eight a step.
//
// Why it equals the scalar form: |a - c| of two bytes is the larger of the
// two saturated differences, and the fold (d, or 128 - d past 64) is YFExtractFold's;
// the folded value lies in -127 .. 64, a signed byte, which the bias 128
// makes unsigned for the sums of absolute differences against zero, summed
// exactly in 64-bit lanes; the bias is taken off once per pixel summed
// (128 stepped); the pixels the vector steps do not take get YFExtractFold's terms.
//
// Bounds: the last pixels of a row take a step whose lanes past them are
// cleared where its reads stay in the row (i + 16 <= w), else the scalar
// terms.
//
// The run: lane l of a step holds pixel x + l, its centre from row y, and
// takes the same folded value for each window offset from the row read
// shifted by the offset; the biased values (folded + 128, 0 .. 255) are
// summed in 16-bit lanes, exact while the (2r + 1)^2 x 255 of a whole
// window fit, and the bias is taken off once per term.  Bounds: a step's
// reads run from x - r to its last pixel + r, all inside the row; the
// caller does the other pixels.
#include "biometrics/extraction/singular_points_private.h"
#include "biometrics/extraction/skeleton_private.h"

#include "core/kit/simd.h"

#if Y_SIMD_SSE2
#include <emmintrin.h>

YInt32 YFExtractOrientationCurvatureSse2(YUInt8* const* orientation, YInt32 w, YInt32 centre,
                                         const YInt64 window[4]) noexcept {
  const YInt64 x0 = window[0], x1 = window[1], y0 = window[2], y1 = window[3];
  // Sixteen pixels a step.  |a - c| of two bytes is the larger of the two
  // saturated differences; the folded value (d, or 128 - d past 64) lies in
  // -127 .. 64, so it is a signed byte, which the bias 128 makes unsigned
  // for the sums of absolute differences against zero.  The last pixels of
  // a row take a step whose lanes past them are cleared where its reads
  // stay in the row, else the scalar form's terms.
  // Sixteen lanes kept, then sixteen cleared.
  static constexpr YUInt8 kKeep[32] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                       0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  const __m128i c = _mm_set1_epi8(static_cast<char>(centre));
  const __m128i zero = _mm_setzero_si128(), above64 = _mm_set1_epi8(65), full = _mm_set1_epi8(static_cast<char>(128));
  __m128i biased = zero;
  YInt64 stepped = 0, rest = 0;
  auto step = [&](const YUInt8* p, __m128i keep) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i d = _mm_or_si128(_mm_subs_epu8(a, c), _mm_subs_epu8(c, a));
    const __m128i far = _mm_cmpeq_epi8(_mm_max_epu8(d, above64), d);
    const __m128i folded = _mm_or_si128(_mm_and_si128(far, _mm_sub_epi8(full, d)), _mm_andnot_si128(far, d));
    biased = _mm_add_epi64(biased, _mm_sad_epu8(_mm_and_si128(keep, _mm_xor_si128(folded, full)), zero));
  };
  for (YInt64 j = y0; j <= y1; j++) {
    const YUInt8* row = orientation[j];
    YInt64 i = x0;
    for (; i + 16 <= x1 + 1; i += 16) {
      step(row + i, _mm_set1_epi8(-1));
      stepped += 16;
    }
    const YInt64 left = x1 + 1 - i;
    if (left > 0 && i + 16 <= w) {
      step(row + i, _mm_loadu_si128(reinterpret_cast<const __m128i*>(kKeep + 16 - left)));
      stepped += left;
      continue;
    }
    for (; i <= x1; i++) rest += YFExtractFold(row[i], centre);
  }
  alignas(16) YInt64 lanes[2];
  _mm_store_si128(reinterpret_cast<__m128i*>(lanes), biased);
  return static_cast<YInt32>(lanes[0] + lanes[1] - 128 * stepped + rest);
}

namespace {

// The biased folded differences (folded + 128) of a and the centres c.
inline __m128i BiasedFold(__m128i a, __m128i c) noexcept {
  const __m128i above64 = _mm_set1_epi8(65), full = _mm_set1_epi8(static_cast<char>(128));
  const __m128i d = _mm_or_si128(_mm_subs_epu8(a, c), _mm_subs_epu8(c, a));
  const __m128i far = _mm_cmpeq_epi8(_mm_max_epu8(d, above64), d);
  const __m128i folded = _mm_or_si128(_mm_and_si128(far, _mm_sub_epi8(full, d)), _mm_andnot_si128(far, d));
  return _mm_xor_si128(folded, full);
}

}  // namespace

YInt32 YFExtractCurvatureRunSse2(const YFExtractCurvatureRun& run, YInt32 x) noexcept {
  const YInt32 r = run.r, side = 2 * r + 1;
  if (r < 0 || x < r || static_cast<YInt64>(side) * side * 255 > 65535) return x;
  const YInt32 terms = (run.y1 - run.y0 + 1) * side;
  const YUInt8* const centres = run.orientation[run.y];
  const __m128i zero = _mm_setzero_si128();
  alignas(16) YUInt16 sums[16];
  auto emit = [&](YInt32 at, YInt32 lanes) {
    for (YInt32 l = 0; l < lanes; l++) run.out[at - run.x0 + l] = static_cast<YInt32>(sums[l]) - 128 * terms;
  };
  for (; x + 15 <= run.x1 && x + 15 + r < run.w; x += 16) {
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(centres + x));
    __m128i lo = zero, hi = zero;
    for (YInt32 j = run.y0; j <= run.y1; j++) {
      const YUInt8* p = run.orientation[j] + x - r;
      for (YInt32 i = 0; i < side; i++) {
        const __m128i b = BiasedFold(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)), c);
        lo = _mm_add_epi16(lo, _mm_unpacklo_epi8(b, zero));
        hi = _mm_add_epi16(hi, _mm_unpackhi_epi8(b, zero));
      }
    }
    _mm_store_si128(reinterpret_cast<__m128i*>(sums), lo);
    _mm_store_si128(reinterpret_cast<__m128i*>(sums + 8), hi);
    emit(x, 16);
  }
  if (x + 7 <= run.x1 && x + 7 + r < run.w) {
    const __m128i c = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(centres + x));
    __m128i lo = zero;
    for (YInt32 j = run.y0; j <= run.y1; j++) {
      const YUInt8* p = run.orientation[j] + x - r;
      for (YInt32 i = 0; i < side; i++) {
        const __m128i b = BiasedFold(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + i)), c);
        lo = _mm_add_epi16(lo, _mm_unpacklo_epi8(b, zero));
      }
    }
    _mm_store_si128(reinterpret_cast<__m128i*>(sums), lo);
    emit(x, 8);
    x += 8;
  }
  return x;
}

// The octant walk: the eight points' pixels of a walk step gathered into
// eight 16-bit lanes (point t's pixel as singular_points.cpp's octant walk
// places it), the fold min(d, 128 - d) of d = |o - B| (0 <= o, B < 128, so
// d <= 127 and the fold is YFExtractFold's: d up to 64, else 128 - d),
// summed in 32-bit lanes.
YInt32 YFExtractOctantWalkSse2(const YFExtractOctantWalk& walk) noexcept {
  YUInt8* const* orientation = walk.orientation;
  const YInt32 x = walk.x, y = walk.y;
  const __m128i B = _mm_packs_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(walk.B)),
                                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(walk.B + 4)));
  const __m128i zero = _mm_setzero_si128(), low7 = _mm_set1_epi16(0x7F), k128 = _mm_set1_epi16(128);
  __m128i low = zero, high = zero;
  YInt32 walked = 0;
  YFExtractForEachSegmentPixel(walk.b, walk.a, 0, 0, [&](YInt32 k, YInt32 steps, YInt32 row, YInt32 col) {
    if (k == steps) return false;
    const YUInt8 *belowRow = orientation[y + row], *aboveRow = orientation[y - row];
    const YUInt8 *belowCol = orientation[y + col], *aboveCol = orientation[y - col];
    const __m128i o = _mm_setr_epi16(belowRow[x + col], belowRow[x - col], aboveRow[x + col], aboveRow[x - col],
                                     belowCol[x + row], aboveCol[x + row], belowCol[x - row], aboveCol[x - row]);
    const __m128i d = _mm_sub_epi16(_mm_and_si128(o, low7), B);
    const __m128i distance = _mm_max_epi16(d, _mm_sub_epi16(zero, d));
    const __m128i folded = _mm_min_epi16(distance, _mm_sub_epi16(k128, distance));
    low = _mm_add_epi32(low, _mm_unpacklo_epi16(folded, zero));
    high = _mm_add_epi32(high, _mm_unpackhi_epi16(folded, zero));
    walked++;
    return true;
  });
  _mm_storeu_si128(reinterpret_cast<__m128i*>(walk.sums), low);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(walk.sums + 4), high);
  return walked;
}

YInt32 YFExtractCoreDirectionSse2(YInt32 w, YInt32 h, YUInt8* const* orientation, YInt32 x, YInt32 y,
                                  YInt32 R) noexcept {
  return YFExtractCoreDirectionByOctants({w, h, orientation, x, y, R}, YFExtractOctantWalkSse2);
}

#endif
