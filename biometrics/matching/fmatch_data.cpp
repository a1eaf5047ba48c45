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

// ---- Gallery cache -----------------------------------------------------------------------------
//
// A gallery record is decoded and its neighbour tables searched the first
// time a comparison uses each set, which costs about as much as the rest of
// the comparison of a small record; every probe of an all-pairs run or of a
// 1:N identification against one gallery meets the same records again.  The
// cache keeps the records it has loaded as the comparisons left them.  A
// record is found by its stored bytes (a hash of some of them, then all the
// bytes compared), so that a record whose bytes changed is another record;
// each entry holds its own copy of the bytes, which its deferred sets refer
// into.  A record is kept the second time it is met (the hashes of records
// met once are remembered in a set of their own, emptied when it fills), so
// that records met only once, as by a single search, cost a hash and no copy.
// What a loaded record holds depends on the loading parameters below: any
// change of them empties the cache.  The cache is bounded by entry count and
// by an estimate of its memory, and grows with the records it keeps; once
// full it keeps what it has and further records go through the reusable
// gallery record as before.  The data of one matcher's list share one cache
// (YFMatchShareGalleryCache), so that a probe of many records keeps each
// gallery record once and the bounds hold for the list; the cache goes with
// the last data that uses it.  A data made on its own has its own.  Like
// the data, it is used by one thread at a time.

namespace {

// The parameters that shape a loaded and updated gallery record.
struct LoadShape {
  YBoolean isPalm;
  YBoolean useCurvatures;
  YBoolean useGs;
  bool extraSets;
  YBoolean useFourNeighbors;
  YBoolean useNeighborRidgeCounts;
  YBoolean useSubRecordQualities;
  bool operator==(const LoadShape& o) const {
    return isPalm == o.isPalm && useCurvatures == o.useCurvatures && useGs == o.useGs && extraSets == o.extraSets &&
           useFourNeighbors == o.useFourNeighbors && useNeighborRidgeCounts == o.useNeighborRidgeCounts &&
           useSubRecordQualities == o.useSubRecordQualities;
  }
};

LoadShape ShapeOf(YBoolean isPalm, const YFMatchCoreParams* p) {
  return {isPalm ? Y_TRUE : Y_FALSE, p->UseCurvatures ? Y_TRUE : Y_FALSE, p->UseGs ? Y_TRUE : Y_FALSE,
          p->UsedSubRecords != 0, p->UseFourNeighbors ? Y_TRUE : Y_FALSE, p->UseNeighborRidgeCounts ? Y_TRUE : Y_FALSE,
          p->UseSubRecordQualities ? Y_TRUE : Y_FALSE};
}

// A hash of the size and of at most 32 words spread over the bytes: only to
// find the candidates, which are then compared whole.
YUInt64 HashBytes(const YUInt8* p, YSizeType size) {
  YUInt64 h = 0x9E3779B97F4A7C15ull ^ static_cast<YUInt64>(size);
  auto mix = [&h](YUInt64 word) {
    h = (h ^ word) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 32;
  };
  if (size < 8) {
    YUInt64 word = 0;
    std::memcpy(&word, p, size);
    mix(word);
  } else {
    constexpr YSizeType kWords = 32;
    const YSizeType last = size - 8;
    const YSizeType words = size / 8 < kWords ? size / 8 : kWords;
    for (YSizeType i = 0; i < words; ++i) {
      YUInt64 word = 0;
      std::memcpy(&word, p + (words == 1 ? 0 : last * i / (words - 1)), 8);
      mix(word);
    }
  }
  return h;
}

// The memory a kept record takes: its copy of the bytes, the objects, the
// lists of its decoded sets as they stand, and for a deferred set a minutia
// and a neighbour entry per stored minutia.
YSizeType EstimatedBytes(const YFRecord_* pRecord, YSizeType size) {
  YSizeType bytes = size + 4096;
  for (HYFSubRecord hSet : pRecord->subRecords) {
    if (hSet == nullptr) continue;
    const YFSubRecord_* pSet = YFSubRecordOfUnchecked(hSet);
    if (pSet->decoded) {
      bytes += static_cast<YSizeType>(pSet->minutiae.capacity) * sizeof(YFMinutia) +
               static_cast<YSizeType>(pSet->neighbors.capacity + pSet->scratchCapacity) * sizeof(YFNeighborEntry);
    } else if (pSet->stored.minutiaCount > 0) {
      bytes += static_cast<YSizeType>(pSet->stored.minutiaCount) * (sizeof(YFMinutia) + sizeof(YFNeighborEntry));
    }
  }
  return bytes;
}

}  // namespace

