// The NIST IHead format: NIST's compressed files against NIST's decodes, the
// uncompressed files, the writer's bytes and checks, the header rules, and
// the lossless block decoder's predictions and refusals of damaged blocks.
#include "media/formats/tests/jpeg_test_support.h"
#include "testing/shared.h"
#include "testing/test_data.h"

#include <cmath>
#include <cstdlib>

namespace {

using jtest::Bytes;
using jtest::Ref;

// Checks the IHead reader, writer and lossless block decoder through the public C API. LoadIHead
// names the format itself, so detection plays no part, and either output may be null: info alone
// succeeds on files whose image is refused. Header builds small synthetic files, while Block and
// BitBytes build coded blocks that Decode runs without any header around them. Tests that compare
// with NIST's files skip themselves when the test data is absent; the others make their own input.
// Error checks clear the last error first where an older one could be mistaken for the new one.
YResult LoadIHead(const Bytes& bytes, HYObject* phInfo, HYObject* phImage) {
  HYObject hFormat = nullptr;
  Y_EXPECT_OK(YImageFormatGetIHead(&hFormat));
  return jtest::LoadFromMemory(bytes, hFormat, 0, phInfo, phImage);
}

// A 296-byte header with the given fields over an all-NUL record.
Bytes Header(YUInt32 width, YUInt32 height, YUInt32 depth, YUInt32 compression = 0, YUInt32 length = 0) {
  // The zero fill matters twice: a field left alone reads as empty, and a shorter number gets its
  // terminator from the fill, since only its digits are copied. A value of 0 is written as the
  // digit 0 and is not an empty field.
  Bytes h(296, 0);
  auto number = [&](YSizeType offset, YUInt32 value) {
    const std::string text = std::to_string(value);
    std::memcpy(h.data() + offset, text.data(), text.size());
  };
  // The length field takes the first 8 bytes and counts only the record after it: 8 + 288 = 296.
  // Width, height and depth start 8 bytes apart, so a number of eight digits fills its field with
  // no NUL, and a ninth digit would run into the next one.
  number(0, 288);
  number(114, width);
  number(122, height);
  number(130, depth);
  number(146, compression);
  number(154, length);
  return h;
}

// ---- NIST's files --------------------------------------------------------------------------

struct CompressedCase {
  // Looked up under data/sd_data, while the reference is a headerless dump of pixels under
  // execs/djpeglsd.
  const char* file;
  const char* reference;
  YUInt32 width, height;
};

TEST(IHead, CompressedFilesDecodeToNistsReferences) {
  Y_SKIP_WITHOUT_TEST_DATA();
  const CompressedCase cases[] = {
      {"sd04.old", "sd04_nist.raw", 512, 512},
      {"sd09.old", "sd09_nist.raw", 832, 768},
      {"sd10.old", "sd10_nist.raw", 832, 768},
      {"sd18.old", "sd18_nist.raw", 592, 448},  // predictor 7
  };
  for (const CompressedCase& c : cases) {
    SCOPED_TRACE(c.file);
    Ref info, image;
    Y_ASSERT_OK(LoadIHead(jtest::DataFile(jtest::NistPath(std::string("data/sd_data/") + c.file)), info.out(),
                              image.out()));
    EXPECT_EQ(ypfGrayscale8U, ymedia::ImageFormatOf(image.get()));
    EXPECT_EQ(c.width, ymedia::ImageWidth(image.get()));
    EXPECT_EQ(c.height, ymedia::ImageHeight(image.get()));
    EXPECT_EQ(500.0f, ymedia::ImageHorzResolution(image.get()));
    EXPECT_EQ(500.0f, ymedia::ImageVertResolution(image.get()));
    EXPECT_EQ(ihcJpegLossless, jtest::Property<YInt32>(info.get(), "Compression", YIHeadCompressionTypeOf));
    // The coding is lossless, so the whole pixel array must match with no tolerance.
    EXPECT_TRUE(jtest::PixelsOf(image.get()) ==
                jtest::DataFile(jtest::NistPath(std::string("execs/djpeglsd/") + c.reference)));
  }
}

TEST(IHead, WsqCompressedFileGivesItsInfoAndRefusesItsImage) {
  Y_SKIP_WITHOUT_TEST_DATA();
  const Bytes sd14 = jtest::DataFile(jtest::NistPath("data/sd_data/sd14.old"));
  Ref info;
  HYObject hFormat = nullptr;
  Y_ASSERT_OK(YImageFormatGetIHead(&hFormat));
  // The image output is null, so only the header is interpreted and the compression that cannot be
  // decoded does no harm. The next load asks for the image and fails.
  Y_ASSERT_OK(YImageCreateFromMemory(sd14.data(), sd14.size(), hFormat, 0, nullptr, info.out(), nullptr));
  EXPECT_EQ(ihcWsq, jtest::Property<YInt32>(info.get(), "Compression", YIHeadCompressionTypeOf));
  EXPECT_EQ(37200u, jtest::Property<YUInt32>(info.get(), "CompressedDataLength", YUInt32TypeOf));
  Ref image;
  EXPECT_EQ(Y_E_NOT_SUPPORTED, LoadIHead(sd14, nullptr, image.out()));
  ytest::ExpectLastError(Y_E_NOT_SUPPORTED, u"Not supported compression in IHead file", nullptr);
  // A failed load must leave the output handle null.
  EXPECT_EQ(nullptr, image.get());
}

TEST(IHead, UncompressedFilesReadTheirRows) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Ref info, image;
  // No format is named here, so the reader has to be found from the file; the second file below
  // goes through IHead's own load function instead.
  Y_ASSERT_OK(YImageCreateFromFileA(jtest::DataPath("nist/generated-ihead/finger-500x500-uncompressed.ihead").c_str(),
                                        nullptr, 0, info.out(), image.out()));
  EXPECT_TRUE(jtest::PixelsOf(image.get()) == jtest::DataFile(jtest::NistPath("data/finger/gray/raw/finger.raw")));
  // Its UnitSize, PixelOffset, ParentX and ParentY fields are empty: defaults.
  EXPECT_EQ(8u, jtest::Property<YUInt32>(info.get(), "UnitSize", YUInt32TypeOf));
  EXPECT_EQ(0u, jtest::Property<YUInt32>(info.get(), "PixelOffset", YUInt32TypeOf));
  EXPECT_EQ(0u, jtest::Property<YUInt32>(info.get(), "ParentX", YUInt32TypeOf));
  EXPECT_EQ(0u, jtest::Property<YUInt32>(info.get(), "ParentY", YUInt32TypeOf));

