// YFExtractor: the type and its creation as a finger or palm extractor, the
// parameters reset for the extractor's kind, the scanner Mode applied to
// the two pipeline blocks, the Reset and CopyParameters slots, the set hooks
// of the guarded parameters and the three enumerations of the interface.
#include "biometrics/extraction/extraction_private.h"

#include <iterator>

namespace {

// The two slots tie the type to this file's functions: Reset goes through YfeReset and parameter
// copying through YfeCopyParameters, because both depend on whether the object is a palm or a
// finger extractor, which the member rows alone cannot express.
constexpr YObjectTypeRecord kYFExtractorRecord = ycore::ObjectRecord(YBiometricsModuleOf, {
    .name = u"YFExtractor",
    .instanceSize = sizeof(YFExtractor_),
    .members = kYFExtractorMembers,
    .slots = {.Reset = YfeReset, .CopyParameters = YfeCopyParameters},
});

constexpr YEnumConstant kReturnedImageValues[] = {
    {u"None", yferiNone},
    {u"Binarized", yferiBinarized},
    {u"Skeletonized", yferiSkeletonized},
};
constexpr YEnumConstant kTemplateSizeValues[] = {
    {u"Small", yfetsSmall},
    {u"SmallMedium", yfetsSmallMedium},
    {u"LargeMedium", yfetsLargeMedium},
    {u"Large", yfetsLarge},
};
constexpr YEnumConstant kExtractionStatusValues[] = {
    {u"TemplateCreated", yfeesTemplateCreated},
    {u"TooFewMinutiae", yfeesTooFewMinutiae},
    {u"QualityCheckFailed", yfeesQualityCheckFailed},
    {u"MatchingFailed", yfeesMatchingFailed},
};

constexpr YEnumTypeRecord kReturnedImageRecord = ycore::Int32EnumRecord(
    YBiometricsModuleOf, ycore::Visibility::Public, u"YFE_Returned_Image", u"YFERI", Y_FALSE, kReturnedImageValues);
constexpr YEnumTypeRecord kTemplateSizeRecord = ycore::Int32EnumRecord(
    YBiometricsModuleOf, ycore::Visibility::Public, u"YFE_Template_Size", u"YFETS", Y_FALSE, kTemplateSizeValues);
constexpr YEnumTypeRecord kExtractionStatusRecord = ycore::Int32EnumRecord(
    YBiometricsModuleOf, ycore::Visibility::Public, u"YFE_Extraction_Status", u"YFEES", Y_FALSE,
    kExtractionStatusValues);

// Stores value into *pField when it lies in 0..limit for the extractor's kind.
YResult SetCount(HYObject hObject, YInt32 value, YInt32 fingerLimit, YInt32 palmLimit,
                 YInt32 YFExtractor_::*field) noexcept {
  // The kind check has to come first, because the next line casts the handle unchecked.
  Y_CHECK_ARG_KIND(hObject, YFExtractor);
  YFExtractor_* p = YFExtractorOfUnchecked(hObject);
  // The limit follows the object's kind, so one value can pass for one and fail for the other: a
  // MaxCoreCount of 200 is refused for a finger extractor (limit 15) and stored for a palm one
  // (limit 255).
  YInt32 limit = p->isPalm ? palmLimit : fingerLimit;
  // Both ends are allowed, so 0 and the limit itself are stored. A refused value leaves the field
  // as it was.
  if (value < 0 || value > limit) {
    return ycore::ReportOutOfRange(u"Value pValue points to is out of range", nullptr);
  }
  p->*field = value;
  return Y_OK;
}

// A parameter a palm extractor keeps off (Small) unless EnableBlockedParams is set.
YResult SetBlocked(HYObject hObject, YInt32 value, YInt32 YFExtractor_::*field) noexcept {
  Y_CHECK_ARG_KIND(hObject, YFExtractor);
  YFExtractor_* p = YFExtractorOfUnchecked(hObject);
  // The condition groups as (isPalm && !EnableBlockedParams) ? 0 : value. A blocked value is
  // replaced by 0 and the call still returns Y_OK, so a caller learns of it only by reading the
  // field back. The flag counts at the moment of the call: setting EnableBlockedParams afterwards
  // does not bring back the dropped value, which has to be set again.
  p->*field = p->isPalm && !p->EnableBlockedParams ? 0 : value;
  return Y_OK;
}

YResult SetPlain(HYObject hObject, YInt32 value, YInt32 YFExtractor_::*field) noexcept {
  Y_CHECK_ARG_KIND(hObject, YFExtractor);
  YFExtractorOfUnchecked(hObject)->*field = value;
  return Y_OK;
}

// A negative value means the mode row has no opinion and the field keeps what it holds, while 0 is
// a real setting and is written. From the row for mode 200, the -1 leaves UareU4KTweaks alone and
// the 50 goes into OrientsMinModule.
template <typename T>
void SetIfGiven(T* pField, YInt32 value) {
  if (value >= 0) *pField = static_cast<T>(value);
}

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YFExtractor, kYFExtractorRecord);
Y_DEFINE_TYPE_FUNCTIONS(YfeReturnedImage, kReturnedImageRecord);
Y_DEFINE_TYPE_FUNCTIONS(YfeTemplateSize, kTemplateSizeRecord);
Y_DEFINE_TYPE_FUNCTIONS(YfeExtractionStatus, kExtractionStatusRecord);

