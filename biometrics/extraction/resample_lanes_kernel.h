// The resampling's row steps written once over a lanes type: the halving's
// 2x2 means and the bilinear resampling's blend of two rows of column sums;
// the bad-area painting's row and the inversion of a row of bytes.
// resample_sse2.cpp instantiates them with eight 16-bit lanes,
// resample_avx2.cpp (built for that instruction set) with sixteen.  A lanes
// type L gives its Vector, kWords (its 16-bit lanes), and Set16, Set32,
// LoadWords and LoadBytes (unaligned), And, Xor, Add16, Srli16By2,
// Srli16By8, UnpackLo16, UnpackHi16, Madd, Add32, Srli32By16, Packs32
// (signed 32 to 16 bits, within each 128-bit half), Or, NegativeBytes (all
// ones in the bytes that are negative as signed bytes), Store (a whole
// Vector, unaligned), StoreBytes (the kWords
// words of a Vector, each at most 255, as bytes in their order) and
// StoreBytes2 (two such Vectors, the first's bytes first).  Everything here
// has internal linkage, so that each file keeps the code its own
// instruction set made.
//
// Why the halving equals the scalar form: each 16-bit lane holds a pair of
// source pixels, whose low and high bytes summed over the two rows give the
// 2x2 sum exactly (at most 1,020), rounded and shifted as the scalar form
// does.  Why the blend does: the rows' values (column sums, at most
// 256 x 255) less 32768 are signed 16-bit values, and one multiply-add by
// the weight pair (256 - dv, dv), dv in 0..256, gives (256 - dv) top + dv
// bottom - 2^23 exactly in 32 bits (its terms lie within +-2^23); the
// rounding term adds 2^23 back with the 32768, and the shifted values are
// at most 255.
#pragma once

#include "biometrics/extraction/preparation_private.h"

namespace {

// out[j + i] = (top[2 (j + i)] + top[2 (j + i) + 1] + bottom[2 (j + i)] +
// bottom[2 (j + i) + 1] + 2) >> 2 for the 2 kWords outputs from j, reading
// the 4 kWords source pixels from 2 j of each row.
template <typename L>
inline void HalveStep(const YUInt8* top, const YUInt8* bottom, YInt32 j, YUInt8* out) noexcept {
  using Vector = typename L::Vector;
  const Vector low = L::Set16(0xFF), two = L::Set16(2);
  // The sums of the pixel pairs of 2 kWords source pixels, kWords lanes.
  auto pairs = [&](const YUInt8* p) {
    const Vector v = L::LoadBytes(p);
    return L::Add16(L::And(v, low), L::Srli16By8(v));
  };
  const YUInt8 *t = top + 2 * j, *b = bottom + 2 * j;
  constexpr YInt32 kBytes = 2 * L::kWords;
  const Vector first = L::Srli16By2(L::Add16(L::Add16(pairs(t), pairs(b)), two));
  const Vector second = L::Srli16By2(L::Add16(L::Add16(pairs(t + kBytes), pairs(b + kBytes)), two));
  L::StoreBytes2(out + j, first, second);
}

template <typename L>
class BlendSumsRows {
  using Vector = typename L::Vector;

 public:
  explicit BlendSumsRows(YInt32 dv) noexcept
      : bias_(L::Set16(static_cast<YInt16>(-32768))),
        weights_(L::Set32(static_cast<YInt32>((static_cast<YUInt32>(dv) << 16) | (256 - dv)))),
        round_(L::Set32((1 << 23) + 32768)) {}

  // out[j + i] = ((256 - dv) top[j + i] + dv bottom[j + i] + 32768) >> 16
  // for the kWords positions from j.
  void Step(const YUInt16* top, const YUInt16* bottom, YInt32 j, YUInt8* out) const noexcept {
    const Vector t = L::Xor(L::LoadWords(top + j), bias_);
    const Vector b = L::Xor(L::LoadWords(bottom + j), bias_);
    const Vector lo = L::Srli32By16(L::Add32(L::Madd(L::UnpackLo16(t, b), weights_), round_));
    const Vector hi = L::Srli32By16(L::Add32(L::Madd(L::UnpackHi16(t, b), weights_), round_));
    // Within each 128-bit half the pack undoes the unpacks' interleaving.
    L::StoreBytes(out + j, L::Packs32(lo, hi));
  }

