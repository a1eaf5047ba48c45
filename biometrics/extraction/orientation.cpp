// Ridge orientation and coherence from the gradient's second moments: the
// orientation formula over the arctangent table, the coherence formula, the
// block grids of 16 and 8 pixels with their incoherence flags, and the pixel
// orientation field over running window sums (cost independent of the
// window).  The column sums of gradient products are 32-bit where they fit;
// the window sums are differences of 32-bit prefix sums (SSE2, AVX2) where
// every window sum fits 32 bits, else 64-bit running sums (and always so in
// the scalar definition).  The field's orientations and coherences are made
// a row at a time, four pixels a step with SSE2, eight with AVX2; the
// blocks' moments eight pixels a step with SSE2, up to sixteen with AVX2.
// These are the scalar forms; the vector ones are in orientation_sse2.cpp
// and orientation_avx2.cpp, chosen once a call.
#include "biometrics/extraction/orientation_private.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "core/kit/simd.h"

#include "biometrics/extraction/orientation_tables.inc"

namespace {

constexpr YFExtractKernelRow<YFExtractOrientationKernels> kOrientationRows[] = {
    {YFExtractKernelForm::kScalar, {}},
    YFE_KERNEL_ROW_SSE2({nullptr, YFExtractBlockMomentsSse2, nullptr, YFExtractUpdateColumnsSse2, nullptr, nullptr,
                         YFExtractNormaliseRowSse2, YFExtractOrientationRowSse2, YFExtractCoherenceRowSse2})
    YFE_KERNEL_ROW_AVX2({YFExtractBlockMomentsAvx2, YFExtractBlockMomentsSse2, YFExtractUpdateColumnsAvx2,
                         YFExtractUpdateColumnsSse2, YFExtractFieldRowAvx2, YFExtractNormaliseRowAvx2,
                         YFExtractNormaliseRowSse2, YFExtractOrientationRowAvx2, YFExtractCoherenceRowAvx2})};

const YFExtractOrientationKernels& ChooseOrientationKernels() noexcept {
  return YFExtractChooseKernelForm(kOrientationRows);
}

struct Moments {
  YInt64 xx = 0, yy = 0, xy = 0;
};


// num / den truncated toward zero for one den > 0 used over a whole field:
// YFExtractQuotient's result, the 32-bit quotients by a multiplication with the
// rounded-up reciprocal 2^64 / den, which is exact for every 32-bit
// numerator and divisor.
class FixedQuotient {
 public:
  explicit FixedQuotient(YInt64 den) noexcept
      : den_(den), reciprocal_(den > 1 && den <= 0xFFFFFFFFLL ? ~0ULL / static_cast<YUInt64>(den) + 1 : 0) {}
  YInt64 operator()(YInt64 num) const noexcept {
    if (reciprocal_ != 0) {
      if (num >= 0 && num <= 0xFFFFFFFFLL) return Scaled(static_cast<YUInt64>(num));
      if (num < 0 && num >= -0xFFFFFFFFLL) return -Scaled(static_cast<YUInt64>(-num));
    }
    return YFExtractQuotient(num, den_);
  }

