// Record coordinates: the covering window (clipped to the image), the
// conversions to and from the processing windows with their examples and
// the clamping into the window, the light sub-records' own window, the
// missing sub-record, the returned image, the painted mask and the three
// nearest-neighbour scalers, which scale as the returned image fills its
// window.
#include "biometrics/extraction/tests/extraction_test_support.h"
#include "core/kit/simd.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using yextest::Ref;
using yextest::Rows;

// Builds a line-end minutia with the given position; Angle, Quality and the other fields not set
// here stay zero from the braces. X and Y are stored in 16 bits, so a negative argument would wrap
// to a large coordinate.
YFMinutia Minutia(int x, int y) {
  YFMinutia m{};
  m.X = static_cast<YUInt16>(x);
  m.Y = static_cast<YUInt16>(y);
  m.Type = yfmtEnd;
  m.Curvature = 255;
  m.G = 255;
  return m;
}

// A finger record with the given minutiae in sub-record k.
void AddMinutia(HYFRecord hRecord, int k, int x, int y) {
  // The position goes in as given, in record units, with no check here, which lets the tests place
  // features at the edges of a window.
  YFMinutia m = Minutia(x, y);
  YFSubRecord_* pSet = YFSubRecordOfUnchecked(YFRecordOfUnchecked(hRecord)->subRecords[k]);
  // The sub-record is brought up to date before its lists are touched, because the two adds below
  // go straight into the lists and bypass the record's own functions.
  Y_ASSERT_OK(YFSubRecordUpdate(YFRecordOfUnchecked(hRecord)->subRecords[k]));
  Y_ASSERT_OK(YListAdd(&pSet->minutiae, nullptr, &m, sizeof m));
  // One empty neighbour entry goes in with each minutia, so entry i belongs to minutia i and both
  // lists keep the same count.
  YFNeighborEntry entry = kYFEmptyNeighborEntry;
  Y_ASSERT_OK(YListAdd(&pSet->neighbors, nullptr, &entry, sizeof entry));
}

// Returns a copy, so a value read before a conversion does not change with the record. Index i
// must be below the count of sub-record k; nothing here checks it.
YFMinutia MinutiaOf(HYFRecord hRecord, int k, int i) {
  return YFSubRecordMinutiae(YFSubRecordOfUnchecked(YFRecordOfUnchecked(hRecord)->subRecords[k]))[i];
}

// Owns a fresh record of 2000 x 2000 at 500 ppi for one test. At that resolution one pixel is one
// record unit, so the expected numbers can be worked out by hand. Coordinate checking is switched
// off by the flag.
struct RecordRef {
  Ref ref;
  RecordRef() { Y_EXPECT_OK(YFRecordCreate(Y_FALSE, 2000, 2000, 500, 500, YFR_NO_COORDINATE_CHECK, ref.out())); }
  HYFRecord get() const { return ref.get(); }
};

// The image is at 1000 ppi, so record units double on the way to pixels. The start window covers
// 100..149 on both axes, and the minutia and the core lie outside it on different sides, so all
// four sides have to move.
TEST(CoordinatesTest, TheCoverWidensOverEveryFeatureAndStaysInsideTheImage) {
  RecordRef record;
  AddMinutia(record.get(), 0, 1000, 40);
  YFCore core = {20, 900, -1};
  Y_ASSERT_OK(YListAdd(&YFRecordOfUnchecked(record.get())->cores, nullptr, &core, sizeof core));
  YInt32 x = 100, y = 100, w = 50, h = 50;
  // The window is passed in and out through the last four pointers: it is widened from its present
  // value, not computed afresh. That is why x, y, w and h are set again before the second call.
  Y_ASSERT_OK(YFExtractCoverRecordFeatures(record.get(), 1000, 1000, 3000, 3000, &x, &y, &w, &h));
  EXPECT_EQ(40, x);      // the core: 20 x 1000 / 500
  EXPECT_EQ(80, y);      // the minutia: 40 x 1000 / 500
  EXPECT_EQ(2000, x + w - 1);  // the minutia at X = 1000 reaches column 2000
  EXPECT_EQ(1800, y + h - 1);
  // The same window in a smaller image is clipped to it.
  x = 100, y = 100, w = 50, h = 50;
  // The features still ask for column 2000 and row 1800, which the 1500 x 1200 image does not
  // have, so the last column and row become 1499 and 1199.
  Y_ASSERT_OK(YFExtractCoverRecordFeatures(record.get(), 1000, 1000, 1500, 1200, &x, &y, &w, &h));
  EXPECT_EQ(1499, x + w - 1);
  EXPECT_EQ(1199, y + h - 1);
}