  Ref fromWsq;
  Y_ASSERT_OK(YIHeadLoadImageFromFileA(
                      jtest::DataPath("nist/generated-ihead/finger-from-wsq-uncompressed.ihead").c_str(), fromWsq.out()));
  const Bytes pixels = jtest::PixelsOf(fromWsq.get());
  const Bytes reference = jtest::DataFile(jtest::NistPath("execs/dwsq/finger_nist.raw"));
  // This must stop the test on a mismatch, because the loop indexes the reference by the size of
  // the decoded pixels.
  ASSERT_EQ(reference.size(), pixels.size());
  int differing = 0;
  for (YSizeType i = 0; i < pixels.size(); ++i) {
    // The bytes are promoted to int before the subtraction, so a negative difference reaches abs
    // intact instead of wrapping.
    EXPECT_LE(std::abs(pixels[i] - reference[i]), 1) << i;
    differing += pixels[i] != reference[i];
  }
  // The exact count ties the test to this pair of files: regenerating either one can change it
  // even when each pixel stays within one level.
  EXPECT_EQ(9, differing);
}

// ---- Writer ------------------------------------------------------------------------------

TEST(IHead, WriterWritesHeaderAndRowsThatReadBack) {
  Y_SKIP_WITHOUT_TEST_DATA();
  const Bytes raw = jtest::DataFile(jtest::NistPath("data/finger/gray/raw/finger.raw"));
  Ref image;
  Y_ASSERT_OK(jtest::ImageFromPixels(ypfGrayscale8U, 500, 500, raw, image.out()));
  // Both resolutions are set before saving, since the Density field and the resolution read back
  // below come from the image.
  Y_ASSERT_OK(YImageSetHorzResolution(image.get(), 500.0f));
  Y_ASSERT_OK(YImageSetVertResolution(image.get(), 500.0f));
  void* pFile = nullptr;
  YSizeType size = 0;
  Y_ASSERT_OK(YIHeadSaveImageToMemory(image.get(), &pFile, &size));
  // The saved block belongs to the caller, so it is copied first and then released with
  // YMemoryFree.
  const Bytes file(static_cast<YUInt8*>(pFile), static_cast<YUInt8*>(pFile) + size);
  YMemoryFree(pFile);
  // 500 x 500 pixels at one byte each, with no padding: at the default alignment of 8 bits, rows
  // of whole bytes need none.
  ASSERT_EQ(296u + 250000u, file.size());
  // memcmp is needed because the NULs are part of the check: the number must be padded to the full
  // 8 bytes, and a string comparison would stop after the digits.
  EXPECT_EQ(0, std::memcmp(file.data(), "288\0\0\0\0\0", 8));
  EXPECT_TRUE(Bytes(file.begin() + 296, file.end()) == raw);

  Ref info, back;
  Y_ASSERT_OK(LoadIHead(file, info.out(), back.out()));
  EXPECT_TRUE(jtest::PixelsOf(back.get()) == raw);
  EXPECT_EQ(500.0f, ymedia::ImageHorzResolution(back.get()));
  // Values the writer derives rather than copies are here too: WhitePixel is 2^8 - 1 = 255 for
  // depth 8, and CompressedDataLength is 0 because the rows are stored uncompressed.
  const struct {
    const char* name;
    YUInt32 value;
  } fields[] = {{"HeaderSize", 288}, {"Width", 500}, {"Height", 500}, {"Depth", 8},     {"Density", 500},
                {"Alignment", 8},    {"UnitSize", 8}, {"WhitePixel", 255}, {"CompressedDataLength", 0}};
  for (const auto& f : fields)
    EXPECT_EQ(f.value, jtest::Property<YUInt32>(info.get(), f.name, YUInt32TypeOf)) << f.name;
  // Detection finds the written file by its header length.
  Ref detected;
  Y_ASSERT_OK(YImageCreateFromMemory(file.data(), file.size(), nullptr, 0, nullptr, nullptr, detected.out()));
  EXPECT_TRUE(jtest::PixelsOf(detected.get()) == raw);
}

