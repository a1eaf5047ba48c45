// Tests of the record-list templates: the stored form and its reader against
// hand-made headers (header sizes, stored sizes, versions, palm and finger
// kinds, bare records, limits), the template objects of the four modalities
// with .xyt finger and palm records and hand-built voice, iris and face
// records (save, load, first record only, references, clones, editing), and
// truncated and mutated templates under the sanitizers.
#include "biometrics/records/records_internal.h"
#include "biometrics/records/tests/modality_builders.h"
#include "biometrics/records/tests/stored_form_support.h"
#include "biometrics/records/tests/test_support.h"
#include "testing/shared.h"
#include "testing/test_data.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using ytest::TakeLastMessage;
using ybiotest::Minutia;
using ybiotest::Ref;
using ybiotest::FingerRecord;
using ybiotest::PalmRecord;
using ybiotest::Save;

// A stored template assembled by hand.
std::vector<YUInt8> Assemble(const char* magic, const std::vector<std::vector<YUInt8>>& records, int headerSize = 10,
                             int version = 0x10, int extraSize = 0) {
  // The stored form has the three letters at bytes 0 to 2, the version at 3, the total size at 4
  // to 7, the header size at 8 and the record count at 9. Ten bytes are therefore the shortest
  // full header.
  std::vector<YUInt8> out = {static_cast<YUInt8>(magic[0]), static_cast<YUInt8>(magic[1]),
                             static_cast<YUInt8>(magic[2]), static_cast<YUInt8>(version)};
  size_t total = static_cast<size_t>(headerSize) + static_cast<size_t>(extraSize);
  for (const auto& r : records) total += r.size();
  // The lowest byte goes first: a 12-byte header with records of 20 and 30 bytes gives 62, stored
  // as 3E 00 00 00.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<YUInt8>(total >> (8 * i)));
  out.push_back(static_cast<YUInt8>(headerSize));
  // The count has a single byte, so 255 is the largest number of records it can tell; 256 would be
  // written as 0.
  out.push_back(static_cast<YUInt8>(records.size()));
  // The resize pads or cuts the ten bytes just written. A header size of 12 adds two filler bytes
  // before the first record, while 9 cuts off the count byte and lets the first record start at
  // offset 9.
  out.resize(static_cast<size_t>(headerSize), 0xAB);
  for (const auto& r : records) out.insert(out.end(), r.begin(), r.end());
  out.insert(out.end(), static_cast<size_t>(extraSize), 0);  // counted by the stored size, held by no record
  return out;
}

// The outputs of one reader call. The start values 2 and -1 differ from what the tests expect of a
// successful read, so an output the reader left unwritten makes a comparison fail. The arrays have
// 256 slots, enough for any count a one-byte field can hold.
struct Read {
  YResult result;
  YBoolean palm = 2;
  YUInt16 version = 0;
  YUInt32 size = 0;
  YUInt8 headerSize = 0;
  YInt32 count = -1;
  const void* records[256] = {};
  YSizeType sizes[256] = {};
};

// With walk false both arrays are null and the reader stops at the header, so faults inside the
// records go unreported. With walk true the returned record pointers point into bytes, which must
// therefore outlive the result.
Read ReadF(const std::vector<YUInt8>& bytes, bool walk = true) {
  Read r;
  r.result = YFTemplateReadRecords(bytes.data(), bytes.size(), &r.palm, &r.version, &r.size, &r.headerSize, &r.count,
                                   walk ? r.records : nullptr, walk ? r.sizes : nullptr);
  return r;
}

TEST(TemplateFormatTest, EmptyTemplateAndLongerHeader) {
  std::vector<YUInt8> empty(10);
  YSizeType size = 0;
  // A count of zero is accepted with null record and size arrays; the buffer of ten bytes is
  // exactly the header.
  Y_ASSERT_OK(YFTemplateWriteRecords(Y_FALSE, 0, nullptr, nullptr, empty.data(), empty.size(), &size));
  EXPECT_EQ((std::vector<YUInt8>{'Y', 'F', 'T', 0x10, 10, 0, 0, 0, 10, 0}), empty);
  Read r = ReadF(empty);
  Y_ASSERT_OK(r.result);
  EXPECT_EQ(0, r.count);
  EXPECT_EQ(Y_FALSE, r.palm);
  Y_EXPECT_OK(YFTemplateCheck(empty.data(), empty.size()));

  std::vector<YUInt8> a = FingerRecord(3), b = FingerRecord(5);
  // Two filler bytes follow the ten known ones. A reader that assumed a ten-byte header instead of
  // using the stored size would look for the first record two bytes too early.
  std::vector<YUInt8> longer = Assemble("YFT", {a, b}, 12);
  r = ReadF(longer);
  Y_ASSERT_OK(r.result) << TakeLastMessage();
  EXPECT_EQ(longer.data() + 12, r.records[0]);
  EXPECT_EQ(a.size(), r.sizes[0]);
  EXPECT_EQ(longer.data() + 12 + a.size(), r.records[1]);
  EXPECT_EQ(12 + a.size() + b.size(), r.size);
  Y_EXPECT_OK(YFTemplateCheck(longer.data(), longer.size()));
  // Trailing data is ignored; missing data is not.
  std::vector<YUInt8> trailing = longer;
  // The stored size decides where the template ends, so seven more bytes lie outside it and change
  // neither the read nor the check.
  trailing.insert(trailing.end(), 7, 0xCC);
  Y_EXPECT_OK(ReadF(trailing).result);
  Y_EXPECT_OK(YFTemplateCheck(trailing.data(), trailing.size()));
  // One byte fewer than the stored size promises is reported as an end of stream, which keeps
  // incomplete data apart from data of a wrong format.
  std::vector<YUInt8> cut(longer.begin(), longer.end() - 1);
  EXPECT_EQ(Y_E_END_OF_STREAM, ReadF(cut).result);
}

