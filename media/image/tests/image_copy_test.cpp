// Tests of rectangle copies and whole-image conversions: sub-byte copies at
// every bit position against a bit-level model, bottom-up rows, the adapter's
// capture road on a real frame, all 2^24 colours to gray, the conversion
// cases that share pixels or return the image itself, crops and clones.
#include "media/image/image_private.h"

#include "core/runtime/tests/test_support.h"
#include "testing/shared.h"
#include "testing/test_data.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#ifndef Y_MEDIA_TEST_DATA_DIR
#define Y_MEDIA_TEST_DATA_DIR ""
#endif

namespace {

using Bytes = std::vector<YUInt8>;

using ytest::Ref;

// A failed call is recorded without stopping the test, and the result is then null. The pointer
// leads to the image's own bytes, so the tests also compare two results to see whether images
// share memory.
YUInt8* Pixels(HYObject hImage) {
  void* p = nullptr;
  Y_EXPECT_OK(YImageGetPixelsPtr(hImage, &p));
  return static_cast<YUInt8*>(p);
}

YSizeType Stride(HYObject hImage) {
  YSizeType stride = 0;
  Y_EXPECT_OK(YImageGetStride(hImage, &stride));
  return stride;
}

// Bit-level model: sample x of b bits in a row, most significant first.
YUInt32 GetBits(const Bytes& row, YUInt32 x, YInt32 b) {
  // The sample must lie within one byte, which holds when b divides 8. For b = 2 and x = 5 the
  // sample starts at bit 10, so byte 1 is shifted right by 8 - 2 - 2 = 4 and masked with 3.
  YUInt32 bit = x * b;
  return (row[bit / 8] >> (8 - b - bit % 8)) & ((1u << b) - 1);
}
void SetBits(Bytes& row, YUInt32 x, YInt32 b, YUInt32 v) {
  YUInt32 bit = x * b;
  // Counts the bits to the right of the sample: with b = 4 and x = 1 it is 0 and the low half of
  // byte 0 is replaced. v is not masked, so it must fit in b bits, as a result of GetBits does.
  YUInt32 shift = 8 - b - bit % 8;
  row[bit / 8] = static_cast<YUInt8>((row[bit / 8] & ~(((1u << b) - 1) << shift)) | (v << shift));
}

TEST(ImageCopy, SubByteCopiesMatchTheBitModelAtEveryPosition) {
  std::mt19937 random(17);
  const YPixelFormat formats[] = {ypfGrayscale1U, 0x101001, 0x201001};
  for (YPixelFormat format : formats) {
    const YInt32 b = ymedia::BitsPerChannel(format);
    // The furthest pixel touched is 7 + 20 - 1 = 26, which leaves 13 pixels at the right to show a
    // write past the rectangle. Forty samples also fill whole bytes.
    const YUInt32 rowPixels = 40;
    const YSizeType stride = rowPixels * b / 8;
    const YUInt32 height = 3;
    // At 1 bit per sample this pairs each start bit of a source byte with each of a destination
    // byte. The widths reach from inside one byte to over whole ones: 20 pixels from position 7
    // take 1 bit, two full bytes and 3 bits.
    for (YUInt32 srcLeft = 0; srcLeft < 8; ++srcLeft) {
      for (YUInt32 dstLeft = 0; dstLeft < 8; ++dstLeft) {
        for (YUInt32 width = 1; width <= 20; ++width) {
          for (YUInt32 flags : {0u, 0x4000u}) {
            Bytes src(stride * height), dst(stride * height);
            for (auto& v : src) v = static_cast<YUInt8>(random());
            for (auto& v : dst) v = static_cast<YUInt8>(random());
            // Starting from the random destination makes the comparison cover the bits that must
            // stay as they were: those left and right of the rectangle and the whole third row.
            Bytes expected = dst;
            for (YUInt32 y = 0; y < 2; ++y) {
              const YUInt32 srcY = flags != 0 ? 1 + (1 - y) : 1 + y;  // rows 1-2, bottom-up or not
              Bytes srcRow(src.begin() + srcY * stride, src.begin() + (srcY + 1) * stride);
              Bytes dstRow(expected.begin() + y * stride, expected.begin() + (y + 1) * stride);
              for (YUInt32 k = 0; k < width; ++k) SetBits(dstRow, dstLeft + k, b, GetBits(srcRow, srcLeft + k, b));
              std::copy(dstRow.begin(), dstRow.end(), expected.begin() + y * stride);
            }
            const void* srcPlanes[1] = {src.data()};
            void* dstPlanes[1] = {dst.data()};
            const YSizeType sizes[1] = {src.size()};
            Y_ASSERT_OK(YImageCopyPlanePtrs(format, rowPixels, height, stride, srcPlanes, sizes, 1, srcLeft, 1,
                                                format, rowPixels, height, stride, dstPlanes, sizes, 1, dstLeft, 0,
                                                width, 2, flags));
            // An assertion rather than an expectation: it ends the test at the first bad case
            // instead of reporting up to 7680 of them.
            ASSERT_EQ(expected, dst) << b << " bits, srcLeft " << srcLeft << ", dstLeft " << dstLeft << ", width "
                                     << width << ", flags " << flags;
          }
        }
      }
    }
  }
}

TEST(ImageCopy, CoreRefusesInTheOrderOfItsChecks) {
  Bytes memory(64);
  const void* srcPlanes[1] = {memory.data()};
  void* dstPlanes[1] = {memory.data()};
  const YSizeType sizes[1] = {64};
  // Fixes both widths and the destination stride at 8 and each plane at 64 bytes, so that a case
  // names just the values it breaks.
  auto copy = [&](YPixelFormat sf, YUInt32 sh, YSizeType ss, YPixelFormat df, YUInt32 dh, YUInt32 w, YUInt32 h) {
    return YImageCopyPlanePtrs(sf, 8, sh, ss, srcPlanes, sizes, 1, 0, 0, df, 8, dh, 8, dstPlanes, sizes, 1, 0, 0, w,
                               h, 0);
  };
  // Some cases break two rules, which pins down the order: a height of 0 also makes the 1-row
  // rectangle too tall, yet the zero is reported. The short plane needs 9 * 8 = 72 bytes and has
  // 64. The last member is null where several arguments disagree.
  ytest::ExpectErrors({
      {"src format", [&] { return copy(0xFFFFFFFF, 1, 8, ypfGrayscale8U, 1, 1, 1); }, Y_E_INVALID_ARGUMENT,
       u"srcPixelFormat is invalid", u"srcPixelFormat"},
      {"src height", [&] { return copy(ypfGrayscale8U, 0, 8, ypfGrayscale8U, 1, 1, 1); }, Y_E_ARGUMENT_OUT_OF_RANGE,
       u"srcHeight is zero", u"srcHeight"},
      {"src rect", [&] { return copy(ypfGrayscale8U, 1, 8, ypfGrayscale8U, 1, 9, 1); }, Y_E_INVALID_ARGUMENT,
       u"srcLeft plus width is greater than srcWidth", nullptr},
      {"src stride", [&] { return copy(ypfGrayscale8U, 1, 7, ypfGrayscale8U, 1, 1, 1); }, Y_E_INVALID_ARGUMENT,
       u"srcStride is less than expected for srcPixelFormat and srcWidth", nullptr},
      {"dst height", [&] { return copy(ypfGrayscale8U, 1, 8, ypfGrayscale8U, 0, 1, 1); }, Y_E_ARGUMENT_OUT_OF_RANGE,
       u"dstHeight is zero", u"dstHeight"},
      {"src plane short", [&] { return copy(ypfGrayscale8U, 9, 8, ypfGrayscale8U, 1, 1, 1); }, Y_E_INVALID_ARGUMENT,
       u"One of arSrcPlaneSizes elements is less than expected for srcPixelFormat, srcWidth and srcHeight", nullptr},
      {"no source planes", [&] {
         return YImageCopyPlanesEx(ypfGrayscale8U, nullptr, nullptr, nullptr, 0, 1, 1, 1, nullptr, 0, 0, 0,
                                   ypfGrayscale8U, nullptr, nullptr, nullptr, 0, 1, 1, 1, nullptr, 0, 0, 0, 1, 1, 0);
       }, Y_E_INVALID_ARGUMENT, u"srcPlaneCount do not match srcPixelFormat", nullptr},
  });
  // The handles stay null, yet the count of 16 is what must be refused. Zero planes, above, is a
  // mismatch with the format and has another error code.
  HYObject planes[16] = {};
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE,
            YImageCopyPlanesEx(ypfGrayscale8U, nullptr, nullptr, nullptr, 0, 1, 1, 1, planes, 16, 0, 0,
                               ypfGrayscale8U, nullptr, nullptr, nullptr, 0, 1, 1, 1, planes, 1, 0, 0, 1, 1, 0));
  ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"srcPlaneCount is out of range", u"srcPlaneCount");
}

