// Tests of the detection of a stream's format: the registry's signatures in
// order (JPEG 2000 before BMP), real files of each format, the start
// position, and the signature rules on descriptors of the test's own:
// offsets from the start and from the end, masks, empty signatures and
// offsets out of range.
#include "media/image/tests/image_file_support.h"
#include "testing/shared.h"
#include "testing/test_data.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

using ytest::Bytes;
using ytest::DetectedName;
using ytest::FormatName;
using ytest::MemoryData;
using ytest::Ref;

struct DataCase {
  const char* name;
  Bytes bytes;
  const char* expected;
};

// Order decides rows that fit more than one signature. The full JP2 box also starts with 00 00,
// which alone is enough for BMP, so JPEG 2000 has to be tried first. Moving BMP ahead of it would
// turn the first row into "BMP".
TEST(FormatDetection, RegistrySignaturesInOrder) {
  const DataCase cases[] = {
      {"JP2 box", {0x00, 0x00, 0x00, 0x0C, 0x6A, 0x50, 0x20, 0x20, 0x0D, 0x0A, 0x87, 0x0A, 0, 0}, "JPEG 2000"},
      {"JP2 box cut short", {0x00, 0x00, 0x00, 0x0C, 0x6A, 0x50}, "BMP"},  // then only BMP's 00 00 matches
      {"four zero bytes", {0x00, 0x00, 0x00, 0x00}, "BMP"},
      {"BM", {0x42, 0x4D}, "BMP"},
      {"little-endian TIFF", {0x49, 0x49, 0x2A, 0x00, 8, 0, 0, 0}, "TIFF"},
      {"big-endian TIFF", {0x4D, 0x4D, 0x00, 0x2A, 0, 0, 0, 8}, "TIFF"},
      {"JPEG", {0xFF, 0xD8, 0xFF, 0xE0}, "JPEG"},
      {"PNG", {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A}, "PNG"},
      {"PNG cut short", {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A}, "<none>"},
      {"WSQ", {0xFF, 0xA0, 0xFF, 0xA8}, "WSQ"},
      {"codestream", {0xFF, 0x4F, 0xFF, 0x51}, "JPEG 2000"},
      {"IHead", {'2', '8', '8', 0, 0, 0, 0, 0, 'x'}, "NIST IHead"},
      {"one byte", {0x42}, "<none>"},
      {"empty", {}, "<none>"},
      {"text", {'h', 'e', 'l', 'l', 'o'}, "<none>"},
  };
  for (const DataCase& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryData data(c.bytes);
    EXPECT_EQ(c.expected, DetectedName(data.stream.h));
    // Starting from -1 means a getter that reports success without writing cannot pass for
    // position 0.
    YInt64 position = -1;
    Y_ASSERT_OK(YStreamGetPosition(data.stream.h, &position));
    // A miss has tried the whole registry, so this shows that no failed comparison leaves the
    // stream advanced. Rows that match are not checked for position here.
    if (std::string(c.expected) == "<none>") {
      EXPECT_EQ(0, position);  // back where it started
    }
  }
}

struct FileCase {
  const char* path;
  const char* expected;
};

TEST(FormatDetection, RealFiles) {
  const FileCase cases[] = {
      {"sensor-captures/capture-02-304x618.png", "PNG"},
      {"sensor-captures/capture-05-256x180.bmp", "BMP"},
      {"fingerprint-pairs/wsq-original.wsq", "WSQ"},
      {"nist/imgtools/execs/cjp2k/003_R02_nist.jp2", "JPEG 2000"},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.path);
    const std::string path = ytest::DataPath(c.path);
    // This has to come before the existence check, so that a machine without the test data skips
    // instead of failing on a missing file.
    Y_SKIP_WITHOUT_TEST_DATA();
    ASSERT_FALSE(!ytest::FileExists(path)) << "test data missing: " << path;
    MemoryData data(ytest::ReadFile(path));
    EXPECT_EQ(c.expected, DetectedName(data.stream.h));
  }
}

