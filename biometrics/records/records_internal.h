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
#include "biometrics/records/record_sets.h"
#include "biometrics/records/fixed_geometry.h"
#include "core/kit/holders.h"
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
static_assert(((YT_ADD_RETURNS_REFERENCE | YT_FIRST_RECORD_ONLY) &
               (kYFRecordSaveVersionMask | YFR_SKIP_RIDGE_COUNTS | YFR_SKIP_SINGULAR_POINTS | YFR_SAVE_BLOCK_ORIENTATIONS |
                YFR_NO_COORDINATE_CHECK | YFR_SKIP_QUALITIES | YFR_SKIP_CURVATURES | YFR_SKIP_GS |
                YFR_SKIP_EXTRA_SUB_RECORDS | YFR_RELOADABLE | YFR_PACKED_NEIGHBORS | YFR_DEFER_SUB_RECORD_UNPACKING |
                YMR_REUSABLE | YMR_NO_COPY | YSR_SKIP_BFB | YSR_SKIP_CFB | YLR_FIRST_SUBRECORD_ONLY)) == 0,
              "the templates' bits overlap no record option and not the version field");
// One bit on purpose: save the grid on save, skip it on load.
static_assert(YFR_SAVE_BLOCK_ORIENTATIONS == YFR_SKIP_BLOCK_ORIENTATIONS && YFR_SAVE_BLOCK_ORIENTATIONS == 0x40000,
              "the grid bit is shared by saving and loading");
static_assert((kYFRecordSaveVersionMask &
               (YFR_SKIP_RIDGE_COUNTS | YFR_SKIP_SINGULAR_POINTS | YFR_SAVE_BLOCK_ORIENTATIONS | YFR_NO_COORDINATE_CHECK |
                YFR_SKIP_QUALITIES | YFR_SKIP_CURVATURES | YFR_SKIP_GS | YFR_SKIP_EXTRA_SUB_RECORDS | YFR_RELOADABLE |
                YFR_PACKED_NEIGHBORS | YFR_DEFER_SUB_RECORD_UNPACKING)) == 0,
              "the version field overlaps no option bit");

// ---- Sets of a record ----------------------------------------------------------------

// The set indices: record_sets.h.

// The subRecordTypes bit of set k (0 for the main set, always present).
constexpr YFSubRecordTypes YFSubRecordTypeBit(YInt32 k) {
  return k <= 0 ? 0 : static_cast<YFSubRecordTypes>(1 << (k - 1));
}
static_assert(YFSubRecordTypeBit(kYFSubRecordLightInverted) == yfsrtLightInverted, "set bits");

// Whether a value names one of the six ridge-counts types.
constexpr bool YFRidgeCountsTypeIsKnown(YInt32 value) {
  return value == yfrctNone || value == yfrctFourNeighbors || value == yfrctEightNeighbors ||
         value == yfrctFourNeighborsWithIndexes || value == yfrctEightNeighborsWithIndexes || value == yfrctUnspecified;
}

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
  // In two parts, each short enough for the compiler to copy in place: the
  // whole entry goes to a library call.
  constexpr YSizeType kHead = 128;
  static_assert(sizeof kYFEmptyNeighborEntry > kHead, "the tail is the rest of the entry");
  std::memcpy(pEntry, &kYFEmptyNeighborEntry, kHead);
  const YUInt8* pTail = reinterpret_cast<const YUInt8*>(&kYFEmptyNeighborEntry) + kHead;
  std::memcpy(reinterpret_cast<YUInt8*>(pEntry) + kHead, pTail, sizeof kYFEmptyNeighborEntry - kHead);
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
// in angle units; rows and columns 255 included.  Constant data
// (neighbor_distances.inc, written by tools/extraction_tables), so that no
// call computes it and every platform reads the same bytes.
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

inline YFRecord_* YFRecordOfUnchecked(HYFRecord hRecord) noexcept { return reinterpret_cast<YFRecord_*>(hRecord); }
inline YFSubRecord_* YFSubRecordOfUnchecked(HYFSubRecord hSubRecord) noexcept {
  return reinterpret_cast<YFSubRecord_*>(hSubRecord);
}
inline YFMinutia* YFSubRecordMinutiae(YFSubRecord_* pSet) noexcept { return static_cast<YFMinutia*>(pSet->minutiae.items); }
inline YFNeighborEntry* YFSubRecordEntries(YFSubRecord_* pSet) noexcept {
  return static_cast<YFNeighborEntry*>(pSet->neighbors.items);
}

