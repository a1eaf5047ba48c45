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
// pixel.  The kernel rows are rewritten with these offsets once per call.
template <int Room>
class KernelRows {
 public:
  YResult Allocate(const Family<Room>& family, YInt32 w, YInt32 h) noexcept {
    family_ = &family;
    w_ = w;
    h_ = h;
    span_ = 2 * family.margin + 1;
    Y_CHECK(block_.Allocate(2 * static_cast<YInt64>(span_) * w));
    Y_CHECK(taps_.Allocate(128 * Room));
    for (YInt32 o = 0; o < 128; o++) {
      const YFExtractLineKernel<Room>& k = family.rows[o];
      for (YInt32 i = 0; i < k.count; i++) {
        taps_[o * Room + i] = StridedTap{k.taps[i].dy * w + k.taps[i].dx, k.taps[i].weight};
      }
    }
    return Y_OK;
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

  // Pixel x of the current row smoothed with orientation o.
  YUInt8 Smooth(YInt32 x, YInt32 o) const noexcept {
    if (interiorRow_ && x >= family_->margin && x < w_ - family_->margin) return Interior(x, o);
    return Border(x, o);
  }

  // The interior sum over the total weight; the totals are constants, so
  // the division becomes a multiplication.
  YUInt8 Interior(YInt32 x, YInt32 o) const noexcept {
    const YFExtractLineKernel<Room>& k = family_->rows[o & 0x7F];
    const StridedTap* t = taps_.get() + (o & 0x7F) * Room;
    const YUInt8* p = centre_ + x;
    YInt32 sum = k.centre * p[0];
    for (YInt32 i = 0; i < k.count; i++) sum += t[i].weight * (p[t[i].offset] + p[-t[i].offset]);
    constexpr YInt32 kTotal = Room == 18 ? kYFExtractRidgeKernelTotal : kYFExtractRidgeKernelLightTotal;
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
  const Family<Room>* family_ = nullptr;
  YInt32 w_ = 0, h_ = 0, span_ = 1;
  YFExtractBlock<YUInt8> block_;
  YFExtractBlock<StridedTap> taps_;
  const YUInt8* centre_ = nullptr;
  bool interiorRow_ = false;
  Window window_{};
};

// In-place smoothing: row y is smoothed from the copies of rows y - margin
// .. y + margin.  smooth(x, y) says whether pixel (x, y) is smoothed (and
// with which orientation: orientationOf(x, y)).  Returns the number of
// pixels smoothed.
template <int Room, typename Smooth, typename OrientationOf>
YResult SmoothInPlace(const Family<Room>& family, YInt32 w, YInt32 h, YUInt8** image, Smooth smooth,
                      OrientationOf orientationOf, YInt64* pSmoothed) noexcept {
  if (pSmoothed != nullptr) *pSmoothed = 0;
  if (w <= 0 || h <= 0) return Y_OK;
  KernelRows<Room> input;
  Y_CHECK(input.Allocate(family, w, h));
  YInt64 smoothed = 0;
  for (YInt32 y = 0; y < h; y++) {
    input.Advance(image, y);
    smoothed += input.SmoothRow(
        image[y], [&](YInt32 x) { return smooth(x, y); }, [&](YInt32 x) { return orientationOf(x, y); });
  }
  if (pSmoothed != nullptr) *pSmoothed = smoothed;
  return Y_OK;
}

template <int Room>
YResult SmoothAlong(const Family<Room>& family, YInt32 w, YInt32 h, YUInt8** image,
                    YUInt8* const* orientation) noexcept {
  return SmoothInPlace(
      family, w, h, image, [](YInt32, YInt32) { return true; },
      [&](YInt32 x, YInt32 y) { return static_cast<YInt32>(orientation[y][x]); }, nullptr);
}

// One orientation-filter iteration: the moments come from the image as it
// was at the start (the ring keeps the rows already smoothed), each row is
// smoothed as soon as its orientations are known.
template <int Room>
class OrientFilterRows final : public YFExtractMomentRows {
 public:
  OrientFilterRows(const Family<Room>& family, YInt32 w, YInt32 h, YUInt8** image, YBoolean useOldOrients)
      : family_(family), w_(w), h_(h), image_(image), useOldOrients_(useOldOrients) {}
  YFExtractReplacedRows input;
  KernelRows<Room> kernel;
  YResult Allocate(YInt64 ringRows) noexcept {
    Y_CHECK(input.Allocate(image_, w_, ringRows));
    return kernel.Allocate(family_, w_, h_);
  }
  const YUInt8* Input(YInt32 y) noexcept override { return input.Row(y); }
  void Emit(YInt32 y, const YInt64* nxx, const YInt64* nyy, const YInt64* nxy) noexcept override {
    input.Keep(y);
    kernel.Advance(image_, y);
    kernel.SmoothRow(
        image_[y], [](YInt32) { return true; },
        [&](YInt32 x) { return YFExtractOrientationOf(nxx[x], nyy[x], nxy[x], useOldOrients_); });
  }

 private:
  const Family<Room>& family_;
  YInt32 w_, h_;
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
  for (YInt32 i = 0; i < iterations; i++) {
    OrientFilterRows<Room> rows(family, w, h, image, useOldOrients);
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
  YResult result = Y_OK;

  const YUInt8* Input(YInt32 y) noexcept override { return image[y]; }
  void Emit(YInt32 y, const YInt64* nxx, const YInt64* nyy, const YInt64* nxy) noexcept override {
    for (YInt32 x = 0; x < w; x++) {
      YInt32 J = YFExtractOrientationOf(nxx[x], nyy[x], nxy[x], useOldOrients);
      YInt32 count = 0;
      if ((orientation[y][x] & 0x80) != 0) {
        J |= 0x80;
      } else {
        YBoolean near = Y_FALSE;
        YResult nearResult = YFExtractIsNearSingularPoint(hRecord, x, y, spDistance, &near);
        if (Y_FAILED(nearResult) && Y_SUCCEEDED(result)) result = nearResult;
        if (!near) {
          // Without the minimum-module test; a coherence above 255 would
          // give no more passes than 255, since cmax is at most 255.
          YInt32 P = std::max(YFExtractCoherenceOf(nxx[x], nyy[x], nxy[x], 0), cmin);
          count = cmax == cmin ? e : e + (f * std::max(cmax - P, 0) + (cmax - cmin) / 2) / (cmax - cmin);
          // The counter has three bits: a direct call with e + f above 7
          // saturates instead of reaching the bits above it.
          count = std::clamp(count, 0, 7);
        }
      }
      orientation[y][x] = static_cast<YUInt8>(J);
      counter[y][x] = static_cast<YUInt8>((counter[y][x] & 0xF8) | count);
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
  Y_CHECK(YFExtractWindowMoments(w, h, orientsRadius, rows));
  return rows.result;
}

YResult YFExtractSmoothByCounts(YInt32 w, YInt32 h, YUInt8** image, YUInt8* const* orientation,
                                YUInt8** counter) noexcept {
  for (;;) {
    YInt64 smoothed = 0;
    Y_CHECK(SmoothInPlace(
        kFull, w, h, image,
        [&](YInt32 x, YInt32 y) {
          if ((counter[y][x] & 7) == 0) return false;
          counter[y][x]--;
          return true;
        },
        [&](YInt32 x, YInt32 y) { return static_cast<YInt32>(orientation[y][x]); }, &smoothed));
    if (smoothed == 0) return Y_OK;
  }
}
