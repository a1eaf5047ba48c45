// The live heap and its peak, counted by wrapping the C heap functions at
// link time, for the benchmarks that report the peak heap of an operation.
// One file of a program includes this header, and the program links with
// "LINKER:--wrap=malloc,--wrap=calloc,--wrap=realloc,--wrap=free" (POSIX;
// elsewhere nothing is wrapped and the counters stay 0).  Sizes are those
// malloc_usable_size gives; calls made inside shared libraries (operator new
// of the C++ library, for one) are not seen.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#ifndef _WIN32
#include <malloc.h>
#endif

namespace ybench {

inline std::atomic<int64_t> gHeapNow{0};
inline std::atomic<int64_t> gHeapPeak{0};
inline std::atomic<int64_t> gHeapCalls{0};

inline void HeapCount(int64_t delta) {
  gHeapCalls.fetch_add(1, std::memory_order_relaxed);
  const int64_t now = gHeapNow.fetch_add(delta) + delta;
  int64_t peak = gHeapPeak.load();
  while (now > peak && !gHeapPeak.compare_exchange_weak(peak, now)) {
  }
}

// Starts a measurement: returns what is live now and restarts the peak there.
inline int64_t HeapPeakStart() {
  const int64_t base = gHeapNow.load();
  gHeapPeak = base;
  return base;
}

// The peak since HeapPeakStart gave base, above base.
inline int64_t HeapPeakSince(int64_t base) { return gHeapPeak.load() - base; }

}  // namespace ybench

#ifndef _WIN32
extern "C" void* __real_malloc(size_t);
extern "C" void* __real_calloc(size_t, size_t);
extern "C" void* __real_realloc(void*, size_t);
extern "C" void __real_free(void*);
extern "C" void* __wrap_malloc(size_t n);
extern "C" void* __wrap_calloc(size_t n, size_t m);
extern "C" void* __wrap_realloc(void* p, size_t n);
extern "C" void __wrap_free(void* p);
extern "C" void* __wrap_malloc(size_t n) {
  void* p = __real_malloc(n);
  if (p != nullptr) ybench::HeapCount(static_cast<int64_t>(malloc_usable_size(p)));
  return p;
}
extern "C" void* __wrap_calloc(size_t n, size_t m) {
  void* p = __real_calloc(n, m);
  if (p != nullptr) ybench::HeapCount(static_cast<int64_t>(malloc_usable_size(p)));
  return p;
}
extern "C" void* __wrap_realloc(void* p, size_t n) {
  const int64_t before = p != nullptr ? static_cast<int64_t>(malloc_usable_size(p)) : 0;
  void* q = __real_realloc(p, n);
  if (q != nullptr) ybench::HeapCount(static_cast<int64_t>(malloc_usable_size(q)) - before);
  return q;
}
extern "C" void __wrap_free(void* p) {
  if (p != nullptr) ybench::HeapCount(-static_cast<int64_t>(malloc_usable_size(p)));
  __real_free(p);
}
#endif
