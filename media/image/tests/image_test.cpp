// Tests of the image object: what creation makes for each kind of format
// (type, stride, planes, ranges, palette), the refused arguments in order,
// caller planes and wrappers, palettes, pixel and index access on every
// layout, plane access, resolutions and the allocation-free pixel write.
#include "media/image/image_private.h"

#include "core/runtime/tests/test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

using ytest::ErrorCase;
using ytest::ExpectErrors;
using Bytes = std::vector<YUInt8>;

// Raw codes for layouts used below. Gray2 and Gray4 pack several pixels into a byte, and the
// separated RGB format keeps each channel in a plane of its own.
constexpr YPixelFormat kGray16 = 0x401001;
constexpr YPixelFormat kGray2 = 0x101001;
constexpr YPixelFormat kGray4 = 0x201001;
constexpr YPixelFormat kRgbSeparated8 = 0x10303003;
constexpr YPixelFormat kGrayFloat = 0x521001;
constexpr YPixelFormat kRgbA16Separated = 0x10404103;

using ytest::Ref;

std::string TypeName(HYObject hObject) { return ytest::Narrow(YObjectGetTypeNoRef(hObject)->name); }

// The first size bytes of an array's elements.
Bytes ValueBytes(HYObject hArray, size_t size) {
  // Reads the raw element memory without knowing the element type, so the caller must not ask for
  // more bytes than the array holds. The bytes are copied and stay valid after the array is
  // released.
  void* p = nullptr;
  Y_EXPECT_OK(YValueGetPtr(hArray, &p));
  return Bytes(static_cast<YUInt8*>(p), static_cast<YUInt8*>(p) + size);
}

Bytes ArrayUInt8(HYObject hArray) {
  YInt32 length = 0;
  Y_EXPECT_OK(YArrayGetLength(hArray, &length));
  // Sized before the call, because the values are written straight into this memory.
  Bytes out(static_cast<size_t>(length));
  Y_EXPECT_OK(YArrayGetUInt8Values(hArray, 0, nullptr, out.data(), length));
  return out;
}

// The values parameter is gone when the function returns, so the tests rely on the array keeping
// its own copy of the elements.
Ref UInt8Array(Bytes values) {
  Ref r;
  Y_EXPECT_OK(YArrayCreateUInt8(values.data(), static_cast<YInt32>(values.size()), 0, r.out()));
  return r;
}

// Goes through the plane getter because YImageGetPixelsPtr refuses images with more than one
// plane.
YUInt8* Pixels(HYObject hImage, YInt32 plane = 0) {
  void* p = nullptr;
  Y_EXPECT_OK(YImageGetPlanePtr(hImage, plane, &p));
  return static_cast<YUInt8*>(p);
}

struct CreateCase {
  const char* name;
  YPixelFormat format;
  YUInt32 width, height;
  std::string typeName;
  // Expected bytes per row when the library picks the stride: the row's bytes rounded up to a
  // multiple of 8. For 181 RGB pixels that is 543, rounded to 544.
  YSizeType stride;
  YInt32 planeCount;
  // Zero for formats that are not indexed, otherwise two to the power of the index bits.
  YInt32 paletteLength;
};

class ImageCreation : public testing::TestWithParam<CreateCase> {};

TEST_P(ImageCreation, MakesTheTypeStrideAndPlanesOfTheFormat) {
  const CreateCase& c = GetParam();
  Ref image;
  Y_ASSERT_OK(YImageCreate(c.format, c.width, c.height, 0, 0, image.out()));
  EXPECT_EQ(c.typeName, TypeName(image.get()));
  // The 99 here and the -1 for the palette length below match no case in the table, so a getter
  // that succeeds without writing is caught.
  YSizeType stride = 0, planeSize = 0, size = 0, paletteSize = 99;
  YUInt32 width = 0, height = 0;
  YPixelFormat format = 0;
  YInt32 planes = 0, paletteLength = -1;
  Y_ASSERT_OK(YImageGetStride(image.get(), &stride));
  Y_ASSERT_OK(YImageGetWidth(image.get(), &width));
  Y_ASSERT_OK(YImageGetHeight(image.get(), &height));
  Y_ASSERT_OK(YImageGetPixelFormat(image.get(), &format));
  Y_ASSERT_OK(YImageGetPlaneSize(image.get(), &planeSize));
  Y_ASSERT_OK(YImageGetSize(image.get(), &size));
  Y_ASSERT_OK(YImageGetPlaneCount(image.get(), &planes));
  Y_ASSERT_OK(YImageGetPaletteLength(image.get(), &paletteLength));
  Y_ASSERT_OK(YImageGetPaletteSize(image.get(), &paletteSize));
  EXPECT_EQ(c.stride, stride);
  EXPECT_EQ(c.width, width);
  EXPECT_EQ(c.height, height);
  EXPECT_EQ(c.format, format);
  EXPECT_EQ(c.stride * c.height, planeSize);
  // The total covers all planes. The separated 9 x 4 case gives 16 x 4 = 64 bytes per plane and
  // 192 for its three planes.
  EXPECT_EQ(c.stride * c.height * static_cast<YSizeType>(c.planeCount), size);
  EXPECT_EQ(c.planeCount, planes);
  EXPECT_EQ(c.paletteLength, paletteLength);
  // For the 4-bit indexed case this is 16 entries of 3 bytes, or 48.
  EXPECT_EQ(static_cast<YSizeType>(c.paletteLength) * static_cast<YSizeType>(ymedia::PaletteEntrySize(c.format)),
            paletteSize);
  for (YInt32 p = 0; p < planes; ++p) {
    Ref plane;
    Y_ASSERT_OK(YImageGetPlane(image.get(), p, plane.out()));
    YSizeType bufferSize = 0;
    Y_ASSERT_OK(YBufferGetSize(plane.get(), &bufferSize));
    EXPECT_EQ(planeSize, bufferSize);
    const YUInt8* bytes = Pixels(image.get(), p);
    // find_if returns the end when it meets no non-zero byte, so this checks that a new plane is
    // filled with zeros. Later tests rely on that for pixels they have not written.
    EXPECT_EQ(bytes + planeSize, std::find_if(bytes, bytes + planeSize, [](YUInt8 b) { return b != 0; }));
  }
  Ref info;
  Y_ASSERT_OK(YImageGetInfo(image.get(), info.out()));
  EXPECT_EQ("YImageInfo", TypeName(info.get()));
  // Start values that differ from the expected zeros, so each getter must write its result.
  YSingle horz = -1, vert = -1;
  YBoolean aspect = 7;
  Y_ASSERT_OK(YImageGetHorzResolution(image.get(), &horz));
  Y_ASSERT_OK(YImageGetVertResolution(image.get(), &vert));
  Y_ASSERT_OK(YImageGetResolutionIsAspectRatio(image.get(), &aspect));
  EXPECT_EQ(0.0f, horz);
  EXPECT_EQ(0.0f, vert);
  EXPECT_EQ(Y_FALSE, aspect);
}

