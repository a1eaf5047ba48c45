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
  if (!p.UseGImage) return YFExtractBinarizeSimple(YFExtractPlane<YUInt8>{W, H, I}, p);
  return YFExtractBinarize(YFExtractPlane<YUInt8>{W, H, I}, YFExtractPlane<const YUInt8>{W, H, G}, p);
}

// Singular-point candidates on 8-pixel blocks.
YResult DetectCandidates(YInt32 W, YInt32 H, YUInt8* const* S, YList* pCandidates,
                         const YFExtractLightParams& p) noexcept {
  YInt32 bw = 0, bh = 0;
  YFExtractBlockGrid8(W, H, &bw, &bh);
  YFExtractBlock<YUInt8> Ob, Cb;
  Y_CHECK(Ob.Allocate(static_cast<YInt64>(bw) * bh));
  Y_CHECK(Cb.Allocate(static_cast<YInt64>(bw) * bh));
  const YFExtractBlockField blocks{bw, bh, Ob.get(), Cb.get()};
  Y_CHECK(YFExtractBlockOrientations(YFExtractPlane<const YUInt8>{W, H, S}, blocks, p));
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
      : W_(window.W), H_(window.H), maxX_(window.maxX), maxY_(window.maxY), I_(I), hRecord_(hRecord),
        request_(request), pParams_(pParams) {}
  LightPass(const LightPass&) = delete;
  LightPass& operator=(const LightPass&) = delete;

  // Both halves, O and S allocated here.
  YResult Run() noexcept {
    Y_CHECK_ARG_NULL_AS(hRecord_, hRecord);
    YFExtractWorkImage O, S;
    Y_CHECK(O.Allocate(W_, H_));
    Y_CHECK(S.Allocate(W_, H_));
    Y_CHECK(Orientations(O.get(), S.get()));
    // Without qualities in the record the coherence image is no longer needed.
    if ((YFRecordOfUnchecked(hRecord_)->minutiaFormat & yfmfHasQuality) == 0) S.Free();
    return Minutiae(O.get(), S.get());
  }

  // The orientation field, bad-area mask and singular points into O and S.
  YResult Orientations(YUInt8** O, YUInt8** S) noexcept {
    Y_CHECK_ARG_NULL_AS(hRecord_, hRecord);
    Y_CHECK_ARG_NULL_AS(I_, I);
    Y_CHECK_ARG_NULL(O);
    Y_CHECK_ARG_NULL(S);
    Y_CHECK_ARG_NULL_AS(pParams_, pParams);
    const YFExtractLightParams& p = *pParams_;
    if (p.UareU4KTweaks) {
      Y_CHECK(YFExtractFlattenBrightMargins(YFExtractPlane<YUInt8>{W_, H_, I_}, p));
    }
    Y_CHECK(YFExtractCopyRows(O, I_, W_, H_));
    Y_CHECK(YFExtractBoxMean(YFExtractPlane<YUInt8>{W_, H_, O}, p.NormalizationSmoothingWindow));
    Y_CHECK(YFExtractNormalizeLocalContrast(YFExtractPlane<const YUInt8>{W_, H_, I_}, YFExtractPlane<YUInt8>{W_, H_, O},
                                            p));
    Y_CHECK(YFExtractSmoothLight(YFExtractPlane<const YUInt8>{W_, H_, O}, YFExtractPlane<YUInt8>{W_, H_, S}));
    YFExtractOwnedList L;
    if (!request_.update) {
      Y_CHECK(YFExtractCreatePointList(L.out()));
      Y_CHECK(DetectCandidates(W_, H_, S, L.get(), p));
    }
    Y_CHECK(YFExtractComputeOrientations(YFExtractPlane<YUInt8>{W_, H_, S}, YFExtractPlane<YUInt8>{W_, H_, O}, p));
    if (!request_.update) {
      Y_CHECK(YFExtractGroupSingularPoints(YFExtractProcessingWindow{W_, H_, maxX_, maxY_},
                                           YFExtractPlane<const YUInt8>{W_, H_, O}, L.get(), hRecord_, p));
      Y_CHECK(YFExtractKeepSingularPoints(hRecord_, request_.extractSingularPoints, request_.maxCoreCount,
                                          request_.maxDeltaCount, request_.maxDoubleCoreCount));
    }
    return YFExtractMarkBadAreas(YFExtractPlane<YUInt8>{W_, H_, O}, YFExtractPlane<const YUInt8>{W_, H_, S}, hRecord_,
                                 p, &YFRecordOfUnchecked(hRecord_)->quality);
  }

  // The binarization and the minutiae (quality NULL: no quality source).
  YResult Minutiae(YUInt8** O, YUInt8* const* quality) noexcept {
    Y_CHECK_ARG_NULL_AS(hRecord_, hRecord);
    Y_CHECK_ARG_NULL_AS(I_, I);
    Y_CHECK_ARG_NULL(O);
    Y_CHECK_ARG_NULL_AS(pParams_, pParams);
    const YFExtractLightParams& p = *pParams_;
    YFRecord_* pRecord = YFRecordOfUnchecked(hRecord_);
    YFExtractWorkImage Bm, G, Bi, X;
    for (YFExtractWorkImage* pImage : {&Bm, &G, &Bi, &X}) Y_CHECK(pImage->Allocate(W_, H_));
    Y_CHECK(YFExtractSmoothAlongRidges(YFExtractPlane<YUInt8>{W_, H_, I_}, YFExtractPlane<const YUInt8>{W_, H_, O}, p));
    if (p.UseGImage) {
      Y_CHECK(
          YFExtractBinarizeForG(YFExtractPlane<const YUInt8>{W_, H_, I_}, YFExtractPlane<YUInt8>{W_, H_, G.get()}, p));
      Y_CHECK(YFExtractGImage(YFExtractPlane<YUInt8>{W_, H_, G.get()}, YFExtractPlane<const YUInt8>{W_, H_, O}, p));
      Y_CHECK(YFExtractBoxMean(YFExtractPlane<YUInt8>{W_, H_, G.get()}, p.GImageSmoothingWindow / 2));
    }
    Y_CHECK(Binarize(W_, H_, I_, G.get(), p));
    if (p.OrientFilteringIterations != 0) {
      Y_CHECK(YFExtractOrientFilter(YFExtractPlane<YUInt8>{W_, H_, I_}, p));
      Y_CHECK(Binarize(W_, H_, I_, G.get(), p));
    }
    YFExtractMajorityFilterLight(YFExtractPlane<const YUInt8>{W_, H_, I_}, Bm.Plane());
    Y_CHECK(YFExtractInvertRows(Bm.get(), Bi.get(), W_, H_));
    Y_CHECK(YFExtractSmoothCorners(Bm.Plane()));
    Y_CHECK(YFExtractSmoothCorners(Bi.Plane()));
    Y_CHECK(YFExtractCopyRows(I_, Bm.get(), W_, H_));
    pRecord->g =
        YFExtractComputeG(YFExtractPlane<const YUInt8>{W_, H_, I_}, YFExtractPlane<const YUInt8>{W_, H_, O}, p);

    // The minutia stage for the main set and its inverted twin.
    const YBoolean filter = request_.extractMinutiaType == yfmtUnknown;
    const YFExtractMinutiaPass<YFExtractLightParams> pass{{W_, H_, maxX_, maxY_}, hRecord_, request_.update,
                                                          request_.maxMinutiaCount, p};
    const YFExtractMinutiaImages images{O, quality, p.UseGImage ? G.get() : nullptr, X.get()};
    HYFSubRecord hMain = nullptr;
    Y_CHECK(YFRecordGetSubRecordRaw(hRecord_, kYFSubRecordMain, &hMain));
    Y_CHECK(YFExtractMinutiae(pass, Bm.get(), images, hMain, Y_FALSE, filter));
    if ((pRecord->subRecordTypes & yfsrtInverted) != 0) {
      HYFSubRecord hInverted = nullptr;
      Y_CHECK(YFRecordGetSubRecordRaw(hRecord_, kYFSubRecordInverted, &hInverted));
      Y_CHECK(YFExtractMinutiae(pass, Bi.get(), images, hInverted, !p.DoNotInvertInvertedMinutiaTypes, filter));
      // An update keeps the sets as they are (see the full pipeline).
      if (request_.extractMinutiaType != yfmtUnknown && !request_.update) {
        Y_CHECK(YFExtractInvertedMinutiae(pass, O, hMain, hInverted, request_.extractMinutiaType,
                                          {Bm.get(), Bi.get(), O, X.get()}));
      }
    }
    if (request_.skeletonReturned) Y_CHECK(YFExtractCopyRows(I_, Bm.get(), W_, H_));
    return YFExtractPaintMask(YFExtractPlane<YUInt8>{W_, H_, I_}, YFExtractPlane<const YUInt8>{W_, H_, O});
  }

 private:
  const YInt32 W_, H_, maxX_, maxY_;  // the window
  YUInt8** const I_;                  // I: the input window, changed in place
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
  return LightPass(window, images.I, hRecord, request, pParams).Orientations(images.O, images.S);
}

YResult YFExtractLightMinutiae(const YFExtractProcessingWindow& window, const YFExtractLightImages& images,
                               HYFRecord hRecord, const YFExtractPassRequest& request,
                               const YFExtractLightParams* pParams) noexcept {
  return LightPass(window, images.I, hRecord, request, pParams).Minutiae(images.O, images.S);
}
