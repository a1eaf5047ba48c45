/** \file
 * YBiometrics' matching: the matcher object YMatcher with its parameter
 * table and the enums of its parameters, and the matching-details objects
 * that say how a score came about (YMatchingDetails with one item per probe
 * record and modality, the finger and palm items with their six sub-details).
 * Plain C; every function is extern "C" and never throws. */
#ifndef Y_BIOMETRICS_MATCHER_H
#define Y_BIOMETRICS_MATCHER_H

#include "records.h"
#include "../core/core.h"
#include "../core/io.h"
#include "../core/types.h"

/* ---- Enumerations ---------------------------------------------------------------- */

/** How much of the search the matcher does: low, medium or high speed,
 * trading accuracy for time. */
typedef YInt32 YMatchingSpeed;
/** @{ */
/** The values of YMatchingSpeed. */
#define ymsLow 0
#define ymsMedium 128
#define ymsHigh 256
/** @} */

/** How the scores of several modalities are fused: always, or select by face
 * or by iris first, then fuse. */
typedef YInt32 YMFusionType;
/** @{ */
/** The values of YMFusionType. */
#define ymftFuseAlways 0
#define ymftSelectByFaceThenFuse 1
#define ymftSelectByIrisThenFuse 2
/** @} */

/** @{ */
/** The enum types of the two matcher enumerations. */
Y_API YResult YMatchingSpeedDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YMatchingSpeedTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YMFusionTypeDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YMFusionTypeTypeOf(HYType* phType) Y_NOEXCEPT;
/** @} */

/* ---- Matcher ---------------------------------------------------------------------- */

/** A matcher: 170 parameters reached through the object parameter and
 * property functions (general ones with part 0, modality ones with parts
 * 10..49 and their codes, or part 0 and the flat id). One matcher runs one
 * identification or verification at a time; separate matchers may run at
 * once. Released with YObjectUnref. */
typedef HYObject HYMatcher;

/** @{ */
/** General parameter ids: whether blocked parameters may be written, the
 * matching threshold (a score below it is reported as 0; 48 by default) in
 * its integer and double forms, the fusion type, the face thresholds and
 * score normalisation, the iris threshold, and whether scores are
 * normalised. */
#define YM_PARAMETER_ENABLE_BLOCKED_PARAMS 1
#define YM_PARAMETER_MATCHING_THRESHOLD 100
#define YM_PARAMETER_MATCHING_THRESHOLD_DOUBLE 101
#define YM_PARAMETER_FUSION_TYPE 200
#define YM_PARAMETER_FACES_MATCHING_THRESHOLD_DOUBLE 210
#define YM_PARAMETER_FACES_B 211
#define YM_PARAMETER_FACES_K 212
#define YM_PARAMETER_FACES_MATCHING_THRESHOLD 215
#define YM_PARAMETER_IRISES_MATCHING_THRESHOLD 220
#define YM_PARAMETER_NORMALIZE_SCORE 300
/** @} */
/** The palm twin of a finger parameter id: the finger id plus this offset. */
#define YM_PALM_PARAMETER_OFFSET 24000

/** @{ */
/** The matcher type. */
Y_API YResult YMatcherDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YMatcherTypeOf(HYType* phType) Y_NOEXCEPT;
/** @} */
/** A new matcher with every parameter at its default and the reset rules
 * applied; the caller releases it with YObjectUnref. */
Y_API YResult YMCreate(HYMatcher* phMatcher) Y_NOEXCEPT;
/** Applies the finger, face, iris and palm reset rules, which set the
 * parameters that depend on others. */
Y_API YResult YMResetParameters(HYMatcher hMatcher) Y_NOEXCEPT;

/** @{ */
/** The matcher's slots and parameter hooks, for the type system: its
 * disposal, reset, the mapping of a parameter to the object and part that
 * hold it, the check of a property change, the copy of the parameters
 * (refused while an identification runs), and the set and get hooks of the
 * parameters that need more than a range check. */
Y_API YResult YMDispose(HYObject hObject) Y_NOEXCEPT;
Y_API YResult YMReset(HYType hType, HYObject hObject) Y_NOEXCEPT;
Y_API YResult YMMapParameter(HYType* phType, HYObject* phObject, YInt32* pPartId, YInt32* pCode) Y_NOEXCEPT;
Y_API YResult YMCheckPropertyChange(HYType hType, HYObject hObject, const YMemberInfo* pProperty) Y_NOEXCEPT;
Y_API YResult YMCopyParameters(HYObject hDstObject, HYObject hSrcObject) Y_NOEXCEPT;
Y_API YResult YMSetEnableBlockedParams(HYMatcher hMatcher, YBoolean value) Y_NOEXCEPT;
Y_API YResult YMSetFingersParamsUsePro(HYMatcher hMatcher, YBoolean value) Y_NOEXCEPT;
Y_API YResult YMSetFingersParamsUseAsm(HYMatcher hMatcher, YBoolean value) Y_NOEXCEPT;
Y_API YResult YMSetFingersMatchingSpeed(HYMatcher hMatcher, YMatchingSpeed value) Y_NOEXCEPT;
Y_API YResult YMSetFingersMode(HYMatcher hMatcher, YUInt32 value) Y_NOEXCEPT;
Y_API YResult YMSetFacesNormalizationScoreLow(HYMatcher hMatcher, YDouble value) Y_NOEXCEPT;
Y_API YResult YMSetFacesNormalizationScoreHigh(HYMatcher hMatcher, YDouble value) Y_NOEXCEPT;
Y_API YResult YMSetFacesMatchingSpeed(HYMatcher hMatcher, YMatchingSpeed value) Y_NOEXCEPT;
Y_API YResult YMSetIrisesMatchingSpeed(HYMatcher hMatcher, YMatchingSpeed value) Y_NOEXCEPT;
Y_API YResult YMSetPalmsParamsUsePro(HYMatcher hMatcher, YBoolean value) Y_NOEXCEPT;
Y_API YResult YMSetPalmsParamsUseAsm(HYMatcher hMatcher, YBoolean value) Y_NOEXCEPT;
Y_API YResult YMSetPalmsMatchingSpeed(HYMatcher hMatcher, YMatchingSpeed value) Y_NOEXCEPT;
Y_API YResult YMSetPalmsMode(HYMatcher hMatcher, YUInt32 value) Y_NOEXCEPT;
Y_API YResult YMGetFacesMatchingThresholdDouble(HYMatcher hMatcher, YDouble* pValue) Y_NOEXCEPT;
Y_API YResult YMSetFacesMatchingThresholdDouble(HYMatcher hMatcher, YDouble value) Y_NOEXCEPT;
Y_API YResult YMGetMatchingThresholdDouble(HYMatcher hMatcher, YDouble* pValue) Y_NOEXCEPT;
Y_API YResult YMSetMatchingThresholdDouble(HYMatcher hMatcher, YDouble value) Y_NOEXCEPT;
/** @} */

