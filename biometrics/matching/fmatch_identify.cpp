// The finger and palm steps of identification: the probe's records are
// prepared once into the matcher data list, every gallery part is walked
// record by record against each probe record whose position it may hold, the
// best comparison of each probe record is reported in the details, and the
// per-record bests become the modality score.  Also the ridge-counts
// preparation of template objects for a matcher's parameters.
#include "biometrics/matching/matching_internal.h"

namespace {

// The palm positions a probe position is compared with (21..36, both ways).
constexpr YInt32 kFirstTablePalm = yfpRightFullPalm;
constexpr YInt32 kTablePalmCount = 16;

struct PalmRow {
  YInt32 probe;
  YInt32 gallery[7];
};
constexpr PalmRow kPalmRows[kTablePalmCount] = {
    {21, {21, 25, 26, 29, 31, 32, 33}},  // RightFullPalm
    {22, {22}},                          // RightWritersPalm
    {23, {23, 27, 28, 30, 34, 35, 36}},  // LeftFullPalm
    {24, {24}},                          // LeftWritersPalm
    {25, {21, 25, 32, 33}},              // RightLowerPalm
    {26, {21, 26, 31, 33}},              // RightUpperPalm
    {27, {23, 27, 35, 36}},              // LeftLowerPalm
    {28, {23, 28, 34, 36}},              // LeftUpperPalm
    {29, {21, 29}},                      // RightOther
    {30, {23, 30}},                      // LeftOther
    {31, {21, 26, 31}},                  // RightInterdigital
    {32, {21, 25, 32}},                  // RightThenar
    {33, {21, 25, 26, 33}},              // RightHypothenar
    {34, {23, 28, 34}},                  // LeftInterdigital
    {35, {23, 27, 35}},                  // LeftThenar
    {36, {23, 27, 28, 36}},              // LeftHypothenar
};

struct PalmTable {
  YBoolean compared[kTablePalmCount][kTablePalmCount];
};
constexpr PalmTable MakePalmTable() {
  PalmTable table{};
  for (const PalmRow& row : kPalmRows) {
    for (YInt32 gallery : row.gallery) {
      if (gallery != 0) table.compared[row.probe - kFirstTablePalm][gallery - kFirstTablePalm] = Y_TRUE;
    }
  }
  return table;
}
constexpr PalmTable kPalmTable = MakePalmTable();

constexpr bool PalmTableIsSymmetric() {
  for (YInt32 i = 0; i < kTablePalmCount; ++i) {
    for (YInt32 j = 0; j < kTablePalmCount; ++j) {
      if (kPalmTable.compared[i][j] != kPalmTable.compared[j][i]) return false;
    }
  }
  return true;
}
static_assert(PalmTableIsSymmetric(), "the palm position relation is symmetric");

bool InPalmTable(YInt32 position) { return position >= kFirstTablePalm && position < kFirstTablePalm + kTablePalmCount; }

// The normalised score of matched probe records whose bests add up to sum:
// sum x F(matched) / (1000 x matched), rounded half up, in 64 bits and
// clamped to the 32-bit range.
YInt64 NormalizedScore(YInt64 sum, YInt64 matched) {
  YInt64 f = matched == 1 ? 1000 : matched == 2 ? 1330 : matched <= 4 ? 1620 : matched <= 8 ? 1950 : 2070;
  YInt64 score = (sum * f + 500 * matched) * 2 / (2000 * matched);
  return score > INT32_MAX ? INT32_MAX : score;
}

// The stored records of a finger or palm template part.
struct StoredRecords {
  YBoolean isPalm = Y_FALSE;
  YInt32 count = 0;
  const void* records[YFT_MAX_RECORD_COUNT];
  YSizeType sizes[YFT_MAX_RECORD_COUNT];
};

YResult ReadRecords(const void* pTemplate, YSizeType templateSize, StoredRecords* pRecords) noexcept {
  return YFTemplateReadRecords(pTemplate, templateSize, &pRecords->isPalm, nullptr, nullptr, nullptr, &pRecords->count,
                               pRecords->records, pRecords->sizes);
}

}  // namespace

YBoolean YFMatchArePositionsCompared(YBoolean isPalm, YInt32 probePosition, YInt32 galleryPosition) noexcept {
  if (!isPalm) {
    return probePosition == yfpUnknown || galleryPosition == yfpUnknown || probePosition == galleryPosition;
  }
  // UnknownPalm matches every position; beyond it only the table's pairs,
  // and positions outside the table are compared with nothing else.
  if (probePosition == yfpUnknownPalm || galleryPosition == yfpUnknownPalm) return Y_TRUE;
  if (!InPalmTable(probePosition) || !InPalmTable(galleryPosition)) return Y_FALSE;
  return kPalmTable.compared[probePosition - kFirstTablePalm][galleryPosition - kFirstTablePalm];
}

