// The crop window: trimming flat borders, fitting to the size limits (kept
// centred until the window is 21 pixels larger than the limit, then placed
// by texture), the best window of an energy grid and the scaling of a
// window between resolutions, which rounds the exact ratio even where the
// products pass 32 bits.
#include "biometrics/extraction/tests/extraction_test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A W x H image, white with a textured centre rectangle.
std::vector<YUInt8> Framed(int W, int H, int x0, int y0, int w, int h) {
  std::vector<YUInt8> pixels(static_cast<size_t>(W) * H, 255);
  for (int y = y0; y < y0 + h; y++) {
    for (int x = x0; x < x0 + w; x++) pixels[y * W + x] = static_cast<YUInt8>((x * 37 + y * 91) % 256);
  }
  return pixels;
}

struct Window {
  YInt32 x, y, w, h;
  bool operator==(const Window&) const = default;
};

Window Find(const std::vector<YUInt8>& pixels, int W, int H) {
  Window r{};
  YFExtractFindCropWindow(W, H, W, pixels.data(), 50, &r.x, &r.y, &r.w, &r.h);
  return r;
}

TEST(CropWindowTest, FlatBordersAreTrimmedAndANoisyPixelStopsItsSide) {
  std::vector<YUInt8> framed = Framed(70, 60, 10, 10, 50, 40);
  EXPECT_EQ((Window{10, 10, 50, 40}), Find(framed, 70, 60));
  framed[30 * 70 + 3] = 0;  // one dark pixel in the left border, row 30
  EXPECT_EQ((Window{3, 10, 57, 40}), Find(framed, 70, 60));
  std::vector<YUInt8> flat(70 * 60, 128);
  Window empty = Find(flat, 70, 60);
  EXPECT_EQ(0, empty.w);
  EXPECT_EQ(0, empty.h);
}

Window Fit(const std::vector<YUInt8>& pixels, int w, int h, YInt32 maxW, YInt32 maxH) {
  Window r{0, 0, maxW, maxH};
  Y_EXPECT_OK(YFExtractFitCropWindow(w, h, w, pixels.data(), &r.x, &r.y, &r.w, &r.h));
  return r;
}

TEST(CropWindowTest, TheDefaultLimitsKeepTheWindow) {
  std::vector<YUInt8> pixels = Framed(90, 70, 0, 0, 90, 70);
  EXPECT_EQ((Window{0, 0, 90, 70}), Fit(pixels, 90, 70, 2147483647, 2147483647));
}

TEST(CropWindowTest, AWindowUpToTwentyPixelsLargerStaysCentredBeyondItTextureDecides) {
  // Texture on the right half only.
  auto image = [](int w, int h) {
    std::vector<YUInt8> pixels(static_cast<size_t>(w) * h, 200);
    for (int y = 0; y < h; y++) {
      for (int x = w / 2; x < w; x++) pixels[y * w + x] = static_cast<YUInt8>((x * 37 + y * 91) % 256);
    }
    return pixels;
  };
  EXPECT_EQ((Window{9, 0, 100, 100}), Fit(image(119, 100), 119, 100, 100, 100));
  EXPECT_EQ((Window{10, 0, 100, 100}), Fit(image(120, 100), 120, 100, 100, 100));
  Window placed = Fit(image(161, 100), 161, 100, 100, 100);
  EXPECT_GT(placed.x, (161 - 100) / 2);
  EXPECT_LE(placed.x + placed.w, 161);
  EXPECT_LE(placed.y + placed.h, 100);
  // Too small for the texture grid: kept centred.
  std::vector<YUInt8> tiny = image(40, 12);
  EXPECT_EQ((Window{15, 1, 10, 10}), Fit(tiny, 40, 12, 10, 10));
}

TEST(CropWindowTest, FittingUnderAllocationFailureReturnsTheError) {
  std::vector<YUInt8> pixels(200 * 100, 100);
  EXPECT_LE(2, yextest::RunUnderAllocationFailures([&] {
              YInt32 dx, dy, w = 100, h = 100;
              return YFExtractFitCropWindow(200, 100, 200, pixels.data(), &dx, &dy, &w, &h);
            }));
}

