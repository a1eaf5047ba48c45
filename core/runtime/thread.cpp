// Threads: the YThread object, which starts a thread running a callback or
// wraps an existing thread handle, the per-thread current YThread kept in a
// thread-local slot, and the thread services of the core (sleeping, the
// calling thread's id).
#include "core/types/types_private.h"

#include "core/runtime/runtime_private.h"
#include "core/module_kit.h"
#include "core/trace/trace_private.h"
#include "platform/platform.h"

namespace {

// Starts threads that run a callback, wraps existing handles, and keeps a current YThread per
// thread in an object slot. YThreadCreateEx clones the callbacks into the object and takes a
// second reference for the new thread. YThreadStartRoutine then stores the object in gCurrentSlot,
// runs the callback, and releases the callbacks, the parameter and that reference. On a thread
// whose slot is empty, YThreadGetCurrent wraps the thread on demand. YThreadInitStatic has to run
// first, because YTlsSetObject rejects the null slot that exists before it.
constexpr YSizeType kNoId = static_cast<YSizeType>(-1);

using GetThreadIdProc = uint32_t (*)(void*);
using StartProc = YResult (*)(void*);
using ParameterizedStartProc = YResult (*)(HYObject, void*);

// Stays null when kernel32 has no GetThreadId; handles wrapped by YThreadFromHandle then keep the
// id kNoId, except the calling thread's own.
void* gGetThreadId = nullptr;
HYTls gCurrentSlot = nullptr;

}  // namespace

// The header must stay the first member, because ThreadOfUnchecked and AsObject reinterpret the
// same address as either type.
struct YThread_ {
  YObject_ header;
  HYCallback threadStart;
  HYCallback parameterizedThreadStart;
  HYObject parameter;
  void* handle;
  YSizeType id;  // both the creator and the new thread may set it, to the same value
  // 1 for threads created here and for duplicated handles, otherwise the caller's choice;
  // YThreadDispose closes the handle only when it is set.
  YInt32 ownsHandle;
};

