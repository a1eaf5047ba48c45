// The finger and palm matcher's working data: its creation and release, the
// loading of stored records into its two reusable records, the preparation
// of the probe's minutiae sets (Matching order, per-type angle index, packed
// neighbour lanes, minutiae parts) and the shared sine and direction tables.
#include "biometrics/matching/matching_internal.h"

#include <cmath>
#include <cstring>

#include "core/kit/simd.h"

namespace {

YInt32 Capacity(YBoolean isPalm) { return isPalm ? kYFMatchPalmCapacity : kYFMatchFingerCapacity; }

// An empty list of minutiae parts (each part a list of int32 positions).
YResult YFMatchInitMinutiaePartsData(YList* pParts) noexcept { return YListInit(pParts, sizeof(YList), nullptr); }

YResult YFMatchInitSubRecordData(YFMatchSubRecordData* p, YInt32 capacity) noexcept {
  Y_CHECK(YListInitCapacity(&p->indexMap, sizeof(YInt32), nullptr, capacity));
  Y_CHECK(YListInitEx(&p->packed, sizeof(YFMatchPackedMinutia), nullptr, capacity, INT32_MAX, -1,
                      alignof(YFMatchPackedMinutia)));
  // The lane groups are allocated by the first preparation on the packed
  // path, so that data for the classic path holds none.
  Y_CHECK(YListInitEx(&p->lanes, sizeof(YFMatchProbeLanes), nullptr, 0, INT32_MAX, -1, alignof(YFMatchProbeLanes)));
  Y_CHECK(YListInitEx(&p->bytes, sizeof(YFMatchProbeBytes), nullptr, 0, INT32_MAX, -1, alignof(YFMatchProbeBytes)));
  p->bytesExact = false;
  return YFMatchInitMinutiaePartsData(&p->parts);
}

YResult YFMatchFreeMinutiaePartsData(YList* pParts) noexcept {
  YList* arParts = static_cast<YList*>(pParts->items);
  for (YInt32 i = 0; i < pParts->count; ++i) Y_CHECK(YListDispose(&arParts[i]));
  return YListDispose(pParts);
}

YResult YFMatchFreeSubRecordData(YFMatchSubRecordData* p) noexcept {
  Y_CHECK(YListDispose(&p->indexMap));
  Y_CHECK(YListDispose(&p->packed));
  Y_CHECK(YListDispose(&p->lanes));
  Y_CHECK(YListDispose(&p->bytes));
  return YFMatchFreeMinutiaePartsData(&p->parts);
}

YResult YFMatchInitRecordData(YFMatchRecordData* p, YBoolean isPalm, bool probe) noexcept {
  Y_CHECK(YFRecordCreate(isPalm, 1, 1, 1, 1, YFR_PACKED_NEIGHBORS, &p->hRecord));
  if (probe) {
    Y_CHECK(YMemoryAllocateZeroedArray(sizeof(YFMatchSubRecordData), kYFSubRecordCount,
                                       reinterpret_cast<void**>(&p->arSubRecords)));
    for (YInt32 k = 0; k < kYFSubRecordCount; ++k) Y_CHECK(YFMatchInitSubRecordData(&p->arSubRecords[k], Capacity(isPalm)));
    return Y_OK;
  }
  Y_CHECK(YMemoryAllocateAlignedZeroed(sizeof(YFMatchPackedMinutia), alignof(YFMatchPackedMinutia), 0,
                                       reinterpret_cast<void**>(&p->pScratch)));
  return YFMatchInitMinutiaePartsData(&p->parts);
}

YResult YFMatchFreeRecordData(YFMatchRecordData* p) noexcept {
  if (p->hRecord != nullptr) {
    Y_CHECK(YObjectUnref(p->hRecord));
    p->hRecord = nullptr;
  }
  if (p->arSubRecords != nullptr) {
    for (YInt32 k = 0; k < kYFSubRecordCount; ++k) Y_CHECK(YFMatchFreeSubRecordData(&p->arSubRecords[k]));
    YMemoryFree(p->arSubRecords);
    p->arSubRecords = nullptr;
  }
  YMemoryFreeAligned(p->pScratch);
  p->pScratch = nullptr;
  return YFMatchFreeMinutiaePartsData(&p->parts);
}

// The pair matrix is written before it is read in every comparison (each
// stage fills or clears the cells it reads), so it is not cleared here: its
// pages are touched only as far as the comparisons reach.
template <typename T>
YResult Allocate(YFMatchArray<T>* pArray, YSizeType count) noexcept {
  Y_CHECK(YMemoryAllocate(count * sizeof(T), reinterpret_cast<void**>(&pArray->items)));
  pArray->capacity = count;
  return Y_OK;
}

template <typename T>
YResult AllocateZeroed(YFMatchArray<T>* pArray, YSizeType count) noexcept {
  Y_CHECK(YMemoryAllocateZeroed(count * sizeof(T), reinterpret_cast<void**>(&pArray->items)));
  pArray->capacity = count;
  return Y_OK;
}

bool IsClassic(const YFMatchCoreParams* pParams) { return pParams->UseOld || !pParams->UsePro; }

// Brings a set up to date and finds whether any of its first eight slots
// carries a ridge count.
YResult YFMatchCheckSubRecord(HYFSubRecord hSubRecord, const YFMatchCoreParams* pParams, bool* pFound) noexcept {
  Y_CHECK(YFMatchUpdateSubRecord(hSubRecord, pParams));
  YFSubRecord_* pSet = YFSubRecordOfUnchecked(hSubRecord);
  const YFNeighborEntry* arEntries = YFSubRecordEntries(pSet);
  for (YInt32 i = 0; i < pSet->neighbors.count && !*pFound; ++i) {
    for (YInt32 k = 0; k < 8; ++k) {
      if (arEntries[i].slots[k].RidgeCount != 255) *pFound = true;
    }
  }
  return Y_OK;
}

// Fills the type run of one type and packs its minutiae (the shared cursor
// *pI advances over the sorted minutiae).
void YFMatchPackMinutiaNeighbors(YFMatchMinutiaeData* pRun, YInt32 type, const YFMinutia* arMinutiae, const YFNeighborEntry* arEntries,
                 YInt32 slots, YFMatchPackedMinutia* arPacked, YInt32 count, YInt32* pI) noexcept {
  YInt32 i = *pI;
  pRun->first = i;
  YInt32 a = 0;
  while (i < count && static_cast<YInt32>(arMinutiae[i].Type) == type) {
    while (a <= arMinutiae[i].Angle) pRun->angleStart[a++] = i;
    YFMatchPackMinutia(arMinutiae[i], arEntries[i], arMinutiae, slots, &arPacked[i]);
    ++i;
  }
  for (; a < 256; ++a) pRun->angleStart[a] = i;
  pRun->end = i;
  *pI = i;
}

YResult YFMatchPrepareSubRecord(YFMatchData* pData, HYFSubRecord hSubRecord, YFMatchSubRecordData* pSub,
                         const YFMatchCoreParams* pParams) noexcept {
  Y_CHECK_ARG_NULL(hSubRecord);
  Y_CHECK(YFMatchUpdateSubRecord(hSubRecord, pParams));
  YFSubRecord_* pSet = YFSubRecordOfUnchecked(hSubRecord);
  YInt32 n = pSet->minutiae.count;
  Y_CHECK(YListSetCount(&pSub->indexMap, n));
  Y_CHECK(YFMatchGrow(&pData->scratch[0], static_cast<YSizeType>(n)));
  Y_CHECK(YFMatchGrow(&pData->pairs, static_cast<YSizeType>(n)));
  YInt32* arIndex = static_cast<YInt32*>(pSub->indexMap.items);
  if (IsClassic(pParams)) {
    for (YInt32 i = 0; i < n; ++i) arIndex[i] = i;
  } else {
    Y_CHECK(YFMatchGrow(&pData->scratch[1], static_cast<YSizeType>(n)));
    Y_CHECK(YFSubRecordSortMinutiae(hSubRecord, yfmoMatching, arIndex));
    Y_CHECK(YListSetCount(&pSub->packed, n));
    if (n > 0) std::memset(pSub->packed.items, 0, sizeof(YFMatchPackedMinutia) * static_cast<YSizeType>(n));
    const YFMinutia* arMinutiae = YFSubRecordMinutiae(pSet);
    const YFNeighborEntry* arEntries = YFSubRecordEntries(pSet);
    YInt32 slots = pParams->UseFourNeighbors ? 4 : 8;
    YInt32 i = 0;
    for (YInt32 type = 0; type < kYFMatchTypeCount; ++type) {
      YFMatchPackMinutiaNeighbors(&pSub->types[type], type, arMinutiae, arEntries, slots,
                  static_cast<YFMatchPackedMinutia*>(pSub->packed.items), n, &i);
    }
    Y_CHECK(YListSetCount(&pSub->lanes, (n + kYFMatchLaneCount - 1) / kYFMatchLaneCount));
    YFMatchBuildProbeLanes(static_cast<const YFMatchPackedMinutia*>(pSub->packed.items), n,
                           static_cast<YFMatchProbeLanes*>(pSub->lanes.items));
    pSub->bytesExact = false;
    Y_CHECK(YListSetCount(&pSub->bytes, (n + kYFMatchByteLaneCount - 1) / kYFMatchByteLaneCount));
    pSub->bytesExact = YFMatchBuildProbeBytes(static_cast<const YFMatchPackedMinutia*>(pSub->packed.items), n,
                                              static_cast<YFMatchProbeBytes*>(pSub->bytes.items));
  }
  if (pParams->UseMinutiaeParts) Y_CHECK(YFMatchBuildMinutiaeParts(&pSub->parts, hSubRecord, pParams->MinutiaePartRadius));
  return Y_OK;
}

}  // namespace

