// Enrollment through the engine table: the states of an enrollment, the
// database limit, the failures of the compact reader and of the merge (a
// merge that keeps no minutia among them), the
// release of the reference and the samples; first on frames of drawn dots
// read by the stand-in extractor (the library's matcher compares the
// samples), then on real fingerprints through the library's extractor.
#include "adapter/compact_template.h"
#include "adapter/tests/engine_fixture.h"
#include "testing/test_data.h"
#include "tools/service_host/road.h"

#if defined(Y_ENGINE_FROM_DLL)
#include "adapter/tests/dll_tables.h"
#else
#include "core/runtime/runtime_private.h"
#endif

#include <algorithm>
#include <functional>
#include <string>

namespace {

using namespace yadapter;
using namespace yadapter_test;
using yhost::MemoryStorage;

const WINBIO_IDENTITY kAlice = yhost::GuidIdentity(0xA11CEu);
const WINBIO_IDENTITY kBob = yhost::GuidIdentity(0xB0Bu);

// The enrollment operations of an engine table.
class EnrollmentOps {
 public:
  explicit EnrollmentOps(const WINBIO_ENGINE_INTERFACE* pTable) : table_(pTable) {}

  YHResult Create(PWINBIO_PIPELINE p) { return table_->CreateEnrollment(p); }
  YHResult Update(PWINBIO_PIPELINE p, uint32_t* pReject) {
    return table_->UpdateEnrollment(p, pReject);
  }
  YHResult Status(PWINBIO_PIPELINE p, uint32_t* pReject) {
    return table_->GetEnrollmentStatus(p, pReject);
  }
  YHResult Hash(PWINBIO_PIPELINE p, uint8_t** pp, size_t* pn) {
    return table_->GetEnrollmentHash(p, pp, pn);
  }
  YHResult Commit(PWINBIO_PIPELINE p, const WINBIO_IDENTITY& who, uint8_t subFactor, uint8_t* pPayload = nullptr,
                  size_t payloadSize = 0) {
    WINBIO_IDENTITY identity = who;
    return table_->CommitEnrollment(p, &identity, subFactor, pPayload, payloadSize);
  }
  YHResult Discard(PWINBIO_PIPELINE p) { return table_->DiscardEnrollment(p); }
  // The answer is one byte, the published BOOLEAN: the bytes beside it stay
  // as they were.
  YHResult Duplicate(PWINBIO_PIPELINE p, WINBIO_IDENTITY* pIdentity, uint8_t* pSubFactor, YServiceBoolean* pDuplicate) {
    YServiceBoolean out[3] = {0xA5, *pDuplicate, 0xA5};
    const YHResult result = table_->CheckForDuplicate(p, pIdentity, pSubFactor, &out[1]);
    EXPECT_EQ(out[0], 0xA5);
    EXPECT_EQ(out[2], 0xA5) << "CheckForDuplicate wrote past its one-byte answer";
    *pDuplicate = out[1];
    return result;
  }

 private:
  const WINBIO_ENGINE_INTERFACE* table_;
};

#if !defined(Y_ENGINE_FROM_DLL)
int32_t SampleCount(EngineContext* pContext) {
  auto* pList = static_cast<YList*>(pContext->EnrollmentSamples);
  YInt32 n = 0;
  if (pList == nullptr || Y_FAILED(YListGetCount(pList, &n))) return -1;  // -1: no list
  return n;
}

// Dots of another finger: no layout of FingerDots (whose fingers are one
// pattern shifted along itself, alike to a matcher that aligns).
std::vector<Dot> ScatteredDots(uint32_t seed, int count = 20) {
  std::vector<Dot> dots;
  auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 8; };
  for (int k = 0; k < count; ++k) {
    uint16_t x = static_cast<uint16_t>(20 + next() % 216);
    uint16_t y = static_cast<uint16_t>(20 + next() % 140);
    dots.push_back({x, y, static_cast<uint8_t>((next() % kDotLimit) * 4)});
  }
  return dots;
}

