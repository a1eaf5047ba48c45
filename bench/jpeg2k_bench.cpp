// Speed and memory of the JPEG 2000 format beside bare OpenJPEG on the same
// bytes: decoding NIST's finger.jp2 (804 x 752 gray) and face.jp2 (768 x 1024
// RGB) through the framework and as a bare header read and decode of their
// code streams, and encoding 003_R02 with the fingerprint profile and the
// face at ratio 10 through the framework and with the same encoder settings.
// Each run reports the peak heap of one call (glibc: every allocation of the
// process, OpenJPEG's included, is counted; not under AddressSanitizer).
#include "bench/bench_data.h"
#include "media/formats.h"
#include "media/formats/formats_private.h"
#include "media/formats/jpeg2k_opj_bridge.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#include <malloc.h>

// Replaces the C heap functions with wrappers that forward to glibc and keep a running total and a
// high-water mark, then uses these to report the heap growth of single decodes and encodes. Each
// benchmark loads its input first and opens a HeapScope at the start of an iteration, which resets
// the mark; the peak is read once the codec call is done. The framework and bare benchmarks take
// the same argument as an index into the same table, so equal arguments compare equal pictures.
// The reported peak and size are those of the last iteration.
extern "C" void* __libc_malloc(size_t);
extern "C" void* __libc_calloc(size_t, size_t);
extern "C" void* __libc_realloc(void*, size_t);
extern "C" void* __libc_memalign(size_t, size_t);
extern "C" void __libc_free(void*);

namespace {
// Both are constant-initialised, so allocations made by other static initialisers before main are
// already counted correctly.
std::atomic<long long> gInUse{0}, gPeak{0};
// Adds (sign 1) or removes (sign -1) a block by its usable size, which can exceed the requested
// size but can be asked again at free time, so no size has to be stored. The block must still be
// live when this is called.
void Note(void* p, long long sign) {
  if (p == nullptr) return;
  // fetch_add returns the total before the change, so the same amount is added again to get the
  // total after it.
  const long long now = gInUse.fetch_add(sign * static_cast<long long>(malloc_usable_size(p))) +
                        sign * static_cast<long long>(malloc_usable_size(p));
  long long peak = gPeak.load();
  // Raises the mark only if this total is higher. A failed exchange reloads peak, so when another
  // thread has stored a higher value meanwhile, the loop ends without lowering it.
  while (now > peak && !gPeak.compare_exchange_weak(peak, now)) {
  }
}
}  // namespace

extern "C" void* malloc(size_t n) {
  void* p = __libc_malloc(n);
  Note(p, 1);
  return p;
}
extern "C" void* calloc(size_t n, size_t m) {
  void* p = __libc_calloc(n, m);
  Note(p, 1);
  return p;
}
extern "C" void* realloc(void* p, size_t n) {
  // The old block is taken off first, because its size can no longer be asked once realloc has
  // moved or freed it.
  Note(p, -1);
  void* q = __libc_realloc(p, n);
  // On success the new block is counted. A null result with n above 0 means the old block is still
  // allocated, so it is put back; with n of 0 there is nothing to count.
  Note(q != nullptr ? q : (n == 0 ? nullptr : p), 1);
  return q;
}
extern "C" void free(void* p) {
  Note(p, -1);
  __libc_free(p);
}
extern "C" int posix_memalign(void** pp, size_t alignment, size_t n) {
  *pp = __libc_memalign(alignment, n);
  Note(*pp, 1);
  // posix_memalign reports failure through its return value, so a null block has to become a
  // nonzero result here.
  return *pp == nullptr ? 12 : 0;
}
extern "C" void* aligned_alloc(size_t alignment, size_t n) {
  void* p = __libc_memalign(alignment, n);
  Note(p, 1);
  return p;
}
extern "C" void* memalign(size_t alignment, size_t n) {
  void* p = __libc_memalign(alignment, n);
  Note(p, 1);
  return p;
}
#define Y_BENCH_HEAP 1
#endif

