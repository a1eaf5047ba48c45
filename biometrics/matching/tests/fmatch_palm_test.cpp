// Palm matching on version-3 records: palms of about 1,000 minutiae made of
// synthetic fingerprint tiles spread over a 14-bit canvas, scored against
// other impressions, other fingers and a shifted copy; identical results with
// the SSE2 kernel, the scalar one and no SSE2 data; the growth of the palm
// matrices, the matrix limit and the finger/palm refusals.
#include "biometrics/matching/tests/fmatch_support.h"
#include "testing/test_data.h"

#include <algorithm>
#include <utility>

namespace {

using namespace ymatchtest;
using ytest::TakeLastMessage;
using ybiotest::Ref;

constexpr YUInt32 kVersion3 = 0x30000000u;

// A record saved in version 3 (the version that holds palms).
Bytes SaveV3(HYFRecord hRecord) {
  YSizeType size = 0;
  Y_EXPECT_OK(YFRecordGetSize(hRecord, kVersion3, &size));
  Bytes bytes(size);
  Y_EXPECT_OK(YFRecordSaveToMemory(hRecord, bytes.data(), bytes.size(), kVersion3, &size));
  bytes.resize(size);
  return bytes;
}

// (finger 1..10, impression 1..8) of the synthetic set.
using Tile = std::pair<YInt32, YInt32>;

// A palm whose minutiae are those of the tiles, tile t placed at column t % 5
// and row t / 5 of a grid with the given pitch, moved by (dx, dy).
Ref PalmOf(const std::vector<Tile>& tiles, YInt32 dx = 0, YInt32 dy = 0, YInt32 pitch = 2600) {
  Ref record;
  Y_EXPECT_OK(YFRecordCreate(Y_TRUE, 16384, 16384, 500, 500, 0, record.out()));
  Y_EXPECT_OK(YFRecordSetPosition(record, yfpRightFullPalm));
  for (size_t t = 0; t < tiles.size(); ++t) {
    std::vector<YFMinutia> minutiae;
    EXPECT_TRUE(yxyt::ReadMinutiae(SyntheticXyt(tiles[t].first, tiles[t].second), 384, &minutiae));
    YInt32 x0 = dx + static_cast<YInt32>(t % 5) * pitch, y0 = dy + static_cast<YInt32>(t / 5) * pitch;
    for (YFMinutia m : minutiae) {
      m.X = static_cast<YUInt16>(m.X + x0);
      m.Y = static_cast<YUInt16>(m.Y + y0);
      Y_EXPECT_OK(YFRecordAddMinutia(record, &m));
    }
  }
  return Ref(record.release());
}

// Sixteen tiles: fingers first..first+3, impressions i0..i0+3 of each.
std::vector<Tile> Tiles(YInt32 firstFinger, YInt32 firstImpression) {
  std::vector<Tile> tiles;
  for (YInt32 f = firstFinger; f < firstFinger + 4; ++f) {
    for (YInt32 i = firstImpression; i < firstImpression + 4; ++i) tiles.emplace_back(f, i);
  }
  return tiles;
}

YInt32 MinutiaCount(HYFRecord hRecord) {
  YInt32 count = 0;
  Y_EXPECT_OK(YFRecordGetMinutiaCount(hRecord, &count));
  return count;
}

// What a comparison leaves in the main sub-details.
struct Outcome {
  YInt32 score;
  YInt32 centerX, centerY, translationX, translationY, rotation;
  std::vector<std::pair<YInt32, YInt32>> pairs;
  bool operator==(const Outcome&) const = default;
};

Outcome Compare(Comparer& comparer, const Bytes& gallery) {
  Outcome o{};
  o.score = comparer.Score(gallery);
  const YFSubMatchingDetails_* p = YFSubMatchingDetailsOfUnchecked(comparer.main());
  o.centerX = p->centerX;
  o.centerY = p->centerY;
  o.translationX = p->translationX;
  o.translationY = p->translationY;
  o.rotation = p->rotation;
  for (YInt32 i = 0; i < p->matchedCount; ++i) o.pairs.emplace_back(p->matedMinutiae[i].Index1, p->matedMinutiae[i].Index2);
  return o;
}

class FMatchPalmTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Y_SKIP_WITHOUT_TEST_DATA();
    Ref probe = PalmOf(Tiles(1, 1));
    probeCount_ = MinutiaCount(probe);
    probe_ = new Bytes(SaveV3(probe));
    genuine_ = new Bytes(SaveV3(PalmOf(Tiles(1, 5))));
    impostor_ = new Bytes(SaveV3(PalmOf(Tiles(6, 1))));
    shifted_ = new Bytes(SaveV3(PalmOf(Tiles(1, 1), kShiftX, kShiftY)));
  }
  void SetUp() override { Y_SKIP_WITHOUT_TEST_DATA(); }
  static void TearDownTestSuite() {
    for (Bytes** pp : {&probe_, &genuine_, &impostor_, &shifted_}) {
      delete *pp;
      *pp = nullptr;
    }
  }
  static constexpr YInt32 kShiftX = 3000, kShiftY = 4500;
  static inline YInt32 probeCount_ = 0;
  static inline Bytes* probe_ = nullptr;
  static inline Bytes* genuine_ = nullptr;
  static inline Bytes* impostor_ = nullptr;
  static inline Bytes* shifted_ = nullptr;
};

