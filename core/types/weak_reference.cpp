// Weak references: a pointer-sized variable that refers to an object through
// a counted block without keeping the object alive.  The block is registered
// on the target's Disposing event, which empties it; readers take a strong
// reference only while the target's count is above zero.  The variable's
// lowest bit marks it busy while a reader counts the block.
#include "core/types/types_private.h"

#include "core/runtime/runtime_private.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

static_assert(offsetof(YWeakReferenceData, refCount) == 0, "weak reference block layout");
static_assert(offsetof(YWeakReferenceData, busy) == 4, "weak reference block layout");
static_assert(offsetof(YWeakReferenceData, target) == 8, "weak reference block layout");
static_assert(sizeof(YWeakReferenceData) == 16, "weak reference block layout");
static_assert(sizeof(YWeakReference) == sizeof(void*), "a weak reference is one pointer");

namespace {

constexpr std::uintptr_t kBusyMark = 1;

bool IsMarked(YWeakReferenceData* pData) { return (reinterpret_cast<std::uintptr_t>(pData) & kBusyMark) != 0; }

YWeakReferenceData* Marked(YWeakReferenceData* pData) {
  return reinterpret_cast<YWeakReferenceData*>(reinterpret_cast<std::uintptr_t>(pData) | kBusyMark);
}

// Loads the variable, spinning while a reader holds its busy mark: the mark
// is held only for one count increment.
YWeakReferenceData* LoadUnmarked(std::atomic_ref<YWeakReferenceData*>& variable) {
  for (;;) {
    YWeakReferenceData* pData = variable.load();
    if (!IsMarked(pData)) return pData;
  }
}

// The block's busy flag serialises reading the target and taking a strong
// reference against clearing the target.  Waiters yield their time slice.
YResult AcquireBusy(YWeakReferenceData* pData) {
  std::atomic_ref<YInt32> busy(pData->busy);
  for (;;) {
    YInt32 expected = 0;
    if (busy.compare_exchange_strong(expected, 1)) return Y_OK;
    Y_CHECK(YThreadSleep(0));
  }
}

YResult ReleaseBusy(YWeakReferenceData* pData) {
  std::atomic_ref<YInt32> busy(pData->busy);
  YInt32 expected = 1;
  if (!busy.compare_exchange_strong(expected, 0)) {
    return Y_REPORT(Y_E_OPERATION_FAILED, u"Failure to unmark YWeakReference data as busy", nullptr);
  }
  return Y_OK;
}

// The block's live target with a new strong reference in *phTarget, or NULL
// when the target is gone or its count already reached zero.
YResult ReadTarget(YWeakReferenceData* pData, HYObject* phTarget) {
  *phTarget = nullptr;
  Y_CHECK(AcquireBusy(pData));
  HYObject hTarget = pData->target;
  YResult refResult = hTarget != nullptr ? YObjectWeakRef(hTarget) : 0;
  YResult result = ReleaseBusy(pData);
  if (Y_FAILED(refResult)) return refResult;
  if (refResult > 0) *phTarget = hTarget;
  if (Y_FAILED(result)) {
    if (*phTarget != nullptr) YObjectUnrefKeepError(*phTarget);
    *phTarget = nullptr;
    return result;
  }
  return Y_OK;
}

// Empties a block whose registration was removed from its target: it no
// longer learns of the target's disposal, so it must not point at it.
YResult ForgetTarget(YWeakReferenceData* pData) {
  Y_CHECK(AcquireBusy(pData));
  pData->target = nullptr;
  return ReleaseBusy(pData);
}

YCallbackProc DisposingProc() { return reinterpret_cast<YCallbackProc>(YWeakReferenceOnTargetDisposing); }

// Keeps the first failure.
void Keep(YResult* pResult, YResult next) {
  if (Y_SUCCEEDED(*pResult) && Y_FAILED(next)) *pResult = next;
}

// What one pass of a set holds: a new block (with or without its
// registration on the new target), a count on the old block and a strong
// reference to the old target.  Release lets go of all of it.
struct SetPass {
  HYObject hObject = nullptr;
  YWeakReferenceData* pNew = nullptr;
  bool newRegistered = false;
  YWeakReferenceData* pOld = nullptr;
  HYObject hOldTarget = nullptr;

