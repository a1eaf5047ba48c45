// Tests of minutia ordering and reduction: the sort orders and their check,
// neighbour renumbering after a sort, the quality and centre reductions and
// the removal of flagged minutiae.
#include "biometrics/records/records_internal.h"
#include "biometrics/records/tests/test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using ybiotest::IndexWords;
using ybiotest::MainSetOf;
using ybiotest::MinutiaeOf;
using ybiotest::Minutia;
using ybiotest::Ref;
using ybiotest::ReferenceNeighbors;

// The minutia format and ridge count type are set before the first minutia is added, so each one
// is stored under them. Failures are only recorded here, since gtest's fatal assertions need a
// function that returns void. The last line hands the reference over to the returned Ref, so
// record no longer releases it.
Ref MakeRecord(YFRidgeCountsType type, const std::vector<YFMinutia>& minutiae, YUInt32 flags = 0) {
  Ref record;
  Y_EXPECT_OK(YFRecordCreate(Y_FALSE, 800, 800, 500, 500, flags, record.out()));
  Y_EXPECT_OK(YFRecordSetMinutiaFormat(record, yfmfHasQuality));
  Y_EXPECT_OK(YFRecordSetRidgeCountsType(record, type));
  for (const YFMinutia& m : minutiae) Y_EXPECT_OK(YFRecordAddMinutia(record, &m));
  return Ref(record.release());
}

// Reads the main set in its stored order, so comparing the result with a literal list checks the
// order as well as the contents.
std::vector<std::pair<int, int>> Points(HYFRecord hRecord) {
  std::vector<std::pair<int, int>> points;
  for (const YFMinutia& m : MinutiaeOf(MainSetOf(hRecord))) points.emplace_back(m.X, m.Y);
  return points;
}

TEST(SortTest, CartesianOrders) {
  // Two points share X = 5, so Y has to decide between them: (5, 3) comes before (5, 9). The
  // descending order must reverse both keys, not X alone.
  std::vector<YFMinutia> minutiae = {Minutia(5, 9, 0), Minutia(5, 3, 0), Minutia(2, 7, 0)};
  Ref record = MakeRecord(yfrctNone, minutiae);
  Y_ASSERT_OK(YFRecordSortMinutiae(record, yfmoCartesianXYAscending));
  EXPECT_EQ((std::vector<std::pair<int, int>>{{2, 7}, {5, 3}, {5, 9}}), Points(record));
  Y_ASSERT_OK(YFRecordSortMinutiae(record, yfmoCartesianXYDescending));
  EXPECT_EQ((std::vector<std::pair<int, int>>{{5, 9}, {5, 3}, {2, 7}}), Points(record));
}

TEST(SortTest, MatchingOrdersByTypeThenAngle) {
  // The yfmtOther minutia has angle 50, between the 10 and 90 of the two yfmtEnd ones. A sort by
  // angle first would put it between them; it must come last because the type leads.
  Ref record = MakeRecord(yfrctNone, {Minutia(1, 1, 50, 0, yfmtOther), Minutia(2, 2, 90, 0, yfmtEnd),
                                      Minutia(3, 3, 10, 0, yfmtEnd), Minutia(4, 4, 0, 0, yfmtUnknown)});
  Y_ASSERT_OK(YFRecordSortMinutiae(record, yfmoMatching));
  EXPECT_EQ((std::vector<std::pair<int, int>>{{4, 4}, {3, 3}, {2, 2}, {1, 1}}), Points(record));
}

TEST(SortTest, EqualKeysKeepTheirOrderAndPolarStartsAtTheCentre) {
  // Three minutiae share the angle 7 and must stay in the order they were added, behind the one
  // with angle 3.
  Ref record = MakeRecord(yfrctNone, {Minutia(1, 1, 7), Minutia(2, 2, 7), Minutia(9, 9, 3), Minutia(30, 30, 7)});
  Y_ASSERT_OK(YFRecordSortMinutiae(record, yfmoAngleAscending));
  EXPECT_EQ((std::vector<std::pair<int, int>>{{9, 9}, {1, 1}, {2, 2}, {30, 30}}), Points(record));
  Y_ASSERT_OK(YFRecordSortMinutiae(record, yfmoPolarAscending));
  // The mean of 1, 2, 9 and 30 is 10.5, taken as 11. On each axis (9, 9) is 2 away from it, (2, 2)
  // is 9, (1, 1) is 10 and (30, 30) is 19.
  EXPECT_EQ(9, Points(record)[0].first);  // centre (11, 11)
}

