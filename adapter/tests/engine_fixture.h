// The engine half on the road of a sample: sample records captured from
// the simulated sensor, an engine pipeline with the in-memory storage, and
// a stand-in extractor and matcher.  The stand-in extractor reads a frame
// drawn by the tests (dark dots on a light ground, a dot's grey level
// giving its angle) into a finger record; the stand-in matcher counts the
// probe's minutiae that have a close partner in the gallery record.
#pragma once

#include "adapter/tests/sensor_fixture.h"
#include "biometrics/records.h"
#include "core/types.h"
#include "media/image.h"
#include "tools/service_host/storage.h"

#include <cstdlib>

namespace yadapter_test {

constexpr uint8_t kGround = 200;
constexpr uint8_t kDotLimit = 64;  // grey levels below it are dots, angle = 4 x level

struct Dot {
  uint16_t x, y;
  uint8_t angle;
};

// A finger's dots: count of them spread over the frame, shifted by (dx, dy)
// for another impression of the same finger.
inline std::vector<Dot> FingerDots(int finger, int count, int dx = 0, int dy = 0, uint32_t width = 256) {
  std::vector<Dot> dots;
  for (int k = 0; k < count; ++k) {
    int x = 20 + (k * 37 + finger * 61) % static_cast<int>(width - 40);
    int y = 20 + (k * 53 + finger * 29) % 140;
    dots.push_back({static_cast<uint16_t>(x + dx), static_cast<uint16_t>(y + dy),
                    static_cast<uint8_t>(((k * 5 + finger * 11) % kDotLimit) * 4)});
  }
  return dots;
}

inline std::vector<uint8_t> DrawFrame(const std::vector<Dot>& dots, uint32_t width = 256) {
  std::vector<uint8_t> pixels(width * 180, kGround);
  for (const Dot& d : dots) pixels[d.y * width + d.x] = static_cast<uint8_t>(d.angle / 4);
  return pixels;
}

inline int32_t StandInExtract(void* hGrayImage, int32_t* pStatus, void** phStoredForm) {
  auto hImage = static_cast<HYObject>(hGrayImage);
  YUInt32 w = 0, h = 0;
  YSizeType stride = 0;
  void* pPixels = nullptr;
  if (YImageGetWidth(hImage, &w) < 0 || YImageGetHeight(hImage, &h) < 0 || YImageGetStride(hImage, &stride) < 0 ||
      YImageGetPixelsPtr(hImage, &pPixels) < 0)
    return -1;
  HYFRecord hRecord = nullptr;
  if (YFRecordCreate(0, static_cast<YUInt16>(w), static_cast<YUInt16>(h), 500, 500, 0, &hRecord) < 0) return -1;
  int count = 0;
  for (YUInt32 y = 0; y < h; ++y) {
    const auto* row = static_cast<const uint8_t*>(pPixels) + y * stride;
    for (YUInt32 x = 0; x < w; ++x) {
      if (row[x] >= kDotLimit) continue;
      YFMinutia m{};
      m.X = static_cast<YUInt16>(x);
      m.Y = static_cast<YUInt16>(y);
      m.Type = static_cast<YFMinutiaType>(1);
      m.Angle = static_cast<YUInt8>(row[x] * 4);
      if (YFRecordAddMinutia(hRecord, &m) < 0) {
        YObjectUnref(hRecord);
        return -1;
      }
      ++count;
    }
  }
  *pStatus = count >= 8 ? 1 : 3;  // template created, or too few minutiae
  if (*pStatus == 1 && YObjectSaveToBuffer(hRecord, 0, reinterpret_cast<HYObject*>(phStoredForm)) < 0) {
    YObjectUnref(hRecord);
    return -1;
  }
  YObjectUnref(hRecord);
  return 0;
}

inline HYFRecord gStandInProbe = nullptr;
inline int gStandInComparisons = 0;

inline HYFRecord LoadBuffer(void* hBuffer) {
  void* p = nullptr;
  YSizeType n = 0;
  HYFRecord h = nullptr;
  if (YBufferGetPtr(static_cast<HYObject>(hBuffer), &p) < 0 || YBufferGetSize(static_cast<HYObject>(hBuffer), &n) < 0)
    return nullptr;
  if (YFRecordCreateFromMemory(p, n, 0, nullptr, &h) < 0) return nullptr;
  return h;
}

inline int32_t StandInStart(void*, void* hProbe, void** phDetails) {
  *phDetails = nullptr;
  gStandInProbe = LoadBuffer(hProbe);
  return gStandInProbe != nullptr ? 0 : -1;
}

// 10 per probe minutia with a partner within 8 pixels and 8 angle units,
// 0 below eight such minutiae.
inline int32_t StandInNext(void*, void* hGallery, void*, int32_t* pScore) {
  ++gStandInComparisons;
  *pScore = 0;
  HYFRecord hG = LoadBuffer(hGallery);
  if (hG == nullptr) return -1;
  YInt32 nP = 0, nG = 0;
  YFRecordGetMinutiaCount(gStandInProbe, &nP);
  YFRecordGetMinutiaCount(hG, &nG);
  int close = 0;
  for (YInt32 i = 0; i < nP; ++i) {
    YFMinutia a{};
    YFRecordGetMinutia(gStandInProbe, i, &a);
    for (YInt32 j = 0; j < nG; ++j) {
      YFMinutia b{};
      YFRecordGetMinutia(hG, j, &b);
      int da = std::abs(a.Angle - b.Angle);
      if (std::abs(a.X - b.X) <= 8 && std::abs(a.Y - b.Y) <= 8 && (da <= 8 || da >= 248)) {
        ++close;
        break;
      }
    }
  }
  YObjectUnref(hG);
  *pScore = close >= 8 ? close * 10 : 0;
  return 0;
}

inline int32_t StandInEnd(void*) {
  if (gStandInProbe != nullptr) YObjectUnref(gStandInProbe);
  gStandInProbe = nullptr;
  return 0;
}

inline const yadapter::EngineFeatureBackend kStandIn = {StandInExtract, StandInStart, StandInNext, StandInEnd};

// The stored form of a finger's dots, as the stand-in extractor makes it.
inline std::vector<uint8_t> StoredForm(const std::vector<Dot>& dots, uint32_t width = 256) {
  HYFRecord hRecord = nullptr;
  EXPECT_GE(YFRecordCreate(0, static_cast<YUInt16>(width), 180, 500, 500, 0, &hRecord), 0);
  for (const Dot& d : dots) {
    YFMinutia m{};
    m.X = d.x;
    m.Y = d.y;
    m.Type = static_cast<YFMinutiaType>(1);
    m.Angle = d.angle;
    EXPECT_GE(YFRecordAddMinutia(hRecord, &m), 0);
  }
  HYObject hBuffer = nullptr;
  EXPECT_GE(YObjectSaveToBuffer(hRecord, 0, &hBuffer), 0);
  void* p = nullptr;
  YSizeType n = 0;
  YBufferGetPtr(hBuffer, &p);
  YBufferGetSize(hBuffer, &n);
  std::vector<uint8_t> bytes(static_cast<uint8_t*>(p), static_cast<uint8_t*>(p) + n);
  YObjectUnref(hBuffer);
  YObjectUnref(hRecord);
  return bytes;
}

class EngineFixture : public SensorFixture {
 protected:
  void SetUp() override {
    SensorFixture::SetUp();
    yadapter::EngineSetFeatureBackend(&kStandIn);
    std::memset(&engineLine_, 0, sizeof engineLine_);
    engineLine_.EngineHandle = Y_PLATFORM_INVALID_HANDLE_VALUE;
    engineLine_.EngineInterface = &yadapter::kEngineInterface;
    storage_.AttachTo(&engineLine_);
    ASSERT_EQ(yadapter::kEngineInterface.Attach(&engineLine_), Y_HR_S_OK);
  }
  void TearDown() override {
    EXPECT_EQ(yadapter::kEngineInterface.Detach(&engineLine_), Y_HR_S_OK);
    yadapter::EngineSetFeatureBackend(nullptr);
    SensorFixture::TearDown();
  }

