// Face matching: the equal-bits table against its definition, the SSE2
// kernel against the table kernel on every small size and past the lane
// accumulator's range, the top list, the record comparison (subrecord
// pairs, limits, N-th best, early end, inter-ocular scaling, the score
// transform) and the face steps of identification with their fusion.
#include "biometrics/matching/tests/fmatch_support.h"
#include "testing/test_data.h"

#include <bit>
#include <random>

namespace {

using namespace ymatchtest;
using ytest::TakeLastMessage;
using ybiotest::Ref;

constexpr YSizeType kSize = 2268;

// A stored face record (the newest header) of the subrecords given, all of
// one size.
Bytes Face(const std::vector<Bytes>& subrecords, YInt16 attribute4 = 100) {
  YUInt32 size = subrecords.empty() ? 0 : static_cast<YUInt32>(subrecords[0].size());
  Bytes out = {'Y', 'L', 'R', 0x33, 0, 0, 0, 0, 20, 33, static_cast<YUInt8>(subrecords.size()), 4};
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<YUInt8>(size >> (8 * i)));
  out.insert(out.end(), {0, 0, static_cast<YUInt8>(attribute4), static_cast<YUInt8>(attribute4 >> 8)});
  for (const Bytes& s : subrecords) out.insert(out.end(), s.begin(), s.end());
  YUInt32 total = static_cast<YUInt32>(out.size());
  for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<YUInt8>(total >> (8 * i));
  return out;
}

Bytes Random(YSizeType size, YUInt32 seed) {
  std::mt19937 random(seed);
  Bytes out(size);
  for (YUInt8& b : out) b = static_cast<YUInt8>(random());
  return out;
}

// The block with its first count bytes inverted (8 x count differing bits).
Bytes Flipped(Bytes block, YSizeType count) {
  for (YSizeType i = 0; i < count; ++i) block[i] = static_cast<YUInt8>(~block[i]);
  return block;
}

// The face parameters of a new matcher.
YLMatchCoreParams DefaultFaceParams() {
  Ref matcher;
  Y_EXPECT_OK(YMCreate(matcher.out()));
  return YMatcherOfUnchecked(matcher)->faces.Params;
}

// A face working data with its probe loaded.
class FaceComparer {
 public:
  explicit FaceComparer(const Bytes& probe) {
    Y_EXPECT_OK(YLMatchCreateData(&data_));
    if (data_ != nullptr) {
      Y_EXPECT_OK(YLMatchLoadRecord(data_, probe.data(), probe.size(), &params, nullptr));
    }
  }
  ~FaceComparer() { Y_EXPECT_OK(YLMatchFreeData(data_)); }
  FaceComparer(const FaceComparer&) = delete;
  FaceComparer& operator=(const FaceComparer&) = delete;
  // The score of a gallery record; its similarity in *pSimilarity.
  YInt32 Score(const Bytes& gallery, YInt32* pSimilarity = nullptr) {
    Y_EXPECT_OK(YLMatchRecords(data_, gallery.data(), gallery.size(), &params));
    if (pSimilarity != nullptr) *pSimilarity = data_->similarity;
    return data_->score;
  }
  YLMatchData* data() { return data_; }
  YLMatchCoreParams params = DefaultFaceParams();

 private:
  YLMatchData* data_ = nullptr;
};

// ---- Kernels --------------------------------------------------------------------------------

TEST(FaceKernelTest, EqualBitsTableIsItsDefinition) {
  for (YUInt32 v = 0; v < kYMEqualBitsTableSize; ++v) {
    ASSERT_EQ(YMEqualBitsTable[v], 16 - std::popcount(v)) << v;
  }
  // Whole 16-bit words only: a last odd byte counts neither way.
  Bytes a = {0x00, 0x00, 0xFF}, b = {0x0F, 0x00, 0x00};
  EXPECT_EQ(YMCountEqualBits(a.data(), b.data(), 3, nullptr), 12u);
  EXPECT_EQ(YMCountEqualBits(a.data(), b.data(), 1, nullptr), 0u);
}

