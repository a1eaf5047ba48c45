// Tests of loading and saving: the choice of the save format rule by rule,
// saves through the test format to files, buffers, memory and streams, the
// default save to PNG (refused where the build keeps PNG's placeholder; the
// image's Save slot too), the checks of the multi-image saves, loading with a given format, the
// bytes a load consumed (never more than its buffer, over every format's
// suite), the refusal of data no format recognises, the decoding bound, and
// the checks and cleared outputs of the formats' one-call functions.
#include "media/image/tests/image_file_support.h"

#include "media/formats.h"
#include "testing/shared.h"
#include "testing/test_data.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using ytest::Bytes;
using ytest::ExpectErrors;
using ytest::FormatName;
using ytest::Log;
using ytest::MemoryData;
using ytest::Narrow;
using ytest::Ref;
using ytest::TempFile;
using ytest::Text;

// Two bytes that mark data of the test format. The memory rows of CheckTheImageOutputFirst pass
// them too, as a source that is neither null nor empty, which leaves the null output as the only
// bad argument there.
const YUInt8 kMagic[] = {'T', 'S'};
const YImageFormatSignature kSignature[] = {{0, kMagic, nullptr, 2}};
// The bytes the test format's writer gives for the fixture image. Other expectations follow from
// their number: a stream position of 4 after one save, and 8 bytes in memory after two images.
const Bytes kWritten = {'I', 'M', 'G', 5};

// Each test gets its own test format and a 5 x 3 grayscale image made in memory. The format is
// created but not registered, so a test has to pass it by handle or through an info or image that
// carries it; no search by file name or data arrives at it.
struct LoadSaveTest : ::testing::Test {
  Ref format, image;
  void SetUp() override {
    Y_ASSERT_OK(ytest::CreateTestFormat(kSignature, 1, format.out()));
    Y_ASSERT_OK(YImageCreate(ypfGrayscale8U, 5, 3, 0, 0, image.out()));
  }
  std::string SaveFormat(HYObject hImage, const char16_t* szName, HYObject hFormat, HYObject hInfo,
                         bool useFileName) {
    ycore::TextArg name(szName);
    Ref chosen;
    YResult result = YImageGetSaveFormat(hImage, name.get(), hFormat, hInfo, useFileName, chosen.out());
    if (Y_FAILED(result)) {
      // The failure is already in the returned string. Clearing the last error keeps it from
      // showing up in a later check of the error state.
      ycore::ErrorClearLast();
      return "<error " + std::to_string(result) + ">";
    }
    return FormatName(chosen.get());
  }
};

// Walks down the order of the choice by taking away one source at a time: the given format, the
// given info's format, a format for the file name that can write, the format of the image's own
// info, and PNG when all of these give nothing.
TEST_F(LoadSaveTest, SaveFormatChoiceRules) {
  Ref plainInfo, testInfo, testImage;
  Y_ASSERT_OK(YImageInfoCreate(plainInfo.out()));
  Y_ASSERT_OK(YImageFormatCreateInfo(format.get(), testInfo.out()));
  MemoryData data({'T', 'S'});
  // Loading with the test format gives an image whose own info names that format. The fixture
  // image has no such format, so the pair shows the difference between the last two rules.
  Y_ASSERT_OK(YImageCreateFromStream(data.stream.h, format.get(), 0, nullptr, testImage.out()));
  HYObject hJpeg = nullptr;
  Y_ASSERT_OK(YImageFormatGetJpeg(&hJpeg));
  EXPECT_EQ("JPEG", SaveFormat(image.get(), u"a.bmp", hJpeg, testInfo.get(), true));       // the given format first
  EXPECT_EQ("Test", SaveFormat(image.get(), u"a.bmp", nullptr, testInfo.get(), true));     // then the info's
  // An info that is passed ends the search even when it holds no format: the call succeeds with a
  // null format and does not go on to the name. SaveRefusals shows what a save makes of this, an
  // error that hFormat is NULL.
  EXPECT_EQ("<none>", SaveFormat(image.get(), u"a.bmp", nullptr, plainInfo.get(), true));  // even without a format
  EXPECT_EQ("JPEG", SaveFormat(image.get(), u"photo.jpg", nullptr, nullptr, true));
  EXPECT_EQ("PNG", SaveFormat(image.get(), u"scan.tif", nullptr, nullptr, true));       // TIFF cannot write
  EXPECT_EQ("Test", SaveFormat(testImage.get(), u"scan.tif", nullptr, nullptr, true));  // the image info's format
  EXPECT_EQ("PNG", SaveFormat(image.get(), u"photo.jpg", nullptr, nullptr, false));     // name not used
  // This string and the next hold the raw numbers of the result codes, so renumbering the codes
  // breaks them even if the behaviour stays the same.
  EXPECT_EQ("<error -10>", SaveFormat(image.get(), u"", nullptr, nullptr, true));       // the path check
  EXPECT_EQ("<error -11>", SaveFormat(nullptr, u"x", nullptr, nullptr, true));
  HYObject h = nullptr;
  // Each row gives a label, the call, the expected code, the message and the parameter name. Only
  // one required argument is null in each of these rows, so the reported name can't depend on the
  // order of the checks.
  ExpectErrors({
      {"output", [&] { return YImageGetSaveFormat(image.get(), nullptr, nullptr, nullptr, Y_FALSE, nullptr); },
       Y_E_ARGUMENT_NULL, u"phValue is NULL", u"phValue"},
      {"image", [&] { return YImageGetSaveFormat(nullptr, nullptr, nullptr, nullptr, Y_FALSE, &h); }, Y_E_ARGUMENT_NULL,
       u"hImage is NULL", u"hImage"},
  });
}