extern "C" YResult YfeCreate(HYFExtractor* phExtractor) noexcept { return YfeCreateEx(Y_FALSE, phExtractor); }

// Builds the object in a local reference and hands it over only after the reset has succeeded. The
// output is nulled first, so a failing step leaves the caller with a null handle and not a
// half-prepared extractor.
extern "C" YResult YfeCreateEx(YBoolean isPalm, HYFExtractor* phExtractor) noexcept {
  Y_CHECK_ARG_NULL(phExtractor);
  *phExtractor = nullptr;
  ycore::Ref<HYObject> extractor;
  Y_CHECK(YObjectCreate(YFExtractorTypeOf, extractor.out()));
  // The kind must be stored before YfeResetParameters runs, since that function picks its values
  // by isPalm. Any nonzero argument is stored as 1, which is also what YfeIsPalm later returns.
  YFExtractorOfUnchecked(extractor.get())->isPalm = isPalm != 0 ? 1 : 0;
  Y_CHECK(YfeResetParameters(extractor.get()));
  *phExtractor = extractor.release();
  return Y_OK;
}

extern "C" YResult YfeIsPalm(HYFExtractor hExtractor, YBoolean* pValue) noexcept {
  Y_CHECK_ARG_KIND(hExtractor, YFExtractor);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = YFExtractorOfUnchecked(hExtractor)->isPalm;
  return Y_OK;
}

// Assigns the 17 top-level parameters whose rows in kYFExtractorMembers carry no Default, many of
// them because their start value depends on the kind. A new row without a Default needs an
// assignment here. The fields are written directly, not through the set hooks, so the values must
// respect the hooks' limits by themselves. It reads isPalm but does not change it.
extern "C" YResult YfeResetParameters(HYFExtractor hExtractor) noexcept {
  Y_CHECK_ARG_KIND(hExtractor, YFExtractor);
  YFExtractor_* p = YFExtractorOfUnchecked(hExtractor);
  const bool palm = p->isPalm != 0;
  p->ExtractSingularPoints = palm ? 0 : 1;
  p->ExtractQualities = 1;
  p->ExtractCurvatures = 1;
  p->ExtractGs = 1;
  p->ExtractedRidgeCounts = yfrctEightNeighborsWithIndexes;
  p->ReturnedImage = yferiBinarized;
  p->MinMinutiaCount = palm ? 100 : 10;
  // The maximum counts start at the very limits their set hooks allow, 255 or 65535 minutiae and
  // 15 or 255 for the others, so a caller can only lower them from here.
  p->MaxMinutiaCount = palm ? 65535 : 255;
  p->MaxCoreCount = palm ? 255 : 15;
  p->MaxDeltaCount = palm ? 255 : 15;
  p->MaxDoubleCoreCount = palm ? 255 : 15;
  p->TemplateSize = palm ? yfetsSmall : yfetsLarge;
  p->UseQuality = palm ? 0 : 1;
  p->UseSubRecordQualities = palm ? 0 : 1;
  p->QualityThreshold = palm ? 0 : 100;
  p->GeneralizationMinMinutiaCount = palm ? 100 : 10;
  p->Mode = 0;
  // Mode must be 0 before these calls because both read it from the object. Neither table has a
  // row for 0, so they write nothing to the blocks in that case.
  Y_CHECK(YfeApplyModeToParams(hExtractor));
  return YfeApplyModeToLightParams(hExtractor);
}

// Stores the mode first, since the two functions below take it from the object and not as an
// argument. A mode without a row in either table is still stored and returns Y_OK.
extern "C" YResult YfeApplyMode(HYFExtractor hExtractor, YUInt32 mode) noexcept {
  Y_CHECK_ARG_KIND(hExtractor, YFExtractor);
  YFExtractorOfUnchecked(hExtractor)->Mode = mode;
  Y_CHECK(YfeApplyModeToParams(hExtractor));
  return YfeApplyModeToLightParams(hExtractor);
}

