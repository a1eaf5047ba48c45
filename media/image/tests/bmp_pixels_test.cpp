// Tests of BMP pixel data: the colour table given to the image, row order,
// uncompressed and bit-field rows, run-length vectors of the three depths,
// and the bytes the writer packs for a row.
#include "media/image/tests/bmp_test_support.h"

#include "core/runtime/tests/test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace {

using bmptest::Bytes;
using bmptest::MemoryReader;
using bmptest::MemoryWriter;
using bmptest::Ref;
using bmptest::Row;
using ymedia::BmpInfoOfUnchecked;
using ymedia::BmpInfo;

// An info as a header read would leave it.
struct InfoLayout {
  // Cases fill this struct positionally, as in {1, 2, 24}, so the field order is part of every
  // test table. Fields left out keep their defaults: an uncompressed, bottom-up image without
  // masks.
  YUInt32 width, height, bits;
  BmpCompression compression = bmpcUncompressed;
  BmpRecording recording = bmprBottomUp;
  YUInt32 red = 0, green = 0, blue = 0, alpha = 0;
  // Zero makes MakeInfo use stride times height; the run-length cases give the encoded length
  // instead.
  YUInt32 size = 0;
};

HYObject MakeInfo(const InfoLayout& s, Ref* pInfo) {
  bmptest::NewInfo(pInfo);
  BmpInfo* p = BmpInfoOfUnchecked(pInfo->get());
  p->Version = bmpvThree;
  p->Width = s.width, p->Height = s.height, p->BitsPerPixel = s.bits, p->Compression = s.compression;
  p->Recording = s.recording;
  p->RedMask = s.red, p->GreenMask = s.green, p->BlueMask = s.blue, p->AlphaMask = s.alpha;
  // Rows are padded to whole 32-bit words. A 1-pixel row of 24 bits gives (24 + 31) / 32 = 1 word,
  // so 4 bytes. The width is widened first so that the product is computed in 64 bits.
  p->Stride = 4 * ((static_cast<YUInt64>(s.width) * s.bits + 31) / 32);
  p->Size = s.size != 0 ? s.size : p->Stride * s.height;
  return pInfo->get();
}

// Decodes data for the info into a new image of the info's pixel format.
YResult Decode(const InfoLayout& layout, const Bytes& data, Ref* pImage, Ref* pInfo) {
  // The image format comes from YBmpGetPixelFormat, so a case checks the choice of format together
  // with the decoding. Only the result of YBmpReadPixels is returned, which lets callers expect a
  // particular failure there while a failed setup step is reported here.
  MakeInfo(layout, pInfo);
  YPixelFormat format = 0;
  Y_EXPECT_OK(YBmpGetPixelFormat(pInfo->get(), &format));
  Y_EXPECT_OK(YImageCreate(format, layout.width, layout.height, 0, 0, pImage->out()));
  MemoryReader reader(data);
  return YBmpReadPixels(reader.get(), pInfo->get(), Y_TRUE, pImage->get());
}

// Sets up the info and image by hand instead of through Decode, because the colour table must be
// in the info before the pixels are read.
TEST(BmpPixels, OneBitRowsAndThePalette) {
  Ref info, image;
  MakeInfo({8, 2, 1}, &info);
  BmpInfo* p = BmpInfoOfUnchecked(info.get());
  p->ColorsUsed = 2;
  Y_ASSERT_OK(YMemoryAllocate(8, reinterpret_cast<void**>(&p->pPalette)));
  p->paletteSize = 8;
  // Two entries of four bytes each. The image palette holds three bytes per entry, so the fourth
  // byte of each is dropped and 8 bytes become 6.
  const YUInt8 table[8] = {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0};
  std::memcpy(p->pPalette, table, 8);
  Y_ASSERT_OK(YImageCreate(ypfRgb8UIndexed1, 8, 2, 0, 0, image.out()));
  // Eight 1-bit pixels fill one byte, and three padding bytes complete the 4-byte row.
  MemoryReader reader({0xF0, 0, 0, 0, 0x0F, 0, 0, 0});
  Y_ASSERT_OK(YBmpReadPixels(reader.get(), info.get(), Y_TRUE, image.get()));
  EXPECT_EQ(Bytes({0x0F}), Row(image.get(), 0, 1));  // bottom-up: the first file row is the last image row
  EXPECT_EQ(Bytes({0xF0}), Row(image.get(), 1, 1));
  const YUInt8* palette = ymedia::ImagePalettePtr(image.get());
  EXPECT_EQ(Bytes({0, 0, 0, 255, 255, 255}), Bytes(palette, palette + 6));
}

