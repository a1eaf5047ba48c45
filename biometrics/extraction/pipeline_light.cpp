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
YResult Binarize(const YFExtractPlane<YUInt8>& I, const YFExtractPlane<const YUInt8>& G,
                 const YFExtractLightParams& p) noexcept {
  if (!p.UseGImage) return YFExtractBinarizeSimple(I, p);
  return YFExtractBinarize(I, G, p);
}

// Singular-point candidates on 8-pixel blocks.
YResult DetectCandidates(const YFExtractPlane<const YUInt8>& S, YList* pCandidates,
                         const YFExtractLightParams& p) noexcept {
  YInt32 bw = 0, bh = 0;
  YFExtractBlockGrid8(S.w, S.h, &bw, &bh);
  YFExtractBlock<YUInt8> Ob, Cb;
  Y_CHECK(Ob.Allocate(static_cast<YInt64>(bw) * bh));
  Y_CHECK(Cb.Allocate(static_cast<YInt64>(bw) * bh));
  const YFExtractBlockField blocks{bw, bh, Ob.get(), Cb.get()};
  Y_CHECK(YFExtractBlockOrientations(S, blocks, p));
  YFExtractMarkIncoherentBlocks(blocks, p);
  return YFExtractDetectSingularPoints(blocks, pCandidates);
}

// One run of the light pass over the W x H window I: the window, the record,
// what the driver asks and the block, once; its two halves take the images
// they fill and read.
class LightPass {
 public:
  LightPass(const YFExtractProcessingWindow& window, YUInt8** I, HYFRecord hRecord, const YFExtractPassRequest& request,
            const YFExtractLightParams* pParams) noexcept
      : window_(window), I_(window.Plane(I)), hRecord_(hRecord), request_(request), pParams_(pParams) {}
  LightPass(const LightPass&) = delete;
  LightPass& operator=(const LightPass&) = delete;

  // Both halves, O and S allocated here.
  YResult Run() noexcept {
    Y_CHECK_ARG_NULL_AS(hRecord_, hRecord);
    YFExtractWorkImage O, S;
    Y_CHECK(Take(&O));
    Y_CHECK(Take(&S));
    Y_CHECK(Orientations(O.Plane(), S.Plane()));
    // Without qualities in the record the coherence image is no longer needed.
    if ((YFRecordOfUnchecked(hRecord_)->minutiaFormat & yfmfHasQuality) == 0) S.Free();
    return Minutiae(O.Plane(), S.get());
  }

  // The orientation field, bad-area mask and singular points into O and S.
  YResult Orientations(const YFExtractPlane<YUInt8>& O, const YFExtractPlane<YUInt8>& S) noexcept {
    Y_CHECK_ARG_NULL_AS(hRecord_, hRecord);
    Y_CHECK_ARG_NULL_AS(I_.rows, I);
    Y_CHECK_ARG_NULL_AS(O.rows, O);
    Y_CHECK_ARG_NULL_AS(S.rows, S);
    Y_CHECK_ARG_NULL_AS(pParams_, pParams);
    const YFExtractLightParams& p = *pParams_;
    if (p.UareU4KTweaks) {
      Y_CHECK(YFExtractFlattenBrightMargins(I_, p));
    }
    Y_CHECK(YFExtractCopyRows(O, I_));
    Y_CHECK(YFExtractBoxMean(O, p.NormalizationSmoothingWindow));
    Y_CHECK(YFExtractNormalizeLocalContrast(I_, O, p));
    Y_CHECK(YFExtractSmoothLight(O, S));
    YFExtractOwnedList L;
    if (!request_.update) {
      Y_CHECK(YFExtractCreatePointList(L.out()));
      Y_CHECK(DetectCandidates(S, L.get(), p));
    }
    Y_CHECK(YFExtractComputeOrientations(S, O, p));
    if (!request_.update) {
      Y_CHECK(YFExtractGroupSingularPoints(window_, O, L.get(), hRecord_, p));
      Y_CHECK(YFExtractKeepSingularPoints(hRecord_, request_.extractSingularPoints, request_.maxCoreCount,
                                          request_.maxDeltaCount, request_.maxDoubleCoreCount));
    }
    return YFExtractMarkBadAreas(O, S, hRecord_, p, &YFRecordOfUnchecked(hRecord_)->quality);
  }

