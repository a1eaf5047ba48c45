// The compact matcher: its tables, the neighbour sectors of a drawn set, a
// template's tables against their description, a pair's score against the
// record matcher's, the curves and the product-type families, self-matching,
// a known rotation and shift recovered, and the scores of the synthetic
// fingerprint set (genuine above impostor, and the same integers on every
// build).
#include "adapter/compact_template.h"
#include "adapter/tests/compact_samples.h"

#include "biometrics/matching/sine_cosine.h"
#include "biometrics/records.h"
#include "core/kit/holders.h"
#include "core/types.h"
#include "testing/test_data.h"
#include "tools/xyt/xyt_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace yadapter;

// A template the test reads or builds, freed when the test is done with it.
using Owned = ycore::Holder<CompactTemplate*, CompactTemplateFree>;

CompactMinutia M(int x, int y, int angle, int type = 0) {
  CompactMinutia m{};
  m.X = static_cast<uint16_t>(x);
  m.Y = static_cast<uint16_t>(y);
  m.type = static_cast<uint32_t>(type);
  m.angle = static_cast<uint8_t>(angle & 255);
  m.quality = 60;
  m.curvature = 255;
  m.G = 255;
  return m;
}

// A template owning copies of the given main set (and second set when not empty).
CompactTemplate* MakeTemplate(const std::vector<CompactMinutia>& main, const std::vector<CompactMinutia>& second = {},
                              uint16_t productType = 0) {
  return ycompacttest::NewCompactTemplate(main, second, productType);
}

TemplateMatchOptions Options(int scale = 1, int curve = 1) {
  TemplateMatchOptions o{};
  EXPECT_EQ(TemplateMatchOptionsInit(&o), 0);
  o.scaleCounts = scale;
  o.applyCurve = curve;
  return o;
}

std::string DataDir() { return std::string(Y_TEST_DATA_DIR) + "/fingerprints/synthetic-10x8-peer/"; }

// The .xyt file's minutiae through a finger record's stored form into a compact template.
CompactTemplate* TemplateFromXyt(const std::string& name) { return ycompacttest::CompactTemplateFromXyt(DataDir(), name); }

TEST(CompactMatcherTest, DistanceCodesAreTwiceTheDistanceRounded) {
  int mismatches = 0;
  for (int r = 0; r < 128; ++r) {
    for (int c = 0; c < 128; ++c) {
      double v = std::floor(2.0 * std::sqrt(static_cast<double>(r * r + c * c)) + 0.5);
      int expected = v > 255.0 ? 255 : static_cast<int>(v);
      if (CompactDistanceCode(r, c) != expected) ++mismatches;
    }
  }
  EXPECT_EQ(mismatches, 0);
  EXPECT_EQ(CompactDistanceCode(128, 0), 255);
  EXPECT_EQ(CompactDistanceCode(-1, 0), 255);
}

TEST(CompactMatcherTest, NeighbourSectorsOfADrawnSet) {
  // 0 at (100, 100) facing 0; 1 straight ahead 20 units away facing 64;
  // 2 as near behind 0 as 1 is ahead; 3 too far to be anyone's neighbour.
  std::vector<CompactMinutia> set = {M(100, 100, 0, 1), M(120, 100, 64, 2), M(80, 100, 0, 1), M(700, 100, 0, 2)};
  TemplateMatchOptions o = Options();
  uint8_t* table = nullptr;
  ASSERT_EQ(MinutiaeBuildNeighbourTable(&o, set.data(), &table, 4), 0);
  auto entry = [&](int row, int sector) { return table + row * kNeighbourRowBytes + sector * kNeighbourEntryBytes; };
  // 0 sees 1 in sector 0 with the code of (|dy| >> 1, |dx| >> 1) = (0, 10),
  // 20, relative angle 64, type 2; 2 lies behind it, in sector 4.
  EXPECT_EQ(entry(0, 0)[0], 20);
  EXPECT_EQ(entry(0, 0)[1], 64);
  EXPECT_EQ(entry(0, 0)[2], 2);
  EXPECT_EQ(entry(0, 4)[0], 20);
  EXPECT_EQ(entry(0, 4)[2], 1);
  // 1, facing 64, sees 0 in the direction 128, (128 - 64) >> 5 = sector 2.
  EXPECT_EQ(entry(1, 2)[0], 20);
  EXPECT_EQ(entry(1, 2)[1], 192);
  EXPECT_EQ(entry(1, 2)[2], 1);
  // 3 has no neighbour and nobody has 3.
  for (int k = 0; k < kNeighbourSectors; ++k) {
    EXPECT_EQ(entry(3, k)[0], 255);
    EXPECT_EQ(entry(3, k)[1], 255);
    EXPECT_EQ(entry(3, k)[2], 255);
  }
  // A table passed in is rebuilt, whatever it held.
  std::fill(table, table + 4 * kNeighbourRowBytes, uint8_t{0});
  ASSERT_EQ(MinutiaeBuildNeighbourTable(&o, set.data(), &table, 4), 0);
  EXPECT_EQ(entry(3, 0)[0], 255);
  EXPECT_EQ(entry(0, 0)[0], 20);
  std::free(table);
}

