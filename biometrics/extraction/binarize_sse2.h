// The SSE2 form of the binarizations (binarize.cpp, which alone includes this
// file where it stood): a row against one or three windows (the three chosen
// by the G value as the scalar rule chooses), eight pixels a step, over the
// 32-bit or 16-bit vector window sums and their 16-bit counts, in place with
// a ring of the rows the windows still read, or into another image.
//
// Why it equals the scalar form: a pixel v reaches its window's mean floor(sum
// / count) exactly when sum < (v + 1) count, a comparison of integers with no
// division; the vector form makes it in 32-bit lanes (16-bit where every
// window holds at most 255 positions, so sums and (v + 1) counts stay below
// 2^16), or its complement sum >= (v + 1) count inverted once at the end,
// which the window selection commutes with.  The windows count the same rows
// and columns as the scalar running sums (only where every count fits 16
// bits: (v + 1) count < 2^24 and every sum below 255 x 65,535).
//
// Bounds: eight pixels a step while a whole step fits in w, the scalar rule
// finishing each row; the ring holds the rows the windows still read.
#pragma once

#if Y_SIMD_SSE2

// Whether a window of radius r fits the 16-bit counts of the vector
// comparison: every count at most 65,535, so (v + 1) count < 2^24 and every
// sum below 255 x 65,535.
bool FitsVectorCompare(YInt32 w, YInt32 h, YInt32 r) noexcept {
  return YFExtractWindowSums32::MaxCount(w, h, r) <= 65535;
}

// The masks (all ones where the pixel reaches its window's mean, that is
// sum < (v + 1) count) of pixels x..x+7, vp1 holding v + 1 in 16 bits.
inline __m128i ReachesMask(const YFExtractWindowSums32& window, YInt32 x, __m128i vp1) noexcept {
  const __m128i* ends = reinterpret_cast<const __m128i*>(window.Ends() + x);
  const __m128i* starts = reinterpret_cast<const __m128i*>(window.Starts() + x);
  const __m128i s0 = _mm_sub_epi32(_mm_loadu_si128(ends), _mm_loadu_si128(starts));
  const __m128i s1 = _mm_sub_epi32(_mm_loadu_si128(ends + 1), _mm_loadu_si128(starts + 1));
  const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(window.Counts() + x));
  const __m128i lo = _mm_mullo_epi16(c, vp1), hi = _mm_mulhi_epu16(c, vp1);
  const __m128i m0 = _mm_cmpgt_epi32(_mm_unpacklo_epi16(lo, hi), s0);
  const __m128i m1 = _mm_cmpgt_epi32(_mm_unpackhi_epi16(lo, hi), s1);
  return _mm_packs_epi32(m0, m1);
}

// Whether every window of radius r holds at most 255 positions: 16-bit sums
// and (v + 1) counts.
bool Fits16(YInt32 w, YInt32 h, YInt32 r) noexcept { return YFExtractWindowSums16::MaxCount(w, h, r) <= 255; }

template <typename Window>
inline bool ReachesAt(const Window& window, YInt32 x, YInt32 v) noexcept {
  return window.Sum(x) < (static_cast<YUInt64>(v) + 1) * window.Count(x);
}

// The same with 16-bit windows: all ones where sum >= (v + 1) count, that
// is where the pixel stays below its window's mean.
inline __m128i BelowMask16(const YFExtractWindowSums16& window, YInt32 x, __m128i vp1) noexcept {
  auto at = [&](const YUInt16* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + x)); };
  const __m128i sum = _mm_sub_epi16(at(window.Ends()), at(window.Starts()));
  const __m128i product = _mm_mullo_epi16(at(window.Counts()), vp1);
  return _mm_cmpeq_epi16(_mm_subs_epu16(product, sum), _mm_setzero_si128());
}

// The pieces in which the two window widths differ: the mask of pixels
// x..x+7 that the row's selection combines (for 16-bit windows the pixels
// below the mean, inverted once at the end: the selection commutes with the
// inversion), and the AVX2 row.
inline __m128i WindowMask(const YFExtractWindowSums32& window, YInt32 x, __m128i vp1) noexcept {
  return ReachesMask(window, x, vp1);
}
inline __m128i WindowMask(const YFExtractWindowSums16& window, YInt32 x, __m128i vp1) noexcept {
  return BelowMask16(window, x, vp1);
}
inline __m128i ReachesOf(const YFExtractWindowSums32*, __m128i m) noexcept { return m; }
inline __m128i ReachesOf(const YFExtractWindowSums16*, __m128i m) noexcept {
  return _mm_xor_si128(m, _mm_set1_epi16(-1));
}
inline YInt32 BinarizeRowAvx2(YInt32 w, YInt32 n, const YUInt32* const* ends, const YUInt32* const* starts,
                              const YUInt16* const* counts, const YUInt8* row, const YUInt8* gRow, YInt32 t1,
                              YInt32 t2, YUInt8* out) noexcept {
  return YFExtractBinarizeRowAvx2(w, n, ends, starts, counts, row, gRow, t1, t2, out);
}
inline YInt32 BinarizeRowAvx2(YInt32 w, YInt32 n, const YUInt16* const* ends, const YUInt16* const* starts,
                              const YUInt16* const* counts, const YUInt8* row, const YUInt8* gRow, YInt32 t1,
                              YInt32 t2, YUInt8* out) noexcept {
  return YFExtractBinarizeRow16Avx2(w, n, ends, starts, counts, row, gRow, t1, t2, out);
}

