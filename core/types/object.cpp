// The object header and reference counting: initialising the YObject level of
// an instance, counting references up and down by compare-exchange, the
// dispose chain along the type levels, the default creation and freeing,
// handles in out-parameters and variables (the shared form with a busy mark
// in the lowest bit), arrays of handles, and the object trace.
#include "core/types/types_private.h"

#include "core/module_kit.h"
#include "core/runtime/runtime_private.h"
#include "core/text.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>

static_assert(offsetof(YObject_, refCount) == 0, "object header layout");
static_assert(offsetof(YObject_, flags) == 4, "object header layout");
static_assert(offsetof(YObject_, type) == 8, "object header layout");
static_assert(offsetof(YObject_, Disposing) == 16, "object header layout");
static_assert(offsetof(YObject_, OwnerChanged) == 32, "object header layout");
static_assert(offsetof(YObject_, PropertyChanged) == 48, "object header layout");
static_assert(sizeof(YObject_) == 64, "object header layout");
static_assert(alignof(YObject_) >= 2, "the lowest bit of a handle is free for the busy mark");

namespace {

constexpr std::uintptr_t kBusyMark = 1;

typedef YResult (*DisposingHandler)(HYObject hObject, void* pParam);

bool IsMarked(HYObject hValue) { return (reinterpret_cast<std::uintptr_t>(hValue) & kBusyMark) != 0; }

HYObject Marked(HYObject hValue) {
  return reinterpret_cast<HYObject>(reinterpret_cast<std::uintptr_t>(hValue) | kBusyMark);
}

// Loads a shared variable, spinning while a reader holds the busy mark: the
// mark is held only for one reference-count increment.
HYObject LoadUnmarked(std::atomic_ref<HYObject>& variable) {
  for (;;) {
    HYObject value = variable.load();
    if (!IsMarked(value)) return value;
  }
}

// The next level of the dispose walk: the base type, or the root record for a
// level whose base is YObject but not yet linked.
HYType NextLevel(HYType hLevel) {
  if (hLevel->baseType != nullptr) return hLevel->baseType;
  if (hLevel->baseTypeOf == YObjectTypeOf) return ycore::RootType();
  return nullptr;
}

// The object trace switches, written once by the core's start-up.
bool gObjectTrace = false;
bool gObjectTraceCallStack = false;
// Set while this thread writes an object trace line: the texts of a line may
// reference and release objects of their own, whose lines are not written.
// A plain value, nothing to destroy.
thread_local bool tObjectTracing = false;

// Marks the thread as writing an object trace line while it lives.
class ObjectTracing {
 public:
  ObjectTracing() noexcept : previous_(tObjectTracing) { tObjectTracing = true; }
  ~ObjectTracing() { tObjectTracing = previous_; }
  ObjectTracing(const ObjectTracing&) = delete;
  ObjectTracing& operator=(const ObjectTracing&) = delete;

 private:
  bool previous_;
};

// One object trace line, when tracing is on.  A failure of the trace never
// changes what the counting function does or returns: it goes to the
// suppressed-error path (still marked, so that the objects that path makes
// write no lines of their own).
void Trace(HYObject hObject, const YWChar* szSource) {
  if (!gObjectTrace || tObjectTracing) return;
  ObjectTracing tracing;
  YResult result = YObjectTraceEvent(hObject, ytetVerbose, szSource, Y_TRUE);
  if (Y_FAILED(result)) YErrorSuppressed(result);
}

}  // namespace

extern "C" YResult YObjectTraceInit(void) noexcept {
  gObjectTrace = YCoreGetEnvironmentVariableRaw("Y_OBJECT_TRACE", nullptr) != nullptr;
  gObjectTraceCallStack = YCoreGetEnvironmentVariableRaw("Y_OBJECT_TRACE_CALL_STACK", nullptr) != nullptr;
  return Y_OK;
}

extern "C" YResult YObjectTraceUninit(void) noexcept { return Y_OK; }

