// Speed and memory of the TIFF reader: LZW strips (lzw-single-strip.tiff)
// and tiles (tiff_with_subifd_chain.tif) and a Group 4 page (testfax4.tiff),
// each read whole from memory, in MB/s of decoded output, beside libtiff
// decoding the same strips or tiles into one buffer allocated per call, as
// the reader allocates its image (where libtiff's headers are found: a
// benchmark-only dependency, never linked into the library);
// and the peak memory of the LZW read beside its image (Linux: the
// process's peak resident size, reset first).
#include "bench/bench_data.h"
#include "bench/resident_peak.h"
#include "media/formats.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#ifdef Y_BENCH_HAVE_LIBTIFF
#include <tiffio.h>
#endif

namespace {

using Bytes = std::vector<YUInt8>;

void Start() {
  static bool started = Y_SUCCEEDED(YCoreStart());
  (void)started;
}

std::string SuitePath(const char* name) { return std::string(Y_BENCH_DATA_DIR) + "/tiff-suite/test/images/" + name; }

Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every image of the file through the image file; returns the decoded bytes.
int64_t ReadAllImages(const Bytes& file) {
  HYObject hReader = nullptr, hFile = nullptr;
  int64_t bytes = 0;
  if (Y_FAILED(YImageReaderCreateFromMemory(file.data(), file.size(), 0, &hReader)) ||
      Y_FAILED(YImageFileCreate(hReader, &hFile))) {
    return -1;
  }
  for (;;) {
    HYObject hImage = nullptr;
    if (Y_FAILED(YImageFileReadNext(hFile, &hImage)) || hImage == nullptr) break;
    YSizeType size = 0;
    YImageGetSize(hImage, &size);
    bytes += static_cast<int64_t>(size);
    YObjectUnref(hImage);
  }
  YObjectUnref(hFile);
  YObjectUnref(hReader);
  return bytes;
}

void Ours(benchmark::State& state, const char* name) {
  Start();
  const Bytes file = ReadFile(SuitePath(name));
  int64_t decoded = 0;
  for (auto _ : state) {
    decoded = ReadAllImages(file);
    if (decoded < 0) {
      state.SkipWithError("the file does not decode");
      return;
    }
  }
  state.SetBytesProcessed(state.iterations() * decoded);
}

#ifdef Y_BENCH_HAVE_LIBTIFF
// libtiff decoding every strip or tile of every directory into one buffer,
// allocated (uninitialised) and freed per directory and call.
void Libtiff(benchmark::State& state, const char* name) {
  TIFFSetWarningHandler(nullptr);
  TIFF* tif = TIFFOpen(SuitePath(name).c_str(), "r");
  if (tif == nullptr) {
    state.SkipWithError("libtiff cannot open the file");
    return;
  }
  int64_t decoded = 0;
  for (auto _ : state) {
    decoded = 0;
    TIFFSetDirectory(tif, 0);
    do {
      const bool tiled = TIFFIsTiled(tif) != 0;
      const tmsize_t partSize = tiled ? TIFFTileSize(tif) : TIFFStripSize(tif);
      const uint32_t parts = tiled ? TIFFNumberOfTiles(tif) : TIFFNumberOfStrips(tif);
      uint8_t* pBuffer = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(partSize) * parts));
      if (pBuffer == nullptr) {
        state.SkipWithError("out of memory");
        break;
      }
      for (uint32_t p = 0; p < parts; ++p) {
        uint8_t* pDst = pBuffer + static_cast<size_t>(partSize) * p;
        const tmsize_t n = tiled ? TIFFReadEncodedTile(tif, p, pDst, partSize) : TIFFReadEncodedStrip(tif, p, pDst, partSize);
        if (n > 0) decoded += n;
      }
      benchmark::DoNotOptimize(pBuffer);
      std::free(pBuffer);
    } while (TIFFReadDirectory(tif));
  }
  TIFFClose(tif);
  state.SetBytesProcessed(state.iterations() * decoded);
}
#endif

void TiffLzwStrip(benchmark::State& state) { Ours(state, "lzw-single-strip.tiff"); }
void TiffLzwTiles(benchmark::State& state) { Ours(state, "tiff_with_subifd_chain.tif"); }
void TiffGroup4(benchmark::State& state) { Ours(state, "testfax4.tiff"); }
BENCHMARK(TiffLzwStrip)->Unit(benchmark::kMillisecond);
BENCHMARK(TiffLzwTiles)->Unit(benchmark::kMillisecond);
BENCHMARK(TiffGroup4)->Unit(benchmark::kMillisecond);
#ifdef Y_BENCH_HAVE_LIBTIFF
void LibtiffLzwStrip(benchmark::State& state) { Libtiff(state, "lzw-single-strip.tiff"); }
void LibtiffLzwTiles(benchmark::State& state) { Libtiff(state, "tiff_with_subifd_chain.tif"); }
void LibtiffGroup4(benchmark::State& state) { Libtiff(state, "testfax4.tiff"); }
BENCHMARK(LibtiffLzwStrip)->Unit(benchmark::kMillisecond);
BENCHMARK(LibtiffLzwTiles)->Unit(benchmark::kMillisecond);
BENCHMARK(LibtiffGroup4)->Unit(benchmark::kMillisecond);
#endif

// Peak memory of one read of lzw-single-strip.tiff beside its image.
void TiffLzwStripPeakMemory(benchmark::State& state) {
  Start();
  const Bytes file = ReadFile(SuitePath("lzw-single-strip.tiff"));
  ybench::ReportLoadPeakMemory(state, [&file](HYObject* phImage) {
    YTiffCreateImageFromMemory(file.data(), file.size(), phImage);
  });
}
BENCHMARK(TiffLzwStripPeakMemory)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
