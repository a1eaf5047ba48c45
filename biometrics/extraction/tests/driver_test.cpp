// The extraction driver and the self-match quality: the argument, image and
// parameter checks as a table, the coordinate limits against the record
// conversion, a window too small for the image stages, the quality formulas
// with their clamps, and self-matching of records with known sets.
#include "biometrics/extraction/tests/fingerprint_images.h"
#include "biometrics/matcher.h"
#include "media/image.h"
#include "testing/test_data.h"
#include "tools/xyt/xyt_reader.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using yextest::Ref;

// A new 8-bit gray image of w x h at resolution ppi, with a ridge-like
// texture (or the given fill).
HYObject GrayImage(YUInt32 w, YUInt32 h, YSingle ppi, int fill = -1, YPixelFormat format = ypfGrayscale8U) {
  HYObject hImage = nullptr;
  Y_EXPECT_OK(YImageCreate(format, w, h, 0, 0, &hImage));
  if (hImage == nullptr) return nullptr;
  Y_EXPECT_OK(YImageSetHorzResolution(hImage, ppi));
  Y_EXPECT_OK(YImageSetVertResolution(hImage, ppi));
  if (format == ypfGrayscale8U) {
    void* p = nullptr;
    YSizeType stride = 0;
    Y_EXPECT_OK(YImageGetPixelsPtr(hImage, &p));
    Y_EXPECT_OK(YImageGetStride(hImage, &stride));
    for (YUInt32 y = 0; y < h; y++) {
      YUInt8* row = static_cast<YUInt8*>(p) + y * stride;
      for (YUInt32 x = 0; x < w; x++) row[x] = static_cast<YUInt8>(fill >= 0 ? fill : ((x + y) % 9 < 4 ? 40 : 220));
    }
  }
  return hImage;
}

struct Extractor {
  Ref ref;
  explicit Extractor(bool palm = false) { Y_EXPECT_OK(YfeCreateEx(palm ? Y_TRUE : Y_FALSE, ref.out())); }
  HYObject get() const { return ref.get(); }
  YFExtractor_* operator->() const { return YFExtractorOfUnchecked(ref.get()); }
};

// YfeExtract with a finger (position 1, plain live-scan) and its outcome.
struct Outcome {
  YResult result = 1;
  YfeExtractionStatus status = -1;
  Ref record;
};
Outcome Extract(HYObject hExtractor, HYObject hImage, YFPosition position = 1, YFImpressionType impression = 0) {
  Outcome o;
  HYObject hRecord = reinterpret_cast<HYObject>(1);  // must come back NULL on failure
  o.result = YfeExtract(hExtractor, hImage, position, impression, &o.status, &hRecord);
  if (Y_FAILED(o.result)) {
    EXPECT_EQ(nullptr, hRecord);
  } else {
    *o.record.out() = hRecord;
  }
  return o;
}

// ---- Checks ----

