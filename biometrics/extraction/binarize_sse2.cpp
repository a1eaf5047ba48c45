// The SSE2 forms of the binarizations and the G image, run by binarize.cpp
// where the chosen form is SSE2 or AVX2 and the windows fit their lanes (the
// predicates in window_sums_private.h); the AVX2 rows they call
// (window_sums_avx2.cpp) chosen once a call.
//
// The binarizations: a row against one or three windows (the three chosen
// by the G value as the scalar rule chooses), eight pixels a step, over the
// 32-bit or 16-bit vector window sums and their 16-bit counts, in place with
// a ring of the rows the windows still read, or into another image.  Why
// they equal the scalar form: a pixel v reaches its window's mean
// floor(sum / count) exactly when sum < (v + 1) count, a comparison of
// integers with no division; the vector form makes it in 32-bit lanes
// (16-bit where every window holds at most 255 positions, so sums and
// (v + 1) counts stay below 2^16), or its complement sum >= (v + 1) count
// inverted once at the end, which the window selection commutes with.  The
// windows count the same rows and columns as the scalar running sums (only
// where every count fits 16 bits: (v + 1) count < 2^24 and every sum below
// 255 x 65,535).
//
// The G image: the valid and mixed flags of each grid row from the 3x3 sums
// of the binary rows (the doubled grid from T = 2 P + P(row neighbour)),
// packed as 1 and 65,536 into the 32-bit window sums, and each row's G
// values eight pixels a step: the mixed share t 255 / s, times the
// orientation's correction, over 100.  Why it equals the scalar form: the
// packed counts are the scalar valid and mixed counts in the low and high 16
// bits (windows of at most 65,535 positions, the caller's test); t 255 / s
// is a truncated float division, exact since t 255 < 2^24 and
// s (quotient + 1) <= 65,535 x 256 < 2^24, so the float quotient never
// rounds up to the next integer (s = 0 gives 0); the correction's product
// over 100 is (v 41944) >> 22, which a compile-time check holds equal to
// v / 100 for every v up to 100 x 255; the mixed test is the scalar
// 9..2286 on 16-bit sums below 2^15.
//
// Bounds: eight pixels (for the G image grid positions scale x ..
// scale (x + 7)) a step while a whole step fits in w, the scalar rule
// finishing each row; the grey ring holds the rows the windows still read,
// the flag ring a row more than the window, as its rows are made as they
// enter.
#include "biometrics/extraction/image_stages_private.h"
#include "biometrics/extraction/window_sums_private.h"

#include "core/kit/simd.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <utility>

#if Y_SIMD_SSE2
#include <emmintrin.h>

