// The properties a plug-in module gives its plug-ins: the descriptor type
// modules hand out (a property descriptor with a weak owner and the module's
// procedures behind its value), the plug-in's one-time fetch of them, the
// look-up by name, and the property slots of YPlugin that answer through
// them before the properties of the plug-in's type.
#include "core/plugin.h"
#include "core/runtime/runtime_private.h"
#include "core/module_kit.h"
#include "core/values/values_private.h"

namespace {

using ycore::SlotResult;
using ycore::TypeAsObject;

// A cast without a check. The descriptor slots rely on being called through this type's record,
// and Claim tests the type before it casts.
YPluginPropertyDescriptor_* PluginPropertyOfUnchecked(HYObject hObject) {
  return reinterpret_cast<YPluginPropertyDescriptor_*>(hObject);
}

// The value slots cast hComponent to HYPlugin and give it to the module's procedures, so each of
// them calls this first; a null or foreign object never reaches those procedures.
YResult CheckComponent(HYObject hComponent) {
  Y_CHECK_ARG_NULL(hComponent);
  YBoolean isPlugin = Y_FALSE;
  Y_CHECK(YTypeIsInstanceByTypeOf(YPluginTypeOf, hComponent, &isPlugin));
  if (!isPlugin) return Y_REPORT(Y_E_INVALID_ARGUMENT, u"The specified hComponent is not an YPlugin", nullptr);
  return Y_OK;
}

// ---- YPluginPropertyDescriptor slots ----------------------------------------------------------

YResult GetComponentType(HYObject hDescriptor, HYType* phValue) {
  Y_CHECK_ARG_NULL_AS(hDescriptor, hPropertyDescriptor);
  return YPluginTypeOf(phValue);
}

// Hands out the type given at creation with a reference added by YObjectRefOut, which the caller
// must release; the descriptor keeps its own.
YResult GetPropertyType(HYObject hDescriptor, HYType* phValue) {
  Y_CHECK_ARG_NULL_AS(hDescriptor, hPropertyDescriptor);
  Y_CHECK_ARG_NULL(phValue);
  return YObjectRefOut(TypeAsObject(PluginPropertyOfUnchecked(hDescriptor)->propertyType),
                       reinterpret_cast<HYObject*>(phValue));
}

// Forwards the request to the module's read procedure, together with the pParam given at creation.
// No null test is needed for getValue, because YPluginPropertyDescriptorCreate refuses a
// descriptor without one.
YResult GetValue(HYObject hDescriptor, HYObject hComponent, HYType hValueType, YAttributes attributes, void* pValue,
                 YSizeType valueSize, YInt32 valuesLength, YBoolean* pHasValue) {
  Y_CHECK_ARG_NULL_AS(hDescriptor, hPropertyDescriptor);
  Y_CHECK(CheckComponent(hComponent));
  const YPluginPropertyDescriptor_* pDescriptor = PluginPropertyOfUnchecked(hDescriptor);
  return SlotResult(pDescriptor->getValue(reinterpret_cast<HYPlugin>(hComponent), hValueType, attributes, pValue,
                                          valueSize, valuesLength, pHasValue, pDescriptor->pParam));
}

// Without a write procedure the write is refused: reporting success while
// nothing changes would hide the failure.
YResult SetValue(HYObject hDescriptor, HYObject hComponent, HYType hValueType, YAttributes attributes,
                 const void* pValue, YSizeType valueSize, YInt32 valuesLength, YBoolean hasValue) {
  Y_CHECK_ARG_NULL_AS(hDescriptor, hPropertyDescriptor);
  Y_CHECK(CheckComponent(hComponent));
  const YPluginPropertyDescriptor_* pDescriptor = PluginPropertyOfUnchecked(hDescriptor);
  if (pDescriptor->setValue == nullptr) {
    return Y_REPORT(Y_E_INVALID_OPERATION, u"The specified property can not be written", nullptr);
  }
  // The change is announced only after the write procedure has succeeded; a failure returns at
  // once and listeners hear nothing.
  Y_CHECK(SlotResult(pDescriptor->setValue(reinterpret_cast<HYPlugin>(hComponent), hValueType, attributes, pValue,
                                           valueSize, valuesLength, hasValue, pDescriptor->pParam)));
  return YPropertyDescriptorOnValueChanged(hDescriptor, hComponent);
}

// A property can be reset exactly when the module supplied a reset procedure; the current value
// plays no part in the answer.
YResult CanResetValue(HYObject hDescriptor, HYObject hComponent, YBoolean* pResult) {
  Y_CHECK_ARG_NULL_AS(hDescriptor, hPropertyDescriptor);
  Y_CHECK(CheckComponent(hComponent));
  Y_CHECK_ARG_NULL_AS(pResult, pValue);
  *pResult = PluginPropertyOfUnchecked(hDescriptor)->resetValue != nullptr ? Y_TRUE : Y_FALSE;
  return Y_OK;
}

// Follows the same path as SetValue: a missing procedure is an error, and the change is announced
// after the procedure succeeds.
YResult ResetValue(HYObject hDescriptor, HYObject hComponent) {
  Y_CHECK_ARG_NULL_AS(hDescriptor, hPropertyDescriptor);
  Y_CHECK(CheckComponent(hComponent));
  const YPluginPropertyDescriptor_* pDescriptor = PluginPropertyOfUnchecked(hDescriptor);
  if (pDescriptor->resetValue == nullptr) {
    return Y_REPORT(Y_E_INVALID_OPERATION, u"The specified property can not be reset", nullptr);
  }
  Y_CHECK(SlotResult(pDescriptor->resetValue(reinterpret_cast<HYPlugin>(hComponent), pDescriptor->pParam)));
  return YPropertyDescriptorOnValueChanged(hDescriptor, hComponent);
}

// The owner is held weakly, so a descriptor does not keep its plug-in alive. The reference
// obtained from YWeakReferenceGet belongs to the caller.
YResult GetOwner(HYObject hObject, HYObject* phValue) {
  Y_CHECK_ARG_NULL(hObject);
  Y_CHECK_ARG_NULL(phValue);
  return YWeakReferenceGet(&PluginPropertyOfUnchecked(hObject)->owner, phValue);
}

YResult Dispose(HYObject hObject) {
  YPluginPropertyDescriptor_* pDescriptor = PluginPropertyOfUnchecked(hObject);
  YWeakReferenceClear(&pDescriptor->owner);
  // The field is emptied before the reference is dropped, so the descriptor no longer points to
  // the type while the release runs. It can be null when creation failed before the type was
  // stored.
  HYType hType = pDescriptor->propertyType;
  pDescriptor->propertyType = nullptr;
  return hType == nullptr ? Y_OK : SlotResult(YObjectUnref(TypeAsObject(hType)));
}

// Public and sealed; the value-changed slots are YPropertyDescriptor's.
constexpr YPropertyDescriptorTypeRecord kDescriptorRecord = {
    .member = {
        .object = ycore::ObjectPart<YPropertyDescriptorTypeRecord>(YCoreModuleOf, {
            .name = u"YPluginPropertyDescriptor",
            .baseTypeOf = YPropertyDescriptorTypeOf,
            .baseInstanceSize = sizeof(YPropertyDescriptorData),
            .instanceSize = sizeof(YPluginPropertyDescriptor_),
            .isSealed = Y_TRUE,
            .ownerTypeOf = YPluginTypeOf,
            .dispose = Dispose,
            .slots = {
                .GetOwner = GetOwner,
            },
        }),
        .GetComponentType = GetComponentType,
    },
    .GetPropertyType = GetPropertyType,
    .GetFormat = ycore::NoFormat,
    .GetDefaultValue = ycore::NoValue,
    .GetMinValue = ycore::NoValue,
    .GetMaxValue = ycore::NoValue,
    .GetStdValueCount = ycore::NoStdValueCount,
    .GetStdValue = ycore::NoStdValue,
    .GetValue = GetValue,
    .SetValue = SetValue,
    .CanResetValue = CanResetValue,
    .ResetValue = ResetValue,
};

// Makes hPlugin the owner of a fetched descriptor.  A descriptor that a live
// component other than this plug-in owns is refused; one this plug-in took
// in an earlier, failed fetch is taken again.
YResult Claim(HYObject hDescriptor, YPlugin_* pPlugin) {
  // The type test must precede the cast, since the array comes from the module's own procedure and
  // could hold objects of other types.
  YBoolean isPluginProperty = Y_FALSE;
  Y_CHECK(YTypeIsInstanceByTypeOf(YPluginPropertyDescriptorTypeOf, hDescriptor, &isPluginProperty));
  if (!isPluginProperty) {
    return Y_REPORT(Y_E_INVALID_ARGUMENT, u"Retrieved YPlugin property is not an YPluginPropertyDescriptor", nullptr);
  }
  YPluginPropertyDescriptor_* pDescriptor = PluginPropertyOfUnchecked(hDescriptor);
  HYObject hOwner = nullptr;
  // This yields a strong reference to a live owner, so it has to be released on both paths below.
  // The comparison with the plug-in is made while that reference is still held.
  Y_CHECK(YWeakReferenceGet(&pDescriptor->owner, &hOwner));
  if (hOwner != nullptr) {
    bool isSelf = hOwner == &pPlugin->header;
    YObjectUnref(hOwner);
    // Returning here also means no second owner-changed event for a descriptor that this plug-in
    // already owns, including one listed twice in the same array.
    if (isSelf) return Y_OK;
    return Y_REPORT(Y_E_INVALID_OPERATION, u"Retrieved YPlugin property is already owned", nullptr);
  }
  Y_CHECK(YWeakReferenceSet(&pDescriptor->owner, &pPlugin->header));
  return YObjectRaiseOwnerChanged(hDescriptor);
}

// The slots of YObject, to which names without a descriptor go.
const YObjectSlots* BaseSlots() {
  // The base type comes back without a reference, so there is nothing to release here. Callers
  // must handle a null result.
  HYType hBase = YTypeGetBaseNoRef(YPluginTypeOf);
  return hBase == nullptr ? nullptr : &ycore::ObjectRecord(hBase)->slots;
}

// Runs call(descriptor) when the plug-in has a descriptor named hName, else
// fallback(); the look-up's reference is released after the call.
template <typename Call, typename Fallback>
YResult WithProperty(HYObject hObject, HYString hName, Call call, Fallback fallback) {
  // With no object there are no descriptors to search, so the request goes straight to the base
  // slots.
  if (hObject == nullptr) return fallback();
  Y_CHECK_KIND(hObject, YPlugin);
  HYObject hProperty = nullptr;
  // This may trigger the first fetch of the properties. If the fetch or the look-up fails, its
  // error is returned and the fallback is not tried; the fallback is for a name that was not
  // found.
  Y_CHECK(YPluginFindProperty(reinterpret_cast<HYPlugin>(hObject), hName, &hProperty));
  if (hProperty == nullptr) return fallback();
  YResult result = call(hProperty);
  // The releasing variant that keeps the error is used so that an error set by the call is still
  // there for the caller.
  YObjectUnrefKeepError(hProperty);
  return result;
}

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YPluginPropertyDescriptor, kDescriptorRecord);