TEST(ExtractDriverTest, ArgumentImageAndParameterChecksReportTheirErrors) {
  Extractor finger, palm(true);
  Ref image(GrayImage(64, 64, 500));
  Ref rgb(GrayImage(64, 64, 500, 0, ypfRgb8U)), bilevel(GrayImage(64, 64, 500, 0, ypfGrayscale1U));
  YPixelFormat gray16 = 0;
  Y_ASSERT_OK(YPixelFormatMake(yptGrayscale, yecNone, 1, ycfUnsignedInteger, 16, 0, Y_FALSE, &gray16));
  Ref deep(GrayImage(64, 64, 500, 0, gray16));
  Ref aspect(GrayImage(64, 64, 500));
  Y_ASSERT_OK(YImageSetResolutionIsAspectRatio(aspect.get(), Y_TRUE));
  Ref narrowRange(GrayImage(64, 64, 500));
  Y_ASSERT_OK(YGrayscaleImageSetMinValue(narrowRange.get(), 1));
  // 65536 columns at a resolution that would be refused as well: the size is
  // checked first.
  Ref wide(GrayImage(65536, 1, 10));
  Ref tall(GrayImage(1, 65536, 500));
  Ref low495(GrayImage(64, 64, 49.5f)), low499(GrayImage(64, 64, 49.9f)), high(GrayImage(64, 64, 5000.1f));
  Ref lowVert(GrayImage(64, 64, 500));
  Y_ASSERT_OK(YImageSetVertResolution(lowVert.get(), 49.9f));
  HYFRecord hRecord = nullptr;
  YfeExtractionStatus status = 0;
  Ref palmRecord;
  Y_ASSERT_OK(YFRecordCreate(Y_TRUE, 100, 100, 500, 500, 0, palmRecord.out()));
  Ref fingerRecord;
  Y_ASSERT_OK(YFRecordCreate(Y_FALSE, 100, 100, 500, 500, 0, fingerRecord.out()));
  Ref foreign;
  Y_ASSERT_OK(YFRecordCreate(Y_FALSE, 100, 100, 500, 500, 0, foreign.out()));
  Y_ASSERT_OK(YFRecordSetCbeffProductType(foreign.get(), 0x200));
  auto extract = [&](HYObject hExtractor, HYObject hImage, YFPosition position, YFImpressionType impression) {
    return [=, &hRecord, &status] { return YfeExtract(hExtractor, hImage, position, impression, &status, &hRecord); };
  };
  const char16_t* kNot8Bit = u"The specified hImage is not an 8-bit grayscale image";
  const char16_t* kLow = u"The specified hImage horz or vert resolution is less than minimal acceptable value";
  const char16_t* kHigh = u"The specified hImage horz or vert resolution is greater than maximal acceptable value";
  const char16_t* kSize = u"The specified hImage width or height is greater than Y_USHORT_MAX";
  const char16_t* kKind =
      u"The specified impressionType is non-palm and the specified hExtractor is palm or vice versa";
  const char16_t* kRecordKind =
      u"The specified hRecord is non-palm and the specified hExtractor is palm or vice versa";
  ytest::ExpectErrors({
      {"no extractor", extract(nullptr, image.get(), 1, 0), -11, u"hExtractor is NULL", u"hExtractor"},
      {"no status", [&] { return YfeExtract(finger.get(), image.get(), 1, 0, nullptr, &hRecord); }, -11,
       u"pExtractionStatus is NULL", u"pExtractionStatus"},
      {"no record", [&] { return YfeExtract(finger.get(), image.get(), 1, 0, &status, nullptr); }, -11,
       u"phRecord is NULL", u"phRecord"},
      {"impression type 16", extract(finger.get(), image.get(), 1, 16), -10, u"impressionType is invalid",
       u"impressionType"},
      {"position 11", extract(finger.get(), image.get(), 11, 0), -10, u"position is invalid", u"position"},
      {"position 40", extract(finger.get(), image.get(), 40, 0), -10, u"position is invalid", u"position"},
      {"finger position, palm impression", extract(palm.get(), image.get(), 1, 10), -10,
       u"position is not compatible with impression type", nullptr},
      {"rolled impression, palm position", extract(finger.get(), image.get(), 21, 1),
       -10, u"position is not compatible with impression type", nullptr},
      {"palm position, finger extractor", extract(finger.get(), image.get(), 21, 10), -10, kKind, nullptr},
      {"finger position, palm extractor", extract(palm.get(), image.get(), 1, 0), -10, kKind, nullptr},
      {"no image", extract(finger.get(), nullptr, 1, 0), -11, u"hImage is NULL", u"hImage"},
      {"RGB image", extract(finger.get(), rgb.get(), 1, 0), -10, kNot8Bit, nullptr},
      {"1-bit image", extract(finger.get(), bilevel.get(), 1, 0), -10, kNot8Bit, nullptr},
      {"16-bit image", extract(finger.get(), deep.get(), 1, 0), -10, kNot8Bit, nullptr},
      {"aspect ratio", extract(finger.get(), aspect.get(), 1, 0), -10,
       u"The specified hImage has resolution specified as aspect ratio", nullptr},
      {"minimum 1", extract(finger.get(), narrowRange.get(), 1, 0), -10,
       u"The specified hImage has non-default min or max value", nullptr},
      {"65536 columns at 10 ppi", extract(finger.get(), wide.get(), 1, 0), -10, kSize, nullptr},
      {"65536 rows", extract(finger.get(), tall.get(), 1, 0), -10, kSize, nullptr},
      {"49.5 ppi", extract(finger.get(), low495.get(), 1, 0), -10, kLow, nullptr},
      {"49.9 ppi", extract(finger.get(), low499.get(), 1, 0), -10, kLow, nullptr},
      {"49.9 ppi vertically", extract(finger.get(), lowVert.get(), 1, 0), -10, kLow, nullptr},
      {"5000.1 ppi", extract(finger.get(), high.get(), 1, 0), -10, kHigh, nullptr},
      {"update: no extractor", [&] { return YfeExtractToRecord(nullptr, image.get(), fingerRecord.get()); }, -11,
       u"hExtractor is NULL", u"hExtractor"},
      {"update: no record", [&] { return YfeExtractToRecord(finger.get(), image.get(), nullptr); }, -11,
       u"hRecord is NULL", u"hRecord"},
      {"update: palm record, finger extractor",
       [&] { return YfeExtractToRecord(finger.get(), image.get(), palmRecord.get()); }, -10, kRecordKind, nullptr},
      {"update: finger record, palm extractor",
       [&] { return YfeExtractToRecord(palm.get(), image.get(), fingerRecord.get()); }, -10, kRecordKind, nullptr},
      {"update: another product's record",
       [&] { return YfeExtractToRecord(finger.get(), image.get(), foreign.get()); }, -10, nullptr, nullptr},
      {"common routine: a record given", [&] {
         HYFRecord h = fingerRecord.get();
         return YFExtractFromImage(finger.get(), image.get(), &h, 1, 0, Y_FALSE, &status);
       }, -10, u"phRecord points to non-NULL", u"phRecord"},
      {"common routine: no record to update", [&] {
         HYFRecord h = nullptr;
         return YFExtractFromImage(finger.get(), image.get(), &h, 1, 0, Y_TRUE, nullptr);
       }, -10, u"phRecord points to NULL", u"phRecord"},
  });
  EXPECT_EQ(nullptr, hRecord);
}

