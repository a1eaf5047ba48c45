// Iris matching: the working data of one probe record with its rotated
// copies in three forms (full, small and compact features), kept across
// loads and reallocated only when the rotation range changes; the row
// rotations that make them; and the comparison of a stored gallery record,
// which runs the compact or the full cascade of stages (iris_stages.cpp) by
// the gallery's form and maps the last stage's score linearly.
#include "biometrics/matching/matching_internal.h"

#include <cmath>
#include <cstring>

namespace {

constexpr YSizeType kPlaneRowSize = 16;
constexpr YInt32 kCompactPlaneRows = 4 * 15;  // the four planes' rows, one after the other
constexpr YSizeType kCompactBodyOffset = 2;
constexpr double kEpsilon = 2.220446049250313e-16;

// The linear map of each stage code: slope and intercept.
struct ScoreMap {
  double slope;
  double intercept;
};
constexpr ScoreMap kScoreMaps[] = {
    {0.0006129311, -17.02494},   // 0: compact gallery
    {0.0005895556, -15.52561},   // 1: compact gallery, approximate compact match
    {0.0006495578, -11.50968},   // 2: full gallery, compact probe, vertical shifts
    {0.0006343377, -10.34875},   // 3: full gallery, compact probe, small threshold at most 1024
    {0.0006117387, -7.428067},   // 4: full gallery, compact probe, small threshold above 1024
    {0.0005007931, -18.05416},   // 5: full gallery, full probe, vertical shifts
    {0.000492056, -16.27092},    // 6: full gallery, full probe, small threshold at most 1024
    {0.0004772174, -13.60037},   // 7: full gallery, full probe, small threshold above 1024
};
static_assert(sizeof kScoreMaps / sizeof kScoreMaps[0] == 8, "eight stage codes");

// The buffers of one rotation array: count pointers to size-byte buffers.
struct Rotations {
  YUInt8** items;
  YInt32 count;
  YSizeType size;
};

void FreeBuffers(YUInt8** arItems, YInt32 first, YInt32 end) {
  for (YInt32 i = first; i < end; ++i) YMemoryFree(arItems[i]);
}

// A new array of count buffers: the first of old's move over (when given),
// the rest are allocated.  Nothing is moved before all allocations succeed.
YResult GrowArray(const Rotations& old, YInt32 count, YSizeType size, YUInt8*** parItems) {
  YUInt8** arItems = nullptr;
  Y_CHECK(YMemoryAllocateZeroedArray(sizeof(YUInt8*), count, reinterpret_cast<void**>(&arItems)));
  YInt32 kept = old.items == nullptr ? 0 : (old.count < count ? old.count : count);
  for (YInt32 i = kept; i < count; ++i) {
    YResult result = YMemoryAllocateZeroed(size, reinterpret_cast<void**>(&arItems[i]));
    if (Y_FAILED(result)) {
      FreeBuffers(arItems, kept, i);
      YMemoryFree(arItems);
      return result;
    }
  }
  for (YInt32 i = 0; i < kept; ++i) arItems[i] = old.items[i];
  *parItems = arItems;
  return Y_OK;
}

// Releases an old array whose first `kept` buffers moved into a new one.
void ReleaseOld(const Rotations& old, YInt32 kept) {
  if (old.items == nullptr) return;
  FreeBuffers(old.items, kept < old.count ? kept : old.count, old.count);
  YMemoryFree(old.items);
}

const YEFeatures& SetOf(const YERecord_* pRecord, YInt32 k) { return pRecord->featureSets[k].features; }

// The three probe forms of a load; converted sets are owned here, so the
// forms are never copied.
struct ProbeForms {
  YEFeatures converted[2] = {};
  const YEFeatures* full = nullptr;
  const YEFeatures* small = nullptr;
  const YEFeatures* compact = nullptr;
  ProbeForms() = default;
  ProbeForms(const ProbeForms&) = delete;
  ProbeForms& operator=(const ProbeForms&) = delete;
  ~ProbeForms() {
    YMemoryFree(converted[0].Data);
    YMemoryFree(converted[1].Data);
  }
};

YResult MakeForms(const YERecord_* pProbe, ProbeForms* pForms) {
  if (pProbe->featureSetCount == 1) {
    pForms->compact = &SetOf(pProbe, 0);
    Y_CHECK(YERecordUnpackFeatures(pForms->compact, &pForms->converted[0]));
    Y_CHECK(YERecordGetSmallFeatures(pForms->compact, &pForms->converted[1]));
    pForms->full = &pForms->converted[0];
    pForms->small = &pForms->converted[1];
  } else {
    pForms->full = &SetOf(pProbe, 0);
    pForms->small = &SetOf(pProbe, 1);
    Y_CHECK(YERecordPackFeatures(pForms->full, &pForms->converted[0]));
    pForms->compact = &pForms->converted[0];
  }
  return Y_OK;
}

YUInt32 GenerationHighByte(const YERecord_* pRecord) {
  return static_cast<YUInt32>(static_cast<YUInt16>(pRecord->generation)) >> 8;
}

YInt32 ClampScore(double value) {
  if (!(value < 2147483647.0)) return INT32_MAX;
  return static_cast<YInt32>(value);
}

}  // namespace

