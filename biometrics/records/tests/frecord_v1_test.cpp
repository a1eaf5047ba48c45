// Tests of the version-1 stored form: hand-built buffers for the origin, the
// window, the 255-minutia limit, angle steps and singular points; .xyt
// records saved and read back; records with minutiae outside the window or
// without carried curvatures; the header queries, sizes, and truncated and
// mutated buffers under the sanitizers.
#include "biometrics/records/records_internal.h"
#include "biometrics/records/tests/stored_form_support.h"
#include "biometrics/records/tests/test_support.h"
#include "testing/shared.h"
#include "testing/test_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ytest::TakeLastMessage;
using ybiotest::MinutiaeOf;
using ybiotest::Minutia;
using ybiotest::Ref;
using ybiotest::RichRecord;
using ybiotest::Save;
using ybiotest::SomeFiles;

// The save flags hold the version in their top four bits, so this value can be ORed with YFR_SKIP_
// and YFR_SAVE_ bits in a single argument.
constexpr YUInt32 kV1 = 0x10000000u;

// A version-1 buffer: flags, G, origin, then what the test appends.
struct V1 {
  std::vector<YUInt8> b;
  V1(unsigned flags, unsigned g, int originX, int originY, unsigned count) {
    // Each origin coordinate is biased by 2048 to fit 12 unsigned bits, which covers -2048 to
    // 2047. An origin of (-100, 0) becomes 1948 << 12 | 2048, stored as three bytes with the
    // lowest first. Nothing is masked, so a Y outside that range would change the X bits.
    unsigned origin = static_cast<unsigned>(originX + 2048) << 12 | static_cast<unsigned>(originY + 2048);
    b = {static_cast<YUInt8>(flags), static_cast<YUInt8>(g), static_cast<YUInt8>(origin),
         static_cast<YUInt8>(origin >> 8), static_cast<YUInt8>(origin >> 16), static_cast<YUInt8>(count),
         static_cast<YUInt8>(count >> 8)};
  }
  V1& u8(unsigned v) {
    b.push_back(static_cast<YUInt8>(v));
    return *this;
  }
  // Packs 11 bits of dx, 11 of dy, 2 of type and 8 of angle into four little-endian bytes. Offsets
  // must stay within 0 to 2047, because a larger dy would carry into dx. Singular points use the
  // same layout, with their kind in the type bits. Optional bytes such as the curvature are not
  // added here; the test appends them right after the word.
  V1& word(unsigned dx, unsigned dy, unsigned type, unsigned angle) {
    unsigned w = dx << 21 | dy << 10 | type << 8 | angle;
    return u8(w & 0xFF).u8((w >> 8) & 0xFF).u8((w >> 16) & 0xFF).u8(w >> 24);
  }
};

YResult LoadInto(HYFRecord hRecord, const std::vector<YUInt8>& bytes, YUInt32 flags, YSizeType* pUsed = nullptr) {
  return YFRecordLoadFromMemory(hRecord, bytes.data(), bytes.size(), flags, pUsed);
}

// Makes a 1 by 1 record that accepts repeated loads, which lets one test try many buffers on the
// same object. The setup uses the EXPECT forms because fatal gtest assertions need a function that
// returns void. The release hands the handle to the returned Ref, so it has a single owner.
Ref Reloadable() {
  Ref record;
  Y_EXPECT_OK(YFRecordCreate(Y_FALSE, 1, 1, 1, 1, 0, record.out()));
  Y_EXPECT_OK(YObjectSetFlags(record, YFR_RELOADABLE));
  return Ref(record.release());
}

