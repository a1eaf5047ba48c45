// Tests of the face record: the four header layouts, the subrecord cap, the
// stored size against the bytes present, the first-subrecord option, reloads
// of a reusable record across subrecord sizes, capped clones and the bound on
// the declared subrecords.
#include "biometrics/records/records_internal.h"
#include "biometrics/records/tests/modality_builders.h"
#include "biometrics/records/tests/test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using ybiotest::FaceBytes;
using ytest::TakeLastMessage;
using ybiotest::Ref;

std::vector<YUInt8> Subrecord(HYObject hRecord, YInt32 i) {
  const YLRecord_* p = YLRecordOfUnchecked(hRecord);
  const YUInt8* data = static_cast<const YUInt8*>(YLRecordSubrecord(p, i));
  return std::vector<YUInt8>(data, data + p->subrecordSize);
}

TEST(LRecordTest, HeaderLayoutsOfEveryMinorVersion) {
  struct Case {
    int minor;
    YUInt8 attribute1;
    YInt16 attribute3, attribute4;
  };
  // Attributes 3 and 4 keep the record's values when the minor lacks them.
  const Case cases[] = {{0, 255, 0, 0}, {1, 33, 0, 0}, {2, 33, -16, 0}, {3, 33, -16, 57}};
  for (const Case& c : cases) {
    std::vector<YUInt8> stored = FaceBytes(c.minor, 3, 10);
    Ref record;
    YSizeType size = 0;
    Y_ASSERT_OK(YLRecordCreateFromMemory(stored.data(), stored.size(), 0, &size, record.out())) << c.minor;
    EXPECT_EQ(stored.size(), size);
    const YLRecord_* p = YLRecordOfUnchecked(record);
    EXPECT_EQ(c.attribute1, p->attribute1) << c.minor;
    EXPECT_EQ(4, p->attribute2);
    EXPECT_EQ(c.attribute3, p->attribute3) << c.minor;
    EXPECT_EQ(c.attribute4, p->attribute4) << c.minor;
    EXPECT_EQ(10u, p->subrecordSize);
    ASSERT_EQ(3, YLRecordSubrecordCount(p));
    EXPECT_EQ(std::vector<YUInt8>(stored.end() - 20, stored.end() - 10), Subrecord(record, 1));
    YUInt8 attribute1 = 0;
    Y_ASSERT_OK(YLRecordGetAttribute1FromMemory(stored.data(), stored.size(), &attribute1));
    EXPECT_EQ(c.attribute1, attribute1);
    YInt16 attribute3 = 1;
    Y_ASSERT_OK(YLRecordGetAttribute3FromMemory(stored.data(), stored.size(), &attribute3));
    EXPECT_EQ(c.attribute3, attribute3);
  }
}

TEST(LRecordTest, MinorOneKeepsTwentyFiveSubrecords) {
  std::vector<YUInt8> stored = FaceBytes(1, 30, 4);
  Ref record;
  YSizeType size = 0;
  Y_ASSERT_OK(YLRecordCreateFromMemory(stored.data(), stored.size(), 0, &size, record.out()));
  EXPECT_EQ(25, YLRecordSubrecordCount(YLRecordOfUnchecked(record)));
  EXPECT_EQ(stored.size(), size);
}

