// The AVX2 forms of the lane kernel, chosen at run time where the processor
// has AVX2, with the cells of the SSE2 and the scalar kernels: 16-bit lanes,
// sixteen cells of a row a step, and, where the limits keep every slot's
// scores small enough, byte lanes, 32 cells a step for all runs of a row.  Built with -mavx2 (only this file), on Linux and for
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

// (factor x sum + 0x80000) >> 20 in 32-bit lanes, for constants under which
// no product leaves 31 bits (scoresFit32).
inline __m256i Score32(__m256i sum, __m256i factor) {
  return _mm256_srli_epi32(_mm256_add_epi32(_mm256_mullo_epi32(sum, factor), _mm256_set1_epi32(0x80000)), 20);
}

// The candidate-pair scan of a row in lanes: the row's best cell and its
// position per lane (the first of equal cells, as each lane sees its
// positions rising), the sum of the cells per lane, and the columns' bests.
struct ScanLanes {
  __m256i rowMax, rowPos, sum, gallery;
  YInt32* arBestScore;
  YInt32* arBestGallery;
};

// Eight cells of the row from position p on, of which the lanes in mask are
// visited (all when full).  The column bests are read and written whole: a
// lane not visited holds 0, which leaves its score and gallery row as they
// are (the arrays reach the end of the last step).
inline void ScanCells(ScanLanes* st, __m256i cells, __m256i mask, bool full, YInt32 p) {
  const __m256i s = full ? cells : _mm256_and_si256(cells, mask);
  const __m256i positions = _mm256_add_epi32(_mm256_set1_epi32(p), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
  const __m256i above = _mm256_cmpgt_epi32(s, st->rowMax);
  st->rowMax = _mm256_max_epi32(st->rowMax, s);
  st->rowPos = _mm256_blendv_epi8(st->rowPos, positions, above);
  __m256i* pScore = reinterpret_cast<__m256i*>(st->arBestScore + p);
  __m256i* pGallery = reinterpret_cast<__m256i*>(st->arBestGallery + p);
  const __m256i score = _mm256_loadu_si256(pScore);
  const __m256i raised = _mm256_cmpgt_epi32(s, score);
  _mm256_storeu_si256(pScore, _mm256_max_epi32(s, score));
  _mm256_storeu_si256(pGallery, _mm256_blendv_epi8(_mm256_loadu_si256(pGallery), st->gallery, raised));
  st->sum = _mm256_add_epi32(st->sum, s);
}

// The 16 cells from hs on of one byte step: the byte sums of those positions
// widened to 16 bits, then the 16-bit lanes' weighting and scoring, stored
// where visit (a byte mask of the 16 cells) is set.
template <bool kTyped, bool kScan>
[[gnu::always_inline]] inline void ScoreHalf(const RowScoring<Avx2Lanes>& rs, const YFMatchProbeLanes& lanes,
                                             __m128i sdu8, __m128i sau8, __m128i sdt8, __m128i sat8, __m128i visit,
                                             YInt32* arCells, ScanLanes* st, YInt32 hs) {
  using V = Avx2Lanes;
  const __m256i zero = _mm256_setzero_si256();
  const __m256i sdu = _mm256_cvtepu8_epi16(sdu8), sau = _mm256_cvtepu8_epi16(sau8);
  const __m256i sdt = kTyped ? _mm256_cvtepu8_epi16(sdt8) : sdu, sat = kTyped ? _mm256_cvtepu8_epi16(sat8) : sau;
  __m256i sumLo, sumHi;
  WeightSums<V, kTyped>(rs, sdu, sau, sdt, sat, &sumLo, &sumHi);
  __m256i lo, hi;
  if (rs.bothMax) {
    // Both factors at their maximum whatever the probe's values.
    lo = Score32(sumLo, rs.bothMaxFactor);
    hi = Score32(sumHi, rs.bothMaxFactor);
  } else {
    const __m256i factors = FactorProducts<V>(rs, lanes.curvatures, lanes.gs);
    if (rs.scoresFit32) {
      lo = Score32(sumLo, _mm256_unpacklo_epi16(factors, zero));
      hi = Score32(sumHi, _mm256_unpackhi_epi16(factors, zero));
    } else {
      lo = Score<V>(sumLo, _mm256_unpacklo_epi16(factors, zero));
      hi = Score<V>(sumHi, _mm256_unpackhi_epi16(factors, zero));
    }
  }
  const YInt32 bits = _mm_movemask_epi8(visit);
  if (bits == 0xFFFF) {
    V::StoreCells(arCells, lo, hi);
    if (kScan) {
      ScanCells(st, _mm256_permute2x128_si256(lo, hi, 0x20), lo, true, hs);
      ScanCells(st, _mm256_permute2x128_si256(lo, hi, 0x31), lo, true, hs + 8);
    }
  } else {
    const __m256i first = _mm256_permute2x128_si256(lo, hi, 0x20), second = _mm256_permute2x128_si256(lo, hi, 0x31);
    const __m256i firstMask = _mm256_cvtepi8_epi32(visit), secondMask = _mm256_cvtepi8_epi32(_mm_srli_si128(visit, 8));
    _mm256_maskstore_epi32(reinterpret_cast<int*>(arCells), firstMask, first);
    _mm256_maskstore_epi32(reinterpret_cast<int*>(arCells + 8), secondMask, second);
    if (kScan) {
      if ((bits & 0xFF) != 0) ScanCells(st, first, firstMask, false, hs);
      if ((bits & 0xFF00) != 0) ScanCells(st, second, secondMask, false, hs + 8);
    }
  }
}

// Thirty-two byte lanes for the byte form's slot loop (fmatch_lanes_kernel.h):
// a step is a whole byte group, scored as two halves of sixteen cells.
struct Avx2Bytes : Avx2Lanes {
  using Vector = __m256i;
  using Scan = ScanLanes;
  using Lanes = Avx2Lanes;
  static constexpr YInt32 kStep = kYFMatchByteLaneCount;
  Y_FMATCH_BYTE_OPS(_mm256, si256)
  // The circular distance of two angles in bytes (256 a turn), min(|a - b|,
  // 256 - |a - b|): the difference modulo 256 taken as a signed byte, its
  // absolute value read unsigned (128 for a half turn).
  static Vector CircularDiff8(Vector a, Vector b) { return _mm256_abs_epi8(_mm256_sub_epi8(a, b)); }
  // The runs' byte masks, by comparison with the bytes' positions in the
  // step.
  struct RunMasks {
    const __m256i index = _mm256_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                                           21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31);
    // Bytes from .. to - 1 of the step set.
    [[gnu::always_inline]] Vector In(YInt32 from, YInt32 to) const {
      return _mm256_andnot_si256(_mm256_cmpgt_epi8(_mm256_set1_epi8(static_cast<char>(from)), index),
                                 _mm256_cmpgt_epi8(_mm256_set1_epi8(static_cast<char>(to)), index));
    }
  };
  // The used slots' values, broadcast where the loop asks for them (one
  // instruction each in AVX2).
  template <bool kTypes, bool kRidges>
  struct Slots {
    const GalleryBytes& gb;
    explicit Slots(const GalleryBytes& bytes) : gb(bytes) {}
    Vector Distance(YInt32 s) const { return Set8(gb.distances[s]); }
    Vector Angle(YInt32 s) const { return Set8(gb.angles[s]); }
    Vector Type(YInt32 s) const { return Set8(gb.types[s]); }
    Vector Ridge(YInt32 s) const { return Set8(gb.ridges[s]); }
  };
  template <bool kTypes, bool kScan>
  [[gnu::always_inline]] static void ScoreStep(const RowScoring<Avx2Lanes>& rs, const YFMatchProbeLanes* arGroups,
                                               YInt32 start, Vector visit, YInt32,
                                               Vector sdu, Vector sau, Vector sdt, Vector sat, bool anySame,
                                               YInt32* arRow, ScanLanes* st) {
    for (YInt32 half = 0; half < 2; ++half) {
      __m128i v = half == 0 ? _mm256_castsi256_si128(visit) : _mm256_extracti128_si256(visit, 1);
      if (_mm_movemask_epi8(v) == 0) continue;
      YInt32 hs = start + 16 * half;
      const YFMatchProbeLanes& lanes = arGroups[hs / kYFMatchLaneCount];
      __m128i du = half == 0 ? _mm256_castsi256_si128(sdu) : _mm256_extracti128_si256(sdu, 1);
      __m128i au = half == 0 ? _mm256_castsi256_si128(sau) : _mm256_extracti128_si256(sau, 1);
      if (kTypes && anySame) {
        __m128i dt = half == 0 ? _mm256_castsi256_si128(sdt) : _mm256_extracti128_si256(sdt, 1);
        __m128i at = half == 0 ? _mm256_castsi256_si128(sat) : _mm256_extracti128_si256(sat, 1);
        ScoreHalf<true, kScan>(rs, lanes, du, au, dt, at, v, arRow + hs, st, hs);
      } else {
        ScoreHalf<false, kScan>(rs, lanes, du, au, du, au, v, arRow + hs, st, hs);
      }
    }
  }
};

}  // namespace

