// Frames from images: the sizes after resampling to 385 pixels per inch,
// a sensor-sized frame passing unchanged, area means, and the centred
// window padded with the background.
#include "tools/sensor_sim/frame_source.h"

#include <gtest/gtest.h>

#include <algorithm>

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

}  // namespace
