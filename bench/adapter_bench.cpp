// The adapter's costs: one capture through the simulated sensor without a
// finger wait (StartCapture, FinishCapture, PushDataToEngine into a
// recording engine) beside a memcpy of the sample record, FrameUnscramble
// beside a plain byte-xor over the frame, a channel set-up, serialising and
// parsing the trailer's container, one DES block, and heap calls per capture;
// the merge of three enrollment samples.
#include "adapter/adapter_private.h"
#include "platform/platform.h"
#include "tools/sensor_sim/sensor_sim.h"
#include "adapter/tests/compact_samples.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

// Heap calls of the library's code: malloc, calloc and realloc are wrapped at
// link time (--wrap), operator new is replaced here.
std::atomic<uint64_t> gHeapCalls{0};
extern "C" void* __real_malloc(size_t);
extern "C" void* __real_calloc(size_t, size_t);
extern "C" void* __real_realloc(void*, size_t);
extern "C" void* __wrap_malloc(size_t n) {
  ++gHeapCalls;
  return __real_malloc(n);
}
extern "C" void* __wrap_calloc(size_t n, size_t m) {
  ++gHeapCalls;
  return __real_calloc(n, m);
}
extern "C" void* __wrap_realloc(void* p, size_t n) {
  ++gHeapCalls;
  return __real_realloc(p, n);
}
void* operator new(size_t n) {
  ++gHeapCalls;
  void* p = __real_malloc(n == 0 ? 1 : n);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}
// The replaced operator new takes its block from malloc, so free returns it;
// GCC cannot see that pairing across the replacement.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using namespace yadapter;

YHResult DropSample(PWINBIO_PIPELINE, WINBIO_BIR*, size_t, uint8_t, uint32_t*) { return Y_HR_S_OK; }

std::vector<uint8_t> DefaultKeys() {
  std::vector<uint8_t> keys(16);
  const char* hex = AdapterDefaultChannelKeys();
  for (size_t i = 0; i < 16; ++i) keys[i] = static_cast<uint8_t>(std::strtoul(std::string(hex + 2 * i, 2).c_str(), nullptr, 16));
  return keys;
}

struct Rig {
  Rig() : keys(DefaultKeys()), sim(keys.data(), 256) {
    sim.SetFingerAlwaysPresent(true);
    engine.AcceptSampleData = DropSample;
    pipeline.SensorHandle = sim.Handle();
    pipeline.EngineInterface = &engine;
    SensorAdapterAttach(&pipeline);
  }
  ~Rig() { SensorAdapterDetach(&pipeline); }
  bool Capture() {
    YOverlapped* pOverlapped = nullptr;
    uint32_t reject = 0;
    if (SensorAdapterStartCapture(&pipeline, WINBIO_PURPOSE_VERIFY, &pOverlapped) != Y_HR_S_OK) return false;
    YPlatformWaitForSingleObject(pOverlapped->hEvent, Y_PLATFORM_INFINITE);
    return SensorAdapterFinishCapture(&pipeline, &reject) == Y_HR_S_OK &&
           SensorAdapterPushDataToEngine(&pipeline, WINBIO_PURPOSE_VERIFY, 0, &reject) == Y_HR_S_OK;
  }
  std::vector<uint8_t> keys;
  ysim::SensorSimulator sim;
  WINBIO_ENGINE_INTERFACE engine{};
  WINBIO_PIPELINE pipeline{};
};

void BM_CaptureThroughTheSimulator(benchmark::State& state) {
  Rig rig;
  rig.Capture();  // the first capture agrees the channel
  uint64_t calls = 0;
  for (auto _ : state) {
    uint64_t before = gHeapCalls.load();
    if (!rig.Capture()) state.SkipWithError("capture failed");
    calls += gHeapCalls.load() - before;
  }
  state.counters["heap_calls_per_capture"] = benchmark::Counter(static_cast<double>(calls) / state.iterations());
}
BENCHMARK(BM_CaptureThroughTheSimulator)->Unit(benchmark::kMicrosecond);

void BM_SampleRecordMemcpy(benchmark::State& state) {
  std::vector<uint8_t> a(92381, 7), b(92381);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), a.size());
    benchmark::DoNotOptimize(b.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 92381);
}
BENCHMARK(BM_SampleRecordMemcpy)->Unit(benchmark::kMicrosecond);

