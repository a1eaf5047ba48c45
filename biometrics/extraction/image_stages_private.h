// The extractor's image stages: the crop window and resampling, record
// coordinates and the returned image, the histogram classifier, margins,
// smoothing and normalisation, orientation and coherence, singular points,
// and the window kernels, binarization, filters and clean-up.  Private to
// the library.
#pragma once

#include "biometrics/extraction/extraction_private.h"

// ---- Crop window and resampling ------------------------------------------------------------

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
// 0..height and percent to 0..100.
YResult YFExtractFlattenBrightMargins(YInt32 width, YInt32 height, YUInt8** image, YUInt8 minWhite, YInt32 window,
                                      YInt32 percent, YInt32 smoothWindow) noexcept;
// The edge tweak the pipeline runs when the scanner's tweaks are on: the flattening above.
YResult YFExtractMarginTweaks(YInt32 width, YInt32 height, YUInt8** image, YUInt8 minWhite, YInt32 window,
                              YInt32 percent, YInt32 smoothWindow) noexcept;

// ---- Smoothing and normalisation -------------------------------------------------------------------

YResult YFExtractMean3x3(YInt32 w, YInt32 h, YUInt8* const* src, YUInt8** dst) noexcept;
YResult YFExtractMean3x3InPlace(YInt32 w, YInt32 h, YUInt8** image) noexcept;
YResult YFExtractBoxMean(YInt32 w, YInt32 h, YUInt8** image, YInt32 r) noexcept;
YResult YFExtractSmoothLight(YInt32 w, YInt32 h, YUInt8* const* src, YUInt8** dst) noexcept;
YResult YFExtractLocalDeviation(YInt32 w, YInt32 h, YUInt8* const* image, YUInt8* const* mean, YUInt8** dst) noexcept;
YResult YFExtractWienerFilter(YInt32 w, YInt32 h, YUInt8** image, YUInt8** mean, YUInt8** deviation,
                              YUInt8** dst) noexcept;
YResult YFExtractNormalizeLocalContrast(YInt32 w, YInt32 h, YUInt8* const* image, YUInt8** centre, YInt32 r) noexcept;

// The exact integer square root floor(sqrt(v)).
YUInt32 YFExtractIntSqrt(YUInt64 v) noexcept;

// floor(sqrt(v)) for v below 2^16 (the coherence's range), inline: v and
// its root are exact in a double, the correctly rounded root is never
// rounded up to the next integer there, and the two steps after it make the
// floor certain.
inline YUInt32 YFExtractIntSqrt16(YUInt32 v) noexcept {
  YUInt32 g = static_cast<YUInt32>(std::sqrt(static_cast<double>(v)));
  if (g * g > v) g--;
  if ((g + 1) * (g + 1) <= v) g++;
  return g;
}

// ---- Orientation and coherence ----------------------------------------------------------------------

// The 64 x 64 arctangent table T[b][a] = floor(atan2(b, a) * 64 / pi + 0.5),
// T[0][0] = 32 (orientation_tables.inc).
extern const YUInt8 kYFExtractAtanTable[64][64];

void YFExtractBlockGrid16(YInt32 w, YInt32 h, YInt32* pBw, YInt32* pBh) noexcept;
void YFExtractBlockGrid8(YInt32 w, YInt32 h, YInt32* pBw, YInt32* pBh) noexcept;

// num / den truncated toward zero (den > 0), in 32 bits where both fit: the
// same quotient, and several times cheaper than a 64-bit division on the
// field's every pixel.
inline YInt64 YFExtractQuotient(YInt64 num, YInt64 den) noexcept {
  if (den <= 0xFFFFFFFFLL) {
    if (num >= 0 && num <= 0xFFFFFFFFLL) return static_cast<YUInt32>(num) / static_cast<YUInt32>(den);
    if (num < 0 && num >= -0xFFFFFFFFLL) return -static_cast<YInt64>(static_cast<YUInt32>(-num) / static_cast<YUInt32>(den));
  }
  return num / den;
}

// The ridge orientation 0..127 and the coherence 0..255 of normalised
// gradient sums; inline, since the pixel fields call them once per pixel.
inline YInt32 YFExtractOrientationOf(YInt64 Nxx, YInt64 Nyy, YInt64 Nxy, YBoolean useOldOrients) noexcept {
  YInt64 A = Nxx - Nyy, B = 2 * Nxy;
  YInt64 a = A < 0 ? -A : A, b = B < 0 ? -B : B, m = std::max(a, b);
  // The larger of a and b is m, and its scaled value is a constant: 49 from
  // (m / 2 + 49 m) / m, 63 from (m + 126 m) / (2 m); only the other one
  // needs a division.
  if (useOldOrients) {
    if (m >= 50) {
      if (a == m) {
        a = 49;
        b = YFExtractQuotient(m / 2 + b * 49, m);
      } else {
        b = 49;
        a = YFExtractQuotient(m / 2 + a * 49, m);
      }
    }
  } else if (m >= 64) {
    if (a == m) {
      a = 63;
      b = YFExtractQuotient(m + b * 126, 2 * m);
    } else {
      b = 63;
      a = YFExtractQuotient(m + a * 126, 2 * m);
    }
  }
  YInt32 t = kYFExtractAtanTable[b][a];
  YInt32 theta;
  if (A > 0) {
    theta = B >= 0 ? t : 128 - t;
  } else {
    theta = B > 0 ? 64 - t : 64 + t;
  }
  if (theta == 128) theta = 0;
  return theta < 64 ? theta + 64 : theta - 64;
}