TEST(ExtractDriverTest, ParametersTheStagesCannotGuardAreRefusedBeforeAnyWork) {
  Ref image(GrayImage(64, 64, 500));
  struct Case {
    const char* name;
    std::function<void(YFExtractor_*)> set;
    YResult code;
    const char16_t* message;
  };
  const char16_t* kResolution = u"ProcHorzResolution or ProcVertResolution is less than 2";
  const char16_t* kFiltering = u"FilteringNecessaryIterations plus FilteringAdditionalIterations is greater than 7";
  const char16_t* kWindow = u"The processing window width or height is greater than Y_USHORT_MAX";
  const Case kCases[] = {
      {"ProcHorzResolution 1", [](YFExtractor_* p) { p->ProcHorzResolution = 1; }, -12, kResolution},
      {"ProcVertResolution 0", [](YFExtractor_* p) { p->ProcVertResolution = 0; }, -12, kResolution},
      {"filtering 4 + 4", [](YFExtractor_* p) {
         p->Params.FilteringNecessaryIterations = 4;
         p->Params.FilteringAdditionalIterations = 4;
       }, -12, kFiltering},
      {"filtering 7 + 1", [](YFExtractor_* p) {
         p->Params.FilteringNecessaryIterations = 7;
         p->Params.FilteringAdditionalIterations = 1;
       }, -12, kFiltering},
      // 64 pixels at 500 ppi processed at 512,000 ppi: 65,536 columns.
      {"a processing window of 65536 columns", [](YFExtractor_* p) { p->ProcHorzResolution = 512000; }, -10,
       kWindow},
      {"a processing window of 65536 rows", [](YFExtractor_* p) { p->ProcVertResolution = 512000; }, -10, kWindow},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Extractor e;
    e->Crop = 0;
    c.set(e.operator->());
    ycore::ErrorClearLast();
    Outcome o = Extract(e.get(), image.get());
    EXPECT_EQ(c.code, o.result);
    ytest::ExpectLastError(c.code, c.message, nullptr);
  }
  // The largest processing window that fits: 65,535 columns at 1 row.
  {
    Extractor e;
    e->Crop = 0;
    e->ProcHorzResolution = 511992;  // 64 x 511992 / 500 = 65534.98
    e->ProcVertResolution = 2;
    Outcome o = Extract(e.get(), image.get());
    Y_EXPECT_OK(o.result);
    EXPECT_EQ(yfeesTooFewMinutiae, o.status);
  }
  // Seven filtering iterations in all are accepted.
  {
    Extractor e;
    e->Params.FilteringNecessaryIterations = 3;
    Ref small(GrayImage(20, 20, 500));
    Outcome o = Extract(e.get(), small.get());
    Y_EXPECT_OK(o.result);
  }
}

TEST(ExtractDriverTest, ResolutionsAreAcceptedFromFiftyToFiveThousand) {
  for (YSingle ppi : {50.0f, 385.0f, 5000.0f}) {
    SCOPED_TRACE(ppi);
    Extractor e;
    Ref image(GrayImage(40, 40, ppi));
    Outcome o = Extract(e.get(), image.get());
    Y_EXPECT_OK(o.result);
    EXPECT_EQ(yfeesTooFewMinutiae, o.status);
    EXPECT_EQ(nullptr, o.record.get());
  }
}

// ---- A window too small for the image stages ----

TEST(ExtractDriverTest, AWindowBelow32PixelsGivesTooFewMinutiaeOrAnEmptyRecord) {
  // 24 x 60 pixels at 500 ppi: the window is 24 columns wide.
  Ref image(GrayImage(24, 60, 500));
  {
    Extractor e;
    Outcome o = Extract(e.get(), image.get());
    Y_EXPECT_OK(o.result);
    EXPECT_EQ(yfeesTooFewMinutiae, o.status);
    EXPECT_EQ(nullptr, o.record.get());
  }
  // Without a minimal count the empty record is rated by self-matching:
  // nothing agrees, its quality is 0 and the quality check refuses it...
  {
    Extractor e;
    e->MinMinutiaCount = 0;
    Outcome o = Extract(e.get(), image.get());
    Y_EXPECT_OK(o.result);
    EXPECT_EQ(yfeesQualityCheckFailed, o.status);
    EXPECT_EQ(nullptr, o.record.get());
  }
  // ... and without a threshold it comes back with quality 0, all six
  // sub-records kept and empty.
  {
    Extractor e;
    e->MinMinutiaCount = 0;
    e->QualityThreshold = 0;
    Outcome o = Extract(e.get(), image.get());
    Y_EXPECT_OK(o.result);
    ASSERT_EQ(yfeesTemplateCreated, o.status);
    ASSERT_NE(nullptr, o.record.get());
    YFRecord_* p = YFRecordOfUnchecked(o.record.get());
    EXPECT_EQ(0, p->quality);
    EXPECT_EQ(31, p->subRecordTypes);
    EXPECT_EQ(0x100, p->cbeffProductType);
    EXPECT_EQ(yfmfHasQuality | yfmfHasCurvature | yfmfHasG, p->minutiaFormat);
    EXPECT_EQ(yfrctEightNeighborsWithIndexes, p->ridgeCountsType);
    EXPECT_EQ(24, p->width);
    EXPECT_EQ(60, p->height);
    EXPECT_EQ(1, p->position);
    for (YInt32 k = 0; k < kYFSubRecordCount; k++) {
      YInt32 n = -1;
      Y_EXPECT_OK(YFSubRecordGetMinutiaCount(p->subRecords[k], &n));
      EXPECT_EQ(0, n);
    }
  }
  // Without self-matching and with a small template the record keeps no
  // extra sub-records, and every quality is 255.
  {
    Extractor e;
    e->MinMinutiaCount = 0;
    e->UseQuality = 0;
    e->UseSubRecordQualities = 0;
    e->TemplateSize = yfetsSmall;
    Outcome o = Extract(e.get(), image.get());
    ASSERT_EQ(yfeesTemplateCreated, o.status);
    YFRecord_* p = YFRecordOfUnchecked(o.record.get());
    EXPECT_EQ(255, p->quality);
    EXPECT_EQ(0, p->subRecordTypes);
    for (YInt32 k = 0; k < kYFSubRecordCount; k++) EXPECT_EQ(255, YFSubRecordOfUnchecked(p->subRecords[k])->quality);
  }
  // Self-matching with a small template: the mask ends at 0.
  {
    Extractor e;
    e->MinMinutiaCount = 0;
    e->QualityThreshold = 0;
    e->TemplateSize = yfetsSmall;
    Outcome o = Extract(e.get(), image.get());
    ASSERT_EQ(yfeesTemplateCreated, o.status);
    EXPECT_EQ(0, YFRecordOfUnchecked(o.record.get())->subRecordTypes);
  }
}

