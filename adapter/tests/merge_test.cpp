// The template merge: its numeric helpers, hulls, points transform and
// estimates, its pair scores against the template matcher's, the limits of
// a merge (samples and minutiae used, product type, resolution, second
// sets), a single sample and a shifted copy merged, the gain of a merged
// template on the synthetic set's minutiae with both matchers,
// byte-identical merged templates on every build, and allocation failures,
// which return their code and leak nothing.
#include "adapter/merge_private.h"
#include "adapter/tests/compact_samples.h"

#include "biometrics/matcher.h"
#include "biometrics/matching/matcher_core.h"
#include "core/runtime/runtime_private.h"
#include "testing/shared.h"
#include "testing/test_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using namespace yadapter;

// Sole owner of a template, freed at scope exit even when an ASSERT returns early. A default or
// moved-from holder has a null p.
struct Owned {
  CompactTemplate* p = nullptr;
  Owned() = default;
  explicit Owned(CompactTemplate* t) : p(t) {}
  Owned(Owned&& o) noexcept : p(o.p) { o.p = nullptr; }
  // Swapping hands the old template to the other holder, whose destructor frees it, so nothing is
  // leaked or freed twice.
  Owned& operator=(Owned&& o) noexcept {
    std::swap(p, o.p);
    return *this;
  }
  // A copy would free the same template a second time.
  Owned(const Owned&) = delete;
  ~Owned() { CompactTemplateFree(p); }
};

// Angles are bytes with 256 units to a turn, so the mask wraps: 260 becomes 4 and -1 becomes 255.
// Positions are narrowed to 16 bits unsigned, so callers must pass non-negative ones.
CompactMinutia M(int x, int y, int angle, int type = 1, int quality = 60) {
  CompactMinutia m{};
  m.X = static_cast<uint16_t>(x);
  m.Y = static_cast<uint16_t>(y);
  m.type = static_cast<uint32_t>(type);
  m.angle = static_cast<uint8_t>(angle & 255);
  m.quality = static_cast<uint8_t>(quality);
  m.curvature = 255;
  m.G = 255;
  return m;
}

// A template owning copies of the given sets (the second one when not empty).
Owned MakeTemplate(const std::vector<CompactMinutia>& main, const std::vector<CompactMinutia>& second = {},
                   uint16_t productType = 0, uint16_t resolution = 500) {
  CompactTemplate* t = ycompacttest::NewCompactTemplate(main, second, productType);
  // All drawn templates share quality 70, which lets a test predict the merged template's quality.
  t->quality = 70;
  t->horzResolution = resolution;
  t->vertResolution = resolution;
  return Owned(t);
}

// count minutiae scattered on a grid, distinct per seed.
std::vector<CompactMinutia> Scattered(int count, int seed) {
  // Twelve columns 37 apart and rows 41 apart; the seed moves the whole grid by up to 10 and 12
  // and turns the angles. With seed 1, minutia 13 lies at x = 40 + 37 + 7 = 84, y = 40 + 41 + 5 =
  // 86, with angle 706 & 255 = 194 and type 2. Nothing is random, so results that depend on these
  // sets repeat from run to run.
  std::vector<CompactMinutia> v;
  for (int i = 0; i < count; ++i) {
    int x = 40 + (i % 12) * 37 + (seed * 7) % 11, y = 40 + (i / 12) * 41 + (seed * 5) % 13;
    v.push_back(M(x, y, (i * 53 + seed * 17) & 255, 1 + i % 2));
  }
  return v;
}

std::string DataDir() { return std::string(Y_TEST_DATA_DIR) + "/fingerprints/synthetic-10x8-peer/"; }

// Impression i of finger f of the synthetic set's peer minutiae.
Owned TemplateFromXyt(int finger, int impression) {
  // Fingers count from 0 here but from 101 in the file names: finger 2, impression 1 is 103_1.xyt.
  // Tests check p for null before using the template.
  char name[32];
  std::snprintf(name, sizeof name, "%d_%d.xyt", 101 + finger, impression);
  return Owned(ycompacttest::CompactTemplateFromXyt(DataDir(), name));
}

// Merges with the default threshold and checks the contract on each call: code 0 comes with a
// template, another code with none. A test that does not ask for the code can therefore test p
// alone.
Owned Merge(std::vector<CompactTemplate*> templates, int32_t* pResult = nullptr) {
  int32_t threshold = 0;
  TemplateMergeDefaultThreshold(&threshold);
  CompactTemplate* out = nullptr;
  int32_t r = TemplateMerge(templates.data(), static_cast<int32_t>(templates.size()), &threshold, &out);
  if (pResult != nullptr) *pResult = r;
  EXPECT_TRUE(r == 0 ? out != nullptr : out == nullptr);
  return Owned(out);
}

// Two calls: the first gives the size for the buffer, the second fills it and takes the size by
// pointer again.
std::vector<uint8_t> YfrBytes(const CompactTemplate* t) {
  size_t size = 0;
  EXPECT_EQ(CompactTemplateGetYfrSize(t, &size), 0);
  std::vector<uint8_t> bytes(size);
  EXPECT_EQ(CompactTemplateWriteYfr(t, bytes.data(), &size), 0);
  return bytes;
}

using Point = std::pair<int, int>;

// The positions of a set, each with its angles.
std::map<Point, std::set<int>> PointsOf(const CompactMinutia* m, int count, int dx = 0, int dy = 0) {
  // Keyed by position, so minutiae that share a point fall into one entry with several angles, and
  // the map's size counts points, not minutiae. The offsets let a set be compared with a shifted
  // one.
  std::map<Point, std::set<int>> s;
  for (int i = 0; i < count; ++i) s[Point(m[i].X + dx, m[i].Y + dy)].insert(m[i].angle);
  return s;
}

// ---- Helpers -------------------------------------------------------------------------

TEST(TemplateMergeTest, MediansAndRounding) {
  struct Case {
    std::vector<int32_t> values;
    int32_t median;
  };
  for (const Case& c : std::vector<Case>{{{7}, 7},
                                         {{3, 1, 2}, 2},
                                         {{4, 1}, 2},           // 2.5 goes to the even neighbour
                                         {{1, 6}, 4},           // 3.5 too
                                         {{-3, -4}, -4},        // -3.5
                                         {{5, 5, 1, 9, 5}, 5},  // repeated values
                                         {{10, 2, 8, 4, 6, 0}, 5}}) {
    // MedianInt takes a writable array, so it gets a copy and the case stays as written.
    std::vector<int32_t> v = c.values;
    EXPECT_EQ(MedianInt(static_cast<int32_t>(v.size()), v.data()), c.median);
  }
  std::vector<int32_t> v = {9, 3, 7, 1, 8, 2, 6};
  int32_t out = 0;
  // The rank counts from 0: sorted, the values are 1, 2, 3, 6, 7, 8, 9, and rank 2 is 3. The array
  // must also be left partitioned around that place, which the two loops check without asking for
  // a full sort.
  ASSERT_EQ(QuickSelect(7, 2, v.data(), &out), 0);
  EXPECT_EQ(out, 3);
  for (int i = 0; i < 2; ++i) EXPECT_LE(v[i], 3);
  for (int i = 3; i < 7; ++i) EXPECT_GE(v[i], 3);
  // Halves go to the even neighbour: 2.5 to 2 and 3.5 to 4.
  EXPECT_EQ(RoundedHalfSum(2, 3), 2);
  EXPECT_EQ(RoundedHalfSum(3, 4), 4);
  const uint8_t angles[] = {250, 2, 6, 128};
  // The medoid is the given angle with the smallest sum of distances, measured the short way
  // round. 2 has 8 + 4 + 126 = 138 and 6 has 12 + 4 + 122 = 138, and the earlier one is expected.
  // An arithmetic mean would give 96, far from the cluster around 0.
  EXPECT_EQ(CircularMedoidAngle(4, angles), 2);
  // No angles give -1, which no byte angle can be.
  EXPECT_EQ(CircularMedoidAngle(0, angles), -1);
}

