// The minutia attributes' window sums written once over a bytes type: the
// sum of a box of coherence bytes for the quality, and the sum of the folded
// differences of a box's 7-bit orientations from the centre's for the
// curvature, B::kBytes pixels a step.  minutiae_store_sse2.cpp instantiates
// them with sixteen byte lanes, minutiae_store_avx2.cpp (built for that
// instruction set) with 32; a bytes type gives the operations below.
// Everything here has internal linkage, so that each file keeps the code its
// own instruction set made.
//
// Why they equal the scalar forms: the sums of absolute differences against
// zero add a step's bytes exactly into 64-bit lanes; a folded difference of
// two 7-bit orientations is |a - c| (saturating subtractions both ways,
// or-ed) when at most 64, else 128 - |a - c|, both in 0 .. 64 and so exact in
// a byte; the lanes of the last step of a row past the box are cleared (they
// add 0).  Integer sums throughout, so the order of the additions does not
// matter.
//
// Bounds: a step reads kBytes bytes at i with i + kBytes <= x1 + 1, or, for
// the last pixels of a row, where i + kBytes <= w (its lanes past x1
// cleared); otherwise those pixels are summed one at a time.  The box lies
// in the image.
#pragma once

#include "biometrics/extraction/skeleton_private.h"

// The byte operations whose intrinsics are named alike at both widths, for
// the body of a bytes type after its Vector: mm is the intrinsics' prefix
// (_mm or _mm256), si the whole-register suffix (si128 or si256).  The
// choice between two vectors and the lanes' total each type writes itself.
#define Y_MINUTIA_SUM_OPS(mm, si)                                                                       \
  static Vector Zero() noexcept { return mm##_setzero_##si(); }                                         \
  static Vector Ones() noexcept { return mm##_set1_epi8(-1); }                                          \
  static Vector Set8(YInt32 v) noexcept { return mm##_set1_epi8(static_cast<char>(v)); }                \
  static Vector Load(const YUInt8* p) noexcept { return mm##_loadu_##si(reinterpret_cast<const Vector*>(p)); } \
  static Vector And(Vector a, Vector b) noexcept { return mm##_and_##si(a, b); }                        \
  static Vector Or(Vector a, Vector b) noexcept { return mm##_or_##si(a, b); }                          \
  static Vector SubsU8(Vector a, Vector b) noexcept { return mm##_subs_epu8(a, b); }                    \
  static Vector Sub8(Vector a, Vector b) noexcept { return mm##_sub_epi8(a, b); }                       \
  static Vector MaxU8(Vector a, Vector b) noexcept { return mm##_max_epu8(a, b); }                      \
  static Vector CmpEq8(Vector a, Vector b) noexcept { return mm##_cmpeq_epi8(a, b); }                   \
  /* The bytes' sums into 64-bit lanes, added to sums. */                                               \
  static Vector AddSad(Vector sums, Vector v) noexcept {                                                \
    return mm##_add_epi64(sums, mm##_sad_epu8(v, mm##_setzero_##si()));                                 \
  }

namespace {

// 32 byte lanes kept, then 32 cleared: from kKeepBytes + 32 - n, the first
// n lanes of a step of up to 32 kept.
constexpr YUInt8 kKeepBytes[64] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                   0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                   0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

template <typename B>
[[gnu::always_inline]] inline YInt64 QualitySumOf(YUInt8* const* image, YInt32 w, const YFExtractBox& box) noexcept {
  constexpr YInt32 kBytes = B::kBytes;
  typename B::Vector sums = B::Zero();
  YInt64 s = 0;
  for (YInt32 j = box.y0; j <= box.y1; j++) {
    const YUInt8* row = image[j];
    YInt32 i = box.x0;
    for (; i + kBytes <= box.x1 + 1; i += kBytes) sums = B::AddSad(sums, B::Load(row + i));
    const YInt32 left = box.x1 + 1 - i;
    if (left > 0 && i + kBytes <= w) {
      sums = B::AddSad(sums, B::And(B::Load(kKeepBytes + 32 - left), B::Load(row + i)));
    } else {
      for (; i <= box.x1; i++) s += row[i];
    }
  }
  return s + B::Total(sums);
}

template <typename B>
[[gnu::always_inline]] inline YInt64 CurvatureSumOf(YUInt8* const* orientation, YInt32 w, const YFExtractBox& box,
                                                    YInt32 centre) noexcept {
  constexpr YInt32 kBytes = B::kBytes;
  using Vector = typename B::Vector;
  const Vector c = B::Set8(centre), low7 = B::Set8(0x7F), above64 = B::Set8(65), full = B::Set8(128);
  Vector sums = B::Zero();
  YInt64 sum = 0;
  auto step = [&](const YUInt8* p, Vector keep) {
    const Vector a = B::And(low7, B::Load(p));
    const Vector d = B::Or(B::SubsU8(a, c), B::SubsU8(c, a));
    const Vector far = B::CmpEq8(B::MaxU8(d, above64), d);
    sums = B::AddSad(sums, B::And(keep, B::Select(far, B::Sub8(full, d), d)));
  };
  for (YInt32 j = box.y0; j <= box.y1; j++) {
    const YUInt8* row = orientation[j];
    YInt32 i = box.x0;
    for (; i + kBytes <= box.x1 + 1; i += kBytes) step(row + i, B::Ones());
    const YInt32 left = box.x1 + 1 - i;
    if (left > 0 && i + kBytes <= w) {
      step(row + i, B::Load(kKeepBytes + 32 - left));
      continue;
    }
    for (; i <= box.x1; i++) {
      YInt32 d = (row[i] & 0x7F) - centre;
      d = d < 0 ? -d : d;
      sum += d <= 64 ? d : 128 - d;
    }
  }
  return sum + B::Total(sums);
}

}  // namespace