// The processing window is the crop window scaled to the processing
// resolution: at every image resolution the image stages run, and write the
// image back, from the first size whose scaled window is 32 pixels wide and
// high, and are skipped below it.
TEST(ExtractDriverTest, TheScaledWindowDecidesWhereTheImageStagesBeginToRun) {
  auto scaled = [](YInt32 side, YInt32 ppi) {
    YInt32 x, y, w, h;
    YFExtractScaleRect(0, 0, side, side, ppi, ppi, 500, 500, &x, &y, &w, &h);
    return w;
  };
  for (YInt32 ppi : {50, 250, 333, 385, 500, 700, 1000, 5000}) {
    SCOPED_TRACE(ppi);
    YInt32 first = 1;
    while (scaled(first, ppi) < 32) first++;
    struct Case {
      YUInt32 w, h;
      bool runs;
    };
    const YUInt32 b = static_cast<YUInt32>(first);
    const Case kCases[] = {{b - 1, b, false}, {b, b - 1, false}, {b, b, true}, {b + 1, b + 2, true}};
    for (const Case& c : kCases) {
      SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
      Extractor e;
      e->Crop = 0;
      e->HelpStretch = 0;
      e->ReturnedImage = yferiBinarized;
      e->MinMinutiaCount = 0;
      e->UseQuality = 0;
      e->UseSubRecordQualities = 0;
      e->TemplateSize = yfetsSmall;
      Ref image(GrayImage(c.w, c.h, static_cast<YSingle>(ppi)));
      void* p = nullptr;
      YSizeType stride = 0;
      Y_ASSERT_OK(YImageGetPixelsPtr(image.get(), &p));
      Y_ASSERT_OK(YImageGetStride(image.get(), &stride));
      auto pixels = [&] {
        std::vector<YUInt8> out;
        for (YUInt32 y = 0; y < c.h; y++) {
          const YUInt8* row = static_cast<const YUInt8*>(p) + y * stride;
          out.insert(out.end(), row, row + c.w);
        }
        return out;
      };
      const std::vector<YUInt8> before = pixels();
      Outcome o = Extract(e.get(), image.get());
      Y_ASSERT_OK(o.result);
      ASSERT_EQ(yfeesTemplateCreated, o.status);
      const std::vector<YUInt8> after = pixels();
      if (!c.runs) {
        EXPECT_EQ(before, after) << "the image stages ran";
        continue;
      }
      // The texture of 40 and 220 comes back binarized.
      EXPECT_NE(before, after) << "the image stages were skipped";
      for (YUInt8 v : after) ASSERT_TRUE(v == 0 || v == 255) << int(v);
    }
  }
}

// An update whose window is too small for the image stages still brings the
// record's features back from the window into record units.
TEST(ExtractDriverTest, AnUpdateOnAWindowBelow32PixelsLeavesTheFeaturesInPlace) {
  // A white 80 x 80 image with a 20 x 20 texture at (30, 30): the window
  // starts at 30, 30 and is 20 pixels wide.
  Ref image(GrayImage(80, 80, 500, 255));
  void* p = nullptr;
  YSizeType stride = 0;
  Y_ASSERT_OK(YImageGetPixelsPtr(image.get(), &p));
  Y_ASSERT_OK(YImageGetStride(image.get(), &stride));
  for (YInt32 y = 30; y < 50; y++) {
    for (YInt32 x = 30; x < 50; x++) static_cast<YUInt8*>(p)[y * stride + x] = (x + y) % 9 < 4 ? 40 : 220;
  }
  Ref record;
  Y_ASSERT_OK(YFRecordCreate(Y_FALSE, 80, 80, 500, 500, 0, record.out()));
  Y_ASSERT_OK(YFRecordSetCbeffProductType(record.get(), 0x100));
  const YFMinutia minutia = {35, 40, yfmtEnd, 64, 50, 255, 255};
  Y_ASSERT_OK(YFRecordAddMinutia(record.get(), &minutia));
  const YFCore core = {42, 38, 10};
  Y_ASSERT_OK(YFRecordAddCore(record.get(), &core));
  Extractor e;
  Y_ASSERT_OK(YfeExtractToRecord(e.get(), image.get(), record.get()));
  YFMinutia m = {};
  Y_ASSERT_OK(YFRecordGetMinutia(record.get(), 0, &m));
  EXPECT_EQ(35, m.X);
  EXPECT_EQ(40, m.Y);
  YFCore c = {};
  Y_ASSERT_OK(YFRecordGetCore(record.get(), 0, &c));
  EXPECT_EQ(42, c.X);
  EXPECT_EQ(38, c.Y);
  EXPECT_EQ(255, YFRecordOfUnchecked(record.get())->quality);
}

