// The extraction driver on real images: the sensor frame at 385 ppi as gray
// and through an RGB image, its record's shape, stored form and self score,
// the returned image; the fingerprint pairs at the default threshold; the
// stored records' hashes, equal on every platform; update mode on an
// extracted record; the NIST rolled and plain pairs; and (slow) the
// allocation-failure sweep over a whole extraction.
#include "biometrics/extraction/tests/fingerprint_images.h"
#include "biometrics/matcher.h"
#include "media/image.h"
#include "testing/shared.h"
#include "testing/test_data.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using yextest::Ref;

using Bytes = std::vector<YUInt8>;

// An image file read by the library, as an 8-bit gray image at ppi (0: the
// file's own resolution).
Ref LoadGray(const std::string& path, YSingle ppi = 0) {
  // The caller owns the image through the returned Ref, which is empty when the file could not be
  // read; the failure is then already recorded.
  Ref image;
  Y_EXPECT_OK(YImageCreateFromFileA(path.c_str(), nullptr, 0, nullptr, image.out())) << path;
  if (image.get() == nullptr) return image;
  YPixelFormat format = 0;
  Y_EXPECT_OK(YImageGetPixelFormat(image.get(), &format));
  // A gray file is used as it is. Otherwise the gray copy replaces the loaded image, and the move
  // hands over its reference.
  if (format != ypfGrayscale8U) {
    Ref gray;
    Y_EXPECT_OK(YImageToGrayscale(image.get(), gray.out()));
    image = std::move(gray);
  }
  // The resolution is set last, on the image that is returned, so it holds whether or not a
  // conversion took place.
  if (ppi > 0 && image.get() != nullptr) {
    Y_EXPECT_OK(YImageSetHorzResolution(image.get(), ppi));
    Y_EXPECT_OK(YImageSetVertResolution(image.get(), ppi));
  }
  return image;
}

// The rows of an 8-bit gray image.
struct GrayRows {
  // A borrowed view: the pixels belong to the image, which must outlive this object. If a query
  // fails, the members keep their zeros and loops over the height do nothing.
  YUInt32 width = 0, height = 0;
  YSizeType stride = 0;
  YUInt8* pixels = nullptr;
  explicit GrayRows(HYObject hImage) {
    void* p = nullptr;
    Y_EXPECT_OK(YImageGetWidth(hImage, &width));
    Y_EXPECT_OK(YImageGetHeight(hImage, &height));
    Y_EXPECT_OK(YImageGetStride(hImage, &stride));
    Y_EXPECT_OK(YImageGetPixelsPtr(hImage, &p));
    pixels = static_cast<YUInt8*>(p);
  }
  // Rows are stride bytes apart, which may be more than the width, so pixels beyond a row's end
  // must not be reached by counting on from it.
  YUInt8* Row(YUInt32 y) const { return pixels + y * stride; }
};

// Copies the rows without their padding. Pixel (x, y) is then at y x width + x, which the tests
// use as r * 256 + c on the sensor frame.
Bytes Pixels(HYObject hImage) {
  GrayRows rows(hImage);
  Bytes pixels;
  for (YUInt32 y = 0; y < rows.height; y++) pixels.insert(pixels.end(), rows.Row(y), rows.Row(y) + rows.width);
  return pixels;
}

// The inverse of Pixels: it writes into the image in place and leaves the padding alone. The
// vector must hold at least width x height bytes, as nothing checks its size.
void SetPixels(HYObject hImage, const Bytes& pixels) {
  GrayRows rows(hImage);
  for (YUInt32 y = 0; y < rows.height; y++) std::memcpy(rows.Row(y), &pixels[y * rows.width], rows.width);
}

// Asks for the size first and then saves into a buffer of just that size; both figures must agree,
// or comparisons of stored records would include unwritten bytes.
Bytes Stored(HYObject hRecord) {
  YSizeType size = 0;
  Y_EXPECT_OK(YObjectGetSize(hRecord, 0, &size));
  Bytes bytes(size);
  YSizeType written = 0;
  Y_EXPECT_OK(YObjectSaveToMemory(hRecord, bytes.data(), bytes.size(), 0, &written));
  EXPECT_EQ(size, written);
  return bytes;
}