extern "C" YResult YfeApplyModeToParams(HYFExtractor hExtractor) noexcept {
  Y_CHECK_ARG_KIND(hExtractor, YFExtractor);
  YFExtractor_* p = YFExtractorOfUnchecked(hExtractor);
  for (YInt32 i = 0; i < kYFExtractModeParamsRowCount; i++) {
    const YFExtractModeParamsRow& row = kYFExtractModeParamsRows[i];
    // The loop goes on after a match, so several rows for one mode would be applied in table
    // order, the later one winning. Mode 300 has one row: it sets OrientsMinModule to 50,
    // BadAreaMinCoherence to 80 and the thresholds to 102 and 92, and leaves UareU4KTweaks as it
    // is.
    if (row.mode != p->Mode) continue;
    SetIfGiven(&p->Params.UareU4KTweaks, row.uareU4KTweaks);
    SetIfGiven(&p->Params.OrientsMinModule, row.orientsMinModule);
    SetIfGiven(&p->Params.BadAreaMinCoherence, row.badAreaMinCoherence);
    SetIfGiven(&p->Params.BinarizationThreshold1, row.binarizationThreshold1);
    SetIfGiven(&p->Params.BinarizationThreshold2, row.binarizationThreshold2);
  }
  return Y_OK;
}

extern "C" YResult YfeApplyModeToLightParams(HYFExtractor hExtractor) noexcept {
  Y_CHECK_ARG_KIND(hExtractor, YFExtractor);
  YFExtractor_* p = YFExtractorOfUnchecked(hExtractor);
  for (YInt32 i = 0; i < kYFExtractModeLightParamsRowCount; i++) {
    const YFExtractModeLightParamsRow& row = kYFExtractModeLightParamsRows[i];
    // Fewer modes appear here than in the full table. Mode 200 matches nothing and leaves the
    // light block alone, while 810 sets OrientsMinModule and BadAreaMinCoherence to 40 and keeps
    // both windows.
    if (row.mode != p->Mode) continue;
    SetIfGiven(&p->LightParams.UareU4KTweaks, row.uareU4KTweaks);
    SetIfGiven(&p->LightParams.OrientsMinModule, row.orientsMinModule);
    SetIfGiven(&p->LightParams.OrientsWindow, row.orientsWindow);
    SetIfGiven(&p->LightParams.OrientFilteringWindow, row.orientFilteringWindow);
    SetIfGiven(&p->LightParams.BadAreaMinCoherence, row.badAreaMinCoherence);
  }
  return Y_OK;
}

extern "C" YResult YfeReset(HYType hType, HYObject hObject) noexcept {
  if (hObject != nullptr) Y_CHECK_KIND(hObject, YFExtractor);
  // The default reset goes first so that the values chosen by kind are written last and stand.
  Y_CHECK(YObjectDefaultReset(hType, hObject));
  return YfeResetParameters(hObject);
}

extern "C" YResult YfeCopyParameters(HYObject hObject, HYObject hSrcObject) noexcept {
  if (hObject != nullptr) Y_CHECK_KIND(hObject, YFExtractor);
  if (hSrcObject != nullptr) Y_CHECK_KIND(hSrcObject, YFExtractor);
  // The default copy runs before the null checks and the comparison of kinds, so the destination
  // may already have been changed when a mismatch is found below.
  Y_CHECK(YObjectDefaultCopyParameters(hObject, hSrcObject));
  Y_CHECK_ARG_NULL(hObject);
  Y_CHECK_ARG_NULL(hSrcObject);
  YFExtractor_* pDst = YFExtractorOfUnchecked(hObject);
  const YFExtractor_* pSrc = YFExtractorOfUnchecked(hSrcObject);
  if ((pDst->isPalm != 0) != (pSrc->isPalm != 0)) {
    // The values copied already would leave a finger extractor with palm
    // counts no finger record holds: the destination gets its own kind's.
    YResult result = Y_REPORT(Y_E_INVALID_ARGUMENT,
                              u"Both hDstExtractor and hSrcExtractor are either not both palm nor both non-palm",
                              nullptr);
    // The mismatch was reported before this reset and its result kept, so the caller receives that
    // error. The reset's own result is dropped.
    YfeResetParameters(hObject);
    return result;
  }
  // Plain assignments are enough for the limits, as both objects are of one kind here and share
  // the same ranges. Assigning Mode directly, not through YfeSetMode, also keeps the mode rows
  // from being written over the pipeline blocks as the default copy left them.
  pDst->Mode = pSrc->Mode;
  pDst->ExtractSingularPoints = pSrc->ExtractSingularPoints;
  pDst->ExtractQualities = pSrc->ExtractQualities;
  pDst->ExtractCurvatures = pSrc->ExtractCurvatures;
  pDst->ExtractGs = pSrc->ExtractGs;
  pDst->ExtractedRidgeCounts = pSrc->ExtractedRidgeCounts;
  pDst->ReturnedImage = pSrc->ReturnedImage;
  pDst->MinMinutiaCount = pSrc->MinMinutiaCount;
  pDst->MaxMinutiaCount = pSrc->MaxMinutiaCount;
  pDst->MaxCoreCount = pSrc->MaxCoreCount;
  pDst->MaxDeltaCount = pSrc->MaxDeltaCount;
  pDst->MaxDoubleCoreCount = pSrc->MaxDoubleCoreCount;
  pDst->TemplateSize = pSrc->TemplateSize;
  pDst->UseQuality = pSrc->UseQuality;
  pDst->UseSubRecordQualities = pSrc->UseSubRecordQualities;
  pDst->GeneralizationMinMinutiaCount = pSrc->GeneralizationMinMinutiaCount;
  return Y_OK;
}

