// The SSE2 forms of the similarity kernel: one gallery minutia against a run
// of probe minutiae, the eight neighbour slots of a pair in one pass of
// 16-bit lanes, and the lane kernel over the probe's lane groups (eight
// cells a step).  It gives the scalar kernel's cells for every parameter
// value: the slot tests become lane masks, the kept distance and angle
// scores are widened to 32 bits before they are summed, and the weighting
// is the scalar kernel's 64-bit arithmetic.  A row whose distance limit does
// not fit a 16-bit lane goes to the scalar kernel.
#include "biometrics/matching/matching_internal.h"

#include "core/kit/simd.h"

#if Y_SIMD_SSE2
#include <emmintrin.h>
#endif

#if Y_SIMD_SSE2

namespace {

inline __m128i Load(const YInt16* p) { return _mm_load_si128(reinterpret_cast<const __m128i*>(p)); }

inline __m128i Abs16(__m128i v) { return _mm_max_epi16(v, _mm_sub_epi16(_mm_setzero_si128(), v)); }

// The sums of the eight int16 lanes of a, b, c and d, each widened to 32
// bits first (pmaddwd with ones), as the four lanes of one vector.
inline __m128i Sums16(__m128i a, __m128i b, __m128i c, __m128i d, __m128i ones) {
  a = _mm_madd_epi16(a, ones);
  b = _mm_madd_epi16(b, ones);
  c = _mm_madd_epi16(c, ones);
  d = _mm_madd_epi16(d, ones);
  __m128i ab = _mm_add_epi32(_mm_unpacklo_epi32(a, b), _mm_unpackhi_epi32(a, b));
  __m128i cd = _mm_add_epi32(_mm_unpacklo_epi32(c, d), _mm_unpackhi_epi32(c, d));
  return _mm_add_epi32(_mm_unpacklo_epi64(ab, cd), _mm_unpackhi_epi64(ab, cd));
}

inline YInt64 FeatureFactor(YInt32 a, YInt32 b, YInt32 max) {
  if (a == 255 || b == 255) return max;
  YInt32 d = a - b;
  return static_cast<YInt64>(max) - (d < 0 ? -d : d);
}

}  // namespace