// FNV-1a, 64 bits.
YUInt64 Hash(const Bytes& bytes) {
  // Each byte is mixed in before the multiplication, so the order of the bytes counts. The product
  // wraps modulo 2^64, which unsigned arithmetic guarantees, and an empty input returns the start
  // value.
  YUInt64 h = 14695981039346656037ull;
  for (YUInt8 b : bytes) {
    h ^= b;
    h *= 1099511628211ull;
  }
  return h;
}

// Carries the outcome of one extraction and owns its record. The status stays -1 if the extractor
// never writes it, and the record stays empty if none was made.
struct Extraction {
  YResult result = 1;
  YfeExtractionStatus status = -1;
  Ref record;
};

// A default finger extractor on the image (position Unknown, plain live-scan).
Extraction Extract(HYObject hImage, HYObject hExtractor = nullptr) {
  // Holds the extractor made here when the caller passes none, and releases it on return. An
  // extractor passed in remains the caller's, which lets tests set its fields or use it several
  // times.
  Ref own;
  if (hExtractor == nullptr) {
    Y_EXPECT_OK(YfeCreate(own.out()));
    hExtractor = own.get();
  }
  Extraction e;
  HYFRecord hRecord = nullptr;
  // The extractor may write its returned image over hImage, so a test that needs the source pixels
  // has to copy them before calling Extract.
  e.result = YfeExtract(hExtractor, hImage, 0, 0, &e.status, &hRecord);
  *e.record.out() = hRecord;
  return e;
}

// A negative threshold leaves the matcher's default in place, while 0 is a real setting and is
// passed on. Each call makes its own matcher, so no setting carries over to the next score.
YInt32 Score(const Bytes& probe, const Bytes& gallery, YInt32 threshold = -1) {
  Ref matcher;
  Y_EXPECT_OK(YMCreate(matcher.out()));
  if (threshold >= 0) {
    Y_EXPECT_OK(YObjectSetParameter(matcher.get(), 0, YM_PARAMETER_MATCHING_THRESHOLD, Y_TYPE_ID_INT32,
                                        &threshold, sizeof threshold));
  }
  YInt32 score = -1;
  HYMatchingDetails hDetails = nullptr;
  Y_EXPECT_OK(YMVerifyEx(matcher.get(), probe.data(), probe.size(), gallery.data(), gallery.size(), &hDetails,
                             &score));
  // The details are not used here, but the caller owns them and has to release them.
  if (hDetails != nullptr) YObjectUnref(hDetails);
  return score;
}

std::string SensorFrame() { return yextest::SensorFramePath(); }

// The sensor frame's stored record, extracted once for the tests that read it.
const Bytes& SensorRecord() {
  // The first call runs the extraction and later calls return the same bytes. If no record was
  // made the bytes are empty, so a test should check for that. Callers first skip when the test
  // data is absent, since this loads a file.
  static const Bytes bytes = [] {
    Ref image = LoadGray(SensorFrame(), 385);
    Extraction e = Extract(image.get());
    return e.record.get() != nullptr ? Stored(e.record.get()) : Bytes();
  }();
  return bytes;
}

// ---- The sensor frame ----

