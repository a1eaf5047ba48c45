// The sensor half's operations against the simulated sensor, as tables of
// device behaviours: probe values, size queries, completions, retries,
// challenges, status checks, markers, and the status and argument answers.
#include "adapter/tests/sensor_fixture.h"

namespace {

using namespace yadapter;
using namespace yadapter_test;

using SensorAdapterTest = SensorFixture;

struct ProbeCase {
  std::vector<ysim::ProbeStep> script;
  int32_t referenceTaken;
  const char* what;
};

TEST_F(SensorAdapterTest, TheProbeDecidesTheReferenceFrame) {
  const ProbeCase cases[] = {
      {{{79, 16}}, 1, "79 takes one"},
      {{{80, 16}}, 0, "80 does not"},
      {{{-1, 16}}, 1, "a failed probe counts as 0"},
      {{{90, 13}}, 1, "a reply without the value's bytes counts as failed"},
      {{{10, 16}, {85, 16}}, 0, "the second probe is 80 or more"},
  };
  for (const ProbeCase& c : cases) {
    SensorContextClearState(Context());
    sim_->SetProbeScript(c.script);
    ASSERT_EQ(Capture(), Y_HR_S_OK) << c.what;
    EXPECT_EQ(Context()->ReferenceFrameTaken.load(), c.referenceTaken) << c.what;
  }
}

struct SizeCase {
  uint32_t size;
  uint32_t bytes;
};

TEST_F(SensorAdapterTest, ABadSizeQueryStartsNoCapture) {
  const SizeCase cases[] = {{0, 4}, {19, 4}, {20, 4}, {0xFFFFFFFFu, 4}, {46101, 4}, {46100, 3}};
  for (const SizeCase& c : cases) {
    sim_->SetSizeQueryAnswer(c.size, c.bytes);
    YOverlapped* pOverlapped = reinterpret_cast<YOverlapped*>(1);
    EXPECT_EQ(SensorAdapterStartCapture(&pipeline_, WINBIO_PURPOSE_VERIFY, &pOverlapped), WINBIO_E_DEVICE_FAILURE)
        << c.size;
    EXPECT_EQ(pOverlapped, nullptr);
    EXPECT_EQ(Context()->CapturePending.load(), 0);
  }
  EXPECT_EQ(sim_->PendingCaptures(), 0u);
}

TEST_F(SensorAdapterTest, APendingCaptureAnswersWithTheContextsOverlappedRecord) {
  YOverlapped* pOverlapped = nullptr;
  ASSERT_EQ(SensorAdapterStartCapture(&pipeline_, WINBIO_PURPOSE_VERIFY, &pOverlapped), Y_HR_S_OK);
  EXPECT_EQ(pOverlapped, &Context()->Overlapped);
  EXPECT_EQ(pOverlapped->Internal, Y_STATUS_PENDING);
  uint32_t status = 0;
  ASSERT_EQ(SensorAdapterQueryStatus(&pipeline_, &status), Y_HR_S_OK);
  EXPECT_EQ(status, WINBIO_SENSOR_BUSY);
  sim_->PlaceFinger();
  uint32_t reject = 0;
  EXPECT_EQ(SensorAdapterFinishCapture(&pipeline_, &reject), Y_HR_S_OK);
  ASSERT_EQ(SensorAdapterQueryStatus(&pipeline_, &status), Y_HR_S_OK);
  EXPECT_EQ(status, WINBIO_SENSOR_READY);
}

struct RetryCase {
  std::vector<uint32_t> errors;
  int channelLost;
  YHResult result;
  uint32_t captures;  // finger captures the driver saw (StartCapture's included)
  uint32_t setUps;    // after the first; a failed wait other than an abort marks the channel stale
  const char* what;
};

TEST_F(SensorAdapterTest, TimeoutsAbortsAndLostChannelsAreRetriedAtMostThreeTimes) {
  const RetryCase cases[] = {
      {{121}, 0, Y_HR_S_OK, 2, 1, "one timeout, then a frame"},
      {{995, 995}, 0, Y_HR_S_OK, 3, 0, "two aborts"},
      {{121, 121, 121, 121}, 0, WINBIO_E_CANCELED, 4, 1, "the last of three retries decides"},
      {{}, 1, Y_HR_S_OK, 2, 1, "a lost channel is agreed again"},
      {{}, 4, Y_CAPTURE_RESULT_CHANNEL_LOST, 4, 3, "still lost after three"},
  };
  for (const RetryCase& c : cases) {
    Destroy();
    Make(kWideWidth, AdapterDefaultChannelKeys());
    sim_->SetFingerAlwaysPresent(true);
    for (uint32_t e : c.errors) sim_->QueueFingerCaptureError(e);
    sim_->QueueChannelLost(c.channelLost);
    uint32_t before = SecureChannelSetUpCount();
    EXPECT_EQ(Capture(), c.result) << c.what;
    // Size query + reference + finger captures.
    EXPECT_EQ(sim_->RequestCount(IOCTL_BIOMETRIC_CAPTURE_DATA), 2 + c.captures) << c.what;
    EXPECT_EQ(SecureChannelSetUpCount() - before, 1u + c.setUps) << c.what;
    EXPECT_EQ(Context()->ReferenceFrameTaken.load(), c.captures > 1 ? 0 : 1) << c.what;
  }
}

TEST_F(SensorAdapterTest, AThreeByteTransferIsABadCapture) {
  sim_->SetFingerAlwaysPresent(true);
  sim_->SetShortTransfer(3);
  EXPECT_EQ(Capture(), WINBIO_E_BAD_CAPTURE);
}

struct ChallengeCase {
  int wrongAnswers;
  YHResult start;
  uint32_t setUps;
};

TEST_F(SensorAdapterTest, AWrongChallengeAnswerRepeatsTheSetUpThreeTimesAtMost) {
  const ChallengeCase cases[] = {{0, Y_HR_S_OK, 1}, {1, Y_HR_S_OK, 2}, {2, Y_HR_S_OK, 3}, {-1, WINBIO_E_DEVICE_FAILURE, 3}};
  for (const ChallengeCase& c : cases) {
    Destroy();
    Make(kWideWidth, AdapterDefaultChannelKeys());
    sim_->SetWrongChallengeAnswers(c.wrongAnswers);
    uint32_t before = SecureChannelSetUpCount();
    YOverlapped* pOverlapped = nullptr;
    EXPECT_EQ(SensorAdapterStartCapture(&pipeline_, WINBIO_PURPOSE_VERIFY, &pOverlapped), c.start);
    EXPECT_EQ(SecureChannelSetUpCount() - before, c.setUps);
    if (c.start != Y_HR_S_OK) {
      EXPECT_EQ(Context()->Channel->Stale.load(), 1);
      EXPECT_EQ(sim_->RequestCount(IOCTL_BIOMETRIC_CAPTURE_DATA), 0u) << "no capture starts";
    } else {
      sim_->PlaceFinger();
      uint32_t reject = 0;
      EXPECT_EQ(SensorAdapterFinishCapture(&pipeline_, &reject), Y_HR_S_OK);
    }
  }
}

TEST_F(SensorAdapterTest, TrailerMarkersCountRepeatsAfterOneSetUp) {
  sim_->SetFingerAlwaysPresent(true);
  const uint8_t expected[] = {0xEC, 0xED, 0xEE, 0xEF, 0xF0};
  for (uint8_t marker : expected) {
    ASSERT_EQ(Capture(), Y_HR_S_OK);
    std::vector<uint8_t> record = Push();
    ASSERT_EQ(record.size(), 92296u + 85u);
    EXPECT_EQ(record.back(), marker);
  }
  // Wraps: after 0xEB comes 0xED, after 0xFF 0x00.
  SecureChannel* pChannel = Context()->Channel;
  size_t length = 0;
  pChannel->Trailer[pChannel->TrailerLength - 1] = 0xEB;
  SecureChannelExportTrailer(pChannel, &length);
  EXPECT_EQ(pChannel->Trailer[length - 1], 0xED);
  pChannel->Trailer[length - 1] = 0xFF;
  SecureChannelExportTrailer(pChannel, &length);
  EXPECT_EQ(pChannel->Trailer[length - 1], 0x00);
}

TEST_F(SensorAdapterTest, PeriodicStatusChecksRunAfterSixSeconds) {
  sim_->SetFingerAlwaysPresent(true);
  ASSERT_EQ(Capture(), Y_HR_S_OK);  // the first set-up turns the checks on (status byte 1)
  ASSERT_EQ(StatusCheckMode.load(), 1);
  // The last check is moved back rather than the clock forward, which the
  // clock-watch thread would take for a jump.
  uint32_t statusBefore = sim_->CommandCount(SensorCmdGetStatus);
  Context()->Channel->LastStatusCheck = gFakeNow.load() - 5;
  ASSERT_EQ(Capture(), Y_HR_S_OK);
  EXPECT_EQ(sim_->CommandCount(SensorCmdGetStatus), statusBefore) << "5 s: no check";
  Context()->Channel->LastStatusCheck = gFakeNow.load() - 6;
  uint32_t setUps = SecureChannelSetUpCount();
  ASSERT_EQ(Capture(), Y_HR_S_OK);
  EXPECT_EQ(sim_->CommandCount(SensorCmdGetStatus), statusBefore + 1) << "6 s: one check";
  EXPECT_EQ(SecureChannelSetUpCount(), setUps);
  sim_->SetStatusByte(0);
  Context()->Channel->LastStatusCheck = gFakeNow.load() - 6;
  ASSERT_EQ(Capture(), Y_HR_S_OK);
  EXPECT_EQ(SecureChannelSetUpCount(), setUps + 1) << "status byte 0 forces a set-up";
}

TEST_F(SensorAdapterTest, ARefreshWithAShortReplyReagreesTheKeys) {
  sim_->SetFingerAlwaysPresent(true);
  ASSERT_EQ(Capture(), Y_HR_S_OK);
  sim_->SetReplyOverride(SensorCmdRekey, 15, 0);
  uint32_t setUps = SecureChannelSetUpCount();
  ASSERT_EQ(Capture(), Y_HR_S_OK);
  EXPECT_EQ(SecureChannelSetUpCount(), setUps + 1);
}

// The random source as a test makes it: the first gRandomLeft draws give
// bytes (of no secrecy), every later one fails.
std::atomic<int> gRandomLeft{0};
std::atomic<uint8_t> gRandomByte{1};
int FailingRandom(void* pBuffer, size_t size) {
  if (gRandomLeft.fetch_sub(1) <= 0) return 0;
  auto* p = static_cast<uint8_t*>(pBuffer);
  for (size_t i = 0; i < size; ++i) p[i] = static_cast<uint8_t>(gRandomByte.fetch_add(37) | 1);
  return 1;
}

struct NoRandomCase {
  bool agreedBefore;  // a capture agreed the keys before the source failed
  bool stale;         // and the channel is to be agreed again
  int draws;          // the draws the source still gives
  const char* what;
};

// A channel whose random source fails makes no key, nonce or challenge of
// zeros: its set-up (or the refresh before a capture) ends, the capture
// fails as with a sensor that fails, and no capture is started; once the
// source works again, the next capture agrees the keys.
TEST_F(SensorAdapterTest, AFailedRandomSourceStartsNoCapture) {
  const NoRandomCase cases[] = {
      {false, false, 0, "the first set-up's first draw"},
      {false, false, 1, "the first set-up's refresh"},
      {false, false, 2, "the first set-up's base keys"},
      {false, false, 6, "later in the first set-up"},
      {true, false, 0, "the refresh before a capture"},
      {true, true, 1, "the set-up of a stale channel, after the refresh"},
      {true, true, 4, "later in that set-up"},
  };
  for (const NoRandomCase& c : cases) {
    Destroy();
    Make(kWideWidth, AdapterDefaultChannelKeys());
    sim_->SetFingerAlwaysPresent(true);
    if (c.agreedBefore) {
      ASSERT_EQ(Capture(), Y_HR_S_OK) << c.what;
    }
    if (c.stale) Context()->Channel->Stale = 1;
    const uint32_t captures = sim_->RequestCount(IOCTL_BIOMETRIC_CAPTURE_DATA);
    const uint32_t challenges = sim_->CommandCount(SensorCmdChallenge);
    gRandomLeft = c.draws;
    YPlatformSetRandomSource(FailingRandom);
    YOverlapped* pOverlapped = reinterpret_cast<YOverlapped*>(1);
    const YHResult start = SensorAdapterStartCapture(&pipeline_, WINBIO_PURPOSE_VERIFY, &pOverlapped);
    YPlatformSetRandomSource(nullptr);
    EXPECT_EQ(start, WINBIO_E_DEVICE_FAILURE) << c.what;
    EXPECT_EQ(pOverlapped, nullptr) << c.what;
    EXPECT_EQ(sim_->RequestCount(IOCTL_BIOMETRIC_CAPTURE_DATA), captures) << c.what << ": no capture follows";
    EXPECT_EQ(sim_->CommandCount(SensorCmdChallenge), challenges) << c.what << ": no challenge sent";
    ASSERT_NE(Context()->Channel, nullptr) << c.what;
    EXPECT_EQ(Context()->Channel->Stale.load(), 1) << c.what;
    EXPECT_EQ(Capture(), Y_HR_S_OK) << c.what << ": agreed again once the source works";
  }
}

// The random source as the draw table makes it: draw number gFailAt fails,
// and every later one too when gFailFromThenOn is set; the draws are counted.
std::atomic<int> gDraws{0};
std::atomic<int> gFailAt{-1};
std::atomic<bool> gFailFromThenOn{false};
int CountedRandom(void* pBuffer, size_t size) {
  const int draw = gDraws.fetch_add(1);
  const int at = gFailAt.load();
  if (at >= 0 && (draw == at || (gFailFromThenOn.load() && draw > at))) return 0;
  auto* p = static_cast<uint8_t*>(pBuffer);
  for (size_t i = 0; i < size; ++i) p[i] = static_cast<uint8_t>(gRandomByte.fetch_add(37) | 1);
  return 1;
}

// The engine half's reading of the samples, one channel for all of them:
// whether the frame came back as the sensor saw it.
struct EngineReader {
  ~EngineReader() { SecureChannelCloseEngineSide(&channel); }
  bool Unscrambles(const std::vector<uint8_t>& record, const std::vector<uint8_t>& pixels) {
    EngineView view(record);
    view.context.Channel = channel;
    std::vector<uint8_t> frame1(kWideFrameBytes), frame2(kWideFrameBytes);
    int32_t hasReference = 0;
    bool unscrambled = SampleUnscrambleFrames(&view.context, frame1.data(), frame2.data(), &hasReference);
    channel = view.context.Channel;
    view.context.Channel = nullptr;
    return unscrambled && std::equal(pixels.begin(), pixels.end(), frame1.begin());
  }
  SecureChannel* channel = nullptr;
};

constexpr YHResult kOk = Y_HR_S_OK;
constexpr YHResult kFails = WINBIO_E_DEVICE_FAILURE;
constexpr YHResult kNotRun = 1;

struct DrawCase {
  int draw;           // the failing draw, counted from the first set-up's first
  bool fromThenOn;    // and every later one fails too
  YHResult capture1, push1, capture2, push2;
  const char* what;
};

// Every draw of a first capture's set-up (0-9), of its trailer (10-13) and
// of the refresh before a second capture (14) fails in turn, once and from
// then on: a set-up or refresh without its draw fails the capture as a
// failed agreement does (agreed again once a draw works), a trailer without
// its keys fails the push (no sample without its trailer), and every
// sample that is pushed unscrambles.  The engine half reads the samples
// with the source still failing: it draws nothing.
TEST_F(SensorAdapterTest, EveryDrawThatFailsFailsClosed) {
  // The set-up's draws: the nonce, the first refresh, the device word, V,
  // the device word's and the digest's record keys, the second refresh, the
  // mixed key's record key, the challenge, the image key's record key.
  const char* const kSetUpDraws[] = {"the nonce", "the first refresh", "the device word", "V",
                                     "the device word record's key", "the digest record's key",
                                     "the second refresh", "the mixed key record's key", "the challenge",
                                     "the image key record's key"};
  std::vector<DrawCase> cases;
  cases.push_back({-1, false, kOk, kOk, kOk, kOk, "no draw fails"});
  for (int k = 0; k < 10; ++k) {
    cases.push_back({k, false, kOk, kOk, kOk, kOk, kSetUpDraws[k]});
    cases.push_back({k, true, kFails, kNotRun, kFails, kNotRun, kSetUpDraws[k]});
  }
  const char* const kTrailerDraws[] = {"the channel's scramble mode record key", "the trailer's mode record key",
                                       "the trailer's image key record key", "the trailer's blob key"};
  for (int k = 10; k < 14; ++k) {
    cases.push_back({k, false, kOk, kFails, kOk, kOk, kTrailerDraws[k - 10]});
    cases.push_back({k, true, kOk, kFails, kFails, kNotRun, kTrailerDraws[k - 10]});
  }
  cases.push_back({14, false, kOk, kOk, kOk, kOk, "the refresh before the second capture"});
  cases.push_back({14, true, kOk, kOk, kFails, kNotRun, "the refresh before the second capture"});

  std::vector<uint8_t> pixels(kWideFrameBytes);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 13 + i / 256);
  for (const DrawCase& c : cases) {
    const std::string what = std::string(c.what) + (c.fromThenOn ? ", from then on" : ", once");
    Destroy();
    Make(kWideWidth, AdapterDefaultChannelKeys());
    sim_->SetFinger(pixels);
    sim_->SetFingerAlwaysPresent(true);
    EngineReader engine;
    gDraws = 0;
    gFailAt = c.draw;
    gFailFromThenOn = c.fromThenOn;
    YPlatformSetRandomSource(CountedRandom);
    const YHResult expected[2][2] = {{c.capture1, c.push1}, {c.capture2, c.push2}};
    for (int round = 0; round < 2; ++round) {
      const std::string at = what + ", capture " + std::to_string(round + 1);
      const uint32_t challenges = sim_->CommandCount(SensorCmdChallenge);
      const YHResult captured = Capture();
      EXPECT_EQ(captured, expected[round][0]) << at;
      if (captured != Y_HR_S_OK) {
        EXPECT_EQ(Context()->Channel->Stale.load(), 1) << at << ": agreed again at the next capture";
        // No challenge follows a failed draw (the image key's record comes
        // after the first set-up's challenge).
        if (c.fromThenOn && (c.draw < 9 || round == 1)) {
          EXPECT_EQ(sim_->CommandCount(SensorCmdChallenge), challenges) << at << ": no challenge";
        }
        continue;
      }
      gSamples.clear();
      uint32_t reject = 0;
      const YHResult pushed = SensorAdapterPushDataToEngine(&pipeline_, WINBIO_PURPOSE_VERIFY, 0, &reject);
      EXPECT_EQ(pushed, expected[round][1]) << at;
      if (pushed != Y_HR_S_OK) {
        EXPECT_TRUE(gSamples.empty()) << at << ": no sample without its trailer";
        continue;
      }
      ASSERT_EQ(gSamples.size(), 1u) << at;
      EXPECT_EQ(gSamples[0].size(), 92296u + 85u) << at << ": the sample has its trailer";
      const int draws = gDraws.load();
      EXPECT_TRUE(engine.Unscrambles(gSamples[0], pixels)) << at;
      EXPECT_EQ(gDraws.load(), draws) << at << ": the engine half draws nothing";
    }
    if (c.draw < 0) {
      EXPECT_EQ(gDraws.load(), 15) << "the draws the table goes through";
    }
    YPlatformSetRandomSource(nullptr);
    ASSERT_EQ(Capture(), Y_HR_S_OK) << what << ": the next capture with a working source";
    std::vector<uint8_t> record = Push();
    EXPECT_TRUE(engine.Unscrambles(record, pixels)) << what << ": and its sample";
  }
}