TEST(V1FixtureTest, EmptyRecordAndRefusals) {
  Ref record = Reloadable();
  YSizeType used = 0;
  Y_ASSERT_OK(LoadInto(record, V1(0, 7, 0, 0, 0).b, 0, &used));
  EXPECT_EQ(7u, used);
  YFRecord_* pRecord = YFRecordOfUnchecked(record);
  // The form stores neither size nor resolution. With no minutiae and no grid the size falls back
  // to 1 by 1, and the resolution is 500 both ways.
  EXPECT_EQ(1, pRecord->width);
  EXPECT_EQ(1, pRecord->height);
  EXPECT_EQ(500, pRecord->horzResolution);
  EXPECT_EQ(500, pRecord->vertResolution);
  EXPECT_EQ(7, pRecord->g);
  EXPECT_EQ(0, ybiotest::MainSetOf(record)->minutiae.count);
  // Only the low four flag bits name sections, so a first byte of 0x10 or more is not a version-1
  // record.
  EXPECT_EQ(Y_E_FILE_FORMAT, LoadInto(record, V1(0x10, 0, 0, 0, 0).b, 0));
  std::vector<YUInt8> six = V1(0, 0, 0, 0, 0).b;
  // The fixed part is 7 bytes; without the last one the high byte of the minutia count is gone.
  six.pop_back();
  EXPECT_EQ(Y_E_END_OF_STREAM, LoadInto(record, six, 0));
  // Minutiae that the buffer does not hold, type 3, angle 240.
  EXPECT_EQ(Y_E_END_OF_STREAM, LoadInto(record, V1(0, 0, 0, 0, 2).word(1, 1, 1, 0).b, 0));
  EXPECT_EQ(Y_E_FILE_FORMAT, LoadInto(record, V1(0, 0, 0, 0, 1).word(1, 1, 3, 0).b, 0));
  EXPECT_EQ(Y_E_FILE_FORMAT, LoadInto(record, V1(0, 0, 0, 0, 1).word(1, 1, 1, 240).b, 0));
  // A grid dimension of 128; a singular-point angle of 240.
  EXPECT_EQ(Y_E_FILE_FORMAT, LoadInto(record, V1(4, 0, 0, 0, 0).u8(128).u8(0).b, 0));
  // The angle is checked even though the caller asked to skip singular points: passing over the
  // points does not switch off their validation.
  EXPECT_EQ(Y_E_FILE_FORMAT, LoadInto(record, V1(2, 0, 0, 0, 0).u8(1).word(1, 1, 1, 240).b, YFR_SKIP_SINGULAR_POINTS));
  // The failed loads left the record reset.
  EXPECT_EQ(1, pRecord->width);
}

TEST(V1FixtureTest, OriginWindowAndAngles) {
  Ref record = Reloadable();
  // With the origin at X = -100, the offsets 50 and 150 give X = -50 and X = 50, so one minutia
  // falls left of the image and one inside it.
  V1 v(0, 0, -100, 0, 2);
  v.word(50, 10, 1, 120).word(150, 20, 2, 0);
  Y_ASSERT_OK(LoadInto(record, v.b, 0)) << TakeLastMessage();
  std::vector<YFMinutia> minutiae = MinutiaeOf(ybiotest::MainSetOf(record));
  ASSERT_EQ(1u, minutiae.size());  // X = -50 is dropped
  EXPECT_EQ(50, minutiae[0].X);
  EXPECT_EQ(20, minutiae[0].Y);
  EXPECT_EQ(yfmtBifurcation, minutiae[0].Type);
  // The size is derived from the largest kept coordinates plus one: 50 + 1 and 20 + 1.
  EXPECT_EQ(51, YFRecordOfUnchecked(record)->width);
  EXPECT_EQ(21, YFRecordOfUnchecked(record)->height);
  Y_ASSERT_OK(LoadInto(record, V1(0, 0, 0, 0, 1).word(5, 5, 1, 120).b, 0));
  // Stored angles count 240 steps to the turn and loaded ones 256, rounded to nearest: (120 * 256
  // + 120) / 240 = 128. This load also replaces the minutia left by the previous one.
  EXPECT_EQ(128, MinutiaeOf(ybiotest::MainSetOf(record))[0].Angle);

  Ref out;
  Y_ASSERT_OK(YFRecordCreate(Y_FALSE, 500, 500, 500, 500, 0, out.out()));
  YFMinutia m = Minutia(30, 40, 64);
  Y_ASSERT_OK(YFRecordAddMinutia(out, &m));
  std::vector<YUInt8> bytes = Save(out, kV1);
  ASSERT_EQ(11u, bytes.size());
  EXPECT_EQ(60, bytes[7]);  // 64 of 256 steps is 60 of 240
  // The origin is the smallest coordinates: the minutia sits at offset 0.
  EXPECT_EQ(0, bytes[8] & 0xFC);
  // These two bytes hold the upper five bits of dy and all of dx. The low two bits of byte 8 are
  // the type, which is why the line above masks them out.
  EXPECT_EQ(0, bytes[9] | bytes[10]);
}

