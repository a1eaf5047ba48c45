// The engine half on the road of a sample: sample records captured from
// the simulated sensor, an engine pipeline with the in-memory storage
// reached through an engine table, and a stand-in extractor and matcher.  The stand-in extractor reads a frame
// drawn by the tests (dark dots on a light ground, a dot's grey level
// giving its angle) into a finger record; the stand-in matcher counts the
// probe's minutiae that have a close partner in the gallery record.
#pragma once

#include "adapter/sensor_frame.h"
#include "adapter/tests/sensor_fixture.h"
#include "biometrics/records.h"
#include "core/types.h"
#include "media/image.h"
#include "tools/service_host/memory_storage.h"

#include <algorithm>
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
inline std::vector<Dot> FingerDots(int finger, int count, int dx = 0, int dy = 0,
                                   uint32_t width = ysensor::kWideFrameWidth) {
  std::vector<Dot> dots;
  for (int k = 0; k < count; ++k) {
    int x = 20 + (k * 37 + finger * 61) % static_cast<int>(width - 40);
    int y = 20 + (k * 53 + finger * 29) % 140;
    dots.push_back({static_cast<uint16_t>(x + dx), static_cast<uint16_t>(y + dy),
                    static_cast<uint8_t>(((k * 5 + finger * 11) % kDotLimit) * 4)});
  }
  return dots;
}

inline std::vector<uint8_t> DrawFrame(const std::vector<Dot>& dots, uint32_t width = ysensor::kWideFrameWidth) {
  std::vector<uint8_t> pixels(width * ysensor::kFrameHeight, kGround);
  for (const Dot& d : dots) pixels[d.y * width + d.x] = static_cast<uint8_t>(d.angle / 4);
  return pixels;
}