TEST(SortTest, OrderCheck) {
  // With a single minutia no order can move anything, so the results below depend on the check of
  // the order value alone.
  Ref record = MakeRecord(yfrctNone, {Minutia(1, 1, 7)});
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YFRecordSortMinutiae(record, yfmoAscending));
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YFRecordSortMinutiae(record, 0x1000003));
  Y_EXPECT_OK(YFRecordSortMinutiae(record, yfmoMatching));
  Y_EXPECT_OK(YFRecordSortMinutiae(record, yfmoNone));
}

TEST(SortTest, NeighborsFollowTheirMinutiae) {
  std::vector<YFMinutia> minutiae;
  // The factors 71 and 113 share no divisor with 400, nor 37 with 256, so all 30 X values, Y
  // values and angles differ. The sort therefore meets no ties, and X alone identifies a minutia
  // below.
  for (int i = 0; i < 30; ++i) minutiae.push_back(Minutia((i * 71) % 400, (i * 113) % 400, (i * 37) % 256));
  for (YUInt32 flags : {0u, static_cast<YUInt32>(YFR_PACKED_NEIGHBORS)}) {
    Ref record = MakeRecord(yfrctFourNeighbors, minutiae, flags);
    Y_ASSERT_OK(YFRecordUpdateSubRecords(record));
    HYFSubRecord hSet = YFRecordOfUnchecked(record)->subRecords[0];
    std::vector<YInt32> original(30);
    // original[i] receives the index that the minutia now at position i had before the sort.
    Y_ASSERT_OK(YFSubRecordSortMinutiae(hSet, yfmoCartesianYXAscending, original.data()));
    std::vector<YFMinutia> sorted = MinutiaeOf(MainSetOf(record));
    for (int i = 0; i < 30; ++i) EXPECT_EQ(minutiae[static_cast<size_t>(original[static_cast<size_t>(i)])].X, sorted[static_cast<size_t>(i)].X);
    // The expected table is computed afresh from the sorted list, so a row left in its old place
    // or an index not renumbered shows up as a difference.
    std::vector<YFNeighborEntry> expected = ReferenceNeighbors(sorted, yfrctFourNeighbors, flags != 0);
    EXPECT_EQ(IndexWords(expected.data(), 30), IndexWords(YFSubRecordEntries(MainSetOf(record)), 30));
  }
}

TEST(ReductionTest, ByQuality) {
  // Twelve minutiae in all: two of quality 5, one of 80 and nine of 90.
  std::vector<YFMinutia> minutiae = {Minutia(1, 1, 0, 5), Minutia(2, 2, 0, 5), Minutia(3, 3, 0, 80)};
  for (int i = 0; i < 9; ++i) minutiae.push_back(Minutia(10 + i, 10, 0, 90));
  Ref record = MakeRecord(yfrctNone, minutiae);
  // Quality 5 is not below the threshold 5, so all 12 stay although the last argument is 10.
  Y_ASSERT_OK(YFRecordTruncateMinutiaeByQuality(record, 5, 10));
  YInt32 count = 0;
  Y_ASSERT_OK(YFRecordGetMinutiaCount(record, &count));
  EXPECT_EQ(12, count);
  // With threshold 50 the two of quality 5 go, which leaves 1 + 9 = 10. The first one left is (3,
  // 3), so the survivors keep their order.
  Y_ASSERT_OK(YFRecordTruncateMinutiaeByQuality(record, 50, 10));
  Y_ASSERT_OK(YFRecordGetMinutiaCount(record, &count));
  EXPECT_EQ(10, count);
  EXPECT_EQ(3, Points(record)[0].first);
  // A threshold of 101 and a count of 256 are refused with an error rather than clamped.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YFRecordTruncateMinutiaeByQuality(record, 101, 10));
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YFRecordTruncateMinutiae(record, 256));
}

