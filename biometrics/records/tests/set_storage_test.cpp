// Minutiae sets in their stored forms through the set operations: the header
// readers against what the record reader remembered, the unpackers of a
// deferred set against the record read at once, the set writers' bytes read
// back through the header readers and the unpackers, their refusals, the
// stored minutiae the unpackers judge, and sets whose record is gone.
#include "biometrics/records/records_internal.h"
#include "biometrics/records/tests/stored_form_support.h"
#include "biometrics/records/tests/test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using ybiotest::Expected;
using ybiotest::ExpectEqualAfterLoad;
using ybiotest::Minutia;
using ybiotest::Ref;
using ybiotest::Save;
using ytest::TakeLastMessage;
using Bytes = std::vector<YUInt8>;

// Builds records of six sets, saves them in the version-2 and version-3 stored forms, loads them
// with unpacking deferred and then drives the per-set header readers, unpackers and writers
// directly. A full header read leaves pointers into the byte buffer in the set's stored state and
// marks the set as not decoded; the unpacker of the same version turns that state into minutiae.
// So a header must have been read, by the record load or by ReadHeader, before Unpack is called,
// and the bytes it read must still be alive then.
constexpr YUInt32 kV2 = 0x20000000u;
constexpr YUInt32 kV3 = 0x30000000u;
// The values index subRecords and also enter the arithmetic of SetsRecord. The main set stays
// first: the header test wipes the record's minutia size before reading that set, and the
// version-2 sets after it depend on the size its header puts back.
constexpr YInt32 kStoredSets[] = {kYFSubRecordMain,  kYFSubRecordInverted, kYFSubRecordNotFiltered,
                                   kYFSubRecordNotFilteredInverted, kYFSubRecordLight, kYFSubRecordLightInverted};

// A record of all six sets whose minutiae use every field, with a table
// of ridge counts; a palm record also has coordinates beyond the finger limit.
Ref SetsRecord(bool palm, YFRidgeCountsType type, YFMinutiaFormat format = 7, YUInt16 size = 0) {
  Ref record;
  // Size 0 picks an image that holds all the generated points: coordinates stay below 900, or
  // below 4900 for the palm points moved by 4000.
  if (size == 0) size = palm ? 6000 : 1000;
  Y_EXPECT_OK(YFRecordCreate(palm ? Y_TRUE : Y_FALSE, size, size, 500, 500, 0, record.out()));
  Y_EXPECT_OK(YFRecordSetMinutiaFormat(record, format));
  Y_EXPECT_OK(YFRecordSetRidgeCountsType(record, type));
  YFRecord_* pRecord = YFRecordOfUnchecked(record);
  pRecord->cbeffProductType = 0x100;
  pRecord->subRecordTypes = yfsrtNotFilteredAndLightWithInverted;
  for (YInt32 k : kStoredSets) {
    HYFSubRecord hSet = pRecord->subRecords[k];
    // The number of minutiae depends on k, as do the X, angle and curvature below, so a set
    // decoded in place of another does not compare equal.
    for (int i = 0; i < 12 + k; ++i) {
      // In a palm record, minutiae 0, 3, 6 and so on move right by 4000, past the 2047 that a
      // finger X can reach. For i = 3 and k = 0 the X is 219 in a finger record and 4219 in a palm
      // record.
      int x = (i * 73 + k * 11) % 900 + (palm && i % 3 == 0 ? 4000 : 0);
      // The remainders keep the fields storable: quality stays within 0 to 100, because the
      // unpackers refuse 101, and type within 0 to 2. For i = 13 the quality is 104 % 101 = 3.
      YFMinutia m = Minutia(x, (i * 41 + 17) % 900, (i * 37 + k) & 0xFF, i * 8 % 101, static_cast<YFMinutiaType>(i % 3));
      // The cast wraps the curvature past 255: i = 14 with k = 0 gives 266, stored as 10.
      m.Curvature = static_cast<YUInt8>(i * 19 + k);
      m.G = static_cast<YUInt8>(200 - i);
      Y_EXPECT_OK(YFSubRecordAddMinutia(hSet, &m));
    }
    Y_EXPECT_OK(YFSubRecordSetQuality(hSet, static_cast<YUInt8>(60 + k)));
    YFSubRecord_* pSet = YFSubRecordOfUnchecked(hSet);
    YFNeighborEntry* entries = YFSubRecordEntries(pSet);
    for (YInt32 i = 0; i < pSet->neighbors.count; ++i) {
      for (YInt32 s = 0; s < entries[i].count; ++s) {
        // Slots with index -1 keep the ridge count they have. The others get 0 to 12, small enough
        // for the nibble form to hold unchanged; entry 11, slot 7 gets 18 % 13 = 5.
        if (entries[i].slots[s].Index != -1) entries[i].slots[s].RidgeCount = static_cast<YUInt8>((i + s) % 13);
      }
    }
  }
  // One of each singular point, as the record comparison expects.
  YFCore core{10, 20, -1};
  YFDelta delta{30, 40, 77, -1, -1};
  YFDoubleCore doubleCore{50, 60};
  Y_EXPECT_OK(YFRecordAddCore(record, &core));
  Y_EXPECT_OK(YFRecordAddDelta(record, &delta));
  Y_EXPECT_OK(YFRecordAddDoubleCore(record, &doubleCore));
  Y_EXPECT_OK(YFRecordAddPossiblePosition(record, palm ? yfpRightFullPalm : yfpRightThumb));
  // Ref takes over a handle without adding a reference, so the local one has to release it;
  // otherwise both would drop the same reference.
  return Ref(record.release());
}

