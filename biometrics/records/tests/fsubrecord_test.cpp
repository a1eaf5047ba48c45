// Tests of YFSubRecord: minutia normalisation and checks, the set limits,
// insertion and removal with their neighbour renumbering, the neighbour
// editing rules per ridge-counts type, packed reads and copy.
#include "biometrics/records/records_internal.h"
#include "biometrics/records/tests/test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using ytest::TakeLastMessage;
using ybiotest::Minutia;
using ybiotest::Ref;

// Gives each test a new 500 by 500 finger record and the handle of its first set. The handle is
// not held by a Ref: it belongs to the record and is valid only while record_ lives.
class FSubRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Y_ASSERT_OK(YFRecordCreate(Y_FALSE, 500, 500, 500, 500, 0, record_.out()));
    set_ = YFRecordOfUnchecked(record_)->subRecords[0];
  }
  // Adds minutiae at scattered places that are the same in each run. The remainders keep X within
  // 50 to 349 and Y within 60 to 359, inside the image: minutia 6 lands at 68, 342 with angle 246.
  // Tests that need neighbours set the ridge-counts type first.
  void Fill(int count) {
    for (int i = 0; i < count; ++i) {
      YFMinutia m = Minutia(50 + (i * 53) % 300, 60 + (i * 97) % 300, (i * 41) % 256);
      Y_ASSERT_OK(YFSubRecordAddMinutia(set_, &m));
    }
  }
  // Returns a copy, so a table taken before an edit can be compared with the one after it.
  std::vector<YFNeighborEntry> Entries() {
    YFSubRecord_* p = YFSubRecordOfUnchecked(set_);
    return std::vector<YFNeighborEntry>(YFSubRecordEntries(p), YFSubRecordEntries(p) + p->neighbors.count);
  }
  Ref record_;
  HYFSubRecord set_ = nullptr;
};

// Without the format bits the three values are not refused but replaced: quality becomes 0,
// curvature and G become 255. Once the format keeps qualities, the same minutia fails, since 101
// is above the limit of 100.
TEST_F(FSubRecordTest, NormalisesAndChecksMinutiae) {
  YFMinutia m = Minutia(10, 10, 3, 101);
  m.Curvature = 7;
  m.G = 6;
  Y_ASSERT_OK(YFSubRecordAddMinutia(set_, &m));
  YFMinutia out{};
  Y_ASSERT_OK(YFSubRecordGetMinutia(set_, 0, &out));
  EXPECT_EQ(0, out.Quality);
  EXPECT_EQ(255, out.Curvature);
  EXPECT_EQ(255, out.G);
  Y_ASSERT_OK(YFRecordSetMinutiaFormat(record_, yfmfHasQuality));
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YFSubRecordAddMinutia(set_, &m));
  EXPECT_EQ("Value pValue points to is invalid", TakeLastMessage());
  // The values on either side of the valid types 0 to 3.
  for (YFMinutiaType bad : {4, -1}) {
    YFMinutia t = Minutia(10, 10, 3, 10, bad);
    EXPECT_EQ(Y_E_INVALID_ARGUMENT, YFSubRecordAddMinutia(set_, &t));
  }
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YFSubRecordAddMinutia(set_, nullptr));
  EXPECT_EQ("pValue is NULL", TakeLastMessage());
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YFSubRecordAddMinutia(nullptr, &m));
  EXPECT_EQ("hSubRecord is NULL", TakeLastMessage());
}

TEST_F(FSubRecordTest, FingerSetHoldsAtMost255) {
  YFMinutia m = Minutia(10, 10, 0);
  // The same minutia is added each time, so the set accepts duplicates and only the count stops
  // the last call.
  for (int i = 0; i < 255; ++i) Y_ASSERT_OK(YFSubRecordAddMinutia(set_, &m));
  EXPECT_EQ(Y_E_INVALID_OPERATION, YFSubRecordAddMinutia(set_, &m));
}

TEST(FSubRecordPalmTest, PalmSetHolds65535) {
  Ref palm;
  Y_ASSERT_OK(YFRecordCreate(Y_TRUE, 2000, 2000, 500, 500, 0, palm.out()));
  HYFSubRecord hSet = YFRecordOfUnchecked(palm)->subRecords[0];
  // Reserving the full capacity first spares the set from growing again and again during the 65535
  // additions.
  Y_ASSERT_OK(YFSubRecordSetMinutiaCapacity(hSet, 65535));
  YFMinutia m = Minutia(10, 10, 0);
  for (int i = 0; i < 65535; ++i) Y_ASSERT_OK(YFSubRecordAddMinutia(hSet, &m));
  EXPECT_EQ(Y_E_INVALID_OPERATION, YFSubRecordAddMinutia(hSet, &m));
}

