// What the memory tests share: the error-free start of every test, the
// overflow and out-of-memory errors, and the check that a call made no heap
// request of its own.
#pragma once

#include "core/runtime/tests/test_support.h"

#include <cstdint>

namespace {

constexpr YSizeType kMax = Y_SIZE_TYPE_MAX;
void* const kSentinel = reinterpret_cast<void*>(static_cast<uintptr_t>(0x5A5A5A50));

// Every test starts with no recorded error, so ExpectNoLastError means "this
// test reported nothing".
class MemoryTest : public ::testing::Test {
 protected:
  void SetUp() override { ycore::ErrorClearLast(); }
};

using MemoryPlain = MemoryTest;
using MemoryArray = MemoryTest;
using MemoryAligned = MemoryTest;
using MemoryType = MemoryTest;

inline void ExpectOverflow() { ytest::ExpectLastError(Y_E_OVERFLOW, u"Overflow occurred", nullptr); }
inline void ExpectOutOfMemory() { ytest::ExpectLastError(Y_E_OUT_OF_MEMORY, u"Out of memory", nullptr); }

// True when the next heap request would fail: proves that a call before it
// made no heap request of its own.  Switches the injection off.
inline bool NextAllocationStillFails() {
  void* p = kSentinel;
  YResult result = YMemoryAllocate(8, &p);
  ycore::ErrorClearLast();
  ycore::MemorySetFailCountdown(0);
  if (Y_SUCCEEDED(result)) {
    YMemoryFree(p);
    return false;
  }
  return true;
}

}  // namespace