 private:
  YInt64 Scaled(YUInt64 num) const noexcept {
    return static_cast<YInt64>((static_cast<unsigned __int128>(reciprocal_) * num) >> 64);
  }
  YInt64 den_;
  YUInt64 reciprocal_;
};

// The gradient moments of pixels x0 <= x < x1 of rows y0 <= y < y1.
Moments BlockMoments(YUInt8* const* image, YInt32 x0, YInt32 x1, YInt32 y0, YInt32 y1) noexcept {
  Moments m;
  for (YInt32 y = y0; y < y1; y++) {
    for (YInt32 x = x0; x < x1; x++) {
      YInt32 gx, gy;
      YFExtractGradient(image[y - 1], image[y], image[y + 1], x, &gx, &gy);
      m.xx += gx * gx;
      m.yy += gy * gy;
      m.xy += gx * gy;
    }
  }
  return m;
}

// A block-orientation pass: the image, its block side and grid, and the
// thresholds of the orientation and coherence.
struct BlockPass {
  YInt32 s;  // block side
  YInt32 w, h;
  YUInt8* const* image;
  YInt32 bw, bh;  // block grid
  YUInt8 minModule;
  YBoolean useOldOrients;
};

// Block orientations with blocks of s pixels; the normalisation rounds the
// mean over nine blocks.
YResult BlockOrientations(const BlockPass& pass, YUInt8* orientations, YUInt8* coherences) noexcept {
  const YInt32 s = pass.s, w = pass.w, h = pass.h, bw = pass.bw, bh = pass.bh;
  YUInt8* const* image = pass.image;
  const YUInt8 minModule = pass.minModule;
  const YBoolean useOldOrients = pass.useOldOrients;
  if (bw <= 0 || bh <= 0) return Y_OK;
  // The blocks' moments, then a row of column sums and a row of each
  // normalised moment.
  void* pBlock = nullptr;
  Y_CHECK(YMemoryAllocateZeroedArray(sizeof(Moments), bw * bh + bw + bw / 2 + 1, &pBlock));
  Moments* blocks = static_cast<Moments*>(pBlock);
  Moments* const columns = blocks + static_cast<YInt64>(bw) * bh;
  YInt32* const normalised = reinterpret_cast<YInt32*>(columns + bw);
  const YFExtractOrientationKernels& k = ChooseOrientationKernels();
  const bool vector = k.blockMoments != nullptr && s <= kYFExtractBlockSideSse2Max;
  for (YInt32 by = 0; by < bh; by++) {
    YInt32 y0 = std::max(s * by, 1), y1 = std::min(s * by + s, h - 1);
    for (YInt32 bx = 0; bx < bw; bx++) {
      YInt32 x0 = std::max(s * bx, 1), x1 = std::min(s * bx + s, w - 1);
      if (vector) {
        YInt64 sums[3];
        const YFExtractImageBlock block{image, w, x0, x1, y0, y1};
        const bool done = k.blockMomentsWide != nullptr && k.blockMomentsWide(block, sums);
        if (!done) k.blockMoments(block, sums);
        Moments& m = blocks[by * bw + bx];
        m.xx = sums[0];
        m.yy = sums[1];
        m.xy = sums[2];
        continue;
      }
      blocks[by * bw + bx] = BlockMoments(image, x0, x1, y0, y1);
    }
  }
  // The sums over each block's 3 x 3 neighbourhood (clipped to the grid):
  // a row's column sums over its (up to) three rows, then their sums over
  // three columns; each normalised, then the row's orientations and
  // coherences made as the pixel field makes them, through the row kernels.
  const YInt64 divisor = 9LL * s * s;
  YInt32* const nxx = normalised;
  YInt32* const nyy = nxx + bw;
  YInt32* const nxy = nyy + bw;
  YFExtractMomentRow row;
  row.width = bw;
  row.nxx = nxx;
  row.nyy = nyy;
  row.nxy = nxy;
  row.kernels = &k;
  auto normalise = [&](YInt64 sum) { return static_cast<YInt32>((sum + divisor / 2) / divisor); };
  for (YInt32 by = 0; by < bh; by++) {
    const YInt32 j0 = std::max(by - 1, 0), j1 = std::min(by + 1, bh - 1);
    for (YInt32 bx = 0; bx < bw; bx++) {
      Moments& c = columns[bx];
      c = {};
      for (YInt32 j = j0; j <= j1; j++) {
        const Moments& b = blocks[j * bw + bx];
        c.xx += b.xx;
        c.yy += b.yy;
        c.xy += b.xy;
      }
    }
    for (YInt32 bx = 0; bx < bw; bx++) {
      Moments sum;
      for (YInt32 i = std::max(bx - 1, 0); i <= std::min(bx + 1, bw - 1); i++) {
        sum.xx += columns[i].xx;
        sum.yy += columns[i].yy;
        sum.xy += columns[i].xy;
      }
      nxx[bx] = normalise(sum.xx);
      nyy[bx] = normalise(sum.yy);
      nxy[bx] = normalise(sum.xy);
    }
    YFExtractOrientationRowIn(row, useOldOrients, orientations + static_cast<YInt64>(by) * bw);
    YFExtractCoherenceRowIn(row, minModule, coherences + static_cast<YInt64>(by) * bw);
  }
  YMemoryFree(blocks);
  return Y_OK;
}

}  // namespace

void YFExtractBlockGrid16(YInt32 w, YInt32 h, YInt32* pBw, YInt32* pBh) noexcept {
  *pBw = w / 16;
  *pBh = h / 16;
}

