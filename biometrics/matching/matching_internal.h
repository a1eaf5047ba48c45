// The matching's internal contract, read by the matcher's own files and by
// the feature extractor: the instance layouts of the matching-details objects
// and of the matcher with its parameter blocks, the accessors the extractor
// reads details through, and the rules that derive parameters from others.
// Private to the library; not part of the public C interface.
#pragma once

#include "biometrics/matcher.h"
#include "biometrics/records/records_internal.h"
#include "core/module_kit.h"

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

inline YMatchingDetailsBase_* YMatchingDetailsBaseOf(HYMatchingDetails h) noexcept {
  return reinterpret_cast<YMatchingDetailsBase_*>(h);
}
inline YMatchingDetails_* YMatchingDetailsOf(HYMatchingDetails h) noexcept {
  return reinterpret_cast<YMatchingDetails_*>(h);
}
inline YXMatchingDetails_* YXMatchingDetailsOf(HYMatchingDetails h) noexcept {
  return reinterpret_cast<YXMatchingDetails_*>(h);
}
inline YFMatchingDetails_* YFMatchingDetailsOf(HYMatchingDetails h) noexcept {
  return reinterpret_cast<YFMatchingDetails_*>(h);
}
inline YFSubMatchingDetails_* YFSubMatchingDetailsOf(HYMatchingDetails h) noexcept {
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
// The Clear and CopyFrom slots of the base type of the type pTypeOf gives.
YResult YMatchingDetailsClearAsBase(YTypeOfProc pTypeOf, HYMatchingDetails hMatchingDetails) noexcept;
YResult YMatchingDetailsCopyFromAsBase(YTypeOfProc pTypeOf, HYMatchingDetails hMatchingDetails,
                                       HYMatchingDetails hSrcMatchingDetails) noexcept;

// ---- Matcher parameter blocks -------------------------------------------------------

// The parameters the finger and palm matching core reads, as one record.
struct YFMatchCoreParams {
  YBoolean UseOld;
  YBoolean UsePro;
  YBoolean UseAsm;
  YBoolean UseMinutiaeParts;
  YInt32 MinutiaePartRadius;
  YInt32 MaxNeighborDistDiff;
  YUInt8 MaxNeighborAngleDiff;
  YUInt8 MinutiaCurvatureDiffMax;
  YUInt8 MinutiaGDiffMax;
  YInt32 NeighborMinutiaTypeK;
  YInt32 MaxDistDiff;
  YUInt8 MaxAngleDiff;
  YInt32 K;
  YBoolean UseFourNeighbors;
  YBoolean MatchMinutiaeWithSameTypeOnly;
  YBoolean UseCurvatures;
  YBoolean UseGs;
  YBoolean UseNeighborRidgeCounts;
  YBoolean UseSubRecordQualities;
  YBoolean UseEerGain;
  YInt32 EerGainWeight;
  YBoolean UseQuality;
  YInt32 QualityK;
  YBoolean UseSubRecord;
  YFSubRecordTypes UsedSubRecords;
  YInt32 SubRecordUseMinScore;
  YInt32 SubRecordUseMaxScore;
  YInt32 SubRecordWeight;
  YInt32 InvertedSubRecordWeight;
  YInt32 NotFilteredSubRecordWeight;
  YInt32 NotFilteredInvertedSubRecordWeight;
  YInt32 LightSubRecordWeight;
  YInt32 LightInvertedSubRecordWeight;
  YBoolean SubRecordNormalizeScore;
  YBoolean NormalizeScore;
  YInt32 NoSubRecordQualitiesK;
  YInt32 NoneRidgeCountsK;
  YInt32 FourNeighborsRidgeCountsK;
  YInt32 EightNeighborsRidgeCountsK;
  YInt32 SmallK;
  YInt32 LargeK;
  YInt32 LightSmallK;
  YInt32 LightLargeK;
  YInt32 NoGsK;
  YInt32 NoCurvatureK;
  YBoolean FillFullMatchingDetails;
};

// The finger or the palm block of a matcher.
struct YFMatchParams {
  YInt32 MinMatchedCount;
  YInt32 MinMatchedCountThreshold;
  YBoolean isPalm;
  YBoolean blockedParamsEnabled;
  YUInt8 MaximalRotation;
  YMatchingSpeed MatchingSpeed;
  YUInt32 Mode;
  YInt32 LowSpeedNoneRidgeCountsK;
  YInt32 LowSpeedFourNeighborsRidgeCountsK;
  YInt32 LowSpeedEightNeighborsRidgeCountsK;
  YInt32 MediumSpeedNoneRidgeCountsK;
  YInt32 MediumSpeedFourNeighborsRidgeCountsK;
  YInt32 MediumSpeedEightNeighborsRidgeCountsK;
  YInt32 HighSpeedNoneRidgeCountsK;
  YInt32 HighSpeedFourNeighborsRidgeCountsK;
  YInt32 HighSpeedEightNeighborsRidgeCountsK;
  YInt32 LowSpeedK;
  YInt32 MediumSpeedK;
  YInt32 HighSpeedK;
  YFMatchCoreParams Params;
};

struct YLMatchCoreParams {
  YInt32 LimitProbeSubrecordCountTo;
  YInt32 LimitGallerySubrecordCountTo;
  YDouble speedFraction;
  YInt32 MaximumsCount;
  YBoolean NormalizationUse;
  YDouble NormalizationScoreLow;
  YDouble NormalizationScoreHigh;
  YDouble normalizationFactor;  // 1 / (ScoreHigh - ScoreLow)
  YBoolean ModifySimilarityByIod;
};

struct YLMatchParams {
  YMatchingSpeed MatchingSpeed;
  YLMatchCoreParams Params;
};

struct YEMatchCoreParams {
  YBoolean MatchWithOculane20Records;
  YUInt8 MaximalRotation;
  YBoolean UseVShifts;
  YInt32 ThresholdAfterSmall;
  YInt32 ThresholdAfterHShifts;
  YBoolean NormalizeScore;
  YBoolean UseApproxCompactMatch;
  YInt32 ThresholdAfterCompactSmall;
};

struct YEMatchParams {
  YInt32 MinMatchedCount;
  YInt32 MinMatchedCountThreshold;
  YMatchingSpeed MatchingSpeed;
  YEMatchCoreParams Params;
};

struct YSMatchParams {
  YBoolean UniquePhrasesOnly;
  YBoolean ParamsNormalizeScore;
  YDouble ParamsCorrelFeaturesWeight;
  YDouble ParamsBinaryFeaturesWeight;
  YInt32 ParamsNbrMode;
  YInt32 ParamsTrajMode;
  YInt32 ParamsNormMode;
  YInt32 ParamsFillMode;
  YInt32 ParamsRevMode;
  YInt32 ParamsWinRad;
  YInt32 ParamsInitFramesSimilStep;
  YBoolean ParamsUseFrameSimSqr;
  YBoolean ParamsSlowMode;
  YDouble ParamsSelfSimWeight;
  YDouble ParamsRevSimWeight;
};

// The prepared probe of one modality: one matcher data per probe record.
struct YMatcherProbeState {
  YBoolean prepared;
  YUInt32 recordCount;
  YList matchData;  // pointers
};

struct YMatcher_ {
  YObject_ header;
  YBoolean EnableBlockedParams;
  YMFusionType FusionType;
  YInt32 FacesMatchingThreshold;
  YDouble FacesB;
  YInt32 FacesK;
  YInt32 IrisesMatchingThreshold;
  YInt32 MatchingThreshold;
  YBoolean identifying;
  YFMatchParams fingers;
  YMatcherProbeState fingerProbe;
  YLMatchParams faces;
  YMatcherProbeState faceProbe;
  YEMatchParams irises;
  YMatcherProbeState irisProbe;
  YFMatchParams palms;
  YMatcherProbeState palmProbe;
  YSMatchParams voices;
  YMatcherProbeState voiceProbe;
  YInt32 modalityCount;
  YBoolean NormalizeScore;
  HYMatchingDetails lastMatchingDetails;  // not counted
};

inline YMatcher_* YMatcherOf(HYMatcher hMatcher) noexcept { return reinterpret_cast<YMatcher_*>(hMatcher); }

// One scanner mode: its value, its name and the per-mille factor the finger
// block's K is scaled by.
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