// The kernel a new working data uses, with the no-SSE2 switch as given.
YLMatchKernel CreatedKernel(bool simdDisabled, void** ppKernelData) {
  YFMatchSetSimdDisabled(simdDisabled ? Y_TRUE : Y_FALSE);
  YLMatchData* pData = nullptr;
  Y_EXPECT_OK(YLMatchCreateData(&pData));
  YFMatchSetSimdDisabled(Y_FALSE);
  YLMatchKernel kernel = pData->kernel;
  // The constants outlive the data for the test's use: a copy of them.
  static YLMatchSseConstants constants;
  if (pData->pKernelData != nullptr) constants = *pData->pSse;
  *ppKernelData = pData->pKernelData != nullptr ? &constants : nullptr;
  Y_EXPECT_OK(YLMatchFreeData(pData));
  return kernel;
}

TEST(FaceKernelTest, SseKernelGivesTheTableCountForEverySize) {
  void* pSseData = nullptr;
  YLMatchKernel sse = CreatedKernel(false, &pSseData);
  void* pTableData = nullptr;
  YLMatchKernel table = CreatedKernel(true, &pTableData);
  EXPECT_EQ(table, &YMCountEqualBits);
  EXPECT_EQ(pTableData, nullptr);
  if (YProcessorInfoIsSse2SupportedRaw()) {
    EXPECT_EQ(sse, &YMCountEqualBitsSse);
    ASSERT_NE(pSseData, nullptr);
  }
  Bytes a = Random(301, 1), b = Random(301, 2);
  for (YSizeType size = 0; size <= 300; ++size) {
    YUInt64 expected = YMCountEqualBits(a.data(), b.data(), size, nullptr);
    // Offset by one byte too: the blocks are read at any alignment.
    ASSERT_EQ(sse(a.data(), b.data(), size, pSseData), expected) << size;
    ASSERT_EQ(YMCountEqualBitsSse(a.data() + 1, b.data() + 1, size, pSseData),
              YMCountEqualBits(a.data() + 1, b.data() + 1, size, nullptr))
        << size;
    ASSERT_EQ(YMCountEqualBitsSse(a.data(), b.data(), size, nullptr), expected) << size;
  }
  // 70 KiB: 1,120 steps of 64 bytes, beyond the 16-bit lanes' range when
  // every bit differs.
  constexpr YSizeType kLarge = 70 * 1024;
  Bytes c = Random(kLarge, 3), d = Random(kLarge, 4), e = Flipped(c, kLarge);
  EXPECT_EQ(sse(c.data(), d.data(), kLarge, pSseData), YMCountEqualBits(c.data(), d.data(), kLarge, nullptr));
  EXPECT_EQ(sse(c.data(), e.data(), kLarge, pSseData), 0u);
  EXPECT_EQ(YMCountDifferentBitsSseBlocks(c.data(), e.data(), kLarge / 64,
                                          static_cast<const YLMatchSseConstants*>(pSseData)),
            8u * kLarge);
  EXPECT_EQ(sse(c.data(), c.data(), kLarge, pSseData), 8u * kLarge);
}

TEST(FaceKernelTest, TopListInsertionKeepsDescendingOrderAndTies) {
  struct Case {
    std::vector<YUInt64> list;
    YInt32 capacity;
    YUInt64 value;
    std::vector<YUInt64> expected;
  };
  const Case cases[] = {
      {{}, 4, 7, {7}},
      {{9, 5}, 4, 7, {9, 7, 5}},
      {{9, 5}, 4, 10, {10, 9, 5}},
      {{9, 5}, 4, 1, {9, 5, 1}},
      {{9, 9, 5}, 4, 9, {9, 9, 9, 5}},  // after the equal ones
      {{9, 7, 5}, 3, 5, {9, 7, 5}},     // full, last not smaller: dropped
      {{9, 7, 5}, 3, 6, {9, 7, 6}},
      {{9, 7, 5}, 3, 9, {9, 9, 7}},
      {{3}, 1, 4, {4}},
      {{4}, 1, 4, {4}},
  };
  for (const Case& c : cases) {
    YUInt64 values[kYLMatchMaxMaximums] = {};
    for (size_t i = 0; i < c.list.size(); ++i) values[i] = c.list[i];
    YInt32 count = static_cast<YInt32>(c.list.size());
    YLMatchInsertTopScore(values, c.capacity, c.value, &count);
    EXPECT_EQ(std::vector<YUInt64>(values, values + count), c.expected) << c.capacity << " " << c.value;
  }
}

