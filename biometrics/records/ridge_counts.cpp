// Ridge-count blocks that end every stored minutiae set: the nibble form of
// finger sets and the palm form (whole-byte counts, 16-bit indexes), each
// with its sizes, its encoder and its decoder that refills the set's
// neighbour table (sector neighbours rebuilt from geometry for the types that
// store no indexes).
#include "biometrics/records/records_internal.h"

#include "core/kit/simd.h"

namespace {

YInt32 Nibble(const YFMinutiaNeighbor& slot, bool unspecified) {
  if (slot.RidgeCount == 255 || (!unspecified && slot.Index == -1)) return 15;
  return slot.RidgeCount < 14 ? slot.RidgeCount : 14;
}

YUInt8 RidgeCountOf(YInt32 nibble) { return nibble == 15 ? 255 : static_cast<YUInt8>(nibble); }

YSizeType AlignedTo4(YSizeType size, bool align) { return align ? (size + 3) & ~static_cast<YSizeType>(3) : size; }

using ycore::FileFormat;

// The neighbours an Unspecified entry stores, kept to the sixteen slots.
YInt32 StoredCount(const YFNeighborEntry& entry) {
  return entry.count < 0 ? 0 : entry.count > kYFMaxNeighborCount ? kYFMaxNeighborCount : entry.count;
}

// The bytes of a block of minutiaCount (above 0) entries in the finger form,
// before alignment: fixed per entry for the four- and eight-neighbour types;
// for Unspecified, a count byte and three bytes per pair of the neighbours
// countOf gives (at most sixteen of them when no entries are given).
template <typename CountOf>
YSizeType BlockUnits(YInt32 minutiaCount, YFRidgeCountsType ridgeCountsType, const YFNeighborEntry* arEntries,
                     CountOf countOf) {
  YSizeType n = static_cast<YSizeType>(minutiaCount);
  switch (ridgeCountsType) {
    case yfrctNone: return 0;
    case yfrctFourNeighbors: return 2 * n;
    case yfrctEightNeighbors: return 4 * n;
    case yfrctFourNeighborsWithIndexes: return 6 * n;
    case yfrctEightNeighborsWithIndexes: return 12 * n;
    default: break;
  }
  if (arEntries == nullptr) return 25 * n;
  YSizeType size = 0;
  for (YSizeType i = 0; i < n; ++i) size += 1 + 3 * static_cast<YSizeType>((countOf(arEntries[i]) + 1) / 2);
  return size;
}

// The palm form writes an index as 16 bits: the minutia index of a plain or
// packed word, 0xFFFF for none.
YUInt32 PalmIndexOf(YInt32 word) { return word == -1 ? 0xFFFFu : static_cast<YUInt32>(YFNeighborIndexOf(word)); }

// What every decoded block leaves behind: the table's type and, unless the
// record packs its neighbours on first use, a complete table (sector
// neighbours rebuilt for the types that store no indexes).
YResult FinishDecoding(HYFSubRecord hSubRecord, YFRidgeCountsType decodedType) {
  YFSubRecord_* pSet = YFSubRecordOfUnchecked(hSubRecord);
  pSet->tableRidgeCountsType = decodedType;
  if ((pSet->header.flags & YFR_PACKED_NEIGHBORS) != 0) {
    pSet->neighborsBuilt = 0;
  } else if (decodedType == yfrctFourNeighbors || decodedType == yfrctEightNeighbors) {
    Y_CHECK(YFSubRecordBuildNeighbors(hSubRecord, decodedType));
    Y_CHECK(YFSubRecordResetEmptyRidgeCounts(hSubRecord));
  } else {
    pSet->neighborsBuilt = 1;
  }
  return Y_OK;
}

}  // namespace

