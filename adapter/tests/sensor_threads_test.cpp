// The sensor half's threads: Cancel from a second thread while StartCapture
// waits for its reference frame and while FinishCapture waits for the
// finger, the clock-watch thread's reaction to clock jumps and its end at
// Detach.  These run under ThreadSanitizer as well (label "tsan").
#include "adapter/tests/sensor_fixture.h"

#include <chrono>
#include <thread>

namespace {

using namespace yadapter;
using namespace yadapter_test;

using SensorThreadsTest = SensorFixture;

TEST_F(SensorThreadsTest, CancelDuringFinishCapturesWaitGivesCanceled) {
  YOverlapped* pOverlapped = nullptr;
  ASSERT_EQ(SensorAdapterStartCapture(&pipeline_, WINBIO_PURPOSE_VERIFY, &pOverlapped), Y_HR_S_OK);
  YHResult finish = Y_HR_S_OK;
  std::thread finisher([&] {
    uint32_t reject = 0;
    finish = SensorAdapterFinishCapture(&pipeline_, &reject);
  });
  YPlatformSleep(50);
  EXPECT_EQ(SensorAdapterCancel(&pipeline_), Y_HR_S_OK);
  finisher.join();
  EXPECT_EQ(finish, WINBIO_E_CANCELED);
  EXPECT_EQ(Context()->CapturePending.load(), 0);
  EXPECT_EQ(sim_->RequestCount(IOCTL_BIOMETRIC_CAPTURE_DATA), 3u) << "no retry after a cancel";
}

TEST_F(SensorThreadsTest, CancelDuringStartCapturesReferenceWaitGivesCanceled) {
  sim_->SetReferenceWaits(true);
  YOverlapped* pOverlapped = nullptr;
  YHResult start = -1;
  std::thread starter([&] { start = SensorAdapterStartCapture(&pipeline_, WINBIO_PURPOSE_VERIFY, &pOverlapped); });
  while (sim_->PendingCaptures() == 0) YPlatformSleep(1);  // StartCapture waits for its reference frame
  std::thread canceller([&] { EXPECT_EQ(SensorAdapterCancel(&pipeline_), Y_HR_S_OK); });
  YPlatformSleep(50);
  sim_->PlaceFinger();  // the reference frame ends; Cancel then cancels the finger capture
  starter.join();
  canceller.join();
  EXPECT_EQ(start, Y_HR_S_OK);
  uint32_t reject = 0;
  EXPECT_EQ(SensorAdapterFinishCapture(&pipeline_, &reject), WINBIO_E_CANCELED);
}

TEST_F(SensorThreadsTest, AForwardClockJumpOfMoreThanTwoSecondsForcesASetUp) {
  sim_->SetFingerAlwaysPresent(true);
  ASSERT_EQ(Capture(), Y_HR_S_OK);
  struct Jump {
    int64_t seconds;
    bool setUp;
  };
  for (const Jump jump : {Jump{2, false}, Jump{-30, false}, Jump{3, true}, Jump{1, false}}) {
    gFakeNow += jump.seconds;
    YPlatformSleep(60);  // the clock-watch thread wakes every 2 ms on the test clock
    uint32_t setUps = SecureChannelSetUpCount();
    ASSERT_EQ(Capture(), Y_HR_S_OK);
    EXPECT_EQ(SecureChannelSetUpCount() - setUps, jump.setUp ? 1u : 0u) << jump.seconds;
  }
}

TEST_F(SensorThreadsTest, DetachJoinsTheClockWatchThread) {
  sim_->SetFingerAlwaysPresent(true);
  ASSERT_EQ(Capture(), Y_HR_S_OK);
  ASSERT_NE(Context()->Channel->ClockWatchThread, nullptr);
  EXPECT_EQ(SensorAdapterDetach(&pipeline_), Y_HR_S_OK);
  // The thread read the channel until it was joined; nothing reads it now
  // (AddressSanitizer and ThreadSanitizer would see a use after free).
  YPlatformSleep(20);
}

TEST_F(SensorThreadsTest, DetachWakesTheClockWatchThreadOnTheRealClock) {
  // On the real clock the thread looks at the clock once a second; Detach
  // wakes it rather than waiting out the rest of that second.
  yadapter::SecureChannelSetClockHook(nullptr);
  sim_->SetFingerAlwaysPresent(true);
  ASSERT_EQ(Capture(), Y_HR_S_OK);
  ASSERT_NE(Context()->Channel->ClockWatchThread, nullptr);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(SensorAdapterDetach(&pipeline_), Y_HR_S_OK);
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_LT(waited, std::chrono::milliseconds(250)) << "Detach waited for the thread's second";
}

}  // namespace
