// The extraction driver: the public entries YfeExtract (a new record from a
// gray image) and YfeExtractToRecord (the image stages re-run on an existing
// record), and their common routine: the argument and image checks, the crop
// window and its alignment, the processing and light windows, the record's
// set-up, the full pipeline and the light pass on the resampled windows, the
// conversion back to record units, the returned image, the minutia count,
// the self-match rating and the extraction status.  The routine's stages are
// an Extraction's; a new record and an updated one take separate paths
// through them.
#include "biometrics/extraction/pipelines_private.h"
#include "biometrics/extraction/preparation_private.h"
#include "media/image.h"

#include <algorithm>

namespace {

constexpr YUInt16 kExtractorProductType = 0x100;
constexpr YInt64 kMaxSide = 65535;
constexpr YInt32 kMinProcessedSide = 32;
constexpr YInt32 kFingerCoordinateLimit = 2047;
constexpr YInt32 kPalmCoordinateLimit = 16383;

// The image as the driver reads it: one byte per pixel, stride bytes apart.
struct GrayImage {
  YInt32 width = 0;
  YInt32 height = 0;
  YInt32 rx = 0;
  YInt32 ry = 0;
  YInt32 stride = 0;
  YUInt8* pixels = nullptr;
};

// The image checks, in order: 8-bit gray pixels (the driver reads one byte
// per pixel: any other format would be read as garbage or past its rows),
// then the reads, then resolution as a true resolution, the full 0..255
// range, sides within 16 bits and resolutions within 50..5000 pixels per
// inch (a resolution that is not a number is refused as too small).
YResult ReadImage(HYObject hImage, GrayImage* pImage) noexcept {
  YPixelFormat pixelFormat = 0;
  Y_CHECK(YImageGetPixelFormat(hImage, &pixelFormat));
  if (pixelFormat != ypfGrayscale8U) {
    return ycore::ReportInvalidArgument(u"The specified hImage is not an 8-bit grayscale image", nullptr);
  }
  YUInt8 minValue = 0, maxValue = 0;
  Y_CHECK(YGrayscaleImageGetMinValue(hImage, &minValue));
  Y_CHECK(YGrayscaleImageGetMaxValue(hImage, &maxValue));
  YUInt32 width = 0, height = 0;
  Y_CHECK(YImageGetWidth(hImage, &width));
  Y_CHECK(YImageGetHeight(hImage, &height));
  YSingle horzResolution = 0, vertResolution = 0;
  Y_CHECK(YImageGetHorzResolution(hImage, &horzResolution));
  Y_CHECK(YImageGetVertResolution(hImage, &vertResolution));
  YBoolean isAspectRatio = Y_FALSE;
  Y_CHECK(YImageGetResolutionIsAspectRatio(hImage, &isAspectRatio));
  if (isAspectRatio) {
    return ycore::ReportInvalidArgument(u"The specified hImage has resolution specified as aspect ratio", nullptr);
  }
  if (minValue != 0 || maxValue != 255) {
    return ycore::ReportInvalidArgument(u"The specified hImage has non-default min or max value", nullptr);
  }
  if (width > kMaxSide || height > kMaxSide) {
    return ycore::ReportInvalidArgument(u"The specified hImage width or height is greater than Y_USHORT_MAX", nullptr);
  }
  if (!(horzResolution >= 50.0f) || !(vertResolution >= 50.0f)) {
    return ycore::ReportInvalidArgument(
        u"The specified hImage horz or vert resolution is less than minimal acceptable value", nullptr);
  }
  if (horzResolution > 5000.0f || vertResolution > 5000.0f) {
    return ycore::ReportInvalidArgument(
        u"The specified hImage horz or vert resolution is greater than maximal acceptable value", nullptr);
  }
  YSizeType stride = 0;
  Y_CHECK(YImageGetStride(hImage, &stride));
  void* pPixels = nullptr;
  Y_CHECK(YImageGetPixelsPtr(hImage, &pPixels));
  pImage->width = static_cast<YInt32>(width);
  pImage->height = static_cast<YInt32>(height);
  pImage->rx = static_cast<YInt32>(static_cast<YDouble>(horzResolution) + 0.5);
  pImage->ry = static_cast<YInt32>(static_cast<YDouble>(vertResolution) + 0.5);
  pImage->stride = static_cast<YInt32>(stride);
  pImage->pixels = static_cast<YUInt8*>(pPixels);
  return Y_OK;
}

// The two parameters no single stage can guard: processing resolutions
// below 2 leave the light window empty while the full one is not, and more
// than 7 filtering iterations in all run past the ridge smoothing's passes.
YResult CheckParameters(const YFExtractor_* pExtractor) noexcept {
  if (pExtractor->ProcHorzResolution < 2 || pExtractor->ProcVertResolution < 2) {
    return Y_REPORT(Y_E_ARGUMENT_OUT_OF_RANGE, u"ProcHorzResolution or ProcVertResolution is less than 2", nullptr);
  }
  if (static_cast<YInt64>(pExtractor->Params.FilteringNecessaryIterations) +
          pExtractor->Params.FilteringAdditionalIterations >
      7) {
    return Y_REPORT(Y_E_ARGUMENT_OUT_OF_RANGE,
                    u"FilteringNecessaryIterations plus FilteringAdditionalIterations is greater than 7", nullptr);
  }
  return Y_OK;
}

// The rounded value of v * to / from, in 64 bits.
YInt64 Scale64(YInt64 v, YInt64 to, YInt64 from) noexcept { return (2 * v * to + from) / (2 * from); }

// The largest window coordinate whose record coordinate, ((X + offset) 1000
// + P) / (2 P), is at most C: floor((P (2C + 1) - 1) / 1000) - offset.  At
// 500 pixels per inch that is C - offset; for any other resolution it keeps
// every stored coordinate within the record's limit.
YInt32 CoordinateLimit(YInt32 C, YInt32 P, YInt64 offset) noexcept {
  YInt64 limit = (static_cast<YInt64>(P) * (2 * static_cast<YInt64>(C) + 1) - 1) / 1000 - offset;
  return static_cast<YInt32>(std::clamp<YInt64>(limit, -1, 0x7fffffff));
}

// The crop window scaled to a resolution: the resolution, the origin in 64
// bits (for the coordinate limits) and saturated to 32, and the size.
struct ScaledCropWindow {
  YInt32 horzResolution = 0, vertResolution = 0;
  YInt64 x64 = 0, y64 = 0;
  YInt32 x = 0, y = 0, w = 0, h = 0;
};

// The window of an image of resolution (rx, ry) at the scaled window's
// resolution (P, Q) into its origin and size, refused when a side needs
// more than 16 bits.  The offsets stay in 64 bits for the coordinate limits:
// a window that far out gets a negative limit and keeps no feature.
YResult ScaleWindow(const YFExtractBox& window, YInt32 rx, YInt32 ry, ScaledCropWindow* pScaled) noexcept {
  const YInt32 P = pScaled->horzResolution, Q = pScaled->vertResolution;
  YInt64 sw = Scale64(window.Width(), P, rx), sh = Scale64(window.Height(), Q, ry);
  if (sw > kMaxSide || sh > kMaxSide) {
    return ycore::ReportInvalidArgument(u"The processing window width or height is greater than Y_USHORT_MAX", nullptr);
  }
  pScaled->x64 = Scale64(window.x0, P, rx);
  pScaled->y64 = Scale64(window.y0, Q, ry);
  pScaled->w = static_cast<YInt32>(sw);
  pScaled->h = static_cast<YInt32>(sh);
  return Y_OK;
}

YInt32 Saturate32(YInt64 v) noexcept { return static_cast<YInt32>(std::min<YInt64>(v, 0x7fffffff)); }

// Appends the minutiae and neighbour entries of a light sub-record to the
// record's own, whose quality byte stays.
YResult AppendLightSet(HYFSubRecord hTarget, HYFSubRecord hSource) noexcept {
  if (hTarget == nullptr || hSource == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  YUInt8 quality = YFSubRecordOfUnchecked(hTarget)->quality;
  Y_CHECK(YFSubRecordCopy(hTarget, hSource));
  YFSubRecordOfUnchecked(hTarget)->quality = quality;
  return Y_OK;
}

}  // namespace

YInt32 YFExtractCoordinateLimit(YInt32 C, YInt32 P, YInt32 offset) noexcept { return CoordinateLimit(C, P, offset); }

void YFExtractAlignToFactor(YInt32 r, YInt32 P, YInt32 size, YInt32* pOrigin, YInt32* pLength) noexcept {
  YInt32 origin = *pOrigin, length = *pLength;
  if (static_cast<YInt64>(r) == 2 * static_cast<YInt64>(P) && length % 4 != 0) {
    origin = 4 * (origin / 4);
    length = 4 * ((length + 3) / 4);
    if (origin + length > size) length -= 4;
  } else if (r == P && length % 2 != 0) {
    origin = 2 * (origin / 2);
    length = 2 * ((length + 1) / 2);
    if (origin + length > size) length -= 2;
  }
  *pOrigin = origin;
  *pLength = length;
}

namespace {

// One run of the common routine: the image as read, the crop window, the
// processing and light windows, the record and what the run holds (freed
// on every path; a new record only while it has not been handed out).
class Extraction {
 public:
  explicit Extraction(HYFExtractor hExtractor) noexcept
      : hExtractor_(hExtractor), pExtractor_(YFExtractorOfUnchecked(hExtractor)), isPalm_(pExtractor_->isPalm != 0) {}
  Extraction(const Extraction&) = delete;
  Extraction& operator=(const Extraction&) = delete;

