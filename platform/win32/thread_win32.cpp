// Thread handles on the Windows kernel: threads started with CreateThread,
// the calling thread's pseudo handle and its duplicate, and waiting.  A wait
// on the calling thread itself would never end and is refused.
#include "platform/platform.h"

#include <windows.h>

// Starts, identifies, waits for and closes threads using kernel handles. A new thread enters
// through StartThread, which unpacks the caller's procedure and parameter from a heap record and
// returns the procedure's result as the exit code.
static_assert(ERROR_NOT_SUPPORTED == Y_PLATFORM_ERROR_NOT_SUPPORTED, "error numbers differ");

namespace {

// Allocated by the creating thread and freed by the new one, or by the creator if no thread
// starts.
struct StartRecord {
  YPlatformThreadProc proc;
  void* param;
};

DWORD WINAPI StartThread(LPVOID pParam) {
  // Copied and freed before the procedure runs, so the record is not leaked if the procedure ends
  // the thread itself.
  StartRecord start = *static_cast<StartRecord*>(pParam);
  HeapFree(GetProcessHeap(), 0, pParam);
  return start.proc(start.param);
}

}  // namespace

extern "C" void* YPlatformThreadCreate(YPlatformThreadProc pProc, void* pParam) {
  auto* start = static_cast<StartRecord*>(HeapAlloc(GetProcessHeap(), 0, sizeof(StartRecord)));
  if (start == nullptr) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  start->proc = pProc;
  start->param = pParam;
  // After success the new thread owns start and may already have freed it.
  HANDLE hThread = CreateThread(nullptr, 0, StartThread, start, 0, nullptr);
  if (hThread == nullptr) {
    // Saved because HeapFree may change the last error.
    DWORD error = GetLastError();
    HeapFree(GetProcessHeap(), 0, start);
    SetLastError(error);
  }
  return hThread;
}

extern "C" void* YPlatformGetCurrentThread(void) { return GetCurrentThread(); }

extern "C" int YPlatformDuplicateCurrentThread(void** phThread) {
  HANDLE hProcess = GetCurrentProcess();
  HANDLE hThread = nullptr;
  // The pseudo handle means whichever thread uses it; the duplicate keeps naming this thread and
  // must be closed.
  if (!DuplicateHandle(hProcess, GetCurrentThread(), hProcess, &hThread, 0, FALSE, DUPLICATE_SAME_ACCESS)) {
    *phThread = nullptr;
    return 0;
  }
  *phThread = hThread;
  return 1;
}

extern "C" uint32_t YPlatformThreadWait(void* hThread) {
  // Ids are compared because one thread can have several handles with different values.
  if (hThread != nullptr && GetThreadId(hThread) == GetCurrentThreadId()) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return WAIT_FAILED;
  }
  return WaitForSingleObject(hThread, INFINITE);
}

extern "C" int YPlatformThreadClose(void* hThread) { return CloseHandle(hThread) ? 1 : 0; }
