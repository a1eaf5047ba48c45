// The gradient moments of a block of the image (YFExtractImageBlock),
// written once over a lanes type.  Included by orientation_sse2.cpp and
// orientation_avx2.cpp (built for AVX2), each with its lanes type;
// everything here has internal linkage, so that each file keeps the code
// built for its own instruction set.
//
// A lanes type L gives Vector, k16 (its 16-bit lanes; k16 / 2 32-bit ones)
// and Zero, Widen (k16 bytes as 16-bit lanes), Add16, Sub16, Times4 (each
// 16-bit lane times 4), And, MulAdd (the sums of the products of adjacent
// 16-bit lane pairs, in 32-bit lanes), Add32, KeepFirst16 (all ones in the
// first n 16-bit lanes, 0 < n < k16) and Total32 (the sum of the 32-bit
// lanes in 64 bits).
//
// Why it equals the scalar BlockMoments of orientation.cpp: the gradient
// at (x, y) is gx = 4 D(y) + D(y - 1) + D(y + 1) and gy = E(y + 1) -
// E(y - 1), with D = p(x + 1) - p(x - 1) and E = p(x - 1) + 4 p(x) +
// p(x + 1) of a row p: YFExtractGradient's terms regrouped, so that each
// row's D and E are made once and serve the three rows whose gradients
// read it.  Every one of them is exact in a 16-bit lane (|D| <= 255,
// E <= 1,530, |gx|, |gy| <= 1,530), each pair of products one multiply-add
// into a 32-bit lane, exact.  A 32-bit lane takes two products a row from
// each step, and a block of at most kYFExtractBlockSideSse2Max (28)
// columns takes at most four steps (of eight columns; of sixteen, two), so
// a lane adds at most 8 products a row over at most 28 rows, below 2^31
// (8 x 28 x 1,530^2 < 2^29); the lanes are added in 64 bits at the end, and
// an integer sum does not depend on its order.
//
// Bounds: the columns go k16 at a time, rows y0 - 1 .. y1 of each step read
// at x - 1 .. x + k16; the last columns take a step whose lanes past them
// are cleared where its reads stay inside the row (x + k16 <= w - 1), else
// the scalar terms.
#pragma once

#include "biometrics/extraction/orientation_private.h"

namespace {

// The moments of columns x .. x + k16 - 1 of the block's rows added to the
// sums (kMasked: only the lanes keep leaves).
template <typename L, bool kMasked>
[[gnu::always_inline]] inline void AddBlockColumns(const YFExtractImageBlock& block, YInt32 x,
                                                   typename L::Vector keep, typename L::Vector sums[3]) noexcept {
  using V = typename L::Vector;
  auto load = [&](YInt32 y, V* d, V* e) {
    const YUInt8* p = block.image[y] + x;
    const V left = L::Widen(p - 1), centre = L::Widen(p), right = L::Widen(p + 1);
    *d = L::Sub16(right, left);
    *e = L::Add16(L::Add16(left, right), L::Times4(centre));
  };
  V xx = sums[0], yy = sums[1], xy = sums[2];
  // The row centred on the second of three rows' D and E.
  auto add = [&](V dAbove, V d, V dBelow, V eAbove, V eBelow) {
    V gx = L::Add16(L::Times4(d), L::Add16(dAbove, dBelow));
    V gy = L::Sub16(eBelow, eAbove);
    if constexpr (kMasked) {
      gx = L::And(gx, keep);
      gy = L::And(gy, keep);
    }
    xx = L::Add32(xx, L::MulAdd(gx, gx));
    yy = L::Add32(yy, L::MulAdd(gy, gy));
    xy = L::Add32(xy, L::MulAdd(gx, gy));
  };
  // Three rows a step, the three rows' values taking each role in turn, so
  // that none is copied; then a row at a time.
  V d0, e0, d1, e1, d2, e2;
  load(block.y0 - 1, &d0, &e0);
  load(block.y0, &d1, &e1);
  YInt32 y = block.y0;
  for (; y + 3 <= block.y1; y += 3) {
    load(y + 1, &d2, &e2);
    add(d0, d1, d2, e0, e2);
    load(y + 2, &d0, &e0);
    add(d1, d2, d0, e1, e0);
    load(y + 3, &d1, &e1);
    add(d2, d0, d1, e2, e1);
  }
  for (; y < block.y1; y++) {
    load(y + 1, &d2, &e2);
    add(d0, d1, d2, e0, e2);
    d0 = d1, e0 = e1;
    d1 = d2, e1 = e2;
  }
  sums[0] = xx, sums[1] = yy, sums[2] = xy;
}

// The block's moments into sums, for blocks of at most
// kYFExtractBlockSideSse2Max rows and columns with x0 >= 1, x1 <= w - 1.
template <typename L>
void BlockMomentsOf(const YFExtractImageBlock& block, YInt64 sums[3]) noexcept {
  using V = typename L::Vector;
  constexpr YInt32 k = L::k16;
  const YInt32 w = block.w, x1 = block.x1;
  V lanes[3] = {L::Zero(), L::Zero(), L::Zero()};
  YInt64 rest[3] = {0, 0, 0};
  if (block.y0 >= block.y1) {
    sums[0] = sums[1] = sums[2] = 0;
    return;
  }
  YInt32 x = block.x0;
  for (; x + k <= x1; x += k) AddBlockColumns<L, false>(block, x, L::Zero(), lanes);
  if (x < x1 && x + k <= w - 1) {
    AddBlockColumns<L, true>(block, x, L::KeepFirst16(x1 - x), lanes);
  } else if (x < x1) {
    for (YInt32 y = block.y0; y < block.y1; y++) {
      const YUInt8 *above = block.image[y - 1], *row = block.image[y], *below = block.image[y + 1];
      for (YInt32 i = x; i < x1; i++) {
        YInt32 gx, gy;
        YFExtractGradient(above, row, below, i, &gx, &gy);
        rest[0] += gx * gx;
        rest[1] += gy * gy;
        rest[2] += gx * gy;
      }
    }
  }
  for (int m = 0; m < 3; m++) sums[m] = rest[m] + L::Total32(lanes[m]);
}

}  // namespace
