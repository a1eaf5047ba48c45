// The crossing scan's rows (YFExtractCrossingPixels) written once over a
// words type: the crossing numbers of W::kWords words a step.
// tracing_sse2.cpp instantiates it with two words, tracing_avx2.cpp (built
// for that instruction set) with four; a words type gives the operations
// below.  Internal linkage, so that each file keeps the code its own
// instruction set made.
//
// Each neighbour's bit is moved to the pixel's column as the scalar form
// moves it, the word beside it coming from a load one word to the left or
// right, and the background-to-ridge steps are counted by the same
// bit-sliced two-bit counter; every operation is bitwise on whole words, so
// each word's hits are the scalar form's.  A row of count words is done in
// steps of kWords, the last step overlapping the one before where count is
// not a multiple of kWords; it reads the words 0 .. count + 1 of the rows
// and writes hits[1 .. count] only.  Rows of fewer than kWords words are
// left to the other forms (false).
#pragma once

#include "biometrics/extraction/skeleton_private.h"

#include <algorithm>

// The word operations whose intrinsics are named alike at both widths, for
// the body of a words type after its Vector: mm is the intrinsics' prefix
// (_mm or _mm256), si the whole-register suffix (si128 or si256).
#define Y_CROSSING_WORD_OPS(mm, si)                                                                          \
  static Vector Zero() noexcept { return mm##_setzero_##si(); }                                              \
  static Vector Load(const YUInt64* p) noexcept { return mm##_loadu_##si(reinterpret_cast<const Vector*>(p)); } \
  static void Store(YUInt64* p, Vector v) noexcept { mm##_storeu_##si(reinterpret_cast<Vector*>(p), v); }    \
  static Vector Or(Vector a, Vector b) noexcept { return mm##_or_##si(a, b); }                               \
  static Vector And(Vector a, Vector b) noexcept { return mm##_and_##si(a, b); }                             \
  static Vector AndNot(Vector a, Vector b) noexcept { return mm##_andnot_##si(a, b); }                       \
  static Vector Xor(Vector a, Vector b) noexcept { return mm##_xor_##si(a, b); }                             \
  template <int kBits>                                                                                       \
  static Vector Slli64(Vector a) noexcept {                                                                  \
    return mm##_slli_epi64(a, kBits);                                                                        \
  }                                                                                                          \
  template <int kBits>                                                                                       \
  static Vector Srli64(Vector a) noexcept {                                                                  \
    return mm##_srli_epi64(a, kBits);                                                                        \
  }

namespace {

// Words k .. k + kWords - 1 with each pixel's right neighbour (x + 1) in its
// column.
template <typename W>
[[gnu::always_inline]] inline typename W::Vector FromRight(const YUInt64* words, YInt32 k) noexcept {
  return W::Or(W::template Srli64<1>(W::Load(words + k)), W::template Slli64<63>(W::Load(words + k + 1)));
}

// The same with each pixel's left neighbour (x - 1).
template <typename W>
[[gnu::always_inline]] inline typename W::Vector FromLeft(const YUInt64* words, YInt32 k) noexcept {
  return W::Or(W::template Slli64<1>(W::Load(words + k)), W::template Srli64<63>(W::Load(words + k - 1)));
}

template <typename W>
[[gnu::always_inline]] inline bool CrossingPixelsOf(const YUInt64* above, const YUInt64* row, const YUInt64* below,
                                                    YInt32 count, YInt32 wanted, YUInt64* hits) noexcept {
  using Vector = typename W::Vector;
  constexpr YInt32 kWords = W::kWords;
  if (count < kWords) return false;
  const YInt32 last = count - kWords + 1;
  for (YInt32 k = 1;; k = std::min(k + kWords, last)) {
    // Clockwise from N, as the scalar form.
    const Vector n[8] = {W::Load(above + k),     FromRight<W>(above, k), FromRight<W>(row, k),
                         FromRight<W>(below, k), W::Load(below + k),     FromLeft<W>(below, k),
                         FromLeft<W>(row, k),    FromLeft<W>(above, k)};
    Vector ones = W::Zero(), twos = W::Zero();
    for (YInt32 i = 0; i < 8; i++) {
      const Vector t = W::AndNot(n[i], n[(i + 1) % 8]);
      twos = W::Xor(twos, W::And(ones, t));
      ones = W::Xor(ones, t);
    }
    const Vector hit = wanted == kYFExtractEndings     ? W::AndNot(twos, ones)
                       : wanted == kYFExtractJunctions ? W::And(ones, twos)
                                                       : ones;
    W::Store(hits + k, W::And(W::Load(row + k), hit));
    if (k == last) break;
  }
  return true;
}

}  // namespace