TEST(TemplateMergeTest, HullsAndDistances) {
  auto P = [](int x, int y) {
    MergePoint p{};
    p.X = x;
    p.Y = y;
    return p;
  };
  // A square with a point inside and one on an edge: both drop out.
  std::vector<MergePoint> square = {P(0, 0), P(10, 10), P(5, 5), P(10, 0), P(0, 10), P(5, 0)};
  // The closed hull needs one more index than it has corners; 16 leaves ample room for six points.
  int32_t indices[16], count = 0;
  ASSERT_EQ(ConvexHullFromPoints(6, square.data(), &count, indices), 0);
  // Four corners and the first one repeated, so that consecutive indices give every edge, the
  // closing one included.
  ASSERT_EQ(count, 5);
  EXPECT_EQ(indices[0], indices[4]);
  // Compared as a set, since neither the starting corner nor the direction round the hull is laid
  // down here.
  EXPECT_EQ(std::set<int32_t>(indices, indices + 4), (std::set<int32_t>{0, 1, 3, 4}));
  EXPECT_EQ(PointInConvexHull(5, 5, square.data(), count, indices), 1);
  // A point on an edge counts as inside.
  EXPECT_EQ(PointInConvexHull(10, 3, square.data(), count, indices), 1);
  EXPECT_EQ(PointInConvexHull(11, 3, square.data(), count, indices), 0);
  EXPECT_EQ(PointHullDistanceSquared(5, 5, square.data(), count, indices), 0);
  // Distances are squared: 3 right of the edge gives 9, and (13, 14) is nearest to the corner (10,
  // 10), so 9 + 16 = 25.
  EXPECT_EQ(PointHullDistanceSquared(13, 5, square.data(), count, indices), 9);
  EXPECT_EQ(PointHullDistanceSquared(13, 14, square.data(), count, indices), 25);
  EXPECT_EQ(PointHullDistanceSquared(5, -7, square.data(), count, indices), 49);
  // One point gives one vertex and a hull that holds everything; none gives 0.
  ASSERT_EQ(ConvexHullFromPoints(1, square.data(), &count, indices), 0);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(PointInConvexHull(500, 500, square.data(), count, indices), 1);
  ASSERT_EQ(ConvexHullFromPoints(0, square.data(), &count, indices), 0);
  EXPECT_EQ(count, 0);
}

TEST(TemplateMergeTest, Estimates) {
  int64_t bytes = 0;
  ASSERT_EQ(TemplateMergeWorkSizeEstimate(0, 0, &bytes), 0);
  EXPECT_EQ(bytes, 23592);  // d + 6252 with c = 6891, d = 17340
  ASSERT_EQ(TemplateMergeWorkSizeEstimate(24, 640, &bytes), 0);
  // At both limits the three candidates are 67947, 89052 and 85928, so the second, which grows
  // with the square of the sample count, decides.
  EXPECT_EQ(bytes, std::max<int64_t>({2 * 24 * (640 + 192) + 6891 + 33 * 640,
                                      24 * (29 * 24 + 64) + (2 * 24 * 832 + 6891 + 33 * 640 - 12 * 640 + 10449) + 96,
                                      (2 * 24 * 832 + 6891 + 33 * 640 - 12 * 640 + 10449) + 14 * 640 + 6252}));
  // One past either limit, 24 samples or 640 minutiae, is refused, not cut down to the limit.
  EXPECT_EQ(TemplateMergeWorkSizeEstimate(25, 0, &bytes), kCompactInvalidArgument);
  EXPECT_EQ(TemplateMergeWorkSizeEstimate(1, 641, &bytes), kCompactInvalidArgument);
  ASSERT_EQ(TemplateMergeWorkSizeForCounts(2, 100, &bytes), 0);
  // 4944 + 2624 + 45992 = 53560 bytes.
  EXPECT_EQ(bytes, 24 * 2 * 103 + 16 * 2 * 82 + 45992);
  EXPECT_EQ(TemplateMergeWorkSizeForCounts(-1, 0, &bytes), kCompactInvalidArgument);

  Owned a = MakeTemplate(Scattered(40, 1)), b = MakeTemplate(Scattered(30, 2), Scattered(10, 3));
  CompactTemplate* both[] = {a.p, b.p};
  ASSERT_EQ(TemplateMergeWorkSizeForTemplates(both, 2, &bytes), 0);
  // The first term counts minutiae: 70 in the main sets (40 + 30) and 10 in the one second set.
  // 1104 + 2624 + 45992 = 49720 bytes.
  EXPECT_EQ(bytes, 4 * (36 + 3 * 70 + 3 * 10) + 16 * 2 * 82 + 45992);
  int32_t percent = 0;
  ASSERT_EQ(TemplateMergeCoverageEstimate(both, 2, 4, &percent), 0);
  EXPECT_EQ(percent, 50);  // 2 x 100 / 4 above 70 x 100 / 512
  ASSERT_EQ(TemplateMergeCoverageEstimate(both, 2, 1, &percent), 0);
  // Two samples where one is asked for would be 200 percent; the result is capped at 100.
  EXPECT_EQ(percent, 100);
  EXPECT_EQ(TemplateMergeCoverageEstimate(both, 2, 0, &percent), kCompactInvalidArgument);
  EXPECT_EQ(TemplateMergeCoverageEstimate(nullptr, 2, 1, &percent), kCompactNullArgument);
}

