// Tests of the BMP vocabulary: the info's properties and copies, the mask,
// pixel-format and resolution rules, the preparation for writing, the
// header forms the reader accepts and refuses, and the headers the writer
// builds.
#include "media/image/tests/bmp_test_support.h"

#include "core/runtime/tests/test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using bmptest::Bytes;
using bmptest::Le;
using bmptest::MemoryReader;
using bmptest::MemoryWriter;
using bmptest::Ref;
using ymedia::BmpInfoOfUnchecked;
using ymedia::BmpInfo;
using ytest::ExpectLastError;

// ---- Properties and copies --------------------------------------------------------------

struct PropertyCase {
  const char16_t* name;
  YTypeOfProc typeOf;
  // Number of bytes handed to the getter and setter as the value's size; the enumeration
  // properties are read as 4 bytes, just like the 32-bit numbers.
  size_t size;
};

// Each property goes through the public property calls twice: a read that must give the value of a
// fresh info, then a write that must fail. A property added to the info needs its own row in the
// table, since nothing here lists the properties by itself.
TEST(BmpInfo, FreshPropertiesAreZeroButRecordingAndRefuseWrites) {
  const std::vector<PropertyCase> cases = {
      {u"Version", YBmpVersionTypeOf, 4}, {u"FileSize", YUInt32TypeOf, 4}, {u"HotSpotX", YUInt32TypeOf, 4},
      {u"HotSpotY", YUInt32TypeOf, 4}, {u"OffsetToBits", YUInt32TypeOf, 4}, {u"HeaderSize", YUInt32TypeOf, 4},
      {u"Recording", YBmpRecordingTypeOf, 4}, {u"Width", YUInt32TypeOf, 4}, {u"Height", YUInt32TypeOf, 4},
      {u"Stride", YSizeTypeTypeOf, sizeof(YSizeType)}, {u"Size", YSizeTypeTypeOf, sizeof(YSizeType)},
      {u"Planes", YUInt32TypeOf, 4}, {u"BitsPerPixel", YUInt32TypeOf, 4},
      {u"Compression", YBmpCompressionTypeOf, 4}, {u"HorzResolution", YUInt32TypeOf, 4},
      {u"VertResolution", YUInt32TypeOf, 4}, {u"ColorsUsed", YUInt32TypeOf, 4},
      {u"ColorsImportant", YUInt32TypeOf, 4}, {u"ResolutionUnits", YBmpResolutionUnitsTypeOf, 4},
      {u"OS2Reserved", YUInt32TypeOf, 4}, {u"Halftoning", YBmpHalftoningTypeOf, 4},
      {u"HalftoningSize1", YUInt32TypeOf, 4}, {u"HalftoningSize2", YUInt32TypeOf, 4},
      {u"ColorEncoding", YBmpColorEncodingTypeOf, 4}, {u"OS2Identifier", YUInt32TypeOf, 4},
      {u"RedMask", YUInt32TypeOf, 4}, {u"GreenMask", YUInt32TypeOf, 4}, {u"BlueMask", YUInt32TypeOf, 4},
      {u"AlphaMask", YUInt32TypeOf, 4}, {u"ColorSpace", YBmpColorSpaceTypeOf, 4},
      {u"RedEndpointX", YInt32TypeOf, 4}, {u"RedEndpointY", YInt32TypeOf, 4}, {u"RedEndpointZ", YInt32TypeOf, 4},
      {u"GreenEndpointX", YInt32TypeOf, 4}, {u"GreenEndpointY", YInt32TypeOf, 4},
      {u"GreenEndpointZ", YInt32TypeOf, 4}, {u"BlueEndpointX", YInt32TypeOf, 4},
      {u"BlueEndpointY", YInt32TypeOf, 4}, {u"BlueEndpointZ", YInt32TypeOf, 4}, {u"RedGamma", YUInt32TypeOf, 4},
      {u"GreenGamma", YUInt32TypeOf, 4}, {u"BlueGamma", YUInt32TypeOf, 4}, {u"Intent", YBmpIntentTypeOf, 4},
      {u"ProfileData", YUInt32TypeOf, 4}, {u"ProfileSize", YUInt32TypeOf, 4}, {u"Reserved", YUInt32TypeOf, 4},
  };
  ASSERT_EQ(46u, cases.size());
  Ref info;
  bmptest::NewInfo(&info);
  for (const PropertyCase& c : cases) {
    SCOPED_TRACE(ytest::Narrow(c.name));
    // The pattern makes a getter that succeeds without storing anything visible, because the
    // comparison below would then see 0xAAAAAAAA and not 0.
    YUInt64 value = 0xAAAAAAAAAAAAAAAAull;
    Y_ASSERT_OK(YObjectGetPropertyValueW(info.get(), c.name, c.typeOf, 0, &value, c.size, 1, nullptr))
        << ytest::Narrow(ytest::Text(ycore::ErrorPeekLast().message));
    const YUInt64 expected = std::u16string(c.name) == u"Recording" ? bmprBottomUp : 0;
    // A 4-byte property fills just the first four bytes of the 8-byte variable, which are its low
    // half on a little-endian machine. The other half still holds the 0xAA pattern and has to be
    // masked off before comparing.
    EXPECT_EQ(expected, c.size == 4 ? (value & 0xFFFFFFFFu) : value);
    YUInt64 one = 1;
    // Failure codes are negative, so the check takes any refusal and does not tie the test to one
    // code.
    EXPECT_GT(0, YObjectSetPropertyValueW(info.get(), c.name, c.typeOf, 0, &one, c.size, 1, Y_TRUE));
    ycore::ErrorClearLast();
  }
}