class EnrollmentTest : public EngineFixture {
 protected:
  // Accepts a frame of the finger's dots for enrollment, then hands it to
  // UpdateEnrollment.
  YHResult Update(const std::vector<uint8_t>& pixels, uint32_t* pReject = nullptr) {
    std::vector<uint8_t> sample = Sample(pixels);
    EXPECT_EQ(Accept(sample, WINBIO_PURPOSE_ENROLL), Y_HR_S_OK);
    uint32_t reject = 0;
    YHResult r = ops_.Update(&engineLine_, &reject);
    if (pReject != nullptr) *pReject = reject;
    return r;
  }
  YHResult Impression(int finger, int dx, uint32_t* pReject = nullptr) {
    return Update(DrawFrame(FingerDots(finger, 20, dx, dx / 2)), pReject);
  }
  // A created enrollment of finger 1 with n matching samples.
  void Collect(int n) {
    ASSERT_EQ(ops_.Create(&engineLine_), Y_HR_S_OK);
    for (int k = 0; k < n; ++k)
      ASSERT_EQ(Impression(1, 3 * k), k == 0 ? WINBIO_I_MORE_DATA : Y_HR_S_OK) << k;
  }
  std::vector<const yhost::StoredRecord*> Enrolled() const {
    std::vector<const yhost::StoredRecord*> out;
    for (const auto& r : storage_.records)
      if (!IsAntiReplayIdentity(&r.identity)) out.push_back(&r);
    return out;
  }

  EnrollmentOps ops_{&kEngineInterface};
};

