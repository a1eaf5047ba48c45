// Benchmarks of the core's hot paths: allocation, list appends, counting
// object references (beside a bare atomic pair and a std::shared_ptr copy)
// and a registered type's type function.
#include "core/core.h"
#include "core/kit/checks.h"
#include "core/types.h"
#include "core/types/types_private.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>

// Each iteration times one allocate and free pair. The block size in bytes comes from range(0), so
// 16 and 4096 are reported as separate runs.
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
    // Blocks from the aligned allocator go back through its own free function, not YMemoryFree.
    YMemoryFreeAligned(p);
  }
}
BENCHMARK(BM_MemoryAllocateAlignedFree)->Arg(16)->Arg(4096);

// ---- Objects and types -------------------------------------------------------------

namespace {

// The bench type adds no fields: size equals baseSize and instanceSize equals baseInstanceSize, so
// its objects are plain YObject_ instances.
constexpr YObjectTypeRecord MakeBenchRecord() {
  YObjectTypeRecord record{};
  record.common.moduleOf = YCoreModuleOf;
  record.common.baseTypeOf = YObjectTypeOf;
  record.common.baseSize = sizeof(YObjectTypeRecord);
  record.common.size = sizeof(YObjectTypeRecord);
  record.common.baseInstanceSize = sizeof(YObject_);
  record.common.instanceSize = sizeof(YObject_);
  record.common.typeCode = ytcOther;
  record.common.kind = Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT | Y_TYPE_KIND_PUBLIC;
  record.common.name = u"BenchObject";
  return record;
}
constexpr YObjectTypeRecord kBenchRecord = MakeBenchRecord();
// Null until BenchTypeOf first registers the type, then shared by both benchmarks that use it.
HYType gBenchType = nullptr;

YResult BenchDefine(HYType* ppType) noexcept {
  return ycore::TypeDefineFrom(&kBenchRecord, sizeof kBenchRecord, ppType);
}

// The type function pattern: a plain read of the variable, a reference out.
YResult BenchTypeOf(HYType* phType) noexcept {
  if (gBenchType == nullptr) Y_CHECK(YTypeRegister(BenchDefine, &gBenchType));
  return ycore::TypeRefOut(gBenchType, phType);
}

}  // namespace

// The object is created once, outside the timed loop. The reference from creation is held
// throughout, so the loop's unref never drops the last one and no destruction is timed.
static void BM_ObjectRefUnref(benchmark::State& state) {
  HYObject hObject = nullptr;
  if (Y_FAILED(YObjectCreate(BenchTypeOf, &hObject))) {
    state.SkipWithError("no object");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(YObjectRef(hObject));
    benchmark::DoNotOptimize(YObjectUnref(hObject));
  }
  YObjectUnref(hObject);
}
BENCHMARK(BM_ObjectRefUnref);

// The floor of counting: a bare atomic increment and decrement pair.
static void BM_AtomicIncrementDecrement(benchmark::State& state) {
  std::atomic<YInt32> count{1};
  for (auto _ : state) {
    // fetch_add returns the old value, so adding 1 gives the new count: 1 becomes 2 here, and the
    // next line brings it back to 1.
    benchmark::DoNotOptimize(count.fetch_add(1) + 1);
    benchmark::DoNotOptimize(count.fetch_sub(1) - 1);
  }
}
BENCHMARK(BM_AtomicIncrementDecrement);

static void BM_SharedPtrCopy(benchmark::State& state) {
  auto pointer = std::make_shared<int>(1);
  for (auto _ : state) {
    // The copy is destroyed at the end of each iteration, so an increment and a decrement are both
    // timed, while pointer keeps the int alive.
    std::shared_ptr<int> copy = pointer;
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_SharedPtrCopy);

static void BM_TypeOfRegistered(benchmark::State& state) {
  HYType hType = nullptr;
  // Calling once before the loop gets registration out of the way, so the iterations time only the
  // path where gBenchType is already set.
  if (Y_FAILED(BenchTypeOf(&hType))) {
    state.SkipWithError("no type");
    return;
  }
  YObjectUnref(ycore::TypeAsObject(hType));
  for (auto _ : state) {
    BenchTypeOf(&hType);
    benchmark::DoNotOptimize(hType);
    // Every successful BenchTypeOf call hands out a reference, which is returned here so the count
    // does not grow with the iterations.
    YObjectUnref(ycore::TypeAsObject(hType));
  }
}
BENCHMARK(BM_TypeOfRegistered);