namespace {

HYThread ThreadOfUnchecked(HYObject hObject) { return reinterpret_cast<HYThread>(hObject); }
HYObject AsObject(HYThread hThread) { return reinterpret_cast<HYObject>(hThread); }

// Relaxed order is enough: the id stands alone, and no other field is published through it.
YSizeType LoadId(HYThread hThread) { return __atomic_load_n(&hThread->id, __ATOMIC_RELAXED); }
void StoreId(HYThread hThread, YSizeType id) { __atomic_store_n(&hThread->id, id, __ATOMIC_RELAXED); }

// Releases a callback field and clears it (an object field goes through
// ycore::UnrefVariable).
YResult ReleaseCallback(HYCallback* phField) {
  // A released field becomes null, so YThreadDispose can run over fields that the start routine
  // has already released.
  if (*phField == nullptr) return Y_OK;
  Y_CHECK(YCallbackUnref(*phField));
  *phField = nullptr;
  return Y_OK;
}

// threadStart wins if both callbacks are set. A parameterized callback receives the parameter
// object first and its own callback parameter second.
YResult RunStart(HYThread hThread) {
  if (hThread->threadStart != nullptr) {
    auto proc = reinterpret_cast<StartProc>(YCallbackGetProc(hThread->threadStart));
    return proc(YCallbackGetParam(hThread->threadStart));
  }
  if (hThread->parameterizedThreadStart != nullptr) {
    auto proc = reinterpret_cast<ParameterizedStartProc>(YCallbackGetProc(hThread->parameterizedThreadStart));
    return proc(hThread->parameter, YCallbackGetParam(hThread->parameterizedThreadStart));
  }
  return Y_OK;
}

// The start routine of every thread the unit creates; the exit code is always 0.
uint32_t YThreadStartRoutine(void* pParam) {
  // The last error present before the callback is set aside here and put back after the cleanup,
  // so errors raised in between do not replace it.
  HYError hKept = nullptr;
  YResult keptResult = YErrorGetLast(nullptr, &hKept);
  YResult result = Y_OK;
  HYThread hThread = static_cast<HYThread>(pParam);
  if (hThread == nullptr) {
    result = Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  } else {
    YSizeType id = 0;
    // Until this store, YThreadGetId on the creator's side can still return kNoId.
    if (LoadId(hThread) == kNoId && Y_SUCCEEDED(YThreadGetCurrentId(&id))) StoreId(hThread, id);
    // The slot takes its own reference, besides the creator's and the one made for this thread. If
    // this fails the callback is not run, but the cleanup below still is.
    result = YTlsSetObject(gCurrentSlot, AsObject(hThread));
    if (Y_SUCCEEDED(result)) {
      YResult startResult = RunStart(hThread);
      if (Y_FAILED(startResult)) result = startResult;
    }
    // Released here and not left to YThreadDispose, so a creator that keeps the object after the
    // thread ends does not keep the callbacks and the parameter alive too. The chain stops at the
    // first failure.
    YResult cleanup = ReleaseCallback(&hThread->threadStart);
    if (Y_SUCCEEDED(cleanup)) cleanup = ReleaseCallback(&hThread->parameterizedThreadStart);
    if (Y_SUCCEEDED(cleanup)) cleanup = ycore::UnrefVariable(&hThread->parameter);
    // Drops the reference that YThreadCreateEx took for this thread; hThread must not be used
    // after this.
    if (Y_SUCCEEDED(cleanup)) cleanup = YObjectUnref(AsObject(hThread));
    if (Y_SUCCEEDED(cleanup) && gCurrentSlot != nullptr) cleanup = YTlsSetObject(gCurrentSlot, nullptr);
    if (Y_FAILED(cleanup)) result = cleanup;
  }
  // No caller can receive the result and the exit code is fixed, so a failure of the callback or
  // the cleanup ends here.
  if (Y_FAILED(result)) YErrorSuppressed(result);
  if (Y_SUCCEEDED(keptResult)) {
    YErrorSetLastObject(hKept, 2);
    if (hKept != nullptr) YObjectUnref(reinterpret_cast<HYObject>(hKept));
  }
  // The thread stops here: the trace event cache that tracing (of the
  // suppressed error above, say) made for it goes with it.
  ycore::TraceEventCacheReleaseCurrent();
  // Making that cache may have asked for the current thread's object, which
  // then sits in the slot again; it goes too.  Nothing is left to report to.
  if (gCurrentSlot != nullptr) (void)YTlsSetObject(gCurrentSlot, nullptr);
  return 0;
}

}  // namespace

// ---- Unit start-up and thread services ---------------------------------------------

extern "C" YResult YThreadInitStatic(void) noexcept {
  void* hLibrary = YPlatformLoadLibraryW(u"kernel32.dll");
  if (hLibrary == nullptr) return ycore::ReportPlatformError(u"   at LoadLibraryExW\r\n");
  YResult result = Y_OK;
  gGetThreadId = YPlatformGetProcAddress(hLibrary, "GetThreadId");
  // The error is read right after the lookup, before another platform call can change it. A
  // missing export is accepted and the slot is still created; another error is reported and no
  // slot is made.
  YUInt32 error = gGetThreadId == nullptr ? YPlatformGetLastError() : 0;
  if (gGetThreadId == nullptr && error != Y_PLATFORM_ERROR_PROC_NOT_FOUND)
    result = YErrorSetLastWin32CallStackW(error, nullptr, nullptr, u"   at GetProcAddress\r\n", 0);
  else
    result = YTlsCreate(&gCurrentSlot);
  if (!YPlatformFreeLibrary(hLibrary)) result = ycore::ReportPlatformError(u"   at FreeLibrary\r\n");
  return result;
}

// YTlsFree runs no destructor, so objects still stored in the slot are not released by this call.
// A second call finds a null slot and succeeds.
extern "C" YResult YThreadUninitStatic(void) noexcept {
  if (gCurrentSlot == nullptr) return Y_OK;
  YResult result = YTlsFree(gCurrentSlot);
  gCurrentSlot = nullptr;
  return result;
}

