// Tests of the sealed grayscale, monochrome and RGB image types: the subtype
// each code gets, their registration, the byte, bit and colour accessors,
// the range accessors and the refused arguments, wrong formats among them.
#include "media/image/image_private.h"

#include "core/runtime/tests/test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ytest::ErrorCase;
using ytest::ExpectErrors;
using Bytes = std::vector<YUInt8>;

using ytest::Ref;

// Uses the non-fatal check because the fatal one returns without a value, which a function
// returning Ref cannot do. After a failed creation the result is an empty Ref.
Ref NewImage(YPixelFormat format, YUInt32 width = 16, YUInt32 height = 3) {
  Ref r;
  Y_EXPECT_OK(YImageCreate(format, width, height, 0, 0, r.out()));
  return r;
}

// Start of row y, found as the first byte plus stride times y. A 16 pixel monochrome row needs 2
// bytes but has a stride of 8, so row 1 starts at byte 8. Works for single-plane images, as
// YImageGetPixelsPtr refuses others.
YUInt8* Row(HYObject hImage, YUInt32 y) {
  void* p = nullptr;
  Y_EXPECT_OK(YImageGetPixelsPtr(hImage, &p));
  YSizeType stride = 0;
  Y_EXPECT_OK(YImageGetStride(hImage, &stride));
  return static_cast<YUInt8*>(p) + stride * y;
}

struct SubtypeCase {
  YPixelFormat format;
  const char* typeName;
};

// Three exact codes get a sealed type. The other four differ from them in part of the code, such
// as 0x401001 beside 0x301001, and must fall back to plain YImage.
TEST(SealedImage, SubtypeIsChosenByTheExactCode) {
  for (const SubtypeCase& c : {SubtypeCase{0x301001, "YGrayscaleImage"}, SubtypeCase{0x1001, "YMonochromeImage"},
                               SubtypeCase{0x303003, "Y_RGB_Image"}, SubtypeCase{0x401001, "YImage"},
                               SubtypeCase{0x304103, "YImage"}, SubtypeCase{0x10303003, "YImage"},
                               SubtypeCase{0x4303003, "YImage"}}) {
    Ref image = NewImage(c.format);
    EXPECT_EQ(c.typeName, ytest::Narrow(YObjectGetTypeNoRef(image.get())->name)) << std::hex << c.format;
    YBoolean isImage = Y_FALSE;
    // The sealed types derive from YImage, so the general image functions have to accept them too.
    Y_ASSERT_OK(YTypeIsInstanceByTypeOf(YImageTypeOf, image.get(), &isImage));
    EXPECT_EQ(Y_TRUE, isImage);
  }
}

TEST(SealedImage, TypesAreSealedAndRegisteredUnderTheirNames) {
  // This local type hides the Row function above for the rest of the test.
  struct Row {
    YTypeOfProc typeOf;
    const char* name;
  };
  for (const Row& r : {Row{YGrayscaleImageTypeOf, "YGrayscaleImage"}, Row{YMonochromeImageTypeOf, "YMonochromeImage"},
                       Row{YRgbImageTypeOf, "Y_RGB_Image"}}) {
    HYType hType = nullptr;
    Y_ASSERT_OK(r.typeOf(&hType));
    EXPECT_EQ(r.name, ytest::Narrow(hType->name));
    EXPECT_EQ(Y_TRUE, ycore::ObjectRecord(hType)->isSealed);
    EXPECT_EQ(YImageTypeOf, hType->baseTypeOf);
    // The sealed types list no reflected members of their own.
    EXPECT_EQ(0, hType->memberCount);
    // The TypeOf functions hand out a reference that must be released, unlike YObjectGetTypeNoRef
    // in the test above.
    YObjectUnref(ycore::TypeAsObject(hType));
  }
}

// Pixels fill a byte from its highest bit down: x = 0 is mask 0x80, x = 7 is 0x01, and x = 8 is
// 0x80 of the next byte.
TEST(SealedImage, MonochromeWritesTouchExactlyTheirBit) {
  Ref image = NewImage(ypfGrayscale1U);
  YUInt8* row = Row(image.get(), 1);
  // One byte starts all clear and the next all set, so a write that disturbs neighbouring bits
  // shows whether it sets or clears.
  row[0] = 0x00;
  row[1] = 0xFF;
  Y_ASSERT_OK(YMonochromeImageSetPixel(image.get(), 0, 1, Y_TRUE));
  EXPECT_EQ(0x80, row[0]);
  // A non-zero value counts as true. The 5 sets the single bit 0x01, giving 0x80 | 0x01 = 0x81,
  // and its other bits do not spill over.
  Y_ASSERT_OK(YMonochromeImageSetPixel(image.get(), 7, 1, 5));
  EXPECT_EQ(0x81, row[0]);
  Y_ASSERT_OK(YMonochromeImageSetPixel(image.get(), 8, 1, Y_FALSE));
  // Clearing x = 8 takes the top bit away: 0xFF & ~0x80 = 0x7F.
  EXPECT_EQ(0x7F, row[1]);
  EXPECT_EQ(0x00, Row(image.get(), 0)[0]);
  // 9 is neither possible answer, so the getter must really have written the value.
  YBoolean bit = 9;
  Y_ASSERT_OK(YMonochromeImageGetPixel(image.get(), 7, 1, &bit));
  EXPECT_EQ(1, bit);
  Y_ASSERT_OK(YMonochromeImageGetPixel(image.get(), 8, 1, &bit));
  EXPECT_EQ(0, bit);
}

