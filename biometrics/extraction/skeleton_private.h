// The extractor's skeleton stages: thinning and repair, minutia storing,
// filtering and their attributes, neighbours and ridge counts.  Private to
// the library.
#pragma once

#include "biometrics/extraction/extraction_private.h"
#include "core/kit/simd.h"

// ---- Skeleton stages ------------------------------------------------------------------------------
//
// The skeleton is a byte image with 0 for a ridge line and any other value
// for background.  Neighbours are numbered clockwise from the pixel above:
// N, NE, E, SE, S, SW, W, NW; walks move to the first black neighbour in the
// order N, E, S, W, NE, SE, SW, NW.  Directions are 0..255 (256 units per
// turn, from +x toward +y).  Point lists hold rows and columns side by side;
// no walk records more points than its image has pixels, so every list is
// sized min(what the walk may take, w * h).

// Offsets (dx, dy) of the eight neighbours, clockwise from N.
inline constexpr YInt32 kYFExtractNeighbourOffsets[8][2] = {
    {0, -1},   // N
    {1, -1},   // NE
    {1, 0},    // E
    {1, 1},    // SE
    {0, 1},    // S
    {-1, 1},   // SW
    {-1, 0},   // W
    {-1, -1},  // NW
};
// The order in which a walk tries the neighbours, as clockwise indexes.
inline constexpr YInt32 kYFExtractTraceOrder[8] = {0, 2, 4, 6, 1, 3, 5, 7};

// The neighbour code of column x of row, between the rows above and below
// it (x must not lie on the image border): a bit per black (zero)
// neighbour, clockwise from N (N 1, NE 2, E 4, ... NW 128), the code of the
// thinning table.
inline YInt32 YFExtractNeighbourCodeOfRows(const YUInt8* above, const YUInt8* row, const YUInt8* below,
                                           YInt32 x) noexcept {
  above += x;
  row += x;
  below += x;
  // The eight neighbours as the bytes of a word, N lowest; the high bit of
  // each zero byte, exactly; those bits gathered into the top byte.
  const YUInt64 v = static_cast<YUInt64>(above[0]) | static_cast<YUInt64>(above[1]) << 8 |
                    static_cast<YUInt64>(row[1]) << 16 | static_cast<YUInt64>(below[1]) << 24 |
                    static_cast<YUInt64>(below[0]) << 32 | static_cast<YUInt64>(below[-1]) << 40 |
                    static_cast<YUInt64>(row[-1]) << 48 | static_cast<YUInt64>(above[-1]) << 56;
  const YUInt64 low = 0x7F7F7F7F7F7F7F7FULL;
  const YUInt64 zero = ~(((v & low) + low) | v | low);
  // Bit 8 i + 7 times 2^(49 - 7 i) lands on bit 56 + i, and no two other
  // products meet above bit 55.
  return static_cast<YInt32>((zero * 0x0002040810204081ULL) >> 56);
}
// The same at (x, y), which must not lie on the image border.
inline YInt32 YFExtractNeighbourCode(YUInt8* const* image, YInt32 y, YInt32 x) noexcept {
  return YFExtractNeighbourCodeOfRows(image[y - 1], image[y], image[y + 1], x);
}
// What the walks read from a neighbour code: the crossing number (the
// background-to-ridge steps clockwise around the pixel) and the clockwise
// index of the neighbour a walk moves to (the first black one in the walk's
// order), -1 when none is black.
struct YFExtractNeighbourCodeTable {
  YUInt8 crossings[256] = {};
  YInt8 step[256] = {};
  constexpr YFExtractNeighbourCodeTable() {
    for (YInt32 code = 0; code < 256; code++) {
      YInt32 steps = 0;
      for (YInt32 k = 0; k < 8; k++) steps += ((code >> k) & 1) == 0 && ((code >> ((k + 1) % 8)) & 1) != 0 ? 1 : 0;
      crossings[code] = static_cast<YUInt8>(steps);
      step[code] = -1;
      for (YInt32 k : kYFExtractTraceOrder) {
        if (((code >> k) & 1) != 0) {
          step[code] = static_cast<YInt8>(k);
          break;
        }
      }
    }
  }
};
inline constexpr YFExtractNeighbourCodeTable kYFExtractNeighbourCodes;

