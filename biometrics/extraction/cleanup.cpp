// Binary clean-up and the G value: the plain 3x3 majority filter in place
// (white frame), the light pass's centre-weighted majority into a second
// image, and the share of usable pixels on a ridge/valley boundary, at full
// resolution or on the light pass's doubled grid.  Each takes its row of the
// kernel table below once a call; the SSE2 forms of the rows are in
// cleanup_sse2.cpp, their AVX2 forms in cleanup_avx2.cpp.
#include "biometrics/extraction/cleanup_private.h"
#include "biometrics/extraction/image_stages_private.h"

#include "core/kit/simd.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace {

// The clean-up's row kernels, each NULL where the form has none: the 3x3
// column sums, the two majorities and the two G counts; the plain majority
// and the full resolution's G counts from the column sums, or from the
// three rows (which make their sums themselves).
struct CleanupKernels {
  YFExtractColumnSums3Kernels columnSums;
  YInt32 (*majority)(YInt32 w, const YUInt16* sums, YUInt8* out) noexcept;
  YInt32 (*majorityOfRows)(YInt32 w, const YFExtractCleanupRows& rows, YUInt8* out) noexcept;
  YInt32 (*majorityLight)(YInt32 w, const YFExtractCleanupRows& rows, YUInt8* out) noexcept;
  YInt32 (*gCounts)(YInt32 w, const YUInt16* sums, const YUInt8* orientation, YFExtractGCounts* pCounts) noexcept;
  YInt32 (*gCountsOfRows)(YInt32 w, const YFExtractCleanupRows& rows, const YUInt8* orientation,
                          YFExtractGCounts* pCounts) noexcept;
  YInt32 (*gLight)(YInt32 w, const YUInt8* row, const YUInt8* neighbour, const YUInt8* orientation,
                   YFExtractGCounts* pCounts) noexcept;
};

constexpr YFExtractKernelRow<CleanupKernels> kCleanupRows[] = {
    {YFExtractKernelForm::kScalar, {}},
    YFE_KERNEL_ROW_SSE2({{nullptr, YFExtractColumnSums3Sse2}, YFExtractMajorityRowSse2, nullptr,
                         YFExtractMajorityLightRowSse2, YFExtractGCountsRowSse2, nullptr, YFExtractGLightRowSse2})
    YFE_KERNEL_ROW_AVX2({{}, nullptr, YFExtractMajorityRowAvx2, YFExtractMajorityLightRowAvx2, nullptr,
                         YFExtractGCountsRowAvx2, YFExtractGLightRowAvx2})};

}  // namespace

YResult YFExtractMajorityFilter(const YFExtractPlane<YUInt8>& plane) noexcept {
  const YInt32 w = plane.w, h = plane.h;
  YUInt8** const image = plane.rows;
  if (w <= 0 || h <= 0) return Y_OK;
  // The interior sees the unfiltered image, its frame as given, through
  // copies of the rows above and at the pixel; the frame turns white after.
  if (w >= 3 && h >= 3) {
    const CleanupKernels& k = YFExtractChooseKernelForm(kCleanupRows);
    // The vector rows from the 3x3 column sums, for rows up to
    // kYFExtractColumnSumsWidth pixels.
    const bool vector = k.majority != nullptr && w <= kYFExtractColumnSumsWidth;
    YUInt16 sums[kYFExtractColumnSumsWidth];
    YFExtractRing<YUInt8> ring;
    Y_CHECK(ring.Allocate(w, 2));
    std::memcpy(ring.Row(0), image[0], static_cast<YSizeType>(w));
    for (YInt32 y = 1; y < h - 1; y++) {
      std::memcpy(ring.Row(y), image[y], static_cast<YSizeType>(w));
      const YUInt8* above = ring.Row(y - 1);
      const YUInt8* row = ring.Row(y);
      const YUInt8* below = image[y + 1];
      YInt32 x = 1;
      if (k.majorityOfRows != nullptr) {
        x = k.majorityOfRows(w, {above, row, below}, image[y]);
      } else if (vector) {
        YFExtractColumnSums3(k.columnSums, w, above, row, below, sums);
        x = k.majority(w, sums, image[y]);
      }
      for (; x < w - 1; x++) image[y][x] = YFExtractSum3x3(above, row, below, x) >= 1152 ? 255 : 0;
    }
  }
  std::memset(image[0], 255, static_cast<YSizeType>(w));
  std::memset(image[h - 1], 255, static_cast<YSizeType>(w));
  for (YInt32 y = 0; y < h; y++) {
    image[y][0] = 255;
    image[y][w - 1] = 255;
  }
  return Y_OK;
}