// The estimates over their whole ranges against their formulas; the
// template-based one uses the samples a merge would use.
TEST(TemplateMergeTest, EstimatesFollowTheirFormulasOverTheirRanges) {
  // Here c and d are the shared parts of three candidate sizes. The third equals c + 2m + 16701,
  // so the first never decides; the third wins for few samples and the second for many, which is
  // why the whole range is swept.
  for (int64_t n = 0; n <= 24; ++n) {
    for (int64_t m : {0, 1, 37, 320, 639, 640}) {
      int64_t bytes = -1;
      ASSERT_EQ(TemplateMergeWorkSizeEstimate(static_cast<int32_t>(n), static_cast<int32_t>(m), &bytes), 0);
      const int64_t c = 2 * n * (m + 8 * n) + 6891 + 33 * m, d = c - 12 * m + 10449;
      EXPECT_EQ(bytes, std::max({c, n * (29 * n + 64) + d + 96, d + 14 * m + 6252})) << n << " " << m;
    }
    // Unlike the estimate above, this one has no upper limit on minutiae, hence 5000. Up to 21
    // samples the 45992 term decides; from 22 on the quadratic one does, as 22 x 702 + 30876 =
    // 46320.
    for (int64_t m : {0, 1, 640, 5000}) {
      int64_t bytes = -1;
      ASSERT_EQ(TemplateMergeWorkSizeForCounts(static_cast<int32_t>(n), static_cast<int32_t>(m), &bytes), 0);
      const int64_t c = 16 * n * (n + 80);
      EXPECT_EQ(bytes, 24 * n * (m + 3) + std::max({c + 45992, c + 28011, n * (29 * n + 64) + c + 30876}))
          << n << " " << m;
    }
  }
  struct Refused {
    int32_t n, m;
  };
  int64_t bytes = 0;
  for (const Refused& r : {Refused{-1, 0}, Refused{25, 0}, Refused{0, -1}, Refused{0, 641}, Refused{24, 641}})
    EXPECT_EQ(TemplateMergeWorkSizeEstimate(r.n, r.m, &bytes), kCompactInvalidArgument) << r.n << " " << r.m;
  for (int32_t n : {-1, 25, 1000}) EXPECT_EQ(TemplateMergeWorkSizeForCounts(n, 0, &bytes), kCompactInvalidArgument);
  EXPECT_EQ(TemplateMergeWorkSizeEstimate(1, 1, nullptr), kCompactNullArgument);
  EXPECT_EQ(TemplateMergeWorkSizeForCounts(1, 1, nullptr), kCompactNullArgument);

  // The percentage is the larger of two shares, samples out of coverageN and minutiae out of 512,
  // with the fraction dropped: 350 x 100 / 512 gives 68. Of main and second sets the larger total
  // counts, as in the case with 20 main and 400 second minutiae, where 78 comes from the 400.
  struct Case {
    const char* name;
    std::vector<int> mainCounts, secondCounts;  // secondCounts empty: none
    int32_t coverageN;
    int32_t percent;
  };
  const std::vector<Case> cases = {
      {"none", {}, {}, 1, 0},
      {"one small sample", {10}, {}, 4, 25},                          // 1 x 100 / 4 above 10 x 100 / 512
      {"minutiae above the samples", {200, 150}, {}, 8, 68},          // 350 x 100 / 512
      {"second sets larger", {10, 10}, {200, 200}, 8, 78},            // 400 x 100 / 512
      {"capped", {255, 255, 255}, {}, 1, 100},
      {"20 x 40: 16 used", std::vector<int>(20, 40), {}, 40, 100},    // 800 x 100 / 512
      {"exactly 640", {255, 255, 130}, {}, 12, 100},
      {"the next one left out", {255, 255, 130, 1}, {}, 12, 100},
      {"second sets left out", {10, 10, 10}, {200, 200, 241}, 6, 100},
      {"24 of 24", std::vector<int>(24, 5), {}, 48, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The holders own the templates and the second vector is the plain pointer array the functions
    // take. Growth of the first moves the holders but not the templates, so the pointers stay
    // good.
    std::vector<Owned> owned;
    std::vector<CompactTemplate*> templates;
    // Totals over every template given, used or not. Inside this loop M is a number and hides the
    // helper function of that name.
    int64_t M = 0, S = 0;
    for (size_t i = 0; i < c.mainCounts.size(); ++i) {
      std::vector<CompactMinutia> second;
      if (!c.secondCounts.empty()) second = Scattered(c.secondCounts[i], 100 + static_cast<int>(i));
      owned.push_back(MakeTemplate(Scattered(c.mainCounts[i], static_cast<int>(i)), second));
      templates.push_back(owned.back().p);
      M += c.mainCounts[i];
      S += second.size();
    }
    const int32_t count = static_cast<int32_t>(templates.size());
    // An empty vector's data() may be null, which would be answered with the null-argument code
    // instead of a size. The count was taken before, so it stays 0.
    if (templates.empty()) templates.push_back(nullptr);  // an array, though nothing in it is read
    int32_t used = 0, larger = 0;
    ASSERT_EQ(TemplateMergeCountUsableSamples(count, templates.data(), &used, &larger), 0);
    ASSERT_EQ(TemplateMergeWorkSizeForTemplates(templates.data(), count, &bytes), 0);
    const int64_t a = used, c16 = 16 * a * (a + 80);
    // The first part is charged for every template given, the second only for the samples used.
    // For 20 x 40 minutiae that is 4 x (360 + 2400) = 11040, plus 24576 + 45992 for 16 used
    // samples, 81608 in all.
    EXPECT_EQ(bytes, 4 * (18 * int64_t{count} + 3 * M + 3 * S) +
                         std::max({c16 + 45992, c16 + 28011, a * (29 * a + 64) + c16 + 30876}));
    int32_t percent = -1;
    ASSERT_EQ(TemplateMergeCoverageEstimate(templates.data(), count, c.coverageN, &percent), 0);
    EXPECT_EQ(percent, c.percent);
  }
  std::vector<Owned> owned;
  std::vector<CompactTemplate*> templates;
  for (int i = 0; i < 25; ++i) {
    owned.push_back(MakeTemplate(Scattered(5, i)));
    templates.push_back(owned.back().p);
  }
  // More than 24 templates are an error here, whereas TemplateMergeCountUsableSamples accepts 30
  // and settles on 24. A caller with a longer list cannot pass it to this estimate as it is.
  EXPECT_EQ(TemplateMergeWorkSizeForTemplates(templates.data(), 25, &bytes), kCompactInvalidArgument);
  EXPECT_EQ(TemplateMergeWorkSizeForTemplates(templates.data(), -1, &bytes), kCompactInvalidArgument);
  EXPECT_EQ(TemplateMergeWorkSizeForTemplates(nullptr, 1, &bytes), kCompactNullArgument);
  EXPECT_EQ(TemplateMergeWorkSizeForTemplates(templates.data(), 1, nullptr), kCompactNullArgument);
  int32_t percent = 0;
  EXPECT_EQ(TemplateMergeCoverageEstimate(templates.data(), -1, 1, &percent), kCompactInvalidArgument);
  EXPECT_EQ(TemplateMergeCoverageEstimate(templates.data(), 2, -1, &percent), kCompactInvalidArgument);
  EXPECT_EQ(TemplateMergeCoverageEstimate(templates.data(), 2, 1, nullptr), kCompactNullArgument);
  // A null entry behind a good one must be noticed as well as a null array.
  CompactTemplate* holes[] = {templates[0], nullptr};
  EXPECT_EQ(TemplateMergeCoverageEstimate(holes, 2, 1, &percent), kCompactNullArgument);
  EXPECT_EQ(TemplateMergeWorkSizeForTemplates(holes, 2, &bytes), kCompactNullArgument);
}

// The points transform: rotation by the sine and cosine tables (16384
// scale, rounded), then the shift; angles turn by the rotation.  Every
// entry point gives the same points.
TEST(TemplateMergeTest, TransformingPointsRotatesThenShifts) {
  Y_SKIP_WITHOUT_TEST_DATA();
  const double pi = 3.14159265358979323846;
  // The points cover the origin, both axes, negative coordinates, the far corner 2047 and angles
  // that wrap when turned.
  std::vector<MergePoint> points;
  for (auto [x, y, angle] : std::vector<std::tuple<int32_t, int32_t, int>>{
           {0, 0, 0}, {100, 0, 10}, {0, 100, 250}, {2047, 2047, 128}, {-300, 45, 64}, {17, -999, 255}}) {
    MergePoint p{};
    p.X = x;
    p.Y = y;
    p.angle = static_cast<uint8_t>(angle);
    points.push_back(p);
  }
  struct Case {
    int rotation;
    int32_t dx, dy;
  };
  for (const Case& c : {Case{0, 0, 0}, Case{0, 5, -7}, Case{1, 0, 0}, Case{20, 30, -20}, Case{64, 0, 0},
                        Case{128, -5, 5}, Case{192, 1000, 1000}, Case{255, -2047, 3}}) {
    // The expected table entry is worked out from scratch: cosine times 16384, rounded to an
    // integer. The transform has to agree exactly, not just closely.
    const int64_t cosR = std::lround(16384.0 * std::cos(2.0 * pi * c.rotation / 256.0));
    const int64_t sinR = std::lround(16384.0 * std::sin(2.0 * pi * c.rotation / 256.0));
    std::vector<MergePoint> viaAlias = points, viaPoints = points;
    TransformPointsAlias(viaAlias.data(), static_cast<int32_t>(viaAlias.size()), static_cast<uint8_t>(c.rotation),
                         c.dx, c.dy);
    TransformPoints(viaPoints.data(), static_cast<int32_t>(viaPoints.size()), static_cast<uint8_t>(c.rotation), c.dx,
                    c.dy);
    for (size_t i = 0; i < points.size(); ++i) {
      const int64_t x = points[i].X, y = points[i].Y;
      // Adding 8192, half of the scale, before the shift by 14 rounds to the nearest integer,
      // halves upwards, for negative sums too. Rotation 64 is a quarter turn with cosine 0 and
      // sine 16384, so (100, 0) goes to (0, 100). The shift is added last and is not turned.
      const int64_t ex = c.dx + ((cosR * x - sinR * y + 8192) >> 14);
      const int64_t ey = c.dy + ((sinR * x + cosR * y + 8192) >> 14);
      // Angles wrap as a byte: 250 turned by 20 is 270, stored as 14.
      const uint8_t ea = static_cast<uint8_t>((points[i].angle + c.rotation) & 255);
      EXPECT_EQ(viaAlias[i].X, ex) << c.rotation << " point " << i;
      EXPECT_EQ(viaAlias[i].Y, ey) << c.rotation << " point " << i;
      EXPECT_EQ(viaAlias[i].angle, ea) << c.rotation << " point " << i;
      EXPECT_EQ(viaPoints[i].X, ex);
      EXPECT_EQ(viaPoints[i].Y, ey);
      EXPECT_EQ(viaPoints[i].angle, ea);
      // The single-point form changes its arguments in place, so it gets fresh copies.
      int32_t px = points[i].X, py = points[i].Y;
      uint8_t pa = points[i].angle;
      TransformPoint(static_cast<uint8_t>(c.rotation), c.dx, c.dy, &pa, &px, &py);
      EXPECT_EQ(px, ex);
      EXPECT_EQ(py, ey);
      EXPECT_EQ(pa, ea);
    }
  }
  // No points: nothing is touched.
  std::vector<MergePoint> untouched = points;
  // A rotation and a shift are given with a count of 0, so a transform that touched the first
  // point anyway would show.
  TransformPointsAlias(untouched.data(), 0, 20, 5, 5);
  EXPECT_EQ(untouched[0].X, points[0].X);
  EXPECT_EQ(untouched[0].angle, points[0].angle);

  // The transform the matcher measures between two impressions carries the
  // second one's points onto the first one's, as the consolidation applies it.
  Owned b = TemplateFromXyt(2, 1);
  ASSERT_NE(b.p, nullptr);
  std::vector<CompactMinutia> setB(b.p->mainMinutiae, b.p->mainMinutiae + b.p->mainCount);
  // Coordinates are unsigned 16-bit, and the turn below takes about 0.29 y off x, with another 40
  // after it. Without this move, points near the left edge would go negative and wrap to huge
  // values.
  for (CompactMinutia& m : setB) m.X = static_cast<uint16_t>(m.X + 300);
  std::vector<CompactMinutia> setA = setB;
  // Twelve of 256 units, or 16.875 degrees.
  const double turn = 2.0 * pi * 12 / 256.0;
  for (size_t i = 0; i < setA.size(); ++i) {
    const double x = setB[i].X, y = setB[i].Y;
    // The first set is the second one turned by 12 units and shifted by (-40, 25), so the right
    // answer is known beforehand. Rounding each point to whole pixels adds small errors, which the
    // tolerances below allow for.
    setA[i].X = static_cast<uint16_t>(std::lround(std::cos(turn) * x - std::sin(turn) * y) - 40);
    setA[i].Y = static_cast<uint16_t>(std::lround(std::sin(turn) * x + std::cos(turn) * y) + 25);
    setA[i].angle = static_cast<uint8_t>(setB[i].angle + 12);
  }
  Owned ta = MakeTemplate(setA), tb = MakeTemplate(setB);
  TemplateMatchOptions options{};
  TemplateMatchOptionsInit(&options);
  // TemplateMatchRecords is called directly here, so both neighbour tables are built first, with
  // the same options as the match.
  ASSERT_EQ(CompactTemplateBuildNeighbours(&options, ta.p), 0);
  ASSERT_EQ(CompactTemplateBuildNeighbours(&options, tb.p), 0);
  // The details write their pairs into this buffer, which must have room for the matcher's maximum
  // and outlive the call.
  std::vector<TemplateMatchPairEntry> pairs(kTemplateMatchMaxPairs);
  TemplateMatchDetails details{};
  details.pairs = pairs.data();
  int32_t score = 0;
  ASSERT_EQ(TemplateMatchRecords(&options, ta.p, tb.p, &score, &details), 0);
  // Rotation and shift mean something only when enough minutiae were paired, so this must hold
  // before they are applied.
  ASSERT_GT(details.pairCount, 10);
  std::vector<MergePoint> carried;
  for (const CompactMinutia& m : setB) carried.push_back(MergePointFromMinutia(m));
  TransformPointsAlias(carried.data(), static_cast<int32_t>(carried.size()), details.rotation, details.dx, details.dy);
  int far = 0;
  for (size_t i = 0; i < carried.size(); ++i) {
    // Each axis may be off by 4 pixels, and no point may be further out. Had the transform run the
    // other way, from the first set to the second, nearly all would be.
    if (std::abs(carried[i].X - setA[i].X) > 4 || std::abs(carried[i].Y - setA[i].Y) > 4) ++far;
    // The difference is taken the short way round: 255 against 1 is 254 apart as numbers but 2 as
    // angles.
    int turned = std::abs(carried[i].angle - setA[i].angle);
    EXPECT_LE(std::min(turned, 256 - turned), 2) << i;
  }
  EXPECT_EQ(far, 0);
}

// A missing pointer and an empty list have separate codes. The output pointer is checked once
// after all the calls, so none of the refusals may have written to it.
TEST(TemplateMergeTest, ArgumentsAreChecked) {
  Owned a = MakeTemplate(Scattered(10, 1));
  CompactTemplate* one[] = {a.p};
  int32_t threshold = 50;
  CompactTemplate* out = nullptr;
  EXPECT_EQ(TemplateMerge(nullptr, 1, &threshold, &out), kCompactNullArgument);
  EXPECT_EQ(TemplateMerge(one, 0, &threshold, &out), kCompactInvalidArgument);
  EXPECT_EQ(TemplateMerge(one, 1, nullptr, &out), kCompactNullArgument);
  EXPECT_EQ(TemplateMerge(one, 1, &threshold, nullptr), kCompactNullArgument);
  CompactTemplate* holes[] = {a.p, nullptr};
  EXPECT_EQ(TemplateMerge(holes, 2, &threshold, &out), kCompactNullArgument);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(TemplateMergeDefaultThreshold(nullptr), kCompactNullArgument);
}

// ---- The limits of a merge -----------------------------------------------------------

TEST(TemplateMergeTest, SamplesAndMinutiaeUsed) {
  // Samples are taken in order while there are at most 24 and while neither the main total nor the
  // second total passes 640. The larger of the two totals is reported: second sets of 200, 200 and
  // 241 make 641, so the third sample stays out and 400 is left.
  struct Case {
    const char* name;
    std::vector<int> mainCounts;
    std::vector<int> secondCounts;  // empty: none
    int32_t n;
    int32_t larger;
  };
  const std::vector<Case> cases = {
      {"30 templates: the first 24", std::vector<int>(30, 10), {}, 24, 240},
      {"20 x 40 minutiae: the first 16", std::vector<int>(20, 40), {}, 16, 640},
      {"exactly 640", {255, 255, 130}, {}, 3, 640},
      {"one more leaves the next out", {255, 255, 130, 1}, {}, 3, 640},
      {"second sets count apart", {10, 10, 10}, {200, 200, 241}, 2, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Owned> owned;
    std::vector<CompactTemplate*> templates;
    for (size_t i = 0; i < c.mainCounts.size(); ++i) {
      std::vector<CompactMinutia> second;
      if (!c.secondCounts.empty()) second = Scattered(c.secondCounts[i], 100 + static_cast<int>(i));
      owned.push_back(MakeTemplate(Scattered(c.mainCounts[i], static_cast<int>(i)), second));
      templates.push_back(owned.back().p);
    }
    int32_t n = 0, larger = 0;
    ASSERT_EQ(TemplateMergeCountUsableSamples(static_cast<int32_t>(templates.size()), templates.data(), &n, &larger),
              0);
    EXPECT_EQ(n, c.n);
    EXPECT_EQ(larger, c.larger);
  }
  // The merge itself runs on 16 x 40 = 640 minutiae of the 20 given.
  std::vector<Owned> owned;
  std::vector<CompactTemplate*> templates;
  for (int i = 0; i < 20; ++i) {
    owned.push_back(MakeTemplate(Scattered(40, i)));
    templates.push_back(owned.back().p);
  }
  // Starts at a value other than success, so a code that was never stored would fail the test.
  int32_t r = -1;
  Owned merged = Merge(templates, &r);
  EXPECT_EQ(r, 0);
}

TEST(TemplateMergeTest, OutputFieldsFollowTheRules) {
  // Product types and resolutions differ from the first template's; no
  // second sets.
  Owned a = MakeTemplate(Scattered(30, 1), {}, 300, 1000);
  // The inputs disagree on purpose: 1000, 250 and 500 for the resolution and 300, 600 and 0 for
  // the product type. The output takes its type from the first template and 500 on both axes
  // whatever came in, so the order of the inputs matters for the type.
  Owned b = MakeTemplate(Scattered(30, 2), {}, 600, 250);
  Owned c = MakeTemplate(Scattered(30, 3), {}, 0, 500);
  Owned merged = Merge({a.p, b.p, c.p});
  ASSERT_NE(merged.p, nullptr);
  EXPECT_EQ(merged.p->productType, 300);
  EXPECT_EQ(merged.p->horzResolution, 500);
  EXPECT_EQ(merged.p->vertResolution, 500);
  EXPECT_EQ(merged.p->hasSecondSet, 0);
  EXPECT_EQ(merged.p->secondCount, 0);
  // The output comes without neighbour tables.
  EXPECT_EQ(merged.p->tablesBuilt, 0);
  EXPECT_EQ(merged.p->quality, 70);

  // With second sets in each, the output has one.
  Owned d = MakeTemplate(Scattered(30, 1), Scattered(12, 7));
  Owned e = MakeTemplate(Scattered(30, 2), Scattered(12, 8));
  Owned withSecond = Merge({d.p, e.p});
  ASSERT_NE(withSecond.p, nullptr);
  EXPECT_EQ(withSecond.p->hasSecondSet, 1);
  // Only the presence of minutiae is asked for, since how many of the drawn points end up in
  // clusters depends on the match.
  EXPECT_GT(withSecond.p->secondCount, 0);
}

TEST(TemplateMergeTest, ASingleSampleIsShiftedToTheMargin) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Owned sample = TemplateFromXyt(0, 1);
  ASSERT_NE(sample.p, nullptr);
  const CompactTemplate& s = *sample.p;
  // The merge moves the result so that its smallest X and Y are both 5. The expected positions are
  // derived from the sample's own minimum: with a minimum of 40, x = 100 becomes 65.
  int32_t minX = 0, minY = 0;
  MinutiaeMinCoordinates(s.mainMinutiae, s.mainCount, &minX, &minY);
  int32_t maxX = 0, maxY = 0;
  for (int i = 0; i < s.mainCount; ++i) {
    maxX = std::max<int32_t>(maxX, s.mainMinutiae[i].X);
    maxY = std::max<int32_t>(maxY, s.mainMinutiae[i].Y);
  }
  Owned merged = Merge({sample.p});
  ASSERT_NE(merged.p, nullptr);
  const CompactTemplate& m = *merged.p;
  // One sample has nothing to be joined or outvoted by, so each minutia survives, and in its
  // order, which the comparison by index relies on.
  ASSERT_EQ(m.mainCount, s.mainCount);
  for (int i = 0; i < m.mainCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(m.mainMinutiae[i].X, s.mainMinutiae[i].X - minX + 5);
    EXPECT_EQ(m.mainMinutiae[i].Y, s.mainMinutiae[i].Y - minY + 5);
    // The angle is the direction of the summed unit vectors, which the
    // integer direction may give one unit low.
    EXPECT_LE((s.mainMinutiae[i].angle - m.mainMinutiae[i].angle) & 255, 1);
    EXPECT_EQ(m.mainMinutiae[i].quality, s.mainMinutiae[i].quality);
    EXPECT_EQ(m.mainMinutiae[i].type, s.mainMinutiae[i].type);
  }
  // The span plus a margin of 5 on both sides: X from 40 to 240 becomes 5 to 205, and the width is
  // 210.
  EXPECT_EQ(m.width, maxX - minX + 10);
  EXPECT_EQ(m.height, maxY - minY + 10);
  EXPECT_EQ(m.quality, s.quality);
  EXPECT_EQ(m.mainSetQuality, s.mainSetQuality);
  EXPECT_EQ(m.tablesBuilt, 0);
}

TEST(TemplateMergeTest, AShiftedCopyLandsOnTheSamePoints) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Owned a = TemplateFromXyt(2, 1);
  ASSERT_NE(a.p, nullptr);
  // The copy leaves the loaded template as it is; only the second input is moved.
  std::vector<CompactMinutia> shifted(a.p->mainMinutiae, a.p->mainMinutiae + a.p->mainCount);
  for (CompactMinutia& m : shifted) {
    m.X = static_cast<uint16_t>(m.X + 30);
    m.Y = static_cast<uint16_t>(m.Y + 20);
  }
  Owned b = MakeTemplate(shifted);
  Owned merged = Merge({a.p, b.p});
  ASSERT_NE(merged.p, nullptr);
  int32_t minX = 0, minY = 0;
  MinutiaeMinCoordinates(a.p->mainMinutiae, a.p->mainCount, &minX, &minY);
  // Whichever input becomes the reference, the final move to the margin takes the offset between
  // them out again. The expected points can therefore be worked out from the first template alone.
  const auto expected = PointsOf(a.p->mainMinutiae, a.p->mainCount, 5 - minX, 5 - minY);
  const auto got = PointsOf(merged.p->mainMinutiae, merged.p->mainCount);
  ASSERT_EQ(got.size(), expected.size());
  for (const auto& [position, angles] : got) {
    auto it = expected.find(position);
    ASSERT_NE(it, expected.end()) << position.first << "," << position.second;
    for (int angle : angles) {
      bool near = false;
      // The merged angle may equal the expected one or be one unit lower; the mask carries that
      // over the wrap, so 255 passes for an expected 0.
      for (int e : it->second) near = near || ((e - angle) & 255) <= 1;
      EXPECT_TRUE(near) << position.first << "," << position.second << ": " << angle;
    }
  }
  // Maps compare positions only, so a point may hold more than one minutia and the count may
  // exceed the sample's.
  EXPECT_GE(merged.p->mainCount, a.p->mainCount);
  // The neighbour tables the inputs carried are gone.
  EXPECT_EQ(a.p->tablesBuilt, 0);
  // The merge writes to its inputs, so they cannot be treated as read-only while it runs, and a
  // caller that needs the tables afterwards has to build them again.
  EXPECT_EQ(a.p->mainNeighbours, nullptr);
}

