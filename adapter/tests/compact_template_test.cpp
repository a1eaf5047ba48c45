// The compact template's record forms: ISO finger minutiae records made by
// another program read, written back and carried into the stored version-2
// form; the ISO writer's bytes, limits and resolutions and the reader's
// checks; the version-2 writer's sizes and limits; the card form against
// its description and the minutiae, score-entry and byte-matrix helpers;
// the integer direction of a vector; and both readers against truncations
// and bit flips, the version-2 reader also of a record the library's
// extractor made, every template they read writing and reading back.
#include "adapter/compact_template.h"
#include "testing/test_data.h"
#include "tools/sensor_sim/gray_bmp.h"

#include "biometrics/matcher.h"
#include "biometrics/records.h"
#include "core/kit/byte_cursor.h"
#include "core/kit/holders.h"
#include "core/types.h"
#include "tools/service_host/road.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using namespace yadapter;

std::vector<uint8_t> ReadFile(const std::string& name) {
  std::string path = std::string(Y_TEST_DATA_DIR) + "/fingerprint-pairs/" + name;
  std::vector<uint8_t> bytes;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return bytes;
  int c;
  while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
  std::fclose(f);
  return bytes;
}

// A template the test reads or builds, freed when the test is done with it.
using Owned = ycore::Holder<CompactTemplate*, CompactTemplateFree>;

TEST(CompactFmrTest, RecordsOfAnotherProgramReadAndWriteBack) {
  Y_SKIP_WITHOUT_TEST_DATA();
  struct Case {
    const char* file;
    uint16_t width, height;
    int count;
  };
  const Case cases[] = {{"iso-probe.dat", 224, 288, 38}, {"iso-nonmatching.dat", 208, 320, 39}};
  for (const Case& c : cases) {
    std::vector<uint8_t> file = ReadFile(c.file);
    ASSERT_EQ(file.size(), 384u) << c.file;
    Owned t;
    ASSERT_EQ(CompactTemplateReadFmr(file.data(), file.size(), t.out()), 0) << c.file;
    EXPECT_EQ(t.get()->width, c.width);
    EXPECT_EQ(t.get()->height, c.height);
    EXPECT_EQ(t.get()->horzResolution, 500);
    EXPECT_EQ(t.get()->vertResolution, 500);
    EXPECT_EQ(t.get()->quality, 100);
    ASSERT_EQ(t.get()->mainCount, c.count);
    EXPECT_FALSE(t.get()->hasSecondSet);
    // An independent decode of each minutia.
    for (int i = 0; i < c.count; ++i) {
      const uint8_t* m = file.data() + 28 + 6 * i;
      const CompactMinutia& got = t.get()->mainMinutiae[i];
      uint32_t bits = m[0] >> 6;
      EXPECT_EQ(got.type, bits == 1 ? 1u : bits == 2 ? 2u : 0u) << i;
      EXPECT_EQ(got.X, ((m[0] & 0x3F) << 8) | m[1]) << i;
      EXPECT_EQ(got.Y, ((m[2] & 0x3F) << 8) | m[3]) << i;
      EXPECT_EQ(got.angle, static_cast<uint8_t>(256 - m[4])) << i;
      EXPECT_EQ(got.quality, m[5]) << i;
    }
    size_t size = 0;
    ASSERT_EQ(CompactTemplateGetFmrSize(t.get(), &size), 0);
    std::vector<uint8_t> out(size);
    ASSERT_EQ(CompactTemplateWriteFmr(t.get(), out.data(), &size), 0);
    EXPECT_EQ(size, 30u + 6 * c.count);
    EXPECT_TRUE(std::equal(out.begin() + 12, out.begin() + 28 + 6 * c.count, file.begin() + 12)) << c.file;
    EXPECT_EQ(out[28 + 6 * c.count], 0);
    EXPECT_EQ(out[29 + 6 * c.count], 0);
    // Into the stored version-2 form, loaded by the records module.
    ASSERT_EQ(CompactTemplateGetYfrSize(t.get(), &size), 0);
    std::vector<uint8_t> yfr(size);
    ASSERT_EQ(CompactTemplateWriteYfr(t.get(), yfr.data(), &size), 0);
    HYFRecord hRecord = nullptr;
    Y_ASSERT_OK(YFRecordCreateFromMemory(yfr.data(), yfr.size(), 0, nullptr, &hRecord)) << c.file;
    YInt32 n = 0;
    YFRecordGetMinutiaCount(hRecord, &n);
    ASSERT_EQ(n, c.count);
    for (int i = 0; i < n; ++i) {
      YFMinutia m{};
      YFRecordGetMinutia(hRecord, i, &m);
      const CompactMinutia& e = t.get()->mainMinutiae[i];
      EXPECT_EQ(m.X, e.X) << i;
      EXPECT_EQ(m.Y, e.Y) << i;
      EXPECT_EQ(static_cast<uint32_t>(m.Type), e.type) << i;
      EXPECT_EQ(m.Angle, e.angle) << i;
      EXPECT_EQ(m.Quality, e.quality) << i;
    }
    YObjectUnref(hRecord);
  }
}

// The reader takes resolutions of 98 to 25,801 pixels per centimetre, the
// range whose pixels per inch fit the template's 16 bits; outside it a
// record is refused, on either axis.  The writer writes what the template
// holds, so a template below 248 ppi writes a record the reader refuses.
TEST(CompactFmrTest, ResolutionsOutsideTheTemplatesRangeAreRefused) {
  CompactMinutia m = {0, 0, 1, 64, 60, 255, 255};
  CompactTemplate t{};
  t.mainMinutiae = &m;
  t.mainCount = 1;
  t.width = 100;
  t.height = 120;
  t.horzResolution = 500;
  t.vertResolution = 500;
  t.quality = 70;
  std::vector<uint8_t> bytes(36);
  size_t size = 0;
  ASSERT_EQ(CompactTemplateWriteFmr(&t, bytes.data(), &size), 0);
  ASSERT_EQ(size, bytes.size());
  struct Case {
    uint32_t horizontal, vertical;  // pixels per centimetre
    int32_t expected;
    uint16_t horzPpi, vertPpi;
  };
  const Case cases[] = {
      {97, 197, kCompactBadFormat, 0, 0},       {197, 97, kCompactBadFormat, 0, 0},
      {98, 98, 0, 250, 250},                    {99, 197, 0, 251, 500},
      {25801, 25801, 0, 65535, 65535},          {25802, 197, kCompactBadFormat, 0, 0},
      {197, 25802, kCompactBadFormat, 0, 0},    {51653, 197, kCompactBadFormat, 0, 0},
      {65535, 65535, kCompactBadFormat, 0, 0},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> record = bytes;
    record[18] = static_cast<uint8_t>(c.horizontal >> 8);
    record[19] = static_cast<uint8_t>(c.horizontal);
    record[20] = static_cast<uint8_t>(c.vertical >> 8);
    record[21] = static_cast<uint8_t>(c.vertical);
    Owned read;
    EXPECT_EQ(CompactTemplateReadFmr(record.data(), record.size(), read.out()), c.expected)
        << c.horizontal << " x " << c.vertical;
    if (c.expected != 0) {
      EXPECT_EQ(read.get(), nullptr);
      continue;
    }
    ASSERT_NE(read.get(), nullptr);
    EXPECT_EQ(read.get()->horzResolution, c.horzPpi) << c.horizontal;
    EXPECT_EQ(read.get()->vertResolution, c.vertPpi) << c.vertical;
  }
  // The writer's own: what it writes reads back.  65,535 ppi writes 25,801;
  // 248 ppi writes 98, read as 250 ppi; 247 ppi and less would be written as
  // 97 pixels per centimetre or less, which the reader refuses, so the
  // writer refuses them (each way) with -10.
  struct Written {
    uint16_t horzPpi, vertPpi;
    int32_t expected;
    uint32_t pixelsPerCentimetre;  // horizontal, as written
    uint16_t readPpi;              // horizontal, as read back
  };
  const Written written[] = {
      {65535, 65535, 0, 25801, 65535}, {250, 250, 0, 98, 250},          {248, 500, 0, 98, 250},
      {247, 500, kCompactOutOfRange},  {500, 247, kCompactOutOfRange}, {129, 129, kCompactOutOfRange},
      {0, 500, kCompactOutOfRange},
  };
  for (const Written& w : written) {
    t.horzResolution = w.horzPpi;
    t.vertResolution = w.vertPpi;
    ASSERT_EQ(CompactTemplateWriteFmr(&t, bytes.data(), &size), w.expected) << w.horzPpi << " x " << w.vertPpi;
    if (w.expected != 0) continue;
    EXPECT_EQ((bytes[18] << 8 | bytes[19]), static_cast<int>(w.pixelsPerCentimetre)) << w.horzPpi;
    Owned read;
    ASSERT_EQ(CompactTemplateReadFmr(bytes.data(), bytes.size(), read.out()), 0) << w.horzPpi;
    EXPECT_EQ(read.get()->horzResolution, w.readPpi);
  }
  // A record stating 16,384 x 81 ppi (6,451 x 32 pixels per centimetre)
  // and no minutiae: 81 ppi would be written as 32, so it is not written.
  t.mainCount = 0;
  t.horzResolution = 16384;
  t.vertResolution = 81;
  EXPECT_EQ(CompactTemplateWriteFmr(&t, bytes.data(), &size), kCompactOutOfRange);
}

