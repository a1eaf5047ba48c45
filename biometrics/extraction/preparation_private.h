// The stages that prepare the extractor's window and hand its results back:
// the crop window and resampling, record coordinates and the returned
// image, the histogram classifier and the bright margins.  Private to the
// library.
#pragma once

#include "biometrics/extraction/extraction_private.h"

// ---- Crop window and resampling ------------------------------------------------------------

// A view of a part of an image, the source of a resampling or a window
// search: w x h pixels from (x, y) of an image whose rows lie stride bytes
// apart.
struct YFExtractSourceView {
  YInt32 x, y, w, h;
  YInt32 stride;
  const YUInt8* pixels;
};

// The stages over the source view: the content window inside it, its fit
// to the limits pFit->Width() x pFit->Height() (on return the fitted window,
// in image coordinates) and its resampling into the out image; the entry
// points below take the windows one by one.
void YFExtractFindCropWindow(const YFExtractSourceView& image, YUInt8 maxVariance, YFExtractBox* pWindow) noexcept;
YResult YFExtractFitCropWindow(const YFExtractSourceView& window, YFExtractBox* pFit) noexcept;
YResult YFExtractResample(const YFExtractSourceView& source, const YFExtractPlane<YUInt8>& out) noexcept;

// The content window of a W x H image: flat border rows and columns (variance
// at most maxVariance) trimmed in rounds until nothing changes.
void YFExtractFindCropWindow(YInt32 W, YInt32 H, YInt32 stride, const YUInt8* pixels, YUInt8 maxVariance, YInt32* pX,
                             YInt32* pY, YInt32* pW, YInt32* pH) noexcept;
// Fits a w x h window (origin at pixels) to the limits *pMaxW x *pMaxH, placed
// at the strongest ridge texture when it is much larger; the fitted offset
// and size come back in *pDx, *pDy, *pMaxW, *pMaxH.
YResult YFExtractFitCropWindow(YInt32 w, YInt32 h, YInt32 stride, const YUInt8* pixels, YInt32* pDx, YInt32* pDy,
                               YInt32* pMaxW, YInt32* pMaxH) noexcept;
// The v x u cell window of the o x m grid with the largest sum.
YResult YFExtractBestWindow(YInt32 o, YInt32 m, const YInt32* grid, YInt32 v, YInt32 u, YInt32* pX, YInt32* pY,
                            YInt32* pValue) noexcept;
// A window scaled from resolution (rx, ry) to (P, Q), rounded.
void YFExtractScaleRect(YInt32 x, YInt32 y, YInt32 w, YInt32 h, YInt32 rx, YInt32 ry, YInt32 P, YInt32 Q, YInt32* pX,
                        YInt32* pY, YInt32* pW, YInt32* pH) noexcept;
void YFExtractScaleRectCopy(YInt32 x, YInt32 y, YInt32 w, YInt32 h, YInt32 rx, YInt32 ry, YInt32 P, YInt32 Q,
                            YInt32* pX, YInt32* pY, YInt32* pW, YInt32* pH) noexcept;
// The window (x, y, w, h) of an 8-bit image resampled to outW x outH rows.
YResult YFExtractResample(YInt32 x, YInt32 y, YInt32 w, YInt32 h, YInt32 stride, const YUInt8* pixels, YInt32 outW,
                          YInt32 outH, YUInt8** rows) noexcept;

// ---- Record coordinates and the returned image -----------------------------------------------

// Widens a crop window to cover every feature of the record, then clips it
// to the imageWidth x imageHeight image.
YResult YFExtractCoverRecordFeatures(HYFRecord hRecord, YInt32 rx, YInt32 ry, YInt32 imageWidth, YInt32 imageHeight,
                                     YInt32* pX, YInt32* pY, YInt32* pW, YInt32* pH) noexcept;
// Record units to window pixels, each coordinate clamped into its window (pw
// x ph at the processing resolution, lw x lh for the two light sub-records).
YResult YFExtractRecordToProcessing(HYFRecord hRecord, YInt32 P, YInt32 Q, YInt32 px, YInt32 py, YInt32 pw, YInt32 ph,
                                    YInt32 Pl, YInt32 Ql, YInt32 lx, YInt32 ly, YInt32 lw, YInt32 lh) noexcept;
// Window pixels to record units.
YResult YFExtractRecordFromProcessing(HYFRecord hRecord, YInt32 px, YInt32 py, YInt32 P, YInt32 Q, YInt32 lx,
                                      YInt32 ly, YInt32 Pl, YInt32 Ql) noexcept;
YResult YFExtractWriteReturnedImage(YInt32 srcW, YInt32 srcH, YUInt8* const* srcRows, YInt32 x, YInt32 y, YInt32 w,
                                    YInt32 h, YInt32 W, YInt32 H, YInt32 stride, YUInt8* pixels, YUInt8 fill) noexcept;