// A palette is read entry by entry as long as its length says: its bytes must
// hold that many entries on either side, whether or not the other side is
// indexed, before a single entry is read.
TEST(ImageCopy, PalettesThatDoNotHoldTheirEntriesAreRefused) {
  Bytes indexes(16, 1);
  Bytes rgb(48, 0);
  const Bytes shortPalette(3, 200);  // one entry
  const void* indexPlanes[1] = {indexes.data()};
  void* rgbPlanes[1] = {rgb.data()};
  const YSizeType indexSizes[1] = {indexes.size()};
  const YSizeType rgbSizes[1] = {rgb.size()};
  auto fromIndexes = [&](const void* pPalette, YSizeType size, YInt32 length) {
    // The palette arguments are captured by value because the returned lambda outlives this call's
    // parameters; the arrays belong to the test body.
    return [=, &indexPlanes, &rgbPlanes, &indexSizes, &rgbSizes] {
      return YImageCopyPlanePtrsEx(ypfRgb8UIndexed8, nullptr, nullptr, pPalette, size, length, 4, 4, 4, indexPlanes,
                                   indexSizes, 1, 0, 0, ypfRgb8U, nullptr, nullptr, nullptr, 0, 0, 4, 4, 12,
                                   rgbPlanes, rgbSizes, 1, 0, 0, 4, 4, 0);
    };
  };
  Bytes dstIndexes(16, 0);
  void* dstIndexPlanes[1] = {dstIndexes.data()};
  // The palette is now on the destination side and the source has none, so the check cannot depend
  // on the source being indexed.
  auto toIndexes = [&](const void* pPalette, YSizeType size, YInt32 length) {
    return [=, &rgbPlanes, &rgbSizes, &dstIndexPlanes, &indexSizes] {
      return YImageCopyPlanePtrsEx(ypfRgb8U, nullptr, nullptr, nullptr, 0, 0, 4, 4, 12,
                                   const_cast<const void* const*>(rgbPlanes), rgbSizes, 1, 0, 0, ypfRgb8UIndexed8,
                                   nullptr, nullptr, pPalette, size, length, 4, 4, 4, dstIndexPlanes, indexSizes, 1,
                                   0, 0, 4, 4, 0);
    };
  };
  // With 3 bytes per entry, 256 entries need 768 bytes. One entry in 3 bytes agrees in size, so
  // the null pointer is all that is wrong in that case.
  ytest::ExpectErrors({
      {"source entries past its bytes", fromIndexes(shortPalette.data(), 3, 256), Y_E_INVALID_ARGUMENT,
       u"srcPaletteSize do not match srcPaletteLength and srcPixelFormat", nullptr},
      {"source entries without bytes", fromIndexes(nullptr, 0, 2), Y_E_INVALID_ARGUMENT,
       u"srcPaletteSize do not match srcPaletteLength and srcPixelFormat", nullptr},
      {"source bytes without a pointer", fromIndexes(nullptr, 3, 1), Y_E_ARGUMENT_NULL, u"pSrcPalette is NULL",
       u"pSrcPalette"},
      {"source length negative", fromIndexes(shortPalette.data(), 3, -1), Y_E_ARGUMENT_OUT_OF_RANGE,
       u"srcPaletteLength is less than zero", u"srcPaletteLength"},
      {"destination entries past its bytes", toIndexes(shortPalette.data(), 3, 256), Y_E_INVALID_ARGUMENT,
       u"dstPaletteSize do not match dstPaletteLength and dstPixelFormat", nullptr},
      {"destination entries without bytes", toIndexes(nullptr, 0, 2), Y_E_INVALID_ARGUMENT,
       u"dstPaletteSize do not match dstPaletteLength and dstPixelFormat", nullptr},
  });
  // A refusal must come before the first write. The destinations still hold zeros, whereas an
  // entry taken from the palette would show as 200.
  EXPECT_EQ(Bytes(48, 0), rgb);
  EXPECT_EQ(Bytes(16, 0), dstIndexes);
}

