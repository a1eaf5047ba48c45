// Resampling of an 8-bit image window into a row-pointer work image: a row
// copy at equal size, 2x2 and 4x4 box means for halving and quartering, a
// 9-3-3-1 interpolation for doubling, and bilinear weights in 1/256 units
// for every other ratio.  The halving's and the bilinear branch's rows have
// vector forms (resample_sse2.cpp, resample_avx2.cpp), the rows of the
// kernel table below, taken once a call.
#include "biometrics/extraction/preparation_private.h"

#include "core/kit/simd.h"

#include <algorithm>
#include <cstring>

namespace {

// The resampling's kernels, each NULL where the form has none: the
// halving's rows, and the bilinear resampling's rows (the blend of two source
// rows, the column pass, the column sums of a source row over steps made
// once a call, the blend of two rows of column sums); each goes on from
// where the wider one before it stopped, and the scalar loops below end
// every row.
struct ResampleKernels {
  YInt32 (*halveRowWide)(YInt32 outW, const YUInt8* top, const YUInt8* bottom, YUInt8* out) noexcept;
  YInt32 (*halveRow)(YInt32 outW, const YUInt8* top, const YUInt8* bottom, YInt32 j, YUInt8* out) noexcept;
  YInt32 (*blendSourceRows)(YInt32 w, const YUInt8* top, const YUInt8* bottom, YInt32 dv, YUInt16* V) noexcept;
  YFExtractResampleColumnsRow columns;
  YInt32 (*byteSteps)(YInt32 outW, const YInt32* p0, const YInt32* p1, const YInt32* dh,
                      YFExtractResampleByteStep* steps, YInt32* pCount) noexcept;
  void (*byteColumnSums)(YInt32 count, const YFExtractResampleByteStep* steps, const YUInt8* row,
                         YUInt16* sums) noexcept;
  YFExtractResampleBlendRow blendWide;
  YInt32 (*blend)(YInt32 outW, const YUInt16* top, const YUInt16* bottom, YInt32 dv, YInt32 done,
                  YUInt8* out) noexcept;
};

constexpr YFExtractKernelRow<ResampleKernels> kResampleRows[] = {
    {YFExtractKernelForm::kScalar, {}},
    YFE_KERNEL_ROW_SSE2({nullptr, YFExtractHalveRowSse2, YFExtractResampleBlendSourceRowsSse2, nullptr, nullptr,
                         nullptr, nullptr, YFExtractResampleBlendRowSse2})
    YFE_KERNEL_ROW_AVX2({YFExtractHalveRowAvx2, YFExtractHalveRowSse2, YFExtractResampleBlendSourceRowsSse2,
                         YFExtractResampleColumnsAvx2, YFExtractResampleByteStepsAvx2,
                         YFExtractResampleByteColumnSumsAvx2, YFExtractResampleBlendAvx2,
                         YFExtractResampleBlendRowSse2})};

// The row weights of output row i: source rows c and c1 and dv, as the
// scalar loop finds them.
struct RowWeights {
  YInt32 c, c1, dv;
};

RowWeights RowWeightsOf(YInt32 i, YInt32 h, YInt32 outH) noexcept {
  const YInt64 rowPos = static_cast<YInt64>(i) * h;
  const YInt32 c = static_cast<YInt32>(rowPos / outH);
  YInt32 dv = static_cast<YInt32>((512 * (rowPos % outH) + outH) / (2 * static_cast<YInt64>(outH)));
  if (dv == 0 && h != outH) dv = 128;
  return {c, std::min(c + 1, h - 1), dv};
}

// The bilinear branch in two passes of the same integer terms, for windows
// and outputs of at most kYFExtractResampleVectorWidth pixels (its tables
// and rows on the stack).  Where the output has more rows than the window
// (or where the form's steps make the column sums of a whole row), the
// column pass first: per source row its sums H(j) = dh S(p1) + (256 -
// dh) S(p) (at most 256 x 255, so 16 bits), each made once and kept while
// output rows use it, then per output row ((256 - dv) H(c) + dv H(c1) +
// 32768) >> 16.  Else the rows first: per output row the blend V(k) = (256 -
// dv) S(c, k) + dv S(c1, k) (16 bits likewise), then per output column
// (dh V(p1) + (256 - dh) V(p) + 32768) >> 16.  Both orders sum the direct
// loop's four products, so both equal it.  dv and dh lie in 0..256: the
// rounded (512 r + outH) / (2 outH) of a remainder r <= outH - 1 reaches 256
// where outH >= 512 and r is near enough to outH.
void ResampleBilinear(const ResampleKernels& k, const YFExtractSourceView& source,
                      const YFExtractPlane<YUInt8>& out) noexcept {
  const YInt32 x = source.x, y = source.y, w = source.w, h = source.h, stride = source.stride;
  const YUInt8* const pixels = source.pixels;
  const YInt32 outW = out.w, outH = out.h;
  auto sourceRow = [&](YInt32 r) { return pixels + (static_cast<YInt64>(y) + r) * stride + x; };
  // V has sixteen entries past the row, which the AVX2 column pass reads
  // (sixteen from a step's first column) and discards; it also takes the
  // tables as 32-bit values.
  constexpr YInt32 kWidth = kYFExtractResampleVectorWidth;
  YUInt16 p0[kWidth], p1[kWidth], dhs[kWidth], V[kWidth + 16];
  YInt32 wide[3][kWidth];
  std::fill(V + w, V + w + 16, YUInt16{0});
  for (YInt32 j = 0; j < outW; j++) {
    const YInt64 colPos = static_cast<YInt64>(j) * w;
    const YInt32 p = static_cast<YInt32>(colPos / outW);
    YInt32 dh = static_cast<YInt32>((512 * (colPos % outW) + outW) / (2 * static_cast<YInt64>(outW)));
    if (dh == 0 && w != outW) dh = 128;
    p0[j] = static_cast<YUInt16>(p);
    p1[j] = static_cast<YUInt16>(std::min(p + 1, w - 1));
    dhs[j] = static_cast<YUInt16>(dh);
    wide[0][j] = p0[j];
    wide[1][j] = p1[j];
    wide[2][j] = dh;
  }
  // The column sums' steps where the form has them, once a call; each
  // source row is read by them from a copy with 16 bytes past its end.
  YFExtractBlock<YFExtractResampleByteStep> steps;
  YInt32 stepCount = 0, stepsDone = 0;
  if (k.byteSteps != nullptr && steps.AllocateUncleared(outW / 16 + 1) == Y_OK) {
    stepsDone = k.byteSteps(outW, wide[0], wide[1], wide[2], steps.get(), &stepCount);
  }
  // The column pass first where the output has more rows than the window,
  // or where the steps make the column sums of a whole row: then each
  // output row blends two rows of sums, which costs less than a blend of
  // two source rows and a column pass of its own.
  if (outH > h || stepsDone == outW) {
    YUInt8 padded[kWidth + 16];
    std::fill(padded + w, padded + w + 16, YUInt8{0});
    // Two source rows' sums, with the source row each holds (-1: none).
    YUInt16 sums[2][kWidth];
    YInt32 held[2] = {-1, -1};
    auto sumsOf = [&](YInt32 r, YInt32 keep) -> const YUInt16* {
      if (held[0] == r) return sums[0];
      if (held[1] == r) return sums[1];
      const YInt32 slot = held[0] == keep ? 1 : 0;
      const YUInt8* row = sourceRow(r);
      YUInt16* H = sums[slot];
      YInt32 j = 0;
      if (stepCount > 0) {
        std::memcpy(padded, row, static_cast<size_t>(w));
        k.byteColumnSums(stepCount, steps.get(), padded, H);
        j = stepsDone;
      }
      for (; j < outW; j++) {
        const YInt32 dh = dhs[j];
        H[j] = static_cast<YUInt16>(dh * row[p1[j]] + (256 - dh) * row[p0[j]]);
      }
      held[slot] = r;
      return H;
    };
    for (YInt32 i = 0; i < outH; i++) {
      const RowWeights r = RowWeightsOf(i, h, outH);
      const YUInt16* top = sumsOf(r.c, r.c1);
      const YUInt16* bottom = sumsOf(r.c1, r.c);
      const YInt32 dv = r.dv;
      YUInt8* row = out.Row(i);
      YInt32 j = k.blendWide != nullptr ? k.blendWide(outW, top, bottom, dv, row) : 0;
      if (k.blend != nullptr) j = k.blend(outW, top, bottom, dv, j, row);
      for (; j < outW; j++) row[j] = static_cast<YUInt8>(((256 - dv) * top[j] + dv * bottom[j] + 32768) >> 16);
    }
    return;
  }
  for (YInt32 i = 0; i < outH; i++) {
    const RowWeights r = RowWeightsOf(i, h, outH);
    const YInt32 dv = r.dv;
    const YUInt8* top = sourceRow(r.c);
    const YUInt8* bottom = sourceRow(r.c1);
    YInt32 j = k.blendSourceRows != nullptr ? k.blendSourceRows(w, top, bottom, dv, V) : 0;
    for (; j < w; j++) V[j] = static_cast<YUInt16>((256 - dv) * top[j] + dv * bottom[j]);
    YUInt8* row = out.Row(i);
    j = k.columns != nullptr ? k.columns(outW, V, wide[0], wide[1], wide[2], row) : 0;
    for (; j < outW; j++) {
      const YInt32 dh = dhs[j];
      row[j] = static_cast<YUInt8>((dh * V[p1[j]] + (256 - dh) * V[p0[j]] + 32768) >> 16);
    }
  }
}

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
    // Source rows one after another and the output one block apart from
    // them: one copy.
    if (w > 0 && h > 0 && pixels != nullptr && (stride == w || h == 1) &&
        YFExtractRowsAreOneBlock(out.rows, w, h)) {
      const YUInt8* const from = pixels + static_cast<YInt64>(y) * stride + x;
      const YUInt64 size = static_cast<YUInt64>(w) * static_cast<YUInt64>(h);
      if (YFExtractBlocksSameOrApart(out.Row(0), from, size)) {
        YFExtractCopyBlock(out.Row(0), from, size);
        return Y_OK;
      }
    }
    for (YInt32 i = 0; i < h; i++) {
      YUInt8* const row = out.Row(i);
      const YUInt8* const from = pixels + (static_cast<YInt64>(y) + i) * stride + x;
      // The memory services' checks only where they may refuse the copy
      // (which moves as they do).
      if (w > 0 && row != nullptr && pixels != nullptr) {
        std::memmove(row, from, static_cast<size_t>(w));
      } else {
        Y_CHECK(YMemoryCopyArray(1, row, from, w));
      }
    }
    return Y_OK;
  }
  if (w == 2 * outW && h == 2 * outH) {
    // The row kernels of the chosen form, the wider first; the scalar loop
    // ends each row.
    for (YInt32 i = 0; i < outH; i++) {
      YUInt8* row = out.Row(i);
      const YUInt8* top = pixels + (static_cast<YInt64>(y) + 2 * i) * stride + x;
      YInt32 j = k.halveRowWide != nullptr ? k.halveRowWide(outW, top, top + stride, row) : 0;
      if (k.halveRow != nullptr && j < outW) j = k.halveRow(outW, top, top + stride, j, row);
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
  if (w <= kYFExtractResampleVectorWidth && outW <= kYFExtractResampleVectorWidth) {
    ResampleBilinear(k, source, out);
    return Y_OK;
  }
  // Wider windows: the four products at once.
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
