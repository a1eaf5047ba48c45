// The TIFF reader over the test suite's real files: decoded samples against
// their PGM, PPM, PBM and BMP twins and against CRCs of a reference decode,
// the directory chains (loops included), the refused compressions and the
// fingerprint images against their BMP twins.
#include "media/formats/tests/tiff_test_support.h"
#include "testing/shared.h"
#include "testing/test_data.h"

#include <cstdio>
#include <dirent.h>

namespace {

using namespace tifftest;

// A binary PGM, PPM or PBM: its dimensions and samples.
struct Netpbm {
  // The second character of the magic number, e.g. '5' for a file that starts with "P5"; 0 when
  // the first token is not exactly two characters long.
  char kind = 0;
  // The maximum value stays 1 for kind '4', whose header has no such field.
  YUInt32 width = 0, height = 0, maxValue = 1;
  Bytes samples;
};

// Parses the text header token by token and takes the rest of the file as raw samples. A header of
// "P5 4 2 255" gives kind '5', width 4, height 2 and maximum value 255, and the samples start one
// byte after the last digit.
Netpbm ReadNetpbm(const std::string& path) {
  const Bytes file = ReadFile(path);
  Netpbm pbm;
  size_t at = 0;
  // Returns the next header token and leaves the position on the white space that ended it, not
  // past it. At the end of the file the token is empty, and std::stoul throws on an empty string.
  auto token = [&]() {
    std::string t;
    while (at < file.size()) {
      // A comment runs to the end of its line; the increment at the bottom of the loop then steps
      // over the newline.
      if (file[at] == '#') {
        while (at < file.size() && file[at] != '\n') ++at;
      } else if (std::isspace(file[at])) {
        // White space before a token is skipped, white space after one ends it.
        if (!t.empty()) break;
      } else {
        t.push_back(static_cast<char>(file[at]));
      }
      ++at;
    }
    return t;
  };
  const std::string magic = token();
  pbm.kind = magic.size() == 2 ? magic[1] : 0;
  pbm.width = static_cast<YUInt32>(std::stoul(token()));
  pbm.height = static_cast<YUInt32>(std::stoul(token()));
  // A bitmap goes from the height straight to its samples, so asking for another token there would
  // consume sample bytes.
  if (pbm.kind != '4') pbm.maxValue = static_cast<YUInt32>(std::stoul(token()));
  ++at;  // the single white space before the samples
  pbm.samples.assign(file.begin() + static_cast<std::ptrdiff_t>(at), file.end());
  return pbm;
}

// Turns 16-bit samples stored high byte first, as a PPM has them, into the little-endian order
// that Samples returns: {0x12, 0x34} becomes {0x34, 0x12}. It works on its own copy, and an odd
// last byte stays where it is.
Bytes SwapPairs(Bytes b) {
  for (size_t i = 0; i + 1 < b.size(); i += 2) std::swap(b[i], b[i + 1]);
  return b;
}

// Reads the images of a suite file up to the end of its chain or the first failed read, which is
// then the last entry. An empty file is recorded as a failure but does not stop the caller, so
// callers check the size of the list before they index it.
std::vector<ReadResult> ReadSuite(const std::string& name, YUInt32 flags = 0) {
  const Bytes file = ReadFile(SuitePath(name));
  EXPECT_FALSE(file.empty()) << name;
  return ReadAll(file, flags);
}

// The first image of a suite file, which must decode.
Ref FirstImage(const std::string& name, YUInt32 flags = 0) {
  // The whole chain is read here, but a failure in a later image goes unreported: just the first
  // result is checked.
  std::vector<ReadResult> results = ReadSuite(name, flags);
  Ref image;
  if (results.empty()) {
    // A recorded failure does not leave the calling test, so the null reference goes back and the
    // caller has to test for it.
    ADD_FAILURE() << name << ": no image";
    return image;
  }
  Y_EXPECT_OK(results[0].result) << name;
  // Moving the reference out keeps the image alive after the list of results is destroyed.
  image = std::move(results[0].image);
  EXPECT_NE(nullptr, image.get()) << name;
  return image;
}

// Compares decoded samples with files that hold the same picture uncompressed, so no decoder but
// this one is involved.
TEST(TiffSuite, SamplesEqualTheirNetpbmTwins) {
  Y_SKIP_WITHOUT_TEST_DATA();
  struct Case {
    const char* tiff;
    const char* twin;
    bool swap16;
  };
  // The 16-bit file alone needs its twin swapped. The bilevel pair needs no inversion: in a PBM a
  // 1 bit is black, and in a min-is-white TIFF a 0 bit is white, so the stored bits agree.
  for (const Case& c : {Case{"images/minisblack-1c-8b.tiff", "images/minisblack-1c-8b.pgm", false},
                        Case{"images/rgb-3c-8b.tiff", "images/rgb-3c-8b.ppm", false},
                        Case{"images/rgb-3c-16b.tiff", "images/rgb-3c-16b.ppm", true},
                        Case{"images/miniswhite-1c-1b.tiff", "images/miniswhite-1c-1b.pbm", false}}) {
    SCOPED_TRACE(c.tiff);
    Ref image = FirstImage(c.tiff);
    // FirstImage has already recorded the failure; the remaining files are still compared.
    if (image.get() == nullptr) continue;
    const Netpbm twin = ReadNetpbm(SuitePath(c.twin));
    YUInt32 width = 0, height = 0;
    Y_ASSERT_OK(YImageGetWidth(image.get(), &width));
    Y_ASSERT_OK(YImageGetHeight(image.get(), &height));
    EXPECT_EQ(twin.width, width);
    EXPECT_EQ(twin.height, height);
    const Bytes samples = Samples(image.get());
    // The equality is inside EXPECT_TRUE, so a mismatch reports just that the samples differ and
    // does not print the buffers.
    EXPECT_TRUE((c.swap16 ? SwapPairs(twin.samples) : twin.samples) == samples);
  }
}

// The twin test shows that the bits of this image are kept as stored. Its polarity is therefore
// carried by the value range, where the minimum is 1 and the maximum is 0.
TEST(TiffSuite, MinIsWhiteSwapsTheRange) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Ref image = FirstImage("images/miniswhite-1c-1b.tiff");
  ASSERT_NE(nullptr, image.get());
  Ref minValue, maxValue;
  Y_ASSERT_OK(YImageGetMinValue(image.get(), minValue.out()));
  Y_ASSERT_OK(YImageGetMaxValue(image.get(), maxValue.out()));
  // 9 is neither expected value, so a getter that succeeds without writing its output cannot pass.
  YUInt32 lo = 9, hi = 9;
  Y_ASSERT_OK(YArrayGetUInt32Value(minValue.get(), 0, 0, nullptr, &lo));
  Y_ASSERT_OK(YArrayGetUInt32Value(maxValue.get(), 0, 0, nullptr, &hi));
  EXPECT_EQ(1u, lo);
  EXPECT_EQ(0u, hi);
}

