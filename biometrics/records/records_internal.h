// The records' internal contract, shared by the record and set code and by
// the matcher and the feature extractor: the instance layouts of YFRecord and
// YFSubRecord, the neighbour entry and its packed Index word, the distance and
// direction table, the flag masks and the internal operations on records and
// sets.  Private to the library; not part of the public C interface.
//
// Rules for code that edits a set's lists directly: bring the set up to date
// (YFSubRecordUpdate) before editing it; keep one neighbour entry per minutia;
// after changing minutiae either leave every entry empty with neighborsBuilt 0
// (the next update builds the table) or build the table yourself.
#pragma once

#include "biometrics/records.h"
#include "core/module_kit.h"

#include <cstddef>
#include <cstring>
#include <vector>

// ---- Flag masks -------------------------------------------------------------------

// What a record keeps of its creation flags, and what every set copies.
inline constexpr YUInt32 kYFRecordCreationFlagsMask = YFR_NO_COORDINATE_CHECK | YFR_PACKED_NEIGHBORS;
// Bits 28-31 of a save word: the version to write.
inline constexpr YUInt32 kYFRecordSaveVersionMask = 0xF0000000u;

static_assert(kYFRecordCreationFlagsMask == 0x4080000u, "creation mask");
static_assert(YFR_SKIP_RIDGE_COUNTS == 0x10000 && YFR_SKIP_SINGULAR_POINTS == 0x20000 &&
                  YFR_SKIP_QUALITIES == 0x100000 && YFR_SKIP_CURVATURES == 0x200000 && YFR_SKIP_GS == 0x400000 &&
                  YFR_SKIP_EXTRA_SUB_RECORDS == 0x1000000 && YFR_DEFER_SUB_RECORD_UNPACKING == 0x8000000,
              "load flags are stored values");
static_assert(YFR_NO_COORDINATE_CHECK == 0x80000 && YFR_RELOADABLE == 0x2000000 && YFR_PACKED_NEIGHBORS == 0x4000000,
              "record flags are stored values");
// One bit on purpose: save the grid on save, skip it on load.
static_assert(YFR_SAVE_BLOCK_ORIENTATIONS == YFR_SKIP_BLOCK_ORIENTATIONS && YFR_SAVE_BLOCK_ORIENTATIONS == 0x40000,
              "the grid bit is shared by saving and loading");
static_assert((kYFRecordSaveVersionMask &
               (YFR_SKIP_RIDGE_COUNTS | YFR_SKIP_SINGULAR_POINTS | YFR_SAVE_BLOCK_ORIENTATIONS | YFR_NO_COORDINATE_CHECK |
                YFR_SKIP_QUALITIES | YFR_SKIP_CURVATURES | YFR_SKIP_GS | YFR_SKIP_EXTRA_SUB_RECORDS | YFR_RELOADABLE |
                YFR_PACKED_NEIGHBORS | YFR_DEFER_SUB_RECORD_UNPACKING)) == 0,
              "the version field overlaps no option bit");

// ---- Sets of a record ----------------------------------------------------------------

enum YFSubRecordIndex : YInt32 {
  kYFSubRecordMain = 0,
  kYFSubRecordInverted = 1,
  kYFSubRecordNotFiltered = 2,
  kYFSubRecordNotFilteredInverted = 3,
  kYFSubRecordLight = 4,
  kYFSubRecordLightInverted = 5,
  kYFSubRecordCount = 6,
};

// The subRecordTypes bit of set k (0 for the main set, always present).
constexpr YFSubRecordTypes YFSubRecordTypeBit(YInt32 k) {
  return k <= 0 ? 0 : static_cast<YFSubRecordTypes>(1 << (k - 1));
}
static_assert(YFSubRecordTypeBit(kYFSubRecordLightInverted) == yfsrtLightInverted, "set bits");

// ---- Neighbour entries ------------------------------------------------------------------

inline constexpr YInt32 kYFMaxNeighborCount = 16;

// One entry per minutia: the count and sixteen slots, 132 bytes.
struct YFNeighborEntry {
  YInt32 count;
  YFMinutiaNeighbor slots[kYFMaxNeighborCount];
};
static_assert(sizeof(YFNeighborEntry) == 132, "a neighbour entry is 132 bytes");

inline constexpr YFMinutiaNeighbor kYFEmptyNeighbor = {-1, 255};

