// The public operations on any object: equality, hash, text, owner, type and
// cloning, each dispatched through a slot of the object's type, and the
// handlers of the three events of the object header with the raising of
// PropertyChanged and OwnerChanged.
#include "core/types/types_private.h"

#include "core/module_kit.h"
#include "core/runtime/runtime_private.h"
#include "core/text.h"

namespace {

typedef YResult (*ObjectEventHandler)(HYObject hObject, void* pParam);
typedef YResult (*PropertyChangedHandler)(HYObject hObject, HYString hPropertyName, void* pParam);

// The type of a non-NULL object for dispatch, without a reference.
// YObjectGetTypeNoRef reports a NULL type (-3) or a type that is not
// available (-7); its code is read back from the header, because the last
// error may be blocked from recording.
YResult TypeOf(HYObject hObject, HYType* phType) {
  *phType = YObjectGetTypeNoRef(hObject);
  if (*phType != nullptr) return Y_OK;
  return hObject->type == nullptr ? Y_E_NULL_OBJECT_REFERENCE : Y_E_INVALID_OPERATION;
}

// The slots of the object's type; no slot is called when the type is
// missing or not available.
YResult SlotsOf(HYObject hObject, YObjectSlots** ppSlots) {
  HYType hType = nullptr;
  Y_CHECK(TypeOf(hObject, &hType));
  *ppSlots = &ycore::ObjectRecord(hType)->slots;
  return Y_OK;
}

using ycore::SlotResult;

// Calls the handlers of one event in order and stops after the first
// failure; a failure to end the invocation wins over the handler's.
template <typename Call>
YResult InvokeEvent(YEvent* pEvent, Call call) {
  HYCallback* arhCallbacks = nullptr;
  YInt32 count = 0;
  Y_CHECK(YEventBeginInvoke(pEvent, &arhCallbacks, &count));
  YResult handlerResult = Y_OK;
  for (YInt32 i = 0; i < count; ++i) {
    handlerResult = call(arhCallbacks[i]);
    if (Y_FAILED(handlerResult)) break;
  }
  Y_CHECK(YEventEndInvoke(pEvent, arhCallbacks, count));
  return Y_FAILED(handlerResult) ? handlerResult : Y_OK;
}

}  // namespace

// ---- Operations through the slots -------------------------------------------------

extern "C" YResult YObjectEquals(HYObject hObject, HYObject hOtherObject, YBoolean* pResult) noexcept {
  Y_CHECK_ARG_NULL(pResult);
  if (hObject == nullptr || hOtherObject == nullptr) {
    *pResult = hObject == hOtherObject ? Y_TRUE : Y_FALSE;
    return Y_OK;
  }
  YObjectSlots* pSlots = nullptr;
  Y_CHECK(SlotsOf(hObject, &pSlots));
  return SlotResult(pSlots->Equals(hObject, hOtherObject, pResult));
}

extern "C" YResult YObjectGetHashCode(HYObject hObject, YInt32* pValue) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  Y_CHECK_ARG_NULL(pValue);
  YObjectSlots* pSlots = nullptr;
  Y_CHECK(SlotsOf(hObject, &pSlots));
  return SlotResult(pSlots->GetHashCode(hObject, pValue));
}

extern "C" YResult YObjectToStringA(HYObject hObject, const YAChar* szFormat, HYString* phValue) noexcept {
  return ycore::WithWrappedText(szFormat,
                                [&](HYString hFormat) { return YObjectToString(hObject, hFormat, phValue); });
}

extern "C" YResult YObjectToStringW(HYObject hObject, const YWChar* szFormat, HYString* phValue) noexcept {
  return ycore::WithWrappedText(szFormat,
                                [&](HYString hFormat) { return YObjectToString(hObject, hFormat, phValue); });
}

extern "C" YResult YObjectGetOwner(HYObject hObject, HYObject* phValue) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  YObjectSlots* pSlots = nullptr;
  Y_CHECK(SlotsOf(hObject, &pSlots));
  return SlotResult(pSlots->GetOwner(hObject, phValue));
}

// The owner outlives the call only as long as the object keeps it: the
// caller borrows the handle.
extern "C" YResult YObjectGetOwnerNoRef(HYObject hObject, HYObject* phValue) noexcept {
  Y_CHECK(YObjectGetOwner(hObject, phValue));
  if (*phValue != nullptr) {
    Y_CHECK(YObjectUnref(*phValue));
  }
  return Y_OK;
}

