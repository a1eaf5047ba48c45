// The AVX2 form of the oriented smoothing: the interior pixels, the pixels
// of the rows above and below the interior whose kernels stay within the
// columns, and those at the sides of the interior rows.
// Sixteen weights of a kernel strip by one multiply-add, eight pixels a
// step; the four pixels of each half run the largest of their
// strip counts together (one jump for four pixels), each orientation's
// strips followed by zero strips up to its family's largest count.  Also
// the column copies' transposition, 32 columns a step, and the row picks
// and the adaptive filter's counts 32 bytes a step (all three in
// ridge_bytes_kernel.h).
//
// Why it equals the scalar form: a pixel's kernel sum is the same integer
// sum of weight times pixel over the same taps, grouped by strip (16-bit
// weights; the products and their pairwise sums exact in 32-bit lanes; zero
// strips add nothing, and the order of an integer sum does not change it);
// the copies hold zeros outside the image, so a sum is that of the taps
// inside, and the divisor outside the interior is the weight of the grid's
// rows inside (at the sides, of its columns inside), as the scalar form's
// weights used are there.  The divisions
// in double precision give the integer quotients (see Quotients).  A pixel
// left as it is (bit 7) takes zero strips and gets its own byte back.  The
// transposition and the pick are the SSE2 forms' byte moves and masks, in
// both halves of a register.
//
// Bounds: a strip reads 16 pixels from 8 before its pixel's row (column) on,
// on lines -4 .. 4 of its grid (nine strips at most, zero strips included):
// within its tile's line (the piece's pixels at 8 .. 55 of 64, lines
// y - 4 .. y + 4 of a ring of 32 around row y's line, which lies at 6 .. 21)
// or within the column copies (a column's slots y - 8 .. y + 7 around row
// y's slot at 6 .. 37 of 64, columns x - 4 .. x + 4 inside the kReach
// columns beyond either side); the pixels
// past x1 of the last eight are never smoothed and never written (their
// zero strips read the tile of the eight), and so are the pixels outside
// the row of the eights at its sides (their orientation bytes, in the
// row's margins, are 0x80; the eight bytes written lie inside it); the
// transposition and the pick read and write whole steps of 32 inside the
// width only.  Built with -mavx2 (only this file) and run only where the
// processor has AVX2; where it is not compiled in the file holds nothing and
// the chooser never picks the form.
#include "biometrics/extraction/image_stages_private.h"

#include "core/kit/simd.h"

#include <algorithm>
#include <cstring>

#if Y_SIMD_AVX2

#include <immintrin.h>

#include "biometrics/extraction/ridge_bytes_kernel.h"

namespace {

// The byte kernels 32 bytes a step, and 16 for what is left of a row.
struct Avx2Bytes {
  using Vector = __m256i;
  Y_RIDGE_BYTE_OPS(_mm256, si256)
  static __m128i Lane(Vector v, YInt32 i) {
    return i == 0 ? _mm256_castsi256_si128(v) : _mm256_extracti128_si256(v, 1);
  }
};
struct HalfBytes {
  using Vector = __m128i;
  Y_RIDGE_BYTE_OPS(_mm, si128)
  static __m128i Lane(Vector v, YInt32) { return v; }
};

// Strip i of the pixel at p: its line of the grid (YFExtractStripLine) lies
// that many times kYFExtractColumnBytes away in either copy, and its first
// pixel 8 before the pixel's row (column).
[[gnu::always_inline]] inline __m256i StripSum(const YUInt8* p, const YFExtractKernelStrip16* s, YInt32 i) noexcept {
  const YInt64 from = static_cast<YInt64>(YFExtractStripLine(i)) * kYFExtractColumnBytes - 8;
  const __m256i pixels = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + from)));
  return _mm256_madd_epi16(pixels, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s[i].weights)));
}

