// The AVX2 form of the lane kernel: sixteen cells of a row a step, chosen at
// run time where the processor has AVX2, with the cells of the SSE2 and the
// scalar kernels.  Built with -mavx2 (only this file), on Linux and for
// Windows.  The kernel keeps 32-byte values on the stack (the gallery's
// broadcast slots, and two weights the compiler spills), which GCC for
// 64-bit Windows does not align to 32 bytes: there the compiler moves them
// with unaligned moves and the assembler writes any aligned move as an
// unaligned one (cmake/simd.cmake), so no access can fault.
#include "biometrics/matching/matching_internal.h"

#include "core/kit/simd.h"

#if Y_SIMD_AVX2
#include <immintrin.h>
#endif

#if Y_SIMD_AVX2

#include "biometrics/matching/fmatch_lanes_kernel.h"

namespace {

// Sixteen 16-bit lanes for the lane kernel.
struct Avx2Lanes {
  using Vector = __m256i;
  static constexpr YInt32 kLanes = 16;
  Y_FMATCH_LANE_OPS(_mm256, si256)
  static Vector Abs16(Vector v) { return _mm256_abs_epi16(v); }
  static Vector Rounding() { return _mm256_set1_epi64x(0x80000); }
  static Vector Low32() { return _mm256_set1_epi64x(0xFFFFFFFF); }
  // The unpacks work within each 128-bit half: lo holds cells 0..3 and
  // 8..11, hi 4..7 and 12..15.
  static void StoreCells(YInt32* p, Vector lo, Vector hi) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), _mm256_permute2x128_si256(lo, hi, 0x20));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + 8), _mm256_permute2x128_si256(lo, hi, 0x31));
  }
  // Only cells from .. to - 1 of the sixteen, by masked stores (the others
  // are not touched).
  static void StoreCellsPart(YInt32* p, Vector lo, Vector hi, YInt32 from, YInt32 to) {
    const __m256i low = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i high = _mm256_add_epi32(low, _mm256_set1_epi32(8));
    const __m256i f = _mm256_set1_epi32(from), t = _mm256_set1_epi32(to);
    __m256i lowMask = _mm256_andnot_si256(_mm256_cmpgt_epi32(f, low), _mm256_cmpgt_epi32(t, low));
    __m256i highMask = _mm256_andnot_si256(_mm256_cmpgt_epi32(f, high), _mm256_cmpgt_epi32(t, high));
    _mm256_maskstore_epi32(reinterpret_cast<int*>(p), lowMask, _mm256_permute2x128_si256(lo, hi, 0x20));
    _mm256_maskstore_epi32(reinterpret_cast<int*>(p + 8), highMask, _mm256_permute2x128_si256(lo, hi, 0x31));
  }
};

}  // namespace

extern const bool kYFMatchAvx2Compiled = true;

bool YFMatchComparePairsLanesAvx2(const YFMatchKernelConstants& k, const YFMatchPackedMinutia& g,
                                  const YFMatchProbeLanes* arGroups, YInt32 first, YInt32 end, YBoolean sameType,
                                  YBoolean galleryTypeKnown, YInt32* arRow) noexcept {
  // The processor test comes first, in code built without AVX2.
  if (!YFMatchIsAvx2Supported() || !k.lanesFit) return false;
  CompareLanesRow<Avx2Lanes>(k, g, arGroups, first, end, sameType, galleryTypeKnown, arRow);
  _mm256_zeroupper();
  return true;
}

bool YFMatchComparePairsLanesAvx2Runs(const YFMatchKernelConstants& k, const YFMatchPackedMinutia& g,
                                      const YFMatchProbeLanes* arGroups, const YFMatchRun* arRuns, YInt32 runCount,
                                      YInt32* arRow) noexcept {
  if (!k.lanesFit) return false;
  CompareLanesRuns<Avx2Lanes>(k, g, arGroups, arRuns, runCount, arRow);
  _mm256_zeroupper();
  return true;
}