// YFSubRecordGetMinutia without the kind check, for a set the library holds
// (a record's own sets).
inline YResult YFSubRecordGetMinutiaUnchecked(HYFSubRecord hSubRecord, YInt32 index, YFMinutia* pValue) noexcept {
  return ycore::SlotResult(
      YListGet(&YFSubRecordOfUnchecked(hSubRecord)->minutiae, index, nullptr, pValue, sizeof(YFMinutia)));
}

// Copies a list's elements out to the caller's array of valuesLength elements
// and returns their number; a NULL array only counts.
inline YResult YFListCopyOut(const YList* pList, void* arValues, YInt32 valuesLength) noexcept {
  YSizeType valuesSize = arValues == nullptr || valuesLength <= 0 ? 0 : pList->elementSize * static_cast<YSizeType>(valuesLength);
  return YListCopyTo(pList, nullptr, arValues, valuesSize, valuesLength);
}

// ---- Record operations ----------------------------------------------------------------

// YFRecordGetSubRecordRaw, the lent handle of a set: record_sets.h.
YBoolean YFRecordIsPalm(const YFRecord_* pRecord) noexcept;
// Whether (x, y) passes the record's coordinate check.
YBoolean YFRecordAreCoordinatesValid(const YFRecord_* pRecord, YInt32 x, YInt32 y) noexcept;
YResult YFRecordReset(YFRecord_* pRecord) noexcept;
YBoolean YFRecordIsSubRecordTypesValid(const YFRecord_* pRecord) noexcept;
YResult YFRecordClearAbsentSubRecords(YFRecord_* pRecord) noexcept;
// "Value pValue points to is invalid" (-10): the point or minutia a record or
// set function is given through pValue does not fit the record or set.
inline YResult YFReportPointedValueInvalid() noexcept {
  return ycore::ReportInvalidArgument(u"Value pValue points to is invalid", u"pValue");
}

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
// The two forms of its sector search over the first n minutiae, filling each
// slot with distance << 16 | index (sectors of 2^(8 - shift) angle units):
// every pair in index order, or each minutia against the minutiae of the
// 255-unit cells around it.  Both keep the nearest minutia of a sector and
// the lower index among equal distances, so their tables are identical; the
// build takes the cells above kYFCellSearchMinutiaCount minutiae.
constexpr YInt32 kYFCellSearchMinutiaCount = 255;
void YFNeighborSearchPairs(const YFMinutia* arMinutiae, YInt32 n, YInt32 shift, YFNeighborEntry* arEntries) noexcept;
YResult YFNeighborSearchCells(const YFMinutia* arMinutiae, YInt32 n, YInt32 shift, YFNeighborEntry* arEntries) noexcept;
// The SSE2 form of the pair search, with its tables; false (nothing done)
// without SSE2, above kYFCellSearchMinutiaCount minutiae, with a coordinate
// of 16,384 or more, or while the switch below is set (tests, benchmarks;
// it is the kit's switch for every module's kernels, ycore::SetSimdDisabled).
bool YFNeighborSearchPairsSse(const YFMinutia* arMinutiae, YInt32 n, YInt32 shift, YFNeighborEntry* arEntries) noexcept;
// The AVX2 form, with the same tables and the same refusals, and false also
// where the processor has no AVX2 or AVX2 is switched off; the kernel itself
// (built with -mavx2) asks nothing and is called only through it.
bool YFNeighborSearchPairsAvx2(const YFMinutia* arMinutiae, YInt32 n, YInt32 shift, YFNeighborEntry* arEntries) noexcept;
bool YFNeighborSearchPairsAvx2Kernel(const YFMinutia* arMinutiae, YInt32 n, YInt32 shift,
                                     YFNeighborEntry* arEntries) noexcept;
