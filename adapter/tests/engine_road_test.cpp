// The engine table on the road of real fingerprints: frames made from the
// synthetic set and the sensor capture, captured by the simulated sensor,
// extracted by the library's extractor and matched by its matcher against
// templates stored the way enrollment stores them (extracted, read into a
// compact template, written back, scrambled).  Built twice: linked with the
// adapter, and on Windows with the engine table of ybio.dll, the samples
// and templates being made by the linked copy.
#include "adapter/compact_template.h"
#include "adapter/tests/engine_fixture.h"
#include "testing/test_data.h"
#include "tools/sensor_sim/gray_bmp.h"
#include "biometrics/extractor.h"
#include "biometrics/records.h"
#include "core/types.h"
#include "media/image.h"
#include "tools/service_host/road.h"
#include "tools/service_host/storage.h"
#include "testing/shared.h"

#if defined(Y_ENGINE_FROM_DLL)
#include "adapter/tests/dll_tables.h"
#else
#include "biometrics/matcher.h"
#include "biometrics/records/record_sets.h"
#endif

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

namespace {

using namespace yadapter;
using namespace yadapter_test;

const WINBIO_IDENTITY kAlice = yhost::GuidIdentity(0xA11CEu);
const WINBIO_IDENTITY kBob = yhost::GuidIdentity(0xB0Bu);
const WINBIO_IDENTITY kCarol = yhost::GuidIdentity(0xCA201u);

// Impressions of the synthetic set (finger 101..110, impression 1..8).
// The genuine pairs were chosen once by measuring their scores on this
// road (template from the enrolled impression, probe from another one):
// 102_1 against 102_2 scores 272 in wide frames and 324 in narrow ones,
// against 102_8 232, all well above the matching threshold of 48; the
// templates of 102_1 and 107_1 score 0 against impressions 2..8 of every
// other finger, the stranger 109_4 among them.
struct Impression {
  int finger, impression;
};
constexpr Impression kAliceEnrolled = {102, 1};
constexpr Impression kAliceProbe = {102, 2};
constexpr Impression kAliceOther = {102, 8};  // another impression: no replay of the probe
constexpr Impression kBobEnrolled = {107, 1};
constexpr Impression kStranger = {109, 4};

const std::vector<uint8_t>& SyntheticFrame(Impression which, uint32_t width) {
  static std::map<std::pair<int, uint32_t>, std::vector<uint8_t>> cache;
  std::vector<uint8_t>& frame = cache[{which.finger * 10 + which.impression, width}];
  if (frame.empty()) frame = yhost::SyntheticFrame(Y_TEST_DATA_DIR, which.finger, which.impression, width);
  EXPECT_FALSE(frame.empty()) << which.finger << "_" << which.impression;
  return frame;
}

class EngineRoadTest : public EngineLineFixture {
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

  using EngineLineFixture::Sample;
  std::vector<uint8_t> Sample(Impression which, uint32_t width = kWideWidth) {
    return Sample(SyntheticFrame(which, width), width);
  }
  using EngineLineFixture::Enroll;
  void Enroll(const WINBIO_IDENTITY& identity, uint8_t subFactor, Impression which,
              const std::vector<uint8_t>& payload = {}, uint32_t width = kWideWidth) {
    std::vector<uint8_t> stored = yhost::EnrolledTemplateOf(SyntheticFrame(which, width), width);
    EXPECT_FALSE(stored.empty()) << which.finger << "_" << which.impression;
    Enroll(identity, subFactor, stored, payload);
  }
  // Alice (sub-factor 2, with a payload) and Bob (sub-factor 7).
  void EnrollTwo() {
    Enroll(kAlice, 2, kAliceEnrolled, {0xAB, 0xCD});
    Enroll(kBob, 7, kBobEnrolled);
  }

