// The SSE2 form of the blocks' gradient moments (orientation.cpp, which alone
// includes this file where it stood): the sums xx, yy, xy of a block's
// gradient products, eight pixels a step.
//
// Why it equals the scalar form: a gradient component is at most 6 x 255 =
// 1,530 in magnitude, so it is a 16-bit lane and each pair of products one
// multiply-add into a 32-bit lane, exact; a block of at most
// kBlockSideSse2Max (28) pixels a side keeps every partial sum below 2^31;
// the lanes are added in 64 bits at the end, and an integer sum does not
// depend on its order.
//
// Bounds: the last pixels of a row take a step whose lanes past them are
// cleared where its reads stay inside the row (x + 8 <= w - 1), else the
// scalar form's terms; blocks larger than kBlockSideSse2Max are the scalar
// form's.
#pragma once

#if Y_SIMD_SSE2
// The largest block side whose moments fit 32-bit lanes: a gradient
// component is at most 6 x 255 = 1,530 in magnitude, so a product at most
// 2,340,900, and 28 x 28 of them stay below 2^31.
inline constexpr YInt32 kBlockSideSse2Max = 28;

// BlockMoments eight pixels a step: the gradients in 16-bit lanes, each
// product pair one multiply-add into 32-bit lanes (every partial sum of a
// block of at most kBlockSideSse2Max² pixels fits); the last pixels of a row
// as a step whose lanes past them are cleared, where its reads stay inside
// the row (x + 8 <= w - 1), else as the scalar form does; the lanes are
// added in 64 bits.
Moments BlockMomentsSse2(YInt32 w, YUInt8* const* image, YInt32 x0, YInt32 x1, YInt32 y0, YInt32 y1) noexcept {
  // Eight 16-bit lanes kept then eight cleared: from lane 8 - n on, the
  // first n lanes kept.
  static constexpr YInt16 kKeep[16] = {-1, -1, -1, -1, -1, -1, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0};
  const __m128i zero = _mm_setzero_si128();
  auto load = [&](const YUInt8* p) {
    return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), zero);
  };
  __m128i xx = zero, yy = zero, xy = zero;
  Moments m;
  for (YInt32 y = y0; y < y1; y++) {
    const YUInt8 *above = image[y - 1], *row = image[y], *below = image[y + 1];
    auto step = [&](YInt32 x, __m128i keep) {
      const __m128i aL = load(above + x - 1), aC = load(above + x), aR = load(above + x + 1);
      const __m128i rL = load(row + x - 1), rR = load(row + x + 1);
      const __m128i bL = load(below + x - 1), bC = load(below + x), bR = load(below + x + 1);
      const __m128i gx = _mm_and_si128(
          keep, _mm_add_epi16(_mm_slli_epi16(_mm_sub_epi16(rR, rL), 2),
                              _mm_sub_epi16(_mm_add_epi16(aR, bR), _mm_add_epi16(aL, bL))));
      const __m128i gy = _mm_and_si128(
          keep, _mm_add_epi16(_mm_slli_epi16(_mm_sub_epi16(bC, aC), 2),
                              _mm_sub_epi16(_mm_add_epi16(bL, bR), _mm_add_epi16(aL, aR))));
      xx = _mm_add_epi32(xx, _mm_madd_epi16(gx, gx));
      yy = _mm_add_epi32(yy, _mm_madd_epi16(gy, gy));
      xy = _mm_add_epi32(xy, _mm_madd_epi16(gx, gy));
    };
    YInt32 x = x0;
    // The reads reach x + 8 <= x1.
    for (; x + 8 <= x1; x += 8) step(x, _mm_set1_epi16(-1));
    if (x < x1 && x + 8 <= w - 1) {
      step(x, _mm_loadu_si128(reinterpret_cast<const __m128i*>(kKeep + 8 - (x1 - x))));
      continue;
    }
    for (; x < x1; x++) {
      YInt32 gx, gy;
      Gradient(above, row, below, x, &gx, &gy);
      m.xx += gx * gx;
      m.yy += gy * gy;
      m.xy += gx * gy;
    }
  }
  auto lanes = [](__m128i v) {
    alignas(16) YInt32 lane[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(lane), v);
    return static_cast<YInt64>(lane[0]) + lane[1] + lane[2] + lane[3];
  };
  m.xx += lanes(xx);
  m.yy += lanes(yy);
  m.xy += lanes(xy);
  return m;
}
#endif