// A PNG file is recognised by the PNG format and does not fall through to
// another: it reads, or, where the build keeps PNG's placeholder, is refused
// in PNG's words.
TEST(FormatDetection, PngFileGoesToThePngReader) {
  const std::string path = ytest::DataPath("sensor-captures/capture-06-144x384.png");
  Y_SKIP_WITHOUT_TEST_DATA();
  ASSERT_FALSE(!ytest::FileExists(path)) << "test data missing: " << path;
  HYObject hPng = nullptr;
  Y_ASSERT_OK(YImageFormatGetPng(&hPng));
  Ref reader, image;
  // Both outcomes are valid and depend on the build. In either one the file must reach the PNG
  // format, so the refusal is checked by its PNG text and not just by its code.
  if (ytest::IsPlaceholderFormat(hPng)) {
    EXPECT_EQ(Y_E_NOT_SUPPORTED, YImageReaderCreateFromFileA(path.c_str(), 0, reader.out()));
    ytest::ExpectLastError(Y_E_NOT_SUPPORTED, u"Reading PNG images is not supported yet", nullptr);
    EXPECT_EQ(nullptr, reader.get());
    // Loading an image directly must give the same refusal as making a reader, and leave its
    // output null too.
    EXPECT_EQ(Y_E_NOT_SUPPORTED, YImageCreateFromFileA(path.c_str(), nullptr, 0, nullptr, image.out()));
    ytest::ExpectLastError(Y_E_NOT_SUPPORTED, u"Reading PNG images is not supported yet", nullptr);
    EXPECT_EQ(nullptr, image.get());
    return;
  }
  Y_ASSERT_OK(YImageReaderCreateFromFileA(path.c_str(), 0, reader.out()));
  HYObject hFormat = nullptr;
  Y_ASSERT_OK(YImageReaderGetFormatNoRef(reader.get(), &hFormat));
  // Handles are compared, not names: the reader must refer to the very descriptor the getter
  // returns.
  EXPECT_EQ(hPng, hFormat);
  Y_ASSERT_OK(YImageCreateFromFileA(path.c_str(), nullptr, 0, nullptr, image.out()));
  EXPECT_EQ(144u, ymedia::ImageWidth(image.get()));
  EXPECT_EQ(384u, ymedia::ImageHeight(image.get()));
}

TEST(FormatDetection, StartsAtTheStreamsPosition) {
  // A hundred filler bytes put the JPEG signature at bytes 100 to 103. Detection that read from
  // byte 0 would see 11 11 instead of FF D8.
  Bytes bytes(100, 0x11);
  for (YUInt8 b : {0xFF, 0xD8, 0xFF, 0xE0}) bytes.push_back(b);
  MemoryData data(bytes);
  Y_ASSERT_OK(YStreamSetPosition(data.stream.h, 100));
  EXPECT_EQ("JPEG", DetectedName(data.stream.h));
  YInt64 position = -1;
  Y_ASSERT_OK(YStreamGetPosition(data.stream.h, &position));
  EXPECT_EQ(100, position);
  // A reader made there records 100 as its start.
  static const YUInt8 kJpeg[] = {0xFF, 0xD8};
  // The fields are offset, bytes, mask and length. Offset 0 counts from the current position, so
  // with the stream at 100 it compares bytes 100 and 101.
  static const YImageFormatSignature kSignature[] = {{0, kJpeg, nullptr, 2}};
  Ref format, reader;
  Y_ASSERT_OK(ytest::CreateTestFormat(kSignature, 1, format.out()));
  HYObject arFormats[] = {format.get()};
  HYObject hFound = nullptr;
  Y_ASSERT_OK(ymedia::DetectImageFormat(data.stream.h, arFormats, 1, &hFound));
  ASSERT_EQ(format.get(), hFound);
  // Detection must have put the stream back at 100 by now, because the reader takes its start from
  // the position it finds.
  Y_ASSERT_OK(YImageFormatCreateReader(hFound, data.stream.h, 0, reader.out()));
  EXPECT_EQ(100, ymedia::ImageReaderOfUnchecked(reader.get())->StartPosition);
}

// One descriptor tried on one stream. The stream is set to start before detection and must be
// there again afterwards, whether or not the signature matches.
struct SignatureCase {
  const char* name;
  YImageFormatSignature signature;
  Bytes data;
  YInt64 start;
  bool expected;
};

const YUInt8 kTail[] = {0xCA, 0xFE, 0xBA, 0xBE};
const YUInt8 kHighNibble[] = {0xA0};
// The mask limits the comparison to the high four bits: A7 & F0 is A0 and matches, while B0 & F0
// stays B0 and does not.
const YUInt8 kMaskF0[] = {0xF0};
const YUInt8 kAt2[] = {0x33, 0x44};