  YResult Release() {
    YResult result = Y_OK;
    if (pNew != nullptr) {
      bool ownsRegistrationCount = false;
      if (newRegistered) {
        YResult removed = YObjectRemoveDisposingHandler(hObject, DisposingProc(), pNew);
        Keep(&result, removed);
        // A registration that could not be removed keeps its count: the
        // target's disposal releases it.
        ownsRegistrationCount = Y_SUCCEEDED(removed);
      }
      if (ownsRegistrationCount) Keep(&result, YWeakReferenceDataUnref(pNew));
      Keep(&result, YWeakReferenceDataUnref(pNew));
      pNew = nullptr;
      newRegistered = false;
    }
    if (pOld != nullptr) {
      Keep(&result, YWeakReferenceDataUnref(pOld));
      pOld = nullptr;
    }
    if (hOldTarget != nullptr) {
      Keep(&result, YObjectUnref(hOldTarget));
      hOldTarget = nullptr;
    }
    return result;
  }
};

}  // namespace

extern "C" YResult YWeakReferenceInit(YWeakReference* pWeakReference) noexcept {
  Y_CHECK_ARG_NULL(pWeakReference);
  *pWeakReference = nullptr;
  return Y_OK;
}

extern "C" YResult YWeakReferenceInitWith(YWeakReference* pWeakReference, HYObject hObject) noexcept {
  Y_CHECK(YWeakReferenceInit(pWeakReference));
  return YWeakReferenceSet(pWeakReference, hObject);
}

extern "C" YResult YWeakReferenceDataRef(YWeakReferenceData* pData) noexcept {
  Y_CHECK_ARG_NULL(pData);
  std::atomic_ref<YInt32> refCount(pData->refCount);
  YInt32 value = refCount.load();
  do {
    if (value == Y_INT32_MAX) return ycore::ReportOverflow();
  } while (!refCount.compare_exchange_weak(value, value + 1));
  return Y_OK;
}

extern "C" YResult YWeakReferenceDataUnref(YWeakReferenceData* pData) noexcept {
  Y_CHECK_ARG_NULL(pData);
  std::atomic_ref<YInt32> refCount(pData->refCount);
  YInt32 value = refCount.load();
  do {
    if (value <= 0) {
      return Y_REPORT(Y_E_INVALID_OPERATION, u"YWeakReference ref count is less than or equal to zero", nullptr);
    }
  } while (!refCount.compare_exchange_weak(value, value - 1));
  if (value == 1) YMemoryFree(pData);
  return Y_OK;
}

extern "C" YResult YWeakReferenceGetData(YWeakReference* pWR, YWeakReferenceData** ppResult) noexcept {
  Y_CHECK_ARG_NULL(pWR);
  Y_CHECK_ARG_NULL(ppResult);
  std::atomic_ref<YWeakReferenceData*> variable(*pWR);
  for (;;) {
    YWeakReferenceData* pData = LoadUnmarked(variable);
    if (pData == nullptr) {
      *ppResult = nullptr;
      return Y_OK;
    }
    if (!variable.compare_exchange_strong(pData, Marked(pData))) continue;
    YResult result = YWeakReferenceDataRef(pData);
    *ppResult = Y_SUCCEEDED(result) ? pData : nullptr;
    YWeakReferenceData* pMarked = Marked(pData);
    if (!variable.compare_exchange_strong(pMarked, pData)) {
      return Y_REPORT(Y_E_OPERATION_FAILED, u"Failure to unmark YWeakReference as busy", nullptr);
    }
    return result;
  }
}