// The empty entry as one constant, copied whole (a block copy is several
// times faster than filling the slots one by one).
inline constexpr YFNeighborEntry kYFEmptyNeighborEntry = {
    0,
    {kYFEmptyNeighbor, kYFEmptyNeighbor, kYFEmptyNeighbor, kYFEmptyNeighbor, kYFEmptyNeighbor, kYFEmptyNeighbor,
     kYFEmptyNeighbor, kYFEmptyNeighbor, kYFEmptyNeighbor, kYFEmptyNeighbor, kYFEmptyNeighbor, kYFEmptyNeighbor,
     kYFEmptyNeighbor, kYFEmptyNeighbor, kYFEmptyNeighbor, kYFEmptyNeighbor},
};

inline void YFNeighborEntryMakeEmpty(YFNeighborEntry* pEntry) noexcept {
  std::memcpy(pEntry, &kYFEmptyNeighborEntry, sizeof kYFEmptyNeighborEntry);
}

// The packed Index word (records with YFR_PACKED_NEIGHBORS): bits 0-15 the
// minutia index, 16-23 the distance in pixels, 24-31 the relative angle.  A
// plain Index has only bits 0-15.  Every comparison with and renumbering of a
// neighbour index goes through these, so the upper bits ride along.
constexpr YInt32 YFNeighborIndexOf(YInt32 word) { return word & 0xFFFF; }
constexpr YInt32 YFNeighborDistanceOf(YInt32 word) { return static_cast<YInt32>((static_cast<YUInt32>(word) >> 16) & 0xFF); }
constexpr YInt32 YFNeighborAngleOf(YInt32 word) { return static_cast<YInt32>(static_cast<YUInt32>(word) >> 24); }
constexpr YInt32 YFNeighborPack(YInt32 index, YInt32 distance, YInt32 angle) {
  return static_cast<YInt32>((static_cast<YUInt32>(angle & 0xFF) << 24) | (static_cast<YUInt32>(distance & 0xFF) << 16) |
                             static_cast<YUInt32>(index & 0xFFFF));
}
constexpr YInt32 YFNeighborWithIndex(YInt32 word, YInt32 index) {
  return static_cast<YInt32>((static_cast<YUInt32>(word) & 0xFFFF0000u) | static_cast<YUInt32>(index & 0xFFFF));
}

// ---- Distance and direction table --------------------------------------------------------

// 256 x 256 entries indexed by |dy| * 256 + |dx|: high byte the rounded
// distance (255 for 255 or more), low byte the direction 0..64 of (|dx|, |dy|)
// in angle units.  Computed once, on first use; rows and columns 255 included.
const YUInt16* YFNeighborDistanceTable() noexcept;

// The direction from (0, 0) to (dx, dy) in angle units, from the table; |dx|
// and |dy| at most 255.
YInt32 YFNeighborDirection(YInt32 dx, YInt32 dy) noexcept;

// ---- Instances -------------------------------------------------------------------------

// What the stored-format readers leave for the later decoding of the sets.
struct YFRecordStoredState {
  YUInt8 majorVersion;
  YUInt8 minorVersion;
  YInt32 maxX;
  YInt32 maxY;
  YUInt8 bytesPerMinutia;
  YUInt8 minBytesPerMinutia;
  YInt32 hasQuality;
  YInt32 hasCurvature;
  YInt32 hasG;
  YInt32 dropQuality;
  YInt32 dropCurvature;
  YInt32 dropG;
  YInt32 skipRidgeCounts;
  YFRidgeCountsType ridgeCountsType;
};

struct YFRecord_ {
  YObject_ header;
  YUInt16 width;
  YUInt16 height;
  YUInt16 horzResolution;
  YUInt16 vertResolution;
  YFPosition position;
  YFImpressionType impressionType;
  YFPatternClass patternClass;
  YUInt8 quality;
  YUInt8 g;
  YUInt16 cbeffProductType;
  YFSubRecordTypes subRecordTypes;
  YFRidgeCountsType ridgeCountsType;
  YFMinutiaFormat minutiaFormat;
  YFRecordStoredState stored;
  HYFSubRecord subRecords[kYFSubRecordCount];
  YList cores;        // YFCore
  YList deltas;       // YFDelta
  YList doubleCores;  // YFDoubleCore
  YInt32 boWidth;
  YInt32 boHeight;
  YSizeType boCapacity;
  YUInt8* blockOrientations;
  YList possiblePositions;  // YFPosition
};