// ---- Rows ------------------------------------------------------------------------------------

void YEMatchRotateRowsLeft(YInt32 width, YInt32 rows, const YUInt8* pSrc, YUInt8* pDst, YInt32 n) noexcept {
  YSizeType w = static_cast<YSizeType>(width);
  for (YInt32 r = 0; r < rows; ++r) {
    const YUInt8* s = pSrc + static_cast<YSizeType>(r) * w;
    YUInt8* d = pDst + static_cast<YSizeType>(r) * w;
    for (YSizeType j = 0; j + 1 < w; ++j) d[j] = static_cast<YUInt8>(s[j] << n | s[j + 1] >> (8 - n));
    d[w - 1] = static_cast<YUInt8>(s[w - 1] << n | s[0] >> (8 - n));
  }
}

void YEMatchRotateRowsRight(YInt32 width, YInt32 rows, const YUInt8* pSrc, YUInt8* pDst, YInt32 n) noexcept {
  YSizeType w = static_cast<YSizeType>(width);
  for (YInt32 r = 0; r < rows; ++r) {
    const YUInt8* s = pSrc + static_cast<YSizeType>(r) * w;
    YUInt8* d = pDst + static_cast<YSizeType>(r) * w;
    d[0] = static_cast<YUInt8>(s[w - 1] << (8 - n) | s[0] >> n);
    for (YSizeType j = 1; j < w; ++j) d[j] = static_cast<YUInt8>(s[j - 1] << (8 - n) | s[j] >> n);
  }
}

// The four planes of 15 rows of 16 bytes lie one after the other, so every
// plane row turns on its own.
void YEMatchRotateCompactLeft(const YUInt8* pSrc, YUInt8* pDst, YInt32 n) noexcept {
  YEMatchRotateRowsLeft(static_cast<YInt32>(kPlaneRowSize), kCompactPlaneRows, pSrc, pDst, n);
}

void YEMatchRotateCompactRight(const YUInt8* pSrc, YUInt8* pDst, YInt32 n) noexcept {
  YEMatchRotateRowsRight(static_cast<YInt32>(kPlaneRowSize), kCompactPlaneRows, pSrc, pDst, n);
}

