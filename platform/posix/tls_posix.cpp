// Thread-local indexes on POSIX keys.  Keys are created without a destructor:
// the library releases its per-thread values only through its own slot
// destructors, never behind its back when a thread ends.
#include "platform/platform.h"
#include "platform/posix/handle_posix.h"

#include <cerrno>
#include <climits>
#include <pthread.h>

static_assert(sizeof(pthread_key_t) <= sizeof(uint32_t), "pthread_key_t must fit a TLS index");

extern "C" uint32_t YPlatformTlsAlloc(void) {
  pthread_key_t key;
  int rc = pthread_key_create(&key, nullptr);
  if (rc != 0) {
    // EAGAIN: the process has no keys left, as Windows' out-of-indexes.
    YPlatformSetLastError(rc == ENOMEM ? Y_PLATFORM_ERROR_NOT_ENOUGH_MEMORY : 1158u /* no more TLS indexes */);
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
  return 1;
}
