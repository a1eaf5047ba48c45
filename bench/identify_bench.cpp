// Speed of identification through the public matcher: one probe started
// once and N stored gallery buffers (the synthetic records repeated) scored
// with YMIdentifyNextEx, beside the matching core's YFMatchRecords on the
// same buffers in the same run; one YMVerifyExFromBuffer per call (which
// prepares its probe every time); and the stored matching details written
// and read back.  Gallery records per second are reported as items.
#include "biometrics/matching/matching_internal.h"
#include "bench/synthetic_records.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

using Bytes = std::vector<YUInt8>;

// The 80 synthetic records in version 2.
const std::vector<Bytes>& Synthetic() {
  static std::vector<Bytes> records;
  if (!records.empty()) return records;
  records = ybench::SyntheticRecords(0, INT32_MAX);
  return records;
}

// N gallery buffers of their own, the synthetic records repeated.
std::vector<Bytes> Gallery(YInt32 n) {
  const std::vector<Bytes>& records = Synthetic();
  std::vector<Bytes> gallery;
  if (records.empty()) return gallery;
  for (YInt32 i = 0; i < n; ++i) gallery.push_back(records[static_cast<size_t>(i) % records.size()]);
  return gallery;
}

HYObject NewMatcher() {
  HYObject hMatcher = nullptr;
  YMCreate(&hMatcher);
  return hMatcher;
}

// Arguments: gallery size, details (0 or 1).
void BM_Identify1N(benchmark::State& state) {
  std::vector<Bytes> gallery = Gallery(static_cast<YInt32>(state.range(0)));
  bool details = state.range(1) != 0;
  HYObject hMatcher = NewMatcher();
  const Bytes& probe = Synthetic()[0];
  HYMatchingDetails hDetails = nullptr;
  if (gallery.empty() ||
      Y_FAILED(YMIdentifyStartEx(hMatcher, probe.data(), probe.size(), details ? &hDetails : nullptr))) {
    state.SkipWithError("cannot start");
    return;
  }
  YInt64 sum = 0;
  for (auto _ : state) {
    for (const Bytes& g : gallery) {
      YInt32 score = 0;
      if (Y_FAILED(YMIdentifyNextEx(hMatcher, g.data(), g.size(), hDetails, &score))) {
        state.SkipWithError("cannot score");
        break;
      }
      sum += score;
    }
  }
  benchmark::DoNotOptimize(sum);
  YMIdentifyEnd(hMatcher);
  if (hDetails != nullptr) YObjectUnref(hDetails);
  YObjectUnref(hMatcher);
  state.SetItemsProcessed(state.iterations() * static_cast<YInt64>(gallery.size()));
}
BENCHMARK(BM_Identify1N)->Args({1000, 0})->Args({10000, 0})->Args({10000, 1})->Unit(benchmark::kMillisecond);
// One gallery record, for the allocation count of a start and one scoring.
BENCHMARK(BM_Identify1N)->Args({1, 1})->Iterations(1);

// The core on the same buffers: one prepared probe, YFMatchRecords each.
void BM_Core1N(benchmark::State& state) {
  std::vector<Bytes> gallery = Gallery(static_cast<YInt32>(state.range(0)));
  YBoolean fill = state.range(1) != 0 ? Y_TRUE : Y_FALSE;
  HYObject hMatcher = NewMatcher();
  YFMatchCoreParams params = YMatcherOfUnchecked(hMatcher)->fingers.Params;
  YUInt8 rotation = YMatcherOfUnchecked(hMatcher)->fingers.MaximalRotation;
  YObjectUnref(hMatcher);
  const Bytes& probe = Synthetic()[0];
  YFMatchData* pData = nullptr;
  if (gallery.empty() || Y_FAILED(YFMatchCreateData(Y_FALSE, &params, &pData)) ||
      Y_FAILED(YFMatchPrepareProbe(pData, Y_FALSE, probe.data(), probe.size(), &params, nullptr))) {
    state.SkipWithError("cannot prepare");
    return;
  }
  YInt64 sum = 0;
  for (auto _ : state) {
    for (const Bytes& g : gallery) {
      if (Y_FAILED(YFMatchRecords(pData, Y_FALSE, g.data(), g.size(), &params, rotation, fill))) {
        state.SkipWithError("cannot match");
        break;
      }
      sum += YMatchingDetailsBaseOfUnchecked(pData->hDetails)->score;
    }
  }
  benchmark::DoNotOptimize(sum);
  YFMatchFreeData(pData);
  state.SetItemsProcessed(state.iterations() * static_cast<YInt64>(gallery.size()));
}
BENCHMARK(BM_Core1N)->Args({1000, 0})->Args({10000, 0})->Args({10000, 1})->Unit(benchmark::kMillisecond);