// Writes image with an I|Head_Info whose read-only fields are set directly.
Bytes WriteWithInfo(HYObject hImage, YUInt32 depth, YUInt32 alignment, const char* szId, YResult* pResult) {
  HYObject hFormat = nullptr;
  Y_EXPECT_OK(YImageFormatGetIHead(&hFormat));
  Ref info;
  // The info is first filled from the image, and only then are Id, Depth and Alignment
  // overwritten. The other fields keep values that fit the image.
  Y_EXPECT_OK(YImageFormatCreateInfoForImage(hFormat, hImage, 0, info.out()));
  jtest::StringRef id;
  Y_EXPECT_OK(YStringCreateA(szId, -1, &id.h));
  Y_EXPECT_OK(YObjectSetPropertyValueA(info.get(), "Id", YStringTypeOf, 0, &id.h, sizeof id.h, 1, Y_TRUE));
  // Depth and Alignment are read-only properties: set them as a reader would.
  struct Fields {
    // Mirrors the start of the real info object, member for member, up to the last field written
    // here. Order and types must stay in step with that object, or the casts below write to the
    // wrong place.
    ymedia::ImageInfo base;
    YUInt32 HeaderSize;
    HYString Id, DateCreated;
    YUInt32 Width, Height, Depth, Density;
    YInt32 Compression;
    YUInt32 CompressedDataLength, Alignment;
  };
  reinterpret_cast<Fields*>(info.get())->Depth = depth;
  reinterpret_cast<Fields*>(info.get())->Alignment = alignment;
  return jtest::SaveToMemory(hImage, hFormat, info.get(), pResult);
}

