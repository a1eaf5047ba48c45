// Walking the skeleton: directions of vectors, the crossing number that
// classifies a skeleton pixel, the single walk step, the segment rasteriser
// with its test and drawing forms, the line walk from a ridge ending, and the
// gap bridging that joins two endings facing each other across a break.
#include "biometrics/extraction/skeleton_private.h"
#include "biometrics/extraction/thinning_private.h"

#include <algorithm>

#include "biometrics/extraction/branch_walk_kernel.h"

namespace {

inline YInt64 Abs64(YInt64 v) noexcept { return v < 0 ? -v : v; }

inline YInt64 SquaredDistance(YInt32 dRow, YInt32 dCol) noexcept {
  return static_cast<YInt64>(dRow) * dRow + static_cast<YInt64>(dCol) * dCol;
}

YInt64 WalkSize(YInt32 length, YBoolean useDistance) noexcept {
  YInt64 l = length < 0 ? 0 : length;
  return useDistance ? l * l : l;
}

// Calls f(x) for every x in x0 .. x1, in order, where row[x] is black, f
// returning false to stop; f must leave the row as it found it, so that the
// black pixels of each eight-pixel word are taken from one read.
template <typename F>
bool ForEachBlackPixelOfKeptRow(const YUInt8* row, YInt32 x0, YInt32 x1, F f) noexcept {
  YInt32 x = x0;
  for (; x <= x1 && x1 - x >= 7; x += 8) {
    YUInt64 v;
    std::memcpy(&v, row + x, sizeof v);
    // The high bit of every zero byte, exactly.
    const YUInt64 low = 0x7F7F7F7F7F7F7F7FULL;
    for (YUInt64 zero = ~(((v & low) + low) | v | low); zero != 0; zero &= zero - 1) {
      if (!f(x + std::countr_zero(zero) / 8)) return false;
    }
  }
  for (; x <= x1; x++) {
    if (row[x] == 0 && !f(x)) return false;
  }
  return true;
}

}  // namespace

YResult YFExtractWalkLists::Allocate(YInt32 n) noexcept {
  // Both lists are resized before the capacity changes, so a failure leaves
  // it true of both.
  void* p = rowList.get();
  Y_CHECK(YMemoryReallocateArray(sizeof(YInt32), &p, n));
  *rowList.inOut() = p;
  p = columnList.get();
  Y_CHECK(YMemoryReallocateArray(sizeof(YInt32), &p, n));
  *columnList.inOut() = p;
  capacity = n;
  count = 0;
  return Y_OK;
}

YResult YFExtractWalkLists::Grow() noexcept {
  YInt32 grown = capacity == 0 ? 2 * kYFExtractRidgeWalkSteps : capacity > 0x3FFFFFFF ? 0x7FFFFFFF : 2 * capacity;
  if (grown <= count) return Y_REPORT_CODE(Y_E_OVERFLOW);
  const YInt32 kept = count;
  Y_CHECK(Allocate(grown));
  count = kept;
  return Y_OK;
}

namespace {

constexpr YFExtractKernelRow<YFExtractSkeletonKernels> kSkeletonRows[] = {
    {YFExtractKernelForm::kScalar, {}},
    YFE_KERNEL_ROW_SSE2({{nullptr, YFExtractPackRowSse2}, nullptr, YFExtractCrossingPixelsSse2})
    YFE_KERNEL_ROW_AVX2({{YFExtractPackBlackPixelsAvx2, YFExtractPackRowSse2}, YFExtractCrossingPixelsAvx2,
                         YFExtractCrossingPixelsSse2})};

}  // namespace

const YFExtractSkeletonKernels& YFExtractSkeletonKernelsFor(YFExtractKernelForm form) noexcept {
  return YFExtractKernelsOfForm(kSkeletonRows, form);
}

YInt32 YFExtractWalkTraceRunScalar(YFExtractTraceRun* pRun) noexcept {
  return WalkTraceRun(pRun, [](YUInt8* const* around, YInt32 x) { return ScalarStepOf(around, x); });
}