// One damaged or unusual template and what is expected of it. A null message means that the text
// is not compared, and the read result is expected of YFTemplateCheck as well.
struct FormatCase {
  const char* name;
  std::vector<YUInt8> bytes;
  YResult read;            // full read
  const char* message;     // of the full read
  YResult header;          // header-only read
};

// Each case runs through the full read, the header-only read and the check. Where the read and
// header results differ, the fault lies in the records or in how their sizes add up, which only
// the walk over the records can find.
TEST(TemplateFormatTest, ReaderChecksAndMessages) {
  // The top four bits of the flags choose the record version, so 0x30000000 gives a version-3
  // record and 0x10000000 a version-1 record.
  std::vector<YUInt8> finger = FingerRecord(4), palm = PalmRecord(4), v3finger = FingerRecord(4, 0x30000000u);
  std::vector<YUInt8> v1 = FingerRecord(4, 0x10000000u);
  const FormatCase cases[] = {
      {"header size 9", Assemble("YFT", {finger}, 9), Y_E_FILE_FORMAT,
       "YFTemplate stored header size is less than minimal possible value", Y_E_FILE_FORMAT},
      {"stored size past header and records", Assemble("YFT", {finger}, 10, 0x10, 3), Y_E_FILE_FORMAT,
       "YFTemplate size is greater than expected", Y_OK},
      {"version 2", Assemble("YFT", {finger}, 10, 0x20), Y_E_FILE_FORMAT, "Invalid YFTemplate version",
       Y_E_FILE_FORMAT},
      {"finger record in a palm template", Assemble("YPT", {finger}), Y_E_FILE_FORMAT,
       "Palm YFTemplate contains finger YFRecord or vice versa", Y_OK},
      {"palm record in a finger template", Assemble("YFT", {palm}), Y_E_FILE_FORMAT,
       "Palm YFTemplate contains finger YFRecord or vice versa", Y_OK},
      {"version-3 finger record in a finger template", Assemble("YFT", {v3finger}), Y_OK, nullptr, Y_OK},
      {"version-1 record alone", v1, Y_E_FILE_FORMAT, "Invalid YFTemplate format identifier", Y_E_FILE_FORMAT},
      {"a voice template", Assemble("YST", {}), Y_E_FILE_FORMAT, "Invalid YFTemplate format identifier",
       Y_E_FILE_FORMAT},
      {"record magic broken", [&] {
         // The record starts at offset 10, so byte 11 is the second of its own magic letters; the
         // template header stays intact and the header-only read still succeeds.
         auto t = Assemble("YFT", {finger});
         t[11] = 'X';
         return t;
       }(),
       Y_E_FILE_FORMAT, "YFTemplate record is not a YFRecord", Y_OK},
      {"no room for a record header", Assemble("YFT", {std::vector<YUInt8>(finger.begin(), finger.begin() + 18)}),
       Y_E_FILE_FORMAT, "Invalid stored YFTemplate size: no space for YFRecord header", Y_OK},
      {"record larger than its room", [&] {
         // The record keeps its own size at its offset 4. Raising it by one makes the record claim
         // a byte more than the template has left. Only the low byte is replaced, which works as
         // long as the addition does not carry into the next one.
         auto t = Assemble("YFT", {finger});
         t[10 + 4] = static_cast<YUInt8>(finger.size() + 1);
         return t;
       }(),
       Y_E_FILE_FORMAT, "Invalid stored YFTemplate size: no space for YFRecord", Y_OK},
      {"stored size below the header", [&] {
         // All four size bytes are set so that the total is exactly 9, one below the header size
         // of 10. Both numbers are in the header, so the header-only read fails too.
         auto t = Assemble("YFT", {finger});
         t[4] = 9;
         t[5] = t[6] = t[7] = 0;
         return t;
       }(),
       Y_E_FILE_FORMAT, "YFTemplate stored size is less than expected", Y_E_FILE_FORMAT},
  };
  for (const FormatCase& c : cases) {
    // The full read comes first and its message is taken at once, because the calls below can fail
    // as well and leave messages of their own.
    Read full = ReadF(c.bytes);
    EXPECT_EQ(c.read, full.result) << c.name;
    if (c.message != nullptr) {
      EXPECT_EQ(c.message, TakeLastMessage()) << c.name;
    }
    EXPECT_EQ(c.header, ReadF(c.bytes, false).result) << c.name;
    EXPECT_EQ(c.read, YFTemplateCheck(c.bytes.data(), c.bytes.size())) << c.name;
  }
  // The stored-size case passes the header-only queries.
  std::vector<YUInt8> padded = Assemble("YFT", {finger}, 10, 0x10, 3);
  YSizeType size = 0;
  YInt32 count = 0;
  Y_EXPECT_OK(YFTemplateGetSizeFromMemory(padded.data(), padded.size() + 0, &size));
  // The three extra bytes count towards the stored size although no record holds them, so a buffer
  // one byte short is already incomplete.
  EXPECT_EQ(Y_E_END_OF_STREAM, YFTemplateGetSizeFromMemory(padded.data(), padded.size() - 1, &size));
  Y_EXPECT_OK(YFTemplateGetRecordCountFromMemory(padded.data(), padded.size(), &count));
  EXPECT_EQ(1, count);
  // Minor versions read; the kind function has its own message.
  std::vector<YUInt8> minor = Assemble("YFT", {finger}, 10, 0x1F);
  // The version byte holds the major number in its high four bits and the minor in its low four.
  // The reader spreads them over two bytes: 0x1F becomes 0x010F, major 1 and minor 15.
  EXPECT_EQ(0x010F, ReadF(minor).version);
  std::vector<YUInt8> major2 = Assemble("YFT", {finger}, 10, 0x20);
  // Both outputs may be null here, so the call serves as a plain test of the header.
  EXPECT_EQ(Y_E_FILE_FORMAT, YFTemplateGetStoredKind(major2.data(), major2.size(), nullptr, nullptr));
  EXPECT_EQ("Invalid YFTemplate major version", TakeLastMessage());
  // Four to nine bytes of "YFT": the header does not fit.
  for (size_t n = 4; n <= 9; ++n) {
    // From four bytes on the letters and the version are present and valid, so the answer must
    // concern the length and not the format identifier.
    YBoolean palmFlag = Y_FALSE;
    EXPECT_EQ(Y_E_END_OF_STREAM, YFTemplateGetStoredKind(minor.data(), n, nullptr, nullptr)) << n;
    EXPECT_EQ(Y_E_END_OF_STREAM, YFTemplateIsPalmFromMemory(minor.data(), n, &palmFlag)) << n;
    EXPECT_EQ(Y_E_END_OF_STREAM, YFTemplateGetRecordCountFromMemory(minor.data(), n, &count)) << n;
  }
}

