// What the binary clean-up's scalar file (cleanup.cpp) shares with its SSE2
// file: the row kernels of the two majority filters and of the two G counts.
// Private to the library.
#pragma once

#include "biometrics/extraction/extraction_private.h"
#include "biometrics/extraction/window_sums_private.h"

// Three rows of a binary image (0/255), the middle one the row worked on.
struct YFExtractCleanupRows {
  const YUInt8* above;
  const YUInt8* row;
  const YUInt8* below;
};
// The G value's counts: n usable positions, m of them mixed.
struct YFExtractGCounts {
  YInt64 n = 0, m = 0;
};

// The SSE2 row kernels.  Each does the leading part of an interior row of w
// pixels, eight pixels a step, and returns where the scalar loop goes on: 1
// (2 for the doubled grid) when it did nothing, as in builds without SSE2.
// The plain majority of pixels 1 .. into out (rows up to
// kYFExtractColumnSumsWidth pixels, their column sums in the form the stage
// chose); the centre-weighted one of pixels 1 .. (rows of at least 10
// pixels); the G counts of pixels 1 .. (rows up to
// kYFExtractColumnSumsWidth pixels) and of the doubled grid's positions 2 ..
// with row and its neighbour row (rows of at least 10 pixels), added to
// *pCounts.
YInt32 YFExtractMajorityRowSse2(YFExtractKernelForm form, YInt32 w, const YFExtractCleanupRows& rows,
                                YUInt8* out) noexcept;
YInt32 YFExtractMajorityLightRowSse2(YInt32 w, const YFExtractCleanupRows& rows, YUInt8* out) noexcept;
YInt32 YFExtractGRowSse2(YFExtractKernelForm form, YInt32 w, const YFExtractCleanupRows& rows,
                         const YUInt8* orientation, YFExtractGCounts* pCounts) noexcept;
YInt32 YFExtractGLightRowSse2(YInt32 w, const YUInt8* row, const YUInt8* neighbour, const YUInt8* orientation,
                              YFExtractGCounts* pCounts) noexcept;
