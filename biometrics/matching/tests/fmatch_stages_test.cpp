// The stages of one comparison on built data: the consistency rewards of
// couples, the tie rules of the pair selection, the classic path's limits,
// the normalisation's branches and integers, and the record level: which set
// pairs each product-class case compares, the window, the final and quality
// factors and the refusals.
#include "biometrics/matching/tests/fmatch_support.h"
#include "testing/test_data.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace {

using namespace ymatchtest;
using ytest::TakeLastMessage;
using ybiotest::Ref;

// A finger record whose main set holds the minutiae.
Bytes RecordOf(const std::vector<YFMinutia>& minutiae, YUInt8 quality = 255) {
  Ref record;
  Y_EXPECT_OK(YFRecordCreate(Y_FALSE, 400, 400, 500, 500, 0, record.out()));
  for (const YFMinutia& m : minutiae) Y_EXPECT_OK(YFRecordAddMinutia(record, &m));
  Y_EXPECT_OK(YFRecordSetQuality(record, quality));
  return Save(record);
}

// The probe and gallery main sets of a data loaded with these records.
struct Loaded {
  Loaded(const Bytes& probe, const Bytes& gallery, const Params& params = DefaultParams())
      : params_(params), comparer(params_, probe) {
    Y_EXPECT_OK(YFMatchLoadRecord(comparer.data(), &comparer.data()->gallery, Y_FALSE, gallery.data(), gallery.size(),
                                  &params_.core, Y_FALSE));
    probeSet = YFRecordOfUnchecked(comparer.data()->probe.hRecord)->subRecords[0];
    gallerySet = YFRecordOfUnchecked(comparer.data()->gallery.hRecord)->subRecords[0];
    Y_EXPECT_OK(YFMatchUpdateSubRecord(gallerySet, &params_.core));
    Y_EXPECT_OK(YFMatchGrow(&comparer.data()->scratch[2], 64));
  }
  Params params_;
  Comparer comparer;
  HYFSubRecord probeSet = nullptr;
  HYFSubRecord gallerySet = nullptr;
};