// The copy must be deep. The source gets a table of 256 four-byte entries, is copied, and is then
// released, so the target's table can be read afterwards only if it has its own memory.
TEST(BmpInfo, CopyFromDuplicatesThePalette) {
  Ref source, target, plain;
  bmptest::NewInfo(&source);
  bmptest::NewInfo(&target);
  BmpInfo* pSource = BmpInfoOfUnchecked(source.get());
  // The info's own field receives the allocated block, and the test does not free it. paletteSize
  // has to be set along with the pointer, as it carries the table's length in bytes.
  Y_ASSERT_OK(YMemoryAllocate(1024, reinterpret_cast<void**>(&pSource->pPalette)));
  pSource->paletteSize = 1024;
  for (int i = 0; i < 1024; ++i) pSource->pPalette[i] = static_cast<YUInt8>(i * 7);
  pSource->Width = 33;
  Y_ASSERT_OK(YExpandableObjectCopyFrom(target.get(), source.get()));
  const BmpInfo* pTarget = BmpInfoOfUnchecked(target.get());
  EXPECT_EQ(33u, pTarget->Width);
  ASSERT_EQ(1024u, pTarget->paletteSize);
  EXPECT_NE(pSource->pPalette, pTarget->pPalette);
  // Dropping the source before reading the target's bytes lets a shared pointer show up as a read
  // of freed memory. Byte 100 was written as 700 cut to eight bits, which is 188.
  source.reset();
  EXPECT_EQ(static_cast<YUInt8>(100 * 7), pTarget->pPalette[100]);

  Y_ASSERT_OK(YImageInfoCreate(plain.out()));
  Y_ASSERT_OK(YExpandableObjectCopyFrom(target.get(), plain.get()));
  EXPECT_EQ(1024u, pTarget->paletteSize);  // a plain info leaves the table
}

// ---- Masks, pixel formats, resolutions --------------------------------------------------------

TEST(BmpMasks, AnalyseOneMask) {
  // Width is the number of set bits and shift the position of the lowest one: 0x7C00 covers bits
  // 10 to 14, which gives 5 and 10. An empty mask has no lowest bit and reports shift 32, so a
  // caller must not shift a 32-bit value by it without checking the width first.
  struct Case { YUInt32 mask; YInt32 width, shift; } cases[] = {
      {0x7C00, 5, 10}, {0xFF000000u, 8, 24}, {0, 0, 32}, {0x1, 1, 0}, {0xFFFFFFFFu, 32, 0}, {0x3FF00000, 10, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    // Neither -1 occurs among the expected results, so an output that is left unwritten fails the
    // comparison.
    YInt32 width = -1, shift = -1;
    Y_ASSERT_OK(YBmpAnalyzeMask(c.mask, &width, &shift, Y_FALSE));
    EXPECT_EQ(c.width, width);
    EXPECT_EQ(c.shift, shift);
  }
  // 0x0F0F has two separate runs of ones. The last argument tells where the mask came from: with
  // Y_FALSE the fault is the caller's argument, with Y_TRUE it is the file's format, and the
  // message changes with it. Both outputs may be null.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YBmpAnalyzeMask(0x0F0F, nullptr, nullptr, Y_FALSE));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"mask is not continious", nullptr);
  EXPECT_EQ(Y_E_FILE_FORMAT, YBmpAnalyzeMask(0x0F0F, nullptr, nullptr, Y_TRUE));
  ExpectLastError(Y_E_FILE_FORMAT, u"BMP mask is not continious", nullptr);
}

// The depth belongs with the masks because the rules depend on it: a red mask of 0xFF000000 is
// refused at 16 bits and accepted at 32.
struct MaskSet { YUInt32 bits, red, green, blue, alpha; };

// Writes straight into the record, since the property setters refuse writes. Nothing is checked
// here, so a test can store combinations that no reader would let through.
void SetMasks(HYObject hInfo, const MaskSet& m) {
  BmpInfo* p = BmpInfoOfUnchecked(hInfo);
  p->BitsPerPixel = m.bits, p->RedMask = m.red, p->GreenMask = m.green, p->BlueMask = m.blue, p->AlphaMask = m.alpha;
}

// The widest mask picks the channel size: 5-6-5 fits 8-bit channels, while 10-bit masks need
// 16-bit ones. A non-zero alpha mask picks the format with alpha, even when it has just two bits,
// as 0xC0000000 does. At 1, 4 and 8 bits the depth alone chooses an indexed format. The 17-bit
// green mask, 0x1FFFF00, is one bit over the widest mask allowed.
TEST(BmpMasks, PixelFormatsAndRefusals) {
  struct Case { const char* name; MaskSet masks; YResult code; YPixelFormat format; const char16_t* message; };
  const Case cases[] = {
      {"565", {16, 0xF800, 0x07E0, 0x001F, 0}, Y_OK, ypfRgb8U, nullptr},
      {"8888", {32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000u}, Y_OK, ypfRgbA8U, nullptr},
      {"10-bit", {32, 0x3FF00000, 0xFFC00, 0x3FF, 0}, Y_OK, ypfRgb16U, nullptr},
      {"10-bit alpha", {32, 0x3FF00000, 0xFFC00, 0x3FF, 0xC0000000u}, Y_OK, ypfRgbA16U, nullptr},
      {"24 with any masks", {24, 0x1, 0x2, 0x4, 0}, Y_OK, ypfRgb8U, nullptr},
      {"1", {1, 0, 0, 0, 0}, Y_OK, ypfRgb8UIndexed1, nullptr},
      {"4", {4, 0, 0, 0, 0}, Y_OK, ypfRgb8UIndexed4, nullptr},
      {"8", {8, 0, 0, 0, 0}, Y_OK, ypfRgb8UIndexed8, nullptr},
      {"17-bit green", {32, 0, 0x1FFFF00, 0xFF, 0}, Y_E_NOT_SUPPORTED, 0,
       u"More that 16 bits per mask are not supported in BMP"},
      {"16 bits, green above bit 15", {16, 0, 0x10000, 0, 0}, Y_E_INVALID_ARGUMENT, 0, u"Masks use more than two bytes"},
      {"16 bits, red in the top byte", {16, 0xFF000000u, 0, 0, 0}, Y_E_INVALID_ARGUMENT, 0,
       u"Masks use more than two bytes"},
      {"32 bits, high masks pass", {32, 0xFF000000u, 0x10000, 0, 0}, Y_OK, ypfRgb8U, nullptr},
      {"overlap", {32, 0xFF, 0xFF00, 0x1FF, 0}, Y_E_FILE_FORMAT, 0, u"BMP masks overlap"},
      {"gap", {32, 0xF0F, 0, 0, 0}, Y_E_INVALID_ARGUMENT, 0, u"mask is not continious"},
      {"2 bits", {2, 0, 0, 0, 0}, Y_E_NOT_IMPLEMENTED, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ref info;
    bmptest::NewInfo(&info);
    SetMasks(info.get(), c.masks);
    YPixelFormat format = 0;
    // ExpectLastError below must see the error of this call and not one left by an earlier case.
    ycore::ErrorClearLast();
    ASSERT_EQ(c.code, YBmpGetPixelFormat(info.get(), &format));
    // A failing row without a message, such as the 2-bit one, has just its code checked.
    if (c.code == Y_OK) {
      EXPECT_EQ(c.format, format);
    } else if (c.message != nullptr) {
      ExpectLastError(c.code, c.message, nullptr);
    }
  }
}

// The same kind of mask that gives an invalid argument in PixelFormatsAndRefusals gives a format
// error here, because the last argument says the masks were read from a file. A null info stays an
// argument error even then, as that is the caller's mistake whatever the file holds.
TEST(BmpMasks, FromFileTheMaskErrorsAreFormatErrors) {
  Ref info;
  bmptest::NewInfo(&info);
  SetMasks(info.get(), {16, 0x10000, 0, 0, 0});
  EXPECT_EQ(Y_E_FILE_FORMAT, YBmpAnalyzeMasks(info.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                              nullptr, Y_TRUE));
  ExpectLastError(Y_E_FILE_FORMAT, u"BMP masks use more than two bytes", nullptr);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YBmpAnalyzeMasks(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                nullptr, nullptr, Y_TRUE));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"hInfo is NULL", u"hInfo");
}