TEST(ExtractRealDataTest, TheSensorFrameGivesAFullRecordInsideItsImage) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Ref image = LoadGray(SensorFrame(), 385);
  ASSERT_NE(nullptr, image.get());
  // Copied before the extraction, which overwrites the image; the crop window further down has to
  // be found on these pixels.
  Bytes original = Pixels(image.get());
  Extraction e = Extract(image.get());
  Y_ASSERT_OK(e.result);
  ASSERT_EQ(yfeesTemplateCreated, e.status);
  ASSERT_NE(nullptr, e.record.get());
  YFRecord_* p = YFRecordOfUnchecked(e.record.get());
  EXPECT_EQ(31, p->subRecordTypes);
  EXPECT_EQ(0x100, p->cbeffProductType);
  EXPECT_EQ(yfrctEightNeighborsWithIndexes, p->ridgeCountsType);
  EXPECT_EQ(7, p->minutiaFormat);
  // The record keeps the image's own size and resolution, although its features are stored in
  // 1/500 inch.
  EXPECT_EQ(256, p->width);
  EXPECT_EQ(180, p->height);
  EXPECT_EQ(385, p->horzResolution);
  // Every feature inside the image in record units (1/500 inch).
  const YInt32 maxX = (256 * 500 + 384) / 385, maxY = (180 * 500 + 384) / 385;
  // The limits are rounded up: 256 x 500 / 385 = 332.5 gives 333, and 180 rows give 234. Both are
  // below 2047, so that bound would matter only for a larger image.
  auto inside = [&](YInt32 x, YInt32 y) { return x <= maxX && y <= maxY && x <= 2047 && y <= 2047; };
  std::printf("record quality %d, G %d\n", p->quality, p->g);
  for (YInt32 k = 0; k < kYFSubRecordCount; k++) {
    YFSubRecord_* pSet = YFSubRecordOfUnchecked(p->subRecords[k]);
    // The update comes before the lists are read; counts and pointers taken earlier might not
    // describe the final contents.
    Y_ASSERT_OK(YFSubRecordUpdate(p->subRecords[k]));
    std::printf("set %d: %d minutiae, quality %d\n", k, pSet->minutiae.count, pSet->quality);
    EXPECT_GT(pSet->minutiae.count, 0) << "set " << k;
    YFMinutia* m = YFSubRecordMinutiae(pSet);
    YFNeighborEntry* entries = YFSubRecordEntries(pSet);
    EXPECT_EQ(pSet->minutiae.count, pSet->neighbors.count) << "set " << k;
    for (YInt32 i = 0; i < pSet->minutiae.count; i++) {
      EXPECT_TRUE(inside(m[i].X, m[i].Y)) << "set " << k << " minutia " << i << " at " << m[i].X << ", " << m[i].Y;
      for (YInt32 s = 0; s < entries[i].count && i < pSet->neighbors.count; s++) {
        YInt32 index = entries[i].slots[s].Index;
        // An index of -1 stands for a slot without a neighbour. Any other index must name a
        // different minutia of the same set.
        EXPECT_TRUE(index == -1 || (index >= 0 && index < pSet->minutiae.count && index != i)) << k << " " << i;
      }
    }
  }
  for (YInt32 i = 0; i < p->cores.count; i++) {
    const YFCore& c = static_cast<YFCore*>(p->cores.items)[i];
    EXPECT_TRUE(inside(c.X, c.Y)) << "core " << i;
  }
  for (YInt32 i = 0; i < p->deltas.count; i++) {
    const YFDelta& d = static_cast<YFDelta*>(p->deltas.items)[i];
    EXPECT_TRUE(inside(d.X, d.Y)) << "delta " << i;
  }

  // The stored form reloads and saves to the same bytes, and matches itself.
  Bytes stored = Stored(e.record.get());
  Ref reloaded;
  Y_ASSERT_OK(YFRecordCreateFromMemory(stored.data(), stored.size(), 0, nullptr, reloaded.out()));
  // Comparing bytes catches a field that is lost or altered by loading, even one that no accessor
  // used here would show.
  EXPECT_EQ(stored, Stored(reloaded.get()));
  YInt32 self = Score(stored, stored);
  std::printf("self score %d\n", self);
  EXPECT_GE(self, 48);

  // The returned image: binary, white outside the crop window.
  Bytes returned = Pixels(image.get());
  YInt32 x = 0, y = 0, w = 0, h = 0;
  // The search runs on the saved original, because the image itself is already binary by now. The
  // window tells which pixels have to be white.
  YFExtractFindCropWindow(256, 180, 256, original.data(), 50, &x, &y, &w, &h);
  ASSERT_GT(w, 0);
  for (YInt32 r = 0; r < 180; r++) {
    for (YInt32 c = 0; c < 256; c++) {
      YUInt8 v = returned[static_cast<size_t>(r) * 256 + c];
      ASSERT_TRUE(v == 0 || v == 255) << r << ", " << c;
      if (r < y || r >= y + h || c < x || c >= x + w) {
        ASSERT_EQ(255, v) << r << ", " << c;
      }
    }
  }
  // Guards against an image that was left untouched and merely happened to satisfy the checks
  // above.
  EXPECT_NE(original, returned);
}

