// Tests of the neighbour tables: the distance table (every entry against its
// rule), the sector search on hand-placed minutiae, the cell search of large
// sets against the pair search, packing, and the conversions between
// ridge-counts types against the slow reference.
#include "biometrics/records/records_internal.h"
#include "biometrics/records/tests/test_support.h"
#include "core/kit/simd.h"
#include "testing/shared.h"
#include "testing/test_data.h"
#include "tools/xyt/xyt_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using ybiotest::IndexWords;
using ybiotest::MainSetOf;
using ybiotest::Minutia;
using ybiotest::Ref;
using ybiotest::ReferenceNeighbors;

// Builds an 800 by 800 record with the wanted ridge-counts type, and updates its sub-records last,
// so that callers can read the neighbour table of the main set straight away. The type is set
// while the record is still empty, unlike in LargeSetsEqualTheReference, where it follows the
// minutiae. The checks are the non-fatal kind, because the fatal gtest ones return without a value
// and cannot stand in a function that returns one.
Ref MakeRecord(YUInt32 flags, YFRidgeCountsType type, const std::vector<YFMinutia>& minutiae) {
  Ref record;
  Y_EXPECT_OK(YFRecordCreate(Y_FALSE, 800, 800, 500, 500, flags, record.out()));
  Y_EXPECT_OK(YFRecordSetRidgeCountsType(record, type));
  for (const YFMinutia& m : minutiae) Y_EXPECT_OK(YFRecordAddMinutia(record, &m));
  Y_EXPECT_OK(YFRecordUpdateSubRecords(record));
  return Ref(record.release());
}

// Hand-worked entries of the table. It is indexed by dy * 256 + dx and each entry holds the
// distance in the high byte and the angle in the low byte, in units of 1/256 of a full turn, so
// the quadrant covered here runs from 0 to 64.
TEST(DistanceTableTest, FollowsItsRule) {
  const YUInt16* table = YFNeighborDistanceTable();
  // A zero offset has no direction; the table gives it 64, a quarter turn, where atan2(0, 0) would
  // give 0. TiesKeepTheLowerIndexAndSamePointsFaceAway below depends on this value.
  EXPECT_EQ((0 << 8) | 64, table[0]);
  EXPECT_EQ((10 << 8) | 0, table[10]);            // (10, 0)
  EXPECT_EQ((10 << 8) | 64, table[10 * 256]);     // (0, 10)
  EXPECT_EQ(255, table[180 * 256 + 180] >> 8);    // 254.56 rounds to 255
  // 179 * sqrt(2) is 253.14. This diagonal and the one before it are the two sides of the reach,
  // since a distance of 255 no longer counts as a neighbour.
  EXPECT_EQ(253, table[179 * 256 + 179] >> 8);
  EXPECT_EQ(32, table[50 * 256 + 50] & 0xFF);     // 45 degrees
  // The true distance is 360.6, which is held at 255 so that it fits the high byte.
  EXPECT_EQ(255, table[255 * 256 + 255] >> 8);    // row and column 255 are there
}

// All 65,536 entries of the checked-in table against the rule computed here
// with this platform's sqrt and atan2 (natively and under Wine).
TEST(DistanceTableTest, EveryEntryIsTheRule) {
  const double pi = 3.14159265358979323846;
  const YUInt16* table = YFNeighborDistanceTable();
  YInt32 wrong = 0;
  for (int dy = 0; dy < 256; ++dy) {
    for (int dx = 0; dx < 256; ++dx) {
      // Rounds half up, then stops at 255. For (3, 4) the distance is 5 and the angle is 0.9273 *
      // 128 / pi = 37.78, rounded to 38, so the entry is 5 * 256 + 38 = 1318.
      double distance = std::floor(std::sqrt(static_cast<double>(dx * dx + dy * dy)) + 0.5);
      int d = distance >= 255 ? 255 : static_cast<int>(distance);
      int a = dx == 0 && dy == 0
                  ? 64
                  : static_cast<int>(std::floor(std::atan2(static_cast<double>(dy), static_cast<double>(dx)) * 128 / pi + 0.5));
      YUInt16 expected = static_cast<YUInt16>((d << 8) | a);
      // Every mismatch is counted, but only the first ten are printed, so a table that is wrong
      // throughout does not flood the log. The count is checked after the loops.
      if (table[dy * 256 + dx] != expected && ++wrong <= 10) {
        ADD_FAILURE() << "(dx, dy) = (" << dx << ", " << dy << "): " << table[dy * 256 + dx] << ", rule " << expected;
      }
    }
  }
  EXPECT_EQ(0, wrong);
}

// Each minutia looks straight at the other. Seen from minutia 1 the other lies at 128, and taking
// off its own direction of 128 leaves 0, so both find their neighbour in sector 0.
TEST(SectorSearchTest, TwoMinutiaeOnTheXAxis) {
  Ref record = MakeRecord(0, yfrctFourNeighbors, {Minutia(100, 100, 0), Minutia(110, 100, 128)});
  const YFNeighborEntry* entries = YFSubRecordEntries(MainSetOf(record));
  for (int i = 0; i < 2; ++i) {
    // The count is the number of sectors, 4, even though a single sector has a neighbour. Empty
    // slots hold the index -1.
    EXPECT_EQ(4, entries[i].count);
    EXPECT_EQ(1 - i, entries[i].slots[0].Index);
    for (int s = 1; s < 16; ++s) EXPECT_EQ(-1, entries[i].slots[s].Index);
    // 255 is the ridge count of a neighbour whose ridges have not been counted.
    EXPECT_EQ(255, entries[i].slots[0].RidgeCount);
  }
}

// A rounded distance of 255 means out of reach and 254 is the last that counts. On the diagonal,
// 180 gives 254.56, which rounds to 255 and fails, while 179 gives 253 and passes.
TEST(SectorSearchTest, FarNeighborsAreNeverNeighbors) {
  struct {
    int dx, dy;
    bool neighbor;
  } const cases[] = {{255, 0, false}, {0, 255, false}, {180, 180, false}, {179, 179, true}, {254, 0, true}};
  for (const auto& c : cases) {
    Ref record = MakeRecord(0, yfrctEightNeighbors, {Minutia(10, 10, 0), Minutia(10 + c.dx, 10 + c.dy, 0)});
    const YFNeighborEntry* entries = YFSubRecordEntries(MainSetOf(record));
    bool found = false;
    // Which sector the neighbour falls in depends on the offset, so all eight are looked through;
    // the test is about reach alone.
    for (int s = 0; s < 8; ++s) found |= entries[0].slots[s].Index == 1;
    EXPECT_EQ(c.neighbor, found) << c.dx << "," << c.dy;
  }
}

