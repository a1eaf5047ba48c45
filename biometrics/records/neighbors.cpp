// The neighbour tables of a minutiae set: the distance and direction table,
// the sector search that finds the nearest minutia in each of four or eight
// sectors around every minutia, the packed Index form, the rebuild that keeps
// ridge counts and the conversion between ridge-counts types.
#include "biometrics/records/records_internal.h"

#include <cmath>
#include <cstring>

namespace {

constexpr double kPi = 3.14159265358979323846;

struct DistanceTable {
  YUInt16 entries[256 * 256];
  DistanceTable() noexcept {
    for (int dy = 0; dy < 256; ++dy) {
      for (int dx = 0; dx < 256; ++dx) {
        double distance = std::floor(std::sqrt(static_cast<double>(dx * dx + dy * dy)) + 0.5);
        int d = distance >= 255 ? 255 : static_cast<int>(distance);
        int a = static_cast<int>(std::floor(std::atan2(static_cast<double>(dy), static_cast<double>(dx)) * 128 / kPi + 0.5));
        if (dx == 0 && dy == 0) a = 64;
        entries[dy * 256 + dx] = static_cast<YUInt16>((d << 8) | a);
      }
    }
  }
};

// Sectors of a type's geometry: 8 (shift 5), 4 (shift 6) or none.
struct Geometry {
  YInt32 sectors;
  YInt32 shift;
};
Geometry GeometryOf(YFRidgeCountsType type) {
  switch (type & ~4) {
    case yfrctEightNeighbors: return {8, 5};
    case yfrctFourNeighbors: return {4, 6};
    default: return {0, 0};
  }
}

bool IsPacked(const YFSubRecord_* pSet) { return (pSet->header.flags & YFR_PACKED_NEIGHBORS) != 0; }

// Direction from the table entry's angle and the signs of dx and dy.
YInt32 DirectionFrom(YInt32 a, YInt32 dx, YInt32 dy) {
  if (dx > 0) return dy >= 0 ? a : (256 - a) & 0xFF;
  return dy > 0 ? (128 - a) & 0xFF : (a + 128) & 0xFF;
}

YInt32 Abs(YInt32 v) { return v < 0 ? -v : v; }

YResult CheckEntries(const YFSubRecord_* pSet) {
  if (pSet->neighbors.count < 0) return Y_REPORT_CODE(Y_E_OVERFLOW);
  if (pSet->neighbors.count > 0 && pSet->neighbors.items == nullptr) {
    return Y_REPORT(Y_E_ARGUMENT_NULL, u"arMNs is NULL", u"arMNs");
  }
  return Y_OK;
}

// The minutia index of a slot for the merge: empty slots lose to any neighbour.
YInt32 MergeDistance(YInt32 word) { return word == -1 ? 255 : YFNeighborDistanceOf(word); }
YInt32 MergeIndex(YInt32 word) { return word == -1 ? 65535 : YFNeighborIndexOf(word); }

}  // namespace

const YUInt16* YFNeighborDistanceTable() noexcept {
  static const DistanceTable table;
  return table.entries;
}

YInt32 YFNeighborDirection(YInt32 dx, YInt32 dy) noexcept {
  YInt32 a = YFNeighborDistanceTable()[Abs(dy) * 256 + Abs(dx)] & 0xFF;
  return DirectionFrom(a, dx, dy);
}

YInt32 YFSubRecordPackedIndex(const YFMinutia& self, const YFMinutia& neighbor, YInt32 j) noexcept {
  YInt32 dx = Abs(static_cast<YInt32>(neighbor.X) - self.X);
  YInt32 dy = Abs(static_cast<YInt32>(neighbor.Y) - self.Y);
  if (dx > 254 || dy > 254) return -1;
  YInt32 d = YFNeighborDistanceTable()[dy * 256 + dx] >> 8;
  if (d == 255) return -1;
  return YFNeighborPack(j, d, (neighbor.Angle - self.Angle) & 0xFF);
}