void YFNeighborSetSimdDisabled(YBoolean disabled) noexcept;
YResult YFSubRecordStripNeighborDistances(YFSubRecord_* pSubRecord) noexcept;
YResult YFSubRecordPackNeighborAngles(YFSubRecord_* pSubRecord) noexcept;
// The packing of YFSubRecordPackNeighborAngles over the first count entries:
// every used slot of them with the relative angle of its neighbour, a slot
// naming no minutia (index n or more) emptied.  The AVX2 form gives the same
// slots; it is false, having done nothing, without AVX2 or while it is
// switched off, and its kernel (built with -mavx2) asks nothing.
void YFNeighborPackAngles(const YFMinutia* arMinutiae, YInt32 n, YFNeighborEntry* arEntries, YInt32 count) noexcept;
bool YFNeighborPackAnglesAvx2(const YFMinutia* arMinutiae, YInt32 n, YFNeighborEntry* arEntries, YInt32 count) noexcept;
bool YFNeighborPackAnglesAvx2Kernel(const YFMinutia* arMinutiae, YInt32 n, YFNeighborEntry* arEntries,
                                    YInt32 count) noexcept;
YResult YFSubRecordResetEmptyRidgeCounts(HYFSubRecord hSubRecord) noexcept;
YResult YFSubRecordPackNeighbors(YFSubRecord_* pSubRecord) noexcept;
// The packing of YFSubRecordPackNeighbors over the first count entries of a
// set of n minutiae: every used slot's plain index becomes the packed word of
// its neighbour (YFSubRecordPackedIndex), -1 where the neighbour is out of
// reach or the slot or the entry names no minutia.  The AVX2 form gives the
// same slots; it is false, having done nothing, without AVX2 or while it is
// switched off, and its kernel (built with -mavx2) asks nothing.
void YFNeighborPackWords(const YFMinutia* arMinutiae, YInt32 n, YFNeighborEntry* arEntries, YInt32 count) noexcept;
bool YFNeighborPackWordsAvx2(const YFMinutia* arMinutiae, YInt32 n, YFNeighborEntry* arEntries, YInt32 count) noexcept;
bool YFNeighborPackWordsAvx2Kernel(const YFMinutia* arMinutiae, YInt32 n, YFNeighborEntry* arEntries,
                                   YInt32 count) noexcept;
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

// Calls call(p, size) with a buffer object's memory: the buffer forms of the
// calls that read records and templates from memory.
template <typename Call>
YResult WithBufferMemory(HYObject hBuffer, Call call) {
  Y_CHECK_ARG_KIND(hBuffer, YBuffer);
  void* p = nullptr;
  YSizeType size = 0;
  Y_CHECK(YBufferGetPtr(hBuffer, &p));
  Y_CHECK(YBufferGetSize(hBuffer, &size));
  return call(p, size);
}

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
// The groups of a four- or eight-neighbour block (slots 4 or 8) of n
// entries, with or without indexes, from entry from on (pBlock is the
// block's start): each entry's count and slots as the decoder leaves them;
// false at the first index that names no minutia (the entries before it
// written).  The AVX2 form decodes the leading entries of the eight-neighbour
// form with indexes inside the size bytes of the block (all of them unless
// the block holds one entry and nothing after it), and gives how many, the same entries as the scalar form; it stops
// before an entry with an index that names no minutia, and is 0 without AVX2
// or while it is switched off (its kernel, built with -mavx2, asks nothing).
bool YFRidgeCountsDecodeFixed(const YUInt8* pBlock, YInt32 n, YInt32 slots, YBoolean indexes, YInt32 from,
                              YFNeighborEntry* arEntries) noexcept;
YInt32 YFRidgeCountsDecodeEightAvx2(const YUInt8* pBlock, YSizeType size, YInt32 n,
                                    YFNeighborEntry* arEntries) noexcept;
YInt32 YFRidgeCountsDecodeEightAvx2Kernel(const YUInt8* pBlock, YSizeType size, YInt32 n,
                                          YFNeighborEntry* arEntries) noexcept;
YResult YFSubRecordDecodeRidgeCounts(HYFSubRecord hSubRecord, ycore::ByteCursor* pCursor,
                                     YFRidgeCountsType ridgeCountsType, YBoolean alignTo4) noexcept;
YResult YFSubRecordEncodeRidgeCounts(HYFSubRecord hSubRecord, ycore::ByteWriter* pWriter,
                                     YFRidgeCountsType ridgeCountsType, YSizeType blockSize) noexcept;