// The settings' load draws the stored key container's record keys and its
// blob key (three draws): a load whose draw fails fails that Attach of
// either half, and is not remembered, so the next Attach loads them and the
// channel agrees with the sensor.
TEST_F(SensorAdapterTest, AFailedSettingsLoadIsTriedAgainAtTheNextAttach) {
  for (bool engineHalf : {false, true}) {
    for (int k = 0; k < 3; ++k) {
      const std::string what = std::string(engineHalf ? "engine" : "sensor") + " half, draw " + std::to_string(k);
      Destroy();
      Make(kWideWidth, AdapterDefaultChannelKeys());
      ASSERT_EQ(SensorAdapterDetach(&pipeline_), Y_HR_S_OK);
      AdapterSettingsResetForTesting();
      WINBIO_PIPELINE enginePipeline{};
      enginePipeline.EngineHandle = Y_PLATFORM_INVALID_HANDLE_VALUE;
      WINBIO_PIPELINE* pPipeline = engineHalf ? &enginePipeline : &pipeline_;
      auto attach = engineHalf ? EngineAdapterAttach : SensorAdapterAttach;
      gDraws = 0;
      gFailAt = k;
      gFailFromThenOn = false;
      YPlatformSetRandomSource(CountedRandom);
      const YHResult first = attach(pPipeline);
      const YHResult second = attach(pPipeline);
      YPlatformSetRandomSource(nullptr);
      EXPECT_EQ(first, Y_HR_E_FAIL) << what;
      EXPECT_EQ(second, Y_HR_S_OK) << what << ": loaded again";
      if (engineHalf) {
        EXPECT_EQ(EngineAdapterDetach(&enginePipeline), Y_HR_S_OK);
        ASSERT_EQ(SensorAdapterAttach(&pipeline_), Y_HR_S_OK) << what;
      }
      // The keys the load published are the ones the sensor agrees with.
      EXPECT_EQ(Capture(), Y_HR_S_OK) << what;
    }
  }
}