// A single record without a template header is read as a template of one, and the outputs tell the
// two forms apart.
TEST(TemplateFormatTest, BareRecordsAndKinds) {
  std::vector<YUInt8> palm = PalmRecord(6);
  Read r = ReadF(palm);
  Y_ASSERT_OK(r.result) << TakeLastMessage();
  EXPECT_EQ(Y_TRUE, r.palm);
  EXPECT_EQ(1, r.count);
  // There is no header to skip, so the record pointer is the start of the buffer itself.
  EXPECT_EQ(palm.data(), r.records[0]);
  EXPECT_EQ(palm.size(), r.sizes[0]);
  // A version and a header size of 0 mark a bare record; a real template has a header of at least
  // ten bytes.
  EXPECT_EQ(0, r.version);
  EXPECT_EQ(0, r.headerSize);
  YBoolean isPalm = Y_FALSE, isRecord = Y_FALSE;
  Y_ASSERT_OK(YFTemplateGetStoredKind(palm.data(), palm.size(), &isPalm, &isRecord));
  EXPECT_EQ(Y_TRUE, isPalm);
  EXPECT_EQ(Y_TRUE, isRecord);
  // The matcher's road: a bare version-2 record with trailing bytes.
  std::vector<YUInt8> finger = FingerRecord(9);
  std::vector<YUInt8> longer = finger;
  longer.resize(finger.size() + 5);
  r = ReadF(longer);
  Y_ASSERT_OK(r.result);
  // For a bare record the two sizes mean different things: the entry in sizes covers the whole
  // buffer with its five trailing bytes, while size is what the record itself stores. Code that
  // takes one for the other works only when nothing trails.
  EXPECT_EQ(longer.size(), r.sizes[0]);
  EXPECT_EQ(finger.size(), r.size);
  EXPECT_EQ(Y_FALSE, r.palm);
}