TEST_F(FMatchPalmTest, RecordsAreLargeAndUseFourteenBitCoordinates) {
  EXPECT_GE(probeCount_, 800);
  EXPECT_LE(probeCount_, 1200);
  EXPECT_EQ((*probe_)[3], 0x30);
  Ref loaded;
  Y_ASSERT_OK(YFRecordCreateFromMemory(shifted_->data(), shifted_->size(), 0, nullptr, loaded.out()));
  const YFSubRecord_* pMain = YFSubRecordOfUnchecked(YFRecordOfUnchecked(loaded)->subRecords[0]);
  const YFMinutia* arMinutiae = static_cast<const YFMinutia*>(pMain->minutiae.items);
  YInt32 maxX = 0;
  for (YInt32 i = 0; i < pMain->minutiae.count; ++i) maxX = std::max<YInt32>(maxX, arMinutiae[i].X);
  EXPECT_GT(maxX, 8191);
}

TEST_F(FMatchPalmTest, GenuineAboveImpostorAndShiftedCopyScoresAsSelf) {
  Params params = DefaultParams(true);
  Comparer comparer(params, *probe_, true);
  Outcome self = Compare(comparer, *probe_);
  YInt32 genuine = comparer.Score(*genuine_);
  YInt32 impostor = comparer.Score(*impostor_);
  EXPECT_GT(self.score, genuine);
  EXPECT_GE(genuine, 5 * impostor) << genuine << " " << impostor;
  EXPECT_GT(genuine, 0);
  // Neighbourhoods and couples depend on relative positions only.
  Outcome shifted = Compare(comparer, *shifted_);
  EXPECT_EQ(shifted.score, self.score);
  EXPECT_EQ(shifted.pairs.size(), self.pairs.size());
  EXPECT_GE(static_cast<YInt32>(shifted.pairs.size()), probeCount_ * 9 / 10);
  EXPECT_EQ(shifted.rotation, 0);
  EXPECT_EQ(shifted.translationX, -kShiftX);  // probe minus gallery
  EXPECT_EQ(shifted.translationY, -kShiftY);
  EXPECT_EQ(shifted.centerX, self.centerX + kShiftX);
  EXPECT_EQ(shifted.centerY, self.centerY + kShiftY);
  YInt32 same = 0;
  for (const auto& [probe, gallery] : shifted.pairs) same += probe == gallery ? 1 : 0;
  EXPECT_GE(same * 10, static_cast<YInt32>(shifted.pairs.size()) * 9);
}

TEST_F(FMatchPalmTest, KernelsAndNoSimdDataAgree) {
  Params simd = DefaultParams(true);
  Params scalar = simd;
  scalar.core.UseAsm = Y_FALSE;
  YFMatchSetSimdDisabled(Y_TRUE);
  Comparer noSimd(simd, *probe_, true);
  YFMatchSetSimdDisabled(Y_FALSE);
  EXPECT_EQ(noSimd.data()->pSimd, nullptr);
  Comparer a(simd, *probe_, true), b(scalar, *probe_, true);
  for (const Bytes* gallery : {probe_, genuine_, impostor_, shifted_}) {
    Outcome withSimd = Compare(a, *gallery);
    EXPECT_EQ(Compare(b, *gallery), withSimd);
    EXPECT_EQ(Compare(noSimd, *gallery), withSimd);
  }
}