// The adapter builds the capture pixel by pixel, then converts it to gray.
Ref BuildCapture(const Bytes& frame, YUInt32 frameWidth, YUInt32 width, YUInt32 height) {
  Ref image;
  Y_EXPECT_OK(YImageCreate(ypfRgb8U, width, height, 0, 0, image.out()));
  Y_EXPECT_OK(YImageSetHorzResolution(image.get(), 385));
  Y_EXPECT_OK(YImageSetVertResolution(image.get(), 385));
  for (YUInt32 x = 0; x < width; ++x) {
    for (YUInt32 y = 0; y < height; ++y) {
      // The frame is packed with frameWidth bytes per row whatever the image's width is, so a
      // width of 180 takes the left 180 columns of each 256-byte row.
      const YUInt8 v = frame[y * frameWidth + x];
      // Equal channels come back as the same gray level: the weights add up to 1000, so v = 200
      // gives (200000 + 500) / 1000 = 200. That lets the test compare the gray image with the
      // frame directly.
      const YUInt8 rgb[3] = {v, v, v};
      HYObject hValue = nullptr;
      Y_EXPECT_OK(YArrayCreateUInt8(rgb, 3, 0, &hValue));
      Y_EXPECT_OK(YImageSetPixel(image.get(), x, y, hValue));
      YObjectUnref(hValue);
    }
  }
  return image;
}

