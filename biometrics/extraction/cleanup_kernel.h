// The binary clean-up's vector rows written once over a lanes type: the
// plain majority and the G counts at full resolution from the 3x3 column
// sums, the centre-weighted majority and the G counts of the doubled grid
// from the rows.  A lanes type holds L::kLanes 16-bit lanes in its Vector
// and gives the operations below; cleanup_sse2.cpp instantiates the rows
// with eight lanes, cleanup_avx2.cpp (built for that instruction set) with
// sixteen, and with eight for the last step of a row.  Everything here has
// internal linkage, so that each file keeps the code its own instruction set
// made.
//
// Why they equal the scalar forms: 16-bit integer lanes only; a 3x3 sum of a
// 0/255 image is at most 9 x 255 = 2295 and the weighted sums and the
// doubled grid's at most 25 x 255 = 6375, below 2^15, so the signed compares
// and adds are the scalar's integer tests (x > 1151 is x >= 1152; the mixed
// test 9..2286 is x > 8 and x < 2287); the centre-weighted sum's quarter of
// the four diagonals is the logical shift of their sum, which is the
// scalar's truncating division of a non-negative sum.  A lane count adds one
// a step (two on the doubled grid): a row's lane holds at most w / 8 + 1 <=
// 513 at full resolution (rows of at most kYFExtractColumnSumsWidth pixels),
// twice as many a lane on the doubled grid, and each width's total of its
// lanes is exact.
//
// Bounds: a step of L::kLanes pixels from x runs where x + kLanes <= w - 1,
// so every load of bytes and of column sums at x - 1 .. x + kLanes stays in
// the row.
#pragma once

#include "biometrics/extraction/cleanup_private.h"