inline YInt32 YFExtractCoherenceOf(YInt64 Nxx, YInt64 Nyy, YInt64 Nxy, YUInt8 minModule) noexcept {
  YInt64 a = Nxx / 36, b = Nyy / 36, c = Nxy / 36;
  if (a + b < static_cast<YInt64>(minModule) * minModule) return 0;
  YInt64 e = (a >> 2) + (b >> 2);
  YInt64 q = e * e / 65025;
  if (q == 0) return 0;
  YInt64 c2 = 2 * (c >> 2), d = (a >> 2) - (b >> 2);
  YInt64 v = YFExtractQuotient(c2 * c2 + d * d, q);
  // Rounded to the nearer integer root, limited to 255.
  if (v > 65535) return 255;
  YInt64 g = YFExtractIntSqrt16(static_cast<YUInt32>(v));
  if ((g + 1) * (g + 1) - v < v - g * g) g++;
  return static_cast<YInt32>(std::min<YInt64>(g, 255));
}
YResult YFExtractBlockOrientations(YInt32 w, YInt32 h, YUInt8* const* image, YInt32 bw, YInt32 bh, YUInt8* orientations,
                                   YUInt8* coherences, YUInt8 minModule, YBoolean useOldOrients) noexcept;
YResult YFExtractBlockOrientationsLight(YInt32 w, YInt32 h, YUInt8* const* image, YInt32 bw, YInt32 bh,
                                        YUInt8* orientations, YUInt8* coherences, YUInt8 minModule,
                                        YBoolean useOldOrients) noexcept;
void YFExtractMarkIncoherentBlocks(YInt32 bw, YInt32 bh, YUInt8* orientations, const YUInt8* coherences,
                                   YUInt8 threshold) noexcept;
YResult YFExtractComputeOrientations(YInt32 w, YInt32 h, YUInt8** image, YUInt8** orientation, YInt32 radius,
                                     YUInt8 minModule, YBoolean useOldOrients) noexcept;

// ---- Singular points ------------------------------------------------------------------------------

// A candidate block: column, row and kind (1 core, 2 double core, 3 delta, 0 other).
struct YFExtractPoint {
  YUInt16 x;
  YUInt16 y;
  YInt32 kind;
};
static_assert(sizeof(YFExtractPoint) == 8, "a candidate is 8 bytes");
inline constexpr YInt32 kYFExtractKindCore = 1;
inline constexpr YInt32 kYFExtractKindDoubleCore = 2;
inline constexpr YInt32 kYFExtractKindDelta = 3;

YResult YFExtractCreatePointList(YList** ppList) noexcept;
void YFExtractFreePointList(YList* pList) noexcept;
// A list of elementSize-byte elements, on the heap like a point list, and
// its release (which takes NULL).
YResult YFExtractCreateList(YSizeType elementSize, YList** ppList) noexcept;
void YFExtractFreeList(YList* pList) noexcept;
// A list disposed and freed when the holder goes: created into out().
using YFExtractOwnedList = ycore::Holder<YList*, YFExtractFreeList>;
YInt32 YFExtractPoincareIndex(YInt32 n, const YUInt8* values) noexcept;
YResult YFExtractDetectSingularPoints(YInt32 bw, YInt32 bh, const YUInt8* orientations, YList* pList) noexcept;
YResult YFExtractIsNearPoint(const YList* pList, YInt32 x, YInt32 y, YInt32 radius, YBoolean* pResult) noexcept;
YResult YFExtractIsNearSingularPoint(HYFRecord hRecord, YInt32 x, YInt32 y, YInt32 radius, YBoolean* pResult) noexcept;
// YFExtractIsNearSingularPoint for the pixels 0 .. w-1 of row y at once:
// near[x] = 1 where it finds a point, else 0 (hRecord not NULL).
void YFExtractNearSingularPointRow(HYFRecord hRecord, YInt32 y, YInt32 w, YInt32 radius, YUInt8* near) noexcept;
// The bending of the orientation field at (x, y) over a (2r + 1)² window,
// clipped to the w x h image.
YInt32 YFExtractOrientationCurvature(YInt32 w, YInt32 h, YUInt8* const* orientation, YInt32 x, YInt32 y,
                                     YInt32 r) noexcept;
YInt32 YFExtractCoreDirection(YInt32 w, YInt32 h, YUInt8* const* orientation, YInt32 x, YInt32 y, YInt32 R) noexcept;
YResult YFExtractGroupSingularPoints(YInt32 w, YInt32 h, YUInt8* const* orientation, const YList* pCandidates,
                                     HYFRecord hRecord, YInt32 curvatureWindow, YInt32 directionRadius, YInt32 maxX,
                                     YInt32 maxY) noexcept;
YResult YFExtractGroupSingularPointsLight(YInt32 w, YInt32 h, YUInt8* const* orientation, const YList* pCandidates,
                                          HYFRecord hRecord, YInt32 curvatureWindow, YInt32 directionRadius,
                                          YInt32 maxX, YInt32 maxY) noexcept;

