// Pore filtering: the normalised image against a copy smoothed along the
// ridges, the residual of one sign (chosen by the image's mean brightness)
// subtracted and the result stretched to the full grey range; and the
// orientation-guided smoothing, which averages each pixel with bilinear
// samples taken on walks along the ridge through it, in 1/64 pixel.
#include "biometrics/extraction/image_stages_private.h"
#include "biometrics/extraction/window_sums_private.h"

#include <algorithm>

namespace {

// The bilinear sample at (X, Y) in 1/64 pixel, inside the image.
inline YInt32 Bilinear(YInt32 w, YInt32 h, YUInt8* const* image, YInt32 X, YInt32 Y) noexcept {
  const YInt32 fx = X & 63, fy = Y & 63;
  const YInt32 left = X >> 6, right = std::min((X + 63) >> 6, w - 1);
  const YInt32 top = Y >> 6, bottom = std::min((Y + 63) >> 6, h - 1);
  const YInt32 lt = image[top][left], rt = image[top][right], lb = image[bottom][left], rb = image[bottom][right];
  return (fx * (rt * (64 - fy) + fy * rb) + (64 - fx) * (fy * lb + lt * (64 - fy)) + 2048) >> 12;
}

// The walks from one pixel: where they start and the steps each may take.
struct PixelWalks {
  YInt32 x, y, length;
};
// The samples taken so far: their sum and their number.
struct Samples {
  YInt64 sum;
  YInt32 count;
};

// One walk of up to length steps from the start: forward (sign +1) along
// the table's steps, backward (-1) against them; a step whose sum with the
// previous one is shorter than 90/64 pixel is turned round, so the walk never
// doubles back.  Adds the samples to *pSamples.
void Walk(const YFExtractPlane<const YUInt8>& plane, YUInt8* const* orientation, const PixelWalks& start, YInt32 sign,
          Samples* pSamples) noexcept {
  const YInt32 w = plane.w, h = plane.h, x = start.x, y = start.y, length = start.length;
  YUInt8* const* const image = plane.rows;
  YInt64* const pSum = &pSamples->sum;
  YInt32* const pCount = &pSamples->count;
  YInt32 l = orientation[y][x] & 0x7F;
  YInt32 X = 64 * x, Y = 64 * y;
  YInt32 prevX = sign * kYFExtractGuideDX[l], prevY = sign * kYFExtractGuideDY[l];
  for (YInt32 i = 0; i < length; i++) {
    YInt32 stepX = sign * kYFExtractGuideDX[l], stepY = sign * kYFExtractGuideDY[l];
    YInt32 sx = stepX + prevX, sy = stepY + prevY;
    if (sx * sx + sy * sy < 8100) {
      stepX = -stepX;
      stepY = -stepY;
    }
    X += stepX;
    Y -= stepY;
    if (X < 0 || Y < 0 || ((X + 32) >> 6) >= w || ((Y + 32) >> 6) >= h) return;
    *pSum += Bilinear(w, h, image, X, Y);
    (*pCount)++;
    YInt32 E = orientation[(Y + 32) >> 6][(X + 32) >> 6] & 0x7F;
    YInt32 turn = l > E ? l - E : E - l;
    if (turn < 33 || turn > 95) l = E;
    prevX = stepX;
    prevY = stepY;
  }
}

}  // namespace

YResult YFExtractGuidedSmooth(const YFExtractPlane<YUInt8>& plane, const YFExtractPlane<const YUInt8>& orientationPlane,
                              YInt32 length, YInt32 iterations) noexcept {
  const YInt32 w = plane.w, h = plane.h;
  YUInt8** const image = plane.rows;
  YUInt8* const* const orientation = orientationPlane.rows;
  if (w <= 0 || h <= 0 || iterations <= 0) return Y_OK;
  YFExtractWorkImage result;
  Y_CHECK(result.AllocateZeroed(w, h));
  const YFExtractPlane<const YUInt8> source{w, h, image};
  for (YInt32 k = 0; k < iterations; k++) {
    for (YInt32 y = 1; y < h - 1; y++) {
      for (YInt32 x = 1; x < w - 1; x++) {
        Samples samples = {image[y][x], 1};
        Walk(source, orientation, {x, y, length}, 1, &samples);
        Walk(source, orientation, {x, y, length}, -1, &samples);
        result.get()[y][x] = static_cast<YUInt8>((2 * samples.sum + samples.count) / (2 * samples.count));
      }
    }
    // The result replaces the image, its frame of zeros included.
    Y_CHECK(YFExtractCopyRows(image, result.get(), w, h));
  }
  return Y_OK;
}