TEST(ReductionTest, ByCentreRebuildsTheTable) {
  std::vector<YFMinutia> minutiae;
  for (int i = 0; i < 40; ++i) minutiae.push_back(Minutia((i * 71) % 400, (i * 113) % 400, (i * 37) % 256));
  for (YUInt32 flags : {0u, static_cast<YUInt32>(YFR_PACKED_NEIGHBORS)}) {
    Ref record = MakeRecord(yfrctEightNeighbors, minutiae, flags);
    // Reducing to the count already present must succeed and leave all 40 for the next call.
    Y_ASSERT_OK(YFRecordTruncateMinutiae(record, 40));
    Y_ASSERT_OK(YFRecordTruncateMinutiae(record, 25));
    std::vector<YFMinutia> kept = MinutiaeOf(MainSetOf(record));
    ASSERT_EQ(25u, kept.size());
    // The reference knows only the 25 kept minutiae, so an entry that still names a removed one
    // cannot match.
    std::vector<YFNeighborEntry> expected = ReferenceNeighbors(kept, yfrctEightNeighbors, flags != 0);
    EXPECT_EQ(IndexWords(expected.data(), 25), IndexWords(YFSubRecordEntries(MainSetOf(record)), 25));
    Y_ASSERT_OK(YFRecordTruncateMinutiae(record, 0));
    // Starting at -1 shows that the 0 was really written by the call.
    YInt32 count = -1;
    Y_ASSERT_OK(YFRecordGetMinutiaCount(record, &count));
    EXPECT_EQ(0, count);
  }
}

TEST(ReductionTest, QualityReductionNeedsTheQualityFormat) {
  Ref record;
  // Built by hand because MakeRecord would set yfmfHasQuality. Without that format the reduction
  // succeeds but removes nothing, even with threshold 50 and count 1.
  Y_ASSERT_OK(YFRecordCreate(Y_FALSE, 800, 800, 500, 500, 0, record.out()));
  YFMinutia m = Minutia(1, 1, 0);
  for (int i = 0; i < 5; ++i) Y_ASSERT_OK(YFRecordAddMinutia(record, &m));
  Y_ASSERT_OK(YFRecordTruncateMinutiaeByQuality(record, 50, 1));
  YInt32 count = 0;
  Y_ASSERT_OK(YFRecordGetMinutiaCount(record, &count));
  EXPECT_EQ(5, count);
}

TEST(RemovalTest, NoSlotNamesARemovedMinutia) {
  std::vector<YFMinutia> minutiae;
  for (int i = 0; i < 20; ++i) minutiae.push_back(Minutia((i * 31) % 200, (i * 47) % 200, (i * 59) % 256));
  Ref record = MakeRecord(yfrctFourNeighbors, minutiae);
  HYFSubRecord hSet = YFRecordOfUnchecked(record)->subRecords[0];
  std::vector<YBoolean> removed(20, Y_FALSE);
  // Marks 0, 3, 6 and so on up to 18, seven of the 20, which leaves 13.
  for (int i = 0; i < 20; i += 3) removed[static_cast<size_t>(i)] = Y_TRUE;
  Y_ASSERT_OK(YFSubRecordRemoveMinutiae(hSet, removed.data()));
  std::vector<YFMinutia> kept = MinutiaeOf(MainSetOf(record));
  ASSERT_EQ(13u, kept.size());
  std::vector<YFNeighborEntry> expected = ReferenceNeighbors(kept, yfrctFourNeighbors, false);
  EXPECT_EQ(IndexWords(expected.data(), 13), IndexWords(YFSubRecordEntries(MainSetOf(record)), 13));
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YFSubRecordRemoveMinutiae(hSet, nullptr));
}

}  // namespace
