// The extractor's parameters as data: the member table (33 top-level rows in
// the table's order, then the full pipeline's block and the light pass's
// block, one row per parameter; Mode lists the matcher's scanner modes) and
// the two Mode tables that retune the pipeline blocks.
#include "biometrics/extraction/extraction_private.h"
#include "biometrics/matching/matching_internal.h"
#include "core/module_kit.h"

#include <iterator>

using ycore::MemberProc;

// Mode, then UareU4KTweaks, OrientsMinModule, BadAreaMinCoherence,
// BinarizationThreshold1, BinarizationThreshold2 of the full block.
const YFExtractModeParamsRow kYFExtractModeParamsRows[] = {
    {100, 1, -1, -1, -1, -1},    // DigitalPersona U.are.U
    {200, -1, 50, 60, -1, -1},   // BiometriKa FX2000
    {201, -1, 70, 70, -1, -1},   // BiometriKa FX3000
    {300, -1, 50, 80, 102, 92},  // Keytronic SecureDesktop
    {400, -1, 70, 30, 145, 115}, // Identix TouchView
    {500, -1, 70, 70, -1, -1},   // PreciseBiometrics 100CS
    {600, -1, 60, 70, -1, -1},   // Upek TouchChip
    {700, -1, 70, 60, 147, 126}, // IdenticatorTechnology DF90
    {800, -1, 40, 40, -1, -1},   // Authentec AF-S2
    {810, -1, 40, 40, -1, -1},   // Authentec AES4000
    {1000, -1, 60, 60, -1, -1},  // BMF BLP100
    {1100, -1, 40, 50, -1, -1},  // Secugen Hamster
};
// YfeApplyModeToParams loops up to this count. It is taken from the array, so a row added above is
// picked up without touching the loop, and it is cast to YInt32 to match the signed loop index.
const YInt32 kYFExtractModeParamsRowCount = static_cast<YInt32>(std::size(kYFExtractModeParamsRows));
// Adding or removing a mode stops the build until the number here is changed too, which makes a
// dropped or doubled row hard to miss.
static_assert(std::size(kYFExtractModeParamsRows) == 12, "12 Modes retune the full block");

// Mode, then UareU4KTweaks, OrientsMinModule, OrientsWindow,
// OrientFilteringWindow, BadAreaMinCoherence of the light block.
const YFExtractModeLightParamsRow kYFExtractModeLightParamsRows[] = {
    {100, 1, 80, 8, 8, -1},     // DigitalPersona U.are.U
    {201, -1, 60, -1, -1, 70},  // BiometriKa FX3000
    {810, -1, 40, -1, -1, 40},  // Authentec AES4000
    {1000, -1, 50, -1, -1, 60}, // BMF BLP100
    {1100, -1, 60, -1, -1, 80}, // Secugen Hamster
};
// The bound for YfeApplyModeToLightParams, counted separately because the two tables differ in
// length and in columns: this one has the two window sizes where the full one has the binarization
// thresholds. A row moved between them has to be rewritten column by column.
const YInt32 kYFExtractModeLightParamsRowCount = static_cast<YInt32>(std::size(kYFExtractModeLightParamsRows));
// The five modes here, 100, 201, 810, 1000 and 1100, also have rows in the full table, so choosing
// one retunes both blocks. The other seven, such as 300, change the full block only. The two rows
// of a mode may differ: 1100 asks for a coherence of 50 in the full block and 80 here.
static_assert(std::size(kYFExtractModeLightParamsRows) == 5, "5 Modes retune the light block");

