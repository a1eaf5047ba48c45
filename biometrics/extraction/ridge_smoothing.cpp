// Ridge-oriented smoothing: every pixel averaged along an anti-aliased line
// through it, at the pixel's orientation, with the full (11-pixel) or light
// (5-pixel) line kernel; the smoothing of the grey image along the
// orientation image, the orientation filter (the orientation re-estimated
// from the image in every iteration), and the adaptive filter (per-pixel
// pass counts from the coherence, then that many passes).  All three read
// the unchanged rows from a ring of row copies.
#include "biometrics/extraction/extraction_private.h"

#include <algorithm>
#include <cstring>

#include "core/kit/simd.h"

#if Y_SIMD_SSE2
#include <emmintrin.h>
#endif

#include "biometrics/extraction/ridge_kernels.inc"

namespace {

// The kernel of one family (18 tap pairs of room: full, 9: light) with its
// interior margin.
template <int Room>
struct Family {
  static_assert(Room == 18 || Room == 9, "the full or the light kernel");
  const YFExtractLineKernel<Room>* rows;
  YInt32 margin;
};
const Family<18> kFull = {kYFExtractRidgeKernels, 6};
const Family<9> kLight = {kYFExtractRidgeKernelsLight, 3};

// The rows y - margin .. y + margin around a row, NULL outside the image:
// rows[dy] for -margin <= dy <= margin.
struct Window {
  const YUInt8* slots[13];
  const YUInt8* const* rows() const noexcept { return slots + 6; }
};

// One tap of a kernel row for a given row stride: the pixel at +offset and
// the one at -offset, both with this weight.
struct StridedTap {
  YInt32 offset, weight;
};

// The unchanged rows the kernel reads, as copies: every row is kept twice
// in a ring of 2 (2 margin + 1) rows, so that rows y - margin .. y + margin
// always lie one stride apart and a tap is one offset from the centre
// pixel.  The kernel rows are rewritten with these offsets once per image
// (with SSE2 also as strips of eight weights per row, see MakeStrips).
template <int Room>
class KernelRows {
 public:
  YResult Allocate(const Family<Room>& family, YInt32 w, YInt32 h) noexcept {
    family_ = &family;
    w_ = w;
    h_ = h;
    span_ = 2 * family.margin + 1;
    // Room past the last row for the eight-pixel reads of the strips.
    Y_CHECK(block_.Allocate(2 * static_cast<YInt64>(span_) * w + 16));
    Y_CHECK(taps_.Allocate(128 * Room));
    for (YInt32 o = 0; o < 128; o++) {
      const YFExtractLineKernel<Room>& k = family.rows[o];
      for (YInt32 i = 0; i < k.count; i++) {
        taps_[o * Room + i] = StridedTap{k.taps[i].dy * w + k.taps[i].dx, k.taps[i].weight};
      }
    }
#if Y_SIMD_SSE2
    return MakeStrips(w);
#else
    return Y_OK;
#endif
  }

  // Makes row y's window current: row y + margin (and before row 0 the
  // rows 0 .. margin) is copied while still unchanged.
  void Advance(YUInt8* const* image, YInt32 y) noexcept {
    const YInt32 m = family_->margin;
    for (YInt32 q = y == 0 ? 0 : y + m; q <= y + m && q < h_; q++) {
      YUInt8* first = block_.get() + static_cast<YInt64>(q % span_) * w_;
      std::memcpy(first, image[q], static_cast<size_t>(w_));
      std::memcpy(first + static_cast<YInt64>(span_) * w_, image[q], static_cast<size_t>(w_));
    }
    const YInt32 slot = y % span_;
    centre_ = block_.get() + static_cast<YInt64>(slot < m ? slot + span_ : slot) * w_;
    interiorRow_ = y >= m && y < h_ - m;
    for (YInt32 dy = -m; dy <= m; dy++) {
      window_.slots[6 + dy] = y + dy < 0 || y + dy >= h_ ? nullptr : centre_ + static_cast<YInt64>(dy) * w_;
    }
  }