TEST(IHead, WriterHonoursDepthAlignmentAndTextRules) {
  Bytes pixels(40 * 3);
  // 7 is odd, so the 120 samples are all different, and a shifted or swapped row cannot pass
  // unnoticed.
  for (YSizeType i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<YUInt8>(i * 7);
  Ref image;
  Y_ASSERT_OK(jtest::ImageFromPixels(ypfGrayscale8U, 40, 3, pixels, image.out()));
  YResult result = Y_OK;
  // Depth 1 with 32-bit alignment: rows of 4 x ceil(40 / 32) = 8 bytes.
  Bytes file = WriteWithInfo(image.get(), 1, 32, "one bit", &result);
  Y_ASSERT_OK(result);
  EXPECT_EQ(296u + 3 * 8, file.size());
  Ref info, back;
  Y_ASSERT_OK(LoadIHead(file, info.out(), back.out()));
  // The source image has 8 bits a pixel; the depth in the info, not the image's own format,
  // decides what is written.
  EXPECT_EQ(ypfGrayscale1U, ymedia::ImageFormatOf(back.get()));
  EXPECT_EQ("one bit", jtest::TextProperty(info.get(), "Id"));
  EXPECT_EQ(1u, jtest::Property<YUInt32>(info.get(), "Depth", YUInt32TypeOf));
  EXPECT_EQ(32u, jtest::Property<YUInt32>(info.get(), "Alignment", YUInt32TypeOf));

  // 79 characters go out with one NUL after them; 80 are refused.
  const std::string id79(79, 'a'), id80(80, 'b');
  file = WriteWithInfo(image.get(), 8, 8, id79.c_str(), &result);
  Y_ASSERT_OK(result);
  // Id starts at byte 8, right after the length field. Its 79 characters take bytes 8 to 86, which
  // leaves byte 87 for the NUL.
  EXPECT_EQ(0, file[8 + 79]);
  // info still holds the first file's record, so it is released before the handle is used again.
  info.reset();
  Y_ASSERT_OK(LoadIHead(file, info.out(), nullptr));
  EXPECT_EQ(id79, jtest::TextProperty(info.get(), "Id"));
  ycore::ErrorClearLast();
  // The returned bytes are ignored, since only the code and the message matter for a refused save.
  WriteWithInfo(image.get(), 8, 8, id80.c_str(), &result);
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, result);
  ytest::ExpectLastError(Y_E_INVALID_ARGUMENT, u"hValue length is greater then maximal IHead buffer size", nullptr);
}

TEST(IHead, WriterChecksWidthAndResolution) {
  HYObject hFormat = nullptr;
  Y_ASSERT_OK(YImageFormatGetIHead(&hFormat));
  // Seven digits plus a NUL fill an 8-byte field, so 9999999 is the last width that fits and
  // 10000000 the first that does not.
  for (YUInt32 width : {9999999u, 10000000u}) {
    SCOPED_TRACE(width);
    Ref image, info;
    // One bit a pixel keeps this wide row to about 1.25 MB.
    Y_ASSERT_OK(YImageCreate(ypfGrayscale1U, width, 1, 0, 0, image.out()));
    // The width is refused while the info is being made, before anything is written.
    const YResult result = YImageFormatCreateInfoForImage(hFormat, image.get(), 0, info.out());
    if (width == 9999999u) {
      Y_EXPECT_OK(result);
    } else {
      EXPECT_EQ(Y_E_NOT_SUPPORTED, result);
      ytest::ExpectLastError(Y_E_NOT_SUPPORTED,
                             u"IHead format does not support images with dimensions greater than 9999999", nullptr);
    }
  }
  // Density: rounded, 0 above the field or absent; RGB goes out as gray.
  const struct {
    // An empty field text stands for the digit 0 in the file; the comparison below swaps it in.
    // NaN plays the part of an absent resolution.
    YSingle resolution;
    const char* field;
  } densities[] = {{500.4f, "500"}, {500.5f, "501"}, {2e7f, ""}, {std::nanf(""), ""}};
  for (const auto& d : densities) {
    SCOPED_TRACE(d.resolution);
    Ref image;
    // One white and one black pixel: they must come out as 255 and 0, so the check does not depend
    // on how the channels are weighted.
    Y_ASSERT_OK(jtest::ImageFromPixels(ypfRgb8U, 2, 1, Bytes{255, 255, 255, 0, 0, 0}, image.out()));
    Y_ASSERT_OK(YImageSetHorzResolution(image.get(), d.resolution));
    void* pFile = nullptr;
    YSizeType size = 0;
    Y_ASSERT_OK(YIHeadSaveImageToMemory(image.get(), &pFile, &size));
    const Bytes file(static_cast<YUInt8*>(pFile), static_cast<YUInt8*>(pFile) + size);
    YMemoryFree(pFile);
    // The 296 header bytes plus two gray pixels. Stopping on a mismatch also protects the fixed
    // indexes read below.
    ASSERT_EQ(298u, file.size());
    // Density starts at byte 138. Building the string from a bare pointer relies on the NUL that
    // ends the field.
    EXPECT_EQ(std::string(d.field[0] != 0 ? d.field : "0"), std::string(reinterpret_cast<const char*>(&file[138])));
    EXPECT_EQ(255, file[296]);
    EXPECT_EQ(0, file[297]);
  }
}