// ---- Image stages ------------------------------------------------------------------------------
//
// From the bad-area mask to the skeleton: the mask, the pore filter with its
// guided smoothing, the ridge-oriented smoothing with its line kernels, the
// G image and binarization, the majority filters and the G value, and the
// thinning.

// A block of n elements of T from the memory services, freed at scope end.
template <typename T>
class YFExtractBlock {
 public:
  YResult Allocate(YInt64 n) noexcept { return Allocate(n, true); }
  // A block whose user clears or writes every element before reading it.
  YResult AllocateUncleared(YInt64 n) noexcept { return Allocate(n, false); }
  T* get() const noexcept { return block_.as<T>(); }
  T& operator[](YInt64 i) const noexcept { return block_.as<T>()[i]; }

 private:
  YResult Allocate(YInt64 n, bool zeroed) noexcept {
    if (n > 0x7fffffff) return Y_REPORT_CODE(Y_E_OUT_OF_MEMORY);
    void* p = nullptr;
    const YInt32 length = static_cast<YInt32>(n < 1 ? 1 : n);
    Y_CHECK(zeroed ? YMemoryAllocateZeroedArray(sizeof(T), length, &p) : YMemoryAllocateArray(sizeof(T), length, &p));
    block_.p = p;
    return Y_OK;
  }
  ycore::MemoryBlock block_;
};

// A ring of count rows of width elements: row q lives in slot q mod count.
template <typename T>
class YFExtractRing {
 public:
  YResult Allocate(YInt32 width, YInt64 count) noexcept {
    width_ = width;
    count_ = count < 1 ? 1 : count;
    return block_.Allocate(static_cast<YInt64>(width) * count_);
  }
  T* Row(YInt64 q) const noexcept { return block_.get() + (q % count_) * width_; }
  YInt64 count() const noexcept { return count_; }

 private:
  YFExtractBlock<T> block_;
  YInt32 width_ = 0;
  YInt64 count_ = 1;
};

// The rows of an image that a stage replaces row by row while still reading
// the rows as they were: Keep(y) copies row y into a ring of count rows just
// before it is replaced; Row(q) gives row q as it was.
class YFExtractReplacedRows {
 public:
  YResult Allocate(YUInt8* const* image, YInt32 width, YInt64 count) noexcept {
    image_ = image;
    width_ = width;
    return ring_.Allocate(width, count);
  }
  const YUInt8* Row(YInt64 q) const noexcept { return q <= replaced_ ? ring_.Row(q) : image_[q]; }
  const YUInt8* Keep(YInt64 y) noexcept {
    YUInt8* copy = ring_.Row(y);
    if (width_ > 0) std::memcpy(copy, image_[y], static_cast<size_t>(width_));
    replaced_ = y;
    return copy;
  }

 private:
  YFExtractRing<YUInt8> ring_;
  YUInt8* const* image_ = nullptr;
  YInt32 width_ = 0;
  YInt64 replaced_ = -1;
};

// The running sums of a (2r + 1) x (2r + 1) window clipped to a w x h grid,
// one row at a time: Begin adds the rows of row 0's window, Compute gives
// row y's window sums (Sum(x), Count(x)), Advance moves the window from row
// y to y + 1, row y - r leaving before row y + r + 1 enters.  rowOf(q) gives
// row q's w values; a row must read the same when it leaves as when it
// entered.
class YFExtractWindowRows {
 public:
  YResult Allocate(YInt32 w, YInt32 h, YInt32 r) noexcept {
    w_ = w;
    h_ = h;
    r_ = r < 0 ? 0 : r;
    reach_ = r_ < (w > h ? w : h) ? r_ : (w > h ? w : h);
    Y_CHECK(columns_.Allocate(w));
    return sums_.Allocate(w);
  }
  template <typename RowOf>
  void Begin(RowOf rowOf) noexcept {
    for (YInt64 q = 0; q <= reach_ && q < h_; q++) Add(rowOf(static_cast<YInt32>(q)), 1);
  }
  void Compute(YInt32 y) noexcept {
    YInt64 sum = 0;
    for (YInt64 x = 0; x <= reach_ && x < w_; x++) sum += columns_[x];
    for (YInt32 x = 0; x < w_; x++) {
      sums_[x] = sum;
      YInt64 enter = x + reach_ + 1, leave = x - reach_;
      if (enter < w_) sum += columns_[enter];
      if (leave >= 0) sum -= columns_[leave];
    }
    rows_ = (y + reach_ < h_ - 1 ? y + reach_ : h_ - 1) - (y - reach_ > 0 ? y - reach_ : 0) + 1;
  }
  template <typename RowOf>
  void Advance(YInt32 y, RowOf rowOf) noexcept {
    YInt64 leave = y - reach_, enter = y + reach_ + 1;
    if (leave >= 0) Add(rowOf(static_cast<YInt32>(leave)), -1);
    if (enter < h_) Add(rowOf(static_cast<YInt32>(enter)), 1);
  }
  YInt64 Sum(YInt32 x) const noexcept { return sums_[x]; }
  YInt64 Count(YInt32 x) const noexcept {
    YInt64 x1 = x + reach_ < w_ - 1 ? x + reach_ : w_ - 1, x0 = x - reach_ > 0 ? x - reach_ : 0;
    return (x1 - x0 + 1) * rows_;
  }
  // The integer mean of row y's window at x (after Compute); in 32 bits
  // where the sum and the count fit, the same quotient at a fraction of a
  // 64-bit division's cost.
  YInt32 Mean(YInt32 x) const noexcept {
    const YInt64 sum = Sum(x), count = Count(x);
    if (sum >= 0 && sum <= 0xFFFFFFFFLL && count <= 0xFFFFFFFFLL) {
      return static_cast<YInt32>(static_cast<YUInt32>(sum) / static_cast<YUInt32>(count));
    }
    return static_cast<YInt32>(sum / count);
  }
  // Whether v (>= 0) reaches Mean(x) for a window of values >= 0: the mean
  // floor(sum / count) is at most v exactly when sum < (v + 1) count, a
  // multiplication instead of the division.
  bool Reaches(YInt32 x, YInt32 v) const noexcept { return Sum(x) < (static_cast<YInt64>(v) + 1) * Count(x); }

