// Orientation and coherence: the block and pixel fields, their gradient
// moments row by row with the vector forms, and the singular points found
// and grouped on them.  Private to the library.
#pragma once

#include "biometrics/extraction/extraction_private.h"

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

// The gradient at (x, y) from the rows above, at and below the pixel (each
// component at most 6 x 255 = 1,530 in magnitude).
inline void YFExtractGradient(const YUInt8* above, const YUInt8* row, const YUInt8* below, YInt32 x, YInt32* pGx,
                              YInt32* pGy) noexcept {
  *pGx = 4 * (row[x + 1] - row[x - 1]) + (above[x + 1] + below[x + 1]) - (above[x - 1] + below[x - 1]);
  *pGy = 4 * (below[x] - above[x]) + (below[x - 1] + below[x + 1]) - (above[x - 1] + above[x + 1]);
}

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
// The block images of a pass's singular-point search: a grid of bw x bh
// blocks, a block orientation and a block coherence each, row by row.
struct YFExtractBlockField {
  YInt32 bw = 0, bh = 0;
  YUInt8* orientations = nullptr;
  YUInt8* coherences = nullptr;
};
// The block orientations of a pass's image (blocks of 16 pixels for the full
// block, 8 for the light one; OrientsMinModule and UseOldOrients) and the
// marking of incoherent blocks (BadAreaMinCoherence); the entry points below
// take the grid and the parameters one by one.
template <typename Params>
YResult YFExtractBlockOrientations(const YFExtractPlane<const YUInt8>& image, const YFExtractBlockField& blocks,
                                   const Params& p) noexcept;
template <typename Params>
void YFExtractMarkIncoherentBlocks(const YFExtractBlockField& blocks, const Params& p) noexcept;
YResult YFExtractBlockOrientations(YInt32 w, YInt32 h, YUInt8* const* image, YInt32 bw, YInt32 bh, YUInt8* orientations,
                                   YUInt8* coherences, YUInt8 minModule, YBoolean useOldOrients) noexcept;
YResult YFExtractBlockOrientationsLight(YInt32 w, YInt32 h, YUInt8* const* image, YInt32 bw, YInt32 bh,
                                        YUInt8* orientations, YUInt8* coherences, YUInt8 minModule,
                                        YBoolean useOldOrients) noexcept;
void YFExtractMarkIncoherentBlocks(YInt32 bw, YInt32 bh, YUInt8* orientations, const YUInt8* coherences,
                                   YUInt8 threshold) noexcept;
// The orientation field of a pass's image into the orientation image, the
// image taking the coherences (OrientsWindow, OrientsMinModule,
// UseOldOrients); the entry point takes them one by one.
template <typename Params>
YResult YFExtractComputeOrientations(const YFExtractPlane<YUInt8>& image, const YFExtractPlane<YUInt8>& orientation,
                                     const Params& p) noexcept;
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
YInt32 YFExtractPoincareIndex(YInt32 n, const YUInt8* values) noexcept;
YResult YFExtractDetectSingularPoints(YInt32 bw, YInt32 bh, const YUInt8* orientations, YList* pList) noexcept;
// The same over a pass's block images (their orientations).
YResult YFExtractDetectSingularPoints(const YFExtractBlockField& blocks, YList* pList) noexcept;
YResult YFExtractIsNearPoint(const YList* pList, YInt32 x, YInt32 y, YInt32 radius, YBoolean* pResult) noexcept;
YResult YFExtractIsNearSingularPoint(HYFRecord hRecord, YInt32 x, YInt32 y, YInt32 radius, YBoolean* pResult) noexcept;
// YFExtractIsNearSingularPoint for the pixels 0 .. w-1 of row y at once:
// near[x] = 1 where it finds a point, else 0 (hRecord not NULL).
void YFExtractNearSingularPointRow(HYFRecord hRecord, YInt32 y, YInt32 w, YInt32 radius, YUInt8* near) noexcept;
// The bending of the orientation field at (x, y) over a (2r + 1)² window,
// clipped to the w x h image.
YInt32 YFExtractOrientationCurvature(YInt32 w, YInt32 h, YUInt8* const* orientation, YInt32 x, YInt32 y,
                                     YInt32 r) noexcept;