struct YFMatchGalleryEntry {
  YUInt64 hash;
  YSizeType size;
  YUInt8* pBytes;
  HYFRecord hRecord;
  YInt32 ridgeCountMarker;
  YInt32 minutiaFormat;
};

// The set of the hashes of records met once: open addressing, emptied when
// half its slots are taken.
constexpr YInt32 kGallerySeenSlots = 2048;  // a power of two
static_assert((kGallerySeenSlots & (kGallerySeenSlots - 1)) == 0, "seen slots are a power of two");

struct YFMatchGalleryCache {
  // The data that use the cache (not owned), each of which may be lending
  // one of its records.
  YFMatchData** arMembers;
  YInt32 memberCount;
  YInt32 memberCapacity;
  // The hashes of records met and not kept (0 for none).
  YUInt64 seen[kGallerySeenSlots];
  YInt32 seenCount;
  bool shaped;
  LoadShape shape;
  bool full;
  YInt32 count;
  YInt32 capacity;
  YSizeType bytes;
  YFMatchGalleryEntry* arEntries;
  // Open addressing over a power of two of slots, at least twice the
  // entries: entry index + 1, 0 for none.
  YInt32 slotCount;
  YInt32* arSlots;
};

namespace {

// Makes hRecord the data's gallery record in use.
YResult UseGalleryRecord(YFMatchData* pData, HYFRecord hRecord) noexcept {
  if (pData->gallery.hRecord == hRecord) return Y_OK;
  Y_CHECK(YObjectRef(hRecord));
  HYFRecord hOld = pData->gallery.hRecord;
  pData->gallery.hRecord = hRecord;
  return YObjectUnref(hOld);
}

YResult FreeGalleryEntry(YFMatchGalleryEntry* pEntry) noexcept {
  YResult result = Y_OK;
  if (pEntry->hRecord != nullptr) result = YObjectUnref(pEntry->hRecord);
  pEntry->hRecord = nullptr;
  YMemoryFree(pEntry->pBytes);
  pEntry->pBytes = nullptr;
  return result;
}

YResult FreeGalleryEntries(YFMatchGalleryCache* pCache) noexcept {
  YResult result = Y_OK;
  for (YInt32 i = 0; i < pCache->count; ++i) {
    YResult freed = FreeGalleryEntry(&pCache->arEntries[i]);
    if (Y_SUCCEEDED(result)) result = freed;
  }
  if (pCache->slotCount > 0) std::memset(pCache->arSlots, 0, sizeof(YInt32) * static_cast<YSizeType>(pCache->slotCount));
  std::memset(pCache->seen, 0, sizeof pCache->seen);
  pCache->seenCount = 0;
  pCache->count = 0;
  pCache->bytes = 0;
  pCache->full = false;
  return result;
}

// Makes every data that uses the cache lend none of its records, which may
// then be freed.
YResult ReturnGalleryRecords(YFMatchGalleryCache* pCache) noexcept {
  for (YInt32 i = 0; i < pCache->memberCount; ++i) {
    YFMatchData* pMember = pCache->arMembers[i];
    pMember->scan.ready = false;
    Y_CHECK(UseGalleryRecord(pMember, pMember->hOwnGallery));
  }
  return Y_OK;
}

// Room for one more data in the cache's members.
YResult GrowGalleryMembers(YFMatchGalleryCache* pCache) noexcept {
  if (pCache->memberCount < pCache->memberCapacity) return Y_OK;
  YInt32 capacity = pCache->memberCapacity == 0 ? 4 : 2 * pCache->memberCapacity;
  void* pBlock = pCache->arMembers;
  Y_CHECK(YMemoryReallocateArray(sizeof(YFMatchData*), &pBlock, capacity));
  pCache->arMembers = static_cast<YFMatchData**>(pBlock);
  pCache->memberCapacity = capacity;
  return Y_OK;
}

// The data leaves its cache, lending none of its records; the last data to
// leave frees the cache.
YResult LeaveGalleryCache(YFMatchData* pData) noexcept {
  YFMatchGalleryCache* pCache = pData->pGalleryCache;
  if (pCache == nullptr) return Y_OK;
  pData->scan.ready = false;
  Y_CHECK(UseGalleryRecord(pData, pData->hOwnGallery));
  for (YInt32 i = 0; i < pCache->memberCount; ++i) {
    if (pCache->arMembers[i] != pData) continue;
    pCache->arMembers[i] = pCache->arMembers[--pCache->memberCount];
    break;
  }
  pData->pGalleryCache = nullptr;
  if (pCache->memberCount > 0) return Y_OK;
  YResult result = FreeGalleryEntries(pCache);
  YMemoryFree(pCache->arEntries);
  YMemoryFree(pCache->arSlots);
  YMemoryFree(pCache->arMembers);
  YMemoryFree(pCache);
  return result;
}

// The data uses pCache from now on, leaving the cache it used before.
YResult JoinGalleryCache(YFMatchData* pData, YFMatchGalleryCache* pCache) noexcept {
  if (pData->pGalleryCache == pCache) return Y_OK;
  Y_CHECK(GrowGalleryMembers(pCache));
  Y_CHECK(LeaveGalleryCache(pData));
  pCache->arMembers[pCache->memberCount++] = pData;
  pData->pGalleryCache = pCache;
  return Y_OK;
}

// A cache of its own for a data that has none.
YResult CreateGalleryCache(YFMatchData* pData) noexcept {
  YFMatchGalleryCache* pCache = nullptr;
  Y_CHECK(YMemoryAllocateZeroed(sizeof(YFMatchGalleryCache), reinterpret_cast<void**>(&pCache)));
  YResult result = JoinGalleryCache(pData, pCache);
  if (Y_FAILED(result)) YMemoryFree(pCache);
  return result;
}

// The slot of an entry's hash: its own, or the first free one after it.
YInt32 FreeSlot(const YFMatchGalleryCache* pCache, YUInt64 hash) noexcept {
  YInt32 mask = pCache->slotCount - 1;
  YInt32 slot = static_cast<YInt32>(hash & static_cast<YUInt64>(mask));
  while (pCache->arSlots[slot] != 0) slot = (slot + 1) & mask;
  return slot;
}

// Room for one more entry: the entries array and the slots (rehashed) grown.
YResult GrowGalleryCache(YFMatchGalleryCache* pCache) noexcept {
  if (pCache->count == pCache->capacity) {
    YInt32 capacity = pCache->capacity == 0 ? 16 : 2 * pCache->capacity;
    if (capacity > kYFMatchGalleryCacheEntries) capacity = kYFMatchGalleryCacheEntries;
    void* pBlock = pCache->arEntries;
    Y_CHECK(YMemoryReallocateArray(sizeof(YFMatchGalleryEntry), &pBlock, capacity));
    pCache->arEntries = static_cast<YFMatchGalleryEntry*>(pBlock);
    pCache->capacity = capacity;
  }
  if (2 * (pCache->count + 1) > pCache->slotCount) {
    YInt32 slotCount = pCache->slotCount == 0 ? 32 : 2 * pCache->slotCount;
    YInt32* arSlots = nullptr;
    Y_CHECK(YMemoryAllocateZeroedArray(sizeof(YInt32), slotCount, reinterpret_cast<void**>(&arSlots)));
    YMemoryFree(pCache->arSlots);
    pCache->arSlots = arSlots;
    pCache->slotCount = slotCount;
    for (YInt32 i = 0; i < pCache->count; ++i) pCache->arSlots[FreeSlot(pCache, pCache->arEntries[i].hash)] = i + 1;
  }
  return Y_OK;
}

// A new entry for the bytes, loaded; false in *pKept (nothing kept) when it
// cannot be loaded or does not fit the bounds.
YResult AddGalleryEntry(YFMatchData* pData, YBoolean isPalm, const void* pBuffer, YSizeType bufferSize,
                        const YFMatchCoreParams* pParams, YUInt64 hash, bool* pKept) noexcept {
  YFMatchGalleryCache* pCache = pData->pGalleryCache;
  *pKept = false;
  Y_CHECK(GrowGalleryCache(pCache));
  YFMatchGalleryEntry entry{};
  entry.hash = hash;
  entry.size = bufferSize;
  Y_CHECK(YMemoryAllocate(bufferSize, reinterpret_cast<void**>(&entry.pBytes)));
  std::memcpy(entry.pBytes, pBuffer, bufferSize);
  YResult result = YFRecordCreate(isPalm, 1, 1, 1, 1, YFR_PACKED_NEIGHBORS, &entry.hRecord);
  YFMatchRecordData loaded{};
  loaded.hRecord = entry.hRecord;
  // A record that does not load is left to the reusable record, which
  // reports the failure as before.
  bool usable = Y_SUCCEEDED(result) &&
                Y_SUCCEEDED(YFMatchLoadRecord(pData, &loaded, isPalm, entry.pBytes, bufferSize, pParams, Y_FALSE));
  YSizeType bytes = usable ? EstimatedBytes(YFRecordOfUnchecked(entry.hRecord), bufferSize) : 0;
  if (usable && bytes > kYFMatchGalleryCacheBytes - pCache->bytes) {
    pCache->full = true;
    usable = false;
  }
  if (!usable) {
    YResult freed = FreeGalleryEntry(&entry);
    return Y_FAILED(result) ? result : freed;
  }
  entry.ridgeCountMarker = loaded.ridgeCountMarker;
  entry.minutiaFormat = loaded.minutiaFormat;
  pCache->arEntries[pCache->count] = entry;
  pCache->arSlots[FreeSlot(pCache, hash)] = pCache->count + 1;
  ++pCache->count;
  pCache->bytes += bytes;
  if (pCache->count == kYFMatchGalleryCacheEntries) pCache->full = true;
  *pKept = true;
  return Y_OK;
}

// Whether a record of this hash was met before; if not, it is now.  A hash
// stays in the set once the record is kept (the cache is looked at first).
bool MetBefore(YFMatchGalleryCache* pCache, YUInt64 hash) noexcept {
  constexpr YInt32 kMask = kGallerySeenSlots - 1;
  YInt32 slot = static_cast<YInt32>(hash & kMask);
  for (; pCache->seen[slot] != 0; slot = (slot + 1) & kMask) {
    if (pCache->seen[slot] == hash) return true;
  }
  if (pCache->seenCount == kGallerySeenSlots / 2) {
    std::memset(pCache->seen, 0, sizeof pCache->seen);
    pCache->seenCount = 0;
    slot = static_cast<YInt32>(hash & kMask);
  }
  // 0 marks a free slot: a record whose hash is 0 is never kept.
  if (hash != 0) {
    pCache->seen[slot] = hash;
    ++pCache->seenCount;
  }
  return false;
}

YResult UseGalleryEntry(YFMatchData* pData, const YFMatchGalleryEntry& entry) noexcept {
  // Another record than the one the similarity's scan was made on.
  pData->scan.ready = false;
  Y_CHECK(UseGalleryRecord(pData, entry.hRecord));
  pData->gallery.ridgeCountMarker = entry.ridgeCountMarker;
  pData->gallery.minutiaFormat = entry.minutiaFormat;
  return Y_OK;
}

}  // namespace