// Pixel x + j in its column copy or its tile, chosen by its orientation's
// mask, without a branch (toColumns: the distance from pixel x in its tile
// to its column copy).
[[gnu::always_inline]] inline const YUInt8* Source(const YUInt8* rowAt, YInt64 toColumns, YInt64 columns,
                                                   YInt32 j) noexcept {
  const YInt64 step = (toColumns + j * (kYFExtractColumnBytes - 1)) & columns;
  uintptr_t p = reinterpret_cast<uintptr_t>(rowAt + j) + static_cast<uintptr_t>(step);
  // One register for the pixel's strips, each then a displacement from it
  // (left to itself, the compiler keeps the sum's two terms apart and runs
  // out of registers for the four pixels).
  asm("" : "+r"(p));
  return reinterpret_cast<const YUInt8*>(p);
}

// Where four neighbouring pixels' strips read from: pixel x in its tile
// and the distance from there to its column copy (kYFExtractColumnBytes - 1
// more for each pixel further on).
struct QuadAt {
  const YUInt8* rowAt;
  YInt64 toColumns;
};

// Where the strips of a group of pixels read: each pixel's orientation
// chooses (Source), or all of them read the tiles, or all the column
// copies; then every strip is a fixed displacement from one pointer.
enum class Reads { kEither, kTiles, kColumns };

// The kernel sums of pixels x .. x + 3 (orientations o[0 .. 3]) in eight
// lanes each, reduced to one vector: pixel j's lanes added pairwise in
// lanes 2 j and 2 j + 1 of each half.  The four pixels run the largest of
// their strip counts together, at most Max; a pixel's strips past its own
// count are zero strips (their order does not change an integer sum).
template <YInt32 Max, Reads From>
[[gnu::always_inline]] inline __m256i QuadSums(const YFExtractStripRuns& runs, const YUInt8* o, QuadAt at) noexcept {
  static_assert(Max >= 1 && Max <= kYFExtractStripRunMax && kYFExtractStripRunMax == 9, "the cases below");
  const YUInt32 o0 = o[0], o1 = o[1], o2 = o[2], o3 = o[3];
  const YUInt8 *p0, *p1, *p2, *p3;
  if constexpr (From == Reads::kEither) {
    p0 = Source(at.rowAt, at.toColumns, runs.columns[o0], 0);
    p1 = Source(at.rowAt, at.toColumns, runs.columns[o1], 1);
    p2 = Source(at.rowAt, at.toColumns, runs.columns[o2], 2);
    p3 = Source(at.rowAt, at.toColumns, runs.columns[o3], 3);
  } else {
    // Pixel x + j lies j pixels on in its tile's line, or j columns on in
    // the column copy.
    constexpr YInt64 kStep = From == Reads::kTiles ? 1 : kYFExtractColumnBytes;
    const YUInt8* const p = From == Reads::kTiles ? at.rowAt : at.rowAt + at.toColumns;
    p0 = p, p1 = p + kStep, p2 = p + 2 * kStep, p3 = p + 3 * kStep;
  }
  const YFExtractKernelStrip16* const s0 = runs.strips[o0];
  const YFExtractKernelStrip16* const s1 = runs.strips[o1];
  const YFExtractKernelStrip16* const s2 = runs.strips[o2];
  const YFExtractKernelStrip16* const s3 = runs.strips[o3];
  __m256i a0 = StripSum(p0, s0, 0), a1 = StripSum(p1, s1, 0), a2 = StripSum(p2, s2, 0), a3 = StripSum(p3, s3, 0);
  // The bits below the largest count set: a count above 2 k + 1 has bit
  // 2 k + 1 set, so the mask passes 2^(2 k + 1) - 1.
  const YUInt32 below = runs.counts[o0] | runs.counts[o1] | runs.counts[o2] | runs.counts[o3];
#define Y_STRIPS(i)                                      \
  a0 = _mm256_add_epi32(a0, StripSum(p0, s0, i));       \
  a1 = _mm256_add_epi32(a1, StripSum(p1, s1, i));       \
  a2 = _mm256_add_epi32(a2, StripSum(p2, s2, i));       \
  a3 = _mm256_add_epi32(a3, StripSum(p3, s3, i))
  // The lines on either side two by two (a count is odd; where it is not,
  // the strip after the last is a zero strip, Max being odd): one branch
  // for each, taken alike by neighbouring quads where the field is smooth,
  // rather than one jump to any of the counts.
  static_assert(Max % 2 != 0, "strips in pairs after the first");
  if constexpr (Max >= 3) {
    if (below > 1) {
      Y_STRIPS(1);
      Y_STRIPS(2);
      if constexpr (Max >= 5) {
        if (below > 7) {
          Y_STRIPS(3);
          Y_STRIPS(4);
          if constexpr (Max >= 7) {
            if (below > 31) {
              Y_STRIPS(5);
              Y_STRIPS(6);
              if constexpr (Max >= 9) {
                if (below > 127) {
                  Y_STRIPS(7);
                  Y_STRIPS(8);
                }
              }
            }
          }
        }
      }
    }
  }
#undef Y_STRIPS
  return _mm256_hadd_epi32(_mm256_hadd_epi32(a0, a1), _mm256_hadd_epi32(a2, a3));
}