// Calls f(x) for every x in x0 .. x1, in order, where row[x] is black (0)
// when the scan reaches it, as a loop testing each pixel would; f returns
// false to stop.  Eight pixels are passed over at once while none of them is
// black; f may change the row, which is read again after every call.
template <typename F>
bool YFExtractForEachBlackPixel(const YUInt8* row, YInt32 x0, YInt32 x1, F f) noexcept {
  for (YInt32 x = x0; x <= x1;) {
    if (x1 - x >= 7) {
      YUInt64 v;
      std::memcpy(&v, row + x, sizeof v);
      // The high bit of every zero byte, exactly.
      const YUInt64 low = 0x7F7F7F7F7F7F7F7FULL;
      const YUInt64 zero = ~(((v & low) + low) | v | low);
      if (zero == 0) {
        x += 8;
        continue;
      }
      x += std::countr_zero(zero) / 8;
    } else if (row[x] != 0) {
      x++;
      continue;
    }
    if (!f(x)) return false;
    x++;
  }
  return true;
}

// What a scan's visit tells it: stop, go on (the visit left the image as it
// found it), or go on after reading the image again (the visit may have
// changed it).
enum class YFExtractScan { kStop, kOn, kReread };

// Skeleton rows as bits, 64 pixels a word: bit i of words[1 + k] is column
// 64 k + i, set where the pixel is black; words[0] and the word after the
// last stay 0.  Rows up to kYFExtractPackedWidth pixels wide are scanned
// this way.
inline constexpr YInt32 kYFExtractPackedWidth = 4096;
inline constexpr YInt32 kYFExtractPackedWords = kYFExtractPackedWidth / 64 + 2;
// Packs the w pixels of row into words[1 .. (w + 63) / 64] through a row of
// the packing's kernels (NULL: none): the wide one 32 pixels a compare from
// rows of 32 (AVX2, tracing_avx2.cpp; how many pixels it packed: w, or 0),
// the narrow one sixteen from rows of 16 (the thinning's SSE2 packing; how
// many it packed), the scalar loop eight a word after them.  The form's
// version takes the skeleton table's row of form.
struct YFExtractPackKernels {
  YInt32 (*wide)(const YUInt8* row, YInt32 w, YUInt64* words) noexcept;
  YInt32 (*narrow)(const YUInt8* row, YInt32 w, YUInt64* words) noexcept;
};
void YFExtractPackBlackPixels(const YUInt8* row, YInt32 w, YUInt64* words, const YFExtractPackKernels& k) noexcept;
void YFExtractPackBlackPixels(const YUInt8* row, YInt32 w, YUInt64* words, YFExtractKernelForm form) noexcept;
// The AVX2 packing: how many pixels it packed (w, or 0 for rows of fewer
// than 32 pixels; defined where AVX2 is compiled in).
YInt32 YFExtractPackBlackPixelsAvx2(const YUInt8* row, YInt32 w, YUInt64* words) noexcept;
// From three packed rows of count words: in hits[1 .. count], the bits of
// the middle row's black pixels whose crossing number is wanted (one of the
// three sets below).  Pixels past either end of the rows count as
// background.
void YFExtractCrossingPixels(const YUInt64* above, const YUInt64* row, const YUInt64* below, YInt32 count,
                             YInt32 wanted, YUInt64* hits) noexcept;
// The same in four words a step (tracing_avx2.cpp, in the AVX2 row) and in
// two (tracing_sse2.cpp, in the SSE2 and AVX2 rows); false, with hits
// untouched, for rows of fewer than four (two) words.  Each is defined where
// its instruction set is compiled in, and named only in its rows.
bool YFExtractCrossingPixelsAvx2(const YUInt64* above, const YUInt64* row, const YUInt64* below, YInt32 count,
                                 YInt32 wanted, YUInt64* hits) noexcept;
bool YFExtractCrossingPixelsSse2(const YUInt64* above, const YUInt64* row, const YUInt64* below, YInt32 count,
                                 YInt32 wanted, YUInt64* hits) noexcept;
// The skeleton scans' kernels, one row of tracing.cpp's table a form, each
// NULL where the form has none: the packing and the crossings, the wider
// first.
struct YFExtractSkeletonKernels {
  YFExtractPackKernels pack;
  bool (*crossingsWide)(const YUInt64* above, const YUInt64* row, const YUInt64* below, YInt32 count,
                        YInt32 wanted, YUInt64* hits) noexcept;
  bool (*crossings)(const YUInt64* above, const YUInt64* row, const YUInt64* below, YInt32 count, YInt32 wanted,
                    YUInt64* hits) noexcept;
};
const YFExtractSkeletonKernels& YFExtractSkeletonKernelsFor(YFExtractKernelForm form) noexcept;
// The crossing numbers a scan asks for, a bit per number: 1, 3, or both.
inline constexpr YInt32 kYFExtractEndings = 1 << 1, kYFExtractJunctions = 1 << 3,
                        kYFExtractEndingsAndJunctions = kYFExtractEndings | kYFExtractJunctions;

