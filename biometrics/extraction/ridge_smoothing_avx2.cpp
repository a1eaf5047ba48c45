// The AVX2 form of the oriented smoothing's interior pixels: sixteen weights
// of a kernel strip by one multiply-add, the same integer sums as the SSE2
// and the scalar forms.  Built with -mavx2 (only this file) and run only
// where the processor has AVX2; a leaf loop over pointers that keeps no
// vector on the stack.  Where it is not compiled it answers false.
#include "biometrics/extraction/extraction_private.h"

#include "core/kit/simd.h"

#if Y_SIMD_AVX2

#include <immintrin.h>

namespace {

inline __m256i StripSum(const YUInt8* p, const YFExtractKernelStrip16& s) noexcept {
  const __m256i pixels = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + s.offset)));
  return _mm256_madd_epi16(pixels, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s.weights)));
}

// The kernel sums of the pixel at p in eight lanes; the strips' order does
// not change an integer sum, so the last nine are unrolled.
inline __m256i Sums(const YUInt8* p, const YFExtractStripRun& run) noexcept {
  const YFExtractKernelStrip16* s = run.strips;
  YInt32 count = run.count;
  __m256i sums = _mm256_setzero_si256();
  for (; count > 9; count--, s++) sums = _mm256_add_epi32(sums, StripSum(p, *s));
  switch (count) {
    case 9: sums = _mm256_add_epi32(sums, StripSum(p, s[8])); [[fallthrough]];
    case 8: sums = _mm256_add_epi32(sums, StripSum(p, s[7])); [[fallthrough]];
    case 7: sums = _mm256_add_epi32(sums, StripSum(p, s[6])); [[fallthrough]];
    case 6: sums = _mm256_add_epi32(sums, StripSum(p, s[5])); [[fallthrough]];
    case 5: sums = _mm256_add_epi32(sums, StripSum(p, s[4])); [[fallthrough]];
    case 4: sums = _mm256_add_epi32(sums, StripSum(p, s[3])); [[fallthrough]];
    case 3: sums = _mm256_add_epi32(sums, StripSum(p, s[2])); [[fallthrough]];
    case 2: sums = _mm256_add_epi32(sums, StripSum(p, s[1])); [[fallthrough]];
    case 1: sums = _mm256_add_epi32(sums, StripSum(p, s[0])); [[fallthrough]];
    default: break;
  }
  return sums;
}

// The kernel sums over the total: a constant, so the division becomes a
// multiplication.  Two neighbouring pixels share the adding of the lanes.
template <YUInt32 kTotal>
void SmoothRow(const YFExtractStripRow& row) noexcept {
  // Held apart from row: the byte stores could otherwise alias its fields.
  const YUInt8* const orientation = row.orientation;
  const YUInt8* const rows = row.rows;
  const YUInt8* const columns = row.columns;
  YUInt8* const out = row.out;
  const YFExtractStripRun* const runs = row.runs;
  const YInt32 x1 = row.x1;
  auto at = [&](const YFExtractStripRun& run, YInt32 x) {
    return run.columns ? columns + static_cast<YInt64>(x) * kYFExtractColumnBytes : rows + x;
  };
  YInt32 x = row.x0;
  for (; x + 1 < x1; x += 2) {
    const YInt32 o = orientation[x], o1 = orientation[x + 1];
    if ((o | o1) < 0x80) {
      const __m256i sums = Sums(at(runs[o], x), runs[o]);
      const __m256i sums1 = Sums(at(runs[o1], x + 1), runs[o1]);
      const __m256i pairs = _mm256_hadd_epi32(sums, sums1);
      __m128i v = _mm_add_epi32(_mm256_castsi256_si128(pairs), _mm256_extracti128_si256(pairs, 1));
      v = _mm_hadd_epi32(v, v);
      out[x] = static_cast<YUInt8>(static_cast<YUInt32>(_mm_cvtsi128_si32(v)) / kTotal);
      out[x + 1] = static_cast<YUInt8>(static_cast<YUInt32>(_mm_extract_epi32(v, 1)) / kTotal);
      continue;
    }
    // One of the two, or neither, is smoothed.
    const YInt32 xs = o < 0x80 ? x : x + 1, os = o < 0x80 ? o : o1;
    if (os >= 0x80) continue;
    const __m256i sums = Sums(at(runs[os], xs), runs[os]);
    __m128i v = _mm_add_epi32(_mm256_castsi256_si128(sums), _mm256_extracti128_si256(sums, 1));
    v = _mm_hadd_epi32(v, v);
    v = _mm_hadd_epi32(v, v);
    out[xs] = static_cast<YUInt8>(static_cast<YUInt32>(_mm_cvtsi128_si32(v)) / kTotal);
  }
  if (x < x1 && orientation[x] < 0x80) {
    const YInt32 o = orientation[x];
    const __m256i sums = Sums(at(runs[o], x), runs[o]);
    __m128i v = _mm_add_epi32(_mm256_castsi256_si128(sums), _mm256_extracti128_si256(sums, 1));
    v = _mm_hadd_epi32(v, v);
    v = _mm_hadd_epi32(v, v);
    out[x] = static_cast<YUInt8>(static_cast<YUInt32>(_mm_cvtsi128_si32(v)) / kTotal);
  }
}

}  // namespace

bool YFExtractSmoothStripsAvx2(const YFExtractStripRow& row, bool light) noexcept {
  if (light) {
    SmoothRow<kYFExtractRidgeKernelLightTotal>(row);
  } else {
    SmoothRow<kYFExtractRidgeKernelTotal>(row);
  }
  _mm256_zeroupper();
  return true;
}

#else

bool YFExtractSmoothStripsAvx2(const YFExtractStripRow&, bool) noexcept { return false; }

#endif
