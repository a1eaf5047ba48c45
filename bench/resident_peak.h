// The peak resident memory of one image load, for the benchmarks that report
// it beside the size of the image the load makes: the process's peak
// resident size is reset, the load runs, and the peak above what was
// resident before is read back (Linux only; elsewhere the peak reads 0).
#pragma once

#include "media/image.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace ybench {

// A field of /proc/self/status in KiB ("VmRSS:", "VmHWM:"), 0 where there is none.
inline long ResidentKiB(const char* field) {
  FILE* f = std::fopen("/proc/self/status", "r");
  if (f == nullptr) return 0;
  char line[256];
  long value = 0;
  const size_t n = std::strlen(field);
  while (std::fgets(line, sizeof line, f) != nullptr) {
    if (std::strncmp(line, field, n) == 0) value = std::strtol(line + n, nullptr, 10);
  }
  std::fclose(f);
  return value;
}

// Runs load(&hImage) once an iteration and reports the counters peak_MiB
// (the last load's resident peak) and image_MiB (the size of its image).
template <class Load>
void ReportLoadPeakMemory(benchmark::State& state, Load load) {
  double peakMiB = 0, imageMiB = 0;
  for (auto _ : state) {
    if (FILE* clear = std::fopen("/proc/self/clear_refs", "w")) {
      std::fputs("5", clear);
      std::fclose(clear);
    }
    const long before = ResidentKiB("VmRSS:");
    HYObject hImage = nullptr;
    load(&hImage);
    const long peak = ResidentKiB("VmHWM:");
    YSizeType size = 0;
    YImageGetSize(hImage, &size);
    YObjectUnref(hImage);
    peakMiB = (peak - before) / 1024.0;
    imageMiB = static_cast<double>(size) / (1024.0 * 1024.0);
  }
  state.counters["peak_MiB"] = peakMiB;
  state.counters["image_MiB"] = imageMiB;
}

}  // namespace ybench