// ---- Records --------------------------------------------------------------------------------

TEST(FaceMatchTest, CreationAndRelease) {
  EXPECT_EQ(YLMatchCreateData(nullptr), Y_E_ARGUMENT_NULL);
  EXPECT_EQ(TakeLastMessage(), "ppData is NULL");
  Y_EXPECT_OK(YLMatchFreeData(nullptr));
  // A corrupt gallery is the reader's failure; the probe stays loaded.
  Bytes probe = Face({Random(kSize, 1)});
  FaceComparer comparer(probe);
  Bytes corrupt = probe;
  corrupt.resize(corrupt.size() - 1);
  EXPECT_EQ(YLMatchRecords(comparer.data(), corrupt.data(), corrupt.size(), &comparer.params), Y_E_END_OF_STREAM);
  EXPECT_EQ(comparer.Score(probe), 6110);
}

TEST(FaceMatchTest, IdenticalRecordsAndTheThreshold) {
  Bytes block = Random(kSize, 5);
  FaceComparer comparer(Face({block}));
  comparer.params.NormalizationUse = Y_TRUE;
  YInt32 similarity = 0;
  EXPECT_EQ(comparer.Score(Face({block}), &similarity), 6110);
  EXPECT_EQ(similarity, 18144);
  // 1,121 inverted bytes leave 9,176 equal bits, one below the threshold of
  // class pair 0; 1,120 leave 9,184.
  EXPECT_EQ(comparer.Score(Face({Flipped(block, 1121)}), &similarity), 0);
  EXPECT_EQ(similarity, 9176);
  EXPECT_GT(comparer.Score(Face({Flipped(block, 1120)})), 0);
  // The transform at its edges: the threshold itself, and the other table set.
  YInt32 score = -1;
  Y_EXPECT_OK(YLMatchTransformScore(comparer.data(), &comparer.params, 9177, 1, 1, &score));
  EXPECT_EQ(score, 0);  // (a·T + b)·T + c rounds to 0
  Y_EXPECT_OK(YLMatchTransformScore(comparer.data(), &comparer.params, 9752, 1, 1, &score));
  EXPECT_EQ(score, 60);
  Y_EXPECT_OK(YLMatchTransformScore(comparer.data(), &comparer.params, 9752, 0, 1, &score));
  EXPECT_EQ(score, 9752);
  // Other subrecord sizes use the other set: 4,000 bytes, 32,000 bits.
  Bytes other = Random(4000, 6);
  FaceComparer comparer2(Face({other}));
  comparer2.params.NormalizationUse = Y_TRUE;
  EXPECT_EQ(comparer2.Score(Face({other})), 10999);  // (4.092723e-05·32000 − 1.276867)·32000 + 9948.822
  EXPECT_EQ(comparer2.Score(Face({Flipped(other, 1988)})), 0);  // 16,096 bits, below 16,100
  // Without normalisation the similarity stands.
  comparer.params.NormalizationUse = Y_FALSE;
  EXPECT_EQ(comparer.Score(Face({block})), 18144);
}

