// The trace event cache: the context values of one trace event (process id,
// thread id, timestamp, date-time, call stack), the costly ones taken only
// when a listener first asks for them.  One cache per thread lives in a
// thread-local object slot and is reset for every event of that thread.
#include "core/trace/trace_private.h"

#include "core/module_kit.h"
#include "core/runtime/runtime_private.h"
#include "core/types/types_private.h"

namespace {

// Hands each traced event a cache object whose getters fill their fields on first use, so that
// listeners handling the same event see the same time and call stack. YTraceEventCacheGetCurrent
// finds or creates the thread's object and clears the values of the previous event. The process id
// is shared by all caches and set by the type's static initialisation, the thread id is fixed when
// a cache is created, and the remaining fields use marker values for "not taken yet".
// YTraceEventCacheInitStatic must create the slot before caches can be reused.
HYTls gCurrentSlot = nullptr;  // object slot: the thread's cache
YSizeType gProcessId = 0;      // written once by the static initialisation

// Casts without a check, so the object must come from Create or the slot, or have passed a kind
// check.
HYTraceEventCache CacheOfUnchecked(HYObject hObject) { return reinterpret_cast<HYTraceEventCache>(hObject); }
HYObject AsObject(HYTraceEventCache hCache) { return reinterpret_cast<HYObject>(hCache); }

// Puts back the markers -1, 0 and null that the getters test. The thread id stays, since it does
// not change between events. The old call stack is read and released, so that field must be null
// or a valid string on entry.
void ResetFields(HYTraceEventCache hCache) {
  hCache->timestamp = -1;
  hCache->dateTime = 0;
  HYString hCallStack = hCache->callStack;
  hCache->callStack = nullptr;
  YStringUnref(hCallStack);
}

YResult Create(HYTraceEventCache* phValue) {
  HYObject hObject = nullptr;
  YResult result = YObjectCreate(YTraceEventCacheTypeOf, &hObject);
  if (Y_FAILED(result)) {
    *phValue = nullptr;
    return result;
  }
  // A successful creation without an object is turned into an error, so callers may use the handle
  // whenever Create succeeds.
  if (hObject == nullptr) {
    *phValue = nullptr;
    return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  }
  *phValue = CacheOfUnchecked(hObject);
  return Y_OK;
}

}  // namespace

extern "C" YResult YTraceEventCacheTypeInitStatic(void) noexcept {
  HYProcess hProcess = nullptr;
  Y_CHECK(YProcessGetCurrent(&hProcess));
  YUInt64 id = 0;
  YResult result = YProcessGetId(hProcess, &id);
  // The handle is released before the result is examined, so it is freed on both paths; an error
  // from reading the id takes precedence over one from the release.
  YResult releaseResult = YObjectUnref(reinterpret_cast<HYObject>(hProcess));
  if (Y_FAILED(result)) return result;
  if (Y_FAILED(releaseResult)) return releaseResult;
  gProcessId = static_cast<YSizeType>(id);
  return Y_OK;
}

// Takes the id of the creating thread, which is why a cache describes that thread only. The other
// values are just marked as not taken.
extern "C" YResult YTraceEventCacheInit(HYObject hObject) noexcept {
  Y_CHECK_ARG_KIND(hObject, YTraceEventCache);
  HYTraceEventCache hCache = CacheOfUnchecked(hObject);
  HYThread hThread = nullptr;
  Y_CHECK(YThreadGetCurrent(&hThread));
  YResult result = YThreadGetId(hThread, &hCache->threadId);
  YResult releaseResult = YObjectUnref(reinterpret_cast<HYObject>(hThread));
  if (Y_FAILED(result)) return result;
  if (Y_FAILED(releaseResult)) return releaseResult;
  ResetFields(hCache);
  return Y_OK;
}

extern "C" YResult YTraceEventCacheDispose(HYObject hObject) noexcept {
  Y_CHECK_ARG_KIND(hObject, YTraceEventCache);
  HYTraceEventCache hCache = CacheOfUnchecked(hObject);
  YStringUnref(hCache->callStack);
  hCache->callStack = nullptr;
  return Y_OK;
}

namespace ycore {

// Returns early when there is no slot or this thread never stored a cache. It returns nothing, so
// a failure goes to the suppressed-error path.
void TraceEventCacheReleaseCurrent() noexcept {
  if (gCurrentSlot == nullptr || YTlsGetValueRaw(gCurrentSlot) == nullptr) return;
  YResult result = YTlsSetObject(gCurrentSlot, nullptr);
  if (Y_FAILED(result)) YErrorSuppressed(result);
}

}  // namespace ycore

// Repeated calls keep the existing slot; replacing it would lose the caches stored under it.
extern "C" YResult YTraceEventCacheInitStatic(void) noexcept {
  if (gCurrentSlot != nullptr) return Y_OK;
  return YTlsCreate(&gCurrentSlot);
}

extern "C" YResult YTraceEventCacheUninitStatic(void) noexcept {
  if (gCurrentSlot == nullptr) return Y_OK;
  // When freeing fails the slot variable keeps its value, so the call can be repeated.
  Y_CHECK(YTlsFree(gCurrentSlot));
  gCurrentSlot = nullptr;
  return Y_OK;
}

