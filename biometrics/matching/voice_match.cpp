// Voice matching: the matcher data with its probe entries and gallery
// phrases, the loading of stored records into them, the score of one record
// comparison from its binary and statistical similarities, and the voice
// steps of identification: every probe record keeps its best comparison
// with a gallery record, and the voice score is the mean of those bests.
#include "biometrics/matching/matching_internal.h"

#include <algorithm>
#include <cmath>

namespace {

// The most negative finite double, so under the strict comparison in YSMatchIdentifyNext any
// finite score above it takes the place of an unset best.
constexpr YDouble kLowestScore = -1.7976931348623157e308;
// Negative on purpose: the final pass of identification tells an entry without a comparison by
// bestIndex < 0, while real indexes start at 0.
constexpr YInt32 kNoIndex = INT32_MIN;

// The stored records of a voice template part.
struct StoredVoices {
  YInt32 count = 0;
  // Both arrays start uninitialized; callers read just the first count elements.
  const void* records[kYTemplateMaxRecordCount];
  YSizeType sizes[kYTemplateMaxRecordCount];
};

YResult ReadVoices(const void* pTemplate, YSizeType templateSize, StoredVoices* pVoices) noexcept {
  return YSTemplateReadRecords(pTemplate, templateSize, nullptr, nullptr, nullptr, &pVoices->count, pVoices->records,
                               pVoices->sizes);
}

// Grows an array by one element, keeping its contents.
template <typename T>
YResult GrowByOne(T** ppItems, YInt32 count) noexcept {
  // Reallocation works on a copy of the pointer, so the caller's pointer is replaced only on
  // success. The added element is uninitialized and the caller has to set it.
  void* p = *ppItems;
  Y_CHECK(YMemoryReallocate(&p, (static_cast<YSizeType>(count) + 1) * sizeof(T)));
  *ppItems = static_cast<T*>(p);
  return Y_OK;
}

// One list of phrases of the data: the probe entries or the gallery phrases.
struct PhraseList {
  // Pointers to the fields of the data itself, so opening a phrase through the list updates the
  // data. Phrases below the count are in use; those from the count up to the capacity are
  // allocated and wait for reuse.
  YSMatchPhrase*** pItems;
  YInt32* pCount;
  YInt32* pCapacity;
};

PhraseList ListOf(YSMatchData* pData, bool isProbe) noexcept {
  if (isProbe) return {&pData->probeEntries, &pData->probeEntryCount, &pData->probeEntryCapacity};
  return {&pData->galleryPhrases, &pData->galleryPhraseCount, &pData->galleryPhraseCapacity};
}

// A new phrase at the end of a list: the phrase object there after a reset,
// else a new one.
YResult OpenPhrase(const PhraseList& list, YSMatchPhrase** ppPhrase) noexcept {
  YInt32 count = *list.pCount;
  if (count < *list.pCapacity) {
    Y_CHECK(YSMatchResetPhrase((*list.pItems)[count]));
  } else {
    // Here count equals capacity, so the new phrase lands at index count. Capacity rises last: if
    // creating the phrase fails, the uninitialized slot stays outside the range that FreePhrases
    // walks.
    Y_CHECK(GrowByOne(list.pItems, *list.pCapacity));
    YSMatchPhrase* pPhrase = nullptr;
    Y_CHECK(YSMatchCreatePhrase(&pPhrase));
    (*list.pItems)[*list.pCapacity] = pPhrase;
    ++*list.pCapacity;
  }
  *ppPhrase = (*list.pItems)[count];
  *list.pCount = count + 1;
  return Y_OK;
}

YResult FreePhrases(YSMatchPhrase** arPhrases, YInt32 capacity) noexcept {
  // Takes the capacity, not the count, because phrases past the count still own records. Clearing
  // each freed slot lets a repeated call pass over it, since YSMatchFreePhrase accepts null.
  for (YInt32 i = 0; i < capacity; ++i) {
    Y_CHECK(YSMatchFreePhrase(arPhrases[i]));
    arPhrases[i] = nullptr;
  }
  return Y_OK;
}

// Half away from zero into 0..INT32_MAX (NaN gives 0).
YInt32 RoundScore(YDouble value) noexcept {
  YDouble rounded = std::round(value);
  // Written as a negated comparison so that NaN lands here too. For example, 0.4 rounds to 0 and
  // gives 0, while 2.5 gives 3.
  if (!(rounded > 0.0)) return 0;
  // Must come before the cast, because converting a double outside the range of the integer type
  // is undefined.
  if (rounded >= 2147483647.0) return INT32_MAX;
  return static_cast<YInt32>(rounded);
}

}  // namespace