YResult YFSubRecordBuildNeighbors(HYFSubRecord hSubRecord, YFRidgeCountsType ridgeCountsType) noexcept {
  Y_CHECK_ARG_NULL(hSubRecord);
  YFSubRecord_* pSet = YFSubRecordOf(hSubRecord);
  Y_CHECK(CheckEntries(pSet));
  Geometry geometry = GeometryOf(ridgeCountsType);
  YFNeighborEntry* arEntries = YFSubRecordEntries(pSet);
  const YFMinutia* arMinutiae = YFSubRecordMinutiae(pSet);
  YInt32 n = pSet->neighbors.count < pSet->minutiae.count ? pSet->neighbors.count : pSet->minutiae.count;
  for (YInt32 i = 0; i < pSet->neighbors.count; ++i) arEntries[i].count = geometry.sectors;
  if (geometry.sectors != 0) {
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
        YInt32 o = DirectionFrom(entry & 0xFF, dx, dy);
        YInt32 si = ((o - mi.Angle) & 0xFF) >> geometry.shift;
        YInt32 sj = ((o - mj.Angle - 128) & 0xFF) >> geometry.shift;
        YFMinutiaNeighbor& slotI = arEntries[i].slots[si];
        if (d < (static_cast<YUInt32>(slotI.Index) >> 16)) slotI.Index = static_cast<YInt32>((d << 16) | static_cast<YUInt32>(j));
        YFMinutiaNeighbor& slotJ = arEntries[j].slots[sj];
        if (d < (static_cast<YUInt32>(slotJ.Index) >> 16)) slotJ.Index = static_cast<YInt32>((d << 16) | static_cast<YUInt32>(i));
      }
    }
  }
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
      if (slot.Index != -1) slot.Index = YFNeighborIndexOf(slot.Index);
    }
  }
  return Y_OK;
}

