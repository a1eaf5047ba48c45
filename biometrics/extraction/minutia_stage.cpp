// The minutia stage: one binary ridge image into the minutiae of one set
// (thinning, skeleton repair, storing, the filter and the ridge counts, the
// types swapped for a set made from an inverted image), and the pairing of a
// set with its inverted twin when each keeps only its own minutiae of one
// type.  Each comes in a full-pipeline and a light form, which differ only
// in the parameter block they read and the minutia filter they call.
#include "biometrics/extraction/image_stages_private.h"
#include "biometrics/extraction/pipelines_private.h"
#include "biometrics/extraction/skeleton_private.h"

#include <algorithm>

namespace {

YResult Filter(const YFExtractMinutiaPass<YFExtractParams>* pStage, YUInt8* const* orientation,
               HYFSubRecord hSubRecord) noexcept {
  return YFExtractFilterMinutiae(pStage->window, orientation, hSubRecord, pStage->maxMinutiaCount, pStage->p);
}

YResult Filter(const YFExtractMinutiaPass<YFExtractLightParams>* pStage, YUInt8* const* orientation,
               HYFSubRecord hSubRecord) noexcept {
  return YFExtractFilterMinutiaeLight(pStage->window, orientation, hSubRecord, pStage->maxMinutiaCount, pStage->p);
}

// The filter, then the set cut to maxMinutiaCount minutiae, keeping the first.
template <typename Params>
YResult FilterAndCut(const YFExtractMinutiaPass<Params>* pStage, YUInt8* const* orientation,
                     HYFSubRecord hSubRecord) noexcept {
  Y_CHECK(Filter(pStage, orientation, hSubRecord));
  YFSubRecord_* pSet = YFSubRecordOfUnchecked(hSubRecord);
  const YInt32 limit = std::max(pStage->maxMinutiaCount, 0);
  if (pSet->minutiae.count > limit) Y_CHECK(YListSetCount(&pSet->minutiae, limit));
  if (pSet->neighbors.count > limit) Y_CHECK(YListSetCount(&pSet->neighbors, limit));
  return Y_OK;
}

// Ridge endings become bifurcations and the reverse; other types stay.
void SwapEndsAndBifurcations(HYFSubRecord hSubRecord) noexcept {
  YFSubRecord_* pSet = YFSubRecordOfUnchecked(hSubRecord);
  YFMinutia* arMinutiae = YFSubRecordMinutiae(pSet);
  for (YInt32 i = 0; i < pSet->minutiae.count; i++) {
    if (arMinutiae[i].Type == yfmtEnd) {
      arMinutiae[i].Type = yfmtBifurcation;
    } else if (arMinutiae[i].Type == yfmtBifurcation) {
      arMinutiae[i].Type = yfmtEnd;
    }
  }
}

// The neighbours and ridge counts of one set on skeleton (the mask, the
// stage's spare image, is overwritten), chosen afresh.
template <typename Params>
YResult ComputeRidgeCounts(const YFExtractMinutiaPass<Params>* pStage, const YFExtractPlane<const YUInt8>& skeleton,
                           YUInt8* const* orientation, YUInt8** mask, HYFSubRecord hSubRecord) noexcept {
  return YFExtractComputeRidgeCounts(skeleton, orientation, mask, {pStage->hRecord, hSubRecord}, Y_FALSE, pStage->p);
}

// The neighbours and ridge counts of one set on its own skeleton, chosen
// afresh; the types are read as the skeleton shows them, so a set whose
// types were swapped is swapped back for the count.
template <typename Params>
YResult CountRidges(const YFExtractMinutiaPass<Params>* pStage, const YFExtractPlane<const YUInt8>& skeleton,
                    YUInt8* const* orientation, YUInt8** mask, HYFSubRecord hSubRecord,
                    YBoolean typesSwapped) noexcept {
  if (typesSwapped) SwapEndsAndBifurcations(hSubRecord);
  YResult result = ComputeRidgeCounts(pStage, skeleton, orientation, mask, hSubRecord);
  if (typesSwapped) SwapEndsAndBifurcations(hSubRecord);
  return result;
}

}  // namespace

