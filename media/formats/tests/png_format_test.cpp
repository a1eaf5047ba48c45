// Tests of the PNG format against real files: NIST's face and finger, the
// PNG suite (every readable file, interlaced and filtered twins, the broken
// files with libpng's messages, round trips), sensor captures against their
// BMP twins, the info, writer and stream-failure rules, the ancillary
// chunks the reader steps over, and libpng's memory from the library's
// allocator.
#include "media/formats.h"
#include "media/formats/tests/png_test_support.h"
#include "media/image/tests/bmp_test_support.h"

#include "core/kit/byte_cursor.h"
#include "core/runtime/tests/test_support.h"
#include "testing/shared.h"
#include "testing/test_data.h"
#include "testing/temp_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#ifndef Y_MEDIA_TEST_DATA_DIR
#define Y_MEDIA_TEST_DATA_DIR ""
#endif

namespace {

using bmptest::Bytes;
using bmptest::Ref;

using ytest::DataPath;
std::string SuitePath(const std::string& name) { return DataPath("png-suite/png/" + name); }
std::string NistPath(const std::string& relative) { return DataPath("nist/imgtools/" + relative); }

using ytest::ReadFile;

using ytest::LastMessage;

YResult Load(const std::string& path, Ref* pImage) { return YPngLoadImageFromFileA(path.c_str(), pImage->out()); }

YResult LoadBytes(const Bytes& bytes, Ref* pImage) {
  return YPngLoadImageFromMemory(bytes.data(), bytes.size(), pImage->out());
}

// The image's rows without padding, and its palette bytes.
Bytes Rows(HYObject hImage) {
  YSizeType rowSize = 0;
  Y_EXPECT_OK(YPixelFormatGetStride(ymedia::ImageFormatOf(hImage), ymedia::ImageWidth(hImage), 1, &rowSize));
  Bytes out;
  for (YUInt32 y = 0; y < ymedia::ImageHeight(hImage); ++y) {
    const YUInt8* row = ymedia::ImagePlanePtr(hImage, 0) + static_cast<size_t>(y) * ymedia::ImageStride(hImage);
    out.insert(out.end(), row, row + rowSize);
  }
  return out;
}

Bytes Palette(HYObject hImage) {
  const YUInt8* p = ymedia::ImagePalettePtr(hImage);
  if (p == nullptr) return {};
  YSizeType size = 0;
  Y_EXPECT_OK(YPixelFormatGetPaletteSize(ymedia::ImageFormatOf(hImage), ymedia::ImagePaletteLength(hImage), &size));
  return Bytes(p, p + size);
}

void ExpectSameImage(HYObject hActual, HYObject hExpected, const std::string& what) {
  ASSERT_EQ(ymedia::ImageFormatOf(hExpected), ymedia::ImageFormatOf(hActual)) << what;
  ASSERT_EQ(ymedia::ImageWidth(hExpected), ymedia::ImageWidth(hActual)) << what;
  ASSERT_EQ(ymedia::ImageHeight(hExpected), ymedia::ImageHeight(hActual)) << what;
  EXPECT_TRUE(Rows(hActual) == Rows(hExpected)) << what << ": pixels differ";
  EXPECT_TRUE(Palette(hActual) == Palette(hExpected)) << what << ": palettes differ";
}

// The suite's file names in order, the broken ones (x*) or the others.
std::vector<std::string> SuiteFiles(bool broken) {
  std::vector<std::string> out;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(SuitePath(""), error)) {
    const std::string name = entry.path().filename().string();
    if (name.size() > 4 && name.ends_with(".png") && (name[0] == 'x') == broken) out.push_back(name);
  }
  std::sort(out.begin(), out.end());
  return out;
}

template <typename T>
T Property(HYObject hObject, const char* szName, YTypeOfProc pTypeOf) {
  T value{};
  Y_EXPECT_OK(YObjectGetPropertyValueA(hObject, szName, pTypeOf, 0, &value, sizeof value, 1, nullptr)) << szName;
  return value;
}

YPixelFormat Format(YPixelType type, YExtraChannel extra, YInt32 channels, YInt32 bits, YInt32 indexBits = 0) {
  YPixelFormat format = 0;
  Y_EXPECT_OK(YPixelFormatMake(type, extra, channels, ycfUnsignedInteger, bits, indexBits, Y_FALSE, &format));
  return format;
}

// ---- NIST images ---------------------------------------------------------------------------

TEST(PngFormat, NistFaceEqualsItsRawPixels) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Ref image;
  Y_ASSERT_OK(Load(NistPath("data/face/rgb/png/face.png"), &image)) << LastMessage();
  EXPECT_EQ(static_cast<YPixelFormat>(ypfRgb8U), ymedia::ImageFormatOf(image.get()));
  ASSERT_EQ(768u, ymedia::ImageWidth(image.get()));
  ASSERT_EQ(1024u, ymedia::ImageHeight(image.get()));
  const Bytes raw = ReadFile(NistPath("data/face/rgb/raw/intrlv/face.raw"));
  ASSERT_EQ(raw.size(), size_t{768} * 1024 * 3);
  EXPECT_TRUE(Rows(image.get()) == raw);
}

