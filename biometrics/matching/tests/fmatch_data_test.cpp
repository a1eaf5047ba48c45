// Finger matching against real minutiae: the NIST plain and rolled pairs, the
// synthetic 10 x 8 set (separation, and the same scores and details with the
// SSE2 kernel, the scalar kernel and without SSE2), and a record against
// rotated and shifted copies of itself.
#include "biometrics/matching/tests/fmatch_support.h"
#include "testing/test_data.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

using namespace ymatchtest;

TEST(FMatchRealDataTest, NistMatesRankFirst) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Params params = DefaultParams();
  for (int i = 2; i <= 5; ++i) {
    Bytes probe = XytRecord(NistXyt("a011p_0" + std::to_string(i)));
    Comparer comparer(params, probe);
    YInt32 mate = 0, impostor = 0;
    for (int j = 2; j <= 5; ++j) {
      YInt32 score = comparer.Score(XytRecord(NistXyt("a011r_0" + std::to_string(j))));
      std::printf("a011p_0%d a011r_0%d %d\n", i, j, score);
      if (i == j) {
        mate = score;
      } else {
        impostor = std::max(impostor, score);
      }
    }
    if (i <= 4) {
      EXPECT_GE(mate, 2 * impostor) << i;
      EXPECT_GT(mate, 0) << i;
    }
  }
}

// What one comparison leaves: the record score and the main sub-details.
struct Outcome {
  YInt32 score;
  YInt32 rawScore;
  YInt32 centerX, centerY, translationX, translationY, matched, consistency;
  YUInt8 rotation;
  std::vector<YFMatedMinutia> pairs;
  bool operator==(const Outcome& o) const {
    return score == o.score && rawScore == o.rawScore && centerX == o.centerX && centerY == o.centerY &&
           translationX == o.translationX && translationY == o.translationY && matched == o.matched &&
           consistency == o.consistency && rotation == o.rotation && pairs.size() == o.pairs.size() &&
           std::equal(pairs.begin(), pairs.end(), o.pairs.begin(), [](const YFMatedMinutia& a, const YFMatedMinutia& b) {
             return a.Index1 == b.Index1 && a.Index2 == b.Index2;
           });
  }
};

// The outcome a data's details hold after a comparison.
Outcome ReadDetails(HYMatchingDetails hDetails) {
  Outcome o{};
  const YFSubMatchingDetails_* p =
      YFSubMatchingDetailsOfUnchecked(YFMatchingDetailsOfUnchecked(hDetails)->subDetails[kYFSubRecordMain]);
  o.score = YMatchingDetailsBaseOfUnchecked(hDetails)->score;
  o.rawScore = p->base.rawScore;
  o.centerX = p->centerX;
  o.centerY = p->centerY;
  o.translationX = p->translationX;
  o.translationY = p->translationY;
  o.matched = p->matchedCount;
  o.consistency = p->consistencyCount;
  o.rotation = p->rotation;
  if (p->matchedCount > 0) o.pairs.assign(p->matedMinutiae, p->matedMinutiae + p->matchedCount);
  return o;
}

Outcome Read(const Comparer& comparer) { return ReadDetails(comparer.details()); }

std::vector<Bytes> SyntheticRecords() {
  std::vector<Bytes> records;
  for (YInt32 f = 1; f <= 10; ++f) {
    for (YInt32 i = 1; i <= 8; ++i) records.push_back(XytRecord(SyntheticXyt(f, i)));
  }
  return records;
}

// All comparisons of the records with one kernel choice.
std::vector<Outcome> AllVsAll(const std::vector<Bytes>& records, Params params) {
  std::vector<Outcome> outcomes;
  for (const Bytes& probe : records) {
    Comparer comparer(params, probe);
    for (const Bytes& gallery : records) {
      comparer.Score(gallery);
      outcomes.push_back(Read(comparer));
    }
  }
  return outcomes;
}

std::vector<Outcome> AllVsAll(const std::vector<Bytes>& records, bool useAsm) {
  Params params = DefaultParams();
  params.core.UseAsm = useAsm ? Y_TRUE : Y_FALSE;
  return AllVsAll(records, params);
}