bool YFMatchComparePairsSse(const YFMatchKernelConstants& k, YFMatchSimdConstants* pSimd,
                            const YFMatchPackedMinutia& g, const YFMatchPackedMinutia* arProbe, YInt32 count,
                            YBoolean sameType, YBoolean galleryTypeKnown, YInt32* arCells) noexcept {
  if (pSimd == nullptr || k.dmax > 32767 || k.amax > 32767 || (k.slots != 4 && k.slots != 8)) return false;
  for (YInt32 i = 0; i < 8; ++i) {
    pSimd->amax[i] = static_cast<YInt16>(k.amax);
    pSimd->dmax[i] = static_cast<YInt16>(k.dmax);
    pSimd->differentType[i] = static_cast<YInt16>(sameType ? 0 : 1);
    pSimd->galleryTypeKnown[i] = static_cast<YInt16>(galleryTypeKnown ? -1 : 0);
  }
  pSimd->weights[0] = k.wa;
  pSimd->weights[1] = k.wd;
  pSimd->typedWeights[0] = k.wat;
  pSimd->typedWeights[1] = k.wdt;
  pSimd->factors[0] = k.cmax;
  pSimd->factors[1] = k.gmax;
  const __m128i zero = _mm_setzero_si128();
  const __m128i minusOne = _mm_cmpeq_epi16(zero, zero);
  const __m128i ones = Load(pSimd->ones);
  const __m128i amax = Load(pSimd->amax);
  const __m128i dmax = Load(pSimd->dmax);
  const __m128i full = _mm_set1_epi16(256);
  const __m128i typeRuleOn =
      (galleryTypeKnown && !sameType) ? minusOne : zero;  // rejects known, differing neighbour types
  const __m128i sameTypeOn = sameType ? minusOne : zero;
  const __m128i gDistance = Load(g.distances);
  const __m128i gAngle = Load(g.angles);
  const __m128i gType = Load(g.neighborTypes);
  const __m128i gTypeMask = Load(g.neighborTypeMasks);
  const __m128i gRidge = Load(g.ridgeCounts);
  const __m128i gRidgeMask = Load(g.ridgeCountMasks);
  const __m128i gPresent = _mm_cmpgt_epi16(gDistance, minusOne);
  for (YInt32 i = 0; i < count; ++i) {
    const YFMatchPackedMinutia& p = arProbe[i];
    arCells[i] = 0;
    YInt64 cf = FeatureFactor(g.curvature, p.curvature, k.cmax);
    if (cf <= 0) continue;
    YInt64 gf = FeatureFactor(g.g, p.g, k.gmax);
    if (gf <= 0) continue;
    __m128i pDistance = Load(p.distances);
    __m128i keep = _mm_and_si128(gPresent, _mm_cmpgt_epi16(pDistance, minusOne));
    __m128i dd = Abs16(_mm_sub_epi16(gDistance, pDistance));
    keep = _mm_and_si128(keep, _mm_cmpgt_epi16(dmax, dd));
    __m128i da = Abs16(_mm_sub_epi16(gAngle, Load(p.angles)));
    da = _mm_min_epi16(da, _mm_sub_epi16(full, da));
    keep = _mm_and_si128(keep, _mm_cmpgt_epi16(amax, da));
    __m128i bothKnown = _mm_and_si128(gTypeMask, Load(p.neighborTypeMasks));
    __m128i equalTypes = _mm_cmpeq_epi16(gType, Load(p.neighborTypes));
    __m128i typeReject = _mm_andnot_si128(equalTypes, _mm_and_si128(bothKnown, typeRuleOn));
    keep = _mm_andnot_si128(typeReject, keep);
    __m128i typed = _mm_and_si128(sameTypeOn, _mm_and_si128(bothKnown, equalTypes));
    __m128i bothRidge = _mm_and_si128(gRidgeMask, Load(p.ridgeCountMasks));
    __m128i ridgeDiff = Abs16(_mm_sub_epi16(gRidge, Load(p.ridgeCounts)));
    __m128i limit = _mm_andnot_si128(typed, ones);
    __m128i ridgeReject = _mm_and_si128(bothRidge, _mm_cmpgt_epi16(ridgeDiff, limit));
    keep = _mm_andnot_si128(ridgeReject, keep);
    // No slot kept: every sum is 0, and so is the rounded score.
    if (_mm_movemask_epi8(keep) == 0) continue;
    __m128i sd = _mm_and_si128(keep, _mm_sub_epi16(dmax, dd));
    __m128i sa = _mm_and_si128(keep, _mm_sub_epi16(amax, da));
    alignas(16) YInt32 sums[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(sums),
                    Sums16(_mm_andnot_si128(typed, sa), _mm_andnot_si128(typed, sd), _mm_and_si128(sd, typed),
                           _mm_and_si128(sa, typed), ones));
    YInt64 sum = k.wa * sums[0] + k.wd * sums[1] + k.wdt * sums[2] + k.wat * sums[3];
    YInt64 score = (cf * gf * sum + pSimd->rounding[0]) >> 20;
    if (score != 0) arCells[i] = score > INT32_MAX ? INT32_MAX : static_cast<YInt32>(score);
  }
  return true;
}

#include "biometrics/matching/fmatch_lanes_kernel.h"

namespace {

// Eight 16-bit lanes for the lane kernel.
struct Sse2Lanes {
  using Vector = __m128i;
  static constexpr YInt32 kLanes = 8;
  Y_FMATCH_LANE_OPS(_mm, si128)
  static Vector Abs16(Vector v) { return _mm_max_epi16(v, _mm_sub_epi16(_mm_setzero_si128(), v)); }
  static Vector Rounding() { return _mm_set_epi32(0, 0x80000, 0, 0x80000); }
  static Vector Low32() { return _mm_set_epi32(0, -1, 0, -1); }
  // Cells 0..3 are lo, 4..7 hi.
  static void StoreCells(YInt32* p, Vector lo, Vector hi) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), lo);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 4), hi);
  }
  // Only cells from .. to - 1 of the eight.
  static void StoreCellsPart(YInt32* p, Vector lo, Vector hi, YInt32 from, YInt32 to) {
    alignas(16) YInt32 cells[8];
    _mm_store_si128(reinterpret_cast<__m128i*>(cells), lo);
    _mm_store_si128(reinterpret_cast<__m128i*>(cells + 4), hi);
    for (YInt32 i = from; i < to; ++i) p[i] = cells[i];
  }
};