// With YFR_DEFER_SUB_RECORD_UNPACKING the loaded sets point into bytes, so the caller must keep
// that vector alive and unchanged until the sets are decoded. A failing load is recorded as a test
// failure, but the function still returns to its caller.
Ref Load(const Bytes& bytes, YUInt32 flags) {
  Ref record;
  Y_EXPECT_OK(YFRecordCreateFromMemory(bytes.data(), bytes.size(), flags, nullptr, record.out()));
  return Ref(record.release());
}

// Reads the low byte first and needs four readable bytes at p. Each byte is widened before its
// shift, so a top byte of 0x80 or more does not run into the sign of an int. The bytes 2C 01 00 00
// give 300.
YUInt32 Word32(const YUInt8* p) {
  return static_cast<YUInt32>(p[0]) | static_cast<YUInt32>(p[1]) << 8 | static_cast<YUInt32>(p[2]) << 16 |
         static_cast<YUInt32>(p[3]) << 24;
}

// Where a stored set begins, found from where the record reader saw its
// minutiae: the version-3 header is 12 bytes as written; the version-2
// header has the quality (minor 2 and later), the count and, for the main
// set, the bytes per minutia.
YSizeType SetStart(const Bytes& bytes, const YFRecord_* pRecord, YInt32 k) {
  const YFSubRecord_* pSet = YFSubRecordOfUnchecked(pRecord->subRecords[k]);
  // The difference has a meaning only if pRecord was loaded from this very vector and the set's
  // stored state still points into it.
  YSizeType at = static_cast<YSizeType>(pSet->stored.pMinutiae - bytes.data());
  // Holds for headers of exactly 12 bytes: minutiae at offset 112 mean a set that starts at 100.
  if (pRecord->stored.majorVersion == 3) return at - 12;
  // Steps back over the count byte and then over the optional bytes. With minutiae at offset 50
  // and a minor version of 2 or later, the main set starts at 47 and another set at 48.
  return at - 1 - (pRecord->stored.minorVersion >= 2 ? 1 : 0) - (k == kYFSubRecordMain ? 1 : 0);
}

void ExpectSameMinutiae(YFSubRecord_* a, YFSubRecord_* b) {
  // A count mismatch ends this helper before the loop could index past the shorter array, but the
  // calling test goes on.
  ASSERT_EQ(a->minutiae.count, b->minutiae.count);
  EXPECT_EQ(a->quality, b->quality);
  for (YInt32 i = 0; i < a->minutiae.count; ++i) {
    // Compares the whole struct as bytes, so any padding would have to match as well as the
    // fields.
    EXPECT_EQ(0, std::memcmp(&YFSubRecordMinutiae(a)[i], &YFSubRecordMinutiae(b)[i], sizeof(YFMinutia))) << i;
  }
}

void ExpectSameNeighbors(YFSubRecord_* a, YFSubRecord_* b) {
  ASSERT_EQ(a->neighbors.count, b->neighbors.count);
  for (YInt32 i = 0; i < a->neighbors.count; ++i) {
    const YFNeighborEntry& ea = YFSubRecordEntries(a)[i];
    const YFNeighborEntry& eb = YFSubRecordEntries(b)[i];
    // Only the slots within count are compared, and in order: the same neighbours in other slots
    // count as a difference.
    ASSERT_EQ(ea.count, eb.count) << i;
    for (YInt32 s = 0; s < ea.count; ++s) {
      EXPECT_EQ(ea.slots[s].Index, eb.slots[s].Index) << i << ":" << s;
      EXPECT_EQ(ea.slots[s].RidgeCount, eb.slots[s].RidgeCount) << i << ":" << s;
    }
  }
}

YResult ReadHeader(int version, HYFSubRecord hSet, ycore::ByteCursor* pCursor, YSizeType total, YSizeType* pAccounted,
                   bool skip = false) {
  // The version-2 reader has no way to pass over a set, so skip is dropped there without notice;
  // callers leave out that combination themselves.
  return version == 2 ? YFSubRecordReadHeaderV2(hSet, pCursor, total, pAccounted)
                      : YFSubRecordReadHeaderV3(hSet, pCursor, total, pAccounted, skip ? Y_TRUE : Y_FALSE);
}

YResult Unpack(int version, HYFSubRecord hSet) {
  // Takes no bytes, because the unpacker works from the stored state that the last header read
  // left in the set. The version must match the one that state came from.
  return version == 2 ? YFSubRecordUnpackV2(hSet) : YFSubRecordUnpackV3(hSet);
}

// The stored forms the tests run through: version 2 holds finger
// coordinates only.
struct Form {
  const char* name;
  int version;
  bool palm;
};
constexpr Form kForms[] = {{"version 2", 2, false}, {"version 3", 3, false}, {"version 3 palm", 3, true}};

YUInt32 SaveFlags(const Form& form) { return form.version == 2 ? kV2 : kV3; }