  // The interior sum over the total weight; the totals are constants, so
  // the division becomes a multiplication.
  YUInt8 Interior(YInt32 x, YInt32 o) const noexcept {
    constexpr YUInt32 kTotal = Room == 18 ? kYFExtractRidgeKernelTotal : kYFExtractRidgeKernelLightTotal;
#if Y_SIMD_SSE2
    if (useStrips_) {
      // The same integer sum, eight pixels of a row by one multiply-add.
      const YUInt8* p = centre_ + x;
      const Strip* s = strips_.get() + stripStart_[o & 0x7F];
      const Strip* end = strips_.get() + stripStart_[(o & 0x7F) + 1];
      const __m128i zero = _mm_setzero_si128();
      __m128i sums = zero;
      for (; s != end; s++) {
        const __m128i pixels =
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + s->offset)), zero);
        sums = _mm_add_epi32(sums, _mm_madd_epi16(pixels, _mm_loadu_si128(reinterpret_cast<const __m128i*>(s->weights))));
      }
      sums = _mm_add_epi32(sums, _mm_shuffle_epi32(sums, _MM_SHUFFLE(1, 0, 3, 2)));
      sums = _mm_add_epi32(sums, _mm_shuffle_epi32(sums, _MM_SHUFFLE(2, 3, 0, 1)));
      return static_cast<YUInt8>(static_cast<YUInt32>(_mm_cvtsi128_si32(sums)) / kTotal);
    }
#endif
    const YFExtractLineKernel<Room>& k = family_->rows[o & 0x7F];
    const StridedTap* t = taps_.get() + (o & 0x7F) * Room;
    const YUInt8* p = centre_ + x;
    YInt32 sum = k.centre * p[0];
    for (YInt32 i = 0; i < k.count; i++) sum += t[i].weight * (p[t[i].offset] + p[-t[i].offset]);
    return static_cast<YUInt8>(static_cast<YUInt32>(sum) / kTotal);
  }

  // Elsewhere the taps inside the image over the weights used.
  YUInt8 Border(YInt32 x, YInt32 o) const noexcept {
    const YFExtractLineKernel<Room>& k = family_->rows[o & 0x7F];
    const YUInt8* const* rows = window_.rows();
    YInt32 sum = k.centre * rows[0][x], used = k.centre;
    for (YInt32 i = 0; i < k.count; i++) {
      const YFExtractKernelTap& t = k.taps[i];
      const YUInt8* a = rows[t.dy];
      const YUInt8* b = rows[-t.dy];
      if (a != nullptr && x + t.dx >= 0 && x + t.dx < w_) {
        sum += t.weight * a[x + t.dx];
        used += t.weight;
      }
      if (b != nullptr && x - t.dx >= 0 && x - t.dx < w_) {
        sum += t.weight * b[x - t.dx];
        used += t.weight;
      }
    }
    return static_cast<YUInt8>(sum / used);
  }

  // Smooths the pixels of row y (after Advance(y)) that smooth(x) picks,
  // each with orientationOf(x); returns how many.
  template <typename Smooth, typename OrientationOf>
  YInt64 SmoothRow(YUInt8* out, Smooth smooth, OrientationOf orientationOf) const noexcept {
    const YInt32 m = family_->margin;
    const YInt32 x0 = interiorRow_ ? std::min(m, w_) : w_;
    const YInt32 x1 = interiorRow_ ? std::max(w_ - m, x0) : w_;
    YInt64 smoothed = 0;
    for (YInt32 x = 0; x < x0; x++) {
      if (!smooth(x)) continue;
      out[x] = Border(x, orientationOf(x));
      smoothed++;
    }
    for (YInt32 x = x0; x < x1; x++) {
      if (!smooth(x)) continue;
      out[x] = Interior(x, orientationOf(x));
      smoothed++;
    }
    for (YInt32 x = x1; x < w_; x++) {
      if (!smooth(x)) continue;
      out[x] = Border(x, orientationOf(x));
      smoothed++;
    }
    return smoothed;
  }

 private:
#if Y_SIMD_SSE2
  // A kernel row as strips of eight pixels: the first pixel's offset from
  // the centre and the eight weights, 0 past the kernel.
  struct Strip {
    YInt16 weights[8];
    YInt64 offset;
  };

  // The weights of orientation o on the (2 margin + 1)^2 grid around the
  // centre, each tap and its mirror; returns whether all fit in 16 bits.
  bool Grid(YInt32 o, YInt32* grid) const noexcept {
    const YInt32 m = family_->margin, side = 2 * m + 1;
    const YFExtractLineKernel<Room>& k = family_->rows[o];
    std::fill(grid, grid + side * side, 0);
    grid[m * side + m] = k.centre;
    for (YInt32 i = 0; i < k.count; i++) {
      grid[(m + k.taps[i].dy) * side + m + k.taps[i].dx] += k.taps[i].weight;
      grid[(m - k.taps[i].dy) * side + m - k.taps[i].dx] += k.taps[i].weight;
    }
    return std::all_of(grid, grid + side * side, [](YInt32 v) { return v <= 0x7FFF; });
  }

  // Every row of the grid from its first to its last weight, eight pixels
  // a strip; counted first, then written.
  YResult MakeStrips(YInt32 w) noexcept {
    const YInt32 m = family_->margin, side = 2 * m + 1;
    YInt32 grid[13 * 13];
    YInt32 count = 0;
    for (YInt32 pass = 0; pass < 2; pass++) {
      if (pass == 1) Y_CHECK(strips_.Allocate(count));
      count = 0;
      for (YInt32 o = 0; o < 128; o++) {
        stripStart_[o] = count;
        if (!Grid(o, grid)) return Y_OK;
        for (YInt32 dy = -m; dy <= m; dy++) {
          const YInt32* row = grid + (m + dy) * side;
          YInt32 first = 0, last = side - 1;
          while (first < side && row[first] == 0) first++;
          while (last > first && row[last] == 0) last--;
          for (YInt32 c = first; c < side && c <= last; c += 8, count++) {
            if (pass == 0) continue;
            Strip& strip = strips_[count];
            strip.offset = static_cast<YInt64>(dy) * w + (c - m);
            for (YInt32 i = 0; i < 8; i++) {
              strip.weights[i] = static_cast<YInt16>(c + i <= last ? row[c + i] : 0);
            }
          }
        }
      }
      stripStart_[128] = count;
    }
    useStrips_ = true;
    return Y_OK;
  }

  YFExtractBlock<Strip> strips_;
  YInt32 stripStart_[129] = {};
  bool useStrips_ = false;
#endif
  const Family<Room>* family_ = nullptr;
  YInt32 w_ = 0, h_ = 0, span_ = 1;
  YFExtractBlock<YUInt8> block_;
  YFExtractBlock<StridedTap> taps_;
  const YUInt8* centre_ = nullptr;
  bool interiorRow_ = false;
  Window window_{};
};

// In-place smoothing: row y is smoothed from the copies of rows y - margin
// .. y + margin (input, allocated for this image).  smooth(x, y) says
// whether pixel (x, y) is smoothed (and with which orientation:
// orientationOf(x, y)).  Returns the number of pixels smoothed.
template <int Room, typename Smooth, typename OrientationOf>
YInt64 SmoothInPlace(KernelRows<Room>& input, YInt32 h, YUInt8** image, Smooth smooth,
                     OrientationOf orientationOf) noexcept {
  YInt64 smoothed = 0;
  for (YInt32 y = 0; y < h; y++) {
    input.Advance(image, y);
    smoothed += input.SmoothRow(
        image[y], [&](YInt32 x) { return smooth(x, y); }, [&](YInt32 x) { return orientationOf(x, y); });
  }
  return smoothed;
}

template <int Room>
YResult SmoothAlong(const Family<Room>& family, YInt32 w, YInt32 h, YUInt8** image,
                    YUInt8* const* orientation) noexcept {
  if (w <= 0 || h <= 0) return Y_OK;
  KernelRows<Room> input;
  Y_CHECK(input.Allocate(family, w, h));
  SmoothInPlace(
      input, h, image, [](YInt32, YInt32) { return true; },
      [&](YInt32 x, YInt32 y) { return static_cast<YInt32>(orientation[y][x]); });
  return Y_OK;
}

// One orientation-filter iteration: the moments come from the image as it
// was at the start (the ring keeps the rows already smoothed), each row is
// smoothed as soon as its orientations are known.
template <int Room>
class OrientFilterRows final : public YFExtractMomentRows {
 public:
  OrientFilterRows(KernelRows<Room>& kernel, YInt32 w, YUInt8** image, YBoolean useOldOrients)
      : kernel_(kernel), w_(w), image_(image), useOldOrients_(useOldOrients) {}
  YFExtractReplacedRows input;
  YResult Allocate(YInt64 ringRows) noexcept { return input.Allocate(image_, w_, ringRows); }
  const YUInt8* Input(YInt32 y) noexcept override { return input.Row(y); }
  void Emit(YInt32 y, YFExtractMomentRow& row) noexcept override {
    input.Keep(y);
    kernel_.Advance(image_, y);
    const YUInt8* orientations = row.Orientations(useOldOrients_);
    kernel_.SmoothRow(
        image_[y], [](YInt32) { return true; }, [&](YInt32 x) { return static_cast<YInt32>(orientations[x]); });
  }

