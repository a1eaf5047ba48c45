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

typedef YInt32 YMatchingSpeed;
#define ymsLow 0
#define ymsMedium 128
#define ymsHigh 256

typedef YInt32 YMFusionType;
#define ymftFuseAlways 0
#define ymftSelectByFaceThenFuse 1
#define ymftSelectByIrisThenFuse 2

Y_API YResult YMatchingSpeedDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YMatchingSpeedTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YMFusionTypeDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YMFusionTypeTypeOf(HYType* phType) Y_NOEXCEPT;

/* ---- Matcher ---------------------------------------------------------------------- */

/* A matcher: 170 parameters reached through the object parameter and property
 * functions (general ones with part 0, modality ones with parts 10..49 and
 * their codes, or part 0 and the flat id). */
typedef HYObject HYMatcher;

/* General parameter ids. */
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
/* The palm twin of a finger parameter id. */
#define YM_PALM_PARAMETER_OFFSET 24000

Y_API YResult YMatcherDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YMatcherTypeOf(HYType* phType) Y_NOEXCEPT;
/* A matcher with every parameter at its default and the reset rules applied. */
Y_API YResult YMCreate(HYMatcher* phMatcher) Y_NOEXCEPT;
/* Applies the finger, face, iris and palm reset rules. */
Y_API YResult YMResetParameters(HYMatcher hMatcher) Y_NOEXCEPT;

/* The matcher's slots and parameter hooks, for the type system. */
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

/* ---- Matching details ----------------------------------------------------------------- */

typedef HYObject HYMatchingDetails;

/* One mated minutia pair: an index into the probe set's minutiae and one
 * into the gallery set's. */
typedef struct YFMatedMinutia_ {
  YInt32 Index1;
  YInt32 Index2;
} YFMatedMinutia;

/* The record of a matching-details type: the object slots and four class
 * slots. */
typedef struct YMatchingDetailsBaseTypeRecord_ {
  YObjectTypeRecord object;
  YResult (*Clear)(HYMatchingDetails hMatchingDetails);
  YResult (*CopyFrom)(HYMatchingDetails hMatchingDetails, HYMatchingDetails hSrcMatchingDetails);
  YResult (*Deserialize)(HYMatchingDetails hMatchingDetails, HYBinaryReader hReader, YUInt32 flags,
                         YUInt16 version);
  YResult (*Serialize)(HYMatchingDetails hMatchingDetails, HYBinaryWriter hWriter, YUInt32 flags,
                       YUInt16 version);
} YMatchingDetailsBaseTypeRecord;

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
/* Items by index: the Raw forms lend the handle, the others add a reference. */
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

/* The stored form: saves into a new heap block (freed with YMemoryFree) or
 * reads new details from a stream, leaving it after the last byte read. */
Y_API YResult YMatchingDetailsSaveToAllocatedMemory(HYMatchingDetails hMatchingDetails, YUInt32 flags,
                                                   void** ppBuffer, YSizeType* pBufferSize) Y_NOEXCEPT;
Y_API YResult YMatchingDetailsCreateFromStream(HYStream hStream, YUInt32 flags,
                                              HYMatchingDetails* phMatchingDetails) Y_NOEXCEPT;

/* Per-modality items. */
Y_API YResult YXMatchingDetailsDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YXMatchingDetailsTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YXMatchingDetailsInit(HYMatchingDetails hMatchingDetails, YBiometricType biometricType) Y_NOEXCEPT;
Y_API YResult YXMatchingDetailsGetMatchedIndex(HYMatchingDetails hMatchingDetails, YInt32* pValue) Y_NOEXCEPT;

Y_API YResult YFMatchingDetailsDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YFMatchingDetailsTypeOf(HYType* phType) Y_NOEXCEPT;
/* The six counts are the probe record's minutia counts, -1 for an unused set. */
Y_API YResult YFMatchingDetailsCreate(YBoolean isPalm, YInt32 minutiaCount1, YInt32 minutiaCount2,
                                      YInt32 minutiaCount3, YInt32 minutiaCount4, YInt32 minutiaCount5,
                                      YInt32 minutiaCount6, HYMatchingDetails* phMatchingDetails) Y_NOEXCEPT;