// Read again over the stored bytes, each set's header gives the set the
// stored fields the record reader gave it, moves the cursor to the set's end
// and counts the set's bytes; with skip a version-3 header only passes over
// the set.  The sets then decode to the record that was saved.
TEST(SetStorageTest, HeaderReadersRememberWhatTheRecordReaderRemembers) {
  for (const Form& form : kForms) {
    for (YUInt32 loadFlags : {0u, static_cast<YUInt32>(YFR_SKIP_RIDGE_COUNTS)}) {
      SCOPED_TRACE(testing::Message() << form.name << ", load flags " << loadFlags);
      Ref source = SetsRecord(form.palm, yfrctEightNeighbors);
      Bytes bytes = Save(source, SaveFlags(form));
      Ref loaded = Load(bytes, loadFlags | YFR_DEFER_SUB_RECORD_UNPACKING);
      YFRecord_* pRecord = YFRecordOfUnchecked(loaded);
      ASSERT_EQ(form.version, pRecord->stored.majorVersion);
      // Record-wide values are kept aside because the main set's turn in the loop below overwrites
      // them in the record.
      const YFRidgeCountsType readType = pRecord->ridgeCountsType;
      const YUInt8 bytesPerMinutia = pRecord->stored.bytesPerMinutia;
      const YFRidgeCountsType storedType = pRecord->stored.ridgeCountsType;
      // Skipping ridge counts changes the type the record works with, not the stored one, which is
      // checked separately below.
      EXPECT_EQ((loadFlags & YFR_SKIP_RIDGE_COUNTS) ? yfrctNone : yfrctEightNeighbors, readType);
      for (YInt32 k : kStoredSets) {
        SCOPED_TRACE(testing::Message() << "set " << k);
        HYFSubRecord hSet = pRecord->subRecords[k];
        YFSubRecord_* pSet = YFSubRecordOfUnchecked(hSet);
        ASSERT_EQ(0, pSet->decoded);
        // A copy, not a reference: the header reader under test overwrites pSet->stored.
        const YFSubRecordStoredState remembered = pSet->stored;
        const YSizeType start = SetStart(bytes, pRecord, k);
        // Version 2 counts only the minutiae and the ridge-count block, not the header bytes.
        // Version 3 counts the whole set, whose size is the first word of its header.
        YSizeType used = remembered.minutiaeSize + remembered.ridgeCountsSize;
        if (form.version == 3) used = Word32(bytes.data() + start);
        // A version-2 set ends with its block, a version-3 set at its stored size.
        const YSizeType end = form.version == 2
                                  ? static_cast<YSizeType>(remembered.pRidgeCounts - bytes.data()) +
                                        remembered.ridgeCountsSize
                                  : start + used;
        // Passing over comes first, and the order matters: that pass leaves the stored state wiped
        // and decoded at 1, and only the full read after it restores what the final comparison
        // needs to decode the set.
        for (bool skip : {true, false}) {
          if (skip && form.version == 2) continue;
          // The state is emptied and decoded set to 1, the opposite of what a full read must
          // leave, so values that match afterwards can only have come from the reader.
          pSet->stored = YFSubRecordStoredState{};
          pSet->decoded = 1;
          // The record-wide fields are spoiled for the main set only. A version-2 header of
          // another set does not carry the minutia size and takes it from the record.
          if (k == kYFSubRecordMain) {
            pRecord->stored.bytesPerMinutia = 0;
            pRecord->stored.ridgeCountsType = yfrctNone;
            pRecord->ridgeCountsType = yfrctUnspecified;
          }
          ycore::ByteCursor cursor(bytes.data(), bytes.size());
          Y_ASSERT_OK(cursor.Seek(start));
          // The record has counted 5 bytes elsewhere; the space left is the same.
          YSizeType accounted = 5;
          // Total and accounted both grow by 5, so the reader still sees bytes.size() as the space
          // left, while a reader that overwrote accounted instead of adding to it would fail the
          // check below.
          Y_ASSERT_OK(ReadHeader(form.version, hSet, &cursor, bytes.size() + 5, &accounted, skip));
          EXPECT_EQ(end, cursor.Position());
          EXPECT_EQ(5 + used, accounted);
          if (skip) {
            // Passing over moves the cursor and the count but leaves the set as it was wiped
            // above.
            EXPECT_EQ(nullptr, pSet->stored.pMinutiae);
            EXPECT_EQ(1, pSet->decoded);
            continue;
          }
          EXPECT_EQ(0, pSet->decoded);
          EXPECT_EQ(remembered.quality, pSet->stored.quality);
          EXPECT_EQ(remembered.minutiaCount, pSet->stored.minutiaCount);
          EXPECT_EQ(remembered.pMinutiae, pSet->stored.pMinutiae);
          EXPECT_EQ(remembered.minutiaeSize, pSet->stored.minutiaeSize);
          EXPECT_EQ(remembered.pRidgeCounts, pSet->stored.pRidgeCounts);
          EXPECT_EQ(remembered.ridgeCountsSize, pSet->stored.ridgeCountsSize);
          if (k == kYFSubRecordMain && form.version == 2) {
            // The main set's header carries the record's minutia size and
            // ridge-counts type.
            EXPECT_EQ(bytesPerMinutia, pRecord->stored.bytesPerMinutia);
            EXPECT_EQ(yfrctEightNeighbors, pRecord->stored.ridgeCountsType);
            // With YFR_SKIP_RIDGE_COUNTS the two types differ: the stored one is eight neighbours,
            // the record's own is yfrctNone.
            EXPECT_EQ(readType, pRecord->ridgeCountsType);
          }
        }
        // A version-3 set header holds neither the minutia size nor the ridge-counts type, so
        // nothing has put back the wiped record fields. Without this the comparison at the end
        // would decode with a size of 0 and an unspecified type.
        if (k == kYFSubRecordMain && form.version == 3) {
          pRecord->stored.bytesPerMinutia = bytesPerMinutia;
          pRecord->stored.ridgeCountsType = storedType;
          pRecord->ridgeCountsType = readType;
        }
      }
      // The sets decoded here rest on the state written by the single header readers, not on the
      // one from the record load.
      ExpectEqualAfterLoad(source, loaded, loadFlags, form.version);
    }
  }
}