// The states of an enrollment, step by step; after each step the result,
// the reject detail (0: untouched), the state and the sample count.
TEST_F(EnrollmentTest, StateTable) {
  uint32_t reject = 0;
  uint8_t* pHash = nullptr;
  size_t hashSize = 0;
  // Without a context nothing is touched, and nothing says complete.
  WINBIO_PIPELINE bare{};
  bare.EngineInterface = &kEngineInterface;
  storage_.AttachTo(&bare);
  EXPECT_EQ(ops_.Create(&bare), WINBIO_E_INVALID_DEVICE_STATE);
  EXPECT_EQ(ops_.Update(&bare, &reject), WINBIO_E_INVALID_DEVICE_STATE);
  EXPECT_EQ(ops_.Commit(&bare, kAlice, 2), WINBIO_E_INVALID_DEVICE_STATE);
  EXPECT_EQ(ops_.Status(&bare, &reject), Y_HR_E_POINTER);
  EXPECT_EQ(ops_.Discard(&bare), Y_HR_S_OK);
  storage_.AttachTo(&engineLine_);
  // Null arguments.
  EXPECT_EQ(ops_.Create(nullptr), Y_HR_E_POINTER);
  EXPECT_EQ(ops_.Update(&engineLine_, nullptr), Y_HR_E_POINTER);
  EXPECT_EQ(ops_.Status(&engineLine_, nullptr), Y_HR_E_POINTER);
  EXPECT_EQ(ops_.Discard(nullptr), Y_HR_E_POINTER);
  EXPECT_EQ(kEngineInterface.CommitEnrollment(&engineLine_, nullptr, 2, nullptr, 0), Y_HR_E_POINTER);
  EXPECT_EQ(ops_.Hash(&engineLine_, nullptr, &hashSize), Y_HR_E_POINTER);
  EXPECT_EQ(ops_.Hash(&engineLine_, &pHash, &hashSize), Y_HR_E_NOTIMPL);

  struct Step {
    const char* name;
    std::function<YHResult(uint32_t*)> run;
    YHResult result;
    uint32_t reject;
    uint8_t state;
    int32_t count;
  };
  auto update = [this](int finger, int dx) { return [this, finger, dx](uint32_t* r) { return Impression(finger, dx, r); }; };
  auto status = [this](uint32_t* r) { return ops_.Status(&engineLine_, r); };
  auto commit = [this](uint32_t*) { return ops_.Commit(&engineLine_, kAlice, 2); };
  uint8_t payload[3] = {1, 2, 3};
  const Step steps[] = {
      {"update before create", [this](uint32_t* r) { return ops_.Update(&engineLine_, r); },
       WINBIO_E_INVALID_DEVICE_STATE, 0, 0, 0},
      {"status before create", status, WINBIO_E_INVALID_DEVICE_STATE, 0, 0, 0},
      {"commit before create", commit, WINBIO_E_INVALID_DEVICE_STATE, 0, 0, 0},
      {"create", [this](uint32_t*) { return ops_.Create(&engineLine_); }, Y_HR_S_OK, 0, 1, 0},
      {"status, created", status, WINBIO_I_MORE_DATA, 0, 1, 0},
      {"a blank first sample",
       [this](uint32_t* r) { return Update(std::vector<uint8_t>(kWideFrameBytes, kGround), r); },
       WINBIO_E_BAD_CAPTURE, 7, 1, 0},
      {"first sample", update(1, 0), WINBIO_I_MORE_DATA, 0, 2, 1},
      {"status after one sample", status, WINBIO_I_MORE_DATA, 0, 2, 1},
      {"commit with one sample", commit, WINBIO_E_INVALID_DEVICE_STATE, 0, 2, 1},
      {"another finger", [this](uint32_t* r) { return Update(DrawFrame(ScatteredDots(7)), r); },
       WINBIO_E_BAD_CAPTURE, 7, 2, 1},
      {"a blank sample", [this](uint32_t* r) { return Update(std::vector<uint8_t>(kWideFrameBytes, kGround), r); },
       WINBIO_E_BAD_CAPTURE, 7, 2, 1},
      {"status after a blank sample", status, WINBIO_E_BAD_CAPTURE, 7, 2, 1},
      {"second sample", update(1, 4), Y_HR_S_OK, 0, 2, 2},
      {"status after two samples", status, Y_HR_S_OK, 0, 2, 2},
      {"third sample", update(1, -4), Y_HR_S_OK, 0, 2, 3},
      {"payload without a size", [&](uint32_t*) { return ops_.Commit(&engineLine_, kAlice, 2, payload, 0); },
       Y_HR_E_INVALIDARG, 0, 2, 3},
      {"a size without a payload", [&](uint32_t*) { return ops_.Commit(&engineLine_, kAlice, 2, nullptr, 3); },
       Y_HR_E_INVALIDARG, 0, 2, 3},
      {"AddRecord fails",
       [&](uint32_t*) {
         storage_.FailSlot(MemoryStorage::Slot::AddRecord, Y_HR_E_FAIL);
         YHResult r = ops_.Commit(&engineLine_, kAlice, 2, payload, 3);
         storage_.FailSlot(MemoryStorage::Slot::AddRecord, Y_HR_S_OK);
         return r;
       },
       Y_HR_E_FAIL, 0, 0, 0},
      {"update after the failed commit", update(1, 2), WINBIO_E_INVALID_DEVICE_STATE, 0, 0, 0},
      {"commit retried", [&](uint32_t*) { return ops_.Commit(&engineLine_, kAlice, 2, payload, 3); }, Y_HR_S_OK, 0,
       0, 0},
      {"commit once more", commit, WINBIO_E_INVALID_DEVICE_STATE, 0, 0, 0},
      {"create again", [this](uint32_t*) { return ops_.Create(&engineLine_); }, Y_HR_S_OK, 0, 1, 0},
      {"a sample", update(3, 0), WINBIO_I_MORE_DATA, 0, 2, 1},
      {"discard", [this](uint32_t*) { return ops_.Discard(&engineLine_); }, Y_HR_S_OK, 0, 0, 0},
      {"status after discard", status, WINBIO_E_INVALID_DEVICE_STATE, 0, 0, 0},
  };
  for (const Step& s : steps) {
    uint32_t detail = 0;
    EXPECT_EQ(s.run(&detail), s.result) << s.name;
    EXPECT_EQ(detail, s.reject) << s.name;
    EXPECT_EQ(Engine()->EnrollmentState, s.state) << s.name;
    EXPECT_EQ(Engine()->EnrollmentSampleCount, s.count) << s.name;
    if (std::string(s.name) == "AddRecord fails") {
      EXPECT_TRUE(Enrolled().empty());
      EXPECT_EQ(SampleCount(Engine()), 3) << "the samples wait for a retry";
      EXPECT_NE(Engine()->EnrollmentReference, nullptr);
    }
  }
  // One record: the identity, the sub-factor, no payload, and a template
  // that reads back once unscrambled.
  ASSERT_EQ(Enrolled().size(), 1u);
  const yhost::StoredRecord& stored = *Enrolled()[0];
  EXPECT_TRUE(yhost::IdentitiesEqual(stored.identity, kAlice));
  EXPECT_EQ(stored.subFactor, 2);
  EXPECT_TRUE(stored.payload.empty());
  std::vector<uint8_t> clear = stored.templateBlob;
  StoredTemplateScramble(clear.data(), clear.size(), AdapterVendorFormat);
  CompactTemplate* pTemplate = nullptr;
  ASSERT_EQ(CompactTemplateReadYfr(clear.data(), clear.size(), &pTemplate), 0);
  EXPECT_GE(pTemplate->mainCount, 20);
  CompactTemplateFree(pTemplate);
  CompactTemplate* pScrambled = nullptr;
  EXPECT_NE(CompactTemplateReadYfr(stored.templateBlob.data(), stored.templateBlob.size(), &pScrambled), 0);
  CompactTemplateFree(pScrambled);
}

