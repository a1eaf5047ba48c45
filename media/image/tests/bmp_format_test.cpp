// Tests of the BMP format against real files: every file of the bmp-suite's
// good set equals its reference rendering, the questionable set decodes or
// is refused as the format defines, the bad set fails cleanly, other tools'
// files read as their PNG twins, and images round-trip through memory.
// Reference PNGs are read through the library's own PNG reader (skipped in
// a build whose PNG format is a placeholder).
#include "media/formats.h"
#include "media/image/tests/bmp_test_support.h"

#include "core/runtime/tests/test_support.h"
#include "testing/shared.h"
#include "testing/test_data.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <utility>
#include <string>
#include <vector>

#include <fstream>
#include <iterator>

#ifndef Y_MEDIA_TEST_DATA_DIR
#define Y_MEDIA_TEST_DATA_DIR ""
#endif

namespace {

using bmptest::Bytes;
using bmptest::Ref;
using ymedia::BmpInfoOfUnchecked;
using ytest::ExpectLastError;

using ytest::DataPath;
std::string SuitePath(const std::string& relative) { return DataPath("bmp-suite/" + relative); }

// ---- Reference renderings ----------------------------------------------------------------------

// Pixels as RGBA samples of 8 or 16 bits, top row first.
struct Rgba {
  YUInt32 width = 0, height = 0, bits = 8;
  bool hasAlpha = false;
  std::vector<YUInt32> samples;  // 4 per pixel
  YUInt32 at(YUInt32 x, YUInt32 y, int c) const { return samples[(static_cast<size_t>(y) * width + x) * 4 + c]; }
};

// The image's pixels as RGBA samples (palette images through YImageToRgb).
Rgba ImagePixels(HYObject hImage) {
  Ref rgb;
  HYObject h = hImage;
  if (ymedia::IsIndexed(ymedia::ImageFormatOf(hImage))) {
    Y_EXPECT_OK(YImageToRgb(hImage, rgb.out()));
    h = rgb.get();
  }
  const YPixelFormat format = ymedia::ImageFormatOf(h);
  Rgba out;
  out.width = ymedia::ImageWidth(h);
  out.height = ymedia::ImageHeight(h);
  out.bits = static_cast<YUInt32>(ymedia::BitsPerChannel(format));
  out.hasAlpha = ymedia::ExtraChannel(format) != yecNone;
  const int channels = out.hasAlpha ? 4 : 3;
  const YUInt32 max = out.bits == 16 ? 65535 : 255;
  for (YUInt32 y = 0; y < out.height; ++y) {
    const YUInt8* row = ymedia::ImagePlanePtr(h, 0) + y * ymedia::ImageStride(h);
    for (YUInt32 x = 0; x < out.width; ++x) {
      for (int c = 0; c < 4; ++c) {
        YUInt32 v = max;
        if (c < channels) {
          const size_t i = static_cast<size_t>(x) * channels + c;
          if (out.bits == 16) {
            YUInt16 w = 0;
            std::memcpy(&w, row + 2 * i, 2);
            v = w;
          } else {
            v = row[i];
          }
        }
        out.samples.push_back(v);
      }
    }
  }
  return out;
}

// The transparency chunk of a PNG file, which the PNG reader leaves out:
// its colour type and its bytes (empty without one).
Bytes TransparencyChunk(const std::string& path, YUInt8* pColorType) {
  std::ifstream in(path, std::ios::binary);
  const Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  *pColorType = file.size() > 25 ? file[25] : 0;
  for (size_t i = 8; i + 12 <= file.size();) {
    const size_t length = (size_t{file[i]} << 24) | (size_t{file[i + 1]} << 16) | (size_t{file[i + 2]} << 8) | file[i + 3];
    if (length > file.size() - i - 12) break;
    if (std::memcmp(&file[i + 4], "tRNS", 4) == 0) return Bytes(file.begin() + i + 8, file.begin() + i + 8 + length);
    i += 12 + length;
  }
  return {};
}

// Whether this build reads PNG files, as the build defines it: a build
// without libpng keeps the placeholder PNG format, and in a build with it a
// PNG reader that refuses the reference renderings fails these tests.
#ifdef Y_TEST_PNG_READER
constexpr bool kPngReaderBuilt = true;
#else
constexpr bool kPngReaderBuilt = false;
#endif

// A reference rendering as a viewer shows it: read by the PNG reader, gray
// and palette entries as RGB, and the transparency chunk applied as alpha
// (an entry's alpha for palettes, alpha 0 for the one transparent colour).
bool ReadPng(const std::string& path, Rgba* pOut) {
  Ref image;
  if (Y_FAILED(YPngLoadImageFromFileA(path.c_str(), image.out()))) return false;
  const YPixelFormat format = ymedia::ImageFormatOf(image.get());
  std::vector<YUInt8> indices;
  if (ymedia::IsIndexed(format)) {
    // Palette images: the index of each pixel, for the per-entry alpha.
    for (YUInt32 y = 0; y < ymedia::ImageHeight(image.get()); ++y) {
      for (YUInt32 x = 0; x < ymedia::ImageWidth(image.get()); ++x) {
        const YUInt8* row = ymedia::ImagePlanePtr(image.get(), 0) + y * ymedia::ImageStride(image.get());
        const YInt32 bits = ymedia::BitsPerIndex(format);
        const YUInt32 bit = x * static_cast<YUInt32>(bits);
        indices.push_back(static_cast<YUInt8>((row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1)));
      }
    }
  }
  Ref rgb;
  HYObject h = image.get();
  if (ymedia::SampleType(format) == yptGrayscale) {
    if (Y_FAILED(YImageToRgb(image.get(), rgb.out()))) return false;
    h = rgb.get();
  }
  *pOut = ImagePixels(h);
  YUInt8 colorType = 0;
  const Bytes trns = TransparencyChunk(path, &colorType);
  if (trns.empty()) return true;
  pOut->hasAlpha = true;
  const YUInt32 max = pOut->bits == 16 ? 65535 : 255;
  for (YUInt32 i = 0; i < pOut->width * pOut->height; ++i) {
    YUInt32* pixel = &pOut->samples[static_cast<size_t>(i) * 4];
    if (colorType == 3) {
      pixel[3] = indices[i] < trns.size() ? trns[indices[i]] : 255;
    } else if (colorType == 2 && trns.size() >= 6) {
      const bool match = pixel[0] == (YUInt32{trns[0]} << 8 | trns[1]) && pixel[1] == (YUInt32{trns[2]} << 8 | trns[3]) &&
                         pixel[2] == (YUInt32{trns[4]} << 8 | trns[5]);
      pixel[3] = match ? 0 : max;
    } else if (colorType == 0 && trns.size() >= 2) {
      pixel[3] = pixel[0] == (YUInt32{trns[0]} << 8 | trns[1]) ? 0 : max;
    }
  }
  return true;
}

// Whether the decoded pixels equal the reference: exact for 8-bit samples,
// within 1 (at 8-bit precision) where either side is wider.  With
// complementedAlpha the image's alpha is 255 - the reference's, and colour
// counts only where the reference is not fully transparent.
void ExpectSamePixels(const Rgba& image, const Rgba& reference, bool complementedAlpha) {
  ASSERT_EQ(reference.width, image.width);
  ASSERT_EQ(reference.height, image.height);
  const bool wide = image.bits == 16 || reference.bits == 16;
  int mismatches = 0;
  for (YUInt32 y = 0; y < image.height && mismatches < 5; ++y) {
    for (YUInt32 x = 0; x < image.width && mismatches < 5; ++x) {
      const auto eight = [](const Rgba& r, YUInt32 v) { return r.bits == 16 ? (v * 255 + 32767) / 65535 : v; };
      YUInt32 refAlpha = eight(reference, reference.at(x, y, 3));
      const int colourChannels = complementedAlpha && refAlpha == 0 ? 0 : 3;
      for (int c = 0; c < 4; ++c) {
        if (c < 3 && c >= colourChannels) continue;
        if (c == 3 && !complementedAlpha) continue;
        YUInt32 expected = eight(reference, reference.at(x, y, c));
        if (c == 3) expected = 255 - expected;
        const YUInt32 actual = eight(image, image.at(x, y, c));
        const YUInt32 diff = actual > expected ? actual - expected : expected - actual;
        if (diff > (wide ? 1u : 0u)) {
          ADD_FAILURE() << "pixel (" << x << ", " << y << ") channel " << c << ": " << actual << " vs " << expected;
          ++mismatches;
        }
      }
    }
  }
}

YResult Load(const std::string& path, Ref* pImage) {
  return YBmpLoadImageFromFileA(path.c_str(), pImage->out());
}

void ExpectMatchesReference(const std::string& bmp, const std::string& png, bool complementedAlpha,
                            bool swapRedGreen = false) {
  Ref image;
  Y_ASSERT_OK(Load(SuitePath(bmp), &image)) << ytest::Narrow(ytest::Text(ycore::ErrorPeekLast().message));
  if (!kPngReaderBuilt) GTEST_SKIP() << "this build has no PNG reader for the reference renderings";
  Rgba reference;
  ASSERT_TRUE(ReadPng(SuitePath("reference-html/" + png), &reference)) << png;
  if (swapRedGreen) {
    for (size_t i = 0; i < reference.samples.size(); i += 4) std::swap(reference.samples[i], reference.samples[i + 1]);
  }
  ExpectSamePixels(ImagePixels(image.get()), reference, complementedAlpha);
}

// ---- The good set --------------------------------------------------------------------------

struct GoodCase { const char* bmp; const char* png; };
constexpr GoodCase kGood[] = {
    {"pal1.bmp", "pal1.png"}, {"pal1wb.bmp", "pal1.png"}, {"pal1bg.bmp", "pal1bg.png"},
    {"pal4.bmp", "pal4.png"}, {"pal4gs.bmp", "pal4gs.png"}, {"pal4rle.bmp", "pal4.png"},
    {"pal8.bmp", "pal8.png"}, {"pal8-0.bmp", "pal8.png"}, {"pal8gs.bmp", "pal8gs.png"},
    {"pal8rle.bmp", "pal8.png"}, {"pal8w126.bmp", "pal8w126.png"}, {"pal8w125.bmp", "pal8w125.png"},
    {"pal8w124.bmp", "pal8w124.png"}, {"pal8topdown.bmp", "pal8.png"}, {"pal8os2.bmp", "pal8.png"},
    {"pal8v4.bmp", "pal8.png"}, {"pal8v5.bmp", "pal8.png"}, {"rgb16.bmp", "rgb16.png"},
    {"rgb16bfdef.bmp", "rgb16.png"}, {"rgb16-565.bmp", "rgb16-565.png"}, {"rgb16-565pal.bmp", "rgb16-565.png"},
    {"rgb24.bmp", "rgb24.png"}, {"rgb24pal.bmp", "rgb24.png"}, {"rgb32.bmp", "rgb24.png"},
    {"rgb32bfdef.bmp", "rgb24.png"}, {"rgb32bf.bmp", "rgb24.png"},
};
static_assert(sizeof kGood / sizeof kGood[0] == 26, "26 rendered good files and pal8nonsquare");

TEST(BmpSuite, GoodFilesMatchTheirRenderings) {
  Y_SKIP_WITHOUT_TEST_DATA();
  for (const GoodCase& c : kGood) {
    SCOPED_TRACE(c.bmp);
    ExpectMatchesReference(std::string("g/") + c.bmp, c.png, false);
  }
}

TEST(BmpSuite, NonSquarePixelsKeepTheirResolutions) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Ref image;
  Y_ASSERT_OK(Load(SuitePath("g/pal8nonsquare.bmp"), &image));
  EXPECT_EQ(72.01f, ymedia::ImageHorzResolution(image.get()));
  EXPECT_EQ(35.99f, ymedia::ImageVertResolution(image.get()));
}