// The ISO records in the stored version-2 form, scored by the library's
// matcher: the probe against itself (the files hold no genuine pair) at
// the matching threshold or above, against the other finger below it.
TEST(CompactFmrTest, RecordsOfAnotherProgramThroughTheMatcher) {
  Y_SKIP_WITHOUT_TEST_DATA();
  auto storedForm = [](const char* file) {
    std::vector<uint8_t> bytes = ReadFile(file);
    Owned t;
    EXPECT_EQ(CompactTemplateReadFmr(bytes.data(), bytes.size(), t.out()), 0) << file;
    size_t size = 0;
    if (t.get() == nullptr || CompactTemplateGetYfrSize(t.get(), &size) != 0) return std::vector<uint8_t>();
    std::vector<uint8_t> yfr(size);
    EXPECT_EQ(CompactTemplateWriteYfr(t.get(), yfr.data(), &size), 0);
    return yfr;
  };
  std::vector<uint8_t> probe = storedForm("iso-probe.dat");
  std::vector<uint8_t> same = storedForm("iso-matching.dat");
  std::vector<uint8_t> other = storedForm("iso-nonmatching.dat");
  ASSERT_FALSE(probe.empty());
  ASSERT_EQ(probe, same);
  HYMatcher hMatcher = nullptr;
  Y_ASSERT_OK(YMCreate(&hMatcher));
  auto score = [&](std::vector<uint8_t>& a, std::vector<uint8_t>& b) {
    HYObject hA = nullptr, hB = nullptr;
    YInt32 value = -1;
    Y_EXPECT_OK(YBufferCreateFromPtr(a.data(), a.size(), 0, &hA));
    Y_EXPECT_OK(YBufferCreateFromPtr(b.data(), b.size(), 0, &hB));
    Y_EXPECT_OK(YMVerifyExFromBuffer(hMatcher, hA, hB, nullptr, &value));
    YObjectUnref(hA);
    YObjectUnref(hB);
    return value;
  };
  YInt32 genuine = score(probe, same), impostor = score(probe, other);
  std::printf("ISO records through the matcher: probe against itself %d, against the other finger %d\n", genuine,
              impostor);
  EXPECT_GE(genuine, 48);
  EXPECT_LT(impostor, 48);
  YObjectUnref(hMatcher);
}

// A finger record of the records module, stored in version 2, read into a
// compact template, written again and loaded back: the minutiae and the
// geometry stay equal field by field.
TEST(CompactYfrTest, StoredFormsOfTheRecordsModuleRoundTrip) {
  HYFRecord hRecord = nullptr;
  Y_ASSERT_OK(YFRecordCreate(0, 256, 180, 500, 500, 0, &hRecord));
  for (int i = 0; i < 25; ++i) {
    YFMinutia m{};
    m.X = static_cast<YUInt16>(10 + 9 * i);
    m.Y = static_cast<YUInt16>(20 + 6 * i);
    m.Type = 1 + i % 2;
    m.Angle = static_cast<YUInt8>(i * 37);
    m.Quality = static_cast<YUInt8>(40 + i);
    m.Curvature = static_cast<YUInt8>(i);
    m.G = static_cast<YUInt8>(100 + i);
    Y_ASSERT_OK(YFRecordAddMinutia(hRecord, &m));
  }
  HYObject hBuffer = nullptr;
  Y_ASSERT_OK(YObjectSaveToBuffer(hRecord, 0, &hBuffer));
  void* p = nullptr;
  YSizeType n = 0;
  YBufferGetPtr(hBuffer, &p);
  YBufferGetSize(hBuffer, &n);
  Owned t;
  ASSERT_EQ(CompactTemplateReadYfr(static_cast<const uint8_t*>(p), n, t.out()), 0);
  YObjectUnref(hBuffer);
  ASSERT_EQ(t.get()->mainCount, 25);
  EXPECT_EQ(t.get()->width, 256);
  EXPECT_EQ(t.get()->height, 180);
  size_t size = 0;
  CompactTemplateGetYfrSize(t.get(), &size);
  std::vector<uint8_t> bytes(size);
  ASSERT_EQ(CompactTemplateWriteYfr(t.get(), bytes.data(), &size), 0);
  HYFRecord hBack = nullptr;
  Y_ASSERT_OK(YFRecordCreateFromMemory(bytes.data(), bytes.size(), 0, nullptr, &hBack));
  YInt32 count = 0;
  YFRecordGetMinutiaCount(hBack, &count);
  ASSERT_EQ(count, 25);
  for (int i = 0; i < count; ++i) {
    YFMinutia a{}, b{};
    YFRecordGetMinutia(hRecord, i, &a);
    YFRecordGetMinutia(hBack, i, &b);
    EXPECT_EQ(a.X, b.X) << i;
    EXPECT_EQ(a.Y, b.Y) << i;
    EXPECT_EQ(a.Type, b.Type) << i;
    EXPECT_EQ(a.Angle, b.Angle) << i;
    EXPECT_EQ(a.Quality, b.Quality) << i;
    EXPECT_EQ(a.Curvature, b.Curvature) << i;
    EXPECT_EQ(a.G, b.G) << i;
  }
  YObjectUnref(hBack);
  YObjectUnref(hRecord);
}

CompactMinutia Minutia(uint16_t x, uint16_t y, uint8_t angle, uint32_t type = 1) {
  return {x, y, type, angle, 60, 255, 255};
}

TEST(CompactYfrTest, WriterSizesFlagsAndReadBack) {
  std::vector<CompactMinutia> main, second;
  for (int i = 0; i < 10; ++i) main.push_back(Minutia(static_cast<uint16_t>(10 + 17 * i), static_cast<uint16_t>(30 + 9 * i), static_cast<uint8_t>(25 * i), 1 + i % 2));
  for (int i = 0; i < 4; ++i) second.push_back(Minutia(static_cast<uint16_t>(50 + i), 60, 7));
  CompactTemplate t{};
  t.mainMinutiae = main.data();
  t.mainCount = 10;
  t.width = 256;
  t.height = 360;
  t.horzResolution = 500;
  t.vertResolution = 500;
  t.quality = 80;
  t.mainSetQuality = 71;
  t.secondSetQuality = 42;
  size_t size = 0;
  ASSERT_EQ(CompactTemplateGetYfrSize(&t, &size), 0);
  EXPECT_EQ(size, 110u);
  std::vector<uint8_t> bytes(size);
  ASSERT_EQ(CompactTemplateWriteYfr(&t, bytes.data(), &size), 0);
  EXPECT_EQ(bytes[19], 0x00);
  EXPECT_EQ(bytes[20], 0x02);
  EXPECT_EQ(bytes[21], 0);
  Owned back;
  ASSERT_EQ(CompactTemplateReadYfr(bytes.data(), bytes.size(), back.out()), 0);
  EXPECT_EQ(back.get()->mainCount, 10);
  EXPECT_EQ(back.get()->mainSetQuality, 71);
  EXPECT_EQ(back.get()->productType, 512);
  EXPECT_EQ(back.get()->secondCount, 0);
  EXPECT_EQ(back.get()->width, 256);
  EXPECT_EQ(back.get()->height, 360);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(back.get()->mainMinutiae[i].X, main[i].X);
    EXPECT_EQ(back.get()->mainMinutiae[i].angle, main[i].angle);
    EXPECT_EQ(back.get()->mainMinutiae[i].type, main[i].type);
  }
  // A second set of 4 minutiae: 32 bytes more, read as the second set.
  t.secondMinutiae = second.data();
  t.secondCount = 4;
  t.hasSecondSet = 1;
  ASSERT_EQ(CompactTemplateGetYfrSize(&t, &size), 0);
  EXPECT_EQ(size, 142u);
  bytes.assign(size, 0);
  ASSERT_EQ(CompactTemplateWriteYfr(&t, bytes.data(), &size), 0);
  EXPECT_EQ(bytes[21], 1);
  Owned both;
  ASSERT_EQ(CompactTemplateReadYfr(bytes.data(), bytes.size(), both.out()), 0);
  EXPECT_EQ(both.get()->secondCount, 4);
  EXPECT_EQ(both.get()->secondSetQuality, 42);
  EXPECT_EQ(both.get()->hasSecondSet, 0) << "the reader leaves the flag to the caller";
  EXPECT_EQ(both.get()->secondMinutiae[3].X, 53);
}

