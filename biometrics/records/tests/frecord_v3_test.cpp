// Tests of the version-3 stored form: finger records from .xyt files read
// back as version 2 gives them, large palm records with singular points and
// 14-bit coordinates, a small record whose bytes are changed one field at a
// time against the reader's checks and messages, the header queries,
// deferred sets, and truncated and mutated buffers under the sanitizers.
#include "biometrics/records/records_internal.h"
#include "biometrics/records/tests/stored_form_support.h"
#include "biometrics/records/tests/test_support.h"
#include "testing/test_data.h"
#include "tools/xyt/xyt_reader.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using ybiotest::ExpectEqualAfterLoad;
using ytest::TakeLastMessage;
using ybiotest::MinutiaeOf;
using ybiotest::Minutia;
using ybiotest::Ref;
using ybiotest::RichRecord;
using ybiotest::Save;
using ybiotest::SomeFiles;

// The top four bits of the save flags choose the stored version and the bits below carry the skip
// flags, so the tests join the two with OR. A save with kV3 puts 0x30 in the fourth stored byte.
constexpr YUInt32 kV2 = 0x20000000u;
constexpr YUInt32 kV3 = 0x30000000u;

// Makes a new record from the whole buffer. The consumed count must equal the buffer size, so a
// reader that stops short of the end fails here even when it reports success. The checks are
// EXPECT ones because a function that returns a value cannot use ASSERT, so after a failed load
// the caller still goes on.
Ref Load(const std::vector<YUInt8>& bytes, YUInt32 flags = 0) {
  Ref record;
  YSizeType consumed = 0;
  Y_EXPECT_OK(YFRecordCreateFromMemory(bytes.data(), bytes.size(), flags, &consumed, record.out())) << TakeLastMessage();
  EXPECT_EQ(bytes.size(), consumed);
  return Ref(record.release());
}

class V3FingerTest : public ::testing::TestWithParam<YFRidgeCountsType> {};

