// The extractor's ridge image stages: the bad-area mask, the pore filter,
// the ridge-oriented smoothing, the G image and binarization, the majority
// filters and the thinning.  Private to the library.
#pragma once

#include "biometrics/extraction/extraction_private.h"

// ---- Image stages ------------------------------------------------------------------------------
//
// From the bad-area mask to the skeleton: the mask, the pore filter with its
// guided smoothing, the ridge-oriented smoothing with its line kernels, the
// G image and binarization, the majority filters and the G value, and the
// thinning.

// The bad-area mask: the stage over the orientation and coherence images of
// a pass (one size) with its block's BadAreaWindow, BadAreaMinCoherence and
// BadAreaSPDistance, and the entry point that takes them one by one.
template <typename Params>
YResult YFExtractMarkBadAreas(const YFExtractPlane<YUInt8>& orientation, const YFExtractPlane<const YUInt8>& coherence,
                              HYFRecord hRecord, const Params& p, YUInt8* pQuality) noexcept;
YResult YFExtractMarkBadAreas(YInt32 w, YInt32 h, YUInt8** orientation, YUInt8* const* coherence, HYFRecord hRecord,
                              YInt32 r, YUInt8 t, YInt32 d, YUInt8* pQuality) noexcept;

// The guided smoothing's steps (1/64 pixel) per orientation, one unit ahead
// (ridge_kernels.inc).
extern const YInt8 kYFExtractGuideDX[128];
extern const YInt8 kYFExtractGuideDY[128];

// The guided smoothing and the pore filter: the stages over the views of
// the image and its orientations (the filter with the full pipeline's
// block, the only one that has its parameters), and the entry points that
// take them as rows.
YResult YFExtractGuidedSmooth(const YFExtractPlane<YUInt8>& image, const YFExtractPlane<const YUInt8>& orientation,
                              YInt32 length, YInt32 iterations) noexcept;
YResult YFExtractFilterPores(const YFExtractPlane<YUInt8>& image, const YFExtractPlane<const YUInt8>& orientation,
                             const YFExtractParams& p) noexcept;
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

// The oriented smoothing's stages over the image views of a pass, the
// kernel family that of the pass's block (full or light); the orientation
// filter reads the block's OrientFilteringWindow, OrientFilteringIterations
// and UseOldOrients.  The entry points below take the images and those
// parameters one by one.
template <typename Params>
YResult YFExtractSmoothAlongRidges(const YFExtractPlane<YUInt8>& image, const YFExtractPlane<const YUInt8>& orientation,
                                   const Params& p) noexcept;
template <typename Params>
YResult YFExtractOrientFilter(const YFExtractPlane<YUInt8>& image, const Params& p) noexcept;
YResult YFExtractSmoothByCounts(const YFExtractPlane<YUInt8>& image, const YFExtractPlane<const YUInt8>& orientation,
                                const YFExtractPlane<YUInt8>& counter) noexcept;
YResult YFExtractSmoothAlongRidges(YInt32 w, YInt32 h, YUInt8** image, YUInt8* const* orientation) noexcept;
YResult YFExtractSmoothAlongRidgesLight(YInt32 w, YInt32 h, YUInt8** image, YUInt8* const* orientation) noexcept;
YResult YFExtractOrientFilter(YInt32 w, YInt32 h, YUInt8** image, YInt32 radius, YInt32 iterations,
                              YBoolean useOldOrients) noexcept;
YResult YFExtractOrientFilterLight(YInt32 w, YInt32 h, YUInt8** image, YInt32 radius, YInt32 iterations,
                                   YBoolean useOldOrients) noexcept;
