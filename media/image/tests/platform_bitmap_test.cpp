// Tests of images and platform bitmaps, against the platform layer that is
// built (its own table on Linux, gdi32 under Wine): images to sections and
// back, device-dependent bitmaps, handles of other kinds and deleted ones,
// and BITMAPINFO blocks with separate and packed rows.
#include "media/image/image_private.h"

#include "core/runtime/tests/test_support.h"
#include "testing/shared.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<YUInt8>;

using ytest::Ref;

// A platform object, deleted at the end of the test.
struct Gdi {
  // It stays null until a platform call fills it in through its address, so a creation that fails
  // leaves the destructor nothing to delete.
  void* h = nullptr;
  ~Gdi() {
    if (h != nullptr) YPlatformDeleteObject(h);
  }
};

YUInt8* Pixels(HYObject hImage) {
  void* p = nullptr;
  Y_EXPECT_OK(YImageGetPixelsPtr(hImage, &p));
  return static_cast<YUInt8*>(p);
}

YSizeType Stride(HYObject hImage) { return ymedia::ImageStride(hImage); }

// Fills the image with bytes from a generator with a fixed seed, so each run compares the same
// pixels. Only the bytes that hold pixels are written; padding up to the stride is left as the
// image was created.
Ref RandomImage(YPixelFormat format, YUInt32 width, YUInt32 height, unsigned seed) {
  Ref image;
  Y_EXPECT_OK(YImageCreate(format, width, height, 0, 0, image.out()));
  std::mt19937 random(seed);
  // Bits are rounded up to whole bytes: 5 pixels of 24 bits give (120 + 7) / 8 = 15 bytes.
  const YSizeType rowBytes = (static_cast<YSizeType>(width) * ymedia::BitsPerPixel(format) + 7) / 8;
  for (YUInt32 y = 0; y < height; ++y) {
    for (YSizeType i = 0; i < rowBytes; ++i)
      Pixels(image.get())[y * Stride(image.get()) + i] = static_cast<YUInt8>(random());
  }
  return image;
}

// The returned pointer leads into the info object whose reference pHold receives, so the caller's
// Ref must outlive every use of the pointer.
const ymedia::BmpInfo* InfoOf(HYObject hImage, Ref* pHold) {
  Y_EXPECT_OK(YImageGetInfo(hImage, pHold->out()));
  return ymedia::BmpInfoOfUnchecked(pHold->get());
}

// The call a failed platform call names: the start of the external call
// stack on the last error's records.
std::string FailedCall() {
  ytest::Taken last;
  // Walks from the outermost error inwards and stops at the first record with an external call
  // stack. The result is that stack's first line with its line break. A text without a break gives
  // an empty string, because npos + 1 wraps to 0.
  for (HYError h = last.hError; h != nullptr; h = h->innerError) {
    if (h->externalCallStack != nullptr) {
      std::string text = ytest::Narrow(ytest::ShownTextW(h->externalCallStack));
      return text.substr(0, text.find('\n') + 1);
    }
  }
  return "";
}

