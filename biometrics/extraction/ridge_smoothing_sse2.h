// The SSE2 form of the ridge-oriented smoothing (ridge_smoothing.cpp, which
// alone includes this file where it stood): each orientation's line kernel
// cut into strips of eight consecutive weights along the rows or the columns
// of its grid, the strips read from the padded row copies or the column
// copies, four pixels' sums a step, and the strip tables both vector forms
// share (the AVX2 form's strips of sixteen among them).
//
// Why it equals the scalar form: the kernel sum of a pixel is the same
// integer sum of weight times pixel over the same taps, only grouped by
// strip (16-bit weights, the products and their pairwise sums exact in
// 32-bit lanes; the order of an integer sum does not change it).  The
// divisions by the kernel's total are in double precision: a sum is below
// 2^25 and the total above 2^14, so the rounded quotient lies within 2^-42
// of the exact one, while a quotient that is not an integer lies at least
// 1 / total > 2^-17 from one: truncated, it is the integer quotient.  The
// column copies are the rows transposed sixteen by sixteen, byte moves only.
//
// Bounds: interior pixels only (the border pixels take the strips of eight
// with their partial sums, or the scalar kernel); every strip's reads lie in
// the row copies' margins or the column rings; the tables are made once and
// used only where every orientation's strips fit them.
#pragma once

#if Y_SIMD_SSE2
// Eight weights and where their first pixel lies from the pixel smoothed.
struct Strip8 {
  YInt16 weights[8];
  YInt64 offset;
};
// The strips of one orientation in the image's copies, and the copy they
// read (columns or rows).
struct Run8 {
  const Strip8* strips;
  YInt32 count, columns;
};
// The same in the tables: the first strip's index.
struct StripProgram {
  YInt32 first, count, columns;
};
inline __m128i StripSum8(const YUInt8* p, const Strip8& s, __m128i zero) noexcept {
  const __m128i pixels = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + s.offset)), zero);
  return _mm_madd_epi16(pixels, _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.weights)));
}

