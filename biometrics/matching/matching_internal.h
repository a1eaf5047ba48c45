// The matching's internal contract, read by the matcher's own files and by
// the feature extractor: the instance layouts of the matching-details objects
// and of the matcher (matcher_core.h), the accessors the extractor reads
// details through, and the rules that derive parameters from others.
// Private to the library; not part of the public C interface.
#pragma once

#include "biometrics/matcher.h"
#include "biometrics/matching/matcher_core.h"
#include "biometrics/matching/sine_cosine.h"
#include "biometrics/records/records_internal.h"
#include "core/kit/simd.h"
#include "core/module_kit.h"

#include <array>

// ---- Matching details --------------------------------------------------------------

inline constexpr YInt32 kYFSubMatchingDetailsCount = 6;
// The largest minutia count a sub-details holds pairs for.
inline constexpr YInt32 kYFMaxFingerMinutiaCount = 255;
inline constexpr YInt32 kYFMaxPalmMinutiaCount = 65535;

struct YMatchingDetailsBase_ {
  YObject_ header;
  YBiometricType biometricType;
  YInt32 rawScore;
  YInt32 score;
};

// One modality's items of YMatchingDetails: count handles, each owned.
struct YMatchingDetailsItems {
  YInt32 score;
  YInt32 count;
  HYMatchingDetails* items;
};

struct YMatchingDetails_ {
  YMatchingDetailsBase_ base;
  YMatchingDetailsItems fingers;
  YInt32 facesMatchedIndex;
  YMatchingDetailsItems faces;
  YMatchingDetailsItems irises;
  YMatchingDetailsItems palms;
  YMatchingDetailsItems voices;
};

struct YXMatchingDetails_ {
  YMatchingDetailsBase_ base;
  YInt32 matchedIndex;
};

struct YFMatchingDetails_ {
  YXMatchingDetails_ x;
  HYMatchingDetails subDetails[kYFSubMatchingDetailsCount];  // main, Inverted, ... LightInverted
};

struct YEMatchingDetails_ {
  YXMatchingDetails_ x;
  YUInt8 value;
};

struct YFSubMatchingDetails_ {
  YMatchingDetailsBase_ base;
  YWeakReference owner;  // the YFMatchingDetails, not counted
  YInt32 centerX;
  YInt32 centerY;
  YUInt8 rotation;
  YInt32 translationX;
  YInt32 translationY;
  YInt32 matchedCount;  // -1: not set
  YFMatedMinutia* matedMinutiae;
  YInt32 consistencyCount;  // -1: not set
  YInt32 capacity;          // elements of matedMinutiae; -1: none
};

inline YMatchingDetailsBase_* YMatchingDetailsBaseOfUnchecked(HYMatchingDetails h) noexcept {
  return reinterpret_cast<YMatchingDetailsBase_*>(h);
}
inline YMatchingDetails_* YMatchingDetailsOfUnchecked(HYMatchingDetails h) noexcept {
  return reinterpret_cast<YMatchingDetails_*>(h);
}
inline YXMatchingDetails_* YXMatchingDetailsOfUnchecked(HYMatchingDetails h) noexcept {
  return reinterpret_cast<YXMatchingDetails_*>(h);
}
inline YFMatchingDetails_* YFMatchingDetailsOfUnchecked(HYMatchingDetails h) noexcept {
  return reinterpret_cast<YFMatchingDetails_*>(h);
}
inline YFSubMatchingDetails_* YFSubMatchingDetailsOfUnchecked(HYMatchingDetails h) noexcept {
  return reinterpret_cast<YFSubMatchingDetails_*>(h);
}

// Installs the items of one modality (ybtFinger, ybtFace, ybtIris, ybtPalm or
// ybtVoice) on details that hold none of it yet and sets the modality's bit:
// the details take over arhItems (allocated with YMemoryAllocateArray) and the
// one reference on each item.  -7 when the modality already has items.
YResult YMatchingDetailsInstallItems(HYMatchingDetails hMatchingDetails, YBiometricType modality,
                                     HYMatchingDetails* arhItems, YInt32 count) noexcept;

// The lent handle of sub-details k (0..5) of a finger or palm item.
YResult YFMatchingDetailsGetSubMatchingDetailsRaw(HYMatchingDetails hMatchingDetails, YInt32 k,
                                                  HYMatchingDetails* phValue) noexcept;
// The number of mated pairs as stored: -1 when not set.
YResult YFSubMatchingDetailsGetMatchedCount(HYMatchingDetails hMatchingDetails, YInt32* pValue) noexcept;
// The number of geometrically consistent pair couples: -1 when not set.
YResult YFSubMatchingDetailsGetConsistencyCount(HYMatchingDetails hMatchingDetails, YInt32* pValue) noexcept;
// Cuts a sub-details loose from its owner: clears the weak reference, raises
// OwnerChanged and releases the owner's reference.
YResult YFSubMatchingDetailsDetach(HYMatchingDetails hSubMatchingDetails) noexcept;
// The base implementations of the class slots, which derived types call first.
YResult YMatchingDetailsBaseClearCore(HYMatchingDetails hMatchingDetails) noexcept;
YResult YMatchingDetailsBaseCopyFromCore(HYMatchingDetails hMatchingDetails,
                                         HYMatchingDetails hSrcMatchingDetails) noexcept;
// The stored form of the base: the score alone, which every per-modality
// item type inherits.
YResult YMatchingDetailsBaseDeserializeCore(HYMatchingDetails hMatchingDetails, HYBinaryReader hReader, YUInt32 flags,
                                            YUInt16 version) noexcept;
YResult YMatchingDetailsBaseSerializeCore(HYMatchingDetails hMatchingDetails, HYBinaryWriter hWriter, YUInt32 flags,
                                          YUInt16 version) noexcept;
// The Clear and CopyFrom slots of the base type of the type pTypeOf gives.
YResult YMatchingDetailsClearAsBase(YTypeOfProc pTypeOf, HYMatchingDetails hMatchingDetails) noexcept;
// The fields a sub-details' own clear sets after its base's: geometry 0,
// counts and score -1.
void YFSubMatchingDetailsResetFields(YFSubMatchingDetails_* p) noexcept;
// The clear of finger or palm details made by YFMatchingDetailsCreate (the
// item and its six sub-details of their own types, as the matcher's working
// data holds them): the fields YMatchingDetailsBaseClear sets, set directly
// instead of through the type chain's slots, with the same result.
YResult YFMatchingDetailsClearOwn(HYMatchingDetails hMatchingDetails) noexcept;
YResult YMatchingDetailsCopyFromAsBase(YTypeOfProc pTypeOf, HYMatchingDetails hMatchingDetails,
                                       HYMatchingDetails hSrcMatchingDetails) noexcept;

// The stored form: the class slots of YMatchingDetails and YFSubMatchingDetails,
// the Save object slot of YMatchingDetails, and the part writers and readers
// (the writers write the version byte given, the readers accept versions up
// to the highest given).
YResult YMatchingDetailsSerialize(HYMatchingDetails hMatchingDetails, HYBinaryWriter hWriter, YUInt32 flags,
                                  YUInt16 version) noexcept;
YResult YMatchingDetailsDeserialize(HYMatchingDetails hMatchingDetails, HYBinaryReader hReader, YUInt32 flags,
                                    YUInt16 version) noexcept;
YResult YMatchingDetailsSave(HYObject hObject, HYStream hStream, YUInt32 flags) noexcept;
YResult YFSubMatchingDetailsSerialize(HYMatchingDetails hMatchingDetails, HYBinaryWriter hWriter, YUInt32 flags,
                                      YUInt16 version) noexcept;
YResult YFSubMatchingDetailsDeserialize(HYMatchingDetails hMatchingDetails, HYBinaryReader hReader, YUInt32 flags,
                                        YUInt16 version) noexcept;
YResult YMatchingDetailsWriteFingersPart(HYMatchingDetails hMatchingDetails, YBoolean isPalm, HYBinaryWriter hWriter,
                                         YUInt32 flags, YUInt8 version) noexcept;
YResult YMatchingDetailsWriteFacesPart(HYMatchingDetails hMatchingDetails, HYBinaryWriter hWriter, YUInt32 flags,
                                       YUInt8 version) noexcept;
YResult YMatchingDetailsWriteIrisesPart(HYMatchingDetails hMatchingDetails, HYBinaryWriter hWriter, YUInt32 flags,
                                        YUInt8 version) noexcept;
