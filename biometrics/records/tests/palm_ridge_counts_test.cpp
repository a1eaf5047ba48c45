// Tests of the palm form of the ridge-count blocks: block sizes, hand-built
// blocks read byte by byte, the encoder's bytes, round trips of large palm
// sets whose neighbour indexes need 16 bits, and truncated or mutated blocks
// that must fail cleanly.
#include "biometrics/records/records_internal.h"
#include "biometrics/records/tests/test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using ytest::TakeLastMessage;
using ybiotest::Minutia;
using ybiotest::Ref;

using Bytes = std::vector<YUInt8>;
using Slots = std::vector<std::pair<YInt32, YInt32>>;  // (Index, RidgeCount) of the first slots

// A palm record whose main set holds the minutiae with empty neighbour entries.
Ref PalmRecord(YUInt32 flags, YFRidgeCountsType type, const std::vector<YFMinutia>& minutiae) {
  Ref record;
  Y_EXPECT_OK(YFRecordCreate(Y_TRUE, 2000, 2000, 500, 500, flags, record.out()));
  Y_EXPECT_OK(YFRecordSetRidgeCountsType(record, type));
  // The set is used through subRecords[0] here and in Decode and Encode, so the three helpers act
  // on the same set.
  HYFSubRecord hSet = YFRecordOfUnchecked(record)->subRecords[0];
  for (const YFMinutia& m : minutiae) Y_EXPECT_OK(YFSubRecordAddMinutia(hSet, &m));
  return Ref(record.release());
}

// Yields a repeatable scatter with no random source. Coordinates stay in 40..1539, inside the 2000
// by 2000 palm image, and since 193 and 311 share no factor with 1500, no x or y repeats within
// the first 1500 minutiae. For i = 8 the point is (84, 1028): 1544 % 1500 + 40 and 2488 % 1500 +
// 40.
std::vector<YFMinutia> Spread(int count) {
  std::vector<YFMinutia> minutiae;
  for (int i = 0; i < count; ++i) {
    minutiae.push_back(Minutia(40 + (i * 193) % 1500, 40 + (i * 311) % 1500, (i * 37) % 256));
  }
  return minutiae;
}

// A corner point with one neighbour 50 units along x and one 50 units along y. The valid indexes
// are therefore 0 to 2, and 3 is the first one a decoder must refuse.
std::vector<YFMinutia> Three() { return {Minutia(100, 100, 0), Minutia(150, 100, 0), Minutia(100, 150, 0)}; }

struct DecodeOutcome {
  YResult result;
  // Cursor position after the call, which shows how much of the block was consumed.
  YSizeType position;
};

// Decodes bytes held in a heap block of exactly their size, so that a read
// past the block is seen by the sanitizer.
DecodeOutcome Decode(HYFRecord hRecord, const Bytes& bytes, YFRidgeCountsType type) {
  std::unique_ptr<YUInt8[]> block(new YUInt8[bytes.size()]);
  // An empty vector may return a null data pointer, which must not be passed to memcpy even for
  // zero bytes.
  if (!bytes.empty()) std::memcpy(block.get(), bytes.data(), bytes.size());
  ycore::ByteCursor cursor(block.get(), bytes.size());
  YResult result = YFSubRecordDecodePalmRidgeCounts(YFRecordOfUnchecked(hRecord)->subRecords[0], &cursor, type);
  return {result, cursor.Position()};
}

// Returns exactly the bytes the encoder wrote. The buffer has 8 bytes more than blockSize, so an
// encoder that writes past its block yields a longer result and fails the comparison instead of
// being stopped by the writer's limit. A caller that passes no pResult relies on the bytes alone.
Bytes Encode(HYFRecord hRecord, YFRidgeCountsType type, YSizeType blockSize, YResult* pResult = nullptr) {
  Bytes out(blockSize + 8, 0xCC);
  ycore::ByteWriter writer(out.data(), out.size());
  YResult result = YFSubRecordEncodePalmRidgeCounts(YFRecordOfUnchecked(hRecord)->subRecords[0], &writer, type, blockSize);
  if (pResult != nullptr) *pResult = result;
  out.resize(writer.Written());
  return out;
}

