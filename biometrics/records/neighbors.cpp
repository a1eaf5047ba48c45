// The neighbour tables of a minutiae set: the distance and direction table,
// the sector search that finds the nearest minutia in each of four or eight
// sectors around every minutia (pair by pair, or through 255-unit cells for
// large palm sets), the packed Index form, the rebuild that keeps
// ridge counts and the conversion between ridge-counts types.
#include "biometrics/records/records_internal.h"

#include "core/kit/simd.h"

#include <cstring>

namespace {

#include "biometrics/records/neighbor_distances.inc"

// Sectors of a type's geometry: 8 (shift 5), 4 (shift 6) or none.
struct Geometry {
  YInt32 sectors;
  // A direction of 0..255 shifted right by this gives its sector: direction 200 is sector 6 with
  // shift 5 and sector 3 with shift 6.
  YInt32 shift;
};
// Bit 2 of the type is masked off first, so two types that differ in that bit alone share one
// geometry. Other types get zero sectors, which makes the build skip the search.
Geometry GeometryOf(YFRidgeCountsType type) {
  switch (type & ~4) {
    case yfrctEightNeighbors: return {8, 5};
    case yfrctFourNeighbors: return {4, 6};
    default: return {0, 0};
  }
}

bool IsPacked(const YFSubRecord_* pSet) { return (pSet->header.flags & YFR_PACKED_NEIGHBORS) != 0; }

YInt32 Abs(YInt32 v) { return v < 0 ? -v : v; }

// A negative count is reported as overflow. A null items pointer is an error only when the count
// is above zero, so an empty table passes.
YResult CheckEntries(const YFSubRecord_* pSet) {
  if (pSet->neighbors.count < 0) return ycore::ReportOverflow();
  if (pSet->neighbors.count > 0) Y_CHECK_ARG_NULL_AS(pSet->neighbors.items, arMNs);
  return Y_OK;
}

// The minutia index of a slot for the merge: empty slots lose to any neighbour.
YInt32 MergeDistance(YInt32 word) { return word == -1 ? 255 : YFNeighborDistanceOf(word); }
// An empty slot compares as distance 255 and index 65535, so it loses to a slot with a nearer
// neighbour; two empty slots tie and the merge result stays empty.
YInt32 MergeIndex(YInt32 word) { return word == -1 ? 65535 : YFNeighborIndexOf(word); }

}  // namespace

// Entry ady * 256 + adx holds the distance in its high byte and the direction within one quadrant
// in its low byte. A distance of 255 marks a pair out of reach.
const YUInt16* YFNeighborDistanceTable() noexcept { return kYFNeighborDistances; }

// The caller must keep both differences within -255..255, because nothing is checked here and a
// larger dx would read from another row of the table.
YInt32 YFNeighborDirection(YInt32 dx, YInt32 dy) noexcept {
  YInt32 a = YFNeighborDistanceTable()[Abs(dy) * 256 + Abs(dx)] & 0xFF;
  return DirectionInQuadrant(a, dx, dy);
}

// Works from the coordinates alone, so it needs no distance from an earlier search. It returns -1,
// the empty slot, when the neighbour is out of reach.
YInt32 YFSubRecordPackedIndex(const YFMinutia& self, const YFMinutia& neighbor, YInt32 j) noexcept {
  YInt32 dx = Abs(static_cast<YInt32>(neighbor.X) - self.X);
  YInt32 dy = Abs(static_cast<YInt32>(neighbor.Y) - self.Y);
  // Must come before the lookup: dx = 300 with dy = 0 would otherwise read row 1, column 44.
  if (dx > 254 || dy > 254) return -1;
  YInt32 d = YFNeighborDistanceTable()[dy * 256 + dx] >> 8;
  if (d == 255) return -1;
  // The angle is stored relative to self, modulo 256: angles 250 and 10 give (10 - 250) & 0xFF =
  // 16.
  return YFNeighborPack(j, d, (neighbor.Angle - self.Angle) & 0xFF);
}

