// Critical sections and events on POSIX threads.  A critical section is a
// recursive mutex in caller memory beside a mark word, so that all-zero bytes
// always read as "not initialised".  Events are a mutex, a condition variable
// and a state flag, with Windows' auto- and manual-reset semantics.
#include "platform/host_exports.h"
#include "platform/platform.h"
#include "platform/posix/handle_posix.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>
#include <pthread.h>

namespace {

constexpr uint64_t kSectionMark = 0x59435345435449ull;  // any non-zero word

struct Section {
  pthread_mutex_t mutex;
  uint64_t mark;
};
static_assert(sizeof(Section) <= Y_PLATFORM_CRITICAL_SECTION_SIZE, "critical section storage too small");
static_assert(alignof(Section) <= 8, "critical section storage under-aligned");

Section* AsSection(void* p) { return static_cast<Section*>(p); }

struct Event {
  yplatform::HandleHeader header;
  pthread_mutex_t mutex;
  pthread_cond_t cond;
  bool manualReset;
  bool signalled;
};

Event* AsEvent(void* h) {
  return yplatform::LiveHandleKind(h) == yplatform::HandleKind::Event ? static_cast<Event*>(h) : nullptr;
}

}  // namespace

extern "C" void YPlatformCriticalSectionInit(void* pSection) {
  Section* s = AsSection(pSection);
  pthread_mutexattr_t attr;
  pthread_mutexattr_init(&attr);
  pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
  pthread_mutex_init(&s->mutex, &attr);
  pthread_mutexattr_destroy(&attr);
  s->mark = kSectionMark;
}

extern "C" void YPlatformCriticalSectionDelete(void* pSection) {
  Section* s = AsSection(pSection);
  pthread_mutex_destroy(&s->mutex);
  s->mark = 0;
}

extern "C" void YPlatformCriticalSectionEnter(void* pSection) { pthread_mutex_lock(&AsSection(pSection)->mutex); }

extern "C" int YPlatformCriticalSectionTryEnter(void* pSection) {
  return pthread_mutex_trylock(&AsSection(pSection)->mutex) == 0 ? 1 : 0;
}

extern "C" void YPlatformCriticalSectionLeave(void* pSection) { pthread_mutex_unlock(&AsSection(pSection)->mutex); }

extern "C" void* YPlatformEventCreate(int manualReset, int initialState) {
  auto* e = static_cast<Event*>(std::calloc(1, sizeof(Event)));
  if (e == nullptr) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  pthread_condattr_t attr;
  pthread_condattr_init(&attr);
  pthread_condattr_setclock(&attr, CLOCK_MONOTONIC);
  int rc = pthread_cond_init(&e->cond, &attr);
  pthread_condattr_destroy(&attr);
  if (rc != 0) {
    std::free(e);
    yplatform::SetLastErrorFromErrno(rc);
    return nullptr;
  }
  pthread_mutex_init(&e->mutex, nullptr);
  e->header.kind = yplatform::HandleKind::Event;
  e->manualReset = manualReset != 0;
  e->signalled = initialState != 0;
  if (!yplatform::RegisterHandle(e)) {
    pthread_cond_destroy(&e->cond);
    pthread_mutex_destroy(&e->mutex);
    std::free(e);
    return nullptr;
  }
  return e;
}

extern "C" int YPlatformEventSet(void* hEvent) {
  Event* e = AsEvent(hEvent);
  if (e == nullptr) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_INVALID_HANDLE);
    return 0;
  }
  pthread_mutex_lock(&e->mutex);
  e->signalled = true;
  if (e->manualReset)
    pthread_cond_broadcast(&e->cond);
  else
    pthread_cond_signal(&e->cond);
  pthread_mutex_unlock(&e->mutex);
  return 1;
}

extern "C" int YPlatformEventReset(void* hEvent) {
  Event* e = AsEvent(hEvent);
  if (e == nullptr) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_INVALID_HANDLE);
    return 0;
  }
  pthread_mutex_lock(&e->mutex);
  e->signalled = false;
  pthread_mutex_unlock(&e->mutex);
  return 1;
}

extern "C" uint32_t YPlatformWaitForSingleObject(void* hObject, uint32_t milliseconds) {
  Event* e = AsEvent(hObject);
  if (e == nullptr) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_INVALID_HANDLE);
    return Y_PLATFORM_WAIT_FAILED;
  }
  timespec deadline{};
  if (milliseconds != Y_PLATFORM_INFINITE) {
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_sec += milliseconds / 1000;
    deadline.tv_nsec += static_cast<long>(milliseconds % 1000) * 1000000L;
    if (deadline.tv_nsec >= 1000000000L) {
      deadline.tv_sec += 1;
      deadline.tv_nsec -= 1000000000L;
    }
  }
  uint32_t result = Y_PLATFORM_WAIT_OBJECT_0;
  pthread_mutex_lock(&e->mutex);
  while (!e->signalled) {
    if (milliseconds == Y_PLATFORM_INFINITE) {
      pthread_cond_wait(&e->cond, &e->mutex);
    } else if (milliseconds == 0 || pthread_cond_timedwait(&e->cond, &e->mutex, &deadline) == ETIMEDOUT) {
      if (!e->signalled) result = Y_PLATFORM_WAIT_TIMEOUT;
      break;
    }
  }
  if (result == Y_PLATFORM_WAIT_OBJECT_0 && !e->manualReset) e->signalled = false;
  pthread_mutex_unlock(&e->mutex);
  return result;
}

extern "C" int YPlatformCloseHandle(void* hObject) {
  // The standard stream records are shared by every caller of GetStdHandle:
  // closing one leaves the descriptor open.  The current process's pseudo
  // handle closes as a no-op, as on Windows.
  if (hObject != nullptr && yplatform::StdStreamDescriptor(hObject) >= 0) return 1;
  switch (yplatform::LiveHandleKind(hObject)) {
    case yplatform::HandleKind::Event: {
      if (!yplatform::UnregisterHandle(hObject)) break;
      Event* e = static_cast<Event*>(hObject);
      pthread_cond_destroy(&e->cond);
      pthread_mutex_destroy(&e->mutex);
      e->header.kind = yplatform::HandleKind{};
      std::free(e);
      return 1;
    }
    case yplatform::HandleKind::File: return yplatform::CloseFile(hObject);
    default:
      if (yplatform::IsProcessHandle(hObject)) return yplatform::CloseProcess(hObject);
      break;
  }
  YPlatformSetLastError(Y_PLATFORM_ERROR_INVALID_HANDLE);
  return 0;
}
