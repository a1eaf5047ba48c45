// Resampling of an 8-bit image window into a row-pointer work image: a row
// copy at equal size, 2x2 and 4x4 box means for halving and quartering, a
// 9-3-3-1 interpolation for doubling, and bilinear weights in 1/256 units
// for every other ratio.  The halving's rows and the bilinear branch have
// vector forms (resample_sse2.cpp, resample_avx2.cpp), the rows of the
// kernel table below, taken once a call.
#include "biometrics/extraction/preparation_private.h"

#include "core/kit/simd.h"

#include <algorithm>

namespace {

// The resampling's kernels, each NULL where the form has none: the
// halving's row, the bilinear branch over the vector rows and its wider row
// kernels.
struct ResampleKernels {
  YInt32 (*halveRow)(YInt32 outW, const YUInt8* top, const YUInt8* bottom, YUInt8* out) noexcept;
  void (*bilinear)(YFExtractSourceView source, YInt32 outW, YInt32 outH, YUInt8** rows,
                   const YFExtractResampleWideKernels& wide) noexcept;
  YFExtractResampleWideKernels wide;
};

constexpr YFExtractKernelRow<ResampleKernels> kResampleRows[] = {
    {YFExtractKernelForm::kScalar, {}},
    YFE_KERNEL_ROW_SSE2({YFExtractHalveRowSse2, YFExtractResampleBilinearSse2, {}})
    YFE_KERNEL_ROW_AVX2({YFExtractHalveRowSse2, YFExtractResampleBilinearSse2,
                         {YFExtractResampleColumnsAvx2, YFExtractResampleColumnSumsAvx2, YFExtractResampleBlendAvx2}})};

}  // namespace

YResult YFExtractResample(YInt32 x, YInt32 y, YInt32 w, YInt32 h, YInt32 stride, const YUInt8* pixels, YInt32 outW,
                          YInt32 outH, YUInt8** rows) noexcept {
  return YFExtractResample(YFExtractSourceView{x, y, w, h, stride, pixels}, YFExtractPlane<YUInt8>{outW, outH, rows});
}

YResult YFExtractResample(const YFExtractSourceView& source, const YFExtractPlane<YUInt8>& out) noexcept {
  const YInt32 x = source.x, y = source.y, w = source.w, h = source.h, stride = source.stride;
  const YUInt8* const pixels = source.pixels;
  const YInt32 outW = out.w, outH = out.h;
  const ResampleKernels& k = YFExtractChooseKernelForm(kResampleRows);
  auto S = [&](YInt32 i, YInt32 j) -> YInt32 {
    return pixels[(static_cast<YInt64>(y) + i) * stride + x + j];
  };
  if (w == outW && h == outH) {
    for (YInt32 i = 0; i < h; i++) {
      Y_CHECK(YMemoryCopyArray(1, out.Row(i), pixels + (static_cast<YInt64>(y) + i) * stride + x, w));
    }
    return Y_OK;
  }
  if (w == 2 * outW && h == 2 * outH) {
    // The row kernel of the chosen form, sixteen outputs a step; the scalar
    // loop ends each row.
    YInt32 (*const halveRow)(YInt32, const YUInt8*, const YUInt8*, YUInt8*) noexcept = k.halveRow;
    for (YInt32 i = 0; i < outH; i++) {
      YUInt8* row = out.Row(i);
      const YUInt8* top = pixels + (static_cast<YInt64>(y) + 2 * i) * stride + x;
      YInt32 j = halveRow != nullptr ? halveRow(outW, top, top + stride, row) : 0;
      for (; j < outW; j++) {
        YInt32 sum = S(2 * i, 2 * j) + S(2 * i, 2 * j + 1) + S(2 * i + 1, 2 * j) + S(2 * i + 1, 2 * j + 1);
        row[j] = static_cast<YUInt8>((sum + 2) >> 2);
      }
    }
    return Y_OK;
  }
  if (w == 4 * outW && h == 4 * outH) {
    for (YInt32 i = 0; i < outH; i++) {
      YUInt8* row = out.Row(i);
      for (YInt32 j = 0; j < outW; j++) {
        YInt32 sum = 0;
        for (YInt32 a = 0; a < 4; a++) {
          for (YInt32 b = 0; b < 4; b++) sum += S(4 * i + a, 4 * j + b);
        }
        row[j] = static_cast<YUInt8>((sum + 8) >> 4);
      }
    }
    return Y_OK;
  }
  if (2 * w == outW && 2 * h == outH) {
    for (YInt32 i = 0; i < h; i++) {
      YUInt8* out0 = out.Row(2 * i);
      YUInt8* out1 = out.Row(2 * i + 1);
      for (YInt32 k = 0; k < w; k++) {
        YInt32 d = S(i, k);
        if (i >= 1 && i <= h - 2 && k >= 1 && k <= w - 2) {
          YInt32 a = S(i - 1, k - 1), b = S(i - 1, k), c = S(i, k - 1);
          out0[2 * k] = static_cast<YUInt8>((9 * a + 3 * b + 3 * c + d + 8) >> 4);
          out0[2 * k + 1] = static_cast<YUInt8>((9 * b + 3 * a + 3 * d + c + 8) >> 4);
          out1[2 * k] = static_cast<YUInt8>((9 * c + 3 * a + 3 * d + b + 8) >> 4);
          out1[2 * k + 1] = static_cast<YUInt8>((9 * d + 3 * b + 3 * c + a + 8) >> 4);
        } else {
          out0[2 * k] = out0[2 * k + 1] = out1[2 * k] = out1[2 * k + 1] = static_cast<YUInt8>(d);
        }
      }
    }
    return Y_OK;
  }
  if (k.bilinear != nullptr && w <= kYFExtractResampleVectorWidth && outW <= kYFExtractResampleVectorWidth) {
    k.bilinear({x, y, w, h, stride, pixels}, outW, outH, out.rows, k.wide);
    return Y_OK;
  }
  for (YInt32 i = 0; i < outH; i++) {
    YInt64 rowPos = static_cast<YInt64>(i) * h;
    YInt32 c = static_cast<YInt32>(rowPos / outH);
    YInt32 c1 = std::min(c + 1, h - 1);
    YInt32 dv = static_cast<YInt32>((512 * (rowPos % outH) + outH) / (2 * static_cast<YInt64>(outH)));
    if (dv == 0 && h != outH) dv = 128;
    YUInt8* row = out.Row(i);
    for (YInt32 j = 0; j < outW; j++) {
      YInt64 colPos = static_cast<YInt64>(j) * w;
      YInt32 p = static_cast<YInt32>(colPos / outW);
      YInt32 p1 = std::min(p + 1, w - 1);
      YInt32 dh = static_cast<YInt32>((512 * (colPos % outW) + outW) / (2 * static_cast<YInt64>(outW)));
      if (dh == 0 && w != outW) dh = 128;
      YInt32 value = (dh * ((256 - dv) * S(c, p1) + dv * S(c1, p1)) +
                      (256 - dh) * ((256 - dv) * S(c, p) + dv * S(c1, p)) + 32768) >>
                     16;
      row[j] = static_cast<YUInt8>(value);
    }
  }
  return Y_OK;
}