// Kept out of line so that the call stack of a line, which skips two
// frames, starts with the caller of the counting function.
extern "C" __attribute__((noinline)) YResult YObjectTraceEvent(HYObject hObject, YInt32 level,
                                                               const YWChar* szSource, YBoolean withPrefix) noexcept {
  Y_CHECK_ARG_NULL_AS(hObject, pObject);
  ObjectTracing tracing;
  HYString hPrefix = nullptr;
  HYString hCallStack = nullptr;
  HYString hTypeText = nullptr;
  HYString hObjectText = nullptr;
  bool haveTexts = false;
  YResult result = Y_OK;
  if (withPrefix) {
    YSizeType threadId = 0;
    result = YThreadGetCurrentId(&threadId);
    if (Y_SUCCEEDED(result)) result = YStringFormatW(&hPrefix, u"[TID: {ST}] ", threadId);
    if (Y_SUCCEEDED(result) && gObjectTraceCallStack) result = YCallStackCaptureToString(2, &hCallStack);
  }
  HYType hRoot = ycore::RootType();
  HYType hTypeOfTypes = ycore::TypeOfTypes();
  if (Y_SUCCEEDED(result)) {
    if (hObject->type != nullptr && hTypeOfTypes != nullptr) {
      haveTexts = true;
      result = YObjectToString(ycore::TypeAsObject(hObject->type), nullptr, &hTypeText);
      if (Y_SUCCEEDED(result) && Y_FAILED(YObjectToString(hObject, nullptr, &hObjectText))) {
        result = YStringCreateW(u"Error converting YObject to string", -1, &hObjectText);
      }
    } else if (hObject == ycore::TypeAsObject(hRoot)) {
      haveTexts = true;
      result = YStringCreateW(u"YType", -1, &hTypeText);
      if (Y_SUCCEEDED(result)) result = YStringCreateW(u"YObject", -1, &hObjectText);
    } else if (hObject->type != nullptr && ycore::TypeAsObject(hObject->type) == hObject) {
      haveTexts = true;
      result = YStringCreateW(u"YType", -1, &hTypeText);
      if (Y_SUCCEEDED(result)) result = YStringCreateW(u"YType", -1, &hObjectText);
    }
  }
  if (Y_SUCCEEDED(result)) {
    const YWChar* szLineEnd = YStringIsNullOrEmpty(hCallStack) ? u"" : u"\r\n";
    YInt32 count = hObject->refCount;
    auto traceLevel = static_cast<YTraceEventType>(level);
    result = haveTexts ? YDebugLogW(traceLevel, szSource, u"{YS}{P} ({I}) {YS} {{{YS}}}{S}{YS}", hPrefix,
                                    static_cast<void*>(hObject), count, hTypeText, hObjectText, szLineEnd, hCallStack)
                       : YDebugLogW(traceLevel, szSource, u"{YS}{P} ({I}){S}{YS}", hPrefix,
                                    static_cast<void*>(hObject), count, szLineEnd, hCallStack);
  }
  YStringUnref(hObjectText);
  YStringUnref(hTypeText);
  YStringUnref(hCallStack);
  YStringUnref(hPrefix);
  return result;
}

extern "C" YResult YObjectInit(HYObject hObject) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  hObject->refCount = 1;
  Trace(hObject, u"YObjectInit");
  Y_CHECK(YEventInit(&hObject->Disposing));
  Y_CHECK(YEventInit(&hObject->OwnerChanged));
  return YEventInit(&hObject->PropertyChanged);
}

extern "C" YResult YObjectRef(HYObject hObject) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  std::atomic_ref<YInt32> refCount(hObject->refCount);
  YInt32 value = refCount.load();
  do {
    if (value == Y_INT32_MAX) return ycore::ReportOverflow();
  } while (!refCount.compare_exchange_weak(value, value + 1));
  Trace(hObject, u"YObjectRef");
  return value + 1;
}

extern "C" YResult YObjectWeakRef(HYObject hObject) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  std::atomic_ref<YInt32> refCount(hObject->refCount);
  YInt32 value = refCount.load();
  do {
    if (value == 0) return 0;
    if (value == Y_INT32_MAX) return ycore::ReportOverflow();
  } while (!refCount.compare_exchange_weak(value, value + 1));
  Trace(hObject, u"YObjectWeakRef");
  return value + 1;
}

extern "C" YResult YObjectUnref(HYObject hObject) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  std::atomic_ref<YInt32> refCount(hObject->refCount);
  YInt32 value = refCount.load();
  do {
    if (value <= 0) {
      return Y_REPORT(Y_E_INVALID_OPERATION, u"YObject ref count is less than or equal to zero", nullptr);
    }
  } while (!refCount.compare_exchange_weak(value, value - 1));
  YInt32 newCount = value - 1;
  Trace(hObject, u"YObjectUnref");
  if (newCount == 0) {
    HYType hType = hObject->type;
    if (hType == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
    Y_CHECK(ycore::ObjectRecord(hType)->slots.Free(hObject));
  } else if (newCount == 1 && ycore::TypeOfTypes() != nullptr &&
             hObject == ycore::TypeAsObject(ycore::TypeOfTypes())) {
    // Only the root record's reference to the type of types is left: the
    // type of types lets go of its base, so that the pair can be freed.
    // The link is cleared first: the release may free both records, and a
    // later return to count 1 must not release the base a second time.
    HYType hBase = ycore::ObjectAsType(hObject)->baseType;
    ycore::ObjectAsType(hObject)->baseType = nullptr;
    if (hBase != nullptr) {
      Y_CHECK(YObjectUnref(ycore::TypeAsObject(hBase)));
    }
  }
  return newCount;
}

