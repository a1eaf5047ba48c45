// Secrets and clocks on Windows: the system's cryptographic random source,
// SecureZeroMemory, the global heap, GetTickCount and the run-time library's
// calendar time in seconds.
#include "platform/platform.h"

#include <windows.h>
#include <bcrypt.h>

#include <atomic>
#include <ctime>

namespace {
// The tests' stand-in for the system's source (YPlatformSetRandomSource).
std::atomic<YPlatformRandomSourceProc> gRandomSource{nullptr};
}  // namespace

extern "C" void YPlatformSetRandomSource(YPlatformRandomSourceProc pSource) {
  gRandomSource.store(pSource, std::memory_order_release);
}

extern "C" int YPlatformGetRandomBytes(void* pBuffer, size_t size) {
  if (YPlatformRandomSourceProc source = gRandomSource.load(std::memory_order_acquire); source != nullptr)
    return source(pBuffer, size);
  auto* p = static_cast<unsigned char*>(pBuffer);
  while (size > 0) {
    ULONG chunk = size > 0x40000000u ? 0x40000000u : static_cast<ULONG>(size);
    NTSTATUS status = BCryptGenRandom(nullptr, p, chunk, BCRYPT_USE_SYSTEM_PREFERRED_RNG);
    if (status < 0) {
      SetLastError(ERROR_GEN_FAILURE);
      return 0;
    }
    p += chunk;
    size -= chunk;
  }
  return 1;
}

extern "C" void YPlatformSecureZero(void* pBlock, size_t size) {
  if (pBlock != nullptr && size > 0) SecureZeroMemory(pBlock, size);
}

extern "C" void* YPlatformGlobalAlloc(size_t size) {
  return reinterpret_cast<void*>(GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, size == 0 ? 1 : size));
}

extern "C" uint32_t YPlatformGetTickCount(void) { return GetTickCount(); }

extern "C" int64_t YPlatformGetCalendarSeconds(void) { return static_cast<int64_t>(std::time(nullptr)); }
