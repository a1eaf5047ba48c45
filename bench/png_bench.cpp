// Speed of the PNG format beside bare libpng on the same bytes: decoding
// NIST's face (768 x 1024 RGB) and finger (776 x 752 gray) from memory, and
// encoding the face at level 6 into memory.  The bare runs read rows into a
// preallocated buffer and write into a growing buffer, as the format does
// through its streams.
#include "bench/bench_data.h"
#include "media/formats.h"
#include "media/image/image_private.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<YUInt8>;

void Start() {
  // The static initialiser runs YCoreStart on the first call only, so each benchmark that uses the
  // library can call this without starting it again.
  static bool started = Y_SUCCEEDED(YCoreStart());
  (void)started;
}

const Bytes& File(int which) {
  // Both files are read on the first call, which the benchmarks make before their timed loops, so
  // disk time is not measured. A file that cannot be opened leaves an empty buffer.
  static const Bytes files[2] = {
      [] {
        std::ifstream in(std::string(Y_BENCH_DATA_DIR) + "/nist/imgtools/data/face/rgb/png/face.png", std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      }(),
      [] {
        std::ifstream in(std::string(Y_BENCH_DATA_DIR) + "/nist/imgtools/data/finger/gray/png/finger.png",
                         std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      }(),
  };
  return files[which];
}

// ---- Bare libpng ----------------------------------------------------------------------------

struct MemoryInput {
  // p and left move together, so p + left stays at the end of the input. The bytes are borrowed
  // and must outlive the decode.
  const YUInt8* p;
  size_t left;
};

void ReadMemory(png_structp png, png_bytep data, size_t length) {
  auto* in = static_cast<MemoryInput*>(png_get_io_ptr(png));
  // png_error does not return: it jumps to the setjmp in BareDecode, so the copy below never runs
  // past the end of a truncated file.
  if (length > in->left) png_error(png, "end of data");
  std::memcpy(data, in->p, length);
  in->p += length;
  in->left -= length;
}

void WriteMemory(png_structp png, png_bytep data, size_t length) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// Nothing is buffered, yet a callback is needed: libpng replaces a null one with its default,
// which treats the io pointer as a FILE.
void FlushMemory(png_structp) {}

// Decodes into pixels (resized once to the image), rows one by one.
bool BareDecode(const Bytes& file, Bytes* pPixels) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  MemoryInput in = {file.data(), file.size()};
  // A libpng error in the calls below returns here a second time with a nonzero value. png and
  // info are not changed after this point, so they are still valid for the cleanup.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, &in, ReadMemory);
  png_read_info(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  const size_t rowBytes = png_get_rowbytes(png, info);
  // The buffer only grows, so with a reused one just the first decode of a file allocates. The
  // face needs 768 x 3 = 2304 bytes per row, 2,359,296 in all.
  if (pPixels->size() < rowBytes * height) pPixels->resize(rowBytes * height);
  // Gives 1 for a plain image and 7 for an interlaced one; each pass goes over all rows of the
  // same buffer, because later passes fill in pixels the earlier ones left.
  const int passes = png_set_interlace_handling(png);
  for (int pass = 0; pass < passes; ++pass) {
    for (png_uint_32 y = 0; y < height; ++y) png_read_row(png, pPixels->data() + y * rowBytes, nullptr);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

bool BareEncode(const YUInt8* pPixels, png_uint_32 width, png_uint_32 height, int colorType, Bytes* pOut) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, pOut, WriteMemory, FlushMemory);
  png_set_IHDR(png, info, width, height, 8, colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // Must equal the level BM_PngEncodeFace passes, or the two timings would compare different work.
  png_set_compression_level(png, 6);
  png_write_info(png, info);
  const size_t rowBytes = png_get_rowbytes(png, info);
  for (png_uint_32 y = 0; y < height; ++y) png_write_row(png, pPixels + y * rowBytes);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

// ---- Benchmarks -----------------------------------------------------------------------------

void BM_PngDecode(benchmark::State& state) {
  Start();
  const Bytes& file = File(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    HYObject hImage = nullptr;
    if (Y_FAILED(YPngLoadImageFromMemory(file.data(), file.size(), &hImage))) state.SkipWithError("decode failed");
    // The release is timed as well: each iteration pays for a new image, whereas BM_LibpngDecode
    // reuses one pixel buffer.
    YObjectUnref(hImage);
  }
  state.SetLabel(state.range(0) == 0 ? "face.png" : "finger.png");
}
BENCHMARK(BM_PngDecode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LibpngDecode(benchmark::State& state) {
  const Bytes& file = File(static_cast<int>(state.range(0)));
  Bytes pixels;
  for (auto _ : state) {
    if (!BareDecode(file, &pixels)) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(pixels.data());
  }
  state.SetLabel(state.range(0) == 0 ? "face.png" : "finger.png");
}
BENCHMARK(BM_LibpngDecode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PngEncodeFace(benchmark::State& state) {
  Start();
  HYObject hImage = nullptr;
  YPngLoadImageFromMemory(File(0).data(), File(0).size(), &hImage);
  for (auto _ : state) {
    void* p = nullptr;
    YSizeType size = 0;
    if (Y_FAILED(YPngSaveImageToMemory(hImage, 6, &p, &size))) state.SkipWithError("encode failed");
    YMemoryFree(p);
  }
  YObjectUnref(hImage);
}
BENCHMARK(BM_PngEncodeFace)->Unit(benchmark::kMillisecond);

void BM_LibpngEncodeFace(benchmark::State& state) {
  Bytes pixels;
  BareDecode(File(0), &pixels);
  for (auto _ : state) {
    Bytes out;
    // Size and colour type are those of face.png and must change with it, because BareEncode
    // derives from them how many bytes it reads.
    if (!BareEncode(pixels.data(), 768, 1024, PNG_COLOR_TYPE_RGB, &out)) state.SkipWithError("encode failed");
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_LibpngEncodeFace)->Unit(benchmark::kMillisecond);

}  // namespace