// ---- Coordinate limits ----

TEST(ExtractDriverTest, CoordinateLimitsAreTheLargestWindowCoordinatesAtOrBelowTheRecordLimit) {
  // At 500 ppi the limit is C - offset.
  EXPECT_EQ(2047, YFExtractCoordinateLimit(2047, 500, 0));
  EXPECT_EQ(2047 - 37, YFExtractCoordinateLimit(2047, 500, 37));
  EXPECT_EQ(16383 - 5, YFExtractCoordinateLimit(16383, 500, 5));
  // At 250 ppi with light offset lx = (px + 1) / 2 for an odd px the old
  // (C - px) / 2 let X = 2048 through; the limit is 1023 - lx.
  EXPECT_EQ(1023 - 10, YFExtractCoordinateLimit(2047, 250, 10));
  auto toRecord = [](YInt64 X, YInt64 offset, YInt64 P) { return ((X + offset) * 1000 + P) / (2 * P); };
  for (YInt32 C : {2047, 16383}) {
    for (YInt32 P : {2, 3, 50, 192, 250, 385, 499, 500, 501, 1000, 2500, 4999}) {
      for (YInt32 offset : {0, 1, 7, 100, 1999}) {
        YInt32 limit = YFExtractCoordinateLimit(C, P, offset);
        SCOPED_TRACE(testing::Message() << "C " << C << " P " << P << " offset " << offset);
        if (limit >= 0) {
          EXPECT_LE(toRecord(limit, offset, P), C);
        }
        EXPECT_GT(toRecord(limit + 1, offset, P), C);
      }
    }
  }
  // A window offset beyond the limit admits no coordinate.
  EXPECT_EQ(-1, YFExtractCoordinateLimit(2047, 500, 5000));
}

TEST(ExtractDriverTest, CropWindowsAlignToTheResamplingFactor) {
  struct Case {
    YInt32 r, P, size, origin, length, alignedOrigin, alignedLength;
  };
  const Case kCases[] = {
      {1000, 500, 300, 5, 101, 4, 104},    // twice the processing resolution: to 4 pixels
      {1000, 500, 300, 5, 100, 5, 100},    // already a multiple of 4
      {1000, 500, 300, 199, 101, 196, 104},  // ends at the image's edge
      {1000, 500, 302, 200, 102, 200, 100},  // would pass the edge: 4 pixels less
      {1000, 500, 3, 2, 1, 0, 0},          // nothing left
      {500, 500, 300, 5, 101, 4, 102},     // the same resolution: to 2 pixels
      {500, 500, 105, 4, 101, 4, 100},     // would pass the edge: 2 pixels less
      {500, 500, 300, 5, 100, 5, 100},     // already even
      {385, 500, 300, 5, 101, 5, 101},     // any other factor: as it is
      {2000, 500, 300, 5, 101, 5, 101},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.r << " to " << c.P << ": " << c.origin << " + " << c.length);
    YInt32 origin = c.origin, length = c.length;
    YFExtractAlignToFactor(c.r, c.P, c.size, &origin, &length);
    EXPECT_EQ(c.alignedOrigin, origin);
    EXPECT_EQ(c.alignedLength, length);
    EXPECT_LE(origin + length, c.size);
  }
}

TEST(ExtractDriverTest, TemplateSizesGiveTheirSubRecordMasks) {
  EXPECT_EQ(0, YFExtractSubRecordMask(yfetsSmall));
  EXPECT_EQ(1, YFExtractSubRecordMask(yfetsSmallMedium));
  EXPECT_EQ(7, YFExtractSubRecordMask(yfetsLargeMedium));
  EXPECT_EQ(31, YFExtractSubRecordMask(yfetsLarge));
}

// ---- Self-match quality ----