TEST(TemplateMergeTest, PairMatchingLeavesSamplesWithoutMinutiaeOut) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Owned a = TemplateFromXyt(1, 1), b = TemplateFromXyt(1, 2);
  // The empty template sits in the middle, so that results are seen to be placed by template
  // position and not by a count of used samples: the one real pair is at 0 x 3 + 2.
  Owned empty = MakeTemplate({});
  ASSERT_NE(a.p, nullptr);
  ASSERT_NE(b.p, nullptr);
  CompactTemplate* templates[] = {a.p, empty.p, b.p};
  MergeSample samples[3];
  int32_t used[3];
  const int32_t total = a.p->mainCount + b.p->mainCount;
  // Every minutia has one link slot for each sample, and one byte counting the slots in use.
  std::vector<MergeLink> links(static_cast<size_t>(total) * 3);
  std::vector<uint8_t> counts(static_cast<size_t>(total));
  ASSERT_EQ(TemplateMergeDescribeSamples(3, templates, samples, used, 0, links.data(), counts.data()), 0);
  EXPECT_EQ(used[0], 1);
  EXPECT_EQ(used[1], 0);
  EXPECT_EQ(used[2], 1);
  TemplateMatchOptions options{};
  TemplateMatchOptionsInit(&options);
  PairMatchResult results[9];
  std::vector<TemplateMatchPairEntry> pairs(kTemplateMatchMaxPairs);
  ASSERT_EQ(TemplateMergeMatchAllPairs(3, samples, used, &options, results, pairs.data()), 0);
  // -1 marks a pair that was not compared, on the diagonal and in the empty sample's row and
  // column, and so differs from a compared pair that scored 0.
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(results[k * 3 + k].score, -1);
    EXPECT_EQ(results[1 * 3 + k].score, -1);
    EXPECT_EQ(results[k * 3 + 1].score, -1);
  }
  EXPECT_GT(results[0 * 3 + 2].score, 0);
  EXPECT_GT(results[0 * 3 + 2].pairCount, 0);
  // Every pair of the matcher's details is a correspondent, both ways round.
  int listed = 0;
  // The counts of sample 0 come first in the shared array. The empty sample can add no link, so
  // their sum is exactly the number of pairs with the last sample.
  for (int l = 0; l < a.p->mainCount; ++l) listed += counts[l];
  EXPECT_EQ(listed, results[0 * 3 + 2].pairCount);
  // The descriptors must not keep pointers to neighbour tables once matching is over.
  EXPECT_EQ(samples[0].neighbours, nullptr);
  EXPECT_EQ(samples[2].neighbours, nullptr);

  // Alignment with two samples: the other one takes the pair's measurement.
  uint8_t rotations[3];
  // The same used array goes in and comes out: alignment reads which samples have minutiae and
  // clears those it cannot place.
  int32_t dx[3], dy[3], reference = -1;
  ASSERT_EQ(TemplateMergeAlignSamples(3, &reference, results, 50, rotations, dx, dy, used), 0);
  const int other = reference == 0 ? 2 : 0;
  const PairMatchResult& measured = results[reference * 3 + other];
  // The transform is adopted only for a score that reaches the threshold of 50, and the real score
  // depends on the data, so the check is conditional.
  if (measured.score >= 50) {
    EXPECT_EQ(used[other], 1);
    EXPECT_EQ(rotations[other], measured.rotation);
    EXPECT_EQ(dx[other], measured.dx);
    EXPECT_EQ(dy[other], measured.dy);
  }
  // The reference defines the coordinate system, so its own transform is the identity.
  EXPECT_EQ(rotations[reference], 0);
  EXPECT_EQ(dx[reference], 0);
  EXPECT_EQ(used[1], 0);
  EXPECT_EQ(dx[1], 0);
}