/* ---- Matching details ----------------------------------------------------------------- */

/** Matching details, which say how a score came about: one item per probe
 * record and modality, the finger and palm items with their six sub-details.
 * Released with YObjectUnref. */
typedef HYObject HYMatchingDetails;

/** One mated minutia pair: an index into the probe set's minutiae and one
 * into the gallery set's (8 bytes). */
typedef struct YFMatedMinutia_ {
  /** @{ */
  /** The probe's and the gallery's minutia index. */
  YInt32 Index1;
  YInt32 Index2;
  /** @} */
} YFMatedMinutia;

/** The record of a matching-details type: the object slots and four class
 * slots. */
typedef struct YMatchingDetailsBaseTypeRecord_ {
  /** @{ */
  /** The object record, and the class slots behind
   * YMatchingDetailsBaseClear, CopyFrom, Deserialize and Serialize. */
  YObjectTypeRecord object;
  YResult (*Clear)(HYMatchingDetails hMatchingDetails);
  YResult (*CopyFrom)(HYMatchingDetails hMatchingDetails, HYMatchingDetails hSrcMatchingDetails);
  YResult (*Deserialize)(HYMatchingDetails hMatchingDetails, HYBinaryReader hReader, YUInt32 flags,
                         YUInt16 version);
  YResult (*Serialize)(HYMatchingDetails hMatchingDetails, HYBinaryWriter hWriter, YUInt32 flags,
                       YUInt16 version);
  /** @} */
} YMatchingDetailsBaseTypeRecord;

/** @{ */
/** The abstract base of every matching-details type: its class operations
 * (clear, copy from details of the same type, read and write the stored form
 * of a version through a binary reader or writer), the biometric type the
 * details are of, and the score. */
Y_API YResult YMatchingDetailsBaseDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YMatchingDetailsBaseTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YMatchingDetailsBaseClear(HYMatchingDetails hMatchingDetails) Y_NOEXCEPT;
Y_API YResult YMatchingDetailsBaseCopyFrom(HYMatchingDetails hMatchingDetails,
                                           HYMatchingDetails hSrcMatchingDetails) Y_NOEXCEPT;
Y_API YResult YMatchingDetailsBaseDeserialize(HYMatchingDetails hMatchingDetails, HYBinaryReader hReader,
                                              YUInt32 flags, YUInt16 version) Y_NOEXCEPT;
Y_API YResult YMatchingDetailsBaseSerialize(HYMatchingDetails hMatchingDetails, HYBinaryWriter hWriter,
                                            YUInt32 flags, YUInt16 version) Y_NOEXCEPT;
Y_API YResult YMatchingDetailsBaseGetBiometricType(HYMatchingDetails hMatchingDetails,
                                                   YBiometricType* pValue) Y_NOEXCEPT;
Y_API YResult YMatchingDetailsBaseGetScore(HYMatchingDetails hMatchingDetails, YInt32* pValue) Y_NOEXCEPT;
/** @} */

/** @{ */
/** The whole details of one comparison: a new empty one (the caller releases
 * it), and per modality the fused score and the count of items. */