TEST(SelfMatchQualityTest, TheFormulasRoundClampAndKeep64Bits) {
  // A set that matches none of the others: d = 6 V, sumV = V.
  EXPECT_EQ(85, YFExtractSubRecordQuality(6, 40, 40));
  // Six agreeing sets: 510 clamped.
  EXPECT_EQ(255, YFExtractSubRecordQuality(6, 240, 40));
  EXPECT_EQ(0, YFExtractSubRecordQuality(6, 240, 0));
  // A consistency count left at -1 elsewhere gives a negative q: stored as 0.
  EXPECT_EQ(0, YFExtractSubRecordQuality(6, 5 - 5 - 30, 5));
  // Large counts: the products need 64 bits.
  EXPECT_EQ(255, YFExtractSubRecordQuality(6, 6LL * 2000000000, 2000000000));

  // Record: 2550 x mean cross over mean self, clamped; pore filtering scales.
  EXPECT_EQ(255, YFExtractRecordQuality(6 * 500, 6, 30 * 500, 30, Y_FALSE));
  EXPECT_EQ(0, YFExtractRecordQuality(0, 6, 30 * 500, 30, Y_FALSE));
  // A mean cross score of 20 against a mean self score of 255: 200, and 155
  // with pore filtering.
  EXPECT_EQ(200, YFExtractRecordQuality(6 * 255, 6, 30 * 20, 30, Y_FALSE));
  EXPECT_EQ(155, YFExtractRecordQuality(6 * 255, 6, 30 * 20, 30, Y_TRUE));
  EXPECT_EQ(254, YFExtractRecordQuality(6 * 2550, 6, 30 * 254, 30, Y_FALSE));
  EXPECT_EQ(255, YFExtractRecordQuality(6LL * 2000000000, 6, 30LL * 2000000000, 30, Y_FALSE));
  EXPECT_EQ(0, YFExtractRecordQuality(6 * 100, 6, -30, 30, Y_FALSE));
}

// A finger record whose six sub-records hold the peer minutiae of the
// synthetic set's files, one file per set.
Ref RecordOfSets(const std::vector<std::string>& files) {
  std::string dir = yextest::DataDir() + "/fingerprints/synthetic-10x8-peer/";
  yxyt::XytImage xyt{288, 384, 500};
  std::vector<Ref> records(files.size());
  for (size_t k = 0; k < files.size(); k++) {
    Y_EXPECT_OK(yxyt::CreateRecord(dir + files[k], xyt, 0, records[k].out())) << files[k];
    if (records[k].get() == nullptr) return Ref();
    Y_EXPECT_OK(YFRecordSetRidgeCountsType(records[k].get(), yfrctEightNeighbors));
    Y_EXPECT_OK(YFRecordUpdateSubRecords(records[k].get()));
  }
  YFRecord_* p = YFRecordOfUnchecked(records[0].get());
  p->cbeffProductType = 0x100;
  p->subRecordTypes = 31;
  for (YInt32 k = 1; k < kYFSubRecordCount; k++) {
    HYFRecord hSource = records[static_cast<size_t>(k) < files.size() ? k : 0].get();
    Y_EXPECT_OK(YFSubRecordCopy(p->subRecords[k], YFRecordOfUnchecked(hSource)->subRecords[kYFSubRecordMain]));
  }
  return std::move(records[0]);
}

// The main set everywhere but in set k.
Ref RecordWithOddSet(YInt32 k) {
  std::vector<std::string> files(kYFSubRecordCount, "101_1.xyt");
  files[k] = "105_1.xyt";
  return RecordOfSets(files);
}

// The entry point through its list: a missing extractor or record is
// refused, named, before anything is rated.
TEST(SelfMatchQualityTest, AMissingExtractorOrRecordIsRefusedByName) {
  Extractor e;
  Ref record;
  Y_ASSERT_OK(YFRecordCreate(Y_FALSE, 100, 100, 500, 500, 0, record.out()));
  const auto mask = YFRecordOfUnchecked(record.get())->subRecordTypes;
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YFExtractSelfMatchQuality(nullptr, record.get()));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hExtractor is NULL", u"hExtractor");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YFExtractSelfMatchQuality(e.get(), nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hRecord is NULL", u"hRecord");
  EXPECT_EQ(mask, YFRecordOfUnchecked(record.get())->subRecordTypes);
}

// The stored bytes of a record.
std::vector<YUInt8> Saved(HYObject hRecord) {
  YSizeType size = 0;
  Y_EXPECT_OK(YObjectGetSize(hRecord, 0, &size));
  std::vector<YUInt8> bytes(size);
  YSizeType written = 0;
  Y_EXPECT_OK(YObjectSaveToMemory(hRecord, bytes.data(), size, 0, &written));
  EXPECT_EQ(size, written);
  return bytes;
}

// The main set's table as the matcher's gallery record has it: loaded with
// packed neighbours and deferred sets, brought to the owner type given.
std::vector<YFNeighborEntry> LoadedTable(const std::vector<YUInt8>& bytes, YFRidgeCountsType ownerType) {
  Ref record;
  Y_EXPECT_OK(YFRecordCreate(Y_FALSE, 1, 1, 1, 1, YFR_PACKED_NEIGHBORS, record.out()));
  Y_EXPECT_OK(
      YFRecordLoadFromMemory(record.get(), bytes.data(), bytes.size(), YFR_DEFER_SUB_RECORD_UNPACKING, nullptr));
  Y_EXPECT_OK(YFRecordSetRidgeCountsType(record.get(), ownerType));
  HYFSubRecord hMain = YFRecordOfUnchecked(record.get())->subRecords[kYFSubRecordMain];
  Y_EXPECT_OK(YFSubRecordUpdate(hMain));
  YFSubRecord_* pSet = YFSubRecordOfUnchecked(hMain);
  const YFNeighborEntry* arEntries = YFSubRecordEntries(pSet);
  return std::vector<YFNeighborEntry>(arEntries, arEntries + pSet->neighbors.count);
}