YResult YFMatchingDetailsWriteBody(HYMatchingDetails hMatchingDetails, HYBinaryWriter hWriter, YUInt32 flags,
                                   YUInt8 version) noexcept;
YResult YEMatchingDetailsWriteBody(HYMatchingDetails hMatchingDetails, HYBinaryWriter hWriter, YUInt32 flags,
                                   YUInt8 version) noexcept;
YResult YMatchingDetailsReadFingersPart(HYMatchingDetails hMatchingDetails, HYBinaryReader hReader, YUInt32 flags,
                                        YUInt8 highestVersion) noexcept;
// The same, telling whether the part read was a palms part.
YResult YMatchingDetailsReadFingersPartEx(HYMatchingDetails hMatchingDetails, HYBinaryReader hReader, YUInt32 flags,
                                          YUInt8 highestVersion, YBoolean* pIsPalm) noexcept;
YResult YMatchingDetailsReadFacesPart(HYMatchingDetails hMatchingDetails, HYBinaryReader hReader, YUInt32 flags,
                                      YUInt8 highestVersion) noexcept;
YResult YMatchingDetailsReadIrisesPart(HYMatchingDetails hMatchingDetails, HYBinaryReader hReader, YUInt32 flags,
                                       YUInt8 highestVersion) noexcept;
YResult YFMatchingDetailsReadBody(HYMatchingDetails hMatchingDetails, HYBinaryReader hReader, YUInt32 flags,
                                  YUInt8 highestVersion) noexcept;
YResult YEMatchingDetailsReadBody(HYMatchingDetails hMatchingDetails, HYBinaryReader hReader, YUInt32 flags,
                                  YUInt8 highestVersion) noexcept;

// ---- Matcher parameter rules ---------------------------------------------------------

// One scanner mode: its value, its name and the per-mille factor the finger
// block's K is scaled by.  The one list of the modes, for the matcher's Mode
// parameters and the extractor's.
struct YFScannerMode {
  YUInt32 mode;
  const YWChar* name;
  YInt32 factor;
};
inline constexpr YInt32 kYFScannerModeCount = 26;
extern const YFScannerMode kYFScannerModes[kYFScannerModeCount];
extern const YStdValue kYFScannerModeStdValues[kYFScannerModeCount];

// Parameter rules of the blocks.
void YFMatchUpdateSpeedParams(YFMatchParams* pParams) noexcept;
void YFMatchSetMatchingSpeed(YFMatchParams* pParams, YMatchingSpeed speed) noexcept;
void YFMatchSetMode(YFMatchParams* pParams, YUInt32 mode) noexcept;
void YFMatchRefreshParams(YFMatchParams* pParams) noexcept;
void YFMatchResetParameters(YFMatchParams* pParams) noexcept;
// The finger (palm) block of a new matcher, without the matcher: each row's
// default, then the reset a new matcher's block gets.
void YFMatchDefaultParams(YBoolean isPalm, YFMatchParams* pParams) noexcept;
YResult YLMatchSetMatchingSpeed(YLMatchParams* pParams, YMatchingSpeed speed) noexcept;
void YLMatchSetNormalizationScoreLow(YLMatchParams* pParams, YDouble value) noexcept;
void YLMatchSetNormalizationScoreHigh(YLMatchParams* pParams, YDouble value) noexcept;
void YLMatchUpdateNormalization(YLMatchParams* pParams) noexcept;
void YLMatchResetParameters(YLMatchParams* pParams) noexcept;
void YEMatchSetMatchingSpeed(YEMatchParams* pParams, YMatchingSpeed speed) noexcept;
void YEMatchResetParameters(YEMatchParams* pParams) noexcept;
void YSMatchResetParameters(YSMatchParams* pParams) noexcept;

// The translation of a modality part (low 16 bits 10..49) and code into part 0
// and a flat parameter id; other parts are left as they are.
void YMMapParameterCode(YInt32* pPartId, YInt32* pCode) noexcept;

// ---- Finger and palm matching core ----------------------------------------------------

inline constexpr YInt32 kYFMatchFingerCapacity = 255;
inline constexpr YInt32 kYFMatchPalmCapacity = 2048;
// The largest pair matrix a comparison may allocate (2^26 cells, 256 MiB of
// int32): about 8,192 x 8,192 minutiae; larger sets are refused with -8.
inline constexpr YSizeType kYFMatchMaxMatrixCells = YSizeType{1} << 26;
inline constexpr YInt32 kYFMatchTypeCount = 4;
inline constexpr YInt16 kYFMatchEmptyDistance = static_cast<YInt16>(0xFF00);

// One minutia in the lanes the similarity kernels read (16-byte groups).
struct alignas(16) YFMatchPackedMinutia {
  YInt32 zero[2];
  YInt32 type;
  YInt32 typeMask;
  YInt32 curvature;
  YInt32 curvatureMask;
  YInt32 g;
  YInt32 gMask;
  YInt16 neighborTypes[8];
  YInt16 neighborTypeMasks[8];
  YInt16 ridgeCounts[8];
  YInt16 ridgeCountMasks[8];
  YInt16 distances[8];
  YInt16 angles[8];
};
static_assert(sizeof(YFMatchPackedMinutia) == 128, "eight 16-byte lane groups");
static_assert(offsetof(YFMatchPackedMinutia, neighborTypes) == 32, "lane groups start at byte 32");

// The run of one minutia type in a prepared set and its angle index: entry a
// is the first position of the run whose angle is at least a (end if none).
struct YFMatchMinutiaeData {
  YInt32 first;
  YInt32 end;
  YInt32 angleStart[256];
};

// Sixteen consecutive prepared probe minutiae with their lanes by slot, the
// form the SIMD kernels score a row from: lane i of every array belongs to
// position 16 x group + i.  An empty slot (and a position past the set's end)
// has distance kYFMatchLanesEmptyDistance.
inline constexpr YInt32 kYFMatchLaneCount = 16;
inline constexpr YInt16 kYFMatchLanesEmptyDistance = -16384;
struct alignas(32) YFMatchSlotLanes {
  YInt16 distances[kYFMatchLaneCount];
  YInt16 angles[kYFMatchLaneCount];
  YInt16 neighborTypes[kYFMatchLaneCount];
  YInt16 neighborTypeMasks[kYFMatchLaneCount];
  YInt16 ridgeCounts[kYFMatchLaneCount];
  YInt16 ridgeCountMasks[kYFMatchLaneCount];
};
struct alignas(32) YFMatchProbeLanes {
  YInt16 curvatures[kYFMatchLaneCount];  // 255: unknown
  YInt16 gs[kYFMatchLaneCount];          // 255: unknown
  YFMatchSlotLanes slots[8];
};
static_assert(sizeof(YFMatchProbeLanes) == 64 + 8 * 192, "two lane rows and eight slots of six");

// Thirty-two consecutive prepared probe minutiae with their slots in bytes,
// for the byte form of the lane kernel: lane i of every array belongs to
// position 32 x group + i.  used is 0xFF for a used slot and 0 for an empty
// one (and for a position past the set's end); a type outside 0..254 is kept
// as 255; typeMasks and ridgeCountMasks are 0xFF where the 16-bit lanes' masks
// are set.  Curvature and G are read from the 16-bit lane groups.
inline constexpr YInt32 kYFMatchByteLaneCount = 32;
struct alignas(32) YFMatchSlotBytes {
  YUInt8 distances[kYFMatchByteLaneCount];
  YUInt8 used[kYFMatchByteLaneCount];
  YUInt8 angles[kYFMatchByteLaneCount];
  YUInt8 neighborTypes[kYFMatchByteLaneCount];
  YUInt8 neighborTypeMasks[kYFMatchByteLaneCount];
  YUInt8 ridgeCounts[kYFMatchByteLaneCount];
  YUInt8 ridgeCountMasks[kYFMatchByteLaneCount];
};
struct alignas(32) YFMatchProbeBytes {
  YFMatchSlotBytes slots[8];
};
static_assert(sizeof(YFMatchProbeBytes) == 8 * 7 * 32, "eight slots of seven byte rows");

