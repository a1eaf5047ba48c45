// Ridge-oriented smoothing: every pixel averaged along an anti-aliased line
// through it, at the pixel's orientation, with the full (11-pixel) or light
// (5-pixel) line kernel; the smoothing of the grey image along the
// orientation image, the orientation filter (the orientation re-estimated
// from the image in every iteration), and the adaptive filter (per-pixel
// pass counts from the coherence, then that many passes).  All three read
// the unchanged rows from a ring of row copies (and the vector forms also
// from a ring of column copies).
#include "biometrics/extraction/image_stages_private.h"
#include "biometrics/extraction/orientation_private.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "core/kit/simd.h"

#include "biometrics/extraction/ridge_kernels.inc"

namespace {

// The kernel of one family (18 tap pairs of room: full, 9: light) with its
// interior margin.
template <int Room>
struct Family {
  static_assert(Room == 18 || Room == 9, "the full or the light kernel");
  const YFExtractLineKernel<Room>* rows;
  YInt32 margin;
};
constexpr Family<18> kFull = {kYFExtractRidgeKernels, 6};
constexpr Family<9> kLight = {kYFExtractRidgeKernelsLight, 3};

// One tap of a kernel row for a given row stride: the pixel at +offset and
// the one at -offset, both with this weight.
struct StridedTap {
  YInt32 offset, weight;
};

// A kernel reaches at most kReach rows and columns from its pixel.  The row
// copies hold each row's w pixels between zeros: a strip starts at most
// kReach pixels before or after the pixel smoothed and reads up to 16 from
// there, and the tiles' lines reach from 56 pixels before the row to 54
// past it (see EnterTiles).  The column copies cover the kReach columns beyond either
// side (zeros); rows enter them 16 at a time, rows q0 .. q0 + 15 with q0 a
// multiple of 16, when row q0 - kReach is about to be smoothed (row 0: at
// once).
constexpr YInt32 kReach = 6;
constexpr YInt32 kRowPadLeft = 64, kRowPadRight = 64, kOrientationPad = 16;
constexpr YInt32 kColumnRing = 32, kBatch = 16;
static_assert(kYFExtractColumnBytes == 2 * kColumnRing, "every row of a column ring twice");

// The smoothing's kernels of one form: the scalar definition (no kernels),
// SSE2 strips of 8 weights, or AVX2 strips of 16 for the interior pixels
// (the border pixels with the strips of 8); the column copies' entry (the
// wider kernel takes the first columns, the narrower the rest), and the
// row picks and counts of each form over the first pixels of a row.  The
// row is chosen once per image, when the copies are allocated, or once per
// count of the adaptive filter.
struct RidgeKernels {
  void (*smoothStrips8)(const YFExtractStripRow8& row) noexcept;
  bool (*smoothStrips16)(const YFExtractStripRow& row, bool light) noexcept;
  void (*enterColumns)(const YUInt8* const* source, YUInt8* column, YInt32 w) noexcept;
  YInt32 (*enterColumnsWide)(const YUInt8* const* source, YUInt8* column, YInt32 w) noexcept;
  YInt32 (*pickAll)(YInt32 w, const YUInt8* orientation, YUInt8* picked) noexcept;
  YInt32 (*pickCounted)(const YFExtractPickRow& row, bool* pAny, bool* pLeft) noexcept;
  YInt32 (*countSteps)(const YFExtractCountRow& row) noexcept;
};

constexpr YFExtractKernelRow<RidgeKernels> kRidgeRows[] = {
    {YFExtractKernelForm::kScalar, {}},
    YFE_KERNEL_ROW_SSE2({YFExtractSmoothStripsSse2, nullptr, YFExtractEnterColumnsSse2, nullptr, YFExtractPickAllSse2,
                         YFExtractPickCountedSse2, YFExtractCountStepsSse2})
    YFE_KERNEL_ROW_AVX2({YFExtractSmoothStripsSse2, YFExtractSmoothStripsAvx2, YFExtractEnterColumnsSse2,
                         YFExtractEnterColumnsAvx2, YFExtractPickAllAvx2, YFExtractPickCountedAvx2,
                         YFExtractCountStepsAvx2})};

// The strips of a family for both widths, made once: each orientation's
// kernel along the rows or the columns of its grid, whichever takes fewer
// strips (rows when equal), every line from its first to its last weight.
// For the border pixels the sums of each strip of 8's first 0 .. 8 weights,
// and of the grid's rows and columns.
template <int Room>
class StripTables {
 public:
  static constexpr YInt32 kCapacity = Room == 18 ? 1024 : 512;

  explicit constexpr StripTables(const Family<Room>& family) noexcept {
    fits = Make(family);
    for (YInt32 i = 0; fits && i < programs8[127].first + programs8[127].count; i++) {
      prefix8[i][0] = 0;
      for (YInt32 j = 0; j < 8; j++) prefix8[i][j + 1] = prefix8[i][j] + shapes8[i].weights[j];
    }
    // The runs of 16: the lines in order of YFExtractStripLine from the
    // middle one (the tables hold them in order, the middle one at count / 2).
    for (YInt32 o = 0; fits && o < 128; o++) {
      const YFExtractStripShape<16>* middle = shapes16 + programs16[o].first + programs16[o].count / 2;
      for (YInt32 i = 0; i < programs16[o].count; i++) {
        for (YInt32 j = 0; j < 16; j++) runs16[o * kRunShare + i].weights[j] = middle[YFExtractStripLine(i)].weights[j];
      }
    }
  }