  // A sample record of the pixels (width x 180) captured by the simulator.
  std::vector<uint8_t> Sample(const std::vector<uint8_t>& pixels, uint32_t width = 256) {
    if (width != width_) {
      Destroy();
      Make(width, yadapter::AdapterDefaultChannelKeys());
      width_ = width;
    }
    sim_->SetFinger(pixels);
    sim_->SetBackground(std::vector<uint8_t>(pixels.size(), 255));
    sim_->SetFingerAlwaysPresent(true);
    sim_->SetProbeScript({{10, 16}});
    YOverlapped* pOverlapped = nullptr;
    EXPECT_EQ(yadapter::SensorAdapterStartCapture(&pipeline_, WINBIO_PURPOSE_VERIFY, &pOverlapped), Y_HR_S_OK);
    if (pOverlapped == nullptr) return {};
    YPlatformWaitForSingleObject(pOverlapped->hEvent, Y_PLATFORM_INFINITE);
    uint32_t reject = 0;
    EXPECT_EQ(yadapter::SensorAdapterFinishCapture(&pipeline_, &reject), Y_HR_S_OK);
    return Push();
  }

  YHResult Accept(std::vector<uint8_t>& sample, uint8_t purpose = WINBIO_PURPOSE_VERIFY, uint32_t* pReject = nullptr) {
    uint32_t reject = 0;
    YHResult r = yadapter::kEngineInterface.AcceptSampleData(
        &engineLine_, reinterpret_cast<WINBIO_BIR*>(sample.data()), sample.size(), purpose, &reject);
    if (pReject != nullptr) *pReject = reject;
    return r;
  }

  // A template stored the way enrollment stores it: scrambled.
  void Enroll(const WINBIO_IDENTITY& identity, uint8_t subFactor, const std::vector<uint8_t>& storedForm,
              const std::vector<uint8_t>& payload = {}) {
    yhost::StoredRecord record{};
    record.identity = identity;
    record.subFactor = subFactor;
    record.templateBlob = storedForm;
    yadapter::StoredTemplateScramble(record.templateBlob.data(), record.templateBlob.size(),
                                     yadapter::AdapterVendorFormat);
    record.payload = payload;
    storage_.records.push_back(record);
  }

  yadapter::EngineContext* Engine() { return static_cast<yadapter::EngineContext*>(engineLine_.EngineContext); }

  WINBIO_PIPELINE engineLine_;
  yhost::MemoryStorage storage_;
  uint32_t width_ = 256;
};

}  // namespace yadapter_test