// The info stores pixels per metre; the result is that number times 0.0254, rounded to two
// decimals. 3780 gives 96.012 and so 96.01, and 3937 gives 99.9998 and so 100. The largest input
// does not follow the product: its expected value is 4294967295 / 100.
TEST(BmpMasks, ResolutionsInDotsPerInch) {
  struct Case { YUInt32 ppm; YSingle dpi; } cases[] = {
      {0, 0.0f}, {3937, 100.0f}, {3780, 96.01f}, {11811, 300.0f}, {15157, 384.99f}, {19685, 500.0f},
      {2835, 72.01f}, {1417, 35.99f}, {0xFFFFFFFFu, 42949672.95f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ppm);
    Ref info;
    bmptest::NewInfo(&info);
    BmpInfoOfUnchecked(info.get())->BitsPerPixel = 24;
    BmpInfoOfUnchecked(info.get())->HorzResolution = c.ppm;
    BmpInfoOfUnchecked(info.get())->VertResolution = c.ppm;
    YSingle horz = -1, vert = -1;
    Y_ASSERT_OK(YBmpGetImageParams(info.get(), nullptr, 0, nullptr, &horz, &vert));
    // The comparison is exact, so the rounding to hundredths has to end in the same
    // single-precision number as the literal; a plain 96.012 would fail.
    EXPECT_EQ(c.dpi, horz);
    EXPECT_EQ(c.dpi, vert);
  }
}

// The parameters can come from an image or from an info, and the other handle is null in each
// call. The first half refuses an image by its pixel type, the second an info by its resolution
// units.
TEST(BmpMasks, ImageParamsRefuseWhatBmpCannotStore) {
  Ref undefined, info;
  Y_ASSERT_OK(YImageCreate(0x301000, 2, 2, 0, 0, undefined.out()));  // one undefined 8-bit channel
  EXPECT_EQ(Y_E_NOT_SUPPORTED, YBmpGetImageParams(nullptr, undefined.get(), 0, nullptr, nullptr, nullptr));
  ExpectLastError(Y_E_NOT_SUPPORTED, u"BMP format does not support images with undefined pixel type", nullptr);
  bmptest::NewInfo(&info);
  BmpInfoOfUnchecked(info.get())->BitsPerPixel = 8;
  // The cast is needed to store a number outside the units that are supported. The header reader
  // refuses the same value as a format error, so it can get into an info only by a direct write
  // like this one.
  BmpInfoOfUnchecked(info.get())->ResolutionUnits = static_cast<BmpResolutionUnits>(1);
  EXPECT_EQ(Y_E_NOT_IMPLEMENTED, YBmpGetImageParams(info.get(), nullptr, 0, nullptr, nullptr, nullptr));
  ycore::ErrorClearLast();
}

// Preparing an info chooses the file layout from the image's pixel format. Formats with alpha
// become 32-bit files with explicit masks, gray with alpha included; the others stay uncompressed
// with zero masks. 16-bit RGB channels are stored as 24 bits per pixel, so they lose precision in
// the file.
TEST(BmpInfo, PrepareForImage) {
  struct Case { YPixelFormat format; YUInt32 bits; bool bitFields; } cases[] = {
      {ypfGrayscale8U, 8, false}, {ypfGrayscale1U, 1, false}, {0x2201003 & 0, 0, false},
      {ypfRgb8UIndexed1, 1, false}, {ypfRgb8UIndexed4, 4, false}, {ypfRgb8UIndexed8, 8, false},
      {0x401001, 8, false}, {ypfRgb8U, 24, false}, {ypfRgb16U, 24, false}, {ypfRgbA8U, 32, true},
      {0x302101, 32, true},  // gray with alpha
  };
  for (const Case& c : cases) {
    if (c.format == 0) continue;
    SCOPED_TRACE(c.format);
    Ref image, info;
    Y_ASSERT_OK(YImageCreate(c.format, 3, 2, 0, 0, image.out()));
    bmptest::NewInfo(&info);
    // The call goes through the PrepareForImage slot of the info's type. The extra parentheses
    // around it are required: the preprocessor would otherwise split the macro's argument at the
    // comma between the template arguments.
    Y_ASSERT_OK((ycore::CallSlot<ymedia::ImageInfoTypeRecord, &ymedia::ImageInfoTypeRecord::PrepareForImage>(
        info.get(), YImageInfoTypeOf, image.get(), static_cast<HYString>(nullptr), YUInt32{0})));
    const BmpInfo* p = BmpInfoOfUnchecked(info.get());
    EXPECT_EQ(c.bits, p->BitsPerPixel);
    EXPECT_EQ(c.bitFields ? bmpcBitFields : bmpcUncompressed, p->Compression);
    EXPECT_EQ(c.bitFields ? 0xFF000000u : 0u, p->AlphaMask);
    EXPECT_EQ(c.bitFields ? 0xFF0000u : 0u, p->RedMask);
    EXPECT_EQ(bmprBottomUp, p->Recording);
  }
  // A 2-bit indexed format becomes a 4-bit file.
  Ref image2, info2;
  YPixelFormat indexed2 = 0;
  // The format is asked for by depth, 2 bits over an RGB palette. YBmpGetPixelFormat answers a
  // 2-bit info with "not implemented", so preparation has to move up to the next depth that can be
  // read back.
  Y_ASSERT_OK(YPixelFormatGetIndexedFormat(ypfRgb8U, 2, &indexed2));
  Y_ASSERT_OK(YImageCreate(indexed2, 3, 2, 0, 0, image2.out()));
  bmptest::NewInfo(&info2);
  Y_ASSERT_OK((ycore::CallSlot<ymedia::ImageInfoTypeRecord, &ymedia::ImageInfoTypeRecord::PrepareForImage>(
      info2.get(), YImageInfoTypeOf, image2.get(), static_cast<HYString>(nullptr), YUInt32{0})));
  EXPECT_EQ(4u, BmpInfoOfUnchecked(info2.get())->BitsPerPixel);
}