// Sends one image through each kind of target and expects the same four bytes, so a target that
// adds, drops or reorders bytes is noticed. The last part reaches the format through an info
// instead of a handle.
TEST_F(LoadSaveTest, SavesThroughTheGivenFormat) {
  TempFile target("save.tst");
  Y_ASSERT_OK(YImageSaveToFileA(image.get(), target.path.c_str(), format.get(), nullptr, 0));
  EXPECT_EQ(kWritten, ytest::ReadFile(target.path));
  Ref buffer;
  Y_ASSERT_OK(YImageFormatSaveImageToBuffer(format.get(), image.get(), buffer.out()));
  void* p = nullptr;
  YSizeType size = 0;
  // The pointer leads into memory that belongs to the buffer object. It is not freed here, and it
  // is good only while the buffer Ref holds the object.
  Y_ASSERT_OK(YBufferGetPtr(buffer.get(), &p));
  Y_ASSERT_OK(YBufferGetSize(buffer.get(), &size));
  EXPECT_EQ(kWritten, Bytes(static_cast<YUInt8*>(p), static_cast<YUInt8*>(p) + size));
  // Here p is replaced by a block that belongs to the caller, which is why this one, unlike the
  // buffer's pointer above, goes to YMemoryFree once its bytes are compared.
  Y_ASSERT_OK(YImageFormatSaveImageToMemory(format.get(), image.get(), &p, &size));
  EXPECT_EQ(kWritten, Bytes(static_cast<YUInt8*>(p), static_cast<YUInt8*>(p) + size));
  YMemoryFree(p);
  HYStream hStream = nullptr;
  Y_ASSERT_OK(YMemoryStreamCreate(&hStream));
  // HYStream is a handle type of its own, so it is cast for the Ref to hold it. The calls below go
  // on using hStream, so the Ref has to outlive them.
  Ref stream(reinterpret_cast<HYObject>(hStream));
  Y_ASSERT_OK(YImageFormatSaveImageToStream(format.get(), image.get(), hStream));
  YInt64 position = 0;
  Y_ASSERT_OK(YStreamGetPosition(hStream, &position));
  // The new stream started at 0, so the position equals the number of bytes written, the four of
  // kWritten.
  EXPECT_EQ(4, position);
  // A file name of the test format's filter is not chosen: it is not registered.
  TempFile byName("save_by_name.tst");
  Ref testInfo;
  Y_ASSERT_OK(YImageFormatCreateInfo(format.get(), testInfo.out()));
  Y_ASSERT_OK(YImageSaveToFileA(image.get(), byName.path.c_str(), nullptr, testInfo.get(), 0));
  EXPECT_EQ(kWritten, ytest::ReadFile(byName.path));
}