// The limit applies to the minutiae that remain after the window check, not to the stored entries.
// Entries 0 to 4 are dropped, so the 255 kept are entries 5 to 259. Counting stored entries
// instead would keep 250 and end at Y = 254.
TEST(V1FixtureTest, AtMost255MinutiaeInsideTheWindow) {
  Ref record = Reloadable();
  V1 v(0, 0, -10, 0, 300);
  // From the sixth entry on, dx is 10 + i and the origin is -10, so X equals i and a minutia's
  // coordinates show which entry it came from.
  for (unsigned i = 0; i < 300; ++i) v.word(i < 5 ? 0 : 10 + i, i, 1, 0);  // the first five fall at X = -10
  Y_ASSERT_OK(LoadInto(record, v.b, 0));
  std::vector<YFMinutia> minutiae = MinutiaeOf(ybiotest::MainSetOf(record));
  ASSERT_EQ(255u, minutiae.size());
  EXPECT_EQ(5, minutiae.front().X);
  EXPECT_EQ(5, minutiae.front().Y);
  EXPECT_EQ(259, minutiae.back().Y);
}

TEST(V1FixtureTest, SingularPointsGridAndGs) {
  Ref record = Reloadable();
  // All four section bits are set: curvatures (1), singular points (2), grid (4) and Gs (8). The
  // sections must be appended in the order the loader walks them: minutiae with their curvatures,
  // points, grid, Gs.
  V1 v(0x2 | 0x4 | 0x8 | 0x1, 0, 0, 0, 2);
  v.word(10, 10, 1, 0).u8(33).word(20, 20, 2, 0).u8(255);
  // The point count covers every stored point, including the one of kind 0: 1 + 16 = 17.
  v.u8(17);
  v.word(1, 2, 0, 0);  // kind 0: passed over
  // The first point has angle byte 255, which stands for no angle and loads as -1. The others have
  // 12, which loads as (12 * 256 + 120) / 240 = 13.
  for (unsigned i = 0; i < 16; ++i) v.word(1 + i, 1, 1, i == 0 ? 255 : 12);
  // A 2 x 1 grid: dimension bytes, then codes; then the G section.
  YUInt8 grid[2] = {5, 6};
  YUInt8 codes[4] = {};
  YUInt16 encoded = 0;
  YFRecordEncodeBlockOrientations(2, 1, grid, codes, &encoded);
  // The encoder's output already begins with the dimension bytes, so it is appended whole.
  for (YUInt16 i = 0; i < encoded; ++i) v.u8(codes[i]);
  // Gs are not interleaved like curvatures; they follow the grid, one byte per minutia in minutia
  // order.
  v.u8(40).u8(41);
  YSizeType used = 0;
  Y_ASSERT_OK(LoadInto(record, v.b, 0, &used)) << TakeLastMessage();
  EXPECT_EQ(v.b.size(), used);
  YFRecord_* pRecord = YFRecordOfUnchecked(record);
  EXPECT_EQ(15, pRecord->cores.count);  // the sixteenth is not kept
  EXPECT_EQ(-1, static_cast<const YFCore*>(pRecord->cores.items)[0].Angle);
  EXPECT_EQ(13, static_cast<const YFCore*>(pRecord->cores.items)[1].Angle);
  EXPECT_EQ(2, pRecord->boWidth);
  EXPECT_EQ(5, pRecord->blockOrientations[0]);
  // The largest minutia X is 20, which alone would give a width of 21, so here the two-block grid
  // decides the width.
  EXPECT_EQ(32, pRecord->width);  // 16 pixels per block
  std::vector<YFMinutia> minutiae = MinutiaeOf(ybiotest::MainSetOf(record));
  ASSERT_EQ(2u, minutiae.size());
  EXPECT_EQ(33, minutiae[0].Curvature);
  EXPECT_EQ(40, minutiae[0].G);
  EXPECT_EQ(41, minutiae[1].G);
  EXPECT_EQ(yfmfHasCurvature | yfmfHasG, pRecord->minutiaFormat);
  // Skipped parts: points passed over, grid walked, curvatures and Gs dropped.
  Y_ASSERT_OK(LoadInto(record, v.b,
                           YFR_SKIP_SINGULAR_POINTS | YFR_SKIP_BLOCK_ORIENTATIONS | YFR_SKIP_CURVATURES | YFR_SKIP_GS));
  EXPECT_EQ(0, pRecord->cores.count);
  EXPECT_EQ(0, pRecord->boWidth);
  // 255 is the value for no curvature or no G. Skipping both sections also clears their bits in
  // the minutia format.
  EXPECT_EQ(255, MinutiaeOf(ybiotest::MainSetOf(record))[0].Curvature);
  EXPECT_EQ(255, MinutiaeOf(ybiotest::MainSetOf(record))[0].G);
  EXPECT_EQ(0, pRecord->minutiaFormat);
}