YResult YFMatchIdentifyStart(const void* pTemplate, YSizeType templateSize, const YFMatchCoreParams* pParams,
                             YUInt32* pCount, YList* pDataList, HYMatchingDetails hMatchingDetails) noexcept {
  Y_CHECK_ARG_NULL(pTemplate);
  Y_CHECK_ARG_NULL(pParams);
  Y_CHECK_ARG_NULL(pDataList);
  Y_CHECK_ARG_NULL(pCount);
  StoredRecords stored;
  Y_CHECK(ReadRecords(pTemplate, templateSize, &stored));
  Y_CHECK(YMatcherPrepareProbes<YFMatchData>(
      stored.count, pDataList, stored.isPalm ? ybtPalm : ybtFinger, hMatchingDetails,
      [&](YFMatchData** ppData) { return YFMatchCreateData(stored.isPalm, pParams, ppData); }, YFMatchFreeData,
      [&](YFMatchData* pData, YInt32 i, HYMatchingDetails* phItem) {
        if (pData->isPalm != stored.isPalm) {
          // A list entry made for the other kind (a finger template whose
          // records are palms, or the reverse) cannot take the record.
          return ycore::ReportInvalidArgument(u"Passed finger YFRecord to palm YFMatcher or vice versa", nullptr);
        }
        return YFMatchPrepareProbe(pData, stored.isPalm, stored.records[i], stored.sizes[i], pParams, phItem);
      }));
  // The probe's records meet the same gallery records: one cache keeps them.
  Y_CHECK(YFMatchShareGalleryCache(static_cast<YFMatchData* const*>(pDataList->items), stored.count));
  *pCount = static_cast<YUInt32>(stored.count);
  return Y_OK;
}

YResult YFMatchIdentifyNext(const YFMatchParams* pBlock, YUInt32 count, const YList* pDataList, const void* pTemplate,
                            YSizeType templateSize, HYMatchingDetails hMatchingDetails, YInt32* pScore) noexcept {
  Y_CHECK_ARG_NULL(pDataList);
  Y_CHECK_ARG_NULL(pBlock);
  Y_CHECK_ARG_NULL(pScore);
  StoredRecords stored;
  Y_CHECK(ReadRecords(pTemplate, templateSize, &stored));
  const YFMatchCoreParams& params = pBlock->Params;
  YBoolean fillFull = hMatchingDetails != nullptr && params.FillFullMatchingDetails ? Y_TRUE : Y_FALSE;
  YMatchingDetailsItems* pItems = nullptr;
  if (hMatchingDetails != nullptr) {
    YMatchingDetails_* pDetails = YMatchingDetailsOfUnchecked(hMatchingDetails);
    pItems = stored.isPalm ? &pDetails->palms : &pDetails->fingers;
  }
  if (count > static_cast<YUInt32>(pDataList->count)) return Y_REPORT_CODE(Y_E_INVALID_OPERATION);
  YFMatchData* const* arData = static_cast<YFMatchData* const*>(pDataList->items);
  // Sums in 64 bits: many probe records or large factors would overflow the
  // 32-bit range; the score is clamped to it at the end.
  YInt64 sum = 0;
  YInt64 matched = 0;
  YInt64 score = -1;
  for (YUInt32 j = 0; j < count && score < 0; ++j) {
    YFMatchData* pData = arData[j];
    YInt32 probePosition = YFRecordOfUnchecked(pData->probe.hRecord)->position;
    YInt32 best = 0;
    YInt32 compared = 0;
    for (YInt32 l = 0; l < stored.count; ++l) {
      YSizeType size = 0;
      YFPosition galleryPosition = 0;
      Y_CHECK(YFRecordPeekSizeAndPosition(stored.records[l], stored.sizes[l], &size, &galleryPosition));
      if (!YFMatchArePositionsCompared(pBlock->isPalm, probePosition, galleryPosition)) continue;
      Y_CHECK(YFMatchRecords(pData, pBlock->isPalm, stored.records[l], stored.sizes[l], &params,
                             pBlock->MaximalRotation, fillFull));
      YInt32 pairScore = YMatchingDetailsBaseOfUnchecked(pData->hDetails)->score;
      if (pairScore > best) {
        if (pItems != nullptr) Y_CHECK(YMatcherCopyBestItem(pItems, j, pData->hDetails, l));
        best = pairScore;
      }
      ++compared;
    }
    sum += best;
    if (compared > 0 && params.NormalizeScore) {
      ++matched;
      if (matched == pBlock->MinMatchedCount && NormalizedScore(sum, matched) < pBlock->MinMatchedCountThreshold) {
        score = 0;
      }
    }
  }
  if (score < 0) {
    if (matched > 0 && sum != 0 && params.NormalizeScore) {
      score = NormalizedScore(sum, matched);
    } else {
      score = sum > INT32_MAX ? INT32_MAX : sum;
    }
  }
  if (pItems != nullptr) pItems->score = static_cast<YInt32>(score);
  *pScore = static_cast<YInt32>(score);
  return Y_OK;
}