// Visits each pair once and offers it to both minutiae. Slots must come in empty or with a
// distance in their upper 16 bits: a bare index there reads as distance 0 and could not be
// replaced. Partners reach a minutia in rising index order, so with the strict comparison the
// lowest index wins among equal distances.
void YFNeighborSearchPairs(const YFMinutia* arMinutiae, YInt32 n, YInt32 shift, YFNeighborEntry* arEntries) noexcept {
  const YUInt16* table = YFNeighborDistanceTable();
  for (YInt32 i = 0; i < n; ++i) {
    const YFMinutia& mi = arMinutiae[i];
    for (YInt32 j = i + 1; j < n; ++j) {
      const YFMinutia& mj = arMinutiae[j];
      YInt32 dx = static_cast<YInt32>(mj.X) - mi.X;
      YInt32 dy = static_cast<YInt32>(mj.Y) - mi.Y;
      YInt32 adx = Abs(dx), ady = Abs(dy);
      if (adx >= 255 || ady >= 255) continue;
      YUInt16 entry = table[ady * 256 + adx];
      YUInt32 d = entry >> 8;
      if (d == 255) continue;
      YInt32 o = DirectionInQuadrant(entry & 0xFF, dx, dy);
      // The sector is counted from the minutia's own angle: o = 10 with angle 250 gives 16, which
      // is sector 0 at either shift.
      YInt32 si = ((o - mi.Angle) & 0xFF) >> shift;
      // Seen from j, the direction is reversed, hence the half turn of 128. With o = 10 and angle
      // 20, (10 - 20 - 128) & 0xFF = 118, sector 3 at shift 5.
      YInt32 sj = ((o - mj.Angle - 128) & 0xFF) >> shift;
      YFMinutiaNeighbor& slotI = arEntries[i].slots[si];
      // An empty slot is -1, whose upper half reads as 65535, so the first pair in reach always
      // takes it.
      if (d < (static_cast<YUInt32>(slotI.Index) >> 16)) slotI.Index = static_cast<YInt32>((d << 16) | static_cast<YUInt32>(j));
      YFMinutiaNeighbor& slotJ = arEntries[j].slots[sj];
      if (d < (static_cast<YUInt32>(slotJ.Index) >> 16)) slotJ.Index = static_cast<YInt32>((d << 16) | static_cast<YUInt32>(i));
    }
  }
}