void YFMatchSetSimdDisabled(YBoolean disabled) noexcept { ycore::SetSimdDisabled(disabled != 0); }

// ---- Shared tables ------------------------------------------------------------------------

const YInt32* YFSineCosineTable() noexcept {
  struct Table {
    YInt32 values[512];
    Table() {
      const double kTwoPi = 6.283185307179586476925286766559;
      for (int a = 0; a < 256; ++a) {
        values[a] = static_cast<YInt32>(std::lround(16384.0 * std::sin(kTwoPi * a / 256.0)));
        values[256 + a] = static_cast<YInt32>(std::lround(16384.0 * std::cos(kTwoPi * a / 256.0)));
      }
    }
  };
  static const Table table;
  return table.values;
}

YInt32 YFMatchDistance(YInt32 dx, YInt32 dy) noexcept {
  return YFNeighborDistanceTable()[(dy < 0 ? -dy : dy) * 256 + (dx < 0 ? -dx : dx)] >> 8;
}

YResult YFMatchMatrixCells(YInt32 nA, YInt32 nB, YSizeType* pCells) noexcept {
  if (nA < 0 || nB < 0) return ycore::ReportOverflow();
  YUInt64 cells = static_cast<YUInt64>(nA) * static_cast<YUInt64>(nB);
  if (cells > kYFMatchMaxMatrixCells) return ycore::ReportOverflow();
  *pCells = static_cast<YSizeType>(cells);
  return Y_OK;
}