extern "C" YResult YObjectDispose(HYObject hObject) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  HYType hType = hObject->type;
  if (hType == nullptr) return Y_OK;
  HYType hRoot = ycore::RootType();
  HYType hTypeOfTypes = ycore::TypeOfTypes();
  if (hType != hRoot && hType != hTypeOfTypes && hTypeOfTypes != nullptr && hType->typeVariable == nullptr) {
    return ycore::ReportTypeUnavailable();
  }
  Trace(hObject, u"YObjectDispose");
  YSizeType instanceOffset = ycore::ObjectRecord(hType)->instanceOffset;
  for (HYType hLevel = hType; hLevel != nullptr;) {
    YObjectTypeRecord* pLevel = ycore::ObjectRecord(hLevel);
    if (pLevel->dispose != nullptr) {
      Y_CHECK(pLevel->dispose(hObject));
    }
    if (hLevel->memberCount != 0) {
      Y_CHECK(YTypeDisposeProperties(hLevel, reinterpret_cast<YUInt8*>(hObject) - instanceOffset));
    }
    HYType hNext = NextLevel(hLevel);
    if (hNext != nullptr && hNext != ycore::RootType() && hNext->typeVariable == nullptr) {
      return ycore::ReportTypeUnavailable();
    }
    hLevel = hNext;
  }
  if (hType != ycore::ObjectAsType(hObject)) {
    Y_CHECK(YObjectUnref(ycore::TypeAsObject(hType)));
  }
  if (hObject == ycore::TypeAsObject(ycore::RootType())) ycore::ClearBootstrapTypes();
  return Y_OK;
}

extern "C" YResult YObjectDisposeInstance(HYObject hObject) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  Y_CHECK(YEventDispose(&hObject->PropertyChanged));
  Y_CHECK(YEventDispose(&hObject->OwnerChanged));
  HYCallback* arhCallbacks = nullptr;
  YInt32 count = 0;
  Y_CHECK(YEventBeginInvoke(&hObject->Disposing, &arhCallbacks, &count));
  YResult handlerResult = Y_OK;
  for (YInt32 i = 0; i < count; ++i) {
    auto handler = reinterpret_cast<DisposingHandler>(YCallbackGetProc(arhCallbacks[i]));
    handlerResult = handler(hObject, YCallbackGetParam(arhCallbacks[i]));
    if (Y_FAILED(handlerResult)) break;
  }
  Y_CHECK(YEventEndInvoke(&hObject->Disposing, arhCallbacks, count));
  if (Y_FAILED(handlerResult)) return handlerResult;
  return YEventDispose(&hObject->Disposing);
}

namespace ycore {

YResult ObjectCreateInBlock(HYType hType, YSizeType extraSize, HYObject* phObject) noexcept {
  *phObject = nullptr;
  void* pBlock = nullptr;
  YResult result = Y_OK;
  if (extraSize == 0) {
    result = YMemoryAllocateZeroed(hType->instanceSize, &pBlock);
  } else {
    result = YMemoryAllocate(hType->instanceSize + extraSize, &pBlock);
    if (Y_SUCCEEDED(result)) std::memset(pBlock, 0, hType->instanceSize);
  }
  if (Y_FAILED(result)) return result;
  auto hObject = static_cast<HYObject>(pBlock);
  // A failing initialisation has disposed the object already.  The callers
  // have checked hType or taken it from a type function.
  result = TypeInitInstanceUnchecked(hType, hObject);
  if (Y_FAILED(result)) {
    YMemoryFree(pBlock);
    return result;
  }
  *phObject = hObject;
  return Y_OK;
}

}  // namespace ycore

extern "C" YResult YObjectDefaultCreateInstance(HYType hType, HYObject* phObject) noexcept {
  Y_CHECK_ARG_NULL(hType);
  Y_CHECK(ycore::CheckTypeKind(hType));
  Y_CHECK_ARG_NULL(phObject);
  return ycore::ObjectCreateInBlock(hType, 0, phObject);
}

