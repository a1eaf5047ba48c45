// Speed of the fast RGB-to-gray kernel: SIMD and scalar forms beside a
// memcpy of the same source bytes, on one capture (256 x 180) and on an image
// far out of cache (4096 x 4096).  Each row goes through the kernel as a
// conversion passes it; the counters are source bytes per second.
#include "media/image/image_private.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

// An interleaved Rgb8U image of random pixels and its Grayscale8U result.
struct Images {
  Images(YInt32 width, YInt32 height)
      : width(width), height(height), rgb(std::size_t(3) * width * height), gray(std::size_t(width) * height) {
    std::mt19937 random(1);
    for (YUInt8& byte : rgb) byte = static_cast<YUInt8>(random());
  }
  YInt32 width, height;
  std::vector<YUInt8> rgb, gray;
};

void RunKernel(benchmark::State& state, bool forceScalar) {
  Images images(static_cast<YInt32>(state.range(0)), static_cast<YInt32>(state.range(1)));
  const bool previous = ymedia::gForceScalarKernels.exchange(forceScalar);
  // The first lookup asks the processor, as creating a conversion does.
  ymedia::FindFastKernel(ypfGrayscale8U, ypfRgb8U);
  for (auto _ : state) {
    for (YInt32 y = 0; y < images.height; ++y) {
      const YUInt8* row = images.rgb.data() + std::size_t(3) * images.width * y;
      const void* src[3] = {row, row + 1, row + 2};
      void* dst[1] = {images.gray.data() + std::size_t(images.width) * y};
      YPixelFormatFastRgb8ToGray8(dst, 1, nullptr, 0, Y_FALSE, Y_FALSE, src, 3, nullptr, 0, Y_FALSE, Y_FALSE,
                                  images.width);
    }
    benchmark::ClobberMemory();
  }
  ymedia::gForceScalarKernels = previous;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(images.rgb.size()));
  if (!forceScalar) state.SetLabel(ymedia::Ssse3KernelsAvailable() ? "ssse3" : "no ssse3: scalar");
}

void BM_Rgb8ToGray8Simd(benchmark::State& state) { RunKernel(state, false); }
void BM_Rgb8ToGray8Scalar(benchmark::State& state) { RunKernel(state, true); }

// The same source bytes copied row by row.
void BM_Rgb8RowsMemcpy(benchmark::State& state) {
  Images images(static_cast<YInt32>(state.range(0)), static_cast<YInt32>(state.range(1)));
  std::vector<YUInt8> copy(images.rgb.size());
  const std::size_t rowSize = std::size_t(3) * images.width;
  for (auto _ : state) {
    for (YInt32 y = 0; y < images.height; ++y) {
      std::memcpy(copy.data() + rowSize * y, images.rgb.data() + rowSize * y, rowSize);
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(images.rgb.size()));
}

}  // namespace

BENCHMARK(BM_Rgb8ToGray8Simd)->Args({256, 180})->Args({4096, 4096});
BENCHMARK(BM_Rgb8ToGray8Scalar)->Args({256, 180})->Args({4096, 4096});
BENCHMARK(BM_Rgb8RowsMemcpy)->Args({256, 180})->Args({4096, 4096});