namespace {

constexpr YFExtractKernelRow<YFExtractWalkKernels> kWalkRows[] = {
    {YFExtractKernelForm::kScalar, {YFExtractWalkTraceRunScalar}},
    YFE_KERNEL_ROW_SSE2({YFExtractWalkTraceRunSse2})};

}  // namespace

const YFExtractWalkKernels& YFExtractWalkKernelsFor(YFExtractKernelForm form) noexcept {
  return YFExtractKernelsOfForm(kWalkRows, form);
}

void YFExtractPackBlackPixels(const YUInt8* row, YInt32 w, YUInt64* words, YFExtractKernelForm form) noexcept {
  YFExtractPackBlackPixels(row, w, words, YFExtractSkeletonKernelsFor(form).pack);
}

void YFExtractPackBlackPixels(const YUInt8* row, YInt32 w, YUInt64* words, const YFExtractPackKernels& k) noexcept {
  // The wide packing takes the whole row from 32 pixels, the narrow one
  // whole words, or the whole row from 16 pixels.
  if (k.wide != nullptr && k.wide(row, w, words) == w) return;
  const YInt32 packed = k.narrow != nullptr ? k.narrow(row, w, words) : 0;
  for (YInt32 x = packed; x < w; x += 64) {
    YUInt64 word = 0;
    const YInt32 n = std::min(64, w - x);
    YInt32 i = 0;
    for (; i + 8 <= n; i += 8) {
      YUInt64 v;
      std::memcpy(&v, row + x + i, sizeof v);
      // The high bit of every zero byte, exactly, gathered into a byte.
      const YUInt64 low = 0x7F7F7F7F7F7F7F7FULL;
      const YUInt64 zero = ~(((v & low) + low) | v | low);
      word |= (((zero >> 7) * 0x0102040810204080ULL) >> 56) << i;
    }
    for (; i < n; i++) word |= static_cast<YUInt64>(row[x + i] == 0 ? 1 : 0) << i;
    words[1 + x / 64] = word;
  }
}

void YFExtractCrossingPixels(const YUInt64* above, const YUInt64* row, const YUInt64* below, YInt32 count,
                             YInt32 wanted, YUInt64* hits) noexcept {
  for (YInt32 k = 1; k <= count; k++) {
    const YUInt64 a = above[k], r = row[k], b = below[k];
    // Each neighbour's bit moved to the pixel's column: x + 1 from the right
    // (the next word's lowest bit), x - 1 from the left; clockwise from N.
    const YUInt64 n[8] = {a,
                          a >> 1 | above[k + 1] << 63,
                          r >> 1 | row[k + 1] << 63,
                          b >> 1 | below[k + 1] << 63,
                          b,
                          b << 1 | below[k - 1] >> 63,
                          r << 1 | row[k - 1] >> 63,
                          a << 1 | above[k - 1] >> 63};
    // The background-to-ridge steps around the ring, counted bit-sliced to
    // two bits: the crossing number is at most 4, so 1 and 3 are the odd
    // counts with the second bit clear and set.
    YUInt64 ones = 0, twos = 0;
    for (YInt32 i = 0; i < 8; i++) {
      const YUInt64 t = ~n[i] & n[(i + 1) % 8];
      twos ^= ones & t;
      ones ^= t;
    }
    const YUInt64 hit = wanted == kYFExtractEndings ? ones & ~twos : wanted == kYFExtractJunctions ? ones & twos : ones;
    hits[k] = r & hit;
  }
}

namespace {

// The direction of (ax, ay), both at least 0, in its quadrant's terms: the
// entry of the neighbour-distance table after the magnitudes' scaling.
YInt32 TableDirection(const YUInt16* table, YInt64 ax, YInt64 ay, YBoolean useOldDir) noexcept {
  YInt64 larger = std::max(ax, ay);
  if (useOldDir && larger >= 50) {
    ax = (larger / 2 + ax * 49) / larger;
    ay = (larger / 2 + ay * 49) / larger;
  } else if (larger > 255) {
    ax = (larger + ax * 510) / (2 * larger);
    ay = (larger + ay * 510) / (2 * larger);
  }
  return table[ay * 256 + ax] & 0xFF;
}

}  // namespace