YResult YFMatchLoadGalleryRecord(YFMatchData* pData, YBoolean isPalm, const void* pBuffer, YSizeType bufferSize,
                                 const YFMatchCoreParams* pParams) noexcept {
  Y_CHECK_ARG_NULL(pData);
  Y_CHECK_ARG_NULL(pParams);
  if (pBuffer != nullptr && bufferSize > 0 && !pData->keepsNoGallery) {
    if (pData->pGalleryCache == nullptr) Y_CHECK(CreateGalleryCache(pData));
    YFMatchGalleryCache* pCache = pData->pGalleryCache;
    LoadShape shape = ShapeOf(isPalm, pParams);
    if (!pCache->shaped || !(pCache->shape == shape)) {
      Y_CHECK(ReturnGalleryRecords(pCache));
      Y_CHECK(FreeGalleryEntries(pCache));
      pCache->shape = shape;
      pCache->shaped = true;
    }
    const YUInt8* pBytes = static_cast<const YUInt8*>(pBuffer);
    YUInt64 hash = HashBytes(pBytes, bufferSize);
    if (pCache->count > 0) {
      YInt32 mask = pCache->slotCount - 1;
      for (YInt32 slot = static_cast<YInt32>(hash & static_cast<YUInt64>(mask)); pCache->arSlots[slot] != 0;
           slot = (slot + 1) & mask) {
        const YFMatchGalleryEntry& entry = pCache->arEntries[pCache->arSlots[slot] - 1];
        if (entry.hash == hash && entry.size == bufferSize && std::memcmp(entry.pBytes, pBytes, bufferSize) == 0) {
          return UseGalleryEntry(pData, entry);
        }
      }
    }
    if (!pCache->full && MetBefore(pCache, hash)) {
      bool kept = false;
      Y_CHECK(AddGalleryEntry(pData, isPalm, pBuffer, bufferSize, pParams, hash, &kept));
      if (kept) return UseGalleryEntry(pData, pCache->arEntries[pCache->count - 1]);
    }
  }
  return YFMatchLoadRecord(pData, &pData->gallery, isPalm, pBuffer, bufferSize, pParams, Y_FALSE);
}

