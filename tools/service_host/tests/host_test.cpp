// The service host: its template database file, and the service's
// sequences over the adapter loaded as the service loads it (dlopen of
// libybio.so natively, LoadLibraryW of ybio.dll under Windows), with the
// simulated sensor fed frames of the synthetic fingerprint set and the
// file storage in a temporary folder.
#include "adapter/adapter_private.h"
#include "platform/platform.h"
#include "tools/service_host/library_loader.h"
#include "tools/service_host/pipeline.h"
#include "tools/service_host/road.h"
#include "tools/service_host/storage.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

namespace {

using yhost::MemoryStorage;
using yhost::ServicePipeline;

const WINBIO_IDENTITY kAlice = yhost::GuidIdentity(0xA11CEu);
const WINBIO_IDENTITY kBob = yhost::GuidIdentity(0xB0Bu);

// A folder of its own per test, removed afterwards.
class TempFolder {
 public:
  TempFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::filesystem::temp_directory_path() /
            ("ybio-host-" + std::string(info->name()) + "-" + std::to_string(std::rand()));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

yhost::StoredRecord Record(const WINBIO_IDENTITY& identity, uint8_t subFactor, std::vector<uint8_t> blob) {
  yhost::StoredRecord r{};
  r.identity = identity;
  r.subFactor = subFactor;
  r.templateBlob = std::move(blob);
  return r;
}

YHResult Add(MemoryStorage* pStorage, const yhost::StoredRecord& r) {
  WINBIO_STORAGE_RECORD record{};
  WINBIO_IDENTITY identity = r.identity;
  record.Identity = &identity;
  record.SubFactor = r.subFactor;
  record.TemplateBlob = const_cast<uint8_t*>(r.templateBlob.data());
  record.TemplateBlobSize = r.templateBlob.size();
  return pStorage->AddRecord(&record);
}

// ---- The database file ------------------------------------------------------------------

TEST(HostStorageFileTest, RecordsOutliveTheStorageAndTheSlotsAreTheFiles) {
  TempFolder folder;
  const std::string db = folder.File("t.db");
  std::string error;
  {
    MemoryStorage storage;
    ASSERT_TRUE(storage.OpenFile(db, &error)) << error;  // a missing file is an empty database
    EXPECT_TRUE(storage.records.empty());
    EXPECT_EQ(Add(&storage, Record(kAlice, 2, {1, 2, 3})), Y_HR_S_OK);
    EXPECT_EQ(Add(&storage, Record(kBob, 7, std::vector<uint8_t>(300, 0xAB))), Y_HR_S_OK);
    WINBIO_IDENTITY bob = kBob;
    EXPECT_EQ(storage.DeleteRecord(&bob, 7), Y_HR_S_OK);
    EXPECT_EQ(Add(&storage, Record(kBob, 3, {9})), Y_HR_S_OK);
  }
  MemoryStorage again;
  ASSERT_TRUE(again.OpenFile(db, &error)) << error;
  ASSERT_EQ(again.records.size(), 2u);
  EXPECT_TRUE(yhost::IdentitiesEqual(again.records[0].identity, kAlice));
  EXPECT_EQ(again.records[0].subFactor, 2);
  EXPECT_EQ(again.records[0].templateBlob, (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(again.records[1].subFactor, 3);
  size_t available = 0, total = 0;
  EXPECT_EQ(again.GetDatabaseSize(&available, &total), Y_HR_S_OK);
  EXPECT_EQ(available, 998u);
  EXPECT_EQ(total, 2u);
  EXPECT_FALSE(std::filesystem::exists(db + ".tmp")) << "the temporary file was renamed";
#if !defined(_WIN32)
  struct stat st {};
  ASSERT_EQ(stat(db.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
#endif
}

TEST(HostStorageFileTest, ADamagedFileIsRefusedAndNothingIsLoaded) {
  std::vector<yhost::StoredRecord> records = {Record(kAlice, 2, std::vector<uint8_t>(40, 0x11)),
                                              Record(kBob, 7, std::vector<uint8_t>(25, 0x22))};
  const std::vector<uint8_t> good = yhost::DatabaseFileBytes(records);
  std::vector<yhost::StoredRecord> read;
  std::string reason;
  ASSERT_TRUE(yhost::ReadDatabaseFile(good, &read, &reason)) << reason;
  ASSERT_EQ(read.size(), 2u);
  int refused = 0, cases = 0;
  for (size_t length = 0; length < good.size(); ++length, ++cases) {
    std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length));
    refused += !yhost::ReadDatabaseFile(cut, &read, &reason);
  }
  for (size_t bit = 0; bit < good.size() * 8; bit += 3, ++cases) {
    std::vector<uint8_t> flipped = good;
    flipped[bit / 8] ^= static_cast<uint8_t>(1u << (bit % 8));
    refused += !yhost::ReadDatabaseFile(flipped, &read, &reason);
  }
  std::vector<uint8_t> longer = good;
  longer.push_back(0);
  refused += !yhost::ReadDatabaseFile(longer, &read, &reason);
  ++cases;
  EXPECT_EQ(refused, cases) << "every truncation, bit flip and extra byte";

  TempFolder folder;
  const std::string db = folder.File("t.db");
  std::vector<uint8_t> damaged = good;
  damaged[30] ^= 0x04;
  std::string error;
  ASSERT_TRUE(yhost::RewriteFile(db, damaged, &error)) << error;
  MemoryStorage storage;
  storage.records.push_back(Record(kBob, 1, {5}));
  EXPECT_FALSE(storage.OpenFile(db, &error));
  EXPECT_NE(error.find("damaged template database"), std::string::npos) << error;
  EXPECT_EQ(storage.records.size(), 1u) << "the records stay as they were";
  EXPECT_TRUE(storage.FilePath().empty());
}

// ---- The road through the loaded library ---------------------------------------------------

struct Impression {
  int finger, impression;
};
// The pairs the engine's road tests measured: 102_1 enrolled, 102_2 and
// 102_8 well above the threshold against it; 107_1 and 109_4 score 0
// against every other finger.
constexpr Impression kAliceEnrolled = {102, 1};
constexpr Impression kAliceProbe = {102, 2};
constexpr Impression kAliceOther = {102, 8};
constexpr Impression kBobEnrolled = {107, 1};
constexpr Impression kStranger = {109, 4};

const std::vector<uint8_t>& Frame(Impression which, uint32_t width = 256) {
  static std::map<std::pair<int, uint32_t>, std::vector<uint8_t>> cache;
  std::vector<uint8_t>& frame = cache[{which.finger * 10 + which.impression, width}];
  if (frame.empty()) frame = yhost::SyntheticFrame(Y_TEST_DATA_DIR, which.finger, which.impression, width);
  EXPECT_FALSE(frame.empty()) << which.finger << "_" << which.impression;
  return frame;
}

const yhost::LoadedAdapter& Adapter() {
  static yhost::LoadedAdapter adapter;
  static std::string error;
  if (adapter.engine == nullptr && error.empty()) {
    if (!yhost::LoadAdapter(Y_HOST_LIBRARY, &adapter, &error)) ADD_FAILURE() << error;
  }
  return adapter;
}

class HostRoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(Adapter().engine, nullptr);
    std::string error;
    ASSERT_TRUE(storage_.OpenFile(folder_.File("t.db"), &error)) << error;
    storage_.handOutCache = true;
    Attach(256);
  }
  void Attach(uint32_t width) {
    pipeline_ = std::make_unique<ServicePipeline>(Adapter(), &storage_);
    std::string error;
    ASSERT_TRUE(pipeline_->Attach(width, &error)) << error;
  }
  // A template stored as enrollment stores one, made by the host's copy.
  void Store(const WINBIO_IDENTITY& identity, uint8_t subFactor, Impression which, uint32_t width = 256) {
    static std::map<std::pair<int, uint32_t>, std::vector<uint8_t>> cache;
    std::vector<uint8_t>& made = cache[{which.finger * 10 + which.impression, width}];
    if (made.empty()) made = yhost::EnrolledTemplateOf(Frame(which, width), width);
    ASSERT_FALSE(made.empty());
    std::vector<uint8_t> blob = made;
    yadapter::StoredTemplateScramble(blob.data(), blob.size(), yadapter::AdapterVendorFormat);
    ASSERT_EQ(Add(&storage_, Record(identity, subFactor, blob)), Y_HR_S_OK);
  }
  bool EnrollmentBuilt() {
    YHResult r = pipeline_->CreateEnrollment();
    pipeline_->DiscardEnrollment();
    return r != Y_HR_E_NOTIMPL;
  }
  size_t UserRecords() const {
    size_t n = 0;
    for (const auto& r : storage_.records) n += !yadapter::IsAntiReplayIdentity(&r.identity);
    return n;
  }

  TempFolder folder_;
  MemoryStorage storage_;
  std::unique_ptr<ServicePipeline> pipeline_;
};

TEST_F(HostRoadTest, StoredTemplatesVerifyAndIdentify) {
  Store(kAlice, 2, kAliceEnrolled);
  Store(kBob, 2, kBobEnrolled);
  ServicePipeline::Verdict v = yhost::VerifyFrame(pipeline_.get(), Frame(kAliceProbe), kAlice, 2);
  EXPECT_EQ(v.result, Y_HR_S_OK);
  EXPECT_TRUE(v.match);
  EXPECT_EQ(yhost::VerifyFrame(pipeline_.get(), Frame(kAliceOther), kBob, 2).result, WINBIO_E_NO_MATCH);
  ServicePipeline::Found f = yhost::IdentifyFrame(pipeline_.get(), Frame(kAliceProbe));
  EXPECT_EQ(f.result, Y_HR_S_OK);
  EXPECT_TRUE(yhost::IdentitiesEqual(f.identity, kAlice));
  EXPECT_EQ(f.subFactor, 2);
  EXPECT_EQ(yhost::IdentifyFrame(pipeline_.get(), Frame(kStranger)).result, WINBIO_E_UNKNOWN_ID);
}

TEST_F(HostRoadTest, TheSameFrameTwiceIsAReplay) {
  Store(kAlice, 2, kAliceEnrolled);
  EXPECT_TRUE(yhost::VerifyFrame(pipeline_.get(), Frame(kAliceProbe), kAlice, 2).match);
  ServicePipeline::Verdict v = yhost::VerifyFrame(pipeline_.get(), Frame(kAliceProbe), kAlice, 2);
  EXPECT_EQ(v.result, WINBIO_E_BAD_CAPTURE);
  EXPECT_EQ(v.reject, WINBIO_FP_POOR_QUALITY);
}

TEST_F(HostRoadTest, NarrowFramesVerify) {
  Attach(180);
  Store(kAlice, 2, kAliceEnrolled, 180);
  EXPECT_TRUE(yhost::VerifyFrame(pipeline_.get(), Frame(kAliceProbe, 180), kAlice, 2).match);
}

TEST_F(HostRoadTest, RecordsPersistForTheNextHost) {
  Store(kAlice, 2, kAliceEnrolled);
  pipeline_.reset();
  MemoryStorage next;
  std::string error;
  ASSERT_TRUE(next.OpenFile(storage_.FilePath(), &error)) << error;
  ServicePipeline again(Adapter(), &next);
  ASSERT_TRUE(again.Attach(256, &error)) << error;
  EXPECT_TRUE(yhost::VerifyFrame(&again, Frame(kAliceProbe), kAlice, 2).match);
}

// ---- Enrollment through the loaded library ---------------------------------------------

std::vector<std::vector<uint8_t>> Frames(std::initializer_list<Impression> which, uint32_t width = 256) {
  std::vector<std::vector<uint8_t>> frames;
  for (Impression i : which) frames.push_back(Frame(i, width));
  return frames;
}

TEST_F(HostRoadTest, EnrollThenVerifyAndIdentify) {
  ASSERT_TRUE(EnrollmentBuilt()) << "the library's enrollment answers E_NOTIMPL";
  yhost::EnrollResult e =
      yhost::Enroll(pipeline_.get(), Frames({{102, 1}, kBobEnrolled, {102, 2}, {102, 3}}), kAlice, 2);
  ASSERT_EQ(e.end, yhost::EnrollResult::Enrolled) << yhost::ResultName(e.result);
  ASSERT_EQ(e.steps.size(), 4u);
  EXPECT_EQ(e.steps[0].result, WINBIO_I_MORE_DATA);
  EXPECT_EQ(e.steps[1].result, WINBIO_E_BAD_CAPTURE) << "another finger in between";
  EXPECT_EQ(e.steps[1].reject, WINBIO_FP_POOR_QUALITY);
  EXPECT_EQ(e.steps[2].result, Y_HR_S_OK);
  EXPECT_EQ(e.steps[3].result, Y_HR_S_OK);
  EXPECT_EQ(UserRecords(), 1u);
  EXPECT_TRUE(yhost::VerifyFrame(pipeline_.get(), Frame({102, 5}), kAlice, 2).match);
  EXPECT_EQ(yhost::VerifyFrame(pipeline_.get(), Frame({107, 2}), kAlice, 2).result, WINBIO_E_NO_MATCH);
  ServicePipeline::Found f = yhost::IdentifyFrame(pipeline_.get(), Frame({102, 6}));
  EXPECT_EQ(f.result, Y_HR_S_OK);
  EXPECT_TRUE(yhost::IdentitiesEqual(f.identity, kAlice));
  EXPECT_EQ(yhost::IdentifyFrame(pipeline_.get(), Frame(kStranger)).result, WINBIO_E_UNKNOWN_ID);

  // Alice's finger under another name: found, and nothing is stored.
  e = yhost::Enroll(pipeline_.get(), Frames({{102, 4}, {102, 7}}), kBob, 2);
  EXPECT_EQ(e.end, yhost::EnrollResult::Duplicate);
  EXPECT_TRUE(yhost::IdentitiesEqual(e.duplicateOf, kAlice));
  EXPECT_EQ(e.duplicateSubFactor, 2);
  EXPECT_EQ(UserRecords(), 1u);
}

TEST_F(HostRoadTest, TheRecordLimitKeepsTheEnrollment) {
  ASSERT_TRUE(EnrollmentBuilt()) << "the library's enrollment answers E_NOTIMPL";
  // 98 records of a finger nobody enrolls, then the anti-replay record
  // (an empty database answers "no results", and the engine then stores
  // none).
  for (uint32_t i = 0; i < 98; ++i) Store(yhost::GuidIdentity(1000 + i), 5, kStranger);
  EXPECT_EQ(yhost::IdentifyFrame(pipeline_.get(), Frame({110, 5})).result, WINBIO_E_UNKNOWN_ID);
  ASSERT_EQ(storage_.records.size(), 99u);
  ASSERT_TRUE(yadapter::IsAntiReplayIdentity(&storage_.records.back().identity));
  yhost::EnrollResult e = yhost::Enroll(pipeline_.get(), Frames({{102, 1}, {102, 2}}), kAlice, 2);
  EXPECT_EQ(e.end, yhost::EnrollResult::Enrolled) << "at 99 records the commit proceeds";
  ASSERT_EQ(storage_.records.size(), 100u);
  // The next commit is refused and the enrollment stays for a retry.
  ASSERT_EQ(pipeline_->ClearContext(), Y_HR_S_OK);
  ASSERT_EQ(pipeline_->CreateEnrollment(), Y_HR_S_OK);
  for (Impression i : {Impression{105, 1}, Impression{105, 2}}) {
    ASSERT_EQ(pipeline_->Capture(Frame(i), WINBIO_PURPOSE_ENROLL).result, Y_HR_S_OK);
    pipeline_->UpdateEnrollment();
  }
  EXPECT_EQ(pipeline_->CommitEnrollment(kBob, 4), WINBIO_E_DATABASE_FULL);
  EXPECT_EQ(storage_.records.size(), 100u);
  WINBIO_IDENTITY filler = yhost::GuidIdentity(1000);
  ASSERT_EQ(storage_.DeleteRecord(&filler, 5), Y_HR_S_OK);
  EXPECT_EQ(pipeline_->CommitEnrollment(kBob, 4), Y_HR_S_OK);
  EXPECT_TRUE(yhost::IdentitiesEqual(storage_.records.back().identity, kBob));
}

TEST_F(HostRoadTest, NarrowFramesEnrollAndVerify) {
  ASSERT_TRUE(EnrollmentBuilt()) << "the library's enrollment answers E_NOTIMPL";
  Attach(180);
  yhost::EnrollResult e = yhost::Enroll(pipeline_.get(), Frames({{102, 1}, {102, 2}, {102, 3}}, 180), kAlice, 2);
  ASSERT_EQ(e.end, yhost::EnrollResult::Enrolled) << yhost::ResultName(e.result);
  EXPECT_TRUE(yhost::VerifyFrame(pipeline_.get(), Frame({102, 5}, 180), kAlice, 2).match);
  // Enrolled from wide frames, verified from narrow ones.
  Attach(256);
  e = yhost::Enroll(pipeline_.get(), Frames({{104, 1}, {104, 2}, {104, 3}}), kBob, 2);
  ASSERT_EQ(e.end, yhost::EnrollResult::Enrolled) << yhost::ResultName(e.result);
  Attach(180);
  EXPECT_TRUE(yhost::VerifyFrame(pipeline_.get(), Frame({104, 5}, 180), kBob, 2).match);
}

// ---- Device trouble on the host's road -----------------------------------------------------

TEST_F(HostRoadTest, FailedCapturesAreRetriedAndEnrollmentCompletes) {
  ASSERT_TRUE(EnrollmentBuilt()) << "the library's enrollment answers E_NOTIMPL";
  ysim::SensorSimulator* sim = pipeline_->Sensor();
  ASSERT_EQ(pipeline_->ClearContext(), Y_HR_S_OK);
  ASSERT_EQ(pipeline_->CreateEnrollment(), Y_HR_S_OK);
  struct Row {
    const char* trouble;
    Impression image;
    YHResult update;
  };
  const Row rows[] = {{"ERROR_SEM_TIMEOUT", {102, 1}, WINBIO_I_MORE_DATA},
                      {"ERROR_OPERATION_ABORTED", {102, 2}, Y_HR_S_OK},
                      {"channel lost", {102, 3}, Y_HR_S_OK}};
  sim->QueueFingerCaptureError(121);
  for (const Row& row : rows) {
    if (row.image.impression == 2) sim->QueueFingerCaptureError(995);
    if (row.image.impression == 3) sim->QueueChannelLost(1);
    EXPECT_EQ(pipeline_->Capture(Frame(row.image), WINBIO_PURPOSE_ENROLL).result, Y_HR_S_OK) << row.trouble;
    EXPECT_EQ(pipeline_->UpdateEnrollment().result, row.update) << row.trouble;
  }
  EXPECT_EQ(pipeline_->CommitEnrollment(kAlice, 2), Y_HR_S_OK);
  // Four failures in a row fail that capture alone.
  for (int i = 0; i < 4; ++i) sim->QueueFingerCaptureError(121);
  EXPECT_EQ(pipeline_->Capture(Frame({102, 5}), WINBIO_PURPOSE_VERIFY).result, WINBIO_E_CANCELED);
  EXPECT_TRUE(yhost::VerifyFrame(pipeline_.get(), Frame({102, 5}), kAlice, 2).match);
}

TEST_F(HostRoadTest, ACaptureWithoutAFingerIsCancelledAndTheNextWorks) {
  Store(kAlice, 2, kAliceEnrolled);
  pipeline_->Sensor()->SetFingerAlwaysPresent(false);
  pipeline_->captureWaitMs = 200;
  EXPECT_EQ(pipeline_->Capture(Frame(kAliceProbe), WINBIO_PURPOSE_VERIFY).result, WINBIO_E_CANCELED);
  pipeline_->Sensor()->SetFingerAlwaysPresent(true);
  EXPECT_TRUE(yhost::VerifyFrame(pipeline_.get(), Frame(kAliceProbe), kAlice, 2).match);
}

TEST_F(HostRoadTest, ACancelDuringStartCaptureCancelsTheCaptureAndTheNextWorks) {
  Store(kAlice, 2, kAliceEnrolled);
  ysim::SensorSimulator* sim = pipeline_->Sensor();
  const WINBIO_SENSOR_INTERFACE* sensor = Adapter().sensor;
  PWINBIO_PIPELINE pipeline = pipeline_->Pipeline();
  // StartCapture's reference frame is held on the device until Cancel has
  // begun on another thread; the finger capture it then starts waits for a
  // finger that never comes.
  sim->SetFingerAlwaysPresent(false);
  sim->SetReferenceWaits(true);
  ASSERT_EQ(pipeline_->ClearContext(), Y_HR_S_OK);
  sim->SetFinger(Frame(kAliceProbe));
  YHResult started = Y_HR_E_FAIL;
  YOverlapped* pOverlapped = nullptr;
  std::thread start([&] { started = sensor->StartCapture(pipeline, WINBIO_PURPOSE_VERIFY, &pOverlapped); });
  sim->WaitForPendingCaptures(1);
  YHResult cancelled = Y_HR_E_FAIL;
  std::thread cancel([&] { cancelled = sensor->Cancel(pipeline); });
  const auto* pContext = static_cast<const yadapter::SensorContext*>(pipeline->SensorContext);
  while (pContext->CancelInProgress.load() == 0) std::this_thread::yield();
  sim->PlaceFinger();  // the reference frame; StartCapture goes on, Cancel waits for it
  start.join();
  cancel.join();
  EXPECT_EQ(started, Y_HR_S_OK);
  EXPECT_NE(pOverlapped, nullptr);
  EXPECT_EQ(cancelled, Y_HR_S_OK);
  EXPECT_EQ(sim->PendingCaptures(), 0u) << "the finger capture was cancelled on the device";
  uint32_t reject = 0;
  EXPECT_EQ(sensor->FinishCapture(pipeline, &reject), WINBIO_E_CANCELED);
  sim->SetReferenceWaits(false);
  sim->SetFingerAlwaysPresent(true);
  EXPECT_TRUE(yhost::VerifyFrame(pipeline_.get(), Frame(kAliceProbe), kAlice, 2).match);
}

TEST_F(HostRoadTest, WrongChallengeAnswersFailTheDeviceAndNothingIsAccepted) {
  Store(kAlice, 2, kAliceEnrolled);
  ysim::SensorSimulator* sim = pipeline_->Sensor();
  sim->SetWrongChallengeAnswers(-1);
  EXPECT_EQ(pipeline_->Capture(Frame(kAliceProbe), WINBIO_PURPOSE_VERIFY).result, WINBIO_E_DEVICE_FAILURE);
  EXPECT_EQ(sim->CommandCount(yadapter::SensorCmdChallenge), 3u) << "the firmware saw three set-ups";
  EXPECT_EQ(sim->RequestCount(0x440014u), 0u) << "no capture starts";
  EXPECT_EQ(storage_.records.size(), 1u) << "no sample reached the engine";
  // A device that answers again is agreed with anew.
  sim->SetWrongChallengeAnswers(0);
  EXPECT_TRUE(yhost::VerifyFrame(pipeline_.get(), Frame(kAliceProbe), kAlice, 2).match);
  EXPECT_EQ(sim->CommandCount(yadapter::SensorCmdChallenge), 4u);
}

TEST_F(HostRoadTest, ProbeValuesAroundTheReferenceThresholdGiveOneOutcome) {
  Store(kAlice, 2, kAliceEnrolled);
  // 79 takes a reference frame of the white ground, 80 does not: the same
  // verdicts either way.
  const Impression probes[] = {kAliceProbe, kAliceOther};
  for (int probe : {79, 80}) {
    pipeline_->Sensor()->SetProbeScript({{probe, 16}});
    for (Impression i : probes) {
      EXPECT_TRUE(yhost::VerifyFrame(pipeline_.get(), Frame(i), kAlice, 2).match) << probe;
      EXPECT_EQ(yhost::VerifyFrame(pipeline_.get(), Frame(kStranger), kAlice, 2).result, WINBIO_E_NO_MATCH) << probe;
    }
  }
}

// ---- The clock, on the linked adapter (its clock is internal) ------------------------------

std::atomic<int64_t> gFakeNow{1000000};
int64_t FakeNow() { return gFakeNow.load(); }
void FakeSleep(uint32_t) { YPlatformSleep(2); }

TEST(HostLinkedRoadTest, AClockJumpAndAStatusByteOf0SetTheChannelUpAgain) {
  const yadapter::ChannelClockHook hook{FakeNow, FakeSleep};
  yadapter::SecureChannelSetClockHook(&hook);
  yhost::LoadedAdapter linked;
  linked.sensor = &yadapter::kSensorInterface;
  linked.engine = &yadapter::kEngineInterface;
  linked.device = {YPlatformDeviceRegister, YPlatformDeviceUnregister, YPlatformDeviceComplete};
  linked.wait = YPlatformWaitForSingleObject;
  MemoryStorage storage;
  std::vector<uint8_t> blob = yhost::EnrolledTemplateOf(Frame(kAliceEnrolled), 256);
  yadapter::StoredTemplateScramble(blob.data(), blob.size(), yadapter::AdapterVendorFormat);
  ASSERT_EQ(Add(&storage, Record(kAlice, 2, blob)), Y_HR_S_OK);
  {
    ServicePipeline pipeline(linked, &storage);
    std::string error;
    ASSERT_TRUE(pipeline.Attach(256, &error)) << error;
    ASSERT_TRUE(yhost::VerifyFrame(&pipeline, Frame(kAliceProbe), kAlice, 2).match);
    gFakeNow += 3;
    YPlatformSleep(60);  // the clock-watch thread wakes every 2 ms on this clock
    uint32_t setUps = yadapter::SecureChannelSetUpCount();
    EXPECT_TRUE(yhost::VerifyFrame(&pipeline, Frame(kAliceOther), kAlice, 2).match) << "after a +3 s jump";
    EXPECT_EQ(yadapter::SecureChannelSetUpCount() - setUps, 1u);
    pipeline.Sensor()->SetStatusByte(0);
    auto* pContext = static_cast<yadapter::SensorContext*>(pipeline.Pipeline()->SensorContext);
    pContext->Channel->LastStatusCheck = gFakeNow.load() - 6;
    setUps = yadapter::SecureChannelSetUpCount();
    EXPECT_TRUE(yhost::VerifyFrame(&pipeline, Frame(kAliceProbe), kAlice, 2).match) << "after a status byte of 0";
    EXPECT_EQ(yadapter::SecureChannelSetUpCount() - setUps, 1u);
  }
  yadapter::SecureChannelSetClockHook(nullptr);
}

}  // namespace
