// Events: lists of callbacks embedded by value, read and changed without
// locks.  The callbacks live in an immutable, reference-counted callback block
// that changes are published over by compare-exchange (copy on write).  The
// lowest bit of the data field marks a reader taking a reference to the block;
// the signed invoke counter keeps removals and invocations apart.
#include "core/runtime/runtime_private.h"
#include "platform/platform.h"

#include <atomic>
#include <climits>
#include <cstddef>
#include <cstdint>

static_assert(offsetof(YEvent, data) == 0, "YEvent layout");
static_assert(offsetof(YEvent, invokeCount) == sizeof(void*), "YEvent layout");
static_assert(sizeof(YEvent) == 2 * sizeof(void*), "YEvent layout");

namespace {

// A callback block: once published, only its reference count changes.  The
// count handles follow the header, each holding one reference.
struct EventData {
  YInt32 refCount;  // the event's own reference plus one per reader
  YInt32 count;     // at least 1
};

constexpr YSizeType kHandlesOffset =
    (sizeof(EventData) + alignof(HYCallback) - 1) / alignof(HYCallback) * alignof(HYCallback);
static_assert(kHandlesOffset == 2 * sizeof(YInt32), "the handles follow the two counts");
static_assert(alignof(EventData) >= 2, "the lowest bit of a block pointer is free for the busy mark");

constexpr std::uintptr_t kBusyMark = 1;

HYCallback* HandlesOf(EventData* pData) {
  return reinterpret_cast<HYCallback*>(reinterpret_cast<char*>(pData) + kHandlesOffset);
}

EventData* DataOfHandles(HYCallback* arhCallbacks) {
  return reinterpret_cast<EventData*>(reinterpret_cast<char*>(arhCallbacks) - kHandlesOffset);
}

void* Marked(void* pData) { return reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(pData) | kBusyMark); }

bool IsMarked(void* pData) { return (reinterpret_cast<std::uintptr_t>(pData) & kBusyMark) != 0; }

// Reads the data field, spinning without yielding while a reader holds the
// busy mark: the mark is held only for one reference-count increment.
void* ReadUnmarked(std::atomic_ref<void*>& data) {
  for (;;) {
    void* value = data.load();
    if (!IsMarked(value)) return value;
  }
}

// A new, unpublished block with reference count 1 and room for capacity
// handles; its count starts at 0 and grows as handles are filled in, so a
// partly filled block releases exactly what it holds.
YResult DataAllocate(YInt32 capacity, EventData** ppData) {
  YUInt64 size = static_cast<YUInt64>(kHandlesOffset) + static_cast<YUInt64>(capacity) * sizeof(HYCallback);
  if constexpr (sizeof(YSizeType) < sizeof(YUInt64)) {
    if (size > static_cast<YUInt64>(SIZE_MAX)) return ycore::ReportOverflow();
  }
  void* pBlock = nullptr;
  Y_CHECK(YMemoryAllocate(static_cast<YSizeType>(size), &pBlock));
  EventData* pData = static_cast<EventData*>(pBlock);
  pData->refCount = 1;
  pData->count = 0;
  *ppData = pData;
  return Y_OK;
}

// Appends a new reference to hCallback to an unpublished block.
YResult DataAppendClone(EventData* pData, HYCallback hCallback) {
  Y_CHECK(YCallbackClone(hCallback, &HandlesOf(pData)[pData->count]));
  ++pData->count;
  return Y_OK;
}

// Releases a reference held on a block (NULL allowed); keeps the first failure.
void DataRelease(void* pData, YResult* pFirstFailure) {
  if (pData == nullptr) return;
  YResult result = YEventDataUnref(pData);
  if (Y_FAILED(result) && Y_SUCCEEDED(*pFirstFailure)) *pFirstFailure = result;
}

// Ends an attempt that publishes nothing: the new block (NULL allowed) goes,
// and so does the reference on the old one; the first failure is kept.
YResult Abandon(void* pNew, void* pOld, YResult result) {
  DataRelease(pNew, &result);
  DataRelease(pOld, &result);
  return result;
}

// Publishes pNew (NULL for no handler) in place of pOld.  When another change
// was published meanwhile, or a reader holds the busy mark, the attempt is
// abandoned and *pRetry set; otherwise the old block loses the reference
// taken by the read and the event's own.
YResult Publish(YEvent* pEvent, void* pOld, void* pNew, bool* pRetry, YResult result) {
  void* pExpected = pOld;
  if (!std::atomic_ref<void*>(pEvent->data).compare_exchange_strong(pExpected, pNew)) {
    *pRetry = true;
    return Abandon(pNew, pOld, result);
  }
  DataRelease(pOld, &result);
  DataRelease(pOld, &result);
  return result;
}