YResult YFExtractPaintMask(YInt32 W, YInt32 H, YUInt8** image, YUInt8* const* orientation) noexcept;
// The same over a pass's image and orientation views.
YResult YFExtractPaintMask(const YFExtractPlane<YUInt8>& image,
                           const YFExtractPlane<const YUInt8>& orientation) noexcept;
// The SSE2 and AVX2 forms of its row (resample_sse2.cpp, resample_avx2.cpp):
// the pixels of a W-pixel row whose orientation is flagged (0x80) made
// white, sixteen or 32 a step; returns where the scalar loop goes on
// (defined where the instruction set is compiled in).
YInt32 YFExtractPaintMaskRowSse2(YInt32 W, YUInt8* row, const YUInt8* orientation) noexcept;
YInt32 YFExtractPaintMaskRowAvx2(YInt32 W, YUInt8* row, const YUInt8* orientation) noexcept;
// The inversion 255 - v of the n bytes of src into dst, which is src or
// apart from it, in SSE2 and AVX2 (resample_sse2.cpp, resample_avx2.cpp),
// sixteen or 32 a step, for YFExtractInvertRows; returns where the scalar
// loop goes on (0 for fewer bytes than a step, else n).
YInt64 YFExtractInvertBytesSse2(const YUInt8* src, YUInt8* dst, YInt64 n) noexcept;
YInt64 YFExtractInvertBytesAvx2(const YUInt8* src, YUInt8* dst, YInt64 n) noexcept;
void YFExtractScaleRowsNearest(YInt32 srcW, YInt32 srcH, YUInt8* const* src, YInt32 dstW, YInt32 dstH,
                               YUInt8** dst) noexcept;
void YFExtractScaleBufferNearest(YInt32 srcW, YInt32 srcH, const YUInt8* src, YInt32 dstW, YInt32 dstH,
                                 YUInt8* dst) noexcept;
void YFExtractScaleBufferToRowsNearest(YInt32 srcW, YInt32 srcH, const YUInt8* src, YInt32 dstW, YInt32 dstH,
                                       YUInt8** dst) noexcept;

// ---- Histogram classifier ----------------------------------------------------------------------

// The network's tables: M (256), b1 (20), W1 (256 x 20, input-major), b2 (9),
// W2 (20 x 9, hidden-major).
struct YFExtractClassifierWeights {
  const double* M;
  const double* b1;
  const double* W1;
  const double* b2;
  const double* W2;
};
inline constexpr YInt32 kYFExtractHiddenCount = 20;
inline constexpr YInt32 kYFExtractClassCount = 9;
// The built-in tables (classifier_weights.inc).
const YFExtractClassifierWeights& YFExtractBuiltInClassifierWeights() noexcept;

void YFExtractNormalizedHistogram(YInt32 width, YInt32 height, YUInt8* const* image, double* histogram) noexcept;
// The class 0..8 of an image under the given tables.
YInt32 YFExtractHistogramClass(YInt32 width, YInt32 height, YUInt8* const* image,
                               const YFExtractClassifierWeights& weights) noexcept;
void YFExtractAdjustParamsByHistogram(YInt32 width, YInt32 height, YUInt8* const* image,
                                      YFExtractParams* pParams) noexcept;
// The parameters a class sets.
void YFExtractApplyHistogramClass(YInt32 classIndex, YFExtractParams* pParams) noexcept;

// ---- Bright margins --------------------------------------------------------------------------------

// Flattens the nearly white bands at the left and right sides of the width x
// height image in place.  A band is the run of pixels of at least minWhite
// from the side inwards, ending at the row's steepest step out of it; the
// bands are followed down from the first row while every row has one.  The
// border pixel of a band takes the percent-th percentile (0: the brightest,
// 100: the darkest) of the pixels just inside it over the band rows within
// window rows of it; then each band pixel outward from the border takes the
// mean of the pixels one column further in over the band rows within
// smoothWindow rows that reach that column.  Windows are clamped to
// 0..height and percent to 0..100.  The stage reads the block's
// UareU4KEdgesMinWhite, UareU4KEdgesWindow, UareU4KEdgesPercent and
// UareU4KEdgesSmoothWindow; the entry points take them one by one.
template <typename Params>
YResult YFExtractFlattenBrightMargins(const YFExtractPlane<YUInt8>& image, const Params& p) noexcept;
YResult YFExtractFlattenBrightMargins(YInt32 width, YInt32 height, YUInt8** image, YUInt8 minWhite, YInt32 window,
                                      YInt32 percent, YInt32 smoothWindow) noexcept;
// The edge tweak step under its own name, with the flattening's list: the
// flattening above (the pipelines call the flattening's stage).
YResult YFExtractMarginTweaks(YInt32 width, YInt32 height, YUInt8** image, YUInt8 minWhite, YInt32 window,
                              YInt32 percent, YInt32 smoothWindow) noexcept;

// The bilinear branch of YFExtractResample runs over windows and outputs of
// at most kYFExtractResampleVectorWidth pixels in two passes (its column
// tables and rows on the stack), through the row kernels below; wider ones
// take the four products at once.
inline constexpr YInt32 kYFExtractResampleVectorWidth = 2048;
using YFExtractResampleColumnsRow = YInt32 (*)(YInt32 outW, const YUInt16* V, const YInt32* p0, const YInt32* p1,
                                               const YInt32* dh, YUInt8* out) noexcept;