void BM_FrameUnscramble(benchmark::State& state) {
  SecureChannel channel{};
  channel.Container = RecordContainerCreate();
  uint8_t key[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  RecordContainerPut(channel.Container, ChannelRecordImageKey, key, 8, 1);
  channel.Flags = static_cast<uint32_t>(state.range(0));
  std::vector<uint8_t> frame(kWideFrameBytes, 0x5A);
  for (auto _ : state) {
    FrameUnscramble(&channel, frame.data(), 256, 180);
    benchmark::DoNotOptimize(frame.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kWideFrameBytes);
  state.SetLabel(state.range(0) != 0 ? "block" : "interleaved");
  RecordContainerFree(channel.Container);
}
BENCHMARK(BM_FrameUnscramble)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_ByteXorOverAFrame(benchmark::State& state) {
  std::vector<uint8_t> frame(kWideFrameBytes, 0x5A);
  uint8_t key[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  for (auto _ : state) {
    for (size_t i = 0; i < frame.size(); ++i) frame[i] ^= key[i & 7];
    benchmark::DoNotOptimize(frame.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kWideFrameBytes);
}
BENCHMARK(BM_ByteXorOverAFrame)->Unit(benchmark::kMicrosecond);

void BM_SecureChannelEstablish(benchmark::State& state) {
  Rig rig;
  SecureChannel* pChannel = nullptr;
  for (auto _ : state) SecureChannelEstablish(&pChannel, rig.sim.Handle());
  SecureChannelClose(&pChannel, rig.sim.Handle());
}
BENCHMARK(BM_SecureChannelEstablish)->Unit(benchmark::kMicrosecond);

RecordContainer* TrailerContainer() {
  RecordContainer* pContainer = RecordContainerCreate();
  uint8_t key[8] = {9, 8, 7, 6, 5, 4, 3, 2};
  uint32_t mode = 1;
  RecordContainerPut(pContainer, ChannelRecordScrambleMode, &mode, 4, 1);
  RecordContainerPut(pContainer, ChannelRecordImageKey, key, 8, 1);
  return pContainer;
}

void BM_TrailerContainerSerialize(benchmark::State& state) {
  RecordContainer* pContainer = TrailerContainer();
  for (auto _ : state) {
    uint64_t size = 0;
    uint8_t* pBlob = RecordContainerSerialize(pContainer, &size);
    WipeAndFree(pBlob, static_cast<size_t>(size));
  }
  RecordContainerFree(pContainer);
}
BENCHMARK(BM_TrailerContainerSerialize)->Unit(benchmark::kMicrosecond);

void BM_TrailerContainerParse(benchmark::State& state) {
  RecordContainer* pContainer = TrailerContainer();
  uint64_t size = 0;
  uint8_t* pBlob = RecordContainerSerialize(pContainer, &size);
  for (auto _ : state) RecordContainerFree(RecordContainerParse(pBlob, size));
  WipeAndFree(pBlob, static_cast<size_t>(size));
  RecordContainerFree(pContainer);
}
BENCHMARK(BM_TrailerContainerParse)->Unit(benchmark::kMicrosecond);

void BM_DesBlock(benchmark::State& state) {
  uint8_t key[8] = {0x13, 0x34, 0x57, 0x79, 0x9B, 0xBC, 0xDF, 0xF1};
  DesKeySchedule schedule;
  DesBuildKeySchedule(&schedule, key, 8);
  uint8_t block[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  for (auto _ : state) {
    DesCryptBlock(&schedule, block, 1, block);
    benchmark::DoNotOptimize(block);
  }
}
BENCHMARK(BM_DesBlock);

// ---- The template merge ----------------------------------------------------------

// One impression of the synthetic set's peer minutiae as a compact template.
CompactTemplate* MergeSample(int impression) {
  return ycompacttest::CompactTemplateFromXyt(std::string(Y_BENCH_DATA_DIR) + "/fingerprints/synthetic-10x8-peer/",
                                              "101_" + std::to_string(impression) + ".xyt");
}

// TemplateMerge of impressions 1-3 of one finger, as enrollment commits them.
void BM_TemplateMergeOfThreeSamples(benchmark::State& state) {
  CompactTemplate* samples[3] = {MergeSample(1), MergeSample(2), MergeSample(3)};
  if (samples[0] == nullptr || samples[1] == nullptr || samples[2] == nullptr) {
    state.SkipWithError("the synthetic set's minutiae cannot be read");
  }
  int32_t threshold = 0;
  TemplateMergeDefaultThreshold(&threshold);
  const uint64_t heapBefore = gHeapCalls.load();
  for (auto _ : state) {
    if (samples[2] == nullptr) break;
    CompactTemplate* merged = nullptr;
    if (TemplateMerge(samples, 3, &threshold, &merged) != 0) {
      state.SkipWithError("the merge failed");
      break;
    }
    benchmark::DoNotOptimize(merged);
    CompactTemplateFree(merged);
  }
  state.counters["heap_calls"] = benchmark::Counter(static_cast<double>(gHeapCalls.load() - heapBefore),
                                                    benchmark::Counter::kAvgIterations);
  for (CompactTemplate* t : samples) CompactTemplateFree(t);
}
BENCHMARK(BM_TemplateMergeOfThreeSamples)->Unit(benchmark::kMicrosecond);

}  // namespace
