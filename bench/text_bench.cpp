// Benchmarks of text: composite formatting of typical error lines into new
// strings beside snprintf of the same lines (into a stack buffer, and with a
// heap copy of the result), the format engine alone on a builder that has
// room, and creating strings from a literal in a caller header and as heap
// copies, beside std::string and std::u16string.
#include "core/runtime/runtime_private.h"
#include "core/text.h"

#include <benchmark/benchmark.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const YInt32 kCode = -11;
void* const kAddress = reinterpret_cast<void*>(static_cast<std::uintptr_t>(0x7F3A12C04D80));

// "{S} is NULL": the shortest error line, one wide string argument.
void BM_FormatNullLineW(benchmark::State& state) {
  for (auto _ : state) {
    HYString hValue = nullptr;
    if (Y_FAILED(YStringFormatW(&hValue, u"{S} is NULL", u"pStringBuilder"))) state.SkipWithError("format failed");
    benchmark::DoNotOptimize(hValue);
    YStringUnref(hValue);
  }
}
BENCHMARK(BM_FormatNullLineW);

void BM_FormatNullLineA(benchmark::State& state) {
  for (auto _ : state) {
    HYString hValue = nullptr;
    if (Y_FAILED(YStringFormatA(&hValue, "{AS} is NULL", "pStringBuilder"))) state.SkipWithError("format failed");
    benchmark::DoNotOptimize(hValue);
    YStringUnref(hValue);
  }
}
BENCHMARK(BM_FormatNullLineA);

void BM_SnprintfNullLine(benchmark::State& state) {
  for (auto _ : state) {
    char buffer[128];
    benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%s is NULL", "pStringBuilder"));
    benchmark::DoNotOptimize(buffer);
  }
}
BENCHMARK(BM_SnprintfNullLine);

// snprintf and a heap copy of the result: what a caller does to own the text.
void BM_SnprintfNullLineHeap(benchmark::State& state) {
  for (auto _ : state) {
    char buffer[128];
    int length = std::snprintf(buffer, sizeof buffer, "%s is NULL", "pStringBuilder");
    char* pCopy = static_cast<char*>(std::malloc(static_cast<size_t>(length) + 1));
    std::memcpy(pCopy, buffer, static_cast<size_t>(length) + 1);
    benchmark::DoNotOptimize(pCopy);
    std::free(pCopy);
  }
}
BENCHMARK(BM_SnprintfNullLineHeap);

// An error line with an integer, a YString and a pointer.
void BM_FormatErrorLineA(benchmark::State& state) {
  HYString hName = nullptr;
  YStringCreateA("YStringBuilderAppendA", -1, &hName);
  for (auto _ : state) {
    HYString hValue = nullptr;
    if (Y_FAILED(YStringFormatA(&hValue, "Error {I} in {YS} at {P}", kCode, hName, kAddress))) {
      state.SkipWithError("format failed");
    }
    benchmark::DoNotOptimize(hValue);
    YStringUnref(hValue);
  }
  YStringUnref(hName);
}
BENCHMARK(BM_FormatErrorLineA);

void BM_FormatErrorLineW(benchmark::State& state) {
  HYString hName = nullptr;
  YStringCreateW(u"YStringBuilderAppendA", -1, &hName);
  for (auto _ : state) {
    HYString hValue = nullptr;
    if (Y_FAILED(YStringFormatW(&hValue, u"Error {I} in {YS} at {P}", kCode, hName, kAddress))) {
      state.SkipWithError("format failed");
    }
    benchmark::DoNotOptimize(hValue);
    YStringUnref(hValue);
  }
  YStringUnref(hName);
}
BENCHMARK(BM_FormatErrorLineW);

void BM_SnprintfErrorLine(benchmark::State& state) {
  const char* szName = "YStringBuilderAppendA";
  for (auto _ : state) {
    char buffer[128];
    benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "Error %d in %s at %016" PRIXPTR, kCode, szName,
                                           reinterpret_cast<std::uintptr_t>(kAddress)));
    benchmark::DoNotOptimize(buffer);
  }
}
BENCHMARK(BM_SnprintfErrorLine);