bool YFRidgeCountsDecodeFixed(const YUInt8* pBlock, YInt32 n, YInt32 slots, YBoolean indexes, YInt32 from,
                              YFNeighborEntry* arEntries) noexcept {
  const YInt32 groupBytes = indexes ? 3 : 1;
  const YUInt8* p = pBlock + static_cast<YSizeType>(from) * static_cast<YSizeType>(groupBytes * slots / 2);
  for (YInt32 i = from; i < n; ++i) {
    YFNeighborEntry& entry = arEntries[i];
    entry.count = slots;
    YFMinutiaNeighbor* arSlots = entry.slots;
    if (indexes) {
      for (YInt32 s = 0; s < slots; s += 2, p += 3) {
        const YInt32 nibbles = p[2];
        for (YInt32 t = 0; t < 2; ++t) {
          const YInt32 index = p[t];
          YFMinutiaNeighbor& slot = arSlots[s + t];
          if (index == 255) {
            slot = kYFEmptyNeighbor;
            continue;
          }
          if (index >= n) return false;
          slot.Index = index;
          slot.RidgeCount = RidgeCountOf(t == 0 ? nibbles >> 4 : nibbles & 0xF);
        }
      }
    } else {
      for (YInt32 s = 0; s < slots; s += 2, ++p) {
        arSlots[s].Index = -1;
        arSlots[s].RidgeCount = RidgeCountOf(*p >> 4);
        arSlots[s + 1].Index = -1;
        arSlots[s + 1].RidgeCount = RidgeCountOf(*p & 0xF);
      }
    }
  }
  return true;
}

YInt32 YFRidgeCountsDecodeEightAvx2(const YUInt8* pBlock, YSizeType size, YInt32 n,
                                    YFNeighborEntry* arEntries) noexcept {
  return ycore::UseAvx2() ? YFRidgeCountsDecodeEightAvx2Kernel(pBlock, size, n, arEntries) : 0;
}

YResult YFSubRecordMeasureRidgeCounts(YInt32 minutiaCount, YFRidgeCountsType ridgeCountsType,
                                      const YFNeighborEntry* arEntries, YBoolean alignTo4, YSizeType* pResult) noexcept {
  Y_CHECK_ARG_NULL(pResult);
  *pResult = 0;
  if (minutiaCount <= 0) return Y_OK;
  const YSizeType size = BlockUnits(minutiaCount, ridgeCountsType, arEntries,
                                    [](const YFNeighborEntry& entry) { return entry.count < 0 ? 0 : entry.count; });
  *pResult = AlignedTo4(size, alignTo4 != Y_FALSE);
  return Y_OK;
}

YResult YFSubRecordEncodeRidgeCounts(HYFSubRecord hSubRecord, ycore::ByteWriter* pWriter,
                                     YFRidgeCountsType ridgeCountsType, YSizeType blockSize) noexcept {
  Y_CHECK_ARG_NULL(hSubRecord);
  YFSubRecord_* pSet = YFSubRecordOfUnchecked(hSubRecord);
  const YFNeighborEntry* arEntries = YFSubRecordEntries(pSet);
  YSizeType start = pWriter->Written();
  for (YInt32 i = 0; i < pSet->neighbors.count && ridgeCountsType != yfrctNone; ++i) {
    const YFNeighborEntry& entry = arEntries[i];
    switch (ridgeCountsType) {
      case yfrctFourNeighbors:
      case yfrctEightNeighbors: {
        YInt32 slots = ridgeCountsType == yfrctFourNeighbors ? 4 : 8;
        for (YInt32 s = 0; s < slots; s += 2) {
          Y_CHECK(pWriter->WriteUInt8((Nibble(entry.slots[s], false) << 4) | Nibble(entry.slots[s + 1], false)));
        }
        break;
      }
      case yfrctFourNeighborsWithIndexes:
      case yfrctEightNeighborsWithIndexes:
      default: {
        bool unspecified = ridgeCountsType != yfrctFourNeighborsWithIndexes &&
                           ridgeCountsType != yfrctEightNeighborsWithIndexes;
        YInt32 slots = ridgeCountsType == yfrctFourNeighborsWithIndexes ? 4 : 8;
        if (unspecified) {
          slots = entry.count < 0 ? 0 : entry.count;
          Y_CHECK(pWriter->WriteUInt8(static_cast<YUInt32>(slots)));
        }
        for (YInt32 s = 0; s < slots; s += 2) {
          const YFMinutiaNeighbor& first = entry.slots[s];
          const YFMinutiaNeighbor& second = entry.slots[s + 1];
          Y_CHECK(pWriter->WriteUInt8(static_cast<YUInt32>(first.Index == -1 ? 255 : YFNeighborIndexOf(first.Index))));
          Y_CHECK(pWriter->WriteUInt8(static_cast<YUInt32>(second.Index == -1 ? 255 : YFNeighborIndexOf(second.Index))));
          Y_CHECK(pWriter->WriteUInt8((Nibble(first, unspecified) << 4) | Nibble(second, unspecified)));
        }
      }
    }
  }
  YSizeType written = pWriter->Written() - start;
  if (written > blockSize) return Y_REPORT_CODE(Y_E_OPERATION_FAILED);
  return pWriter->WriteZeros(blockSize - written);
}