 private:
  template <typename T>
  void Add(const T* values, YInt64 sign) noexcept {
    for (YInt32 x = 0; x < w_; x++) columns_[x] += sign * static_cast<YInt64>(values[x]);
  }
  YFExtractBlock<YInt64> columns_, sums_;
  YInt32 w_ = 0, h_ = 0;
  YInt64 r_ = 0, reach_ = 0, rows_ = 0;
};

// The orientations and the coherences of a row of normalised moments (each
// |value| <= 1530^2, so 32 bits hold them): YFExtractOrientationOf and
// YFExtractCoherenceOf pixel by pixel, eight pixels at a time where AVX2
// runs.
void YFExtractOrientationRow(YInt32 w, const YInt32* nxx, const YInt32* nyy, const YInt32* nxy,
                             YBoolean useOldOrients, YUInt8* out) noexcept;
void YFExtractCoherenceRow(YInt32 w, const YInt32* nxx, const YInt32* nyy, const YInt32* nxy, YUInt8 minModule,
                           YUInt8* out) noexcept;
// The AVX2 forms (orientation_avx2.cpp): the pixels 0 .. n-1, returning n:
// the whole row when it holds 8 pixels or more, else 0 (always 0 where AVX2
// is not compiled in).
YInt32 YFExtractOrientationRowAvx2(YInt32 w, const YInt32* nxx, const YInt32* nyy, const YInt32* nxy,
                                   YBoolean useOldOrients, YUInt8* out) noexcept;
YInt32 YFExtractCoherenceRowAvx2(YInt32 w, const YInt32* nxx, const YInt32* nyy, const YInt32* nxy, YUInt8 minModule,
                                 YUInt8* out) noexcept;

// What a receiver of moment rows reads of each row: the orientations (by
// the old rule or the new), the coherences (with a minimum module), the
// moments themselves.  Where it reads no moments, the rows it names may be
// made in the moments' own pass (AVX2), the moments never stored.
struct YFExtractMomentNeeds {
  bool orientations = false;
  YBoolean useOldOrients = Y_FALSE;
  bool coherences = false;
  YUInt8 minModule = 0;
  bool moments = true;
};

// One row of the normalised gradient moments Nxx, Nyy, Nxy, and the row's
// orientations and coherences made from them on request (into work rows of
// the moments' own), or already made with the moments (made: the needs they
// were made by; the moments are then not given).
class YFExtractMomentRow {
 public:
  YInt32 width = 0;
  const YInt32* nxx = nullptr;
  const YInt32* nyy = nullptr;
  const YInt32* nxy = nullptr;
  YUInt8* orientations = nullptr;
  YUInt8* coherences = nullptr;
  bool fused = false;
  YFExtractMomentNeeds made;
  const YUInt8* Orientations(YBoolean useOldOrients) noexcept {
    if (!fused || !made.orientations || made.useOldOrients != useOldOrients) {
      YFExtractOrientationRow(width, nxx, nyy, nxy, useOldOrients, orientations);
    }
    return orientations;
  }
  const YUInt8* Coherences(YUInt8 minModule) noexcept {
    if (!fused || !made.coherences || made.minModule != minModule) {
      YFExtractCoherenceRow(width, nxx, nyy, nxy, minModule, coherences);
    }
    return coherences;
  }
};

