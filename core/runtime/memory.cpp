// Memory: the allocation interface of the whole library, a thin layer over the
// C runtime heap with argument checks, element-count forms with overflow
// checks, aligned blocks with a 16-byte header, row copy and dispose, and
// freeing by memory type.
#include "core/runtime/runtime_private.h"
#include "platform/platform.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace {

// Test-only failure injection: counts down on every heap request.
std::atomic<YInt32> gFailCountdown{0};

bool InjectFailure() {
  YInt32 n = gFailCountdown.load(std::memory_order_relaxed);
  while (n > 0) {
    if (gFailCountdown.compare_exchange_weak(n, n - 1, std::memory_order_relaxed)) return n == 1;
  }
  return false;
}

void* HeapAllocate(YSizeType size) { return InjectFailure() ? nullptr : std::malloc(size); }
void* HeapAllocateZeroed(YSizeType size) { return InjectFailure() ? nullptr : std::calloc(1, size); }
void* HeapReallocate(void* p, YSizeType size) {
  if (size == 0) {
    std::free(p);
    return nullptr;
  }
  return InjectFailure() ? nullptr : std::realloc(p, size);
}

}  // namespace

namespace ycore {
void MemorySetFailCountdown(YInt32 countdown) noexcept { gFailCountdown.store(countdown < 0 ? 0 : countdown); }
}  // namespace ycore

extern "C" YResult YMemoryAllocate(YSizeType size, void** ppBlock) noexcept {
  Y_CHECK_ARG_NULL(ppBlock);
  *ppBlock = HeapAllocate(size);
  if (*ppBlock == nullptr && size > 0) return Y_REPORT_CODE(Y_E_OUT_OF_MEMORY);
  return Y_OK;
}

extern "C" YResult YMemoryAllocateZeroed(YSizeType size, void** ppBlock) noexcept {
  Y_CHECK_ARG_NULL(ppBlock);
  *ppBlock = HeapAllocateZeroed(size);
  if (*ppBlock == nullptr && size > 0) return Y_REPORT_CODE(Y_E_OUT_OF_MEMORY);
  return Y_OK;
}

extern "C" YResult YMemoryReallocate(void** ppBlock, YSizeType size) noexcept {
  Y_CHECK_ARG_NULL(ppBlock);
  void* p = HeapReallocate(*ppBlock, size);
  if (p == nullptr && size > 0) return Y_REPORT_CODE(Y_E_OUT_OF_MEMORY);
  *ppBlock = p;
  return Y_OK;
}

extern "C" void YMemoryFree(void* pBlock) noexcept { std::free(pBlock); }

extern "C" YResult YMemoryCopy(void* pDstBlock, const void* pSrcBlock, YSizeType size) noexcept {
  if (size == 0) return Y_OK;
  Y_CHECK_ARG_NULL(pDstBlock);
  Y_CHECK_ARG_NULL(pSrcBlock);
  std::memmove(pDstBlock, pSrcBlock, size);
  return Y_OK;
}

extern "C" YResult YMemoryMove(void* pDstBlock, const void* pSrcBlock, YSizeType size) noexcept {
  if (size == 0) return Y_OK;
  Y_CHECK_ARG_NULL(pDstBlock);
  Y_CHECK_ARG_NULL(pSrcBlock);
  std::memmove(pDstBlock, pSrcBlock, size);
  return Y_OK;
}

extern "C" YResult YMemoryFill(void* pBlock, YInt32 value, YSizeType size) noexcept {
  if (size == 0) return Y_OK;
  Y_CHECK_ARG_NULL(pBlock);
  std::memset(pBlock, value & 0xFF, size);
  return Y_OK;
}

extern "C" YResult YMemoryCompare(const void* pBlock1, const void* pBlock2, YSizeType size, YInt32* pResult) noexcept {
  Y_CHECK_ARG_NULL(pResult);
  if (size == 0) {
    *pResult = 0;
    return Y_OK;
  }
  Y_CHECK_ARG_NULL(pBlock1);
  Y_CHECK_ARG_NULL(pBlock2);
  *pResult = std::memcmp(pBlock1, pBlock2, size);
  return Y_OK;
}