// ---- The questionable set --------------------------------------------------------------------

struct QuestionCase {
  const char* bmp;
  const char* png;          // decodes and matches this rendering (NULL: refused)
  bool complementedAlpha;
  YResult code;
  const char16_t* message;  // NULL: no message is checked
  bool swapRedGreen = false;  // the file's channels are swapped (its profile would swap them back)
};
constexpr QuestionCase kQuestionable[] = {
    {"pal1p1.bmp", "pal1p1.png", false, Y_OK, nullptr},
    {"pal2.bmp", nullptr, false, Y_E_FILE_FORMAT, u"Invalid BMP bits per pixel and compression combination"},
    {"pal2color.bmp", nullptr, false, Y_E_FILE_FORMAT, u"Invalid BMP bits per pixel and compression combination"},
    {"pal4rletrns.bmp", "pal4rletrns-0.png", false, Y_OK, nullptr},
    {"pal4rlecut.bmp", "pal4rlecut-0.png", false, Y_OK, nullptr},
    {"pal8rletrns.bmp", "pal8rletrns-0.png", false, Y_OK, nullptr},
    {"pal8rlecut.bmp", "pal8rlecut-0.png", false, Y_OK, nullptr},
    {"pal8offs.bmp", "pal8.png", false, Y_OK, nullptr},
    {"pal8oversizepal.bmp", nullptr, false, Y_E_FILE_FORMAT, u"BMP colors used is greater than maximal palette length"},
    {"pal8os2-sz.bmp", "pal8.png", false, Y_OK, nullptr},
    {"pal8os2-hs.bmp", "pal8.png", false, Y_OK, nullptr},
    {"pal8os2sp.bmp", "pal8.png", false, Y_OK, nullptr},
    {"pal8os2v2.bmp", "pal8.png", false, Y_OK, nullptr},
    {"pal8os2v2-16.bmp", "pal8.png", false, Y_OK, nullptr},
    {"pal8os2v2-sz.bmp", "pal8.png", false, Y_OK, nullptr},
    {"pal8os2v2-40sz.bmp", "pal8.png", false, Y_OK, nullptr},
    {"rgb24rle24.bmp", "pal8.png", false, Y_OK, nullptr},
    {"pal1huffmsb.bmp", nullptr, false, Y_E_NOT_IMPLEMENTED, nullptr},
    {"rgb16faketrns.bmp", "rgb16.png", false, Y_OK, nullptr},
    {"rgb16-231.bmp", "rgb16-231.png", false, Y_OK, nullptr},
    {"rgb16-3103.bmp", "rgb16-3103.png", false, Y_OK, nullptr},
    {"rgba16-4444.bmp", "rgba16-4444.png", true, Y_OK, nullptr},
    {"rgba16-5551.bmp", "rgba16-5551.png", true, Y_OK, nullptr},
    {"rgba16-1924.bmp", "rgba16-1924.png", true, Y_OK, nullptr},
    // A 24-bit file with a colour table of 300 entries, which its pixels do
    // not use: read, equal to the 24-bit reference rendering.
    {"rgb24largepal.bmp", "rgb24.png", false, Y_OK, nullptr},
    {"rgb24prof.bmp", "rgb24.png", false, Y_OK, nullptr},
    {"rgb24prof2.bmp", "rgb24.png", false, Y_OK, nullptr, true},
    {"rgb24lprof.bmp", "rgb24.png", false, Y_OK, nullptr},
    {"rgb24jpeg.bmp", nullptr, false, Y_E_NOT_IMPLEMENTED, nullptr},
    {"rgb24png.bmp", nullptr, false, Y_E_NOT_IMPLEMENTED, nullptr},
    {"rgb32h52.bmp", nullptr, false, Y_E_FILE_FORMAT, u"Invalid BMP bits per pixel and compression combination"},
    {"rgb32-xbgr.bmp", "rgb24.png", false, Y_OK, nullptr},
    {"rgb32fakealpha.bmp", "rgb24.png", false, Y_OK, nullptr},
    {"rgb32-111110.bmp", "rgb24.png", false, Y_OK, nullptr},
    {"rgb32-7187.bmp", nullptr, false, Y_E_NOT_SUPPORTED, u"More that 16 bits per mask are not supported in BMP"},
    {"rgba32-1.bmp", "rgba32.png", true, Y_OK, nullptr},
    {"rgba32-2.bmp", "rgba32.png", true, Y_OK, nullptr},
    {"rgba32-1010102.bmp", "rgba32-1010102.png", true, Y_OK, nullptr},
    {"rgba32-81284.bmp", "rgba32-81284.png", true, Y_OK, nullptr},
    {"rgba32-61754.bmp", nullptr, false, Y_E_NOT_SUPPORTED, u"More that 16 bits per mask are not supported in BMP"},
    {"rgba32abf.bmp", nullptr, false, Y_E_FILE_FORMAT, u"Invalid BMP compression value"},
    {"rgba32h56.bmp", "rgba32.png", true, Y_OK, nullptr},
    {"rgba64.bmp", nullptr, false, Y_E_FILE_FORMAT, u"Invalid BMP bits per pixel and compression combination"},
};