namespace {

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
// The wider row kernel for a window's sums, or NULL.
inline auto WideBinarizeRow(const YFExtractWideRows& wide, const YFExtractBinarizeRow<YUInt32>*) noexcept {
  return wide.binarize32;
}
inline auto WideBinarizeRow(const YFExtractWideRows& wide, const YFExtractBinarizeRow<YUInt16>*) noexcept {
  return wide.binarize16;
}
// The sums' type of a window.
template <typename Window>
using SumOf = std::remove_cv_t<std::remove_pointer_t<decltype(std::declval<const Window&>().Ends())>>;

// One row of the binarization against N windows: row holds the grey values,
// gRow the G values that choose among three windows (N = 3) as the scalar
// rule does: below t2 the third, else from t1 on the first, else the second.
// The row's w, row, gRow, t1, t2 and out come in r; the windows' sums are
// filled in for the AVX2 row.
template <YInt32 N, typename Window>
void BinarizeRowSse2(const YFExtractWideRows& wide, const Window* windows,
                     YFExtractBinarizeRow<SumOf<Window>> r) noexcept {
  const YInt32 w = r.w, t1 = r.t1, t2 = r.t2;
  const YUInt8* const row = r.row;
  const YUInt8* const gRow = r.gRow;
  YUInt8* const out = r.out;
  const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
  const __m128i below = _mm_set1_epi16(static_cast<YInt16>(t2)), from = _mm_set1_epi16(static_cast<YInt16>(t1 - 1));
  YInt32 x = 0;
  const auto wideRow = WideBinarizeRow(wide, &r);
  if (wideRow != nullptr) {
    r.n = N;
    for (YInt32 i = 0; i < N; i++) {
      r.ends[i] = windows[i].Ends();
      r.starts[i] = windows[i].Starts();
      r.counts[i] = windows[i].Counts();
    }
    x = wideRow(r);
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
YResult BinarizeInPlaceSse2(const YFExtractBinarizePass& pass, const YInt32 (&radii)[N],
                            const YFExtractWideRows& wide) noexcept {
  const YInt32 w = pass.w, h = pass.h, t1 = pass.t1, t2 = pass.t2;
  YUInt8** image = pass.image;
  YUInt8* const* gImage = pass.gImage;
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
    BinarizeRowSse2<N>(wide, windows,
                       {w, N, {}, {}, {}, row, gImage != nullptr ? gImage[y] : nullptr, t1, t2, image[y]});
    for (Window& window : windows) window.Advance(y, rowOf);
  }
  return Y_OK;
}

// One window's binarization into another image, with the vector windows:
// the image itself is left unchanged, so the window reads its rows.
template <typename Window>
YResult BinarizeToSse2(YInt32 w, YInt32 h, YUInt8* const* image, YUInt8** destination, YInt32 r,
                       const YFExtractWideRows& wide) noexcept {
  auto rowOf = [&](YInt32 q) -> const YUInt8* { return image[q]; };
  Window window;
  Y_CHECK(window.Allocate(w, h, r));
  window.Begin(rowOf);
  for (YInt32 y = 0; y < h; y++) {
    window.Compute(y);
    BinarizeRowSse2<1>(wide, &window, {w, 1, {}, {}, {}, image[y], nullptr, 0, 0, destination[y]});
    window.Advance(y, rowOf);
  }
  return Y_OK;
}



// The G value of a window's packed counts: valid positions in the low 16
// bits, mixed ones above.
inline YUInt8 GValue16(YUInt32 counts, YInt32 orientation) noexcept {
  const YUInt32 s = counts & 0xFFFF, t = counts >> 16;
  if (s == 0) return 0;
  return static_cast<YUInt8>(kYFExtractGCorrection[orientation & 0x3F] * (t * 255 / s) / 100);
}

// Whether (v m) >> shift is v / divisor for every v up to most.
constexpr bool DividesExactly(YUInt32 m, YInt32 shift, YUInt32 divisor, YUInt32 most) {
  for (YUInt32 v = 0; v <= most; v++) {
    if ((v * m) >> shift != v / divisor) return false;
  }
  return true;
}
static_assert(DividesExactly(41944, 22, 100, 100 * 255), "a corrected share over 100");

// Four packed window counts at grid positions scale x .. scale (x + 3).
template <YInt32 scale>
inline __m128i PackedSums(const YFExtractWindowSums32& window, YInt32 x) noexcept {
  const YUInt32* ends = window.Ends() + scale * x;
  const YUInt32* starts = window.Starts() + scale * x;
  auto sums = [&](YInt32 at) {
    return _mm_sub_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(ends + at)),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(starts + at)));
  };
  if constexpr (scale == 1) {
    return sums(0);
  } else {
    return _mm_castps_si128(
        _mm_shuffle_ps(_mm_castsi128_ps(sums(0)), _mm_castsi128_ps(sums(4)), _MM_SHUFFLE(2, 0, 2, 0)));
  }
}

// t 255 / s for four packed counts; s = 0 has t = 0 and divides by 1.
// The float quotients are exact: t 255 < 2^24 and s (quotient + 1) <= 65,535
// x 256 < 2^24.
inline __m128i SharesSse2(__m128i counts) noexcept {
  const __m128i s = _mm_and_si128(counts, _mm_set1_epi32(0xFFFF)), t = _mm_srli_epi32(counts, 16);
  const __m128i divisor = _mm_or_si128(s, _mm_and_si128(_mm_cmpeq_epi32(s, _mm_setzero_si128()), _mm_set1_epi32(1)));
  const __m128i t255 = _mm_sub_epi32(_mm_slli_epi32(t, 8), t);
  return _mm_cvttps_epi32(_mm_div_ps(_mm_cvtepi32_ps(t255), _mm_cvtepi32_ps(divisor)));
}

// One row of G values from the windows at grid positions scale x, eight
// pixels a step: the share, times the orientation's correction, over 100.
template <YInt32 scale>
void GRowSse2(const YFExtractWideRows& wide, YInt32 w, const YFExtractWindowSums32& window, const YUInt8* o,
              YUInt8* out) noexcept {
  const __m128i hundredth = _mm_set1_epi16(static_cast<YInt16>(41944));
  YInt32 x = wide.g != nullptr ? wide.g(w, scale, window.Ends(), window.Starts(), o, out) : 0;
  for (; x + 8 <= w; x += 8) {
    const __m128i shares = _mm_packs_epi32(SharesSse2(PackedSums<scale>(window, x)),
                                           SharesSse2(PackedSums<scale>(window, x + 4)));
    const YUInt8* c = kYFExtractGCorrection;
    const __m128i correction = _mm_setr_epi16(c[o[x] & 0x3F], c[o[x + 1] & 0x3F], c[o[x + 2] & 0x3F],
                                              c[o[x + 3] & 0x3F], c[o[x + 4] & 0x3F], c[o[x + 5] & 0x3F],
                                              c[o[x + 6] & 0x3F], c[o[x + 7] & 0x3F]);
    const __m128i g = _mm_srli_epi16(_mm_mulhi_epu16(_mm_mullo_epi16(shares, correction), hundredth), 6);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(g, g));
  }
  for (; x < w; x++) out[x] = GValue16(window.Sum(scale * x), o[x]);
}

