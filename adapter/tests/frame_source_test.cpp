// Frames from images: the sizes after resampling to 385 pixels per inch,
// a sensor-sized frame passing unchanged, area means, and the centred
// window padded with the background.
#include "tools/sensor_sim/frame_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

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

}  // namespace