// The strides round bits up to bytes, then to a multiple of 8. Mono9 needs 9 bits, so 2 bytes and
// a stride of 8; Indexed1 needs 70 bits, so 9 bytes and 16; RgbA8 needs 12 bytes and gets 16. The
// case name becomes part of the test name, so it must stay unique and plain alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Formats, ImageCreation,
    testing::Values(CreateCase{"Rgb256", ypfRgb8U, 256, 180, "Y_RGB_Image", 768, 1, 0},
                    CreateCase{"Rgb181", ypfRgb8U, 181, 3, "Y_RGB_Image", 544, 1, 0},
                    CreateCase{"Gray180", ypfGrayscale8U, 180, 180, "YGrayscaleImage", 184, 1, 0},
                    CreateCase{"Gray256", ypfGrayscale8U, 256, 2, "YGrayscaleImage", 256, 1, 0},
                    CreateCase{"Mono9", ypfGrayscale1U, 9, 1, "YMonochromeImage", 8, 1, 0},
                    CreateCase{"Gray16", kGray16, 5, 2, "YImage", 16, 1, 0},
                    CreateCase{"RgbA8", ypfRgbA8U, 3, 2, "YImage", 16, 1, 0},
                    CreateCase{"Separated", kRgbSeparated8, 9, 4, "YImage", 16, 3, 0},
                    CreateCase{"Indexed4", ypfRgb8UIndexed4, 3, 3, "YImage", 8, 1, 16},
                    CreateCase{"Indexed8", ypfRgb8UIndexed8, 3, 3, "YImage", 8, 1, 256},
                    CreateCase{"Indexed1", ypfRgb8UIndexed1, 70, 1, "YImage", 16, 1, 2}),
    [](const testing::TestParamInfo<CreateCase>& info) { return std::string(info.param.name); });

TEST(Image, RgbCaptureHasTheDefaultRangesAndNoPalette) {
  Ref image;
  Y_ASSERT_OK(YImageCreate(ypfRgb8U, 256, 180, 0, 0, image.out()));
  Ref minValue, maxValue, palette;
  Y_ASSERT_OK(YImageGetMinValue(image.get(), minValue.out()));
  Y_ASSERT_OK(YImageGetMaxValue(image.get(), maxValue.out()));
  Y_ASSERT_OK(YImageGetPalette(image.get(), palette.out()));
  EXPECT_EQ((Bytes{0, 0, 0}), ArrayUInt8(minValue.get()));
  EXPECT_EQ((Bytes{255, 255, 255}), ArrayUInt8(maxValue.get()));
  // An image without a palette answers with success and NULL, not with an error.
  EXPECT_EQ(nullptr, palette.get());
  YSizeType planeSize = 0;
  Y_ASSERT_OK(YImageGetPlaneSize(image.get(), &planeSize));
  // 256 pixels of 3 bytes make a stride of 768, and 768 x 180 rows = 138240.
  EXPECT_EQ(138240u, planeSize);
}

// Most rows carry later faults as well as the one reported. The first also has zero width and
// height, a plane count without planes and no output, yet pixelFormat is named, which pins that
// check to the front.
TEST(Image, CreateRefusesInTheOrderOfItsChecks) {
  // A non-NULL marker, so the final check can tell that a failed creation overwrote the output
  // with NULL.
  HYObject hImage = reinterpret_cast<HYObject>(1);
  Ref plane;
  // Too small for the last row of the table: with stride 10 and 11 rows of 10 bytes it needs 10 x
  // 10 + 10 = 110 bytes.
  Y_ASSERT_OK(YBufferCreate(100, plane.out()));
  // The gap in the middle shows that planes after the first are looked at too.
  HYObject planes[3] = {plane.get(), nullptr, plane.get()};
  // Two RGB pixels need 6 bytes, so a stride of 5 is short. In the overflow row, a stride of 2 to
  // the 62nd times nearly 2 to the 32nd rows cannot fit into 64 bits and must be refused, not
  // wrapped to a small size.
  ExpectErrors({
      {"invalid format", [&] { return YImageCreateEx(0xFFFFFFFF, 0, 0, 0, nullptr, 5, 1, 0, nullptr); },
       Y_E_INVALID_ARGUMENT, u"pixelFormat is invalid", u"pixelFormat"},
      {"width 0", [&] { return YImageCreateEx(ypfRgb8U, 0, 0, 0, nullptr, 5, 1, 0, nullptr); },
       Y_E_ARGUMENT_OUT_OF_RANGE, u"width is zero", u"width"},
      {"height 0", [&] { return YImageCreateEx(ypfRgb8U, 1, 0, 0, nullptr, 5, 1, 0, nullptr); },
       Y_E_ARGUMENT_OUT_OF_RANGE, u"height is zero", u"height"},
      {"planes NULL", [&] { return YImageCreateEx(ypfRgb8U, 1, 1, 0, nullptr, 5, 1, 0, nullptr); },
       Y_E_ARGUMENT_NULL, u"arhPlanes is NULL", u"arhPlanes"},
      {"planes given with count 0", [&] { return YImageCreateEx(ypfRgb8U, 1, 1, 0, planes, 0, 1, 0, nullptr); },
       Y_E_INVALID_ARGUMENT, u"planeCount do not match pixelFormat", nullptr},
      {"no out", [&] { return YImageCreateEx(ypfRgb8U, 1, 1, 0, planes, 1, 1, 0, nullptr); }, Y_E_ARGUMENT_NULL,
       u"phImage is NULL", u"phImage"},
      {"stride 0 with planes", [&] { return YImageCreateEx(ypfRgb8U, 1, 1, 0, planes, 1, 1, 0, &hImage); },
       Y_E_ARGUMENT_OUT_OF_RANGE, u"stride is zero", u"stride"},
      {"stride short", [&] { return YImageCreateEx(ypfRgb8U, 2, 1, 5, nullptr, 0, 1, 0, &hImage); },
       Y_E_INVALID_ARGUMENT, u"stride is less than expected for pixelFormat and width", nullptr},
      {"overflow", [&] { return YImageCreateEx(kRgbSeparated8, 1, 0xFFFFFFFF, YSizeType{1} << 62, nullptr, 0, 1, 0,
                                               &hImage); },
       Y_E_OVERFLOW, nullptr, nullptr},
      {"NULL plane", [&] { return YImageCreateEx(kRgbSeparated8, 1, 1, 1, planes, 3, 1, 0, &hImage); },
       Y_E_ARGUMENT_NULL, u"One of arhPlanes elements is NULL", u"arhPlanes"},
      {"small plane", [&] { return YImageCreateEx(ypfGrayscale8U, 10, 11, 10, planes, 1, 1, 0, &hImage); },
       Y_E_INVALID_ARGUMENT,
       u"One of arhPlanes elements size is less than expected for pixelFormat, width and height", nullptr},
  });
  EXPECT_EQ(nullptr, hImage);
}