// The merge scores every ordered pair of samples as the template matcher
// scores the two templates' main sets, with the merge's options.
TEST(TemplateMergeTest, PairScoresAreThoseOfTheTemplateMatcher) {
  Y_SKIP_WITHOUT_TEST_DATA();
  std::vector<Owned> owned;
  for (auto [finger, impression] : std::vector<std::pair<int, int>>{{3, 1}, {3, 2}, {3, 5}, {4, 1}})
    owned.push_back(TemplateFromXyt(finger, impression));
  std::vector<CompactTemplate*> templates;
  int32_t total = 0;
  for (size_t i = 0; i < owned.size(); ++i) {
    ASSERT_NE(owned[i].p, nullptr);
    // Without second sets the template matcher has only the main sets to score, which makes its
    // result comparable with the merge's.
    ASSERT_EQ(owned[i].p->secondCount, 0);
    // The third template gets another product type, so the scores must agree for mixed types too.
    owned[i].p->productType = static_cast<uint16_t>(i == 2 ? 600 : 300);
    templates.push_back(owned[i].p);
    total += owned[i].p->mainCount;
  }
  const int32_t n = static_cast<int32_t>(templates.size());
  std::vector<MergeSample> samples(n);
  std::vector<int32_t> used(n);
  std::vector<MergeLink> links(static_cast<size_t>(total) * n);
  std::vector<uint8_t> counts(static_cast<size_t>(total));
  ASSERT_EQ(TemplateMergeDescribeSamples(n, templates.data(), samples.data(), used.data(), 0, links.data(),
                                         counts.data()),
            0);
  TemplateMatchOptions options{};
  TemplateMatchOptionsInit(&options);
  options.reserved = 0;  // as the merge sets them
  std::vector<PairMatchResult> results(static_cast<size_t>(n) * n);
  std::vector<TemplateMatchPairEntry> pairs(kTemplateMatchMaxPairs);
  ASSERT_EQ(TemplateMergeMatchAllPairs(n, samples.data(), used.data(), &options, results.data(), pairs.data()), 0);
  int positive = 0;
  for (int32_t i = 0; i < n; ++i) {
    // Both orders of a pair are compared, each with its own call, as a score need not be the same
    // both ways.
    for (int32_t k = 0; k < n; ++k) {
      if (i == k) continue;
      int32_t score = -1;
      ASSERT_EQ(TemplateMatchPair(&options, templates[i], templates[k], &score), 0);
      EXPECT_EQ(results[i * n + k].score, score) << i << " against " << k;
      if (score > 0) ++positive;
    }
  }
  // Guards against a test in which all scores agree only because they are all 0.
  EXPECT_GT(positive, 0);
}