// One attempt of an addition.  Takes over the reference on the old block;
// *pRetry tells that another change was published meanwhile.
YResult AddTo(YEvent* pEvent, void* pOld, HYCallback hCallback, bool* pRetry) {
  *pRetry = false;
  YResult result = Y_OK;
  YInt32 count = 0;
  if (pOld != nullptr) {
    count = static_cast<EventData*>(pOld)->count;
    if (count <= 0) {
      DataRelease(pOld, &result);
      return Y_REPORT(Y_E_INVALID_OPERATION, u"YEvent count is less than or equal to zero", nullptr);
    }
    if (count == INT_MAX) {
      DataRelease(pOld, &result);
      return ycore::ReportOverflow();
    }
  }
  EventData* pNew = nullptr;
  result = DataAllocate(count + 1, &pNew);
  if (Y_SUCCEEDED(result)) {
    HYCallback* arhOld = pOld != nullptr ? HandlesOf(static_cast<EventData*>(pOld)) : nullptr;
    for (YInt32 i = 0; i < count && Y_SUCCEEDED(result); ++i) result = DataAppendClone(pNew, arhOld[i]);
    if (Y_SUCCEEDED(result)) result = DataAppendClone(pNew, hCallback);
  }
  if (Y_FAILED(result)) return Abandon(pNew, pOld, result);
  return Publish(pEvent, pOld, pNew, pRetry, result);
}

// One attempt of a removal, made while the removal is counted.  Takes over the
// reference on the old block; *pRetry tells that another change was published
// meanwhile.
YResult RemoveFrom(YEvent* pEvent, void* pOld, HYCallback hCallback, bool* pRetry) {
  *pRetry = false;
  YResult result = Y_OK;
  EventData* pOldData = static_cast<EventData*>(pOld);
  YInt32 count = pOldData->count;
  if (count <= 0) {
    DataRelease(pOld, &result);
    return Y_REPORT(Y_E_INVALID_OPERATION, u"YEvent count is less than or equal to zero", nullptr);
  }
  HYCallback* arhOld = HandlesOf(pOldData);
  // The last equal entry is the one removed.
  YInt32 index = count - 1;
  for (; index >= 0; --index) {
    YBoolean equal = Y_FALSE;
    result = YCallbackEquals(arhOld[index], hCallback, &equal);
    if (Y_FAILED(result)) {
      DataRelease(pOld, &result);
      return result;
    }
    if (equal) break;
  }
  if (index < 0) {
    DataRelease(pOld, &result);
    return result;
  }
  EventData* pNew = nullptr;
  if (count > 1) {
    result = DataAllocate(count - 1, &pNew);
    for (YInt32 i = 0; i < count && Y_SUCCEEDED(result); ++i) {
      if (i != index) result = DataAppendClone(pNew, arhOld[i]);
    }
    if (Y_FAILED(result)) return Abandon(pNew, pOld, result);
  }
  return Publish(pEvent, pOld, pNew, pRetry, result);
}

}  // namespace

extern "C" YResult YEventChangeInvokeCount(YEvent* pE, YInt32 invocationDelta, YBoolean end) noexcept {
  Y_CHECK_ARG_NULL(pE);
  if (invocationDelta < -1 || invocationDelta > 1)
    return ycore::ReportOutOfRange(u"invocationDelta is out of range", u"invocationDelta");
  if (invocationDelta == 0) return Y_OK;
  std::atomic_ref<YInt32> counter(pE->invokeCount);
  for (;;) {
    YInt32 value = counter.load();
    if (invocationDelta < 0) {
      if (!end) {
        // Beginning a removal: wait until no invocation is in progress.
        if (value > 0) {
          YThreadSleep(0);  // yield the rest of the time slice
          continue;
        }
        if (value == INT_MIN) return ycore::ReportOverflow();
      } else if (value <= 0) {
        return Y_REPORT(Y_E_INVALID_OPERATION, u"YEvent invoke count is less than or equal to zero", nullptr);
      }
      if (counter.compare_exchange_weak(value, value - 1)) return Y_OK;
    } else {
      if (!end) {
        // Beginning an invocation: wait while a removal is in progress.
        if (value < 0) {
          YThreadSleep(0);  // yield the rest of the time slice
          continue;
        }
        if (value == INT_MAX) return ycore::ReportOverflow();
      } else if (value >= 0) {
        return Y_REPORT(Y_E_INVALID_OPERATION, u"YEvent invoke count is greater than or equal to zero", nullptr);
      }
      if (counter.compare_exchange_weak(value, value + 1)) return Y_OK;
    }
  }
}

