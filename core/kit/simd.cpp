// The run-time switch between the vector and scalar forms of the library's
// kernels, and the one question to the processor about AVX2.
#include "core/kit/simd.h"

#include <atomic>

namespace {

std::atomic<bool> gSimdDisabled{false};
std::atomic<bool> gAvx2Disabled{false};
// 0 not asked yet, 1 has AVX2, 2 has not.
std::atomic<int> gAvx2State{0};

}  // namespace

namespace ycore {

void SetSimdDisabled(bool disabled) noexcept { gSimdDisabled.store(disabled, std::memory_order_relaxed); }
bool IsSimdDisabled() noexcept { return gSimdDisabled.load(std::memory_order_relaxed); }
void SetAvx2Disabled(bool disabled) noexcept { gAvx2Disabled.store(disabled, std::memory_order_relaxed); }
bool IsAvx2Disabled() noexcept { return gAvx2Disabled.load(std::memory_order_relaxed); }

bool ProcessorHasAvx2() noexcept {
  int state = gAvx2State.load(std::memory_order_relaxed);
  if (state == 0) {
#if Y_SIMD_RUNTIME_DISPATCH
    __builtin_cpu_init();
    bool has = __builtin_cpu_supports("avx2") != 0;
#else
    bool has = false;
#endif
    state = has ? 1 : 2;
    gAvx2State.store(state, std::memory_order_relaxed);
  }
  return state == 1;
}

}  // namespace ycore
