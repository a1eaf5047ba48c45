// Thread-local slots: one platform thread-local index plus an optional
// destructor that the library runs on a thread's value when that thread is
// stopped through the core.  All slots belong to one global list, newest
// first, so that the per-thread stop can run every slot's destructor.
// The YTls handle type is registered here as well.
#include "core/runtime/runtime_private.h"
#include "core/module_kit.h"
#include "core/types.h"
#include "core/types/types_private.h"
#include "core/values.h"
#include "platform/platform.h"

struct YTls_ {
  YUInt32 index;
  YTlsDestructorProc destructor;
  YTls_* previous;  // newer slot
  YTls_* next;      // older slot
};

namespace {

YTls_* gHead = nullptr;
YCriticalSection gListLock;
bool gListLockReady = false;

// Before the unit's start and after its stop the list is changed unlocked.
class ListLock {
 public:
  ListLock() : locked_(gListLockReady) {
    if (locked_) YCriticalSectionEnter(&gListLock);
  }
  ~ListLock() {
    if (locked_) YCriticalSectionLeave(&gListLock);
  }
  ListLock(const ListLock&) = delete;
  ListLock& operator=(const ListLock&) = delete;

 private:
  bool locked_;
};

// The destructor of object slots: releases the handle and keeps the thread's
// last error; a failure of the release is dropped as suppressed.
void ReleaseObjectValue(void* pValue) {
  YResult result = YObjectUnref(static_cast<HYObject>(pValue));
  if (Y_FAILED(result)) YErrorSuppressed(result);
}

// Reads the calling thread's value; an empty slot is told apart from a
// platform failure by the platform's last error.
YResult ReadValue(YTls_* tls, void** ppValue) {
  void* value = YPlatformTlsGetValue(tls->index);
  if (value == nullptr) {
    YUInt32 error = YPlatformGetLastError();
    if (error != 0) {
      *ppValue = nullptr;
      return YErrorSetLastWin32CallStackW(error, nullptr, nullptr, u"   at TlsGetValue\r\n", 0);
    }
  }
  *ppValue = value;
  return Y_OK;
}

YResult WriteValue(YTls_* tls, void* pValue) {
  if (!YPlatformTlsSetValue(tls->index, pValue))
    return YErrorSetLastWin32CallStackW(YPlatformGetLastError(), nullptr, nullptr, u"   at TlsSetValue\r\n", 0);
  return Y_OK;
}

}  // namespace

extern "C" YResult YTlsInitStatic(void) noexcept {
  if (!gListLockReady) {
    YCriticalSectionInit(&gListLock);
    gListLockReady = true;
  }
  return Y_OK;
}

extern "C" YResult YTlsUninitStatic(void) noexcept {
  if (gListLockReady) {
    gListLockReady = false;
    YCriticalSectionDispose(&gListLock);
  }
  return Y_OK;
}

extern "C" YResult YTlsCreateEx(YTlsDestructorProc pDestructor, HYTls* phTls) noexcept {
  Y_CHECK_ARG_NULL(phTls);
  *phTls = nullptr;
  void* block = nullptr;
  Y_CHECK(YMemoryAllocateZeroed(sizeof(YTls_), &block));
  auto* tls = static_cast<YTls_*>(block);
  tls->index = YPlatformTlsAlloc();
  YResult result = Y_OK;
  if (tls->index == Y_PLATFORM_TLS_OUT_OF_INDEXES) {
    result = YErrorSetLastWin32CallStackW(YPlatformGetLastError(), nullptr, nullptr, u"   at TlsAlloc\r\n", 0);
    YMemoryFree(tls);
    return result;
  }
  tls->destructor = pDestructor;
  {
    ListLock lock;
    tls->next = gHead;
    if (gHead != nullptr) gHead->previous = tls;
    gHead = tls;
  }
  *phTls = tls;
  return Y_OK;
}

extern "C" YResult YTlsCreate(HYTls* phTls) noexcept { return YTlsCreateEx(ReleaseObjectValue, phTls); }

