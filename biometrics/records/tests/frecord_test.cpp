// Tests of YFRecord: creation and reset, the property checks, the coordinate
// check, singular points and possible positions, the block-orientation grid,
// the CBEFF product type and minutia format rules, and clone.
#include "biometrics/records/records_internal.h"
#include "biometrics/records/tests/test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

namespace {

using ytest::TakeLastMessage;
using ybiotest::Minutia;
using ybiotest::Ref;

// Exercises finger and palm records through their calls and looks into the internal structures
// where the getters would not show enough. Finger supplies the usual starting record and hands its
// only reference to the returned Ref; palm records are created directly in the tests. The typical
// path is to fill a record, change one property and check what is kept, cleared or refused. Since
// properties restrict each other, the order of the calls within a test matters.
Ref Finger(YUInt16 width = 256, YUInt16 height = 180, YUInt16 resolution = 385, YUInt32 flags = 0) {
  Ref record;
  Y_EXPECT_OK(YFRecordCreate(Y_FALSE, width, height, resolution, resolution, flags, record.out()));
  return Ref(record.release());
}

TEST(FRecordTest, CreatePalmAndFinger) {
  Ref palm;
  Y_ASSERT_OK(YFRecordCreate(Y_TRUE, 256, 180, 385, 385, 0, palm.out()));
  // Starting at -1, which neither getter should return here, exposes a getter that does not write.
  YFPosition position = -1;
  YFImpressionType impression = -1;
  Y_ASSERT_OK(YFRecordGetPosition(palm, &position));
  Y_ASSERT_OK(YFRecordGetImpressionType(palm, &impression));
  EXPECT_EQ(yfpUnknownPalm, position);
  EXPECT_EQ(yfitLiveScanPalm, impression);
  YUInt16 width = 0;
  Y_ASSERT_OK(YFRecordGetWidth(palm, &width));
  EXPECT_EQ(256, width);
  // Reset must bring back the defaults of the kind the record was created as: yfpUnknownPalm here,
  // not the 0 of a finger record.
  Y_ASSERT_OK(YFRecordReset(YFRecordOfUnchecked(palm)));
  Y_ASSERT_OK(YFRecordGetPosition(palm, &position));
  EXPECT_EQ(yfpUnknownPalm, position);

  Ref finger = Finger();
  Y_ASSERT_OK(YFRecordGetPosition(finger, &position));
  Y_ASSERT_OK(YFRecordGetImpressionType(finger, &impression));
  EXPECT_EQ(0, position);
  EXPECT_EQ(0, impression);
  YUInt8 quality = 0;
  Y_ASSERT_OK(YFRecordGetQuality(finger, &quality));
  EXPECT_EQ(255, quality);
  // Every set starts decoded and empty with quality 255.
  for (HYFSubRecord hSet : YFRecordOfUnchecked(finger)->subRecords) {
    EXPECT_EQ(1, YFSubRecordOfUnchecked(hSet)->decoded);
    EXPECT_EQ(0, YFSubRecordOfUnchecked(hSet)->minutiae.count);
    EXPECT_EQ(255, YFSubRecordOfUnchecked(hSet)->quality);
  }
}

TEST(FRecordTest, CreateRefusesZeroSizes) {
  HYFRecord hRecord = nullptr;
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YFRecordCreate(Y_FALSE, 0, 180, 385, 385, 0, &hRecord));
  // One zero among the two resolutions is enough to refuse the record, and the handle stays null
  // after a failure.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YFRecordCreate(Y_FALSE, 10, 180, 385, 0, 0, &hRecord));
  EXPECT_EQ(nullptr, hRecord);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YFRecordCreate(Y_FALSE, 1, 1, 1, 1, 0, nullptr));
  EXPECT_EQ("phRecord is NULL", TakeLastMessage());
}