TEST(TemplateFormatTest, SizeCalculationLimits) {
  // There are 256 valid entries, so in the calls with one record too many the count alone is at
  // fault and no element is missing.
  std::vector<YSizeType> sizes(256, 19);
  YSizeType size = 0;
  Y_EXPECT_OK(YFTemplateCalculateSize(Y_FALSE, 255, sizes.data(), &size));
  // The ten-byte header and 255 records of 19 bytes make 10 + 4845 = 4855.
  EXPECT_EQ(10u + 255 * 19, size);
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YFTemplateCalculateSize(Y_FALSE, 256, sizes.data(), &size));
  EXPECT_EQ("recordCount is greater than YFT_MAX_RECORD_COUNT", TakeLastMessage());
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YETemplateCalculateSize(-1, sizes.data(), &size));
  EXPECT_EQ("recordCount is less than zero", TakeLastMessage());
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YLTemplateCalculateSize(256, sizes.data(), &size));
  EXPECT_EQ("recordCount is greater than YLT_MAX_RECORD_COUNT", TakeLastMessage());
  // The smallest record differs by family. A finger record of 19 bytes was accepted above and 18
  // is refused, as it is for YS, while YE accepts 16 and YL accepts 15.
  YSizeType small[1] = {18};
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YFTemplateCalculateSize(Y_FALSE, 1, small, &size));
  EXPECT_EQ("One of arRecordSizes elements is less than minimal possible value", TakeLastMessage());
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YSTemplateCalculateSize(1, small, &size));
  small[0] = 16;
  Y_EXPECT_OK(YETemplateCalculateSize(1, small, &size));
  small[0] = 15;
  Y_EXPECT_OK(YLTemplateCalculateSize(1, small, &size));
  // The sum is 0x100000010, which 32 bits would wrap to 16. The total has to fit the four size
  // bytes of the header, so the calculation must notice the overflow instead of returning a tiny
  // size.
  YSizeType huge[2] = {0xFFFFFFF0u, 0x20};
  EXPECT_EQ(Y_E_OVERFLOW, YLTemplateCalculateSize(2, huge, &size));
  EXPECT_EQ("YLTemplate size is greater than Y_UINT_MAX", TakeLastMessage());
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YFTemplateCalculateSize(Y_FALSE, 1, nullptr, &size));
  EXPECT_EQ("arRecordSizes is NULL", TakeLastMessage());
}

// The arguments change one step at a time, so each refusal has a single cause, and the last call
// shows that the same record is written once nothing is wrong.
TEST(TemplateFormatTest, WriterRefusals) {
  std::vector<YUInt8> finger = FingerRecord(4), palm = PalmRecord(4);
  std::vector<YUInt8> out(200);
  YSizeType size = 0;
  const void* records[1] = {finger.data()};
  YSizeType sizes[1] = {finger.size()};
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YFTemplateWriteRecords(Y_TRUE, 1, records, sizes, out.data(), out.size(), &size));
  EXPECT_EQ("One of arPRecords elements specifies finger YFRecord in palm YFTemplate or vice versa", TakeLastMessage());
  // The size passed in must equal the record's stored size exactly. The writer does not treat an
  // excess as trailing bytes, unlike the reader with a bare record.
  sizes[0] = finger.size() + 1;
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YFTemplateWriteRecords(Y_FALSE, 1, records, sizes, out.data(), out.size(), &size));
  EXPECT_EQ("One of arRecordSizes elements value is not equal to corresponding YFRecord stored size", TakeLastMessage());
  records[0] = nullptr;
  sizes[0] = finger.size();
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YFTemplateWriteRecords(Y_FALSE, 1, records, sizes, out.data(), out.size(), &size));
  EXPECT_EQ("One of arpRecords elements is NULL", TakeLastMessage());
  // The palm record replaces the finger record from here on. The YE writer refuses it because of
  // what the record bytes say they are, although pointer and size agree.
  records[0] = palm.data();
  sizes[0] = palm.size();
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YETemplateWriteRecords(1, records, sizes, out.data(), out.size(), &size));
  EXPECT_EQ("One of arpRecords elements does not specify a YERecord", TakeLastMessage());
  // Twenty bytes cannot hold any one-record finger or palm template, since the header and the
  // smallest record already need 10 + 19 = 29.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YFTemplateWriteRecords(Y_TRUE, 1, records, sizes, out.data(), 20, &size));
  EXPECT_EQ("bufferSize is insufficient", TakeLastMessage());
  Y_ASSERT_OK(YFTemplateWriteRecords(Y_TRUE, 1, records, sizes, out.data(), out.size(), &size));
  EXPECT_EQ(0, std::memcmp(out.data(), "YPT", 3));
  // The check gets the written size and not the 200 bytes of the buffer, so it also shows that the
  // writer reported a complete template.
  Y_EXPECT_OK(YFTemplateCheck(out.data(), size));
}