TEST(Image, PlaneOfExactlyTheNeededSizeIsTakenWithoutCopy) {
  // (height - 1) x stride + minimal stride: 2 x 10 + 3 = 23 bytes.
  for (YSizeType size : {YSizeType{23}, YSizeType{22}}) {
    Ref plane, image;
    // The last row needs no padding behind it. Demanding full strides would ask for 3 x 10 = 30
    // bytes and refuse the 23 that suffice; 22 is one too few.
    Y_ASSERT_OK(YBufferCreate(size, plane.out()));
    // inOut() passes the address of the handle, which serves as a plane array of length one.
    const YResult result = YImageCreateEx(ypfGrayscale8U, 3, 3, 10, plane.inOut(), 1, Y_TRUE, 0, image.out());
    if (size == 23) {
      Y_ASSERT_OK(result);
      void* p = nullptr;
      Y_ASSERT_OK(YBufferGetPtr(plane.get(), &p));
      // The same address means that the image uses the caller's buffer itself.
      EXPECT_EQ(p, Pixels(image.get()));
    } else {
      EXPECT_EQ(Y_E_INVALID_ARGUMENT, result);
      ycore::ErrorClearLast();
    }
  }
}

TEST(Image, CreateWithoutPlanesAndCountZeroAllocatesTheFormatsPlanes) {
  Ref image;
  Y_ASSERT_OK(YImageCreateEx(kRgbSeparated8, 4, 4, 0, nullptr, 0, Y_TRUE, 0, image.out()));
  // With a NULL array the function writes nothing and returns the number of planes. On success its
  // return value is this count.
  EXPECT_EQ(3, YImageGetPlanes(image.get(), nullptr, 0));
}

TEST(Image, FailedAllocationLeavesNoImage) {
  // Fails the first allocation, then the second and so on, until creation gets through without
  // meeting the failure. This visits the points at which creation can run out of memory.
  for (YInt32 countdown = 1; countdown <= 12; ++countdown) {
    HYObject hImage = nullptr;
    YResult result;
    {
      // The inner block ends the failure mode before the checks below run, since those may
      // allocate themselves.
      ytest::FailAllocation fail(countdown);
      // An indexed format is used so that the palette is among the parts being built when memory
      // runs out.
      result = YImageCreate(ypfRgb8UIndexed8, 4, 4, 0, 0, &hImage);
    }
    if (Y_SUCCEEDED(result)) {
      YObjectUnref(hImage);
      break;
    }
    EXPECT_EQ(Y_E_OUT_OF_MEMORY, result) << countdown;
    EXPECT_EQ(nullptr, hImage);
    ycore::ErrorClearLast();
  }
}

TEST(Image, CreatorsOverCallerMemoryShareIt) {
  // Stride 4 times 3 rows. The caller's stride is taken as it is, without rounding to 8. The
  // vector is declared before the image and so outlives it, which matters because the image does
  // not copy it.
  Bytes memory(4 * 3, 0);
  Ref image;
  Y_ASSERT_OK(YImageCreateFromPixelsPtrWithResolution(ypfGrayscale8U, 3, 3, 4, 500.0f, 250.0f, memory.data(),
                                                          Y_FALSE, image.out()));
  EXPECT_EQ(memory.data(), Pixels(image.get()));
  YSingle horz = 0, vert = 0;
  Y_ASSERT_OK(YImageGetHorzResolution(image.get(), &horz));
  Y_ASSERT_OK(YImageGetVertResolution(image.get(), &vert));
  EXPECT_EQ(500.0f, horz);
  EXPECT_EQ(250.0f, vert);
  Y_ASSERT_OK(YGrayscaleImageSetPixel(image.get(), 2, 1, 77));
  // Row 1 starts at byte 4, so the pixel at x = 2 is byte 6 of the caller's memory.
  EXPECT_EQ(77, memory[4 + 2]);

  HYObject hImage = reinterpret_cast<HYObject>(1);
  // The separated format is named even though the pixels are NULL too, so the plane count is
  // checked first. The negative resolution row must also end with a NULL output, with no
  // half-prepared image handed out.
  ExpectErrors({
      {"separated", [&] { return YImageCreateFromPixels(kRgbSeparated8, 1, 1, 3, nullptr, 0, &hImage); },
       Y_E_INVALID_ARGUMENT, u"pixelFormat specifies more than one plane", u"pixelFormat"},
      {"no pixels", [&] { return YImageCreateFromPixels(ypfRgb8U, 1, 1, 3, nullptr, 0, &hImage); },
       Y_E_ARGUMENT_NULL, u"hPixels is NULL", u"hPixels"},
      {"no out", [&] { return YImageCreateWithResolution(ypfRgb8U, 1, 1, 0, 1, 1, nullptr); }, Y_E_ARGUMENT_NULL,
       u"phImage is NULL", u"phImage"},
      {"negative resolution", [&] { return YImageCreateWithResolution(ypfRgb8U, 1, 1, 0, -1, 1, &hImage); },
       Y_E_ARGUMENT_OUT_OF_RANGE, u"value is less than zero", u"value"},
  });
  EXPECT_EQ(nullptr, hImage);
}