// ---- Data and phrases ------------------------------------------------------------------------

YResult YSMatchCreateData(YSMatchData** ppData) noexcept {
  Y_CHECK_ARG_NULL(ppData);
  *ppData = nullptr;
  return YMemoryAllocateZeroed(sizeof(YSMatchData), reinterpret_cast<void**>(ppData));
}

// Clears the lengths together with the pointers. The alignments compare the wanted size with the
// stored length, so a stale length would make them write to freed memory.
void YSMatchFreeScratch(YSMatchScratch* pScratch) noexcept {
  YMemoryFree(pScratch->binSimWrk);
  YMemoryFree(pScratch->frameSims);
  YMemoryFree(pScratch->coarseValues);
  YMemoryFree(pScratch->corridor);
  *pScratch = YSMatchScratch{};
}

YResult YSMatchFreeData(YSMatchData* pData) noexcept {
  if (pData == nullptr) return Y_OK;
  // A release that fails leaves the rest in place for another attempt.
  Y_CHECK(FreePhrases(pData->galleryPhrases, pData->galleryPhraseCapacity));
  Y_CHECK(FreePhrases(pData->probeEntries, pData->probeEntryCapacity));
  YMemoryFree(pData->galleryPhrases);
  YMemoryFree(pData->probeEntries);
  YSMatchFreeScratch(&pData->scratch);
  YMemoryFree(pData);
  return Y_OK;
}

YResult YSMatchCreatePhrase(YSMatchPhrase** ppPhrase) noexcept {
  Y_CHECK_ARG_NULL(ppPhrase);
  *ppPhrase = nullptr;
  YSMatchPhrase* pPhrase = nullptr;
  Y_CHECK(YMemoryAllocateZeroed(sizeof(YSMatchPhrase), reinterpret_cast<void**>(&pPhrase)));
  // Zeroed memory is not yet an empty phrase: a bestIndex of 0 would read as a match with gallery
  // phrase 0.
  YSMatchResetPhrase(pPhrase);
  *ppPhrase = pPhrase;
  return Y_OK;
}

// Empties the phrase but keeps its record objects and recordCapacity, so YSMatchAddRecord can load
// new data into the same handles.
YResult YSMatchResetPhrase(YSMatchPhrase* pPhrase) noexcept {
  Y_CHECK_ARG_NULL(pPhrase);
  pPhrase->phraseId = 0;
  pPhrase->recordCount = 0;
  for (YInt32 i = 0; i < pPhrase->recordCapacity; ++i) pPhrase->recordIndexes[i] = 0;
  pPhrase->bestScore = kLowestScore;
  pPhrase->bestIndex = kNoIndex;
  pPhrase->bestRecord = kNoIndex;
  return Y_OK;
}

YResult YSMatchFreePhrase(YSMatchPhrase* pPhrase) noexcept {
  if (pPhrase == nullptr) return Y_OK;
  // Walks the capacity, since a reset phrase still holds records beyond recordCount. Each released
  // handle is set to null, so a retry after a failure does not release it twice.
  for (YInt32 i = 0; i < pPhrase->recordCapacity; ++i) {
    if (pPhrase->records[i] == nullptr) continue;
    Y_CHECK(YObjectUnref(pPhrase->records[i]));
    pPhrase->records[i] = nullptr;
  }
  YMemoryFree(pPhrase->records);
  YMemoryFree(pPhrase->recordIndexes);
  YMemoryFree(pPhrase);
  return Y_OK;
}