// ---- Template objects ----------------------------------------------------------------------

std::vector<YUInt8> SaveObject(HYObject h, YUInt32 flags) {
  // Size and save must be asked with the same flags, because flags such as YT_FIRST_RECORD_ONLY
  // change how much is written. The comparison at the end holds the library to its own announced
  // size.
  YSizeType size = 0;
  Y_EXPECT_OK(YObjectGetSize(h, flags, &size)) << TakeLastMessage();
  std::vector<YUInt8> bytes(size);
  YSizeType written = 0;
  Y_EXPECT_OK(YObjectSaveToMemory(h, bytes.data(), bytes.size(), flags, &written)) << TakeLastMessage();
  EXPECT_EQ(size, written);
  return bytes;
}

TEST(TemplateObjectTest, XytFingersAndPalmsRoundTrip) {
  auto files = ybiotest::SomeFiles();
  Y_SKIP_WITHOUT_TEST_DATA();
  ASSERT_FALSE(files.empty()) << "no shared fingerprint data here";
  Ref fingers, palms;
  Y_ASSERT_OK(YFTemplateCreate(Y_FALSE, 0, fingers.out()));
  Y_ASSERT_OK(YFTemplateCreate(Y_TRUE, 0, palms.out()));
  std::vector<std::vector<YUInt8>> fingerBytes;
  int variant = 0;
  for (const auto& [path, image] : files) {
    Ref record = ybiotest::RichRecord(path, image, yfrctEightNeighborsWithIndexes, variant++);
    // The record is saved with flags 0, the same as the template later on; otherwise the byte
    // comparison between the two would not hold.
    fingerBytes.push_back(Save(record, 0));
    Y_ASSERT_OK(YFTemplateAddRecord(fingers, record, nullptr));
    HYObject hPalm = nullptr;
    // The counter was already raised when the finger record was made, so the first file gives
    // PalmRecord(11), the next PalmRecord(12), and the palm records differ from each other.
    std::vector<YUInt8> palm = PalmRecord(10 + variant);
    // With flags 0 the returned handle is only lent by the template, so the loop does not release
    // it.
    Y_ASSERT_OK(YFTemplateAddRecordFromMemory(palms, palm.data(), palm.size(), 0, nullptr, &hPalm));
  }
  std::vector<YUInt8> stored = SaveObject(fingers, 0);
  // The saved template is the header and the records' own saved bytes.
  std::vector<YUInt8> expected = Assemble("YFT", fingerBytes);
  EXPECT_EQ(expected, stored);
  Ref loaded;
  YSizeType size = 0;
  Y_ASSERT_OK(YFTemplateCreateFromMemory(stored.data(), stored.size(), 0, &size, loaded.out()));
  EXPECT_EQ(stored.size(), size);
  // Saving the loaded template again and comparing all bytes covers every stored field at once,
  // including those that have no getter in this test.
  EXPECT_EQ(stored, SaveObject(loaded, 0));
  std::vector<YUInt8> palmStored = SaveObject(palms, 0);
  EXPECT_EQ(0, std::memcmp(palmStored.data(), "YPT", 3));
  Ref palmLoaded;
  Y_ASSERT_OK(YFTemplateCreateFromMemory(palmStored.data(), palmStored.size(), 0, nullptr, palmLoaded.out()));
  YBoolean isPalm = Y_FALSE;
  Y_ASSERT_OK(YFTemplateIsPalm(palmLoaded, &isPalm));
  EXPECT_EQ(Y_TRUE, isPalm);
  EXPECT_EQ(palmStored, SaveObject(palmLoaded, 0));
  // Record versions through the top bits of the flags.
  YSizeType ignored = 0;
  // The version bits apply to every record in the template, and version 1 is refused already when
  // the size is asked for, before a buffer exists.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YObjectGetSize(fingers, 0x10000000u, &ignored));
  EXPECT_EQ("flags specify V1 for YFRecord", TakeLastMessage());
  std::vector<YUInt8> asV3 = SaveObject(fingers, 0x30000000u);
  // Byte 13 is the version byte of the first record, ten header bytes and three magic letters in;
  // 0x30 is major version 3.
  EXPECT_EQ(0x30, asV3[13]);
  Y_EXPECT_OK(YFTemplateCheck(asV3.data(), asV3.size()));
}

