// Generalisation and the derived records, on records built from the peer's
// minutiae of the synthetic set (and moved copies of them, whose alignment
// is known) and on hand-made sub-records and matching details.
#include "biometrics/extraction/tests/fingerprint_images.h"
#include "biometrics/matching/matching_internal.h"
#include "media/image.h"
#include "testing/test_data.h"
#include "tools/xyt/xyt_reader.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

namespace {

using yextest::Ref;

// Besides sizing the records, these bounds drive Moved, which turns points about the centre (144,
// 192) and drops those that land outside 288 x 384. A record of another size, as HandMade builds,
// passes its own width and height to MakeRecord.
constexpr YUInt16 kWidth = 288;
constexpr YUInt16 kHeight = 384;

// Reads the minutiae stored beside the synthetic images; the reader is given the image height
// along with the path. A failed read is recorded as a test failure but does not stop the caller,
// which then works on whatever the vector holds.
std::vector<YFMinutia> PeerMinutiae(int finger, int impression) {
  char name[64];
  std::snprintf(name, sizeof name, "/fingerprints/synthetic-10x8-peer/%d_%d.xyt", finger, impression);
  std::vector<YFMinutia> minutiae;
  EXPECT_TRUE(yxyt::ReadMinutiae(std::string(Y_TEST_DATA_DIR) + name, kHeight, &minutiae)) << name;
  return minutiae;
}

// A finger record of the synthetic set's image size holding the minutiae.
void MakeRecord(const std::vector<YFMinutia>& minutiae, Ref* pRecord, YUInt16 width = kWidth,
                YUInt16 height = kHeight) {
  Y_ASSERT_OK(YFRecordCreate(Y_FALSE, width, height, 500, 500, 0, pRecord->out()));
  // The format is chosen while the record is still empty, before the first minutia goes in. The
  // merge tests depend on qualities being held, since they read an averaged quality back.
  Y_ASSERT_OK(YFRecordSetMinutiaFormat(pRecord->get(), yfmfHasQuality));
  for (const YFMinutia& m : minutiae) Y_ASSERT_OK(YFRecordAddMinutia(pRecord->get(), &m));
}

// Copies the minutiae out one by one through the public getters, so the result stays valid after
// the record is released. n starts at 0, so a count that cannot be read gives an empty vector next
// to the recorded failure.
std::vector<YFMinutia> MinutiaeOf(HYFRecord hRecord) {
  YInt32 n = 0;
  Y_EXPECT_OK(YFRecordGetMinutiaCount(hRecord, &n));
  std::vector<YFMinutia> minutiae(static_cast<size_t>(n));
  for (YInt32 i = 0; i < n; ++i) Y_EXPECT_OK(YFRecordGetMinutia(hRecord, i, &minutiae[static_cast<size_t>(i)]));
  return minutiae;
}

// The minutiae turned by `turn` angle units about the image centre and moved
// by (dx, dy), every dropEvery-th from dropFrom on (and those the move puts
// outside the image) left out.
std::vector<YFMinutia> Moved(const std::vector<YFMinutia>& minutiae, int turn, int dx, int dy, int dropEvery,
                             int dropFrom) {
  // An angle unit is 1/256 of a full circle, so 128 units make pi. A turn of 64 is a quarter
  // circle, and the turn of 3 used by FiveImpressions is about 4.2 degrees.
  const double a = turn * 3.14159265358979323846 / 128;
  std::vector<YFMinutia> out;
  for (size_t i = 0; i < minutiae.size(); ++i) {
    // With dropEvery 5 and dropFrom 2 this leaves out indexes 2, 7, 12 and so on. A dropEvery of 0
    // drops nothing, and the test before the modulo also keeps it from dividing by zero.
    if (dropEvery > 0 && static_cast<int>(i) >= dropFrom && (static_cast<int>(i) - dropFrom) % dropEvery == 0) continue;
    YFMinutia m = minutiae[i];
    double x = m.X - kWidth / 2.0, y = m.Y - kHeight / 2.0;
    // Rounding to whole pixels shifts a point by up to half a pixel on each axis, so a moved copy
    // carried back does not land exactly on its origin. IsNear allows for this with its tolerance.
    long nx = std::lround(kWidth / 2.0 + x * std::cos(a) - y * std::sin(a) + dx);
    long ny = std::lround(kHeight / 2.0 + x * std::sin(a) + y * std::cos(a) + dy);
    // The bounds are tested on the signed values, before the casts below. A point at -3 cast to 16
    // bits first would become 65533 and no longer look negative.
    if (nx < 0 || ny < 0 || nx >= kWidth || ny >= kHeight) continue;
    m.X = static_cast<YUInt16>(nx);
    m.Y = static_cast<YUInt16>(ny);
    // The cast to eight bits wraps the angle around the circle: 250 turned by 10 gives 260, stored
    // as 4, and 2 turned by -4 gives 254.
    m.Angle = static_cast<YUInt8>(m.Angle + turn);
    out.push_back(m);
  }
  return out;
}

// Five records of one finger: 101_1's minutiae as they are, then four moved
// copies that each lack a different fifth of them and all lack minutia 0.
std::deque<Ref> FiveImpressions() {
  // The copies start dropping at 1, 2, 3 and 4 in steps of 5, so an index other than 0 is dropped
  // by at most one of them. Any two copies together with the full record therefore hold it at
  // least twice, unless a move pushed it out of the image. The merge tests rest on this.
  std::vector<YFMinutia> base = PeerMinutiae(101, 1);
  std::deque<Ref> records(5);
  MakeRecord(base, &records[0]);
  const int moves[4][3] = {{3, 4, -2}, {-4, -3, 5}, {6, 2, 3}, {-2, -5, -4}};
  for (int k = 0; k < 4; ++k) {
    std::vector<YFMinutia> moved = Moved(base, moves[k][0], moves[k][1], moves[k][2], 5, k + 1);
    // Index 0 lies below each dropFrom used here, so it is still the first element and this
    // removes exactly that minutia. That holds as long as the move keeps it inside the image; new
    // moves have to respect this.
    moved.erase(moved.begin());
    MakeRecord(moved, &records[static_cast<size_t>(k + 1)]);
  }
  return records;
}

// The handles are borrowed: the deque has to outlive the vector. A count above the number of
// records starts again from the front, so ten handles from five records name each record twice.
std::vector<HYFRecord> Handles(const std::deque<Ref>& records, size_t count) {
  std::vector<HYFRecord> handles;
  for (size_t i = 0; i < count; ++i) handles.push_back(records[i % records.size()].get());
  return handles;
}

// Asks for the size first and then saves into a buffer of that size, so the same flags must go to
// both calls. By default the block orientations are included, which lets a byte comparison of two
// records cover the grid too; Score passes 0 to leave them out.
std::vector<YUInt8> Stored(HYFRecord hRecord, YUInt32 flags = YFR_SAVE_BLOCK_ORIENTATIONS) {
  YSizeType size = 0;
  Y_EXPECT_OK(YObjectGetSize(hRecord, flags, &size));
  std::vector<YUInt8> bytes(size);
  Y_EXPECT_OK(YObjectSaveToMemory(hRecord, bytes.data(), bytes.size(), flags, &size));
  return bytes;
}

// Hands the value over as a 64-bit integer and returns the result code unchecked, so the caller
// has to assert it. A setting that silently failed would leave a test running with the defaults.
YResult SetParameter(HYObject h, YInt32 id, YInt64 value) {
  return YObjectSetParameter(h, 0, Y_PARAMETER_CODE(id, 0, Y_PARAMETER_KIND_VALUE), Y_TYPE_ID_INT64, &value,
                             sizeof value);
}

// These are parameter ids for SetParameter, not the settings themselves: a threshold of 60 is set
// by passing id 300 with value 60.
constexpr YInt32 kGeneralizationThreshold = 300;
constexpr YInt32 kGeneralizationMinMinutiaCount = 319;
constexpr YInt32 kGeneralizationBestTemplateCount = 310;

// What one call of YfeGeneralize gave back. The Ref owns the record and releases it with the
// outcome, so the tests take a new Outcome for each call instead of reusing one.
struct Outcome {
  YResult result;
  YfeExtractionStatus status;
  YInt32 baseIndex;
  Ref record;
};

void Generalize(HYObject hExtractor, const std::vector<HYFRecord>& records, Outcome* pOut) {
  pOut->status = 0;
  // 99 is outside the range of possible indexes for at most ten records and differs from the -1
  // reported when there is no record. A call that forgot to write the index is therefore noticed
  // by either check.
  pOut->baseIndex = 99;
  pOut->result = YfeGeneralize(hExtractor, static_cast<YInt32>(records.size()), records.data(), &pOut->status,
                               &pOut->baseIndex, pOut->record.out());
}

// An outcome that is not a failure but gives no record.
void ExpectNoRecord(const Outcome& out, YfeExtractionStatus status) {
  Y_EXPECT_OK(out.result);
  EXPECT_EQ(status, out.status);
  EXPECT_EQ(-1, out.baseIndex);
  EXPECT_EQ(nullptr, out.record.get());
}

// Each test gets its own extractor, so parameters one test changes do not reach the next. When the
// data folder is absent SetUp skips, and GoogleTest then does not run the test body.
class GeneralizeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Y_SKIP_WITHOUT_TEST_DATA();
    Y_ASSERT_OK(YfeCreate(extractor_.out()));
  }
  Ref extractor_;
};