// The adaptive filter's orientations and pass counts: the stage over the
// orientation field, the image it is estimated from and the counter image
// (all of one size) with the full block's filtering parameters, and the
// entry point that takes the parameters one by one.
template <typename Params>
YResult YFExtractUpdateOrientationsAndCounts(const YFExtractPlane<YUInt8>& orientation,
                                             const YFExtractPlane<const YUInt8>& image,
                                             const YFExtractPlane<YUInt8>& counter, HYFRecord hRecord,
                                             const Params& p) noexcept;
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
// the vertical, along its columns; column strips are read from copies of
// the columns, each column a ring of kYFExtractColumnBytes bytes (row q at
// q mod 32 and q mod 32 + 32).  The AVX2 form reads its row strips from
// tiles: the rows cut into pieces of kYFExtractTileSpan pixels from the
// kernel's margin on, each piece with kYFExtractTileMargin pixels of its
// neighbours on either side as one line of kYFExtractColumnBytes bytes, the
// lines of a tile a ring (row q at q mod 16 and q mod 16 + 16).  Either way
// the next line of the grid lies kYFExtractColumnBytes further on.
inline constexpr YInt32 kYFExtractColumnBytes = 64;
inline constexpr YInt32 kYFExtractTileSpan = 48, kYFExtractTileMargin = 8, kYFExtractTileRing = 16;
inline constexpr YInt32 kYFExtractTileBytes = 2 * kYFExtractTileRing * kYFExtractColumnBytes;
static_assert(kYFExtractTileSpan + 2 * kYFExtractTileMargin == kYFExtractColumnBytes, "a tile's line holds its piece");
// Sixteen weights of one line of the grid, the pixel smoothed at the
// ninth: the line's weights from 8 before the pixel's row (column) to 7
// after it.
struct YFExtractKernelStrip16 {
  YInt16 weights[16];
};
// The strips of each orientation byte o (at most kYFExtractStripRunMax),
// strips[o], one a line of its grid, the line through the pixel first, then
// the lines on either side in turn (YFExtractStripLine), followed by zero
// strips up to the family's largest count, so that four pixels can run the
// largest of their counts together (a kernel's lines lie symmetrically
// about its pixel's, so its count is odd); columns[o] is -1 where they
// read the column copy, 0 for the tiles; counts[o] has the bits below the
// strip count set.  An orientation with bit 7 set has none of its own:
// only zero strips over the tiles.  The full kernel's orientations take at
// most 9 strips, the light kernel's at most 5.  One array per field, so
// that an orientation byte indexes each directly.  The orientations that
// read the column copy are the columnCount (at least 1) from columnFirst
// on, so that a group of pixels can tell at once whether they all read the
// same copy.
inline constexpr YInt32 kYFExtractStripRunMax = 9, kYFExtractStripRunMaxLight = 5;
struct YFExtractStripRuns {
  const YFExtractKernelStrip16* strips[256];
  YInt64 columns[256];
  YUInt32 counts[256];
  YUInt8 columnFirst, columnCount;
};
// The line of strip i of a run: 0, -1, 1, -2, 2, ...
constexpr YInt32 YFExtractStripLine(YInt32 i) noexcept { return i % 2 != 0 ? -(i + 1) / 2 : i / 2; }
// One row's pixels x0 <= x < x1: tiles is the first tile's line of the
// row (the tiles kYFExtractTileBytes apart, the first one's piece starting
// at pixel x0), columns the column copy's pixel 0 at the row's slot
// (kYFExtractColumnBytes a pixel), runs the strips of every orientation
// byte; an orientation with bit 7 set leaves its pixel as it is.  Each sum
// is divided by the kernel's total where divisors is null (the interior),
// otherwise by divisors[o] for orientation o (all 256 bytes; above 0): the
// weights inside the image of a row whose kernels reach past its top or
// bottom, at pixels whose kernels stay within its columns.
// Where sides is set (a row whose kernels stay within the image's rows),
// the pixels before x0 and from x1 to the width w are smoothed too, with
// each pixel's weights inside the image as its divisor: the eight pixels
// x0 - 8 .. x0 - 1 by left[256 j + o] for pixel x0 - 8 + j, those from
// rightFrom (x0 plus a multiple of 8, at most x1) on by right[256 j + o]
// for pixel rightFrom + j (to the width, fewer than 16).  The tiles then
// include the piece before x0's, kYFExtractTileBytes before it, and the
// orientations have 16 bytes of 0x80 on either side.
struct YFExtractStripSides {
  const YInt32* left;
  const YInt32* right;
  YInt32 rightFrom;
};
struct YFExtractStripRow {
  const YUInt8* tiles;
  const YUInt8* columns;
  const YUInt8* orientation;
  YUInt8* out;
  const YFExtractStripRuns* runs;
  YInt32 x0, x1;
  const YInt32* divisors;
  YInt32 w;
  const YFExtractStripSides* sides;
};
// Smooths the row with the full (light: the light) kernel's total as the
// divisor, or with divisors[o] for orientation o where row.divisors is set
// (defined where AVX2 is compiled in).
bool YFExtractSmoothStripsAvx2(const YFExtractStripRow& row, bool light) noexcept;