YResult YEMatchPrepareRotations(const YEFeatures* pFeatures, YInt32 count, YInt32 n, YUInt8** arBuffers) noexcept {
  Y_CHECK_ARG_NULL(pFeatures);
  Y_CHECK_ARG_NULL(arBuffers);
  if (pFeatures->Data == nullptr || pFeatures->Width == 0) {
    return Y_REPORT_INVALID_ARG(features);
  }
  YInt32 width = pFeatures->Width;
  YInt32 rows = pFeatures->Height;
  std::memcpy(arBuffers[count], pFeatures->Data, static_cast<YSizeType>(width) * pFeatures->Height);
  for (YInt32 i = 0; i < count; ++i) {
    YEMatchRotateRowsLeft(width, rows, arBuffers[count - i], arBuffers[count - i - 1], n);
    YEMatchRotateRowsRight(width, rows, arBuffers[count + i], arBuffers[count + i + 1], n);
  }
  return Y_OK;
}

YResult YEMatchPrepareCompactRotations(const YEFeatures* pFeatures, YInt32 count, YInt32 n,
                                       YUInt8** arBuffers) noexcept {
  Y_CHECK_ARG_NULL(pFeatures);
  Y_CHECK_ARG_NULL(arBuffers);
  if (pFeatures->Width != 1 || pFeatures->Height < kYEMatchCompactBodySize || pFeatures->Data == nullptr) {
    return Y_REPORT_INVALID_ARG(features);
  }
  std::memcpy(arBuffers[count], pFeatures->Data + (pFeatures->Height - kYEMatchCompactBodySize),
              kYEMatchCompactBodySize);
  for (YInt32 i = 0; i < count; ++i) {
    YEMatchRotateCompactLeft(arBuffers[count - i], arBuffers[count - i - 1], n);
    YEMatchRotateCompactRight(arBuffers[count + i], arBuffers[count + i + 1], n);
  }
  return Y_OK;
}

// ---- Working data ------------------------------------------------------------------------------

YInt32 YEMatchGetRotationCounts(YInt32 b, YInt32* pCounts) noexcept {
  pCounts[0] = 4 * b + 3;
  pCounts[1] = 2 * b + 1;
  pCounts[2] = 2 * b + 1;
  return 2 * b + 1;
}

// The band values of the compact small stage live here too (6 x (2m - 1)
// integers, at least one band row), so that a comparison allocates nothing.
YResult YEMatchResizeRotationBuffers(YEMatchData* pData, YUInt8 maximalRotation) noexcept {
  Y_CHECK_ARG_NULL(pData);
  YInt32 m = maximalRotation / 2;
  if (m == pData->rotationCount && pData->arFullRotations != nullptr && pData->arSmallRotations != nullptr &&
      pData->arCompactRotations != nullptr) {
    return Y_OK;
  }
  YInt32 oldCounts[3] = {0, 0, 0}, counts[3];
  if (pData->arFullRotations != nullptr || pData->arSmallRotations != nullptr || pData->arCompactRotations != nullptr) {
    YEMatchGetRotationCounts(pData->rotationCount, oldCounts);
  }
  YEMatchGetRotationCounts(m, counts);
  const Rotations old[3] = {{pData->arFullRotations, oldCounts[0], kYEMatchFullSize},
                            {pData->arSmallRotations, oldCounts[1], kYEMatchSmallSize},
                            {pData->arCompactRotations, oldCounts[2], kYEMatchCompactBodySize}};
  YInt32 bandRows = 2 * m - 1 > 1 ? 2 * m - 1 : 1;
  YInt32* arBandValues = nullptr;
  Y_CHECK(YMemoryAllocateZeroedArray(sizeof(YInt32), kYEMatchBandCount * bandRows,
                                     reinterpret_cast<void**>(&arBandValues)));
  YUInt8** made[3] = {nullptr, nullptr, nullptr};
  for (YInt32 k = 0; k < 3; ++k) {
    YResult result = GrowArray(old[k], counts[k], old[k].size, &made[k]);
    if (Y_FAILED(result)) {
      // Undo: the moved pointers still belong to the old arrays.
      for (YInt32 j = 0; j < k; ++j) {
        YInt32 kept = old[j].items == nullptr ? 0 : (old[j].count < counts[j] ? old[j].count : counts[j]);
        FreeBuffers(made[j], kept, counts[j]);
        YMemoryFree(made[j]);
      }
      YMemoryFree(arBandValues);
      return result;
    }
  }
  for (YInt32 k = 0; k < 3; ++k) ReleaseOld(old[k], counts[k]);
  YMemoryFree(pData->arBandValues);
  pData->arFullRotations = made[0];
  pData->arSmallRotations = made[1];
  pData->arCompactRotations = made[2];
  pData->arBandValues = arBandValues;
  pData->rotationCount = static_cast<YUInt8>(m);
  return Y_OK;
}