TEST(FMatchConsistencyTest, CoupleRewards) {
  struct Case {
    const char* name;
    YFMinutia g1, g2;
    YInt64 reward;  // per couple, with pair scores 1 and 1 the sum is 2 x reward
  };
  using ybiotest::Minutia;
  const Case cases[] = {
      {"perfect couple", Minutia(100, 100, 0), Minutia(150, 100, 0), 59},
      {"at the distance and angle limits", Minutia(100, 100, 243), Minutia(164, 100, 243), 4},
      {"one beyond the distance limit", Minutia(100, 100, 0), Minutia(165, 100, 0), 0},
      {"one beyond the angle limit", Minutia(100, 100, 242), Minutia(150, 100, 242), 0},
      {"too far apart", Minutia(100, 100, 0), Minutia(360, 100, 0), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Loaded loaded(RecordOf({Minutia(100, 100, 0), Minutia(150, 100, 0)}), RecordOf({c.g1, c.g2}));
    YFMatchData* pData = loaded.comparer.data();
    // Prepared positions equal stored indices here (one type, ascending angles).
    pData->pairs.items[0] = {0, 0, 1};
    pData->pairs.items[1] = {1, 1, 1};
    pData->pairCount = 2;
    YInt64 sum = -1;
    YInt32 count = -1;
    Y_ASSERT_OK(YFMatchAddPairConsistency(pData, loaded.probeSet, loaded.gallerySet, &loaded.params_.core, &sum, &count,
                                          Y_FALSE, Y_FALSE));
    EXPECT_EQ(sum, 2 * c.reward);
    EXPECT_EQ(count, c.reward != 0 ? 1 : 0);
  }
}

// The SSE2 and AVX2 consistency against the scalar one: pair counts on both
// sides of the four- and eight-lane steps up to the largest the lanes take
// and one past it, pairs sharing minutiae and cells, coincident minutiae,
// minutiae in and out of reach, distance and angle limits at their edges and
// past each form's bound, scores that make the sums pass 32 bits and cells
// that clamp.
TEST(FMatchConsistencyTest, VectorFormsGiveTheScalarResults) {
  struct Form {
    const char* name;
    bool useAsm, avx2Disabled;
  };
  const Form forms[] = {{"scalar", false, false}, {"SSE2", true, true}, {"AVX2", true, false}};
  const bool avx2 = ycore::UseAvx2();
  using ybiotest::Minutia;
  std::uint32_t state = 777;
  auto next = [&]() {
    state = state * 1103515245u + 12345u;
    return state >> 8;
  };
  auto scatter = [&](YInt32 count, YInt32 span) {
    std::vector<YFMinutia> minutiae;
    for (YInt32 i = 0; i < count; ++i) {
      minutiae.push_back(Minutia(static_cast<YInt32>(next() % span) / 4 * 4, static_cast<YInt32>(next() % span) / 4 * 4,
                                 static_cast<YInt32>(next() % 256)));
    }
    return minutiae;
  };
  struct Case {
    YInt32 pairs, span, tmax, amax, scoreKind;  // scoreKind: 0 small, 1 near the largest value
  };
  YInt64 rewarded = 0;
  const Case cases[] = {{2, 100, 14, 13, 0},    {7, 300, 14, 13, 0},     {8, 200, 0, 0, 0},
                        {9, 400, 254, 255, 1},  {16, 150, 14, 13, 1},    {17, 400, 65535, 40, 0},
                        {33, 120, 3, 128, 0},   {100, 400, 14, 13, 1},   {255, 300, 14, 13, 0},
                        {256, 200, 30, 20, 1},  {257, 200, 14, 13, 0},   {60, 300, 65536, 13, 0},
                        {3, 100, 14, 13, 1},    {5, 200, 14, 13, 0},     {12, 300, 32766, 200, 1},
                        {13, 300, 32767, 200, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pairs << " pairs, span " << c.span << ", limits " << c.tmax << " and "
                                    << c.amax);
    // Every other case pairs a set with itself, so that most couples agree.
    std::vector<YFMinutia> probe = scatter(60, c.span);
    probe[1] = probe[0];  // one point twice
    const bool itself = (&c - cases) % 2 == 0;
    std::vector<YFMinutia> gallery = itself ? probe : scatter(50, c.span);
    Loaded loaded(RecordOf(probe), RecordOf(gallery));
    loaded.params_.core.MaxDistDiff = c.tmax;
    loaded.params_.core.MaxAngleDiff = static_cast<YUInt8>(c.amax);
    YFMatchData* pData = loaded.comparer.data();
    YInt32 nP = YFSubRecordOfUnchecked(loaded.probeSet)->minutiae.count, nG = YFSubRecordOfUnchecked(loaded.gallerySet)->minutiae.count;
    Y_ASSERT_OK(YFMatchGrow(&pData->scores, static_cast<YSizeType>(nP) * nG));
    Y_ASSERT_OK(YFMatchGrow(&pData->pairs, static_cast<YSizeType>(c.pairs)));
    for (YInt32 i = 0; i < c.pairs; ++i) {
      YInt32 score = c.scoreKind == 0 ? static_cast<YInt32>(next() % 5000) + 1 : INT32_MAX - static_cast<YInt32>(next() % 3);
      YInt32 p = static_cast<YInt32>(next() % nP);
      YInt32 g = itself && next() % 4 != 0 ? p : static_cast<YInt32>(next() % nG);
      pData->pairs.items[i] = {p, g, score};
    }
    pData->pairCount = c.pairs;
    std::vector<YInt32> cells(static_cast<size_t>(nP) * nG);
    for (YInt32& cell : cells) cell = c.scoreKind == 0 ? static_cast<YInt32>(next() % 100) : INT32_MAX - 5;
    for (YBoolean addToMatrix : {Y_FALSE, Y_TRUE}) {
      YInt64 sums[3] = {-1, -1, -1};
      YInt32 counts[3] = {-1, -1, -1};
      std::vector<YInt32> matrices[3];
      for (int form = 0; form < 3; ++form) {
        if (form == 2 && !avx2) continue;
        SCOPED_TRACE(forms[form].name);
        loaded.params_.core.UseAsm = forms[form].useAsm ? Y_TRUE : Y_FALSE;
        ycore::SetAvx2Disabled(forms[form].avx2Disabled);
        std::copy(cells.begin(), cells.end(), pData->scores.items);
        Y_EXPECT_OK(YFMatchAddPairConsistency(pData, loaded.probeSet, loaded.gallerySet, &loaded.params_.core,
                                              &sums[form], &counts[form], addToMatrix, Y_FALSE));
        matrices[form].assign(pData->scores.items, pData->scores.items + cells.size());
        ycore::SetAvx2Disabled(false);
        if (form == 0) continue;
        EXPECT_EQ(sums[form], sums[0]);
        EXPECT_EQ(counts[form], counts[0]);
        EXPECT_EQ(matrices[form], matrices[0]);
      }
      if (addToMatrix == Y_FALSE) {
        EXPECT_TRUE(matrices[0] == cells);
      }
      rewarded += counts[0];
    }
  }
  EXPECT_GT(rewarded, 500);
}

TEST(FMatchSelectionTest, MutualBestAndTies) {
  using ybiotest::Minutia;
  struct Case {
    const char* name;
    YInt32 cells[2][2];  // [gallery][probe]
    std::vector<YInt32> pairs;  // probe, gallery, score ...
    YInt64 sum;
  };
  const Case cases[] = {
      {"no positive cell", {{0, 0}, {0, 0}}, {}, 0},
      {"higher cell keeps the probe minutia", {{3, 0}, {5, 0}}, {0, 1, 5}, 8},
      {"a tie goes to the earlier gallery minutia", {{5, 0}, {5, 0}}, {0, 0, 5}, 10},
      {"two mutual pairs", {{4, 1}, {2, 6}}, {0, 0, 4, 1, 1, 6}, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Loaded loaded(RecordOf({Minutia(100, 100, 10), Minutia(200, 120, 20)}),
                  RecordOf({Minutia(100, 100, 10), Minutia(200, 120, 20)}));
    YFMatchData* pData = loaded.comparer.data();
    for (YInt32 g = 0; g < 2; ++g) {
      for (YInt32 p = 0; p < 2; ++p) pData->scores.items[g * 2 + p] = c.cells[g][p];
    }
    YInt64 sum = -1;
    Y_ASSERT_OK(YFMatchSelectCandidatePairs(pData, loaded.probeSet, &pData->probe.arSubRecords[0], loaded.gallerySet,
                                            &loaded.params_.core, 128, Y_FALSE, &sum));
    std::vector<YInt32> pairs;
    for (YInt32 i = 0; i < pData->pairCount; ++i) {
      pairs.insert(pairs.end(), {pData->pairs.items[i].probe, pData->pairs.items[i].gallery, pData->pairs.items[i].score});
    }
    EXPECT_EQ(pairs, c.pairs);
    EXPECT_EQ(sum, c.sum);
  }
}

// The AVX2 scan of a gallery row against the scalar one over whole matrices:
// runs of every length around the eight-lane steps (empty ones too), runs out
// of order, cells at 0, below it, equal (ties) and at the largest value, and
// rows long enough that the sum passes 32 bits.
TEST(FMatchSelectionTest, Avx2RowScanGivesTheScalarResults) {
  if (!ycore::UseAvx2()) GTEST_SKIP() << "no AVX2";
  std::uint32_t state = 12345;
  auto next = [&]() {
    state = state * 1103515245u + 12345u;
    return state >> 8;
  };
  struct Case {
    YInt32 nP, nG;
    YInt32 valueKind;  // 0 small with ties, 1 signed, 2 near the largest value
  };
  const Case cases[] = {{1, 3, 0}, {7, 5, 0}, {8, 5, 1}, {9, 6, 2}, {16, 4, 0}, {17, 9, 1},
                        {33, 20, 0}, {64, 30, 2}, {131, 40, 1}, {255, 60, 0}, {255, 255, 2}};
  for (const Case& c : cases) {
    for (YInt32 round = 0; round < 4; ++round) {
      SCOPED_TRACE(testing::Message() << c.nP << " x " << c.nG << ", values " << c.valueKind << ", round " << round);
      std::vector<YInt32> matrix(static_cast<size_t>(c.nP) * c.nG);
      for (YInt32& cell : matrix) {
        std::uint32_t r = next();
        switch (c.valueKind) {
          case 0: cell = static_cast<YInt32>(r % 6); break;
          case 1: cell = static_cast<YInt32>(r % 2001) - 1000; break;
          default: cell = r % 3 == 0 ? INT32_MAX : INT32_MAX - static_cast<YInt32>(r % 4); break;
        }
      }
      std::vector<YInt32> scoreA(c.nP, 0), galleryA(c.nP, -1), scoreB(c.nP, 0), galleryB(c.nP, -1);
      YInt64 sumA = 0, sumB = 0;
      for (YInt32 g = 0; g < c.nG; ++g) {
        // Up to eight runs cut from the row, each in or out of order.
        YInt32 runs[2 * kYFMatchMaxRuns];
        YInt32 count = 0, at = 0;
        while (count < kYFMatchMaxRuns && at <= c.nP) {
          YInt32 gap = static_cast<YInt32>(next() % 3), length = static_cast<YInt32>(next() % 19);
          YInt32 first = at + gap > c.nP ? c.nP : at + gap;
          YInt32 end = first + length > c.nP ? c.nP : first + length;
          runs[2 * count] = first;
          runs[2 * count + 1] = end;
          ++count;
          at = end;
          if (end == c.nP) break;
        }
        if (round % 2 == 1) {
          // Visited from the last run to the first.
          for (YInt32 r = 0; r < count / 2; ++r) {
            std::swap(runs[2 * r], runs[2 * (count - 1 - r)]);
            std::swap(runs[2 * r + 1], runs[2 * (count - 1 - r) + 1]);
          }
        }
        if (round == 3) {
          runs[0] = 0;
          runs[1] = c.nP;
          count = 1;
        }
        const YInt32* row = matrix.data() + static_cast<size_t>(g) * c.nP;
        YInt32 bestA = YFMatchScanCandidateRow(row, runs, count, g, scoreA.data(), galleryA.data(), &sumA);
        YInt32 bestB = -2;
        ASSERT_TRUE(YFMatchScanCandidateRowAvx2(row, runs, count, g, scoreB.data(), galleryB.data(), &sumB, &bestB));
        ASSERT_EQ(bestA, bestB) << "row " << g;
        ASSERT_EQ(sumA, sumB) << "row " << g;
      }
      EXPECT_EQ(scoreA, scoreB);
      EXPECT_EQ(galleryA, galleryB);
    }
  }
  ycore::SetAvx2Disabled(true);
  YInt32 cell = 1, runs[2] = {0, 1}, score = 0, gallery = -1, best = -1;
  YInt64 sum = 0;
  EXPECT_FALSE(YFMatchScanCandidateRowAvx2(&cell, runs, 1, 0, &score, &gallery, &sum, &best));
  ycore::SetAvx2Disabled(false);
}

// The selection after the similarity, from the scan the similarity did as it
// scored the matrix (the AVX2 form's, then the SSE2 one's), against the
// selection that scans the matrix itself: random sets of both types,
// rotation windows whole, narrow and empty, with and without the same-type
// rule; a stage that writes the matrix in between leaves the selection to
// scan it.
TEST(FMatchSelectionTest, ScanDuringTheSimilarityGivesTheSelectionsResults) {
  using ybiotest::Minutia;
  std::uint32_t state = 4321;
  auto next = [&](std::uint32_t range) {
    state = state * 1103515245u + 12345u;
    return static_cast<YInt32>((state >> 8) % range);
  };
  auto randomSet = [&](const std::vector<YFMinutia>& base) {
    std::vector<YFMinutia> set;
    for (const YFMinutia& m : base) {
      if (next(8) == 0) continue;
      set.push_back(Minutia(m.X + next(5) - 2 + 10, m.Y + next(5) - 2 + 5, (m.Angle + next(7) - 3) & 0xFF, 0,
                            next(4) == 0 ? yfmtBifurcation : m.Type));
    }
    while (set.size() < 60 && next(3) != 0) {
      set.push_back(Minutia(20 + next(360), 20 + next(360), next(256), 0, next(2) == 0 ? yfmtEnd : yfmtBifurcation));
    }
    return set;
  };
  YInt64 scannedSelections = 0, pairsSeen = 0;
  for (YInt32 round = 0; round < 48; ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    ycore::SetAvx2Disabled(round >= 24);
    std::vector<YFMinutia> base;
    YInt32 count = 5 + next(50);
    for (YInt32 i = 0; i < count; ++i) {
      base.push_back(Minutia(20 + next(360), 20 + next(360), next(256), 0, next(2) == 0 ? yfmtEnd : yfmtBifurcation));
    }
    Params params = DefaultParams();
    params.core.MatchMinutiaeWithSameTypeOnly = round % 4 == 3 ? Y_TRUE : Y_FALSE;
    const YUInt8 rotations[] = {128, 20, 0};
    const YUInt8 rotation = rotations[round % 3];
    Loaded loaded(RecordOf(randomSet(base)), RecordOf(randomSet(base)), params);
    YFMatchData* pData = loaded.comparer.data();
    YFMatchSubRecordData* pProbe = &pData->probe.arSubRecords[0];
    const YFMatchCoreParams* pParams = &loaded.params_.core;
    auto select = [&](std::vector<YInt32>* pPairs) {
      YInt64 sum = -1;
      Y_EXPECT_OK(YFMatchSelectCandidatePairs(pData, loaded.probeSet, pProbe, loaded.gallerySet, pParams, rotation,
                                              Y_FALSE, &sum));
      pPairs->clear();
      for (YInt32 i = 0; i < pData->pairCount; ++i) {
        pPairs->insert(pPairs->end(),
                       {pData->pairs.items[i].probe, pData->pairs.items[i].gallery, pData->pairs.items[i].score});
      }
      return sum;
    };
    Y_ASSERT_OK(YFMatchComputePairScoresPacked(pData, pProbe, loaded.gallerySet, pParams, rotation));
    scannedSelections += pData->scan.ready ? 1 : 0;
    std::vector<YInt32> fromScan, fromMatrix;
    YInt64 sumFromScan = select(&fromScan);
    EXPECT_FALSE(pData->scan.ready);
    YInt64 sumFromMatrix = select(&fromMatrix);
    EXPECT_EQ(fromScan, fromMatrix);
    EXPECT_EQ(sumFromScan, sumFromMatrix);
    pairsSeen += static_cast<YInt64>(fromScan.size() / 3);
    // Cleared cells are what the next selection reads.
    Y_ASSERT_OK(YFMatchComputePairScoresPacked(pData, pProbe, loaded.gallerySet, pParams, rotation));
    Y_ASSERT_OK(YFMatchClearPairScores(pData, loaded.probeSet, pProbe, loaded.gallerySet, pParams, rotation, Y_FALSE));
    EXPECT_EQ(select(&fromMatrix), 0);
    EXPECT_TRUE(fromMatrix.empty());
  }
  ycore::SetAvx2Disabled(false);
  if (ycore::UseSse2()) {
    EXPECT_EQ(scannedSelections, 48);
  }
  EXPECT_GT(pairsSeen, 100);
}

// A gallery row the SSE2 scan refuses (a neighbour's type no byte holds)
// leaves the matrix unscanned: the selection scans it itself and gives the
// scalar form's pairs.
TEST(FMatchSelectionTest, RowTheSse2ScanRefusesLeavesTheMatrixToTheSelection) {
  if (!ycore::UseSse2()) GTEST_SKIP() << "no SSE2";
  using ybiotest::Minutia;
  std::vector<YFMinutia> set;
  for (YInt32 i = 0; i < 40; ++i) {
    set.push_back(Minutia(30 + (i * 37) % 300, 30 + (i * 53) % 300, (i * 29) & 0xFF, 0,
                          i % 2 == 0 ? yfmtEnd : yfmtBifurcation));
  }
  struct Outcome {
    bool scanned;
    YInt64 sum;
    std::vector<YInt32> pairs;
  };
  auto select = [&](bool useAsm, bool refuse) {
    Params params = DefaultParams();
    params.core.UseAsm = useAsm ? Y_TRUE : Y_FALSE;
    Loaded loaded(RecordOf(set), RecordOf(set), params);
    YFMatchData* pData = loaded.comparer.data();
    YFMatchSubRecordData* pProbe = &pData->probe.arSubRecords[0];
    // Every gallery minutia near minutia 0 has it as a neighbour.
    if (refuse) {
      YFMinutia* arGallery = const_cast<YFMinutia*>(YFSubRecordMinutiae(YFSubRecordOfUnchecked(loaded.gallerySet)));
      arGallery[0].Type = static_cast<YFMinutiaType>(300);
    }
    Outcome outcome;
    ycore::SetAvx2Disabled(true);
    Y_EXPECT_OK(YFMatchComputePairScoresPacked(pData, pProbe, loaded.gallerySet, &loaded.params_.core, 128));
    outcome.scanned = pData->scan.ready;
    Y_EXPECT_OK(YFMatchSelectCandidatePairs(pData, loaded.probeSet, pProbe, loaded.gallerySet, &loaded.params_.core,
                                            128, Y_FALSE, &outcome.sum));
    ycore::SetAvx2Disabled(false);
    for (YInt32 i = 0; i < pData->pairCount; ++i) {
      outcome.pairs.insert(outcome.pairs.end(),
                           {pData->pairs.items[i].probe, pData->pairs.items[i].gallery, pData->pairs.items[i].score});
    }
    return outcome;
  };
  const Outcome plain = select(true, false), refused = select(true, true), scalar = select(false, true);
  EXPECT_TRUE(plain.scanned);
  EXPECT_FALSE(refused.scanned);
  EXPECT_FALSE(scalar.scanned);
  EXPECT_EQ(refused.pairs, scalar.pairs);
  EXPECT_EQ(refused.sum, scalar.sum);
  EXPECT_GT(refused.pairs.size(), 30u);
}

// Two minutiae with matching neighbourhoods in two records.
std::vector<YFMinutia> Triangle(YInt32 angle) {
  using ybiotest::Minutia;
  return {Minutia(100, 100, angle), Minutia(140, 110, angle), Minutia(120, 150, angle)};
}

TEST(FMatchClassicTest, LimitsOfThePairScores) {
  Params classic = DefaultParams();
  classic.core.UseOld = Y_TRUE;
  {
    Loaded loaded(RecordOf(Triangle(0)), RecordOf(Triangle(0)), classic);
    YFMatchData* pData = loaded.comparer.data();
    Y_ASSERT_OK(YFMatchGrow(&pData->marks, 9));
    Y_ASSERT_OK(YFMatchComputePairScores(pData, loaded.probeSet, loaded.gallerySet, &classic.core, 128));
    EXPECT_GT(pData->scores.items[0], 0);
    YInt32 score = 0, count = 0, sum = 0;
    Y_ASSERT_OK(YFMatchScoreBestPairs(pData, loaded.probeSet, loaded.gallerySet, &classic.core, &score, &count, &sum));
    EXPECT_EQ(pData->pairCount, 3);
    EXPECT_EQ(count, 3);
    EXPECT_GT(score, 0);
    // No neighbour slots: an all-zero matrix.
    YFRecordOfUnchecked(pData->probe.hRecord)->ridgeCountsType = yfrctNone;
    Y_ASSERT_OK(YFMatchComputePairScores(pData, loaded.probeSet, loaded.gallerySet, &classic.core, 128));
    for (YInt32 i = 0; i < 9; ++i) EXPECT_EQ(pData->scores.items[i], 0);
    Y_ASSERT_OK(YFMatchScoreBestPairs(pData, loaded.probeSet, loaded.gallerySet, &classic.core, &score, &count, &sum));
    EXPECT_EQ(score, 0);
    EXPECT_EQ(pData->pairCount, 0);
  }
  {
    // A rotation beyond the maximal rotation scores 0 whatever the neighbourhoods.
    Loaded loaded(RecordOf(Triangle(0)), RecordOf(Triangle(40)), classic);
    YFMatchData* pData = loaded.comparer.data();
    Y_ASSERT_OK(YFMatchComputePairScores(pData, loaded.probeSet, loaded.gallerySet, &classic.core, 30));
    for (YInt32 i = 0; i < 9; ++i) EXPECT_EQ(pData->scores.items[i], 0);
  }
}

struct NormalizeCase {
  YInt64 raw;
  YInt32 count1, count2;
  YUInt8 quality1, quality2;
  YInt64 scoreSum;
  bool useEerGain, normalize, useQualities;
  YInt32 marker1, marker2;
  YInt64 expected;
};

// Integers the normalisation must give on every platform (pow and sqrt of
// the C library are rounded before they reach an integer).
const NormalizeCase kNormalizeCases[] = {
    {0, 40, 40, 255, 255, 0, false, true, true, 0, 0, 0},
    {0, 40, 40, 255, 255, 900, true, false, true, 0, 0, 9},
    {50000, 40, 40, 255, 255, 0, false, false, true, 0, 0, 125},
    {50000, 40, 40, 255, 255, 0, false, true, true, 0, 0, 16},
    {50000, 40, 40, 255, 255, 0, false, true, true, 2, 2, 18},
    {50000, 5, 40, 255, 255, 0, false, false, true, 0, 0, 287},
    {50000, 40, 40, 128, 64, 0, false, false, true, 0, 0, 435},
    {50000, 40, 40, 128, 64, 0, false, false, false, 0, 0, 125},
    {50000, 40, 40, 128, 64, 0, false, true, false, 0, 0, 19},
    {123456, 30, 55, 200, 100, 250000, true, true, true, 2, 2, 101},
    {987654321, 200, 250, 255, 255, 10000000, true, true, true, 0, 0, 379},
};

TEST(FMatchNormalizeTest, BranchesAndIntegers) {
  for (const NormalizeCase& c : kNormalizeCases) {
    SCOPED_TRACE(testing::Message() << c.raw << " " << c.count1 << "/" << c.count2);
    std::vector<YFMinutia> m1, m2;
    for (YInt32 i = 0; i < c.count1; ++i) m1.push_back(ybiotest::Minutia(10 + i, 10 + i, i));
    for (YInt32 i = 0; i < c.count2; ++i) m2.push_back(ybiotest::Minutia(10 + i, 20 + i, i));
    Params params = DefaultParams();
    params.core.UseEerGain = c.useEerGain;
    params.core.NormalizeScore = c.normalize;
    params.core.UseSubRecordQualities = c.useQualities;
    Loaded loaded(RecordOf(m1), RecordOf(m2), params);
    YFSubRecordOfUnchecked(loaded.probeSet)->quality = c.quality1;
    YFSubRecordOfUnchecked(loaded.gallerySet)->quality = c.quality2;
    loaded.comparer.data()->probe.ridgeCountMarker = c.marker1;
    loaded.comparer.data()->gallery.ridgeCountMarker = c.marker2;
    YInt64 score = c.raw;
    Y_ASSERT_OK(YFMatchNormalizeScore(loaded.comparer.data(), loaded.probeSet, loaded.gallerySet, &params.core, &score,
                                      c.scoreSum));
    EXPECT_EQ(score, c.expected);
  }
}

// A record with all six sets, each holding the same minutiae, of the given
// product type.  Stored in version 2, only a full record (0x100) keeps its
// extra sets; the others load with the main set alone.
Bytes SixSetRecord(YUInt16 productType, YFSubRecordTypes types, YUInt8 quality = 255) {
  std::vector<YFMinutia> minutiae;
  EXPECT_TRUE(yxyt::ReadMinutiae(SyntheticXyt(3, 1), 384, &minutiae));
  Ref record;
  Y_EXPECT_OK(YFRecordCreate(Y_FALSE, 288, 384, 500, 500, 0, record.out()));
  YFRecordOfUnchecked(record)->subRecordTypes = types;
  for (YInt32 k = 0; k < kYFSubRecordCount; ++k) {
    HYFSubRecord hSet = YFRecordOfUnchecked(record)->subRecords[k];
    if (k != 0 && (types & YFSubRecordTypeBit(k)) == 0) continue;
    for (const YFMinutia& m : minutiae) Y_EXPECT_OK(YFSubRecordAddMinutia(hSet, &m));
  }
  Y_EXPECT_OK(YFRecordSetCbeffProductType(record, productType));
  Y_EXPECT_OK(YFRecordSetQuality(record, quality));
  return Save(record);
}

// The sets whose sub-details were compared (score not -1), as a bit mask.
YInt32 Compared(const Comparer& comparer) {
  YInt32 mask = 0;
  for (YInt32 k = 0; k < kYFSubRecordCount; ++k) {
    if (YFSubMatchingDetailsOfUnchecked(YFMatchingDetailsOfUnchecked(comparer.details())->subDetails[k])->base.score != -1) {
      mask |= 1 << k;
    }
  }
  return mask;
}

TEST(FMatchRecordsTest, ProductClassesChooseTheSetPairs) {
  Y_SKIP_WITHOUT_TEST_DATA();
  struct Case {
    const char* name;
    YUInt16 probeType, galleryType;
    YInt32 compared;  // bit k: sub-details k
  };
  const Case cases[] = {
      {"A: light with light", 0x200, 0x200, 0x1},
      {"B: full probe with light gallery", 0x100, 0x200, 0x10},
      {"C: light probe with full gallery", 0x200, 0x100, 0x1},
      {"D: full with full", 0x100, 0x100, 0x3F},
      {"D: no product class", 0, 0, 0x1},
  };
  Params params = DefaultParams();
  params.core.UsedSubRecords = 31;
  params.core.SubRecordUseMaxScore = INT32_MAX;  // a self comparison lies above the default window
  YInt32 scores[5] = {};
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    Comparer comparer(params, SixSetRecord(c.probeType, 31));
    scores[i] = comparer.Score(SixSetRecord(c.galleryType, 31));
    EXPECT_EQ(Compared(comparer), c.compared);
    EXPECT_GT(scores[i], 0);
  }
  // Every set holds the same minutiae: the averages agree, the final factors differ.
  YInt32 average = scores[4];                           // SmallK
  EXPECT_EQ(scores[3], (average * 1500 + 500) / 1000);  // LargeK: full records with every set
  EXPECT_EQ(scores[0], average);                        // LightSmallK: the light records lack Inverted
  EXPECT_EQ(scores[1], average);                        // LightSmallK
}

TEST(FMatchRecordsTest, WindowEndsAfterTheMainSet) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Params params = DefaultParams();
  params.core.UsedSubRecords = 31;
  params.core.SubRecordUseMaxScore = 1;
  Comparer comparer(params, SixSetRecord(0x100, 31));
  YInt32 score = comparer.Score(SixSetRecord(0x100, 31));
  EXPECT_EQ(Compared(comparer), 0x1);
  YInt32 mainScore = YFSubMatchingDetailsOfUnchecked(comparer.main())->base.score;
  EXPECT_GT(mainScore, 1);
  // The final factor follows the sets the records hold: LargeK.
  EXPECT_EQ(score, (mainScore * 1500 + 500) / 1000);
  // Nothing to compare: 0.
  params.core.UseSubRecord = Y_FALSE;
  params.core.UsedSubRecords = 0;
  Comparer none(params, SixSetRecord(0x100, 31));
  EXPECT_EQ(none.Score(SixSetRecord(0x100, 31)), 0);
  EXPECT_EQ(Compared(none), 0);
}

