// Thinning of the binary ridge image (0 ridge, 255 valley) to one-pixel
// lines: a table of the 8-neighbour codes whose black centre may turn
// white, applied in two sub-iterations per iteration, the second to the
// neighbourhood turned by half a turn; rows where nothing was removed are
// not visited again in their sub-iteration.  Also the corner smoothing of
// the light pass.  The outermost rows and columns are never changed.  Both
// run bit-sliced, 64 pixels a word; their pixel-at-a-time forms, the
// definitions, run when the kit's switch turns the vector forms off.  The
// row packing's SSE2 form is in thinning_sse2.cpp, the AVX2 forms of the
// rows (the sub-iterations' and the corner search's) and of the writing of
// the deleted pixels in thinning_avx2.cpp.
#include "biometrics/extraction/image_stages_private.h"
#include "biometrics/extraction/skeleton_private.h"
#include "biometrics/extraction/thinning_kernel.h"
#include "biometrics/extraction/thinning_private.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>

#include "core/kit/simd.h"

namespace {

// The codes whose black centre may turn white: single runs of black
// neighbours, then six two-run codes.
constexpr YUInt8 kDeletableCodes[] = {7,   15,  31,  63,  14,  30,  62,  126, 254, 28,  60,  124,
                                      252, 56,  120, 248, 112, 240, 224, 225, 227, 193, 195, 131,
                                      135, 143, 159, 191, 67,  88,  97,  99,  208, 216};
static_assert(std::size(kDeletableCodes) == 34, "34 deletable codes");

struct ThinTable {
  YUInt8 entries[256] = {};
  constexpr ThinTable() {
    for (YUInt8 code : kDeletableCodes) entries[code] = 1;
  }
};
constexpr ThinTable kThin;

// The code of (x, y) from the rows above, at and below: a bit per neighbour
// whose value is `black`.
inline YInt32 Code(const YUInt8* above, const YUInt8* row, const YUInt8* below, YInt32 x, YUInt8 black) noexcept {
  return (above[x] == black ? 1 : 0) | (above[x + 1] == black ? 2 : 0) | (row[x + 1] == black ? 4 : 0) |
         (below[x + 1] == black ? 8 : 0) | (below[x] == black ? 16 : 0) | (below[x - 1] == black ? 32 : 0) |
         (row[x - 1] == black ? 64 : 0) | (above[x - 1] == black ? 128 : 0);
}

// The code turned by half a turn (N from S, NE from SW, ...).
constexpr YInt32 HalfTurn(YInt32 code) noexcept { return ((code >> 4) | (code << 4)) & 0xFF; }

inline YInt32 BlackCount(YInt32 code) noexcept { return std::popcount(static_cast<YUInt32>(code)); }

}  // namespace

const YUInt8 kYFExtractThinTable[256] = {
#define Y_THIN_ROW(k)                                                                                   \
  kThin.entries[k], kThin.entries[k + 1], kThin.entries[k + 2], kThin.entries[k + 3], kThin.entries[k + 4], \
      kThin.entries[k + 5], kThin.entries[k + 6], kThin.entries[k + 7]
    Y_THIN_ROW(0),   Y_THIN_ROW(8),   Y_THIN_ROW(16),  Y_THIN_ROW(24),  Y_THIN_ROW(32),  Y_THIN_ROW(40),
    Y_THIN_ROW(48),  Y_THIN_ROW(56),  Y_THIN_ROW(64),  Y_THIN_ROW(72),  Y_THIN_ROW(80),  Y_THIN_ROW(88),
    Y_THIN_ROW(96),  Y_THIN_ROW(104), Y_THIN_ROW(112), Y_THIN_ROW(120), Y_THIN_ROW(128), Y_THIN_ROW(136),
    Y_THIN_ROW(144), Y_THIN_ROW(152), Y_THIN_ROW(160), Y_THIN_ROW(168), Y_THIN_ROW(176), Y_THIN_ROW(184),
    Y_THIN_ROW(192), Y_THIN_ROW(200), Y_THIN_ROW(208), Y_THIN_ROW(216), Y_THIN_ROW(224), Y_THIN_ROW(232),
    Y_THIN_ROW(240), Y_THIN_ROW(248),
#undef Y_THIN_ROW
};