// The folded difference of two orientations 0..127.
inline YInt32 YFExtractFold(YInt32 a, YInt32 b) noexcept {
  const YInt32 d = a > b ? a - b : b - a;
  return d <= 64 ? d : 128 - d;
}
// Its SSE2 form (singular_points_sse2.cpp): the sum of the folded
// differences from centre over the window x0..x1, y0..y1 (window[0..3], all
// inside the w-pixel-wide image), sixteen pixels a step (defined where
// SSE2 is compiled in).
YInt32 YFExtractOrientationCurvatureSse2(YUInt8* const* orientation, YInt32 w, YInt32 centre,
                                         const YInt64 window[4]) noexcept;
YInt32 YFExtractCoreDirection(YInt32 w, YInt32 h, YUInt8* const* orientation, YInt32 x, YInt32 y, YInt32 R) noexcept;
// The singular points of a pass's window from its candidates and
// orientation image (blocks of 16 pixels for the full block, 8 for the light
// one; SPCurvatureWindow, SPDirectionRadius), the curvature's form chosen
// once; the entry points below take the window and the parameters one by one.
template <typename Params>
YResult YFExtractGroupSingularPoints(const YFExtractProcessingWindow& window,
                                     const YFExtractPlane<const YUInt8>& orientation, const YList* pCandidates,
                                     HYFRecord hRecord, const Params& p) noexcept;
YResult YFExtractGroupSingularPoints(YInt32 w, YInt32 h, YUInt8* const* orientation, const YList* pCandidates,
                                     HYFRecord hRecord, YInt32 curvatureWindow, YInt32 directionRadius, YInt32 maxX,
                                     YInt32 maxY) noexcept;
YResult YFExtractGroupSingularPointsLight(YInt32 w, YInt32 h, YUInt8* const* orientation, const YList* pCandidates,
                                          HYFRecord hRecord, YInt32 curvatureWindow, YInt32 directionRadius,
                                          YInt32 maxX, YInt32 maxY) noexcept;

// The orientations and the coherences of a row of normalised moments (each
// |value| <= 1530^2, so 32 bits hold them): YFExtractOrientationOf and
// YFExtractCoherenceOf pixel by pixel, four pixels at a time with SSE2 and
// eight with AVX2.  The row forms take the row's own form; the list forms
// the one the switches choose at the call.
class YFExtractMomentRow;
void YFExtractOrientationRowIn(const YFExtractMomentRow& row, YBoolean useOldOrients, YUInt8* out) noexcept;
void YFExtractCoherenceRowIn(const YFExtractMomentRow& row, YUInt8 minModule, YUInt8* out) noexcept;
void YFExtractOrientationRow(YInt32 w, const YInt32* nxx, const YInt32* nyy, const YInt32* nxy,
                             YBoolean useOldOrients, YUInt8* out) noexcept;
void YFExtractCoherenceRow(YInt32 w, const YInt32* nxx, const YInt32* nyy, const YInt32* nxy, YUInt8 minModule,
                           YUInt8* out) noexcept;
// The AVX2 forms (orientation_avx2.cpp): the pixels 0 .. n-1, returning n:
// the whole row when it holds 8 pixels or more, else 0.  The SSE2 forms
// (orientation_sse2.cpp) likewise for rows of 4 pixels or more.  Each
// vector kernel here is defined only where its instruction set is compiled
// in, and named only in the rows of its forms (orientation.cpp's table).
YInt32 YFExtractOrientationRowAvx2(YInt32 w, const YInt32* nxx, const YInt32* nyy, const YInt32* nxy,
                                   YBoolean useOldOrients, YUInt8* out) noexcept;
YInt32 YFExtractCoherenceRowAvx2(YInt32 w, const YInt32* nxx, const YInt32* nyy, const YInt32* nxy, YUInt8 minModule,
                                 YUInt8* out) noexcept;