// Builds a descriptor that has no owner yet; Claim sets one when a plug-in fetches it. The read
// procedure is required, while null write or reset procedures make the property read-only or not
// resettable. pParam is stored as a bare pointer and passed to each procedure, so it must stay
// valid as long as the descriptor can be used.
extern "C" YResult YPluginPropertyDescriptorCreate(HYString hName, HYType hPropertyType, YAttributes attributes,
                                                   YPluginPropertyGetProc pGetValue, YPluginPropertySetProc pSetValue,
                                                   YPluginPropertyResetProc pResetValue, void* pParam,
                                                   HYObject* phPropertyDescriptor) noexcept {
  if (YStringIsNullOrEmpty(hName)) return Y_REPORT(Y_E_INVALID_ARGUMENT, u"hName is NULL or an empty string", u"hName");
  Y_CHECK_ARG_KIND(hPropertyType, YType);
  Y_CHECK_ARG_NULL(pGetValue);
  Y_CHECK_ARG_NULL(phPropertyDescriptor);
  HYObject hObject = nullptr;
  Y_CHECK(YObjectCreate(YPluginPropertyDescriptorTypeOf, &hObject));
  YResult result = YPropertyDescriptorInit(hObject, hName, nullptr, 0, attributes);
  YPluginPropertyDescriptor_* pDescriptor = PluginPropertyOfUnchecked(hObject);
  if (Y_SUCCEEDED(result)) {
    // The descriptor takes its own reference to the property type, which Dispose gives back.
    result = YObjectRefOut(TypeAsObject(hPropertyType), reinterpret_cast<HYObject*>(&pDescriptor->propertyType));
  }
  // Covers a failure of either step above. Dropping the sole reference disposes of the half-built
  // object, and the caller's output is left unwritten.
  if (Y_FAILED(result)) {
    YObjectUnrefKeepError(hObject);
    return result;
  }
  pDescriptor->getValue = pGetValue;
  pDescriptor->setValue = pSetValue;
  pDescriptor->resetValue = pResetValue;
  pDescriptor->pParam = pParam;
  *phPropertyDescriptor = hObject;
  return Y_OK;
}