TEST(ImageConvert, CaptureRoadOnARealFrame) {
  const std::string path = std::string(Y_MEDIA_TEST_DATA_DIR) + "/sensor-captures/capture-05-256x180.bmp";
  std::ifstream file(path, std::ios::binary);
  Y_SKIP_WITHOUT_TEST_DATA();
  ASSERT_FALSE(!file) << "no shared data at " << path;
  Bytes bmp((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ASSERT_GE(bmp.size(), 1078u + 256u * 180u);
  Bytes frame(256 * 180);
  for (YUInt32 y = 0; y < 180; ++y) {  // rows are stored bottom-up
    std::memcpy(frame.data() + y * 256, bmp.data() + 1078 + (179 - y) * 256, 256);
  }
  // At 256 the rows need no padding. At 180 they do, although 180 is a multiple of 4: the expected
  // stride of 184 is the next multiple of 8.
  for (YUInt32 width : {256u, 180u}) {
    SCOPED_TRACE(width);
    Ref capture = BuildCapture(frame, 256, width, 180);
    Ref gray;
    Y_ASSERT_OK(YImageToGrayscale(capture.get(), gray.out()));
    EXPECT_EQ("YGrayscaleImage", ytest::Narrow(YObjectGetTypeNoRef(gray.get())->name));
    EXPECT_EQ(width == 256 ? 256u : 184u, Stride(gray.get()));
    for (YUInt32 y = 0; y < 180; ++y) {
      ASSERT_EQ(0, std::memcmp(Pixels(gray.get()) + y * Stride(gray.get()), frame.data() + y * 256, width)) << y;
    }
    YSingle horz = 0, vert = 0;
    Y_ASSERT_OK(YImageGetHorzResolution(gray.get(), &horz));
    Y_ASSERT_OK(YImageGetVertResolution(gray.get(), &vert));
    EXPECT_EQ(385.0f, horz);
    EXPECT_EQ(385.0f, vert);
    // Preset to values other than those expected, so a getter that writes nothing fails the test.
    YUInt8 minValue = 1, maxValue = 0;
    Y_ASSERT_OK(YGrayscaleImageGetMinValue(gray.get(), &minValue));
    Y_ASSERT_OK(YGrayscaleImageGetMaxValue(gray.get(), &maxValue));
    EXPECT_EQ(0, minValue);
    EXPECT_EQ(255, maxValue);
  }
}

// Sets the kernel switch for as long as the object lives, then puts the previous value back. The
// destructor also runs when a failed assertion leaves the scope early.
class ScalarKernels {
 public:
  explicit ScalarKernels(bool on) : previous_(ymedia::gForceScalarKernels.exchange(on)) {}
  ~ScalarKernels() { ymedia::gForceScalarKernels = previous_; }

 private:
  bool previous_;
};

TEST(ImageConvertAllColours, ToGrayscaleEverywhere) {
  // 4096 x 4096 is 2^24 pixels, one for each colour. Rows of 12288 bytes are a multiple of 8 and
  // need no padding, so pixel c can be addressed as 3 * c without the stride.
  Ref rgb;
  Y_ASSERT_OK(YImageCreate(ypfRgb8U, 4096, 4096, 0, 0, rgb.out()));
  YUInt8* p = Pixels(rgb.get());
  for (YUInt32 c = 0; c < (1u << 24); ++c) {
    p[3 * c] = static_cast<YUInt8>(c >> 16);
    p[3 * c + 1] = static_cast<YUInt8>(c >> 8);
    p[3 * c + 2] = static_cast<YUInt8>(c);
  }
  for (bool scalar : {false, true}) {
    // Lives to the end of the loop body, so the conversion back to RGB runs under the same setting
    // as the one to gray.
    ScalarKernels force(scalar);
    Ref gray;
    Y_ASSERT_OK(YImageToGrayscale(rgb.get(), gray.out()));
    const YUInt8* g = Pixels(gray.get());
    YUInt32 wrong = 0;
    for (YUInt32 c = 0; c < (1u << 24); ++c) {
      const YUInt32 r = c >> 16, gr = (c >> 8) & 0xFF, b = c & 0xFF;
      // The 500 rounds to the nearest level: pure red gives (76245 + 500) / 1000 = 76. Mismatches
      // are counted so that one number is checked instead of 16 million.
      if (g[c] != (299 * r + 587 * gr + 114 * b + 500) / 1000) ++wrong;
    }
    EXPECT_EQ(0u, wrong) << scalar;
    Ref back;
    Y_ASSERT_OK(YImageToRgb(gray.get(), back.out()));
    const YUInt8* q = Pixels(back.get());
    YUInt32 unequal = 0;
    for (YUInt32 c = 0; c < (1u << 24); ++c) {
      if (q[3 * c] != g[c] || q[3 * c + 1] != g[c] || q[3 * c + 2] != g[c]) ++unequal;
    }
    EXPECT_EQ(0u, unequal);
  }
}

TEST(ImageConvert, ConversionCasesAgainstPerPixelValues) {
  Ref gray;
  Y_ASSERT_OK(YImageCreate(ypfGrayscale8U, 256, 2, 0, 0, gray.out()));
  for (YUInt32 x = 0; x < 256; ++x) Pixels(gray.get())[x] = static_cast<YUInt8>(x);

  // The same format and default ranges: the image itself.
  Ref same;
  Y_ASSERT_OK(YImageToGrayscale(gray.get(), same.out()));
  EXPECT_EQ(gray.get(), same.get());

  // A range of 50 to 200 maps 0 and 255 onto 50 and 200; the result keeps the defaults.
  const YUInt8 low = 50, high = 200;
  Ref lowArray, highArray, ranged;
  Y_ASSERT_OK(YArrayCreateUInt8(&low, 1, 0, lowArray.out()));
  Y_ASSERT_OK(YArrayCreateUInt8(&high, 1, 0, highArray.out()));
  // The range arrays have one element each for the one gray channel. The test checks the end
  // points and leaves the rounding of the levels between them open.
  Y_ASSERT_OK(YImagesConvert(gray.get(), ypfGrayscale8U, lowArray.get(), highArray.get(), ranged.out()));
  EXPECT_EQ(50, Pixels(ranged.get())[0]);
  EXPECT_EQ(200, Pixels(ranged.get())[255]);
  YUInt8 minValue = 1, maxValue = 0;
  Y_ASSERT_OK(YGrayscaleImageGetMinValue(ranged.get(), &minValue));
  Y_ASSERT_OK(YGrayscaleImageGetMaxValue(ranged.get(), &maxValue));
  EXPECT_EQ(0, minValue);
  EXPECT_EQ(255, maxValue);

  // Default-range gray to 8-bit indexes shares the pixels.
  Ref indexed;
  Y_ASSERT_OK(YImagesConvert(gray.get(), ypfRgb8UIndexed8, nullptr, nullptr, indexed.out()));
  // Equal pointers mean shared memory, not just equal content. The bytes can serve as indexes as
  // they are because palette entry x is the gray level x.
  EXPECT_EQ(Pixels(gray.get()), Pixels(indexed.get()));
  for (YUInt32 x : {0u, 77u, 255u}) {
    Ref value;
    Y_ASSERT_OK(YImageGetPixel(indexed.get(), x, 0, value.out()));
    YUInt8 rgb[3] = {};
    Y_ASSERT_OK(YArrayGetUInt8Values(value.get(), 0, nullptr, rgb, 3));
    EXPECT_EQ(x, rgb[0]);
    EXPECT_EQ(x, rgb[2]);
  }

  // The inverted range gives a white-to-black palette over the same pixels.
  Y_ASSERT_OK(YGrayscaleImageSetMinValue(gray.get(), 255));
  Y_ASSERT_OK(YGrayscaleImageSetMaxValue(gray.get(), 0));
  Ref inverted;
  Y_ASSERT_OK(YImagesConvert(gray.get(), ypfRgb8UIndexed8, nullptr, nullptr, inverted.out()));
  EXPECT_EQ(Pixels(gray.get()), Pixels(inverted.get()));
  void* palette = nullptr;
  Y_ASSERT_OK(YImageGetPalettePtr(inverted.get(), &palette));
  EXPECT_EQ(255, static_cast<YUInt8*>(palette)[0]);
  EXPECT_EQ(0, static_cast<YUInt8*>(palette)[255 * 3]);
  Ref negative;
  // The format is already right but the range is not the default, so the image cannot be returned
  // as it is. The new one holds 255 - v: level 100 becomes 155.
  Y_ASSERT_OK(YImageToGrayscale(gray.get(), negative.out()));
  EXPECT_NE(gray.get(), negative.get());
  EXPECT_EQ(255, Pixels(negative.get())[0]);
  EXPECT_EQ(155, Pixels(negative.get())[100]);

  // The colour wrapper: gray levels become a red-to-blue palette.
  Y_ASSERT_OK(YGrayscaleImageSetMinValue(gray.get(), 0));
  Y_ASSERT_OK(YGrayscaleImageSetMaxValue(gray.get(), 255));
  const YUInt8 red[3] = {255, 0, 0}, blue[3] = {0, 0, 255};
  Ref wrapper;
  Y_ASSERT_OK(YImagesCreateColorWrapper(gray.get(), red, blue, wrapper.out()));
  EXPECT_EQ(Pixels(gray.get()), Pixels(wrapper.get()));
  Y_ASSERT_OK(YImageGetPalettePtr(wrapper.get(), &palette));
  EXPECT_EQ((Bytes{255, 0, 0}), Bytes(static_cast<YUInt8*>(palette), static_cast<YUInt8*>(palette) + 3));
  EXPECT_EQ((Bytes{0, 0, 255}),
            Bytes(static_cast<YUInt8*>(palette) + 765, static_cast<YUInt8*>(palette) + 768));
  Ref rgb;
  Y_ASSERT_OK(YImageCreate(ypfRgb8U, 2, 2, 0, 0, rgb.out()));
  HYObject hWrapper = nullptr;
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YImagesCreateColorWrapper(rgb.get(), red, blue, &hWrapper));
  ytest::ExpectLastError(Y_E_INVALID_ARGUMENT,
                         u"The specified hImage is not grayscale or is not suitable for color wrapper", u"hImage");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YImagesCreateColorWrapper(gray.get(), nullptr, blue, &hWrapper));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pMinColor is NULL", u"pMinColor");

  // Primaries.
  YUInt8* p = Pixels(rgb.get());
  const Bytes primaries = {255, 0, 0, 0, 255, 0};
  std::memcpy(p, primaries.data(), 6);
  // Row 1 is blue and then a dark gray. The literal contains zero bytes, so its length has to be
  // given.
  std::memcpy(p + Stride(rgb.get()), "\0\0\xff\x10\x10\x10", 6);
  Ref fromRgb;
  Y_ASSERT_OK(YImageToGrayscale(rgb.get(), fromRgb.out()));
  // The weighted sums are 76.245, 149.685 and 29.07, which round to 76, 150 and 29. Index 8 is the
  // start of row 1, as 2 gray pixels take a stride of 8.
  EXPECT_EQ(76, Pixels(fromRgb.get())[0]);
  EXPECT_EQ(150, Pixels(fromRgb.get())[1]);
  EXPECT_EQ(29, Pixels(fromRgb.get())[8]);
  EXPECT_EQ(16, Pixels(fromRgb.get())[9]);
}