YInt32 YFExtractOrientationRowSse2(YInt32 w, const YInt32* nxx, const YInt32* nyy, const YInt32* nxy,
                                   YBoolean useOldOrients, YUInt8* out) noexcept;
YInt32 YFExtractCoherenceRowSse2(YInt32 w, const YInt32* nxx, const YInt32* nyy, const YInt32* nxy, YUInt8 minModule,
                                 YUInt8* out) noexcept;

struct YFExtractOrientationKernels;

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
  const YFExtractOrientationKernels* kernels = nullptr;  // the field's row of the table (NULL: scalar)
  const YUInt8* Orientations(YBoolean useOldOrients) noexcept {
    if (!fused || !made.orientations || made.useOldOrients != useOldOrients) {
      YFExtractOrientationRowIn(*this, useOldOrients, orientations);
    }
    return orientations;
  }
  const YUInt8* Coherences(YUInt8 minModule) noexcept {
    if (!fused || !made.coherences || made.minModule != minModule) {
      YFExtractCoherenceRowIn(*this, minModule, coherences);
    }
    return coherences;
  }
};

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
// orientation_sse2.cpp, AVX2 form in orientation_avx2.cpp (false where it
// does nothing).
void YFExtractNormaliseRowSse2(YInt32 w, YInt32 rr, const YInt32* const columns[3], YInt32* prefix,
                               const YFExtractWindowDivisor& divisor, YInt32* const out[3]) noexcept;
// The gradient products of an entering row added to 32-bit column sums
// (xx, yy, xy) and a leaving row's subtracted, for columns 1 .. n-1 (16 a
// step); returns n (1 for w < 18, where it does nothing).  enter is the rows above, at and below the entering row;
// its gradients are stored into enterGradients, and the leaving row's are
// read from leaveGradients, where they were stored when it entered (a flat
// row's: zeros).  Each holds YFExtractColumnGradientsSize(w) entries; the
// two may be the same (each step reads before it writes).
YInt32 YFExtractUpdateColumnsAvx2(YInt32 w, const YUInt8* const enter[3], YInt16* enterGradients,
                                  const YInt16* leaveGradients, YInt32* const columns[3]) noexcept;
// The entries of a row's gradients as YFExtractUpdateColumnsAvx2 keeps them:
// sixteen x and sixteen y gradients a step, and as many for the last step.
inline YInt64 YFExtractColumnGradientsSize(YInt32 w) noexcept {
  return w < 18 ? 0 : 32 * (static_cast<YInt64>(w - 2) / 16 + 1);
}
// The same from column x on, eight a step while the reads stay inside the
// row (x + 8 <= w - 1); returns where the scalar loop goes on.
YInt32 YFExtractUpdateColumnsSse2(YInt32 x, YInt32 w, const YUInt8* const enter[3], const YUInt8* const leave[3],
                                  YInt32* const columns[3]) noexcept;
// A block of a w-pixel image: pixels x0 <= x < x1 of rows y0 <= y < y1.
struct YFExtractImageBlock {
  YUInt8* const* image;
  YInt32 w;
  YInt32 x0, x1, y0, y1;
};
// The gradient moments (xx, yy, xy) of a block into sums, sixteen or eight
// pixels a step, for blocks of at most kYFExtractBlockSideSse2Max columns
// and rows with x0 >= 1 and x1 <= w - 1 (true: every such block done).
bool YFExtractBlockMomentsAvx2(const YFExtractImageBlock& block, YInt64 sums[3]) noexcept;
// The largest block side whose moments fit 32-bit lanes: a product of
// gradient components is at most 1,530^2 = 2,340,900, and 28 x 28 of them
// stay below 2^31.
inline constexpr YInt32 kYFExtractBlockSideSse2Max = 28;
// The same moments eight pixels a step for any block of at most
// kYFExtractBlockSideSse2Max rows and columns with x0 >= 1 and x1 <= w - 1
// (SSE2, orientation_sse2.cpp).
void YFExtractBlockMomentsSse2(const YFExtractImageBlock& block, YInt64 sums[3]) noexcept;
bool YFExtractNormaliseRowAvx2(YInt32 w, YInt32 rr, const YInt32* const columns[3], YInt32* prefix,
                               const YFExtractWindowDivisor& divisor, YInt32* const out[3]) noexcept;