void YFExtractBlockGrid8(YInt32 w, YInt32 h, YInt32* pBw, YInt32* pBh) noexcept {
  *pBw = w / 8;
  *pBh = h / 8;
}

template <typename Params>
YResult YFExtractBlockOrientations(const YFExtractPlane<const YUInt8>& image, const YFExtractBlockField& blocks,
                                   const Params& p) noexcept {
  const YInt32 side = std::is_same_v<Params, YFExtractLightParams> ? 8 : 16;
  return BlockOrientations({side, image.w, image.h, image.rows, blocks.bw, blocks.bh, p.OrientsMinModule,
                            p.UseOldOrients},
                           blocks.orientations, blocks.coherences);
}

// A block is incoherent where at most four blocks of its 3 x 3
// neighbourhood (clipped to the grid) pass the threshold: the count is the
// sum of the neighbourhood's column counts, each of its (up to) three rows,
// and each column's count is made once a row as the window moves on.
template <typename Params>
void YFExtractMarkIncoherentBlocks(const YFExtractBlockField& blocks, const Params& p) noexcept {
  const YInt32 bw = blocks.bw, bh = blocks.bh;
  YUInt8* const orientations = blocks.orientations;
  const YUInt8* const coherences = blocks.coherences;
  const YUInt8 threshold = p.BadAreaMinCoherence;
  for (YInt32 by = 0; by < bh; by++) {
    const YUInt8* const above = coherences + static_cast<YInt64>(std::max(by - 1, 0)) * bw;
    const YUInt8* const row = coherences + static_cast<YInt64>(by) * bw;
    const YUInt8* const below = coherences + static_cast<YInt64>(std::min(by + 1, bh - 1)) * bw;
    // The rows above and below count only where they are not the row itself.
    const YInt32 hasAbove = by > 0, hasBelow = by + 1 < bh;
    auto column = [&](YInt32 i) {
      return static_cast<YInt32>(row[i] > threshold) + (hasAbove & static_cast<YInt32>(above[i] > threshold)) +
             (hasBelow & static_cast<YInt32>(below[i] > threshold));
    };
    YUInt8* const out = orientations + static_cast<YInt64>(by) * bw;
    YInt32 left = 0, centre = bw > 0 ? column(0) : 0;
    for (YInt32 bx = 0; bx < bw; bx++) {
      const YInt32 right = bx + 1 < bw ? column(bx + 1) : 0;
      if (left + centre + right <= 4) out[bx] |= 0x80;
      left = centre;
      centre = right;
    }
  }
}

template YResult YFExtractBlockOrientations(const YFExtractPlane<const YUInt8>&, const YFExtractBlockField&,
                                            const YFExtractParams&) noexcept;
template YResult YFExtractBlockOrientations(const YFExtractPlane<const YUInt8>&, const YFExtractBlockField&,
                                            const YFExtractLightParams&) noexcept;
template void YFExtractMarkIncoherentBlocks(const YFExtractBlockField&, const YFExtractParams&) noexcept;
template void YFExtractMarkIncoherentBlocks(const YFExtractBlockField&, const YFExtractLightParams&) noexcept;

// The entry points that take the grid and the parameters one by one: each
// stage reads only these fields of the block.
YResult YFExtractBlockOrientations(YInt32 w, YInt32 h, YUInt8* const* image, YInt32 bw, YInt32 bh, YUInt8* orientations,
                                   YUInt8* coherences, YUInt8 minModule, YBoolean useOldOrients) noexcept {
  YFExtractParams p{};
  p.OrientsMinModule = minModule;
  p.UseOldOrients = useOldOrients;
  const YFExtractBlockField blocks{bw, bh, orientations, coherences};
  return YFExtractBlockOrientations(YFExtractPlane<const YUInt8>{w, h, image}, blocks, p);
}

YResult YFExtractBlockOrientationsLight(YInt32 w, YInt32 h, YUInt8* const* image, YInt32 bw, YInt32 bh,
                                        YUInt8* orientations, YUInt8* coherences, YUInt8 minModule,
                                        YBoolean useOldOrients) noexcept {
  YFExtractLightParams p{};
  p.OrientsMinModule = minModule;
  p.UseOldOrients = useOldOrients;
  const YFExtractBlockField blocks{bw, bh, orientations, coherences};
  return YFExtractBlockOrientations(YFExtractPlane<const YUInt8>{w, h, image}, blocks, p);
}