// (f x sum + 0x80000) >> 20 of four non-negative sums, for constants under
// which no product leaves 31 bits (scoresFit32), each factor f below 2^16 in
// both halves of its lane: with sum = h x 2^16 + l, the product is l x f
// (both 16-bit halves of it) plus the low half of h x f moved up 16 bits.
inline __m128i Score32(__m128i sum, __m128i factor, __m128i rounding) {
  const __m128i low = _mm_mullo_epi16(sum, factor), high = _mm_mulhi_epu16(sum, factor);
  const __m128i product = _mm_add_epi32(low, _mm_slli_epi32(high, 16));
  return _mm_srli_epi32(_mm_add_epi32(product, rounding), 20);
}

// m ? b : a, lane by lane.
inline __m128i Select(__m128i m, __m128i a, __m128i b) {
  return _mm_or_si128(_mm_and_si128(m, b), _mm_andnot_si128(m, a));
}

// The candidate-pair scan of a row in 16-bit lanes (cells below 2^11, rows
// and positions below 2^15): the row's best cell and its position per lane
// (the first of equal cells, as each lane sees its positions rising), the
// sum of the cells in 32-bit lanes, and the columns' bests.
struct ScanLanes {
  using Row = YFMatchRowScanShort;
  __m128i rowMax, rowPos, sum, gallery;
  YInt16* arBestScore;
  YInt16* arBestGallery;
  // The scan of the row r.
  explicit ScanLanes(const Row& r) {
    const Row* const p = &r;
    rowMax = _mm_setzero_si128();
    rowPos = _mm_set1_epi16(-1);
    sum = _mm_setzero_si128();
    gallery = _mm_set1_epi16(static_cast<YInt16>(p->gallery));
    arBestScore = p->arBestScore;
    arBestGallery = p->arBestGallery;
  }
  // The row's best into p, where a cell is above 0: the highest lane, at the
  // lowest position among the lanes that hold it; and its sum.  Cells below
  // 2^11 and rows of fewer than 2^15 positions: the 32-bit sums are exact.
  void Finish(Row* p) const {
    __m128i m = _mm_max_epi16(rowMax, _mm_shuffle_epi32(rowMax, 0x4E));
    m = _mm_max_epi16(m, _mm_shuffle_epi32(m, 0xB1));
    m = _mm_max_epi16(m, _mm_shufflelo_epi16(_mm_shufflehi_epi16(m, 0xB1), 0xB1));
    if (_mm_cvtsi128_si32(m) & 0xFFFF) {
      __m128i at = Select(_mm_cmpeq_epi16(rowMax, m), _mm_set1_epi16(0x7FFF), rowPos);
      at = _mm_min_epi16(at, _mm_shuffle_epi32(at, 0x4E));
      at = _mm_min_epi16(at, _mm_shuffle_epi32(at, 0xB1));
      at = _mm_min_epi16(at, _mm_shufflelo_epi16(_mm_shufflehi_epi16(at, 0xB1), 0xB1));
      p->best = static_cast<YInt16>(_mm_cvtsi128_si32(at) & 0xFFFF);
    }
    __m128i total = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, 0x4E));
    total = _mm_add_epi32(total, _mm_shuffle_epi32(total, 0xB1));
    p->sum += _mm_cvtsi128_si32(total);
  }
};