TEST_F(GeneralizeTest, ArgumentsAreCheckedInOrder) {
  std::deque<Ref> records = FiveImpressions();
  std::vector<HYFRecord> three = Handles(records, 3);
  Ref palmExtractor;
  Y_ASSERT_OK(YfeCreateEx(Y_TRUE, palmExtractor.out()));
  Ref palm;
  Y_ASSERT_OK(YFRecordCreate(Y_TRUE, kWidth, kHeight, 500, 500, 0, palm.out()));
  // In all three vectors the first element that does not suit the extractor comes after one that
  // does: the null sits at index 1, the record of the other kind at index 2. A check that looked
  // at the first element alone would let them pass.
  std::vector<HYFRecord> withNull = {three[0], nullptr, three[2]};
  std::vector<HYFRecord> withPalm = {three[0], three[1], palm.get()};
  std::vector<HYFRecord> palms = {palm.get(), palm.get(), three[0]};
  struct Case {
    const char* name;
    HYObject hExtractor;
    YInt32 count;
    const HYFRecord* records;
    // These say which output pointers the call receives; false passes null for that one.
    bool status, index, record;
    YResult code;
    const char16_t* message;
    const char16_t* paramName;
  };
  // The counts 2 and 11 lie just outside the accepted range of 3 to 10, whose two ends the next
  // test covers. Only three handles stand behind the count of 11, so the count has to be refused
  // before the elements are read. The texts are compared as written, including the two spellings
  // arHRecords and arhRecords.
  const Case cases[] = {
      {"extractor", nullptr, 3, three.data(), true, true, true, Y_E_ARGUMENT_NULL, u"hExtractor is NULL", u"hExtractor"},
      {"records", extractor_.get(), 3, nullptr, true, true, true, Y_E_ARGUMENT_NULL, u"arHRecords is NULL",
       u"arHRecords"},
      {"phRecord", extractor_.get(), 3, three.data(), true, true, false, Y_E_ARGUMENT_NULL, u"phRecord is NULL",
       u"phRecord"},
      {"index", extractor_.get(), 3, three.data(), true, false, true, Y_E_ARGUMENT_NULL, u"pBaseTemplateIndex is NULL",
       u"pBaseTemplateIndex"},
      {"status", extractor_.get(), 3, three.data(), false, true, true, Y_E_ARGUMENT_NULL, u"pExtractionStatus is NULL",
       u"pExtractionStatus"},
      {"two", extractor_.get(), 2, three.data(), true, true, true, Y_E_ARGUMENT_OUT_OF_RANGE,
       u"recordCount is out of range", u"recordCount"},
      {"eleven", extractor_.get(), 11, three.data(), true, true, true, Y_E_ARGUMENT_OUT_OF_RANGE,
       u"recordCount is out of range", u"recordCount"},
      {"null element", extractor_.get(), 3, withNull.data(), true, true, true, Y_E_ARGUMENT_NULL,
       u"One of arhRecords elements is NULL", u"arhRecords"},
      {"palm record", extractor_.get(), 3, withPalm.data(), true, true, true, Y_E_INVALID_ARGUMENT,
       u"One of elements in arhRecords is non-palm and the specified hExtractor is palm or vice versa", nullptr},
      {"finger record", palmExtractor.get(), 3, palms.data(), true, true, true, Y_E_INVALID_ARGUMENT,
       u"One of elements in arhRecords is non-palm and the specified hExtractor is palm or vice versa", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    YfeExtractionStatus status = 0;
    YInt32 index = 99;
    // A non-null value that is no record, there to show that the call overwrites it with null. It
    // must not be used as a handle.
    HYFRecord hRecord = reinterpret_cast<HYFRecord>(&status);
    EXPECT_EQ(c.code, YfeGeneralize(c.hExtractor, c.count, c.records, c.status ? &status : nullptr,
                                    c.index ? &index : nullptr, c.record ? &hRecord : nullptr));
    ytest::ExpectLastError(c.code, c.message, c.paramName);
    // The outputs are checked in the cases where all pointers were given: the two counts, the null
    // element and the two mixed kinds. These must report no record and index -1. In the
    // null-pointer cases nothing is claimed about the outputs.
    if (c.record && c.index && c.status && c.hExtractor != nullptr && c.records != nullptr) {
      EXPECT_EQ(nullptr, hRecord);
      EXPECT_EQ(-1, index);
    }
  }
}

TEST_F(GeneralizeTest, ThreeAndTenRecordsAreAccepted) {
  std::deque<Ref> records = FiveImpressions();
  // Ten handles come from five records, so each appears twice and the base may be either of two
  // equal entries. The test therefore checks only the range of the index, not its value.
  for (size_t count : {3u, 10u}) {
    SCOPED_TRACE(count);
    Outcome out;
    Generalize(extractor_.get(), Handles(records, count), &out);
    Y_EXPECT_OK(out.result);
    EXPECT_EQ(yfeesTemplateCreated, out.status);
    EXPECT_NE(nullptr, out.record.get());
    EXPECT_GE(out.baseIndex, 0);
    EXPECT_LT(out.baseIndex, static_cast<YInt32>(count));
  }
}

// Finger detail objects with the given scores, row-major n x n.
std::deque<Ref> DetailsWithScores(const std::vector<YInt32>& scores, YInt32 n) {
  std::deque<Ref> details(scores.size());
  // Element i stands for row i / n and column i % n. The diagonal, a record against itself, stays
  // null. For n = 2 the scores {0, 5, 0, 0} put 5 at row 0, column 1 and 0 at row 1, column 0.
  for (YInt32 i = 0; i < n * n; ++i) {
    if (i / n == i % n) continue;
    Y_EXPECT_OK(YFMatchingDetailsCreate(Y_FALSE, 0, 0, 0, 0, 0, 0, details[static_cast<size_t>(i)].out()));
    YMatchingDetailsBaseOfUnchecked(details[static_cast<size_t>(i)].get())->score = scores[static_cast<size_t>(i)];
  }
  return details;
}

TEST_F(GeneralizeTest, RankingTieGoesToTheLaterRecordAndTheCountIsChecked) {
  std::deque<Ref> records = FiveImpressions();
  // This test calls the inner function directly. It takes stored records and ready-made details,
  // which allows two records where YfeGeneralize demands three, and scores chosen by hand instead
  // of ones from a matcher.
  std::vector<std::vector<YUInt8>> stored = {Stored(records[0].get()), Stored(records[1].get())};
  const void* templates[2] = {stored[0].data(), stored[1].data()};
  YSizeType sizes[2] = {stored[0].size(), stored[1].size()};
  // Totals (-5, -5): the record at index 1 ranks first.
  std::deque<Ref> details = DetailsWithScores({0, 5, 0, 0}, 2);
  // F borrows the handles from details, so details must stay alive through the calls below.
  HYMatchingDetails F[4] = {nullptr, details[1].get(), details[2].get(), nullptr};
  Ref result;
  YInt32 base = 99;
  Y_ASSERT_OK(YFGeneralizeRecords(Y_FALSE, 2, templates, sizes, F, 1, 0, result.out(), &base));
  EXPECT_EQ(1, base);
  ASSERT_NE(nullptr, result.get());
  // With a best count of 1 nothing is merged: the result is the winning record, byte for byte.
  EXPECT_EQ(stored[1], Stored(result.get()));
  // A threshold above a score of the chosen records: no record.
  Ref none;
  // Both records are chosen now, and their scores are 5 and 0. The 0 is below the threshold of 1,
  // so the call succeeds without a record, and base, left at 1 by the call before, has to become
  // -1.
  Y_ASSERT_OK(YFGeneralizeRecords(Y_FALSE, 2, templates, sizes, F, 2, 1, none.out(), &base));
  EXPECT_EQ(nullptr, none.get());
  EXPECT_EQ(-1, base);
  // With two records the best count may be 1 or 2; 0 and 3 are the nearest values outside that
  // range.
  for (YInt32 m : {0, 3}) {
    SCOPED_TRACE(m);
    EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YFGeneralizeRecords(Y_FALSE, 2, templates, sizes, F, m, 0, none.out(), &base));
    ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"bestTemplateCount is out of range", u"bestTemplateCount");
  }
}