// The same window sums straight into the row's orientations and coherences
// as needs names them (the moments not stored), for rows of 8 pixels or
// more; false where it does nothing (narrower rows, nothing needed, a
// one-pixel window).  Where it makes coherences, it uses work as room.
struct YFExtractFieldRow {
  YInt32 w;
  YInt32 rr;                     // the window's clipped radius
  const YInt32* const* columns;  // the column sums xx, yy, xy
  YInt32* prefix;                // three prefix rows of w + 2 (rr + 1)
  const YFExtractWindowDivisor& divisor;
  YUInt8* orientations;
  YUInt8* coherences;
  YInt32* work;  // 2 w entries of work room, for the coherences
};
bool YFExtractFieldRowAvx2(const YFExtractFieldRow& row, const YFExtractMomentNeeds& needs) noexcept;

// The field's kernels, one row of orientation.cpp's table a form, each NULL
// where the form has none (the wider first, the narrower where it did not
// do the work): the blocks' moments, the column sums' update, the fused
// row, the normalised rows, and the orientation and coherence rows.
struct YFExtractOrientationKernels {
  bool (*blockMomentsWide)(const YFExtractImageBlock& block, YInt64 sums[3]) noexcept;
  void (*blockMoments)(const YFExtractImageBlock& block, YInt64 sums[3]) noexcept;
  YInt32 (*updateColumnsWide)(YInt32 w, const YUInt8* const enter[3], YInt16* enterGradients,
                              const YInt16* leaveGradients, YInt32* const columns[3]) noexcept;
  YInt32 (*updateColumns)(YInt32 x, YInt32 w, const YUInt8* const enter[3], const YUInt8* const leave[3],
                          YInt32* const columns[3]) noexcept;
  bool (*fieldRow)(const YFExtractFieldRow& row, const YFExtractMomentNeeds& needs) noexcept;
  bool (*normaliseRowWide)(YInt32 w, YInt32 rr, const YInt32* const columns[3], YInt32* prefix,
                           const YFExtractWindowDivisor& divisor, YInt32* const out[3]) noexcept;
  void (*normaliseRow)(YInt32 w, YInt32 rr, const YInt32* const columns[3], YInt32* prefix,
                       const YFExtractWindowDivisor& divisor, YInt32* const out[3]) noexcept;
  YInt32 (*orientationRow)(YInt32 w, const YInt32* nxx, const YInt32* nyy, const YInt32* nxy,
                           YBoolean useOldOrients, YUInt8* out) noexcept;
  YInt32 (*coherenceRow)(YInt32 w, const YInt32* nxx, const YInt32* nyy, const YInt32* nxy, YUInt8 minModule,
                         YUInt8* out) noexcept;
};

// The coherence's constant divisions in the vector forms are multiplications
// by the reciprocal rounded up, truncated: n / 36 as fl(n * kYFExtract
// Reciprocal36) in single precision (|n| < 2^23, every normalised moment),
// e^2 / 65025 as fl(e^2 * kYFExtractReciprocal65025) in double precision
// (0 <= e^2 < 2^31).  A multiple of the divisor gives at least its quotient
// (the reciprocal is above the divisor's inverse and rounding is monotonic);
// for the rest the tests hold the products to the integer quotients over
// those whole ranges.
inline constexpr float kYFExtractReciprocal36 = 0x1.c71c72p-6f;
inline constexpr double kYFExtractReciprocal65025 = 0x1.0203040506071p-16;
// Those two quotients of n[0 .. count) into by36 and by65025, as the AVX2
// (8 a step) and SSE2 (4 a step) coherence rows compute them; each returns
// how many it did (a multiple of its step), for the tests.
YInt32 YFExtractConstantQuotientsAvx2(YInt32 count, const YInt32* n, YInt32* by36, YInt32* by65025) noexcept;
YInt32 YFExtractConstantQuotientsSse2(YInt32 count, const YInt32* n, YInt32* by36, YInt32* by65025) noexcept;
