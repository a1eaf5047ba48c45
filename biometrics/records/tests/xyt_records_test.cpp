// Tests against real minutiae: the NIST .xyt files of the shared data,
// converted into records with their five additional sets filled from the
// main set, whose neighbour tables must equal the slow reference for every
// set, geometric ridge-counts type and index form, also after edits.
#include "biometrics/records/records_internal.h"
#include "biometrics/records/tests/test_support.h"
#include "biometrics/records/tests/xyt_fixtures.h"
#include "testing/shared.h"
#include "testing/test_data.h"
#include "testing/temp_name.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using ybiotest::IndexWords;
using ybiotest::MinutiaeOf;
using ybiotest::Minutia;
using ybiotest::Ref;
using ybiotest::ReferenceNeighbors;

// The .xyt files of the shared data that exist here, with their images.
std::vector<std::pair<std::string, yxyt::XytImage>> DataFiles() {
  std::vector<std::pair<std::string, yxyt::XytImage>> files;
  std::vector<std::string> names;
  // Ten fingers with eight impressions give 80 names, starting with 101_1.xyt; the converter test
  // looks for that file at the front of the list.
  for (int finger = 101; finger <= 110; ++finger) {
    for (int impression = 1; impression <= 8; ++impression) {
      char name[32];
      std::snprintf(name, sizeof name, "%d_%d.xyt", finger, impression);
      names.push_back(std::string("fingerprints/synthetic-10x8-peer/") + name);
    }
  }
  for (const char* name : {"a011p_02", "a011p_03", "a011p_04", "a011p_05", "a011r_02", "a011r_03", "a011r_04",
                           "a011r_05"}) {
    names.push_back(std::string("nist/bozorth3/data/") + name + ".xyt");
  }
  for (const char* name : {"probe", "matching", "nonmatching", "wsq-original"}) {
    names.push_back(std::string("fingerprint-pairs/nbis-reference/") + name + ".xyt");
  }
  for (const std::string& name : names) {
    std::string path = ybiotest::DataDir() + "/" + name;
    // Opening the file only tests that it exists. A missing one is skipped without an error, so
    // the callers must check that the list is not empty.
    std::FILE* pFile = std::fopen(path.c_str(), "r");
    if (pFile == nullptr) continue;
    std::fclose(pFile);
    yxyt::XytImage image{};
    // The image table knows bare file names, so the directory part is cut off first. A file whose
    // image is unknown is left out, because y cannot be converted without the height.
    if (ybiotest::FixtureImage(name.substr(name.rfind('/') + 1), &image)) files.emplace_back(path, image);
  }
  return files;
}

// Fills the five additional sets through the internal contract: copies of the
// main set with every (k + 2)-th minutia dropped and the others moved by k
// pixels, entries left empty for the next update to build.
void FillAdditionalSets(HYFRecord hRecord) {
  YFRecord_* pRecord = YFRecordOfUnchecked(hRecord);
  pRecord->cbeffProductType = 0x100;
  pRecord->subRecordTypes = yfsrtNotFilteredAndLightWithInverted;
  // This is a copy of set 0, the main set, and the loop below starts at 1, so the source stays the
  // same for all additional sets.
  std::vector<YFMinutia> main = MinutiaeOf(YFSubRecordOfUnchecked(pRecord->subRecords[0]));
  YFNeighborEntry empty;
  YFNeighborEntryMakeEmpty(&empty);
  for (YInt32 k = 1; k < kYFSubRecordCount; ++k) {
    YFSubRecord_* pSet = YFSubRecordOfUnchecked(pRecord->subRecords[k]);
    Y_ASSERT_OK(YFSubRecordUpdate(pRecord->subRecords[k]));
    // Minutiae and neighbour entries are cleared together and later added in pairs, since both
    // lists must have the same length.
    Y_ASSERT_OK(YListClear(&pSet->minutiae));
    Y_ASSERT_OK(YListClear(&pSet->neighbors));
    for (size_t i = 0; i < main.size(); ++i) {
      // Set 1 drops the minutiae 0, 3, 6 and so on, set 2 drops 0, 4, 8. The sets differ in length
      // and numbering, so a table taken from the wrong set would not match.
      if (i % static_cast<size_t>(k + 2) == 0) continue;
      YFMinutia m = main[i];
      m.X = static_cast<YUInt16>(m.X + k);
      // A y of k or less stays as it is, because the subtraction could otherwise reach zero or
      // wrap around in the unsigned field: with k = 3, 10 becomes 7 and 2 stays 2.
      m.Y = static_cast<YUInt16>(m.Y > k ? m.Y - k : m.Y);
      // A full turn is 256 steps, so the cast wraps as an angle does: 254 moved by 3 becomes 1.
      m.Angle = static_cast<YUInt8>(m.Angle + 3 * k);
      if (k % 2 == 1) m.Type = yfmtBifurcation;
      Y_ASSERT_OK(YListAdd(&pSet->minutiae, nullptr, &m, sizeof m));
      Y_ASSERT_OK(YListAdd(&pSet->neighbors, nullptr, &empty, sizeof empty));
    }
    // Clearing this mark makes the next update compute the table; without it the empty entries
    // could pass for finished ones.
    pSet->neighborsBuilt = 0;
    // Bit 4 only selects the form with indexes. Masking it leaves the sector geometry, 1 for four
    // and 2 for eight neighbours, in the same way as the slow reference does.
    pSet->tableRidgeCountsType = pRecord->ridgeCountsType & ~4;
    pSet->quality = static_cast<YUInt8>(40 + k);
  }
}