// Sends 8-bit gray through a section and back. A section has no gray format, so the levels travel
// as indices into a 256-entry palette, and the image returns as indexed rather than gray.
TEST(PlatformBitmap, GrayImageBecomesAnIndexedSectionAndComesBackThroughItsPalette) {
  Ref gray = RandomImage(ypfGrayscale8U, 5, 3, 1);
  Gdi section;
  Y_ASSERT_OK(YImageToHBitmap(gray.get(), &section.h));
  ASSERT_NE(nullptr, section.h);
  YPlatformDibSection d;
  // 104 bytes is the full section record on a 64-bit platform. A plain bitmap would fill only the
  // shorter leading part, so the count also proves that the handle is a section.
  ASSERT_EQ(104, YPlatformGetObjectW(section.h, sizeof d, &d));
  EXPECT_EQ(8, d.bitmap.bitsPerPixel);
  EXPECT_EQ(5, d.bitmap.width);
  EXPECT_EQ(3, d.bitmap.height);
  // Section rows are padded to a multiple of 4 bytes, so 5 pixels of one byte take 8.
  EXPECT_EQ(8, d.bitmap.widthBytes);
  EXPECT_EQ(3, d.header.height);  // positive: rows bottom-up
  EXPECT_EQ(256u, d.header.clrUsed);
  // The section's rows are the image's, bottom row first.
  const auto* pBits = static_cast<const YUInt8*>(d.bitmap.pBits);
  // Image row 0 is found at offset 16 of the section and image row 2 at offset 0. Only the 5 pixel
  // bytes are compared, not the 3 of padding.
  for (YUInt32 y = 0; y < 3; ++y) {
    EXPECT_EQ(0, std::memcmp(pBits + (2 - y) * 8, Pixels(gray.get()) + y * Stride(gray.get()), 5)) << y;
  }

  Ref back;
  Y_ASSERT_OK(YImageCreateFromHBitmap(section.h, 0, back.out()));
  EXPECT_EQ(ypfRgb8UIndexed8, ymedia::ImageFormatOf(back.get()));
  YInt32 length = 0;
  Y_ASSERT_OK(YImageGetPaletteLength(back.get(), &length));
  ASSERT_EQ(256, length);
  void* pPalette = nullptr;
  Y_ASSERT_OK(YImageGetPalettePtr(back.get(), &pPalette));
  // Entry i must be the gray (i, i, i). Only then does an index equal the gray level, which lets
  // the next loop compare indices directly with the source bytes.
  for (int i = 0; i < 256; ++i) {
    const YUInt8* entry = static_cast<const YUInt8*>(pPalette) + 3 * i;
    EXPECT_TRUE(entry[0] == i && entry[1] == i && entry[2] == i) << i;
  }
  for (YUInt32 y = 0; y < 3; ++y) {
    EXPECT_EQ(0,
              std::memcmp(Pixels(back.get()) + y * Stride(back.get()), Pixels(gray.get()) + y * Stride(gray.get()), 5))
        << y;
  }
  Ref info;
  const ymedia::BmpInfo* pInfo = InfoOf(back.get(), &info);
  EXPECT_EQ("BMP_Info", ytest::Narrow(YObjectGetTypeNoRef(info.get())->name));
  EXPECT_EQ(bmpvThree, pInfo->Version);
  EXPECT_EQ(bmprBottomUp, pInfo->Recording);
  EXPECT_EQ(256u, pInfo->ColorsUsed);
}

TEST(PlatformBitmap, ColourImagesKeepTheirPixelsThroughASection) {
  struct Case {
    YPixelFormat format;
    YUInt16 bits;   // the section's
    // Rows rounded up to 4 bytes: 5 x 3 = 15 becomes 16, and 5 x 4 = 20 stays 20.
    YInt32 widthBytes;
  };
  for (const Case& c : {Case{ypfRgb8U, 24, 16}, Case{ypfRgbA8U, 32, 20}}) {
    SCOPED_TRACE(c.bits);
    Ref image = RandomImage(c.format, 5, 4, 7);
    Gdi section;
    Y_ASSERT_OK(YImageToHBitmap(image.get(), &section.h));
    YPlatformDibSection d;
    ASSERT_EQ(104, YPlatformGetObjectW(section.h, sizeof d, &d));
    EXPECT_EQ(c.bits, d.bitmap.bitsPerPixel);
    EXPECT_EQ(c.widthBytes, d.bitmap.widthBytes);
    Ref back;
    Y_ASSERT_OK(YImageCreateFromHBitmap(section.h, 0, back.out()));
    // The section's record has no alpha mask: colour comes back, alpha does not.
    ASSERT_EQ(ypfRgb8U, ymedia::ImageFormatOf(back.get()));
    // The source steps by its own pixel size, 3 or 4 bytes, while the image read back steps by 3
    // in both cases.
    const YInt32 size = ymedia::PixelSize(c.format);
    for (YUInt32 y = 0; y < 4; ++y) {
      for (YUInt32 x = 0; x < 5; ++x) {
        const YUInt8* p = Pixels(image.get()) + y * Stride(image.get()) + size * x;
        const YUInt8* q = Pixels(back.get()) + y * Stride(back.get()) + 3 * x;
        EXPECT_TRUE(p[0] == q[0] && p[1] == q[1] && p[2] == q[2]) << x << ", " << y;
      }
    }
    Ref info;
    EXPECT_EQ(0u, InfoOf(back.get(), &info)->ColorsUsed);
  }
}