// P is the processing resolution and px the window offset, each used for both axes. recordX goes
// in, windowX is expected in the processing window, and back is the record coordinate after the
// return trip.
struct ConversionCase {
  const char* name;
  YInt32 P, px, recordX, windowX, back;
};

// At 385 ppi, 130 x 385 / 500 = 100.1 gives 100, and 100 x 500 / 385 = 129.9 gives 130 again. In
// the last row 0 - 1 = -1 is clamped to 0, so the way back yields 1 and the original 0 is lost.
TEST(CoordinatesTest, ConversionsFollowTheExamples) {
  const ConversionCase kCases[] = {
      {"500 ppi, offset 0", 500, 0, 1234, 1234, 1234},
      {"500 ppi, offset 37", 500, 37, 40, 3, 40},
      {"385 ppi", 385, 0, 130, 100, 130},
      {"left edge rounds to -1", 500, 1, 0, 0, 1},
  };
  for (const ConversionCase& c : kCases) {
    SCOPED_TRACE(c.name);
    RecordRef record;
    // The same number serves as X and Y, so a single case drives both axes.
    AddMinutia(record.get(), 0, c.recordX, c.recordX);
    Y_ASSERT_OK(YFExtractRecordToProcessing(record.get(), c.P, c.P, c.px, c.px, 1500, 1500, c.P / 2, c.P / 2, 0, 0,
                                                700, 700));
    EXPECT_EQ(c.windowX, MinutiaOf(record.get(), 0, 0).X);
    EXPECT_EQ(c.windowX, MinutiaOf(record.get(), 0, 0).Y);
    // The way back takes the offsets before the resolutions, the reverse of the order in the call
    // above. All are plain integers, so the compiler would not notice a swap.
    Y_ASSERT_OK(YFExtractRecordFromProcessing(record.get(), c.px, c.px, c.P, c.P, 0, 0, c.P / 2, c.P / 2));
    EXPECT_EQ(c.back, MinutiaOf(record.get(), 0, 0).X);
  }
}

// X rises while Y falls, so an exchange of the axes would show. The window is 2000 wide and the
// largest coordinate is 1999, so clamping cannot alter a value.
TEST(CoordinatesTest, AtFiveHundredAndOffsetZeroTheRoundTripIsTheIdentity) {
  RecordRef record;
  for (int v = 0; v < 2000; v += 7) AddMinutia(record.get(), 1, v, 1999 - v);
  Y_ASSERT_OK(YFExtractRecordToProcessing(record.get(), 500, 500, 0, 0, 2000, 2000, 250, 250, 0, 0, 1000, 1000));
  Y_ASSERT_OK(YFExtractRecordFromProcessing(record.get(), 0, 0, 500, 500, 0, 0, 250, 250));
  for (int i = 0, v = 0; v < 2000; v += 7, i++) {
    EXPECT_EQ(v, MinutiaOf(record.get(), 1, i).X);
    EXPECT_EQ(1999 - v, MinutiaOf(record.get(), 1, i).Y);
  }
}

// The light sub-records are converted at 250 ppi with offset 20 into a 300 x 300 window, while the
// delta follows the main figures: 500 ppi, offset 10, 600 x 600.
TEST(CoordinatesTest, TheLightSubRecordsUseTheLightWindowAndAreClampedIntoIt) {
  RecordRef record;
  AddMinutia(record.get(), kYFSubRecordLight, 400, 400);
  AddMinutia(record.get(), kYFSubRecordLightInverted, 1900, 10);
  YFDelta delta = {1000, 1000, -1, -1, -1};
  Y_ASSERT_OK(YListAdd(&YFRecordOfUnchecked(record.get())->deltas, nullptr, &delta, sizeof delta));
  Y_ASSERT_OK(YFExtractRecordToProcessing(record.get(), 500, 500, 10, 10, 600, 600, 250, 250, 20, 20, 300, 300));
  EXPECT_EQ(180, MinutiaOf(record.get(), kYFSubRecordLight, 0).X);  // 400 / 2 - 20
  EXPECT_EQ(299, MinutiaOf(record.get(), kYFSubRecordLightInverted, 0).X);  // 930 clamped into 0..299
  EXPECT_EQ(0, MinutiaOf(record.get(), kYFSubRecordLightInverted, 0).Y);    // 5 - 20 clamped to 0
  const YFDelta* pDelta = static_cast<const YFDelta*>(YFRecordOfUnchecked(record.get())->deltas.items);
  EXPECT_EQ(599, pDelta->X);  // 990 clamped into the processing window
}

