// The SSE2 form of the ridge-oriented smoothing: each orientation's line
// kernel cut into strips of eight consecutive weights along the rows or the
// columns of its grid (ridge_smoothing.cpp makes the strips), the strips read
// from the padded row copies or the column copies, four pixels' sums a step;
// the border pixels' sums from the same strips over the weights inside the
// image; and the column copies' transposition, the row picks and the
// adaptive filter's counts sixteen bytes at a time (ridge_bytes_kernel.h).
//
// Why it equals the scalar form: the kernel sum of a pixel is the same
// integer sum of weight times pixel over the same taps, only grouped by
// strip (16-bit weights, the products and their pairwise sums exact in
// 32-bit lanes; the order of an integer sum does not change it).  The copies
// hold zeros outside the image, so a border pixel's strip sum is that of
// its taps inside, and the weights used are the strips' weights inside,
// read from prefix sums.  The divisions by the kernel's total are in double
// precision: a sum is below 2^25 and the total above 2^14, so the rounded
// quotient lies within 2^-42 of the exact one, while a quotient that is not
// an integer lies at least 1 / total > 2^-17 from one: truncated, it is the
// integer quotient.  The column copies are the rows transposed sixteen by
// sixteen, byte moves only; the picks and counts are byte masks of the
// scalar forms' tests.
//
// Bounds: every strip's reads lie in the row copies' margins or the column
// rings; the strips are used only where every orientation's strips fit the
// tables; the picks and counts stop at the last whole 16 pixels of a row.
#include "biometrics/extraction/image_stages_private.h"

#include "core/kit/simd.h"

#include <algorithm>
#include <cstring>

#if Y_SIMD_SSE2

#include <emmintrin.h>

#include "biometrics/extraction/ridge_bytes_kernel.h"

namespace {

struct Sse2Bytes {
  using Vector = __m128i;
  Y_RIDGE_BYTE_OPS(_mm, si128)
  static __m128i Lane(Vector v, YInt32) { return v; }
};

inline __m128i StripSum8(const YUInt8* p, const YFExtractKernelStrip8& s, __m128i zero) noexcept {
  const __m128i pixels = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + s.offset)), zero);
  return _mm_madd_epi16(pixels, _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.weights)));
}

// The kernel sums of the pixel at p over count strips in four lanes; the
// strips' order does not change an integer sum, so the last nine are
// unrolled.
inline __m128i Lanes8(const YUInt8* p, const YFExtractKernelStrip8* s, YInt32 count) noexcept {
  const __m128i zero = _mm_setzero_si128();
  __m128i sums = zero;
  for (; count > 9; count--, s++) sums = _mm_add_epi32(sums, StripSum8(p, *s, zero));
  switch (count) {
    case 9: sums = _mm_add_epi32(sums, StripSum8(p, s[8], zero)); [[fallthrough]];
    case 8: sums = _mm_add_epi32(sums, StripSum8(p, s[7], zero)); [[fallthrough]];
    case 7: sums = _mm_add_epi32(sums, StripSum8(p, s[6], zero)); [[fallthrough]];
    case 6: sums = _mm_add_epi32(sums, StripSum8(p, s[5], zero)); [[fallthrough]];
    case 5: sums = _mm_add_epi32(sums, StripSum8(p, s[4], zero)); [[fallthrough]];
    case 4: sums = _mm_add_epi32(sums, StripSum8(p, s[3], zero)); [[fallthrough]];
    case 3: sums = _mm_add_epi32(sums, StripSum8(p, s[2], zero)); [[fallthrough]];
    case 2: sums = _mm_add_epi32(sums, StripSum8(p, s[1], zero)); [[fallthrough]];
    case 1: sums = _mm_add_epi32(sums, StripSum8(p, s[0], zero)); [[fallthrough]];
    default: break;
  }
  return sums;
}

