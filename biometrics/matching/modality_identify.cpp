// The face and iris steps of identification: the probe's records are
// loaded once into the modality's matcher data list, every gallery part is
// walked record by record against each probe record, and the best
// comparison of each probe record is reported in the details.  The best
// face of all, adjusted for the number of comparisons, is the face score;
// the irises fuse their per-eye bests.
#include "biometrics/matching/matching_internal.h"

namespace {

// The stored records of a face or iris template part.
struct StoredRecords {
  YInt32 count = 0;
  const void* records[kYTemplateMaxRecordCount];
  YSizeType sizes[kYTemplateMaxRecordCount];
};

// The record reader of a face or iris template part (YLTemplateReadRecords,
// YETemplateReadRecords).
using ReadRecordsProc = YResult (*)(const void* pBuffer, YSizeType bufferSize, YUInt16* pVersion, YUInt32* pSize,
                                    YUInt8* pHeaderSize, YInt32* pRecordCount, const void** arpRecords,
                                    YSizeType* arRecordSizes) noexcept;

YResult ReadStored(ReadRecordsProc read, const void* pTemplate, YSizeType templateSize,
                   StoredRecords* pStored) noexcept {
  return read(pTemplate, templateSize, nullptr, nullptr, nullptr, &pStored->count, pStored->records, pStored->sizes);
}

// The preparation of a face or iris probe part: each record is loaded into
// its list entry with create, release and load of the modality's data.
template <typename Data, typename Params, typename Create, typename Release, typename Load>
YResult StartRecords(ReadRecordsProc read, YBiometricType modality, const void* pTemplate, YSizeType templateSize,
                     const Params* pParams, YUInt32* pCount, YList* pDataList, HYMatchingDetails hMatchingDetails,
                     Create create, Release release, Load load) noexcept {
  Y_CHECK_ARG_NULL(pTemplate);
  Y_CHECK_ARG_NULL(pParams);
  Y_CHECK_ARG_NULL(pDataList);
  Y_CHECK_ARG_NULL(pCount);
  StoredRecords stored;
  Y_CHECK(ReadStored(read, pTemplate, templateSize, &stored));
  Y_CHECK(YMatcherPrepareProbes<Data>(stored.count, pDataList, modality, hMatchingDetails, create, release,
                                      [&](Data* pData, YInt32 i, HYMatchingDetails* phItem) {
                                        return load(pData, stored.records[i], stored.sizes[i], pParams, phItem);
                                      }));
  *pCount = static_cast<YUInt32>(stored.count);
  return Y_OK;
}

// Release of a face or iris probe: the list and its entries stay.
YResult EndRecords(YUInt32* pCount) noexcept {
  Y_CHECK_ARG_NULL(pCount);
  *pCount = 0;
  return Y_OK;
}

}  // namespace

YResult YLMatchIdentifyStart(const void* pTemplate, YSizeType templateSize, const YLMatchCoreParams* pParams,
                             YUInt32* pCount, YList* pDataList, HYMatchingDetails hMatchingDetails) noexcept {
  return StartRecords<YLMatchData>(YLTemplateReadRecords, ybtFace, pTemplate, templateSize, pParams, pCount,
                                   pDataList, hMatchingDetails, YLMatchCreateData, YLMatchFreeData, YLMatchLoadRecord);
}

YResult YLMatchIdentifyNext(const YLMatchParams* pBlock, YUInt32 count, const YList* pDataList, const void* pTemplate,
                            YSizeType templateSize, HYMatchingDetails hMatchingDetails, YInt32* pScore) noexcept {
  Y_CHECK_ARG_NULL(pDataList);
  Y_CHECK_ARG_NULL(pBlock);
  Y_CHECK_ARG_NULL(pScore);
  StoredRecords stored;
  Y_CHECK(ReadStored(YLTemplateReadRecords, pTemplate, templateSize, &stored));
  YMatchingDetails_* pDetails = hMatchingDetails != nullptr ? YMatchingDetailsOfUnchecked(hMatchingDetails) : nullptr;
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
          return Y_REPORT_INVALID_ARG(hMatchingDetails);
        }
        YXMatchingDetails_* pItem = YXMatchingDetailsOfUnchecked(pDetails->faces.items[i]);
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

YResult YLMatchIdentifyEnd(YUInt32* pCount, YList*) noexcept { return EndRecords(pCount); }

// ---- Irises ----------------------------------------------------------------------------------