// Calls f(x, y) for every pixel of the area (none on the image border), row
// by row and in order, that is black and has the wanted crossing number
// (a set above) when the scan reaches it, as a loop testing each pixel would; f
// returns a YFExtractScan.  The crossing numbers of a row come 64 at a time
// from its packed rows, which are packed again after kReread.  Rows wider
// than kYFExtractPackedWidth are tested a pixel at a time.
template <typename F>
bool YFExtractScanCrossings(YUInt8* const* image, YInt32 w, const YFExtractBox& area, YInt32 wanted, F f) noexcept {
  const YInt32 x0 = area.x0, y0 = area.y0, x1 = area.x1, y1 = area.y1;
  if (x0 > x1 || y0 > y1) return true;
  if (w > kYFExtractPackedWidth) {
    for (YInt32 y = y0; y <= y1; y++) {
      for (YInt32 x = x0; x <= x1; x++) {
        if (image[y][x] != 0) continue;
        const YInt32 c = kYFExtractNeighbourCodes.crossings[YFExtractNeighbourCode(image, y, x)];
        if (((wanted >> c) & 1) == 0) continue;
        if (f(x, y) == YFExtractScan::kStop) return false;
      }
    }
    return true;
  }
  const YFExtractSkeletonKernels& k = YFExtractSkeletonKernelsFor(YFExtractChooseKernelForm());
  const YInt32 count = (w + 63) / 64;
  YUInt64 packed[3][kYFExtractPackedWords];
  YUInt64 hits[kYFExtractPackedWords];
  for (auto& words : packed) {
    words[0] = 0;
    words[count + 1] = 0;
  }
  // The packed rows y - 1, y and y + 1, turned round a slot each row.
  YUInt64* slots[3] = {packed[0], packed[1], packed[2]};
  // Rows of 32 pixels and more are packed by the wide kernel without the
  // call to the packing.
  auto pack = [&](YInt32 r, YUInt64* words) {
    if (k.pack.wide != nullptr && k.pack.wide(image[r], w, words) == w) return;
    YFExtractPackBlackPixels(image[r], w, words, k.pack);
  };
  const YInt32 k0 = x0 / 64, k1 = x1 / 64;
  const YUInt64 firstMask = ~0ULL << (x0 % 64);
  const YUInt64 lastMask = x1 % 64 == 63 ? ~0ULL : (1ULL << (x1 % 64 + 1)) - 1;
  // The hits of row y inside the area.
  auto find = [&]() {
    const YUInt64* const above = slots[0];
    const YUInt64* const row = slots[1];
    const YUInt64* const below = slots[2];
    bool done = k.crossingsWide != nullptr && k.crossingsWide(above, row, below, count, wanted, hits);
    done = done || (k.crossings != nullptr && k.crossings(above, row, below, count, wanted, hits));
    if (!done) YFExtractCrossingPixels(above, row, below, count, wanted, hits);
    hits[1 + k0] &= firstMask;
    hits[1 + k1] &= lastMask;
  };
  pack(y0 - 1, slots[0]);
  pack(y0, slots[1]);
  for (YInt32 y = y0; y <= y1; y++) {
    pack(y + 1, slots[2]);
    find();
    for (YInt32 k = k0; k <= k1; k++) {
      YUInt64 bits = hits[1 + k];
      while (bits != 0) {
        const YInt32 at = std::countr_zero(bits);
        const YFExtractScan step = f(64 * k + at, y);
        if (step == YFExtractScan::kStop) return false;
        bits &= bits - 1;
        if (step == YFExtractScan::kReread) {
          pack(y - 1, slots[0]);
          pack(y, slots[1]);
          pack(y + 1, slots[2]);
          find();
          bits = at == 63 ? 0 : hits[1 + k] & (~0ULL << (at + 1));
        }
      }
    }
    YUInt64* const oldest = slots[0];
    slots[0] = slots[1];
    slots[1] = slots[2];
    slots[2] = oldest;
  }
  return true;
}

// Point lists of walks on the library's allocator: allocated at the size a
// walk may need, or (ridge counting) grown as the walks need, bounded by the
// pixels of the box they walk in.
struct YFExtractWalkLists {
  ycore::Block rowList;
  ycore::Block columnList;
  YInt32 count = 0;
  YInt32 capacity = 0;
  YInt32* rows() const noexcept { return rowList.as<YInt32>(); }
  YInt32* columns() const noexcept { return columnList.as<YInt32>(); }
  // Room for n points.
  YResult Allocate(YInt32 n) noexcept;
  // Room for one more point: a test where there is room, else Grow.
  YResult Reserve() noexcept { return count < capacity ? Y_OK : Grow(); }
  // Doubles the lists (from 2 x 510 entries when empty).
  YResult Grow() noexcept;
};