TEST(SealedImage, GrayAndRgbPixelsAreTheirBytes) {
  Ref gray = NewImage(ypfGrayscale8U);
  // The last pixel of the last row in a 16 x 3 image, so both coordinates are at their upper
  // limit.
  Y_ASSERT_OK(YGrayscaleImageSetPixel(gray.get(), 15, 2, 201));
  EXPECT_EQ(201, Row(gray.get(), 2)[15]);
  YUInt8 value = 0;
  Y_ASSERT_OK(YGrayscaleImageGetPixel(gray.get(), 15, 2, &value));
  EXPECT_EQ(201, value);

  Ref rgb = NewImage(ypfRgb8U);
  Y_ASSERT_OK(YRgbImageSetPixel(rgb.get(), 4, 1, YRgb{1, 2, 3}));
  // Pixel 4 starts at 4 x 3 = 12 and ends before 15, with its bytes in the order red, green, blue.
  EXPECT_EQ((Bytes{1, 2, 3}), Bytes(Row(rgb.get(), 1) + 12, Row(rgb.get(), 1) + 15));
  YRgb colour{};
  Y_ASSERT_OK(YRgbImageGetPixel(rgb.get(), 4, 1, &colour));
  EXPECT_EQ(1, colour.Red);
  EXPECT_EQ(2, colour.Green);
  EXPECT_EQ(3, colour.Blue);
}

TEST(SealedImage, RangesReadAndWriteBytes) {
  Ref gray = NewImage(ypfGrayscale8U);
  // Started the wrong way round, so both getters have to write to pass.
  YUInt8 minValue = 1, maxValue = 0;
  Y_ASSERT_OK(YGrayscaleImageGetMinValue(gray.get(), &minValue));
  Y_ASSERT_OK(YGrayscaleImageGetMaxValue(gray.get(), &maxValue));
  EXPECT_EQ(0, minValue);
  EXPECT_EQ(255, maxValue);
  Y_ASSERT_OK(YGrayscaleImageSetMaxValue(gray.get(), 200));
  Ref range;
  // The typed setter and the general getter work on the same range, which appears here as an array
  // with one element per channel.
  Y_ASSERT_OK(YImageGetMaxValue(gray.get(), range.out()));
  YInt32 length = 0;
  Y_ASSERT_OK(YArrayGetLength(range.get(), &length));
  EXPECT_EQ(1, length);
  YUInt8 element = 0;
  Y_ASSERT_OK(YArrayGetUInt8Values(range.get(), 0, nullptr, &element, 1));
  EXPECT_EQ(200, element);
  Y_ASSERT_OK(YGrayscaleImageGetMaxValue(gray.get(), &maxValue));
  EXPECT_EQ(200, maxValue);

  Ref mono = NewImage(ypfGrayscale1U);
  Y_ASSERT_OK(YMonochromeImageSetMinValue(mono.get(), 5));
  YBoolean bit = 0;
  Y_ASSERT_OK(YMonochromeImageGetMinValue(mono.get(), &bit));
  // The 5 comes back as 1, normalised as pixel values are.
  EXPECT_EQ(1, bit);
  Y_ASSERT_OK(YMonochromeImageGetMaxValue(mono.get(), &bit));
  // The maximum keeps its default of 1. Minimum and maximum are now equal, which the setter
  // allows.
  EXPECT_EQ(1, bit);

  Ref rgb = NewImage(ypfRgb8U);
  const YRgb low{10, 20, 30};
  Y_ASSERT_OK(YRgbImageSetMinValue(rgb.get(), &low));
  YRgb read{};
  Y_ASSERT_OK(YRgbImageGetMinValue(rgb.get(), &read));
  EXPECT_EQ(10, read.Red);
  EXPECT_EQ(20, read.Green);
  EXPECT_EQ(30, read.Blue);
  Y_ASSERT_OK(YRgbImageGetMaxValue(rgb.get(), &read));
  EXPECT_EQ(255, read.Blue);
  // The gray getter answers for any image with its first channel.
  Y_ASSERT_OK(YGrayscaleImageGetMinValue(rgb.get(), &minValue));
  // The first channel of low. The range getter is looser than the pixel accessors, which refuse an
  // image of another type in the next test.
  EXPECT_EQ(10, minValue);
}