// The same window sums in vector lanes of 32 bits (YFExtractWindowSums32),
// for inputs whose every window sum provably stays below 2^31 (Fits), or
// of 16 bits (YFExtractWindowSums16) for bytes over windows of at most 255
// positions (sums and (v + 1) counts below 2^16): the column sums change a
// vector at a time as rows enter and leave, and row y's window sums are
// differences of the prefix sums of its columns, padded at both ends so that
// every window, clipped or not, is one subtraction: Sum(x) = Ends()[x] -
// Starts()[x] (unsigned: the prefix sums may wrap, their differences do
// not).  Where every clipped window holds at most 65,535 positions, Counts()
// gives row y's counts as 16-bit values.  Advance reads the leaving and the
// entering row in one pass, so a ring whose rows are made as they enter
// needs one row more than the window.  The vector forms run with
// ycore::UseSse2() (AVX2 with ycore::UseAvx2()); YFExtractWindowRows is
// their definition.
template <typename Lane>
class YFExtractWindowSums {
 public:
  // The most positions a clipped window of radius r holds in a w x h grid.
  static YInt64 MaxCount(YInt32 w, YInt32 h, YInt32 r) noexcept;
  // Whether every window sum of values of at most maxValue stays below 2^31.
  static bool Fits(YInt32 w, YInt32 h, YInt32 r, YInt64 maxValue) noexcept {
    return MaxCount(w, h, r) * maxValue < (YInt64{1} << 31);
  }
  YResult Allocate(YInt32 w, YInt32 h, YInt32 r) noexcept;
  // Row q enters (sign 1) or leaves (-1); values are bytes or 32-bit words.
  void Update(const YUInt8* enter, const YUInt8* leave) noexcept;
  void Update(const YUInt32* enter, const YUInt32* leave) noexcept;
  template <typename RowOf>
  void Begin(RowOf rowOf) noexcept {
    for (YInt64 q = 0; q <= reach_ && q < h_; q++) Update(rowOf(static_cast<YInt32>(q)), nullptr);
  }
  // Moves the window to row y + 1; with prefix, row y + 1's prefix sums are
  // made in the same pass where a fused form exists (bytes with AVX2).
  template <typename RowOf>
  void Advance(YInt32 y, RowOf rowOf, bool prefix = true) noexcept {
    const YInt64 leave = y - reach_, enter = y + reach_ + 1;
    if (leave >= 0 && enter < h_) {
      Step(rowOf(static_cast<YInt32>(enter)), rowOf(static_cast<YInt32>(leave)), prefix);
    } else if (leave >= 0) {
      Step(decltype(rowOf(0)){nullptr}, rowOf(static_cast<YInt32>(leave)), prefix);
    } else if (enter < h_) {
      Step(rowOf(static_cast<YInt32>(enter)), decltype(rowOf(0)){nullptr}, prefix);
    }
  }
  void Compute(YInt32 y) noexcept;
  const Lane* Ends() const noexcept { return prefix_ + 2 * reach_ + 1; }
  const Lane* Starts() const noexcept { return prefix_; }
  Lane Sum(YInt32 x) const noexcept { return static_cast<Lane>(Ends()[x] - Starts()[x]); }
  YUInt32 Count(YInt32 x) const noexcept { return static_cast<YUInt32>(columnsIn_[x]) * rows_; }
  bool HasCounts() const noexcept { return counts16_; }
  // The columns inside each clipped window and the rows inside row y's.
  const YUInt32* ColumnsIn() const noexcept { return columnsIn_; }
  YUInt32 RowsIn() const noexcept { return rows_; }
  const YUInt16* Counts() const noexcept { return counts_; }

 private:
  YFExtractBlock<Lane> block_;
  YFExtractBlock<YUInt32> counting_;
  Lane* columns_ = nullptr;
  Lane* prefix_ = nullptr;
  YUInt32* columnsIn_ = nullptr;
  YUInt16* counts_ = nullptr;
  YUInt16* columnsIn16_ = nullptr;
  YInt32 w_ = 0, h_ = 0, reach_ = 0;
  YUInt32 rows_ = 0, countsRows_ = 0;
  bool counts16_ = false, avx2_ = false;
  bool fresh_ = false;  // the prefix sums are those of the columns

  void Step(const YUInt8* enter, const YUInt8* leave, bool prefix) noexcept;
  void Step(const YUInt32* enter, const YUInt32* leave, bool) noexcept { Update(enter, leave); }
};
extern template class YFExtractWindowSums<YUInt32>;
extern template class YFExtractWindowSums<YUInt16>;
using YFExtractWindowSums32 = YFExtractWindowSums<YUInt32>;
using YFExtractWindowSums16 = YFExtractWindowSums<YUInt16>;

// The 16-bit sums a[x] + b[x] + c[x] of three byte rows, for the 3x3 sums
// of the vector forms (SSE2 with ycore::UseSse2(), AVX2 with
// ycore::UseAvx2()); rows up to kYFExtractColumnSumsWidth pixels wide take
// them from a buffer on the stack.
inline constexpr YInt32 kYFExtractColumnSumsWidth = 4096;
void YFExtractColumnSums3(YInt32 w, const YUInt8* a, const YUInt8* b, const YUInt8* c, YUInt16* sums) noexcept;

// The bilinear resampling's column pass in AVX2 (resample_avx2.cpp): out[j]
// = (dh[j] V[p1[j]] + (256 - dh[j]) V[p0[j]] + 32768) >> 16 for j < outW,
// returning outW (0 for fewer than 8 pixels or where AVX2 is not compiled
// in); V holds one entry past its largest index.
YInt32 YFExtractResampleColumnsAvx2(YInt32 outW, const YUInt16* V, const YInt32* p0, const YInt32* p1,
                                    const YInt32* dh, YUInt8* out) noexcept;

// The AVX2 forms (window_sums_avx2.cpp), for ycore::UseAvx2(): each does
// the leading part of a row and returns where the other forms go on (0
// where AVX2 is not compiled in).  Column updates by the bytes entering
// minus those leaving (NULL: none), bytes or 32-bit words; the 3x3 column
// sums of YFExtractColumnSums3; prefix sums into P[1..]; the
// binarization of a row against n (1 or 3) windows' sums and 16-bit counts,
// the G row choosing among three as the scalar rule does; integer window
// means from 16-bit counts.
YInt32 YFExtractWindowUpdateBytesAvx2(YUInt32* columns, YInt32 w, const YUInt8* enter, const YUInt8* leave) noexcept;
YInt32 YFExtractWindowUpdateWordsAvx2(YUInt32* columns, YInt32 w, const YUInt32* enter, const YUInt32* leave) noexcept;
YInt32 YFExtractColumnSums3Avx2(YInt32 w, const YUInt8* a, const YUInt8* b, const YUInt8* c, YUInt16* sums) noexcept;
YInt32 YFExtractWindowUpdatePrefixBytesAvx2(YUInt32* columns, YInt32 w, const YUInt8* enter, const YUInt8* leave,
                                            YUInt32* P) noexcept;