// A deferred set unpacked by the unpacker of its stored version holds the
// minutiae, quality and, after its update, the neighbour table of the same
// set read at once, under every option of the load.
TEST(SetStorageTest, UnpackersDecodeADeferredSetAsTheRecordReadAtOnce) {
  const YUInt32 loadFlags[] = {0, YFR_SKIP_QUALITIES | YFR_SKIP_CURVATURES, YFR_SKIP_GS, YFR_SKIP_RIDGE_COUNTS};
  for (const Form& form : kForms) {
    for (YFRidgeCountsType type : {yfrctFourNeighbors, yfrctEightNeighborsWithIndexes, yfrctUnspecified}) {
      Ref source = SetsRecord(form.palm, type);
      Bytes bytes = Save(source, SaveFlags(form));
      for (YUInt32 flags : loadFlags) {
        SCOPED_TRACE(testing::Message() << form.name << ", ridge counts " << type << ", load flags " << flags);
        // Both records come from the same bytes and differ only in the deferral flag, so any
        // difference between their sets comes from the path by which they were unpacked.
        Ref eager = Load(bytes, flags);
        Ref deferred = Load(bytes, flags | YFR_DEFER_SUB_RECORD_UNPACKING);
        for (YInt32 k : kStoredSets) {
          SCOPED_TRACE(testing::Message() << "set " << k);
          HYFSubRecord hSet = YFRecordOfUnchecked(deferred)->subRecords[k];
          HYFSubRecord hEager = YFRecordOfUnchecked(eager)->subRecords[k];
          // Shows that the load really left the set packed; otherwise the comparison would not
          // exercise the unpacker.
          EXPECT_EQ(0, YFSubRecordOfUnchecked(hSet)->minutiae.count);
          // No ReadHeader is needed first, since the deferred load has already filled the set's
          // stored state.
          Y_ASSERT_OK(Unpack(form.version, hSet));
          EXPECT_EQ(1, YFSubRecordOfUnchecked(hSet)->decoded);
          ExpectSameMinutiae(YFSubRecordOfUnchecked(hEager), YFSubRecordOfUnchecked(hSet));
          Y_ASSERT_OK(YFSubRecordUpdate(hSet));
          // The set read at once is updated too, so that both neighbour tables are compared in the
          // same condition.
          Y_ASSERT_OK(YFSubRecordUpdate(hEager));
          ExpectSameNeighbors(YFSubRecordOfUnchecked(hEager), YFSubRecordOfUnchecked(hSet));
        }
      }
    }
  }
}

// What the set writers write is the set as the record writer stores it, and
// it reads back through the header reader and the unpacker of a record of
// the same stored form as the set that was written.
TEST(SetStorageTest, WrittenSetsReadBackThroughTheHeaderReaderAndTheUnpacker) {
  for (const Form& form : kForms) {
    for (YFRidgeCountsType type : {yfrctNone, yfrctEightNeighbors, yfrctFourNeighborsWithIndexes}) {
      SCOPED_TRACE(testing::Message() << form.name << ", ridge counts " << type);
      Ref source = SetsRecord(form.palm, type);
      // The neighbour tables are passed to the measuring functions below by hand, so they are
      // brought up to date before both that and the save they are compared with.
      Y_ASSERT_OK(YFRecordUpdateSubRecords(source));
      Bytes stored = Save(source, SaveFlags(form));
      // Target lends its sets and its record-wide stored fields; the state of its sets is replaced
      // by what is read from the written bytes.
      Ref target = Load(stored, YFR_DEFER_SUB_RECORD_UNPACKING);
      YFRecord_* pTarget = YFRecordOfUnchecked(target);
      for (YInt32 k : kStoredSets) {
        SCOPED_TRACE(testing::Message() << "set " << k);
        HYFSubRecord hSource = YFRecordOfUnchecked(source)->subRecords[k];
        YFSubRecord_* pSource = YFSubRecordOfUnchecked(hSource);
        const YInt32 n = pSource->minutiae.count;
        const YFNeighborEntry* entries = type == yfrctNone ? nullptr : YFSubRecordEntries(pSource);
        Bytes written;
        if (form.version == 2) {
          YSizeType block = 0;
          // The block size measured here sizes the buffer and is also handed to the writer, so
          // both must use the same type and entries.
          Y_ASSERT_OK(YFSubRecordMeasureRidgeCounts(n, type, entries, Y_FALSE, &block));
          const YInt32 b = pTarget->stored.bytesPerMinutia;
          const bool main = k == kYFSubRecordMain;
          // Quality, count, for the main set the minutia size and ridge-counts type, the minutiae,
          // a two-byte block length and the block. A main set of 12 minutiae at 7 bytes with an
          // empty block takes 1 + 1 + 2 + 84 + 2 = 90 bytes, another set 88.
          written.resize(1 + 1 + (main ? 2 : 0) + static_cast<YSizeType>(n) * b + 2 + block);
          ycore::ByteWriter writer(written.data(), written.size());
          Y_ASSERT_OK(YFSubRecordWriteV2(hSource, &writer, b, Y_TRUE, Y_TRUE, Y_TRUE, type, block));
          ASSERT_EQ(written.size(), writer.Written());
        } else {
          YFSubRecordV3Sizes sizes{};
          YUInt64 total = 0;
          // Gives the size of the parts, which the writer takes over, and the total, which sizes
          // the buffer; the writer must then fill that buffer exactly.
          Y_ASSERT_OK(YFSubRecordMeasureV3(form.palm ? Y_TRUE : Y_FALSE, n, type, entries, &sizes, &total));
          written.resize(static_cast<YSizeType>(total));
          ycore::ByteWriter writer(written.data(), written.size());
          Y_ASSERT_OK(YFSubRecordWriteV3(hSource, &writer, Y_TRUE, Y_TRUE, Y_TRUE, type, sizes));
          ASSERT_EQ(written.size(), writer.Written());
        }
        const YSizeType start = SetStart(stored, pTarget, k);
        // Guards the iterators below: a slice past the end of stored would be undefined behaviour,
        // so the test stops here instead.
        ASSERT_LE(start + written.size(), stored.size());
        EXPECT_EQ(Bytes(stored.begin() + static_cast<std::ptrdiff_t>(start),
                        stored.begin() + static_cast<std::ptrdiff_t>(start + written.size())),
                  written);
        HYFSubRecord hSet = pTarget->subRecords[k];
        ycore::ByteCursor cursor(written.data(), written.size());
        YSizeType accounted = 0;
        // The space offered is exactly the set's own length, so a header that claims even one byte
        // more is refused. From here on the set points into written, which ends with this pass of
        // the loop, so it has to be unpacked before then.
        Y_ASSERT_OK(ReadHeader(form.version, hSet, &cursor, written.size(), &accounted));
        EXPECT_TRUE(cursor.AtEnd());
        // Counted: version 2 the minutiae and the block, version 3 the whole set.
        const YSizeType header = k == kYFSubRecordMain ? 6 : 4;
        EXPECT_EQ(form.version == 2 ? written.size() - header : written.size(), accounted);
        Y_ASSERT_OK(Unpack(form.version, hSet));
        YFSubRecord_* pSet = YFSubRecordOfUnchecked(hSet);
        ASSERT_EQ(n, pSet->minutiae.count);
        EXPECT_EQ(pSource->quality, pSet->quality);
        for (YInt32 i = 0; i < n; ++i) {
          // The comparison is with the minutia as the stored form is expected to give it back with
          // no load flags, not with the source minutia itself.
          YFMinutia e = Expected(YFSubRecordMinutiae(pSource)[i], 0, form.version);
          EXPECT_EQ(0, std::memcmp(&e, &YFSubRecordMinutiae(pSet)[i], sizeof e)) << i;
        }
        Y_ASSERT_OK(YFSubRecordUpdate(hSet));
        // The nibble form stops at 14; these ridge counts are below 13.
        if (type != yfrctNone) ExpectSameNeighbors(pSource, pSet);
      }
    }
  }
}