// ---- Records ---------------------------------------------------------------------------------

YResult YSMatchAddRecord(YSMatchData* pData, const void* pBuffer, YSizeType bufferSize, YInt32 index,
                         YBoolean isProbe) noexcept {
  Y_CHECK_ARG_NULL_AS(pData, ppData);
  YInt32 phraseId = 0;
  // The id is read ahead of the load because it decides which phrase, and so which record object,
  // receives the data.
  Y_CHECK(YSRecordGetPhraseIdFromMemory(pBuffer, bufferSize, &phraseId));
  YSMatchPhrase* pPhrase = nullptr;
  // Gallery records with the same nonzero id share a phrase. Ids 5, 0, 5, 0 give three phrases,
  // holding records {0, 2}, {1} and {3}; the same ids on the probe side give four entries.
  if (!isProbe && phraseId != 0) {
    for (YInt32 i = 0; i < pData->galleryPhraseCount && pPhrase == nullptr; ++i) {
      if (pData->galleryPhrases[i]->phraseId == phraseId) pPhrase = pData->galleryPhrases[i];
    }
  }
  // A probe record, and a gallery record of phrase 0, always opens a phrase.
  if (pPhrase == nullptr) Y_CHECK(OpenPhrase(ListOf(pData, isProbe), &pPhrase));
  if (pPhrase->recordCapacity < pPhrase->recordCount) return Y_REPORT_CODE(Y_E_INVALID_OPERATION);
  if (pPhrase->recordCapacity == pPhrase->recordCount) {
    YInt32 capacity = pPhrase->recordCapacity;
    // The two arrays grow separately, and the capacity is raised after both succeed, so it does
    // not exceed the length of either. The null handle marks a slot whose record object is still
    // to be created.
    Y_CHECK(GrowByOne(&pPhrase->records, capacity));
    pPhrase->records[capacity] = nullptr;
    Y_CHECK(GrowByOne(&pPhrase->recordIndexes, capacity));
    pPhrase->recordIndexes[capacity] = -1;
    pPhrase->recordCapacity = capacity + 1;
  }
  // Gallery records refer to the gallery bytes for their statistics; probe
  // records keep their own copy, which preparation weighs.
  HYSRecord* phRecord = &pPhrase->records[pPhrase->recordCount];
  if (*phRecord == nullptr) Y_CHECK(YSRecordCreate(isProbe ? YMR_REUSABLE : YMR_REUSABLE | YMR_NO_COPY, phRecord));
  if (*phRecord == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  // A failed load returns before recordCount is raised, so the slot stays unused and its record
  // object is kept for the next load.
  Y_CHECK(YSRecordLoadFromMemory(*phRecord, pBuffer, bufferSize, 0, nullptr));
  YSRecord_* pRecord = YSRecordOfUnchecked(*phRecord);
  if (isProbe && pRecord->triangleSize != 0) Y_CHECK(YSMatchNormalizeSimilarityMatrix(pRecord));
  ++pPhrase->recordCount;
  // The first record sets the id of the phrase, and each later one must carry the same id once
  // loaded.
  if (pPhrase->recordCount == 1) {
    pPhrase->phraseId = pRecord->phraseId;
  } else if (pRecord->phraseId != pPhrase->phraseId) {
    return Y_REPORT_CODE(Y_E_INVALID_OPERATION);
  }
  // Remembers the caller's position of the record, because grouping by phrase loses the template
  // order. YSMatchIdentifyNext needs it to fill the details.
  pPhrase->recordIndexes[pPhrase->recordCount - 1] = index;
  return Y_OK;
}

YResult YSMatchSetProbeRecords(YSMatchData* pData, const void* const* arpRecords, const YSizeType* arRecordSizes,
                               YInt32 count) noexcept {
  Y_CHECK_ARG_NULL(pData);
  Y_CHECK_ARG_NULL_UNLESS_EMPTY(arpRecords, count);
  Y_CHECK_ARG_NULL_UNLESS_EMPTY(arRecordSizes, count);
  // Rewinding the counts keeps the phrases and their records for reuse. The gallery is dropped as
  // well, as it belongs to an earlier comparison.
  pData->probeEntryCount = 0;
  pData->galleryPhraseCount = 0;
  for (YInt32 i = 0; i < count; ++i) Y_CHECK(YSMatchAddRecord(pData, arpRecords[i], arRecordSizes[i], i, Y_TRUE));
  return Y_OK;
}

// ---- Record scores ---------------------------------------------------------------------------

YDouble YSMatchCombineScores(YBoolean uniquePhrasesOnly, bool hasBinary, bool hasStats, YDouble binary, YDouble naive,
                             YDouble ahs) noexcept {
  // Each similarity is first mapped by its own linear scale, then averaged with weights 1, 1 and
  // 10, hence the factor 1/12. Binary is expected times 1000: without unique phrases, 2000 maps to
  // about 74.6 and adds about 62.2 to the result.
  if (hasBinary && hasStats) {
    if (uniquePhrasesOnly) {
      return (ahs * 0.1612911644171105 - 23.92824225049165 + naive * 0.183143740623706 - 19.36257002496628 +
              (binary * 0.6154533906387436 - 1207.867323013505) * 10) *
             0.08333333333333333;
    }
    return (naive * 0.2049538700297587 - 44.93765979839616 + ahs * 0.1499430484320257 - 23.80823325009562 +
            (binary * 0.08587502115940208 - 97.13802603779698) * 10) *
           0.08333333333333333;
  }
  // Returned on its thousandfold scale, which the binary-only cutoffs in
  // YSMatchNormalizeRecordScore rely on.
  if (hasBinary) return binary;
  return naive * 0.2137762841440828 * 2 + ahs * 0.1474190714174042;
}

// The flags must be those given to YSMatchCombineScores, since each case has its own input scale.
// Each cutoff lies at about the minimum of its quadratic; below it the curve would rise again for
// worse scores, so the result is 0 there. Binary only, without unique phrases: 2000 gives (0.311 -
// 0.513) * 2000 + 425.6 = 21.6.
YDouble YSMatchNormalizeRecordScore(YBoolean uniquePhrasesOnly, bool hasBinary, bool hasStats, YDouble s) noexcept {
  if (hasBinary && hasStats) {
    if (uniquePhrasesOnly) return s <= 35.33432283546421 ? 0.0 : (s * 0.01522491099527576 - 1.075923840496565) * s + 18.6;
    return s <= 44.74753667701663 ? 0.0 : (s * 0.02602384540381625 - 2.329005953368556) * s + 53;
  }
  if (hasBinary) {
    if (uniquePhrasesOnly) return s <= 2031.3 ? 0.0 : (s * 0.005915 - 24.03) * s + 24410;
    return s <= 1649.5 ? 0.0 : (s * 0.0001555 - 0.513) * s + 425.6;
  }
  // This cubic rises over its whole range and needs no cutoff, but it goes negative for low input,
  // -76.5 at 0. YSMatchIdentifyNext raises a negative best to 0 before averaging.
  return ((s * 8.390065934666702e-6 - 0.005183293132556989) * s + 1.078557634136457) * s - 76.50114969625628;
}

// ---- Identification --------------------------------------------------------------------------

YResult YSMatchIdentifyStart(const void* pTemplate, YSizeType templateSize, const YSMatchParams* pParams,
                             YUInt32* pCount, YList* pDataList, HYMatchingDetails hMatchingDetails) noexcept {
  Y_CHECK_ARG_NULL(pTemplate);
  Y_CHECK_ARG_NULL(pParams);
  Y_CHECK_ARG_NULL(pCount);
  Y_CHECK_ARG_NULL(pDataList);
  // A nonzero count means an identification is already under way; YSMatchIdentifyEnd sets it back
  // to 0.
  if (*pCount != 0) return Y_REPORT_CODE(Y_E_INVALID_OPERATION);
  StoredVoices stored;
  Y_CHECK(ReadVoices(pTemplate, templateSize, &stored));
  // One data serves every probe record.
  Y_CHECK(YMatcherGrowDataList<YSMatchData>(1, pDataList, YSMatchCreateData, YSMatchFreeData));
  YSMatchData* pData = static_cast<YSMatchData**>(pDataList->items)[0];
  Y_CHECK(YSMatchSetProbeRecords(pData, stored.records, stored.sizes, stored.count));
  // Asks for one details item per stored probe record, so that the index kept with each probe
  // entry is also its position among the voice items.
  Y_CHECK(YMatcherPrepareItems(stored.count, ybtVoice, hMatchingDetails, [](YInt32, HYMatchingDetails* phItem) {
    return phItem != nullptr ? YSMatchingDetailsCreate(phItem) : Y_OK;
  }));
  // Counted once everything is in place: a failed start leaves no probe.
  *pCount = 1;
  return Y_OK;
}

// Scores one gallery template against the probe loaded by YSMatchIdentifyStart, and can be called
// again for each further template. It clears the previous results, loads the gallery, finds the
// best comparison of each probe entry, then averages. The shared data is modified, so calls on the
// same data list must not overlap.
YResult YSMatchIdentifyNext(const YSMatchParams* pParams, YUInt32 count, const YList* pDataList, const void* pTemplate,
                            YSizeType templateSize, HYMatchingDetails hMatchingDetails, YInt32* pScore) noexcept {
  Y_CHECK_ARG_NULL(pDataList);
  if (count == 0 || pDataList->count < 1) return Y_REPORT_CODE(Y_E_INVALID_OPERATION);
  Y_CHECK_ARG_NULL(pParams);
  Y_CHECK_ARG_NULL(pScore);
  YMatchingDetails_* pDetails = hMatchingDetails != nullptr ? YMatchingDetailsOfUnchecked(hMatchingDetails) : nullptr;
  // Probe entries without a comparison are skipped at the end, so without this reset their items
  // would keep the result of the previous gallery.
  if (pDetails != nullptr) {
    for (YInt32 i = 0; i < pDetails->voices.count; ++i) {
      if (pDetails->voices.items[i] == nullptr) continue;
      YXMatchingDetails_* pItem = YXMatchingDetailsOfUnchecked(pDetails->voices.items[i]);
      pItem->base.rawScore = 0;
      pItem->base.score = 0;
      pItem->matchedIndex = 0;
    }
  }
  StoredVoices stored;
  Y_CHECK(ReadVoices(pTemplate, templateSize, &stored));
  YSMatchData* pData = static_cast<YSMatchData* const*>(pDataList->items)[0];
  for (YInt32 p = 0; p < pData->probeEntryCount; ++p) {
    YSMatchPhrase* pEntry = pData->probeEntries[p];
    pEntry->bestScore = kLowestScore;
    pEntry->bestIndex = kNoIndex;
    pEntry->bestRecord = kNoIndex;
  }
  pData->galleryPhraseCount = 0;
  for (YInt32 i = 0; i < stored.count; ++i) {
    Y_CHECK(YSMatchAddRecord(pData, stored.records[i], stored.sizes[i], i, Y_FALSE));
  }
  const YBoolean unique = pParams->UniquePhrasesOnly;
  for (YInt32 p = 0; p < pData->probeEntryCount; ++p) {
    YSMatchPhrase* pEntry = pData->probeEntries[p];
    if (pEntry->recordCount < 1) continue;
    const YSRecord_* pProbe = YSRecordOfUnchecked(pEntry->records[0]);
    for (YInt32 gi = 0; gi < pData->galleryPhraseCount; ++gi) {
      const YSMatchPhrase* pPhrase = pData->galleryPhrases[gi];
      // Id 0 matches every phrase. Ids 3 and 4 rule out the binary similarity, yet the pair can
      // still be scored by its statistics.
      bool mismatch = pEntry->phraseId != 0 && pPhrase->phraseId != 0 && pEntry->phraseId != pPhrase->phraseId;
      for (YInt32 r = 0; r < pPhrase->recordCount; ++r) {
        const YSRecord_* pGallery = YSRecordOfUnchecked(pPhrase->records[r]);
        bool hasBinary = pProbe->valuesPerFrame != 0 && pGallery->valuesPerFrame != 0 && !mismatch;
        bool hasStats = pProbe->triangleSize != 0 && pGallery->triangleSize != 0;
        if (!hasBinary && !hasStats) continue;
        YDouble binary = 0.0, naive = 0.0, ahs = 0.0;
        if (hasBinary) {
          Y_CHECK(YSMatchComputeBinarySimilarity(pParams, pGallery, pProbe, &pData->scratch, &binary));
          // Brings the value to the scale that the combining and normalizing formulas are fitted
          // to.
          binary = std::max(binary, 0.0) * 1000.0;
        }
        if (hasStats) Y_CHECK(YSMatchComputeStatSimilarity(pProbe, pGallery, &naive, &ahs));
        YDouble s = YSMatchCombineScores(unique, hasBinary, hasStats, binary, naive, ahs);
        if (pParams->ParamsNormalizeScore) s = YSMatchNormalizeRecordScore(unique, hasBinary, hasStats, s);
        // Strictly greater, so on a tie the earlier gallery record stays, and a NaN score does not
        // replace a best.
        if (s > pEntry->bestScore) {
          pEntry->bestScore = s;
          pEntry->bestIndex = gi;
          pEntry->bestRecord = r;
        }
      }
    }
  }
  YDouble sum = 0.0;
  YInt32 scored = 0;
  for (YInt32 p = 0; p < pData->probeEntryCount; ++p) {
    const YSMatchPhrase* pEntry = pData->probeEntries[p];
    // An entry with nothing to compare is left out of the mean instead of counting as 0. Bests of
    // 40, -5 and none give (40 + 0) / 2 = 20.
    if (pEntry->bestIndex < 0) continue;
    YDouble x = std::max(pEntry->bestScore, 0.0);
    if (pDetails != nullptr) {
      YInt32 at = pEntry->recordIndexes[0];
      // Fails when the details do not fit the loaded probe, for instance when they have fewer
      // voice items than it has records. *pScore is then left unwritten.
      if (at < 0 || at >= pDetails->voices.count || pDetails->voices.items[at] == nullptr) {
        return Y_REPORT_CODE(Y_E_ARGUMENT_OUT_OF_RANGE);
      }
      YXMatchingDetails_* pItem = YXMatchingDetailsOfUnchecked(pDetails->voices.items[at]);
      pItem->base.rawScore = RoundScore(x);
      pItem->base.score = pItem->base.rawScore;
      // Turns the phrase and record position back into the place in the gallery template: with ids
      // 5, 0, 5, phrase 0 and record 1 give index 2.
      pItem->matchedIndex = pData->galleryPhrases[pEntry->bestIndex]->recordIndexes[pEntry->bestRecord];
    }
    sum += x;
    ++scored;
  }
  // Averages the unrounded bests, so the result can differ from the mean of the rounded item
  // scores.
  YInt32 score = scored == 0 ? 0 : RoundScore(sum / static_cast<YDouble>(scored));
  if (pDetails != nullptr) pDetails->voices.score = score;
  *pScore = score;
  return Y_OK;
}

// Frees the alignment buffers but keeps the data with its phrases and records, which the next
// start reuses; YSMatchFreeData releases those.
YResult YSMatchIdentifyEnd(YUInt32* pCount, YList* pDataList) noexcept {
  Y_CHECK_ARG_NULL(pCount);
  *pCount = 0;
  if (pDataList != nullptr && pDataList->count > 0) {
    YSMatchData* pData = static_cast<YSMatchData**>(pDataList->items)[0];
    if (pData != nullptr) YSMatchFreeScratch(&pData->scratch);
  }
  return Y_OK;
}
