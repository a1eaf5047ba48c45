// The adapter's costs: one capture through the simulated sensor without a
// finger wait (StartCapture, FinishCapture, PushDataToEngine into a
// recording engine) beside a memcpy of the sample record, FrameUnscramble
// beside a plain byte-xor over the frame, a channel set-up, serialising and
// parsing the trailer's container, one DES block, and heap calls per capture;
// the merge of three enrollment samples; the commit of an enrollment of three
// samples beside one extraction.
// The engine on the road of real fingerprints: accept and verify, an
// identification over 100 templates, beside one extraction, the matcher's
// 100 scorings, one pair in both matchers and the frame-to-image step; the
// sensor frame made from an image's pixels.
#include "adapter/adapter_private.h"
#include "adapter/compact_template.h"
#include "bench/bench_data.h"
#include "biometrics/extractor.h"
#include "biometrics/matcher.h"
#include "core/types.h"
#include "media/image.h"
#include "platform/platform.h"
#include "tools/sensor_sim/frame_source.h"
#include "tools/sensor_sim/gray_bmp.h"
#include "tools/sensor_sim/sensor_sim.h"
#include "tools/service_host/pipeline.h"
#include "tools/service_host/road.h"
#include "tools/service_host/memory_storage.h"
#include "adapter/tests/compact_samples.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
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
extern "C" void* __wrap_malloc(size_t n);
extern "C" void* __wrap_calloc(size_t n, size_t m);
extern "C" void* __wrap_realloc(void* p, size_t n);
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
// Every form of operator new is replaced, so that each block the replaced
// operator delete frees came from malloc (a nothrow or array new left to the
// runtime would pair its block with this delete).
void* operator new(size_t n, const std::nothrow_t&) noexcept {
  ++gHeapCalls;
  return __real_malloc(n == 0 ? 1 : n);
}
void* operator new(size_t n) {
  void* p = operator new(n, std::nothrow);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}