// The direction of (dx, dy); with useOldDir the magnitudes are first scaled
// to at most 49 once the larger reaches 50.
YInt32 YFExtractDirection(YInt32 dx, YInt32 dy, YBoolean useOldDir) noexcept;
// The folded difference 0..128 of two directions.
YInt32 YFExtractDirectionDifference(YInt32 a, YInt32 b) noexcept;
// The number of background-to-ridge steps around (x, y); neighbours
// receives the eight neighbour values clockwise from N and N again.  The
// pixel must not lie on the image border.
YInt32 YFExtractCrossingNumber(YUInt8* const* image, YInt32 y, YInt32 x, YUInt8* neighbours) noexcept;
// -1 for a background pixel, else its crossing number.
YInt32 YFExtractPixelCrossingNumber(YUInt8* const* image, YInt32 y, YInt32 x) noexcept;
// Whitens and records (*pRow, *pColumn), then moves to its first black
// neighbour of neighbours (from YFExtractCrossingNumber); false when none is
// black and the position stays.
YBoolean YFExtractTraceStep(YUInt8** image, YInt32* pRow, YInt32* pColumn, const YUInt8* neighbours, YInt32* rows,
                            YInt32* columns, YInt32* pCount) noexcept;
void YFExtractRestorePoints(YUInt8** image, const YInt32* rows, const YInt32* columns, YInt32 count) noexcept;
// The one segment rasteriser: the pixels from the first point to the second,
// one per step along the axis of the larger displacement (rows when both are
// equal), the other coordinate following an accumulator in hundredths.  f(k,
// steps, row, col) is called for k = 0 .. steps (the last call at the step
// count, where the second point should be) and returns false to stop.
template <typename F>
void YFExtractForEachSegmentPixel(YInt32 row0, YInt32 col0, YInt32 row1, YInt32 col1, F f) noexcept {
  YInt32 dRow = row1 - row0, dCol = col1 - col0;
  YInt32 aRow = dRow < 0 ? -dRow : dRow, aCol = dCol < 0 ? -dCol : dCol;
  bool alongCols = aCol > aRow;
  YInt32 steps = alongCols ? aCol : aRow;
  YInt32 majorStep = alongCols ? (dCol < 0 ? -1 : 1) : (dRow < 0 ? -1 : 1);
  YInt32 slope = steps == 0 ? 0 : 100 * (alongCols ? dRow : dCol) / steps;
  YInt32 row = row0, col = col0, accumulator = 0;
  for (YInt32 k = 0; k <= steps; k++) {
    if (!f(k, steps, row, col)) return;
    YInt32& major = alongCols ? col : row;
    YInt32& minor = alongCols ? row : col;
    major += majorStep;
    accumulator += slope;
    if (accumulator >= 50) {
      accumulator -= 100;
      minor++;
    } else if (accumulator <= -50) {
      accumulator += 100;
      minor--;
    }
  }
}
// RasterLine appends the first point and excludes the second (it appends
// max(|dRow|, |dColumn|) points).
void YFExtractRasterLine(YInt32 row0, YInt32 col0, YInt32 row1, YInt32 col1, YInt32* rows, YInt32* columns,
                         YInt32* pCount) noexcept;