TEST(ImageConvert, CreateFromImageIntoEveryNamedFormatAndBack) {
  std::mt19937 random(5);
  Ref source;
  // Thirteen pixels do not fill whole bytes at 1 or 4 bits each, so rows that end in a partial
  // byte are covered too.
  Y_ASSERT_OK(YImageCreate(ypfRgb8U, 13, 5, 0, 0, source.out()));
  for (YUInt32 y = 0; y < 5; ++y) {
    for (YUInt32 x = 0; x < 39; ++x) Pixels(source.get())[y * Stride(source.get()) + x] = static_cast<YUInt8>(random());
  }
  for (YPixelFormat format : {ypfGrayscale1U, ypfGrayscale8U, ypfRgb8U, ypfRgbA8U, ypfRgb16U, ypfRgbA16U,
                              ypfRgb8UIndexed1, ypfRgb8UIndexed4, ypfRgb8UIndexed8}) {
    SCOPED_TRACE(format);
    Ref converted;
    Y_ASSERT_OK(YImageCreateFromImage(format, 0, source.get(), 0, converted.out()));
    Ref back;
    Y_ASSERT_OK(YImageCreateFromImage(ypfRgb8U, 0, converted.get(), 0, back.out()));
    // Each pixel read back equals the converted image's own pixel in RGB.
    for (YUInt32 y = 0; y < 5; ++y) {
      for (YUInt32 x = 0; x < 13; ++x) {
        Ref value;
        Y_ASSERT_OK(YImageGetPixel(back.get(), x, y, value.out()));
        YUInt8 rgb[3] = {};
        Y_ASSERT_OK(YArrayGetUInt8Values(value.get(), 0, nullptr, rgb, 3));
        const YUInt8* expected = Pixels(back.get()) + y * Stride(back.get()) + 3 * x;
        EXPECT_EQ(0, std::memcmp(rgb, expected, 3));
      }
    }
    // These formats keep three colour channels of at least 8 bits, so the trip there and back must
    // return the source exactly. Gray and indexed formats can lose colour.
    if (format == ypfRgb8U || format == ypfRgbA8U || format == ypfRgb16U || format == ypfRgbA16U) {
      for (YUInt32 y = 0; y < 5; ++y) {
        EXPECT_EQ(0, std::memcmp(Pixels(back.get()) + y * Stride(back.get()),
                                 Pixels(source.get()) + y * Stride(source.get()), 39));
      }
    }
  }
}

