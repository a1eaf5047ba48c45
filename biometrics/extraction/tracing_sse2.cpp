// The SSE2 form of the crossing scan's rows (YFExtractCrossingPixels): the
// rows of crossing_kernel.h over two words, 128 pixels, a step, for rows too
// short for the AVX2 form or where it is not run (a row of one word is left
// to the scalar form).  Run where the chosen form is SSE2 or AVX2; where
// SSE2 is not compiled in the file holds nothing and the chooser never picks
// a vector form.
//
// The SSE2 form of a junction's branch walk along a plain line
// (YFExtractBranchRun) reads a pixel's neighbours the same way, the row
// bytes x - 1 .. x + 2 lying in the rows (the walk stays two pixels inside
// the image), and a table of 2,048 entries gives the step.
//
// The SSE2 form of a ridge-erasing walk along a plain line inside its box
// (YFExtractWalkLineRun): each step reads the bytes x - 1 .. x + 2 of the
// three rows around the pixel into one register, compares them with zero
// and takes the sixteen results as bits; bits 0, 1, 2 (above), 4, 6 (the
// row, without the pixel) and 8, 9, 10 (below) are the eight neighbours,
// which a table of 2,048 entries turns into the scalar form's walk index.
// The byte x + 2 of a row read here lies in the mask's block (the pixel is
// strictly inside the mask: it is the next row's first byte at most, or the
// row array's after the last row), and its bit is dropped.
#include "biometrics/extraction/skeleton_private.h"

#include "core/kit/simd.h"

#if Y_SIMD_SSE2

#include <emmintrin.h>

#include <cstring>

#include "biometrics/extraction/branch_walk_kernel.h"
#include "biometrics/extraction/crossing_kernel.h"
#include "biometrics/extraction/line_walk_kernel.h"

namespace {

// The bits of a 12-bit neighbour mask at the places bits names, as bits 0
// .. 7.
constexpr YInt32 GatherMaskBits(YInt32 mask, const YInt32 (&bits)[8]) noexcept {
  YInt32 gathered = 0;
  for (YInt32 j = 0; j < 8; j++) gathered |= ((mask >> bits[j]) & 1) << j;
  return gathered;
}

// The walk index of each 12-bit neighbour mask (bits 3, 5, 7 and 11 clear).
struct MaskIndex {
  YUInt8 index[2048] = {};
  constexpr MaskIndex() {
    constexpr YInt32 kBits[8] = {0, 1, 2, 4, 6, 8, 9, 10};
    for (YInt32 mask = 0; mask < 2048; mask++) index[mask] = static_cast<YUInt8>(GatherMaskBits(mask, kBits));
  }
};
constexpr MaskIndex kMaskIndex;
constexpr YInt32 kNeighbourBits = 0x757;

// The branch walk's step of each 12-bit neighbour mask (bits 3, 5, 7 and 11
// clear): the mask's bits as the neighbour code's, N 1, NE 2, ... NW 128.
struct MaskSteps {
  BranchStep of[2048] = {};
  constexpr MaskSteps() {
    // The mask bit of each neighbour, clockwise from N.
    constexpr YInt32 kBits[8] = {1, 2, 6, 10, 9, 8, 4, 0};
    for (YInt32 mask = 0; mask < 2048; mask++) of[mask] = kBranchSteps.of[GatherMaskBits(mask, kBits)];
  }
};
constexpr MaskSteps kMaskSteps;

inline __m128i Load4(const YUInt8* p) noexcept {
  YInt32 v;
  std::memcpy(&v, p, sizeof v);
  return _mm_cvtsi32_si128(v);
}

// Two 64-bit words.
struct Words2 {
  using Vector = __m128i;
  static constexpr YInt32 kWords = 2;
  Y_CROSSING_WORD_OPS(_mm, si128)
};

// The step of the pixel at column x of around[0], which lies two inside
// the rows on the right.
inline BranchStep MaskStepOf(YUInt8* const* around, YInt32 x) noexcept {
  const __m128i aboveRow = _mm_unpacklo_epi32(Load4(around[-1] + x - 1), Load4(around[0] + x - 1));
  const __m128i all = _mm_unpacklo_epi64(aboveRow, Load4(around[1] + x - 1));
  return kMaskSteps.of[_mm_movemask_epi8(_mm_cmpeq_epi8(all, _mm_setzero_si128())) & kNeighbourBits];
}

}  // namespace

bool YFExtractCrossingPixelsSse2(const YUInt64* above, const YUInt64* row, const YUInt64* below, YInt32 count,
                                 YInt32 wanted, YUInt64* hits) noexcept {
  return CrossingPixelsOf<Words2>(above, row, below, count, wanted, hits);
}

YInt32 YFExtractWalkLineRunSse2(YFExtractLineRun* pRun) noexcept {
  const __m128i zero = _mm_setzero_si128();
  return WalkLineRun(pRun, [zero](const YUInt8* pixel, std::ptrdiff_t stride) -> YInt32 {
    const __m128i aboveRow = _mm_unpacklo_epi32(Load4(pixel - stride - 1), Load4(pixel - 1));
    const __m128i all = _mm_unpacklo_epi64(aboveRow, Load4(pixel + stride - 1));
    return kMaskIndex.index[_mm_movemask_epi8(_mm_cmpeq_epi8(all, zero)) & kNeighbourBits];
  });
}

void YFExtractWalkBranchRunSse2(YFExtractBranchRun* pRun) noexcept {
  WalkBranchRun(pRun, [](YUInt8* const* around, YInt32 x) { return MaskStepOf(around, x); });
}

YInt32 YFExtractWalkTraceRunSse2(YFExtractTraceRun* pRun) noexcept {
  return WalkTraceRun(pRun, [](YUInt8* const* around, YInt32 x) { return MaskStepOf(around, x); });
}

#endif