TEST(PngFormat, NistFingerReadsAsGray) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Ref image, info;
  Y_ASSERT_OK(YImageCreateFromFileA(NistPath("data/finger/gray/png/finger.png").c_str(), nullptr, 0, info.out(),
                                        image.out()))
      << LastMessage();
  EXPECT_EQ(static_cast<YPixelFormat>(ypfGrayscale8U), ymedia::ImageFormatOf(image.get()));
  EXPECT_EQ(776u, ymedia::ImageWidth(image.get()));
  EXPECT_EQ(752u, ymedia::ImageHeight(image.get()));
  YBoolean isPng = Y_FALSE;
  Y_ASSERT_OK(YTypeIsInstanceByTypeOf(YPngInfoTypeOf, info.get(), &isPng));
  EXPECT_TRUE(isPng);
}

// ---- The PNG suite -------------------------------------------------------------------------

TEST(PngFormat, EveryReadableSuiteFileReads) {
  Y_SKIP_WITHOUT_TEST_DATA();
  const auto files = SuiteFiles(false);
  EXPECT_EQ(161u, files.size());
  for (const std::string& name : files) {
    Ref image;
    Y_EXPECT_OK(Load(SuitePath(name), &image)) << name << ": " << LastMessage();
  }
}

// Adam7 files give the pixels of their non-interlaced twins.
TEST(PngFormat, InterlacedFilesEqualTheirTwins) {
  Y_SKIP_WITHOUT_TEST_DATA();
  int pairs = 0;
  for (const std::string& name : SuiteFiles(false)) {
    std::string twin = name;
    if (name.rfind("basi", 0) == 0) {
      twin[3] = 'n';
    } else if (name[0] == 's' && name[3] == 'i') {
      twin[3] = 'n';
    } else {
      continue;
    }
    Ref interlaced, plain, info;
    Y_ASSERT_OK(YImageCreateFromFileA(SuitePath(name).c_str(), nullptr, 0, info.out(), interlaced.out())) << name;
    EXPECT_EQ(1, Property<YInt32>(info.get(), "InterlaceMethod", YInt32TypeOf)) << name;
    Y_ASSERT_OK(Load(SuitePath(twin), &plain)) << twin;
    ExpectSameImage(interlaced.get(), plain.get(), name);
    ++pairs;
  }
  EXPECT_EQ(33, pairs);
}

TEST(PngFormat, FilesThatDifferOnlyInCodingHaveOnePicture) {
  Y_SKIP_WITHOUT_TEST_DATA();
  const std::vector<std::vector<std::string>> groups = {
      {"z00n2c08.png", "z03n2c08.png", "z06n2c08.png", "z09n2c08.png"},
      {"basn0g16.png", "oi1n0g16.png", "oi2n0g16.png", "oi4n0g16.png", "oi9n0g16.png"},
      {"basn2c16.png", "oi1n2c16.png", "oi2n2c16.png", "oi4n2c16.png", "oi9n2c16.png"},
  };
  for (const auto& group : groups) {
    Ref first;
    Y_ASSERT_OK(Load(SuitePath(group[0]), &first)) << group[0];
    for (size_t i = 1; i < group.size(); ++i) {
      Ref other;
      Y_ASSERT_OK(Load(SuitePath(group[i]), &other)) << group[i];
      ExpectSameImage(other.get(), first.get(), group[i]);
    }
  }
}

TEST(PngFormat, BrokenSuiteFilesFailWithLibpngsMessage) {
  Y_SKIP_WITHOUT_TEST_DATA();
  struct Case {
    const char* name;
    const char* message;
  };
  static const Case kCases[] = {
      {"xc1n0g08.png", "Invalid IHDR data"},
      {"xc9n2c08.png", "Invalid IHDR data"},
      {"xd0n2c08.png", "Invalid IHDR data"},
      {"xd3n2c08.png", "Invalid IHDR data"},
      {"xd9n2c08.png", "Invalid IHDR data"},
      {"xcrn0g04.png", "PNG file corrupted by ASCII conversion"},
      {"xlfn0g04.png", "PNG file corrupted by ASCII conversion"},
      {"xs7n0g01.png", "PNG file corrupted by ASCII conversion"},
      {"xs1n0g01.png", "Not a PNG file"},
      {"xs2n0g01.png", "Not a PNG file"},
      {"xs4n0g01.png", "Not a PNG file"},
      {"xcsn0g01.png", "IDAT: CRC error"},
      {"xhdn0g08.png", "IHDR: CRC error"},
      {"xdtn0g01.png", "IEND: out of place"},
  };
  EXPECT_EQ(std::size(kCases), SuiteFiles(true).size());
  for (const Case& c : kCases) {
    Ref image;
    EXPECT_EQ(Y_E_EXTERNAL_ERROR, Load(SuitePath(c.name), &image)) << c.name;
    EXPECT_EQ(nullptr, image.get()) << c.name;
    EXPECT_EQ(c.message, LastMessage()) << c.name;
  }
}

