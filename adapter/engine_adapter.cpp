// The engine half's context and the acceptance of a sample: Attach, Detach
// and ClearContext; AcceptSampleData, which checks and holds the sample
// record, extracts it, rejects a replay and keeps the extraction's outcome
// for verification, identification and enrollment; and the extraction of
// the held sample (frames, RGB image, grayscale, feature record).
#include "adapter/adapter_private.h"

#include "biometrics/extractor.h"
#include "biometrics/matcher.h"
#include "core/kit/byte_cursor.h"
#include "core/kit/checks.h"
#include "core/kit/holders.h"
#include "core/types.h"
#include "core/values.h"
#include "media/image.h"
#include "media/image/image_private.h"
#include "platform/platform.h"

#include <cstring>

namespace yadapter {
namespace {

using Layout = SampleRecordLayout;
constexpr size_t kMaxTrailerBytes = 65536;  // the largest channel trailer a sample may carry
constexpr float kFrameResolution = static_cast<float>(ysensor::kFrameResolutionPpi);

// The library's own extractor: one finger extractor with default
// parameters per extraction, released before returning with the record.
int32_t BuiltInExtract(void* hGrayImage, int32_t* pStatus, void** phStoredForm) {
  *pStatus = 0;
  *phStoredForm = nullptr;
  ycore::Ref<HYFExtractor> extractor;
  if (Y_FAILED(YfeCreate(extractor.out()))) return kExtractorCreationFailed;
  YfeExtractionStatus status = 0;
  ycore::Ref<HYFRecord> record;
  Y_CHECK(YfeExtract(extractor.get(), static_cast<HYObject>(hGrayImage), 0, 0, &status, record.out()));
  *pStatus = status;
  if (record.get() == nullptr) return Y_OK;
  ycore::Ref<HYObject> stored;
  Y_CHECK(YObjectSaveToBuffer(record.get(), 0, stored.out()));
  *phStoredForm = stored.release();
  return Y_OK;
}

// The library's matcher: an identification started with the probe's
// stored form and its matching details, scored template by template.
int32_t BuiltInIdentifyStart(void* hMatcher, void* hProbeBuffer, void** phMatchingDetails) {
  HYMatchingDetails hDetails = nullptr;
  YResult result =
      YMIdentifyStartExFromBuffer(static_cast<HYMatcher>(hMatcher), static_cast<HYObject>(hProbeBuffer), &hDetails);
  *phMatchingDetails = Y_FAILED(result) ? nullptr : hDetails;
  return result;
}
int32_t BuiltInIdentifyNext(void* hMatcher, void* hGalleryBuffer, void* hMatchingDetails, int32_t* pScore) {
  YInt32 score = 0;
  YResult result = YMIdentifyNextExFromBuffer(static_cast<HYMatcher>(hMatcher), static_cast<HYObject>(hGalleryBuffer),
                                              static_cast<HYMatchingDetails>(hMatchingDetails), &score);
  *pScore = Y_FAILED(result) ? 0 : score;
  return result;
}
int32_t BuiltInIdentifyEnd(void* hMatcher) { return YMIdentifyEnd(static_cast<HYMatcher>(hMatcher)); }

const EngineFeatureBackend kBuiltInBackend = {BuiltInExtract, BuiltInIdentifyStart, BuiltInIdentifyNext,
                                              BuiltInIdentifyEnd};
const EngineFeatureBackend* gBackend = &kBuiltInBackend;

// Zeroes an image's pixels before it is released: they are a fingerprint.
void WipeAndRelease(HYObject hImage) {
  if (hImage == nullptr) return;
  void* pPixels = nullptr;
  YUInt32 height = 0;
  YSizeType stride = 0;
  if (Y_SUCCEEDED(YImageGetPixelsPtr(hImage, &pPixels)) && Y_SUCCEEDED(YImageGetHeight(hImage, &height)) &&
      Y_SUCCEEDED(YImageGetStride(hImage, &stride)) && pPixels != nullptr)
    YPlatformSecureZero(pPixels, static_cast<size_t>(stride) * height);
  YObjectUnref(hImage);
}

// Writes a w x h gray frame into an 8-bit RGB image that holds it, a row
// at a time: each pixel's three channels get its gray value, the bytes a
// three-value array set pixel by pixel writes.  False, with nothing
// written, for an image of another format or smaller than the frame.
bool FillGrayRowsRgb(HYObject hImage, const uint8_t* pFrame, uint32_t w, uint32_t h) {
  YPixelFormat format{};
  YUInt32 width = 0, height = 0;
  YSizeType stride = 0;
  void* pPixels = nullptr;
  if (Y_FAILED(YImageGetPixelFormat(hImage, &format)) || format != ypfRgb8U || Y_FAILED(YImageGetWidth(hImage, &width)) ||
      Y_FAILED(YImageGetHeight(hImage, &height)) || Y_FAILED(YImageGetStride(hImage, &stride)) ||
      Y_FAILED(YImageGetPixelsPtr(hImage, &pPixels)) || pPixels == nullptr || w > width || h > height)
    return false;
  for (uint32_t y = 0; y < h; ++y) {
    const uint8_t* src = pFrame + static_cast<size_t>(y) * w;
    uint8_t* dst = static_cast<uint8_t*>(pPixels) + static_cast<size_t>(y) * stride;
    for (uint32_t x = 0; x < w; ++x) dst[3 * x] = dst[3 * x + 1] = dst[3 * x + 2] = src[x];
  }
  return true;
}

void FreeContext(EngineContext* pContext) {
  EngineForgetSampleFeatures(pContext);
  AdapterHeapFreeWiped(pContext->SampleBuffer, pContext->SampleBufferSize);
  AdapterHeapFreeWiped(pContext->RecordHeader, sizeof *pContext->RecordHeader);
  EnrollmentRelease(pContext);
  SecureChannelCloseEngineSide(&pContext->Channel);
  AdapterHeapFreeWiped(pContext, sizeof *pContext);
}

// The two frames of an extraction, each a wide frame's bytes from the
// adapter's heap, zeroed before they go back; and the extraction's images,
// whose pixels are zeroed before they are released.  Every way out of the
// extraction leaves both wiped.
void WipeAndFreeFrame(uint8_t* pFrame) { AdapterHeapFreeWiped(pFrame, kWideFrameBytes); }
using Frame = ycore::Holder<uint8_t*, WipeAndFreeFrame>;
using WipedImage = ycore::Holder<HYObject, WipeAndRelease>;

// The held sample's feature extraction past its frames: the frame as an RGB
// image, made gray, then extracted.  *phStoredForm gets the stored form of a
// usable sample.
SampleExtraction ExtractFrame(EngineContext* pContext, const uint8_t* pFrame, void** phStoredForm) {
  uint32_t w = pContext->RecordHeader != nullptr ? pContext->RecordHeader->HorizontalLineLength : 0;
  // The service's image steps: the frame becomes an RGB image at the
  // sensor's resolution, a resolution below 250 ppi is taken as 500, and the
  // image is made gray at that resolution for the extractor.
  WipedImage image;
  if (Y_FAILED(YImageCreate(ypfRgb8U, w, kFrameHeight, 0, 0, image.out()))) return SampleExtraction::ImageFailed;
  if (SampleFrameToImage(pContext, pFrame, image.get()) != Y_HR_S_OK) return SampleExtraction::ImageFailed;
  YSingle horz = 0, vert = 0;
  if (Y_FAILED(YImageGetHorzResolution(image.get(), &horz)) || Y_FAILED(YImageGetVertResolution(image.get(), &vert)))
    return SampleExtraction::ImageFailed;
  if (horz < 250.0f) horz = 500.0f;  // the service's fallback for a resolution it cannot use
  if (vert < 250.0f) vert = 500.0f;
  WipedImage gray;
  if (Y_FAILED(YImageToGrayscale(image.get(), gray.out()))) return SampleExtraction::ImageFailed;
  if (Y_FAILED(YImageSetHorzResolution(gray.get(), horz)) || Y_FAILED(YImageSetVertResolution(gray.get(), vert)) ||
      Y_FAILED(YImageSetResolutionIsAspectRatio(gray.get(), 0)))
    return SampleExtraction::ImageFailed;
  int32_t status = 0;
  void* hExtracted = nullptr;
  int32_t extracted = gBackend->extract(gray.get(), &status, &hExtracted);
  if (Y_FAILED(extracted))
    return extracted == kExtractorCreationFailed ? SampleExtraction::ExtractorFailed
                                                 : SampleExtraction::ExtractionFailed;
  StoredFormHolder stored(static_cast<HYObject>(hExtracted));
  pContext->LastExtractionStatus = status;
  if (status != kExtractionTemplateCreated || stored.get() == nullptr) return SampleExtraction::Unusable;
  *phStoredForm = stored.release();
  return SampleExtraction::Usable;
}

// Keeps the outcome of the held sample's extraction (and, for a usable
// sample, its stored form, which the context then owns).
void KeepSampleFeatures(EngineContext* pContext, SampleExtraction outcome, void* hStoredForm) {
  pContext->SampleFeaturesKept = 1;
  pContext->SampleOutcome = outcome;
  pContext->SampleForm = hStoredForm;
}

}  // namespace

void ReleaseStoredForm(void* hStoredForm) {
  if (hStoredForm == nullptr) return;
  auto hBuffer = static_cast<HYObject>(hStoredForm);
  void* pData = nullptr;
  YSizeType size = 0;
  if (Y_SUCCEEDED(YBufferGetPtr(hBuffer, &pData)) && Y_SUCCEEDED(YBufferGetSize(hBuffer, &size)) && pData != nullptr)
    YPlatformSecureZero(pData, size);
  YObjectUnref(hBuffer);
}

void EngineSetFeatureBackend(const EngineFeatureBackend* pBackend) {
  gBackend = pBackend != nullptr ? pBackend : &kBuiltInBackend;
}
const EngineFeatureBackend& EngineFeatures() { return *gBackend; }

YHResult EngineAdapterAttach(PWINBIO_PIPELINE pPipeline) {
  if (pPipeline == nullptr) return Y_HR_E_POINTER;
  if (pPipeline->EngineContext != nullptr || pPipeline->EngineHandle != Y_PLATFORM_INVALID_HANDLE_VALUE)
    return WINBIO_E_INVALID_DEVICE_STATE;
  if (!AdapterSettingsLoad()) return Y_HR_E_FAIL;
  auto* pContext = static_cast<EngineContext*>(AdapterHeapAlloc(sizeof(EngineContext)));
  auto* pBuffer = static_cast<uint8_t*>(AdapterHeapAlloc(kImageAreaBytes));
  auto* pHeader = static_cast<WINBIO_BDB_ANSI_381_RECORD*>(AdapterHeapAlloc(sizeof(WINBIO_BDB_ANSI_381_RECORD)));
  if (pContext == nullptr || pBuffer == nullptr || pHeader == nullptr) {
    AdapterHeapFree(pContext);
    AdapterHeapFree(pBuffer);
    AdapterHeapFree(pHeader);
    return Y_HR_E_OUTOFMEMORY;
  }
  std::memset(pContext, 0, sizeof *pContext);
  std::memset(pBuffer, 0, kImageAreaBytes);
  std::memset(pHeader, 0, sizeof *pHeader);
  pContext->SampleBuffer = pBuffer;
  pContext->SampleBufferSize = kImageAreaBytes;
  pContext->SamplePayloadLength = kImageAreaBytes;
  pContext->RecordHeader = pHeader;
  pPipeline->EngineContext = pContext;
  return Y_HR_S_OK;
}

YHResult EngineAdapterDetach(PWINBIO_PIPELINE pPipeline) {
  if (pPipeline == nullptr) return Y_HR_E_POINTER;
  auto* pContext = static_cast<EngineContext*>(pPipeline->EngineContext);
  if (pContext == nullptr) return Y_HR_S_OK;
  pPipeline->EngineContext = nullptr;
  FreeContext(pContext);
  return Y_HR_S_OK;
}

YHResult EngineAdapterClearContext(PWINBIO_PIPELINE pPipeline) {
  if (pPipeline == nullptr) return Y_HR_E_POINTER;
  auto* pContext = static_cast<EngineContext*>(pPipeline->EngineContext);
  if (pContext == nullptr) return Y_HR_S_OK;
  EngineWipeHeldSample(pContext);
  EnrollmentRelease(pContext);  // ends an enrollment, its reference with it
  pContext->EnrollmentState = 0;
  pContext->SampleAccepted = 0;
  pContext->EnrollmentSampleCount = 0;
  pContext->Purpose = 0;
  return Y_HR_S_OK;
}

YHResult SampleFrameToImage(EngineContext* pContext, const uint8_t* pFrame, void* hImageRaw) {
  auto hImage = static_cast<HYObject>(hImageRaw);
  if (pContext == nullptr || pFrame == nullptr || hImage == nullptr || pContext->RecordHeader == nullptr)
    return Y_HR_E_POINTER;
  if (Y_FAILED(YImageSetVertResolution(hImage, kFrameResolution)) || Y_FAILED(YImageSetHorzResolution(hImage, kFrameResolution)))
    return Y_HR_E_POINTER;
  uint32_t w = pContext->RecordHeader->HorizontalLineLength;
  uint32_t h = pContext->RecordHeader->VerticalLineLength;
  if (static_cast<uint64_t>(w) * h > kWideFrameBytes) return Y_HR_E_POINTER;
  if (FillGrayRowsRgb(hImage, pFrame, w, h)) return Y_HR_S_OK;
  // The resolution setters above checked that hImage is an image.
  for (uint32_t x = 0; x < w; ++x) {
    for (uint32_t y = 0; y < h; ++y) {
      YUInt8 v = pFrame[x + y * w];
      YUInt8 values[3] = {v, v, v};
      HYObject hValue = nullptr;
      if (Y_FAILED(YArrayCreateUInt8(values, 3, 0, &hValue))) return Y_HR_E_POINTER;
      YResult set = ymedia::SetPixelUnchecked(hImage, x, y, hValue);
      YObjectUnref(hValue);
      if (Y_FAILED(set)) return Y_HR_E_POINTER;
    }
  }
  return Y_HR_S_OK;
}

void EngineForgetSampleFeatures(EngineContext* pContext) {
  if (pContext == nullptr) return;
  ReleaseStoredForm(pContext->SampleForm);
  pContext->SampleForm = nullptr;
  pContext->SampleOutcome = SampleExtraction::ImageFailed;
  pContext->SampleFeaturesKept = 0;
}

SampleExtraction EngineSampleFeatures(EngineContext* pContext, void** phStoredForm, bool* pOwned) {
  *phStoredForm = nullptr;
  *pOwned = false;
  if (pContext->SampleFeaturesKept == 0) {
    SampleExtraction outcome = EngineExtractSample(pContext, phStoredForm);
    *pOwned = *phStoredForm != nullptr;
    return outcome;
  }
  if (pContext->SampleOutcome == SampleExtraction::Usable) *phStoredForm = pContext->SampleForm;
  return pContext->SampleOutcome;
}

void EngineSampleFeaturesDone(void* hStoredForm, bool owned) {
  if (owned) ReleaseStoredForm(hStoredForm);
}

SampleExtraction EngineExtractSample(EngineContext* pContext, void** phStoredForm) {
  *phStoredForm = nullptr;
  Frame frame1(static_cast<uint8_t*>(AdapterHeapAlloc(kWideFrameBytes)));
  Frame frame2(static_cast<uint8_t*>(AdapterHeapAlloc(kWideFrameBytes)));
  if (frame1.get() == nullptr || frame2.get() == nullptr) return SampleExtraction::ImageFailed;
  std::memset(frame1.get(), 0, kWideFrameBytes);
  std::memset(frame2.get(), 0, kWideFrameBytes);
  int32_t hasReference = 0;
  if (!SampleUnscrambleFrames(pContext, frame1.get(), frame2.get(), &hasReference)) {
    // No key for the frames: a bad capture, as a frame that does not
    // unscramble into a fingerprint is, without extracting noise.
    pContext->LastExtractionStatus = 0;
    return SampleExtraction::Unusable;
  }
  if (hasReference != 0) FrameSubtractReference(frame1.get(), frame2.get(), kWideFrameBytes);
  return ExtractFrame(pContext, frame1.get(), phStoredForm);
}

YHResult EngineAdapterAcceptSampleData(PWINBIO_PIPELINE pPipeline, WINBIO_BIR* pSample, size_t sampleSize,
                                       uint8_t purpose, uint32_t* pRejectDetail) {
  if (pPipeline == nullptr || pSample == nullptr || pRejectDetail == nullptr) return Y_HR_E_POINTER;
  auto* pContext = static_cast<EngineContext*>(pPipeline->EngineContext);
  if (pContext == nullptr) return Y_HR_E_POINTER;
  // Whatever the outcome, an earlier sample's features are gone.
  EngineForgetSampleFeatures(pContext);
  // The record is checked against the bytes actually handed over before
  // anything is copied; a malformed one leaves the held sample as it was.
  const auto* bytes = reinterpret_cast<const uint8_t*>(pSample);
  uint64_t size = sampleSize;
  uint64_t offset = sizeof(WINBIO_BIR) <= size ? pSample->StandardDataBlock.Offset : UINT64_MAX;
  uint64_t blockLength = 0;
  if (offset != UINT64_MAX && offset + Layout::kBlockHeadBytes <= size)
    blockLength = ycore::LoadUInt32LE(bytes + offset + Layout::kImageRecordAt + Layout::kBlockLengthAt);
  uint64_t payload = blockLength >= Layout::kBlockHeadBytes ? blockLength - Layout::kBlockHeadBytes : 0;
  if (blockLength < Layout::kBlockHeadBytes + kImageAreaBytes || payload > kImageAreaBytes + kMaxTrailerBytes ||
      offset + Layout::kBlockHeadBytes + payload > size) {
    *pRejectDetail = WINBIO_FP_POOR_QUALITY;
    return WINBIO_E_BAD_CAPTURE;
  }
  size_t p = static_cast<size_t>(payload);
  if (p > pContext->SampleBufferSize) {
    auto* pGrown = static_cast<uint8_t*>(AdapterHeapAlloc(p));
    if (pGrown == nullptr) return Y_HR_E_OUTOFMEMORY;
    std::memset(pGrown, 0, p);
    AdapterHeapFreeWiped(pContext->SampleBuffer, pContext->SampleBufferSize);
    pContext->SampleBuffer = pGrown;
    pContext->SampleBufferSize = p;
  }
  std::memcpy(pContext->RecordHeader, bytes + offset + Layout::kImageRecordAt, sizeof *pContext->RecordHeader);
  std::memcpy(pContext->SampleBuffer, bytes + offset + Layout::kBlockHeadBytes, p);
  // Bytes past a shorter payload are zeroed: an older trailer must not be read.
  if (p < pContext->SampleBufferSize) std::memset(pContext->SampleBuffer + p, 0, pContext->SampleBufferSize - p);
  pContext->SamplePayloadLength = p;
  pContext->Purpose = purpose;
  pContext->SampleAccepted = 1;
  void* hStored = nullptr;
  SampleExtraction outcome = EngineExtractSample(pContext, &hStored);
  // The operations that follow answer from this outcome instead of
  // extracting the same buffer again; a failed image conversion is not an
  // outcome of the sample and is left for them to retry.
  if (outcome == SampleExtraction::ExtractorFailed || outcome == SampleExtraction::ExtractionFailed ||
      outcome == SampleExtraction::Unusable)
    KeepSampleFeatures(pContext, outcome, nullptr);
  if (outcome == SampleExtraction::ImageFailed || outcome == SampleExtraction::ExtractorFailed ||
      outcome == SampleExtraction::ExtractionFailed)
    return Y_HR_E_POINTER;
  if (outcome == SampleExtraction::Unusable) return Y_HR_S_OK;
  YHResult result = Y_HR_S_OK;
  constexpr uint8_t kEnrollmentBits =
      WINBIO_PURPOSE_ENROLL | WINBIO_PURPOSE_ENROLL_FOR_VERIFICATION | WINBIO_PURPOSE_ENROLL_FOR_IDENTIFICATION;
  if ((purpose & kEnrollmentBits) == 0) {
    void* pData = nullptr;
    YSizeType dataSize = 0;
    auto hBuffer = static_cast<HYObject>(hStored);
    if (Y_SUCCEEDED(YBufferGetPtr(hBuffer, &pData)) && Y_SUCCEEDED(YBufferGetSize(hBuffer, &dataSize))) {
      if (AntiReplayCheck(pPipeline, static_cast<const uint8_t*>(pData), dataSize)) {
        *pRejectDetail = WINBIO_FP_POOR_QUALITY;
        result = WINBIO_E_BAD_CAPTURE;
      } else {
        AntiReplayRecordStore(pPipeline, static_cast<const uint8_t*>(pData), dataSize);
      }
    }
  }
  // A rejected replay leaves no record behind.
  if (result == Y_HR_S_OK)
    KeepSampleFeatures(pContext, outcome, hStored);
  else
    ReleaseStoredForm(hStored);
  return result;
}

}  // namespace yadapter