extern "C" YResult YEventDataRef(void* pData) noexcept {
  Y_CHECK_ARG_NULL(pData);
  std::atomic_ref<YInt32> refCount(static_cast<EventData*>(pData)->refCount);
  YInt32 value = refCount.load();
  do {
    if (value == INT_MAX) return ycore::ReportOverflow();
  } while (!refCount.compare_exchange_weak(value, value + 1));
  return Y_OK;
}

extern "C" YResult YEventDataUnref(void* pData) noexcept {
  Y_CHECK_ARG_NULL(pData);
  EventData* pBlock = static_cast<EventData*>(pData);
  std::atomic_ref<YInt32> refCount(pBlock->refCount);
  YInt32 value = refCount.load();
  do {
    if (value <= 0)
      return Y_REPORT(Y_E_INVALID_OPERATION, u"YEvent ref count is less than or equal to zero", nullptr);
  } while (!refCount.compare_exchange_weak(value, value - 1));
  if (value != 1) return Y_OK;
  // The last reference: release every callback in order.  A callback that
  // fails to go keeps the block (its first failure is returned); the others
  // are still released.
  YResult result = Y_OK;
  HYCallback* arhCallbacks = HandlesOf(pBlock);
  for (YInt32 i = 0; i < pBlock->count; ++i) {
    YResult unrefResult = YCallbackUnref(arhCallbacks[i]);
    if (Y_FAILED(unrefResult) && Y_SUCCEEDED(result)) result = unrefResult;
  }
  if (Y_FAILED(result)) return result;
  YMemoryFree(pBlock);
  return Y_OK;
}

extern "C" YResult YEventGetData(YEvent* pE, YInt32 invocationDelta, void** ppResult) noexcept {
  Y_CHECK_ARG_NULL(pE);
  Y_CHECK_ARG_NULL(ppResult);
  *ppResult = nullptr;
  std::atomic_ref<void*> data(pE->data);
  // Nothing to reference: the counter is left alone.
  if (ReadUnmarked(data) == nullptr) return Y_OK;
  Y_CHECK(YEventChangeInvokeCount(pE, invocationDelta, Y_FALSE));

  // Mark the current block busy so that no writer can replace (and free) it
  // while its reference count is raised.
  void* pBlock = nullptr;
  for (;;) {
    pBlock = ReadUnmarked(data);
    if (pBlock == nullptr) break;
    void* pExpected = pBlock;
    if (data.compare_exchange_weak(pExpected, Marked(pBlock))) break;
  }
  bool referenced = false;
  bool unmarked = true;
  YResult result = Y_OK;
  if (pBlock != nullptr) {
    result = YEventDataRef(pBlock);
    referenced = Y_SUCCEEDED(result);
    void* pExpected = Marked(pBlock);
    unmarked = data.compare_exchange_strong(pExpected, pBlock);
  }
  if (referenced && unmarked) {
    *ppResult = pBlock;
    return Y_OK;
  }
  // No reference handed out: undo the counter move.
  YResult undoResult = Y_OK;
  if (referenced) DataRelease(pBlock, &undoResult);
  YResult changeResult = YEventChangeInvokeCount(pE, -invocationDelta, Y_TRUE);
  if (Y_FAILED(changeResult) && Y_SUCCEEDED(undoResult)) undoResult = changeResult;
  if (!unmarked) return Y_REPORT(Y_E_OPERATION_FAILED, u"Failure to unmark YEvent as busy", nullptr);
  return Y_FAILED(result) ? result : undoResult;
}

extern "C" YResult YEventInit(YEvent* pEvent) noexcept {
  Y_CHECK_ARG_NULL(pEvent);
  pEvent->data = nullptr;
  pEvent->invokeCount = 0;
  return Y_OK;
}

extern "C" YResult YEventDispose(YEvent* pEvent) noexcept {
  Y_CHECK_ARG_NULL(pEvent);
  void* pData = std::atomic_ref<void*>(pEvent->data).load();
  if (IsMarked(pData) || std::atomic_ref<YInt32>(pEvent->invokeCount).load() != 0)
    return Y_REPORT(Y_E_INVALID_OPERATION, u"YEvent is busy", nullptr);
  if (pData == nullptr) return Y_OK;
  YResult result = YEventDataUnref(pData);
  // The event's reference is given up even when a callback fails to go: the
  // block's callbacks have been released and must not be reached again.
  pEvent->data = nullptr;
  pEvent->invokeCount = 0;
  return result;
}

