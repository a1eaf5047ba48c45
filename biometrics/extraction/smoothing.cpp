// The grey-level filters of the extractor: clipped box means (3x3 into a
// second image or in place, (2r+1)x(2r+1) in place over running sums), the
// weighted 3x3 smoothing of the light pass, the local deviation and Wiener
// filter, and the local contrast normalisation.  Integer arithmetic only;
// the scalar forms, their SSE2 forms in smoothing_sse2.cpp.
#include "biometrics/extraction/orientation_private.h"
#include "biometrics/extraction/window_sums_private.h"

#include "core/kit/simd.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// A block of n elements of T from the memory services, freed at scope end.
template <typename T>
class Buffer {
 public:
  YResult Allocate(YInt32 n) noexcept {
    void* p = nullptr;
    Y_CHECK(YMemoryAllocateZeroedArray(sizeof(T), n, &p));
    *block_.out() = p;
    return Y_OK;
  }
  T* get() noexcept { return block_.as<T>(); }
  T& operator[](YInt64 i) noexcept { return block_.as<T>()[i]; }

 private:
  ycore::Block block_;
};

constexpr YFExtractKernelRow<YFExtractMeanRowKernels> kMeanRowRows[] = {
    {YFExtractKernelForm::kScalar, {}},
    YFE_KERNEL_ROW_SSE2({nullptr, nullptr, nullptr, YFExtractWindowMeansRowSse2, YFExtractNormalizeRowSse2,
                         YFExtractAbsoluteDifferencesSse2, {nullptr, YFExtractColumnSums3Sse2}, nullptr,
                         YFExtractMean3x3SumsRowSse2, nullptr, YFExtractSmoothLightRowSse2})
    YFE_KERNEL_ROW_AVX2({YFExtractWindowMeansRowAvx2, YFExtractWindowMeansRow16Avx2, YFExtractNormalizeRowAvx2,
                         YFExtractWindowMeansRowSse2, YFExtractNormalizeRowSse2,
                         YFExtractAbsoluteDifferencesSse2, {YFExtractColumnSums3Avx2, YFExtractColumnSums3Sse2},
                         YFExtractMean3x3SumsRowAvx2, YFExtractMean3x3SumsRowSse2, YFExtractSmoothLightRowAvx2,
                         YFExtractSmoothLightRowSse2})};

}  // namespace

YFExtractMeanRowKernels YFExtractMeanRowKernelsFor(YFExtractKernelForm form) noexcept {
  return YFExtractKernelsOfForm(kMeanRowRows, form);
}

