// Critical sections and events on the Windows kernel.  A critical section is a
// CRITICAL_SECTION in caller memory beside a mark word, so that all-zero bytes
// always read as "not initialised".  Events are the kernel's own event handles;
// NULL and INVALID_HANDLE_VALUE (which Windows would take for the current
// process) are refused as invalid handles.
#include "platform/platform.h"

#include <windows.h>

namespace {

constexpr uint64_t kSectionMark = 0x59435345435449ull;  // any non-zero word

struct Section {
  CRITICAL_SECTION section;
  uint64_t mark;
};
static_assert(sizeof(Section) <= Y_PLATFORM_CRITICAL_SECTION_SIZE, "critical section storage too small");
static_assert(alignof(Section) <= 8, "critical section storage under-aligned");

Section* AsSection(void* p) { return static_cast<Section*>(p); }

// True for the two values that never name an event; the last error is set.
bool RefuseHandle(void* h) {
  if (h != nullptr && h != INVALID_HANDLE_VALUE) return false;
  SetLastError(ERROR_INVALID_HANDLE);
  return true;
}

}  // namespace

extern "C" void YPlatformCriticalSectionInit(void* pSection) {
  Section* s = AsSection(pSection);
  InitializeCriticalSection(&s->section);
  s->mark = kSectionMark;
}

extern "C" void YPlatformCriticalSectionDelete(void* pSection) {
  Section* s = AsSection(pSection);
  DeleteCriticalSection(&s->section);
  s->mark = 0;
}

extern "C" void YPlatformCriticalSectionEnter(void* pSection) { EnterCriticalSection(&AsSection(pSection)->section); }

extern "C" int YPlatformCriticalSectionTryEnter(void* pSection) {
  return TryEnterCriticalSection(&AsSection(pSection)->section) ? 1 : 0;
}

extern "C" void YPlatformCriticalSectionLeave(void* pSection) { LeaveCriticalSection(&AsSection(pSection)->section); }

extern "C" void* YPlatformEventCreate(int manualReset, int initialState) {
  return CreateEventW(nullptr, manualReset ? TRUE : FALSE, initialState ? TRUE : FALSE, nullptr);
}

extern "C" int YPlatformEventSet(void* hEvent) {
  if (RefuseHandle(hEvent)) return 0;
  return SetEvent(hEvent) ? 1 : 0;
}

extern "C" int YPlatformEventReset(void* hEvent) {
  if (RefuseHandle(hEvent)) return 0;
  return ResetEvent(hEvent) ? 1 : 0;
}

extern "C" uint32_t YPlatformWaitForSingleObject(void* hObject, uint32_t milliseconds) {
  if (RefuseHandle(hObject)) return Y_PLATFORM_WAIT_FAILED;
  return WaitForSingleObject(hObject, milliseconds);
}

extern "C" int YPlatformCloseHandle(void* hObject) {
  if (RefuseHandle(hObject)) return 0;
  return CloseHandle(hObject) ? 1 : 0;
}