// Copies the table out of the record, so the result stays as it was when the record is changed or
// decoded into later.
std::vector<YFNeighborEntry> EntriesOf(HYFRecord hRecord) {
  YFSubRecord_* pSet = ybiotest::MainSetOf(hRecord);
  return std::vector<YFNeighborEntry>(YFSubRecordEntries(pSet), YFSubRecordEntries(pSet) + pSet->neighbors.count);
}

TEST(PalmRidgeCountsSizeTest, BlockSizesArePaddedToFourBytes) {
  // Table for the two Unspecified cases that measure real counts: three neighbours, then none.
  // Neighbours are stored in pairs of 6 bytes behind a 2-byte count, so three need two pairs: 2 +
  // 12 = 14, and the empty entry adds 2. Without a table all 16 slots are assumed, 2 + 8 * 6 = 50
  // per minutia.
  YFNeighborEntry entries[2];
  YFNeighborEntryMakeEmpty(&entries[0]);
  YFNeighborEntryMakeEmpty(&entries[1]);
  entries[0].count = 3;
  struct Case {
    YInt32 n;
    YFRidgeCountsType type;
    const YFNeighborEntry* table;
    YSizeType expected;
  };
  const Case cases[] = {
      {3, yfrctNone, nullptr, 0},                           // nothing stored
      {3, yfrctFourNeighbors, nullptr, 12},                 // 4 per minutia
      {3, yfrctEightNeighbors, nullptr, 24},                // 8 per minutia
      {3, yfrctFourNeighborsWithIndexes, nullptr, 36},      // 12 per minutia
      {3, yfrctEightNeighborsWithIndexes, nullptr, 72},     // 24 per minutia
      {3, yfrctUnspecified, nullptr, 152},                  // 50 per minutia, 150 padded
      {3, 3, nullptr, 152},                                 // an unknown type counts as Unspecified
      {1, yfrctUnspecified, nullptr, 52},                   // 50 padded
      {2, yfrctUnspecified, entries, 16},                   // (2 + 12) + 2
      {1, yfrctUnspecified, entries, 16},                   // 14 padded
      {0, yfrctFourNeighbors, nullptr, 0},                  // an empty set
      {-1, yfrctEightNeighborsWithIndexes, nullptr, 0},     // a set that is not stored
      {65535, yfrctUnspecified, nullptr, 3276752},          // the largest palm set
  };
  for (const Case& c : cases) {
    // Starts at a value no case expects, so a call that returns success without setting the size
    // fails the zero-size cases too.
    YSizeType size = 1;
    Y_ASSERT_OK(YFSubRecordMeasurePalmRidgeCounts(c.n, c.type, c.table, &size));
    EXPECT_EQ(c.expected, size) << "n " << c.n << ", type " << c.type;
  }
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YFSubRecordMeasurePalmRidgeCounts(3, yfrctFourNeighbors, nullptr, nullptr));
  EXPECT_EQ("pResult is NULL", TakeLastMessage());
}

// Hand-built blocks for a set of three minutiae.
struct DecodeCase {
  const char* name;
  YFRidgeCountsType type;
  Bytes bytes;
  YResult expected;
  // Compared only when the decode succeeds; the failing cases carry yfrctNone as a filler.
  YFRidgeCountsType decodedType;
  std::vector<Slots> slots;  // per minutia; the entry's count is its length
};

const Slots kE = {};  // an entry with no neighbours

