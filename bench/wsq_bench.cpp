// WSQ decode and encode beside the reference: one separable 9-tap filter
// pass in double precision over the same width x height (rows, then
// columns, a plain loop).  Targets: decode <= 3x the reference, encode <= 6x.
// Peak heap per pixel of a decode and an encode is counted by wrapping the C
// heap functions at link time (POSIX; elsewhere the counters stay 0).
#include "bench/bench_data.h"
#include "bench/heap_peak.h"
#include "media/formats.h"
#include "testing/shared.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

std::string DataPath(const std::string& relative) { return std::string(Y_BENCH_DATA_DIR) + "/" + relative; }

Bytes ReadFile(const std::string& path) {
  // A file that can't be opened gives an empty vector rather than an error, so callers detect
  // missing data by testing the size.
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

using ytest::Ref;

// The reference: rows, then columns, of a symmetric 9-tap filter with
// clamped borders, from src into dst through tmp.
void ReferencePass(const std::vector<double>& src, std::vector<double>& tmp, std::vector<double>& dst, int w,
                   int h) {
  // The taps add up to 1.4143, so each pass scales a flat area by that much and both together by
  // about 2: a constant 100 comes out near 200.
  static const double taps[9] = {0.0378, -0.0238, -0.1106, 0.3774, 0.8527, 0.3774, -0.1106, -0.0238, 0.0378};
  for (int y = 0; y < h; ++y) {
    const double* in = &src[size_t(y) * w];
    double* out = &tmp[size_t(y) * w];
    for (int x = 0; x < w; ++x) {
      double sum = 0;
      // Clamping repeats the edge sample: at x = 0 the five taps for k = -4..0 all read in[0].
      for (int k = -4; k <= 4; ++k) sum += taps[k + 4] * in[std::clamp(x + k, 0, w - 1)];
      out[x] = sum;
    }
  }
  for (int y = 0; y < h; ++y) {
    double* out = &dst[size_t(y) * w];
    // The column pass accumulates into dst, which is reused by every iteration, so the row has to
    // be cleared first.
    for (int x = 0; x < w; ++x) out[x] = 0;
    // With the tap loop outside the x loop, whole rows of tmp are read in sequence instead of
    // striding down one column at a time.
    for (int k = -4; k <= 4; ++k) {
      const double* in = &tmp[size_t(std::clamp(y + k, 0, h - 1)) * w];
      for (int x = 0; x < w; ++x) out[x] += taps[k + 4] * in[x];
    }
  }
}

void Reference(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  std::vector<double> src(size_t(w) * h), tmp(src.size()), dst(src.size());
  // A repeating ramp from -125 to 125, the same on every run.
  for (size_t i = 0; i < src.size(); ++i) src[i] = double(i % 251) - 125;
  for (auto _ : state) {
    ReferencePass(src, tmp, dst, w, h);
    benchmark::DoNotOptimize(dst.data());
  }
}
// These are the sizes the two encode benchmarks use, so each encode time can be divided by the
// reference time for its own size.
BENCHMARK(Reference)->Args({500, 500})->Args({832, 768})->Unit(benchmark::kMillisecond);

bool Start() {
  // The static runs YCoreStart once, on the first call, and keeps the result; after a failure
  // every decode and encode benchmark is skipped.
  static const bool started = Y_SUCCEEDED(YCoreStart());
  return started;
}

HYObject Format() {
  HYObject hFormat = nullptr;
  YImageFormatGetWsq(&hFormat);
  return hFormat;
}

void Decode(benchmark::State& state, const char* file) {
  if (!Start()) return state.SkipWithError("core");
  Bytes data = ReadFile(DataPath(file));
  if (data.empty()) return state.SkipWithError("no data");
  int64_t peak = 0, pixels = 0;
  for (auto _ : state) {
    Ref buffer, image;
    YBufferCreateFromPtr(data.data(), data.size(), Y_FALSE, buffer.out());
    // Taken after the buffer is created, so that call's allocations fall outside the measured
    // span.
    const int64_t base = ybench::HeapPeakStart();
    if (Y_FAILED(YImageCreateFromBuffer(buffer.get(), Format(), 0, nullptr, nullptr, image.out()))) {
      return state.SkipWithError("decode failed");
    }
    peak = std::max(peak, ybench::HeapPeakSince(base));
    YUInt32 w = 0, hh = 0;
    YImageGetWidth(image.get(), &w);
    YImageGetHeight(image.get(), &hh);
    pixels = int64_t(w) * hh;
  }
  // pixels stays 0 if no iteration completed, hence the guard against dividing by zero.
  state.counters["peak_heap_bytes_per_pixel"] = pixels > 0 ? double(peak) / double(pixels) : 0;
}

void Encode(benchmark::State& state, const Bytes& pixels, YUInt32 w, YUInt32 h) {
  if (!Start()) return state.SkipWithError("core");
  // The image is built and filled once before the loop, leaving only the save and the release of
  // its output to be timed.
  Ref image;
  YImageCreate(ypfGrayscale8U, w, h, 0, 0, image.out());
  void* p = nullptr;
  YImageGetPixelsPtr(image.get(), &p);
  // Writes the pixels as one contiguous block, so the vector must hold exactly w * h bytes; both
  // callers check this first.
  std::copy(pixels.begin(), pixels.end(), static_cast<uint8_t*>(p));
  YImageSetHorzResolution(image.get(), 500);
  YImageSetVertResolution(image.get(), 500);
  int64_t peak = 0;
  for (auto _ : state) {
    void* out = nullptr;
    YSizeType size = 0;
    const int64_t base = ybench::HeapPeakStart();
    if (Y_FAILED(YWsqSaveImageToMemory(image.get(), 0.75f, &out, &size))) return state.SkipWithError("encode failed");
    peak = std::max(peak, ybench::HeapPeakSince(base));
    // The output is released only after the peak has been read, and in each iteration, so results
    // don't pile up over the run.
    YMemoryFree(out);
  }
  state.counters["peak_heap_bytes_per_pixel"] = double(peak) / double(size_t(w) * h);
}

// BENCHMARK registers functions that take only the state, so each file gets its own wrapper.
void DecodeFinger(benchmark::State& state) { Decode(state, "nist/imgtools/data/finger/gray/wsq/finger.wsq"); }
void DecodeSd14(benchmark::State& state) { Decode(state, "nist/imgtools/execs/sd_rfmt/sd14_nist.wsq"); }
BENCHMARK(DecodeFinger)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeSd14)->Unit(benchmark::kMillisecond);

void EncodeFinger(benchmark::State& state) {
  const Bytes raw = ReadFile(DataPath("nist/imgtools/data/finger/gray/raw/finger.raw"));
  // 500 x 500 at one byte per pixel; the test also catches a missing file, which reads as 0 bytes.
  if (raw.size() != 250000) return state.SkipWithError("no data");
  Encode(state, raw, 500, 500);
}

void EncodeSd14(benchmark::State& state) {
  const Bytes raw = ReadFile(DataPath("nist/imgtools/execs/dwsq14/sd14_nist.raw"));
  if (raw.size() != 832u * 768u) return state.SkipWithError("no data");
  Encode(state, raw, 832, 768);
}
BENCHMARK(EncodeFinger)->Unit(benchmark::kMillisecond);
BENCHMARK(EncodeSd14)->Unit(benchmark::kMillisecond);

}  // namespace