namespace {

// The black pixels of one column of a 3x3 neighbourhood: bit 0 the row
// above, bit 1 the centre row, bit 2 the row below.
inline YUInt8 ColumnCode(YUInt8 above, YUInt8 row, YUInt8 below) noexcept {
  return static_cast<YUInt8>((above == 0 ? 1 : 0) | (row == 0 ? 2 : 0) | (below == 0 ? 4 : 0));
}

// The thinning decision per sub-iteration for every 3x3 neighbourhood given
// as its column codes (left | centre << 3 | right << 6): a black centre whose
// neighbour code, turned by half a turn in the second sub-iteration, is
// deletable.  The same decision as the code and the table, one lookup per
// pixel.
struct ThinColumnsTable {
  YUInt8 entries[2][512] = {};
  constexpr ThinColumnsTable() {
    for (YInt32 i = 0; i < 512; i++) {
      if ((i & 16) == 0) continue;
      const YInt32 code = ((i >> 3) & 1) | ((i >> 6) & 1) << 1 | ((i >> 7) & 1) << 2 | ((i >> 8) & 1) << 3 |
                          ((i >> 5) & 1) << 4 | ((i >> 2) & 1) << 5 | ((i >> 1) & 1) << 6 | (i & 1) << 7;
      entries[0][i] = kThin.entries[code];
      entries[1][i] = kThin.entries[HalfTurn(code)];
    }
  }
};
constexpr ThinColumnsTable kThinColumns;

// The definition: the decisions a pixel at a time from column codes, in
// place, the rows above and at the pixel read from copies.
YResult ThinBytes(YInt32 w, YInt32 h, YUInt8** image, YInt32 maxIterations) noexcept {
  // Row marks per sub-iteration and the column codes of the current row in
  // one block, and copies of the row above (as it was before this
  // sub-iteration changed it) and of the current row.
  YFExtractBlock<YUInt8> marks;
  Y_CHECK(marks.Allocate(2 * static_cast<YInt64>(h) + w));
  YUInt8* columns = marks.get() + 2 * static_cast<YInt64>(h);
  YFExtractRing<YUInt8> copies;
  Y_CHECK(copies.Allocate(w, 2));
  for (YInt32 iteration = 0; iteration < maxIterations; iteration++) {
    YInt64 removed = 0;
    for (YInt32 pass = 0; pass < 2; pass++) {
      YUInt8* mark = marks.get() + static_cast<YInt64>(pass) * h;
      const YUInt8* deletable = kThinColumns.entries[pass];
      std::memcpy(copies.Row(0), image[0], static_cast<YSizeType>(w));
      for (YInt32 y = 1; y < h - 1; y++) {
        std::memcpy(copies.Row(y), image[y], static_cast<YSizeType>(w));
        if (mark[y] != 0) continue;
        mark[y] = 1;
        const YUInt8* above = copies.Row(y - 1);
        const YUInt8* row = copies.Row(y);
        const YUInt8* below = image[y + 1];
        for (YInt32 x = 0; x < w; x++) columns[x] = ColumnCode(above[x], row[x], below[x]);
        YUInt8* out = image[y];
        // Without a branch: a deletable centre is black (0) and becomes 255.
        YInt64 rowRemoved = 0;
        auto decide = [&](YInt32 x) {
          const YUInt8 d = deletable[columns[x - 1] | columns[x] << 3 | columns[x + 1] << 6];
          out[x] = static_cast<YUInt8>(out[x] | (0u - d));
          rowRemoved += d;
        };
        // Eight pixels at a time are passed over while none of them is black.
        YInt32 x = 1;
        for (; x + 8 <= w - 1; x += 8) {
          YUInt64 centres;
          std::memcpy(&centres, columns + x, sizeof centres);
          if ((centres & 0x0202020202020202ULL) == 0) continue;
          for (YInt32 i = x; i < x + 8; i++) decide(i);
        }
        for (; x < w - 1; x++) decide(x);
        if (rowRemoved != 0) mark[y] = 0;
        removed += rowRemoved;
      }
    }
    if (removed == 0) break;
  }
  return Y_OK;
}

// ---- The bit-sliced form ----
//
// Every sub-iteration decides each pixel from the image as it was at its
// start, so 64 pixels of a row are decided at once: a row is a bit plane of
// 64-bit words (bit i of word k is pixel 64 k + i, set when black), the eight
// neighbours of the 64 pixels are the words of the rows above, at and below
// shifted by one pixel, and the table is evaluated as a formula on them.  The
// words run from index 1; word 0 and the guard words after the last one stay
// zero, so that the shifts need no test at the row's ends and two words (four
// with AVX2) can be decided at once.  The image itself is read only when the
// planes are packed and written only when thinning has ended: a pixel is
// deleted at most once and never turns black again, so the pixels black in
// the first planes and white in the last are the ones the pixel-at-a-time
// form turns 255, and the others keep their value.

// The bit forms' kernels, each NULL where the form has none: the packing,
// a whole sub-iteration, the whitening of a row's deleted pixels, and the
// corners' row (never NULL: the words' form stands in).
struct BitKernels {
  YFExtractPackKernels pack;
  bool (*thinPass)(bool turned, const YFExtractThinPass& p, YUInt64* pRemoved) noexcept;
  YInt32 (*whitenRow)(const YFExtractThinWhitenRow& r) noexcept;
  void (*cornerRow)(const YFExtractCornerRow& r) noexcept;
};

// The thinning's and the corners' table row: the whole stage in the bytes'
// form (the scalar row) or in the bits', and the bit forms' kernels.
struct ThinningKernels {
  YResult (*thin)(YInt32 w, YInt32 h, YUInt8** image, YInt32 maxIterations, const BitKernels& k) noexcept;
  YResult (*smoothCorners)(YInt32 w, YInt32 h, YUInt8** image, const BitKernels& k) noexcept;
  BitKernels bit;
};
// The table's row the chooser gives (the table follows the stages' bodies).
const ThinningKernels& ChooseThinningKernels() noexcept;

// Row y of the image into its bit plane (words 1 .. count), by the
// skeleton's packing through the table's row.
void PackRow(const YUInt8* row, YInt32 w, YUInt64* words, const BitKernels& k) noexcept {
  YFExtractPackBlackPixels(row, w, words, k.pack);
}

// Two words side by side: an SSE2 register on x86-64, a pair of words
// elsewhere.
typedef YUInt64 WordPair __attribute__((vector_size(16)));

// Eight bits as eight bytes: byte i is 255 where bit i is set.
struct ByteMasks {
  YUInt64 entries[256] = {};
  constexpr ByteMasks() {
    for (YInt32 i = 0; i < 256; i++) {
      for (YInt32 b = 0; b < 8; b++) {
        if (((i >> b) & 1) != 0) entries[i] |= 0xFFULL << (8 * b);
      }
    }
  }
};
constexpr ByteMasks kByteMasks;

// The deleted pixels of a row turn 255: the whole words after the row
// kernel's (where the table's row has one) eight bytes at a time from the
// masks, the last word's pixels one by one.
void WhitenRow(const YFExtractThinWhitenRow& r, const BitKernels& kernels) noexcept {
  const YInt32 count = (r.w + 63) / 64;
  YInt32 k = kernels.whitenRow != nullptr ? kernels.whitenRow(r) : 0;
  for (; k < count; k++) {
    YUInt64 deleted = r.before[1 + k] & ~r.after[1 + k];
    if (deleted == 0) continue;
    YUInt8* const out = r.out + 64 * k;
    if (64 * (k + 1) <= r.w) {
      for (YInt32 j = 0; j < 8; j++, deleted >>= 8) {
        const YUInt64 mask = kByteMasks.entries[deleted & 0xFF];
        YUInt64 bytes;
        std::memcpy(&bytes, out + 8 * j, sizeof bytes);
        bytes |= mask;
        std::memcpy(out + 8 * j, &bytes, sizeof bytes);
      }
    } else {
      for (; deleted != 0; deleted &= deleted - 1) out[std::countr_zero(deleted)] = 255;
    }
  }
}

YResult ThinBits(YInt32 w, YInt32 h, YUInt8** image, YInt32 maxIterations, const BitKernels& k) noexcept {
  const YInt32 count = (w + 63) / 64, stride = count + kYFExtractThinGuardWords + 1;
  // The planes of the h rows, then two rows of copies (the rows above and
  // at the pixel as they were before the sub-iteration changed them), the
  // mask of the pixels that may change (not the first and last column) and
  // the planes as they were at the start, from which the deleted pixels are
  // written once thinning has ended.
  // Only word 0 and the guard words of the planes are cleared: the packing
  // writes the rest, and the copies and the mask are cleared whole.
  const YInt64 planeWords = static_cast<YInt64>(stride) * h;
  YFExtractBlock<YUInt64> words;
  Y_CHECK(words.AllocateUncleared(2 * planeWords + 3 * static_cast<YInt64>(stride)));
  YFExtractBlock<YUInt8> marks;
  Y_CHECK(marks.Allocate(2 * static_cast<YInt64>(h)));
  YUInt64* plane = words.get();
  YUInt64* copies[2] = {plane + planeWords, plane + planeWords + stride};
  YUInt64* inside = plane + planeWords + 2 * static_cast<YInt64>(stride);
  YUInt64* start = inside + stride;
  std::memset(copies[0], 0, sizeof(YUInt64) * 3 * static_cast<YSizeType>(stride));
  for (YInt32 k = 1; k <= count; k++) inside[k] = ~0ULL;
  inside[1] &= ~1ULL;
  inside[1 + (w - 1) / 64] &= ~(1ULL << ((w - 1) % 64));
  for (YInt32 y = 0; y < h; y++) {
    YUInt64* const row = plane + static_cast<YInt64>(stride) * y;
    row[0] = 0;
    std::memset(row + 1 + count, 0, sizeof(YUInt64) * kYFExtractThinGuardWords);
    PackRow(image[y], w, row, k);
  }
  std::memcpy(start, plane, sizeof(YUInt64) * static_cast<YSizeType>(planeWords));
  for (YInt32 iteration = 0; iteration < maxIterations; iteration++) {
    YUInt64 removed = 0;
    for (YInt32 pass = 0; pass < 2; pass++) {
      const YFExtractThinPass thin{count, stride, h, plane, {copies[0], copies[1]}, inside,
                                   marks.get() + static_cast<YInt64>(pass) * h};
      YUInt64 passRemoved = 0;
      const bool done = k.thinPass != nullptr && k.thinPass(pass == 1, thin, &passRemoved);
      if (!done) {
        passRemoved = pass == 0 ? ThinPass<WordPair, false>(thin) : ThinPass<WordPair, true>(thin);
      }
      removed |= passRemoved;
    }
    if (removed == 0) break;
  }
  // Only the inner rows change.
  for (YInt32 y = 1; y < h - 1; y++) {
    const YInt64 at = static_cast<YInt64>(stride) * y;
    WhitenRow({w, start + at, plane + at, image[y]}, k);
  }
  return Y_OK;
}

}  // namespace