// Packed flags (1 valid, 65,536 mixed) from 16-bit masks of valid and mixed
// positions, four positions a store.
inline void StoreFlags(YUInt32* f, __m128i valid, __m128i mixed) noexcept {
  const __m128i one = _mm_set1_epi16(1);
  const __m128i v = _mm_and_si128(valid, one), m = _mm_and_si128(_mm_and_si128(valid, mixed), one);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(f), _mm_unpacklo_epi16(v, m));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(f + 4), _mm_unpackhi_epi16(v, m));
}

// Mixed: a 16-bit sum in 9..2286.
inline __m128i MixedMask(__m128i sum) noexcept {
  return _mm_and_si128(_mm_cmpgt_epi16(sum, _mm_set1_epi16(8)), _mm_cmpgt_epi16(_mm_set1_epi16(2287), sum));
}

inline __m128i Bytes16(const YUInt8* p) noexcept {
  return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), _mm_setzero_si128());
}

// Unflagged orientations as 16-bit masks.
inline __m128i ValidMask(const YUInt8* o) noexcept {
  return _mm_cmpeq_epi16(_mm_and_si128(Bytes16(o), _mm_set1_epi16(0x80)), _mm_setzero_si128());
}

// The 3x3 sums of positions x..x+7 from the column sums of three rows.
inline __m128i Sums3x3From(const YUInt16* sums, YInt32 x) noexcept {
  auto at = [&](YInt32 i) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(sums + i)); };
  return _mm_add_epi16(_mm_add_epi16(at(x - 1), at(x)), at(x + 1));
}

// The flags of grid row Y (1..H-2) of the full-resolution G image: 3x3 sums
// of the binary rows around it.
template <typename BinaryRow>
void FlagsRowFull(YFExtractKernelForm form, YInt32 W, YInt32 Y, BinaryRow binaryRow, const YUInt8* o,
                  YUInt32* f) noexcept {
  const YUInt8* a = binaryRow(Y - 1);
  const YUInt8* b = binaryRow(Y);
  const YUInt8* c = binaryRow(Y + 1);
  YInt32 X = 1;
  if (W <= kYFExtractColumnSumsWidth) {
    YUInt16 sums[kYFExtractColumnSumsWidth];
    YFExtractColumnSums3(form, W, a, b, c, sums);
    for (; X + 8 <= W - 1; X += 8) StoreFlags(f + X, ValidMask(o + X), MixedMask(Sums3x3From(sums, X)));
  }
  for (; X < W - 1; X++) {
    if ((o[X] & 0x80) != 0) continue;
    f[X] = 1 + (YFExtractIsMixed(YFExtractSum3x3(a, b, c, X)) ? 65536u : 0u);
  }
}

// The flags of doubled-grid row Y (1..2h-2): with T = 2 P + P(row
// neighbour), position 2x sums 2 T(x) + T(x - 1), position 2x + 1 sums
// 2 T(x) + T(x + 1).
template <typename BinaryRow>
void FlagsRowDoubled(YInt32 W, YInt32 Y, BinaryRow binaryRow, const YUInt8* o, YUInt32* f) noexcept {
  const YInt32 w = W / 2, y = Y / 2;
  const YUInt8* row = binaryRow(y);
  const YUInt8* neighbour = binaryRow((Y & 1) != 0 ? y + 1 : y - 1);
  auto flagAt = [&](YInt32 X) {
    if ((o[X / 2] & 0x80) != 0) return;
    f[X] = 1 + (YFExtractIsMixed(YFExtractDoubledSum(row, neighbour, X)) ? 65536u : 0u);
  };
  if (W - 2 >= 1) flagAt(1);
  YInt32 x = 1;
  for (; x + 8 <= w - 1; x += 8) {
    auto T = [&](YInt32 at) { return _mm_add_epi16(_mm_slli_epi16(Bytes16(row + at), 1), Bytes16(neighbour + at)); };
    const __m128i centre = _mm_slli_epi16(T(x), 1);
    const __m128i even = MixedMask(_mm_add_epi16(centre, T(x - 1)));
    const __m128i odd = MixedMask(_mm_add_epi16(centre, T(x + 1)));
    const __m128i valid = ValidMask(o + x);
    StoreFlags(f + 2 * x, _mm_unpacklo_epi16(valid, valid), _mm_unpacklo_epi16(even, odd));
    StoreFlags(f + 2 * x + 8, _mm_unpackhi_epi16(valid, valid), _mm_unpackhi_epi16(even, odd));
  }
  for (YInt32 X = std::max(2, 2 * x); X < W - 1; X++) flagAt(X);
}