// An image made in memory has a plain info without format, so a save without
// format goes to PNG: a PNG file, or, where the build keeps PNG's
// placeholder, a refusal and no file.
TEST_F(LoadSaveTest, DefaultSaveGoesToPng) {
  TempFile target("default_save.out");
  Ref buffer;
  HYObject hPngFormat = nullptr;
  Y_ASSERT_OK(YImageFormatGetPng(&hPngFormat));
  // The build decides which half of the test runs. A working PNG format is checked by the
  // signature of what it writes and returns early; the refusals further down hold only for the
  // placeholder.
  if (!ytest::IsPlaceholderFormat(hPngFormat)) {
    // The eight bytes with which the PNG standard has every PNG file begin.
    const std::vector<YUInt8> signature = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    const auto startsWithSignature = [&](const std::vector<YUInt8>& bytes) {
      // The size test comes first because std::equal reads eight bytes from the start of the data
      // whatever its length. Being strict, it also asks for something after the signature: exactly
      // eight bytes would fail.
      return bytes.size() > signature.size() && std::equal(signature.begin(), signature.end(), bytes.begin());
    };
    Y_ASSERT_OK(YImageSaveToFileA(image.get(), target.path.c_str(), nullptr, nullptr, 0));
    EXPECT_TRUE(startsWithSignature(ytest::ReadFile(target.path)));
    Y_ASSERT_OK(YImageSaveToBuffer(image.get(), nullptr, nullptr, 0, buffer.out()));
    void* p = nullptr;
    YSizeType size = 0;
    Y_ASSERT_OK(YBufferGetPtr(buffer.get(), &p));
    Y_ASSERT_OK(YBufferGetSize(buffer.get(), &size));
    EXPECT_TRUE(startsWithSignature(std::vector<YUInt8>(static_cast<YUInt8*>(p), static_cast<YUInt8*>(p) + size)));
    HYStream hStream = nullptr;
    Y_ASSERT_OK(YMemoryStreamCreate(&hStream));
    Ref stream(reinterpret_cast<HYObject>(hStream));
    // The Save slot and YImageSave write to the same stream with no rewind between them. The
    // signature found at byte 0 is therefore from the first save, and the second is checked by its
    // result.
    Y_ASSERT_OK(YObjectSaveToStream(image.get(), hStream, 0));
    Y_ASSERT_OK(YImageSave(image.get(), hStream, 0));
    void* pStream = nullptr;
    YSizeType streamSize = 0;
    Y_ASSERT_OK(YMemoryStreamToArray(hStream, &streamSize, &pStream));
    // The bytes are copied before the block is freed, since the check below needs them after
    // YMemoryFree.
    std::vector<YUInt8> streamBytes(static_cast<YUInt8*>(pStream), static_cast<YUInt8*>(pStream) + streamSize);
    YMemoryFree(pStream);
    EXPECT_TRUE(startsWithSignature(streamBytes));
    return;
  }
  ExpectErrors({
      {"file", [&] { return YImageSaveToFileA(image.get(), target.path.c_str(), nullptr, nullptr, 0); },
       Y_E_NOT_SUPPORTED, u"Writing PNG images is not supported yet", nullptr},
      {"buffer", [&] { return YImageSaveToBuffer(image.get(), nullptr, nullptr, 0, buffer.out()); }, Y_E_NOT_SUPPORTED,
       u"Writing PNG images is not supported yet", nullptr},
  });
  // A refused save must leave nothing behind, so the writer's refusal has to come before the
  // target file is created. The buffer output stays empty in the same way.
  EXPECT_FALSE(ytest::FileExists(target.path));
  EXPECT_EQ(nullptr, buffer.get());
  HYStream hStream = nullptr;
  Y_ASSERT_OK(YMemoryStreamCreate(&hStream));
  Ref stream(reinterpret_cast<HYObject>(hStream));
  ExpectErrors({
      {"Save slot", [&] { return YObjectSaveToStream(image.get(), hStream, 0); }, Y_E_NOT_SUPPORTED,
       u"Writing PNG images is not supported yet", nullptr},
      {"YImageSave", [&] { return YImageSave(image.get(), hStream, 0); }, Y_E_NOT_SUPPORTED,
       u"Writing PNG images is not supported yet", nullptr},
  });
  // With the PNG info itself the writer's Check refuses in the same words.
  Ref pngInfo;
  HYObject hPng = nullptr;
  Y_ASSERT_OK(YImageFormatGetPng(&hPng));
  Y_ASSERT_OK(YImageFormatCreateInfo(hPng, pngInfo.out()));
  ExpectErrors({
      {"png info", [&] { return YImageSaveToFileA(image.get(), target.path.c_str(), nullptr, pngInfo.get(), 0); },
       Y_E_NOT_SUPPORTED, u"Writing PNG images is not supported yet", nullptr},
  });
  EXPECT_FALSE(ytest::FileExists(target.path));
}

// Refusals that come from the arguments and not from the image data. The names "x.tst" and "x.tif"
// are plain relative paths without a TempFile to remove them, so these rows count on being refused
// before a file is opened.
TEST_F(LoadSaveTest, SaveRefusals) {
  Ref plainInfo;
  Y_ASSERT_OK(YImageInfoCreate(plainInfo.out()));
  HYObject hTiff = nullptr;
  Y_ASSERT_OK(YImageFormatGetTiff(&hTiff));
  ExpectErrors({
      {"empty name", [&] { return YImageSaveToFileW(image.get(), u"", format.get(), nullptr, 0); },
       Y_E_INVALID_ARGUMENT, nullptr, nullptr},
      {"info without format", [&] { return YImageSaveToFileA(image.get(), "x.tst", nullptr, plainInfo.get(), 0); },
       Y_E_ARGUMENT_NULL, u"hFormat is NULL", u"hFormat"},
      {"format without writer", [&] { return YImageFormatSaveImageToFileA(hTiff, image.get(), "x.tif"); },
       Y_E_NOT_SUPPORTED, u"The image format does not support writing", nullptr},
      {"stream", [&] { return YImageSaveToStream(image.get(), nullptr, format.get(), nullptr, 0); }, Y_E_ARGUMENT_NULL,
       u"hStream is NULL", u"hStream"},
  });
}