// One row of the binarization against N windows: row holds the grey values,
// gRow the G values that choose among three windows (N = 3) as the scalar
// rule does: below t2 the third, else from t1 on the first, else the second.
template <YInt32 N, typename Window>
void BinarizeRowSse2(YInt32 w, const Window* windows, const YUInt8* row, const YUInt8* gRow, YInt32 t1, YInt32 t2,
                     YUInt8* out) noexcept {
  const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
  const __m128i below = _mm_set1_epi16(static_cast<YInt16>(t2)), from = _mm_set1_epi16(static_cast<YInt16>(t1 - 1));
  YInt32 x = 0;
  if (ycore::UseAvx2()) {
    using Sum = std::remove_cv_t<std::remove_pointer_t<decltype(windows[0].Ends())>>;
    const Sum* ends[N];
    const Sum* starts[N];
    const YUInt16* counts[N];
    for (YInt32 i = 0; i < N; i++) {
      ends[i] = windows[i].Ends();
      starts[i] = windows[i].Starts();
      counts[i] = windows[i].Counts();
    }
    x = BinarizeRowAvx2(w, N, ends, starts, counts, row, gRow, t1, t2, out);
  }
  for (; x + 8 <= w; x += 8) {
    const __m128i v = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + x)), zero);
    const __m128i vp1 = _mm_add_epi16(v, one);
    __m128i m = WindowMask(windows[0], x, vp1);
    if constexpr (N == 3) {
      const __m128i g = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(gRow + x)), zero);
      const __m128i third = _mm_cmpgt_epi16(below, g), first = _mm_cmpgt_epi16(g, from);
      const __m128i m1 = WindowMask(windows[1], x, vp1), m2 = WindowMask(windows[2], x, vp1);
      m = _mm_or_si128(_mm_and_si128(first, m), _mm_andnot_si128(first, m1));
      m = _mm_or_si128(_mm_and_si128(third, m2), _mm_andnot_si128(third, m));
    }
    const __m128i reaches = ReachesOf(windows, m);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x), _mm_packs_epi16(reaches, reaches));
  }
  for (; x < w; x++) {
    YInt32 k = 0;
    if constexpr (N == 3) {
      const YInt32 g = gRow[x];
      k = g <= t2 - 1 ? 2 : (g >= t1 ? 0 : 1);
    }
    out[x] = ReachesAt(windows[k], x, row[x]) ? 255 : 0;
  }
}

// BinarizeInPlace with the vector windows, for radii that fit them.
template <YInt32 N, typename Window>
YResult BinarizeInPlaceSse2(YInt32 w, YInt32 h, YUInt8** image, const YInt32 (&radii)[N], YUInt8* const* gImage,
                            YInt32 t1, YInt32 t2) noexcept {
  YInt64 largest = 0;
  for (YInt32 r : radii) largest = std::max<YInt64>(largest, r);
  // The grey rows already binarized that the windows still read.
  YFExtractRing<YUInt8> grey;
  Y_CHECK(grey.Allocate(w, std::min<YInt64>(2 * largest + 1, h)));
  YInt32 kept = -1;  // rows 0..kept are in the ring
  auto rowOf = [&](YInt32 q) -> const YUInt8* { return q <= kept ? grey.Row(q) : image[q]; };
  Window windows[N];
  for (YInt32 i = 0; i < N; i++) {
    Y_CHECK(windows[i].Allocate(w, h, radii[i]));
    windows[i].Begin(rowOf);
  }
  for (YInt32 y = 0; y < h; y++) {
    for (Window& window : windows) window.Compute(y);
    YUInt8* row = grey.Row(y);
    std::memcpy(row, image[y], static_cast<YSizeType>(w));
    kept = y;
    BinarizeRowSse2<N>(w, windows, row, gImage != nullptr ? gImage[y] : nullptr, t1, t2, image[y]);
    for (Window& window : windows) window.Advance(y, rowOf);
  }
  return Y_OK;
}

// One window's binarization into another image, with the vector windows:
// the image itself is left unchanged, so the window reads its rows.
template <typename Window>
YResult BinarizeToSse2(YInt32 w, YInt32 h, YUInt8* const* image, YUInt8** destination, YInt32 r) noexcept {
  auto rowOf = [&](YInt32 q) -> const YUInt8* { return image[q]; };
  Window window;
  Y_CHECK(window.Allocate(w, h, r));
  window.Begin(rowOf);
  for (YInt32 y = 0; y < h; y++) {
    window.Compute(y);
    BinarizeRowSse2<1>(w, &window, image[y], nullptr, 0, 0, destination[y]);
    window.Advance(y, rowOf);
  }
  return Y_OK;
}

#endif