TEST_F(GeneralizeTest, BestCountOneCopiesTheBestRecordOrFailsOnALowScore) {
  std::deque<Ref> records = FiveImpressions();
  std::vector<HYFRecord> handles = Handles(records, 5);
  Outcome out;
  Generalize(extractor_.get(), handles, &out);
  Y_ASSERT_OK(out.result);
  ASSERT_EQ(yfeesTemplateCreated, out.status);
  ASSERT_GE(out.baseIndex, 0);
  EXPECT_EQ(Stored(handles[static_cast<size_t>(out.baseIndex)]), Stored(out.record.get()));
  // Another finger's impression scores below the threshold at once.
  Ref other;
  MakeRecord(PeerMinutiae(102, 1), &other);
  // Four of the five records still belong to one finger. A single foreign one is enough to make
  // the whole call report a failed matching, rather than being left out of the ranking.
  handles[3] = other.get();
  Outcome failed;
  Generalize(extractor_.get(), handles, &failed);
  ExpectNoRecord(failed, yfeesMatchingFailed);
}

// Whether a minutia lies within 2 pixels and 3 angle units of one of others.
bool IsNear(const YFMinutia& m, const std::vector<YFMinutia>& others) {
  for (const YFMinutia& o : others) {
    // Angles lie on a circle of 256 units, so a plain difference of 253 or more is a small one
    // across zero: 254 and 1 differ by 253 but are 3 units apart. The subtractions are done as
    // int, so the coordinates' unsigned type does not wrap.
    int da = std::abs(static_cast<int>(m.Angle) - o.Angle);
    if (std::abs(m.X - o.X) <= 2 && std::abs(m.Y - o.Y) <= 2 && (da <= 3 || da >= 253)) return true;
  }
  return false;
}

TEST_F(GeneralizeTest, BestCountThreeMergesTheMinutiaeTwoOfThreeRecordsShare) {
  std::deque<Ref> records = FiveImpressions();
  // With three best records the extractor takes its merging path instead of copying the best one.
  Y_ASSERT_OK(SetParameter(extractor_.get(), kGeneralizationBestTemplateCount, 3));
  Outcome out;
  Generalize(extractor_.get(), Handles(records, 5), &out);
  Y_ASSERT_OK(out.result);
  ASSERT_EQ(yfeesTemplateCreated, out.status);
  // The full record matches every other best and is the base.
  ASSERT_EQ(0, out.baseIndex);
  std::vector<YFMinutia> base = MinutiaeOf(records[0].get());
  std::vector<YFMinutia> merged = MinutiaeOf(out.record.get());
  // Each of the others lacks a fifth of the minutiae: most survive, every
  // merged one lies at a base minutia, and minutia 0, which only the base
  // holds, is gone.
  EXPECT_GE(merged.size() * 10, base.size() * 7);
  // Multiplying both sides keeps the 70 percent limit in whole numbers: a base of 40 minutiae
  // needs at least 28 merged ones. The margin leaves room for minutiae that were dropped by one
  // chosen copy and pushed out of the image in the other, or not paired by the matcher.
  EXPECT_LE(merged.size(), base.size());
  for (const YFMinutia& m : merged) {
    // The base list without its first element is searched here, then the first element alone
    // below. Together they show that a minutia held by one record does not get through the merge.
    EXPECT_TRUE(IsNear(m, std::vector<YFMinutia>(base.begin() + 1, base.end())))
        << m.X << " " << m.Y << " " << static_cast<int>(m.Angle);
    EXPECT_FALSE(IsNear(m, {base[0]}));
  }
  // Scores below the threshold among the three, and too few merged minutiae.
  Y_ASSERT_OK(SetParameter(extractor_.get(), kGeneralizationThreshold, 100000));
  Outcome failed;
  Generalize(extractor_.get(), Handles(records, 5), &failed);
  ExpectNoRecord(failed, yfeesMatchingFailed);
  // The threshold has to come back down first, or the call would stop at the scores again. Asking
  // for one minutia more than the same merge just gave then makes the count the reason for the
  // refusal.
  Y_ASSERT_OK(SetParameter(extractor_.get(), kGeneralizationThreshold, 60));
  Y_ASSERT_OK(SetParameter(extractor_.get(), kGeneralizationMinMinutiaCount, static_cast<YInt64>(merged.size() + 1)));
  Outcome few;
  Generalize(extractor_.get(), Handles(records, 5), &few);
  ExpectNoRecord(few, yfeesTooFewMinutiae);
}

TEST_F(GeneralizeTest, ResultKeepsTheBaseHeaderSingularPointsAndBlockOrientations) {
  std::deque<Ref> records = FiveImpressions();
  // Each record gets values made from its index, so the result shows which record they came from.
  // For base 2 the quality is 42, the core lies at X 102 with angle 32, the delta at X 62 and the
  // grid starts with 2.
  for (YInt32 i = 0; i < 5; ++i) {
    HYFRecord h = records[static_cast<size_t>(i)].get();
    Y_ASSERT_OK(YFRecordSetQuality(h, static_cast<YUInt8>(40 + i)));
    Y_ASSERT_OK(YFRecordSetG(h, static_cast<YUInt8>(70 + i)));
    YFCore core = {static_cast<YUInt16>(100 + i), 150, 30 + i};
    Y_ASSERT_OK(YFRecordAddCore(h, &core));
    YFDelta delta = {static_cast<YUInt16>(60 + i), 200, 10, 20, -1};
    Y_ASSERT_OK(YFRecordAddDelta(h, &delta));
    const YUInt8 grid[6] = {static_cast<YUInt8>(i), 10, 20, 30, 40, 50};
    Y_ASSERT_OK(YFRecordSetBlockOrientations(h, 3, 2, grid, 6));
  }
  // A count of 1 takes the copying path and 3 the merging path. Both have to carry over the
  // header, singular points and grid of the record that baseIndex names.
  for (YInt64 count : {1, 3}) {
    SCOPED_TRACE(count);
    Y_ASSERT_OK(SetParameter(extractor_.get(), kGeneralizationBestTemplateCount, count));
    Outcome out;
    Generalize(extractor_.get(), Handles(records, 5), &out);
    ASSERT_EQ(yfeesTemplateCreated, out.status);
    HYFRecord hBase = records[static_cast<size_t>(out.baseIndex)].get();
    HYFRecord hResult = out.record.get();
    YUInt8 a = 0, b = 1;
    Y_ASSERT_OK(YFRecordGetQuality(hBase, &a));
    Y_ASSERT_OK(YFRecordGetQuality(hResult, &b));
    EXPECT_EQ(a, b);
    Y_ASSERT_OK(YFRecordGetG(hBase, &a));
    Y_ASSERT_OK(YFRecordGetG(hResult, &b));
    EXPECT_EQ(a, b);
    YFCore cores[2] = {};
    YFDelta deltas[2] = {};
    ASSERT_EQ(1, YFRecordGetCores(hResult, cores, 2));
    EXPECT_EQ(100 + out.baseIndex, cores[0].X);
    EXPECT_EQ(30 + out.baseIndex, cores[0].Angle);
    ASSERT_EQ(1, YFRecordGetDeltas(hResult, deltas, 2));
    EXPECT_EQ(60 + out.baseIndex, deltas[0].X);
    YInt32 boWidth = 0, boHeight = 0;
    YUInt8* pGrid = nullptr;
    Y_ASSERT_OK(YFRecordGetBoWidth(hResult, &boWidth));
    Y_ASSERT_OK(YFRecordGetBoHeight(hResult, &boHeight));
    Y_ASSERT_OK(YFRecordGetBlockOrientationsPtr(hResult, &pGrid));
    ASSERT_EQ(3, boWidth);
    ASSERT_EQ(2, boHeight);
    EXPECT_EQ(out.baseIndex, pGrid[0]);
    EXPECT_EQ(50, pGrid[5]);
  }
}

