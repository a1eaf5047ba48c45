// Process-wide state of the core that every unit reads: the shut-down flag.
#include "core/runtime/runtime_private.h"

#include <atomic>

namespace {
std::atomic<YInt32> gShutdownStarted{0};
}

namespace ycore {
bool CoreShutdownStarted() noexcept { return gShutdownStarted.load(std::memory_order_acquire) != 0; }
void CoreSetShutdownStarted() noexcept { gShutdownStarted.store(1, std::memory_order_release); }
}  // namespace ycore
