// Rotation and flipping against Pillow's transposes: the checked-in PBM and
// PGM files beside these tests (written by data/make_rotate_fixtures.py)
// hold a 1-bit and an 8-bit source and Pillow's seven transposes of each;
// every rotate-flip value must give one of them bit for bit.
#include "media/image/image_private.h"

#include "core/runtime/tests/test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using ytest::Ref;

// A binary PBM (P4) or PGM (P5) file: its size and its rows as stored, P4
// rows packed from the most significant bit like 1-bit image rows.
struct Netpbm {
  bool ok = false;
  YUInt32 width = 0, height = 0;
  YSizeType rowBytes = 0;
  std::vector<YUInt8> rows;
};

Netpbm ReadNetpbm(const std::string& path) {
  Netpbm image;
  std::ifstream file(path, std::ios::binary);
  const std::vector<YUInt8> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  if (bytes.size() < 2 || bytes[0] != 'P' || (bytes[1] != '4' && bytes[1] != '5')) return image;
  const bool bits = bytes[1] == '4';
  YSizeType at = 2;
  auto number = [&]() -> YUInt32 {
    while (at < bytes.size() && (std::isspace(bytes[at]) != 0 || bytes[at] == '#')) {
      if (bytes[at] == '#') {
        while (at < bytes.size() && bytes[at] != '\n') ++at;
      } else {
        ++at;
      }
    }
    YUInt32 value = 0;
    while (at < bytes.size() && std::isdigit(bytes[at]) != 0) value = value * 10 + (bytes[at++] - '0');
    return value;
  };
  image.width = number();
  image.height = number();
  if (!bits && number() != 255) return image;
  ++at;  // the single whitespace byte before the raster
  image.rowBytes = bits ? (image.width + 7) / 8 : image.width;
  if (bytes.size() < at + image.rowBytes * image.height) return image;
  image.rows.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                    bytes.begin() + static_cast<std::ptrdiff_t>(at + image.rowBytes * image.height));
  image.ok = true;
  return image;
}

std::string FixturePath(const char* name) { return std::string(Y_MEDIA_FIXTURES_DIR) + "/" + name; }

// The pixel bits of row y of an image, the bits after its last pixel cleared.
std::vector<YUInt8> RowBits(const YUInt8* row, YSizeType rowBytes, YUInt32 width, YInt32 bitsPerPixel) {
  std::vector<YUInt8> bytes(row, row + rowBytes);
  const YUInt32 used = static_cast<YUInt32>((static_cast<YUInt64>(width) * bitsPerPixel) % 8);
  if (used != 0) bytes.back() = static_cast<YUInt8>(bytes.back() & (0xFF << (8 - used)));
  return bytes;
}

// Which of Pillow's results each rotate-flip value equals.  Our Rotate90 is
// a clockwise quarter turn, Pillow's ROTATE_270; its ROTATE_90 is our
// Rotate270.
constexpr const char* kPillowFor[16] = {
    "source",          "rotate_270",      "rotate_180", "rotate_90",  "flip_left_right", "transpose",
    "flip_top_bottom", "transverse",      "flip_top_bottom", "transverse", "flip_left_right", "transpose",
    "rotate_180",      "rotate_90",       "source",     "rotate_270",
};

struct Case {
  const char* stem;
  const char* extension;
  YPixelFormat format;
};

class RotateFlipPillow : public testing::TestWithParam<Case> {};

TEST_P(RotateFlipPillow, EveryValueEqualsPillowsTranspose) {
  const Case c = GetParam();
  const Netpbm source = ReadNetpbm(FixturePath((std::string(c.stem) + "_source." + c.extension).c_str()));
  ASSERT_TRUE(source.ok) << "missing or unreadable fixture " << c.stem << "_source." << c.extension;
  const YInt32 bits = ymedia::BitsPerPixel(c.format);
  Ref image;
  Y_ASSERT_OK(YImageCreate(c.format, source.width, source.height, 0, 0, image.out()));
  for (YUInt32 y = 0; y < source.height; ++y) {
    std::memcpy(ymedia::ImagePlanePtr(image.get(), 0) + ymedia::ImageStride(image.get()) * y,
                source.rows.data() + source.rowBytes * y, source.rowBytes);
  }
  for (YUInt32 value = 0; value < 16; ++value) {
    SCOPED_TRACE(testing::Message() << c.stem << " value " << value << " against " << kPillowFor[value]);
    const Netpbm expected =
        ReadNetpbm(FixturePath((std::string(c.stem) + "_" + kPillowFor[value] + "." + c.extension).c_str()));
    ASSERT_TRUE(expected.ok);
    Ref result;
    Y_ASSERT_OK(YImageRotateFlip(image.get(), static_cast<YImageRotateFlipType>(value), result.out()));
    ASSERT_EQ(expected.width, ymedia::ImageWidth(result.get()));
    ASSERT_EQ(expected.height, ymedia::ImageHeight(result.get()));
    for (YUInt32 y = 0; y < expected.height; ++y) {
      const YUInt8* row = ymedia::ImagePlanePtr(result.get(), 0) + ymedia::ImageStride(result.get()) * y;
      EXPECT_EQ(RowBits(expected.rows.data() + expected.rowBytes * y, expected.rowBytes, expected.width, bits),
                RowBits(row, expected.rowBytes, expected.width, bits))
          << "row " << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RotateFlipPillow,
                         testing::Values(Case{"bits", "pbm", ypfGrayscale1U}, Case{"gray", "pgm", ypfGrayscale8U}),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.stem); });

}  // namespace