  // Whether every orientation's strips fit the tables (and those of 16 the
  // AVX2 form's run) and every weight of the grid 16 bits (both families'
  // do; otherwise the scalar form smooths).  Only what Make writes is read.
  bool fits = false;
  YFExtractStripProgram programs8[128] = {};
  YFExtractStripShape<8> shapes8[kCapacity] = {};
  YInt32 prefix8[kCapacity][9] = {};
  // The weights of the grid's rows (columns) above (left of) row dy + m:
  // rowPrefix[o][dy + m] (columnPrefix for the columns), dy from -m to m + 1.
  YInt32 rowPrefix[128][14] = {}, columnPrefix[128][14] = {};
  YFExtractStripProgram programs16[128] = {};
  YFExtractStripShape<16> shapes16[kCapacity] = {};
  // The AVX2 form's strips of 16 (see YFExtractStripRuns), the same for
  // every image: orientation o's at o times the most a run of the family
  // may hold, the rest of its share zero strips, and one share of zero
  // strips for the pixels left unchanged (bit 7 set).  Each strip on a
  // 32-byte boundary, so that no load of one crosses a cache line.
  static constexpr YInt32 kRunShare = Room == 18 ? kYFExtractStripRunMax : kYFExtractStripRunMaxLight;
  alignas(64) YFExtractKernelStrip16 runs16[129 * kRunShare] = {};

 private:
  constexpr bool Make(const Family<Room>& family) noexcept {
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
      const Grid grid = {m, cells, n, first, last};
      if (!Place<8>(grid, o, programs8, shapes8, count8) || !Place<16>(grid, o, programs16, shapes16, count16)) {
        return false;
      }
    }
    return true;
  }

  // An orientation's kernel on its grid: the margin m, its n cells (row,
  // column, weight) and each line's first and last position (d = 0 the rows,
  // 1 the columns).
  struct Grid {
    YInt32 m;
    const YInt32 (*cells)[3];
    YInt32 n;
    const YInt32 (*first)[13];
    const YInt32 (*last)[13];
  };

  // Orientation o's strips of Width weights from count on, along the
  // direction with fewer strips.  Strips of 8 cover each line from its first
  // weight to its last; strips of 16 are one a line, every line from the
  // first with a weight to the last, each from 8 before the pixel's row
  // (column) on (a line is at most 2 m + 1 <= 13 long).
  template <YInt32 Width>
  constexpr bool Place(const Grid& grid, YInt32 o, YFExtractStripProgram* programs, YFExtractStripShape<Width>* shapes,
                       YInt32& count) noexcept {
    const YInt32 m = grid.m, n = grid.n;
    const YInt32 (*const cells)[3] = grid.cells;
    const YInt32 (*const first)[13] = grid.first;
    const YInt32 (*const last)[13] = grid.last;
    const YInt32 side = 2 * m + 1;
    constexpr bool kWhole = Width == 16;
    YInt32 strips[2] = {0, 0}, lineFirst[2] = {side, side}, lineLast[2] = {-1, -1};
    for (YInt32 d = 0; d < 2; d++) {
      for (YInt32 c = 0; c < side; c++) {
        if (last[d][c] < first[d][c]) continue;
        strips[d] += (last[d][c] - first[d][c]) / Width + 1;
        lineFirst[d] = std::min(lineFirst[d], c);
        lineLast[d] = std::max(lineLast[d], c);
      }
      if (kWhole) strips[d] = lineLast[d] - lineFirst[d] + 1;
    }
    const YInt32 d = strips[1] < strips[0] ? 1 : 0;
    const YInt32 runMax = Room == 18 ? kYFExtractStripRunMax : kYFExtractStripRunMaxLight;
    if (count + strips[d] > kCapacity || (kWhole && strips[d] > runMax)) return false;
    // The lines of a strip run lie symmetrically about the pixel's.
    if (kWhole && lineFirst[d] + lineLast[d] != 2 * m) return false;
    programs[o] = YFExtractStripProgram{count, strips[d], d};
    YInt32 lineStart[13];
    for (YInt32 c = 0; c < side; c++) {
      lineStart[c] = count;
      if (kWhole) {
        if (c >= lineFirst[d] && c <= lineLast[d]) {
          shapes[count] = YFExtractStripShape<Width>{};
          shapes[count].cross = c - m;
          shapes[count++].start = -8;
        }
        continue;
      }
      for (YInt32 l = first[d][c]; l <= last[d][c]; l += Width, count++) {
        shapes[count] = YFExtractStripShape<Width>{};
        shapes[count].cross = c - m;
        shapes[count].start = l;
      }
    }
    for (YInt32 i = 0; i < n; i++) {
      const YInt32 c = cells[i][d] + m, l = cells[i][1 - d] - (kWhole ? -8 : first[d][c]);
      if (l < 0 || l >= (kWhole ? 16 : last[d][c] - first[d][c] + 1)) return false;
      YInt16& weight = shapes[lineStart[c] + l / Width].weights[l % Width];
      if (weight + cells[i][2] > 0x7FFF) return false;
      weight = static_cast<YInt16>(weight + cells[i][2]);
    }
    return true;
  }
};

constexpr StripTables<18> kFullTables(kFull);
constexpr StripTables<9> kLightTables(kLight);
static_assert(kFullTables.fits && kLightTables.fits, "both families' strips fit the vector forms");

// The orientations whose strips of 16 read the column copy: one range
// (first, count) when they are consecutive and at least one, {0, 0}
// otherwise.
template <int Room>
constexpr std::pair<YInt32, YInt32> ColumnRange(const StripTables<Room>& tables) noexcept {
  YInt32 first = -1, count = 0;
  for (YInt32 o = 0; o < 128; o++) {
    if (tables.programs16[o].columns == 0) continue;
    if (first < 0) first = o;
    if (o != first + count) return {0, 0};
    count++;
  }
  return {std::max(first, 0), count};
}
static_assert(ColumnRange(kFullTables).second > 0 && ColumnRange(kLightTables).second > 0,
              "each family's column strips are one range of orientations");

template <int Room>
const StripTables<Room>& TablesOf(const Family<Room>&) noexcept {
  if constexpr (Room == 18) {
    return kFullTables;
  } else {
    return kLightTables;
  }
}