TEST(Image, WrappersShareTheSourceRowsFromAByteBoundary) {
  Ref source;
  Y_ASSERT_OK(YImageCreate(ypfGrayscale1U, 32, 4, 0, 0, source.out()));
  HYObject hWrapper = reinterpret_cast<HYObject>(1);
  // With 1 bit per pixel, x = 3 lies inside a byte. A wrapper shares memory and starts at a byte
  // address, so it cannot shift bits, and the left edge must be a multiple of 8 here.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YImageCreateWrapperForImage(source.get(), 3, 0, 8, 2, 0, &hWrapper));
  ytest::ExpectLastError(Y_E_INVALID_ARGUMENT, u"left does not start on byte boundary", nullptr);
  EXPECT_EQ(nullptr, hWrapper);
  Ref wrapper;
  Y_ASSERT_OK(YImageCreateWrapperForImageWithResolution(source.get(), 8, 1, 16, 3, 300, 300, wrapper.out()));
  EXPECT_EQ("YMonochromeImage", TypeName(wrapper.get()));
  YSizeType stride = 0;
  Y_ASSERT_OK(YImageGetStride(wrapper.get(), &stride));
  // The wrapper has to step by the source's stride, or its rows would not line up with the shared
  // memory.
  EXPECT_EQ(8u, stride);
  // Top 1 skips one stride of 8 bytes, and left 8 skips 8 bits, or one byte, giving an offset of
  // 9.
  EXPECT_EQ(Pixels(source.get()) + 8 + 1, Pixels(wrapper.get()));
  Y_ASSERT_OK(YMonochromeImageSetPixel(wrapper.get(), 0, 0, Y_TRUE));
  YBoolean bit = 0;
  // Pixel (0, 0) of the wrapper is pixel (8, 1) of the source, and the write shows through.
  Y_ASSERT_OK(YMonochromeImageGetPixel(source.get(), 8, 1, &bit));
  EXPECT_EQ(Y_TRUE, bit);

  // Left 8 plus width 32 is 40, above 32; top 2 plus height 3 is 5, above 4. In the overflow row,
  // 8 + 0xFFFFFFFF would wrap to 7 in 32 bits and pass the width check, so the sum must be tested
  // for overflow first.
  ExpectErrors({
      {"source NULL", [&] { return YImageCreateWrapperForImage(nullptr, 0, 0, 1, 1, 0, &hWrapper); }, Y_E_ARGUMENT_NULL,
       u"hSrcImage is NULL", u"hSrcImage"},
      {"too wide", [&] { return YImageCreateWrapperForImage(source.get(), 8, 0, 32, 1, 0, &hWrapper); },
       Y_E_INVALID_ARGUMENT, u"left plus width is greater than hSrcImage width", nullptr},
      {"too high", [&] { return YImageCreateWrapperForImage(source.get(), 0, 2, 8, 3, 0, &hWrapper); },
       Y_E_INVALID_ARGUMENT, u"top plus height is greater than hSrcImage height", nullptr},
      {"overflow", [&] { return YImageCreateWrapperForImage(source.get(), 8, 0, 0xFFFFFFFF, 1, 0, &hWrapper); },
       Y_E_OVERFLOW, nullptr, nullptr},
      {"sizes NULL",
       [&] {
         void* planes[1] = {Pixels(source.get())};
         return YImageCreateWrapperForPlanePtrs(ypfGrayscale1U, 32, 4, 8, planes, nullptr, 1, 0, 0, 1, 1, 0,
                                                &hWrapper);
       },
       Y_E_ARGUMENT_NULL, u"arPlaneSizes is NULL", u"arPlaneSizes"},
      {"NULL plane",
       [&] {
         void* planes[1] = {nullptr};
         YSizeType sizes[1] = {32};
         return YImageCreateWrapperForPlanePtrs(ypfGrayscale1U, 32, 4, 8, planes, sizes, 1, 0, 0, 1, 1, 0,
                                                &hWrapper);
       },
       Y_E_ARGUMENT_NULL, u"One of arpPlanes elements is NULL", u"arpPlanes"},
      {"stride short",
       [&] {
         void* planes[1] = {Pixels(source.get())};
         // The plane size of 32 is ample here, so the refusal comes from the stride of 3: a row of
         // 32 one-bit pixels takes 4 bytes.
         YSizeType sizes[1] = {32};
         return YImageCreateWrapperForPlanePtrs(ypfGrayscale1U, 32, 4, 3, planes, sizes, 1, 0, 0, 1, 1, 0,
                                                &hWrapper);
       },
       Y_E_INVALID_ARGUMENT, u"stide is less than expected for pixelFormat and srcWidth", nullptr},
      {"plane short",
       [&] {
         void* planes[1] = {Pixels(source.get())};
         // Needed are three full strides plus one minimal row: 3 x 8 + 4 = 28 bytes. 27 is one
         // short.
         YSizeType sizes[1] = {27};
         return YImageCreateWrapperForPlanePtrs(ypfGrayscale1U, 32, 4, 8, planes, sizes, 1, 0, 0, 1, 1, 0,
                                                &hWrapper);
       },
       Y_E_INVALID_ARGUMENT,
       u"One of arPlaneSizes elements is less than expected for pixelFormat, srcWidth and srcHeight", nullptr},
  });
}

TEST(Image, WrapperCopiesTheSourcesRangesPaletteAndResolutions) {
  Ref source;
  Y_ASSERT_OK(YImageCreate(ypfRgb8UIndexed8, 8, 8, 0, 0, source.out()));
  const Bytes palette = {1, 2, 3, 4, 5, 6};
  // Shortens the palette from the 256 entries of a new image to 2, so a wrapper with a default
  // palette of its own would be noticed.
  Y_ASSERT_OK(YImageSetPaletteFromMemory(source.get(), palette.data(), palette.size(), 2));
  Y_ASSERT_OK(YImageSetHorzResolution(source.get(), 96));
  Y_ASSERT_OK(YImageSetResolutionIsAspectRatio(source.get(), Y_TRUE));
  Ref wrapper;
  // An offset of 2 is allowed here because an 8-bit index fills a whole byte.
  Y_ASSERT_OK(YImageCreateWrapperForImage(source.get(), 2, 2, 3, 3, 0, wrapper.out()));
  YInt32 length = 0;
  Y_ASSERT_OK(YImageGetPaletteLength(wrapper.get(), &length));
  EXPECT_EQ(2, length);
  void* p = nullptr;
  Y_ASSERT_OK(YImageGetPalettePtr(wrapper.get(), &p));
  EXPECT_EQ(0, std::memcmp(p, palette.data(), palette.size()));
  YSingle horz = 0;
  YBoolean aspect = 0;
  Y_ASSERT_OK(YImageGetHorzResolution(wrapper.get(), &horz));
  Y_ASSERT_OK(YImageGetResolutionIsAspectRatio(wrapper.get(), &aspect));
  EXPECT_EQ(96.0f, horz);
  EXPECT_EQ(Y_TRUE, aspect);
}