TEST(FRecordTest, CreationKeepsOnlyTheCreationFlags) {
  // All 32 bits go in and only those in the mask may remain. The set at index 3 is checked too,
  // because the record's flags are passed on to its sets.
  Ref record = Finger(256, 180, 385, 0xFFFFFFFFu);
  EXPECT_EQ(kYFRecordCreationFlagsMask, YFRecordOfUnchecked(record)->header.flags);
  EXPECT_EQ(kYFRecordCreationFlagsMask, YFRecordOfUnchecked(record)->subRecords[3]->flags);
}

TEST(FRecordTest, CoordinateCheck) {
  Ref record = Finger();
  // The limit on X is not the width: with width 256 and resolution 385, 331 is accepted and 332 is
  // not. Minutiae obey the same limit as cores.
  YFCore core{331, 10, -1};
  Y_EXPECT_OK(YFRecordAddCore(record, &core));
  core.X = 332;
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YFRecordAddCore(record, &core));
  EXPECT_EQ("Value pValue points to is invalid", TakeLastMessage());
  YFMinutia minutia = Minutia(332, 10, 0);
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YFRecordAddMinutia(record, &minutia));

  Ref unchecked = Finger(256, 180, 385, YFR_NO_COORDINATE_CHECK);
  // The flag lifts only the limit derived from the image. A fixed range remains: 332 now passes
  // but 2048 fails, while a palm record takes a core at 16383.
  Y_EXPECT_OK(YFRecordAddCore(unchecked, &core));
  core.X = 2048;
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YFRecordAddCore(unchecked, &core));
  Ref palm;
  Y_ASSERT_OK(YFRecordCreate(Y_TRUE, 256, 180, 385, 385, YFR_NO_COORDINATE_CHECK, palm.out()));
  core.X = 16383;
  Y_EXPECT_OK(YFRecordAddCore(palm, &core));
}

TEST(FRecordTest, SingularPointLimitsAndAngles) {
  Ref record = Finger();
  YFCore core{10, 10, 255};
  // A finger record holds at most 15 cores; the sixteenth is an invalid operation and leaves the
  // count at 15. Palm records go further, as the 255 deltas below show.
  for (int i = 0; i < 15; ++i) Y_ASSERT_OK(YFRecordAddCore(record, &core));
  EXPECT_EQ(Y_E_INVALID_OPERATION, YFRecordAddCore(record, &core));
  YInt32 count = 0;
  Y_ASSERT_OK(YFRecordGetCoreCount(record, &count));
  EXPECT_EQ(15, count);
  core.Angle = -1;
  Y_EXPECT_OK(YFRecordSetCore(record, 0, &core));
  // These are the neighbours of the accepted range, which runs from -1 for no angle up to 255.
  for (YInt32 bad : {-2, 256}) {
    core.Angle = bad;
    EXPECT_EQ(Y_E_INVALID_ARGUMENT, YFRecordSetCore(record, 0, &core));
  }
  // A null buffer asks only for the count. A buffer one element short is refused and not filled
  // partly as a success.
  EXPECT_EQ(15, YFRecordGetCores(record, nullptr, 0));
  std::vector<YFCore> cores(14);
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YFRecordGetCores(record, cores.data(), 14));
  EXPECT_EQ("valuesLength is insufficient", TakeLastMessage());
  cores.resize(15);
  EXPECT_EQ(15, YFRecordGetCores(record, cores.data(), 15));
  // The -1 set earlier is still there, so the two refused calls did not touch the stored core.
  EXPECT_EQ(-1, cores[0].Angle);

  Ref palm;
  Y_ASSERT_OK(YFRecordCreate(Y_TRUE, 256, 180, 385, 385, 0, palm.out()));
  YFDelta delta{1, 1, -1, 0, 255};
  for (int i = 0; i < 255; ++i) Y_ASSERT_OK(YFRecordAddDelta(palm, &delta));
  EXPECT_EQ(Y_E_INVALID_OPERATION, YFRecordAddDelta(palm, &delta));
}

