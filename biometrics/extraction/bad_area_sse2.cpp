// The SSE2 form of the bad-area mask, run by bad_area.cpp where
// the chosen form is SSE2 or AVX2 and every window count fits 31 bits (the
// 32-bit window sums' Fits): each row's coherence flags sixteen
// a step as they enter the window, the window counts as the 32-bit window
// sums, then the row's good pixels eight a step, their coherences and their
// number added up by sums of absolute differences, the others flagged or
// given the singular-point test.  With AVX2, a row that no singular point
// reaches takes its whole steps of sixteen in YFExtractBadAreaRowAvx2
// (window_sums_avx2.cpp), the same comparisons, sums and flags.
//
// Why it equals the scalar form: a flag is the saturated c - t limited to 1,
// which is 1 exactly where c > t; the window sums count the same flags over
// the same clipped windows as the scalar running sums (the caller takes this
// form only where every count fits 31 bits, so comparing with half limited
// to 2^31 - 1 is comparing with half); byte sums in 64-bit lanes are exact,
// and integer sums do not depend on their order; the bad pixels of a row are
// tested in ascending x, as the scalar loop tests them, so the singular-point
// reads and the flags written are the same.
//
// Bounds: flags sixteen positions a step, the mask eight (sixteen in the
// AVX2 rows), each while a whole step fits in w (the scalar loops finish the
// row); every load and store lies in row y of the images and of the window's
// sums.
#include "biometrics/extraction/image_stages_private.h"
#include "biometrics/extraction/orientation_private.h"
#include "biometrics/extraction/window_sums_private.h"

#include "core/kit/simd.h"

#include <algorithm>
#include <bit>

#if Y_SIMD_SSE2
#include <emmintrin.h>

namespace {

// Whether a singular point of the record lies less than d rows from row y:
// only then can a pixel of the row be near one (squared distance below d²).
template <typename Element>
bool AnyInRows(const YList& list, YInt64 y, YInt64 d) noexcept {
  const Element* items = static_cast<const Element*>(list.items);
  for (YInt32 i = 0; i < list.count; i++) {
    const YInt64 dy = items[i].Y - y;
    if (dy * dy < d * d) return true;
  }
  return false;
}

}  // namespace

// The mask with the vector windows: row y's good pixels found eight a step
// (window count above half), their coherence and number added up by sums of
// absolute differences; the others take the singular-point test in the
// scalar order.
YResult YFExtractMarkBadAreasSse2(const YFExtractBadAreaPass& pass, HYFRecord hRecord, YUInt8* pQuality,
                                  const YFExtractWideRows& wide) noexcept {
  const YInt32 w = pass.w, h = pass.h, r = pass.r, d = pass.d;
  const YUInt8 t = pass.t;
  YUInt8** orientation = pass.orientation;
  YUInt8* const* coherence = pass.coherence;
  const YInt64 radius = std::max(r, 0);
  // The majority threshold as the scalar form counts it: the full window.
  const YUInt64 side = static_cast<YUInt64>(2 * radius + 1);
  const YInt64 half = static_cast<YInt64>(side * side / 2);
  YFExtractWindowSums32 window;
  Y_CHECK(window.Allocate(w, h, r));
  // The coherence flags of the rows in the window, made as they enter (a row
  // more than the window, as a row leaves in the step another enters).
  YFExtractRing<YUInt8> flags;
  Y_CHECK(flags.Allocate(w, std::min<YInt64>(2 * radius + 2, h)));
  YInt32 made = -1;
  const __m128i zero = _mm_setzero_si128(), one8 = _mm_set1_epi8(1), threshold = _mm_set1_epi8(static_cast<char>(t));
  auto flagsOf = [&](YInt32 q) -> const YUInt8* {
    while (made < q) {
      made++;
      YUInt8* f = flags.Row(made);
      const YUInt8* c = coherence[made];
      YInt32 x = 0;
      for (; x + 16 <= w; x += 16) {
        const __m128i above = _mm_subs_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(c + x)), threshold);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(f + x), _mm_min_epu8(above, one8));
      }
      for (; x < w; x++) f[x] = c[x] > t ? 1 : 0;
    }
    return flags.Row(q);
  };
  const YInt32 halfLimit = static_cast<YInt32>(std::min<YInt64>(half, 0x7FFFFFFF));
  const __m128i halfLanes = _mm_set1_epi32(halfLimit);
  YInt64 sum = 0, good = 0;
  window.Begin(flagsOf);
  for (YInt32 y = 0; y < h; y++) {
    window.Compute(y);
    const YUInt8* c = coherence[y];
    auto bad = [&](YInt32 x) -> YResult {
      YBoolean near = Y_FALSE;
      Y_CHECK(YFExtractIsNearSingularPoint(hRecord, x, y, d, &near));
      if (!near) orientation[y][x] |= 0x80;
      return Y_OK;
    };
    const YFRecord_* pRecord = YFRecordOfUnchecked(hRecord);
    const bool nearRows = AnyInRows<YFCore>(pRecord->cores, y, d) || AnyInRows<YFDelta>(pRecord->deltas, y, d) ||
                          AnyInRows<YFDoubleCore>(pRecord->doubleCores, y, d);
    __m128i sums = zero, counts = zero;
    YInt32 x = 0;
    // With a wider row kernel and no singular point within reach, its lanes first.
    if (wide.badArea != nullptr && !nearRows) {
      x = wide.badArea({w, window.Ends(), window.Starts(), halfLimit, c, orientation[y]}, &sum, &good);
    }
    for (; x + 8 <= w; x += 8) {
      const __m128i* ends = reinterpret_cast<const __m128i*>(window.Ends() + x);
      const __m128i* starts = reinterpret_cast<const __m128i*>(window.Starts() + x);
      const __m128i s0 = _mm_sub_epi32(_mm_loadu_si128(ends), _mm_loadu_si128(starts));
      const __m128i s1 = _mm_sub_epi32(_mm_loadu_si128(ends + 1), _mm_loadu_si128(starts + 1));
      const __m128i m16 = _mm_packs_epi32(_mm_cmpgt_epi32(s0, halfLanes), _mm_cmpgt_epi32(s1, halfLanes));
      const __m128i m8 = _mm_packs_epi16(m16, zero);
      const __m128i values = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(c + x));
      sums = _mm_add_epi64(sums, _mm_sad_epu8(_mm_and_si128(m8, values), zero));
      counts = _mm_add_epi64(counts, _mm_sad_epu8(_mm_and_si128(m8, one8), zero));
      if (!nearRows) {
        // No singular point within reach: every bad pixel is flagged.
        YUInt8* o = orientation[y] + x;
        const __m128i flag = _mm_andnot_si128(m8, _mm_set1_epi8(static_cast<char>(0x80)));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(o),
                         _mm_or_si128(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(o)), flag));
        continue;
      }
      for (YInt32 bits = ~_mm_movemask_epi8(m8) & 0xFF; bits != 0; bits &= bits - 1) {
        Y_CHECK(bad(x + std::countr_zero(static_cast<unsigned>(bits))));
      }
    }
    sum += _mm_cvtsi128_si32(sums);
    good += _mm_cvtsi128_si32(counts);
    for (; x < w; x++) {
      if (window.Sum(x) > half) {
        sum += c[x];
        good++;
        continue;
      }
      Y_CHECK(bad(x));
    }
    window.Advance(y, flagsOf);
  }
  *pQuality = static_cast<YUInt8>(good == 0 ? 0 : sum / good);
  return Y_OK;
}

#endif