YResult YEMatchCreateData(YEMatchData** ppData) noexcept {
  Y_CHECK_ARG_NULL(ppData);
  *ppData = nullptr;
  YEMatchData* pData = nullptr;
  Y_CHECK(YMemoryAllocateZeroed(sizeof(YEMatchData), reinterpret_cast<void**>(&pData)));
  YResult result = YERecordCreate(1, 1, YMR_REUSABLE, &pData->hProbe);
  if (Y_SUCCEEDED(result)) result = YERecordCreate(1, 1, YMR_REUSABLE | YMR_NO_COPY, &pData->hGallery);
  if (Y_SUCCEEDED(result)) result = YEMatchingDetailsCreate(&pData->hDetails);
  if (Y_FAILED(result)) {
    YEMatchFreeData(pData);
    return result;
  }
  *ppData = pData;
  return Y_OK;
}

YResult YEMatchFreeData(YEMatchData* pData) noexcept {
  if (pData == nullptr) return Y_OK;
  if (pData->hProbe != nullptr) Y_CHECK(YObjectUnref(pData->hProbe));
  pData->hProbe = nullptr;
  if (pData->hGallery != nullptr) Y_CHECK(YObjectUnref(pData->hGallery));
  pData->hGallery = nullptr;
  if (pData->hDetails != nullptr) Y_CHECK(YObjectUnref(pData->hDetails));
  pData->hDetails = nullptr;
  YInt32 counts[3];
  YEMatchGetRotationCounts(pData->rotationCount, counts);
  YUInt8** arrays[3] = {pData->arFullRotations, pData->arSmallRotations, pData->arCompactRotations};
  for (YInt32 k = 0; k < 3; ++k) {
    if (arrays[k] == nullptr) continue;
    FreeBuffers(arrays[k], 0, counts[k]);
    YMemoryFree(arrays[k]);
  }
  YMemoryFree(pData->arBandValues);
  YMemoryFree(pData);
  return Y_OK;
}

YResult YEMatchLoadRecord(YEMatchData* pData, const void* pBuffer, YSizeType bufferSize,
                          const YEMatchCoreParams* pParams, HYMatchingDetails* phMatchingDetails) noexcept {
  Y_CHECK_ARG_NULL(pData);
  Y_CHECK_ARG_NULL(pParams);
  Y_CHECK(YERecordLoadFromMemory(pData->hProbe, pBuffer, bufferSize, 0, nullptr));
  Y_CHECK(YEMatchResizeRotationBuffers(pData, pParams->MaximalRotation));
  const YERecord_* pProbe = YERecordOfUnchecked(pData->hProbe);
  // The reader leaves one or two sets; any other count is never compared.
  if (pProbe->featureSetCount == 1 || pProbe->featureSetCount == 2) {
    ProbeForms forms;
    Y_CHECK(MakeForms(pProbe, &forms));
    YInt32 m = pData->rotationCount;
    Y_CHECK(YEMatchPrepareRotations(forms.full, 2 * m + 1, 2, pData->arFullRotations));
    Y_CHECK(YEMatchPrepareRotations(forms.small, m, 1, pData->arSmallRotations));
    Y_CHECK(YEMatchPrepareCompactRotations(forms.compact, m, 1, pData->arCompactRotations));
  }
  if (phMatchingDetails != nullptr) Y_CHECK(YEMatchingDetailsCreate(phMatchingDetails));
  return Y_OK;
}