TEST(SectorSearchTest, TiesKeepTheLowerIndexAndSamePointsFaceAway) {
  // Minutiae 1 and 2 both 10 pixels away from 0 in its sector 0.
  Ref record = MakeRecord(0, yfrctFourNeighbors,
                          {Minutia(100, 100, 0), Minutia(110, 100, 0), Minutia(108, 106, 0)});
  // The offset (8, 6) has length 10 exactly, the same as (10, 0), so distance cannot separate the
  // two and the lower index has to win.
  const YFNeighborEntry* entries = YFSubRecordEntries(MainSetOf(record));
  EXPECT_EQ(1, entries[0].slots[0].Index);
  // Two minutiae at one point: 192 from the lower index, 64 back.
  Ref same = MakeRecord(0, yfrctFourNeighbors, {Minutia(50, 50, 0), Minutia(50, 50, 0)});
  // With four sectors each spans 64 units. The angle 192 seen from minutia 0 falls in sector 192 /
  // 64 = 3, and the angle 64 seen from minutia 1 falls in sector 1. Two minutiae at one point
  // therefore never share a slot number here.
  const YFNeighborEntry* sameEntries = YFSubRecordEntries(MainSetOf(same));
  EXPECT_EQ(1, sameEntries[0].slots[3].Index);
  EXPECT_EQ(0, sameEntries[1].slots[1].Index);
}

// Returns n minutiae with coordinates from 0 to 390 in steps of 10, which leaves 1600 possible
// points. Large sets therefore hold shared points as well as equal distances, and most minutiae
// have several others within reach.
std::vector<YFMinutia> Scatter(int n, int seed) {
  std::vector<YFMinutia> minutiae;
  unsigned state = static_cast<unsigned>(seed) * 2654435761u + 1;
  auto next = [&]() {
    // A linear congruential generator. Its low bits repeat after short periods, so the values are
    // taken from bit 8 upwards.
    state = state * 1103515245u + 12345u;
    return (state >> 8) & 0xFFFF;
  };
  for (int i = 0; i < n; ++i) {
    // Coordinates on a coarse grid, so that equal distances occur.
    minutiae.push_back(Minutia(static_cast<int>(next() % 40) * 10, static_cast<int>(next() % 40) * 10,
                               static_cast<int>(next() % 256)));
  }
  return minutiae;
}

// Minutiae spread over a palm-sized area on a coarse grid (equal distances
// and shared points occur), with a dense corner so that cells hold many.
std::vector<YFMinutia> PalmScatter(int n, int seed, int step) {
  std::vector<YFMinutia> minutiae;
  unsigned state = static_cast<unsigned>(seed) * 2654435761u + 7;
  auto next = [&]() {
    state = state * 1103515245u + 12345u;
    return (state >> 8) & 0xFFFF;
  };
  for (int i = 0; i < n; ++i) {
    // Every third minutia goes into the 600 by 600 corner and the others anywhere in the 16384 by
    // 16384 area. The division by the step rounds down, so coordinates stay below 2^14, the limit
    // of the SIMD searches: with step 255 there are 16384 / 255 = 64 columns, the last at 63 * 255
    // = 16065.
    int span = i % 3 == 0 ? 600 : 16384;
    int x = static_cast<int>(next() % static_cast<unsigned>(span / step)) * step;
    int y = static_cast<int>(next() % static_cast<unsigned>(span / step)) * step;
    minutiae.push_back(Minutia(x, y, static_cast<int>(next() % 256)));
  }
  return minutiae;
}

// Each entry has to be made empty explicitly. An index of 0 names the first minutia, so entries
// that were merely zeroed would look like tables full of neighbours.
std::vector<YFNeighborEntry> EmptyEntries(size_t n) {
  std::vector<YFNeighborEntry> entries(n);
  for (YFNeighborEntry& entry : entries) YFNeighborEntryMakeEmpty(&entry);
  return entries;
}

TEST(SectorSearchTest, CellSearchGivesThePairSearchTables) {
  // The sets differ in how full the cells get. With step 255, minutiae in adjacent columns of the
  // same row are just out of reach, and the set of one minutia has no neighbours at all.
  struct {
    int n, seed, step;
  } const cases[] = {{256, 1, 1}, {3000, 2, 5}, {5000, 3, 40}, {4000, 4, 255}, {1, 5, 1}};
  for (const auto& c : cases) {
    std::vector<YFMinutia> minutiae = PalmScatter(c.n, c.seed, c.step);
    // The shift turns an angle of 0 to 255 into a sector: 5 leaves 256 / 32 = 8 sectors and 6
    // leaves 256 / 64 = 4.
    for (YInt32 shift : {5, 6}) {
      std::vector<YFNeighborEntry> pairs = EmptyEntries(minutiae.size()), cells = EmptyEntries(minutiae.size());
      YFNeighborSearchPairs(minutiae.data(), c.n, shift, pairs.data());
      Y_ASSERT_OK(YFNeighborSearchCells(minutiae.data(), c.n, shift, cells.data()));
      EXPECT_EQ(IndexWords(pairs.data(), pairs.size()), IndexWords(cells.data(), cells.size()))
          << c.n << " minutiae, step " << c.step << ", shift " << shift;
    }
  }
}

