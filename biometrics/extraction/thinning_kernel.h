// The bit-sliced thinning's row kernels, for vectors of one or more 64-bit
// words (the compiler's generic vectors): the deletion table as a formula on
// the neighbour words, one row of a sub-iteration and one row of the corner
// smoothing's search.  Included by
// thinning.cpp and by thinning_avx2.cpp, which is built for AVX2; the
// kernel's functions have internal linkage, so that each file keeps the
// code built for its own instruction set.
#pragma once

#include "biometrics/extraction/thinning_private.h"

#include <cstring>

namespace {

// The table on 64 neighbourhoods at once, each neighbour a word with a bit
// per pixel (or two or more such words side by side).
template <typename V>
[[gnu::always_inline]] inline V Deletable(const YFExtractNeighbourWords<V>& q) noexcept {
  const V n = q.n, ne = q.ne, e = q.e, se = q.se, s = q.s, sw = q.sw, w = q.w, nw = q.nw;
  // The table as 32 two-input operations (and, or, and-not), found by
  // minimising a circuit of its 256 entries; each line is named after the
  // operation it performs or numbered, the last the table itself.
  const V neOrSe = ne | se, eOrW = e | w, neAndSe = ne & se;
  const V eAndW = e & w, sAndW = s & w, swAndW = sw & w;
  const V t1 = ((eOrW & neOrSe) | nw) & ~eAndW;
  const V t2 = t1 | sw;
  const V t3 = ((nw | s) & ~ne) | neAndSe;
  const V t4 = (nw & ~sAndW) & ~swAndW;
  const V t5 = n | (t3 & ~t4);
  const V t6 = s & ~(n | ne);
  const V t7 = ((s | se) & ~(neAndSe & e)) & ~t6;
  const V t8 = (neOrSe & ~(sw & ~s)) | (w & ~e);
  const V t9 = (t8 & ~(sAndW & n)) & ~t7;
  return (t9 & t5) & t2;
}

template <typename V>
inline V Load(const YUInt64* p) noexcept {
  V v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

template <typename V>
inline void Store(YUInt64* p, V v) noexcept {
  std::memcpy(p, &v, sizeof v);
}

// Whether any bit of v is set, lane by lane; a vector form may give its own
// test.
template <typename V>
struct AnyBit {
  static bool Of(V v) noexcept {
    YUInt64 any = 0;
    for (YInt32 i = 0; i < static_cast<YInt32>(sizeof(V) / sizeof(YUInt64)); i++) any |= v[i];
    return any != 0;
  }
};

// One row of a sub-iteration, the words of a V at a time: above and centre are
// the rows above and at the pixels as they were, the row below (stride
// words on) is still unchanged; the deleted pixels leave row.  Returns
// whether a pixel was deleted.  The second sub-iteration reads the
// neighbourhood turned by half a turn.
template <typename V, bool kTurned, typename Any>
[[gnu::always_inline]] inline bool ThinRow(YInt32 count, YInt32 stride, const YUInt64* above, const YUInt64* centre,
                                           YUInt64* row, const YUInt64* inside) noexcept {
  const YUInt64* below = row + stride;
  V removed{};
  constexpr YInt32 kLanes = sizeof(V) / sizeof(YUInt64);
  for (YInt32 k = 1; k <= count; k += kLanes) {
    const V c = Load<V>(centre + k) & Load<V>(inside + k);
    if (!Any::Of(c)) continue;
    const V a = Load<V>(above + k), m = Load<V>(centre + k), b = Load<V>(below + k);
    const V n = a, s = b;
    const V ne = (a >> 1) | (Load<V>(above + k + 1) << 63), nw = (a << 1) | (Load<V>(above + k - 1) >> 63);
    const V e = (m >> 1) | (Load<V>(centre + k + 1) << 63), w = (m << 1) | (Load<V>(centre + k - 1) >> 63);
    const V se = (b >> 1) | (Load<V>(below + k + 1) << 63), sw = (b << 1) | (Load<V>(below + k - 1) >> 63);
    const V d = c & (kTurned ? Deletable<V>({s, sw, w, nw, n, ne, e, se}) : Deletable<V>({n, ne, e, se, s, sw, w, nw}));
    Store(row + k, Load<V>(row + k) & ~d);
    removed |= d;
  }
  return Any::Of(removed);
}

// One sub-iteration over the plane: a row whose mark is set is passed over
// (and does not change for the rest of the sub-iteration, so that it is the
// next row's row above as it was); a row visited sets its mark, cleared
// again when it deleted a pixel.  Row 0 never changes.  Each visited row is
// copied first: four words and more a V at a time, its words 1 .. count
// (word 0 and the guard words of the copies stay zero); two words by a
// memcpy of the whole row, which is faster there.  Returns nonzero where a
// pixel was deleted.
template <typename V, bool kTurned, typename Any = AnyBit<V>>
YUInt64 ThinPass(const YFExtractThinPass& p) noexcept {
  const YInt32 count = p.count, stride = p.stride;
  YUInt8* const mark = p.mark;
  constexpr YInt32 kLanes = sizeof(V) / sizeof(YUInt64);
  const YUInt64* above = p.plane;
  YUInt64 removed = 0;
  for (YInt32 y = 1; y < p.h - 1; y++) {
    YUInt64* row = p.plane + static_cast<YInt64>(stride) * y;
    if (mark[y] != 0) {
      above = row;
      continue;
    }
    mark[y] = 1;
    YUInt64* centre = above == p.copies[0] ? p.copies[1] : p.copies[0];
    if constexpr (kLanes >= 4) {
      for (YInt32 k = 1; k <= count; k += kLanes) Store(centre + k, Load<V>(row + k));
    } else {
      std::memcpy(centre, row, sizeof(YUInt64) * static_cast<YSizeType>(stride));
    }
    if (ThinRow<V, kTurned, Any>(count, stride, above, centre, row, p.inside)) {
      mark[y] = 0;
      removed = 1;
    }
    above = centre;
  }
  return removed;
}

// Whether at least four of eight words' bits are set, in every bit: the
// eight summed by full adders, the weight-4 carries or-ed.
template <typename V>
[[gnu::always_inline]] inline V AtLeastFour(const YFExtractNeighbourWords<V>& q) noexcept {
  const V a = q.n, b = q.ne, c = q.e, d = q.se, e = q.s, f = q.sw, g = q.w, h = q.nw;
  const V ab = a ^ b, de = d ^ e;
  const V s1 = ab ^ c, c1 = (a & b) | (c & ab);
  const V s2 = de ^ f, c2 = (d & e) | (f & de);
  const V s3 = g ^ h, c3 = g & h;
  const V s12 = s1 ^ s2, c4 = (s1 & s2) | (s3 & s12);
  const V c12 = c1 ^ c2;
  const V fours = (c1 & c2) | (c3 & c12);
  return fours | ((c12 ^ c3) & c4);
}

// One row of the corner smoothing's search, the words of a V at a time:
// the black pixels with four black neighbours, a corner case selected (the
// first that matches where it may apply) and the table's yes on their white
// neighbours, the selected corner counted white.
template <typename V, typename Any>
[[gnu::always_inline]] inline void CornerRow(const YFExtractCornerRow& r) noexcept {
  constexpr YInt32 kLanes = sizeof(V) / sizeof(YUInt64);
  const V none{};
  const V up = r.up ? ~none : none, down = r.down ? ~none : none;
  for (YInt32 k = 1; k <= r.count; k += kLanes) {
    const V c = Load<V>(r.row + k) & Load<V>(r.inside + k);
    V candidates = none, left = none, upward = none;
    if (Any::Of(c)) {
      const V a = Load<V>(r.above + k), m = Load<V>(r.row + k), b = Load<V>(r.below + k);
      const V n = a, s = b;
      const V ne = (a >> 1) | (Load<V>(r.above + k + 1) << 63), nw = (a << 1) | (Load<V>(r.above + k - 1) >> 63);
      const V e = (m >> 1) | (Load<V>(r.row + k + 1) << 63), w = (m << 1) | (Load<V>(r.row + k - 1) >> 63);
      const V se = (b >> 1) | (Load<V>(r.below + k + 1) << 63), sw = (b << 1) | (Load<V>(r.below + k - 1) >> 63);
      const V notFirst = Load<V>(r.notFirst + k), notLast = Load<V>(r.notLast + k);
      const V m0 = up & nw & ~w & ~n & notFirst;
      const V m1 = up & ne & ~n & ~e & notLast;
      const V m2 = down & se & ~e & ~s & notLast;
      const V m3 = down & sw & ~s & ~w & notFirst;
      const V sel0 = m0, sel1 = m1 & ~m0, sel2 = m2 & ~(m0 | m1), sel3 = m3 & ~(m0 | m1 | m2);
      const V whitened = Deletable<V>({~n, ~ne | sel1, ~e, ~se | sel2, ~s, ~sw | sel3, ~w, ~nw | sel0});
      candidates = c & AtLeastFour<V>({n, ne, e, se, s, sw, w, nw}) & (sel0 | sel1 | sel2 | sel3) & whitened;
      left = sel0 | sel3;
      upward = sel0 | sel1;
    }
    Store(r.candidates + k, candidates);
    Store(r.left + k, left);
    Store(r.upward + k, upward);
  }
}

}  // namespace