TEST(FaceMatchTest, TenOrMoreSubrecordsAfterTheLimitsAreNotTransformed) {
  Bytes block = Random(kSize, 7);
  std::vector<Bytes> ten(10, block);
  FaceComparer comparer(Face(ten));
  comparer.params.NormalizationUse = Y_TRUE;
  EXPECT_EQ(comparer.Score(Face({block})), 18144);
  comparer.params.LimitProbeSubrecordCountTo = 9;
  YInt32 expected = -1;
  // Nine probe subrecords against one: class pair 2·3 + 0 = 6.
  Y_EXPECT_OK(YLMatchTransformScore(comparer.data(), &comparer.params, 18144, 9, 1, &expected));
  EXPECT_EQ(comparer.Score(Face({block})), expected);
  EXPECT_NE(expected, 18144);
  comparer.params.LimitProbeSubrecordCountTo = INT32_MAX;
  comparer.params.LimitGallerySubrecordCountTo = 0;
  EXPECT_EQ(comparer.Score(Face({block})), 0);  // no pair: empty list
}

TEST(FaceMatchTest, TheNthBestOfAllPairs) {
  // Probe subrecord p inverts bytes [0, 10p), gallery subrecord q bytes
  // [1000, 1000 + 40q): the pair differs in 80p + 320q bits, 16 distinct.
  Bytes base = Random(kSize, 8);
  std::vector<Bytes> probe, gallery;
  for (YSizeType k = 0; k < 4; ++k) {
    probe.push_back(Flipped(base, 10 * k));
    Bytes g = base;
    for (YSizeType i = 1000; i < 1000 + 40 * k; ++i) g[i] = static_cast<YUInt8>(~g[i]);
    gallery.push_back(g);
  }
  FaceComparer comparer(Face(probe));
  comparer.params.NormalizationUse = Y_FALSE;
  ASSERT_EQ(comparer.params.MaximumsCount, 0);
  // The default takes the fourth best: 18,144 − 240.
  EXPECT_EQ(comparer.Score(Face(gallery)), 17904);
  comparer.params.MaximumsCount = 2;
  EXPECT_EQ(comparer.Score(Face(gallery)), 18064);
  comparer.params.MaximumsCount = 16;
  EXPECT_EQ(comparer.Score(Face(gallery)), 18144 - 240 - 960);
  // Against one gallery subrecord the default takes the best.
  comparer.params.MaximumsCount = 0;
  EXPECT_EQ(comparer.Score(Face({gallery[1]})), 18144 - 320);
}

TEST(FaceMatchTest, AFirstPairBelowTheLeastSimilarityEndsTheWalk) {
  // The least similarity is 2,268 · 8 · 0.5 = 9,072 bits.
  Bytes block = Random(kSize, 9);
  FaceComparer comparer(Face({block, block}));
  comparer.params.NormalizationUse = Y_FALSE;
  comparer.params.MaximumsCount = 1;
  EXPECT_EQ(comparer.Score(Face({Flipped(block, 1200), block})), 18144 - 9600);
  // At the least similarity the walk goes on.
  EXPECT_EQ(comparer.Score(Face({Flipped(block, 1134), block})), 18144);
  // Only the first pair can end it.
  EXPECT_EQ(comparer.Score(Face({block, Flipped(block, 2000)})), 18144);
}

TEST(FaceMatchTest, InterOcularDistanceScalesTheSimilarities) {
  struct Case {
    YInt16 probe, gallery;
    YInt32 expected;
  };
  const Case cases[] = {
      {40, 100, (18144 * 980 + 500) / 1000},
      {100, 40, (18144 * 980 + 500) / 1000},
      {20, 100, (18144 * 970 + 500) / 1000},
      {59, 80, (18144 * 999 + 500) / 1000},
      {60, 80, 18144},
      {-5, 100, 18144},                       // 65,531 unsigned: the other is smaller
      {-5, -5, (18144 * 970 + 500) / 1000},  // below 60 read signed
  };
  Bytes block = Random(kSize, 10);
  for (const Case& c : cases) {
    FaceComparer comparer(Face({block}, c.probe));
    comparer.params.NormalizationUse = Y_FALSE;
    comparer.params.ModifySimilarityByIod = Y_TRUE;
    EXPECT_EQ(comparer.Score(Face({block}, c.gallery)), c.expected) << c.probe << " " << c.gallery;
    comparer.params.ModifySimilarityByIod = Y_FALSE;
    EXPECT_EQ(comparer.Score(Face({block}, c.gallery)), 18144);
  }
}