TEST(FMatchRecordsTest, QualityFactor) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Params plain = DefaultParams();
  Params quality = plain;
  quality.core.UseQuality = Y_TRUE;
  for (YUInt8 q : {YUInt8{51}, YUInt8{255}, YUInt8{10}}) {
    SCOPED_TRACE(static_cast<int>(q));
    Bytes record = SixSetRecord(0, 0, q);
    Comparer a(plain, record), b(quality, record);
    YInt32 without = a.Score(record), with = b.Score(record);
    EXPECT_GT(without, 0);
    EXPECT_EQ(with, q == 255 ? without : 2 * without);
  }
}

TEST(FMatchRecordsTest, RefusedCombinations) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Params params = DefaultParams(true);
  Bytes finger = SixSetRecord(0, 0);
  YFMatchData* pData = nullptr;
  Y_ASSERT_OK(YFMatchCreateData(Y_TRUE, &params.core, &pData));
  EXPECT_EQ(YFMatchLoadRecord(pData, &pData->gallery, Y_TRUE, finger.data(), finger.size(), &params.core, Y_FALSE),
            Y_E_INVALID_ARGUMENT);
  EXPECT_EQ(TakeLastMessage(), "Passed finger YFRecord to palm YFMatcher or vice versa");
  EXPECT_EQ(YFMatchRecords(pData, Y_TRUE, finger.data(), finger.size(), &params.core, 128, Y_FALSE),
            Y_E_INVALID_ARGUMENT);
  params.core.UseOld = Y_TRUE;
  EXPECT_EQ(YFMatchPrepareProbe(pData, Y_TRUE, finger.data(), finger.size(), &params.core, nullptr), Y_E_NOT_SUPPORTED);
  EXPECT_EQ(TakeLastMessage(), "Parameter combination is not supported for palmprint matching");
  Y_EXPECT_OK(YFMatchFreeData(pData));
  Y_EXPECT_OK(YFMatchFreeData(nullptr));
}

