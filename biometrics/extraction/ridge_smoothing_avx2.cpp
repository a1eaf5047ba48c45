// The AVX2 form of the oriented smoothing's interior pixels: sixteen weights
// of a kernel strip by one multiply-add, the same integer sums as the SSE2
// and the scalar forms.  Built with -mavx2 (only this file) and run only
// where the processor has AVX2; a leaf loop over pointers that keeps no
// vector on the stack.  Where it is not compiled it answers false.
#include "biometrics/extraction/image_stages_private.h"

#include "core/kit/simd.h"

#include <cstring>

#if Y_SIMD_AVX2

#include <immintrin.h>

namespace {

[[gnu::always_inline]] inline __m256i StripSum(const YUInt8* p, const YFExtractKernelStrip16& s) noexcept {
  const __m256i pixels = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + s.offset)));
  return _mm256_madd_epi16(pixels, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s.weights)));
}

// The kernel sums of pixel x in eight lanes, from its orientation's 1 to
// kYFExtractStripRunMax strips (their order does not change an integer sum).
[[gnu::always_inline]] inline __m256i Sums(const YFExtractStripRow& row, const YFExtractStripRun& run,
                                           YInt32 x) noexcept {
  const YUInt8* p = run.columns ? row.columns + static_cast<YInt64>(x) * kYFExtractColumnBytes : row.rows + x;
  const YFExtractKernelStrip16* s = run.strips;
  static_assert(kYFExtractStripRunMax == 9, "the cases below");
  __m256i sums = _mm256_setzero_si256();
  switch (run.count) {
    case 9: sums = _mm256_add_epi32(sums, StripSum(p, s[8])); [[fallthrough]];
    case 8: sums = _mm256_add_epi32(sums, StripSum(p, s[7])); [[fallthrough]];
    case 7: sums = _mm256_add_epi32(sums, StripSum(p, s[6])); [[fallthrough]];
    case 6: sums = _mm256_add_epi32(sums, StripSum(p, s[5])); [[fallthrough]];
    case 5: sums = _mm256_add_epi32(sums, StripSum(p, s[4])); [[fallthrough]];
    case 4: sums = _mm256_add_epi32(sums, StripSum(p, s[3])); [[fallthrough]];
    case 3: sums = _mm256_add_epi32(sums, StripSum(p, s[2])); [[fallthrough]];
    case 2: sums = _mm256_add_epi32(sums, StripSum(p, s[1])); [[fallthrough]];
    case 1: sums = _mm256_add_epi32(sums, StripSum(p, s[0])); break;
    default: __builtin_unreachable();
  }
  return sums;
}

// Pixel x alone (left as it is when its orientation has bit 7 set); the
// total is a constant, so the division becomes a multiplication.
template <YUInt32 kTotal>
[[gnu::always_inline]] inline void SmoothPixel(const YFExtractStripRow& row, YUInt8* out, YInt32 x) noexcept {
  const YInt32 o = row.orientation[x];
  if (o >= 0x80) return;
  const __m256i sums = Sums(row, row.runs[o], x);
  __m128i v = _mm_add_epi32(_mm256_castsi256_si128(sums), _mm256_extracti128_si256(sums, 1));
  v = _mm_hadd_epi32(v, v);
  v = _mm_hadd_epi32(v, v);
  out[x] = static_cast<YUInt8>(static_cast<YUInt32>(_mm_cvtsi128_si32(v)) / kTotal);
}

// The quotients of eight kernel sums by the total, as bytes: divided in
// double precision and truncated.  A sum is below 2^25 and the total above
// 2^14, so the rounded quotient lies within 2^-42 of the exact one, while a
// quotient that is not an integer lies at least 1 / total > 2^-17 from one:
// truncated, it is the integer quotient.
template <YUInt32 kTotal>
[[gnu::always_inline]] inline __m128i Quotients(__m128i sums) noexcept {
  return _mm256_cvttpd_epi32(_mm256_div_pd(_mm256_cvtepi32_pd(sums), _mm256_set1_pd(kTotal)));
}