template <typename Params>
YResult YFExtractMinutiae(const YFExtractMinutiaPass<Params>& pass, YUInt8** image,
                          const YFExtractMinutiaImages& images, HYFSubRecord hSubRecord, YBoolean invertTypes,
                          YBoolean filter) noexcept {
  const YFExtractMinutiaPass<Params>* const pStage = &pass;
  YUInt8* const* const orientation = images.orientation;
  YUInt8* const* const quality = images.quality;
  YUInt8* const* const g = images.g;
  YUInt8** const spare = images.spare;
  const YBoolean update = pass.update;
  const HYFRecord hRecord = pStage->hRecord;
  Y_CHECK_ARG_NULL(hSubRecord);
  Y_CHECK_ARG_NULL(hRecord);
  const YFRecord_* pRecord = YFRecordOfUnchecked(hRecord);
  const Params& p = pStage->p;
  const YFExtractPlane<YUInt8> skeleton = pStage->window.Plane(image);
  Y_CHECK(YFExtractThin(skeleton, p));
  Y_CHECK(YFExtractBridgeGaps(skeleton, orientation, p));
  YFExtractEliminateEyes(skeleton, orientation, p);
  // Without update the minutiae are found afresh; with it the kept ones get
  // their attributes again from this image.
  const YFMinutiaFormat format = pRecord->minutiaFormat;
  const YFExtractMinutiaSources sources{orientation, (format & yfmfHasQuality) != 0 ? quality : nullptr,
                                        (format & yfmfHasG) != 0 ? g : nullptr};
  Y_CHECK(YFExtractStoreMinutiae(skeleton, sources, hSubRecord, update, (format & yfmfHasCurvature) != 0, p));
  if (!update && filter) Y_CHECK(FilterAndCut(pStage, orientation, hSubRecord));
  // A kept inverted set holds its types swapped; the ridge counts see them
  // as found in the inverted image.
  if (update && invertTypes) SwapEndsAndBifurcations(hSubRecord);
  if (pRecord->ridgeCountsType != yfrctNone) {
    Y_CHECK(ComputeRidgeCounts(pStage, skeleton, orientation, spare, hSubRecord));
  }
  // A ridge ending in the inverted image is a bifurcation of the ridges of
  // the image itself, and the reverse.
  if (invertTypes) SwapEndsAndBifurcations(hSubRecord);
  return Y_OK;
}

template <typename Params>
YResult YFExtractInvertedMinutiae(const YFExtractMinutiaPass<Params>& pass, YUInt8* const* orientation,
                                  HYFSubRecord hSubRecord, HYFSubRecord hInvertedSubRecord, YFMinutiaType keyType,
                                  const YFExtractSkeletonPair& skeletons) noexcept {
  const YFExtractMinutiaPass<Params>* const pStage = &pass;
  const YFExtractPlane<const YUInt8> skeleton = pass.window.ReadPlane(skeletons.skeleton);
  const YFExtractPlane<const YUInt8> invertedSkeleton = pass.window.ReadPlane(skeletons.invertedSkeleton);
  YUInt8* const* const skeletonOrientation = skeletons.orientation;
  YUInt8** const spare = skeletons.spare;
  const HYFRecord hRecord = pStage->hRecord;
  Y_CHECK_ARG_NULL(hSubRecord);
  Y_CHECK_ARG_NULL(hInvertedSubRecord);
  Y_CHECK_ARG_NULL(hRecord);
  Y_CHECK(YFExtractExchangeMinutiaTypes(hSubRecord, hInvertedSubRecord, keyType));
  Y_CHECK(FilterAndCut(pStage, orientation, hSubRecord));
  Y_CHECK(FilterAndCut(pStage, orientation, hInvertedSubRecord));
  // Both sets hold other minutiae now: their neighbours and ridge counts are
  // chosen again, each on the skeleton it was found on.
  if (YFRecordOfUnchecked(hRecord)->ridgeCountsType == yfrctNone) return Y_OK;
  Y_CHECK(CountRidges(pStage, skeleton, skeletonOrientation, spare, hSubRecord, Y_FALSE));
  return CountRidges(pStage, invertedSkeleton, skeletonOrientation, spare, hInvertedSubRecord,
                     !pStage->p.DoNotInvertInvertedMinutiaTypes);
}

template YResult YFExtractMinutiae(const YFExtractMinutiaPass<YFExtractParams>&, YUInt8**,
                                   const YFExtractMinutiaImages&, HYFSubRecord, YBoolean, YBoolean) noexcept;
