// The window sums' column and prefix rows, written once over a lanes type:
// column updates by the bytes entering minus those leaving (16- and 32-bit
// columns) or by 32-bit words, each alone or with the prefix sums of the
// columns it leaves, the prefix sums alone, and the binarization's row over
// 16-bit window sums.  Included by
// window_sums_sse2.cpp and window_sums_avx2.cpp (built for AVX2), each
// with its lanes type; everything here has internal linkage, so that each
// file keeps the code built for its own instruction set.
//
// A lanes type L gives Vector, k16 (its 16-bit lanes; k16 / 2 32-bit ones)
// and Zero, Load, Store, Set16, Set32, Add16, Sub16, Add32, Sub32, And;
// Widen (k16 bytes as 16-bit lanes), Low32 and High32 (the lower and upper
// k16 / 2 16-bit lanes sign-extended to 32 bits), Prefix16 and Prefix32
// (the prefix sums within a vector), Last16 and Last32 (the last lane in
// every lane), KeepFrom16 and KeepFrom32 (all ones in the lanes from done
// on).
//
// Why they equal the scalar loops of window_sums.cpp: integer lanes only,
// each the scalar's operation in the lane's width (wrapping modulo 2^16 or
// 2^32 as the scalar's Lane type does); byte differences (-255..255) are
// formed in 16 bits and sign-extended before a 32-bit add; the prefix sums
// add the same terms in another grouping, exact modulo the lane width.
// Each row goes a vector at a time while a whole one fits, then, where
// columns are left and the row holds a whole vector, one step over the
// row's last vector's width, the columns already done unchanged (their
// changes cleared) and their prefix sums made again from the one before:
// the whole row, or none of a row narrower than one vector.  Loads and
// stores are unaligned and stay in the first w elements (P[1 .. w] for the
// prefix sums).  The loops test x <= w - k rather than x + k <= w (the same
// for the rows' widths), which both compilers keep to one counter.
#pragma once

#include "biometrics/extraction/window_sums_private.h"

#include <type_traits>