extern "C" YResult YWeakReferenceGet(YWeakReference* pWeakReference, HYObject* phValue) noexcept {
  Y_CHECK_ARG_NULL(pWeakReference);
  Y_CHECK_ARG_NULL(phValue);
  *phValue = nullptr;
  std::atomic_ref<YWeakReferenceData*> variable(*pWeakReference);
  for (;;) {
    YWeakReferenceData* pData = nullptr;
    Y_CHECK(YWeakReferenceGetData(pWeakReference, &pData));
    if (pData == nullptr) return Y_OK;
    HYObject hTarget = nullptr;
    YResult result = ReadTarget(pData, &hTarget);
    YResult unrefResult = YWeakReferenceDataUnref(pData);
    if (Y_SUCCEEDED(result) && Y_FAILED(unrefResult)) {
      YObjectUnrefKeepError(hTarget);
      return unrefResult;
    }
    if (Y_FAILED(result)) return result;
    // An empty block that a writer has replaced meanwhile says nothing about
    // the variable's current target: read again.
    if (hTarget == nullptr && LoadUnmarked(variable) != pData) continue;
    *phValue = hTarget;
    return Y_OK;
  }
}

extern "C" YResult YWeakReferenceOnTargetDisposing(HYObject hObject, void* pData) noexcept {
  (void)hObject;
  Y_CHECK_ARG_NULL(pData);
  auto pBlock = static_cast<YWeakReferenceData*>(pData);
  Y_CHECK(ForgetTarget(pBlock));
  return YWeakReferenceDataUnref(pBlock);
}

extern "C" YResult YWeakReferenceSet(YWeakReference* pWeakReference, HYObject hObject) noexcept {
  Y_CHECK_ARG_NULL(pWeakReference);
  std::atomic_ref<YWeakReferenceData*> variable(*pWeakReference);
  SetPass pass;
  pass.hObject = hObject;
  YResult result = Y_OK;
  for (;;) {
    result = pass.Release();
    if (Y_FAILED(result)) break;

    result = YWeakReferenceGetData(pWeakReference, &pass.pOld);
    if (Y_FAILED(result)) break;
    if (pass.pOld != nullptr) {
      result = ReadTarget(pass.pOld, &pass.hOldTarget);
      if (Y_FAILED(result)) break;
    }

    if (pass.hOldTarget == hObject && (hObject != nullptr || pass.pOld == nullptr)) break;  // nothing changes

    if (hObject != nullptr) {
      void* pBlock = nullptr;
      result = YMemoryAllocateZeroed(sizeof(YWeakReferenceData), &pBlock);
      if (Y_FAILED(result)) break;
      pass.pNew = static_cast<YWeakReferenceData*>(pBlock);
      pass.pNew->refCount = 1;  // the variable's count
      pass.pNew->target = hObject;
      result = YObjectAddDisposingHandler(hObject, DisposingProc(), pass.pNew);
      if (Y_FAILED(result)) break;
      pass.newRegistered = true;
      // Nobody else reaches the block before it is published.
      pass.pNew->refCount = 2;
    }

    YWeakReferenceData* pExpected = pass.pOld;
    if (!variable.compare_exchange_strong(pExpected, pass.pNew)) continue;

    // The new block and its registration belong to the variable now.
    pass.pNew = nullptr;
    pass.newRegistered = false;
    if (pass.pOld != nullptr) {
      if (pass.hOldTarget != nullptr) {
        // A live old target keeps the old block registered: take the
        // registration back with its count and empty the block.  A target
        // being freed releases that count through its own Disposing event.
        result = YObjectRemoveDisposingHandler(pass.hOldTarget, DisposingProc(), pass.pOld);
        if (Y_SUCCEEDED(result)) result = ForgetTarget(pass.pOld);
        if (Y_SUCCEEDED(result)) result = YWeakReferenceDataUnref(pass.pOld);
      }
      // The variable's count on the old block.
      Keep(&result, YWeakReferenceDataUnref(pass.pOld));
    }
    break;
  }
  Keep(&result, pass.Release());
  return result;
}

extern "C" YResult YWeakReferenceClear(YWeakReference* pWeakReference) noexcept {
  return YWeakReferenceSet(pWeakReference, nullptr);
}