std::vector<DecodeCase> DecodeCases() {
  // Each group of 6 bytes holds two little-endian indexes followed by their two ridge counts.
  // Minutia 0 starts with indexes 1 and 0xFFFF (none) and counts 0x14 and 0x05, giving {1, 20} and
  // {-1, 255}: the count 5 is dropped because its slot has no neighbour. The counts 0 and 254 of
  // minutia 1 are kept, as both its slots name a neighbour.
  const Bytes withIndexes = {
      0x01, 0x00, 0xFF, 0xFF, 0x14, 0x05, 0xFF, 0xFF, 0x02, 0x00, 0x07, 0x09,  // minutia 0
      0x00, 0x00, 0x02, 0x00, 0x00, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00,  // minutia 1
      0x01, 0x00, 0x00, 0x00, 0x03, 0x04, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,  // minutia 2
  };
  const std::vector<Slots> withIndexesSlots = {
      {{1, 20}, {-1, 255}, {-1, 255}, {2, 9}},
      {{0, 0}, {2, 254}, {-1, 255}, {-1, 255}},
      {{1, 3}, {0, 4}, {-1, 255}, {-1, 255}},
  };
  // Takes the block by value, so each call changes one byte of a fresh copy and the shared
  // template stays intact. The position must lie inside the block.
  auto with = [](Bytes b, size_t at, YUInt8 value) {
    b[at] = value;
    return b;
  };
  // Three neighbours, then none and none: 2 + 12, 2, 2, padded to 20.  The
  // second half of the last group (index 0x0999, count 0x33) is padding.
  const Bytes unspecified = {
      0x03, 0x00, 0x01, 0x00, 0x02, 0x00, 0x14, 0x02, 0x01, 0x00, 0x99, 0x09, 0x06, 0x33,  // minutia 0
      0x00, 0x00,                                                                          // minutia 1
      0x00, 0x00,                                                                          // minutia 2
      0x00, 0x00,                                                                          // padding
  };
  const std::vector<Slots> unspecifiedSlots = {{{1, 20}, {2, 2}, {1, 6}}, kE, kE};
  // 18 bytes: all three entries are complete and only the two padding bytes are gone.
  Bytes unpadded(unspecified.begin(), unspecified.end() - 2);
  Bytes overpadded = unspecified;
  // 24 bytes: still a multiple of four, but one padding word more than the entries need.
  overpadded.insert(overpadded.end(), 4, 0);
  // 10 bytes: the count, the first group of 6 and only the first index of the second group.
  Bytes cutInGroup(unspecified.begin(), unspecified.begin() + 10);
  // 15 bytes: minutia 0 is complete at 14, and the count of minutia 1 has just its first byte.
  Bytes cutInCounts(unspecified.begin(), unspecified.begin() + 15);
  Bytes withIndexesLong = withIndexes;
  withIndexesLong.insert(withIndexesLong.end(), 4, 0);
  // Most failing cases differ from a good block in one respect. IndexHighByte turns index 2 into
  // 0x0102 = 258, which a reader using only the low byte would accept as 2. UnspecifiedSeventeen
  // asks for one neighbour more than the 16 slots, and UnspecifiedNonZeroSecondByte makes the
  // count 0x0103. EightWithIndexesForFourBytes offers 36 bytes where 72 are needed. An unknown
  // type is not an error when decoding: all 7 bytes are consumed and the table stays empty with
  // type None.
  return {
      {"NoneEmpty", yfrctNone, {}, Y_OK, yfrctNone, {kE, kE, kE}},
      {"NoneWithBytes", yfrctNone, {0, 0, 0, 0}, Y_E_FILE_FORMAT, yfrctNone, {}},
      {"FourWithIndexes", yfrctFourNeighborsWithIndexes, withIndexes, Y_OK, yfrctFourNeighborsWithIndexes,
       withIndexesSlots},
      {"IndexEqualToCount", yfrctFourNeighborsWithIndexes, with(withIndexes, 0, 3), Y_E_FILE_FORMAT, yfrctNone, {}},
      {"IndexHighByte", yfrctFourNeighborsWithIndexes, with(withIndexes, 15, 1), Y_E_FILE_FORMAT, yfrctNone, {}},
      {"FourWithIndexesShort",
       yfrctFourNeighborsWithIndexes,
       Bytes(withIndexes.begin(), withIndexes.end() - 1),
       Y_E_FILE_FORMAT,
       yfrctNone,
       {}},
      {"FourWithIndexesLong", yfrctFourNeighborsWithIndexes, withIndexesLong, Y_E_FILE_FORMAT, yfrctNone, {}},
      {"EightWithIndexesForFourBytes", yfrctEightNeighborsWithIndexes, withIndexes, Y_E_FILE_FORMAT, yfrctNone, {}},
      {"Unspecified", yfrctUnspecified, unspecified, Y_OK, yfrctUnspecified, unspecifiedSlots},
      {"UnspecifiedUnpadded", yfrctUnspecified, unpadded, Y_E_FILE_FORMAT, yfrctNone, {}},
      {"UnspecifiedOverpadded", yfrctUnspecified, overpadded, Y_E_FILE_FORMAT, yfrctNone, {}},
      {"UnspecifiedSeventeen", yfrctUnspecified, with(unspecified, 0, 17), Y_E_FILE_FORMAT, yfrctNone, {}},
      {"UnspecifiedNonZeroSecondByte", yfrctUnspecified, with(unspecified, 1, 1), Y_E_FILE_FORMAT, yfrctNone, {}},
      {"UnspecifiedIndexOutOfSet", yfrctUnspecified, with(unspecified, 4, 3), Y_E_FILE_FORMAT, yfrctNone, {}},
      {"UnspecifiedCutInGroup", yfrctUnspecified, cutInGroup, Y_E_FILE_FORMAT, yfrctNone, {}},
      {"UnspecifiedCutInCounts", yfrctUnspecified, cutInCounts, Y_E_FILE_FORMAT, yfrctNone, {}},
      {"UnknownTypeSkipsTheBlock", 3, {1, 2, 3, 4, 5, 6, 7}, Y_OK, yfrctNone, {kE, kE, kE}},
      {"FourNeighborsWrongSize", yfrctFourNeighbors, Bytes(13, 1), Y_E_FILE_FORMAT, yfrctNone, {}},
  };
}

class PalmRidgeCountsDecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(PalmRidgeCountsDecodeTest, ReadsHandBuiltBlocks) {
  const DecodeCase& c = GetParam();
  // The record starts as Unspecified whatever type the case decodes, so the type checked
  // afterwards must come from the decoder.
  Ref record = PalmRecord(0, yfrctUnspecified, Three());
  DecodeOutcome outcome = Decode(record, c.bytes, c.type);
  ASSERT_EQ(c.expected, outcome.result);
  // Drops the error left by an expected failure, so that it does not reach a later test that reads
  // the last message.
  ycore::ErrorClearLast();
  if (c.expected != Y_OK) return;
  YFSubRecord_* pSet = ybiotest::MainSetOf(record);
  // Success requires the whole block to be consumed, padding and skipped bytes included.
  EXPECT_EQ(c.bytes.size(), outcome.position);
  EXPECT_EQ(c.decodedType, pSet->tableRidgeCountsType);
  // A record without packed neighbours has a finished table straight after decoding; the packed
  // case below differs.
  EXPECT_EQ(1, pSet->neighborsBuilt);
  std::vector<YFNeighborEntry> entries = EntriesOf(record);
  ASSERT_EQ(c.slots.size(), entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(static_cast<YInt32>(c.slots[i].size()), entries[i].count) << "minutia " << i;
    // Runs over all 16 slots, not just the counted ones: slots past the entry's count must hold -1
    // and 255. This also proves that the padding half group of the Unspecified block, index 0x0999
    // and count 0x33, is not stored.
    for (size_t s = 0; s < 16; ++s) {
      std::pair<YInt32, YInt32> expected = s < c.slots[i].size() ? c.slots[i][s] : std::make_pair(-1, 255);
      EXPECT_EQ(expected.first, entries[i].slots[s].Index) << "minutia " << i << " slot " << s;
      EXPECT_EQ(expected.second, entries[i].slots[s].RidgeCount) << "minutia " << i << " slot " << s;
    }
  }
}

// The case names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Blocks, PalmRidgeCountsDecodeTest, ::testing::ValuesIn(DecodeCases()),
                         [](const ::testing::TestParamInfo<DecodeCase>& info) { return info.param.name; });