void YFExtractMarkIncoherentBlocks(YInt32 bw, YInt32 bh, YUInt8* orientations, const YUInt8* coherences,
                                   YUInt8 threshold) noexcept {
  YFExtractParams p{};
  p.BadAreaMinCoherence = threshold;
  // The stage only reads the coherences.
  YFExtractMarkIncoherentBlocks(YFExtractBlockField{bw, bh, orientations, const_cast<YUInt8*>(coherences)}, p);
}

namespace {

// The column sums of the three gradient products, one array each.
template <typename Column>
struct ColumnSums {
  Column* xx;
  Column* yy;
  Column* xy;
};

// Adds (Sign +1) or subtracts (-1) the gradient products of one row to the
// column sums of columns x .. w-2.
template <int Sign, typename Column>
void AccumulateRow(YInt32 x, YInt32 w, const YUInt8* above, const YUInt8* row, const YUInt8* below,
                   const ColumnSums<Column>& c) noexcept {
  for (; x < w - 1; x++) {
    YInt32 gx, gy;
    YFExtractGradient(above, row, below, x, &gx, &gy);
    if constexpr (Sign > 0) {
      c.xx[x] += gx * gx;
      c.yy[x] += gy * gy;
      c.xy[x] += gx * gy;
    } else {
      c.xx[x] -= gx * gx;
      c.yy[x] -= gy * gy;
      c.xy[x] -= gx * gy;
    }
  }
}

// The gradients of the rows in the window as the AVX2 column update keeps
// them (a row's from when it entered to when it leaves): row g in slot
// g mod (2 reach + 1), so that the row entering takes the slot of the row
// leaving in the same update; flat rows read zeros and write a spare row.
struct GradientRing {
  YInt16* rows = nullptr;  // slots of size entries each
  YInt16* zeros = nullptr;
  YInt16* spare = nullptr;
  YInt64 size = 0, period = 1;
  YInt16* Slot(YInt64 g) const noexcept { return rows + (g % period) * size; }
};

// A row entering or leaving the window: its three input rows (the row and
// its neighbours) and its number, -1 for a flat row.
struct GradientRowStep {
  const YUInt8* const* rows;
  YInt64 number;
};

// The gradient products of an entering row added to the 32-bit column sums
// and those of a leaving row subtracted, in one pass: AccumulateRow<1> and
// AccumulateRow<-1> together, the vector forms (the table's row k, chosen
// once a field) taking what they can of the row (the wider with the leaving
// row's gradients kept in the ring since it entered).
void UpdateColumns(const YFExtractOrientationKernels& k, YInt32 w, GradientRowStep enter, GradientRowStep leave,
                   const GradientRing& ring, const ColumnSums<YInt32>& c) noexcept {
  YInt32 x = 1;
  YInt32* const columns[3] = {c.xx, c.yy, c.xy};
  if (k.updateColumnsWide != nullptr) {
    x = k.updateColumnsWide(w, enter.rows, enter.number < 0 ? ring.spare : ring.Slot(enter.number),
                            leave.number < 0 ? ring.zeros : ring.Slot(leave.number), columns);
  }
  if (k.updateColumns != nullptr && x < w - 1) x = k.updateColumns(x, w, enter.rows, leave.rows, columns);
  // The leaving row first, so that a column sum never passes what the
  // window's rows can hold.
  AccumulateRow<-1>(x, w, leave.rows[0], leave.rows[1], leave.rows[2], c);
  AccumulateRow<1>(x, w, enter.rows[0], enter.rows[1], enter.rows[2], c);
}

// The running window sums of a row of column sums over [x - r, x + r]
// within columns 1..w-2 (reach = min(r, max(w, h))), each normalised by the
// window size d2: the definition the vector rows are tested against.
template <typename Column>
void NormaliseRowScalar(YInt32 w, YInt64 reach, YInt64 d2, const FixedQuotient& byWindow,
                        const ColumnSums<Column>& cols, YInt32* const out[3]) noexcept {
  YInt32 *nxx = out[0], *nyy = out[1], *nxy = out[2];
  Moments sum;
  for (YInt64 x = 1; x <= reach && x < w - 1; x++) {
    sum.xx += cols.xx[x];
    sum.yy += cols.yy[x];
    sum.xy += cols.xy[x];
  }
  // Column x + reach + 1 enters the window after pixel x while it lies
  // within 1..w-2 (x < w - 2 - reach), column x - reach leaves it while
  // that does (reach + 1 <= x < w - 1 + reach): the row is run in the
  // spans between those bounds, each with its own fixed pair of tests.  A
  // normalised sum is at most 1530^2 in magnitude.
  auto span = [&](auto enters, auto leaves, YInt64 x0, YInt64 x1) {
    for (YInt64 x = x0; x < x1; x++) {
      nxx[x] = static_cast<YInt32>(byWindow(sum.xx + d2 / 2));
      nyy[x] = static_cast<YInt32>(byWindow(sum.yy + d2 / 2));
      nxy[x] = static_cast<YInt32>(byWindow(sum.xy + d2 / 2));
      if constexpr (decltype(enters)::value) {
        const YInt64 enter = x + reach + 1;
        sum.xx += cols.xx[enter];
        sum.yy += cols.yy[enter];
        sum.xy += cols.xy[enter];
      }
      if constexpr (decltype(leaves)::value) {
        const YInt64 leave = x - reach;
        sum.xx -= cols.xx[leave];
        sum.yy -= cols.yy[leave];
        sum.xy -= cols.xy[leave];
      }
    }
  };
  const YInt64 enterEnd = std::clamp<YInt64>(w - 2 - reach, 0, w);
  const YInt64 leaveBegin = std::min<YInt64>(reach + 1, w), leaveEnd = std::clamp<YInt64>(w - 1 + reach, 0, w);
  YInt64 bounds[5] = {0, enterEnd, leaveBegin, leaveEnd, w};
  std::sort(bounds + 1, bounds + 4);
  for (int k = 0; k < 4; k++) {
    const YInt64 x0 = bounds[k], x1 = bounds[k + 1];
    if (x0 >= x1) continue;
    const bool entering = x0 < enterEnd, leaving = x0 >= leaveBegin && x0 < leaveEnd;
    if (entering && leaving) {
      span(std::true_type{}, std::true_type{}, x0, x1);
    } else if (entering) {
      span(std::true_type{}, std::false_type{}, x0, x1);
    } else if (leaving) {
      span(std::false_type{}, std::true_type{}, x0, x1);
    } else {
      span(std::false_type{}, std::false_type{}, x0, x1);
    }
  }
}

// The divisor of a window of side d as a multiplier and a shift: for every
// 0 <= n < 2^31, n / d^2 = (n * m) >> (31 + l) with l = ceil(log2 d^2) and
// m = ceil(2^(31 + l) / d^2) < 2^32.  (With m d^2 = 2^(31+l) + e, 0 <= e <
// d^2 <= 2^l, n m / 2^(31+l) exceeds n / d^2 by n e / (d^2 2^(31+l)) <
// 1 / d^2, too little to reach the next integer.)
YFExtractWindowDivisor WindowDivisor(YInt64 d2) noexcept {
  YInt32 l = 0;
  while ((1LL << l) < d2) l++;
  const YUInt64 power = 1ULL << (31 + l);
  const YUInt64 d = static_cast<YUInt64>(d2);
  return {static_cast<YInt32>(d2 / 2), static_cast<YUInt32>((power + d - 1) / d), 31 + l};
}

// Whether every window sum of a field, with the rounding term d^2 / 2
// added, lies within 32 bits: at most min(d, w - 2) x min(d, h - 2)
// gradients of products up to 1530^2 each.
bool WindowFits32(YInt32 w, YInt32 h, YInt64 r) noexcept {
  const YInt64 d = 2 * r + 1, d2 = d * d;
  if (d2 > 0x7FFFFFFF) return false;
  const YInt64 columns = std::clamp<YInt64>(w - 2, 0, d), rows = std::clamp<YInt64>(h - 2, 0, d);
  return columns * rows * 1530 * 1530 + d2 / 2 <= 0x7FFFFFFF;
}

// The column sums as the vector rows take them: 32-bit sums as they are,
// none for the 64-bit ones.
inline const YInt32* Sums32(const YInt32* sums) noexcept { return sums; }
inline const YInt32* Sums32(const YInt64*) noexcept { return nullptr; }

template <typename Column>
YResult WindowMoments(YInt32 w, YInt32 h, YInt64 r, YFExtractMomentRows& rows) noexcept {
  const YInt64 d2 = (2 * r + 1) * (2 * r + 1);
  const FixedQuotient byWindow(d2);
  YFExtractBlock<Column> columns;
  Y_CHECK(columns.Allocate(3 * static_cast<YInt64>(w)));
  const ColumnSums<Column> cols{columns.get(), columns.get() + w, columns.get() + 2 * static_cast<YInt64>(w)};
  YFExtractBlock<YInt32> normalised;
  Y_CHECK(normalised.Allocate(3 * static_cast<YInt64>(w)));
  YInt32* nxx = normalised.get();
  YInt32* nyy = nxx + w;
  YInt32* nxy = nyy + w;
  YFExtractBlock<YUInt8> bytes;
  Y_CHECK(bytes.Allocate(2 * static_cast<YInt64>(w)));
  YFExtractMomentRow emitted;
  emitted.width = w;
  emitted.nxx = nxx;
  emitted.nyy = nyy;
  emitted.nxy = nxy;
  emitted.orientations = bytes.get();
  emitted.coherences = bytes.get() + w;
  // The vector rows: the window sums as differences of prefix sums, each
  // prefix with rr + 1 zeros before it and rr + 1 copies of the row's total
  // after it, so that every window, clipped or not, is one difference.
  YFExtractBlock<YInt32> prefix;
  const YInt32 rr = static_cast<YInt32>(std::min<YInt64>(r, w));
  // The row kernels, chosen once for the field.
  const YFExtractOrientationKernels& k = ChooseOrientationKernels();
  emitted.kernels = &k;
  bool vector = false;
  if constexpr (sizeof(Column) == 4) vector = k.normaliseRow != nullptr && WindowFits32(w, h, r);
  if (vector) Y_CHECK(prefix.Allocate(3 * (static_cast<YInt64>(w) + 2 * (static_cast<YInt64>(rr) + 1))));
  const YFExtractWindowDivisor divisor = vector ? WindowDivisor(d2) : YFExtractWindowDivisor{};
  // The column sums change by the gradient products of row enter (added)
  // and row leave (subtracted), each where it lies within 1..h-2.  With
  // SSE2 and 32-bit sums in one vector pass, a missing row read as a flat
  // row (all gradients 0).
  YFExtractBlock<YUInt8> flat;
  const bool pairs = sizeof(Column) == 4 && k.updateColumns != nullptr;
  if (pairs) Y_CHECK(flat.Allocate(w));
  const YInt64 reach = std::min<YInt64>(r, std::max(w, h));
  // With AVX2, the rows' gradients kept from entering to leaving: a row
  // leaves 2 reach + 1 updates after it entered, and only rows 1 .. h-2
  // are kept, so min(2 reach + 1, h) slots, each written when its row
  // enters, before the row is read.
  GradientRing ring;
  YFExtractBlock<YInt16> gradients;
  if (pairs && k.updateColumnsWide != nullptr && YFExtractColumnGradientsSize(w) > 0) {
    ring.size = YFExtractColumnGradientsSize(w);
    ring.period = 2 * reach + 1;
    const YInt64 slots = std::min<YInt64>(ring.period, h);
    Y_CHECK(gradients.AllocateUncleared((slots + 2) * ring.size));
    ring.rows = gradients.get();
    ring.zeros = ring.rows + slots * ring.size;
    ring.spare = ring.zeros + ring.size;
    std::fill(ring.zeros, ring.zeros + ring.size, YInt16{0});
  }
  auto rowsOf = [&](YInt64 g, const YUInt8** around) {
    if (g < 1 || g > h - 2) return false;
    for (int k = 0; k < 3; k++) around[k] = rows.Input(static_cast<YInt32>(g - 1 + k));
    return true;
  };
  auto update = [&](YInt64 enter, YInt64 leave) {
    const YUInt8* entering[3] = {flat.get(), flat.get(), flat.get()};
    const YUInt8* leaving[3] = {flat.get(), flat.get(), flat.get()};
    const bool enters = rowsOf(enter, entering), leaves = rowsOf(leave, leaving);
    if constexpr (sizeof(Column) == 4) {
      if (pairs) {
        if (enters || leaves) {
          UpdateColumns(k, w, {entering, enters ? enter : -1}, {leaving, leaves ? leave : -1}, ring, cols);
        }
        return;
      }
    }
    if (leaves) AccumulateRow<-1>(1, w, leaving[0], leaving[1], leaving[2], cols);
    if (enters) AccumulateRow<1>(1, w, entering[0], entering[1], entering[2], cols);
  };
  for (YInt64 g = 0; g <= reach; g++) update(g, -1);
  // With AVX2, a receiver that reads no moments gets its orientations and
  // coherences made in the moments' own pass.
  const YFExtractMomentNeeds needs = rows.needs;
  const bool fuse = vector && !needs.moments && k.fieldRow != nullptr;
  // The vector rows' columns and the fused row, the same for every row (the
  // 64-bit sums have no vector rows).
  const YInt32* const columnRows[3] = {Sums32(cols.xx), Sums32(cols.yy), Sums32(cols.xy)};
  // (The fused row's work room: the moments' rows, which it leaves unused.)
  const YFExtractFieldRow fieldRow{
      w, rr, columnRows, prefix.get(), divisor, emitted.orientations, emitted.coherences, nxx};
  for (YInt32 y = 0; y < h; y++) {
    emitted.fused = false;
    if (vector) {
      if constexpr (sizeof(Column) == 4) {
        YInt32* const out[3] = {nxx, nyy, nxy};
        const bool fused = fuse && k.fieldRow(fieldRow, needs);
        if (fused) {
          emitted.fused = true;
          emitted.made = needs;
        } else {
          const bool done =
              k.normaliseRowWide != nullptr && k.normaliseRowWide(w, rr, columnRows, prefix.get(), divisor, out);
          if (!done) k.normaliseRow(w, rr, columnRows, prefix.get(), divisor, out);
        }
      }
    } else {
      YInt32* const out[3] = {nxx, nyy, nxy};
      NormaliseRowScalar(w, reach, d2, byWindow, cols, out);
    }
    rows.Emit(y, emitted);
    update(y + reach + 1, y - reach);
  }
  return Y_OK;
}

}  // namespace

