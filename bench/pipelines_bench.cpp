// Speed of the extractor's two pipelines with default parameters, each on a
// fresh copy of its window with a fresh record: the full pipeline on the
// sensor frame resampled from 385 to 500 ppi (332 x 234) and on a 288 x 384
// synthetic image, the light pass on both at half size; the record keeps
// the sets a large template keeps (the Inverted and both NotFiltered sets in
// the full pass, the Inverted one in the light pass), eight neighbours with
// indexes and every minutia attribute.  The plain 3x3 mean reference is in
// extraction_stages_bench.cpp.
#include "bench/bench_data.h"
#include "biometrics/extraction/pipelines_private.h"
#include "biometrics/extraction/preparation_private.h"
#include "tools/sensor_sim/gray_bmp.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

#ifndef Y_BENCH_DATA_DIR
#define Y_BENCH_DATA_DIR ""
#endif

struct Window {
  YInt32 w = 0, h = 0;
  std::vector<YUInt8> pixels;
};

// A BMP of the shared data resampled to w x h.
Window Load(const char* path, YInt32 w, YInt32 h) {
  Window window;
  window.w = w;
  window.h = h;
  window.pixels.assign(static_cast<size_t>(w) * h, 128);
  ysim::GrayBmp bmp;
  std::string error;
  if (!ysim::ReadGrayBmp(std::string(Y_BENCH_DATA_DIR) + path, &bmp, &error)) {
    std::fprintf(stderr, "%s: %s\n", path, error.c_str());
    return window;
  }
  YUInt8** rows = nullptr;
  YFExtractAllocRows(w, h, &rows);
  YFExtractResample(0, 0, bmp.width, bmp.height, bmp.width, bmp.pixels.data(), w, h, rows);
  for (YInt32 y = 0; y < h; y++) std::copy(rows[y], rows[y] + w, window.pixels.begin() + static_cast<size_t>(y) * w);
  YFExtractFreeRows(rows, h);
  return window;
}

const Window& SensorFrame(bool half) {
  static const Window full = Load("/sensor-captures/capture-05-256x180.bmp", 332, 234);
  static const Window light = Load("/sensor-captures/capture-05-256x180.bmp", 166, 117);
  return half ? light : full;
}

const Window& Synthetic(bool half) {
  static const Window full = Load("/fingerprints/synthetic-10x8/101_1.bmp", 288, 384);
  static const Window light = Load("/fingerprints/synthetic-10x8/101_1.bmp", 144, 192);
  return half ? light : full;
}

void Pipeline(benchmark::State& state, const Window& window, bool light) {
  HYFExtractor hExtractor = nullptr;
  YfeCreate(&hExtractor);
  YFExtractor_* e = YFExtractorOfUnchecked(hExtractor);
  YUInt8** rows = nullptr;
  YFExtractAllocRows(window.w, window.h, &rows);
  YInt64 minutiae = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (YInt32 y = 0; y < window.h; y++) {
      std::copy(window.pixels.begin() + static_cast<size_t>(y) * window.w,
                window.pixels.begin() + static_cast<size_t>(y + 1) * window.w, rows[y]);
    }
    HYFRecord hRecord = nullptr;
    YFRecordCreate(Y_FALSE, static_cast<YUInt16>(window.w), static_cast<YUInt16>(window.h), 500, 500, 0, &hRecord);
    YFRecordOfUnchecked(hRecord)->subRecordTypes = light ? yfsrtInverted : yfsrtNotFilteredWithInverted;
    YFRecordSetRidgeCountsType(hRecord, yfrctEightNeighborsWithIndexes);
    YFRecordSetMinutiaFormat(hRecord, yfmfHasQuality | yfmfHasCurvature | yfmfHasG);
    YFExtractParams params = e->Params;
    state.ResumeTiming();
    YResult result = light ? YFExtractLight(window.w, window.h, rows, Y_FALSE, hRecord, Y_FALSE, Y_FALSE, 255, 0, 0, 0,
                                            &e->LightParams, window.w - 1, window.h - 1, yfmtUnknown)
                           : YFExtractFull(window.w, window.h, rows, Y_FALSE, hRecord, Y_FALSE, Y_TRUE, 255, 2, 2, 1,
                                           &params, window.w - 1, window.h - 1, yfmtUnknown);
    state.PauseTiming();
    if (Y_FAILED(result)) state.SkipWithError("the pipeline failed");
    minutiae = YFSubRecordOfUnchecked(YFRecordOfUnchecked(hRecord)->subRecords[kYFSubRecordMain])->minutiae.count;
    YObjectUnref(hRecord);
    state.ResumeTiming();
  }
  state.counters["minutiae"] = static_cast<double>(minutiae);
  YFExtractFreeRows(rows, window.h);
  YObjectUnref(hExtractor);
}

void BM_FullPipelineSensorFrame(benchmark::State& state) { Pipeline(state, SensorFrame(false), false); }
BENCHMARK(BM_FullPipelineSensorFrame)->Unit(benchmark::kMillisecond);

void BM_LightPassSensorFrame(benchmark::State& state) { Pipeline(state, SensorFrame(true), true); }
BENCHMARK(BM_LightPassSensorFrame)->Unit(benchmark::kMillisecond);

void BM_FullPipelineSynthetic(benchmark::State& state) { Pipeline(state, Synthetic(false), false); }
BENCHMARK(BM_FullPipelineSynthetic)->Unit(benchmark::kMillisecond);

void BM_LightPassSynthetic(benchmark::State& state) { Pipeline(state, Synthetic(true), true); }
BENCHMARK(BM_LightPassSynthetic)->Unit(benchmark::kMillisecond);

}  // namespace