TEST(TemplateObjectTest, FirstRecordOnlyAndLimits) {
  Ref t;
  Y_ASSERT_OK(YFTemplateCreate(Y_FALSE, 0, t.out()));
  std::vector<YUInt8> r[3] = {FingerRecord(2), FingerRecord(3), FingerRecord(4)};
  for (auto& bytes : r) {
    HYObject h = nullptr;
    Y_ASSERT_OK(YFTemplateAddRecordFromMemory(t, bytes.data(), bytes.size(), 0, nullptr, &h));
  }
  std::vector<YUInt8> first = SaveObject(t, YT_FIRST_RECORD_ONLY);
  // The length fits the header and the first of the three records, so the flag keeps the record at
  // index 0 and drops the others.
  EXPECT_EQ(10 + r[0].size(), first.size());
  EXPECT_EQ(1, first[9]);
  std::vector<YUInt8> all = SaveObject(t, 0);
  Ref one;
  YSizeType size = 0;
  Y_ASSERT_OK(YFTemplateCreateFromMemory(all.data(), all.size(), YT_FIRST_RECORD_ONLY, &size, one.out()));
  // Although one record is built, the reported size covers all three. A caller can use it to step
  // past the whole template in a longer buffer.
  EXPECT_EQ(all.size(), size);
  YInt32 count = 0;
  Y_ASSERT_OK(YFTemplateGetRecordCount(one, &count));
  EXPECT_EQ(1, count);

  // The 256th record is refused; the template keeps 255.
  Ref full;
  Y_ASSERT_OK(YETemplateCreate(0, full.out()));
  // The loop fills the template to 255 records, the most the one-byte count can express.
  for (int i = 0; i < 255; ++i) {
    HYObject h = nullptr;
    Y_ASSERT_OK(YETemplateAddNewRecord(full, 4, 4, 0, &h));
  }
  HYObject h = nullptr;
  EXPECT_EQ(Y_E_INVALID_OPERATION, YETemplateAddNewRecord(full, 4, 4, 0, &h));
  EXPECT_EQ("YETemplate already contains YET_MAX_RECORD_COUNT records", TakeLastMessage());
  // The handle was null before the call, so this shows that a refused add hands out nothing that
  // would need a release.
  EXPECT_EQ(nullptr, h);
  Y_ASSERT_OK(YETemplateGetRecordCount(full, &count));
  EXPECT_EQ(255, count);
}

TEST(TemplateObjectTest, KindsReferencesAndEditing) {
  // A finger record in a palm template enters, sizes, and fails to save.
  Ref palm;
  Y_ASSERT_OK(YFTemplateCreate(Y_TRUE, 0, palm.out()));
  HYObject hLent = nullptr;
  Y_ASSERT_OK(YFTemplateAddNewRecord(palm, 500, 500, 500, 500, 0, &hLent));  // a palm record: fine
  Ref finger;
  Y_ASSERT_OK(YFRecordCreate(Y_FALSE, 400, 400, 500, 500, 0, finger.out()));
  // Adding does not compare the record's kind with the template's, and neither does the size query
  // below. The mismatch surfaces only when the writer runs, with the same message as for raw
  // records.
  Y_ASSERT_OK(YFTemplateAddRecord(palm, finger, nullptr));
  YSizeType size = 0;
  Y_EXPECT_OK(YObjectGetSize(palm, 0, &size));
  std::vector<YUInt8> out(size);
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YObjectSaveToMemory(palm, out.data(), out.size(), 0, &size));
  EXPECT_EQ("One of arPRecords elements specifies finger YFRecord in palm YFTemplate or vice versa", TakeLastMessage());

  // Lent and owned handles; a NULL entry.
  Ref faces;
  Y_ASSERT_OK(YLTemplateCreate(0, faces.out()));
  HYObject hOwned = nullptr;
  Y_ASSERT_OK(YLTemplateAddNewRecord(faces, YT_ADD_RETURNS_REFERENCE, &hOwned));
  Ref owned(hOwned);  // released by the test: the caller's own reference
  Y_ASSERT_OK(YLTemplateAddNewRecord(faces, 0, &hLent));  // lent: not released
  // A null record is accepted as an entry. The list is now the owned record, the lent one and the
  // null, at indexes 0, 1 and 2.
  Y_ASSERT_OK(YLTemplateAddRecord(faces, nullptr, nullptr));
  // The handle starts as an arbitrary non-null address, so the null found afterwards proves that
  // the call wrote it.
  HYObject hGot = reinterpret_cast<HYObject>(&size);
  Y_ASSERT_OK(YLTemplateGetRecord(faces, 2, &hGot));
  EXPECT_EQ(nullptr, hGot);
  // A template with a null entry can be edited but not sized, and so not saved either.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YObjectGetSize(faces, 0, &size));
  EXPECT_EQ("hObject is NULL", TakeLastMessage());
  // The entries behind move down: the lent record is now at 0 and the null at 1. The removed
  // record stays alive through the test's own reference and can be put back below.
  Y_ASSERT_OK(YLTemplateRemoveRecordAt(faces, 0));
  // The raw getter adds no reference, so there is nothing to release here. The lent handle is
  // still valid because the template still holds its record.
  Y_ASSERT_OK(YLTemplateGetRecordRaw(faces, 0, &hGot));
  EXPECT_EQ(hLent, hGot);
  // Two entries are left, so index 2 is one past the end; setting replaces an entry and does not
  // append.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YLTemplateSetRecord(faces, 2, hLent));
  Y_ASSERT_OK(YLTemplateSetRecord(faces, 1, owned));
  Y_ASSERT_OK(YLTemplateGetRecord(faces, 1, &hGot));
  EXPECT_EQ(owned.get(), hGot);
  // The plain getter, unlike the raw one, returned a reference of its own, and without this
  // release the record would leak.
  YObjectUnref(hGot);

  // A deep clone of a palm template outlives its source.
  Ref clone;
  {
    // The source lives in this inner block only and is released at its end, so the checks after it
    // run on the clone alone.
    Ref source;
    Y_ASSERT_OK(YFTemplateCreate(Y_TRUE, 0, source.out()));
    std::vector<YUInt8> a = PalmRecord(3), b = PalmRecord(5);
    Y_ASSERT_OK(YFTemplateAddRecordFromMemory(source, a.data(), a.size(), 0, nullptr, &hLent));
    Y_ASSERT_OK(YFTemplateAddRecordFromMemory(source, b.data(), b.size(), 0, nullptr, &hLent));
    Y_ASSERT_OK(YObjectClone(source, clone.out()));
    HYObject hSourceRecord = nullptr, hCloneRecord = nullptr;
    Y_ASSERT_OK(YFTemplateGetRecordRaw(source, 0, &hSourceRecord));
    Y_ASSERT_OK(YFTemplateGetRecordRaw(clone, 0, &hCloneRecord));
    // Different handles at the same index show that the records were copied and not shared.
    EXPECT_NE(hSourceRecord, hCloneRecord);
    EXPECT_EQ(SaveObject(source, 0), SaveObject(clone, 0));
  }
  YBoolean isPalm = Y_FALSE;
  Y_ASSERT_OK(YFTemplateIsPalm(clone, &isPalm));
  EXPECT_EQ(Y_TRUE, isPalm);
  YInt32 count = 0;
  Y_ASSERT_OK(YFTemplateGetRecordCount(clone, &count));
  EXPECT_EQ(2, count);
  Y_EXPECT_OK(YObjectGetSize(clone, 0, &size));
}