Y_API YResult YFMatchingDetailsGetCenterX(HYMatchingDetails hMatchingDetails, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YFMatchingDetailsGetCenterY(HYMatchingDetails hMatchingDetails, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YFMatchingDetailsGetRotation(HYMatchingDetails hMatchingDetails, YUInt8* pValue) Y_NOEXCEPT;
Y_API YResult YFMatchingDetailsGetTranslationX(HYMatchingDetails hMatchingDetails, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YFMatchingDetailsGetTranslationY(HYMatchingDetails hMatchingDetails, YInt32* pValue) Y_NOEXCEPT;
/* The pairs of the main sub-details; returns their number. */
Y_API YResult YFMatchingDetailsGetMatedMinutiae(HYMatchingDetails hMatchingDetails, YFMatedMinutia* arValues,
                                                YInt32 valuesLength) Y_NOEXCEPT;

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

/* The sub-details of one minutiae set of a finger or palm item. */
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


/* ---- Identification and verification ------------------------------------------------ */

/* Templates are stored bytes: a multi-modal YTemplate, or one record-list
 * template or record alone.  A start prepares the probe once; every scoring
 * of a gallery template gives one fused score (below MatchingThreshold: 0)
 * and refreshes the details the start returned (hMatchingDetails must be
 * that handle, or NULL when none was asked for); the end releases the probe.
 * While an identification runs the matcher refuses parameter writes and
 * copies. */
Y_API YResult YMIdentifyStartEx(HYMatcher hMatcher, const void* pTemplate, YSizeType templateSize,
                                HYMatchingDetails* phMatchingDetails) Y_NOEXCEPT;
Y_API YResult YMIdentifyNextEx(HYMatcher hMatcher, const void* pTemplate, YSizeType templateSize,
                               HYMatchingDetails hMatchingDetails, YInt32* pScore) Y_NOEXCEPT;
Y_API YResult YMIdentifyEnd(HYMatcher hMatcher) Y_NOEXCEPT;
/* Start with the first template (probe), one scoring of the second, end. */
Y_API YResult YMVerifyEx(HYMatcher hMatcher, const void* pTemplate1, YSizeType template1Size, const void* pTemplate2,
                         YSizeType template2Size, HYMatchingDetails* phMatchingDetails, YInt32* pScore) Y_NOEXCEPT;
/* The same with the templates in YBuffers. */
Y_API YResult YMIdentifyStartExFromBuffer(HYMatcher hMatcher, HYObject hTemplate,
                                          HYMatchingDetails* phMatchingDetails) Y_NOEXCEPT;
Y_API YResult YMIdentifyNextExFromBuffer(HYMatcher hMatcher, HYObject hTemplate, HYMatchingDetails hMatchingDetails,
                                         YInt32* pScore) Y_NOEXCEPT;
Y_API YResult YMVerifyExFromBuffer(HYMatcher hMatcher, HYObject hTemplate1, HYObject hTemplate2,
                                   HYMatchingDetails* phMatchingDetails, YInt32* pScore) Y_NOEXCEPT;
/* Sets the records of a template object to the ridge-counts type of this
 * matcher's finger and palm parameters. */
Y_API YResult YMPrepareTemplate(HYMatcher hMatcher, HYTemplate hTemplate) Y_NOEXCEPT;
/* The fusion of the summed scores of modalityCount modalities, and a best-of-
 * count score corrected for the number of comparisons (scores on the scale
 * of 10 points per factor of ten). */
Y_API YInt32 YMFuseScores(YInt32 modalityCount, YInt32 scoreSum) Y_NOEXCEPT;
Y_API YInt32 YMAdjustScoreByCount(YInt32 count, YInt32 score) Y_NOEXCEPT;
/* Matching details from their stored form; pSize receives the bytes
 * consumed (also when the read failed). */
Y_API YResult YMatchingDetailsCreateFromBuffer(HYObject hBuffer, YUInt32 flags, YSizeType* pSize,
                                              HYMatchingDetails* phMatchingDetails) Y_NOEXCEPT;
Y_API YResult YMatchingDetailsCreateFromMemory(const void* pBuffer, YSizeType bufferSize, YUInt32 flags,
                                              YSizeType* pSize, HYMatchingDetails* phMatchingDetails) Y_NOEXCEPT;


/* ---- Plain matching-details structures ------------------------------------------------ */

/* Caller-read copies of matching details: every structure holds one
 * reference on the YMatchingDetails it was made from, owns the structures
 * and arrays it points to (allocated with YMemoryAllocateZeroed, freed by its
 * Free), and can be refilled from its details, saved in their stored form and
 * read back.  Free and Reset never fail and keep the thread's last error. */
typedef struct YFMatchDetails_ {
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
} YFMatchDetails;

typedef struct YFMatchDetailsListItem_ {
  YInt32 Score;
  YInt32 MatchedIndex;
  YFMatchDetails* Details;
} YFMatchDetailsListItem;

typedef struct YFMatchDetailsList_ {
  YInt32 IsPalm;
  YInt32 Score;
  YInt32 Count;
  YFMatchDetailsListItem* Items;
  HYMatchingDetails hMatchingDetails;
} YFMatchDetailsList;

typedef struct YLMatchDetailsListItem_ {
  YDouble Score;
  YInt32 MatchedIndex;
} YLMatchDetailsListItem;

typedef struct YLMatchDetailsList_ {
  YDouble Score;
  YInt32 MatchedIndex;
  YInt32 Count;
  YLMatchDetailsListItem* Items;
  HYMatchingDetails hMatchingDetails;
} YLMatchDetailsList;

typedef struct YEMatchDetails_ {
  YInt32 Score;
  HYMatchingDetails hMatchingDetails;
  YInt32 Index;
} YEMatchDetails;

typedef struct YEMatchDetailsListItem_ {
  YInt32 Score;
  YInt32 MatchedIndex;
  YEMatchDetails* Details;
} YEMatchDetailsListItem;

typedef struct YEMatchDetailsList_ {
  YInt32 Score;
  YInt32 Count;
  YEMatchDetailsListItem* Items;
  HYMatchingDetails hMatchingDetails;
} YEMatchDetailsList;

typedef struct YMatchDetails_ {
  YInt32 Score;
  YFMatchDetailsList* Fingers;
  YLMatchDetailsList* Faces;
  YEMatchDetailsList* Irises;
  YFMatchDetailsList* Palms;
  HYMatchingDetails hMatchingDetails;
} YMatchDetails;

/* The whole result.  Create adopts the caller's reference on the details
 * when it succeeds (on failure the caller keeps it). */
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

/* The fingers (isPalm 0) or the palms part. */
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

/* The faces part. */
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

/* The irises part. */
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

/* One finger or palm item (index into Fingers or Palms), shown through its
 * main sub-details. */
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

/* One iris item (index into Irises). */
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

/* Identification and verification with the plain structure for details. */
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

#endif /* Y_BIOMETRICS_MATCHER_H */