// Bytes of stored sets made by hand, for the header readers' checks.
Bytes V2Set(bool main, YUInt8 count, YUInt8 bytesPerMinutia, YUInt16 blockSize, YSizeType body,
            YFRidgeCountsType type = yfrctNone) {
  // The braces make a vector of two elements, quality 60 and the count. Minutiae and body are zero
  // bytes. The declared blockSize and the real body length are separate, so a header can promise
  // what does not follow. V2Set(false, 2, 7, 3, 3) has 2 + 14 + 2 + 3 = 21 bytes, of which a
  // reader counts 17.
  Bytes b = {60, count};
  if (main) b.push_back(bytesPerMinutia);
  // Outside the main set bytesPerMinutia is not written and only sets the length here, so it has
  // to equal the record's own minutia size.
  b.insert(b.end(), static_cast<YSizeType>(count) * bytesPerMinutia, 0);
  if (main) b.push_back(static_cast<YUInt8>(type));
  b.push_back(static_cast<YUInt8>(blockSize));
  b.push_back(static_cast<YUInt8>(blockSize >> 8));
  b.insert(b.end(), body, 0);
  return b;
}

// Writes a 12-byte header whatever headerSize says and does not reconcile the sizes. Body covers
// all that follows: in V3Set(32, 16, 1, 4, 20) it is 4 more header bytes, 8 for the minutia, 4 for
// the block and 4 trailing ones.
Bytes V3Set(YUInt32 setSize, YUInt8 headerSize, YUInt16 count, YUInt32 blockSize, YSizeType body) {
  Bytes b;
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<YUInt8>(setSize >> (8 * i)));
  b.push_back(headerSize);
  // The set's quality; the unpacker test expects to find this 70 again.
  b.push_back(70);
  b.push_back(static_cast<YUInt8>(count));
  b.push_back(static_cast<YUInt8>(count >> 8));
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<YUInt8>(blockSize >> (8 * i)));
  b.insert(b.end(), body, 0);
  return b;
}

