// The compact template's record forms: ISO finger minutiae records made by
// another program read, written back and carried into the stored version-2
// form; the version-2 writer's sizes and limits; the integer direction of
// a vector; and both readers against truncations and bit flips, the
// version-2 reader also of a record the library's extractor made.
#include "adapter/compact_template.h"
#include "tools/sensor_sim/gray_bmp.h"

#include "biometrics/matcher.h"
#include "biometrics/records.h"
#include "core/types.h"
#include "tools/service_host/road.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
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

struct Owned {
  CompactTemplate* p = nullptr;
  ~Owned() { CompactTemplateFree(p); }
};

TEST(CompactFmrTest, RecordsOfAnotherProgramReadAndWriteBack) {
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
    ASSERT_EQ(CompactTemplateReadFmr(file.data(), file.size(), &t.p), 0) << c.file;
    EXPECT_EQ(t.p->width, c.width);
    EXPECT_EQ(t.p->height, c.height);
    EXPECT_EQ(t.p->horzResolution, 500);
    EXPECT_EQ(t.p->vertResolution, 500);
    EXPECT_EQ(t.p->quality, 100);
    ASSERT_EQ(t.p->mainCount, c.count);
    EXPECT_FALSE(t.p->hasSecondSet);
    // An independent decode of each minutia.
    for (int i = 0; i < c.count; ++i) {
      const uint8_t* m = file.data() + 28 + 6 * i;
      const CompactMinutia& got = t.p->mainMinutiae[i];
      uint32_t bits = m[0] >> 6;
      EXPECT_EQ(got.type, bits == 1 ? 1u : bits == 2 ? 2u : 0u) << i;
      EXPECT_EQ(got.X, ((m[0] & 0x3F) << 8) | m[1]) << i;
      EXPECT_EQ(got.Y, ((m[2] & 0x3F) << 8) | m[3]) << i;
      EXPECT_EQ(got.angle, static_cast<uint8_t>(256 - m[4])) << i;
      EXPECT_EQ(got.quality, m[5]) << i;
    }
    size_t size = 0;
    ASSERT_EQ(CompactTemplateGetFmrSize(t.p, &size), 0);
    std::vector<uint8_t> out(size);
    ASSERT_EQ(CompactTemplateWriteFmr(t.p, out.data(), &size), 0);
    EXPECT_EQ(size, 30u + 6 * c.count);
    EXPECT_TRUE(std::equal(out.begin() + 12, out.begin() + 28 + 6 * c.count, file.begin() + 12)) << c.file;
    EXPECT_EQ(out[28 + 6 * c.count], 0);
    EXPECT_EQ(out[29 + 6 * c.count], 0);
    // Into the stored version-2 form, loaded by the records module.
    ASSERT_EQ(CompactTemplateGetYfrSize(t.p, &size), 0);
    std::vector<uint8_t> yfr(size);
    ASSERT_EQ(CompactTemplateWriteYfr(t.p, yfr.data(), &size), 0);
    HYFRecord hRecord = nullptr;
    ASSERT_GE(YFRecordCreateFromMemory(yfr.data(), yfr.size(), 0, nullptr, &hRecord), 0) << c.file;
    YInt32 n = 0;
    YFRecordGetMinutiaCount(hRecord, &n);
    ASSERT_EQ(n, c.count);
    for (int i = 0; i < n; ++i) {
      YFMinutia m{};
      YFRecordGetMinutia(hRecord, i, &m);
      const CompactMinutia& e = t.p->mainMinutiae[i];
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
    EXPECT_EQ(CompactTemplateReadFmr(record.data(), record.size(), &read.p), c.expected)
        << c.horizontal << " x " << c.vertical;
    if (c.expected != 0) {
      EXPECT_EQ(read.p, nullptr);
      continue;
    }
    ASSERT_NE(read.p, nullptr);
    EXPECT_EQ(read.p->horzResolution, c.horzPpi) << c.horizontal;
    EXPECT_EQ(read.p->vertResolution, c.vertPpi) << c.vertical;
  }
  // The writer's own: 65,535 ppi writes 25,801 and reads back; 129 ppi
  // writes 51, which the reader refuses.
  struct Written {
    uint16_t ppi;
    uint32_t pixelsPerCentimetre;
    int32_t expected;
  };
  const Written written[] = {{65535, 25801, 0}, {250, 98, 0}, {129, 51, kCompactBadFormat}};
  for (const Written& w : written) {
    t.horzResolution = w.ppi;
    t.vertResolution = w.ppi;
    ASSERT_EQ(CompactTemplateWriteFmr(&t, bytes.data(), &size), 0) << w.ppi;
    EXPECT_EQ((bytes[18] << 8 | bytes[19]), static_cast<int>(w.pixelsPerCentimetre)) << w.ppi;
    Owned read;
    ASSERT_EQ(CompactTemplateReadFmr(bytes.data(), bytes.size(), &read.p), w.expected) << w.ppi;
    if (w.expected == 0) {
      EXPECT_EQ(read.p->horzResolution, w.ppi);
    }
  }
}

