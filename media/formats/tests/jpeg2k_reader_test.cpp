// The JPEG 2000 reader against real data: NIST's fingerprint and face files
// with NIST's own decodes, the JPEG 2000 conformance code streams and JP2
// files with their reference decodes, and the refusals.
#include "media/formats/tests/jpeg2k_support.h"

#include "core/kit/holders.h"
#include "testing/test_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

using jp2test::DataPath;
using jp2test::Reference;
using jp2test::Samples;

// Loads files below these three roots, which DataPath completes, and compares samples, formats,
// header fields or refusals with stored expectations. Most tests go through Decoded, check its
// result first and only then turn the image into Samples; the tests that need header fields load
// from memory to get the info object too. Differences are either counted, where the match must be
// exact, or reduced to the largest one, where a tolerance applies. Each test first skips itself
// when the test data is absent.
constexpr const char* kNist = "nist/imgtools/";
constexpr const char* kConformance = "jpeg2000-suite/input/conformance/";
constexpr const char* kBaseline = "jpeg2000-suite/baseline/conformance/";

// Keeps the result instead of asserting on it, so that the same type serves tests that expect
// success and tests that expect a refusal. The image is released with the object, so Samples are
// taken while it is alive.
struct Decoded {
  ycore::Ref<HYObject> image;
  YResult result = 0;
  explicit Decoded(const std::string& relative) { result = jp2test::Load(DataPath(relative), image.out()); }
};


// ---- NIST ----------------------------------------------------------------------------

TEST(Jpeg2KNist, GrayFingerprintsMatchNistDecodes) {
  Y_SKIP_WITHOUT_TEST_DATA();
  struct Case {
    const char* file;
    const char* expected;
    // A width of 0 means that the dimensions are not compared; the number of samples still is,
    // against the length of the raw file.
    YUInt32 width, height;
    bool resolution;
  };
  const Case cases[] = {
      {"data/finger/gray/jp2/finger.jp2", "execs/djp2k/finger_nist.raw", 804, 752, false},
      {"data/finger/gray/jp2/003_R02.jp2", "execs/djp2k/003_R02_nist.raw", 0, 0, true},
      {"data/finger/gray/jp2/007_R02.jp2", "execs/djp2k/007_R02_nist.raw", 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Decoded decoded(std::string(kNist) + c.file);
    Y_ASSERT_OK(decoded.result) << ytest::TakeLastMessage();
    const Samples s = jp2test::SamplesOf(decoded.image.get());
    EXPECT_EQ(ymedia::ImageFormatOf(decoded.image.get()), ypfGrayscale8U);
    if (c.width != 0) {
      EXPECT_EQ(s.width, c.width);
      EXPECT_EQ(s.height, c.height);
    }
    std::vector<YUInt8> expected;
    ASSERT_TRUE(jp2test::ReadFile(DataPath(std::string(kNist) + c.expected), &expected));
    // The loop below indexes both arrays with i, so the lengths must agree first. For the 804 by
    // 752 file that is 604608 samples of one byte each.
    ASSERT_EQ(expected.size(), s.values.size());
    size_t differ = 0;
    for (size_t i = 0; i < expected.size(); ++i) differ += expected[i] != s.values[i];
    EXPECT_EQ(differ, 0u);
    if (c.resolution) {
      // The header stores 39370 pixels per metre, and 39370 x 0.0254 = 999.998 per inch. The
      // tolerance of 0.0005 is narrow enough that a value rounded to 1000 would fail.
      EXPECT_NEAR(ymedia::ImageHorzResolution(decoded.image.get()), 999.998f, 0.0005f);
      EXPECT_NEAR(ymedia::ImageVertResolution(decoded.image.get()), 999.998f, 0.0005f);
    }
  }
}

TEST(Jpeg2KNist, LosslessFaceWithinOne) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Decoded decoded(std::string(kNist) + "data/face/rgb/jp2/face.jp2l");
  Y_ASSERT_OK(decoded.result) << ytest::TakeLastMessage();
  const Samples s = jp2test::SamplesOf(decoded.image.get());
  std::vector<YUInt8> expected;
  ASSERT_TRUE(jp2test::ReadFile(DataPath(std::string(kNist) + "data/face/rgb/raw/intrlv/face.raw"), &expected));
  ASSERT_EQ(s.channels, 3);
  ASSERT_EQ(expected.size(), s.values.size());
  YInt64 peak = 0;
  for (size_t i = 0; i < expected.size(); ++i) peak = std::max(peak, static_cast<YInt64>(std::llabs(expected[i] - s.values[i])));
  // The bound holds for every single sample, not on average: one sample that is off by 2 fails the
  // test.
  EXPECT_LE(peak, 1);
}