// Puts the four multi-image saves through the same two checks, then looks at what a save leaves
// when it fails midway, when there is nothing to save, and when the writer accepts several images.
// The "buffer negative" row passes a null array with count -3 and expects the count error, so the
// count is checked before the array.
TEST_F(LoadSaveTest, SaveImagesChecksAndOrder) {
  TempFile target("save_images.tst");
  HYObject arImages[] = {image.get(), image.get()};
  HYObject hBuffer = nullptr;
  void* p = nullptr;
  YSizeType size = 0;
  HYStream hStream = nullptr;
  Y_ASSERT_OK(YMemoryStreamCreate(&hStream));
  Ref stream(reinterpret_cast<HYObject>(hStream));
  const char* path = target.path.c_str();
  ExpectErrors({
      {"file null", [&] { return YImageFormatSaveImagesToFileA(format.get(), 1, nullptr, path); }, Y_E_ARGUMENT_NULL,
       u"arhImages is NULL", u"arhImages"},
      {"file negative", [&] { return YImageFormatSaveImagesToFileA(format.get(), -1, arImages, path); },
       Y_E_ARGUMENT_OUT_OF_RANGE, u"count is less than zero", u"count"},
      {"buffer null", [&] { return YImageFormatSaveImagesToBuffer(format.get(), 2, nullptr, &hBuffer); },
       Y_E_ARGUMENT_NULL, u"arhImages is NULL", u"arhImages"},
      {"buffer negative", [&] { return YImageFormatSaveImagesToBuffer(format.get(), -3, nullptr, &hBuffer); },
       Y_E_ARGUMENT_OUT_OF_RANGE, u"count is less than zero", u"count"},
      {"memory null", [&] { return YImageFormatSaveImagesToMemory(format.get(), 1, nullptr, &p, &size); },
       Y_E_ARGUMENT_NULL, u"arhImages is NULL", u"arhImages"},
      {"memory negative", [&] { return YImageFormatSaveImagesToMemory(format.get(), -1, arImages, &p, &size); },
       Y_E_ARGUMENT_OUT_OF_RANGE, u"count is less than zero", u"count"},
      {"stream null", [&] { return YImageFormatSaveImagesToStream(format.get(), 1, nullptr, hStream); },
       Y_E_ARGUMENT_NULL, u"arhImages is NULL", u"arhImages"},
      {"stream negative", [&] { return YImageFormatSaveImagesToStream(format.get(), -1, arImages, hStream); },
       Y_E_ARGUMENT_OUT_OF_RANGE, u"count is less than zero", u"count"},
      // A single-image writer takes the first image and refuses the second.
      {"two images", [&] { return YImageFormatSaveImagesToFileA(format.get(), 2, arImages, path); }, Y_E_NOT_SUPPORTED,
       u"Multiple frames are not supported by the image writer", nullptr},
  });
  // The "two images" row is the only one above that gets as far as writing. Its first image stays
  // in the file although the call as a whole fails: a multi-image save is not undone.
  EXPECT_EQ(kWritten, ytest::ReadFile(target.path));  // the file as far as it was written
  TempFile empty("save_images_none.tst");
  // A null array is accepted when the count is 0, while the rows above refuse it for a count of 1
  // or 2.
  Y_ASSERT_OK(YImageFormatSaveImagesToFileA(format.get(), 0, nullptr, empty.path.c_str()));
  EXPECT_FALSE(ytest::FileExists(empty.path));  // count 0 opens nothing
  // Lets the test writer take more than one image. It has to be set after the table above, whose
  // "two images" row expects the refusal. Two images of four bytes each then make the 8 bytes
  // checked below.
  Log().multiImage = true;
  Y_ASSERT_OK(YImageFormatSaveImagesToMemory(format.get(), 2, arImages, &p, &size));
  EXPECT_EQ(8u, size);
  YMemoryFree(p);
}

// Covers what a load gives back besides the image: the count of bytes consumed, the info, and
// either output alone. The block holds the two bytes of the signature and three more that the
// reader leaves, so the count and the block's size differ, 2 against 5.
TEST_F(LoadSaveTest, LoadWithAGivenFormatReportsTheBytesConsumed) {
  const Bytes bytes = {'T', 'S', 'x', 'y', 'z'};
  Ref info, loaded;
  // Starts at a value that no load of this block could report, so the check fails if the count is
  // never written.
  YSizeType size = 99;
  Y_ASSERT_OK(YImageCreateFromMemory(bytes.data(), bytes.size(), format.get(), 0, &size, info.out(), loaded.out()));
  EXPECT_EQ(2u, size);  // where the reader stopped, not the block's size
  // A reader that leaves the stream past the buffer's end: the buffer's size.
  Log().seekAfterRead = 1000;
  Ref past;
  Y_ASSERT_OK(YImageCreateFromMemory(bytes.data(), bytes.size(), format.get(), 0, &size, nullptr, past.out()));
  // The reader leaves the stream at 1000, but the block ends at 5, so 5 is reported. A caller that
  // steps to the next item by this count would otherwise run beyond its own memory.
  EXPECT_EQ(bytes.size(), size);
  // The log is shared with the test format's reader, so the setting is taken back before the loads
  // below.
  Log().seekAfterRead = 0;
  ASSERT_NE(nullptr, loaded.get());
  // The info handed out is the same object the image holds, not a copy, so a change made through
  // one is seen through the other.
  EXPECT_EQ(info.get(), ymedia::ImageInfoOf(loaded.get()));
  // Only the info.
  Ref onlyInfo;
  // The image output may be null as long as the info is asked for. With both null the load is
  // refused under the name phImage, as the "outputs" row of DataNoFormatRecognises expects.
  Y_ASSERT_OK(YImageCreateFromMemory(bytes.data(), bytes.size(), format.get(), 0, nullptr, onlyInfo.out(), nullptr));
  EXPECT_NE(nullptr, onlyInfo.get());
  // A given format is not tested against the data.
  Ref other;
  const Bytes junk = {'n', 'o'};
  Y_ASSERT_OK(YImageFormatLoadImageFromMemory(format.get(), junk.data(), junk.size(), other.out()));
  EXPECT_NE(nullptr, other.get());
  Ref file;
  Y_ASSERT_OK(YImageFormatOpenImageFileFromMemory(format.get(), bytes.data(), bytes.size(), file.out()));
  Ref first;
  Y_ASSERT_OK(YImageFileReadNext(file.get(), first.out()));
  EXPECT_NE(nullptr, first.get());
}