extern "C" YResult YObjectGetType(HYObject hObject, HYType* phValue) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  Y_CHECK_ARG_NULL(phValue);
  HYObject hType = nullptr;
  YResult result = YObjectRefOut(ycore::TypeAsObject(hObject->type), &hType);
  *phValue = Y_FAILED(result) ? nullptr : ycore::ObjectAsType(hType);
  return Y_FAILED(result) ? result : Y_OK;
}

extern "C" YResult YObjectClone(HYObject hObject, HYObject* phClonedObject) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  Y_CHECK_ARG_NULL(phClonedObject);
  *phClonedObject = nullptr;
  YObjectSlots* pSlots = nullptr;
  Y_CHECK(SlotsOf(hObject, &pSlots));
  HYObject hClone = nullptr;
  YResult result = pSlots->Clone(hObject, &hClone);
  if (Y_FAILED(result)) {
    // A clone the slot left behind goes; the slot's error stays the last one.
    YObjectUnrefKeepError(hClone);
    return result;
  }
  *phClonedObject = hClone;
  return Y_OK;
}

// Every property back to its default along the type chain, then the Reset
// slot of the object's type.
extern "C" YResult YObjectReset(HYObject hObject) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  HYType hType = nullptr;
  Y_CHECK(TypeOf(hObject, &hType));
  return YTypeResetObject(hType, hObject);
}

// The destination's type decides which levels are copied; the source must
// be an instance of it.
extern "C" YResult YObjectCopyFrom(HYObject hDstObject, HYObject hSrcObject) noexcept {
  Y_CHECK_ARG_NULL(hDstObject);
  HYType hType = nullptr;
  Y_CHECK(TypeOf(hDstObject, &hType));
  return YTypeCopyObject(hType, hDstObject, hSrcObject);
}

// ---- Events --------------------------------------------------------------------------

#define Y_OBJECT_EVENT_FUNCTIONS(Event)                                                                      \
  extern "C" YResult YObjectAdd##Event##Callback(HYObject hObject, HYCallback hCallback) noexcept {           \
    Y_CHECK_ARG_NULL(hObject);                                                                              \
    return YEventAdd(&hObject->Event, hCallback);                                                           \
  }                                                                                                         \
  extern "C" YResult YObjectAdd##Event##Handler(HYObject hObject, YCallbackProc pProc, void* pParam) noexcept { \
    Y_CHECK_ARG_NULL(hObject);                                                                              \
    return YEventAddProc(&hObject->Event, pProc, pParam);                                                   \
  }                                                                                                         \
  extern "C" YResult YObjectRemove##Event##Callback(HYObject hObject, HYCallback hCallback) noexcept {        \
    Y_CHECK_ARG_NULL(hObject);                                                                              \
    return YEventRemove(&hObject->Event, hCallback);                                                        \
  }                                                                                                         \
  extern "C" YResult YObjectRemove##Event##Handler(HYObject hObject, YCallbackProc pProc, void* pParam) noexcept { \
    Y_CHECK_ARG_NULL(hObject);                                                                              \
    return YEventRemoveProc(&hObject->Event, pProc, pParam);                                                \
  }

Y_OBJECT_EVENT_FUNCTIONS(Disposing)
Y_OBJECT_EVENT_FUNCTIONS(OwnerChanged)
Y_OBJECT_EVENT_FUNCTIONS(PropertyChanged)

#undef Y_OBJECT_EVENT_FUNCTIONS

extern "C" YResult YObjectRaisePropertyChanged(HYObject hObject, HYString hPropertyName) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  return InvokeEvent(&hObject->PropertyChanged, [&](HYCallback hCallback) {
    auto handler = reinterpret_cast<PropertyChangedHandler>(YCallbackGetProc(hCallback));
    return handler(hObject, hPropertyName, YCallbackGetParam(hCallback));
  });
}

extern "C" YResult YObjectRaisePropertyChangedA(HYObject hObject, const YAChar* szPropertyName) noexcept {
  return ycore::WithWrappedText(szPropertyName,
                                [&](HYString hName) { return YObjectRaisePropertyChanged(hObject, hName); });
}

extern "C" YResult YObjectRaisePropertyChangedW(HYObject hObject, const YWChar* szPropertyName) noexcept {
  return ycore::WithWrappedText(szPropertyName,
                                [&](HYString hName) { return YObjectRaisePropertyChanged(hObject, hName); });
}

extern "C" YResult YObjectRaiseOwnerChanged(HYObject hObject) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  Y_CHECK(InvokeEvent(&hObject->OwnerChanged, [&](HYCallback hCallback) {
    auto handler = reinterpret_cast<ObjectEventHandler>(YCallbackGetProc(hCallback));
    return handler(hObject, YCallbackGetParam(hCallback));
  }));
  return YObjectRaisePropertyChangedW(hObject, u"Owner");
}