// The unchanged rows the kernel reads, as copies: every row is kept twice
// in a ring of 2 (2 margin + 1) rows, so that rows y - margin .. y + margin
// always lie one stride apart and a tap is one offset from the centre
// pixel; rows outside the image are zeros.  The kernel rows are rewritten
// with these offsets once per image for the scalar form, and the vector
// forms' strips for theirs (see StripTables).
template <int Room>
class KernelRows {
 public:
  YResult Allocate(const Family<Room>& family, YInt32 w, YInt32 h) noexcept {
    family_ = &family;
    w_ = w;
    h_ = h;
    // New copies: the first pass clears them whole.
    cleared_ = false;
    span_ = 2 * family.margin + 1;
    stride_ = kRowPadLeft + static_cast<YInt64>(w) + kRowPadRight;
    // The row and column copies are cleared by Advance(image, 0).
    Y_CHECK(block_.AllocateUncleared(2 * span_ * stride_));
    // Row y's orientations between 16 bytes of 0x80 on either side (the
    // AVX2 form's eights at the sides read past the row).
    Y_CHECK(orientations_.AllocateUncleared(static_cast<YInt64>(w) + 2 * kOrientationPad));
    std::memset(orientations_.get(), 0x80, static_cast<size_t>(w) + 2 * kOrientationPad);
    kernels_ = &YFExtractChooseKernelForm(kRidgeRows);
    // Both families' strips fit the vector forms (asserted with their tables).
    if (Vector()) {
      tables_ = &TablesOf(family);
      Y_CHECK(columns_.AllocateUncleared((static_cast<YInt64>(w) + 2 * kReach) * kYFExtractColumnBytes));
      Y_CHECK(zeros_.Allocate(w));
      Y_CHECK(PlaceStrips(tables_->programs8, tables_->shapes8, strips8_, runs8_));
      if (Wide()) {
        Y_CHECK(PlaceStrips16());
        // The tiles' pieces: one before pixel m, and from m on to the last
        // pixel (at least one).
        tileCount_ = 1 + std::max<YInt64>((static_cast<YInt64>(w) - family.margin + kYFExtractTileSpan - 1) /
                                              kYFExtractTileSpan, 1);
        Y_CHECK(tiles_.AllocateUncleared(tileCount_ * kYFExtractTileBytes));
        Y_CHECK(PlaceSides());
      }
      return Y_OK;
    }
    // The taps with their offsets, for the scalar form only.  Each
    // orientation's taps are read only as far as its kernel's count, which
    // the loop below writes.
    Y_CHECK(taps_.AllocateUncleared(128 * Room));
    for (YInt32 o = 0; o < 128; o++) {
      const YFExtractLineKernel<Room>& k = family.rows[o];
      for (YInt32 i = 0; i < k.count; i++) {
        taps_[o * Room + i] = StridedTap{static_cast<YInt32>(k.taps[i].dy * stride_ + k.taps[i].dx), k.taps[i].weight};
      }
    }
    return Y_OK;
  }

  // Where row y's orientations go before SmoothRow: 0 .. 127, or bit 7 set
  // for a pixel left unchanged.
  YUInt8* Orientations() const noexcept { return orientations_.get() + kOrientationPad; }
  // Whether a vector form smooths, and the kernels of its form, which also
  // pick a row's pixels.
  bool Vector() const noexcept { return kernels_->smoothStrips8 != nullptr; }
  const RidgeKernels& Kernels() const noexcept { return *kernels_; }

  // Makes row y's window current: row y + margin (and before row 0 the
  // rows 0 .. margin) is copied while still unchanged.
  void Advance(YUInt8* const* image, YInt32 y) noexcept {
    const YInt32 m = family_->margin;
    if (y == 0) ClearOutside();
    for (YInt32 q = y == 0 ? 0 : y + m; q <= y + m && q < h_; q++) {
      YUInt8* first = block_.get() + static_cast<YInt64>(q % span_) * stride_ + kRowPadLeft;
      std::memcpy(first, image[q], static_cast<size_t>(w_));
      std::memcpy(first + span_ * stride_, image[q], static_cast<size_t>(w_));
    }
    if (y > 0 && y + m >= h_) {
      // Row y + margin lies below the image: its slot still holds an earlier row.
      YUInt8* first = block_.get() + static_cast<YInt64>((y + m) % span_) * stride_ + kRowPadLeft;
      std::memset(first, 0, static_cast<size_t>(w_));
      std::memset(first + span_ * stride_, 0, static_cast<size_t>(w_));
    }
    if (Wide()) {
      // The tiles take the rows only where a row is smoothed (SmoothRow).
      if (y == 0) tilesThrough_ = -1;
      // Row y's line or its twin 16 further, so that rows y - kReach ..
      // y + 9 lie around it in order.
      const YInt32 s = y % kYFExtractTileRing, line = s < kReach ? s + kYFExtractTileRing : s;
      tileCentre_ = tiles_.get() + kYFExtractTileBytes + static_cast<YInt64>(line) * kYFExtractColumnBytes +
                    kYFExtractTileMargin;
    }
    const YInt32 slot = y % span_;
    centre_ = block_.get() + static_cast<YInt64>(slot < m ? slot + span_ : slot) * stride_ + kRowPadLeft;
    y_ = y;
    interiorRow_ = y >= m && y < h_ - m;
    if (Vector()) {
      if (y == 0) EnterColumns(image, 0);
      if ((y + kReach) % kBatch == 0) EnterColumns(image, y + kReach);
      // Row y's slot or its twin 32 further, so that rows y - kReach ..
      // y + 21 lie around it in order.
      const YInt32 s = y % kColumnRing;
      columnCentre_ = columns_.get() + kReach * kYFExtractColumnBytes + (s < kReach ? s + kColumnRing : s);
    }
  }