YInt32 YFExtractDirection(YInt32 dx, YInt32 dy, YBoolean useOldDir) noexcept {
  return DirectionInQuadrant(TableDirection(YFNeighborDistanceTable(), Abs64(dx), Abs64(dy), useOldDir), dx, dy);
}

YInt32 YFExtractDirectionDifference(YInt32 a, YInt32 b) noexcept {
  YInt32 d = a > b ? a - b : b - a;
  return d > 128 ? 256 - d : d;
}

YInt32 YFExtractCrossingNumber(YUInt8* const* image, YInt32 y, YInt32 x, YUInt8* neighbours) noexcept {
  for (YInt32 k = 0; k < 8; k++) {
    neighbours[k] = image[y + kYFExtractNeighbourOffsets[k][1]][x + kYFExtractNeighbourOffsets[k][0]];
  }
  neighbours[8] = neighbours[0];
  YInt32 steps = 0;
  for (YInt32 k = 0; k < 8; k++) steps += neighbours[k] != 0 && neighbours[k + 1] == 0 ? 1 : 0;
  return steps;
}

YInt32 YFExtractPixelCrossingNumber(YUInt8* const* image, YInt32 y, YInt32 x) noexcept {
  if (image[y][x] != 0) return -1;
  return kYFExtractNeighbourCodes.crossings[YFExtractNeighbourCode(image, y, x)];
}

YBoolean YFExtractTraceStep(YUInt8** image, YInt32* pRow, YInt32* pColumn, const YUInt8* neighbours, YInt32* rows,
                            YInt32* columns, YInt32* pCount) noexcept {
  image[*pRow][*pColumn] = 255;
  rows[*pCount] = *pRow;
  columns[*pCount] = *pColumn;
  ++*pCount;
  for (YInt32 k : kYFExtractTraceOrder) {
    if (neighbours[k] == 0) {
      *pColumn += kYFExtractNeighbourOffsets[k][0];
      *pRow += kYFExtractNeighbourOffsets[k][1];
      return Y_TRUE;
    }
  }
  return Y_FALSE;
}

void YFExtractRestorePoints(YUInt8** image, const YInt32* rows, const YInt32* columns, YInt32 count) noexcept {
  // Four points a step: the loop's count and test once for four stores;
  // the last one to three points without a loop (every store writes 0, so
  // their order does not matter).
  YInt32 i = 0;
  for (; i + 4 <= count; i += 4) {
    image[rows[i]][columns[i]] = 0;
    image[rows[i + 1]][columns[i + 1]] = 0;
    image[rows[i + 2]][columns[i + 2]] = 0;
    image[rows[i + 3]][columns[i + 3]] = 0;
  }
  switch (count - i) {
    case 3:
      image[rows[i + 2]][columns[i + 2]] = 0;
      [[fallthrough]];
    case 2:
      image[rows[i + 1]][columns[i + 1]] = 0;
      [[fallthrough]];
    case 1:
      image[rows[i]][columns[i]] = 0;
      break;
    default:
      break;
  }
}

void YFExtractRasterLine(YInt32 row0, YInt32 col0, YInt32 row1, YInt32 col1, YInt32* rows, YInt32* columns,
                         YInt32* pCount) noexcept {
  YFExtractForEachSegmentPixel(row0, col0, row1, col1, [&](YInt32 k, YInt32 steps, YInt32 row, YInt32 col) {
    if (k == steps) return false;
    rows[*pCount] = row;
    columns[*pCount] = col;
    ++*pCount;
    return true;
  });
}

YInt32 YFExtractSegmentHitsRidge(YInt32 col0, YInt32 row0, YInt32 col1, YInt32 row1, YUInt8* const* image) noexcept {
  if (col0 == col1 && row0 == row1) return 1;
  YInt32 hit = 0;
  YFExtractForEachSegmentPixel(row0, col0, row1, col1, [&](YInt32 k, YInt32 steps, YInt32 row, YInt32 col) {
    if (k == steps) return false;
    if (k > 0 && !(row == row1 && col == col1) && image[row][col] == 0) {
      hit = 1;
      return false;
    }
    return true;
  });
  return hit;
}