// Eight cells of the row from position p on, those not visited 0.  The
// column bests are read and written whole: a lane not visited holds 0, which
// leaves its score and gallery row as they are (the arrays reach the end of
// the last byte step).
inline void ScanEight(ScanLanes* st, __m128i s, YInt32 p) {
  const __m128i positions =
      _mm_add_epi16(_mm_set1_epi16(static_cast<YInt16>(p)), _mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7));
  const __m128i above = _mm_cmpgt_epi16(s, st->rowMax);
  st->rowMax = _mm_max_epi16(st->rowMax, s);
  st->rowPos = Select(above, st->rowPos, positions);
  __m128i* pScore = reinterpret_cast<__m128i*>(st->arBestScore + p);
  __m128i* pGallery = reinterpret_cast<__m128i*>(st->arBestGallery + p);
  const __m128i score = _mm_loadu_si128(pScore);
  const __m128i raised = _mm_cmpgt_epi16(s, score);
  if (_mm_movemask_epi8(raised) != 0) {
    _mm_storeu_si128(pScore, _mm_max_epi16(s, score));
    _mm_storeu_si128(pGallery, Select(raised, _mm_loadu_si128(pGallery), st->gallery));
  }
  st->sum = _mm_add_epi32(st->sum, _mm_madd_epi16(s, _mm_set1_epi16(1)));
}

// Eight cells from their byte sums as (angle, distance) pairs (typed sums
// likewise): widened to 16 bits, the 16-bit lanes' weighting and scoring,
// stored where the byte mask visit (one bit a position) is set, and scanned
// into st from position p on when kScan.
template <bool kTyped, bool kScan>
[[gnu::always_inline]] inline void ScoreEight(const RowScoring<Sse2Lanes>& rs, const YInt16* arCurvatures,
                                              const YInt16* arGs, __m128i pairs, __m128i typedPairs, YInt32 visit,
                                              YInt32* arCells, ScanLanes* st, YInt32 p) {
  using V = Sse2Lanes;
  const __m128i zero = _mm_setzero_si128();
  const __m128i sumLo = Weigh<V, kTyped>(rs, _mm_unpacklo_epi8(pairs, zero), _mm_unpacklo_epi8(typedPairs, zero));
  const __m128i sumHi = Weigh<V, kTyped>(rs, _mm_unpackhi_epi8(pairs, zero), _mm_unpackhi_epi8(typedPairs, zero));
  const __m128i factors = FactorProducts<V>(rs, arCurvatures, arGs);
  __m128i lo, hi;
  if (rs.scoresFit32) {
    lo = Score32(sumLo, _mm_unpacklo_epi16(factors, factors), rs.rounding);
    hi = Score32(sumHi, _mm_unpackhi_epi16(factors, factors), rs.rounding);
  } else {
    lo = Score<V>(sumLo, _mm_unpacklo_epi16(factors, zero));
    hi = Score<V>(sumHi, _mm_unpackhi_epi16(factors, zero));
  }
  if (kScan) {
    __m128i cells16 = _mm_packs_epi32(lo, hi);
    if (visit != 0xFF) {
      const __m128i bits = _mm_setr_epi16(1, 2, 4, 8, 16, 32, 64, 128);
      const __m128i visited = _mm_and_si128(_mm_set1_epi16(static_cast<YInt16>(visit)), bits);
      cells16 = _mm_and_si128(cells16, _mm_cmpeq_epi16(visited, bits));
    }
    ScanEight(st, cells16, p);
  }
  if (visit == 0xFF) {
    V::StoreCells(arCells, lo, hi);
    return;
  }
  alignas(16) YInt32 cells[8];
  _mm_store_si128(reinterpret_cast<__m128i*>(cells), lo);
  _mm_store_si128(reinterpret_cast<__m128i*>(cells + 4), hi);
  for (; visit != 0; visit &= visit - 1) {
    const YInt32 i = __builtin_ctz(static_cast<unsigned>(visit));
    arCells[i] = cells[i];
  }
}

// Byte i of the 16 from kBelow + 16 - n is set when i < n (n in 0..16).
alignas(16) constexpr YUInt8 kBelow[32] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                           0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0,    0,    0,    0,    0,    0,
                                           0,    0,    0,    0,    0,    0,    0,    0,    0,    0};