  // The image's checks and reads, then the two parameters no stage guards.
  YResult ReadInputs(HYObject hImage) noexcept {
    Y_CHECK(ReadImage(hImage, &image_));
    return CheckParameters(pExtractor_);
  }

  // A new record of the image's size and resolutions.
  YResult CreateRecord(YFPosition position, YFImpressionType impressionType) noexcept {
    Y_CHECK(YFRecordCreate(isPalm_ ? Y_TRUE : Y_FALSE, static_cast<YUInt16>(image_.width),
                           static_cast<YUInt16>(image_.height), static_cast<YUInt16>(image_.rx),
                           static_cast<YUInt16>(image_.ry), 0, newRecord_.out()));
    UseRecord(newRecord_.get());
    Y_CHECK(YFRecordSetPosition(hRecord_, position));
    return YFRecordSetImpressionType(hRecord_, impressionType);
  }
  void UseRecord(HYFRecord hRecord) noexcept {
    hRecord_ = hRecord;
    pRecord_ = YFRecordOfUnchecked(hRecord);
  }

  // A window of the image as a source view.
  YFExtractSourceView SourceOf(const YFExtractBox& window) const noexcept {
    return {window.x0, window.y0, window.Width(), window.Height(), image_.stride, image_.pixels};
  }

  // The crop window (the whole image without Crop); coverFeatures widens it
  // over the record's own features.
  YResult FindCropWindow(bool coverFeatures) noexcept {
    crop_ = YFExtractBox::OfSize(0, 0, image_.width, image_.height);
    if (!pExtractor_->Crop) return Y_OK;
    YFExtractBox content{};
    YFExtractFindCropWindow(SourceOf(crop_), pExtractor_->CropMaxVariance, &content);
    YFExtractBox fit = YFExtractBox::OfSize(0, 0, pExtractor_->MaxCroppedWidth, pExtractor_->MaxCroppedHeight);
    Y_CHECK(YFExtractFitCropWindow(SourceOf(content), &fit));
    // Widened and aligned by its origin and size.
    YInt32 x = fit.x0, y = fit.y0, w = fit.Width(), h = fit.Height();
    if (coverFeatures) {
      Y_CHECK(
          YFExtractCoverRecordFeatures(hRecord_, image_.rx, image_.ry, image_.width, image_.height, &x, &y, &w, &h));
    }
    if (pExtractor_->HelpStretch) {
      YFExtractAlignToFactor(image_.rx, pExtractor_->ProcHorzResolution, image_.width, &x, &w);
      YFExtractAlignToFactor(image_.ry, pExtractor_->ProcVertResolution, image_.height, &y, &h);
    }
    crop_ = YFExtractBox::OfSize(x, y, w, h);
    return Y_OK;
  }