namespace {

// Row y's integer window means (sum / count) into out, after window.Compute(y).
void WindowMeansRow(const YFExtractMeanRowKernels& k, const YFExtractWindowSums32& window, YInt32 w,
                    YUInt8* out) noexcept {
  YInt32 x = k.meansWide != nullptr ? k.meansWide(window, w, 0, out) : 0;
  if (k.means != nullptr && x < w) x = k.means(window, w, x, out);
  for (; x < w; x++) out[x] = static_cast<YUInt8>(window.Sum(x) / window.Count(x));
}

// The same over 16-bit window sums (every window at most 255 bytes, so
// that the 16-bit counts are there).
void WindowMeansRow(const YFExtractMeanRowKernels& k, const YFExtractWindowSums16& window, YInt32 w,
                    YUInt8* out) noexcept {
  YFExtractWindowMeansRow16With(k, w, window.Ends(), window.Starts(), window.Counts(), out);
}

// The normalisation of a row from its window means D, centre values c and
// pixels p, into out.
void NormalizeRow(const YFExtractMeanRowKernels& k, YInt32 w, const YUInt8* D, const YUInt8* c, const YUInt8* p,
                  YUInt8* out) noexcept {
  YInt32 x = k.normalizeWide != nullptr ? k.normalizeWide(w, D, c, p, 0, out) : 0;
  if (k.normalize != nullptr && x < w) x = k.normalize(w, D, c, p, x, out);
  for (; x < w; x++) out[x] = YFExtractNormalizedAt(D[x], c[x], p[x]);
}

// |a - b| of a row of bytes.
void AbsoluteDifferences(const YFExtractMeanRowKernels& k, YInt32 w, const YUInt8* a, const YUInt8* b,
                         YUInt8* out) noexcept {
  YInt32 x = k.differences != nullptr ? k.differences(w, a, b, out) : 0;
  for (; x < w; x++) out[x] = static_cast<YUInt8>(a[x] > b[x] ? a[x] - b[x] : b[x] - a[x]);
}

// The clipped 3x3 mean at (x, y) of rows above, row and below (NULL where
// outside the image).
YUInt8 Mean3x3At(YInt32 w, const YUInt8* above, const YUInt8* row, const YUInt8* below, YInt32 x) noexcept {
  YInt32 x0 = std::max(x - 1, 0), x1 = std::min(x + 1, w - 1);
  YInt32 sum = 0, count = 0;
  for (const YUInt8* p : {above, row, below}) {
    if (p == nullptr) continue;
    for (YInt32 i = x0; i <= x1; i++) sum += p[i];
    count += x1 - x0 + 1;
  }
  return static_cast<YUInt8>(sum / count);
}

// Mean3x3At for every pixel of a row into out (a row of its own): between
// two rows and away from the ends the full nine pixels over 9, through the
// table's row k.
void Mean3x3Row(const YFExtractMeanRowKernels& k, YInt32 w, const YUInt8* above, const YUInt8* row, const YUInt8* below,
                YUInt8* out) noexcept {
  if ((above == nullptr) != (below == nullptr) && w >= 2) {
    // The first or the last row of the image: the two rows' column sums,
    // three columns of them over 6 inside, two over 4 at the ends.
    const YUInt8* other = above != nullptr ? above : below;
    YUInt32 left = static_cast<YUInt32>(row[0] + other[0]), centre = static_cast<YUInt32>(row[1] + other[1]);
    out[0] = static_cast<YUInt8>((left + centre) / 4);
    for (YInt32 x = 1; x < w - 1; x++) {
      const YUInt32 right = static_cast<YUInt32>(row[x + 1] + other[x + 1]);
      out[x] = static_cast<YUInt8>((left + centre + right) / 6);
      left = centre;
      centre = right;
    }
    out[w - 1] = static_cast<YUInt8>((left + centre) / 4);
    return;
  }
  if (above == nullptr || below == nullptr || w < 3) {
    for (YInt32 x = 0; x < w; x++) out[x] = Mean3x3At(w, above, row, below, x);
    return;
  }
  // The ends' windows: two columns of the three rows.
  auto end = [&](YInt32 x0) {
    return static_cast<YUInt8>(static_cast<YUInt32>(above[x0] + above[x0 + 1] + row[x0] + row[x0 + 1] + below[x0] +
                                                    below[x0 + 1]) / 6);
  };
  out[0] = end(0);
  YInt32 x = 1;
  // The vector forms from the row's column sums: the wider lanes first
  // where the row has them, the narrower after.
  if (k.mean3x3 != nullptr && w <= kYFExtractColumnSumsWidth) {
    YUInt16 sums[kYFExtractColumnSumsWidth];
    YFExtractColumnSums3(k.columnSums, w, above, row, below, sums);
    if (k.mean3x3Wide != nullptr) x = k.mean3x3Wide(w, sums, x, out);
    if (x < w - 1) x = k.mean3x3(w, sums, x, out);
  }
  for (; x < w - 1; x++) {
    const YUInt32 sum = static_cast<YUInt32>(above[x - 1] + above[x] + above[x + 1] + row[x - 1] + row[x] + row[x + 1] +
                                             below[x - 1] + below[x] + below[x + 1]);
    out[x] = static_cast<YUInt8>(sum / 9);
  }
  out[w - 1] = end(w - 2);
}

// The running (2r+1)x(2r+1) window means of the values that rowOf(y) gives,
// written by emit(y, x, sum, count) row by row.  Column sums are updated by
// adding the entering row and subtracting the leaving one; before emit
// overwrites row y, keep(y) is called so that rowOf can still give it.
template <typename RowOf, typename Emit>
YResult WindowSums(YInt32 w, YInt32 h, YInt32 r, RowOf rowOf, Emit emit) noexcept {
  Buffer<YInt64> columns;
  Y_CHECK(columns.Allocate(w));
  YInt64 reach = std::min<YInt64>(r, std::max(w, h));
  YInt32 rowsIn = 0;
  for (YInt64 y = 0; y <= reach && y < h; y++) {
    const YUInt8* p = rowOf(static_cast<YInt32>(y));
    for (YInt32 x = 0; x < w; x++) columns[x] += p[x];
    rowsIn++;
  }
  for (YInt32 y = 0; y < h; y++) {
    YInt64 sum = 0;
    YInt32 colsIn = 0;
    for (YInt64 x = 0; x <= reach && x < w; x++) {
      sum += columns[x];
      colsIn++;
    }
    for (YInt32 x = 0; x < w; x++) {
      emit(y, x, sum, static_cast<YInt64>(colsIn) * rowsIn);
      YInt64 enter = x + reach + 1, leave = x - reach;
      if (enter < w) {
        sum += columns[enter];
        colsIn++;
      }
      if (leave >= 0) {
        sum -= columns[leave];
        colsIn--;
      }
    }
    YInt64 enter = y + reach + 1, leave = y - reach;
    if (leave >= 0) {
      const YUInt8* p = rowOf(static_cast<YInt32>(leave));
      for (YInt32 x = 0; x < w; x++) columns[x] -= p[x];
      rowsIn--;
    }
    if (enter < h) {
      const YUInt8* p = rowOf(static_cast<YInt32>(enter));
      for (YInt32 x = 0; x < w; x++) columns[x] += p[x];
      rowsIn++;
    }
  }
  return Y_OK;
}

}  // namespace