// The quotients of four kernel sums by the total: divided in
// double precision and truncated.  A sum is below 2^25 and the total above
// 2^14, so the rounded quotient lies within 2^-42 of the exact one, while a
// quotient that is not an integer lies at least 1 / total > 2^-17 from one:
// truncated, it is the integer quotient.
template <YUInt32 kTotal>
[[gnu::always_inline]] inline __m128i Quotients(__m128i sums) noexcept {
  return _mm256_cvttpd_epi32(_mm256_div_pd(_mm256_cvtepi32_pd(sums), _mm256_set1_pd(kTotal)));
}

// The quotients of four kernel sums by four divisors (each above 0 and at
// most the full kernel's total): divided in double
// precision and truncated.  A quotient is at most 255, so the rounded one
// lies within 2^-44 of the exact one, while a quotient that is not an
// integer lies at least 1 / divisor > 2^-17 from one: truncated, it is the
// integer quotient.
[[gnu::always_inline]] inline __m128i Quotients(__m128i sums, __m128i divisors) noexcept {
  return _mm256_cvttpd_epi32(_mm256_div_pd(_mm256_cvtepi32_pd(sums), _mm256_cvtepi32_pd(divisors)));
}

// What a kernel sum is divided by: the kernel's total, the row's divisor
// of each orientation (divisors[o]), or each pixel's (divisors[256 j + o]
// for pixel x + j).
enum class Divisor { kTotal, kByRow, kByPixel };

// Pixels x .. x + 7 (orientations o[0 .. 7]) smoothed, as eight bytes in
// pixel order; a pixel left as it is gets the quotient of zero strips.
template <YInt32 Max, YUInt32 kTotal, Divisor By, Reads From = Reads::kEither>
[[gnu::always_inline]] inline YUInt64 Eight(const YFExtractStripRuns& runs, const YUInt8* o, QuadAt at,
                                            const YInt32* divisors) noexcept {
  const __m256i q0 = QuadSums<Max, From>(runs, o, at);
  const __m256i q1 =
      QuadSums<Max, From>(runs, o + 4, QuadAt{at.rowAt + 4, at.toColumns + 4 * (kYFExtractColumnBytes - 1)});
  // q0 holds pixels 0-3 from the low and from the high halves of their
  // lanes, q1 pixels 4-7: the halves added give the eight sums in order.
  const __m256i sums =
      _mm256_add_epi32(_mm256_permute2x128_si256(q0, q1, 0x20), _mm256_permute2x128_si256(q0, q1, 0x31));
  __m128i low, high;
  if constexpr (By != Divisor::kTotal) {
    __m256i index = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(o)));
    if constexpr (By == Divisor::kByPixel) {
      index = _mm256_add_epi32(index, _mm256_setr_epi32(0, 256, 512, 768, 1024, 1280, 1536, 1792));
    }
    const __m256i d = _mm256_i32gather_epi32(divisors, index, 4);
    low = Quotients(_mm256_castsi256_si128(sums), _mm256_castsi256_si128(d));
    high = Quotients(_mm256_extracti128_si256(sums, 1), _mm256_extracti128_si256(d, 1));
  } else {
    low = Quotients<kTotal>(_mm256_castsi256_si128(sums));
    high = Quotients<kTotal>(_mm256_extracti128_si256(sums, 1));
  }
  const __m128i words = _mm_packus_epi32(low, high);
  return static_cast<YUInt64>(_mm_cvtsi128_si64(_mm_packus_epi16(words, words)));
}

