// The full extraction pipeline at the processing resolution: enhancement,
// the orientation field and singular points, the bad-area mask, ridge-
// oriented smoothing, binarization twice around the adaptive ridge-flow
// filter, clean-up, the record's G value and the minutia stage for each set
// the record keeps.  The work images, by role:
//   N   normalised, then coherence, then G image (with the adaptive filter's
//       counters in its three low bits), then the final binary image
//   O   orientations (0x80 bad area); O0 a copy from before the adaptive filter
//   K   the coherence image (the minutiae's quality source)
//   Gs  the smoothed G image (the minutiae's G source), with UseGImage only
//   B1  the first binary image, B1i its inversion; B2, B2i the final ones
//   X   the minutia stage's spare image
#include "biometrics/extraction/extraction_private.h"

#include <algorithm>
#include <initializer_list>

namespace {

// The first binarization of the width x height image, in place: with
// params.UseGImage the G image is built in gImage (a work image whose rows
// it overwrites, from the orientations) and copied into *pSmoothedG, which
// it allocates; without it the simple binarization.
YResult BinarizeFirst(YInt32 width, YInt32 height, YUInt8** image, YUInt8** gImage, YUInt8* const* orientations,
                      YFExtractWorkImage* pSmoothedG, const YFExtractParams& params) noexcept {
  if (!params.UseGImage) return YFExtractBinarizeSimple(width, height, image, params.BinarizationWindow2);
  Y_CHECK(pSmoothedG->Allocate(width, height));
  Y_CHECK(YFExtractBinarizeForG(width, height, image, gImage, params.BinarizationWindowG, params.BinarizationWindowG));
  Y_CHECK(YFExtractGImage(width, height, gImage, orientations, params.GImageWindow));
  Y_CHECK(YFExtractBoxMean(width, height, gImage, params.GImageSmoothingWindow));
  Y_CHECK(YFExtractCopyRows(pSmoothedG->get(), gImage, width, height));
  return YFExtractBinarize(width, height, image, gImage, params.BinarizationThreshold1, params.BinarizationThreshold2,
                           params.BinarizationWindow1, params.BinarizationWindow2, params.BinarizationWindow3);
}

// The second binarization, with N as the G image.
YResult BinarizeAgain(YInt32 W, YInt32 H, YUInt8** I, YUInt8* const* N, const YFExtractParams& p) noexcept {
  if (!p.UseGImage) return YFExtractBinarizeSimple(W, H, I, p.BinarizationWindow2);
  return YFExtractBinarize(W, H, I, N, p.BinarizationThreshold1, p.BinarizationThreshold2, p.BinarizationWindow1,
                           p.BinarizationWindow2, p.BinarizationWindow3);
}

// Singular-point candidates on 16-pixel blocks.
YResult DetectCandidates(YInt32 W, YInt32 H, YUInt8* const* N, YList* pCandidates, const YFExtractParams& p) noexcept {
  YInt32 bw = 0, bh = 0;
  YFExtractBlockGrid16(W, H, &bw, &bh);
  YFExtractBlock<YUInt8> Ob, Cb;
  Y_CHECK(Ob.Allocate(static_cast<YInt64>(bw) * bh));
  Y_CHECK(Cb.Allocate(static_cast<YInt64>(bw) * bh));
  Y_CHECK(YFExtractBlockOrientations(W, H, N, bw, bh, Ob.get(), Cb.get(), p.OrientsMinModule, p.UseOldOrients));
  YFExtractMarkIncoherentBlocks(bw, bh, Ob.get(), Cb.get(), p.BadAreaMinCoherence);
  return YFExtractDetectSingularPoints(bw, bh, Ob.get(), pCandidates);
}

}  // namespace

YResult YFExtractKeepSingularPoints(HYFRecord hRecord, YBoolean extractSingularPoints, YInt32 maxCoreCount,
                                    YInt32 maxDeltaCount, YInt32 maxDoubleCoreCount) noexcept {
  Y_CHECK_ARG_NULL(hRecord);
  YFRecord_* pRecord = YFRecordOf(hRecord);
  const struct {
    YList* pList;
    YInt32 max;
  } lists[] = {{&pRecord->cores, maxCoreCount}, {&pRecord->deltas, maxDeltaCount},
               {&pRecord->doubleCores, maxDoubleCoreCount}};
  for (const auto& list : lists) {
    const YInt32 keep = extractSingularPoints ? std::max(list.max, 0) : 0;
    if (list.pList->count > keep) Y_CHECK(YListSetCount(list.pList, keep));
  }
  return Y_OK;
}