TEST(V1WriterTest, XytRecordsRoundTripByTheAngleRule) {
  auto files = SomeFiles();
  Y_SKIP_WITHOUT_TEST_DATA();
  // With an empty list the loop below would run zero times and the test would pass without
  // checking anything.
  ASSERT_FALSE(files.empty()) << "no shared fingerprint data here";
  int variant = 0;
  for (const auto& [path, image] : files) {
    Ref source = RichRecord(path, image, yfrctNone, variant++);
    for (YUInt32 flags : {0u, static_cast<YUInt32>(YFR_SAVE_BLOCK_ORIENTATIONS), static_cast<YUInt32>(YFR_SKIP_GS),
                          static_cast<YUInt32>(YFR_SKIP_CURVATURES | YFR_SKIP_SINGULAR_POINTS)}) {
      std::vector<YUInt8> bytes = Save(source, kV1 | flags);
      // The first byte holds only the four section bits. Bit 0 must follow the curvature flag and
      // bit 3 the G flag, since both are written unless skipped.
      ASSERT_LT(bytes[0], 16);
      EXPECT_EQ((flags & YFR_SKIP_CURVATURES) == 0, (bytes[0] & 1) != 0) << path;
      EXPECT_EQ((flags & YFR_SKIP_GS) == 0, (bytes[0] & 8) != 0) << path;
      Ref loaded;
      YSizeType used = 0;
      Y_ASSERT_OK(YFRecordCreateFromMemory(bytes.data(), bytes.size(), 0, &used, loaded.out())) << TakeLastMessage();
      EXPECT_EQ(bytes.size(), used);
      std::vector<YFMinutia> a = MinutiaeOf(ybiotest::MainSetOf(source));
      std::vector<YFMinutia> b = MinutiaeOf(ybiotest::MainSetOf(loaded));
      ASSERT_EQ(a.size(), b.size()) << path;
      for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].X, b[i].X);
        EXPECT_EQ(a[i].Y, b[i].Y);
        EXPECT_EQ(a[i].Type == yfmtOther ? yfmtUnknown : a[i].Type, b[i].Type);
        // This repeats the writer's rounding to 240 steps and then the loader's rounding back to
        // 256. The trip can change an angle: 8 is stored as (8 * 240 + 128) / 256 = 8 and comes
        // back as (8 * 256 + 120) / 240 = 9.
        EXPECT_EQ(((a[i].Angle * 240 + 128) / 256 * 256 + 120) / 240, b[i].Angle);
        EXPECT_EQ((flags & YFR_SKIP_CURVATURES) ? 255 : a[i].Curvature, b[i].Curvature);
        EXPECT_EQ((flags & YFR_SKIP_GS) ? 255 : a[i].G, b[i].G);
        // The form has no place for qualities, so they load as 0 whatever the source held.
        EXPECT_EQ(0, b[i].Quality);
      }
      bool points = (flags & YFR_SKIP_SINGULAR_POINTS) == 0;
      EXPECT_EQ(points ? 1 : 0, YFRecordOfUnchecked(loaded)->cores.count);
      EXPECT_EQ((flags & YFR_SAVE_BLOCK_ORIENTATIONS) ? YFRecordOfUnchecked(source)->boWidth : 0, YFRecordOfUnchecked(loaded)->boWidth);
      // Saving the loaded record must give identical bytes even where an angle moved: the 9 that
      // came from 8 is stored as 8 again.
      EXPECT_EQ(bytes, Save(loaded, kV1 | flags)) << path;
      YSizeType calculated = 0;
      Y_ASSERT_OK(YFRecordCalculateSizeEx(1, Y_FALSE, 0, 7, static_cast<YInt32>(a.size()), 0, 1, 1, 1, 18, 24, 0,
                                              &calculated));
      // The calculation assumes every minutia field and an 18 by 24 grid, so it is an upper limit
      // for all the flag sets, not the exact size.
      EXPECT_GE(calculated, bytes.size());
    }
  }
}