// A prepared probe set: stored index per prepared position, packed minutiae
// and their lanes by groups of sixteen, the per-type index and the minutiae
// parts.
struct YFMatchSubRecordData {
  YList indexMap;  // YInt32
  YList packed;    // YFMatchPackedMinutia, 16-byte aligned
  YList lanes;     // YFMatchProbeLanes, 32-byte aligned, (count + 15) / 16 groups
  YList bytes;     // YFMatchProbeBytes, 32-byte aligned, (count + 31) / 32 groups
  // Every used slot's distance, angle and known ridge count lies in 0..255,
  // so that the byte groups hold them exactly.
  bool bytesExact;
  YFMatchMinutiaeData types[kYFMatchTypeCount];
  YList parts;  // YList of YInt32 positions
};

// The constants the SSE2 kernel keeps in vectors.
struct alignas(16) YFMatchSimdConstants {
  YInt16 ff[8];
  YInt16 x80[8];
  YInt16 ones[8];
  YInt16 amax[8];
  YInt16 dmax[8];
  YInt64 weights[2];       // Wa, Wd
  YInt64 typedWeights[2];  // Wat, Wdt
  YInt64 factors[2];       // Cmax, Gmax
  YInt64 rounding[2];      // 0x80000, 0
  YInt16 differentType[8];
  YInt16 galleryTypeKnown[8];
};

// Data creation acts as on a processor without SSE2 while this is set (for
// tests and benchmarks): the kit's switch for every module's kernels
// (ycore::SetSimdDisabled), under the matcher's name.
void YFMatchSetSimdDisabled(YBoolean disabled) noexcept;

// The distance of (dx, dy) from the neighbour table (255: too far), |dx| and
// |dy| at most 255; YFNeighborDirection gives its direction.
YInt32 YFMatchDistance(YInt32 dx, YInt32 dy) noexcept;

// Grows an array to at least count elements (count a size_t product checked
// by the caller); the contents are not kept.
template <typename T>
YResult YFMatchGrow(YFMatchArray<T>* pArray, YSizeType count) noexcept {
  if (count <= pArray->capacity) return Y_OK;
  if (count > kYFMatchMaxMatrixCells) return Y_REPORT_CODE(Y_E_OVERFLOW);
  void* p = pArray->items;
  Y_CHECK(YMemoryReallocate(&p, count * sizeof(T)));
  pArray->items = static_cast<T*>(p);
  pArray->capacity = count;
  return Y_OK;
}
// The cells of an nA x nB matrix, -8 beyond the matrix limit.
YResult YFMatchMatrixCells(YInt32 nA, YInt32 nB, YSizeType* pCells) noexcept;

YResult YFMatchLoadRecord(YFMatchData* pData, YFMatchRecordData* pRecordData, YBoolean isPalm, const void* pBuffer,
                          YSizeType bufferSize, const YFMatchCoreParams* pParams, YBoolean prepare) noexcept;
YResult YFMatchUpdateSubRecord(HYFSubRecord hSubRecord, const YFMatchCoreParams* pParams) noexcept;
// The gallery record of one comparison: a record met before under the same
// loading parameters is taken from the data's gallery cache as it was left
// (decoded and its neighbour tables built); any other is loaded as
// YFMatchLoadRecord loads it with prepare clear, kept in the cache while the
// cache has room, else loaded into the reusable gallery record.  The record
// in use is pData->gallery.hRecord either way.
YResult YFMatchLoadGalleryRecord(YFMatchData* pData, YBoolean isPalm, const void* pBuffer, YSizeType bufferSize,
                                 const YFMatchCoreParams* pParams) noexcept;
// The cache's bounds: entries, and an estimate of the memory the kept records
// and their copies of the stored bytes take.
inline constexpr YInt32 kYFMatchGalleryCacheEntries = 1024;
inline constexpr YSizeType kYFMatchGalleryCacheBytes = YSizeType{4} << 20;
// Makes the count data share one gallery cache, the first data's (made if it
// has none): each other data leaves the cache it used, which goes with the
// last data that uses it.  The matcher's data of one probe share one, so that
// the bounds hold for the probe and each gallery record is kept once.
YResult YFMatchShareGalleryCache(YFMatchData* const* arData, YInt32 count) noexcept;
// The records the cache holds and its memory estimate (0 and 0 before the
// first gallery record), for the tests.
void YFMatchGalleryCacheUsage(const YFMatchData* pData, YInt32* pCount, YSizeType* pBytes) noexcept;
YResult YFMatchBuildMinutiaeParts(YList* pParts, HYFSubRecord hSubRecord, YInt32 radius) noexcept;

// Similarity (packed path).
YResult YFMatchComputePairScoresPacked(YFMatchData* pData, YFMatchSubRecordData* pSubRecordData1,
                                       HYFSubRecord hSubRecord2, const YFMatchCoreParams* pParams,
                                       YUInt8 maximalRotation) noexcept;
YResult YFMatchClearPairScores(YFMatchData* pData, HYFSubRecord hSubRecord1, YFMatchSubRecordData* pSubRecordData1,
                               HYFSubRecord hSubRecord2, const YFMatchCoreParams* pParams, YUInt8 maximalRotation,
                               YBoolean useParts) noexcept;
// The kernel's constants for one call.
struct YFMatchKernelConstants {
  YInt32 slots;
  YInt64 dmax;
  YInt32 amax;
  YInt32 cmax;
  YInt32 gmax;
  YInt64 wd;
  YInt64 wa;
  YInt64 wdt;
  YInt64 wat;
  bool lanesFit;  // YFMatchLanesApply of the above, set by YFMatchMakeKernelConstants
  bool bytesFit;  // YFMatchBytesApply of the above, set by YFMatchMakeKernelConstants
  // Every cell's product of factor and weighted sum, plus the rounding, fits
  // 31 bits: the lane kernels may score in 32-bit lanes.  Set by
  // YFMatchMakeKernelConstants.
  bool scoresFit32;
};
YFMatchKernelConstants YFMatchMakeKernelConstants(const YFMatchCoreParams* pParams, YInt32 slots) noexcept;
// One gallery minutia against count consecutive probe minutiae; cells[i] for probe i.
void YFMatchComparePairs(const YFMatchKernelConstants& k, const YFMatchPackedMinutia& gallery,
                         const YFMatchPackedMinutia* arProbe, YInt32 count, YBoolean sameType,
                         YBoolean galleryTypeKnown, YInt32* arCells) noexcept;
// The SSE2 form; false when this row cannot run in 16-bit lanes (the caller
// then runs the scalar kernel).
bool YFMatchComparePairsSse(const YFMatchKernelConstants& k, YFMatchSimdConstants* pSimd,
                            const YFMatchPackedMinutia& gallery, const YFMatchPackedMinutia* arProbe, YInt32 count,
                            YBoolean sameType, YBoolean galleryTypeKnown, YInt32* arCells) noexcept;
void YFMatchPackMinutia(const YFMinutia& minutia, const YFNeighborEntry& entry, const YFMinutia* arMinutiae,
                        YInt32 slots, YFMatchPackedMinutia* pPacked) noexcept;
// The fields of a gallery minutia that the lane kernels read: curvature, G
// and, for the first slots, the distance (kYFMatchEmptyDistance for an empty
// slot) and, in used slots, the relative angle, the neighbour's type and the
// ridge count with its mask; the other fields are left as they were.  The
// AVX2 form (built with -mavx2; it asks nothing, and does nothing when not
// compiled in) writes the same read fields, and may write any value into the
// fields of empty slots and of slots from slots on.
void YFMatchPackForLanes(const YFMinutia& m, const YFNeighborEntry& entry, const YFMinutia* arMinutiae, YInt32 slots,
                         YFMatchPackedMinutia* p) noexcept;
void YFMatchPackForLanesAvx2Kernel(const YFMinutia& m, const YFNeighborEntry& entry, const YFMinutia* arMinutiae,
                                   YInt32 slots, YFMatchPackedMinutia* p) noexcept;
// The SSE2 form, with the same fields read and the same freedom: false, having
// done nothing, when it is not compiled in.  It asks nothing; the gallery
// holds at least one minutia.
bool YFMatchPackForLanesSse2Kernel(const YFMinutia& m, const YFNeighborEntry& entry, const YFMinutia* arMinutiae,
                                   YInt32 slots, YFMatchPackedMinutia* p) noexcept;