YResult YFSubRecordPackNeighborAngles(YFSubRecord_* pSubRecord) noexcept {
  Y_CHECK_ARG_NULL(pSubRecord);
  Y_CHECK(CheckEntries(pSubRecord));
  YFNeighborEntry* arEntries = YFSubRecordEntries(pSubRecord);
  const YFMinutia* arMinutiae = YFSubRecordMinutiae(pSubRecord);
  YInt32 n = pSubRecord->minutiae.count;
  for (YInt32 i = 0; i < pSubRecord->neighbors.count && i < n; ++i) {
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
  return Y_OK;
}

YResult YFSubRecordResetEmptyRidgeCounts(HYFSubRecord hSubRecord) noexcept {
  Y_CHECK_ARG_NULL(hSubRecord);
  YFSubRecord_* pSet = YFSubRecordOf(hSubRecord);
  Y_CHECK(CheckEntries(pSet));
  YFNeighborEntry* arEntries = YFSubRecordEntries(pSet);
  for (YInt32 i = 0; i < pSet->neighbors.count; ++i) {
    for (YInt32 s = 0; s < 8; ++s) {
      if (arEntries[i].slots[s].Index == -1) arEntries[i].slots[s].RidgeCount = 255;
    }
  }
  return Y_OK;
}

YResult YFSubRecordPackNeighbors(YFSubRecord_* pSubRecord) noexcept {
  Y_CHECK_ARG_NULL(pSubRecord);
  Y_CHECK(CheckEntries(pSubRecord));
  YFNeighborEntry* arEntries = YFSubRecordEntries(pSubRecord);
  const YFMinutia* arMinutiae = YFSubRecordMinutiae(pSubRecord);
  YInt32 n = pSubRecord->minutiae.count;
  for (YInt32 i = 0; i < pSubRecord->neighbors.count; ++i) {
    for (YFMinutiaNeighbor& slot : arEntries[i].slots) {
      if (slot.Index == -1) continue;
      YInt32 j = YFNeighborIndexOf(slot.Index);
      // An index naming no minutia (stored data) cannot be packed either.
      slot.Index = i < n && j < n ? YFSubRecordPackedIndex(arMinutiae[i], arMinutiae[j], j) : -1;
    }
  }
  return Y_OK;
}

YResult YFSubRecordRebuildNeighbors(HYFSubRecord hSubRecord, YBoolean discardRidgeCounts) noexcept {
  Y_CHECK_ARG_NULL(hSubRecord);
  YFSubRecord_* pSet = YFSubRecordOf(hSubRecord);
  HYFRecord hOwner = nullptr;
  Y_CHECK(YFSubRecordGetOwnerRecord(pSet, &hOwner));
  YFRidgeCountsType ownerType = YFRecordOf(hOwner)->ridgeCountsType;
  YObjectUnrefKeepError(hOwner);
  Y_CHECK(CheckEntries(pSet));
  YInt32 n = pSet->neighbors.count;
  YFNeighborEntry* arEntries = YFSubRecordEntries(pSet);
  if (!discardRidgeCounts && n > 0) {
    if (pSet->scratchCapacity < n) {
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
    YInt32 oldCount = old.count < 0 ? 0 : old.count > kYFMaxNeighborCount ? kYFMaxNeighborCount : old.count;
    for (YInt32 s = 0; s < k; ++s) {
      YInt32 word = entry.slots[s].Index;
      if (word == -1) continue;
      YInt32 d = YFNeighborIndexOf(word);
      for (YInt32 t = 0; t < oldCount; ++t) {
        if (old.slots[t].Index != -1 && YFNeighborIndexOf(old.slots[t].Index) == d) {
          entry.slots[s].RidgeCount = old.slots[t].RidgeCount;
          break;
        }
      }
    }
  }
  return Y_OK;
}

YResult YFSubRecordConvertNeighbors(YFSubRecord_* pSet, YFRidgeCountsType ownerType) noexcept {
  Y_CHECK(CheckEntries(pSet));
  YFRidgeCountsType b = pSet->tableRidgeCountsType;
  YFRidgeCountsType c = ownerType;
  YInt32 n = pSet->neighbors.count;
  YFNeighborEntry* arEntries = YFSubRecordEntries(pSet);
  bool eightToFour = (b == yfrctEightNeighbors || b == yfrctEightNeighborsWithIndexes) &&
                     (c == yfrctFourNeighbors || c == yfrctFourNeighborsWithIndexes) &&
                     !(b == yfrctEightNeighborsWithIndexes && c == yfrctFourNeighbors);
  if (c == yfrctNone) {
    for (YInt32 i = 0; i < n; ++i) YFNeighborEntryMakeEmpty(&arEntries[i]);
  } else if ((b == yfrctFourNeighbors && c == yfrctFourNeighborsWithIndexes) ||
             (b == yfrctEightNeighbors && c == yfrctEightNeighborsWithIndexes)) {
    // The same table with its indexes kept.
  } else if (eightToFour) {
    if (!IsPacked(pSet)) Y_CHECK(YFSubRecordPackNeighbors(pSet));
    for (YInt32 i = 0; i < n; ++i) {
      YFNeighborEntry& entry = arEntries[i];
      for (YInt32 k = 0; k < 4; ++k) {
        const YFMinutiaNeighbor& first = entry.slots[2 * k];
        const YFMinutiaNeighbor& second = entry.slots[2 * k + 1];
        YInt32 d1 = MergeDistance(first.Index), d2 = MergeDistance(second.Index);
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
          if (entry.slots[s].Index != -1) entry.slots[kept++] = entry.slots[s];
        }
        for (YInt32 s = kept; s < oldCount; ++s) entry.slots[s] = kYFEmptyNeighbor;
        entry.count = kept;
      }
    }
  } else {
    Y_CHECK(YFSubRecordRebuildNeighbors(reinterpret_cast<HYFSubRecord>(pSet), b == yfrctNone ? Y_TRUE : Y_FALSE));
  }
  pSet->tableRidgeCountsType = c;
  return Y_OK;
}