TEST(Image, PaletteIsCopiedAndBoundedByTheFormat) {
  Ref image, rgb;
  Y_ASSERT_OK(YImageCreate(ypfRgb8UIndexed4, 4, 4, 0, 0, image.out()));
  Y_ASSERT_OK(YImageCreate(ypfRgb8U, 4, 4, 0, 0, rgb.out()));
  // NULL with a length makes a palette of that many zero entries: 16 x 3 = 48 bytes.
  Y_ASSERT_OK(YImageSetPalette(image.get(), nullptr, 16));
  YSizeType size = 0;
  Y_ASSERT_OK(YImageGetPaletteSize(image.get(), &size));
  // Fatal on mismatch, because the comparison below reads 48 bytes.
  ASSERT_EQ(48u, size);
  void* p = nullptr;
  Y_ASSERT_OK(YImageGetPalettePtr(image.get(), &p));
  EXPECT_EQ(Bytes(48, 0), Bytes(static_cast<YUInt8*>(p), static_cast<YUInt8*>(p) + 48));

  Ref buffer;
  Y_ASSERT_OK(YBufferCreate(6, buffer.out()));
  void* pBuffer = nullptr;
  Y_ASSERT_OK(YBufferGetPtr(buffer.get(), &pBuffer));
  std::memcpy(pBuffer, "\x10\x20\x30\x40\x50\x60", 6);
  Y_ASSERT_OK(YImageSetPalette(image.get(), buffer.get(), 2));
  // Changes the caller's buffer after it was set. Entry 0 still starts with 0x10 below, so the
  // image holds its own copy.
  static_cast<YUInt8*>(pBuffer)[0] = 0x99;
  Ref entry;
  Y_ASSERT_OK(YImageGetPaletteEntry(image.get(), 0, entry.out()));
  EXPECT_EQ((Bytes{0x10, 0x20, 0x30}), ArrayUInt8(entry.get()));
  Ref colour = UInt8Array({7, 8, 9});
  Y_ASSERT_OK(YImageSetPaletteEntry(image.get(), 1, colour.get()));
  Ref entry1;
  Y_ASSERT_OK(YImageGetPaletteEntry(image.get(), 1, entry1.out()));
  EXPECT_EQ((Bytes{7, 8, 9}), ArrayUInt8(entry1.get()));

  // Length 0 is accepted for a format without a palette, while one entry is refused in the table
  // below.
  Y_ASSERT_OK(YImageSetPalette(rgb.get(), nullptr, 0));
  Ref none;
  Y_ASSERT_OK(YImageGetPalette(rgb.get(), none.out()));
  EXPECT_EQ(nullptr, none.get());

  Ref two = UInt8Array({1, 2});
  HYObject hEntry = nullptr;
  // The format limits the length, 16 for 4-bit indices and 0 for plain RGB, but entry access is
  // limited by the current length: entry 2 is refused with 2 entries set. In the mismatch row, 3
  // entries need 9 bytes and the buffer has 6.
  ExpectErrors({
      {"negative", [&] { return YImageSetPalette(image.get(), nullptr, -1); }, Y_E_ARGUMENT_OUT_OF_RANGE,
       u"paletteLength is less than zero", u"paletteLength"},
      {"17 entries", [&] { return YImageSetPalette(image.get(), nullptr, 17); }, Y_E_ARGUMENT_OUT_OF_RANGE,
       u"paletteLength is out of range", u"paletteLength"},
      {"rgb with entries", [&] { return YImageSetPalette(rgb.get(), nullptr, 1); }, Y_E_ARGUMENT_OUT_OF_RANGE,
       u"paletteLength is out of range", u"paletteLength"},
      {"size mismatch", [&] { return YImageSetPalette(image.get(), buffer.get(), 3); }, Y_E_INVALID_ARGUMENT,
       u"palette size do not match paletteLength and hImage pixel format", nullptr},
      {"memory NULL", [&] { return YImageSetPaletteFromMemory(image.get(), nullptr, 3, 1); }, Y_E_ARGUMENT_NULL,
       u"pPalette is NULL", u"pPalette"},
      {"entry -1", [&] { return YImageGetPaletteEntry(image.get(), -1, &hEntry); }, Y_E_ARGUMENT_OUT_OF_RANGE,
       u"index is less than zero", u"index"},
      {"entry 2", [&] { return YImageGetPaletteEntry(image.get(), 2, &hEntry); }, Y_E_ARGUMENT_OUT_OF_RANGE,
       u"index is greater than or equal to palette length", u"index"},
      {"entry value NULL", [&] { return YImageSetPaletteEntry(image.get(), 0, nullptr); }, Y_E_ARGUMENT_NULL,
       u"hValue is NULL", u"hValue"},
      {"entry value short", [&] { return YImageSetPaletteEntry(image.get(), 0, two.get()); }, Y_E_INVALID_ARGUMENT,
       u"hValue length is not equal to hImage channel count", u"hValue"},
  });
  // A failed setter keeps the palette it had.
  YInt32 length = 0;
  Y_ASSERT_OK(YImageGetPaletteLength(image.get(), &length));
  // Still the 2 entries set before the refused calls, so the arguments are checked before the old
  // palette is let go.
  EXPECT_EQ(2, length);
}

// Values written then read back for every layout without a palette.
struct PixelCase {
  const char* name;
  YPixelFormat format;
  YTypeOfProc elementTypeOf;
  std::vector<YUInt8> valueBytes;  // the elements' bytes in the channel type
  // Counts elements, not bytes: the 16-bit gray case has two bytes and one element.
  YInt32 count;
};

class ImagePixels : public testing::TestWithParam<PixelCase> {};

// An 11 x 3 image of the case's format and an array of the case's elements.
void MakeImageAndValue(const PixelCase& c, Ref* pImage, Ref* pValue) {
  // 11 pixels are enough for x = 9 to fall beyond the first byte even with 1 bit per pixel, so the
  // byte offset is exercised as well as the shift.
  Y_ASSERT_OK(YImageCreate(c.format, 11, 3, 0, 0, pImage->out()));
  HYType hType = nullptr;
  Y_ASSERT_OK(c.elementTypeOf(&hType));
  Y_ASSERT_OK(YArrayCreate(hType, c.valueBytes.data(), c.valueBytes.size(), c.count, 0, pValue->out()));
  // The type reference was needed only to create the array and is released here.
  YObjectUnref(ycore::TypeAsObject(hType));
}

TEST_P(ImagePixels, ReadBackWhatWasWritten) {
  const PixelCase& c = GetParam();
  Ref image, value;
  // A fatal check inside a helper ends just the helper. This wrapper makes the test stop too,
  // instead of going on with empty handles.
  ASSERT_NO_FATAL_FAILURE(MakeImageAndValue(c, &image, &value));
  Y_ASSERT_OK(YImageSetPixel(image.get(), 9, 2, value.get()));
  Ref read;
  Y_ASSERT_OK(YImageGetPixel(image.get(), 9, 2, read.out()));
  EXPECT_EQ(c.valueBytes, ValueBytes(read.get(), c.valueBytes.size()));
  Ref other;
  Y_ASSERT_OK(YImageGetPixel(image.get(), 8, 2, other.out()));
  // The left neighbour must still hold the zeros of a new image.
  EXPECT_EQ(Bytes(c.valueBytes.size(), 0), ValueBytes(other.get(), c.valueBytes.size()));
}

// An array of another element type goes through the cast and writes the same
// bytes as an array that already holds the channel type.
TEST_P(ImagePixels, CastElementsWriteTheSameBytes) {
  const PixelCase& c = GetParam();
  Ref image, value;
  ASSERT_NO_FATAL_FAILURE(MakeImageAndValue(c, &image, &value));
  std::vector<YDouble> numbers(static_cast<size_t>(c.count));
  // Converts the case's elements to doubles, for instance the 16-bit bytes 0x34, 0x12 to 4660.0,
  // giving the same values in another element type.
  Y_ASSERT_OK(YArrayGetValuesByTypeOf(value.get(), YDoubleTypeOf, 0, nullptr, numbers.data(),
                                      numbers.size() * sizeof(YDouble), c.count));
  Ref doubles;
  Y_ASSERT_OK(YArrayCreateByTypeOf(YDoubleTypeOf, numbers.data(), numbers.size() * sizeof(YDouble), c.count, 0,
                                       doubles.out()));
  Y_ASSERT_OK(YImageSetPixel(image.get(), 9, 2, value.get()));
  // Written to a different pixel, so the cast result cannot be mistaken for what the direct write
  // left behind.
  Y_ASSERT_OK(YImageSetPixel(image.get(), 4, 1, doubles.get()));
  Ref direct, cast;
  Y_ASSERT_OK(YImageGetPixel(image.get(), 9, 2, direct.out()));
  Y_ASSERT_OK(YImageGetPixel(image.get(), 4, 1, cast.out()));
  EXPECT_EQ(ValueBytes(direct.get(), c.valueBytes.size()), ValueBytes(cast.get(), c.valueBytes.size()));
  // Compared with the table as well, since two writes that both did nothing would still equal each
  // other.
  EXPECT_EQ(c.valueBytes, ValueBytes(cast.get(), c.valueBytes.size()));
}