  // Before a pass: the copies of the rows outside the image that row 0's
  // window reads, zeros.  The first pass clears the copies whole (their
  // margins and the columns beyond either side stay zeros, since nothing
  // writes them); later passes clear only the rows above the image (and
  // those below it that row 0's window reaches): every other row a kernel
  // reads with a weight is entered again before it is read.
  void ClearOutside() noexcept {
    if (!cleared_) {
      std::memset(block_.get(), 0, static_cast<size_t>(2 * span_ * stride_));
      if (Vector()) {
        std::memset(columns_.get(), 0,
                    static_cast<size_t>((static_cast<YInt64>(w_) + 2 * kReach) * kYFExtractColumnBytes));
      }
      if (Wide()) {
        std::memset(tiles_.get(), 0, static_cast<size_t>(tileCount_ * kYFExtractTileBytes));
      }
      cleared_ = true;
      return;
    }
    const YInt32 m = family_->margin;
    for (YInt32 q = -m; q <= m; q = q == -1 ? std::max(h_, 0) : q + 1) {
      YUInt8* first = block_.get() + static_cast<YInt64>((q + span_) % span_) * stride_ + kRowPadLeft;
      std::memset(first, 0, static_cast<size_t>(w_));
      std::memset(first + span_ * stride_, 0, static_cast<size_t>(w_));
    }
    if (Vector()) {
      // Rows -8 .. -1 of every column's ring (row q < 0 lies at slot
      // 32 + q while row 0's window is read).
      constexpr YInt32 kAbove = 8;
      static_assert(kAbove >= kReach, "every row above the image a kernel reaches");
      YUInt8* column = columns_.get() + kReach * kYFExtractColumnBytes + kColumnRing - kAbove;
      for (YInt32 x = 0; x < w_; x++, column += kYFExtractColumnBytes) std::memset(column, 0, kAbove);
    }
    if (Wide()) {
      // The lines of rows -8 .. -1 of every tile (row q < 0 lies at line
      // 16 + q while row 0's window is read).
      constexpr YInt32 kAbove = 8;
      for (YInt64 t = 0; t < tileCount_; t++) {
        std::memset(tiles_.get() + t * kYFExtractTileBytes + (kYFExtractTileRing - kAbove) * kYFExtractColumnBytes, 0,
                    kAbove * kYFExtractColumnBytes);
      }
    }
  }

  // The interior sum over the total weight; the totals are constants, so
  // the division becomes a multiplication.
  YUInt8 Interior(YInt32 x, YInt32 o) const noexcept {
    const YFExtractLineKernel<Room>& k = family_->rows[o];
    const StridedTap* t = taps_.get() + o * Room;
    const YUInt8* p = centre_ + x;
    YInt32 sum = k.centre * p[0];
    for (YInt32 i = 0; i < k.count; i++) sum += t[i].weight * (p[t[i].offset] + p[-t[i].offset]);
    return static_cast<YUInt8>(static_cast<YUInt32>(sum) / kTotal);
  }

  // Elsewhere the taps inside the image over the weights used.
  YUInt8 Border(YInt32 x, YInt32 o) const noexcept {
    const YFExtractLineKernel<Room>& k = family_->rows[o];
    const StridedTap* st = taps_.get() + o * Room;
    const YUInt8* p = centre_ + x;
    YInt32 sum = k.centre * p[0], used = k.centre;
    for (YInt32 i = 0; i < k.count; i++) {
      const YFExtractKernelTap& t = k.taps[i];
      if (Inside(x + t.dx, y_ + t.dy)) {
        sum += t.weight * p[st[i].offset];
        used += t.weight;
      }
      if (Inside(x - t.dx, y_ - t.dy)) {
        sum += t.weight * p[-st[i].offset];
        used += t.weight;
      }
    }
    return static_cast<YUInt8>(sum / used);
  }

  // Smooths the pixels of row y (after Advance(y)) whose byte of
  // Orientations() has bit 7 clear, each with that orientation.
  void SmoothRow(YUInt8* out) noexcept {
    const YUInt8* orientation = Orientations();
    const YInt32 m = family_->margin;
    const YInt32 x0 = interiorRow_ ? std::min(m, w_) : w_;
    const YInt32 x1 = interiorRow_ ? std::max(w_ - m, x0) : w_;
    if (!Vector()) {
      for (YInt32 x = 0; x < x0; x++) {
        if (orientation[x] < 0x80) out[x] = Border(x, orientation[x]);
      }
      for (YInt32 x = x0; x < x1; x++) {
        if (orientation[x] < 0x80) out[x] = Interior(x, orientation[x]);
      }
      for (YInt32 x = x1; x < w_; x++) {
        if (orientation[x] < 0x80) out[x] = Border(x, orientation[x]);
      }
      return;
    }
    // The interior by the strips of 16 where the form has them, and so are
    // the pixels of the rows above and below it whose kernels stay
    // within the columns, with each orientation's weights inside as the
    // divisor; the rest (and there every pixel) by the strips of 8.
    bool interiorDone = false;
    YInt32 from = x0, to = x1;
    if (Wide()) {
      // Rows y - m .. y + m into the tiles, those not there yet: the row
      // copies still hold them unchanged (zeros below the image).  The
      // lines of the rows above the image keep the zeros of row 0's
      // Advance while they are read: row q + 16 enters them no sooner than
      // row q + 16 - m is smoothed, past the last that reads row q.
      for (YInt32 q = std::max({tilesThrough_ + 1, y_ - m, 0}); q <= y_ + m; q++) EnterTiles(q);
      tilesThrough_ = y_ + m;
      const YInt32* divisors = nullptr;
      if (!interiorRow_) {
        from = std::min(m, w_);
        to = std::max(w_ - m, from);
        divisors = edgeDivisors_.get() + static_cast<YInt64>(EdgeSlot(y_)) * 256;
      }
      // The sides of the interior rows too where the image is wide enough.
      const YFExtractStripSides* sides = interiorRow_ && sides_.left != nullptr ? &sides_ : nullptr;
      const YFExtractStripRow row = {tileCentre_, columnCentre_, orientation, out, &runs16_, from, to, divisors,
                                     w_, sides};
      interiorDone = kernels_->smoothStrips16(row, Room == 9);
      if (!interiorDone) from = x0, to = x1;
      if (interiorDone && sides != nullptr) return;
    }
    const YFExtractStripBorders borders = {tables_->programs8, tables_->shapes8, tables_->prefix8, tables_->rowPrefix,
                                           tables_->columnPrefix};
    const YFExtractStripRow8 row = {centre_, columnCentre_, orientation, out, runs8_, borders,
                                    from, to, y_, w_, h_, m, kTotal, !interiorDone};
    kernels_->smoothStrips8(row);
  }

 private:
  static constexpr YUInt32 kTotal = Room == 18 ? kYFExtractRidgeKernelTotal : kYFExtractRidgeKernelLightTotal;

  bool Inside(YInt32 x, YInt32 y) const noexcept { return x >= 0 && x < w_ && y >= 0 && y < h_; }
  // Whether the form has the strips of 16 (and the tiles they read).
  bool Wide() const noexcept { return kernels_->smoothStrips16 != nullptr; }