// Every readable file, written with a fresh info and with the one it was
// read with (interlaced files stay interlaced), reads back the same.
TEST(PngFormat, SuiteFilesRoundTrip) {
  for (const std::string& name : SuiteFiles(false)) {
    Ref image;
    Y_ASSERT_OK(Load(SuitePath(name), &image)) << name;
    for (bool ownInfo : {false, true}) {
      void* p = nullptr;
      YSizeType size = 0;
      if (ownInfo) {
        Ref png;
        Y_ASSERT_OK(YImageFormatGetPngRef(png.out()));
        Y_ASSERT_OK(YImageSaveToMemory(image.get(), png.get(), nullptr, 0, &p, &size)) << name << ": " << LastMessage();
      } else {
        Y_ASSERT_OK(YPngSaveImageToMemory(image.get(), 9, &p, &size)) << name << ": " << LastMessage();
      }
      Ref again;
      Y_EXPECT_OK(YPngLoadImageFromMemory(p, size, again.out())) << name;
      YMemoryFree(p);
      if (again.get() != nullptr) ExpectSameImage(again.get(), image.get(), name + (ownInfo ? " (own info)" : ""));
    }
  }
}

// pHYs: pixels per metre as dots per inch rounded to hundredths, an unknown
// unit as an aspect ratio.
TEST(PngFormat, ResolutionsComeFromPhys) {
  Y_SKIP_WITHOUT_TEST_DATA();
  struct Case {
    const char* name;
    YSingle horz, vert;
    YBoolean aspect;
    YUInt32 x, y;
    YInt32 unit;
  };
  static const Case kCases[] = {
      {"cdfn2c08.png", 1, 4, Y_TRUE, 1, 4, 0},
      {"cdhn2c08.png", 4, 1, Y_TRUE, 4, 1, 0},
      {"cdun2c08.png", 25.4f, 25.4f, Y_FALSE, 1000, 1000, 1},
      {"basn2c08.png", 0, 0, Y_FALSE, 0, 0, 0},
  };
  for (const Case& c : kCases) {
    Ref image, info;
    Y_ASSERT_OK(YImageCreateFromFileA(SuitePath(c.name).c_str(), nullptr, 0, info.out(), image.out())) << c.name;
    YSingle horz = -1, vert = -1;
    YBoolean aspect = 2;
    Y_ASSERT_OK(YImageGetHorzResolution(image.get(), &horz));
    Y_ASSERT_OK(YImageGetVertResolution(image.get(), &vert));
    Y_ASSERT_OK(YImageGetResolutionIsAspectRatio(image.get(), &aspect));
    EXPECT_EQ(c.horz, horz) << c.name;
    EXPECT_EQ(c.vert, vert) << c.name;
    EXPECT_EQ(c.aspect, aspect) << c.name;
    EXPECT_EQ(c.x, Property<YUInt32>(info.get(), "ResolutionX", YUInt32TypeOf)) << c.name;
    EXPECT_EQ(c.y, Property<YUInt32>(info.get(), "ResolutionY", YUInt32TypeOf)) << c.name;
    EXPECT_EQ(c.unit, Property<YInt32>(info.get(), "ResolutionUnitType", YInt32TypeOf)) << c.name;
  }
}

// A palette file reads into an indexed image with the file's palette; its
// transparency chunk is not applied.
TEST(PngFormat, PaletteFilesKeepTheirPaletteAndIgnoreTransparency) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Ref image;
  Y_ASSERT_OK(Load(SuitePath("basn3p04.png"), &image));
  EXPECT_EQ(static_cast<YPixelFormat>(ypfRgb8UIndexed4), ymedia::ImageFormatOf(image.get()));
  EXPECT_GT(ymedia::ImagePaletteLength(image.get()), 0);
  Ref transparent;
  Y_ASSERT_OK(Load(SuitePath("tbbn3p08.png"), &transparent));
  EXPECT_EQ(static_cast<YPixelFormat>(ypfRgb8UIndexed8), ymedia::ImageFormatOf(transparent.get()));
}

// ---- Sensor captures and fingerprint pairs -----------------------------------------------------

void ToRgb(HYObject hImage, Ref* pRgb) { Y_EXPECT_OK(YImageToRgb(hImage, pRgb->out())); }

TEST(PngFormat, SensorCapturesReadAndMatchTheirBmpTwin) {
  Y_SKIP_WITHOUT_TEST_DATA();
  static const char* const kCaptures[] = {
      "capture-01-256x256.png", "capture-02-304x618.png", "capture-03-216x235.png", "capture-04-288x578.png",
      "capture-05-256x180.png", "capture-06-144x384.png", "capture-07-100x1151.png", "capture-08-200x214.png",
      "capture-09-160x334.png", "capture-10-224x224.png",
  };
  for (const char* name : kCaptures) {
    Ref image;
    Y_EXPECT_OK(Load(DataPath(std::string("sensor-captures/") + name), &image)) << name << ": " << LastMessage();
  }
  Ref png, bmp;
  Y_ASSERT_OK(Load(DataPath("sensor-captures/capture-05-256x180.png"), &png));
  Y_ASSERT_OK(YBmpLoadImageFromFileA(DataPath("sensor-captures/capture-05-256x180.bmp").c_str(), bmp.out()));
  const Bytes pngRows = Rows(png.get());
  for (size_t i = 0; i + 2 < pngRows.size(); i += 3) {
    ASSERT_TRUE(pngRows[i] == pngRows[i + 1] && pngRows[i] == pngRows[i + 2]) << "gray at " << i / 3;
  }
  Ref bmpRgb;
  ToRgb(bmp.get(), &bmpRgb);
  EXPECT_TRUE(Rows(bmpRgb.get()) == pngRows);
}