TEST(FMatchSyntheticSetTest, SeparatesAndKernelsAgree) {
  Y_SKIP_WITHOUT_TEST_DATA();
  std::vector<Bytes> records = SyntheticRecords();
  ASSERT_EQ(records.size(), 80u);
  std::vector<Outcome> sse = AllVsAll(records, true);
  std::vector<YInt32> genuine, impostor;
  for (YInt32 a = 0; a < 80; ++a) {
    for (YInt32 b = a + 1; b < 80; ++b) {
      YInt32 score = sse[static_cast<size_t>(a) * 80 + b].score;
      (a / 8 == b / 8 ? genuine : impostor).push_back(score);
    }
  }
  ASSERT_EQ(genuine.size(), 280u);
  ASSERT_EQ(impostor.size(), 2880u);
  std::sort(genuine.begin(), genuine.end());
  std::sort(impostor.begin(), impostor.end());
  YInt32 median = genuine[genuine.size() / 2];
  YInt32 p99 = impostor[impostor.size() * 99 / 100];
  std::printf("genuine median %d, impostor 99th percentile %d, impostor max %d\n", median, p99, impostor.back());
  EXPECT_GT(median, p99);

  std::vector<Outcome> scalar = AllVsAll(records, false);
  YFMatchSetSimdDisabled(Y_TRUE);
  std::vector<Outcome> noSimd = AllVsAll(records, true);
  YFMatchSetSimdDisabled(Y_FALSE);
  YInt32 differ = 0;
  for (size_t i = 0; i < sse.size(); ++i) differ += !(sse[i] == scalar[i]) + !(sse[i] == noSimd[i]);
  EXPECT_EQ(differ, 0);
}

// The similarity's forms on the set's records with limits on both sides of
// each bound of the byte lanes (a distance limit of 30 with eight slots, 62
// with four, an angle limit of 30) and one far beyond the 16-bit lanes: the
// AVX2 kernels, the SSE2 ones and the scalar kernel give the same outcomes.
TEST(FMatchSyntheticSetTest, KernelFormsAgreeAroundTheLaneBounds) {
  Y_SKIP_WITHOUT_TEST_DATA();
  std::vector<Bytes> all = SyntheticRecords(), records;
  for (size_t i = 0; i < all.size(); i += 5) records.push_back(all[i]);
  struct Limits {
    YInt32 distance;
    YUInt8 angle;
    bool fourNeighbors;
  };
  const Limits cases[] = {{30, 30, false}, {31, 30, false}, {30, 31, false}, {62, 11, true},
                          {63, 11, true},  {62, 62, true},  {62, 63, true},  {5000, 11, false}};
  for (const Limits& c : cases) {
    SCOPED_TRACE(testing::Message() << "distance " << c.distance << ", angle " << static_cast<int>(c.angle)
                                    << (c.fourNeighbors ? ", four slots" : ", eight slots"));
    Params params = DefaultParams();
    params.core.MaxNeighborDistDiff = c.distance;
    params.core.MaxNeighborAngleDiff = c.angle;
    params.core.UseFourNeighbors = c.fourNeighbors ? Y_TRUE : Y_FALSE;
    YFMatchKernelConstants k = YFMatchMakeKernelConstants(&params.core, c.fourNeighbors ? 4 : 8);
    EXPECT_EQ(k.bytesFit, c.distance < (c.fourNeighbors ? 63 : 31) && c.angle < (c.fourNeighbors ? 63 : 31));
    std::vector<Outcome> avx = AllVsAll(records, params);
    YFMatchSetAvx2Disabled(Y_TRUE);
    std::vector<Outcome> sse = AllVsAll(records, params);
    YFMatchSetAvx2Disabled(Y_FALSE);
    params.core.UseAsm = Y_FALSE;
    std::vector<Outcome> scalar = AllVsAll(records, params);
    YInt32 differ = 0, matched = 0;
    for (size_t i = 0; i < scalar.size(); ++i) {
      differ += !(avx[i] == scalar[i]) + !(sse[i] == scalar[i]);
      matched += scalar[i].matched > 0;
    }
    EXPECT_EQ(differ, 0);
    EXPECT_GT(matched, 100);
  }
}

// The synthetic record 101_1 on an 800 x 800 canvas, turned by phi units
// about its centre and shifted; its minutiae keep their order.
Bytes MovedCopy(const std::vector<YFMinutia>& minutiae, YInt32 phi, YInt32 shiftX, YInt32 shiftY) {
  ybiotest::Ref record;
  Y_EXPECT_OK(YFRecordCreate(Y_FALSE, 800, 800, 500, 500, 0, record.out()));
  Y_EXPECT_OK(YFRecordSetMinutiaFormat(record, yfmfHasQuality));
  const double kPi = 3.14159265358979323846;
  double t = phi * 2 * kPi / 256;
  for (const YFMinutia& m : minutiae) {
    double x = m.X - 400.0, y = m.Y - 400.0;
    YFMinutia moved = m;
    moved.X = static_cast<YUInt16>(std::lround(400.0 + x * std::cos(t) - y * std::sin(t) + shiftX));
    moved.Y = static_cast<YUInt16>(std::lround(400.0 + x * std::sin(t) + y * std::cos(t) + shiftY));
    moved.Angle = static_cast<YUInt8>((m.Angle + phi) & 0xFF);
    Y_EXPECT_OK(YFRecordAddMinutia(record, &moved));
  }
  return Save(record);
}