extern "C" YResult YThreadSleep(YInt32 milliseconds) noexcept {
  // The check has to precede the cast: -1 would turn into a wait of 4294967295. Zero is passed on.
  if (milliseconds < 0)
    return ycore::ReportOutOfRange(u"milliseconds is less than zero", u"milliseconds");
  YPlatformSleep(static_cast<uint32_t>(milliseconds));
  return Y_OK;
}

extern "C" YResult YThreadGetCurrentId(YSizeType* pValue) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  *pValue = YPlatformGetCurrentThreadId();
  return Y_OK;
}

// ---- The YThread type ------------------------------------------------------------------

extern "C" YResult YThreadDispose(HYObject hObject) noexcept {
  Y_CHECK_ARG_KIND(hObject, YThread);
  HYThread hThread = ThreadOfUnchecked(hObject);
  // Handle and flag are cleared together, so a repeated call does not close the handle twice. A
  // handle that is not owned is left alone.
  if (hThread->handle != nullptr && hThread->ownsHandle) {
    if (!YPlatformThreadClose(hThread->handle)) return ycore::ReportPlatformError(u"   at CloseHandle\r\n");
    hThread->handle = nullptr;
    hThread->ownsHandle = 0;
  }
  // Unlike the start routine's chain, every release here is attempted even after one fails, and
  // the first failure is returned.
  YResult result = ReleaseCallback(&hThread->threadStart);
  YResult next = ReleaseCallback(&hThread->parameterizedThreadStart);
  if (Y_SUCCEEDED(result)) result = next;
  next = ycore::UnrefVariable(&hThread->parameter);
  if (Y_SUCCEEDED(result)) result = next;
  return result;
}