YResult YFSubRecordDecodeRidgeCounts(HYFSubRecord hSubRecord, ycore::ByteCursor* pCursor,
                                     YFRidgeCountsType ridgeCountsType, YBoolean alignTo4) noexcept {
  Y_CHECK_ARG_NULL(hSubRecord);
  YFSubRecord_* pSet = YFSubRecordOfUnchecked(hSubRecord);
  YInt32 n = pSet->minutiae.count;
  YFNeighborEntry* arEntries = YFSubRecordEntries(pSet);
  YSizeType blockSize = pCursor->Size() - pCursor->Position();
  YFRidgeCountsType decodedType = ridgeCountsType;
  switch (ridgeCountsType) {
    case yfrctNone:
      if (blockSize != 0) return FileFormat();
      break;
    case yfrctFourNeighbors:
    case yfrctEightNeighbors:
    case yfrctFourNeighborsWithIndexes:
    case yfrctEightNeighborsWithIndexes: {
      YSizeType expected = 0;
      Y_CHECK(YFSubRecordMeasureRidgeCounts(n, ridgeCountsType, nullptr, alignTo4, &expected));
      if (blockSize != expected) return FileFormat();
      bool indexes = (ridgeCountsType & 4) != 0;
      YInt32 slots = (ridgeCountsType & ~4) == yfrctFourNeighbors ? 4 : 8;
      // The size was checked whole above, so the groups are read straight
      // from the block (its alignment bytes left unread, as before).
      const YSizeType groupBytes = indexes ? 3 : 1;
      const YUInt8* p = nullptr;
      if (n > 0) Y_CHECK(pCursor->View(groupBytes * static_cast<YSizeType>(slots / 2) * static_cast<YSizeType>(n), &p));
      // The AVX2 form takes the leading entries of the eight-neighbour
      // form with indexes, the scalar form the rest (and finds the error).
      YInt32 done = indexes && slots == 8 && n > 0 ? YFRidgeCountsDecodeEightAvx2(p, blockSize, n, arEntries) : 0;
      if (!YFRidgeCountsDecodeFixed(p, n, slots, indexes, done, arEntries)) return FileFormat();
      break;
    }
    case yfrctUnspecified: {
      YSizeType used = 0;
      for (YInt32 i = 0; i < n; ++i) {
        YFNeighborEntry& entry = arEntries[i];
        YUInt8 k = 0;
        Y_CHECK(pCursor->ReadUInt8(&k));
        if (k > kYFMaxNeighborCount) return FileFormat();
        YSizeType groups = (k + 1u) / 2u;
        if (pCursor->Remaining() < 3 * groups) return FileFormat();
        entry.count = k;
        for (YSizeType g = 0; g < groups; ++g) {
          YUInt8 firstIndex = 0, secondIndex = 0, nibbles = 0;
          Y_CHECK(pCursor->ReadUInt8(&firstIndex));
          Y_CHECK(pCursor->ReadUInt8(&secondIndex));
          Y_CHECK(pCursor->ReadUInt8(&nibbles));
          YInt32 s = static_cast<YInt32>(2 * g);
          if (firstIndex >= n) return FileFormat();
          entry.slots[s].Index = firstIndex;
          entry.slots[s].RidgeCount = RidgeCountOf(nibbles >> 4);
          if (s + 1 < k) {
            if (secondIndex >= n) return FileFormat();
            entry.slots[s + 1].Index = secondIndex;
            entry.slots[s + 1].RidgeCount = RidgeCountOf(nibbles & 0xF);
          }
        }
        used += 1 + 3 * groups;
      }
      if (AlignedTo4(used, alignTo4 != Y_FALSE) != blockSize) return FileFormat();
      break;
    }
    default:
      // An unknown type: the block is passed over and the set keeps no table.
      decodedType = yfrctNone;
      break;
  }
  Y_CHECK(pCursor->Seek(pCursor->Size()));
  return FinishDecoding(hSubRecord, decodedType);
}