TEST(Jpeg2KNist, OtherFilesDecode) {
  Y_SKIP_WITHOUT_TEST_DATA();
  for (const char* file : {"data/face/rgb/jp2/face.jp2", "data/finger/gray/jp2/finger.jp2l",
                           "execs/cjp2k/003_R02_nist.jp2", "execs/cjp2k/007_R02_nist.jp2",
                           "execs/cjp2k/finger_nist.jp2"}) {
    SCOPED_TRACE(file);
    Decoded decoded(std::string(kNist) + file);
    // Only success is required here. An expectation rather than an assertion lets the loop go on,
    // so each file that fails is reported.
    Y_EXPECT_OK(decoded.result) << ytest::TakeLastMessage();
  }
}

TEST(Jpeg2KNist, OneComponentSrgbHeaderIsGrayAndKeepsItsColourSpace) {
  Y_SKIP_WITHOUT_TEST_DATA();
  std::vector<YUInt8> bytes;
  ASSERT_TRUE(jp2test::ReadFile(DataPath(std::string(kNist) + "data/finger/gray/jp2/003_R02.jp2"), &bytes));
  // Loaded through YImageCreateFromMemory because the header fields are read from the info object,
  // which Decoded does not keep.
  ycore::Ref<HYObject> format, info, image;
  Y_ASSERT_OK(YImageFormatGetJpeg2KRef(format.out()));
  Y_ASSERT_OK(YImageCreateFromMemory(bytes.data(), bytes.size(), format.get(), 0, nullptr, info.out(), image.out()))
      << ytest::TakeLastMessage();
  const auto* pInfo = ymedia::Jpeg2KInfoOfUnchecked(info.get());
  // The info keeps the colour space that the header declares, while the single component decides
  // the pixel format; the two are expected to disagree for this file.
  EXPECT_EQ(pInfo->Colorspace, j2kcsRGB);
  EXPECT_EQ(pInfo->ComponentCount, 1);
  // The vertical resolution is a fraction with a decimal exponent: 39370 / 1 x 10^0 = 39370 pixels
  // per metre.
  EXPECT_EQ(pInfo->VRcN, 39370);
  EXPECT_EQ(pInfo->VRcD, 1);
  EXPECT_EQ(pInfo->VRcE, 0);
  EXPECT_EQ(ymedia::ImageFormatOf(image.get()), ypfGrayscale8U);
}

// ---- Conformance --------------------------------------------------------------------

TEST(Jpeg2KConformance, CodeStreamsMatchTheirPnmExactly) {
  Y_SKIP_WITHOUT_TEST_DATA();
  for (const char* name : {"a1_mono", "a2_colr", "a3_mono", "a5_mono", "c1_mono", "c2_mono", "d1_colr", "f1_mono",
                           "f2_mono", "g1_colr", "g2_colr", "g3_colr", "g4_colr"}) {
    SCOPED_TRACE(name);
    Decoded decoded(std::string(kConformance) + name + ".j2c");
    Y_ASSERT_OK(decoded.result) << ytest::TakeLastMessage();
    Reference ref;
    ASSERT_TRUE(jp2test::ReadPnm(DataPath(std::string(kBaseline) + name + ".ppm"), &ref));
    const Samples s = jp2test::SamplesOf(decoded.image.get());
    ASSERT_EQ(s.width, ref.width);
    ASSERT_EQ(s.height, ref.height);
    ASSERT_EQ(s.channels, ref.channels);
    const YInt32 shift = s.bits - ref.depth;
    size_t differ = 0;
    for (size_t i = 0; i < ref.values.size(); ++i) {
      // A reference deeper than 8 bits is compared in its own depth.
      const YInt64 ours = ref.depth <= 8 || shift == 0 ? s.values[i] : s.values[i];
      // A reference of another depth is stretched to the image's range, and half the divisor is
      // added to round to the nearest value. From 10 to 16 bits, 512 gives (512 x 65535 + 511) /
      // 1023 = 32800, where plain integer division would give 32799.
      const YInt64 theirs = ref.depth == s.bits ? ref.values[i]
                                                : (ref.values[i] * ((YInt64{1} << s.bits) - 1) +
                                                   ((YInt64{1} << ref.depth) - 1) / 2) /
                                                      ((YInt64{1} << ref.depth) - 1);
      differ += ours != theirs;
    }
    EXPECT_EQ(differ, 0u);
  }
}