TEST_F(SensorAdapterTest, DetachCancelsAPendingCapture) {
  YOverlapped* pOverlapped = nullptr;
  ASSERT_EQ(SensorAdapterStartCapture(&pipeline_, WINBIO_PURPOSE_VERIFY, &pOverlapped), Y_HR_S_OK);
  EXPECT_EQ(sim_->PendingCaptures(), 1u);
  EXPECT_EQ(SensorAdapterDetach(&pipeline_), Y_HR_S_OK);
  EXPECT_EQ(pipeline_.SensorContext, nullptr);
  EXPECT_EQ(sim_->PendingCaptures(), 0u);
  // The channel's close returned the sensor's key to base key A.
  uint8_t keyA[8];
  sim_->KeyA(keyA);
  EXPECT_EQ(ToHex(keyA, 8), std::string(AdapterDefaultChannelKeys()).substr(0, 16));
}

TEST_F(SensorAdapterTest, ArgumentsAndStatesAreCheckedFirst) {
  YOverlapped* pOverlapped = nullptr;
  uint32_t value = 0;
  EXPECT_EQ(SensorAdapterStartCapture(&pipeline_, 0, &pOverlapped), Y_HR_E_POINTER);
  EXPECT_EQ(SensorAdapterStartCapture(nullptr, 1, &pOverlapped), Y_HR_E_POINTER);
  EXPECT_EQ(SensorAdapterStartCapture(&pipeline_, 1, nullptr), Y_HR_E_POINTER);
  EXPECT_EQ(SensorAdapterFinishCapture(&pipeline_, nullptr), Y_HR_E_POINTER);
  EXPECT_EQ(SensorAdapterQueryStatus(&pipeline_, nullptr), Y_HR_E_POINTER);
  EXPECT_EQ(SensorAdapterPushDataToEngine(&pipeline_, 1, 0, nullptr), Y_HR_E_POINTER);
  EXPECT_EQ(SensorAdapterAttach(&pipeline_), WINBIO_E_INVALID_DEVICE_STATE) << "a second context";
  EXPECT_EQ(SensorAdapterPushDataToEngine(&pipeline_, 1, 0, &value), WINBIO_E_NO_CAPTURE_DATA);
  EXPECT_EQ(SensorAdapterSetIndicatorStatus(&pipeline_, 1), WINBIO_E_UNSUPPORTED_PROPERTY);
  EXPECT_EQ(SensorAdapterGetIndicatorStatus(&pipeline_, &value), WINBIO_E_UNSUPPORTED_PROPERTY);
  EXPECT_EQ(SensorAdapterExportSensorData(&pipeline_, nullptr, nullptr), Y_HR_E_NOTIMPL);
  EXPECT_EQ(SensorAdapterReset(&pipeline_), Y_HR_S_OK);
  EXPECT_EQ(SensorAdapterSetMode(&pipeline_, 3), Y_HR_S_OK);
  EXPECT_EQ(Context()->Mode, 3);
  EXPECT_EQ(SensorAdapterClearContext(&pipeline_), Y_HR_S_OK);
  EXPECT_EQ(Context()->Mode, 0);
  // An invalid handle: FinishCapture still clears CapturePending.
  void* handle = pipeline_.SensorHandle;
  pipeline_.SensorHandle = Y_PLATFORM_INVALID_HANDLE_VALUE;
  Context()->CapturePending = 1;
  EXPECT_EQ(SensorAdapterFinishCapture(&pipeline_, &value), WINBIO_E_INVALID_DEVICE_STATE);
  EXPECT_EQ(Context()->CapturePending.load(), 0);
  EXPECT_EQ(SensorAdapterCancel(&pipeline_), WINBIO_E_INVALID_DEVICE_STATE);
  EXPECT_EQ(SensorAdapterSetMode(&pipeline_, 1), WINBIO_E_INVALID_DEVICE_STATE);
  pipeline_.SensorHandle = handle;
}

