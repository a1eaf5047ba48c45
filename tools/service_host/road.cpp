// Frames of the synthetic set, and records and templates made of frames
// (road.h).
#include "tools/service_host/road.h"

#include "adapter/compact_template.h"
#include "tools/sensor_sim/gray_bmp.h"
#include "biometrics/extractor.h"
#include "media/image.h"
#include "tools/sensor_sim/frame_source.h"

#include <cstdio>
#include <cstring>

namespace yhost {

// Turns synthetic fingerprint images into sensor frames, and frames into extracted records and
// templates. EnrolledTemplateOf builds on ExtractedStoredForm, which wraps the frame with
// GrayImage and runs the library's extractor on it. Failures come back as an empty vector or a
// null handle, without a reason, so callers must test for that.
std::vector<uint8_t> SyntheticFrame(const std::string& dataDir, int finger, int impression, uint32_t frameWidth) {
  char name[48];
  std::snprintf(name, sizeof name, "/fingerprints/synthetic-10x8/%d_%d.bmp", finger, impression);
  ysim::GrayBmp bmp;
  std::string error;
  if (!ysim::ReadGrayBmp(dataDir + name, &bmp, &error)) return {};
  // The images are 500 ppi; the window is padded with white.
  return ysim::FrameFromImage(bmp.pixels.data(), static_cast<uint32_t>(bmp.width), static_cast<uint32_t>(bmp.height),
                              500.0, frameWidth, 255);
}

// The caller owns the returned object and releases it with YObjectUnref.
HYObject GrayImage(const uint8_t* pPixels, uint32_t width, uint32_t height, float ppi) {
  HYObject hImage = nullptr;
  if (Y_FAILED(YImageCreate(ypfGrayscale8U, width, height, 0, 0, &hImage))) return nullptr;
  void* pRows = nullptr;
  YSizeType stride = 0;
  if (Y_FAILED(YImageGetPixelsPtr(hImage, &pRows)) || Y_FAILED(YImageGetStride(hImage, &stride)) ||
      Y_FAILED(YImageSetHorzResolution(hImage, ppi)) || Y_FAILED(YImageSetVertResolution(hImage, ppi)) ||
      Y_FAILED(YImageSetResolutionIsAspectRatio(hImage, 0))) {
    // The image already exists when one of these calls fails, so it is released before giving up.
    YObjectUnref(hImage);
    return nullptr;
  }
  // Rows are copied one by one because the image's stride may be larger than the width: with width
  // 180 and stride 192, row 2 is read at byte 360 and written at 384.
  for (uint32_t y = 0; y < height; ++y)
    std::memcpy(static_cast<uint8_t*>(pRows) + y * stride, pPixels + static_cast<size_t>(y) * width, width);
  return hImage;
}

std::vector<uint8_t> ExtractedStoredForm(const std::vector<uint8_t>& frame, uint32_t width) {
  std::vector<uint8_t> bytes;
  // The pixel copy trusts the dimensions, so a frame of another size is turned away first; width
  // 256 needs 256 * 180 = 46080 bytes.
  if (frame.size() != static_cast<size_t>(width) * ysensor::kFrameHeight) return bytes;
  HYObject hImage = GrayImage(frame.data(), width, ysensor::kFrameHeight, static_cast<float>(ysim::kSensorResolution));
  HYFExtractor hExtractor = nullptr;
  HYFRecord hRecord = nullptr;
  HYObject hStored = nullptr;
  YfeExtractionStatus status = 0;
  // Each step runs only if the one before succeeded. Extraction can succeed as a call and still
  // make no template, hence the status test.
  if (hImage != nullptr && Y_SUCCEEDED(YfeCreate(&hExtractor)) &&
      Y_SUCCEEDED(YfeExtract(hExtractor, hImage, 0, 0, &status, &hRecord)) && status == yfeesTemplateCreated &&
      Y_SUCCEEDED(YObjectSaveToBuffer(hRecord, 0, &hStored))) {
    void* p = nullptr;
    YSizeType n = 0;
    if (Y_SUCCEEDED(YBufferGetPtr(hStored, &p)) && Y_SUCCEEDED(YBufferGetSize(hStored, &n)))
      bytes.assign(static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + n);
  }
  // The handles start null, so this one cleanup serves every way through the chain. The bytes were
  // copied out before their buffer is released here.
  if (hStored != nullptr) YObjectUnref(hStored);
  if (hRecord != nullptr) YObjectUnref(hRecord);
  if (hExtractor != nullptr) YObjectUnref(hExtractor);
  if (hImage != nullptr) YObjectUnref(hImage);
  return bytes;
}

std::vector<uint8_t> EnrolledTemplateOf(const std::vector<uint8_t>& frame, uint32_t width) {
  std::vector<uint8_t> stored = ExtractedStoredForm(frame, width);
  std::vector<uint8_t> bytes;
  yadapter::CompactTemplate* pTemplate = nullptr;
  size_t size = 0;
  // These compact template calls answer 0 for success, unlike the Y_SUCCEEDED results above.
  if (!stored.empty() && yadapter::CompactTemplateReadYfr(stored.data(), stored.size(), &pTemplate) == 0 &&
      yadapter::CompactTemplateGetYfrSize(pTemplate, &size) == 0) {
    bytes.resize(size);
    // size goes in as the room available; a failed write must not leave a half-filled template, so
    // the bytes are dropped.
    if (yadapter::CompactTemplateWriteYfr(pTemplate, bytes.data(), &size) != 0) bytes.clear();
  }
  yadapter::CompactTemplateFree(pTemplate);
  return bytes;
}

}  // namespace yhost
