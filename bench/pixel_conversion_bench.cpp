// Speed of the general conversion mode beside plain loops over the same
// double formulas, and the cost of creating a conversion.  Each pair runs
// over the same rows of a 1024 x 1024 image; the plain loop evaluates the
// normalisation, gray and rounding formulas of the general mode inline.
#include "media/image/image_private.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace {

// The width is a multiple of 8, so a 1-bit row fills exactly 128 bytes; the Gray8ToGray1 pair
// relies on this and handles no partial last byte.
constexpr YInt32 kWidth = 1024;
constexpr YInt32 kHeight = 1024;

// The fixed seed gives the same samples in every run. The cast keeps the low bits of each 32-bit
// draw, so 8-bit and 16-bit samples both cover their full range.
template <typename T>
std::vector<T> RandomSamples(std::size_t count) {
  std::mt19937 random(7);
  std::vector<T> out(count);
  for (auto& v : out) v = static_cast<T>(random());
  return out;
}

// The table switched off for the scope.
struct GeneralModeOnly {
  GeneralModeOnly() { ymedia::gDisableFastPaths = true; }
  // Also runs on the early return in RunConversion. It stores false rather than an earlier value,
  // so a nested instance would switch the fast paths back on when the inner one ends.
  ~GeneralModeOnly() { ymedia::gDisableFastPaths = false; }
};

// Limits x to 0..1; a NaN fails the first comparison and becomes 0. The upper limit keeps
// ClampUnit(y) * 255 + 0.5 at or below 255.5, so its floor fits a byte.
inline double ClampUnit(double x) { return x > 0.0 ? (x < 1.0 ? x : 1.0) : 0.0; }

// Runs the whole image through one conversion per iteration.
void RunConversion(benchmark::State& state, YPixelFormat dst, HYObject hDstMin, HYObject hDstMax, void* pDst,
                   YSSizeType dstStride, YPixelFormat src, HYObject hSrcMin, HYObject hSrcMax, const void* pSrc,
                   YSSizeType srcStride, std::size_t srcBytes) {
  GeneralModeOnly general;
  for (auto _ : state) {
    void* dstPlanes[1] = {pDst};
    const void* srcPlanes[1] = {pSrc};
    // Each pass over the image makes a new handle, since Execute takes no row argument and the
    // plane pointers given at creation are those of the first row. Creation is timed too, spread
    // over 1024 executed rows.
    HYPixelFormatConversion h = nullptr;
    if (Y_FAILED(YPixelFormatConversionCreate(dst, hDstMin, hDstMax, nullptr, 0, 0, dstPlanes, 1, dstStride, Y_FALSE,
                                              Y_FALSE, src, hSrcMin, hSrcMax, nullptr, 0, 0, srcPlanes, 1, srcStride,
                                              Y_FALSE, Y_FALSE, kWidth, &h))) {
      state.SkipWithError("create failed");
      return;
    }
    // Without this check a conversion that took another path would be reported as the general
    // mode's speed.
    if (ymedia::GetConversionMode(h) != ymedia::ConversionMode::kGeneral) {
      state.SkipWithError("not the general mode");
    }
    for (YInt32 y = 0; y < kHeight; ++y) YPixelFormatConversionExecute(h);
    YObjectUnref(reinterpret_cast<HYObject>(h));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(srcBytes));
}

// ---- Rgb8U to Grayscale8U -------------------------------------------------------------

const std::vector<YUInt8>& Rgb8Image() {
  // Built on the first call, which both users make before their timed loop, so generating the
  // 3,145,728 bytes is not measured.
  static const std::vector<YUInt8> image = RandomSamples<YUInt8>(static_cast<std::size_t>(kWidth) * kHeight * 3);
  return image;
}

void BM_GeneralRgb8ToGray8(benchmark::State& state) {
  std::vector<YUInt8> gray(static_cast<std::size_t>(kWidth) * kHeight);
  RunConversion(state, ypfGrayscale8U, nullptr, nullptr, gray.data(), kWidth, ypfRgb8U, nullptr, nullptr,
                Rgb8Image().data(), 3 * kWidth, Rgb8Image().size());
}
BENCHMARK(BM_GeneralRgb8ToGray8)->Unit(benchmark::kMillisecond);