void YFExtractMajorityFilterLight(const YFExtractPlane<const YUInt8>& sourcePlane,
                                  const YFExtractPlane<YUInt8>& destinationPlane) noexcept {
  const YInt32 w = sourcePlane.w, h = sourcePlane.h;
  YUInt8* const* const source = sourcePlane.rows;
  YUInt8** const destination = destinationPlane.rows;
  if (w <= 0 || h <= 0) return;
  YInt32 (*const majorityRow)(YInt32, const YFExtractCleanupRows&, YUInt8*) noexcept =
      YFExtractChooseKernelForm(kCleanupRows).majorityLight;
  // The rows with the pixels read through P(x, y).
  auto filter = [&](auto P) __attribute__((always_inline)) {
    for (YInt32 y = 0; y < h; y++) {
      const bool edgeRow = y == 0 || y == h - 1;
      auto pixel = [&](YInt32 x) __attribute__((always_inline)) {
        const bool edgeCol = x == 0 || x == w - 1;
        YInt32 sum, threshold;
        if (!edgeRow && !edgeCol) {
          sum = 4 * P(x, y) + P(x, y - 1) + P(x, y + 1) + P(x - 1, y) + P(x + 1, y) +
                (P(x - 1, y - 1) + P(x + 1, y - 1) + P(x - 1, y + 1) + P(x + 1, y + 1)) / 4;
          threshold = 1152;
        } else if (edgeRow && edgeCol) {
          const YInt32 nx = x == 0 ? x + 1 : x - 1, ny = y == 0 ? y + 1 : y - 1;
          sum = 16 * P(x, y) + 4 * P(nx, y) + 4 * P(x, ny) + P(nx, ny);
          threshold = 3200;
        } else if (edgeRow) {
          const YInt32 ny = y == 0 ? y + 1 : y - 1;
          sum = 8 * P(x, y) + 2 * (P(x - 1, y) + P(x + 1, y)) + 2 * P(x, ny) + (P(x - 1, ny) + P(x + 1, ny)) / 2;
          threshold = 1920;
        } else {
          const YInt32 nx = x == 0 ? x + 1 : x - 1;
          sum = 8 * P(x, y) + 2 * (P(x, y - 1) + P(x, y + 1)) + 2 * P(nx, y) + (P(nx, y - 1) + P(nx, y + 1)) / 2;
          threshold = 1920;
        }
        destination[y][x] = sum >= threshold ? 255 : 0;
      };
      YInt32 x = 0;
      // The interior pixels of an inner row eight or sixteen a step after the
      // first column (the outputs are independent of their order).
      if (majorityRow != nullptr && !edgeRow) {
        pixel(0);
        x = majorityRow(w, {source[y - 1], source[y], source[y + 1]}, destination[y]);
      }
      for (; x < w; x++) pixel(x);
    }
  };
  if (w >= 2 && h >= 2) {
    // Every neighbour the weights name is inside the image.
    filter([&](YInt32 x, YInt32 y) -> YInt32 { return source[y][x]; });
  } else {
    // A neighbour outside the image (images one pixel wide or high) reads
    // the nearest pixel inside.
    filter([&](YInt32 x, YInt32 y) -> YInt32 { return source[std::clamp(y, 0, h - 1)][std::clamp(x, 0, w - 1)]; });
  }
}

YResult YFExtractMajorityFilter(YInt32 w, YInt32 h, YUInt8** image) noexcept {
  return YFExtractMajorityFilter(YFExtractPlane<YUInt8>{w, h, image});
}

void YFExtractMajorityFilterLight(YInt32 w, YInt32 h, YUInt8* const* source, YUInt8** destination) noexcept {
  YFExtractMajorityFilterLight(YFExtractPlane<const YUInt8>{w, h, source}, YFExtractPlane<YUInt8>{w, h, destination});
}