TEST(CompactMatcherTest, CurvesAndFamilies) {
  // The curve passes through its knots and is 0 below 2^-23.
  const ScoreCurve& c = CompactScoreCurve(0, false);
  EXPECT_FLOAT_EQ(ScoreCurveMap(c.knots[0], c.knots, c.values), c.values[0]);
  EXPECT_FLOAT_EQ(ScoreCurveMap(c.knots[1], c.knots, c.values), c.values[1]);
  EXPECT_FLOAT_EQ(ScoreCurveMap(c.knots[2], c.knots, c.values), c.values[2]);
  EXPECT_NEAR(ScoreCurveMap(c.knots[3], c.knots, c.values), c.values[3], 1e-4);
  EXPECT_FLOAT_EQ(ScoreCurveMap(1e-9f, c.knots, c.values), 0.0f);
  // Beyond the last knot the last segment goes on.
  float beyond = ScoreCurveMap(600.0f, c.knots, c.values);
  EXPECT_GT(beyond, c.values[3]);

  // Which curve a pair of product types picks: the score with the curve is the
  // set score mapped through that curve.
  std::vector<CompactMinutia> set;
  for (int i = 0; i < 30; ++i) set.push_back(M(100 + (i * 37) % 200, 100 + (i * 53) % 200, i * 29, 1 + i % 2));
  struct Case {
    uint16_t a, b;
    int family;
  };
  for (const Case& k : {Case{0, 600, 0}, Case{600, 700, 2}, Case{300, 600, 2}, Case{300, 300, 1}}) {
    Owned a, b;
    *a.out() = MakeTemplate(set, {}, k.a);
    *b.out() = MakeTemplate(set, {}, k.b);
    TemplateMatchOptions o = Options();
    ASSERT_EQ(CompactTemplateBuildNeighbours(&o, a.get()), 0);
    ASSERT_EQ(CompactTemplateBuildNeighbours(&o, b.get()), 0);
    float s = 0;
    ASSERT_EQ(TemplateMatchMinutiaeSets(&o, a.get()->mainMinutiae, static_cast<uint8_t*>(a.get()->mainNeighbours), 30,
                                        255, b.get()->mainMinutiae, static_cast<uint8_t*>(b.get()->mainNeighbours), 30,
                                        255, &s, nullptr),
              0);
    ASSERT_GT(s, 0.0f);
    const ScoreCurve& curve = CompactScoreCurve(k.family, false);
    int32_t score = -1;
    ASSERT_EQ(TemplateMatchRecords(&o, a.get(), b.get(), &score, nullptr), 0);
    EXPECT_EQ(score, static_cast<int32_t>(std::lround(ScoreCurveMap(s, curve.knots, curve.values))))
        << k.a << " " << k.b;
    TemplateMatchOptions raw = Options(1, 0);
    ASSERT_EQ(TemplateMatchRecords(&raw, a.get(), b.get(), &score, nullptr), 0);
    EXPECT_EQ(score, static_cast<int32_t>(std::lround(s)));
  }
}