 private:
  KernelRows<Room>& kernel_;
  YInt32 w_;
  YUInt8** image_;
  YBoolean useOldOrients_;
};

// The ring holds the rows the moments still need (2r + 3) and at least the
// kernel's (13 full, 7 light), so that any radius is safe.
template <int Room>
YResult OrientFilter(const Family<Room>& family, YInt32 w, YInt32 h, YUInt8** image, YInt32 radius,
                     YInt32 iterations, YBoolean useOldOrients) noexcept {
  if (w <= 0 || h <= 0) return Y_OK;
  const YInt64 r = std::clamp<YInt64>(radius, 0, (1 << 30) - 1);
  const YInt64 ringRows = std::min<YInt64>(std::max<YInt64>(2 * r + 3, 2 * family.margin + 1), h);
  KernelRows<Room> kernel;
  if (iterations > 0) Y_CHECK(kernel.Allocate(family, w, h));
  for (YInt32 i = 0; i < iterations; i++) {
    OrientFilterRows<Room> rows(kernel, w, image, useOldOrients);
    Y_CHECK(rows.Allocate(ringRows));
    Y_CHECK(YFExtractWindowMoments(w, h, radius, rows));
  }
  return Y_OK;
}

// The new orientations and the pass counts of the adaptive filter.
class CountRows final : public YFExtractMomentRows {
 public:
  YInt32 w;
  YUInt8* const* image;
  YUInt8** orientation;
  YUInt8** counter;
  HYFRecord hRecord;
  YInt32 cmax, cmin, e, f, spDistance;
  YBoolean useOldOrients;
  // Row y's pixels near a singular point of the record.
  YUInt8* near = nullptr;
  // The pass count for every cmax - P from 0 to cmax - cmin (P is at least
  // cmin, so cmax - P is at most cmax - cmin <= 255), and for every
  // coherence 0..255 (raised to cmin first).
  YInt32 counts[256] = {};
  YUInt8 countOf[256] = {};

  void MakeCounts() noexcept {
    for (YInt32 t = 0; t <= std::max(cmax - cmin, 0); t++) {
      YInt32 count = cmax == cmin ? e : e + (f * t + (cmax - cmin) / 2) / (cmax - cmin);
      // The counter has three bits: a direct call with e + f above 7
      // saturates instead of reaching the bits above it.
      counts[t] = std::clamp(count, 0, 7);
    }
    for (YInt32 c = 0; c < 256; c++) countOf[c] = static_cast<YUInt8>(counts[std::max(cmax - std::max(c, cmin), 0)]);
    // Where the count never grows with the coherence (f >= 0), count(c) is
    // the number of v = 1..7 that some coherence's count reaches and whose
    // last such coherence is at least c (lastBelow, one entry per such v).
    steps = std::is_sorted(countOf, countOf + 256, [](YUInt8 a, YUInt8 b) { return a > b; });
    stepCount = 0;
    for (YInt32 v = 1; v <= 7; v++) {
      const auto below = std::count_if(countOf, countOf + 256, [&](YUInt8 c) { return c >= v; });
      if (below > 0) lastBelow[stepCount++] = static_cast<YUInt8>(below - 1);
    }
  }
  // Whether the counts are such steps, and the last coherence below each.
  bool steps = false;
  YInt32 stepCount = 0;
  YUInt8 lastBelow[7] = {};

  const YUInt8* Input(YInt32 y) noexcept override { return image[y]; }
  void Emit(YInt32 y, YFExtractMomentRow& row) noexcept override {
    const YUInt8* orientations = row.Orientations(useOldOrients);
    // Without the minimum-module test; a coherence above 255 would give no
    // more passes than 255, since cmax is at most 255.
    const YUInt8* coherences = row.Coherences(0);
    YFExtractNearSingularPointRow(hRecord, y, w, spDistance, near);
    // A bad pixel keeps its flag and gets no passes, nor does one near a
    // singular point.
    YUInt8* o = orientation[y];
    YUInt8* c = counter[y];
    YInt32 x = 0;
#if Y_SIMD_SSE2
    if (steps && ycore::UseSse2()) {
      // Sixteen pixels a step, the count as the number of steps whose last
      // coherence c does not pass (unsigned bytes).
      const __m128i flag = _mm_set1_epi8(static_cast<char>(0x80)), low = _mm_set1_epi8(7);
      const __m128i zero = _mm_setzero_si128();
      __m128i last[7];
      for (YInt32 k = 0; k < stepCount; k++) last[k] = _mm_set1_epi8(static_cast<char>(lastBelow[k]));
      for (; x + 16 <= w; x += 16) {
        const __m128i old = _mm_loadu_si128(reinterpret_cast<const __m128i*>(o + x));
        const __m128i coherence = _mm_loadu_si128(reinterpret_cast<const __m128i*>(coherences + x));
        const __m128i bad = _mm_and_si128(old, flag);
        __m128i count = zero;
        for (YInt32 k = 0; k < stepCount; k++) {
          count = _mm_sub_epi8(count, _mm_cmpeq_epi8(_mm_max_epu8(coherence, last[k]), last[k]));
        }
        const __m128i nearby = _mm_loadu_si128(reinterpret_cast<const __m128i*>(near + x));
        const __m128i spared = _mm_or_si128(_mm_cmpeq_epi8(bad, flag), _mm_cmpgt_epi8(nearby, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o + x),
                         _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(orientations + x)), bad));
        const __m128i counts16 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c + x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(c + x),
                         _mm_or_si128(_mm_andnot_si128(low, counts16), _mm_andnot_si128(spared, count)));
      }
    }