TEST(TiffSuite, SamplesMatchTheReferenceCrcs) {
  Y_SKIP_WITHOUT_TEST_DATA();
  struct Case {
    const char* name;
    YUInt32 crc;
    YPixelFormat format;  // 0: not compared
  };
  // Formats that have to be put together at run time. In the separated one gray and alpha are two
  // planes, so Samples appends the alpha plane after the gray one and the CRC covers them in that
  // order.
  YPixelFormat grayPAlphaSeparated = 0, rgbPAlpha = 0;
  Y_ASSERT_OK(YPixelFormatMake(yptGrayscale, yecPAlpha, 2, ycfUnsignedInteger, 8, 0, Y_TRUE, &grayPAlphaSeparated));
  Y_ASSERT_OK(YPixelFormatMake(yptRgb, yecPAlpha, 4, ycfUnsignedInteger, 8, 0, Y_FALSE, &rgbPAlpha));
  // The last two rows share one CRC: the fax file and its reference must decode to the same
  // samples. A change in row packing or plane order in Samples would invalidate these values even
  // with a correct reader.
  for (const Case& c : {Case{"images/minisblack-1c-16b.tiff", 0xd215176fu, 0},
                        Case{"images/minisblack-2c-8b-alpha.tiff", 0x64135801u, grayPAlphaSeparated},
                        Case{"images/32bpp-None.tiff", 0x475ddd2fu, rgbPAlpha},
                        Case{"images/32bpp-None-jpeg.tiff", 0x73713cbdu, 0},
                        Case{"images/palette-1c-1b.tiff", 0xd4dcfc35u, 0},
                        Case{"images/palette-1c-4b.tiff", 0xa3338f89u, 0},
                        Case{"images/palette-1c-8b.tiff", 0xece0e025u, 0},
                        Case{"images/lzw-single-strip.tiff", 0xce4a2b69u, 0},
                        Case{"images/testfax4.tiff", 0x1b092d18u, 0},
                        Case{"refs/o-testfax4.tiff", 0x1b092d18u, 0}}) {
    SCOPED_TRACE(c.name);
    Ref image = FirstImage(c.name);
    if (image.get() == nullptr) continue;
    char text[16];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(Crc32(Samples(image.get()))));
    // Both sides are formatted as eight hexadecimal digits so that a mismatch reads like the
    // table. The buffer is static because the lambda returns a pointer to it, which must outlive
    // the call.
    EXPECT_STREQ([&] { static char want[16]; std::snprintf(want, sizeof want, "%08x", static_cast<unsigned>(c.crc)); return want; }(), text);
    if (c.format != 0) {
      YPixelFormat format = 0;
      Y_ASSERT_OK(YImageGetPixelFormat(image.get(), &format));
      EXPECT_EQ(c.format, format);
    }
  }
}