// Ties each parameter's field to its public Id; the Ids are not in row order. A row without
// Default gets its start value from YfeResetParameters, so the two places must be kept in step.
// Rows with Procs send a new value through a YfeSet function. The count parameters have no Min or
// Range here because their upper limit depends on the object's kind, which a constant in the row
// cannot follow. GeneralizationMaximalRotation, with the same 0 to 128 for both kinds, states its
// range directly.
YMemberInfo kYFExtractorMembers[kYFExtractorMemberCount] = {
    Y_BOOLEAN_FIELD_MEMBER(YFExtractor_, EnableBlockedParams).Public().Id(1).Default(0),
    Y_BOOLEAN_FIELD_MEMBER(YFExtractor_, Crop).Public().Id(200).Default(1),
    Y_FIELD_MEMBER(YFExtractor_, CropMaxVariance).Public().Id(201).Default(50),
    Y_FIELD_MEMBER(YFExtractor_, MaxCroppedWidth).Public().Id(211).Default(2147483647).Min(0),
    Y_FIELD_MEMBER(YFExtractor_, MaxCroppedHeight).Public().Id(212).Default(2147483647).Min(0),
    Y_FIELD_MEMBER(YFExtractor_, ProcHorzResolution).Public().Id(221).Default(kNativePpi).Min(0),
    Y_FIELD_MEMBER(YFExtractor_, ProcVertResolution).Public().Id(222).Default(kNativePpi).Min(0),
    Y_BOOLEAN_FIELD_MEMBER(YFExtractor_, HelpStretch).Public().Id(230).Default(1),
    Y_FIELD_MEMBER(YFExtractor_, Mode).Public().Id(1000).StdValues(kYFScannerModeStdValues, true)
        .Procs(nullptr, MemberProc<YfeSetMode>()),
    Y_BOOLEAN_FIELD_MEMBER(YFExtractor_, ExtractSingularPoints).Public().Id(130)
        .Procs(nullptr, MemberProc<YfeSetExtractSingularPoints>()),
    Y_BOOLEAN_FIELD_MEMBER(YFExtractor_, ExtractQualities).Public().Id(111),
    Y_BOOLEAN_FIELD_MEMBER(YFExtractor_, ExtractCurvatures).Public().Id(112)
        .Procs(nullptr, MemberProc<YfeSetExtractCurvatures>()),
    Y_BOOLEAN_FIELD_MEMBER(YFExtractor_, ExtractGs).Public().Id(113).Procs(nullptr, MemberProc<YfeSetExtractGs>()),
    Y_FIELD_MEMBER_OF(YFExtractor_, ExtractedRidgeCounts, YFRidgeCountsTypeTypeOf).Public().Id(120)
        .Procs(nullptr, MemberProc<YfeSetExtractedRidgeCounts>()),
    Y_FIELD_MEMBER(YFExtractor_, MinMinutiaCount).Public().Id(119).Procs(nullptr, MemberProc<YfeSetMinMinutiaCount>()),
    Y_FIELD_MEMBER(YFExtractor_, MaxMinutiaCount).Public().Id(110).Procs(nullptr, MemberProc<YfeSetMaxMinutiaCount>()),
    Y_FIELD_MEMBER(YFExtractor_, MaxCoreCount).Public().Id(131).Procs(nullptr, MemberProc<YfeSetMaxCoreCount>()),
    Y_FIELD_MEMBER(YFExtractor_, MaxDeltaCount).Public().Id(132).Procs(nullptr, MemberProc<YfeSetMaxDeltaCount>()),
    Y_FIELD_MEMBER(YFExtractor_, MaxDoubleCoreCount).Public().Id(133)
        .Procs(nullptr, MemberProc<YfeSetMaxDoubleCoreCount>()),
    Y_FIELD_MEMBER_OF(YFExtractor_, TemplateSize, YfeTemplateSizeTypeOf).Public().Id(100)
        .Procs(nullptr, MemberProc<YfeSetTemplateSize>()),
    Y_FIELD_MEMBER_OF(YFExtractor_, ExtractMinutiaType, YFMinutiaTypeTypeOf).Public().Id(140).Default(0),
    Y_BOOLEAN_FIELD_MEMBER(YFExtractor_, UseQuality).Public().Id(900).Procs(nullptr, MemberProc<YfeSetUseQuality>()),
    Y_BOOLEAN_FIELD_MEMBER(YFExtractor_, UseSubRecordQualities).Public().Id(990)
        .Procs(nullptr, MemberProc<YfeSetUseSubRecordQualities>()),
    Y_FIELD_MEMBER(YFExtractor_, QualityThreshold).Public().Id(910),
    Y_FIELD_MEMBER(YFExtractor_, SelfMatchMaximalRotation).Public().Id(901).Default(11),
    Y_BOOLEAN_FIELD_MEMBER(YFExtractor_, SelfMatchYfmUseNeighborRidgeCounts).Public().Id(955).Default(1),
    Y_BOOLEAN_FIELD_MEMBER(YFExtractor_, SelfMatchYfmUseCurvatures).Public().Id(962).Default(1),
    Y_BOOLEAN_FIELD_MEMBER(YFExtractor_, SelfMatchYfmUseGs).Public().Id(964).Default(1),
    Y_FIELD_MEMBER_OF(YFExtractor_, ReturnedImage, YfeReturnedImageTypeOf).Public().Id(190)
        .Procs(nullptr, MemberProc<YfeSetReturnedImage>()),
    Y_FIELD_MEMBER(YFExtractor_, GeneralizationThreshold).Public().Id(300).Default(60).Min(0),
    Y_FIELD_MEMBER(YFExtractor_, GeneralizationMaximalRotation).Public().Id(301).Default(128).Range(0, 128),
    Y_FIELD_MEMBER(YFExtractor_, GeneralizationMinMinutiaCount).Public().Id(319)
        .Procs(nullptr, MemberProc<YfeSetGeneralizationMinMinutiaCount>()),
    Y_FIELD_MEMBER(YFExtractor_, GeneralizationBestTemplateCount).Public().Id(310).Default(1),
    YFE_FULL_PARAMETERS(Y_PARAMETER_BLOCK_ROW, (YFExtractor_, Params))                             // Params.*
    YFE_LIGHT_PARAMETERS(Y_PARAMETER_BLOCK_ROW, (YFExtractor_, LightParams))                       // LightParams.*
};
// With 33 rows written out, a total of 168 leaves 135 for the two macro lists. A parameter added
// at the top level or to either list changes that total.
static_assert(std::size(kYFExtractorMembers) == kYFExtractorMemberCount, "168 member rows");