  const yhost::StoredRecord* AntiReplayRecord() const {
    for (const auto& r : storage_.records)
      if (IsAntiReplayIdentity(&r.identity)) return &r;
    return nullptr;
  }
};

TEST_F(EngineRoadTest, VerificationAndIdentification) {
  Y_SKIP_WITHOUT_TEST_DATA();
  EnrollTwo();
  std::vector<uint8_t> probe = Sample(kAliceProbe);
  ASSERT_EQ(Accept(probe), Y_HR_S_OK);
  Verdict v = Verify(kAlice, 2);
  EXPECT_EQ(v.result, Y_HR_S_OK);
  EXPECT_EQ(v.match, 1);
  EXPECT_EQ(v.payload, (std::vector<uint8_t>{0xAB, 0xCD}));
  v = Verify(kBob, 7);
  EXPECT_EQ(v.result, WINBIO_E_NO_MATCH);
  EXPECT_EQ(v.match, 0);
  EXPECT_EQ(Verify(kCarol, 1).result, WINBIO_E_NO_MATCH) << "an identity without a record";
  Found f = Identify();
  EXPECT_EQ(f.result, Y_HR_S_OK);
  EXPECT_TRUE(yhost::IdentitiesEqual(f.identity, kAlice));
  EXPECT_EQ(f.subFactor, 2);
  // An unenrolled finger.
  std::vector<uint8_t> stranger = Sample(kStranger);
  ASSERT_EQ(Accept(stranger), Y_HR_S_OK);
  f = Identify();
  EXPECT_EQ(f.result, WINBIO_E_UNKNOWN_ID);
  EXPECT_EQ(f.identity.Type, WINBIO_ID_TYPE_NULL);
}

// A storage that hands out its own memory: the engine reads it and never
// writes it, so every comparison still sees the scrambled template.
TEST_F(EngineRoadTest, ACachingStorageKeepsItsBytes) {
  Y_SKIP_WITHOUT_TEST_DATA();
  EnrollTwo();
  storage_.handOutCache = true;
  std::vector<std::vector<uint8_t>> before;
  for (const auto& r : storage_.records) before.push_back(r.templateBlob);
  std::vector<uint8_t> probe = Sample(kAliceProbe);
  ASSERT_EQ(Accept(probe), Y_HR_S_OK);
  EXPECT_EQ(Verify(kAlice, 2).result, Y_HR_S_OK);
  EXPECT_EQ(Verify(kAlice, 2).result, Y_HR_S_OK);
  Found f = Identify();
  EXPECT_EQ(f.result, Y_HR_S_OK);
  EXPECT_TRUE(yhost::IdentitiesEqual(f.identity, kAlice));
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(storage_.records[i].templateBlob, before[i]) << i;
}

TEST_F(EngineRoadTest, DatabasesWithoutTemplates) {
  Y_SKIP_WITHOUT_TEST_DATA();
  std::vector<uint8_t> probe = Sample(kAliceProbe);
  ASSERT_EQ(Accept(probe), Y_HR_S_OK);
  for (const EmptyDatabaseCase& c : kEmptyDatabaseCases) {
    storage_.records.clear();
    storage_.emptyAnswer = c.answer;
    // The anti-replay record is the probe's own finger: skipped all the same.
    if (c.antiReplayOnly) Enroll(AntiReplayIdentity, 0xF0, kAliceProbe);
    EXPECT_EQ(Identify().result, c.identify) << c.name;
  }
}

TEST_F(EngineRoadTest, ReplaysAndEnrollmentSamples) {
  Y_SKIP_WITHOUT_TEST_DATA();
  EnrollTwo();
  std::vector<uint8_t> first = Sample(kAliceProbe);
  uint32_t reject = 0;
  ASSERT_EQ(Accept(first, WINBIO_PURPOSE_VERIFY, &reject), Y_HR_S_OK);
  // The anti-replay record holds the sample's minutiae, scrambled.
  const yhost::StoredRecord* pStored = AntiReplayRecord();
  ASSERT_NE(pStored, nullptr);
  EXPECT_EQ(pStored->subFactor, 0xF0);
  HYFRecord hClear = nullptr;
  EXPECT_LT(YFRecordCreateFromMemory(pStored->templateBlob.data(), pStored->templateBlob.size(), 0, nullptr, &hClear),
            0)
      << "the blob must not load unscrambled";
  std::vector<uint8_t> unscrambled = pStored->templateBlob;
  StoredTemplateScramble(unscrambled.data(), unscrambled.size(), AdapterVendorFormat);
  HYFRecord hBack = nullptr;
  Y_ASSERT_OK(YFRecordCreateFromMemory(unscrambled.data(), unscrambled.size(), 0, nullptr, &hBack));
  YInt32 count = 0;
  YFRecordGetMinutiaCount(hBack, &count);
  EXPECT_GT(count, 7);
  YObjectUnref(hBack);
  // The same frame once more, in a capture of its own.
  std::vector<uint8_t> again = Sample(kAliceProbe);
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
  // Another impression of the finger is no replay; it replaces the record.
  std::vector<uint8_t> other = Sample(kAliceOther);
  EXPECT_EQ(Accept(other, WINBIO_PURPOSE_VERIFY, &reject), Y_HR_S_OK);
  int records = 0;
  for (const auto& r : storage_.records) records += IsAntiReplayIdentity(&r.identity) ? 1 : 0;
  EXPECT_EQ(records, 1);
}

TEST_F(EngineRoadTest, MalformedSampleSizesAndTrailers) {
  Y_SKIP_WITHOUT_TEST_DATA();
  EnrollTwo();
  std::vector<uint8_t> good = Sample(kAliceProbe);
  ASSERT_EQ(Accept(good), Y_HR_S_OK);
  std::vector<uint8_t> held(Engine()->SampleBuffer, Engine()->SampleBuffer + Engine()->SamplePayloadLength);
  auto put32 = [](std::vector<uint8_t>& s, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  struct Case {
    const char* name;
    size_t at;
    uint32_t value;
  };
  const Case cases[] = {
      {"BlockLength below 56", 120, 40},
      {"BlockLength past the sample", 120, static_cast<uint32_t>(good.size())},
      {"Offset past the end", 12, static_cast<uint32_t>(good.size())},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bad = good;
    put32(bad, c.at, c.value);
    uint32_t reject = 0;
    EXPECT_EQ(Accept(bad, WINBIO_PURPOSE_VERIFY, &reject), WINBIO_E_BAD_CAPTURE) << c.name;
    EXPECT_EQ(reject, WINBIO_FP_POOR_QUALITY) << c.name;
    EXPECT_TRUE(std::equal(held.begin(), held.end(), Engine()->SampleBuffer)) << c.name;
  }
  // A long trailer (junk after the real one), then a regular sample: the
  // regular record's own trailer is the one imported.
  std::vector<uint8_t> longer = good;
  longer.resize(good.size() + 4000, 0x5C);
  put32(longer, 120, static_cast<uint32_t>(longer.size() - 80));
  Accept(longer, WINBIO_PURPOSE_ENROLL);
  std::vector<uint8_t> next = Sample(kAliceOther);
  ASSERT_EQ(Accept(next), Y_HR_S_OK);
  EXPECT_EQ(Engine()->SampleBufferSize, longer.size() - 136) << "the capacity only grows";
  ASSERT_NE(Engine()->Channel, nullptr);
  EXPECT_EQ(Engine()->Channel->TrailerLength, next.size() - 136 - 92160);
  EXPECT_EQ(Verify(kAlice, 2).result, Y_HR_S_OK);
}

TEST_F(EngineRoadTest, ContextStatesAndABlankFrame) {
  Y_SKIP_WITHOUT_TEST_DATA();
  auto duplicate = table_->CheckForDuplicate;
  WINBIO_IDENTITY identity{};
  uint8_t subFactor = 0;
  YServiceBoolean isDuplicate = 0;
  EXPECT_EQ(duplicate(&engineLine_, &identity, &subFactor, &isDuplicate), WINBIO_E_INVALID_DEVICE_STATE)
      << "no enrollment";
  WINBIO_PIPELINE bare{};
  bare.EngineInterface = table_;
  storage_.AttachTo(&bare);
  EXPECT_EQ(duplicate(&bare, &identity, &subFactor, &isDuplicate), WINBIO_E_INVALID_DEVICE_STATE);
  EXPECT_EQ(Identify(&bare).result, WINBIO_E_INVALID_DEVICE_STATE);
  storage_.AttachTo(&engineLine_);
  // A blank frame is accepted, then refused as a bad capture.
  EnrollTwo();
  std::vector<uint8_t> blank = Sample(std::vector<uint8_t>(kWideFrameBytes, 230));
  uint32_t reject = 0;
  EXPECT_EQ(Accept(blank, WINBIO_PURPOSE_VERIFY, &reject), Y_HR_S_OK);
  EXPECT_EQ(reject, 0u);
  Verdict v = Verify(kAlice, 2);
  EXPECT_EQ(v.result, WINBIO_E_BAD_CAPTURE);
  EXPECT_EQ(v.reject, WINBIO_FP_POOR_QUALITY);
}

TEST_F(EngineRoadTest, NarrowFramesExportAndControl) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Enroll(kAlice, 2, kAliceEnrolled, {}, kNarrowWidth);
  std::vector<uint8_t> probe = Sample(kAliceProbe, kNarrowWidth);
  ASSERT_EQ(Accept(probe), Y_HR_S_OK);
  Verdict v = Verify(kAlice, 2);
  EXPECT_EQ(v.result, Y_HR_S_OK);
  EXPECT_EQ(v.match, 1);
  auto exportData = table_->ExportEngineData;
  WINBIO_BIR* pBir = nullptr;
  size_t size = 0;
  EXPECT_EQ(exportData(&engineLine_, 0x40, &pBir, &size), Y_HR_E_INVALIDARG);
  ASSERT_EQ(exportData(&engineLine_, WINBIO_DATA_FLAG_RAW, &pBir, &size), Y_HR_S_OK);
  EXPECT_EQ(size, 46232u);
  EXPECT_EQ(pBir->StandardDataBlock.Size, 32456u);
  YPlatformGlobalFree(pBir);
  auto control = table_->ControlUnit;
  uint8_t send[4] = {}, receive[4] = {};
  size_t received = 0;
  uint32_t status = 0;
  EXPECT_EQ(control(&engineLine_, 0x7FFFFFFEu, send, 4, receive, 4, &received, &status), Y_HR_S_OK);
  EXPECT_EQ(control(&engineLine_, 0x7FFFFFFFu, send, 4, receive, 4, &received, &status), Y_HR_E_INVALIDARG);
}

// Truncations and bit flips of a real sample record: a clean code every
// time, the real extractor behind them.
TEST_F(EngineRoadTest, AcceptSampleDataFuzz) {
  Y_SKIP_WITHOUT_TEST_DATA();
  ExpectCleanCodesUnderFuzz(Sample(kAliceProbe), 24, 4242);
}

#if !defined(Y_ENGINE_FROM_DLL)
// A minutiae set of a record: 0 the main set, 1 the first additional
// (Inverted) set; empty when the record has none.
std::vector<YFMinutia> SetOf(HYFRecord hRecord, YInt32 k) {
  std::vector<YFMinutia> set;
  HYFSubRecord hSet = nullptr;
  if (Y_FAILED(YFRecordGetSubRecordRaw(hRecord, k, &hSet)) || hSet == nullptr) return set;
  YInt32 n = 0;
  YFSubRecordGetMinutiaCount(hSet, &n);
  set.resize(static_cast<size_t>(n));
  for (YInt32 i = 0; i < n; ++i) YFSubRecordGetMinutia(hSet, i, &set[i]);
  return set;
}

void ExpectSameSet(const std::vector<YFMinutia>& a, const std::vector<YFMinutia>& b, const char* what) {
  ASSERT_EQ(a.size(), b.size()) << what;
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].X, b[i].X) << what << " " << i;
    EXPECT_EQ(a[i].Y, b[i].Y) << what << " " << i;
    EXPECT_EQ(a[i].Type == 3 ? 0 : a[i].Type, b[i].Type) << what << " " << i;
    EXPECT_EQ(a[i].Angle, b[i].Angle) << what << " " << i;
    EXPECT_EQ(a[i].Quality, b[i].Quality) << what << " " << i;
    EXPECT_EQ(a[i].Curvature, b[i].Curvature) << what << " " << i;
    EXPECT_EQ(a[i].G, b[i].G) << what << " " << i;
  }
}