// The iris steps: each probe eye is compared with the gallery eyes of its
// own position (or of an unset one), its best comparison is reported in the
// details, and the bests, each adjusted for its number of comparisons, are
// fused into the iris score.
namespace {

YInt32 ClampSum(YInt64 sum) { return sum > INT32_MAX ? INT32_MAX : static_cast<YInt32>(sum); }

}  // namespace

YResult YMatcherCopyBestItem(YMatchingDetailsItems* pItems, YUInt32 index, HYMatchingDetails hPairDetails,
                             YInt32 matchedIndex) noexcept {
  if (static_cast<YInt64>(index) >= pItems->count || pItems->items[index] == nullptr) {
    return Y_REPORT_INVALID_ARG(hMatchingDetails);
  }
  YXMatchingDetailsOfUnchecked(hPairDetails)->matchedIndex = matchedIndex;
  return YMatchingDetailsBaseCopyFrom(pItems->items[index], hPairDetails);
}

YResult YEMatchIdentifyStart(const void* pTemplate, YSizeType templateSize, const YEMatchCoreParams* pParams,
                             YUInt32* pCount, YList* pDataList, HYMatchingDetails hMatchingDetails) noexcept {
  return StartRecords<YEMatchData>(YETemplateReadRecords, ybtIris, pTemplate, templateSize, pParams, pCount,
                                   pDataList, hMatchingDetails, YEMatchCreateData, YEMatchFreeData, YEMatchLoadRecord);
}

YResult YEMatchIdentifyNext(const YEMatchParams* pBlock, YUInt32 count, const YList* pDataList, const void* pTemplate,
                            YSizeType templateSize, HYMatchingDetails hMatchingDetails, YInt32* pScore) noexcept {
  Y_CHECK_ARG_NULL(pDataList);
  Y_CHECK_ARG_NULL(pBlock);
  Y_CHECK_ARG_NULL(pScore);
  StoredRecords stored;
  Y_CHECK(ReadStored(YETemplateReadRecords, pTemplate, templateSize, &stored));
  YMatchingDetails_* pDetails = hMatchingDetails != nullptr ? YMatchingDetailsOfUnchecked(hMatchingDetails) : nullptr;
  if (count > static_cast<YUInt32>(pDataList->count)) return Y_REPORT_CODE(Y_E_INVALID_OPERATION);
  YEMatchData* const* arData = static_cast<YEMatchData* const*>(pDataList->items);
  const YEMatchCoreParams& params = pBlock->Params;
  // The sum in 64 bits, clamped to the 32-bit range before fusion.
  YInt64 sum = 0;
  YInt32 matched = 0;
  bool stopped = false;
  for (YUInt32 i = 0; i < count && !stopped; ++i) {
    YEMatchData* pData = arData[i];
    YEPosition probePosition = YERecordOfUnchecked(pData->hProbe)->position;
    YInt32 best = 0;
    YInt32 compared = 0;
    for (YInt32 k = 0; k < stored.count; ++k) {
      YEPosition galleryPosition = 0;
      Y_CHECK(YERecordGetPositionFromMemory(stored.records[k], stored.sizes[k], &galleryPosition));
      if (probePosition != 0 && galleryPosition != 0 && probePosition != galleryPosition) continue;
      Y_CHECK(YEMatchRecords(pData, stored.records[k], stored.sizes[k], &params));
      ++compared;
      YInt32 pairScore = YMatchingDetailsBaseOfUnchecked(pData->hDetails)->score;
      if (pairScore <= best) continue;
      if (pDetails != nullptr) Y_CHECK(YMatcherCopyBestItem(&pDetails->irises, i, pData->hDetails, k));
      best = pairScore;
    }
    if (compared > 0 && params.NormalizeScore) {
      ++matched;
      sum += YMAdjustScoreByCount(compared, best);
      if (matched == pBlock->MinMatchedCount && YMFuseScores(matched, ClampSum(sum)) < pBlock->MinMatchedCountThreshold) {
        stopped = true;
      }
    } else {
      sum += best;
    }
  }
  YInt32 modality = 0;
  if (!stopped) {
    modality = matched > 0 && sum != 0 && params.NormalizeScore ? YMFuseScores(matched, ClampSum(sum)) : ClampSum(sum);
  }
  if (pDetails != nullptr) pDetails->irises.score = modality;
  *pScore = modality;
  return Y_OK;
}

YResult YEMatchIdentifyEnd(YUInt32* pCount, YList*) noexcept { return EndRecords(pCount); }

