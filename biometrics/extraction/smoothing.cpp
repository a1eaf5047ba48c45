// The grey-level filters of the extractor: clipped box means (3x3 into a
// second image or in place, (2r+1)x(2r+1) in place over running sums), the
// weighted 3x3 smoothing of the light pass, the local deviation and Wiener
// filter, and the local contrast normalisation.  Integer arithmetic only.
#include "biometrics/extraction/orientation_private.h"
#include "biometrics/extraction/window_sums_private.h"

#include "core/kit/simd.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if Y_SIMD_SSE2
#include <emmintrin.h>
#endif

namespace {

// The rows of a ring: count rows of width bytes in one block.
class RowRing {
 public:
  YResult Allocate(YInt32 width, YInt32 count) noexcept {
    width_ = width;
    count_ = count;
    void* p = nullptr;
    YInt64 size = static_cast<YInt64>(width) * count;
    if (size > 0x7fffffff) return Y_REPORT_CODE(Y_E_OUT_OF_MEMORY);
    Y_CHECK(YMemoryAllocateArray(1, static_cast<YInt32>(size), &p));
    *block_.out() = p;
    return Y_OK;
  }
  YUInt8* Row(YInt32 y) noexcept { return block_.as<YUInt8>() + static_cast<YInt64>(y % count_) * width_; }

 private:
  ycore::Block block_;
  YInt32 width_ = 0;
  YInt32 count_ = 1;
};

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

// The rows of a ring for a window of radius r over h rows: min(2r + 1, h),
// computed without overflow.
YInt32 RingRows(YInt32 r, YInt32 h) noexcept {
  YInt64 d = 2 * static_cast<YInt64>(r) + 1;
  return static_cast<YInt32>(std::min<YInt64>(d, std::max(h, 1)));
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

// Whether (v m) >> shift is v / divisor for every v up to most: the
// constant divisions of the vector forms as multiplications.
constexpr bool DividesExactly(YUInt32 m, YInt32 shift, YUInt32 divisor, YUInt32 most) {
  for (YUInt32 v = 0; v <= most; v++) {
    if ((v * m) >> shift != v / divisor) return false;
  }
  return true;
}
static_assert(DividesExactly(7282, 16, 9, 9 * 255), "a 3x3 sum over 9");
static_assert(DividesExactly(34953, 22, 120, 120 * 255), "the weighted 3x3 sum over 120");

#if Y_SIMD_SSE2
inline __m128i Bytes16(const YUInt8* p) noexcept {
  return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), _mm_setzero_si128());
}
inline void StoreBytes8(YUInt8* out, __m128i v) noexcept {
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(v, v));
}
// The 3x3 sums of positions x..x+7 from the column sums of three rows.
inline __m128i Sums3x3From(const YUInt16* sums, YInt32 x) noexcept {
  auto at = [&](YInt32 i) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(sums + i)); };
  return _mm_add_epi16(_mm_add_epi16(at(x - 1), at(x)), at(x + 1));
}
#endif

// Mean3x3At for every pixel of a row into out (a row of its own): between
// two rows and away from the ends the full nine pixels over 9.
void Mean3x3Row(YInt32 w, const YUInt8* above, const YUInt8* row, const YUInt8* below, YUInt8* out) noexcept {
  if (above == nullptr || below == nullptr || w < 3) {
    for (YInt32 x = 0; x < w; x++) out[x] = Mean3x3At(w, above, row, below, x);
    return;
  }
  out[0] = Mean3x3At(w, above, row, below, 0);
  YInt32 x = 1;
#if Y_SIMD_SSE2
  if (ycore::UseSse2() && w <= kYFExtractColumnSumsWidth) {
    YUInt16 sums[kYFExtractColumnSumsWidth];
    YFExtractColumnSums3(w, above, row, below, sums);
    const __m128i ninth = _mm_set1_epi16(7282);
    for (; x + 8 <= w - 1; x += 8) StoreBytes8(out + x, _mm_mulhi_epu16(Sums3x3From(sums, x), ninth));
    // The last pixels before the end: one step over the row's last eight
    // before it, partly done already (it reads only the column sums).
    if (x < w - 1 && w - 9 >= 1) {
      StoreBytes8(out + w - 9, _mm_mulhi_epu16(Sums3x3From(sums, w - 9), ninth));
      x = w - 1;
    }
  }
#endif
  for (; x < w - 1; x++) {
    const YUInt32 sum = static_cast<YUInt32>(above[x - 1] + above[x] + above[x + 1] + row[x - 1] + row[x] + row[x + 1] +
                                             below[x - 1] + below[x] + below[x + 1]);
    out[x] = static_cast<YUInt8>(sum / 9);
  }
  out[w - 1] = Mean3x3At(w, above, row, below, w - 1);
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

#include "biometrics/extraction/smoothing_sse2.h"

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
  for (YInt32 y = 0; y < h; y++) {
    const YUInt8* above = y > 0 ? src[y - 1] : nullptr;
    const YUInt8* below = y + 1 < h ? src[y + 1] : nullptr;
    Mean3x3Row(w, above, src[y], below, dst[y]);
  }
  return Y_OK;
}

