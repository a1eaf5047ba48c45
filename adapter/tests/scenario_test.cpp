// Whole captures as the service makes them: the two tables queried, the
// sensor half attached to the simulated sensor, captures pushed into a
// recording engine table.  Built twice: linked with the adapter, and on
// Windows as a program that loads ybio.dll with LoadLibraryW and
// GetProcAddress and points its device imports at the emulation.
#include "adapter/service_abi.h"
#include "adapter/tests/sensor_fixture.h"
#include "platform/platform.h"
#include "tools/sensor_sim/sensor_sim.h"

#if defined(Y_SCENARIO_FROM_DLL)
#include "adapter/tests/dll_tables.h"
#else
#include "adapter/adapter.h"
#endif

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

namespace {

using yadapter_test::FromHex;
using yadapter_test::SetVariable;

// Both ends get this string: SetUp stores it as the adapter's setting and gives its 16 decoded
// bytes to the simulator. With different keys the challenge would fail and no capture would start.
const char kChannelKeys[] = "00112233445566778899AABBCCDDEEFF";

#if defined(Y_SCENARIO_FROM_DLL)
using Tables = yadapter_test::DllTables;
Tables LoadTables() { return yadapter_test::LoadDllTables(); }
#else
struct Tables {
  const WINBIO_SENSOR_INTERFACE* sensor = nullptr;
  const WINBIO_ENGINE_INTERFACE* engine = nullptr;
};
Tables LoadTables() {
  Tables tables;
  WbioQuerySensorInterface(&tables.sensor);
  WbioQueryEngineInterface(&tables.engine);
  return tables;
}
#endif

std::vector<std::vector<uint8_t>> gRecorded;
// Copies the sample's bytes, so a test can examine them after the push has returned. The callback
// gets no test object, hence the file-level vector, which SetUp empties for each test.
YHResult Record(PWINBIO_PIPELINE, WINBIO_BIR* pSample, size_t size, uint8_t, uint32_t*) {
  const auto* p = reinterpret_cast<const uint8_t*>(pSample);
  gRecorded.emplace_back(p, p + size);
  return Y_HR_S_OK;
}

class ScenarioTest : public ::testing::Test {
 protected:
  // The order matters: the keys are set before the settings are read anew, and the pipeline is
  // filled in before Attach uses it.
  void SetUp() override {
    SetVariable("Y_ADAPTER_CHANNEL_KEYS", kChannelKeys);
#if !defined(Y_SCENARIO_FROM_DLL)
    // The settings are read once per process; linked in, they are read anew.
    yadapter::AdapterSettingsResetForTesting();
#endif
    tables_ = LoadTables();
    ASSERT_NE(tables_.sensor, nullptr);
    ASSERT_NE(tables_.engine, nullptr);
    auto keys = FromHex(kChannelKeys);
    sim_ = std::make_unique<ysim::SensorSimulator>(keys.data(), ysensor::kWideFrameWidth);
    // This is the only entry filled in; the others stay null, so a push can go through no other
    // engine function.
    engine_.AcceptSampleData = Record;
    pipeline_.SensorHandle = sim_->Handle();
    pipeline_.EngineHandle = Y_PLATFORM_INVALID_HANDLE_VALUE;
    pipeline_.EngineInterface = &engine_;
    gRecorded.clear();
    ASSERT_EQ(tables_.sensor->Attach(&pipeline_), Y_HR_S_OK);
  }
  void TearDown() override {
    // The context is null when a test has detached already or SetUp stopped before Attach.
    if (pipeline_.SensorContext != nullptr) {
      EXPECT_EQ(tables_.sensor->Detach(&pipeline_), Y_HR_S_OK);
    }
    // The simulator outlives Detach, which still cancels captures and talks to the sensor through
    // its handle.
    sim_.reset();
    SetVariable("Y_ADAPTER_CHANNEL_KEYS", nullptr);
#if !defined(Y_SCENARIO_FROM_DLL)
    yadapter::AdapterSettingsResetForTesting();
#endif
  }

