// The lane kernel of the similarity, written once over a vector form, and
// the vector operations both forms spell alike: the SSE2 file instantiates
// it with eight 16-bit lanes, the AVX2 file (built for that instruction set)
// with sixteen.  The byte form's slot loop and row dispatch are written here
// once too, over a bytes type each file gives with its own widening and
// scoring; the gallery's slots in bytes, for both, are made here (in 128-bit
// lanes).  Everything here has internal linkage, so that each file
// keeps the code its own instruction set made.
#pragma once

#include "biometrics/matching/matching_internal.h"

#include <cstddef>
#include <type_traits>

// The lane operations whose intrinsics are named alike at both widths, for
// the body of a lanes type after its Vector: mm is the intrinsics' prefix
// (_mm or _mm256), si the whole-register suffix (si128 or si256).  The
// operations whose forms differ (the absolute value, the 64-bit constants,
// the stores) each lanes type writes itself.
#define Y_FMATCH_LANE_OPS(mm, si)                                                                    \
  static Vector Zero() { return mm##_setzero_##si(); }                                               \
  static Vector Load(const YInt16* p) { return mm##_load_##si(reinterpret_cast<const Vector*>(p)); } \
  static Vector Set16(YInt16 v) { return mm##_set1_epi16(v); }                                       \
  static Vector Set32(YInt32 v) { return mm##_set1_epi32(v); }                                       \
  static Vector Add16(Vector a, Vector b) { return mm##_add_epi16(a, b); }                           \
  static Vector Sub16(Vector a, Vector b) { return mm##_sub_epi16(a, b); }                           \
  static Vector SubsU16(Vector a, Vector b) { return mm##_subs_epu16(a, b); }                        \
  static Vector Max16(Vector a, Vector b) { return mm##_max_epi16(a, b); }                           \
  static Vector Min16(Vector a, Vector b) { return mm##_min_epi16(a, b); }                           \
  static Vector CmpGt16(Vector a, Vector b) { return mm##_cmpgt_epi16(a, b); }                       \
  static Vector CmpEq16(Vector a, Vector b) { return mm##_cmpeq_epi16(a, b); }                       \
  static Vector And(Vector a, Vector b) { return mm##_and_##si(a, b); }                              \
  static Vector AndNot(Vector a, Vector b) { return mm##_andnot_##si(a, b); }                        \
  static Vector Or(Vector a, Vector b) { return mm##_or_##si(a, b); }                                \
  static Vector Mullo16(Vector a, Vector b) { return mm##_mullo_epi16(a, b); }                       \
  static Vector Madd(Vector a, Vector b) { return mm##_madd_epi16(a, b); }                           \
  static Vector Add32(Vector a, Vector b) { return mm##_add_epi32(a, b); }                           \
  static Vector UnpackLo16(Vector a, Vector b) { return mm##_unpacklo_epi16(a, b); }                 \
  static Vector UnpackHi16(Vector a, Vector b) { return mm##_unpackhi_epi16(a, b); }                 \
  static Vector MulEven(Vector a, Vector b) { return mm##_mul_epu32(a, b); }                         \
  static Vector Add64(Vector a, Vector b) { return mm##_add_epi64(a, b); }                           \
  static Vector Srli64By32(Vector a) { return mm##_srli_epi64(a, 32); }                              \
  static Vector Srli64By20(Vector a) { return mm##_srli_epi64(a, 20); }                              \
  static Vector Slli64By32(Vector a) { return mm##_slli_epi64(a, 32); }

// The byte operations both byte forms spell alike, for the body of a bytes
// type that takes the lane operations of its width from its lanes type (mm
// and si as above).
#define Y_FMATCH_BYTE_OPS(mm, si)                                                                            \
  static Vector LoadBytes(const YUInt8* p) { return mm##_load_##si(reinterpret_cast<const Vector*>(p)); }    \
  static Vector Set8(YInt32 v) { return mm##_set1_epi8(static_cast<char>(v)); }                              \
  static Vector Add8(Vector a, Vector b) { return mm##_add_epi8(a, b); }                                     \
  static Vector Sub8(Vector a, Vector b) { return mm##_sub_epi8(a, b); }                                     \
  static Vector Subs8(Vector a, Vector b) { return mm##_subs_epu8(a, b); }                                   \
  static Vector Adds8(Vector a, Vector b) { return mm##_adds_epu8(a, b); }                                   \
  static Vector Min8(Vector a, Vector b) { return mm##_min_epu8(a, b); }                                     \
  static Vector CmpEq8(Vector a, Vector b) { return mm##_cmpeq_epi8(a, b); }                                 \
  static YInt32 MoveMask8(Vector v) { return mm##_movemask_epi8(v); }                                        \
  /* |a - b| of unsigned bytes. */                                                                           \
  static Vector AbsDiff8(Vector a, Vector b) { return mm##_or_##si(mm##_subs_epu8(a, b), mm##_subs_epu8(b, a)); }

namespace {

// The gallery minutia's slot s as broadcast lanes, with what its tests need.
template <typename V>
struct GallerySlot {
  YInt32 s;
  bool typeKnown;   // the neighbour's type is known (above 0)
  bool ridgeKnown;  // the slot carries a ridge count
  typename V::Vector distance, angle, type, ridge;
};

// (f x sum + 0x80000) >> 20 of four or eight non-negative int32 sums and
// factors below 2^16, in 64 bits; each result is below 2^27.
template <typename V>
inline typename V::Vector Score(typename V::Vector sum, typename V::Vector factor) {
  typename V::Vector rounding = V::Rounding(), even = V::MulEven(sum, factor);
  typename V::Vector odd = V::MulEven(V::Srli64By32(sum), V::Srli64By32(factor));
  even = V::Srli64By20(V::Add64(even, rounding));
  odd = V::Srli64By20(V::Add64(odd, rounding));
  return V::Or(V::And(even, V::Low32()), V::Slli64By32(odd));
}

// What the byte forms' scoring of a row's steps reads of the constants and
// of the gallery minutia, made once a row (read in the loop, they would be
// read again from memory after every store of cells, which may alias them):
// the weight pairs and the scores' rounding (0x80000) as 32-bit lanes, the
// maxima of curvature and G, 255 (unknown) and, where
// known (not 255), the gallery's values broadcast, and whether the cells
// score in 32-bit lanes with both factors at their maxima whatever the
// probe's values (both gallery values unknown), with that factor.
template <typename V>
struct RowScoring {
  using Vector = typename V::Vector;
  Vector untypedWeights, typedWeights, bothMaxFactor, rounding, cmax, gmax, unknown;
  Vector curvature, g;  // set only where known
  bool curvatureKnown, gKnown, scoresFit32, bothMax;
  RowScoring(const YFMatchKernelConstants& k, const YFMatchPackedMinutia& m)
      : untypedWeights(V::Set32(static_cast<YInt32>((k.wd << 16) | k.wa))),
        typedWeights(V::Set32(static_cast<YInt32>((k.wdt << 16) | k.wat))),
        bothMaxFactor(V::Set32(k.cmax * k.gmax)),
        rounding(V::Set32(0x80000)),
        cmax(V::Set16(static_cast<YInt16>(k.cmax))),
        gmax(V::Set16(static_cast<YInt16>(k.gmax))),
        unknown(V::Set16(255)),
        curvatureKnown(m.curvature != 255),
        gKnown(m.g != 255),
        scoresFit32(k.scoresFit32),
        bothMax(k.scoresFit32 && m.curvature == 255 && m.g == 255) {
    if (curvatureKnown) curvature = V::Set16(static_cast<YInt16>(m.curvature));
    if (gKnown) g = V::Set16(static_cast<YInt16>(m.g));
  }
};

// The weighted sums of byte-step cells in 32-bit lanes from their distance
// and angle sums as 16-bit pairs (the angle sum low, the distance sum high,
// one pair a cell): wd and wa on the untyped pairs, plus, when kTyped, wdt
// and wat on the typed ones.
template <typename V, bool kTyped>
[[gnu::always_inline]] inline typename V::Vector Weigh(const RowScoring<V>& rs, typename V::Vector untyped,
                                                       typename V::Vector typed) {
  typename V::Vector sum = V::Madd(untyped, rs.untypedWeights);
  if (kTyped) sum = V::Add32(sum, V::Madd(typed, rs.typedWeights));
  return sum;
}

// The curvature or G factors of the probe lanes against the gallery's value
// v, given broadcast with max (1..255) and 255 (unknown): max where either
// is 255, else max - |v - p|, kept at 0 or above (the difference, taken as 0
// where the probe's value is unknown, subtracted from max with unsigned
// saturation).
template <typename V>
[[gnu::always_inline]] inline typename V::Vector FeatureFactors(bool known, typename V::Vector v,
                                                                typename V::Vector max, typename V::Vector unknown,
                                                                const YInt16* arProbe) {
  if (!known) return max;
  typename V::Vector p = V::Load(arProbe);
  typename V::Vector d = V::AndNot(V::CmpEq16(p, unknown), V::Abs16(V::Sub16(v, p)));
  return V::SubsU16(max, d);
}

// The same from the gallery's value v and max.
template <typename V>
inline typename V::Vector FeatureFactors(YInt32 v, const YInt16* arProbe, YInt32 max) {
  return FeatureFactors<V>(v != 255, V::Set16(static_cast<YInt16>(v)), V::Set16(static_cast<YInt16>(max)),
                           V::Set16(255), arProbe);
}

// The curvature and G factors' product of the probe lanes for a row.
template <typename V>
[[gnu::always_inline]] inline typename V::Vector FactorProducts(const RowScoring<V>& rs, const YInt16* arCurvatures,
                                                                const YInt16* arGs) {
  return V::Mullo16(FeatureFactors<V>(rs.curvatureKnown, rs.curvature, rs.cmax, rs.unknown, arCurvatures),
                    FeatureFactors<V>(rs.gKnown, rs.g, rs.gmax, rs.unknown, arGs));
}

// The cells of one run, the slot tests chosen once per row: kTypes when a
// type rule or typed sums can apply to some slot, kRidges when some gallery
// slot carries a ridge count.  A step takes V::kLanes positions.
template <typename V, bool kTypes, bool kRidges>
void CompareLanes(const YFMatchKernelConstants& k, const YFMatchPackedMinutia& g, const GallerySlot<V>* arSlots,
                  YInt32 slotCount, const YFMatchProbeLanes* arGroups, YInt32 first, YInt32 end, bool sameType,
                  bool typeRule, YInt32* arRow) {
  using Vector = typename V::Vector;
  constexpr YInt32 kLanes = V::kLanes;
  const Vector zero = V::Zero();
  const Vector ones = V::Set16(1);
  const Vector full = V::Set16(256);
  const Vector dmax = V::Set16(static_cast<YInt16>(k.dmax));
  const Vector amax = V::Set16(static_cast<YInt16>(k.amax));
  const Vector untypedWeights = V::Set32(static_cast<YInt32>((k.wd << 16) | k.wa));
  const Vector typedWeights = V::Set32(static_cast<YInt32>((k.wdt << 16) | k.wat));
  for (YInt32 start = first / kLanes * kLanes; start < end; start += kLanes) {
    const YFMatchProbeLanes& lanes = arGroups[start / kYFMatchLaneCount];
    const YInt32 offset = start % kYFMatchLaneCount;
    Vector sdu = zero, sau = zero, sdt = zero, sat = zero;
    for (YInt32 j = 0; j < slotCount; ++j) {
      const GallerySlot<V>& slot = arSlots[j];
      const YFMatchSlotLanes& p = lanes.slots[slot.s];
      // An empty probe slot's distance is far below any gallery distance:
      // its difference passes every limit the kernel takes.
      Vector dd = V::Abs16(V::Sub16(slot.distance, V::Load(p.distances + offset)));
      Vector keep = V::CmpGt16(dmax, dd);
      Vector da = V::Abs16(V::Sub16(slot.angle, V::Load(p.angles + offset)));
      da = V::Min16(da, V::Sub16(full, da));
      keep = V::And(keep, V::CmpGt16(amax, da));
      Vector typed = zero;
      if (kTypes && slot.typeKnown) {
        // A known gallery type equal to the probe's means both are known.
        Vector equal = V::CmpEq16(slot.type, V::Load(p.neighborTypes + offset));
        if (typeRule) keep = V::AndNot(V::AndNot(equal, V::Load(p.neighborTypeMasks + offset)), keep);
        if (sameType) typed = equal;
      }
      if (kRidges && slot.ridgeKnown) {
        Vector ridgeDiff = V::Abs16(V::Sub16(slot.ridge, V::Load(p.ridgeCounts + offset)));
        Vector limit = V::Add16(ones, typed);  // 0 for a typed slot, else 1
        keep = V::AndNot(V::And(V::Load(p.ridgeCountMasks + offset), V::CmpGt16(ridgeDiff, limit)), keep);
      }
      Vector sd = V::And(keep, V::Sub16(dmax, dd));
      Vector sa = V::And(keep, V::Sub16(amax, da));
      if (kTypes && sameType && slot.typeKnown) {
        sdt = V::Add16(sdt, V::And(typed, sd));
        sat = V::Add16(sat, V::And(typed, sa));
        sd = V::AndNot(typed, sd);
        sa = V::AndNot(typed, sa);
      }
      sdu = V::Add16(sdu, sd);
      sau = V::Add16(sau, sa);
    }
    Vector factors = V::Mullo16(FeatureFactors<V>(g.curvature, lanes.curvatures + offset, k.cmax),
                                FeatureFactors<V>(g.g, lanes.gs + offset, k.gmax));
    Vector sumLo = V::Madd(V::UnpackLo16(sau, sdu), untypedWeights);
    Vector sumHi = V::Madd(V::UnpackHi16(sau, sdu), untypedWeights);
    if (kTypes && sameType) {
      sumLo = V::Add32(sumLo, V::Madd(V::UnpackLo16(sat, sdt), typedWeights));
      sumHi = V::Add32(sumHi, V::Madd(V::UnpackHi16(sat, sdt), typedWeights));
    }
    Vector lo = Score<V>(sumLo, V::UnpackLo16(factors, zero));
    Vector hi = Score<V>(sumHi, V::UnpackHi16(factors, zero));
    if (start >= first && start + kLanes <= end) {
      V::StoreCells(arRow + start, lo, hi);
    } else {
      YInt32 from = start > first ? start : first, to = start + kLanes < end ? start + kLanes : end;
      V::StoreCellsPart(arRow + start, lo, hi, from - start, to - start);
    }
  }
}

// The gallery minutia's slots in bytes, and which of them are used, have a
// known type and carry a ridge count (bit s for slot s).
struct GalleryBytes {
  YUInt8 distances[8], angles[8], types[8], ridges[8];
  YUInt8 knownMasks[16];  // 0xFF for a known type (0..7), a ridge count (8..15)
  YUInt32 used, typeKnown, ridgeKnown;
};

// The gallery's slots in bytes; false when a used slot holds a value no byte
// lane keeps exactly (a distance, angle or known ridge count outside 0..255,
// a known type above 254).
inline bool MakeGalleryBytes(const YFMatchPackedMinutia& g, YInt32 slots, GalleryBytes* p) {
  auto load = [](const YInt16* q) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(q)); };
  const __m128i zero = _mm_setzero_si128(), byteMax = _mm_set1_epi16(255);
  const __m128i d = load(g.distances), a = load(g.angles), t = load(g.neighborTypes), r = load(g.ridgeCounts);
  const __m128i inSlots = _mm_cmpgt_epi16(_mm_set1_epi16(static_cast<YInt16>(slots)), _mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7));
  const __m128i used = _mm_and_si128(inSlots, _mm_cmpgt_epi16(d, _mm_set1_epi16(-1)));
  const __m128i typeKnown = _mm_and_si128(used, _mm_cmpgt_epi16(t, zero));
  const __m128i ridgeKnown = _mm_andnot_si128(_mm_cmpeq_epi16(load(g.ridgeCountMasks), zero), used);
  auto outside = [&](__m128i v) { return _mm_or_si128(_mm_cmpgt_epi16(v, byteMax), _mm_cmpgt_epi16(zero, v)); };
  __m128i bad = _mm_and_si128(used, _mm_or_si128(_mm_cmpgt_epi16(d, byteMax), outside(a)));
  bad = _mm_or_si128(bad, _mm_and_si128(typeKnown, _mm_cmpgt_epi16(t, _mm_set1_epi16(254))));
  bad = _mm_or_si128(bad, _mm_and_si128(ridgeKnown, outside(r)));
  if (_mm_movemask_epi8(bad) != 0) return false;
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p->distances), _mm_packus_epi16(d, a));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p->types), _mm_packus_epi16(t, r));
  const __m128i known = _mm_packs_epi16(typeKnown, ridgeKnown);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p->knownMasks), known);
  const YUInt32 knownBits = static_cast<YUInt32>(_mm_movemask_epi8(known));
  p->used = static_cast<YUInt32>(_mm_movemask_epi8(_mm_packs_epi16(used, zero)));
  p->typeKnown = knownBits & 0xFF;
  p->ridgeKnown = knownBits >> 8;
  return true;
}

// The runs of one row: the gallery's used slots broadcast once for all of
// them, then for each run the kernel form its slots need.
template <typename V>
void CompareLanesRuns(const YFMatchKernelConstants& k, const YFMatchPackedMinutia& g,
                      const YFMatchProbeLanes* arGroups, const YFMatchRun* arRuns, YInt32 runCount, YInt32* arRow) {
  GallerySlot<V> slots[8];
  YInt32 slotCount = 0;
  bool anyTypeKnown = false, anyRidge = false;
  for (YInt32 s = 0; s < k.slots; ++s) {
    // An empty gallery slot adds nothing to any cell.
    if (g.distances[s] < 0) continue;
    GallerySlot<V>& slot = slots[slotCount++];
    slot.s = s;
    slot.typeKnown = g.neighborTypes[s] > 0;
    slot.ridgeKnown = g.ridgeCountMasks[s] != 0;
    slot.distance = V::Set16(g.distances[s]);
    slot.angle = V::Set16(g.angles[s]);
    slot.type = V::Set16(g.neighborTypes[s]);
    slot.ridge = V::Set16(g.ridgeCounts[s]);
    anyTypeKnown = anyTypeKnown || slot.typeKnown;
    anyRidge = anyRidge || slot.ridgeKnown;
  }
  for (YInt32 r = 0; r < runCount; ++r) {
    const YFMatchRun& run = arRuns[r];
    bool same = run.sameType != 0;
    bool typeRule = run.galleryTypeKnown != 0 && !same;
    bool anyType = anyTypeKnown && (same || typeRule);
    if (anyType) {
      if (anyRidge) {
        CompareLanes<V, true, true>(k, g, slots, slotCount, arGroups, run.first, run.end, same, typeRule, arRow);
      } else {
        CompareLanes<V, true, false>(k, g, slots, slotCount, arGroups, run.first, run.end, same, typeRule, arRow);
      }
    } else if (anyRidge) {
      CompareLanes<V, false, true>(k, g, slots, slotCount, arGroups, run.first, run.end, same, typeRule, arRow);
    } else {
      CompareLanes<V, false, false>(k, g, slots, slotCount, arGroups, run.first, run.end, same, typeRule, arRow);
    }
  }
}

// The row of one run.
template <typename V>
void CompareLanesRow(const YFMatchKernelConstants& k, const YFMatchPackedMinutia& g,
                     const YFMatchProbeLanes* arGroups, YInt32 first, YInt32 end, YBoolean sameType,
                     YBoolean galleryTypeKnown, YInt32* arRow) {
  const YFMatchRun run = {first, end, sameType, galleryTypeKnown};
  CompareLanesRuns<V>(k, g, arGroups, &run, 1, arRow);
}

// The cells of all runs of a row in byte lanes, B::kStep positions a step,
// each step once for every run that meets it: which cells a run covers and
// its type flags become byte masks.  kTypes when a type rule or typed sums
// can apply to some slot, kRidges when some gallery slot carries a ridge
// count.  Every per-slot score is below 32 and the sums of all slots stay
// below 256 (YFMatchBytesApply), so they are summed in bytes and handed to
// B::ScoreStep, which widens, weights, stores and scans them.  B gives the
// byte operations, the run masks (RunMasks), the gallery's used slots
// (Slots, made by the caller, with a vector of ones read where the ridge
// test needs it), the scan's lanes (Scan, a local made from
// the row's scan pScan when kScan, which it finishes) and its lanes type
// (Lanes).  Not inlined: the slots and the vector of ones then come from
// the caller's memory, which the stores of cells may alias, so that the
// compilers read them where the slot loop needs them (one broadcast or
// operand from memory each) rather than make them again at each slot or
// hold them for the row on the stack.
template <typename B, bool kTypes, bool kRidges, bool kScan>
[[gnu::noinline]] void CompareBytes(const YFMatchKernelConstants& k, const YFMatchPackedMinutia& g,
                                    const typename B::template Slots<kTypes, kRidges>& slots,
                                    const YFMatchProbeLanes* arGroups, const YFMatchProbeBytes* arBytes,
                                    const YFMatchRun* arRuns, YInt32 runCount, bool anySame, YInt32* arRow,
                                    typename B::Scan::Row* pScan) {
  using Vector = typename B::Vector;
  constexpr YInt32 kStep = B::kStep;
  static_assert(kYFMatchByteLaneCount % kStep == 0, "a step lies within one byte group");
  const typename B::Scan::Row none{};
  typename B::Scan scan(kScan ? *pScan : none);
  const typename B::RunMasks masks;
  const RowScoring<typename B::Lanes> rs(k, g);
  const Vector zero = B::Zero();
  // 255 - dmax: a difference x saturated up by it is 255 - (dmax - x) below
  // dmax, 255 from dmax on.
  const Vector dmaxComplement = B::Set8(255 - static_cast<YInt32>(k.dmax));
  const Vector amax = B::Set8(k.amax);
  YInt32 first = arRuns[0].first, end = arRuns[0].end;
  for (YInt32 r = 1; r < runCount; ++r) {
    if (arRuns[r].first < first) first = arRuns[r].first;
    if (arRuns[r].end > end) end = arRuns[r].end;
  }
  // A row of one run (most of them): its cells' mask at each step from the
  // run's bounds alone, its type flags the same for every cell.
  const bool oneRun = runCount == 1;
  const bool oneSame = arRuns[0].sameType != 0, oneRule = !oneSame && arRuns[0].galleryTypeKnown != 0;
  // The step's first position, its probe bytes (slot s of them lies s x
  // sizeof(YFMatchSlotBytes) bytes on) and its first 16-bit lane group, each
  // moved on by a step.
  YInt32 start = first / kStep * kStep;
  const YUInt32 firstAt = static_cast<YUInt32>(start);
  const YUInt8* base = reinterpret_cast<const YUInt8*>(arBytes + firstAt / kYFMatchByteLaneCount) +
                       firstAt % kYFMatchByteLaneCount;
  const YFMatchProbeLanes* lanes = arGroups + firstAt / kYFMatchLaneCount;
  auto advance = [&] {
    // The next byte group once a step reaches a group's end.
    const bool groupEnd = kStep == kYFMatchByteLaneCount || (start & kStep) != 0;
    base += groupEnd ? sizeof(YFMatchProbeBytes) - (kYFMatchByteLaneCount - kStep) : kStep;
    lanes += kStep / kYFMatchLaneCount;
  };
  for (; start < end; advance(), start += kStep) {
    // The cells of this step that the runs visit, and those of them in a
    // same-type run or under the type rule.
    Vector visit, same, rule;
    if (oneRun) {
      visit = masks.In(first > start ? first - start : 0, end - start < kStep ? end - start : kStep);
      same = oneSame ? visit : zero;
      rule = oneRule ? visit : zero;
    } else {
      visit = same = rule = zero;
      for (YInt32 r = 0; r < runCount; ++r) {
        const YFMatchRun& run = arRuns[r];
        if (run.first >= start + kStep || run.end <= start) continue;
        YInt32 from = run.first > start ? run.first - start : 0;
        YInt32 to = run.end < start + kStep ? run.end - start : kStep;
        const Vector in = masks.In(from, to);
        visit = B::Or(visit, in);
        if (run.sameType != 0) {
          same = B::Or(same, in);
        } else if (run.galleryTypeKnown != 0) {
          rule = B::Or(rule, in);
        }
      }
    }
    const YInt32 visitBits = B::MoveMask8(visit);
    if (visitBits == 0) continue;
    Vector sdu = zero, sau = zero, sdt = zero, sat = zero;
    // The row's used gallery slots in turn (in any order the byte sums are
    // the same).  A loop rather than a jump into unrolled slots: the jump's
    // target, which changes from row to row, is the slower on the clock.
    for (YInt32 j = 0, n = slots.Count(); j < n; ++j) {
      const YUInt8* const p = base + slots.Offset(j);
      auto load = [p](std::size_t field) { return B::LoadBytes(p + field); };
      // The distance and angle scores, 0 where a limit fails; an empty probe
      // slot's distance score is 0.  The distance's, dmax - x where x is
      // below dmax, is the complement of x saturated up by 255 - dmax, taken
      // where the probe slot is used (which needs no register for dmax).
      const Vector distanceDiff = B::AbsDiff8(slots.Distance(j), load(offsetof(YFMatchSlotBytes, distances)));
      Vector sd = B::AndNot(B::Adds8(distanceDiff, dmaxComplement), load(offsetof(YFMatchSlotBytes, used)));
      Vector sa = B::Subs8(amax, B::CircularDiff8(slots.Angle(j), load(offsetof(YFMatchSlotBytes, angles))));
      // Both scores are kept where the smaller of them is not 0 and no type
      // or ridge count test fails.
      Vector kept = B::Min8(sd, sa);
      // The ridge counts' test where the gallery slot has one: within limit
      // (0 for a typed slot, else 1) where the smaller of the difference and
      // the limit is the difference.
      auto ridges = [&](Vector limit) __attribute__((always_inline)) {
        if (!kRidges || !slots.RidgeKnown(j)) return;
        const Vector ridgeDiff = B::AbsDiff8(slots.Ridge(j), load(offsetof(YFMatchSlotBytes, ridgeCounts)));
        const Vector within = B::CmpEq8(B::Min8(ridgeDiff, limit), ridgeDiff);
        kept = B::AndNot(B::AndNot(within, load(offsetof(YFMatchSlotBytes, ridgeCountMasks))), kept);
      };
      // The rows that take this form have known types in most slots.
      Vector typed = zero;
      if (kTypes && slots.TypeKnown(j)) [[likely]] {
        // A known gallery type equal to the probe's means both are known.
        const Vector equal = B::CmpEq8(slots.Type(j), load(offsetof(YFMatchSlotBytes, neighborTypes)));
        kept = B::AndNot(B::And(rule, B::AndNot(equal, load(offsetof(YFMatchSlotBytes, neighborTypeMasks)))), kept);
        typed = B::And(same, equal);
      }
      ridges(B::Add8(typed, slots.Ones()));
      const Vector keep = B::KeepMask(kept);
      sd = B::Keep(sd, keep);
      sa = B::Keep(sa, keep);
      // sdu and sau sum every kept slot, the typed ones taken out after the
      // loop.
      if (kTypes) {
        sdt = B::Add8(sdt, B::And(typed, sd));
        sat = B::Add8(sat, B::And(typed, sa));
      }
      sdu = B::Add8(sdu, sd);
      sau = B::Add8(sau, sa);
    }
    if (kTypes) {
      sdu = B::Sub8(sdu, sdt);
      sau = B::Sub8(sau, sat);
    }
    B::template ScoreStep<kTypes, kScan>(rs, lanes, start, visit, visitBits, sdu, sau, sdt, sat, anySame, arRow,
                                         &scan);
  }
  if (kScan) scan.Finish(pScan);
}

// The byte form's row: the slot tests chosen once for all its runs, the
// row's scan in pScan when kScan.
template <typename B, bool kScan>
void CompareBytesRow(const YFMatchKernelConstants& k, const YFMatchPackedMinutia& g, const GalleryBytes& gb,
                     const YFMatchProbeLanes* arGroups, const YFMatchProbeBytes* arBytes, const YFMatchRun* arRuns,
                     YInt32 runCount, YInt32* arRow, typename B::Scan::Row* pScan) {
  const bool anyTypeKnown = gb.typeKnown != 0, anyRidge = gb.ridgeKnown != 0;
  bool anySame = false, anyRule = false;
  for (YInt32 r = 0; r < runCount; ++r) {
    anySame = anySame || arRuns[r].sameType != 0;
    anyRule = anyRule || (arRuns[r].sameType == 0 && arRuns[r].galleryTypeKnown != 0);
  }
  auto compare = [&](auto types, auto ridges) {
    constexpr bool kTypes = decltype(types)::value, kRidges = decltype(ridges)::value;
    const typename B::template Slots<kTypes, kRidges> slots(gb);
    CompareBytes<B, kTypes, kRidges, kScan>(k, g, slots, arGroups, arBytes, arRuns, runCount, anySame, arRow,
                                            pScan);
  };
  if (anyTypeKnown && (anySame || anyRule)) {
    if (anyRidge) {
      compare(std::true_type{}, std::true_type{});
    } else {
      compare(std::true_type{}, std::false_type{});
    }
  } else if (anyRidge) {
    compare(std::false_type{}, std::true_type{});
  } else {
    compare(std::false_type{}, std::false_type{});
  }
}

// The byte form over all runs of a row: false, with nothing written, where
// the limits or the gallery's slots do not fit byte lanes.
template <typename B>
[[gnu::always_inline]] inline bool CompareBytesRuns(const YFMatchKernelConstants& k, const YFMatchPackedMinutia& g,
                                                    const YFMatchProbeLanes* arGroups,
                                                    const YFMatchProbeBytes* arBytes, const YFMatchRun* arRuns,
                                                    YInt32 runCount, YInt32* arRow) {
  if (!k.bytesFit) return false;
  GalleryBytes gb;
  if (!MakeGalleryBytes(g, k.slots, &gb)) return false;
  if (runCount == 0) return true;
  CompareBytesRow<B, false>(k, g, gb, arGroups, arBytes, arRuns, runCount, arRow, nullptr);
  return true;
}

}  // namespace