// Gives the same slots as YFNeighborSearchPairs, but each minutia scans only nearby cells and
// writes only its own entry, so a pair is met twice, once from each side. The allocation is the
// one step that can fail, and it comes before any slot changes.
YResult YFNeighborSearchCells(const YFMinutia* arMinutiae, YInt32 n, YInt32 shift, YFNeighborEntry* arEntries) noexcept {
  if (n <= 0) return Y_OK;
  YInt32 minX = arMinutiae[0].X, maxX = minX, minY = arMinutiae[0].Y, maxY = minY;
  for (YInt32 i = 1; i < n; ++i) {
    YInt32 x = arMinutiae[i].X, y = arMinutiae[i].Y;
    minX = x < minX ? x : minX;
    maxX = x > maxX ? x : maxX;
    minY = y < minY ? y : minY;
    maxY = y > maxY ? y : maxY;
  }
  // Any neighbour lies less than 255 units away on both axes, so in the same
  // cell or one of the eight around it.
  YInt32 columns = (maxX - minX) / 255 + 1, rows = (maxY - minY) / 255 + 1;
  YInt32 cellCount = columns * rows;  // at most 257 x 257
  // Cells are numbered row by row from the lowest coordinates. With minX = minY = 100 and 3
  // columns, the point (400, 700) is in row 2, column 1, so cell 7.
  auto cellOf = [&](const YFMinutia& m) { return (m.Y - minY) / 255 * columns + (m.X - minX) / 255; };
  // One block: the first minutia of every cell (and the end), then the
  // minutia indexes ordered by cell.
  void* pBlock = nullptr;
  Y_CHECK(YMemoryAllocateArray(sizeof(YInt32), cellCount + 1 + n, &pBlock));
  YInt32* arStarts = static_cast<YInt32*>(pBlock);
  YInt32* arOrder = arStarts + cellCount + 1;
  for (YInt32 c = 0; c <= cellCount; ++c) arStarts[c] = 0;
  // Counting one place ahead makes the running sum below give the number of minutiae before each
  // cell: cells holding 2, 0 and 3 give starts 0, 2, 2, 5.
  for (YInt32 i = 0; i < n; ++i) ++arStarts[cellOf(arMinutiae[i]) + 1];
  for (YInt32 c = 0; c < cellCount; ++c) arStarts[c + 1] += arStarts[c];
  for (YInt32 i = 0; i < n; ++i) arOrder[arStarts[cellOf(arMinutiae[i])]++] = i;
  // The filling moved every start to the next cell's; shift them back.
  for (YInt32 c = cellCount; c > 0; --c) arStarts[c] = arStarts[c - 1];
  arStarts[0] = 0;

  const YUInt16* table = YFNeighborDistanceTable();
  for (YInt32 i = 0; i < n; ++i) {
    const YFMinutia& mi = arMinutiae[i];
    YInt32 column = (mi.X - minX) / 255, row = (mi.Y - minY) / 255;
    // The best word of every sector, applied as the plain search would: only
    // a distance below the slot's replaces it.
    YUInt32 best[8] = {~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u};
    for (YInt32 r = row > 0 ? row - 1 : 0; r <= row + 1 && r < rows; ++r) {
      for (YInt32 c = column > 0 ? column - 1 : 0; c <= column + 1 && c < columns; ++c) {
        YInt32 cell = r * columns + c;
        for (YInt32 t = arStarts[cell]; t < arStarts[cell + 1]; ++t) {
          YInt32 j = arOrder[t];
          if (j == i) continue;
          // The pair as the plain search sees it: from the lower index to the
          // higher, the higher index facing back (which matters for minutiae
          // at one point).
          const YFMinutia& lower = j < i ? arMinutiae[j] : mi;
          const YFMinutia& higher = j < i ? mi : arMinutiae[j];
          YInt32 dx = static_cast<YInt32>(higher.X) - lower.X;
          YInt32 dy = static_cast<YInt32>(higher.Y) - lower.Y;
          YInt32 adx = Abs(dx), ady = Abs(dy);
          if (adx >= 255 || ady >= 255) continue;
          YUInt16 distance = table[ady * 256 + adx];
          YUInt32 d = distance >> 8;
          if (d == 255) continue;
          YInt32 o = DirectionInQuadrant(distance & 0xFF, dx, dy);
          // Uses the pair search's formula for i when j is the higher index, and its formula for
          // j, with the half turn, when j is the lower.
          YInt32 s = ((o - mi.Angle - (j < i ? 128 : 0)) & 0xFF) >> shift;
          // Nearest first, the lower index among equals: the first one the
          // plain search visits.
          YUInt32 word = (d << 16) | static_cast<YUInt32>(j);
          // Cells are not visited in index order, so the whole word is compared. At distance 12,
          // index 40 beats index 41 whichever comes first.
          if (word < best[s]) best[s] = word;
        }
      }
    }
    // With four sectors, best[4] to best[7] keep their starting value, whose upper half of 65535
    // is below no slot's, so those slots stay as they are.
    for (YInt32 s = 0; s < 8; ++s) {
      YFMinutiaNeighbor& slot = arEntries[i].slots[s];
      if ((best[s] >> 16) < (static_cast<YUInt32>(slot.Index) >> 16)) slot.Index = static_cast<YInt32>(best[s]);
    }
  }
  YMemoryFree(pBlock);
  return Y_OK;
}

// Expects the slots to have been emptied, as YFSubRecordRebuildNeighbors does, since the searches
// only replace a slot with a nearer neighbour. The type and the built mark are set last, after
// every step that can fail.
YResult YFSubRecordBuildNeighbors(HYFSubRecord hSubRecord, YFRidgeCountsType ridgeCountsType) noexcept {
  Y_CHECK_ARG_NULL(hSubRecord);
  YFSubRecord_* pSet = YFSubRecordOfUnchecked(hSubRecord);
  Y_CHECK(CheckEntries(pSet));
  Geometry geometry = GeometryOf(ridgeCountsType);
  YFNeighborEntry* arEntries = YFSubRecordEntries(pSet);
  const YFMinutia* arMinutiae = YFSubRecordMinutiae(pSet);
  // The searches write an entry for each minutia they read, so n must not exceed either array.
  YInt32 n = pSet->neighbors.count < pSet->minutiae.count ? pSet->neighbors.count : pSet->minutiae.count;
  for (YInt32 i = 0; i < pSet->neighbors.count; ++i) arEntries[i].count = geometry.sectors;
  if (geometry.sectors != 0) {
    if (n > kYFCellSearchMinutiaCount) {
      Y_CHECK(YFNeighborSearchCells(arMinutiae, n, geometry.shift, arEntries));
    } else if (!YFNeighborSearchPairsAvx2(arMinutiae, n, geometry.shift, arEntries) &&
               !YFNeighborSearchPairsSse(arMinutiae, n, geometry.shift, arEntries)) {
      // Reached when both vector forms return false. The SSE2 one does so for a coordinate of
      // 16384 or more, before it has written any slot.
      YFNeighborSearchPairs(arMinutiae, n, geometry.shift, arEntries);
    }
  }
  // The search leaves the distance above the index in each word. A packed set adds the relative
  // angle to it, while an unpacked set keeps the bare index.
  if (IsPacked(pSet)) {
    Y_CHECK(YFSubRecordPackNeighborAngles(pSet));
  } else {
    Y_CHECK(YFSubRecordStripNeighborDistances(pSet));
  }
  pSet->neighborsBuilt = 1;
  pSet->tableRidgeCountsType = ridgeCountsType;
  return Y_OK;
}

