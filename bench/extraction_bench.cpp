// Speed of a whole extraction with a default finger extractor (crop and
// resampling, the full pipeline, the light pass, the conversions, the
// returned image and self-matching): YfeExtract on the sensor frame (256 x
// 180 at 385 ppi) and on a 288 x 384 synthetic image at 500 ppi, each on a
// fresh copy of its pixels; and self-matching alone (six templates, six
// identification starts and 36 scorings) on the sensor frame's record.
#include "biometrics/extraction/extraction_private.h"
#include "media/image.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

#ifndef Y_BENCH_DATA_DIR
#define Y_BENCH_DATA_DIR ""
#endif

// An 8-bit gray image of the shared data at ppi, and a copy of its pixels.
struct Image {
  HYObject hImage = nullptr;
  std::vector<YUInt8> pixels;
  YUInt8* pPixels = nullptr;
};

Image Load(const char* path, YSingle ppi) {
  Image image;
  std::string file = std::string(Y_BENCH_DATA_DIR) + path;
  HYObject hImage = nullptr;
  if (Y_FAILED(YImageCreateFromFileA(file.c_str(), nullptr, 0, nullptr, &hImage))) return image;
  YPixelFormat format = 0;
  YImageGetPixelFormat(hImage, &format);
  if (format != ypfGrayscale8U) {
    HYObject hGray = nullptr;
    YImageToGrayscale(hImage, &hGray);
    YObjectUnref(hImage);
    hImage = hGray;
  }
  if (hImage == nullptr) return image;
  YImageSetHorzResolution(hImage, ppi);
  YImageSetVertResolution(hImage, ppi);
  YUInt32 h = 0;
  YSizeType stride = 0;
  void* p = nullptr;
  YImageGetHeight(hImage, &h);
  YImageGetStride(hImage, &stride);
  YImageGetPixelsPtr(hImage, &p);
  image.hImage = hImage;
  image.pPixels = static_cast<YUInt8*>(p);
  image.pixels.assign(image.pPixels, image.pPixels + h * stride);
  return image;
}

void Extract(benchmark::State& state, const char* path, YSingle ppi) {
  Image image = Load(path, ppi);
  if (image.hImage == nullptr) {
    state.SkipWithError("the image cannot be read");
    return;
  }
  HYFExtractor hExtractor = nullptr;
  YfeCreate(&hExtractor);
  YInt64 minutiae = 0, quality = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::memcpy(image.pPixels, image.pixels.data(), image.pixels.size());
    state.ResumeTiming();
    YfeExtractionStatus status = 0;
    HYFRecord hRecord = nullptr;
    YResult result = YfeExtract(hExtractor, image.hImage, 0, 0, &status, &hRecord);
    state.PauseTiming();
    if (Y_FAILED(result) || hRecord == nullptr) {
      state.SkipWithError("the extraction failed");
      break;
    }
    minutiae = YFSubRecordOf(YFRecordOf(hRecord)->subRecords[kYFSubRecordMain])->minutiae.count;
    quality = YFRecordOf(hRecord)->quality;
    YObjectUnref(hRecord);
    state.ResumeTiming();
  }
  state.counters["minutiae"] = static_cast<double>(minutiae);
  state.counters["quality"] = static_cast<double>(quality);
  YObjectUnref(hExtractor);
  YObjectUnref(image.hImage);
}

void BM_ExtractSensorFrame(benchmark::State& state) {
  Extract(state, "/sensor-captures/capture-05-256x180.bmp", 385);
}
BENCHMARK(BM_ExtractSensorFrame)->Unit(benchmark::kMillisecond);

void BM_ExtractSynthetic(benchmark::State& state) { Extract(state, "/fingerprints/synthetic-10x8/101_1.bmp", 500); }
BENCHMARK(BM_ExtractSynthetic)->Unit(benchmark::kMillisecond);

void BM_SelfMatchSensorRecord(benchmark::State& state) {
  Image image = Load("/sensor-captures/capture-05-256x180.bmp", 385);
  HYFExtractor hExtractor = nullptr;
  YfeCreate(&hExtractor);
  YfeExtractionStatus status = 0;
  HYFRecord hRecord = nullptr;
  if (image.hImage == nullptr || Y_FAILED(YfeExtract(hExtractor, image.hImage, 0, 0, &status, &hRecord)) ||
      hRecord == nullptr) {
    state.SkipWithError("the sensor frame cannot be extracted");
  } else {
    // The rating ends by setting the mask from the template size: Large keeps
    // all six sets for the next round.
    for (auto _ : state) {
      if (Y_FAILED(YFExtractSelfMatchQuality(hExtractor, hRecord))) {
        state.SkipWithError("self-matching failed");
        break;
      }
    }
    YObjectUnref(hRecord);
  }
  YObjectUnref(hExtractor);
  if (image.hImage != nullptr) YObjectUnref(image.hImage);
}
BENCHMARK(BM_SelfMatchSensorRecord)->Unit(benchmark::kMillisecond);

}  // namespace