  // The strips of the tables with their offsets in this image's copies.
  template <YInt32 Width, typename Strip, typename Run>
  YResult PlaceStrips(const YFExtractStripProgram* programs, const YFExtractStripShape<Width>* shapes,
                      YFExtractBlock<Strip>& strips, Run* runs) noexcept {
    const YFExtractStripProgram& last = programs[127];
    Y_CHECK(strips.Allocate(last.first + last.count));
    for (YInt32 o = 0; o < 128; o++) {
      const YInt64 step = programs[o].columns ? kYFExtractColumnBytes : stride_;
      for (YInt32 i = programs[o].first; i < programs[o].first + programs[o].count; i++) {
        std::memcpy(strips[i].weights, shapes[i].weights, sizeof strips[i].weights);
        strips[i].offset = shapes[i].cross * step + shapes[i].start;
      }
      runs[o] = Run{strips.get() + programs[o].first, programs[o].count, programs[o].columns};
    }
    return Y_OK;
  }

  // The strips of 16 for the AVX2 form, from the family's tables; both
  // copies hold the next line of the grid kYFExtractColumnBytes further on.
  YResult PlaceStrips16() noexcept {
    const YFExtractStripProgram* programs = tables_->programs16;
    constexpr YInt32 kShare = StripTables<Room>::kRunShare;
    for (YInt32 o = 0; o < 128; o++) {
      runs16_.strips[o] = tables_->runs16 + o * kShare;
      runs16_.columns[o] = programs[o].columns ? -1 : 0;
      runs16_.counts[o] = (1u << programs[o].count) - 1;
    }
    for (YInt32 o = 128; o < 256; o++) {
      runs16_.strips[o] = tables_->runs16 + 128 * kShare;
      runs16_.columns[o] = 0;
      runs16_.counts[o] = 0;
    }
    constexpr std::pair<YInt32, YInt32> kColumns =
        Room == 18 ? ColumnRange(kFullTables) : ColumnRange(kLightTables);
    runs16_.columnFirst = static_cast<YUInt8>(kColumns.first);
    runs16_.columnCount = static_cast<YUInt8>(kColumns.second);
    // Rows 0 .. m - 1 and h - m .. h - 1 (those of them in the image): the
    // weights of the grid's rows inside the image.
    const YInt32 m = family_->margin;
    Y_CHECK(edgeDivisors_.AllocateUncleared(2 * m * 256));
    for (YInt32 y = 0; y < h_; y = y + 1 == m && h_ - m > m ? h_ - m : y + 1) {
      YInt32* divisors = edgeDivisors_.get() + static_cast<YInt64>(EdgeSlot(y)) * 256;
      const YInt32 above = std::max(-m, -y) + m, below = std::min(m, h_ - 1 - y) + m + 1;
      for (YInt32 o = 0; o < 128; o++) divisors[o] = tables_->rowPrefix[o][below] - tables_->rowPrefix[o][above];
      for (YInt32 o = 128; o < 256; o++) divisors[o] = 1;
    }
    return Y_OK;
  }

  // The divisors of the pixels at either side of an interior row (AVX2
  // form, either kernel, where the width is at least 2 m + 16): the weights
  // of the grid's columns inside the image, by orientation (those with bit 7
  // set, and the pixels outside the image: 1, never used); see
  // YFExtractStripSides.  The light kernel's eights there hold only 3 of
  // their pixels inside the row, but its pixels alone by the strips of 8
  // take longer still.
  YResult PlaceSides() noexcept {
    const YInt32 m = family_->margin;
    if (w_ < 2 * m + 16) return Y_OK;
    Y_CHECK(sideDivisors_.AllocateUncleared(24 * 256));
    const YInt32 rightFrom = m + (w_ - 2 * m) / 8 * 8;
    for (YInt32 j = 0; j < 24; j++) {
      const YInt32 x = j < 8 ? m - 8 + j : rightFrom + j - 8;
      YInt32* divisors = sideDivisors_.get() + static_cast<YInt64>(j) * 256;
      for (YInt32 o = 0; o < 256; o++) divisors[o] = 1;
      if (x < 0 || x >= w_) continue;
      const YInt32 first = std::max(-x, -m) + m, last = std::min(w_ - 1 - x, m) + m;
      for (YInt32 o = 0; o < 128; o++) {
        divisors[o] = tables_->columnPrefix[o][last + 1] - tables_->columnPrefix[o][first];
      }
    }
    sides_ = YFExtractStripSides{sideDivisors_.get(), sideDivisors_.get() + 8 * 256, rightFrom};
    return Y_OK;
  }

  // Rows q0 .. q0 + 15 (zeros from row h on) into the column copies, at
  // slot q0 mod 32 and the one 32 above.
  void EnterColumns(YUInt8* const* image, YInt32 q0) noexcept {
    const YUInt8* source[kBatch];
    for (YInt32 r = 0; r < kBatch; r++) source[r] = q0 + r < h_ ? image[q0 + r] : zeros_.get();
    YUInt8* const column = columns_.get() + kReach * kYFExtractColumnBytes + q0 % kColumnRing;
    // The wider kernel (AVX2) takes the first columns, 32 at a time, the
    // narrower (SSE2) the rest, from where it can take whole 16s to the last
    // column (entering some columns again, with the same bytes).
    YInt32 done = 0;
    if (kernels_->enterColumnsWide != nullptr) done = kernels_->enterColumnsWide(source, column, w_);
    if (done > 0) {
      done = w_ - (w_ - done + 15) / 16 * 16;
      for (YInt32 r = 0; r < kBatch; r++) source[r] += done;
    }
    kernels_->enterColumns(source, column + static_cast<YInt64>(done) * kYFExtractColumnBytes, w_ - done);
  }

