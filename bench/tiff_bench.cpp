// Speed and memory of the TIFF reader on one small fingerprint
// (synthetic-10x8's 101_1.tif, 288 x 384, 8-bit) as it is (uncompressed)
// and coded again by libtiff as tiffcp codes it: LZW strips of 16 rows
// (tiffcp -c lzw -r 16), LZW tiles of 64 x 64 (-c lzw -t -w 64 -l 64) and
// Group 4 (-c g4) of the image thresholded at 128, PackBits (-c packbits),
// and uncompressed 16-bit gray and 8-bit RGB images made from its samples,
// as they are and tiled 4 x 4 (1152 x 1536), in libtiff's default strips,
// each read whole from
// memory, in MB/s of decoded output, beside libtiff doing the same work:
// opening the same bytes in memory, and decoding every strip or tile of
// every directory into one image buffer allocated per directory and call,
// as the reader allocates its image, tiles placed in the image's rows as the
// reader places them (where libtiff's headers are found: a benchmark-only
// dependency, never linked into the library; without it only the
// uncompressed file is read); and the peak memory of an LZW read
// (lzw-single-strip.tiff) beside its image (Linux: the process's peak
// resident size, reset first).
#include "bench/bench_data.h"
#include "bench/resident_peak.h"
#include "media/formats.h"

#include <benchmark/benchmark.h>