TEST(PlatformBitmap, DeviceDependentBitmapsReadTopDownWithDefaultMasks) {
  // 3 x 2 pixels, rows top-down: 32-bit B, G, R, X and 16-bit 5-6-5.
  const Bytes bits32 = {0x10, 0x20, 0x30, 0, 0x11, 0x21, 0x31, 0, 0x12, 0x22, 0x32, 0,
                        0x40, 0x50, 0x60, 0, 0x41, 0x51, 0x61, 0, 0x42, 0x52, 0x62, 0};
  Gdi bitmap32;
  // Unlike a section, this bitmap is created from rows given top first, so the loop below compares
  // row y with row y, without a flip.
  bitmap32.h = YPlatformCreateBitmap(3, 2, 1, 32, bits32.data());
  ASSERT_NE(nullptr, bitmap32.h);
  Ref image;
  Y_ASSERT_OK(YImageCreateFromHBitmap(bitmap32.h, 0, image.out()));
  ASSERT_EQ(ypfRgb8U, ymedia::ImageFormatOf(image.get()));
  for (YUInt32 y = 0; y < 2; ++y) {
    for (YUInt32 x = 0; x < 3; ++x) {
      const YUInt8* p = Pixels(image.get()) + y * Stride(image.get()) + 3 * x;
      // Rows are 3 x 4 = 12 bytes apart. The first pixel is stored as 0x10, 0x20, 0x30 with blue
      // first, so the image must hold 0x30, 0x20, 0x10.
      const YUInt8* b = bits32.data() + 12 * y + 4 * x;
      EXPECT_TRUE(p[0] == b[2] && p[1] == b[1] && p[2] == b[0]) << x << ", " << y;
    }
  }
  Ref info;
  const ymedia::BmpInfo* pInfo = InfoOf(image.get(), &info);
  EXPECT_EQ(bmpvNone, pInfo->Version);
  EXPECT_EQ(bmprTopDown, pInfo->Recording);
  EXPECT_EQ(12u, pInfo->Stride);
  // The masks apply to the pixel as a little-endian number: bytes 0x10, 0x20, 0x30, 0 read as
  // 0x00302010, and 0xFF0000 picks the red 0x30.
  EXPECT_EQ(0xFF0000u, pInfo->RedMask);
  EXPECT_EQ(0xFF00u, pInfo->GreenMask);
  EXPECT_EQ(0xFFu, pInfo->BlueMask);

  // 16 bits: pure red, green and blue at full scale, then black.
  const YUInt16 pixels16[] = {0xF800, 0x07E0, 0x001F, 0x0000, 0xFFFF, 0x0000};
  Gdi bitmap16;
  bitmap16.h = YPlatformCreateBitmap(3, 2, 1, 16, pixels16);
  ASSERT_NE(nullptr, bitmap16.h);
  Ref image16;
  Y_ASSERT_OK(YImageCreateFromHBitmap(bitmap16.h, 0, image16.out()));
  Ref info16;
  const ymedia::BmpInfo* pInfo16 = InfoOf(image16.get(), &info16);
  EXPECT_EQ(0xF800u, pInfo16->RedMask);
  EXPECT_EQ(0x07E0u, pInfo16->GreenMask);
  EXPECT_EQ(0x001Fu, pInfo16->BlueMask);
  // Rows of a device-dependent bitmap are aligned to 2 bytes, so 3 pixels of 16 bits take 6 bytes;
  // a section would pad them to 8.
  EXPECT_EQ(6u, pInfo16->Stride);
  const YUInt8* row = Pixels(image16.get());
  // Each field is stretched to the full byte range: 31 of 31 in red or blue and 63 of 63 in green
  // all become 255.
  EXPECT_EQ((Bytes{255, 0, 0, 0, 255, 0, 0, 0, 255}), Bytes(row, row + 9));
}