// A record of more than 25 subrecords (read from minor 0) saves at minor 0,
// which every reader takes whole, while its attributes are those a minor-0
// read gives; with other attributes the save is refused rather than read
// short; 25 subrecords stay at minor 3.
TEST(LRecordTest, MoreThanTwentyFiveSubrecordsSaveWhole) {
  struct Case {
    int count;
    YUInt8 attribute1;
    YInt16 attribute3, attribute4;
    YResult result;
    YUInt8 version;
  };
  const Case cases[] = {
      {26, 255, 0, 0, Y_OK, 0x30},
      {255, 255, 0, 0, Y_OK, 0x30},
      {25, 255, 0, 0, Y_OK, 0x33},
      {30, 33, 0, 0, Y_E_INVALID_ARGUMENT, 0},
      {30, 255, -16, 0, Y_E_INVALID_ARGUMENT, 0},
      {30, 255, 0, 57, Y_E_INVALID_ARGUMENT, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " subrecords, attributes " << int(c.attribute1) << " "
                                    << c.attribute3 << " " << c.attribute4);
    std::vector<YUInt8> stored = FaceBytes(0, c.count, 6);
    Ref record;
    Y_ASSERT_OK(YLRecordCreateFromMemory(stored.data(), stored.size(), 0, nullptr, record.out()));
    ASSERT_EQ(c.count, YLRecordSubrecordCount(YLRecordOfUnchecked(record)));
    Y_ASSERT_OK(YLRecordSetAttribute1(record, c.attribute1));
    Y_ASSERT_OK(YLRecordSetAttribute3(record, c.attribute3));
    YLRecordOfUnchecked(record)->attribute4 = c.attribute4;
    YSizeType size = 0;
    ASSERT_EQ(c.result, YLRecordGetSize(record, 0, &size));
    if (c.result != Y_OK) {
      EXPECT_EQ("YLRecord of more than 25 subrecords can be saved only with Attribute1 255 and Attribute3 and "
                "Attribute4 0",
                TakeLastMessage());
      std::vector<YUInt8> buffer(20 + 6 * static_cast<size_t>(c.count));
      EXPECT_EQ(c.result, YLRecordSaveToMemory(record, buffer.data(), buffer.size(), 0, &size));
      continue;
    }
    std::vector<YUInt8> saved(size);
    Y_ASSERT_OK(YLRecordSaveToMemory(record, saved.data(), saved.size(), 0, &size));
    ASSERT_EQ(saved.size(), size);
    EXPECT_EQ(c.version, saved[3]);
    if (c.version == 0x30) {
      EXPECT_EQ(stored, saved);
    }
    Ref reloaded;
    Y_ASSERT_OK(YLRecordCreateFromMemory(saved.data(), saved.size(), 0, nullptr, reloaded.out()));
    ASSERT_EQ(c.count, YLRecordSubrecordCount(YLRecordOfUnchecked(reloaded)));
    for (YInt32 i = 0; i < c.count; ++i) EXPECT_EQ(Subrecord(record, i), Subrecord(reloaded, i)) << i;
    const YLRecord_* p = YLRecordOfUnchecked(reloaded);
    EXPECT_EQ(255, p->attribute1);
    EXPECT_EQ(4, p->attribute2);
    EXPECT_EQ(0, p->attribute3);
    EXPECT_EQ(0, p->attribute4);
  }
}

// The stored size is what a read reports as used: one above the bytes
// present makes the record a truncated one, at every minor version, however
// little the header asks for; a size up to the bytes present is taken as it
// is.  A bare record read as a template goes through the same reader, while
// the header query hands the field on as stored.
TEST(LRecordTest, StoredSizeAboveTheBufferIsATruncatedRecord) {
  struct Case {
    YUInt32 storedSize;
    YResult result;
  };
  const Case cases[] = {{0x7FFFFFFF, Y_E_END_OF_STREAM}, {21, Y_E_END_OF_STREAM}, {20, Y_OK}, {19, Y_OK}, {0, Y_OK}};
  for (int minor = 0; minor <= 3; ++minor) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "minor " << minor << ", stored size " << c.storedSize);
      // Twenty bytes: the header of size 20 and no subrecords.
      ybiotest::Bytes stored;
      stored.Text("YLR").U8(0x30 | static_cast<YUInt32>(minor)).U32(c.storedSize).U8(20);
      while (stored.v.size() < 20) stored.U8(0);
      Ref record;
      YSizeType size = 1;
      EXPECT_EQ(c.result, YLRecordCreateFromMemory(stored.v.data(), stored.v.size(), 0, &size, record.out()));
      EXPECT_EQ(Y_SUCCEEDED(c.result) ? c.storedSize : 0u, size);
      EXPECT_EQ(Y_SUCCEEDED(c.result), record.get() != nullptr);
      EXPECT_EQ(c.result, YLRecordCheck(stored.v.data(), stored.v.size()));
      Ref loaded;
      size = 1;
      EXPECT_EQ(c.result, YTemplateCreateFromMemory(stored.v.data(), stored.v.size(), 0, &size, loaded.out()));
      EXPECT_EQ(Y_SUCCEEDED(c.result) ? c.storedSize : 0u, size);
      EXPECT_EQ(c.result, YTemplateCheck(stored.v.data(), stored.v.size()));
      size = 0;
      Y_ASSERT_OK(YLRecordGetSizeFromMemory(stored.v.data(), stored.v.size(), &size));
      EXPECT_EQ(c.storedSize, size);
    }
  }
  // A reusable record keeps what it held when a reload is refused.
  Ref record;
  Y_ASSERT_OK(YLRecordCreate(YMR_REUSABLE, record.out()));
  std::vector<YUInt8> good = FaceBytes(3, 2, 8), bad = good;
  Y_ASSERT_OK(YLRecordLoadFromMemory(record, good.data(), good.size(), 0, nullptr));
  bad[4] = static_cast<YUInt8>(bad.size() + 1);
  bad[18] = 99;
  YSizeType size = 1;
  EXPECT_EQ(Y_E_END_OF_STREAM, YLRecordLoadFromMemory(record, bad.data(), bad.size(), 0, &size));
  EXPECT_EQ(0u, size);
  EXPECT_EQ(57, YLRecordOfUnchecked(record)->attribute4);
  EXPECT_EQ(std::vector<YUInt8>(good.begin() + 28, good.end()), Subrecord(record, 1));
}