#include <algorithm>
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
// (Kept out of line, as LibtiffReadAll is, so that a profiler can count one
// read by its name.)
[[gnu::noinline]] int64_t ReadAllImages(const Bytes& file) {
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

void Ours(benchmark::State& state, const Bytes& file) {
  Start();
  if (file.empty()) {
    state.SkipWithError("the file could not be read or made");
    return;
  }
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
[[gnu::noinline]] int64_t LibtiffReadAll(const Bytes& file) {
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

void Libtiff(benchmark::State& state, const Bytes& file) {
  TIFFSetWarningHandler(nullptr);
  if (file.empty()) {
    state.SkipWithError("the file could not be read or made");
    return;
  }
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

// The files measured: the fingerprint as it is, and as libtiff codes it.
enum class Measured {
  kUncompressed, kLzwStrips, kLzwTiles, kGroup4, kPackBits, kGray16, kRgb, kGray16Large, kRgbLarge,
  kGray16LargeOneStrip, kRgbLargeOneStrip
};

#ifdef Y_BENCH_HAVE_LIBTIFF
// A file libtiff writes, in memory.
struct MemoryOut {
  Bytes bytes;
  toff_t position = 0;
};

tmsize_t OutRead(thandle_t h, void* pBuffer, tmsize_t size) {
  MemoryOut* pOut = static_cast<MemoryOut*>(h);
  const toff_t total = pOut->bytes.size();
  const toff_t left = pOut->position < total ? total - pOut->position : 0;
  const toff_t n = static_cast<toff_t>(size) < left ? static_cast<toff_t>(size) : left;
  if (n > 0) std::memcpy(pBuffer, pOut->bytes.data() + pOut->position, static_cast<size_t>(n));
  pOut->position += n;
  return static_cast<tmsize_t>(n);
}
tmsize_t OutWrite(thandle_t h, void* pBuffer, tmsize_t size) {
  MemoryOut* pOut = static_cast<MemoryOut*>(h);
  const size_t end = static_cast<size_t>(pOut->position) + static_cast<size_t>(size);
  if (end > pOut->bytes.size()) pOut->bytes.resize(end);
  if (size > 0) std::memcpy(pOut->bytes.data() + pOut->position, pBuffer, static_cast<size_t>(size));
  pOut->position = end;
  return size;
}
toff_t OutSeek(thandle_t h, toff_t offset, int whence) {
  MemoryOut* pOut = static_cast<MemoryOut*>(h);
  if (whence == SEEK_CUR) offset += pOut->position;
  if (whence == SEEK_END) offset += pOut->bytes.size();
  pOut->position = offset;
  return offset;
}
toff_t OutSize(thandle_t h) { return static_cast<MemoryOut*>(h)->bytes.size(); }
int OutMap(thandle_t, void**, toff_t*) { return 0; }

// The fingerprint coded again as tiffcp codes it: LZW strips of 16 rows,
// LZW tiles of 64 x 64 (the parts past the image's edges zero), or Group 4
// strips of the default size of the image thresholded at 128 (a sample of
// 128 or more is 1, black being 0), PackBits strips of the default size, or
// uncompressed strips of the default size of 16-bit gray (each sample v as
// 257 v, the low bits varied by v) or 8-bit RGB samples (v, 255 - v, 3 v),
// of the image or of the image repeated 4 x 4 (in default strips or in one
// strip).  Empty when it cannot be made.
Bytes Reencode(const Bytes& source, Measured kind) {
  MemoryFile in{&source, 0};
  TIFF* src = TIFFClientOpen("source", "r", &in, MemoryRead, MemoryWrite, MemorySeek, MemoryClose, MemorySize,
                             MemoryMap, MemoryUnmap);
  if (src == nullptr) return {};
  uint32_t width = 0, height = 0;
  uint16_t bits = 0, samples = 1, unit = RESUNIT_INCH;
  float xResolution = 0, yResolution = 0;
  TIFFGetField(src, TIFFTAG_IMAGEWIDTH, &width);
  TIFFGetField(src, TIFFTAG_IMAGELENGTH, &height);
  TIFFGetFieldDefaulted(src, TIFFTAG_BITSPERSAMPLE, &bits);
  TIFFGetFieldDefaulted(src, TIFFTAG_SAMPLESPERPIXEL, &samples);
  const bool resolution = TIFFGetField(src, TIFFTAG_XRESOLUTION, &xResolution) == 1 &&
                          TIFFGetField(src, TIFFTAG_YRESOLUTION, &yResolution) == 1;
  TIFFGetFieldDefaulted(src, TIFFTAG_RESOLUTIONUNIT, &unit);
  Bytes pixels(static_cast<size_t>(width) * height);
  bool read = bits == 8 && samples == 1 && static_cast<size_t>(TIFFScanlineSize(src)) == width;
  for (uint32_t y = 0; read && y < height; ++y) read = TIFFReadScanline(src, pixels.data() + y * width, y, 0) == 1;
  TIFFClose(src);
  if (!read) return {};
  const bool oneStrip = kind == Measured::kGray16LargeOneStrip || kind == Measured::kRgbLargeOneStrip;
  const bool large = oneStrip || kind == Measured::kGray16Large || kind == Measured::kRgbLarge;
  const bool gray16 = kind == Measured::kGray16 || kind == Measured::kGray16Large ||
                      kind == Measured::kGray16LargeOneStrip;
  const bool rgb = kind == Measured::kRgb || kind == Measured::kRgbLarge || kind == Measured::kRgbLargeOneStrip;
  if (large) {
    constexpr uint32_t kRepeat = 4;
    Bytes repeated(pixels.size() * kRepeat * kRepeat);
    for (uint32_t y = 0; y < height * kRepeat; ++y) {
      for (uint32_t x = 0; x < kRepeat; ++x) {
        std::memcpy(repeated.data() + (static_cast<size_t>(y) * kRepeat + x) * width,
                    pixels.data() + static_cast<size_t>(y % height) * width, width);
      }
    }
    pixels.swap(repeated);
    width *= kRepeat;
    height *= kRepeat;
  }

  MemoryOut out;
  TIFF* dst = TIFFClientOpen("coded", "w", &out, OutRead, OutWrite, OutSeek, MemoryClose, OutSize, OutMap,
                             MemoryUnmap);
  if (dst == nullptr) return {};
  TIFFSetField(dst, TIFFTAG_IMAGEWIDTH, width);
  TIFFSetField(dst, TIFFTAG_IMAGELENGTH, height);
  TIFFSetField(dst, TIFFTAG_SAMPLESPERPIXEL, rgb ? 3 : 1);
  TIFFSetField(dst, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(dst, TIFFTAG_PHOTOMETRIC, rgb ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK);
  if (resolution) {
    TIFFSetField(dst, TIFFTAG_XRESOLUTION, xResolution);
    TIFFSetField(dst, TIFFTAG_YRESOLUTION, yResolution);
    TIFFSetField(dst, TIFFTAG_RESOLUTIONUNIT, unit);
  }
  bool written = true;
  if (gray16 || rgb) {
    TIFFSetField(dst, TIFFTAG_BITSPERSAMPLE, gray16 ? 16 : 8);
    TIFFSetField(dst, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
    TIFFSetField(dst, TIFFTAG_ROWSPERSTRIP, oneStrip ? height : TIFFDefaultStripSize(dst, static_cast<uint32_t>(-1)));
    std::vector<uint16_t> row16(width);
    Bytes row8(static_cast<size_t>(width) * 3);
    for (uint32_t y = 0; written && y < height; ++y) {
      const YUInt8* pRow = pixels.data() + static_cast<size_t>(y) * width;
      for (uint32_t x = 0; x < width; ++x) {
        row16[x] = static_cast<uint16_t>(pRow[x] * 257u ^ (pRow[x] & 7u));
        row8[3 * x] = pRow[x];
        row8[3 * x + 1] = static_cast<YUInt8>(255 - pRow[x]);
        row8[3 * x + 2] = static_cast<YUInt8>(pRow[x] * 3u);
      }
      written = TIFFWriteScanline(dst, gray16 ? static_cast<void*>(row16.data()) : row8.data(), y, 0) == 1;
    }
  } else if (kind == Measured::kGroup4) {
    TIFFSetField(dst, TIFFTAG_BITSPERSAMPLE, 1);
    TIFFSetField(dst, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX4);
    TIFFSetField(dst, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(dst, static_cast<uint32_t>(-1)));
    Bytes row((width + 7) / 8);
    for (uint32_t y = 0; written && y < height; ++y) {
      std::fill(row.begin(), row.end(), YUInt8{0});
      for (uint32_t x = 0; x < width; ++x) {
        if (pixels[y * width + x] >= 128) row[x / 8] = static_cast<YUInt8>(row[x / 8] | (0x80u >> (x % 8)));
      }
      written = TIFFWriteScanline(dst, row.data(), y, 0) == 1;
    }
  } else {
    TIFFSetField(dst, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(dst, TIFFTAG_COMPRESSION, kind == Measured::kPackBits ? COMPRESSION_PACKBITS : COMPRESSION_LZW);
    if (kind == Measured::kLzwTiles) {
      constexpr uint32_t kTile = 64;
      TIFFSetField(dst, TIFFTAG_TILEWIDTH, kTile);
      TIFFSetField(dst, TIFFTAG_TILELENGTH, kTile);
      Bytes tile(kTile * kTile);
      for (uint32_t y = 0; written && y < height; y += kTile) {
        for (uint32_t x = 0; written && x < width; x += kTile) {
          std::fill(tile.begin(), tile.end(), YUInt8{0});
          for (uint32_t row = 0; row < kTile && y + row < height; ++row) {
            const uint32_t columns = width - x < kTile ? width - x : kTile;
            std::memcpy(tile.data() + row * kTile, pixels.data() + (y + row) * width + x, columns);
          }
          written = TIFFWriteEncodedTile(dst, TIFFComputeTile(dst, x, y, 0, 0), tile.data(),
                                         static_cast<tmsize_t>(tile.size())) >= 0;
        }
      }
    } else {
      TIFFSetField(dst, TIFFTAG_ROWSPERSTRIP,
                   kind == Measured::kPackBits ? TIFFDefaultStripSize(dst, static_cast<uint32_t>(-1)) : 16);
      for (uint32_t y = 0; written && y < height; ++y) {
        written = TIFFWriteScanline(dst, pixels.data() + y * width, y, 0) == 1;
      }
    }
  }
  TIFFClose(dst);
  return written ? out.bytes : Bytes();
}
#endif

// The bytes of a measured file, made once.
const Bytes& MeasuredFile(Measured kind) {
  static const Bytes uncompressed = ReadFile(SuitePath(kSmallFile));
  if (kind == Measured::kUncompressed) return uncompressed;
#ifdef Y_BENCH_HAVE_LIBTIFF
  TIFFSetWarningHandler(nullptr);
  static const Bytes lzwStrips = Reencode(uncompressed, Measured::kLzwStrips);
  static const Bytes lzwTiles = Reencode(uncompressed, Measured::kLzwTiles);
  static const Bytes group4 = Reencode(uncompressed, Measured::kGroup4);
  static const Bytes packBits = Reencode(uncompressed, Measured::kPackBits);
  static const Bytes gray16 = Reencode(uncompressed, Measured::kGray16);
  static const Bytes rgb = Reencode(uncompressed, Measured::kRgb);
  static const Bytes gray16Large = Reencode(uncompressed, Measured::kGray16Large);
  static const Bytes rgbLarge = Reencode(uncompressed, Measured::kRgbLarge);
  static const Bytes gray16LargeOneStrip = Reencode(uncompressed, Measured::kGray16LargeOneStrip);
  static const Bytes rgbLargeOneStrip = Reencode(uncompressed, Measured::kRgbLargeOneStrip);
  switch (kind) {
    case Measured::kLzwStrips: return lzwStrips;
    case Measured::kLzwTiles: return lzwTiles;
    case Measured::kGroup4: return group4;
    case Measured::kPackBits: return packBits;
    case Measured::kGray16: return gray16;
    case Measured::kRgb: return rgb;
    case Measured::kGray16Large: return gray16Large;
    case Measured::kRgbLarge: return rgbLarge;
    case Measured::kGray16LargeOneStrip: return gray16LargeOneStrip;
    default: return rgbLargeOneStrip;
  }
#else
  static const Bytes none;
  return none;
#endif
}

void TiffUncompressed(benchmark::State& state) { Ours(state, MeasuredFile(Measured::kUncompressed)); }
BENCHMARK(TiffUncompressed)->Unit(benchmark::kMicrosecond);
#ifdef Y_BENCH_HAVE_LIBTIFF
void TiffLzwStrips(benchmark::State& state) { Ours(state, MeasuredFile(Measured::kLzwStrips)); }
void TiffLzwTiles(benchmark::State& state) { Ours(state, MeasuredFile(Measured::kLzwTiles)); }
void TiffGroup4(benchmark::State& state) { Ours(state, MeasuredFile(Measured::kGroup4)); }
BENCHMARK(TiffLzwStrips)->Unit(benchmark::kMicrosecond);
BENCHMARK(TiffLzwTiles)->Unit(benchmark::kMicrosecond);
BENCHMARK(TiffGroup4)->Unit(benchmark::kMicrosecond);
void TiffPackBits(benchmark::State& state) { Ours(state, MeasuredFile(Measured::kPackBits)); }
void TiffGray16(benchmark::State& state) { Ours(state, MeasuredFile(Measured::kGray16)); }
void TiffRgb(benchmark::State& state) { Ours(state, MeasuredFile(Measured::kRgb)); }
void TiffGray16Large(benchmark::State& state) { Ours(state, MeasuredFile(Measured::kGray16Large)); }
void TiffRgbLarge(benchmark::State& state) { Ours(state, MeasuredFile(Measured::kRgbLarge)); }
BENCHMARK(TiffPackBits)->Unit(benchmark::kMicrosecond);
BENCHMARK(TiffGray16)->Unit(benchmark::kMicrosecond);
BENCHMARK(TiffRgb)->Unit(benchmark::kMicrosecond);
BENCHMARK(TiffGray16Large)->Unit(benchmark::kMicrosecond);
BENCHMARK(TiffRgbLarge)->Unit(benchmark::kMicrosecond);
void TiffGray16LargeOneStrip(benchmark::State& state) { Ours(state, MeasuredFile(Measured::kGray16LargeOneStrip)); }
void TiffRgbLargeOneStrip(benchmark::State& state) { Ours(state, MeasuredFile(Measured::kRgbLargeOneStrip)); }
BENCHMARK(TiffGray16LargeOneStrip)->Unit(benchmark::kMicrosecond);
BENCHMARK(TiffRgbLargeOneStrip)->Unit(benchmark::kMicrosecond);
void LibtiffUncompressed(benchmark::State& state) { Libtiff(state, MeasuredFile(Measured::kUncompressed)); }
void LibtiffLzwStrips(benchmark::State& state) { Libtiff(state, MeasuredFile(Measured::kLzwStrips)); }
void LibtiffLzwTiles(benchmark::State& state) { Libtiff(state, MeasuredFile(Measured::kLzwTiles)); }
void LibtiffGroup4(benchmark::State& state) { Libtiff(state, MeasuredFile(Measured::kGroup4)); }
BENCHMARK(LibtiffUncompressed)->Unit(benchmark::kMicrosecond);
BENCHMARK(LibtiffLzwStrips)->Unit(benchmark::kMicrosecond);
BENCHMARK(LibtiffLzwTiles)->Unit(benchmark::kMicrosecond);
BENCHMARK(LibtiffGroup4)->Unit(benchmark::kMicrosecond);
void LibtiffPackBits(benchmark::State& state) { Libtiff(state, MeasuredFile(Measured::kPackBits)); }
void LibtiffGray16(benchmark::State& state) { Libtiff(state, MeasuredFile(Measured::kGray16)); }
void LibtiffRgb(benchmark::State& state) { Libtiff(state, MeasuredFile(Measured::kRgb)); }
void LibtiffGray16Large(benchmark::State& state) { Libtiff(state, MeasuredFile(Measured::kGray16Large)); }
void LibtiffRgbLarge(benchmark::State& state) { Libtiff(state, MeasuredFile(Measured::kRgbLarge)); }
BENCHMARK(LibtiffPackBits)->Unit(benchmark::kMicrosecond);
BENCHMARK(LibtiffGray16)->Unit(benchmark::kMicrosecond);
BENCHMARK(LibtiffRgb)->Unit(benchmark::kMicrosecond);
BENCHMARK(LibtiffGray16Large)->Unit(benchmark::kMicrosecond);
BENCHMARK(LibtiffRgbLarge)->Unit(benchmark::kMicrosecond);
void LibtiffGray16LargeOneStrip(benchmark::State& state) {
  Libtiff(state, MeasuredFile(Measured::kGray16LargeOneStrip));
}
void LibtiffRgbLargeOneStrip(benchmark::State& state) { Libtiff(state, MeasuredFile(Measured::kRgbLargeOneStrip)); }
BENCHMARK(LibtiffGray16LargeOneStrip)->Unit(benchmark::kMicrosecond);
BENCHMARK(LibtiffRgbLargeOneStrip)->Unit(benchmark::kMicrosecond);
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