void YFExtractDrawSegment(YInt32 col0, YInt32 row0, YInt32 col1, YInt32 row1, YUInt8** image) noexcept {
  YFExtractForEachSegmentPixel(row0, col0, row1, col1, [&](YInt32, YInt32, YInt32 row, YInt32 col) {
    image[row][col] = 0;
    return true;
  });
  image[row1][col1] = 0;
}

YInt32 YFExtractWalkListSize(YInt64 partSize, YInt32 w, YInt32 h) noexcept {
  YInt64 pixels = static_cast<YInt64>(w < 0 ? 0 : w) * (h < 0 ? 0 : h);
  YInt64 n = std::min(partSize, pixels);
  return static_cast<YInt32>(std::clamp<YInt64>(n, 1, 0x7FFFFFFF));
}

YInt32 YFExtractTraceLine(const YFExtractPlane<YUInt8>& skeleton, YInt32 row, YInt32 col, const YFExtractLineWalk& walk,
                          const YFExtractPoints& points) noexcept {
  const YInt32 length = walk.length, minLength = walk.minLength, stepLimit = walk.stepLimit;
  const YBoolean useDistance = walk.useDistance, useOldDir = walk.useOldDir;
  YInt32* const pCount = points.pCount;
  const YFExtractWalkKernels& kernels =
      walk.kernels != nullptr ? *walk.kernels : YFExtractWalkKernelsFor(YFExtractChooseKernelForm());
  // Without the distance limit the walk takes at most length steps.
  const YInt32 steps = useDistance ? stepLimit : std::min(length, stepLimit);
  YFExtractTraceRun run{skeleton.rows, skeleton.w, skeleton.h, col, row, steps, 0, points.columns, points.rows,
                        col, row, useDistance ? static_cast<YInt64>(length) * length : -1};
  kernels.traceRun(&run);
  const YInt32 r = run.y, c = run.x, count = run.count;
  *pCount = count;
  bool tooShort = useDistance ? SquaredDistance(r - row, c - col) < static_cast<YInt64>(minLength) * minLength
                              : *pCount < minLength;
  return tooShort ? -1 : YFExtractDirection(c - col, r - row, useOldDir);
}

YInt32 YFExtractTraceLine(YInt32 w, YInt32 h, YUInt8** image, YInt32 row, YInt32 col, YInt32 length,
                          YInt32 minLength, YInt32 stepLimit, YBoolean useDistance, YBoolean useOldDir, YInt32* rows,
                          YInt32* columns, YInt32* pCount) noexcept {
  return YFExtractTraceLine(YFExtractPlane<YUInt8>{w, h, image}, row, col,
                            {length, minLength, stepLimit, useDistance, useOldDir}, {rows, columns, pCount});
}

YResult YFExtractTraceDirection(YInt32 w, YInt32 h, YUInt8** image, YInt32 row, YInt32 col, YInt32 length,
                                YInt32 minLength, YBoolean useDistance, YBoolean useOldDir,
                                YInt32* pDirection) noexcept {
  Y_CHECK_ARG_NULL(pDirection);
  *pDirection = -1;
  YFExtractWalkLists lists;
  Y_CHECK(lists.Allocate(YFExtractWalkListSize(WalkSize(length, useDistance), w, h)));
  *pDirection = YFExtractTraceLine(YFExtractPlane<YUInt8>{w, h, image}, row, col,
                                   {length, minLength, lists.capacity, useDistance, useOldDir},
                                   {lists.rows(), lists.columns(), &lists.count});
  YFExtractRestorePoints(image, lists.rows(), lists.columns(), lists.count);
  return Y_OK;
}

YResult YFExtractTraceDirectionStep(YInt32 w, YInt32 h, YUInt8** image, YInt32 row, YInt32 col, YInt32 length,
                                    YInt32 minLength, YBoolean useDistance, YBoolean useOldDir,
                                    YInt32* pDirection) noexcept {
  return ycore::SlotResult(
      YFExtractTraceDirection(w, h, image, row, col, length, minLength, useDistance, useOldDir, pDirection));
}