// Four neighbouring pixels whose orientations all have bit 7 clear: their
// lanes added together, the four sums divided at once.
template <YUInt32 kTotal>
[[gnu::always_inline]] inline void SmoothFour(const YFExtractStripRow& row, YUInt8* out, YInt32 x) noexcept {
  const YUInt8* const orientation = row.orientation;
  const YFExtractStripRun* const runs = row.runs;
  const __m256i s0 = Sums(row, runs[orientation[x]], x);
  const __m256i s1 = Sums(row, runs[orientation[x + 1]], x + 1);
  const __m256i pairs01 = _mm256_hadd_epi32(s0, s1);
  const __m256i s2 = Sums(row, runs[orientation[x + 2]], x + 2);
  const __m256i s3 = Sums(row, runs[orientation[x + 3]], x + 3);
  const __m256i quads = _mm256_hadd_epi32(pairs01, _mm256_hadd_epi32(s2, s3));
  const __m128i sums = _mm_add_epi32(_mm256_castsi256_si128(quads), _mm256_extracti128_si256(quads, 1));
  __m128i bytes = Quotients<kTotal>(sums);
  bytes = _mm_packus_epi16(_mm_packus_epi32(bytes, bytes), bytes);
  const YUInt32 four = static_cast<YUInt32>(_mm_cvtsi128_si32(bytes));
  std::memcpy(out + x, &four, 4);
}

// Four neighbouring pixels of which some may be left as they are.
template <YUInt32 kTotal>
[[gnu::always_inline]] inline void SmoothFourMixed(const YFExtractStripRow& row, YUInt8* out, YInt32 x) noexcept {
  const YUInt8* const orientation = row.orientation;
  if ((orientation[x] | orientation[x + 1] | orientation[x + 2] | orientation[x + 3]) >= 0x80) {
    if ((orientation[x] & orientation[x + 1] & orientation[x + 2] & orientation[x + 3]) >= 0x80) return;
    for (YInt32 i = 0; i < 4; i++) SmoothPixel<kTotal>(row, out, x + i);
    return;
  }
  SmoothFour<kTotal>(row, out, x);
}

// Eight neighbouring pixels at a time where all eight are smoothed (their
// orientation bytes read as one word), else four at a time.
template <YUInt32 kTotal>
void SmoothRow(const YFExtractStripRow& row) noexcept {
  YUInt8* const out = row.out;
  const YUInt8* const orientation = row.orientation;
  const YFExtractStripRun* const runs = row.runs;
  const YInt32 x1 = row.x1;
  YInt32 x = row.x0;
  for (; x + 8 <= x1; x += 8) {
    YUInt64 word;
    std::memcpy(&word, orientation + x, sizeof word);
    const YUInt64 kept = word & 0x8080808080808080ULL;
    if (kept != 0) {
      if (kept == 0x8080808080808080ULL) continue;
      SmoothFourMixed<kTotal>(row, out, x);
      SmoothFourMixed<kTotal>(row, out, x + 4);
      continue;
    }
    const __m256i p01 =
        _mm256_hadd_epi32(Sums(row, runs[orientation[x]], x), Sums(row, runs[orientation[x + 1]], x + 1));
    const __m256i p23 =
        _mm256_hadd_epi32(Sums(row, runs[orientation[x + 2]], x + 2), Sums(row, runs[orientation[x + 3]], x + 3));
    const __m256i q0 = _mm256_hadd_epi32(p01, p23);
    const __m256i p45 =
        _mm256_hadd_epi32(Sums(row, runs[orientation[x + 4]], x + 4), Sums(row, runs[orientation[x + 5]], x + 5));
    const __m256i p67 =
        _mm256_hadd_epi32(Sums(row, runs[orientation[x + 6]], x + 6), Sums(row, runs[orientation[x + 7]], x + 7));
    const __m256i q1 = _mm256_hadd_epi32(p45, p67);
    // q0 holds pixels 0-3 from the low and from the high halves of their
    // lanes, q1 pixels 4-7: the halves added give the eight sums in order.
    const __m256i sums =
        _mm256_add_epi32(_mm256_permute2x128_si256(q0, q1, 0x20), _mm256_permute2x128_si256(q0, q1, 0x31));
    const __m128i low = Quotients<kTotal>(_mm256_castsi256_si128(sums));
    const __m128i high = Quotients<kTotal>(_mm256_extracti128_si256(sums, 1));
    const __m128i words = _mm_packus_epi32(low, high);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(words, words));
  }
  for (; x + 4 <= x1; x += 4) SmoothFourMixed<kTotal>(row, out, x);
  for (; x < x1; x++) SmoothPixel<kTotal>(row, out, x);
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