TEST_F(GeneralizeTest, APalmExtractorMergesPalmRecords) {
  std::deque<Ref> records = FiveImpressions();
  std::deque<Ref> palms(3);
  std::vector<HYFRecord> handles;
  // MakeRecord builds finger records only, so the palm records are made here and filled with the
  // same minutiae. Handing the finger records themselves to a palm extractor would be refused.
  for (size_t i = 0; i < 3; ++i) {
    Y_ASSERT_OK(YFRecordCreate(Y_TRUE, kWidth, kHeight, 500, 500, 0, palms[i].out()));
    Y_ASSERT_OK(YFRecordSetPosition(palms[i].get(), yfpRightFullPalm));
    Y_ASSERT_OK(YFRecordSetMinutiaFormat(palms[i].get(), yfmfHasQuality));
    for (const YFMinutia& m : MinutiaeOf(records[i].get())) Y_ASSERT_OK(YFRecordAddMinutia(palms[i].get(), &m));
    handles.push_back(palms[i].get());
  }
  Ref palmExtractor;
  Y_ASSERT_OK(YfeCreateEx(Y_TRUE, palmExtractor.out()));
  Y_ASSERT_OK(SetParameter(palmExtractor.get(), kGeneralizationBestTemplateCount, 3));
  Y_ASSERT_OK(SetParameter(palmExtractor.get(), kGeneralizationMinMinutiaCount, 10));
  Outcome out;
  Generalize(palmExtractor.get(), handles, &out);
  Y_ASSERT_OK(out.result);
  ASSERT_EQ(yfeesTemplateCreated, out.status);
  EXPECT_TRUE(YFRecordIsPalm(YFRecordOfUnchecked(out.record.get())));
  // Three records with a best count of 3 are all chosen, whichever ranks first. The base is
  // therefore looked up through baseIndex and not taken to be record 0.
  std::vector<YFMinutia> base = MinutiaeOf(handles[static_cast<size_t>(out.baseIndex)]);
  std::vector<YFMinutia> merged = MinutiaeOf(out.record.get());
  EXPECT_GE(merged.size() * 10, base.size() * 7);
  EXPECT_LE(merged.size(), base.size());
  for (const YFMinutia& m : merged) EXPECT_TRUE(IsNear(m, base)) << m.X << " " << m.Y;
}

TEST_F(GeneralizeTest, RunsOutOfMemoryCleanly) {
  std::deque<Ref> records = FiveImpressions();
  Y_ASSERT_OK(SetParameter(extractor_.get(), kGeneralizationBestTemplateCount, 3));
  std::vector<HYFRecord> handles = Handles(records, 3);
  // The lambda is run again and again, so it has to leave nothing behind: a record it receives is
  // released at once. On failure the outputs must still be reset, and index starts at 0 so that
  // the -1 is seen to be written.
  auto call = [&] {
    YfeExtractionStatus status = 0;
    YInt32 index = 0;
    HYFRecord hRecord = nullptr;
    YResult result = YfeGeneralize(extractor_.get(), 3, handles.data(), &status, &index, &hRecord);
    if (result == Y_OK) {
      EXPECT_EQ(yfeesTemplateCreated, status);
      YObjectUnref(hRecord);
    } else {
      EXPECT_EQ(nullptr, hRecord);
      EXPECT_EQ(-1, index);
    }
    return result;
  };
  // A first run builds what the types cache on first use (the matcher's
  // parameter index, which tolerates a failed allocation).
  Y_ASSERT_OK(call());
  EXPECT_GT(yextest::RunUnderAllocationFailures(call), 100);
}

// ---- Tracks, positions and votes on hand-made sets -----------------------------------------------

// m hand-made records, each with the given main-set minutiae, and m x m finger
// detail objects whose main sub-details carry the given pairs and alignment.
struct HandMade {
  // Used in the order Init, then Pairs and changes through Main, then MergeMain, which may be
  // called again with another image size. Details are stored row by row, so the object for records
  // p and q is at p * m + q. Those with p equal to q stay empty, and Main must not be asked for
  // them.
  std::deque<Ref> records;
  std::deque<Ref> details;
  YInt32 m = 0;
  void Init(const std::vector<std::vector<YFMinutia>>& sets, YUInt16 width = 200, YUInt16 height = 200) {
    m = static_cast<YInt32>(sets.size());
    records = std::deque<Ref>(sets.size());
    for (size_t p = 0; p < sets.size(); ++p) MakeRecord(sets[p], &records[p], width, height);
    details = std::deque<Ref>(sets.size() * sets.size());
    for (YInt32 i = 0; i < m * m; ++i) {
      if (i / m != i % m) {
        // Pairs writes into the arrays reserved here without checking their size, so the hand-made
        // lists have to stay short.
        Y_ASSERT_OK(YFMatchingDetailsCreate(Y_FALSE, 16, 16, 16, 16, 16, 16, details[static_cast<size_t>(i)].out()));
      }
    }
  }
  YFSubMatchingDetails_* Main(YInt32 p, YInt32 q) {
    return YFSubMatchingDetailsOfUnchecked(YFMatchingDetailsOfUnchecked(details[static_cast<size_t>(p * m + q)].get())->subDetails[0]);
  }
  // In a pair the first index names a minutia of record p and the second one of record q. The call
  // replaces the earlier pairs of that direction; the pairs of q against p are a separate list.
  void Pairs(YInt32 p, YInt32 q, const std::vector<YFMatedMinutia>& pairs) {
    YFSubMatchingDetails_* d = Main(p, q);
    d->matchedCount = static_cast<YInt32>(pairs.size());
    for (size_t i = 0; i < pairs.size(); ++i) d->matedMinutiae[i] = pairs[i];
  }
  // Merges the main sets into a new record of the given size; the merged
  // minutiae and index elements come back.
  void MergeMain(std::vector<YFMinutia>* pMerged, std::vector<YInt32>* pIndexes, YUInt16 width = 200,
                 YUInt16 height = 200) {
    Ref result;
    Y_ASSERT_OK(YFRecordCreate(Y_FALSE, width, height, 500, 500, 0, result.out()));
    std::vector<HYFSubRecord> sets;
    // The merge works on sub-records and sub-details, so the main ones are taken out of their
    // parents here. They are borrowed, and the diagonal remains null.
    std::vector<HYMatchingDetails> T(static_cast<size_t>(m * m), nullptr);
    for (YInt32 p = 0; p < m; ++p) sets.push_back(YFRecordOfUnchecked(records[static_cast<size_t>(p)].get())->subRecords[0]);
    for (YInt32 i = 0; i < m * m; ++i) {
      if (i / m != i % m) T[static_cast<size_t>(i)] = YFMatchingDetailsOfUnchecked(details[static_cast<size_t>(i)].get())->subDetails[0];
    }
    YList list{};
    // One list item is a row of m indexes, one per source record, so the size of an item depends
    // on how many records are merged.
    Y_ASSERT_OK(YListInit(&list, static_cast<YSizeType>(m) * sizeof(YInt32), nullptr));
    HYFSubRecord hOut = YFRecordOfUnchecked(result.get())->subRecords[0];
    // Checked with an expectation rather than an assertion, so a failing merge still reaches
    // YListDispose below.
    Y_EXPECT_OK(YFGeneralizeSubRecord(m, sets.data(), 0, T.data(), result.get(), hOut, &list));
    *pMerged = MinutiaeOf(result.get());
    const YInt32* items = static_cast<const YInt32*>(list.items);
    // The rows are laid end to end: two merged minutiae from two records come back as four
    // numbers, the first two belonging to the first minutia.
    pIndexes->assign(items, items + list.count * m);
    EXPECT_EQ(static_cast<YInt32>(pMerged->size()), list.count);
    YListDispose(&list);
  }
};

// The angle comes before the type here, while in the structure the type comes first, so that the
// common case needs just a position and an angle.
YFMinutia M(int x, int y, int angle, YFMinutiaType type = yfmtEnd, int quality = 60) {
  return {static_cast<YUInt16>(x), static_cast<YUInt16>(y), type, static_cast<YUInt8>(angle),
          static_cast<YUInt8>(quality), 255, 255};
}