TEST(CompactYfrTest, CoordinateLimits) {
  struct Case {
    uint16_t x;
    uint16_t width;
    int32_t expected;
  };
  const Case cases[] = {{2047, 2048, 0}, {2048, 2048, kCompactOutOfRange}, {300, 300, kCompactOutOfRange},
                        {299, 300, 0}};
  for (const Case& c : cases) {
    CompactMinutia m = Minutia(c.x, 5, 0);
    CompactTemplate t{};
    t.mainMinutiae = &m;
    t.mainCount = 1;
    t.width = c.width;
    t.height = 100;
    t.horzResolution = 500;
    t.vertResolution = 500;
    size_t size = 0;
    CompactTemplateGetYfrSize(&t, &size);
    std::vector<uint8_t> bytes(size);
    EXPECT_EQ(CompactTemplateWriteYfr(&t, bytes.data(), &size), c.expected) << c.x << " " << c.width;
  }
}

// The reader takes a minutia only inside the image, as the writer and the
// library's record reader require: a minutia at X 1064, Y 1074 of a
// 288 x 384 image is refused by both readers, and every template the
// compact reader takes writes again.  The bound is the writer's scaled one,
// (resolution x X + 250) / 500 below the width (the height for Y), in
// either set.
TEST(CompactYfrTest, ReaderRefusesMinutiaeOutsideTheImage) {
  struct Case {
    const char* what;
    uint16_t ppi;
    uint16_t x, y;
    bool second;  // the minutia is in the second set
    int32_t expected;
  };
  const Case cases[] = {
      {"X 1064, Y 1074", 500, 1064, 1074, false, kCompactBadFormat},
      {"the last column and row", 500, 287, 383, false, 0},
      {"X at the width", 500, 288, 10, false, kCompactBadFormat},
      {"Y at the height", 500, 10, 384, false, kCompactBadFormat},
      {"X 143 at 1000 ppi: column 286", 1000, 143, 10, false, 0},
      {"X 144 at 1000 ppi: column 288", 1000, 144, 10, false, kCompactBadFormat},
      {"X 575 at 250 ppi: column 288", 250, 575, 10, false, kCompactBadFormat},
      {"X 574 at 250 ppi: column 287", 250, 574, 10, false, 0},
      {"the second set's X 1064, Y 1074", 500, 1064, 1074, true, kCompactBadFormat},
      {"the second set's last row", 500, 10, 383, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<CompactMinutia> main = {Minutia(10, 10, 0), Minutia(20, 30, 64)};
    std::vector<CompactMinutia> second = {Minutia(5, 5, 9)};
    CompactTemplate t{};
    t.mainMinutiae = main.data();
    t.mainCount = static_cast<uint8_t>(main.size());
    t.width = 288;
    t.height = 384;
    t.horzResolution = c.ppi;
    t.vertResolution = c.ppi;
    t.secondMinutiae = second.data();
    t.secondCount = 1;
    t.hasSecondSet = 1;
    size_t size = 0;
    ASSERT_EQ(CompactTemplateGetYfrSize(&t, &size), 0);
    std::vector<uint8_t> bytes(size);
    ASSERT_EQ(CompactTemplateWriteYfr(&t, bytes.data(), &size), 0);
    // The stored word of the main set's first minutia, or of the second
    // set's (after the 11 bytes of blocks, its quality and count).
    size_t at = c.second ? 29 + 7 * main.size() + 11 + 2 : 29;
    uint32_t word = ycore::LoadUInt32LE(&bytes[at]);
    word = (word & 0x3FFu) | static_cast<uint32_t>(c.x) << 21 | static_cast<uint32_t>(c.y) << 10;
    ycore::StoreUInt32LE(&bytes[at], word);
    Owned read;
    ASSERT_EQ(CompactTemplateReadYfr(bytes.data(), bytes.size(), read.out()), c.expected);
    HYFRecord hRecord = nullptr;
    YResult library = YFRecordCreateFromMemory(bytes.data(), bytes.size(), 0, nullptr, &hRecord);
    YObjectUnref(hRecord);
    if (c.expected != 0) {
      EXPECT_EQ(read.get(), nullptr);
      EXPECT_EQ(library, Y_E_FILE_FORMAT);
      continue;
    }
    Y_EXPECT_OK(library);
    const CompactMinutia& m = c.second ? read.get()->secondMinutiae[0] : read.get()->mainMinutiae[0];
    EXPECT_EQ(m.X, c.x);
    EXPECT_EQ(m.Y, c.y);
    read.get()->hasSecondSet = 1;
    ASSERT_EQ(CompactTemplateGetYfrSize(read.get(), &size), 0);
    std::vector<uint8_t> again(size);
    ASSERT_EQ(CompactTemplateWriteYfr(read.get(), again.data(), &size), 0);
    EXPECT_EQ(again, bytes);
  }
}

TEST(CompactCardTest, SpanLimitTripletsAndRepeats) {
  std::vector<CompactMinutia> m;
  m.push_back(Minutia(100, 200, 0, 0));   // type 0 is stored as 3, angle 0 as 0
  m.push_back(Minutia(110, 210, 64, 1));  // a6 = 64 - 16 = 48
  m.push_back(Minutia(100, 200, 0, 2));   // repeats the first in x, y and angle bits: skipped
  m.push_back(Minutia(603, 200, 9, 1));   // 503 units past the smallest X: clipped
  CompactTemplate t{};
  t.mainMinutiae = m.data();
  t.mainCount = static_cast<uint8_t>(m.size());
  std::vector<uint8_t> out(3 * m.size());
  size_t size = 0;
  ASSERT_EQ(CompactTemplateWriteCard(&t, out.data(), &size), 0);
  ASSERT_EQ(size, 6u);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[1], 0);
  EXPECT_EQ(out[2], 3 << 6);
  EXPECT_EQ(out[3], (10 * 508 + 500) / 1000);
  EXPECT_EQ(out[5], (48 | 1 << 6));
  // More than 83 within the span: the 83 nearest their centre.
  std::vector<CompactMinutia> many;
  for (int i = 0; i < 100; ++i) many.push_back(Minutia(static_cast<uint16_t>(5 * i), static_cast<uint16_t>(3 * i), 1));
  int32_t count = 100, dropped = 0;
  std::vector<CompactMinutia> copy = many;
  ASSERT_EQ(MinutiaeKeepNearestCentre(copy.data(), 83, &count, &dropped), 0);
  EXPECT_EQ(count, 83);
  EXPECT_EQ(dropped, 1);
  EXPECT_EQ(copy[0].X, 5 * 9) << "the farthest at either end go, lower index first on ties";
  t.mainMinutiae = many.data();
  t.mainCount = 100;
  std::vector<uint8_t> cards(300);
  ASSERT_EQ(CompactTemplateWriteCard(&t, cards.data(), &size), 0);
  EXPECT_EQ(size, 3u * 83);
}

TEST(CompactMatrixTest, CreateCopyInvertFree) {
  uint8_t** a = nullptr;
  uint8_t** b = nullptr;
  ASSERT_EQ(ByteMatrixCreate(5, 3, &a), 0);
  ASSERT_EQ(ByteMatrixCreate(5, 3, &b), 0);
  EXPECT_EQ(a[2], a[0] + 10);
  a[1][4] = 0x0F;
  ASSERT_EQ(ByteMatrixCopy(b, a, 5, 3), 0);
  ASSERT_EQ(ByteMatrixInvert(b, 5, 3), 0);
  EXPECT_EQ(b[1][4], 0xF0);
  EXPECT_EQ(b[0][0], 0xFF);
  EXPECT_EQ(ByteMatrixCopy(nullptr, a, 5, 3), kCompactNullArgument);
  ByteMatrixFree(a, 5, 3);
  ByteMatrixFree(b, 5, 3);
  ByteMatrixFree(nullptr, 0, 0);
}