// ---- Header rules ------------------------------------------------------------------------

TEST(IHead, HeaderFieldsAndRulesAreChecked) {
  struct Case {
    const char* name;
    Bytes file;
    // Chooses the one output to ask for: true for damage that already stops the header from being
    // read, false for a readable header whose image is refused.
    bool infoOnly;
    YResult code;
    const char16_t* message;
  };
  Bytes badFlag = Header(2, 2, 8);
  badFlag[196] = '2';
  Bytes noWidth = Header(2, 2, 8);
  // The width is the single digit 2, so clearing one byte empties the whole field.
  noWidth[114] = 0;
  Bytes letters = Header(2, 2, 8);
  letters[114] = 'x';
  Bytes header289 = Header(2, 2, 8);
  // Changes the last digit of 288, giving 289. The info still reads, and the size is refused only
  // when the image is wanted.
  header289[2] = '9';
  Bytes reversed = Header(2, 2, 8);
  reversed[178] = '1';
  Bytes short150 = Header(2, 2, 8);
  // Ends the file inside the record, well short of the 296 bytes a header needs.
  short150.resize(150);
  // The order of checks shows in the pairs. Depth 1 is fine for uncompressed rows but refused with
  // compression 6, and the two missing-data cases have headers that pass all checks, so the read
  // itself runs out of bytes.
  const Case cases[] = {
      {"flag 2", badFlag, true, Y_E_FILE_FORMAT, u"Invalid boolean value in IHead file"},
      {"empty width", noWidth, true, Y_E_FILE_FORMAT, u"No short value found in IHead file"},
      {"letters", letters, true, Y_E_FILE_FORMAT, u"Invalid short value in IHead file"},
      {"header cut", short150, true, Y_E_END_OF_STREAM, nullptr},
      {"289", header289, false, Y_E_FILE_FORMAT, u"IHead file header size is invalid"},
      {"group 4", Header(2, 2, 8, 2), false, Y_E_NOT_SUPPORTED, u"Not supported compression in IHead file"},
      {"no such code", Header(2, 2, 8, 288), false, Y_E_NOT_SUPPORTED, u"Not supported compression in IHead file"},
      {"depth 16", Header(2, 2, 16), false, Y_E_NOT_SUPPORTED, u"Not supported depth in IHead file"},
      {"depth 1 lossless", Header(2, 2, 1, 6, 20), false, Y_E_NOT_SUPPORTED, u"Not supported depth in IHead file"},
      {"reverse bits", reversed, false, Y_E_NOT_SUPPORTED, u"Reverse byte order is not supported in IHead file"},
      {"rows missing", Header(2, 2, 8), false, Y_E_END_OF_STREAM, nullptr},
      {"block missing", Header(2, 2, 8, 6, 20), false, Y_E_END_OF_STREAM, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ref info, image;
    ycore::ErrorClearLast();
    // Only one output is requested at a time, so the error comes from the stage under test and not
    // from an earlier one.
    EXPECT_EQ(c.code, LoadIHead(c.file, c.infoOnly ? info.out() : nullptr, c.infoOnly ? nullptr : image.out()));
    ytest::ExpectLastError(c.code, c.message, nullptr);
    EXPECT_EQ(nullptr, image.get());
    if (!c.infoOnly) {
      // Every one of these reads its info.
      Y_EXPECT_OK(LoadIHead(c.file, info.out(), nullptr));
    }
  }
  // A number that names no compression is kept as the header holds it.
  Ref info;
  Y_ASSERT_OK(LoadIHead(Header(2, 2, 8, 288), info.out(), nullptr));
  EXPECT_EQ(288, jtest::Property<YInt32>(info.get(), "Compression", YIHeadCompressionTypeOf));
}

// Nothing is allocated for an image before its bytes are known to be
// there: a compressed image has at most 8 pixels a coded byte (the coder
// spends a bit a sample at least), an uncompressed one's rows must all be
// in the file before the row buffer is made.
TEST(IHead, StatedSizesAreBoundedByTheirBytesBeforeAnyAllocation) {
  const char16_t* const tooShort = u"IHead compressed data is too short for the image dimensions";
  struct Case {
    const char* name;
    Bytes file;
    YResult code;
    const char16_t* message;
  };
  auto withData = [](Bytes header, size_t bytes) {
    // The filler's value is irrelevant to the refused cases, which are turned down on sizes alone;
    // in the accepted one the 8 bytes are the 4 x 2 pixels.
    header.resize(header.size() + bytes, 0x55);
    return header;
  };
  // The 16 x 16 case sits on the edge: 31 bytes allow 31 x 8 = 248 pixels, fewer than the 256
  // stated, while 32 bytes would allow exactly 256. The other refused images have more than 64 Mi
  // pixels, so making room for them first would exceed the cap below.
  const Case cases[] = {
      {"22,627 x 22,627 from 28 coded bytes", withData(Header(22627, 22627, 8, 6, 28), 28), Y_E_FILE_FORMAT, tooShort},
      {"10,000 x 11,500 from 2 coded bytes", withData(Header(10000, 11500, 8, 6, 2), 2), Y_E_FILE_FORMAT, tooShort},
      {"16 x 16 from 31 coded bytes", withData(Header(16, 16, 8, 6, 31), 31), Y_E_FILE_FORMAT, tooShort},
      {"78,142,232 x 1 uncompressed, 7 bytes of it", withData(Header(78142232, 1, 8), 7), Y_E_END_OF_STREAM, nullptr},
      {"4 x 2 uncompressed", withData(Header(4, 2, 8), 8), Y_OK, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ytest::RequestCap cap(YSizeType{64} << 20);
    Ref image;
    ycore::ErrorClearLast();
    EXPECT_EQ(c.code, LoadIHead(c.file, nullptr, image.out()));
    if (c.code != Y_OK) ytest::ExpectLastError(c.code, c.message, nullptr);
    // The expected code alone is not enough: a reader that asked for too much memory before
    // checking the sizes would be caught here.
    EXPECT_EQ(0, cap.refused());
  }
}

TEST(IHead, EmptyFieldsTakeTheirDefaults) {
  // Width 2, height 1, depth 1. With Alignment empty and taken as 8, the row is a single byte, so
  // one pushed byte completes the file.
  Bytes file = Header(2, 1, 1);
  file.push_back(0x80);
  Ref info, image;
  Y_ASSERT_OK(LoadIHead(file, info.out(), image.out()));
  // The default follows the depth as 2^depth - 1, which is 1 for one bit. Depth 40 below would
  // overflow 32 bits, hence its separate rule.
  EXPECT_EQ(1u, jtest::Property<YUInt32>(info.get(), "WhitePixel", YUInt32TypeOf));
  EXPECT_EQ(8u, jtest::Property<YUInt32>(info.get(), "Alignment", YUInt32TypeOf));
  EXPECT_EQ(0.0f, ymedia::ImageHorzResolution(image.get()));
  EXPECT_EQ(0x80, jtest::PixelsOf(image.get())[0]);
  // Depth 32 or more: every bit of WhitePixel set (information only).
  info.reset();
  Y_ASSERT_OK(LoadIHead(Header(2, 1, 40), info.out(), nullptr));
  EXPECT_EQ(0xFFFFFFFFu, jtest::Property<YUInt32>(info.get(), "WhitePixel", YUInt32TypeOf));
}

TEST(IHead, DimensionsPassThePixelCap) {
  Ref image;
  // The stated length of 0 would also fail the check on coded bytes, so this message shows that
  // the pixel limit is tested first.
  EXPECT_EQ(Y_E_NOT_SUPPORTED, LoadIHead(Header(9999999, 9999999, 8, 6, 0), nullptr, image.out()));
  ytest::ExpectLastError(Y_E_NOT_SUPPORTED, u"Image dimensions exceed the decoding limit", nullptr);
}

// ---- The lossless block ------------------------------------------------------------------

// A block: L, BITS[1..10], HUFFVAL, the predictor, then the data bytes.
Bytes Block(std::vector<YUInt8> bits, std::vector<YUInt8> values, YUInt8 predictor, std::vector<YUInt8> data) {
  Bytes b;
  // L counts the ten BITS bytes and the HUFFVAL bytes, but neither itself nor the predictor: three
  // values give 13.
  b.push_back(static_cast<YUInt8>(10 + values.size()));
  // Callers list only the code lengths they use; the rest are filled with zero counts so that
  // HUFFVAL starts at the right place.
  bits.resize(10, 0);
  b.insert(b.end(), bits.begin(), bits.end());
  b.insert(b.end(), values.begin(), values.end());
  b.push_back(predictor);
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

YResult Decode(const Bytes& block, YUInt32 width, YUInt32 height, Bytes* pOut, YUInt32 depth = 8) {
  Ref buffer;
  Y_EXPECT_OK(YBufferCreate(block.size(), buffer.out()));
  void* p = nullptr;
  Y_EXPECT_OK(YBufferGetPtr(buffer.get(), &p));
  // An empty vector may give a null data pointer, which memcpy must not receive even for zero
  // bytes.
  if (!block.empty()) std::memcpy(p, block.data(), block.size());
  // Prefilled with 0xEE, a value no test expects, so a pixel the decoder leaves unwritten shows up
  // as a mismatch.
  pOut->assign(static_cast<YSizeType>(width) * height, 0xEE);
  return YJpegLosslessDecode(buffer.get(), width, height, depth, pOut->data());
}

// Bytes from a text of '0' and '1' (blanks ignored), most significant bit
// first, the last byte filled with 0 bits.
std::vector<YUInt8> BitBytes(const char* sz) {
  std::vector<YUInt8> out;
  int count = 0;
  for (; *sz != 0; ++sz) {
    if (*sz == ' ') continue;
    // A new zero byte starts at every eighth bit, so the tail is already padded. "10 00011 0 0 0"
    // holds ten bits and becomes 0x86, 0x00.
    if (count % 8 == 0) out.push_back(0);
    if (*sz == '1') out.back() = static_cast<YUInt8>(out.back() | (0x80 >> (count % 8)));
    ++count;
  }
  return out;
}

TEST(IHeadBlock, PredictionsFollowTheBlockRules) {
  // Codes: category 0 "0", category 5 "10", category 4 "110", category 1 "111".
  const std::vector<YUInt8> bits = {1, 1, 2}, values = {0, 5, 4, 1};
  // -28 (category 5, bits 00011): 128 - 28 = 100, then three copies.
  const std::vector<YUInt8> data = BitBytes("10 00011  0 0 0");
  Bytes out;
  // A leading 0 among a category's extra bits marks a negative difference: 00011 is 3, and 3 - 31
  // = -28. The three category 0 codes after it add nothing to their predictions.
  Y_ASSERT_OK(Decode(Block(bits, values, 1, data), 2, 2, &out));
  EXPECT_EQ((Bytes{100, 100, 100, 100}), out);
  // Width 1 and height 1: the predictor value is never used, even 9.
  Y_ASSERT_OK(Decode(Block(bits, values, 9, data), 1, 4, &out));
  EXPECT_EQ((Bytes{100, 100, 100, 100}), out);
  Y_ASSERT_OK(Decode(Block(bits, values, 9, data), 4, 1, &out));
  EXPECT_EQ((Bytes{100, 100, 100, 100}), out);
  ycore::ErrorClearLast();
  // In a 2 x 2 image the last pixel has neighbours to the left and above, so the predictor is
  // finally needed and 9 is refused, as an invalid argument and not as a bad file.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, Decode(Block(bits, values, 9, data), 2, 2, &out));
  ytest::ExpectLastError(Y_E_INVALID_ARGUMENT, nullptr, nullptr);
  // 128 + 122 = 250, then 250 + 10 stores 4.  Codes: category 7 "00", category 4 "01".
  Y_ASSERT_OK(Decode(Block({0, 2}, {7, 4}, 1, BitBytes("00 1111010  01 1010")), 2, 1, &out));
  // Samples wrap modulo 256: 250 + 10 = 260, and 260 - 256 = 4.
  EXPECT_EQ((Bytes{250, 4}), out);
  // One one-bit code for category 0: every sample is its prediction.
  Y_ASSERT_OK(Decode(Block({1}, {0}, 4, {0x00}), 3, 2, &out));
  // With no differences, the starting value 2^(8 - 1) = 128 spreads to all six samples, which use
  // six of the eight bits in the data byte.
  EXPECT_EQ((Bytes{128, 128, 128, 128, 128, 128}), out);
  // Depth 1 predicts 1 for the first sample.
  Y_ASSERT_OK(Decode(Block({1}, {0}, 4, {0x00}), 1, 1, &out, 1));
  // The same rule as for depth 8: 2^(1 - 1) = 1.
  EXPECT_EQ((Bytes{1}), out);
}

TEST(IHeadBlock, PredictorsFiveAndSixHalveEachNeighbour) {
  // Rows [1, 2] and [10, x]: Ra = 10, Rb = 2, Rc = 1.  Predictor 5 gives
  // 10 + 1 - 0 = 11, predictor 6 gives 2 + 5 - 0 = 7 (T.81 would give 10 and 6).
  // Differences -127, 1, 9, 0; codes: category 0 "0", 7 "10", 1 "110", 4 "111".
  const std::vector<YUInt8> bits = {1, 1, 2}, values = {0, 7, 1, 4};
  // Traced: 128 - 127 = 1, then 1 + 1 = 2 from the left, then 1 + 9 = 10 from above at the start
  // of the row. The closing 0 leaves the last pixel equal to its prediction, which makes the
  // predictor's result directly visible.
  const std::vector<YUInt8> data = BitBytes("10 0000000  110 1  111 1001  0");
  Bytes out;
  Y_ASSERT_OK(Decode(Block(bits, values, 5, data), 2, 2, &out));
  EXPECT_EQ((Bytes{1, 2, 10, 11}), out);
  // The same data serves both predictors, because the first three pixels lie on the top row or
  // left column, where the chosen predictor is not used.
  Y_ASSERT_OK(Decode(Block(bits, values, 6, data), 2, 2, &out));
  EXPECT_EQ((Bytes{1, 2, 10, 7}), out);
}

TEST(IHeadBlock, DamagedBlocksAreRefused) {
  // The only code is ten 0 bits, while the data are all ones, so no code of any permitted length
  // matches.
  Bytes longCode = Block({0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, {0}, 1, {0xFF, 0xFF});
  // The tables are valid and only the coded data are missing, which must give the end-of-stream
  // code and not the format one.
  Bytes tooShort = Block({1}, {0}, 1, {});
  // Each block breaks one rule. Two codes are counted with one value present; 4 + 7 = 11 codes
  // exceed ten; three codes of one bit cannot exist, as one bit tells only two apart. In the last,
  // L = 11 promises more bytes than the four supplied.
  const struct {
    const char* name;
    Bytes block;
    YResult code;
  } cases[] = {
      {"L below 10", Bytes{9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, Y_E_FILE_FORMAT},
      {"BITS above L - 10", Block({2}, {0}, 1, {0}), Y_E_FILE_FORMAT},
      {"more than 10 codes", Block({0, 4, 7}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9}, 1, {0}), Y_E_FILE_FORMAT},
      {"symbol above 9", Block({1}, {10}, 1, {0}), Y_E_FILE_FORMAT},
      {"not a prefix code", Block({3}, {0, 1, 2}, 1, {0}), Y_E_FILE_FORMAT},
      {"code longer than 10 bits", longCode, Y_E_FILE_FORMAT},
      {"data end early", tooShort, Y_E_END_OF_STREAM},
      {"header cut", Bytes{11, 1, 0, 0}, Y_E_END_OF_STREAM},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes out;
    ycore::ErrorClearLast();
    EXPECT_EQ(c.code, Decode(c.block, 4, 4, &out));
    ytest::ExpectLastError(c.code, nullptr, nullptr);
  }
}

}  // namespace
