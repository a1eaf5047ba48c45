// The JPEG and lossless JPEG codecs beside bare libjpeg on the same bytes:
// each pair decodes or encodes the same pixels, the bare side with
// jpeg_mem_src / jpeg_mem_dest and rows into a buffer allocated per call, as
// the library allocates its image.  The
// lossless rows (IHead block, SOF3 stream, lossless encoder) stand beside
// libjpeg's baseline decode or encode of the same 832 x 768 pixels at
// quality 90.  Each of the library's rows also reports the peak heap of one
// operation (counter "peak_heap_bytes", the image included), counted by
// wrapping the C heap functions at link time.
#include "bench/bench_data.h"
#include "bench/heap_peak.h"
#include "media/formats.h"
#include "media/image/image_private.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <jpeglib.h>

#ifndef Y_BENCH_DATA_DIR
// Times whole decodes and encodes through the library and through plain libjpeg calls, with files
// and source pixels normally loaded before the loop. The library rows get a format handle or build
// an image, which also starts the core, repeat one operation that frees its own result, and then
// run it once more for the heap peak. The bare rows work on the same file or pixels and report
// time only. For the lossless rows the bare decode first makes its own baseline stream from the
// raw pixels.
#define Y_BENCH_DATA_DIR ""
#endif

namespace {

using Bytes = std::vector<unsigned char>;

// Returns an empty vector when the file cannot be opened; nothing is reported at this point.
Bytes ReadFile(const std::string& relative) {
  std::ifstream in(std::string(Y_BENCH_DATA_DIR) + "/" + relative, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Nist(const char* relative) { return std::string("nist/imgtools/") + relative; }

// Runs op once more outside the timing and reports its heap peak.
template <typename Op>
void ReportPeak(benchmark::State& state, Op op) {
  // The baseline is taken right before the operation and handed back afterwards, so what the
  // benchmark already holds, such as the input file, stays out of the figure.
  const int64_t base = ybench::HeapPeakStart();
  op();
  state.counters["peak_heap_bytes"] = static_cast<double>(ybench::HeapPeakSince(base));
}

// ---- Bare libjpeg ---------------------------------------------------------------------------

// Decodes into a buffer of its own, allocated (uninitialised) per call.
void BareDecode(const Bytes& file) {
  jpeg_decompress_struct cinfo;
  jpeg_error_mgr error;
  // The error manager must be in place before the create call, which can already report errors
  // through it. The standard one ends the process on a fatal error, so no result is checked below.
  cinfo.err = jpeg_std_error(&error);
  jpeg_create_decompress(&cinfo);
  // libjpeg reads straight from this memory without copying it, so file has to live until the
  // decompressor is destroyed.
  jpeg_mem_src(&cinfo, file.data(), static_cast<unsigned long>(file.size()));
  jpeg_read_header(&cinfo, TRUE);
  jpeg_start_decompress(&cinfo);
  // The output dimensions are final only after jpeg_start_decompress. A gray picture of 832 x 768
  // gives a stride of 832 and a buffer of 638976 bytes.
  const size_t stride = static_cast<size_t>(cinfo.output_width) * cinfo.output_components;
  unsigned char* pPixels = static_cast<unsigned char*>(malloc(stride * cinfo.output_height));
  // jpeg_read_scanlines advances output_scanline, which serves as both the loop counter and the
  // row index.
  while (pPixels != nullptr && cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = pPixels + cinfo.output_scanline * stride;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  // Finishing before all rows have been read is an error in libjpeg, so it is skipped when the
  // buffer could not be allocated; destroying is allowed in either state.
  if (pPixels != nullptr) jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  benchmark::DoNotOptimize(pPixels);
  free(pPixels);
}

// Compresses packed rows and returns the stream. The caller must supply at least width x height x
// components bytes, since the size of pixels is not checked.
Bytes BareEncode(const Bytes& pixels, unsigned width, unsigned height, int components, int quality) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr error;
  cinfo.err = jpeg_std_error(&error);
  jpeg_create_compress(&cinfo);
  unsigned char* pOut = nullptr;
  unsigned long size = 0;
  // With a null pointer and size 0, libjpeg allocates the output and replaces it as it grows. Both
  // variables are valid only after jpeg_finish_compress, and the buffer is then the caller's to
  // free.
  jpeg_mem_dest(&cinfo, &pOut, &size);
  cinfo.image_width = width;
  cinfo.image_height = height;
  cinfo.input_components = components;
  cinfo.in_color_space = components == 3 ? JCS_RGB : JCS_GRAYSCALE;
  // The defaults depend on in_color_space, so that is set first; the quality comes after them
  // because they install quantisation tables of their own.
  jpeg_set_defaults(&cinfo);
  // TRUE limits the quantisation values to 255, which keeps the stream baseline at low qualities
  // too.
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  const size_t stride = static_cast<size_t>(width) * components;
  while (cinfo.next_scanline < cinfo.image_height) {
    // The row type is not const, but the compressor only reads the samples, so the cast does not
    // lead to a write into pixels.
    JSAMPROW row = const_cast<unsigned char*>(pixels.data()) + cinfo.next_scanline * stride;
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  Bytes out(pOut, pOut + size);
  free(pOut);
  return out;
}

// ---- The library ----------------------------------------------------------------------------

struct Core {
  // The core is started when TheCore is first called and stopped when static objects are destroyed
  // at exit, so it stays up across all benchmarks.
  Core() { YCoreStart(); }
  ~Core() { YCoreStop(Y_FALSE); }
};
Core& TheCore() {
  static Core core;
  return core;
}

void LibraryDecode(const Bytes& file, HYObject hFormat) {
  HYObject hImage = nullptr;
  YImageCreateFromMemory(file.data(), file.size(), hFormat, 0, nullptr, nullptr, &hImage);
  benchmark::DoNotOptimize(hImage);
  // The release is part of the operation, just as the bare decode frees its buffer, so both sides
  // time allocation and release.
  YObjectUnref(hImage);
}

HYObject ImageOf(const Bytes& pixels, YPixelFormat format, unsigned width, unsigned height) {
  HYObject hImage = nullptr;
  YImageCreate(format, width, height, 0, 0, &hImage);
  const size_t rowBytes = static_cast<size_t>(width) * ymedia::PixelSize(format);
  for (unsigned y = 0; y < height; ++y) {
    // The source is packed and the image has its own stride, so rows are copied singly. An RGB row
    // of 768 pixels takes 2304 bytes; pixels must hold height such rows. The caller releases the
    // image.
    std::memcpy(ymedia::ImagePlanePtr(hImage, 0) + y * ymedia::ImageStride(hImage), pixels.data() + y * rowBytes,
                rowBytes);
  }
  return hImage;
}

HYObject Jpeg() {
  TheCore();
  HYObject hFormat = nullptr;
  YImageFormatGetJpeg(&hFormat);
  return hFormat;
}

HYObject IHead() {
  TheCore();
  HYObject hFormat = nullptr;
  YImageFormatGetIHead(&hFormat);
  return hFormat;
}

// ---- JPEG rows --------------------------------------------------------------------------------

void BM_JpegDecodeFaceRgb(benchmark::State& state) {
  const Bytes file = ReadFile(Nist("data/face/rgb/jpegb/face.jpb"));
  HYObject hFormat = Jpeg();
  for (auto _ : state) LibraryDecode(file, hFormat);
  ReportPeak(state, [&] { LibraryDecode(file, hFormat); });
}
void BM_BareJpegDecodeFaceRgb(benchmark::State& state) {
  const Bytes file = ReadFile(Nist("data/face/rgb/jpegb/face.jpb"));
  for (auto _ : state) BareDecode(file);
}
void BM_JpegDecodeFinger(benchmark::State& state) {
  const Bytes file = ReadFile(Nist("data/finger/gray/jpegb/finger.jpb"));
  HYObject hFormat = Jpeg();
  for (auto _ : state) LibraryDecode(file, hFormat);
  ReportPeak(state, [&] { LibraryDecode(file, hFormat); });
}
void BM_BareJpegDecodeFinger(benchmark::State& state) {
  const Bytes file = ReadFile(Nist("data/finger/gray/jpegb/finger.jpb"));
  for (auto _ : state) BareDecode(file);
}

void JpegEncode(HYObject hImage, int quality) {
  void* p = nullptr;
  YSizeType size = 0;
  YJpegSaveImageToMemory(hImage, quality, &p, &size);
  benchmark::DoNotOptimize(p);
  YMemoryFree(p);
}
void BM_JpegEncodeFaceRgbQ75(benchmark::State& state) {
  // Called only to start the core before the image is created; the format handle is not needed for
  // saving.
  Jpeg();
  HYObject hImage = ImageOf(ReadFile(Nist("data/face/rgb/raw/intrlv/face.raw")), ypfRgb8U, 768, 1024);
  for (auto _ : state) JpegEncode(hImage, 75);
  ReportPeak(state, [&] { JpegEncode(hImage, 75); });
  YObjectUnref(hImage);
}
void BM_BareJpegEncodeFaceRgbQ75(benchmark::State& state) {
  const Bytes pixels = ReadFile(Nist("data/face/rgb/raw/intrlv/face.raw"));
  for (auto _ : state) benchmark::DoNotOptimize(BareEncode(pixels, 768, 1024, 3, 75));
}

// ---- Lossless rows ----------------------------------------------------------------------------

const Bytes& Sd09Pixels() {
  static const Bytes pixels = ReadFile(Nist("execs/djpeglsd/sd09_nist.raw"));
  return pixels;
}

void BM_IHeadDecodeSd09(benchmark::State& state) {
  const Bytes file = ReadFile(Nist("data/sd_data/sd09.old"));
  HYObject hFormat = IHead();
  for (auto _ : state) LibraryDecode(file, hFormat);
  ReportPeak(state, [&] { LibraryDecode(file, hFormat); });
}
void BM_LosslessDecodeSd09(benchmark::State& state) {
  const Bytes file = ReadFile(Nist("execs/sd_rfmt/sd09_nist.jpl"));
  // The lossless stream goes through the same format handle as baseline files; only the IHead file
  // needs the other one.
  HYObject hFormat = Jpeg();
  for (auto _ : state) LibraryDecode(file, hFormat);
  ReportPeak(state, [&] { LibraryDecode(file, hFormat); });
}
void BM_BareJpegDecodeSd09Q90(benchmark::State& state) {
  // The reference stream is produced once before the loop, so only its decoding is timed.
  const Bytes file = BareEncode(Sd09Pixels(), 832, 768, 1, 90);
  for (auto _ : state) BareDecode(file);
}

void LosslessEncode(HYObject hImage) {
  void* p = nullptr;
  YSizeType size = 0;
  YJpegSaveImageLosslessToMemory(hImage, &p, &size);
  benchmark::DoNotOptimize(p);
  YMemoryFree(p);
}
void BM_LosslessEncodeSd09(benchmark::State& state) {
  Jpeg();
  HYObject hImage = ImageOf(Sd09Pixels(), ypfGrayscale8U, 832, 768);
  for (auto _ : state) LosslessEncode(hImage);
  ReportPeak(state, [&] { LosslessEncode(hImage); });
  YObjectUnref(hImage);
}
void BM_BareJpegEncodeSd09Q90(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(BareEncode(Sd09Pixels(), 832, 768, 1, 90));
}

// Each library row is registered directly before its bare counterpart, so the two stand together
// in the results; the IHead and lossless decodes share the one baseline decode after them.
BENCHMARK(BM_JpegDecodeFaceRgb)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareJpegDecodeFaceRgb)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JpegDecodeFinger)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareJpegDecodeFinger)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JpegEncodeFaceRgbQ75)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareJpegEncodeFaceRgbQ75)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IHeadDecodeSd09)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LosslessDecodeSd09)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareJpegDecodeSd09Q90)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LosslessEncodeSd09)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareJpegEncodeSd09Q90)->Unit(benchmark::kMillisecond);

}  // namespace