  // The processing window at (P, Q) and the light window at half of it.
  YResult ScaleWindows() noexcept {
    const YInt32 P = pExtractor_->ProcHorzResolution, Q = pExtractor_->ProcVertResolution;
    Y_CHECK(ScaleTo(P, Q, &processing_));
    Y_CHECK(ScaleTo(P / 2, Q / 2, &light_));
    coordinateLimit_ = isPalm_ ? kPalmCoordinateLimit : kFingerCoordinateLimit;
    return Y_OK;
  }

  // A new record's product type, extra sets, minutia format and
  // ridge-counts type for template size U.
  YResult SetUpNewRecord(YfeTemplateSize U) noexcept {
    pRecord_->cbeffProductType = kExtractorProductType;
    pRecord_->subRecordTypes = YFExtractSubRecordMask(U);
    YFMinutiaFormat format = 0;
    if (pExtractor_->ExtractGs) format |= yfmfHasG;
    if (pExtractor_->ExtractCurvatures) format |= yfmfHasCurvature;
    if (pExtractor_->ExtractQualities) format |= yfmfHasQuality;
    pRecord_->minutiaFormat = format;
    return YFRecordSetRidgeCountsType(hRecord_, yfrctEightNeighbors);
  }

  // An existing record made by this extractor, its features moved into the
  // windows' coordinates.
  YResult MoveFeaturesIntoWindows() noexcept {
    if (pRecord_->cbeffProductType != kExtractorProductType) return Y_REPORT_CODE(Y_E_INVALID_ARGUMENT);
    const ScaledCropWindow &p = processing_, &l = light_;
    return YFExtractRecordToProcessing(hRecord_, p.horzResolution, p.vertResolution, p.x, p.y, p.w, p.h,
                                       l.horzResolution, l.vertResolution, l.x, l.y, l.w, l.h);
  }