TEST(PlatformBitmap, HandlesItCannotReadAreRefused) {
  Gdi bitmap8, bitmap4, brush;
  bitmap8.h = YPlatformCreateBitmap(4, 4, 1, 8, nullptr);
  bitmap4.h = YPlatformCreateBitmap(4, 4, 1, 4, nullptr);
  brush.h = YPlatformCreateSolidBrush(0x123456);
  ASSERT_TRUE(bitmap8.h != nullptr && bitmap4.h != nullptr && brush.h != nullptr);
  HYObject hImage = nullptr;
  void* hNoBitmap = nullptr;
  // The "no result" case passes a brush, which would itself be refused, and still expects the
  // phImage error: arguments are checked before the handle is examined.
  ytest::ExpectErrors({
      {"8-bit bitmap", [&] { return YImageCreateFromHBitmap(bitmap8.h, 0, &hImage); }, Y_E_NOT_SUPPORTED,
       u"Retreival of BITMAP palette is not supported", nullptr},
      {"4-bit bitmap", [&] { return YImageCreateFromHBitmap(bitmap4.h, 0, &hImage); }, Y_E_NOT_SUPPORTED,
       u"Retreival of BITMAP palette is not supported", nullptr},
      {"brush", [&] { return YImageCreateFromHBitmap(brush.h, 0, &hImage); }, Y_E_NOT_SUPPORTED,
       u"Unknown GDI object info size", nullptr},
      {"no bitmap", [&] { return YImageCreateFromHBitmap(hNoBitmap, 0, &hImage); }, Y_E_ARGUMENT_NULL,
       u"hBitmap is NULL", u"hBitmap"},
      {"no result", [&] { return YImageCreateFromHBitmap(brush.h, 0, nullptr); }, Y_E_ARGUMENT_NULL,
       u"phImage is NULL", u"phImage"},
      {"no image", [&] { return YImageToHBitmap(nullptr, &hNoBitmap); }, Y_E_ARGUMENT_NULL, u"hImage is NULL",
       u"hImage"},
  });
  Ref image = RandomImage(ypfGrayscale8U, 2, 2, 3);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YImageToHBitmap(image.get(), nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phBitmap is NULL", u"phBitmap");
  EXPECT_EQ(nullptr, hImage);

  // A deleted section: the object query fails and names itself.
  void* hGone = nullptr;
  // A bare handle rather than a Gdi, because the test deletes the section itself and the
  // destructor would delete it a second time.
  Y_ASSERT_OK(YImageToHBitmap(image.get(), &hGone));
  ASSERT_NE(0, YPlatformDeleteObject(hGone));
  // Clears what the earlier refusals left behind, so that FailedCall reads only the records of the
  // next call.
  ycore::ErrorClearLast();
  // Errors are negative codes. The exact one is left open here, and the failing platform call is
  // checked by name instead.
  EXPECT_GT(0, YImageCreateFromHBitmap(hGone, 0, &hImage));
  EXPECT_EQ("   at GetObjectW\r\n", FailedCall());
  EXPECT_EQ(nullptr, hImage);
}

// Reading an indexed section needs its colour table, which is fetched by selecting the section
// into a device context. The test occupies the section with its own context, expects that step to
// fail, then releases it and reads it successfully.
TEST(PlatformBitmap, ASectionHeldByAnotherContextCannotGiveItsColours) {
  Ref gray = RandomImage(ypfGrayscale8U, 4, 2, 5);
  Gdi section;
  Y_ASSERT_OK(YImageToHBitmap(gray.get(), &section.h));
  void* hdc = YPlatformCreateCompatibleDC(nullptr);
  ASSERT_NE(nullptr, hdc);
  void* hPrevious = YPlatformSelectObject(hdc, section.h);
  ASSERT_NE(nullptr, hPrevious);
  // A bitmap is selected into one context at a time: the colour table's
  // context cannot take it.
  HYObject hImage = nullptr;
  ycore::ErrorClearLast();
  EXPECT_GT(0, YImageCreateFromHBitmap(section.h, 0, &hImage));
  EXPECT_EQ("   at SelectObject\r\n", FailedCall());
  EXPECT_EQ(nullptr, hImage);
  // Selecting the previous bitmap back returns the section, which proves that the failed read left
  // it in this context. It has to happen before the context is deleted and before the section can
  // be read again or deleted.
  EXPECT_EQ(section.h, YPlatformSelectObject(hdc, hPrevious));
  EXPECT_NE(0, YPlatformDeleteDC(hdc));
  Ref back;
  Y_EXPECT_OK(YImageCreateFromHBitmap(section.h, 0, back.out()));
}

// A BITMAPINFO block: a header of 40 bytes (or 12), the colour table, and
// optionally the rows after it.
struct Block {
  Bytes bytes;
  // Appends the low byte first, as the block's format demands, whatever the byte order of the
  // host.
  void U16(YUInt16 v) { bytes.insert(bytes.end(), {YUInt8(v), YUInt8(v >> 8)}); }
  void U32(YUInt32 v) { bytes.insert(bytes.end(), {YUInt8(v), YUInt8(v >> 8), YUInt8(v >> 16), YUInt8(v >> 24)}); }
};

// Writes the fields in their fixed order, 40 bytes in total. A negative height marks rows stored
// top first; the cast keeps its bit pattern, so -2 is written as 0xFFFFFFFE. With colours at 0, an
// indexed block has the full table for its depth, 256 entries for 8 bits.
Block InfoHeader(YInt32 width, YInt32 height, YUInt16 bits, YUInt32 compression, YUInt32 size, YUInt32 colours) {
  Block b;
  b.U32(40);
  b.U32(static_cast<YUInt32>(width));
  b.U32(static_cast<YUInt32>(height));
  b.U16(1);
  b.U16(bits);
  b.U32(compression);
  b.U32(size);
  b.U32(19685);  // 500 dpi
  b.U32(19685);
  b.U32(colours);
  b.U32(0);
  return b;
}

TEST(PlatformBitmap, PackedBlocksReadTheRowsAfterTheColourTable) {
  Block b = InfoHeader(6, 3, 8, 0, 0, 0);
  // Entries are stored as blue, green, red and a reserved byte. Entry 20 is 235, 20, 10, 0 and
  // must come back as red 10, green 20, blue 235.
  for (int i = 0; i < 256; ++i) b.bytes.insert(b.bytes.end(), {YUInt8(255 - i), YUInt8(i), YUInt8(i / 2), 0});
  // 40 bytes of header and 256 x 4 of colours put the rows at 1064.
  const size_t rowsAt = b.bytes.size();
  for (int y = 0; y < 3; ++y) {  // bottom-up rows of 8 bytes, index 10 y + x
    // Six pixels are padded to 8 bytes; 0xEE lies outside the index range 0 to 25, so padding
    // taken for a pixel would show.
    for (int x = 0; x < 8; ++x) b.bytes.push_back(static_cast<YUInt8>(x < 6 ? 10 * y + x : 0xEE));
  }
  Ref image;
  // With no pointer to separate bits, the rows are looked for inside the block, and the block's
  // size has to cover them.
  Y_ASSERT_OK(YImageCreateFromBitmapInfo(b.bytes.data(), b.bytes.size(), nullptr, 0, 0, image.out()));
  ASSERT_EQ(ypfRgb8UIndexed8, ymedia::ImageFormatOf(image.get()));
  for (YUInt32 y = 0; y < 3; ++y) {
    // The last row stored is the image's first, so image row 0 holds 20 to 25.
    for (YUInt32 x = 0; x < 6; ++x) EXPECT_EQ(10 * (2 - y) + x, Pixels(image.get())[y * Stride(image.get()) + x]);
  }
  void* pPalette = nullptr;
  Y_ASSERT_OK(YImageGetPalettePtr(image.get(), &pPalette));
  const YUInt8* entry = static_cast<const YUInt8*>(pPalette) + 3 * 20;  // red, green, blue
  EXPECT_TRUE(entry[0] == 10 && entry[1] == 20 && entry[2] == 235);
  YSingle horz = 0;
  Y_ASSERT_OK(YImageGetHorzResolution(image.get(), &horz));
  // 19685 pixels per metre times 0.0254 is 499.999, which is outside the tolerance of this
  // comparison, so an unrounded product would not pass.
  EXPECT_FLOAT_EQ(500.0f, horz);

  // The same block ending inside the rows: refused before the image is made.
  HYObject hImage = nullptr;
  // The rows need 3 x 8 = 24 bytes; 17 cover two of them and one byte of the third.
  EXPECT_EQ(Y_E_END_OF_STREAM, YImageCreateFromBitmapInfo(b.bytes.data(), rowsAt + 17, nullptr, 0, 0, &hImage));
  EXPECT_EQ(nullptr, hImage);
  ycore::ErrorClearLast();
}

TEST(PlatformBitmap, BlocksWithSeparateBits) {
  // A 12-byte header with 3-byte colour entries, 4 bits per pixel.
  Block core;
  // This older header holds only its size and four 16-bit fields: width, height, planes and bits
  // per pixel. Its colour entries have no reserved byte.
  core.U32(12);
  core.U16(3);
  core.U16(2);
  core.U16(1);
  core.U16(4);
  for (int i = 0; i < 16; ++i) core.bytes.insert(core.bytes.end(), {YUInt8(i), YUInt8(16 * i), YUInt8(200)});
  // Three pixels of 4 bits fill a byte and a half, and each row is padded to 4 bytes.
  const Bytes bits4 = {0x01, 0x20, 0, 0, 0xFE, 0xD0, 0, 0};  // bottom row first
  Ref image4;
  Y_ASSERT_OK(YImageCreateFromBitmapInfo(core.bytes.data(), core.bytes.size(), bits4.data(), bits4.size(), 0,
                                             image4.out()));
  ASSERT_EQ(ypfRgb8UIndexed4, ymedia::ImageFormatOf(image4.get()));
  EXPECT_EQ(0xFE, Pixels(image4.get())[0]);
  // The third pixel is the high half of this byte. The low half lies past the image's width, so it
  // is masked out.
  EXPECT_EQ(0xD0, Pixels(image4.get())[1] & 0xF0);
  EXPECT_EQ(0x01, Pixels(image4.get())[Stride(image4.get())]);
  void* pPalette = nullptr;
  Y_ASSERT_OK(YImageGetPalettePtr(image4.get(), &pPalette));
  // Entry 5 is stored blue first as 5, 80, 200 and is expected as red 200, green 80, blue 5.
  const YUInt8* entry = static_cast<const YUInt8*>(pPalette) + 3 * 5;
  EXPECT_TRUE(entry[0] == 200 && entry[1] == 80 && entry[2] == 5);
  Ref info;
  EXPECT_EQ(bmpvTwo, InfoOf(image4.get(), &info)->Version);

  // 24 bits, top-down, the bits apart from the header.
  Block header = InfoHeader(2, -2, 24, 0, 0, 0);
  const Bytes bits24 = {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0};
  Ref image24;
  Y_ASSERT_OK(YImageCreateFromBitmapInfo(header.bytes.data(), header.bytes.size(), bits24.data(), bits24.size(),
                                             0, image24.out()));
  const YUInt8* row0 = Pixels(image24.get());
  const YUInt8* row1 = row0 + Stride(image24.get());
  EXPECT_EQ((Bytes{3, 2, 1, 6, 5, 4}), Bytes(row0, row0 + 6));
  EXPECT_EQ((Bytes{9, 8, 7, 12, 11, 10}), Bytes(row1, row1 + 6));

  // 16-bit bit fields: the three masks right after the 40-byte header.
  Block fields = InfoHeader(3, 1, 16, 3, 0, 0);
  for (YUInt32 mask : {0xF800u, 0x07E0u, 0x001Fu}) fields.U32(mask);
  // The fourth value is padding: 3 pixels take 6 bytes, and the row is 8 long.
  const YUInt16 bits16[] = {0xF800, 0x07E0, 0x001F, 0};
  Ref image16;
  Y_ASSERT_OK(YImageCreateFromBitmapInfo(fields.bytes.data(), fields.bytes.size(), bits16, sizeof bits16, 0,
                                             image16.out()));
  const YUInt8* row = Pixels(image16.get());
  EXPECT_EQ((Bytes{255, 0, 0, 0, 255, 0, 0, 0, 255}), Bytes(row, row + 9));
}

TEST(PlatformBitmap, BlocksAreRefusedInTheOrderOfTheirChecks) {
  Block header = InfoHeader(2, 2, 24, 0, 0, 0);
  // Run-length rows cannot bound the image: a huge one meets the decoding limit.
  Block huge = InfoHeader(60000, 60000, 8, 1, 2, 0);
  // Adds the colour table of 256 x 4 bytes. No row data follows it, yet the expected error is the
  // decoding limit, so that check comes before any complaint about missing rows.
  huge.bytes.resize(huge.bytes.size() + 1024, 0);
  // Compression 4 marks an embedded JPEG stream, for which the last case expects "not
  // implemented".
  Block jpeg = InfoHeader(2, 2, 0, 4, 10, 0);
  jpeg.U32(0);  // the one colour entry a header of 0 bits per pixel counts
  const Bytes some(64, 0);
  HYObject hImage = nullptr;
  // Several cases have more than one fault, and the expected error shows which check runs first.
  // "No block" also lacks its bits, but pBitmapInfo is named. "No bits" and "no result" pass a
  // block of 3 bytes, too short for a header, but the null pointer is reported.
  ytest::ExpectErrors({
      {"no block", [&] { return YImageCreateFromBitmapInfo(nullptr, 40, nullptr, 10, 0, &hImage); },
       Y_E_ARGUMENT_NULL, u"pBitmapInfo is NULL", u"pBitmapInfo"},
      {"no bits", [&] { return YImageCreateFromBitmapInfo(some.data(), 3, nullptr, 10, 0, &hImage); },
       Y_E_ARGUMENT_NULL, u"pBits is NULL", u"pBits"},
      {"no result", [&] { return YImageCreateFromBitmapInfo(some.data(), 3, nullptr, 0, 0, nullptr); },
       Y_E_ARGUMENT_NULL, u"phImage is NULL", u"phImage"},
      {"rows short", [&] {
         // Two rows of 2 x 3 bytes, padded to 8, need 16 bytes; 13 end inside the second row.
         return YImageCreateFromBitmapInfo(header.bytes.data(), header.bytes.size(), some.data(), 13, 0, &hImage);
       }, Y_E_END_OF_STREAM, nullptr, nullptr},
      {"decoding limit", [&] {
         return YImageCreateFromBitmapInfo(huge.bytes.data(), huge.bytes.size(), nullptr, 0, 0, &hImage);
       }, Y_E_NOT_SUPPORTED, u"Image dimensions exceed the decoding limit", nullptr},
      {"no decoder", [&] {
         return YImageCreateFromBitmapInfo(jpeg.bytes.data(), jpeg.bytes.size(), some.data(), some.size(), 0, &hImage);
       }, Y_E_NOT_IMPLEMENTED, nullptr, nullptr},
  });
  // All the cases that pass hImage share it, so this one check shows that none of the refusals
  // left an image behind.
  EXPECT_EQ(nullptr, hImage);
}

}  // namespace