TEST_F(SensorAdapterTest, NonDefaultChannelKeysWorkOnBothSidesAndFailOnOne) {
  const char kOther[] = "00112233445566778899AABBCCDDEEFF";
  Destroy();
  SetVariable("Y_ADAPTER_CHANNEL_KEYS", kOther);
  Make(kWideWidth, kOther);
  sim_->SetFingerAlwaysPresent(true);
  EXPECT_EQ(Capture(), Y_HR_S_OK) << "both sides";
  Destroy();
  Make(kWideWidth, AdapterDefaultChannelKeys());
  YHResult start = 0;
  EXPECT_EQ(Capture(WINBIO_PURPOSE_VERIFY, &start), WINBIO_E_DEVICE_FAILURE) << "the adapter's side only";
  Destroy();
  SetVariable("Y_ADAPTER_CHANNEL_KEYS", "not hex");
  AdapterSettingsResetForTesting();
  auto keys = KeysFromHex(AdapterDefaultChannelKeys());
  ysim::SensorSimulator sim(keys.data(), kWideWidth);
  WINBIO_PIPELINE pipeline{};
  pipeline.SensorHandle = sim.Handle();
  EXPECT_EQ(SensorAdapterAttach(&pipeline), Y_HR_E_FAIL);
  SetVariable("Y_ADAPTER_CHANNEL_KEYS", nullptr);
  Make(kWideWidth, AdapterDefaultChannelKeys());
}

