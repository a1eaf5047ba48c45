// Frames of the synthetic set and templates made from frames (road.h).
#include "tools/service_host/road.h"

#include "adapter/compact_template.h"
#include "biometrics/extraction/tests/gray_bmp.h"
#include "biometrics/extractor.h"
#include "core/types.h"
#include "media/image.h"
#include "tools/sensor_sim/frame_source.h"

#include <cstdio>
#include <cstring>

namespace yhost {

std::vector<uint8_t> SyntheticFrame(const std::string& dataDir, int finger, int impression, uint32_t frameWidth) {
  char name[48];
  std::snprintf(name, sizeof name, "/fingerprints/synthetic-10x8/%d_%d.bmp", finger, impression);
  yextest::GrayBmp bmp;
  std::string error;
  if (!yextest::ReadGrayBmp(dataDir + name, &bmp, &error)) return {};
  // The images are 500 ppi; the window is padded with white.
  return ysim::FrameFromImage(bmp.pixels.data(), static_cast<uint32_t>(bmp.width), static_cast<uint32_t>(bmp.height),
                              500.0, frameWidth, 255);
}

std::vector<uint8_t> EnrolledTemplateOf(const std::vector<uint8_t>& frame, uint32_t width) {
  std::vector<uint8_t> bytes;
  if (frame.size() != static_cast<size_t>(width) * 180) return bytes;
  HYObject hImage = nullptr;
  HYFExtractor hExtractor = nullptr;
  HYFRecord hRecord = nullptr;
  HYObject hStored = nullptr;
  yadapter::CompactTemplate* pTemplate = nullptr;
  do {
    if (YImageCreate(ypfGrayscale8U, width, 180, 0, 0, &hImage) < 0) break;
    void* pPixels = nullptr;
    YSizeType stride = 0;
    if (YImageGetPixelsPtr(hImage, &pPixels) < 0 || YImageGetStride(hImage, &stride) < 0) break;
    for (uint32_t y = 0; y < 180; ++y)
      std::memcpy(static_cast<uint8_t*>(pPixels) + y * stride, frame.data() + y * width, width);
    if (YImageSetHorzResolution(hImage, 385.0f) < 0 || YImageSetVertResolution(hImage, 385.0f) < 0 ||
        YImageSetResolutionIsAspectRatio(hImage, 0) < 0)
      break;
    YfeExtractionStatus status = 0;
    if (YfeCreate(&hExtractor) < 0 || YfeExtract(hExtractor, hImage, 0, 0, &status, &hRecord) < 0) break;
    if (status != yfeesTemplateCreated || YObjectSaveToBuffer(hRecord, 0, &hStored) < 0) break;
    void* p = nullptr;
    YSizeType n = 0;
    if (YBufferGetPtr(hStored, &p) < 0 || YBufferGetSize(hStored, &n) < 0) break;
    size_t size = 0;
    if (yadapter::CompactTemplateReadYfr(static_cast<const uint8_t*>(p), n, &pTemplate) != 0 ||
        yadapter::CompactTemplateGetYfrSize(pTemplate, &size) != 0)
      break;
    bytes.resize(size);
    if (yadapter::CompactTemplateWriteYfr(pTemplate, bytes.data(), &size) != 0) bytes.clear();
  } while (false);
  yadapter::CompactTemplateFree(pTemplate);
  if (hStored != nullptr) YObjectUnref(hStored);
  if (hRecord != nullptr) YObjectUnref(hRecord);
  if (hExtractor != nullptr) YObjectUnref(hExtractor);
  if (hImage != nullptr) YObjectUnref(hImage);
  return bytes;
}

}  // namespace yhost
