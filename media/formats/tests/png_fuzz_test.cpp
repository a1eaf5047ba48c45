// Fuzz-style tests of the PNG reader: truncations and seeded bit flips of
// real files, half of them with the chunk CRCs mended so that libpng parses
// the damaged data instead of stopping at the checksum.  Every input gives
// an image or an error, never a crash, a hang or a leak.
#include "media/formats.h"
#include "media/formats/tests/png_test_support.h"
#include "media/image/tests/bmp_test_support.h"
#include "testing/shared.h"
#include "testing/test_data.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#ifndef Y_MEDIA_TEST_DATA_DIR
#define Y_MEDIA_TEST_DATA_DIR ""
#endif

namespace {

using bmptest::Bytes;
using bmptest::Ref;

Bytes ReadFile(const std::string& relative) { return ytest::ReadFile(ytest::DataPath(relative)); }

YUInt32 BigEndian(const YUInt8* p) {
  return (YUInt32{p[0]} << 24) | (YUInt32{p[1]} << 16) | (YUInt32{p[2]} << 8) | p[3];
}

// Recomputes the CRC of the chunk that holds byte `position`, when the
// chunk lengths up to it still lie inside the file; gives the CRC's offset,
// 0 when nothing was mended.
size_t MendCrc(Bytes* pFile, size_t position) {
  Bytes& file = *pFile;
  for (size_t i = 8; i + 12 <= file.size();) {
    const size_t length = BigEndian(&file[i]);
    if (length > file.size() - i - 12) return 0;
    if (position < i + 12 + length) {
      const YUInt32 crc = pngtest::Crc32(&file[i + 4], length + 4);
      for (int k = 0; k < 4; ++k) file[i + 8 + length + k] = static_cast<YUInt8>(crc >> (24 - 8 * k));
      return i + 8 + length;
    }
    i += 12 + length;
  }
  return 0;
}

// An image or a failure without one.
void ExpectCleanResult(const Bytes& bytes, size_t length, const std::string& what) {
  Ref image;
  const YResult result = YPngLoadImageFromMemory(bytes.data(), length, image.out());
  if (Y_SUCCEEDED(result)) {
    EXPECT_NE(nullptr, image.get()) << what;
  } else {
    EXPECT_EQ(nullptr, image.get()) << what;
  }
}

// Every length of the first kilobyte, then 64 cuts spread over the rest.
void Truncations(const char* path) {
  const Bytes file = ReadFile(path);
  ASSERT_FALSE(file.empty()) << path;
  const size_t step = file.size() > 1024 ? (file.size() - 1024) / 64 + 1 : 1;
  for (size_t length = 0; length < file.size(); length += length < 1024 ? 1 : step) {
    ExpectCleanResult(file, length, std::string(path) + " cut at " + std::to_string(length));
  }
}

// 2,000 seeded single-bit flips, every second one with its chunk's CRC
// mended; each is undone before the next.  Part `part` of `parts` decodes
// the flips whose number leaves that remainder.
void BitFlips(const char* path, int part = 0, int parts = 1) {
  Bytes file = ReadFile(path);
  ASSERT_FALSE(file.empty()) << path;
  std::mt19937 random(20261217u);
  for (int i = 0; i < 2000; ++i) {
    const size_t position = random() % file.size();
    const YUInt8 bit = static_cast<YUInt8>(1u << (random() % 8));
    if (i % parts != part) continue;
    file[position] ^= bit;
    YUInt8 crc[4] = {};
    size_t crcAt = 0;
    if (i % 2 == 1) {
      const Bytes before = file;
      crcAt = MendCrc(&file, position);
      if (crcAt != 0) std::memcpy(crc, &before[crcAt], 4);
    }
    ExpectCleanResult(file, file.size(), std::string(path) + " flip " + std::to_string(i));
    if (crcAt != 0) std::memcpy(&file[crcAt], crc, 4);
    file[position] ^= bit;
  }
}

// Suite files of every colour type, bit depth and interlacing.
const char* const kSuiteFiles[] = {
    "png-suite/png/basi0g16.png", "png-suite/png/basi3p04.png", "png-suite/png/basn6a16.png",
    "png-suite/png/basi4a08.png", "png-suite/png/s39i3p04.png", "png-suite/png/basn0g01.png",
};
const char* const kFinger = "nist/imgtools/data/finger/gray/png/finger.png";
const char* const kFace = "nist/imgtools/data/face/rgb/png/face.png";

TEST(PngFuzz, SuiteFilesCutAndFlipped) {
  Y_SKIP_WITHOUT_TEST_DATA();
  for (const char* path : kSuiteFiles) {
    Truncations(path);
    BitFlips(path);
  }
}

// The NIST images, split into suites that run as entries of their own.
#define PNG_FUZZ_PART(Suite, path, part, parts) \
  TEST(Suite, CutAndFlipped) {                  \
    Y_SKIP_WITHOUT_TEST_DATA();                 \
    if ((part) == 0) Truncations(path);         \
    BitFlips(path, part, parts);                \
  }
PNG_FUZZ_PART(PngFuzzFinger1of2, kFinger, 0, 2)
PNG_FUZZ_PART(PngFuzzFinger2of2, kFinger, 1, 2)
PNG_FUZZ_PART(PngFuzzFace1of4, kFace, 0, 4)
PNG_FUZZ_PART(PngFuzzFace2of4, kFace, 1, 4)
PNG_FUZZ_PART(PngFuzzFace3of4, kFace, 2, 4)
PNG_FUZZ_PART(PngFuzzFace4of4, kFace, 3, 4)
#undef PNG_FUZZ_PART

}  // namespace
