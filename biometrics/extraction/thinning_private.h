// What the thinning's scalar file (thinning.cpp) shares with its vector
// files: the SSE2 packing of a byte row into the bit-sliced form's plane.
// Private to the library.
#pragma once

#include "biometrics/extraction/extraction_private.h"

// Packs the first pixels of a row of w pixels into its bit plane (bit i of
// words[1 + k] is pixel 64 k + i, set when the pixel is 0) sixteen pixels a
// step and returns how many it packed: every pixel when w >= 16 (the last
// word's bits from the row's last sixteen pixels), else the whole words
// only (none); the caller packs the rest a pixel at a time.  0 in builds
// without SSE2.
YInt32 YFExtractPackRowSse2(const YUInt8* row, YInt32 w, YUInt64* words) noexcept;