TEST(FaceMatchTest, ZeroSizedAndOddSizedSubrecords) {
  FaceComparer comparer(Face({Bytes(), Bytes()}));
  EXPECT_EQ(comparer.Score(Face({Bytes()})), 0);
  // The smaller size of the two is compared; odd sizes count whole words.
  Bytes block = Random(9, 11);
  FaceComparer odd(Face({block}));
  odd.params.NormalizationUse = Y_FALSE;
  odd.params.speedFraction = 0.505;  // the SSE2 kernel where present
  EXPECT_EQ(odd.Score(Face({Bytes(block.begin(), block.begin() + 7)})), 48);
}

// ---- Identification -------------------------------------------------------------------------

// A stored face template of stored face records.
Bytes FaceList(const std::vector<Bytes>& records) {
  return RecordList(YLTemplateCalculateSize, YLTemplateWriteRecords, records);
}

// A multi-modal template of a finger part and a face part (either may be empty).
Bytes Multi(const Bytes& fingers, const Bytes& faces) {
  auto ptr = [](const Bytes& b) { return b.empty() ? nullptr : static_cast<const void*>(b.data()); };
  YSizeType size = 0;
  Y_EXPECT_OK(YTemplateCalculateSize(fingers.size(), faces.size(), 0, 0, 0, &size));
  Bytes bytes(size);
  Y_EXPECT_OK(YTemplateWriteParts(ptr(fingers), fingers.size(), ptr(faces), faces.size(), nullptr, 0, nullptr, 0,
                                  nullptr, 0, bytes.data(), bytes.size(), &size));
  bytes.resize(size);
  return bytes;
}

Ref FaceMatcher() {
  Ref matcher;
  Y_EXPECT_OK(YMCreate(matcher.out()));
  YMatcherOfUnchecked(matcher)->MatchingThreshold = 0;
  YMatcherOfUnchecked(matcher)->faces.Params.NormalizationUse = Y_TRUE;
  return Ref(matcher.release());
}

YInt32 VerifyFaces(HYObject hMatcher, const Bytes& probe, const Bytes& gallery, Ref* pDetails = nullptr) {
  YInt32 score = -1;
  Y_EXPECT_OK(YMVerifyEx(hMatcher, probe.data(), probe.size(), gallery.data(), gallery.size(),
                         pDetails != nullptr ? pDetails->out() : nullptr, &score));
  return score;
}

// 9,752 equal bits of 18,144 score 60 in class pair 0: 1,049 bytes inverted.
Bytes Scoring60(const Bytes& block) { return Flipped(block, 1049); }
// 9,024 equal bits with the block and 9,120 with its complement: both below
// the threshold.
Bytes ScoringNothing(const Bytes& block) { return Flipped(block, 1140); }

