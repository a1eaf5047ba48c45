// Speed and memory of the TIFF reader: LZW strips (lzw-single-strip.tiff)
// and tiles (tiff_with_subifd_chain.tif), a Group 4 page (testfax4.tiff) and
// a small uncompressed fingerprint (synthetic-10x8's 101_1.tif, where the
// fixed cost of a load shows), each read whole from memory, in MB/s of decoded output, beside libtiff
// doing the same work: opening the same bytes in memory, and decoding every
// strip or tile of every directory into one image buffer allocated per
// directory and call, as the reader allocates its image, tiles placed in
// the image's rows as the reader places them (where libtiff's headers are
// found: a benchmark-only dependency, never linked into the library);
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

std::string SuitePath(const char* name) {
  const std::string file(name);
  if (file.find('/') != std::string::npos) return std::string(Y_BENCH_DATA_DIR) + "/" + file;
  return std::string(Y_BENCH_DATA_DIR) + "/tiff-suite/test/images/" + file;
}

constexpr const char* kSmallFile = "fingerprints/synthetic-10x8/101_1.tif";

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
// The bytes of a file in memory as libtiff's client stream, mapped in place
// (libtiff then decodes strips and tiles from the bytes themselves, as the
// reader does from a memory stream).
struct MemoryFile {
  const Bytes* pBytes;
  toff_t position;
};

tmsize_t MemoryRead(thandle_t h, void* pBuffer, tmsize_t size) {
  MemoryFile* pFile = static_cast<MemoryFile*>(h);
  const toff_t total = pFile->pBytes->size();
  const toff_t left = pFile->position < total ? total - pFile->position : 0;
  const toff_t n = static_cast<toff_t>(size) < left ? static_cast<toff_t>(size) : left;
  if (n > 0) std::memcpy(pBuffer, pFile->pBytes->data() + pFile->position, static_cast<size_t>(n));
  pFile->position += n;
  return static_cast<tmsize_t>(n);
}
tmsize_t MemoryWrite(thandle_t, void*, tmsize_t) { return -1; }
toff_t MemorySeek(thandle_t h, toff_t offset, int whence) {
  MemoryFile* pFile = static_cast<MemoryFile*>(h);
  if (whence == SEEK_CUR) offset += pFile->position;
  if (whence == SEEK_END) offset += pFile->pBytes->size();
  pFile->position = offset;
  return offset;
}
int MemoryClose(thandle_t) { return 0; }
toff_t MemorySize(thandle_t h) { return static_cast<MemoryFile*>(h)->pBytes->size(); }
int MemoryMap(thandle_t h, void** ppBase, toff_t* pSize) {
  const Bytes* pBytes = static_cast<MemoryFile*>(h)->pBytes;
  *ppBase = const_cast<YUInt8*>(pBytes->data());
  *pSize = pBytes->size();
  return 1;
}
void MemoryUnmap(thandle_t, void*, toff_t) {}