TEST(FRecordTest, ImpressionTypeAndPosition) {
  Ref record = Finger();
  Y_EXPECT_OK(YFRecordSetPosition(record, yfpLeftRing));
  // 11, 40 and -2 are valid positions, yet this record does not accept them; 37 is no position at
  // all.
  for (YFPosition bad : {11, 40, -2, 37}) {
    EXPECT_EQ(Y_E_ARGUMENT_ENUM, YFRecordSetPosition(record, bad));
    EXPECT_EQ("value is an invalid enum value", TakeLastMessage());
  }
  // The same value passes at once; a palm type on a record holding a core fails.
  Y_EXPECT_OK(YFRecordSetImpressionType(record, yfitLiveScanPlain));
  YFCore core{1, 1, 0};
  Y_ASSERT_OK(YFRecordAddCore(record, &core));
  EXPECT_EQ(Y_E_ARGUMENT_ENUM, YFRecordSetImpressionType(record, yfitLiveScanPalm));
  Y_ASSERT_OK(YFRecordClearCores(record));
  // With the core gone the change succeeds, and it replaces the position as well: yfpLeftRing does
  // not fit a palm type, so the record falls back to yfpUnknownPalm.
  Y_EXPECT_OK(YFRecordSetImpressionType(record, yfitLiveScanPalm));
  YFPosition position = 0;
  Y_ASSERT_OK(YFRecordGetPosition(record, &position));
  EXPECT_EQ(yfpUnknownPalm, position);
  // Possible positions must match the impression type.
  EXPECT_EQ(Y_E_ARGUMENT_ENUM, YFRecordAddPossiblePosition(record, yfpRightThumb));
  Y_EXPECT_OK(YFRecordAddPossiblePosition(record, yfpLeftThenar));
  YFPosition positions[1] = {};
  EXPECT_EQ(1, YFRecordGetPossiblePositions(record, positions, 1));
  EXPECT_EQ(yfpLeftThenar, positions[0]);
}

TEST(FRecordTest, PatternClass) {
  Ref finger = Finger();
  Ref palm;
  Y_ASSERT_OK(YFRecordCreate(Y_TRUE, 256, 180, 385, 385, 0, palm.out()));
  Y_EXPECT_OK(YFRecordSetPatternClass(finger, yfpcAmputation));
  // The accepted classes depend on the kind of record: yfpcAmputation is for fingers only, 13 is
  // refused for both, and a palm accepts 0.
  EXPECT_EQ(Y_E_ARGUMENT_ENUM, YFRecordSetPatternClass(palm, yfpcAmputation));
  EXPECT_EQ(Y_E_ARGUMENT_ENUM, YFRecordSetPatternClass(finger, 13));
  EXPECT_EQ(Y_E_ARGUMENT_ENUM, YFRecordSetPatternClass(palm, 13));
  Y_EXPECT_OK(YFRecordSetPatternClass(palm, 0));
}

TEST(FRecordTest, CbeffProductTypeDropsSetsItDoesNotAllow) {
  Ref record = Finger();
  YFRecord_* pRecord = YFRecordOfUnchecked(record);
  YFMinutia m = Minutia(5, 5, 0);
  // Index 0 is left out because the product type is checked only against the other sets. Each of
  // those gets a minutia so that clearing them can be seen.
  for (YInt32 k = 1; k < kYFSubRecordCount; ++k) Y_ASSERT_OK(YFSubRecordAddMinutia(pRecord->subRecords[k], &m));
  // Written directly into the structure, so the test sets its starting state without going through
  // the setter under test.
  pRecord->cbeffProductType = 0x100;
  pRecord->subRecordTypes = yfsrtNotFilteredWithInverted;
  // Going from 0x100 to 0x1FF keeps the sets. Going to 0x200 resets subRecordTypes and also
  // empties the sets themselves.
  Y_ASSERT_OK(YFRecordSetCbeffProductType(record, 0x1FF));
  EXPECT_EQ(yfsrtNotFilteredWithInverted, pRecord->subRecordTypes);
  Y_ASSERT_OK(YFRecordSetCbeffProductType(record, 0x200));
  EXPECT_EQ(yfsrtNone, pRecord->subRecordTypes);
  for (YInt32 k = 1; k < kYFSubRecordCount; ++k) EXPECT_EQ(0, YFSubRecordOfUnchecked(pRecord->subRecords[k])->minutiae.count);
  Y_ASSERT_OK(YFRecordSetCbeffProductType(record, 0x300));
  YUInt16 product = 0;
  Y_ASSERT_OK(YFRecordGetCbeffProductType(record, &product));
  EXPECT_EQ(0x300, product);
}