TEST(FaceIdentifyTest, TheBestPairAdjustedForTheComparisons) {
  Bytes x = Random(kSize, 12), notX = Flipped(x, kSize);
  Bytes probe = FaceList({Face({x}), Face({notX})});
  Bytes gallery = FaceList({Face({ScoringNothing(x)}), Face({Scoring60(notX)}), Face({ScoringNothing(x)})});
  Ref matcher = FaceMatcher();
  Ref details;
  EXPECT_EQ(VerifyFaces(matcher, probe, gallery, &details), YMAdjustScoreByCount(6, 60));
  EXPECT_EQ(YMAdjustScoreByCount(6, 60), 52);
  const YMatchingDetails_* p = YMatchingDetailsOfUnchecked(details);
  EXPECT_EQ(p->base.biometricType & ybtFace, ybtFace);
  EXPECT_EQ(p->faces.score, 52);
  EXPECT_EQ(p->facesMatchedIndex, 1);
  ASSERT_EQ(p->faces.count, 2);
  const YXMatchingDetails_* pItem = YXMatchingDetailsOfUnchecked(p->faces.items[1]);
  EXPECT_EQ(pItem->base.score, 60);
  EXPECT_EQ(pItem->base.rawScore, 9752);
  EXPECT_EQ(pItem->matchedIndex, 1);
  EXPECT_EQ(YXMatchingDetailsOfUnchecked(p->faces.items[0])->base.score, 0);
  // Without normalisation the best similarity stands unadjusted; the
  // matcher keeps its two working data for the next probe.
  YMatcherOfUnchecked(matcher)->faces.Params.NormalizationUse = Y_FALSE;
  EXPECT_EQ(VerifyFaces(matcher, probe, gallery), 9752);
  EXPECT_EQ(YMatcherOfUnchecked(matcher)->faceProbe.matchData.count, 2);
  EXPECT_EQ(VerifyFaces(matcher, Face({x}), gallery), 9024);
  EXPECT_EQ(YMatcherOfUnchecked(matcher)->faceProbe.matchData.count, 2);
  EXPECT_EQ(YMatcherOfUnchecked(matcher)->faceProbe.recordCount, 0u);
  // A gallery face part with no records scores 0; a corrupt one fails.
  EXPECT_EQ(VerifyFaces(matcher, probe, FaceList({})), 0);
  Bytes corrupt = Face({x});
  corrupt.resize(corrupt.size() - 1);
  YInt32 score = -1;
  EXPECT_LT(YMVerifyEx(matcher, probe.data(), probe.size(), corrupt.data(), corrupt.size(), nullptr, &score), 0);
  EXPECT_EQ(YLMatchIdentifyEnd(nullptr, nullptr), Y_E_ARGUMENT_NULL);
  EXPECT_EQ(TakeLastMessage(), "pCount is NULL");
}

TEST(FaceIdentifyTest, ArgumentChecksInOrder) {
  CheckIdentifySteps<YLMatchData, YLMatchCoreParams, YLMatchParams>(
      YLMatchIdentifyStart, YLMatchIdentifyNext, YLMatchIdentifyEnd, YLMatchFreeData,
      FaceList({Face({Random(kSize, 14)})}), DefaultFaceParams());
}

TEST(FaceIdentifyTest, SelectByFaceThenFuse) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Bytes finger = XytRecord(SyntheticXyt(1, 1));
  Bytes fingers = FingerList(finger);
  Bytes block = Random(kSize, 13);
  Bytes probe = Multi(fingers, FaceList({Face({block})}));
  Bytes withFace = Multi(fingers, FaceList({Face({Scoring60(block)})}));
  Bytes withoutFace = Multi(fingers, Bytes());
  Ref matcher = FaceMatcher();
  YMatcherOfUnchecked(matcher)->FusionType = ymftSelectByFaceThenFuse;
  YInt32 fingerScore = VerifyFaces(matcher, finger, finger);
  ASSERT_GT(fingerScore, 0);
  EXPECT_EQ(VerifyFaces(matcher, probe, withoutFace), 0);
  YMatcherOfUnchecked(matcher)->FacesMatchingThreshold = 60;
  EXPECT_EQ(VerifyFaces(matcher, probe, withFace), YMFuseScores(2, 60 + fingerScore));
  YMatcherOfUnchecked(matcher)->FacesMatchingThreshold = 61;
  EXPECT_EQ(VerifyFaces(matcher, probe, withFace), 0);
  // Fused always, the two scores add up whatever the face threshold.
  YMatcherOfUnchecked(matcher)->FusionType = ymftFuseAlways;
  EXPECT_EQ(VerifyFaces(matcher, probe, withFace), YMFuseScores(2, 60 + fingerScore));
}

}  // namespace