TEST(ImageConvert, CropAndCloneAreIndependentCopies) {
  Ref image;
  Y_ASSERT_OK(YImageCreate(ypfGrayscale8U, 100, 100, 104, 0, image.out()));
  // The diagonal holds y + 1, so a value tells where it came from: 1 at the top left, 100 at the
  // bottom right.
  for (YUInt32 y = 0; y < 100; ++y) Pixels(image.get())[y * 104 + y] = static_cast<YUInt8>(y + 1);
  Y_ASSERT_OK(YImageSetHorzResolution(image.get(), 500));
  Ref crop;
  Y_ASSERT_OK(YImageCrop(image.get(), 10, 20, 30, 40, crop.out()));
  // The crop keeps the source's stride of 104 although its rows are 30 pixels wide.
  EXPECT_EQ(104u, Stride(crop.get()));
  EXPECT_EQ(31, Pixels(crop.get())[10 * 104 + 20]);  // source (30, 30)
  HYObject hCrop = nullptr;
  // A left edge of 101 would also fail the sum test, so the edge is checked on its own first. In
  // the second case 60 + 50 = 110 exceeds 100.
  ytest::ExpectErrors({
      {"left", [&] { return YImageCrop(image.get(), 101, 0, 1, 1, &hCrop); }, Y_E_ARGUMENT_OUT_OF_RANGE,
       u"left is out of range", u"left"},
      {"left plus width", [&] { return YImageCrop(image.get(), 60, 0, 50, 1, &hCrop); }, Y_E_INVALID_ARGUMENT,
       u"left plus width is greater than image width", nullptr},
  });
  Ref clone;
  Y_ASSERT_OK(YObjectClone(image.get(), clone.out()));
  EXPECT_EQ("YGrayscaleImage", ytest::Narrow(YObjectGetTypeNoRef(clone.get())->name));
  EXPECT_NE(Pixels(image.get()), Pixels(clone.get()));
  // Writing to the clone must leave the original's first byte at 1. Byte 105 is row 1, column 1,
  // which shows that the clone kept the stride of 104.
  Pixels(clone.get())[0] = 99;
  EXPECT_EQ(1, Pixels(image.get())[0]);
  EXPECT_EQ(2, Pixels(clone.get())[105]);
  YSingle horz = 0;
  Y_ASSERT_OK(YImageGetHorzResolution(clone.get(), &horz));
  EXPECT_EQ(500.0f, horz);
  Ref info, cloneInfo;
  Y_ASSERT_OK(YImageGetInfo(image.get(), info.out()));
  Y_ASSERT_OK(YImageGetInfo(clone.get(), cloneInfo.out()));
  // The info object is duplicated as well, not shared between the two images.
  EXPECT_NE(info.get(), cloneInfo.get());
}

}  // namespace
