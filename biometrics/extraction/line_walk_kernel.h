// The ridge-erasing walk along a plain line (YFExtractLineRun) written once
// over the reading of a pixel's walk index: ridge_counts.cpp instantiates it
// with the scalar index, tracing_sse2.cpp with the SSE2 one.  The index is
// read before the pixel is whitened (it does not read the pixel itself), so
// that the vector loads come before the store.  Internal linkage, so that
// each file keeps its own code.
#pragma once

#include "biometrics/extraction/skeleton_private.h"

#include <algorithm>

namespace {

// index(pixel, stride) gives the walk index of the pixel at that address.
template <typename Index>
[[gnu::always_inline]] inline YInt32 WalkLineRun(YFExtractLineRun* pRun, Index index) noexcept {
  YUInt8* pixel = pRun->pixel;
  const std::ptrdiff_t stride = pRun->stride;
  const std::ptrdiff_t* const offsets = pRun->offsets;
  const YUInt8* const crossings = pRun->crossings;
  const YInt8* const dx = pRun->dx;
  const YInt8* const dy = pRun->dy;
  const YFExtractBox b = pRun->box;
  YInt32* const rows = pRun->rows;
  YInt32* const columns = pRun->columns;
  const YInt32 steps = pRun->steps;
  YInt32 x = pRun->x, y = pRun->y;
  YInt32 k = 0;
  bool ended = false;
  // A step moves at most one pixel, so from a point d pixels inside the box
  // the next d steps stay strictly inside it.
  for (;;) {
    const YInt32 end = k + std::min({x - b.x0, b.x1 - x, y - b.y0, b.y1 - y, steps - k});
    if (end <= k) break;
    for (; k < end; k++) {
      const YInt32 at = index(pixel, stride);
      *pixel = 255;
      rows[k] = y;
      columns[k] = x;
      if (crossings[at] != 1) {
        ended = true;
        break;
      }
      pixel += offsets[at];
      x += dx[at];
      y += dy[at];
    }
    if (ended) break;
  }
  pRun->pixel = pixel;
  pRun->x = x;
  pRun->y = y;
  pRun->ended = ended;
  return k;
}

}  // namespace