// The multi-byte cases spell their elements low byte first, so the table assumes a little-endian
// machine: 0x34, 0x12 is 0x1234, and 0, 0, 0x80, 0x3f is 1.0f. Packed formats take byte elements
// whose values fit the bits, such as 13 in 4 bits.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ImagePixels,
    testing::Values(PixelCase{"Rgb8", ypfRgb8U, YUInt8TypeOf, {1, 2, 3}, 3},
                    PixelCase{"Gray8", ypfGrayscale8U, YUInt8TypeOf, {200}, 1},
                    PixelCase{"Gray1", ypfGrayscale1U, YUInt8TypeOf, {1}, 1},
                    PixelCase{"Gray2", kGray2, YUInt8TypeOf, {2}, 1},
                    PixelCase{"Gray4", kGray4, YUInt8TypeOf, {13}, 1},
                    PixelCase{"Gray16", kGray16, YUInt16TypeOf, {0x34, 0x12}, 1},
                    PixelCase{"GrayFloat", kGrayFloat, YSingleTypeOf, {0, 0, 0x80, 0x3f}, 1},
                    PixelCase{"Separated", kRgbSeparated8, YUInt8TypeOf, {9, 8, 7}, 3},
                    PixelCase{"SeparatedRgbA16", kRgbA16Separated, YUInt16TypeOf, {1, 2, 3, 4, 5, 6, 7, 8}, 4}),
    [](const testing::TestParamInfo<PixelCase>& info) { return std::string(info.param.name); });

TEST(Image, SubBytePixelWritesLeaveTheirNeighbours) {
  for (YPixelFormat format : {ypfGrayscale1U, kGray2, kGray4}) {
    const YInt32 bits = ymedia::BitsPerChannel(format);
    Ref image;
    Y_ASSERT_OK(YImageCreate(format, 16, 1, 0, 0, image.out()));
    // 0xA5 mixes set and clear bits. Eight bytes are one full stride for all three formats, since
    // 16 pixels take 2, 4 or 8 bytes.
    std::memset(Pixels(image.get()), 0xA5, 8);
    const YUInt32 x = 8 / static_cast<YUInt32>(bits) + 1;  // second pixel of byte 1
    Ref value = UInt8Array({0});
    Y_ASSERT_OK(YImageSetPixel(image.get(), x, 0, value.get()));
    // Pixels are packed from the top of the byte, so the second one sits two pixel widths below
    // it: shift 6, 4 or 0.
    const YInt32 shift = 8 - bits - bits;
    // Clears only the written pixel's bits: with 2 bits the mask is 0x30 and 0xA5 becomes 0x85,
    // with 4 bits the mask is 0x0F and it becomes 0xA0.
    const YUInt8 expected = static_cast<YUInt8>(0xA5 & ~(((1u << bits) - 1) << shift));
    EXPECT_EQ(expected, Pixels(image.get())[1]) << bits;
    EXPECT_EQ(0xA5, Pixels(image.get())[0]);
    EXPECT_EQ(0xA5, Pixels(image.get())[2]);
    // 2, 4 or 16, the first value that does not fit. It must be refused, because cutting it to the
    // low bits would silently store 0.
    Ref tooLarge = UInt8Array({static_cast<YUInt8>(1u << bits)});
    EXPECT_EQ(Y_E_INVALID_ARGUMENT, YImageSetPixel(image.get(), x, 0, tooLarge.get()));
    ycore::ErrorClearLast();
  }
}

TEST(Image, IndexedPixelsGoThroughThePalette) {
  Ref image;
  Y_ASSERT_OK(YImageCreate(ypfRgb8UIndexed4, 4, 2, 0, 0, image.out()));
  // Three entries: black, white and (200, 0, 0).
  const Bytes palette = {0, 0, 0, 255, 255, 255, 200, 0, 0};
  Y_ASSERT_OK(YImageSetPaletteFromMemory(image.get(), palette.data(), palette.size(), 3));
  Ref reddish = UInt8Array({180, 20, 10});
  // The colour is not in the palette, so the closest entry is stored. The squared distance to
  // entry 2 is 400 + 400 + 100 = 900, against 32900 for black and 120875 for white.
  Y_ASSERT_OK(YImageSetPixel(image.get(), 1, 0, reddish.get()));
  Ref read;
  Y_ASSERT_OK(YImageGetPixel(image.get(), 1, 0, read.out()));
  // Reading gives the palette's colour, not the one that was passed in.
  EXPECT_EQ((Bytes{200, 0, 0}), ArrayUInt8(read.get()));
  YInt32 index = -1;
  Y_ASSERT_OK(YImageGetPixelIndex(image.get(), 1, 0, &index));
  EXPECT_EQ(2, index);
  EXPECT_EQ(0x02, Pixels(image.get())[0]);  // x = 1 is the low nibble
  Y_ASSERT_OK(YImageSetPixelIndex(image.get(), 0, 0, 1));
  // x = 0 is the high nibble, so index 1 adds 0x10 and the 2 beside it stays.
  EXPECT_EQ(0x12, Pixels(image.get())[0]);
  // An index past the palette reads entry 0.
  Pixels(image.get())[1] = 0xF0;
  Ref past;
  // x = 2 is the high nibble of byte 1, so its index is 15 while the palette has 3 entries.
  Y_ASSERT_OK(YImageGetPixel(image.get(), 2, 0, past.out()));
  EXPECT_EQ((Bytes{0, 0, 0}), ArrayUInt8(past.get()));
}