YResult YFExtractFull(YInt32 W, YInt32 H, YUInt8** I, YBoolean skeletonReturned, HYFRecord hRecord, YBoolean update,
                      YBoolean extractSingularPoints, YInt32 maxMinutiaCount, YInt32 maxCoreCount,
                      YInt32 maxDeltaCount, YInt32 maxDoubleCoreCount, YFExtractParams* pParams, YInt32 maxX,
                      YInt32 maxY, YFMinutiaType extractMinutiaType) noexcept {
  Y_CHECK_ARG_NULL(hRecord);
  Y_CHECK_ARG_NULL(I);
  Y_CHECK_ARG_NULL(pParams);
  YFRecord_* pRecord = YFRecordOf(hRecord);
  YFExtractWorkImage N, O, X, O0, K, B2, B2i, B1, B1i, Gs;
  for (YFExtractWorkImage* pImage : {&N, &O, &X, &O0, &K, &B2, &B2i, &B1, &B1i}) Y_CHECK(pImage->Allocate(W, H));
  YFExtractPointListOwner L;
  if (!update) Y_CHECK(L.Create());

  // The classifier writes its choices into the extractor's own block, so
  // the block is read only after it.
  if (pParams->UseAnnAdjustParams) YFExtractAdjustParamsByHistogram(W, H, I, pParams);
  const YFExtractParams& p = *pParams;
  if (p.UareU4KTweaks) {
    Y_CHECK(YFExtractMarginTweaks(W, H, I, p.UareU4KEdgesMinWhite, p.UareU4KEdgesWindow, p.UareU4KEdgesPercent,
                                  p.UareU4KEdgesSmoothWindow));
  }
  if (p.WienerFirst) Y_CHECK(YFExtractWienerFilter(W, H, I, N.get(), O.get(), I));
  Y_CHECK(YFExtractMean3x3InPlace(W, H, I));

  // Normalisation, the orientation field and the bad-area mask.
  Y_CHECK(YFExtractCopyRows(N.get(), I, W, H));
  Y_CHECK(YFExtractBoxMean(W, H, N.get(), p.NormalizationSmoothingWindow));
  Y_CHECK(YFExtractNormalizeLocalContrast(W, H, I, N.get(), p.NormalizationWindow));
  Y_CHECK(YFExtractMean3x3InPlace(W, H, N.get()));
  if (!update) Y_CHECK(DetectCandidates(W, H, N.get(), L.get(), p));
  Y_CHECK(YFExtractComputeOrientations(W, H, N.get(), O.get(), p.OrientsWindow, p.OrientsMinModule,
                                       p.UseOldOrients));
  Y_CHECK(YFExtractCopyRows(K.get(), N.get(), W, H));
  if (!update) {
    Y_CHECK(YFExtractGroupSingularPoints(W, H, O.get(), L.get(), hRecord, p.SPCurvatureWindow, p.SPDirectionRadius,
                                         maxX, maxY));
  }
  Y_CHECK(YFExtractMarkBadAreas(W, H, O.get(), K.get(), hRecord, p.BadAreaWindow, p.BadAreaMinCoherence,
                                p.BadAreaSPDistance, &pRecord->quality));
  if (p.UsePoreFiltering && !p.DisablePoreFiltering) Y_CHECK(YFExtractFilterPores(&p, W, H, O.get(), I));
  Y_CHECK(YFExtractSmoothAlongRidges(W, H, I, O.get()));

  // Binarization, the adaptive filter and the second binarization.
  Y_CHECK(BinarizeFirst(W, H, I, N.get(), O.get(), &Gs, p));
  Y_CHECK(YFExtractCopyRows(B1.get(), I, W, H));
  Y_CHECK(YFExtractCopyRows(O0.get(), O.get(), W, H));
  const YInt64 flowIterations =
      static_cast<YInt64>(p.FilteringNecessaryIterations) + p.FilteringAdditionalIterations;
  if (p.OrientFilteringIterations + flowIterations != 0) {
    if (p.OrientFilteringIterations != 0) {
      Y_CHECK(YFExtractOrientFilter(W, H, I, p.OrientFilteringWindow, p.OrientFilteringIterations, p.UseOldOrients));
    }
    if (flowIterations != 0) {
      Y_CHECK(YFExtractUpdateOrientationsAndCounts(W, H, I, O.get(), N.get(), hRecord, p.FilteringOrientsWindow,
                                                   p.FilteringMaxCoherence, p.FilteringMinCoherence,
                                                   p.FilteringNecessaryIterations, p.FilteringAdditionalIterations,
                                                   p.BadAreaSPDistance, p.UseOldOrients));
      Y_CHECK(YFExtractSmoothByCounts(W, H, I, O.get(), N.get()));
    }
    Y_CHECK(BinarizeAgain(W, H, I, N.get(), p));
  }

  // Clean-up, the G value and the final binary images.
  Y_CHECK(YFExtractMajorityFilter(W, H, B1.get()));
  Y_CHECK(YFExtractInvertRows(B1.get(), B1i.get(), W, H));
  Y_CHECK(YFExtractMajorityFilter(W, H, I));
  Y_CHECK(YFExtractCopyRows(N.get(), I, W, H));
  pRecord->g = YFExtractComputeG(W, H, N.get(), O.get());
  Y_CHECK(YFExtractCopyRows(B2.get(), N.get(), W, H));
  Y_CHECK(YFExtractInvertRows(N.get(), B2i.get(), W, H));
  if (!update) {
    Y_CHECK(YFExtractKeepSingularPoints(hRecord, extractSingularPoints, maxCoreCount, maxDeltaCount,
                                        maxDoubleCoreCount));
  }

  // The minutia stage for each set the record keeps.
  const YBoolean filter = extractMinutiaType == yfmtUnknown;
  const YBoolean invertTypes = !p.DoNotInvertInvertedMinutiaTypes;
  HYFSubRecord sets[kYFSubRecordCount] = {};
  for (YInt32 k = kYFSubRecordMain; k <= kYFSubRecordNotFilteredInverted; k++) {
    if (k == kYFSubRecordMain || (pRecord->subRecordTypes & YFSubRecordTypeBit(k)) != 0) {
      Y_CHECK(YFRecordGetSubRecordRaw(hRecord, k, &sets[k]));
    }
  }
  auto minutiae = [&](YUInt8** binary, YUInt8* const* orientation, YInt32 k, YBoolean invert) {
    return YFExtractMinutiae(W, H, binary, orientation, K.get(), Gs.get(), X.get(), hRecord, sets[k], update,
                             maxMinutiaCount, &p, maxX, maxY, invert, filter);
  };
  auto exchange = [&](YInt32 k, YInt32 kInverted, YUInt8* const* skeleton, YUInt8* const* invertedSkeleton,
                      YUInt8* const* skeletonOrientation) {
    // An update keeps the sets as they are: exchanging kept sets again would
    // hand each its twin's minutiae back.
    if (extractMinutiaType == yfmtUnknown || update) return Y_OK;
    return YFExtractInvertedMinutiae(W, H, O.get(), sets[k], sets[kInverted], extractMinutiaType, maxMinutiaCount,
                                     &p, maxX, maxY, hRecord, skeleton, invertedSkeleton, skeletonOrientation,
                                     X.get());
  };
  Y_CHECK(minutiae(B2.get(), O.get(), kYFSubRecordMain, Y_FALSE));
  if (skeletonReturned) Y_CHECK(YFExtractCopyRows(I, B2.get(), W, H));
  Y_CHECK(YFExtractPaintMask(W, H, I, O.get()));
  if (sets[kYFSubRecordInverted] != nullptr) {
    Y_CHECK(minutiae(B2i.get(), O.get(), kYFSubRecordInverted, invertTypes));
    Y_CHECK(exchange(kYFSubRecordMain, kYFSubRecordInverted, B2.get(), B2i.get(), O.get()));
  }
  if (sets[kYFSubRecordNotFiltered] != nullptr) {
    Y_CHECK(minutiae(B1.get(), O0.get(), kYFSubRecordNotFiltered, Y_FALSE));
  }
  if (sets[kYFSubRecordNotFilteredInverted] != nullptr) {
    Y_CHECK(minutiae(B1i.get(), O0.get(), kYFSubRecordNotFilteredInverted, invertTypes));
    // The pair is filtered with the orientations of the final image; its
    // ridges are counted on the skeletons it was found on.
    if (sets[kYFSubRecordNotFiltered] != nullptr) {
      Y_CHECK(exchange(kYFSubRecordNotFiltered, kYFSubRecordNotFilteredInverted, B1.get(), B1i.get(), O0.get()));
    }
  }
  return Y_OK;
}