TEST(TemplateObjectTest, VoiceIrisAndFaceTemplates) {
  // The fixed seed gives the same voice frame on every run.
  std::mt19937 random(5);
  ybiotest::VoiceLayout layout;
  layout.frames = {ybiotest::RandomFrame(random, 24, 6)};
  std::vector<YUInt8> voice = ybiotest::VoiceBytes(layout);
  std::vector<YUInt8> iris = ybiotest::IrisFullAndSmall();
  std::vector<YUInt8> face = ybiotest::FaceBytes(3, 2, 24);
  // The calls of one family behind common signatures, so that one loop tests three families. The
  // YF create call takes a palm flag as well and would not fit the create pointer.
  struct Kind {
    const char* magic;
    std::vector<YUInt8> record;
    YResult (*create)(YUInt32, HYObject*);
    YResult (*addFromMemory)(HYObject, const void*, YSizeType, YUInt32, YSizeType*, HYObject*);
    YResult (*createFromMemory)(const void*, YSizeType, YUInt32, YSizeType*, HYObject*);
    YResult (*check)(const void*, YSizeType);
    YResult (*count)(const void*, YSizeType, YInt32*);
  };
  const Kind kinds[] = {
      {"YST", voice, YSTemplateCreate, YSTemplateAddRecordFromMemory, YSTemplateCreateFromMemory, YSTemplateCheck,
       YSTemplateGetRecordCountFromMemory},
      {"YET", iris, YETemplateCreate, YETemplateAddRecordFromMemory, YETemplateCreateFromMemory, YETemplateCheck,
       YETemplateGetRecordCountFromMemory},
      {"YLT", face, YLTemplateCreate, YLTemplateAddRecordFromMemory, YLTemplateCreateFromMemory, YLTemplateCheck,
       YLTemplateGetRecordCountFromMemory},
  };
  for (const Kind& k : kinds) {
    Ref t;
    Y_ASSERT_OK(k.create(0, t.out()));
    // The same record is added twice. Duplicates are kept as separate entries, so the expected
    // form below lists it twice.
    for (int i = 0; i < 2; ++i) {
      HYObject h = nullptr;
      Y_ASSERT_OK(k.addFromMemory(t, k.record.data(), k.record.size(), 0, nullptr, &h)) << k.magic << TakeLastMessage();
    }
    std::vector<YUInt8> stored = SaveObject(t, 0);
    // The records must come out byte for byte as they went in, so the builders have to produce
    // exactly the form that the library itself writes.
    EXPECT_EQ(Assemble(k.magic, {k.record, k.record}), stored) << k.magic;
    Y_EXPECT_OK(k.check(stored.data(), stored.size())) << k.magic;
    YInt32 count = 0;
    Y_EXPECT_OK(k.count(stored.data(), stored.size(), &count));
    EXPECT_EQ(2, count);
    Ref loaded;
    Y_ASSERT_OK(k.createFromMemory(stored.data(), stored.size(), 0, nullptr, loaded.out())) << k.magic;
    EXPECT_EQ(stored, SaveObject(loaded, 0)) << k.magic;
    // A bare record is a template of one.
    Y_EXPECT_OK(k.count(k.record.data(), k.record.size(), &count));
    EXPECT_EQ(1, count);
    // The wrong family's data is refused by name.
    std::vector<YUInt8> other = Assemble(std::string(k.magic) == "YST" ? "YET" : "YST", {});
    EXPECT_EQ(Y_E_FILE_FORMAT, k.check(other.data(), other.size()));
    EXPECT_EQ(std::string("Invalid ") + (k.magic[1] == 'S' ? "YS" : k.magic[1] == 'E' ? "YE" : "YL") +
                  "Template format identifier",
              TakeLastMessage());
  }
}