// The lane groups of count packed minutiae: (count + 15) / 16 groups.
void YFMatchBuildProbeLanes(const YFMatchPackedMinutia* arPacked, YInt32 count, YFMatchProbeLanes* arGroups) noexcept;
// Whether the lane kernels below take rows under these constants: a distance
// limit whose eight-slot sums fit 16-bit lanes (Dmax at most 4,095) and
// weights of at most 32,767, so that every weighted sum fits 31 bits.
inline bool YFMatchLanesApply(const YFMatchKernelConstants& k) noexcept {
  auto inLane = [](YInt64 v, YInt64 max) { return v >= 0 && v <= max; };
  return (k.slots == 4 || k.slots == 8) && inLane(k.dmax, 4095) && inLane(k.amax, 256) && inLane(k.cmax, 255) &&
         inLane(k.gmax, 255) && inLane(k.wa, 32767) && inLane(k.wd, 32767) && inLane(k.wat, 32767) &&
         inLane(k.wdt, 32767);
}
// Whether the byte form of the lane kernel takes rows under these constants:
// those of the 16-bit lanes whose per-slot scores, summed over every slot,
// still fit a byte (8 x Dmax and 8 x Amax at most 255 with eight slots, 4 x
// each with four).
inline bool YFMatchBytesApply(const YFMatchKernelConstants& k) noexcept {
  return YFMatchLanesApply(k) && k.slots * k.dmax <= 255 && static_cast<YInt64>(k.slots) * k.amax <= 255;
}
// The byte groups of count packed minutiae: (count + 31) / 32 groups; true
// when they hold every used slot exactly (see bytesExact).
bool YFMatchBuildProbeBytes(const YFMatchPackedMinutia* arPacked, YInt32 count, YFMatchProbeBytes* arGroups) noexcept;
// The lane kernels: one gallery minutia against the probe positions first ..
// end - 1, writing those cells of arRow (position p at arRow[p]) and no
// other; the cells equal the scalar kernel's.  The SSE2 form takes eight
// lanes a step, the AVX2 form sixteen.  False when the form is not compiled
// in, the processor lacks it, or the constants are outside YFMatchLanesApply.
bool YFMatchComparePairsLanesSse(const YFMatchKernelConstants& k, const YFMatchPackedMinutia& gallery,
                                 const YFMatchProbeLanes* arGroups, YInt32 first, YInt32 end, YBoolean sameType,
                                 YBoolean galleryTypeKnown, YInt32* arRow) noexcept;
bool YFMatchComparePairsLanesAvx2(const YFMatchKernelConstants& k, const YFMatchPackedMinutia& gallery,
                                  const YFMatchProbeLanes* arGroups, YInt32 first, YInt32 end, YBoolean sameType,
                                  YBoolean galleryTypeKnown, YInt32* arRow) noexcept;
// The AVX2 lane kernel over all visited runs of one row, in visiting order,
// with the gallery's slots broadcast once; it asks nothing (for callers that
// asked the processor once) and is false when the form is not compiled in or
// the constants are outside YFMatchLanesApply.
struct YFMatchRun {
  YInt32 first, end;
  YBoolean sameType, galleryTypeKnown;
};
bool YFMatchComparePairsLanesAvx2Runs(const YFMatchKernelConstants& k, const YFMatchPackedMinutia& gallery,
                                      const YFMatchProbeLanes* arGroups, const YFMatchRun* arRuns, YInt32 runCount,
                                      YInt32* arRow) noexcept;
// The byte form of the AVX2 lane kernel over all visited runs of one row:
// 32 cells a step in 8-bit lanes, the sums widened to 16 bits once a step,
// the cells of the 16-bit lanes.  It reads the probe's byte groups and, for
// curvature and G, its 16-bit lane groups; it asks nothing, and is false when
// the form is not compiled in, the constants are outside YFMatchBytesApply, or
// a used gallery slot holds a distance, an angle or a known ridge count
// outside 0..255 or a known type above 254 (the row then goes to the 16-bit
// lanes).
bool YFMatchComparePairsBytesAvx2Runs(const YFMatchKernelConstants& k, const YFMatchPackedMinutia& gallery,
                                      const YFMatchProbeLanes* arGroups, const YFMatchProbeBytes* arBytes,
                                      const YFMatchRun* arRuns, YInt32 runCount, YInt32* arRow) noexcept;
// The SSE2 byte form of the lane kernel over all visited runs of one row,
// with the cells and the refusals of the AVX2 one: sixteen cells a step, from
// half of a byte group.  False when the form is not compiled in, the
// constants are outside YFMatchBytesApply or a gallery slot is outside a byte.
bool YFMatchComparePairsBytesSse2Runs(const YFMatchKernelConstants& k, const YFMatchPackedMinutia& gallery,
                                      const YFMatchProbeLanes* arGroups, const YFMatchProbeBytes* arBytes,
                                      const YFMatchRun* arRuns, YInt32 runCount, YInt32* arRow) noexcept;
// The candidate-pair scan of one gallery row done while the byte form scores
// it (the runs of a row are visited in rising positions, so the cells come
// in the scan's own order): each visited position's best score and gallery
// row raised as YFMatchScanCandidateRow raises them, the row's best position
// (-1 when no cell is positive) and the sum of its cells added to sum.  The
// column bests are T: 32-bit for the AVX2 form, 16-bit for the SSE2 one.
template <typename T>
struct YFMatchRowScanOf {
  YInt32 gallery;
  T* arBestScore;    // room up to the next multiple of 32 positions
  T* arBestGallery;  // likewise
  YInt32 best;  // out
  YInt64 sum;   // added to
};
using YFMatchRowScan = YFMatchRowScanOf<YInt32>;
// The byte form with the scan of the row: false, with nothing written, where
// YFMatchComparePairsBytesAvx2Runs is false, and where the constants are
// outside scoresFit32 (whose cells stay below 2^11, so that the row's sum
// fits 32-bit lanes).
bool YFMatchComparePairsBytesAvx2RunsScan(const YFMatchKernelConstants& k, const YFMatchPackedMinutia& gallery,
                                          const YFMatchProbeLanes* arGroups, const YFMatchProbeBytes* arBytes,
                                          const YFMatchRun* arRuns, YInt32 runCount, YInt32* arRow,
                                          YFMatchRowScan* pScan) noexcept;
// The scan of the SSE2 byte form, whose column bests are 16-bit: the scores
// (0 where none) and the gallery rows (-1 where none).
using YFMatchRowScanShort = YFMatchRowScanOf<YInt16>;
// The SSE2 byte form with the scan of the row, with the results of the AVX2
// one: false, with nothing written, where YFMatchComparePairsBytesSse2Runs is
// false, where the constants are outside scoresFit32 (whose cells stay below
// 2^11, so that they fit 16-bit lanes) and for gallery rows or positions of
// 2^15 or more.
bool YFMatchComparePairsBytesSse2RunsScan(const YFMatchKernelConstants& k, const YFMatchPackedMinutia& gallery,
                                          const YFMatchProbeLanes* arGroups, const YFMatchProbeBytes* arBytes,
                                          const YFMatchRun* arRuns, YInt32 runCount, YInt32* arRow,
                                          YFMatchRowScanShort* pScan) noexcept;
// Whether the processor and the build give the AVX2 form (the processor is
// asked once, by the kit); the switches that keep the similarity off it are
// the kit's too (core/kit/simd.h).
extern const bool kYFMatchAvx2Compiled;
inline bool YFMatchIsAvx2Supported() noexcept { return kYFMatchAvx2Compiled && ycore::ProcessorHasAvx2(); }

// The neighbour slots of a record's ridge-counts type: 8, 4 or 0.
YInt32 YFMatchSlotCount(YFRidgeCountsType ridgeCountsType) noexcept;

// Visits the probe runs of gallery minutia (type, angle) in the order the
// stages share: visit(first, end, sameType, galleryTypeKnown).
template <typename Visit>
void YFMatchVisitRuns(const YFMatchSubRecordData* pProbe, YInt32 type, YInt32 angle, YUInt8 maximalRotation,
                      YBoolean sameTypeOnly, Visit visit) noexcept {
  for (YInt32 block = 0; block < kYFMatchTypeCount; ++block) {
    if (block != 0 && sameTypeOnly && type != 0 && type != block) continue;
    bool known = block != 0 && type > 0;
    bool same = block != 0 && type == block;
    const YFMatchMinutiaeData& run = pProbe->types[block];
    if (run.first >= run.end) continue;
    if (maximalRotation >= 128) {
      visit(run.first, run.end, same, known);
      continue;
    }
    YInt32 lo = (angle - maximalRotation) & 0xFF;
    YInt32 hi = (angle + maximalRotation + 1) & 0xFF;
    if (lo < hi) {
      if (run.angleStart[lo] < run.angleStart[hi]) visit(run.angleStart[lo], run.angleStart[hi], same, known);
    } else if (run.angleStart[lo] == run.angleStart[hi]) {
      visit(run.first, run.end, same, known);
    } else {
      if (run.first < run.angleStart[hi]) visit(run.first, run.angleStart[hi], same, known);
      if (run.angleStart[lo] < run.end) visit(run.angleStart[lo], run.end, same, known);
    }
  }
}