YInt32 YFMatchSlotCount(YFRidgeCountsType ridgeCountsType) noexcept {
  YInt32 base = static_cast<YInt32>(ridgeCountsType) & ~4;
  return base == 2 ? 8 : base == 1 ? 4 : 0;
}

void YFMatchPackMinutia(const YFMinutia& m, const YFNeighborEntry& entry, const YFMinutia* arMinutiae, YInt32 slots,
                        YFMatchPackedMinutia* p) noexcept {
  p->zero[0] = 0;
  p->zero[1] = 0;
  p->type = static_cast<YInt32>(m.Type);
  p->typeMask = p->type > 0 ? -1 : 0;
  p->curvature = m.Curvature;
  p->curvatureMask = m.Curvature != 255 ? -1 : 0;
  p->g = m.G;
  p->gMask = m.G != 255 ? -1 : 0;
  for (YInt32 k = 0; k < 8; ++k) {
    p->distances[k] = kYFMatchEmptyDistance;
    if (k >= slots) continue;
    YInt32 w = entry.slots[k].Index;
    if (w == -1) continue;
    const YFMinutia& neighbor = arMinutiae[YFNeighborIndexOf(w)];
    YInt32 type = static_cast<YInt32>(neighbor.Type);
    p->neighborTypes[k] = static_cast<YInt16>(type);
    p->neighborTypeMasks[k] = static_cast<YInt16>(type > 0 ? -1 : 0);
    YUInt8 rc = entry.slots[k].RidgeCount;
    p->ridgeCounts[k] = static_cast<YInt16>(rc == 255 ? -1 : rc);
    p->ridgeCountMasks[k] = static_cast<YInt16>(rc != 255 ? -1 : 0);
    p->distances[k] = static_cast<YInt16>(YFNeighborDistanceOf(w));
    p->angles[k] = static_cast<YInt16>(YFNeighborAngleOf(w));
  }
}