extern "C" YResult YTlsFree(HYTls hTls) noexcept {
  Y_CHECK_ARG_NULL(hTls);
  {
    ListLock lock;
    if (hTls->next != nullptr) hTls->next->previous = hTls->previous;
    if (gHead == hTls)
      gHead = hTls->next;
    else if (hTls->previous != nullptr)
      hTls->previous->next = hTls->next;
    hTls->previous = nullptr;
    hTls->next = nullptr;
  }
  if (!YPlatformTlsFree(hTls->index))
    return YErrorSetLastWin32CallStackW(YPlatformGetLastError(), nullptr, nullptr, u"   at TlsFree\r\n", 0);
  YMemoryFree(hTls);
  return Y_OK;
}

extern "C" void* YTlsGetValueRaw(HYTls hTls) noexcept {
  return hTls == nullptr ? nullptr : YPlatformTlsGetValue(hTls->index);
}

extern "C" YBoolean YTlsSetValueRaw(HYTls hTls, void* pValue) noexcept {
  if (hTls == nullptr) return Y_FALSE;
  return YPlatformTlsSetValue(hTls->index, pValue) ? Y_TRUE : Y_FALSE;
}

extern "C" YResult YTlsGetValue(HYTls hTls, void** ppValue) noexcept {
  Y_CHECK_ARG_NULL(hTls);
  Y_CHECK_ARG_NULL(ppValue);
  return ReadValue(hTls, ppValue);
}

extern "C" YResult YTlsSetValue(HYTls hTls, void* pValue) noexcept {
  Y_CHECK_ARG_NULL(hTls);
  return WriteValue(hTls, pValue);
}

// An empty slot leaves *phValue as it was: callers clear their variable first.
extern "C" YResult YTlsGetObject(HYTls hTls, HYObject* phValue) noexcept {
  Y_CHECK_ARG_NULL(hTls);
  Y_CHECK_ARG_NULL(phValue);
  void* value = nullptr;
  YResult result = ReadValue(hTls, &value);
  if (Y_FAILED(result)) {
    *phValue = nullptr;
    return result;
  }
  if (value == nullptr) return Y_OK;
  result = YObjectRef(static_cast<HYObject>(value));
  *phValue = Y_FAILED(result) ? nullptr : static_cast<HYObject>(value);
  return result;
}

// The new object is referenced before the old one is released, so storing the
// object the slot already holds keeps it alive.
extern "C" YResult YTlsSetObject(HYTls hTls, HYObject hValue) noexcept {
  Y_CHECK_ARG_NULL(hTls);
  void* old = nullptr;
  Y_CHECK(ReadValue(hTls, &old));
  YResult result = Y_OK;
  if (hValue != nullptr) {
    Y_CHECK(YObjectRef(hValue));
  }
  result = WriteValue(hTls, hValue);
  if (Y_FAILED(result)) {
    if (hValue != nullptr) {
      YResult unrefResult = YObjectUnref(hValue);
      if (Y_FAILED(unrefResult)) YErrorSuppressed(unrefResult);
    }
    return result;
  }
  if (old != nullptr) return YObjectUnref(static_cast<HYObject>(old));
  return Y_OK;
}

// Newest slot first; each value is cleared before its destructor runs, so a
// destructor may store into a slot again.  Platform failures are ignored.
extern "C" YResult YTlsRunDestructors(void) noexcept {
  ListLock lock;
  for (YTls_* tls = gHead; tls != nullptr; tls = tls->next) {
    if (tls->destructor == nullptr) continue;
    void* value = YPlatformTlsGetValue(tls->index);
    if (value == nullptr) continue;
    YPlatformTlsSetValue(tls->index, nullptr);
    tls->destructor(value);
  }
  return Y_OK;
}

bool ycore::TlsThreadHoldsValues() noexcept {
  ListLock lock;
  for (YTls_* tls = gHead; tls != nullptr; tls = tls->next) {
    if (tls->destructor != nullptr && YPlatformTlsGetValue(tls->index) != nullptr) return true;
  }
  return false;
}

// ---- The YTls type ---------------------------------------------------------------------

namespace {

// A handle type: a stored value is one HYTls.
constexpr YType kTlsRecord = ycore::BasicRecord(YCoreModuleOf, {
    .name = u"YTls",
    .instanceSize = sizeof(YTls_),
    .kind = Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_PUBLIC,
    .recordSize = sizeof(YType),
}).common;

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YTls, kTlsRecord);
