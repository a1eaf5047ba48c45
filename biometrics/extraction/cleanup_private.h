// What the binary clean-up's scalar file (cleanup.cpp) shares with its SSE2
// and AVX2 files: the row kernels of the two majority filters and of the two G counts.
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

// The SSE2 row kernels (defined where SSE2 is compiled in, named only in
// the rows of cleanup.cpp's table).  Each does the leading part of an
// interior row of w pixels, eight pixels a step, and returns where the
// scalar loop goes on: 1 (2 for the doubled grid) when it did nothing.  The
// plain majority of pixels 1 .. into out from the row's 3x3 column sums
// (YFExtractColumnSums3); the centre-weighted one of pixels 1 .. (rows of
// at least 10 pixels); the G counts of pixels 1 .. from the column sums and
// of the doubled grid's positions 2 .. with row and its neighbour row (rows
// of at least 10 pixels), added to *pCounts.
YInt32 YFExtractMajorityRowSse2(YInt32 w, const YUInt16* sums, YUInt8* out) noexcept;
YInt32 YFExtractMajorityLightRowSse2(YInt32 w, const YFExtractCleanupRows& rows, YUInt8* out) noexcept;
YInt32 YFExtractGCountsRowSse2(YInt32 w, const YUInt16* sums, const YUInt8* orientation,
                               YFExtractGCounts* pCounts) noexcept;
YInt32 YFExtractGLightRowSse2(YInt32 w, const YUInt8* row, const YUInt8* neighbour, const YUInt8* orientation,
                              YFExtractGCounts* pCounts) noexcept;
// Their AVX2 forms, sixteen pixels a step, the same results (defined where
// AVX2 is compiled in, named only in the table's AVX2 row): the plain
// majority and the full resolution's G counts take the three rows and make
// their column sums themselves, and do every interior pixel of rows of at
// least 18 pixels (none of narrower ones); the counts take rows of at most
// kYFExtractColumnSumsWidth pixels.
YInt32 YFExtractMajorityRowAvx2(YInt32 w, const YFExtractCleanupRows& rows, YUInt8* out) noexcept;
YInt32 YFExtractMajorityLightRowAvx2(YInt32 w, const YFExtractCleanupRows& rows, YUInt8* out) noexcept;
YInt32 YFExtractGCountsRowAvx2(YInt32 w, const YFExtractCleanupRows& rows, const YUInt8* orientation,
                               YFExtractGCounts* pCounts) noexcept;
YInt32 YFExtractGLightRowAvx2(YInt32 w, const YUInt8* row, const YUInt8* neighbour, const YUInt8* orientation,
                              YFExtractGCounts* pCounts) noexcept;