// Verification of two buffers per call: the probe is prepared every time.
void BM_VerifyExFromBuffer(benchmark::State& state) {
  HYObject hMatcher = NewMatcher();
  Bytes probe = Synthetic()[0], gallery = Synthetic()[1];
  HYObject hProbe = nullptr, hGallery = nullptr;
  YBufferCreateFromPtr(probe.data(), probe.size(), Y_FALSE, &hProbe);
  YBufferCreateFromPtr(gallery.data(), gallery.size(), Y_FALSE, &hGallery);
  for (auto _ : state) {
    HYMatchingDetails hDetails = nullptr;
    YInt32 score = 0;
    if (Y_FAILED(YMVerifyExFromBuffer(hMatcher, hProbe, hGallery, &hDetails, &score))) {
      state.SkipWithError("cannot verify");
      break;
    }
    benchmark::DoNotOptimize(score);
    YObjectUnref(hDetails);
  }
  YObjectUnref(hProbe);
  YObjectUnref(hGallery);
  YObjectUnref(hMatcher);
}
BENCHMARK(BM_VerifyExFromBuffer)->Unit(benchmark::kMicrosecond);

// The details of one genuine verification (two pairs of finger records).
HYMatchingDetails RealDetails() {
  HYObject hMatcher = NewMatcher();
  const std::vector<Bytes>& r = Synthetic();
  auto list = [](const Bytes& a, const Bytes& b) {
    const void* records[2] = {a.data(), b.data()};
    YSizeType sizes[2] = {a.size(), b.size()};
    YSizeType size = 0;
    YFTemplateCalculateSize(Y_FALSE, 2, sizes, &size);
    Bytes bytes(size);
    YFTemplateWriteRecords(Y_FALSE, 2, records, sizes, bytes.data(), bytes.size(), &size);
    return bytes;
  };
  Bytes probe = list(r[0], r[8]), gallery = list(r[1], r[9]);
  HYMatchingDetails hDetails = nullptr;
  YInt32 score = 0;
  YMVerifyEx(hMatcher, probe.data(), probe.size(), gallery.data(), gallery.size(), &hDetails, &score);
  YObjectUnref(hMatcher);
  return hDetails;
}

void BM_DetailsWrite(benchmark::State& state) {
  HYMatchingDetails hDetails = RealDetails();
  YSizeType bytes = 0;
  for (auto _ : state) {
    void* pBlock = nullptr;
    if (Y_FAILED(YMatchingDetailsSaveToAllocatedMemory(hDetails, 0, &pBlock, &bytes))) {
      state.SkipWithError("cannot write");
      break;
    }
    YMemoryFree(pBlock);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  YObjectUnref(hDetails);
}
BENCHMARK(BM_DetailsWrite)->Unit(benchmark::kMicrosecond);

void BM_DetailsRead(benchmark::State& state) {
  HYMatchingDetails hDetails = RealDetails();
  void* pBlock = nullptr;
  YSizeType size = 0;
  YMatchingDetailsSaveToAllocatedMemory(hDetails, 0, &pBlock, &size);
  YObjectUnref(hDetails);
  for (auto _ : state) {
    HYMatchingDetails hRead = nullptr;
    if (Y_FAILED(YMatchingDetailsCreateFromMemory(pBlock, size, 0, nullptr, &hRead))) {
      state.SkipWithError("cannot read");
      break;
    }
    YObjectUnref(hRead);
  }
  state.counters["bytes"] = static_cast<double>(size);
  YMemoryFree(pBlock);
}
BENCHMARK(BM_DetailsRead)->Unit(benchmark::kMicrosecond);

}  // namespace