TEST(LRecordTest, FirstSubrecordOnly) {
  std::vector<YUInt8> stored = FaceBytes(3, 3, 100);
  Ref record;
  Y_ASSERT_OK(YLRecordCreateFromMemory(stored.data(), stored.size(), 0, nullptr, record.out()));
  YSizeType size = 0;
  Y_ASSERT_OK(YLRecordGetSize(record, YLR_FIRST_SUBRECORD_ONLY, &size));
  EXPECT_EQ(120u, size);
  std::vector<YUInt8> out(size);
  Y_ASSERT_OK(YLRecordSaveToMemory(record, out.data(), out.size(), YLR_FIRST_SUBRECORD_ONLY, &size));
  EXPECT_EQ(1, out[10]);
  EXPECT_EQ(std::vector<YUInt8>(stored.begin() + 20, stored.begin() + 120), std::vector<YUInt8>(out.begin() + 20, out.end()));
}

TEST(LRecordTest, OptionOnARecordWithoutSubrecordsFails) {
  std::vector<YUInt8> stored = FaceBytes(3, 0, 100);
  Ref record;
  Y_ASSERT_OK(YLRecordCreateFromMemory(stored.data(), stored.size(), 0, nullptr, record.out()));
  std::vector<YUInt8> out(200);
  YSizeType size = 0;
  EXPECT_EQ(Y_E_OPERATION_FAILED, YLRecordSaveToMemory(record, out.data(), out.size(), YLR_FIRST_SUBRECORD_ONLY, &size));
}

// A stored record without subrecords may declare any subrecord size, up to
// 4 GiB in 20 bytes.  With the first-only option its size query fails as the
// save does, so that saving into a new buffer fails before asking for one;
// without the option it writes back as it was read.  A record of 0-byte
// subrecords still writes its one empty subrecord.
TEST(LRecordTest, FirstSubrecordOfARecordWithoutSubrecordsFailsBeforeAnyBuffer) {
  for (YUInt32 declared : {100u, 0xFFFFFFEBu, 0xFFFFFFFFu}) {
    SCOPED_TRACE(testing::Message() << "declared subrecord size " << declared);
    std::vector<YUInt8> stored = FaceBytes(3, 0, declared);
    ASSERT_EQ(20u, stored.size());
    Ref record;
    Y_ASSERT_OK(YLRecordCreateFromMemory(stored.data(), stored.size(), 0, nullptr, record.out()));
    YSizeType size = 1;
    EXPECT_EQ(Y_E_OPERATION_FAILED, YLRecordGetSize(record, YLR_FIRST_SUBRECORD_ONLY, &size));
    EXPECT_EQ(Y_E_OPERATION_FAILED, YObjectGetSize(record, YLR_FIRST_SUBRECORD_ONLY, &size));
    std::vector<YUInt8> out(64);
    EXPECT_EQ(Y_E_OPERATION_FAILED,
              YLRecordSaveToMemory(record, out.data(), out.size(), YLR_FIRST_SUBRECORD_ONLY, &size));
    // Any heap request would fail with -4: the save fails without one.
    HYObject hBuffer = nullptr;
    ycore::MemorySetFailCountdown(1);
    YResult saved = YObjectSaveToBuffer(record, YLR_FIRST_SUBRECORD_ONLY, &hBuffer);
    void* pProbe = nullptr;
    YResult probe = YMemoryAllocate(8, &pProbe);
    ycore::MemorySetFailCountdown(0);
    YMemoryFree(pProbe);
    EXPECT_EQ(Y_E_OPERATION_FAILED, saved);
    EXPECT_EQ(nullptr, hBuffer);
    EXPECT_EQ(Y_E_OUT_OF_MEMORY, probe) << "the save asked for memory";
    // Without the option: 20 bytes, as stored.
    Y_ASSERT_OK(YLRecordGetSize(record, 0, &size));
    ASSERT_EQ(20u, size);
    Y_ASSERT_OK(YLRecordSaveToMemory(record, out.data(), 20, 0, &size));
    EXPECT_EQ(stored, std::vector<YUInt8>(out.begin(), out.begin() + 20));
  }
  std::vector<YUInt8> empty = FaceBytes(3, 0, 0);
  Ref record;
  Y_ASSERT_OK(YLRecordCreateFromMemory(empty.data(), empty.size(), 0, nullptr, record.out()));
  YSizeType size = 0;
  Y_ASSERT_OK(YLRecordGetSize(record, YLR_FIRST_SUBRECORD_ONLY, &size));
  EXPECT_EQ(20u, size);
  std::vector<YUInt8> out(size);
  Y_ASSERT_OK(YLRecordSaveToMemory(record, out.data(), out.size(), YLR_FIRST_SUBRECORD_ONLY, &size));
  EXPECT_EQ(1, out[10]);
}

