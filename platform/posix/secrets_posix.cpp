// Secrets and clocks on POSIX: the kernel's random source, a zeroing the
// compiler keeps, the global heap as the C heap, the tick count from the
// monotonic clock and the calendar time in seconds.
#include "platform/platform.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sys/random.h>

namespace {
void SetLastErrorFromErrno(int errnum) { YPlatformSetLastError(YPlatformErrorFromErrno(errnum, 0)); }
}  // namespace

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
    // getrandom hands out at most 32 MiB per call and may be interrupted.
    ssize_t got = getrandom(p, size, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      SetLastErrorFromErrno(errno);
      return 0;
    }
    p += got;
    size -= static_cast<size_t>(got);
  }
  return 1;
}

extern "C" void YPlatformSecureZero(void* pBlock, size_t size) {
  if (pBlock != nullptr && size > 0) explicit_bzero(pBlock, size);
}

extern "C" void* YPlatformGlobalAlloc(size_t size) { return std::calloc(size == 0 ? 1 : size, 1); }

extern "C" uint32_t YPlatformGetTickCount(void) {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  uint64_t ms = static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
  return static_cast<uint32_t>(ms);
}

extern "C" int64_t YPlatformGetCalendarSeconds(void) { return static_cast<int64_t>(std::time(nullptr)); }
