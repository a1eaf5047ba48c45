// Thread-local indexes on POSIX keys.  The indexes' keys are created without
// a destructor: the library releases its per-thread values through its own
// slot destructors.  One more key, the thread-end key, carries a mark on each
// thread that stored a value; its destructor runs the library's thread-end
// procedure when such a thread ends, as the Windows build's thread detach.
#include "platform/platform.h"
#include "platform/posix/handle_posix.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <pthread.h>

static_assert(sizeof(pthread_key_t) <= sizeof(uint32_t), "pthread_key_t must fit a TLS index");

namespace {

// The thread-end procedure and its key.  When a thread ends the system runs
// the keys' destructors in the order of the keys and clears each key's value
// as it gets there, the keys without a destructor too: the procedure still
// reads the indexes' values only from keys after its own.  So the key is made
// before the first index (the system gives the lowest free key), once, and
// deleted when the procedure is removed, so that no thread's end calls into
// a library that was unloaded.  gEndKeyReady publishes gEndKey.
std::atomic<void (*)(void)> gEndProc{nullptr};
pthread_key_t gEndKey;
std::atomic<bool> gEndKeyReady{false};
pthread_once_t gEndKeyOnce = PTHREAD_ONCE_INIT;
int gEndKeyError = 0;

// The key's destructor: the system has cleared the mark, so a value stored
// by the procedure marks the thread again and the system calls it once more
// (a bounded number of rounds).
void RunThreadEnd(void*) {
  void (*proc)(void) = gEndProc.load(std::memory_order_acquire);
  if (proc != nullptr) proc();
}

void MakeEndKey() {
  gEndKeyError = pthread_key_create(&gEndKey, RunThreadEnd);
  if (gEndKeyError == 0) gEndKeyReady.store(true, std::memory_order_release);
}

void MarkThread() {
  if (!gEndKeyReady.load(std::memory_order_acquire)) return;
  if (pthread_getspecific(gEndKey) == nullptr) pthread_setspecific(gEndKey, reinterpret_cast<void*>(1));
}

void SetKeyError(int rc) {
  // EAGAIN: the process has no keys left, as Windows' out-of-indexes.
  YPlatformSetLastError(rc == ENOMEM ? Y_PLATFORM_ERROR_NOT_ENOUGH_MEMORY : 1158u /* no more TLS indexes */);
}

}  // namespace

extern "C" int YPlatformTlsSetThreadEndProc(void (*pProc)(void)) {
  if (pProc == nullptr) {
    gEndProc.store(nullptr, std::memory_order_release);
    if (gEndKeyReady.exchange(false, std::memory_order_acq_rel)) pthread_key_delete(gEndKey);
    return 1;
  }
  pthread_once(&gEndKeyOnce, MakeEndKey);
  if (!gEndKeyReady.load(std::memory_order_acquire)) {
    SetKeyError(gEndKeyError != 0 ? gEndKeyError : EINVAL);
    return 0;
  }
  gEndProc.store(pProc, std::memory_order_release);
  return 1;
}

extern "C" uint32_t YPlatformTlsAlloc(void) {
  pthread_once(&gEndKeyOnce, MakeEndKey);
  pthread_key_t key;
  int rc = pthread_key_create(&key, nullptr);
  if (rc != 0) {
    SetKeyError(rc);
    return Y_PLATFORM_TLS_OUT_OF_INDEXES;
  }
  uint32_t index = static_cast<uint32_t>(key);
  if (index == Y_PLATFORM_TLS_OUT_OF_INDEXES) {
    pthread_key_delete(key);
    YPlatformSetLastError(1158u);
    return Y_PLATFORM_TLS_OUT_OF_INDEXES;
  }
  return index;
}

extern "C" int YPlatformTlsFree(uint32_t index) {
  int rc = pthread_key_delete(static_cast<pthread_key_t>(index));
  if (rc != 0) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_INVALID_PARAMETER);
    return 0;
  }
  return 1;
}

extern "C" void* YPlatformTlsGetValue(uint32_t index) {
  // An index that can never have been allocated fails as on Windows, so that
  // callers can tell it from an empty slot by the last error.
  if (index >= PTHREAD_KEYS_MAX) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  void* value = pthread_getspecific(static_cast<pthread_key_t>(index));
  YPlatformSetLastError(Y_PLATFORM_ERROR_SUCCESS);
  return value;
}

extern "C" int YPlatformTlsSetValue(uint32_t index, void* pValue) {
  int rc = pthread_setspecific(static_cast<pthread_key_t>(index), pValue);
  if (rc != 0) {
    yplatform::SetLastErrorFromErrno(rc);
    return 0;
  }
  if (pValue != nullptr) MarkThread();
  return 1;
}
