// The extraction driver: the public entries YfeExtract (a new record from a
// gray image) and YfeExtractToRecord (the image stages re-run on an existing
// record), and their common routine: the argument and image checks, the crop
// window and its alignment, the processing and light windows, the record's
// set-up, the full pipeline and the light pass on the resampled windows, the
// conversion back to record units, the returned image, the minutia count,
// the self-match rating and the extraction status.
#include "biometrics/extraction/extraction_private.h"
#include "media/image.h"

#include <algorithm>

namespace {

constexpr YUInt16 kExtractorProductType = 0x100;
constexpr YInt64 kMaxSide = 65535;
constexpr YInt32 kMinProcessedSide = 32;
constexpr YInt32 kFingerCoordinateLimit = 2047;
constexpr YInt32 kPalmCoordinateLimit = 16383;

YResult ReportInvalid(const YWChar* szMessage, const YWChar* szParamName = nullptr) {
  return Y_REPORT(Y_E_INVALID_ARGUMENT, szMessage, szParamName);
}

// What one extraction holds: released on every path, the new record only
// when it has not been handed out.
struct Extraction {
  HYFRecord hNewRecord = nullptr;
  HYFRecord hLightRecord = nullptr;
  YFExtractWorkImage image;
  YFExtractWorkImage lightImage;
  Extraction() = default;
  Extraction(const Extraction&) = delete;
  Extraction& operator=(const Extraction&) = delete;
  ~Extraction() {
    if (hLightRecord != nullptr) YObjectUnrefKeepError(hLightRecord);
    if (hNewRecord != nullptr) YObjectUnrefKeepError(hNewRecord);
  }
};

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
  if (pixelFormat != ypfGrayscale8U) return ReportInvalid(u"The specified hImage is not an 8-bit grayscale image");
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
  if (isAspectRatio) return ReportInvalid(u"The specified hImage has resolution specified as aspect ratio");
  if (minValue != 0 || maxValue != 255) return ReportInvalid(u"The specified hImage has non-default min or max value");
  if (width > kMaxSide || height > kMaxSide) {
    return ReportInvalid(u"The specified hImage width or height is greater than Y_USHORT_MAX");
  }
  if (!(horzResolution >= 50.0f) || !(vertResolution >= 50.0f)) {
    return ReportInvalid(u"The specified hImage horz or vert resolution is less than minimal acceptable value");
  }
  if (horzResolution > 5000.0f || vertResolution > 5000.0f) {
    return ReportInvalid(u"The specified hImage horz or vert resolution is greater than maximal acceptable value");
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

// The window of (x, y, w, h) at (P, Q), refused when a side needs more than
// 16 bits.  The offsets stay in 64 bits for the coordinate limits: a window
// that far out gets a negative limit and keeps no feature.
YResult ScaleWindow(YInt32 x, YInt32 y, YInt32 w, YInt32 h, YInt32 rx, YInt32 ry, YInt32 P, YInt32 Q, YInt64* pX,
                    YInt64* pY, YInt32* pW, YInt32* pH) noexcept {
  YInt64 sw = Scale64(w, P, rx), sh = Scale64(h, Q, ry);
  if (sw > kMaxSide || sh > kMaxSide) {
    return ReportInvalid(u"The processing window width or height is greater than Y_USHORT_MAX");
  }
  *pX = Scale64(x, P, rx);
  *pY = Scale64(y, Q, ry);
  *pW = static_cast<YInt32>(sw);
  *pH = static_cast<YInt32>(sh);
  return Y_OK;
}

YInt32 Saturate32(YInt64 v) noexcept { return static_cast<YInt32>(std::min<YInt64>(v, 0x7fffffff)); }

YUInt32 SubRecordMaskFor(YfeTemplateSize size) noexcept {
  switch (size) {
    case yfetsSmall:
      return 0;
    case yfetsSmallMedium:
      return yfsrtInverted;
    case yfetsLargeMedium:
      return yfsrtInverted | yfsrtNotFiltered | yfsrtNotFilteredInverted;
    default:
      return yfsrtInverted | yfsrtNotFiltered | yfsrtNotFilteredInverted | yfsrtLight | yfsrtLightInverted;
  }
}

// Appends the minutiae and neighbour entries of a light sub-record to the
// record's own, whose quality byte stays.
YResult AppendLightSet(HYFSubRecord hTarget, HYFSubRecord hSource) noexcept {
  if (hTarget == nullptr || hSource == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  YUInt8 quality = YFSubRecordOf(hTarget)->quality;
  Y_CHECK(YFSubRecordCopy(hTarget, hSource));
  YFSubRecordOf(hTarget)->quality = quality;
  return Y_OK;
}

}  // namespace

YFSubRecordTypes YFExtractSubRecordMask(YfeTemplateSize templateSize) noexcept {
  return static_cast<YFSubRecordTypes>(SubRecordMaskFor(templateSize));
}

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

YResult YFExtractFromImage(HYFExtractor hExtractor, HYObject hImage, HYFRecord* phRecord, YFPosition position,
                           YFImpressionType impressionType, YBoolean update,
                           YfeExtractionStatus* pExtractionStatus) noexcept {
  Y_CHECK_ARG_NULL(hExtractor);
  Y_CHECK_ARG_NULL(phRecord);
  if (!update) Y_CHECK_ARG_NULL(pExtractionStatus);
  if (!update && *phRecord != nullptr) return ReportInvalid(u"phRecord points to non-NULL", u"phRecord");
  if (update && *phRecord == nullptr) return ReportInvalid(u"phRecord points to NULL", u"phRecord");
  YFExtractor_* pExtractor = YFExtractorOf(hExtractor);
  const bool isPalm = pExtractor->isPalm != 0;

  GrayImage image;
  Y_CHECK(ReadImage(hImage, &image));
  Y_CHECK(CheckParameters(pExtractor));

  Extraction work;
  HYFRecord hRecord = *phRecord;
  if (!update) {
    Y_CHECK(YFRecordCreate(isPalm ? Y_TRUE : Y_FALSE, static_cast<YUInt16>(image.width),
                           static_cast<YUInt16>(image.height), static_cast<YUInt16>(image.rx),
                           static_cast<YUInt16>(image.ry), 0, &work.hNewRecord));
    hRecord = work.hNewRecord;
    Y_CHECK(YFRecordSetPosition(hRecord, position));
    Y_CHECK(YFRecordSetImpressionType(hRecord, impressionType));
  }
  YFRecord_* pRecord = YFRecordOf(hRecord);

  // The crop window.
  YInt32 x = 0, y = 0, w = image.width, h = image.height;
  if (pExtractor->Crop) {
    YFExtractFindCropWindow(image.width, image.height, image.stride, image.pixels, pExtractor->CropMaxVariance, &x, &y,
                            &w, &h);
    YInt32 dx = 0, dy = 0, fitW = pExtractor->MaxCroppedWidth, fitH = pExtractor->MaxCroppedHeight;
    const YUInt8* pOrigin = w > 0 && h > 0 ? image.pixels + static_cast<YInt64>(y) * image.stride + x : image.pixels;
    Y_CHECK(YFExtractFitCropWindow(w, h, image.stride, pOrigin, &dx, &dy, &fitW, &fitH));
    x += dx;
    y += dy;
    w = fitW;
    h = fitH;
    if (update) {
      Y_CHECK(YFExtractCoverRecordFeatures(hRecord, image.rx, image.ry, image.width, image.height, &x, &y, &w, &h));
    }
    if (pExtractor->HelpStretch) {
      YFExtractAlignToFactor(image.rx, pExtractor->ProcHorzResolution, image.width, &x, &w);
      YFExtractAlignToFactor(image.ry, pExtractor->ProcVertResolution, image.height, &y, &h);
    }
  }

  // The processing window at (P, Q) and the light window at half of it.
  const YInt32 P = pExtractor->ProcHorzResolution, Q = pExtractor->ProcVertResolution;
  const YInt32 Pl = P / 2, Ql = Q / 2;
  YInt64 px64 = 0, py64 = 0, lx64 = 0, ly64 = 0;
  YInt32 pw = 0, ph = 0, lw = 0, lh = 0;
  Y_CHECK(ScaleWindow(x, y, w, h, image.rx, image.ry, P, Q, &px64, &py64, &pw, &ph));
  Y_CHECK(ScaleWindow(x, y, w, h, image.rx, image.ry, Pl, Ql, &lx64, &ly64, &lw, &lh));
  const YInt32 px = Saturate32(px64), py = Saturate32(py64), lx = Saturate32(lx64), ly = Saturate32(ly64);
  const YInt32 C = isPalm ? kPalmCoordinateLimit : kFingerCoordinateLimit;

  const bool selfMatch = !update && (pExtractor->UseQuality || pExtractor->UseSubRecordQualities);
  YfeTemplateSize U = yfetsSmall;
  if (update) {
    if (pRecord->cbeffProductType != kExtractorProductType) return Y_REPORT_CODE(Y_E_INVALID_ARGUMENT);
    Y_CHECK(YFExtractRecordToProcessing(hRecord, P, Q, px, py, pw, ph, Pl, Ql, lx, ly, lw, lh));
  } else {
    U = selfMatch ? yfetsLarge : pExtractor->TemplateSize;
    pRecord->cbeffProductType = kExtractorProductType;
    pRecord->subRecordTypes = YFExtractSubRecordMask(U);
    YFMinutiaFormat format = 0;
    if (pExtractor->ExtractGs) format |= yfmfHasG;
    if (pExtractor->ExtractCurvatures) format |= yfmfHasCurvature;
    if (pExtractor->ExtractQualities) format |= yfmfHasQuality;
    pRecord->minutiaFormat = format;
    Y_CHECK(YFRecordSetRidgeCountsType(hRecord, yfrctEightNeighbors));
  }

  YfeExtractionStatus status = yfeesTemplateCreated;
  if (pw < kMinProcessedSide || ph < kMinProcessedSide) {
    // Too small a window for the image stages: the record keeps no features.
    if (!update) pRecord->quality = 0;
  } else {
    Y_CHECK(work.image.Allocate(pw, ph));
    Y_CHECK(YFExtractResample(x, y, w, h, image.stride, image.pixels, pw, ph, work.image.get()));
    Y_CHECK(YFExtractFull(pw, ph, work.image.get(), pExtractor->ReturnedImage == yferiSkeletonized, hRecord, update,
                          pExtractor->ExtractSingularPoints, pExtractor->MaxMinutiaCount, pExtractor->MaxCoreCount,
                          pExtractor->MaxDeltaCount, pExtractor->MaxDoubleCoreCount, &pExtractor->Params,
                          CoordinateLimit(C, P, px64), CoordinateLimit(C, Q, py64), pExtractor->ExtractMinutiaType));
    if (U == yfetsLarge) {
      Y_CHECK(work.lightImage.Allocate(lw, lh));
      Y_CHECK(YFExtractResample(x, y, w, h, image.stride, image.pixels, lw, lh, work.lightImage.get()));
      Y_CHECK(YFRecordCreate(Y_FALSE, static_cast<YUInt16>(image.width), static_cast<YUInt16>(image.height),
                             static_cast<YUInt16>(image.rx), static_cast<YUInt16>(image.ry), 0, &work.hLightRecord));
      YFRecord_* pLight = YFRecordOf(work.hLightRecord);
      pLight->subRecordTypes = yfsrtInverted;
      pLight->minutiaFormat = pRecord->minutiaFormat;
      pLight->ridgeCountsType = pRecord->ridgeCountsType;
      Y_CHECK(YFExtractLight(lw, lh, work.lightImage.get(), Y_FALSE, work.hLightRecord, Y_FALSE, Y_FALSE,
                             pExtractor->MaxMinutiaCount, 0, 0, 0, &pExtractor->LightParams,
                             CoordinateLimit(C, Pl, lx64), CoordinateLimit(C, Ql, ly64),
                             pExtractor->ExtractMinutiaType));
      Y_CHECK(AppendLightSet(pRecord->subRecords[kYFSubRecordLight], pLight->subRecords[kYFSubRecordMain]));
      Y_CHECK(AppendLightSet(pRecord->subRecords[kYFSubRecordLightInverted], pLight->subRecords[kYFSubRecordInverted]));
      YObjectUnref(work.hLightRecord);
      work.hLightRecord = nullptr;
      work.lightImage.Free();
    }
  }
  // Back to record units, also when the stages were skipped: an updated
  // record's features were moved into the window above.
  Y_CHECK(YFExtractRecordFromProcessing(hRecord, px, py, P, Q, lx, ly, Pl, Ql));
  if (work.image.get() != nullptr && pExtractor->ReturnedImage != yferiNone) {
    Y_CHECK(YFExtractWriteReturnedImage(pw, ph, work.image.get(), x, y, w, h, image.width, image.height, image.stride,
                                        image.pixels, 255));
  }

  YInt32 n = 0;
  if (pRecord->subRecords[kYFSubRecordMain] == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  Y_CHECK(YFSubRecordGetMinutiaCount(pRecord->subRecords[kYFSubRecordMain], &n));
  if (!update && n < pExtractor->MinMinutiaCount) {
    status = yfeesTooFewMinutiae;
  } else {
    if (selfMatch) {
      Y_CHECK(YFExtractSelfMatchQuality(hExtractor, hRecord));
    } else if (update) {
      pRecord->subRecordTypes = 0;
    }
    if (!pExtractor->UseSubRecordQualities || update) {
      for (YInt32 k = 0; k < kYFSubRecordCount; k++) {
        if (pRecord->subRecords[k] == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
        Y_CHECK(YFSubRecordSetQuality(pRecord->subRecords[k], 255));
      }
    }
    if (!pExtractor->UseQuality || update) pRecord->quality = 255;
    if (!update && pRecord->quality < pExtractor->QualityThreshold) {
      status = yfeesQualityCheckFailed;
    } else {
      Y_CHECK(YFRecordSetRidgeCountsType(hRecord, pExtractor->ExtractedRidgeCounts));
    }
  }

  if (!update) {
    *pExtractionStatus = status;
    if (status == yfeesTemplateCreated) {
      *phRecord = work.hNewRecord;
      work.hNewRecord = nullptr;
    }
  }
  return Y_OK;
}

extern "C" YResult YfeExtract(HYFExtractor hExtractor, HYObject hImage, YFPosition position,
                              YFImpressionType impressionType, YfeExtractionStatus* pExtractionStatus,
                              HYFRecord* phRecord) noexcept {
  Y_CHECK_ARG_NULL(hExtractor);
  Y_CHECK_ARG_NULL(pExtractionStatus);
  Y_CHECK_ARG_NULL(phRecord);
  *phRecord = nullptr;
  if (!YFImpressionTypeIsFinger(impressionType) && !YFImpressionTypeIsPalm(impressionType)) {
    return ReportInvalid(u"impressionType is invalid", u"impressionType");
  }
  if (!YFPositionIsSingleFinger(position) && !YFPositionIsValidPalm(position)) {
    return ReportInvalid(u"position is invalid", u"position");
  }
  if (!YFPositionMatchesImpressionType(position, impressionType)) {
    return ReportInvalid(u"position is not compatible with impression type");
  }
  const bool isPalm = YFExtractorOf(hExtractor)->isPalm != 0;
  if (isPalm ? !YFPositionIsPalm(position) : !YFPositionIsFinger(position)) {
    return ReportInvalid(
        u"The specified impressionType is non-palm and the specified hExtractor is palm or vice versa");
  }
  YResult result = YFExtractFromImage(hExtractor, hImage, phRecord, position, impressionType, Y_FALSE,
                                      pExtractionStatus);
  if (Y_FAILED(result)) *phRecord = nullptr;
  return result;
}

extern "C" YResult YfeExtractToRecord(HYFExtractor hExtractor, HYObject hImage, HYFRecord hRecord) noexcept {
  Y_CHECK_ARG_NULL(hExtractor);
  Y_CHECK_ARG_NULL(hRecord);
  YFPosition position = 0;
  YFImpressionType impressionType = 0;
  Y_CHECK(YFRecordGetPosition(hRecord, &position));
  Y_CHECK(YFRecordGetImpressionType(hRecord, &impressionType));
  const bool isPalm = YFExtractorOf(hExtractor)->isPalm != 0;
  if (isPalm ? !YFPositionIsPalm(position) : !YFPositionIsNonPalm(position)) {
    return ReportInvalid(u"The specified hRecord is non-palm and the specified hExtractor is palm or vice versa");
  }
  return YFExtractFromImage(hExtractor, hImage, &hRecord, position, impressionType, Y_TRUE, nullptr);
}
