// Self-match quality: the six minutia sets of a new record (main, inverted,
// not filtered, both, and the two light sets) saved as six one-set templates
// and matched all against all with an internal matcher at half its distance
// and angle tolerances.  Where the sets agree the features are reliable: each
// sub-record's quality grows with its consistency counts against the others,
// the record's with the mean cross score over the mean self score.
#include "biometrics/extraction/pipelines_private.h"
#include "biometrics/matching/matching_internal.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr YInt32 kSetCount = kYFSubRecordCount;

// The largest rotation the matcher's MaximalRotation parameters take.
constexpr YUInt8 kMaxMaximalRotation = 128;

YUInt8 ToQualityByte(YInt64 q) noexcept { return static_cast<YUInt8>(q < 0 ? 0 : q > 254 ? 255 : q); }

// What the rating holds: released on every path, the templates first, then
// the clone; the matcher block it matches with.
struct SelfMatch {
  ycore::Ref<HYObject> clone;
  YFMatchParams block;
  ycore::Block templates[kSetCount];
  YSizeType templateSizes[kSetCount] = {};
};

// The sector types that store only ridge counts, with indexes; any other
// type as it is.
YFRidgeCountsType WithIndexes(YFRidgeCountsType type) noexcept {
  return type == yfrctFourNeighbors    ? yfrctFourNeighborsWithIndexes
         : type == yfrctEightNeighbors ? yfrctEightNeighborsWithIndexes
                                       : type;
}

