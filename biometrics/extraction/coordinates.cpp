// Feature coordinates between record units (1/500 inch) and the pixels of
// the processing windows, the widening of a crop window over a record's
// features, the processed image written back into the caller's image, the
// painting of bad areas and the nearest-neighbour scalers.
#include "biometrics/extraction/preparation_private.h"

#include "core/kit/holders.h"
#include "core/kit/simd.h"

#include <algorithm>
#include <cstring>

namespace {

// Calls visit(X&, Y&, k) for every feature of the record: the minutiae of
// sub-record k (0..5), then the cores, deltas and double cores (k = -1).
// -3 when a sub-record is missing; the lists' errors are returned at once.
template <typename Visit>
YResult ForEachFeature(HYFRecord hRecord, Visit visit) noexcept {
  YFRecord_* pRecord = YFRecordOfUnchecked(hRecord);
  for (YInt32 k = 0; k < kYFSubRecordCount; k++) {
    if (pRecord->subRecords[k] == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  }
  for (YInt32 k = 0; k < kYFSubRecordCount; k++) {
    Y_CHECK(YFSubRecordUpdate(pRecord->subRecords[k]));
    YFSubRecord_* pSet = YFSubRecordOfUnchecked(pRecord->subRecords[k]);
    YFMinutia* arMinutiae = YFSubRecordMinutiae(pSet);
    for (YInt32 i = 0; i < pSet->minutiae.count; i++) visit(arMinutiae[i].X, arMinutiae[i].Y, k);
  }
  YFCore* arCores = static_cast<YFCore*>(pRecord->cores.items);
  for (YInt32 i = 0; i < pRecord->cores.count; i++) visit(arCores[i].X, arCores[i].Y, -1);
  YFDelta* arDeltas = static_cast<YFDelta*>(pRecord->deltas.items);
  for (YInt32 i = 0; i < pRecord->deltas.count; i++) visit(arDeltas[i].X, arDeltas[i].Y, -1);
  YFDoubleCore* arDoubleCores = static_cast<YFDoubleCore*>(pRecord->doubleCores.items);
  for (YInt32 i = 0; i < pRecord->doubleCores.count; i++) visit(arDoubleCores[i].X, arDoubleCores[i].Y, -1);
  return Y_OK;
}

bool IsLight(YInt32 k) { return k == kYFSubRecordLight || k == kYFSubRecordLightInverted; }

YUInt16 Clamp16(YInt64 value, YInt32 size) {
  YInt64 high = std::max<YInt64>(0, static_cast<YInt64>(size) - 1);
  return static_cast<YUInt16>(std::clamp<YInt64>(value, 0, std::min<YInt64>(high, 65535)));
}

// Destination pixel (i, j) from source row (i srcH) / dstH and column
// (j srcW) / dstW, over any source and destination row forms.
template <typename SrcRow, typename DstRow>
void ScaleNearest(YInt32 srcW, YInt32 srcH, SrcRow srcRow, YInt32 dstW, YInt32 dstH, DstRow dstRow) noexcept {
  if (dstW <= 0 || dstH <= 0) return;
  for (YInt32 i = 0; i < dstH; i++) {
    const YUInt8* pSrc = srcRow(static_cast<YInt32>(static_cast<YInt64>(i) * srcH / dstH));
    YUInt8* pDst = dstRow(i);
    for (YInt32 j = 0; j < dstW; j++) pDst[j] = pSrc[static_cast<YInt64>(j) * srcW / dstW];
  }
}

// The mask's row kernel (NULL: none): the leading part of a row, returning
// where the scalar loop goes on.
struct PaintMaskKernels {
  YInt32 (*row)(YInt32 W, YUInt8* row, const YUInt8* orientation) noexcept;
};
constexpr YFExtractKernelRow<PaintMaskKernels> kPaintMaskRows[] = {
    {YFExtractKernelForm::kScalar, {}},
    YFE_KERNEL_ROW_SSE2({YFExtractPaintMaskRowSse2})
    YFE_KERNEL_ROW_AVX2({YFExtractPaintMaskRowAvx2})};

// The returned image's pick kernels (NULL: none): the masks of a row's
// leading steps, and the row's picks of those steps.
struct PickKernels {
  YInt32 (*masks)(YInt32 w, YInt32 srcW, const YInt32* columns, YUInt8* masks) noexcept;
  YInt32 (*row)(YInt32 steps, const YInt32* columns, const YUInt8* masks, const YUInt8* src, YUInt8* out) noexcept;
};
constexpr YFExtractKernelRow<PickKernels> kPickRows[] = {
    {YFExtractKernelForm::kScalar, {}},
    YFE_KERNEL_ROW_AVX2({YFExtractPickMasksAvx2, YFExtractPickColumnsAvx2})};

}  // namespace

YResult YFExtractCoverRecordFeatures(HYFRecord hRecord, YInt32 rx, YInt32 ry, YInt32 imageWidth, YInt32 imageHeight,
                                     YInt32* pX, YInt32* pY, YInt32* pW, YInt32* pH) noexcept {
  Y_CHECK_ARG_NULL(hRecord);
  YInt64 left = *pX, top = *pY, right = static_cast<YInt64>(*pX) + *pW - 1, bottom = static_cast<YInt64>(*pY) + *pH - 1;
  Y_CHECK(ForEachFeature(hRecord, [&](YUInt16& X, YUInt16& Y, YInt32) {
    left = std::min<YInt64>(left, static_cast<YInt64>(X) * rx / kNativePpi);
    right = std::max<YInt64>(right, (static_cast<YInt64>(X) * rx + kNativePpi - 1) / kNativePpi);
    top = std::min<YInt64>(top, static_cast<YInt64>(Y) * ry / kNativePpi);
    bottom = std::max<YInt64>(bottom, (static_cast<YInt64>(Y) * ry + kNativePpi - 1) / kNativePpi);
  }));
  // A feature that rounds past the image's edge must not take the window
  // outside the image.
  left = std::max<YInt64>(left, 0);
  top = std::max<YInt64>(top, 0);
  right = std::min<YInt64>(right, static_cast<YInt64>(imageWidth) - 1);
  bottom = std::min<YInt64>(bottom, static_cast<YInt64>(imageHeight) - 1);
  *pX = static_cast<YInt32>(left);
  *pY = static_cast<YInt32>(top);
  *pW = static_cast<YInt32>(std::max<YInt64>(0, right - left + 1));
  *pH = static_cast<YInt32>(std::max<YInt64>(0, bottom - top + 1));
  return Y_OK;
}

YResult YFExtractRecordToProcessing(HYFRecord hRecord, YInt32 P, YInt32 Q, YInt32 px, YInt32 py, YInt32 pw, YInt32 ph,
                                    YInt32 Pl, YInt32 Ql, YInt32 lx, YInt32 ly, YInt32 lw, YInt32 lh) noexcept {
  Y_CHECK_ARG_NULL(hRecord);
  return ForEachFeature(hRecord, [&](YUInt16& X, YUInt16& Y, YInt32 k) {
    bool light = IsLight(k);
    YInt64 rx = light ? Pl : P, ry = light ? Ql : Q;
    YInt64 ox = light ? lx : px, oy = light ? ly : py;
    X = Clamp16(NativeToPixels(X, rx) - ox, light ? lw : pw);
    Y = Clamp16(NativeToPixels(Y, ry) - oy, light ? lh : ph);
  });
}

YResult YFExtractRecordFromProcessing(HYFRecord hRecord, YInt32 px, YInt32 py, YInt32 P, YInt32 Q, YInt32 lx,
                                      YInt32 ly, YInt32 Pl, YInt32 Ql) noexcept {
  Y_CHECK_ARG_NULL(hRecord);
  return ForEachFeature(hRecord, [&](YUInt16& X, YUInt16& Y, YInt32 k) {
    bool light = IsLight(k);
    YInt64 rx = light ? Pl : P, ry = light ? Ql : Q;
    YInt64 ox = light ? lx : px, oy = light ? ly : py;
    if (rx > 0) X = static_cast<YUInt16>(std::min<YInt64>(((X + ox) * 1000 + rx) / (2 * rx), 65535));
    if (ry > 0) Y = static_cast<YUInt16>(std::min<YInt64>(((Y + oy) * 1000 + ry) / (2 * ry), 65535));
  });
}

YResult YFExtractWriteReturnedImage(YInt32 srcW, YInt32 srcH, YUInt8* const* srcRows, YInt32 x, YInt32 y, YInt32 w,
                                    YInt32 h, YInt32 W, YInt32 H, YInt32 stride, YUInt8* pixels, YUInt8 fill) noexcept {
  auto row = [&](YInt32 r) { return pixels + static_cast<YInt64>(r) * stride; };
  // Column k of the window is column k srcW / w of its source row: the
  // quotients once for every row.
  ycore::Block columnBlock, maskBlock;
  const YInt32* columns = nullptr;
  const PickKernels& picks = YFExtractChooseKernelForm(kPickRows);
  YInt32 steps = 0;
  if (srcW != w && w > 0 && h > 0) {
    Y_CHECK(YMemoryAllocateArray(sizeof(YInt32), w, columnBlock.out()));
    YInt32* table = columnBlock.as<YInt32>();
    for (YInt32 k = 0; k < w; k++) table[k] = static_cast<YInt32>(static_cast<YInt64>(k) * srcW / w);
    columns = table;
    if (picks.masks != nullptr && w >= 16) {
      Y_CHECK(YMemoryAllocateArray(32, w / 16, maskBlock.out()));
      steps = picks.masks(w, srcW, columns, maskBlock.as<YUInt8>());
    }
  }
  for (YInt32 r = 0; r < y; r++) Y_CHECK(YMemoryFillRowUInt8(row(r), fill, static_cast<YSizeType>(W)));
  // Row j of the window: fill, the copied pixels (window columns x ..
  // x + w - 1), fill.
  auto writeRow = [&](YInt32 j, auto copy) -> YResult {
    YUInt8* pRow = row(y + j);
    Y_CHECK(YMemoryFillRowUInt8(pRow, fill, static_cast<YSizeType>(x)));
    copy(pRow + x, srcRows[static_cast<YInt64>(j) * srcH / h]);
    return YMemoryFillRowUInt8(pRow + x + w, fill, static_cast<YSizeType>(W - x - w));
  };
  if (columns == nullptr) {
    // Column k is column k of the source.
    for (YInt32 j = 0; j < h; j++) {
      Y_CHECK(writeRow(j, [&](YUInt8* pOut, const YUInt8* pSrc) {
        if (w > 0) std::memcpy(pOut, pSrc, static_cast<size_t>(w));
      }));
    }
  } else {
    const YUInt8* pPreviousSrc = nullptr;
    for (YInt32 j = 0; j < h; j++) {
      Y_CHECK(writeRow(j, [&](YUInt8* pOut, const YUInt8* pSrc) {
        if (pSrc == pPreviousSrc) {
          // The same source row as the row above: its window pixels again.
          std::memcpy(pOut, pOut - stride, static_cast<size_t>(w));
        } else {
          YInt32 k = steps > 0 ? picks.row(steps, columns, maskBlock.as<YUInt8>(), pSrc, pOut) : 0;
          for (; k < w; k++) pOut[k] = pSrc[columns[k]];
        }
        pPreviousSrc = pSrc;
      }));
    }
  }
  for (YInt32 r = y + h; r < H; r++) Y_CHECK(YMemoryFillRowUInt8(row(r), fill, static_cast<YSizeType>(W)));
  return Y_OK;
}

YResult YFExtractPaintMask(YInt32 W, YInt32 H, YUInt8** image, YUInt8* const* orientation) noexcept {
  return YFExtractPaintMask(YFExtractPlane<YUInt8>{W, H, image}, YFExtractPlane<const YUInt8>{W, H, orientation});
}

YResult YFExtractPaintMask(const YFExtractPlane<YUInt8>& imagePlane,
                           const YFExtractPlane<const YUInt8>& orientationPlane) noexcept {
  const YInt32 W = imagePlane.w, H = imagePlane.h;
  YUInt8** const image = imagePlane.rows;
  YUInt8* const* const orientation = orientationPlane.rows;
  if (image == nullptr || orientation == nullptr) return Y_REPORT_CODE(Y_E_ARGUMENT_NULL);
  YInt32 (*const paintRow)(YInt32, YUInt8*, const YUInt8*) noexcept = YFExtractChooseKernelForm(kPaintMaskRows).row;
  for (YInt32 y = 0; y < H; y++) {
    YInt32 x = paintRow != nullptr ? paintRow(W, image[y], orientation[y]) : 0;
    for (; x < W; x++) {
      if ((orientation[y][x] & 0x80) != 0) image[y][x] = 255;
    }
  }
  return Y_OK;
}

void YFExtractScaleRowsNearest(YInt32 srcW, YInt32 srcH, YUInt8* const* src, YInt32 dstW, YInt32 dstH,
                               YUInt8** dst) noexcept {
  ScaleNearest(srcW, srcH, [&](YInt32 r) { return src[r]; }, dstW, dstH, [&](YInt32 r) { return dst[r]; });
}

void YFExtractScaleBufferNearest(YInt32 srcW, YInt32 srcH, const YUInt8* src, YInt32 dstW, YInt32 dstH,
                                 YUInt8* dst) noexcept {
  ScaleNearest(
      srcW, srcH, [&](YInt32 r) { return src + static_cast<YInt64>(r) * srcW; }, dstW, dstH,
      [&](YInt32 r) { return dst + static_cast<YInt64>(r) * dstW; });
}

void YFExtractScaleBufferToRowsNearest(YInt32 srcW, YInt32 srcH, const YUInt8* src, YInt32 dstW, YInt32 dstH,
                                       YUInt8** dst) noexcept {
  ScaleNearest(
      srcW, srcH, [&](YInt32 r) { return src + static_cast<YInt64>(r) * srcW; }, dstW, dstH,
      [&](YInt32 r) { return dst[r]; });
}