YResult YFMatchShareGalleryCache(YFMatchData* const* arData, YInt32 count) noexcept {
  if (count < 2) return Y_OK;
  Y_CHECK_ARG_NULL(arData);
  for (YInt32 i = 0; i < count; ++i) Y_CHECK_ARG_NULL(arData[i]);
  if (arData[0]->pGalleryCache == nullptr) Y_CHECK(CreateGalleryCache(arData[0]));
  for (YInt32 i = 1; i < count; ++i) Y_CHECK(JoinGalleryCache(arData[i], arData[0]->pGalleryCache));
  return Y_OK;
}

void YFMatchGalleryCacheUsage(const YFMatchData* pData, YInt32* pCount, YSizeType* pBytes) noexcept {
  const YFMatchGalleryCache* pCache = pData != nullptr ? pData->pGalleryCache : nullptr;
  *pCount = pCache != nullptr ? pCache->count : 0;
  *pBytes = pCache != nullptr ? pCache->bytes : 0;
}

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
  if (Y_SUCCEEDED(result)) {
    result = YObjectRef(pData->gallery.hRecord);
    if (Y_SUCCEEDED(result)) pData->hOwnGallery = pData->gallery.hRecord;
  }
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
  Y_CHECK(LeaveGalleryCache(pData));
  Y_CHECK(YFMatchFreeRecordData(&pData->probe));
  Y_CHECK(YFMatchFreeRecordData(&pData->gallery));
  if (pData->hOwnGallery != nullptr) {
    Y_CHECK(YObjectUnref(pData->hOwnGallery));
    pData->hOwnGallery = nullptr;
  }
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
  // The gallery record data may be lending a cached record: a load goes into
  // the data's own reusable record, never into a kept one.
  if (pRecordData == &pData->gallery && pData->hOwnGallery != nullptr) {
    Y_CHECK(UseGalleryRecord(pData, pData->hOwnGallery));
  }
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