// Alignment on a drawn pair-result matrix: with two samples and the
// default threshold the other sample takes the measured transform; with a
// threshold of 20 one measurement is not enough (two votes are needed).
TEST(TemplateMergeTest, AlignmentNeedsEnoughVotes) {
  struct Case {
    int32_t threshold;
    int32_t otherUsed;
  };
  for (const Case& c : {Case{50, 1}, Case{20, 0}}) {
    SCOPED_TRACE(c.threshold);
    PairMatchResult results[4];
    PairMatchResultReset(&results[0]);
    PairMatchResultReset(&results[3]);
    // Entry row x 2 + column holds the transform that carries the column's sample into the row's.
    // The opposite entry is roughly its inverse: 251 is -5 as a byte, and the shifts (-7, 4)
    // nearly undo (7, -3).
    PairMatchResultStore(&results[1], 90, 5, 7, -3, 12);    // 1 into 0
    PairMatchResultStore(&results[2], 90, 251, -7, 4, 12);  // 0 into 1
    int32_t used[2] = {1, 1}, dx[2], dy[2], reference = -1;
    uint8_t rotations[2];
    ASSERT_EQ(TemplateMergeAlignSamples(2, &reference, results, c.threshold, rotations, dx, dy, used), 0);
    EXPECT_EQ(reference, 0);  // equal sums: the first
    EXPECT_EQ(used[0], 1);
    // A sample that finds no support is marked unused, and its transform is set to zero instead of
    // being left unset.
    EXPECT_EQ(used[1], c.otherUsed);
    EXPECT_EQ(rotations[1], c.otherUsed ? 5 : 0);
    EXPECT_EQ(dx[1], c.otherUsed ? 7 : 0);
    EXPECT_EQ(dy[1], c.otherUsed ? -3 : 0);
  }
  // Five samples, the pair (1, 2) measured 20 units off in rotation and far
  // off in its shift: the paths through the other samples outvote it.
  constexpr int kN = 5;
  PairMatchResult results[kN * kN];
  for (int i = 0; i < kN; ++i) {
    for (int k = 0; k < kN; ++k) {
      if (i == k) {
        PairMatchResultReset(&results[i * kN + k]);
        continue;
      }
      // Sample k is turned by 10 k units, so the rotation from k into i is the difference modulo
      // 256: from 1 into 2 it is -10, stored as 246.
      const int32_t r = (10 * k - 10 * i) & 255;
      PairMatchResultStore(&results[i * kN + k], 100, static_cast<uint8_t>(r), 10 * (k - i), 3 * (k - i), 10);
    }
  }
  // The agreed value here is 10, and the opposite entry is changed to match: 226 is -30. The false
  // pair is thus consistent with itself and can only be found out by comparison with the others.
  results[1 * kN + 2].rotation = 30;
  results[2 * kN + 1].rotation = 226;
  results[1 * kN + 2].dx = 500;
  results[2 * kN + 1].dx = -500;
  int32_t used[kN] = {1, 1, 1, 1, 1}, dx[kN], dy[kN], reference = -1;
  uint8_t rotations[kN];
  ASSERT_EQ(TemplateMergeAlignSamples(kN, &reference, results, 50, rotations, dx, dy, used), 0);
  ASSERT_EQ(reference, 0);
  for (int k = 0; k < kN; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(used[k], 1);
    // Sample 2 shows the vote: directly, and through samples 3 and 4, its rotation is 20, while
    // the path through sample 1 gives 10 + 30 = 40 and loses.
    EXPECT_EQ(rotations[k], 10 * k);
    EXPECT_EQ(dx[k], 10 * k);
    EXPECT_EQ(dy[k], 3 * k);
  }

  // A measured rotation more than 4 units from the agreed ones is dropped.
  int32_t r0[2][2] = {{0, 10}, {240, 0}};
  uint8_t validBytes[2][2] = {{0, 1}, {1, 0}};
  int32_t* r0Rows[2] = {r0[0], r0[1]};
  uint8_t* validRows[2] = {validBytes[0], validBytes[1]};
  const uint8_t agreed[2] = {0, 10};
  const int32_t bothUsed[2] = {1, 1};
  TemplateMergeRejectInconsistentRotations(2, agreed, bothUsed, r0Rows, validRows, 4);
  EXPECT_EQ(r0[0][1], 10);
  EXPECT_EQ(validBytes[0][1], 1);
  // A rejected measurement is marked twice, in the value and in the valid flag, and the two have
  // to agree.
  EXPECT_EQ(r0[1][0], kMergeInvalid);
  EXPECT_EQ(validBytes[1][0], 0);
}