YUInt64 YFExtractThinDeletable(const YFExtractNeighbourWords<YUInt64>& q) noexcept {
  return Deletable<YUInt64>(q);
}

namespace {

// The stage for either block: one body, so that each form is built into it
// once.
YResult ThinPlane(const YFExtractPlane<YUInt8>& plane, YInt32 maxIterations) noexcept {
  const YInt32 w = plane.w, h = plane.h;
  YUInt8** const image = plane.rows;
  if (w < 3 || h < 3 || maxIterations <= 0) return Y_OK;
  const ThinningKernels& k = ChooseThinningKernels();
  return k.thin(w, h, image, maxIterations, k.bit);
}

}  // namespace

template <typename Params>
YResult YFExtractThin(const YFExtractPlane<YUInt8>& image, const Params& p) noexcept {
  return ThinPlane(image, p.SkeletonizationMaxIterations);
}

template YResult YFExtractThin(const YFExtractPlane<YUInt8>&, const YFExtractParams&) noexcept;
template YResult YFExtractThin(const YFExtractPlane<YUInt8>&, const YFExtractLightParams&) noexcept;

// The stage reads only the iterations of the block.
YResult YFExtractThin(YInt32 w, YInt32 h, YUInt8** image, YInt32 maxIterations) noexcept {
  YFExtractParams p{};
  p.SkeletonizationMaxIterations = maxIterations;
  return YFExtractThin(YFExtractPlane<YUInt8>{w, h, image}, p);
}

