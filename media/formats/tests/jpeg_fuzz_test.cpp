// Fuzz-style tests of the JPEG reader: NIST's baseline files, the probe and
// a lossless file through the reader, cut at many lengths and with 2,000
// seeded single-bit flips each, read with and without the undefined-pixels
// flag.  libjpeg's errors come back through the glue's recovery point.
#include "media/formats/tests/jpeg_fuzz_support.h"
#include "testing/shared.h"
#include "testing/test_data.h"

namespace {

using jtest::Bytes;

const char* const kJpegFiles[] = {
    "nist/imgtools/data/face/gray/jpegb/face.jpb",
    "nist/imgtools/data/finger/gray/jpegb/finger.jpb",
    "fingerprint-pairs/probe.jpeg",
    "nist/imgtools/data/finger/gray/jpegl/finger.jpl",
};

TEST(JpegFuzz, TruncationsAndBitFlips) {
  Y_SKIP_WITHOUT_TEST_DATA();
  jtest::LowDecodingLimit limit;
  HYObject hFormat = nullptr;
  Y_ASSERT_OK(YImageFormatGetJpeg(&hFormat));
  int count = 0;
  for (const char* file : kJpegFiles) {
    SCOPED_TRACE(file);
    jtest::FuzzFile(jtest::ShortJpeg(jtest::DataFile(jtest::DataPath(file))), [&](const Bytes& bytes) {
      jtest::FuzzDecode(bytes, hFormat, (++count & 1) != 0 ? 1u : 0u);
    });
  }
}

}  // namespace