TEST(V1WriterTest, MinutiaeOutsideTheWindowAndUncarriedFieldsStillSave) {
  Ref record;
  Y_ASSERT_OK(YFRecordCreate(Y_FALSE, 3000, 3000, 500, 500, 0, record.out()));
  Y_ASSERT_OK(YFRecordSetMinutiaFormat(record, yfmfHasCurvature | yfmfHasG));
  YFMinutia near = Minutia(10, 10, 0), far = Minutia(100, 30, 0);
  Y_ASSERT_OK(YFRecordAddMinutia(record, &near));
  Y_ASSERT_OK(YFRecordAddMinutia(record, &far));
  // Code that fills the list directly can leave a minutia past the window.
  Y_ASSERT_OK(YFRecordUpdateSubRecords(record));
  // The smallest X is 10, so this minutia would need an offset of 2090, more than the 2047 that 11
  // bits can hold. The edit comes after the update because it is made directly in the main set's
  // own list.
  YFSubRecordMinutiae(ybiotest::MainSetOf(record))[1].X = 2100;
  // The far minutia is outside the window; no written curvature or G carries
  // a value, so neither section is written: 7 + 4 bytes.
  std::vector<YUInt8> bytes = Save(record, kV1);
  ASSERT_EQ(11u, bytes.size());
  // The minutia format has both the curvature and G bits, yet the written flags are 0: the writer
  // looks at the values, not only at the format.
  EXPECT_EQ(0, bytes[0]);
  Ref loaded;
  Y_ASSERT_OK(YFRecordCreateFromMemory(bytes.data(), bytes.size(), 0, nullptr, loaded.out()));
  EXPECT_EQ(1, ybiotest::MainSetOf(loaded)->minutiae.count);
  // Palm records are refused.
  Ref palm;
  Y_ASSERT_OK(YFRecordCreate(Y_TRUE, 500, 500, 500, 500, 0, palm.out()));
  YSizeType size = 0;
  EXPECT_EQ(Y_E_INVALID_OPERATION, YFRecordGetSize(palm, kV1, &size));
  EXPECT_EQ("Can not save palmprint YFRecord in V1 format", TakeLastMessage());
  // The record needs 11 bytes, so this buffer is short by exactly one.
  std::vector<YUInt8> small(10);
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YFRecordSaveToMemory(record, small.data(), small.size(), kV1, &size));
  EXPECT_EQ("bufferSize is insufficient", TakeLastMessage());
}