YResult YFExtractGuidedSmooth(YInt32 w, YInt32 h, YUInt8** image, YUInt8* const* orientation, YInt32 length,
                              YInt32 iterations) noexcept {
  return YFExtractGuidedSmooth(YFExtractPlane<YUInt8>{w, h, image}, YFExtractPlane<const YUInt8>{w, h, orientation},
                               length, iterations);
}

YResult YFExtractFilterPores(const YFExtractPlane<YUInt8>& plane, const YFExtractPlane<const YUInt8>& orientationPlane,
                             const YFExtractParams& p) noexcept {
  const YInt32 w = plane.w, h = plane.h;
  YUInt8** const image = plane.rows;
  YUInt8* const* const orientation = orientationPlane.rows;
  if (w <= 0 || h <= 0) return Y_OK;
  const YInt32 N1 = p.PoreFilterNormalizationWindow1, N2 = p.PoreFilterNormalizationWindow2;
  YFExtractWorkImage K, A, B;
  YFExtractWorkImageOf<YInt32> R;
  Y_CHECK(K.Allocate(w, h));
  Y_CHECK(A.Allocate(w, h));
  Y_CHECK(B.Allocate(w, h));
  Y_CHECK(R.Allocate(w, h));
  Y_CHECK(YFExtractCopyRows(K.get(), image, w, h));
  Y_CHECK(YFExtractCopyRows(A.get(), image, w, h));
  Y_CHECK(YFExtractBoxMean(w, h, A.get(), N1));
  Y_CHECK(YFExtractNormalizeLocalContrast(w, h, image, A.get(), N1));
  Y_CHECK(YFExtractCopyRows(B.get(), A.get(), w, h));
  Y_CHECK(YFExtractGuidedSmooth(B.Plane(), orientationPlane, p.PoreFilterOrientsGuidedFilterLength, 1));
  Y_CHECK(YFExtractCopyRows(image, B.get(), w, h));
  Y_CHECK(YFExtractBoxMean(w, h, image, N2));
  Y_CHECK(YFExtractNormalizeLocalContrast(w, h, B.get(), image, N2));
  YInt64 i = 0, sum = 0;
  for (YInt32 y = 0; y < h; y++) {
    for (YInt32 x = 0; x < w; x++) {
      R.get()[y][x] = A.get()[y][x] - image[y][x];
      if ((orientation[y][x] & 0x80) == 0) {
        i++;
        sum += K.get()[y][x];
      }
    }
  }
  if (i == 0) return YFExtractCopyRows(image, K.get(), w, h);
  const YInt64 g = (i + 2 * sum) / (2 * i);
  const bool bright = g > p.PoreFilterThreshold;
  YInt32 a = 256, b = -1;
  for (YInt32 y = 1; y < h - 1; y++) {
    for (YInt32 x = 1; x < w - 1; x++) {
      YInt32 S = 0;
      for (YInt32 j = -1; j <= 1; j++) {
        for (YInt32 k = -1; k <= 1; k++) {
          YInt32 residual = R.get()[y + j][x + k];
          S += bright ? std::max(residual, 0) : std::min(residual, 0);
        }
      }
      YInt32 v = std::clamp(K.get()[y][x] - (S + 4) / 9, 0, 255);
      image[y][x] = static_cast<YUInt8>(v);
      a = std::min(a, v);
      b = std::max(b, v);
    }
  }
  if (a >= b) return YFExtractCopyRows(image, K.get(), w, h);
  // The stretch; the frame keeps its normalised values, which may lie
  // outside a..b: their results are clamped into a byte.
  const YInt32 scale = 25500 / (b - a);
  for (YInt32 y = 0; y < h; y++) {
    for (YInt32 x = 0; x < w; x++) {
      image[y][x] = static_cast<YUInt8>(std::clamp(((image[y][x] - a) * scale + 50) / 100, 0, 255));
    }
  }
  return Y_OK;
}

YResult YFExtractFilterPores(const YFExtractParams* pParams, YInt32 w, YInt32 h, YUInt8* const* orientation,
                             YUInt8** image) noexcept {
  Y_CHECK_ARG_NULL(pParams);
  return YFExtractFilterPores(YFExtractPlane<YUInt8>{w, h, image}, YFExtractPlane<const YUInt8>{w, h, orientation},
                              *pParams);
}