// Eight pixels whose strips read from both the tiles and the column copies,
// out of line: few eights mix the two, and inside the row's loop this case's
// eight pointers would leave no registers for the loop's own values.
template <YInt32 Max, YUInt32 kTotal, Divisor By>
[[gnu::noinline]] YUInt64 MixedEight(const YFExtractStripRuns& runs, const YUInt8* o, QuadAt at,
                                     const YInt32* divisors) noexcept {
  return Eight<Max, kTotal, By>(runs, o, at, divisors);
}

// The bytes of word whose bit 7 is set, as 0xFF, the others 0.
inline YUInt64 KeptBytes(YUInt64 word) noexcept { return ((word & 0x8080808080808080ULL) >> 7) * 0xFF; }

// Eight neighbouring pixels at a time (their orientation bytes read as one
// word), those left as they are put back from the row; the last few from a
// copy of their orientations with the pixels past x1 left too.
template <YInt32 Max, YUInt32 kTotal, bool ByRow>
void SmoothRow(const YFExtractStripRow& row) noexcept {
  constexpr Divisor kBy = ByRow ? Divisor::kByRow : Divisor::kTotal;
  const YInt32* const divisors = row.divisors;
  const YFExtractStripRuns& runs = *row.runs;
  const YInt32 x1 = row.x1;
  YInt32 x = row.x0;
  // The row's orientations and output, both indexed by x (one value carried
  // through the loop for the two).
  const YUInt8* const orientations = row.orientation;
  YUInt8* const outs = row.out;
  // Pixel x in its tile (pixel x0 + k in tile k / 48, at k mod 48 in its
  // piece); eight pixels on within the tile, or the next tile's first
  // pixel.  Only the tile pointer is carried through the loop: the distance
  // to a pixel's column copy follows from x where an eight reads the copy.
  const YUInt8* tileAt = row.tiles;
  const uintptr_t columns = reinterpret_cast<uintptr_t>(row.columns);
  constexpr YInt64 kNextTile = kYFExtractTileBytes - kYFExtractTileSpan;
  static_assert(kYFExtractTileSpan % 8 == 0, "eight pixels in one tile");
  // An orientation byte o reads the column copy where o - columnFirst
  // (mod 256) is at most columnCount - 1 (never for those with bit 7 set).
  const __m128i columnFirst = _mm_set1_epi8(static_cast<char>(runs.columnFirst));
  const __m128i columnLast = _mm_set1_epi8(static_cast<char>(runs.columnCount - 1));
  // The last whole eight's first pixel.
  const YInt32 lastEight = x1 - 8;
  for (YInt32 left = kYFExtractTileSpan / 8; x <= lastEight; x += 8) {
    const YUInt8* const orientation = orientations + x;
    YUInt8* const out = outs + x;
    const YUInt8* const rowAt = tileAt;
    tileAt += 8;
    if (__builtin_expect(--left == 0, 0)) {
      tileAt += kNextTile;
      left = kYFExtractTileSpan / 8;
    }
    YUInt64 word;
    std::memcpy(&word, orientation, sizeof word);
    // Bit 7 of each byte: the pixels left as they are.
    const YUInt64 keptBits8 = word & 0x8080808080808080ULL;
    if (keptBits8 == 0x8080808080808080ULL) continue;
    // The eight pixels' strips all from the tiles, or (the pixels left
    // as they are reading zero strips from either) all from the column
    // copies: one pointer for all.
    const __m128i bytes8 = _mm_cvtsi64_si128(static_cast<long long>(word));
    const __m128i past = _mm_sub_epi8(bytes8, columnFirst);
    const YUInt32 inColumns =
        static_cast<YUInt32>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(past, columnLast), past))) & 0xFF;
    const YUInt32 keptBits = static_cast<YUInt32>(_mm_movemask_epi8(bytes8)) & 0xFF;
    // The kernels read each orientation byte from memory again (one load
    // each), rather than shifting it out of word and keeping the bytes
    // on the stack.
    const YUInt8* o = orientation;
    asm("" : "+r"(o));
    YUInt64 bytes;
    if (inColumns == 0) {
      bytes = Eight<Max, kTotal, kBy, Reads::kTiles>(runs, o, QuadAt{rowAt, 0}, divisors);
    } else {
      const QuadAt eight = {rowAt, static_cast<YInt64>(columns + static_cast<uintptr_t>(x) * kYFExtractColumnBytes -
                                                       reinterpret_cast<uintptr_t>(rowAt))};
      if ((inColumns | keptBits) == 0xFF) {
        bytes = Eight<Max, kTotal, kBy, Reads::kColumns>(runs, o, eight, divisors);
      } else {
        bytes = MixedEight<Max, kTotal, kBy>(runs, o, eight, divisors);
      }
    }
    if (keptBits8 != 0) {
      const YUInt64 kept = (keptBits8 >> 7) * 0xFF;
      YUInt64 old;
      std::memcpy(&old, out, sizeof old);
      bytes = (bytes & ~kept) | (old & kept);
    }
    std::memcpy(out, &bytes, sizeof bytes);
  }
  if (x < x1) {
    const YUInt8* const orientation = orientations + x;
    YUInt8* const out = outs + x;
    const size_t n = static_cast<size_t>(x1 - x);
    YUInt8 last[8];
    std::memset(last, 0x80, sizeof last);
    std::memcpy(last, orientation, n);
    YUInt64 word, old = 0;
    std::memcpy(&word, last, sizeof word);
    std::memcpy(&old, out, n);
    const YUInt64 kept = KeptBytes(word);
    const QuadAt at = {tileAt, static_cast<YInt64>(columns + static_cast<uintptr_t>(x) * kYFExtractColumnBytes -
                                                   reinterpret_cast<uintptr_t>(tileAt))};
    const YUInt64 bytes = (Eight<Max, kTotal, kBy>(runs, last, at, divisors) & ~kept) | (old & kept);
    std::memcpy(out, &bytes, n);
  }
}