// The four and eight neighbour blocks carry ridge counts alone, so the decoder has to find the
// neighbours from the minutia positions. The result is held against the reference table of the
// test support.
TEST(PalmRidgeCountsReadTest, FixedTypesTakeTheirIndexesFromGeometry) {
  std::vector<YFMinutia> minutiae = Three();
  for (YFRidgeCountsType type : {yfrctFourNeighbors, yfrctEightNeighbors}) {
    int slots = type == yfrctFourNeighbors ? 4 : 8;
    Bytes bytes;
    for (int i = 0; i < 3; ++i) {
      // Each byte has its own value, 20 + 10 * i + s, from 20 up to 47 for the last slot of eight,
      // so a count stored under the wrong minutia or slot is noticed. The 12 or 24 bytes need no
      // padding.
      for (int s = 0; s < slots; ++s) bytes.push_back(static_cast<YUInt8>(20 + 10 * i + s));
    }
    Ref record = PalmRecord(0, type, minutiae);
    Y_ASSERT_OK(Decode(record, bytes, type).result);
    std::vector<YFNeighborEntry> reference = ybiotest::ReferenceNeighbors(minutiae, type, false);
    std::vector<YFNeighborEntry> entries = EntriesOf(record);
    for (int i = 0; i < 3; ++i) {
      // The count is the full number of sectors even when some of them hold no neighbour.
      EXPECT_EQ(slots, entries[i].count);
      for (int s = 0; s < slots; ++s) {
        EXPECT_EQ(reference[i].slots[s].Index, entries[i].slots[s].Index) << "minutia " << i << " slot " << s;
        // A stored count is kept where a neighbour lies; a sector without one has none.
        int expected = reference[i].slots[s].Index == -1 ? 255 : 20 + 10 * i + s;
        EXPECT_EQ(expected, entries[i].slots[s].RidgeCount) << "minutia " << i << " slot " << s;
      }
    }
  }
}

TEST(PalmRidgeCountsReadTest, PackedRecordsLeaveTheTableToTheUpdate) {
  Ref record = PalmRecord(YFR_PACKED_NEIGHBORS, yfrctFourNeighbors, Three());
  Y_ASSERT_OK(Decode(record, Bytes(12, 7), yfrctFourNeighbors).result);
  YFSubRecord_* pSet = ybiotest::MainSetOf(record);
  // In a packed record the decoder records the type but leaves the table unbuilt, so slot 0 still
  // has no index. YFSubRecordUpdate must run before the neighbours are read, as the round-trip
  // test does.
  EXPECT_EQ(0, pSet->neighborsBuilt);
  EXPECT_EQ(yfrctFourNeighbors, pSet->tableRidgeCountsType);
  EXPECT_EQ(-1, YFSubRecordEntries(pSet)[0].slots[0].Index);
  // With both pointers null the message names the subrecord, so its handle is tested before the
  // cursor.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YFSubRecordDecodePalmRidgeCounts(nullptr, nullptr, yfrctNone));
  EXPECT_EQ("hSubRecord is NULL", TakeLastMessage());
}