TEST(CompactMatcherTest, SelfMatchPairsEveryMinutiaWithItself) {
  std::vector<CompactMinutia> set;
  for (int i = 0; i < 40; ++i) set.push_back(M(200 + (i * 41) % 300, 150 + (i * 67) % 300, i * 23, 1 + i % 2));
  Owned a;
  *a.out() = MakeTemplate(set);
  TemplateMatchOptions o = Options();
  ASSERT_EQ(CompactTemplateBuildNeighbours(&o, a.get()), 0);
  const auto* table = static_cast<const uint8_t*>(a.get()->mainNeighbours);
  std::vector<uint8_t> bestB(40, 255);
  std::vector<int16_t> bestScore(40, 0);
  for (int b = 0; b < 40; ++b) {
    int32_t best = -1;
    ASSERT_EQ(TemplateMatchFindCorrespondent(a.get()->mainMinutiae, table, 40, a.get()->mainMinutiae, table, b,
                                             bestB.data(), bestScore.data(), &best),
              0);
    EXPECT_EQ(best, b);
  }
  std::vector<TemplateMatchPairEntry> pairs(kTemplateMatchMaxPairs);
  TemplateMatchDetails details{};
  details.pairs = pairs.data();
  int32_t score = 0;
  ASSERT_EQ(TemplateMatchRecords(&o, a.get(), a.get(), &score, &details), 0);
  EXPECT_GT(score, 48);
  EXPECT_EQ(details.pairCount, 40);
  for (int i = 0; i < details.pairCount; ++i) EXPECT_EQ(pairs[i].indexA, pairs[i].indexB);
  EXPECT_EQ(details.rotation, 0);
  EXPECT_EQ(details.dx, 0);
  EXPECT_EQ(details.dy, 0);
}

TEST(CompactMatcherTest, LonelyMinutiaeGiveNoPairsAndNoTransform) {
  std::vector<CompactMinutia> set = {M(10, 10, 0), M(400, 10, 40), M(10, 400, 80), M(400, 400, 120)};
  Owned a, b;
  *a.out() = MakeTemplate(set);
  *b.out() = MakeTemplate(set);
  TemplateMatchOptions o = Options();
  int32_t score = -1;
  ASSERT_EQ(TemplateMatchPair(&o, a.get(), b.get(), &score), 0);
  EXPECT_EQ(score, 0);
  std::vector<TemplateMatchPairEntry> pairs(kTemplateMatchMaxPairs);
  TemplateMatchDetails details{};
  details.pairs = pairs.data();
  details.rotation = 7;
  details.dx = 5;
  ASSERT_EQ(TemplateMatchRecords(&o, a.get(), b.get(), &score, &details), 0);
  EXPECT_EQ(score, 0);
  EXPECT_EQ(details.pairCount, 0);
  EXPECT_EQ(details.rotation, 0);
  EXPECT_EQ(details.dx, 0);
  EXPECT_EQ(details.dy, 0);
}

TEST(CompactMatcherTest, SetQualityScalesTheCounts) {
  std::vector<CompactMinutia> set;
  for (int i = 0; i < 12; ++i) set.push_back(M(100 + (i * 37) % 150, 100 + (i * 53) % 150, i * 29, 1 + i % 2));
  Owned a;
  *a.out() = MakeTemplate(set);
  TemplateMatchOptions o = Options();
  ASSERT_EQ(CompactTemplateBuildNeighbours(&o, a.get()), 0);
  const auto* table = static_cast<const uint8_t*>(a.get()->mainNeighbours);
  auto score = [&](int scale, uint8_t quality) {
    TemplateMatchOptions opt = Options(scale, 1);
    float s = -1;
    EXPECT_EQ(TemplateMatchMinutiaeSets(&opt, a.get()->mainMinutiae, table, 12, quality, a.get()->mainMinutiae, table,
                                        12, quality, &s, nullptr),
              0);
    return s;
  };
  float raw = score(0, 0), full = score(1, 255), none = score(1, 0);
  ASSERT_GT(raw, 0.0f);
  EXPECT_FLOAT_EQ(full, raw);  // quality 255 leaves the count
  // Quality 0 makes the count 0 (below 10): the raw total instead of total x 100 / 144.
  EXPECT_NEAR(none / raw, std::pow(144.0 / 100.0, 0.6), 1e-4);
}