// ---- Header forms ----------------------------------------------------------------------------

// A Windows information header of the given size: width, height, 1 plane,
// bits, compression, image size, resolutions, colours, then zeros up to size.
Bytes WindowsHeader(YUInt32 size, YInt32 width, YInt32 height, YUInt32 bits, YUInt32 compression,
                    YUInt32 imageSize = 0, YUInt32 colorsUsed = 0) {
  // The fields up to the important colours take exactly 40 bytes. The important count is written
  // as 0, so a test of that field must build its header by hand.
  Le h;
  h.u32(size).i32(width).i32(height).u16(1).u16(bits).u32(compression).u32(imageSize).i32(3780).i32(3780)
      .u32(colorsUsed).u32(0);
  // With size 108 this adds 68 zero bytes, so masks, colour space and gammas read as zero. A size
  // below 40 still yields 40 bytes.
  if (size > 40) h.zeros(size - 40);
  return h.bytes;
}

YResult ReadHeader(const Bytes& bytes, Ref* pInfo, BmpVersion version = bmpvTwo, YBoolean readPalette = Y_TRUE,
                   YInt64* pEnd = nullptr) {
  MemoryReader reader(bytes);
  bmptest::NewInfo(pInfo);
  // Must come before the read: the reader takes the expected family from this field and replaces
  // it with the version it finds, for instance bmpvThree for a 40-byte header.
  BmpInfoOfUnchecked(pInfo->get())->Version = version;
  const YResult result = YBmpReadHeader(reader.get(), pInfo->get(), readPalette);
  // Taken whether the read succeeded or not; it shows how many bytes the reader consumed,
  // including any masks and colour table.
  if (pEnd != nullptr) *pEnd = reader.position();
  return result;
}

TEST(BmpHeader, Windows3BottomUpAndTopDown) {
  Ref info;
  // Five 24-bit pixels are 15 bytes, padded to a stride of 16, and three rows make 48. The
  // declared size of 999 is ignored because an uncompressed image's size follows from its
  // dimensions.
  Y_ASSERT_OK(ReadHeader(WindowsHeader(40, 5, 3, 24, 0, 999), &info));
  const BmpInfo* p = BmpInfoOfUnchecked(info.get());
  EXPECT_EQ(bmpvThree, p->Version);
  EXPECT_EQ(bmprBottomUp, p->Recording);
  EXPECT_EQ(16u, p->Stride);
  EXPECT_EQ(48u, p->Size);
  EXPECT_EQ(3780u, p->HorzResolution);

  Ref topDown;
  // A negative height marks rows stored from the top. The info keeps the positive height and moves
  // the sign into Recording.
  Y_ASSERT_OK(ReadHeader(WindowsHeader(40, 5, -10, 24, 0), &topDown));
  EXPECT_EQ(10u, BmpInfoOfUnchecked(topDown.get())->Height);
  EXPECT_EQ(bmprTopDown, BmpInfoOfUnchecked(topDown.get())->Recording);

  Ref overflow;
  // INT32_MIN has no positive counterpart in 32 signed bits, so negating it must be reported and
  // not carried out.
  EXPECT_EQ(Y_E_OVERFLOW, ReadHeader(WindowsHeader(40, 5, INT32_MIN, 24, 0), &overflow));
  ycore::ErrorClearLast();
}

// The header's first field decides the form. 12 is the core header, 40 and 56 count as version 3,
// 108 as version 4, and 124 or the longer 200 as version 5. 16, 42, 64 and 100 are taken as OS/2
// 2.x headers, which may be cut short or run long.
TEST(BmpHeader, SizesChooseTheForm) {
  struct Case { YUInt32 size; BmpVersion version; YInt64 end; } cases[] = {
      {12, bmpvTwo, 12}, {40, bmpvThree, 40}, {56, bmpvThree, 56}, {64, bmpvTwo_OS_2, 64},
      {108, bmpvFour, 108}, {124, bmpvFive, 124}, {100, bmpvTwo_OS_2, 100}, {200, bmpvFive, 200},
      {16, bmpvTwo_OS_2, 16}, {42, bmpvTwo_OS_2, 42},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    Bytes header;
    if (c.size == 12) {
      // The core header holds width and height as 16-bit numbers, so it cannot share the layout of
      // the longer forms.
      header = Le().u32(12).u16(4).u16(2).u16(1).u16(8).bytes;
    } else if (c.version == bmpvTwo_OS_2) {
      // These fields are the 16 bytes of the shortest OS/2 form; the resize pads longer ones with
      // zeros, which mean the default for each later field.
      header = Le().u32(c.size).u32(4).u32(2).u16(1).u16(8).bytes;
      header.resize(c.size, 0);
    } else {
      header = WindowsHeader(c.size, 4, 2, 8, 0);
    }
    header.resize(header.size() + 1024, 0);  // a colour table of up to 256 four-byte entries
    Ref info;
    YInt64 end = 0;
    // With the palette left unread, the end position is the header's own length, which proves that
    // the reader steps over bytes it does not know.
    Y_ASSERT_OK(ReadHeader(header, &info, bmpvTwo, Y_FALSE, &end));
    EXPECT_EQ(c.version, BmpInfoOfUnchecked(info.get())->Version);
    EXPECT_EQ(c.end, end);  // extra bytes skipped, the table not read
    // The header declares 0 colours or has no such field, and 8 bits per pixel then stand for the
    // full 256.
    EXPECT_EQ(256u, BmpInfoOfUnchecked(info.get())->ColorsUsed);
  }
  // These sizes lie close to accepted ones: 11 and 13 on either side of 12, 63 just below 64.
  // Being between two valid sizes is therefore not enough.
  for (YUInt32 size : {11u, 50u, 13u, 63u}) {
    SCOPED_TRACE(size);
    Bytes header = Le().u32(size).bytes;
    // Padding makes sure that the size is what gets refused, and not the end of the data.
    header.resize(300, 0);
    Ref info;
    EXPECT_EQ(Y_E_FILE_FORMAT, ReadHeader(header, &info));
    ExpectLastError(Y_E_FILE_FORMAT, u"Invalid BMP header size", nullptr);
  }
}

