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

#include <cstddef>
#include <type_traits>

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

// (factor x sum + 0x80000) >> 20 in 32-bit lanes (rounding holds 0x80000),
// for constants under which no product leaves 31 bits (scoresFit32).
inline __m256i Score32(__m256i sum, __m256i factor, __m256i rounding) {
  return _mm256_srli_epi32(_mm256_add_epi32(_mm256_mullo_epi32(sum, factor), rounding), 20);
}

// The candidate-pair scan of a row in lanes: the row's best cell and its
// position per lane (the first of equal cells, as each lane sees its
// positions rising), the sum of the cells per lane, and the columns' bests.
struct ScanLanes {
  using Row = YFMatchRowScan;
  __m256i rowMax, rowPos, sum, gallery;
  YInt32* arBestScore;
  YInt32* arBestGallery;
  // The scan of the row r.
  explicit ScanLanes(const Row& r) {
    const Row* const p = &r;
    rowMax = _mm256_setzero_si256();
    rowPos = _mm256_set1_epi32(-1);
    sum = _mm256_setzero_si256();
    gallery = _mm256_set1_epi32(p->gallery);
    arBestScore = p->arBestScore;
    arBestGallery = p->arBestGallery;
  }
  // The row's best into p, where a cell is above 0: the highest lane, at the
  // lowest position among the lanes that hold it; and its sum.
  void Finish(Row* p) const {
    __m256i m = _mm256_max_epi32(rowMax, _mm256_permute2x128_si256(rowMax, rowMax, 0x01));
    m = _mm256_max_epi32(m, _mm256_shuffle_epi32(m, 0x4E));
    m = _mm256_max_epi32(m, _mm256_shuffle_epi32(m, 0xB1));
    if (_mm256_cvtsi256_si32(m) > 0) {
      __m256i at = _mm256_blendv_epi8(_mm256_set1_epi32(INT32_MAX), rowPos, _mm256_cmpeq_epi32(rowMax, m));
      at = _mm256_min_epi32(at, _mm256_permute2x128_si256(at, at, 0x01));
      at = _mm256_min_epi32(at, _mm256_shuffle_epi32(at, 0x4E));
      at = _mm256_min_epi32(at, _mm256_shuffle_epi32(at, 0xB1));
      p->best = _mm256_cvtsi256_si32(at);
    }
    // Cells below 2^11 and rows of far fewer than 2^20 positions: the 32-bit
    // sums are exact.
    __m128i total = _mm_add_epi32(_mm256_castsi256_si128(sum), _mm256_extracti128_si256(sum, 1));
    total = _mm_add_epi32(total, _mm_unpackhi_epi64(total, total));
    total = _mm_add_epi32(total, _mm_shuffle_epi32(total, 0x55));
    p->sum += _mm_cvtsi128_si32(total);
  }
};

// Where the 16 cells of a half step go: the row's cells and, for the scan,
// the columns' best scores and gallery rows at the same positions.
struct HalfCells {
  YInt32* arCells;
  YInt32* arScores;
  YInt32* arGalleries;
};

// Eight cells of the row at the positions given, of which the lanes in mask
// are visited (all when full), and their columns' bests from pScore and
// pGallery on.  The column bests are read and written whole: a lane not
// visited holds 0, which leaves its score and gallery row as they are (the
// arrays reach the end of the last step).
[[gnu::always_inline]] inline void ScanCells(ScanLanes* st, __m256i cells, __m256i mask, bool full,
                                             __m256i positions, YInt32* pScore, YInt32* pGallery) {
  const __m256i s = full ? cells : _mm256_and_si256(cells, mask);
  const __m256i above = _mm256_cmpgt_epi32(s, st->rowMax);
  st->rowMax = _mm256_max_epi32(st->rowMax, s);
  st->rowPos = _mm256_blendv_epi8(st->rowPos, positions, above);
  __m256i* const pScores = reinterpret_cast<__m256i*>(pScore);
  __m256i* const pGalleries = reinterpret_cast<__m256i*>(pGallery);
  const __m256i score = _mm256_loadu_si256(pScores);
  const __m256i raised = _mm256_cmpgt_epi32(s, score);
  _mm256_storeu_si256(pScores, _mm256_max_epi32(s, score));
  _mm256_storeu_si256(pGalleries, _mm256_blendv_epi8(_mm256_loadu_si256(pGalleries), st->gallery, raised));
  st->sum = _mm256_add_epi32(st->sum, s);
}