// Pairs and consistency.
// One gallery row g of the candidate-pair scan over its visited runs
// (arRuns holds first, end of each run, in visiting order): the first
// position of the row's highest positive cell (-1 when none), the sum of its
// positive cells, and each position's best gallery row, raised where the
// cell is above the position's best score.  The AVX2 form gives the same
// results; false when it is not compiled in or the processor lacks it.
inline constexpr YInt32 kYFMatchMaxRuns = 2 * kYFMatchTypeCount;
YInt32 YFMatchScanCandidateRow(const YInt32* arRow, const YInt32* arRuns, YInt32 runCount, YInt32 g,
                               YInt32* arBestScore, YInt32* arBestGallery, YInt64* pSum) noexcept;
bool YFMatchScanCandidateRowAvx2(const YInt32* arRow, const YInt32* arRuns, YInt32 runCount, YInt32 g,
                                 YInt32* arBestScore, YInt32* arBestGallery, YInt64* pSum, YInt32* pBest) noexcept;
// The AVX2 form itself (built with -mavx2), which asks nothing: for callers
// that asked the processor once.
bool YFMatchScanCandidateRowAvx2Kernel(const YInt32* arRow, const YInt32* arRuns, YInt32 runCount, YInt32 g,
                                       YInt32* arBestScore, YInt32* arBestGallery, YInt64* pSum,
                                       YInt32* pBest) noexcept;
YResult YFMatchSelectCandidatePairs(YFMatchData* pData, HYFSubRecord hSubRecord1,
                                    YFMatchSubRecordData* pSubRecordData1, HYFSubRecord hSubRecord2,
                                    const YFMatchCoreParams* pParams, YUInt8 maximalRotation, YBoolean useParts,
                                    YInt64* pScoreSum) noexcept;
YResult YFMatchPairMinutiaeParts(YFMatchData* pData, HYFSubRecord hSubRecord1, const YList* pMinutiaePartData1,
                                 const YList* pMinutiaePartData2) noexcept;
YResult YFMatchAddPairConsistency(YFMatchData* pData, HYFSubRecord hSubRecord1, HYFSubRecord hSubRecord2,
                                  const YFMatchCoreParams* pParams, YInt64* pSum, YInt32* pCount,
                                  YBoolean addToMatrix, YBoolean useParts) noexcept;
// The candidate pairs as the AVX2 consistency reads them: the probe and
// gallery minutiae's coordinates and angles and the pair scores, count
// entries each and eight more that are read but not used.
inline constexpr YInt32 kYFMatchCoupleCapacity = 256;
struct YFMatchCouplePairs {
  const YInt32 *px, *py, *pa, *gx, *gy, *ga, *score;
  YInt32 count;
};
// The AVX2 form of the consistency's loop (built with -mavx2; it asks
// nothing): the count of rewarded couples, the score sum, and each pair's
// total reward in arRewards (count + 8 entries), for rewards that fit 32-bit
// lanes (MaxDistDiff at most 65,535).  False when the form is not compiled in.
bool YFMatchPairConsistencyAvx2Kernel(const YFMatchCouplePairs& pairs, YInt32 tmax, YInt32 amax, YInt32 wd, YInt32 wa,
                                      YInt32* arRewards, YInt64* pSum, YInt32* pCount) noexcept;
// The SSE2 form of the same loop, with the same results, for distance limits
// of at most kYFMatchSse2CoupleDistLimit (the reward's terms then fit 16-bit
// halves), angle limits of at most 255 and weights of at most 32,767; false
// outside those or when the form is not compiled in.
inline constexpr YInt32 kYFMatchSse2CoupleDistLimit = 32766;
bool YFMatchPairConsistencySse2Kernel(const YFMatchCouplePairs& pairs, YInt32 tmax, YInt32 amax, YInt32 wd, YInt32 wa,
                                      YInt32* arRewards, YInt64* pSum, YInt32* pCount) noexcept;

// Classic path.
YResult YFMatchComputePairScores(YFMatchData* pData, HYFSubRecord hSubRecord1, HYFSubRecord hSubRecord2,
                                 const YFMatchCoreParams* pParams, YUInt8 maximalRotation) noexcept;
YResult YFMatchScoreBestPairs(YFMatchData* pData, HYFSubRecord hSubRecord1, HYFSubRecord hSubRecord2,
                              const YFMatchCoreParams* pParams, YInt32* pScore, YInt32* pMLCount,
                              YInt32* pScoreSum) noexcept;

// Normalisation and details.
YResult YFMatchNormalizeScore(YFMatchData* pData, HYFSubRecord hSubRecord1, HYFSubRecord hSubRecord2,
                              const YFMatchCoreParams* pParams, YInt64* pScore, YInt64 scoreSum) noexcept;
YResult YFMatchFillSubMatchingDetails(YFMatchData* pData, HYFSubRecord hSubRecord1,
                                      YFMatchSubRecordData* pSubRecordData1, HYFSubRecord hSubRecord2,
                                      HYMatchingDetails hSubMatchDetails) noexcept;

// Sub-record pairs and records.
YResult YFMatchSubRecords(YFMatchData* pData, HYFSubRecord hSubRecord1, YFMatchSubRecordData* pSubRecordData1,
                          HYFSubRecord hSubRecord2, const YFMatchCoreParams* pParams, YUInt8 maximalRotation,
                          HYMatchingDetails hSubMatchingDetails, YBoolean fillDetails) noexcept;

// ---- Iris matching ------------------------------------------------------------------------

// The sizes of the three probe forms a rotated copy holds: full features
// (32 rows of 64 bytes), small features (16 rows of 16 bytes) and the compact
// body (four planes of 15 rows of 16 bytes).
inline constexpr YSizeType kYEMatchFullSize = 2048;
inline constexpr YSizeType kYEMatchSmallSize = 256;
inline constexpr YSizeType kYEMatchCompactBodySize = 960;
// Six bands of two sectors each take part in a comparison; arrays indexed by
// sector number have 16 entries.
inline constexpr YInt32 kYEMatchBandCount = 6;
inline constexpr YInt32 kYEMatchSectorCount = 16;

// Entry v: the equal bits of two bytes whose exclusive-or is v (the 2-byte
// counts come from YMEqualBitsTable).
extern const std::array<YUInt8, 256> YEMatchByteAgreementTable;

// One probe record's working data.  Rotation m (rotationCount) gives 4m + 3
// full copies, rotated by 2 bits per step, the unrotated one at 2m + 1, and
// 2m + 1 small and compact copies, rotated by 1 bit per step, unrotated at m;
// left rotations below the centre, right ones above it.
struct YEMatchData {
  HYERecord hProbe;              // reusable
  HYERecord hGallery;            // reusable, refers into the gallery bytes
  YUInt8 rotationCount;          // m; 0 until the first load
  YUInt8** arFullRotations;      // 4m + 3 buffers of 2048 bytes
  YUInt8** arSmallRotations;     // 2m + 1 buffers of 256 bytes
  YUInt8** arCompactRotations;   // 2m + 1 buffers of 960 bytes
  YInt32* arBandValues;          // 6 x (2m - 1): the compact small stage's band values, rotation 1 first
  HYMatchingDetails hDetails;    // YEMatchingDetails of the last comparison
};

// Row rotations by n bits (1..7) of rows of width bytes, each row one string
// of bits, most significant bit of its first byte first; pSrc and pDst differ.
void YEMatchRotateRowsLeft(YInt32 width, YInt32 rows, const YUInt8* pSrc, YUInt8* pDst, YInt32 n) noexcept;
void YEMatchRotateRowsRight(YInt32 width, YInt32 rows, const YUInt8* pSrc, YUInt8* pDst, YInt32 n) noexcept;
// The same on each plane row of a 960-byte compact body.
void YEMatchRotateCompactLeft(const YUInt8* pSrc, YUInt8* pDst, YInt32 n) noexcept;
void YEMatchRotateCompactRight(const YUInt8* pSrc, YUInt8* pDst, YInt32 n) noexcept;
// arBuffers[count] = the features, then count copies each way, each rotated
// n bits further than its neighbour towards the centre.
YResult YEMatchPrepareRotations(const YEFeatures* pFeatures, YInt32 count, YInt32 n, YUInt8** arBuffers) noexcept;
// The same on the last 960 bytes of a compact set (Width 1, Height >= 960).
YResult YEMatchPrepareCompactRotations(const YEFeatures* pFeatures, YInt32 count, YInt32 n,
                                       YUInt8** arBuffers) noexcept;