// Sixteen byte lanes for the byte form's slot loop (fmatch_lanes_kernel.h):
// a step is half of a byte group and one 16-bit lane group, scored as two
// groups of eight cells.
struct Sse2Bytes : Sse2Lanes {
  using Vector = __m128i;
  using Scan = ScanLanes;
  using Lanes = Sse2Lanes;
  static constexpr YInt32 kStep = kYFMatchLaneCount;
  static_assert(kYFMatchByteLaneCount == 2 * kStep, "a step is half a byte group and one 16-bit lane group");
  Y_FMATCH_BYTE_OPS(_mm, si128)
  // The circular distance of two angles in bytes (256 a turn), min(|a - b|,
  // 256 - |a - b|): the difference d modulo 256, then the smaller of d and
  // 256 - d as unsigned bytes (128 for a half turn).
  static Vector CircularDiff8(Vector a, Vector b) {
    const __m128i d = _mm_sub_epi8(a, b);
    return _mm_min_epu8(d, _mm_sub_epi8(_mm_setzero_si128(), d));
  }
  // A slot's scores kept where kept is not 0, and 0 elsewhere: the bytes
  // where kept is 0 as a mask, cleared from each score.
  static Vector KeepMask(Vector kept) { return _mm_cmpeq_epi8(kept, _mm_setzero_si128()); }
  static Vector Keep(Vector v, Vector drop) { return _mm_andnot_si128(drop, v); }
  // The runs' byte masks, from a table of 16 set bytes and 16 clear ones.
  struct RunMasks {
    // Bytes below to and not below from.
    [[gnu::always_inline]] Vector In(YInt32 from, YInt32 to) const {
      const __m128i below = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kBelow + kStep - to));
      return _mm_andnot_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(kBelow + kStep - from)), below);
    }
  };
  // The used slots in rising order, their values broadcast once for the row
  // (a byte broadcast is several instructions in SSE2), with each one's
  // place in a byte group and its type and ridge bits.
  template <bool kTypes, bool kRidges>
  struct Slots {
    struct Slot {
      __m128i distance, angle, type, ridge;
    };
    Slot slots[8];
    __m128i ones = _mm_set1_epi8(1);
    YUInt32 offsets[8];
    YInt32 count = 0;
    YUInt32 typeKnown = 0, ridgeKnown = 0;  // bit j for the j-th used slot
    explicit Slots(const GalleryBytes& gb) {
      for (YUInt32 used = gb.used; used != 0; used &= used - 1) {
        const YUInt32 s = static_cast<YUInt32>(__builtin_ctz(used));
        Slot& slot = slots[count];
        slot.distance = Set8(gb.distances[s]);
        slot.angle = Set8(gb.angles[s]);
        if (kTypes) slot.type = Set8(gb.types[s]);
        if (kRidges) slot.ridge = Set8(gb.ridges[s]);
        offsets[count] = s * static_cast<YUInt32>(sizeof(YFMatchSlotBytes));
        typeKnown |= (gb.typeKnown >> s & 1) << count;
        ridgeKnown |= (gb.ridgeKnown >> s & 1) << count;
        ++count;
      }
    }
    YInt32 Count() const { return count; }
    std::size_t Offset(YInt32 j) const { return offsets[j]; }
    Vector Ones() const { return ones; }
    Vector Distance(YInt32 j) const { return slots[j].distance; }
    Vector Angle(YInt32 j) const { return slots[j].angle; }
    Vector Type(YInt32 j) const { return slots[j].type; }
    Vector Ridge(YInt32 j) const { return slots[j].ridge; }
    bool TypeKnown(YInt32 j) const { return (typeKnown >> j & 1) != 0; }
    bool RidgeKnown(YInt32 j) const { return (ridgeKnown >> j & 1) != 0; }
  };
  template <bool kTypes, bool kScan>
  [[gnu::always_inline]] static void ScoreStep(const RowScoring<Sse2Lanes>& rs, const YFMatchProbeLanes* lanes,
                                               YInt32 start, Vector, YInt32 visitBits, Vector sdu, Vector sau,
                                               Vector sdt, Vector sat, bool anySame, YInt32* arRow, ScanLanes* st) {
    if (kTypes && anySame) {
      ScoreSixteen<true, kScan>(rs, *lanes, start, visitBits, sdu, sau, sdt, sat, arRow, st);
    } else {
      ScoreSixteen<false, kScan>(rs, *lanes, start, visitBits, sdu, sau, sdu, sau, arRow, st);
    }
  }
  // The step's two groups of eight cells, each where a cell of it is
  // visited, from the byte sums as (angle, distance) pairs.
  template <bool kTyped, bool kScan>
  [[gnu::always_inline]] static void ScoreSixteen(const RowScoring<Sse2Lanes>& rs, const YFMatchProbeLanes& lanes,
                                                  YInt32 start, YInt32 visitBits, Vector sdu, Vector sau, Vector sdt,
                                                  Vector sat, YInt32* arRow, ScanLanes* st) {
    const YInt32 low = visitBits & 0xFF, high = visitBits >> 8;
    if (low != 0) {
      ScoreEight<kTyped, kScan>(rs, lanes.curvatures, lanes.gs, _mm_unpacklo_epi8(sau, sdu),
                                kTyped ? _mm_unpacklo_epi8(sat, sdt) : sau, low, arRow + start, st, start);
    }
    if (high != 0) {
      ScoreEight<kTyped, kScan>(rs, lanes.curvatures + 8, lanes.gs + 8, _mm_unpackhi_epi8(sau, sdu),
                                kTyped ? _mm_unpackhi_epi8(sat, sdt) : sau, high, arRow + start + 8, st, start + 8);
    }
  }
};

}  // namespace