TEST(PngFormat, ProbeEqualsItsBmpInColour) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Ref png, bmp;
  Y_ASSERT_OK(Load(DataPath("fingerprint-pairs/probe.png"), &png));
  ASSERT_EQ(static_cast<YPixelFormat>(ypfRgbA8U), ymedia::ImageFormatOf(png.get()));
  Y_ASSERT_OK(YBmpLoadImageFromFileA(DataPath("fingerprint-pairs/probe.bmp").c_str(), bmp.out()));
  Ref bmpRgb;
  ToRgb(bmp.get(), &bmpRgb);
  const Bytes rgba = Rows(png.get()), rgb = Rows(bmpRgb.get());
  ASSERT_EQ(rgba.size() / 4 * 3, rgb.size());
  int alphaNot255 = 0, colourDiffers = 0;
  for (size_t i = 0; i < rgba.size() / 4; ++i) {
    alphaNot255 += rgba[4 * i + 3] != 255;
    for (int c = 0; c < 3; ++c) colourDiffers += rgba[4 * i + c] != rgb[3 * i + c];
  }
  EXPECT_EQ(0, alphaNot255);
  EXPECT_EQ(0, colourDiffers);
}

// The WSQ original and its PNG conversion (a gray palette: index = grey).
TEST(PngFormat, WsqOriginalMatchesItsPngConversion) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Ref wsq;
  const YResult result =
      YImageCreateFromFileA(DataPath("fingerprint-pairs/wsq-original.wsq").c_str(), nullptr, 0, nullptr, wsq.out());
  Y_ASSERT_OK(result) << LastMessage();
  Ref png;
  Y_ASSERT_OK(Load(DataPath("fingerprint-pairs/wsq-converted.png"), &png));
  ASSERT_TRUE(ymedia::IsIndexed(ymedia::ImageFormatOf(png.get())));
  const Bytes palette = Palette(png.get());
  for (size_t i = 0; i * 3 + 2 < palette.size(); ++i) ASSERT_EQ(i, palette[3 * i]) << "palette entry " << i;
  Ref gray;
  Y_ASSERT_OK(YImageToGrayscale(wsq.get(), gray.out()));
  const Bytes indices = Rows(png.get()), grey = Rows(gray.get());
  ASSERT_EQ(indices.size(), grey.size());
  int beyondOne = 0;
  for (size_t i = 0; i < grey.size(); ++i) beyondOne += std::abs(int{indices[i]} - int{grey[i]}) > 1;
  EXPECT_EQ(0, beyondOne);
}

// ---- Writing -------------------------------------------------------------------------------

void MakeImage(YPixelFormat format, YUInt32 width, YUInt32 height, Ref* pImage) {
  Y_EXPECT_OK(YImageCreate(format, width, height, 0, 0, pImage->out()));
}

Bytes SaveToMemory(HYObject hImage, YInt32 level = 6) {
  void* p = nullptr;
  YSizeType size = 0;
  Y_EXPECT_OK(YPngSaveImageToMemory(hImage, level, &p, &size)) << LastMessage();
  Bytes out(static_cast<YUInt8*>(p), static_cast<YUInt8*>(p) + size);
  YMemoryFree(p);
  return out;
}

// The data of the first chunk of that type, empty when there is none.
Bytes Chunk(const Bytes& file, const char* type) {
  for (size_t i = 8; i + 12 <= file.size();) {
    const size_t length = (size_t{file[i]} << 24) | (size_t{file[i + 1]} << 16) | (size_t{file[i + 2]} << 8) | file[i + 3];
    if (std::memcmp(&file[i + 4], type, 4) == 0) return Bytes(file.begin() + i + 8, file.begin() + i + 8 + length);
    i += 12 + length;
  }
  return {};
}

TEST(PngFormat, ResolutionGoesOutAsPixelsPerMetre) {
  Ref image;
  MakeImage(ypfGrayscale8U, 4, 3, &image);
  Y_ASSERT_OK(YImageSetHorzResolution(image.get(), 500));
  Y_ASSERT_OK(YImageSetVertResolution(image.get(), 500));
  const Bytes file = SaveToMemory(image.get());
  EXPECT_TRUE(Chunk(file, "pHYs") == (Bytes{0, 0, 0x4C, 0xE5, 0, 0, 0x4C, 0xE5, 1}));
  Ref again;
  Y_ASSERT_OK(LoadBytes(file, &again));
  YSingle horz = 0;
  Y_ASSERT_OK(YImageGetHorzResolution(again.get(), &horz));
  EXPECT_EQ(500.0f, horz);

  // An aspect ratio goes out in unknown units; no resolution, or one that
  // does not fit 32 bits, gives no pHYs.
  Y_ASSERT_OK(YImageSetResolutionIsAspectRatio(image.get(), Y_TRUE));
  Y_ASSERT_OK(YImageSetVertResolution(image.get(), 2.4f));
  EXPECT_TRUE(Chunk(SaveToMemory(image.get()), "pHYs") == (Bytes{0, 0, 0x01, 0xF4, 0, 0, 0, 2, 0}));
  Y_ASSERT_OK(YImageSetVertResolution(image.get(), 1e10f));
  EXPECT_TRUE(Chunk(SaveToMemory(image.get()), "pHYs").empty());
  Y_ASSERT_OK(YImageSetVertResolution(image.get(), 0));
  EXPECT_TRUE(Chunk(SaveToMemory(image.get()), "pHYs").empty());
}