TEST(CordicTest, ExamplesAndAgreementWithAtan2) {
  EXPECT_EQ(CordicAtan2Angle(1, 0), 0);
  EXPECT_EQ(CordicAtan2Angle(0, 1), 64);
  EXPECT_EQ(CordicAtan2Angle(-1, 0), 128);
  EXPECT_EQ(CordicAtan2Angle(0, -1), 192);
  EXPECT_EQ(CordicAtan2Angle(1, 1), 32);
  int worst = 0;  // vectors more than 1 unit away
  for (int dx = -300; dx <= 300; ++dx) {
    for (int dy = -300; dy <= 300; ++dy) {
      if (dx == 0 && dy == 0) continue;
      double reference = std::atan2(static_cast<double>(dy), static_cast<double>(dx)) * 128.0 / 3.14159265358979323846;
      if (reference < 0) reference += 256.0;
      // The result is truncated to whole units, like the reference here.
      int diff = std::abs(CordicAtan2Angle(dx, dy) - static_cast<int>(std::floor(reference)));
      if (diff > 128) diff = 256 - diff;
      if (diff > 1 && worst++ < 8) ADD_FAILURE() << dx << "," << dy << " gives " << CordicAtan2Angle(dx, dy);
    }
  }
  EXPECT_EQ(worst, 0);
}

// A template read from a form writes in that form, and what is written
// reads back as the same template: its geometry, quality and sets (the
// version-2 form with its second set; the product type is the writer's own).
void ExpectWritesAndReadsBack(CompactTemplate* p, bool fmr) {
  size_t size = 0;
  p->hasSecondSet = p->secondCount > 0 ? 1 : 0;
  ASSERT_EQ(fmr ? CompactTemplateGetFmrSize(p, &size) : CompactTemplateGetYfrSize(p, &size), 0);
  std::vector<uint8_t> written(size);
  ASSERT_EQ(fmr ? CompactTemplateWriteFmr(p, written.data(), &size) : CompactTemplateWriteYfr(p, written.data(), &size),
            0);
  Owned back;
  ASSERT_EQ(fmr ? CompactTemplateReadFmr(written.data(), size, back.out())
                : CompactTemplateReadYfr(written.data(), size, back.out()),
            0);
  const CompactTemplate& q = *back.get();
  EXPECT_EQ(std::tie(p->width, p->height, p->horzResolution, p->vertResolution, p->quality, p->mainSetQuality),
            std::tie(q.width, q.height, q.horzResolution, q.vertResolution, q.quality, q.mainSetQuality));
  auto same = [](const CompactMinutia* a, const CompactMinutia* b, int count) {
    for (int i = 0; i < count; ++i) {
      EXPECT_EQ(std::tie(a[i].X, a[i].Y, a[i].type, a[i].angle, a[i].quality, a[i].curvature, a[i].G),
                std::tie(b[i].X, b[i].Y, b[i].type, b[i].angle, b[i].quality, b[i].curvature, b[i].G))
          << i;
    }
  };
  ASSERT_EQ(p->mainCount, q.mainCount);
  same(p->mainMinutiae, q.mainMinutiae, p->mainCount);
  ASSERT_EQ(p->secondCount, q.secondCount);
  same(p->secondMinutiae, q.secondMinutiae, p->secondCount);
  if (p->secondCount > 0) {
    EXPECT_EQ(p->secondSetQuality, q.secondSetQuality);
  }
}

TEST(CompactFuzzTest, ReadersTakeTruncationsAndBitFlips) {
  Y_SKIP_WITHOUT_TEST_DATA();
  std::vector<uint8_t> fmr = ReadFile("iso-probe.dat");
  ASSERT_FALSE(fmr.empty());
  Owned t;
  ASSERT_EQ(CompactTemplateReadFmr(fmr.data(), fmr.size(), t.out()), 0);
  t.get()->hasSecondSet = 1;
  t.get()->secondMinutiae = static_cast<CompactMinutia*>(std::calloc(3, sizeof(CompactMinutia)));
  for (int i = 0; i < 3; ++i) t.get()->secondMinutiae[i] = t.get()->mainMinutiae[i];
  t.get()->secondCount = 3;
  size_t size = 0;
  CompactTemplateGetYfrSize(t.get(), &size);
  std::vector<uint8_t> yfr(size);
  ASSERT_EQ(CompactTemplateWriteYfr(t.get(), yfr.data(), &size), 0);
  // A record of the library's extractor: cores, deltas, block orientations
  // and a second set between the blocks the reader checks.
  ysim::GrayBmp capture;
  std::string error;
  ASSERT_TRUE(ysim::ReadGrayBmp(std::string(Y_TEST_DATA_DIR) + "/sensor-captures/capture-05-256x180.bmp",
                                   &capture, &error))
      << error;
  std::vector<uint8_t> extracted = yhost::ExtractedStoredForm(capture.pixels, 256);
  ASSERT_FALSE(extracted.empty());
  uint32_t seed = 99;
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  for (const std::vector<uint8_t>* pSource : {&fmr, &yfr, &extracted}) {
    for (int round = 0; round < 3000; ++round) {
      std::vector<uint8_t> bytes = *pSource;
      if (round % 4 == 0) {
        bytes.resize(next() % bytes.size());
      } else {
        for (int k = 0; k < 1 + round % 3; ++k) bytes[next() % bytes.size()] ^= static_cast<uint8_t>(1u << (next() % 8));
      }
      CompactTemplate* p = nullptr;
      int32_t r = pSource == &fmr ? CompactTemplateReadFmr(bytes.data(), bytes.size(), &p)
                                  : CompactTemplateReadYfr(bytes.data(), bytes.size(), &p);
      if (r == 0) {
        ASSERT_NE(p, nullptr);
        ExpectWritesAndReadsBack(p, pSource == &fmr);
        CompactTemplateFree(p);
      } else {
        EXPECT_EQ(p, nullptr);
        EXPECT_TRUE(r == -1 || r == -6 || r == -10 || r == -15 || r == -29) << r;
      }
    }
  }
}

// ---- The ISO finger minutiae record, written and read by the toolkit ---------------

CompactMinutia Full(uint16_t x, uint16_t y, uint32_t type, uint8_t angle, uint8_t quality) {
  return {x, y, type, angle, quality, 17, 23};
}

// A template over caller-owned minutiae (nothing to free).
CompactTemplate Over(std::vector<CompactMinutia>& m, uint16_t width, uint16_t height, uint16_t ppi) {
  CompactTemplate t{};
  t.mainMinutiae = m.data();
  t.mainCount = static_cast<uint8_t>(m.size());
  t.width = width;
  t.height = height;
  t.horzResolution = ppi;
  t.vertResolution = ppi;
  t.quality = 70;
  t.mainSetQuality = 44;
  t.productType = 512;
  return t;
}

std::vector<uint8_t> WrittenFmr(const CompactTemplate& t) {
  size_t size = 0;
  EXPECT_EQ(CompactTemplateGetFmrSize(&t, &size), 0);
  std::vector<uint8_t> bytes(size, 0xEE);
  EXPECT_EQ(CompactTemplateWriteFmr(&t, bytes.data(), &size), 0);
  EXPECT_EQ(size, bytes.size());
  return bytes;
}