namespace {

// The changes of columns x .. x + k16 - 1 in 16-bit lanes (a row left out:
// zeros).
template <typename L, bool kEnter, bool kLeave>
[[gnu::always_inline]] inline typename L::Vector Changes16(const YUInt8* enter, const YUInt8* leave,
                                                           YInt32 x) noexcept {
  const typename L::Vector zero = L::Zero();
  return L::Sub16(kEnter ? L::Widen(enter + x) : zero, kLeave ? L::Widen(leave + x) : zero);
}

// Columns c[0 .. k16) change by d (16-bit lanes); with kPrefix their prefix
// sums after carry go to p[0 .. k16), and the last of them is returned in
// every lane.  Each half's sums are made on their own and the carry added
// after, so that from step to step the carry waits on additions only.
template <typename L, bool kPrefix>
[[gnu::always_inline]] inline typename L::Vector AddChanges32(YUInt32* c, YUInt32* p, typename L::Vector d,
                                                              typename L::Vector carry) noexcept {
  using V = typename L::Vector;
  constexpr YInt32 k32 = L::k16 / 2;
  const V c0 = L::Add32(L::Load(c), L::Low32(d));
  const V c1 = L::Add32(L::Load(c + k32), L::High32(d));
  L::Store(c, c0);
  L::Store(c + k32, c1);
  if constexpr (!kPrefix) {
    return carry;
  } else {
    const V zero = L::Zero();
    const V s0 = L::Prefix32(c0, zero), s1 = L::Prefix32(c1, zero);
    const V carry1 = L::Add32(carry, L::Last32(s0));
    L::Store(p, L::Add32(s0, carry));
    L::Store(p + k32, L::Add32(s1, carry1));
    return L::Add32(carry1, L::Last32(s1));
  }
}

// 32-bit columns by bytes, with or without the prefix sums into P[1 ..].
template <typename L, bool kEnter, bool kLeave, bool kPrefix>
YInt32 UpdateBytes32(YUInt32* columns, YInt32 w, const YUInt8* enter, const YUInt8* leave, YUInt32* P) noexcept {
  using V = typename L::Vector;
  constexpr YInt32 k = L::k16;
  V carry = L::Zero();
  YInt32 x = 0;
  // (P is NULL without kPrefix: no pointer is formed from it then.)
  auto prefixAt = [P](YInt32 at) { return kPrefix ? P + 1 + at : nullptr; };
  for (; x <= w - k; x += k) {
    carry = AddChanges32<L, kPrefix>(columns + x, prefixAt(x), Changes16<L, kEnter, kLeave>(enter, leave, x), carry);
  }
  if (x < w && w >= k) {
    const YInt32 x0 = w - k;
    const V d = L::And(Changes16<L, kEnter, kLeave>(enter, leave, x0), L::KeepFrom16(x - x0));
    AddChanges32<L, kPrefix>(columns + x0, prefixAt(x0), d, kPrefix ? L::Set32(static_cast<YInt32>(P[x0])) : carry);
    x = w;
  }
  return x;
}

// One lane width's operations: 16-bit columns (one per 16-bit lane) or
// 32-bit ones.
template <typename L, typename Column>
struct Width {
  using V = typename L::Vector;
  static constexpr bool k16 = sizeof(Column) == 2;
  static constexpr YInt32 kLanes = k16 ? L::k16 : L::k16 / 2;
  [[gnu::always_inline]] static V Add(V a, V b) noexcept { return k16 ? L::Add16(a, b) : L::Add32(a, b); }
  [[gnu::always_inline]] static V Prefix(V v, V carry) noexcept { return k16 ? L::Prefix16(v, carry) : L::Prefix32(v, carry); }
  [[gnu::always_inline]] static V Last(V v) noexcept { return k16 ? L::Last16(v) : L::Last32(v); }
  [[gnu::always_inline]] static V KeepFrom(YInt32 done) noexcept { return k16 ? L::KeepFrom16(done) : L::KeepFrom32(done); }
  [[gnu::always_inline]] static V Set(Column v) noexcept {
    return k16 ? L::Set16(static_cast<YInt16>(v)) : L::Set32(static_cast<YInt32>(v));
  }
};

// Columns whose changes have their width (changesAt(x): columns x .. x +
// kLanes - 1), with or without the prefix sums into P[1 ..]: 16-bit columns
// by bytes, 32-bit ones by 32-bit words.
template <typename L, typename Column, bool kPrefix, typename ChangesAt>
[[gnu::always_inline]] inline YInt32 UpdateColumns(Column* columns, YInt32 w, Column* P,
                                                   ChangesAt&& changesAt) noexcept {
  using W = Width<L, Column>;
  using V = typename L::Vector;
  constexpr YInt32 k = W::kLanes;
  const V zero = L::Zero();
  V carry = zero;
  YInt32 x = 0;
  for (; x <= w - k; x += k) {
    const V c = W::Add(L::Load(columns + x), changesAt(x));
    L::Store(columns + x, c);
    if constexpr (kPrefix) {
      // The row's sums on their own, the carry added after (as above).
      const V s = W::Prefix(c, zero);
      L::Store(P + 1 + x, W::Add(s, carry));
      carry = W::Add(carry, W::Last(s));
    }
  }
  if (x < w && w >= k) {
    const YInt32 x0 = w - k;
    const V c = W::Add(L::Load(columns + x0), L::And(changesAt(x0), W::KeepFrom(x - x0)));
    L::Store(columns + x0, c);
    if constexpr (kPrefix) L::Store(P + 1 + x0, W::Prefix(c, W::Set(P[x0])));
    x = w;
  }
  return x;
}

template <typename L, bool kEnter, bool kLeave, bool kPrefix>
YInt32 UpdateBytes16(YUInt16* columns, YInt32 w, const YUInt8* enter, const YUInt8* leave, YUInt16* P) noexcept {
  return UpdateColumns<L, YUInt16, kPrefix>(
      columns, w, P, [&](YInt32 at) { return Changes16<L, kEnter, kLeave>(enter, leave, at); });
}

// Either column width's row for the rows given (NULL: left out); with
// neither row and no prefix sums there is nothing to do.
template <typename L, bool kPrefix, typename Column>
YInt32 UpdateBytesOf(Column* columns, YInt32 w, const YUInt8* enter, const YUInt8* leave,
                     std::type_identity_t<Column>* P) noexcept {
  auto row = [&](auto enters, auto leaves, auto prefix) {
    constexpr bool kE = decltype(enters)::value, kL = decltype(leaves)::value, kP = decltype(prefix)::value;
    if constexpr (sizeof(Column) == 4) {
      return UpdateBytes32<L, kE, kL, kP>(columns, w, enter, leave, P);
    } else {
      return UpdateBytes16<L, kE, kL, kP>(columns, w, enter, leave, P);
    }
  };
  using Yes = std::true_type;
  using No = std::false_type;
  using Prefix = std::bool_constant<kPrefix>;
  if (enter != nullptr && leave != nullptr) return row(Yes{}, Yes{}, Prefix{});
  if (enter != nullptr) return row(Yes{}, No{}, Prefix{});
  if (leave != nullptr) return row(No{}, Yes{}, Prefix{});
  return kPrefix ? row(No{}, No{}, Yes{}) : w;
}

// The changes of word columns x .. x + k16 / 2 - 1 (a NULL row: none).
template <typename L>
[[gnu::always_inline]] inline typename L::Vector WordChanges(const YUInt32* enter, const YUInt32* leave,
                                                             YInt32 x) noexcept {
  const typename L::Vector zero = L::Zero();
  return L::Sub32(enter != nullptr ? L::Load(enter + x) : zero, leave != nullptr ? L::Load(leave + x) : zero);
}

// 32-bit columns by 32-bit words, with or without the prefix sums.
template <typename L, bool kPrefix>
YInt32 UpdateWords(YUInt32* columns, YInt32 w, const YUInt32* enter, const YUInt32* leave, YUInt32* P) noexcept {
  return UpdateColumns<L, YUInt32, kPrefix>(columns, w, P,
                                            [&](YInt32 at) { return WordChanges<L>(enter, leave, at); });
}

// The prefix sums of w columns into P[1 .. w] (P[0] is the sum before them).
template <typename L>
YInt32 Prefix32(const YUInt32* columns, YInt32 w, YUInt32* P) noexcept {
  using V = typename L::Vector;
  constexpr YInt32 k = L::k16 / 2;
  const V zero = L::Zero();
  V carry = zero;
  YInt32 x = 0;
  // Each step's sums on their own, the carry added after (as in
  // AddChanges32).
  for (; x <= w - k; x += k) {
    const V v = L::Prefix32(L::Load(columns + x), zero);
    L::Store(P + 1 + x, L::Add32(v, carry));
    carry = L::Add32(carry, L::Last32(v));
  }
  if (x < w && w >= k) {
    const YInt32 x0 = w - k;
    L::Store(P + 1 + x0, L::Prefix32(L::Load(columns + x0), L::Set32(static_cast<YInt32>(P[x0]))));
    x = w;
  }
  return x;
}

template <typename L>
YInt32 Prefix16(const YUInt16* columns, YInt32 w, YUInt16* P) noexcept {
  using V = typename L::Vector;
  constexpr YInt32 k = L::k16;
  V carry = L::Zero();
  YInt32 x = 0;
  for (; x <= w - k; x += k) {
    const V p = L::Prefix16(L::Load(columns + x), carry);
    L::Store(P + 1 + x, p);
    carry = L::Last16(p);
  }
  // The last columns: the row's last vector again from the prefix sum
  // before them.
  if (x < w && w >= k) {
    const YInt32 x0 = w - k;
    L::Store(P + 1 + x0, L::Prefix16(L::Load(columns + x0), L::Set16(static_cast<YInt16>(P[x0]))));
    x = w;
  }
  return x;
}

// One binarization row over 16-bit window sums (YFExtractBinarizeRow) from
// x: the pixel reaches its window's mean floor(sum / count) exactly when
// sum < (v + 1) count, a comparison of integers with no division, here made
// as its complement sum >= (v + 1) count (sums and (v + 1) counts below
// 2^16, every window at most 255 positions) and inverted once at the end,
// which the window selection commutes with; the three windows chosen by the
// G value as the scalar rule chooses (below t2 the third, else from t1 on
// the first, else the second), the second known from r.second with
// kSecond.  The row's last pixels take one step over its last vector's
// width again (out is none of the rows read, so they get the same bytes).
// The lanes type gives besides Mullo16, SubsU16, CmpEq16, CmpGt16,
// Select(mask, ifSet, ifClear) and StoreInverted (k16 bytes of the
// complement of 16-bit masks).
template <typename L>
[[gnu::always_inline]] inline typename L::Vector Below16(const YUInt16* ends, const YUInt16* starts,
                                                         const YUInt16* counts, YInt32 x,
                                                         typename L::Vector vp1) noexcept {
  const typename L::Vector sum = L::Sub16(L::Load(ends + x), L::Load(starts + x));
  return L::CmpEq16(L::SubsU16(L::Mullo16(L::Load(counts + x), vp1), sum), L::Zero());
}

template <typename L, YInt32 kN, bool kSecond>
YInt32 BinarizeRow16(const YFExtractBinarizeRow<YUInt16>& r, YInt32 x) noexcept {
  using V = typename L::Vector;
  constexpr YInt32 k = L::k16;
  const YInt32 w = r.w;
  // The windows' rows held in locals (the row's stores of bytes could
  // otherwise alias the row struct's pointers).
  const YUInt16* ends[3] = {r.ends[0], kN == 3 ? r.ends[1] : nullptr, kN == 3 ? r.ends[2] : nullptr};
  const YUInt16* starts[3] = {r.starts[0], kN == 3 ? r.starts[1] : nullptr, kN == 3 ? r.starts[2] : nullptr};
  const YUInt16* counts[3] = {r.counts[0], kN == 3 ? r.counts[1] : nullptr, kN == 3 ? r.counts[2] : nullptr};
  const YUInt8* row = r.row;
  const YUInt8* gRow = r.gRow;
  const YUInt8* second = r.second;
  YUInt8* out = r.out;
  const V one = L::Set16(1), zero = L::Zero();
  const V below = L::Set16(static_cast<YInt16>(r.t2)), from = L::Set16(static_cast<YInt16>(r.t1 - 1));
  auto step = [&](YInt32 at) {
    const V vp1 = L::Add16(L::Widen(row + at), one);
    V m = Below16<L>(ends[0], starts[0], counts[0], at, vp1);
    if constexpr (kN == 3) {
      const V g = L::Widen(gRow + at);
      const V first = L::CmpGt16(g, from), third = L::CmpGt16(below, g);
      // The second window's below mask: where its binary row is 0.
      const V m1 =
          kSecond ? L::CmpEq16(L::Widen(second + at), zero) : Below16<L>(ends[1], starts[1], counts[1], at, vp1);
      m = L::Select(first, m, m1);
      m = L::Select(third, Below16<L>(ends[2], starts[2], counts[2], at, vp1), m);
    }
    L::StoreInverted(out + at, m);
  };
  for (; x <= w - k; x += k) step(x);
  if (x < w && w >= k) {
    step(w - k);
    x = w;
  }
  return x;
}

template <typename L>
YInt32 BinarizeRow16Of(const YFExtractBinarizeRow<YUInt16>& r, YInt32 x) noexcept {
  if (r.n != 3) return BinarizeRow16<L, 1, false>(r, x);
  return r.second != nullptr ? BinarizeRow16<L, 3, true>(r, x) : BinarizeRow16<L, 3, false>(r, x);
}

// The pixel rows of the grey-level filters, over 16-bit lanes: the 3x3
// means of a row's interior pixels from its column sums (a 3x3 sum is at
// most 2,295, where mulhi by 7,282 is the quotient by 9) and the light
// smoothing's interior pixels (72 centre + 7 sides + 5 corners, at most
// 120 x 255, whose quotient by 120 is (sum 34,953) >> 22), both exact over
// those ranges (the static_asserts below).  Each goes from x
// (at least 1) while a whole step fits before the row's last pixel, then,
// where interior pixels are left and the interior holds a step, one step
// over the interior's last k16 pixels again: out is a row of its own, so
// those get the same bytes.  The lanes type gives besides MulhiU16,
// ShiftRight16<n> and StoreBytes (k16 16-bit lanes of at most 255 as k16
// bytes).
// Whether (v m) >> shift is v / divisor for every v up to most.
constexpr bool DividesExactly(YUInt32 m, YInt32 shift, YUInt32 divisor, YUInt32 most) {
  for (YUInt32 v = 0; v <= most; v++) {
    if ((v * m) >> shift != v / divisor) return false;
  }
  return true;
}
static_assert(DividesExactly(7282, 16, 9, 9 * 255), "a 3x3 sum over 9");
static_assert(DividesExactly(34953, 22, 120, 120 * 255), "the weighted 3x3 sum over 120");

// Runs step(x) from x kLanes at a time while a whole step fits in w, then,
// where pixels are left and the row holds a whole step, the row's last
// kLanes again: for a step whose output is none of the rows it reads, so
// that the pixels done twice get the same bytes.  Returns where the row
// goes on (w, or where the whole steps of a row shorter than one ended).
template <YInt32 kLanes, typename Step>
[[gnu::always_inline]] inline YInt32 StepsThenLastAgain(YInt32 w, YInt32 x, Step&& step) noexcept {
  for (; x <= w - kLanes; x += kLanes) step(x);
  if (x < w && w >= kLanes) {
    step(w - kLanes);
    x = w;
  }
  return x;
}

template <typename L, typename Step>
[[gnu::always_inline]] inline YInt32 InteriorSteps(YInt32 w, YInt32 x, Step&& step) noexcept {
  constexpr YInt32 k = L::k16;
  for (; x <= w - 1 - k; x += k) step(x);
  if (x < w - 1 && w - 1 - k >= 1) {
    step(w - 1 - k);
    x = w - 1;
  }
  return x;
}

template <typename L>
YInt32 Mean3x3SumsRow(YInt32 w, const YUInt16* sums, YInt32 x, YUInt8* out) noexcept {
  using V = typename L::Vector;
  const V ninth = L::Set16(7282);
  return InteriorSteps<L>(w, x, [&](YInt32 at) {
    const V sum = L::Add16(L::Add16(L::Load(sums + at - 1), L::Load(sums + at)), L::Load(sums + at + 1));
    L::StoreBytes(out + at, L::MulhiU16(sum, ninth));
  });
}

template <typename L>
YInt32 SmoothLightRow(YInt32 w, const YUInt8* a, const YUInt8* b, const YUInt8* c, YInt32 x, YUInt8* out) noexcept {
  using V = typename L::Vector;
  const V k72 = L::Set16(72), k7 = L::Set16(7), k5 = L::Set16(5);
  const V m = L::Set16(-30583);  // 34,953 as a 16-bit pattern
  return InteriorSteps<L>(w, x, [&](YInt32 at) {
    const V sides = L::Add16(L::Add16(L::Widen(b + at - 1), L::Widen(b + at + 1)),
                             L::Add16(L::Widen(a + at), L::Widen(c + at)));
    const V corners = L::Add16(L::Add16(L::Widen(a + at - 1), L::Widen(a + at + 1)),
                               L::Add16(L::Widen(c + at - 1), L::Widen(c + at + 1)));
    const V sum =
        L::Add16(L::Mullo16(L::Widen(b + at), k72), L::Add16(L::Mullo16(sides, k7), L::Mullo16(corners, k5)));
    L::StoreBytes(out + at, L::template ShiftRight16<6>(L::MulhiU16(sum, m)));
  });
}

// The window means and the contrast normalisation of a row, over the lanes
// (smoothing.cpp's rows).  Row y's integer window means sum / count of byte
// values into out after window.Compute(y), from x: with 16-bit counts k16
// pixels a step, the quotients of two 32-bit halves in float lanes (every
// quotient at most 255 and every count below 65,536, so that sums, counts
// and count (quotient + 1) are below 2^24 and the float quotient never
// rounds up to the next integer); with larger counts (each the columns in
// the window times the rows) k16 / 2 a step in double lanes, exact for sums
// and counts below 2^31 (the quotient's error stays far below 1 / count).
// out is none of the sums: the row's last pixels take one step over its
// last pixels again.  (Each half's quotients stored on their own measured
// faster than packing both halves before one store, with gcc.)  The lanes
// type gives besides Load16U32 (k16 / 2 16-bit counts zero-extended to
// 32-bit lanes), Quotients32 (a / b of 32-bit lanes by float division),
// StoreBytes32 (32-bit lanes up to 255 as k16 / 2 bytes), its Doubles type
// with SetDoubles,
// LowDoubles and HighDoubles (the lower and upper 32-bit halves as
// doubles), MulDoubles, DivDoubles and StoreTruncated (two vectors of
// double quotients truncated, as k16 / 2 bytes).
template <typename L>
YInt32 WindowMeansRow(const YFExtractWindowSums32& window, YInt32 w, YInt32 x, YUInt8* out) noexcept {
  using V = typename L::Vector;
  const YUInt32* ends = window.Ends();
  const YUInt32* starts = window.Starts();
  auto sumsAt = [&](YInt32 at) { return L::Sub32(L::Load(ends + at), L::Load(starts + at)); };
  constexpr YInt32 k32 = L::k16 / 2;
  if (window.HasCounts()) {
    const YUInt16* counts = window.Counts();
    auto step = [&](YInt32 at) {
      const V q0 = L::Quotients32(sumsAt(at), L::Load16U32(counts + at));
      const V q1 = L::Quotients32(sumsAt(at + k32), L::Load16U32(counts + at + k32));
      L::StoreBytes32(out + at, q0);
      L::StoreBytes32(out + at + k32, q1);
    };
    return StepsThenLastAgain<L::k16>(w, x, step);
  }
  const YUInt32* columnsIn = window.ColumnsIn();
  const typename L::Doubles rows = L::SetDoubles(static_cast<double>(window.RowsIn()));
  auto step = [&](YInt32 at) {
    const V sums = sumsAt(at), columns = L::Load(columnsIn + at);
    const typename L::Doubles c0 = L::MulDoubles(L::LowDoubles(columns), rows);
    const typename L::Doubles c1 = L::MulDoubles(L::HighDoubles(columns), rows);
    L::StoreTruncated(out + at, L::DivDoubles(L::LowDoubles(sums), c0), L::DivDoubles(L::HighDoubles(sums), c1));
  };
  return StepsThenLastAgain<k32>(w, x, step);
}

// The normalisation of a row from x, the contrast rule's bounds and stretch,
// from the window means D, the centre values c and the pixels p, into out
// (which may be c: each step reads its pixels before it writes them, and no
// step goes over pixels done).  (p - lo) 255 / (hi - lo) where lo < p < hi
// has numerators below 65,025 and divisors 2..255, exact in float lanes as
// above; elsewhere its lanes are replaced by the rule's bounds, compared in
// integer lanes.  The lanes type gives besides Min16, Max16, AndNot, Low32U
// and High32U (the lower and upper k16 / 2 16-bit lanes zero-extended) and
// Pack32 (two vectors of 32-bit lanes up to 255 as one of 16-bit lanes, in
// order).
template <typename L>
YInt32 NormalizeRow(YInt32 w, const YUInt8* D, const YUInt8* c, const YUInt8* p, YInt32 x, YUInt8* out) noexcept {
  using V = typename L::Vector;
  constexpr YInt32 k = L::k16;
  const V zero = L::Zero(), one = L::Set16(1), white = L::Set16(255);
  for (; x <= w - k; x += k) {
    const V d = L::Widen(D + x), cv = L::Widen(c + x), pv = L::Widen(p + x);
    const V lo = L::SubsU16(cv, d);
    const V hi = L::Min16(L::Add16(cv, d), white);
    const V above = L::SubsU16(pv, lo);  // p - lo, or 0 for p <= lo
    const V num = L::Mullo16(above, white);
    const V den = L::Max16(L::Sub16(hi, lo), one);
    V value = L::Pack32(L::Quotients32(L::Low32U(num), L::Low32U(den)), L::Quotients32(L::High32U(num), L::High32U(den)));
    value = L::AndNot(L::CmpEq16(above, zero), value);                         // p <= lo: 0
    value = L::Select(L::CmpEq16(L::SubsU16(hi, pv), zero), white, value);     // p >= hi: 255
    value = L::Select(L::CmpEq16(lo, hi), pv, value);                          // lo = hi: p
    L::StoreBytes(out + x, value);
  }
  return x;
}

// A row of the bad-area mask with no singular point within reach, from x,
// k16 pixels a step: the window counts compared with half in signed 32-bit
// lanes (counts below 2^31, half limited to 2^31 - 1), the masks as bytes,
// the good pixels' coherences and their number added up by sums of absolute
// differences in 64-bit lanes (exact; integer sums do not depend on their
// order), the others flagged 0x80; the row's last pixels in one step over
// its last k16 again, those done before not counted again.  The lanes type
// gives besides CmpGt32
// and its Bytes type (k16 bytes) with MaskBytes (two vectors of 32-bit
// masks as k16 byte masks, in order), LoadBytes, StoreBytesOf, SetBytes,
// AndBytes, OrBytes, AndNotBytes, KeepBytesFrom (all ones in the byte lanes
// from done on), AddByteSums (the byte sums added to 64-bit lanes) and Total
// (the sum of the 64-bit lanes).
template <typename L>
YInt32 BadAreaRow(const YFExtractBadAreaRow& row, YInt32 x, YInt64* pSum, YInt64* pGood) noexcept {
  using V = typename L::Vector;
  using B = typename L::Bytes;
  constexpr YInt32 k = L::k16, k32 = k / 2;
  const YInt32 w = row.w;
  const YUInt32* ends = row.ends;
  const YUInt32* starts = row.starts;
  const YUInt8* c = row.coherence;
  YUInt8* o = row.orientation;
  const V half = L::Set32(row.half);
  const B one = L::SetBytes(1), flag = L::SetBytes(static_cast<char>(0x80));
  // The step at x into the sums given, its pixels before done only flagged
  // again (which leaves their flags as they are) and not counted.
  auto step = [&](YInt32 at, auto fresh, B& sums, B& counts) {
    const V good0 = L::CmpGt32(L::Sub32(L::Load(ends + at), L::Load(starts + at)), half);
    const V good1 = L::CmpGt32(L::Sub32(L::Load(ends + at + k32), L::Load(starts + at + k32)), half);
    const B good = L::MaskBytes(good0, good1);
    const B counted = fresh(good);
    sums = L::AddByteSums(sums, L::AndBytes(counted, L::LoadBytes(c + at)));
    counts = L::AddByteSums(counts, L::AndBytes(counted, one));
    L::StoreBytesOf(o + at, L::OrBytes(L::LoadBytes(o + at), L::AndNotBytes(good, flag)));
  };
  // Each 64-bit lane holds at most 255 x 8 per step.
  B sums = L::SetBytes(0), counts = sums;
  for (; x <= w - k; x += k) step(x, [](B good) { return good; }, sums, counts);
  *pSum += L::Total(sums);
  *pGood += L::Total(counts);
  if (x < w && w >= k) {
    // (Sums of their own: the loop's stay in their registers.)
    const YInt32 x0 = w - k;
    const B from = L::KeepBytesFrom(x - x0);
    B lastSums = L::SetBytes(0), lastCounts = lastSums;
    step(x0, [from](B good) { return L::AndBytes(good, from); }, lastSums, lastCounts);
    *pSum += L::Total(lastSums);
    *pGood += L::Total(lastCounts);
    x = w;
  }
  return x;
}

// The G image's packed flags (1 valid, 65,536 mixed) of the full grid's
// positions from X (at least 1) while a whole step fits before position
// W - 1, from the 3x3 column sums of three binary rows (YFExtractGFlagsRow-
// Scalar): valid where the orientation is not flagged 0x80, mixed where the
// 3x3 sum lies in 9..2286 (16-bit lanes: every sum at most 2,295); returns
// where the scalar loop goes on.  The lanes type gives besides StoreWords
// (k16 32-bit words, each a lane of lo in its low half and of hi in its
// high half, in order).
template <typename L>
YInt32 GFlagsRow(YInt32 W, const YUInt16* sums, const YUInt8* o, YInt32 X, YUInt32* f) noexcept {
  using V = typename L::Vector;
  constexpr YInt32 k = L::k16;
  const V zero = L::Zero(), one = L::Set16(1), flag = L::Set16(0x80);
  const V belowMixed = L::Set16(8), aboveMixed = L::Set16(2287);
  for (; X <= W - 1 - k; X += k) {
    const V valid = L::CmpEq16(L::And(L::Widen(o + X), flag), zero);
    const V sum = L::Add16(L::Add16(L::Load(sums + X - 1), L::Load(sums + X)), L::Load(sums + X + 1));
    const V mixed = L::And(L::CmpGt16(sum, belowMixed), L::CmpGt16(aboveMixed, sum));
    L::StoreWords(f + X, L::And(valid, one), L::And(L::And(valid, mixed), one));
  }
  return X;
}

// The doubled grid's flags from pixel x (at least 1) while pixel x + k16
// (read for position 2x + 2 k16 - 1) lies in the row: pixel x's T values
// (T = 2 P + P(row neighbour)) make positions 2x (2 T(x) + T(x - 1)) and 2x
// + 1 (2 T(x) + T(x + 1)), both valid where the pixel's orientation is not
// flagged 0x80 (YFExtractGDoubledFlagsRowScalar); returns the position where
// the scalar loop goes on.  The lanes type gives besides Zip16 (the 16-bit
// lanes of a and b interleaved in order, the first k16 into low, the rest
// into high).
template <typename L>
YInt32 GDoubledFlagsRow(YInt32 W, const YUInt8* row, const YUInt8* neighbour, const YUInt8* o, YInt32 x,
                        YUInt32* f) noexcept {
  using V = typename L::Vector;
  constexpr YInt32 k = L::k16;
  const YInt32 w = W / 2;
  const V zero = L::Zero(), one = L::Set16(1), flag = L::Set16(0x80);
  const V belowMixed = L::Set16(8), aboveMixed = L::Set16(2287);
  auto T = [&](YInt32 at) {
    const V p = L::Widen(row + at);
    return L::Add16(L::Add16(p, p), L::Widen(neighbour + at));
  };
  auto mixed = [&](V sum) { return L::And(L::CmpGt16(sum, belowMixed), L::CmpGt16(aboveMixed, sum)); };
  for (; x <= w - 1 - k; x += k) {
    const V t = T(x), centre = L::Add16(t, t);
    const V even = mixed(L::Add16(centre, T(x - 1))), odd = mixed(L::Add16(centre, T(x + 1)));
    const V valid = L::CmpEq16(L::And(L::Widen(o + x), flag), zero);
    V valid0, valid1, mixed0, mixed1;
    L::Zip16(valid, valid, &valid0, &valid1);
    L::Zip16(even, odd, &mixed0, &mixed1);
    L::StoreWords(f + 2 * x, L::And(valid0, one), L::And(L::And(valid0, mixed0), one));
    L::StoreWords(f + 2 * x + k, L::And(valid1, one), L::And(L::And(valid1, mixed1), one));
  }
  return 2 * x;
}

}  // namespace