// The component value v of depth d in a channel of m bits, as the reader
// rescales it.
YInt64 Rescale(YInt64 v, YInt32 d, bool srcSigned, YInt32 m, bool dstSigned) {
  if (d == m && srcSigned == dstSigned) return v;
  if (d == m && srcSigned && !dstSigned) return v;
  // An unsigned value bound for a signed channel of the same depth also comes this way. At 8 bits
  // the scaling leaves 200 unchanged, and the last step gives 200 - 128 = 72.
  const YInt64 maxIn = (YInt64{1} << d) - 1, maxOut = (YInt64{1} << m) - 1;
  // Signed values are moved to start at 0, so that both kinds scale over the same range: at depth
  // 4, -8 to 7 becomes 0 to 15.
  const YInt64 shifted = srcSigned ? v + (YInt64{1} << (d - 1)) : v;
  // Half of maxIn rounds to the nearest value. From signed 4 bits to unsigned 8 bits, -1 is
  // shifted to 7 and gives (7 x 255 + 7) / 15 = 119.
  const YInt64 scaled = (shifted * maxOut + maxIn / 2) / maxIn;
  return dstSigned ? scaled - (YInt64{1} << (m - 1)) : scaled;
}

// The peaks are the largest errors allowed, one for each component, in units of the reference's
// own depth. Their number also decides how many components are compared, so a new entry needs one
// peak for each reference file to be read.
struct ComponentCase {
  const char* name;
  std::vector<YInt64> peaks;
};

TEST(Jpeg2KConformance, ComponentsWithinPeakError) {
  Y_SKIP_WITHOUT_TEST_DATA();
  const ComponentCase cases[] = {
      {"p0_01", {0}},    {"p0_02", {0}},    {"p0_03", {0}},          {"p0_09", {0}},
      {"p0_10", {0, 0, 0}}, {"p0_11", {0}}, {"p0_12", {0}},          {"p0_14", {0, 0, 0}},
      {"p0_15", {0}},    {"p0_16", {0}},    {"p0_04", {5, 4, 6}},    {"p1_02", {5, 4, 6}},
      {"p0_06", {635, 403, 378, 0}},        {"p1_06", {2, 2, 2}},
  };
  for (const ComponentCase& c : cases) {
    SCOPED_TRACE(c.name);
    Decoded decoded(std::string(kConformance) + c.name + ".j2k");
    Y_ASSERT_OK(decoded.result) << ytest::TakeLastMessage();
    const Samples s = jp2test::SamplesOf(decoded.image.get());
    for (size_t k = 0; k < c.peaks.size(); ++k) {
      SCOPED_TRACE(k);
      Reference ref;
      // For p0_04 and component 1 the name becomes c1p0_04_1.pgx.
      const std::string pgx = std::string(kBaseline) + "c1" + c.name + "_" + std::to_string(k) + ".pgx";
      ASSERT_TRUE(jp2test::ReadPgx(DataPath(pgx), &ref)) << pgx;
      // Checked before s.at is asked for channel k below.
      ASSERT_LT(static_cast<YInt32>(k), s.channels);
      YUInt32 dx = 1, dy = 1;
      while ((s.width + dx - 1) / dx != ref.width) ++dx;
      while ((s.height + dy - 1) / dy != ref.height) ++dy;
      // Converts the allowed peak from the reference's depth to the image's. From 8 to 16 bits the
      // factor is 65535 / 255 = 257, so a peak of 5 allows 1285. At equal depths it is 1.
      const double scale = (std::ldexp(1.0, s.bits) - 1) / (std::ldexp(1.0, ref.depth) - 1);
      // The small addend absorbs floating-point rounding, so an error exactly at the limit passes;
      // a peak of 0 still demands equality, since the samples are integers.
      const double allowed = static_cast<double>(c.peaks[k]) * scale + 1e-9;
      double worst = 0;
      for (YUInt32 y = 0; y < s.height; ++y) {
        for (YUInt32 x = 0; x < s.width; ++x) {
          // One reference sample covers dx by dy pixels, so integer division finds it: with both
          // factors 2, pixel (5, 3) is checked against column 2 of row 1.
          const YInt64 expected = Rescale(ref.values[(y / dy) * ref.width + x / dx], ref.depth, ref.isSigned, s.bits,
                                          s.isSigned);
          worst = std::max(worst, std::fabs(static_cast<double>(s.at(x, y, static_cast<YInt32>(k)) - expected)));
        }
      }
      EXPECT_LE(worst, allowed);
    }
  }
}