// The writer's bytes, field by field, and the reader's template from them:
// the same minutiae (type 3 as 0, no curvature or G), the finger quality
// capped at 100, no set quality, no product type and no second set.
TEST(CompactFmrTest, WriterLaysOutTheMainSetAndTheReaderTakesItBack) {
  std::vector<CompactMinutia> m = {Full(0, 0, 0, 0, 0), Full(299, 399, 3, 1, 100), Full(257, 3, 1, 128, 50),
                                   Full(100, 300, 2, 255, 7)};
  std::vector<CompactMinutia> second = {Full(5, 5, 1, 9, 9)};
  CompactTemplate t = Over(m, 300, 400, 500);
  t.quality = 120;
  t.secondMinutiae = second.data();
  t.secondCount = 1;
  t.hasSecondSet = 1;
  std::vector<uint8_t> bytes = WrittenFmr(t);
  const std::vector<uint8_t> expected = {
      'F', 'M', 'R', 0, ' ', '2', '0', 0,  // magic and version
      0, 0, 0, 54,                         // total length 30 + 6 x 4
      0, 0,                                // capture equipment
      0x01, 0x2C, 0x01, 0x90,              // 300 x 400
      0, 197, 0, 197,                      // 500 ppi as pixels per centimetre
      1, 0,                                // one finger view
      0, 0, 100, 4,                        // position, view and impression, quality capped, count
      0x00, 0, 0x00, 0, 0, 0,              // (0, 0), type 0, angle 0
      0x01, 0x2B, 0x01, 0x8F, 255, 100,    // (299, 399), type 3 stored as 0, angle 1 negated
      0x41, 0x01, 0x00, 3, 128, 50,        // (257, 3), ridge ending
      0x80, 100, 0x01, 0x2C, 1, 7,         // (100, 300), bifurcation, angle 255 negated
      0, 0,                                // no extended data
  };
  EXPECT_EQ(bytes, expected);
  size_t size = 0;
  ASSERT_EQ(CompactTemplateFmrSizeForCount(4, &size), 0);
  EXPECT_EQ(size, 54u);

  Owned back;
  ASSERT_EQ(CompactTemplateReadFmr(bytes.data(), bytes.size(), back.out()), 0);
  ASSERT_EQ(back.get()->mainCount, 4);
  for (int i = 0; i < 4; ++i) {
    const CompactMinutia& got = back.get()->mainMinutiae[i];
    EXPECT_EQ(got.X, m[i].X) << i;
    EXPECT_EQ(got.Y, m[i].Y) << i;
    EXPECT_EQ(got.type, m[i].type == 3 ? 0u : m[i].type) << i;
    EXPECT_EQ(got.angle, m[i].angle) << i;
    EXPECT_EQ(got.quality, m[i].quality) << i;
    EXPECT_EQ(got.curvature, 255) << i;
    EXPECT_EQ(got.G, 255) << i;
  }
  EXPECT_EQ(back.get()->width, 300);
  EXPECT_EQ(back.get()->height, 400);
  EXPECT_EQ(back.get()->horzResolution, 500);
  EXPECT_EQ(back.get()->vertResolution, 500);
  EXPECT_EQ(back.get()->quality, 100);
  EXPECT_EQ(back.get()->mainSetQuality, 255);
  EXPECT_EQ(back.get()->productType, 0);
  EXPECT_EQ(back.get()->secondCount, 0);
  EXPECT_EQ(back.get()->secondMinutiae, nullptr);
  EXPECT_EQ(back.get()->hasSecondSet, 0);
  // Written again, the record is the same byte for byte.
  EXPECT_EQ(WrittenFmr(*back.get()), bytes);
}

// The writer converts 500 ppi units to pixels at the template's
// resolution; the reader converts them back.  At 250 and 500 ppi every
// pixel comes back as it was written.
TEST(CompactFmrTest, CoordinatesFollowTheResolution) {
  struct Case {
    uint16_t ppi;
    uint16_t x;
    uint16_t pixel;
    uint16_t pixelsPerCentimetre;
  };
  const Case cases[] = {{500, 123, 123, 197}, {1000, 123, 246, 394}, {250, 123, 62, 98},
                        {333, 10, 7, 131},    {250, 1, 1, 98},       {500, 2047, 2047, 197}};
  for (const Case& c : cases) {
    std::vector<CompactMinutia> m = {Full(c.x, c.x, 1, 0, 50)};
    CompactTemplate t = Over(m, 4096, 4096, c.ppi);
    std::vector<uint8_t> bytes = WrittenFmr(t);
    EXPECT_EQ((bytes[28] & 0x3F) << 8 | bytes[29], c.pixel) << c.ppi << " " << c.x;
    EXPECT_EQ((bytes[30] & 0x3F) << 8 | bytes[31], c.pixel) << c.ppi << " " << c.x;
    EXPECT_EQ(bytes[18] << 8 | bytes[19], c.pixelsPerCentimetre) << c.ppi;
  }
  // Every pixel of a 250 and a 500 ppi record survives a read and a write.
  for (uint16_t ppcm : {uint16_t{98}, uint16_t{197}}) {
    std::vector<CompactMinutia> m;
    for (uint16_t i = 0; i < 200; ++i) m.push_back(Full(i, static_cast<uint16_t>(199 - i), 1, 0, 50));
    CompactTemplate t = Over(m, 400, 400, 500);
    std::vector<uint8_t> bytes = WrittenFmr(t);
    bytes[19] = static_cast<uint8_t>(ppcm);
    bytes[21] = static_cast<uint8_t>(ppcm);
    Owned read;
    ASSERT_EQ(CompactTemplateReadFmr(bytes.data(), bytes.size(), read.out()), 0) << ppcm;
    EXPECT_EQ(read.get()->horzResolution, ppcm == 98 ? 250 : 500);
    EXPECT_EQ(WrittenFmr(*read.get()), bytes) << ppcm;
  }
}

TEST(CompactFmrTest, WriterRefusesWhatTheRecordCannotHold) {
  struct Case {
    const char* what;
    CompactMinutia minutia;
    uint16_t ppi;
    int32_t expected;
  };
  const Case cases[] = {
      {"last column", Full(299, 0, 1, 0, 50), 500, 0},
      {"X at the width", Full(300, 0, 1, 0, 50), 500, kCompactOutOfRange},
      {"Y at the height", Full(0, 400, 1, 0, 50), 500, kCompactOutOfRange},
      {"X scaled to the last column", Full(150, 0, 1, 0, 50), 1000, 0},
      {"X scaled past the last column", Full(151, 0, 1, 0, 50), 1000, kCompactOutOfRange},
      {"quality 101", Full(0, 0, 1, 0, 101), 500, kCompactOutOfRange},
      {"type 4", Full(0, 0, 4, 0, 50), 500, kCompactOutOfRange},
  };
  for (const Case& c : cases) {
    std::vector<CompactMinutia> m = {Full(10, 10, 1, 0, 50), c.minutia};
    CompactTemplate t = Over(m, 300, 400, c.ppi);
    std::vector<uint8_t> bytes(42);
    size_t size = 0;
    EXPECT_EQ(CompactTemplateWriteFmr(&t, bytes.data(), &size), c.expected) << c.what;
  }
  // A pixel coordinate has 14 bits in the record: one past them is refused
  // rather than written without its high bits, however wide the image; at
  // 65535 ppi the reader gives pixel 16383 as 125 units, which rounds back
  // to 16384 and is written as the last pixel, so 126 units are the first
  // refused.
  struct Wide {
    uint16_t x, y;
    int32_t expected;
  };
  for (const Wide& w : {Wide{124, 0, 0}, Wide{125, 0, 0}, Wide{0, 125, 0}, Wide{126, 0, kCompactOutOfRange},
                        Wide{0, 126, kCompactOutOfRange}}) {
    std::vector<CompactMinutia> one = {Full(w.x, w.y, 1, 0, 50)};
    CompactTemplate wide = Over(one, 60000, 60000, 65535);  // 65535 ppi: 125 units are 16384 pixels
    std::vector<uint8_t> bytes(36);
    size_t size = 0;
    EXPECT_EQ(CompactTemplateWriteFmr(&wide, bytes.data(), &size), w.expected) << w.x << ", " << w.y;
    if (w.expected != 0) continue;
    Owned read;
    ASSERT_EQ(CompactTemplateReadFmr(bytes.data(), bytes.size(), read.out()), 0);
    EXPECT_EQ(read.get()->mainMinutiae[0].X, w.x);
  }
  std::vector<CompactMinutia> m = {Full(10, 10, 1, 0, 50)};
  CompactTemplate t = Over(m, 300, 400, 500);
  std::vector<uint8_t> bytes(36);
  size_t size = 0;
  EXPECT_EQ(CompactTemplateWriteFmr(nullptr, bytes.data(), &size), kCompactNullArgument);
  EXPECT_EQ(CompactTemplateWriteFmr(&t, nullptr, &size), kCompactNullArgument);
  EXPECT_EQ(CompactTemplateWriteFmr(&t, bytes.data(), nullptr), kCompactNullArgument);
  EXPECT_EQ(CompactTemplateGetFmrSize(nullptr, &size), kCompactNullArgument);
  EXPECT_EQ(CompactTemplateGetFmrSize(&t, nullptr), kCompactNullArgument);
  EXPECT_EQ(CompactTemplateFmrSizeForCount(-1, &size), kCompactInvalidArgument);
  EXPECT_EQ(CompactTemplateFmrSizeForCount(0, nullptr), kCompactNullArgument);
  ASSERT_EQ(CompactTemplateFmrSizeForCount(0, &size), 0);
  EXPECT_EQ(size, 30u);
  ASSERT_EQ(CompactTemplateFmrSizeForCount(255, &size), 0);
  EXPECT_EQ(size, 30u + 6 * 255);
}