// The end of an enrollment releases the reference and the samples; the
// reference's minutiae are overwritten first.  A new enrollment ends the
// unfinished one the same way.
TEST_F(EnrollmentTest, ReferenceAndSamplesAreWipedAndReleased) {
  struct Case {
    const char* name;
    std::function<YHResult()> end;
    uint8_t state;
  };
  const Case cases[] = {
      {"commit", [this] { return ops_.Commit(&engineLine_, kAlice, 2); }, 0},
      {"discard", [this] { return ops_.Discard(&engineLine_); }, 0},
      {"ClearContext", [this] { return kEngineInterface.ClearContext(&engineLine_); }, 0},
      {"a new enrollment", [this] { return ops_.Create(&engineLine_); }, 1},
  };
  for (const Case& c : cases) {
    Collect(2);
    auto hReference = static_cast<HYFRecord>(Engine()->EnrollmentReference);
    ASSERT_NE(hReference, nullptr) << c.name;
    YObjectRef(hReference);
    YInt32 before = 0, after = -1;
    YFRecordGetMinutiaCount(hReference, &before);
    EXPECT_EQ(before, 20) << c.name;
    EXPECT_EQ(c.end(), Y_HR_S_OK) << c.name;
    EXPECT_EQ(Engine()->EnrollmentReference, nullptr) << c.name;
    EXPECT_EQ(Engine()->EnrollmentState, c.state) << c.name;
    EXPECT_EQ(SampleCount(Engine()), c.state == 1 ? 0 : -1) << c.name;
    YFRecordGetMinutiaCount(hReference, &after);
    EXPECT_EQ(after, 0) << c.name;
    YObjectUnref(hReference);
  }
  // The duplicate check has nothing to work on once the enrollment is over.
  WINBIO_IDENTITY identity{};
  uint8_t subFactor = 0;
  YServiceBoolean duplicate = 0;
  ASSERT_EQ(ops_.Discard(&engineLine_), Y_HR_S_OK);
  EXPECT_EQ(ops_.Duplicate(&engineLine_, &identity, &subFactor, &duplicate), WINBIO_E_INVALID_DEVICE_STATE);
}

