// The layout of a voice record's statistics values and the walks over it
// that the scalar forms of the voice similarities (voice_stats.cpp) and
// their SSE2 forms (voice_stats_sse2.cpp) share: values read at any
// alignment, the off-diagonal elements of the A matrices in the order both
// forms sum them, the tail after the four runs and the diagonal.  Both files
// are built for the same instruction set, so these inline helpers are the
// same code in each.
#pragma once

#include "biometrics/matching/matching_internal.h"

#include <cmath>
#include <cstring>

namespace {

inline YSingle At(const void* p, YSizeType index) noexcept {
  YSingle x;
  std::memcpy(&x, static_cast<const YUInt8*>(p) + index * sizeof(YSingle), sizeof x);
  return x;
}

inline YSizeType TriangleOf(YInt32 d) noexcept { return static_cast<YSizeType>(d) * static_cast<YSizeType>(d + 1) / 2; }

// One off-diagonal element (k, k + i) of A_c in the values of a record of
// dimension d: the element's index and the indexes of its two mean values.
// Advancing walks diagonal after diagonal, then to the next component.
struct OffDiagonal {
  YInt32 d;
  YSizeType componentSize;  // d + 2T
  YInt32 c;
  YInt32 i;
  YInt32 k;
  YSizeType element;  // in the values
  YSizeType mean;     // of v_c[k]

  OffDiagonal(YInt32 dimension, YSizeType index) noexcept
      : d(dimension), componentSize(static_cast<YSizeType>(dimension) + 2 * TriangleOf(dimension)) {
    YSizeType perComponent = TriangleOf(d) - static_cast<YSizeType>(d);
    c = static_cast<YInt32>(index / perComponent);
    YSizeType f = index % perComponent;
    i = 1;
    while (f >= static_cast<YSizeType>(d - i)) {
      f -= static_cast<YSizeType>(d - i);
      ++i;
    }
    k = static_cast<YInt32>(f);
    Place(index % perComponent);
  }
  void Place(YSizeType offset) noexcept {
    YSizeType base = static_cast<YSizeType>(c) * componentSize;
    element = base + 2 * static_cast<YSizeType>(d) + offset;
    mean = base + static_cast<YSizeType>(k);
  }
  void Advance() noexcept {
    ++element;
    ++k;
    ++mean;
    if (k < d - i) return;
    k = 0;
    ++i;
    mean = static_cast<YSizeType>(c) * componentSize;
    if (i < d) return;
    ++c;
    i = 1;
    Place(0);
  }
};

// The term of one element: |A_g × (v_g[k] × v_g[k + i]) − P_p|, the weight
// taken in the order the probe's preparation takes it, so that a record
// compared with itself sums to exactly 0.
inline YSingle NaiveTerm(const YSingle* pProbe, const void* pGallery, const OffDiagonal& e) noexcept {
  YSingle weight = At(pGallery, e.mean) * At(pGallery, e.mean + static_cast<YSizeType>(e.i));
  return std::fabs(At(pGallery, e.element) * weight - pProbe[e.element]);
}

inline YSingle Lanes(const YSingle* lanes) noexcept { return (lanes[0] + lanes[1]) + (lanes[2] + lanes[3]); }

inline YSingle NaiveTail(const YSingle* pProbe, const void* pGallery, YInt32 d, YSizeType from, YSizeType count,
                         YSingle sum) noexcept {
  if (from >= count) return sum;
  OffDiagonal e(d, from);
  for (YSizeType t = from; t < count; ++t, e.Advance()) sum += NaiveTerm(pProbe, pGallery, e);
  return sum;
}

inline YSingle Diagonal(const void* pX, const void* pY, YInt32 d) noexcept {
  YSingle sum = 0.0f;
  for (YInt32 k = 0; k < d; ++k) sum += At(pX, static_cast<YSizeType>(k)) * At(pY, static_cast<YSizeType>(k));
  return sum;
}

}  // namespace