// Above 500 ppi the reader's 500-ppi units round the last column or row
// to a position that rounds back one pixel past the image: what it read is
// written back at the last pixel, and reads as it did.  Among the cases, a
// 2 x 2 record at 393 pixels per cm (998 ppi) with its minutia at (1, 1).
TEST(CompactFmrTest, ALastPixelReadAbove500PpiWritesBack) {
  struct Case {
    uint16_t width, pixelsPerCentimetre, pixel;
  };
  const Case cases[] = {{2, 393, 1},         {300, 394, 299},      {8193, 17920, 8192}, {4096, 25801, 4095},
                        {65535, 10181, 16383}, {16384, 10181, 16383}, {5, 197, 4}};
  // The first written back at its own pixel, which rounds past the image.
  {
    std::vector<CompactMinutia> m = {Full(1, 1, 1, 0, 50)};
    CompactTemplate t = Over(m, 2, 2, 998);
    std::vector<uint8_t> bytes = WrittenFmr(t);
    EXPECT_EQ(bytes[29], 1);
    EXPECT_EQ(bytes[31], 1);
  }
  for (const Case& c : cases) {
    std::vector<CompactMinutia> m = {Full(0, 0, 1, 0, 50)};
    CompactTemplate t = Over(m, 100, 100, 500);
    std::vector<uint8_t> record = WrittenFmr(t);
    auto put16 = [&](size_t at, uint16_t v) {
      record[at] = static_cast<uint8_t>(v >> 8);
      record[at + 1] = static_cast<uint8_t>(v);
    };
    put16(14, c.width);
    put16(16, c.width);
    put16(18, c.pixelsPerCentimetre);
    put16(20, c.pixelsPerCentimetre);
    put16(28, static_cast<uint16_t>(0x4000 | c.pixel));
    put16(30, c.pixel);
    Owned read;
    ASSERT_EQ(CompactTemplateReadFmr(record.data(), record.size(), read.out()), 0) << c.width;
    std::vector<uint8_t> written = WrittenFmr(*read.get());
    ASSERT_EQ(written.size(), record.size()) << c.width;
    EXPECT_LT((written[28] & 0x3F) << 8 | written[29], c.width) << c.width;
    EXPECT_LT((written[30] & 0x3F) << 8 | written[31], c.width) << c.width;
    Owned again;
    ASSERT_EQ(CompactTemplateReadFmr(written.data(), written.size(), again.out()), 0) << c.width;
    EXPECT_EQ(again.get()->mainMinutiae[0].X, read.get()->mainMinutiae[0].X) << c.width;
    EXPECT_EQ(again.get()->mainMinutiae[0].Y, read.get()->mainMinutiae[0].Y) << c.width;
  }
}

// The reader's checks, each on one field of a record the writer made; a
// refused record leaves nothing in the out-parameter.
TEST(CompactFmrTest, ReaderChecksEachHeaderField) {
  std::vector<CompactMinutia> m = {Full(10, 20, 1, 64, 50), Full(299, 399, 2, 0, 60)};
  CompactTemplate t = Over(m, 300, 400, 500);
  const std::vector<uint8_t> good = WrittenFmr(t);
  ASSERT_EQ(good.size(), 42u);
  auto setLength = [](std::vector<uint8_t>& b, uint32_t n) {
    b.resize(n);
    b[8] = static_cast<uint8_t>(n >> 24);
    b[9] = static_cast<uint8_t>(n >> 16);
    b[10] = static_cast<uint8_t>(n >> 8);
    b[11] = static_cast<uint8_t>(n);
  };
  struct Case {
    const char* what;
    size_t at;       // the byte changed...
    int value;       // ...to this value (-1: the record is cut to `at` bytes, its length field too)
    int32_t expected;
  };
  const Case cases[] = {
      {"cut to 23 bytes", 23, -1, kCompactTooShort},
      {"magic", 0, 'G', kCompactBadFormat},
      {"magic's zero", 3, 1, kCompactBadFormat},
      {"version not a digit", 4, 'x', kCompactBadFormat},
      {"version 1", 4, '1', kCompactUnsupportedVersion},
      {"version 020", 4, '0', 0},
      {"version's second digit", 5, 'a', kCompactBadFormat},
      {"version 2.1", 6, '1', kCompactUnsupportedVersion},
      {"version's zero", 7, 1, kCompactBadFormat},
      {"record length past the bytes", 11, 43, kCompactTooShort},
      {"record length below the bytes", 11, 41, 0},
      {"capture equipment's reserved bits", 12, 0x20, kCompactBadFormat},
      {"capture equipment's high bit", 12, 0x80, kCompactBadFormat},
      {"capture equipment's allowed bits", 12, 0x1F, 0},
      {"176 finger views", 22, 176, 0},
      {"177 finger views", 22, 177, kCompactInternal},
      {"reserved byte", 23, 1, kCompactBadFormat},
      {"cut to 29 bytes", 29, -1, kCompactTooShort},
      {"finger position 10", 24, 10, 0},
      {"finger position 11", 24, 11, kCompactBadFormat},
      {"view number 1", 25, 0x10, kCompactBadFormat},
      {"impression type 3", 25, 3, 0},
      {"impression type 4", 25, 4, kCompactBadFormat},
      {"impression type 8", 25, 8, 0},
      {"finger quality 101", 26, 101, kCompactBadFormat},
      {"cut inside the minutiae", 39, -1, kCompactTooShort},
      {"count past the bytes", 27, 3, kCompactTooShort},
      {"pixel X at the width", 35, 0x2C, kCompactOutOfRange},   // the second minutia's X becomes 300
      {"pixel Y at the height", 37, 0x90, kCompactOutOfRange},  // its Y becomes 400
      {"minutia quality 101", 39, 101, kCompactOutOfRange},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = good;
    if (c.value < 0) {
      setLength(bytes, static_cast<uint32_t>(c.at));
    } else {
      bytes[c.at] = static_cast<uint8_t>(c.value);
    }
    CompactTemplate* p = nullptr;
    EXPECT_EQ(CompactTemplateReadFmr(bytes.data(), bytes.size(), &p), c.expected) << c.what;
    if (c.expected != 0) {
      EXPECT_EQ(p, nullptr) << c.what;
    } else {
      EXPECT_NE(p, nullptr) << c.what;
    }
    CompactTemplateFree(p);
  }
  // A zero width or height reads as 1: a minutia in column and row 0 fits.
  std::vector<CompactMinutia> corner = {Full(0, 0, 1, 0, 50)};
  CompactTemplate c = Over(corner, 1, 1, 500);
  std::vector<uint8_t> bytes = WrittenFmr(c);
  bytes[15] = 0;
  bytes[17] = 0;
  Owned read;
  ASSERT_EQ(CompactTemplateReadFmr(bytes.data(), bytes.size(), read.out()), 0);
  EXPECT_EQ(read.get()->width, 1);
  EXPECT_EQ(read.get()->height, 1);
  // ...and a minutia in column 1 does not.
  std::vector<uint8_t> wider = bytes;
  wider[29] = 1;
  CompactTemplate* outside = nullptr;
  EXPECT_EQ(CompactTemplateReadFmr(wider.data(), wider.size(), &outside), kCompactOutOfRange);
  EXPECT_EQ(outside, nullptr);
  // Type bits 11 read as 0.
  bytes[28] |= 0xC0;
  Owned typed;
  ASSERT_EQ(CompactTemplateReadFmr(bytes.data(), bytes.size(), typed.out()), 0);
  EXPECT_EQ(typed.get()->mainMinutiae[0].type, 0u);
  CompactTemplate* p = nullptr;
  EXPECT_EQ(CompactTemplateReadFmr(nullptr, 42, &p), kCompactNullArgument);
  EXPECT_EQ(CompactTemplateReadFmr(good.data(), good.size(), nullptr), kCompactNullArgument);
}

// ---- The card form and the minutiae helpers it stands on ---------------------------