namespace {

// The corner smoothing's definition, a pixel at a time.
YResult SmoothCornersBytes(YInt32 w, YInt32 h, YUInt8** image) noexcept {
  YFExtractRing<YUInt8> copies;
  Y_CHECK(copies.Allocate(w, 2));
  std::memcpy(copies.Row(0), image[0], static_cast<YSizeType>(w));
  // The corner patterns: the corner neighbour's bit and offset, the two
  // edge neighbours that must be white, and where the pattern may apply.
  struct Corner {
    YInt32 bit, dx, dy, white;
  };
  const Corner kCorners[4] = {{128, -1, -1, 1 | 64}, {2, 1, -1, 1 | 4}, {8, 1, 1, 4 | 16}, {32, -1, 1, 16 | 64}};
  for (YInt32 y = 1; y < h - 1; y++) {
    std::memcpy(copies.Row(y), image[y], static_cast<YSizeType>(w));
    const YUInt8* above = copies.Row(y - 1);
    const YUInt8* row = copies.Row(y);
    const YUInt8* below = image[y + 1];
    for (YInt32 x = 1; x < w - 1; x++) {
      if (row[x] != 0) continue;
      const YInt32 black = Code(above, row, below, x, 0);
      if (BlackCount(black) < 4) continue;
      const Corner* selected = nullptr;
      for (const Corner& c : kCorners) {
        if ((c.dy < 0 && y == 1) || (c.dy > 0 && y == h - 2) || (c.dx < 0 && x == 1) || (c.dx > 0 && x == w - 2)) {
          continue;
        }
        if ((black & c.bit) != 0 && (black & c.white) == 0) {
          selected = &c;
          break;
        }
      }
      if (selected == nullptr) continue;
      // The white neighbours, the black corner counted as white.
      const YInt32 white = (~black & 0xFF) | selected->bit;
      if (kYFExtractThinTable[white] == 0) continue;
      image[y][x] = 255;
      const YInt32 cx = x + selected->dx, cy = y + selected->dy;
      const YInt32 corner = Code(image[cy - 1], image[cy], image[cy + 1], cx, 0);
      if (kYFExtractThinTable[corner] == 0 && BlackCount(corner) == 1) image[y][x] = 0;
    }
  }
  return Y_OK;
}

// The corner smoothing bit-sliced: steps 1 to 3 read only the rows as they
// were at the start of the pass, so the pixels they would whiten (black,
// four black neighbours, a corner case selected, the table's yes on the
// white neighbours) are found 64 a word, a row at a time by the row kernel
// of the chosen form (two words a step, or four with AVX2); then those
// pixels alone are whitened in the pass's order, each checked against its
// corner neighbour in the image as changed so far.
void CornerRowWords(const YFExtractCornerRow& r) noexcept { CornerRow<WordPair, AnyBit<WordPair>>(r); }

YResult SmoothCornersBits(YInt32 w, YInt32 h, YUInt8** image, const BitKernels& k) noexcept {
  const YInt32 count = (w + 63) / 64, stride = count + kYFExtractThinGuardWords + 1;
  void (*const cornerRow)(const YFExtractCornerRow&) noexcept = k.cornerRow;
  // The planes of the h rows, then the masks of the pixels that may change
  // and of the columns x = 1 and x = w - 2, where the cases reaching left or
  // right do not apply, then a row's candidates and their corners.
  YFExtractBlock<YUInt64> words;
  Y_CHECK(words.Allocate(static_cast<YInt64>(stride) * (h + 6)));
  YUInt64* plane = words.get();
  YUInt64* const inside = plane + static_cast<YInt64>(stride) * h;
  YUInt64* const notFirst = inside + stride;
  YUInt64* const notLast = notFirst + stride;
  YUInt64* const candidates = notLast + stride;
  YUInt64* const left = candidates + stride;
  YUInt64* const upward = left + stride;
  for (YInt32 y = 0; y < h; y++) PackRow(image[y], w, plane + static_cast<YInt64>(stride) * y, k);
  for (YInt32 k = 1; k <= count; k++) inside[k] = notFirst[k] = notLast[k] = ~0ULL;
  inside[1] &= ~1ULL;
  inside[1 + (w - 1) / 64] &= ~(1ULL << ((w - 1) % 64));
  notFirst[1] &= ~2ULL;
  notLast[1 + (w - 2) / 64] &= ~(1ULL << ((w - 2) % 64));
  for (YInt32 y = 1; y < h - 1; y++) {
    const YUInt64* above = plane + static_cast<YInt64>(stride) * (y - 1);
    const YUInt64* row = above + stride;
    const YUInt64* below = row + stride;
    cornerRow({count, above, row, below, inside, notFirst, notLast, y != 1, y != h - 2, candidates, left, upward});
    for (YInt32 k = 1; k <= count; k++) {
      for (YUInt64 found = candidates[k]; found != 0; found &= found - 1) {
        const YInt32 bit = std::countr_zero(found);
        const YInt32 x = 64 * (k - 1) + bit;
        const YUInt64 one = 1ULL << bit;
        const YInt32 dx = (left[k] & one) != 0 ? -1 : 1;
        const YInt32 dy = (upward[k] & one) != 0 ? -1 : 1;
        image[y][x] = 255;
        const YInt32 cx = x + dx, cy = y + dy;
        const YInt32 corner = Code(image[cy - 1], image[cy], image[cy + 1], cx, 0);
        if (kYFExtractThinTable[corner] == 0 && BlackCount(corner) == 1) image[y][x] = 0;
      }
    }
  }
  return Y_OK;
}

YResult ThinBytesOf(YInt32 w, YInt32 h, YUInt8** image, YInt32 maxIterations, const BitKernels&) noexcept {
  return ThinBytes(w, h, image, maxIterations);
}
YResult SmoothCornersBytesOf(YInt32 w, YInt32 h, YUInt8** image, const BitKernels&) noexcept {
  return SmoothCornersBytes(w, h, image);
}

constexpr YFExtractKernelRow<ThinningKernels> kThinningRows[] = {
    {YFExtractKernelForm::kScalar, {ThinBytesOf, SmoothCornersBytesOf, {}}},
    YFE_KERNEL_ROW_SSE2({ThinBits, SmoothCornersBits, {{nullptr, YFExtractPackRowSse2}, nullptr, nullptr,
                                                       CornerRowWords}})
    YFE_KERNEL_ROW_AVX2({ThinBits, SmoothCornersBits, {{YFExtractPackBlackPixelsAvx2, YFExtractPackRowSse2},
                                                       YFExtractThinPassAvx2, YFExtractThinWhitenRowAvx2,
                                                       YFExtractCornerRowAvx2}})};

const ThinningKernels& ChooseThinningKernels() noexcept { return YFExtractChooseKernelForm(kThinningRows); }

}  // namespace

YResult YFExtractSmoothCorners(const YFExtractPlane<YUInt8>& plane) noexcept {
  const YInt32 w = plane.w, h = plane.h;
  YUInt8** const image = plane.rows;
  if (w < 3 || h < 3) return Y_OK;
  const ThinningKernels& k = ChooseThinningKernels();
  return k.smoothCorners(w, h, image, k.bit);
}

YResult YFExtractSmoothCorners(YInt32 w, YInt32 h, YUInt8** image) noexcept {
  return YFExtractSmoothCorners(YFExtractPlane<YUInt8>{w, h, image});
}