YResult YFExtractWindowMoments(YInt32 w, YInt32 h, YInt32 radius, YFExtractMomentRows& rows) noexcept {
  if (w <= 0 || h <= 0) return Y_OK;
  // A radius beyond 2^30 - 1 would overflow the window size; every image is
  // far smaller than such a window.
  const YInt64 r = std::clamp<YInt64>(radius, 0, (1 << 30) - 1);
  // A column sums the products (each at most 1530^2 in magnitude) of at most
  // min(2r + 1, h) rows: 32 bits hold them up to 917 rows.
  const YInt64 columnRows = std::min<YInt64>(2 * r + 1, h);
  if (columnRows * 1530 * 1530 <= 0x7FFFFFFF) return WindowMoments<YInt32>(w, h, r, rows);
  return WindowMoments<YInt64>(w, h, r, rows);
}

void YFExtractOrientationRowIn(const YFExtractMomentRow& row, YBoolean useOldOrients, YUInt8* out) noexcept {
  const YInt32 w = row.width;
  YInt32 (*const kernel)(YInt32, const YInt32*, const YInt32*, const YInt32*, YBoolean, YUInt8*) noexcept =
      row.kernels != nullptr ? row.kernels->orientationRow : nullptr;
  YInt32 x = kernel != nullptr ? kernel(w, row.nxx, row.nyy, row.nxy, useOldOrients, out) : 0;
  for (; x < w; x++) {
    out[x] = static_cast<YUInt8>(YFExtractOrientationOf(row.nxx[x], row.nyy[x], row.nxy[x], useOldOrients));
  }
}

