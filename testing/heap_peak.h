// The heap a stretch of a test takes at its peak, in the bytes asked of the
// allocator (as valgrind's massif counts them): AddressSanitizer's
// allocation hooks count every block allocated while a measure runs until it
// is freed; blocks allocated before the measure are left out when they are
// freed.  Where the build has no AddressSanitizer, Available() is false and
// the tests that measure skip.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#if defined(__SANITIZE_ADDRESS__)
#define Y_HEAP_HOOKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define Y_HEAP_HOOKS 1
#endif
#endif

#ifdef Y_HEAP_HOOKS
#include <sanitizer/allocator_interface.h>
#endif

namespace ytest {

namespace heap_detail {

// The blocks allocated while a measure runs: an open-addressing table of
// their addresses and sizes (linear probing, deletion by shifting back),
// under a spin lock, as the hooks may run on any thread and may not
// allocate.
constexpr size_t kSlots = size_t{1} << 20;

struct Slot {
  const volatile void* block;
  size_t size;
};

struct State {
  std::atomic<bool> active{false};
  std::atomic_flag lock = ATOMIC_FLAG_INIT;
  Slot slots[kSlots];
  size_t used = 0;
  uint64_t current = 0, peak = 0;
  bool overflowed = false;
};

inline State gState;

inline size_t Home(const volatile void* block) {
  const auto v = reinterpret_cast<uintptr_t>(block);
  return static_cast<size_t>((v >> 4) * 0x9E3779B97F4A7C15ull >> 44) & (kSlots - 1);
}

struct Locked {
  Locked() {
    while (gState.lock.test_and_set(std::memory_order_acquire)) {
    }
  }
  ~Locked() { gState.lock.clear(std::memory_order_release); }
};

inline void OnAllocate(const volatile void* block, size_t size) {
  if (block == nullptr || !gState.active.load(std::memory_order_relaxed)) return;
  Locked locked;
  if (gState.used + 1 >= kSlots) {
    gState.overflowed = true;
    return;
  }
  size_t i = Home(block);
  while (gState.slots[i].block != nullptr) i = (i + 1) & (kSlots - 1);
  gState.slots[i] = {block, size};
  ++gState.used;
  gState.current += size;
  if (gState.current > gState.peak) gState.peak = gState.current;
}

inline void OnFree(const volatile void* block) {
  if (block == nullptr || !gState.active.load(std::memory_order_relaxed)) return;
  Locked locked;
  size_t i = Home(block);
  while (gState.slots[i].block != nullptr && gState.slots[i].block != block) i = (i + 1) & (kSlots - 1);
  if (gState.slots[i].block == nullptr) return;  // allocated before the measure
  gState.current -= gState.slots[i].size;
  --gState.used;
  // Shift back the entries after it whose home is not between the hole and them.
  size_t hole = i;
  for (size_t j = (i + 1) & (kSlots - 1); gState.slots[j].block != nullptr; j = (j + 1) & (kSlots - 1)) {
    const size_t home = Home(gState.slots[j].block);
    const bool between = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
    if (!between) {
      gState.slots[hole] = gState.slots[j];
      hole = j;
    }
  }
  gState.slots[hole] = {nullptr, 0};
}

#ifdef Y_HEAP_HOOKS
inline void MallocHook(const volatile void* block, size_t size) { OnAllocate(block, size); }
inline void FreeHook(const volatile void* block) { OnFree(block); }
#endif

}  // namespace heap_detail

// One measure at a time, from construction to destruction.
class HeapPeak {
 public:
  static bool Available() {
#ifdef Y_HEAP_HOOKS
    return true;
#else
    return false;
#endif
  }

  HeapPeak() {
    using namespace heap_detail;
#ifdef Y_HEAP_HOOKS
    static const bool installed =
        __sanitizer_install_malloc_and_free_hooks(MallocHook, FreeHook) != 0;
    (void)installed;
#endif
    Locked locked;
    for (Slot& slot : gState.slots) slot = {nullptr, 0};
    gState.used = 0;
    gState.current = gState.peak = 0;
    gState.overflowed = false;
    gState.active.store(true);
  }
  ~HeapPeak() { heap_detail::gState.active.store(false); }
  HeapPeak(const HeapPeak&) = delete;
  HeapPeak& operator=(const HeapPeak&) = delete;

  // The most bytes the blocks allocated since the start held at once.
  uint64_t Peak() const {
    heap_detail::Locked locked;
    return heap_detail::gState.peak;
  }
  // More blocks were held at once than the table has room for: Peak() is short.
  bool Overflowed() const {
    heap_detail::Locked locked;
    return heap_detail::gState.overflowed;
  }
};

}  // namespace ytest