// ---- Creation and release ----------------------------------------------------------------------

YResult YFMatchCreateData(YBoolean isPalm, const YFMatchCoreParams* pParams, YFMatchData** ppData) noexcept {
  Y_CHECK_ARG_NULL(ppData);
  *ppData = nullptr;
  Y_CHECK_ARG_NULL(pParams);
  YFMatchData* pData = nullptr;
  Y_CHECK(YMemoryAllocateZeroed(sizeof(YFMatchData), reinterpret_cast<void**>(&pData)));
  pData->isPalm = isPalm ? Y_TRUE : Y_FALSE;
  YInt32 c = Capacity(isPalm);
  YResult result = YFMatchInitRecordData(&pData->probe, isPalm, true);
  if (Y_SUCCEEDED(result)) result = YFMatchInitRecordData(&pData->gallery, isPalm, false);
  // Palm matrices (2,048 squared cells) are allocated on first need instead.
  YSizeType cells = isPalm ? 0 : static_cast<YSizeType>(c) * static_cast<YSizeType>(c);
  if (Y_SUCCEEDED(result) && cells > 0) result = Allocate(&pData->scores, cells);
  if (Y_SUCCEEDED(result) && cells > 0 && pParams->UseMinutiaeParts) result = AllocateZeroed(&pData->partScores, cells);
  if (Y_SUCCEEDED(result) && cells > 0 && IsClassic(pParams)) result = AllocateZeroed(&pData->marks, cells);
  for (YFMatchArray<YInt32>& scratch : pData->scratch) {
    if (Y_SUCCEEDED(result)) result = AllocateZeroed(&scratch, static_cast<YSizeType>(c));
  }
  if (Y_SUCCEEDED(result)) result = AllocateZeroed(&pData->pairs, static_cast<YSizeType>(c));
  if (Y_SUCCEEDED(result)) {
    YInt32 capacity = isPalm ? kYFMaxPalmMinutiaCount : kYFMaxFingerMinutiaCount;
    result = YFMatchingDetailsCreate(isPalm, capacity, capacity, capacity, capacity, capacity, capacity,
                                     &pData->hDetails);
  }
  if (Y_SUCCEEDED(result) && !ycore::IsSimdDisabled() && YProcessorInfoIsSse2SupportedRaw()) {
    result = YMemoryAllocateAlignedZeroed(sizeof(YFMatchSimdConstants), 16, 0, reinterpret_cast<void**>(&pData->pSimd));
    if (Y_SUCCEEDED(result)) {
      for (YInt32 i = 0; i < 8; ++i) {
        pData->pSimd->ff[i] = 0x00FF;
        pData->pSimd->x80[i] = 0x0080;
        pData->pSimd->ones[i] = 1;
      }
      pData->pSimd->rounding[0] = 0x80000;
    }
  }
  if (Y_FAILED(result)) {
    YFMatchFreeData(pData);
    return result;
  }
  *ppData = pData;
  return Y_OK;
}

YResult YFMatchFreeData(YFMatchData* pData) noexcept {
  if (pData == nullptr) return Y_OK;
  Y_CHECK(YFMatchFreeRecordData(&pData->probe));
  Y_CHECK(YFMatchFreeRecordData(&pData->gallery));
  YMemoryFree(pData->scores.items);
  YMemoryFree(pData->partScores.items);
  YMemoryFree(pData->marks.items);
  for (YFMatchArray<YInt32>& scratch : pData->scratch) YMemoryFree(scratch.items);
  YMemoryFree(pData->pairs.items);
  YMemoryFree(pData->columns.items);
  if (pData->hDetails != nullptr) Y_CHECK(YObjectUnref(pData->hDetails));
  YMemoryFreeAligned(pData->pSimd);
  YMemoryFree(pData);
  return Y_OK;
}