// Equal channels should turn back into the very same gray values, so any difference in the record
// would come from the image's other properties, such as its resolution.
TEST(ExtractRealDataTest, AnRgbFrameOfThreeEqualChannelsGivesTheSameRecord) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Ref gray = LoadGray(SensorFrame(), 385);
  ASSERT_NE(nullptr, gray.get());
  Bytes pixels = Pixels(gray.get());
  Ref rgb;
  Y_ASSERT_OK(YImageCreate(ypfRgb8U, 256, 180, 0, 0, rgb.out()));
  void* p = nullptr;
  YSizeType stride = 0;
  Y_ASSERT_OK(YImageGetPixelsPtr(rgb.get(), &p));
  Y_ASSERT_OK(YImageGetStride(rgb.get(), &stride));
  for (YInt32 r = 0; r < 180; r++) {
    // The stride is that of the RGB image, at least three bytes per pixel, while the source is
    // packed at 256 bytes a row.
    YUInt8* row = static_cast<YUInt8*>(p) + r * stride;
    for (YInt32 c = 0; c < 256; c++) row[3 * c] = row[3 * c + 1] = row[3 * c + 2] = pixels[r * 256 + c];
  }
  // The resolution is set on the RGB image before the conversion, unlike in LoadGray, so it has to
  // survive YImageToGrayscale for the stored records to agree.
  Y_ASSERT_OK(YImageSetHorzResolution(rgb.get(), 385));
  Y_ASSERT_OK(YImageSetVertResolution(rgb.get(), 385));
  Y_ASSERT_OK(YImageSetResolutionIsAspectRatio(rgb.get(), Y_FALSE));
  Ref converted;
  Y_ASSERT_OK(YImageToGrayscale(rgb.get(), converted.out()));
  EXPECT_EQ(pixels, Pixels(converted.get()));
  Extraction e = Extract(converted.get());
  ASSERT_EQ(yfeesTemplateCreated, e.status);
  EXPECT_EQ(SensorRecord(), Stored(e.record.get()));
}

