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
const YInt32 kYFExtractModeParamsRowCount = static_cast<YInt32>(std::size(kYFExtractModeParamsRows));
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
const YInt32 kYFExtractModeLightParamsRowCount = static_cast<YInt32>(std::size(kYFExtractModeLightParamsRows));
static_assert(std::size(kYFExtractModeLightParamsRows) == 5, "5 Modes retune the light block");

#define YFE_TOP(field) Y_MEMBER(YFExtractor_, field, u"" #field).Public()
#define YFE_TOP_BOOLEAN(field) Y_BOOLEAN_MEMBER(YFExtractor_, field, u"" #field).Public()
#define YFE_TOP_ENUM(field, typeOf) Y_MEMBER_OF(YFExtractor_, field, u"" #field, typeOf).Public()
#define YFE_HOOK(proc) Procs(nullptr, MemberProc(proc))

YMemberInfo kYFExtractorMembers[kYFExtractorMemberCount] = {
    YFE_TOP_BOOLEAN(EnableBlockedParams).Id(1).Default(0),
    YFE_TOP_BOOLEAN(Crop).Id(200).Default(1),
    YFE_TOP(CropMaxVariance).Id(201).Default(50),
    YFE_TOP(MaxCroppedWidth).Id(211).Default(2147483647).Min(0),
    YFE_TOP(MaxCroppedHeight).Id(212).Default(2147483647).Min(0),
    YFE_TOP(ProcHorzResolution).Id(221).Default(kNativePpi).Min(0),
    YFE_TOP(ProcVertResolution).Id(222).Default(kNativePpi).Min(0),
    YFE_TOP_BOOLEAN(HelpStretch).Id(230).Default(1),
    YFE_TOP(Mode).Id(1000).StdValues(kYFScannerModeStdValues, true).YFE_HOOK(YfeSetMode),
    YFE_TOP_BOOLEAN(ExtractSingularPoints).Id(130).YFE_HOOK(YfeSetExtractSingularPoints),
    YFE_TOP_BOOLEAN(ExtractQualities).Id(111),
    YFE_TOP_BOOLEAN(ExtractCurvatures).Id(112).YFE_HOOK(YfeSetExtractCurvatures),
    YFE_TOP_BOOLEAN(ExtractGs).Id(113).YFE_HOOK(YfeSetExtractGs),
    YFE_TOP_ENUM(ExtractedRidgeCounts, YFRidgeCountsTypeTypeOf).Id(120).YFE_HOOK(YfeSetExtractedRidgeCounts),
    YFE_TOP(MinMinutiaCount).Id(119).YFE_HOOK(YfeSetMinMinutiaCount),
    YFE_TOP(MaxMinutiaCount).Id(110).YFE_HOOK(YfeSetMaxMinutiaCount),
    YFE_TOP(MaxCoreCount).Id(131).YFE_HOOK(YfeSetMaxCoreCount),
    YFE_TOP(MaxDeltaCount).Id(132).YFE_HOOK(YfeSetMaxDeltaCount),
    YFE_TOP(MaxDoubleCoreCount).Id(133).YFE_HOOK(YfeSetMaxDoubleCoreCount),
    YFE_TOP_ENUM(TemplateSize, YfeTemplateSizeTypeOf).Id(100).YFE_HOOK(YfeSetTemplateSize),
    YFE_TOP_ENUM(ExtractMinutiaType, YFMinutiaTypeTypeOf).Id(140).Default(0),
    YFE_TOP_BOOLEAN(UseQuality).Id(900).YFE_HOOK(YfeSetUseQuality),
    YFE_TOP_BOOLEAN(UseSubRecordQualities).Id(990).YFE_HOOK(YfeSetUseSubRecordQualities),
    YFE_TOP(QualityThreshold).Id(910),
    YFE_TOP(SelfMatchMaximalRotation).Id(901).Default(11),
    YFE_TOP_BOOLEAN(SelfMatchYfmUseNeighborRidgeCounts).Id(955).Default(1),
    YFE_TOP_BOOLEAN(SelfMatchYfmUseCurvatures).Id(962).Default(1),
    YFE_TOP_BOOLEAN(SelfMatchYfmUseGs).Id(964).Default(1),
    YFE_TOP_ENUM(ReturnedImage, YfeReturnedImageTypeOf).Id(190).YFE_HOOK(YfeSetReturnedImage),
    YFE_TOP(GeneralizationThreshold).Id(300).Default(60).Min(0),
    YFE_TOP(GeneralizationMaximalRotation).Id(301).Default(128).Range(0, 128),
    YFE_TOP(GeneralizationMinMinutiaCount).Id(319).YFE_HOOK(YfeSetGeneralizationMinMinutiaCount),
    YFE_TOP(GeneralizationBestTemplateCount).Id(310).Default(1),
    YFE_FULL_PARAMETERS(Y_PARAMETER_BLOCK_ROW, (YFExtractor_, Params))                             // Params.*
    YFE_LIGHT_PARAMETERS(Y_PARAMETER_BLOCK_ROW, (YFExtractor_, LightParams))                       // LightParams.*
};
static_assert(std::size(kYFExtractorMembers) == kYFExtractorMemberCount, "168 member rows");