void YFExtractCoherenceRowIn(const YFExtractMomentRow& row, YUInt8 minModule, YUInt8* out) noexcept {
  const YInt32 w = row.width;
  YInt32 (*const kernel)(YInt32, const YInt32*, const YInt32*, const YInt32*, YUInt8, YUInt8*) noexcept =
      row.kernels != nullptr ? row.kernels->coherenceRow : nullptr;
  YInt32 x = kernel != nullptr ? kernel(w, row.nxx, row.nyy, row.nxy, minModule, out) : 0;
  for (; x < w; x++) out[x] = static_cast<YUInt8>(YFExtractCoherenceOf(row.nxx[x], row.nyy[x], row.nxy[x], minModule));
}

namespace {

// A row of moments under the form the switches choose now.
YFExtractMomentRow MomentRowOf(YInt32 w, const YInt32* nxx, const YInt32* nyy, const YInt32* nxy) noexcept {
  YFExtractMomentRow row;
  row.width = w;
  row.nxx = nxx;
  row.nyy = nyy;
  row.nxy = nxy;
  row.kernels = &ChooseOrientationKernels();
  return row;
}

}  // namespace

void YFExtractOrientationRow(YInt32 w, const YInt32* nxx, const YInt32* nyy, const YInt32* nxy,
                             YBoolean useOldOrients, YUInt8* out) noexcept {
  YFExtractOrientationRowIn(MomentRowOf(w, nxx, nyy, nxy), useOldOrients, out);
}