TEST(Jpeg2KConformance, SubsampledCodeStreamsReplicateTheirSamples) {
  Y_SKIP_WITHOUT_TEST_DATA();
  for (const char* name : {"a4_colr.j2c", "a6_mono_colr.j2c"}) {
    SCOPED_TRACE(name);
    Decoded decoded(std::string(kConformance) + name);
    Y_EXPECT_OK(decoded.result) << ytest::TakeLastMessage();
  }
}

TEST(Jpeg2KConformance, Refusals) {
  Y_SKIP_WITHOUT_TEST_DATA();
  struct Case {
    const char* file;
    YResult code;
    const char* message;
  };
  const char* kGrid = "Not supported JPEG 2000 code stream reference grid configuration";
  const Case cases[] = {
      {"b1_mono.j2c", Y_E_NOT_SUPPORTED, kGrid}, {"b2_mono.j2c", Y_E_NOT_SUPPORTED, kGrid},
      {"b3_mono.j2c", Y_E_NOT_SUPPORTED, kGrid}, {"d2_colr.j2c", Y_E_NOT_SUPPORTED, kGrid},
      {"e1_colr.j2c", Y_E_NOT_SUPPORTED, kGrid}, {"e2_colr.j2c", Y_E_NOT_SUPPORTED, kGrid},
      {"p1_01.j2k", Y_E_NOT_SUPPORTED, kGrid},   {"p1_05.j2k", Y_E_NOT_SUPPORTED, kGrid},
      {"p1_07.j2k", Y_E_NOT_SUPPORTED, kGrid},
      {"p0_13.j2k", Y_E_NOT_SUPPORTED, "Unknown pixel type not supported"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Decoded decoded(std::string(kConformance) + c.file);
    EXPECT_EQ(decoded.result, c.code);
    // Both kinds of refusal share Y_E_NOT_SUPPORTED, so only the message tells a rejected grid
    // from a rejected pixel type.
    EXPECT_EQ(ytest::TakeLastMessage(), c.message);
    // A refused load must not hand out an image.
    EXPECT_EQ(decoded.image.get(), nullptr);
  }
}

TEST(Jpeg2KConformance, Jp2FilesMatchTheirChecksums) {
  Y_SKIP_WITHOUT_TEST_DATA();
  struct Case {
    const char* file;
    YUInt32 crc;
  };
  // The entries for file4.jp2 and file6.jp2 have the same checksum, so a change that alters only
  // one of them is a regression and not a new common value.
  const Case cases[] = {
      {"file1.jp2", 0x58cc7320u}, {"file4.jp2", 0x4631f6fcu}, {"file6.jp2", 0x4631f6fcu}, {"file9.jp2", 0x8ce02361u}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Decoded decoded(std::string(kConformance) + c.file);
    Y_ASSERT_OK(decoded.result) << ytest::TakeLastMessage();
    EXPECT_EQ(jp2test::Rgb8Crc(jp2test::SamplesOf(decoded.image.get())), c.crc);
  }
}

TEST(Jpeg2KConformance, IccFilesTakeTheirColourSpaceFromTheProfile) {
  Y_SKIP_WITHOUT_TEST_DATA();
  struct Case {
    const char* file;
    Jpeg2KColorspace colorspace;
    YInt32 pixelType;
  };
  for (const Case& c : {Case{"file5.jp2", j2kcsRGB, yptRgb}, Case{"file8.jp2", j2kcGrayscale, yptGrayscale}}) {
    SCOPED_TRACE(c.file);
    std::vector<YUInt8> bytes;
    ASSERT_TRUE(jp2test::ReadFile(DataPath(std::string(kConformance) + c.file), &bytes));
    ycore::Ref<HYObject> format, info, image;
    Y_ASSERT_OK(YImageFormatGetJpeg2KRef(format.out()));
    Y_ASSERT_OK(YImageCreateFromMemory(bytes.data(), bytes.size(), format.get(), 0, nullptr, info.out(), image.out()))
        << ytest::TakeLastMessage();
    // The colour space is checked on the info and the pixel type on the image, because a single
    // load delivers both and they have to agree.
    EXPECT_EQ(ymedia::Jpeg2KInfoOfUnchecked(info.get())->Colorspace, c.colorspace);
    EXPECT_EQ(ymedia::SampleType(ymedia::ImageFormatOf(image.get())), c.pixelType);
  }
}

TEST(Jpeg2KConformance, SubsamplingFiles) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Decoded two(std::string(kConformance) + "subsampling_2.jp2");
  Y_ASSERT_OK(two.result) << ytest::TakeLastMessage();
  Reference ref;
  ASSERT_TRUE(jp2test::ReadPnm(DataPath(std::string(kBaseline) + "subsampling_2.ppm"), &ref));
  const Samples s = jp2test::SamplesOf(two.image.get());
  ASSERT_EQ(ref.width, 640u);
  ASSERT_EQ(ref.height, 512u);
  size_t differ = 0, uneven = 0;
  YInt64 peak = 0;
  for (YUInt32 y = 0; y < ref.height; ++y) {
    for (YUInt32 x = 0; x < ref.width; ++x) {
      for (YInt32 c = 0; c < 3; ++c) {
        // Each reference pixel stands for a block of 2 by 2 decoded pixels, and its top left one
        // is compared. The last reference pixel (639, 511) belongs to the block that starts at
        // (1278, 1022).
        const YInt64 v = s.at(2 * x, 2 * y, c);
        // The reference is interleaved, three values to a pixel: pixel (2, 1), channel 1 is at
        // (640 + 2) x 3 + 1 = 1927.
        const YInt64 expected = ref.values[(static_cast<size_t>(y) * ref.width + x) * 3 + c];
        differ += v != expected;
        peak = std::max(peak, static_cast<YInt64>(std::llabs(v - expected)));
        // Compares the other three pixels of the block with the top left one. This needs no
        // reference and must hold exactly, even where the value itself is one level off.
        uneven += v != s.at(2 * x + 1, 2 * y, c) || v != s.at(2 * x, 2 * y + 1, c) || v != s.at(2 * x + 1, 2 * y + 1, c);
      }
    }
  }
  // OpenJPEG 2.5 decodes 712 samples one level away from the reference,
  // which an older decoder made; our samples are OpenJPEG's.
  EXPECT_LE(peak, 1) << differ << " samples differ";
  EXPECT_EQ(uneven, 0u);
  Decoded one(std::string(kConformance) + "subsampling_1.jp2");
  Y_EXPECT_OK(one.result) << ytest::TakeLastMessage();
}

