// Speed and memory of the BMP format: reading and writing 8- and 24-bit
// 4096 x 4096 files through memory beside memcpy of the file's bytes (into
// one buffer, and into memory allocated per call as a read allocates),
// 16-bit 5-6-5 and 32-bit bit-field reads, RLE8 decoding (MB/s of output)
// and the peak memory of a 24-bit read (Linux: the process's peak resident
// size, reset first).
#include "bench/resident_peak.h"
#include "media/image/image_private.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<YUInt8>;
constexpr YUInt32 kSide = 4096;

void Start() {
  static bool started = Y_SUCCEEDED(YCoreStart());
  (void)started;
}

void PutU16(Bytes& b, size_t at, YUInt32 v) { b[at] = static_cast<YUInt8>(v), b[at + 1] = static_cast<YUInt8>(v >> 8); }
void PutU32(Bytes& b, size_t at, YUInt32 v) { PutU16(b, at, v), PutU16(b, at + 2, v >> 16); }

// A file of random pixels as the writer makes it.
Bytes SavedFile(YPixelFormat format) {
  HYObject hImage = nullptr;
  YImageCreate(format, kSide, kSide, 0, 0, &hImage);
  void* p = nullptr;
  YImageGetPixelsPtr(hImage, &p);
  YSizeType size = 0;
  YImageGetSize(hImage, &size);
  std::mt19937 random(7);
  for (YSizeType i = 0; i < size; ++i) static_cast<YUInt8*>(p)[i] = static_cast<YUInt8>(random());
  void* pFile = nullptr;
  YSizeType fileSize = 0;
  YBmpSaveImageToMemory(hImage, &pFile, &fileSize);
  Bytes file(static_cast<YUInt8*>(pFile), static_cast<YUInt8*>(pFile) + fileSize);
  YMemoryFree(pFile);
  YObjectUnref(hImage);
  return file;
}

// A bit-field file: a 40-byte header, three masks, random pixel words.
Bytes BitFieldFile(YUInt32 bits, YUInt32 red, YUInt32 green, YUInt32 blue) {
  const YUInt32 stride = 4 * ((kSide * bits + 31) / 32), offset = 14 + 40 + 12;
  Bytes b(offset + static_cast<size_t>(stride) * kSide, 0);
  b[0] = 'B', b[1] = 'M';
  PutU32(b, 2, static_cast<YUInt32>(b.size())), PutU32(b, 10, offset);
  PutU32(b, 14, 40), PutU32(b, 18, kSide), PutU32(b, 22, kSide), PutU16(b, 26, 1), PutU16(b, 28, bits);
  PutU32(b, 30, 3), PutU32(b, 54, red), PutU32(b, 58, green), PutU32(b, 62, blue);
  std::mt19937 random(9);
  for (size_t i = offset; i < b.size(); ++i) b[i] = static_cast<YUInt8>(random());
  return b;
}

// pal8rle-like data: rows of short encoded runs and a few absolute runs.
Bytes Rle8File() {
  Bytes data;
  std::mt19937 random(11);
  for (YUInt32 y = 0; y < kSide; ++y) {
    YUInt32 x = 0;
    while (x < kSide) {
      const YUInt32 left = kSide - x;
      if (random() % 4 == 0 && left >= 8) {
        const YUInt32 n = 4 + random() % 4;
        data.push_back(0), data.push_back(static_cast<YUInt8>(n));
        for (YUInt32 k = 0; k < n; ++k) data.push_back(static_cast<YUInt8>(random()));
        if (n % 2 != 0) data.push_back(0);
        x += n;
      } else {
        const YUInt32 n = std::min<YUInt32>(left, 1 + random() % 24);
        data.push_back(static_cast<YUInt8>(n)), data.push_back(static_cast<YUInt8>(random()));
        x += n;
      }
    }
    data.push_back(0), data.push_back(0);
  }
  data.push_back(0), data.push_back(1);
  const YUInt32 offset = 14 + 40 + 1024;
  Bytes b(offset + data.size(), 0);
  b[0] = 'B', b[1] = 'M';
  PutU32(b, 10, offset), PutU32(b, 14, 40), PutU32(b, 18, kSide), PutU32(b, 22, kSide), PutU16(b, 26, 1);
  PutU16(b, 28, 8), PutU32(b, 30, 1), PutU32(b, 34, static_cast<YUInt32>(data.size()));
  std::memcpy(b.data() + offset, data.data(), data.size());
  PutU32(b, 2, static_cast<YUInt32>(b.size()));
  return b;
}