std::vector<YFMinutia> OnCanvas(YInt32 finger, YInt32 impression) {
  std::vector<YFMinutia> minutiae;
  EXPECT_TRUE(yxyt::ReadMinutiae(SyntheticXyt(finger, impression), 384, &minutiae));
  for (YFMinutia& m : minutiae) {
    m.X = static_cast<YUInt16>(m.X + 256);
    m.Y = static_cast<YUInt16>(m.Y + 208);
  }
  return minutiae;
}

TEST(FMatchRealDataTest, MovedCopiesOfARecord) {
  Y_SKIP_WITHOUT_TEST_DATA();
  std::vector<YFMinutia> minutiae = OnCanvas(1, 1);
  Bytes self = MovedCopy(minutiae, 0, 0, 0);
  Params params = DefaultParams();
  ASSERT_EQ(params.maximalRotation, 128);
  Comparer comparer(params, self);
  YInt32 selfScore = comparer.Score(self);
  YInt32 impostorMax = 0;
  for (YInt32 f = 2; f <= 10; ++f) impostorMax = std::max(impostorMax, comparer.Score(MovedCopy(OnCanvas(f, 1), 0, 0, 0)));
  std::printf("self %d, impostors up to %d\n", selfScore, impostorMax);
  const YInt32 phis[] = {0, 8, 32, 64, 128, 224};
  for (YInt32 phi : phis) {
    SCOPED_TRACE(phi);
    Bytes moved = MovedCopy(minutiae, phi, 13, -21);
    // The moved copy is the probe: its minutiae were turned by phi.
    Comparer movedProbe(params, moved);
    YInt32 score = movedProbe.Score(self);
    EXPECT_GE(2 * score, selfScore);
    EXPECT_GT(score, impostorMax);
    const YFSubMatchingDetails_* p = YFSubMatchingDetailsOfUnchecked(movedProbe.main());
    YInt32 rotationError = ((p->rotation - phi) & 0xFF);
    if (rotationError > 128) rotationError -= 256;
    EXPECT_LE(std::abs(rotationError), 2) << "rotation " << static_cast<int>(p->rotation);
    ASSERT_GT(p->matchedCount, 0);
    YInt32 correct = 0, close = 0;
    double s = std::sin(p->rotation * 2 * 3.14159265358979323846 / 256);
    double c = std::cos(p->rotation * 2 * 3.14159265358979323846 / 256);
    for (YInt32 i = 0; i < p->matchedCount; ++i) {
      const YFMatedMinutia& pair = p->matedMinutiae[i];
      correct += pair.Index1 == pair.Index2;
      // The gallery minutia mapped by centre, rotation and translation.
      const YFMinutia& g = minutiae[pair.Index2];
      double gx = g.X - p->centerX, gy = g.Y - p->centerY;
      double x = gx * c - gy * s + p->centerX + p->translationX;
      double y = gx * s + gy * c + p->centerY + p->translationY;
      // Where the probe minutia of the pair was put.
      const YFMinutia& pm = minutiae[pair.Index1];
      double t = phi * 2 * 3.14159265358979323846 / 256;
      double px = 400.0 + (pm.X - 400.0) * std::cos(t) - (pm.Y - 400.0) * std::sin(t) + 13;
      double py = 400.0 + (pm.X - 400.0) * std::sin(t) + (pm.Y - 400.0) * std::cos(t) - 21;
      close += std::hypot(x - px, y - py) <= 3.0;
    }
    EXPECT_GE(10 * correct, 9 * p->matchedCount);
    EXPECT_EQ(close, p->matchedCount);
  }
  // With a maximal rotation of 16 a quarter turn falls away.
  params.maximalRotation = 16;
  Comparer narrow(params, MovedCopy(minutiae, 64, 13, -21));
  EXPECT_LT(10 * narrow.Score(self), selfScore);
}

}  // namespace