namespace {

// The G value counted on the pixels, and on the doubled grid of the light
// pass.
YUInt8 GOnPixels(const YFExtractPlane<const YUInt8>& binaryPlane,
                 const YFExtractPlane<const YUInt8>& orientationPlane) noexcept {
  const YInt32 w = binaryPlane.w, h = binaryPlane.h;
  YUInt8* const* const binary = binaryPlane.rows;
  YUInt8* const* const orientation = orientationPlane.rows;
  const CleanupKernels& k = YFExtractChooseKernelForm(kCleanupRows);
  // The vector rows from the 3x3 column sums, for rows up to
  // kYFExtractColumnSumsWidth pixels.
  const bool fits = w <= kYFExtractColumnSumsWidth, vector = k.gCounts != nullptr && fits;
  YUInt16 sums[kYFExtractColumnSumsWidth];
  YInt64 n = 0, m = 0;
  for (YInt32 y = 1; y < h - 1; y++) {
    YInt32 x = 1;
    YFExtractGCounts row;
    if (k.gCountsOfRows != nullptr && fits) {
      x = k.gCountsOfRows(w, {binary[y - 1], binary[y], binary[y + 1]}, orientation[y], &row);
    } else if (vector) {
      YFExtractColumnSums3(k.columnSums, w, binary[y - 1], binary[y], binary[y + 1], sums);
      x = k.gCounts(w, sums, orientation[y], &row);
    }
    n += row.n;
    m += row.m;
    for (; x < w - 1; x++) {
      if ((orientation[y][x] & 0x80) != 0) continue;
      n++;
      if (YFExtractIsMixed(YFExtractSum3x3(binary[y - 1], binary[y], binary[y + 1], x))) m++;
    }
  }
  return static_cast<YUInt8>(n == 0 ? 0 : m * 255 / n);
}

YUInt8 GOnDoubledGrid(const YFExtractPlane<const YUInt8>& binaryPlane,
                      const YFExtractPlane<const YUInt8>& orientationPlane) noexcept {
  const YInt32 w = binaryPlane.w, h = binaryPlane.h;
  YUInt8* const* const binary = binaryPlane.rows;
  YUInt8* const* const orientation = orientationPlane.rows;
  YInt32 (*const countsRow)(YInt32, const YUInt8*, const YUInt8*, const YUInt8*, YFExtractGCounts*) noexcept =
      YFExtractChooseKernelForm(kCleanupRows).gLight;
  YInt64 n = 0, m = 0;
  for (YInt32 Y = 1; Y < 2 * h - 1; Y++) {
    const YInt32 y = Y / 2, yn = (Y & 1) != 0 ? y + 1 : y - 1;
    auto position = [&](YInt32 X) __attribute__((always_inline)) {
      if ((orientation[y][X / 2] & 0x80) != 0) return;
      n++;
      if (YFExtractIsMixed(YFExtractDoubledSum(binary[y], binary[yn], X))) m++;
    };
    YInt32 X = 1;
    // Position 1, then the positions of pixels 1 .. eight or sixteen pixels
    // a step.
    if (countsRow != nullptr && X < 2 * w - 1) {
      position(X);
      YFExtractGCounts row;
      X = countsRow(w, binary[y], binary[yn], orientation[y], &row);
      n += row.n;
      m += row.m;
    }
    for (; X < 2 * w - 1; X++) position(X);
  }
  return static_cast<YUInt8>(n == 0 ? 0 : m * 255 / n);
}

}  // namespace

template <typename Params>
YUInt8 YFExtractComputeG(const YFExtractPlane<const YUInt8>& binary, const YFExtractPlane<const YUInt8>& orientation,
                         const Params&) noexcept {
  if constexpr (std::is_same_v<Params, YFExtractLightParams>) {
    return GOnDoubledGrid(binary, orientation);
  } else {
    return GOnPixels(binary, orientation);
  }
}

template YUInt8 YFExtractComputeG(const YFExtractPlane<const YUInt8>&, const YFExtractPlane<const YUInt8>&,
                                  const YFExtractParams&) noexcept;
template YUInt8 YFExtractComputeG(const YFExtractPlane<const YUInt8>&, const YFExtractPlane<const YUInt8>&,
                                  const YFExtractLightParams&) noexcept;

YUInt8 YFExtractComputeG(YInt32 w, YInt32 h, YUInt8* const* binary, YUInt8* const* orientation) noexcept {
  return YFExtractComputeG(YFExtractPlane<const YUInt8>{w, h, binary}, YFExtractPlane<const YUInt8>{w, h, orientation},
                           YFExtractParams{});
}

YUInt8 YFExtractComputeGLight(YInt32 w, YInt32 h, YUInt8* const* binary, YUInt8* const* orientation) noexcept {
  return YFExtractComputeG(YFExtractPlane<const YUInt8>{w, h, binary}, YFExtractPlane<const YUInt8>{w, h, orientation},
                           YFExtractLightParams{});
}