struct BestCase {
  std::vector<std::vector<YInt32>> hot;  // x, y, value
  Window expected;                        // x, y, sum in w
};

TEST(BestWindowTest, TheLargestWindowWinsAndTiesKeepTheFirst) {
  const BestCase kCases[] = {
      {{{3, 1, 10}}, {2, 0, 10, 0}},
      {{{0, 0, 5}}, {0, 0, 5, 0}},
      {{{1, 0, 5}, {4, 2, 5}}, {0, 0, 5, 0}},
      {{{1, 0, 5}, {4, 2, 6}}, {3, 1, 6, 0}},
  };
  for (const BestCase& c : kCases) {
    std::vector<YInt32> grid(6 * 5, 0);
    for (const auto& hot : c.hot) grid[hot[1] * 6 + hot[0]] = hot[2];
    Window r{};
    Y_ASSERT_OK(YFExtractBestWindow(6, 5, grid.data(), 2, 2, &r.x, &r.y, &r.w));
    EXPECT_EQ(c.expected, r);
  }
  YInt32 x, y;
  std::vector<YInt32> grid(4, 0);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YFExtractBestWindow(2, 2, grid.data(), 1, 1, &x, &y, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
}

TEST(ScaleRectTest, WindowsScaleByTheRoundedRatio) {
  struct Case {
    Window in;
    YInt32 from, to;
    Window out;
  };
  const Case kCases[] = {
      {{100, 0, 10, 10}, 385, 500, {130, 0, 13, 13}},
      {{0, 0, 256, 180}, 385, 500, {0, 0, 332, 234}},
      {{10, 20, 400, 300}, 1000, 500, {5, 10, 200, 150}},
      {{7, 7, 7, 7}, 500, 500, {7, 7, 7, 7}},
  };
  for (const Case& c : kCases) {
    Window r{}, copy{};
    YFExtractScaleRect(c.in.x, c.in.y, c.in.w, c.in.h, c.from, c.from, c.to, c.to, &r.x, &r.y, &r.w, &r.h);
    YFExtractScaleRectCopy(c.in.x, c.in.y, c.in.w, c.in.h, c.from, c.from, c.to, c.to, &copy.x, &copy.y, &copy.w,
                           &copy.h);
    EXPECT_EQ(c.out, r);
    EXPECT_EQ(c.out, copy);
  }
}

TEST(ScaleRectTest, EverySideIsTheExactRatioRoundedHalfUp) {
  // Resolutions from 50 to the largest processing resolution, sides up to
  // 65535: v P / r rounded, with a remainder of half r rounding up.
  const YInt32 kResolutions[] = {50, 250, 333, 385, 500, 501, 1000, 5000, 511992};
  const YInt32 kValues[] = {0, 1, 2, 3, 7, 100, 255, 256, 999, 4096, 30000, 65535};
  auto rounded = [](YInt64 v, YInt64 to, YInt64 from) {
    const YInt64 q = v * to / from, r = v * to % from;
    return q + (2 * r >= from ? 1 : 0);
  };
  for (YInt32 from : kResolutions) {
    for (YInt32 to : kResolutions) {
      for (YInt32 v : kValues) {
        const YInt64 expected = rounded(v, to, from);
        if (expected > 0x7fffffff) continue;
        Window r{}, copy{};
        // Each side with its own resolution pair: x and w horizontally, y and
        // h vertically.
        YFExtractScaleRect(v, 1, v, 1, from, 500, to, 500, &r.x, &r.y, &r.w, &r.h);
        YFExtractScaleRectCopy(1, v, 1, v, 500, from, 500, to, &copy.x, &copy.y, &copy.w, &copy.h);
        EXPECT_EQ((Window{static_cast<YInt32>(expected), 1, static_cast<YInt32>(expected), 1}), r)
            << v << " from " << from << " to " << to;
        EXPECT_EQ((Window{1, static_cast<YInt32>(expected), 1, static_cast<YInt32>(expected)}), copy)
            << v << " from " << from << " to " << to;
      }
    }
  }
}

}  // namespace
