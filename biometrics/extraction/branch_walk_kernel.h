// The walks along a plain line of the minutia stages written once over the
// reading of a pixel's step: a junction's branch (YFExtractBranchRun) and a
// line walk from an ending or a bifurcation (YFExtractTraceRun).  eyes.cpp
// and tracing.cpp instantiate them with the neighbour code of the scalar
// form, tracing_sse2.cpp with one compare of the three rows around the
// pixel.  Internal linkage, so that each file keeps its own code.
#pragma once

#include "biometrics/extraction/skeleton_private.h"

#include <algorithm>

namespace {

// What a walk reads from a pixel's neighbours: its crossing number and the
// move to the first black neighbour in the walk's order (none: 0, 0).
struct BranchStep {
  YUInt8 crossings;
  YInt8 dx, dy;
  YUInt8 unused;
};

// The step of each neighbour code (N 1, NE 2, ... NW 128, set where black).
struct BranchStepTable {
  BranchStep of[256] = {};
  constexpr BranchStepTable() {
    for (YInt32 code = 0; code < 256; code++) {
      const YInt32 k = kYFExtractNeighbourCodes.step[code];
      of[code].crossings = kYFExtractNeighbourCodes.crossings[code];
      of[code].dx = static_cast<YInt8>(k < 0 ? 0 : kYFExtractNeighbourOffsets[k][0]);
      of[code].dy = static_cast<YInt8>(k < 0 ? 0 : kYFExtractNeighbourOffsets[k][1]);
    }
  }
};
constexpr BranchStepTable kBranchSteps;

// stepOf(around, x) gives the step of the pixel at column x of around[0],
// the rows above and below it being around[-1] and around[1].  kEnds: the
// earlier walks' ends to test, the first kEnds of endX and endY (the others
// are -1, which no point of the walk is).
template <YInt32 kEnds, typename StepOf>
[[gnu::always_inline]] inline void WalkBranchRunOf(YFExtractBranchRun* pRun, StepOf stepOf) noexcept {
  YUInt8* const* const rows = pRun->rows;
  const YInt32 w = pRun->w, h = pRun->h;
  YInt32* const xs = pRun->xs;
  YInt32* const ys = pRun->ys;
  const YInt32 end0x = pRun->endX[0], end0y = pRun->endY[0], end1x = pRun->endX[1], end1y = pRun->endY[1];
  YInt32 x = pRun->x, y = pRun->y, steps = pRun->steps, count = pRun->count;
  YInt32 status = 1;
  bool leftBlack = false;
  for (;;) {
    if (steps <= 0) {
      status = 1;
      break;
    }
    // A step moves at most one pixel, so from a point d pixels inside the
    // margin the next d steps stay inside it.
    const YInt32 inside = std::min({x - 2, w - 3 - x, y - 2, h - 3 - y});
    if (inside < 0) {
      status = -1;
      break;
    }
    const YInt32 n = std::min(inside + 1, steps);
    steps -= n;
    bool ended = false;
    for (YInt32 i = 0; i < n; i++) {
      YUInt8* const* const around = rows + y;
      const BranchStep s = stepOf(around, x);
      xs[count] = x;
      ys[count] = y;
      count++;
      if ((kEnds > 0 && x == end0x && y == end0y) || (kEnds > 1 && x == end1x && y == end1y)) {
        around[0][x] = 255;
        status = 2;
        ended = true;
        break;
      }
      if (s.crossings != 1) {
        status = s.crossings == 0 ? 0 : s.crossings == 2 ? 2 : -1;
        leftBlack = true;
        ended = true;
        break;
      }
      around[0][x] = 255;
      x += s.dx;
      y += s.dy;
    }
    if (ended) break;
  }
  pRun->x = x;
  pRun->y = y;
  pRun->count = count;
  pRun->status = status;
  pRun->leftBlack = leftBlack;
}

template <typename StepOf>
[[gnu::always_inline]] inline void WalkBranchRun(YFExtractBranchRun* pRun, StepOf stepOf) noexcept {
  if (pRun->endX[1] >= 0) {
    WalkBranchRunOf<2>(pRun, stepOf);
  } else if (pRun->endX[0] >= 0) {
    WalkBranchRunOf<1>(pRun, stepOf);
  } else {
    WalkBranchRunOf<0>(pRun, stepOf);
  }
}

// The step of the pixel at column x of around[0] from its neighbour code.
inline BranchStep ScalarStepOf(YUInt8* const* around, YInt32 x) noexcept {
  return kBranchSteps.of[YFExtractNeighbourCodeOfRows(around[-1], around[0], around[1], x)];
}

// stepOf as above, read only where the pixel is two inside the image on the
// right (one inside elsewhere); a pixel of the column before the last is
// read by ScalarStepOf.  Returns the steps taken.
template <bool kDistance, typename StepOf>
[[gnu::always_inline]] inline YInt32 WalkTraceRunOf(YFExtractTraceRun* pRun, StepOf stepOf) noexcept {
  YUInt8* const* const rows = pRun->rows;
  const YInt32 w = pRun->w, h = pRun->h;
  YInt32* const xs = pRun->xs;
  YInt32* const ys = pRun->ys;
  const YInt32 x0 = pRun->x0, y0 = pRun->y0;
  const YInt64 limit2 = pRun->limit2;
  YInt32 x = pRun->x, y = pRun->y, count = pRun->count;
  const YInt32 steps = pRun->steps;
  YInt32 k = 0;
  // One step: false where the walk ends.
  auto step = [&](YUInt8* const* around, const BranchStep& s) {
    if (kDistance && static_cast<YInt64>(x - x0) * (x - x0) + static_cast<YInt64>(y - y0) * (y - y0) >= limit2) {
      return false;
    }
    if (s.crossings != 1) return false;
    around[0][x] = 255;
    xs[count] = x;
    ys[count] = y;
    count++;
    x += s.dx;
    y += s.dy;
    return true;
  };
  while (k < steps) {
    if (y <= 0 || y >= h - 1 || x <= 0 || x >= w - 1) break;
    // A step moves at most one pixel, so from a point d pixels inside the
    // area the vector step reads the next d steps stay inside it.
    const YInt32 inside = std::min({x - 1, w - 3 - x, y - 1, h - 2 - y});
    if (inside < 0) {
      YUInt8* const* const around = rows + y;
      if (!step(around, ScalarStepOf(around, x))) break;
      k++;
      continue;
    }
    const YInt32 end = k + std::min(inside + 1, steps - k);
    bool ended = false;
    for (; k < end; k++) {
      YUInt8* const* const around = rows + y;
      if (!step(around, stepOf(around, x))) {
        ended = true;
        break;
      }
    }
    if (ended) break;
  }
  pRun->x = x;
  pRun->y = y;
  pRun->count = count;
  return k;
}

template <typename StepOf>
[[gnu::always_inline]] inline YInt32 WalkTraceRun(YFExtractTraceRun* pRun, StepOf stepOf) noexcept {
  return pRun->limit2 >= 0 ? WalkTraceRunOf<true>(pRun, stepOf) : WalkTraceRunOf<false>(pRun, stepOf);
}

}  // namespace