// A stored set waiting to be decoded: spans into the caller's buffer, read
// through the byte cursor when the set is brought up to date.
struct YFSubRecordStoredState {
  YUInt8 quality;
  YInt32 minutiaCount;
  const YUInt8* pMinutiae;
  YSizeType minutiaeSize;
  const YUInt8* pRidgeCounts;
  YSizeType ridgeCountsSize;
};

struct YFSubRecord_ {
  YObject_ header;
  YWeakReference owner;
  YInt32 decoded;
  YFSubRecordStoredState stored;
  YUInt8 quality;
  YList minutiae;  // YFMinutia
  YInt32 neighborsBuilt;
  YFRidgeCountsType tableRidgeCountsType;
  YList neighbors;  // YFNeighborEntry
  // The old table of a rebuild: grow-only, so that reloading and rebuilding a
  // warm set allocates nothing.
  YFNeighborEntry* scratch;
  YInt32 scratchCapacity;
};

inline YFRecord_* YFRecordOf(HYFRecord hRecord) noexcept { return reinterpret_cast<YFRecord_*>(hRecord); }
inline YFSubRecord_* YFSubRecordOf(HYFSubRecord hSubRecord) noexcept {
  return reinterpret_cast<YFSubRecord_*>(hSubRecord);
}
inline YFMinutia* YFSubRecordMinutiae(YFSubRecord_* pSet) noexcept { return static_cast<YFMinutia*>(pSet->minutiae.items); }
inline YFNeighborEntry* YFSubRecordEntries(YFSubRecord_* pSet) noexcept {
  return static_cast<YFNeighborEntry*>(pSet->neighbors.items);
}

// Copies a list's elements out to the caller's array of valuesLength elements
// and returns their number; a NULL array only counts.
inline YResult YFListCopyOut(const YList* pList, void* arValues, YInt32 valuesLength) noexcept {
  YSizeType valuesSize = arValues == nullptr || valuesLength <= 0 ? 0 : pList->elementSize * static_cast<YSizeType>(valuesLength);
  return YListCopyTo(pList, nullptr, arValues, valuesSize, valuesLength);
}

// ---- Record operations ----------------------------------------------------------------

// The lent handle of set k (0..5); -3 when it is missing.
YResult YFRecordGetSubRecordRaw(HYFRecord hRecord, YInt32 k, HYFSubRecord* phSubRecord) noexcept;
YBoolean YFRecordIsPalm(const YFRecord_* pRecord) noexcept;
// Whether (x, y) passes the record's coordinate check.
YBoolean YFRecordAreCoordinatesValid(const YFRecord_* pRecord, YInt32 x, YInt32 y) noexcept;
YResult YFRecordReset(YFRecord_* pRecord) noexcept;
YBoolean YFRecordIsSubRecordTypesValid(const YFRecord_* pRecord) noexcept;
YResult YFRecordClearAbsentSubRecords(YFRecord_* pRecord) noexcept;

// ---- Set operations ---------------------------------------------------------------------

YResult YFSubRecordCreate(HYFRecord pOwner, HYFSubRecord* phSubRecord) noexcept;
YResult YFSubRecordDetach(HYFSubRecord hSubRecord) noexcept;
// YFSubRecordClear for a set whose owner the caller holds, with its type.
YResult YFSubRecordClearWith(YFSubRecord_* pSet, YFRidgeCountsType ridgeCountsType) noexcept;
YResult YFSubRecordResetMinutiaFields(HYFSubRecord hSubRecord, YFMinutiaFormat clearedFormat) noexcept;
// The set's owner with a strong reference; -3 without a message when gone.
YResult YFSubRecordGetOwnerRecord(YFSubRecord_* pSet, HYFRecord* phOwner) noexcept;

// Neighbour tables.  YFSubRecordBuildNeighbors expects every slot empty
// (Index -1) on entry; ridge counts already in the slots are kept.
YResult YFSubRecordBuildNeighbors(HYFSubRecord hSubRecord, YFRidgeCountsType ridgeCountsType) noexcept;
YResult YFSubRecordStripNeighborDistances(YFSubRecord_* pSubRecord) noexcept;
YResult YFSubRecordPackNeighborAngles(YFSubRecord_* pSubRecord) noexcept;
YResult YFSubRecordResetEmptyRidgeCounts(HYFSubRecord hSubRecord) noexcept;
YResult YFSubRecordPackNeighbors(YFSubRecord_* pSubRecord) noexcept;
YResult YFSubRecordRebuildNeighbors(HYFSubRecord hSubRecord, YBoolean discardRidgeCounts) noexcept;
// The conversion step of the update: from the table's type to the owner's.
YResult YFSubRecordConvertNeighbors(YFSubRecord_* pSet, YFRidgeCountsType ownerType) noexcept;
// The packed form of the neighbour j of minutia i, or -1 when it cannot be packed.
YInt32 YFSubRecordPackedIndex(const YFMinutia& self, const YFMinutia& neighbor, YInt32 j) noexcept;