namespace {

using Bytes = std::vector<YUInt8>;

void Start() {
  static bool started = Y_SUCCEEDED(YCoreStart());
  (void)started;
}

Bytes ReadData(const std::string& relative) {
  // A file that cannot be opened yields an empty vector, not an error; the decoders or size checks
  // further on have to deal with it.
  std::ifstream in(std::string(Y_BENCH_DATA_DIR) + "/" + relative, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The content of the jp2c box.
Bytes Codestream(const Bytes& file) {
  // The walk starts behind the 12-byte signature box that opens a JP2 file. Each box begins with a
  // 4-byte big-endian length, which includes the 8-byte header, and a 4-byte type: a box at 12
  // with length 20 puts the next header at 32.
  size_t pos = 12;
  while (pos + 8 <= file.size()) {
    const YUInt32 length = (YUInt32{file[pos]} << 24) | (YUInt32{file[pos + 1]} << 16) |
                           (YUInt32{file[pos + 2]} << 8) | file[pos + 3];
    if (std::memcmp(&file[pos + 4], "jp2c", 4) == 0) {
      // A length of 0 means that the box runs to the end of the file.
      const size_t end = length == 0 ? file.size() : pos + length;
      return Bytes(file.begin() + static_cast<long>(pos + 8), file.begin() + static_cast<long>(end));
    }
    // A smaller length does not even cover the header, so it cannot lead to the next box; stopping
    // also prevents an endless loop on 0.
    if (length < 8) break;
    pos += length;
  }
  return {};
}

// Measures heap growth since its construction. The mark is shared by the whole process, so a
// second scope opened meanwhile would reset the first one's peak. With 10 MiB in use at the start
// and a mark of 16 MiB, PeakMB gives 6; without the heap wrappers it gives 0.
struct HeapScope {
  long long start = 0;
  HeapScope() {
#ifdef Y_BENCH_HEAP
    start = gInUse.load();
    gPeak.store(start);
#endif
  }
  double PeakMB() const {
#ifdef Y_BENCH_HEAP
    return static_cast<double>(gPeak.load() - start) / (1024.0 * 1024.0);
#else
    return 0;
#endif
  }
};

const char* const kDecodeFiles[] = {"nist/imgtools/data/finger/gray/jp2/finger.jp2",
                                    "nist/imgtools/data/face/rgb/jp2/face.jp2"};

void BM_DecodeFramework(benchmark::State& state) {
  Start();
  const Bytes file = ReadData(kDecodeFiles[state.range(0)]);
  double peak = 0;
  for (auto _ : state) {
    HeapScope heap;
    HYObject hImage = nullptr;
    if (Y_FAILED(YJpeg2KLoadImageFromMemory(file.data(), file.size(), &hImage))) state.SkipWithError("decode failed");
    peak = heap.PeakMB();
    YObjectUnref(hImage);
  }
  state.counters["peak_heap_MB"] = peak;
  state.SetLabel(kDecodeFiles[state.range(0)]);
}
BENCHMARK(BM_DecodeFramework)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_DecodeBareOpenJpeg(benchmark::State& state) {
  Start();
  const Bytes stream = Codestream(ReadData(kDecodeFiles[state.range(0)]));
  double peak = 0;
  for (auto _ : state) {
    HeapScope heap;
    // Made anew in each iteration and declared after the scope, so its creation and its memory
    // belong to the measured call.
    ymedia::opj::Decoder decoder;
    if (Y_FAILED(decoder.ReadHeader(stream.data(), stream.size())) || Y_FAILED(decoder.Decode())) {
      state.SkipWithError("decode failed");
    }
    peak = heap.PeakMB();
  }
  state.counters["peak_heap_MB"] = peak;
  state.SetLabel(kDecodeFiles[state.range(0)]);
}
BENCHMARK(BM_DecodeBareOpenJpeg)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// 0: 003_R02 (908 x 1007 gray, 1000 ppi) with the fingerprint profile;
// 1: the face (768 x 1024 RGB) at ratio 10.
struct EncodeCase {
  const char* file;
  YUInt32 width, height;
  // 1 selects the gray format and any other value the RGB one; it is also the number of bytes per
  // pixel in the raw file.
  YInt32 channels;
};
const EncodeCase kEncodeCases[] = {
    {"nist/imgtools/data/finger/gray/raw/003_R02.raw", 908, 1007, 1},
    {"nist/imgtools/data/face/rgb/raw/intrlv/face.raw", 768, 1024, 3},
};

HYObject RawImage(const EncodeCase& c) {
  const Bytes raw = ReadData(c.file);
  HYObject hImage = nullptr;
  YImageCreate(c.channels == 1 ? ypfGrayscale8U : ypfRgb8U, c.width, c.height, 0, 0, &hImage);
  const YSizeType row = static_cast<YSizeType>(c.width) * c.channels;
  // Raw rows are packed while image rows lie a stride apart, hence the copy by row. The size test
  // keeps a missing or short file from being read past its end: the face needs 2304 x 1024 =
  // 2359296 bytes.
  for (YUInt32 y = 0; y < c.height && raw.size() >= row * c.height; ++y) {
    std::memcpy(ymedia::ImagePlanePtr(hImage, 0) + y * ymedia::ImageStride(hImage), &raw[y * row], row);
  }
  YImageSetHorzResolution(hImage, 1000);
  YImageSetVertResolution(hImage, 1000);
  return hImage;
}

void BM_EncodeFramework(benchmark::State& state) {
  Start();
  const EncodeCase& c = kEncodeCases[state.range(0)];
  // Built before any HeapScope, so the source image is part of the baseline and not of the
  // reported peak.
  HYObject hImage = RawImage(c);
  double peak = 0;
  YSizeType size = 0;
  for (auto _ : state) {
    HeapScope heap;
    void* p = nullptr;
    const YResult result = state.range(0) == 0
                               ? YJpeg2KSaveImageToMemoryWithProfile(hImage, jpeg2kpFingerprint_1000_PPI, &p, &size)
                               : YJpeg2KSaveImageToMemoryWithRatio(hImage, 10, &p, &size);
    if (Y_FAILED(result)) state.SkipWithError("encode failed");
    peak = heap.PeakMB();
    YMemoryFree(p);
  }
  YObjectUnref(hImage);
  state.counters["peak_heap_MB"] = peak;
  state.counters["bytes"] = static_cast<double>(size);
  state.SetLabel(c.file);
}
BENCHMARK(BM_EncodeFramework)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_EncodeBareOpenJpeg(benchmark::State& state) {
  Start();
  const EncodeCase& c = kEncodeCases[state.range(0)];
  const Bytes raw = ReadData(c.file);
  ymedia::opj::EncodeSettings settings{};
  if (state.range(0) == 0) {
    const float rates[] = {533.33337f, 320.0f, 200.0f, 133.33334f, 80.0f, 53.333332f, 32.0f, 22.857143f, 14.545454f};
    settings = {true, 6, ymedia::opj::Progression::RPCL, 9, {}, false};
    // Has to follow the assignment above, whose empty braces clear the rates.
    std::memcpy(settings.rates, rates, sizeof rates);
  } else {
    settings = {false, 6, ymedia::opj::Progression::LRCP, 1, {10.0f}, true};
  }
  double peak = 0;
  YSizeType size = 0;
  const YSizeType pixels = static_cast<YSizeType>(c.width) * c.height;
  for (auto _ : state) {
    HeapScope heap;
    // Here the sample image is created inside the scope, so its 32-bit samples count towards the
    // peak: for the face 768 x 1024 x 3 x 4 bytes, which is 9 MiB.
    ymedia::opj::EncodeImage image;
    if (Y_FAILED(image.Create(c.width, c.height, c.channels, 8, false,
                              c.channels == 1 ? ymedia::opj::ColorSpace::Gray : ymedia::opj::ColorSpace::Srgb))) {
      state.SkipWithError("image failed");
      break;
    }
    for (YInt32 k = 0; k < c.channels; ++k) {
      YInt32* pData = image.ComponentData(k);
      // Splits interleaved bytes into one array per channel: with three channels, sample 2 of
      // channel 1 comes from raw[7].
      for (YSizeType i = 0; i < pixels && raw.size() >= pixels * c.channels; ++i) pData[i] = raw[i * c.channels + k];
    }
    ymedia::opj::EncodedStream stream;
    if (Y_FAILED(ymedia::opj::Encode(settings, image, &stream))) state.SkipWithError("encode failed");
    size = stream.size;
    peak = heap.PeakMB();
  }
  state.counters["peak_heap_MB"] = peak;
  state.counters["bytes"] = static_cast<double>(size);
  state.SetLabel(c.file);
}
BENCHMARK(BM_EncodeBareOpenJpeg)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