TEST(CompactMatcherTest, RefusesWhatItCannotMatch) {
  TemplateMatchOptions o = Options();
  int32_t score = 0;
  Owned empty, one;
  *empty.out() = MakeTemplate({});
  *one.out() = MakeTemplate({M(10, 10, 0)});
  EXPECT_EQ(TemplateMatchOptionsInit(nullptr), kCompactNullArgument);
  EXPECT_EQ(CompactTemplateBuildNeighbours(&o, nullptr), kCompactNullArgument);
  EXPECT_EQ(CompactTemplateBuildNeighbours(&o, empty.get()), kCompactOutOfRange);
  EXPECT_EQ(TemplateMatchPair(&o, one.get(), nullptr, &score), kCompactNullArgument);
  score = 9;
  EXPECT_EQ(TemplateMatchPair(&o, one.get(), one.get(), &score), 0);  // fewer than 2 minutiae
  EXPECT_EQ(score, 0);
  EXPECT_EQ(TemplateMatchRecords(&o, one.get(), one.get(), &score, nullptr), kCompactOutOfRange);  // tables not built
  uint8_t* table = nullptr;
  EXPECT_EQ(MinutiaeBuildNeighbourTable(&o, nullptr, &table, 3), kCompactNullArgument);
}

// The neighbour table of a set as its description gives it, written out
// independently: codes from the rounded doubled distance, sectors from the
// direction of the offset relative to the minutia's own angle.
std::vector<uint8_t> ModelNeighbourTable(const CompactMinutia* m, int count) {
  std::vector<uint8_t> table(static_cast<size_t>(count) * kNeighbourRowBytes, 255);
  auto place = [&](int row, int direction, const CompactMinutia& self, const CompactMinutia& other, int code) {
    uint8_t* e = &table[static_cast<size_t>(row) * kNeighbourRowBytes + (((direction - self.angle) & 255) >> 5) * 3];
    if (code < e[0]) {
      e[0] = static_cast<uint8_t>(code);
      e[1] = static_cast<uint8_t>((other.angle - self.angle) & 255);
      e[2] = static_cast<uint8_t>(other.type);
    }
  };
  for (int i = 0; i < count; ++i) {
    for (int j = i + 1; j < count; ++j) {
      int dx = m[j].X - m[i].X, dy = m[j].Y - m[i].Y;
      if (std::abs(dx) > 255 || std::abs(dy) > 255 || std::abs(dx) + std::abs(dy) > 360) continue;
      int r = std::abs(dy) >> 1, c = std::abs(dx) >> 1;
      double v = std::floor(2.0 * std::sqrt(static_cast<double>(r * r + c * c)) + 0.5);
      int code = v > 255.0 ? 255 : static_cast<int>(v);
      int d = CordicAtan2Angle(dx, dy);
      place(i, d, m[i], m[j], code);
      place(j, d - 128, m[j], m[i], code);
    }
  }
  return table;
}

std::vector<uint8_t> TableBytes(const void* table, int count) {
  const auto* p = static_cast<const uint8_t*>(table);
  return std::vector<uint8_t>(p, p + static_cast<size_t>(count) * kNeighbourRowBytes);
}