void ReadFile(benchmark::State& state, const Bytes& file) {
  Start();
  for (auto _ : state) {
    HYObject hImage = nullptr;
    if (Y_FAILED(YBmpLoadImageFromMemory(file.data(), file.size(), &hImage))) state.SkipWithError("read failed");
    YObjectUnref(hImage);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(file.size()));
}

void BmpRead8(benchmark::State& state) { static const Bytes f = SavedFile(ypfRgb8UIndexed8); ReadFile(state, f); }
void BmpRead24(benchmark::State& state) { static const Bytes f = SavedFile(ypfRgb8U); ReadFile(state, f); }
void BmpRead16Rgb565(benchmark::State& state) {
  static const Bytes f = BitFieldFile(16, 0xF800, 0x07E0, 0x001F);
  ReadFile(state, f);
}
void BmpRead32BitFields(benchmark::State& state) {
  static const Bytes f = BitFieldFile(32, 0x3FF00000, 0xFFC00, 0x3FF);  // 10 bits per channel
  ReadFile(state, f);
}
BENCHMARK(BmpRead8)->Unit(benchmark::kMillisecond);
BENCHMARK(BmpRead24)->Unit(benchmark::kMillisecond);
BENCHMARK(BmpRead16Rgb565)->Unit(benchmark::kMillisecond);
BENCHMARK(BmpRead32BitFields)->Unit(benchmark::kMillisecond);

// The bar for reads and writes: copying the file's bytes.
void MemcpyFile(benchmark::State& state) {
  static const Bytes f = SavedFile(ypfRgb8U);
  Bytes copy(f.size());
  for (auto _ : state) {
    std::memcpy(copy.data(), f.data(), f.size());
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(f.size()));
}
BENCHMARK(MemcpyFile)->Unit(benchmark::kMillisecond);

// The bar a read is held to: the file's bytes copied into memory allocated
// (uninitialised) per call, as a read allocates its image.
void MemcpyFileFresh(benchmark::State& state) {
  static const Bytes f = SavedFile(ypfRgb8U);
  for (auto _ : state) {
    void* pCopy = std::malloc(f.size());
    if (pCopy == nullptr) {
      state.SkipWithError("out of memory");
      break;
    }
    std::memcpy(pCopy, f.data(), f.size());
    benchmark::DoNotOptimize(pCopy);
    benchmark::ClobberMemory();
    std::free(pCopy);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(f.size()));
}
BENCHMARK(MemcpyFileFresh)->Unit(benchmark::kMillisecond);

void WriteFile(benchmark::State& state, YPixelFormat format) {
  Start();
  HYObject hImage = nullptr;
  YImageCreate(format, kSide, kSide, 0, 0, &hImage);
  YSizeType fileSize = 0;
  for (auto _ : state) {
    void* pFile = nullptr;
    if (Y_FAILED(YBmpSaveImageToMemory(hImage, &pFile, &fileSize))) state.SkipWithError("write failed");
    YMemoryFree(pFile);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fileSize));
  YObjectUnref(hImage);
}
void BmpWrite8(benchmark::State& state) { WriteFile(state, ypfRgb8UIndexed8); }
void BmpWrite24(benchmark::State& state) { WriteFile(state, ypfRgb8U); }
BENCHMARK(BmpWrite8)->Unit(benchmark::kMillisecond);
BENCHMARK(BmpWrite24)->Unit(benchmark::kMillisecond);

// RLE8: bytes of decoded output (one byte per pixel).
void BmpReadRle8(benchmark::State& state) {
  static const Bytes f = Rle8File();
  Start();
  for (auto _ : state) {
    HYObject hImage = nullptr;
    if (Y_FAILED(YBmpLoadImageFromMemory(f.data(), f.size(), &hImage))) state.SkipWithError("read failed");
    YObjectUnref(hImage);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kSide) * kSide);
}
BENCHMARK(BmpReadRle8)->Unit(benchmark::kMillisecond);

// Peak memory of one 24-bit read beside the image it makes (Linux only;
// elsewhere 0).
void BmpRead24PeakMemory(benchmark::State& state) {
  static const Bytes f = SavedFile(ypfRgb8U);
  Start();
  ybench::ReportLoadPeakMemory(state, [](HYObject* phImage) { YBmpLoadImageFromMemory(f.data(), f.size(), phImage); });
}
BENCHMARK(BmpRead24PeakMemory)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
