// Ordering and reduction of minutiae: the sort records and their keys, the
// sort of one set with its neighbour indexes renumbered, the reductions by
// quality and by distance from the centre, the removal of flagged minutiae,
// and the record-wide forms over every present set.
#include "biometrics/records/records_internal.h"

#include <cstdlib>
#include <cstring>

namespace {

// An order value packs two things: the low two bits give the direction and the remaining bits the
// kind of key. yfmoNone and yfmoMatching are whole values and are compared before any split.
constexpr YInt32 kKindMask = ~3;
constexpr YInt32 kDirectionMask = 3;

// Descending order is made by mirroring the key, so one ascending comparator serves both
// directions: a quality of 200 becomes 55 and one of 50 becomes 205, which puts 200 first.
YInt32 ByteKey(YInt32 key, bool descending) { return descending ? 255 - key : key; }
// The same mirroring for wide keys. A key of zero or more stays within 0 to 0x7FFFFFFF, so the
// comparator's difference of two such keys cannot wrap.
YInt32 WideKey(YInt32 key, bool descending) { return descending ? 0x7FFFFFFF - key : key; }

// Upper bound that the record-wide truncations accept for maximalCount.
YInt32 MaxCount(const YFRecord_* pRecord) { return YFRecordIsPalm(pRecord) ? 65535 : YFR_MAX_FINGER_MINUTIA_COUNT; }

// Runs operation on the main set and each present additional set, in order.
template <typename Operation>
YResult ForEachPresentSet(YFRecord_* pRecord, Operation operation) {
  for (YInt32 k = 0; k < kYFSubRecordCount; ++k) {
    // The main set is visited without looking at its type bit; only the additional sets depend on
    // theirs.
    if (k != kYFSubRecordMain && (pRecord->subRecordTypes & YFSubRecordTypeBit(k)) == 0) continue;
    // The first failure ends the walk, and sets already handled keep their changes.
    Y_CHECK(operation(pRecord->subRecords[k]));
  }
  return Y_OK;
}

}  // namespace

// A kind alone is not enough: its direction bits must be exactly ascending or descending. Only the
// record-wide sort calls this check; the sort of one set relies on the key builder to refuse an
// unknown kind.
YBoolean YFMinutiaOrderIsValid(YFMinutiaOrder order) noexcept {
  if (order == yfmoNone || order == yfmoMatching) return Y_TRUE;
  YInt32 direction = order & kDirectionMask;
  YInt32 kind = order & kKindMask;
  if (direction != yfmoAscending && direction != yfmoDescending) return Y_FALSE;
  return kind == yfmoCartesianXY || kind == yfmoCartesianYX || kind == yfmoAngle || kind == yfmoPolar ||
                 kind == yfmoQuality
             ? Y_TRUE
             : Y_FALSE;
}

int YFMinutiaSortInfoCompare(const void* p1, const void* p2) noexcept {
  const auto* a = static_cast<const YFMinutiaSortInfo*>(p1);
  const auto* b = static_cast<const YFMinutiaSortInfo*>(p2);
  // 32-bit signed differences, wrapping as the stored keys do.
  auto diff = [](YInt32 x, YInt32 y) { return static_cast<YInt32>(static_cast<YUInt32>(x) - static_cast<YUInt32>(y)); };
  YInt32 d = diff(a->primaryKey, b->primaryKey);
  if (d == 0) d = diff(a->secondaryKey, b->secondaryKey);
  // The former index breaks ties, so minutiae with equal keys keep their order although qsort
  // itself is not stable.
  if (d == 0) d = diff(a->index, b->index);
  return d < 0 ? -1 : d > 0 ? 1 : 0;
}

// Gives the mean position rounded to the nearest integer, or (0, 0) for an empty set, which also
// avoids a division by zero.
YResult YFSubRecordGetCenter(YFSubRecord_* pSubRecord, YInt32* pResult) noexcept {
  Y_CHECK_ARG_NULL(pSubRecord);
  Y_CHECK_ARG_NULL(pResult);
  YInt32 n = pSubRecord->minutiae.count;
  pResult[0] = 0;
  pResult[1] = 0;
  if (n <= 0) return Y_OK;
  const YFMinutia* arMinutiae = YFSubRecordMinutiae(pSubRecord);
  // 64-bit sums: a palm set of 65,535 minutiae would pass 2^31.
  YInt64 sumX = 0, sumY = 0;
  for (YInt32 i = 0; i < n; ++i) {
    sumX += arMinutiae[i].X;
    sumY += arMinutiae[i].Y;
  }
  // Adding n to twice the sum before dividing by 2n rounds halves up for coordinates of zero or
  // more: X values 1 and 2 give (2 + 6) / 4 = 2.
  pResult[0] = static_cast<YInt32>((n + 2 * sumX) / (2 * static_cast<YInt64>(n)));
  pResult[1] = static_cast<YInt32>((n + 2 * sumY) / (2 * static_cast<YInt64>(n)));
  return Y_OK;
}