// ---- Loading and preparation ---------------------------------------------------------------------

YResult YFMatchUpdateSubRecord(HYFSubRecord hSubRecord, const YFMatchCoreParams* pParams) noexcept {
  Y_CHECK_ARG_NULL(hSubRecord);
  Y_CHECK(YFSubRecordUpdate(hSubRecord));
  YFSubRecord_* pSet = YFSubRecordOfUnchecked(hSubRecord);
  if (!pParams->UseNeighborRidgeCounts) {
    YFNeighborEntry* arEntries = YFSubRecordEntries(pSet);
    for (YInt32 i = 0; i < pSet->neighbors.count; ++i) {
      YInt32 count = arEntries[i].count < 0 ? 0 : arEntries[i].count > kYFMaxNeighborCount ? kYFMaxNeighborCount : arEntries[i].count;
      for (YInt32 k = 0; k < count; ++k) arEntries[i].slots[k].RidgeCount = 255;
    }
  }
  if (!pParams->UseSubRecordQualities) pSet->quality = 255;
  return Y_OK;
}

YResult YFMatchLoadRecord(YFMatchData* pData, YFMatchRecordData* pRecordData, YBoolean isPalm, const void* pBuffer,
                          YSizeType bufferSize, const YFMatchCoreParams* pParams, YBoolean prepare) noexcept {
  Y_CHECK_ARG_NULL(pData);
  Y_CHECK_ARG_NULL(pRecordData);
  Y_CHECK_ARG_NULL(pParams);
  // A record loaded anew is not the one the similarity's scan was made on.
  pData->scan.ready = false;
  YUInt32 flags = YFR_SKIP_SINGULAR_POINTS | YFR_SKIP_BLOCK_ORIENTATIONS;
  if (!pParams->UseCurvatures) flags |= YFR_SKIP_CURVATURES;
  if (!pParams->UseGs) flags |= YFR_SKIP_GS;
  if (pParams->UsedSubRecords == 0) flags |= YFR_SKIP_EXTRA_SUB_RECORDS;
  if (!prepare) flags |= YFR_DEFER_SUB_RECORD_UNPACKING;
  Y_CHECK(YFRecordLoadFromMemory(pRecordData->hRecord, pBuffer, bufferSize, flags, nullptr));
  YFRecord_* pRecord = YFRecordOfUnchecked(pRecordData->hRecord);
  bool positionFits = isPalm ? YFPositionIsPalm(pRecord->position) != 0 : YFPositionIsNonPalm(pRecord->position) != 0;
  if (!positionFits) {
    return ycore::ReportInvalidArgument(u"Passed finger YFRecord to palm YFMatcher or vice versa", nullptr);
  }
  pRecordData->ridgeCountMarker = pRecord->ridgeCountsType != yfrctNone ? 2 : 0;
  pRecordData->minutiaFormat = static_cast<YInt32>(pRecord->minutiaFormat);
  Y_CHECK(YFRecordSetRidgeCountsType(pRecordData->hRecord,
                                     pParams->UseFourNeighbors ? yfrctFourNeighborsWithIndexes
                                                               : yfrctEightNeighborsWithIndexes));
  if (pRecordData->ridgeCountMarker == 2) {
    bool found = false;
    for (YInt32 k = 0; k < kYFSubRecordCount && !found; ++k) {
      Y_CHECK(YFMatchCheckSubRecord(pRecord->subRecords[k], pParams, &found));
    }
    if (!found) pRecordData->ridgeCountMarker = 0;
  }
  if (!prepare) return Y_OK;
  for (YInt32 k = 0; k < kYFSubRecordCount; ++k) {
    Y_CHECK(YFMatchPrepareSubRecord(pData, pRecord->subRecords[k], &pRecordData->arSubRecords[k], pParams));
  }
  return Y_OK;
}

