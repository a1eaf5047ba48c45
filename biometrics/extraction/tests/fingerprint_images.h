// The fingerprint images of the shared data folder as row-pointer images:
// the 8-bit gray BMP twins of the synthetic set, the image pairs and the
// sensor capture, read in place (tools/sensor_sim/gray_bmp.h), and the
// skeleton the extractor returns for one of them.
#pragma once

#include "biometrics/extraction/tests/extraction_test_support.h"
#include "core/kit/simd.h"
#include "media/image.h"
#include "tools/sensor_sim/gray_bmp.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace yextest {

inline std::string DataDir() { return Y_TEST_DATA_DIR; }

// The synthetic images NNN_M (101..110, 1..8), 288 x 384 at 500 ppi.
inline std::vector<std::string> SyntheticImagePaths() {
  std::vector<std::string> paths;
  for (int finger = 101; finger <= 110; finger++) {
    for (int impression = 1; impression <= 8; impression++) {
      char name[32];
      std::snprintf(name, sizeof name, "/%d_%d.bmp", finger, impression);
      paths.push_back(DataDir() + "/fingerprints/synthetic-10x8" + name);
    }
  }
  return paths;
}

inline std::string SensorFramePath() { return DataDir() + "/sensor-captures/capture-05-256x180.bmp"; }

inline std::vector<std::string> PairImagePaths() {
  std::string dir = DataDir() + "/fingerprint-pairs/";
  return {dir + "probe-gray.bmp", dir + "matching-gray.bmp", dir + "nonmatching-gray.bmp"};
}

inline std::optional<Rows> LoadGrayBmp(const std::string& path) {
  ysim::GrayBmp bmp;
  std::string error;
  if (!ysim::ReadGrayBmp(path, &bmp, &error)) {
    ADD_FAILURE() << path << ": " << error;
    return std::nullopt;
  }
  Rows image(bmp.width, bmp.height);
  for (int y = 0; y < bmp.height; y++) {
    for (int x = 0; x < bmp.width; x++) image[y][x] = bmp.pixels[static_cast<size_t>(y) * bmp.width + x];
  }
  return image;
}

// The skeleton the extractor writes back for the image at path, taken at
// 500 ppi and processed whole: at the processing resolution the returned
// image is the pipeline's skeleton pixel for pixel.  Nothing is rated and no
// light pass runs.
inline std::optional<Rows> ReturnedSkeleton(const std::string& path) {
  std::optional<Rows> gray = LoadGrayBmp(path);
  if (!gray) return std::nullopt;
  const YInt32 w = gray->width(), h = gray->height();
  Ref extractor;
  Y_EXPECT_OK(YfeCreate(extractor.out()));
  YFExtractor_* e = YFExtractorOfUnchecked(extractor.get());
  e->Crop = 0;
  e->ReturnedImage = yferiSkeletonized;
  e->MinMinutiaCount = 0;
  e->UseQuality = 0;
  e->UseSubRecordQualities = 0;
  e->TemplateSize = yfetsSmall;
  Ref image;
  Y_EXPECT_OK(YImageCreate(ypfGrayscale8U, static_cast<YUInt32>(w), static_cast<YUInt32>(h), 0, 0, image.out()));
  Y_EXPECT_OK(YImageSetHorzResolution(image.get(), 500));
  Y_EXPECT_OK(YImageSetVertResolution(image.get(), 500));
  void* p = nullptr;
  YSizeType stride = 0;
  Y_EXPECT_OK(YImageGetPixelsPtr(image.get(), &p));
  Y_EXPECT_OK(YImageGetStride(image.get(), &stride));
  if (p == nullptr) return std::nullopt;
  YUInt8* pixels = static_cast<YUInt8*>(p);
  for (YInt32 y = 0; y < h; y++) std::copy((*gray)[y], (*gray)[y] + w, pixels + y * stride);
  YfeExtractionStatus status = -1;
  Ref record;
  Y_EXPECT_OK(YfeExtract(extractor.get(), image.get(), 1, 0, &status, record.out()));
  EXPECT_EQ(yfeesTemplateCreated, status) << path;
  return Rows::Generate(w, h, [&](YInt32 x, YInt32 y) { return pixels[y * stride + x]; });
}

// The images a window kernel's vector form is held equal to its scalar form
// on, each with its label: random images of sides around the sixteen-lane
// steps, and the sensor frame's orientation field; nullopt when the frame
// cannot be read or its field not computed.
inline std::optional<std::vector<std::pair<std::string, Rows>>> KernelTestImages() {
  std::mt19937 random(20261224);
  std::vector<std::pair<std::string, Rows>> images;
  for (auto [w, h] : {std::pair{1, 1}, {5, 7}, {16, 3}, {17, 17}, {31, 9}, {33, 40}, {70, 23}}) {
    images.emplace_back("random " + std::to_string(w) + " x " + std::to_string(h),
                        Rows::Generate(w, h, [&](int, int) { return static_cast<int>(random() & 0xFF); }));
  }
  std::optional<Rows> frame = LoadGrayBmp(SensorFramePath());
  if (!frame) return std::nullopt;
  Rows coherence = frame->Copy(), field(frame->width(), frame->height());
  if (Y_FAILED(YFExtractComputeOrientations(frame->width(), frame->height(), coherence.get(), field.get(), 12, 70,
                                            Y_FALSE))) {
    return std::nullopt;
  }
  images.emplace_back("the sensor frame's field", std::move(field));
  return images;
}

// Calls visit(x, y) at every pixel of a w x h image of up to 5000 pixels,
// and on a grid of every seventh pixel that keeps the last row and column on
// a larger one.
template <typename F>
void ForEachKernelTestPixel(int w, int h, F visit) {
  const int step = w * h > 5000 ? 7 : 1;
  for (int y = 0; y < h; y += (y + step < h || y == h - 1) ? step : h - 1 - y) {
    for (int x = 0; x < w; x += (x + step < w || x == w - 1) ? step : w - 1 - x) visit(x, y);
  }
}

// For each kernel test image and each radius in radii, runs collect(label,
// image, r, &out) with the vector kernels off and again on, and expects the
// two outputs equal (the vector kernels on again afterwards).
template <typename Collect>
void ExpectKernelFormsAgree(std::initializer_list<YInt32> radii, Collect collect) {
  std::optional<std::vector<std::pair<std::string, Rows>>> images = KernelTestImages();
  ASSERT_TRUE(images.has_value());
  for (const auto& [label, image] : *images) {
    for (YInt32 r : radii) {
      SCOPED_TRACE(testing::Message() << label << " r " << r);
      std::vector<YInt32> scalar, vector;
      for (bool simd : {false, true}) {
        ycore::SetSimdDisabled(!simd);
        collect(image, r, simd ? &vector : &scalar);
        ycore::SetSimdDisabled(false);
      }
      EXPECT_EQ(scalar, vector);
    }
  }
}

}  // namespace yextest
