// Frames from images: the sizes after resampling to 385 pixels per inch,
// a sensor-sized frame passing unchanged, area means, and the centred
// window padded with the background.
#include "testing/test_data.h"
#include "tools/sensor_sim/frame_source.h"

#include "tools/sensor_sim/gray_bmp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

namespace {

// The area mean as its definition reads, one output pixel at a time: the
// source pixels [i, i + 1) x [j, j + 1) that the output pixel's area
// covers, weighted by the product of their row's and column's coverage, in
// row order; the weighted mean rounded half away from zero.
double Coverage(double a, double b, uint32_t i) {
  double lo = a > i ? a : static_cast<double>(i);
  double hi = b < i + 1.0 ? b : i + 1.0;
  return hi > lo ? hi - lo : 0.0;
}

uint8_t DefinedAreaMean(const std::vector<uint8_t>& image, uint32_t width, uint32_t height, double sx, double sy,
                        uint32_t ox, uint32_t oy) {
  double y0 = oy * sy, y1 = (oy + 1) * sy, x0 = ox * sx, x1 = (ox + 1) * sx;
  double sum = 0.0, weight = 0.0;
  for (auto y = static_cast<uint32_t>(y0); y < height && y < y1; ++y) {
    double wy = Coverage(y0, y1, y);
    for (auto x = static_cast<uint32_t>(x0); x < width && x < x1; ++x) {
      double w = wy * Coverage(x0, x1, x);
      sum += w * image[size_t{y} * width + x];
      weight += w;
    }
  }
  double v = weight > 0.0 ? sum / weight : 0.0;
  return static_cast<uint8_t>(std::lround(v < 255.0 ? v : 255.0));
}

// The resampled image by the definition, and its frameWidth x 180 window
// centred on it, padded with 255.
std::vector<uint8_t> DefinedResample(const std::vector<uint8_t>& image, uint32_t width, uint32_t height,
                                     uint32_t outWidth, uint32_t outHeight) {
  if (outWidth == width && outHeight == height) return image;
  double sx = static_cast<double>(width) / outWidth, sy = static_cast<double>(height) / outHeight;
  std::vector<uint8_t> out(size_t{outWidth} * outHeight);
  for (uint32_t oy = 0; oy < outHeight; ++oy)
    for (uint32_t ox = 0; ox < outWidth; ++ox)
      out[size_t{oy} * outWidth + ox] = DefinedAreaMean(image, width, height, sx, sy, ox, oy);
  return out;
}

std::vector<uint8_t> Window(const std::vector<uint8_t>& resampled, uint32_t w, uint32_t h, uint32_t frameWidth) {
  std::vector<uint8_t> frame(size_t{frameWidth} * 180, 255);
  for (uint32_t r = 0; r < 180; ++r)
    for (uint32_t c = 0; c < frameWidth; ++c) {
      int64_t y = (static_cast<int64_t>(h) - 180) / 2 + r, x = (static_cast<int64_t>(w) - frameWidth) / 2 + c;
      if (y >= 0 && y < h && x >= 0 && x < w) frame[r * frameWidth + c] = resampled[static_cast<size_t>(y) * w + x];
    }
  return frame;
}

uint64_t Fnv1a(const std::vector<uint8_t>& bytes) {
  uint64_t hash = 14695981039346656037ull;
  for (uint8_t b : bytes) hash = (hash ^ b) * 1099511628211ull;
  return hash;
}

TEST(FrameSourceTest, SizesWindowsAndAreaMeans) {
  struct Case {
    uint32_t width, height;
    double ppi;
    uint32_t outWidth, outHeight;
  };
  const Case cases[] = {{288, 384, 500, 222, 296}, {256, 180, 385, 256, 180}, {770, 770, 770, 385, 385}};
  for (const Case& c : cases) {
    std::vector<uint8_t> image(size_t{c.width} * c.height);
    for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>(i * 13 % 251);
    uint32_t w = 0, h = 0;
    std::vector<uint8_t> out = ysim::ResampleToSensor(image.data(), c.width, c.height, c.ppi, &w, &h);
    EXPECT_EQ(w, c.outWidth) << c.width;
    EXPECT_EQ(h, c.outHeight) << c.height;
    EXPECT_EQ(out.size(), size_t{w} * h);
  }
  // A sensor frame passes unchanged.
  std::vector<uint8_t> frame(256 * 180);
  for (size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<uint8_t>(i * 7 % 253);
  EXPECT_EQ(ysim::FrameFromImage(frame.data(), 256, 180, 385, 256, 255), frame);
  // Halving averages 2 x 2 blocks.
  std::vector<uint8_t> checker(4 * 4);
  for (uint32_t y = 0; y < 4; ++y)
    for (uint32_t x = 0; x < 4; ++x) checker[y * 4 + x] = (x + y) % 2 ? 200 : 100;
  uint32_t w = 0, h = 0;
  std::vector<uint8_t> half = ysim::ResampleToSensor(checker.data(), 4, 4, 770, &w, &h);
  ASSERT_EQ(w, 2u);
  EXPECT_TRUE(std::all_of(half.begin(), half.end(), [](uint8_t v) { return v == 150; }));
  // A small image is centred and padded with the background; a narrow
  // frame takes the 180 central columns.
  std::vector<uint8_t> small(100 * 50, 7);
  std::vector<uint8_t> padded = ysim::FrameFromImage(small.data(), 100, 50, 385, 256, 255);
  ASSERT_EQ(padded.size(), 256u * 180);
  EXPECT_EQ(padded[0], 255);
  EXPECT_EQ(padded[(65 + 10) * 256 + 78 + 10], 7);
  EXPECT_EQ(padded[(65 - 1) * 256 + 100], 255);
  std::vector<uint8_t> wide(300 * 200);
  for (uint32_t y = 0; y < 200; ++y)
    for (uint32_t x = 0; x < 300; ++x) wide[y * 300 + x] = static_cast<uint8_t>(x);
  std::vector<uint8_t> narrow = ysim::FrameFromImage(wide.data(), 300, 200, 385, 180, 255);
  ASSERT_EQ(narrow.size(), 180u * 180);
  EXPECT_EQ(narrow[0], 60);
  EXPECT_EQ(narrow[179], 239);
}

// Outside 100..2,000 pixels per inch or above 4,096 pixels each way, both
// functions give nothing, without allocating the resampled image.
TEST(FrameSourceTest, ResolutionsAndSizesOutsideTheBoundsGiveNothing) {
  struct Case {
    uint32_t width, height;
    double ppi;
  };
  const Case cases[] = {{288, 384, 0.0254}, {288, 384, 2.54}, {288, 384, 99.99}, {288, 384, 2000.01},
                        {288, 384, 0.0},    {288, 384, -500}, {4097, 8, 500},     {8, 4097, 500},
                        {0, 8, 500}};
  for (const Case& c : cases) {
    std::vector<uint8_t> image(size_t{c.width} * c.height, 9);
    uint32_t w = 7, h = 7;
    EXPECT_TRUE(ysim::ResampleToSensor(image.data(), c.width, c.height, c.ppi, &w, &h).empty()) << c.ppi;
    EXPECT_EQ(w, 0u);
    EXPECT_EQ(h, 0u);
    EXPECT_TRUE(ysim::FrameFromImage(image.data(), c.width, c.height, c.ppi, 256, 255).empty()) << c.ppi;
  }
  std::vector<uint8_t> nan(16, 9);
  uint32_t w = 0, h = 0;
  EXPECT_TRUE(ysim::ResampleToSensor(nan.data(), 4, 4, std::nan(""), &w, &h).empty());
  // At the bounds a frame is made: the window of the resampled image.
  for (double ppi : {100.0, 500.0, 2000.0}) {
    const uint32_t side = ppi == 100.0 ? 64 : 4096;
    std::vector<uint8_t> image(size_t{side} * side);
    for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>((i * 31) ^ (i >> 12));
    std::vector<uint8_t> whole = ysim::ResampleToSensor(image.data(), side, side, ppi, &w, &h);
    ASSERT_EQ(whole.size(), size_t{w} * h) << ppi;
    std::vector<uint8_t> frame = ysim::FrameFromImage(image.data(), side, side, ppi, 256, 255);
    ASSERT_EQ(frame.size(), 256u * 180) << ppi;
    for (uint32_t r = 0; r < 180; ++r)
      for (uint32_t c = 0; c < 256; ++c) {
        int64_t y = (static_cast<int64_t>(h) - 180) / 2 + r, x = (static_cast<int64_t>(w) - 256) / 2 + c;
        uint8_t expected = y >= 0 && y < h && x >= 0 && x < w ? whole[static_cast<size_t>(y) * w + x] : 255;
        ASSERT_EQ(frame[r * 256 + c], expected) << ppi << " " << r << " " << c;
      }
  }
}

// Random images of random sizes at random resolutions (the bounds among
// them, and scales that fall on whole source pixels): the resampled image
// and both frames are the definition's, byte for byte.
TEST(FrameSourceTest, ResampledImagesAndFramesFollowTheDefinition) {
  std::mt19937 random(20261224);
  const double fixed[] = {100.0, 192.5, 385.0, 500.0, 770.0, 1155.0, 2000.0};
  for (int round = 0; round < 60; ++round) {
    uint32_t width = 1 + random() % 700, height = 1 + random() % 700;
    double ppi = round < 7 ? fixed[round] : 100.0 + (random() % 190001) / 100.0;
    if (round % 5 == 4) width = height = 385;  // smaller than, as large as or larger than the frame
    std::vector<uint8_t> image(size_t{width} * height);
    // Noise, and for every third image flat areas and steps, where rounding
    // meets exact halves.
    for (size_t i = 0; i < image.size(); ++i)
      image[i] = round % 3 == 0 ? static_cast<uint8_t>((i / 7 % 2) * 255) : static_cast<uint8_t>(random());
    uint32_t w = 0, h = 0;
    std::vector<uint8_t> resampled = ysim::ResampleToSensor(image.data(), width, height, ppi, &w, &h);
    ASSERT_EQ(resampled.size(), size_t{w} * h) << width << "x" << height << " at " << ppi;
    ASSERT_EQ(resampled, DefinedResample(image, width, height, w, h)) << width << "x" << height << " at " << ppi;
    for (uint32_t frameWidth : {256u, 180u})
      EXPECT_EQ(ysim::FrameFromImage(image.data(), width, height, ppi, frameWidth, 255),
                Window(resampled, w, h, frameWidth))
          << width << "x" << height << " at " << ppi << ", width " << frameWidth;
  }
}

// The frames of real fingerprint images keep their bytes: images of the
// synthetic set and two captures, at the files' own resolution and at
// others, in both frame widths (FNV-1a of the frame).
TEST(FrameSourceTest, FramesOfTheDataSetsKeepTheirBytes) {
  Y_SKIP_WITHOUT_TEST_DATA();
  struct Case {
    const char* file;
    double ppi;
    uint32_t frameWidth;
    uint64_t hash;
  };
  const Case cases[] = {
      {"/fingerprints/synthetic-10x8/101_1.bmp", 500, 256, 0x6b62d111c391cdf8ull},
      {"/fingerprints/synthetic-10x8/101_1.bmp", 500, 180, 0x21cf8c6e1df415e7ull},
      {"/fingerprints/synthetic-10x8/102_5.bmp", 500, 256, 0x71400623f3e192a7ull},
      {"/fingerprints/synthetic-10x8/102_5.bmp", 500, 180, 0x32aaf0e33f9aafacull},
      {"/fingerprints/synthetic-10x8/106_3.bmp", 300, 256, 0xb1d8f14e41a74220ull},
      {"/fingerprints/synthetic-10x8/110_8.bmp", 1000, 180, 0x5b2602e047827510ull},
      {"/fingerprint-pairs/probe-gray.bmp", 500, 256, 0xba51023c6d485720ull},
      {"/sensor-captures/capture-05-256x180.bmp", 385, 256, 0x9a4f6749890d3552ull},
      {"/sensor-captures/capture-05-256x180.bmp", 450, 180, 0xf90ba609d4c66dffull},
  };
  for (const Case& c : cases) {
    ysim::GrayBmp bmp;
    std::string error;
    ASSERT_TRUE(ysim::ReadGrayBmp(std::string(Y_TEST_DATA_DIR) + c.file, &bmp, &error)) << c.file << ": " << error;
    std::vector<uint8_t> frame = ysim::FrameFromImage(bmp.pixels.data(), static_cast<uint32_t>(bmp.width),
                                                      static_cast<uint32_t>(bmp.height), c.ppi, c.frameWidth, 255);
    ASSERT_EQ(frame.size(), size_t{c.frameWidth} * 180) << c.file;
    EXPECT_EQ(Fnv1a(frame), c.hash) << c.file << " at " << c.ppi << ", width " << c.frameWidth << ": 0x" << std::hex
                                    << Fnv1a(frame);
  }
}

}  // namespace