YInt32 YFExtractWindowPrefixAvx2(const YUInt32* columns, YInt32 w, YUInt32* P) noexcept;
YInt32 YFExtractWindowUpdateBytesAvx2(YUInt16* columns, YInt32 w, const YUInt8* enter, const YUInt8* leave) noexcept;
YInt32 YFExtractWindowUpdatePrefixBytesAvx2(YUInt16* columns, YInt32 w, const YUInt8* enter, const YUInt8* leave,
                                            YUInt16* P) noexcept;
YInt32 YFExtractWindowPrefixAvx2(const YUInt16* columns, YInt32 w, YUInt16* P) noexcept;
YInt32 YFExtractBinarizeRow16Avx2(YInt32 w, YInt32 n, const YUInt16* const* ends, const YUInt16* const* starts,
                                  const YUInt16* const* counts, const YUInt8* row, const YUInt8* gRow, YInt32 t1,
                                  YInt32 t2, YUInt8* out) noexcept;
YInt32 YFExtractBinarizeRowAvx2(YInt32 w, YInt32 n, const YUInt32* const* ends, const YUInt32* const* starts,
                                const YUInt16* const* counts, const YUInt8* row, const YUInt8* gRow, YInt32 t1,
                                YInt32 t2, YUInt8* out) noexcept;
YInt32 YFExtractWindowMeansRowAvx2(YInt32 w, const YUInt32* ends, const YUInt32* starts, const YUInt16* counts,
                                   YUInt8* out) noexcept;
// The same where the counts pass 16 bits: each the columns in the window
// times rowsIn, in double precision (sums and counts below 2^31).
YInt32 YFExtractWindowMeansWideRowAvx2(YInt32 w, const YUInt32* ends, const YUInt32* starts, const YUInt32* columnsIn,
                                       YUInt32 rowsIn, YUInt8* out) noexcept;
// The contrast normalisation of a row from its window means D, centre
// values c and pixels p, sixteen pixels a step.  The G values of a row from
// packed window counts at grid positions scale x (scale 1 or 2).
YInt32 YFExtractGRowAvx2(YInt32 w, YInt32 scale, const YUInt32* ends, const YUInt32* starts, const YUInt8* o,
                         YUInt8* out) noexcept;
YInt32 YFExtractNormalizeRowAvx2(YInt32 w, const YUInt8* D, const YUInt8* c, const YUInt8* p, YUInt8* out) noexcept;

// Normalised gradient moments of the pixel orientation field, delivered row
// by row: Input(y) gives input row y, unchanged while the window needs it;
// Emit(y, ...) receives row y's normalised sums, before row y's input is
// needed for the last time.
class YFExtractMomentRows {
 public:
  virtual const YUInt8* Input(YInt32 y) noexcept = 0;
  virtual void Emit(YInt32 y, YFExtractMomentRow& row) noexcept = 0;
  // What Emit reads of each row; a receiver that reads no moments says so.
  YFExtractMomentNeeds needs;

 protected:
  ~YFExtractMomentRows() = default;
};
YResult YFExtractWindowMoments(YInt32 w, YInt32 h, YInt32 radius, YFExtractMomentRows& rows) noexcept;
// A window size d^2 as a multiplier and a shift (orientation.cpp).
struct YFExtractWindowDivisor {
  YInt32 half;         // d^2 / 2
  YUInt32 multiplier;  // ceil(2^(31 + l) / d^2), l = ceil(log2 d^2)
  YInt32 shift;        // 31 + l
};
// n / d^2 truncated toward zero for |n| < 2^31, by the divisor's multiplier.
inline YInt32 YFExtractDivideByWindow(YInt32 n, const YFExtractWindowDivisor& divisor) noexcept {
  const YUInt64 magnitude = n < 0 ? 0ULL - static_cast<YUInt64>(static_cast<YInt64>(n)) : static_cast<YUInt64>(n);
  const YInt32 q = static_cast<YInt32>((magnitude * divisor.multiplier) >> divisor.shift);
  return n < 0 ? -q : q;
}
// The window sums of one row of the three column sums (w each), normalised
// into out[0..2]: prefix sums (modulo 2^32) in prefix, three rows of
// w + 2 (rr + 1) entries whose first rr + 1 stay zero, rr = min(r, w); the
// window at x is prefix[x + 2 rr + 1] - prefix[x].  Only for fields whose
// every window sum, with d^2 / 2 added, fits 32 bits.  SSE2 form in
// orientation.cpp, AVX2 form in orientation_avx2.cpp (false where not
// compiled in).
// The gradient products of an entering row added to 32-bit column sums
// (xx, yy, xy) and a leaving row's subtracted, for columns 1 .. n-1 (16 a
// step); returns n (1 where AVX2 is not compiled in).  enter and leave are
// the rows above, at and below each.
YInt32 YFExtractUpdateColumnsAvx2(YInt32 w, const YUInt8* const enter[3], const YUInt8* const leave[3],
                                  YInt32* const columns[3]) noexcept;