  // Runs one capture from start to push and returns the first status that isn't Y_HR_S_OK. The
  // finger is placed only after the start, so the request is pending first and the event then
  // reports its completion.
  YHResult Capture() {
    YOverlapped* pOverlapped = nullptr;
    YHResult start = tables_.sensor->StartCapture(&pipeline_, WINBIO_PURPOSE_IDENTIFY, &pOverlapped);
    if (start != Y_HR_S_OK) return start;
    sim_->PlaceFinger();
    YPlatformWaitForSingleObject(pOverlapped->hEvent, Y_PLATFORM_INFINITE);
    uint32_t reject = 0;
    YHResult finish = tables_.sensor->FinishCapture(&pipeline_, &reject);
    if (finish != Y_HR_S_OK) return finish;
    return tables_.sensor->PushDataToEngine(&pipeline_, WINBIO_PURPOSE_IDENTIFY, 0, &reject);
  }

  Tables tables_;
  std::unique_ptr<ysim::SensorSimulator> sim_;
  WINBIO_ENGINE_INTERFACE engine_{};
  WINBIO_PIPELINE pipeline_{};
};

TEST_F(ScenarioTest, TheTablesAreTheServicesLayout) {
  EXPECT_EQ(tables_.sensor->Header.Size, 160u);
  EXPECT_EQ(tables_.engine->Header.Size, 216u);
  EXPECT_EQ(tables_.sensor->Header.AdapterId.Data1, 0xFC660488u);
  EXPECT_EQ(tables_.engine->Header.AdapterId.Data1, 0xC87841B0u);
#if defined(Y_SCENARIO_FROM_DLL)
  EXPECT_EQ(tables_.patched, 4) << "the four device imports";
#endif
}

TEST_F(ScenarioTest, CapturesReachTheEngineWithFreshThenRepeatedTrailers) {
  for (uint8_t marker : {0xEC, 0xED, 0xEE}) {
    ASSERT_EQ(Capture(), Y_HR_S_OK);
    ASSERT_FALSE(gRecorded.empty());
    const std::vector<uint8_t>& record = gRecorded.back();
    // An 85-byte trailer follows the 92296 bytes of the sample, 92381 in all, so the marker is at
    // index 92380.
    ASSERT_EQ(record.size(), 92296u + 85u);
    EXPECT_EQ(record.back(), marker);
    EXPECT_EQ(record[45], WINBIO_PURPOSE_IDENTIFY);
    // The width is stored low byte first: 0x00 and 0x01 give 0 | 1 << 8 = 256.
    EXPECT_EQ(record[124] | record[125] << 8, 256) << "frame width";
  }
  uint32_t status = 0;
  ASSERT_EQ(tables_.sensor->QueryStatus(&pipeline_, &status), Y_HR_S_OK);
  EXPECT_EQ(status, WINBIO_SENSOR_READY);
}

TEST_F(ScenarioTest, ACaptureCancelledFromAnotherThreadEndsCanceled) {
  YOverlapped* pOverlapped = nullptr;
  ASSERT_EQ(tables_.sensor->StartCapture(&pipeline_, WINBIO_PURPOSE_VERIFY, &pOverlapped), Y_HR_S_OK);
  YHResult finish = 0;
  std::thread finisher([&] {
    uint32_t reject = 0;
    finish = tables_.sensor->FinishCapture(&pipeline_, &reject);
  });
  // Gives the other thread time to enter FinishCapture. No finger is placed, so the wait ends
  // through Cancel and not through a frame.
  YPlatformSleep(50);
  EXPECT_EQ(tables_.sensor->Cancel(&pipeline_), Y_HR_S_OK);
  // The join comes before finish is read, as the other thread writes it.
  finisher.join();
  EXPECT_EQ(finish, WINBIO_E_CANCELED);
}

TEST_F(ScenarioTest, DetachWithAPendingCapture) {
  YOverlapped* pOverlapped = nullptr;
  ASSERT_EQ(tables_.sensor->StartCapture(&pipeline_, WINBIO_PURPOSE_VERIFY, &pOverlapped), Y_HR_S_OK);
  EXPECT_EQ(tables_.sensor->Detach(&pipeline_), Y_HR_S_OK);
  EXPECT_EQ(pipeline_.SensorContext, nullptr);
  // Detach has to withdraw the request from the device as well as drop the context.
  EXPECT_EQ(sim_->PendingCaptures(), 0u);
}

}  // namespace
