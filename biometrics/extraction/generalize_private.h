// The extractor's generalisation: records of one finger merged into one.
// Private to the library.
#pragma once

#include "biometrics/extraction/extraction_private.h"
#include "biometrics/matcher.h"

// ---- Generalisation ------------------------------------------------------------------------
//
// Records 1..10 of one finger merged into one.  Detail matrices are n x n
// arrays of handles, row-major, entry [j * n + k] the details of record j
// (first) against record k (second); the diagonal is unused.  An index list
// holds one element of m YInt32 per merged minutia: for each merged record
// the index of the minutia it was made from there, or -1.


inline constexpr YInt32 kYFGeneralizeMaxRecordCount = 10;

// Picks the base among n stored templates by their summed scores (F holds
// the finger or palm detail objects) and builds the record of the m best:
// a copy of the base for m = 1, else the merge.  *phRecord NULL and index -1
// when two of the m best score below threshold.
YResult YFGeneralizeRecords(YBoolean isPalm, YInt32 n, const void* const* arpTemplates, const YSizeType* arTemplateSizes,
                            const HYMatchingDetails* arhF, YInt32 m, YInt32 threshold, HYFRecord* phRecord,
                            YInt32* pBaseTemplateIndex) noexcept;
// Merges the six sub-records of the m records (M is the m x m matrix of
// their detail objects) into hResult, whose header the caller has set from
// hBase, then gives it the base's ridge-counts type and votes the counts.
YResult YFGeneralizeMerge(YInt32 m, const HYMatchingDetails* arhM, const HYFRecord* arhRecords, YInt32 baseIndex,
                          HYFRecord hResult, HYFRecord hBase) noexcept;
// One merged sub-record: arhSubRecords are the m source sub-records, arhT
// the m x m sub-matching details of their pairs.  Appends the merged
// minutiae (with empty neighbour entries) to hResultSubRecord and one index
// element per merged minutia to pIndexList (element size m * 4).
YResult YFGeneralizeSubRecord(YInt32 m, const HYFSubRecord* arhSubRecords, YInt32 baseIndex,
                              const HYMatchingDetails* arhT, HYFRecord hResult, HYFSubRecord hResultSubRecord,
                              YList* pIndexList) noexcept;
// The ridge count of each neighbour slot of the merged sub-record by a vote
// of the source records in which both minutiae were found.
YResult YFGeneralizeRidgeCounts(YInt32 m, const HYFSubRecord* arhSubRecords, HYFSubRecord hResultSubRecord,
                                const YList* pIndexList) noexcept;