YResult YFSubRecordStripNeighborDistances(YFSubRecord_* pSubRecord) noexcept {
  Y_CHECK_ARG_NULL(pSubRecord);
  Y_CHECK(CheckEntries(pSubRecord));
  YFNeighborEntry* arEntries = YFSubRecordEntries(pSubRecord);
  for (YInt32 i = 0; i < pSubRecord->neighbors.count; ++i) {
    for (YFMinutiaNeighbor& slot : arEntries[i].slots) {
      // Empty slots are skipped so that -1 stays recognisable as empty.
      if (slot.Index != -1) slot.Index = YFNeighborIndexOf(slot.Index);
    }
  }
  return Y_OK;
}

// Takes the distance from the word the search left, unlike YFNeighborPackWords, which computes it
// from the coordinates. The count must not exceed n, since arMinutiae[i] is read unchecked.
void YFNeighborPackAngles(const YFMinutia* arMinutiae, YInt32 n, YFNeighborEntry* arEntries, YInt32 count) noexcept {
  for (YInt32 i = 0; i < count; ++i) {
    for (YFMinutiaNeighbor& slot : arEntries[i].slots) {
      if (slot.Index == -1) continue;
      YInt32 j = YFNeighborIndexOf(slot.Index);
      if (j >= n) {
        slot.Index = -1;
        continue;
      }
      YInt32 angle = (arMinutiae[j].Angle - arMinutiae[i].Angle) & 0xFF;
      slot.Index = YFNeighborPack(j, YFNeighborDistanceOf(slot.Index), angle);
    }
  }
}

YResult YFSubRecordPackNeighborAngles(YFSubRecord_* pSubRecord) noexcept {
  Y_CHECK_ARG_NULL(pSubRecord);
  Y_CHECK(CheckEntries(pSubRecord));
  YFNeighborEntry* arEntries = YFSubRecordEntries(pSubRecord);
  const YFMinutia* arMinutiae = YFSubRecordMinutiae(pSubRecord);
  YInt32 n = pSubRecord->minutiae.count;
  YInt32 count = pSubRecord->neighbors.count < n ? pSubRecord->neighbors.count : n;
  if (!YFNeighborPackAnglesAvx2(arMinutiae, n, arEntries, count)) YFNeighborPackAngles(arMinutiae, n, arEntries, count);
  return Y_OK;
}

YResult YFSubRecordResetEmptyRidgeCounts(HYFSubRecord hSubRecord) noexcept {
  Y_CHECK_ARG_NULL(hSubRecord);
  YFSubRecord_* pSet = YFSubRecordOfUnchecked(hSubRecord);
  Y_CHECK(CheckEntries(pSet));
  YFNeighborEntry* arEntries = YFSubRecordEntries(pSet);
  for (YInt32 i = 0; i < pSet->neighbors.count; ++i) {
    for (YInt32 s = 0; s < 8; ++s) {
      // All eight slots are visited whatever the entry's count; ridge counts of occupied slots are
      // left alone.
      if (arEntries[i].slots[s].Index == -1) arEntries[i].slots[s].RidgeCount = 255;
    }
  }
  return Y_OK;
}