// Wraps the text in an HYString for the length of the call and creates the descriptor through the
// string version, so the argument checks stay in one place.
extern "C" YResult YPluginPropertyDescriptorCreateA(const YAChar* szName, HYType hPropertyType,
                                                    YAttributes attributes, YPluginPropertyGetProc pGetValue,
                                                    YPluginPropertySetProc pSetValue,
                                                    YPluginPropertyResetProc pResetValue, void* pParam,
                                                    HYObject* phPropertyDescriptor) noexcept {
  return ycore::WithWrappedText(szName, [&](HYString hName) {
    return YPluginPropertyDescriptorCreate(hName, hPropertyType, attributes, pGetValue, pSetValue, pResetValue,
                                           pParam, phPropertyDescriptor);
  });
}

extern "C" YResult YPluginPropertyDescriptorCreateW(const YWChar* szName, HYType hPropertyType,
                                                    YAttributes attributes, YPluginPropertyGetProc pGetValue,
                                                    YPluginPropertySetProc pSetValue,
                                                    YPluginPropertyResetProc pResetValue, void* pParam,
                                                    HYObject* phPropertyDescriptor) noexcept {
  return ycore::WithWrappedText(szName, [&](HYString hName) {
    return YPluginPropertyDescriptorCreate(hName, hPropertyType, attributes, pGetValue, pSetValue, pResetValue,
                                           pParam, phPropertyDescriptor);
  });
}