// The minutia sits in sub-record 0 and the gap is at 5. A conversion that checked each sub-record
// only on reaching it would already have moved 100 to 50.
TEST(CoordinatesTest, AMissingSubRecordIsReportedBeforeAnythingChanges) {
  RecordRef record;
  AddMinutia(record.get(), 0, 100, 100);
  YFRecord_* pRecord = YFRecordOfUnchecked(record.get());
  HYFSubRecord hSaved = pRecord->subRecords[5];
  pRecord->subRecords[5] = nullptr;
  EXPECT_EQ(Y_E_NULL_OBJECT_REFERENCE,
            YFExtractRecordToProcessing(record.get(), 500, 500, 50, 50, 900, 900, 250, 250, 0, 0, 400, 400));
  // The handle is put back before the record is released, so that the record owns its sub-record
  // again.
  pRecord->subRecords[5] = hSaved;
  ycore::ErrorClearLast();
  EXPECT_EQ(100, MinutiaOf(record.get(), 0, 0).X);
}

// The buffer starts at 7, which is neither the image value 3 nor the fill 255, so a pixel that was
// not written shows up. The 50 x 60 image is doubled into columns 10..109 and rows 20..139.
TEST(ReturnedImageTest, EverythingOutsideTheCropWindowIsFill) {
  std::vector<YUInt8> pixels(200 * 200, 7);
  Rows processed(50, 60, 3);
  Y_ASSERT_OK(YFExtractWriteReturnedImage(50, 60, processed.get(), 10, 20, 100, 120, 200, 200, 200,
                                              pixels.data(), 255));
  for (int y = 0; y < 200; y++) {
    for (int x = 0; x < 200; x++) {
      bool inside = x >= 10 && x < 110 && y >= 20 && y < 140;
      ASSERT_EQ(inside ? 3 : 255, pixels[y * 200 + x]) << x << "," << y;
    }
  }
}

// 0x85 and 0x05 differ in the top bit alone, so that bit is the flag and the low bits must not
// matter. Pixels without it keep their 10.
TEST(ReturnedImageTest, TheMaskPaintsFlaggedPixelsWhite) {
  Rows image(4, 3, 10), orientation = Rows::Generate(4, 3, [](int x, int y) { return (x + y) % 2 ? 0x85 : 0x05; });
  Y_ASSERT_OK(YFExtractPaintMask(4, 3, image.get(), orientation.get()));
  for (int y = 0; y < 3; y++) {
    for (int x = 0; x < 4; x++) EXPECT_EQ((x + y) % 2 ? 255 : 10, image[y][x]);
  }
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YFExtractPaintMask(4, 3, nullptr, orientation.get()));
  ycore::ErrorClearLast();
}

// Source values 10y + x name their own pixel, since x stays below 10. For 3 x 2, the last
// destination pixel reads row 1 x 5 / 2 = 2 and column 2 x 7 / 3 = 4, giving 24.
TEST(NearestScalersTest, TheThreeFormsAgreeAndPickTheNearestSourcePixel) {
  Rows source = Rows::Generate(7, 5, [](int x, int y) { return 10 * y + x; });
  std::vector<YUInt8> buffer = source.Pixels();
  for (auto [dw, dh] : {std::pair{14, 10}, std::pair{3, 2}, std::pair{7, 5}, std::pair{11, 4}}) {
    Rows a(dw, dh), c(dw, dh);
    std::vector<YUInt8> b(static_cast<size_t>(dw) * dh);
    YFExtractScaleRowsNearest(7, 5, source.get(), dw, dh, a.get());
    YFExtractScaleBufferNearest(7, 5, buffer.data(), dw, dh, b.data());
    YFExtractScaleBufferToRowsNearest(7, 5, buffer.data(), dw, dh, c.get());
    EXPECT_EQ(a.Pixels(), b);
    EXPECT_EQ(a.Pixels(), c.Pixels());
    for (int i = 0; i < dh; i++) {
      for (int j = 0; j < dw; j++) EXPECT_EQ(10 * (i * 5 / dh) + j * 7 / dw, a[i][j]);
    }
  }
}