// 1 when the segment passes a black pixel between its ends, or when both
// ends coincide; else 0.
YInt32 YFExtractSegmentHitsRidge(YInt32 col0, YInt32 row0, YInt32 col1, YInt32 row1, YUInt8* const* image) noexcept;
// Makes the segment black, both ends included.
void YFExtractDrawSegment(YInt32 col0, YInt32 row0, YInt32 col1, YInt32 row1, YUInt8** image) noexcept;
// The number of list entries for a walk that may take partSize points.
YInt32 YFExtractWalkListSize(YInt64 partSize, YInt32 w, YInt32 h) noexcept;
// A walk along a plain line inside the image's border: from (x, y), at
// most steps steps, and with a distance limit (limit2 at least 0) only while
// the squared distance from (x0, y0) stays below limit2.  A step where the
// crossing number is 1 whitens the pixel, records it in xs and ys after the
// count points there and moves to its first black neighbour; the walk ends
// on the first pixel it does not step from, which it leaves as it was, and
// the run leaves x, y and count there.  Returns the steps taken.
struct YFExtractTraceRun {
  YUInt8* const* rows;
  YInt32 w, h;
  YInt32 x, y, steps, count;
  YInt32* xs;
  YInt32* ys;
  YInt32 x0, y0;
  YInt64 limit2;
};
YInt32 YFExtractWalkTraceRunScalar(YFExtractTraceRun* pRun) noexcept;
// Its SSE2 form (tracing_sse2.cpp; defined where SSE2 is compiled in): the
// step of a pixel two inside the image on the right from one compare of
// the bytes x - 1 .. x + 2 of the three rows around it.
YInt32 YFExtractWalkTraceRunSse2(YFExtractTraceRun* pRun) noexcept;
// The line walk's run of a form (tracing.cpp's table).
struct YFExtractWalkKernels {
  YInt32 (*traceRun)(YFExtractTraceRun* pRun) noexcept;
};
const YFExtractWalkKernels& YFExtractWalkKernelsFor(YFExtractKernelForm form) noexcept;
// A walk along a line: its limit (length pixels walked, or with useDistance
// the distance length from its start), the least it must get (the same way),
// the points it may record, the direction scaling, and the walk's kernels
// (NULL: the chosen form's).
struct YFExtractLineWalk {
  YInt32 length, minLength, stepLimit;
  YBoolean useDistance, useOldDir;
  const YFExtractWalkKernels* kernels = nullptr;
};
// Where a walk records its points, and their count.
struct YFExtractPoints {
  YInt32* rows;
  YInt32* columns;
  YInt32* pCount;
};
// Walks a line from its end point, leaving the walked pixels white and
// recorded (at most stepLimit of them); returns the direction from the end
// into its ridge, or -1 when the walk was too short.  The stage form the
// walks of the other stages run, and the entry point that takes its values
// one by one.
YInt32 YFExtractTraceLine(const YFExtractPlane<YUInt8>& skeleton, YInt32 row, YInt32 col, const YFExtractLineWalk& walk,
                          const YFExtractPoints& points) noexcept;
YInt32 YFExtractTraceLine(YInt32 w, YInt32 h, YUInt8** image, YInt32 row, YInt32 col, YInt32 length,
                          YInt32 minLength, YInt32 stepLimit, YBoolean useDistance, YBoolean useOldDir, YInt32* rows,
                          YInt32* columns, YInt32* pCount) noexcept;
// The same with lists of its own; the image is restored and *pDirection
// receives the direction or -1.
YResult YFExtractTraceDirection(YInt32 w, YInt32 h, YUInt8** image, YInt32 row, YInt32 col, YInt32 length,
                                YInt32 minLength, YBoolean useDistance, YBoolean useOldDir,
                                YInt32* pDirection) noexcept;
YResult YFExtractTraceDirectionStep(YInt32 w, YInt32 h, YUInt8** image, YInt32 row, YInt32 col, YInt32 length,
                                    YInt32 minLength, YBoolean useDistance, YBoolean useOldDir,
                                    YInt32* pDirection) noexcept;
// Joins ridge endings that face each other across a gap: the stage over a
// pass's block (full or light), and the entry point that takes its values
// one by one into a block.
template <typename Params>
YResult YFExtractBridgeGaps(const YFExtractPlane<YUInt8>& skeleton, YUInt8* const* orientation,
                            const Params& p) noexcept;
YResult YFExtractBridgeGaps(YInt32 w, YInt32 h, YUInt8** skeleton, YUInt8* const* orientation, YInt32 traceLength,
                            YInt32 minLength, YBoolean useDistance, YBoolean useOldDir, YInt32 window,
                            YInt32 dirDiff) noexcept;

// Minutiae into a set.
YResult YFExtractTraceBranches(YInt32 w, YInt32 h, YUInt8** skeleton, YInt32 row, YInt32 col, YInt32 length,
                               YInt32 minLength, YBoolean useDistance, YBoolean useOldDir,
                               YInt32* arDirections) noexcept;
// The circular mean of two directions.
YInt32 YFExtractMeanDirection(YInt32 a, YInt32 b) noexcept;
// A bifurcation's direction from its three branch directions, or -1.
YInt32 YFExtractBranchesDirection(const YInt32* arDirections, YBoolean branchHeuristics) noexcept;
YResult YFExtractBifurcationDirection(YInt32 w, YInt32 h, YUInt8** skeleton, YInt32 row, YInt32 col, YInt32 length,
                                      YInt32 branchMinLength, YBoolean useDistance, YBoolean useOldDir,
                                      YBoolean branchHeuristics, YInt32* pDirection) noexcept;