// Accepts bare indexes and a count above n: entries without a minutia have their slots emptied, as
// do neighbours out of reach. Ridge counts are not touched.
void YFNeighborPackWords(const YFMinutia* arMinutiae, YInt32 n, YFNeighborEntry* arEntries, YInt32 count) noexcept {
  for (YInt32 i = 0; i < count; ++i) {
    for (YFMinutiaNeighbor& slot : arEntries[i].slots) {
      if (slot.Index == -1) continue;
      YInt32 j = YFNeighborIndexOf(slot.Index);
      // An index naming no minutia (stored data) cannot be packed either.
      slot.Index = i < n && j < n ? YFSubRecordPackedIndex(arMinutiae[i], arMinutiae[j], j) : -1;
    }
  }
}

bool YFNeighborPackWordsAvx2(const YFMinutia* arMinutiae, YInt32 n, YFNeighborEntry* arEntries, YInt32 count) noexcept {
  return ycore::UseAvx2() && YFNeighborPackWordsAvx2Kernel(arMinutiae, n, arEntries, count);
}

YResult YFSubRecordPackNeighbors(YFSubRecord_* pSubRecord) noexcept {
  Y_CHECK_ARG_NULL(pSubRecord);
  Y_CHECK(CheckEntries(pSubRecord));
  YFNeighborEntry* arEntries = YFSubRecordEntries(pSubRecord);
  const YFMinutia* arMinutiae = YFSubRecordMinutiae(pSubRecord);
  YInt32 n = pSubRecord->minutiae.count;
  YInt32 count = pSubRecord->neighbors.count;
  if (!YFNeighborPackWordsAvx2(arMinutiae, n, arEntries, count)) YFNeighborPackWords(arMinutiae, n, arEntries, count);
  return Y_OK;
}

// Copies the old table aside, empties and builds it for the owner record's type, then carries
// ridge counts over to neighbours that were found again.
YResult YFSubRecordRebuildNeighbors(HYFSubRecord hSubRecord, YBoolean discardRidgeCounts) noexcept {
  Y_CHECK_ARG_NULL(hSubRecord);
  YFSubRecord_* pSet = YFSubRecordOfUnchecked(hSubRecord);
  HYFRecord hOwner = nullptr;
  Y_CHECK(YFSubRecordGetOwnerRecord(pSet, &hOwner));
  YFRidgeCountsType ownerType = YFRecordOfUnchecked(hOwner)->ridgeCountsType;
  // The type has been copied out, so the reference is released here and the error returns below
  // have none to release.
  YObjectUnrefKeepError(hOwner);
  Y_CHECK(CheckEntries(pSet));
  YInt32 n = pSet->neighbors.count;
  YFNeighborEntry* arEntries = YFSubRecordEntries(pSet);
  if (!discardRidgeCounts && n > 0) {
    if (pSet->scratchCapacity < n) {
      // Reallocating through a local pointer leaves the set's scratch pointer and capacity
      // unchanged when the call fails.
      void* pBlock = pSet->scratch;
      Y_CHECK(YMemoryReallocateArray(sizeof(YFNeighborEntry), &pBlock, n));
      pSet->scratch = static_cast<YFNeighborEntry*>(pBlock);
      pSet->scratchCapacity = n;
    }
    std::memcpy(pSet->scratch, arEntries, sizeof(YFNeighborEntry) * static_cast<YSizeType>(n));
  }
  for (YInt32 i = 0; i < n; ++i) YFNeighborEntryMakeEmpty(&arEntries[i]);
  Y_CHECK(YFSubRecordBuildNeighbors(hSubRecord, ownerType));
  if (discardRidgeCounts) return Y_OK;
  YInt32 k = GeometryOf(ownerType).sectors;
  for (YInt32 i = 0; i < n; ++i) {
    YFNeighborEntry& entry = arEntries[i];
    const YFNeighborEntry& old = pSet->scratch[i];
    entry.count = k;
    // The old count bounds a loop over the slots, so it is clamped to the size the slots allow.
    YInt32 oldCount = old.count < 0 ? 0 : old.count > kYFMaxNeighborCount ? kYFMaxNeighborCount : old.count;
    for (YInt32 s = 0; s < k; ++s) {
      YInt32 word = entry.slots[s].Index;
      if (word == -1) continue;
      // Here d is the neighbour's minutia index, not a distance.
      YInt32 d = YFNeighborIndexOf(word);
      for (YInt32 t = 0; t < oldCount; ++t) {
        // Matches by minutia rather than by slot, so a count survives when its neighbour moves to
        // another sector. Comparing index parts works for packed and bare words alike.
        if (old.slots[t].Index != -1 && YFNeighborIndexOf(old.slots[t].Index) == d) {
          entry.slots[s].RidgeCount = old.slots[t].RidgeCount;
          break;
        }
      }
    }
  }
  return Y_OK;
}