using YFExtractResampleBlendRow = YInt32 (*)(YInt32 outW, const YUInt16* top, const YUInt16* bottom, YInt32 dv,
                                             YUInt8* out) noexcept;
// The bilinear rows in SSE2 (resample_sse2.cpp), eight columns a step while
// a whole step fits, each returning where the scalar loop goes on: two
// source rows blended, V[k] = (256 - dv) top[k] + dv bottom[k]; and two rows
// of column sums blended from j on, out[j] = ((256 - dv) top[j] + dv
// bottom[j] + 32768) >> 16, dv in 0..256.
YInt32 YFExtractResampleBlendSourceRowsSse2(YInt32 w, const YUInt8* top, const YUInt8* bottom, YInt32 dv,
                                            YUInt16* V) noexcept;
YInt32 YFExtractResampleBlendRowSse2(YInt32 outW, const YUInt16* top, const YUInt16* bottom, YInt32 dv, YInt32 j,
                                     YUInt8* out) noexcept;
// The halving's row: out[j] = (top[2j] + top[2j + 1] + bottom[2j] +
// bottom[2j + 1] + 2) >> 2, reading the 2 outW pixels of each row.  In SSE2
// (resample_sse2.cpp), sixteen outputs a step from j while a whole step
// fits in outW; in AVX2 (resample_avx2.cpp), 32 a step over the whole row
// where it holds a step, else none.  Each returns where the scalar loop
// goes on; each is defined where its instruction set is compiled in.
YInt32 YFExtractHalveRowSse2(YInt32 outW, const YUInt8* top, const YUInt8* bottom, YInt32 j, YUInt8* out) noexcept;
YInt32 YFExtractHalveRowAvx2(YInt32 outW, const YUInt8* top, const YUInt8* bottom, YUInt8* out) noexcept;
// The bilinear resampling's row kernels in AVX2 (resample_avx2.cpp), each
// returning the count of pixels done (0 for a row too short for a step;
// defined where AVX2 is compiled in).  The column pass: out[j] = (dh[j]
// V[p1[j]] + (256 - dh[j]) V[p0[j]] + 32768) >> 16 for j < outW; p0 and p1
// rise with j, and V can be read for 16 entries from each p0[j] (the
// entries past the row are read and discarded).  The blend: out[j] = ((256
// - dv) top[j] + dv bottom[j] + 32768) >> 16, dv in 0..256.
YInt32 YFExtractResampleColumnsAvx2(YInt32 outW, const YUInt16* V, const YInt32* p0, const YInt32* p1,
                                    const YInt32* dh, YUInt8* out) noexcept;
YInt32 YFExtractResampleBlendAvx2(YInt32 outW, const YUInt16* top, const YUInt16* bottom, YInt32 dv,
                                  YUInt8* out) noexcept;
// The column sums of a source row of bytes in AVX2 (resample_avx2.cpp),
// sixteen a step: sums[j] = dh[j] row[p1[j]] + (256 - dh[j]) row[p0[j]].
// The steps, made once a call into steps (room for outW / 16 + 1) and their
// count into *pCount: from j = 0 sixteen outputs apart, the last ending at
// outW, while the eight outputs of each half of a step lie within 16 bytes
// from the first's p0; returns the outputs they cover from 0 (0 where outW
// < 16).  The row's sums over the steps read 16 bytes from each half's
// first p0, so the row has 16 readable bytes past its last pixel.
struct YFExtractResampleByteStep {
  YInt32 j, base0, base1;
  YUInt8 pick0[32];
  YUInt8 pick1[32];
  YUInt16 weight0[16], weight1[16];
};
YInt32 YFExtractResampleByteStepsAvx2(YInt32 outW, const YInt32* p0, const YInt32* p1, const YInt32* dh,
                                      YFExtractResampleByteStep* steps, YInt32* pCount) noexcept;
void YFExtractResampleByteColumnSumsAvx2(YInt32 count, const YFExtractResampleByteStep* steps, const YUInt8* row,
                                         YUInt16* sums) noexcept;
// The returned image's nearest-neighbour picks in AVX2 (resample_avx2.cpp),
// out[k] = src[columns[k]] sixteen a step, columns rising with k: the
// masks of the leading steps of a row of w picks from source rows of srcW
// bytes, 32 bytes a step into masks (room for w / 16 steps), made once; it
// returns the count of steps, each reading 32 bytes from its first column
// within the source row.  The row's picks of those steps, returning where
// the scalar loop goes on.
YInt32 YFExtractPickMasksAvx2(YInt32 w, YInt32 srcW, const YInt32* columns, YUInt8* masks) noexcept;
YInt32 YFExtractPickColumnsAvx2(YInt32 steps, const YInt32* columns, const YUInt8* masks, const YUInt8* src,
                                YUInt8* out) noexcept;