YInt32 YFExtractMinutiaQuality(YInt32 w, YInt32 h, YUInt8* const* image, YInt32 x, YInt32 y, YInt32 r) noexcept;
YInt32 YFExtractMinutiaCurvature(YInt32 w, YInt32 h, YUInt8* const* orientation, YInt32 x, YInt32 y,
                                 YInt32 r) noexcept;
// What the storing reads beside the skeleton: the orientation image and the
// quality and G images (NULL: not stored).
struct YFExtractMinutiaSources {
  YUInt8* const* orientation;
  YUInt8* const* quality;
  YUInt8* const* g;
};
// The stage over a pass's block (full or light): curvatures are stored when
// asked, with the block's window; the entry point that takes the block's
// values one by one.
template <typename Params>
YResult YFExtractStoreMinutiae(const YFExtractPlane<YUInt8>& skeleton, const YFExtractMinutiaSources& sources,
                               HYFSubRecord hSubRecord, YBoolean attributesOnly, YBoolean curvatures,
                               const Params& p) noexcept;
YResult YFExtractStoreMinutiae(YInt32 w, YInt32 h, YUInt8** skeleton, YUInt8* const* orientation,
                               YUInt8* const* quality, YUInt8* const* g, HYFSubRecord hSubRecord,
                               YBoolean attributesOnly, YInt32 lineTraceLength, YInt32 endMinLength,
                               YInt32 branchMinLength, YBoolean useDistance, YBoolean useOldDir,
                               YBoolean branchHeuristics, YInt32 qualityWindow, YInt32 curvatureWindow) noexcept;

// Eye elimination.  A branch record holds at most 30 walked points.
inline constexpr YInt32 kYFExtractBranchPointCount = 30;
struct YFExtractBranch {
  YInt32 x[kYFExtractBranchPointCount];
  YInt32 y[kYFExtractBranchPointCount];
  YInt32 count;
  // 1 length limit, 0 ridge end, 2 another junction or a loop, -1 a complex
  // junction or the margin.
  YInt32 status;
  YInt32 direction;
};
struct YFExtractJunction {
  YInt32 x;
  YInt32 y;
  YFExtractBranch branches[3];
  YInt32 differences[3];  // branches 0-1, 1-2, 0-2; -1 with fewer than three
  YInt32 branchCount;
};
// A branch walk past its first two steps, along a plain line: from (x, y),
// at most steps steps while the position stays two pixels inside the image.
// A step records the point in xs and ys after the count points there; on an
// earlier walk's black last point (endX, endY; -1 where there is none) it
// whitens it and ends with status 2; where the crossing number is not 1 it
// ends leaving the point black (leftBlack; status 0 for an end, 2 for 2, -1
// else); otherwise it whitens the point and moves to its first black
// neighbour.  Status 1 at the step limit, -1 at the margin.  The run
// leaves x, y and count at its last point.
struct YFExtractBranchRun {
  YUInt8* const* rows;
  YInt32 w, h;
  YInt32 x, y, steps, count;
  YInt32* xs;
  YInt32* ys;
  YInt32 endX[2], endY[2];
  YInt32 status;
  bool leftBlack;
};
void YFExtractWalkBranchRunScalar(YFExtractBranchRun* pRun) noexcept;
// Its SSE2 form (tracing_sse2.cpp; defined where SSE2 is compiled in): the
// step from one compare of the bytes x - 1 .. x + 2 of the three rows
// around the pixel (inside the rows: the pixel is two inside the image).
void YFExtractWalkBranchRunSse2(YFExtractBranchRun* pRun) noexcept;
// The analysis of the junction at (x, y) with a pass's block (full or
// light; the repair's form), and the entry point that takes its values one
// by one.
template <typename Params>
void YFExtractAnalyseJunction(const YFExtractPlane<YUInt8>& skeleton, YInt32 x, YInt32 y, YFExtractJunction* pRecord,
                              YBoolean restore, const Params& params) noexcept;
void YFExtractAnalyseJunction(YInt32 w, YInt32 h, YUInt8** skeleton, YInt32 x, YInt32 y, YFExtractJunction* pRecord,
                              YBoolean restore, YInt32 T, YBoolean useOldDir) noexcept;
YInt32 YFExtractJunctionShape(const YFExtractJunction* pRecord, YInt32 dir1, YInt32 dir2, YInt32 dir3, YInt32 dir4,
                              YInt32 dir5) noexcept;