// One template per sub-record: a clone of the record without extra
// sub-records, sub-record k in its main place.
YResult SaveTemplates(HYFRecord hRecord, bool isPalm, SelfMatch* pState) noexcept {
  YFRecord_* pRecord = YFRecordOfUnchecked(hRecord);
  for (YInt32 k = 0; k < kSetCount; k++) {
    if (pRecord->subRecords[k] == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  }
  Y_CHECK(YObjectClone(hRecord, pState->clone.out()));
  YFRecord_* pClone = YFRecordOfUnchecked(pState->clone.get());
  for (YInt32 k = 1; k < kSetCount; k++) Y_CHECK(YFSubRecordClear(pClone->subRecords[k]));
  pClone->subRecordTypes = 0;
  const YFRidgeCountsType indexedType = WithIndexes(pClone->ridgeCountsType);
  const bool index = !isPalm && indexedType != pClone->ridgeCountsType &&
                     (pClone->header.flags & YFR_PACKED_NEIGHBORS) == 0;
  if (index) Y_CHECK(YFRecordSetRidgeCountsType(pState->clone.get(), indexedType));
  HYFSubRecord hMain = pClone->subRecords[kYFSubRecordMain];
  for (YInt32 k = 0; k < kSetCount; k++) {
    if (k > 0) Y_CHECK(YFSubRecordCopy(hMain, pRecord->subRecords[k]));
    if (index) Y_CHECK(YFExtractIndexNeighbors(hMain, indexedType));
    YSizeType size = 0;
    Y_CHECK(YObjectGetSize(pState->clone.get(), 0, &size));
    Y_CHECK(YMemoryAllocate(size, pState->templates[k].out()));
    YSizeType written = 0;
    Y_CHECK(YObjectSaveToMemory(pState->clone.get(), pState->templates[k].get(), size, 0, &written));
    if (written != size) return Y_REPORT_CODE(Y_E_OPERATION_FAILED);
    pState->templateSizes[k] = size;
    Y_CHECK(YFSubRecordClear(hMain));
  }
  return Y_OK;
}

// The matcher block the rating matches with: a new matcher's finger (palm)
// block with every score reported, the extractor's scanner mode, half the
// distance and angle tolerances, the extractor's choice of attributes and
// rotation, sub-record scores normalised, record scores not.  The rating
// reads only the scores and the consistency counts, which the matcher gives
// alike without the mated minutiae: it is not asked for them.  The block is
// written directly, no matcher made for it; a mode outside the matcher's
// list and a rotation above its maximum are refused as the matcher's
// parameters refuse them.
YResult SetUpBlock(const YFExtractor_* pExtractor, YFMatchParams* pBlock) noexcept {
  const bool isPalm = pExtractor->isPalm != 0;
  YFMatchDefaultParams(isPalm ? Y_TRUE : Y_FALSE, pBlock);
  if (!isPalm) {
    const bool listed = std::any_of(std::begin(kYFScannerModes), std::end(kYFScannerModes),
                                    [&](const YFScannerMode& mode) { return mode.mode == pExtractor->Mode; });
    if (!listed) {
      return Y_REPORT(Y_E_INVALID_ARGUMENT, u"Value pValue points to is not in property standard values list",
                      nullptr);
    }
    YFMatchSetMode(pBlock, pExtractor->Mode);
  }
  YFMatchCoreParams& p = pBlock->Params;
  p.MaxNeighborAngleDiff = static_cast<YUInt8>(p.MaxNeighborAngleDiff / 2);
  p.MaxNeighborDistDiff /= 2;
  p.MaxAngleDiff = static_cast<YUInt8>(p.MaxAngleDiff / 2);
  p.MaxDistDiff /= 2;
  p.UseNeighborRidgeCounts = pExtractor->SelfMatchYfmUseNeighborRidgeCounts != 0 ? Y_TRUE : Y_FALSE;
  p.UseCurvatures = pExtractor->SelfMatchYfmUseCurvatures != 0 ? Y_TRUE : Y_FALSE;
  p.UseGs = pExtractor->SelfMatchYfmUseGs != 0 ? Y_TRUE : Y_FALSE;
  if (pExtractor->SelfMatchMaximalRotation > kMaxMaximalRotation) {
    return ycore::ReportOutOfRange(u"Value pValue points to is greater than maximal property value", nullptr);
  }
  pBlock->MaximalRotation = pExtractor->SelfMatchMaximalRotation;
  p.SubRecordNormalizeScore = Y_TRUE;
  p.NormalizeScore = Y_FALSE;
  p.FillFullMatchingDetails = Y_FALSE;
  return Y_OK;
}

// The matcher's working data for the six probes, released first.
struct MatchData {
  YFMatchData* pData = nullptr;
  MatchData() = default;
  MatchData(const MatchData&) = delete;
  MatchData& operator=(const MatchData&) = delete;
  ~MatchData() { YFMatchFreeData(pData); }
};

// The one record of template k as identification reads it: the fingers part
// (palms for a palm extractor) and its only record; -3 when the part or the
// record is missing (the details would then hold no item).
YResult TemplateRecord(const SelfMatch& state, bool isPalm, YInt32 k, const void** ppRecord, YSizeType* pSize,
                       YBoolean* pIsPalm) noexcept {
  const void* pPart = nullptr;
  YSizeType partSize = 0;
  const void** arppParts[kYTemplatePartCount] = {};
  YSizeType* arpSizes[kYTemplatePartCount] = {};
  const YInt32 part = isPalm ? kYTemplatePalms : kYTemplateFingers;
  arppParts[part] = &pPart;
  arpSizes[part] = &partSize;
  Y_CHECK(YTemplateReadPartsOf(state.templates[k].get(), state.templateSizes[k], nullptr, nullptr, nullptr, arppParts,
                               arpSizes));
  if (pPart == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  YInt32 count = 0;
  const void* records[YFT_MAX_RECORD_COUNT];
  YSizeType sizes[YFT_MAX_RECORD_COUNT];
  Y_CHECK(YFTemplateReadRecords(pPart, partSize, pIsPalm, nullptr, nullptr, nullptr, &count, records, sizes));
  if (count != 1) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  *ppRecord = records[0];
  *pSize = sizes[0];
  return Y_OK;
}

// Every probe i against every template j with the matcher's finger (palm)
// block: S[i][j] the modality's score, V[i][j] the consistency count of the
// main sub-record pair.  Each probe is prepared once and every template read
// once; the scores and counts are those identification reports in its
// details, which the rating does not need otherwise.
YResult MatchAll(const SelfMatch& state, bool isPalm, YInt32 (*S)[kSetCount], YInt32 (*V)[kSetCount]) noexcept {
  const YFMatchParams* pBlock = &state.block;
  const void* records[kSetCount] = {};
  YSizeType sizes[kSetCount] = {};
  YBoolean recordIsPalm[kSetCount] = {};
  for (YInt32 k = 0; k < kSetCount; k++) {
    Y_CHECK(TemplateRecord(state, isPalm, k, &records[k], &sizes[k], &recordIsPalm[k]));
  }
  MatchData data;
  Y_CHECK(YFMatchCreateData(recordIsPalm[0], &pBlock->Params, &data.pData));
  data.pData->keepsNoGallery = Y_TRUE;
  for (YInt32 i = 0; i < kSetCount; i++) {
    if (data.pData->isPalm != recordIsPalm[i]) {
      return ycore::ReportInvalidArgument(u"Passed finger YFRecord to palm YFMatcher or vice versa", nullptr);
    }
    Y_CHECK(YFMatchPrepareProbe(data.pData, recordIsPalm[i], records[i], sizes[i], &pBlock->Params, nullptr));
    for (YInt32 j = 0; j < kSetCount; j++) {
      Y_CHECK(YFMatchScoreRecord(pBlock, data.pData, records[j], sizes[j], &S[i][j], &V[i][j]));
    }
  }
  return Y_OK;
}

}  // namespace

YUInt8 YFExtractSubRecordQuality(YInt64 n, YInt64 sumV, YInt64 vSelf) noexcept {
  YInt64 d = vSelf * n;
  return ToQualityByte(d == 0 ? 0 : (d + 1020 * sumV) / (2 * d));
}

YUInt8 YFExtractRecordQuality(YInt64 sumSelf, YInt64 cntSelf, YInt64 sumOther, YInt64 cntOther,
                              YBoolean poreFiltering) noexcept {
  YInt64 d = sumSelf * cntOther;
  YInt64 q = d == 0 ? 0 : (d + 5100 * sumOther * cntSelf) / (2 * d);
  if (poreFiltering) q = (777 * q + 500) / 1000;
  return ToQualityByte(q);
}

YResult YFExtractIndexNeighbors(HYFSubRecord hSubRecord, YFRidgeCountsType type) noexcept {
  Y_CHECK_ARG_NULL(hSubRecord);
  YFSubRecord_* pSet = YFSubRecordOfUnchecked(hSubRecord);
  const YInt32 slots = (type & ~4) == yfrctFourNeighbors ? 4 : 8;
  YFNeighborEntry* arEntries = YFSubRecordEntries(pSet);
  for (YInt32 i = 0; i < pSet->neighbors.count; i++) {
    YFNeighborEntry& entry = arEntries[i];
    for (YInt32 s = 0; s < kYFMaxNeighborCount; s++) {
      YFMinutiaNeighbor& slot = entry.slots[s];
      YUInt8 kept = 255;
      if (s < slots && slot.Index != -1 && slot.RidgeCount != 255) kept = slot.RidgeCount < 14 ? slot.RidgeCount : 14;
      slot.Index = -1;
      slot.RidgeCount = kept;
    }
    entry.count = slots;
  }
  Y_CHECK(YFSubRecordBuildNeighbors(hSubRecord, type));
  return YFSubRecordResetEmptyRidgeCounts(hSubRecord);
}

YResult YFExtractSelfMatchQuality(const YFExtractor_& extractor, HYFRecord hRecord) noexcept {
  Y_CHECK_ARG_NULL(hRecord);
  const YFExtractor_* pExtractor = &extractor;
  const bool isPalm = pExtractor->isPalm != 0;
  SelfMatch state;
  Y_CHECK(SaveTemplates(hRecord, isPalm, &state));
  Y_CHECK(SetUpBlock(pExtractor, &state.block));
  YInt32 S[kSetCount][kSetCount] = {}, V[kSetCount][kSetCount] = {};
  Y_CHECK(MatchAll(state, isPalm, S, V));

  // Sums are 64-bit: six sets of 32-bit scores can pass the 32-bit range.
  YFRecord_* pRecord = YFRecordOfUnchecked(hRecord);
  YInt64 cntOther = 0, sumOther = 0, cntSelf = 0, sumSelf = 0;
  for (YInt32 k = 0; k < kSetCount; k++) {
    if (pRecord->subRecords[k] == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
    YInt64 n = 0, sumV = 0;
    for (YInt32 j = 0; j < kSetCount; j++) {
      if (S[k][j] == -1) continue;  // missing
      n++;
      sumV += V[k][j];
      if (j != k) {
        cntOther++;
        sumOther += S[k][j];
      }
    }
    const bool self = S[k][k] != -1;
    if (self) {
      sumSelf += S[k][k];
      cntSelf++;
    }
    if (pExtractor->UseSubRecordQualities) {
      YUInt8 quality = self ? YFExtractSubRecordQuality(n, sumV, V[k][k]) : 255;
      Y_CHECK(YFSubRecordSetQuality(pRecord->subRecords[k], quality));
    }
  }
  if (pExtractor->UseQuality) {
    pRecord->quality =
        YFExtractRecordQuality(sumSelf, cntSelf, sumOther, cntOther, pExtractor->Params.UsePoreFiltering);
  }
  pRecord->subRecordTypes = YFExtractSubRecordMask(pExtractor->TemplateSize);
  return Y_OK;
}

YResult YFExtractSelfMatchQuality(HYFExtractor hExtractor, HYFRecord hRecord) noexcept {
  Y_CHECK_ARG_NULL(hExtractor);
  return YFExtractSelfMatchQuality(*YFExtractorOfUnchecked(hExtractor), hRecord);
}