YResult YFMatchPrepareProbe(YFMatchData* pData, YBoolean isPalm, const void* pBuffer, YSizeType bufferSize,
                            const YFMatchCoreParams* pParams, HYMatchingDetails* phMatchingDetails) noexcept {
  Y_CHECK_ARG_NULL(pData);
  Y_CHECK_ARG_NULL(pParams);
  if (isPalm && IsClassic(pParams)) {
    return Y_REPORT(Y_E_NOT_SUPPORTED, u"Parameter combination is not supported for palmprint matching", nullptr);
  }
  Y_CHECK(YFMatchLoadRecord(pData, &pData->probe, isPalm, pBuffer, bufferSize, pParams, Y_TRUE));
  if (phMatchingDetails == nullptr) return Y_OK;
  YInt32 counts[kYFSubRecordCount];
  const YFRecord_* pRecord = YFRecordOfUnchecked(pData->probe.hRecord);
  for (YInt32 k = 0; k < kYFSubRecordCount; ++k) {
    if (pRecord->subRecords[k] == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
    bool used = k == kYFSubRecordMain ? pParams->UseSubRecord != 0
                                      : (pParams->UsedSubRecords & YFSubRecordTypeBit(k)) != 0;
    counts[k] = used ? YFSubRecordOfUnchecked(pRecord->subRecords[k])->minutiae.count : -1;
  }
  return YFMatchingDetailsCreate(isPalm, counts[0], counts[1], counts[2], counts[3], counts[4], counts[5],
                                 phMatchingDetails);
}

// ---- Minutiae parts -------------------------------------------------------------------------------

YResult YFMatchBuildMinutiaeParts(YList* pParts, HYFSubRecord hSubRecord, YInt32 radius) noexcept {
  Y_CHECK_ARG_NULL(pParts);
  Y_CHECK_ARG_NULL(hSubRecord);
  if (radius <= 0) return ycore::ReportOutOfRange(u"radius is out of range", u"radius");
  YFSubRecord_* pSet = YFSubRecordOfUnchecked(hSubRecord);
  const YFMinutia* arMinutiae = YFSubRecordMinutiae(pSet);
  YInt32 n = pSet->minutiae.count;
  YInt64 minX = 0, maxX = 0, minY = 0, maxY = 0;
  for (YInt32 i = 0; i < n; ++i) {
    YInt64 x = arMinutiae[i].X, y = arMinutiae[i].Y;
    if (i == 0 || x < minX) minX = x;
    if (i == 0 || x > maxX) maxX = x;
    if (i == 0 || y < minY) minY = y;
    if (i == 0 || y > maxY) maxY = y;
  }
  YInt64 r = radius;
  YInt64 columns = n == 0 ? 0 : (maxX + 2 * r - minX + 1) / r;
  YInt64 rows = n == 0 ? 0 : (maxY + 2 * r - minY + 1) / r;
  YInt64 total = columns * rows;
  if (total > INT32_MAX / 2) return ycore::ReportOverflow();
  YList* arParts = static_cast<YList*>(pParts->items);
  while (pParts->count > total) {
    Y_CHECK(YListDispose(&arParts[pParts->count - 1]));
    --pParts->count;
  }
  for (YInt32 i = 0; i < pParts->count; ++i) Y_CHECK(YListSetCount(&arParts[i], 0));
  YInt32 kept = pParts->count;
  Y_CHECK(YListSetCount(pParts, static_cast<YInt32>(total)));
  arParts = static_cast<YList*>(pParts->items);
  for (YInt32 i = kept; i < pParts->count; ++i) {
    std::memset(&arParts[i], 0, sizeof(YList));
    Y_CHECK(YListInit(&arParts[i], sizeof(YInt32), nullptr));
  }
  for (YInt32 m = 0; m < n; ++m) {
    YInt64 dx = arMinutiae[m].X - minX, dy = arMinutiae[m].Y - minY;
    YInt64 col = dx / r, row = dy / r;
    struct Point {
      YInt64 col, row, ox, oy;
    };
    const Point points[4] = {
        {col, row, dx % r, dy % r},
        {col + 1, row, dx - (col + 1) * r, dy % r},
        {col + 1, row + 1, dx - (col + 1) * r, dy - (row + 1) * r},
        {col, row + 1, dx - col * r, dy - (row + 1) * r},
    };
    for (const Point& point : points) {
      if (point.ox * point.ox + point.oy * point.oy > r * r) continue;
      if (point.col >= columns || point.row >= rows) continue;
      YInt32 index = static_cast<YInt32>(point.col + columns * point.row);
      Y_CHECK(YListAdd(&arParts[index], nullptr, &m, sizeof m));
    }
  }
  return Y_OK;
}