// The stages over a pass's block (full or light): the junction at (x, y)
// repaired, and every junction of the skeleton outside the bad areas (which
// repairs each with the stage form); the entry points that take the block's
// values one by one.
template <typename Params>
void YFExtractRepairJunction(const YFExtractPlane<YUInt8>& skeleton, YInt32 x, YInt32 y, const Params& p) noexcept;
template <typename Params>
void YFExtractEliminateEyes(const YFExtractPlane<YUInt8>& skeleton, YUInt8* const* orientation,
                            const Params& p) noexcept;
void YFExtractRepairJunction(YInt32 w, YInt32 h, YUInt8** skeleton, YInt32 x, YInt32 y, YInt32 T, YBoolean useOldDir,
                             YInt32 dir1, YInt32 dir2, YInt32 dir3, YInt32 dir4, YInt32 dir5, YInt32 length1,
                             YInt32 length2, YInt32 length3, YInt32 lengthT, YInt32 dirDiff) noexcept;
void YFExtractEliminateEyes(YInt32 w, YInt32 h, YUInt8** skeleton, YUInt8* const* orientation, YInt32 T,
                            YBoolean useOldDir, YInt32 dir1, YInt32 dir2, YInt32 dir3, YInt32 dir4, YInt32 dir5,
                            YInt32 length1, YInt32 length2, YInt32 length3, YInt32 lengthT, YInt32 dirDiff) noexcept;

// The minutia filter.  The stages over the full and the light block in the
// pass's window, cutting to maxCount; the entry points that take the block's
// values one by one.
template <typename Params>
YResult YFExtractFilterMinutiae(const YFExtractProcessingWindow& window, YUInt8* const* orientation,
                                HYFSubRecord hSubRecord, YInt32 maxCount, const Params& p) noexcept;
template <typename Params>
YResult YFExtractFilterMinutiaeLight(const YFExtractProcessingWindow& window, YUInt8* const* orientation,
                                     HYFSubRecord hSubRecord, YInt32 maxCount, const Params& p) noexcept;
YResult YFExtractFilterMinutiae(YInt32 w, YInt32 h, YUInt8* const* orientation, HYFSubRecord hSubRecord,
                                YInt32 distance, YInt32 count, YInt32 endsDistance, YInt32 bifurcationsDistance,
                                YInt32 dirDiff, YInt32 edgeDistance, YInt32 maxX, YInt32 maxY, YInt32 maxCount,
                                YBoolean qualitySorting) noexcept;
YResult YFExtractFilterMinutiaeLight(YInt32 w, YInt32 h, YUInt8* const* orientation, HYFSubRecord hSubRecord,
                                     YInt32 distance, YInt32 count, YInt32 twoDistance, YInt32 edgeDistance,
                                     YInt32 maxX, YInt32 maxY, YInt32 maxCount, YBoolean qualitySorting) noexcept;

// Ridge counts.  The mask holds 0 ridge, 255 valley, 100 blocked.
inline constexpr YUInt8 kYFExtractMaskBlocked = 100;
inline constexpr YInt32 kYFExtractRidgeWalkSteps = 510;
// A ridge-erasing walk along a plain line over a mask whose rows lie in one
// block at one stride (the row array right after the last row): from pixel,
// at (x, y), strictly inside box (which lies in the mask), at most steps
// steps while the position stays strictly inside the box.  A step whitens
// the pixel, records it in rows and columns (room for steps points), and
// reads its walk index: the eight neighbours NW, N, NE, W, E, SW, S, SE as
// bits 0 .. 7, set where black (zero).  The walk goes on where
// crossings[index] is 1, moving pixel by offsets[index] and the position by
// dx[index], dy[index]; else the line ended (ended set, that step's point
// recorded, the position left at it).  Returns the steps taken.  The test
// of the box is made once for as many steps as the position is inside it.
struct YFExtractLineRun {
  YUInt8* pixel;
  std::ptrdiff_t stride;
  const std::ptrdiff_t* offsets;
  const YUInt8* crossings;
  const YInt8* dx;
  const YInt8* dy;
  YFExtractBox box;
  YInt32 x, y, steps;
  YInt32* rows;
  YInt32* columns;
  bool ended;
};
YInt32 YFExtractWalkLineRunScalar(YFExtractLineRun* pRun) noexcept;
// Its SSE2 form (tracing_sse2.cpp; defined where SSE2 is compiled in): the
// index from three 4-byte loads, one compare and a byte mask; it also reads
// the byte right of each neighbourhood's rows (inside the block: the next
// row, or the row array after the last).
YInt32 YFExtractWalkLineRunSse2(YFExtractLineRun* pRun) noexcept;
// The SSE2 forms of the minutia attributes' window sums (in
// minutiae_store_sse2.cpp, chosen by the kernel form): over a box inside
// an image w pixels wide, the sum of its bytes (the quality) and the sum of
// the folded differences of its 7-bit orientations from centre (the
// curvature).
YInt64 YFExtractQualitySumSse2(YUInt8* const* image, YInt32 w, const YFExtractBox& box) noexcept;
YInt64 YFExtractCurvatureSumSse2(YUInt8* const* orientation, YInt32 w, const YFExtractBox& box,
                                 YInt32 centre) noexcept;