namespace {

// Narrow rotation windows wrap past angle 0 for many gallery minutiae: the
// matrices of the SSE2 and the scalar kernel still agree cell by cell.
TEST(FMatchRealDataTest, WrappingWindowsGiveTheSameMatrices) {
  Y_SKIP_WITHOUT_TEST_DATA();
  std::vector<Bytes> records;
  for (YInt32 f = 1; f <= 3; ++f) {
    for (YInt32 i = 1; i <= 3; ++i) records.push_back(XytRecord(SyntheticXyt(f, i)));
  }
  for (YUInt8 rotation : {YUInt8{5}, YUInt8{20}, YUInt8{127}}) {
    for (const Bytes& probe : records) {
      Params sse = DefaultParams(), scalar = DefaultParams();
      sse.maximalRotation = scalar.maximalRotation = rotation;
      scalar.core.UseAsm = Y_FALSE;
      Comparer a(sse, probe), b(scalar, probe);
      for (const Bytes& gallery : records) {
        EXPECT_EQ(a.Score(gallery), b.Score(gallery));
        YInt32 nP = YFSubRecordOfUnchecked(YFRecordOfUnchecked(a.data()->probe.hRecord)->subRecords[0])->minutiae.count;
        YInt32 nG = YFSubRecordOfUnchecked(YFRecordOfUnchecked(a.data()->gallery.hRecord)->subRecords[0])->minutiae.count;
        // After the fill the matrix holds the rewards; compute the similarity again.
        for (Comparer* c : {&a, &b}) {
          const Params& params = c == &a ? sse : scalar;
          HYFSubRecord hGallery = YFRecordOfUnchecked(c->data()->gallery.hRecord)->subRecords[0];
          std::fill(c->data()->scores.items, c->data()->scores.items + static_cast<size_t>(nP) * nG, -5);
          Y_ASSERT_OK(YFMatchClearPairScores(c->data(), YFRecordOfUnchecked(c->data()->probe.hRecord)->subRecords[0],
                                             &c->data()->probe.arSubRecords[0], hGallery, &params.core, rotation,
                                             Y_FALSE));
          Y_ASSERT_OK(YFMatchComputePairScoresPacked(c->data(), &c->data()->probe.arSubRecords[0], hGallery,
                                                     &params.core, rotation));
        }
        EXPECT_TRUE(std::equal(a.data()->scores.items, a.data()->scores.items + static_cast<size_t>(nP) * nG,
                               b.data()->scores.items));
      }
    }
  }
}

}  // namespace

