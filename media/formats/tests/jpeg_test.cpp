// The JPEG format over libjpeg: NIST's baseline files against NIST's decodes
// and encodes, the JFIF densities, the lossless files routed to the system's
// own decoder, the info's settings and checks, and the glue's stream and
// error paths (which under Wine show the recovery points working across the
// static libraries).
#include "media/formats/tests/jpeg_test_support.h"

#include "media/formats/jpeg_private.h"

#include "core/io/tests/test_stream.h"
#include "testing/shared.h"
#include "testing/test_data.h"
#include "testing/temp_name.h"

#include <cmath>

namespace {

using jtest::Bytes;
using jtest::Ref;

// The buffer starts zeroed, so a call that fails without writing gives an empty string along with
// the failed expectation.
std::string ErrorMessage(HYError hError) {
  char message[256] = {};
  EXPECT_LE(0, YErrorGetMessageA(hError, message, sizeof message));
  return message;
}

// A failure is recorded but does not stop the test; the caller then gets the initial null handle
// unless the call changed it. Callers pass the handle on without releasing it.
HYObject JpegFormat() {
  HYObject hFormat = nullptr;
  Y_EXPECT_OK(YImageFormatGetJpeg(&hFormat));
  return hFormat;
}

// The bytes without their COM segments.
Bytes WithoutComments(const Bytes& jpeg) {
  // The two-byte start marker has no length field, so it is copied apart from the walk. The input
  // must hold at least these two bytes.
  Bytes out(jpeg.begin(), jpeg.begin() + 2);
  YSizeType i = 2;
  // The walk ends at the scan header (0xDA), because the coded data behind it are not divided into
  // segments with lengths.
  while (i + 4 <= jpeg.size() && jpeg[i] == 0xFF && jpeg[i + 1] != 0xDA) {
    const YSizeType length = static_cast<YSizeType>(jpeg[i + 2]) << 8 | jpeg[i + 3];
    // The length counts its own two bytes but not the marker's two. With length bytes 00 10 the
    // segment takes 2 + 16 = 18 bytes, and the next marker stands right behind it.
    if (jpeg[i + 1] != 0xFE) out.insert(out.end(), jpeg.begin() + static_cast<long>(i), jpeg.begin() + static_cast<long>(i + 2 + length));
    i += 2 + length;
  }
  // Everything from the scan header on is copied unchanged, so only comments placed before the
  // scan are dropped.
  out.insert(out.end(), jpeg.begin() + static_cast<long>(i), jpeg.end());
  return out;
}

// The pixels must equal the references byte for byte, with no tolerance, so even a rounding change
// in the decoder's transform or colour conversion fails here.
TEST(Jpeg, BaselineFilesDecodeToNistsReferences) {
  Y_SKIP_WITHOUT_TEST_DATA();
  const struct {
    const char* file;
    const char* reference;
    YPixelFormat format;
    // This tells how the file stores its colour, not the format it decodes to: the RGB face
    // reports 3 here, while the lossless RGB face in a later test reports 2, and both decode to
    // ypfRgb8U.
    YInt32 colorSpace;
  } cases[] = {
      {"data/face/gray/jpegb/face.jpb", "execs/djpegb/face08_nist.raw", ypfGrayscale8U, 1},
      {"data/face/rgb/jpegb/face.jpb", "execs/djpegb/face24_nist.raw", ypfRgb8U, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    Ref info, image;
    Y_ASSERT_OK(jtest::LoadFromMemory(jtest::DataFile(jtest::NistPath(c.file)), nullptr, 0, info.out(),
                                          image.out()))
        << jtest::LastMessage();
    EXPECT_EQ(c.format, ymedia::ImageFormatOf(image.get()));
    EXPECT_EQ(768u, ymedia::ImageWidth(image.get()));
    EXPECT_EQ(1024u, ymedia::ImageHeight(image.get()));
    EXPECT_EQ(c.colorSpace, jtest::Property<YInt32>(info.get(), "ColorSpace", YInt32TypeOf));
    EXPECT_FALSE(jtest::Property<YBoolean>(info.get(), "IsLossless", YBooleanTypeOf));
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both buffers, which hold 768 *
    // 1024 = 786,432 bytes for gray and three times that for RGB.
    EXPECT_TRUE(jtest::PixelsOf(image.get()) == jtest::DataFile(jtest::NistPath(c.reference)));
  }
}

TEST(Jpeg, DensitiesGiveResolutions) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Ref info, finger;
  Y_ASSERT_OK(YImageCreateFromFileA(jtest::NistPath("data/finger/gray/jpegb/finger.jpb").c_str(), JpegFormat(), 0,
                                        info.out(), finger.out()));
  EXPECT_EQ(804u, ymedia::ImageWidth(finger.get()));
  EXPECT_EQ(752u, ymedia::ImageHeight(finger.get()));
  EXPECT_EQ(500.0f, ymedia::ImageHorzResolution(finger.get()));
  EXPECT_EQ(1, jtest::Property<YInt32>(info.get(), "DensityUnit", YInt32TypeOf));
  // Starting from Y_TRUE means that the false expected below must come from the call.
  YBoolean aspect = Y_TRUE;
  Y_ASSERT_OK(YImageGetResolutionIsAspectRatio(finger.get(), &aspect));
  EXPECT_FALSE(aspect);

  Ref probe;
  Y_ASSERT_OK(YJpegLoadImageFromFileA(jtest::DataPath("fingerprint-pairs/probe.jpeg").c_str(), probe.out()));
  EXPECT_EQ(388u, ymedia::ImageWidth(probe.get()));
  EXPECT_EQ(374u, ymedia::ImageHeight(probe.get()));
  Y_ASSERT_OK(YImageGetResolutionIsAspectRatio(probe.get(), &aspect));
  EXPECT_TRUE(aspect);
  // Without a unit the densities give only the shape of a pixel, so the value 1 is a ratio and not
  // dots per inch.
  EXPECT_EQ(1.0f, ymedia::ImageHorzResolution(probe.get()));

  // Unit 2 (dots per centimetre): 100 and 200 give 254 and 508 dots per inch.
  Bytes file = jtest::DataFile(jtest::NistPath("data/face/gray/jpegb/face.jpb"));
  // This relies on the JFIF segment standing right behind the start marker: the unit is then byte
  // 13, the horizontal density bytes 14 and 15 and the vertical one bytes 16 and 17, high byte
  // first.
  file[13] = 2;
  file[14] = 0;
  file[15] = 100;
  file[16] = 0;
  file[17] = 200;
  Ref cm;
  Y_ASSERT_OK(jtest::LoadFromMemory(file, JpegFormat(), 0, nullptr, cm.out()));
  // Multiplying by 2.54 may round, so these two are compared within float tolerance, while the
  // values in inches above are compared exactly.
  EXPECT_FLOAT_EQ(254.0f, ymedia::ImageHorzResolution(cm.get()));
  EXPECT_FLOAT_EQ(508.0f, ymedia::ImageVertResolution(cm.get()));
}

// The whole file is compared, so the tables, the header fields and the order of segments must
// match the reference as well as the coded data.
TEST(Jpeg, WriterGivesNistsBaselineFiles) {
  Y_SKIP_WITHOUT_TEST_DATA();
  const struct {
    const char* raw;
    YPixelFormat format;
    const char* reference;
  } cases[] = {
      {"data/face/gray/raw/face.raw", ypfGrayscale8U, "execs/cjpegb/face08_nist.jpb"},
      {"data/face/rgb/raw/intrlv/face.raw", ypfRgb8U, "execs/cjpegb/face24_nist.jpb"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.raw);
    Ref image;
    Y_ASSERT_OK(jtest::ImageFromPixels(c.format, 768, 1024, jtest::DataFile(jtest::NistPath(c.raw)), image.out()));
    void* pFile = nullptr;
    YSizeType size = 0;
    // Quality 50 has to stay as it is: another quality scales the quantization tables differently,
    // and the bytes would no longer match.
    Y_ASSERT_OK(YJpegSaveImageToMemory(image.get(), 50, &pFile, &size)) << jtest::LastMessage();
    // The bytes are copied before the library's block is given back with YMemoryFree; the copy is
    // what the comparison uses.
    const Bytes file(static_cast<YUInt8*>(pFile), static_cast<YUInt8*>(pFile) + size);
    YMemoryFree(pFile);
    // Comments are taken out of the reference only, so a comment written by the library would also
    // fail the test.
    EXPECT_TRUE(file == WithoutComments(jtest::DataFile(jtest::NistPath(c.reference))));
  }
}

// A resolution that the 16-bit density field cannot hold must fall back to unit 0 and density 1.
// Zero, 70000 (above 65535) and NaN all take this path, while an aspect ratio of 3 keeps its value
// under unit 0.
TEST(Jpeg, WriterDensitiesAndComponents) {
  const struct {
    YPixelFormat format;
    YSingle resolution;
    bool aspect;
    YUInt8 unit;
    YUInt16 density;
    YInt32 components;
  } cases[] = {
      {ypfRgb8U, 500, false, 1, 500, 3},
      {ypfGrayscale8U, 0, false, 0, 1, 1},
      {ypfGrayscale8U, 70000, false, 0, 1, 1},
      {ypfGrayscale8U, std::nanf(""), false, 0, 1, 1},
      {ypfGrayscale8U, 3, true, 0, 3, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.resolution);
    Ref image;
    Y_ASSERT_OK(YImageCreate(c.format, 16, 8, 0, 0, image.out()));
    Y_ASSERT_OK(YImageSetHorzResolution(image.get(), c.resolution));
    Y_ASSERT_OK(YImageSetVertResolution(image.get(), c.resolution));
    Y_ASSERT_OK(YImageSetResolutionIsAspectRatio(image.get(), c.aspect ? Y_TRUE : Y_FALSE));
    void* pFile = nullptr;
    YSizeType size = 0;
    Y_ASSERT_OK(YJpegSaveImageToMemory(image.get(), 90, &pFile, &size));
    const Bytes file(static_cast<YUInt8*>(pFile), static_cast<YUInt8*>(pFile) + size);
    YMemoryFree(pFile);
    EXPECT_EQ(c.unit, file[13]);
    // The density is stored high byte first: 500 is 0x01F4, so the bytes 01 and F4 give 256 + 244.
    // Only the horizontal density is read here.
    EXPECT_EQ(c.density, file[14] << 8 | file[15]);
    Ref info, back;
    Y_ASSERT_OK(jtest::LoadFromMemory(file, nullptr, 0, info.out(), back.out()));
    EXPECT_EQ(c.components, jtest::Property<YInt32>(info.get(), "NumberOfComponents", YInt32TypeOf));
    // Reading the file back shows that the component count and the colour space agree with the
    // pixel format that was saved.
    EXPECT_EQ(c.components == 3 ? 3 : 1, jtest::Property<YInt32>(info.get(), "ColorSpace", YInt32TypeOf));
  }
}

// A decoded image's rows hold the pixels and zero padding up to the stride,
// for gray and RGB alike.
TEST(Jpeg, DecodedRowPaddingIsZero) {
  // Five pixels take 5 bytes in gray and 15 in RGB, widths chosen so that the rows end before the
  // stride does.
  for (YPixelFormat format : {ypfGrayscale8U, ypfRgb8U}) {
    SCOPED_TRACE(format);
    Ref image;
    Y_ASSERT_OK(YImageCreate(format, 5, 3, 0, 0, image.out()));
    YUInt8* pPixels = ymedia::ImagePlanePtr(image.get(), 0);
    const YSizeType stride = ymedia::ImageStride(image.get()), rowBytes = 5 * ymedia::PixelSize(format);
    // Without padding the check below would compare empty ranges and prove nothing, so the test
    // stops here.
    ASSERT_GT(stride, rowBytes);
    // The offset within the row, i % stride, separates samples from padding: below rowBytes it
    // gets 200, behind that 0.
    for (YSizeType i = 0; i < 3 * stride; ++i) pPixels[i] = static_cast<YUInt8>(i % stride < rowBytes ? 200 : 0);
    void* pFile = nullptr;
    YSizeType size = 0;
    Y_ASSERT_OK(YJpegSaveImageToMemory(image.get(), 90, &pFile, &size));
    const Bytes file(static_cast<YUInt8*>(pFile), static_cast<YUInt8*>(pFile) + size);
    YMemoryFree(pFile);
    Ref info, back;
    Y_ASSERT_OK(jtest::LoadFromMemory(file, nullptr, 0, info.out(), back.out()));
    // The loop below steps through the decoded image with the first image's stride, so the two
    // must be equal before any row is read.
    ASSERT_EQ(stride, ymedia::ImageStride(back.get()));
    const YUInt8* p = ymedia::ImagePlanePtr(back.get(), 0);
    for (YSizeType y = 0; y < 3; ++y) {
      EXPECT_EQ(Bytes(stride - rowBytes, 0), Bytes(p + y * stride + rowBytes, p + (y + 1) * stride)) << "row " << y;
      // Baseline coding is lossy, so even a flat 200 may come back slightly off; the padding, in
      // contrast, must be exactly zero.
      EXPECT_NEAR(200, p[y * stride], 3);
    }
  }
}

TEST(Jpeg, LosslessFilesGoToTheSystemsDecoder) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Ref info, finger;
  // The null format leaves detection to the bytes alone, since data in memory have no file name to
  // go by.
  Y_ASSERT_OK(jtest::LoadFromMemory(jtest::DataFile(jtest::NistPath("data/finger/gray/jpegl/finger.jpl")), nullptr,
                                        0, info.out(), finger.out()))
      << jtest::LastMessage();
  EXPECT_TRUE(jtest::Property<YBoolean>(info.get(), "IsLossless", YBooleanTypeOf));
  // Lossless coding must return the source samples, so the reference is the raw image itself and
  // not another decoder's output.
  EXPECT_TRUE(jtest::PixelsOf(finger.get()) == jtest::DataFile(jtest::NistPath("data/finger/gray/raw/finger.raw")));
  EXPECT_EQ(500.0f, ymedia::ImageHorzResolution(finger.get()));
  Ref rgbInfo, face;
  Y_ASSERT_OK(YImageCreateFromFileA(jtest::NistPath("data/face/rgb/jpegl/face.jpl").c_str(), nullptr, 0,
                                        rgbInfo.out(), face.out()));
  EXPECT_EQ(2, jtest::Property<YInt32>(rgbInfo.get(), "ColorSpace", YInt32TypeOf));
  EXPECT_EQ(ypfRgb8U, ymedia::ImageFormatOf(face.get()));
  EXPECT_TRUE(jtest::PixelsOf(face.get()) == jtest::DataFile(jtest::NistPath("execs/djpegl/face_nist.raw")));
  Ref ycc;
  // This file is refused for its configuration with a message of its own, which sets it apart from
  // a file that is damaged.
  EXPECT_EQ(Y_E_NOT_SUPPORTED, YJpegLoadImageFromFileA(jtest::NistPath("execs/rgb2ycc/face_nist.jpl").c_str(), ycc.out()));
  ytest::ExpectLastError(Y_E_NOT_SUPPORTED, u"Not supported lossless JPEG configuration", nullptr);
}

