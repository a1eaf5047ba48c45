// Benchmarks of the core's hot paths: allocation and list appends.
#include "core/core.h"

#include <benchmark/benchmark.h>

static void BM_MemoryAllocateFree(benchmark::State& state) {
  const YSizeType size = static_cast<YSizeType>(state.range(0));
  for (auto _ : state) {
    void* p = nullptr;
    benchmark::DoNotOptimize(YMemoryAllocate(size, &p));
    YMemoryFree(p);
  }
}
BENCHMARK(BM_MemoryAllocateFree)->Arg(16)->Arg(4096);

static void BM_MemoryAllocateAlignedFree(benchmark::State& state) {
  const YSizeType size = static_cast<YSizeType>(state.range(0));
  for (auto _ : state) {
    void* p = nullptr;
    benchmark::DoNotOptimize(YMemoryAllocateAligned(size, 64, 0, &p));
    YMemoryFreeAligned(p);
  }
}
BENCHMARK(BM_MemoryAllocateAlignedFree)->Arg(16)->Arg(4096);