// The lane operations whose intrinsics are named alike at both widths, for
// the body of a lanes type after its Vector: mm is the intrinsics' prefix
// (_mm or _mm256), si the whole-register suffix (si128 or si256).  The
// widening loads, the mask store and the lanes' total each lanes type
// writes itself.
#define Y_CLEANUP_LANE_OPS(mm, si)                                                                          \
  static Vector Zero() noexcept { return mm##_setzero_##si(); }                                             \
  static Vector Set16(short v) noexcept { return mm##_set1_epi16(v); }                                      \
  static Vector LoadSums(const YUInt16* p) noexcept { return mm##_loadu_##si(reinterpret_cast<const Vector*>(p)); } \
  static Vector Add16(Vector a, Vector b) noexcept { return mm##_add_epi16(a, b); }                         \
  static Vector Sub16(Vector a, Vector b) noexcept { return mm##_sub_epi16(a, b); }                         \
  static Vector CmpGt16(Vector a, Vector b) noexcept { return mm##_cmpgt_epi16(a, b); }                     \
  static Vector CmpEq16(Vector a, Vector b) noexcept { return mm##_cmpeq_epi16(a, b); }                     \
  static Vector And(Vector a, Vector b) noexcept { return mm##_and_##si(a, b); }                            \
  template <int kBits>                                                                                      \
  static Vector Slli16(Vector a) noexcept {                                                                 \
    return mm##_slli_epi16(a, kBits);                                                                       \
  }                                                                                                         \
  template <int kBits>                                                                                      \
  static Vector Srli16(Vector a) noexcept {                                                                 \
    return mm##_srli_epi16(a, kBits);                                                                       \
  }

namespace {

// The 3x3 sums of positions x .. x + kLanes - 1 from the column sums of
// three rows.
template <typename L>
[[gnu::always_inline]] inline typename L::Vector Sums3x3(const YUInt16* sums, YInt32 x) noexcept {
  return L::Add16(L::Add16(L::LoadSums(sums + x - 1), L::LoadSums(sums + x)), L::LoadSums(sums + x + 1));
}

// Mixed: a 16-bit sum in 9..2286.
template <typename L>
[[gnu::always_inline]] inline typename L::Vector MixedMask(typename L::Vector sum) noexcept {
  return L::And(L::CmpGt16(sum, L::Set16(8)), L::CmpGt16(L::Set16(2287), sum));
}

// Unflagged orientations as 16-bit masks.
template <typename L>
[[gnu::always_inline]] inline typename L::Vector ValidMask(const YUInt8* o) noexcept {
  return L::CmpEq16(L::And(L::Bytes(o), L::Set16(0x80)), L::Zero());
}

// The plain majority of one step from the column sums.
template <typename L>
[[gnu::always_inline]] inline void MajorityStep(const YUInt16* sums, YInt32 x, YUInt8* out) noexcept {
  L::StoreMask(out + x, L::CmpGt16(Sums3x3<L>(sums, x), L::Set16(1151)));
}

// The centre-weighted majority of one step from the rows above (a), at (b)
// and below (c) the pixels.  The rows come as values, so that the stores
// to out cannot send the compiler back to a row structure for them.
template <typename L>
[[gnu::always_inline]] inline void MajorityLightStep(const YUInt8* a, const YUInt8* b, const YUInt8* c, YInt32 x,
                                                     YUInt8* out) noexcept {
  const typename L::Vector sides = L::Add16(L::Add16(L::Bytes(a + x), L::Bytes(c + x)),
                                            L::Add16(L::Bytes(b + x - 1), L::Bytes(b + x + 1)));
  const typename L::Vector corners = L::Add16(L::Add16(L::Bytes(a + x - 1), L::Bytes(a + x + 1)),
                                              L::Add16(L::Bytes(c + x - 1), L::Bytes(c + x + 1)));
  const typename L::Vector sum =
      L::Add16(L::Add16(L::template Slli16<2>(L::Bytes(b + x)), sides), L::template Srli16<2>(corners));
  L::StoreMask(out + x, L::CmpGt16(sum, L::Set16(1151)));
}

// One step's G counts at full resolution, as lane counts to subtract: the
// usable pixels and the mixed ones among them.
template <typename L>
[[gnu::always_inline]] inline void GCountsStep(const YUInt16* sums, const YUInt8* orientation, YInt32 x,
                                               typename L::Vector* pValid, typename L::Vector* pMixed) noexcept {
  const typename L::Vector v = ValidMask<L>(orientation + x);
  *pValid = v;
  *pMixed = L::And(v, MixedMask<L>(Sums3x3<L>(sums, x)));
}

// One step's G counts on the doubled grid, positions 2x and 2x + 1 for
// pixels x ..: with T = 2 P + P(row neighbour), position 2x sums
// 2 T(x) + T(x - 1) and 2x + 1 sums 2 T(x) + T(x + 1).
template <typename L>
[[gnu::always_inline]] inline void GLightStep(const YUInt8* row, const YUInt8* neighbour, const YUInt8* orientation,
                                              YInt32 x, typename L::Vector* pValid,
                                              typename L::Vector* pMixed) noexcept {
  auto T = [&](YInt32 at) { return L::Add16(L::template Slli16<1>(L::Bytes(row + at)), L::Bytes(neighbour + at)); };
  const typename L::Vector v = ValidMask<L>(orientation + x);
  const typename L::Vector centre = L::template Slli16<1>(T(x));
  const typename L::Vector even = MixedMask<L>(L::Add16(centre, T(x - 1)));
  const typename L::Vector odd = MixedMask<L>(L::Add16(centre, T(x + 1)));
  *pValid = L::Add16(v, v);
  *pMixed = L::Add16(L::And(v, even), L::And(v, odd));
}

// The steps of L from x while they fit in the interior of a row of w
// pixels; returns where they stopped.
template <typename L>
[[gnu::always_inline]] inline YInt32 MajorityRun(YInt32 x, YInt32 w, const YUInt16* sums, YUInt8* out) noexcept {
  for (; x + L::kLanes <= w - 1; x += L::kLanes) MajorityStep<L>(sums, x, out);
  return x;
}

template <typename L>
[[gnu::always_inline]] inline YInt32 MajorityLightRun(YInt32 x, YInt32 w, const YUInt8* a, const YUInt8* b,
                                                      const YUInt8* c, YUInt8* out) noexcept {
  for (; x + L::kLanes <= w - 1; x += L::kLanes) MajorityLightStep<L>(a, b, c, x, out);
  return x;
}

// The G counts' steps, their lane counts subtracted from *pValid and
// *pMixed (so that each lane counts up).
template <typename L>
[[gnu::always_inline]] inline YInt32 GCountsRun(YInt32 x, YInt32 w, const YUInt16* sums, const YUInt8* orientation,
                                                typename L::Vector* pValid, typename L::Vector* pMixed) noexcept {
  typename L::Vector valid = *pValid, mixed = *pMixed;
  for (; x + L::kLanes <= w - 1; x += L::kLanes) {
    typename L::Vector v, m;
    GCountsStep<L>(sums, orientation, x, &v, &m);
    valid = L::Sub16(valid, v);
    mixed = L::Sub16(mixed, m);
  }
  *pValid = valid;
  *pMixed = mixed;
  return x;
}

template <typename L>
[[gnu::always_inline]] inline YInt32 GLightRun(YInt32 x, YInt32 w, const YUInt8* row, const YUInt8* neighbour,
                                               const YUInt8* orientation, typename L::Vector* pValid,
                                               typename L::Vector* pMixed) noexcept {
  typename L::Vector valid = *pValid, mixed = *pMixed;
  for (; x + L::kLanes <= w - 1; x += L::kLanes) {
    typename L::Vector v, m;
    GLightStep<L>(row, neighbour, orientation, x, &v, &m);
    valid = L::Sub16(valid, v);
    mixed = L::Sub16(mixed, m);
  }
  *pValid = valid;
  *pMixed = mixed;
  return x;
}

}  // namespace