  // Too small a window for the image stages: the record keeps no features.
  bool WindowTooSmall() const noexcept {
    return processing_.w < kMinProcessedSide || processing_.h < kMinProcessedSide;
  }

  // The resampled window through the full pipeline.
  YResult RunFull(bool update) noexcept {
    Y_CHECK(work_.Allocate(processing_.w, processing_.h));
    Y_CHECK(YFExtractResample(SourceOf(crop_), work_.Plane()));
    const YFExtractPassRequest request{pExtractor_->ReturnedImage == yferiSkeletonized,
                                       update ? Y_TRUE : Y_FALSE,
                                       pExtractor_->ExtractSingularPoints,
                                       pExtractor_->MaxMinutiaCount,
                                       pExtractor_->MaxCoreCount,
                                       pExtractor_->MaxDeltaCount,
                                       pExtractor_->MaxDoubleCoreCount,
                                       pExtractor_->ExtractMinutiaType,
                                       &images_};
    return YFExtractFull(WindowOf(processing_), work_.get(), hRecord_, request, &pExtractor_->Params);
  }

  // The light pass on the window resampled at half the resolution, its two
  // sets appended to the record's Light and LightInverted sets.
  YResult RunLight() noexcept {
    YFExtractWorkImage lightImage;
    Y_CHECK(images_.Take(light_.w, light_.h, &lightImage));
    Y_CHECK(YFExtractResample(SourceOf(crop_), lightImage.Plane()));
    Y_CHECK(YFRecordCreate(Y_FALSE, static_cast<YUInt16>(image_.width), static_cast<YUInt16>(image_.height),
                           static_cast<YUInt16>(image_.rx), static_cast<YUInt16>(image_.ry), 0, lightRecord_.out()));
    YFRecord_* pLight = YFRecordOfUnchecked(lightRecord_.get());
    pLight->subRecordTypes = yfsrtInverted;
    pLight->minutiaFormat = pRecord_->minutiaFormat;
    pLight->ridgeCountsType = pRecord_->ridgeCountsType;
    const YFExtractPassRequest request{Y_FALSE, Y_FALSE, Y_FALSE, pExtractor_->MaxMinutiaCount, 0, 0, 0,
                                       pExtractor_->ExtractMinutiaType, &images_};
    Y_CHECK(YFExtractLight(WindowOf(light_), lightImage.get(), lightRecord_.get(), request, &pExtractor_->LightParams));
    images_.Clear();
    Y_CHECK(AppendLightSet(pRecord_->subRecords[kYFSubRecordLight], pLight->subRecords[kYFSubRecordMain]));
    Y_CHECK(AppendLightSet(pRecord_->subRecords[kYFSubRecordLightInverted], pLight->subRecords[kYFSubRecordInverted]));
    lightRecord_.reset();
    return Y_OK;
  }

