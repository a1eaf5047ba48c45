// The light pass at half the processing resolution: the full pipeline
// without the classifier, the Wiener filter, pore filtering and the adaptive
// ridge-flow filter, on 8-pixel blocks, with the light smoothing, G image,
// majority filter and minutia filter and a corner-smoothing pass before the
// minutia stage.  The work images, by role:
//   O   normalised image, then the orientations (0x80 bad area)
//   S   smoothed normalised image, then the coherence image (quality source)
//   Bm  the binary image after the majority filter; Bi its inversion
//   G   the G image, with UseGImage only
//   X   the minutia stage's spare image
#include "biometrics/extraction/image_stages_private.h"
#include "biometrics/extraction/orientation_private.h"
#include "biometrics/extraction/pipelines_private.h"
#include "biometrics/extraction/preparation_private.h"
#include "biometrics/extraction/window_sums_private.h"

#include <initializer_list>

namespace {

// Binarization of I with the G image G, or without one.
YResult Binarize(YInt32 W, YInt32 H, YUInt8** I, YUInt8* const* G, const YFExtractLightParams& p) noexcept {
  if (!p.UseGImage) return YFExtractBinarizeSimple(W, H, I, p.BinarizationWindow2);
  return YFExtractBinarize(W, H, I, G, p.BinarizationThreshold1, p.BinarizationThreshold2, p.BinarizationWindow1,
                           p.BinarizationWindow2, p.BinarizationWindow3);
}

// Singular-point candidates on 8-pixel blocks.
YResult DetectCandidates(YInt32 W, YInt32 H, YUInt8* const* S, YList* pCandidates,
                         const YFExtractLightParams& p) noexcept {
  YInt32 bw = 0, bh = 0;
  YFExtractBlockGrid8(W, H, &bw, &bh);
  YFExtractBlock<YUInt8> Ob, Cb;
  Y_CHECK(Ob.Allocate(static_cast<YInt64>(bw) * bh));
  Y_CHECK(Cb.Allocate(static_cast<YInt64>(bw) * bh));
  Y_CHECK(YFExtractBlockOrientationsLight(W, H, S, bw, bh, Ob.get(), Cb.get(), p.OrientsMinModule,
                                          p.UseOldOrients));
  YFExtractMarkIncoherentBlocks(bw, bh, Ob.get(), Cb.get(), p.BadAreaMinCoherence);
  return YFExtractDetectSingularPoints(bw, bh, Ob.get(), pCandidates);
}

}  // namespace

YResult YFExtractLight(YInt32 W, YInt32 H, YUInt8** I, YBoolean skeletonReturned, HYFRecord hRecord, YBoolean update,
                       YBoolean extractSingularPoints, YInt32 maxMinutiaCount, YInt32 maxCoreCount,
                       YInt32 maxDeltaCount, YInt32 maxDoubleCoreCount, const YFExtractLightParams* pParams,
                       YInt32 maxX, YInt32 maxY, YFMinutiaType extractMinutiaType) noexcept {
  Y_CHECK_ARG_NULL(hRecord);
  YFExtractWorkImage O, S;
  Y_CHECK(O.Allocate(W, H));
  Y_CHECK(S.Allocate(W, H));
  Y_CHECK(YFExtractLightOrientations(W, H, I, O.get(), S.get(), hRecord, update, extractSingularPoints, maxCoreCount,
                                     maxDeltaCount, maxDoubleCoreCount, pParams, maxX, maxY));
  // Without qualities in the record the coherence image is no longer needed.
  if ((YFRecordOf(hRecord)->minutiaFormat & yfmfHasQuality) == 0) S.Free();
  return YFExtractLightMinutiae(W, H, I, O.get(), S.get(), skeletonReturned, hRecord, update, maxMinutiaCount,
                                pParams, maxX, maxY, extractMinutiaType);
}

YResult YFExtractLightOrientations(YInt32 W, YInt32 H, YUInt8** I, YUInt8** O, YUInt8** S, HYFRecord hRecord,
                                   YBoolean update, YBoolean extractSingularPoints, YInt32 maxCoreCount,
                                   YInt32 maxDeltaCount, YInt32 maxDoubleCoreCount,
                                   const YFExtractLightParams* pParams, YInt32 maxX, YInt32 maxY) noexcept {
  Y_CHECK_ARG_NULL(hRecord);
  Y_CHECK_ARG_NULL(I);
  Y_CHECK_ARG_NULL(O);
  Y_CHECK_ARG_NULL(S);
  Y_CHECK_ARG_NULL(pParams);
  const YFExtractLightParams& p = *pParams;
  if (p.UareU4KTweaks) {
    Y_CHECK(YFExtractMarginTweaks(W, H, I, p.UareU4KEdgesMinWhite, p.UareU4KEdgesWindow, p.UareU4KEdgesPercent,
                                  p.UareU4KEdgesSmoothWindow));
  }
  Y_CHECK(YFExtractCopyRows(O, I, W, H));
  Y_CHECK(YFExtractBoxMean(W, H, O, p.NormalizationSmoothingWindow));
  Y_CHECK(YFExtractNormalizeLocalContrast(W, H, I, O, p.NormalizationWindow));
  Y_CHECK(YFExtractSmoothLight(W, H, O, S));
  YFExtractOwnedList L;
  if (!update) {
    Y_CHECK(YFExtractCreatePointList(L.out()));
    Y_CHECK(DetectCandidates(W, H, S, L.get(), p));
  }
  Y_CHECK(YFExtractComputeOrientations(W, H, S, O, p.OrientsWindow, p.OrientsMinModule, p.UseOldOrients));
  if (!update) {
    Y_CHECK(YFExtractGroupSingularPointsLight(W, H, O, L.get(), hRecord, p.SPCurvatureWindow, p.SPDirectionRadius,
                                              maxX, maxY));
    Y_CHECK(YFExtractKeepSingularPoints(hRecord, extractSingularPoints, maxCoreCount, maxDeltaCount,
                                        maxDoubleCoreCount));
  }
  return YFExtractMarkBadAreas(W, H, O, S, hRecord, p.BadAreaWindow, p.BadAreaMinCoherence, p.BadAreaSPDistance,
                               &YFRecordOf(hRecord)->quality);
}