// Two minutiae with hand-set entries; the second's first neighbour is a
// packed word whose upper bits must not reach the stored index.
TEST(PalmRidgeCountsEncodeTest, WritesTheLayoutOfEachType) {
  Ref record = PalmRecord(0, yfrctUnspecified, {Minutia(100, 100, 0), Minutia(150, 100, 0)});
  YFNeighborEntry* entries = YFSubRecordEntries(ybiotest::MainSetOf(record));
  // The four slots cover the encoder's choices: a plain neighbour, a count without a neighbour, a
  // neighbour with count 255, and a packed index. The count 7 is written as 0xFF by the fixed
  // layouts but as 0x07 by Unspecified. The packed word names minutia 0 and must come out as 00
  // 00.
  entries[0].slots[0] = {1, 20};
  entries[0].slots[1] = {-1, 7};
  entries[0].slots[2] = {1, 255};
  entries[1].slots[0] = {YFNeighborPack(0, 40, 100), 3};
  struct Case {
    YFRidgeCountsType type;
    // Counts put into the two entries before each case; the slots themselves stay the same
    // throughout.
    YInt32 counts[2];
    Bytes expected;
  };
  const Case cases[] = {
      {yfrctNone, {0, 0}, {}},
      {yfrctFourNeighbors, {4, 4}, {0x14, 0xFF, 0xFF, 0xFF, 0x03, 0xFF, 0xFF, 0xFF}},
      {yfrctEightNeighbors,
       {8, 8},
       {0x14, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x03, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {yfrctFourNeighborsWithIndexes,
       {4, 4},
       {0x01, 0x00, 0xFF, 0xFF, 0x14, 0xFF, 0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,    // minutia 0
        0x00, 0x00, 0xFF, 0xFF, 0x03, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},  // minutia 1
      // Unspecified writes the ridge counts as they are, padding the odd
      // count's last group from the following empty slot and the block to 4.
      {yfrctUnspecified,
       {3, 1},
       {0x03, 0x00, 0x01, 0x00, 0xFF, 0xFF, 0x14, 0x07, 0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,  // minutia 0
        0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0x03, 0xFF,                                      // minutia 1
        0x00, 0x00}},                                                                        // padding
  };
  for (const Case& c : cases) {
    entries[0].count = c.counts[0];
    entries[1].count = c.counts[1];
    YSizeType size = 0;
    // The table is passed because the Unspecified size depends on the counts: 3 and 1 neighbours
    // take (2 + 12) + (2 + 6) = 22 bytes, padded to 24.
    Y_ASSERT_OK(YFSubRecordMeasurePalmRidgeCounts(2, c.type, entries, &size));
    ASSERT_EQ(c.expected.size(), size) << "type " << c.type;
    YResult result = Y_OK;
    EXPECT_EQ(c.expected, Encode(record, c.type, size, &result)) << "type " << c.type;
    Y_EXPECT_OK(result);
  }
  // A larger block is filled with zeros; a smaller one cannot hold the set.
  Bytes padded = Encode(record, yfrctFourNeighbors, 12);
  EXPECT_EQ(Bytes({0x14, 0xFF, 0xFF, 0xFF, 0x03, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}), padded);
  YResult result = Y_OK;
  // The two minutiae need 8 bytes in this layout, so a block size of 6 must be refused although
  // the buffer itself has room for 14.
  Encode(record, yfrctFourNeighbors, 6, &result);
  EXPECT_EQ(Y_E_OPERATION_FAILED, result);
  ycore::ByteWriter writer(nullptr, 0);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YFSubRecordEncodePalmRidgeCounts(nullptr, &writer, yfrctNone, 0));
  EXPECT_EQ("hSubRecord is NULL", TakeLastMessage());
}

// A palm set of 300 minutiae with its sector table (and, for Unspecified,
// neighbours up to index 299) and ridge counts up to 45.
Ref FilledPalmSet(YFRidgeCountsType type, const std::vector<YFMinutia>& minutiae) {
  Ref record = PalmRecord(0, type, minutiae);
  HYFSubRecord hSet = YFRecordOfUnchecked(record)->subRecords[0];
  // Builds the sector table for the fixed types. It has to come before the loop, which only fills
  // in ridge counts for slots that already have an index.
  Y_EXPECT_OK(YFSubRecordUpdate(hSet));
  YFSubRecord_* pSet = YFSubRecordOfUnchecked(hSet);
  YInt32 n = pSet->minutiae.count;
  for (YInt32 i = 0; i < n; ++i) {
    if (type == yfrctUnspecified) {
      // Gives the entries 0 to 16 neighbours in turn, so empty, odd, even and full entries all
      // occur.
      for (YInt32 j = 0; j < i % 17; ++j) {
        // The step of 31 shares no factor with 300 or 40, the set sizes used, so the neighbours of
        // one minutia are all different. For i = 5, j = 2 and n = 300 the index is 35 + 62 + 1 =
        // 98.
        YFMinutiaNeighbor neighbor{(i * 7 + j * 31 + 1) % n, static_cast<YUInt8>((i + j) % 46)};
        Y_EXPECT_OK(YFSubRecordAddMinutiaNeighbor(hSet, i, &neighbor));
      }
    }
    YFNeighborEntry& entry = YFSubRecordEntries(pSet)[i];
    for (YInt32 s = 0; s < entry.count; ++s) {
      // Replaces the count of each slot that has a neighbour, including those just added. Values
      // stay in 0..45 and so never meet 255, the value of an empty slot. Slots without a neighbour
      // are left alone, because decoding gives them 255 whatever was stored.
      if (entry.slots[s].Index != -1) entry.slots[s].RidgeCount = static_cast<YUInt8>((i + 3 * s) % 46);
    }
  }
  return Ref(record.release());
}

class PalmRidgeCountsRoundTripTest : public ::testing::TestWithParam<YFRidgeCountsType> {};

TEST_P(PalmRidgeCountsRoundTripTest, LargeSetsReadBackUnchanged) {
  YFRidgeCountsType type = GetParam();
  std::vector<YFMinutia> minutiae = Spread(300);
  Ref source = FilledPalmSet(type, minutiae);
  std::vector<YFNeighborEntry> original = EntriesOf(source);
  // Guards on the test data: without an index above 255 and a count above 14, a codec that cuts
  // the values short could still pass. The index guard applies only to types whose block stores
  // indexes.
  bool wideIndex = false, wideCount = false;
  for (const YFNeighborEntry& entry : original) {
    for (YInt32 s = 0; s < entry.count; ++s) {
      wideIndex = wideIndex || YFNeighborIndexOf(entry.slots[s].Index) > 255;
      wideCount = wideCount || (entry.slots[s].RidgeCount > 14 && entry.slots[s].RidgeCount != 255);
    }
  }
  ASSERT_TRUE(wideCount);
  if ((type & 4) != 0 || type == yfrctUnspecified) {
    ASSERT_TRUE(wideIndex);
  }
  YSizeType size = 0;
  Y_ASSERT_OK(YFSubRecordMeasurePalmRidgeCounts(300, type, original.data(), &size));
  Bytes block = Encode(source, type, size);
  ASSERT_EQ(size, block.size());
  EXPECT_EQ(0u, size % 4);

  // The copy needs the same minutiae in the same order: the four and eight neighbour types
  // recompute their indexes from them, and the others check theirs against the size of the set.
  Ref copy = PalmRecord(0, type, minutiae);
  Y_ASSERT_OK(Decode(copy, block, type).result);
  std::vector<YFNeighborEntry> decoded = EntriesOf(copy);
  ASSERT_EQ(original.size(), decoded.size());
  for (size_t i = 0; i < original.size(); ++i) {
    ASSERT_EQ(original[i].count, decoded[i].count) << "minutia " << i;
    // Slots beyond the count are compared as well, so the padding half of an odd last group must
    // not leave traces in the decoded entry.
    for (int s = 0; s < 16; ++s) {
      EXPECT_EQ(original[i].slots[s].Index, decoded[i].slots[s].Index) << "minutia " << i << " slot " << s;
      EXPECT_EQ(original[i].slots[s].RidgeCount, decoded[i].slots[s].RidgeCount) << "minutia " << i << " slot " << s;
    }
  }
  // Encoding the decoded table must give the same bytes again, so nothing the block holds is lost
  // or altered by reading.
  EXPECT_EQ(block, Encode(copy, type, size));

  // A packed record reads the same block and completes the table on update:
  // every neighbour in packed form (none where it lies too far to pack).
  Ref packed = PalmRecord(YFR_PACKED_NEIGHBORS, type, minutiae);
  Y_ASSERT_OK(Decode(packed, block, type).result);
  // Needed before the table is read, since decoding leaves a packed record's neighbours
  // unfinished.
  Y_ASSERT_OK(YFSubRecordUpdate(YFRecordOfUnchecked(packed)->subRecords[0]));
  std::vector<YFNeighborEntry> words = EntriesOf(packed);
  for (size_t i = 0; i < original.size(); ++i) {
    for (int s = 0; s < original[i].count; ++s) {
      YInt32 j = original[i].slots[s].Index;
      // The expected word is computed from the unpacked source index j and the two minutiae. The
      // -1 test comes first because j is used to index the vector.
      YInt32 expected = j == -1 ? -1 : YFSubRecordPackedIndex(minutiae[i], minutiae[static_cast<size_t>(j)], j);
      EXPECT_EQ(expected, words[i].slots[s].Index) << "minutia " << i << " slot " << s;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Types, PalmRidgeCountsRoundTripTest,
                         ::testing::Values(yfrctFourNeighbors, yfrctEightNeighbors, yfrctFourNeighborsWithIndexes,
                                           yfrctEightNeighborsWithIndexes, yfrctUnspecified));

// Every truncation and a spread of byte mutations of encoder output and of
// the hand-built blocks: each decode succeeds with a table that names only
// minutiae of the set, or fails with a format error.
TEST(PalmRidgeCountsFuzzTest, TruncationsAndMutationsFailCleanly) {
  // Forty minutiae keep the blocks short enough to try every length, and leave most byte values
  // outside the valid indexes 0 to 39, so mutations often hit the range check.
  std::vector<YFMinutia> minutiae = Spread(40);
  std::vector<std::pair<YFRidgeCountsType, Bytes>> seeds;
  for (YFRidgeCountsType type : {yfrctFourNeighbors, yfrctEightNeighbors, yfrctFourNeighborsWithIndexes,
                                 yfrctEightNeighborsWithIndexes, yfrctUnspecified}) {
    Ref source = FilledPalmSet(type, minutiae);
    YSizeType size = 0;
    std::vector<YFNeighborEntry> entries = EntriesOf(source);
    Y_ASSERT_OK(YFSubRecordMeasurePalmRidgeCounts(40, type, entries.data(), &size));
    seeds.emplace_back(type, Encode(source, type, size));
  }
  // One record serves all decodes, including those that follow a failed one.
  Ref target = PalmRecord(0, yfrctUnspecified, minutiae);
  YFSubRecord_* pSet = ybiotest::MainSetOf(target);
  auto check = [&](YFRidgeCountsType type, const Bytes& bytes) {
    // Clears what the previous decode left, so the entries checked below come from this block
    // alone.
    for (YInt32 i = 0; i < pSet->neighbors.count; ++i) YFNeighborEntryMakeEmpty(&YFSubRecordEntries(pSet)[i]);
    YResult result = Decode(target, bytes, type).result;
    ycore::ErrorClearLast();
    if (result != Y_OK) {
      EXPECT_EQ(Y_E_FILE_FORMAT, result) << "type " << type << ", " << bytes.size() << " bytes";
      return;
    }
    for (const YFNeighborEntry& entry : EntriesOf(target)) {
      // The cast turns a negative count into a huge value, so one comparison checks both ends of
      // the range.
      ASSERT_LE(static_cast<YUInt32>(entry.count), 16u);
      // Checks all slots of the entry, also those past its count. A fatal assertion here leaves
      // only this lambda, and the loops below go on.
      for (const YFMinutiaNeighbor& slot : entry.slots) ASSERT_TRUE(slot.Index >= -1 && slot.Index < 40);
    }
  };
  for (const auto& [type, seed] : seeds) {
    // Tries each length from zero to one byte short of the full block.
    for (size_t length = 0; length < seed.size(); ++length) check(type, Bytes(seed.begin(), seed.begin() + length));
    // The start value depends only on the seed's size and type, so a failing mutation comes back
    // on the next run.
    unsigned state = static_cast<unsigned>(seed.size()) * 2654435761u + static_cast<unsigned>(type);
    auto next = [&]() {
      state = state * 1103515245u + 12345u;
      // The low bits of such a generator repeat after very few steps; the lowest one simply
      // alternates. Dropping 8 bits keeps the choices made with % 2 and % 8 from following that
      // pattern.
      return state >> 8;
    };
    for (int m = 0; m < 1500; ++m) {
      Bytes bytes = seed;
      // Relies on the seed not being empty, since the remainder by zero is undefined. The smallest
      // seed, four neighbours for 40 minutiae, has 160 bytes.
      size_t at = next() % bytes.size();
      // Half of the mutations flip a single bit, which makes near misses such as an index just out
      // of range; the rest replace the whole byte, possibly with the value it already had.
      if (next() % 2 == 0) {
        bytes[at] = static_cast<YUInt8>(bytes[at] ^ (1u << (next() % 8)));
      } else {
        bytes[at] = static_cast<YUInt8>(next());
      }
      check(type, bytes);
      // The same bytes read as another type.
      check(static_cast<YFRidgeCountsType>(seeds[next() % seeds.size()].first), bytes);
    }
  }
}

}  // namespace