YResult YFExtractMean3x3InPlace(YInt32 w, YInt32 h, YUInt8** image) noexcept {
  // Copies of the previous and the current row as they were.
  RowRing ring;
  Y_CHECK(ring.Allocate(w, 2));
  for (YInt32 y = 0; y < h; y++) {
    std::memcpy(ring.Row(y), image[y], static_cast<YSizeType>(w));
    const YUInt8* above = y > 0 ? ring.Row(y - 1) : nullptr;
    const YUInt8* below = y + 1 < h ? image[y + 1] : nullptr;
    const YUInt8* row = ring.Row(y);
    Mean3x3Row(w, above, row, below, image[y]);
  }
  return Y_OK;
}

YResult YFExtractBoxMean(YInt32 w, YInt32 h, YUInt8** image, YInt32 r) noexcept {
  if (r <= 0 || w <= 0 || h <= 0) return Y_OK;
#if Y_SIMD_SSE2
  if (ycore::UseSse2() && YFExtractWindowSums32::Fits(w, h, r, 255)) return BoxMeanSse2(w, h, image, r);
#endif
  RowRing ring;
  Y_CHECK(ring.Allocate(w, RingRows(r, h)));
  YInt32 saved = -1;  // rows 0..saved are in the ring
  return WindowSums(
      w, h, r,
      [&](YInt32 y) -> const YUInt8* { return y <= saved ? ring.Row(y) : image[y]; },
      [&](YInt32 y, YInt32 x, YInt64 sum, YInt64 count) {
        if (x == 0) {
          std::memcpy(ring.Row(y), image[y], static_cast<YSizeType>(w));
          saved = y;
        }
        image[y][x] = static_cast<YUInt8>(sum / count);
      });
}