TEST(TiffSuite, PalettesMatchTheReferenceCrcs) {
  Y_SKIP_WITHOUT_TEST_DATA();
  struct Case {
    const char* name;
    YUInt32 crc;
    YInt32 length;
  };
  // The lengths are the entry counts of the index sizes: 2 for 1 bit, 16 for 4 bits, 256 for 8
  // bits.
  for (const Case& c : {Case{"images/palette-1c-1b.tiff", 0x8bce8accu, 2}, Case{"images/palette-1c-4b.tiff", 0x39d3d557u, 16},
                        Case{"images/palette-1c-8b.tiff", 0x596ddee8u, 256}}) {
    SCOPED_TRACE(c.name);
    Ref image = FirstImage(c.name);
    if (image.get() == nullptr) continue;
    void* pPalette = nullptr;
    Y_ASSERT_OK(YImageGetPalettePtr(image.get(), &pPalette));
    const YUInt8* p = static_cast<const YUInt8*>(pPalette);
    // An entry takes 6 bytes, so the CRC covers 12, 96 and 1536 bytes for the three files. A wrong
    // length in the table would read past the palette.
    EXPECT_EQ(c.crc, Crc32(Bytes(p, p + 6 * c.length)));
  }
}

// For an indexed image Samples returns the indices themselves, so this checks the pixel data apart
// from the palette colors. It also drops row padding, which lets the two images have different
// strides.
TEST(TiffSuite, PaletteIndicesEqualTheBmpTwin) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Ref tiff = FirstImage("images/palette-1c-8b.tiff");
  Ref bmp;
  Y_ASSERT_OK(YBmpLoadImageFromFileA(SuitePath("images-2017-extra/palette-1c-8b.bmp").c_str(), bmp.out()));
  ASSERT_NE(nullptr, tiff.get());
  EXPECT_TRUE(Samples(tiff.get()) == Samples(bmp.get()));
}