template YResult YFExtractMinutiae(const YFExtractMinutiaPass<YFExtractLightParams>&, YUInt8**,
                                   const YFExtractMinutiaImages&, HYFSubRecord, YBoolean, YBoolean) noexcept;
template YResult YFExtractInvertedMinutiae(const YFExtractMinutiaPass<YFExtractParams>&, YUInt8* const*,
                                           HYFSubRecord, HYFSubRecord, YFMinutiaType,
                                           const YFExtractSkeletonPair&) noexcept;
template YResult YFExtractInvertedMinutiae(const YFExtractMinutiaPass<YFExtractLightParams>&, YUInt8* const*,
                                           HYFSubRecord, HYFSubRecord, YFMinutiaType,
                                           const YFExtractSkeletonPair&) noexcept;

YResult YFExtractMinutiae(YInt32 W, YInt32 H, YUInt8** image, YUInt8* const* orientation, YUInt8* const* quality,
                          YUInt8* const* g, YUInt8** spare, HYFRecord hRecord, HYFSubRecord hSubRecord,
                          YBoolean update, YInt32 maxMinutiaCount, const YFExtractParams* pParams, YInt32 maxX,
                          YInt32 maxY, YBoolean invertTypes, YBoolean filter) noexcept {
  Y_CHECK_ARG_NULL(hSubRecord);
  Y_CHECK_ARG_NULL(pParams);
  return YFExtractMinutiae(YFExtractMinutiaPass<YFExtractParams>{{W, H, maxX, maxY}, hRecord, update, maxMinutiaCount,
                                                                 *pParams},
                           image, YFExtractMinutiaImages{orientation, quality, g, spare}, hSubRecord, invertTypes,
                           filter);
}

YResult YFExtractMinutiaeLight(YInt32 W, YInt32 H, YUInt8** image, YUInt8* const* orientation,
                               YUInt8* const* quality, YUInt8* const* g, YUInt8** spare, HYFRecord hRecord,
                               HYFSubRecord hSubRecord, YBoolean update, YInt32 maxMinutiaCount,
                               const YFExtractLightParams* pParams, YInt32 maxX, YInt32 maxY, YBoolean invertTypes,
                               YBoolean filter) noexcept {
  Y_CHECK_ARG_NULL(hSubRecord);
  Y_CHECK_ARG_NULL(pParams);
  return YFExtractMinutiae(YFExtractMinutiaPass<YFExtractLightParams>{{W, H, maxX, maxY}, hRecord, update,
                                                                      maxMinutiaCount, *pParams},
                           image, YFExtractMinutiaImages{orientation, quality, g, spare}, hSubRecord, invertTypes,
                           filter);
}

YResult YFExtractInvertedMinutiae(YInt32 W, YInt32 H, YUInt8* const* orientation, HYFSubRecord hSubRecord,
                                  HYFSubRecord hInvertedSubRecord, YFMinutiaType keyType, YInt32 maxMinutiaCount,
                                  const YFExtractParams* pParams, YInt32 maxX, YInt32 maxY, HYFRecord hRecord,
                                  YUInt8* const* skeleton, YUInt8* const* invertedSkeleton,
                                  YUInt8* const* skeletonOrientation, YUInt8** spare) noexcept {
  Y_CHECK_ARG_NULL(hSubRecord);
  Y_CHECK_ARG_NULL(hInvertedSubRecord);
  Y_CHECK_ARG_NULL(pParams);
  return YFExtractInvertedMinutiae(YFExtractMinutiaPass<YFExtractParams>{{W, H, maxX, maxY}, hRecord, Y_FALSE,
                                                                         maxMinutiaCount, *pParams},
                                   orientation, hSubRecord, hInvertedSubRecord, keyType,
                                   YFExtractSkeletonPair{skeleton, invertedSkeleton, skeletonOrientation, spare});
}