// Pixel x (x0 - 8 <= x, x - x0 a multiple of 8) in its tile and the
// distance from there to its column copy: tile t = floor((x - x0) / span)
// from the first piece's (tile -1 before it).
inline QuadAt TileAt(const YFExtractStripRow& row, YInt32 x) noexcept {
  const YInt32 k = x - row.x0;
  const YInt32 t = (k + kYFExtractTileSpan) / kYFExtractTileSpan - 1;
  const YUInt8* rowAt = row.tiles + static_cast<YInt64>(t) * kYFExtractTileBytes + (k - t * kYFExtractTileSpan);
  const YUInt8* columnAt = row.columns + static_cast<YInt64>(x) * kYFExtractColumnBytes;
  return QuadAt{rowAt, static_cast<YInt64>(reinterpret_cast<uintptr_t>(columnAt) - reinterpret_cast<uintptr_t>(rowAt))};
}

// The eight pixels from x (some of them past either side of the row, which
// are neither smoothed nor written: their orientation bytes, which the row
// has on either side, are 0x80) with each pixel's divisor.
template <YInt32 Max, YUInt32 kTotal>
void SmoothSideEight(const YFExtractStripRow& row, YInt32 x, const YInt32* divisors) noexcept {
  const YUInt8* const o = row.orientation + x;
  const __m128i bytes8 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(o));
  if ((_mm_movemask_epi8(bytes8) & 0xFF) == 0xFF) return;
  const YUInt64 eight = Eight<Max, kTotal, Divisor::kByPixel>(*row.runs, o, TileAt(row, x), divisors);
  const YUInt64 kept = static_cast<YUInt64>(_mm_cvtsi128_si64(_mm_cmplt_epi8(bytes8, _mm_setzero_si128())));
  // Only the pixels inside the row are read and written: the eight bytes
  // from base (x moved inside the row, the width being at least 8), the
  // pixels shifted into place and those outside kept.
  const YInt32 base = std::clamp(x, 0, row.w - 8), shift = 8 * (x - base);
  const YUInt64 placed = shift < 0 ? eight >> -shift : eight << shift;
  const YUInt64 keep = shift < 0 ? (kept >> -shift) | ~(~0ULL >> -shift) : (kept << shift) | ~(~0ULL << shift);
  YUInt64 old;
  std::memcpy(&old, row.out + base, sizeof old);
  const YUInt64 merged = (placed & ~keep) | (old & keep);
  std::memcpy(row.out + base, &merged, sizeof merged);
}