// Samples whose areas are squares, for the covering rules.
struct Areas {
  // The vectors of pointers below refer to buffers held by this object, so a copy of it would
  // still point into the original.
  std::vector<std::vector<MergePoint>> points;
  std::vector<MergePoint*> rows;
  std::vector<std::vector<int32_t>> hulls;
  std::vector<int32_t*> hullRows;
  std::vector<int32_t> hullCounts;
  std::vector<MergeSample> samples;
  std::vector<int32_t> used;
  // Sample k covers x0..x0 + 100, 0..100.
  explicit Areas(const std::vector<int>& x0) {
    for (int origin : x0) {
      std::vector<MergePoint> p;
      // Four corners and the centre; the centre is index 4, which the tests use as the minutia in
      // question.
      for (auto [x, y] : {std::pair<int, int>{0, 0}, {100, 0}, {100, 100}, {0, 100}, {50, 50}}) {
        MergePoint m{};
        m.X = origin + x;
        m.Y = y;
        p.push_back(m);
      }
      points.push_back(p);
    }
    // Row pointers are taken only after all the points have been added.
    for (auto& p : points) {
      rows.push_back(p.data());
      // Room for 2 x 5 + 1 = 11 indices, more than the five of a closed square.
      hulls.emplace_back(2 * p.size() + 1);
      // Later growth of the outer vector moves the inner ones but keeps their buffers, so the
      // stored pointer stays good.
      hullRows.push_back(hulls.back().data());
      int32_t count = 0;
      EXPECT_EQ(ConvexHullFromPoints(static_cast<int32_t>(p.size()), p.data(), &count, hulls.back().data()), 0);
      hullCounts.push_back(count);
      MergeSample s{};
      s.count = static_cast<int32_t>(p.size());
      samples.push_back(s);
      used.push_back(1);
    }
  }
};

// A minutia that at most one other sample could have seen becomes a
// cluster of its own; one inside two other samples' areas is dropped.
TEST(TemplateMergeTest, UncoveredMinutiaeByTheAreasOfOtherSamples) {
  // The tested point is (50, 50). A square starting at -54 ends at 46, 4 units away, and still
  // counts as covering it; one starting at -56 ends at 44, 6 units away, and does not. The sample
  // the minutia came from is not counted.
  struct Case {
    const char* name;
    std::vector<int> origins;  // sample 0 is the one whose centre point is tested
    int32_t added;             // clusters from sample 0's centre point
  };
  for (const Case& c : std::vector<Case>{{"no other sample", {0}, 1},
                                         {"one other covers it", {0, 20}, 1},
                                         {"two others cover it", {0, 20, -20}, 0},
                                         {"within 5 units of a second area", {0, 20, -54}, 0},
                                         {"6 units from a second area", {0, 20, -56}, 1}}) {
    SCOPED_TRACE(c.name);
    Areas areas(c.origins);
    // Every point but sample 0's centre is already clustered.
    for (auto& p : areas.points) {
      for (MergePoint& m : p) m.clustered = 1;
    }
    areas.points[0][4].clustered = 0;
    const int32_t n = static_cast<int32_t>(c.origins.size());
    // Both arrays have exactly the capacity that is passed on, which the last part of the test
    // depends on.
    std::vector<MergePoint> centres(kMergeMaxClusters);
    std::vector<MergeCluster> clusters(kMergeMaxClusters);
    int32_t count = 0;
    TemplateMergeAddUncoveredMinutiae(n, areas.used.data(), areas.samples.data(), areas.rows.data(),
                                      kMergeMaxClusters, &count, centres.data(), clusters.data(),
                                      areas.hullCounts.data(), areas.hullRows.data());
    ASSERT_EQ(count, c.added);
    if (count == 1) {
      EXPECT_EQ(clusters[0].kept, 1);
      // The new cluster has the minutia's index, 4, in the slot of sample 0, and the centre is the
      // minutia's own position.
      EXPECT_EQ(clusters[0].members[0], 4);
      EXPECT_EQ(centres[0].X, 50);
    }
    // No room left: nothing is appended.
    count = kMergeMaxClusters;
    TemplateMergeAddUncoveredMinutiae(n, areas.used.data(), areas.samples.data(), areas.rows.data(),
                                      kMergeMaxClusters, &count, centres.data(), clusters.data(),
                                      areas.hullCounts.data(), areas.hullRows.data());
    EXPECT_EQ(count, kMergeMaxClusters);
  }
}

// A cluster is weak when the samples that could have seen its centre
// outnumber its members more than three to one.
TEST(TemplateMergeTest, WeakClustersAreDropped) {
  // Eight identical areas: each sample could have seen any centre within 0 to 100.
  Areas areas(std::vector<int>(8, 0));
  struct Case {
    int members;
    int32_t centreX;
    int32_t kept;
  };
  // Eight possible witnesses against two members is more than 2 x 3 = 6, so the cluster goes;
  // three members allow 9, so it stays. A centre at 300 lies outside all the areas, and two
  // members are then enough.
  for (const Case& c : {Case{2, 50, 0}, Case{3, 50, 1}, Case{2, 300, 1}}) {
    SCOPED_TRACE(c.members);
    MergeCluster cluster{};
    cluster.kept = 1;
    // Zero would be a valid minutia index, so the empty slots need the marker for no member.
    std::memset(cluster.members, kMergeNoMember, sizeof cluster.members);
    for (int k = 0; k < c.members; ++k) cluster.members[k] = 4;
    MergePoint centre{};
    centre.X = c.centreX;
    centre.Y = 50;
    TemplateMergeDropWeakClusters(8, areas.used.data(), areas.rows.data(), 1, &centre, &cluster,
                                  areas.hullCounts.data(), areas.hullRows.data());
    EXPECT_EQ(cluster.kept, c.kept);
  }
}

// ---- The synthetic set ---------------------------------------------------------------

struct Scores {
  // Genuine scores are averaged, while for impostors only the worst case counts. The maximum
  // starts at 0, so it reads 0 when there were no impostors.
  double genuineSum = 0;
  int genuineCount = 0;
  int32_t impostorMax = 0;
  void Add(bool genuine, int32_t score) {
    if (genuine) {
      genuineSum += score;
      ++genuineCount;
    } else {
      impostorMax = std::max(impostorMax, score);
    }
  }
  // Returns 0 without genuine scores instead of dividing by zero.
  double Mean() const { return genuineCount > 0 ? genuineSum / genuineCount : 0.0; }
};

// Impressions 1-3 of every finger merged; each merged template's stored form.
std::vector<Owned> MergedFingers() {
  std::vector<Owned> merged;
  for (int f = 0; f < 10; ++f) {
    // The three inputs are freed at the end of each pass, so a merged template must own its
    // minutiae and not refer to theirs.
    Owned i1 = TemplateFromXyt(f, 1), i2 = TemplateFromXyt(f, 2), i3 = TemplateFromXyt(f, 3);
    EXPECT_NE(i3.p, nullptr);
    // An empty list makes the callers stop at their check for ten templates.
    if (i3.p == nullptr) return {};
    merged.push_back(Merge({i1.p, i2.p, i3.p}));
  }
  return merged;
}