void YFExtractCoherenceRow(YInt32 w, const YInt32* nxx, const YInt32* nyy, const YInt32* nxy, YUInt8 minModule,
                           YUInt8* out) noexcept {
  YFExtractCoherenceRowIn(MomentRowOf(w, nxx, nyy, nxy), minModule, out);
}

namespace {

// The field written in place: the orientation image, and the coherence over
// the input; the ring keeps copies of the input rows already replaced.
class InPlaceField final : public YFExtractMomentRows {
 public:
  InPlaceField(YInt32 w, YUInt8** image, YUInt8** orientation, YUInt8 minModule, YBoolean useOldOrients)
      : w_(w), image_(image), orientation_(orientation), minModule_(minModule), useOldOrients_(useOldOrients) {
    needs = {true, useOldOrients, true, minModule, false};
  }
  YFExtractReplacedRows input;
  const YUInt8* Input(YInt32 y) noexcept override { return input.Row(y); }
  void Emit(YInt32 y, YFExtractMomentRow& row) noexcept override {
    input.Keep(y);
    if (row.fused) {
      std::memcpy(orientation_[y], row.Orientations(useOldOrients_), static_cast<size_t>(w_));
      std::memcpy(image_[y], row.Coherences(minModule_), static_cast<size_t>(w_));
      return;
    }
    YFExtractOrientationRowIn(row, useOldOrients_, orientation_[y]);
    YFExtractCoherenceRowIn(row, minModule_, image_[y]);
  }