TEST(Jpeg, JplNamesAndLosslessSavesWriteLossless) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Ref image;
  Y_ASSERT_OK(jtest::ImageFromPixels(ypfGrayscale8U, 500, 500, jtest::DataFile(jtest::NistPath("data/finger/gray/raw/finger.raw")),
                                         image.out()));
  // A lossless file carries the resolution, as the previous test reads 500 back from one, so it
  // must be set before the bytes can match the reference.
  Y_ASSERT_OK(YImageSetHorzResolution(image.get(), 500.0f));
  Y_ASSERT_OK(YImageSetVertResolution(image.get(), 500.0f));
  const Bytes nist = jtest::DataFile(jtest::NistPath("execs/cjpegl/finger_nist.jpl"));
  // Through the framework, with the image's plain info: the name selects lossless.
  const std::string path = ytest::ProcessTempPath("ymedia_jpeg_x.JPL");
  // Neither a format nor an info is given, so the name alone makes the choice, and the upper-case
  // extension shows that case does not matter.
  Y_ASSERT_OK(YImageSaveToFileA(image.get(), path.c_str(), nullptr, nullptr, 0)) << jtest::LastMessage();
  EXPECT_TRUE(jtest::ReadFile(path) == nist);
  std::remove(path.c_str());
  void* pFile = nullptr;
  YSizeType size = 0;
  // The direct call has no name to go by and must still give the same bytes as the save by name.
  Y_ASSERT_OK(YJpegSaveImageLosslessToMemory(image.get(), &pFile, &size));
  EXPECT_TRUE(Bytes(static_cast<YUInt8*>(pFile), static_cast<YUInt8*>(pFile) + size) == nist);
  YMemoryFree(pFile);
}