// Builds one sort record for each minutia and sorts the records, leaving the set itself untouched.
// Afterwards the index at place i is the former position of the minutia that belongs there. On
// success the caller owns the block; on failure the output stays null.
YResult YFSubRecordGetMinutiaSortInfos(YFSubRecord_* pSubRecord, YFMinutiaOrder order,
                                       YFMinutiaSortInfo** parMinutiaSortInfos) noexcept {
  Y_CHECK_ARG_NULL(pSubRecord);
  Y_CHECK_ARG_NULL(parMinutiaSortInfos);
  *parMinutiaSortInfos = nullptr;
  YInt32 n = pSubRecord->minutiae.count;
  void* pBlock = nullptr;
  Y_CHECK(YMemoryAllocateArray(sizeof(YFMinutiaSortInfo), n, &pBlock));
  auto* arInfos = static_cast<YFMinutiaSortInfo*>(pBlock);
  const YFMinutia* arMinutiae = YFSubRecordMinutiae(pSubRecord);
  // yfmoMatching is kept whole because masking could turn it into another value. Its own low two
  // bits still decide the direction of the Angle key below.
  YInt32 kind = order == yfmoMatching ? yfmoMatching : order & kKindMask;
  bool descending = (order & kDirectionMask) == yfmoDescending;
  YInt32 center[2] = {0, 0};
  if (kind == yfmoPolar) YFSubRecordGetCenter(pSubRecord, center);
  for (YInt32 i = 0; i < n; ++i) {
    const YFMinutia& m = arMinutiae[i];
    YFMinutiaSortInfo& info = arInfos[i];
    info.index = i;
    switch (kind) {
      case yfmoCartesianXY:
        info.primaryKey = WideKey(m.X, descending);
        info.secondaryKey = WideKey(m.Y, descending);
        break;
      case yfmoCartesianYX:
        info.primaryKey = WideKey(m.Y, descending);
        info.secondaryKey = WideKey(m.X, descending);
        break;
      case yfmoAngle:
        // With both keys the same, ties fall through to the index. The index is not mirrored, so
        // equal angles keep their former order in a descending sort too.
        info.primaryKey = info.secondaryKey = ByteKey(m.Angle, descending);
        break;
      case yfmoPolar: {
        YInt32 dx = m.X - center[0], dy = m.Y - center[1];
        info.primaryKey = WideKey(dx * dx + dy * dy, descending);
        info.secondaryKey = ByteKey(m.Angle, descending);
        break;
      }
      case yfmoQuality:
        info.primaryKey = info.secondaryKey = ByteKey(m.Quality, descending);
        break;
      case yfmoMatching:
        // Type is not mirrored: types ascend whatever the direction bits say, and only the angles
        // within a type follow them.
        info.primaryKey = m.Type;
        info.secondaryKey = ByteKey(m.Angle, descending);
        break;
      default:
        // The block has not been handed to the caller yet, so it must be freed here. An unknown
        // kind is noticed only when the set has at least one minutia.
        YMemoryFree(pBlock);
        return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED);
    }
  }
  if (n > 1) std::qsort(arInfos, static_cast<YSizeType>(n), sizeof(YFMinutiaSortInfo), YFMinutiaSortInfoCompare);
  *parMinutiaSortInfos = arInfos;
  return Y_OK;
}

