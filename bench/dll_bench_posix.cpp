// Benchmarks of looking up an exported procedure: YDllGetProcAddressA beside
// the dynamic loader's own dlsym of the same name in the same library.
#include "core/core.h"
#include "core/types.h"

#include <benchmark/benchmark.h>

#include <dlfcn.h>

namespace {

constexpr const char* kLibrary = "libm.so.6";
constexpr const char* kProcedure = "cos";

}  // namespace

static void BM_DllGetProcAddressA(benchmark::State& state) {
  HYDll hDll = nullptr;
  if (Y_FAILED(YDllLoadA(kLibrary, &hDll))) {
    state.SkipWithError("YDllLoadA failed");
    return;
  }
  for (auto _ : state) {
    void* pAddr = nullptr;
    benchmark::DoNotOptimize(YDllGetProcAddressA(hDll, kProcedure, &pAddr));
    benchmark::DoNotOptimize(pAddr);
  }
  YObjectUnref(reinterpret_cast<HYObject>(hDll));
}
BENCHMARK(BM_DllGetProcAddressA);

static void BM_Dlsym(benchmark::State& state) {
  void* handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    state.SkipWithError("dlopen failed");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(dlsym(handle, kProcedure));
  dlclose(handle);
}
BENCHMARK(BM_Dlsym);