template <YInt32 Max, YUInt32 kTotal>
void SmoothRowAndSides(const YFExtractStripRow& row) noexcept {
  if (row.sides == nullptr) {
    SmoothRow<Max, kTotal, false>(row);
    return;
  }
  // The pixels up to the right side's first eight as usual; then the eight
  // before x0 and those from there on with their own divisors.
  YFExtractStripRow middle = row;
  middle.x1 = row.sides->rightFrom;
  SmoothRow<Max, kTotal, false>(middle);
  SmoothSideEight<Max, kTotal>(row, row.x0 - 8, row.sides->left);
  for (YInt32 i = 0; row.sides->rightFrom + 8 * i < row.w; i++) {
    SmoothSideEight<Max, kTotal>(row, row.sides->rightFrom + 8 * i, row.sides->right + 2048 * i);
  }
}

}  // namespace

bool YFExtractSmoothStripsAvx2(const YFExtractStripRow& row, bool light) noexcept {
  if (row.divisors != nullptr) {
    if (light) {
      SmoothRow<kYFExtractStripRunMaxLight, kYFExtractRidgeKernelLightTotal, true>(row);
    } else {
      SmoothRow<kYFExtractStripRunMax, kYFExtractRidgeKernelTotal, true>(row);
    }
  } else if (light) {
    SmoothRowAndSides<kYFExtractStripRunMaxLight, kYFExtractRidgeKernelLightTotal>(row);
  } else {
    SmoothRowAndSides<kYFExtractStripRunMax, kYFExtractRidgeKernelTotal>(row);
  }
  _mm256_zeroupper();
  return true;
}

YInt32 YFExtractEnterColumnsAvx2(const YUInt8* const* source, YUInt8* column, YInt32 w) noexcept {
  // The low half of each row turns columns x .. x + 15 into rows, the high
  // half x + 16 .. x + 31.
  const YInt32 x = EnterColumnsBytes<Avx2Bytes>(0, source, column, w);
  _mm256_zeroupper();
  return x;
}

YInt32 YFExtractPickAllAvx2(YInt32 w, const YUInt8* orientation, YUInt8* picked) noexcept {
  const YInt32 x = PickAllBytes<HalfBytes>(PickAllBytes<Avx2Bytes>(0, w, orientation, picked), w, orientation, picked);
  _mm256_zeroupper();
  return x;
}

YInt32 YFExtractPickCountedAvx2(const YFExtractPickRow& row, bool* pAny, bool* pLeft) noexcept {
  *pAny = *pLeft = false;
  const YInt32 x = PickCountedBytes<HalfBytes>(PickCountedBytes<Avx2Bytes>(0, row, pAny, pLeft), row, pAny, pLeft);
  _mm256_zeroupper();
  return x;
}

YInt32 YFExtractCountStepsAvx2(const YFExtractCountRow& row) noexcept {
  const YInt32 x = CountStepsBytes<HalfBytes>(CountStepsBytes<Avx2Bytes>(0, row), row);
  _mm256_zeroupper();
  return x;
}

#endif