TEST(GeneralizeSubRecordTest, TracksThatDisagreeAreDroppedWithEveryTrackMergedWithThem) {
  // Three records with two minutiae at the same places (record 2 has a third);
  // the base pairs minutia i with minutia i in both others.
  const std::vector<std::vector<YFMinutia>> sets = {
      {M(20, 20, 10), M(80, 90, 40)}, {M(20, 20, 10), M(80, 90, 40)}, {M(20, 20, 10), M(80, 90, 40), M(150, 150, 0)}};
  struct Case {
    const char* name;
    std::vector<YFMatedMinutia> pairs12;
    std::vector<YFMatedMinutia> pairs21;
    std::vector<int> mergedX;
  };
  // The base pairs give two tracks, minutiae 0 of all three records and minutiae 1 of all three.
  // In the second case the pair {0, 2} brings minutia 2 of record 2 into the first track, which
  // already holds minutia 0 of that record, so only X 80 remains. In the third, {2, 1} ties that
  // minutia to minutia 1 of record 1, the two tracks become one, and nothing is left.
  const Case cases[] = {
      {"agreeing", {{0, 0}, {1, 1}}, {}, {20, 80}},
      // Minutia 0 of record 1 also paired with minutia 2 of record 2: its track
      // holds two minutiae of record 2.
      {"two of record 2", {{0, 2}, {1, 1}}, {}, {80}},
      // ...and a later pair links that extra minutia with the other track.
      {"merged later", {{0, 2}, {1, 1}}, {{2, 1}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HandMade h;
    h.Init(sets);
    h.Pairs(0, 1, {{0, 0}, {1, 1}});
    h.Pairs(0, 2, {{0, 0}, {1, 1}});
    h.Pairs(1, 2, c.pairs12);
    h.Pairs(2, 1, c.pairs21);
    std::vector<YFMinutia> merged;
    std::vector<YInt32> indexes;
    h.MergeMain(&merged, &indexes);
    std::vector<int> xs;
    for (const YFMinutia& m : merged) xs.push_back(m.X);
    EXPECT_EQ(c.mergedX, xs);
  }
}

TEST(GeneralizeSubRecordTest, MinutiaeAreCarriedIntoTheBaseFrameAveragedAndKeptInsideTheImage) {
  // Record 1 holds the base's minutiae turned by a quarter turn about (80, 80):
  // the alignment (rotation 64, centre (80, 80)) carries them back.
  HandMade h;
  h.Init({{M(100, 60, 10, yfmtEnd, 50), M(150, 120, 100, yfmtBifurcation, 70)},
          {M(60, 60, 202, yfmtBifurcation, 60), M(120, 10, 36, yfmtBifurcation, 80)}});
  YFSubMatchingDetails_* d = h.Main(0, 1);
  // Traced for the first pair: (60, 60) lies at (-20, -20) from the centre, a quarter turn makes
  // that (20, -20), and adding the centre gives (100, 60), the base's own position. The angle 202
  // + 64 = 266 wraps to 10. The second goes from (120, 10) through (40, -70) and (70, 40) to (150,
  // 120).
  d->rotation = 64;
  d->centerX = 80;
  d->centerY = 80;
  h.Pairs(0, 1, {{0, 0}, {1, 1}});
  std::vector<YFMinutia> merged;
  std::vector<YInt32> indexes;
  h.MergeMain(&merged, &indexes);
  ASSERT_EQ(2u, merged.size());
  EXPECT_EQ(100, merged[0].X);
  EXPECT_EQ(60, merged[0].Y);
  EXPECT_EQ(10, merged[0].Angle);
  // The mean of 50 in the base and 60 in the other record.
  EXPECT_EQ(55, merged[0].Quality);
  EXPECT_EQ(yfmtBifurcation, merged[0].Type);  // a tie goes to Bifurcation before End
  EXPECT_EQ(150, merged[1].X);
  EXPECT_EQ(120, merged[1].Y);
  EXPECT_EQ(100, merged[1].Angle);
  EXPECT_EQ(yfmtBifurcation, merged[1].Type);
  EXPECT_EQ((std::vector<YInt32>{0, 0, 1, 1}), indexes);
  // A result image 120 pixels wide: the second merged minutia lies outside.
  h.MergeMain(&merged, &indexes, 120, 200);
  // The minutia at X 150 is left out together with its index row. List and record stay in step, so
  // row i still describes merged minutia i.
  ASSERT_EQ(1u, merged.size());
  EXPECT_EQ(100, merged[0].X);
  EXPECT_EQ((std::vector<YInt32>{0, 0}), indexes);
}

// A record whose main set holds the minutiae with hand-set neighbour slots:
// entries[i] lists (neighbour index, ridge count) per slot.
void MakeRecordWithEntries(const std::vector<YFMinutia>& minutiae,
                           const std::vector<std::vector<std::pair<int, int>>>& entries, Ref* pRecord) {
  MakeRecord(minutiae, pRecord);
  YFSubRecord_* pSet = YFSubRecordOfUnchecked(YFRecordOfUnchecked(pRecord->get())->subRecords[0]);
  // The update must have made one table entry per minutia, and the caller must give one list per
  // minutia, empty ones included. Otherwise the loop below would write past the table.
  ASSERT_EQ(pSet->neighbors.count, static_cast<YInt32>(entries.size()));
  for (size_t i = 0; i < entries.size(); ++i) {
    YFNeighborEntry& e = YFSubRecordEntries(pSet)[i];
    e.count = static_cast<YInt32>(entries[i].size());
    for (size_t j = 0; j < entries[i].size(); ++j) {
      e.slots[j] = {entries[i][j].first, static_cast<YUInt8>(entries[i][j].second)};
    }
  }
}

TEST(GeneralizeRidgeCountsTest, EachSlotTakesTheMostFrequentCountOfTheRecordsThatHoldBothMinutiae) {
  const std::vector<YFMinutia> two = {M(20, 20, 0), M(60, 20, 0)};
  // Slot 0 of minutia 0 names minutia 1 in every record, with counts 5, 3, 5
  // (slot 1: 3, 5 and a record that names another minutia; slot 2: 255 only).
  Ref r0, r1, r2, result;
  // The votes by slot: in slot 0 the count 5 wins two to one over 3. In slot 1 the third record
  // names minutia 2 and does not vote, leaving 3 and 5 with one vote each. The third record has a
  // third minutia so that index 2 names something.
  MakeRecordWithEntries(two, {{{1, 5}, {1, 3}, {1, 255}}, {}}, &r0);
  MakeRecordWithEntries(two, {{{1, 3}, {1, 5}, {1, 255}}, {}}, &r1);
  MakeRecordWithEntries({M(20, 20, 0), M(60, 20, 0), M(90, 90, 0)}, {{{1, 5}, {2, 7}, {-1, 255}}, {}, {}}, &r2);
  // The result starts with 9, a count that none of the sources holds, so a slot that was voted on
  // can be told from one left alone.
  MakeRecordWithEntries(two, {{{1, 9}, {1, 9}, {1, 9}, {-1, 255}}, {}}, &result);
  HYFSubRecord sets[3] = {YFRecordOfUnchecked(r0.get())->subRecords[0], YFRecordOfUnchecked(r1.get())->subRecords[0],
                          YFRecordOfUnchecked(r2.get())->subRecords[0]};
  HYFSubRecord hOut = YFRecordOfUnchecked(result.get())->subRecords[0];
  YList list{};
  Y_ASSERT_OK(YListInit(&list, 3 * sizeof(YInt32), nullptr));
  // Row i tells which minutia of each record became merged minutia i. Here the numbering is the
  // same everywhere, so neighbour 1 of the result is neighbour 1 in the sources too.
  const YInt32 rows[2][3] = {{0, 0, 0}, {1, 1, 1}};
  for (const auto& row : rows) Y_ASSERT_OK(YListAdd(&list, nullptr, row, sizeof row));
  Y_EXPECT_OK(YFGeneralizeRidgeCounts(3, sets, hOut, &list));
  const YFNeighborEntry& e = YFSubRecordEntries(YFSubRecordOfUnchecked(hOut))[0];
  EXPECT_EQ(5, e.slots[0].RidgeCount);
  EXPECT_EQ(3, e.slots[1].RidgeCount);  // a tie: the smaller count
  EXPECT_EQ(9, e.slots[2].RidgeCount);  // nothing counted: kept
  // An empty merged set votes nothing.
  Ref empty;
  MakeRecord({}, &empty);
  // The rows have to match the merged set, which now holds no minutiae, so the list is emptied as
  // well.
  Y_ASSERT_OK(YListClear(&list));
  Y_EXPECT_OK(YFGeneralizeRidgeCounts(3, sets, YFRecordOfUnchecked(empty.get())->subRecords[0], &list));
  YListDispose(&list);
}

// ---- Light and small records ----------------------------------------------------------------------

// A large record as the extraction driver makes it: the peer's minutiae of
// 101_1 in the main set and moved copies of them in the five extra sets,
// ridge-counts type 6 with the neighbour tables built and a ridge count in
// every slot, a core, a delta and a block-orientation grid.
void MakeLarge(Ref* pRecord, bool palm = false) {
  std::vector<YFMinutia> base = PeerMinutiae(101, 1);
  Y_ASSERT_OK(YFRecordCreate(palm ? Y_TRUE : Y_FALSE, kWidth, kHeight, 500, 500, 0, pRecord->out()));
  HYFRecord h = pRecord->get();
  if (palm) {
    Y_ASSERT_OK(YFRecordSetPosition(h, yfpRightFullPalm));
  }
  Y_ASSERT_OK(YFRecordSetMinutiaFormat(h, yfmfHasQuality));
  Y_ASSERT_OK(YFRecordSetRidgeCountsType(h, yfrctEightNeighborsWithIndexes));
  YFRecord_* p = YFRecordOfUnchecked(h);
  p->cbeffProductType = 0x100;
  p->subRecordTypes = yfsrtNotFilteredAndLightWithInverted;
  p->quality = 77;
  p->g = 88;
  for (YInt32 k = 0; k < kYFSubRecordCount; ++k) {
    // Each set is turned by k units, moved by (k, -k) and thinned by a different step, so mixing
    // up two sets shows in a comparison. Set 0 stays in place but keeps only indexes 1, 3, 5 and
    // so on; set 4 loses indexes 0, 6, 12.
    for (const YFMinutia& m : Moved(base, k, k, -k, k + 2, 0)) {
      Y_ASSERT_OK(YFSubRecordAddMinutia(p->subRecords[k], &m));
    }
    YFSubRecord_* pSet = YFSubRecordOfUnchecked(p->subRecords[k]);
    // The update comes before the ridge counts because it builds the neighbour slots they are
    // written into.
    Y_ASSERT_OK(YFSubRecordUpdate(p->subRecords[k]));
    pSet->quality = static_cast<YUInt8>(50 + k);
    for (YInt32 i = 0; i < pSet->neighbors.count; ++i) {
      for (YFMinutiaNeighbor& slot : YFSubRecordEntries(pSet)[i].slots) {
        // Counts run from 0 to 6 and are shifted by the set number: entry 3 gets 3 in set 0 and 0
        // in set 4. Slots without a neighbour keep the value the update gave them.
        if (slot.Index != -1) slot.RidgeCount = static_cast<YUInt8>((i + k) % 7);
      }
    }
  }
  YFCore core = {100, 150, 30};
  Y_ASSERT_OK(YFRecordAddCore(h, &core));
  YFDelta delta = {60, 200, 10, 20, -1};
  Y_ASSERT_OK(YFRecordAddDelta(h, &delta));
  const YUInt8 grid[6] = {1, 2, 3, 4, 5, 6};
  Y_ASSERT_OK(YFRecordSetBlockOrientations(h, 3, 2, grid, 6));
}

// A set's minutiae as bytes (a minutia has no padding), and its neighbour
// entries as counts, indexes and ridge counts.
std::vector<YUInt8> SetMinutiae(HYFRecord hRecord, YInt32 k) {
  YFSubRecord_* pSet = YFSubRecordOfUnchecked(YFRecordOfUnchecked(hRecord)->subRecords[k]);
  // The set is brought up to date before it is read, as a freshly derived or loaded record may not
  // have been yet. Comparing raw bytes covers every field of a minutia, not just its position.
  Y_EXPECT_OK(YFSubRecordUpdate(YFRecordOfUnchecked(hRecord)->subRecords[k]));
  const YUInt8* p = static_cast<const YUInt8*>(pSet->minutiae.items);
  return std::vector<YUInt8>(p, p + pSet->minutiae.count * sizeof(YFMinutia));
}

std::vector<YInt32> SetSlots(HYFRecord hRecord, YInt32 k) {
  YFSubRecord_* pSet = YFSubRecordOfUnchecked(YFRecordOfUnchecked(hRecord)->subRecords[k]);
  Y_EXPECT_OK(YFSubRecordUpdate(YFRecordOfUnchecked(hRecord)->subRecords[k]));
  std::vector<YInt32> slots;
  for (YInt32 i = 0; i < pSet->neighbors.count; ++i) {
    const YFNeighborEntry& e = YFSubRecordEntries(pSet)[i];
    slots.push_back(e.count);
    // All slots are listed, also those beyond the entry's count, so leftovers in unused slots
    // would make two sets differ.
    for (const YFMinutiaNeighbor& slot : e.slots) {
      slots.push_back(slot.Index);
      slots.push_back(slot.RidgeCount);
    }
  }
  return slots;
}

// The header, singular points and grid a derived record copies.
void ExpectCopiedHeader(HYFRecord hDerived) {
  // The expected numbers are the ones MakeLarge writes; the two have to be changed together.
  const YFRecord_* p = YFRecordOfUnchecked(hDerived);
  EXPECT_EQ(kWidth, p->width);
  EXPECT_EQ(kHeight, p->height);
  EXPECT_EQ(77, p->quality);
  EXPECT_EQ(88, p->g);
  EXPECT_EQ(yfmfHasQuality, p->minutiaFormat);
  EXPECT_EQ(1, p->cores.count);
  EXPECT_EQ(1, p->deltas.count);
  ASSERT_EQ(3, p->boWidth);
  ASSERT_EQ(2, p->boHeight);
  EXPECT_EQ(6, p->blockOrientations[5]);
}

TEST(DerivedRecordsTest, LightRecordHoldsTheLightSetsAsMainAndInverted) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Ref large;
  MakeLarge(&large);
  for (bool keep : {true, false}) {
    SCOPED_TRACE(keep);
    Ref light;
    Y_ASSERT_OK(YfeCreateLightRecord(large.get(), Y_FALSE, keep ? Y_TRUE : Y_FALSE, light.out()));
    const YFRecord_* p = YFRecordOfUnchecked(light.get());
    EXPECT_EQ(0x200, p->cbeffProductType);
    EXPECT_EQ(yfsrtInverted, p->subRecordTypes);
    EXPECT_FALSE(YFRecordIsPalm(p));
    ExpectCopiedHeader(light.get());
    EXPECT_EQ(SetMinutiae(large.get(), kYFSubRecordLight), SetMinutiae(light.get(), kYFSubRecordMain));
    EXPECT_EQ(SetMinutiae(large.get(), kYFSubRecordLightInverted), SetMinutiae(light.get(), kYFSubRecordInverted));
    // MakeLarge gives set k the quality 50 + k, so 54 and 55 show that the qualities moved along
    // with the light sets and were not taken from the large record's main set.
    EXPECT_EQ(54, YFSubRecordOfUnchecked(p->subRecords[kYFSubRecordMain])->quality);
    EXPECT_EQ(55, YFSubRecordOfUnchecked(p->subRecords[kYFSubRecordInverted])->quality);
    if (keep) {
      EXPECT_EQ(yfrctEightNeighborsWithIndexes, p->ridgeCountsType);
      EXPECT_EQ(SetSlots(large.get(), kYFSubRecordLight), SetSlots(light.get(), kYFSubRecordMain));
      EXPECT_EQ(SetSlots(large.get(), kYFSubRecordLightInverted), SetSlots(light.get(), kYFSubRecordInverted));
    } else {
      EXPECT_EQ(yfrctNone, p->ridgeCountsType);
      for (YInt32 k : {kYFSubRecordMain, kYFSubRecordInverted}) {
        const YFSubRecord_* pSet = YFSubRecordOfUnchecked(p->subRecords[k]);
        // Without ridge counts the table still has one entry per minutia, and each entry equals
        // the empty one byte for byte.
        ASSERT_EQ(pSet->minutiae.count, pSet->neighbors.count);
        for (YInt32 i = 0; i < pSet->neighbors.count; ++i) {
          EXPECT_EQ(0, std::memcmp(&YFSubRecordEntries(const_cast<YFSubRecord_*>(pSet))[i], &kYFEmptyNeighborEntry,
                                   sizeof kYFEmptyNeighborEntry));
        }
      }
    }
    // Stored and loaded again as it is; a second light record is refused.
    std::vector<YUInt8> bytes = Stored(light.get());
    Ref reloaded;
    Y_ASSERT_OK(YFRecordCreateFromMemory(bytes.data(), bytes.size(), 0, nullptr, reloaded.out()));
    EXPECT_EQ(bytes, Stored(reloaded.get()));
    Ref again;
    // The light record is not large either, yet the message is the one about its origin. That
    // check therefore comes before the one for the record's kind.
    EXPECT_EQ(Y_E_INVALID_ARGUMENT, YfeCreateLightRecord(light.get(), Y_FALSE, Y_FALSE, again.out()));
    ytest::ExpectLastError(Y_E_INVALID_ARGUMENT, u"The specified hRecord is not generated with non-light extractor",
                           nullptr);
    EXPECT_EQ(nullptr, again.get());
  }
  // Without the inverted set the light record is small.
  Ref light;
  Y_ASSERT_OK(YfeCreateLightRecord(large.get(), Y_TRUE, Y_TRUE, light.out()));
  EXPECT_EQ(yfsrtNone, YFRecordOfUnchecked(light.get())->subRecordTypes);
  EXPECT_TRUE(SetMinutiae(light.get(), kYFSubRecordInverted).empty());
  YBoolean isSmall = Y_FALSE;
  Y_ASSERT_OK(YfeIsSmallRecord(light.get(), &isSmall));
  EXPECT_EQ(Y_TRUE, isSmall);
  Y_ASSERT_OK(YfeIsSmallRecord(large.get(), &isSmall));
  EXPECT_EQ(Y_FALSE, isSmall);
}

TEST(DerivedRecordsTest, SmallRecordKeepsTheMainSetOfAnyRecord) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Ref large;
  MakeLarge(&large);
  Ref smallRecord;
  Y_ASSERT_OK(YfeCreateSmallRecord(large.get(), smallRecord.out()));
  const YFRecord_* p = YFRecordOfUnchecked(smallRecord.get());
  EXPECT_EQ(yfsrtNone, p->subRecordTypes);
  // Unlike a light record, which gets 0x200, the small record keeps the product type of its
  // source.
  EXPECT_EQ(0x100, p->cbeffProductType);
  EXPECT_EQ(yfrctEightNeighborsWithIndexes, p->ridgeCountsType);
  ExpectCopiedHeader(smallRecord.get());
  EXPECT_EQ(SetMinutiae(large.get(), kYFSubRecordMain), SetMinutiae(smallRecord.get(), kYFSubRecordMain));
  EXPECT_EQ(SetSlots(large.get(), kYFSubRecordMain), SetSlots(smallRecord.get(), kYFSubRecordMain));
  for (YInt32 k = 1; k < kYFSubRecordCount; ++k) EXPECT_TRUE(SetMinutiae(smallRecord.get(), k).empty());
  YBoolean isSmall = Y_FALSE;
  Y_ASSERT_OK(YfeIsSmallRecord(smallRecord.get(), &isSmall));
  EXPECT_EQ(Y_TRUE, isSmall);
  // A small record of a small record is a copy of it.
  Ref copy;
  Y_ASSERT_OK(YfeCreateSmallRecord(smallRecord.get(), copy.out()));
  EXPECT_EQ(Stored(smallRecord.get()), Stored(copy.get()));
}

