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

// The window of row y (rows above from the copies, rows below as they are).
Window WindowAt(YInt32 margin, YInt32 h, YInt32 y, const YFExtractReplacedRows& input) noexcept {
  Window window{};
  for (YInt32 dy = -margin; dy <= margin; dy++) {
    YInt32 q = y + dy;
    window.slots[6 + dy] = q < 0 || q >= h ? nullptr : input.Row(q);
  }
  return window;
}

// The smoothed value of pixel x of the row whose neighbourhood window holds,
// with orientation o: inside the interior the full sum over the total
// weight, elsewhere the taps inside the image over the weights used.
template <int Room>
inline YUInt8 SmoothPixel(const Family<Room>& family, const YUInt8* const* rows, bool interiorRow, YInt32 w, YInt32 x,
                          YInt32 o) noexcept {
  const YFExtractLineKernel<Room>& k = family.rows[o & 0x7F];
  const YUInt8* centre = rows[0];
  if (interiorRow && x >= family.margin && x < w - family.margin) {
    YInt32 sum = k.centre * centre[x];
    for (YInt32 i = 0; i < k.count; i++) {
      const YFExtractKernelTap& t = k.taps[i];
      sum += t.weight * (rows[t.dy][x + t.dx] + rows[-t.dy][x - t.dx]);
    }
    // The totals are constants, so the division becomes a multiplication.
    constexpr YInt32 kTotal = Room == 18 ? kYFExtractRidgeKernelTotal : kYFExtractRidgeKernelLightTotal;
    return static_cast<YUInt8>(static_cast<YUInt32>(sum) / kTotal);
  }
  YInt32 sum = k.centre * centre[x], used = k.centre;
  for (YInt32 i = 0; i < k.count; i++) {
    const YFExtractKernelTap& t = k.taps[i];
    const YUInt8* a = rows[t.dy];
    const YUInt8* b = rows[-t.dy];
    if (a != nullptr && x + t.dx >= 0 && x + t.dx < w) {
      sum += t.weight * a[x + t.dx];
      used += t.weight;
    }
    if (b != nullptr && x - t.dx >= 0 && x - t.dx < w) {
      sum += t.weight * b[x - t.dx];
      used += t.weight;
    }
  }
  return static_cast<YUInt8>(sum / used);
}

// In-place smoothing over a ring of 2 margin + 1 row copies: row y is
// smoothed from the copies of rows y - margin .. y and the untouched rows
// below.  smooth(x, y) says whether pixel (x, y) is smoothed (and with which
// orientation: orientationOf(x, y)).  Returns the number of pixels smoothed.
template <int Room, typename Smooth, typename OrientationOf>
YResult SmoothInPlace(const Family<Room>& family, YInt32 w, YInt32 h, YUInt8** image, Smooth smooth,
                      OrientationOf orientationOf, YInt64* pSmoothed) noexcept {
  if (pSmoothed != nullptr) *pSmoothed = 0;
  if (w <= 0 || h <= 0) return Y_OK;
  YFExtractReplacedRows input;
  Y_CHECK(input.Allocate(image, w, std::min(2 * family.margin + 1, h)));
  YInt64 smoothed = 0;
  for (YInt32 y = 0; y < h; y++) {
    input.Keep(y);
    const Window window = WindowAt(family.margin, h, y, input);
    const bool interiorRow = y >= family.margin && y < h - family.margin;
    YUInt8* out = image[y];
    for (YInt32 x = 0; x < w; x++) {
      if (!smooth(x, y)) continue;
      out[x] = SmoothPixel(family, window.rows(), interiorRow, w, x, orientationOf(x, y));
      smoothed++;
    }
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
  const YUInt8* Input(YInt32 y) noexcept override { return input.Row(y); }
  void Emit(YInt32 y, const YInt64* nxx, const YInt64* nyy, const YInt64* nxy) noexcept override {
    input.Keep(y);
    const Window window = WindowAt(family_.margin, h_, y, input);
    const bool interiorRow = y >= family_.margin && y < h_ - family_.margin;
    for (YInt32 x = 0; x < w_; x++) {
      YInt32 o = YFExtractOrientationOf(nxx[x], nyy[x], nxy[x], useOldOrients_);
      image_[y][x] = SmoothPixel(family_, window.rows(), interiorRow, w_, x, o);
    }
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
    Y_CHECK(rows.input.Allocate(image, w, ringRows));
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
