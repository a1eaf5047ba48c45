// The oriented smoothing's byte kernels over the first pixels of a row,
// written once over a bytes type of either width: the orientations without
// the bad flag, the counted pixels' pick, and the adaptive filter's counts
// where they fall in steps.  ridge_smoothing_sse2.cpp instantiates them with
// 16 bytes a vector, ridge_smoothing_avx2.cpp (built for AVX2) with 32 and,
// for what is left of a row, 16.  Everything here has internal linkage, so
// that each file keeps the code its own instruction set made.
//
// Why they equal the scalar forms: each is the scalar test of one pixel as a
// byte mask, the same for every byte of a vector (unsigned bytes compared by
// max and equality; counts below 8 as signed bytes).
#pragma once

#include "biometrics/extraction/image_stages_private.h"

// The byte operations whose intrinsics are named alike at both widths, for
// the body of a bytes type after its Vector: mm is the intrinsics' prefix
// (_mm or _mm256), si the whole-register suffix (si128 or si256).
#define Y_RIDGE_BYTE_OPS(mm, si)                                                                            \
  static constexpr YInt32 kBytes = static_cast<YInt32>(sizeof(Vector));                                     \
  static constexpr YUInt32 kAllBits = kBytes == 32 ? 0xFFFFFFFFu : 0xFFFFu;                                \
  static Vector Load(const YUInt8* p) { return mm##_loadu_##si(reinterpret_cast<const Vector*>(p)); }       \
  static void Store(YUInt8* p, Vector v) { mm##_storeu_##si(reinterpret_cast<Vector*>(p), v); }             \
  static Vector Set8(YInt32 v) { return mm##_set1_epi8(static_cast<char>(v)); }                             \
  static Vector Zero() { return mm##_setzero_##si(); }                                                      \
  static Vector And(Vector a, Vector b) { return mm##_and_##si(a, b); }                                     \
  static Vector AndNot(Vector a, Vector b) { return mm##_andnot_##si(a, b); }                               \
  static Vector Or(Vector a, Vector b) { return mm##_or_##si(a, b); }                                       \
  static Vector Sub8(Vector a, Vector b) { return mm##_sub_epi8(a, b); }                                    \
  static Vector MaxU8(Vector a, Vector b) { return mm##_max_epu8(a, b); }                                   \
  static Vector CmpEq8(Vector a, Vector b) { return mm##_cmpeq_epi8(a, b); }                                \
  static Vector CmpGt8(Vector a, Vector b) { return mm##_cmpgt_epi8(a, b); }                                \
  static YUInt32 MoveMask8(Vector v) { return static_cast<YUInt32>(mm##_movemask_epi8(v)); }

namespace {

// The orientations without the bad flag, kBytes pixels at a time from x on;
// returns where it stopped (the last whole vector's end).
template <typename B>
[[gnu::always_inline]] inline YInt32 PickAllBytes(YInt32 x, YInt32 w, const YUInt8* orientation,
                                                  YUInt8* picked) noexcept {
  const typename B::Vector low7 = B::Set8(0x7F);
  for (; x + B::kBytes <= w; x += B::kBytes) B::Store(picked + x, B::And(B::Load(orientation + x), low7));
  return x;
}

// The counted pixels from x on: their orientation and the counter one less,
// the others 0x80; *any and *left gather whether a pixel was picked and
// whether a count above 1 was met.
template <typename B>
[[gnu::always_inline]] inline YInt32 PickCountedBytes(YInt32 x, const YFExtractPickRow& row, bool* any,
                                                      bool* left) noexcept {
  using V = typename B::Vector;
  const V low3 = B::Set8(7), low7 = B::Set8(0x7F), one = B::Set8(1), flag = B::Set8(0x80), zero = B::Zero();
  YUInt32 anyBits = 0, leftBits = 0;
  for (; x + B::kBytes <= row.w; x += B::kBytes) {
    const V c = B::Load(row.counter + x);
    const V count = B::And(c, low3);
    const V none = B::CmpEq8(count, zero);
    B::Store(row.counter + x, B::Sub8(c, B::AndNot(none, one)));
    const V o = B::And(B::Load(row.orientation + x), low7);
    B::Store(row.picked + x, B::Or(o, B::And(none, flag)));
    anyBits |= B::MoveMask8(none) ^ B::kAllBits;
    leftBits |= B::MoveMask8(B::CmpGt8(count, one));
  }
  *any |= anyBits != 0;
  *left |= leftBits != 0;
  return x;
}

// The adaptive filter's new orientation bytes and counts from x on: a
// pixel's count is the number of steps whose last coherence its coherence
// does not pass (unsigned bytes), 0 for a bad pixel or one near a singular
// point.
template <typename B>
[[gnu::always_inline]] inline YInt32 CountStepsBytes(YInt32 x, const YFExtractCountRow& row) noexcept {
  using V = typename B::Vector;
  const V flag = B::Set8(0x80), low = B::Set8(7), zero = B::Zero();
  V last[7];
  for (YInt32 k = 0; k < row.steps; k++) last[k] = B::Set8(row.lastBelow[k]);
  YUInt8* const o = row.orientation;
  YUInt8* const c = row.counter;
  for (; x + B::kBytes <= row.w; x += B::kBytes) {
    const V old = B::Load(o + x);
    const V coherence = B::Load(row.coherences + x);
    const V bad = B::And(old, flag);
    V count = zero;
    for (YInt32 k = 0; k < row.steps; k++) count = B::Sub8(count, B::CmpEq8(B::MaxU8(coherence, last[k]), last[k]));
    const V spared = B::Or(B::CmpEq8(bad, flag), B::CmpGt8(B::Load(row.near + x), zero));
    B::Store(o + x, B::Or(B::Load(row.newOrientations + x), bad));
    B::Store(c + x, B::Or(B::AndNot(low, B::Load(c + x)), B::AndNot(spared, count)));
  }
  return x;
}

}  // namespace
