// The engine half through its table on the road of a sample: samples from
// the simulated sensor, templates stored scrambled in the in-memory
// storage, verification, identification, anti-replay, sample checks, the
// duplicate check's states and the remaining operations.
#include "adapter/tests/engine_fixture.h"
#include "testing/shared.h"

#include <algorithm>

namespace {

using namespace yadapter;
using namespace yadapter_test;
using yhost::MemoryStorage;


const WINBIO_IDENTITY kAlice = yhost::GuidIdentity(0xA11CEu);
const WINBIO_IDENTITY kBob = yhost::GuidIdentity(0xB0Bu);
const WINBIO_IDENTITY kCarol = yhost::GuidIdentity(0xCA201u);

class EngineTest : public EngineFixture {
 protected:
  // Finger 1 of Alice (sub-factor 2) and finger 2 of Bob (sub-factor 7) enrolled.
  void EnrollTwo() {
    Enroll(kAlice, 2, StoredForm(FingerDots(1, 20)), {0xAB, 0xCD});
    Enroll(kBob, 7, StoredForm(FingerDots(2, 20)));
  }
};

TEST_F(EngineTest, VerificationAndIdentificationOutcomes) {
  EnrollTwo();
  // Another impression of finger 1: shifted by 5 pixels.
  std::vector<uint8_t> sample = Sample(DrawFrame(FingerDots(1, 20, 5, 0)));
  ASSERT_EQ(Accept(sample), Y_HR_S_OK);
  Verdict v = Verify(kAlice, 2);
  EXPECT_EQ(v.result, Y_HR_S_OK);
  EXPECT_EQ(v.match, 1);
  EXPECT_EQ(v.payload, (std::vector<uint8_t>{0xAB, 0xCD}));
  EXPECT_EQ(Verify(kBob, 7).result, WINBIO_E_NO_MATCH);
  EXPECT_EQ(Verify(kCarol, 1).result, WINBIO_E_NO_MATCH);
  Found f = Identify();
  EXPECT_EQ(f.result, Y_HR_S_OK);
  EXPECT_TRUE(yhost::IdentitiesEqual(f.identity, kAlice));
  EXPECT_EQ(f.subFactor, 2);
  // An unenrolled finger.
  std::vector<uint8_t> stranger = Sample(DrawFrame(FingerDots(5, 20)));
  ASSERT_EQ(Accept(stranger), Y_HR_S_OK);
  f = Identify();
  EXPECT_EQ(f.result, WINBIO_E_UNKNOWN_ID);
  EXPECT_EQ(f.identity.Type, WINBIO_ID_TYPE_NULL);
}

TEST_F(EngineTest, DatabasesWithoutTemplates) {
  std::vector<uint8_t> sample = Sample(DrawFrame(FingerDots(1, 20)));
  for (const EmptyDatabaseCase& c : kEmptyDatabaseCases) {
    storage_.records.clear();
    storage_.emptyAnswer = c.answer;
    ASSERT_EQ(Accept(sample), Y_HR_S_OK) << c.name;
    // Accepting may have stored the anti-replay record: the database is
    // set up afterwards.
    storage_.records.clear();
    if (c.antiReplayOnly) Enroll(AntiReplayIdentity, 0xF0, StoredForm(FingerDots(9, 20)));
    gStandInComparisons = 0;
    EXPECT_EQ(Identify().result, c.identify) << c.name;
    EXPECT_EQ(gStandInComparisons, 0) << c.name;
  }
  // A database that answers no results stores no anti-replay record.
  storage_.records.clear();
  storage_.emptyAnswer = MemoryStorage::EmptyAnswer::NoResults;
  std::vector<uint8_t> form = StoredForm(FingerDots(9, 20));
  EXPECT_EQ(AntiReplayRecordStore(&engineLine_, form.data(), form.size()), WINBIO_E_DATABASE_NO_RESULTS);
  EXPECT_FALSE(AntiReplayCheck(&engineLine_, form.data(), form.size()));
  EXPECT_TRUE(storage_.records.empty());
}

TEST_F(EngineTest, ReplaysAreRejectedAndEnrollmentSamplesExempt) {
  EnrollTwo();
  std::vector<uint8_t> first = Sample(DrawFrame(FingerDots(1, 20, 5, 0)));
  uint32_t reject = 0;
  ASSERT_EQ(Accept(first, WINBIO_PURPOSE_VERIFY, &reject), Y_HR_S_OK);
  // The anti-replay record is stored scrambled.
  const yhost::StoredRecord* pStored = nullptr;
  for (const auto& r : storage_.records)
    if (IsAntiReplayIdentity(&r.identity)) pStored = &r;
  ASSERT_NE(pStored, nullptr);
  EXPECT_EQ(pStored->subFactor, 0xF0);
  std::vector<uint8_t> plain = StoredForm(FingerDots(1, 20, 5, 0));
  EXPECT_NE(pStored->templateBlob, plain);
  std::vector<uint8_t> unscrambled = pStored->templateBlob;
  StoredTemplateScramble(unscrambled.data(), unscrambled.size(), AdapterVendorFormat);
  HYFRecord hBack = nullptr;
  Y_ASSERT_OK(YFRecordCreateFromMemory(unscrambled.data(), unscrambled.size(), 0, nullptr, &hBack));
  YInt32 count = 0;
  YFRecordGetMinutiaCount(hBack, &count);
  EXPECT_EQ(count, 20);
  YObjectUnref(hBack);
  // The same frame once more, in a capture of its own.
  std::vector<uint8_t> again = Sample(DrawFrame(FingerDots(1, 20, 5, 0)));
  EXPECT_EQ(Accept(again, WINBIO_PURPOSE_VERIFY, &reject), WINBIO_E_BAD_CAPTURE);
  EXPECT_EQ(reject, WINBIO_FP_POOR_QUALITY);
  // Enrollment purposes are neither checked nor stored.
  for (uint8_t purpose : {uint8_t{4}, uint8_t{8}, uint8_t{16}}) {
    int adds = storage_.addCalls, deletes = storage_.deleteCalls;
    reject = 0;
    EXPECT_EQ(Accept(again, purpose, &reject), Y_HR_S_OK) << int(purpose);
    EXPECT_EQ(reject, 0u);
    EXPECT_EQ(storage_.addCalls, adds);
    EXPECT_EQ(storage_.deleteCalls, deletes);
  }
  // Another impression passes and replaces the record (one record only).
  std::vector<uint8_t> other = Sample(DrawFrame(FingerDots(1, 20, 0, 5)));
  EXPECT_EQ(Accept(other, WINBIO_PURPOSE_VERIFY, &reject), Y_HR_S_OK);
  int antiReplayRecords = 0;
  for (const auto& r : storage_.records) antiReplayRecords += IsAntiReplayIdentity(&r.identity) ? 1 : 0;
  EXPECT_EQ(antiReplayRecords, 1);
}

TEST_F(EngineTest, MalformedSampleSizesLeaveTheHeldSample) {
  EnrollTwo();
  std::vector<uint8_t> good = Sample(DrawFrame(FingerDots(1, 20, 5, 0)));
  ASSERT_EQ(Accept(good), Y_HR_S_OK);
  std::vector<uint8_t> held(Engine()->SampleBuffer, Engine()->SampleBuffer + Engine()->SamplePayloadLength);
  auto put32 = [](std::vector<uint8_t>& s, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  struct Case {
    const char* name;
    size_t at;
    uint32_t value;
    size_t truncate;  // 0: whole record
  };
  const Case cases[] = {
      {"BlockLength below 56", 120, 40, 0},
      {"BlockLength without the image area", 120, 56 + 92159, 0},
      {"BlockLength past the sample", 120, static_cast<uint32_t>(good.size()), 0},
      {"BlockLength past any trailer", 120, 56 + 92160 + 65537, 0},
      {"Offset past the end", 12, static_cast<uint32_t>(good.size()), 0},
      {"Offset at UINT32_MAX", 12, 0xFFFFFFFFu, 0},
      {"truncated record", 120, static_cast<uint32_t>(good.size() - 80), 1000},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bad = good;
    put32(bad, c.at, c.value);
    if (c.truncate != 0) bad.resize(c.truncate);
    uint32_t reject = 0;
    EXPECT_EQ(Accept(bad, WINBIO_PURPOSE_VERIFY, &reject), WINBIO_E_BAD_CAPTURE) << c.name;
    EXPECT_EQ(reject, WINBIO_FP_POOR_QUALITY) << c.name;
    EXPECT_TRUE(std::equal(held.begin(), held.end(), Engine()->SampleBuffer)) << c.name;
  }
  EXPECT_EQ(Verify(kAlice, 2).result, Y_HR_S_OK);
}

TEST_F(EngineTest, AShortTrailerAfterALongOneIsTheOneImported) {
  EnrollTwo();
  std::vector<uint8_t> normal = Sample(DrawFrame(FingerDots(1, 20, 5, 0)));
  ASSERT_EQ(Accept(normal), Y_HR_S_OK);
  // A record with 4,000 bytes of junk after its trailer grows the buffer
  // (and unmasks a wrong channel key from the junk).
  std::vector<uint8_t> longer = normal;
  longer.resize(normal.size() + 4000, 0x5C);
  uint32_t blockLength = static_cast<uint32_t>(longer.size() - 80);
  for (int i = 0; i < 4; ++i) longer[120 + i] = static_cast<uint8_t>(blockLength >> (8 * i));
  Accept(longer);
  EXPECT_EQ(Engine()->SampleBufferSize, longer.size() - 136);
  // The regular record's own trailer is imported, not one padded with the
  // zeros past it: the frame unscrambles and verifies.
  std::vector<uint8_t> next = Sample(DrawFrame(FingerDots(1, 20, 0, 5)));
  ASSERT_EQ(Accept(next), Y_HR_S_OK);
  EXPECT_EQ(Engine()->SampleBufferSize, longer.size() - 136) << "the capacity only grows";
  EXPECT_EQ(Engine()->SamplePayloadLength, next.size() - 136);
  ASSERT_NE(Engine()->Channel, nullptr);
  EXPECT_EQ(Engine()->Channel->TrailerLength, next.size() - 136 - 92160);
  EXPECT_EQ(Verify(kAlice, 2).result, Y_HR_S_OK);
}

// A sample that reaches an engine without channel keys (no trailer, or one
// whose container does not parse, and none before it) is a bad capture: its
// frame is not unscrambled with a key of the engine's own making, so nothing
// is matched; the same sample with its trailer verifies.
TEST_F(EngineTest, ASampleWithoutTheChannelsKeysIsABadCapture) {
  EnrollTwo();
  for (size_t trailer : {size_t{0}, size_t{10}}) {
    // Another impression each time: the anti-replay record holds the last.
    const std::vector<uint8_t> whole = Sample(DrawFrame(FingerDots(1, 20, trailer == 0 ? 5 : 0, trailer == 0 ? 0 : 5)));
    ASSERT_EQ(whole.size(), 92296u + 85u);
    DetachEngine();
    AttachEngine(&kEngineInterface);
    std::vector<uint8_t> cut(whole.begin(), whole.begin() + 92296 + static_cast<std::ptrdiff_t>(trailer));
    for (size_t at : {size_t{8}, size_t{120}}) {
      const uint32_t length = static_cast<uint32_t>(92216 + trailer);
      for (int i = 0; i < 4; ++i) cut[at + i] = static_cast<uint8_t>(length >> (8 * i));
    }
    const int comparisons = gStandInComparisons;
    ASSERT_EQ(Accept(cut), Y_HR_S_OK) << trailer;
    Verdict v = Verify(kAlice, 2);
    EXPECT_EQ(v.result, WINBIO_E_BAD_CAPTURE) << trailer;
    EXPECT_EQ(v.reject, WINBIO_FP_POOR_QUALITY) << trailer;
    EXPECT_EQ(Identify().result, WINBIO_E_BAD_CAPTURE) << trailer;
    EXPECT_EQ(gStandInComparisons, comparisons) << trailer << ": nothing matched";
    // On an engine that has not seen the cut sample (a repeated trailer
    // does not replace the keys an engine holds).
    DetachEngine();
    AttachEngine(&kEngineInterface);
    std::vector<uint8_t> again = whole;
    ASSERT_EQ(Accept(again), Y_HR_S_OK) << trailer;
    EXPECT_EQ(Verify(kAlice, 2).result, Y_HR_S_OK) << trailer;
  }
}

TEST_F(EngineTest, ACachingStorageKeepsItsBytes) {
  EnrollTwo();
  storage_.handOutCache = true;
  std::vector<std::vector<uint8_t>> before;
  for (const auto& r : storage_.records) before.push_back(r.templateBlob);
  std::vector<uint8_t> sample = Sample(DrawFrame(FingerDots(1, 20, 5, 0)));
  ASSERT_EQ(Accept(sample), Y_HR_S_OK);
  EXPECT_EQ(Verify(kAlice, 2).result, Y_HR_S_OK);
  EXPECT_EQ(Verify(kAlice, 2).result, Y_HR_S_OK);
  EXPECT_EQ(Identify().result, Y_HR_S_OK);
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(storage_.records[i].templateBlob, before[i]) << i;
}

TEST_F(EngineTest, NullTemplateBlobIsACorruptDatabase) {
  Enroll(kAlice, 2, StoredForm(FingerDots(1, 20)));
  storage_.records[0].nullTemplate = true;
  std::vector<uint8_t> sample = Sample(DrawFrame(FingerDots(1, 20, 5, 0)));
  ASSERT_EQ(Accept(sample), Y_HR_S_OK);
  EXPECT_EQ(Verify(kAlice, 2).result, WINBIO_E_DATABASE_CORRUPTED);
  EXPECT_EQ(Identify().result, WINBIO_E_DATABASE_CORRUPTED);
}

TEST_F(EngineTest, ContextAndEnrollmentStates) {
  auto duplicate = kEngineInterface.CheckForDuplicate;
  WINBIO_IDENTITY identity{};
  uint8_t subFactor = 0;
  YServiceBoolean isDuplicate = 0;
  // State 0 with a context.
  EXPECT_EQ(duplicate(&engineLine_, &identity, &subFactor, &isDuplicate), WINBIO_E_INVALID_DEVICE_STATE);
  EXPECT_EQ(duplicate(&engineLine_, nullptr, &subFactor, &isDuplicate), Y_HR_E_POINTER);
  // No context.
  WINBIO_PIPELINE bare{};
  storage_.AttachTo(&bare);
  EXPECT_EQ(duplicate(&bare, &identity, &subFactor, &isDuplicate), WINBIO_E_INVALID_DEVICE_STATE);
  EXPECT_EQ(Identify(&bare).result, WINBIO_E_INVALID_DEVICE_STATE);
  // Attach rules.
  EXPECT_EQ(kEngineInterface.Attach(&engineLine_), WINBIO_E_INVALID_DEVICE_STATE);
  EXPECT_EQ(kEngineInterface.Detach(&bare), Y_HR_S_OK);
  EXPECT_EQ(kEngineInterface.ClearContext(&bare), Y_HR_S_OK);
}

TEST_F(EngineTest, ClearContextKeepsTheGrownBufferAndZeroesTheFirstFrame) {
  std::vector<uint8_t> sample = Sample(DrawFrame(FingerDots(1, 20)));
  std::vector<uint8_t> longer = sample;
  longer.resize(sample.size() + 100, 0x77);
  uint32_t blockLength = static_cast<uint32_t>(longer.size() - 80);
  for (int i = 0; i < 4; ++i) longer[120 + i] = static_cast<uint8_t>(blockLength >> (8 * i));
  Accept(longer, WINBIO_PURPOSE_ENROLL);
  size_t grown = Engine()->SampleBufferSize;
  EXPECT_EQ(grown, longer.size() - 136);
  ASSERT_EQ(kEngineInterface.ClearContext(&engineLine_), Y_HR_S_OK);
  EXPECT_EQ(Engine()->SampleBufferSize, grown);
  EXPECT_EQ(Engine()->SampleAccepted, 0);
  EXPECT_EQ(Engine()->Purpose, 0);
  EXPECT_EQ(Engine()->RecordHeader->BlockLength, 0u);
  const uint8_t* b = Engine()->SampleBuffer;
  EXPECT_TRUE(std::all_of(b, b + 46080, [](uint8_t v) { return v == 0; }));
  EXPECT_EQ(b[grown - 1], 0x77);
}

TEST_F(EngineTest, ABlankFrameIsAcceptedThenABadCapture) {
  EnrollTwo();
  std::vector<uint8_t> blank = Sample(std::vector<uint8_t>(kWideFrameBytes, kGround));
  uint32_t reject = 0;
  EXPECT_EQ(Accept(blank, WINBIO_PURPOSE_VERIFY, &reject), Y_HR_S_OK);
  EXPECT_EQ(reject, 0u);
  EXPECT_EQ(Engine()->SampleAccepted, 1);
  Verdict v = Verify(kAlice, 2);
  EXPECT_EQ(v.result, WINBIO_E_BAD_CAPTURE);
  EXPECT_EQ(v.reject, WINBIO_FP_POOR_QUALITY);
  EXPECT_EQ(Identify().result, WINBIO_E_BAD_CAPTURE);
}

TEST_F(EngineTest, NarrowFramesVerifyAndExport) {
  Enroll(kAlice, 2, StoredForm(FingerDots(1, 20, 0, 0, kNarrowWidth), kNarrowWidth));
  auto exportData = kEngineInterface.ExportEngineData;
  WINBIO_BIR* pBir = nullptr;
  size_t size = 0;
  EXPECT_EQ(exportData(&engineLine_, WINBIO_DATA_FLAG_RAW, &pBir, &size), WINBIO_E_INVALID_DEVICE_STATE);
  std::vector<uint8_t> sample = Sample(DrawFrame(FingerDots(1, 20, 5, 0, kNarrowWidth), kNarrowWidth), kNarrowWidth);
  ASSERT_EQ(Accept(sample), Y_HR_S_OK);
  EXPECT_EQ(Verify(kAlice, 2).result, Y_HR_S_OK);
  EXPECT_EQ(exportData(&engineLine_, 0x40, &pBir, &size), Y_HR_E_INVALIDARG);
  ASSERT_EQ(exportData(&engineLine_, WINBIO_DATA_FLAG_RAW, &pBir, &size), Y_HR_S_OK);
  EXPECT_EQ(size, 46232u);
  EXPECT_EQ(pBir->StandardDataBlock.Size, 32456u);
  EXPECT_EQ(pBir->StandardDataBlock.Offset, 80u);
  const auto* bytes = reinterpret_cast<const uint8_t*>(pBir);
  EXPECT_EQ(bytes[36], WINBIO_DATA_FLAG_RAW);
  EXPECT_EQ(bytes[45], WINBIO_PURPOSE_VERIFY);
  EXPECT_EQ(bytes[46], 0xFE);
  EXPECT_EQ(bytes[124] | bytes[125] << 8, 180);
  EXPECT_TRUE(std::all_of(bytes + 136, bytes + 46232, [](uint8_t b) { return b == 0; }));
  YPlatformGlobalFree(pBir);
}

int gFailedExtractions = 0;
int32_t NoExtractor(void*, int32_t*, void**) {
  ++gFailedExtractions;
  return kExtractorCreationFailed;
}
int32_t FailingExtraction(void*, int32_t*, void**) {
  ++gFailedExtractions;
  return -1;
}

// How the operations report an extractor that cannot be made and an
// extraction call that fails.
TEST_F(EngineTest, ExtractorAndExtractionFailures) {
  EnrollTwo();
  std::vector<uint8_t> sample = Sample(DrawFrame(FingerDots(1, 20, 5, 0)));
  struct Case {
    const char* name;
    int32_t (*extract)(void*, int32_t*, void**);
    YHResult verify;
    YHResult identify;
    uint32_t identifyReject;
  };
  const Case cases[] = {
      {"no extractor", NoExtractor, Y_HR_E_FAIL, Y_HR_E_FAIL, 0},
      {"failing extraction", FailingExtraction, WINBIO_E_BAD_CAPTURE, WINBIO_E_BAD_CAPTURE, WINBIO_FP_POOR_QUALITY},
  };
  for (const Case& c : cases) {
    EngineFeatureBackend backend = kStandIn;
    backend.extract = c.extract;
    EngineSetFeatureBackend(&backend);
    gFailedExtractions = 0;
    EXPECT_EQ(Accept(sample), Y_HR_E_POINTER) << c.name;
    EXPECT_EQ(Engine()->SampleAccepted, 1) << c.name;
    Verdict v = Verify(kAlice, 2);
    EXPECT_EQ(v.result, c.verify) << c.name;
    EXPECT_EQ(v.reject, WINBIO_FP_POOR_QUALITY) << c.name;
    Found f = Identify();
    EXPECT_EQ(f.result, c.identify) << c.name;
    EXPECT_EQ(f.reject, c.identifyReject) << c.name;
    EXPECT_EQ(gFailedExtractions, 1) << c.name << ": the operations answer from the accepted sample's outcome";
  }
  EngineSetFeatureBackend(&kStandIn);
}

// The wide-frame blocks the adapter wiped and freed, and how many of them
// were not all zeros when they went.
int gWipedFrames = 0;
int gFramesLeftWithData = 0;
void CountWipedFrames(const void* p, size_t n) {
  if (n != kWideFrameBytes) return;
  ++gWipedFrames;
  const auto* bytes = static_cast<const uint8_t*>(p);
  if (!std::all_of(bytes, bytes + n, [](uint8_t b) { return b == 0; })) ++gFramesLeftWithData;
}

// Whichever way an extraction ends, a usable record, an unusable one, an
// extractor that cannot be made or an extraction that fails, both of its
// frames go back to the heap zeroed, once each.
TEST_F(EngineTest, EveryWayOutOfAnExtractionWipesBothFrames) {
  EnrollTwo();
  struct Case {
    const char* name;
    int32_t (*extract)(void*, int32_t*, void**);
    std::vector<uint8_t> frame;
  };
  const Case cases[] = {
      {"usable", StandInExtract, DrawFrame(FingerDots(1, 20, 5, 0))},
      {"unusable", StandInExtract, std::vector<uint8_t>(kWideFrameBytes, kGround)},
      {"no extractor", NoExtractor, DrawFrame(FingerDots(1, 20, 5, 0))},
      {"failing extraction", FailingExtraction, DrawFrame(FingerDots(1, 20, 5, 0))},
  };
  AdapterObserveWipedFreesForTesting(CountWipedFrames);
  for (const Case& c : cases) {
    EngineFeatureBackend backend = kStandIn;
    backend.extract = c.extract;
    EngineSetFeatureBackend(&backend);
    gWipedFrames = 0;
    gFramesLeftWithData = 0;
    std::vector<uint8_t> sample = Sample(c.frame);
    Accept(sample);
    EXPECT_EQ(gWipedFrames, 2) << c.name;
    EXPECT_EQ(gFramesLeftWithData, 0) << c.name;
  }
  AdapterObserveWipedFreesForTesting(nullptr);
  EngineSetFeatureBackend(&kStandIn);
}

int gExtractions = 0;
int32_t CountedExtraction(void* hImage, int32_t* pStatus, void** phStoredForm) {
  ++gExtractions;
  return StandInExtract(hImage, pStatus, phStoredForm);
}

// Each accepted sample is extracted once: verification, identification and
// enrollment answer from the outcome its acceptance kept, a usable record or
// an unusable one, until the held sample changes or is zeroed; then they
// extract the buffer again, as a rejected accept leaves them to.
TEST_F(EngineTest, OneExtractionPerAcceptedSample) {
  EnrollTwo();
  EngineFeatureBackend backend = kStandIn;
  backend.extract = CountedExtraction;
  EngineSetFeatureBackend(&backend);
  gExtractions = 0;
  std::vector<uint8_t> sample = Sample(DrawFrame(FingerDots(1, 20, 5, 0)));
  ASSERT_EQ(Accept(sample), Y_HR_S_OK);
  EXPECT_EQ(gExtractions, 1);
  EXPECT_EQ(Engine()->SampleFeaturesKept, 1);
  EXPECT_NE(Engine()->SampleForm, nullptr);
  EXPECT_EQ(Verify(kAlice, 2).result, Y_HR_S_OK);
  EXPECT_EQ(Verify(kBob, 7).result, WINBIO_E_NO_MATCH);
  Found f = Identify();
  EXPECT_EQ(f.result, Y_HR_S_OK);
  EXPECT_TRUE(yhost::IdentitiesEqual(f.identity, kAlice));
  EXPECT_EQ(gExtractions, 1) << "verification and identification reuse the accepted sample's record";

  // A replay is rejected and leaves no record behind: verification extracts
  // the held buffer itself.
  std::vector<uint8_t> replay = Sample(DrawFrame(FingerDots(1, 20, 5, 0)));
  uint32_t reject = 0;
  ASSERT_EQ(Accept(replay, WINBIO_PURPOSE_VERIFY, &reject), WINBIO_E_BAD_CAPTURE);
  EXPECT_EQ(gExtractions, 2);
  EXPECT_EQ(Engine()->SampleFeaturesKept, 0);
  EXPECT_EQ(Engine()->SampleForm, nullptr);
  EXPECT_EQ(Verify(kAlice, 2).result, Y_HR_S_OK);
  EXPECT_EQ(gExtractions, 3);

  // A record refused for its sizes forgets the earlier sample's outcome.
  std::vector<uint8_t> other = Sample(DrawFrame(FingerDots(2, 20, 0, 5)));
  ASSERT_EQ(Accept(other), Y_HR_S_OK);
  EXPECT_EQ(gExtractions, 4);
  std::vector<uint8_t> bad = other;
  bad.resize(1000);
  EXPECT_EQ(Accept(bad, WINBIO_PURPOSE_VERIFY, &reject), WINBIO_E_BAD_CAPTURE);
  EXPECT_EQ(Engine()->SampleFeaturesKept, 0);
  EXPECT_EQ(Verify(kBob, 7).result, Y_HR_S_OK);
  EXPECT_EQ(gExtractions, 5);

  // An unusable sample's outcome is kept too.
  std::vector<uint8_t> blank = Sample(std::vector<uint8_t>(kWideFrameBytes, kGround));
  ASSERT_EQ(Accept(blank), Y_HR_S_OK);
  Verdict v = Verify(kAlice, 2);
  EXPECT_EQ(v.result, WINBIO_E_BAD_CAPTURE);
  EXPECT_EQ(v.reject, WINBIO_FP_POOR_QUALITY);
  EXPECT_EQ(Identify().result, WINBIO_E_BAD_CAPTURE);
  EXPECT_EQ(gExtractions, 6);

  // ClearContext zeroes the held sample and forgets its outcome.
  std::vector<uint8_t> third = Sample(DrawFrame(FingerDots(2, 20, 5, 0)));
  ASSERT_EQ(Accept(third, WINBIO_PURPOSE_IDENTIFY), Y_HR_S_OK);
  EXPECT_EQ(gExtractions, 7);
  ASSERT_EQ(kEngineInterface.ClearContext(&engineLine_), Y_HR_S_OK);
  EXPECT_EQ(Engine()->SampleFeaturesKept, 0);
  EXPECT_EQ(Engine()->SampleForm, nullptr);
  Verify(kAlice, 2);
  EXPECT_EQ(gExtractions, 8);
  EngineSetFeatureBackend(&kStandIn);
}

// An enrollment extracts each sample once, and a successful commit, which
// zeroes the held sample, forgets its outcome.
TEST_F(EngineTest, EnrollmentUsesTheAcceptedSamplesRecords) {
  auto create = kEngineInterface.CreateEnrollment;
  auto update = kEngineInterface.UpdateEnrollment;
  auto commit = kEngineInterface.CommitEnrollment;
  EngineFeatureBackend backend = kStandIn;
  backend.extract = CountedExtraction;
  EngineSetFeatureBackend(&backend);
  gExtractions = 0;
  ASSERT_EQ(create(&engineLine_), Y_HR_S_OK);
  std::vector<uint8_t> first = Sample(DrawFrame(FingerDots(1, 20, 5, 0)));
  std::vector<uint8_t> second = Sample(DrawFrame(FingerDots(1, 20, 0, 5)));
  uint32_t reject = 0;
  ASSERT_EQ(Accept(first, WINBIO_PURPOSE_ENROLL), Y_HR_S_OK);
  EXPECT_EQ(update(&engineLine_, &reject), WINBIO_I_MORE_DATA);
  ASSERT_EQ(Accept(second, WINBIO_PURPOSE_ENROLL), Y_HR_S_OK);
  EXPECT_EQ(update(&engineLine_, &reject), Y_HR_S_OK);
  EXPECT_EQ(gExtractions, 2);
  EXPECT_EQ(Engine()->SampleFeaturesKept, 1);
  WINBIO_IDENTITY who = kCarol;
  ASSERT_EQ(commit(&engineLine_, &who, 3, nullptr, 0), Y_HR_S_OK);
  EXPECT_EQ(Engine()->SampleFeaturesKept, 0);
  EXPECT_EQ(Engine()->SampleForm, nullptr);
  EngineSetFeatureBackend(&kStandIn);
}

// The stand-in extractor with the library's own identification calls:
// another impression of an enrolled finger is found, another finger not.
TEST_F(EngineTest, TheLibrarysMatcherBehindTheSeam) {
  // The drawn fingers are shifted copies of one pattern, the same finger to
  // a matcher that allows any shift: Bob's dots are scattered at random.
  std::vector<Dot> scattered;
  uint32_t seed = 77;
  for (int k = 0; k < 20; ++k) {
    seed = seed * 1103515245u + 12345u;
    scattered.push_back({static_cast<uint16_t>(20 + (seed >> 8) % 216), static_cast<uint16_t>(20 + (seed >> 20) % 140),
                         static_cast<uint8_t>(((seed >> 4) % kDotLimit) * 4)});
  }
  Enroll(kAlice, 2, StoredForm(FingerDots(1, 20)), {0xAB, 0xCD});
  Enroll(kBob, 7, StoredForm(scattered));
  EngineSetFeatureBackend(nullptr);
  EngineFeatureBackend backend = EngineFeatures();
  backend.extract = kStandIn.extract;
  EngineSetFeatureBackend(&backend);
  std::vector<uint8_t> sample = Sample(DrawFrame(FingerDots(1, 20, 5, 0)));
  ASSERT_EQ(Accept(sample), Y_HR_S_OK);
  Verdict v = Verify(kAlice, 2);
  EXPECT_EQ(v.result, Y_HR_S_OK);
  EXPECT_EQ(v.match, 1);
  EXPECT_EQ(Verify(kBob, 7).result, WINBIO_E_NO_MATCH);
  Found f = Identify();
  EXPECT_EQ(f.result, Y_HR_S_OK);
  EXPECT_TRUE(yhost::IdentitiesEqual(f.identity, kAlice));
  EXPECT_EQ(f.subFactor, 2);
  EngineSetFeatureBackend(&kStandIn);
}

TEST_F(EngineTest, RemainingOperations) {
  WINBIO_REGISTERED_FORMAT standard{};
  YServiceGuid guid{}, again{};
  auto format = kEngineInterface.QueryPreferredFormat;
  ASSERT_EQ(format(&engineLine_, &standard, &guid), Y_HR_S_OK);
  ASSERT_EQ(format(&engineLine_, &standard, &again), Y_HR_S_OK);
  EXPECT_EQ(standard.Owner, 0x001B);
  EXPECT_EQ(standard.Type, 0x0401);
  EXPECT_TRUE(GuidIsEqual(guid, again));
  EXPECT_EQ(guid.Data1, 0x25B37806u);
  EXPECT_EQ(format(&engineLine_, nullptr, &guid), Y_HR_E_POINTER);
  uint8_t send[4] = {}, receive[4] = {};
  size_t received = 0;
  uint32_t status = 0;
  struct Case {
    YControlUnitOp slot;
    uint32_t code;
    bool context;
    YHResult expected;
  };
  WINBIO_PIPELINE bare{};
  const Case cases[] = {
      {kEngineInterface.ControlUnit, 0x7FFFFFFEu, true, Y_HR_S_OK},
      {kEngineInterface.ControlUnit, 0x7FFFFFFFu, true, Y_HR_E_INVALIDARG},
      {kEngineInterface.ControlUnit, 1, false, WINBIO_E_INVALID_DEVICE_STATE},
      {kEngineInterface.ControlUnitPrivileged, 0x7FFFFFFFu, true, Y_HR_S_OK},
      {kEngineInterface.ControlUnitPrivileged, 1, false, WINBIO_E_INVALID_DEVICE_STATE},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.slot(c.context ? &engineLine_ : &bare, c.code, send, 4, receive, 4, &received, &status), c.expected)
        << std::hex << c.code;
  }
}

// Truncations and bit flips of a real sample record: a clean code every time.
TEST_F(EngineTest, AcceptSampleDataFuzz) {
  EnrollTwo();
  ExpectCleanCodesUnderFuzz(Sample(DrawFrame(FingerDots(1, 20, 5, 0))), 120, 12345);
}

}  // namespace