TEST(BmpPixels, TwentyFourBitsAndRowOrder) {
  Ref bottomUp, topDown, infoA, infoB;
  // The file stores blue, green, red, so 10 20 30 must appear in the image as 30 20 10.
  const Bytes data = {0x10, 0x20, 0x30, 0, 0x01, 0x02, 0x03};  // the last row without padding
  Y_ASSERT_OK(Decode({1, 2, 24}, data, &bottomUp, &infoA));
  EXPECT_EQ(Bytes({0x30, 0x20, 0x10}), Row(bottomUp.get(), 1, 3));
  EXPECT_EQ(Bytes({0x03, 0x02, 0x01}), Row(bottomUp.get(), 0, 3));
  InfoLayout layout{1, 2, 24};
  layout.recording = bmprTopDown;
  Y_ASSERT_OK(Decode(layout, data, &topDown, &infoB));
  EXPECT_EQ(Bytes({0x30, 0x20, 0x10}), Row(topDown.get(), 0, 3));

  Ref shortImage, shortInfo;
  // Without its last byte the second row has only two of its three pixel bytes. Missing padding is
  // accepted, but missing pixel data is an error.
  EXPECT_EQ(Y_E_END_OF_STREAM, Decode({1, 2, 24}, Bytes(data.begin(), data.end() - 1), &shortImage, &shortInfo));
  ycore::ErrorClearLast();
}