TEST(BmpSuite, QuestionableFiles) {
  Y_SKIP_WITHOUT_TEST_DATA();
  for (const QuestionCase& c : kQuestionable) {
    SCOPED_TRACE(c.bmp);
    if (c.png != nullptr) {
      ExpectMatchesReference(std::string("q/") + c.bmp, c.png, c.complementedAlpha, c.swapRedGreen);
      continue;
    }
    Ref image;
    ycore::ErrorClearLast();
    EXPECT_EQ(c.code, Load(SuitePath(std::string("q/") + c.bmp), &image));
    EXPECT_EQ(nullptr, image.get());
    if (c.message != nullptr) ExpectLastError(c.code, c.message, nullptr);
    ycore::ErrorClearLast();
  }
}

// ---- The bad set ---------------------------------------------------------------------------

struct BadCase { const char* bmp; YResult code; };
constexpr BadCase kBad[] = {
    {"reallybig.bmp", Y_E_END_OF_STREAM}, {"shortfile.bmp", Y_E_END_OF_STREAM},
    {"badbitcount.bmp", Y_E_FILE_FORMAT}, {"badplanes.bmp", Y_E_FILE_FORMAT},
    {"badwidth.bmp", Y_E_FILE_FORMAT}, {"badpalettesize.bmp", Y_E_FILE_FORMAT},
    {"badbitssize.bmp", Y_OK}, {"baddens1.bmp", Y_OK}, {"baddens2.bmp", Y_OK}, {"badfilesize.bmp", Y_OK},
    {"badheadersize.bmp", Y_OK}, {"badrle.bmp", Y_OK}, {"badrle4.bmp", Y_OK}, {"badrle4bis.bmp", Y_OK},
    {"badrle4ter.bmp", Y_OK}, {"badrlebis.bmp", Y_OK}, {"badrleter.bmp", Y_OK}, {"pal8badindex.bmp", Y_OK},
    {"rletopdown.bmp", Y_OK}, {"rgb16-880.bmp", Y_OK},
};

TEST(BmpSuite, BadFilesFailCleanlyOrDecode) {
  Y_SKIP_WITHOUT_TEST_DATA();
  for (const BadCase& c : kBad) {
    SCOPED_TRACE(c.bmp);
    Ref image;
    ycore::ErrorClearLast();
    EXPECT_EQ(c.code, Load(SuitePath(std::string("b/") + c.bmp), &image))
        << ytest::Narrow(ytest::Text(ycore::ErrorPeekLast().message));
    EXPECT_EQ(c.code == Y_OK, image.get() != nullptr);
    ycore::ErrorClearLast();
  }
  ExpectMatchesReference("b/rgb16-880.bmp", "rgb16-880.png", false);
  Ref info;
  bmptest::NewInfo(&info);
}