// The SSE2 pair search against the scalar one: dense and sparse sets,
// shared points and equal distances, sizes around the eight-lane steps up to
// the pair search's limit; coordinates of 2^14 or more are left to the
// scalar search.
TEST(SectorSearchTest, Sse2PairSearchGivesTheScalarTables) {
  // The taken field tells whether the SSE2 form accepts the set; 256 minutiae are one too many.
  // Sets with an even seed come from Scatter, which has its own fixed grid, so their step is not
  // used.
  struct {
    int n, seed, step;
    bool taken;
  } const cases[] = {{1, 1, 1, true},    {2, 2, 1, true},     {9, 3, 5, true},    {57, 4, 1, true},
                     {60, 5, 40, true},  {200, 6, 255, true}, {255, 7, 3, true},  {256, 8, 1, false},
                     {100, 9, 1, false}};
  for (const auto& c : cases) {
    std::vector<YFMinutia> minutiae = c.seed % 2 == 0 ? Scatter(c.n, c.seed) : PalmScatter(c.n, c.seed, c.step);
    // A single coordinate of 2^14 in the middle of the set is enough for the whole set to be
    // refused.
    if (c.n == 100) minutiae[50].X = 16384;
    for (YInt32 shift : {5, 6}) {
      std::vector<YFNeighborEntry> scalar = EmptyEntries(minutiae.size()), simd = EmptyEntries(minutiae.size());
      YFNeighborSearchPairs(minutiae.data(), c.n, shift, scalar.data());
      bool taken = YFNeighborSearchPairsSse(minutiae.data(), c.n, shift, simd.data());
      // Acceptance also depends on the processor, so on one without SSE2 the test expects a
      // refusal for each set instead of failing.
      EXPECT_EQ(taken, c.taken && YProcessorInfoIsSse2SupportedRaw()) << c.n << " minutiae";
      if (!taken) continue;
      EXPECT_EQ(IndexWords(scalar.data(), scalar.size()), IndexWords(simd.data(), simd.size()))
          << c.n << " minutiae, step " << c.step << ", shift " << shift;
    }
  }
  // Every minutia at one point (ties on index and the facing-back sector),
  // coordinates near the lanes' limit, and tables that already hold words
  // with ridge counts: a slot is replaced only by a nearer neighbour, and
  // every other byte stays as it was.
  for (YInt32 layout = 0; layout < 9; ++layout) {
    // Layouts 0 and 1 have 40 and 240 minutiae, and the later ones grow by 33 each, from 86 for
    // layout 2 to 251 for layout 7. Layout 8 has 284, above the limit of 255, and is passed over
    // by the continue below.
    YInt32 n = layout < 2 ? 40 + 200 * layout : 20 + 33 * layout;
    std::vector<YFMinutia> minutiae = Scatter(n, 200 + layout);
    if (layout < 2) {
      for (YFMinutia& m : minutiae) m.X = m.Y = 77;
    } else if (layout == 2) {
      for (YFMinutia& m : minutiae) {
        // Mirrors the set into the far corner, with coordinates from 16084 to 16383, so that the
        // largest accepted values meet in differences small enough to be neighbours.
        m.X = static_cast<YUInt16>(16383 - m.X % 300);
        m.Y = static_cast<YUInt16>(16383 - m.Y % 300);
      }
    }
    // Both searches start from copies of this one table. Layouts 0 to 2 leave the slots empty and
    // only vary the ridge counts; from layout 3 on, about two thirds of the slots also hold an
    // index word.
    std::vector<YFNeighborEntry> filled = EmptyEntries(minutiae.size());
    std::uint32_t state = static_cast<std::uint32_t>(layout) + 1;
    for (YFNeighborEntry& entry : filled) {
      for (YFMinutiaNeighbor& slot : entry.slots) {
        state = state * 1103515245u + 12345u;
        std::uint32_t r = state >> 8;
        // The low part is an index from 0 to 254 and the bits from 16 up take a value from 0 to
        // 255. The remaining slots stay at -1, so words and empty slots alternate irregularly
        // within an entry.
        if (layout >= 3 && r % 3 != 0) slot.Index = static_cast<YInt32>((r >> 2) % 256 << 16 | (r >> 10) % 255);
        slot.RidgeCount = static_cast<YUInt8>(r >> 4);
      }
    }
    for (YInt32 shift : {5, 6}) {
      std::vector<YFNeighborEntry> scalar = filled, simd = filled;
      YFNeighborSearchPairs(minutiae.data(), n, shift, scalar.data());
      if (!YFNeighborSearchPairsSse(minutiae.data(), n, shift, simd.data())) continue;
      // Compares raw bytes instead of index words, so a stray write to a count or a ridge count
      // shows up too.
      EXPECT_EQ(std::memcmp(scalar.data(), simd.data(), sizeof(YFNeighborEntry) * scalar.size()), 0)
          << "layout " << layout << ", shift " << shift;
    }
  }
  // The switch outlives this test, and later tests expect the SIMD forms to run, so it has to be
  // set back. The check in between is an EXPECT, which lets the test go on to the reset when it
  // fails.
  YFNeighborSetSimdDisabled(Y_TRUE);
  std::vector<YFMinutia> minutiae = Scatter(20, 1);
  std::vector<YFNeighborEntry> entries = EmptyEntries(minutiae.size());
  EXPECT_FALSE(YFNeighborSearchPairsSse(minutiae.data(), 20, 5, entries.data()));
  YFNeighborSetSimdDisabled(Y_FALSE);
}