extern "C" YResult YEventIsEmpty(YEvent* pEvent, YBoolean* pResult) noexcept {
  Y_CHECK_ARG_NULL(pEvent);
  Y_CHECK_ARG_NULL(pResult);
  std::atomic_ref<void*> data(pEvent->data);
  *pResult = ReadUnmarked(data) == nullptr ? Y_TRUE : Y_FALSE;
  return Y_OK;
}

extern "C" YResult YEventAdd(YEvent* pEvent, HYCallback hCallback) noexcept {
  Y_CHECK_ARG_NULL(pEvent);
  if (hCallback == nullptr) return Y_OK;
  for (;;) {
    void* pOld = nullptr;
    Y_CHECK(YEventGetData(pEvent, 0, &pOld));
    bool retry = false;
    YResult result = AddTo(pEvent, pOld, hCallback, &retry);
    if (Y_FAILED(result) || !retry) return result;
  }
}

extern "C" YResult YEventAddProc(YEvent* pEvent, YCallbackProc pProc, void* pParam) noexcept {
  Y_CHECK_ARG_NULL(pEvent);
  HYCallback hCallback = nullptr;
  Y_CHECK(YCallbackCreate(pProc, pParam, &hCallback));
  YResult result = YEventAdd(pEvent, hCallback);
  YResult unrefResult = YCallbackUnref(hCallback);
  return Y_FAILED(result) ? result : unrefResult;
}

extern "C" YResult YEventRemove(YEvent* pEvent, HYCallback hCallback) noexcept {
  Y_CHECK_ARG_NULL(pEvent);
  if (hCallback == nullptr) return Y_OK;
  for (;;) {
    // Waits until no invocation is in progress and counts the removal when
    // there is a block; without one nothing is counted.
    void* pOld = nullptr;
    YResult result = YEventGetData(pEvent, -1, &pOld);
    if (Y_FAILED(result) || pOld == nullptr) return result;
    bool retry = false;
    result = RemoveFrom(pEvent, pOld, hCallback, &retry);
    YResult endResult = YEventChangeInvokeCount(pEvent, 1, Y_TRUE);
    if (Y_FAILED(result)) return result;
    if (Y_FAILED(endResult)) return endResult;
    if (!retry) return Y_OK;
  }
}

extern "C" YResult YEventRemoveProc(YEvent* pEvent, YCallbackProc pProc, void* pParam) noexcept {
  Y_CHECK_ARG_NULL(pEvent);
  HYCallback hCallback = nullptr;
  Y_CHECK(YCallbackCreate(pProc, pParam, &hCallback));
  YResult result = YEventRemove(pEvent, hCallback);
  YResult unrefResult = YCallbackUnref(hCallback);
  return Y_FAILED(result) ? result : unrefResult;
}

extern "C" YResult YEventBeginInvoke(YEvent* pEvent, HYCallback** parhCallbacks, YInt32* pCount) noexcept {
  Y_CHECK_ARG_NULL(pEvent);
  Y_CHECK_ARG_NULL(parhCallbacks);
  Y_CHECK_ARG_NULL(pCount);
  // Waits while a removal is in progress; the invocation is counted only when
  // there is a block.
  void* pData = nullptr;
  Y_CHECK(YEventGetData(pEvent, 1, &pData));
  if (pData == nullptr) {
    *parhCallbacks = nullptr;
    *pCount = 0;
    return Y_OK;
  }
  EventData* pBlock = static_cast<EventData*>(pData);
  *parhCallbacks = HandlesOf(pBlock);
  *pCount = pBlock->count;
  return Y_OK;
}

extern "C" YResult YEventEndInvoke(YEvent* pEvent, HYCallback* arhCallbacks, YInt32 count) noexcept {
  Y_CHECK_ARG_NULL(pEvent);
  Y_CHECK_ARG_NULL_UNLESS_EMPTY(arhCallbacks, count);
  if (count < 0) return ycore::ReportOutOfRange(u"count is less than zero", u"count");
  if (arhCallbacks == nullptr) return Y_OK;
  // The invocation ends even when releasing the snapshot fails, so that
  // removals are not kept waiting for it.
  YResult result = Y_OK;
  DataRelease(DataOfHandles(arhCallbacks), &result);
  YResult endResult = YEventChangeInvokeCount(pEvent, -1, Y_TRUE);
  return Y_FAILED(result) ? result : endResult;
}