TEST(V1SizeTest, CalculationAndQueries) {
  YSizeType size = 0;
  Y_EXPECT_OK(YFRecordCalculateSizeV1(yfmfHasCurvature | yfmfHasG, 10, 1, 2, 0, 4, 4, &size));
  // The terms are the fixed part, 10 minutiae of 4 + 1 bytes, 10 Gs, 1 + 2 + 0 points of 4 bytes,
  // the point count byte, 4 * 4 grid cells and 2 dimension bytes: 98 in all.
  EXPECT_EQ(7u + 10 * 5 + 10 + 4 * 3 + 1 + 16 + 2, size);
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YFRecordCalculateSizeV1(8, 0, 0, 0, 0, 0, 0, &size));
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YFRecordCalculateSizeV1(0, 256, 0, 0, 0, 0, 0, &size));
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YFRecordCalculateSizeV1(0, 0, 16, 0, 0, 0, 0, &size));
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YFRecordCalculateSizeV1(0, 0, 0, 0, 0, 129, 1, &size));
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YFRecordCalculateSizeV1(0, 0, 0, 0, 0, 0, 0, nullptr));
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YFRecordCalculateSizeEx(1, Y_TRUE, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, &size));

  std::vector<YUInt8> bytes = V1(0, 77, 0, 0, 0).b;
  YUInt8 major = 0, g = 0;
  YUInt16 width = 0, resolution = 0;
  Y_EXPECT_OK(YFRecordGetStoredVersion(bytes.data(), bytes.size(), &major, nullptr));
  EXPECT_EQ(1, major);
  // The header queries must agree with a full load, so a buffer without minutiae reports width 1
  // and resolution 500 although it stores neither.
  Y_EXPECT_OK(YFRecordGetWidthFromMemory(bytes.data(), bytes.size(), &width));
  EXPECT_EQ(1, width);
  Y_EXPECT_OK(YFRecordGetHorzResolutionFromMemory(bytes.data(), bytes.size(), &resolution));
  EXPECT_EQ(500, resolution);
  Y_EXPECT_OK(YFRecordGetGFromMemory(bytes.data(), bytes.size(), &g));
  EXPECT_EQ(77, g);
  // Even the version query needs the whole 7-byte fixed part, not just the first byte.
  EXPECT_EQ(Y_E_END_OF_STREAM, YFRecordGetStoredVersion(bytes.data(), 6, &major, nullptr));
  bytes[0] = 16;
  EXPECT_EQ(Y_E_FILE_FORMAT, YFRecordGetStoredVersion(bytes.data(), bytes.size(), &major, nullptr));
}

TEST(V1FuzzTest, TruncationsAndMutationsFailCleanly) {
  std::vector<std::vector<YUInt8>> seeds;
  auto files = SomeFiles();
  int variant = 0;
  for (const auto& [path, image] : files) {
    if (variant >= 2) break;
    Ref source = RichRecord(path, image, yfrctNone, variant++);
    seeds.push_back(Save(source, kV1 | YFR_SAVE_BLOCK_ORIENTATIONS));
  }
  // A small seed with all four section bits set. It needs no shared data, so the mutations run
  // even when the file list is empty.
  seeds.push_back(V1(0xF, 0, 5, 5, 1).word(1, 1, 1, 1).u8(3).u8(1).word(2, 2, 1, 255).u8(0).u8(0).u8(0).u8(9).b);
  for (const auto& seed : seeds) ybiotest::FuzzOne(seed, 400, {0, 2, 3, 4, 5, 6});
}

}  // namespace