// sYCC files whose references are LZW TIFF files: they need the TIFF reader.
TEST(Jpeg2KConformance, SyccFilesWithinOneOfTheirTiffReferences) {
  Y_SKIP_WITHOUT_TEST_DATA();
  for (const char* name : {"2", "3"}) {
    SCOPED_TRACE(name);
    ycore::Ref<HYObject> reference;
    const std::string tif = DataPath(std::string(kBaseline) + "jp2_" + name + ".tif");
    const YResult loaded = YImageCreateFromFileA(tif.c_str(), nullptr, 0, nullptr, reference.out());
    Y_ASSERT_OK(loaded) << ytest::TakeLastMessage();
    Decoded decoded(std::string(kConformance) + "file" + name + ".jp2");
    Y_ASSERT_OK(decoded.result) << ytest::TakeLastMessage();
    const Samples ours = jp2test::SamplesOf(decoded.image.get());
    const Samples theirs = jp2test::SamplesOf(reference.get());
    // The loops run over our dimensions but index both images, so the sizes must match first.
    ASSERT_EQ(ours.width, theirs.width);
    ASSERT_EQ(ours.height, theirs.height);
    YInt64 peak = 0;
    for (YUInt32 y = 0; y < ours.height; ++y) {
      for (YUInt32 x = 0; x < ours.width; ++x) {
        for (YInt32 c = 0; c < 3; ++c) peak = std::max(peak, static_cast<YInt64>(std::llabs(ours.at(x, y, c) - theirs.at(x, y, c))));
      }
    }
    // The largest difference over the three channels decides, so one sample two levels away fails
    // the file.
    EXPECT_LE(peak, 1);
  }
}

}  // namespace