// The SSE2 form (ridge_smoothing_sse2.cpp): strips of eight weights, which
// also serve the border pixels with partial sums.  Eight weights and where
// their first pixel lies from the pixel smoothed.
struct YFExtractKernelStrip8 {
  YInt16 weights[8];
  YInt64 offset;
};
// The strips of one orientation in the image's copies, and the copy they
// read (columns or rows).
struct YFExtractStripRun8 {
  const YFExtractKernelStrip8* strips;
  YInt32 count, columns;
};
// The same in the tables, which hold every orientation's strips of one
// width one after another: the first strip's index.
struct YFExtractStripProgram {
  YInt32 first, count, columns;
};
// A strip as the kernel's grid holds it, the same for every image: its
// weights, its line (the row dy; column strips: the column dx) and its first
// position along the line.
template <YInt32 Width>
struct YFExtractStripShape {
  YInt16 weights[Width];
  YInt32 cross, start;
};
// What the border pixels' weights are found in (ridge_smoothing.cpp makes
// them once per family): each orientation's strips of eight, the sums of
// each such strip's first 0 .. 8 weights, and the weights of the grid's
// rows (columns) above (left of) row dy + m: rowPrefix[o][dy + m], dy from
// -m to m + 1.
struct YFExtractStripBorders {
  const YFExtractStripProgram* programs8;
  const YFExtractStripShape<8>* shapes8;
  const YInt32 (*prefix8)[9];
  const YInt32 (*rowPrefix)[14];
  const YInt32 (*columnPrefix)[14];
};
// One row for the SSE2 form: rows the padded row copy's pixel 0 (the rows
// of the grid one copy stride apart), the column copy, orientations and
// output as in YFExtractStripRow, row y of a w x h image with the kernel's margin and total; the border
// pixels are those outside x0 <= x < x1, and the interior pixels are
// smoothed too unless another form did them.
struct YFExtractStripRow8 {
  const YUInt8* rows;
  const YUInt8* columns;
  const YUInt8* orientation;
  YUInt8* out;
  const YFExtractStripRun8* runs;
  YFExtractStripBorders borders;
  YInt32 x0, x1, y, w, h, margin;
  YUInt32 total;
  bool interior;
};
void YFExtractSmoothStripsSse2(const YFExtractStripRow8& row) noexcept;
// Rows source[0 .. 15] into the column copies from column[0] on (pixel x's
// column at x * kYFExtractColumnBytes), each byte also 32 further on; 16
// columns at a time by a transposition.
void YFExtractEnterColumnsSse2(const YUInt8* const* source, YUInt8* column, YInt32 w) noexcept;
// The same 32 columns at a time (ridge_smoothing_avx2.cpp; defined where
// AVX2 is compiled in): returns how many columns it entered, a multiple of 32.
YInt32 YFExtractEnterColumnsAvx2(const YUInt8* const* source, YUInt8* column, YInt32 w) noexcept;
// The oriented smoothing's row picks over the first pixels of a row, 16 at
// a time: the orientations without the bad flag (PickAll), and the counted
// pixels' orientations with their counters one less (PickCounted; *pAny
// and *pLeft set as its scalar form says).  Each returns how many pixels it
// did, a multiple of 16.
YInt32 YFExtractPickAllSse2(YInt32 w, const YUInt8* orientation, YUInt8* picked) noexcept;
struct YFExtractPickRow {
  const YUInt8* orientation;
  YUInt8* counter;
  YUInt8* picked;
  YInt32 w;
};
YInt32 YFExtractPickCountedSse2(const YFExtractPickRow& row, bool* pAny, bool* pLeft) noexcept;
// The same 32 at a time and then 16 (ridge_smoothing_avx2.cpp; defined
// where AVX2 is compiled in).
YInt32 YFExtractPickAllAvx2(YInt32 w, const YUInt8* orientation, YUInt8* picked) noexcept;
YInt32 YFExtractPickCountedAvx2(const YFExtractPickRow& row, bool* pAny, bool* pLeft) noexcept;
// The adaptive filter's new orientation bytes and counts over the first
// pixels of a row, 16 at a time, where the counts fall in steps: a pixel's
// count is the number of steps whose last coherence its coherence does not
// pass, 0 for a bad pixel or one near a singular point.  Returns how many
// pixels it did, a multiple of 16.
struct YFExtractCountRow {
  YUInt8* orientation;
  YUInt8* counter;
  const YUInt8* newOrientations;
  const YUInt8* coherences;
  const YUInt8* near;
  const YUInt8* lastBelow;
  YInt32 steps, w;
};
YInt32 YFExtractCountStepsSse2(const YFExtractCountRow& row) noexcept;
// The same 32 at a time and then 16 (defined where AVX2 is compiled in).
YInt32 YFExtractCountStepsAvx2(const YFExtractCountRow& row) noexcept;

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

// The binarizations and the G image: the stages over a pass's views with its
// block (BinarizationWindow2; BinarizationThreshold1/2 and
// BinarizationWindow1..3; BinarizationWindowG; GImageWindow, the light
// block's on the doubled grid), and the entry points that take the
// parameters one by one.
template <typename Params>
YResult YFExtractBinarizeSimple(const YFExtractPlane<YUInt8>& image, const Params& p) noexcept;
template <typename Params>
YResult YFExtractBinarize(const YFExtractPlane<YUInt8>& image, const YFExtractPlane<const YUInt8>& gImage,
                          const Params& p) noexcept;