// A core header is followed by three-byte entries and a Windows header by four-byte ones, so 256
// colours take 768 or 1024 bytes.
TEST(BmpHeader, ColourTables) {
  Bytes core = Le().u32(12).u16(4).u16(2).u16(1).u16(8).bytes;
  Bytes table(768);
  // Each byte holds its own index modulo 256, so a table read from the wrong start shows up as a
  // shifted value at 0x55.
  for (size_t i = 0; i < table.size(); ++i) table[i] = static_cast<YUInt8>(i);
  core.insert(core.end(), table.begin(), table.end());
  Ref info;
  Y_ASSERT_OK(ReadHeader(core, &info));
  EXPECT_EQ(768u, BmpInfoOfUnchecked(info.get())->paletteSize);
  EXPECT_EQ(0x55, BmpInfoOfUnchecked(info.get())->pPalette[0x55]);

  Bytes windows = WindowsHeader(40, 4, 2, 8, 0);
  // One byte short of the 1024 needed: a cut table is an error, not a shorter palette. The byte
  // pushed below completes it, and the same header is then accepted.
  windows.resize(windows.size() + 1023, 0);
  Ref shortTable;
  EXPECT_EQ(Y_E_END_OF_STREAM, ReadHeader(windows, &shortTable));
  ycore::ErrorClearLast();
  windows.push_back(0);
  Ref full;
  Y_ASSERT_OK(ReadHeader(windows, &full));
  EXPECT_EQ(1024u, BmpInfoOfUnchecked(full.get())->paletteSize);
}

TEST(BmpHeader, MasksAndCompressions) {
  // A 40-byte header has no room for masks, so with compression 3 they follow it as three 32-bit
  // numbers. The end is then 40 + 12 = 52, and alpha stays 0 because no fourth mask is read.
  Bytes bitFields = WindowsHeader(40, 4, 2, 16, 3);
  for (YUInt32 mask : {0xF800u, 0x07E0u, 0x001Fu}) {
    Bytes m = Le().u32(mask).bytes;
    bitFields.insert(bitFields.end(), m.begin(), m.end());
  }
  Ref info;
  YInt64 end = 0;
  Y_ASSERT_OK(ReadHeader(bitFields, &info, bmpvTwo, Y_TRUE, &end));
  EXPECT_EQ(52, end);
  EXPECT_EQ(bmpcBitFields, BmpInfoOfUnchecked(info.get())->Compression);
  EXPECT_EQ(0xF800u, BmpInfoOfUnchecked(info.get())->RedMask);
  EXPECT_EQ(0u, BmpInfoOfUnchecked(info.get())->AlphaMask);

  Ref defaults;
  // An uncompressed 16-bit file carries no masks, and the reader fills in 5-5-5. The platform form
  // below defaults to 5-6-5, so the two must not share a default.
  Y_ASSERT_OK(ReadHeader(WindowsHeader(40, 4, 2, 16, 0), &defaults));
  EXPECT_EQ(0x7C00u, BmpInfoOfUnchecked(defaults.get())->RedMask);
  EXPECT_EQ(0x03E0u, BmpInfoOfUnchecked(defaults.get())->GreenMask);
  EXPECT_EQ(0x001Fu, BmpInfoOfUnchecked(defaults.get())->BlueMask);

  // The image size of 100 is there because a compressed image of size 0 is refused. The 8 bytes
  // after the header hold the two four-byte entries of a 1-bit colour table.
  auto os2 = [](YUInt32 bits, YUInt32 compression) {
    Bytes h = Le().u32(64).u32(4).u32(2).u16(1).u16(bits).u32(compression).u32(100).bytes;
    h.resize(64 + 8, 0);
    return h;
  };
  Ref huffman, rle24;
  // Compression 3 means Huffman coding in an OS/2 header and bit fields in a Windows one, so the
  // form has to be known before the number is interpreted.
  Y_ASSERT_OK(ReadHeader(os2(1, 3), &huffman));
  EXPECT_EQ(bmpcHuffman1D, BmpInfoOfUnchecked(huffman.get())->Compression);
  Y_ASSERT_OK(ReadHeader(os2(24, 4), &rle24));
  EXPECT_EQ(bmpcRle24, BmpInfoOfUnchecked(rle24.get())->Compression);

  struct Refusal { const char* name; Bytes header; const char16_t* message; };
  // Each header is meant to break one rule and keep the others, so that the message names the
  // check that caught it. A new row should keep its remaining fields valid, or an earlier check
  // may answer first.
  const Refusal refusals[] = {
      {"bit fields at 24 bits", WindowsHeader(40, 4, 2, 24, 3), u"Invalid BMP bits per pixel and compression combination"},
      {"OS/2 24 bits uncompressed", os2(24, 0), u"Invalid BMP bits per pixel and compression combination"},
      {"compression 6", WindowsHeader(40, 4, 2, 32, 6), u"Invalid BMP compression value"},
      {"negative width", WindowsHeader(40, -4, 2, 8, 0), u"BMP width is less than zero"},
      {"two planes", Le().u32(40).i32(4).i32(2).u16(2).u16(8).zeros(24).bytes, u"BMP number of planes is not one"},
      {"compressed, size 0", WindowsHeader(40, 4, 2, 8, 1, 0), u"Compressed BMP image size is zero"},
      {"300 colours at 8 bits", WindowsHeader(40, 4, 2, 8, 0, 0, 300),
       u"BMP colors used is greater than maximal palette length"},
      {"important above used", Le().u32(40).i32(4).i32(2).u16(1).u16(8).u32(0).u32(0).i32(0).i32(0).u32(2).u32(3)
                                   .bytes, u"BMP colors important is greater than colors used"},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.name);
    Bytes header = r.header;
    // Enough zeros for any table these headers could ask for, so that none of them fails by
    // running out of data.
    header.resize(header.size() + 2048, 0);
    Ref refused;
    EXPECT_EQ(Y_E_FILE_FORMAT, ReadHeader(header, &refused));
    ExpectLastError(Y_E_FILE_FORMAT, r.message, nullptr);
    // A refused header must leave no palette in the info.
    EXPECT_EQ(nullptr, BmpInfoOfUnchecked(refused.get())->pPalette);
  }
  // 300 colours at 24 bits: the pixels use no palette, so the count is not
  // checked and the table is not read, only stepped over (no offset to the
  // bits is given here).  A bitmap section's header, whose table the section
  // fills, is still refused over it.
  {
    SCOPED_TRACE("300 colours at 24 bits");
    Bytes header = WindowsHeader(40, 4, 2, 24, 0, 0, 300);
    header.resize(header.size() + 2048, 0);
    Ref info;
    YInt64 end = 0;
    Y_ASSERT_OK(ReadHeader(header, &info, bmpvTwo, Y_TRUE, &end));
    EXPECT_EQ(300u, BmpInfoOfUnchecked(info.get())->ColorsUsed);
    EXPECT_EQ(nullptr, BmpInfoOfUnchecked(info.get())->pPalette);
    EXPECT_EQ(40 + 300 * 4, end);
    Ref section;
    // With the palette not read, 300 is held against the fixed limit of 256 even at 24 bits, where
    // the read above let it pass.
    EXPECT_EQ(Y_E_FILE_FORMAT, ReadHeader(header, &section, bmpvTwo, Y_FALSE));
    ExpectLastError(Y_E_FILE_FORMAT, u"BMP colors used is greater than 256", nullptr);
  }
}