  // The binarization and the minutiae (quality NULL: no quality source).
  YResult Minutiae(const YFExtractPlane<YUInt8>& O, YUInt8* const* quality) noexcept {
    Y_CHECK_ARG_NULL_AS(hRecord_, hRecord);
    Y_CHECK_ARG_NULL_AS(I_.rows, I);
    Y_CHECK_ARG_NULL_AS(O.rows, O);
    Y_CHECK_ARG_NULL_AS(pParams_, pParams);
    const YFExtractLightParams& p = *pParams_;
    YFRecord_* pRecord = YFRecordOfUnchecked(hRecord_);
    YFExtractWorkImage Bm, G, Bi, X;
    for (YFExtractWorkImage* pImage : {&Bm, &G, &Bi, &X}) Y_CHECK(Take(pImage));
    Y_CHECK(YFExtractSmoothAlongRidges(I_, O, p));
    // Where the binarization for G is the first binarization's second
    // window, it is kept in Bm's rows (not read before the majority filter)
    // for that binarization.
    const bool secondKnown = p.UseGImage && YFExtractForGIsSecondWindow(p);
    if (p.UseGImage) {
      Y_CHECK(YFExtractBinarizeForG(I_, G.Plane(), p));
      if (secondKnown) Y_CHECK(YFExtractCopyRows(Bm.Plane(), G.ReadPlane()));
      Y_CHECK(YFExtractGImage(G.Plane(), O, p));
      Y_CHECK(YFExtractBoxMean(G.Plane(), p.GImageSmoothingWindow / 2));
    }
    if (secondKnown) {
      Y_CHECK(YFExtractBinarizeWithSecond(I_, G.ReadPlane(), Bm.ReadPlane(), p));
    } else {
      Y_CHECK(Binarize(I_, G.ReadPlane(), p));
    }
    if (p.OrientFilteringIterations != 0) {
      Y_CHECK(YFExtractOrientFilter(I_, p));
      Y_CHECK(Binarize(I_, G.ReadPlane(), p));
    }
    YFExtractMajorityFilterLight(I_, Bm.Plane());
    Y_CHECK(YFExtractInvertRows(Bm.ReadPlane(), Bi.Plane()));
    Y_CHECK(YFExtractSmoothCorners(Bm.Plane()));
    Y_CHECK(YFExtractSmoothCorners(Bi.Plane()));
    Y_CHECK(YFExtractCopyRows(I_, Bm.ReadPlane()));
    pRecord->g = YFExtractComputeG(I_, O, p);

    // The minutia stage for the main set and its inverted twin.
    const YBoolean filter = request_.extractMinutiaType == yfmtUnknown;
    const YFExtractMinutiaPass<YFExtractLightParams> pass{window_, hRecord_, request_.update, request_.maxMinutiaCount,
                                                          p};
    const YFExtractMinutiaImages images{O.rows, quality, p.UseGImage ? G.get() : nullptr, X.get()};
    HYFSubRecord hMain = nullptr;
    Y_CHECK(YFRecordGetSubRecordRaw(hRecord_, kYFSubRecordMain, &hMain));
    Y_CHECK(YFExtractMinutiae(pass, Bm.get(), images, hMain, Y_FALSE, filter));
    if ((pRecord->subRecordTypes & yfsrtInverted) != 0) {
      HYFSubRecord hInverted = nullptr;
      Y_CHECK(YFRecordGetSubRecordRaw(hRecord_, kYFSubRecordInverted, &hInverted));
      Y_CHECK(YFExtractMinutiae(pass, Bi.get(), images, hInverted, !p.DoNotInvertInvertedMinutiaTypes, filter));
      // An update keeps the sets as they are (see the full pipeline).
      if (request_.extractMinutiaType != yfmtUnknown && !request_.update) {
        Y_CHECK(YFExtractInvertedMinutiae(pass, O.rows, hMain, hInverted, request_.extractMinutiaType,
                                          {Bm.get(), Bi.get(), O.rows, X.get()}));
      }
    }
    if (request_.skeletonReturned) Y_CHECK(YFExtractCopyRows(I_, Bm.ReadPlane()));
    return YFExtractPaintMask(I_, O);
  }

 private:
  // A work image of the window's size, from the request's set if there is
  // one (the pass's images are freed with it, not given back: no pass runs
  // after it).
  YResult Take(YFExtractWorkImage* pImage) noexcept {
    if (request_.pImages == nullptr) return pImage->Allocate(window_.W, window_.H);
    return request_.pImages->Take(window_.W, window_.H, pImage);
  }

  const YFExtractProcessingWindow window_;
  const YFExtractPlane<YUInt8> I_;  // I: the input window, changed in place
  const HYFRecord hRecord_;
  const YFExtractPassRequest request_;
  const YFExtractLightParams* const pParams_;
};

}  // namespace

YResult YFExtractLight(const YFExtractProcessingWindow& window, YUInt8** I, HYFRecord hRecord,
                       const YFExtractPassRequest& request, const YFExtractLightParams* pParams) noexcept {
  return LightPass(window, I, hRecord, request, pParams).Run();
}

YResult YFExtractLight(YInt32 W, YInt32 H, YUInt8** I, YBoolean skeletonReturned, HYFRecord hRecord, YBoolean update,
                       YBoolean extractSingularPoints, YInt32 maxMinutiaCount, YInt32 maxCoreCount,
                       YInt32 maxDeltaCount, YInt32 maxDoubleCoreCount, const YFExtractLightParams* pParams,
                       YInt32 maxX, YInt32 maxY, YFMinutiaType extractMinutiaType) noexcept {
  return YFExtractLight(YFExtractProcessingWindow{W, H, maxX, maxY}, I, hRecord,
                        YFExtractPassRequest{skeletonReturned, update, extractSingularPoints, maxMinutiaCount,
                                             maxCoreCount, maxDeltaCount, maxDoubleCoreCount, extractMinutiaType},
                        pParams);
}

YResult YFExtractLightOrientations(const YFExtractProcessingWindow& window, const YFExtractLightImages& images,
                                   HYFRecord hRecord, const YFExtractPassRequest& request,
                                   const YFExtractLightParams* pParams) noexcept {
  return LightPass(window, images.I, hRecord, request, pParams)
      .Orientations(window.Plane(images.O), window.Plane(images.S));
}

YResult YFExtractLightMinutiae(const YFExtractProcessingWindow& window, const YFExtractLightImages& images,
                               HYFRecord hRecord, const YFExtractPassRequest& request,
                               const YFExtractLightParams* pParams) noexcept {
  return LightPass(window, images.I, hRecord, request, pParams).Minutiae(window.Plane(images.O), images.S);
}
