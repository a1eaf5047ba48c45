// The full extraction pipeline at the processing resolution: enhancement,
// the orientation field and singular points, the bad-area mask, ridge-
// oriented smoothing, binarization twice around the adaptive ridge-flow
// filter, clean-up, the record's G value and the minutia stage for each set
// the record keeps.  One pass is a FullPass: its work images, one per role
// (the short letter of each role beside its name), and its stages in order;
// a new record and an updated one take separate paths through them.
#include "biometrics/extraction/image_stages_private.h"
#include "biometrics/extraction/orientation_private.h"
#include "biometrics/extraction/pipelines_private.h"
#include "biometrics/extraction/preparation_private.h"
#include "biometrics/extraction/window_sums_private.h"

#include <algorithm>
#include <initializer_list>
#include <utility>


YResult YFExtractKeepSingularPoints(HYFRecord hRecord, YBoolean extractSingularPoints, YInt32 maxCoreCount,
                                    YInt32 maxDeltaCount, YInt32 maxDoubleCoreCount) noexcept {
  Y_CHECK_ARG_NULL(hRecord);
  YFRecord_* pRecord = YFRecordOfUnchecked(hRecord);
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

namespace {

// One run of the full pipeline over the W x H window I.
class FullPass {
 public:
  FullPass(const YFExtractProcessingWindow& window, YUInt8** I, HYFRecord hRecord, const YFExtractPassRequest& request,
           YFExtractParams* pParams) noexcept
      : window_(window),
        I_(window.Plane(I)),
        hRecord_(hRecord),
        pRecord_(YFRecordOfUnchecked(hRecord)),
        request_(request),
        pParams_(pParams),
        minutiaPass_{window, hRecord, request.update, request.maxMinutiaCount, *pParams} {}
  FullPass(const FullPass&) = delete;
  FullPass& operator=(const FullPass&) = delete;
  // The images go back to the request's set, for the passes after this one.
  ~FullPass() {
    if (request_.pImages == nullptr) return;
    for (YFExtractWorkImage* pImage : {&normalised_, &coherence_, &orientation_, &firstOrientation_, &gImage_,
                                       &smoothedG_, &firstBinary_, &firstInverted_, &binary_, &inverted_, &spare_}) {
      request_.pImages->Give(pImage);
    }
  }

  // The work images.  Three take over the rows of one that is no longer
  // read, so that a pass touches two images' fewer fresh pages: the
  // coherence image the normalised one's, the final inversion the G
  // image's (read last by the second binarization) and the first one's
  // inversion the final binary image's (once its set and the inverted set
  // are done with its skeleton).
  YResult Allocate() noexcept {
    for (YFExtractWorkImage* pImage :
         {&normalised_, &orientation_, &spare_, &firstOrientation_, &gImage_, &binary_, &firstBinary_}) {
      Y_CHECK(Take(pImage));
    }
    return Y_OK;
  }

  // The classifier (it writes its choices into the extractor's own block,
  // so the block is read only after it), the margin tweaks, the Wiener
  // filter and the first 3x3 mean, all on I.
  YResult Prepare() noexcept {
    if (pParams_->UseAnnAdjustParams) YFExtractAdjustParamsByHistogram(I_.w, I_.h, I_.rows, pParams_);
    const YFExtractParams& p = *pParams_;
    if (p.UareU4KTweaks) {
      Y_CHECK(YFExtractFlattenBrightMargins(I_, p));
    }
    // The normalised and orientation images serve as the filter's mean and
    // deviation images before they are filled.
    if (p.WienerFirst) {
      Y_CHECK(YFExtractWienerFilter(I_, normalised_.Plane(), orientation_.Plane(), I_));
    }
    return YFExtractMean3x3InPlace(I_);
  }

  // The normalised image: I's local mean, I normalised by it, then the
  // normalised image's 3x3 mean.
  YResult Normalise() noexcept {
    const YFExtractParams& p = *pParams_;
    const YFExtractPlane<YUInt8> normalised = normalised_.Plane();
    Y_CHECK(YFExtractCopyRows(normalised, I_));
    Y_CHECK(YFExtractBoxMean(normalised, p.NormalizationSmoothingWindow));
    Y_CHECK(YFExtractNormalizeLocalContrast(I_, normalised, p));
    return YFExtractMean3x3InPlace(normalised);
  }

  // Singular-point candidates on 16-pixel blocks of the normalised image
  // (a new record only).
  YResult FindCandidates() noexcept {
    const YFExtractParams& p = *pParams_;
    Y_CHECK(YFExtractCreatePointList(candidates_.out()));
    YInt32 bw = 0, bh = 0;
    YFExtractBlockGrid16(window_.W, window_.H, &bw, &bh);
    YFExtractBlock<YUInt8> blockOrientations, blockCoherences;  // Ob, Cb
    Y_CHECK(blockOrientations.Allocate(static_cast<YInt64>(bw) * bh));
    Y_CHECK(blockCoherences.Allocate(static_cast<YInt64>(bw) * bh));
    const YFExtractBlockField blocks{bw, bh, blockOrientations.get(), blockCoherences.get()};
    Y_CHECK(YFExtractBlockOrientations(normalised_.ReadPlane(), blocks, p));
    YFExtractMarkIncoherentBlocks(blocks, p);
    return YFExtractDetectSingularPoints(blocks, candidates_.get());
  }

  // The orientation field: the orientations, and the coherence image in
  // place of the normalised one.
  YResult OrientationField() noexcept {
    const YFExtractParams& p = *pParams_;
    Y_CHECK(YFExtractComputeOrientations(normalised_.Plane(), orientation_.Plane(), p));
    coherence_ = std::move(normalised_);
    return Y_OK;
  }

  // The record's cores, deltas and double cores from the candidates (a new
  // record only).
  YResult GroupSingularPoints() noexcept {
    const YFExtractParams& p = *pParams_;
    return YFExtractGroupSingularPoints(window_, orientation_.ReadPlane(), candidates_.get(), hRecord_, p);
  }

  // The bad-area mask (and the record's quality), pore filtering and the
  // smoothing along the ridges.
  YResult MaskAndSmooth() noexcept {
    const YFExtractParams& p = *pParams_;
    Y_CHECK(YFExtractMarkBadAreas(orientation_.Plane(), coherence_.ReadPlane(), hRecord_, p, &pRecord_->quality));
    if (p.UsePoreFiltering && !p.DisablePoreFiltering) {
      Y_CHECK(YFExtractFilterPores(I_, orientation_.ReadPlane(), p));
    }
    return YFExtractSmoothAlongRidges(I_, orientation_.ReadPlane(), p);
  }

  // The G image (UseGImage only): the binarization for G, the G image on
  // the orientations, its box mean, and its copy as the minutiae's smoothed
  // G source.  Where the binarization for G is the first binarization's
  // second window, it is kept in B2's rows (not read before the clean-up)
  // for that binarization.
  YResult BuildGImage() noexcept {
    const YFExtractParams& p = *pParams_;
    if (!p.UseGImage) return Y_OK;
    Y_CHECK(Take(&smoothedG_));
    Y_CHECK(YFExtractBinarizeForG(I_, gImage_.Plane(), p));
    secondKnown_ = YFExtractForGIsSecondWindow(p);
    if (secondKnown_) Y_CHECK(YFExtractCopyRows(binary_.Plane(), gImage_.ReadPlane()));
    Y_CHECK(YFExtractGImage(gImage_.Plane(), orientation_.ReadPlane(), p));
    Y_CHECK(YFExtractBoxMean(gImage_.Plane(), p.GImageSmoothingWindow));
    return YFExtractCopyRows(smoothedG_.Plane(), gImage_.ReadPlane());
  }

  // The first binarization of I, kept with the orientations as they are
  // before the adaptive filter.
  YResult FirstBinarization() noexcept {
    Y_CHECK(BinarizeWithG());
    Y_CHECK(YFExtractCopyRows(firstBinary_.Plane(), I_));
    return YFExtractCopyRows(firstOrientation_.Plane(), orientation_.ReadPlane());
  }

  // The orientation filter and the adaptive ridge-flow filter on the binary
  // I, then its second binarization; nothing when neither filter runs an
  // iteration.
  YResult FilterAndBinarizeAgain() noexcept {
    const YFExtractParams& p = *pParams_;
    const YInt64 flowIterations =
        static_cast<YInt64>(p.FilteringNecessaryIterations) + p.FilteringAdditionalIterations;
    if (p.OrientFilteringIterations + flowIterations == 0) return Y_OK;
    if (p.OrientFilteringIterations != 0) {
      Y_CHECK(YFExtractOrientFilter(I_, p));
    }
    if (flowIterations != 0) {
      // The counters go into the G image's three low bits, which the
      // smoothing by counts leaves 0.
      Y_CHECK(YFExtractUpdateOrientationsAndCounts(orientation_.Plane(), I_, gImage_.Plane(), hRecord_, p));
      Y_CHECK(YFExtractSmoothByCounts(I_, orientation_.ReadPlane(), gImage_.Plane()));
    }
    return BinarizeWithG();
  }

  // The majority filter on both binary images, the record's G value and the
  // final binary image with its inversion (the first image's inversion is
  // made when its set is found: the first image is not changed before).
  YResult CleanUp() noexcept {
    Y_CHECK(YFExtractMajorityFilter(firstBinary_.Plane()));
    Y_CHECK(YFExtractMajorityFilter(I_));
    pRecord_->g = YFExtractComputeG(I_, orientation_.ReadPlane(), *pParams_);
    Y_CHECK(YFExtractCopyRows(binary_.Plane(), I_));
    inverted_ = std::move(gImage_);
    return YFExtractInvertRows(I_, inverted_.Plane());
  }

  // The minutia stage for each set the record keeps; I ends as the final
  // binary image or its skeleton, bad areas white.
  YResult Minutiae() noexcept {
    const YFExtractParams& p = *pParams_;
    const YBoolean invertTypes = !p.DoNotInvertInvertedMinutiaTypes;
    HYFSubRecord sets[kYFSubRecordCount] = {};
    for (YInt32 k = kYFSubRecordMain; k <= kYFSubRecordNotFilteredInverted; k++) {
      if (k == kYFSubRecordMain || (pRecord_->subRecordTypes & YFSubRecordTypeBit(k)) != 0) {
        Y_CHECK(YFRecordGetSubRecordRaw(hRecord_, k, &sets[k]));
      }
    }
    Y_CHECK(SetMinutiae(sets[kYFSubRecordMain], binary_.get(), orientation_.get(), Y_FALSE));
    if (request_.skeletonReturned) Y_CHECK(YFExtractCopyRows(I_, binary_.ReadPlane()));
    Y_CHECK(YFExtractPaintMask(I_, orientation_.ReadPlane()));
    if (sets[kYFSubRecordInverted] != nullptr) {
      Y_CHECK(SetMinutiae(sets[kYFSubRecordInverted], inverted_.get(), orientation_.get(), invertTypes));
      Y_CHECK(Exchange(sets[kYFSubRecordMain], sets[kYFSubRecordInverted], {binary_.get(), inverted_.get(),
                                                                           orientation_.get(), spare_.get()}));
    }
    // The final binary image and its inversion hold skeletons no set reads
    // again: the first image's inversion goes into the former's rows.
    firstInverted_ = std::move(binary_);
    if (sets[kYFSubRecordNotFilteredInverted] != nullptr) {
      Y_CHECK(YFExtractInvertRows(firstBinary_.ReadPlane(), firstInverted_.Plane()));
    }
    if (sets[kYFSubRecordNotFiltered] != nullptr) {
      Y_CHECK(SetMinutiae(sets[kYFSubRecordNotFiltered], firstBinary_.get(), firstOrientation_.get(), Y_FALSE));
    }
    if (sets[kYFSubRecordNotFilteredInverted] != nullptr) {
      Y_CHECK(SetMinutiae(sets[kYFSubRecordNotFilteredInverted], firstInverted_.get(), firstOrientation_.get(),
                          invertTypes));
      // The pair is filtered with the orientations of the final image; its
      // ridges are counted on the skeletons it was found on.
      if (sets[kYFSubRecordNotFiltered] != nullptr) {
        Y_CHECK(Exchange(sets[kYFSubRecordNotFiltered], sets[kYFSubRecordNotFilteredInverted],
                         {firstBinary_.get(), firstInverted_.get(), firstOrientation_.get(), spare_.get()}));
      }
    }
    return Y_OK;
  }

  // A new record: the singular points are found, grouped and cut, and the
  // minutiae found.
  YResult Create() noexcept {
    Y_CHECK(Allocate());
    Y_CHECK(Prepare());
    Y_CHECK(Normalise());
    Y_CHECK(FindCandidates());
    Y_CHECK(OrientationField());
    Y_CHECK(GroupSingularPoints());
    Y_CHECK(MaskAndSmooth());
    Y_CHECK(BuildGImage());
    Y_CHECK(FirstBinarization());
    Y_CHECK(FilterAndBinarizeAgain());
    Y_CHECK(CleanUp());
    Y_CHECK(YFExtractKeepSingularPoints(hRecord_, request_.extractSingularPoints, request_.maxCoreCount,
                                        request_.maxDeltaCount, request_.maxDoubleCoreCount));
    return Minutiae();
  }

  // An existing record: its singular points and minutiae stay; the image
  // stages run again and the kept minutiae get their attributes from them.
  YResult Update() noexcept {
    Y_CHECK(Allocate());
    Y_CHECK(Prepare());
    Y_CHECK(Normalise());
    Y_CHECK(OrientationField());
    Y_CHECK(MaskAndSmooth());
    Y_CHECK(BuildGImage());
    Y_CHECK(FirstBinarization());
    Y_CHECK(FilterAndBinarizeAgain());
    Y_CHECK(CleanUp());
    return Minutiae();
  }

 private:
  // A work image of the window's size, from the request's set if there is one.
  YResult Take(YFExtractWorkImage* pImage) noexcept {
    if (request_.pImages == nullptr) return pImage->Allocate(window_.W, window_.H);
    return request_.pImages->Take(window_.W, window_.H, pImage);
  }

  // A binarization of I: with UseGImage around the G image (whose three low
  // bits are 0 whenever it is read here), else the simple one.
  YResult BinarizeWithG() noexcept {
    const YFExtractParams& p = *pParams_;
    if (!p.UseGImage) return YFExtractBinarizeSimple(I_, p);
    if (secondKnown_) {
      secondKnown_ = false;  // I changes after this binarization
      return YFExtractBinarizeWithSecond(I_, gImage_.ReadPlane(), binary_.ReadPlane(), p);
    }
    return YFExtractBinarize(I_, gImage_.ReadPlane(), p);
  }

  // The minutia stage on one set: its binary image, with the coherence and
  // smoothed G images as its quality and G sources.
  YResult SetMinutiae(HYFSubRecord hSet, YUInt8** image, YUInt8* const* orientation, YBoolean invert) noexcept {
    return YFExtractMinutiae(minutiaPass_, image, {orientation, coherence_.get(), smoothedG_.get(), spare_.get()}, hSet,
                             invert, request_.extractMinutiaType == yfmtUnknown);
  }

  // A set and its inverted twin exchanging their minutiae of the one type
  // asked for.  An update keeps the sets as they are: exchanging kept sets
  // again would hand each its twin's minutiae back.
  YResult Exchange(HYFSubRecord hSet, HYFSubRecord hInverted, const YFExtractSkeletonPair& skeletons) noexcept {
    if (request_.extractMinutiaType == yfmtUnknown || request_.update) return Y_OK;
    return YFExtractInvertedMinutiae(minutiaPass_, orientation_.get(), hSet, hInverted, request_.extractMinutiaType,
                                     skeletons);
  }

  const YFExtractProcessingWindow window_;
  const YFExtractPlane<YUInt8> I_;  // I: the input window, changed in place
  const HYFRecord hRecord_;
  YFRecord_* const pRecord_;
  const YFExtractPassRequest request_;
  YFExtractParams* const pParams_;
  const YFExtractMinutiaPass<YFExtractParams> minutiaPass_;

  YFExtractWorkImage normalised_;        // N: the normalised image
  YFExtractWorkImage coherence_;         // K: the coherence image (the minutiae's quality source)
  YFExtractWorkImage orientation_;       // O: orientations, 0x80 on bad areas
  YFExtractWorkImage firstOrientation_;  // O0: the orientations before the adaptive filter
  YFExtractWorkImage gImage_;            // N: the G image, the adaptive filter's counters in its low bits
  YFExtractWorkImage smoothedG_;         // Gs: the smoothed G image (the minutiae's G source), UseGImage only
  YFExtractWorkImage firstBinary_;       // B1: the binary image before the adaptive filter
  YFExtractWorkImage firstInverted_;     // B1i: its inversion (in B2's rows)
  YFExtractWorkImage binary_;            // B2: the final binary image
  YFExtractWorkImage inverted_;          // B2i: its inversion (in the G image's rows)
  YFExtractWorkImage spare_;             // X: the minutia stage's spare image
  YFExtractOwnedList candidates_;        // L: the singular-point candidates
  bool secondKnown_ = false;             // B2 holds I's binarization against the second window
};

}  // namespace

YResult YFExtractFull(const YFExtractProcessingWindow& window, YUInt8** I, HYFRecord hRecord,
                      const YFExtractPassRequest& request, YFExtractParams* pParams) noexcept {
  Y_CHECK_ARG_NULL(hRecord);
  Y_CHECK_ARG_NULL(I);
  Y_CHECK_ARG_NULL(pParams);
  FullPass pass(window, I, hRecord, request, pParams);
  return request.update ? pass.Update() : pass.Create();
}

YResult YFExtractFull(YInt32 W, YInt32 H, YUInt8** I, YBoolean skeletonReturned, HYFRecord hRecord, YBoolean update,
                      YBoolean extractSingularPoints, YInt32 maxMinutiaCount, YInt32 maxCoreCount,
                      YInt32 maxDeltaCount, YInt32 maxDoubleCoreCount, YFExtractParams* pParams, YInt32 maxX,
                      YInt32 maxY, YFMinutiaType extractMinutiaType) noexcept {
  return YFExtractFull(YFExtractProcessingWindow{W, H, maxX, maxY}, I, hRecord,
                       YFExtractPassRequest{skeletonReturned, update, extractSingularPoints, maxMinutiaCount,
                                            maxCoreCount, maxDeltaCount, maxDoubleCoreCount, extractMinutiaType},
                       pParams);
}