// 98 templates and the anti-replay record: a commit proceeds at 99 slots,
// the next one is refused with the enrollment kept, and it goes through
// once a slot is free.  The storage's own failures are returned.
TEST_F(EnrollmentTest, DatabaseLimitAndStorageFailures) {
  for (uint32_t i = 0; i < 98; ++i) Enroll(yhost::GuidIdentity(0x1000u + i), 1, StoredForm(FingerDots(40 + i % 7, 10)));
  Enroll(AntiReplayIdentity, 0xF0, StoredForm(FingerDots(9, 20)));
  Collect(2);
  EXPECT_EQ(ops_.Commit(&engineLine_, kAlice, 2), Y_HR_S_OK);
  EXPECT_EQ(storage_.records.size(), 100u);
  Collect(3);
  int adds = storage_.addCalls;
  EXPECT_EQ(ops_.Commit(&engineLine_, kBob, 3), WINBIO_E_DATABASE_FULL);
  EXPECT_EQ(storage_.addCalls, adds);
  EXPECT_EQ(Engine()->EnrollmentState, 2);
  EXPECT_EQ(Engine()->EnrollmentSampleCount, 3);
  EXPECT_EQ(SampleCount(Engine()), 3);
  storage_.records.erase(storage_.records.begin());
  EXPECT_EQ(ops_.Commit(&engineLine_, kBob, 3), Y_HR_S_OK);
  EXPECT_TRUE(yhost::IdentitiesEqual(storage_.records.back().identity, kBob));

  storage_.records.clear();
  Collect(2);
  storage_.FailSlot(MemoryStorage::Slot::GetDatabaseSize, WINBIO_E_DATABASE_CORRUPTED);
  EXPECT_EQ(ops_.Commit(&engineLine_, kAlice, 2), WINBIO_E_DATABASE_CORRUPTED);
  storage_.RemoveSlot(MemoryStorage::Slot::GetDatabaseSize);
  EXPECT_EQ(ops_.Commit(&engineLine_, kAlice, 2), Y_HR_E_NOTIMPL);
  EXPECT_EQ(Engine()->EnrollmentState, 2);
  EXPECT_EQ(SampleCount(Engine()), 2);
  EXPECT_TRUE(storage_.records.empty());
}

// A stand-in extraction whose record comes in stored version 3, which the
// compact reader refuses.
int32_t ExtractVersion3(void* hGrayImage, int32_t* pStatus, void** phStoredForm) {
  int32_t r = StandInExtract(hGrayImage, pStatus, phStoredForm);
  if (Y_FAILED(r) || *phStoredForm == nullptr) return r;
  HYFRecord hRecord = LoadBuffer(*phStoredForm);
  YObjectUnref(static_cast<HYObject>(*phStoredForm));
  *phStoredForm = nullptr;
  if (hRecord == nullptr) return -1;
  r = YObjectSaveToBuffer(hRecord, 0x30000000u, reinterpret_cast<HYObject*>(phStoredForm));
  YObjectUnref(hRecord);
  return r;
}
const EngineFeatureBackend kVersion3 = {ExtractVersion3, StandInStart, StandInNext, StandInEnd};