 private:
  YInt32 w_;
  YUInt8** image_;
  YUInt8** orientation_;
  YUInt8 minModule_;
  YBoolean useOldOrients_;
};

}  // namespace

template <typename Params>
YResult YFExtractComputeOrientations(const YFExtractPlane<YUInt8>& imagePlane,
                                     const YFExtractPlane<YUInt8>& orientationPlane, const Params& p) noexcept {
  const YInt32 w = imagePlane.w, h = imagePlane.h, radius = p.OrientsWindow;
  YUInt8** const image = imagePlane.rows;
  YUInt8** const orientation = orientationPlane.rows;
  if (w <= 0 || h <= 0) return Y_OK;
  // Copies of the input rows whose pixels are already replaced by coherence
  // values; the gradients of the leaving rows are taken from them.
  const YInt64 r = std::clamp<YInt64>(radius, 0, (1 << 30) - 1);
  InPlaceField field(w, image, orientation, p.OrientsMinModule, p.UseOldOrients);
  Y_CHECK(field.input.Allocate(image, w, std::min<YInt64>(2 * r + 3, h)));
  return YFExtractWindowMoments(w, h, radius, field);
}

template YResult YFExtractComputeOrientations(const YFExtractPlane<YUInt8>&, const YFExtractPlane<YUInt8>&,
                                              const YFExtractParams&) noexcept;
template YResult YFExtractComputeOrientations(const YFExtractPlane<YUInt8>&, const YFExtractPlane<YUInt8>&,
                                              const YFExtractLightParams&) noexcept;

// The entry point that takes the parameters one by one: the stage reads only
// these fields of the block.
YResult YFExtractComputeOrientations(YInt32 w, YInt32 h, YUInt8** image, YUInt8** orientation, YInt32 radius,
                                     YUInt8 minModule, YBoolean useOldOrients) noexcept {
  YFExtractParams p{};
  p.OrientsWindow = radius;
  p.OrientsMinModule = minModule;
  p.UseOldOrients = useOldOrients;
  return YFExtractComputeOrientations(YFExtractPlane<YUInt8>{w, h, image}, YFExtractPlane<YUInt8>{w, h, orientation},
                                      p);
}