TEST(Image, PixelAccessRefusesInTheOrderOfItsChecks) {
  Ref rgb, indexed, empty, bare;
  Y_ASSERT_OK(YImageCreate(ypfRgb8U, 4, 2, 0, 0, rgb.out()));
  Y_ASSERT_OK(YImageCreate(ypfRgb8UIndexed8, 4, 2, 0, 0, indexed.out()));
  Y_ASSERT_OK(YImageCreate(ypfRgb8UIndexed8, 4, 2, 0, 0, empty.out()));
  // Two ways to have no usable palette: this image had one and it was set to length 0, while the
  // next is created without one through its Y_FALSE argument. Both must give the same error.
  Y_ASSERT_OK(YImageSetPalette(empty.get(), nullptr, 0));
  Y_ASSERT_OK(YImageCreateEx(ypfRgb8UIndexed8, 4, 2, 0, nullptr, 0, Y_FALSE, 0, bare.out()));
  Ref colour = UInt8Array({1, 2, 3});
  Ref two = UInt8Array({1, 2});
  HYObject hValue = nullptr;
  YInt32 index = 0;
  // The order shows in rows with several faults: a NULL image is reported before bad coordinates,
  // and x before y. Index 0 on the RGB image is out of range for the setter, while the getter says
  // that the image is not indexed.
  ExpectErrors({
      {"get NULL", [&] { return YImageGetPixel(nullptr, 9, 9, &hValue); }, Y_E_ARGUMENT_NULL, u"hImage is NULL",
       u"hImage"},
      {"get x", [&] { return YImageGetPixel(rgb.get(), 4, 9, &hValue); }, Y_E_ARGUMENT_OUT_OF_RANGE,
       u"x is greater than or equal to image width", u"x"},
      {"get y", [&] { return YImageGetPixel(rgb.get(), 3, 2, &hValue); }, Y_E_ARGUMENT_OUT_OF_RANGE, nullptr, u"y"},
      {"get out NULL", [&] { return YImageGetPixel(rgb.get(), 0, 0, nullptr); }, Y_E_ARGUMENT_NULL, u"phValue is NULL",
       u"phValue"},
      {"set value NULL", [&] { return YImageSetPixel(rgb.get(), 0, 0, nullptr); }, Y_E_ARGUMENT_NULL, u"hValue is NULL",
       u"hValue"},
      {"set short", [&] { return YImageSetPixel(rgb.get(), 0, 0, two.get()); }, Y_E_INVALID_ARGUMENT,
       u"hValue length is not equal to hImage channel count", u"hValue"},
      {"get empty palette", [&] { return YImageGetPixel(empty.get(), 0, 0, &hValue); }, Y_E_INVALID_OPERATION,
       u"YImage palette is empty", nullptr},
      {"set empty palette", [&] { return YImageSetPixel(empty.get(), 0, 0, colour.get()); }, Y_E_INVALID_OPERATION,
       u"YImage palette is empty", nullptr},
      {"get no palette", [&] { return YImageGetPixel(bare.get(), 0, 0, &hValue); }, Y_E_INVALID_OPERATION,
       u"YImage palette is empty", nullptr},
      {"set no palette", [&] { return YImageSetPixel(bare.get(), 0, 0, colour.get()); }, Y_E_INVALID_OPERATION,
       u"YImage palette is empty", nullptr},
      {"index not indexed", [&] { return YImageGetPixelIndex(rgb.get(), 0, 0, &index); }, Y_E_INVALID_OPERATION,
       u"YImage is not indexed", nullptr},
      {"index out NULL", [&] { return YImageGetPixelIndex(indexed.get(), 0, 0, nullptr); }, Y_E_ARGUMENT_NULL,
       u"pValue is NULL", u"pValue"},
      {"set index negative", [&] { return YImageSetPixelIndex(indexed.get(), 0, 0, -1); }, Y_E_ARGUMENT_OUT_OF_RANGE,
       u"value is less than zero", u"value"},
      {"set index 256", [&] { return YImageSetPixelIndex(indexed.get(), 0, 0, 256); }, Y_E_ARGUMENT_OUT_OF_RANGE,
       u"value is out of range", u"value"},
      {"set index non-indexed", [&] { return YImageSetPixelIndex(rgb.get(), 0, 0, 0); }, Y_E_ARGUMENT_OUT_OF_RANGE,
       u"value is out of range", u"value"},
  });
  YInt32 kept = -1;
  Y_ASSERT_OK(YImageGetPixelIndex(bare.get(), 1, 1, &kept));
  // Indices can be read without a palette; only the colour access above needs one. The value is 0
  // because the image is new.
  EXPECT_EQ(0, kept);
}

TEST(Image, PlaneAccess) {
  Ref separated, rgb;
  Y_ASSERT_OK(YImageCreate(kRgbSeparated8, 4, 2, 0, 0, separated.out()));
  Y_ASSERT_OK(YImageCreate(ypfRgb8U, 4, 2, 0, 0, rgb.out()));
  void* p = nullptr;
  // For several planes the pointer getter is an error, while the handle getter below succeeds and
  // writes NULL over the marker.
  EXPECT_EQ(Y_E_INVALID_OPERATION, YImageGetPixelsPtr(separated.get(), &p));
  ytest::ExpectLastError(Y_E_INVALID_OPERATION, u"hImage contains more than one plane", nullptr);
  HYObject hPixels = reinterpret_cast<HYObject>(1);
  Y_ASSERT_OK(YImageGetPixels(separated.get(), &hPixels));
  EXPECT_EQ(nullptr, hPixels);
  EXPECT_EQ(3, YImageGetPlanes(separated.get(), nullptr, 0));
  HYObject planes[3] = {};
  // This hands out a reference per plane, which the loop below releases. The raw pointers fetched
  // next carry no reference.
  EXPECT_EQ(3, YImageGetPlanes(separated.get(), planes, 3));
  void* ptrs[3] = {};
  EXPECT_EQ(3, YImageGetPlanePtrs(separated.get(), ptrs, 3));
  for (int i = 0; i < 3; ++i) {
    void* q = nullptr;
    Y_ASSERT_OK(YBufferGetPtr(planes[i], &q));
    // Both functions must list the planes in the same order.
    EXPECT_EQ(q, ptrs[i]);
    YObjectUnref(planes[i]);
  }
  Y_ASSERT_OK(YImageGetPixelsPtr(rgb.get(), &p));
  EXPECT_EQ(Pixels(rgb.get()), p);
  HYObject hPlane = nullptr;
  // An array too short for three planes is refused instead of being filled in part. The error code
  // comes back through the same return value as the count.
  ExpectErrors({
      {"too few", [&] { return YImageGetPlanes(separated.get(), planes, 2); }, Y_E_INVALID_ARGUMENT,
       u"valuesLength is insufficient", u"valuesLength"},
      {"too few pointers", [&] { return YImageGetPlanePtrs(separated.get(), ptrs, 2); }, Y_E_INVALID_ARGUMENT,
       u"valuesLength is insufficient", u"valuesLength"},
      {"index -1", [&] { return YImageGetPlane(separated.get(), -1, &hPlane); }, Y_E_ARGUMENT_OUT_OF_RANGE,
       u"index is less than zero", u"index"},
      {"index 3", [&] { return YImageGetPlanePtr(separated.get(), 3, &p); }, Y_E_ARGUMENT_OUT_OF_RANGE,
       u"index is out of range", u"index"},
  });
}

TEST(Image, ResolutionsRefuseNegativeValuesOnly) {
  Ref image;
  Y_ASSERT_OK(YImageCreate(ypfGrayscale8U, 1, 1, 0, 0, image.out()));
  Y_ASSERT_OK(YImageSetHorzResolution(image.get(), 500));
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YImageSetHorzResolution(image.get(), -1));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"value is less than zero", u"value");
  YSingle value = 0;
  Y_ASSERT_OK(YImageGetHorzResolution(image.get(), &value));
  // The refused -1 left the earlier value in place.
  EXPECT_EQ(500.0f, value);
  Y_ASSERT_OK(YImageSetHorzResolution(image.get(), 0));
  // NaN passes because the comparison NaN < 0 is false. A check written as "not >= 0" would refuse
  // it and change this behaviour.
  Y_ASSERT_OK(YImageSetVertResolution(image.get(), std::numeric_limits<YSingle>::quiet_NaN()));
  Y_ASSERT_OK(YImageGetVertResolution(image.get(), &value));
  EXPECT_TRUE(std::isnan(value));
  // Negative zero equals zero, so it is not less than zero and is accepted.
  Y_ASSERT_OK(YImageSetVertResolution(image.get(), -0.0f));
  Y_ASSERT_OK(YImageSetResolutionIsAspectRatio(image.get(), 5));
  YBoolean aspect = 0;
  Y_ASSERT_OK(YImageGetResolutionIsAspectRatio(image.get(), &aspect));
  // This flag is stored as given, without the normalising to 1 that monochrome pixels get.
  EXPECT_EQ(5, aspect);
}