// A sample the compact reader cannot read is a bad capture and is not
// counted; a first one leaves no reference.
TEST_F(EnrollmentTest, UnreadableSamplesAreBadCaptures) {
  ASSERT_EQ(ops_.Create(&engineLine_), Y_HR_S_OK);
  EngineSetFeatureBackend(&kVersion3);
  uint32_t reject = 0;
  EXPECT_EQ(Impression(1, 0, &reject), WINBIO_E_BAD_CAPTURE);
  EXPECT_EQ(reject, WINBIO_FP_POOR_QUALITY);
  EXPECT_EQ(Engine()->EnrollmentState, 1);
  EXPECT_EQ(Engine()->EnrollmentReference, nullptr);
  EXPECT_EQ(SampleCount(Engine()), 0);
  EngineSetFeatureBackend(&kStandIn);
  EXPECT_EQ(Impression(1, 0), WINBIO_I_MORE_DATA);
  EngineSetFeatureBackend(&kVersion3);
  reject = 0;
  EXPECT_EQ(Impression(1, 3, &reject), WINBIO_E_BAD_CAPTURE);
  EXPECT_EQ(reject, WINBIO_FP_POOR_QUALITY);
  EXPECT_EQ(Engine()->EnrollmentSampleCount, 1);
  EXPECT_EQ(SampleCount(Engine()), 1);
  EngineSetFeatureBackend(&kStandIn);
  EXPECT_EQ(Impression(1, 3), Y_HR_S_OK);
}

// The merge or the writer failing: E_OUTOFMEMORY when memory runs out,
// E_FAIL otherwise; nothing is stored and the enrollment stays as it was.
TEST_F(EnrollmentTest, MergeFailuresKeepTheEnrollment) {
  Collect(3);
  int outOfMemory = 0;
  bool committed = false;
  for (int countdown = 1; countdown < 400 && !committed; ++countdown) {
    ycore::MemorySetFailCountdown(countdown);
    YHResult r = ops_.Commit(&engineLine_, kAlice, 2);
    ycore::MemorySetFailCountdown(0);
    if (r == Y_HR_S_OK) {
      committed = true;
      break;
    }
    ++outOfMemory;
    ASSERT_EQ(r, Y_HR_E_OUTOFMEMORY) << countdown;
    ASSERT_TRUE(Enrolled().empty()) << countdown;
    ASSERT_EQ(Engine()->EnrollmentState, 2) << countdown;
    ASSERT_EQ(SampleCount(Engine()), 3) << countdown;
  }
  EXPECT_TRUE(committed);
  EXPECT_GT(outOfMemory, 3);
  EXPECT_EQ(Enrolled().size(), 1u);
  // A sample the merge refuses (a missing template).
  Collect(2);
  CompactTemplate** ppSlot = nullptr;
  ASSERT_GE(YListGetPtr(static_cast<YList*>(Engine()->EnrollmentSamples), 1, sizeof(CompactTemplate*), nullptr,
                        reinterpret_cast<void**>(&ppSlot)),
            0);
  CompactTemplate* pKept = *ppSlot;
  *ppSlot = nullptr;
  EXPECT_EQ(ops_.Commit(&engineLine_, kBob, 2), Y_HR_E_FAIL);
  *ppSlot = pKept;
  EXPECT_EQ(Enrolled().size(), 1u);
  EXPECT_EQ(Engine()->EnrollmentState, 2);
  EXPECT_EQ(ops_.Commit(&engineLine_, kBob, 2), Y_HR_S_OK);
  EXPECT_EQ(Enrolled().size(), 2u);
}

// A commit without the template key (its setting cannot be loaded) fails
// and stores nothing, rather than a template scrambled with a zero key; the
// enrollment keeps its samples and commits once the key loads.
TEST_F(EnrollmentTest, ACommitWithoutTheTemplateKeyStoresNothing) {
  Collect(3);
  SetVariable("Y_ADAPTER_TEMPLATE_KEY", "not a key");
  AdapterSettingsResetForTesting();
  EXPECT_EQ(ops_.Commit(&engineLine_, kAlice, 2), Y_HR_E_FAIL);
  SetVariable("Y_ADAPTER_TEMPLATE_KEY", nullptr);
  AdapterSettingsResetForTesting();
  EXPECT_TRUE(Enrolled().empty());
  EXPECT_EQ(Engine()->EnrollmentState, 2);
  EXPECT_EQ(SampleCount(Engine()), 3);
  EXPECT_EQ(ops_.Commit(&engineLine_, kAlice, 2), Y_HR_S_OK);
  ASSERT_EQ(Enrolled().size(), 1u);
  std::vector<uint8_t> clear = Enrolled()[0]->templateBlob;
  ASSERT_TRUE(StoredTemplateScramble(clear.data(), clear.size(), AdapterVendorFormat));
  CompactTemplate* pTemplate = nullptr;
  EXPECT_EQ(CompactTemplateReadYfr(clear.data(), clear.size(), &pTemplate), 0);
  CompactTemplateFree(pTemplate);
}