TEST(FRecordTest, MinutiaFormatClearsDroppedFields) {
  Ref record = Finger();
  Y_ASSERT_OK(YFRecordSetMinutiaFormat(record, 7));
  YFMinutia m = Minutia(5, 5, 0, 60);
  m.Curvature = 9;
  m.G = 8;
  Y_ASSERT_OK(YFRecordAddMinutia(record, &m));
  // 7 is 1 + 2 + 4 and 5 lacks the 2, which drops the curvature. The stored 9 turns into 255,
  // while quality 60 and G 8 stay. 8 is beyond the three known bits and is refused.
  Y_ASSERT_OK(YFRecordSetMinutiaFormat(record, 5));
  YFMinutia out{};
  Y_ASSERT_OK(YFRecordGetMinutia(record, 0, &out));
  EXPECT_EQ(60, out.Quality);
  EXPECT_EQ(255, out.Curvature);
  EXPECT_EQ(8, out.G);
  EXPECT_EQ(Y_E_ARGUMENT_ENUM, YFRecordSetMinutiaFormat(record, 8));
}

TEST(FRecordTest, BlockOrientationGrid) {
  Ref record = Finger();
  Y_EXPECT_OK(YFRecordSetBoSize(record, 128, 128));
  // 128 is the largest size in either direction. Too large and negative sizes share one error code
  // and differ only in the message.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YFRecordSetBoSize(record, 129, 1));
  EXPECT_EQ("boWidth is out of range", TakeLastMessage());
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YFRecordSetBoSize(record, -1, 1));
  EXPECT_EQ("boWidth is less than zero", TakeLastMessage());
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YFRecordSetBoSize(record, 1, 129));
  EXPECT_EQ("boHeight is out of range", TakeLastMessage());
  // With a width of zero the grid has no blocks, so null is accepted whatever the height.
  Y_EXPECT_OK(YFRecordSetBlockOrientations(record, 0, 5, nullptr, 0));
  const YUInt8 grid[6] = {1, 2, 3, 4, 5, 6};
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YFRecordSetBlockOrientations(record, 3, 2, grid, 5));
  EXPECT_EQ("valueLength is less than boWidth times boHeight", TakeLastMessage());
  Y_ASSERT_OK(YFRecordSetBlockOrientations(record, 3, 2, grid, 6));
  // Growing the grid (within the capacity) adds undefined blocks, not old bytes.
  Y_ASSERT_OK(YFRecordSetBoSize(record, 2, 2));
  Y_ASSERT_OK(YFRecordSetBoSize(record, 3, 3));
  YUInt8* pGrid = nullptr;
  Y_ASSERT_OK(YFRecordGetBlockOrientationsPtr(record, &pGrid));
  // Bytes are kept by their index and not by row and column: shrinking 3 by 2 to 2 by 2 keeps 1,
  // 2, 3, 4 and not 1, 2, 4, 5. Indexes 4 and 5 once held 5 and 6 and must read 255 after growing.
  const YUInt8 expected[9] = {1, 2, 3, 4, 255, 255, 255, 255, 255};
  EXPECT_EQ(0, std::memcmp(expected, pGrid, 9));
  // The grid now has 3 * 3 = 9 blocks, so six values no longer fill it.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YFRecordFillBlockOrientations(record, grid, 6));
  EXPECT_EQ("valueLength is insufficient", TakeLastMessage());
}