// Every refusal of the header readers with its message, and the headers
// that pass: the space is what the record has left for the set.
TEST(SetStorageTest, HeaderReadersRefuseWhatDoesNotFit) {
  struct Case {
    const char* name;
    int version;
    bool palm;
    YInt32 set;
    Bytes bytes;
    YSizeType space;  // 0: the bytes given
    YResult code;
    // With nullptr the message is not checked; an empty string demands that the call leaves no
    // message.
    const char* message;
    YSizeType used;  // bytes counted on success
  };
  // The refused sizes miss by little. In version 2, two minutiae need 14 bytes of 13, and a
  // minutia with its block needs 12 of 11. In version 3, a set of 19 leaves 7 bytes after its
  // header for an 8-byte minutia, and a set of 24 leaves 4 for a block of 8. The version-2 header
  // cut short is given a space of 100, so that the cursor runs out before any space check can
  // refuse it.
  const Case cases[] = {
      {"v2 minutia size below the format's", 2, false, kYFSubRecordMain, V2Set(true, 1, 6, 0, 0), 0, Y_E_FILE_FORMAT,
       "YFRecord stored minutia size is less than expected", 0},
      {"v2 minutiae beyond the space", 2, false, kYFSubRecordMain, V2Set(true, 2, 7, 0, 0), 13, Y_E_FILE_FORMAT,
       "Invalid stored YFRecord size: no space for minutiae", 0},
      {"v2 block beyond the space", 2, false, kYFSubRecordMain, V2Set(true, 1, 7, 5, 5), 11, Y_E_FILE_FORMAT,
       "Invalid stored YFRecord size: no space for ridge counts", 0},
      {"v2 empty main set with an empty block", 2, false, kYFSubRecordMain, V2Set(true, 0, 7, 0, 0, yfrctFourNeighbors), 0, Y_OK,
       "", 0},
      {"v2 other set takes the record's minutia size", 2, false, kYFSubRecordInverted, V2Set(false, 2, 7, 3, 3), 0,
       Y_OK, "", 17},
      {"v2 header cut short", 2, false, kYFSubRecordMain, Bytes{60, 1}, 100, Y_E_END_OF_STREAM, nullptr, 0},
      {"v3 less than a header left", 3, false, kYFSubRecordMain, V3Set(12, 12, 0, 0, 0), 11, Y_E_FILE_FORMAT,
       "Invalid stored YFRecord size: no space for YFSubRecord header", 0},
      {"v3 header size 11", 3, false, kYFSubRecordMain, V3Set(12, 11, 0, 0, 0), 0, Y_E_FILE_FORMAT,
       "YFSubRecord stored header size is less than minimal possible value", 0},
      {"v3 set smaller than its header", 3, false, kYFSubRecordMain, V3Set(13, 14, 0, 0, 2), 0, Y_E_FILE_FORMAT,
       "YFSubRecord stored size is less than expected", 0},
      {"v3 set beyond the space", 3, false, kYFSubRecordInverted, V3Set(20, 12, 1, 0, 8), 19, Y_E_FILE_FORMAT,
       "Invalid stored YFRecord size: no space for YFSubRecord", 0},
      {"v3 finger set of 256 minutiae", 3, false, kYFSubRecordMain, V3Set(12 + 2048, 12, 256, 0, 2048), 0,
       Y_E_FILE_FORMAT, "Finger YFSubRecord has more than YFR_MAX_FINGER_MINUTIA_COUNT minutiae", 0},
      {"v3 palm set of 256 minutiae", 3, true, kYFSubRecordMain, V3Set(12 + 2048, 12, 256, 0, 2048), 0, Y_OK, "",
       12 + 2048},
      {"v3 minutiae beyond the set", 3, false, kYFSubRecordMain, V3Set(19, 12, 1, 0, 7), 0, Y_E_FILE_FORMAT,
       "Invalid stored YFSubRecord size: no space for minutiae", 0},
      {"v3 block beyond the set", 3, false, kYFSubRecordMain, V3Set(24, 12, 1, 8, 12), 0, Y_E_FILE_FORMAT,
       "Invalid stored YFSubRecord size: no space for ridge counts", 0},
      {"v3 longer header and bytes after the block", 3, false, kYFSubRecordLightInverted, V3Set(32, 16, 1, 4, 20), 0,
       Y_OK, "", 32},
  };
  Ref sources[2] = {SetsRecord(false, yfrctFourNeighbors), SetsRecord(true, yfrctFourNeighbors)};
  for (const Case& c : cases) {
    // A version-3 header read to pass over the set makes the same checks.
    for (bool skip : {false, true}) {
      if (skip && c.version == 2) continue;
      SCOPED_TRACE(testing::Message() << c.name << (skip ? ", passed over" : ""));
      // A new record is loaded for each run, because a successful header read changes the set and,
      // for a version-2 main set, the record too.
      Bytes stored = Save(sources[c.palm ? 1 : 0], c.version == 2 ? kV2 : kV3);
      Ref target = Load(stored, YFR_DEFER_SUB_RECORD_UNPACKING);
      HYFSubRecord hSet = YFRecordOfUnchecked(target)->subRecords[c.set];
      const YUInt8* pLoaded = YFSubRecordOfUnchecked(hSet)->stored.pMinutiae;
      ycore::ByteCursor cursor(c.bytes.data(), c.bytes.size());
      YSizeType accounted = 40;
      const YSizeType space = c.space != 0 ? c.space : c.bytes.size();
      // Discards any message left by the calls above, so that the text compared below belongs to
      // this header read alone.
      TakeLastMessage();
      // With 40 bytes already counted and a total of 40 + space, the reader has exactly space
      // left, and a success must add to the 40.
      ASSERT_EQ(c.code, ReadHeader(c.version, hSet, &cursor, 40 + space, &accounted, skip));
      if (c.message != nullptr) {
        EXPECT_EQ(c.message, TakeLastMessage());
      }
      // After a refusal, neither the cursor nor the count is checked.
      if (c.code != Y_OK) continue;
      EXPECT_EQ(40 + c.used, accounted);
      EXPECT_TRUE(cursor.AtEnd());
      EXPECT_EQ(0, YFSubRecordOfUnchecked(hSet)->decoded);
      if (skip) {
        // The set keeps what the record reader gave it.
        EXPECT_EQ(pLoaded, YFSubRecordOfUnchecked(hSet)->stored.pMinutiae);
      } else if (c.version == 3) {
        // The minutiae begin at the stored header size.
        EXPECT_EQ(c.bytes.data() + c.bytes[4], YFSubRecordOfUnchecked(hSet)->stored.pMinutiae);
      }
    }
  }
}