TEST(NearestScalersTest, TheyScaleAsTheReturnedImageFillsItsWindow) {
  // Processed images and the windows they go back into: shrinking, growing,
  // the sensor frame's sizes, one pixel, different factors per axis, and
  // windows as wide as the image (rows copied whole); widths on both sides
  // of the vector picks' sixteen-pixel steps, steps whose picks span just
  // more than their 32 source bytes, and steps whose 32 source bytes would
  // pass the row's end; each in every form.
  struct Case {
    YInt32 srcW, srcH, w, h;
  };
  const Case kCases[] = {
      {50, 60, 100, 120}, {332, 234, 256, 180}, {64, 64, 63, 65}, {7, 5, 1, 1},
      {1, 1, 9, 4},       {200, 100, 100, 200}, {13, 17, 29, 3},  {250, 250, 500, 499},
      {288, 384, 288, 384}, {40, 30, 40, 61},   {40, 61, 40, 30}, {1, 3, 1, 7},
      {33, 3, 32, 3},       {47, 2, 31, 2},     {332, 234, 255, 179}, {300, 10, 100, 10},
      {64, 4, 33, 4},       {31, 4, 16, 4},     {69, 3, 32, 3},       {140, 2, 65, 2},
  };
  YUInt32 seed = 99;
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.srcW << " x " << c.srcH << " into " << c.w << " x " << c.h);
    Rows source = Rows::Generate(c.srcW, c.srcH, [&](int, int) {
      seed = seed * 1103515245u + 12345u;
      return seed >> 24;
    });
    // The window sits 3 columns and 2 rows into a larger image, with 4 columns and 3 rows left
    // beyond it, and each row has one padding byte. A mix-up of width and stride would therefore
    // shift the rows.
    const YInt32 x = 3, y = 2, W = c.w + 7, H = c.h + 5, stride = W + 1;
    std::vector<YUInt8> pixels(static_cast<size_t>(stride) * H, 7);
    std::vector<YUInt8> window, formWindow;
    for (int form = 0; form < 3; form++) {
      // Form 0 runs without SIMD, form 1 without AVX2 and form 2 with both left on.
      ycore::SetSimdDisabled(form == 0);
      ycore::SetAvx2Disabled(form == 1);
      std::fill(pixels.begin(), pixels.end(), YUInt8{7});
      const YResult result = YFExtractWriteReturnedImage(c.srcW, c.srcH, source.get(), x, y, c.w, c.h, W, H, stride,
                                                         pixels.data(), 255);
      // Both switches are restored before the result is asserted: a failing assertion leaves the
      // test at once and would otherwise leave them set for later tests.
      ycore::SetSimdDisabled(false);
      ycore::SetAvx2Disabled(false);
      Y_ASSERT_OK(result);
      formWindow.clear();
      for (YInt32 j = 0; j < c.h; j++) {
        const YUInt8* row = pixels.data() + static_cast<size_t>(y + j) * stride + x;
        formWindow.insert(formWindow.end(), row, row + c.w);
      }
      // The form without SIMD is the reference for the other two and for the three scalers below.
      if (form == 0) window = formWindow;
      EXPECT_EQ(window, formWindow) << "form " << form;
    }
    Rows rows(c.w, c.h), fromBuffer(c.w, c.h);
    std::vector<YUInt8> buffer(static_cast<size_t>(c.w) * c.h);
    const std::vector<YUInt8> contiguous = source.Pixels();
    YFExtractScaleRowsNearest(c.srcW, c.srcH, source.get(), c.w, c.h, rows.get());
    YFExtractScaleBufferNearest(c.srcW, c.srcH, contiguous.data(), c.w, c.h, buffer.data());
    YFExtractScaleBufferToRowsNearest(c.srcW, c.srcH, contiguous.data(), c.w, c.h, fromBuffer.get());
    EXPECT_EQ(window, rows.Pixels());
    EXPECT_EQ(window, buffer);
    EXPECT_EQ(window, fromBuffer.Pixels());
  }
}

// Zero width, zero height and both together are tried. The destinations hold 1 and the source 9,
// so a single stray write would be seen.
TEST(NearestScalersTest, AnEmptyDestinationIsLeftAlone) {
  Rows source(4, 4, 9);
  std::vector<YUInt8> contiguous = source.Pixels(), buffer(4, 1);
  Rows destination(4, 1, 1);
  YFExtractScaleRowsNearest(4, 4, source.get(), 0, 1, destination.get());
  YFExtractScaleBufferNearest(4, 4, contiguous.data(), 4, 0, buffer.data());
  YFExtractScaleBufferToRowsNearest(4, 4, contiguous.data(), 0, 0, destination.get());
  EXPECT_EQ(std::vector<YUInt8>(4, 1), destination.Pixels());
  EXPECT_EQ(std::vector<YUInt8>(4, 1), buffer);
}

}  // namespace