YUInt32 YFExtractIntSqrt(YUInt64 v) noexcept {
  // Below 2^16 from the floating-point root; above, bit by bit from the
  // highest pair of bits that v has.
  if (v < 65536) return YFExtractIntSqrt16(static_cast<YUInt32>(v));
  YUInt64 result = 0, bit = YUInt64{1} << ((std::bit_width(v) - 1) & ~1);
  while (bit != 0) {
    if (v >= result + bit) {
      v -= result + bit;
      result = (result >> 1) + bit;
    } else {
      result >>= 1;
    }
    bit >>= 2;
  }
  return static_cast<YUInt32>(result);
}

YResult YFExtractMean3x3(YInt32 w, YInt32 h, YUInt8* const* src, YUInt8** dst) noexcept {
  const YFExtractMeanRowKernels kernels = YFExtractMeanRowKernelsFor(YFExtractChooseKernelForm());
  for (YInt32 y = 0; y < h; y++) {
    const YUInt8* above = y > 0 ? src[y - 1] : nullptr;
    const YUInt8* below = y + 1 < h ? src[y + 1] : nullptr;
    Mean3x3Row(kernels, w, above, src[y], below, dst[y]);
  }
  return Y_OK;
}

YResult YFExtractMean3x3InPlace(YInt32 w, YInt32 h, YUInt8** image) noexcept {
  return YFExtractMean3x3InPlace(YFExtractPlane<YUInt8>{w, h, image});
}

YResult YFExtractMean3x3InPlace(const YFExtractPlane<YUInt8>& plane) noexcept {
  const YInt32 w = plane.w, h = plane.h;
  YUInt8** const image = plane.rows;
  // Copies of the previous and the current row as they were.
  YFExtractRowRing ring;
  Y_CHECK(ring.Allocate(w, 2));
  const YFExtractMeanRowKernels kernels = YFExtractMeanRowKernelsFor(YFExtractChooseKernelForm());
  for (YInt32 y = 0; y < h; y++) {
    std::memcpy(ring.Row(y), image[y], static_cast<YSizeType>(w));
    const YUInt8* above = y > 0 ? ring.Row(y - 1) : nullptr;
    const YUInt8* below = y + 1 < h ? image[y + 1] : nullptr;
    const YUInt8* row = ring.Row(y);
    Mean3x3Row(kernels, w, above, row, below, image[y]);
  }
  return Y_OK;
}

YResult YFExtractBoxMean(YInt32 w, YInt32 h, YUInt8** image, YInt32 r) noexcept {
  return YFExtractBoxMean(YFExtractPlane<YUInt8>{w, h, image}, r);
}