extern "C" YResult YObjectDefaultFree(HYObject hObject) noexcept {
  Y_CHECK(YObjectDispose(hObject));
  YMemoryFree(hObject);
  return Y_OK;
}

extern "C" YResult YTypeCreateInstance(HYType hType, HYObject* phObject) noexcept {
  Y_CHECK_ARG_NULL(hType);
  Y_CHECK(ycore::CheckTypeKind(hType));
  if (hType->typeVariable == nullptr) return ycore::ReportTypeUnavailable();
  Y_CHECK_ARG_NULL(phObject);
  *phObject = nullptr;
  if (!ycore::TypeIsObject(hType)) {
    return Y_REPORT(Y_E_INVALID_ARGUMENT, u"The specified type is not an object type", nullptr);
  }
  HYObject hObject = nullptr;
  YResult result = ycore::ObjectRecord(hType)->slots.CreateInstance(hType, &hObject);
  if (Y_FAILED(result)) {
    if (hObject != nullptr) YObjectUnrefKeepError(hObject);
    return result;
  }
  *phObject = hObject;
  return Y_OK;
}

extern "C" YResult YObjectCreate(YTypeOfProc pTypeOf, HYObject* phObject) noexcept {
  Y_CHECK_ARG_NULL(pTypeOf);
  HYType hType = nullptr;
  Y_CHECK(pTypeOf(&hType));
  YResult result = YTypeCreateInstance(hType, phObject);
  YResult releaseResult = YObjectUnref(ycore::TypeAsObject(hType));
  if (Y_FAILED(releaseResult) && Y_SUCCEEDED(result)) {
    YObjectUnrefKeepError(*phObject);
    *phObject = nullptr;
    result = releaseResult;
  }
  return Y_FAILED(result) ? result : Y_OK;
}

// ---- Handles in out-parameters and variables ---------------------------------

extern "C" YResult YObjectRefOut(HYObject hValue, HYObject* phValue) noexcept {
  Y_CHECK_ARG_NULL(phValue);
  if (hValue != nullptr) {
    Y_CHECK(YObjectRef(hValue));
  }
  *phValue = hValue;
  return Y_OK;
}

extern "C" YResult YObjectSetVariable(HYObject hValue, HYObject* phVariable) noexcept {
  Y_CHECK_ARG_NULL(phVariable);
  if (*phVariable == hValue) return Y_OK;
  if (hValue != nullptr) {
    Y_CHECK(YObjectRef(hValue));
  }
  if (*phVariable != nullptr) {
    YResult result = YObjectUnref(*phVariable);
    if (Y_FAILED(result)) {
      // The variable keeps its old handle; the new reference goes again.
      if (hValue != nullptr) {
        YResult undoResult = YObjectUnref(hValue);
        if (Y_FAILED(undoResult)) result = undoResult;
      }
      return result;
    }
  }
  *phVariable = hValue;
  return Y_OK;
}

extern "C" YResult YObjectGetVariableAtomic(HYObject* phVariable, HYObject* phValue) noexcept {
  Y_CHECK_ARG_NULL(phVariable);
  Y_CHECK_ARG_NULL(phValue);
  std::atomic_ref<HYObject> variable(*phVariable);
  for (;;) {
    HYObject value = LoadUnmarked(variable);
    if (value == nullptr) {
      *phValue = nullptr;
      return Y_OK;
    }
    if (!variable.compare_exchange_strong(value, Marked(value))) continue;
    YResult result = YObjectRef(value);
    if (Y_SUCCEEDED(result)) {
      *phValue = value;
      result = Y_OK;
    }
    HYObject marked = Marked(value);
    if (!variable.compare_exchange_strong(marked, value)) {
      return Y_REPORT(Y_E_OPERATION_FAILED, u"Failure to unmark HYObject as busy", nullptr);
    }
    return result;
  }
}

extern "C" YResult YObjectSetVariableAtomic(HYObject hValue, HYObject* phVariable) noexcept {
  Y_CHECK_ARG_NULL(phVariable);
  std::atomic_ref<HYObject> variable(*phVariable);
  if (variable.load() == hValue) return Y_OK;
  if (hValue != nullptr) {
    Y_CHECK(YObjectRef(hValue));
  }
  for (;;) {
    HYObject value = LoadUnmarked(variable);
    if (value == hValue) {
      if (hValue == nullptr) return Y_OK;
      YResult result = YObjectUnref(hValue);
      return Y_FAILED(result) ? result : Y_OK;
    }
    if (!variable.compare_exchange_strong(value, hValue)) continue;
    if (value != nullptr) {
      Y_CHECK(YObjectUnref(value));
    }
    return Y_OK;
  }
}