// One directory's image: strips decoded in place one after another (they
// are its rows), tiles decoded into a tile buffer of the directory and their
// visible rows copied to their place, as the reader does.  Returns the
// image's bytes, or -1.
int64_t LibtiffReadImage(TIFF* tif) {
  uint32_t width = 0, height = 0;
  uint16_t planar = PLANARCONFIG_CONTIG;
  TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width);
  TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height);
  TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
  if (planar != PLANARCONFIG_CONTIG) return -1;  // the files measured have one plane
  const size_t rowBytes = static_cast<size_t>(TIFFScanlineSize(tif));
  const size_t imageSize = rowBytes * height;
  uint8_t* pImage = static_cast<uint8_t*>(std::malloc(imageSize > 0 ? imageSize : 1));
  if (pImage == nullptr) return -1;
  int64_t decoded = 0;
  if (TIFFIsTiled(tif)) {
    const tmsize_t tileSize = TIFFTileSize(tif);
    uint8_t* pTile = static_cast<uint8_t*>(std::malloc(tileSize > 0 ? static_cast<size_t>(tileSize) : 1));
    if (pTile == nullptr) {
      std::free(pImage);
      return -1;
    }
    uint32_t tileWidth = 0, tileHeight = 0;
    TIFFGetField(tif, TIFFTAG_TILEWIDTH, &tileWidth);
    TIFFGetField(tif, TIFFTAG_TILELENGTH, &tileHeight);
    const size_t tileRowBytes = static_cast<size_t>(TIFFTileRowSize(tif));
    const size_t pixelBytes = tileRowBytes / tileWidth;  // whole-byte pixels in the files measured
    for (uint32_t y = 0; y < height; y += tileHeight) {
      const uint32_t rows = height - y < tileHeight ? height - y : tileHeight;
      for (uint32_t x = 0; x < width; x += tileWidth) {
        const uint32_t columns = width - x < tileWidth ? width - x : tileWidth;
        if (TIFFReadEncodedTile(tif, TIFFComputeTile(tif, x, y, 0, 0), pTile, tileSize) < 0) continue;
        for (uint32_t row = 0; row < rows; ++row) {
          std::memcpy(pImage + (y + row) * rowBytes + x * pixelBytes, pTile + row * tileRowBytes, columns * pixelBytes);
        }
      }
    }
    std::free(pTile);
    decoded = static_cast<int64_t>(imageSize);
  } else {
    const uint32_t strips = TIFFNumberOfStrips(tif);
    size_t at = 0;
    for (uint32_t p = 0; p < strips && at < imageSize; ++p) {
      const tmsize_t n = TIFFReadEncodedStrip(tif, p, pImage + at, static_cast<tmsize_t>(imageSize - at));
      if (n > 0) at += static_cast<size_t>(n);
    }
    decoded = static_cast<int64_t>(at);
  }
  benchmark::DoNotOptimize(pImage);
  std::free(pImage);
  return decoded;
}

// Every directory of the file through libtiff, opened from memory per call;
// returns the decoded bytes, or -1.
int64_t LibtiffReadAll(const Bytes& file) {
  MemoryFile memory{&file, 0};
  TIFF* tif = TIFFClientOpen("memory", "r", &memory, MemoryRead, MemoryWrite, MemorySeek, MemoryClose, MemorySize,
                             MemoryMap, MemoryUnmap);
  if (tif == nullptr) return -1;
  int64_t bytes = 0;
  do {
    const int64_t n = LibtiffReadImage(tif);
    if (n < 0) {
      bytes = -1;
      break;
    }
    bytes += n;
  } while (TIFFReadDirectory(tif));
  TIFFClose(tif);
  return bytes;
}

void Libtiff(benchmark::State& state, const char* name) {
  TIFFSetWarningHandler(nullptr);
  const Bytes file = ReadFile(SuitePath(name));
  int64_t decoded = 0;
  for (auto _ : state) {
    decoded = LibtiffReadAll(file);
    if (decoded < 0) {
      state.SkipWithError("libtiff cannot read the file");
      return;
    }
  }
  state.SetBytesProcessed(state.iterations() * decoded);
}
#endif

void TiffLzwStrip(benchmark::State& state) { Ours(state, "lzw-single-strip.tiff"); }
void TiffLzwTiles(benchmark::State& state) { Ours(state, "tiff_with_subifd_chain.tif"); }
void TiffGroup4(benchmark::State& state) { Ours(state, "testfax4.tiff"); }
BENCHMARK(TiffLzwStrip)->Unit(benchmark::kMillisecond);
BENCHMARK(TiffLzwTiles)->Unit(benchmark::kMillisecond);
void TiffSmall(benchmark::State& state) { Ours(state, kSmallFile); }
BENCHMARK(TiffGroup4)->Unit(benchmark::kMillisecond);
BENCHMARK(TiffSmall)->Unit(benchmark::kMicrosecond);
#ifdef Y_BENCH_HAVE_LIBTIFF
void LibtiffLzwStrip(benchmark::State& state) { Libtiff(state, "lzw-single-strip.tiff"); }
void LibtiffLzwTiles(benchmark::State& state) { Libtiff(state, "tiff_with_subifd_chain.tif"); }
void LibtiffGroup4(benchmark::State& state) { Libtiff(state, "testfax4.tiff"); }
BENCHMARK(LibtiffLzwStrip)->Unit(benchmark::kMillisecond);
BENCHMARK(LibtiffLzwTiles)->Unit(benchmark::kMillisecond);
void LibtiffSmall(benchmark::State& state) { Libtiff(state, kSmallFile); }
BENCHMARK(LibtiffGroup4)->Unit(benchmark::kMillisecond);
BENCHMARK(LibtiffSmall)->Unit(benchmark::kMicrosecond);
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