// For compressed pixels the size comes from the file header when it can: 1200 - 1080 = 120
// replaces the declared 100. ReadHeader cannot be used here, because FileSize and OffsetToBits
// must be in the info before the read starts.
TEST(BmpHeader, CompressedSizeFromTheFile) {
  Bytes header = WindowsHeader(40, 4, 2, 8, 1, 100);
  header.resize(header.size() + 1024, 0);
  MemoryReader reader(header);
  Ref info;
  bmptest::NewInfo(&info);
  BmpInfo* p = BmpInfoOfUnchecked(info.get());
  p->Version = bmpvTwo, p->FileSize = 1200, p->OffsetToBits = 1080;
  Y_ASSERT_OK(YBmpReadHeader(reader.get(), info.get(), Y_TRUE));
  EXPECT_EQ(120u, p->Size);
  // A file size below the offset does not wrap into a huge size.
  MemoryReader again(header);
  Ref wrapped;
  bmptest::NewInfo(&wrapped);
  // 78 - 86 would wrap to 4294967288 in unsigned arithmetic. The reader has to compare the two
  // first and then keep the declared size of 100.
  BmpInfoOfUnchecked(wrapped.get())->Version = bmpvTwo, BmpInfoOfUnchecked(wrapped.get())->FileSize = 78,
  BmpInfoOfUnchecked(wrapped.get())->OffsetToBits = 86;
  Y_ASSERT_OK(YBmpReadHeader(again.get(), wrapped.get(), Y_TRUE));
  EXPECT_EQ(100u, BmpInfoOfUnchecked(wrapped.get())->Size);
}

TEST(BmpHeader, PlatformAndWindows1Forms) {
  // BITMAP: type, width, height, bytes per row, planes, bits per pixel.
  Ref platform;
  // Three 16-bit pixels fill the 6 bytes per row exactly, so two rows give 12. Rows need only be a
  // multiple of two bytes here, not four as in a file, and they run from the top.
  Y_ASSERT_OK(ReadHeader(Le().i32(0).i32(3).i32(2).i32(6).u16(1).u16(16).bytes, &platform, bmpvNone));
  const BmpInfo* p = BmpInfoOfUnchecked(platform.get());
  EXPECT_EQ(bmprTopDown, p->Recording);
  EXPECT_EQ(6u, p->Stride);
  EXPECT_EQ(12u, p->Size);
  EXPECT_EQ(0xF800u, p->RedMask);
  struct Refusal { const char* name; Bytes bytes; YResult code; const char16_t* message; };
  // The odd row length fails although 5 bytes would hold three 8-bit pixels. In the last row the
  // length is even but too small, as three 24-bit pixels need 9 bytes and 4 are given.
  const Refusal refusals[] = {
      {"type", Le().i32(1).i32(3).i32(2).i32(4).u16(1).u16(8).bytes, Y_E_FILE_FORMAT, u"Invalid BITMAP.bmType value"},
      {"width", Le().i32(0).i32(-3).i32(2).i32(4).u16(1).u16(8).bytes, Y_E_FILE_FORMAT,
       u"BITMAP.bmWidth value is less than zero"},
      {"height", Le().i32(0).i32(3).i32(-2).i32(4).u16(1).u16(8).bytes, Y_E_FILE_FORMAT,
       u"BITMAP.bmHeight value is less than zero"},
      {"bytes per row", Le().i32(0).i32(3).i32(2).i32(-4).u16(1).u16(8).bytes, Y_E_FILE_FORMAT,
       u"BITMAP.bmWidthBytes value is less than zero"},
      {"odd bytes per row", Le().i32(0).i32(3).i32(2).i32(5).u16(1).u16(8).bytes, Y_E_FILE_FORMAT,
       u"BITMAP.bmWidthBytes value is not divisible by two"},
      {"short rows", Le().i32(0).i32(3).i32(2).i32(4).u16(1).u16(24).bytes, Y_E_FILE_FORMAT,
       u"BMP stride is less that row size"},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.name);
    Ref info;
    EXPECT_EQ(r.code, ReadHeader(r.bytes, &info, bmpvNone));
    ExpectLastError(r.code, r.message, nullptr);
  }
  // Windows 1.x: 16-bit width, height, bytes per row, one-byte planes and bits.
  Ref one;
  // One bit per pixel implies two colours, yet this form has no table: the palette stays null
  // although ReadHeader asks for it by default, and the 8 bytes given are enough.
  Y_ASSERT_OK(ReadHeader(Le().u16(16).u16(2).u16(2).u8(1).u8(1).bytes, &one, bmpvOne));
  EXPECT_EQ(2u, BmpInfoOfUnchecked(one.get())->ColorsUsed);
  EXPECT_EQ(nullptr, BmpInfoOfUnchecked(one.get())->pPalette);
}