TEST(DerivedRecordsTest, APalmRecordGivesFingerRecords) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Ref palm;
  MakeLarge(&palm, true);
  ASSERT_TRUE(YFRecordIsPalm(YFRecordOfUnchecked(palm.get())));
  Ref light, smallRecord;
  Y_ASSERT_OK(YfeCreateLightRecord(palm.get(), Y_FALSE, Y_TRUE, light.out()));
  Y_ASSERT_OK(YfeCreateSmallRecord(palm.get(), smallRecord.out()));
  // MakeLarge gave the palm record a palm position. The derived finger records cannot keep it, so
  // the position must fall back to unknown and the impression type to one for fingers.
  for (HYFRecord h : {light.get(), smallRecord.get()}) {
    EXPECT_FALSE(YFRecordIsPalm(YFRecordOfUnchecked(h)));
    EXPECT_EQ(yfpUnknown, YFRecordOfUnchecked(h)->position);
    EXPECT_TRUE(YFImpressionTypeIsFinger(YFRecordOfUnchecked(h)->impressionType));
    std::vector<YUInt8> bytes = Stored(h);
    EXPECT_EQ(0x20, bytes[3] & 0xF0);  // a finger record's stored version
  }
}

TEST(DerivedRecordsTest, RefusalsAreCheckedInOrder) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Ref large;
  MakeLarge(&large);
  HYFRecord hOut = large.get();
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YfeCreateLightRecord(nullptr, Y_FALSE, Y_FALSE, &hOut));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hRecord is NULL", u"hRecord");
  for (YFSubRecordTypes types : {yfsrtNone, yfsrtInverted, yfsrtNotFilteredWithInverted}) {
    SCOPED_TRACE(types);
    YFRecordOfUnchecked(large.get())->subRecordTypes = types;
    // The output pointer is null here too, and still the record's kind is reported: the record is
    // examined before phLightRecord.
    EXPECT_EQ(Y_E_INVALID_ARGUMENT, YfeCreateLightRecord(large.get(), Y_FALSE, Y_FALSE, nullptr));
    ytest::ExpectLastError(Y_E_INVALID_ARGUMENT, u"The specified hRecord is not large", nullptr);
  }
  // The type set in the loop has to be put back, or the next call would be refused for the
  // record's kind and not reach the null pointer check.
  YFRecordOfUnchecked(large.get())->subRecordTypes = yfsrtNotFilteredAndLightWithInverted;
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YfeCreateLightRecord(large.get(), Y_FALSE, Y_FALSE, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phLightRecord is NULL", u"phLightRecord");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YfeCreateSmallRecord(nullptr, &hOut));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hRecord is NULL", u"hRecord");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YfeCreateSmallRecord(large.get(), nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phSmallRecord is NULL", u"phSmallRecord");
  YBoolean value = Y_FALSE;
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YfeIsSmallRecord(nullptr, &value));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hRecord is NULL", u"hRecord");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YfeIsSmallRecord(large.get(), nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
}

