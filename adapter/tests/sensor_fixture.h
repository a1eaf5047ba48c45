// The adapter's sensor half against the simulated sensor: a pipeline with
// the sensor's handle and a recording engine table, a fake clock for the
// channel, and helpers for one whole capture.
#pragma once

#include "adapter/adapter_private.h"
#include "adapter/sensor_frame.h"
#include "adapter/tests/test_hex.h"
#include "platform/platform.h"
#include "tools/sensor_sim/sensor_sim.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>
#include <memory>
#include <vector>

namespace yadapter_test {

// Drives the adapter's sensor half through a hand-built pipeline while tests control the clock and
// the finger. Make installs the clock hook, creates the simulator and attaches the adapter;
// Capture then runs one capture, and Push sends it on to RecordSample, which stores it in
// gSamples. EngineView cuts such a record into the parts an engine context points at. Destroy
// detaches before it drops the simulator and the hook. The clock and gSamples are globals shared
// by all tests in the program, and Make clears only gSamples.
inline std::atomic<int64_t> gFakeNow{1000000};
inline int64_t FakeNow() { return gFakeNow.load(); }
// Ignores the requested time and really sleeps 2 ms, so a polling thread comes round quickly. Fake
// time stands still unless a test changes gFakeNow.
inline void FakeSleep(uint32_t) { YPlatformSleep(2); }

// The samples handed to the engine table.
inline std::vector<std::vector<uint8_t>> gSamples;
inline YHResult RecordSample(PWINBIO_PIPELINE, WINBIO_BIR* pSample, size_t size,
                                       uint8_t, uint32_t*) {
  const auto* p = reinterpret_cast<const uint8_t*>(pSample);
  // Copies the bytes, so a test can read the record after the push has returned.
  gSamples.emplace_back(p, p + size);
  return Y_HR_S_OK;
}

// Sets (value non-NULL) or removes an environment variable.
inline void SetVariable(const char* name, const char* value) {
#if defined(_WIN32)
  // On Windows, _putenv with nothing after the equals sign removes the variable.
  std::string entry = std::string(name) + "=" + (value != nullptr ? value : "");
  _putenv(entry.c_str());
#else
  if (value != nullptr) {
    setenv(name, value, 1);
  } else {
    unsetenv(name);
  }
#endif
}

inline std::vector<uint8_t> KeysFromHex(const char* hex) { return FromHex(hex); }

class SensorFixture : public ::testing::Test {
 protected:
  void SetUp() override { Make(ysensor::kWideFrameWidth, yadapter::AdapterDefaultChannelKeys()); }
  void TearDown() override { Destroy(); }

  // Destroy must come before a second call: clearing pipeline_ while attached would lose the
  // SensorContext that Detach needs.
  void Make(uint32_t width, const char* firmwareKeys) {
    yadapter::AdapterSettingsResetForTesting();
    yadapter::StatusCheckMode = 0;
    yadapter::ChannelClockHook hook{FakeNow, FakeSleep};
    yadapter::SecureChannelSetClockHook(&hook);
    gSamples.clear();
    auto keys = KeysFromHex(firmwareKeys);
    sim_ = std::make_unique<ysim::SensorSimulator>(keys.data(), width);
    std::memset(&engine_, 0, sizeof engine_);
    engine_.AcceptSampleData = RecordSample;
    std::memset(&pipeline_, 0, sizeof pipeline_);
    pipeline_.SensorHandle = sim_->Handle();
    pipeline_.EngineHandle = Y_PLATFORM_INVALID_HANDLE_VALUE;
    pipeline_.EngineInterface = &engine_;
    ASSERT_EQ(yadapter::SensorAdapterAttach(&pipeline_), Y_HR_S_OK);
  }

  void Destroy() {
    if (pipeline_.SensorContext != nullptr) {
      EXPECT_EQ(yadapter::SensorAdapterDetach(&pipeline_), Y_HR_S_OK);
    }
    sim_.reset();
    yadapter::SecureChannelSetClockHook(nullptr);
    yadapter::AdapterSettingsResetForTesting();
  }

  yadapter::SensorContext* Context() { return static_cast<yadapter::SensorContext*>(pipeline_.SensorContext); }

  // StartCapture, the finger, FinishCapture; returns FinishCapture's result.
  YHResult Capture(uint8_t purpose = WINBIO_PURPOSE_VERIFY, YHResult* pStart = nullptr) {
    YOverlapped* pOverlapped = nullptr;
    YHResult start = yadapter::SensorAdapterStartCapture(&pipeline_, purpose, &pOverlapped);
    if (pStart != nullptr) *pStart = start;
    // Without a started capture there is no event to wait on, so the start error becomes the
    // result; pStart lets a caller tell the two apart.
    if (start != Y_HR_S_OK) return start;
    sim_->PlaceFinger();
    YPlatformWaitForSingleObject(pOverlapped->hEvent, Y_PLATFORM_INFINITE);
    uint32_t reject = 0;
    return yadapter::SensorAdapterFinishCapture(&pipeline_, &reject);
  }

  // Pushes the capture and returns the sample record the engine received.
  std::vector<uint8_t> Push(uint8_t purpose = WINBIO_PURPOSE_VERIFY) {
    uint32_t reject = 0;
    // Emptied first, so that back() below can only be a record from this push.
    gSamples.clear();
    EXPECT_EQ(yadapter::SensorAdapterPushDataToEngine(&pipeline_, purpose, 0, &reject), Y_HR_S_OK);
    return gSamples.empty() ? std::vector<uint8_t>() : gSamples.back();
  }

  std::unique_ptr<ysim::SensorSimulator> sim_;
  WINBIO_ENGINE_INTERFACE engine_;
  WINBIO_PIPELINE pipeline_;
};

// An engine context over a sample record, as AcceptSampleData would set it.
struct EngineView {
  // Takes 16 header bytes at offset 120 and everything from 136 on as the sample buffer, so the
  // record needs at least 136 bytes.
  explicit EngineView(const std::vector<uint8_t>& record) {
    std::memcpy(&header, record.data() + 120, 16);
    buffer.assign(record.begin() + 136, record.end());
    std::memset(&context, 0, sizeof context);
    // The context points into this object, which must stay alive and in place while the context is
    // used.
    context.RecordHeader = &header;
    context.SampleBuffer = buffer.data();
    context.SampleBufferSize = buffer.size();
  }
  ~EngineView() { yadapter::SecureChannelCloseEngineSide(&context.Channel); }
  WINBIO_BDB_ANSI_381_RECORD header;
  std::vector<uint8_t> buffer;
  yadapter::EngineContext context;
};

}  // namespace yadapter_test