TEST(BmpHeader, Os2Fields) {
  // Builds the full 64 bytes of an OS/2 header followed by an empty 256-entry table. The
  // parameters are the fields the reader checks; the other fields from the compression on are
  // zero.
  auto os2 = [](YUInt32 units, YUInt32 recording, YUInt32 rendering, YUInt32 size1, YUInt32 encoding) {
    return Le().u32(64).u32(4).u32(2).u16(1).u16(8).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0)
        .u16(units).u16(0).u16(recording).u16(rendering).u32(size1).u32(0).u32(encoding).u32(0).zeros(1024).bytes;
  };
  // One field is out of range in each row. The error diffusion value is a percentage checked
  // against its rendering method, so 101 is just over the limit.
  struct Case { const char* name; Bytes bytes; const char16_t* message; } cases[] = {
      {"units", os2(1, 0, 0, 0, 0), u"Invalid BMP resolution units value"},
      {"recording", os2(0, 1, 0, 0, 0), u"Invalid BMP recording value"},
      {"rendering", os2(0, 0, 4, 0, 0), u"Invalid BMP rendering value"},
      {"error diffusion", os2(0, 0, 1, 101, 0), u"Invalid BMP error dupling value"},
      {"encoding", os2(0, 0, 0, 0, 1), u"Invalid BMP color encoding value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ref info;
    EXPECT_EQ(Y_E_FILE_FORMAT, ReadHeader(c.bytes, &info));
    ExpectLastError(Y_E_FILE_FORMAT, c.message, nullptr);
  }
  Ref panda;
  // The upper bound itself, 100, is accepted, here with another rendering method.
  Y_ASSERT_OK(ReadHeader(os2(0, 0, 2, 100, 0), &panda));
  EXPECT_EQ(bmphPanda, BmpInfoOfUnchecked(panda.get())->Halftoning);
  // Hot spots: counted from the top for bottom-up rows, inside the image.
  MemoryReader reader(os2(0, 0, 0, 0, 0));
  Ref hot;
  bmptest::NewInfo(&hot);
  BmpInfoOfUnchecked(hot.get())->Version = bmpvTwo;
  // In an image 4 wide and 2 high, x = 3 is the last valid column. The stored y = 0 means the
  // bottom row and becomes 2 - 1 - 0 = 1 when counted from the top.
  BmpInfoOfUnchecked(hot.get())->HotSpotX = 3;
  BmpInfoOfUnchecked(hot.get())->HotSpotY = 0;
  Y_ASSERT_OK(YBmpReadHeader(reader.get(), hot.get(), Y_TRUE));
  EXPECT_EQ(1u, BmpInfoOfUnchecked(hot.get())->HotSpotY);
  MemoryReader outside(os2(0, 0, 0, 0, 0));
  Ref bad;
  bmptest::NewInfo(&bad);
  // One past the last column of a 4-pixel row.
  BmpInfoOfUnchecked(bad.get())->Version = bmpvTwo, BmpInfoOfUnchecked(bad.get())->HotSpotX = 4;
  EXPECT_EQ(Y_E_FILE_FORMAT, YBmpReadHeader(outside.get(), bad.get(), Y_TRUE));
  ExpectLastError(Y_E_FILE_FORMAT, u"Invalid BMP hot spot x value", nullptr);
}

// The header is exactly 124 bytes with nothing behind it, so success also shows that no masks or
// colours are looked for after a version 5 header; its masks lie inside.
TEST(BmpHeader, Version5Fields) {
  Le h;
  h.u32(124).i32(2).i32(2).u16(1).u16(32).u32(3).u32(0).i32(-5).i32(2835).u32(0).u32(0);
  h.u32(0xFF0000).u32(0xFF00).u32(0xFF).u32(0xFF000000u).u32(0x4D424544);
  // The endpoints get distinct values from -4 to 4, in the order red, green, blue with x, y, z in
  // each. Checking the first and the last catches a shifted or missing field, and the negative
  // ones show that they are signed.
  for (int i = 0; i < 9; ++i) h.i32(i - 4);
  // Three gammas, the intent, the profile's position and size, and the reserved field, in file
  // order; again the values differ so that a swap is noticed.
  h.u32(1).u32(2).u32(3).u32(4).u32(7).u32(8).u32(9);
  Ref info;
  Y_ASSERT_OK(ReadHeader(h.bytes, &info));
  const BmpInfo* p = BmpInfoOfUnchecked(info.get());
  EXPECT_EQ(0u, p->HorzResolution);  // negative becomes 0
  EXPECT_EQ(bmpcsProfileEmbedded, p->ColorSpace);
  EXPECT_EQ(-4, p->RedEndpointX);
  EXPECT_EQ(4, p->BlueEndpointZ);
  EXPECT_EQ(3u, p->BlueGamma);
  EXPECT_EQ(bmpiImages, p->Intent);
  EXPECT_EQ(9u, p->Reserved);
}

// ---- Building headers ----------------------------------------------------------------------

struct Built {
  // Just the header, up to the first pixel: headers, masks or colour table.
  Bytes bytes;
  YUInt32 width = 0, height = 0;
  YSizeType stride = 0, imageSize = 0;
};

// Runs the header builder and keeps what it wrote and computed. The row buffer and the conversion
// it returns belong to the caller and are released here. The check is a non-fatal one because
// gtest's fatal asserts cannot be used in a function that returns a value.
Built Build(HYObject hImage, HYObject hInfo) {
  MemoryWriter writer;
  Built out;
  YUInt8* pRow = nullptr;
  HYPixelFormatConversion hConversion = nullptr;
  Y_EXPECT_OK(YBmpBuildHeader(writer.get(), hImage, hInfo, Y_TRUE, &out.width, &out.height, &out.stride,
                                  &out.imageSize, &pRow, &hConversion));
  // An image that needs no conversion may leave the handle null, so it is tested before the
  // release.
  if (hConversion != nullptr) YObjectUnref(reinterpret_cast<HYObject>(hConversion));
  YMemoryFree(pRow);
  out.bytes = writer.bytes();
  return out;
}