// Each file is saved in both versions under each flag. The version-3 bytes are read back twice,
// decoded at once and with deferred sets, and both readings must match the source except for what
// the flag left out.
TEST_P(V3FingerTest, XytRecordsReadBackAsVersionTwoGivesThem) {
  auto files = SomeFiles();
  Y_SKIP_WITHOUT_TEST_DATA();
  ASSERT_FALSE(files.empty()) << "no shared fingerprint data here";
  // Apart from the plain save, each round skips one part only, so a failure points to the part
  // concerned.
  const YUInt32 saveFlags[] = {0, YFR_SKIP_RIDGE_COUNTS, YFR_SKIP_SINGULAR_POINTS, YFR_SKIP_QUALITIES,
                               YFR_SKIP_CURVATURES, YFR_SKIP_GS};
  int variant = 0;
  for (const auto& [path, image] : files) {
    Ref source = RichRecord(path, image, GetParam(), variant++);
    // One minutia of type Other: version 3 keeps it, version 2 reads Unknown.
    YFMinutia other = YFSubRecordMinutiae(ybiotest::MainSetOf(source))[0];
    other.Type = yfmtOther;
    // The change is made before either save, so versions 2 and 3 start from the same contents and
    // differ only in what they can store.
    Y_ASSERT_OK(YFSubRecordSetMinutia(YFRecordOfUnchecked(source)->subRecords[0], 0, &other));
    for (YUInt32 flags : saveFlags) {
      std::vector<YUInt8> v3 = Save(source, kV3 | flags);
      std::vector<YUInt8> v2 = Save(source, kV2 | flags);
      ASSERT_EQ(0x30, v3[3]);
      for (YUInt32 loadFlags : {0u, static_cast<YUInt32>(YFR_DEFER_SUB_RECORD_UNPACKING)}) {
        Ref fromV3 = Load(v3, loadFlags);
        ExpectEqualAfterLoad(source, fromV3, flags, 3);
        EXPECT_EQ(yfmtOther, YFSubRecordMinutiae(ybiotest::MainSetOf(fromV3))[0].Type);
        // Saving the loaded record again under the same flags must repeat the bytes exactly. This
        // catches a value that the reader accepts but alters, which a comparison of selected
        // fields could miss.
        EXPECT_EQ(v3, Save(fromV3, kV3 | flags)) << path << " flags " << flags;
      }
      Ref fromV2 = Load(v2);
      EXPECT_EQ(yfmtUnknown, YFSubRecordMinutiae(ybiotest::MainSetOf(fromV2))[0].Type);
      // Sizes: the calculation with the record's counts bounds the bytes saved.
      YFRecord_* pRecord = YFRecordOfUnchecked(source);
      // The calculation takes one minutia count for all sets, so it gets the largest one. Smaller
      // sets then need fewer bytes than it assumes, which is why the result is an upper bound and
      // is not compared for equality.
      YInt32 largest = 0;
      for (HYFSubRecord hSet : pRecord->subRecords) {
        largest = std::max(largest, YFSubRecordOfUnchecked(hSet)->minutiae.count);
      }
      bool points = (flags & YFR_SKIP_SINGULAR_POINTS) == 0;
      YSizeType calculated = 0;
      // The arguments have to follow the save flags: skipped ridge counts are measured as
      // yfrctNone and skipped points as zero counts. Passing the record's own values would count
      // bytes that were not written, and the bound would prove less.
      Y_ASSERT_OK(YFRecordCalculateSizeEx(3, Y_FALSE, pRecord->subRecordTypes, pRecord->minutiaFormat, largest,
                                              (flags & YFR_SKIP_RIDGE_COUNTS) ? yfrctNone : pRecord->ridgeCountsType,
                                              points ? pRecord->cores.count : 0, points ? pRecord->deltas.count : 0,
                                              points ? pRecord->doubleCores.count : 0, 0, 0,
                                              pRecord->possiblePositions.count, &calculated));
      EXPECT_GE(calculated, v3.size());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Types, V3FingerTest,
                         ::testing::Values(yfrctNone, yfrctFourNeighbors, yfrctEightNeighbors,
                                           yfrctFourNeighborsWithIndexes, yfrctEightNeighborsWithIndexes,
                                           yfrctUnspecified));

// A palm record of minutiaCount minutiae taken from the NIST .xyt files,
// copies laid side by side so that coordinates reach 16,383, with all six
// sets, 20 cores and 20 deltas.
Ref PalmRecord(int minutiaCount, YFRidgeCountsType type) {
  // Minutiae of all readable files are gathered in one pool. A file that cannot be read adds
  // nothing and stops nothing.
  std::vector<YFMinutia> pool;
  for (const auto& [path, image] : SomeFiles()) {
    std::vector<YFMinutia> minutiae;
    if (yxyt::ReadMinutiae(path, image.height, &minutiae)) pool.insert(pool.end(), minutiae.begin(), minutiae.end());
  }
  Ref record;
  // An empty pool has to leave here, because the placing loop takes i modulo the pool size.
  // Callers recognise the case by the null handle.
  if (pool.empty()) return Ref();
  // A side of 16384 makes 16383 the last valid coordinate, the largest value that 14 bits hold.
  Y_EXPECT_OK(YFRecordCreate(Y_TRUE, 16384, 16384, 500, 500, 0, record.out()));
  Y_EXPECT_OK(YFRecordSetImpressionType(record, yfitLiveScanPalm));
  Y_EXPECT_OK(YFRecordSetPosition(record, yfpRightFullPalm));
  Y_EXPECT_OK(YFRecordSetMinutiaFormat(record, 7));
  YFRecord_* pRecord = YFRecordOfUnchecked(record);
  // These two fields are written straight into the structure and not through a setter, so no call
  // checks the values here.
  pRecord->subRecordTypes = yfsrtNotFilteredAndLightWithInverted;
  pRecord->cbeffProductType = 0x100;
  std::vector<YFMinutia> placed;
  for (int i = 0; i < minutiaCount; ++i) {
    YFMinutia m = pool[static_cast<size_t>(i) % pool.size()];
    // Each pass through the pool gets another shift, and so do neighbouring minutiae within a
    // pass. With a pool of 1000, minutia 1030 is pool item 30 with tile 1 + 15 = 16, so X moves by
    // 8656 and Y by 613 * 18 = 11034, both wrapped at 16384.
    int tile = i / static_cast<int>(pool.size()) + i % 29;
    m.X = static_cast<YUInt16>((m.X + 541 * tile) % 16384);
    m.Y = static_cast<YUInt16>((m.Y + 613 * (i % 23)) % 16384);
    // The remainder runs through the four type values 0 to 3, so the two type bits of the X word
    // take each value.
    m.Type = static_cast<YFMinutiaType>(i % 4);
    // The casts wrap at 256, so both bytes cover a wide range: minutia 300 gets curvature 44, and
    // minutia 60 gets G 300 - 256 = 44.
    m.Curvature = static_cast<YUInt8>(i);
    m.G = static_cast<YUInt8>(i * 5);
    placed.push_back(m);
  }
  // Pins the last minutia to the far corner, so that the coordinate limit is reached whatever the
  // pool holds. With the counts used here, 60, 300 and 2048, its index is not a multiple of 4 to
  // 8, so the thinning below keeps it in each set.
  placed.back().X = 16383;
  placed.back().Y = 16383;
  for (YInt32 k = 0; k < kYFSubRecordCount; ++k) {
    HYFSubRecord hSet = pRecord->subRecords[k];
    for (size_t i = 0; i < placed.size(); ++i) {
      // The first set takes all minutiae and each later one leaves out every (k + 3)th, starting
      // with index 0. Of 300 minutiae set 1 keeps 225 and set 5 keeps 262. Sets of unequal size
      // show up a reader that uses one set's count or offset for another.
      if (k > 0 && i % static_cast<size_t>(k + 3) == 0) continue;
      Y_EXPECT_OK(YFSubRecordAddMinutia(hSet, &placed[i]));
    }
    Y_EXPECT_OK(YFSubRecordSetQuality(hSet, static_cast<YUInt8>(40 + k)));
  }
  // The type last, so that the tables are searched once and not after every
  // added minutia.
  Y_EXPECT_OK(YFRecordSetRidgeCountsType(record, type));
  for (HYFSubRecord hSet : pRecord->subRecords) {
    // The update has to come before the entries are edited, so that the neighbour tables exist
    // when their ridge counts are replaced.
    Y_EXPECT_OK(YFSubRecordUpdate(hSet));
    YFSubRecord_* pSet = YFSubRecordOfUnchecked(hSet);
    YFNeighborEntry* entries = YFSubRecordEntries(pSet);
    for (YInt32 i = 0; i < pSet->neighbors.count; ++i) {
      // Values run from 0 to 39. Empty slots, those with index -1, are left alone because they
      // carry a fixed ridge count of their own, and a made-up one would turn them into invalid
      // neighbours.
      for (YInt32 s = 0; s < entries[i].count; ++s) {
        // Whole-byte ridge counts: the palm form keeps values above 14.
        if (entries[i].slots[s].Index != -1) entries[i].slots[s].RidgeCount = static_cast<YUInt8>((i + s) % 40);
      }
    }
  }
  // Twenty points of each kind exceed what a finger record may hold, where 16 are already refused.
  // The steps keep all coordinates inside the image: core X ends at 15300 and core Y at 3083.
  for (int i = 0; i < 20; ++i) {
    YFCore core{static_cast<YUInt16>(100 + i * 800), static_cast<YUInt16>(16383 - i * 700), i % 3 == 0 ? -1 : i * 12};
    // The three remainders are independent, so the twenty deltas show all eight mixes of present
    // and absent angles. Delta 0 has none, delta 1 has 1, 254 and 7, and delta 6 has only the
    // third.
    YFDelta delta{static_cast<YUInt16>(16383 - i * 600), static_cast<YUInt16>(50 + i * 810), i % 2 == 0 ? -1 : i,
                  i % 3 == 0 ? -1 : 255 - i, i % 5 == 0 ? -1 : i * 7};
    Y_EXPECT_OK(YFRecordAddCore(record, &core));
    Y_EXPECT_OK(YFRecordAddDelta(record, &delta));
  }
  YFDoubleCore doubleCore{16000, 2};
  Y_EXPECT_OK(YFRecordAddDoubleCore(record, &doubleCore));
  Y_EXPECT_OK(YFRecordAddPossiblePosition(record, yfpLeftFullPalm));
  return Ref(record.release());
}

class V3PalmTest : public ::testing::TestWithParam<std::tuple<int, YFRidgeCountsType>> {};

// The source is built first and may come back null. The skip macro must therefore stand before the
// assertion, so that a run without test data is skipped and does not fail.
TEST_P(V3PalmTest, LargeSetsRoundTripWithTheirNeighbours) {
  auto [count, type] = GetParam();
  Ref source = PalmRecord(count, type);
  Y_SKIP_WITHOUT_TEST_DATA();
  ASSERT_FALSE(source.get() == nullptr) << "no shared fingerprint data here";
  std::vector<YUInt8> bytes = Save(source, 0);  // palm records default to version 3
  ASSERT_EQ(0x30, bytes[3]);
  for (YUInt32 loadFlags : {0u, static_cast<YUInt32>(YFR_DEFER_SUB_RECORD_UNPACKING)}) {
    Ref loaded = Load(bytes, loadFlags);
    ExpectEqualAfterLoad(source, loaded, 0, 3);
    EXPECT_EQ(20, YFRecordOfUnchecked(loaded)->cores.count);
    EXPECT_EQ(bytes, Save(loaded, 0));
    // With yfrctUnspecified the neighbours are whatever a caller put in and no sector search
    // defines them, so there is no reference to compare with.
    if (type == yfrctUnspecified) continue;
    // The tables read back equal a fresh sector search of the minutiae read.
    for (HYFSubRecord hSet : YFRecordOfUnchecked(loaded)->subRecords) {
      YFSubRecord_* pSet = YFSubRecordOfUnchecked(hSet);
      std::vector<YFMinutia> minutiae = MinutiaeOf(pSet);
      // PalmRecord overwrote the ridge counts with made-up values, so a fresh search can confirm
      // only which minutiae are neighbours. The ridge counts are covered by the comparison with
      // the source and by the repeated save.
      std::vector<YFNeighborEntry> reference = ybiotest::ReferenceNeighbors(minutiae, type, false);
      EXPECT_EQ(ybiotest::IndexWords(reference.data(), reference.size()),
                ybiotest::IndexWords(YFSubRecordEntries(pSet), minutiae.size()));
    }
  }
}

// The large size runs with one type only; the 300-minutia size covers the three kinds of neighbour
// table.
INSTANTIATE_TEST_SUITE_P(Sizes, V3PalmTest,
                         ::testing::Values(std::make_tuple(300, yfrctEightNeighborsWithIndexes),
                                           std::make_tuple(300, yfrctFourNeighbors),
                                           std::make_tuple(300, yfrctUnspecified),
                                           std::make_tuple(2048, yfrctEightNeighborsWithIndexes)));

// A small finger record and its version-3 bytes: header 0-31; main set at 32
// (12 header bytes, two minutiae at 44 and 52, no block); core 60-67, delta
// 68-75, double core 76-79, possible position 80.
Ref SmallRecord() {
  Ref record;
  Y_EXPECT_OK(YFRecordCreate(Y_FALSE, 4000, 4000, 500, 500, 0, record.out()));
  // Only qualities are kept, so the curvature and G bytes of both minutiae must be stored as 255.
  // The reader tests rely on this when they change those bytes.
  Y_EXPECT_OK(YFRecordSetMinutiaFormat(record, yfmfHasQuality));
  YFMinutia a = Minutia(100, 200, 30, 40);
  // 2047 is the largest X a finger record can store, since 2048 is refused on reading. With type
  // Other it fills all the bits of the X word that a finger minutia may use.
  YFMinutia b = Minutia(2047, 5, 250, 100, yfmtOther);
  Y_EXPECT_OK(YFRecordAddMinutia(record, &a));
  Y_EXPECT_OK(YFRecordAddMinutia(record, &b));
  // The core has no angle and the delta has only its first, so both the present and the absent
  // form of an angle appear in the bytes.
  YFCore core{10, 20, -1};
  YFDelta delta{30, 40, 77, -1, -1};
  YFDoubleCore doubleCore{50, 60};
  Y_EXPECT_OK(YFRecordAddCore(record, &core));
  Y_EXPECT_OK(YFRecordAddDelta(record, &delta));
  Y_EXPECT_OK(YFRecordAddDoubleCore(record, &doubleCore));
  Y_EXPECT_OK(YFRecordAddPossiblePosition(record, yfpRightThumb));
  return Ref(record.release());
}

// Stores the low byte first, as the format does: 2048 becomes 0, 8. The buffer must already reach
// at + 1, because nothing here grows or checks it.
void Put16(std::vector<YUInt8>* p, size_t at, unsigned v) {
  (*p)[at] = static_cast<YUInt8>(v);
  (*p)[at + 1] = static_cast<YUInt8>(v >> 8);
}
// Writes the low half first, so a total of 82 at offset 4 becomes 82, 0, 0, 0.
void Put32(std::vector<YUInt8>* p, size_t at, unsigned v) {
  Put16(p, at, v & 0xFFFF);
  Put16(p, at + 2, v >> 16);
}

TEST(V3FixtureTest, LayoutOfTheSmallRecord) {
  Ref record = SmallRecord();
  std::vector<YUInt8> bytes = Save(record, kV3);
  // 32 header bytes, 12 for the set header, 16 for two minutiae, 8 for the core, 8 for the delta,
  // 4 for the double core and 1 for the possible position make 81.
  ASSERT_EQ(81u, bytes.size());
  EXPECT_EQ((std::vector<YUInt8>{'Y', 'F', 'R', 0x30, 81, 0, 0, 0, 32, 0}),
            std::vector<YUInt8>(bytes.begin(), bytes.begin() + 10));
  // The set size of 28 covers its own 12-byte header and two minutiae of 8 bytes each. The count 2
  // stands at offset 38, and the four zero bytes at offset 40 give an empty ridge-count block.
  EXPECT_EQ((std::vector<YUInt8>{28, 0, 0, 0, 12, 255, 2, 0, 0, 0, 0, 0}),
            std::vector<YUInt8>(bytes.begin() + 32, bytes.begin() + 44));
  // Minutia two: X 2047 with type Other in bits 14-15; quality kept, no
  // curvature and no G stored (255).
  EXPECT_EQ((std::vector<YUInt8>{0xFF, 0xC7, 5, 0, 250, 100, 255, 255}),
            std::vector<YUInt8>(bytes.begin() + 52, bytes.begin() + 60));
  // Core without angle: bit 15 clear, angle byte 255.
  EXPECT_EQ((std::vector<YUInt8>{10, 0, 20, 0, 255, 0, 0, 0}), std::vector<YUInt8>(bytes.begin() + 60, bytes.begin() + 68));
  // Delta with angle 1 only: bit 15 of the X word set, bit 14 clear.
  EXPECT_EQ((std::vector<YUInt8>{30, 0x80, 40, 0, 77, 255, 255, 0}),
            std::vector<YUInt8>(bytes.begin() + 68, bytes.begin() + 76));
  EXPECT_EQ(yfpRightThumb, bytes[80]);
  Ref loaded = Load(bytes);
  const YFDelta& delta = static_cast<const YFDelta*>(YFRecordOfUnchecked(loaded)->deltas.items)[0];
  EXPECT_EQ(77, delta.Angle1);
  EXPECT_EQ(-1, delta.Angle2);
  EXPECT_EQ(-1, delta.Angle3);
  EXPECT_EQ(yfmtOther, YFSubRecordMinutiae(ybiotest::MainSetOf(loaded))[1].Type);

  // Without singular points: zero counts and no point bytes.
  std::vector<YUInt8> bare = Save(record, kV3 | YFR_SKIP_SINGULAR_POINTS);
  // Leaving out the core, the delta and the double core saves 8 + 8 + 4 = 20 bytes. The possible
  // position stays, so its count in byte 31 is still 1.
  ASSERT_EQ(61u, bare.size());
  EXPECT_EQ(0, bare[28] | bare[29] | bare[30]);
  EXPECT_EQ(1, bare[31]);

  // The header queries read the version-3 layout.
  YSizeType size = 0;
  YUInt16 width = 0, resolution = 0;
  YInt32 position = 0;
  Y_EXPECT_OK(YFRecordGetSizeFromMemory(bytes.data(), bytes.size(), &size));
  EXPECT_EQ(81u, size);
  Y_EXPECT_OK(YFRecordGetWidthFromMemory(bytes.data(), bytes.size(), &width));
  EXPECT_EQ(4000, width);
  Y_EXPECT_OK(YFRecordGetVertResolutionFromMemory(bytes.data(), bytes.size(), &resolution));
  EXPECT_EQ(500, resolution);
  Y_EXPECT_OK(YFRecordGetPositionFromMemory(bytes.data(), bytes.size(), &position));
  EXPECT_EQ(YFRecordOfUnchecked(record)->position, position);
  // One byte less than the header is refused, although the width itself lies well inside the 31
  // bytes given.
  EXPECT_EQ(Y_E_END_OF_STREAM, YFRecordGetWidthFromMemory(bytes.data(), 31, &width));
}

// One change to the good bytes and what the reader must answer. The flags are load flags, not save
// flags. A null message leaves the text of the error unchecked.
struct Mutation {
  const char* name;
  std::function<void(std::vector<YUInt8>*)> change;
  YUInt32 flags;
  YResult expected;
  const char* message;  // nullptr: no message expected
};

TEST(V3FixtureTest, EachFieldAgainstTheReader) {
  // Most changes go just past a limit. The header, points and position take 32 + 20 + 1 = 53
  // bytes, so a total of 52 is too small, while 80 leaves 27 for a set of 28. Three minutiae would
  // need 12 + 24 = 36 bytes of that set. Skipping does not treat all parts alike: a quality of 101
  // is refused even when qualities are skipped, but an invalid core passes when points are.
  const Mutation cases[] = {
      {"header size 31", [](auto* p) { Put16(p, 8, 31); }, 0, Y_E_FILE_FORMAT,
       "YFRecord stored header size is less than minimal possible value"},
      {"header size past the buffer", [](auto* p) { Put16(p, 8, 200); }, 0, Y_E_END_OF_STREAM, nullptr},
      {"total below the fixed parts", [](auto* p) { Put32(p, 4, 52); }, 0, Y_E_FILE_FORMAT,
       "YFRecord stored size is less than expected"},
      {"total past the buffer", [](auto* p) { Put32(p, 4, 82); }, 0, Y_E_END_OF_STREAM, nullptr},
      {"set past the space left", [](auto* p) { Put32(p, 4, 80); }, 0, Y_E_FILE_FORMAT,
       "Invalid stored YFRecord size: no space for YFSubRecord"},
      {"palm position, finger impression", [](auto* p) { (*p)[11] = 22; }, 0, Y_E_FILE_FORMAT, nullptr},
      {"position 11", [](auto* p) { (*p)[11] = 11; }, 0, Y_E_FILE_FORMAT, nullptr},
      {"zero width", [](auto* p) { Put16(p, 12, 0); }, 0, Y_E_FILE_FORMAT, nullptr},
      {"pattern class 13", [](auto* p) { (*p)[20] = 13; }, 0, Y_E_FILE_FORMAT, nullptr},
      {"16 cores", [](auto* p) { (*p)[28] = 16; }, 0, Y_E_FILE_FORMAT,
       "Finger YFRecord has more than YFR_MAX_FINGER_CORE_COUNT cores"},
      {"16 deltas", [](auto* p) { (*p)[29] = 16; }, 0, Y_E_FILE_FORMAT,
       "Finger YFRecord has more than YFR_MAX_FINGER_DELTA_COUNT deltas"},
      {"16 double cores", [](auto* p) { (*p)[30] = 16; }, 0, Y_E_FILE_FORMAT,
       "Finger YFRecord has more than YFR_MAX_FINGER_DOUBLE_CORE_COUNT double cores"},
      {"set header size 11", [](auto* p) { (*p)[36] = 11; }, 0, Y_E_FILE_FORMAT,
       "YFSubRecord stored header size is less than minimal possible value"},
      {"set size below its header", [](auto* p) { Put32(p, 32, 11); }, 0, Y_E_FILE_FORMAT,
       "YFSubRecord stored size is less than expected"},
      {"256 finger minutiae", [](auto* p) { Put16(p, 38, 256); }, 0, Y_E_FILE_FORMAT,
       "Finger YFSubRecord has more than YFR_MAX_FINGER_MINUTIA_COUNT minutiae"},
      {"minutiae past the set", [](auto* p) { Put16(p, 38, 3); }, 0, Y_E_FILE_FORMAT,
       "Invalid stored YFSubRecord size: no space for minutiae"},
      {"block past the set", [](auto* p) { Put32(p, 40, 1); }, 0, Y_E_FILE_FORMAT,
       "Invalid stored YFSubRecord size: no space for ridge counts"},
      {"finger X of 2048", [](auto* p) { Put16(p, 52, 2048); }, 0, Y_E_FILE_FORMAT, nullptr},
      {"Y word bit 14", [](auto* p) { Put16(p, 46, 200 | 0x4000); }, 0, Y_E_FILE_FORMAT, nullptr},
      {"curvature without HasCurvature", [](auto* p) { (*p)[50] = 200; }, 0, Y_E_FILE_FORMAT, nullptr},
      {"G without HasG", [](auto* p) { (*p)[51] = 0; }, 0, Y_E_FILE_FORMAT, nullptr},
      {"quality 101", [](auto* p) { (*p)[49] = 101; }, 0, Y_E_FILE_FORMAT, nullptr},
      {"quality 101, qualities skipped", [](auto* p) { (*p)[49] = 101; }, YFR_SKIP_QUALITIES, Y_E_FILE_FORMAT,
       nullptr},
      {"quality without HasQuality", [](auto* p) { (*p)[26] = 0; }, 0, Y_E_FILE_FORMAT, nullptr},
      {"absent core angle stored as 7", [](auto* p) { (*p)[64] = 7; }, 0, Y_E_FILE_FORMAT, nullptr},
      {"core reserved byte", [](auto* p) { (*p)[67] = 1; }, 0, Y_E_FILE_FORMAT, nullptr},
      {"core X word bit 14", [](auto* p) { Put16(p, 60, 10 | 0x4000); }, 0, Y_E_FILE_FORMAT, nullptr},
      {"invalid core, points skipped", [](auto* p) { (*p)[64] = 7; }, YFR_SKIP_SINGULAR_POINTS, Y_OK, nullptr},
      {"delta Y word bit 14", [](auto* p) { Put16(p, 70, 40 | 0x4000); }, 0, Y_E_FILE_FORMAT, nullptr},
      {"absent delta angle stored as 3", [](auto* p) { (*p)[73] = 3; }, 0, Y_E_FILE_FORMAT, nullptr},
      {"double core beyond the finger limit", [](auto* p) { Put16(p, 76, 2048); }, 0, Y_E_FILE_FORMAT, nullptr},
      {"possible position 11", [](auto* p) { (*p)[80] = 11; }, 0, Y_E_FILE_FORMAT, nullptr},
      {"unknown minor version", [](auto* p) { (*p)[3] = 0x3F; }, 0, Y_OK, nullptr},
  };
  // Each case works on its own copy of these bytes, so changes do not add up.
  std::vector<YUInt8> good = Save(SmallRecord(), kV3);
  for (const Mutation& c : cases) {
    std::vector<YUInt8> bytes = good;
    c.change(&bytes);
    Ref record;
    // The target starts at 1 by 1, a size the stored record of width 4000 does not have, so the
    // check after a failed load can tell the two apart.
    Y_ASSERT_OK(YFRecordCreate(Y_FALSE, 1, 1, 1, 1, 0, record.out()));
    Y_ASSERT_OK(YObjectSetFlags(record, YFR_RELOADABLE));
    // Clearing the last error ties the message read below to this load and not to an earlier case.
    ycore::ErrorClearLast();
    EXPECT_EQ(c.expected, YFRecordLoadFromMemory(record, bytes.data(), bytes.size(), c.flags, nullptr)) << c.name;
    std::string message = TakeLastMessage();
    if (c.message != nullptr) {
      EXPECT_EQ(c.message, message) << c.name;
    }
    // A failed load leaves the record reset.
    if (c.expected != Y_OK) {
      // A width of 4000 here would mean that the reader had applied the header before it found the
      // fault.
      EXPECT_EQ(1, YFRecordOfUnchecked(record)->width) << c.name;
    }
  }
}

TEST(V3FixtureTest, LongerHeaderAndDropsAndDeferredSets) {
  Ref record = SmallRecord();
  // Format 7 keeps curvature and G besides quality. It has to be set before the curvature is
  // written, since a set without that format bit turns the value into 255.
  Y_ASSERT_OK(YFRecordSetMinutiaFormat(record, 7));
  YFMinutia m = YFSubRecordMinutiae(ybiotest::MainSetOf(record))[0];
  m.Curvature = 200;
  Y_ASSERT_OK(YFSubRecordSetMinutia(YFRecordOfUnchecked(record)->subRecords[0], 0, &m));
  std::vector<YUInt8> bytes = Save(record, kV3);
  // A header of 40 bytes: the eight unknown bytes are passed over.
  std::vector<YUInt8> longer(bytes.begin(), bytes.begin() + 32);
  longer.insert(longer.end(), 8, 0xEE);
  longer.insert(longer.end(), bytes.begin() + 32, bytes.end());
  // Both size fields must grow with the inserted bytes: the total from 81 to 89 and the header
  // size from 32 to 40. The reader then finds the set at offset 40.
  Put32(&longer, 4, static_cast<unsigned>(longer.size()));
  Put16(&longer, 8, 40);
  Ref fromLonger = Load(longer);
  ExpectEqualAfterLoad(record, fromLonger, 0, 3);
  // Dropped curvatures read as 255.
  Ref dropped = Load(bytes, YFR_SKIP_CURVATURES);
  EXPECT_EQ(255, YFSubRecordMinutiae(ybiotest::MainSetOf(dropped))[0].Curvature);
  // Dropping a part also clears its format bit, so the loaded record does not claim curvatures it
  // no longer has.
  EXPECT_EQ(yfmfHasQuality | yfmfHasG, YFRecordOfUnchecked(dropped)->minutiaFormat);
  // Deferred: nothing decoded until the set is used.
  Ref deferred = Load(bytes, YFR_DEFER_SUB_RECORD_UNPACKING);
  EXPECT_EQ(0, ybiotest::MainSetOf(deferred)->decoded);
  // The update is one of the uses that force decoding. The curvature of 200 then shows that the
  // late path gives the stored value.
  Y_EXPECT_OK(YFSubRecordUpdate(YFRecordOfUnchecked(deferred)->subRecords[0]));
  EXPECT_EQ(1, ybiotest::MainSetOf(deferred)->decoded);
  EXPECT_EQ(200, YFSubRecordMinutiae(ybiotest::MainSetOf(deferred))[0].Curvature);
}

TEST(V3WriterTest, RefusalsAndSizes) {
  Ref record = SmallRecord();
  YSizeType size = 0;
  // One byte less than the 81 that the record needs.
  std::vector<YUInt8> small(80);
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YFRecordSaveToMemory(record, small.data(), small.size(), kV3, &size));
  EXPECT_EQ("bufferSize is insufficient", TakeLastMessage());
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YFRecordSaveToMemory(record, nullptr, 81, kV3, &size));
  // Contents outside the image are refused when writing, not when measuring.
  YFRecordOfUnchecked(record)->width = 50;
  // The width was lowered behind the setters' back, and both minutiae, at X 100 and 2047, now lie
  // outside. Measuring needs only counts and so succeeds; writing visits the contents and refuses
  // them.
  Y_EXPECT_OK(YFRecordGetSize(record, kV3, &size));
  std::vector<YUInt8> buffer(size);
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YFRecordSaveToMemory(record, buffer.data(), buffer.size(), kV3, &size));
  // The size calculation for version 3.
  YSizeType calculated = 0;
  Y_EXPECT_OK(YFRecordCalculateSizeEx(3, Y_TRUE, yfsrtInverted, 7, 10, yfrctUnspecified, 1, 2, 3, 0, 0, 4,
                                          &calculated));
  // Header, two sets of 10 minutiae with a 50-byte-per-minutia block, points.
  EXPECT_EQ(32u + 2 * (12 + 80 + 500) + 8 + 16 + 12 + 4, calculated);
  // A finger with no further set types has a single set, and its ridge-count block takes half as
  // many bytes per minutia as the palm block above.
  Y_EXPECT_OK(YFRecordCalculateSizeEx(3, Y_FALSE, 0, 7, 10, yfrctUnspecified, 0, 0, 0, 0, 0, 0, &calculated));
  EXPECT_EQ(32u + 12 + 80 + 252, calculated);  // 250 rounded up to a multiple of 4
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YFRecordCalculateSizeV3(Y_FALSE, 0, 1, 0, 0, 0, 0, 0, nullptr));
  EXPECT_EQ("pSize is NULL", TakeLastMessage());
}

TEST(V3FuzzTest, TruncationsAndMutationsFailCleanly) {
  std::vector<std::vector<YUInt8>> seeds = {Save(SmallRecord(), kV3)};
  Ref palm = PalmRecord(60, yfrctUnspecified);
  // The palm seed needs the shared test data. Without it the fuzzing still runs on the small
  // record, which is built from constants.
  if (palm.get() != nullptr) seeds.push_back(Save(palm, 0));
  auto files = SomeFiles();
  if (!files.empty()) {
    Ref finger = RichRecord(files[0].first, files[0].second, yfrctEightNeighborsWithIndexes, 1);
    seeds.push_back(Save(finger, kV3));
  }
  for (const auto& seed : seeds) {
    // The offsets fall in the header and in the main set's header, among them the total size at 4,
    // the header size at 8, the point counts from 28, the minutia count at 38 and the block length
    // at 40. They hold for all seeds because the main set starts at 32 in each.
    ybiotest::FuzzOne(seed, 400, {4, 5, 6, 8, 9, 27, 28, 29, 30, 31, 32, 33, 36, 38, 39, 40, 41});
  }
}

}  // namespace
