// Fuzz-style tests of the IHead reader (with its lossless block) and of the
// marker-syntax lossless decoder: NIST's files cut at many lengths and with
// 2,000 seeded single-bit flips each.  Whatever a damaged file gives, the
// reader returns a code, an image only on success, and nothing the
// sanitizers object to.
#include "media/formats/jpeg_private.h"
#include "media/formats/tests/jpeg_fuzz_support.h"
#include "testing/shared.h"
#include "testing/test_data.h"

namespace {

using jtest::Bytes;

const char* const kIHeadFiles[] = {
    "nist/imgtools/data/sd_data/sd04.old", "nist/imgtools/data/sd_data/sd09.old",
    "nist/imgtools/data/sd_data/sd10.old", "nist/imgtools/data/sd_data/sd14.old",
    "nist/imgtools/data/sd_data/sd18.old", "nist/generated-ihead/finger-500x500-uncompressed.ihead",
    "nist/generated-ihead/finger-from-wsq-uncompressed.ihead",
};

const char* const kLosslessFiles[] = {
    "nist/imgtools/data/finger/gray/jpegl/finger.jpl", "nist/imgtools/data/face/gray/jpegl/face.jpl",
    "nist/imgtools/data/face/rgb/jpegl/face.jpl",      "nist/imgtools/execs/sd_rfmt/sd04_nist.jpl",
    "nist/imgtools/execs/sd_rfmt/sd09_nist.jpl",       "nist/imgtools/execs/sd_rfmt/sd10_nist.jpl",
    "nist/imgtools/execs/sd_rfmt/sd18_nist.jpl",       "nist/imgtools/execs/rgb2ycc/face_nist.jpl",
};

void DecodeIHead(const Bytes& bytes) {
  HYObject hFormat = nullptr;
  Y_ASSERT_OK(YImageFormatGetIHead(&hFormat));
  jtest::FuzzDecode(bytes, hFormat);
}

// Straight to the lossless decoder: header first, then the samples.
void DecodeLossless(const Bytes& bytes) {
  ymedia::LosslessJpegHeader header;
  const YUInt8* p = bytes.empty() ? reinterpret_cast<const YUInt8*>("") : bytes.data();
  if (Y_SUCCEEDED(ymedia::DecodeLosslessJpeg(p, bytes.size(), &header, nullptr, 0))) {
    const YSizeType stride = static_cast<YSizeType>(header.width) * header.componentCount;
    Bytes pixels(stride * header.height);
    ymedia::DecodeLosslessJpeg(p, bytes.size(), &header, pixels.data(), stride);
  }
  ycore::ErrorClearLast();
}

TEST(IHeadFuzz, TruncationsAndBitFlips) {
  Y_SKIP_WITHOUT_TEST_DATA();
  jtest::LowDecodingLimit limit;
  for (const char* file : kIHeadFiles) {
    SCOPED_TRACE(file);
    jtest::FuzzFile(jtest::ShortIHead(jtest::DataFile(jtest::DataPath(file))), DecodeIHead);
  }
}

TEST(LosslessFuzz, TruncationsAndBitFlips) {
  Y_SKIP_WITHOUT_TEST_DATA();
  for (const char* file : kLosslessFiles) {
    SCOPED_TRACE(file);
    jtest::FuzzFile(jtest::ShortJpeg(jtest::DataFile(jtest::DataPath(file))), DecodeLossless);
  }
}

}  // namespace