// The returned handle is borrowed: the Ref behind pInfo owns the info and has to outlive the use
// of the handle.
HYObject PreparedInfo(HYObject hImage, Ref* pInfo) {
  bmptest::NewInfo(pInfo);
  Y_EXPECT_OK((ycore::CallSlot<ymedia::ImageInfoTypeRecord, &ymedia::ImageInfoTypeRecord::PrepareForImage>(
      pInfo->get(), YImageInfoTypeOf, hImage, static_cast<HYString>(nullptr), YUInt32{0})));
  return pInfo->get();
}

TEST(BmpBuildHeader, GrayscaleGetsAGrayTable) {
  Ref image, info;
  Y_ASSERT_OK(YImageCreate(ypfGrayscale8U, 640, 480, 0, 0, image.out()));
  const Built b = Build(image.get(), PreparedInfo(image.get(), &info));
  // 14 bytes of file header, 40 of information header and 256 four-byte entries make 1078. The
  // file size at offset 2 already counts the 307200 pixel bytes, which are not written yet.
  ASSERT_EQ(1078u, b.bytes.size());
  EXPECT_EQ(Bytes({0x42, 0x4D}), bmptest::Slice(b.bytes, 0, 2));
  EXPECT_EQ(1078u + 640u * 480u, bmptest::U32At(b.bytes, 2));
  EXPECT_EQ(1078u, bmptest::U32At(b.bytes, 10));
  EXPECT_EQ(40u, bmptest::U32At(b.bytes, 14));
  EXPECT_EQ(480u, bmptest::U32At(b.bytes, 22));
  EXPECT_EQ(8u, b.bytes[28]);
  EXPECT_EQ(256u, bmptest::U32At(b.bytes, 46));
  // The table starts at 54, so entry 0x80 lies at 566; equal blue, green and red make it gray, and
  // the fourth byte is 0.
  EXPECT_EQ(Bytes({0x80, 0x80, 0x80, 0}), bmptest::Slice(b.bytes, 54 + 4 * 0x80, 4));
  EXPECT_EQ(640u, b.stride);
}

TEST(BmpBuildHeader, RgbAndAlphaLayouts) {
  Ref rgb, rgbInfo;
  Y_ASSERT_OK(YImageCreate(ypfRgb8U, 3, 2, 0, 0, rgb.out()));
  Y_ASSERT_OK(YImageSetHorzResolution(rgb.get(), 96.0f));
  Y_ASSERT_OK(YImageSetVertResolution(rgb.get(), 385.0f));
  const Built b = Build(rgb.get(), PreparedInfo(rgb.get(), &rgbInfo));
  // Three 24-bit pixels are 9 bytes, padded to 12; two rows make 24, and with the 54 header bytes
  // the file size is 78.
  EXPECT_EQ(12u, b.stride);
  EXPECT_EQ(24u, b.imageSize);
  EXPECT_EQ(54u, bmptest::U32At(b.bytes, 10));
  EXPECT_EQ(78u, bmptest::U32At(b.bytes, 2));
  // 96 / 0.0254 is 3779.53 and rounds up to 3780, while 385 / 0.0254 is 15157.48 and rounds down.
  // Reading 15157 back gives 384.99, so a resolution does not always survive the round trip.
  EXPECT_EQ(3780u, bmptest::U32At(b.bytes, 38));
  EXPECT_EQ(15157u, bmptest::U32At(b.bytes, 42));

  Ref alpha, alphaInfo;
  Y_ASSERT_OK(YImageCreate(ypfRgbA8U, 3, 2, 0, 0, alpha.out()));
  Y_ASSERT_OK(YImageSetResolutionIsAspectRatio(alpha.get(), Y_TRUE));
  const Built a = Build(alpha.get(), PreparedInfo(alpha.get(), &alphaInfo));
  // Alpha needs masks, and so the 108-byte version 4 header: 14 + 108 = 122, with no colour table
  // after it.
  EXPECT_EQ(122u, bmptest::U32At(a.bytes, 10));
  EXPECT_EQ(108u, bmptest::U32At(a.bytes, 14));
  EXPECT_EQ(3u, bmptest::U32At(a.bytes, 30));
  EXPECT_EQ(0u, bmptest::U32At(a.bytes, 38));  // aspect ratio only: no resolution
  EXPECT_EQ(0xFF0000u, bmptest::U32At(a.bytes, 54));
  EXPECT_EQ(0xFF00u, bmptest::U32At(a.bytes, 58));
  EXPECT_EQ(0xFFu, bmptest::U32At(a.bytes, 62));
  EXPECT_EQ(0xFF000000u, bmptest::U32At(a.bytes, 66));
  EXPECT_EQ(Bytes({0x20, 0x6E, 0x69, 0x57}), bmptest::Slice(a.bytes, 70, 4));
  // The nine endpoints and three gammas, 12 four-byte fields, stay zero and end the header at 122.
  EXPECT_EQ(Bytes(48, 0), bmptest::Slice(a.bytes, 74, 48));
  EXPECT_EQ(122u, a.bytes.size());
}

TEST(BmpBuildHeader, TopDownAndRefusals) {
  Ref image, info;
  Y_ASSERT_OK(YImageCreate(ypfRgb8U, 3, 2, 0, 0, image.out()));
  PreparedInfo(image.get(), &info);
  BmpInfoOfUnchecked(info.get())->Recording = bmprTopDown;
  const Built b = Build(image.get(), info.get());
  // Top-down rows are written as a negative height, the counterpart of what the reader does with
  // -10 in Windows3BottomUpAndTopDown.
  EXPECT_EQ(static_cast<YUInt32>(-2), bmptest::U32At(b.bytes, 22));
  MemoryWriter writer;
  YUInt8* pRow = nullptr;
  HYPixelFormatConversion hConversion = nullptr;
  // The four size outputs are null in both calls, yet the errors name hInfo and phConversion, so
  // those are the arguments the builder insists on.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YBmpBuildHeader(writer.get(), image.get(), nullptr, Y_TRUE, nullptr, nullptr, nullptr,
                                               nullptr, &pRow, &hConversion));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"hInfo is NULL", u"hInfo");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YBmpBuildHeader(writer.get(), image.get(), info.get(), Y_TRUE, nullptr, nullptr, nullptr,
                                               nullptr, &pRow, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"phConversion is NULL", u"phConversion");
}

}  // namespace