// Unrecognised data is reported in two ways. Creating a reader succeeds and gives a null reader,
// so its callers must test the handle as well as the result; loading an image or opening an image
// file fails with Y_E_NOT_SUPPORTED.
TEST_F(LoadSaveTest, DataNoFormatRecognises) {
  const Bytes bytes = {'h', 'e', 'l', 'l', 'o'};
  TempFile target("unknown.dat");
  {
    HYStream hFile = nullptr;
    Y_ASSERT_OK(YFileStreamCreateA(target.path.c_str(), yfmCreate, &hFile));
    Y_ASSERT_OK(YStreamWrite(hFile, bytes.data(), bytes.size()));
    // Gives up the stream before the file is opened again by its path below, so that the reader
    // meets a finished file and not one still open for writing.
    YObjectUnref(reinterpret_cast<HYObject>(hFile));
  }
  Ref reader, image2, file;
  Y_ASSERT_OK(YImageReaderCreateFromMemory(bytes.data(), bytes.size(), 0, reader.out()));
  EXPECT_EQ(nullptr, reader.get());
  Y_ASSERT_OK(YImageReaderCreateFromFileA(target.path.c_str(), 0, reader.out()));
  EXPECT_EQ(nullptr, reader.get());
  // Not zero, so that the 0 expected after the table shows that a refused load clears the count.
  YSizeType size = 7;
  ExpectErrors({
      {"memory", [&] { return YImageCreateFromMemory(bytes.data(), bytes.size(), nullptr, 0, &size, nullptr,
                                                    image2.out()); },
       Y_E_NOT_SUPPORTED, u"No image format found that supports the specified stream", nullptr},
      {"image file", [&] { return YImageFileOpenA(target.path.c_str(), nullptr, file.out()); }, Y_E_NOT_SUPPORTED,
       u"No image format found that supports the specified stream", nullptr},
      {"outputs", [&] { return YImageCreateFromMemory(bytes.data(), bytes.size(), nullptr, 0, &size, nullptr,
                                                     nullptr); },
       Y_E_ARGUMENT_NULL, u"phImage is NULL", u"phImage"},
  });
  EXPECT_EQ(0u, size);
  EXPECT_EQ(nullptr, image2.get());
  EXPECT_EQ(nullptr, file.get());
}

struct LimitCase {
  YPixelFormat format;
  YUInt32 width, height;
  bool allowed;
};

// The limit is 1 GiB of pixel memory and is inclusive: 32768 x 32768 at one byte a pixel is
// exactly 2^30 and passes, and one more row does not. The cases also vary bits per pixel and
// planes, since the bound is on bytes and not on pixels: 65536 pixels of one bit are 8192 bytes a
// row, and 131072 such rows are again 2^30.
TEST(DecodingLimit, BoundsThePixelMemoryOfAnImage) {
  // The largest RGB case needs about 5.5e19 bytes, more than 64 bits can hold, and must still be
  // refused. A height of 0 needs no pixel memory and passes.
  const LimitCase cases[] = {
      {ypfGrayscale8U, 16384, 16384, true},    // 256 MiB
      {ypfGrayscale8U, 32768, 32768, true},    // exactly 1 GiB
      {ypfGrayscale8U, 32768, 32769, false},
      {ypfRgb8U, 32768, 32768, false},         // 3 GiB
      {ypfGrayscale1U, 65536, 131072, true},   // 1 GiB of bits
      {ypfRgb8U, 0xFFFFFFFFu, 0xFFFFFFFFu, false},
      {0x10303003, 16384, 16384, true},        // three separated 8-bit planes: 768 MiB
      {0x10303003, 16384, 32768, false},       // 1.5 GiB
      {ypfRgb8U, 1, 0, true},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    YResult result = ymedia::CheckDecodingLimit(c.format, c.width, c.height);
    if (c.allowed) {
      Y_EXPECT_OK(result);
    } else {
      EXPECT_EQ(Y_E_NOT_SUPPORTED, result);
      ytest::ExpectLastError(Y_E_NOT_SUPPORTED, u"Image dimensions exceed the decoding limit", nullptr);
    }
  }
}