// pCounts[0..2] = 4b + 3, 2b + 1, 2b + 1; returns 2b + 1.
YInt32 YEMatchGetRotationCounts(YInt32 b, YInt32* pCounts) noexcept;
// m = maximalRotation / 2; the arrays change only when m does, keeping what
// they can; a failure leaves the data as it was.
YResult YEMatchResizeRotationBuffers(YEMatchData* pData, YUInt8 maximalRotation) noexcept;

YResult YEMatchCreateData(YEMatchData** ppData) noexcept;
YResult YEMatchFreeData(YEMatchData* pData) noexcept;
YResult YEMatchLoadRecord(YEMatchData* pData, const void* pBuffer, YSizeType bufferSize,
                          const YEMatchCoreParams* pParams, HYMatchingDetails* phMatchingDetails) noexcept;
// The comparison's RawScore and Score go to pData->hDetails.
YResult YEMatchRecords(YEMatchData* pData, const void* pBuffer, YSizeType bufferSize,
                       const YEMatchCoreParams* pParams) noexcept;
// The normalisation row of a stage code (0..7) under the parameters, the
// row's linear map of a raw score, and the rounding of a mapped value.
YInt32 YEMatchScoreRow(YInt32 stageCode, const YEMatchCoreParams* pParams) noexcept;
YInt32 YEMatchNormalizeScore(YInt32 row, YInt32 rawScore) noexcept;
YInt32 YEMatchRoundNormalizedScore(double x) noexcept;

// The comparison stages.  Each writes its score to *pResult; shift states,
// shift codes and rotations are indexed by sector number (16 entries).
// Small stage: the best small rotation e (0: none scored) and, with
// vertical shifts, each sector's shift state 0..2; rows is 16 or 15.
YResult YEMatchCompareSmall(const YEMatchData* pData, const YEMatchCoreParams* pParams, const YUInt8* pGallery,
                            YInt32 rows, YInt32* pBestIndex, YInt32* arShiftStates, YInt32* pResult) noexcept;
// Compact small stage: the best compact rotation c (0: none scored) and the
// band values of every scanned rotation.
YResult YEMatchCompareCompactSmall(const YEMatchData* pData, const YEMatchCoreParams* pParams, const YUInt8* pGallery,
                                   YInt32* pBestIndex, YInt32* arBandValues, YInt32* pResult) noexcept;
// Compact stage around c with those band values.
YResult YEMatchCompareCompact(const YEMatchData* pData, const YEMatchCoreParams* pParams, const YUInt8* pGallery,
                              const YInt32* pBestIndex, const YInt32* arBandValues, YInt32* pResult) noexcept;
// Horizontal shifts: arRotations[0] holds e on entry and each compared
// sector's full rotation on return; shift codes 1..3; rows 32 or 30.
YResult YEMatchCompareHShifts(const YEMatchData* pData, const YUInt8* pGallery, YInt32 rows, YInt32* arRotations,
                              const YInt32* arShiftCodes, YInt32* pResult) noexcept;
YResult YEMatchCompareVShifts(const YEMatchData* pData, const YUInt8* pGallery, YInt32 rows,
                              const YInt32* arRotations, const YInt32* arShiftCodes, YInt32* pResult) noexcept;
// The full cascade's tail: arShiftCodes holds the small stage's states on
// entry and the shift codes on return.
YResult YEMatchCompareFull(const YEMatchData* pData, const YEMatchCoreParams* pParams, const YUInt8* pGallery,
                           YInt32 rows, YInt32* arRotations, YInt32* arShiftCodes, YInt32* pResult) noexcept;

// A pair comparison's details, with the gallery record index it matched,
// copied into item index of a modality's items (fingers, palms, irises);
// -10 when the details hold no such item.
YResult YMatcherCopyBestItem(YMatchingDetailsItems* pItems, YUInt32 index, HYMatchingDetails hPairDetails,
                             YInt32 matchedIndex) noexcept;
// The iris steps of identification.
YResult YEMatchIdentifyStart(const void* pTemplate, YSizeType templateSize, const YEMatchCoreParams* pParams,
                             YUInt32* pCount, YList* pDataList, HYMatchingDetails hMatchingDetails) noexcept;
YResult YEMatchIdentifyNext(const YEMatchParams* pBlock, YUInt32 count, const YList* pDataList, const void* pTemplate,
                            YSizeType templateSize, HYMatchingDetails hMatchingDetails, YInt32* pScore) noexcept;
YResult YEMatchIdentifyEnd(YUInt32* pCount, YList* pDataList) noexcept;

// ---- Identification ---------------------------------------------------------------------

// One modality of identification, walked in the order fingers, faces,
// irises, palms, voices: its bit, its part of a stored template, its probe
// state (prepared flag, probe count, matcher data list) and its steps, each
// of which reaches its own parameter block through the matcher: preparation
// of the probe part, scoring of a gallery part, release of the probe, and the
// release of one list entry when the matcher is disposed.
struct YMatcherModality {
  YBiometricType type;
  YInt32 part;  // YTemplatePart
  YMatcherProbeState YMatcher_::*probe;
  YResult (*start)(const YMatcher_* pMatcher, const void* pTemplate, YSizeType templateSize,
                   YMatcherProbeState* pState, HYMatchingDetails hMatchingDetails) noexcept;
  YResult (*next)(const YMatcher_* pMatcher, const YMatcherProbeState* pState, const void* pTemplate,
                  YSizeType templateSize, HYMatchingDetails hMatchingDetails, YInt32* pScore) noexcept;
  YResult (*end)(YMatcherProbeState* pState) noexcept;
  YResult (*freeData)(void* pData) noexcept;
};
inline constexpr YInt32 kYMatcherModalityCount = 5;
extern const YMatcherModality kYMatcherModalities[kYMatcherModalityCount];

// The finger and palm steps.  Preparation loads the n records of the part
// into list entries 0..n-1 (creating the missing ones) and installs one item
// per record in the details when given; scoring walks the gallery records of
// the part against each probe record; release sets the probe count to 0.
YResult YFMatchIdentifyStart(const void* pTemplate, YSizeType templateSize, const YFMatchCoreParams* pParams,
                             YUInt32* pCount, YList* pDataList, HYMatchingDetails hMatchingDetails) noexcept;
YResult YFMatchIdentifyNext(const YFMatchParams* pBlock, YUInt32 count, const YList* pDataList, const void* pTemplate,
                            YSizeType templateSize, HYMatchingDetails hMatchingDetails, YInt32* pScore) noexcept;
YResult YFMatchIdentifyEnd(YUInt32* pCount, YList* pDataList) noexcept;
// Scoring of one gallery record against the one probe record prepared in
// pData (YFMatchPrepareProbe), as YFMatchIdentifyNext scores templates of a
// record each, without the details objects: *pScore is the modality score it
// reports and *pConsistencyCount the consistency count of the main
// sub-record pair its details then hold (-1 when the comparison scored 0
// and its details were not taken).
YResult YFMatchScoreRecord(const YFMatchParams* pBlock, YFMatchData* pData, const void* pRecord, YSizeType recordSize,
                           YInt32* pScore, YInt32* pConsistencyCount) noexcept;
// Whether a probe record at one position is compared with a gallery record
// at another: fingers when either is Unknown or both are equal; palms when
// either is UnknownPalm or the palm position table pairs them (positions
// outside 21..36 are compared with nothing but UnknownPalm).
YBoolean YFMatchArePositionsCompared(YBoolean isPalm, YInt32 probePosition, YInt32 galleryPosition) noexcept;
// The block's ridge-counts type for one record or every record of a YFTemplate.
YResult YFMatchPrepareRecord(const YFMatchParams* pBlock, HYFRecord hRecord) noexcept;
YResult YFMatchPrepareTemplate(const YFMatchParams* pBlock, HYFTemplate hTemplate) noexcept;
// Face, iris and voice records need no preparation.
YResult YLMatchPrepareRecord(const YLMatchParams* pParams, HYObject hRecord) noexcept;
YResult YEMatchPrepareRecord(const YEMatchParams* pParams, HYObject hRecord) noexcept;
YResult YSMatchPrepareRecord(const YSMatchParams* pParams, HYObject hRecord) noexcept;
// The memory and size of a YBuffer (either call's failure unchanged).
YResult YMatcherBufferMemory(HYObject hBuffer, const void** ppMemory, YSizeType* pSize) noexcept;