// ---- The plug-in's descriptors -------------------------------------------------------------------

extern "C" YResult YPluginEnsureProperties(HYPlugin pPlugin) noexcept {
  Y_CHECK_ARG_KIND(pPlugin, YPlugin);
  if (pPlugin->propertiesFetched) return Y_OK;
  HYObject* arhProperties = nullptr;
  YInt32 count = 0;
  const YPluginModule_* pModule = reinterpret_cast<const YPluginModule_*>(pPlugin->module);
  // With no module or no GetProperties procedure the count stays 0, and that empty result is
  // remembered like any other.
  if (pModule != nullptr && pModule->getProperties != nullptr) {
    Y_CHECK(SlotResult(pModule->getProperties(&arhProperties, &count)));
  }
  if (count < 0 || (count > 0 && arhProperties == nullptr)) {
    // A count that does not describe the array: only the block can go.
    YMemoryFree(arhProperties);
    return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  }
  YResult result = Y_OK;
  // Stops at the first null entry or failed claim. Descriptors claimed before that keep this
  // plug-in as owner, which Claim accepts on a later try.
  for (YInt32 i = 0; i < count && Y_SUCCEEDED(result); ++i) {
    result = arhProperties[i] == nullptr ? Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE) : Claim(arhProperties[i], pPlugin);
  }
  if (Y_FAILED(result)) {
    // The array has not been stored in the plug-in yet, so it must be freed here, along with the
    // references it holds and without losing the error just set.
    YObjectFreeArrayKeepError(arhProperties, count);
    return result;
  }
  pPlugin->properties = arhProperties;
  pPlugin->propertyCount = count;
  pPlugin->propertiesFetched = 1;
  return Y_OK;
}