  // Row q into the tiles (AVX2 form), from its row copy (zeros below the
  // image and past its sides): with s the span and g the margin of a tile,
  // tile t's line holds pixels m + s (t - 1) - g .. m + s t + g - 1 (its
  // piece from m + s (t - 1): tile 0's the s pixels before m), at line
  // q mod 16 and the one 16 above.  The last tile's piece starts at most at
  // pixel w - 1, so its line ends before w + s + g - 1 = w + 55, and the
  // first starts at m - s - g >= -56: both inside the row copy's margins.
  void EnterTiles(YInt32 q) noexcept {
    const YUInt8* source = block_.get() + static_cast<YInt64>(q % span_) * stride_ + kRowPadLeft + family_->margin -
                           kYFExtractTileSpan - kYFExtractTileMargin;
    YUInt8* line = tiles_.get() + static_cast<YInt64>(q % kYFExtractTileRing) * kYFExtractColumnBytes;
    for (YInt64 t = 0; t < tileCount_; t++, source += kYFExtractTileSpan, line += kYFExtractTileBytes) {
      std::memcpy(line, source, kYFExtractColumnBytes);
      std::memcpy(line + kYFExtractTileRing * kYFExtractColumnBytes, source, kYFExtractColumnBytes);
    }
  }

  YFExtractBlock<YUInt8> columns_, zeros_, tiles_;
  const YUInt8* columnCentre_ = nullptr;
  const YUInt8* tileCentre_ = nullptr;
  YInt64 tileCount_ = 0;
  YFExtractBlock<YInt32> sideDivisors_;
  YFExtractStripSides sides_ = {};
  // The last row entered into the tiles in this pass.
  YInt32 tilesThrough_ = -1;
  const StripTables<Room>* tables_ = nullptr;
  YFExtractBlock<YFExtractKernelStrip8> strips8_;
  YFExtractStripRun8 runs8_[128] = {};
  YFExtractStripRuns runs16_ = {};
  // The divisors of each row above or below the interior (AVX2 form), 256
  // a row at its EdgeSlot, by orientation (those with bit 7 set: 1, never
  // used).
  YFExtractBlock<YInt32> edgeDivisors_;
  YInt32 EdgeSlot(YInt32 y) const noexcept { return y < family_->margin ? y : y - (h_ - 2 * family_->margin); }
  const Family<Room>* family_ = nullptr;
  YInt32 w_ = 0, h_ = 0, span_ = 1, y_ = 0;
  YInt64 stride_ = 0;
  const RidgeKernels* kernels_ = &kRidgeRows[0].kernels;
  YFExtractBlock<YUInt8> block_, orientations_;
  YFExtractBlock<StridedTap> taps_;
  const YUInt8* centre_ = nullptr;
  bool interiorRow_ = false;
  // Whether a pass has cleared the copies whole (ClearOutside).
  bool cleared_ = false;
};

// In-place smoothing: row y is smoothed from the copies of rows y - margin
// .. y + margin (input, allocated for this image).  pick(y, orientations)
// writes row y's orientations (0x80 and above: not smoothed) and says
// whether any pixel of the row is smoothed.
template <int Room, typename Pick>
void SmoothInPlace(KernelRows<Room>& input, YInt32 h, YUInt8** image, Pick pick) noexcept {
  for (YInt32 y = 0; y < h; y++) {
    input.Advance(image, y);
    if (pick(y, input.Orientations())) input.SmoothRow(image[y]);
  }
}

// A row of the orientation image without the bad flag.
void PickAll(YInt32 w, const YUInt8* orientation, YUInt8* picked, const RidgeKernels& k) noexcept {
  YInt32 x = 0;
  if (k.pickAll != nullptr) x = k.pickAll(w, orientation, picked);
  for (; x < w; x++) {
    picked[x] = static_cast<YUInt8>(orientation[x] & 0x7F);
  }
}

// The pixels of a row whose counter (low three bits) is above 0: their
// orientation, and the counter one less; the others 0x80.  Returns whether
// any pixel is picked; *pLeft is set when a count above 1 is met.  The
// kernel of k takes the first pixels where the form has one.
bool PickCounted(const YFExtractPickRow& row, const RidgeKernels& k, bool* pLeft) noexcept {
  const YInt32 w = row.w;
  const YUInt8* const orientation = row.orientation;
  YUInt8* const counter = row.counter;
  YUInt8* const picked = row.picked;
  YInt32 x = 0;
  bool any = false, left = false;
  if (k.pickCounted != nullptr) x = k.pickCounted(row, &any, &left);
  for (; x < w; x++) {
    const YUInt8 count = counter[x] & 7;
    if (count == 0) {
      picked[x] = 0x80;
      continue;
    }
    counter[x]--;
    any = true;
    left |= count > 1;
    picked[x] = static_cast<YUInt8>(orientation[x] & 0x7F);
  }
  if (left) *pLeft = true;
  return any;
}

template <int Room>
YResult SmoothAlong(const Family<Room>& family, YInt32 w, YInt32 h, YUInt8** image,
                    YUInt8* const* orientation) noexcept {
  if (w <= 0 || h <= 0) return Y_OK;
  KernelRows<Room> input;
  Y_CHECK(input.Allocate(family, w, h));
  SmoothInPlace(input, h, image, [&](YInt32 y, YUInt8* picked) {
    PickAll(w, orientation[y], picked, input.Kernels());
    return true;
  });
  return Y_OK;
}

// One orientation-filter iteration: the moments come from the image as it
// was at the start (the ring keeps the rows already smoothed), each row is
// smoothed as soon as its orientations are known.
template <int Room>
class OrientFilterRows final : public YFExtractMomentRows {
 public:
  OrientFilterRows(KernelRows<Room>& kernel, YInt32 w, YUInt8** image, YBoolean useOldOrients)
      : kernel_(kernel), w_(w), image_(image), useOldOrients_(useOldOrients) {
    needs = {true, useOldOrients, false, 0, false};
  }
  YFExtractReplacedRows input;
  YResult Allocate(YInt64 ringRows) noexcept { return input.Allocate(image_, w_, ringRows); }
  const YUInt8* Input(YInt32 y) noexcept override { return input.Row(y); }
  void Emit(YInt32 y, YFExtractMomentRow& row) noexcept override {
    input.Keep(y);
    kernel_.Advance(image_, y);
    // The orientations the moments' row made, in the row the kernel reads.
    std::memcpy(kernel_.Orientations(), row.Orientations(useOldOrients_), static_cast<size_t>(w_));
    kernel_.SmoothRow(image_[y]);
  }