  // Back to record units (also when the stages were skipped: an updated
  // record's features were moved into the window), then the returned image.
  YResult Finish() noexcept {
    const ScaledCropWindow &p = processing_, &l = light_;
    Y_CHECK(YFExtractRecordFromProcessing(hRecord_, p.x, p.y, p.horzResolution, p.vertResolution, l.x, l.y,
                                          l.horzResolution, l.vertResolution));
    if (work_.get() == nullptr || pExtractor_->ReturnedImage == yferiNone) return Y_OK;
    return YFExtractWriteReturnedImage(processing_.w, processing_.h, work_.get(), crop_.x0, crop_.y0, crop_.Width(),
                                       crop_.Height(), image_.width, image_.height, image_.stride, image_.pixels, 255);
  }

  YResult MainMinutiaCount(YInt32* pCount) const noexcept {
    if (pRecord_->subRecords[kYFSubRecordMain] == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
    return YFSubRecordGetMinutiaCount(pRecord_->subRecords[kYFSubRecordMain], pCount);
  }

  YResult SetSubRecordQualitiesUnrated() const noexcept {
    for (YInt32 k = 0; k < kYFSubRecordCount; k++) {
      if (pRecord_->subRecords[k] == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
      Y_CHECK(YFSubRecordSetQuality(pRecord_->subRecords[k], 255));
    }
    return Y_OK;
  }

  // The new record, handed out: the run no longer releases it.
  HYFRecord HandOut() noexcept {
    return newRecord_.release();
  }

  const HYFExtractor hExtractor_;
  YFExtractor_* const pExtractor_;
  const bool isPalm_;
  HYFRecord hRecord_ = nullptr;
  YFRecord_* pRecord_ = nullptr;

 private:
  // The crop window at (P, Q).
  YResult ScaleTo(YInt32 P, YInt32 Q, ScaledCropWindow* pWindow) const noexcept {
    pWindow->horzResolution = P, pWindow->vertResolution = Q;
    Y_CHECK(ScaleWindow(crop_, image_.rx, image_.ry, pWindow));
    pWindow->x = Saturate32(pWindow->x64), pWindow->y = Saturate32(pWindow->y64);
    return Y_OK;
  }

  // The largest window coordinates (maxX, maxY) the stages keep a feature at
  // in window.
  YInt32 MaxX(const ScaledCropWindow& window) const noexcept {
    return CoordinateLimit(coordinateLimit_, window.horzResolution, window.x64);
  }
  YInt32 MaxY(const ScaledCropWindow& window) const noexcept {
    return CoordinateLimit(coordinateLimit_, window.vertResolution, window.y64);
  }
  // A scaled window as a pass runs on it: its size and those limits.
  YFExtractProcessingWindow WindowOf(const ScaledCropWindow& window) const noexcept {
    return {window.w, window.h, MaxX(window), MaxY(window)};
  }

  GrayImage image_;
  YFExtractBox crop_{};          // x0, y0, x1, y1: the crop window in image pixels, inclusive
  ScaledCropWindow processing_;  // P, Q, px, py, pw, ph: the processing window
  ScaledCropWindow light_;       // Pl, Ql, lx, ly, lw, lh: the light window, at half the resolution
  YInt32 coordinateLimit_ = 0;  // C: the largest coordinate a record keeps
  YFExtractWorkImage work_;  // the resampled processing window
  YFExtractWorkImageSet images_;  // the full pass's images, laid out again for the light pass
  ycore::Ref<HYFRecord> newRecord_;    // the new record, until it is handed out
  ycore::Ref<HYFRecord> lightRecord_;  // the light pass's record, while its sets are appended
};

// A new record from the image: set up for the template size the run needs
// (the large one when self-matching rates it), extracted, rated and given
// its status; handed out only with TemplateCreated.
YResult CreateRecord(Extraction& run, HYObject hImage, YFPosition position, YFImpressionType impressionType,
                     HYFRecord* phRecord, YfeExtractionStatus* pExtractionStatus) noexcept {
  const YFExtractor_& extractor = *run.pExtractor_;
  Y_CHECK(run.ReadInputs(hImage));
  Y_CHECK(run.CreateRecord(position, impressionType));
  Y_CHECK(run.FindCropWindow(false));
  Y_CHECK(run.ScaleWindows());
  const bool selfMatch = extractor.UseQuality || extractor.UseSubRecordQualities;
  const YfeTemplateSize U = selfMatch ? yfetsLarge : extractor.TemplateSize;
  Y_CHECK(run.SetUpNewRecord(U));
  if (run.WindowTooSmall()) {
    run.pRecord_->quality = 0;
  } else {
    Y_CHECK(run.RunFull(false));
    if (U == yfetsLarge) Y_CHECK(run.RunLight());
  }
  Y_CHECK(run.Finish());

  YfeExtractionStatus status = yfeesTemplateCreated;
  YInt32 n = 0;
  Y_CHECK(run.MainMinutiaCount(&n));
  if (n < extractor.MinMinutiaCount) {
    status = yfeesTooFewMinutiae;
  } else {
    if (selfMatch) Y_CHECK(YFExtractSelfMatchQuality(extractor, run.hRecord_));
    if (!extractor.UseSubRecordQualities) Y_CHECK(run.SetSubRecordQualitiesUnrated());
    if (!extractor.UseQuality) run.pRecord_->quality = 255;
    if (run.pRecord_->quality < extractor.QualityThreshold) {
      status = yfeesQualityCheckFailed;
    } else {
      Y_CHECK(YFRecordSetRidgeCountsType(run.hRecord_, extractor.ExtractedRidgeCounts));
    }
  }
  *pExtractionStatus = status;
  if (status == yfeesTemplateCreated) *phRecord = run.HandOut();
  return Y_OK;
}

// The image stages run again on an existing record of this extractor: its
// features stay (the crop window covers them) and get their attributes
// again; no light pass, no rating, no extra sets.
YResult UpdateRecord(Extraction& run, HYObject hImage, HYFRecord hRecord) noexcept {
  const YFExtractor_& extractor = *run.pExtractor_;
  Y_CHECK(run.ReadInputs(hImage));
  run.UseRecord(hRecord);
  Y_CHECK(run.FindCropWindow(true));
  Y_CHECK(run.ScaleWindows());
  Y_CHECK(run.MoveFeaturesIntoWindows());
  if (!run.WindowTooSmall()) Y_CHECK(run.RunFull(true));
  Y_CHECK(run.Finish());

  YInt32 n = 0;
  Y_CHECK(run.MainMinutiaCount(&n));
  run.pRecord_->subRecordTypes = 0;
  Y_CHECK(run.SetSubRecordQualitiesUnrated());
  run.pRecord_->quality = 255;
  return YFRecordSetRidgeCountsType(hRecord, extractor.ExtractedRidgeCounts);
}

}  // namespace

YResult YFExtractFromImage(HYFExtractor hExtractor, HYObject hImage, HYFRecord* phRecord, YFPosition position,
                           YFImpressionType impressionType, YBoolean update,
                           YfeExtractionStatus* pExtractionStatus) noexcept {
  Y_CHECK_ARG_NULL(hExtractor);
  Y_CHECK_ARG_NULL(phRecord);
  if (!update) Y_CHECK_ARG_NULL(pExtractionStatus);
  if (!update && *phRecord != nullptr) return ycore::ReportInvalidArgument(u"phRecord points to non-NULL", u"phRecord");
  if (update && *phRecord == nullptr) return ycore::ReportInvalidArgument(u"phRecord points to NULL", u"phRecord");
  Extraction run(hExtractor);
  if (update) return UpdateRecord(run, hImage, *phRecord);
  return CreateRecord(run, hImage, position, impressionType, phRecord, pExtractionStatus);
}

extern "C" YResult YfeExtract(HYFExtractor hExtractor, HYObject hImage, YFPosition position,
                              YFImpressionType impressionType, YfeExtractionStatus* pExtractionStatus,
                              HYFRecord* phRecord) noexcept {
  Y_CHECK_ARG_KIND(hExtractor, YFExtractor);
  Y_CHECK_ARG_NULL(pExtractionStatus);
  Y_CHECK_ARG_NULL(phRecord);
  *phRecord = nullptr;
  Y_CHECK_ARG_VALID(YFImpressionTypeIsFinger(impressionType) || YFImpressionTypeIsPalm(impressionType), impressionType);
  Y_CHECK_ARG_VALID(YFPositionIsSingleFinger(position) || YFPositionIsValidPalm(position), position);
  if (!YFPositionMatchesImpressionType(position, impressionType)) {
    return ycore::ReportInvalidArgument(u"position is not compatible with impression type", nullptr);
  }
  const bool isPalm = YFExtractorOfUnchecked(hExtractor)->isPalm != 0;
  if (isPalm ? !YFPositionIsPalm(position) : !YFPositionIsFinger(position)) {
    return ycore::ReportInvalidArgument(
        u"The specified impressionType is non-palm and the specified hExtractor is palm or vice versa", nullptr);
  }
  YResult result = YFExtractFromImage(hExtractor, hImage, phRecord, position, impressionType, Y_FALSE,
                                      pExtractionStatus);
  if (Y_FAILED(result)) *phRecord = nullptr;
  return result;
}

extern "C" YResult YfeExtractToRecord(HYFExtractor hExtractor, HYObject hImage, HYFRecord hRecord) noexcept {
  Y_CHECK_ARG_KIND(hExtractor, YFExtractor);
  if (hImage != nullptr) Y_CHECK_KIND(hImage, YImage);
  Y_CHECK_ARG_KIND(hRecord, YFRecord);
  YFPosition position = 0;
  YFImpressionType impressionType = 0;
  Y_CHECK(YFRecordGetPosition(hRecord, &position));
  Y_CHECK(YFRecordGetImpressionType(hRecord, &impressionType));
  const bool isPalm = YFExtractorOfUnchecked(hExtractor)->isPalm != 0;
  if (isPalm ? !YFPositionIsPalm(position) : !YFPositionIsNonPalm(position)) {
    return ycore::ReportInvalidArgument(
        u"The specified hRecord is non-palm and the specified hExtractor is palm or vice versa", nullptr);
  }
  return YFExtractFromImage(hExtractor, hImage, &hRecord, position, impressionType, Y_TRUE, nullptr);
}