// The AVX2 pair search against the scalar one: sizes on both sides of every
// sixteen-lane step up to the pair search's limit, coarse grids (equal
// distances), every minutia at one point, coordinates at the 16-bit lanes'
// edge, and the sets' real minutiae; 256 minutiae and coordinates of 2^14 or
// more are refused.
TEST(SectorSearchTest, Avx2PairSearchGivesTheScalarTables) {
  // Stands before the synthetic cases, so without the test data none of this test runs.
  Y_SKIP_WITHOUT_TEST_DATA();
  enum Layout { kScatter, kPalm, kOnePoint, kFarCorner };
  struct {
    int n, seed, step;
    Layout layout;
    bool taken;
  } const cases[] = {{1, 1, 1, kPalm, true},        {2, 2, 1, kScatter, true},     {15, 3, 5, kPalm, true},
                     {16, 4, 1, kScatter, true},     {17, 5, 1, kPalm, true},       {31, 6, 1, kScatter, true},
                     {32, 7, 10, kPalm, true},       {33, 8, 1, kScatter, true},    {51, 9, 1, kPalm, true},
                     {100, 10, 1, kScatter, true},   {200, 11, 255, kPalm, true},   {240, 12, 1, kScatter, true},
                     {254, 13, 3, kPalm, true},      {255, 14, 1, kScatter, true},  {255, 15, 1, kPalm, true},
                     {40, 16, 1, kOnePoint, true},   {255, 17, 1, kOnePoint, true}, {60, 18, 1, kFarCorner, true},
                     {256, 19, 1, kScatter, false},  {100, 20, 1, kPalm, false}};
  for (const auto& c : cases) {
    // The one-point and far-corner layouts also start from PalmScatter and have their coordinates
    // overwritten below, which keeps the scattered directions.
    std::vector<YFMinutia> minutiae = c.layout == kScatter ? Scatter(c.n, c.seed) : PalmScatter(c.n, c.seed, c.step);
    if (c.layout == kOnePoint) {
      for (YFMinutia& m : minutiae) m.X = m.Y = 77;
    }
    if (c.layout == kFarCorner) {
      // Around 16383 on both axes, within reach of each other.
      for (YFMinutia& m : minutiae) {
        m.X = static_cast<YUInt16>(16383 - m.X % 300);
        m.Y = static_cast<YUInt16>(16383 - m.Y % 300);
      }
    }
    // The case of 100 minutiae refused for its coordinates. The SSE2 test moves X past the limit
    // and this one moves Y, so each axis is tried once.
    if (!c.taken && c.n == 100) minutiae[50].Y = 16384;
    for (YInt32 shift : {5, 6}) {
      std::vector<YFNeighborEntry> scalar = EmptyEntries(minutiae.size()), simd = EmptyEntries(minutiae.size());
      YFNeighborSearchPairs(minutiae.data(), c.n, shift, scalar.data());
      bool taken = YFNeighborSearchPairsAvx2(minutiae.data(), c.n, shift, simd.data());
      // Whether the set is taken must match both the case and the machine, so the same table of
      // cases serves processors with and without AVX2.
      EXPECT_EQ(taken, c.taken && ycore::UseAvx2()) << c.n << " minutiae";
      if (!taken) continue;
      EXPECT_EQ(IndexWords(scalar.data(), scalar.size()), IndexWords(simd.data(), simd.size()))
          << c.n << " minutiae, seed " << c.seed << ", shift " << shift;
    }
  }
  // The sets' records.
  int files = 0;
  for (int finger = 101; finger <= 110; ++finger) {
    for (int impression = 1; impression <= 8; ++impression) {
      std::string path = ybiotest::DataDir() + "/fingerprints/synthetic-10x8-peer/" + std::to_string(finger) + "_" +
                         std::to_string(impression) + ".xyt";
      std::vector<YFMinutia> minutiae;
      if (!yxyt::ReadMinutiae(path, yxyt::kDefaultImage.height, &minutiae)) continue;
      ++files;
      YInt32 n = static_cast<YInt32>(minutiae.size());
      for (YInt32 shift : {5, 6}) {
        std::vector<YFNeighborEntry> scalar = EmptyEntries(minutiae.size()), simd = EmptyEntries(minutiae.size());
        YFNeighborSearchPairs(minutiae.data(), n, shift, scalar.data());
        if (!YFNeighborSearchPairsAvx2(minutiae.data(), n, shift, simd.data())) continue;
        EXPECT_EQ(IndexWords(scalar.data(), scalar.size()), IndexWords(simd.data(), simd.size())) << path;
      }
    }
  }
  EXPECT_EQ(80, files) << "the synthetic-10x8-peer records under " << ybiotest::DataDir();
  // Tables that already hold words: a slot is replaced only by a nearer
  // neighbour, and every other byte of the entries stays as it was.
  for (YInt32 seed = 1; seed <= 6; ++seed) {
    // Sizes from 57 to 242, all within the limit of 255.
    YInt32 n = 20 + 37 * seed;
    std::vector<YFMinutia> minutiae = Scatter(n, 100 + seed);
    std::vector<YFNeighborEntry> filled = EmptyEntries(minutiae.size());
    std::uint32_t state = static_cast<std::uint32_t>(seed);
    for (YFNeighborEntry& entry : filled) {
      for (YFMinutiaNeighbor& slot : entry.slots) {
        state = state * 1103515245u + 12345u;
        std::uint32_t r = state >> 8;
        if (r % 3 != 0) slot.Index = static_cast<YInt32>((r >> 2) % 256 << 16 | (r >> 10) % 255);
        slot.RidgeCount = static_cast<YUInt8>(r >> 4);
      }
    }
    for (YInt32 shift : {5, 6}) {
      std::vector<YFNeighborEntry> scalar = filled, simd = filled;
      YFNeighborSearchPairs(minutiae.data(), n, shift, scalar.data());
      if (!YFNeighborSearchPairsAvx2(minutiae.data(), n, shift, simd.data())) continue;
      EXPECT_EQ(std::memcmp(scalar.data(), simd.data(), sizeof(YFNeighborEntry) * scalar.size()), 0)
          << n << " minutiae, shift " << shift;
      // Makes sure that the search did replace something; two copies that neither form touched
      // would also compare equal.
      EXPECT_NE(IndexWords(scalar.data(), scalar.size()), IndexWords(filled.data(), filled.size()));
    }
  }
  // The two switches are tried one after the other: the AVX2 switch alone, then the general one
  // for the neighbour code with AVX2 allowed again. Each must be enough for a refusal, and each is
  // set back before the next step.
  ycore::SetAvx2Disabled(true);
  std::vector<YFMinutia> minutiae = Scatter(20, 1);
  std::vector<YFNeighborEntry> entries = EmptyEntries(minutiae.size());
  EXPECT_FALSE(YFNeighborSearchPairsAvx2(minutiae.data(), 20, 5, entries.data()));
  ycore::SetAvx2Disabled(false);
  YFNeighborSetSimdDisabled(Y_TRUE);
  EXPECT_FALSE(YFNeighborSearchPairsAvx2(minutiae.data(), 20, 5, entries.data()));
  YFNeighborSetSimdDisabled(Y_FALSE);
}