YResult YFExtractSmoothLight(YInt32 w, YInt32 h, YUInt8* const* src, YUInt8** dst) noexcept {
  auto P = [&](YInt32 x, YInt32 y) -> YInt32 { return src[y][x]; };
  for (YInt32 y = 0; y < h; y++) {
    bool edgeRow = y == 0 || y == h - 1;
    YInt32 x = 0;
#if Y_SIMD_SSE2
    // Interior rows: the first column by its rule below, then the interior
    // pixels eight a step (sums at most 120 x 255, in 16 bits).
    if (ycore::UseSse2() && !edgeRow && w >= 10) {
      const YUInt8* a = src[y - 1];
      const YUInt8* b = src[y];
      const YUInt8* c = src[y + 1];
      const YInt32 first = 4 * P(0, y) + P(0, y - 1) + P(0, y + 1) + P(1, y - 1) + P(1, y) + P(1, y + 1);
      dst[y][0] = static_cast<YUInt8>(first / 9);
      const __m128i k72 = _mm_set1_epi16(72), k7 = _mm_set1_epi16(7), k5 = _mm_set1_epi16(5);
      const __m128i m = _mm_set1_epi16(-30583);  // 34,953 as a 16-bit pattern
      for (x = 1; x + 8 <= w - 1; x += 8) {
        const __m128i sides = _mm_add_epi16(_mm_add_epi16(Bytes16(b + x - 1), Bytes16(b + x + 1)),
                                            _mm_add_epi16(Bytes16(a + x), Bytes16(c + x)));
        const __m128i corners = _mm_add_epi16(_mm_add_epi16(Bytes16(a + x - 1), Bytes16(a + x + 1)),
                                              _mm_add_epi16(Bytes16(c + x - 1), Bytes16(c + x + 1)));
        const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(Bytes16(b + x), k72),
                                          _mm_add_epi16(_mm_mullo_epi16(sides, k7), _mm_mullo_epi16(corners, k5)));
        StoreBytes8(dst[y] + x, _mm_srli_epi16(_mm_mulhi_epu16(sum, m), 6));
      }
    }
#endif
    for (; x < w; x++) {
      bool edgeCol = x == 0 || x == w - 1;
      YInt32 value;
      if (!edgeRow && !edgeCol) {
        YInt32 sides = P(x - 1, y) + P(x + 1, y) + P(x, y - 1) + P(x, y + 1);
        YInt32 corners = P(x - 1, y - 1) + P(x + 1, y - 1) + P(x - 1, y + 1) + P(x + 1, y + 1);
        value = (72 * P(x, y) + 7 * sides + 5 * corners) / 120;
      } else if (edgeRow && edgeCol) {
        YInt32 sum = 4 * P(x, y);
        YInt32 nx = x == 0 ? x + 1 : x - 1, ny = y == 0 ? y + 1 : y - 1;
        if (w > 1) sum += P(nx, y);
        if (h > 1) sum += P(x, ny);
        if (w > 1 && h > 1) sum += P(nx, ny);
        value = sum / 7;
      } else if (edgeRow) {
        YInt32 ny = y == 0 ? y + 1 : y - 1;
        YInt32 sum = 4 * P(x, y) + P(x - 1, y) + P(x + 1, y);
        if (h > 1) sum += P(x - 1, ny) + P(x, ny) + P(x + 1, ny);
        value = sum / 9;
      } else {
        YInt32 nx = x == 0 ? x + 1 : x - 1;
        YInt32 sum = 4 * P(x, y) + P(x, y - 1) + P(x, y + 1);
        if (w > 1) sum += P(nx, y - 1) + P(nx, y) + P(nx, y + 1);
        value = sum / 9;
      }
      dst[y][x] = static_cast<YUInt8>(value);
    }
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
  if (w <= 0 || h <= 0) return Y_OK;
#if Y_SIMD_SSE2
  if (ycore::UseSse2() && YFExtractWindowSums32::Fits(w, h, std::max(r, 0), 255)) {
    return NormalizeLocalContrastSse2(w, h, image, centre, std::max(r, 0));
  }
#endif
  // The ring keeps the absolute differences |centre - image| of the rows the
  // windows still need, taken before their centre values are replaced.
  RowRing ring;
  Y_CHECK(ring.Allocate(w, RingRows(std::max(r, 0), h)));
  YInt32 made = -1;  // differences of rows 0..made are in the ring
  auto differences = [&](YInt32 y) -> const YUInt8* {
    while (made < y) {
      made++;
      YUInt8* d = ring.Row(made);
      const YUInt8* c = centre[made];
      const YUInt8* p = image[made];
      for (YInt32 x = 0; x < w; x++) d[x] = static_cast<YUInt8>(c[x] > p[x] ? c[x] - p[x] : p[x] - c[x]);
    }
    return ring.Row(y);
  };
  return WindowSums(w, h, std::max(r, 0), differences, [&](YInt32 y, YInt32 x, YInt64 sum, YInt64 count) {
    YInt32 D = static_cast<YInt32>(sum / count);
    YInt32 c = centre[y][x];
    YInt32 lo = D > c ? 0 : c - D;
    YInt32 hi = c + D > 255 ? 255 : c + D;
    YInt32 p = image[y][x];
    YInt32 value;
    if (lo == hi) {
      value = p;
    } else if (p <= lo) {
      value = 0;
    } else if (p >= hi) {
      value = 255;
    } else {
      value = (p - lo) * 255 / (hi - lo);
    }
    centre[y][x] = static_cast<YUInt8>(value);
  });
}