namespace {

constexpr YObjectTypeRecord kThreadRecord = ycore::ObjectRecord(YCoreModuleOf, {
    .name = u"YThread",
    .instanceSize = sizeof(YThread_),
    .isSealed = Y_TRUE,
    .dispose = YThreadDispose,
});

YResult CreateObject(HYThread* phThread) {
  HYObject hObject = nullptr;
  Y_CHECK(YObjectCreate(YThreadTypeOf, &hObject));
  if (hObject == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  *phThread = ThreadOfUnchecked(hObject);
  // The id must be marked explicitly: a zero would not equal kNoId and would pass for a known id,
  // so nobody would fill it in.
  StoreId(*phThread, kNoId);
  return Y_OK;
}

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YThread, kThreadRecord);

// ---- Creation -------------------------------------------------------------------------

extern "C" YResult YThreadCreateEx(HYCallback hThreadStart, HYCallback hParameterizedThreadStart, HYObject hParameter,
                                   HYThread* phThread) noexcept {
  // One callback is enough; hThreadStart is required only when the parameterized one is absent.
  if (hParameterizedThreadStart == nullptr) Y_CHECK_ARG_NULL(hThreadStart);
  Y_CHECK_ARG_NULL(phThread);
  *phThread = nullptr;
  HYThread hThread = nullptr;
  YResult result = CreateObject(&hThread);
  if (Y_FAILED(result)) return result;
  bool threadReferenced = false;
  // The object holds clones, so a caller may release its own callback as soon as this returns, as
  // YThreadCreateProc does.
  if (hThreadStart != nullptr) result = YCallbackClone(hThreadStart, &hThread->threadStart);
  if (Y_SUCCEEDED(result) && hParameterizedThreadStart != nullptr)
    result = YCallbackClone(hParameterizedThreadStart, &hThread->parameterizedThreadStart);
  if (Y_SUCCEEDED(result)) result = YObjectSetVariable(hParameter, &hThread->parameter);
  if (Y_SUCCEEDED(result)) {
    // The new thread's reference must exist before the thread does, since the thread may finish
    // and drop it before YPlatformThreadCreate returns.
    result = YObjectRef(AsObject(hThread));
    threadReferenced = Y_SUCCEEDED(result);
  }
  if (Y_SUCCEEDED(result)) {
    void* handle = YPlatformThreadCreate(YThreadStartRoutine, hThread);
    if (handle == nullptr) {
      result = ycore::ReportPlatformError(u"   at CreateThread\r\n");
    } else {
      // The new thread may already be running at this point; its start routine reads neither
      // field, and the creator's reference keeps the object from being disposed meanwhile.
      hThread->handle = handle;
      hThread->ownsHandle = 1;
      *phThread = hThread;
      return Y_OK;
    }
  }
  // On failure no thread exists to drop its reference, so it is dropped here, followed by the
  // creator's own.
  if (threadReferenced) YObjectUnref(AsObject(hThread));
  YObjectUnref(AsObject(hThread));
  return result;
}

extern "C" YResult YThreadCreate(HYCallback hThreadStart, HYThread* phThread) noexcept {
  Y_CHECK_ARG_NULL(hThreadStart);
  Y_CHECK_ARG_NULL(phThread);
  return YThreadCreateEx(hThreadStart, nullptr, nullptr, phThread);
}

extern "C" YResult YThreadCreateProc(YCallbackProc pProc, void* pParam, HYThread* phThread) noexcept {
  HYCallback hCallback = nullptr;
  YResult result = YCallbackCreate(pProc, pParam, &hCallback);
  if (Y_FAILED(result)) {
    // YThreadCreateEx, which otherwise clears the output, is not reached on this path.
    if (phThread != nullptr) *phThread = nullptr;
    return result;
  }
  result = YThreadCreate(hCallback, phThread);
  YResult unrefResult = YCallbackUnref(hCallback);
  if (Y_FAILED(result)) return result;
  return Y_FAILED(unrefResult) ? unrefResult : Y_OK;
}

extern "C" YResult YThreadCreateWithParameter(HYCallback hParameterizedThreadStart, HYObject hParameter,
                                              HYThread* phThread) noexcept {
  return YThreadCreateEx(nullptr, hParameterizedThreadStart, hParameter, phThread);
}

extern "C" YResult YThreadCreateWithParameterProc(YCallbackProc pProc, void* pParam, HYObject hParameter,
                                                  HYThread* phThread) noexcept {
  HYCallback hCallback = nullptr;
  YResult result = YCallbackCreate(pProc, pParam, &hCallback);
  if (Y_FAILED(result)) {
    if (phThread != nullptr) *phThread = nullptr;
    return result;
  }
  // The callback will be called with hParameter first and pParam second.
  result = YThreadCreateWithParameter(hCallback, hParameter, phThread);
  YResult unrefResult = YCallbackUnref(hCallback);
  if (Y_FAILED(result)) return result;
  return Y_FAILED(unrefResult) ? unrefResult : Y_OK;
}

extern "C" YResult YThreadFromHandle(void* handle, YBoolean ownsHandle, HYThread* phThread) noexcept {
  Y_CHECK_ARG_NULL(phThread);
  *phThread = nullptr;
  HYThread hThread = nullptr;
  Y_CHECK(CreateObject(&hThread));
  YResult result = Y_OK;
  if (handle == nullptr) {
    result = Y_REPORT(Y_E_ARGUMENT_NULL, u"handle is NULL", u"handle");
  } else if (handle == YPlatformGetCurrentThread()) {
    void* duplicate = nullptr;
    // GetCurrentThread returns a pseudo handle that means whichever thread uses it, so a real
    // handle is needed for use from other threads. The duplicate belongs to the object whatever
    // ownsHandle says.
    if (!YPlatformDuplicateCurrentThread(&duplicate)) {
      result = ycore::ReportPlatformError(u"   at DuplicateHandle\r\n");
    } else {
      hThread->handle = duplicate;
      hThread->ownsHandle = 1;
      YSizeType id = 0;
      result = YThreadGetCurrentId(&id);
      StoreId(hThread, id);
    }
  } else {
    hThread->handle = handle;
    hThread->ownsHandle = ownsHandle ? 1 : 0;
    if (gGetThreadId != nullptr) {
      uint32_t id = reinterpret_cast<GetThreadIdProc>(gGetThreadId)(handle);
      // Zero is how GetThreadId signals failure, not a thread id.
      if (id == 0)
        result = ycore::ReportPlatformError(u"   at GetThreadId\r\n");
      else
        StoreId(hThread, id);
    }
  }
  if (Y_FAILED(result)) {
    YObjectUnref(AsObject(hThread));
    return result;
  }
  *phThread = hThread;
  return Y_OK;
}

// ---- The current thread ------------------------------------------------------------------

extern "C" YResult YThreadGetCurrent(HYThread* phThread) noexcept {
  Y_CHECK_ARG_NULL_AS(phThread, phValue);
  *phThread = nullptr;
  Y_CHECK(YTypeInitializeByTypeOf(YThreadTypeOf));
  // Must start null, because YTlsGetObject leaves it untouched when the slot is empty.
  HYObject hObject = nullptr;
  Y_CHECK(YTlsGetObject(gCurrentSlot, &hObject));
  if (hObject != nullptr) {
    *phThread = ThreadOfUnchecked(hObject);
    return Y_OK;
  }
  HYThread hThread = nullptr;
  // The creation reference goes to the caller and YThreadSetCurrent adds one for the slot. A found
  // object was referenced by YTlsGetObject, so on both paths the caller owns one reference to
  // release.
  Y_CHECK(YThreadFromHandle(YPlatformGetCurrentThread(), Y_FALSE, &hThread));
  YResult result = YThreadSetCurrent(hThread);
  if (Y_FAILED(result)) {
    YObjectUnref(AsObject(hThread));
    return result;
  }
  *phThread = hThread;
  return Y_OK;
}

extern "C" YResult YThreadSetCurrent(HYThread hThread) noexcept {
  if (hThread != nullptr) Y_CHECK_KIND(hThread, YThread);
  // An unknown id is filled in with that of the calling thread, so the object passed should
  // describe the thread that makes the call.
  if (hThread != nullptr && LoadId(hThread) == kNoId) {
    YSizeType id = 0;
    Y_CHECK(YThreadGetCurrentId(&id));
    StoreId(hThread, id);
  }
  // Clearing succeeds even without a slot, before the unit's start or after its stop; storing an
  // object then fails in YTlsSetObject.
  if (gCurrentSlot == nullptr && hThread == nullptr) return Y_OK;
  return YTlsSetObject(gCurrentSlot, AsObject(hThread));
}

// ---- Waiting and queries ---------------------------------------------------------------------

extern "C" YResult YThreadJoin(HYThread hThread) noexcept {
  Y_CHECK_ARG_KIND(hThread, YThread);
  // Success says only that the wait did not fail. The callback's own result is not available here,
  // because the start routine suppresses failures and exits with 0.
  if (YPlatformThreadWait(hThread->handle) == Y_PLATFORM_WAIT_FAILED)
    return ycore::ReportPlatformError(u"   at WaitForSingleObject\r\n");
  return Y_OK;
}

// The handle is handed out without a duplicate or a reference, so an owned one is valid only as
// long as the object lives.
extern "C" YResult YThreadGetHandle(HYThread hThread, void** phValue) noexcept {
  Y_CHECK_ARG_KIND(hThread, YThread);
  Y_CHECK_ARG_NULL(phValue);
  *phValue = hThread->handle;
  return Y_OK;
}

// Succeeds even while the id is unknown; the value is then kNoId, the largest YSizeType if that
// type is unsigned.
extern "C" YResult YThreadGetId(HYThread hThread, YSizeType* pValue) noexcept {
  Y_CHECK_ARG_KIND(hThread, YThread);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = LoadId(hThread);
  return Y_OK;
}