// Building a template's tables fills both sets' tables once, as the
// description of a set's table gives them; a built template is not rebuilt.
TEST(CompactMatcherTest, TemplateTablesAreBuiltOnceForBothSets) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Owned finger;
  *finger.out() = TemplateFromXyt("103_2.xyt");
  ASSERT_NE(finger.get(), nullptr);
  std::vector<CompactMinutia> main(finger.get()->mainMinutiae, finger.get()->mainMinutiae + finger.get()->mainCount);
  std::vector<CompactMinutia> second;
  for (int i = 0; i < 25; ++i) second.push_back(M(300 + (i * 37) % 120, 200 + (i * 53) % 140, i * 41, i % 4));
  struct Case {
    const char* what;
    std::vector<CompactMinutia> main, second;
  };
  const Case cases[] = {{"main set only", main, {}}, {"both sets", main, second}, {"one minutia", {M(5, 5, 0)}, {}},
                        {"a second set of one", second, {M(5, 5, 0)}}};
  for (const Case& c : cases) {
    Owned t;
    *t.out() = MakeTemplate(c.main, c.second);
    TemplateMatchOptions o = Options();
    o.reserved = 0;  // the first flag is not consulted
    ASSERT_EQ(CompactTemplateBuildNeighbours(&o, t.get()), 0) << c.what;
    EXPECT_EQ(t.get()->tablesBuilt, 1) << c.what;
    const int n = static_cast<int>(c.main.size()), m = static_cast<int>(c.second.size());
    ASSERT_NE(t.get()->mainNeighbours, nullptr) << c.what;
    EXPECT_EQ(TableBytes(t.get()->mainNeighbours, n), ModelNeighbourTable(c.main.data(), n)) << c.what;
    if (m == 0) {
      EXPECT_EQ(t.get()->secondNeighbours, nullptr) << c.what;
    } else {
      ASSERT_NE(t.get()->secondNeighbours, nullptr) << c.what;
      EXPECT_EQ(TableBytes(t.get()->secondNeighbours, m), ModelNeighbourTable(c.second.data(), m)) << c.what;
    }
    // Built once: a second call keeps the tables as they are.
    void* mainTable = t.get()->mainNeighbours;
    static_cast<uint8_t*>(mainTable)[0] ^= 0x5A;
    const std::vector<uint8_t> marked = TableBytes(mainTable, n);
    ASSERT_EQ(CompactTemplateBuildNeighbours(&o, t.get()), 0) << c.what;
    EXPECT_EQ(t.get()->mainNeighbours, mainTable) << c.what;
    EXPECT_EQ(TableBytes(t.get()->mainNeighbours, n), marked) << c.what;
  }
  // What cannot be built is refused, and the template stays unbuilt.
  TemplateMatchOptions o = Options();
  Owned empty, missing;
  *empty.out() = MakeTemplate({});
  *missing.out() = MakeTemplate({M(5, 5, 0), M(9, 9, 0)});
  std::free(missing.get()->mainMinutiae);
  missing.get()->mainMinutiae = nullptr;
  missing.get()->mainCount = 0;
  for (CompactTemplate* t : {empty.get(), missing.get()}) {
    EXPECT_EQ(CompactTemplateBuildNeighbours(&o, t), kCompactOutOfRange);
    EXPECT_EQ(t->tablesBuilt, 0);
    EXPECT_EQ(t->mainNeighbours, nullptr);
  }
  EXPECT_EQ(CompactTemplateBuildNeighbours(nullptr, empty.get()), kCompactNullArgument);
}