TEST(Jpeg, InfoSettingsAndChecks) {
  Ref image;
  Y_ASSERT_OK(YImageCreate(ypfGrayscale8U, 4, 4, 0, 0, image.out()));
  void* pFile = nullptr;
  YSizeType size = 0;
  // 0 and 101 are the nearest values outside the range 1 to 100, so a bound that is off by one
  // shows up here.
  for (YInt32 quality : {0, 101}) {
    EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YJpegSaveImageToMemory(image.get(), quality, &pFile, &size));
    ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"Quality must be in range 1..100.", u"value");
    EXPECT_EQ(nullptr, pFile);
  }
  Ref info;
  Y_ASSERT_OK(YImageFormatCreateInfo(JpegFormat(), info.out()));
  // A new info starts at quality 75, and the value set by name below must be the one read back.
  EXPECT_EQ(75, jtest::Property<YInt32>(info.get(), "Quality", YInt32TypeOf));
  YInt32 quality = 30;
  Y_EXPECT_OK(YObjectSetPropertyValueA(info.get(), "Quality", YInt32TypeOf, 0, &quality, sizeof quality, 1, Y_TRUE));
  EXPECT_EQ(30, jtest::Property<YInt32>(info.get(), "Quality", YInt32TypeOf));
  // Unknown colour space: refused unless the flags allow undefined pixels.
  YPixelFormat format = 0;
  // With no image given, the check judges the info by itself.
  EXPECT_EQ(Y_E_NOT_SUPPORTED, YJpegCheck(info.get(), nullptr, 0, &format));
  ytest::ExpectLastError(Y_E_NOT_SUPPORTED, u"Unknown pixel type not supported", nullptr);
  YPixelFormat undefined = 0;
  Y_ASSERT_OK(YPixelFormatMake(yptUndefined, yecNone, 2, ycfUnsignedInteger, 8, 0, Y_FALSE, &undefined));
  Ref undefinedImage;
  Y_ASSERT_OK(YImageCreate(undefined, 2, 2, 0, 0, undefinedImage.out()));
  Ref prepared;
  EXPECT_EQ(Y_E_NOT_SUPPORTED, YImageFormatCreateInfoForImage(JpegFormat(), undefinedImage.get(), 0, prepared.out()));
  ytest::ExpectLastError(Y_E_NOT_SUPPORTED, u"Not supported pixel format.", nullptr);
}