// The same in the palm form: whole-byte ridge counts, 16-bit indexes, the
// block padded to a multiple of 4 bytes (the decoder expects the padded size).
YResult YFSubRecordMeasurePalmRidgeCounts(YInt32 minutiaCount, YFRidgeCountsType ridgeCountsType,
                                          const YFNeighborEntry* arEntries, YSizeType* pResult) noexcept;
YResult YFSubRecordDecodePalmRidgeCounts(HYFSubRecord hSubRecord, ycore::ByteCursor* pCursor,
                                         YFRidgeCountsType ridgeCountsType) noexcept;
YResult YFSubRecordEncodePalmRidgeCounts(HYFSubRecord hSubRecord, ycore::ByteWriter* pWriter,
                                         YFRidgeCountsType ridgeCountsType, YSizeType blockSize) noexcept;

// Version-1 records (no magic; the main set only).  The measure encodes the
// grid when pGrid is given and hands the encoded bytes to the caller, who
// frees them with YMemoryFree, when ppEncodedGrid is not NULL.
YResult YFRecordMeasureV1(YFMinutiaFormat minutiaFormat, YInt32 minutiaCount, YInt32 singularPointCount, YInt32 boWidth,
                          YInt32 boHeight, const YUInt8* pGrid, YSizeType* pEncodedGridSize, YUInt8** ppEncodedGrid,
                          YSizeType* pSize) noexcept;
YResult YFRecordCalculateSizeV1(YFMinutiaFormat minutiaFormat, YInt32 minutiaCount, YInt32 coreCount, YInt32 deltaCount,
                                YInt32 doubleCoreCount, YInt32 boWidth, YInt32 boHeight, YSizeType* pSize) noexcept;
// pBuffer is the record's first byte; *pSize receives the bytes used.
YResult YFRecordReadV1(HYFRecord hRecord, const YUInt8* pBuffer, YSizeType bufferLength, YUInt32 flags,
                       YSizeType* pSize) noexcept;
YResult YFRecordWriteV1(HYFRecord hRecord, void* pBuffer, YSizeType bufferSize, YUInt32 flags, YBoolean sizeOnly,
                        YSizeType* pSize) noexcept;
// Version-2 sets and records.
YResult YFSubRecordReadHeaderV2(HYFSubRecord hSubRecord, ycore::ByteCursor* pCursor, YSizeType totalSize,
                                YSizeType* pAccounted) noexcept;
YResult YFSubRecordUnpackV2(HYFSubRecord hSubRecord) noexcept;
// The same for set k of a record the caller holds, without the owner lookup.
YResult YFSubRecordReadHeaderV2For(YFRecord_* pRecord, YInt32 k, ycore::ByteCursor* pCursor, YSizeType totalSize,
                                   YSizeType* pAccounted) noexcept;