TEST(FMatchRecordsTest, ProbeDetailsCountTheUsedSets) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Params params = DefaultParams();
  params.core.UsedSubRecords = yfsrtInverted | yfsrtLight;
  Bytes record = SixSetRecord(0x100, 31);
  YFMatchData* pData = nullptr;
  Y_ASSERT_OK(YFMatchCreateData(Y_FALSE, &params.core, &pData));
  Ref details;
  Y_ASSERT_OK(YFMatchPrepareProbe(pData, Y_FALSE, record.data(), record.size(), &params.core, details.out()));
  const YInt32 expected[] = {1, 1, 0, 0, 1, 0};
  for (YInt32 k = 0; k < kYFSubRecordCount; ++k) {
    YInt32 capacity = YFSubMatchingDetailsOfUnchecked(YFMatchingDetailsOfUnchecked(details)->subDetails[k])->capacity;
    EXPECT_EQ(capacity > 0, expected[k] == 1) << k;
    if (expected[k] == 0) {
      EXPECT_EQ(capacity, -1) << k;
    }
  }
  Y_EXPECT_OK(YFMatchFreeData(pData));
}

}  // namespace

namespace {

TEST(FMatchPartsTest, GridNeighbourhoods) {
  using ybiotest::Minutia;
  Bytes record = RecordOf({Minutia(50, 50, 0), Minutia(60, 50, 0)});
  Ref loaded;
  Y_ASSERT_OK(YFRecordCreateFromMemory(record.data(), record.size(), 0, nullptr, loaded.out()));
  YList parts;
  Y_ASSERT_OK(YListInit(&parts, sizeof(YList), nullptr));
  Y_ASSERT_OK(YFMatchBuildMinutiaeParts(&parts, YFRecordOfUnchecked(loaded)->subRecords[0], 10));
  // Columns (10 + 20 + 1) / 10 = 3, rows (0 + 20 + 1) / 10 = 2; a minutia
  // exactly r away from a grid point belongs to its part.
  const std::vector<std::vector<YInt32>> expected = {{0}, {0, 1}, {1}, {0}, {1}, {}};
  ASSERT_EQ(parts.count, 6);
  const YList* arParts = static_cast<const YList*>(parts.items);
  for (YInt32 i = 0; i < parts.count; ++i) {
    const YInt32* arItems = static_cast<const YInt32*>(arParts[i].items);
    EXPECT_EQ(std::vector<YInt32>(arItems, arItems + arParts[i].count), expected[i]) << i;
  }
  // A rebuild with a larger radius disposes the surplus parts.
  Y_ASSERT_OK(YFMatchBuildMinutiaeParts(&parts, YFRecordOfUnchecked(loaded)->subRecords[0], 100));
  EXPECT_EQ(parts.count, 4);  // (10 + 200 + 1) / 100 columns, (0 + 200 + 1) / 100 rows
  arParts = static_cast<const YList*>(parts.items);
  for (YInt32 i = 0; i < parts.count; ++i) Y_ASSERT_OK(YListDispose(const_cast<YList*>(&arParts[i])));
  Y_ASSERT_OK(YListDispose(&parts));
}

TEST(FMatchPartsTest, ComparisonWithParts) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Params params = DefaultParams();
  params.core.UseMinutiaeParts = Y_TRUE;
  params.core.MinutiaePartRadius = 64;
  Bytes self = XytRecord(SyntheticXyt(4, 1));
  Comparer comparer(params, self);
  YInt32 genuine = comparer.Score(XytRecord(SyntheticXyt(4, 2)));
  YInt32 impostor = comparer.Score(XytRecord(SyntheticXyt(5, 1)));
  EXPECT_GT(comparer.Score(self), genuine);
  EXPECT_GT(genuine, impostor);
}