// The card form as its description gives it, written out independently:
// the minutiae within 503 units of the smallest X and Y, the 83 nearest
// their centre when more remain, 3 bytes each, repeats skipped.
std::vector<uint8_t> CardModel(std::vector<CompactMinutia> m) {
  std::vector<uint8_t> out;
  if (m.empty()) return out;
  auto minimum = [](const std::vector<CompactMinutia>& v, int* x, int* y) {
    *x = v[0].X;
    *y = v[0].Y;
    for (const auto& e : v) {
      *x = std::min<int>(*x, e.X);
      *y = std::min<int>(*y, e.Y);
    }
  };
  int minX = 0, minY = 0;
  minimum(m, &minX, &minY);
  std::vector<CompactMinutia> kept;
  for (const auto& e : m)
    if (e.X < minX + 503 && e.Y < minY + 503) kept.push_back(e);
  if (kept.size() > 83) {
    int64_t n = static_cast<int64_t>(kept.size()), sx = 0, sy = 0;
    for (const auto& e : kept) {
      sx += e.X;
      sy += e.Y;
    }
    int64_t cx = (n + 2 * sx) / (2 * n), cy = (n + 2 * sy) / (2 * n);
    std::vector<std::pair<int64_t, size_t>> byDistance;  // (-distance, index): the farthest first, lower index first
    for (size_t i = 0; i < kept.size(); ++i)
      byDistance.push_back({-((kept[i].X - cx) * (kept[i].X - cx) + (kept[i].Y - cy) * (kept[i].Y - cy)), i});
    std::sort(byDistance.begin(), byDistance.end());
    std::vector<bool> drop(kept.size());
    for (size_t k = 0; k < kept.size() - 83; ++k) drop[byDistance[k].second] = true;
    std::vector<CompactMinutia> nearest;
    for (size_t i = 0; i < kept.size(); ++i)
      if (!drop[i]) nearest.push_back(kept[i]);
    kept = nearest;
    minimum(kept, &minX, &minY);
  }
  for (const auto& e : kept) {
    if (out.size() == 3 * 83) break;
    uint8_t x = static_cast<uint8_t>(((e.X - minX) * 508 + 500) / 1000);
    uint8_t y = static_cast<uint8_t>(((e.Y - minY) * 508 + 500) / 1000);
    int a6 = e.angle != 0 ? 64 - ((e.angle * 64 + 128) >> 8) : 0;
    uint8_t last = static_cast<uint8_t>((a6 & 63) | ((e.type == 0 ? 3 : e.type) << 6));
    bool repeated = false;
    for (size_t k = 0; k < out.size(); k += 3)
      repeated = repeated || (out[k] == x && out[k + 1] == y && (out[k + 2] & 63) == (last & 63));
    if (repeated) continue;
    out.insert(out.end(), {x, y, last});
  }
  return out;
}

TEST(CompactCardTest, SeededSetsAgreeWithTheCardDescription) {
  uint32_t seed = 7;
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  struct Case {
    int count;
    int spread;  // coordinates 0..spread-1 above an offset
  };
  const Case cases[] = {{0, 100}, {1, 100}, {50, 400}, {83, 450}, {84, 450}, {120, 500},
                        {200, 900}, {255, 502}, {255, 1500}, {150, 60}};
  for (const Case& c : cases) {
    std::vector<CompactMinutia> m;
    for (int i = 0; i < c.count; ++i) {
      m.push_back(Full(static_cast<uint16_t>(30 + next() % c.spread), static_cast<uint16_t>(40 + next() % c.spread),
                       next() % 4, static_cast<uint8_t>(next()), 50));
    }
    CompactTemplate t = Over(m, 2048, 2048, 500);
    size_t capacity = 0;
    ASSERT_EQ(CompactTemplateGetCardSize(&t, &capacity), 0);
    EXPECT_EQ(capacity, 3u * c.count);
    std::vector<uint8_t> out(capacity + 3, 0xEE);
    size_t size = 99;
    ASSERT_EQ(CompactTemplateWriteCard(&t, out.data(), &size), 0) << c.count;
    std::vector<uint8_t> expected = CardModel(m);
    ASSERT_EQ(size, expected.size()) << c.count << " over " << c.spread;
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), out.begin())) << c.count << " over " << c.spread;
    EXPECT_EQ(out[size], 0xEE) << "nothing past the written triples";
    EXPECT_LE(size, 3u * 83);
    // The template's own minutiae stay as they were.
    for (int i = 0; i < c.count; ++i) EXPECT_EQ(t.mainMinutiae[i].X, m[i].X);
  }
}

TEST(CompactCardTest, AnglesTypesAndSizes) {
  struct Case {
    uint8_t angle;
    uint32_t type;
    uint8_t last;  // the third byte: 6 bits of angle, type in the top 2
  };
  const Case cases[] = {{0, 1, 0x40},  {1, 1, 0x40}, {2, 1, 0x40 | 63}, {64, 2, 0x80 | 48},
                        {128, 0, 0xC0 | 32}, {192, 3, 0xC0 | 16}, {255, 1, 0x40}};
  for (const Case& c : cases) {
    std::vector<CompactMinutia> m = {Full(7, 9, c.type, c.angle, 50)};
    CompactTemplate t = Over(m, 2048, 2048, 500);
    uint8_t out[3] = {};
    size_t size = 0;
    ASSERT_EQ(CompactTemplateWriteCard(&t, out, &size), 0);
    ASSERT_EQ(size, 3u);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 0);
    EXPECT_EQ(out[2], c.last) << int{c.angle} << " type " << c.type;
  }
  // Tenths of a millimetre from the smallest X and Y: 502 units is 255.
  std::vector<CompactMinutia> m = {Full(1000, 1000, 1, 0, 50), Full(1502, 1001, 1, 0, 50), Full(1001, 1502, 1, 0, 50)};
  CompactTemplate t = Over(m, 2048, 2048, 500);
  uint8_t out[9] = {};
  size_t size = 0;
  ASSERT_EQ(CompactTemplateWriteCard(&t, out, &size), 0);
  ASSERT_EQ(size, 9u);
  EXPECT_EQ(out[3], 255);
  EXPECT_EQ(out[4], 1);
  EXPECT_EQ(out[6], 1);
  EXPECT_EQ(out[7], 255);
  t.mainCount = 0;
  size = 5;
  ASSERT_EQ(CompactTemplateWriteCard(&t, out, &size), 0);
  EXPECT_EQ(size, 0u);
  EXPECT_EQ(CompactTemplateWriteCard(nullptr, out, &size), kCompactNullArgument);
  EXPECT_EQ(CompactTemplateWriteCard(&t, nullptr, &size), kCompactNullArgument);
  EXPECT_EQ(CompactTemplateWriteCard(&t, out, nullptr), kCompactNullArgument);
  EXPECT_EQ(CompactTemplateGetCardSize(nullptr, &size), kCompactNullArgument);
  EXPECT_EQ(CompactTemplateCardSizeForCount(-1, &size), kCompactInvalidArgument);
  EXPECT_EQ(CompactTemplateCardSizeForCount(3, nullptr), kCompactNullArgument);
  ASSERT_EQ(CompactTemplateCardSizeForCount(83, &size), 0);
  EXPECT_EQ(size, 249u);
}

std::vector<CompactMinutia> Points(std::initializer_list<std::pair<int, int>> xy) {
  std::vector<CompactMinutia> v;
  for (const auto& p : xy) v.push_back(Full(static_cast<uint16_t>(p.first), static_cast<uint16_t>(p.second), 1, 0, 50));
  return v;
}

std::vector<std::pair<int, int>> XyOf(const std::vector<CompactMinutia>& v, int count) {
  std::vector<std::pair<int, int>> out;
  for (int i = 0; i < count; ++i) out.push_back({v[i].X, v[i].Y});
  return out;
}

TEST(CompactMinutiaeTest, ClipKeepsTheRectangleInOrder) {
  std::vector<CompactMinutia> m = Points({{10, 20}, {15, 20}, {14, 24}, {10, 25}, {9, 22}, {12, 22}, {14, 19}});
  int32_t count = static_cast<int32_t>(m.size());
  ASSERT_EQ(MinutiaeClipToRect(m.data(), 10, 20, 5, 5, &count), 0);
  EXPECT_EQ(XyOf(m, count), (std::vector<std::pair<int, int>>{{10, 20}, {14, 24}, {12, 22}}));
  count = 3;
  ASSERT_EQ(MinutiaeClipToRect(m.data(), 10, 20, 0, 5, &count), 0);
  EXPECT_EQ(count, 0);
  count = 1;
  EXPECT_EQ(MinutiaeClipToRect(nullptr, 0, 0, 1, 1, &count), kCompactNullArgument);
  EXPECT_EQ(MinutiaeClipToRect(m.data(), 0, 0, 1, 1, nullptr), kCompactNullArgument);
}