template <typename Params>
YResult YFExtractBinarizeForG(const YFExtractPlane<const YUInt8>& image, const YFExtractPlane<YUInt8>& destination,
                              const Params& p) noexcept;
// YFExtractBinarize where the image's binarization against its second
// window is at hand: second holds it (255 where a pixel reaches its mean
// over the BinarizationWindow2 window, 0 elsewhere), as
// YFExtractBinarizeForG leaves it when the block's windows agree
// (YFExtractForGIsSecondWindow); the pixels that window rules are taken from
// it, the others summed as there: the same bytes.
template <typename Params>
YResult YFExtractBinarizeWithSecond(const YFExtractPlane<YUInt8>& image, const YFExtractPlane<const YUInt8>& gImage,
                                    const YFExtractPlane<const YUInt8>& second, const Params& p) noexcept;
template <typename Params>
bool YFExtractForGIsSecondWindow(const Params& p) noexcept {
  const YInt32 g = p.BinarizationWindowG, second = p.BinarizationWindow2;  // radii below 0 are 0
  return (g > 0 ? g : 0) == (second > 0 ? second : 0);
}
template <typename Params>
YResult YFExtractGImage(const YFExtractPlane<YUInt8>& binary, const YFExtractPlane<const YUInt8>& orientation,
                        const Params& p) noexcept;
YResult YFExtractBinarizeSimple(YInt32 w, YInt32 h, YUInt8** image, YInt32 r) noexcept;
YResult YFExtractBinarizeForG(YInt32 w, YInt32 h, YUInt8* const* image, YUInt8** destination, YInt32 rb,
                              YInt32 rc) noexcept;
YResult YFExtractGImage(YInt32 w, YInt32 h, YUInt8** binary, YUInt8* const* orientation, YInt32 r) noexcept;
YResult YFExtractGImageLight(YInt32 w, YInt32 h, YUInt8** binary, YUInt8* const* orientation, YInt32 r) noexcept;
YResult YFExtractBinarize(YInt32 w, YInt32 h, YUInt8** image, YUInt8* const* gImage, YUInt8 t1, YUInt8 t2, YInt32 r1,
                          YInt32 r2, YInt32 r3) noexcept;

// The majority filters and the G value.  Each filter is a stage over the
// views of its images (the light one's two of one size), and an entry point
// that takes them as rows.
YResult YFExtractMajorityFilter(const YFExtractPlane<YUInt8>& image) noexcept;
void YFExtractMajorityFilterLight(const YFExtractPlane<const YUInt8>& source,
                                  const YFExtractPlane<YUInt8>& destination) noexcept;
YResult YFExtractMajorityFilter(YInt32 w, YInt32 h, YUInt8** image) noexcept;
void YFExtractMajorityFilterLight(YInt32 w, YInt32 h, YUInt8* const* source, YUInt8** destination) noexcept;
// The G value of a pass's binary image off its bad areas: on the pixels for
// the full block, on the doubled grid for the light one.
template <typename Params>
YUInt8 YFExtractComputeG(const YFExtractPlane<const YUInt8>& binary, const YFExtractPlane<const YUInt8>& orientation,
                         const Params& p) noexcept;
YUInt8 YFExtractComputeG(YInt32 w, YInt32 h, YUInt8* const* binary, YUInt8* const* orientation) noexcept;
YUInt8 YFExtractComputeGLight(YInt32 w, YInt32 h, YUInt8* const* binary, YUInt8* const* orientation) noexcept;

// Thinning.  A neighbourhood code has a bit per black neighbour: N 1, NE 2,
// E 4, SE 8, S 16, SW 32, W 64, NW 128; the table says which codes let a
// black pixel turn white.
extern const YUInt8 kYFExtractThinTable[256];
// Thins 64 pixels a word (bit-sliced); with the kit's switch off the
// vector forms, a pixel at a time.  Both give the same image.  The stage
// over the image's view with a pass's block (full or light: its
// SkeletonizationMaxIterations), and the entry point that takes the
// iterations.
template <typename Params>
YResult YFExtractThin(const YFExtractPlane<YUInt8>& image, const Params& p) noexcept;
YResult YFExtractThin(YInt32 w, YInt32 h, YUInt8** image, YInt32 maxIterations) noexcept;
// The bit-sliced rows hold this many zero words after their last word.
inline constexpr YInt32 kYFExtractThinGuardWords = 4;
// Bit-sliced too, and a pixel at a time with the kit's switch off: the
// stage over the image's view, and the entry point that takes its rows.
YResult YFExtractSmoothCorners(const YFExtractPlane<YUInt8>& image) noexcept;
YResult YFExtractSmoothCorners(YInt32 w, YInt32 h, YUInt8** image) noexcept;