YResult YFExtractLightMinutiae(YInt32 W, YInt32 H, YUInt8** I, YUInt8** O, YUInt8* const* quality,
                               YBoolean skeletonReturned, HYFRecord hRecord, YBoolean update, YInt32 maxMinutiaCount,
                               const YFExtractLightParams* pParams, YInt32 maxX, YInt32 maxY,
                               YFMinutiaType extractMinutiaType) noexcept {
  Y_CHECK_ARG_NULL(hRecord);
  Y_CHECK_ARG_NULL(I);
  Y_CHECK_ARG_NULL(O);
  Y_CHECK_ARG_NULL(pParams);
  const YFExtractLightParams& p = *pParams;
  YFRecord_* pRecord = YFRecordOf(hRecord);
  YFExtractWorkImage Bm, G, Bi, X;
  for (YFExtractWorkImage* pImage : {&Bm, &G, &Bi, &X}) Y_CHECK(pImage->Allocate(W, H));
  Y_CHECK(YFExtractSmoothAlongRidgesLight(W, H, I, O));
  if (p.UseGImage) {
    Y_CHECK(YFExtractBinarizeForG(W, H, I, G.get(), p.BinarizationWindowG, p.BinarizationWindowG));
    Y_CHECK(YFExtractGImageLight(W, H, G.get(), O, p.GImageWindow));
    Y_CHECK(YFExtractBoxMean(W, H, G.get(), p.GImageSmoothingWindow / 2));
  }
  Y_CHECK(Binarize(W, H, I, G.get(), p));
  if (p.OrientFilteringIterations != 0) {
    Y_CHECK(YFExtractOrientFilterLight(W, H, I, p.OrientFilteringWindow, p.OrientFilteringIterations,
                                       p.UseOldOrients));
    Y_CHECK(Binarize(W, H, I, G.get(), p));
  }
  YFExtractMajorityFilterLight(W, H, I, Bm.get());
  Y_CHECK(YFExtractInvertRows(Bm.get(), Bi.get(), W, H));
  Y_CHECK(YFExtractSmoothCorners(W, H, Bm.get()));
  Y_CHECK(YFExtractSmoothCorners(W, H, Bi.get()));
  Y_CHECK(YFExtractCopyRows(I, Bm.get(), W, H));
  pRecord->g = YFExtractComputeGLight(W, H, I, O);

  // The minutia stage for the main set and its inverted twin.
  const YBoolean filter = extractMinutiaType == yfmtUnknown;
  YUInt8* const* gSource = p.UseGImage ? G.get() : nullptr;
  HYFSubRecord hMain = nullptr;
  Y_CHECK(YFRecordGetSubRecordRaw(hRecord, kYFSubRecordMain, &hMain));
  Y_CHECK(YFExtractMinutiaeLight(W, H, Bm.get(), O, quality, gSource, X.get(), hRecord, hMain, update,
                                 maxMinutiaCount, &p, maxX, maxY, Y_FALSE, filter));
  if ((pRecord->subRecordTypes & yfsrtInverted) != 0) {
    HYFSubRecord hInverted = nullptr;
    Y_CHECK(YFRecordGetSubRecordRaw(hRecord, kYFSubRecordInverted, &hInverted));
    Y_CHECK(YFExtractMinutiaeLight(W, H, Bi.get(), O, quality, gSource, X.get(), hRecord, hInverted, update,
                                   maxMinutiaCount, &p, maxX, maxY, !p.DoNotInvertInvertedMinutiaTypes, filter));
    // An update keeps the sets as they are (see the full pipeline).
    if (extractMinutiaType != yfmtUnknown && !update) {
      Y_CHECK(YFExtractInvertedMinutiaeLight(W, H, O, hMain, hInverted, extractMinutiaType, maxMinutiaCount, &p,
                                             maxX, maxY, hRecord, Bm.get(), Bi.get(), O, X.get()));
    }
  }
  if (skeletonReturned) Y_CHECK(YFExtractCopyRows(I, Bm.get(), W, H));
  return YFExtractPaintMask(W, H, I, O);
}