TEST(Jpeg, TwoComponentFilesNeedTheUndefinedFlag) {
  // A lossless frame of two components, every sample its first prediction.
  Bytes stream = {0xFF, 0xD8};
  // Writes a marker, a length and the body. The length counts its own two bytes: the 12-byte frame
  // header below gets 14, stored as 00 0E.
  auto segment = [&](YUInt8 marker, const Bytes& body) {
    stream.insert(stream.end(), {0xFF, marker, static_cast<YUInt8>((body.size() + 2) >> 8), static_cast<YUInt8>(body.size() + 2)});
    stream.insert(stream.end(), body.begin(), body.end());
  };
  // Eight bits a sample, 2 lines of 2 samples, then two components numbered 1 and 2, each without
  // subsampling.
  segment(0xC3, {8, 0, 2, 0, 2, 2, 1, 0x11, 0, 2, 0x11, 0});
  // The table holds a single code, one bit long, that stands for a difference of zero.
  segment(0xC4, {0x00, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  segment(0xDA, {2, 1, 0x00, 2, 0x00, 1, 0, 0});
  // 2 * 2 pixels of two components are 8 samples at one zero bit each, which fill exactly this one
  // byte before the end marker.
  stream.insert(stream.end(), {0x00, 0xFF, 0xD9});
  Ref image;
  EXPECT_EQ(Y_E_NOT_SUPPORTED, jtest::LoadFromMemory(stream, JpegFormat(), 0, nullptr, image.out()));
  ytest::ExpectLastError(Y_E_NOT_SUPPORTED, u"Unknown pixel type not supported", nullptr);
  // The same bytes pass with flag 1, so the refusal above came from the pixel type and not from a
  // fault in the stream.
  Y_ASSERT_OK(jtest::LoadFromMemory(stream, JpegFormat(), 1, nullptr, image.out()));
  EXPECT_EQ(yptUndefined, ymedia::SampleType(ymedia::ImageFormatOf(image.get())));
  EXPECT_EQ(2, ymedia::ChannelCount(ymedia::ImageFormatOf(image.get())));
  // The first prediction for 8-bit samples is 2 to the power 7, or 128, and every difference is
  // zero, so all 8 samples keep that value.
  EXPECT_TRUE(jtest::PixelsOf(image.get()) == Bytes(8, 128));
}

// ---- The glue ------------------------------------------------------------------------------

TEST(JpegGlue, StreamEndsAndFailures) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Ref image;
  // An empty stream.
  EXPECT_EQ(Y_E_EXTERNAL_ERROR, jtest::LoadFromMemory(Bytes(), JpegFormat(), 0, nullptr, image.out()));
  ytest::ExpectLastError(Y_E_EXTERNAL_ERROR, u"Empty input file", nullptr);
  // A stream cut inside the scan: refused, naming the warning (also traced),
  // without an image.
  Bytes cut = jtest::DataFile(jtest::NistPath("data/face/gray/jpegb/face.jpb"));
  cut.resize(cut.size() / 2);
  // The counter is global and other tests may have raised it, so its value is noted first and only
  // growth is checked.
  const YInt32 warnings = ymedia::gJpegWarningCount.load();
  EXPECT_EQ(Y_E_FILE_FORMAT, jtest::LoadFromMemory(cut, JpegFormat(), 0, nullptr, image.out()));
  ytest::ExpectLastError(Y_E_FILE_FORMAT, u"JPEG data is damaged: Premature end of JPEG file", nullptr);
  EXPECT_EQ(nullptr, image.get());
  EXPECT_LT(warnings, ymedia::gJpegWarningCount.load());
  image.reset();
  // A failing read: the stream's error is the inner error.
  ytest::TestStream failing;
  failing.State().failRead = Y_E_IO_ERROR;
  // The outer error carries the JPEG library's text and the inner one the stream's own code, so
  // the cause of the failure is not lost.
  EXPECT_EQ(Y_E_EXTERNAL_ERROR, YImageCreateFromStream(failing.get(), JpegFormat(), 0, nullptr, image.out()));
  {
    ytest::Taken last;
    // The assertion guards the calls below, which take the error's handle.
    ASSERT_NE(nullptr, last.hError);
    EXPECT_EQ("Input file read error", ErrorMessage(last.hError));
    ytest::Taken inner(YErrorGetInnerErrorRaw(last.hError));
    ASSERT_NE(nullptr, inner.hError);
    EXPECT_EQ(Y_E_IO_ERROR, YErrorGetCodeRaw(inner.hError));
  }
  // A failing write: a read-only stream.
  Ref small;
  Y_ASSERT_OK(YImageCreate(ypfGrayscale8U, 8, 8, 0, 0, small.out()));
  YUInt8 block[16] = {};
  jtest::StreamRef readOnly;
  Y_ASSERT_OK(YMemoryStreamCreateFromMemory(block, sizeof block, yfaRead, Y_FALSE, &readOnly.h));
  EXPECT_EQ(Y_E_EXTERNAL_ERROR, YJpegSaveImageToStream(small.get(), 75, readOnly.h));
  {
    ytest::Taken last;
    ASSERT_NE(nullptr, last.hError);
    EXPECT_EQ("Output file write error --- out of disk space?", ErrorMessage(last.hError));
    ytest::Taken inner(YErrorGetInnerErrorRaw(last.hError));
    // Only the presence of an inner error is required here, not its code.
    EXPECT_NE(nullptr, inner.hError);
  }
  // A file under 4096 bytes goes out in one write.
  ytest::TestStream counting;
  Y_ASSERT_OK(YJpegSaveImageToStream(small.get(), 75, counting.get()));
  EXPECT_EQ(1u, counting.State().writes.size());
  // This confirms that the small image stays below the size at which a second write would be
  // needed.
  EXPECT_LT(counting.State().data.size(), 4096u);
}

TEST(JpegGlue, SkipsLargerThanTheBuffer) {
  Y_SKIP_WITHOUT_TEST_DATA();
  // A comment of 10,000 bytes after the frame header is skipped by the library
  // through the source, over several refills.
  const Bytes file = jtest::DataFile(jtest::NistPath("data/face/gray/jpegb/face.jpb"));
  // The walk jumps from segment to segment and has no bounds check, so it depends on the file
  // holding a baseline frame header (0xC0).
  YSizeType sof = 2;
  while (!(file[sof] == 0xFF && file[sof + 1] == 0xC0)) sof += 2 + (static_cast<YSizeType>(file[sof + 2]) << 8 | file[sof + 3]);
  // The first byte behind the frame header; the comment goes in here, between two whole segments.
  const YSizeType afterSof = sof + 2 + (static_cast<YSizeType>(file[sof + 2]) << 8 | file[sof + 3]);
  Bytes padded(file.begin(), file.begin() + static_cast<long>(afterSof));
  // The length is the 10,000 bytes plus its own two: 10002 is 0x2712, written as 27 and 12.
  padded.insert(padded.end(), {0xFF, 0xFE, 10002 >> 8, 10002 & 0xFF});
  padded.insert(padded.end(), 10000, 'c');
  padded.insert(padded.end(), file.begin() + static_cast<long>(afterSof), file.end());
  ytest::TestStream stream(padded);
  // At most 1000 bytes come from each read, so getting past the comment takes at least ten of them
  // and the skip must carry its remainder from one to the next.
  stream.State().maxPerRead = 1000;
  Ref image, reference;
  Y_ASSERT_OK(YImageCreateFromStream(stream.get(), JpegFormat(), 0, nullptr, image.out())) << jtest::LastMessage();
  Y_ASSERT_OK(jtest::LoadFromMemory(file, JpegFormat(), 0, nullptr, reference.out()));
  // A skip that ended even one byte off would misread the segments that follow, so equal pixels
  // show that reading went on at the right place.
  EXPECT_TRUE(jtest::PixelsOf(image.get()) == jtest::PixelsOf(reference.get()));
}

}  // namespace