// Every allocation is made before the first write to the set, so a failed one leaves the minutiae
// and neighbours as they were. A non-null arOriginalIndices needs room for one entry per minutia.
extern "C" YResult YFSubRecordSortMinutiae(HYFSubRecord hSubRecord, YFMinutiaOrder order,
                                           YInt32* arOriginalIndices) noexcept {
  Y_CHECK_ARG_KIND(hSubRecord, YFSubRecord);
  // This return leaves arOriginalIndices unwritten.
  if (order == yfmoNone) return Y_OK;
  YFSubRecord_* pSet = YFSubRecordOfUnchecked(hSubRecord);
  YInt32 n = pSet->minutiae.count;
  ycore::Block infos, minutiae, entries, positions;
  Y_CHECK(YFSubRecordGetMinutiaSortInfos(pSet, order, reinterpret_cast<YFMinutiaSortInfo**>(infos.out())));
  const YFMinutiaSortInfo* arInfos = infos.as<YFMinutiaSortInfo>();
  Y_CHECK(YMemoryAllocateArray(sizeof(YFMinutia), n, minutiae.out()));
  if (n > 0) std::memcpy(minutiae.as<YFMinutia>(), pSet->minutiae.items, sizeof(YFMinutia) * static_cast<YSizeType>(n));
  if (arOriginalIndices != nullptr) {
    for (YInt32 i = 0; i < n; ++i) arOriginalIndices[i] = arInfos[i].index;
  }
  // Neighbour entries are moved only when there is exactly one for each minutia; otherwise the
  // minutiae are sorted alone.
  bool hasTable = pSet->tableRidgeCountsType != yfrctNone && pSet->neighbors.count == n;
  if (hasTable) {
    Y_CHECK(YMemoryAllocateArray(sizeof(YFNeighborEntry), n, entries.out()));
    Y_CHECK(YMemoryAllocateArray(sizeof(YInt32), n, positions.out()));
    if (n > 0) std::memcpy(entries.as<YFNeighborEntry>(), pSet->neighbors.items, sizeof(YFNeighborEntry) * static_cast<YSizeType>(n));
    // The inverse of the sort records, from former position to new one. If the sorted places hold
    // former indexes 2, 0, 1, then positions is 1, 2, 0, and a link to minutia 2 becomes a link to
    // 0.
    for (YInt32 i = 0; i < n; ++i) positions.as<YInt32>()[arInfos[i].index] = i;
  }
  YFMinutia* arMinutiae = YFSubRecordMinutiae(pSet);
  YFNeighborEntry* arEntries = YFSubRecordEntries(pSet);
  for (YInt32 i = 0; i < n; ++i) {
    YInt32 former = arInfos[i].index;
    arMinutiae[i] = minutiae.as<YFMinutia>()[former];
    if (!hasTable) continue;
    YFNeighborEntry entry = entries.as<YFNeighborEntry>()[former];
    // The clamp bounds only the loop over the slots; the stored count is written back unchanged.
    YInt32 count = entry.count < 0 ? 0 : entry.count > kYFMaxNeighborCount ? kYFMaxNeighborCount : entry.count;
    for (YInt32 s = 0; s < count; ++s) {
      YInt32 word = entry.slots[s].Index;
      // An index word of -1 marks an empty slot and must be caught before the index is taken out
      // of the word.
      if (word == -1) continue;
      YInt32 index = YFNeighborIndexOf(word);
      // A link past the end of the set is emptied instead of being looked up beyond the positions
      // array.
      entry.slots[s].Index = index < n ? YFNeighborWithIndex(word, positions.as<YInt32>()[index]) : -1;
    }
    arEntries[i] = entry;
  }
  return Y_OK;
}