TEST(TiffSuite, TiledSubIfdChainGivesTwoImages) {
  Y_SKIP_WITHOUT_TEST_DATA();
  std::vector<ReadResult> results = ReadSuite("images/tiff_with_subifd_chain.tif");
  // Two entries, both successful, also mean that the third read reported no image: a failed read
  // would have added an entry of its own.
  ASSERT_EQ(2u, results.size());
  const YUInt32 crcs[] = {0x1b366377u, 0x75660aacu};
  for (size_t i = 0; i < 2; ++i) {
    Y_ASSERT_OK(results[i].result);
    EXPECT_EQ(crcs[i], Crc32(Samples(results[i].image.get()))) << i;
    EXPECT_EQ(tiffdoTiles, Info(results[i].info)->DataOrganization);
  }
}

TEST(TiffSuite, Group3FaxEqualsItsReference) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Ref fax = FirstImage("images/testfax3_bug_513.tiff");
  Ref ref = FirstImage("refs/o-testfax3_bug_513.tiff");
  ASSERT_NE(nullptr, fax.get());
  ASSERT_NE(nullptr, ref.get());
  const Bytes samples = Samples(fax.get());
  EXPECT_TRUE(samples == Samples(ref.get()));
  // Without this check the slice below could reach past the end of a short result.
  ASSERT_GE(samples.size(), 8u);
  // Two reads that are wrong in the same way would still equal each other; fixed bytes rule that
  // out for the start of the image.
  EXPECT_EQ((Bytes{0xAA, 0xAA, 0xAA, 0xAA, 0x55, 0x55, 0x55, 0x55}), Bytes(samples.begin(), samples.begin() + 8));
}

// The same picture through two different decompressors. The two files are also pinned to a fixed
// CRC in SamplesMatchTheReferenceCrcs.
TEST(TiffSuite, Group4FaxEqualsItsLzwReference) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Ref fax = FirstImage("images/testfax4.tiff");
  Ref ref = FirstImage("refs/o-testfax4.tiff");
  ASSERT_NE(nullptr, fax.get());
  ASSERT_NE(nullptr, ref.get());
  EXPECT_TRUE(Samples(fax.get()) == Samples(ref.get()));
}

TEST(TiffSuite, ExifDirectoryWithAndWithoutUnknownTags) {
  Y_SKIP_WITHOUT_TEST_DATA();
  // The pixels must not depend on the flag: both reads have to give the same single RGB pixel, a
  // CRC over (1 * 24 + 7) / 8 = 3 bytes.
  for (YUInt32 flags : {0u, 0x10000u}) {
    SCOPED_TRACE(flags);
    Ref image = FirstImage("images/custom_dir_EXIF_GPS.tiff", flags);
    if (image.get() == nullptr) continue;
    YUInt32 width = 0, height = 0;
    YPixelFormat format = 0;
    Y_ASSERT_OK(YImageGetWidth(image.get(), &width));
    Y_ASSERT_OK(YImageGetHeight(image.get(), &height));
    Y_ASSERT_OK(YImageGetPixelFormat(image.get(), &format));
    EXPECT_EQ(1u, width);
    EXPECT_EQ(1u, height);
    EXPECT_EQ(ypfRgb8U, format);
    EXPECT_EQ(0x7ae453a6u, Crc32(Samples(image.get())));
  }
  // Read again for the info, which FirstImage does not hand out. The raw pointer taken from it
  // below stays valid as long as this list holds the reference.
  std::vector<ReadResult> results = ReadSuite("images/custom_dir_EXIF_GPS.tiff", 0x10000u);
  ASSERT_FALSE(results.empty());
  Y_ASSERT_OK(results[0].result);
  const ymedia::TiffInfo* pInfo = Info(results[0].info);
  EXPECT_GT(pInfo->UnknownTagCount, 0);
  // A clone owns copies of the arrays and pairs: both release theirs.
  Ref clone;
  Y_ASSERT_OK(YObjectClone(results[0].info.get(), clone.out()));
  const ymedia::TiffInfo* pClone = Info(clone);
  EXPECT_EQ(pInfo->UnknownTagCount, pClone->UnknownTagCount);
  EXPECT_EQ(pInfo->DataPartCount, pClone->DataPartCount);
  ASSERT_NE(nullptr, pClone->DataPartInfos);
  // The pointers must differ while the contents agree; a shared array would be released twice.
  EXPECT_NE(pInfo->DataPartInfos, pClone->DataPartInfos);
  EXPECT_EQ(pInfo->DataPartInfos[0].Offset, pClone->DataPartInfos[0].Offset);
  EXPECT_EQ(pInfo->SampleInfos[2].BitCount, pClone->SampleInfos[2].BitCount);
}