// The 16 cells of a half step, from their byte sums as (angle, distance)
// pairs, cells 0..7 in pairs0 and 8..15 in pairs1 (typed sums likewise):
// widened to 16 bits, weighted and scored in 32-bit lanes, stored where bits
// (one a cell) are set, and scanned into st when kScan.
template <bool kTyped, bool kScan>
[[gnu::always_inline]] inline void ScoreHalf(const RowScoring<Avx2Lanes>& rs, const YFMatchProbeLanes& lanes,
                                             __m128i pairs0, __m128i pairs1, __m128i typed0, __m128i typed1,
                                             __m128i visit, YInt32 bits, const HalfCells& to, ScanLanes* st,
                                             __m256i positions) {
  using V = Avx2Lanes;
  __m256i lo = Weigh<V, kTyped>(rs, _mm256_cvtepu8_epi16(pairs0), kTyped ? _mm256_cvtepu8_epi16(typed0) : rs.typedWeights);
  __m256i hi = Weigh<V, kTyped>(rs, _mm256_cvtepu8_epi16(pairs1), kTyped ? _mm256_cvtepu8_epi16(typed1) : rs.typedWeights);
  if (rs.bothMax) {
    // Both factors at their maximum whatever the probe's values.
    lo = Score32(lo, rs.bothMaxFactor, rs.rounding);
    hi = Score32(hi, rs.bothMaxFactor, rs.rounding);
  } else {
    const __m256i factors = FactorProducts<V>(rs, lanes.curvatures, lanes.gs);
    const __m256i factorsLo = _mm256_cvtepu16_epi32(_mm256_castsi256_si128(factors));
    const __m256i factorsHi = _mm256_cvtepu16_epi32(_mm256_extracti128_si256(factors, 1));
    if (rs.scoresFit32) {
      lo = Score32(lo, factorsLo, rs.rounding);
      hi = Score32(hi, factorsHi, rs.rounding);
    } else {
      lo = Score<V>(lo, factorsLo);
      hi = Score<V>(hi, factorsHi);
    }
  }
  const __m256i positionsHi = _mm256_add_epi32(positions, _mm256_set1_epi32(8));
  if (bits == 0xFFFF) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(to.arCells), lo);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(to.arCells + 8), hi);
    if (kScan) {
      ScanCells(st, lo, lo, true, positions, to.arScores, to.arGalleries);
      ScanCells(st, hi, hi, true, positionsHi, to.arScores + 8, to.arGalleries + 8);
    }
  } else {
    const __m256i loMask = _mm256_cvtepi8_epi32(visit), hiMask = _mm256_cvtepi8_epi32(_mm_srli_si128(visit, 8));
    _mm256_maskstore_epi32(reinterpret_cast<int*>(to.arCells), loMask, lo);
    _mm256_maskstore_epi32(reinterpret_cast<int*>(to.arCells + 8), hiMask, hi);
    if (kScan) {
      if ((bits & 0xFF) != 0) ScanCells(st, lo, loMask, false, positions, to.arScores, to.arGalleries);
      if ((bits & 0xFF00) != 0) ScanCells(st, hi, hiMask, false, positionsHi, to.arScores + 8, to.arGalleries + 8);
    }
  }
}