// Later calls on a thread return the same object with its values cleared, so a handle kept from an
// earlier event then shows the new event's values.
extern "C" YResult YTraceEventCacheGetCurrent(HYTraceEventCache* phValue) noexcept {
  Y_CHECK_ARG_NULL(phValue);
  *phValue = nullptr;
  // Makes sure the static initialisation has stored the process id before a cache is handed out.
  Y_CHECK(YTypeInitializeByTypeOf(YTraceEventCacheTypeOf));
  HYObject hObject = nullptr;
  YResult result = Y_OK;
  if (gCurrentSlot != nullptr) {
    Y_CHECK(YTlsGetObject(gCurrentSlot, &hObject));
  }
  if (hObject != nullptr) {
    ResetFields(CacheOfUnchecked(hObject));
    *phValue = CacheOfUnchecked(hObject);
    return Y_OK;
  }
  HYTraceEventCache hCache = nullptr;
  Y_CHECK(Create(&hCache));
  // Without the slot (before start-up or after shut-down) each event gets a
  // cache of its own.
  if (gCurrentSlot != nullptr) {
    result = YTlsSetObject(gCurrentSlot, AsObject(hCache));
    if (Y_FAILED(result)) {
      // The store failed, so the new cache still belongs to this function; releasing it this way
      // keeps the store's error for the caller.
      YObjectUnrefKeepError(AsObject(hCache));
      return result;
    }
  }
  *phValue = hCache;
  return Y_OK;
}

// Creates a separate cache that is not placed in the thread's slot, so GetCurrent never resets it.
extern "C" YResult YTraceEventCacheCreate(HYTraceEventCache* phValue) noexcept {
  Y_CHECK_ARG_NULL(phValue);
  return Create(phValue);
}

extern "C" YResult YTraceEventCacheReset(HYTraceEventCache hTraceEventCache) noexcept {
  Y_CHECK_ARG_KIND(hTraceEventCache, YTraceEventCache);
  ResetFields(hTraceEventCache);
  return Y_OK;
}

extern "C" YResult YTraceEventCacheGetProcessId(HYTraceEventCache hTraceEventCache, YSizeType* pValue) noexcept {
  Y_CHECK_ARG_KIND(hTraceEventCache, YTraceEventCache);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = gProcessId;
  return Y_OK;
}

extern "C" YResult YTraceEventCacheGetThreadId(HYTraceEventCache hTraceEventCache, YSizeType* pValue) noexcept {
  Y_CHECK_ARG_KIND(hTraceEventCache, YTraceEventCache);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = hTraceEventCache->threadId;
  return Y_OK;
}

extern "C" YResult YTraceEventCacheGetTimestamp(HYTraceEventCache hTraceEventCache, YInt64* pValue) noexcept {
  Y_CHECK_ARG_KIND(hTraceEventCache, YTraceEventCache);
  Y_CHECK_ARG_NULL(pValue);
  // The first request fixes the timestamp until the next reset. If taking it fails, the marker
  // stays and the next call tries again.
  if (hTraceEventCache->timestamp == -1) {
    YInt64 value = 0;
    Y_CHECK(YStopwatchGetTimestamp(&value));
    hTraceEventCache->timestamp = value;
  }
  *pValue = hTraceEventCache->timestamp;
  return Y_OK;
}

extern "C" YResult YTraceEventCacheGetDateTime(HYTraceEventCache hTraceEventCache, YDateTime* pValue) noexcept {
  Y_CHECK_ARG_KIND(hTraceEventCache, YTraceEventCache);
  Y_CHECK_ARG_NULL(pValue);
  // Works like the timestamp, with 0 as the marker; the value is in UTC.
  if (hTraceEventCache->dateTime == 0) {
    YDateTime value = 0;
    Y_CHECK(YDateTimeGetUtcNow(&value));
    hTraceEventCache->dateTime = value;
  }
  *pValue = hTraceEventCache->dateTime;
  return Y_OK;
}

// Kept out of line so that the skip count of 1 starts the stack with the
// caller of the getter.
extern "C" __attribute__((noinline)) YResult YTraceEventCacheGetCallStack(HYTraceEventCache hTraceEventCache,
                                                                          HYString* phValue) noexcept {
  Y_CHECK_ARG_KIND(hTraceEventCache, YTraceEventCache);
  if (hTraceEventCache->callStack == nullptr) {
    HYString hText = nullptr;
    Y_CHECK(YCallStackCaptureToString(1, &hText));
    hTraceEventCache->callStack = hText;
  }
  // The caller gets its own reference, so a later reset of the cache does not take the text away.
  return YStringClone(hTraceEventCache->callStack, phValue);
}

// ---- The YTraceEventCache type ------------------------------------------------------

namespace {

constexpr YObjectTypeRecord kTraceEventCacheRecord = ycore::ObjectRecord(YCoreModuleOf, {
    .name = u"YTraceEventCache",
    .instanceSize = sizeof(YTraceEventCache_),
    .staticInit = YTraceEventCacheTypeInitStatic,
    .instanceInit = YTraceEventCacheInit,
    .dispose = YTraceEventCacheDispose,
});

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YTraceEventCache, kTraceEventCacheRecord);