// ---- Voice matching -----------------------------------------------------------------------

// A group of gallery records with one phrase identifier, or one probe
// record; its result is the best comparison found for it.
struct YSMatchPhrase {
  YInt32 phraseId;  // 0 when unset
  YInt32 recordCount;
  YInt32 recordCapacity;
  HYSRecord* records;     // recordCapacity handles
  YInt32* recordIndexes;  // each record's index in its template
  YDouble bestScore;
  YInt32 bestIndex;   // of a probe entry: the best gallery phrase
  YInt32 bestRecord;  // the record within that phrase
};

// The scratch arrays of the alignments, grown only and kept across the
// comparisons of one identification.  The DP rows are 64-bit: the window
// alignment's running sums take one step per cell, so on thin grids (3 or 4
// steps against millions) they pass 2^31 where the diagonal DPs cannot.
struct YSMatchScratch {
  YInt64* binSimWrk;  // DP rows: 3 x probe steps
  YInt32 binSimWrkLengthAllocated;
  YInt32* frameSims;  // step similarities of the window alignment: gallery x probe steps
  YInt32 frameSimsLength;
  YInt64* coarseValues;  // coarse suffix values and weights: 2 x coarse gallery x coarse probe steps
  YInt32 coarseValuesLength;
  YInt32* corridor;  // lo, hi (gallery steps each) and the coarse path
  YInt32 corridorLength;
};

struct YSMatchData {
  YSMatchPhrase** galleryPhrases;
  YInt32 galleryPhraseCount;
  YInt32 galleryPhraseCapacity;
  YSMatchPhrase** probeEntries;
  YInt32 probeEntryCount;
  YInt32 probeEntryCapacity;
  YSMatchScratch scratch;
};

// The binary sequence of a voice record: step t is (row0[t], row1[t]), the
// words of the first two stored frames.  Each word carries 24 value bits and
// their 24 presence bits (24 + b for value bit b).
struct YSMatchSteps {
  const YUInt64* row0;
  const YUInt64* row1;
  YInt32 count;
};
// False when the record has no binary sequence (no words per frame or fewer
// than two frames).
bool YSMatchGetSteps(const YSRecord_* pRecord, YSMatchSteps* pSteps) noexcept;

// Entry (present << 8 | differing): the agreements minus the disagreements of
// the bits of one byte present in both steps, given the byte of their
// differing value bits.
inline constexpr YSizeType kYSMatchAgreementTableSize = 65536;
extern const std::array<YInt8, kYSMatchAgreementTableSize> YSMatchAgreementTable;

// The similarity of two steps, -48..48, and its clamped form max(s, 0)^2.
inline YInt32 YSMatchStepSimilarity(YUInt64 x0, YUInt64 x1, YUInt64 y0, YUInt64 y1) noexcept {
  YUInt64 present0 = (x0 & y0) >> 24, differing0 = x0 ^ y0;
  YUInt64 present1 = (x1 & y1) >> 24, differing1 = x1 ^ y1;
  YInt32 sum = 0;
  for (YInt32 shift = 0; shift < 24; shift += 8) {
    sum += YSMatchAgreementTable[((present0 >> shift) & 0xFF) << 8 | ((differing0 >> shift) & 0xFF)];
    sum += YSMatchAgreementTable[((present1 >> shift) & 0xFF) << 8 | ((differing1 >> shift) & 0xFF)];
  }
  return sum;
}
inline YInt32 YSMatchClampedSimilarity(YUInt64 x0, YUInt64 x1, YUInt64 y0, YUInt64 y1) noexcept {
  YInt32 s = YSMatchStepSimilarity(x0, x1, y0, y1);
  return s > 0 ? s * s : 0;
}

// Data, phrases and records.
YResult YSMatchCreateData(YSMatchData** ppData) noexcept;
YResult YSMatchFreeData(YSMatchData* pData) noexcept;
YResult YSMatchCreatePhrase(YSMatchPhrase** ppPhrase) noexcept;
YResult YSMatchResetPhrase(YSMatchPhrase* pPhrase) noexcept;
YResult YSMatchFreePhrase(YSMatchPhrase* pPhrase) noexcept;
// Loads one stored record into a phrase: a probe record into a new probe
// entry, a gallery record into the phrase of its identifier (a new one for
// identifier 0 or an identifier not seen yet).
YResult YSMatchAddRecord(YSMatchData* pData, const void* pBuffer, YSizeType bufferSize, YInt32 index,
                         YBoolean isProbe) noexcept;
YResult YSMatchSetProbeRecords(YSMatchData* pData, const void* const* arpRecords, const YSizeType* arRecordSizes,
                               YInt32 count) noexcept;
// Frees the scratch arrays (the end of an identification).
void YSMatchFreeScratch(YSMatchScratch* pScratch) noexcept;

// Statistics.  The probe's prepared copy holds its A matrices' off-diagonal
// elements times the product of their two mean values.
YResult YSMatchNormalizeSimilarityMatrix(YSRecord_* pProbe) noexcept;
YResult YSMatchComputeNaiveSimilarity(const YSRecord_* pProbe, const YSRecord_* pGal, YDouble* pNaiveSim) noexcept;
YResult YSMatchComputeAhsSimilarity(const YSRecord_* pProbe, const YSRecord_* pGal, YDouble* pAhsSim) noexcept;
YResult YSMatchComputeStatSimilarity(const YSRecord_* pProbe, const YSRecord_* pGal, YDouble* pNaiveSim,
                                     YDouble* pAhsSim) noexcept;
// The four-wide kernels with their scalar definitions.  The naive sum runs
// over the off-diagonal elements of A_0 then A_1; the trace's off-diagonal
// sum over four equal runs of (T - D) / 4 elements.  Lane r sums run r in
// index order and the lanes add as (0 + 1) + (2 + 3); the naive sum then
// adds the elements after the four runs in index order.  pProbe points to
// the probe's prepared values, pGallery to the gallery's values (any
// alignment), pX and pY to two packed matrices.
YSingle YSMatchNaiveSum(const YSingle* pProbe, const void* pGallery, YInt32 dimension) noexcept;
YSingle YSMatchNaiveSumSse(const YSingle* pProbe, const void* pGallery, YInt32 dimension) noexcept;
YSingle YSMatchTrace(const void* pX, const void* pY, YInt32 dimension) noexcept;
YSingle YSMatchTraceSse(const void* pX, const void* pY, YInt32 dimension) noexcept;

// Alignments of a gallery sequence (n steps) with a probe sequence (m steps):
// the forward and the reversed totals.  A pair of more than 2^26 cells is
// refused with -8 on every path.
YResult YSMatchAlignFrames(const YSMatchSteps& gallery, const YSMatchSteps& probe, YSMatchScratch* pScratch,
                           YInt64* pForward, YInt64* pReversed) noexcept;
YResult YSMatchAlignFrameWindows(const YSMatchSteps& gallery, const YSMatchSteps& probe, YSMatchScratch* pScratch,
                                 YInt64* pForward, YInt64* pReversed) noexcept;
YResult YSMatchAlignFramesCoarseToFine(const YSMatchSteps& gallery, const YSMatchSteps& probe, YInt32 step,
                                       YSMatchScratch* pScratch, YInt64* pForward, YInt64* pReversed) noexcept;
// The fine corridor of a coarse grid of h x c cells (suffix values
// arH[i * c + j]) over n x m steps: lo[g] .. hi[g] per gallery step; path
// holds 2 x (h + c + 2) entries.
void YSMatchBuildAlignmentCorridor(YInt32 n, YInt32 m, YInt32 step, YInt32 h, YInt32 c, const YInt64* arH,
                                   YInt32* arLo, YInt32* arHi, YInt32* arPath) noexcept;
YResult YSMatchAlignFramesSelf(const YSMatchSteps& steps, YInt64** ppBinSimWrk, YInt32* pBinSimWrkLengthAllocated,
                               YInt64* pForward, YInt64* pReversed) noexcept;