// Closes the gaps in place, keeping the order of the remaining minutiae, and renumbers the links
// between them. The flag array must hold one value for each minutia.
extern "C" YResult YFSubRecordRemoveMinutiae(HYFSubRecord hSubRecord, const YBoolean* arAreMinutiaRemoved) noexcept {
  Y_CHECK_ARG_KIND(hSubRecord, YFSubRecord);
  Y_CHECK_ARG_NULL(arAreMinutiaRemoved);
  YFSubRecord_* pSet = YFSubRecordOfUnchecked(hSubRecord);
  HYFRecord hOwner = nullptr;
  Y_CHECK(YFSubRecordGetOwnerRecord(pSet, &hOwner));
  // The type is copied out before the reference to the owner is given back.
  YFRidgeCountsType type = YFRecordOfUnchecked(hOwner)->ridgeCountsType;
  YObjectUnrefKeepError(hOwner);
  YInt32 n = pSet->minutiae.count;
  bool hasTable = type != yfrctNone && pSet->neighbors.count == n;
  ycore::Block map;
  if (hasTable) {
    Y_CHECK(YMemoryAllocateArray(sizeof(YInt32), n, map.out()));
    YInt32 kept = 0;
    // Maps each old index to its new one, or to -1 when removed: flags no, yes, no give 0, -1, 1.
    // It must be complete before entries move, since a link may point forward.
    for (YInt32 i = 0; i < n; ++i) map.as<YInt32>()[i] = arAreMinutiaRemoved[i] ? -1 : kept++;
  }
  YFMinutia* arMinutiae = YFSubRecordMinutiae(pSet);
  YFNeighborEntry* arEntries = YFSubRecordEntries(pSet);
  YInt32 write = 0;
  for (YInt32 i = 0; i < n; ++i) {
    if (arAreMinutiaRemoved[i]) continue;
    // write never passes i, so no minutia or entry is overwritten before it has been read.
    arMinutiae[write] = arMinutiae[i];
    if (hasTable) {
      YFNeighborEntry entry = arEntries[i];
      YInt32 count = entry.count < 0 ? 0 : entry.count > kYFMaxNeighborCount ? kYFMaxNeighborCount : entry.count;
      for (YInt32 s = 0; s < count; ++s) {
        YInt32 word = entry.slots[s].Index;
        if (word == -1) continue;
        YInt32 index = YFNeighborIndexOf(word);
        YInt32 mapped = index < n ? map.as<YInt32>()[index] : -1;
        // A link to a removed minutia, or to one past the end, becomes an empty slot, and its
        // ridge count is reset with it.
        if (mapped == -1) {
          entry.slots[s].Index = -1;
          entry.slots[s].RidgeCount = 255;
        } else {
          entry.slots[s].Index = YFNeighborWithIndex(word, mapped);
        }
      }
      arEntries[write] = entry;
    }
    ++write;
  }
  Y_CHECK(YListSetCount(&pSet->minutiae, write));
  if (type != yfrctNone) Y_CHECK(YListSetCount(&pSet->neighbors, write));
  // The emptied slots are left as they are for yfrctUnspecified; for the other types with a table
  // the neighbours are rebuilt from the reduced set.
  if (type != yfrctNone && type != yfrctUnspecified) return YFSubRecordRebuildNeighbors(hSubRecord, Y_FALSE);
  return Y_OK;
}

// Removes the poorest minutiae first, and only those that are both in excess of maximalCount and
// below minimalQuality. With qualities 10, 20, 30, 40, 50, a minimum of 25 and a maximum of 2,
// three are candidates but only 10 and 20 go, so three remain.
extern "C" YResult YFSubRecordTruncateMinutiaeByQuality(HYFSubRecord hSubRecord, YUInt8 minimalQuality,
                                                        YInt32 maximalCount) noexcept {
  Y_CHECK_ARG_KIND(hSubRecord, YFSubRecord);
  YFSubRecord_* pSet = YFSubRecordOfUnchecked(hSubRecord);
  YInt32 n = pSet->minutiae.count;
  // A set within the maximum keeps even its minutiae below minimalQuality.
  if (maximalCount >= n) return Y_OK;
  ycore::Block infos, flags;
  Y_CHECK(
      YFSubRecordGetMinutiaSortInfos(pSet, yfmoQualityAscending, reinterpret_cast<YFMinutiaSortInfo**>(infos.out())));
  Y_CHECK(YMemoryAllocateZeroedArray(sizeof(YBoolean), n, flags.out()));
  const YFMinutia* arMinutiae = YFSubRecordMinutiae(pSet);
  // A negative maximum counts as 0, which keeps the limit from exceeding the n sort records.
  YInt32 limit = n - (maximalCount < 0 ? 0 : maximalCount);
  for (YInt32 i = 0; i < limit; ++i) {
    YInt32 index = infos.as<YFMinutiaSortInfo>()[i].index;
    // Qualities ascend here, so once one is good enough all later ones are too.
    if (arMinutiae[index].Quality >= minimalQuality) break;
    flags.as<YBoolean>()[index] = Y_TRUE;
  }
  return YFSubRecordRemoveMinutiae(hSubRecord, flags.as<YBoolean>());
}