YResult YFExtractBoxMean(const YFExtractPlane<YUInt8>& plane, YInt32 r) noexcept {
  const YInt32 w = plane.w, h = plane.h;
  YUInt8** const image = plane.rows;
  if (r <= 0 || w <= 0 || h <= 0) return Y_OK;
  YFExtractRowRing ring;
  Y_CHECK(ring.Allocate(w, YFExtractRingRows(r, h)));
  YInt32 saved = -1;  // rows 0..saved are in the ring
  auto rowOf = [&](YInt32 y) -> const YUInt8* { return y <= saved ? ring.Row(y) : image[y]; };
  const YFExtractMeanRowKernels kernels = YFExtractMeanRowKernelsFor(YFExtractChooseKernelForm());
  auto overWindowSums = [&](auto& window) -> YResult {
    Y_CHECK(window.Allocate(w, h, r));
    window.Begin(rowOf);
    for (YInt32 y = 0; y < h; y++) {
      window.Compute(y);
      std::memcpy(ring.Row(y), image[y], static_cast<YSizeType>(w));
      saved = y;
      WindowMeansRow(kernels, window, w, image[y]);
      window.Advance(y, rowOf);
    }
    return Y_OK;
  };
  // 16-bit sums, sixteen columns a step, where every window holds at most
  // 255 bytes and the form has their means row.
  if (kernels.means16Avx2 != nullptr && YFExtractWindowSums16::MaxCount(w, h, r) <= 255) {
    YFExtractWindowSums16 window;
    return overWindowSums(window);
  }
  if (YFExtractWindowSums32::Fits(w, h, r, 255)) {
    YFExtractWindowSums32 window;
    return overWindowSums(window);
  }
  // Sums past 31 bits: the 64-bit sums.
  return WindowSums(
      w, h, r, rowOf,
      [&](YInt32 y, YInt32 x, YInt64 sum, YInt64 count) {
        if (x == 0) {
          std::memcpy(ring.Row(y), image[y], static_cast<YSizeType>(w));
          saved = y;
        }
        image[y][x] = static_cast<YUInt8>(sum / count);
      });
}

YResult YFExtractSmoothLight(YInt32 w, YInt32 h, YUInt8* const* src, YUInt8** dst) noexcept {
  return YFExtractSmoothLight(YFExtractPlane<const YUInt8>{w, h, src}, YFExtractPlane<YUInt8>{w, h, dst});
}

YResult YFExtractSmoothLight(const YFExtractPlane<const YUInt8>& source,
                             const YFExtractPlane<YUInt8>& destination) noexcept {
  const YInt32 w = source.w, h = source.h;
  YUInt8* const* const src = source.rows;
  YUInt8** const dst = destination.rows;
  auto P = [&](YInt32 x, YInt32 y) -> YInt32 { return src[y][x]; };
  // The scalar rule at (x, y).
  auto valueAt = [&](YInt32 x, YInt32 y) -> YInt32 {
    const bool edgeRow = y == 0 || y == h - 1, edgeCol = x == 0 || x == w - 1;
    if (!edgeRow && !edgeCol) {
      YInt32 sides = P(x - 1, y) + P(x + 1, y) + P(x, y - 1) + P(x, y + 1);
      YInt32 corners = P(x - 1, y - 1) + P(x + 1, y - 1) + P(x - 1, y + 1) + P(x + 1, y + 1);
      return (72 * P(x, y) + 7 * sides + 5 * corners) / 120;
    }
    if (edgeRow && edgeCol) {
      YInt32 sum = 4 * P(x, y);
      YInt32 nx = x == 0 ? x + 1 : x - 1, ny = y == 0 ? y + 1 : y - 1;
      if (w > 1) sum += P(nx, y);
      if (h > 1) sum += P(x, ny);
      if (w > 1 && h > 1) sum += P(nx, ny);
      return sum / 7;
    }
    if (edgeRow) {
      YInt32 ny = y == 0 ? y + 1 : y - 1;
      YInt32 sum = 4 * P(x, y) + P(x - 1, y) + P(x + 1, y);
      if (h > 1) sum += P(x - 1, ny) + P(x, ny) + P(x + 1, ny);
      return sum / 9;
    }
    YInt32 nx = x == 0 ? x + 1 : x - 1;
    YInt32 sum = 4 * P(x, y) + P(x, y - 1) + P(x, y + 1);
    if (w > 1) sum += P(nx, y - 1) + P(nx, y) + P(nx, y + 1);
    return sum / 9;
  };
  const YFExtractMeanRowKernels k = YFExtractMeanRowKernelsFor(YFExtractChooseKernelForm());
  for (YInt32 y = 0; y < h; y++) {
    YInt32 x = 0;
    if (k.smoothLight != nullptr && y > 0 && y < h - 1 && w >= 3) {
      // The first pixel by the rule, the interior through the row kernels
      // (AVX2's, then SSE2's from where they stopped).
      dst[y][0] = static_cast<YUInt8>(valueAt(0, y));
      x = 1;
      if (k.smoothLightWide != nullptr) x = k.smoothLightWide(w, src[y - 1], src[y], src[y + 1], x, dst[y]);
      if (x < w - 1) x = k.smoothLight(w, src[y - 1], src[y], src[y + 1], x, dst[y]);
    }
    for (; x < w; x++) dst[y][x] = static_cast<YUInt8>(valueAt(x, y));
  }
  return Y_OK;
}

