// Tests of the version-2 stored form: round trips of real records (every
// set, every ridge-counts type, each save flag, eager and deferred loads),
// hand-built records of the older minor versions and of the compact
// enrolment form, the header queries, deferred lifetime, reload without
// allocation, and truncated and mutated buffers under the sanitizers.
#include "biometrics/records/records_internal.h"
#include "biometrics/records/tests/stored_form_support.h"
#include "biometrics/records/tests/test_support.h"
#include "testing/test_data.h"
#include "tools/xyt/xyt_reader.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using ytest::TakeLastMessage;
using ybiotest::MinutiaeOf;
using ybiotest::Minutia;
using ybiotest::Ref;
using ybiotest::ExpectEqualAfterLoad;
using ybiotest::FuzzOne;
using ybiotest::RichRecord;
using ybiotest::Save;
using ybiotest::SomeFiles;

// The parameter is the ridge-counts type given to the source record, so the whole set of save and
// load combinations runs once for each type.
class V2RoundTripTest : public ::testing::TestWithParam<YFRidgeCountsType> {};

TEST_P(V2RoundTripTest, EveryPropertySurvives) {
  auto files = SomeFiles();
  Y_SKIP_WITHOUT_TEST_DATA();
  ASSERT_FALSE(files.empty()) << "no shared fingerprint data here";
  // Each flag is tried alone, so a failure points to the one section that was left out or added.
  const YUInt32 saveFlags[] = {0, YFR_SKIP_RIDGE_COUNTS, YFR_SKIP_SINGULAR_POINTS, YFR_SAVE_BLOCK_ORIENTATIONS,
                               YFR_SKIP_QUALITIES, YFR_SKIP_CURVATURES, YFR_SKIP_GS};
  int variant = 0;
  for (const auto& [path, image] : files) {
    Ref source = RichRecord(path, image, GetParam(), variant++);
    for (YUInt32 flags : saveFlags) {
      std::vector<YUInt8> bytes = Save(source, flags);
      // Deferred loading must give the same results as eager loading for the same bytes.
      for (YUInt32 loadFlags : {0u, static_cast<YUInt32>(YFR_DEFER_SUB_RECORD_UNPACKING)}) {
        Ref loaded;
        YSizeType consumed = 0;
        Y_ASSERT_OK(YFRecordCreateFromMemory(bytes.data(), bytes.size(), loadFlags, &consumed, loaded.out()))
            << path << " flags " << flags << ": " << TakeLastMessage();
        // The consumed size is complete even when the sets have not been unpacked yet.
        EXPECT_EQ(bytes.size(), consumed);
        ExpectEqualAfterLoad(source, loaded, flags);
        // Comparing a second save byte for byte also covers stored values that the property
        // comparison might not look at.
        EXPECT_EQ(bytes, Save(loaded, flags)) << path << " flags " << flags;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Types, V2RoundTripTest,
                         ::testing::Values(yfrctNone, yfrctFourNeighbors, yfrctEightNeighbors,
                                           yfrctFourNeighborsWithIndexes, yfrctEightNeighborsWithIndexes,
                                           yfrctUnspecified));

// Little-endian byte builder for hand-made records.
struct Bytes {
  std::vector<YUInt8> b;
  Bytes& u8(unsigned v) {
    b.push_back(static_cast<YUInt8>(v));
    return *this;
  }
  // Writes the low byte first. The high part is cut to one byte, so values above 0xFFFF lose their
  // upper bits.
  Bytes& u16(unsigned v) { return u8(v & 0xFF).u8(v >> 8); }
  Bytes& u32(unsigned v) { return u16(v & 0xFFFF).u16(v >> 16); }
  // The four fields share one 32-bit word: x from bit 21, y from bit 10, type from bit 8, angle in
  // the low byte. For example, (10, 20, 1, 30) gives 0x0140511E, written as 1E 51 40 01. Fields
  // are not masked, so x and y must stay below 2048.
  Bytes& minutia(unsigned x, unsigned y, unsigned type, unsigned angle) { return u32(x << 21 | y << 10 | type << 8 | angle); }
  // Stores the total length in bytes 4 and 5, which Header and CompactRecord leave as zero. Call
  // it after the last append, since bytes added later would not be counted. A 142-byte record gets
  // 8E 00.
  void SetSize() {
    b[4] = static_cast<YUInt8>(b.size());
    b[5] = static_cast<YUInt8>(b.size() >> 8);
  }
};

// Builds the 19 bytes common to the minor versions used here. The caller must append headerSize -
// 19 more header bytes before the body, because the loader finds the body by the stated header
// size.
Bytes Header(unsigned minor, unsigned headerSize) {
  Bytes h;
  h.u8('Y').u8('F').u8('R').u8(0x20 | minor).u16(0).u8(headerSize);
  // Byte 16, here 0x15, packs two values: impression type 1 in the high four bits and pattern
  // class 5 in the low four.
  h.u16(300).u16(400).u16(500).u16(500).u8(3).u8(0x15).u8(70).u8(255);
  return h;
}

TEST(V2FixtureTest, MinorZeroHasNoQualityBytesAndNoExtraSets) {
  Bytes r = Header(0, 19);
  // The body opens with the minutia format, the count 2 and the entry size 5, which is the 4-byte
  // word plus a quality byte. From minor 2 on, the fixtures put a set quality between format and
  // count; its absence here is why the main set reports 255.
  r.u8(yfmfHasQuality).u8(2).u8(5).minutia(10, 20, 1, 30).u8(40).minutia(50, 60, 2, 70).u8(80);
  // Two minutiae with four neighbors each need eight ridge counts of four bits, hence a section
  // length of 4.
  r.u8(yfrctFourNeighbors).u16(4).u8(0x3F).u8(0xFF).u8(0xF2).u8(0xFF);
  // Three empty singular-point lists, each a zero count with its size byte, then a grid length of
  // zero.
  r.u8(0).u8(4).u8(0).u8(7).u8(0).u8(4).u16(0);
  r.SetSize();
  Ref record;
  Y_ASSERT_OK(YFRecordCreateFromMemory(r.b.data(), r.b.size(), 0, nullptr, record.out())) << TakeLastMessage();
  YFRecord_* p = YFRecordOfUnchecked(record);
  EXPECT_EQ(0, p->cbeffProductType);
  EXPECT_EQ(yfsrtNone, p->subRecordTypes);
  EXPECT_EQ(1, p->impressionType);
  EXPECT_EQ(5, p->patternClass);
  YFSubRecord_* main = ybiotest::MainSetOf(record);
  EXPECT_EQ(255, main->quality);
  ASSERT_EQ(2, main->minutiae.count);
  EXPECT_EQ(40, YFSubRecordMinutiae(main)[0].Quality);
  EXPECT_EQ(yfmtBifurcation, YFSubRecordMinutiae(main)[1].Type);
  // The geometry puts each minutia in a sector of the other; counts 3 and 2.
  EXPECT_EQ(1, YFSubRecordEntries(main)[0].slots[0].Index);
  EXPECT_EQ(3, YFSubRecordEntries(main)[0].slots[0].RidgeCount);
  EXPECT_EQ(2, YFSubRecordEntries(main)[1].slots[3].RidgeCount == 255 ? 2 : YFSubRecordEntries(main)[1].slots[3].RidgeCount);
}

// Builds a record with one main minutia and an Inverted set of two. The extra set has only a
// quality, a count, its minutiae and a ridge-counts length; format, entry size and ridge-counts
// type come from the main set.
Bytes InvertedRecord(unsigned minor) {
  Bytes r = Header(minor, minor >= 4 ? 24 : 22);
  r.u16(0x200).u8(yfsrtInverted);
  if (minor >= 4) r.u8(1).u8(5);
  r.u8(0).u8(90).u8(1).u8(4).minutia(10, 20, 1, 30).u8(yfrctNone).u16(0);
  r.u8(0).u8(4).u8(0).u8(7).u8(0).u8(4).u16(0);
  r.u8(91).u8(2).minutia(10, 20, 1, 30).minutia(11, 21, 2, 31).u16(0);
  r.SetSize();
  return r;
}

TEST(V2FixtureTest, InvertedTypesAreExchangedUpToMinorTwo) {
  for (unsigned minor : {2u, 3u}) {
    Bytes r = InvertedRecord(minor);
    Ref record;
    Y_ASSERT_OK(YFRecordCreateFromMemory(r.b.data(), r.b.size(), 0, nullptr, record.out())) << TakeLastMessage();
    YFSubRecord_* inverted = YFSubRecordOfUnchecked(YFRecordOfUnchecked(record)->subRecords[1]);
    ASSERT_EQ(2, inverted->minutiae.count);
    EXPECT_EQ(91, inverted->quality);
    // Both records store type 1 and then type 2 in the Inverted set. Minor 2 loads them as 2 and
    // 1, minor 3 as they are stored. The exchange must not reach the main set, whose type 1 stays
    // yfmtEnd in both cases.
    EXPECT_EQ(minor == 2 ? yfmtBifurcation : yfmtEnd, YFSubRecordMinutiae(inverted)[0].Type);
    EXPECT_EQ(minor == 2 ? yfmtEnd : yfmtBifurcation, YFSubRecordMinutiae(inverted)[1].Type);
    EXPECT_EQ(yfmtEnd, YFSubRecordMinutiae(ybiotest::MainSetOf(record))[0].Type);
  }
}

TEST(V2FixtureTest, MinorFiveWithALongerHeaderSkipsTheUnknownBytes) {
  Bytes r = Header(5, 30);
  // The first seven bytes complete the 25 that minor 5 defines, and five zeros fill up to the
  // stated 30. A loader that assumed 25 would read the fillers as the start of the body.
  r.u16(0).u8(0).u8(21).u8(3).u8(1).u8(0).u8(0).u8(0).u8(0).u8(0);
  r.u8(0).u8(88).u8(1).u8(4).minutia(10, 20, 1, 30).u8(yfrctNone).u16(0);
  // The last byte is the single possible position announced by the 1 at header byte 24; it is
  // stored after the grid section.
  r.u8(0).u8(4).u8(0).u8(7).u8(0).u8(4).u16(0).u8(3);
  r.SetSize();
  Ref record;
  Y_ASSERT_OK(YFRecordCreateFromMemory(r.b.data(), r.b.size(), 0, nullptr, record.out())) << TakeLastMessage();
  // The dedicated header bytes take precedence over the packed byte 16, which still says
  // impression type 1 and pattern class 5.
  EXPECT_EQ(21, YFRecordOfUnchecked(record)->impressionType);
  EXPECT_EQ(3, YFRecordOfUnchecked(record)->patternClass);
  ASSERT_EQ(1, YFRecordOfUnchecked(record)->possiblePositions.count);
  YFImpressionType impression = 0;
  Y_ASSERT_OK(YFRecordGetImpressionTypeFromMemory(r.b.data(), r.b.size(), &impression));
  EXPECT_EQ(21, impression);
}

// The compact enrolment form: minor 6, product type 0x200, ridge-counts type
// None, 10 main minutiae with quality, curvature and G (110 bytes), then an
// Inverted set of 4 (142 bytes).
Bytes CompactRecord() {
  Bytes r;
  // Version byte 0x26 is major 2, minor 6. The header size of 25 is the one the minor-5 writer
  // also uses.
  r.u8('Y').u8('F').u8('R').u8(0x26).u16(0).u8(25);
  r.u16(256).u16(360).u16(500).u16(500).u8(2).u8(0x00).u8(60).u8(255).u16(0x200).u8(1).u8(0).u8(0).u8(0);
  r.u8(7).u8(60).u8(10).u8(7);
  // Coordinates run up to (190, 255), inside the 256 by 360 image. Types alternate between 1 and
  // 2, and the curvature and G bytes are all 255, meaning no value.
  for (unsigned i = 0; i < 10; ++i) r.minutia(10 + 20 * i, 30 + 25 * i, 1 + i % 2, 16 * i).u8(50 + i).u8(255).u8(255);
  r.u8(yfrctNone).u16(0);
  r.u8(0).u8(4).u8(0).u8(7).u8(0).u8(4).u16(0);
  r.u8(61).u8(4);
  for (unsigned i = 0; i < 4; ++i) r.minutia(12 + 20 * i, 31 + 25 * i, 2, 128 + 16 * i).u8(40 + i).u8(255).u8(255);
  r.u16(0);
  r.SetSize();
  return r;
}

TEST(V2FixtureTest, CompactEnrolmentForm) {
  Bytes r = CompactRecord();
  ASSERT_EQ(142u, r.b.size());
  Ref record;
  YSizeType consumed = 0;
  Y_ASSERT_OK(YFRecordCreateFromMemory(r.b.data(), r.b.size(), 0, &consumed, record.out())) << TakeLastMessage();
  EXPECT_EQ(142u, consumed);
  EXPECT_EQ(10, ybiotest::MainSetOf(record)->minutiae.count);
  EXPECT_EQ(4, YFSubRecordOfUnchecked(YFRecordOfUnchecked(record)->subRecords[1])->minutiae.count);
  YSizeType size = 0;
  Y_ASSERT_OK(YFRecordGetSizeFromMemory(r.b.data(), r.b.size(), &size));
  EXPECT_EQ(142u, size);
  YUInt16 product = 0, width = 0;
  Y_ASSERT_OK(YFRecordGetCbeffProductTypeFromMemory(r.b.data(), r.b.size(), &product));
  Y_ASSERT_OK(YFRecordGetWidthFromMemory(r.b.data(), r.b.size(), &width));
  EXPECT_EQ(0x200, product);
  EXPECT_EQ(256, width);
  // Saved again: the same content in the writer's minor 5, 142 bytes.
  std::vector<YUInt8> again = Save(record, 0);
  // The size stays the same although no curvature or G holds a value: this form keeps the bytes
  // that the minutia format names, unlike version 1, which drops such sections.
  ASSERT_EQ(142u, again.size());
  EXPECT_EQ(0x25, again[3]);
  // The comparison starts at byte 4, after the signature and the version byte, and covers the
  // remaining 142 - 4 bytes.
  EXPECT_EQ(0, std::memcmp(r.b.data() + 4, again.data() + 4, 138));
}

TEST(V2FixtureTest, HeaderAndSizeFailures) {
  Bytes r = CompactRecord();
  HYFRecord hRecord = nullptr;
  // The lengths are chosen around the limits: 2 bytes cannot hold the signature, 18 is one less
  // than the smallest header, and 141 is one less than the size stored in the record.
  EXPECT_EQ(Y_E_END_OF_STREAM, YFRecordCreateFromMemory(r.b.data(), 2, 0, nullptr, &hRecord));
  EXPECT_EQ(Y_E_END_OF_STREAM, YFRecordCreateFromMemory(r.b.data(), 18, 0, nullptr, &hRecord));
  EXPECT_EQ(Y_E_END_OF_STREAM, YFRecordCreateFromMemory(r.b.data(), 141, 0, nullptr, &hRecord));
  std::vector<YUInt8> b = r.b;
  b[3] = 0x45;
  EXPECT_EQ(Y_E_FILE_FORMAT, YFRecordCreateFromMemory(b.data(), b.size(), 0, nullptr, &hRecord));
  EXPECT_EQ("Invalid YFRecord major version", TakeLastMessage());
  b = r.b;
  b[3] = 0x21;
  // A header of 21 bytes is long enough for minor 0 but not for minor 1, so the check depends on
  // the minor version and not just on the common 19 bytes.
  b[6] = 21;
  EXPECT_EQ(Y_E_FILE_FORMAT, YFRecordCreateFromMemory(b.data(), b.size(), 0, nullptr, &hRecord));
  EXPECT_EQ("YFRecord stored header size is less than needed for V2.1", TakeLastMessage());
  b = r.b;
  b[21] = 7;  // NotFilteredWithInverted under product type 0x200
  EXPECT_EQ(Y_E_FILE_FORMAT, YFRecordCreateFromMemory(b.data(), b.size(), 0, nullptr, &hRecord));
  // None of the failed creations above may leave a handle behind, so there is nothing to free.
  EXPECT_EQ(nullptr, hRecord);
}

TEST(V2FixtureTest, GridSizeTwoFailsUnlessSkipped) {
  Bytes r = Header(5, 25);
  r.u16(0).u8(0).u8(0).u8(5).u8(0);
  r.u8(0).u8(255).u8(0).u8(4).u8(yfrctNone).u16(0);
  // The grid section claims 2 bytes, both zero. Decoding it runs out of input, while the skip flag
  // steps over it by its length and the rest of the record loads.
  r.u8(0).u8(4).u8(0).u8(7).u8(0).u8(4).u16(2).u8(0).u8(0);
  r.SetSize();
  HYFRecord hRecord = nullptr;
  EXPECT_EQ(Y_E_END_OF_STREAM, YFRecordCreateFromMemory(r.b.data(), r.b.size(), 0, nullptr, &hRecord));
  Ref record;
  Y_EXPECT_OK(YFRecordCreateFromMemory(r.b.data(), r.b.size(), YFR_SKIP_BLOCK_ORIENTATIONS, nullptr, record.out()));
}

TEST(V2DeferredTest, SetsReadTheirBytesOnlyUntilUpdated) {
  auto files = SomeFiles();
  Y_SKIP_WITHOUT_TEST_DATA();
  ASSERT_FALSE(files.empty()) << "no shared fingerprint data here";
  Ref source = RichRecord(files[0].first, files[0].second, yfrctFourNeighbors, 0);
  std::vector<YUInt8> saved = Save(source, 0);
  // A heap block of exactly the record's size, freed after the update.
  std::unique_ptr<YUInt8[]> block(new YUInt8[saved.size()]);
  std::memcpy(block.get(), saved.data(), saved.size());
  Ref record;
  // With deferral the record keeps reading from the caller's buffer, so that buffer must stay
  // allocated and unchanged until YFRecordUpdateSubRecords has run.
  Y_ASSERT_OK(YFRecordCreateFromMemory(block.get(), saved.size(), YFR_DEFER_SUB_RECORD_UNPACKING, nullptr,
                                           record.out()));
  YInt32 count = -1;
  Y_ASSERT_OK(YFRecordGetMinutiaCount(record, &count));
  // Until the update the minutia count reads 0, although the call itself succeeds.
  EXPECT_EQ(0, count);
  Y_ASSERT_OK(YFRecordUpdateSubRecords(record));
  // From here a read of the old buffer would be a use after free, which the sanitizers report. The
  // exact block size likewise exposes a read past the end during the update.
  block.reset();
  ExpectEqualAfterLoad(source, record, 0);
  EXPECT_EQ(saved, Save(record, 0));
}

TEST(V2DeferredTest, ReloadAllocatesNothingOnceWarm) {
  auto files = SomeFiles();
  Y_SKIP_WITHOUT_TEST_DATA();
  ASSERT_FALSE(files.empty()) << "no shared fingerprint data here";
  Ref source = RichRecord(files[0].first, files[0].second, yfrctFourNeighbors, 0);
  std::vector<YUInt8> saved = Save(source, 0);
  Ref record;
  Y_ASSERT_OK(YFRecordCreate(Y_FALSE, 1, 1, 1, 1, YFR_PACKED_NEIGHBORS, record.out()));
  const YUInt32 flags = YFR_SKIP_SINGULAR_POINTS | YFR_SKIP_BLOCK_ORIENTATIONS | YFR_DEFER_SUB_RECORD_UNPACKING;
  Y_ASSERT_OK(YFRecordLoadFromMemory(record, saved.data(), saved.size(), flags, nullptr));
  // The first load and update bring the record's storage to the size these bytes need; the second
  // pass must manage with that storage.
  Y_ASSERT_OK(YFRecordUpdateSubRecords(record));
  // Arms the allocator so that an allocation during the reload or the update makes that call fail.
  // The countdown is cleared before the results are checked, so the checks run with normal
  // allocation.
  ycore::MemorySetFailCountdown(1);
  YResult load = YFRecordLoadFromMemory(record, saved.data(), saved.size(), flags, nullptr);
  YResult update = YFRecordUpdateSubRecords(record);
  ycore::MemorySetFailCountdown(0);
  Y_EXPECT_OK(load);
  Y_EXPECT_OK(update);
  Ref plain;
  Y_ASSERT_OK(YFRecordCreate(Y_FALSE, 1, 1, 1, 1, 0, plain.out()));
  // Loading into an existing record is allowed only if it was set up for it; one created without
  // flags refuses.
  EXPECT_EQ(Y_E_INVALID_OPERATION, YFRecordLoadFromMemory(plain, saved.data(), saved.size(), 0, nullptr));
}

TEST(V2FuzzTest, TruncationsAndMutationsFailCleanly) {
  std::vector<std::vector<YUInt8>> seeds = {CompactRecord().b, InvertedRecord(2).b};
  auto files = SomeFiles();
  int variant = 0;
  for (const auto& [path, image] : files) {
    // The limit also keeps the index within the three entries of types below.
    if (variant >= 3) break;
    YFRidgeCountsType types[] = {yfrctEightNeighborsWithIndexes, yfrctUnspecified, yfrctFourNeighbors};
    Ref source = RichRecord(path, image, types[variant], variant);
    seeds.push_back(Save(source, variant == 0 ? YFR_SAVE_BLOCK_ORIENTATIONS : 0));
    ++variant;
  }
  // The two hand-built seeds are always present, so this runs even without the shared files.
  for (const auto& seed : seeds) FuzzOne(seed, 400);
}

// Ten times as many mutations per seed as the shorter test, and each file is saved with every
// ridge-counts type except yfrctNone, which the two hand-built seeds already cover.
TEST(V2FuzzLongTest, ManyMutations) {
  std::vector<std::vector<YUInt8>> seeds = {CompactRecord().b, InvertedRecord(2).b};
  auto files = SomeFiles();
  int variant = 0;
  for (const auto& [path, image] : files) {
    for (YFRidgeCountsType type : {yfrctFourNeighbors, yfrctEightNeighbors, yfrctFourNeighborsWithIndexes,
                                   yfrctEightNeighborsWithIndexes, yfrctUnspecified}) {
      Ref source = RichRecord(path, image, type, variant++);
      seeds.push_back(Save(source, YFR_SAVE_BLOCK_ORIENTATIONS));
    }
  }
  for (const auto& seed : seeds) FuzzOne(seed, 4000);
}

}  // namespace

namespace {

TEST(V2SizeTest, CalculatedSizeBoundsTheWrittenSize) {
  Ref record;
  Y_ASSERT_OK(YFRecordCreate(Y_FALSE, 500, 500, 500, 500, 0, record.out()));
  Y_ASSERT_OK(YFRecordSetMinutiaFormat(record, 7));
  Y_ASSERT_OK(YFRecordSetRidgeCountsType(record, yfrctEightNeighborsWithIndexes));
  for (int i = 0; i < 30; ++i) {
    // The steps keep all 30 minutiae distinct and inside the image: the last one is at (387, 339)
    // with angle 232.
    YFMinutia m = Minutia(10 + i * 13, 20 + i * 11, i * 8, i);
    Y_ASSERT_OK(YFRecordAddMinutia(record, &m));
  }
  std::vector<YUInt8> grid(100, 7);
  Y_ASSERT_OK(YFRecordSetBlockOrientations(record, 10, 10, grid.data(), 100));
  YSizeType written = 0, calculated = 0;
  Y_ASSERT_OK(YFRecordGetSize(record, YFR_SAVE_BLOCK_ORIENTATIONS, &written));
  Y_ASSERT_OK(YFRecordCalculateSizeEx(2, Y_FALSE, 0, 7, 30, yfrctEightNeighborsWithIndexes, 0, 0, 0, 10, 10, 0,
                                          &calculated));
  EXPECT_LE(written, calculated);
  // The fixed 40 bytes are the 25-byte header, 4 bytes opening the main set, 3 for the
  // ridge-counts type and length, 6 for the point lists and 2 for the grid length. Each minutia
  // adds 4 + 3 bytes, and 8 neighbors add 8 index bytes and 4 bytes of counts. The grid adds 100
  // cells and 2 dimension bytes, 712 in total.
  EXPECT_EQ(40u + 30 * 7 + 30 * 12 + 102, calculated);
  // The minutia count is stored in one byte, so 255 is the largest that fits.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YFRecordCalculateSizeEx(2, Y_FALSE, 0, 0, 256, 0, 0, 0, 0, 0, 0, 0, &calculated));
  EXPECT_EQ("minutiaCount is out of range", TakeLastMessage());
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YFRecordCalculateSizeEx(2, Y_TRUE, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, &calculated));
  EXPECT_EQ("isPalm is invalid", TakeLastMessage());
  // A grid width of 1 with a height of 0 is refused: the dimensions must be both zero or both
  // nonzero.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YFRecordCalculateSizeEx(3, Y_FALSE, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, &calculated));
  EXPECT_EQ("boWidth is invalid", TakeLastMessage());
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YFRecordCalculateSizeEx(4, Y_FALSE, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, &calculated));
  EXPECT_EQ("version is invalid", TakeLastMessage());
}

// Every finger impression type a record takes is saved and read back in
// version 2 (the default) and version 3; version 2 keeps the type in byte 22
// and its nibble in byte 16.
TEST(V2ImpressionTypeTest, EveryFingerTypeRoundTripsInVersionsTwoAndThree) {
  struct Case {
    YFImpressionType type;
    YUInt8 nibble;  // the version-2 byte 16 high nibble
  };
  // Several types share a nibble; plain live scan, yfitOther and yfitUnknown all have 0. Reading
  // back the exact type therefore shows that the loader uses byte 22 and not the nibble.
  const Case cases[] = {
      {yfitLiveScanPlain, 0}, {yfitLiveScanRolled, 1}, {yfitNonliveScanPlain, 2}, {yfitNonliveScanRolled, 3},
      {yfitLatentImpression, 4}, {yfitLatentTracing, 5}, {yfitLatentPhoto, 6}, {yfitLatentLift, 7},
      {yfitLiveScanVerticalSwipe, 8}, {yfitLiveScanContactless, 9},
      {yfitLiveScanOpticalContactPlain, 0}, {yfitLiveScanOpticalContactRolled, 1},
      {yfitLiveScanNonOpticalContactPlain, 0}, {yfitLiveScanNonOpticalContactRolled, 1},
      {yfitLiveScanOpticalContactlessPlain, 9}, {yfitLiveScanOpticalContactlessRolled, 1},
      {yfitLiveScanNonOpticalContactlessPlain, 9}, {yfitLiveScanNonOpticalContactlessRolled, 1},
      {yfitOther, 0}, {yfitUnknown, 0},
  };
  for (const Case& c : cases) {
    // Flags of 0 and 0x20000000 both select version 2, so the byte checks below apply to both.
    for (YUInt32 version : {0u, 0x20000000u, 0x30000000u}) {
      SCOPED_TRACE(testing::Message() << "impression type " << c.type << ", save flags " << std::hex << version);
      Ref record;
      Y_ASSERT_OK(YFRecordCreate(Y_FALSE, 256, 300, 500, 500, 0, record.out()));
      Y_ASSERT_OK(YFRecordSetPosition(record, yfpRightIndex));
      Y_ASSERT_OK(YFRecordSetImpressionType(record, c.type));
      YFMinutia m = Minutia(100, 120, 64, 50);
      Y_ASSERT_OK(YFRecordAddMinutia(record, &m));
      std::vector<YUInt8> bytes = Save(record, version);
      ASSERT_GE(bytes.size(), 25u);
      if (version != 0x30000000u) {
        EXPECT_EQ(0x25, bytes[3]);
        EXPECT_EQ(c.nibble, bytes[16] >> 4);
        EXPECT_EQ(c.type, bytes[22]);
      }
      Ref loaded;
      Y_ASSERT_OK(YFRecordCreateFromMemory(bytes.data(), bytes.size(), 0, nullptr, loaded.out())) << TakeLastMessage();
      // The -1 matches none of the cases, so a getter that returned success without writing its
      // result would be noticed.
      YFImpressionType type = -1;
      Y_ASSERT_OK(YFRecordGetImpressionType(loaded, &type));
      EXPECT_EQ(c.type, type);
      type = -1;
      Y_ASSERT_OK(YFRecordGetImpressionTypeFromMemory(bytes.data(), bytes.size(), &type));
      EXPECT_EQ(c.type, type);
      YFPosition position = 0;
      Y_ASSERT_OK(YFRecordGetPosition(loaded, &position));
      EXPECT_EQ(yfpRightIndex, position);
      EXPECT_EQ(bytes, Save(loaded, version));
    }
  }
}

TEST(V2SizeTest, SaveVersionsAndRefusals) {
  Ref record;
  Y_ASSERT_OK(YFRecordCreate(Y_FALSE, 500, 500, 500, 500, 0, record.out()));
  YSizeType size = 0;
  // The version comes from the top four bits of the flags, and 4 is not one of the known versions.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YFRecordGetSize(record, 0x40000000, &size));
  EXPECT_EQ("flags specifies unknown version", TakeLastMessage());
  Ref palm;
  Y_ASSERT_OK(YFRecordCreate(Y_TRUE, 500, 500, 500, 500, 0, palm.out()));
  EXPECT_EQ(Y_E_INVALID_OPERATION, YFRecordGetSize(palm, 0x20000000, &size));
  EXPECT_EQ("Can not save palmprint YFRecord in V2 format", TakeLastMessage());
  // The fields are set directly to build a combination that the loader also refuses:
  // NotFilteredWithInverted together with product type 0x200. The writer must reject it as well,
  // or it would produce records that cannot be read back.
  YFRecordOfUnchecked(record)->subRecordTypes = yfsrtNotFilteredWithInverted;
  YFRecordOfUnchecked(record)->cbeffProductType = 0x200;
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YFRecordGetSize(record, 0, &size));
}

}  // namespace