TEST(PngFormat, ImagesGetTheColourTypeOfTheirSamples) {
  struct Case {
    YPixelFormat format;
    YInt32 colorType, bitDepth;
  };
  const Case kCases[] = {
      {ypfRgbA8U, 6, 8},
      {ypfRgb16U, 2, 16},
      {ypfGrayscale1U, 0, 1},
      {Format(yptGrayscale, yecNone, 1, 16), 0, 16},
      {Format(yptGrayscale, yecAlpha, 2, 8), 4, 8},
      {ypfRgb8UIndexed4, 3, 4},
      {ypfGrayscale8U, 0, 8},
  };
  for (const Case& c : kCases) {
    Ref image;
  MakeImage(c.format, 5, 2, &image);
  const Bytes ihdr = Chunk(SaveToMemory(image.get()), "IHDR");
  ASSERT_EQ(13u, ihdr.size());
  EXPECT_EQ(c.bitDepth, ihdr[8]) << std::hex << c.format;
  EXPECT_EQ(c.colorType, ihdr[9]) << std::hex << c.format;
  Ref again;
  Y_ASSERT_OK(LoadBytes(SaveToMemory(image.get()), &again));
  EXPECT_EQ(c.format, ymedia::ImageFormatOf(again.get()));
  }
}

// 16-bit samples are big-endian in the file and in the machine's order in
// the image: a 1 x 1 image at level 0 (stored, every filter the identity on
// the first pixel) shows the file's bytes.
TEST(PngFormat, SixteenBitSamplesKeepTheirValues) {
  Ref image;
  MakeImage(Format(yptGrayscale, yecNone, 1, 16), 1, 1, &image);
  const YUInt16 value = 0x1234;
  std::memcpy(ymedia::ImagePlanePtr(image.get(), 0), &value, 2);
  const Bytes file = SaveToMemory(image.get(), 0);
  const Bytes idat = Chunk(file, "IDAT");
  const Bytes sample = {0x12, 0x34};
  EXPECT_NE(idat.end(), std::search(idat.begin(), idat.end(), sample.begin(), sample.end()));
  Ref again;
  Y_ASSERT_OK(LoadBytes(file, &again));
  YUInt16 read = 0;
  std::memcpy(&read, ymedia::ImagePlanePtr(again.get(), 0), 2);
  EXPECT_EQ(value, read);
}

TEST(PngFormat, CompressionLevelIsZeroToNine) {
  Ref image;
  MakeImage(ypfGrayscale8U, 2, 2, &image);
  for (YInt32 level : {10, -1}) {
    HYObject hBuffer = reinterpret_cast<HYObject>(1);
    EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YPngSaveImageToBuffer(image.get(), level, &hBuffer)) << level;
    ytest::ExpectLastError(Y_E_ARGUMENT_OUT_OF_RANGE, u"Compression level must be in range 0..9", u"value");
    EXPECT_EQ(nullptr, hBuffer);
  }
  const std::string path = ytest::ProcessTempPath("png_level.png");
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YPngSaveImageToFileA(image.get(), 10, path.c_str()));
  Ref png, info;
  Y_ASSERT_OK(YImageFormatGetPngRef(png.out()));
  Y_ASSERT_OK(YImageFormatCreateInfo(png.get(), info.out()));
  YInt32 level = 0;
  Y_ASSERT_OK(YPngInfoGetCompressionLevel(info.get(), &level));
  EXPECT_EQ(6, level);
  level = 12;
  EXPECT_GT(0,
            YObjectSetPropertyValueA(info.get(), "CompressionLevel", YInt32TypeOf, 0, &level, sizeof level, 1, Y_TRUE));
  Y_ASSERT_OK(YPngInfoSetCompressionLevel(info.get(), 0));
  EXPECT_EQ(0, Property<YInt32>(info.get(), "CompressionLevel", YInt32TypeOf));
  level = 3;
  Y_EXPECT_OK(
      YObjectSetPropertyValueA(info.get(), "CompressionLevel", YInt32TypeOf, 0, &level, sizeof level, 1, Y_TRUE));
  EXPECT_EQ(3, Property<YInt32>(info.get(), "CompressionLevel", YInt32TypeOf));
  // The header properties are read-only.
  YUInt32 width = 5;
  EXPECT_GT(0, YObjectSetPropertyValueA(info.get(), "Width", YUInt32TypeOf, 0, &width, sizeof width, 1, Y_TRUE));
}

TEST(PngFormat, ImagesWithoutPixelTypeAreRefused) {
  Ref image;
  MakeImage(Format(yptUndefined, yecNone, 1, 8), 2, 2, &image);
  void* p = nullptr;
  YSizeType size = 7;
  EXPECT_EQ(Y_E_NOT_SUPPORTED, YPngSaveImageToMemory(image.get(), 6, &p, &size));
  ytest::ExpectLastError(Y_E_NOT_SUPPORTED, u"Not supported pixel format.", nullptr);
  EXPECT_EQ(nullptr, p);
  EXPECT_EQ(0u, size);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YPngCheck(nullptr, nullptr, 0, reinterpret_cast<YPixelFormat*>(&size)));
  Y_EXPECT_OK(YPngCheck(nullptr, nullptr, 0, nullptr));
}