void BM_SnprintfErrorLineHeap(benchmark::State& state) {
  const char* szName = "YStringBuilderAppendA";
  for (auto _ : state) {
    char buffer[128];
    int length = std::snprintf(buffer, sizeof buffer, "Error %d in %s at %016" PRIXPTR, kCode, szName,
                               reinterpret_cast<std::uintptr_t>(kAddress));
    char* pCopy = static_cast<char*>(std::malloc(static_cast<size_t>(length) + 1));
    std::memcpy(pCopy, buffer, static_cast<size_t>(length) + 1);
    benchmark::DoNotOptimize(pCopy);
    std::free(pCopy);
  }
}
BENCHMARK(BM_SnprintfErrorLineHeap);

// The engine alone: the same line appended to a builder that already has room.
void BM_AppendFormatErrorLineA(benchmark::State& state) {
  HYString hName = nullptr;
  YStringCreateA("YStringBuilderAppendA", -1, &hName);
  YStringBuilder builder;
  YStringBuilderInitWithCapacityA(&builder, 128);
  for (auto _ : state) {
    YStringBuilderClearA(&builder);
    if (Y_FAILED(YStringBuilderAppendFormatA(&builder, "Error {I} in {YS} at {P}", kCode, hName, kAddress))) {
      state.SkipWithError("format failed");
    }
    benchmark::DoNotOptimize(builder.buffer);
  }
  YStringBuilderDisposeA(&builder);
  YStringUnref(hName);
}
BENCHMARK(BM_AppendFormatErrorLineA);

// A literal wrapped in a header on the caller's stack.  Every allocation fails
// meanwhile, so the run stops with an error if the wrap ever allocates.
void BM_StringCreateInHeaderW(benchmark::State& state) {
  ycore::MemorySetFailCountdown(1);
  for (auto _ : state) {
    YStringHeader header;
    HYString hValue = nullptr;
    if (Y_FAILED(YStringCreateInHeaderW(u"pStringBuilder is NULL", -1, &header, &hValue))) {
      state.SkipWithError("wrapping a literal allocated");
      break;
    }
    benchmark::DoNotOptimize(hValue);
    YStringUnref(hValue);
  }
  ycore::MemorySetFailCountdown(0);
}
BENCHMARK(BM_StringCreateInHeaderW);

void BM_StringCreateW(benchmark::State& state) {
  for (auto _ : state) {
    HYString hValue = nullptr;
    if (Y_FAILED(YStringCreateW(u"pStringBuilder is NULL", -1, &hValue))) state.SkipWithError("create failed");
    benchmark::DoNotOptimize(hValue);
    YStringUnref(hValue);
  }
}
BENCHMARK(BM_StringCreateW);

void BM_StringCreateA(benchmark::State& state) {
  for (auto _ : state) {
    HYString hValue = nullptr;
    if (Y_FAILED(YStringCreateA("pStringBuilder is NULL", -1, &hValue))) state.SkipWithError("create failed");
    benchmark::DoNotOptimize(hValue);
    YStringUnref(hValue);
  }
}
BENCHMARK(BM_StringCreateA);

// The standard library's strings of the same 22 units (beyond the small-string
// buffer, so each makes one heap copy).
void BM_StdStringCreate(benchmark::State& state) {
  const char* text = "pStringBuilder is NULL";
  benchmark::DoNotOptimize(text);
  for (auto _ : state) {
    std::string value(text);
    benchmark::DoNotOptimize(value.data());
  }
}
BENCHMARK(BM_StdStringCreate);

void BM_StdU16StringCreate(benchmark::State& state) {
  const char16_t* text = u"pStringBuilder is NULL";
  benchmark::DoNotOptimize(text);
  for (auto _ : state) {
    std::u16string value(text);
    benchmark::DoNotOptimize(value.data());
  }
}
BENCHMARK(BM_StdU16StringCreate);

}  // namespace