TEST(DerivedRecordsTest, RunOutOfMemoryCleanly) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Ref large;
  MakeLarge(&large);
  for (bool light : {true, false}) {
    SCOPED_TRACE(light);
    int points = yextest::RunUnderAllocationFailures([&] {
      // Starts as a borrowed handle that is not null, so the null expected after a failure proves
      // the call wrote it. Only the new record of a successful call is released; large itself
      // stays owned by its Ref.
      HYFRecord hRecord = large.get();
      YResult result = light ? YfeCreateLightRecord(large.get(), Y_FALSE, Y_TRUE, &hRecord)
                             : YfeCreateSmallRecord(large.get(), &hRecord);
      if (result == Y_OK) {
        YObjectUnref(hRecord);
      } else {
        EXPECT_EQ(nullptr, hRecord);
      }
      return result;
    });
    EXPECT_GT(points, 5);
  }
}

// ---- Real images -----------------------------------------------------------------------------------

// A new 8-bit gray image of a gray BMP of the shared data at a resolution.
void LoadImage(const std::string& path, YSingle ppi, Ref* pImage) {
  // The image comes back through pImage because GoogleTest's fatal assertions need a function that
  // returns void.
  ysim::GrayBmp bmp;
  std::string error;
  ASSERT_TRUE(ysim::ReadGrayBmp(path, &bmp, &error)) << path << ": " << error;
  Y_ASSERT_OK(YImageCreate(ypfGrayscale8U, static_cast<YUInt32>(bmp.width), static_cast<YUInt32>(bmp.height), 0,
                               0, pImage->out()));
  Y_ASSERT_OK(YImageSetHorzResolution(pImage->get(), ppi));
  Y_ASSERT_OK(YImageSetVertResolution(pImage->get(), ppi));
  void* p = nullptr;
  YSizeType stride = 0;
  Y_ASSERT_OK(YImageGetPixelsPtr(pImage->get(), &p));
  Y_ASSERT_OK(YImageGetStride(pImage->get(), &stride));
  // Copied row by row because the image may pad its rows: a row starts every stride bytes in the
  // image but every width bytes in the bitmap.
  for (int y = 0; y < bmp.height; ++y) {
    std::memcpy(static_cast<YUInt8*>(p) + static_cast<YSizeType>(y) * stride,
                bmp.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(bmp.width),
                static_cast<size_t>(bmp.width));
  }
}

// A record extracted from a gray BMP with a default finger extractor.
void ExtractImage(const std::string& path, YSingle ppi, Ref* pRecord) {
  Ref extractor, image;
  Y_ASSERT_OK(YfeCreate(extractor.out()));
  LoadImage(path, ppi, &image);
  YfeExtractionStatus status = 0;
  Y_ASSERT_OK(YfeExtract(extractor.get(), image.get(), yfpUnknown, yfitLiveScanPlain, &status, pRecord->out()));
  ASSERT_EQ(yfeesTemplateCreated, status) << path;
}

std::string SyntheticPath(int finger, int impression) {
  char name[64];
  std::snprintf(name, sizeof name, "/fingerprints/synthetic-10x8/%d_%d.bmp", finger, impression);
  return yextest::DataDir() + name;
}

YInt32 Score(HYMatcher hMatcher, HYFRecord hProbe, HYFRecord hGallery) {
  // The matcher is given stored records without block orientations. The score starts at -1, so a
  // verification that wrote nothing does not pass for a score of 0.
  std::vector<YUInt8> probe = Stored(hProbe, 0), gallery = Stored(hGallery, 0);
  Ref details;
  YInt32 score = -1;
  Y_EXPECT_OK(YMVerifyEx(hMatcher, probe.data(), probe.size(), gallery.data(), gallery.size(), details.out(), &score));
  return score;
}