// The AVX2 angle packing against the scalar one: all sixteen slots used,
// empty or naming no minutia (the set's size and above), ridge counts kept,
// fewer entries packed than there are, and the sets' real tables.
TEST(SectorSearchTest, Avx2AnglePackingGivesTheScalarSlots) {
  // Takes the entries by value, so one table can be passed again with another count. The SIMD copy
  // is made before the scalar form runs, because packing works in place. All entries are compared,
  // including those from count on, where a write past the end of the range would show.
  auto same = [](const std::vector<YFMinutia>& minutiae, std::vector<YFNeighborEntry> entries, YInt32 count) {
    std::vector<YFNeighborEntry> simd = entries;
    YInt32 n = static_cast<YInt32>(minutiae.size());
    YFNeighborPackAngles(minutiae.data(), n, entries.data(), count);
    bool taken = YFNeighborPackAnglesAvx2(minutiae.data(), n, simd.data(), count);
    EXPECT_EQ(taken, ycore::UseAvx2());
    if (!taken) return;
    for (size_t i = 0; i < entries.size(); ++i) {
      EXPECT_EQ(entries[i].count, simd[i].count);
      for (YInt32 k = 0; k < kYFMaxNeighborCount; ++k) {
        EXPECT_EQ(entries[i].slots[k].Index, simd[i].slots[k].Index) << "entry " << i << " slot " << k;
        EXPECT_EQ(entries[i].slots[k].RidgeCount, simd[i].slots[k].RidgeCount) << "entry " << i << " slot " << k;
      }
    }
  };
  unsigned state = 99;
  auto next = [&]() {
    state = state * 1103515245u + 12345u;
    return (state >> 8) & 0xFFFF;
  };
  for (int n : {1, 7, 51, 255, 300}) {
    std::vector<YFMinutia> minutiae = Scatter(n, n);
    // Three entries more than there are minutiae. They are filled like the others but lie beyond
    // each count passed below.
    std::vector<YFNeighborEntry> entries = EmptyEntries(static_cast<size_t>(n) + 3);
    for (YFNeighborEntry& entry : entries) {
      for (YInt32 k = 0; k < kYFMaxNeighborCount; ++k) {
        unsigned r = next();
        if (r % 4 == 0) continue;
        // Indexes up to twice the set's size, some of them naming no minutia.
        YInt32 j = r % 9 == 0 ? n + static_cast<YInt32>(r % 3) : static_cast<YInt32>(next() % (2 * n));
        entry.slots[k].Index = YFNeighborPack(j, static_cast<YInt32>(next() % 255), static_cast<YInt32>(next() % 256));
        entry.slots[k].RidgeCount = static_cast<YUInt8>(next() % 256);
      }
    }
    same(minutiae, entries, n);
    // Half the entries, rounded down: 3 of the 10 for n = 7, and none for n = 1.
    same(minutiae, entries, n / 2);
  }
  for (int finger = 101; finger <= 110; ++finger) {
    std::string path = ybiotest::DataDir() + "/fingerprints/synthetic-10x8-peer/" + std::to_string(finger) + "_1.xyt";
    std::vector<YFMinutia> minutiae;
    // Unreadable records are passed over without being counted, so the synthetic sets above are
    // enough for this test where the data is absent.
    if (!yxyt::ReadMinutiae(path, yxyt::kDefaultImage.height, &minutiae)) continue;
    std::vector<YFNeighborEntry> entries = EmptyEntries(minutiae.size());
    YFNeighborSearchPairs(minutiae.data(), static_cast<YInt32>(minutiae.size()), 5, entries.data());
    same(minutiae, entries, static_cast<YInt32>(minutiae.size()));
  }
}

