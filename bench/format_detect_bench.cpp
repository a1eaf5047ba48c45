// Speed of format detection: the registry's signatures tried in order against
// the first bytes of a file of each of the seven formats (the later a format
// stands, the more signatures are read before it), and against data that no
// format recognises, where every signature is read once.
#include "media/image/image_private.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void Start() {
  static bool started = Y_SUCCEEDED(YCoreStart());
  (void)started;
}

struct Sample {
  const char* name;
  std::vector<YUInt8> bytes;
};

const Sample kSamples[] = {
    {"TIFF", {0x49, 0x49, 0x2A, 0x00, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"JPEG", {0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1}},
    {"PNG", {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 0x0D, 'I', 'H', 'D', 'R'}},
    {"WSQ", {0xFF, 0xA0, 0xFF, 0xA8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"JPEG 2000", {0x00, 0x00, 0x00, 0x0C, 0x6A, 0x50, 0x20, 0x20, 0x0D, 0x0A, 0x87, 0x0A, 0, 0, 0, 0x14}},
    {"BMP", {0x42, 0x4D, 0x36, 0x00, 0x0C, 0x00, 0, 0, 0, 0, 0x36, 0, 0, 0, 0x28, 0}},
    {"NIST IHead", {'2', '8', '8', 0, 0, 0, 0, 0, 'i', 'd', 0, 0, 0, 0, 0, 0}},
    {"none", {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e', 0, 0, 0, 0}},
};

void Detect(benchmark::State& state) {
  Start();
  const Sample& sample = kSamples[state.range(0)];
  state.SetLabel(sample.name);
  HYStream hStream = nullptr;
  YMemoryStreamCreateFromMemory(const_cast<YUInt8*>(sample.bytes.data()), sample.bytes.size(), yfaRead, Y_FALSE,
                                &hStream);
  const HYObject* arFormats = nullptr;
  YInt32 count = 0;
  ymedia::GetRegisteredFormats(&arFormats, &count);
  for (auto _ : state) {
    HYObject hFormat = nullptr;
    ymedia::DetectImageFormat(hStream, arFormats, count, &hFormat);
    benchmark::DoNotOptimize(hFormat);
  }
  YObjectUnref(reinterpret_cast<HYObject>(hStream));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Detect)->DenseRange(0, 7);

// The whole public road: detection, then the reader made over the stream (BMP).
void CreateReaderFromStream(benchmark::State& state) {
  Start();
  const Sample& sample = kSamples[5];
  HYStream hStream = nullptr;
  YMemoryStreamCreateFromMemory(const_cast<YUInt8*>(sample.bytes.data()), sample.bytes.size(), yfaRead, Y_FALSE,
                                &hStream);
  for (auto _ : state) {
    HYObject hReader = nullptr;
    YImageReaderCreateFromStream(hStream, 0, &hReader);
    if (hReader != nullptr) YObjectUnref(hReader);
    YStreamSetPosition(hStream, 0);
  }
  YObjectUnref(reinterpret_cast<HYObject>(hStream));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(CreateReaderFromStream);

}  // namespace