TEST(BmpSuite, BadHeaderSizeReadsAsOs2) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Ref info;
  Y_ASSERT_OK(YImageCreateFromFileA(SuitePath("b/badheadersize.bmp").c_str(), nullptr, 0, info.out(), nullptr));
  EXPECT_EQ(bmpvTwo_OS_2, BmpInfoOfUnchecked(info.get())->Version);
}

// ---- Other tools' files ---------------------------------------------------------------------

TEST(BmpOtherTools, FilesEqualTheirPngTwins) {
  Y_SKIP_WITHOUT_TEST_DATA();
  struct Case { const char* bmp; const char* png; } cases[] = {
      {"fingerprint-pairs/probe.bmp", "fingerprint-pairs/probe.png"},
      {"sensor-captures/capture-05-256x180.bmp", "sensor-captures/capture-05-256x180.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bmp);
    Ref image;
    Y_ASSERT_OK(Load(DataPath(c.bmp), &image));
    if (!kPngReaderBuilt) GTEST_SKIP() << "this build has no PNG reader for the reference renderings";
    Rgba reference;
    ASSERT_TRUE(ReadPng(DataPath(c.png), &reference));
    ExpectSamePixels(ImagePixels(image.get()), reference, false);
  }
  Ref gray;
  Y_ASSERT_OK(Load(DataPath("fingerprint-pairs/probe-gray.bmp"), &gray));
  EXPECT_EQ(500.0f, ymedia::ImageHorzResolution(gray.get()));
  EXPECT_EQ(ypfRgb8UIndexed8, ymedia::ImageFormatOf(gray.get()));
}

// ---- Round trips ------------------------------------------------------------------------------

TEST(BmpRoundTrip, ImagesComeBackThroughMemory) {
  std::mt19937 random(1234);
  const YPixelFormat formats[] = {ypfRgb8UIndexed1, ypfRgb8UIndexed4, ypfRgb8UIndexed8, ypfGrayscale8U,
                                  ypfRgb8U, ypfRgbA8U};
  for (YPixelFormat format : formats) {
    SCOPED_TRACE(format);
    Ref image;
    Y_ASSERT_OK(YImageCreate(format, 13, 7, 0, 0, image.out()));
    YUInt8* p = ymedia::ImagePlanePtr(image.get(), 0);
    const YSizeType rowBytes = (13 * static_cast<YSizeType>(ymedia::BitsPerPixel(format)) + 7) / 8;
    for (YUInt32 y = 0; y < 7; ++y) {
      for (YSizeType i = 0; i < rowBytes; ++i)
        p[y * ymedia::ImageStride(image.get()) + i] = static_cast<YUInt8>(random());
    }
    Y_ASSERT_OK(YImageSetHorzResolution(image.get(), 500.0f));
    void* pBuffer = nullptr;
    YSizeType size = 0;
    Y_ASSERT_OK(YBmpSaveImageToMemory(image.get(), &pBuffer, &size));
    Ref back;
    Y_ASSERT_OK(YBmpLoadImageFromMemory(pBuffer, size, back.out()));
    YMemoryFree(pBuffer);
    EXPECT_EQ(500.0f, ymedia::ImageHorzResolution(back.get()));
    const Rgba b = ImagePixels(back.get());
    if (format == ypfGrayscale8U) {
      // A gray image comes back as a palette image of its gray levels.
      EXPECT_EQ(ypfRgb8UIndexed8, ymedia::ImageFormatOf(back.get()));
      for (YUInt32 y = 0; y < 7; ++y) {
        for (YUInt32 x = 0; x < 13; ++x) EXPECT_EQ(p[y * ymedia::ImageStride(image.get()) + x], b.at(x, y, 0));
      }
      continue;
    }
    EXPECT_EQ(format, ymedia::ImageFormatOf(back.get()));
    EXPECT_EQ(ImagePixels(image.get()).samples, b.samples);
  }
}

TEST(BmpRoundTrip, AFileInfoWithWideMasksKeepsItsPixels) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Ref info, image;
  Y_ASSERT_OK(YImageCreateFromFileA(SuitePath("q/rgba32-1010102.bmp").c_str(), nullptr, 0, info.out(),
                                        image.out()));
  void* pBuffer = nullptr;
  YSizeType size = 0;
  Y_ASSERT_OK(YImageSaveToMemory(image.get(), nullptr, info.get(), 0, &pBuffer, &size));
  Ref back;
  Y_ASSERT_OK(YBmpLoadImageFromMemory(pBuffer, size, back.out()));
  YMemoryFree(pBuffer);
  EXPECT_EQ(ImagePixels(image.get()).samples, ImagePixels(back.get()).samples);
}

TEST(BmpFormatDescriptor, SaveRefusalsAndLoadChecks) {
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YBmpLoadImageFromMemory("BM", 2, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"phImage is NULL", u"phImage");
  Ref image;
  EXPECT_EQ(Y_E_FILE_FORMAT, YBmpLoadImageFromMemory("XY0123456789", 12, image.out()));
  ExpectLastError(Y_E_FILE_FORMAT, u"Invalid BMP file magic", nullptr);
  // Compressions without a decoder are refused before an image is made.
  Ref undefined;
  Y_ASSERT_OK(YImageCreate(0x301000, 2, 2, 0, 0, undefined.out()));
  void* pBuffer = reinterpret_cast<void*>(1);
  YSizeType size = 1;
  EXPECT_EQ(Y_E_NOT_SUPPORTED, YBmpSaveImageToMemory(undefined.get(), &pBuffer, &size));
  EXPECT_EQ(nullptr, pBuffer);
  EXPECT_EQ(0u, size);
  ycore::ErrorClearLast();
}

TEST(BmpFormatDescriptor, FilesAboveFourGigabytesAreRefused) {
  // 65536 x 65536 x 24 bits: the pixels alone pass 2^32 bytes; a wrapper
  // over a small block is enough since nothing is written.
  static YUInt8 block[16];
  Ref image;
  Y_ASSERT_OK(YImageCreateWrapperForPixelsPtr(ypfRgb8U, 1, 1, 3, block, sizeof block, 0, 0, 1, 1, 0,
                                                  image.out()));
  ymedia::ImageOfUnchecked(image.get())->Width = 65536;  // the header sees a huge image; no pixel is touched
  ymedia::ImageOfUnchecked(image.get())->Height = 65536;
  void* pBuffer = nullptr;
  YSizeType size = 0;
  EXPECT_EQ(Y_E_NOT_SUPPORTED, YBmpSaveImageToMemory(image.get(), &pBuffer, &size));
  ExpectLastError(Y_E_NOT_SUPPORTED, u"BMP format does not support files larger than 4 GB", nullptr);
  ymedia::ImageOfUnchecked(image.get())->Width = 1;
  ymedia::ImageOfUnchecked(image.get())->Height = 1;
}

}  // namespace

