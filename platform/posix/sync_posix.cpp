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
  bool closed;  // the handle was closed: the waits in progress end
};

void DestroyEvent(yplatform::HandleHeader* pRecord) {
  auto* e = reinterpret_cast<Event*>(pRecord);
  pthread_cond_destroy(&e->cond);
  pthread_mutex_destroy(&e->mutex);
  std::free(e);
}

// Closes an event: its value names nothing from now on, and the waits on it
// in progress end (see YPlatformWaitForSingleObject).
int CloseEvent(void* hEvent) {
  yplatform::HandleHeader* pRecord = yplatform::UnregisterHandle(hEvent, yplatform::HandleKind::Event);
  if (pRecord == nullptr) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_INVALID_HANDLE);
    return 0;
  }
  auto* e = reinterpret_cast<Event*>(pRecord);
  pthread_mutex_lock(&e->mutex);
  e->closed = true;
  pthread_cond_broadcast(&e->cond);
  pthread_mutex_unlock(&e->mutex);
  yplatform::ReleaseHandle(pRecord);
  return 1;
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
  e->header.pDestroy = DestroyEvent;
  e->manualReset = manualReset != 0;
  e->signalled = initialState != 0;
  void* h = yplatform::RegisterHandle(&e->header);
  if (h == nullptr) DestroyEvent(&e->header);
  return h;
}

extern "C" int YPlatformEventSet(void* hEvent) {
  yplatform::Held<Event> e(hEvent, yplatform::HandleKind::Event);
  if (!e) {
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
  yplatform::Held<Event> e(hEvent, yplatform::HandleKind::Event);
  if (!e) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_INVALID_HANDLE);
    return 0;
  }
  pthread_mutex_lock(&e->mutex);
  e->signalled = false;
  pthread_mutex_unlock(&e->mutex);
  return 1;
}

// A close of the event (by another thread) ends a wait in progress on it,
// timed or not, with WAIT_FAILED and ERROR_INVALID_HANDLE, as a wait that
// begins after the close is refused: once its value is closed nobody can set
// the event, and an untimed wait would never return.  (Windows leaves the
// case undefined.)  An event set before the close still ends the wait as set.
extern "C" uint32_t YPlatformWaitForSingleObject(void* hObject, uint32_t milliseconds) {
  yplatform::Held<Event> e(hObject, yplatform::HandleKind::Event);
  if (!e) {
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
  pthread_mutex_lock(&e->mutex);
  while (!e->signalled && !e->closed) {
    if (milliseconds == Y_PLATFORM_INFINITE) {
      pthread_cond_wait(&e->cond, &e->mutex);
    } else if (milliseconds == 0 || pthread_cond_timedwait(&e->cond, &e->mutex, &deadline) == ETIMEDOUT) {
      break;
    }
  }
  uint32_t result = Y_PLATFORM_WAIT_OBJECT_0;
  if (e->signalled) {
    if (!e->manualReset) e->signalled = false;
  } else {
    result = e->closed ? Y_PLATFORM_WAIT_FAILED : Y_PLATFORM_WAIT_TIMEOUT;
  }
  pthread_mutex_unlock(&e->mutex);
  if (result == Y_PLATFORM_WAIT_FAILED) YPlatformSetLastError(Y_PLATFORM_ERROR_INVALID_HANDLE);
  return result;
}

extern "C" int YPlatformCloseHandle(void* hObject) {
  // The standard stream records are shared by every caller of GetStdHandle:
  // closing one leaves the descriptor open.  The current process's pseudo
  // handle closes as a no-op, as on Windows.
  if (hObject != nullptr && yplatform::StdStreamDescriptor(hObject) >= 0) return 1;
  switch (yplatform::LiveHandleKind(hObject)) {
    case yplatform::HandleKind::Event: return CloseEvent(hObject);
    case yplatform::HandleKind::File: return yplatform::CloseFile(hObject);
    default:
      if (yplatform::IsProcessHandle(hObject)) return yplatform::CloseProcess(hObject);
      break;
  }
  YPlatformSetLastError(Y_PLATFORM_ERROR_INVALID_HANDLE);
  return 0;
}