// A set stored with the indexes the self-match hands over loads to the
// table that storing it without indexes gives, whatever the set's own table
// held (stale indexes, empty slots with ridge counts, counts above 14), for
// either owner type of the matcher and for minutiae close together, at one
// point and out of each other's reach.
TEST(SelfMatchQualityTest, TemplatesWithIndexesLoadToTheTablesOfThoseWithout) {
  struct Case {
    const char* name;
    YInt32 count, side;
    YFRidgeCountsType type;
  };
  const Case cases[] = {
      {"spread", 40, 380, yfrctEightNeighbors},
      {"dense", 150, 120, yfrctEightNeighbors},
      {"far apart", 30, 790, yfrctEightNeighbors},
      {"four sectors", 60, 300, yfrctFourNeighbors},
      {"empty", 0, 100, yfrctEightNeighbors},
  };
  YUInt32 seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return seed >> 8;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ref record;
    Y_ASSERT_OK(YFRecordCreate(Y_FALSE, 800, 800, 500, 500, 0, record.out()));
    Y_ASSERT_OK(YFRecordSetRidgeCountsType(record.get(), c.type));
    HYFSubRecord hMain = YFRecordOfUnchecked(record.get())->subRecords[kYFSubRecordMain];
    for (YInt32 i = 0; i < c.count; i++) {
      YFMinutia m{};
      m.X = static_cast<YUInt16>(next() % static_cast<YUInt32>(c.side));
      m.Y = static_cast<YUInt16>(next() % static_cast<YUInt32>(c.side));
      if (i % 10 == 9) {  // a minutia at the point of an earlier one
        YFMinutia earlier{};
        Y_ASSERT_OK(YFSubRecordGetMinutia(hMain, i / 2, &earlier));
        m.X = earlier.X;
        m.Y = earlier.Y;
      }
      m.Type = static_cast<YFMinutiaType>(1 + next() % 2);
      m.Angle = static_cast<YUInt8>(next());
      m.Curvature = 255;
      m.G = 255;
      Y_ASSERT_OK(YFSubRecordAddMinutia(hMain, &m));
    }
    YFSubRecord_* pSet = YFSubRecordOfUnchecked(hMain);
    YFNeighborEntry* arEntries = YFSubRecordEntries(pSet);
    for (YInt32 i = 0; i < pSet->neighbors.count; i++) {
      for (YInt32 s = 0; s < kYFMaxNeighborCount; s++) {
        YFMinutiaNeighbor& slot = arEntries[i].slots[s];
        YUInt32 r = next() % 8;
        if (r == 0) slot.Index = -1;
        if (r == 1) slot.Index = static_cast<YInt32>(next() % static_cast<YUInt32>(c.count));
        YUInt32 rc = next() % 24;
        slot.RidgeCount = static_cast<YUInt8>(rc > 20 ? 255 : rc);
      }
    }
    const std::vector<YUInt8> plain = Saved(record.get());

    const YFRidgeCountsType indexed =
        c.type == yfrctFourNeighbors ? yfrctFourNeighborsWithIndexes : yfrctEightNeighborsWithIndexes;
    Ref clone;
    Y_ASSERT_OK(YObjectClone(record.get(), clone.out()));
    Y_ASSERT_OK(YFRecordSetRidgeCountsType(clone.get(), indexed));
    Y_ASSERT_OK(YFExtractIndexNeighbors(YFRecordOfUnchecked(clone.get())->subRecords[kYFSubRecordMain], indexed));
    const std::vector<YUInt8> withIndexes = Saved(clone.get());

    for (YFRidgeCountsType owner : {yfrctEightNeighborsWithIndexes, yfrctFourNeighborsWithIndexes}) {
      SCOPED_TRACE(owner);
      const std::vector<YFNeighborEntry> expected = LoadedTable(plain, owner);
      const std::vector<YFNeighborEntry> actual = LoadedTable(withIndexes, owner);
      ASSERT_EQ(expected.size(), actual.size());
      ASSERT_EQ(static_cast<size_t>(c.count), actual.size());
      YInt32 used = 0;
      for (size_t i = 0; i < actual.size(); i++) {
        ASSERT_EQ(expected[i].count, actual[i].count) << i;
        for (YInt32 s = 0; s < expected[i].count; s++) {
          EXPECT_EQ(expected[i].slots[s].Index, actual[i].slots[s].Index) << i << " " << s;
          EXPECT_EQ(expected[i].slots[s].RidgeCount, actual[i].slots[s].RidgeCount) << i << " " << s;
          if (actual[i].slots[s].Index != -1) used++;
        }
      }
      if (c.count > 0) {
        EXPECT_GT(used, 0);
      }
    }
  }
}