// Inserting at 0 moves every old minutia up by one, so each stored index must follow. Removing it
// again must bring back the old table byte for byte, empty slots and ridge counts included.
TEST_F(FSubRecordTest, InsertAtZeroShiftsIndexesAndRemovingRestores) {
  Y_ASSERT_OK(YFRecordSetRidgeCountsType(record_, yfrctFourNeighbors));
  Fill(10);
  std::vector<YFNeighborEntry> before = Entries();
  YFMinutia extra = Minutia(200, 200, 17);
  Y_ASSERT_OK(YFSubRecordInsertMinutia(set_, 0, &extra));
  std::vector<YFNeighborEntry> inserted = Entries();
  ASSERT_EQ(11u, inserted.size());
  // A fixed type reports four slots whether or not they are filled, so the loop below looks for
  // one that really names a minutia.
  EXPECT_EQ(4, inserted[0].count);
  bool hasOwnNeighbor = false;
  for (int s = 0; s < 4; ++s) hasOwnNeighbor |= inserted[0].slots[s].Index != -1;
  EXPECT_TRUE(hasOwnNeighbor);
  Y_ASSERT_OK(YFSubRecordRemoveMinutiaAt(set_, 0));
  std::vector<YFNeighborEntry> after = Entries();
  ASSERT_EQ(before.size(), after.size());
  EXPECT_EQ(0, std::memcmp(before.data(), after.data(), sizeof(YFNeighborEntry) * before.size()));
}

TEST_F(FSubRecordTest, UnspecifiedRemovalDropsAndRenumbers) {
  Y_ASSERT_OK(YFRecordSetRidgeCountsType(record_, yfrctUnspecified));
  Fill(6);
  // Entry 0 names 3, 5 and 1; entry 4 names 3 only.
  for (YInt32 index : {3, 5, 1}) {
    YFMinutiaNeighbor n{index, static_cast<YUInt8>(index * 10)};
    Y_ASSERT_OK(YFSubRecordAddMinutiaNeighbor(set_, 0, &n));
  }
  YFMinutiaNeighbor n3{3, 30};
  Y_ASSERT_OK(YFSubRecordAddMinutiaNeighbor(set_, 4, &n3));
  // Entry 0 loses its slot for 3, 5 becomes 4 with its ridge count of 50, and 1 stays. The
  // remaining slots close up in their old order.
  Y_ASSERT_OK(YFSubRecordRemoveMinutiaAt(set_, 3));
  std::vector<YFNeighborEntry> entries = Entries();
  ASSERT_EQ(5u, entries.size());
  ASSERT_EQ(2, entries[0].count);
  EXPECT_EQ(4, entries[0].slots[0].Index);
  EXPECT_EQ(50, entries[0].slots[0].RidgeCount);
  EXPECT_EQ(1, entries[0].slots[1].Index);
  EXPECT_EQ(-1, entries[0].slots[2].Index);
  EXPECT_EQ(0, entries[3].count);  // the former entry 4
}

TEST_F(FSubRecordTest, FixedNeighborsOnlyChangeTheirRidgeCount) {
  Y_ASSERT_OK(YFRecordSetRidgeCountsType(record_, yfrctFourNeighbors));
  Fill(8);
  YFMinutiaNeighbor slot{};
  YInt32 s = 0;
  // Some sectors may be empty, so the test first looks for a slot that names a minutia.
  for (; s < 4; ++s) {
    Y_ASSERT_OK(YFSubRecordGetMinutiaNeighbor(set_, 0, s, &slot));
    if (slot.Index != -1) break;
  }
  ASSERT_LT(s, 4);
  // The other index is a valid one that differs from the present one, so the refusal comes from
  // the fixed-neighbour rule and not from a range check.
  YFMinutiaNeighbor other{slot.Index == 1 ? 2 : 1, 3};
  EXPECT_EQ(Y_E_INVALID_OPERATION, YFSubRecordSetMinutiaNeighbor(set_, 0, s, &other));
  YFMinutiaNeighbor same{slot.Index, 3};
  Y_ASSERT_OK(YFSubRecordSetMinutiaNeighbor(set_, 0, s, &same));
  Y_ASSERT_OK(YFSubRecordGetMinutiaNeighbor(set_, 0, s, &slot));
  EXPECT_EQ(3, slot.RidgeCount);
  EXPECT_EQ(Y_E_INVALID_OPERATION, YFSubRecordAddMinutiaNeighbor(set_, 0, &same));
  // With eight minutiae the last index is 7. A bad index inside the value is an invalid argument,
  // while a bad slot number, as in the next call, is out of range.
  YFMinutiaNeighbor outside{8, 1};
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YFSubRecordSetMinutiaNeighbor(set_, 0, s, &outside));
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YFSubRecordSetMinutiaNeighbor(set_, 0, 4, &same));
  EXPECT_EQ("index is out of range", TakeLastMessage());
  YFMinutiaNeighbor badEmpty{-1, 3};
  YInt32 emptySlot = -1;
  for (YInt32 t = 0; t < 4; ++t) {
    YFMinutiaNeighbor probe{};
    Y_ASSERT_OK(YFSubRecordGetMinutiaNeighbor(set_, 0, t, &probe));
    if (probe.Index == -1) emptySlot = t;
  }
  // An empty slot may not carry a ridge count such as 3. If the search filled all four slots,
  // there is nothing to try this on.
  if (emptySlot >= 0) {
    EXPECT_EQ(Y_E_INVALID_ARGUMENT, YFSubRecordSetMinutiaNeighbor(set_, 0, emptySlot, &badEmpty));
    EXPECT_EQ("pValue is invalid", TakeLastMessage());
  }
}

