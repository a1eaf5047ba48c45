// Tests of the iris record: the pack examples, pack and unpack of random
// full sets, the small form, the conversions' source checks, the two stored
// shapes and what the reader refuses, and the position rules.
#include "biometrics/records/records_internal.h"
#include "biometrics/records/tests/modality_builders.h"
#include "biometrics/records/tests/test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using ybiotest::IrisBytes;
using ytest::TakeLastMessage;
using ybiotest::Ref;

// A caller-owned feature set, freed at scope end.
struct Features {
  // Zeroed at the start, so the first conversion into it finds no earlier data.
  YEFeatures f{};
  ~Features() { YMemoryFree(f.Data); }
};

// The result points into the vector without copying, so the vector must hold 64 * 32 = 2048 bytes
// and outlive it. Do not store it in Features, whose destructor would free the vector's memory.
YEFeatures Full(std::vector<YUInt8>& bytes) { return YEFeatures{64, 32, bytes.data()}; }

TEST(ERecordFeaturesTest, PackExamples) {
  std::vector<YUInt8> ones(2048, 0xFF);
  YEFeatures full = Full(ones);
  Features compact, back;
  Y_ASSERT_OK(YERecordPackFeatures(&full, &compact.f));
  ASSERT_EQ(1, compact.f.Width);
  // The packed form is two leading bytes and a body of 960, which is 15 rows of 64.
  ASSERT_EQ(962, compact.f.Height);
  EXPECT_EQ(1, compact.f.Data[0]);
  EXPECT_EQ(6, compact.f.Data[1]);
  for (int i = 2; i < 962; ++i) ASSERT_EQ(0xFF, compact.f.Data[i]) << i;
  Y_ASSERT_OK(YERecordUnpackFeatures(&compact.f, &back.f));
  ASSERT_EQ(64, back.f.Width);
  ASSERT_EQ(32, back.f.Height);
  EXPECT_EQ(ones, std::vector<YUInt8>(back.f.Data, back.f.Data + 2048));

  // A single bit shows that packing rearranges bits and does not just copy bytes: 0x40 in source
  // byte 16 becomes 0x80 in the first body byte, and the rest of the body stays zero. The
  // destination still holds the first result, which must be replaced completely.
  std::vector<YUInt8> one(2048, 0);
  one[16] = 0x40;
  full = Full(one);
  Y_ASSERT_OK(YERecordPackFeatures(&full, &compact.f));
  EXPECT_EQ(0x80, compact.f.Data[2]);
  for (int i = 3; i < 962; ++i) ASSERT_EQ(0, compact.f.Data[i]) << i;
}

TEST(ERecordFeaturesTest, RandomSetsPackUnpackAndShrink) {
  std::mt19937 random(5);
  for (int trial = 0; trial < 20; ++trial) {
    std::vector<YUInt8> bytes(2048);
    for (YUInt8& b : bytes) b = static_cast<YUInt8>(random());
    YEFeatures full = Full(bytes);
    Features compact, back, small;
    Y_ASSERT_OK(YERecordPackFeatures(&full, &compact.f));
    Y_ASSERT_OK(YERecordUnpackFeatures(&compact.f, &back.f));
    Y_ASSERT_OK(YERecordGetSmallFeatures(&compact.f, &small.f));
    const YUInt8* u = back.f.Data;
    // Only the even rows 0 to 28 survive packing, and unpacking writes each of them twice. Odd
    // rows are therefore compared with the row above them and not with the source.
    for (int row = 0; row <= 28; row += 2) {
      for (int c = 0; c < 64; ++c) {
        ASSERT_EQ(bytes[static_cast<size_t>(row * 64 + c)], u[row * 64 + c]) << row << " " << c;
        ASSERT_EQ(u[row * 64 + c], u[(row + 1) * 64 + c]);
      }
    }
    // 128 bytes are two rows: rows 30 and 31 repeat rows 28 and 29, as the packed form has nothing
    // for them.
    for (int c = 0; c < 128; ++c) ASSERT_EQ(u[28 * 64 + c], u[30 * 64 + c]);
    ASSERT_EQ(16, small.f.Width);
    ASSERT_EQ(16, small.f.Height);
    const YUInt8* plane0 = compact.f.Data + 2;
    for (int i = 0; i < 15; ++i) {
      // The small set takes the first 240 body bytes as 15 rows of 16, each rotated by 12: column
      // 0 comes from column 12, and column 4 from (4 + 12) % 16 = 0.
      for (int j = 0; j < 16; ++j) ASSERT_EQ(plane0[i * 16 + (j + 12) % 16], small.f.Data[i * 16 + j]);
    }
    // Fifteen rows cannot fill sixteen, so the last one is repeated.
    for (int j = 0; j < 16; ++j) ASSERT_EQ(small.f.Data[14 * 16 + j], small.f.Data[15 * 16 + j]);
  }
}