TEST(FormatDetection, SignatureRules) {
  const Bytes tailed = {0x00, 0x01, 0xCA, 0xFE, 0xBA, 0xBE};
  // Negative offsets count from the end: 6 - 4 = 2 finds the tail whatever the start, while 3 - 4
  // = -1 is a plain mismatch, not an error. Others add to the start: 1 + 2 = 3 finds 33 44. With
  // three bytes, offset 2 leaves one byte where two are needed, so it does not match. Length 0
  // matches even an empty stream.
  const SignatureCase cases[] = {
      {"last four bytes", {-4, kTail, nullptr, 4}, tailed, 0, true},
      {"last four bytes, other start", {-4, kTail, nullptr, 4}, tailed, 1, true},  // from the end, not from start
      {"end of a three-byte stream", {-4, kTail, nullptr, 4}, {0xFE, 0xBA, 0xBE}, 0, false},  // skipped
      {"high nibble matches", {0, kHighNibble, kMaskF0, 1}, {0xA7}, 0, true},
      {"high nibble differs", {0, kHighNibble, kMaskF0, 1}, {0xB0}, 0, false},
      {"offset 2", {2, kAt2, nullptr, 2}, {0x11, 0x22, 0x33, 0x44}, 0, true},
      {"offset 2 from start 1", {2, kAt2, nullptr, 2}, {0x00, 0x11, 0x22, 0x33, 0x44}, 1, true},
      {"offset past the end", {2, kAt2, nullptr, 2}, {0x11, 0x22, 0x33}, 0, false},
      {"empty signature", {0, kAt2, nullptr, 0}, {}, 0, true},
  };
  for (const SignatureCase& c : cases) {
    SCOPED_TRACE(c.name);
    Ref format;
    // The descriptor is given a pointer into the table, which outlives every format made in this
    // loop.
    Y_ASSERT_OK(ytest::CreateTestFormat(&c.signature, 1, format.out()));
    MemoryData data(c.data);
    Y_ASSERT_OK(YStreamSetPosition(data.stream.h, c.start));
    HYObject arFormats[] = {format.get()};
    HYObject hFound = nullptr;
    Y_ASSERT_OK(ymedia::DetectImageFormat(data.stream.h, arFormats, 1, &hFound));
    // With a single candidate, a mismatch still returns success, so the handle is what tells the
    // two results apart.
    EXPECT_EQ(c.expected, hFound == format.get());
    YInt64 position = -1;
    Y_ASSERT_OK(YStreamGetPosition(data.stream.h, &position));
    EXPECT_EQ(c.start, position);
  }
}

TEST(FormatDetection, FirstFormatWithAnyMatchingSignatureWins) {
  static const YUInt8 kA[] = {0xAA}, kB[] = {0xBB};
  static const YImageFormatSignature kFirst[] = {{0, kA, nullptr, 1}, {0, kB, nullptr, 1}};
  static const YImageFormatSignature kSecond[] = {{0, kB, nullptr, 1}};
  Ref first, second;
  Y_ASSERT_OK(ytest::CreateTestFormat(kFirst, 2, first.out()));
  Y_ASSERT_OK(ytest::CreateTestFormat(kSecond, 1, second.out()));
  MemoryData data({0xBB});
  // Both formats accept BB, so only their place in the array decides the winner.
  HYObject arFormats[] = {second.get(), first.get()};
  HYObject hFound = nullptr;
  Y_ASSERT_OK(ymedia::DetectImageFormat(data.stream.h, arFormats, 2, &hFound));
  EXPECT_EQ(second.get(), hFound);
  HYObject arReversed[] = {first.get(), second.get()};
  // The stream is not rewound between the calls. It holds one byte, so this search works only
  // because the previous match restored position 0.
  Y_ASSERT_OK(ymedia::DetectImageFormat(data.stream.h, arReversed, 2, &hFound));
  EXPECT_EQ(first.get(), hFound);  // its second signature suffices
}

TEST(FormatDetection, OffsetsOutOfRangeOverflow) {
  static const YUInt8 kByte[] = {0};
  const YImageFormatSignature kFar[] = {{INT64_MAX, kByte, nullptr, 1}};
  const YImageFormatSignature kMin[] = {{INT64_MIN, kByte, nullptr, 1}};
  // These extremes must be reported as errors, unlike offsets that merely miss the stream.
  // INT64_MIN has no positive counterpart in 64 bits.
  for (const YImageFormatSignature* pSignature : {kFar, kMin}) {
    Ref format;
    Y_ASSERT_OK(ytest::CreateTestFormat(pSignature, 1, format.out()));
    MemoryData data({0, 0});
    // Start 1 makes the sum INT64_MAX + 1 exceed the range. From start 0 the sum itself would
    // still fit.
    Y_ASSERT_OK(YStreamSetPosition(data.stream.h, pSignature == kFar ? 1 : 0));
    HYObject arFormats[] = {format.get()};
    HYObject hFound = nullptr;
    EXPECT_EQ(Y_E_OVERFLOW, ymedia::DetectImageFormat(data.stream.h, arFormats, 1, &hFound));
    ytest::ExpectLastError(Y_E_OVERFLOW, nullptr, nullptr);
  }
}

TEST(FormatDetection, RefusedArguments) {
  MemoryData data({0x42, 0x4D});
  HYObject h = nullptr;
  // Each row has just one bad argument, so the parameter named in the error can only be that one.
  ytest::ExpectErrors({
      {"stream", [&] { return YImageReaderCreateFromStream(nullptr, 0, &h); }, Y_E_ARGUMENT_NULL,
       u"hStream is NULL", u"hStream"},
      {"output", [&] { return YImageReaderCreateFromStream(data.stream.h, 0, nullptr); }, Y_E_ARGUMENT_NULL,
       u"phReader is NULL", u"phReader"},
  });
}

}  // namespace