// Rows with two faults settle the order: a NULL image with x = 99 reports the image, and x = 4
// with y = 2 on a 4 x 2 image reports x.
TEST(SealedImage, AccessorsRefuseInTheOrderOfTheirChecks) {
  Ref gray = NewImage(ypfGrayscale8U, 4, 2);
  Ref mono = NewImage(ypfGrayscale1U, 4, 2);
  Ref rgb = NewImage(ypfRgb8U, 4, 2);
  // Also grayscale, but a 16-bit code makes a plain YImage, so the byte accessor must refuse it.
  Ref gray16 = NewImage(0x401001, 4, 2);
  YUInt8 value = 0;
  YBoolean bit = 0;
  YRgb colour{};
  // In the "mono x" row, x = 4 still lies inside the row's first byte. The check must therefore
  // compare with the width in pixels and not with the memory available.
  ExpectErrors({
      {"gray NULL", [&] { return YGrayscaleImageSetPixel(nullptr, 99, 0, 1); }, Y_E_ARGUMENT_NULL, u"hImage is NULL",
       u"hImage"},
      {"gray on rgb", [&] { return YGrayscaleImageSetPixel(rgb.get(), 0, 0, 1); }, Y_E_INVALID_ARGUMENT,
       u"hImage is not a YGrayscaleImage", u"hImage"},
      {"gray get on 16 bits", [&] { return YGrayscaleImageGetPixel(gray16.get(), 0, 0, &value); }, Y_E_INVALID_ARGUMENT,
       u"hImage is not a YGrayscaleImage", u"hImage"},
      {"gray out NULL", [&] { return YGrayscaleImageGetPixel(gray.get(), 0, 0, nullptr); }, Y_E_ARGUMENT_NULL,
       u"pValue is NULL", u"pValue"},
      {"gray x and y", [&] { return YGrayscaleImageGetPixel(gray.get(), 4, 2, &value); }, Y_E_ARGUMENT_OUT_OF_RANGE,
       u"x is greater than or equal to image width", u"x"},
      {"gray y", [&] { return YGrayscaleImageSetPixel(gray.get(), 3, 2, 1); }, Y_E_ARGUMENT_OUT_OF_RANGE, nullptr,
       u"y"},
      {"mono on gray", [&] { return YMonochromeImageSetPixel(gray.get(), 0, 0, 1); }, Y_E_INVALID_ARGUMENT,
       u"hImage is not a YMonochromeImage", u"hImage"},
      {"mono get on rgb", [&] { return YMonochromeImageGetPixel(rgb.get(), 0, 0, &bit); }, Y_E_INVALID_ARGUMENT,
       u"hImage is not a YMonochromeImage", u"hImage"},
      {"mono x", [&] { return YMonochromeImageSetPixel(mono.get(), 4, 0, 1); }, Y_E_ARGUMENT_OUT_OF_RANGE,
       u"x is greater than or equal to image width", u"x"},
      {"rgb on gray", [&] { return YRgbImageSetPixel(gray.get(), 0, 0, colour); }, Y_E_INVALID_ARGUMENT,
       u"hImage is not a Y_RGB_Image", u"hImage"},
      {"rgb get on mono", [&] { return YRgbImageGetPixel(mono.get(), 0, 0, &colour); }, Y_E_INVALID_ARGUMENT,
       u"hImage is not a Y_RGB_Image", u"hImage"},
      {"rgb y", [&] { return YRgbImageGetPixel(rgb.get(), 0, 2, &colour); }, Y_E_ARGUMENT_OUT_OF_RANGE, nullptr, u"y"},
      {"gray min out NULL", [&] { return YGrayscaleImageGetMinValue(gray.get(), nullptr); }, Y_E_ARGUMENT_NULL,
       u"pValue is NULL", u"pValue"},
      {"mono max NULL", [&] { return YMonochromeImageSetMaxValue(nullptr, 1); }, Y_E_ARGUMENT_NULL, u"hImage is NULL",
       u"hImage"},
      {"rgb min in NULL", [&] { return YRgbImageSetMinValue(rgb.get(), nullptr); }, Y_E_ARGUMENT_NULL,
       u"pValue is NULL", u"pValue"},
  });
}

}  // namespace