TEST(DecodingLimit, TestHookLowersTheLimit) {
  // The limit is one value for the whole process, so the old one is kept and put back at the end.
  // The size counted includes row padding: 10 pixels take a row of 16 bytes, so 10 rows make
  // exactly 160 and pass, while 11 rows make 176 and fail. Without padding, 11 rows would be 110
  // and pass.
  const YUInt64 saved = ymedia::gDecodingLimit.exchange(160);
  Y_EXPECT_OK(ymedia::CheckDecodingLimit(ypfGrayscale8U, 10, 10));  // rows of 16 bytes
  EXPECT_EQ(Y_E_NOT_SUPPORTED, ymedia::CheckDecodingLimit(ypfGrayscale8U, 10, 11));
  ycore::ErrorClearLast();
  // The checks above are EXPECT forms, which go on after a failure, so this line is still reached.
  // An ASSERT there would return early and leave the later tests with a limit of 160 bytes.
  ymedia::gDecodingLimit.store(saved);
}


// A one-call load that succeeds brings an image, and one that fails brings
// none, whatever the format and however little of a file it is given; both
// report no more bytes used than they were given: each registered format,
// and detection, over bare headers and over one real file of each format cut
// at a range of lengths.
TEST(FormatOneCallFunctions, ASucceedingLoadBringsAnImage) {
  std::vector<Bytes> inputs = {
      {},
      {0},
      {'I', 'I', 42, 0, 0, 0, 0, 0},                                   // TIFF without a directory
      {'M', 'M', 0, 42, 0, 0, 0, 0},
      {'I', 'I', 42, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0},                 // a directory of no entries
      {'B', 'M'},
      {0, 0, 0, 0, 0, 0, 0, 0, 1, 1},                                  // a Windows 1.x bitmap header
      {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A},
      {0xFF, 0xD8, 0xFF, 0xD9},
      {0xFF, 0xA0, 0xFF, 0xA1},                                        // WSQ SOI, EOI
      {0x00, 0x00, 0x00, 0x0C, 0x6A, 0x50, 0x20, 0x20, 0x0D, 0x0A, 0x87, 0x0A},
      {0xFF, 0x4F, 0xFF, 0x51},
      // A BMP of width 0 whose pixel data would begin at 41,877,566.
      {'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 0x3E, 0x00, 0x7F, 0x02, 40, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0,
       0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0},
  };
  const char* const files[] = {
      "bmp-suite/g/pal8.bmp",
      "png-suite/basn0g08.png",
      "tiff-suite/test/images/minisblack-1c-8b.tiff",
      "nist/imgtools/data/finger/gray/wsq/finger.wsq",
      "nist/imgtools/data/finger/gray/jpegb/finger.jpb",
      "nist/imgtools/data/finger/gray/jpegl/finger.jpl",
      "nist/imgtools/data/finger/gray/jp2/finger.jp2",
      "jpeg2000-suite/input/conformance/a1_mono.j2c",
      "nist/generated-ihead/finger-500x500-uncompressed.ihead",
  };
  for (const char* name : files) {
    const Bytes file = ytest::ReadFile(ytest::DataPath(name));
    // A file that yields no bytes is left out, so without the test data the test still runs over
    // the bare headers above.
    if (file.empty()) continue;
    // Sixteen prefixes of growing length, the last being the whole file. Multiplying before
    // dividing makes that exact: 1000 bytes give 62, 125, 187 and so on up to 1000.
    for (size_t i = 1; i <= 16; ++i) inputs.push_back(Bytes(file.begin(), file.begin() + file.size() * i / 16));
    // In a large file even the first sixteenth may lie well past the headers, so these short cuts
    // end the data inside or just after them. The size test keeps the end iterator within the
    // file.
    for (size_t cut : {8, 14, 30, 60, 200}) {
      if (cut < file.size()) inputs.push_back(Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(cut)));
    }
  }
  YInt32 count = 0;
  Y_ASSERT_OK(YImageFormatGetCount(&count));
  ASSERT_GT(count, 0);
  for (YInt32 index = -1; index < count; ++index) {
    HYObject hFormat = nullptr;  // -1: the detected format
    if (index >= 0) {
      Y_ASSERT_OK(YImageFormatGetNoRef(index, &hFormat));
    }
    SCOPED_TRACE(index < 0 ? std::string("detected") : FormatName(hFormat));
    for (const Bytes& input : inputs) {
      SCOPED_TRACE(input.size());
      Ref image;
      const YUInt8 none = 0;
      YSizeType used = 0;
      // An empty vector's data() may be null. The address of a real byte with size 0 makes this a
      // test of empty input and not of a null pointer.
      const YResult result = YImageCreateFromMemory(input.empty() ? &none : input.data(), input.size(), hFormat, 0,
                                                    &used, nullptr, image.out());
      // Checked before the result is looked at, because the bound holds for refused loads too.
      EXPECT_LE(used, input.size());
      if (Y_SUCCEEDED(result)) {
        EXPECT_NE(nullptr, image.get());
      } else {
        EXPECT_EQ(nullptr, image.get());
      }
      ycore::ErrorClearLast();
    }
  }
}