// Held-out impressions 4-8 against each finger's merged template and its
// first impression, with the compact matcher and with the system matcher.
// The figures go to the test's output and properties.
TEST(TemplateMergeTest, MergeGainOnTheSyntheticSet) {
  Y_SKIP_WITHOUT_TEST_DATA();
  std::vector<Owned> merged = MergedFingers();
  ASSERT_EQ(merged.size(), 10u);
  std::vector<Owned> first, probes;
  for (int f = 0; f < 10; ++f) {
    first.push_back(TemplateFromXyt(f, 1));
    ASSERT_NE(first.back().p, nullptr);
    for (int i = 4; i <= 8; ++i) {
      // Five probes per finger in finger order, which lets p / 5 recover the finger: probe 12
      // belongs to finger 2.
      probes.push_back(TemplateFromXyt(f, i));
      ASSERT_NE(probes.back().p, nullptr);
    }
  }
  HYMatcher hMatcher = nullptr;
  Y_ASSERT_OK(YMCreate(&hMatcher));
  // With the threshold at 0 no comparison falls below it, so low impostor scores enter the figures
  // as they are.
  YMatcherOfUnchecked(hMatcher)->MatchingThreshold = 0;
  TemplateMatchOptions options{};
  TemplateMatchOptionsInit(&options);
  Scores compactMerged, compactFirst, systemMerged, systemFirst;
  for (int g = 0; g < 10; ++g) {
    // The system matcher reads the stored form, so its scores also show that a merged template can
    // be written out and used by it.
    const std::vector<uint8_t> mergedBytes = YfrBytes(merged[g].p), firstBytes = YfrBytes(first[g].p);
    for (size_t p = 0; p < probes.size(); ++p) {
      // Ten references against 50 probes make 500 comparisons, of which 5 per finger, 50 in all,
      // are genuine.
      const bool genuine = static_cast<int>(p / 5) == g;
      int32_t s = 0;
      // The held-out probe is the first argument in all four comparisons, so merged and single
      // references are scored under the same conditions.
      ASSERT_EQ(TemplateMatchPair(&options, probes[p].p, merged[g].p, &s), 0);
      compactMerged.Add(genuine, s);
      ASSERT_EQ(TemplateMatchPair(&options, probes[p].p, first[g].p, &s), 0);
      compactFirst.Add(genuine, s);
      const std::vector<uint8_t> probeBytes = YfrBytes(probes[p].p);
      YInt32 score = 0;
      Y_ASSERT_OK(YMVerifyEx(hMatcher, probeBytes.data(), probeBytes.size(), mergedBytes.data(), mergedBytes.size(),
                             nullptr, &score));
      systemMerged.Add(genuine, score);
      Y_ASSERT_OK(YMVerifyEx(hMatcher, probeBytes.data(), probeBytes.size(), firstBytes.data(), firstBytes.size(),
                             nullptr, &score));
      systemFirst.Add(genuine, score);
    }
  }
  YObjectUnref(hMatcher);
  std::printf("merge gain (mean genuine / impostor max), 50 genuine and 450 impostor comparisons:\n"
              "  compact matcher: merged %.1f / %d, impression 1 %.1f / %d\n"
              "  system matcher:  merged %.1f / %d, impression 1 %.1f / %d\n",
              compactMerged.Mean(), compactMerged.impostorMax, compactFirst.Mean(), compactFirst.impostorMax,
              systemMerged.Mean(), systemMerged.impostorMax, systemFirst.Mean(), systemFirst.impostorMax);
  RecordProperty("compact_merged_genuine_mean", static_cast<int>(compactMerged.Mean()));
  RecordProperty("compact_first_genuine_mean", static_cast<int>(compactFirst.Mean()));
  RecordProperty("system_merged_genuine_mean", static_cast<int>(systemMerged.Mean()));
  RecordProperty("system_first_genuine_mean", static_cast<int>(systemFirst.Mean()));
  // A merged template carries what its samples saw: held-out impressions
  // agree with it at least as well as with one impression.
  EXPECT_GE(compactMerged.Mean(), compactFirst.Mean());
  EXPECT_GE(systemMerged.Mean(), systemFirst.Mean());
  for (const Owned& m : merged) {
    EXPECT_GT(m.p->mainCount, 0);
    EXPECT_LE(m.p->width, 2047);
  }
}

// The same inputs give the same bytes natively and under Wine.
TEST(TemplateMergeTest, MergedTemplatesAreTheSameOnEveryBuild) {
  Y_SKIP_WITHOUT_TEST_DATA();
  std::vector<Owned> merged = MergedFingers();
  ASSERT_EQ(merged.size(), 10u);
  // One running hash over all ten templates in finger order, so a changed byte, count or order
  // changes the result.
  uint64_t hash = 14695981039346656037ull;  // FNV-1a over every stored form
  for (const Owned& m : merged) {
    // The byte goes in before the multiplication, as FNV-1a requires, and the unsigned 64-bit
    // product wraps by design.
    for (uint8_t b : YfrBytes(m.p)) hash = (hash ^ b) * 1099511628211ull;
  }
  // A deliberate change to the merge or to the stored form changes this value as well; the failure
  // message prints the new one in hexadecimal.
  EXPECT_EQ(hash, 0x2a34645aa3c9d930ull) << std::hex << hash;
}

// Every allocation of the merge fails in turn: the merge returns the
// allocator's code and nothing else, and leaks nothing (the leak checker
// runs at exit); then it succeeds with the same result as before.
TEST(TemplateMergeTest, AllocationFailuresReturnTheirCode) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Owned i1 = TemplateFromXyt(4, 1), i2 = TemplateFromXyt(4, 2), i3 = TemplateFromXyt(4, 3);
  ASSERT_NE(i3.p, nullptr);
  // The synthetic set has no second sets: drawn samples with them too.
  Owned d1 = MakeTemplate(Scattered(30, 1), Scattered(12, 7)), d2 = MakeTemplate(Scattered(30, 2), Scattered(12, 8));
  for (std::vector<CompactTemplate*> templates : {std::vector<CompactTemplate*>{i1.p, i2.p, i3.p},
                                                  std::vector<CompactTemplate*>{d1.p, d2.p}}) {
    SCOPED_TRACE(templates.size());
    // Merged with no failure armed, this is the result the final successful attempt must
    // reproduce.
    Owned reference = Merge(templates);
    ASSERT_NE(reference.p, nullptr);
    const std::vector<uint8_t> expected = YfrBytes(reference.p);
    int failures = 0;
    bool succeeded = false;
    // Attempt n makes the n-th allocation fail. Once n passes the number the merge makes, the call
    // succeeds and the loop ends; 200 only stops a loop that never gets there. The inputs are not
    // rebuilt between attempts, so a failed merge must leave them fit for the next one.
    for (int countdown = 1; countdown < 200 && !succeeded; ++countdown) {
      int32_t threshold = 50;
      CompactTemplate* out = nullptr;
      ycore::MemorySetFailCountdown(countdown);
      int32_t r = TemplateMerge(templates.data(), static_cast<int32_t>(templates.size()), &threshold, &out);
      // Disarmed directly after the call, since a countdown that was not used up could otherwise
      // hit a later allocation.
      ycore::MemorySetFailCountdown(0);
      // Takes ownership before the checks, so the template is freed even when an ASSERT leaves the
      // test.
      Owned result(out);
      if (r == 0) {
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(YfrBytes(out), expected);
        succeeded = true;
      } else {
        ++failures;
        EXPECT_EQ(r, Y_E_OUT_OF_MEMORY) << countdown;
        EXPECT_EQ(out, nullptr);
      }
    }
    EXPECT_TRUE(succeeded);
    // If the countdown did not reach the merge's allocations, the first attempt would succeed and
    // prove nothing; more than ten failures show that it does.
    EXPECT_GT(failures, 10);
  }
}

}  // namespace