// Drops one minutia at a time, the one farthest from the centre of those still kept, and
// recomputes the centre after each. The work grows with the set size times the number removed.
extern "C" YResult YFSubRecordTruncateMinutiae(HYFSubRecord hSubRecord, YInt32 maximalCount) noexcept {
  Y_CHECK_ARG_KIND(hSubRecord, YFSubRecord);
  // A negative count is refused as the record's own truncate refuses it:
  // the centre of no minutiae left would divide by zero.
  if (maximalCount < 0) return Y_REPORT_CODE(Y_E_ARGUMENT_OUT_OF_RANGE);
  YFSubRecord_* pSet = YFSubRecordOfUnchecked(hSubRecord);
  YInt32 n = pSet->minutiae.count;
  if (maximalCount >= n) return Y_OK;
  ycore::Block flags;
  Y_CHECK(YMemoryAllocateZeroedArray(sizeof(YBoolean), n, flags.out()));
  YBoolean* arFlags = flags.as<YBoolean>();
  const YFMinutia* arMinutiae = YFSubRecordMinutiae(pSet);
  YInt64 sumX = 0, sumY = 0;
  for (YInt32 i = 0; i < n; ++i) {
    sumX += arMinutiae[i].X;
    sumY += arMinutiae[i].Y;
  }
  // For X values 0, 10, 11, 12 with Y 0 and a maximum of 3, the centre is (4 + 66) / 8 = 8, the
  // squared distances are 64, 4, 9, 16, and the first minutia goes.
  for (YInt64 k = n;;) {
    YInt64 cx = (k + 2 * sumX) / (2 * k);
    YInt64 cy = (k + 2 * sumY) / (2 * k);
    YInt32 farthest = -1;
    YInt64 farthestDistance = -1;
    for (YInt32 i = 0; i < n; ++i) {
      if (arFlags[i]) continue;
      YInt64 dx = arMinutiae[i].X - cx, dy = arMinutiae[i].Y - cy;
      YInt64 distance = dx * dx + dy * dy;
      // The strict comparison gives ties to the lowest index. Starting from -1 lets a minutia
      // lying on the centre be chosen, so farthest is always set.
      if (distance > farthestDistance) {
        farthestDistance = distance;
        farthest = i;
      }
    }
    arFlags[farthest] = Y_TRUE;
    --k;
    // Leaving here, before the next centre is computed, keeps k from being a zero divisor when
    // maximalCount is 0.
    if (maximalCount >= k) break;
    sumX -= arMinutiae[farthest].X;
    sumY -= arMinutiae[farthest].Y;
  }
  // Minutiae are only flagged during the loop, so indexes stay valid until this single removal.
  return YFSubRecordRemoveMinutiae(hSubRecord, arFlags);
}

// ---- Record-wide forms -----------------------------------------------------------------------------

extern "C" YResult YFRecordSortMinutiae(HYFRecord hRecord, YFMinutiaOrder order) noexcept {
  Y_CHECK_ARG_KIND(hRecord, YFRecord);
  // The order is checked before the sets are updated, so a bad one changes nothing.
  if (!YFMinutiaOrderIsValid(order)) return Y_REPORT_CODE(Y_E_INVALID_ARGUMENT);
  Y_CHECK(YFRecordUpdateSubRecords(hRecord));
  return ForEachPresentSet(YFRecordOfUnchecked(hRecord),
                           [&](HYFSubRecord hSet) { return YFSubRecordSortMinutiae(hSet, order, nullptr); });
}

extern "C" YResult YFRecordTruncateMinutiaeByQuality(HYFRecord hRecord, YUInt8 minimalQuality,
                                                     YInt32 maximalCount) noexcept {
  Y_CHECK_ARG_KIND(hRecord, YFRecord);
  YFRecord_* pRecord = YFRecordOfUnchecked(hRecord);
  // The maximum applies to each set separately, not to the record's total. Qualities above 100 are
  // refused here, though the form for one set takes any byte.
  if (minimalQuality > 100 || maximalCount < 0 || maximalCount > MaxCount(pRecord)) {
    return Y_REPORT_CODE(Y_E_ARGUMENT_OUT_OF_RANGE);
  }
  // Without stored qualities nothing is removed, even from a set above maximalCount; the arguments
  // have been checked by then, so bad ones are still reported.
  if ((pRecord->minutiaFormat & yfmfHasQuality) == 0) return Y_OK;
  Y_CHECK(YFRecordUpdateSubRecords(hRecord));
  return ForEachPresentSet(pRecord, [&](HYFSubRecord hSet) {
    return YFSubRecordTruncateMinutiaeByQuality(hSet, minimalQuality, maximalCount);
  });
}

// Each present set is reduced on its own around its own centre, so a record with additional sets
// may keep more than maximalCount minutiae altogether.
extern "C" YResult YFRecordTruncateMinutiae(HYFRecord hRecord, YInt32 maximalCount) noexcept {
  Y_CHECK_ARG_KIND(hRecord, YFRecord);
  YFRecord_* pRecord = YFRecordOfUnchecked(hRecord);
  if (maximalCount < 0 || maximalCount > MaxCount(pRecord)) return Y_REPORT_CODE(Y_E_ARGUMENT_OUT_OF_RANGE);
  Y_CHECK(YFRecordUpdateSubRecords(hRecord));
  return ForEachPresentSet(pRecord, [&](HYFSubRecord hSet) { return YFSubRecordTruncateMinutiae(hSet, maximalCount); });
}