// Ordering and reduction.
struct YFMinutiaSortInfo {
  YInt32 index;
  YInt32 primaryKey;
  YInt32 secondaryKey;
};
int YFMinutiaSortInfoCompare(const void* p1, const void* p2) noexcept;
YResult YFSubRecordGetMinutiaSortInfos(YFSubRecord_* pSubRecord, YFMinutiaOrder order,
                                       YFMinutiaSortInfo** parMinutiaSortInfos) noexcept;
YResult YFSubRecordGetCenter(YFSubRecord_* pSubRecord, YInt32* pResult) noexcept;
YBoolean YFMinutiaOrderIsValid(YFMinutiaOrder order) noexcept;

// ---- Stored forms ---------------------------------------------------------------------------

// A bounded write position over a caller's buffer; every write checks the
// room left and counts what it wrote, so a writer can compare the bytes
// written with the size it computed first.  A write past the end writes
// nothing and fails with Y_E_OPERATION_FAILED.
class YFByteWriter {
 public:
  YFByteWriter(void* data, YSizeType size) noexcept : data_(static_cast<YUInt8*>(data)), size_(data == nullptr ? 0 : size) {}
  YSizeType Written() const noexcept { return position_; }
  YResult WriteUInt8(YUInt32 value) noexcept {
    YUInt8 byte = static_cast<YUInt8>(value);
    return WriteBlock(&byte, 1);
  }
  YResult WriteUInt16LE(YUInt32 value) noexcept {
    YUInt8 bytes[2] = {static_cast<YUInt8>(value), static_cast<YUInt8>(value >> 8)};
    return WriteBlock(bytes, 2);
  }
  YResult WriteUInt32LE(YUInt32 value) noexcept {
    YUInt8 bytes[4] = {static_cast<YUInt8>(value), static_cast<YUInt8>(value >> 8), static_cast<YUInt8>(value >> 16),
                       static_cast<YUInt8>(value >> 24)};
    return WriteBlock(bytes, 4);
  }
  YResult WriteBlock(const void* p, YSizeType count) noexcept {
    if (count > size_ - position_) return Y_REPORT_CODE(Y_E_OPERATION_FAILED);
    if (count != 0) std::memcpy(data_ + position_, p, count);
    position_ += count;
    return Y_OK;
  }
  YResult WriteZeros(YSizeType count) noexcept {
    if (count > size_ - position_) return Y_REPORT_CODE(Y_E_OPERATION_FAILED);
    if (count != 0) std::memset(data_ + position_, 0, count);
    position_ += count;
    return Y_OK;
  }

 private:
  YUInt8* data_;
  YSizeType size_;
  YSizeType position_ = 0;
};

// Block-orientation codec.  The decoder fills pGrid (may be NULL: the codes
// are only walked) with 255 first; a code that would reach past the end of
// its row fails with Y_E_FILE_FORMAT.
YResult YFRecordDecodeBlockOrientations(const YUInt8* pData, YSizeType dataLength, YInt32 boWidth, YInt32 boHeight,
                                        YUInt8* pGrid, YUInt16* pConsumed) noexcept;
// pOut holds boWidth * boHeight + 2 bytes.
void YFRecordEncodeBlockOrientations(YInt32 boWidth, YInt32 boHeight, const YUInt8* pGrid, YUInt8* pOut,
                                     YUInt16* pSize) noexcept;
YInt32 YFRecordEncodeBlockOrientationRun(YInt32 reference, YInt32 count, const YUInt8* pValues, YUInt8* pOut) noexcept;

// Ridge-count blocks in the nibble form.
YResult YFSubRecordMeasureRidgeCounts(YInt32 minutiaCount, YFRidgeCountsType ridgeCountsType,
                                      const YFNeighborEntry* arEntries, YBoolean alignTo4, YSizeType* pResult) noexcept;