// ---- Arrays of handles ----------------------------------------------------------

extern "C" YResult YObjectUnrefArray(HYObject* arhObjects, YInt32 objectCount) noexcept {
  Y_CHECK_ARG_NULL_UNLESS_EMPTY(arhObjects, objectCount);
  Y_CHECK_ARG_NOT_NEGATIVE(objectCount);
  for (YInt32 i = 0; i < objectCount; ++i) {
    if (arhObjects[i] == nullptr) continue;
    Y_CHECK(YObjectUnref(arhObjects[i]));
    arhObjects[i] = nullptr;
  }
  return Y_OK;
}

extern "C" YResult YObjectFreeArray(HYObject* arhObjects, YInt32 objectCount) noexcept {
  Y_CHECK(YObjectUnrefArray(arhObjects, objectCount));
  YMemoryFree(arhObjects);
  return Y_OK;
}

// The keep-error forms run their release under the reporting guard, so that
// the thread's last error stays what it was; a failure is passed on as
// suppressed.
extern "C" void YObjectUnrefKeepError(HYObject hObject) noexcept {
  if (hObject == nullptr) return;
  // A reference that is not the last one goes without the guard: dropping it
  // reports nothing (untraced, and not the type of types, whose count of 1
  // lets go of its base).
  if (!gObjectTrace && (ycore::TypeOfTypes() == nullptr || hObject != ycore::TypeAsObject(ycore::TypeOfTypes()))) {
    std::atomic_ref<YInt32> refCount(hObject->refCount);
    YInt32 value = refCount.load();
    while (value > 1) {
      if (refCount.compare_exchange_weak(value, value - 1)) return;
    }
  }
  ycore::ErrorGuard guard;
  YResult result = YObjectUnref(hObject);
  if (Y_FAILED(result)) YErrorSuppressed(result);
}

extern "C" void YObjectUnrefArrayKeepError(HYObject* arhObjects, YInt32 objectCount) noexcept {
  ycore::ErrorGuard guard;
  YResult result = YObjectUnrefArray(arhObjects, objectCount);
  if (Y_FAILED(result)) YErrorSuppressed(result);
}

extern "C" void YObjectFreeArrayKeepError(HYObject* arhObjects, YInt32 objectCount) noexcept {
  ycore::ErrorGuard guard;
  YResult result = YObjectFreeArray(arhObjects, objectCount);
  if (Y_FAILED(result)) YErrorSuppressed(result);
}

extern "C" YResult YObjectCopyArrayTo(const HYObject* arhObjects, YInt32 objectCount, HYObject* arhValues,
                                      YInt32 valuesLength) noexcept {
  Y_CHECK_ARG_NOT_NEGATIVE(objectCount);
  Y_CHECK_ARG_NULL_UNLESS_EMPTY(arhObjects, objectCount);
  if (arhValues == nullptr) return objectCount;
  if (valuesLength < objectCount) {
    return Y_REPORT(Y_E_INVALID_ARGUMENT, u"valuesLength is insufficient", u"valuesLength");
  }
  for (YInt32 i = 0; i < objectCount; ++i) {
    if (arhObjects[i] != nullptr) {
      YResult result = YObjectRef(arhObjects[i]);
      if (Y_FAILED(result)) {
        YObjectUnrefArrayKeepError(arhValues, i);
        return result;
      }
    }
    arhValues[i] = arhObjects[i];
  }
  return objectCount;
}

extern "C" YResult YObjectCopyArray(const HYObject* arhObjects, YInt32 objectCount, HYObject** parhValues,
                                    YInt32* pValueCount) noexcept {
  Y_CHECK_ARG_NOT_NEGATIVE(objectCount);
  Y_CHECK_ARG_NULL_UNLESS_EMPTY(arhObjects, objectCount);
  Y_CHECK_ARG_NULL(parhValues);
  Y_CHECK_ARG_NULL(pValueCount);
  void* pBlock = nullptr;
  Y_CHECK(YMemoryAllocateArray(sizeof(HYObject), objectCount, &pBlock));
  auto arhValues = static_cast<HYObject*>(pBlock);
  YResult result = YObjectCopyArrayTo(arhObjects, objectCount, arhValues, objectCount);
  if (Y_FAILED(result)) {
    YMemoryFree(pBlock);
    return result;
  }
  *parhValues = arhValues;
  *pValueCount = objectCount;
  return Y_OK;
}