// The ISO records in the stored version-2 form, scored by the library's
// matcher: the probe against itself (the files hold no genuine pair) at
// the matching threshold or above, against the other finger below it.
TEST(CompactFmrTest, RecordsOfAnotherProgramThroughTheMatcher) {
  auto storedForm = [](const char* file) {
    std::vector<uint8_t> bytes = ReadFile(file);
    Owned t;
    EXPECT_EQ(CompactTemplateReadFmr(bytes.data(), bytes.size(), &t.p), 0) << file;
    size_t size = 0;
    if (t.p == nullptr || CompactTemplateGetYfrSize(t.p, &size) != 0) return std::vector<uint8_t>();
    std::vector<uint8_t> yfr(size);
    EXPECT_EQ(CompactTemplateWriteYfr(t.p, yfr.data(), &size), 0);
    return yfr;
  };
  std::vector<uint8_t> probe = storedForm("iso-probe.dat");
  std::vector<uint8_t> same = storedForm("iso-matching.dat");
  std::vector<uint8_t> other = storedForm("iso-nonmatching.dat");
  ASSERT_FALSE(probe.empty());
  ASSERT_EQ(probe, same);
  HYMatcher hMatcher = nullptr;
  ASSERT_GE(YMCreate(&hMatcher), 0);
  auto score = [&](std::vector<uint8_t>& a, std::vector<uint8_t>& b) {
    HYObject hA = nullptr, hB = nullptr;
    YInt32 value = -1;
    EXPECT_GE(YBufferCreateFromPtr(a.data(), a.size(), 0, &hA), 0);
    EXPECT_GE(YBufferCreateFromPtr(b.data(), b.size(), 0, &hB), 0);
    EXPECT_GE(YMVerifyExFromBuffer(hMatcher, hA, hB, nullptr, &value), 0);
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
  ASSERT_GE(YFRecordCreate(0, 256, 180, 500, 500, 0, &hRecord), 0);
  for (int i = 0; i < 25; ++i) {
    YFMinutia m{};
    m.X = static_cast<YUInt16>(10 + 9 * i);
    m.Y = static_cast<YUInt16>(20 + 6 * i);
    m.Type = 1 + i % 2;
    m.Angle = static_cast<YUInt8>(i * 37);
    m.Quality = static_cast<YUInt8>(40 + i);
    m.Curvature = static_cast<YUInt8>(i);
    m.G = static_cast<YUInt8>(100 + i);
    ASSERT_GE(YFRecordAddMinutia(hRecord, &m), 0);
  }
  HYObject hBuffer = nullptr;
  ASSERT_GE(YObjectSaveToBuffer(hRecord, 0, &hBuffer), 0);
  void* p = nullptr;
  YSizeType n = 0;
  YBufferGetPtr(hBuffer, &p);
  YBufferGetSize(hBuffer, &n);
  Owned t;
  ASSERT_EQ(CompactTemplateReadYfr(static_cast<const uint8_t*>(p), n, &t.p), 0);
  YObjectUnref(hBuffer);
  ASSERT_EQ(t.p->mainCount, 25);
  EXPECT_EQ(t.p->width, 256);
  EXPECT_EQ(t.p->height, 180);
  size_t size = 0;
  CompactTemplateGetYfrSize(t.p, &size);
  std::vector<uint8_t> bytes(size);
  ASSERT_EQ(CompactTemplateWriteYfr(t.p, bytes.data(), &size), 0);
  HYFRecord hBack = nullptr;
  ASSERT_GE(YFRecordCreateFromMemory(bytes.data(), bytes.size(), 0, nullptr, &hBack), 0);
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
  ASSERT_EQ(CompactTemplateReadYfr(bytes.data(), bytes.size(), &back.p), 0);
  EXPECT_EQ(back.p->mainCount, 10);
  EXPECT_EQ(back.p->mainSetQuality, 71);
  EXPECT_EQ(back.p->productType, 512);
  EXPECT_EQ(back.p->secondCount, 0);
  EXPECT_EQ(back.p->width, 256);
  EXPECT_EQ(back.p->height, 360);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(back.p->mainMinutiae[i].X, main[i].X);
    EXPECT_EQ(back.p->mainMinutiae[i].angle, main[i].angle);
    EXPECT_EQ(back.p->mainMinutiae[i].type, main[i].type);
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
  ASSERT_EQ(CompactTemplateReadYfr(bytes.data(), bytes.size(), &both.p), 0);
  EXPECT_EQ(both.p->secondCount, 4);
  EXPECT_EQ(both.p->secondSetQuality, 42);
  EXPECT_EQ(both.p->hasSecondSet, 0) << "the reader leaves the flag to the caller";
  EXPECT_EQ(both.p->secondMinutiae[3].X, 53);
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

TEST(CompactFuzzTest, ReadersTakeTruncationsAndBitFlips) {
  std::vector<uint8_t> fmr = ReadFile("iso-probe.dat");
  ASSERT_FALSE(fmr.empty());
  Owned t;
  ASSERT_EQ(CompactTemplateReadFmr(fmr.data(), fmr.size(), &t.p), 0);
  t.p->hasSecondSet = 1;
  t.p->secondMinutiae = static_cast<CompactMinutia*>(std::calloc(3, sizeof(CompactMinutia)));
  for (int i = 0; i < 3; ++i) t.p->secondMinutiae[i] = t.p->mainMinutiae[i];
  t.p->secondCount = 3;
  size_t size = 0;
  CompactTemplateGetYfrSize(t.p, &size);
  std::vector<uint8_t> yfr(size);
  ASSERT_EQ(CompactTemplateWriteYfr(t.p, yfr.data(), &size), 0);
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
        CompactTemplateFree(p);
      } else {
        EXPECT_EQ(p, nullptr);
        EXPECT_TRUE(r == -1 || r == -6 || r == -10 || r == -15 || r == -29) << r;
      }
    }
  }
}

}  // namespace