// ---- Scores ------------------------------------------------------------------------------------

YInt32 YEMatchScoreRow(YInt32 stageCode, const YEMatchCoreParams* pParams) noexcept {
  YInt32 row = stageCode;
  if (stageCode > 1 && !pParams->UseVShifts) {
    row += 1;
    if (pParams->ThresholdAfterSmall > 1024) row += 1;
  }
  return row;
}

YInt32 YEMatchRoundNormalizedScore(double x) noexcept {
  if (!(x >= kEpsilon)) return 0;
  return ClampScore(std::trunc(x + 0.5));
}

YInt32 YEMatchNormalizeScore(YInt32 row, YInt32 rawScore) noexcept {
  const ScoreMap& map = kScoreMaps[row];
  return YEMatchRoundNormalizedScore(static_cast<double>(rawScore) * map.slope + map.intercept);
}

YResult YEMatchRecords(YEMatchData* pData, const void* pBuffer, YSizeType bufferSize,
                       const YEMatchCoreParams* pParams) noexcept {
  Y_CHECK_ARG_NULL(pData);
  Y_CHECK_ARG_NULL(pParams);
  Y_CHECK(YMatchingDetailsBaseClear(pData->hDetails));
  Y_CHECK(YERecordLoadFromMemory(pData->hGallery, pBuffer, bufferSize, 0, nullptr));
  const YERecord_* pProbe = YERecordOfUnchecked(pData->hProbe);
  const YERecord_* pGallery = YERecordOfUnchecked(pData->hGallery);
  if (!pParams->MatchWithOculane20Records) {
    YUInt32 probeGeneration = GenerationHighByte(pProbe), galleryGeneration = GenerationHighByte(pGallery);
    if (probeGeneration != galleryGeneration && (probeGeneration == 0 || galleryGeneration == 0)) {
      return Y_REPORT(Y_E_OPERATION_FAILED, u"Cannot match with template which was generated by Oculane 2.0", nullptr);
    }
  }
  YInt32 galleryCount = pGallery->featureSetCount, probeCount = pProbe->featureSetCount;
  if (galleryCount < 1 || galleryCount > 2 || probeCount < 1 || probeCount > 2) return Y_OK;
  YInt32 result = 0;
  YInt32 stageCode = 0;
  if (galleryCount == 1) {
    const YUInt8* pBody = SetOf(pGallery, 0).Data + kCompactBodyOffset;
    YInt32 c = 0;
    Y_CHECK(YEMatchCompareCompactSmall(pData, pParams, pBody, &c, pData->arBandValues, &result));
    stageCode = pParams->UseApproxCompactMatch ? 1 : 0;
    if (result > pParams->ThresholdAfterCompactSmall && c >= 1) {
      Y_CHECK(YEMatchCompareCompact(pData, pParams, pBody, &c, pData->arBandValues, &result));
    }
  } else {
    bool equal = probeCount == 2;
    YInt32 e = 0;
    YInt32 shifts[kYEMatchSectorCount] = {};
    Y_CHECK(YEMatchCompareSmall(pData, pParams, SetOf(pGallery, 1).Data, equal ? 16 : 15, &e, shifts, &result));
    stageCode = equal ? 5 : 2;
    if (result > pParams->ThresholdAfterSmall && e != 0) {
      YInt32 rotations[kYEMatchSectorCount] = {};
      rotations[0] = e;
      Y_CHECK(YEMatchCompareFull(pData, pParams, SetOf(pGallery, 0).Data, equal ? 32 : 30, rotations, shifts,
                                 &result));
    }
  }
  YMatchingDetailsBase_* pDetails = YMatchingDetailsBaseOfUnchecked(pData->hDetails);
  pDetails->rawScore = result;
  pDetails->score = pParams->NormalizeScore ? YEMatchNormalizeScore(YEMatchScoreRow(stageCode, pParams), result) : result;
  return Y_OK;
}
