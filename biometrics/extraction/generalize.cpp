// Generalisation: 3 to 10 records of one finger (or palm) matched with each
// other by an internal matcher, ranked by their summed scores, and the best
// one returned, or the best few merged.  A merged minutia is the mean of the
// minutiae found for it in the merged records, carried into the base's frame
// by the matcher's alignment; it survives only when enough records hold it,
// and its ridge counts are chosen by vote.  The matcher's details are read
// through the matching's internal contract.
#include "biometrics/extraction/generalize_private.h"
#include "biometrics/matching/matching_internal.h"

#include <utility>

namespace {

constexpr YInt32 kMaxRecords = kYFGeneralizeMaxRecordCount;

// A merged minutia of m records must be found in l of them with
// l * A[m] >= m * B[m], A[m] = kSupport[m] and B[m] = kSupport[m + 10].
constexpr YInt32 kSupport[21] = {0, 3, 3, 3, 2, 5, 2, 7, 8, 3, 5, 2, 2, 2, 1, 3, 1, 4, 5, 2, 3};

// The matcher parameters generalisation sets (finger ids; a palm id is the
// finger id plus YM_PALM_PARAMETER_OFFSET).
constexpr YInt32 kFingersMode = 4536;
constexpr YInt32 kMaximalRotation = 3737;
constexpr YInt32 kSubRecordUseMinScore = 4687;
constexpr YInt32 kSubRecordUseMaxScore = 4688;

// One physical minutia: its index in each record (-1: not found there).
struct Track {
  YInt32 valid;
  YInt32 slots[kMaxRecords];
};

Track NewTrack(YInt32 valid) {
  Track track{valid, {}};
  for (YInt32& slot : track.slots) slot = -1;
  return track;
}

// The elements of an owned list, as T.
template <typename T>
T* Items(const YFExtractOwnedList& list) noexcept {
  return static_cast<T*>(list.get()->items);
}

// The alignment and the pairs of one sub-matching details.
struct Pairing {
  YInt32 count;  // -1: no pairing was made
  const YFMatedMinutia* pairs;
  YInt32 rotation;
  YInt32 centerX;
  YInt32 centerY;
  YInt32 translationX;
  YInt32 translationY;
};

YResult ReadPairing(HYMatchingDetails hSub, Pairing* pPairing) noexcept {
  if (hSub == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  Y_CHECK(YFSubMatchingDetailsGetMatchedCount(hSub, &pPairing->count));
  const YFSubMatchingDetails_* p = YFSubMatchingDetailsOfUnchecked(hSub);
  if (pPairing->count > 0 && (p->matedMinutiae == nullptr || pPairing->count > p->capacity)) {
    return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  }
  pPairing->pairs = p->matedMinutiae;
  pPairing->rotation = p->rotation;
  pPairing->centerX = p->centerX;
  pPairing->centerY = p->centerY;
  pPairing->translationX = p->translationX;
  pPairing->translationY = p->translationY;
  return Y_OK;
}

bool InRange(YInt32 index, const YFSubRecord_* pSet) { return index >= 0 && index < pSet->minutiae.count; }

// Pair (a, b) of records p and q, minutia a of p matched with minutia b of
// q, joins, extends or invalidates the tracks that hold either.
YResult AddPair(YList* pTracks, YInt32 m, YInt32 p, YInt32 a, YInt32 q, YInt32 b) noexcept {
  Track* ar = static_cast<Track*>(pTracks->items);
  YInt32 v = -1, w = -1;
  bool allValid = true;
  for (YInt32 t = 0; t < pTracks->count; ++t) {
    if (ar[t].slots[p] == a) {
      v = t;
      if (!ar[t].valid) allValid = false;
      if (w >= 0) break;
    }
    if (ar[t].slots[q] == b) {
      w = t;
      if (!ar[t].valid) allValid = false;
      if (v >= 0) break;
    }
  }
  if (!allValid) {
    if (v >= 0) ar[v].valid = 0;
    if (w >= 0) ar[w].valid = 0;
    return Y_OK;
  }
  if (v < 0 && w < 0) {
    Track track = NewTrack(1);
    track.slots[p] = a;
    track.slots[q] = b;
    return YListAdd(pTracks, nullptr, &track, sizeof track);
  }
  if (v < 0 || w < 0) {
    // One end found: the track takes the other end unless it already holds a
    // different minutia of that record.
    const bool onlyW = v < 0;
    const YInt32 found = onlyW ? w : v;
    const YInt32 record = onlyW ? p : q;
    const YInt32 index = onlyW ? a : b;
    if (ar[found].slots[record] == -1) {
      ar[found].slots[record] = index;
      return Y_OK;
    }
    ar[found].valid = 0;
    Track track = NewTrack(0);
    track.slots[record] = index;
    return YListAdd(pTracks, nullptr, &track, sizeof track);
  }
  if (v == w) return Y_OK;
  for (YInt32 j = 0; j < m; ++j) {
    if (ar[v].slots[j] != -1 && ar[w].slots[j] != -1 && ar[v].slots[j] != ar[w].slots[j]) {
      ar[v].valid = 0;
      ar[w].valid = 0;
      return Y_OK;
    }
  }
  const YInt32 first = v < w ? v : w, second = v < w ? w : v;
  for (YInt32 j = 0; j < m; ++j) {
    if (ar[first].slots[j] == -1) ar[first].slots[j] = ar[second].slots[j];
  }
  return YListRemoveAt(pTracks, second);
}

// The mean direction of summed sines and cosines, from the shared direction
// table once the sums are scaled to at most 255.
YInt32 MeanAngle(YInt64 sumS, YInt64 sumC) noexcept {
  YInt64 c = sumC < 0 ? -sumC : sumC, s = sumS < 0 ? -sumS : sumS;
  YInt64 mx = c > s ? c : s;
  if (mx > 255) {
    c = (mx + 510 * c) / (2 * mx);
    s = (mx + 510 * s) / (2 * mx);
  }
  return YFNeighborDirection(static_cast<YInt32>(sumC > 0 ? c : -c), static_cast<YInt32>(sumS < 0 ? -s : s));
}

// The most frequent type of counts End, Bifurcation, Other, Unknown; a tie
// goes to Unknown, then Other, then Bifurcation.
YFMinutiaType MajorityType(const YInt32* arCounts) noexcept {
  constexpr YFMinutiaType kTypes[4] = {yfmtEnd, yfmtBifurcation, yfmtOther, yfmtUnknown};
  YInt32 best = 0;
  for (YInt32 k = 1; k < 4; ++k) {
    if (arCounts[k] >= arCounts[best]) best = k;
  }
  return kTypes[best];
}

YInt32 TypeSlot(YFMinutiaType type) {
  switch (type) {
    case yfmtEnd: return 0;
    case yfmtBifurcation: return 1;
    case yfmtOther: return 2;
    default: return 3;
  }
}

YUInt8 RoundedMean(YInt64 sum, YInt64 l) { return static_cast<YUInt8>((l + 2 * sum) / (2 * l)); }

// The m sets being generalised, r the base one, and the pairings between
// them (m x m, row p the pairings of set p with every other).
struct Alignment {
  YInt32 m;
  YFSubRecord_* const* u;
  YInt32 r;
  const Pairing* arT;
};

// The merged minutia of one valid track, appended with its index
// element unless too few records hold it or it falls outside the result.
YResult MergeTrack(const Track& track, const Alignment& alignment, const YFRecord_* pResult, YFSubRecord_* pOut,
                   YList* pIndexList) noexcept {
  const YInt32 m = alignment.m, r = alignment.r;
  YFSubRecord_* const* const u = alignment.u;
  const Pairing* const arT = alignment.arT;
  const YInt32* arSinCos = YFSineCosineTable();
  YInt32 index[kMaxRecords];
  YInt64 sumX = 0, sumY = 0, sumS = 0, sumC = 0, sumQuality = 0, sumCurvature = 0, sumG = 0;
  YInt32 types[4] = {};
  YInt64 l = 0;
  for (YInt32 j = 0; j < m; ++j) {
    index[j] = -1;
    YInt32 slot = track.slots[j];
    if (slot < 0) continue;
    const YFMinutia& minutia = YFSubRecordMinutiae(u[j])[slot];
    YInt64 x = minutia.X, y = minutia.Y;
    YInt32 angle = minutia.Angle;
    if (j != r) {
      const Pairing& d = arT[r * m + j];
      YInt32 e = (256 - d.rotation) & 0xFF;
      YInt64 c = arSinCos[256 + e], s = arSinCos[e];
      const Q14Point turned = RotateQ14(c, -s, x - d.centerX, y - d.centerY);
      x = turned.x + d.translationX + d.centerX;
      y = turned.y + d.translationY + d.centerY;
      angle = (angle + d.rotation) & 0xFF;
    }
    sumX += x;
    sumY += y;
    sumS += arSinCos[angle];
    sumC += arSinCos[256 + angle];
    sumQuality += minutia.Quality;
    sumCurvature += minutia.Curvature;
    sumG += minutia.G;
    types[TypeSlot(minutia.Type)]++;
    index[j] = slot;
    l++;
  }
  if (l == 0 || l * kSupport[m] < static_cast<YInt64>(m) * kSupport[m + 10]) return Y_OK;
  YInt64 X = (l + 2 * sumX) / (2 * l), Y = (l + 2 * sumY) / (2 * l);
  if (X < 0 || Y < 0 || X > 65535 || Y > 65535) return Y_OK;
  if (!YFRecordAreCoordinatesValid(pResult, static_cast<YInt32>(X), static_cast<YInt32>(Y))) return Y_OK;
  YFMinutia merged = {static_cast<YUInt16>(X),
                      static_cast<YUInt16>(Y),
                      MajorityType(types),
                      static_cast<YUInt8>(MeanAngle(sumS, sumC)),
                      RoundedMean(sumQuality, l),
                      RoundedMean(sumCurvature, l),
                      RoundedMean(sumG, l)};
  Y_CHECK(YListAdd(&pOut->minutiae, nullptr, &merged, sizeof merged));
  Y_CHECK(YListAdd(&pOut->neighbors, nullptr, &kYFEmptyNeighborEntry, sizeof kYFEmptyNeighborEntry));
  return YListAdd(pIndexList, nullptr, index, static_cast<YSizeType>(m) * sizeof(YInt32));
}

YResult CheckCounts(YInt32 m, YInt32 baseIndex) noexcept {
  Y_CHECK_ARG_IN_RANGE(m, m >= 1 && m <= kMaxRecords);
  Y_CHECK_ARG_IN_RANGE(baseIndex, baseIndex >= 0 && baseIndex < m);
  return Y_OK;
}

// The m source sets of one kind, brought up to date.
YResult UpdateSets(YInt32 m, const HYFSubRecord* arhSubRecords, YFSubRecord_** u) noexcept {
  for (YInt32 p = 0; p < m; ++p) {
    if (arhSubRecords[p] == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
    Y_CHECK(YFSubRecordUpdate(arhSubRecords[p]));
    u[p] = YFSubRecordOfUnchecked(arhSubRecords[p]);
  }
  return Y_OK;
}

YResult SetMatcherParameter(HYMatcher hMatcher, YInt32 id, YInt64 value) noexcept {
  return YObjectSetParameter(hMatcher, 0, Y_PARAMETER_CODE(id, 0, Y_PARAMETER_KIND_VALUE), Y_TYPE_ID_INT64, &value,
                             sizeof value);
}

YResult CreateMatcher(const YFExtractor_* pExtractor, HYMatcher* phMatcher) noexcept {
  Y_CHECK(YMCreate(phMatcher));
  HYMatcher h = *phMatcher;
  const YInt32 offset = pExtractor->isPalm ? YM_PALM_PARAMETER_OFFSET : 0;
  Y_CHECK(YObjectReset(h));
  Y_CHECK(SetMatcherParameter(h, YM_PARAMETER_MATCHING_THRESHOLD, 0));
  if (!pExtractor->isPalm) Y_CHECK(SetMatcherParameter(h, kFingersMode, pExtractor->Mode));
  Y_CHECK(SetMatcherParameter(h, kMaximalRotation + offset, pExtractor->GeneralizationMaximalRotation));
  Y_CHECK(SetMatcherParameter(h, kSubRecordUseMinScore + offset, 0));
  return SetMatcherParameter(h, kSubRecordUseMaxScore + offset, 2147483647);
}

// What one generalisation holds: the stored templates, the matcher and the
// n x n details with their finger (palm) detail objects; released together.
struct Generalization {
  void* templates[kMaxRecords] = {};
  YSizeType sizes[kMaxRecords] = {};
  ycore::Ref<HYObject> matcher;
  ycore::Ref<HYMatchingDetails> details[kMaxRecords * kMaxRecords];
  HYMatchingDetails items[kMaxRecords * kMaxRecords] = {};  // handed to the merge as one array
  Generalization() = default;
  Generalization(const Generalization&) = delete;
  Generalization& operator=(const Generalization&) = delete;
  ~Generalization() {
    for (HYMatchingDetails& hItem : items) ycore::ClearHandle(&hItem);
    for (void* p : templates) YMemoryFree(p);
  }
  // The stored form keeps the block orientations, which a record saved with
  // flags 0 leaves out: the result is loaded from these bytes and keeps the
  // base's grid.
  YResult Save(YInt32 i, HYFRecord hRecord) noexcept {
    YSizeType size = 0, written = 0;
    Y_CHECK(YObjectGetSize(hRecord, YFR_SAVE_BLOCK_ORIENTATIONS, &size));
    Y_CHECK(YMemoryAllocate(size, &templates[i]));
    Y_CHECK(YObjectSaveToMemory(hRecord, templates[i], size, YFR_SAVE_BLOCK_ORIENTATIONS, &written));
    sizes[i] = written;
    return Y_OK;
  }
};

}  // namespace

YResult YFGeneralizeSubRecord(YInt32 m, const HYFSubRecord* arhSubRecords, YInt32 baseIndex,
                              const HYMatchingDetails* arhT, HYFRecord hResult, HYFSubRecord hResultSubRecord,
                              YList* pIndexList) noexcept {
  Y_CHECK_ARG_NULL(arhSubRecords);
  Y_CHECK_ARG_NULL(arhT);
  Y_CHECK_ARG_NULL(hResult);
  Y_CHECK_ARG_NULL(hResultSubRecord);
  Y_CHECK_ARG_NULL(pIndexList);
  Y_CHECK(CheckCounts(m, baseIndex));
  if (pIndexList->elementSize != static_cast<YSizeType>(m) * sizeof(YInt32)) return Y_REPORT_CODE(Y_E_INVALID_ARGUMENT);
  const YInt32 r = baseIndex;
  YFSubRecord_* u[kMaxRecords] = {};
  Y_CHECK(UpdateSets(m, arhSubRecords, u));
  Pairing T[kMaxRecords * kMaxRecords] = {};
  for (YInt32 p = 0; p < m; ++p) {
    for (YInt32 q = 0; q < m; ++q) {
      if (p != q) Y_CHECK(ReadPairing(arhT[p * m + q], &T[p * m + q]));
    }
  }
  Y_CHECK(YFSubRecordUpdate(hResultSubRecord));
  YFSubRecord_* pOut = YFSubRecordOfUnchecked(hResultSubRecord);
  pOut->quality = u[r]->quality;

  // One track per base minutia, with its partners in the other records.
  YFExtractOwnedList tracks;
  Y_CHECK(YFExtractCreateList(sizeof(Track), tracks.out()));
  for (YInt32 i = 0; i < u[r]->minutiae.count; ++i) {
    Track track = NewTrack(1);
    track.slots[r] = i;
    Y_CHECK(YListAdd(tracks.get(), nullptr, &track, sizeof track));
  }
  for (YInt32 q = 0; q < m; ++q) {
    if (q == r) continue;
    const Pairing& d = T[r * m + q];
    for (YInt32 i = 0; i < d.count; ++i) {
      YInt32 a = d.pairs[i].Index1, b = d.pairs[i].Index2;
      if (InRange(a, u[r]) && InRange(b, u[q])) Items<Track>(tracks)[a].slots[q] = b;
    }
  }
  // The pairs between every other record and the rest join the tracks.
  for (YInt32 p = 0; p < m; ++p) {
    if (p == r) continue;
    for (YInt32 q = 0; q < m; ++q) {
      if (q == p) continue;
      const Pairing& d = T[p * m + q];
      for (YInt32 i = 0; i < d.count; ++i) {
        YInt32 a = d.pairs[i].Index1, b = d.pairs[i].Index2;
        if (InRange(a, u[p]) && InRange(b, u[q])) Y_CHECK(AddPair(tracks.get(), m, p, a, q, b));
      }
    }
  }
  const YFRecord_* pResult = YFRecordOfUnchecked(hResult);
  for (YInt32 t = 0; t < tracks.get()->count; ++t) {
    const Track& track = Items<Track>(tracks)[t];
    if (track.valid) Y_CHECK(MergeTrack(track, {m, u, r, T}, pResult, pOut, pIndexList));
  }
  return Y_OK;
}

YResult YFGeneralizeRidgeCounts(YInt32 m, const HYFSubRecord* arhSubRecords, HYFSubRecord hResultSubRecord,
                                const YList* pIndexList) noexcept {
  Y_CHECK_ARG_NULL(arhSubRecords);
  Y_CHECK_ARG_NULL(hResultSubRecord);
  Y_CHECK_ARG_NULL(pIndexList);
  Y_CHECK(CheckCounts(m, 0));
  YFSubRecord_* u[kMaxRecords] = {};
  Y_CHECK(UpdateSets(m, arhSubRecords, u));
  Y_CHECK(YFSubRecordUpdate(hResultSubRecord));
  YFSubRecord_* pOut = YFSubRecordOfUnchecked(hResultSubRecord);
  const YInt32 n = pOut->neighbors.count;
  // An empty merged set has no entry to take the neighbour count from.
  if (n == 0) return Y_OK;
  if (pIndexList->count != n || pIndexList->elementSize != static_cast<YSizeType>(m) * sizeof(YInt32)) {
    return Y_REPORT_CODE(Y_E_INVALID_ARGUMENT);
  }
  YFNeighborEntry* arEntries = YFSubRecordEntries(pOut);
  const YInt32* arIndex = static_cast<const YInt32*>(pIndexList->items);
  YInt32 k = arEntries[0].count;
  k = k < 0 ? 0 : k > kYFMaxNeighborCount ? kYFMaxNeighborCount : k;
  YInt32 histogram[255];
  for (YInt32 i = 0; i < n; ++i) {
    for (YInt32 j = 0; j < k; ++j) {
      YFMinutiaNeighbor& slot = arEntries[i].slots[j];
      if (slot.Index == -1) continue;
      YInt32 t = YFNeighborIndexOf(slot.Index);
      if (t >= n) continue;
      for (YInt32& c : histogram) c = 0;
      bool counted = false;
      for (YInt32 p = 0; p < m; ++p) {
        YInt32 d = arIndex[i * m + p], e = arIndex[t * m + p];
        if (d < 0 || e < 0 || d >= u[p]->neighbors.count) continue;
        const YFMinutiaNeighbor& source = YFSubRecordEntries(u[p])[d].slots[j];
        if (source.Index == -1 || YFNeighborIndexOf(source.Index) != e || source.RidgeCount == 255) continue;
        histogram[source.RidgeCount]++;
        counted = true;
      }
      if (!counted) continue;
      YInt32 best = 0;
      for (YInt32 c = 1; c < 255; ++c) {
        if (histogram[c] > histogram[best]) best = c;
      }
      slot.RidgeCount = static_cast<YUInt8>(best);
    }
  }
  return Y_OK;
}

YResult YFGeneralizeMerge(YInt32 m, const HYMatchingDetails* arhM, const HYFRecord* arhRecords, YInt32 baseIndex,
                          HYFRecord hResult, HYFRecord hBase) noexcept {
  Y_CHECK_ARG_NULL(arhM);
  Y_CHECK_ARG_NULL(arhRecords);
  Y_CHECK_ARG_NULL(hResult);
  Y_CHECK_ARG_NULL(hBase);
  Y_CHECK(CheckCounts(m, baseIndex));
  YFExtractOwnedList lists[kYFSubRecordCount];
  HYFSubRecord sources[kYFSubRecordCount][kMaxRecords] = {};
  HYFSubRecord outputs[kYFSubRecordCount] = {};
  for (YInt32 s = 0; s < kYFSubRecordCount; ++s) {
    Y_CHECK(YFExtractCreateList(static_cast<YSizeType>(m) * sizeof(YInt32), lists[s].out()));
    HYMatchingDetails T[kMaxRecords * kMaxRecords] = {};
    for (YInt32 p = 0; p < m; ++p) {
      if (arhRecords[p] == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
      Y_CHECK(YFRecordGetSubRecordRaw(arhRecords[p], s, &sources[s][p]));
      for (YInt32 q = 0; q < m; ++q) {
        if (q == p) continue;
        if (arhM[p * m + q] == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
        Y_CHECK(YFMatchingDetailsGetSubMatchingDetailsRaw(arhM[p * m + q], s, &T[p * m + q]));
      }
    }
    Y_CHECK(YFRecordGetSubRecordRaw(hResult, s, &outputs[s]));
    Y_CHECK(YFGeneralizeSubRecord(m, sources[s], baseIndex, T, hResult, outputs[s], lists[s].get()));
  }
  // The result had no ridge-counts type: setting the base's builds every
  // set's neighbour table from its merged minutiae.
  YFRidgeCountsType type = yfrctNone;
  Y_CHECK(YFRecordGetRidgeCountsType(hBase, &type));
  Y_CHECK(YFRecordSetRidgeCountsType(hResult, type));
  for (YInt32 s = 0; s < kYFSubRecordCount; ++s) {
    Y_CHECK(YFGeneralizeRidgeCounts(m, sources[s], outputs[s], lists[s].get()));
  }
  return Y_OK;
}

YResult YFGeneralizeRecords(YBoolean isPalm, YInt32 n, const void* const* arpTemplates, const YSizeType* arTemplateSizes,
                            const HYMatchingDetails* arhF, YInt32 m, YInt32 threshold, HYFRecord* phRecord,
                            YInt32* pBaseTemplateIndex) noexcept {
  Y_CHECK_ARG_NULL(arpTemplates);
  Y_CHECK_ARG_NULL(arTemplateSizes);
  Y_CHECK_ARG_NULL(arhF);
  Y_CHECK_ARG_NULL(phRecord);
  Y_CHECK_ARG_NULL(pBaseTemplateIndex);
  *phRecord = nullptr;
  *pBaseTemplateIndex = -1;
  Y_CHECK_ARG_IN_RANGE(n, n >= 1 && n <= kMaxRecords);
  if (m < 1 || m > n) return Y_REPORT(Y_E_ARGUMENT_OUT_OF_RANGE, u"bestTemplateCount is out of range", u"bestTemplateCount");
  // Totals in 64 bits: eighteen scores near the 32-bit limit would overflow.
  YInt32 scores[kMaxRecords * kMaxRecords] = {};
  YInt64 total[kMaxRecords] = {};
  for (YInt32 i = 0; i < n; ++i) {
    for (YInt32 j = 0; j < n; ++j) {
      if (i == j) continue;
      if (arhF[i * n + j] == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
      Y_CHECK(YMatchingDetailsBaseGetScore(arhF[i * n + j], &scores[i * n + j]));
      total[i] -= scores[i * n + j];
      total[j] -= scores[i * n + j];
    }
  }
  // Selection from the back: the first of the largest totals goes last, so
  // the records end from the best (most negative total) to the worst; this
  // exchange decides ties.
  YInt32 order[kMaxRecords];
  for (YInt32 i = 0; i < n; ++i) order[i] = i;
  for (YInt32 end = n - 1; end >= 1; --end) {
    YInt32 p = 0;
    for (YInt32 i = 1; i <= end; ++i) {
      if (total[i] > total[p]) p = i;
    }
    std::swap(order[p], order[end]);
    std::swap(total[p], total[end]);
  }
  for (YInt32 i = 0; i < m; ++i) {
    for (YInt32 j = 0; j < m; ++j) {
      if (i != j && scores[order[i] * n + order[j]] < threshold) return Y_OK;
    }
  }
  const YInt32 base = order[0];
  if (m == 1) {
    Y_CHECK(YFRecordCreateFromMemory(arpTemplates[base], arTemplateSizes[base], 0, nullptr, phRecord));
    *pBaseTemplateIndex = base;
    return Y_OK;
  }
  ycore::Ref<HYObject> records[kMaxRecords];
  HYFRecord arhRecords[kMaxRecords] = {};
  HYMatchingDetails M[kMaxRecords * kMaxRecords] = {};
  for (YInt32 p = 0; p < m; ++p) {
    Y_CHECK(YFRecordCreateFromMemory(arpTemplates[order[p]], arTemplateSizes[order[p]], 0, nullptr,
                                     records[p].out()));
    arhRecords[p] = records[p].get();
    for (YInt32 q = 0; q < m; ++q) M[p * m + q] = p == q ? nullptr : arhF[order[p] * n + order[q]];
  }
  const YFRecord_* pBase = YFRecordOfUnchecked(arhRecords[0]);
  ycore::Ref<HYObject> result;
  Y_CHECK(YFRecordCreate(isPalm, pBase->width, pBase->height, pBase->horzResolution, pBase->vertResolution, 0,
                         result.out()));
  YFRecord_* pResult = YFRecordOfUnchecked(result.get());
  pResult->position = pBase->position;
  pResult->impressionType = pBase->impressionType;
  pResult->patternClass = pBase->patternClass;
  pResult->minutiaFormat = pBase->minutiaFormat;
  pResult->cbeffProductType = pBase->cbeffProductType;
  pResult->subRecordTypes = pBase->subRecordTypes;
  pResult->g = pBase->g;
  pResult->quality = pBase->quality;
  Y_CHECK(YFGeneralizeMerge(m, M, arhRecords, 0, result.get(), arhRecords[0]));
  Y_CHECK(YListAddList(&pResult->cores, &pBase->cores));
  Y_CHECK(YListAddList(&pResult->deltas, &pBase->deltas));
  Y_CHECK(YListAddList(&pResult->doubleCores, &pBase->doubleCores));
  Y_CHECK(YFRecordSetBlockOrientations(result.get(), pBase->boWidth, pBase->boHeight, pBase->blockOrientations,
                                       pBase->boWidth * pBase->boHeight));
  *phRecord = result.release();
  *pBaseTemplateIndex = base;
  return Y_OK;
}

extern "C" YResult YfeGeneralize(HYFExtractor hExtractor, YInt32 recordCount, const HYFRecord* arhRecords,
                                 YfeExtractionStatus* pExtractionStatus, YInt32* pBaseTemplateIndex,
                                 HYFRecord* phRecord) noexcept {
  Y_CHECK_ARG_KIND(hExtractor, YFExtractor);
  Y_CHECK_ARG_NULL_AS(arhRecords, arHRecords);
  Y_CHECK_ARG_NULL(phRecord);
  Y_CHECK_ARG_NULL(pBaseTemplateIndex);
  Y_CHECK_ARG_NULL(pExtractionStatus);
  *phRecord = nullptr;
  *pBaseTemplateIndex = -1;
  Y_CHECK_ARG_IN_RANGE(recordCount, recordCount >= 3 && recordCount <= kMaxRecords);
  const YFExtractor_* pExtractor = YFExtractorOfUnchecked(hExtractor);
  const YInt32 n = recordCount;
  Generalization g;
  for (YInt32 i = 0; i < n; ++i) {
    Y_CHECK_ARG_ELEMENT_NULL(arhRecords[i], arhRecords);
    YFPosition position = yfpUnknown;
    Y_CHECK(YFRecordGetPosition(arhRecords[i], &position));
    if (pExtractor->isPalm ? !YFPositionIsPalm(position) : !YFPositionIsNonPalm(position)) {
      return Y_REPORT(Y_E_INVALID_ARGUMENT,
                      u"One of elements in arhRecords is non-palm and the specified hExtractor is palm or vice versa",
                      nullptr);
    }
    Y_CHECK(g.Save(i, arhRecords[i]));
  }
  Y_CHECK(CreateMatcher(pExtractor, g.matcher.out()));
  for (YInt32 j = 0; j < n; ++j) {
    for (YInt32 k = 0; k < n; ++k) {
      if (j == k) continue;
      YInt32 score = 0;
      Y_CHECK(YMVerifyEx(g.matcher.get(), g.templates[j], g.sizes[j], g.templates[k], g.sizes[k],
                         g.details[j * n + k].out(), &score));
      HYMatchingDetails hDetails = g.details[j * n + k].get();
      Y_CHECK(pExtractor->isPalm ? YMatchingDetailsGetPalm(hDetails, 0, &g.items[j * n + k])
                                 : YMatchingDetailsGetFinger(hDetails, 0, &g.items[j * n + k]));
      if (pExtractor->GeneralizationBestTemplateCount == 1 && score < pExtractor->GeneralizationThreshold) {
        *pExtractionStatus = yfeesMatchingFailed;
        return Y_OK;
      }
    }
  }
  YInt32 m = pExtractor->GeneralizationBestTemplateCount;
  if (m == 0 || m > n) m = n;
  ycore::Ref<HYObject> result;
  YInt32 baseIndex = -1;
  Y_CHECK(YFGeneralizeRecords(pExtractor->isPalm, n, g.templates, g.sizes, g.items, m,
                              pExtractor->GeneralizationThreshold, result.out(), &baseIndex));
  if (result.get() == nullptr) {
    *pExtractionStatus = yfeesMatchingFailed;
    return Y_OK;
  }
  YInt32 count = 0;
  Y_CHECK(YFRecordGetMinutiaCount(result.get(), &count));
  if (count < pExtractor->GeneralizationMinMinutiaCount) {
    *pExtractionStatus = yfeesTooFewMinutiae;
    return Y_OK;
  }
  *pExtractionStatus = yfeesTemplateCreated;
  *pBaseTemplateIndex = baseIndex;
  *phRecord = result.release();
  return Y_OK;
}