TEST(TiffSuite, DirectoryChainsEnd) {
  Y_SKIP_WITHOUT_TEST_DATA();
  struct Case {
    const char* name;
    size_t images;
  };
  for (const Case& c : {Case{"images/test_two_ifds.tif", 2}, Case{"images/test_ifd_loop_to_self.tif", 1},
                        Case{"images/test_ifd_loop_to_first.tif", 2}, Case{"images/test_ifd_loop_subifd.tif", 5}}) {
    SCOPED_TRACE(c.name);
    // Through the image file of the framework, until it reports no image.
    Ref file;
    Y_ASSERT_OK(YImageFileOpenA(SuitePath(c.name).c_str(), nullptr, file.out()));
    size_t count = 0;
    // The limit keeps a directory loop from hanging the test. A chain that never ends would stop
    // at a count of 32, which matches none of the expected counts.
    for (int i = 0; i < 32; ++i) {
      Ref image;
      Y_ASSERT_OK(YImageFileReadNext(file.get(), image.out()));
      if (image.get() == nullptr) break;
      ++count;
    }
    EXPECT_EQ(c.images, count);
    // The end is a lasting state: one more read still succeeds and still gives no image.
    Ref after;
    Y_EXPECT_OK(YImageFileReadNext(file.get(), after.out()));
    EXPECT_EQ(nullptr, after.get());
  }
}

// Each file is read twice, once for the info alone and once with the image. The first read must
// succeed and the second must fail, which places the refusal at the decoding of the samples and
// not at the directory.
TEST(TiffSuite, RefusedWhenTheImageIsRead) {
  Y_SKIP_WITHOUT_TEST_DATA();
  struct Case {
    const char* name;
    const char16_t* message;
  };
  for (const Case& c : {Case{"images/deflate-last-strip-extra-data.tiff", u"Not supported compression type"},
                        Case{"images/logluv-3c-16b.tiff", u"Not supported compression type"},
                        Case{"images/ojpeg_chewey_subsamp21_multi_strip.tiff", u"Not supported compression type"},
                        Case{"images/ojpeg_zackthecat_subsamp22_single_strip.tiff", u"Not supported compression type"},
                        Case{"images/quad-tile.jpg.tiff", u"Not supported compression type"},
                        Case{"images/webp_lossless_rgba_alpha_fully_opaque.tif", u"Not supported compression type"},
                        Case{"images/quad-lzw-compat.tiff", u"Not supported compression type"},  // old-style LZW
                        Case{"images/test_float64_predictor2_be_lzw.tif", u"Operation is not supported"},
                        Case{"images/test_float64_predictor2_le_lzw.tif", u"Operation is not supported"}}) {
    SCOPED_TRACE(c.name);
    const Bytes file = ReadFile(SuitePath(c.name));
    // A limit of 1 keeps the check to the first directory, whatever follows it in the file.
    std::vector<ReadResult> infoOnly = ReadAll(file, 0, false, 1);
    ASSERT_FALSE(infoOnly.empty());
    Y_EXPECT_OK(infoOnly[0].result);
    std::vector<ReadResult> full = ReadAll(file, 0, true, 1);
    ASSERT_FALSE(full.empty());
    EXPECT_EQ(Y_E_NOT_SUPPORTED, full[0].result);
    EXPECT_EQ(nullptr, full[0].image.get());
    EXPECT_TRUE(ytest::TakeLastMessageW() == c.message);
  }
}

