// Bright margin flattening: finds, row by row, where the nearly white bands
// at the left and right sides end, puts a robust value taken just inside the
// ridge area on the border pixel and continues the border outward over the
// margin, smoothed over neighbouring rows.  The image changes in place.
#include "biometrics/extraction/preparation_private.h"

#include <algorithm>

namespace {

// Work data from the memory services, freed at scope end.
class Work {
 public:
  YResult Allocate(YInt32 h, YInt32 window) noexcept {
    YInt64 size = 3 * static_cast<YInt64>(h) * sizeof(YInt32) + 2 * static_cast<YInt64>(window) + 1;
    if (size > 0x7fffffff) return Y_REPORT_CODE(Y_E_OUT_OF_MEMORY);
    void* p = nullptr;
    Y_CHECK(YMemoryAllocateZeroed(static_cast<YSizeType>(size), &p));
    *block_.out() = p;
    L = static_cast<YInt32*>(p);
    R = L + h;
    values = R + h;
    gathered = reinterpret_cast<YUInt8*>(values + h);
    return Y_OK;
  }
  YInt32* L = nullptr;
  YInt32* R = nullptr;
  YInt32* values = nullptr;
  YUInt8* gathered = nullptr;

 private:
  ycore::Block block_;
};

// The value at the percentile percent of the n gathered values sorted descending.
YUInt8 Percentile(YUInt8* values, YInt32 n, YInt32 percent) noexcept {
  std::sort(values, values + n, [](YUInt8 a, YUInt8 b) { return a > b; });
  return values[(percent * (n - 1) + 50) / 100];
}

}  // namespace

template <typename Params>
YResult YFExtractFlattenBrightMargins(const YFExtractPlane<YUInt8>& image, const Params& p) noexcept {
  const YInt32 width = image.w, height = image.h;
  const YUInt8 minWhite = p.UareU4KEdgesMinWhite;
  YInt32 window = p.UareU4KEdgesWindow, percent = p.UareU4KEdgesPercent, smoothWindow = p.UareU4KEdgesSmoothWindow;
  if (width < 2 || height <= 0) return Y_OK;
  // Windows taller than the image act as the image's height.
  window = std::clamp(window, 0, height);
  smoothWindow = std::clamp(smoothWindow, 0, height);
  percent = std::clamp(percent, 0, 100);
  Work work;
  Y_CHECK(work.Allocate(height, window));
  YInt32* L = work.L;
  YInt32* R = work.R;
  YInt32 nL = 0, nR = 0;
  for (YInt32 y = 0; y < height; y++) {
    const YUInt8* row = image.Row(y);
    YInt32 best = 0;
    for (YInt32 x = 0; x <= width - 2 && row[x] >= minWhite; x++) {
      YInt32 drop = row[x] - row[x + 1];
      if (drop > best) {
        best = drop;
        L[y] = x;
      }
    }
    if (best == 0) break;
    nL++;
  }
  for (YInt32 y = 0; y < height; y++) {
    const YUInt8* row = image.Row(y);
    YInt32 best = 0;
    for (YInt32 x = width - 1; x >= 1 && row[x] >= minWhite; x--) {
      YInt32 rise = row[x] - row[x - 1];
      if (rise > best) {
        best = rise;
        R[y] = x;
      }
    }
    if (best == 0) break;
    nR++;
  }
  // Border values: every value is gathered before any is written.
  auto borders = [&](const YInt32* border, YInt32 n, YInt32 inward) {
    for (YInt32 y = 0; y < n; y++) {
      YInt32 count = 0;
      for (YInt32 k = std::max(y - window, 0); k <= std::min(y + window, n - 1); k++) {
        work.gathered[count++] = image.Row(k)[border[k] + inward];
      }
      work.values[y] = Percentile(work.gathered, count, percent);
    }
    for (YInt32 y = 0; y < n; y++) image.Row(y)[border[y]] = static_cast<YUInt8>(work.values[y]);
  };
  borders(L, nL, 1);
  borders(R, nR, -1);
  for (YInt32 m = 0;; m++) {
    bool any = false;
    for (YInt32 y = 0; y < nL; y++) {
      if (L[y] <= m) continue;
      any = true;
      YInt32 sum = 0, count = 0;
      for (YInt32 k = std::max(y - smoothWindow, 0); k <= std::min(y + smoothWindow, nL - 1); k++) {
        if (L[k] < m) continue;
        sum += image.Row(k)[L[k] - m];
        count++;
      }
      image.Row(y)[L[y] - m - 1] = static_cast<YUInt8>(sum / count);
    }
    if (!any) break;
  }
  for (YInt32 m = 0;; m++) {
    bool any = false;
    for (YInt32 y = 0; y < nR; y++) {
      if (R[y] + m >= width - 1) continue;
      any = true;
      YInt32 sum = 0, count = 0;
      for (YInt32 k = std::max(y - smoothWindow, 0); k <= std::min(y + smoothWindow, nR - 1); k++) {
        if (R[k] + m > width - 1) continue;
        sum += image.Row(k)[R[k] + m];
        count++;
      }
      image.Row(y)[R[y] + m + 1] = static_cast<YUInt8>(sum / count);
    }
    if (!any) break;
  }
  return Y_OK;
}

template YResult YFExtractFlattenBrightMargins(const YFExtractPlane<YUInt8>&, const YFExtractParams&) noexcept;
template YResult YFExtractFlattenBrightMargins(const YFExtractPlane<YUInt8>&, const YFExtractLightParams&) noexcept;

// The entry points that take the parameters one by one: the stage reads
// only the margin fields of the block.
YResult YFExtractFlattenBrightMargins(YInt32 width, YInt32 height, YUInt8** image, YUInt8 minWhite, YInt32 window,
                                      YInt32 percent, YInt32 smoothWindow) noexcept {
  YFExtractParams p{};
  p.UareU4KEdgesMinWhite = minWhite;
  p.UareU4KEdgesWindow = window;
  p.UareU4KEdgesPercent = percent;
  p.UareU4KEdgesSmoothWindow = smoothWindow;
  return YFExtractFlattenBrightMargins(YFExtractPlane<YUInt8>{width, height, image}, p);
}

YResult YFExtractMarginTweaks(YInt32 width, YInt32 height, YUInt8** image, YUInt8 minWhite, YInt32 window,
                              YInt32 percent, YInt32 smoothWindow) noexcept {
  return YFExtractFlattenBrightMargins(width, height, image, minWhite, window, percent, smoothWindow);
}