TEST(Image, RangeSettersConvertAndKeepTheOldValueOnFailure) {
  Ref image;
  Y_ASSERT_OK(YImageCreate(ypfRgb8U, 1, 1, 0, 0, image.out()));
  Ref range = UInt8Array({10, 20, 30});
  Y_ASSERT_OK(YImageSetMinValue(image.get(), range.get()));
  Ref two = UInt8Array({1, 2});
  // Two values for three channels. The setter has to check before replacing, as the old range is
  // expected unchanged below.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YImageSetMinValue(image.get(), two.get()));
  ycore::ErrorClearLast();
  Ref minValue;
  Y_ASSERT_OK(YImageGetMinValue(image.get(), minValue.out()));
  EXPECT_EQ((Bytes{10, 20, 30}), ArrayUInt8(minValue.get()));
  // NULL does not clear the range but puts the format's default back.
  Y_ASSERT_OK(YImageSetMinValue(image.get(), nullptr));
  Ref reset;
  Y_ASSERT_OK(YImageGetMinValue(image.get(), reset.out()));
  EXPECT_EQ((Bytes{0, 0, 0}), ArrayUInt8(reset.get()));
}

TEST(Image, ReflectedPropertiesAreListedInOrder) {
  HYType hType = nullptr;
  Y_ASSERT_OK(YImageTypeOf(&hType));
  // Fatal on mismatch, because the loop below indexes five members.
  ASSERT_EQ(5, hType->memberCount);
  const char* names[] = {"Info", "MinValue", "MaxValue", "Palette", "PaletteLength"};
  // The order is part of what is tested, so a new property must be added here at its own place.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(names[i], ytest::Narrow(hType->members[i].name));
  EXPECT_EQ("YImage", ytest::Narrow(hType->name));
  YObjectUnref(ycore::TypeAsObject(hType));
}

// A pixel write through an array of the channel type allocates nothing.
TEST(Image, PixelWritesAllocateNothing) {
  struct Case {
    YPixelFormat format;
    Bytes value;
  };
  for (const Case& c : {Case{ypfRgb8U, {5, 6, 7}}, Case{ypfGrayscale8U, {9}}, Case{ypfGrayscale1U, {1}},
                        Case{kRgbSeparated8, {1, 2, 3}}}) {
    // Adds the format to failure messages, since the checks share their lines across the loop.
    SCOPED_TRACE(c.format);
    Ref image;
    Y_ASSERT_OK(YImageCreate(c.format, 8, 2, 0, 0, image.out()));
    // Built before allocations start to fail, and with the image's channel type, so that no
    // converted copy is needed.
    Ref value = UInt8Array(c.value);
    YResult result;
    {
      // The very first allocation would fail, so a successful write proves that none was made.
      ytest::FailAllocation fail(1);
      result = YImageSetPixel(image.get(), 7, 1, value.get());
    }
    // Checked after the guard has ended, because reporting a failure may itself need memory.
    Y_EXPECT_OK(result);
  }
  Ref gray, mono, rgb;
  Y_ASSERT_OK(YImageCreate(ypfGrayscale8U, 8, 2, 0, 0, gray.out()));
  Y_ASSERT_OK(YImageCreate(ypfGrayscale1U, 8, 2, 0, 0, mono.out()));
  Y_ASSERT_OK(YImageCreate(ypfRgb8U, 8, 2, 0, 0, rgb.out()));
  YUInt8 g = 0;
  YBoolean b = 0;
  YRgb colour{};
  // This guard lasts to the end of the test, so the images and outputs are prepared above it.
  ytest::FailAllocation fail(1);
  Y_EXPECT_OK(YGrayscaleImageSetPixel(gray.get(), 1, 1, 3));
  Y_EXPECT_OK(YGrayscaleImageGetPixel(gray.get(), 1, 1, &g));
  Y_EXPECT_OK(YMonochromeImageSetPixel(mono.get(), 1, 1, 1));
  Y_EXPECT_OK(YMonochromeImageGetPixel(mono.get(), 1, 1, &b));
  Y_EXPECT_OK(YRgbImageSetPixel(rgb.get(), 1, 1, YRgb{1, 2, 3}));
  Y_EXPECT_OK(YRgbImageGetPixel(rgb.get(), 1, 1, &colour));
}

TEST(ImageInfo, PlainInfoHasNoFormatAndCannotPrepare) {
  Ref info;
  Y_ASSERT_OK(YImageInfoCreate(info.out()));
  EXPECT_EQ("YImageInfo", TypeName(info.get()));
  HYObject hFormat = reinterpret_cast<HYObject>(1);
  Y_ASSERT_OK(YImageInfoGetFormat(info.get(), &hFormat));
  EXPECT_EQ(nullptr, hFormat);
  // Set again because the call before wrote NULL into it.
  hFormat = reinterpret_cast<HYObject>(1);
  Y_ASSERT_OK(YImageInfoGetFormatNoRef(info.get(), &hFormat));
  EXPECT_EQ(nullptr, hFormat);
  // The type handle of an info object points to a longer record that adds image slots, which is
  // how PrepareForImage is reached without a public function. The cast holds only for info types.
  const auto* pRecord = reinterpret_cast<const ymedia::ImageInfoTypeRecord*>(YObjectGetTypeNoRef(info.get()));
  Ref image;
  Y_ASSERT_OK(YImageCreate(ypfRgb8U, 1, 1, 0, 0, image.out()));
  // The plain type fills the slot with a function that refuses, so it can be called without a NULL
  // test.
  EXPECT_EQ(Y_E_NOT_IMPLEMENTED, pRecord->PrepareForImage(info.get(), image.get(), nullptr, 0));
  ycore::ErrorClearLast();
  Ref clone;
  Y_ASSERT_OK(YObjectClone(info.get(), clone.out()));
  // A clone keeps the type of its source.
  EXPECT_EQ("YImageInfo", TypeName(clone.get()));
  HYType hFormatType = nullptr;
  Y_ASSERT_OK(YImageFormatTypeOf(&hFormatType));
  EXPECT_EQ("YImageFormat", ytest::Narrow(hFormatType->name));
  YObjectUnref(ycore::TypeAsObject(hFormatType));
  // The first row has a NULL format too, yet phInfo is named, so the output is checked first.
  ExpectErrors({
      {"no out", [] { return YImageFormatCreateInfo(nullptr, nullptr); }, Y_E_ARGUMENT_NULL, u"phInfo is NULL",
       u"phInfo"},
      {"info NULL", [&] { return YImageInfoGetFormat(nullptr, &hFormat); }, Y_E_ARGUMENT_NULL, u"hInfo is NULL",
       u"hInfo"},
      {"no ref out NULL", [&] { return YImageInfoGetFormatNoRef(info.get(), nullptr); }, Y_E_ARGUMENT_NULL,
       u"phValue is NULL", u"phValue"},
  });
}

}  // namespace