 private:
  KernelRows<Room>& kernel_;
  YInt32 w_;
  YUInt8** image_;
  YBoolean useOldOrients_;
};

// The ring holds the rows the moments still need (2r + 3) and at least the
// kernel's (13 full, 7 light), so that any radius is safe.
template <int Room>
YResult OrientFilter(const Family<Room>& family, const YFExtractPlane<YUInt8>& plane, YInt32 radius, YInt32 iterations,
                     YBoolean useOldOrients) noexcept {
  const YInt32 w = plane.w, h = plane.h;
  YUInt8** const image = plane.rows;
  if (w <= 0 || h <= 0) return Y_OK;
  const YInt64 r = std::clamp<YInt64>(radius, 0, (1 << 30) - 1);
  const YInt64 ringRows = std::min<YInt64>(std::max<YInt64>(2 * r + 3, 2 * family.margin + 1), h);
  KernelRows<Room> kernel;
  if (iterations > 0) Y_CHECK(kernel.Allocate(family, w, h));
  for (YInt32 i = 0; i < iterations; i++) {
    OrientFilterRows<Room> rows(kernel, w, image, useOldOrients);
    Y_CHECK(rows.Allocate(ringRows));
    Y_CHECK(YFExtractWindowMoments(w, h, radius, rows));
  }
  return Y_OK;
}

// The new orientations and the pass counts of the adaptive filter.
class CountRows final : public YFExtractMomentRows {
 public:
  YInt32 w;
  YUInt8* const* image;
  YUInt8** orientation;
  YUInt8** counter;
  HYFRecord hRecord;
  YInt32 cmax, cmin, e, f, spDistance;
  YBoolean useOldOrients;
  // Row y's pixels near a singular point of the record.
  YUInt8* near = nullptr;
  // The pass count for every cmax - P from 0 to cmax - cmin (P is at least
  // cmin, so cmax - P is at most cmax - cmin <= 255), and for every
  // coherence 0..255 (raised to cmin first).
  YInt32 counts[256] = {};
  YUInt8 countOf[256] = {};

  void MakeCounts() noexcept {
    for (YInt32 t = 0; t <= std::max(cmax - cmin, 0); t++) {
      YInt32 count = cmax == cmin ? e : e + (f * t + (cmax - cmin) / 2) / (cmax - cmin);
      // The counter has three bits: a direct call with e + f above 7
      // saturates instead of reaching the bits above it.
      counts[t] = std::clamp(count, 0, 7);
    }
    for (YInt32 c = 0; c < 256; c++) countOf[c] = static_cast<YUInt8>(counts[std::max(cmax - std::max(c, cmin), 0)]);
    // Where the count never grows with the coherence (f >= 0), count(c) is
    // the number of v = 1..7 that some coherence's count reaches and whose
    // last such coherence is at least c (lastBelow, one entry per such v).
    steps = std::is_sorted(countOf, countOf + 256, [](YUInt8 a, YUInt8 b) { return a > b; });
    stepCount = 0;
    for (YInt32 v = 1; v <= 7; v++) {
      const auto below = std::count_if(countOf, countOf + 256, [&](YUInt8 c) { return c >= v; });
      if (below > 0) lastBelow[stepCount++] = static_cast<YUInt8>(below - 1);
    }
    countSteps = steps ? YFExtractChooseKernelForm(kRidgeRows).countSteps : nullptr;
  }
  // Whether the counts are such steps, and the last coherence below each;
  // the kernel that counts them where the form has one (chosen once per
  // image).
  bool steps = false;
  YInt32 (*countSteps)(const YFExtractCountRow& row) noexcept = nullptr;
  YInt32 stepCount = 0;
  YUInt8 lastBelow[7] = {};

  const YUInt8* Input(YInt32 y) noexcept override { return image[y]; }
  void Emit(YInt32 y, YFExtractMomentRow& row) noexcept override {
    const YUInt8* orientations = row.Orientations(useOldOrients);
    // Without the minimum-module test; a coherence above 255 would give no
    // more passes than 255, since cmax is at most 255.
    const YUInt8* coherences = row.Coherences(0);
    YFExtractNearSingularPointRow(hRecord, y, w, spDistance, near);
    // A bad pixel keeps its flag and gets no passes, nor does one near a
    // singular point.
    YUInt8* o = orientation[y];
    YUInt8* c = counter[y];
    YInt32 x = 0;
    if (countSteps != nullptr) {
      x = countSteps(YFExtractCountRow{o, c, orientations, coherences, near, lastBelow, stepCount, w});
    }
    for (; x < w; x++) {
      const YUInt8 bad = o[x] & 0x80;
      const YUInt8 count = bad != 0 || near[x] != 0 ? 0 : countOf[coherences[x]];
      o[x] = static_cast<YUInt8>(orientations[x] | bad);
      c[x] = static_cast<YUInt8>((c[x] & 0xF8) | count);
    }
  }
};

}  // namespace

// The kernel family of a pass: the full kernel for the full pipeline's
// block, the light one for the light pass's.
template <typename Params>
constexpr const auto& FamilyOf() noexcept {
  if constexpr (std::is_same_v<Params, YFExtractLightParams>) {
    return kLight;
  } else {
    return kFull;
  }
}

template <typename Params>
YResult YFExtractSmoothAlongRidges(const YFExtractPlane<YUInt8>& image, const YFExtractPlane<const YUInt8>& orientation,
                                   const Params&) noexcept {
  return SmoothAlong(FamilyOf<Params>(), image.w, image.h, image.rows, orientation.rows);
}

template <typename Params>
YResult YFExtractOrientFilter(const YFExtractPlane<YUInt8>& image, const Params& p) noexcept {
  return OrientFilter(FamilyOf<Params>(), image, p.OrientFilteringWindow, p.OrientFilteringIterations,
                      p.UseOldOrients);
}

template YResult YFExtractSmoothAlongRidges(const YFExtractPlane<YUInt8>&, const YFExtractPlane<const YUInt8>&,
                                            const YFExtractParams&) noexcept;