YResult YFSubRecordUnpackV2For(YFRecord_* pRecord, YInt32 k) noexcept;
YResult YFSubRecordWriteV2(HYFSubRecord hSubRecord, ycore::ByteWriter* pWriter, YInt32 bytesPerMinutia,
                           YBoolean hasQuality, YBoolean hasCurvature, YBoolean hasG, YFRidgeCountsType ridgeCountsType,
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
// Version-3 sets and records.  A version-3 set is 12 header bytes, 8 bytes
// per minutia and the ridge-count block (the palm form in palm records, the
// nibble form padded to 4 bytes in finger records).
struct YFSubRecordV3Sizes {
  YUInt64 setSize;
  YSizeType blockSize;
};
// The set size (and, when pSizes is not NULL, the block size) of a set of
// minutiaCount minutiae; arEntries NULL measures the Unspecified block at its
// largest.
YResult YFSubRecordMeasureV3(YBoolean isPalm, YInt32 minutiaCount, YFRidgeCountsType ridgeCountsType,
                             const YFNeighborEntry* arEntries, YFSubRecordV3Sizes* pSizes, YUInt64* pResult) noexcept;
YResult YFSubRecordReadHeaderV3(HYFSubRecord hSubRecord, ycore::ByteCursor* pCursor, YSizeType totalSize,
                                YSizeType* pAccounted, YBoolean skip) noexcept;
YResult YFSubRecordUnpackV3(HYFSubRecord hSubRecord) noexcept;
YResult YFSubRecordReadHeaderV3For(YFRecord_* pRecord, YInt32 k, ycore::ByteCursor* pCursor, YSizeType totalSize,
                                   YSizeType* pAccounted, YBoolean skip) noexcept;
YResult YFSubRecordUnpackV3For(YFRecord_* pRecord, YInt32 k) noexcept;
YResult YFSubRecordWriteV3(HYFSubRecord hSubRecord, ycore::ByteWriter* pWriter, YBoolean hasQuality,
                           YBoolean hasCurvature, YBoolean hasG, YFRidgeCountsType ridgeCountsType,
                           const YFSubRecordV3Sizes& sizes) noexcept;
// What a version-3 record stores: the counts settled by the writer.  A set
// count of -1 means the set is not stored; arEntries may be NULL.
struct YFRecordV3Contents {
  YBoolean isPalm;
  YFRidgeCountsType ridgeCountsType;
  YInt32 coreCount;
  YInt32 deltaCount;
  YInt32 doubleCoreCount;
  YInt32 minutiaCounts[kYFSubRecordCount];
  const YFNeighborEntry* neighborTables[kYFSubRecordCount];
  YInt32 possiblePositionCount;
};
// The total size, in 64 bits, and optionally the sizes of the six sets.
YResult YFRecordMeasureV3(const YFRecordV3Contents& contents, YFSubRecordV3Sizes* arSetSizes, YUInt64* pResult) noexcept;
YResult YFRecordCalculateSizeV3(YBoolean isPalm, YFSubRecordTypes subRecordTypes, YInt32 minutiaCount,
                                YFRidgeCountsType ridgeCountsType, YInt32 coreCount, YInt32 deltaCount,
                                YInt32 doubleCoreCount, YInt32 possiblePositionCount, YSizeType* pSize) noexcept;
// The stored size and position of a record buffer from one look at its
// header, with the checks, codes and messages of YFRecordGetSizeFromMemory and
// YFRecordGetPositionFromMemory; both outputs required.  The common case, a
// version-2 or version-3 header that passes every length check of the stored
// version reading, is read in line; any other goes through those checks.
YResult YFRecordPeekStoredSizeAndPosition(const void* pBuffer, YSizeType bufferSize, YSizeType* pSize,
                                          YFPosition* pPosition) noexcept;
inline YResult YFRecordPeekSizeAndPosition(const void* pBuffer, YSizeType bufferSize, YSizeType* pSize,
                                           YFPosition* pPosition) noexcept {
  const YUInt8* p = static_cast<const YUInt8*>(pBuffer);
  if (p != nullptr && bufferSize >= 32 && p[0] == 'Y' && p[1] == 'F' && p[2] == 'R') {
    YInt32 major = p[3] >> 4;
    if (major == 2) {
      *pSize = ycore::LoadUInt16LE(p + 4);
      *pPosition = p[15];
      return Y_OK;
    }
    if (major == 3) {
      *pSize = ycore::LoadUInt32LE(p + 4);
      *pPosition = p[11];
      return Y_OK;
    }
  }
  return YFRecordPeekStoredSizeAndPosition(pBuffer, bufferSize, pSize, pPosition);
}
YResult YFRecordReadV3(HYFRecord hRecord, const YUInt8* pBuffer, YSizeType bufferLength, YInt32 minorVersion,
                       YUInt32 flags, YSizeType* pSize) noexcept;
YResult YFRecordWriteV3(HYFRecord hRecord, void* pBuffer, YSizeType bufferSize, YUInt32 flags, YBoolean sizeOnly,
                        YSizeType* pSize) noexcept;
// The largest coordinate c of an image extent at a resolution, with
// floor((c * resolution + 250) / 500) < extent (the readers' bound).
YInt32 YFRecordCoordinateBound(YUInt16 extent, YUInt16 resolution) noexcept;
// The image's width, height and horizontal and vertical resolutions of a
// version 2 or 3 header (16 bits each, none 0) and the coordinate bounds
// they give.
YResult YFRecordReadImageGeometry(ycore::ByteCursor* pCursor, YFRecord_* pRecord) noexcept;
YResult YFRecordReadFromMemory(HYFRecord hRecord, const void* pBuffer, YSizeType bufferSize, YUInt32 flags,
                               YSizeType* pSize) noexcept;
YResult YFRecordWrite(HYFRecord hRecord, void* pBuffer, YSizeType bufferSize, YUInt32 flags, YBoolean sizeOnly,
                      YSizeType* pSize) noexcept;

// ---- Voice, iris and face records -------------------------------------------------------
//
// The instance layouts below are read by the face, iris and voice matchers.
// Ownership: data held without copying (face subrecords, iris feature sets,
// the voice CFB values of a record created with YMR_NO_COPY) points into the
// caller's buffer at any byte offset; every buffer carries its own owned mark
// (a clone of a no-copy record owns its copies), and dispose and reload free
// exactly what the record owns.  Alignment: owned face subrecords of reusable
// records and the voice Values and PreparedValues are 16-byte aligned, nothing
// else is; readers of the data never assume alignment (memcpy or the byte
// cursor), which is why the accessors hand out const void* with a length.

// What the three records keep of their creation flags.
inline constexpr YUInt32 kYModalityRecordCreationFlagsMask = YMR_REUSABLE | YMR_NO_COPY;
static_assert(kYModalityRecordCreationFlagsMask == 0xC000000u, "creation mask");
// The options share the fingerprint flags' values (see records.h).
static_assert(YFR_SKIP_RIDGE_COUNTS == 0x10000 && YSR_SKIP_BFB == YFR_SKIP_RIDGE_COUNTS &&
                  YLR_FIRST_SUBRECORD_ONLY == YFR_SKIP_RIDGE_COUNTS,
              "0x10000 is one option of every record");
static_assert(YFR_SKIP_SINGULAR_POINTS == 0x20000 && YSR_SKIP_CFB == YFR_SKIP_SINGULAR_POINTS,
              "0x20000 is one option of every record");
static_assert(YMR_REUSABLE == YFR_PACKED_NEIGHBORS && YMR_NO_COPY == YFR_DEFER_SUB_RECORD_UNPACKING,
              "the creation marks share the fingerprint values");

struct YSRecord_ {
  YObject_ header;
  YInt32 phraseId;
  YInt16 attribute;
  YUInt8 quality1;
  YUInt8 quality2;
  // BFB features: frameCount frames of valuesPerFrame words each.
  YInt32 bitsPerValue;
  YInt32 bfbValue1;
  YInt32 bfbValue2;  // the matcher's binary self-similarity total
  YInt32 valuesPerFrame;  // 0: no BFB features
  YInt32 frameCount;
  YInt32 featuresCapacity;
  YInt32 frameBitCountsCapacity;
  YUInt64* features;
  YInt32* frameBitCounts;
  // CFB features: (dimension + 2 * triangleSize) * componentCount floats.
  YInt32 cfbValue3;
  YInt32 dimension;
  YInt32 cfbValue1;
  YInt32 cfbValue2;
  YInt32 triangleSize;  // 0: no CFB features
  YInt32 componentCount;
  YBoolean ownsValues;  // else values points into a caller's buffer (any alignment)
  YBoolean prepared;    // preparedValues holds the matcher's copy; cleared by every read
  YSingle cfbValue4;
  YInt32 valuesCapacity;
  YInt32 preparedCapacity;
  const void* values;  // owned: 16-byte aligned
  // Filled by the matcher: 16-byte aligned, grown only; the record keeps,
  // clones and frees it.
  YSingle* preparedValues;
};

// One iris set with its ownership: data is owned (and holds capacity bytes)
// or refers into a caller's buffer.
struct YEFeatureSet_ {
  YEFeatures features;
  YSizeType capacity;
  YBoolean owned;
};

inline constexpr YInt32 kYEMaxFeatureSets = 4;

struct YERecord_ {
  YObject_ header;
  YInt16 width;
  YInt16 height;
  YUInt8 attribute;
  YInt16 generation;  // the matcher compares the high bytes
  YEPosition position;
  YInt32 featureSetCount;
  YEFeatureSet_ featureSets[kYEMaxFeatureSets];
};

// One face subrecord: at least the record's subrecordSize bytes, owned or in
// a caller's buffer.
struct YLSubrecord_ {
  YUInt8* data;
  YBoolean owned;
};

struct YLRecord_ {
  YObject_ header;
  YUInt8 attribute1;
  YInt32 attribute2;
  YSizeType subrecordSize;
  YInt16 attribute3;
  // The matcher reads it as an inter-ocular distance when
  // Faces.Params.ModifySimilarityByIod is set.
  YInt16 attribute4;
  YList subrecords;  // YLSubrecord_
  // The owned buffers the record holds (in its list or in an entry on its
  // way there): a reload over memory it does not copy skips the look for
  // them when there are none.
  YInt32 ownedCount;
};

inline YSRecord_* YSRecordOfUnchecked(HYSRecord hRecord) noexcept { return reinterpret_cast<YSRecord_*>(hRecord); }
inline YERecord_* YERecordOfUnchecked(HYERecord hRecord) noexcept { return reinterpret_cast<YERecord_*>(hRecord); }
inline YLRecord_* YLRecordOfUnchecked(HYLRecord hRecord) noexcept { return reinterpret_cast<YLRecord_*>(hRecord); }

// The CFB values of a voice record: *pSize bytes at any alignment.
inline const void* YSRecordValues(const YSRecord_* pRecord, YSizeType* pSize) noexcept {
  *pSize = pRecord->values == nullptr ? 0 : static_cast<YSizeType>(pRecord->valuesCapacity) * sizeof(YSingle);
  return pRecord->values;
}
inline YInt32 YLRecordSubrecordCount(const YLRecord_* pRecord) noexcept { return pRecord->subrecords.count; }
// Face subrecord i: subrecordSize bytes at any alignment.
inline const void* YLRecordSubrecord(const YLRecord_* pRecord, YInt32 i) noexcept {
  return static_cast<const YLSubrecord_*>(pRecord->subrecords.items)[i].data;
}

// The stored-format operations of the three records.  isLoad is not used;
// the iris reader and writer ignore their flags.
YResult YSRecordReadFromMemory(HYSRecord hRecord, const void* pBuffer, YSizeType bufferSize, YUInt32 flags,
                               YBoolean isLoad, YSizeType* pSize) noexcept;
YResult YSRecordWrite(HYSRecord hRecord, void* pBuffer, YSizeType bufferSize, YUInt32 flags, YBoolean sizeOnly,
                      YSizeType* pSize) noexcept;
YResult YERecordReadFromMemory(HYERecord hRecord, const void* pBuffer, YSizeType bufferSize, YUInt32 flags,
                               YBoolean isLoad, YSizeType* pSize) noexcept;
YResult YERecordWrite(HYERecord hRecord, void* pBuffer, YSizeType bufferSize, YUInt32 flags, YBoolean sizeOnly,
                      YSizeType* pSize) noexcept;
YResult YLRecordReadFromMemory(HYLRecord hRecord, const void* pBuffer, YSizeType bufferSize, YUInt32 flags,
                               YBoolean isLoad, YSizeType* pSize) noexcept;
YResult YLRecordWrite(HYLRecord hRecord, void* pBuffer, YSizeType bufferSize, YUInt32 flags, YBoolean sizeOnly,
                      YSizeType* pSize) noexcept;

// The shared creation step: the object with flags & the creation mask, or
// -3 for a NULL object.
YResult YModalityRecordCreateObject(YTypeOfProc pTypeOf, YUInt32 flags, HYObject* phRecord) noexcept;

// What a record's writer gives the shared Write: the stored size for the
// options, and the bytes.  The shared Write checks the arguments and the room,
// and compares the bytes written with the size.
YResult YSRecordMeasure(const YSRecord_* pRecord, YUInt32 flags, YUInt64* pSize) noexcept;
YResult YSRecordEmit(const YSRecord_* pRecord, YUInt32 flags, YUInt64 size, ycore::ByteWriter* pWriter) noexcept;
YResult YERecordMeasure(const YERecord_* pRecord, YUInt32 flags, YUInt64* pSize) noexcept;
YResult YERecordEmit(const YERecord_* pRecord, YUInt32 flags, YUInt64 size, ycore::ByteWriter* pWriter) noexcept;
YResult YLRecordMeasure(const YLRecord_* pRecord, YUInt32 flags, YUInt64* pSize) noexcept;
YResult YLRecordEmit(const YLRecord_* pRecord, YUInt32 flags, YUInt64 size, ycore::ByteWriter* pWriter) noexcept;

// ---- Record-list templates --------------------------------------------------------------

inline constexpr YInt32 kYTemplateMaxRecordCount = 255;
inline constexpr YSizeType kYTemplateHeaderSize = 10;

// One member of the family of record-list templates: what its stored form
// and messages differ in.  Magics are three bytes; palmMagic is used only
// when hasPalm.  Inside a template the size of a record is read from its
// header (16 or 32 bits at offset 4; the fingerprint member picks by the
// record's version); a bare record is sized by recordSize.
struct YTemplateMember {
  const YWChar* templateName;
  const YWChar* recordName;
  const YWChar* limitName;
  char magic[4];
  char palmMagic[4];
  char recordMagic[4];
  YSizeType smallestRecord;
  bool hasPalm;
  bool recordSizeIs32Bits;
  YResult (*recordCheck)(const void* pBuffer, YSizeType bufferSize);
  YResult (*recordSize)(const void* pBuffer, YSizeType bufferSize, YSizeType* pValue);
  YResult (*recordVersion)(const void* pBuffer, YSizeType bufferSize, YUInt8* pMajor, YUInt8* pMinor);
};
extern const YTemplateMember kYFTemplateMember;
extern const YTemplateMember kYSTemplateMember;
extern const YTemplateMember kYETemplateMember;
extern const YTemplateMember kYLTemplateMember;
// Reports code with a message of the family that carries the member's names:
// %T the template, %R the record, %M the record-count limit; szParam is the
// parameter the error names (NULL for none).
YResult YTemplateReportNamed(const YTemplateMember& member, YResult code, const char16_t* pattern,
                             const YWChar* szParam = nullptr);

YResult YTemplateCalculateSizeOf(const YTemplateMember& member, YInt32 recordCount, const YSizeType* arRecordSizes,
                                 YSizeType* pSize) noexcept;
YResult YTemplateWriteRecordsOf(const YTemplateMember& member, YBoolean isPalm, YInt32 recordCount,
                                const void* const* arpRecords, const YSizeType* arRecordSizes, void* pBuffer,
                                YSizeType bufferSize, YSizeType* pSize) noexcept;
// Both arrays NULL: the header only.  Otherwise the records are walked and
// each array given receives one entry per record.
YResult YTemplateReadRecordsOf(const YTemplateMember& member, const void* pBuffer, YSizeType bufferSize,
                               YBoolean* pIsPalm, YUInt16* pVersion, YUInt32* pSize, YUInt8* pHeaderSize,
                               YInt32* pRecordCount, const void** arpRecords, YSizeType* arRecordSizes) noexcept;
YResult YTemplateCheckOf(const YTemplateMember& member, const void* pBuffer, YSizeType bufferSize) noexcept;
YResult YTemplateGetStoredKindOf(const YTemplateMember& member, const void* pBuffer, YSizeType bufferSize,
                                 YBoolean* pIsPalm, YBoolean* pIsRecord) noexcept;
YResult YTemplateGetSizeFromMemoryOf(const YTemplateMember& member, const void* pBuffer, YSizeType bufferSize,
                                     YSizeType* pValue) noexcept;
YResult YTemplateGetRecordCountFromMemoryOf(const YTemplateMember& member, const void* pBuffer, YSizeType bufferSize,
                                            YInt32* pValue) noexcept;

// ---- Multi-modal templates ----------------------------------------------------------------

// The parts of a multi-modal template, in the order it stores, saves, loads
// and clears them.
enum YTemplatePart : YInt32 {
  kYTemplateFingers = 0,
  kYTemplateFaces = 1,
  kYTemplateIrises = 2,
  kYTemplatePalms = 3,
  kYTemplateVoices = 4,
  kYTemplatePartCount = 5,
};

// YTemplateReadParts with its ten part outputs as two arrays of five output
// pointers (fingers, faces, irises, palms, voices); arppParts and arpSizes
// themselves and each of their entries may be NULL.  Every part output
// given is set to NULL or 0 first.
YResult YTemplateReadPartsOf(const void* pBuffer, YSizeType bufferSize, YUInt16* pVersion, YUInt32* pSize,
                             YUInt8* pHeaderSize, const void** const* arppParts, YSizeType* const* arpSizes) noexcept;
