// What the singular points' scalar file shares with its SSE2 file: the
// bending of the orientation field over a run of pixels of one row.
// Private to the library.
#pragma once

#include "biometrics/extraction/orientation_private.h"

// The pixels x0 .. x1 of row y of a w-pixel orientation image, the rows
// y0 .. y1 of their windows (clipped to the image) and the windows' half
// side r; out[i] receives the bending at pixel x0 + i.
struct YFExtractCurvatureRun {
  YUInt8* const* orientation;
  YInt32 w, y, y0, y1, r;
  YInt32 x0, x1;
  YInt32* out;
};
// The bending at the run's pixels from x on, sixteen (then eight) pixels a
// step, while every window of a step lies inside the row (x >= r, the step's
// last pixel + r < w) and its sums fit 16-bit lanes ((2r + 1)^2 terms of
// at most 255); returns the first pixel it did not do (x when none).
// Defined where SSE2 is compiled in.
YInt32 YFExtractCurvatureRunSse2(const YFExtractCurvatureRun& run, YInt32 x) noexcept;
// The bending of window radius r at the pixels x0 .. x1 of row y
// (YFExtractOrientationCurvature at each) into out[0 .. x1 - x0], in the
// chosen form.
void YFExtractOrientationCurvatureRow(const YFExtractPlane<const YUInt8>& orientation, YInt32 r, YInt32 y, YInt32 x0,
                                      YInt32 x1, YInt32* out) noexcept;

// The circle of a core's direction: the w x h orientation image, the
// core at (x, y) and the radius R.
struct YFExtractCoreCircle {
  YInt32 w, h;
  YUInt8* const* orientation;
  YInt32 x, y, R;
};
// The walk toward the core at (x, y) from the eight circle points (±a,
// ±b), (±b, ±a) (0 <= b <= a, every pixel inside the image): B[t] the
// direction modulo 128 of point t (the order of singular_points.cpp's
// octant walk), sums[t] receiving the sum of the folded differences between
// B[t] and the orientations (bit 7 cleared) the point's walk reads.
struct YFExtractOctantWalk {
  YUInt8* const* orientation;
  YInt32 x, y, a, b;
  const YInt32* B;
  YInt32* sums;
};
// Its sums, the eight points a step (SSE2; defined where SSE2 is compiled
// in); returns the number of pixels each walk read.
YInt32 YFExtractOctantWalkSse2(const YFExtractOctantWalk& walk) noexcept;
// The core's direction from one walk per octant, the walks that stay inside
// the image by walkInside (NULL: the scalar loop).
YInt32 YFExtractCoreDirectionByOctants(const YFExtractCoreCircle& circle,
                                       YInt32 (*walkInside)(const YFExtractOctantWalk& walk) noexcept) noexcept;
// That with the SSE2 walks (the SSE2 row's core direction).
YInt32 YFExtractCoreDirectionSse2(YInt32 w, YInt32 h, YUInt8* const* orientation, YInt32 x, YInt32 y,
                                  YInt32 R) noexcept;