// ---- Streams that end or fail --------------------------------------------------------------

// The last error is the stream's end, its message naming the PNG data cut
// short, and its cause the stream's own end.
void ExpectStreamEndAsCause(const std::string& what) {
  EXPECT_EQ("PNG data is cut short", LastMessage()) << what;
  HYError hLast = YErrorGetLastRaw();
  ASSERT_NE(nullptr, hLast) << what;
  EXPECT_EQ(Y_E_END_OF_STREAM, YErrorGetCodeRaw(hLast)) << what;
  HYError hInner = YErrorGetInnerErrorRaw(hLast);
  EXPECT_NE(nullptr, hInner) << what;
  if (hInner != nullptr) {
    EXPECT_EQ(Y_E_END_OF_STREAM, YErrorGetCodeRaw(hInner)) << what;
    YObjectUnref(reinterpret_cast<HYObject>(hInner));
  }
  YObjectUnref(reinterpret_cast<HYObject>(hLast));
}

// A file cut inside its image data fails with the stream's end and a
// message naming the PNG data cut short, whose cause is the stream's end;
// one cut in its header or an empty one the same way.  A file lacking only
// its IEND chunk reads whole (the reader stops after the last row).
TEST(PngFormat, CutFilesFailWithTheStreamAsCause) {
  Y_SKIP_WITHOUT_TEST_DATA();
  const Bytes file = ReadFile(SuitePath("basn6a16.png"));
  ASSERT_GT(file.size(), 200u);
  for (size_t length : {file.size() - 40, size_t{100}, size_t{10}, size_t{0}}) {
    Ref image;
    const Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length));
    EXPECT_EQ(Y_E_END_OF_STREAM, LoadBytes(cut, &image)) << length;
    EXPECT_EQ(nullptr, image.get());
    ExpectStreamEndAsCause(std::to_string(length));
  }
  Ref whole, withoutEnd;
  Y_ASSERT_OK(LoadBytes(file, &whole));
  const Bytes noIend(file.begin(), file.end() - 12);
  ASSERT_EQ(0, std::memcmp(&file[file.size() - 8], "IEND", 4));
  Y_ASSERT_OK(LoadBytes(noIend, &withoutEnd));
  EXPECT_TRUE(Rows(whole.get()) == Rows(withoutEnd.get()));
}

// Damage that is no end of the data keeps libpng's error and message: a
// changed CRC of the image data chunk fails, and data that does not inflate
// (its CRC made right) fails in zlib.
TEST(PngFormat, CrcAndInflateFailuresKeepLibpngsError) {
  Y_SKIP_WITHOUT_TEST_DATA();
  const Bytes file = ReadFile(SuitePath("basn0g08.png"));
  size_t idat = 0, length = 0;
  for (size_t i = 8; i + 12 <= file.size(); i += 12 + length) {
    length = size_t{file[i]} << 24 | size_t{file[i + 1]} << 16 | size_t{file[i + 2]} << 8 | file[i + 3];
    if (std::memcmp(&file[i + 4], "IDAT", 4) == 0) {
      idat = i;
      break;
    }
  }
  ASSERT_GT(idat, 0u);
  ASSERT_GT(length, 2u);
  auto crc32 = [](const YUInt8* p, size_t n) {
    YUInt32 c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
      c ^= p[i];
      for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
    }
    return ~c;
  };
  Bytes crc = file;
  crc[idat + 8 + length] ^= 0x55;
  Bytes inflate = file;
  inflate[idat + 8 + 1] ^= 0x55;
  const YUInt32 fixed = crc32(&inflate[idat + 4], 4 + length);
  for (int k = 0; k < 4; ++k) inflate[idat + 8 + length + k] = static_cast<YUInt8>(fixed >> (24 - 8 * k));
  struct Case {
    const char* name;
    const Bytes* file;
    const char* prefix;
  };
  for (const Case& c : {Case{"CRC", &crc, "IDAT: CRC error"}, Case{"zlib", &inflate, "IDAT: "}}) {
    SCOPED_TRACE(c.name);
    Ref image;
    EXPECT_EQ(Y_E_EXTERNAL_ERROR, LoadBytes(*c.file, &image));
    const std::string message = LastMessage();
    EXPECT_EQ(message.substr(0, std::strlen(c.prefix)), c.prefix) << message;
    EXPECT_NE(message, "PNG data is cut short");
    EXPECT_EQ(nullptr, image.get());
    ycore::ErrorClearLast();
  }
}