TEST(SelfMatchQualityTest, SixIdenticalSetsRateEverythingFull) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Extractor e;
  Ref record = RecordOfSets({"101_1.xyt"});
  ASSERT_NE(nullptr, record.get());
  Y_ASSERT_OK(YFExtractSelfMatchQuality(e.get(), record.get()));
  YFRecord_* p = YFRecordOfUnchecked(record.get());
  EXPECT_EQ(255, p->quality);
  for (YInt32 k = 0; k < kYFSubRecordCount; k++) EXPECT_EQ(255, YFSubRecordOfUnchecked(p->subRecords[k])->quality) << k;
  EXPECT_EQ(31, p->subRecordTypes);
}

TEST(SelfMatchQualityTest, ASetOfAnotherFingerRatesLow) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Extractor e;
  Ref record = RecordWithOddSet(kYFSubRecordLight);
  ASSERT_NE(nullptr, record.get());
  Y_ASSERT_OK(YFExtractSelfMatchQuality(e.get(), record.get()));
  YFRecord_* p = YFRecordOfUnchecked(record.get());
  YUInt8 odd = YFSubRecordOfUnchecked(p->subRecords[kYFSubRecordLight])->quality;
  for (YInt32 k = 0; k < kYFSubRecordCount; k++) {
    if (k != kYFSubRecordLight) {
      EXPECT_GT(YFSubRecordOfUnchecked(p->subRecords[k])->quality, odd) << k;
    }
  }
  EXPECT_LT(odd, 128);
}

TEST(SelfMatchQualityTest, SetsOfSixFingersRateTheRecordLow) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Extractor e;
  Ref record = RecordOfSets({"101_1.xyt", "102_1.xyt", "103_1.xyt", "104_1.xyt", "105_1.xyt", "106_1.xyt"});
  ASSERT_NE(nullptr, record.get());
  Y_ASSERT_OK(YFExtractSelfMatchQuality(e.get(), record.get()));
  EXPECT_LT(YFRecordOfUnchecked(record.get())->quality, 100);
}

TEST(SelfMatchQualityTest, TheSwitchesChooseWhatIsRatedAndTheTemplateSizeTheMask) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Extractor e;
  e->UseSubRecordQualities = 0;
  e->TemplateSize = yfetsLargeMedium;
  Ref record = RecordWithOddSet(kYFSubRecordInverted);
  ASSERT_NE(nullptr, record.get());
  YFRecord_* p = YFRecordOfUnchecked(record.get());
  for (YInt32 k = 0; k < kYFSubRecordCount; k++) YFSubRecordOfUnchecked(p->subRecords[k])->quality = 7;
  p->quality = 9;
  Y_ASSERT_OK(YFExtractSelfMatchQuality(e.get(), record.get()));
  for (YInt32 k = 0; k < kYFSubRecordCount; k++) EXPECT_EQ(7, YFSubRecordOfUnchecked(p->subRecords[k])->quality);
  EXPECT_NE(9, p->quality);
  EXPECT_EQ(7, p->subRecordTypes);
  // The record rating alone off: the sub-record ratings still come.
  e->UseSubRecordQualities = 1;
  e->UseQuality = 0;
  p->quality = 9;
  Y_ASSERT_OK(YFExtractSelfMatchQuality(e.get(), record.get()));
  EXPECT_EQ(9, p->quality);
  EXPECT_LT(YFSubRecordOfUnchecked(p->subRecords[kYFSubRecordInverted])->quality, 128);
}

// The settings the matcher's parameters would refuse are refused alike: a
// scanner mode outside its list and a rotation above 128; the largest
// rotation and a listed mode rate.
TEST(SelfMatchQualityTest, SettingsTheMatcherRefusesAreRefused) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Ref record = RecordWithOddSet(kYFSubRecordLight);
  ASSERT_NE(nullptr, record.get());
  {
    Extractor e;
    e->Mode = 12345;
    EXPECT_EQ(Y_E_INVALID_ARGUMENT, YFExtractSelfMatchQuality(e.get(), record.get()));
    ytest::ExpectLastError(Y_E_INVALID_ARGUMENT, u"Value pValue points to is not in property standard values list",
                           nullptr);
  }
  {
    Extractor e;
    e->SelfMatchMaximalRotation = 129;
    EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YFExtractSelfMatchQuality(e.get(), record.get()));
    ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"Value pValue points to is greater than maximal property value",
                           nullptr);
  }
  {
    Extractor e;
    e->Mode = 1100;
    e->SelfMatchMaximalRotation = 128;
    Y_EXPECT_OK(YFExtractSelfMatchQuality(e.get(), record.get()));
  }
}

TEST(SelfMatchQualityTest, EveryAllocationFailureIsReturnedAndLeavesTheRecordWhole) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Extractor e;
  Ref record = RecordWithOddSet(kYFSubRecordLight);
  ASSERT_NE(nullptr, record.get());
  int points = yextest::RunUnderAllocationFailures([&] { return YFExtractSelfMatchQuality(e.get(), record.get()); });
  EXPECT_GT(points, 10);
  YFRecord_* p = YFRecordOfUnchecked(record.get());
  EXPECT_EQ(31, p->subRecordTypes);
  YInt32 n = 0;
  Y_EXPECT_OK(YFSubRecordGetMinutiaCount(p->subRecords[kYFSubRecordLight], &n));
  EXPECT_GT(n, 10);
}

}  // namespace