YResult YFExtractInvertedMinutiaeLight(YInt32 W, YInt32 H, YUInt8* const* orientation, HYFSubRecord hSubRecord,
                                       HYFSubRecord hInvertedSubRecord, YFMinutiaType keyType,
                                       YInt32 maxMinutiaCount, const YFExtractLightParams* pParams, YInt32 maxX,
                                       YInt32 maxY, HYFRecord hRecord, YUInt8* const* skeleton,
                                       YUInt8* const* invertedSkeleton, YUInt8* const* skeletonOrientation,
                                       YUInt8** spare) noexcept {
  Y_CHECK_ARG_NULL(hSubRecord);
  Y_CHECK_ARG_NULL(hInvertedSubRecord);
  Y_CHECK_ARG_NULL(pParams);
  return YFExtractInvertedMinutiae(YFExtractMinutiaPass<YFExtractLightParams>{{W, H, maxX, maxY}, hRecord, Y_FALSE,
                                                                              maxMinutiaCount, *pParams},
                                   orientation, hSubRecord, hInvertedSubRecord, keyType,
                                   YFExtractSkeletonPair{skeleton, invertedSkeleton, skeletonOrientation, spare});
}

YResult YFExtractExchangeMinutiaTypes(HYFSubRecord hSubRecord, HYFSubRecord hInvertedSubRecord,
                                      YFMinutiaType keyType) noexcept {
  Y_CHECK_ARG_NULL(hSubRecord);
  Y_CHECK_ARG_NULL(hInvertedSubRecord);
  YFSubRecord_* pA = YFSubRecordOfUnchecked(hSubRecord);
  YFSubRecord_* pB = YFSubRecordOfUnchecked(hInvertedSubRecord);
  if (!pA->decoded) Y_CHECK(YFSubRecordUpdate(hSubRecord));
  if (!pB->decoded) Y_CHECK(YFSubRecordUpdate(hInvertedSubRecord));
  const YInt32 nA = pA->minutiae.count, nB = pB->minutiae.count;
  auto keyCount = [keyType](const YFMinutia* m, YInt32 n) {
    YInt32 k = 0;
    for (YInt32 i = 0; i < n; i++) k += m[i].Type == keyType ? 1 : 0;
    return k;
  };
  const YInt32 kA = keyCount(YFSubRecordMinutiae(pA), nA), kB = keyCount(YFSubRecordMinutiae(pB), nB);
  const YInt32 newA = kA + (nB - kB), newB = kB + (nA - kA);
  // Every allocation first, so that a failure leaves both sets as they were.
  Y_CHECK(YListEnsureCapacity(&pA->minutiae, newA));
  Y_CHECK(YListEnsureCapacity(&pA->neighbors, newA));
  Y_CHECK(YListEnsureCapacity(&pB->minutiae, newB));
  Y_CHECK(YListEnsureCapacity(&pB->neighbors, newB));
  YFExtractBlock<YFMinutia> copy;
  Y_CHECK(copy.Allocate(static_cast<YInt64>(nA) + nB));
  std::copy(YFSubRecordMinutiae(pA), YFSubRecordMinutiae(pA) + nA, copy.get());
  std::copy(YFSubRecordMinutiae(pB), YFSubRecordMinutiae(pB) + nB, copy.get() + nA);
  const YFMinutia* a = copy.get();
  const YFMinutia* b = copy.get() + nA;
  // Each set: its own minutiae of the key type in order, then its twin's of
  // every other type in order.
  auto rebuild = [keyType](YFSubRecord_* pSet, const YFMinutia* own, YInt32 nOwn, const YFMinutia* twin,
                           YInt32 nTwin, YInt32 n) -> YResult {
    Y_CHECK(YListSetCount(&pSet->minutiae, n));
    Y_CHECK(YListSetCount(&pSet->neighbors, n));
    YFMinutia* out = YFSubRecordMinutiae(pSet);
    YInt32 j = 0;
    for (YInt32 i = 0; i < nOwn; i++) {
      if (own[i].Type == keyType) out[j++] = own[i];
    }
    for (YInt32 i = 0; i < nTwin; i++) {
      if (twin[i].Type != keyType) out[j++] = twin[i];
    }
    // The entries named minutiae of the old order: every entry is emptied
    // and the table is left to be built again.
    YFNeighborEntry* entries = YFSubRecordEntries(pSet);
    for (YInt32 i = 0; i < n; i++) YFNeighborEntryMakeEmpty(&entries[i]);
    pSet->neighborsBuilt = 0;
    return Y_OK;
  };
  Y_CHECK(rebuild(pA, a, nA, b, nB, newA));
  return rebuild(pB, b, nB, a, nA, newB);
}
