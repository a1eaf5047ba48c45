// The AVX2 forms of the binary clean-up's rows: the rows of
// cleanup_kernel.h over sixteen 16-bit lanes, then one step of eight with
// the lower halves (why they equal the scalar forms and their bounds are
// there).  Built with -mavx2 (only this file) and run where the chosen form
// is AVX2; where AVX2 is not compiled in the file holds nothing and the
// chooser never picks the form.  A lane total adds the sixteen lanes by a
// multiply-add with ones into 32-bit pairs and adds, exact; the last eight
// pixels' counts go into the lower lanes.
#include "biometrics/extraction/cleanup_private.h"

#include "core/kit/simd.h"

#if Y_SIMD_AVX2

#include <immintrin.h>

#include "biometrics/extraction/cleanup_kernel.h"

namespace {

#define Y_AVX2_INLINE [[gnu::always_inline]] inline

// Sixteen 16-bit lanes.
struct Lanes16 {
  using Vector = __m256i;
  static constexpr YInt32 kLanes = 16;
  Y_CLEANUP_LANE_OPS(_mm256, si256)
  // Sixteen bytes as 16-bit lanes.
  Y_AVX2_INLINE static Vector Bytes(const YUInt8* p) noexcept {
    return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
  }
  // Sixteen 16-bit masks as sixteen bytes at out.
  Y_AVX2_INLINE static void StoreMask(YUInt8* out, Vector mask) noexcept {
    const __m128i bytes = _mm_packs_epi16(_mm256_castsi256_si128(mask), _mm256_extracti128_si256(mask, 1));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes);
  }
  // The sixteen lanes added up.
  Y_AVX2_INLINE static YInt64 Total(Vector v) noexcept {
    const __m256i pairs = _mm256_madd_epi16(v, _mm256_set1_epi16(1));
    __m128i s = _mm_add_epi32(_mm256_castsi256_si128(pairs), _mm256_extracti128_si256(pairs, 1));
    s = _mm_add_epi32(s, _mm_shuffle_epi32(s, 0x4E));
    s = _mm_add_epi32(s, _mm_shuffle_epi32(s, 0xB1));
    return _mm_cvtsi128_si32(s);
  }
};

// Eight 16-bit lanes, for a row's last step.
struct Lanes8 {
  using Vector = __m128i;
  static constexpr YInt32 kLanes = 8;
  Y_CLEANUP_LANE_OPS(_mm, si128)
  // Eight bytes as 16-bit lanes.
  Y_AVX2_INLINE static Vector Bytes(const YUInt8* p) noexcept {
    return _mm_cvtepu8_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)));
  }
  // Eight 16-bit masks as eight bytes at out.
  Y_AVX2_INLINE static void StoreMask(YUInt8* out, Vector mask) noexcept {
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packs_epi16(mask, mask));
  }
};

// Where a last step of eight fits.
Y_AVX2_INLINE bool LastEight(YInt32 x, YInt32 w) noexcept { return x + Lanes8::kLanes <= w - 1; }

}  // namespace

YInt32 YFExtractMajorityRowAvx2(YInt32 w, const YUInt16* sums, YUInt8* out) noexcept {
  YInt32 x = MajorityRun<Lanes16>(1, w, sums, out);
  if (LastEight(x, w)) {
    MajorityStep<Lanes8>(sums, x, out);
    x += Lanes8::kLanes;
  }
  _mm256_zeroupper();
  return x;
}

YInt32 YFExtractGCountsRowAvx2(YInt32 w, const YUInt16* sums, const YUInt8* orientation,
                               YFExtractGCounts* pCounts) noexcept {
  __m256i valid = _mm256_setzero_si256(), mixed = _mm256_setzero_si256();
  YInt32 x = GCountsRun<Lanes16>(1, w, sums, orientation, &valid, &mixed);
  if (LastEight(x, w)) {
    __m128i v, m;
    GCountsStep<Lanes8>(sums, orientation, x, &v, &m);
    valid = _mm256_sub_epi16(valid, _mm256_zextsi128_si256(v));
    mixed = _mm256_sub_epi16(mixed, _mm256_zextsi128_si256(m));
    x += Lanes8::kLanes;
  }
  pCounts->n += Lanes16::Total(valid);
  pCounts->m += Lanes16::Total(mixed);
  _mm256_zeroupper();
  return x;
}

YInt32 YFExtractMajorityLightRowAvx2(YInt32 w, const YFExtractCleanupRows& rows, YUInt8* out) noexcept {
  if (w < 10) return 1;
  const YUInt8* const a = rows.above;
  const YUInt8* const b = rows.row;
  const YUInt8* const c = rows.below;
  YInt32 x = MajorityLightRun<Lanes16>(1, w, a, b, c, out);
  if (LastEight(x, w)) {
    MajorityLightStep<Lanes8>(a, b, c, x, out);
    x += Lanes8::kLanes;
  }
  _mm256_zeroupper();
  return x;
}

YInt32 YFExtractGLightRowAvx2(YInt32 w, const YUInt8* row, const YUInt8* neighbour, const YUInt8* orientation,
                              YFExtractGCounts* pCounts) noexcept {
  if (w < 10) return 2;
  __m256i valid = _mm256_setzero_si256(), mixed = _mm256_setzero_si256();
  YInt32 x = GLightRun<Lanes16>(1, w, row, neighbour, orientation, &valid, &mixed);
  if (LastEight(x, w)) {
    __m128i v, m;
    GLightStep<Lanes8>(row, neighbour, orientation, x, &v, &m);
    valid = _mm256_sub_epi16(valid, _mm256_zextsi128_si256(v));
    mixed = _mm256_sub_epi16(mixed, _mm256_zextsi128_si256(m));
    x += Lanes8::kLanes;
  }
  pCounts->n += Lanes16::Total(valid);
  pCounts->m += Lanes16::Total(mixed);
  _mm256_zeroupper();
  return 2 * x;
}

#endif