inline int32_t StandInExtract(void* hGrayImage, int32_t* pStatus, void** phStoredForm) {
  auto hImage = static_cast<HYObject>(hGrayImage);
  YUInt32 w = 0, h = 0;
  YSizeType stride = 0;
  void* pPixels = nullptr;
  if (Y_FAILED(YImageGetWidth(hImage, &w)) || Y_FAILED(YImageGetHeight(hImage, &h)) ||
      Y_FAILED(YImageGetStride(hImage, &stride)) || Y_FAILED(YImageGetPixelsPtr(hImage, &pPixels)))
    return -1;
  HYFRecord hRecord = nullptr;
  if (Y_FAILED(YFRecordCreate(0, static_cast<YUInt16>(w), static_cast<YUInt16>(h), 500, 500, 0, &hRecord))) return -1;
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
      if (Y_FAILED(YFRecordAddMinutia(hRecord, &m))) {
        YObjectUnref(hRecord);
        return -1;
      }
      ++count;
    }
  }
  *pStatus = count >= 8 ? 1 : 3;  // template created, or too few minutiae
  if (*pStatus == 1 && Y_FAILED(YObjectSaveToBuffer(hRecord, 0, reinterpret_cast<HYObject*>(phStoredForm)))) {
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
  if (Y_FAILED(YBufferGetPtr(static_cast<HYObject>(hBuffer), &p)) ||
      Y_FAILED(YBufferGetSize(static_cast<HYObject>(hBuffer), &n)))
    return nullptr;
  if (Y_FAILED(YFRecordCreateFromMemory(p, n, 0, nullptr, &h))) return nullptr;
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
inline std::vector<uint8_t> StoredForm(const std::vector<Dot>& dots, uint32_t width = ysensor::kWideFrameWidth) {
  HYFRecord hRecord = nullptr;
  EXPECT_GE(YFRecordCreate(0, static_cast<YUInt16>(width), static_cast<YUInt16>(ysensor::kFrameHeight), 500, 500, 0,
                           &hRecord),
            0);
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

// Identification over databases without a template: empty (either answer
// of the storage) or holding only the anti-replay record.
struct EmptyDatabaseCase {
  const char* name;
  yhost::MemoryStorage::EmptyAnswer answer;
  bool antiReplayOnly;
  YHResult identify;
};
inline const EmptyDatabaseCase kEmptyDatabaseCases[] = {
    {"empty, no results", yhost::MemoryStorage::EmptyAnswer::NoResults, false, WINBIO_E_UNKNOWN_ID},
    {"empty, count 0", yhost::MemoryStorage::EmptyAnswer::OkWithCountZero, false, WINBIO_E_INVALID_OPERATION},
    {"only the anti-replay record", yhost::MemoryStorage::EmptyAnswer::NoResults, true, WINBIO_E_UNKNOWN_ID},
};

// An engine pipeline over the in-memory storage and the operations called
// through an engine table: the linked one, or one a DLL handed out.
class EngineLineFixture : public SensorFixture {
 protected:
  void AttachEngine(const WINBIO_ENGINE_INTERFACE* pTable) {
    table_ = pTable;
    ASSERT_NE(table_, nullptr);
    std::memset(&engineLine_, 0, sizeof engineLine_);
    engineLine_.EngineHandle = Y_PLATFORM_INVALID_HANDLE_VALUE;
    engineLine_.EngineInterface = table_;
    storage_.AttachTo(&engineLine_);
    ASSERT_EQ(table_->Attach(&engineLine_), Y_HR_S_OK);
  }
  void DetachEngine() {
    if (table_ != nullptr) {
      EXPECT_EQ(table_->Detach(&engineLine_), Y_HR_S_OK);
    }
  }

  // A sample record of the pixels (width x 180) captured by the simulator.
  std::vector<uint8_t> Sample(const std::vector<uint8_t>& pixels, uint32_t width = ysensor::kWideFrameWidth) {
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
    YHResult r = table_->AcceptSampleData(&engineLine_, reinterpret_cast<WINBIO_BIR*>(sample.data()), sample.size(),
                                          purpose, &reject);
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

  struct Verdict {
    YHResult result;
    YServiceBoolean match;
    uint32_t reject;
    std::vector<uint8_t> payload;
  };
  Verdict Verify(const WINBIO_IDENTITY& who, uint8_t subFactor = 1) {
    WINBIO_IDENTITY identity = who;
    Verdict v{};
    uint8_t* pPayload = nullptr;
    uint8_t* pHash = nullptr;
    size_t payloadSize = 0, hashSize = 0;
    auto op = table_->VerifyFeatureSet;
    // The answer is one byte, the published BOOLEAN: the bytes beside it
    // stay as they were.
    YServiceBoolean match[3] = {0xA5, 0xA5, 0xA5};
    v.result = op(&engineLine_, &identity, subFactor, &match[1], &pPayload, &payloadSize, &pHash, &hashSize, &v.reject);
    EXPECT_EQ(match[0], 0xA5);
    EXPECT_EQ(match[2], 0xA5) << "VerifyFeatureSet wrote past its one-byte answer";
    v.match = match[1];
    if (pPayload != nullptr) v.payload.assign(pPayload, pPayload + payloadSize);
    return v;
  }
  struct Found {
    YHResult result;
    WINBIO_IDENTITY identity;
    uint8_t subFactor;
    uint32_t reject;
  };
  // Identification on the engine's pipeline, or on another one.
  Found Identify(PWINBIO_PIPELINE pPipeline = nullptr) {
    Found f{};
    uint8_t* pPayload = nullptr;
    uint8_t* pHash = nullptr;
    size_t payloadSize = 0, hashSize = 0;
    auto op = table_->IdentifyFeatureSet;
    f.result = op(pPipeline != nullptr ? pPipeline : &engineLine_, &f.identity, &f.subFactor, &pPayload, &payloadSize,
                  &pHash, &hashSize, &f.reject);
    return f;
  }

  // Truncations and bit flips of a sample record (the header's sizes and
  // offsets, BlockLength, the markers and the trailer): every one accepted
  // with a clean code.
  void ExpectCleanCodesUnderFuzz(const std::vector<uint8_t>& good, int rounds, uint32_t seed) {
    const YHResult allowed[] = {Y_HR_S_OK, WINBIO_E_BAD_CAPTURE, Y_HR_E_POINTER};
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    for (int round = 0; round < rounds; ++round) {
      std::vector<uint8_t> mutated = good;
      if (round % 3 == 0) {
        mutated.resize(next() % good.size());
      } else {
        const size_t regions[] = {0, 8, 12, 120, 124, 136 + 46074, 136 + 46084, 136 + 92160};
        for (int k = 0; k < 4; ++k) {
          size_t base = regions[next() % 8];
          size_t at = base + next() % 16;
          if (base == 136 + 92160) at = base + next() % (good.size() - base);
          if (at < mutated.size()) mutated[at] ^= static_cast<uint8_t>(1u << (next() % 8));
        }
      }
      if (mutated.size() < sizeof(WINBIO_BIR)) mutated.resize(sizeof(WINBIO_BIR), 0);
      YHResult r = Accept(mutated);
      EXPECT_TRUE(std::find(std::begin(allowed), std::end(allowed), r) != std::end(allowed)) << round << " " << r;
    }
  }

  yadapter::EngineContext* Engine() { return static_cast<yadapter::EngineContext*>(engineLine_.EngineContext); }

  const WINBIO_ENGINE_INTERFACE* table_ = nullptr;
  WINBIO_PIPELINE engineLine_;
  yhost::MemoryStorage storage_;
  uint32_t width_ = ysensor::kWideFrameWidth;
};

// The linked engine table with the stand-in extractor and matcher.
class EngineFixture : public EngineLineFixture {
 protected:
  void SetUp() override {
    SensorFixture::SetUp();
    yadapter::EngineSetFeatureBackend(&kStandIn);
    AttachEngine(&yadapter::kEngineInterface);
  }
  void TearDown() override {
    DetachEngine();
    yadapter::EngineSetFeatureBackend(nullptr);
    SensorFixture::TearDown();
  }
};

}  // namespace yadapter_test