// A reusable record that read a record without subrecords declaring 4 GiB
// gives the subrecords of its next load buffers of their own size.
TEST(LRecordTest, ReloadAfterADeclaredSizeWithoutSubrecordsAllocatesTheNewSize) {
  Ref record;
  Y_ASSERT_OK(YLRecordCreate(YMR_REUSABLE, record.out()));
  std::vector<YUInt8> declared = FaceBytes(3, 0, 0xFFFFFFFFu), two = FaceBytes(3, 2, 8);
  Y_ASSERT_OK(YLRecordLoadFromMemory(record, declared.data(), declared.size(), 0, nullptr));
  EXPECT_EQ(0xFFFFFFFFu, YLRecordOfUnchecked(record)->subrecordSize);
  Y_ASSERT_OK(YLRecordLoadFromMemory(record, two.data(), two.size(), 0, nullptr));
  const YLRecord_* p = YLRecordOfUnchecked(record);
  ASSERT_EQ(2, YLRecordSubrecordCount(p));
  EXPECT_EQ(8u, p->subrecordSize);
  for (YInt32 i = 0; i < 2; ++i) {
    EXPECT_EQ(8u, YMemoryAlignedGetSize(const_cast<void*>(YLRecordSubrecord(p, i)))) << i;
    EXPECT_EQ(std::vector<YUInt8>(two.begin() + 20 + 8 * i, two.begin() + 28 + 8 * i), Subrecord(record, i));
  }
}

TEST(LRecordTest, ReusableReloadsAcrossSubrecordSizes) {
  Ref record;
  Y_ASSERT_OK(YLRecordCreate(YMR_REUSABLE, record.out()));
  std::vector<YUInt8> large = FaceBytes(3, 2, 64), small = FaceBytes(3, 3, 16), larger = FaceBytes(3, 2, 100);
  Y_ASSERT_OK(YLRecordLoadFromMemory(record, large.data(), large.size(), 0, nullptr));
  const void* first = YLRecordSubrecord(YLRecordOfUnchecked(record), 0);
  EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(first) % 16);
  Y_ASSERT_OK(YLRecordLoadFromMemory(record, small.data(), small.size(), 0, nullptr));
  EXPECT_EQ(first, YLRecordSubrecord(YLRecordOfUnchecked(record), 0));  // the larger buffers stay
  EXPECT_EQ(std::vector<YUInt8>(small.begin() + 20 + 16, small.begin() + 20 + 32), Subrecord(record, 1));
  Y_ASSERT_OK(YLRecordLoadFromMemory(record, larger.data(), larger.size(), 0, nullptr));
  EXPECT_EQ(2, YLRecordSubrecordCount(YLRecordOfUnchecked(record)));
  EXPECT_EQ(std::vector<YUInt8>(larger.begin() + 120, larger.end()), Subrecord(record, 1));
  // A record created without the mark is not reloaded.
  Ref plain;
  Y_ASSERT_OK(YLRecordCreate(0, plain.out()));
  EXPECT_EQ(Y_E_INVALID_OPERATION, YLRecordLoadFromMemory(plain, large.data(), large.size(), 0, nullptr));
}