YResult YSMatchComputeBinarySimilarity(const YSMatchParams* pParams, const YSRecord_* pGalRecord,
                                       const YSRecord_* pProbeRecord, YSMatchScratch* pScratch,
                                       YDouble* pBinSim) noexcept;
// The totals of a record aligned with itself, the cells within 3 steps of
// the diagonal left out; the integer argument is not used.
YResult YSMatchComputeBinarySelfSimilarity(const YSRecord_* pRecord, YInt32 unused, YInt64** ppBinSimWrk,
                                           YInt32* pBinSimWrkLengthAllocated, YInt32* pBinSelfSim,
                                           YInt32* pBinSelfSimReversed) noexcept;

// The score of one record comparison from its similarities (binary already
// in thousandths), and its normalised form; the kind of comparison (binary,
// statistics or both) chooses the formula.
YDouble YSMatchCombineScores(YBoolean uniquePhrasesOnly, bool hasBinary, bool hasStats, YDouble binary, YDouble naive,
                             YDouble ahs) noexcept;
YDouble YSMatchNormalizeRecordScore(YBoolean uniquePhrasesOnly, bool hasBinary, bool hasStats, YDouble score) noexcept;

// The voice steps of identification (one matcher data; the probe count is
// 0 or 1).
YResult YSMatchIdentifyStart(const void* pTemplate, YSizeType templateSize, const YSMatchParams* pParams,
                             YUInt32* pCount, YList* pDataList, HYMatchingDetails hMatchingDetails) noexcept;
YResult YSMatchIdentifyNext(const YSMatchParams* pParams, YUInt32 count, const YList* pDataList, const void* pTemplate,
                            YSizeType templateSize, HYMatchingDetails hMatchingDetails, YInt32* pScore) noexcept;
YResult YSMatchIdentifyEnd(YUInt32* pCount, YList* pDataList) noexcept;

// ---- Face matching ------------------------------------------------------------------------

// Entry v: the equal bits of two 16-bit words whose exclusive-or is v.
inline constexpr YSizeType kYMEqualBitsTableSize = 65536;
extern const std::array<YUInt8, kYMEqualBitsTableSize> YMEqualBitsTable;

// A similarity kernel: the number of equal bits of two blocks of size bytes.
// Counts are 64-bit: a block of 512 MiB or more holds more than 2^32 bits.
using YLMatchKernel = YUInt64 (*)(const void* pFeatures1, const void* pFeatures2, YSizeType size,
                                  void* pKernelData) noexcept;

// The SSE2 kernel's constants: four mask vectors and the zero lane accumulator.
struct alignas(16) YLMatchSseConstants {
  YUInt32 m55[4];
  YUInt32 m33[4];
  YUInt32 m0f[4];
  YUInt32 m00ff[4];
  YUInt32 accumulator[4];
};
static_assert(sizeof(YLMatchSseConstants) == 20 * sizeof(YUInt32), "five 128-bit vectors");

// The top list holds at most this many similarities (the upper bound of
// Faces.Params.MaximumsCount).
inline constexpr YInt32 kYLMatchMaxMaximums = 16;

struct YLMatchData {
  HYLRecord hProbe;    // reusable
  HYLRecord hGallery;  // reusable, refers into the gallery bytes
  YLMatchKernel kernel;
  void* pKernelData;
  YLMatchSseConstants* pSse;  // null without SSE2
  YInt32 similarity;          // the record similarity of the last match
  YInt32 score;               // its transformed score
};

// The table kernel (the definition) and the SSE2 kernel, which gives the
// same count for every size; its 64-byte steps alone give the differing bits.
YUInt64 YMCountEqualBits(const void* pFeatures1, const void* pFeatures2, YSizeType size, void* pKernelData) noexcept;
YUInt64 YMCountEqualBitsSse(const void* pFeatures1, const void* pFeatures2, YSizeType size, void* pKernelData) noexcept;
YUInt64 YMCountDifferentBitsSseBlocks(const void* pFeatures1, const void* pFeatures2, YSizeType blockCount,
                                      const YLMatchSseConstants* pConstants) noexcept;
YResult YMCountEqualBitsSseCreateData(YLMatchSseConstants** ppConstants) noexcept;
void YMCountEqualBitsSseFreeData(YLMatchSseConstants* pConstants) noexcept;

YResult YLMatchCreateData(YLMatchData** ppData) noexcept;
YResult YLMatchFreeData(YLMatchData* pData) noexcept;
YResult YLMatchLoadRecord(YLMatchData* pData, const void* pBuffer, YSizeType bufferSize,
                          const YLMatchCoreParams* pParams, HYMatchingDetails* phMatchingDetails) noexcept;
YResult YLMatchRecords(YLMatchData* pData, const void* pBuffer, YSizeType bufferSize,
                       const YLMatchCoreParams* pParams) noexcept;
// Scores above the 32-bit range are clamped to it.
YResult YLMatchTransformScore(const YLMatchData* pData, const YLMatchCoreParams* pParams, YUInt64 similarity,
                              YInt32 probeCount, YInt32 galleryCount, YInt32* pScore) noexcept;
// Descending insertion into arValues (capacity entries, *pCount used); among
// equal values the earlier stays first.
void YLMatchInsertTopScore(YUInt64* arValues, YInt32 capacity, YUInt64 value, YInt32* pCount) noexcept;

// The face steps of identification and the release of one list entry.
YResult YLMatchIdentifyStart(const void* pTemplate, YSizeType templateSize, const YLMatchCoreParams* pParams,
                             YUInt32* pCount, YList* pDataList, HYMatchingDetails hMatchingDetails) noexcept;
YResult YLMatchIdentifyNext(const YLMatchParams* pBlock, YUInt32 count, const YList* pDataList, const void* pTemplate,
                            YSizeType templateSize, HYMatchingDetails hMatchingDetails, YInt32* pScore) noexcept;
YResult YLMatchIdentifyEnd(YUInt32* pCount, YList* pDataList) noexcept;
// The detail items of a probe preparation: load(i, phItem) for i = 0..n-1
// (phItem NULL without details) creates item i, and the items are installed
// as the modality's; on failure the items made so far are released.
template <typename Load>
YResult YMatcherPrepareItems(YInt32 n, YBiometricType modality, HYMatchingDetails hMatchingDetails,
                             Load load) noexcept {
  HYMatchingDetails* arhItems = nullptr;
  if (hMatchingDetails != nullptr && n > 0) {
    Y_CHECK(YMemoryAllocateZeroedArray(sizeof(HYMatchingDetails), n, reinterpret_cast<void**>(&arhItems)));
  }
  YResult result = Y_OK;
  for (YInt32 i = 0; i < n && Y_SUCCEEDED(result); ++i) {
    result = load(i, arhItems != nullptr ? &arhItems[i] : nullptr);
  }
  if (Y_SUCCEEDED(result) && hMatchingDetails != nullptr) {
    result = YMatchingDetailsInstallItems(hMatchingDetails, modality, arhItems, n);
  }
  if (Y_FAILED(result) && arhItems != nullptr) {
    for (YInt32 i = 0; i < n; ++i) YObjectUnrefKeepError(arhItems[i]);
    YMemoryFree(arhItems);
  }
  return result;
}
// Grows a matcher data list to n entries: create(&pData) makes one,
// release(pData) frees one the list could not take.
template <typename Data, typename Create, typename Release>
YResult YMatcherGrowDataList(YInt32 n, YList* pDataList, Create create, Release release) noexcept {
  while (pDataList->count < n) {
    Data* pData = nullptr;
    Y_CHECK(create(&pData));
    YResult result = YListAdd(pDataList, nullptr, &pData, sizeof pData);
    if (Y_FAILED(result)) {
      release(pData);
      return result;
    }
  }
  return Y_OK;
}
// The shared shape of a probe preparation: the data list grows to n entries
// as above, load(pData, i, phItem) loads record i into entry i with its
// detail item when details are given, and the items are installed as the
// modality's.
template <typename Data, typename Create, typename Release, typename Load>
YResult YMatcherPrepareProbes(YInt32 n, YList* pDataList, YBiometricType modality, HYMatchingDetails hMatchingDetails,
                              Create create, Release release, Load load) noexcept {
  Y_CHECK(YMatcherGrowDataList<Data>(n, pDataList, create, release));
  Data** arData = static_cast<Data**>(pDataList->items);
  return YMatcherPrepareItems(n, modality, hMatchingDetails,
                              [&](YInt32 i, HYMatchingDetails* phItem) { return load(arData[i], i, phItem); });
}
