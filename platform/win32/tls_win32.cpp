// Thread-local indexes on the Windows kernel's TLS slots.  TlsGetValue clears
// the last error on success, which is how callers tell an empty slot from a
// failed look-up.  The thread-end procedure rides on a fiber-local index
// whose callback the system runs when a thread that stored a value ends, in
// the static library as in the DLL.
#include "platform/platform.h"

#include <atomic>
#include <windows.h>

static_assert(TLS_OUT_OF_INDEXES == Y_PLATFORM_TLS_OUT_OF_INDEXES, "out-of-indexes values differ");

namespace {

// The procedure and its fiber-local index: made when a procedure is first
// set, freed when it is removed.  Freeing the index runs the callback for
// every thread still marked, on the freeing thread: the procedure is cleared
// first, so those calls do nothing.
std::atomic<void (*)(void)> gEndProc{nullptr};
std::atomic<DWORD> gEndIndex{FLS_OUT_OF_INDEXES};

void NTAPI RunThreadEnd(void* pData) {
  if (pData == nullptr) return;
  void (*proc)(void) = gEndProc.load(std::memory_order_acquire);
  if (proc != nullptr) proc();
}

void MarkThread() {
  DWORD index = gEndIndex.load(std::memory_order_acquire);
  if (index == FLS_OUT_OF_INDEXES) return;
  // FlsGetValue and FlsSetValue set the last error; the caller's stays.
  DWORD error = GetLastError();
  if (FlsGetValue(index) == nullptr) FlsSetValue(index, reinterpret_cast<void*>(1));
  SetLastError(error);
}

}  // namespace

extern "C" uint32_t YPlatformTlsAlloc(void) { return TlsAlloc(); }

extern "C" int YPlatformTlsFree(uint32_t index) { return TlsFree(index) ? 1 : 0; }

extern "C" void* YPlatformTlsGetValue(uint32_t index) { return TlsGetValue(index); }

extern "C" int YPlatformTlsSetValue(uint32_t index, void* pValue) {
  if (!TlsSetValue(index, pValue)) return 0;
  if (pValue != nullptr) MarkThread();
  return 1;
}

extern "C" int YPlatformTlsSetThreadEndProc(void (*pProc)(void)) {
  if (pProc == nullptr) {
    gEndProc.store(nullptr, std::memory_order_release);
    DWORD index = gEndIndex.exchange(FLS_OUT_OF_INDEXES, std::memory_order_acq_rel);
    if (index != FLS_OUT_OF_INDEXES) FlsFree(index);
    return 1;
  }
  if (gEndIndex.load(std::memory_order_acquire) == FLS_OUT_OF_INDEXES) {
    DWORD index = FlsAlloc(RunThreadEnd);
    if (index == FLS_OUT_OF_INDEXES) return 0;
    gEndIndex.store(index, std::memory_order_release);
  }
  gEndProc.store(pProc, std::memory_order_release);
  return 1;
}