// Matching a pair builds what is missing of both templates' tables and
// scores as the record matcher scores the built templates, with or without
// details; matching again gives the same score.
TEST(CompactMatcherTest, MatchPairScoresAsTheRecordMatcher) {
  Y_SKIP_WITHOUT_TEST_DATA();
  struct Case {
    const char* a;
    const char* b;
    uint16_t productA, productB;
    bool secondSets;
  };
  const Case cases[] = {
      {"101_1.xyt", "101_2.xyt", 0, 0, false},     {"101_1.xyt", "102_1.xyt", 0, 0, false},
      {"104_3.xyt", "104_5.xyt", 600, 700, false}, {"105_1.xyt", "105_2.xyt", 300, 300, true},
      {"106_4.xyt", "107_4.xyt", 300, 600, true},  {"108_8.xyt", "108_8.xyt", 512, 512, false},
  };
  for (const Case& c : cases) {
    Owned fa, fb;
    *fa.out() = TemplateFromXyt(c.a);
    *fb.out() = TemplateFromXyt(c.b);
    ASSERT_NE(fa.get(), nullptr) << c.a;
    ASSERT_NE(fb.get(), nullptr) << c.b;
    auto set = [](const CompactTemplate* t, int from, int to) {
      return std::vector<CompactMinutia>(t->mainMinutiae + from, t->mainMinutiae + std::min<int>(to, t->mainCount));
    };
    // With second sets: the first 20 minutiae of the same finger as a second set.
    const std::vector<CompactMinutia> secondA = c.secondSets ? set(fa.get(), 0, 20) : std::vector<CompactMinutia>{};
    const std::vector<CompactMinutia> secondB = c.secondSets ? set(fb.get(), 0, 20) : std::vector<CompactMinutia>{};
    for (int scale = 0; scale <= 1; ++scale) {
      for (int curve = 0; curve <= 1; ++curve) {
        TemplateMatchOptions o = Options(scale, curve);
        Owned ca, cb;  // fresh copies, tables not built
        *ca.out() = MakeTemplate(set(fa.get(), 0, 255), secondA, c.productA);
        *cb.out() = MakeTemplate(set(fb.get(), 0, 255), secondB, c.productB);
        int32_t score = -1;
        ASSERT_EQ(TemplateMatchPair(&o, ca.get(), cb.get(), &score), 0) << c.a << " " << c.b;
        EXPECT_EQ(ca.get()->tablesBuilt, 1);
        EXPECT_EQ(cb.get()->tablesBuilt, 1);
        EXPECT_EQ(ca.get()->secondNeighbours != nullptr, c.secondSets);
        int32_t records = -2, withDetails = -3, again = -4;
        ASSERT_EQ(TemplateMatchRecords(&o, ca.get(), cb.get(), &records, nullptr), 0);
        std::vector<TemplateMatchPairEntry> pairs(kTemplateMatchMaxPairs);
        TemplateMatchDetails details{};
        details.pairs = pairs.data();
        ASSERT_EQ(TemplateMatchRecords(&o, ca.get(), cb.get(), &withDetails, &details), 0);
        ASSERT_EQ(TemplateMatchPair(&o, ca.get(), cb.get(), &again), 0);
        EXPECT_EQ(score, records) << c.a << " " << c.b << " scale " << scale << " curve " << curve;
        EXPECT_EQ(score, withDetails) << c.a << " " << c.b;
        EXPECT_EQ(score, again) << c.a << " " << c.b;
        // The first flag changes nothing.
        TemplateMatchOptions cleared = o;
        cleared.reserved = 0;
        int32_t unflagged = -5;
        ASSERT_EQ(TemplateMatchPair(&cleared, ca.get(), cb.get(), &unflagged), 0);
        EXPECT_EQ(unflagged, score);
      }
    }
  }
  // Fewer than two minutiae on either side: score 0, nothing built.
  TemplateMatchOptions o = Options();
  Owned one, many;
  *one.out() = MakeTemplate({M(10, 10, 0)});
  *many.out() = MakeTemplate({M(10, 10, 0), M(20, 12, 9), M(15, 30, 40)});
  for (auto order : {std::pair<CompactTemplate*, CompactTemplate*>{one.get(), many.get()}, {many.get(), one.get()}}) {
    int32_t score = 7;
    ASSERT_EQ(TemplateMatchPair(&o, order.first, order.second, &score), 0);
    EXPECT_EQ(score, 0);
    EXPECT_EQ(one.get()->tablesBuilt, 0);
    EXPECT_EQ(many.get()->tablesBuilt, 0);
  }
  int32_t score = 0;
  EXPECT_EQ(TemplateMatchPair(nullptr, many.get(), many.get(), &score), kCompactNullArgument);
  EXPECT_EQ(TemplateMatchPair(&o, nullptr, many.get(), &score), kCompactNullArgument);
  EXPECT_EQ(TemplateMatchPair(&o, many.get(), many.get(), nullptr), kCompactNullArgument);
}

