// The SSE2 forms of the binary clean-up's rows (cleanup.cpp holds the
// scalar ones): the plain 3x3 majority from the column sums of three rows,
// the centre-weighted majority, and the G counts at full resolution and on
// the doubled grid, eight pixels a step in 16-bit lanes: the rows of
// cleanup_kernel.h over eight lanes (why they equal the scalar forms and
// their bounds are there).  A lane total adds the eight lanes by a
// multiply-add with ones into 32-bit pairs and two shuffled adds, exact.
#include "biometrics/extraction/cleanup_private.h"
#include "biometrics/extraction/window_sums_private.h"

#include "core/kit/simd.h"

#if Y_SIMD_SSE2

#include <emmintrin.h>

#include "biometrics/extraction/cleanup_kernel.h"

namespace {

// Eight 16-bit lanes.
struct Lanes8 {
  using Vector = __m128i;
  static constexpr YInt32 kLanes = 8;
  Y_CLEANUP_LANE_OPS(_mm, si128)
  // Eight bytes as 16-bit lanes.
  static Vector Bytes(const YUInt8* p) noexcept {
    return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), _mm_setzero_si128());
  }
  // Eight 16-bit masks as eight bytes at out.
  static void StoreMask(YUInt8* out, Vector mask) noexcept {
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packs_epi16(mask, mask));
  }
  // The eight lanes added up.
  static YInt64 Total(Vector v) noexcept {
    const __m128i sums = _mm_madd_epi16(v, _mm_set1_epi16(1));
    const __m128i pairs = _mm_add_epi32(sums, _mm_shuffle_epi32(sums, 0x4E));
    return _mm_cvtsi128_si32(_mm_add_epi32(pairs, _mm_shuffle_epi32(pairs, 0xB1)));
  }
};

}  // namespace

YInt32 YFExtractMajorityRowSse2(YInt32 w, const YUInt16* sums, YUInt8* out) noexcept {
  return MajorityRun<Lanes8>(1, w, sums, out);
}

YInt32 YFExtractMajorityLightRowSse2(YInt32 w, const YFExtractCleanupRows& rows, YUInt8* out) noexcept {
  if (w < 10) return 1;
  return MajorityLightRun<Lanes8>(1, w, rows.above, rows.row, rows.below, out);
}

YInt32 YFExtractGCountsRowSse2(YInt32 w, const YUInt16* sums, const YUInt8* orientation,
                               YFExtractGCounts* pCounts) noexcept {
  __m128i valid = _mm_setzero_si128(), mixed = _mm_setzero_si128();
  const YInt32 x = GCountsRun<Lanes8>(1, w, sums, orientation, &valid, &mixed);
  pCounts->n += Lanes8::Total(valid);
  pCounts->m += Lanes8::Total(mixed);
  return x;
}

YInt32 YFExtractGLightRowSse2(YInt32 w, const YUInt8* row, const YUInt8* neighbour, const YUInt8* orientation,
                              YFExtractGCounts* pCounts) noexcept {
  if (w < 10) return 2;
  __m128i valid = _mm_setzero_si128(), mixed = _mm_setzero_si128();
  const YInt32 x = GLightRun<Lanes8>(1, w, row, neighbour, orientation, &valid, &mixed);
  pCounts->n += Lanes8::Total(valid);
  pCounts->m += Lanes8::Total(mixed);
  return 2 * x;
}

#endif