// Searches in array order and returns the first match with a reference that the caller must
// release. An unknown or empty name is no error: the result is Y_OK with a null property, which
// WithProperty takes as its signal to fall back.
extern "C" YResult YPluginFindProperty(HYPlugin pPlugin, HYString hName, HYObject* phProperty) noexcept {
  Y_CHECK_ARG_KIND(pPlugin, YPlugin);
  Y_CHECK_ARG_NULL(phProperty);
  Y_CHECK(YPluginEnsureProperties(pPlugin));
  *phProperty = nullptr;
  if (YStringIsNullOrEmpty(hName)) return Y_OK;
  YUInt32 hash = 0;
  Y_CHECK(YStringGetHashCode(hName, &hash));
  for (YInt32 i = 0; i < pPlugin->propertyCount; ++i) {
    HYObject hProperty = pPlugin->properties[i];
    if (hProperty == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
    YInt32 propertyHash = 0;
    Y_CHECK(YDescriptorGetNameHash(hProperty, &propertyHash));
    // The hash is a quick filter that spares most names a full comparison. Different names can
    // share a hash, so equality is still decided by YStringEquals. The cast is needed because the
    // string's hash is unsigned and the descriptor's is signed.
    if (propertyHash != static_cast<YInt32>(hash)) continue;
    HYString hPropertyName = nullptr;
    Y_CHECK(YDescriptorGetName(hProperty, &hPropertyName));
    YBoolean equal = Y_FALSE;
    YResult result = YStringEquals(hName, hPropertyName, Y_FALSE, &equal);
    // The name is released before the comparison's result is checked, since the early return in
    // Y_CHECK would otherwise leak it.
    YStringUnref(hPropertyName);
    Y_CHECK(result);
    if (equal) return YObjectRefOut(hProperty, phProperty);
  }
  return Y_OK;
}

namespace ycore {

// Undoes YPluginEnsureProperties. A failing step does not stop the loop: the remaining descriptors
// are still released, and the first error is returned at the end. Since the fetched flag is
// cleared too, a later look-up would ask the module again.
YResult PluginReleaseProperties(YPlugin_* pPlugin) noexcept {
  YResult result = Y_OK;
  for (YInt32 i = 0; i < pPlugin->propertyCount; ++i) {
    HYObject hProperty = pPlugin->properties[i];
    if (hProperty == nullptr) continue;
    // The owner is cleared before the reference is dropped, because someone else may still hold
    // the descriptor. It then reads as unowned, and Claim will let another plug-in take it.
    YResult stepResult = YWeakReferenceSet(&PluginPropertyOfUnchecked(hProperty)->owner, nullptr);
    if (Y_SUCCEEDED(stepResult)) stepResult = YObjectRaiseOwnerChanged(hProperty);
    if (Y_FAILED(stepResult) && Y_SUCCEEDED(result)) result = stepResult;
    YObjectUnref(hProperty);
  }
  YMemoryFree(pPlugin->properties);
  pPlugin->properties = nullptr;
  pPlugin->propertyCount = 0;
  pPlugin->propertiesFetched = 0;
  return result;
}

}  // namespace ycore

// ---- Property slots of YPlugin --------------------------------------------------------------------

extern "C" YResult YPluginGetProperties(HYType hType, HYObject hObject, HYObject** parhProperties,
                                        YInt32* pPropertyCount) noexcept {
  if (hType != nullptr) Y_CHECK_KIND(hType, YType);
  if (hObject == nullptr) {
    const YObjectSlots* pSlots = BaseSlots();
    if (pSlots == nullptr) return ycore::ReportNullObject();
    return pSlots->GetProperties(hType, hObject, parhProperties, pPropertyCount);
  }
  Y_CHECK_ARG_NULL(parhProperties);
  Y_CHECK_ARG_NULL(pPropertyCount);
  Y_CHECK_KIND(hObject, YPlugin);
  YPlugin_* pPlugin = reinterpret_cast<YPlugin_*>(hObject);
  Y_CHECK(YPluginEnsureProperties(pPlugin));
  *parhProperties = nullptr;
  *pPropertyCount = 0;
  if (pPlugin->propertyCount == 0) return Y_OK;
  // The caller receives a separate array, since the plug-in's own is freed by
  // PluginReleaseProperties.
  return YObjectCopyArray(pPlugin->properties, pPlugin->propertyCount, parhProperties, pPropertyCount);
}

// Reads through the plug-in's descriptor if one has this name, else through the base slot with the
// same arguments. A plug-in property therefore hides a type property of the same name. hType
// matters to the base slot only.
extern "C" YResult YPluginGetPropertyValue(HYType hType, HYObject hObject, HYString hName, HYType hValueType,
                                           YUInt32 attributes, void* pValue, YSizeType valueSize, YInt32 valuesLength,
                                           YBoolean* pHasValue) noexcept {
  if (hType != nullptr) Y_CHECK_KIND(hType, YType);
  if (hValueType != nullptr) Y_CHECK_KIND(hValueType, YType);
  return WithProperty(
      hObject, hName,
      [&](HYObject hProperty) {
        return YPropertyDescriptorGetValue(hProperty, hObject, hValueType, attributes, pValue, valueSize,
                                           valuesLength, pHasValue);
      },
      [&]() {
        const YObjectSlots* pSlots = BaseSlots();
        if (pSlots == nullptr) return ycore::ReportNullObject();
        return pSlots->GetPropertyValue(hType, hObject, hName, hValueType, attributes, pValue, valueSize,
                                        valuesLength, pHasValue);
      });
}

// Makes the same choice as YPluginGetPropertyValue. A read-only plug-in property does not fall
// through to the base slot: the descriptor was found, so its refusal is the result.
extern "C" YResult YPluginSetPropertyValue(HYType hType, HYObject hObject, HYString hName, HYType hValueType,
                                           YUInt32 attributes, const void* pValue, YSizeType valueSize,
                                           YInt32 valuesLength, YBoolean hasValue) noexcept {
  if (hType != nullptr) Y_CHECK_KIND(hType, YType);
  if (hValueType != nullptr) Y_CHECK_KIND(hValueType, YType);
  return WithProperty(
      hObject, hName,
      [&](HYObject hProperty) {
        return YPropertyDescriptorSetValue(hProperty, hObject, hValueType, attributes, pValue, valueSize,
                                           valuesLength, hasValue);
      },
      [&]() {
        const YObjectSlots* pSlots = BaseSlots();
        if (pSlots == nullptr) return ycore::ReportNullObject();
        return pSlots->SetPropertyValue(hType, hObject, hName, hValueType, attributes, pValue, valueSize,
                                        valuesLength, hasValue);
      });
}

// Resets through the descriptor or, for an unknown name, through the base slot. A property found
// without a reset procedure gives the error from ResetValue.
extern "C" YResult YPluginResetPropertyValue(HYType hType, HYObject hObject, HYString hName) noexcept {
  if (hType != nullptr) Y_CHECK_KIND(hType, YType);
  return WithProperty(
      hObject, hName, [&](HYObject hProperty) { return YPropertyDescriptorResetValue(hProperty, hObject); },
      [&]() {
        const YObjectSlots* pSlots = BaseSlots();
        if (pSlots == nullptr) return ycore::ReportNullObject();
        return pSlots->ResetPropertyValue(hType, hObject, hName);
      });
}