// The kernel sum of the pixel at p.
inline YUInt32 Sum8(const YUInt8* p, const YFExtractKernelStrip8* s, YInt32 count) noexcept {
  __m128i sums = Lanes8(p, s, count);
  sums = _mm_add_epi32(sums, _mm_shuffle_epi32(sums, _MM_SHUFFLE(1, 0, 3, 2)));
  sums = _mm_add_epi32(sums, _mm_shuffle_epi32(sums, _MM_SHUFFLE(2, 3, 0, 1)));
  return static_cast<YUInt32>(_mm_cvtsi128_si32(sums));
}

// The four sums of four pixels' lanes, one a lane.
inline __m128i AddLanes(__m128i a, __m128i b, __m128i c, __m128i d) noexcept {
  const __m128i ab = _mm_add_epi32(_mm_unpacklo_epi32(a, b), _mm_unpackhi_epi32(a, b));
  const __m128i cd = _mm_add_epi32(_mm_unpacklo_epi32(c, d), _mm_unpackhi_epi32(c, d));
  return _mm_add_epi32(_mm_unpacklo_epi64(ab, cd), _mm_unpackhi_epi64(ab, cd));
}

// Four sums over the total as four bytes, divided in double precision (see
// the file's opening for why the truncated quotient is the integer one).
inline YUInt32 Quotients(__m128i sums, YUInt32 total) noexcept {
  const __m128d divisor = _mm_set1_pd(total);
  const __m128i low = _mm_cvttpd_epi32(_mm_div_pd(_mm_cvtepi32_pd(sums), divisor));
  const __m128i high =
      _mm_cvttpd_epi32(_mm_div_pd(_mm_cvtepi32_pd(_mm_shuffle_epi32(sums, _MM_SHUFFLE(1, 0, 3, 2))), divisor));
  __m128i q = _mm_unpacklo_epi64(low, high);
  q = _mm_packs_epi32(q, q);
  return static_cast<YUInt32>(_mm_cvtsi128_si32(_mm_packus_epi16(q, q)));
}

// Where pixel x's strips read: its column copy or its row copy.
inline const YUInt8* Source(const YFExtractStripRow8& row, const YFExtractStripRun8& run, YInt32 x) noexcept {
  return run.columns ? row.columns + static_cast<YInt64>(x) * kYFExtractColumnBytes : row.rows + x;
}

// A border pixel: the strips' sum over the weights inside.  Clipped on one
// side only, the weights used are those of the rows (columns) inside;
// clipped on both, those of each strip.
[[gnu::always_inline]] inline YUInt8 BorderPixel(const YFExtractStripRow8& row, YInt32 x, YInt32 o) noexcept {
  const YFExtractStripBorders& t = row.borders;
  const YFExtractStripProgram& program = t.programs8[o];
  const YFExtractStripRun8& run = row.runs[o];
  const YUInt32 sum = Sum8(Source(row, run, x), run.strips, run.count);
  const YInt32 m = row.margin, y = row.y, w = row.w, h = row.h;
  const bool rowsInside = y >= m && y < h - m, columnsInside = x >= m && x < w - m;
  YInt32 used = 0;
  if (rowsInside || columnsInside) {
    const YInt32 at = columnsInside ? y : x, end = columnsInside ? h : w;
    const YInt32* prefix = columnsInside ? t.rowPrefix[o] : t.columnPrefix[o];
    used = prefix[std::min(m, end - 1 - at) + m + 1] - prefix[std::max(-m, -at) + m];
    return static_cast<YUInt8>(sum / static_cast<YUInt32>(used));
  }
  const YInt32 crossAt = program.columns ? x : y, crossEnd = program.columns ? w : h;
  const YInt32 alongAt = program.columns ? y : x, alongEnd = program.columns ? h : w;
  for (YInt32 i = 0; i < program.count; i++) {
    const YFExtractStripShape<8>& shape = t.shapes8[program.first + i];
    if (crossAt + shape.cross < 0 || crossAt + shape.cross >= crossEnd) continue;
    const YInt32 from = std::clamp(-(alongAt + shape.start), 0, 8);
    const YInt32 to = std::clamp(alongEnd - (alongAt + shape.start), 0, 8);
    const YInt32* prefix = t.prefix8[program.first + i];
    if (to > from) used += prefix[to] - prefix[from];
  }
  return static_cast<YUInt8>(sum / static_cast<YUInt32>(used));
}