// The AVX2 packing of plain indexes against the scalar one: neighbours on
// both sides of the reach on each axis (253 to 256 away, 254 the last
// packed), distances of 254.5 and more, coordinates up to 16,383, indexes
// naming no minutia or carrying upper bits, empty slots among used ones,
// entries beyond the set, ridge counts kept; then the sets' real tables.
TEST(SectorSearchTest, Avx2WordPackingGivesTheScalarSlots) {
  auto same = [](const std::vector<YFMinutia>& minutiae, std::vector<YFNeighborEntry> entries, YInt32 count,
                 const char* what) {
    // Copied before the scalar form packs entries in place, so that both forms start from plain
    // indexes.
    std::vector<YFNeighborEntry> simd = entries;
    YInt32 n = static_cast<YInt32>(minutiae.size());
    YFNeighborPackWords(minutiae.data(), n, entries.data(), count);
    bool taken = YFNeighborPackWordsAvx2(minutiae.data(), n, simd.data(), count);
    EXPECT_EQ(taken, ycore::UseAvx2());
    // Without AVX2 there is nothing to compare, and the result 0 keeps the set out of the total of
    // packed slots.
    if (!taken) return 0;
    int packed = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
      EXPECT_EQ(entries[i].count, simd[i].count);
      for (YInt32 k = 0; k < kYFMaxNeighborCount; ++k) {
        EXPECT_EQ(entries[i].slots[k].Index, simd[i].slots[k].Index) << what << ", entry " << i << " slot " << k;
        EXPECT_EQ(entries[i].slots[k].RidgeCount, simd[i].slots[k].RidgeCount) << what << ", entry " << i << " slot " << k;
        // Counts the slots that still name a neighbour after packing, as opposed to those left
        // empty or emptied.
        packed += entries[i].slots[k].Index != -1 ? 1 : 0;
      }
    }
    return packed;
  };
  unsigned state = 7;
  auto next = [&]() {
    state = state * 1103515245u + 12345u;
    return (state >> 8) & 0xFFFF;
  };
  // Around one centre: offsets of 0..256 on each axis, and both signs.
  auto ring = [&](int n, int cx, int cy) {
    std::vector<YFMinutia> minutiae;
    minutiae.push_back(Minutia(cx, cy, 3));
    // 179 and 180 are the last diagonal within reach and the first beyond it; 253 to 256 do the
    // same along one axis, where 254 is the last that is packed.
    const int offsets[] = {0, 1, 100, 179, 180, 253, 254, 255, 256, 300};
    for (int i = 1; i < n; ++i) {
      int dx = offsets[next() % 10] * (next() % 2 == 0 ? 1 : -1);
      int dy = offsets[next() % 10] * (next() % 2 == 0 ? 1 : -1);
      // Clamping keeps the coordinates within 0 to 16383. Around a centre at 16383 every positive
      // offset collapses to 0, so many minutiae share a coordinate with the centre.
      minutiae.push_back(Minutia(std::clamp(cx + dx, 0, 16383), std::clamp(cy + dy, 0, 16383),
                                 static_cast<int>(next() % 256)));
    }
    return minutiae;
  };
  // The extra field is the number of entries beyond the set's size. The set of 300 is expected to
  // be taken as well: the limit of 255 minutiae belongs to the searches, not to this packing.
  struct {
    int n, cx, cy, extra;
  } const cases[] = {{1, 0, 0, 0}, {9, 300, 300, 1}, {40, 300, 300, 3}, {255, 8000, 8000, 2},
                     {120, 16383, 16383, 0}, {64, 0, 16383, 5}, {300, 600, 900, 0}};
  int packedSlots = 0;
  for (const auto& c : cases) {
    std::vector<YFMinutia> minutiae = ring(c.n, c.cx, c.cy);
    std::vector<YFNeighborEntry> entries = EmptyEntries(static_cast<size_t>(c.n + c.extra));
    for (size_t e = 0; e < entries.size(); ++e) {
      YFNeighborEntry& entry = entries[e];
      // Runs through 0 to 16, every count an entry of sixteen slots can have, and is compared
      // after packing.
      entry.count = static_cast<YInt32>(e % 17);
      for (YInt32 k = 0; k < kYFMaxNeighborCount; ++k) {
        unsigned r = next();
        // Entry 0 is every minutia's partner, the others pick at random; the
        // second half of the slots mostly empty, as the sets leave it.
        if (r % 4 == 0 || (k >= 8 && r % 8 != 1)) continue;
        YInt32 j = r % 11 == 0 ? c.n + static_cast<YInt32>(r % 3) : static_cast<YInt32>(next() % c.n);
        // Minutia 0 is the centre of the ring, so the offset to it is one of the listed ones, up
        // to clamping. Two minutiae picked at random would seldom lie exactly on the edge of the
        // reach.
        if (e > 0 && r % 3 == 0) j = 0;
        // Some indexes carry bits from 16 up, as a packed word does, which both forms have to
        // treat alike.
        if (r % 13 == 0) j |= static_cast<YInt32>(next() % 255) << 16;
        entry.slots[k].Index = j;
        entry.slots[k].RidgeCount = static_cast<YUInt8>(next() % 256);
      }
    }
    std::string what = std::to_string(c.n) + " minutiae at " + std::to_string(c.cx) + "," + std::to_string(c.cy);
    packedSlots += same(minutiae, entries, static_cast<YInt32>(entries.size()), what.c_str());
    same(minutiae, entries, static_cast<YInt32>(entries.size()) / 2, what.c_str());
    // A count of zero: neither form may change an entry.
    same(minutiae, entries, 0, what.c_str());
  }
  if (ycore::UseAvx2()) {
    // Guards against a test that compares empty slots only. The total is 0 without AVX2, hence the
    // condition around it.
    EXPECT_LT(100, packedSlots);
  }
  // The sets' records: their tables as a stored set brings them, plain indexes.
  Y_SKIP_WITHOUT_TEST_DATA();
  int files = 0;
  for (int finger = 101; finger <= 110; ++finger) {
    for (int impression = 1; impression <= 8; ++impression) {
      std::string path = ybiotest::DataDir() + "/fingerprints/synthetic-10x8-peer/" + std::to_string(finger) + "_" +
                         std::to_string(impression) + ".xyt";
      std::vector<YFMinutia> minutiae;
      if (!yxyt::ReadMinutiae(path, yxyt::kDefaultImage.height, &minutiae)) continue;
      ++files;
      for (YInt32 shift : {5, 6}) {
        std::vector<YFNeighborEntry> entries = EmptyEntries(minutiae.size());
        YFNeighborSearchPairs(minutiae.data(), static_cast<YInt32>(minutiae.size()), shift, entries.data());
        for (YFNeighborEntry& entry : entries) {
          for (YFMinutiaNeighbor& slot : entry.slots) {
            // Reduces the word to its plain index, the form this packing starts from. Empty slots
            // are left alone so that they keep the value -1.
            if (slot.Index != -1) slot.Index = YFNeighborIndexOf(slot.Index);
          }
        }
        same(minutiae, entries, static_cast<YInt32>(minutiae.size()), path.c_str());
      }
    }
  }
  EXPECT_EQ(80, files) << "the synthetic-10x8-peer records under " << ybiotest::DataDir();
  // As in the search test, each switch alone must turn the AVX2 form off, and both are set back
  // for the tests that follow.
  ycore::SetAvx2Disabled(true);
  std::vector<YFMinutia> minutiae = Scatter(20, 1);
  std::vector<YFNeighborEntry> entries = EmptyEntries(minutiae.size());
  EXPECT_FALSE(YFNeighborPackWordsAvx2(minutiae.data(), 20, entries.data(), 20));
  ycore::SetAvx2Disabled(false);
  YFNeighborSetSimdDisabled(Y_TRUE);
  EXPECT_FALSE(YFNeighborPackWordsAvx2(minutiae.data(), 20, entries.data(), 20));
  YFNeighborSetSimdDisabled(Y_FALSE);
}

// Goes through the record functions with 1500 minutiae, far more than the SIMD pair searches take,
// and compares the finished table with the slow reference, once with four sectors and once with
// eight.
TEST(SectorSearchTest, LargeSetsEqualTheReference) {
  std::vector<YFMinutia> minutiae = PalmScatter(1500, 9, 3);
  for (YFRidgeCountsType type : {yfrctFourNeighbors, yfrctEightNeighborsWithIndexes}) {
    Ref record;
    // The image is 16384 on each side because PalmScatter places minutiae up to 16383.
    Y_ASSERT_OK(YFRecordCreate(Y_TRUE, 16384, 16384, 500, 500, 0, record.out()));
    Y_ASSERT_OK(YFRecordSetImpressionType(record, yfitLiveScanPalm));
    for (const YFMinutia& m : minutiae) Y_ASSERT_OK(YFRecordAddMinutia(record, &m));
    Y_ASSERT_OK(YFRecordSetRidgeCountsType(record, type));
    Y_ASSERT_OK(YFRecordUpdateSubRecords(record));
    std::vector<YFNeighborEntry> reference = ReferenceNeighbors(minutiae, type, false);
    EXPECT_EQ(IndexWords(reference.data(), reference.size()),
              IndexWords(YFSubRecordEntries(MainSetOf(record)), minutiae.size()));
  }
}

struct ConversionCase {
  YFRidgeCountsType from;
  YFRidgeCountsType to;
};

// The parameter is a pair of types and the record flags, combined below so that each conversion
// runs with plain and with packed index words.
class ConversionTest : public ::testing::TestWithParam<std::tuple<ConversionCase, YUInt32>> {};