void YFMatchPackForLanesAvx2Kernel(const YFMinutia& m, const YFNeighborEntry& entry, const YFMinutia* arMinutiae,
                                   YInt32 slots, YFMatchPackedMinutia* p) noexcept {
  static_assert(sizeof(YFMinutiaNeighbor) == 8 && sizeof(YFMinutia) == 12, "slots of two words, minutiae of three");
  p->curvature = m.Curvature;
  p->g = m.G;
  // The eight slots' index words and ridge counts, each in a 32-bit lane.
  const __m256i evens = _mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6), odds = _mm256_setr_epi32(1, 3, 5, 7, 1, 3, 5, 7);
  const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&entry.slots[0]));
  const __m256i second = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&entry.slots[4]));
  const __m256i words = _mm256_blend_epi32(_mm256_permutevar8x32_epi32(first, evens),
                                           _mm256_permutevar8x32_epi32(second, evens), 0xF0);
  const __m256i ridges = _mm256_and_si256(_mm256_blend_epi32(_mm256_permutevar8x32_epi32(first, odds),
                                                             _mm256_permutevar8x32_epi32(second, odds), 0xF0),
                                          _mm256_set1_epi32(0xFF));
  const __m256i ones = _mm256_set1_epi32(-1);
  const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  const __m256i used = _mm256_andnot_si256(_mm256_cmpeq_epi32(words, ones),
                                           _mm256_cmpgt_epi32(_mm256_set1_epi32(slots), lanes));
  // The neighbours' types, read only for used slots.
  const __m256i index = _mm256_and_si256(words, _mm256_set1_epi32(0xFFFF));
  const __m256i types = _mm256_mask_i32gather_epi32(
      _mm256_setzero_si256(), reinterpret_cast<const int*>(&arMinutiae[0].Type),
      _mm256_add_epi32(index, _mm256_add_epi32(index, index)), used, 4);
  const __m256i unknown = _mm256_cmpeq_epi32(ridges, _mm256_set1_epi32(255));
  const __m256i distances = _mm256_blendv_epi8(_mm256_set1_epi32(kYFMatchEmptyDistance),
                                               _mm256_and_si256(_mm256_srli_epi32(words, 16), _mm256_set1_epi32(0xFF)),
                                               used);
  // The low 16 bits of each lane, as the scalar form's casts keep them.
  const __m256i low16 = _mm256_setr_epi8(0, 1, 4, 5, 8, 9, 12, 13, -1, -1, -1, -1, -1, -1, -1, -1, 0, 1, 4, 5, 8, 9,
                                         12, 13, -1, -1, -1, -1, -1, -1, -1, -1);
  auto store = [&](YInt16* out, __m256i v) {
    const __m256i packed = _mm256_permute4x64_epi64(_mm256_shuffle_epi8(v, low16), 0x08);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm256_castsi256_si128(packed));
  };
  store(p->neighborTypes, types);
  store(p->ridgeCounts, _mm256_or_si256(ridges, unknown));
  store(p->ridgeCountMasks, _mm256_xor_si256(unknown, ones));
  store(p->distances, distances);
  store(p->angles, _mm256_srli_epi32(words, 24));
  _mm256_zeroupper();
}

#else

extern const bool kYFMatchAvx2Compiled = false;

void YFMatchPackForLanesAvx2Kernel(const YFMinutia&, const YFNeighborEntry&, const YFMinutia*, YInt32,
                                   YFMatchPackedMinutia*) noexcept {}

bool YFMatchComparePairsLanesAvx2(const YFMatchKernelConstants&, const YFMatchPackedMinutia&,
                                  const YFMatchProbeLanes*, YInt32, YInt32, YBoolean, YBoolean, YInt32*) noexcept {
  return false;
}

bool YFMatchComparePairsLanesAvx2Runs(const YFMatchKernelConstants&, const YFMatchPackedMinutia&,
                                      const YFMatchProbeLanes*, const YFMatchRun*, YInt32, YInt32*) noexcept {
  return false;
}

#endif
