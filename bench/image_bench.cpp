// Speed of the image object on the adapter's road and of whole-image moves:
// one capture built pixel by pixel (a fresh array per pixel, also in two
// threads at once, and one reused array) beside array creation alone and a
// plain byte loop, its conversion to gray beside the bare kernel, flips and
// quarter turns of 4096 x 4096 beside memcpy, and a sub-byte copy beside the
// byte-aligned one.
#include "core/kit/holders.h"
#include "media/image/image_private.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr YUInt32 kCaptureWidth = 256, kCaptureHeight = 180;

struct Image : ycore::Ref<HYObject> {
  Image(YPixelFormat format, YUInt32 width, YUInt32 height) { YImageCreate(format, width, height, 0, 0, out()); }
  YUInt8* pixels() const {
    void* p = nullptr;
    YImageGetPixelsPtr(get(), &p);
    return static_cast<YUInt8*>(p);
  }
};

void Start() {
  static bool started = Y_SUCCEEDED(YCoreStart());
  (void)started;
}

void CaptureFreshArrays(benchmark::State& state) {
  Start();
  Image image(ypfRgb8U, kCaptureWidth, kCaptureHeight);
  for (auto _ : state) {
    for (YUInt32 x = 0; x < kCaptureWidth; ++x) {
      for (YUInt32 y = 0; y < kCaptureHeight; ++y) {
        const YUInt8 v = static_cast<YUInt8>(x ^ y), rgb[3] = {v, v, v};
        HYObject hValue = nullptr;
        YArrayCreateUInt8(rgb, 3, 0, &hValue);
        YImageSetPixel(image.get(), x, y, hValue);
        YObjectUnref(hValue);
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * kCaptureWidth * kCaptureHeight);
}
BENCHMARK(CaptureFreshArrays);
// Two captures at once, each thread with an image of its own: what the
// threads share is the array and image types, whose checks and counts every
// pixel passes through.
BENCHMARK(CaptureFreshArrays)->Threads(2)->UseRealTime();

void CaptureReusedArray(benchmark::State& state) {
  Start();
  Image image(ypfRgb8U, kCaptureWidth, kCaptureHeight);
  const YUInt8 rgb[3] = {7, 7, 7};
  HYObject hValue = nullptr;
  YArrayCreateUInt8(rgb, 3, 0, &hValue);
  for (auto _ : state) {
    for (YUInt32 x = 0; x < kCaptureWidth; ++x) {
      for (YUInt32 y = 0; y < kCaptureHeight; ++y) YImageSetPixel(image.get(), x, y, hValue);
    }
  }
  YObjectUnref(hValue);
  state.SetItemsProcessed(state.iterations() * kCaptureWidth * kCaptureHeight);
}
BENCHMARK(CaptureReusedArray);

void ArrayCreateAlone(benchmark::State& state) {
  Start();
  for (auto _ : state) {
    for (YUInt32 i = 0; i < kCaptureWidth * kCaptureHeight; ++i) {
      const YUInt8 v = static_cast<YUInt8>(i), rgb[3] = {v, v, v};
      HYObject hValue = nullptr;
      YArrayCreateUInt8(rgb, 3, 0, &hValue);
      YObjectUnref(hValue);
    }
  }
  state.SetItemsProcessed(state.iterations() * kCaptureWidth * kCaptureHeight);
}
BENCHMARK(ArrayCreateAlone);

void PlainByteLoop(benchmark::State& state) {
  std::vector<YUInt8> bytes(768 * kCaptureHeight);
  for (auto _ : state) {
    for (YUInt32 x = 0; x < kCaptureWidth; ++x) {
      for (YUInt32 y = 0; y < kCaptureHeight; ++y) {
        YUInt8* p = bytes.data() + y * 768 + 3 * x;
        p[0] = p[1] = p[2] = static_cast<YUInt8>(x ^ y);
      }
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCaptureWidth * kCaptureHeight);
}
BENCHMARK(PlainByteLoop);

void CaptureToGrayscale(benchmark::State& state) {
  Start();
  Image image(ypfRgb8U, kCaptureWidth, kCaptureHeight);
  for (auto _ : state) {
    HYObject hGray = nullptr;
    YImageToGrayscale(image.get(), &hGray);
    YObjectUnref(hGray);
  }
}
BENCHMARK(CaptureToGrayscale);

void CaptureBareKernel(benchmark::State& state) {
  std::vector<YUInt8> rgb(768 * kCaptureHeight), gray(256 * kCaptureHeight);
  ymedia::FindFastKernel(ypfGrayscale8U, ypfRgb8U);
  for (auto _ : state) {
    for (YUInt32 y = 0; y < kCaptureHeight; ++y) {
      const YUInt8* row = rgb.data() + 768 * y;
      const void* src[3] = {row, row + 1, row + 2};
      void* dst[1] = {gray.data() + 256 * y};
      YPixelFormatFastRgb8ToGray8(dst, 1, nullptr, 0, Y_FALSE, Y_FALSE, src, 3, nullptr, 0, Y_FALSE, Y_FALSE, 256);
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(CaptureBareKernel);

void BigMemcpy(benchmark::State& state) {
  std::vector<YUInt8> a(4096 * 4096), b(4096 * 4096);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), a.size());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BigMemcpy)->Unit(benchmark::kMillisecond);

// The share of a new-image rotate or flip that is the new image itself.
void BigCreate(benchmark::State& state) {
  Start();
  for (auto _ : state) {
    HYObject hImage = nullptr;
    YImageCreate(ypfGrayscale8U, 4096, 4096, 0, 0, &hImage);
    YObjectUnref(hImage);
  }
}
BENCHMARK(BigCreate)->Unit(benchmark::kMillisecond);

void BigRotateFlip(benchmark::State& state) {
  Start();
  Image image(static_cast<YPixelFormat>(state.range(1)), 4096, 4096);
  for (auto _ : state) {
    HYObject hResult = nullptr;
    YImageRotateFlip(image.get(), static_cast<YImageRotateFlipType>(state.range(0)), &hResult);
    YObjectUnref(hResult);
  }
}
BENCHMARK(BigRotateFlip)
    ->Args({4, ypfGrayscale8U})
    ->Args({8, ypfGrayscale8U})
    ->Args({12, ypfGrayscale8U})
    ->Args({1, ypfGrayscale8U})
    ->Args({1, ypfGrayscale1U})
    ->Unit(benchmark::kMillisecond);

// The reference for the 1-bit quarter turn: the same turn one pixel at a
// time, each bit read and or-ed into zeroed destination rows.
void BigBitTurnPerPixel(benchmark::State& state) {
  constexpr YUInt32 kSide = 4096;
  constexpr YSizeType kStride = kSide / 8;
  std::vector<YUInt8> src(kStride * kSide, 0x5a), dst(kStride * kSide);
  for (auto _ : state) {
    std::memset(dst.data(), 0, dst.size());
    for (YUInt32 y = 0; y < kSide; ++y) {
      const YUInt8* row = src.data() + kStride * y;
      const YUInt32 column = kSide - 1 - y;
      for (YUInt32 x = 0; x < kSide; ++x) {
        const YUInt32 bit = (row[x / 8] >> (7 - x % 8)) & 1u;
        dst[kStride * x + column / 8] = static_cast<YUInt8>(dst[kStride * x + column / 8] | (bit << (7 - column % 8)));
      }
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BigBitTurnPerPixel)->Unit(benchmark::kMillisecond);

void BigInPlaceFlip(benchmark::State& state) {
  Start();
  Image image(ypfGrayscale8U, 4096, 4096);
  for (auto _ : state) state.range(0) == 4 ? YImageFlipX(image.get()) : YImageFlipY(image.get());
}
BENCHMARK(BigInPlaceFlip)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);

void BigBitCopy(benchmark::State& state) {
  Start();
  Image src(ypfGrayscale1U, 4096, 4096), dst(ypfGrayscale1U, 4096, 4096);
  const YUInt32 srcLeft = static_cast<YUInt32>(state.range(0)), dstLeft = static_cast<YUInt32>(state.range(1));
  for (auto _ : state) YImageCopyToImage(src.get(), srcLeft, 0, 4096 - 8, 4096, dst.get(), dstLeft, 0);
}
BENCHMARK(BigBitCopy)->Args({3, 5})->Args({0, 0})->Unit(benchmark::kMillisecond);

// One YImageSetPixel call: the adapter's RGB write with an array of the
// channel type (argument 0), a gray 8-bit write (1), and an array of 32-bit
// integers that goes through the cast (2).
void ImageSetPixelPerCall(benchmark::State& state) {
  Start();
  const bool gray = state.range(0) == 1, cast = state.range(0) == 2;
  Image image(gray ? ypfGrayscale8U : ypfRgb8U, kCaptureWidth, kCaptureHeight);
  HYObject hValue = nullptr;
  if (cast) {
    const YInt32 rgb[3] = {7, 7, 7};
    YArrayCreateInt32(rgb, 3, 0, &hValue);
  } else {
    const YUInt8 rgb[3] = {7, 7, 7};
    YArrayCreateUInt8(rgb, gray ? 1 : 3, 0, &hValue);
  }
  YUInt32 x = 0, y = 0;
  for (auto _ : state) {
    if (YImageSetPixel(image.get(), x, y, hValue) != Y_OK) state.SkipWithError("YImageSetPixel");
    if (++y == kCaptureHeight) {
      y = 0;
      if (++x == kCaptureWidth) x = 0;
    }
  }
  YObjectUnref(hValue);
}
BENCHMARK(ImageSetPixelPerCall)->Arg(0)->Arg(1)->Arg(2);

}  // namespace