// Turns the table from type b into type c in place where the slots allow it, and otherwise
// rebuilds it.
YResult YFSubRecordConvertNeighbors(YFSubRecord_* pSet, YFRidgeCountsType ownerType) noexcept {
  Y_CHECK(CheckEntries(pSet));
  YFRidgeCountsType b = pSet->tableRidgeCountsType;
  YFRidgeCountsType c = ownerType;
  YInt32 n = pSet->neighbors.count;
  YFNeighborEntry* arEntries = YFSubRecordEntries(pSet);
  // Eight neighbours with indexes to four without is left out here and falls through to the
  // rebuild.
  bool eightToFour = (b == yfrctEightNeighbors || b == yfrctEightNeighborsWithIndexes) &&
                     (c == yfrctFourNeighbors || c == yfrctFourNeighborsWithIndexes) &&
                     !(b == yfrctEightNeighborsWithIndexes && c == yfrctFourNeighbors);
  if (c == yfrctNone) {
    for (YInt32 i = 0; i < n; ++i) YFNeighborEntryMakeEmpty(&arEntries[i]);
  } else if ((b == yfrctFourNeighbors && c == yfrctFourNeighborsWithIndexes) ||
             (b == yfrctEightNeighbors && c == yfrctEightNeighborsWithIndexes)) {
    // The same table with its indexes kept.
  } else if (eightToFour) {
    // The merge compares distances, which bare indexes lack, so they are packed for the time being
    // and stripped again afterwards.
    if (!IsPacked(pSet)) Y_CHECK(YFSubRecordPackNeighbors(pSet));
    for (YInt32 i = 0; i < n; ++i) {
      YFNeighborEntry& entry = arEntries[i];
      // Sectors 2k and 2k + 1 of 32 units make up sector k of 64: 4 and 5 cover 128..191, which is
      // sector 2. Writing slot k in place is fine because later rounds read only higher slots.
      for (YInt32 k = 0; k < 4; ++k) {
        const YFMinutiaNeighbor& first = entry.slots[2 * k];
        const YFMinutiaNeighbor& second = entry.slots[2 * k + 1];
        YInt32 d1 = MergeDistance(first.Index), d2 = MergeDistance(second.Index);
        // Equal distances go to the lower index, as in the searches. The whole slot is copied, so
        // the ridge count moves with its neighbour.
        bool firstWins = d1 < d2 || (d1 == d2 && MergeIndex(first.Index) < MergeIndex(second.Index));
        entry.slots[k] = firstWins ? first : second;
      }
      for (YInt32 s = 4; s < 8; ++s) entry.slots[s] = kYFEmptyNeighbor;
      entry.count = 4;
    }
    if (!IsPacked(pSet)) Y_CHECK(YFSubRecordStripNeighborDistances(pSet));
  } else if (c == yfrctUnspecified) {
    if (b != yfrctNone) {
      for (YInt32 i = 0; i < n; ++i) {
        YFNeighborEntry& entry = arEntries[i];
        YInt32 oldCount = entry.count < 0 ? 0 : entry.count > kYFMaxNeighborCount ? kYFMaxNeighborCount : entry.count;
        YInt32 kept = 0;
        for (YInt32 s = 0; s < oldCount; ++s) {
          // Closes the gaps while keeping the order: indexes 5, -1, 9, -1 become 5, 9, -1, -1 with
          // a count of 2. The slot number then no longer tells the sector.
          if (entry.slots[s].Index != -1) entry.slots[kept++] = entry.slots[s];
        }
        for (YInt32 s = kept; s < oldCount; ++s) entry.slots[s] = kYFEmptyNeighbor;
        entry.count = kept;
      }
    }
  } else {
    // The rebuild takes its type from the owner record, not from c, so the two must agree by now.
    // A table of type none has no ridge counts to keep.
    Y_CHECK(YFSubRecordRebuildNeighbors(reinterpret_cast<HYFSubRecord>(pSet), b == yfrctNone ? Y_TRUE : Y_FALSE));
  }
  pSet->tableRidgeCountsType = c;
  return Y_OK;
}