// One stored minutia the unpacker judges: the fields as decoded, or the
// refusal.  The sets come from records of the given minutia format loaded
// with the given options.
TEST(SetStorageTest, UnpackersJudgeStoredMinutiae) {
  struct Case {
    const char* name;
    int version;
    bool palm;
    YUInt16 size;  // 0: the record's usual size
    YFMinutiaFormat format;
    YUInt32 loadFlags;
    YInt32 set;
    YUInt8 minor;  // 0: as stored
    Bytes minutia;
    YResult code;
    // Looked at only when code is Y_OK, so the refused rows leave it empty.
    YFMinutia expected;
  };
  auto m = [](int x, int y, int angle, int type, int quality, int curvature, int g) {
    YFMinutia v{};
    v.X = static_cast<YUInt16>(x);
    v.Y = static_cast<YUInt16>(y);
    v.Angle = static_cast<YUInt8>(angle);
    v.Type = static_cast<YFMinutiaType>(type);
    v.Quality = static_cast<YUInt8>(quality);
    v.Curvature = static_cast<YUInt8>(curvature);
    v.G = static_cast<YUInt8>(g);
    return v;
  };
  // Version-2 words: X bits 21-31, Y bits 10-20, type bits 8-9, angle 0-7.
  auto w2 = [](YUInt32 x, YUInt32 y, YUInt32 type, YUInt32 angle, Bytes rest) {
    // The values are not masked, so X and Y must be below 2048 or they spill out of their bits.
    // For 300, 400, type 2 and angle 77 the word is 0x2586424D, stored as 4D 42 86 25; rest then
    // adds quality, curvature and G.
    YUInt32 word = x << 21 | y << 10 | type << 8 | angle;
    Bytes b = {static_cast<YUInt8>(word), static_cast<YUInt8>(word >> 8), static_cast<YUInt8>(word >> 16),
               static_cast<YUInt8>(word >> 24)};
    b.insert(b.end(), rest.begin(), rest.end());
    return b;
  };
  // Here the type travels in the top two bits of the X word, so the caller joins it in: 300 | 3 <<
  // 14 is 0xC12C, written as 2C C1.
  auto w3 = [](YUInt32 xWord, YUInt32 yWord, YUInt8 angle, YUInt8 quality, YUInt8 curvature, YUInt8 g) {
    return Bytes{static_cast<YUInt8>(xWord), static_cast<YUInt8>(xWord >> 8), static_cast<YUInt8>(yWord),
                 static_cast<YUInt8>(yWord >> 8), angle, quality, curvature, g};
  };
  // A dropped field is still judged, so quality 101 fails even when qualities are skipped, while a
  // valid dropped curvature reads as 255. X 1500 fits its 11 bits but not the 1000-wide image. X
  // 2048 fits the 4000-wide finger image, so only the finger limit refuses it. At minor version 2,
  // type 2 becomes 1 in the light inverted set but stays 2 in the main set.
  const Case cases[] = {
      {"v2 every field", 2, false, 0, 7, 0, kYFSubRecordMain, 0, w2(300, 400, 2, 77, {90, 12, 34}), Y_OK,
       m(300, 400, 77, 2, 90, 12, 34)},
      {"v2 curvature dropped", 2, false, 0, 7, YFR_SKIP_CURVATURES, kYFSubRecordMain, 0, w2(300, 400, 1, 77, {90, 12, 34}),
       Y_OK, m(300, 400, 77, 1, 90, 255, 34)},
      {"v2 quality 101 dropped still fails", 2, false, 0, 7, YFR_SKIP_QUALITIES, kYFSubRecordMain, 0,
       w2(300, 400, 1, 77, {101, 12, 34}), Y_E_FILE_FORMAT, {}},
      {"v2 type 3", 2, false, 0, 7, 0, kYFSubRecordMain, 0, w2(300, 400, 3, 77, {90, 12, 34}), Y_E_FILE_FORMAT, {}},
      {"v2 beyond the image", 2, false, 0, 7, 0, kYFSubRecordMain, 0, w2(1500, 400, 1, 77, {90, 12, 34}),
       Y_E_FILE_FORMAT, {}},
      {"v2 minor 2 light inverted set exchanges End", 2, false, 0, 7, 0, kYFSubRecordLightInverted, 2,
       w2(300, 400, 2, 77, {90, 12, 34}), Y_OK, m(300, 400, 77, 1, 90, 12, 34)},
      {"v2 minor 2 main set keeps Bifurcation", 2, false, 0, 7, 0, kYFSubRecordMain, 2, w2(300, 400, 2, 77, {90, 12, 34}),
       Y_OK, m(300, 400, 77, 2, 90, 12, 34)},
      {"v2 minor 5 inverted set keeps Bifurcation", 2, false, 0, 7, 0, kYFSubRecordInverted, 0,
       w2(300, 400, 2, 77, {90, 12, 34}), Y_OK, m(300, 400, 77, 2, 90, 12, 34)},
      {"v3 type Other", 3, false, 0, 7, 0, kYFSubRecordMain, 0, w3(300 | 3u << 14, 400, 77, 90, 12, 34), Y_OK,
       m(300, 400, 77, 3, 90, 12, 34)},
      {"v3 finger X 2048 in a wide image", 3, false, 4000, 7, 0, kYFSubRecordMain, 0, w3(2048, 400, 77, 90, 12, 34),
       Y_E_FILE_FORMAT, {}},
      {"v3 palm X 2048", 3, true, 0, 7, 0, kYFSubRecordMain, 0, w3(2048, 400, 77, 90, 12, 34), Y_OK,
       m(2048, 400, 77, 0, 90, 12, 34)},
      {"v3 Y word bit 14", 3, true, 0, 7, 0, kYFSubRecordMain, 0, w3(300, 400 | 1u << 14, 77, 90, 12, 34),
       Y_E_FILE_FORMAT, {}},
      {"v3 curvature 200 not stored", 3, false, 0, yfmfHasQuality | yfmfHasG, 0, kYFSubRecordMain, 0,
       w3(300, 400, 77, 90, 200, 34), Y_E_FILE_FORMAT, {}},
      {"v3 quality not stored must be 0", 3, false, 0, yfmfHasCurvature, 0, kYFSubRecordMain, 0,
       w3(300, 400, 77, 1, 12, 255), Y_E_FILE_FORMAT, {}},
      {"v3 curvature dropped", 3, false, 0, 7, YFR_SKIP_CURVATURES, kYFSubRecordInverted, 0, w3(300, 400, 77, 90, 12, 34),
       Y_OK, m(300, 400, 77, 0, 90, 255, 34)},
      {"v3 quality 101 dropped still fails", 3, false, 0, 7, YFR_SKIP_QUALITIES, kYFSubRecordMain, 0,
       w3(300, 400, 77, 101, 12, 34), Y_E_FILE_FORMAT, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The source has no ridge counts, so the hand-made set can have an empty block. Its format and
    // image size reach the unpacker through the record loaded below.
    Ref source = SetsRecord(c.palm, yfrctNone, c.format, c.size);
    Bytes stored = Save(source, c.version == 2 ? kV2 : kV3);
    Ref target = Load(stored, c.loadFlags | YFR_DEFER_SUB_RECORD_UNPACKING);
    YFRecord_* pTarget = YFRecordOfUnchecked(target);
    // Changed before the header is read, since the header's layout depends on it. The values used
    // are 2 or later because V2Set writes a quality byte, which older minor versions do not have.
    if (c.minor != 0) pTarget->stored.minorVersion = c.minor;
    Bytes set;
    if (c.version == 2) {
      set = V2Set(c.set == kYFSubRecordMain, 1, pTarget->stored.bytesPerMinutia, 0, 0);
      // Checked before the copy: a longer minutia would overwrite the block length or run past the
      // buffer.
      ASSERT_EQ(pTarget->stored.bytesPerMinutia, c.minutia.size());
      // The minutia follows quality and count, and in the main set also the minutia size, hence
      // offset 3 or 2.
      std::memcpy(set.data() + (c.set == kYFSubRecordMain ? 3 : 2), c.minutia.data(), c.minutia.size());
    } else {
      set = V3Set(20, 12, 1, 0, 8);
      std::memcpy(set.data() + 12, c.minutia.data(), c.minutia.size());
    }
    HYFSubRecord hSet = pTarget->subRecords[c.set];
    ycore::ByteCursor cursor(set.data(), set.size());
    YSizeType accounted = 0;
    // The header must pass in the refused cases too, which pins the refusal on the unpacker.
    Y_ASSERT_OK(ReadHeader(c.version, hSet, &cursor, set.size(), &accounted));
    ASSERT_EQ(c.code, Unpack(c.version, hSet));
    YFSubRecord_* pSet = YFSubRecordOfUnchecked(hSet);
    if (c.code != Y_OK) {
      // A refused minutia leaves the set marked as not decoded.
      EXPECT_EQ(0, pSet->decoded);
      continue;
    }
    EXPECT_EQ(1, pSet->decoded);
    // The set's own quality as V2Set and V3Set write it, separate from the quality of the minutia.
    EXPECT_EQ(c.version == 2 ? 60 : 70, pSet->quality);
    ASSERT_EQ(1, pSet->minutiae.count);
    const YFMinutia& got = YFSubRecordMinutiae(pSet)[0];
    EXPECT_EQ(c.expected.X, got.X);
    EXPECT_EQ(c.expected.Y, got.Y);
    EXPECT_EQ(c.expected.Angle, got.Angle);
    EXPECT_EQ(c.expected.Type, got.Type);
    EXPECT_EQ(c.expected.Quality, got.Quality);
    EXPECT_EQ(c.expected.Curvature, got.Curvature);
    EXPECT_EQ(c.expected.G, got.G);
  }
}

// A NULL set is refused with its message; a set whose record is gone has
// no stored state to read and fails with -3.
TEST(SetStorageTest, NullSetsAndSetsWithoutTheirRecord) {
  // Version-3 bytes serve both versions here, because each call has to fail before it reads any of
  // them.
  Bytes bytes = V3Set(12, 12, 0, 0, 0);
  ycore::ByteCursor cursor(bytes.data(), bytes.size());
  YSizeType accounted = 0;
  for (int version : {2, 3}) {
    EXPECT_EQ(Y_E_ARGUMENT_NULL, ReadHeader(version, nullptr, &cursor, bytes.size(), &accounted));
    EXPECT_EQ("hSubRecord is NULL", TakeLastMessage());
    EXPECT_EQ(Y_E_ARGUMENT_NULL, Unpack(version, nullptr));
    EXPECT_EQ("hSubRecord is NULL", TakeLastMessage());
  }
  for (int version : {2, 3}) {
    Bytes stored = Save(SetsRecord(false, yfrctNone), version == 2 ? kV2 : kV3);
    Ref record = Load(stored, YFR_DEFER_SUB_RECORD_UNPACKING);
    HYObject hSet = YFRecordOfUnchecked(record)->subRecords[kYFSubRecordInverted];
    EXPECT_GT(YObjectRef(hSet), 0);  // the new count
    // Ref adopts the reference just added, so the set outlives the record and is let go at the end
    // of the pass.
    Ref set(hSet);
    // Drops the test's reference to the record while the set is still held.
    record.reset();
    EXPECT_EQ(Y_E_NULL_OBJECT_REFERENCE, ReadHeader(version, set, &cursor, bytes.size(), &accounted));
    EXPECT_EQ(Y_E_NULL_OBJECT_REFERENCE, Unpack(version, set));
    // The cursor and the count are shared by all the calls, so these checks also show that the
    // calls with a NULL set consumed nothing.
    EXPECT_EQ(0u, cursor.Position());
    EXPECT_EQ(0u, accounted);
  }
}

}  // namespace