YResult YFSubRecordDecodeRidgeCounts(HYFSubRecord hSubRecord, ycore::ByteCursor* pCursor,
                                     YFRidgeCountsType ridgeCountsType, YBoolean alignTo4) noexcept;
YResult YFSubRecordEncodeRidgeCounts(HYFSubRecord hSubRecord, YFByteWriter* pWriter, YFRidgeCountsType ridgeCountsType,
                                     YSizeType blockSize) noexcept;
// The same in the palm form: whole-byte ridge counts, 16-bit indexes, the
// block padded to a multiple of 4 bytes (the decoder expects the padded size).
YResult YFSubRecordMeasurePalmRidgeCounts(YInt32 minutiaCount, YFRidgeCountsType ridgeCountsType,
                                          const YFNeighborEntry* arEntries, YSizeType* pResult) noexcept;
YResult YFSubRecordDecodePalmRidgeCounts(HYFSubRecord hSubRecord, ycore::ByteCursor* pCursor,
                                         YFRidgeCountsType ridgeCountsType) noexcept;
YResult YFSubRecordEncodePalmRidgeCounts(HYFSubRecord hSubRecord, YFByteWriter* pWriter,
                                         YFRidgeCountsType ridgeCountsType, YSizeType blockSize) noexcept;

// Version-2 sets and records.
YResult YFSubRecordReadHeaderV2(HYFSubRecord hSubRecord, ycore::ByteCursor* pCursor, YSizeType totalSize,
                                YSizeType* pAccounted) noexcept;
YResult YFSubRecordUnpackV2(HYFSubRecord hSubRecord) noexcept;
// The same for set k of a record the caller holds, without the owner lookup.
YResult YFSubRecordReadHeaderV2For(YFRecord_* pRecord, YInt32 k, ycore::ByteCursor* pCursor, YSizeType totalSize,
                                   YSizeType* pAccounted) noexcept;
YResult YFSubRecordUnpackV2For(YFRecord_* pRecord, YInt32 k) noexcept;
YResult YFSubRecordWriteV2(HYFSubRecord hSubRecord, YFByteWriter* pWriter, YInt32 bytesPerMinutia, YBoolean hasQuality,
                           YBoolean hasCurvature, YBoolean hasG, YFRidgeCountsType ridgeCountsType,
                           YSizeType blockSize) noexcept;
// pBuffer points at byte 4 of the record; bufferLength counts from byte 0.
YResult YFRecordReadV2(HYFRecord hRecord, const YUInt8* pBuffer, YSizeType bufferLength, YInt32 minorVersion,
                       YUInt32 flags, YSizeType* pSize) noexcept;
YResult YFRecordWriteV2(HYFRecord hRecord, void* pBuffer, YSizeType bufferSize, YUInt32 flags, YBoolean sizeOnly,
                        YSizeType* pSize) noexcept;
// The size of a version-2 record with these contents; a grid is counted at
// its largest encoding and every set named in subRecordTypes as holding
// minutiaCount minutiae.
YResult YFRecordCalculateSizeV2(YFSubRecordTypes subRecordTypes, YFMinutiaFormat minutiaFormat, YInt32 minutiaCount,
                                YFRidgeCountsType ridgeCountsType, YInt32 coreCount, YInt32 deltaCount,
                                YInt32 doubleCoreCount, YInt32 boWidth, YInt32 boHeight, YInt32 possiblePositionCount,
                                YSizeType* pSize) noexcept;
// The version-2 size of a record's settled contents: every stored set's
// ridge-count block size, the encoded grid (when withGrid) and the total.
YResult YFRecordMeasureV2(const YFRecord_* pRecord, YInt32 bytesPerMinutia, YFRidgeCountsType ridgeCountsType,
                          YInt32 coreCount, YInt32 deltaCount, YInt32 doubleCoreCount, bool withGrid,
                          YSizeType* arBlockSizes, std::vector<YUInt8>* pGrid, YUInt16* pGridSize,
                          YUInt64* pSize) noexcept;
YResult YFRecordReadFromMemory(HYFRecord hRecord, const void* pBuffer, YSizeType bufferSize, YUInt32 flags,
                               YSizeType* pSize) noexcept;
YResult YFRecordWrite(HYFRecord hRecord, void* pBuffer, YSizeType bufferSize, YUInt32 flags, YBoolean sizeOnly,
                      YSizeType* pSize) noexcept;