// The kernel sums of the pixel at p over count strips in four lanes; the
// strips' order does not change an integer sum, so the last nine are
// unrolled.
inline __m128i Lanes8(const YUInt8* p, const Strip8* s, YInt32 count) noexcept {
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
inline YUInt32 Sum8(const YUInt8* p, const Strip8* s, YInt32 count) noexcept {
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

// Four sums over the total as four bytes, divided in double precision: a
// sum is below 2^25 and the total above 2^14, so the rounded quotient lies
// within 2^-42 of the exact one, while a quotient that is not an integer
// lies at least 1 / total > 2^-17 from one: truncated, it is the integer
// quotient.
inline YUInt32 Quotients(__m128i sums, YUInt32 total) noexcept {
  const __m128d divisor = _mm_set1_pd(total);
  const __m128i low = _mm_cvttpd_epi32(_mm_div_pd(_mm_cvtepi32_pd(sums), divisor));
  const __m128i high =
      _mm_cvttpd_epi32(_mm_div_pd(_mm_cvtepi32_pd(_mm_shuffle_epi32(sums, _MM_SHUFFLE(1, 0, 3, 2))), divisor));
  __m128i q = _mm_unpacklo_epi64(low, high);
  q = _mm_packs_epi32(q, q);
  return static_cast<YUInt32>(_mm_cvtsi128_si32(_mm_packus_epi16(q, q)));
}

// A 16 x 16 byte block transposed in place: r[i] byte j becomes r[j] byte i.
inline void Transpose16(__m128i* r) noexcept {
  __m128i t[16], u[16];
  for (YInt32 i = 0; i < 8; i++) {
    t[2 * i] = _mm_unpacklo_epi8(r[2 * i], r[2 * i + 1]);
    t[2 * i + 1] = _mm_unpackhi_epi8(r[2 * i], r[2 * i + 1]);
  }
  // u[4 j + g]: columns 4 g .. 4 g + 3 of rows 4 j .. 4 j + 3.
  for (YInt32 j = 0; j < 4; j++) {
    u[4 * j + 0] = _mm_unpacklo_epi16(t[4 * j], t[4 * j + 2]);
    u[4 * j + 1] = _mm_unpackhi_epi16(t[4 * j], t[4 * j + 2]);
    u[4 * j + 2] = _mm_unpacklo_epi16(t[4 * j + 1], t[4 * j + 3]);
    u[4 * j + 3] = _mm_unpackhi_epi16(t[4 * j + 1], t[4 * j + 3]);
  }
  // t[4 g + 2 k + c]: columns 4 g + 2 c, 4 g + 2 c + 1 of rows 8 k .. 8 k + 7.
  for (YInt32 g = 0; g < 4; g++) {
    for (YInt32 k = 0; k < 2; k++) {
      t[4 * g + 2 * k] = _mm_unpacklo_epi32(u[8 * k + g], u[8 * k + 4 + g]);
      t[4 * g + 2 * k + 1] = _mm_unpackhi_epi32(u[8 * k + g], u[8 * k + 4 + g]);
    }
  }
  for (YInt32 g = 0; g < 4; g++) {
    for (YInt32 c = 0; c < 2; c++) {
      r[4 * g + 2 * c] = _mm_unpacklo_epi64(t[4 * g + c], t[4 * g + 2 + c]);
      r[4 * g + 2 * c + 1] = _mm_unpackhi_epi64(t[4 * g + c], t[4 * g + 2 + c]);
    }
  }
}

// A strip as the kernel's grid holds it, the same for every image: its
// weights, its line (the row dy; column strips: the column dx) and its first
// position along the line.
template <YInt32 Width>
struct StripShape {
  YInt16 weights[Width];
  YInt32 cross, start;
};

// The strips of a family for both widths, made once: each orientation's
// kernel along the rows or the columns of its grid, whichever takes fewer
// strips (rows when equal), every line from its first to its last weight.
// For the border pixels the sums of each strip of 8's first 0 .. 8 weights,
// and of the grid's rows and columns.
template <int Room>
class StripTables {
 public:
  static constexpr YInt32 kCapacity = Room == 18 ? 1024 : 512;

  explicit StripTables(const Family<Room>& family) noexcept {
    fits = Make(family);
    for (YInt32 i = 0; fits && i < programs8[127].first + programs8[127].count; i++) {
      prefix8[i][0] = 0;
      for (YInt32 j = 0; j < 8; j++) prefix8[i][j + 1] = prefix8[i][j] + shapes8[i].weights[j];
    }
  }

  // Whether every orientation's strips fit the tables (and those of 16 the
  // AVX2 form's run) and every weight of the grid 16 bits (both families'
  // do; otherwise the scalar form smooths).  Only what Make writes is read.
  bool fits = false;
  StripProgram programs8[128];
  StripShape<8> shapes8[kCapacity];
  YInt32 prefix8[kCapacity][9];
  // The weights of the grid's rows (columns) above (left of) row dy + m:
  // rowPrefix[o][dy + m] (columnPrefix for the columns), dy from -m to m + 1.
  YInt32 rowPrefix[128][14], columnPrefix[128][14];
  StripProgram programs16[128];
  StripShape<16> shapes16[kCapacity];

 private:
  bool Make(const Family<Room>& family) noexcept {
    const YInt32 m = family.margin, side = 2 * m + 1;
    YInt32 count8 = 0, count16 = 0;
    for (YInt32 o = 0; o < 128; o++) {
      const YFExtractLineKernel<Room>& k = family.rows[o];
      // The kernel's cells (row, column, weight): the centre, every tap and
      // its mirror.
      YInt32 cells[2 * Room + 1][3];
      YInt32 n = 0;
      cells[n][0] = 0, cells[n][1] = 0, cells[n++][2] = k.centre;
      for (YInt32 i = 0; i < k.count; i++) {
        cells[n][0] = k.taps[i].dy, cells[n][1] = k.taps[i].dx, cells[n++][2] = k.taps[i].weight;
        cells[n][0] = -k.taps[i].dy, cells[n][1] = -k.taps[i].dx, cells[n++][2] = k.taps[i].weight;
      }
      // Each line's first and last position (d = 0 the rows, 1 the columns)
      // and its weight.
      YInt32 first[2][13], last[2][13], weights[2][13] = {};
      for (YInt32 d = 0; d < 2; d++) {
        for (YInt32 c = 0; c < side; c++) first[d][c] = side, last[d][c] = -side;
      }
      for (YInt32 i = 0; i < n; i++) {
        for (YInt32 d = 0; d < 2; d++) {
          const YInt32 c = cells[i][d] + m, l = cells[i][1 - d];
          first[d][c] = std::min(first[d][c], l);
          last[d][c] = std::max(last[d][c], l);
          weights[d][c] += cells[i][2];
        }
      }
      rowPrefix[o][0] = columnPrefix[o][0] = 0;
      for (YInt32 c = 0; c < side; c++) {
        rowPrefix[o][c + 1] = rowPrefix[o][c] + weights[0][c];
        columnPrefix[o][c + 1] = columnPrefix[o][c] + weights[1][c];
      }
      if (!Place<8>(m, o, cells, n, first, last, programs8, shapes8, count8) ||
          !Place<16>(m, o, cells, n, first, last, programs16, shapes16, count16)) {
        return false;
      }
    }
    return true;
  }

  // Orientation o's strips of Width weights from count on, along the
  // direction with fewer strips (m: the margin).
  template <YInt32 Width>
  bool Place(YInt32 m, YInt32 o, const YInt32 (*cells)[3], YInt32 n, const YInt32 (*first)[13],
             const YInt32 (*last)[13], StripProgram* programs, StripShape<Width>* shapes, YInt32& count) noexcept {
    const YInt32 side = 2 * m + 1;
    YInt32 strips[2] = {0, 0};
    for (YInt32 d = 0; d < 2; d++) {
      for (YInt32 c = 0; c < side; c++) {
        if (last[d][c] >= first[d][c]) strips[d] += (last[d][c] - first[d][c]) / Width + 1;
      }
    }
    const YInt32 d = strips[1] < strips[0] ? 1 : 0;
    if (count + strips[d] > kCapacity || (Width == 16 && strips[d] > kYFExtractStripRunMax)) return false;
    programs[o] = StripProgram{count, strips[d], d};
    YInt32 lineStart[13];
    for (YInt32 c = 0; c < side; c++) {
      lineStart[c] = count;
      for (YInt32 l = first[d][c]; l <= last[d][c]; l += Width, count++) {
        shapes[count] = StripShape<Width>{};
        shapes[count].cross = c - m;
        shapes[count].start = l;
      }
    }
    for (YInt32 i = 0; i < n; i++) {
      const YInt32 c = cells[i][d] + m, l = cells[i][1 - d] - first[d][c];
      YInt16& weight = shapes[lineStart[c] + l / Width].weights[l % Width];
      if (weight + cells[i][2] > 0x7FFF) return false;
      weight = static_cast<YInt16>(weight + cells[i][2]);
    }
    return true;
  }
};

template <int Room>
const StripTables<Room>& TablesOf(const Family<Room>& family) noexcept {
  static const StripTables<Room> tables(family);
  return tables;
}

#endif