TEST_F(FMatchPalmTest, MatricesAreAllocatedOnFirstNeedAndOnlyGrow) {
  Params params = DefaultParams(true);
  Comparer comparer(params, *probe_, true);
  EXPECT_EQ(comparer.data()->scores.capacity, 0u);
  comparer.Score(*genuine_);
  Ref genuine;
  Y_ASSERT_OK(YFRecordCreateFromMemory(genuine_->data(), genuine_->size(), 0, nullptr, genuine.out()));
  YSizeType cells = static_cast<YSizeType>(probeCount_) * static_cast<YSizeType>(MinutiaCount(genuine));
  YSizeType grown = comparer.data()->scores.capacity;
  EXPECT_GE(grown, cells);
  // A smaller gallery palm reuses the matrix.
  Bytes small = SaveV3(PalmOf({{2, 1}, {3, 1}}));
  EXPECT_GT(comparer.Score(small), 0);
  EXPECT_EQ(comparer.data()->scores.capacity, grown);
}

// A palm of count minutiae over the whole canvas, each tile moved a little
// so that no two minutiae coincide.
Bytes DensePalm(YInt32 count) {
  Ref record;
  Y_EXPECT_OK(YFRecordCreate(Y_TRUE, 16384, 16384, 500, 500, 0, record.out()));
  std::vector<YFMinutia> tile;
  EXPECT_TRUE(yxyt::ReadMinutiae(SyntheticXyt(1, 1), 384, &tile));
  for (YInt32 i = 0; i < count; ++i) {
    YInt32 t = i / static_cast<YInt32>(tile.size());
    YFMinutia m = tile[static_cast<size_t>(i) % tile.size()];
    m.X = static_cast<YUInt16>(m.X + (t % 40) * 400);
    m.Y = static_cast<YUInt16>(m.Y + (t / 40) * 400);
    Y_EXPECT_OK(YFRecordAddMinutia(record, &m));
  }
  return SaveV3(record);
}

TEST(FMatchPalmLimitTest, MatrixAboveTheLimitIsRefused) {
  Y_SKIP_WITHOUT_TEST_DATA();
  // 8,193 x 8,192 cells lie above 2^26: refused before any allocation.
  Params params = DefaultParams(true);
  Comparer comparer(params, DensePalm(8193), true);
  YInt32 score = 0;
  EXPECT_EQ(comparer.Match(DensePalm(8192), &score), Y_E_OVERFLOW);
  EXPECT_EQ(comparer.data()->scores.capacity, 0u);
  EXPECT_GT(comparer.Score(DensePalm(100)), 0);
}

TEST(FMatchPalmLimitTest, FingerAndPalmRecordsAreNotMixed) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Bytes palm = SaveV3(PalmOf({{1, 1}, {2, 1}}));
  Bytes finger = XytRecord(SyntheticXyt(1, 1));
  Params fingerParams = DefaultParams(), palmParams = DefaultParams(true);
  struct Case {
    const char* name;
    bool isPalm;
    const Bytes* probe;
    const Bytes* gallery;
  };
  const Case cases[] = {
      {"palm gallery, finger matcher", false, &finger, &palm},
      {"finger gallery, palm matcher", true, &palm, &finger},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Comparer comparer(c.isPalm ? palmParams : fingerParams, *c.probe, c.isPalm);
    YInt32 score = 0;
    EXPECT_EQ(comparer.Match(*c.gallery, &score), Y_E_INVALID_ARGUMENT);
    EXPECT_EQ(TakeLastMessage(), "Passed finger YFRecord to palm YFMatcher or vice versa");
    YFMatchData* pData = comparer.data();
    EXPECT_EQ(YFMatchPrepareProbe(pData, c.isPalm, c.gallery->data(), c.gallery->size(),
                                  c.isPalm ? &palmParams.core : &fingerParams.core, nullptr),
              Y_E_INVALID_ARGUMENT);
  }
  // The classic path is refused for palms before the record is read.
  palmParams.core.UseOld = Y_TRUE;
  YFMatchData* pData = nullptr;
  Y_ASSERT_OK(YFMatchCreateData(Y_TRUE, &palmParams.core, &pData));
  EXPECT_EQ(YFMatchPrepareProbe(pData, Y_TRUE, palm.data(), palm.size(), &palmParams.core, nullptr), Y_E_NOT_SUPPORTED);
  EXPECT_EQ(TakeLastMessage(), "Parameter combination is not supported for palmprint matching");
  Y_EXPECT_OK(YFMatchFreeData(pData));
}

}  // namespace