TEST(ERecordFeaturesTest, SourcesOfAnotherFormAreInvalid) {
  std::vector<YUInt8> compact(962, 0);
  compact[0] = 1;
  compact[1] = 5;  // the body would begin at offset 1
  YEFeatures source{1, 962, compact.data()};
  Features out;
  // The destination holds a live block and nonzero sizes beforehand, so the checks below prove
  // that a failed conversion empties it and leaves no stale data behind.
  Y_ASSERT_OK(YMemoryAllocate(10, reinterpret_cast<void**>(&out.f.Data)));
  out.f.Width = 2;
  out.f.Height = 5;
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YERecordUnpackFeatures(&source, &out.f));
  EXPECT_EQ("pSrcFeatures is invalid", TakeLastMessage());
  EXPECT_EQ(nullptr, out.f.Data);
  EXPECT_EQ(0, out.f.Width);
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YERecordGetSmallFeatures(&source, &out.f));
  source.Height = 32;
  source.Width = 64;
  std::vector<YUInt8> short1(2048);
  source.Data = short1.data();
  // Height and data now fit a full set, so the refusal rests on the width alone.
  source.Width = 63;
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YERecordPackFeatures(&source, &out.f));
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YERecordPackFeatures(nullptr, &out.f));
  EXPECT_EQ("pSrcFeatures is NULL", TakeLastMessage());
  // The source still has the wrong width, so this also fixes the order of checks: a null
  // destination is reported before a bad source.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YERecordPackFeatures(&source, nullptr));
  EXPECT_EQ("pDstFeatures is NULL", TakeLastMessage());
}

TEST(ERecordTest, BothStoredShapesRoundTrip) {
  for (const std::vector<YUInt8>& stored : {ybiotest::IrisFullAndSmall(), ybiotest::IrisCompact()}) {
    Ref record;
    YSizeType size = 0;
    Y_ASSERT_OK(YERecordCreateFromMemory(stored.data(), stored.size(), 0, &size, record.out()));
    EXPECT_EQ(stored.size(), size);
    YSizeType saved = 0;
    Y_ASSERT_OK(YERecordGetSize(record, 0, &saved));
    // The buffer takes exactly the size the record asks for and is compared whole, so too large a
    // size would fail just like a wrong byte.
    std::vector<YUInt8> out(saved);
    Y_ASSERT_OK(YERecordSaveToMemory(record, out.data(), out.size(), 0, &saved));
    EXPECT_EQ(stored, out);
    YEPosition position = 0;
    Y_ASSERT_OK(YERecordGetPosition(record, &position));
    EXPECT_EQ(yepLeft, position);
    YInt16 generation = 0;
    Y_ASSERT_OK(YERecordGetGeneration(record, &generation));
    EXPECT_EQ(0x0102, generation);
  }
}