// Byte i of the 32 from kBelow + 32 - n is set when i < n (n in 0..32).
alignas(64) constexpr YUInt8 kBelow[64] = {
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// The used slots' indexes in rising order for every set of used slots (bit
// s for slot s), the places past their count 0x80 (which a byte shuffle
// reads as 0).
struct SlotOrders {
  YUInt8 index[256][8];
  YUInt8 count[256];
};

constexpr SlotOrders MakeSlotOrders() {
  SlotOrders t{};
  for (YInt32 used = 0; used < 256; ++used) {
    YInt32 n = 0;
    for (YInt32 s = 0; s < 8; ++s) {
      if ((used >> s & 1) != 0) t.index[used][n++] = static_cast<YUInt8>(s);
    }
    t.count[used] = static_cast<YUInt8>(n);
    for (YInt32 j = n; j < 8; ++j) t.index[used][j] = 0x80;
  }
  return t;
}

alignas(64) constexpr SlotOrders kSlotOrders = MakeSlotOrders();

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
  // A slot's scores (each below 32) kept where kept (below 128) is not 0,
  // and 0 elsewhere: the byte sign operation takes both from kept itself.
  static Vector KeepMask(Vector kept) { return kept; }
  static Vector Keep(Vector v, Vector kept) { return _mm256_sign_epi8(v, kept); }
  // The runs' byte masks, from a table of 32 set bytes and 32 clear ones.
  struct RunMasks {
    // Bytes below to and not below from.
    [[gnu::always_inline]] Vector In(YInt32 from, YInt32 to) const {
      const __m256i below = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kBelow + kStep - to));
      return _mm256_andnot_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(kBelow + kStep - from)), below);
    }
  };
  // The used slots in rising order, their values gathered by one byte
  // shuffle each and broadcast where the loop asks for them (one instruction
  // each in AVX2), with each one's place in a byte group and its type and
  // ridge bits.
  template <bool kTypes, bool kRidges>
  struct Slots {
    alignas(16) YUInt8 distancesAngles[16];  // distances 0..7, angles 8..15
    alignas(16) YUInt8 typesRidges[16];      // types 0..7, ridge counts 8..15
    alignas(32) YUInt32 offsets[8];
    // Read from here at each use: held for the row, the compilers would make
    // it again at each slot.
    alignas(32) YUInt8 ones[32];
    YInt32 count;
    bool typeKnown[8], ridgeKnown[8];  // of the j-th used slot
    explicit Slots(const GalleryBytes& gb) {
      const __m128i order = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(kSlotOrders.index[gb.used]));
      const __m128i pairs = _mm_unpacklo_epi64(order, _mm_add_epi8(order, _mm_set1_epi8(8)));
      auto gather = [&](const YUInt8* from) {
        return _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from)), pairs);
      };
      _mm_store_si128(reinterpret_cast<__m128i*>(distancesAngles), gather(gb.distances));
      if (kTypes || kRidges) {
        _mm_store_si128(reinterpret_cast<__m128i*>(typesRidges), gather(gb.types));
        // The known masks as bools: 1 for 0xFF.
        const __m128i known = _mm_and_si128(gather(gb.knownMasks), _mm_set1_epi8(1));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(typeKnown), known);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(ridgeKnown), _mm_unpackhi_epi64(known, known));
        _mm256_store_si256(reinterpret_cast<__m256i*>(ones), _mm256_set1_epi8(1));
      }
      _mm256_store_si256(reinterpret_cast<__m256i*>(offsets),
                         _mm256_mullo_epi32(_mm256_cvtepu8_epi32(order),
                                            _mm256_set1_epi32(static_cast<YInt32>(sizeof(YFMatchSlotBytes)))));
      count = kSlotOrders.count[gb.used];
    }
    YInt32 Count() const { return count; }
    std::size_t Offset(YInt32 j) const { return offsets[j]; }
    Vector Distance(YInt32 j) const { return Set8(distancesAngles[j]); }
    Vector Angle(YInt32 j) const { return Set8(distancesAngles[8 + j]); }
    Vector Type(YInt32 j) const { return Set8(typesRidges[j]); }
    Vector Ridge(YInt32 j) const { return Set8(typesRidges[8 + j]); }
    Vector Ones() const { return LoadBytes(ones); }
    bool TypeKnown(YInt32 j) const { return typeKnown[j]; }
    bool RidgeKnown(YInt32 j) const { return ridgeKnown[j]; }
  };
  // The step's two halves, each where a cell of it is visited: the byte sums
  // as (angle, distance) pairs by one unpacking each way, which leaves the
  // low half's pairs in the low 128 bits and the high half's in the high.
  template <bool kTypes, bool kScan>
  [[gnu::always_inline]] static void ScoreStep(const RowScoring<Avx2Lanes>& rs, const YFMatchProbeLanes* lanes,
                                               YInt32 start, Vector visit, YInt32 visitBits,
                                               Vector sdu, Vector sau, Vector sdt, Vector sat, bool anySame,
                                               YInt32* arRow, ScanLanes* st) {
    const __m256i pairs0 = _mm256_unpacklo_epi8(sau, sdu), pairs1 = _mm256_unpackhi_epi8(sau, sdu);
    const bool typed = kTypes && anySame;
    const __m256i typed0 = typed ? _mm256_unpacklo_epi8(sat, sdt) : pairs0;
    const __m256i typed1 = typed ? _mm256_unpackhi_epi8(sat, sdt) : pairs1;
    const __m256i positions =
        kScan ? _mm256_add_epi32(_mm256_set1_epi32(start), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)) : pairs0;
    // The step's cells and column bests.
    YInt32* const arCells = arRow + start;
    YInt32* const arScores = kScan ? st->arBestScore + start : nullptr;
    YInt32* const arGalleries = kScan ? st->arBestGallery + start : nullptr;
    auto half = [&](auto high) __attribute__((always_inline)) {
      constexpr bool kHigh = decltype(high)::value;
      constexpr YInt32 kAt = kHigh ? 16 : 0;
      const YInt32 bits = kHigh ? static_cast<YInt32>(static_cast<YUInt32>(visitBits) >> 16) : visitBits & 0xFFFF;
      if (bits == 0) return;
      auto part = [](__m256i v) { return kHigh ? _mm256_extracti128_si256(v, 1) : _mm256_castsi256_si128(v); };
      const __m256i halfPositions = kHigh ? _mm256_add_epi32(positions, _mm256_set1_epi32(16)) : positions;
      const HalfCells cells = {arCells + kAt, kScan ? arScores + kAt : nullptr,
                               kScan ? arGalleries + kAt : nullptr};
      if (typed) {
        ScoreHalf<true, kScan>(rs, lanes[kHigh ? 1 : 0], part(pairs0), part(pairs1), part(typed0), part(typed1),
                               part(visit), bits, cells, st, halfPositions);
      } else {
        ScoreHalf<false, kScan>(rs, lanes[kHigh ? 1 : 0], part(pairs0), part(pairs1), part(pairs0), part(pairs1),
                                part(visit), bits, cells, st, halfPositions);
      }
    };
    half(std::false_type{});
    half(std::true_type{});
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
  CompareBytesRow<Avx2Bytes, true>(k, g, gb, arGroups, arBytes, arRuns, runCount, arRow, pScan);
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