YResult YFSubRecordMeasurePalmRidgeCounts(YInt32 minutiaCount, YFRidgeCountsType ridgeCountsType,
                                          const YFNeighborEntry* arEntries, YSizeType* pResult) noexcept {
  Y_CHECK_ARG_NULL(pResult);
  *pResult = 0;
  if (minutiaCount <= 0) return Y_OK;
  // Every field of the palm form is twice as wide as the finger form's.
  *pResult = AlignedTo4(2 * BlockUnits(minutiaCount, ridgeCountsType, arEntries, StoredCount), true);
  return Y_OK;
}

YResult YFSubRecordEncodePalmRidgeCounts(HYFSubRecord hSubRecord, ycore::ByteWriter* pWriter,
                                         YFRidgeCountsType ridgeCountsType, YSizeType blockSize) noexcept {
  Y_CHECK_ARG_NULL(hSubRecord);
  YFSubRecord_* pSet = YFSubRecordOfUnchecked(hSubRecord);
  const YFNeighborEntry* arEntries = YFSubRecordEntries(pSet);
  YSizeType start = pWriter->Written();
  for (YInt32 i = 0; i < pSet->neighbors.count && ridgeCountsType != yfrctNone; ++i) {
    const YFNeighborEntry& entry = arEntries[i];
    switch (ridgeCountsType) {
      case yfrctFourNeighbors:
      case yfrctEightNeighbors: {
        // A sector without a neighbour is written as no ridge count.
        YInt32 slots = ridgeCountsType == yfrctFourNeighbors ? 4 : 8;
        for (YInt32 s = 0; s < slots; ++s) {
          const YFMinutiaNeighbor& slot = entry.slots[s];
          Y_CHECK(pWriter->WriteUInt8(slot.Index == -1 ? 255u : slot.RidgeCount));
        }
        break;
      }
      default: {
        bool unspecified = ridgeCountsType != yfrctFourNeighborsWithIndexes &&
                           ridgeCountsType != yfrctEightNeighborsWithIndexes;
        YInt32 slots = ridgeCountsType == yfrctFourNeighborsWithIndexes ? 4 : 8;
        if (unspecified) {
          slots = StoredCount(entry);
          Y_CHECK(pWriter->WriteUInt8(static_cast<YUInt32>(slots)));
          Y_CHECK(pWriter->WriteUInt8(0));
        }
        // Pairs of slots; an odd count takes its last second slot from the
        // following (empty) one.
        for (YInt32 s = 0; s < slots; s += 2) {
          const YFMinutiaNeighbor& first = entry.slots[s];
          const YFMinutiaNeighbor& second = entry.slots[s + 1];
          Y_CHECK(pWriter->WriteUInt16LE(PalmIndexOf(first.Index)));
          Y_CHECK(pWriter->WriteUInt16LE(PalmIndexOf(second.Index)));
          Y_CHECK(pWriter->WriteUInt8(!unspecified && first.Index == -1 ? 255u : first.RidgeCount));
          Y_CHECK(pWriter->WriteUInt8(!unspecified && second.Index == -1 ? 255u : second.RidgeCount));
        }
      }
    }
  }
  YSizeType written = pWriter->Written() - start;
  if (written > blockSize) return Y_REPORT_CODE(Y_E_OPERATION_FAILED);
  return pWriter->WriteZeros(blockSize - written);
}