TEST(FMatchDataTest, MatrixLimit) {
  YSizeType cells = 0;
  Y_EXPECT_OK(YFMatchMatrixCells(8192, 8192, &cells));
  EXPECT_EQ(cells, kYFMatchMaxMatrixCells);
  EXPECT_EQ(YFMatchMatrixCells(8193, 8192, &cells), Y_E_OVERFLOW);
  EXPECT_EQ(YFMatchMatrixCells(65535, 65535, &cells), Y_E_OVERFLOW);
  YFMatchArray<YInt32> array{};
  EXPECT_EQ(YFMatchGrow(&array, kYFMatchMaxMatrixCells + 1), Y_E_OVERFLOW);
  EXPECT_EQ(array.items, nullptr);
}

TEST(FMatchDataTest, CreationStates) {
  Params finger = DefaultParams(), palm = DefaultParams(true);
  YFMatchData* pFinger = nullptr;
  YFMatchData* pPalm = nullptr;
  Y_ASSERT_OK(YFMatchCreateData(Y_FALSE, &finger.core, &pFinger));
  Y_ASSERT_OK(YFMatchCreateData(Y_TRUE, &palm.core, &pPalm));
  EXPECT_EQ(pFinger->scores.capacity, 255u * 255u);
  EXPECT_EQ(pFinger->marks.capacity, 0u);  // the packed path needs no marks
  EXPECT_EQ(pPalm->scores.capacity, 0u);   // palms allocate on first need
  EXPECT_EQ(pPalm->pairs.capacity, 2048u);
  YBiometricType type = 0;
  Y_EXPECT_OK(YMatchingDetailsBaseGetBiometricType(pPalm->hDetails, &type));
  EXPECT_EQ(type, ybtPalm);
  EXPECT_EQ(pFinger->pSimd != nullptr, YProcessorInfoIsSse2SupportedRaw() != 0);
  YFMatchSetSimdDisabled(Y_TRUE);
  YFMatchData* pNoSimd = nullptr;
  Y_ASSERT_OK(YFMatchCreateData(Y_FALSE, &finger.core, &pNoSimd));
  YFMatchSetSimdDisabled(Y_FALSE);
  EXPECT_EQ(pNoSimd->pSimd, nullptr);
  EXPECT_EQ(YFMatchCreateData(Y_FALSE, &finger.core, nullptr), Y_E_ARGUMENT_NULL);
  EXPECT_EQ(TakeLastMessage(), "ppData is NULL");
  for (YFMatchData* p : {pFinger, pPalm, pNoSimd}) Y_EXPECT_OK(YFMatchFreeData(p));
}

}  // namespace