#endif
    for (; x < w; x++) {
      const YUInt8 bad = o[x] & 0x80;
      const YUInt8 count = bad != 0 || near[x] != 0 ? 0 : countOf[coherences[x]];
      o[x] = static_cast<YUInt8>(orientations[x] | bad);
      c[x] = static_cast<YUInt8>((c[x] & 0xF8) | count);
    }
  }
};

}  // namespace

YResult YFExtractSmoothAlongRidges(YInt32 w, YInt32 h, YUInt8** image, YUInt8* const* orientation) noexcept {
  return SmoothAlong(kFull, w, h, image, orientation);
}

YResult YFExtractSmoothAlongRidgesLight(YInt32 w, YInt32 h, YUInt8** image, YUInt8* const* orientation) noexcept {
  return SmoothAlong(kLight, w, h, image, orientation);
}

YResult YFExtractOrientFilter(YInt32 w, YInt32 h, YUInt8** image, YInt32 radius, YInt32 iterations,
                              YBoolean useOldOrients) noexcept {
  return OrientFilter(kFull, w, h, image, radius, iterations, useOldOrients);
}

YResult YFExtractOrientFilterLight(YInt32 w, YInt32 h, YUInt8** image, YInt32 radius, YInt32 iterations,
                                   YBoolean useOldOrients) noexcept {
  return OrientFilter(kLight, w, h, image, radius, iterations, useOldOrients);
}

YResult YFExtractUpdateOrientationsAndCounts(YInt32 w, YInt32 h, YUInt8* const* image, YUInt8** orientation,
                                             YUInt8** counter, HYFRecord hRecord, YInt32 orientsRadius,
                                             YUInt8 maxCoherence, YUInt8 minCoherence, YInt32 necessaryIterations,
                                             YInt32 additionalIterations, YInt32 spDistance,
                                             YBoolean useOldOrients) noexcept {
  Y_CHECK_ARG_NULL(hRecord);
  CountRows rows;
  rows.w = w;
  rows.image = image;
  rows.orientation = orientation;
  rows.counter = counter;
  rows.hRecord = hRecord;
  rows.cmax = maxCoherence;
  rows.cmin = minCoherence;
  rows.e = necessaryIterations;
  rows.f = additionalIterations;
  rows.spDistance = spDistance;
  rows.useOldOrients = useOldOrients;
  rows.MakeCounts();
  YFExtractBlock<YUInt8> near;
  Y_CHECK(near.Allocate(w));
  rows.near = near.get();
  return YFExtractWindowMoments(w, h, orientsRadius, rows);
}

YResult YFExtractSmoothByCounts(YInt32 w, YInt32 h, YUInt8** image, YUInt8* const* orientation,
                                YUInt8** counter) noexcept {
  if (w <= 0 || h <= 0) return Y_OK;
  KernelRows<18> input;
  Y_CHECK(input.Allocate(kFull, w, h));
  // Passes while a count is left: a pass after the last count ran out would
  // change nothing.
  for (bool left = true; left;) {
    left = false;
    SmoothInPlace(
        input, h, image,
        [&](YInt32 x, YInt32 y) {
          const YUInt8 count = counter[y][x] & 7;
          if (count == 0) return false;
          counter[y][x]--;
          left |= count > 1;
          return true;
        },
        [&](YInt32 x, YInt32 y) { return static_cast<YInt32>(orientation[y][x]); });
  }
  return Y_OK;
}