namespace {

// The gallery cache: a data kept from probe to probe, as the matcher keeps
// it, scores every pair as a data that loads every gallery record afresh.

// Every probe against every gallery record through one data.
std::vector<Outcome> ThroughOneData(const std::vector<Bytes>& probes, const std::vector<Bytes>& galleries,
                                    const Params& params, YFMatchData** ppKept = nullptr) {
  std::vector<Outcome> outcomes;
  YFMatchData* pData = nullptr;
  Y_EXPECT_OK(YFMatchCreateData(Y_FALSE, &params.core, &pData));
  if (pData == nullptr) return outcomes;
  for (const Bytes& probe : probes) {
    Y_EXPECT_OK(YFMatchPrepareProbe(pData, Y_FALSE, probe.data(), probe.size(), &params.core, nullptr));
    for (const Bytes& gallery : galleries) {
      Y_EXPECT_OK(YFMatchRecords(pData, Y_FALSE, gallery.data(), gallery.size(), &params.core, params.maximalRotation,
                                 Y_TRUE));
      outcomes.push_back(ReadDetails(pData->hDetails));
    }
  }
  if (ppKept != nullptr) {
    *ppKept = pData;
  } else {
    YFMatchFreeData(pData);
  }
  return outcomes;
}

// The same pairs, each through a data of its own (nothing met before).
std::vector<Outcome> EachAfresh(const std::vector<Bytes>& probes, const std::vector<Bytes>& galleries,
                                const Params& params) {
  std::vector<Outcome> outcomes;
  for (const Bytes& probe : probes) {
    for (const Bytes& gallery : galleries) {
      Comparer comparer(params, probe);
      comparer.Score(gallery);
      outcomes.push_back(Read(comparer));
    }
  }
  return outcomes;
}

YInt32 Differences(const std::vector<Outcome>& a, const std::vector<Outcome>& b) {
  if (a.size() != b.size()) return -1;
  YInt32 differ = 0;
  for (size_t i = 0; i < a.size(); ++i) differ += !(a[i] == b[i]);
  return differ;
}

TEST(FMatchGalleryCacheTest, KeptRecordsScoreAsRecordsLoadedAfresh) {
  Y_SKIP_WITHOUT_TEST_DATA();
  std::vector<Bytes> records = SyntheticRecords();
  std::vector<Bytes> probes(records.begin(), records.begin() + 12);
  std::vector<Bytes> galleries(records.begin(), records.begin() + 24);
  // The parameter sets that change what a loaded record holds, and the
  // kernel forms.
  struct Case {
    const char* name;
    void (*change)(Params*);
  };
  const Case cases[] = {
      {"defaults", [](Params*) {}},
      {"scalar", [](Params* p) { p->core.UseAsm = Y_FALSE; }},
      {"four neighbours", [](Params* p) { p->core.UseFourNeighbors = Y_TRUE; }},
      {"no ridge counts", [](Params* p) { p->core.UseNeighborRidgeCounts = Y_FALSE; }},
      {"no curvatures or Gs", [](Params* p) { p->core.UseCurvatures = p->core.UseGs = Y_FALSE; }},
      {"classic", [](Params* p) { p->core.UseOld = Y_TRUE; }},
      {"minutiae parts", [](Params* p) { p->core.UseMinutiaeParts = Y_TRUE; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Params params = DefaultParams();
    c.change(&params);
    EXPECT_EQ(Differences(ThroughOneData(probes, galleries, params), EachAfresh(probes, galleries, params)), 0);
  }
}

TEST(FMatchGalleryCacheTest, ChangedParametersOrBytesAreNeverServedStale) {
  Y_SKIP_WITHOUT_TEST_DATA();
  std::vector<Bytes> records = SyntheticRecords();
  std::vector<Bytes> probes(records.begin(), records.begin() + 4);
  std::vector<Bytes> galleries(records.begin(), records.begin() + 8);
  Params params = DefaultParams();
  YFMatchData* pData = nullptr;
  ThroughOneData(probes, galleries, params, &pData);
  ASSERT_NE(pData, nullptr);
  YInt32 count = 0;
  YSizeType bytes = 0;
  YFMatchGalleryCacheUsage(pData, &count, &bytes);
  EXPECT_EQ(count, 8);
  EXPECT_GT(bytes, 0u);
  // The probe prepared again with the parameters of the comparison, as the
  // matcher prepares it at each identification start.
  auto score = [&](const Bytes& gallery, const Params& p) {
    Y_EXPECT_OK(YFMatchPrepareProbe(pData, Y_FALSE, probes.back().data(), probes.back().size(), &p.core, nullptr));
    Y_EXPECT_OK(YFMatchRecords(pData, Y_FALSE, gallery.data(), gallery.size(), &p.core, p.maximalRotation, Y_TRUE));
    return YMatchingDetailsBaseOfUnchecked(pData->hDetails)->score;
  };
  auto fresh = [&](const Bytes& gallery, const Params& p) {
    Comparer comparer(p, probes.back());
    return comparer.Score(gallery);
  };
  // Other parameters shaping the records: every kept record dropped (a
  // record is kept when met a second time).
  Params four = params;
  four.core.UseFourNeighbors = Y_TRUE;
  EXPECT_EQ(score(galleries[3], four), fresh(galleries[3], four));
  YFMatchGalleryCacheUsage(pData, &count, &bytes);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(score(galleries[3], four), fresh(galleries[3], four));
  YFMatchGalleryCacheUsage(pData, &count, &bytes);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(score(galleries[3], params), fresh(galleries[3], params));
  // The bytes of a kept record changed in place (the same buffer, the same
  // size): the record they now hold is scored, whichever byte changed (one
  // minutia's angle turned, minutia by minutia).
  std::vector<YFMinutia> minutiae = OnCanvas(2, 1);
  Bytes held = MovedCopy(minutiae, 0, 0, 0);
  const YInt32 heldScore = fresh(held, params);
  EXPECT_EQ(score(held, params), heldScore);
  EXPECT_EQ(score(held, params), heldScore);
  YInt32 stale = 0, changed = 0;
  for (size_t i = 0; i < minutiae.size(); ++i) {
    std::vector<YFMinutia> turned = minutiae;
    turned[i].Angle = static_cast<YUInt8>(turned[i].Angle + 64);
    Bytes other = MovedCopy(turned, 0, 0, 0);
    ASSERT_EQ(other.size(), held.size());
    Bytes original = held;
    std::copy(other.begin(), other.end(), held.begin());
    YInt32 expected = fresh(other, params);
    stale += score(held, params) != expected;
    changed += expected != heldScore;
    std::copy(original.begin(), original.end(), held.begin());
  }
  EXPECT_EQ(stale, 0);
  EXPECT_GT(changed, 0);
  // A load straight into the gallery record data goes into the data's own
  // record: the kept records stay as they were, the one in use included.
  EXPECT_EQ(score(galleries[3], params), fresh(galleries[3], params));
  EXPECT_EQ(score(galleries[3], params), fresh(galleries[3], params));
  Y_EXPECT_OK(YFMatchLoadRecord(pData, &pData->gallery, Y_FALSE, galleries[5].data(), galleries[5].size(),
                                &params.core, Y_FALSE));
  EXPECT_EQ(score(galleries[3], params), fresh(galleries[3], params));
  EXPECT_EQ(score(galleries[5], params), fresh(galleries[5], params));
  // A record that does not load fails as before and is not kept.
  YFMatchGalleryCacheUsage(pData, &count, &bytes);
  Bytes broken(galleries[0].begin(), galleries[0].begin() + 20);
  EXPECT_FALSE(Y_SUCCEEDED(YFMatchRecords(pData, Y_FALSE, broken.data(), broken.size(), &params.core,
                                          params.maximalRotation, Y_FALSE)));
  YInt32 after = 0;
  YFMatchGalleryCacheUsage(pData, &after, &bytes);
  EXPECT_EQ(after, count);
  YFMatchFreeData(pData);
}

TEST(FMatchGalleryCacheTest, StaysInsideItsBounds) {
  Y_SKIP_WITHOUT_TEST_DATA();
  // More distinct records than the memory bound holds: moved copies of one.
  std::vector<YFMinutia> minutiae = OnCanvas(1, 1);
  std::vector<Bytes> galleries;
  for (YInt32 i = 0; i < 600; ++i) galleries.push_back(MovedCopy(minutiae, (i * 7) & 0xFF, i % 25, i / 25));
  // Two rounds: a record is kept when met a second time.
  std::vector<Bytes> probes = {galleries[0], galleries[0]};
  Params params = DefaultParams();
  YFMatchData* pData = nullptr;
  std::vector<Outcome> kept = ThroughOneData(probes, galleries, params, &pData);
  ASSERT_NE(pData, nullptr);
  YInt32 count = 0;
  YSizeType bytes = 0;
  YFMatchGalleryCacheUsage(pData, &count, &bytes);
  std::printf("%d records kept, %zu bytes estimated\n", count, static_cast<size_t>(bytes));
  EXPECT_GT(count, 0);
  EXPECT_LT(count, 600);
  EXPECT_LE(count, kYFMatchGalleryCacheEntries);
  EXPECT_LE(bytes, kYFMatchGalleryCacheBytes);
  // A second round: the kept records and the ones past the bound alike.
  std::vector<Outcome> again;
  for (const Bytes& gallery : galleries) {
    Y_EXPECT_OK(YFMatchRecords(pData, Y_FALSE, gallery.data(), gallery.size(), &params.core, params.maximalRotation,
                               Y_TRUE));
    again.push_back({YMatchingDetailsBaseOfUnchecked(pData->hDetails)->score});
  }
  YFMatchFreeData(pData);
  std::vector<Outcome> afresh = EachAfresh({galleries[0]}, galleries, params);
  EXPECT_EQ(Differences(std::vector<Outcome>(kept.begin(), kept.begin() + 600), afresh), 0);
  EXPECT_EQ(Differences(std::vector<Outcome>(kept.begin() + 600, kept.end()), afresh), 0);
  YInt32 differ = 0;
  for (size_t i = 0; i < again.size(); ++i) differ += again[i].score != afresh[i].score;
  EXPECT_EQ(differ, 0);
}

}  // namespace

namespace {

// One gallery cache for the data of a matcher's list: a probe of many
// records keeps each gallery record once, inside the bounds, and scores as
// records loaded afresh.  The records are at Unknown, so that each probe
// record is compared with each gallery record.

// The gallery caches of a matcher's finger data, each counted once.
struct ListUsage {
  YInt32 caches = 0;
  YInt32 count = 0;
  YSizeType bytes = 0;
};

ListUsage UsageOf(YFMatchData* const* arData, YInt32 n) {
  ListUsage usage;
  std::vector<const YFMatchGalleryCache*> counted;
  for (YInt32 i = 0; i < n; ++i) {
    const YFMatchGalleryCache* pCache = arData[i]->pGalleryCache;
    if (pCache == nullptr || std::find(counted.begin(), counted.end(), pCache) != counted.end()) continue;
    counted.push_back(pCache);
    YInt32 count = 0;
    YSizeType bytes = 0;
    YFMatchGalleryCacheUsage(arData[i], &count, &bytes);
    ++usage.caches;
    usage.count += count;
    usage.bytes += bytes;
  }
  return usage;
}

ListUsage FingerListUsage(HYObject hMatcher) {
  const YList& list = YMatcherOfUnchecked(hMatcher)->fingerProbe.matchData;
  return UsageOf(static_cast<YFMatchData* const*>(list.items), list.count);
}

ybiotest::Ref NewMatcher() {
  ybiotest::Ref matcher;
  Y_EXPECT_OK(YMCreate(matcher.out()));
  YMatcherOfUnchecked(matcher)->MatchingThreshold = 0;
  return matcher;
}

// The best score of each probe record against each gallery template, as the
// identification's details report them.
std::vector<YInt32> IdentifiedBests(HYObject hMatcher, const Bytes& probe, YInt32 probeRecords,
                                    const std::vector<Bytes>& galleries) {
  std::vector<YInt32> bests;
  ybiotest::Ref details;
  Y_EXPECT_OK(YMIdentifyStartEx(hMatcher, probe.data(), probe.size(), details.out()));
  for (const Bytes& gallery : galleries) {
    YInt32 score = -1;
    Y_EXPECT_OK(YMIdentifyNextEx(hMatcher, gallery.data(), gallery.size(), details, &score));
    for (YInt32 j = 0; j < probeRecords; ++j) {
      HYMatchingDetails hItem = nullptr;
      Y_EXPECT_OK(YMatchingDetailsGetFingerRaw(details, j, &hItem));
      bests.push_back(hItem != nullptr ? YMatchingDetailsBaseOfUnchecked(hItem)->score : -1);
    }
  }
  Y_EXPECT_OK(YMIdentifyEnd(hMatcher));
  return bests;
}

// The same bests, each pair through a data of its own.
std::vector<YInt32> FreshBests(const std::vector<Bytes>& probeRecords,
                               const std::vector<std::vector<Bytes>>& galleryRecords, const Params& params) {
  std::vector<YInt32> bests;
  for (const std::vector<Bytes>& gallery : galleryRecords) {
    for (const Bytes& probe : probeRecords) {
      Comparer comparer(params, probe);
      YInt32 best = 0;
      for (const Bytes& record : gallery) best = std::max(best, comparer.Score(record));
      bests.push_back(best);
    }
  }
  return bests;
}

TEST(FMatchGalleryCacheTest, AProbeOfManyRecordsKeepsEachGalleryRecordOnce) {
  Y_SKIP_WITHOUT_TEST_DATA();
  std::vector<Bytes> records = SyntheticRecords();
  // Six gallery templates of two records each, twelve records in all.
  std::vector<std::vector<Bytes>> galleryRecords;
  std::vector<Bytes> galleries;
  for (YInt32 t = 0; t < 6; ++t) {
    galleryRecords.push_back({records[40 + 2 * t], records[41 + 2 * t]});
    galleries.push_back(FingerList(galleryRecords.back()));
  }
  auto probeOf = [&](YInt32 n) {
    std::vector<Bytes> probe;
    for (YInt32 j = 0; j < n; ++j) probe.push_back(records[static_cast<size_t>(8 * j)]);
    return probe;
  };
  Params params = DefaultParams();
  ybiotest::Ref matcher = NewMatcher();
  // Four records, twice: every gallery record kept once, for all four data.
  std::vector<Bytes> four = probeOf(4);
  const std::vector<YInt32> expected = FreshBests(four, galleryRecords, params);
  EXPECT_EQ(IdentifiedBests(matcher, FingerList(four), 4, galleries), expected);
  EXPECT_EQ(IdentifiedBests(matcher, FingerList(four), 4, galleries), expected);
  ListUsage usage = FingerListUsage(matcher);
  EXPECT_EQ(usage.caches, 1);
  EXPECT_EQ(usage.count, 12);
  // A probe of more records grows the list, one of fewer uses part of it:
  // still one cache, the same records.
  std::vector<Bytes> six = probeOf(6);
  EXPECT_EQ(IdentifiedBests(matcher, FingerList(six), 6, galleries), FreshBests(six, galleryRecords, params));
  usage = FingerListUsage(matcher);
  EXPECT_EQ(YMatcherOfUnchecked(matcher)->fingerProbe.matchData.count, 6);
  EXPECT_EQ(usage.caches, 1);
  EXPECT_EQ(usage.count, 12);
  std::vector<Bytes> two = probeOf(2);
  EXPECT_EQ(IdentifiedBests(matcher, FingerList(two), 2, galleries), FreshBests(two, galleryRecords, params));
  EXPECT_EQ(FingerListUsage(matcher).count, 12);
  // Parameters that shape the records empty the one cache for every data:
  // what it keeps after is loaded under them, and scores as such.
  YMatcherOfUnchecked(matcher)->fingers.Params.UseFourNeighbors = Y_TRUE;
  Params fourNeighbors = params;
  fourNeighbors.core.UseFourNeighbors = Y_TRUE;
  EXPECT_EQ(IdentifiedBests(matcher, FingerList(six), 6, {galleries[0]}),
            FreshBests(six, {galleryRecords[0]}, fourNeighbors));
  usage = FingerListUsage(matcher);
  EXPECT_EQ(usage.caches, 1);
  EXPECT_EQ(usage.count, 2);
  EXPECT_EQ(IdentifiedBests(matcher, FingerList(six), 6, galleries), FreshBests(six, galleryRecords, fourNeighbors));
}

TEST(FMatchGalleryCacheTest, TheBoundsHoldForAMatchersList) {
  Y_SKIP_WITHOUT_TEST_DATA();
  // More distinct records than the memory bound holds: moved copies of one,
  // in templates of fifty.
  std::vector<YFMinutia> minutiae = OnCanvas(1, 1);
  std::vector<Bytes> galleries;
  std::vector<Bytes> part;
  for (YInt32 i = 0; i < 600; ++i) {
    part.push_back(MovedCopy(minutiae, (i * 7) & 0xFF, i % 25, i / 25));
    if (part.size() == 50) {
      galleries.push_back(FingerList(part));
      part.clear();
    }
  }
  std::vector<Bytes> probe = {MovedCopy(minutiae, 0, 0, 0), MovedCopy(minutiae, 3, 1, 0), MovedCopy(minutiae, 5, 0, 2)};
  ybiotest::Ref matcher = NewMatcher();
  std::vector<YInt32> first = IdentifiedBests(matcher, FingerList(probe), 3, galleries);
  EXPECT_EQ(IdentifiedBests(matcher, FingerList(probe), 3, galleries), first);
  ListUsage usage = FingerListUsage(matcher);
  std::printf("%d cache(s), %d records kept, %zu bytes estimated\n", usage.caches, usage.count,
              static_cast<size_t>(usage.bytes));
  EXPECT_EQ(usage.caches, 1);
  EXPECT_GT(usage.count, 0);
  EXPECT_LT(usage.count, 600);
  EXPECT_LE(usage.count, kYFMatchGalleryCacheEntries);
  EXPECT_LE(usage.bytes, kYFMatchGalleryCacheBytes);
}

// Data sharing a cache are freed in any order: the others keep scoring with
// the records it keeps, and a data that joins another cache leaves its own.
TEST(FMatchGalleryCacheTest, SharedCacheOutlivesAnyOfItsData) {
  Y_SKIP_WITHOUT_TEST_DATA();
  std::vector<Bytes> records = SyntheticRecords();
  std::vector<Bytes> galleries(records.begin() + 40, records.begin() + 48);
  Params params = DefaultParams();
  // Which data of three is freed first, then second.
  const YInt32 orders[][2] = {{0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}};
  for (const auto& order : orders) {
    SCOPED_TRACE(::testing::Message() << order[0] << " then " << order[1]);
    YFMatchData* arData[3] = {};
    for (YFMatchData*& pData : arData) Y_ASSERT_OK(YFMatchCreateData(Y_FALSE, &params.core, &pData));
    Y_EXPECT_OK(YFMatchShareGalleryCache(arData, 3));
    auto scoreAll = [&](YInt32 i) {
      const Bytes& probe = records[static_cast<size_t>(8 * i)];
      Y_EXPECT_OK(YFMatchPrepareProbe(arData[i], Y_FALSE, probe.data(), probe.size(), &params.core, nullptr));
      Comparer comparer(params, probe);
      YInt32 differ = 0;
      for (const Bytes& gallery : galleries) {
        Y_EXPECT_OK(YFMatchRecords(arData[i], Y_FALSE, gallery.data(), gallery.size(), &params.core,
                                   params.maximalRotation, Y_FALSE));
        differ += YMatchingDetailsBaseOfUnchecked(arData[i]->hDetails)->score != comparer.Score(gallery);
      }
      return differ;
    };
    for (YInt32 i = 0; i < 3; ++i) EXPECT_EQ(scoreAll(i), 0);
    EXPECT_EQ(UsageOf(arData, 3).count, 8);
    EXPECT_EQ(UsageOf(arData, 3).caches, 1);
    Y_EXPECT_OK(YFMatchFreeData(arData[order[0]]));
    arData[order[0]] = nullptr;
    YInt32 last = 3 - order[0] - order[1];
    for (YInt32 i : {order[1], last}) EXPECT_EQ(scoreAll(i), 0);
    Y_EXPECT_OK(YFMatchFreeData(arData[order[1]]));
    arData[order[1]] = nullptr;
    EXPECT_EQ(scoreAll(last), 0);
    YFMatchData* pLast = arData[last];
    EXPECT_EQ(UsageOf(&pLast, 1).count, 8);
    // A data with a cache of its own joins the last one's: its own goes, the
    // shared one is unchanged.
    YFMatchData* pOther = nullptr;
    Y_ASSERT_OK(YFMatchCreateData(Y_FALSE, &params.core, &pOther));
    arData[order[0]] = pOther;
    EXPECT_EQ(scoreAll(order[0]), 0);
    EXPECT_EQ(scoreAll(order[0]), 0);
    EXPECT_EQ(UsageOf(&pOther, 1).count, 8);
    YFMatchData* pair[2] = {pLast, pOther};
    Y_EXPECT_OK(YFMatchShareGalleryCache(pair, 2));
    EXPECT_EQ(UsageOf(pair, 2).caches, 1);
    EXPECT_EQ(UsageOf(pair, 2).count, 8);
    EXPECT_EQ(scoreAll(order[0]), 0);
    Y_EXPECT_OK(YFMatchFreeData(pLast));
    EXPECT_EQ(scoreAll(order[0]), 0);
    Y_EXPECT_OK(YFMatchFreeData(pOther));
  }
}

}  // namespace