TEST(PngFormat, FailingWriteNamesTheStream) {
  Ref image;
  MakeImage(ypfRgb8U, 16, 16, &image);
  YUInt8 memory[64] = {};
  Ref stream;
  Y_ASSERT_OK(YMemoryStreamCreateFromMemory(memory, sizeof memory, yfaRead, Y_FALSE, stream.outAs<HYStream>()));
  EXPECT_EQ(Y_E_EXTERNAL_ERROR, YPngSaveImageToStream(image.get(), 6, stream.as<HYStream>()));
  EXPECT_EQ("YStream write failed", LastMessage());
  HYError hLast = YErrorGetLastRaw();
  ASSERT_NE(nullptr, hLast);
  HYError hInner = YErrorGetInnerErrorRaw(hLast);
  EXPECT_NE(nullptr, hInner);
  if (hInner != nullptr) YObjectUnref(reinterpret_cast<HYObject>(hInner));
  YObjectUnref(reinterpret_cast<HYObject>(hLast));
}

// A header whose size passes libpng's limits but not the decoding bound is
// refused before the image is made; its information still reads.
TEST(PngFormat, HugeHeadersStopAtTheDecodingBound) {
  Y_SKIP_WITHOUT_TEST_DATA();
  const Bytes file = ReadFile(SuitePath("basn0g08.png"));
  ASSERT_GE(file.size(), 33u) << "basn0g08.png did not load";
  Bytes huge = file;
  // IHDR at offset 16: width and height 100,000, then the chunk's CRC again.
  const YUInt8 size[4] = {0x00, 0x01, 0x86, 0xA0};
  std::memcpy(&huge[16], size, 4);
  std::memcpy(&huge[20], size, 4);
  ycore::StoreUInt32BE(&huge[29], pngtest::Crc32(&huge[12], 17));
  Ref image;
  EXPECT_EQ(Y_E_NOT_SUPPORTED, LoadBytes(huge, &image));
  EXPECT_EQ("Image dimensions exceed the decoding limit", LastMessage());
  Ref stream, reader, info;
  Y_ASSERT_OK(YMemoryStreamCreateFromMemory(huge.data(), huge.size(), yfaRead, Y_FALSE, stream.outAs<HYStream>()));
  Y_ASSERT_OK(YImageReaderCreateFromStream(stream.as<HYStream>(), 0, reader.out()));
  Y_ASSERT_OK(YImageReaderRead(reader.get(), 0, info.out(), nullptr));
  EXPECT_EQ(100000u, Property<YUInt32>(info.get(), "Width", YUInt32TypeOf));
}

// ---- Chunks the reader does not use ---------------------------------------------------------

// A chunk of this type and data, its length field and CRC included.
Bytes MakeChunk(const char* type, const Bytes& data) {
  Bytes chunk(8);
  ycore::StoreUInt32BE(&chunk[0], static_cast<YUInt32>(data.size()));
  std::memcpy(&chunk[4], type, 4);
  chunk.insert(chunk.end(), data.begin(), data.end());
  chunk.resize(chunk.size() + 4);
  ycore::StoreUInt32BE(&chunk[chunk.size() - 4], pngtest::Crc32(&chunk[4], chunk.size() - 8));
  return chunk;
}

Bytes TextBytes(const char* sz, size_t size) { return Bytes(sz, sz + size); }

// A zlib stream holding data in one stored block.
Bytes StoredZlib(const Bytes& data) {
  Bytes out = {0x78, 0x01, 0x01, static_cast<YUInt8>(data.size()), static_cast<YUInt8>(data.size() >> 8),
               static_cast<YUInt8>(~data.size()), static_cast<YUInt8>(~data.size() >> 8)};
  out.insert(out.end(), data.begin(), data.end());
  YUInt32 a = 1, b = 0;
  for (YUInt8 byte : data) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  out.resize(out.size() + 4);
  ycore::StoreUInt32BE(&out[out.size() - 4], (b << 16) | a);
  return out;
}

// 57 bytes: the signature, the IHDR of a 1 x 1 gray image, then the start of
// an ancillary chunk whose length says 1 GiB.  The chunk is stepped over
// without keeping its data: the read runs into the stream's end at once and
// no allocation of more than a few MiB is asked for.
TEST(PngFormat, AnUnusedChunksDeclaredLengthCostsNoMemory) {
  static const char* const kTypes[] = {"tEXt", "iTXt", "zTXt", "sCAL", "sPLT", "pCAL", "eXIf", "iCCP", "prVt"};
  for (const char* type : kTypes) {
    Bytes file = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    const Bytes ihdr = MakeChunk("IHDR", {0, 0, 0, 1, 0, 0, 0, 1, 8, 0, 0, 0, 0});
    file.insert(file.end(), ihdr.begin(), ihdr.end());
    file.insert(file.end(), {0x40, 0x00, 0x00, 0x00});
    file.insert(file.end(), type, type + 4);
    const Bytes start = TextBytes("Comment\0abcdefgh", 16);
    file.insert(file.end(), start.begin(), start.end());
    ASSERT_EQ(57u, file.size());
    ytest::RequestCap cap(YSizeType{4} << 20);
    Ref image;
    EXPECT_EQ(Y_E_END_OF_STREAM, LoadBytes(file, &image)) << type;
    EXPECT_EQ(nullptr, image.get());
    ExpectStreamEndAsCause(type);
    EXPECT_EQ(0, cap.refused()) << type;
  }
}

