// The face steps of identification: the probe's face records are loaded
// once into the matcher data list, every gallery face part is walked record
// by record against each probe record, the best comparison of each probe
// record is reported in the details, and the best of all, adjusted for the
// number of comparisons, is the face score.
#include "biometrics/matching/matching_internal.h"

namespace {

// The stored records of a face template part.
struct StoredFaces {
  YInt32 count = 0;
  const void* records[kYTemplateMaxRecordCount];
  YSizeType sizes[kYTemplateMaxRecordCount];
};

YResult ReadFaces(const void* pTemplate, YSizeType templateSize, StoredFaces* pFaces) noexcept {
  return YLTemplateReadRecords(pTemplate, templateSize, nullptr, nullptr, nullptr, &pFaces->count, pFaces->records,
                               pFaces->sizes);
}

}  // namespace

YResult YLMatchIdentifyStart(const void* pTemplate, YSizeType templateSize, const YLMatchCoreParams* pParams,
                             YUInt32* pCount, YList* pDataList, HYMatchingDetails hMatchingDetails) noexcept {
  Y_CHECK_ARG_NULL(pTemplate);
  Y_CHECK_ARG_NULL(pParams);
  Y_CHECK_ARG_NULL(pDataList);
  Y_CHECK_ARG_NULL(pCount);
  StoredFaces stored;
  Y_CHECK(ReadFaces(pTemplate, templateSize, &stored));
  Y_CHECK(YMatcherPrepareProbes<YLMatchData>(
      stored.count, pDataList, ybtFace, hMatchingDetails, YLMatchCreateData, YLMatchFreeData,
      [&](YLMatchData* pData, YInt32 i, HYMatchingDetails* phItem) {
        return YLMatchLoadRecord(pData, stored.records[i], stored.sizes[i], pParams, phItem);
      }));
  *pCount = static_cast<YUInt32>(stored.count);
  return Y_OK;
}

YResult YLMatchIdentifyNext(const YLMatchParams* pBlock, YUInt32 count, const YList* pDataList, const void* pTemplate,
                            YSizeType templateSize, HYMatchingDetails hMatchingDetails, YInt32* pScore) noexcept {
  Y_CHECK_ARG_NULL(pDataList);
  Y_CHECK_ARG_NULL(pBlock);
  Y_CHECK_ARG_NULL(pScore);
  StoredFaces stored;
  Y_CHECK(ReadFaces(pTemplate, templateSize, &stored));
  YMatchingDetails_* pDetails = hMatchingDetails != nullptr ? YMatchingDetailsOf(hMatchingDetails) : nullptr;
  if (count > static_cast<YUInt32>(pDataList->count)) return Y_REPORT_CODE(Y_E_INVALID_OPERATION);
  YLMatchData* const* arData = static_cast<YLMatchData* const*>(pDataList->items);
  YInt32 modality = 0;
  YInt32 comparisons = 0;
  for (YUInt32 i = 0; i < count; ++i) {
    YLMatchData* pData = arData[i];
    YInt32 best = 0;
    for (YInt32 j = 0; j < stored.count; ++j) {
      Y_CHECK(YLMatchRecords(pData, stored.records[j], stored.sizes[j], &pBlock->Params));
      ++comparisons;
      if (pData->score <= best) continue;
      if (pDetails != nullptr) {
        if (static_cast<YInt64>(i) >= pDetails->faces.count || pDetails->faces.items[i] == nullptr) {
          return Y_REPORT(Y_E_INVALID_ARGUMENT, u"hMatchingDetails is invalid", u"hMatchingDetails");
        }
        YXMatchingDetails_* pItem = YXMatchingDetailsOf(pDetails->faces.items[i]);
        pItem->base.score = pData->score;
        pItem->base.rawScore = pData->similarity;
        pItem->matchedIndex = j;
      }
      best = pData->score;
    }
    if (best > modality) {
      modality = best;
      if (pDetails != nullptr) pDetails->facesMatchedIndex = static_cast<YInt32>(i);
    }
  }
  // Every probe x gallery pair counts: the more comparisons, the likelier a
  // high best by chance.
  if (modality != 0 && pBlock->Params.NormalizationUse) modality = YMAdjustScoreByCount(comparisons, modality);
  if (pDetails != nullptr) pDetails->faces.score = modality;
  *pScore = modality;
  return Y_OK;
}

YResult YLMatchIdentifyEnd(YUInt32* pCount, YList* pDataList) noexcept {
  Y_CHECK_ARG_NULL(pCount);
  (void)pDataList;
  *pCount = 0;
  return Y_OK;
}

YResult YLMatchRowStart(const YMatcher_* pMatcher, const void* pTemplate, YSizeType templateSize,
                        YMatcherProbeState* pState, HYMatchingDetails hMatchingDetails) noexcept {
  return YLMatchIdentifyStart(pTemplate, templateSize, &pMatcher->faces.Params, &pState->recordCount,
                              &pState->matchData, hMatchingDetails);
}

YResult YLMatchRowNext(const YMatcher_* pMatcher, const YMatcherProbeState* pState, const void* pTemplate,
                       YSizeType templateSize, HYMatchingDetails hMatchingDetails, YInt32* pScore) noexcept {
  return YLMatchIdentifyNext(&pMatcher->faces, pState->recordCount, &pState->matchData, pTemplate, templateSize,
                             hMatchingDetails, pScore);
}

YResult YLMatchRowEnd(YMatcherProbeState* pState) noexcept {
  return YLMatchIdentifyEnd(&pState->recordCount, &pState->matchData);
}

YResult YLMatchRowFreeData(void* pData) noexcept { return YLMatchFreeData(static_cast<YLMatchData*>(pData)); }
