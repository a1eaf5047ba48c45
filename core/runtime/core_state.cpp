// Process-wide state of the core that every unit reads: the shut-down flag and
// the one recursive lock that the type registry and the module registry share
// (one lock for both, so that registrations that reach from one registry into
// the other cannot take two locks in opposite orders).
#include "core/runtime/runtime_private.h"
#include "core/types/types_private.h"

#include <atomic>

namespace {
std::atomic<YInt32> gShutdownStarted{0};
YCriticalSection gRegistryLock;
std::atomic<bool> gRegistryLockReady{false};
}  // namespace

namespace ycore {
bool CoreShutdownStarted() noexcept { return gShutdownStarted.load(std::memory_order_acquire) != 0; }
void CoreSetShutdownStarted() noexcept { gShutdownStarted.store(1, std::memory_order_release); }

void RegistryLockInit() noexcept {
  if (gRegistryLockReady.load()) return;
  YCriticalSectionInit(&gRegistryLock);
  gRegistryLockReady.store(true);
}

void RegistryLockDispose() noexcept {
  if (!gRegistryLockReady.load()) return;
  gRegistryLockReady.store(false);
  YCriticalSectionDispose(&gRegistryLock);
}

bool RegistryLockReady() noexcept { return gRegistryLockReady.load(); }
void RegistryLockEnter() noexcept { YCriticalSectionEnter(&gRegistryLock); }
void RegistryLockLeave() noexcept { YCriticalSectionLeave(&gRegistryLock); }
}  // namespace ycore