// Every truncation and seeded mutations of saved templates: each ends in
// success or a clean failure, with nothing leaked.
TEST(TemplateFuzzTest, TruncationsAndMutationsFailCleanly) {
  std::vector<std::vector<YUInt8>> seeds = {
      Assemble("YFT", {FingerRecord(5), FingerRecord(3, 0x30000000u)}), Assemble("YPT", {PalmRecord(4)}),
      Assemble("YET", {ybiotest::IrisFullAndSmall()}), Assemble("YLT", {ybiotest::FaceBytes(3, 2, 24)}),
      PalmRecord(3)};
  // Every input goes to all three families whichever one it came from, and the results are
  // ignored. The run counts as good when the sanitizers see no bad access and no leak.
  auto run = [](const std::vector<YUInt8>& bytes) {
    // Each input gets a fresh heap block instead of the vector's own storage, whose pointer may be
    // null when it is empty; the added byte gives the empty input a block too.
    std::unique_ptr<YUInt8[]> block(new YUInt8[bytes.size() + 1]);
    if (!bytes.empty()) std::memcpy(block.get(), bytes.data(), bytes.size());
    Read r;
    YFTemplateReadRecords(block.get(), bytes.size(), &r.palm, &r.version, &r.size, &r.headerSize, &r.count, nullptr,
                          nullptr);
    YFTemplateReadRecords(block.get(), bytes.size(), &r.palm, &r.version, &r.size, &r.headerSize, &r.count, r.records,
                          r.sizes);
    YFTemplateCheck(block.get(), bytes.size());
    YETemplateCheck(block.get(), bytes.size());
    YLTemplateCheck(block.get(), bytes.size());
    // Both load modes run, and a handle is released only after success. It is reset to null in
    // between, so that no family sees the handle of the one before.
    for (YUInt32 flags : {0u, static_cast<YUInt32>(YT_FIRST_RECORD_ONLY)}) {
      HYObject h = nullptr;
      if (Y_SUCCEEDED(YFTemplateCreateFromMemory(block.get(), bytes.size(), flags, nullptr, &h))) YObjectUnref(h);
      h = nullptr;
      if (Y_SUCCEEDED(YETemplateCreateFromMemory(block.get(), bytes.size(), flags, nullptr, &h))) YObjectUnref(h);
      h = nullptr;
      if (Y_SUCCEEDED(YLTemplateCreateFromMemory(block.get(), bytes.size(), flags, nullptr, &h))) YObjectUnref(h);
    }
    ycore::ErrorClearLast();
  };
  // A fixed seed makes any failing mutation repeatable.
  std::mt19937 random(11);
  for (const auto& seed : seeds) {
    // The lengths run from 0 to one below the full size, so each of these inputs lacks at least
    // one byte.
    for (size_t n = 0; n < seed.size(); ++n) run(std::vector<YUInt8>(seed.begin(), seed.begin() + static_cast<long>(n)));
    // In a template these offsets are the version, the two low size bytes, the header size and the
    // count, then the version and the two low size bytes of the first record. In the bare record
    // they fall inside the record itself.
    const size_t hot[] = {3, 4, 5, 8, 9, 13, 14, 15};
    for (int i = 0; i < 300; ++i) {
      std::vector<YUInt8> bytes = seed;
      // Even rounds hit one of the offsets above and odd rounds any byte; the remainder keeps both
      // inside the seed. Every round starts from a fresh copy, so exactly one byte is rewritten
      // and damage does not pile up.
      size_t at = i % 2 == 0 ? hot[random() % 8] % bytes.size() : random() % bytes.size();
      bytes[at] = static_cast<YUInt8>(random());
      run(bytes);
    }
  }
}

}  // namespace