TEST_P(ConversionTest, ConvertedTableEqualsTheReference) {
  auto [c, flags] = GetParam();
  bool packed = flags == YFR_PACKED_NEIGHBORS;
  for (int seed = 1; seed <= 5; ++seed) {
    std::vector<YFMinutia> minutiae = Scatter(60, seed);
    // The record is first brought up to date with the old type, so that the change of type meets a
    // finished table and not an empty record. The expected table is computed from the minutiae
    // alone: the result must not depend on the type the record came from.
    Ref record = MakeRecord(flags, c.from, minutiae);
    Y_ASSERT_OK(YFRecordSetRidgeCountsType(record, c.to));
    Y_ASSERT_OK(YFRecordUpdateSubRecords(record));
    YFSubRecord_* pSet = MainSetOf(record);
    std::vector<YFNeighborEntry> expected = ReferenceNeighbors(minutiae, c.to, packed);
    EXPECT_EQ(IndexWords(expected.data(), expected.size()), IndexWords(YFSubRecordEntries(pSet), minutiae.size()))
        << c.from << "->" << c.to << " seed " << seed;
  }
}

// Seven conversions with two flag values give 14 tests, each over five seeds. From none or
// unspecified there are no sectors to start from; from eight to four, sectors are merged; from
// four to eight, they have to be found anew.
INSTANTIATE_TEST_SUITE_P(Conversions, ConversionTest,
                         ::testing::Combine(::testing::Values(ConversionCase{yfrctNone, yfrctFourNeighbors},
                                                              ConversionCase{yfrctNone, yfrctEightNeighbors},
                                                              ConversionCase{yfrctEightNeighbors, yfrctFourNeighbors},
                                                              ConversionCase{yfrctFourNeighbors, yfrctEightNeighbors},
                                                              ConversionCase{yfrctEightNeighborsWithIndexes,
                                                                             yfrctFourNeighbors},
                                                              ConversionCase{yfrctFourNeighbors,
                                                                             yfrctFourNeighborsWithIndexes},
                                                              ConversionCase{yfrctUnspecified, yfrctEightNeighbors}),
                                            ::testing::Values(0u, static_cast<YUInt32>(YFR_PACKED_NEIGHBORS))));

// Two neighbouring sectors of eight become one of four, and the nearer neighbour has to bring its
// own ridge count along.
TEST(ConversionTest, EightToFourKeepsTheNearerRidgeCount) {
  std::vector<YFMinutia> minutiae = Scatter(40, 9);
  Ref record = MakeRecord(0, yfrctEightNeighbors, minutiae);
  YFSubRecord_* pSet = MainSetOf(record);
  // Ridge count = 3 * index + 1 of the neighbour, so the winner's is known.
  YFNeighborEntry* entries = YFSubRecordEntries(pSet);
  for (size_t i = 0; i < minutiae.size(); ++i) {
    for (int s = 0; s < 8; ++s) {
      // With 40 minutiae the largest value is 3 * 39 + 1 = 118, which fits the byte and cannot be
      // mistaken for 255, the count of an empty slot.
      if (entries[i].slots[s].Index != -1) entries[i].slots[s].RidgeCount = static_cast<YUInt8>(3 * entries[i].slots[s].Index + 1);
    }
  }
  Y_ASSERT_OK(YFRecordSetRidgeCountsType(record, yfrctFourNeighbors));
  for (size_t i = 0; i < minutiae.size(); ++i) {
    for (int s = 0; s < 4; ++s) {
      const YFMinutiaNeighbor& slot = entries[i].slots[s];
      // A ridge count taken from the losing sector would not fit the index beside it, since each
      // index has its own value.
      EXPECT_EQ(slot.Index == -1 ? 255 : 3 * slot.Index + 1, slot.RidgeCount);
    }
    EXPECT_EQ(4, entries[i].count);
  }
  // Back to eight sectors: rebuilt, ridge counts of neighbours found again kept.
  Y_ASSERT_OK(YFRecordSetRidgeCountsType(record, yfrctEightNeighbors));
  // The pointer is fetched again after the change of type, before the rebuilt table is read.
  entries = YFSubRecordEntries(pSet);
  std::vector<YFNeighborEntry> expected = ReferenceNeighbors(minutiae, yfrctEightNeighbors, false);
  EXPECT_EQ(IndexWords(expected.data(), expected.size()), IndexWords(entries, minutiae.size()));
}

// The unspecified type has no sectors, so the neighbours move to the front in sector order and the
// count becomes their number. With neighbours in sectors 0 and 2 only, the entry ends with a count
// of 2 and those two in slots 0 and 1.
TEST(ConversionTest, ToNoneAndToUnspecified) {
  std::vector<YFMinutia> minutiae = Scatter(30, 3);
  Ref record = MakeRecord(0, yfrctFourNeighbors, minutiae);
  Y_ASSERT_OK(YFRecordSetRidgeCountsType(record, yfrctUnspecified));
  YFSubRecord_* pSet = MainSetOf(record);
  std::vector<YFNeighborEntry> reference = ReferenceNeighbors(minutiae, yfrctFourNeighbors, false);
  const YFNeighborEntry* entries = YFSubRecordEntries(pSet);
  for (size_t i = 0; i < minutiae.size(); ++i) {
    std::vector<YInt32> expected;
    for (int s = 0; s < 4; ++s) {
      if (reference[i].slots[s].Index != -1) expected.push_back(reference[i].slots[s].Index);
    }
    // Fatal on a mismatch, since comparing slots makes no sense once the number of neighbours
    // differs.
    ASSERT_EQ(static_cast<YInt32>(expected.size()), entries[i].count);
    for (size_t s = 0; s < expected.size(); ++s) EXPECT_EQ(expected[s], entries[i].slots[s].Index);
  }
  Y_ASSERT_OK(YFRecordSetRidgeCountsType(record, yfrctNone));
  for (size_t i = 0; i < minutiae.size(); ++i) EXPECT_EQ(0, entries[i].count);
}

}  // namespace