// Over every file of the formats' suites, whole, cut in half and followed by
// other bytes, a detected one-call load reports no more bytes used than its
// buffer holds, whether it reads the file or refuses it.
TEST(SuiteBytesUsed, NoOneCallLoadUsesMoreThanItsBuffer) {
  const char* const suites[] = {"bmp-suite", "png-suite",         "tiff-suite",     "jpeg2000-suite",
                                "nist",      "fingerprint-pairs", "sensor-captures"};
  size_t files = 0;
  for (const char* suite : suites) {
    std::error_code error;
    // With the error_code form a suite directory that is missing gives an empty range instead of
    // an exception, so the suites that are present are still read.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ytest::DataPath(suite), error)) {
      if (!entry.is_regular_file()) continue;
      const std::string path = entry.path().string();
      const Bytes file = ytest::ReadFile(path);
      if (file.empty()) continue;
      ++files;
      Bytes followed = file;
      // Sixteen bytes that belong to no file. They give the reader room to run on past the file's
      // end, and the count may then reach the file's size plus 16 but no further.
      followed.insert(followed.end(), 16, 0xA5);
      const Bytes half(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(file.size() / 2));
      const Bytes* const inputs[] = {&file, &half, &followed};
      for (const Bytes* pInput : inputs) {
        // Half of a one-byte file is empty, so that input is passed over.
        if (pInput->empty()) continue;
        Ref image;
        YSizeType used = 0;
        // The result is dropped on purpose: the suites may hold files that are refused, and the
        // count must keep within the buffer either way.
        YImageCreateFromMemory(pInput->data(), pInput->size(), nullptr, 0, &used, nullptr, image.out());
        EXPECT_LE(used, pInput->size()) << path << ", " << pInput->size() << " bytes";
        ycore::ErrorClearLast();
      }
    }
  }
  // Stands before the count check, which would otherwise report a missing data set as a failure.
  // With the data in place, finding no file at all is an error.
  Y_SKIP_WITHOUT_TEST_DATA();
  ASSERT_FALSE(files == 0) << "no test data";
  std::printf("%zu files\n", files);
}