TEST(CompactMinutiaeTest, CentreAndSmallestCoordinates) {
  struct Case {
    std::vector<CompactMinutia> m;
    int cx, cy, minX, minY;
  };
  const Case cases[] = {
      {Points({{7, 9}}), 7, 9, 7, 9},
      {Points({{1, 0}, {2, 1}}), 2, 1, 1, 0},                // 1.5 and 0.5 round up
      {Points({{1, 0}, {2, 0}, {2, 1}}), 2, 0, 1, 0},        // 1.67 and 0.33
      {Points({{5, 9}, {3, 12}, {8, 1}}), 5, 7, 3, 1},       // the smallest X and Y of different minutiae
      {Points({{2047, 2047}, {2046, 2047}}), 2047, 2047, 2046, 2047},
  };
  for (const Case& c : cases) {
    int32_t x = -1, y = -1;
    ASSERT_EQ(MinutiaeComputeCentre(c.m.data(), static_cast<int32_t>(c.m.size()), &x, &y), 0);
    EXPECT_EQ(x, c.cx);
    EXPECT_EQ(y, c.cy);
    ASSERT_EQ(MinutiaeMinCoordinates(c.m.data(), static_cast<int32_t>(c.m.size()), &x, &y), 0);
    EXPECT_EQ(x, c.minX);
    EXPECT_EQ(y, c.minY);
  }
  std::vector<CompactMinutia> m = Points({{5, 9}});
  int32_t x = 99, y = 99;
  for (int32_t count : {0, -1}) {
    ASSERT_EQ(MinutiaeMinCoordinates(m.data(), count, &x, &y), 0);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
  }
  EXPECT_NE(MinutiaeComputeCentre(m.data(), 0, &x, &y), 0) << "a centre needs a minutia";
  EXPECT_EQ(MinutiaeComputeCentre(nullptr, 1, &x, &y), kCompactNullArgument);
  EXPECT_EQ(MinutiaeComputeCentre(m.data(), 1, nullptr, &y), kCompactNullArgument);
  EXPECT_EQ(MinutiaeMinCoordinates(nullptr, 1, &x, &y), kCompactNullArgument);
  EXPECT_EQ(MinutiaeMinCoordinates(m.data(), 1, &x, nullptr), kCompactNullArgument);
}

TEST(CompactMinutiaeTest, KeepNearestCentreDropsTheFarthestLowerIndexFirst) {
  struct Case {
    std::vector<CompactMinutia> m;
    int32_t n;
    std::vector<std::pair<int, int>> kept;
    int32_t dropped;
  };
  const Case cases[] = {
      {Points({{0, 0}, {10, 0}, {20, 0}}), 3, {{0, 0}, {10, 0}, {20, 0}}, 0},
      {Points({{0, 0}, {10, 0}, {20, 0}}), 5, {{0, 0}, {10, 0}, {20, 0}}, 0},
      {Points({{0, 0}, {10, 0}, {20, 0}}), 2, {{10, 0}, {20, 0}}, 1},  // equal distances: index 0 goes
      {Points({{20, 0}, {10, 0}, {0, 0}}), 2, {{10, 0}, {0, 0}}, 1},   // order kept
      {Points({{0, 0}, {10, 0}, {20, 0}}), 1, {{10, 0}}, 1},
      {Points({{100, 100}, {0, 0}, {101, 99}, {99, 101}, {300, 300}}), 3, {{100, 100}, {101, 99}, {99, 101}}, 1},
      {Points({{0, 0}, {10, 0}}), 0, {}, 1},
  };
  for (const Case& c : cases) {
    std::vector<CompactMinutia> m = c.m;
    int32_t count = static_cast<int32_t>(m.size()), dropped = -1;
    ASSERT_EQ(MinutiaeKeepNearestCentre(m.data(), c.n, &count, &dropped), 0);
    EXPECT_EQ(XyOf(m, count), c.kept) << c.n;
    EXPECT_EQ(dropped, c.dropped) << c.n;
  }
  std::vector<CompactMinutia> m = Points({{0, 0}});
  int32_t count = 1, dropped = 0;
  EXPECT_EQ(MinutiaeKeepNearestCentre(nullptr, 1, &count, &dropped), kCompactNullArgument);
  EXPECT_EQ(MinutiaeKeepNearestCentre(m.data(), 1, nullptr, &dropped), kCompactNullArgument);
  EXPECT_EQ(MinutiaeKeepNearestCentre(m.data(), 1, &count, nullptr), kCompactNullArgument);
}

TEST(CompactMinutiaeTest, ScoreEntriesSortByFirstKeySecondKeyThenIndex) {
  struct Case {
    ScoreEntry a, b;
    int sign;
  };
  const Case cases[] = {
      {{0, 1, 9}, {9, 2, 0}, -1},                   // the first key decides
      {{0, 5, 1}, {9, 5, 2}, -1},                   // then the second
      {{3, 5, 2}, {1, 5, 2}, 1},                    // then the index
      {{3, 5, 2}, {3, 5, 2}, 0},
      {{0, INT32_MIN, 0}, {0, INT32_MAX, 0}, -1},   // no overflow at the extremes
      {{0, 0, INT32_MAX}, {0, 0, INT32_MIN}, 1},
      {{INT32_MIN, 0, 0}, {INT32_MAX, 0, 0}, -1},
  };
  auto sign = [](int v) { return (v > 0) - (v < 0); };
  for (const Case& c : cases) {
    EXPECT_EQ(sign(ScoreEntryCompare(&c.a, &c.b)), c.sign) << c.a.index << " " << c.b.index;
    EXPECT_EQ(sign(ScoreEntryCompare(&c.b, &c.a)), -c.sign);
    EXPECT_EQ(sign(ScoreEntryCompareAlt(&c.a, &c.b)), c.sign);
    EXPECT_EQ(sign(ScoreEntryCompareAlt(&c.b, &c.a)), -c.sign);
  }
  // Sorted with either, entries come out in the same order as by the keys.
  std::vector<ScoreEntry> entries;
  uint32_t seed = 3;
  for (int i = 0; i < 300; ++i) {
    seed = seed * 1664525u + 1013904223u;
    entries.push_back({i, static_cast<int32_t>(seed >> 30), static_cast<int32_t>((seed >> 8) % 7) - 3});
  }
  std::vector<ScoreEntry> expected = entries;
  std::sort(expected.begin(), expected.end(), [](const ScoreEntry& a, const ScoreEntry& b) {
    return std::tie(a.key1, a.key2, a.index) < std::tie(b.key1, b.key2, b.index);
  });
  for (auto compare : {ScoreEntryCompare, ScoreEntryCompareAlt}) {
    std::vector<ScoreEntry> sorted = entries;
    std::qsort(sorted.data(), sorted.size(), sizeof(ScoreEntry), compare);
    for (size_t i = 0; i < sorted.size(); ++i) ASSERT_EQ(sorted[i].index, expected[i].index) << i;
  }
}

TEST(CompactMatrixTest, RowsZeroFillCopiesAndComplements) {
  struct Case {
    int32_t columns, rows;
  };
  for (const Case& c : {Case{5, 3}, Case{1, 1}, Case{7, 1}, Case{1, 9}, Case{64, 48}}) {
    uint8_t** a = nullptr;
    uint8_t** b = nullptr;
    ASSERT_EQ(ByteMatrixCreate(c.columns, c.rows, &a), 0);
    ASSERT_EQ(ByteMatrixCreate(c.columns, c.rows, &b), 0);
    for (int32_t i = 0; i < c.rows; ++i) {
      EXPECT_EQ(a[i], a[0] + static_cast<std::ptrdiff_t>(i) * c.columns) << "one block, row after row";
      for (int32_t j = 0; j < c.columns; ++j) {
        ASSERT_EQ(a[i][j], 0) << "zero-filled";
        a[i][j] = static_cast<uint8_t>(i * 31 + j * 7);
      }
    }
    ASSERT_EQ(ByteMatrixCopy(b, a, c.columns, c.rows), 0);
    ASSERT_EQ(ByteMatrixInvert(b, c.columns, c.rows), 0);
    for (int32_t i = 0; i < c.rows; ++i)
      for (int32_t j = 0; j < c.columns; ++j) ASSERT_EQ(b[i][j], static_cast<uint8_t>(~a[i][j]));
    ASSERT_EQ(ByteMatrixInvert(b, c.columns, c.rows), 0);
    for (int32_t i = 0; i < c.rows; ++i)
      EXPECT_EQ(std::memcmp(a[i], b[i], static_cast<size_t>(c.columns)), 0) << "twice is the original";
    ByteMatrixFree(a, c.columns, c.rows);
    ByteMatrixFree(b, c.columns, c.rows);
  }
  uint8_t** empty = nullptr;
  ASSERT_EQ(ByteMatrixCreate(0, 0, &empty), 0);
  ByteMatrixFree(empty, 0, 0);
  uint8_t** refused = reinterpret_cast<uint8_t**>(&empty);
  EXPECT_EQ(ByteMatrixCreate(-1, 3, &refused), kCompactInvalidArgument);
  EXPECT_EQ(refused, nullptr) << "nothing stays allocated";
  EXPECT_EQ(ByteMatrixCreate(3, 3, nullptr), kCompactNullArgument);
  uint8_t* row = nullptr;
  EXPECT_EQ(ByteMatrixCopy(&row, nullptr, 1, 1), kCompactNullArgument);
  EXPECT_EQ(ByteMatrixInvert(nullptr, 1, 1), kCompactNullArgument);
}

}  // namespace