bool YFMatchComparePairsBytesSse2Runs(const YFMatchKernelConstants& k, const YFMatchPackedMinutia& g,
                                      const YFMatchProbeLanes* arGroups, const YFMatchProbeBytes* arBytes,
                                      const YFMatchRun* arRuns, YInt32 runCount, YInt32* arRow) noexcept {
  return CompareBytesRuns<Sse2Bytes>(k, g, arGroups, arBytes, arRuns, runCount, arRow);
}

bool YFMatchComparePairsBytesSse2RunsScan(const YFMatchKernelConstants& k, const YFMatchPackedMinutia& g,
                                          const YFMatchProbeLanes* arGroups, const YFMatchProbeBytes* arBytes,
                                          const YFMatchRun* arRuns, YInt32 runCount, YInt32* arRow,
                                          YFMatchRowScanShort* pScan) noexcept {
  if (!k.bytesFit || !k.scoresFit32 || pScan->gallery < 0 || pScan->gallery > 32767) return false;
  for (YInt32 r = 0; r < runCount; ++r) {
    if (arRuns[r].end > 32767 - kYFMatchByteLaneCount) return false;
  }
  GalleryBytes gb;
  if (!MakeGalleryBytes(g, k.slots, &gb)) return false;
  pScan->best = -1;
  if (runCount == 0) return true;
  CompareBytesRow<Sse2Bytes, true>(k, g, gb, arGroups, arBytes, arRuns, runCount, arRow, pScan);
  return true;
}