YResult YFMatchScoreRecord(const YFMatchParams* pBlock, YFMatchData* pData, const void* pRecord, YSizeType recordSize,
                           YInt32* pScore, YInt32* pConsistencyCount) noexcept {
  Y_CHECK_ARG_NULL(pBlock);
  Y_CHECK_ARG_NULL(pData);
  Y_CHECK_ARG_NULL(pScore);
  Y_CHECK_ARG_NULL(pConsistencyCount);
  const YFMatchCoreParams& params = pBlock->Params;
  YInt32 probePosition = YFRecordOfUnchecked(pData->probe.hRecord)->position;
  YSizeType size = 0;
  YFPosition galleryPosition = 0;
  Y_CHECK(YFRecordPeekSizeAndPosition(pRecord, recordSize, &size, &galleryPosition));
  YInt64 best = 0;
  YInt32 count = -1;
  const bool compared = YFMatchArePositionsCompared(pBlock->isPalm, probePosition, galleryPosition) != 0;
  if (compared) {
    Y_CHECK(YFMatchRecords(pData, pBlock->isPalm, pRecord, recordSize, &params, pBlock->MaximalRotation, Y_FALSE));
    YInt32 pairScore = YMatchingDetailsBaseOfUnchecked(pData->hDetails)->score;
    if (pairScore > 0) {
      best = pairScore;
      HYMatchingDetails hSub = YFMatchingDetailsOfUnchecked(pData->hDetails)->subDetails[kYFSubRecordMain];
      if (hSub == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
      count = YFSubMatchingDetailsOfUnchecked(hSub)->consistencyCount;
    }
  }
  YInt64 score = best > INT32_MAX ? INT32_MAX : best;
  if (compared && params.NormalizeScore) {
    // One matched probe record: the cut at the minimal matched count when
    // that count is 1, else the normalised best.
    if (pBlock->MinMatchedCount == 1 && NormalizedScore(best, 1) < pBlock->MinMatchedCountThreshold) {
      score = 0;
    } else if (best != 0) {
      score = NormalizedScore(best, 1);
    }
  }
  *pScore = static_cast<YInt32>(score);
  *pConsistencyCount = count;
  return Y_OK;
}

YResult YFMatchIdentifyEnd(YUInt32* pCount, YList* pDataList) noexcept {
  Y_CHECK_ARG_NULL(pCount);
  (void)pDataList;
  *pCount = 0;
  return Y_OK;
}

YResult YFMatchPrepareRecord(const YFMatchParams* pBlock, HYFRecord hRecord) noexcept {
  Y_CHECK_ARG_NULL(pBlock);
  return YFRecordSetRidgeCountsType(hRecord, pBlock->Params.UseFourNeighbors ? yfrctFourNeighborsWithIndexes
                                                                             : yfrctEightNeighborsWithIndexes);
}

YResult YFMatchPrepareTemplate(const YFMatchParams* pBlock, HYFTemplate hTemplate) noexcept {
  Y_CHECK_ARG_NULL(pBlock);
  YInt32 count = 0;
  Y_CHECK(YFTemplateGetRecordCount(hTemplate, &count));
  for (YInt32 i = 0; i < count; ++i) {
    HYObject hRecord = nullptr;
    Y_CHECK(YFTemplateGetRecord(hTemplate, i, &hRecord));
    YResult result = YFMatchPrepareRecord(pBlock, hRecord);
    YResult released = YObjectUnref(hRecord);
    Y_CHECK(result);
    Y_CHECK(released);
  }
  return Y_OK;
}
