// Thread handles on POSIX threads.  A handle is a counted record: the started
// thread holds one reference until it ends, the handle the other.  Threads
// announce their end through the record, so any number of threads may wait
// for one; records of threads not started here cannot be waited on.  A wait
// returns only once the thread has exited, not merely once its procedure
// returned: the first waiter joins it, so a caller may unload the module the
// thread ran in as soon as the wait returns.  A thread nobody waited for is
// detached when its record goes.
#include "platform/platform.h"
#include "platform/posix/handle_posix.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <pthread.h>

namespace {

// The calling thread's pseudo handle; never a record.
void* const kCurrentThread = reinterpret_cast<void*>(static_cast<intptr_t>(-2));

struct Thread {
  yplatform::HandleHeader header;
  std::atomic<int32_t> refCount;
  bool started;  // started by this backend, so its end is announced
  bool ended;    // the procedure returned
  bool joining;  // a waiter is joining the thread
  bool joined;   // the thread has exited and was joined
  pthread_t thread;
  pthread_mutex_t mutex;
  pthread_cond_t cond;
  YPlatformThreadProc proc;
  void* param;
};

void Release(Thread* t);

// The handle's reference goes when the last call holding the handle ends.
void DestroyHandle(yplatform::HandleHeader* pRecord) { Release(reinterpret_cast<Thread*>(pRecord)); }

// A new record with one reference, the handle's, and its value in *phThread.
Thread* NewThread(bool started, void** phThread) {
  auto* t = static_cast<Thread*>(std::calloc(1, sizeof(Thread)));
  if (t == nullptr) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  t->header.kind = yplatform::HandleKind::Thread;
  t->header.pDestroy = DestroyHandle;
  new (&t->refCount) std::atomic<int32_t>(1);
  t->started = started;
  pthread_mutex_init(&t->mutex, nullptr);
  pthread_cond_init(&t->cond, nullptr);
  *phThread = yplatform::RegisterHandle(&t->header);
  if (*phThread == nullptr) {
    pthread_cond_destroy(&t->cond);
    pthread_mutex_destroy(&t->mutex);
    std::free(t);
    return nullptr;
  }
  return t;
}

void Release(Thread* t) {
  if (t->refCount.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
  if (t->started && !t->joined) pthread_detach(t->thread);
  pthread_cond_destroy(&t->cond);
  pthread_mutex_destroy(&t->mutex);
  t->header.kind = yplatform::HandleKind{};
  std::free(t);
}

void* StartThread(void* pParam) {
  auto* t = static_cast<Thread*>(pParam);
  t->proc(t->param);
  pthread_mutex_lock(&t->mutex);
  t->ended = true;
  pthread_cond_broadcast(&t->cond);
  pthread_mutex_unlock(&t->mutex);
  Release(t);
  return nullptr;
}

}  // namespace

extern "C" void* YPlatformThreadCreate(YPlatformThreadProc pProc, void* pParam) {
  void* h = nullptr;
  Thread* t = NewThread(true, &h);
  if (t == nullptr) return nullptr;
  t->proc = pProc;
  t->param = pParam;
  t->refCount.store(2, std::memory_order_relaxed);
  // The thread's own final release (after the handle was closed) detaches
  // it through t->thread, so the field is written before the thread runs.
  pthread_mutex_lock(&t->mutex);
  int rc = pthread_create(&t->thread, nullptr, StartThread, t);
  pthread_mutex_unlock(&t->mutex);
  if (rc != 0) {
    t->started = false;
    t->refCount.store(1, std::memory_order_relaxed);
    yplatform::ReleaseHandle(yplatform::UnregisterHandle(h, yplatform::HandleKind::Thread));
    yplatform::SetLastErrorFromErrno(rc);
    return nullptr;
  }
  return h;
}

extern "C" void* YPlatformGetCurrentThread(void) { return kCurrentThread; }

extern "C" int YPlatformDuplicateCurrentThread(void** phThread) {
  return NewThread(false, phThread) != nullptr ? 1 : 0;
}

// The wait holds the record: a close of the handle meanwhile (as on
// Windows) leaves the wait going until the thread ends.
extern "C" uint32_t YPlatformThreadWait(void* hThread) {
  yplatform::Held<Thread> t(hThread, yplatform::HandleKind::Thread);
  if (!t) {
    YPlatformSetLastError(hThread == kCurrentThread ? Y_PLATFORM_ERROR_NOT_SUPPORTED : Y_PLATFORM_ERROR_INVALID_HANDLE);
    return Y_PLATFORM_WAIT_FAILED;
  }
  if (!t->started) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_NOT_SUPPORTED);
    return Y_PLATFORM_WAIT_FAILED;
  }
  pthread_mutex_lock(&t->mutex);
  while (!t->ended) pthread_cond_wait(&t->cond, &t->mutex);
  if (!t->joining) {
    t->joining = true;
    pthread_mutex_unlock(&t->mutex);
    pthread_join(t->thread, nullptr);
    pthread_mutex_lock(&t->mutex);
    t->joined = true;
    pthread_cond_broadcast(&t->cond);
  }
  while (!t->joined) pthread_cond_wait(&t->cond, &t->mutex);
  pthread_mutex_unlock(&t->mutex);
  return Y_PLATFORM_WAIT_OBJECT_0;
}

extern "C" int YPlatformThreadClose(void* hThread) {
  // The handle's reference goes with its registration (once no wait holds
  // the record): a second close of the handle is refused even while the
  // thread still runs on its own.
  yplatform::HandleHeader* pRecord = yplatform::UnregisterHandle(hThread, yplatform::HandleKind::Thread);
  if (pRecord == nullptr) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_INVALID_HANDLE);
    return 0;
  }
  yplatform::ReleaseHandle(pRecord);
  return 1;
}
