// The matcher's instance with its parameter blocks, and the finger and palm
// matching core's data with the calls that prepare a probe and score records
// against it.  The matching's internal contract includes it; the tools and
// tests outside the biometrics module that drive the core or set a matcher's
// fields include this header alone.
#pragma once

#include "biometrics/matcher.h"
#include "biometrics/records.h"
#include "core/types.h"

// ---- Matcher parameter blocks -------------------------------------------------------

// The parameters the finger and palm matching core reads, as one record: the
// Fingers.Params or the Palms.Params parameters of a matcher.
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

// The face parameters face matching reads.
struct YLMatchCoreParams {
  YInt32 LimitProbeSubrecordCountTo;    // Params.LimitProbeSubrecordCountTo
  YInt32 LimitGallerySubrecordCountTo;  // Params.LimitGallerySubrecordCountTo
  YDouble speedFraction;                // 0.5 at Low and Medium, 0.505 at High
  YInt32 MaximumsCount;                 // Params.MaximumsCount
  YBoolean NormalizationUse;            // Params.Normalization.Use
  YDouble NormalizationScoreLow;        // Params.Normalization.ScoreLow
  YDouble NormalizationScoreHigh;       // Params.Normalization.ScoreHigh
  YDouble normalizationFactor;          // 1 / (ScoreHigh - ScoreLow)
  YBoolean ModifySimilarityByIod;       // Params.ModifySimilarityByIod
};

struct YLMatchParams {
  YMatchingSpeed MatchingSpeed;
  YLMatchCoreParams Params;
};

// The iris parameters iris matching reads.
struct YEMatchCoreParams {
  YBoolean MatchWithOculane20Records;  // Params.MatchWithOculane20Records
  YUInt8 MaximalRotation;              // Irises.MaximalRotation
  YBoolean UseVShifts;                 // Params.UseVShifts
  YInt32 ThresholdAfterSmall;          // Params.ThresholdAfterSmall
  YInt32 ThresholdAfterHShifts;        // Params.ThresholdAfterHShifts
  YBoolean NormalizeScore;             // Params.NormalizeScore
  YBoolean UseApproxCompactMatch;      // Params.UseApproxCompactMatch
  YInt32 ThresholdAfterCompactSmall;   // Params.ThresholdAfterCompactSmall
};

struct YEMatchParams {
  YInt32 MinMatchedCount;
  YInt32 MinMatchedCountThreshold;
  YMatchingSpeed MatchingSpeed;
  YEMatchCoreParams Params;
};

// The voice parameters (Voices. names).
struct YSMatchParams {
  YBoolean UniquePhrasesOnly;
  YBoolean ParamsNormalizeScore;        // Params.NormalizeScore
  YDouble ParamsCorrelFeaturesWeight;   // Params.CorrelFeaturesWeight
  YDouble ParamsBinaryFeaturesWeight;   // Params.BinaryFeaturesWeight
  YInt32 ParamsNbrMode;                 // Params.NbrMode
  YInt32 ParamsTrajMode;                // Params.TrajMode
  YInt32 ParamsNormMode;                // Params.NormMode
  YInt32 ParamsFillMode;                // Params.FillMode
  YInt32 ParamsRevMode;                 // Params.RevMode
  YInt32 ParamsWinRad;                  // Params.WinRad
  YInt32 ParamsInitFramesSimilStep;     // Params.InitFramesSimilStep
  YBoolean ParamsUseFrameSimSqr;        // Params.UseFrameSimSqr
  YBoolean ParamsSlowMode;              // Params.SlowMode
  YDouble ParamsSelfSimWeight;          // Params.SelfSimWeight
  YDouble ParamsRevSimWeight;           // Params.RevSimWeight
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

inline YMatcher_* YMatcherOfUnchecked(HYMatcher hMatcher) noexcept { return reinterpret_cast<YMatcher_*>(hMatcher); }

// ---- Finger and palm matching core --------------------------------------------------

// Defined with the kernels, in the matching's internal contract.
struct YFMatchPackedMinutia;
struct YFMatchSubRecordData;
struct YFMatchSimdConstants;
struct YFMatchGalleryCache;

struct YFMatchRecordData {
  HYFRecord hRecord;
  YFMatchSubRecordData* arSubRecords;  // six, probe form only
  YFMatchPackedMinutia* pScratch;      // gallery form only
  YList parts;                         // gallery form only
  YInt32 ridgeCountMarker;             // 2 with ridge counts, else 0
  YInt32 minutiaFormat;
};

struct YFMatchMinutiaPair {
  YInt32 probe;
  YInt32 gallery;
  YInt32 score;
};

// A grow-only int32 or byte array.
template <typename T>
struct YFMatchArray {
  T* items;
  YSizeType capacity;  // elements
};

struct YFMatchData {
  YBoolean isPalm;
  YFMatchRecordData probe;
  YFMatchRecordData gallery;
  YFMatchArray<YInt32> scores;
  YFMatchArray<YInt32> partScores;
  YFMatchArray<YUInt8> marks;
  YFMatchArray<YInt32> scratch[3];
  YFMatchArray<YFMatchMinutiaPair> pairs;
  YInt32 pairCount;
  // The column bests of the SSE2 scan in 16 bits (the scores, then the
  // gallery rows), widened into scratch[1] and scratch[0] after the matrix.
  YFMatchArray<YInt16> columns;
  // The candidate-pair scan the similarity did while it scored the matrix
  // (column bests in scratch[0] and scratch[1], row bests in scratch[2]),
  // for the selection that follows it with the same sets and window; any
  // other stage that writes the matrix or those arrays clears it.
  struct {
    bool ready;
    const void* pProbe;
    const void* pGallery;
    YUInt8 maximalRotation;
    YBoolean sameTypeOnly;
    YInt64 sum;
  } scan;
  HYMatchingDetails hDetails;
  YFMatchSimdConstants* pSimd;
  // The data's own reusable gallery record (one reference), which
  // gallery.hRecord is unless it lends a kept record of the gallery cache.
  HYFRecord hOwnGallery;
  // The gallery records met before, kept loaded (YFMatchLoadGalleryRecord),
  // shared by the data of one matcher's list (YFMatchShareGalleryCache);
  // NULL until the first gallery record or the sharing.
  YFMatchGalleryCache* pGalleryCache;
  // Set by a caller that meets each gallery record only a few times (the
  // extractor's self-match): its gallery records are loaded each time and
  // none is kept.
  YBoolean keepsNoGallery;
};

// A probe's data for fingers or palms: the probe is prepared once, then each
// gallery record is scored against it, its details in hDetails.
YResult YFMatchCreateData(YBoolean isPalm, const YFMatchCoreParams* pParams, YFMatchData** ppData) noexcept;
YResult YFMatchFreeData(YFMatchData* pData) noexcept;
YResult YFMatchPrepareProbe(YFMatchData* pData, YBoolean isPalm, const void* pBuffer, YSizeType bufferSize,
                            const YFMatchCoreParams* pParams, HYMatchingDetails* phMatchingDetails) noexcept;
YResult YFMatchRecords(YFMatchData* pData, YBoolean isPalm, const void* pBuffer, YSizeType bufferSize,
                       const YFMatchCoreParams* pParams, YUInt8 maximalRotation, YBoolean fillDetails) noexcept;

// While set, the similarity takes the SSE2 form instead of the AVX2 one (for
// tests and benchmarks): the kit's switch (ycore::SetAvx2Disabled), which
// keeps every module's kernels off AVX2.
void YFMatchSetAvx2Disabled(YBoolean disabled) noexcept;