// What the switches decide on the sensor frame: the sets kept, whether the
// light pass runs, the qualities and the image written back.
TEST(ExtractRealDataTest, TemplateSizeSwitchesAndReturnedImageDecideWhatTheRecordAndImageHold) {
  Y_SKIP_WITHOUT_TEST_DATA();
  // The first five members are settings. The last three are expectations: the record's type mask,
  // whether the light set holds minutiae, and whether qualities are computed.
  struct Case {
    const char* name;
    YBoolean useQuality, useSubRecordQualities;
    YfeTemplateSize templateSize;
    YfeReturnedImage returned;
    YFSubRecordTypes mask;
    bool lightSets, rated;
  };
  const Case kCases[] = {
      {"self-matching, small template", 1, 1, yfetsSmall, yferiBinarized, 0, true, true},
      {"record quality only", 1, 0, yfetsLarge, yferiNone, 31, true, true},
      {"no rating, large-medium", 0, 0, yfetsLargeMedium, yferiSkeletonized, 7, false, false},
      {"no rating, small-medium", 0, 0, yfetsSmallMedium, yferiBinarized, 1, false, false},
      {"no rating, large", 0, 0, yfetsLarge, yferiBinarized, 31, true, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Ref extractor;
    Y_ASSERT_OK(YfeCreate(extractor.out()));
    YFExtractor_* x = YFExtractorOfUnchecked(extractor.get());
    // The switches are written straight into the extractor object, so this test does not cover the
    // parameter functions.
    x->UseQuality = c.useQuality;
    x->UseSubRecordQualities = c.useSubRecordQualities;
    x->TemplateSize = c.templateSize;
    x->ReturnedImage = c.returned;
    x->QualityThreshold = 0;
    Ref image = LoadGray(SensorFrame(), 385);
    // Taken before the extraction, as the case with yferiNone must find the image unchanged.
    Bytes original = Pixels(image.get());
    Extraction e = Extract(image.get(), extractor.get());
    ASSERT_EQ(yfeesTemplateCreated, e.status);
    YFRecord_* p = YFRecordOfUnchecked(e.record.get());
    EXPECT_EQ(c.mask, p->subRecordTypes);
    YInt32 light = 0;
    Y_EXPECT_OK(YFSubRecordGetMinutiaCount(p->subRecords[kYFSubRecordLight], &light));
    // Checked apart from the mask, because the two can differ: the first case expects a mask of 0
    // and still a filled light set, while masks 7 and 1 go with an empty one.
    EXPECT_EQ(c.lightSets, light > 0);
    if (!c.useQuality) {
      // 255 marks a quality that was not computed.
      EXPECT_EQ(255, p->quality);
    }
    bool subRated = false;
    // One sub-record with a quality other than 255 is enough. Of the cases here, the first alone
    // both rates and asks for sub-record qualities, so it alone expects true.
    for (YInt32 k = 0; k < kYFSubRecordCount; k++) subRated |= YFSubRecordOfUnchecked(p->subRecords[k])->quality != 255;
    EXPECT_EQ(c.rated && c.useSubRecordQualities, subRated);
    Bytes returned = Pixels(image.get());
    if (c.returned == yferiNone) {
      EXPECT_EQ(original, returned);
    } else {
      // Counts the ridge pixels, which are 0 in the returned image. For 256 x 180 = 46080 pixels
      // the dividing line of one eighth is 5760.
      size_t black = 0;
      for (YUInt8 v : returned) {
        ASSERT_TRUE(v == 0 || v == 255);
        black += v == 0;
      }
      // A skeleton has thin lines: far fewer ridge pixels than the binary image.
      if (c.returned == yferiSkeletonized) {
        EXPECT_LT(black, returned.size() / 8);
      } else {
        EXPECT_GT(black, returned.size() / 8);
      }
    }
  }
}

// ---- The pairs ----

TEST(ExtractRealDataTest, ThePairsMatchAndTheImpostorDoesNotAtTheDefaultThreshold) {
  // The first two images show the same finger and the third a different one. Each pair is scored
  // both ways round, since probe and gallery need not be treated alike by the matcher.
  Y_SKIP_WITHOUT_TEST_DATA();
  std::vector<Bytes> records;
  for (const std::string& path : yextest::PairImagePaths()) {
    // The resolution is fixed at 500 ppi whatever the file says, because it sets the scale of all
    // the stored coordinates.
    Ref image = LoadGray(path, 500);
    ASSERT_NE(nullptr, image.get());
    Extraction e = Extract(image.get());
    ASSERT_EQ(yfeesTemplateCreated, e.status) << path;
    records.push_back(Stored(e.record.get()));
  }
  YInt32 genuine = Score(records[0], records[1]), genuineBack = Score(records[1], records[0]);
  YInt32 impostor = Score(records[0], records[2]), impostorBack = Score(records[2], records[0]);
  std::printf("genuine %d / %d, impostor %d / %d\n", genuine, genuineBack, impostor, impostorBack);
  EXPECT_GE(genuine, 48);
  EXPECT_GE(genuineBack, 48);
  EXPECT_LT(impostor, 48);
  EXPECT_LT(impostorBack, 48);
}

// ---- Hashes of the stored records ----

// The stored records of the three pair images and the sensor frame: an
// extraction is integer-exact, so every platform gives these bytes.  A
// change of the algorithm changes them, with the reason in its commit.
TEST(ExtractRealDataTest, StoredRecordsHaveTheSameBytesOnEveryPlatform) {
  Y_SKIP_WITHOUT_TEST_DATA();
  struct Case {
    std::string path;
    YSingle ppi;
    YUInt64 hash;
  };
  std::vector<std::string> pairs = yextest::PairImagePaths();
  // The resolution belongs to each case: it is stored in the record and scales the features, so
  // another value would give another hash.
  const Case kCases[] = {
      {pairs[0], 500, 0x33bc4eee3967b4ffull},
      {pairs[1], 500, 0xa2cc9665b9824c78ull},
      {pairs[2], 500, 0x314ce015ab1e98daull},
      {SensorFrame(), 385, 0xf16b7a25c4ce04b3ull},
  };
  for (const Case& c : kCases) {
    Ref image = LoadGray(c.path, c.ppi);
    ASSERT_NE(nullptr, image.get());
    Extraction e = Extract(image.get());
    ASSERT_EQ(yfeesTemplateCreated, e.status) << c.path;
    Bytes stored = Stored(e.record.get());
    // The hash is printed in the form of the table above, with sixteen digits and the suffix, so a
    // new value can be copied over directly.
    std::printf("%s: %zu bytes, hash 0x%016llxull\n", c.path.c_str(), stored.size(),
                static_cast<unsigned long long>(Hash(stored)));
    // An expectation and not an assertion, so one differing hash does not keep the remaining ones
    // from being printed.
    EXPECT_EQ(c.hash, Hash(stored)) << c.path;
  }
}

// ---- Update mode ----

TEST(ExtractRealDataTest, UpdatingAnExtractedRecordKeepsItsMinutiaeAndRenewsTheirAttributes) {
  Y_SKIP_WITHOUT_TEST_DATA();
  const Bytes& stored = SensorRecord();
  ASSERT_FALSE(stored.empty());
  Ref record;
  // The update works on a copy loaded from the shared bytes, so SensorRecord stays unchanged for
  // the other tests.
  Y_ASSERT_OK(YFRecordCreateFromMemory(stored.data(), stored.size(), 0, nullptr, record.out()));
  std::vector<YFMinutia> before(255);
  YInt32 n = 0;
  Y_ASSERT_OK(YFRecordGetMinutiaCount(record.get(), &n));
  before.resize(n);
  // These values are copied out before the attributes are spoilt below, so they hold what the
  // first extraction found.
  ASSERT_EQ(n, YFRecordGetMinutiae(record.get(), before.data(), n));
  // Attributes spoilt: the update must compute them again.
  YFSubRecord_* pMain = YFSubRecordOfUnchecked(YFRecordOfUnchecked(record.get())->subRecords[kYFSubRecordMain]);
  for (YInt32 i = 0; i < n; i++) {
    YFMinutia& m = YFSubRecordMinutiae(pMain)[i];
    // Small fixed values replace the computed ones; if the update left them alone, hardly any
    // minutia would match its original further down.
    m.Quality = 1;
    m.Curvature = 2;
    m.G = 3;
  }
  Ref extractor;
  Y_ASSERT_OK(YfeCreate(extractor.out()));
  Ref image = LoadGray(SensorFrame(), 385);
  // This call takes an existing record and fills it in place, while YfeExtract returns a new one.
  Y_ASSERT_OK(YfeExtractToRecord(extractor.get(), image.get(), record.get()));
  YInt32 after = 0;
  Y_ASSERT_OK(YFRecordGetMinutiaCount(record.get(), &after));
  ASSERT_EQ(n, after);
  std::vector<YFMinutia> minutiae(n);
  ASSERT_EQ(n, YFRecordGetMinutiae(record.get(), minutiae.data(), n));
  YInt32 renewed = 0;
  for (YInt32 i = 0; i < n; i++) {
    // Going to the pixel grid and back rounds twice and can move a coordinate by one unit. On a
    // 385 ppi grid 2 becomes 1.54, so pixel 2, and that returns as 2.6, so 3.
    EXPECT_NEAR(before[i].X, minutiae[i].X, 1) << i;
    EXPECT_NEAR(before[i].Y, minutiae[i].Y, 1) << i;
    EXPECT_EQ(before[i].Type, minutiae[i].Type) << i;
    EXPECT_EQ(before[i].Angle, minutiae[i].Angle) << i;
    EXPECT_LE(minutiae[i].Quality, 100) << i;
    // Quality and G must both be back for a minutia to count; Curvature is not compared. More than
    // half have to recover, not all.
    if (minutiae[i].Quality == before[i].Quality && minutiae[i].G == before[i].G) renewed++;
  }
  std::printf("%d of %d minutiae got their original quality and G back\n", renewed, n);
  EXPECT_GT(renewed, n / 2);
  YFRecord_* p = YFRecordOfUnchecked(record.get());
  // An updated record comes out without a quality and with an empty type mask, although the
  // extraction that made it had set the mask to 31.
  EXPECT_EQ(255, p->quality);
  EXPECT_EQ(0, p->subRecordTypes);
  EXPECT_EQ(yfrctEightNeighborsWithIndexes, p->ridgeCountsType);
}

// ---- The NIST rolled and plain impressions ----

TEST(ExtractRealDataTest, NistRolledAndPlainImpressionsOfOneFingerOutscoreEveryOtherPair) {
  Y_SKIP_WITHOUT_TEST_DATA();
  std::string dir = yextest::DataDir() + "/nist/pairs/";
  std::vector<Bytes> rolled, plain;
  // Each round adds one rolled and one plain record, so equal positions in the two vectors belong
  // to the same finger. Position 0 is number 02, hence the i + 2 in the printout.
  for (int i = 2; i <= 5; i++) {
    char name[32];
    for (int kind = 0; kind < 2; kind++) {
      std::snprintf(name, sizeof name, "a011%c_%02d.wsq", kind == 0 ? 'r' : 'p', i);
      // Loaded directly and not through LoadGray, so the image keeps the resolution given by its
      // file.
      Ref image;
      YResult result = YImageCreateFromFileA((dir + name).c_str(), nullptr, 0, nullptr, image.out());
      Y_ASSERT_OK(result) << name;
      Extraction e = Extract(image.get());
      ASSERT_EQ(yfeesTemplateCreated, e.status) << name;
      (kind == 0 ? rolled : plain).push_back(Stored(e.record.get()));
    }
  }
  // Both start beyond the scores expected, so the first pair of each kind replaces them. Four
  // rolled and four plain records give 4 mated and 12 crossed pairs.
  YInt32 worstMated = 1 << 30, bestCross = -1;
  for (size_t i = 0; i < rolled.size(); i++) {
    for (size_t j = 0; j < plain.size(); j++) {
      // Threshold 0 replaces the default, so that the scores of mated and crossed pairs are taken
      // under the same setting and can be compared directly.
      YInt32 s = Score(rolled[i], plain[j], 0);
      std::printf("a011r_%02zu vs a011p_%02zu: %d\n", i + 2, j + 2, s);
      if (i == j) {
        worstMated = std::min(worstMated, s);
      } else {
        bestCross = std::max(bestCross, s);
      }
    }
  }
  // The weakest mated pair must beat the strongest crossed one, so some single threshold separates
  // all sixteen scores.
  EXPECT_GT(worstMated, bestCross);
}

// An extractor keeps no state between extractions: one extractor run over
// several images gives each the record a fresh one gives.
TEST(ExtractRealDataTest, OneExtractorOverSeveralImagesGivesEachItsOwnRecord) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Ref extractor;
  Y_ASSERT_OK(YfeCreate(extractor.out()));
  std::vector<std::string> pairs = yextest::PairImagePaths();
  // The frame and the first pair image each come twice with other images in between, so anything
  // left over from the image before would change the second record.
  const std::pair<std::string, YSingle> kImages[] = {
      {SensorFrame(), 385}, {pairs[0], 500}, {pairs[2], 500}, {SensorFrame(), 385}, {pairs[0], 500}};
  std::vector<Bytes> records;
  for (const auto& [path, ppi] : kImages) {
    Ref image = LoadGray(path, ppi);
    Extraction e = Extract(image.get(), extractor.get());
    ASSERT_EQ(yfeesTemplateCreated, e.status) << path;
    records.push_back(Stored(e.record.get()));
  }
  // SensorRecord comes from an extractor of its own, which makes this the comparison with a fresh
  // one; the next two compare repeats within this run.
  EXPECT_EQ(SensorRecord(), records[0]);
  EXPECT_EQ(records[0], records[3]);
  EXPECT_EQ(records[1], records[4]);
}