// The gradient moments (xx, yy, xy) of pixels x0 <= x < x1 of rows y0 <= y
// < y1 of a w-pixel image into sums, a row of at most 16 pixels a step, for
// blocks of at most 28 rows whose reads stay inside the rows (x0 >= 1,
// x0 + 16 <= w - 1); false (nothing done) elsewhere and where AVX2 is not
// compiled in.
bool YFExtractBlockMomentsAvx2(YInt32 w, YUInt8* const* image, YInt32 x0, YInt32 x1, YInt32 y0, YInt32 y1,
                               YInt64 sums[3]) noexcept;
bool YFExtractNormaliseRowAvx2(YInt32 w, YInt32 rr, const YInt32* const columns[3], YInt32* prefix,
                               const YFExtractWindowDivisor& divisor, YInt32* const out[3]) noexcept;
// The same window sums straight into the row's orientations and coherences
// as needs names them (the moments not stored), for rows of 8 pixels or
// more; false where it does nothing (narrower rows, nothing needed, AVX2
// not compiled in).
bool YFExtractFieldRowAvx2(YInt32 w, YInt32 rr, const YInt32* const columns[3], YInt32* prefix,
                           const YFExtractWindowDivisor& divisor, const YFExtractMomentNeeds& needs,
                           YUInt8* orientations, YUInt8* coherences) noexcept;

// The bad-area mask.
YResult YFExtractMarkBadAreas(YInt32 w, YInt32 h, YUInt8** orientation, YUInt8* const* coherence, HYFRecord hRecord,
                              YInt32 r, YUInt8 t, YInt32 d, YUInt8* pQuality) noexcept;

// The guided smoothing's steps (1/64 pixel) per orientation, one unit ahead
// (ridge_kernels.inc).
extern const YInt8 kYFExtractGuideDX[128];
extern const YInt8 kYFExtractGuideDY[128];

YResult YFExtractGuidedSmooth(YInt32 w, YInt32 h, YUInt8** image, YUInt8* const* orientation, YInt32 length,
                              YInt32 iterations) noexcept;
YResult YFExtractFilterPores(const YFExtractParams* pParams, YInt32 w, YInt32 h, YUInt8* const* orientation,
                             YUInt8** image) noexcept;

// An oriented line kernel: the centre weight, the tap pairs, each tap
// standing for (dy, dx) and (-dy, -dx) with one weight (ridge_kernels.inc).
struct YFExtractKernelTap {
  YInt32 dy, dx, weight;
};
template <int Room>
struct YFExtractLineKernel {
  YInt32 centre;
  YInt32 count;
  YFExtractKernelTap taps[Room];
};
inline constexpr YInt32 kYFExtractRidgeKernelTotal = 112211;
inline constexpr YInt32 kYFExtractRidgeKernelLightTotal = 25755;
extern const YFExtractLineKernel<18> kYFExtractRidgeKernels[128];
extern const YFExtractLineKernel<9> kYFExtractRidgeKernelsLight[128];

YResult YFExtractSmoothAlongRidges(YInt32 w, YInt32 h, YUInt8** image, YUInt8* const* orientation) noexcept;
YResult YFExtractSmoothAlongRidgesLight(YInt32 w, YInt32 h, YUInt8** image, YUInt8* const* orientation) noexcept;
YResult YFExtractOrientFilter(YInt32 w, YInt32 h, YUInt8** image, YInt32 radius, YInt32 iterations,
                              YBoolean useOldOrients) noexcept;
YResult YFExtractOrientFilterLight(YInt32 w, YInt32 h, YUInt8** image, YInt32 radius, YInt32 iterations,
                                   YBoolean useOldOrients) noexcept;
YResult YFExtractUpdateOrientationsAndCounts(YInt32 w, YInt32 h, YUInt8* const* image, YUInt8** orientation,
                                             YUInt8** counter, HYFRecord hRecord, YInt32 orientsRadius,
                                             YUInt8 maxCoherence, YUInt8 minCoherence, YInt32 necessaryIterations,
                                             YInt32 additionalIterations, YInt32 spDistance,
                                             YBoolean useOldOrients) noexcept;
YResult YFExtractSmoothByCounts(YInt32 w, YInt32 h, YUInt8** image, YUInt8* const* orientation,
                                YUInt8** counter) noexcept;