extern const bool kYFMatchAvx2Compiled = true;

bool YFMatchComparePairsBytesAvx2Runs(const YFMatchKernelConstants& k, const YFMatchPackedMinutia& g,
                                      const YFMatchProbeLanes* arGroups, const YFMatchProbeBytes* arBytes,
                                      const YFMatchRun* arRuns, YInt32 runCount, YInt32* arRow) noexcept {
  if (!CompareBytesRuns<Avx2Bytes>(k, g, arGroups, arBytes, arRuns, runCount, arRow)) return false;
  _mm256_zeroupper();
  return true;
}

bool YFMatchComparePairsBytesAvx2RunsScan(const YFMatchKernelConstants& k, const YFMatchPackedMinutia& g,
                                          const YFMatchProbeLanes* arGroups, const YFMatchProbeBytes* arBytes,
                                          const YFMatchRun* arRuns, YInt32 runCount, YInt32* arRow,
                                          YFMatchRowScan* pScan) noexcept {
  if (!k.bytesFit || !k.scoresFit32) return false;
  GalleryBytes gb;
  if (!MakeGalleryBytes(g, k.slots, &gb)) return false;
  pScan->best = -1;
  if (runCount == 0) return true;
  ScanLanes st;
  st.rowMax = _mm256_setzero_si256();
  st.rowPos = _mm256_set1_epi32(-1);
  st.sum = _mm256_setzero_si256();
  st.gallery = _mm256_set1_epi32(pScan->gallery);
  st.arBestScore = pScan->arBestScore;
  st.arBestGallery = pScan->arBestGallery;
  CompareBytesRow<Avx2Bytes, true>(k, g, gb, arGroups, arBytes, arRuns, runCount, arRow, &st);
  // The row's best: the highest lane, at the lowest position among the
  // lanes that hold it.
  __m256i m = _mm256_max_epi32(st.rowMax, _mm256_permute2x128_si256(st.rowMax, st.rowMax, 0x01));
  m = _mm256_max_epi32(m, _mm256_shuffle_epi32(m, 0x4E));
  m = _mm256_max_epi32(m, _mm256_shuffle_epi32(m, 0xB1));
  if (_mm256_cvtsi256_si32(m) > 0) {
    __m256i at = _mm256_blendv_epi8(_mm256_set1_epi32(INT32_MAX), st.rowPos, _mm256_cmpeq_epi32(st.rowMax, m));
    at = _mm256_min_epi32(at, _mm256_permute2x128_si256(at, at, 0x01));
    at = _mm256_min_epi32(at, _mm256_shuffle_epi32(at, 0x4E));
    at = _mm256_min_epi32(at, _mm256_shuffle_epi32(at, 0xB1));
    pScan->best = _mm256_cvtsi256_si32(at);
  }
  // Cells below 2^11 and rows of far fewer than 2^20 positions: the 32-bit
  // sums are exact.
  __m128i sum = _mm_add_epi32(_mm256_castsi256_si128(st.sum), _mm256_extracti128_si256(st.sum, 1));
  sum = _mm_add_epi32(sum, _mm_unpackhi_epi64(sum, sum));
  sum = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, 0x55));
  pScan->sum += _mm_cvtsi128_si32(sum);
  _mm256_zeroupper();
  return true;
}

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

bool YFMatchComparePairsBytesAvx2Runs(const YFMatchKernelConstants&, const YFMatchPackedMinutia&,
                                      const YFMatchProbeLanes*, const YFMatchProbeBytes*, const YFMatchRun*, YInt32,
                                      YInt32*) noexcept {
  return false;
}

bool YFMatchComparePairsBytesAvx2RunsScan(const YFMatchKernelConstants&, const YFMatchPackedMinutia&,
                                          const YFMatchProbeLanes*, const YFMatchProbeBytes*, const YFMatchRun*,
                                          YInt32, YInt32*, YFMatchRowScan*) noexcept {
  return false;
}

#endif