// Samples whose merge keeps no minutia: the merge gives a template of no
// minutia, width and height 0, whose record neither reader takes.  The
// commit fails with E_FAIL as a failing merge does: nothing is stored and
// the enrollment keeps its state and samples, and commits once they hold
// minutiae again.
TEST_F(EnrollmentTest, AMergeWithoutMinutiaeIsNotStored) {
  Collect(2);
  auto* pList = static_cast<YList*>(Engine()->EnrollmentSamples);
  std::vector<CompactTemplate*> samples;
  std::vector<uint8_t> counts;
  for (YInt32 i = 0; i < 2; ++i) {
    CompactTemplate** ppSlot = nullptr;
    ASSERT_GE(YListGetPtr(pList, i, sizeof(CompactTemplate*), nullptr, reinterpret_cast<void**>(&ppSlot)), 0);
    samples.push_back(*ppSlot);
    counts.push_back((*ppSlot)->mainCount);
    (*ppSlot)->mainCount = 0;
  }
  int32_t threshold = 0;
  TemplateMergeDefaultThreshold(&threshold);
  CompactTemplate* pMerged = nullptr;
  ASSERT_EQ(TemplateMerge(samples.data(), 2, &threshold, &pMerged), 0);
  ASSERT_NE(pMerged, nullptr);
  EXPECT_EQ(pMerged->mainCount, 0);
  EXPECT_EQ(pMerged->width, 0);
  EXPECT_EQ(pMerged->height, 0);
  CompactTemplateFree(pMerged);

  int adds = storage_.addCalls;
  EXPECT_EQ(ops_.Commit(&engineLine_, kAlice, 2), Y_HR_E_FAIL);
  EXPECT_EQ(storage_.addCalls, adds);
  EXPECT_TRUE(Enrolled().empty());
  EXPECT_EQ(Engine()->EnrollmentState, 2);
  EXPECT_EQ(Engine()->EnrollmentSampleCount, 2);
  EXPECT_EQ(SampleCount(Engine()), 2);
  ASSERT_NE(Engine()->EnrollmentReference, nullptr);

  for (size_t i = 0; i < samples.size(); ++i) samples[i]->mainCount = counts[i];
  EXPECT_EQ(ops_.Commit(&engineLine_, kAlice, 2), Y_HR_S_OK);
  ASSERT_EQ(Enrolled().size(), 1u);
}

#endif  // !Y_ENGINE_FROM_DLL

// ---- Real fingerprints -----------------------------------------------------------
// Frames of the synthetic set through the simulated sensor, the library's
// extractor and matcher.  Finger 102 is enrolled from impressions 1 to 3
// and verified with impression 5, which the enrollment never saw; 107 is
// another finger.

struct Impression {
  int finger, impression;
};