template YResult YFExtractSmoothAlongRidges(const YFExtractPlane<YUInt8>&, const YFExtractPlane<const YUInt8>&,
                                            const YFExtractLightParams&) noexcept;
template YResult YFExtractOrientFilter(const YFExtractPlane<YUInt8>&, const YFExtractParams&) noexcept;
template YResult YFExtractOrientFilter(const YFExtractPlane<YUInt8>&, const YFExtractLightParams&) noexcept;

// The entry points that take the images and the filter's parameters one by
// one: the stage reads only these fields of the block.
YResult YFExtractSmoothAlongRidges(YInt32 w, YInt32 h, YUInt8** image, YUInt8* const* orientation) noexcept {
  return YFExtractSmoothAlongRidges(YFExtractPlane<YUInt8>{w, h, image},
                                    YFExtractPlane<const YUInt8>{w, h, orientation}, YFExtractParams{});
}

YResult YFExtractSmoothAlongRidgesLight(YInt32 w, YInt32 h, YUInt8** image, YUInt8* const* orientation) noexcept {
  return YFExtractSmoothAlongRidges(YFExtractPlane<YUInt8>{w, h, image},
                                    YFExtractPlane<const YUInt8>{w, h, orientation}, YFExtractLightParams{});
}

YResult YFExtractOrientFilter(YInt32 w, YInt32 h, YUInt8** image, YInt32 radius, YInt32 iterations,
                              YBoolean useOldOrients) noexcept {
  YFExtractParams p{};
  p.OrientFilteringWindow = radius;
  p.OrientFilteringIterations = iterations;
  p.UseOldOrients = useOldOrients;
  return YFExtractOrientFilter(YFExtractPlane<YUInt8>{w, h, image}, p);
}

YResult YFExtractOrientFilterLight(YInt32 w, YInt32 h, YUInt8** image, YInt32 radius, YInt32 iterations,
                                   YBoolean useOldOrients) noexcept {
  YFExtractLightParams p{};
  p.OrientFilteringWindow = radius;
  p.OrientFilteringIterations = iterations;
  p.UseOldOrients = useOldOrients;
  return YFExtractOrientFilter(YFExtractPlane<YUInt8>{w, h, image}, p);
}

template <typename Params>
YResult YFExtractUpdateOrientationsAndCounts(const YFExtractPlane<YUInt8>& orientation,
                                             const YFExtractPlane<const YUInt8>& image,
                                             const YFExtractPlane<YUInt8>& counter, HYFRecord hRecord,
                                             const Params& p) noexcept {
  Y_CHECK_ARG_NULL(hRecord);
  const YInt32 w = orientation.w, h = orientation.h;
  CountRows rows;
  rows.w = w;
  rows.image = image.rows;
  rows.orientation = orientation.rows;
  rows.counter = counter.rows;
  rows.hRecord = hRecord;
  rows.cmax = p.FilteringMaxCoherence;
  rows.cmin = p.FilteringMinCoherence;
  rows.e = p.FilteringNecessaryIterations;
  rows.f = p.FilteringAdditionalIterations;
  rows.spDistance = p.BadAreaSPDistance;
  rows.useOldOrients = p.UseOldOrients;
  rows.needs = {true, p.UseOldOrients, true, 0, false};
  rows.MakeCounts();
  YFExtractBlock<YUInt8> near;
  Y_CHECK(near.Allocate(w));
  rows.near = near.get();
  return YFExtractWindowMoments(w, h, p.FilteringOrientsWindow, rows);
}

template YResult YFExtractUpdateOrientationsAndCounts(const YFExtractPlane<YUInt8>&,
                                                      const YFExtractPlane<const YUInt8>&,
                                                      const YFExtractPlane<YUInt8>&, HYFRecord,
                                                      const YFExtractParams&) noexcept;

YResult YFExtractUpdateOrientationsAndCounts(YInt32 w, YInt32 h, YUInt8* const* image, YUInt8** orientation,
                                             YUInt8** counter, HYFRecord hRecord, YInt32 orientsRadius,
                                             YUInt8 maxCoherence, YUInt8 minCoherence, YInt32 necessaryIterations,
                                             YInt32 additionalIterations, YInt32 spDistance,
                                             YBoolean useOldOrients) noexcept {
  // The stage reads only the filtering fields of the block.
  YFExtractParams p{};
  p.FilteringOrientsWindow = orientsRadius;
  p.FilteringMaxCoherence = maxCoherence;
  p.FilteringMinCoherence = minCoherence;
  p.FilteringNecessaryIterations = necessaryIterations;
  p.FilteringAdditionalIterations = additionalIterations;
  p.BadAreaSPDistance = spDistance;
  p.UseOldOrients = useOldOrients;
  return YFExtractUpdateOrientationsAndCounts(YFExtractPlane<YUInt8>{w, h, orientation},
                                              YFExtractPlane<const YUInt8>{w, h, image},
                                              YFExtractPlane<YUInt8>{w, h, counter}, hRecord, p);
}

YResult YFExtractSmoothByCounts(const YFExtractPlane<YUInt8>& image, const YFExtractPlane<const YUInt8>& orientation,
                                const YFExtractPlane<YUInt8>& counter) noexcept {
  const YInt32 w = image.w, h = image.h;
  if (w <= 0 || h <= 0) return Y_OK;
  KernelRows<18> input;
  Y_CHECK(input.Allocate(kFull, w, h));
  // Passes while a count is left: a pass after the last count ran out would
  // change nothing.
  for (bool left = true; left;) {
    left = false;
    SmoothInPlace(input, h, image.rows, [&](YInt32 y, YUInt8* picked) {
      return PickCounted(YFExtractPickRow{orientation.rows[y], counter.rows[y], picked, w}, input.Kernels(), &left);
    });
  }
  return Y_OK;
}

YResult YFExtractSmoothByCounts(YInt32 w, YInt32 h, YUInt8** image, YUInt8* const* orientation,
                                YUInt8** counter) noexcept {
  return YFExtractSmoothByCounts(YFExtractPlane<YUInt8>{w, h, image}, YFExtractPlane<const YUInt8>{w, h, orientation},
                                 YFExtractPlane<YUInt8>{w, h, counter});
}