YResult YFExtractLocalDeviation(YInt32 w, YInt32 h, YUInt8* const* image, YUInt8* const* mean, YUInt8** dst) noexcept {
  for (YInt32 y = 0; y < h; y++) {
    for (YInt32 x = 0; x < w; x++) {
      if (y == 0 || y == h - 1 || x == 0 || x == w - 1) {
        dst[y][x] = 0;
        continue;
      }
      YInt32 squares = 0;
      for (YInt32 j = -1; j <= 1; j++) {
        for (YInt32 i = -1; i <= 1; i++) {
          YInt32 p = image[y + j][x + i];
          squares += p * p;
        }
      }
      YInt32 m = mean[y][x];
      YInt32 v = squares / 9 - m * m;
      dst[y][x] = static_cast<YUInt8>(v < 0 ? 0 : std::min<YUInt32>(YFExtractIntSqrt(static_cast<YUInt64>(v)), 255));
    }
  }
  return Y_OK;
}

YResult YFExtractWienerFilter(YInt32 w, YInt32 h, YUInt8** image, YUInt8** mean, YUInt8** deviation,
                              YUInt8** dst) noexcept {
  return YFExtractWienerFilter(YFExtractPlane<YUInt8>{w, h, image}, YFExtractPlane<YUInt8>{w, h, mean},
                               YFExtractPlane<YUInt8>{w, h, deviation}, YFExtractPlane<YUInt8>{w, h, dst});
}

YResult YFExtractWienerFilter(const YFExtractPlane<YUInt8>& imagePlane, const YFExtractPlane<YUInt8>& meanPlane,
                              const YFExtractPlane<YUInt8>& deviationPlane,
                              const YFExtractPlane<YUInt8>& dstPlane) noexcept {
  const YInt32 w = imagePlane.w, h = imagePlane.h;
  YUInt8** const image = imagePlane.rows;
  YUInt8** const mean = meanPlane.rows;
  YUInt8** const deviation = deviationPlane.rows;
  YUInt8** const dst = dstPlane.rows;
  Y_CHECK(YFExtractMean3x3(w, h, image, mean));
  Y_CHECK(YFExtractLocalDeviation(w, h, image, mean, deviation));
  YInt64 total = 0;
  for (YInt32 y = 1; y < h - 1; y++) {
    for (YInt32 x = 1; x < w - 1; x++) total += deviation[y][x];
  }
  YInt64 divisor = static_cast<YInt64>(h - 1) * (w - 1);
  YInt32 noise = divisor > 0 ? static_cast<YInt32>(total / divisor) : 0;
  for (YInt32 y = 0; y < h; y++) {
    for (YInt32 x = 0; x < w; x++) {
      YInt32 m = mean[y][x];
      YInt32 d = std::max<YInt32>(deviation[y][x], noise);
      if (d == 0) d = 1;
      YInt32 out = m + (image[y][x] - m) * (d - noise) / d;
      dst[y][x] = static_cast<YUInt8>(std::clamp(out, 0, 255));
    }
  }
  return Y_OK;
}

YResult YFExtractNormalizeLocalContrast(YInt32 w, YInt32 h, YUInt8* const* image, YUInt8** centre, YInt32 r) noexcept {
  YFExtractParams p{};
  p.NormalizationWindow = r;
  return YFExtractNormalizeLocalContrast(YFExtractPlane<const YUInt8>{w, h, image},
                                         YFExtractPlane<YUInt8>{w, h, centre}, p);
}

