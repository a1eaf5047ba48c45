// The oriented smoothing's byte kernels over the first pixels of a row,
// written once over a bytes type of either width: the column copies' entry,
// the orientations without the bad flag, the counted pixels' pick, and the
// adaptive filter's counts where they fall in steps.  ridge_smoothing_sse2.cpp instantiates them with
// 16 bytes a vector, ridge_smoothing_avx2.cpp (built for AVX2) with 32 and,
// for what is left of a row, 16.  Everything here has internal linkage, so
// that each file keeps the code its own instruction set made.
//
// Why they equal the scalar forms: the column entry moves bytes only (each
// 128-bit lane's 16 x 16 block transposed); the others are the scalar test
// of one pixel as a byte mask, the same for every byte of a vector
// (unsigned bytes compared by max and equality; counts below 8 as signed
// bytes).
#pragma once

#include "biometrics/extraction/image_stages_private.h"

// The byte operations whose intrinsics are named alike at both widths, for
// the body of a bytes type after its Vector: mm is the intrinsics' prefix
// (_mm or _mm256), si the whole-register suffix (si128 or si256).  A bytes
// type also gives Lane(v, i), its 128-bit lane i.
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
  static YUInt32 MoveMask8(Vector v) { return static_cast<YUInt32>(mm##_movemask_epi8(v)); }                \
  static Vector UnpackLo8(Vector a, Vector b) { return mm##_unpacklo_epi8(a, b); }                          \
  static Vector UnpackHi8(Vector a, Vector b) { return mm##_unpackhi_epi8(a, b); }                          \
  static Vector UnpackLo16(Vector a, Vector b) { return mm##_unpacklo_epi16(a, b); }                        \
  static Vector UnpackHi16(Vector a, Vector b) { return mm##_unpackhi_epi16(a, b); }                        \
  static Vector UnpackLo32(Vector a, Vector b) { return mm##_unpacklo_epi32(a, b); }                        \
  static Vector UnpackHi32(Vector a, Vector b) { return mm##_unpackhi_epi32(a, b); }                        \
  static Vector UnpackLo64(Vector a, Vector b) { return mm##_unpacklo_epi64(a, b); }                        \
  static Vector UnpackHi64(Vector a, Vector b) { return mm##_unpackhi_epi64(a, b); }

namespace {

// Rows source[0 .. 15] into the column copies from column x on (pixel x's
// column at column + x * kYFExtractColumnBytes), each byte also 32 further
// on, kBytes columns a step: the 16 x 16 block of each 128-bit lane
// transposed, r[i] byte j becoming r[j] byte i.  Returns where it stopped.
template <typename B>
[[gnu::always_inline]] inline YInt32 EnterColumnsBytes(YInt32 x, const YUInt8* const* source, YUInt8* column,
                                                       YInt32 w) noexcept {
  using V = typename B::Vector;
  constexpr YInt32 kRing = kYFExtractColumnBytes / 2;
  for (; x + B::kBytes <= w; x += B::kBytes) {
    V r[16], t[16], u[16];
    for (YInt32 i = 0; i < 16; i++) r[i] = B::Load(source[i] + x);
    for (YInt32 i = 0; i < 8; i++) {
      t[2 * i] = B::UnpackLo8(r[2 * i], r[2 * i + 1]);
      t[2 * i + 1] = B::UnpackHi8(r[2 * i], r[2 * i + 1]);
    }
    // u[4 j + g]: columns 4 g .. 4 g + 3 of rows 4 j .. 4 j + 3.
    for (YInt32 j = 0; j < 4; j++) {
      u[4 * j + 0] = B::UnpackLo16(t[4 * j], t[4 * j + 2]);
      u[4 * j + 1] = B::UnpackHi16(t[4 * j], t[4 * j + 2]);
      u[4 * j + 2] = B::UnpackLo16(t[4 * j + 1], t[4 * j + 3]);
      u[4 * j + 3] = B::UnpackHi16(t[4 * j + 1], t[4 * j + 3]);
    }
    // t[4 g + 2 k + c]: columns 4 g + 2 c, 4 g + 2 c + 1 of rows 8 k .. 8 k + 7.
    for (YInt32 g = 0; g < 4; g++) {
      for (YInt32 k = 0; k < 2; k++) {
        t[4 * g + 2 * k] = B::UnpackLo32(u[8 * k + g], u[8 * k + 4 + g]);
        t[4 * g + 2 * k + 1] = B::UnpackHi32(u[8 * k + g], u[8 * k + 4 + g]);
      }
    }
    for (YInt32 g = 0; g < 4; g++) {
      for (YInt32 c = 0; c < 2; c++) {
        r[4 * g + 2 * c] = B::UnpackLo64(t[4 * g + c], t[4 * g + 2 + c]);
        r[4 * g + 2 * c + 1] = B::UnpackHi64(t[4 * g + c], t[4 * g + 2 + c]);
      }
    }
    for (YInt32 i = 0; i < 16; i++) {
      for (YInt32 lane = 0; lane < B::kBytes / 16; lane++) {
        YUInt8* c = column + static_cast<YInt64>(x + 16 * lane + i) * kYFExtractColumnBytes;
        const __m128i bytes = B::Lane(r[i], lane);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(c), bytes);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(c + kRing), bytes);
      }
    }
  }
  return x;
}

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