// Setting the Mode member does more than store a number: it goes through YfeApplyMode and retunes
// both pipeline blocks.
extern "C" YResult YfeSetMode(HYObject hObject, YUInt32 value) noexcept {
  Y_CHECK_ARG_KIND(hObject, YFExtractor);
  return YfeApplyMode(hObject, value);
}

extern "C" YResult YfeSetExtractSingularPoints(HYObject hObject, YBoolean value) noexcept {
  return SetBlocked(hObject, value, &YFExtractor_::ExtractSingularPoints);
}

extern "C" YResult YfeSetExtractCurvatures(HYObject hObject, YBoolean value) noexcept {
  return SetPlain(hObject, value, &YFExtractor_::ExtractCurvatures);
}

extern "C" YResult YfeSetExtractGs(HYObject hObject, YBoolean value) noexcept {
  return SetPlain(hObject, value, &YFExtractor_::ExtractGs);
}

extern "C" YResult YfeSetExtractedRidgeCounts(HYObject hObject, YFRidgeCountsType value) noexcept {
  Y_CHECK_ARG_KIND(hObject, YFExtractor);
  // The accepted values are compared one by one, and anything else is reported before the field is
  // touched.
  if (value != yfrctNone && value != yfrctFourNeighbors && value != yfrctEightNeighbors &&
      value != yfrctFourNeighborsWithIndexes && value != yfrctEightNeighborsWithIndexes) {
    return Y_REPORT_INVALID_ENUM(value);
  }
  YFExtractorOfUnchecked(hObject)->ExtractedRidgeCounts = value;
  return Y_OK;
}

extern "C" YResult YfeSetReturnedImage(HYObject hObject, YfeReturnedImage value) noexcept {
  return SetPlain(hObject, value, &YFExtractor_::ReturnedImage);
}

// The minimum and maximum are each checked against the kind's limit alone, not against each other,
// so they can be set in either order.
extern "C" YResult YfeSetMinMinutiaCount(HYObject hObject, YInt32 value) noexcept {
  return SetCount(hObject, value, 255, 65535, &YFExtractor_::MinMinutiaCount);
}

extern "C" YResult YfeSetMaxMinutiaCount(HYObject hObject, YInt32 value) noexcept {
  return SetCount(hObject, value, 255, 65535, &YFExtractor_::MaxMinutiaCount);
}

extern "C" YResult YfeSetMaxCoreCount(HYObject hObject, YInt32 value) noexcept {
  return SetCount(hObject, value, 15, 255, &YFExtractor_::MaxCoreCount);
}

extern "C" YResult YfeSetMaxDeltaCount(HYObject hObject, YInt32 value) noexcept {
  return SetCount(hObject, value, 15, 255, &YFExtractor_::MaxDeltaCount);
}

extern "C" YResult YfeSetMaxDoubleCoreCount(HYObject hObject, YInt32 value) noexcept {
  return SetCount(hObject, value, 15, 255, &YFExtractor_::MaxDoubleCoreCount);
}

// A palm extractor starts at yfetsSmall and stays there through this hook unless
// EnableBlockedParams is set; a finger extractor starts at yfetsLarge and takes the value passed.
extern "C" YResult YfeSetTemplateSize(HYObject hObject, YfeTemplateSize value) noexcept {
  return SetBlocked(hObject, value, &YFExtractor_::TemplateSize);
}

extern "C" YResult YfeSetUseQuality(HYObject hObject, YBoolean value) noexcept {
  return SetBlocked(hObject, value, &YFExtractor_::UseQuality);
}

extern "C" YResult YfeSetUseSubRecordQualities(HYObject hObject, YBoolean value) noexcept {
  return SetBlocked(hObject, value, &YFExtractor_::UseSubRecordQualities);
}

// Shares the limits of MinMinutiaCount, so 300 is refused for a finger extractor and stored for a
// palm one.
extern "C" YResult YfeSetGeneralizationMinMinutiaCount(HYObject hObject, YInt32 value) noexcept {
  return SetCount(hObject, value, 255, 65535, &YFExtractor_::GeneralizationMinMinutiaCount);
}