namespace {

// A file with a 40-byte header, its table and data, as the tests below need.
Bytes SmallFile(YInt32 width, YInt32 height, YUInt32 bits, YUInt32 compression, const Bytes& data) {
  const YUInt32 colours = bits <= 8 ? (1u << bits) : 0;
  bmptest::Le f;
  const YUInt32 offset = 14 + 40 + 4 * colours;
  f.u8('B').u8('M').u32(offset + static_cast<YUInt32>(data.size())).u16(0).u16(0).u32(offset);
  f.u32(40).i32(width).i32(height).u16(1).u16(bits).u32(compression).u32(static_cast<YUInt32>(data.size()))
      .i32(0).i32(0).u32(0).u32(0);
  f.zeros(4 * colours).raw(data);
  return f.bytes;
}

// A file that states a zero width or height holds no pixel, whatever its
// compression and header: it is refused, naming the dimension (the width
// first), before anything is allocated for the image, through the format's
// loader and through detection.  A one-row file of the same kind reads.
TEST(BmpReader, ZeroWidthOrHeightIsRefused) {
  // A Windows 1.x bitmap and a 12-byte core header, each 1-bit.
  auto windows1 = [](YUInt32 width, YUInt32 height) {
    bmptest::Le f;
    f.u16(0).u16(width).u16(height).u16(2).u8(1).u8(1).zeros(2);
    return f.bytes;
  };
  auto core = [](YInt32 width, YInt32 height) {
    bmptest::Le f;
    f.u8('B').u8('M').u32(14 + 12 + 6 + 4).u16(0).u16(0).u32(14 + 12 + 6);
    f.u32(12).u16(static_cast<YUInt32>(width)).u16(static_cast<YUInt32>(height)).u16(1).u16(1).zeros(6 + 4);
    return f.bytes;
  };
  struct Case {
    const char* name;
    Bytes file;
    const char16_t* message;  // nullptr: the file reads
  };
  const Case cases[] = {
      {"0 x 3, 8 bits", SmallFile(0, 3, 8, 0, {}), u"BMP width is zero"},
      {"3 x 0, 8 bits", SmallFile(3, 0, 8, 0, {}), u"BMP height is zero"},
      {"0 x 0, 8 bits", SmallFile(0, 0, 8, 0, {}), u"BMP width is zero"},
      {"357,913,941 x 0, 24 bits (78 bytes)", SmallFile(357913941, 0, 24, 0, Bytes(24)), u"BMP height is zero"},
      {"33,554,436 x 0, 24 bits", SmallFile(33554436, 0, 24, 0, Bytes(24)), u"BMP height is zero"},
      {"0x4000007F x 0, run-length 4 bits (358 bytes)", SmallFile(0x4000007F, 0, 4, 2, Bytes(240)),
       u"BMP height is zero"},
      {"0x4000007F x 0, run-length 8 bits", SmallFile(0x4000007F, 0, 8, 1, {0, 1}), u"BMP height is zero"},
      {"0 x 1, run-length 8 bits", SmallFile(0, 1, 8, 1, {0, 1}), u"BMP width is zero"},
      {"65,536 x 0, bit fields", SmallFile(65536, 0, 32, 3, Bytes(12)), u"BMP height is zero"},
      {"4 x 0, JPEG data", SmallFile(4, 0, 24, 4, Bytes(16)), u"BMP height is zero"},
      {"0 x 4, PNG data", SmallFile(0, 4, 24, 5, Bytes(16)), u"BMP width is zero"},
      {"Windows 1.x, 16 x 0", windows1(16, 0), u"BMP height is zero"},
      {"Windows 1.x, 0 x 1", windows1(0, 1), u"BMP width is zero"},
      {"core header, 32,767 x 0", core(32767, 0), u"BMP height is zero"},
      {"core header, 0 x 1", core(0, 1), u"BMP width is zero"},
      {"3 x 1, 8 bits", SmallFile(3, 1, 8, 0, Bytes(4)), nullptr},
      {"4 x 1, run-length 8 bits", SmallFile(4, 1, 8, 1, {0, 1}), nullptr},
      {"Windows 1.x, 16 x 1", windows1(16, 1), nullptr},
      {"core header, 1 x 1", core(1, 1), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ytest::RequestCap cap(YSizeType{64} << 20);
    Ref image, detected;
    ycore::ErrorClearLast();
    const YResult loaded = YBmpLoadImageFromMemory(c.file.data(), c.file.size(), image.out());
    if (c.message == nullptr) {
      Y_EXPECT_OK(loaded);
      EXPECT_NE(nullptr, image.get());
    } else {
      EXPECT_EQ(Y_E_FILE_FORMAT, loaded);
      ExpectLastError(Y_E_FILE_FORMAT, c.message, nullptr);
      EXPECT_EQ(nullptr, image.get());
      EXPECT_EQ(Y_E_FILE_FORMAT,
                YImageCreateFromMemory(c.file.data(), c.file.size(), nullptr, 0, nullptr, nullptr, detected.out()));
      EXPECT_EQ(nullptr, detected.get());
    }
    EXPECT_EQ(0, cap.refused());
  }
}

// Pixel data whose offset lies past the end of the file is refused with the
// stream's end, whatever the image needs of it (a width of 0 needs no
// bytes), and the bytes a one-call load used never pass the file's end; an
// offset at the end of a file of width 0 is past no byte, and the file is
// then refused for holding no pixel.
TEST(BmpReader, PixelDataPastTheEndIsRefused) {
  struct Case {
    const char* name;
    YInt32 width;
    YUInt32 compression;
    YUInt32 offset;  // 0: the file's own
    YResult code;
  };
  const Case cases[] = {
      {"width 0, 41,877,566", 0, 0, 41877566, Y_E_END_OF_STREAM},
      {"width 1, 41,877,566", 1, 0, 41877566, Y_E_END_OF_STREAM},
      {"width 0, one past the end", 0, 0, 63, Y_E_END_OF_STREAM},
      {"width 0, at the end", 0, 0, 62, Y_E_FILE_FORMAT},  // a file that holds no pixel
      {"width 0, its own offset", 0, 0, 0, Y_E_FILE_FORMAT},
      {"width 1, at the end", 1, 0, 66, Y_E_END_OF_STREAM},
      {"width 1, its own offset", 1, 0, 0, Y_OK},
      {"run-length, one past the end", 4, 1, 1081, Y_E_END_OF_STREAM},  // a file of 1,080 bytes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // 1 bit per pixel (two colours, 62 bytes before the data, one row of 4
    // bytes for a width of 1); the run-length file has 8 bits (256 colours)
    // and two bytes of data.
    const Bytes row(c.width == 0 ? 0 : 4);
    Bytes file = c.compression == 0 ? SmallFile(c.width, 1, 1, 0, row) : SmallFile(c.width, 1, 8, 1, {0, 1});
    if (c.compression == 0) {
      ASSERT_EQ(62u + row.size(), file.size());
    }
    if (c.offset != 0) {
      for (int k = 0; k < 4; ++k) file[10 + k] = static_cast<YUInt8>(c.offset >> (8 * k));
    }
    Ref image, detected;
    YSizeType used = 0;
    EXPECT_EQ(c.code, YBmpLoadImageFromMemory(file.data(), file.size(), image.out()));
    EXPECT_EQ(c.code, YImageCreateFromMemory(file.data(), file.size(), nullptr, 0, &used, nullptr, detected.out()));
    EXPECT_LE(used, file.size());
    if (c.code == Y_OK) {
      EXPECT_EQ(63u, used);  // the row's one byte, not its padding
      ASSERT_NE(nullptr, image.get());
      EXPECT_EQ(1u, ymedia::ImageWidth(image.get()));
      EXPECT_EQ(0, ymedia::ImagePlanePtr(image.get(), 0)[0]);
    } else {
      EXPECT_EQ(nullptr, image.get());
      EXPECT_EQ(nullptr, detected.get());
      ycore::ErrorClearLast();
    }
  }
}

// A file whose pixels use no palette (16, 24 or 32 bits): its colour count
// is not checked and its colour table not read.  A 4 x 2 file with the
// pixels at offset 54 reads the same whatever count it states; with no
// offset to the bits, the count's entries are stepped over.
TEST(BmpReader, ColourCountOfFilesWithoutPaletteIsNotChecked) {
  Bytes pixels(2 * 12);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<YUInt8>(17 * i + 3);
  // 4 x 2 at 24 bits: the file header, a 40-byte header, `table` entries of
  // four bytes, then the pixels.
  auto file = [&pixels](YUInt32 colorsUsed, YUInt32 offset, YUInt32 table) {
    bmptest::Le h;
    h.u8('B').u8('M').u32(54 + 4 * table + 24).u16(0).u16(0).u32(offset);
    h.u32(40).i32(4).i32(2).u16(1).u16(24).u32(0).u32(24).i32(3780).i32(3780).u32(colorsUsed).u32(0);
    h.zeros(4 * table).raw(pixels);
    return h.bytes;
  };
  const Bytes twin = file(0, 54, 0);
  Ref reference;
  Y_ASSERT_OK(YBmpLoadImageFromMemory(twin.data(), twin.size(), reference.out()));
  struct Case {
    const char* name;
    Bytes file;
  };
  const Case cases[] = {
      {"256 colours", file(256, 54, 0)},
      {"257 colours", file(257, 54, 0)},
      {"2^24 colours", file(1u << 24, 54, 0)},
      {"2^32 - 1 colours", file(0xFFFFFFFFu, 54, 0)},
      {"3 colours, no offset to the bits", file(3, 0, 3)},
      {"257 colours, no offset to the bits", file(257, 0, 257)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ref image, detected;
    Y_ASSERT_OK(YBmpLoadImageFromMemory(c.file.data(), c.file.size(), image.out()));
    EXPECT_EQ(ImagePixels(image.get()).samples, ImagePixels(reference.get()).samples);
    Y_ASSERT_OK(YImageCreateFromMemory(c.file.data(), c.file.size(), nullptr, 0, nullptr, nullptr, detected.out()));
    EXPECT_EQ(ImagePixels(detected.get()).samples, ImagePixels(reference.get()).samples);
  }
  // With no offset to the bits, the stepped-over entries must be there.
  const Bytes missing = file(257, 0, 0);
  Ref refused;
  EXPECT_EQ(Y_E_END_OF_STREAM, YBmpLoadImageFromMemory(missing.data(), missing.size(), refused.out()));
  EXPECT_EQ(nullptr, refused.get());
  ycore::ErrorClearLast();
}

TEST(BmpReader, RunLengthDimensionsGoThroughTheDecodingLimit) {
  const YUInt64 saved = ymedia::gDecodingLimit.load();
  ymedia::gDecodingLimit = 1 << 20;
  const Bytes big = SmallFile(2048, 1024, 8, 1, {0, 1});  // 2 MiB of pixels from two bytes
  Ref image;
  EXPECT_EQ(Y_E_NOT_SUPPORTED, YBmpLoadImageFromMemory(big.data(), big.size(), image.out()));
  ExpectLastError(Y_E_NOT_SUPPORTED, u"Image dimensions exceed the decoding limit", nullptr);
  const Bytes small = SmallFile(512, 512, 8, 1, {0, 1});
  Y_ASSERT_OK(YBmpLoadImageFromMemory(small.data(), small.size(), image.out()));
  ymedia::gDecodingLimit = saved;
}

TEST(BmpReader, UncompressedRowsMustBeThere) {
  // Three rows of 4 bytes announced, the last one needs only 3.
  Bytes rows(4 + 4 + 3, 7);
  const Bytes exact = SmallFile(3, 3, 8, 0, rows);
  Ref image;
  Y_ASSERT_OK(YBmpLoadImageFromMemory(exact.data(), exact.size(), image.out()));
  rows.pop_back();
  const Bytes shortFile = SmallFile(3, 3, 8, 0, rows);
  Ref refused;
  EXPECT_EQ(Y_E_END_OF_STREAM, YBmpLoadImageFromMemory(shortFile.data(), shortFile.size(), refused.out()));
  ycore::ErrorClearLast();
}

// Uncompressed and bit-field rows fill the image's rows; the bytes after
// them up to the image's stride are zero, whatever the depth.
TEST(BmpReader, RowPaddingOfTheImageIsZero) {
  struct Case {
    YUInt32 bits, compression, rowBytes;  // rowBytes: what a row of the image gets
  };
  const Case cases[] = {{1, 0, 1}, {4, 0, 3}, {8, 0, 5}, {16, 0, 15}, {24, 0, 15}, {32, 0, 15}, {16, 3, 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bits);
    const YUInt32 stride = (5 * c.bits + 31) / 32 * 4;  // 5 pixels a row
    Bytes data(3 * stride, 0x5A);
    if (c.compression == 3) {
      data.insert(data.begin(), {0x00, 0xF8, 0, 0, 0xE0, 0x07, 0, 0, 0x1F, 0, 0, 0});  // the 5-6-5 masks
    }
    Bytes file = SmallFile(5, 3, c.bits, c.compression, data);
    if (c.compression == 3) {  // the masks stand between the header and the data
      file[10] = static_cast<YUInt8>(14 + 40 + 12);
    }
    Ref image;
    Y_ASSERT_OK(YBmpLoadImageFromMemory(file.data(), file.size(), image.out()));
    const YSizeType imageStride = ymedia::ImageStride(image.get());
    ASSERT_GT(imageStride, c.rowBytes);
    const YUInt8* p = ymedia::ImagePlanePtr(image.get(), 0);
    for (YUInt32 y = 0; y < 3; ++y) {
      EXPECT_EQ(Bytes(imageStride - c.rowBytes, 0), Bytes(p + y * imageStride + c.rowBytes, p + (y + 1) * imageStride))
          << "row " << y;
    }
  }
}

// A 24-bit file of 3 x 2 pixels with a 40-byte header, or with a 124-byte
// header whose mask fields hold the given values.
Bytes TwentyFourBitFile(bool longHeader, YUInt32 bits, const YUInt32 (&masks)[4]) {
  const YUInt32 headerSize = longHeader ? 124 : 40;
  const YUInt32 colours = bits <= 8 ? (1u << bits) : 0;
  const YUInt32 stride = (3 * bits + 31) / 32 * 4;
  const YUInt32 offset = 14 + headerSize + 4 * colours;
  bmptest::Le f;
  f.u8('B').u8('M').u32(offset + 2 * stride).u16(0).u16(0).u32(offset);
  f.u32(headerSize).i32(3).i32(2).u16(1).u16(bits).u32(0).u32(2 * stride).i32(2835).i32(2835).u32(0).u32(0);
  if (longHeader) {
    f.u32(masks[0]).u32(masks[1]).u32(masks[2]).u32(masks[3]).u32(0x73524742).zeros(36 + 12);
    f.u32(4).u32(0).u32(0).u32(0);
  }
  for (YUInt32 i = 0; i < colours; ++i) f.u8(i).u8(255 - i).u8(i * 3).u8(0);
  for (YUInt32 i = 0; i < 2 * stride; ++i) f.u8(i * 37 + 11);
  return f.bytes;
}

Bytes PixelBytes(HYObject hImage) {
  const YSizeType stride = ymedia::ImageStride(hImage);
  const YUInt8* p = ymedia::ImagePlanePtr(hImage, 0);
  return Bytes(p, p + stride * ymedia::ImageHeight(hImage));
}

// The masks of a V4 or V5 header mean nothing without bit fields: masks that
// would fail the checks are dropped and the file reads as its 40-byte twin;
// masks that pass are kept as read, so the info goes back to the writer
// unchanged.
TEST(BmpReader, MasksWithoutBitFieldsDoNotRefuseTheFile) {
  struct Case {
    const char* name;
    YUInt32 bits;
    YUInt32 masks[4];
    bool kept;
  };
  const Case cases[] = {
      {"gap in a mask", 24, {0x0F0F, 0xF000, 0x00F0, 0}, false},
      {"masks overlap", 24, {0xFF0000, 0xFFFF00, 0xFF, 0}, false},
      {"junk in every field", 24, {0xDEADBEEF, 0x12345678, 0x9ABCDEF0, 0x0BADF00D}, false},
      {"junk in a palette file", 8, {0x0F0F, 0x0F0F, 0x0F0F, 0x0F0F}, false},
      {"valid masks", 24, {0xFF0000, 0xFF00, 0xFF, 0}, true},
      {"valid odd masks", 24, {0x3, 0x1C, 0xE0, 0xFF000000}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes longFile = TwentyFourBitFile(true, c.bits, c.masks);
    const Bytes twin = TwentyFourBitFile(false, c.bits, c.masks);
    Ref image, twinImage;
    Y_ASSERT_OK(YBmpLoadImageFromMemory(longFile.data(), longFile.size(), image.out()))
        << ytest::Narrow(ytest::Text(ycore::ErrorPeekLast().message));
    Y_ASSERT_OK(YBmpLoadImageFromMemory(twin.data(), twin.size(), twinImage.out()));
    EXPECT_EQ(ymedia::ImageFormatOf(twinImage.get()), ymedia::ImageFormatOf(image.get()));
    EXPECT_EQ(PixelBytes(twinImage.get()), PixelBytes(image.get()));
    Ref info;
    Y_ASSERT_OK(YImageGetInfo(image.get(), info.out()));
    const ymedia::BmpInfo* pInfo = BmpInfoOfUnchecked(info.get());
    const YUInt32 read[4] = {pInfo->RedMask, pInfo->GreenMask, pInfo->BlueMask, pInfo->AlphaMask};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(c.kept ? c.masks[i] : 0u, read[i]) << "mask " << i;
    // Saved with the info it was read with and read back: the same pixels.
    void* pSaved = nullptr;
    YSizeType savedSize = 0;
    Y_ASSERT_OK(YImageSaveToMemory(image.get(), nullptr, info.get(), 0, &pSaved, &savedSize));
    Ref back;
    const YResult loaded = YBmpLoadImageFromMemory(pSaved, savedSize, back.out());
    YMemoryFree(pSaved);
    Y_ASSERT_OK(loaded);
    EXPECT_EQ(PixelBytes(image.get()), PixelBytes(back.get()));
  }
  // The checks stay for callers: a 24-bit info with a gap in a mask gives no
  // pixel format.
  Ref info;
  bmptest::NewInfo(&info);
  ymedia::BmpInfo* pInfo = BmpInfoOfUnchecked(info.get());
  pInfo->BitsPerPixel = 24, pInfo->RedMask = 0x0F0F;
  YPixelFormat format = 0;
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YBmpGetPixelFormat(info.get(), &format));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"mask is not continious", nullptr);
  EXPECT_EQ(Y_E_FILE_FORMAT, YBmpAnalyzeMasks(info.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                              nullptr, Y_TRUE));
  ExpectLastError(Y_E_FILE_FORMAT, u"BMP mask is not continious", nullptr);
}

TEST(BmpFormatDescriptor, FieldsAndSignatures) {
  HYObject hFormat = nullptr;
  Y_ASSERT_OK(YImageFormatGetBmp(&hFormat));
  const ymedia::ImageFormat* p = reinterpret_cast<const ymedia::ImageFormat*>(hFormat);
  EXPECT_EQ(u"BMP", ytest::ShownTextW(p->Name));
  EXPECT_EQ(u"bmp", ytest::ShownTextW(p->DefaultFileExtension));
  EXPECT_EQ(u"*.bmp;*.dib", ytest::ShownTextW(p->FileFilter));
  EXPECT_EQ(2, p->SignatureCount);
  for (const Bytes& head : {Bytes{0x42, 0x4D, 1, 2}, Bytes{0x00, 0x00, 1, 2}}) {
    Ref reader;
    Y_ASSERT_OK(YImageReaderCreateFromMemory(head.data(), head.size(), 0, reader.out()));
    ASSERT_NE(nullptr, reader.get());
    HYObject hReaderFormat = nullptr;
    Y_ASSERT_OK(YImageReaderGetFormatNoRef(reader.get(), &hReaderFormat));
    EXPECT_EQ(hFormat, hReaderFormat);
  }
}

}  // namespace

namespace {

// The bytes of a memory stream from a position on.
Bytes StreamBytesFrom(HYStream hStream, YSizeType from) {
  YSizeType size = 0;
  void* p = nullptr;
  Y_EXPECT_OK(YMemoryStreamToArray(hStream, &size, &p));
  Bytes bytes;
  if (p != nullptr && size >= from) bytes.assign(static_cast<YUInt8*>(p) + from, static_cast<YUInt8*>(p) + size);
  YMemoryFree(p);
  return bytes;
}

// 24-bit rows go straight between a memory stream's bytes and the image;
// through any other stream (here a synchronised wrapper over a memory
// stream) they go row by row.  Both give the same file and the same pixels,
// for rows with and without padding, past earlier bytes in the stream.
TEST(BmpRoundTrip, MemoryStreamsAndOtherStreamsAgree) {
  std::mt19937 random(99);
  const Bytes prefix = {'a', 'b', 'c'};
  for (YUInt32 width : {1u, 4u, 5u, 6u, 13u, 64u}) {
    SCOPED_TRACE(width);
    Ref image;
    Y_ASSERT_OK(YImageCreate(ypfRgb8U, width, 3, 0, 0, image.out()));
    for (YUInt32 y = 0; y < 3; ++y) {
      YUInt8* pRow = ymedia::ImagePlanePtr(image.get(), 0) + y * ymedia::ImageStride(image.get());
      for (YUInt32 i = 0; i < 3 * width; ++i) pRow[i] = static_cast<YUInt8>(random());
    }
    Ref direct, plain, sync;
    Y_ASSERT_OK(YMemoryStreamCreate(direct.outAs<HYStream>()));
    Y_ASSERT_OK(YMemoryStreamCreate(plain.outAs<HYStream>()));
    Y_ASSERT_OK(YStreamSynchronized(plain.as<HYStream>(), sync.outAs<HYStream>()));
    YBoolean syncIsMemory = Y_TRUE;
    Y_ASSERT_OK(YTypeIsInstanceByTypeOf(YMemoryStreamTypeOf, sync.get(), &syncIsMemory));
    ASSERT_FALSE(syncIsMemory);
    Y_ASSERT_OK(YStreamWrite(direct.as<HYStream>(), prefix.data(), prefix.size()));
    Y_ASSERT_OK(YStreamWrite(sync.as<HYStream>(), prefix.data(), prefix.size()));
    Y_ASSERT_OK(YBmpSaveImageToStream(image.get(), direct.as<HYStream>()));
    Y_ASSERT_OK(YBmpSaveImageToStream(image.get(), sync.as<HYStream>()));
    const Bytes file = StreamBytesFrom(plain.as<HYStream>(), prefix.size());
    ASSERT_EQ(file, StreamBytesFrom(direct.as<HYStream>(), prefix.size()));

    Y_ASSERT_OK(YStreamSetPosition(direct.as<HYStream>(), 3));
    Y_ASSERT_OK(YStreamSetPosition(sync.as<HYStream>(), 3));
    Ref fromDirect, fromSync;
    Y_ASSERT_OK(YBmpLoadImageFromStream(direct.as<HYStream>(), fromDirect.out()));
    Y_ASSERT_OK(YBmpLoadImageFromStream(sync.as<HYStream>(), fromSync.out()));
    EXPECT_EQ(ImagePixels(image.get()).samples, ImagePixels(fromDirect.get()).samples);
    EXPECT_EQ(ImagePixels(image.get()).samples, ImagePixels(fromSync.get()).samples);
    YInt64 directEnd = 0, syncEnd = 0;
    Y_ASSERT_OK(YStreamGetPosition(direct.as<HYStream>(), &directEnd));
    Y_ASSERT_OK(YStreamGetPosition(sync.as<HYStream>(), &syncEnd));
    EXPECT_EQ(syncEnd, directEnd);
  }
}

// A top-down 24-bit file reads the same from memory and from another
// stream; a memory stream over a fixed block too small for the file refuses
// the write as it always did.
TEST(BmpRoundTrip, TopDownRowsAndFixedBlocksThroughMemory) {
  Bytes rows;
  for (YUInt32 i = 0; i < 2 * 12; ++i) rows.push_back(static_cast<YUInt8>(17 * i + 3));  // 3 x 2, stride 12
  const Bytes file = SmallFile(3, -2, 24, 0, rows);
  Ref direct, plain, sync;
  Y_ASSERT_OK(YBmpLoadImageFromMemory(file.data(), file.size(), direct.out()));
  Bytes copy = file;
  Y_ASSERT_OK(YMemoryStreamCreateFromMemory(copy.data(), copy.size(), yfaRead, Y_FALSE, plain.outAs<HYStream>()));
  Y_ASSERT_OK(YStreamSynchronized(plain.as<HYStream>(), sync.outAs<HYStream>()));
  Ref other;
  Y_ASSERT_OK(YBmpLoadImageFromStream(sync.as<HYStream>(), other.out()));
  EXPECT_EQ(ImagePixels(other.get()).samples, ImagePixels(direct.get()).samples);
  EXPECT_EQ(rows[2], ImagePixels(direct.get()).at(0, 0, 0));  // the first row stored is the top one

  Ref image, fixed;
  Y_ASSERT_OK(YImageCreate(ypfRgb8U, 16, 16, 0, 0, image.out()));
  Bytes block(200);
  Y_ASSERT_OK(YMemoryStreamCreateFromMemory(block.data(), block.size(), yfaReadWrite, Y_FALSE,
                                                fixed.outAs<HYStream>()));
  EXPECT_EQ(Y_E_INVALID_OPERATION, YBmpSaveImageToStream(image.get(), fixed.as<HYStream>()));
  ExpectLastError(Y_E_INVALID_OPERATION, u"YMemoryStream capacity can not be changed", nullptr);
}

}  // namespace