TEST(FRecordTest, CloneCopiesEverything) {
  Ref record = Finger(256, 180, 385, YFR_PACKED_NEIGHBORS);
  Y_ASSERT_OK(YFRecordSetRidgeCountsType(record, yfrctFourNeighbors));
  Y_ASSERT_OK(YFRecordSetMinutiaFormat(record, yfmfHasQuality));
  for (int i = 0; i < 12; ++i) {
    // Each minutia gets its own position, angle and quality, so a swapped or repeated entry shows
    // in the comparison. The largest X is 10 + 13 * 11 = 153, well within the limit of 332 for
    // this size.
    YFMinutia m = Minutia(10 + 13 * i, 20 + (i * 37) % 100, i * 21, i * 5);
    Y_ASSERT_OK(YFRecordAddMinutia(record, &m));
  }
  YFCore core{1, 2, 3};
  YFDelta delta{4, 5, 6, 7, 8};
  YFDoubleCore doubleCore{9, 10};
  Y_ASSERT_OK(YFRecordAddCore(record, &core));
  Y_ASSERT_OK(YFRecordAddDelta(record, &delta));
  Y_ASSERT_OK(YFRecordAddDoubleCore(record, &doubleCore));
  Y_ASSERT_OK(YFRecordAddPossiblePosition(record, yfpLeftThumb));
  const YUInt8 grid[4] = {9, 8, 7, 6};
  Y_ASSERT_OK(YFRecordSetBlockOrientations(record, 2, 2, grid, 4));
  Y_ASSERT_OK(YFRecordSetQuality(record, 77));
  Ref clone;
  Y_ASSERT_OK(YFRecordClone(record, clone.out()));
  YFRecord_* a = YFRecordOfUnchecked(record);
  YFRecord_* b = YFRecordOfUnchecked(clone);
  EXPECT_EQ(a->header.flags, b->header.flags);
  EXPECT_EQ(77, b->quality);
  EXPECT_EQ(a->ridgeCountsType, b->ridgeCountsType);
  YFSubRecord_* sa = ybiotest::MainSetOf(record);
  YFSubRecord_* sb = ybiotest::MainSetOf(clone);
  // The counts must agree before the memory comparisons below, which read 12 entries from both
  // sides.
  ASSERT_EQ(sa->minutiae.count, sb->minutiae.count);
  EXPECT_EQ(0, std::memcmp(sa->minutiae.items, sb->minutiae.items, sizeof(YFMinutia) * 12));
  // There is one neighbour entry per minutia, so this array is compared over the same 12 entries.
  EXPECT_EQ(0, std::memcmp(sa->neighbors.items, sb->neighbors.items, sizeof(YFNeighborEntry) * 12));
  EXPECT_EQ(1, b->cores.count);
  EXPECT_EQ(1, b->deltas.count);
  EXPECT_EQ(1, b->doubleCores.count);
  EXPECT_EQ(1, b->possiblePositions.count);
  EXPECT_EQ(2, b->boWidth);
  EXPECT_EQ(0, std::memcmp(grid, b->blockOrientations, 4));
  for (HYFSubRecord hSet : b->subRecords) EXPECT_EQ(1, YFSubRecordOfUnchecked(hSet)->decoded);
}

TEST(FRecordTest, SetOutlivesItsRecord) {
  HYFSubRecord hSet = nullptr;
  {
    Ref record = Finger();
    // The handle is read from the record without a reference of its own; the test takes one in the
    // next step, before the record goes away.
    hSet = YFRecordOfUnchecked(record)->subRecords[0];
    ASSERT_EQ(2, YObjectRef(hSet));  // the record's and this test's
  }
  YFMinutia m = Minutia(1, 1, 0);
  // The set itself is still alive, but with its record gone it refuses new minutiae.
  EXPECT_EQ(Y_E_NULL_OBJECT_REFERENCE, YFSubRecordAddMinutia(hSet, &m));
  // A nonzero start value shows that the call really writes null for a set without an owner.
  HYObject hOwner = reinterpret_cast<HYObject>(1);
  Y_ASSERT_OK(YFSubRecordGetOwner(hSet, &hOwner));
  EXPECT_EQ(nullptr, hOwner);
  // The record gave up its reference when it was destroyed, so this one is the last.
  YObjectUnref(hSet);
}

}  // namespace