struct ChannelKeysCase {
  const char* adapterKeys;   // the setting, NULL: the default
  const char* firmwareKeys;  // the sensor's base keys, NULL: the default
  YHResult result;
  const char* what;
};

// The sensor proves it holds the adapter's keys: with the same keys on both
// sides a capture goes through on the first set-up; with different keys the
// challenge fails three set-ups in a row and no capture is asked for.
TEST_F(SensorAdapterTest, TheChallengeHoldsOnlyWithTheSameKeysOnBothSides) {
  const char kOther[] = "0F1E2D3C4B5A69788796A5B4C3D2E1F0";
  const ChannelKeysCase cases[] = {
      {nullptr, nullptr, Y_HR_S_OK, "the defaults on both sides"},
      {kOther, kOther, Y_HR_S_OK, "other keys on both sides"},
      {kOther, nullptr, WINBIO_E_DEVICE_FAILURE, "other keys in the adapter only"},
      {nullptr, kOther, WINBIO_E_DEVICE_FAILURE, "other keys in the sensor only"},
  };
  for (const ChannelKeysCase& c : cases) {
    Destroy();
    SetVariable("Y_ADAPTER_CHANNEL_KEYS", c.adapterKeys);
    Make(kWideWidth, c.firmwareKeys != nullptr ? c.firmwareKeys : AdapterDefaultChannelKeys());
    sim_->SetFingerAlwaysPresent(true);
    YHResult start = 0;
    EXPECT_EQ(Capture(WINBIO_PURPOSE_VERIFY, &start), c.result) << c.what;
    bool holds = c.result == Y_HR_S_OK;
    EXPECT_EQ(sim_->CommandCount(SensorCmdChallenge), holds ? 1u : 3u) << c.what;
    EXPECT_EQ(Context()->Channel->Stale.load(), holds ? 0 : 1) << c.what;
    EXPECT_EQ(start, holds ? Y_HR_S_OK : WINBIO_E_DEVICE_FAILURE) << c.what;
  }
  Destroy();
  SetVariable("Y_ADAPTER_CHANNEL_KEYS", nullptr);
  Make(kWideWidth, AdapterDefaultChannelKeys());
}

}  // namespace