// The vector form of the oriented smoothing (ridge_smoothing.cpp, AVX2 in
// ridge_smoothing_avx2.cpp).  Each orientation's kernel is cut into strips
// of consecutive weights along the rows of its grid or, for kernels nearer
// the vertical, along its columns; row strips are read from padded copies of
// the rows, column strips from copies of the columns, each column a ring of
// kYFExtractColumnBytes bytes (row q at q mod 32 and q mod 32 + 32).
inline constexpr YInt32 kYFExtractColumnBytes = 64;
// Sixteen weights and where their first pixel lies from the pixel smoothed.
struct YFExtractKernelStrip16 {
  YInt16 weights[16];
  YInt64 offset;
};
// The strips of one orientation (at most kYFExtractStripRunMax) and the
// copy they read (columns or rows).
inline constexpr YInt32 kYFExtractStripRunMax = 9;
struct YFExtractStripRun {
  const YFExtractKernelStrip16* strips;
  YInt32 count, columns;
};
// One row's interior pixels x0 <= x < x1: rows is the row copy's pixel 0,
// columns the column copy's pixel 0 at the row's slot (kYFExtractColumnBytes
// a pixel), runs[o] orientation o's strips; an orientation with bit 7 set
// leaves its pixel as it is.
struct YFExtractStripRow {
  const YUInt8* rows;
  const YUInt8* columns;
  const YUInt8* orientation;
  YUInt8* out;
  const YFExtractStripRun* runs;
  YInt32 x0, x1;
};
// Smooths the row with the full (light: the light) kernel's total as the
// divisor; false where the AVX2 form is not compiled.
bool YFExtractSmoothStripsAvx2(const YFExtractStripRow& row, bool light) noexcept;

// The G image and binarization.  A 3x3 neighbourhood of a 0/255 image is
// mixed when its sum lies in 9..2286 (both black and white).
inline bool YFExtractIsMixed(YInt32 sum) noexcept { return sum > 8 && sum <= 2286; }
// The 3x3 sum of (x, y) in a binary image (the caller keeps it inside).
inline YInt32 YFExtractSum3x3(const YUInt8* above, const YUInt8* row, const YUInt8* below, YInt32 x) noexcept {
  return above[x - 1] + above[x] + above[x + 1] + row[x - 1] + row[x] + row[x + 1] + below[x - 1] + below[x] +
         below[x + 1];
}
// The weighted sum of doubled-grid position (X, Y) whose pixel (X / 2, Y / 2)
// lies in the rows row and its row neighbour neighbourRow (Y odd: the row
// below, even: above): 4 P + 2 P(column neighbour) + 2 P(row neighbour) + P(both).
inline YInt32 YFExtractDoubledSum(const YUInt8* row, const YUInt8* neighbourRow, YInt32 X) noexcept {
  YInt32 x = X / 2, xn = (X & 1) != 0 ? x + 1 : x - 1;
  return 4 * row[x] + 2 * row[xn] + 2 * neighbourRow[x] + neighbourRow[xn];
}
// The orientation correction of the G image, in percent, by orientation mod 64.
extern const YUInt8 kYFExtractGCorrection[64];

YResult YFExtractBinarizeSimple(YInt32 w, YInt32 h, YUInt8** image, YInt32 r) noexcept;
YResult YFExtractBinarizeForG(YInt32 w, YInt32 h, YUInt8* const* image, YUInt8** destination, YInt32 rb,
                              YInt32 rc) noexcept;
YResult YFExtractGImage(YInt32 w, YInt32 h, YUInt8** binary, YUInt8* const* orientation, YInt32 r) noexcept;
YResult YFExtractGImageLight(YInt32 w, YInt32 h, YUInt8** binary, YUInt8* const* orientation, YInt32 r) noexcept;
YResult YFExtractBinarize(YInt32 w, YInt32 h, YUInt8** image, YUInt8* const* gImage, YUInt8 t1, YUInt8 t2, YInt32 r1,
                          YInt32 r2, YInt32 r3) noexcept;

// The majority filters and the G value.
YResult YFExtractMajorityFilter(YInt32 w, YInt32 h, YUInt8** image) noexcept;
void YFExtractMajorityFilterLight(YInt32 w, YInt32 h, YUInt8* const* source, YUInt8** destination) noexcept;
YUInt8 YFExtractComputeG(YInt32 w, YInt32 h, YUInt8* const* binary, YUInt8* const* orientation) noexcept;
YUInt8 YFExtractComputeGLight(YInt32 w, YInt32 h, YUInt8* const* binary, YUInt8* const* orientation) noexcept;

// Thinning.  A neighbourhood code has a bit per black neighbour: N 1, NE 2,
// E 4, SE 8, S 16, SW 32, W 64, NW 128; the table says which codes let a
// black pixel turn white.
extern const YUInt8 kYFExtractThinTable[256];
// The table on 64 codes at once: bit i of the result is the table's entry
// for the code made of bit i of each neighbour's word.
YUInt64 YFExtractThinDeletable(YUInt64 n, YUInt64 ne, YUInt64 e, YUInt64 se, YUInt64 s, YUInt64 sw, YUInt64 w,
                               YUInt64 nw) noexcept;
// Thins 64 pixels a word (bit-sliced); with the kit's switch off the
// vector forms, a pixel at a time.  Both give the same image.
YResult YFExtractThin(YInt32 w, YInt32 h, YUInt8** image, YInt32 maxIterations) noexcept;
// The bit-sliced rows hold this many zero words after their last word.
inline constexpr YInt32 kYFExtractThinGuardWords = 4;
// One row of a bit-sliced sub-iteration four words at a time (AVX2, run
// only where the processor has it): false, doing nothing, in builds without
// the AVX2 form.
bool YFExtractThinRowAvx2(bool turned, YInt32 count, YInt32 stride, const YUInt64* above, const YUInt64* centre,
                          YUInt64* row, const YUInt64* inside, YUInt8* out, YUInt64* pRemoved) noexcept;
// Bit-sliced too, and a pixel at a time with the kit's switch off.
YResult YFExtractSmoothCorners(YInt32 w, YInt32 h, YUInt8** image) noexcept;