template <typename Params>
YResult YFExtractBridgeGaps(const YFExtractPlane<YUInt8>& skeleton, YUInt8* const* orientation,
                            const Params& params) noexcept {
  const YInt32 w = skeleton.w, h = skeleton.h;
  // The rows in a register: the scan's visits walk and search them.
  YUInt8** const skeletonRows = skeleton.rows;
  const YInt32 traceLength = params.LinesEliminationTraceLength, minLength = params.LinesEliminationMinLength;
  const YBoolean useDistance = params.TraceCorrectLength, useOldDir = params.UseOldDirCompute;
  YInt32 window = params.LinesEliminationWindow;
  const YInt32 dirDiff = params.LinesEliminationDirDiff;
  if (w < 3 || h < 3) return Y_OK;
  window = std::max(window, 0);
  // The start's walk, then the segment to its partner (at most window + 1
  // points); the partner's own walk has lists of its own.
  const YInt32 walkSize = YFExtractWalkListSize(WalkSize(traceLength, useDistance), w, h);
  const YInt32 segmentSize = std::min(window, std::max(w, h)) + 1;
  YFExtractWalkLists walk, partner;
  Y_CHECK(walk.Allocate(static_cast<YInt32>(std::min<YInt64>(static_cast<YInt64>(walkSize) + segmentSize, 0x7FFFFFFF))));
  Y_CHECK(partner.Allocate(walkSize));
  YInt32* rows = walk.rows();
  YInt32* columns = walk.columns();
  const YFExtractWalkKernels* const kernels = &YFExtractWalkKernelsFor(YFExtractChooseKernelForm());
  const YFExtractLineWalk startWalk{traceLength, minLength, walkSize, useDistance, useOldDir, kernels};
  const YFExtractLineWalk partnerWalk{traceLength, minLength, partner.capacity, useDistance, useOldDir, kernels};
  // The directions from a start to the pixels of its window, one byte each,
  // computed once: every black pixel of every window asks.  Windows wider
  // than the image reach no further than its size; very wide ones compute
  // each direction they need.
  const YInt32 reach = std::min(window, std::max(w, h)), side = 2 * reach + 1;
  const bool remembered = reach <= 64;
  YFExtractBlock<YUInt8> directions;
  if (remembered) {
    Y_CHECK(directions.AllocateUncleared(static_cast<YInt64>(side) * side));
    // Each magnitude pair's table direction once, then each pixel's in its
    // quadrant, as the direction of its offset would give it.
    const YUInt16* const table = YFNeighborDistanceTable();
    YUInt8 inQuadrant[65 * 65];
    for (YInt32 ay = 0; ay <= reach; ay++) {
      for (YInt32 ax = 0; ax <= reach; ax++) {
        inQuadrant[ay * (reach + 1) + ax] = static_cast<YUInt8>(TableDirection(table, ax, ay, useOldDir));
      }
    }
    // Each row in two halves, so that the quadrant's choice is made once a
    // half.
    YUInt8* d = directions.get();
    for (YInt32 dy = -reach; dy <= reach; dy++) {
      const YUInt8* const t = inQuadrant + (dy < 0 ? -dy : dy) * (reach + 1);
      for (YInt32 dx = -reach; dx <= 0; dx++) *d++ = static_cast<YUInt8>(DirectionInQuadrant(t[-dx], dx, dy));
      for (YInt32 dx = 1; dx <= reach; dx++) *d++ = static_cast<YUInt8>(DirectionInQuadrant(t[dx], dx, dy));
    }
  }
  // For windows of at most 64 rows, the rows (bit dy + reach) and the
  // columns (bit dx + reach) that hold each direction: a start's search
  // passes over the rows that hold none of its range, and in a row over the
  // pixels left and right of every column that holds one.
  const bool byRows = remembered && side <= 64;
  YUInt64 rowsOf[256] = {}, columnsOf[256] = {};
  if (byRows) {
    const YUInt8* d = directions.get();
    for (YInt32 r = 0; r < side; r++) {
      for (YInt32 c = 0; c < side; c++, d++) {
        rowsOf[*d] |= 1ULL << r;
        columnsOf[*d] |= 1ULL << c;
      }
    }
  }
  // A partner's tests after the direction's: all must hold, none changes the
  // image; the first partner found is bridged to and ends the search.
  auto bridgesTo = [&](YInt32 x, YInt32 y, YInt32 px, YInt32 py, YInt32 V, YInt32* pCount) {
    if (kYFExtractNeighbourCodes.crossings[YFExtractNeighbourCode(skeletonRows, py, px)] != 1) return false;
    if (YFExtractSegmentHitsRidge(x, y, px, py, skeletonRows) != 0) return false;
    YInt32 X = YFExtractTraceLine(skeleton, py, px, partnerWalk, {partner.rows(), partner.columns(), &partner.count});
    YFExtractRestorePoints(skeletonRows, partner.rows(), partner.columns(), partner.count);
    if (X < 0 || YFExtractDirectionDifference(X, (V + 128) & 0xFF) < dirDiff) return false;
    YFExtractRasterLine(y, x, py, px, rows, columns, pCount);
    return true;
  };
  // A direction V differs from a start's direction d by at least dirDiff
  // (folded) exactly when (V - d - dirDiff) mod 256 lies below
  // 257 - 2 dirDiff: one wrapped range, tested on eight pixels at once.
  const bool anyDirection = dirDiff <= 0, noDirection = dirDiff > 128;
  const YUInt64 kOnes = 0x0101010101010101ULL, kHigh = 0x8080808080808080ULL;
  const YUInt64 rangeWidth = anyDirection || noDirection ? 0 : static_cast<YUInt64>(257 - 2 * dirDiff) * kOnes;
  // The pixels of eight that are black and whose direction bytes lie in the
  // range from rangeStart: the high bit of each such byte.
  auto candidates = [&](const YUInt8* pixels, const YUInt8* directionBytes, YUInt64 rangeStart) {
    YUInt64 v, V;
    std::memcpy(&v, pixels, sizeof v);
    const YUInt64 low = 0x7F7F7F7F7F7F7F7FULL;
    const YUInt64 black = ~(((v & low) + low) | v | low);
    if (anyDirection || black == 0) return black;
    std::memcpy(&V, directionBytes, sizeof V);
    // Bytewise u = V - rangeStart and u - rangeWidth, each without borrows
    // between the bytes; the borrow out of the second is u < rangeWidth.
    const YUInt64 u = ((V | kHigh) - (rangeStart & ~kHigh)) ^ ((V ^ ~rangeStart) & kHigh);
    const YUInt64 r = ((u | kHigh) - (rangeWidth & ~kHigh)) ^ ((u ^ ~rangeWidth) & kHigh);
    return black & ((~u & rangeWidth) | (~(u ^ rangeWidth) & r)) & kHigh;
  };
  // The starts: the line ends (black, crossing number 1).  A start's walk
  // and search leave the image as they found it unless they bridge a gap.
  YFExtractScanCrossings(skeletonRows, w, {1, 1, w - 2, h - 2}, kYFExtractEndings, [&](YInt32 x, YInt32 y) {
      if ((orientation[y][x] & 0x80) != 0) return YFExtractScan::kOn;
      YInt32 count = 0;
      YInt32 direction = YFExtractTraceLine(skeleton, y, x, startWalk, {rows, columns, &count});
      bool found = false;
      if (direction >= 0 && !noDirection) {
        const YInt32 y0 = std::max(y - window, 1), y1 = std::min(y + window, h - 2);
        const YInt32 x0 = std::max(x - window, 1), x1 = std::min(x + window, w - 2);
        if (remembered) {
          // Eight pixels at a time: only the black ones in the direction's
          // range are tried, in the order of the scan; a window narrower
          // than eight pixels is taken a pixel at a time.
          const YInt32 first = (direction + dirDiff) & 0xFF;
          const YUInt64 rangeStart = static_cast<YUInt64>(first) * kOnes;
          // The row's pixels from column xa to xb.
          auto searchRow = [&](YInt32 py, YInt32 xa, YInt32 xb) {
            const YInt32 n = xb - xa + 1;
            const YUInt8* const row = skeletonRows[py];
            // The direction bytes of the row's pixels, indexed by column.
            const YUInt8* const toRow = directions.get() + static_cast<YInt64>(py - y + reach) * side + reach - x;
            auto tryBits = [&](YInt32 at, YUInt64 bits) {
              for (; bits != 0; bits &= bits - 1) {
                const YInt32 px = at + std::countr_zero(bits) / 8;
                if (bridgesTo(x, y, px, py, toRow[px], &count)) return true;
              }
              return false;
            };
            YInt32 px = xa;
            for (; xb - px >= 7; px += 8) {
              if (tryBits(px, candidates(row + px, toRow + px, rangeStart))) return true;
            }
            if (px > xb) return false;
            // The last eight pixels, less those already tried.
            const YInt32 at = xb - 7;
            if (n >= 8) return tryBits(at, candidates(row + at, toRow + at, rangeStart) & ~0ULL << 8 * (px - at));
            for (; px <= xb; px++) {
              if (row[px] != 0 || (!anyDirection && YFExtractDirectionDifference(toRow[px], direction) < dirDiff)) {
                continue;
              }
              if (bridgesTo(x, y, px, py, toRow[px], &count)) return true;
            }
            return false;
          };
          const YInt32 span = anyDirection ? 256 : 257 - 2 * dirDiff;
          if (byRows && span <= 64) {
            // The window's rows, less those without a direction of the range,
            // from the first to the last column that holds one.
            YUInt64 wanted = 0, columnsWanted = 0;
            for (YInt32 i = 0; i < span; i++) {
              wanted |= rowsOf[(first + i) & 0xFF];
              columnsWanted |= columnsOf[(first + i) & 0xFF];
            }
            const YInt32 r0 = y0 - y + reach, r1 = y1 - y + reach;
            wanted &= (~0ULL << r0) & (r1 == 63 ? ~0ULL : (1ULL << (r1 + 1)) - 1);
            if (wanted != 0) {
              const YInt32 xa = std::max(x0, x - reach + std::countr_zero(columnsWanted));
              const YInt32 xb = std::min(x1, x - reach + 63 - std::countl_zero(columnsWanted));
              for (; wanted != 0 && !found; wanted &= wanted - 1) {
                found = searchRow(y - reach + std::countr_zero(wanted), xa, xb);
              }
            }
          } else {
            for (YInt32 py = y0; py <= y1 && !found; py++) found = searchRow(py, x0, x1);
          }
        } else {
          for (YInt32 py = y0; py <= y1 && !found; py++) {
            // The black pixels of the row; the first partner ends the search.
            found = !ForEachBlackPixelOfKeptRow(skeletonRows[py], x0, x1, [&](YInt32 px) {
              YInt32 V = YFExtractDirection(px - x, py - y, useOldDir);
              if (YFExtractDirectionDifference(V, direction) < dirDiff) return true;
              return !bridgesTo(x, y, px, py, V, &count);
            });
          }
        }
      }
      YFExtractRestorePoints(skeletonRows, rows, columns, count);
      return found ? YFExtractScan::kReread : YFExtractScan::kOn;
  });
  return Y_OK;
}

template YResult YFExtractBridgeGaps(const YFExtractPlane<YUInt8>&, YUInt8* const*, const YFExtractParams&) noexcept;
template YResult YFExtractBridgeGaps(const YFExtractPlane<YUInt8>&, YUInt8* const*,
                                     const YFExtractLightParams&) noexcept;

YResult YFExtractBridgeGaps(YInt32 w, YInt32 h, YUInt8** skeleton, YUInt8* const* orientation, YInt32 traceLength,
                            YInt32 minLength, YBoolean useDistance, YBoolean useOldDir, YInt32 window,
                            YInt32 dirDiff) noexcept {
  YFExtractParams p{};
  p.LinesEliminationTraceLength = traceLength;
  p.LinesEliminationMinLength = minLength;
  p.TraceCorrectLength = useDistance;
  p.UseOldDirCompute = useOldDir;
  p.LinesEliminationWindow = window;
  p.LinesEliminationDirDiff = dirDiff;
  return YFExtractBridgeGaps(YFExtractPlane<YUInt8>{w, h, skeleton}, orientation, p);
}