// GImageOnGrid with packed 16-bit counts in the vector windows, for windows
// of at most 65,535 positions.  The flag ring has a row more than the
// window, as the rows are made as they enter.
template <YInt32 scale, typename FlagsRow>
YResult GImageOnGridSse2(YInt32 w, YInt32 h, YUInt8** binary, YUInt8* const* orientation, YInt32 r,
                         const YFExtractWideRows& wide, FlagsRow flagsRow) noexcept {
  const YInt32 W = scale * w, H = scale * h;
  YFExtractWindowSums32 window;
  Y_CHECK(window.Allocate(W, H, r));
  YFExtractRing<YUInt32> flags;
  Y_CHECK(flags.Allocate(W, std::min<YInt64>(2 * static_cast<YInt64>(std::max(r, 0)) + 2, H)));
  YFExtractBlock<YUInt8> replaced;
  Y_CHECK(replaced.Allocate(w));
  YInt32 replacedRow = -1, made = -1;
  auto binaryRow = [&](YInt32 q) -> const YUInt8* { return q == replacedRow ? replaced.get() : binary[q]; };
  auto flagsOf = [&](YInt32 Q) -> const YUInt32* {
    while (made < Q) {
      made++;
      YUInt32* f = flags.Row(made);
      std::fill(f, f + W, 0u);
      if (made >= 1 && made <= H - 2) flagsRow(W, made, binaryRow, orientation[made / scale], f);
    }
    return flags.Row(Q);
  };
  window.Begin(flagsOf);
  for (YInt32 Y = 0; Y < H; Y++) {
    if (Y % scale == 0) {
      window.Compute(Y);
      const YInt32 y = Y / scale;
      std::memcpy(replaced.get(), binary[y], static_cast<YSizeType>(w));
      replacedRow = y;
      GRowSse2<scale>(wide, w, window, orientation[y], binary[y]);
    }
    window.Advance(Y, flagsOf);
  }
  return Y_OK;
}

}  // namespace

YResult YFExtractBinarizeSimpleSse2(YInt32 w, YInt32 h, YUInt8** image, YInt32 r,
                                    const YFExtractWideRows& wide) noexcept {
  const YInt32 radii[1] = {r};
  if (YFExtractBinarizeFits16(w, h, r)) {
    return BinarizeInPlaceSse2<1, YFExtractWindowSums16>({w, h, image, nullptr, 0, 0}, radii, wide);
  }
  return BinarizeInPlaceSse2<1, YFExtractWindowSums32>({w, h, image, nullptr, 0, 0}, radii, wide);
}

YResult YFExtractBinarizeSse2(const YFExtractBinarizePass& pass, const YInt32 (&radii)[3],
                              const YFExtractWideRows& wide) noexcept {
  const YInt32 w = pass.w, h = pass.h;
  if (YFExtractBinarizeFits16(w, h, radii[0]) && YFExtractBinarizeFits16(w, h, radii[1]) &&
      YFExtractBinarizeFits16(w, h, radii[2])) {
    return BinarizeInPlaceSse2<3, YFExtractWindowSums16>(pass, radii, wide);
  }
  return BinarizeInPlaceSse2<3, YFExtractWindowSums32>(pass, radii, wide);
}

YResult YFExtractBinarizeToSse2(YInt32 w, YInt32 h, YUInt8* const* image, YUInt8** destination, YInt32 r,
                                const YFExtractWideRows& wide) noexcept {
  if (YFExtractBinarizeFits16(w, h, r)) {
    return BinarizeToSse2<YFExtractWindowSums16>(w, h, image, destination, r, wide);
  }
  return BinarizeToSse2<YFExtractWindowSums32>(w, h, image, destination, r, wide);
}

YResult YFExtractGImageSse2(YInt32 w, YInt32 h, YUInt8** binary, YUInt8* const* orientation, YInt32 r,
                            const YFExtractWideRows& wide) noexcept {
  const YFExtractKernelForm form = wide.form;
  return GImageOnGridSse2<1>(w, h, binary, orientation, r, wide,
                             [form](YInt32 W, YInt32 Y, auto rowOf, const YUInt8* o, YUInt32* f) {
                               FlagsRowFull(form, W, Y, rowOf, o, f);
                             });
}

YResult YFExtractGImageLightSse2(YInt32 w, YInt32 h, YUInt8** binary, YUInt8* const* orientation, YInt32 r,
                                 const YFExtractWideRows& wide) noexcept {
  return GImageOnGridSse2<2>(
      w, h, binary, orientation, r, wide,
      [](YInt32 W, YInt32 Y, auto rowOf, const YUInt8* o, YUInt32* f) { FlagsRowDoubled(W, Y, rowOf, o, f); });
}

#endif
