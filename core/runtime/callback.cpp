// Callbacks: small reference-counted records that bind a procedure to a
// parameter, with optional procedures that free, hash and compare the
// parameter.  A NULL handle is a valid empty callback.  Reference counts change
// only by compare-exchange, so a callback may be shared between threads,
// events and variables.
#include "core/runtime/runtime_private.h"

#include <atomic>
#include <climits>
#include <cstdint>

struct YCallback_ {
  YInt32 refCount;                        // 1 at creation; changed by compare-exchange only
  YCallbackProc pProc;                    // signature belongs to the event or caller using it
  void* pParam;                           // passed to the procedure
  YCallbackFreeProc pFree;                // called as free(param, 0) with the last reference, or NULL
  YCallbackGetHashCodeProc pGetHashCode;  // called as hash(param, pValue, 0), or NULL
  YCallbackEqualsProc pEquals;            // called as equals(param1, param2, pResult, 0), or NULL
};

namespace {

// Exclusive-or of the high and the low 32-bit halves of a pointer value.
YUInt32 FoldPointer(std::uintptr_t value) {
  YUInt64 wide = static_cast<YUInt64>(value);
  return static_cast<YUInt32>(wide >> 32) ^ static_cast<YUInt32>(wide);
}

}  // namespace

extern "C" YResult YCallbackCreate(YCallbackProc pProc, void* pParam, HYCallback* phCallback) noexcept {
  Y_CHECK_ARG_NULL(phCallback);
  if (pProc == nullptr) {
    // An empty callback is the NULL handle; a parameter without a procedure is a mistake.
    if (pParam != nullptr) Y_CHECK_ARG_NULL(pProc);
    *phCallback = nullptr;
    return Y_OK;
  }
  void* pBlock = nullptr;
  Y_CHECK(YMemoryAllocateZeroed(sizeof(YCallback_), &pBlock));
  HYCallback hCallback = static_cast<HYCallback>(pBlock);
  hCallback->pProc = pProc;
  hCallback->pParam = pParam;
  hCallback->refCount = 1;
  *phCallback = hCallback;
  return Y_OK;
}

extern "C" YResult YCallbackCreateEx(YCallbackProc pProc, void* pParam, YCallbackFreeProc pFree,
                                     YCallbackGetHashCodeProc pGetHashCode, YCallbackEqualsProc pEquals,
                                     HYCallback* phCallback) noexcept {
  Y_CHECK_ARG_NULL(pFree);
  Y_CHECK(YCallbackCreate(pProc, pParam, phCallback));
  HYCallback hCallback = *phCallback;
  if (hCallback != nullptr) {
    // Not shared yet: plain stores suffice.
    hCallback->pFree = pFree;
    hCallback->pGetHashCode = pGetHashCode;
    hCallback->pEquals = pEquals;
  }
  return Y_OK;
}

extern "C" YResult YCallbackClone(HYCallback hCallback, HYCallback* phClonedCallback) noexcept {
  Y_CHECK_ARG_NULL(phClonedCallback);
  if (hCallback != nullptr) {
    std::atomic_ref<YInt32> refCount(hCallback->refCount);
    YInt32 value = refCount.load();
    do {
      if (value == INT_MAX) return ycore::ReportOverflow();
    } while (!refCount.compare_exchange_weak(value, value + 1));
  }
  *phClonedCallback = hCallback;
  return Y_OK;
}

extern "C" YResult YCallbackUnref(HYCallback hCallback) noexcept {
  if (hCallback == nullptr) return Y_OK;
  std::atomic_ref<YInt32> refCount(hCallback->refCount);
  YInt32 value = refCount.load();
  do {
    if (value <= 0)
      return Y_REPORT(Y_E_INVALID_OPERATION, u"YCallback ref count is less than or equal to zero", nullptr);
  } while (!refCount.compare_exchange_weak(value, value - 1));
  if (value != 1) return Y_OK;
  if (hCallback->pFree != nullptr) {
    // A parameter that could not be freed keeps its record: freeing the record
    // would lose the only way to the parameter.
    Y_CHECK(hCallback->pFree(hCallback->pParam, 0));
  }
  YMemoryFree(hCallback);
  return Y_OK;
}

extern "C" YResult YCallbackGetHashCode(HYCallback hCallback, YInt32* pValue) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  if (hCallback == nullptr) {
    *pValue = 0;
    return Y_OK;
  }
  if (hCallback->pGetHashCode != nullptr) return hCallback->pGetHashCode(hCallback->pParam, pValue, 0);
  YUInt32 hash = FoldPointer(reinterpret_cast<std::uintptr_t>(hCallback->pParam)) ^
                 FoldPointer(reinterpret_cast<std::uintptr_t>(hCallback->pProc));
  *pValue = static_cast<YInt32>(hash);
  return Y_OK;
}

extern "C" YResult YCallbackEquals(HYCallback hCallback1, HYCallback hCallback2, YBoolean* pResult) noexcept {
  Y_CHECK_ARG_NULL(pResult);
  if (hCallback1 == hCallback2) {
    *pResult = Y_TRUE;
    return Y_OK;
  }
  if (hCallback1 != nullptr && hCallback2 != nullptr && hCallback1->pProc == hCallback2->pProc) {
    if (hCallback1->pParam == hCallback2->pParam) {
      *pResult = Y_TRUE;
      return Y_OK;
    }
    // Different parameters are compared only by an equality procedure both share.
    if (hCallback1->pEquals != nullptr && hCallback1->pEquals == hCallback2->pEquals)
      return hCallback1->pEquals(hCallback1->pParam, hCallback2->pParam, pResult, 0);
  }
  *pResult = Y_FALSE;
  return Y_OK;
}

extern "C" YCallbackProc YCallbackGetProc(HYCallback hCallback) noexcept {
  return hCallback == nullptr ? nullptr : hCallback->pProc;
}

extern "C" void* YCallbackGetParam(HYCallback hCallback) noexcept {
  return hCallback == nullptr ? nullptr : hCallback->pParam;
}

extern "C" YResult YCallbackSetVariable(HYCallback hCallback, HYCallback* phVariable) noexcept {
  Y_CHECK_ARG_NULL(phVariable);
  YBoolean equal = Y_FALSE;
  Y_CHECK(YCallbackEquals(*phVariable, hCallback, &equal));
  if (equal) return Y_OK;
  HYCallback hCloned = nullptr;
  Y_CHECK(YCallbackClone(hCallback, &hCloned));
  HYCallback hOld = *phVariable;
  *phVariable = hCloned;
  return YCallbackUnref(hOld);
}
