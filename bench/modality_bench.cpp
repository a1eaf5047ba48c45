// Speed of face matching: the SSE2 kernel on 2,268-byte subrecords against
// the table kernel and beside a plain popcount loop over 64-bit words, and
// whole face records of 4 x 4 subrecords per second through YLMatchRecords.
#include "biometrics/matching/matching_internal.h"

#include <benchmark/benchmark.h>

#include <bit>
#include <cstring>
#include <random>
#include <vector>

namespace {

using Bytes = std::vector<YUInt8>;

constexpr YSizeType kSubrecordSize = 2268;

Bytes Random(YSizeType size, YUInt32 seed) {
  std::mt19937 random(seed);
  Bytes out(size);
  for (YUInt8& b : out) b = static_cast<YUInt8>(random());
  return out;
}

// A stored face record of count random subrecords.
Bytes Face(YInt32 count, YUInt32 seed) {
  Bytes out = {'Y', 'L', 'R', 0x33, 0, 0, 0, 0, 20, 33, static_cast<YUInt8>(count), 4};
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<YUInt8>(kSubrecordSize >> (8 * i)));
  out.insert(out.end(), {0, 0, 100, 0});
  for (YInt32 k = 0; k < count; ++k) {
    Bytes s = Random(kSubrecordSize, seed + static_cast<YUInt32>(k));
    out.insert(out.end(), s.begin(), s.end());
  }
  YUInt32 total = static_cast<YUInt32>(out.size());
  for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<YUInt8>(total >> (8 * i));
  return out;
}

// Kernel: 0 table, 1 SSE2, 2 plain popcount over 64-bit words.
void BM_FaceKernel(benchmark::State& state) {
  Bytes a = Random(kSubrecordSize, 1), b = Random(kSubrecordSize, 2);
  YLMatchSseConstants* pConstants = nullptr;
  if (Y_FAILED(YMCountEqualBitsSseCreateData(&pConstants))) {
    state.SkipWithError("no constants");
    return;
  }
  YInt64 kernel = state.range(0);
  YUInt64 sum = 0;
  for (auto _ : state) {
    if (kernel == 0) {
      sum += YMCountEqualBits(a.data(), b.data(), kSubrecordSize, nullptr);
    } else if (kernel == 1) {
      sum += YMCountEqualBitsSse(a.data(), b.data(), kSubrecordSize, pConstants);
    } else {
      YUInt64 different = 0;
      for (YSizeType i = 0; i + 8 <= kSubrecordSize; i += 8) {
        YUInt64 x = 0, y = 0;
        std::memcpy(&x, a.data() + i, 8);
        std::memcpy(&y, b.data() + i, 8);
        different += static_cast<YUInt64>(std::popcount(x ^ y));
      }
      sum += 8 * (kSubrecordSize / 8) - different;
    }
    benchmark::DoNotOptimize(sum);
    benchmark::ClobberMemory();
  }
  YMCountEqualBitsSseFreeData(pConstants);
  state.SetBytesProcessed(static_cast<YInt64>(state.iterations()) * static_cast<YInt64>(kSubrecordSize));
  state.SetLabel(kernel == 0 ? "table" : kernel == 1 ? "sse2" : "popcount64");
}
BENCHMARK(BM_FaceKernel)->Arg(0)->Arg(1)->Arg(2);

// Records of 4 x 4 subrecords; argument: 1 with the no-SSE2 switch.
void BM_FaceMatchRecords(benchmark::State& state) {
  YFMatchSetSimdDisabled(state.range(0) != 0 ? Y_TRUE : Y_FALSE);
  YLMatchData* pData = nullptr;
  YResult created = YLMatchCreateData(&pData);
  YFMatchSetSimdDisabled(Y_FALSE);
  if (Y_FAILED(created)) {
    state.SkipWithError("cannot create");
    return;
  }
  HYObject hMatcher = nullptr;
  YMCreate(&hMatcher);
  YLMatchCoreParams params = YMatcherOf(hMatcher)->faces.Params;
  YObjectUnref(hMatcher);
  // A gallery close to the probe: no first pair ends the walk early.
  Bytes probe = Face(4, 10), gallery = probe;
  for (YSizeType k = 0; k < 4; ++k) {
    for (YSizeType i = 0; i < 50 * (k + 1); ++i) gallery[20 + k * kSubrecordSize + i] ^= 0xFF;
  }
  if (Y_FAILED(YLMatchLoadRecord(pData, probe.data(), probe.size(), &params, nullptr))) {
    state.SkipWithError("cannot load");
    YLMatchFreeData(pData);
    return;
  }
  for (auto _ : state) {
    if (Y_FAILED(YLMatchRecords(pData, gallery.data(), gallery.size(), &params))) {
      state.SkipWithError("cannot match");
      break;
    }
    benchmark::DoNotOptimize(pData->score);
  }
  YLMatchFreeData(pData);
  state.SetItemsProcessed(static_cast<YInt64>(state.iterations()));
  state.SetLabel(state.range(0) != 0 ? "table" : "sse2");
}
BENCHMARK(BM_FaceMatchRecords)->Arg(0)->Arg(1);

}  // namespace