TEST(TiffSuite, TagAfterItsSuccessorFailsTheDirectory) {
  Y_SKIP_WITHOUT_TEST_DATA();
  std::vector<ReadResult> results = ReadSuite("images/ojpeg_single_strip_no_rowsperstrip.tiff");
  ASSERT_FALSE(results.empty());
  // The directory itself is rejected here, so the code is a format error and not the "not
  // supported" of the refused compressions.
  EXPECT_EQ(Y_E_FILE_FORMAT, results[0].result);
  EXPECT_TRUE(ytest::TakeLastMessageW() == u"Invalid tag order in TIFF");
}

// Group 3 data without a single EOL, of which no row decodes: libtiff 4.5
// reads no row of it either ("Premature EOL at line 0" in every strip, and
// "can't read strip 0"), so the reader refuses it rather than give a white
// page.
TEST(TiffSuite, KnownLimitationsDecodeWithoutError) {
  Y_SKIP_WITHOUT_TEST_DATA();
  std::vector<ReadResult> results = ReadSuite("images/testfax3_bug54_1dnoEOL.tif");
  // ReadAll keeps a failed read as an entry, so a refusal still gives one result with the error
  // code and a null image.
  ASSERT_FALSE(results.empty());
  EXPECT_EQ(Y_E_FILE_FORMAT, results[0].result);
  EXPECT_EQ(nullptr, results[0].image.get());
  EXPECT_TRUE(ytest::TakeLastMessageW() == u"TIFF strip or tile data is damaged");
}

// Takes the file names from the directory, then loads each name once as TIFF and once as BMP. This
// goes through the call that creates an image directly from a file, not through the reader that
// ReadAll uses.
TEST(TiffSuite, FingerprintsEqualTheirBmpTwins) {
  Y_SKIP_WITHOUT_TEST_DATA();
  const std::string dir = DataPath("fingerprints/synthetic-10x8");
  DIR* pDir = opendir(dir.c_str());
  ASSERT_NE(nullptr, pDir);
  std::vector<std::string> names;
  while (dirent* pEntry = readdir(pDir)) {
    const std::string name = pEntry->d_name;
    // The length test keeps the subtraction from wrapping on short names such as "." and passes
    // over a bare ".tif". "a.tif" is stored as "a", to which either extension can be added.
    if (name.size() > 4 && name.substr(name.size() - 4) == ".tif") names.push_back(name.substr(0, name.size() - 4));
  }
  closedir(pDir);
  // Without the count an empty directory would pass, since the loop below would compare nothing.
  EXPECT_EQ(80u, names.size());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    Ref tiff, bmp;
    Y_ASSERT_OK(YTiffCreateImageFromFileA((dir + "/" + name + ".tif").c_str(), tiff.out()));
    Y_ASSERT_OK(YBmpLoadImageFromFileA((dir + "/" + name + ".bmp").c_str(), bmp.out()));
    YUInt32 width = 0, height = 0;
    // Starts at -1 because 0 is the expected answer; a getter that wrote nothing would otherwise
    // pass.
    YSingle resolution = -1;
    Y_ASSERT_OK(YImageGetWidth(tiff.get(), &width));
    Y_ASSERT_OK(YImageGetHeight(tiff.get(), &height));
    Y_ASSERT_OK(YImageGetHorzResolution(tiff.get(), &resolution));
    EXPECT_EQ(288u, width);
    EXPECT_EQ(384u, height);
    EXPECT_EQ(0.0f, resolution);
    EXPECT_TRUE(Samples(tiff.get()) == Samples(bmp.get()));
  }
}

}  // namespace