// A clone of a gallery record (reusable, not copying) owns its subrecords;
// reloads into it free those, fewer or more subrecords at a time, and point
// every subrecord into the bytes given, also once it owns none.
TEST(LRecordTest, GalleryCloneReloadsGiveUpItsOwnedCopies) {
  constexpr YUInt32 kGallery = YMR_REUSABLE | YMR_NO_COPY;
  std::vector<YUInt8> three = FaceBytes(3, 3, 24), two = FaceBytes(3, 2, 8), four = FaceBytes(3, 4, 40);
  Ref record, clone;
  Y_ASSERT_OK(YLRecordCreateFromMemory(three.data(), three.size(), kGallery, nullptr, record.out()));
  Y_ASSERT_OK(YLRecordClone(record, clone.out()));
  EXPECT_EQ(3, YLRecordOfUnchecked(clone)->ownedCount);
  struct Step {
    const std::vector<YUInt8>* bytes;
    YInt32 count;
    YSizeType size;
  };
  for (const Step& step : {Step{&two, 2, 8}, Step{&four, 4, 40}, Step{&three, 3, 24}}) {
    const std::vector<YUInt8>& bytes = *step.bytes;
    Y_ASSERT_OK(YLRecordLoadFromMemory(clone, bytes.data(), bytes.size(), 0, nullptr));
    const YLRecord_* p = YLRecordOfUnchecked(clone);
    ASSERT_EQ(step.count, YLRecordSubrecordCount(p));
    EXPECT_EQ(0, p->ownedCount);
    for (YInt32 i = 0; i < step.count; ++i) {
      EXPECT_EQ(bytes.data() + 20 + step.size * i, YLRecordSubrecord(p, i)) << step.count << " " << i;
    }
  }
}

TEST(LRecordTest, DeclaredSubrecordsMustFitBeforeAnythingGrows) {
  Ref record;
  Y_ASSERT_OK(YLRecordCreate(YMR_REUSABLE, record.out()));
  std::vector<YUInt8> good = FaceBytes(3, 2, 8);
  Y_ASSERT_OK(YLRecordLoadFromMemory(record, good.data(), good.size(), 0, nullptr));
  for (int minor : {0, 1}) {
    std::vector<YUInt8> bad = FaceBytes(minor, 0, 0xFFFFFFFF, minor == 0 ? 255 : 25);
    EXPECT_EQ(Y_E_END_OF_STREAM, YLRecordLoadFromMemory(record, bad.data(), bad.size(), 0, nullptr)) << minor;
    EXPECT_EQ(2, YLRecordSubrecordCount(YLRecordOfUnchecked(record)));
    EXPECT_EQ(8u, YLRecordOfUnchecked(record)->subrecordSize);
    EXPECT_EQ(std::vector<YUInt8>(good.begin() + 28, good.end()), Subrecord(record, 1));
  }
}

TEST(LRecordTest, CloneExCapsCountAndSize) {
  std::vector<YUInt8> stored = FaceBytes(3, 3, 40);
  Ref record, clone;
  Y_ASSERT_OK(YLRecordCreateFromMemory(stored.data(), stored.size(), YMR_NO_COPY, nullptr, record.out()));
  Y_ASSERT_OK(YLRecordCloneEx(record, 2, 16, clone.out()));
  const YLRecord_* p = YLRecordOfUnchecked(clone);
  EXPECT_EQ(2, YLRecordSubrecordCount(p));
  EXPECT_EQ(16u, p->subrecordSize);
  EXPECT_EQ(57, p->attribute4);
  EXPECT_EQ(std::vector<YUInt8>(stored.begin() + 60, stored.begin() + 76), Subrecord(clone, 1));
  Y_ASSERT_OK(YLRecordCloneEx(record, 0, 1000, clone.out()));
  EXPECT_EQ(0, YLRecordSubrecordCount(YLRecordOfUnchecked(clone)));
  EXPECT_EQ(40u, YLRecordOfUnchecked(clone)->subrecordSize);
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YLRecordCloneEx(record, 4, 16, clone.out()));
  EXPECT_EQ("subrecordCount is out of range", TakeLastMessage());
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YLRecordCloneEx(record, 1, 16, nullptr));
  EXPECT_EQ("phClonedRecord is NULL", TakeLastMessage());
}

}  // namespace