Y_API YResult YMatchingDetailsDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YMatchingDetailsTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YMatchingDetailsCreate(HYMatchingDetails* phMatchingDetails) Y_NOEXCEPT;
Y_API YResult YMatchingDetailsGetFingersScore(HYMatchingDetails hMatchingDetails, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YMatchingDetailsGetFingerCount(HYMatchingDetails hMatchingDetails, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YMatchingDetailsGetFacesScore(HYMatchingDetails hMatchingDetails, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YMatchingDetailsGetFacesMatchedIndex(HYMatchingDetails hMatchingDetails, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YMatchingDetailsGetFaceCount(HYMatchingDetails hMatchingDetails, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YMatchingDetailsGetIrisesScore(HYMatchingDetails hMatchingDetails, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YMatchingDetailsGetIrisCount(HYMatchingDetails hMatchingDetails, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YMatchingDetailsGetPalmsScore(HYMatchingDetails hMatchingDetails, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YMatchingDetailsGetPalmCount(HYMatchingDetails hMatchingDetails, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YMatchingDetailsGetVoicesScore(HYMatchingDetails hMatchingDetails, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YMatchingDetailsGetVoiceCount(HYMatchingDetails hMatchingDetails, YInt32* pValue) Y_NOEXCEPT;
/** @} */
/** @{ */
/** The items by index: the Raw forms lend the handle
 * (no release), the others add a reference the caller releases. */
Y_API YResult YMatchingDetailsGetFingerRaw(HYMatchingDetails hMatchingDetails, YInt32 index,
                                           HYMatchingDetails* phValue) Y_NOEXCEPT;
Y_API YResult YMatchingDetailsGetFinger(HYMatchingDetails hMatchingDetails, YInt32 index,
                                        HYMatchingDetails* phValue) Y_NOEXCEPT;
Y_API YResult YMatchingDetailsGetFaceRaw(HYMatchingDetails hMatchingDetails, YInt32 index,
                                         HYMatchingDetails* phValue) Y_NOEXCEPT;
Y_API YResult YMatchingDetailsGetFace(HYMatchingDetails hMatchingDetails, YInt32 index,
                                      HYMatchingDetails* phValue) Y_NOEXCEPT;
Y_API YResult YMatchingDetailsGetIrisRaw(HYMatchingDetails hMatchingDetails, YInt32 index,
                                         HYMatchingDetails* phValue) Y_NOEXCEPT;
Y_API YResult YMatchingDetailsGetIris(HYMatchingDetails hMatchingDetails, YInt32 index,
                                      HYMatchingDetails* phValue) Y_NOEXCEPT;
Y_API YResult YMatchingDetailsGetPalmRaw(HYMatchingDetails hMatchingDetails, YInt32 index,
                                         HYMatchingDetails* phValue) Y_NOEXCEPT;
Y_API YResult YMatchingDetailsGetPalm(HYMatchingDetails hMatchingDetails, YInt32 index,
                                      HYMatchingDetails* phValue) Y_NOEXCEPT;
Y_API YResult YMatchingDetailsGetVoiceRaw(HYMatchingDetails hMatchingDetails, YInt32 index,
                                          HYMatchingDetails* phValue) Y_NOEXCEPT;
Y_API YResult YMatchingDetailsGetVoice(HYMatchingDetails hMatchingDetails, YInt32 index,
                                       HYMatchingDetails* phValue) Y_NOEXCEPT;
/** @} */

/** @{ */
/** The stored form: saves into a new heap block (freed with YMemoryFree) or
 * reads new details from a stream, leaving it after the last byte read. */
Y_API YResult YMatchingDetailsSaveToAllocatedMemory(HYMatchingDetails hMatchingDetails, YUInt32 flags,
                                                   void** ppBuffer, YSizeType* pBufferSize) Y_NOEXCEPT;
Y_API YResult YMatchingDetailsCreateFromStream(HYStream hStream, YUInt32 flags,
                                              HYMatchingDetails* phMatchingDetails) Y_NOEXCEPT;
/** @} */

/** @{ */
/** The base of the per-modality items: its initialisation and the index of
 * the gallery record the item matched. */
Y_API YResult YXMatchingDetailsDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YXMatchingDetailsTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YXMatchingDetailsInit(HYMatchingDetails hMatchingDetails, YBiometricType biometricType) Y_NOEXCEPT;
Y_API YResult YXMatchingDetailsGetMatchedIndex(HYMatchingDetails hMatchingDetails, YInt32* pValue) Y_NOEXCEPT;
/** @} */

/** @{ */
/** The finger and palm item type. */
Y_API YResult YFMatchingDetailsDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YFMatchingDetailsTypeOf(HYType* phType) Y_NOEXCEPT;
/** @} */
/** A new finger (or, with isPalm, palm) item; the six counts are the probe
 * record's minutia counts, -1 for an unused set. The caller releases it. */
Y_API YResult YFMatchingDetailsCreate(YBoolean isPalm, YInt32 minutiaCount1, YInt32 minutiaCount2,
                                      YInt32 minutiaCount3, YInt32 minutiaCount4, YInt32 minutiaCount5,
                                      YInt32 minutiaCount6, HYMatchingDetails* phMatchingDetails) Y_NOEXCEPT;
/** @{ */
/** The alignment of the main sub-details: the centre of rotation, the
 * rotation and the translation that bring the gallery onto the probe. */
Y_API YResult YFMatchingDetailsGetCenterX(HYMatchingDetails hMatchingDetails, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YFMatchingDetailsGetCenterY(HYMatchingDetails hMatchingDetails, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YFMatchingDetailsGetRotation(HYMatchingDetails hMatchingDetails, YUInt8* pValue) Y_NOEXCEPT;
Y_API YResult YFMatchingDetailsGetTranslationX(HYMatchingDetails hMatchingDetails, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YFMatchingDetailsGetTranslationY(HYMatchingDetails hMatchingDetails, YInt32* pValue) Y_NOEXCEPT;
/** @} */
/** The pairs of the main sub-details, copied into the caller's array of
 * valuesLength; returns their number. */
Y_API YResult YFMatchingDetailsGetMatedMinutiae(HYMatchingDetails hMatchingDetails, YFMatedMinutia* arValues,
                                                YInt32 valuesLength) Y_NOEXCEPT;

/** @{ */
/** The face (L), iris (E) and voice (S) item types and their creation (a new
 * item the caller releases); an iris item also holds a value of its own. */
Y_API YResult YLMatchingDetailsDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YLMatchingDetailsTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YLMatchingDetailsCreate(HYMatchingDetails* phMatchingDetails) Y_NOEXCEPT;
Y_API YResult YEMatchingDetailsDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YEMatchingDetailsTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YEMatchingDetailsCreate(HYMatchingDetails* phMatchingDetails) Y_NOEXCEPT;
Y_API YResult YEMatchingDetailsGetValue(HYMatchingDetails hMatchingDetails, YUInt8* pValue) Y_NOEXCEPT;
Y_API YResult YSMatchingDetailsDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YSMatchingDetailsTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YSMatchingDetailsCreate(HYMatchingDetails* phMatchingDetails) Y_NOEXCEPT;
/** @} */

/** @{ */
/** The sub-details of one minutiae set of a finger or palm item: a new one,
 * its alignment (centre, rotation, translation) and its mated pairs (copied
 * into the caller's array). */
Y_API YResult YFSubMatchingDetailsDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YFSubMatchingDetailsTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YFSubMatchingDetailsCreate(HYMatchingDetails hOwner, YInt32 minutiaCount,
                                         HYMatchingDetails* phMatchingDetails) Y_NOEXCEPT;
Y_API YResult YFSubMatchingDetailsGetCenterX(HYMatchingDetails hMatchingDetails, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YFSubMatchingDetailsGetCenterY(HYMatchingDetails hMatchingDetails, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YFSubMatchingDetailsGetRotation(HYMatchingDetails hMatchingDetails, YUInt8* pValue) Y_NOEXCEPT;
Y_API YResult YFSubMatchingDetailsGetTranslationX(HYMatchingDetails hMatchingDetails, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YFSubMatchingDetailsGetTranslationY(HYMatchingDetails hMatchingDetails, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YFSubMatchingDetailsGetMatedMinutiae(HYMatchingDetails hMatchingDetails, YFMatedMinutia* arValues,
                                                   YInt32 valuesLength) Y_NOEXCEPT;
/** @} */


/* ---- Identification and verification ------------------------------------------------ */

/** @{ */
/** Identification: templates are stored bytes, a multi-modal YTemplate, or
 * one record-list template or record alone. The start prepares the probe
 * once (and hands out new details when phMatchingDetails is not NULL, which
 * the caller releases); every scoring of a gallery template (Next) gives one
 * fused score in *pScore (below MatchingThreshold: 0) and refreshes the
 * details the start returned (hMatchingDetails must be that handle, or NULL
 * when none was asked for); the end releases the probe. While an
 * identification runs the matcher refuses parameter writes and copies. */
Y_API YResult YMIdentifyStartEx(HYMatcher hMatcher, const void* pTemplate, YSizeType templateSize,
                                HYMatchingDetails* phMatchingDetails) Y_NOEXCEPT;
Y_API YResult YMIdentifyNextEx(HYMatcher hMatcher, const void* pTemplate, YSizeType templateSize,
                               HYMatchingDetails hMatchingDetails, YInt32* pScore) Y_NOEXCEPT;
Y_API YResult YMIdentifyEnd(HYMatcher hMatcher) Y_NOEXCEPT;
/** @} */
/** Verification: start with the first template (the probe), one scoring of
 * the second, end; *pScore the score (0 below MatchingThreshold).
 * phMatchingDetails may be NULL; otherwise it receives new details the
 * caller releases. */
Y_API YResult YMVerifyEx(HYMatcher hMatcher, const void* pTemplate1, YSizeType template1Size, const void* pTemplate2,
                         YSizeType template2Size, HYMatchingDetails* phMatchingDetails, YInt32* pScore) Y_NOEXCEPT;
/** @{ */
/** The same with the templates in YBuffers. */
Y_API YResult YMIdentifyStartExFromBuffer(HYMatcher hMatcher, HYObject hTemplate,
                                          HYMatchingDetails* phMatchingDetails) Y_NOEXCEPT;
Y_API YResult YMIdentifyNextExFromBuffer(HYMatcher hMatcher, HYObject hTemplate, HYMatchingDetails hMatchingDetails,
                                         YInt32* pScore) Y_NOEXCEPT;
Y_API YResult YMVerifyExFromBuffer(HYMatcher hMatcher, HYObject hTemplate1, HYObject hTemplate2,
                                   HYMatchingDetails* phMatchingDetails, YInt32* pScore) Y_NOEXCEPT;
/** @} */
/** Sets the records of a template object to the ridge-counts type of this
 * matcher's finger and palm parameters. */
Y_API YResult YMPrepareTemplate(HYMatcher hMatcher, HYTemplate hTemplate) Y_NOEXCEPT;
/** @{ */
/** The fusion of the summed scores of modalityCount modalities, and a
 * best-of-count score corrected for the number of comparisons (scores on the
 * scale of 10 points per factor of ten); they answer directly. */
Y_API YInt32 YMFuseScores(YInt32 modalityCount, YInt32 scoreSum) Y_NOEXCEPT;
Y_API YInt32 YMAdjustScoreByCount(YInt32 count, YInt32 score) Y_NOEXCEPT;
/** @} */
/** @{ */
/** Matching details from their stored form, as new details the caller
 * releases; pSize receives the bytes consumed (also when the read failed). */
Y_API YResult YMatchingDetailsCreateFromBuffer(HYObject hBuffer, YUInt32 flags, YSizeType* pSize,
                                              HYMatchingDetails* phMatchingDetails) Y_NOEXCEPT;
Y_API YResult YMatchingDetailsCreateFromMemory(const void* pBuffer, YSizeType bufferSize, YUInt32 flags,
                                              YSizeType* pSize, HYMatchingDetails* phMatchingDetails) Y_NOEXCEPT;
/** @} */


/* ---- Plain matching-details structures ------------------------------------------------ */

/** Caller-read copy of one finger or palm item, shown through its main
 * sub-details. Each structure holds one reference on the YMatchingDetails it
 * was made from, owns the structures and arrays it points to (allocated with
 * YMemoryAllocateZeroed, freed by its Free), and can be refilled from its
 * details (Fill), saved in their stored form (Write to a stream,
 * SaveToBuffer as a new YBuffer, SaveToAllocatedMemory as a block the caller
 * frees with YMemoryFree) and read back (CreateFrom...). Create makes a new
 * structure the caller frees with its Free; Free and Reset never fail and
 * keep the thread's last error. */
typedef struct YFMatchDetails_ {
  /** @{ */
  /** Whether the item is a palm's, its score, its alignment (centre,
   * rotation, translation), its MatchedCount mated pairs in an array of
   * MatedMinutiaeCapacity, the details it was made from and the item's index
   * in them. */
  YInt32 IsPalm;
  YInt32 Score;
  YInt32 CenterX;
  YInt32 CenterY;
  YUInt8 Rotation;
  YInt32 TranslationX;
  YInt32 TranslationY;
  YInt32 MatchedCount;
  YFMatedMinutia* MatedMinutiae;
  YInt32 MatedMinutiaeCapacity;
  HYMatchingDetails hMatchingDetails;
  YInt32 Index;
  /** @} */
} YFMatchDetails;

/** One finger or palm item of a list: its score, the gallery record it
 * matched and its details. */
typedef struct YFMatchDetailsListItem_ {
  /** @{ */
  /** The score, the matched gallery index and the item's structure (owned by
   * the list). */
  YInt32 Score;
  YInt32 MatchedIndex;
  YFMatchDetails* Details;
  /** @} */
} YFMatchDetailsListItem;

/** Caller-read copy of the finger (or palm) part of matching details. Each
 * structure holds one reference on the YMatchingDetails it was made from,
 * owns the structures and arrays it points to (allocated with
 * YMemoryAllocateZeroed, freed by its Free), and can be refilled from its
 * details (Fill), saved in their stored form (Write to a stream,
 * SaveToBuffer as a new YBuffer, SaveToAllocatedMemory as a block the caller
 * frees with YMemoryFree) and read back (CreateFrom...). Create makes a new
 * structure the caller frees with its Free; Free and Reset never fail and
 * keep the thread's last error. */
typedef struct YFMatchDetailsList_ {
  /** @{ */
  /** Whether it is the palm part, the fused score, the Count items and the
   * details it was made from. */
  YInt32 IsPalm;
  YInt32 Score;
  YInt32 Count;
  YFMatchDetailsListItem* Items;
  HYMatchingDetails hMatchingDetails;
  /** @} */
} YFMatchDetailsList;

/** One face item of a list: its score and the gallery record it matched. */
typedef struct YLMatchDetailsListItem_ {
  /** @{ */
  /** The score and the matched gallery index. */
  YDouble Score;
  YInt32 MatchedIndex;
  /** @} */
} YLMatchDetailsListItem;

/** Caller-read copy of the face part of matching details. Each structure
 * holds one reference on the YMatchingDetails it was made from, owns the
 * structures and arrays it points to (allocated with YMemoryAllocateZeroed,
 * freed by its Free), and can be refilled from its details (Fill), saved in
 * their stored form (Write to a stream, SaveToBuffer as a new YBuffer,
 * SaveToAllocatedMemory as a block the caller frees with YMemoryFree) and
 * read back (CreateFrom...). Create makes a new structure the caller frees
 * with its Free; Free and Reset never fail and keep the thread's last error. */
typedef struct YLMatchDetailsList_ {
  /** @{ */
  /** The fused score, the matched face, the Count items and the details it
   * was made from. */
  YDouble Score;
  YInt32 MatchedIndex;
  YInt32 Count;
  YLMatchDetailsListItem* Items;
  HYMatchingDetails hMatchingDetails;
  /** @} */
} YLMatchDetailsList;

/** Caller-read copy of one iris item. Each structure holds one reference on
 * the YMatchingDetails it was made from, owns the structures and arrays it
 * points to (allocated with YMemoryAllocateZeroed, freed by its Free), and
 * can be refilled from its details (Fill), saved in their stored form (Write
 * to a stream, SaveToBuffer as a new YBuffer, SaveToAllocatedMemory as a
 * block the caller frees with YMemoryFree) and read back (CreateFrom...).
 * Create makes a new structure the caller frees with its Free; Free and
 * Reset never fail and keep the thread's last error. */
typedef struct YEMatchDetails_ {
  /** @{ */
  /** The score, the details it was made from and the item's index in them. */
  YInt32 Score;
  HYMatchingDetails hMatchingDetails;
  YInt32 Index;
  /** @} */
} YEMatchDetails;

/** One iris item of a list: its score, the gallery record it matched and its
 * details. */
typedef struct YEMatchDetailsListItem_ {
  /** @{ */
  /** The score, the matched gallery index and the item's structure (owned by
   * the list). */
  YInt32 Score;
  YInt32 MatchedIndex;
  YEMatchDetails* Details;
  /** @} */
} YEMatchDetailsListItem;

/** Caller-read copy of the iris part of matching details. Each structure
 * holds one reference on the YMatchingDetails it was made from, owns the
 * structures and arrays it points to (allocated with YMemoryAllocateZeroed,
 * freed by its Free), and can be refilled from its details (Fill), saved in
 * their stored form (Write to a stream, SaveToBuffer as a new YBuffer,
 * SaveToAllocatedMemory as a block the caller frees with YMemoryFree) and
 * read back (CreateFrom...). Create makes a new structure the caller frees
 * with its Free; Free and Reset never fail and keep the thread's last error. */
typedef struct YEMatchDetailsList_ {
  /** @{ */
  /** The fused score, the Count items and the details it was made from. */
  YInt32 Score;
  YInt32 Count;
  YEMatchDetailsListItem* Items;
  HYMatchingDetails hMatchingDetails;
  /** @} */
} YEMatchDetailsList;

/** Caller-read copy of the whole matching details: the fused score and the
 * finger, face, iris and palm parts.
 * Each structure holds one reference on the YMatchingDetails it was made
 * from, owns the structures and arrays it points to (allocated with
 * YMemoryAllocateZeroed, freed by its Free), and can be refilled from its
 * details (Fill), saved in their stored form (Write to a stream,
 * SaveToBuffer as a new YBuffer, SaveToAllocatedMemory as a block the caller
 * frees with YMemoryFree) and read back (CreateFrom...). Create makes a new
 * structure the caller frees with its Free; Free and Reset never fail and
 * keep the thread's last error. */
typedef struct YMatchDetails_ {
  /** @{ */
  /** The fused score, the four parts and the details it was made from. */
  YInt32 Score;
  YFMatchDetailsList* Fingers;
  YLMatchDetailsList* Faces;
  YEMatchDetailsList* Irises;
  YFMatchDetailsList* Palms;
  HYMatchingDetails hMatchingDetails;
  /** @} */
} YMatchDetails;

/** @{ */
/** The whole result as a plain structure. Create adopts the caller's
 * reference on the details when it succeeds (on failure the caller keeps
 * it); CreateParts fills a structure the caller owns. Each structure holds
 * one reference on the YMatchingDetails it was made from, owns the
 * structures and arrays it points to (allocated with YMemoryAllocateZeroed,
 * freed by its Free), and can be refilled from its details (Fill), saved in
 * their stored form (Write to a stream, SaveToBuffer as a new YBuffer,
 * SaveToAllocatedMemory as a block the caller frees with YMemoryFree) and
 * read back (CreateFrom...). Create makes a new structure the caller frees
 * with its Free; Free and Reset never fail and keep the thread's last error. */
Y_API YResult YMatchDetailsCreate(HYMatchingDetails hMatchingDetails, YMatchDetails** ppMatchDetails) Y_NOEXCEPT;
Y_API YResult YMatchDetailsCreateParts(HYMatchingDetails hMatchingDetails, YMatchDetails* pMatchDetails) Y_NOEXCEPT;
Y_API YResult YMatchDetailsFill(HYMatchingDetails hMatchingDetails, YMatchDetails* pMatchDetails) Y_NOEXCEPT;
Y_API YResult YMatchDetailsFree(YMatchDetails* pMatchDetails) Y_NOEXCEPT;
Y_API YResult YMatchDetailsReset(YMatchDetails* pMatchDetails) Y_NOEXCEPT;
Y_API YResult YMatchDetailsWrite(YMatchDetails* pMatchDetails, HYStream hStream) Y_NOEXCEPT;
Y_API YResult YMatchDetailsSaveToBuffer(YMatchDetails* pMatchDetails, HYObject* phBuffer) Y_NOEXCEPT;
Y_API YResult YMatchDetailsSaveToAllocatedMemory(YMatchDetails* pMatchDetails, void** ppBuffer,
                                                 YSizeType* pBufferSize) Y_NOEXCEPT;
Y_API YResult YMatchDetailsCreateFromStream(HYStream hStream, YMatchDetails** ppMatchDetails) Y_NOEXCEPT;
Y_API YResult YMatchDetailsCreateFromBuffer(HYObject hBuffer, YMatchDetails** ppMatchDetails) Y_NOEXCEPT;
Y_API YResult YMatchDetailsCreateFromMemory(const void* pBuffer, YSizeType bufferSize,
                                            YMatchDetails** ppMatchDetails) Y_NOEXCEPT;
/** @} */

/** @{ */
/** The fingers (isPalm 0) or the palms part as a plain structure. Each
 * structure holds one reference on the YMatchingDetails it was made from,
 * owns the structures and arrays it points to (allocated with
 * YMemoryAllocateZeroed, freed by its Free), and can be refilled from its
 * details (Fill), saved in their stored form (Write to a stream,
 * SaveToBuffer as a new YBuffer, SaveToAllocatedMemory as a block the caller
 * frees with YMemoryFree) and read back (CreateFrom...). Create makes a new
 * structure the caller frees with its Free; Free and Reset never fail and
 * keep the thread's last error. */
Y_API YResult YFMatchDetailsListCreate(HYMatchingDetails hMatchingDetails, YBoolean isPalm,
                                       YFMatchDetailsList** ppMatchDetails) Y_NOEXCEPT;
Y_API YResult YFMatchDetailsListFill(HYMatchingDetails hMatchingDetails, YBoolean isPalm,
                                     YFMatchDetailsList* pMatchDetails) Y_NOEXCEPT;
Y_API YResult YFMatchDetailsListFree(YFMatchDetailsList* pMatchDetails) Y_NOEXCEPT;
Y_API YResult YFMatchDetailsListReset(YFMatchDetailsList* pMatchDetails) Y_NOEXCEPT;
Y_API YResult YFMatchDetailsListWrite(YFMatchDetailsList* pMatchDetails, HYStream hStream) Y_NOEXCEPT;
Y_API YResult YFMatchDetailsListSaveToBuffer(YFMatchDetailsList* pMatchDetails, HYObject* phBuffer) Y_NOEXCEPT;
Y_API YResult YFMatchDetailsListSaveToAllocatedMemory(YFMatchDetailsList* pMatchDetails, void** ppBuffer,
                                                      YSizeType* pBufferSize) Y_NOEXCEPT;
Y_API YResult YFMatchDetailsListCreateFromStream(HYStream hStream, YFMatchDetailsList** ppMatchDetails) Y_NOEXCEPT;
Y_API YResult YFMatchDetailsListCreateFromBuffer(HYObject hBuffer, YFMatchDetailsList** ppMatchDetails) Y_NOEXCEPT;
Y_API YResult YFMatchDetailsListCreateFromMemory(const void* pBuffer, YSizeType bufferSize,
                                                 YFMatchDetailsList** ppMatchDetails) Y_NOEXCEPT;
/** @} */

/** @{ */
/** The faces part as a plain structure. Each structure holds one reference
 * on the YMatchingDetails it was made from, owns the structures and arrays
 * it points to (allocated with YMemoryAllocateZeroed, freed by its Free),
 * and can be refilled from its details (Fill), saved in their stored form
 * (Write to a stream, SaveToBuffer as a new YBuffer, SaveToAllocatedMemory
 * as a block the caller frees with YMemoryFree) and read back
 * (CreateFrom...). Create makes a new structure the caller frees with its
 * Free; Free and Reset never fail and keep the thread's last error. */
Y_API YResult YLMatchDetailsListCreate(HYMatchingDetails hMatchingDetails, YLMatchDetailsList** ppMatchDetails) Y_NOEXCEPT;
Y_API YResult YLMatchDetailsListFill(HYMatchingDetails hMatchingDetails, YLMatchDetailsList* pMatchDetails) Y_NOEXCEPT;
Y_API YResult YLMatchDetailsListFree(YLMatchDetailsList* pMatchDetails) Y_NOEXCEPT;
Y_API YResult YLMatchDetailsListReset(YLMatchDetailsList* pMatchDetails) Y_NOEXCEPT;
Y_API YResult YLMatchDetailsListWrite(YLMatchDetailsList* pMatchDetails, HYStream hStream) Y_NOEXCEPT;
Y_API YResult YLMatchDetailsListSaveToBuffer(YLMatchDetailsList* pMatchDetails, HYObject* phBuffer) Y_NOEXCEPT;
Y_API YResult YLMatchDetailsListSaveToAllocatedMemory(YLMatchDetailsList* pMatchDetails, void** ppBuffer,
                                                      YSizeType* pBufferSize) Y_NOEXCEPT;
Y_API YResult YLMatchDetailsListCreateFromStream(HYStream hStream, YLMatchDetailsList** ppMatchDetails) Y_NOEXCEPT;
Y_API YResult YLMatchDetailsListCreateFromBuffer(HYObject hBuffer, YLMatchDetailsList** ppMatchDetails) Y_NOEXCEPT;
Y_API YResult YLMatchDetailsListCreateFromMemory(const void* pBuffer, YSizeType bufferSize,
                                                 YLMatchDetailsList** ppMatchDetails) Y_NOEXCEPT;
/** @} */

/** @{ */
/** The irises part as a plain structure. Each structure holds one reference
 * on the YMatchingDetails it was made from, owns the structures and arrays
 * it points to (allocated with YMemoryAllocateZeroed, freed by its Free),
 * and can be refilled from its details (Fill), saved in their stored form
 * (Write to a stream, SaveToBuffer as a new YBuffer, SaveToAllocatedMemory
 * as a block the caller frees with YMemoryFree) and read back
 * (CreateFrom...). Create makes a new structure the caller frees with its
 * Free; Free and Reset never fail and keep the thread's last error. */
Y_API YResult YEMatchDetailsListCreate(HYMatchingDetails hMatchingDetails, YEMatchDetailsList** ppMatchDetails) Y_NOEXCEPT;
Y_API YResult YEMatchDetailsListFill(HYMatchingDetails hMatchingDetails, YEMatchDetailsList* pMatchDetails) Y_NOEXCEPT;
Y_API YResult YEMatchDetailsListFree(YEMatchDetailsList* pMatchDetails) Y_NOEXCEPT;
Y_API YResult YEMatchDetailsListReset(YEMatchDetailsList* pMatchDetails) Y_NOEXCEPT;
Y_API YResult YEMatchDetailsListWrite(YEMatchDetailsList* pMatchDetails, HYStream hStream) Y_NOEXCEPT;
Y_API YResult YEMatchDetailsListSaveToBuffer(YEMatchDetailsList* pMatchDetails, HYObject* phBuffer) Y_NOEXCEPT;
Y_API YResult YEMatchDetailsListSaveToAllocatedMemory(YEMatchDetailsList* pMatchDetails, void** ppBuffer,
                                                      YSizeType* pBufferSize) Y_NOEXCEPT;
Y_API YResult YEMatchDetailsListCreateFromStream(HYStream hStream, YEMatchDetailsList** ppMatchDetails) Y_NOEXCEPT;
Y_API YResult YEMatchDetailsListCreateFromBuffer(HYObject hBuffer, YEMatchDetailsList** ppMatchDetails) Y_NOEXCEPT;
Y_API YResult YEMatchDetailsListCreateFromMemory(const void* pBuffer, YSizeType bufferSize,
                                                 YEMatchDetailsList** ppMatchDetails) Y_NOEXCEPT;
/** @} */

/** @{ */
/** One finger or palm item (index into Fingers or Palms) as a plain
 * structure, shown through its main sub-details. Each structure holds one
 * reference on the YMatchingDetails it was made from, owns the structures
 * and arrays it points to (allocated with YMemoryAllocateZeroed, freed by
 * its Free), and can be refilled from its details (Fill), saved in their
 * stored form (Write to a stream, SaveToBuffer as a new YBuffer,
 * SaveToAllocatedMemory as a block the caller frees with YMemoryFree) and
 * read back (CreateFrom...). Create makes a new structure the caller frees
 * with its Free; Free and Reset never fail and keep the thread's last error. */
Y_API YResult YFMatchDetailsCreate(HYMatchingDetails hMatchingDetails, YBoolean isPalm, YInt32 index,
                                   YFMatchDetails** ppMatchDetails) Y_NOEXCEPT;
Y_API YResult YFMatchDetailsFill(HYMatchingDetails hMatchingDetails, YBoolean isPalm, YInt32 index,
                                 YFMatchDetails* pMatchDetails) Y_NOEXCEPT;
Y_API YResult YFMatchDetailsFree(YFMatchDetails* pMatchDetails) Y_NOEXCEPT;
Y_API YResult YFMatchDetailsReset(YFMatchDetails* pMatchDetails) Y_NOEXCEPT;
Y_API YResult YFMatchDetailsWrite(YFMatchDetails* pMatchDetails, HYStream hStream) Y_NOEXCEPT;
Y_API YResult YFMatchDetailsSaveToBuffer(YFMatchDetails* pMatchDetails, HYObject* phBuffer) Y_NOEXCEPT;
Y_API YResult YFMatchDetailsSaveToAllocatedMemory(YFMatchDetails* pMatchDetails, void** ppBuffer,
                                                  YSizeType* pBufferSize) Y_NOEXCEPT;
Y_API YResult YFMatchDetailsCreateFromStream(HYStream hStream, YFMatchDetails** ppMatchDetails) Y_NOEXCEPT;
Y_API YResult YFMatchDetailsCreateFromBuffer(HYObject hBuffer, YFMatchDetails** ppMatchDetails) Y_NOEXCEPT;
Y_API YResult YFMatchDetailsCreateFromMemory(const void* pBuffer, YSizeType bufferSize,
                                             YFMatchDetails** ppMatchDetails) Y_NOEXCEPT;
/** @} */

/** @{ */
/** One iris item (index into Irises) as a plain structure. Each structure
 * holds one reference on the YMatchingDetails it was made from, owns the
 * structures and arrays it points to (allocated with YMemoryAllocateZeroed,
 * freed by its Free), and can be refilled from its details (Fill), saved in
 * their stored form (Write to a stream, SaveToBuffer as a new YBuffer,
 * SaveToAllocatedMemory as a block the caller frees with YMemoryFree) and
 * read back (CreateFrom...). Create makes a new structure the caller frees
 * with its Free; Free and Reset never fail and keep the thread's last error. */
Y_API YResult YEMatchDetailsCreate(HYMatchingDetails hMatchingDetails, YInt32 index,
                                   YEMatchDetails** ppMatchDetails) Y_NOEXCEPT;
Y_API YResult YEMatchDetailsFill(HYMatchingDetails hMatchingDetails, YInt32 index,
                                 YEMatchDetails* pMatchDetails) Y_NOEXCEPT;
Y_API YResult YEMatchDetailsFree(YEMatchDetails* pMatchDetails) Y_NOEXCEPT;
Y_API YResult YEMatchDetailsReset(YEMatchDetails* pMatchDetails) Y_NOEXCEPT;
Y_API YResult YEMatchDetailsWrite(YEMatchDetails* pMatchDetails, HYStream hStream) Y_NOEXCEPT;
Y_API YResult YEMatchDetailsSaveToBuffer(YEMatchDetails* pMatchDetails, HYObject* phBuffer) Y_NOEXCEPT;
Y_API YResult YEMatchDetailsSaveToAllocatedMemory(YEMatchDetails* pMatchDetails, void** ppBuffer,
                                                  YSizeType* pBufferSize) Y_NOEXCEPT;
Y_API YResult YEMatchDetailsCreateFromStream(HYStream hStream, YEMatchDetails** ppMatchDetails) Y_NOEXCEPT;
Y_API YResult YEMatchDetailsCreateFromBuffer(HYObject hBuffer, YEMatchDetails** ppMatchDetails) Y_NOEXCEPT;
Y_API YResult YEMatchDetailsCreateFromMemory(const void* pBuffer, YSizeType bufferSize,
                                             YEMatchDetails** ppMatchDetails) Y_NOEXCEPT;
/** @} */

/** @{ */
/** Identification and verification as YMIdentifyStartEx, YMIdentifyNextEx
 * and YMVerifyEx, with the plain structure for the details: ppMatchDetails
 * may be NULL, else it receives a new YMatchDetails the caller frees with
 * YMatchDetailsFree, refreshed by every Next. */
Y_API YResult YMIdentifyStart(HYMatcher hMatcher, const void* pTemplate, YSizeType templateSize,
                              YMatchDetails** ppMatchDetails) Y_NOEXCEPT;
Y_API YResult YMIdentifyNext(HYMatcher hMatcher, const void* pTemplate, YSizeType templateSize,
                             YMatchDetails* pMatchDetails, YInt32* pScore) Y_NOEXCEPT;
Y_API YResult YMVerify(HYMatcher hMatcher, const void* pTemplate1, YSizeType template1Size, const void* pTemplate2,
                       YSizeType template2Size, YMatchDetails** ppMatchDetails, YInt32* pScore) Y_NOEXCEPT;
Y_API YResult YMIdentifyStartFromBuffer(HYMatcher hMatcher, HYObject hTemplate,
                                        YMatchDetails** ppMatchDetails) Y_NOEXCEPT;
Y_API YResult YMIdentifyNextFromBuffer(HYMatcher hMatcher, HYObject hTemplate, YMatchDetails* pMatchDetails,
                                       YInt32* pScore) Y_NOEXCEPT;
Y_API YResult YMVerifyFromBuffer(HYMatcher hMatcher, HYObject hTemplate1, HYObject hTemplate2,
                                 YMatchDetails** ppMatchDetails, YInt32* pScore) Y_NOEXCEPT;
/** @} */

#endif /* Y_BIOMETRICS_MATCHER_H */