namespace {

// The absolute differences |centre - image| of the rows the contrast
// normalisation's windows still need, in a ring, taken before their centre
// values are replaced: made as their rows enter, while the row that leaves
// in the same step is still read (one ring row more than the window's).
class DifferenceRows {
 public:
  DifferenceRows(const YFExtractMeanRowKernels& kernels, YInt32 w, YUInt8* const* image, YUInt8* const* centre) noexcept
      : kernels_(kernels), w_(w), image_(image), centre_(centre) {}
  YResult Allocate(YInt32 radius, YInt32 h) noexcept { return ring_.Allocate(w_, YFExtractRingRows(radius, h - 1) + 1); }
  const YUInt8* Row(YInt32 y) noexcept {
    while (made_ < y) {
      made_++;
      AbsoluteDifferences(kernels_, w_, centre_[made_], image_[made_], ring_.Row(made_));
    }
    return ring_.Row(y);
  }

 private:
  const YFExtractMeanRowKernels& kernels_;
  YInt32 w_;
  YUInt8* const* image_;
  YUInt8* const* centre_;
  YFExtractRowRing ring_;
  YInt32 made_ = -1;  // differences of rows 0..made_ are in the ring
};

// The contrast normalisation over windows whose every sum fits
// YFExtractWindowSums32 (radius >= 0), through the table's row kernels.
YResult NormalizeOverWindowSums32(const YFExtractMeanRowKernels& kernels, YInt32 w, YInt32 h, YUInt8* const* image,
                                  YUInt8** centre, YInt32 radius) noexcept {
  DifferenceRows rows(kernels, w, image, centre);
  Y_CHECK(rows.Allocate(radius, h));
  auto differences = [&](YInt32 y) { return rows.Row(y); };
  YFExtractBlock<YUInt8> means;
  Y_CHECK(means.Allocate(w));
  YFExtractWindowSums32 window;
  Y_CHECK(window.Allocate(w, h, radius));
  window.Begin(differences);
  for (YInt32 y = 0; y < h; y++) {
    window.Compute(y);
    WindowMeansRow(kernels, window, w, means.get());
    NormalizeRow(kernels, w, means.get(), centre[y], image[y], centre[y]);
    window.Advance(y, differences);
  }
  return Y_OK;
}

}  // namespace

template <typename Params>
YResult YFExtractNormalizeLocalContrast(const YFExtractPlane<const YUInt8>& imagePlane,
                                        const YFExtractPlane<YUInt8>& centrePlane, const Params& p) noexcept {
  const YInt32 w = imagePlane.w, h = imagePlane.h, r = p.NormalizationWindow;
  YUInt8* const* const image = imagePlane.rows;
  YUInt8** const centre = centrePlane.rows;
  if (w <= 0 || h <= 0) return Y_OK;
  const YInt32 radius = std::max(r, 0);
  const YFExtractMeanRowKernels kernels = YFExtractMeanRowKernelsFor(YFExtractChooseKernelForm());
  if (YFExtractWindowSums32::Fits(w, h, radius, 255)) {
    return NormalizeOverWindowSums32(kernels, w, h, image, centre, radius);
  }
  // Sums past 31 bits: the 64-bit sums.
  DifferenceRows rows(kernels, w, image, centre);
  Y_CHECK(rows.Allocate(radius, h));
  return WindowSums(w, h, radius, [&](YInt32 y) { return rows.Row(y); },
                    [&](YInt32 y, YInt32 x, YInt64 sum, YInt64 count) {
                      centre[y][x] = YFExtractNormalizedAt(static_cast<YInt32>(sum / count), centre[y][x], image[y][x]);
                    });
}

template YResult YFExtractNormalizeLocalContrast(const YFExtractPlane<const YUInt8>&, const YFExtractPlane<YUInt8>&,
                                                 const YFExtractParams&) noexcept;
template YResult YFExtractNormalizeLocalContrast(const YFExtractPlane<const YUInt8>&, const YFExtractPlane<YUInt8>&,
                                                 const YFExtractLightParams&) noexcept;