std::vector<YFMinutia> SetOf(const CompactMinutia* p, uint8_t count) {
  std::vector<YFMinutia> set(count);
  for (uint8_t i = 0; i < count; ++i) {
    set[i].X = p[i].X;
    set[i].Y = p[i].Y;
    set[i].Type = static_cast<YFMinutiaType>(p[i].type);
    set[i].Angle = p[i].angle;
    set[i].Quality = p[i].quality;
    set[i].Curvature = p[i].curvature;
    set[i].G = p[i].G;
  }
  return set;
}

// Extracted records of the sensor capture and of synthetic images through
// the stored form, the compact template and back: the main and the second
// set stay equal field by field, the product type follows the reader's
// rules, and the compact form matches the original.
TEST(RecordFormsOnTheRoadTest, ExtractedRecordsThroughTheCompactForm) {
  Y_SKIP_WITHOUT_TEST_DATA();
  struct Case {
    const char* file;
    float ppi;
  };
  const Case cases[] = {{"/sensor-captures/capture-05-256x180.bmp", 385.0f},
                        {"/fingerprints/synthetic-10x8/101_1.bmp", 500.0f},
                        {"/fingerprints/synthetic-10x8/104_5.bmp", 500.0f},
                        {"/fingerprints/synthetic-10x8/108_8.bmp", 500.0f}};
  HYMatcher hMatcher = nullptr;
  Y_ASSERT_OK(YMCreate(&hMatcher));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ysim::GrayBmp bmp;
    std::string error;
    ASSERT_TRUE(ysim::ReadGrayBmp(std::string(Y_TEST_DATA_DIR) + c.file, &bmp, &error)) << error;
    HYObject hImage = yhost::GrayImage(bmp.pixels.data(), static_cast<uint32_t>(bmp.width),
                                       static_cast<uint32_t>(bmp.height), c.ppi);
    ASSERT_NE(hImage, nullptr);
    HYFExtractor hExtractor = nullptr;
    HYFRecord hRecord = nullptr;
    YfeExtractionStatus status = 0;
    Y_ASSERT_OK(YfeCreate(&hExtractor));
    Y_ASSERT_OK(YfeExtract(hExtractor, hImage, 0, 0, &status, &hRecord));
    YObjectUnref(hExtractor);
    YObjectUnref(hImage);
    ASSERT_EQ(status, yfeesTemplateCreated);
    HYObject hStored = nullptr;
    Y_ASSERT_OK(YObjectSaveToBuffer(hRecord, 0, &hStored));
    void* p = nullptr;
    YSizeType n = 0;
    YBufferGetPtr(hStored, &p);
    YBufferGetSize(hStored, &n);
    YUInt8 major = 0, minor = 0;
    YFRecordGetStoredVersion(p, n, &major, &minor);
    EXPECT_EQ(major, 2);
    CompactTemplate* t = nullptr;
    ASSERT_EQ(CompactTemplateReadYfr(static_cast<const uint8_t*>(p), n, &t), 0);
    std::vector<YFMinutia> main = SetOf(hRecord, 0), second = SetOf(hRecord, 1);
    std::printf("%s: %zu main, %zu second minutiae\n", c.file, main.size(), second.size());
    EXPECT_GT(main.size(), 7u);
    ExpectSameSet(main, SetOf(t->mainMinutiae, t->mainCount), "read main");
    ExpectSameSet(second, SetOf(t->secondMinutiae, t->secondCount), "read second");
    YFMinutiaFormat format = 0;
    YUInt16 productType = 0;
    YFRecordGetMinutiaFormat(hRecord, &format);
    YFRecordGetCbeffProductType(hRecord, &productType);
    bool curvatureAndG = (format & 6) == 6;
    EXPECT_EQ(t->productType, curvatureAndG ? productType : 0);
    EXPECT_EQ(t->hasSecondSet, 0);
    // Written back with the second set, loaded by the records module.
    t->hasSecondSet = t->secondCount > 0 ? 1 : 0;
    size_t size = 0;
    ASSERT_EQ(CompactTemplateGetYfrSize(t, &size), 0);
    std::vector<uint8_t> compact(size);
    ASSERT_EQ(CompactTemplateWriteYfr(t, compact.data(), &size), 0);
    CompactTemplateFree(t);
    HYFRecord hBack = nullptr;
    Y_ASSERT_OK(YFRecordCreateFromMemory(compact.data(), compact.size(), 0, nullptr, &hBack));
    ExpectSameSet(main, SetOf(hBack, 0), "written main");
    ExpectSameSet(second, SetOf(hBack, 1), "written second");
    YFRecordGetCbeffProductType(hBack, &productType);
    EXPECT_EQ(productType, 512);
    YObjectUnref(hBack);
    // The compact form against the original.
    HYObject hCompact = nullptr;
    Y_ASSERT_OK(YBufferCreateFromPtr(compact.data(), compact.size(), 0, &hCompact));
    YInt32 score = 0;
    Y_EXPECT_OK(YMVerifyExFromBuffer(hMatcher, hStored, hCompact, nullptr, &score));
    std::printf("%s: compact form against the original scores %d\n", c.file, score);
    EXPECT_GE(score, 48);
    YObjectUnref(hCompact);
    YObjectUnref(hStored);
    YObjectUnref(hRecord);
  }
  YObjectUnref(hMatcher);
}
#endif

}  // namespace
