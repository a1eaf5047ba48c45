// Critical sections: thin wrappers over the platform's recursive critical
// sections, which live in caller memory.  All-zero bytes mean "not
// initialised", so a zeroed record can always be disposed, and disposing
// zeroes the record again so that a second dispose does nothing.
#include "core/runtime/runtime_private.h"
#include "platform/platform.h"

#include <cstring>

static_assert(sizeof(YCriticalSection) == Y_PLATFORM_CRITICAL_SECTION_SIZE,
              "YCriticalSection must hold the platform's critical section");
static_assert(alignof(YCriticalSection) >= 8, "YCriticalSection must be 8-aligned");

namespace {

bool IsAllZero(const YCriticalSection* pCriticalSection) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(pCriticalSection);
  for (size_t i = 0; i < sizeof(YCriticalSection); ++i)
    if (bytes[i] != 0) return false;
  return true;
}

}  // namespace

extern "C" void YCriticalSectionInit(YCriticalSection* pCriticalSection) noexcept {
  YPlatformCriticalSectionInit(pCriticalSection);
}

extern "C" void YCriticalSectionDispose(YCriticalSection* pCriticalSection) noexcept {
  if (IsAllZero(pCriticalSection)) return;
  YPlatformCriticalSectionDelete(pCriticalSection);
  std::memset(pCriticalSection, 0, sizeof(YCriticalSection));
}

extern "C" void YCriticalSectionEnter(YCriticalSection* pCriticalSection) noexcept {
  YPlatformCriticalSectionEnter(pCriticalSection);
}

extern "C" YBoolean YCriticalSectionTryEnter(YCriticalSection* pCriticalSection) noexcept {
  return YPlatformCriticalSectionTryEnter(pCriticalSection) != 0 ? Y_TRUE : Y_FALSE;
}

extern "C" void YCriticalSectionLeave(YCriticalSection* pCriticalSection) noexcept {
  YPlatformCriticalSectionLeave(pCriticalSection);
}

// Start-up and shut-down hooks: critical sections need no global state.
extern "C" YResult YCriticalSectionInitStatic(void) noexcept { return Y_OK; }

extern "C" YResult YCriticalSectionUninitStatic(void) noexcept { return Y_OK; }