// Impressions of synthetic finger 101 extracted once: 1, 2, 5, 7 and 8 score
// at least 60 against each other in both directions, 3, 4 and 6 are held
// out, and 102_1 is another finger.
class GeneralizeRealTest : public ::testing::Test {
 protected:
  static constexpr int kImpressions[5] = {1, 2, 5, 7, 8};
  static constexpr int kHeldOut[3] = {3, 4, 6};
  static void SetUpTestSuite() {
    Y_SKIP_WITHOUT_TEST_DATA();
    // Nine records shared by the suite's tests: 0 to 4 are the matching impressions, 5 to 7 the
    // held-out ones and 8 the other finger. They are extracted once, so a test must not change
    // them.
    records_ = new std::deque<Ref>(9);
    for (int i = 0; i < 5; ++i) ExtractImage(SyntheticPath(101, kImpressions[i]), 500, &(*records_)[size_t(i)]);
    for (int i = 0; i < 3; ++i) ExtractImage(SyntheticPath(101, kHeldOut[i]), 500, &(*records_)[size_t(5 + i)]);
    ExtractImage(SyntheticPath(102, 1), 500, &(*records_)[8]);
  }
  // A skip while the suite is set up leaves records_ null, so each test has to skip for itself
  // before Record would use it. Deleting the null pointer at the end does nothing.
  void SetUp() override { Y_SKIP_WITHOUT_TEST_DATA(); }
  static void TearDownTestSuite() {
    delete records_;
    records_ = nullptr;
  }
  static HYFRecord Record(size_t i) { return (*records_)[i].get(); }
  static std::deque<Ref>* records_;
};
std::deque<Ref>* GeneralizeRealTest::records_ = nullptr;

TEST_F(GeneralizeRealTest, ImpressionsOfOneFingerGiveTheBaseOrTheMergedRecord) {
  std::vector<HYFRecord> five;
  for (size_t i = 0; i < 5; ++i) five.push_back(Record(i));
  Ref extractor;
  Y_ASSERT_OK(YfeCreate(extractor.out()));
  Outcome best;
  Generalize(extractor.get(), five, &best);
  Y_ASSERT_OK(best.result);
  ASSERT_EQ(yfeesTemplateCreated, best.status);
  ASSERT_GE(best.baseIndex, 0);
  HYFRecord hBase = five[static_cast<size_t>(best.baseIndex)];
  EXPECT_EQ(Stored(hBase), Stored(best.record.get()));

  Y_ASSERT_OK(SetParameter(extractor.get(), kGeneralizationBestTemplateCount, 3));
  Outcome merged;
  Generalize(extractor.get(), five, &merged);
  Y_ASSERT_OK(merged.result);
  ASSERT_EQ(yfeesTemplateCreated, merged.status);
  // The number of merged records must not change which record ranks first.
  EXPECT_EQ(best.baseIndex, merged.baseIndex);
  EXPECT_EQ(YFRecordOfUnchecked(hBase)->subRecordTypes, YFRecordOfUnchecked(merged.record.get())->subRecordTypes);
  for (YInt32 k = 0; k < kYFSubRecordCount; ++k) {
    EXPECT_FALSE(SetMinutiae(merged.record.get(), k).empty()) << "set " << k;
  }
  std::vector<YUInt8> bytes = Stored(merged.record.get());
  Ref reloaded;
  Y_ASSERT_OK(YFRecordCreateFromMemory(bytes.data(), bytes.size(), 0, nullptr, reloaded.out()));
  EXPECT_EQ(bytes, Stored(reloaded.get()));

  // The merged record matches its base; the held-out impressions' mean
  // scores against it and against the base are a measurement.
  Ref matcher;
  Y_ASSERT_OK(YMCreate(matcher.out()));
  EXPECT_GE(Score(matcher.get(), merged.record.get(), hBase), 48);
  // Set after the check above, which therefore runs with the matcher's default threshold. From
  // here on the scores are only measured.
  Y_ASSERT_OK(SetParameter(matcher.get(), YM_PARAMETER_MATCHING_THRESHOLD, 0));
  double toMerged = 0, toBase = 0;
  for (size_t i = 5; i < 8; ++i) {
    // Dividing each of the three scores by 3 makes the sum their mean. The means are recorded and
    // printed but not compared, so a merged record that scores lower does not fail the test.
    toMerged += Score(matcher.get(), Record(i), merged.record.get()) / 3.0;
    toBase += Score(matcher.get(), Record(i), hBase) / 3.0;
  }
  RecordProperty("HeldOutMeanScoreMerged", std::to_string(toMerged));
  RecordProperty("HeldOutMeanScoreBase", std::to_string(toBase));
  std::printf("held-out mean score: merged %.1f, base %.1f (base index %d, %d merged minutiae)\n", toMerged, toBase,
              merged.baseIndex, static_cast<int>(MinutiaeOf(merged.record.get()).size()));

  // Another finger among them fails the cross-matching with the default count.
  Y_ASSERT_OK(SetParameter(extractor.get(), kGeneralizationBestTemplateCount, 1));
  // Replaces one of five matching impressions; the extractor still has the settings from above
  // apart from the best count.
  five[4] = Record(8);
  Outcome failed;
  Generalize(extractor.get(), five, &failed);
  ExpectNoRecord(failed, yfeesMatchingFailed);
}

TEST(DerivedRecordsRealTest, TheSensorFrameRecordGivesLightAndSmallRecords) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Ref record;
  ExtractImage(yextest::SensorFramePath(), 385, &record);
  ASSERT_EQ(yfsrtNotFilteredAndLightWithInverted, YFRecordOfUnchecked(record.get())->subRecordTypes);
  ASSERT_EQ(0x100, YFRecordOfUnchecked(record.get())->cbeffProductType);
  ASSERT_FALSE(SetMinutiae(record.get(), kYFSubRecordLight).empty());

  Ref light;
  Y_ASSERT_OK(YfeCreateLightRecord(record.get(), Y_FALSE, Y_TRUE, light.out()));
  EXPECT_EQ(yfsrtInverted, YFRecordOfUnchecked(light.get())->subRecordTypes);
  EXPECT_EQ(0x200, YFRecordOfUnchecked(light.get())->cbeffProductType);
  EXPECT_EQ(SetMinutiae(record.get(), kYFSubRecordLight), SetMinutiae(light.get(), kYFSubRecordMain));
  EXPECT_EQ(SetMinutiae(record.get(), kYFSubRecordLightInverted), SetMinutiae(light.get(), kYFSubRecordInverted));
  Ref again;
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YfeCreateLightRecord(light.get(), Y_FALSE, Y_TRUE, again.out()));
  ytest::ExpectLastError(Y_E_INVALID_ARGUMENT, u"The specified hRecord is not generated with non-light extractor",
                         nullptr);

  Ref smallRecord;
  Y_ASSERT_OK(YfeCreateSmallRecord(record.get(), smallRecord.out()));
  EXPECT_EQ(SetMinutiae(record.get(), kYFSubRecordMain), SetMinutiae(smallRecord.get(), kYFSubRecordMain));
  for (YInt32 k = 1; k < kYFSubRecordCount; ++k) EXPECT_TRUE(SetMinutiae(smallRecord.get(), k).empty());
  YBoolean isSmall = Y_FALSE;
  Y_ASSERT_OK(YfeIsSmallRecord(smallRecord.get(), &isSmall));
  EXPECT_EQ(Y_TRUE, isSmall);

  // Every truncation of the three stored forms is refused with the loader's
  // code, and nothing stays allocated (ASan checks at exit).
  for (HYFRecord h : {record.get(), light.get(), smallRecord.get()}) {
    std::vector<YUInt8> bytes = Stored(h, 0);
    // The complete bytes have to pass first, so that the refusals below come from the missing end
    // and not from the record itself.
    Y_EXPECT_OK(YFRecordCheck(bytes.data(), bytes.size()));
    for (size_t n = 0; n < bytes.size(); ++n) {
      HYFRecord hLoaded = nullptr;
      YResult loader = YFRecordCreateFromMemory(bytes.data(), n, 0, nullptr, &hLoaded);
      ycore::ErrorClearLast();
      ASSERT_LT(loader, 0) << n;
      EXPECT_EQ(nullptr, hLoaded);
      // The check must give the same code as the real loader for each length from 0 to one byte
      // short of the whole. The last error is cleared after both calls so that none carries over
      // to the next length.
      EXPECT_EQ(loader, YFRecordCheck(bytes.data(), n)) << n;
      ycore::ErrorClearLast();
    }
  }
}

}  // namespace