class EnrollmentRoadTest : public EngineLineFixture {
 protected:
  void SetUp() override {
    SensorFixture::SetUp();
#if defined(Y_ENGINE_FROM_DLL)
    AttachEngine(LoadDllTables().engine);
#else
    EngineSetFeatureBackend(nullptr);
    AttachEngine(&kEngineInterface);
#endif
  }
  void TearDown() override {
    DetachEngine();
    SensorFixture::TearDown();
  }
  std::vector<uint8_t> Frame(Impression which) {
    std::vector<uint8_t> frame = yhost::SyntheticFrame(Y_TEST_DATA_DIR, which.finger, which.impression, kWideWidth);
    EXPECT_FALSE(frame.empty()) << which.finger << "_" << which.impression;
    return frame;
  }
  YHResult Update(Impression which, uint32_t* pReject = nullptr) {
    std::vector<uint8_t> sample = Sample(Frame(which));
    EXPECT_EQ(Accept(sample, WINBIO_PURPOSE_ENROLL), Y_HR_S_OK);
    uint32_t reject = 0;
    YHResult r = Ops().Update(&engineLine_, &reject);
    if (pReject != nullptr) *pReject = reject;
    return r;
  }
  YHResult Probe(Impression which) {
    std::vector<uint8_t> sample = Sample(Frame(which));
    return Accept(sample);
  }
  EnrollmentOps Ops() const { return EnrollmentOps(table_); }
};

TEST_F(EnrollmentRoadTest, ARealFingerFromThreeImpressions) {
  Y_SKIP_WITHOUT_TEST_DATA();
  ASSERT_EQ(Ops().Create(&engineLine_), Y_HR_S_OK);
  EXPECT_EQ(Update({102, 1}), WINBIO_I_MORE_DATA);
  uint32_t reject = 0;
  EXPECT_EQ(Update({107, 1}, &reject), WINBIO_E_BAD_CAPTURE) << "another finger in between";
  EXPECT_EQ(reject, WINBIO_FP_POOR_QUALITY);
  EXPECT_EQ(Update({102, 2}), Y_HR_S_OK);
  EXPECT_EQ(Update({102, 3}), Y_HR_S_OK);
  EXPECT_EQ(Engine()->EnrollmentSampleCount, 3);
  EXPECT_EQ(Ops().Status(&engineLine_, &reject), Y_HR_S_OK);
  WINBIO_IDENTITY identity{};
  uint8_t subFactor = 0;
  YServiceBoolean duplicate = 0;
  EXPECT_EQ(Ops().Duplicate(&engineLine_, &identity, &subFactor, &duplicate), Y_HR_S_OK);
  EXPECT_EQ(duplicate, 0);
  ASSERT_EQ(Ops().Commit(&engineLine_, kAlice, 2), Y_HR_S_OK);
  ASSERT_EQ(storage_.records.size(), 1u);

  ASSERT_EQ(Probe({102, 5}), Y_HR_S_OK);
  Verdict v = Verify(kAlice, 2);
  EXPECT_EQ(v.result, Y_HR_S_OK);
  EXPECT_EQ(v.match, 1);
  Found f = Identify();
  EXPECT_EQ(f.result, Y_HR_S_OK);
  EXPECT_TRUE(yhost::IdentitiesEqual(f.identity, kAlice));
  EXPECT_EQ(f.subFactor, 2);
  ASSERT_EQ(Probe({107, 2}), Y_HR_S_OK);
  v = Verify(kAlice, 2);
  EXPECT_EQ(v.result, WINBIO_E_NO_MATCH);
  EXPECT_EQ(v.match, 0);

  // The same finger once more, under another name: a duplicate of Alice.
  ASSERT_EQ(Ops().Create(&engineLine_), Y_HR_S_OK);
  EXPECT_EQ(Update({102, 4}), WINBIO_I_MORE_DATA);
  EXPECT_EQ(Update({102, 6}), Y_HR_S_OK);
  identity = WINBIO_IDENTITY{};
  EXPECT_EQ(Ops().Duplicate(&engineLine_, &identity, &subFactor, &duplicate), Y_HR_S_OK);
  EXPECT_EQ(duplicate, 1);
  EXPECT_TRUE(yhost::IdentitiesEqual(identity, kAlice));
  EXPECT_EQ(Ops().Discard(&engineLine_), Y_HR_S_OK);
}

}  // namespace