namespace {

// A pair whose value is less than twice another marked cell of its row is
// weakened before the consistency rewards: (10 - 8 + 20) x 59 instead of
// (10 + 20) x 59.
TEST(FMatchClassicTest, AmbiguousPairIsWeakened) {
  using ybiotest::Minutia;
  Params classic = DefaultParams();
  classic.core.UseOld = Y_TRUE;
  Bytes couple = RecordOf({Minutia(100, 100, 0), Minutia(150, 100, 0)});
  Loaded loaded(couple, couple, classic);
  YFMatchData* pData = loaded.comparer.data();
  Y_ASSERT_OK(YFMatchGrow(&pData->marks, 4));
  Y_ASSERT_OK(YFMatchGrow(&pData->scratch[1], 2));
  const YInt32 cells[4] = {10, 8, 0, 20};  // rows: probe minutiae
  std::copy(cells, cells + 4, pData->scores.items);
  YInt32 score = 0, count = 0, sum = 0;
  Y_ASSERT_OK(YFMatchScoreBestPairs(pData, loaded.probeSet, loaded.gallerySet, &classic.core, &score, &count, &sum));
  EXPECT_EQ(sum, 38);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(score, (2 + 20) * 59);
  ASSERT_EQ(pData->pairCount, 2);  // the rewards pick both pairs again
  EXPECT_EQ(pData->pairs.items[0].gallery, 0);
  EXPECT_EQ(pData->pairs.items[1].gallery, 1);
}

}  // namespace