bool YFMatchPackForLanesSse2Kernel(const YFMinutia& m, const YFNeighborEntry& entry, const YFMinutia* arMinutiae,
                                   YInt32 slots, YFMatchPackedMinutia* p) noexcept {
  static_assert(sizeof(YFMinutiaNeighbor) == 8, "slots of two words");
  p->curvature = m.Curvature;
  p->g = m.G;
  // The eight slots' index words and ridge counts, each in a 32-bit lane.
  auto load = [&](YInt32 s) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(&entry.slots[s])); };
  const __m128i a = load(0), b = load(2), c = load(4), d = load(6);
  auto evens = [](__m128i x, __m128i y) {
    return _mm_unpacklo_epi64(_mm_shuffle_epi32(x, 0x88), _mm_shuffle_epi32(y, 0x88));
  };
  auto odds = [](__m128i x, __m128i y) {
    return _mm_unpacklo_epi64(_mm_shuffle_epi32(x, 0xDD), _mm_shuffle_epi32(y, 0xDD));
  };
  const __m128i ones = _mm_set1_epi32(-1), low8 = _mm_set1_epi32(0xFF);
  const __m128i words[2] = {evens(a, b), evens(c, d)};
  const __m128i ridges[2] = {_mm_and_si128(odds(a, b), low8), _mm_and_si128(odds(c, d), low8)};
  __m128i used[2];
  for (YInt32 h = 0; h < 2; ++h) {
    const __m128i lanes = _mm_setr_epi32(4 * h, 4 * h + 1, 4 * h + 2, 4 * h + 3);
    used[h] = _mm_andnot_si128(_mm_cmpeq_epi32(words[h], ones), _mm_cmpgt_epi32(_mm_set1_epi32(slots), lanes));
  }
  // The neighbours' types, each read for a used slot (an empty one reads
  // minutia 0), their low 16 bits kept as the scalar form's cast keeps them.
  alignas(16) YInt32 index[8];
  const __m128i lowIndex = _mm_set1_epi32(0xFFFF);
  _mm_store_si128(reinterpret_cast<__m128i*>(index), _mm_and_si128(used[0], _mm_and_si128(words[0], lowIndex)));
  _mm_store_si128(reinterpret_cast<__m128i*>(index + 4), _mm_and_si128(used[1], _mm_and_si128(words[1], lowIndex)));
  for (YInt32 s = 0; s < 8; ++s) p->neighborTypes[s] = static_cast<YInt16>(arMinutiae[index[s]].Type);
  // Every other field lies in -256 .. 255: the signed packing keeps it.
  const __m128i empty = _mm_set1_epi32(kYFMatchEmptyDistance);
  __m128i counts[2], masks[2], distances[2], angles[2];
  for (YInt32 h = 0; h < 2; ++h) {
    const __m128i unknown = _mm_cmpeq_epi32(ridges[h], low8);
    counts[h] = _mm_or_si128(ridges[h], unknown);
    masks[h] = _mm_xor_si128(unknown, ones);
    const __m128i distance = _mm_and_si128(_mm_srli_epi32(words[h], 16), low8);
    distances[h] = _mm_or_si128(_mm_and_si128(used[h], distance), _mm_andnot_si128(used[h], empty));
    angles[h] = _mm_srli_epi32(words[h], 24);
  }
  auto store = [](YInt16* out, const __m128i* v) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packs_epi32(v[0], v[1]));
  };
  store(p->ridgeCounts, counts);
  store(p->ridgeCountMasks, masks);
  store(p->distances, distances);
  store(p->angles, angles);
  return true;
}

bool YFMatchComparePairsLanesSse(const YFMatchKernelConstants& k, const YFMatchPackedMinutia& g,
                                 const YFMatchProbeLanes* arGroups, YInt32 first, YInt32 end, YBoolean sameType,
                                 YBoolean galleryTypeKnown, YInt32* arRow) noexcept {
  if (!k.lanesFit) return false;
  CompareLanesRow<Sse2Lanes>(k, g, arGroups, first, end, sameType, galleryTypeKnown, arRow);
  return true;
}

#else

bool YFMatchPackForLanesSse2Kernel(const YFMinutia&, const YFNeighborEntry&, const YFMinutia*, YInt32,
                                   YFMatchPackedMinutia*) noexcept {
  return false;
}

bool YFMatchComparePairsBytesSse2Runs(const YFMatchKernelConstants&, const YFMatchPackedMinutia&,
                                      const YFMatchProbeLanes*, const YFMatchProbeBytes*, const YFMatchRun*, YInt32,
                                      YInt32*) noexcept {
  return false;
}

bool YFMatchComparePairsBytesSse2RunsScan(const YFMatchKernelConstants&, const YFMatchPackedMinutia&,
                                          const YFMatchProbeLanes*, const YFMatchProbeBytes*, const YFMatchRun*,
                                          YInt32, YInt32*, YFMatchRowScanShort*) noexcept {
  return false;
}

bool YFMatchComparePairsLanesSse(const YFMatchKernelConstants&, const YFMatchPackedMinutia&, const YFMatchProbeLanes*,
                                 YInt32, YInt32, YBoolean, YBoolean, YInt32*) noexcept {
  return false;
}

bool YFMatchComparePairsSse(const YFMatchKernelConstants&, YFMatchSimdConstants*, const YFMatchPackedMinutia&,
                            const YFMatchPackedMinutia*, YInt32, YBoolean, YBoolean, YInt32*) noexcept {
  return false;
}

#endif