TEST_F(FSubRecordTest, UnspecifiedEntryHoldsSixteen) {
  Y_ASSERT_OK(YFRecordSetRidgeCountsType(record_, yfrctUnspecified));
  Fill(20);
  // The neighbours are minutiae 1 to 16, so slot s holds index s + 1.
  for (YInt32 i = 1; i <= 16; ++i) {
    YFMinutiaNeighbor n{i, static_cast<YUInt8>(i)};
    Y_ASSERT_OK(YFSubRecordAddMinutiaNeighbor(set_, 0, &n));
  }
  // Index 17 exists among the twenty minutiae, so only the full entry can cause the refusal.
  YFMinutiaNeighbor n{17, 17};
  EXPECT_EQ(Y_E_INVALID_OPERATION, YFSubRecordAddMinutiaNeighbor(set_, 0, &n));
  // Slot 3 held index 4. Those behind it move down by one, and the freed last slot is reset to
  // index -1 and ridge count 255.
  Y_ASSERT_OK(YFSubRecordRemoveMinutiaNeighborAt(set_, 0, 3));
  std::vector<YFNeighborEntry> entries = Entries();
  EXPECT_EQ(15, entries[0].count);
  EXPECT_EQ(5, entries[0].slots[3].Index);
  EXPECT_EQ(16, entries[0].slots[14].Index);
  EXPECT_EQ(-1, entries[0].slots[15].Index);
  EXPECT_EQ(255, entries[0].slots[15].RidgeCount);
  Y_ASSERT_OK(YFSubRecordClearMinutiaNeighbors(set_, 0));
  EXPECT_EQ(0, Entries()[0].count);
}

TEST(FSubRecordPackedTest, ReadsGiveThePlainIndex) {
  Ref record;
  Y_ASSERT_OK(YFRecordCreate(Y_FALSE, 500, 500, 500, 500, YFR_PACKED_NEIGHBORS, record.out()));
  Y_ASSERT_OK(YFRecordSetRidgeCountsType(record, yfrctFourNeighbors));
  YFMinutia a = Minutia(100, 100, 0), b = Minutia(110, 100, 128);
  Y_ASSERT_OK(YFRecordAddMinutia(record, &a));
  Y_ASSERT_OK(YFRecordAddMinutia(record, &b));
  Y_ASSERT_OK(YFRecordUpdateSubRecords(record));
  const YFNeighborEntry* entries = YFSubRecordEntries(ybiotest::MainSetOf(record));
  // The raw entry holds the packed word: minutia 1, 10 units away, angle 128. The reading calls
  // below must give the bare index instead.
  EXPECT_EQ(YFNeighborPack(1, 10, 128), entries[0].slots[0].Index);
  YFMinutiaNeighbor n{};
  Y_ASSERT_OK(YFRecordGetMinutiaNeighbor(record, 0, 0, &n));
  EXPECT_EQ(1, n.Index);
  YFMinutiaNeighbor all[4] = {};
  EXPECT_EQ(4, YFRecordGetMinutiaNeighbors(record, 1, all, 4));
  EXPECT_EQ(0, all[0].Index);
}

TEST_F(FSubRecordTest, CopyGivesAnEqualSet) {
  Y_ASSERT_OK(YFRecordSetRidgeCountsType(record_, yfrctEightNeighbors));
  Fill(9);
  HYFSubRecord hOther = YFRecordOfUnchecked(record_)->subRecords[1];
  // The destination comes first and the source second.
  Y_ASSERT_OK(YFSubRecordCopy(hOther, set_));
  YFSubRecord_* a = YFSubRecordOfUnchecked(set_);
  YFSubRecord_* b = YFSubRecordOfUnchecked(hOther);
  ASSERT_EQ(a->minutiae.count, b->minutiae.count);
  EXPECT_EQ(0, std::memcmp(a->neighbors.items, b->neighbors.items, sizeof(YFNeighborEntry) * 9));
  // With both handles null the message names the source, so that one is checked first.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YFSubRecordCopy(nullptr, nullptr));
  EXPECT_EQ("hSrcSubRecord is NULL", TakeLastMessage());
}

TEST_F(FSubRecordTest, NeighborReadOutsideTheListFailsFirst) {
  YInt32 count = 0;
  // The set is still empty, so even index 0 is out of range.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YFSubRecordGetMinutiaNeighborCount(set_, 0, &count));
}

}  // namespace