 private:
  Vector bias_, weights_, round_;
};

// The pixels of a W-pixel row whose orientation is flagged (0x80) made
// white, 2 kWords a step; a row's last pixels are one more step ending at
// its end, over pixels done already (painting them again leaves them as
// they are).  Returns where the scalar loop goes on.  Why it equals the
// scalar form: a flagged orientation byte is negative as a signed byte, so
// its mask is all ones exactly there, and a pixel ORed with all ones is
// 255, ORed with zero unchanged.
template <typename L>
inline YInt32 PaintMaskRow(YInt32 W, YUInt8* row, const YUInt8* orientation) noexcept {
  constexpr YInt32 kBytes = 2 * L::kWords;
  auto step = [&](YInt32 x) {
    L::Store(row + x, L::Or(L::LoadBytes(row + x), L::NegativeBytes(L::LoadBytes(orientation + x))));
  };
  if (W < kBytes) return 0;
  YInt32 x = 0;
  for (; x + kBytes <= W; x += kBytes) step(x);
  if (x < W) step(W - kBytes);
  return W;
}

// The inversion 255 - v of the n bytes of src into dst, which is src or
// apart from it, 2 kWords a step; returns where the scalar loop goes on (0
// for fewer bytes than a step, else n).  The last step ends at n; its bytes
// are read before any is written, so that bytes it shares with the step
// before are not inverted twice where dst is src.
template <typename L>
inline YInt64 InvertBytes(const YUInt8* src, YUInt8* dst, YInt64 n) noexcept {
  constexpr YInt32 kBytes = 2 * L::kWords;
  if (n < kBytes) return 0;
  const typename L::Vector ones = L::Set16(-1);
  const typename L::Vector last = L::Xor(L::LoadBytes(src + n - kBytes), ones);
  for (YInt64 x = 0; x + kBytes <= n; x += kBytes) L::Store(dst + x, L::Xor(L::LoadBytes(src + x), ones));
  L::Store(dst + n - kBytes, last);
  return n;
}

}  // namespace

// A lanes type's Vector and kWords, and the lane operations whose
// intrinsics are named alike at both widths: mm is the intrinsics' prefix
// (_mm or _mm256), si the whole-register suffix (si128 or si256); each lanes
// type writes its StoreBytes itself.
#define Y_RESAMPLE_LANE_OPS(mm, si, VectorType, words)                                                \
  using Vector = VectorType;                                                                          \
  static constexpr YInt32 kWords = words;                                                             \
  static Vector Set16(YInt16 v) { return mm##_set1_epi16(v); }                                        \
  static Vector Set32(YInt32 v) { return mm##_set1_epi32(v); }                                        \
  static Vector LoadWords(const YUInt16* p) {                                                         \
    return mm##_loadu_##si(reinterpret_cast<const Vector*>(p));                                       \
  }                                                                                                   \
  static Vector LoadBytes(const YUInt8* p) {                                                          \
    return mm##_loadu_##si(reinterpret_cast<const Vector*>(p));                                       \
  }                                                                                                   \
  static Vector And(Vector a, Vector b) { return mm##_and_##si(a, b); }                               \
  static Vector Xor(Vector a, Vector b) { return mm##_xor_##si(a, b); }                               \
  static Vector Add16(Vector a, Vector b) { return mm##_add_epi16(a, b); }                            \
  static Vector Srli16By2(Vector a) { return mm##_srli_epi16(a, 2); }                                 \
  static Vector Srli16By8(Vector a) { return mm##_srli_epi16(a, 8); }                                 \
  static Vector UnpackLo16(Vector a, Vector b) { return mm##_unpacklo_epi16(a, b); }                  \
  static Vector UnpackHi16(Vector a, Vector b) { return mm##_unpackhi_epi16(a, b); }                  \
  static Vector Madd(Vector a, Vector b) { return mm##_madd_epi16(a, b); }                            \
  static Vector Add32(Vector a, Vector b) { return mm##_add_epi32(a, b); }                            \
  static Vector Srli32By16(Vector a) { return mm##_srli_epi32(a, 16); }                               \
  static Vector Packs32(Vector a, Vector b) { return mm##_packs_epi32(a, b); }                       \
  static Vector Or(Vector a, Vector b) { return mm##_or_##si(a, b); }                                 \
  static Vector NegativeBytes(Vector a) { return mm##_cmpgt_epi8(mm##_setzero_##si(), a); }           \
  static void Store(YUInt8* p, Vector v) { mm##_storeu_##si(reinterpret_cast<Vector*>(p), v); }