void* operator new[](size_t n) { return operator new(n); }
void* operator new[](size_t n, const std::nothrow_t& tag) noexcept { return operator new(n, tag); }
// The replaced operator new takes its block from malloc, so free returns it;
// GCC cannot see that pairing across the replacement.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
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
  Rig() : keys(DefaultKeys()), sim(keys.data(), kWideWidth) {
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
    FrameUnscramble(&channel, frame.data(), kWideWidth, kFrameHeight);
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

// ---- The engine on the road of a sample ---------------------------------------------
// Frames of the synthetic set captured by the simulated sensor, the engine
// table with the in-memory storage, the library's extractor and matcher.

std::vector<std::vector<uint8_t>> gCaptured;
YHResult KeepSample(PWINBIO_PIPELINE, WINBIO_BIR* pSample, size_t size, uint8_t, uint32_t*) {
  const auto* p = reinterpret_cast<const uint8_t*>(pSample);
  gCaptured.emplace_back(p, p + size);
  return Y_HR_S_OK;
}

std::vector<uint8_t> Frame(int finger, int impression, uint32_t width = kWideWidth) {
  return yhost::SyntheticFrame(Y_BENCH_DATA_DIR, finger, impression, width);
}

// An engine pipeline over the in-memory storage, and sample records of
// frames captured through the sensor half.
struct EngineRig {
  EngineRig() {
    engineLine.EngineHandle = Y_PLATFORM_INVALID_HANDLE_VALUE;
    engineLine.EngineInterface = &kEngineInterface;
    storage.AttachTo(&engineLine);
    EngineAdapterAttach(&engineLine);
  }
  ~EngineRig() { EngineAdapterDetach(&engineLine); }
  std::vector<uint8_t> SampleOf(const std::vector<uint8_t>& frame) {
    Rig rig;
    rig.engine.AcceptSampleData = KeepSample;
    rig.sim.SetFinger(frame);
    rig.sim.SetBackground(std::vector<uint8_t>(frame.size(), 255));
    gCaptured.clear();
    rig.Capture();
    return gCaptured.empty() ? std::vector<uint8_t>() : gCaptured.back();
  }
  // false when the frame gives no template.
  bool Enroll(uint32_t id, const std::vector<uint8_t>& frame, uint32_t width = kWideWidth) {
    yhost::StoredRecord record{};
    record.identity = yhost::GuidIdentity(id);
    record.subFactor = 1;
    record.templateBlob = yhost::EnrolledTemplateOf(frame, width);
    if (record.templateBlob.empty()) return false;
    StoredTemplateScramble(record.templateBlob.data(), record.templateBlob.size(), AdapterVendorFormat);
    storage.records.push_back(record);
    return true;
  }
  YHResult Accept(std::vector<uint8_t>& sample) {
    uint32_t reject = 0;
    return EngineAdapterAcceptSampleData(&engineLine, reinterpret_cast<WINBIO_BIR*>(sample.data()), sample.size(),
                                         WINBIO_PURPOSE_VERIFY, &reject);
  }
  YHResult Verify(uint32_t id) {
    WINBIO_IDENTITY identity = yhost::GuidIdentity(id);
    YServiceBoolean match = 0;
    uint8_t *pPayload = nullptr, *pHash = nullptr;
    size_t payloadSize = 0, hashSize = 0;
    uint32_t reject = 0;
    return EngineAdapterVerifyFeatureSet(&engineLine, &identity, 1, &match, &pPayload, &payloadSize, &pHash, &hashSize,
                                         &reject);
  }
  YHResult Identify(WINBIO_IDENTITY* pIdentity) {
    uint8_t subFactor = 0;
    uint8_t *pPayload = nullptr, *pHash = nullptr;
    size_t payloadSize = 0, hashSize = 0;
    uint32_t reject = 0;
    return EngineAdapterIdentifyFeatureSet(&engineLine, pIdentity, &subFactor, &pPayload, &payloadSize, &pHash,
                                           &hashSize, &reject);
  }
  WINBIO_PIPELINE engineLine{};
  yhost::MemoryStorage storage;
};

// The probe finger (enrolled with impression 1; impressions 2 and 8, which
// score 272 and 232 against it, alternate as samples).
constexpr int kBenchFinger = 102;

// Accept and verify through the engine table, alternating two impressions
// of the enrolled finger: every accept runs the whole anti-replay check and
// passes, and the engine extracts twice (accept, verify) per round.
void BM_EngineAcceptAndVerify(benchmark::State& state) {
  EngineRig rig;
  rig.Enroll(1, Frame(kBenchFinger, 1));
  std::vector<uint8_t> samples[2] = {rig.SampleOf(Frame(kBenchFinger, 2)), rig.SampleOf(Frame(kBenchFinger, 8))};
  size_t round = 0;
  for (auto _ : state) {
    if (rig.Accept(samples[round++ & 1]) != Y_HR_S_OK || rig.Verify(1) != Y_HR_S_OK) {
      state.SkipWithError("accept or verify failed");
      break;
    }
  }
}
BENCHMARK(BM_EngineAcceptAndVerify)->Unit(benchmark::kMillisecond);

// The 99 other templates of an identification: the impressions of the
// other nine fingers that give a template, as wide frames, then as narrow
// frames until there are 99.
void EnrollGallery(EngineRig* pRig) {
  uint32_t id = 100;
  for (uint32_t width : {256u, 180u}) {
    for (int finger = 101; finger <= 110; ++finger) {
      if (finger == kBenchFinger) continue;
      for (int impression = 1; impression <= 8 && pRig->storage.records.size() < 99; ++impression)
        pRig->Enroll(id++, Frame(finger, impression, width), width);
    }
  }
}

// Identification over 100 stored templates, the probe's own last.
void BM_EngineIdentify100(benchmark::State& state) {
  EngineRig rig;
  EnrollGallery(&rig);
  rig.Enroll(1, Frame(kBenchFinger, 1));
  std::vector<uint8_t> sample = rig.SampleOf(Frame(kBenchFinger, 2));
  rig.Accept(sample);
  for (auto _ : state) {
    WINBIO_IDENTITY identity{};
    if (rig.Identify(&identity) != Y_HR_S_OK || !yhost::IdentitiesEqual(identity, yhost::GuidIdentity(1))) {
      state.SkipWithError("the probe's finger was not identified");
      break;
    }
  }
  state.counters["templates"] = static_cast<double>(rig.storage.records.size() - 1);
}
BENCHMARK(BM_EngineIdentify100)->Unit(benchmark::kMillisecond);

// One extraction as the engine makes it (extractor created and released);
// the image is made afresh each time since the extractor writes into it.
void BM_EngineYfeExtract(benchmark::State& state) {
  std::vector<uint8_t> frame = Frame(kBenchFinger, 2);
  for (auto _ : state) {
    state.PauseTiming();
    HYObject hImage =
        yhost::GrayImage(frame.data(), kWideWidth, kFrameHeight, static_cast<float>(ysensor::kFrameResolutionPpi));
    state.ResumeTiming();
    HYFExtractor hExtractor = nullptr;
    HYFRecord hRecord = nullptr;
    YfeExtractionStatus status = 0;
    if (Y_FAILED(YfeCreate(&hExtractor)) || Y_FAILED(YfeExtract(hExtractor, hImage, 0, 0, &status, &hRecord)) ||
        status != yfeesTemplateCreated) {
      state.SkipWithError("extraction failed");
    }
    if (hRecord != nullptr) YObjectUnref(hRecord);
    if (hExtractor != nullptr) YObjectUnref(hExtractor);
    state.PauseTiming();
    YObjectUnref(hImage);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_EngineYfeExtract)->Unit(benchmark::kMillisecond);

// The engine's whole extraction of a held sample: unscrambling, the RGB
// image pixel by pixel, grayscale, the extractor and the stored form.
void BM_EngineExtractSample(benchmark::State& state) {
  EngineRig rig;
  std::vector<uint8_t> sample = rig.SampleOf(Frame(kBenchFinger, 2));
  rig.Accept(sample);
  auto* pContext = static_cast<EngineContext*>(rig.engineLine.EngineContext);
  for (auto _ : state) {
    void* hStored = nullptr;
    if (EngineExtractSample(pContext, &hStored) != SampleExtraction::Usable) state.SkipWithError("not usable");
    ReleaseStoredForm(hStored);
  }
}
BENCHMARK(BM_EngineExtractSample)->Unit(benchmark::kMillisecond);

// The matcher alone over the same 100 unscrambled templates: one started
// identification, 100 scorings per round.
void BM_EngineIdentifyNext100(benchmark::State& state) {
  EngineRig rig;
  EnrollGallery(&rig);
  rig.Enroll(1, Frame(kBenchFinger, 1));
  std::vector<HYObject> gallery;
  for (auto& record : rig.storage.records) {
    StoredTemplateScramble(record.templateBlob.data(), record.templateBlob.size(), AdapterVendorFormat);
    HYObject hBuffer = nullptr;
    YBufferCreateFromPtr(record.templateBlob.data(), record.templateBlob.size(), 0, &hBuffer);
    gallery.push_back(hBuffer);
  }
  std::vector<uint8_t> probe = yhost::ExtractedStoredForm(Frame(kBenchFinger, 2), kWideWidth);
  HYObject hProbe = nullptr;
  YBufferCreateFromPtr(probe.data(), probe.size(), 0, &hProbe);
  HYMatcher hMatcher = nullptr;
  HYMatchingDetails hDetails = nullptr;
  YMCreate(&hMatcher);
  if (Y_FAILED(YMIdentifyStartExFromBuffer(hMatcher, hProbe, &hDetails))) state.SkipWithError("no identification");
  YInt32 last = 0;
  for (auto _ : state) {
    for (HYObject hGallery : gallery) YMIdentifyNextExFromBuffer(hMatcher, hGallery, hDetails, &last);
  }
  state.counters["own_score"] = last;
  YMIdentifyEnd(hMatcher);
  if (hDetails != nullptr) YObjectUnref(hDetails);
  YObjectUnref(hMatcher);
  YObjectUnref(hProbe);
  for (HYObject h : gallery) YObjectUnref(h);
}
BENCHMARK(BM_EngineIdentifyNext100)->Unit(benchmark::kMillisecond);

// One pair of records scored by the library's matcher and by the compact
// matcher: the probe's stored form against its enrolled template.
void BM_PairYMVerifyExFromBuffer(benchmark::State& state) {
  std::vector<uint8_t> probe = yhost::ExtractedStoredForm(Frame(kBenchFinger, 2), kWideWidth);
  std::vector<uint8_t> enrolled = yhost::EnrolledTemplateOf(Frame(kBenchFinger, 1), kWideWidth);
  HYObject hA = nullptr, hB = nullptr;
  YBufferCreateFromPtr(probe.data(), probe.size(), 0, &hA);
  YBufferCreateFromPtr(enrolled.data(), enrolled.size(), 0, &hB);
  HYMatcher hMatcher = nullptr;
  YMCreate(&hMatcher);
  YInt32 score = 0;
  for (auto _ : state) YMVerifyExFromBuffer(hMatcher, hA, hB, nullptr, &score);
  state.counters["score"] = score;
  YObjectUnref(hMatcher);
  YObjectUnref(hA);
  YObjectUnref(hB);
}
BENCHMARK(BM_PairYMVerifyExFromBuffer)->Unit(benchmark::kMicrosecond);

void BM_PairTemplateMatchPair(benchmark::State& state) {
  std::vector<uint8_t> probe = yhost::ExtractedStoredForm(Frame(kBenchFinger, 2), kWideWidth);
  std::vector<uint8_t> enrolled = yhost::EnrolledTemplateOf(Frame(kBenchFinger, 1), kWideWidth);
  CompactTemplate *pA = nullptr, *pB = nullptr;
  if (CompactTemplateReadYfr(probe.data(), probe.size(), &pA) != 0 ||
      CompactTemplateReadYfr(enrolled.data(), enrolled.size(), &pB) != 0)
    state.SkipWithError("unreadable records");
  TemplateMatchOptions options{};
  TemplateMatchOptionsInit(&options);
  int32_t score = 0;
  for (auto _ : state) {
    // The neighbour tables are built once per template and kept.
    if (pA != nullptr && pB != nullptr) TemplateMatchPair(&options, pA, pB, &score);
  }
  state.counters["score"] = score;
  CompactTemplateFree(pA);
  CompactTemplateFree(pB);
}
BENCHMARK(BM_PairTemplateMatchPair)->Unit(benchmark::kMicrosecond);

// The engine's frame-to-image step: 46,080 pixels set one by one.
void BM_SampleFrameToImage(benchmark::State& state) {
  std::vector<uint8_t> frame = Frame(kBenchFinger, 2);
  WINBIO_BDB_ANSI_381_RECORD header{};
  header.HorizontalLineLength = kWideWidth;
  header.VerticalLineLength = kFrameHeight;
  EngineContext context{};
  context.RecordHeader = &header;
  HYObject hImage = nullptr;
  YImageCreate(ypfRgb8U, kWideWidth, kFrameHeight, 0, 0, &hImage);
  for (auto _ : state) {
    if (SampleFrameToImage(&context, frame.data(), hImage) != Y_HR_S_OK) state.SkipWithError("frame to image");
  }
  YObjectUnref(hImage);
}
BENCHMARK(BM_SampleFrameToImage)->Unit(benchmark::kMillisecond);

// The sensor frame of an image file's pixels, as the host makes it: 102_5 of
// the synthetic set (288 x 384 at 500 ppi) resampled to 385 ppi, the 256 x
// 180 window.
void BM_FrameFromImage(benchmark::State& state) {
  ysim::GrayBmp bmp;
  std::string error;
  if (!ysim::ReadGrayBmp(std::string(Y_BENCH_DATA_DIR) + "/fingerprints/synthetic-10x8/102_5.bmp", &bmp, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) {
    std::vector<uint8_t> frame = ysim::FrameFromImage(bmp.pixels.data(), static_cast<uint32_t>(bmp.width),
                                                      static_cast<uint32_t>(bmp.height), 500.0, kWideWidth, 255);
    benchmark::DoNotOptimize(frame.data());
  }
}
BENCHMARK(BM_FrameFromImage)->Unit(benchmark::kMicrosecond);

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

// A whole verification on the service host's road, over the linked tables:
// the engine's ClearContext, a capture without a finger wait (reference
// frame, finger frame), PushDataToEngine with the accept, and the
// verification, alternating the same two impressions as
// BM_EngineAcceptAndVerify, beside which it is read.
void BM_HostRoadVerification(benchmark::State& state) {
  yhost::LoadedAdapter linked;
  linked.sensor = &kSensorInterface;
  linked.engine = &kEngineInterface;
  linked.device = {YPlatformDeviceRegister, YPlatformDeviceUnregister, YPlatformDeviceComplete};
  linked.wait = YPlatformWaitForSingleObject;
  yhost::MemoryStorage storage;
  std::vector<uint8_t> blob = yhost::EnrolledTemplateOf(Frame(kBenchFinger, 1), kWideWidth);
  StoredTemplateScramble(blob.data(), blob.size(), AdapterVendorFormat);
  storage.records.push_back(yhost::StoredRecord{yhost::GuidIdentity(1), 1, blob, {}});
  yhost::ServicePipeline pipeline(linked, &storage);
  std::string error;
  if (!pipeline.Attach(kWideWidth, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::vector<uint8_t> frames[2] = {Frame(kBenchFinger, 2), Frame(kBenchFinger, 8)};
  size_t round = 0;
  for (auto _ : state) {
    if (!yhost::VerifyFrame(&pipeline, frames[round++ & 1], yhost::GuidIdentity(1), 1).match) {
      state.SkipWithError("no match");
      break;
    }
  }
}
BENCHMARK(BM_HostRoadVerification)->Unit(benchmark::kMillisecond);

// ---- Enrollment ------------------------------------------------------------------

// CommitEnrollment of three samples of one finger (impressions 1-3 through
// the sensor half and the library's extractor), beside one extraction as
// the engine makes it, timed in the same run.  The storage's AddRecord
// answers a failure, so that the samples stay for the next round: each
// round merges, writes, scrambles and hands the record over in full.
void BM_EnrollmentCommitOfThreeSamples(benchmark::State& state) {
  EngineRig rig;
  if (EngineAdapterCreateEnrollment(&rig.engineLine) != Y_HR_S_OK) state.SkipWithError("no enrollment");
  for (int impression = 1; impression <= 3; ++impression) {
    std::vector<uint8_t> sample = rig.SampleOf(Frame(kBenchFinger, impression));
    uint32_t reject = 0;
    if (EngineAdapterAcceptSampleData(&rig.engineLine, reinterpret_cast<WINBIO_BIR*>(sample.data()), sample.size(),
                                      WINBIO_PURPOSE_ENROLL, &reject) != Y_HR_S_OK ||
        Y_FAILED(EngineAdapterUpdateEnrollment(&rig.engineLine, &reject)))
      state.SkipWithError("a sample was refused");
  }
  rig.storage.FailSlot(yhost::MemoryStorage::Slot::AddRecord, Y_HR_E_FAIL);
  WINBIO_IDENTITY identity = yhost::GuidIdentity(1);
  for (auto _ : state) {
    if (EngineAdapterCommitEnrollment(&rig.engineLine, &identity, 2, nullptr, 0) != Y_HR_E_FAIL) {
      state.SkipWithError("the commit did not reach AddRecord");
      break;
    }
  }
  // One extraction of the first impression, best of five.
  std::vector<uint8_t> frame = Frame(kBenchFinger, 1);
  double best = 0;
  for (int k = 0; k < 5; ++k) {
    HYObject hImage =
        yhost::GrayImage(frame.data(), kWideWidth, kFrameHeight, static_cast<float>(ysensor::kFrameResolutionPpi));
    HYFExtractor hExtractor = nullptr;
    HYFRecord hRecord = nullptr;
    YfeExtractionStatus status = 0;
    const auto start = std::chrono::steady_clock::now();
    if (Y_SUCCEEDED(YfeCreate(&hExtractor))) YfeExtract(hExtractor, hImage, 0, 0, &status, &hRecord);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    best = k == 0 || ms < best ? ms : best;
    if (hRecord != nullptr) YObjectUnref(hRecord);
    if (hExtractor != nullptr) YObjectUnref(hExtractor);
    YObjectUnref(hImage);
  }
  state.counters["yfe_extract_ms"] = best;
  EngineAdapterDiscardEnrollment(&rig.engineLine);
}
BENCHMARK(BM_EnrollmentCommitOfThreeSamples)->Unit(benchmark::kMillisecond);

}  // namespace