// ---- Allocation failures ----

// Allocations of an extraction of the sensor frame fail in turn, every
// stride-th of them (a work image is one allocation, a stage's buffers a few
// more, so a stride well below the count of a stage reaches every stage):
// each run returns -4, leaves no record and, under ASan, nothing allocated.
void SweepAllocations(YInt32 stride) {
  Ref image = LoadGray(SensorFrame(), 385);
  ASSERT_NE(nullptr, image.get());
  Bytes pixels = Pixels(image.get());
  // Made before the countdown is set, so its own allocations are not counted. The same extractor
  // serves all the runs, so the last, successful run also shows that the failures left it usable.
  Ref extractor;
  Y_ASSERT_OK(YfeCreate(extractor.out()));
  YInt32 failures = 0;
  for (YInt32 n = 1;; n += stride) {
    // An earlier run may have written to the image, so the pixels are put back; each run then
    // starts from the same input and makes its allocations in the same order.
    SetPixels(image.get(), pixels);
    YfeExtractionStatus status = -1;
    // Starts as a value that is not null, so the check below proves that the failing call cleared
    // the handle itself.
    HYFRecord hRecord = reinterpret_cast<HYFRecord>(1);
    // With stride 31 the runs fail at allocations 1, 32, 63 and so on.
    ycore::MemorySetFailCountdown(n);
    YResult result = YfeExtract(extractor.get(), image.get(), 0, 0, &status, &hRecord);
    // Switched off directly after the call, since the assertions and the test framework allocate
    // memory too.
    ycore::MemorySetFailCountdown(0);
    ycore::ErrorClearLast();
    // A success means that n has passed the last allocation of an extraction, which ends the
    // sweep.
    if (result == Y_OK) {
      EXPECT_EQ(yfeesTemplateCreated, status);
      if (hRecord != nullptr) YObjectUnref(hRecord);
      break;
    }
    failures++;
    ASSERT_EQ(Y_E_OUT_OF_MEMORY, result) << "allocation " << n;
    ASSERT_EQ(nullptr, hRecord) << "allocation " << n;
    // Stops the loop if the extraction never succeeds; without it the sweep could run without end.
    ASSERT_LT(n, 1000000);
  }
  std::printf("%d failing runs\n", failures);
  // Shows that the countdown really took effect. Eleven failures at stride 31 mean that at least 1
  // + 10 x 31 = 311 allocations were reached.
  EXPECT_GT(failures, 10);
}

// The coarse sweep, with about a quarter of the runs that stride 7 needs.
TEST(ExtractRealDataTest, AnAllocationFailureAnywhereIsReturnedAndLeavesNothing) {
  Y_SKIP_WITHOUT_TEST_DATA();
  SweepAllocations(31);
}

// Has a suite name of its own, so a test filter can choose or leave out the long sweep without
// touching the other tests. It fails allocations 1, 8, 15 and so on.
TEST(ExtractAllocationSweepTest, EverySeventhAllocationFailureIsReturnedAndLeavesNothing) {
  Y_SKIP_WITHOUT_TEST_DATA();
  SweepAllocations(7);
}

}  // namespace