// The same 32 pixels a step (minutiae_store_avx2.cpp, chosen by the AVX2
// form; defined where AVX2 is compiled in).
YInt64 YFExtractQualitySumAvx2(YUInt8* const* image, YInt32 w, const YFExtractBox& box) noexcept;
YInt64 YFExtractCurvatureSumAvx2(YUInt8* const* orientation, YInt32 w, const YFExtractBox& box,
                                 YInt32 centre) noexcept;
void YFExtractBuildRidgeCountMask(YInt32 w, YInt32 h, YUInt8* const* skeleton, YUInt8* const* orientation,
                                  YUInt8** mask, YInt32 window) noexcept;
// Where ridge-erasing walks start, how many there are and the steps each
// may take.
struct YFExtractRidgeWalks {
  YInt32 x, y, walks, maxSteps;
};
// The two minutiae of a pair.
struct YFExtractMinutiaPair {
  YInt32 x1, y1;
  YFMinutiaType type1;
  YInt32 x2, y2;
  YFMinutiaType type2;
};
// The stage forms the counting runs (on a mask view, inside a box) and the
// entry points that take their values one by one: the walks from a point,
// those from a minutia (one from an ending, three from a bifurcation), and
// the count of one pair with a pass's block (full or light).
YResult YFExtractEraseRidge(const YFExtractPlane<YUInt8>& mask, const YFExtractBox& box,
                            const YFExtractRidgeWalks& start, YFExtractWalkLists* pLists) noexcept;
YResult YFExtractEraseRidge(YUInt8** mask, YInt32 maxX, YInt32 maxY, const YFExtractBox& box, YInt32 x, YInt32 y,
                            YInt32 walks, YFExtractWalkLists* pLists, YInt32 maxSteps) noexcept;
YResult YFExtractEraseMinutiaRidges(YUInt8** mask, YInt32 maxX, YInt32 maxY, const YFExtractBox& box, YInt32 x,
                                    YInt32 y, YFMinutiaType type, YFExtractWalkLists* pLists) noexcept;
// *pCount receives the ridge count of one pair (crossings + 1), or -1 when
// blocked or when a minutia lies outside the image.
template <typename Params>
YResult YFExtractCountRidgesBetween(const YFExtractPlane<const YUInt8>& skeleton, YUInt8** mask,
                                    const YFExtractMinutiaPair& pair, const Params& params, YFExtractWalkLists* pLists,
                                    YInt32* pCount) noexcept;
YResult YFExtractCountRidgesBetween(YInt32 w, YInt32 h, YUInt8* const* skeleton, YUInt8** mask, YInt32 x1, YInt32 y1,
                                    YFMinutiaType type1, YInt32 x2, YInt32 y2, YFMinutiaType type2, YBoolean pwa,
                                    YInt32 window, YInt32 edge, YFExtractWalkLists* pLists, YInt32* pCount) noexcept;
// The set and the record that owns it.
struct YFExtractRecordSet {
  HYFRecord hRecord;
  HYFSubRecord hSubRecord;
};
// The stage over a pass's block (full or light): the set's neighbours
// chosen afresh (unless keepNeighbors) and their ridge counts on the
// skeleton (mask is overwritten); the entry point that takes the block's
// values one by one.
template <typename Params>
YResult YFExtractComputeRidgeCounts(const YFExtractPlane<const YUInt8>& skeleton, YUInt8* const* orientation,
                                    YUInt8** mask, const YFExtractRecordSet& target, YBoolean keepNeighbors,
                                    const Params& params) noexcept;
YResult YFExtractComputeRidgeCounts(YInt32 w, YInt32 h, YUInt8* const* skeleton, YUInt8* const* orientation,
                                    YUInt8** mask, HYFRecord hRecord, HYFSubRecord hSubRecord,
                                    YBoolean keepNeighbors, YBoolean pwa, YInt32 window, YInt32 edge) noexcept;