// Every set's table equals the reference for its current minutiae.
void ExpectTablesMatchReference(HYFRecord hRecord, const std::string& where) {
  YFRecord_* pRecord = YFRecordOfUnchecked(hRecord);
  bool packed = (pRecord->header.flags & YFR_PACKED_NEIGHBORS) != 0;
  // Edits and type changes leave the tables to be rebuilt by an update, so this call has to come
  // before the entries are read.
  Y_ASSERT_OK(YFRecordUpdateSubRecords(hRecord));
  for (YInt32 k = 0; k < kYFSubRecordCount; ++k) {
    YFSubRecord_* pSet = YFSubRecordOfUnchecked(pRecord->subRecords[k]);
    std::vector<YFMinutia> minutiae = MinutiaeOf(pSet);
    std::vector<YFNeighborEntry> expected = ReferenceNeighbors(minutiae, pRecord->ridgeCountsType, packed);
    // The lengths are compared first because the next line reads one entry per minutia, and a
    // shorter table would be read past its end.
    ASSERT_EQ(static_cast<YInt32>(minutiae.size()), pSet->neighbors.count);
    ASSERT_EQ(IndexWords(expected.data(), expected.size()), IndexWords(YFSubRecordEntries(pSet), minutiae.size()))
        << where << " set " << k;
  }
}

TEST(XytRecordsTest, ConverterFollowsTheFileConventions) {
  auto files = DataFiles();
  Y_SKIP_WITHOUT_TEST_DATA();
  ASSERT_FALSE(files.empty()) << "no shared fingerprint data here";
  std::vector<YFMinutia> minutiae;
  ASSERT_TRUE(yxyt::ReadMinutiae(files[0].first, files[0].second.height, &minutiae));
  ASSERT_FALSE(minutiae.empty());
  // 101_1.xyt begins "14 278 79 8": Y = 384 - 278, Angle = round(281 * 256 / 360) = 200.
  if (files[0].first.find("101_1.xyt") != std::string::npos) {
    EXPECT_EQ(14, minutiae[0].X);
    EXPECT_EQ(106, minutiae[0].Y);
    // The file counts its angle the other way round, so 79 degrees become 360 - 79 = 281, and 281
    // * 256 / 360 = 199.8 rounds to 200.
    EXPECT_EQ(200, minutiae[0].Angle);
    EXPECT_EQ(8, minutiae[0].Quality);
  }
}

TEST(XytRecordsTest, SizeTextIsWidthByHeight) {
  // Both numbers must lie between 1 and 65535, the range of the 16-bit fields; 65536 would wrap to
  // 0. Leading zeros are allowed, while signs, blanks, a capital X and a third number are not.
  const struct { const char* text; bool ok; YUInt16 width; YUInt16 height; } cases[] = {
      {"288x384", true, 288, 384}, {"1x1", true, 1, 1}, {"65535x65535", true, 65535, 65535},
      {"0416x0600", true, 416, 600},
      {"0x384", false, 0, 0},      {"288x0", false, 0, 0},  {"65536x10", false, 0, 0}, {"10x99999", false, 0, 0},
      {"288", false, 0, 0},        {"x384", false, 0, 0},   {"288x", false, 0, 0},     {"288X384", false, 0, 0},
      {"288x384x1", false, 0, 0},  {"-1x384", false, 0, 0}, {" 288x384", false, 0, 0}, {"288x384 ", false, 0, 0},
      {"", false, 0, 0},
  };
  for (const auto& c : cases) {
    // The values 7, 8 and 9 are there to be overwritten on success, when the resolution becomes
    // 500, or to show that a refused text left the width alone.
    yxyt::XytImage image = {7, 8, 9};
    ASSERT_EQ(c.ok, yxyt::ParseSize(c.text, &image)) << c.text;
    if (c.ok) {
      EXPECT_EQ(c.width, image.width) << c.text;
      EXPECT_EQ(c.height, image.height) << c.text;
      EXPECT_EQ(500, image.resolution) << c.text;
    } else {
      EXPECT_EQ(7, image.width) << c.text << ": unchanged";
    }
  }
  EXPECT_EQ(288, yxyt::kDefaultImage.width);
  EXPECT_EQ(384, yxyt::kDefaultImage.height);
}