TEST(BmpPixels, BitFieldWords) {
  // Expected samples agree with widening a field by repeating its top bits: 5-bit 16 gives 128 + 4
  // = 132, and 10-bit 512 gives 32768 + 32 = 32800. Alpha is inverted on reading, so 0x80 becomes
  // 255 - 128 = 127. A colour whose mask is zero reads as 0.
  struct Case { const char* name; InfoLayout layout; Bytes word; std::vector<YUInt32> samples; } cases[] = {
      {"555 white", {1, 1, 16, bmpcBitFields, bmprBottomUp, 0x7C00, 0x03E0, 0x1F}, {0xFF, 0x7F}, {255, 255, 255}},
      {"555 blue 1", {1, 1, 16, bmpcBitFields, bmprBottomUp, 0x7C00, 0x03E0, 0x1F}, {0x01, 0x00}, {0, 0, 8}},
      {"555 blue 16", {1, 1, 16, bmpcBitFields, bmprBottomUp, 0x7C00, 0x03E0, 0x1F}, {0x10, 0x00}, {0, 0, 132}},
      {"565 green 1", {1, 1, 16, bmpcBitFields, bmprBottomUp, 0xF800, 0x07E0, 0x1F}, {0x20, 0x00}, {0, 4, 0}},
      {"alpha byte FF", {1, 1, 32, bmpcBitFields, bmprBottomUp, 0xFF0000, 0xFF00, 0xFF, 0xFF000000u},
       {3, 2, 1, 0xFF}, {1, 2, 3, 0}},
      {"alpha byte 0", {1, 1, 32, bmpcBitFields, bmprBottomUp, 0xFF0000, 0xFF00, 0xFF, 0xFF000000u},
       {3, 2, 1, 0}, {1, 2, 3, 255}},
      {"alpha byte 80", {1, 1, 32, bmpcBitFields, bmprBottomUp, 0xFF0000, 0xFF00, 0xFF, 0xFF000000u},
       {3, 2, 1, 0x80}, {1, 2, 3, 127}},
      {"10 bits: 1023 and 512", {1, 1, 32, bmpcBitFields, bmprBottomUp, 0x3FF00000, 0xFFC00, 0x3FF},
       {0x00, 0x00, 0xF0, 0x3F}, {65535, 0, 0}},
      {"10 bits: 512", {1, 1, 32, bmpcBitFields, bmprBottomUp, 0x3FF00000, 0xFFC00, 0x3FF},
       {0x00, 0x02, 0x00, 0x00}, {0, 0, 32800}},
      {"empty colour mask", {1, 1, 16, bmpcBitFields, bmprBottomUp, 0xF800, 0x07E0, 0}, {0xFF, 0xFF},
       {255, 255, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ref image, info;
    Y_ASSERT_OK(Decode(c.layout, c.word, &image, &info));
    const YUInt8* p = ymedia::ImagePlanePtr(image.get(), 0);
    // The 10-bit masks decode to 16-bit channels, so the index i counts samples, not bytes.
    const bool wide = ymedia::BitsPerChannel(ymedia::ImageFormatOf(image.get())) == 16;
    for (size_t i = 0; i < c.samples.size(); ++i) {
      YUInt32 v = p[i];
      if (wide) {
        YUInt16 w = 0;
        std::memcpy(&w, p + 2 * i, 2);
        v = w;
      }
      EXPECT_EQ(c.samples[i], v) << "sample " << i;
    }
  }
}

struct RleCase {
  const char* name;
  YUInt32 width, height, bits;
  Bytes data;
  // These are packed bytes, so a 4-bit row holds two pixels in each.
  std::vector<Bytes> rows;  // image rows, top first
};

TEST(BmpPixels, RunLengthVectors) {
  // Pairs are a count and a value; a zero count starts an escape: 0 ends the line, 1 ends the
  // image, 2 is a delta, and 3 or more a literal run padded to an even length. In the first case 3
  // 5 fills the bottom row, 0 0 moves up and 2 7 starts the top row. Pixels never written stay 0.
  // After a run that exactly fills a row, the end of line must not skip another row. A delta of 9
  // in a row of 4 goes to the start of the next row, not two rows on.
  const RleCase cases[] = {
      {"runs and end of line", 4, 2, 8, {3, 5, 0, 0, 2, 7, 0, 1}, {{7, 7, 0, 0}, {5, 5, 5, 0}}},
      {"a run that fills the row wraps once", 4, 2, 8, {4, 9, 0, 0, 1, 6, 0, 1}, {{6, 0, 0, 0}, {9, 9, 9, 9}}},
      {"end of line at the start", 4, 2, 8, {0, 0, 1, 6, 0, 1}, {{6, 0, 0, 0}, {0, 0, 0, 0}}},
      {"two ends of line", 4, 3, 8, {0, 0, 0, 0, 1, 6}, {{6, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
      {"delta", 4, 2, 8, {0, 2, 2, 1, 1, 3, 0, 1}, {{0, 0, 3, 0}, {0, 0, 0, 0}}},
      {"absolute run with padding", 4, 1, 8, {0, 3, 1, 2, 3, 0, 1, 4}, {{1, 2, 3, 4}}},
      {"data ending early", 4, 2, 8, {2, 5}, {{0, 0, 0, 0}, {5, 5, 0, 0}}},
      {"rle4 absolute", 4, 1, 4, {0, 3, 0x12, 0x30, 1, 0xF0}, {{0x12, 0x3F}}},
      {"rle4 encoded", 6, 1, 4, {5, 0xAB}, {{0xAB, 0xAB, 0xA0}}},
      {"rle24 encoded", 2, 1, 24, {2, 1, 2, 3}, {{3, 2, 1, 3, 2, 1}}},
      {"delta past the row", 4, 3, 8, {0, 2, 9, 0, 1, 8}, {{0, 0, 0, 0}, {8, 0, 0, 0}, {0, 0, 0, 0}}},
      {"delta past the bottom ends", 2, 2, 8, {0, 2, 0, 200, 1, 8}, {{0, 0}, {0, 0}}},
  };
  for (const RleCase& c : cases) {
    SCOPED_TRACE(c.name);
    Ref image, info;
    InfoLayout layout{c.width, c.height, c.bits};
    layout.compression = c.bits == 8 ? bmpcRle8 : c.bits == 4 ? bmpcRle4 : bmpcRle24;
    // The encoded length, not stride times height: the case that ends early has 2 bytes, where the
    // default would give 8.
    layout.size = static_cast<YUInt32>(c.data.size());
    Y_ASSERT_OK(Decode(layout, c.data, &image, &info));
    for (YUInt32 y = 0; y < c.height; ++y) EXPECT_EQ(c.rows[y], Row(image.get(), y, c.rows[y].size())) << "row " << y;
  }
}

TEST(BmpPixels, CompressionsWithoutDecoder) {
  // A depth of 8 still yields a pixel format and an image, so the error comes from YBmpReadPixels
  // itself.
  for (BmpCompression compression : {bmpcHuffman1D, bmpcJpeg, bmpcPng}) {
    Ref image, info;
    InfoLayout layout{2, 2, 8};
    layout.compression = compression;
    EXPECT_EQ(Y_E_NOT_IMPLEMENTED, Decode(layout, Bytes(16, 0), &image, &info));
    ycore::ErrorClearLast();
  }
}

// Writes one image through the header builder and the pixel writer and
// returns the pixel bytes.
Bytes WritePixels(HYObject hImage, HYObject hInfo) {
  // YBmpBuildHeader supplies the size, stride, row buffer and conversion that YBmpWritePixels then
  // uses, so the two must run in this order. The row buffer and the conversion are released here
  // once the pixels are written.
  MemoryWriter writer;
  YUInt32 width = 0, height = 0;
  YSizeType stride = 0, imageSize = 0;
  YUInt8* pRow = nullptr;
  HYPixelFormatConversion hConversion = nullptr;
  Y_EXPECT_OK(YBmpBuildHeader(writer.get(), hImage, hInfo, Y_FALSE, &width, &height, &stride, &imageSize, &pRow,
                                  &hConversion));
  // Taken between the two calls, this length marks where the header ends and the pixels begin.
  const size_t headerBytes = writer.bytes().size();
  Y_EXPECT_OK(YBmpWritePixels(writer.get(), hInfo, width, height, stride, pRow, hConversion));
  YObjectUnref(reinterpret_cast<HYObject>(hConversion));
  YMemoryFree(pRow);
  const Bytes all = writer.bytes();
  return Bytes(all.begin() + static_cast<std::ptrdiff_t>(headerBytes), all.end());
}

TEST(BmpWritePixels, PackedAndPaddedRows) {
  Ref red, redInfo;
  bmptest::MakeImage(ypfRgb8U, 1, 1, {{255, 0, 0}}, &red);
  MakeInfo({1, 1, 24}, &redInfo);
  // Three pixel bytes in blue, green, red order and one byte of padding.
  EXPECT_EQ(Bytes({0, 0, 0xFF, 0}), WritePixels(red.get(), redInfo.get()));

  Ref alpha, alphaInfo;
  bmptest::MakeImage(ypfRgbA8U, 1, 1, {{1, 2, 3, 255}}, &alpha);
  MakeInfo({1, 1, 32, bmpcBitFields, bmprBottomUp, 0xFF0000, 0xFF00, 0xFF, 0xFF000000u}, &alphaInfo);
  // Alpha is inverted on writing as well, so an opaque 255 is stored as 0.
  EXPECT_EQ(Bytes({3, 2, 1, 0}), WritePixels(alpha.get(), alphaInfo.get()));

  Ref rgb, rgb565;
  bmptest::MakeImage(ypfRgb8U, 2, 1, {{255, 255, 255, 8, 4, 8}}, &rgb);
  MakeInfo({2, 1, 16, bmpcBitFields, bmprBottomUp, 0xF800, 0x07E0, 0x1F}, &rgb565);
  // The second pixel, 8 4 8, reduces to 1 in each field: 0x0800 + 0x0020 + 0x0001 = 0x0821, stored
  // low byte first as 21 08.
  EXPECT_EQ(Bytes({0xFF, 0xFF, 0x21, 0x08}), WritePixels(rgb.get(), rgb565.get()));

  // Rows go bottom first.
  Ref gray, grayInfo;
  bmptest::MakeImage(ypfRgb8UIndexed8, 2, 2, {{1, 2}, {3, 4}}, &gray);
  MakeInfo({2, 2, 8}, &grayInfo);
  // Each row has two index bytes and two bytes of padding.
  EXPECT_EQ(Bytes({3, 4, 0, 0, 1, 2, 0, 0}), WritePixels(gray.get(), grayInfo.get()));
}

TEST(BmpWritePixels, TenBitMasksKeepTheirSamples) {
  Ref image, info;
  // Narrowing keeps the top ten bits: 65535 >> 6 = 1023, 32800 >> 6 = 512 and 1040 >> 6 = 16.
  const YUInt16 samples[3] = {65535, 32800, 1040};
  Bytes row(6);
  std::memcpy(row.data(), samples, 6);
  bmptest::MakeImage(ypfRgb16U, 1, 1, {row}, &image);
  MakeInfo({1, 1, 32, bmpcBitFields, bmprBottomUp, 0x3FF00000, 0xFFC00, 0x3FF}, &info);
  const Bytes written = WritePixels(image.get(), info.get());
  // U32At does not check bounds, so a wrong length must stop the test here.
  ASSERT_EQ(4u, written.size());
  const YUInt32 word = bmptest::U32At(written, 0);
  EXPECT_EQ(1023u, (word >> 20) & 0x3FF);
  EXPECT_EQ(512u, (word >> 10) & 0x3FF);
  EXPECT_EQ(16u, word & 0x3FF);
}

}  // namespace

namespace {

TEST(BmpSwapRedBlue, BothFormsGiveTheSameBytes) {
  std::mt19937 random(99);
  // The widths run from an empty row through every length up to 69, so a form that works in blocks
  // also meets many different remainders.
  for (YUInt64 width = 0; width < 70; ++width) {
    SCOPED_TRACE(width);
    // The five bytes after the pixels are a guard: they must come through unchanged.
    Bytes row(3 * width + 5);
    for (YUInt8& b : row) b = static_cast<YUInt8>(random());
    Bytes expected = row;
    for (YUInt64 x = 0; x < width; ++x) std::swap(expected[3 * x], expected[3 * x + 2]);
    Bytes inPlace = row, scalar(row.size()), chosen(row.size()), forced(row.size());
    // Source and destination are the same buffer here; the calls below use separate ones.
    ymedia::BmpSwapRedBlueScalar(inPlace.data(), inPlace.data(), width);
    EXPECT_EQ(expected, inPlace);
    // Gives each output the same guard bytes as the source, so that comparing whole vectors also
    // catches a write past 3 * width.
    for (Bytes* pOut : {&scalar, &chosen, &forced}) std::copy(row.begin() + 3 * width, row.end(), pOut->begin() + 3 * width);
    ymedia::BmpSwapRedBlueScalar(scalar.data(), row.data(), width);
    ymedia::BmpSwapRedBlue(chosen.data(), row.data(), width);
    // The flag is global, so it is set for this one call and reset at once; otherwise the next
    // width's chosen result would also run with it set.
    ymedia::gForceScalarKernels = true;
    ymedia::BmpSwapRedBlue(forced.data(), row.data(), width);
    ymedia::gForceScalarKernels = false;
    EXPECT_EQ(expected, scalar);
    EXPECT_EQ(expected, chosen);
    EXPECT_EQ(expected, forced);
  }
}

}  // namespace