// The interior pixels: four neighbouring pixels at a time where all four
// are smoothed.
void SmoothInterior(const YFExtractStripRow8& row) noexcept {
  const YUInt8* const orientation = row.orientation;
  YUInt8* const out = row.out;
  auto lanes = [&](YInt32 x) {
    const YFExtractStripRun8& run = row.runs[orientation[x]];
    return Lanes8(Source(row, run, x), run.strips, run.count);
  };
  auto single = [&](YInt32 x) {
    const YFExtractStripRun8& run = row.runs[orientation[x]];
    out[x] = static_cast<YUInt8>(Sum8(Source(row, run, x), run.strips, run.count) / row.total);
  };
  YInt32 x = row.x0;
  for (; x + 4 <= row.x1; x += 4) {
    if ((orientation[x] | orientation[x + 1] | orientation[x + 2] | orientation[x + 3]) >= 0x80) {
      if ((orientation[x] & orientation[x + 1] & orientation[x + 2] & orientation[x + 3]) >= 0x80) continue;
      for (YInt32 i = x; i < x + 4; i++) {
        if (orientation[i] < 0x80) single(i);
      }
      continue;
    }
    const __m128i a = lanes(x), b = lanes(x + 1), c = lanes(x + 2), d = lanes(x + 3);
    const YUInt32 four = Quotients(AddLanes(a, b, c, d), row.total);
    std::memcpy(out + x, &four, 4);
  }
  for (; x < row.x1; x++) {
    if (orientation[x] < 0x80) single(x);
  }
}

}  // namespace

void YFExtractSmoothStripsSse2(const YFExtractStripRow8& caller) noexcept {
  // A copy, which the stores to the row cannot change: its fields stay in
  // registers.
  const YFExtractStripRow8 row = caller;
  const YUInt8* const orientation = row.orientation;
  for (YInt32 x = 0; x < row.x0; x++) {
    if (orientation[x] < 0x80) row.out[x] = BorderPixel(row, x, orientation[x]);
  }
  if (row.interior) SmoothInterior(row);
  for (YInt32 x = row.x1; x < row.w; x++) {
    if (orientation[x] < 0x80) row.out[x] = BorderPixel(row, x, orientation[x]);
  }
}

void YFExtractEnterColumnsSse2(const YUInt8* const* source, YUInt8* column, YInt32 w) noexcept {
  constexpr YInt32 kRing = kYFExtractColumnBytes / 2;
  for (YInt32 x = EnterColumnsBytes<Sse2Bytes>(0, source, column, w); x < w; x++) {
    YUInt8* c = column + static_cast<YInt64>(x) * kYFExtractColumnBytes;
    for (YInt32 r = 0; r < 16; r++) c[r] = c[r + kRing] = source[r][x];
  }
}

YInt32 YFExtractPickAllSse2(YInt32 w, const YUInt8* orientation, YUInt8* picked) noexcept {
  return PickAllBytes<Sse2Bytes>(0, w, orientation, picked);
}

YInt32 YFExtractPickCountedSse2(const YFExtractPickRow& row, bool* pAny, bool* pLeft) noexcept {
  *pAny = *pLeft = false;
  return PickCountedBytes<Sse2Bytes>(0, row, pAny, pLeft);
}

YInt32 YFExtractCountStepsSse2(const YFExtractCountRow& row) noexcept { return CountStepsBytes<Sse2Bytes>(0, row); }

#endif