TEST(ERecordTest, WhatTheReaderRefusesOrCuts) {
  Ref record;
  // Four sets: the first two are read, the stored size is still reported.
  std::vector<YUInt8> four = IrisBytes({{64, 32}, {16, 16}, {2, 2}, {1, 1}});
  YSizeType size = 0;
  Y_ASSERT_OK(YERecordCreateFromMemory(four.data(), four.size(), 0, &size, record.out()));
  EXPECT_EQ(four.size(), size);
  EXPECT_EQ(2, YERecordOfUnchecked(record)->featureSetCount);
  // One full set is not a shape.
  std::vector<YUInt8> lone = IrisBytes({{64, 32}});
  EXPECT_EQ(Y_E_FILE_FORMAT, YERecordCheck(lone.data(), lone.size()));
  // Position 3 in stored data and through the setter.
  std::vector<YUInt8> both = IrisBytes({{1, 962}}, yepBoth);
  EXPECT_EQ(Y_E_FILE_FORMAT, YERecordCheck(both.data(), both.size()));
  EXPECT_EQ("Invalid eye position stored in YERecord", TakeLastMessage());
  Y_ASSERT_OK(YERecordCreate(1, 1, 0, record.out()));
  // yepBoth is accepted by the eye position functions, but a record describes one eye, so the
  // setter refuses it as the reader does.
  EXPECT_EQ(Y_E_ARGUMENT_ENUM, YERecordSetPosition(record, yepBoth));
  EXPECT_EQ("value is an invalid enum value", TakeLastMessage());
  // A new record saves with no sets, which does not read back.
  std::vector<YUInt8> saved(16);
  Y_ASSERT_OK(YERecordSaveToMemory(record, saved.data(), saved.size(), 0, &size));
  // With no sets, the saved record is only the 16 bytes that precede them.
  EXPECT_EQ(16u, size);
  EXPECT_EQ(0, saved[15]);
  EXPECT_EQ(Y_E_FILE_FORMAT, YERecordCheck(saved.data(), saved.size()));
  // A stored size above the bytes present is a truncated record, also when
  // the sets read lie within them; one up to them is reported as stored.
  const struct {
    // The real length is 16 bytes ahead of the sets, 4 ahead of the data and 962 of data, 982 in
    // all. So 983 and 0xFFFF fail, while 982 passes and so does 16, although the set that is read
    // reaches beyond it.
    YUInt32 storedSize;
    YResult result;
  } sizes[] = {{0xFFFF, Y_E_END_OF_STREAM}, {16 + 4 + 962 + 1, Y_E_END_OF_STREAM}, {16 + 4 + 962, Y_OK}, {16, Y_OK}};
  for (const auto& c : sizes) {
    SCOPED_TRACE(c.storedSize);
    std::vector<YUInt8> compact = IrisBytes({{1, 962}});
    // The size is stored low byte first: 982 is 0x03D6, so byte 4 gets 0xD6 and byte 5 gets 0x03.
    compact[4] = static_cast<YUInt8>(c.storedSize);
    compact[5] = static_cast<YUInt8>(c.storedSize >> 8);
    Ref read;
    // Starting at 1 shows that a failed call sets the size to 0 and does not just leave it alone.
    size = 1;
    EXPECT_EQ(c.result, YERecordCreateFromMemory(compact.data(), compact.size(), 0, &size, read.out()));
    EXPECT_EQ(Y_SUCCEEDED(c.result) ? c.storedSize : 0u, size);
    Ref loaded;
    size = 1;
    // The general template loader must give the same verdict and the same size as the direct call.
    EXPECT_EQ(c.result, YTemplateCreateFromMemory(compact.data(), compact.size(), 0, &size, loaded.out()));
    EXPECT_EQ(Y_SUCCEEDED(c.result) ? c.storedSize : 0u, size);
    size = 0;
    // This call only reports the stored size, so it succeeds even for the two sizes with which the
    // record cannot be read.
    Y_ASSERT_OK(YERecordGetSizeFromMemory(compact.data(), compact.size(), &size));
    EXPECT_EQ(c.storedSize, size);
  }
  // A set larger than the bytes present fails before it is allocated.
  std::vector<YUInt8> huge = IrisBytes({{1, 962}});
  // Both dimensions become 0xFFFF, which asks for about 4 GB of data.
  huge[16] = huge[17] = huge[18] = huge[19] = 0xFF;
  EXPECT_EQ(Y_E_END_OF_STREAM, YERecordCheck(huge.data(), huge.size()));
}

}  // namespace