void BM_PlainLoopRgb8ToGray8(benchmark::State& state) {
  const std::vector<YUInt8>& src = Rgb8Image();
  std::vector<YUInt8> gray(static_cast<std::size_t>(kWidth) * kHeight);
  for (auto _ : state) {
    for (std::size_t i = 0; i < gray.size(); ++i) {
      const double r = src[3 * i] / 255.0, g = src[3 * i + 1] / 255.0, b = src[3 * i + 2] / 255.0;
      // The weights sum to 1000, so equal channels keep their value. Pure red 255, 0, 0 gives
      // 0.299, then 76.245 + 0.5, and the floor stores 76.
      const double y = (r * 299 + g * 587 + b * 114) / 1000;
      gray[i] = static_cast<YUInt8>(std::floor(ClampUnit(y) * 255.0 + 0.5));
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(src.size()));
}
BENCHMARK(BM_PlainLoopRgb8ToGray8)->Unit(benchmark::kMillisecond);

// ---- Rgb16U with a custom range to Grayscale8U ------------------------------------------------

constexpr YUInt16 kRange16Min = 1000, kRange16Max = 60000;

const std::vector<YUInt16>& Rgb16Image() {
  static const std::vector<YUInt16> image = RandomSamples<YUInt16>(static_cast<std::size_t>(kWidth) * kHeight * 3);
  return image;
}

void BM_GeneralRgb16RangeToGray8(benchmark::State& state) {
  const YUInt16 mins[3] = {kRange16Min, kRange16Min, kRange16Min}, maxs[3] = {kRange16Max, kRange16Max, kRange16Max};
  HYObject hMin = nullptr, hMax = nullptr;
  YArrayCreateUInt16(mins, 3, 0, &hMin);
  YArrayCreateUInt16(maxs, 3, 0, &hMax);
  std::vector<YUInt8> gray(static_cast<std::size_t>(kWidth) * kHeight);
  // Strides and sizes are in bytes: three 2-byte samples make 6 bytes per pixel, or 6144 per row,
  // and the vector's element count is doubled.
  RunConversion(state, ypfGrayscale8U, nullptr, nullptr, gray.data(), kWidth, ypfRgb16U, hMin, hMax,
                Rgb16Image().data(), 6 * kWidth, Rgb16Image().size() * 2);
  YObjectUnref(hMin);
  YObjectUnref(hMax);
}
BENCHMARK(BM_GeneralRgb16RangeToGray8)->Unit(benchmark::kMillisecond);

void BM_PlainLoopRgb16RangeToGray8(benchmark::State& state) {
  const std::vector<YUInt16>& src = Rgb16Image();
  std::vector<YUInt8> gray(static_cast<std::size_t>(kWidth) * kHeight);
  const double base = kRange16Min, span = kRange16Max - kRange16Min;
  auto normal = [&](YUInt16 v) {
    // Clamps before scaling: 500 becomes 1000 and gives 0, 30500 gives 29500 / 59000 = 0.5, and
    // 65535 becomes 60000 and gives 1. About a tenth of the random samples lie outside the range.
    const YUInt16 c = v < kRange16Min ? kRange16Min : v > kRange16Max ? kRange16Max : v;
    return (c - base) / span;
  };
  for (auto _ : state) {
    for (std::size_t i = 0; i < gray.size(); ++i) {
      const double r = normal(src[3 * i]), g = normal(src[3 * i + 1]), b = normal(src[3 * i + 2]);
      const double y = (r * 299 + g * 587 + b * 114) / 1000;
      gray[i] = static_cast<YUInt8>(std::floor(ClampUnit(y) * 255.0 + 0.5));
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(src.size() * 2));
}
BENCHMARK(BM_PlainLoopRgb16RangeToGray8)->Unit(benchmark::kMillisecond);

// ---- Grayscale8U to Grayscale1U ----------------------------------------------------------------

const std::vector<YUInt8>& Gray8Image() {
  static const std::vector<YUInt8> image = RandomSamples<YUInt8>(static_cast<std::size_t>(kWidth) * kHeight);
  return image;
}

void BM_GeneralGray8ToGray1(benchmark::State& state) {
  std::vector<YUInt8> bits(static_cast<std::size_t>(kWidth / 8) * kHeight);
  RunConversion(state, ypfGrayscale1U, nullptr, nullptr, bits.data(), kWidth / 8, ypfGrayscale8U, nullptr, nullptr,
                Gray8Image().data(), kWidth, Gray8Image().size());
}
BENCHMARK(BM_GeneralGray8ToGray1)->Unit(benchmark::kMillisecond);

void BM_PlainLoopGray8ToGray1(benchmark::State& state) {
  const std::vector<YUInt8>& src = Gray8Image();
  std::vector<YUInt8> bits(static_cast<std::size_t>(kWidth / 8) * kHeight);
  for (auto _ : state) {
    // Treats the image as one run of pixels, eight per output byte; this matches the row layout
    // only because neither side has padding between rows.
    for (std::size_t i = 0; i < bits.size(); ++i) {
      unsigned byte = 0;
      for (int k = 0; k < 8; ++k) {
        const double y = src[8 * i + k] / 255.0;
        // Rounding makes 128 the first value that sets a bit: 128 / 255 + 0.5 is just over 1, 127
        // / 255 + 0.5 just under. The leftmost pixel goes to bit 7, so a byte with only its first
        // pixel white is 0x80.
        byte |= static_cast<unsigned>(std::floor(ClampUnit(y) + 0.5)) << (7 - k);
      }
      bits[i] = static_cast<YUInt8>(byte);
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(src.size()));
}
BENCHMARK(BM_PlainLoopGray8ToGray1)->Unit(benchmark::kMillisecond);

// ---- Creation of a conversion to an indexed destination ---------------------------------------

// Rgb8U to Rgb8UIndexed8 with the 256-colour palette: creation rebuilds the
// destination palette to learn that it is the computed one, then reads it
// for matching.
void BM_CreateConversionToIndexed8(benchmark::State& state) {
  HYObject hPalette = nullptr;
  YInt32 paletteLength = 0;
  YPixelFormatCreateDstPalette(ypfRgb8U, nullptr, nullptr, nullptr, 0, 0, Y_FALSE, Y_FALSE, ypfRgb8UIndexed8, nullptr,
                               nullptr, Y_FALSE, Y_FALSE, &paletteLength, &hPalette);
  void* pPalette = nullptr;
  YSizeType paletteSize = 0;
  YBufferGetPtr(hPalette, &pPalette);
  YBufferGetSize(hPalette, &paletteSize);
  // No row is executed here, so one row per side is enough and both strides are 0.
  std::vector<YUInt8> src(static_cast<std::size_t>(kWidth) * 3), dst(kWidth);
  for (auto _ : state) {
    void* dstPlanes[1] = {dst.data()};
    const void* srcPlanes[1] = {src.data()};
    HYPixelFormatConversion h = nullptr;
    YPixelFormatConversionCreate(ypfRgb8UIndexed8, nullptr, nullptr, pPalette, paletteSize, paletteLength, dstPlanes,
                                 1, 0, Y_FALSE, Y_FALSE, ypfRgb8U, nullptr, nullptr, nullptr, 0, 0, srcPlanes, 1, 0,
                                 Y_FALSE, Y_FALSE, kWidth, &h);
    YObjectUnref(reinterpret_cast<HYObject>(h));
  }
  // pPalette was obtained from this buffer and is passed to every creation, so the buffer is
  // released only after the loop.
  YObjectUnref(hPalette);
}
BENCHMARK(BM_CreateConversionToIndexed8)->Unit(benchmark::kMicrosecond);

}  // namespace
