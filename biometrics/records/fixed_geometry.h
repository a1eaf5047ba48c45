// The fixed-point geometry of minutiae that the records, the extractor, the
// matcher and the compact templates share: coordinates in units of
// 1/kNativePpi inch, angles in 256 units per turn, rotations through sines
// and cosines scaled by 2^14 (Q14), and the reflection of a first-quadrant
// direction from the distance table into the quadrant of a vector.
#pragma once

#include "core/core.h"

// The resolution of record coordinates: one unit is 1/500 inch.
inline constexpr YInt32 kNativePpi = 500;

// A coordinate c in record units as pixels of an image of ppi pixels per
// inch, rounded half up: (c * ppi + 250) / 500.
constexpr YInt64 NativeToPixels(YInt64 c, YInt64 ppi) { return (c * ppi + kNativePpi / 2) / kNativePpi; }

// Sines and cosines are the value times 2^14 = 16384, rounded (Q14).  A
// product with a coordinate comes back to coordinate units by adding half a
// unit, 8192, and shifting right by 14: halves round towards +infinity, for
// negative values too (the shift is arithmetic).
inline constexpr int kQ14Shift = 14;
inline constexpr YInt64 kQ14Half = YInt64{1} << (kQ14Shift - 1);

// A point rotated in Q14.
struct Q14Point {
  YInt64 x;
  YInt64 y;
};

// (x, y) turned by the angle whose Q14 cosine and sine are c and s:
// (c x - s y, s x + c y), each rounded as above.  The opposite turn is
// RotateQ14(c, -s, x, y).
constexpr Q14Point RotateQ14(YInt64 c, YInt64 s, YInt64 x, YInt64 y) {
  return {(c * x - s * y + kQ14Half) >> kQ14Shift, (s * x + c * y + kQ14Half) >> kQ14Shift};
}

// The direction (0..255) of a vector (dx, dy) from the direction of
// (|dx|, |dy|) that the distance table holds (its entry's low byte, 0..64
// over the first quadrant, 64 for (0, 0)): its reflection into the quadrant
// of dx's and dy's signs.  A vector on an axis takes the quadrant that
// starts at that axis counter-clockwise: (+, 0) is 0, (0, +) 64, (-, 0) 128
// and (0, -) 192; (0, 0) is 192.
constexpr YInt32 DirectionInQuadrant(YInt32 tableDirection, YInt64 dx, YInt64 dy) {
  YInt32 full;
  if (dx <= 0) {
    full = dy <= 0 ? tableDirection - 128 : -tableDirection - 128;
  } else {
    full = dy < 0 ? -tableDirection : tableDirection;
  }
  return full & 0xFF;
}