YResult YFSubRecordDecodePalmRidgeCounts(HYFSubRecord hSubRecord, ycore::ByteCursor* pCursor,
                                         YFRidgeCountsType ridgeCountsType) noexcept {
  Y_CHECK_ARG_NULL(hSubRecord);
  YFSubRecord_* pSet = YFSubRecordOfUnchecked(hSubRecord);
  YInt32 n = pSet->minutiae.count;
  YFNeighborEntry* arEntries = YFSubRecordEntries(pSet);
  YSizeType blockSize = pCursor->Remaining();
  YFRidgeCountsType decodedType = ridgeCountsType;
  switch (ridgeCountsType) {
    case yfrctNone:
      if (blockSize != 0) return FileFormat();
      break;
    case yfrctFourNeighbors:
    case yfrctEightNeighbors:
    case yfrctFourNeighborsWithIndexes:
    case yfrctEightNeighborsWithIndexes: {
      YSizeType expected = 0;
      Y_CHECK(YFSubRecordMeasurePalmRidgeCounts(n, ridgeCountsType, nullptr, &expected));
      if (blockSize != expected) return FileFormat();
      bool indexes = (ridgeCountsType & 4) != 0;
      YInt32 slots = (ridgeCountsType & ~4) == yfrctFourNeighbors ? 4 : 8;
      for (YInt32 i = 0; i < n; ++i) {
        YFNeighborEntry& entry = arEntries[i];
        entry.count = slots;
        if (!indexes) {
          for (YInt32 s = 0; s < slots; ++s) {
            entry.slots[s].Index = -1;
            Y_CHECK(pCursor->ReadUInt8(&entry.slots[s].RidgeCount));
          }
          continue;
        }
        for (YInt32 s = 0; s < slots; s += 2) {
          YUInt16 index[2] = {};
          YUInt8 ridgeCount[2] = {};
          Y_CHECK(pCursor->ReadUInt16LE(&index[0]));
          Y_CHECK(pCursor->ReadUInt16LE(&index[1]));
          Y_CHECK(pCursor->ReadUInt8(&ridgeCount[0]));
          Y_CHECK(pCursor->ReadUInt8(&ridgeCount[1]));
          for (YInt32 t = 0; t < 2; ++t) {
            YFMinutiaNeighbor& slot = entry.slots[s + t];
            if (index[t] == 0xFFFF) {
              slot = kYFEmptyNeighbor;
              continue;
            }
            if (index[t] >= n) return FileFormat();
            slot.Index = index[t];
            slot.RidgeCount = ridgeCount[t];
          }
        }
      }
      break;
    }
    case yfrctUnspecified: {
      YSizeType used = 0;
      for (YInt32 i = 0; i < n; ++i) {
        YFNeighborEntry& entry = arEntries[i];
        // A block cut inside an entry's two count bytes is a format error too.
        if (pCursor->Remaining() < 2) return FileFormat();
        YUInt8 k = 0, zero = 0;
        Y_CHECK(pCursor->ReadUInt8(&k));
        Y_CHECK(pCursor->ReadUInt8(&zero));
        if (k > kYFMaxNeighborCount || zero != 0) return FileFormat();
        YSizeType groups = (k + 1u) / 2u;
        if (pCursor->Remaining() < 6 * groups) return FileFormat();
        entry.count = k;
        for (YSizeType g = 0; g < groups; ++g) {
          YUInt16 firstIndex = 0, secondIndex = 0;
          YUInt8 firstCount = 0, secondCount = 0;
          Y_CHECK(pCursor->ReadUInt16LE(&firstIndex));
          Y_CHECK(pCursor->ReadUInt16LE(&secondIndex));
          Y_CHECK(pCursor->ReadUInt8(&firstCount));
          Y_CHECK(pCursor->ReadUInt8(&secondCount));
          YInt32 s = static_cast<YInt32>(2 * g);
          if (firstIndex >= n) return FileFormat();
          entry.slots[s].Index = firstIndex;
          entry.slots[s].RidgeCount = firstCount;
          // The second half of the last group of an odd count is padding.
          if (s + 1 < k) {
            if (secondIndex >= n) return FileFormat();
            entry.slots[s + 1].Index = secondIndex;
            entry.slots[s + 1].RidgeCount = secondCount;
          }
        }
        used += 2 + 6 * groups;
      }
      if (AlignedTo4(used, true) != blockSize) return FileFormat();
      break;
    }
    default:
      // An unknown type: the block is passed over and the set keeps no table.
      decodedType = yfrctNone;
      break;
  }
  Y_CHECK(pCursor->Seek(pCursor->Size()));
  return FinishDecoding(hSubRecord, decodedType);
}