// A file of any name is read into an image of the size given: y counts up
// from that image's bottom row, and a y above its height is refused.
TEST(XytRecordsTest, AnyFileNameIsReadWithTheSizeGiven) {
  // The name has a blank in it and matches no entry of the image table, so the size can only come
  // from the argument.
  std::string path = ytest::ProcessTempPath("ybio-xyt-left index.xyt");
  {
    // The stream lives in its own block, so the file is closed and fully written before it is
    // read.
    std::ofstream out(path);
    // The empty line between the rows must not become a minutia; two are expected below.
    out << "10 20 90 50\n\n30 380 0 60\n";
  }
  yxyt::XytImage tall{};
  ASSERT_TRUE(yxyt::ParseSize("300x500", &tall));
  // The record counts y from the top, so the same rows give 364 and 4 in the default image and 480
  // and 120 in the tall one.
  const struct { yxyt::XytImage image; YUInt16 firstY; YUInt16 secondY; } cases[] = {
      {yxyt::kDefaultImage, 384 - 20, 384 - 380},
      {tall, 500 - 20, 500 - 380},
  };
  for (const auto& c : cases) {
    Ref record;
    Y_ASSERT_OK(yxyt::CreateRecord(path, c.image, 0, record.out())) << c.image.height;
    YUInt16 width = 0, height = 0;
    Y_ASSERT_OK(YFRecordGetWidth(record, &width));
    Y_ASSERT_OK(YFRecordGetHeight(record, &height));
    EXPECT_EQ(c.image.width, width);
    EXPECT_EQ(c.image.height, height);
    std::vector<YFMinutia> minutiae = MinutiaeOf(YFSubRecordOfUnchecked(YFRecordOfUnchecked(record)->subRecords[0]));
    ASSERT_EQ(2u, minutiae.size());
    EXPECT_EQ(10, minutiae[0].X);
    EXPECT_EQ(c.firstY, minutiae[0].Y);
    EXPECT_EQ(c.secondY, minutiae[1].Y);
    EXPECT_EQ(192, minutiae[0].Angle) << "round(270 * 256 / 360)";
  }
  {
    // Opening the stream again discards the earlier rows, so the file holds one minutia with y =
    // 450. That is above the 384 rows of the default image but inside the 500 of the tall one.
    std::ofstream out(path);
    out << "10 450 90 50\n";
  }
  Ref refused;
  EXPECT_EQ(Y_E_FILE_FORMAT, yxyt::CreateRecord(path, yxyt::kDefaultImage, 0, refused.out()));
  // A failed creation hands out no record, so the holder has nothing to release.
  EXPECT_EQ(nullptr, refused.get());
  Ref read;
  Y_EXPECT_OK(yxyt::CreateRecord(path, tall, 0, read.out()));
  std::filesystem::remove(path);
}

// The parameters are the ridge-counts type and the record flags; four types with and without
// packed indexes make eight runs over the data.
class XytNeighborsTest : public ::testing::TestWithParam<std::tuple<YFRidgeCountsType, YUInt32>> {};

TEST_P(XytNeighborsTest, SectorSearchEqualsTheReference) {
  auto [type, flags] = GetParam();
  auto files = DataFiles();
  Y_SKIP_WITHOUT_TEST_DATA();
  ASSERT_FALSE(files.empty()) << "no shared fingerprint data here";
  for (const auto& [path, image] : files) {
    Ref record;
    Y_ASSERT_OK(yxyt::CreateRecord(path, image, flags, record.out())) << path;
    // The type is set before the additional sets are filled, because the filling copies the
    // record's type into each set.
    Y_ASSERT_OK(YFRecordSetRidgeCountsType(record, type));
    FillAdditionalSets(record);
    ExpectTablesMatchReference(record, path + " built");
    // The conversions 2 -> 1 and 1 -> 2 (or their With-indexes forms).
    YFRidgeCountsType other = (type & ~4) == yfrctFourNeighbors ? yfrctEightNeighbors : yfrctFourNeighbors;
    Y_ASSERT_OK(YFRecordSetRidgeCountsType(record, other));
    ExpectTablesMatchReference(record, path + " converted");
    Y_ASSERT_OK(YFRecordSetRidgeCountsType(record, type));
    ExpectTablesMatchReference(record, path + " converted back");
    // Rebuilds after insert, remove and truncation.
    YFMinutia extra = Minutia(image.width / 2, image.height / 2, 77);
    // Inserting at the front raises the index of every other main minutia by one, so an entry kept
    // from before would show at once.
    Y_ASSERT_OK(YFRecordInsertMinutia(record, 0, &extra));
    ExpectTablesMatchReference(record, path + " insert");
    Y_ASSERT_OK(YFRecordRemoveMinutiaAt(record, 3));
    ExpectTablesMatchReference(record, path + " remove");
    // Neighbours numbered 30 or higher no longer exist after this, so entries that named them must
    // be searched again.
    Y_ASSERT_OK(YFRecordTruncateMinutiae(record, 30));
    ExpectTablesMatchReference(record, path + " truncate");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Types, XytNeighborsTest,
    ::testing::Combine(::testing::Values(yfrctFourNeighbors, yfrctEightNeighbors, yfrctFourNeighborsWithIndexes,
                                         yfrctEightNeighborsWithIndexes),
                       ::testing::Values(0u, static_cast<YUInt32>(YFR_PACKED_NEIGHBORS))));

}  // namespace