// Every ancillary chunk but pHYs is stepped over, whatever it holds (a text
// of 5 MiB, compressed text that does not inflate, unknown chunks): the file
// reads to the pixels and resolution of the same file without them, and no
// allocation of more than 4 MiB is asked for.
TEST(PngFormat, UnusedChunksAreSteppedOver) {
  Ref original;
  MakeImage(ypfGrayscale8U, 7, 5, &original);
  for (YUInt32 i = 0; i < 5 * ymedia::ImageStride(original.get()); ++i) {
    ymedia::ImagePlanePtr(original.get(), 0)[i] = static_cast<YUInt8>(i * 37 + 11);
  }
  Y_ASSERT_OK(YImageSetHorzResolution(original.get(), 500));
  Y_ASSERT_OK(YImageSetVertResolution(original.get(), 500));
  const Bytes plain = SaveToMemory(original.get());
  ASSERT_FALSE(Chunk(plain, "pHYs").empty());
  Bytes zText = TextBytes("Comment\0\0", 9);
  const Bytes stored = StoredZlib(TextBytes("hello", 5));
  zText.insert(zText.end(), stored.begin(), stored.end());
  const Bytes chunks[] = {
      MakeChunk("tEXt", TextBytes("Title\0A finger", 14)),
      MakeChunk("tEXt", Bytes(YSizeType{5} << 20, 'x')),
      MakeChunk("zTXt", zText),
      MakeChunk("zTXt", TextBytes("Comment\0\0not zlib", 17)),
      MakeChunk("iTXt", TextBytes("Title\0\0\0en\0Title\0A finger", 26)),
      MakeChunk("tIME", {0x07, 0xEA, 12, 24, 19, 30, 0}),
      MakeChunk("gAMA", {0, 0, 0xB1, 0x8F}),
      MakeChunk("sBIT", {8}),
      MakeChunk("bKGD", {0, 0x80}),
      MakeChunk("tRNS", {0, 0x10}),
      MakeChunk("oFFs", {0, 0, 0, 1, 0, 0, 0, 2, 0}),
      MakeChunk("prVt", Bytes(300, 0xA5)),
  };
  Bytes file(plain.begin(), plain.begin() + 33);  // the signature and IHDR
  for (const Bytes& chunk : chunks) file.insert(file.end(), chunk.begin(), chunk.end());
  file.insert(file.end(), plain.begin() + 33, plain.end());
  ytest::RequestCap cap(YSizeType{4} << 20);
  Ref expected, image, info;
  Y_ASSERT_OK(LoadBytes(plain, &expected)) << LastMessage();
  Y_ASSERT_OK(YImageCreateFromMemory(file.data(), file.size(), nullptr, 0, nullptr, info.out(), image.out()))
      << LastMessage();
  ExpectSameImage(image.get(), expected.get(), "with chunks");
  EXPECT_EQ(500.0f, ymedia::ImageHorzResolution(image.get()));
  EXPECT_EQ(500.0f, ymedia::ImageVertResolution(image.get()));
  EXPECT_EQ(19685u, Property<YUInt32>(info.get(), "ResolutionX", YUInt32TypeOf));
  EXPECT_EQ(0, cap.refused());
}

// libpng's memory comes from the library's allocator: each allocation of a
// read and of a write fails in turn, and each such call fails cleanly (no
// image, an error recorded, nothing left allocated) until every allocation
// succeeds.  A failure while libpng makes its structures is the failed
// operation's (-1), one inside libpng its error (-90), one of the reader's
// own out of memory (-4).
TEST(PngFormat, AllocationFailuresInLibpngFailCleanly) {
  Ref original;
  MakeImage(ypfRgb8U, 9, 4, &original);
  const Bytes file = SaveToMemory(original.get());
  YInt32 readFailures = 0, writeFailures = 0;
  for (YInt32 n = 1; n < 1000; ++n) {
    Ref image;
    YResult result = Y_OK;
    {
      ytest::FailAllocation fail(n);
      result = LoadBytes(file, &image);
    }
    if (Y_SUCCEEDED(result)) break;
    ++readFailures;
    EXPECT_EQ(nullptr, image.get()) << n;
    EXPECT_TRUE(result == Y_E_OUT_OF_MEMORY || result == Y_E_EXTERNAL_ERROR || result == Y_E_OPERATION_FAILED)
        << n << ": " << result;
    ycore::ErrorClearLast();
  }
  for (YInt32 n = 1; n < 1000; ++n) {
    void* p = nullptr;
    YSizeType size = 0;
    YResult result = Y_OK;
    {
      ytest::FailAllocation fail(n);
      result = YPngSaveImageToMemory(original.get(), 6, &p, &size);
    }
    if (Y_SUCCEEDED(result)) {
      EXPECT_TRUE(Bytes(static_cast<YUInt8*>(p), static_cast<YUInt8*>(p) + size) == file);
      YMemoryFree(p);
      break;
    }
    ++writeFailures;
    EXPECT_EQ(nullptr, p) << n;
    EXPECT_TRUE(result == Y_E_OUT_OF_MEMORY || result == Y_E_EXTERNAL_ERROR || result == Y_E_OPERATION_FAILED)
        << n << ": " << result;
    ycore::ErrorClearLast();
  }
  // libpng's and zlib's own allocations are among the failures.
  EXPECT_GT(readFailures, 5);
  EXPECT_GT(writeFailures, 5);
}

}  // namespace