// A set rotated by 20 units and shifted by (30, -20): the details give the
// transform back.
TEST(CompactMatcherTest, RecoversARotationAndShift) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Owned b;
  *b.out() = TemplateFromXyt("101_1.xyt");
  ASSERT_NE(b.get(), nullptr);
  std::vector<CompactMinutia> setB(b.get()->mainMinutiae, b.get()->mainMinutiae + b.get()->mainCount);
  for (CompactMinutia& m : setB) m.X = static_cast<uint16_t>(m.X + 300);  // keeps the rotated set positive
  const YInt32* sinCos = YFSineCosineTable();
  const int64_t s = sinCos[20], c = sinCos[256 + 20];
  std::vector<CompactMinutia> setA = setB;
  for (size_t i = 0; i < setA.size(); ++i) {
    int64_t x = setB[i].X, y = setB[i].Y;
    setA[i].X = static_cast<uint16_t>(((c * x - s * y + 8192) >> 14) + 30);
    setA[i].Y = static_cast<uint16_t>(((c * y + s * x + 8192) >> 14) - 20);
    setA[i].angle = static_cast<uint8_t>(setB[i].angle + 20);
  }
  Owned ta, tb;
  *ta.out() = MakeTemplate(setA);
  *tb.out() = MakeTemplate(setB);
  TemplateMatchOptions o = Options();
  ASSERT_EQ(CompactTemplateBuildNeighbours(&o, ta.get()), 0);
  ASSERT_EQ(CompactTemplateBuildNeighbours(&o, tb.get()), 0);
  std::vector<TemplateMatchPairEntry> pairs(kTemplateMatchMaxPairs);
  TemplateMatchDetails details{};
  details.pairs = pairs.data();
  int32_t score = 0;
  ASSERT_EQ(TemplateMatchRecords(&o, ta.get(), tb.get(), &score, &details), 0);
  EXPECT_GT(details.pairCount, 10);
  EXPECT_LE(std::abs(static_cast<int>(details.rotation) - 20), 1);
  EXPECT_LE(std::abs(details.dx - 30), 2);
  EXPECT_LE(std::abs(details.dy + 20), 2);
}

// All pairs of the synthetic set (10 fingers x 8 impressions): genuine scores
// lie above impostor ones, and a few pinned scores are the same integers on
// every build.  Y_COMPACT_SCORES names a file to write every score to, as
// "probe gallery score" lines.
TEST(CompactMatcherTest, SyntheticSetScores) {
  Y_SKIP_WITHOUT_TEST_DATA();
  std::vector<Owned> templates(80);
  std::vector<std::string> names;
  for (int f = 0; f < 10; ++f) {
    for (int i = 1; i <= 8; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "%d_%d.xyt", 101 + f, i);
      names.push_back(name);
      *templates[names.size() - 1].out() = TemplateFromXyt(name);
      ASSERT_NE(templates[names.size() - 1].get(), nullptr) << name;
    }
  }
  TemplateMatchOptions o = Options();
  std::vector<int32_t> genuine, impostor;
  std::vector<int32_t> all(80 * 80);
  for (int p = 0; p < 80; ++p) {
    for (int g = 0; g < 80; ++g) {
      int32_t score = -1;
      ASSERT_EQ(TemplateMatchPair(&o, templates[p].get(), templates[g].get(), &score), 0);
      all[p * 80 + g] = score;
      if (p == g) continue;
      (p / 8 == g / 8 ? genuine : impostor).push_back(score);
    }
  }
  if (const char* out = std::getenv("Y_COMPACT_SCORES")) {
    if (FILE* f = std::fopen(out, "w")) {
      for (int p = 0; p < 80; ++p) {
        for (int g = 0; g < 80; ++g) std::fprintf(f, "%s %s %d\n", names[p].c_str(), names[g].c_str(), all[p * 80 + g]);
      }
      std::fclose(f);
    }
  }
  std::sort(genuine.begin(), genuine.end());
  std::sort(impostor.begin(), impostor.end());
  int32_t genuineMedian = genuine[genuine.size() / 2];
  int32_t impostor99 = impostor[impostor.size() * 99 / 100];
  EXPECT_GT(genuineMedian, impostor99);
  // The same integers natively and under Wine.
  struct Pinned {
    int probe, gallery;
    int32_t score;
  };
  for (const Pinned& k : {Pinned{0, 0, 976}, Pinned{0, 1, 8}, Pinned{0, 8, 1},
                          Pinned{17, 20, 95}, Pinned{79, 3, 4}}) {
    EXPECT_EQ(all[k.probe * 80 + k.gallery], k.score) << names[k.probe] << " " << names[k.gallery];
  }
}

}  // namespace