// The one-call functions of the formats that load and save through the
// framework in every build: each loader checks its output first, under the
// name phImage, whatever its source, and each saver to a buffer or to memory
// clears what it gives back before it fails.
TEST(FormatOneCallFunctions, CheckTheImageOutputFirst) {
  const char16_t* kNull = u"phImage is NULL";
  const char16_t* kName = u"phImage";
  const YResult kCode = Y_E_ARGUMENT_NULL;
  // The file, buffer and stream rows pass a null source along with the null output, so an answer
  // that names phImage proves the output is checked before the source. The A and W rows give names
  // of files that need not exist, and the memory rows give bytes that are no image, for the same
  // reason.
  ExpectErrors({
      {"BMP file", [] { return YBmpLoadImageFromFile(nullptr, nullptr); }, kCode, kNull, kName},
      {"BMP file A", [] { return YBmpLoadImageFromFileA("a.bmp", nullptr); }, kCode, kNull, kName},
      {"BMP file W", [] { return YBmpLoadImageFromFileW(u"a.bmp", nullptr); }, kCode, kNull, kName},
      {"BMP buffer", [] { return YBmpLoadImageFromBuffer(nullptr, nullptr); }, kCode, kNull, kName},
      {"BMP memory", [] { return YBmpLoadImageFromMemory(kMagic, 2, nullptr); }, kCode, kNull, kName},
      {"BMP stream", [] { return YBmpLoadImageFromStream(nullptr, nullptr); }, kCode, kNull, kName},
      {"IHead file", [] { return YIHeadLoadImageFromFile(nullptr, nullptr); }, kCode, kNull, kName},
      {"IHead file A", [] { return YIHeadLoadImageFromFileA("a.pct", nullptr); }, kCode, kNull, kName},
      {"IHead file W", [] { return YIHeadLoadImageFromFileW(u"a.pct", nullptr); }, kCode, kNull, kName},
      {"IHead buffer", [] { return YIHeadLoadImageFromBuffer(nullptr, nullptr); }, kCode, kNull, kName},
      {"IHead memory", [] { return YIHeadLoadImageFromMemory(kMagic, 2, nullptr); }, kCode, kNull, kName},
      {"IHead stream", [] { return YIHeadLoadImageFromStream(nullptr, nullptr); }, kCode, kNull, kName},
      {"WSQ file", [] { return YWsqLoadImageFromFile(nullptr, nullptr); }, kCode, kNull, kName},
      {"WSQ file A", [] { return YWsqLoadImageFromFileA("a.wsq", nullptr); }, kCode, kNull, kName},
      {"WSQ file W", [] { return YWsqLoadImageFromFileW(u"a.wsq", nullptr); }, kCode, kNull, kName},
      {"WSQ buffer", [] { return YWsqLoadImageFromBuffer(nullptr, nullptr); }, kCode, kNull, kName},
      {"WSQ memory", [] { return YWsqLoadImageFromMemory(kMagic, 2, nullptr); }, kCode, kNull, kName},
      {"WSQ stream", [] { return YWsqLoadImageFromStream(nullptr, nullptr); }, kCode, kNull, kName},
      {"PNG file", [] { return YPngLoadImageFromFile(nullptr, nullptr); }, kCode, kNull, kName},
      {"PNG file A", [] { return YPngLoadImageFromFileA("a.png", nullptr); }, kCode, kNull, kName},
      {"PNG file W", [] { return YPngLoadImageFromFileW(u"a.png", nullptr); }, kCode, kNull, kName},
      {"PNG buffer", [] { return YPngLoadImageFromBuffer(nullptr, nullptr); }, kCode, kNull, kName},
      {"PNG memory", [] { return YPngLoadImageFromMemory(kMagic, 2, nullptr); }, kCode, kNull, kName},
      {"PNG stream", [] { return YPngLoadImageFromStream(nullptr, nullptr); }, kCode, kNull, kName},
      {"TIFF file", [] { return YTiffCreateImageFromFile(nullptr, nullptr); }, kCode, kNull, kName},
      {"TIFF file A", [] { return YTiffCreateImageFromFileA("a.tif", nullptr); }, kCode, kNull, kName},
      {"TIFF file W", [] { return YTiffCreateImageFromFileW(u"a.tif", nullptr); }, kCode, kNull, kName},
      {"TIFF buffer", [] { return YTiffCreateImageFromBuffer(nullptr, nullptr); }, kCode, kNull, kName},
      {"TIFF memory", [] { return YTiffCreateImageFromMemory(kMagic, 2, nullptr); }, kCode, kNull, kName},
      {"TIFF stream", [] { return YTiffCreateImageFromStream(nullptr, nullptr); }, kCode, kNull, kName},
  });
}

// Brings savers with different parameters to one shape, so that a single loop can run them. The
// members are plain function pointers, so the lambdas given for them can't capture anything; extra
// arguments such as WSQ's 0.75f and PNG's 6 are written inside them.
struct FailedSaveCase {
  const char* name;
  YResult (*toBuffer)(HYObject* phBuffer);
  YResult (*toMemory)(void** ppBuffer, YSizeType* pBufferSize);
};

// The null image makes each save fail. What is tested is that the outputs are cleared all the
// same, so a caller that frees or releases them after a failure doesn't act on a stale value.
TEST(FormatOneCallFunctions, FailedSavesClearTheirOutputs) {
  const FailedSaveCase cases[] = {
      {"BMP", [](HYObject* ph) { return YBmpSaveImageToBuffer(nullptr, ph); },
       [](void** pp, YSizeType* pSize) { return YBmpSaveImageToMemory(nullptr, pp, pSize); }},
      {"IHead", [](HYObject* ph) { return YIHeadSaveImageToBuffer(nullptr, ph); },
       [](void** pp, YSizeType* pSize) { return YIHeadSaveImageToMemory(nullptr, pp, pSize); }},
      {"WSQ", [](HYObject* ph) { return YWsqSaveImageToBuffer(nullptr, 0.75f, ph); },
       [](void** pp, YSizeType* pSize) { return YWsqSaveImageToMemory(nullptr, 0.75f, pp, pSize); }},
      {"PNG", [](HYObject* ph) { return YPngSaveImageToBuffer(nullptr, 6, ph); },
       [](void** pp, YSizeType* pSize) { return YPngSaveImageToMemory(nullptr, 6, pp, pSize); }},
  };
  // Only its address is used, as a non-null starting value for the handle and the pointer. Had
  // they begun as null, a saver that never touched its outputs would pass as well.
  int sentinel = 0;
  for (const FailedSaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    HYObject hBuffer = reinterpret_cast<HYObject>(&sentinel);
    EXPECT_TRUE(Y_FAILED(c.toBuffer(&hBuffer)));
    EXPECT_EQ(nullptr, hBuffer);
    void* pBuffer = &sentinel;
    YSizeType size = 7;
    EXPECT_TRUE(Y_FAILED(c.toMemory(&pBuffer, &size)));
    EXPECT_EQ(nullptr, pBuffer);
    EXPECT_EQ(0u, size);
    ycore::ErrorClearLast();
  }
}

}  // namespace