// The AVX2 decoding of eight-neighbour blocks with indexes against the
// scalar one: empty slots, nibbles 0 to 15, indexes up to the set's size and
// one naming no minutia at several entries (both forms stop at it, leaving
// the same entries), blocks that end with the last entry or four bytes after
// it (a lone entry without them left to the scalar form), and the tables of
// the sets' records.
TEST(RidgeCountDecodingTest, Avx2FormGivesTheScalarEntries) {
  unsigned state = 11;
  auto next = [&]() {
    state = state * 1103515245u + 12345u;
    return (state >> 8) & 0xFFFF;
  };
  // Decodes the block once with the scalar form alone, and once with the AVX2 form followed by the
  // scalar form from the entry where AVX2 stopped. Both ways must agree on success and on every
  // entry, also after a failure. Returns the number of entries the AVX2 form took.
  auto same = [](const std::vector<YUInt8>& block, YInt32 n, const std::string& what) {
    std::vector<YFNeighborEntry> scalar = EmptyEntries(static_cast<size_t>(n)), simd = scalar;
    bool scalarDone = YFRidgeCountsDecodeFixed(block.data(), n, 8, Y_TRUE, 0, scalar.data()) != Y_FALSE;
    YInt32 taken = YFRidgeCountsDecodeEightAvx2(block.data(), block.size(), n, simd.data());
    bool simdDone = YFRidgeCountsDecodeFixed(block.data(), n, 8, Y_TRUE, taken, simd.data()) != Y_FALSE;
    EXPECT_EQ(scalarDone, simdDone) << what;
    for (YInt32 i = 0; i < n; ++i) {
      EXPECT_EQ(scalar[i].count, simd[i].count) << what << ", entry " << i;
      for (YInt32 k = 0; k < kYFMaxNeighborCount; ++k) {
        EXPECT_EQ(scalar[i].slots[k].Index, simd[i].slots[k].Index) << what << ", entry " << i << " slot " << k;
        EXPECT_EQ(scalar[i].slots[k].RidgeCount, simd[i].slots[k].RidgeCount) << what << ", entry " << i << " slot " << k;
      }
    }
    return taken;
  };
  for (YInt32 n : {1, 2, 5, 8, 9, 35, 100, 254, 255}) {
    // The entry that gets a bad index: none, the first, the middle or the last. The bad value lies
    // from n to 254, so it is neither a valid index nor the empty mark 255. With n = 255 no such
    // value exists, and the block stays valid.
    for (YInt32 bad : {-1, 0, n / 2, n - 1}) {
      for (YInt32 padding : {0, 4}) {
        // An entry takes 12 bytes: four groups, each of two index bytes and one byte with the two
        // ridge counts as nibbles.
        std::vector<YUInt8> block(static_cast<size_t>(12 * n + padding), 0);
        for (YInt32 i = 0; i < n; ++i) {
          for (YInt32 g = 0; g < 4; ++g) {
            YUInt8* p = &block[static_cast<size_t>(12 * i + 3 * g)];
            for (YInt32 t = 0; t < 2; ++t) {
              unsigned r = next();
              // 255 marks an empty slot; other values are valid indexes below n.
              p[t] = static_cast<YUInt8>(r % 7 == 0 ? 255 : r % n);
            }
            // A third of the bytes have both nibbles at 15, the highest ridge count a nibble can
            // hold.
            p[2] = static_cast<YUInt8>(next() % 3 == 0 ? 0xFF : next() % 256);
          }
        }
        // An index naming no minutia in one slot of the entry.
        if (bad >= 0 && n < 255) block[static_cast<size_t>(12 * bad + 3 * (next() % 4) + next() % 2)] = static_cast<YUInt8>(n + next() % (255 - n));
        std::string what = std::to_string(n) + " entries, bad " + std::to_string(bad) + ", padding " + std::to_string(padding);
        YInt32 taken = same(block, n, what);
        if (!ycore::UseAvx2()) {
          EXPECT_EQ(0, taken) << what;
          continue;
        }
        // How many entries the AVX2 form takes from a block without a bad index. It then stops at
        // the bad entry if that lies within reach: for n = 9 and bad = 4 it takes 4, without a bad
        // entry all 9. A lone entry of 12 bytes gives 0, and with 4 bytes of padding it gives 1.
        YInt32 reach = n == 1 && padding == 0 ? 0 : n;
        EXPECT_EQ(bad >= 0 && n < 255 && bad < reach ? bad : reach, taken) << what;
      }
    }
  }
  // The sets' records: their tables with ridge counts as the blocks store them.
  Y_SKIP_WITHOUT_TEST_DATA();
  int files = 0;
  for (int finger = 101; finger <= 110; ++finger) {
    for (int impression = 1; impression <= 8; ++impression) {
      std::string path = ybiotest::DataDir() + "/fingerprints/synthetic-10x8-peer/" + std::to_string(finger) + "_" +
                         std::to_string(impression) + ".xyt";
      std::vector<YFMinutia> minutiae;
      if (!yxyt::ReadMinutiae(path, yxyt::kDefaultImage.height, &minutiae)) continue;
      ++files;
      YInt32 n = static_cast<YInt32>(minutiae.size());
      std::vector<YFNeighborEntry> entries = EmptyEntries(minutiae.size());
      YFNeighborSearchPairs(minutiae.data(), n, 5, entries.data());
      std::vector<YUInt8> block;
      // Writes the table in the block's layout: the indexes of two sectors, then a byte of random
      // ridge counts, four times per entry. The word -1 becomes 255.
      for (const YFNeighborEntry& entry : entries) {
        for (YInt32 s = 0; s < 8; s += 2) {
          for (YInt32 t = 0; t < 2; ++t) {
            YInt32 word = entry.slots[s + t].Index;
            block.push_back(static_cast<YUInt8>(word == -1 ? 255 : YFNeighborIndexOf(word)));
          }
          block.push_back(static_cast<YUInt8>(next() % 256));
        }
      }
      YInt32 taken = same(block, n, path);
      if (ycore::UseAvx2()) {
        EXPECT_EQ(n, taken) << path;
      }
    }
  }
  EXPECT_EQ(80, files) << "the synthetic-10x8-peer records under " << ybiotest::DataDir();
  ycore::SetAvx2Disabled(true);
  // 12 bytes for one entry and 4 of padding, a block the AVX2 form would take, so the result 0
  // comes from the switches and not from a short block.
  std::vector<YUInt8> block(16, 0);
  std::vector<YFNeighborEntry> entries = EmptyEntries(1);
  EXPECT_EQ(0, YFRidgeCountsDecodeEightAvx2(block.data(), block.size(), 1, entries.data()));
  ycore::SetAvx2Disabled(false);
  YFNeighborSetSimdDisabled(Y_TRUE);
  EXPECT_EQ(0, YFRidgeCountsDecodeEightAvx2(block.data(), block.size(), 1, entries.data()));
  YFNeighborSetSimdDisabled(Y_FALSE);
}
