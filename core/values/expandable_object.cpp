// YExpandableObject, the abstract object type that keeps run-time extension
// properties in a property bag beside its declared ones, and
// YExpandablePropertyDescriptor, the property descriptor of one bag entry.
// Property reads, writes and listings by name see both kinds alike.
#include "core/module_kit.h"
#include "core/values/values_private.h"

#include "core/runtime/runtime_private.h"
#include "core/types/member_private.h"

#include <cstddef>

// The bag handle is the last field of the instance data: offset 64 plus an 8-byte handle gives 72.
// A field added to the structure, or one moved ahead of the bag, stops the build here.
static_assert(sizeof(YExpandableObjectData) == 72 && offsetof(YExpandableObjectData, properties) == 64,
              "YExpandableObjectData layout");
// The type record may add exactly one 8-byte entry to YObject's record, the CopyFrom slot. Another
// slot has to be counted here as well.
static_assert(sizeof(YExpandableObjectTypeRecord) == sizeof(YObjectTypeRecord) + 8, "YExpandableObject record");

namespace {

using ycore::SlotResult;

// Only reinterprets the handle, with no test of its type. A caller must first have passed a kind
// check or CheckComponent, otherwise the bag would be read from the memory of some other object.
YExpandableObjectData* ExpandableOfUnchecked(HYObject hObject) {
  return reinterpret_cast<YExpandableObjectData*>(hObject);
}

// Reads the Properties member. YExpandableObjectGetPropertyBag creates a bag that does not exist
// yet, so merely reading this member can give the object an empty bag.
YResult GetBagProperty(HYObject hObject, HYObject* phValue) {
  return YExpandableObjectGetPropertyBag(hObject, phValue);
}

// The bag is released by the dispose procedure, so the member has no
// variable.  Member tables are writable: their cached names are filled on use.
YMemberInfo kMembers[] = {
    ycore::TypedMember<HYObject>(u"Properties", 0, YPropertyBagTypeOf)
        .Public().ReadOnly().Attributes(yaCache).Procs(ycore::MemberProc<GetBagProperty>(), nullptr),
};

// Abstract and cloneable; the names outside the bag go to YObject's slots.
constexpr YExpandableObjectTypeRecord kRecord = {
    .object = ycore::ObjectPart<YExpandableObjectTypeRecord, YObjectTypeRecord>(YCoreModuleOf, {
        .name = u"YExpandableObject",
        .instanceSize = sizeof(YExpandableObjectData),
        .kind = Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT | Y_TYPE_KIND_PUBLIC | Y_TYPE_KIND_ABSTRACT,
        .members = kMembers,
        .dispose = YExpandableObjectDispose,
        .isCloneable = Y_TRUE,
        .slots = {
            .Clone = YExpandableObjectClone,
            .GetProperties = YExpandableObjectGetProperties,
            .GetPropertyValue = YExpandableObjectGetPropertyValue,
            .SetPropertyValue = YExpandableObjectSetPropertyValue,
            .ResetPropertyValue = YExpandableObjectResetPropertyValue,
        },
    }),
    .CopyFrom = YExpandableObjectCopyFromSlot,
};
using ExpandableType = ycore::TypeFunctions<&kRecord>;

// The slots of YObject, to which names outside the bag go.
const YObjectSlots* BaseSlots() {
  // The base type comes back without a reference of its own, so there is nothing to release here.
  // When there is no base type the result is NULL, which each caller tests before it calls a slot.
  HYType hBase = YTypeGetBaseNoRef(YExpandableObjectTypeOf);
  return hBase == nullptr ? nullptr : &ycore::ObjectRecord(hBase)->slots;
}

// Whether the object has a bag holding hName.
YResult BagHas(HYObject hObject, HYString hName, bool* pHas) {
  *pHas = false;
  // A NULL object or a missing bag counts as "not in the bag" and is no failure. The lookup does
  // not create a bag, so asking about a name leaves the object as it was.
  if (hObject == nullptr || ExpandableOfUnchecked(hObject)->properties == nullptr) return Y_OK;
  YBoolean contains = Y_FALSE;
  YResult result = YPropertyBagContainsKey(ExpandableOfUnchecked(hObject)->properties, hName, &contains);
  *pHas = contains != Y_FALSE;
  return result;
}

// One boxed value cast into the caller's buffer.
YResult CastBoxed(HYObject hValue, HYType hValueType, YAttributes attributes, void* pValue, YSizeType valueSize,
                  YInt32 valuesLength, YBoolean* pHasValue) {
  // The source is treated as an array of one element whose type is the box type, hence the address
  // and size of the handle itself. The box type also stands in as the target when hValueType is
  // NULL, so the caller then gets the box rather than its content.
  ycore::Ref<HYType> boxType;
  Y_CHECK(YValueTypeOf(boxType.out()));
  return SlotResult(YCastValues(boxType.get(), 0, &hValue, sizeof hValue, 1, Y_TRUE, nullptr, nullptr, nullptr,
                                hValueType != nullptr ? hValueType : boxType.get(), attributes, pValue, valueSize,
                                valuesLength, pHasValue, nullptr, nullptr, nullptr, Y_FALSE, nullptr));
}

// Boxes the caller's values and stores them under hName in hBag.
YResult StoreBoxed(HYObject hBag, HYString hName, HYType hValueType, YAttributes attributes, const void* pValue,
                   YSizeType valueSize, YInt32 valuesLength, YBoolean hasValue) {
  // The values are boxed before the bag is touched, so when boxing fails an entry already stored
  // under the name keeps its old value.
  ycore::Ref<HYObject> boxed;
  Y_CHECK(YValueCreateEx(hValueType, attributes, pValue, valueSize, valuesLength, hasValue, boxed.out()));
  return YPropertyBagSet(hBag, hName, boxed.get());
}

// ---- YExpandablePropertyDescriptor slots ----------------------------------------------------

YResult CheckComponent(HYObject hComponent) {
  // The descriptor slots reach the component's bag through an unchecked cast, so this test has to
  // come before the first access. NULL and an object of a foreign type are reported as separate
  // errors.
  Y_CHECK_ARG_NULL(hComponent);
  YBoolean isInstance = Y_FALSE;
  Y_CHECK(YTypeIsInstanceByTypeOf(YExpandableObjectTypeOf, hComponent, &isInstance));
  if (!isInstance) {
    return Y_REPORT(Y_E_INVALID_ARGUMENT, u"The specified hComponent is not an YExpandableObject", nullptr);
  }
  return Y_OK;
}

YResult DescriptorGetComponentType(HYObject hDescriptor, HYType* phValue) {
  Y_CHECK_ARG_NULL_AS(hDescriptor, hPropertyDescriptor);
  return YExpandableObjectTypeOf(phValue);
}

// Each bag entry reports the box type as its property type, whatever kind of value is stored in
// it, because the bag holds boxed values.
YResult DescriptorGetPropertyType(HYObject hDescriptor, HYType* phValue) {
  Y_CHECK_ARG_NULL_AS(hDescriptor, hPropertyDescriptor);
  return YValueTypeOf(phValue);
}

// Reads the entry that the descriptor's RawName names in the component's own bag. Unlike
// YExpandableObjectGetPropertyValue, it does not go on to the declared properties. The boxed entry
// is then cast to the type the caller asked for.
YResult DescriptorGetValue(HYObject hDescriptor, HYObject hComponent, HYType hValueType, YAttributes attributes,
                           void* pValue, YSizeType valueSize, YInt32 valuesLength, YBoolean* pHasValue) {
  Y_CHECK_ARG_NULL_AS(hDescriptor, hPropertyDescriptor);
  Y_CHECK(CheckComponent(hComponent));
  ycore::Ref<HYObject> entry;
  Y_CHECK(YPropertyBagGetValue(ExpandableOfUnchecked(hComponent)->properties,
                               ycore::DescriptorOfUnchecked(hDescriptor)->RawName, entry.out()));
  return CastBoxed(entry.get(), hValueType, attributes, pValue, valueSize, valuesLength, pHasValue);
}

YResult DescriptorSetValue(HYObject hDescriptor, HYObject hComponent, HYType hValueType, YAttributes attributes,
                           const void* pValue, YSizeType valueSize, YInt32 valuesLength, YBoolean hasValue) {
  Y_CHECK_ARG_NULL_AS(hDescriptor, hPropertyDescriptor);
  Y_CHECK(CheckComponent(hComponent));
  HYString hKey = ycore::DescriptorOfUnchecked(hDescriptor)->RawName;
  HYObject hBag = ExpandableOfUnchecked(hComponent)->properties;
  // A component without a bag is refused here, and no bag is made for it.
  // YExpandableObjectSetPropertyValue differs: it creates the bag when it needs one.
  Y_CHECK_ARG_NULL_AS(hBag, hPropertyBag);
  Y_CHECK(StoreBoxed(hBag, hKey, hValueType, attributes, pValue, valueSize, valuesLength, hasValue));
  // The change is raised only after the store has succeeded, so a listener that reads the property
  // sees the new value.
  return YObjectRaisePropertyChanged(hComponent, hKey);
}

// The answer is Y_FALSE for any valid component, which agrees with DescriptorResetValue refusing
// the call. The arguments are checked first, so a wrong component gives an error and not a plain
// "no".
YResult DescriptorCanResetValue(HYObject hDescriptor, HYObject hComponent, YBoolean* pResult) {
  Y_CHECK_ARG_NULL_AS(hDescriptor, hPropertyDescriptor);
  Y_CHECK(CheckComponent(hComponent));
  Y_CHECK_ARG_NULL_AS(pResult, pValue);
  *pResult = Y_FALSE;
  return Y_OK;
}

// A bag entry has no default: the reset is refused rather than reported as
// done while nothing changes.
YResult DescriptorResetValue(HYObject hDescriptor, HYObject hComponent) {
  Y_CHECK_ARG_NULL_AS(hDescriptor, hPropertyDescriptor);
  Y_CHECK(CheckComponent(hComponent));
  return ycore::ReportInvalidOperation(u"The specified property can not be reset");
}

// Internal and sealed; the value-changed slots are inherited.
constexpr YPropertyDescriptorTypeRecord kDescriptorRecord = {
    .member = {
        .object = ycore::ObjectPart<YPropertyDescriptorTypeRecord>(YCoreModuleOf, {
            .name = u"YExpandablePropertyDescriptor",
            .baseTypeOf = YPropertyDescriptorTypeOf,
            .baseInstanceSize = sizeof(YPropertyDescriptorData),
            .instanceSize = sizeof(YPropertyDescriptorData),
            .kind = Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT,
            .isSealed = Y_TRUE,
        }),
        .GetComponentType = DescriptorGetComponentType,
    },
    .GetPropertyType = DescriptorGetPropertyType,
    .GetFormat = ycore::NoFormat,
    .GetDefaultValue = ycore::NoValue,
    .GetMinValue = ycore::NoValue,
    .GetMaxValue = ycore::NoValue,
    .GetStdValueCount = ycore::NoStdValueCount,
    .GetStdValue = ycore::NoStdValue,
    .GetValue = DescriptorGetValue,
    .SetValue = DescriptorSetValue,
    .CanResetValue = DescriptorCanResetValue,
    .ResetValue = DescriptorResetValue,
};
using ExpandableDescriptorType = ycore::TypeFunctions<&kDescriptorRecord>;

}  // namespace

// ---- YExpandableObject -----------------------------------------------------------------------

namespace {

// The kind checks of the property slots' types, either of which may be NULL
// (no conversion asked for; the object's own type).
YResult CheckSlotTypes(HYType hType, HYType hValueType) {
  // NULL is let through because both types are optional at this point. A path that cannot do
  // without hType tests it for itself, as YExpandableObjectSetPropertyValue does before it looks
  // up a declared property.
  if (hType != nullptr) Y_CHECK(ycore::CheckTypeKind(hType));
  if (hValueType != nullptr) Y_CHECK(ycore::CheckTypeKind(hValueType));
  return Y_OK;
}

}  // namespace

extern "C" YResult YExpandableObjectTypeOf(HYType* phType) noexcept {
  return ExpandableType::TypeOf(phType);
}

// Takes the bag out of the object before releasing it. Code that runs during the release then
// finds no bag, and a second call has nothing left to release.
extern "C" YResult YExpandableObjectDispose(HYObject hObject) noexcept {
  Y_CHECK_ARG_KIND(hObject, YExpandableObject);
  HYObject hBag = ExpandableOfUnchecked(hObject)->properties;
  ExpandableOfUnchecked(hObject)->properties = nullptr;
  return hBag == nullptr ? Y_OK : SlotResult(YObjectUnref(hBag));
}

// Creates the bag on demand and keeps one that is already there, so repeated calls leave the
// entries alone. Until the first call the field stays NULL, and the readers in this code treat
// that as an object without extension properties.
extern "C" YResult YExpandableObjectEnsureProperties(HYObject pObject) noexcept {
  Y_CHECK_ARG_KIND(pObject, YExpandableObject);
  if (ExpandableOfUnchecked(pObject)->properties != nullptr) return Y_OK;
  return YPropertyBagCreate(&ExpandableOfUnchecked(pObject)->properties);
}

// Makes sure there is a bag and hands it out through YObjectRefOut. The caller gets the live bag,
// not a clone, so entries it changes there are changed in the object too.
extern "C" YResult YExpandableObjectGetPropertyBag(HYObject hObject, HYObject* phValue) noexcept {
  Y_CHECK_ARG_KIND(hObject, YExpandableObject);
  Y_CHECK(YExpandableObjectEnsureProperties(hObject));
  return YObjectRefOut(ExpandableOfUnchecked(hObject)->properties, phValue);
}

// Dispatches through the CopyFrom slot in the record of hObject's own type, so a derived type that
// replaces the slot has its version run. YExpandableObjectCopyFromSlot is the version this type
// supplies.
extern "C" YResult YExpandableObjectCopyFrom(HYObject hObject, HYObject hSrcObject) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  return ycore::CallSlot<YExpandableObjectTypeRecord, &YExpandableObjectTypeRecord::CopyFrom>(
      hObject, YExpandableObjectTypeOf, hSrcObject);
}

// Copies in one of two ways. Between objects of exactly the same type, YObjectCopyFrom runs and
// then the whole bag is cloned. Between different types only the source's bag entries are carried
// over, each one set by name on the target.
extern "C" YResult YExpandableObjectCopyFromSlot(HYObject hObject, HYObject hSrcObject) noexcept {
  Y_CHECK_ARG_KIND(hObject, YExpandableObject);
  Y_CHECK_ARG_KIND(hSrcObject, YExpandableObject);
  HYObject hSrcBag = ExpandableOfUnchecked(hSrcObject)->properties;
  if (hObject->type == hSrcObject->type) {
    YResult result = YObjectCopyFrom(hObject, hSrcObject);
    if (Y_FAILED(result) || hSrcBag == nullptr) return result;
    HYObject hClone = nullptr;
    // The clone is made before the target's bag is touched, so a failed clone leaves the target
    // with the bag it had. Because it is a clone, source and target do not share one bag
    // afterwards.
    result = YObjectClone(hSrcBag, &hClone);
    if (Y_FAILED(result)) return result;
    // The new bag is in place before the old one is released, so the object never refers to a bag
    // that is already gone.
    HYObject hOld = ExpandableOfUnchecked(hObject)->properties;
    ExpandableOfUnchecked(hObject)->properties = hClone;
    return hOld == nullptr ? Y_OK : SlotResult(YObjectUnref(hOld));
  }
  if (hSrcBag == nullptr) return Y_OK;
  YInt32 count = 0;
  Y_CHECK(YPropertyBagGetCount(hSrcBag, &count));
  YResult result = Y_OK;
  for (YInt32 i = 0; i < count; ++i) {
    YNameValuePair pair{};
    Y_CHECK(YPropertyBagGetPair(hSrcBag, i, &pair));
    // Setting by name lets the target decide where the value goes: a key that is an extension
    // property in the source may be a declared property of the target's type. A failure stops the
    // loop, and the entries set before it stay set.
    result = YObjectSetPropertyFromValue(hObject, pair.Key, pair.Value);
    if (Y_SUCCEEDED(result)) result = YObjectRaisePropertyChanged(hObject, pair.Key);
    // The pair is disposed before either result is tested, so it is released when the set fails
    // too. If both steps fail, the error of the set is the one returned.
    YResult disposeResult = YNameValuePairDispose(&pair);
    if (Y_FAILED(result)) return result;
    if (Y_FAILED(disposeResult)) return disposeResult;
  }
  return Y_OK;
}

// Creates an instance of the object's actual type, not of the abstract YExpandableObject, and
// fills it through the CopyFrom slot. Since both objects then have the same type,
// YExpandableObjectCopyFromSlot takes its bag-cloning branch. If the copy fails, the half-filled
// clone is released and phClonedObject is not written.
extern "C" YResult YExpandableObjectClone(HYObject hObject, HYObject* phClonedObject) noexcept {
  Y_CHECK_ARG_KIND(hObject, YExpandableObject);
  Y_CHECK_ARG_NULL(phClonedObject);
  ycore::Ref<HYObject> clone;
  Y_CHECK(YTypeCreateInstance(hObject->type, clone.out()));
  Y_CHECK(YExpandableObjectCopyFrom(clone.get(), hObject));
  *phClonedObject = clone.release();
  return Y_OK;
}

// Looks in the bag first and goes to YObject's slot only for a name the bag lacks, so a bag entry
// hides a declared property of the same name. A NULL object skips the bag and is passed on to
// YObject's slot.
extern "C" YResult YExpandableObjectGetPropertyValue(HYType hType, HYObject hObject, HYString hName,
                                                     HYType hValueType, YAttributes attributes, void* pValue,
                                                     YSizeType valueSize, YInt32 valuesLength,
                                                     YBoolean* pHasValue) noexcept {
  Y_CHECK(CheckSlotTypes(hType, hValueType));
  if (hObject != nullptr) Y_CHECK_KIND(hObject, YExpandableObject);
  if (hObject != nullptr && ExpandableOfUnchecked(hObject)->properties != nullptr) {
    ycore::Ref<HYObject> entry;
    YBoolean found = Y_FALSE;
    // The Try form reports a missing name through found, so such a name can go on to the declared
    // properties without an error being raised.
    Y_CHECK(YPropertyBagTryGetValue(ExpandableOfUnchecked(hObject)->properties, hName, entry.out(), &found));
    if (found) return CastBoxed(entry.get(), hValueType, attributes, pValue, valueSize, valuesLength, pHasValue);
  }
  const YObjectSlots* pSlots = BaseSlots();
  if (pSlots == nullptr) return ycore::ReportNullObject();
  return pSlots->GetPropertyValue(hType, hObject, hName, hValueType, attributes, pValue, valueSize, valuesLength,
                                  pHasValue);
}

// Chooses the target in three steps: an entry already in the bag, then a declared property of
// hType, then a new bag entry. For example, the first write to an undeclared name "Note" finds
// neither, creates the bag if needed and adds the entry; the second write finds it in the bag and
// skips the search of the type.
extern "C" YResult YExpandableObjectSetPropertyValue(HYType hType, HYObject hObject, HYString hName,
                                                     HYType hValueType, YAttributes attributes, const void* pValue,
                                                     YSizeType valueSize, YInt32 valuesLength,
                                                     YBoolean hasValue) noexcept {
  Y_CHECK(CheckSlotTypes(hType, hValueType));
  if (hObject != nullptr) Y_CHECK_KIND(hObject, YExpandableObject);
  bool inBag = false;
  Y_CHECK(BagHas(hObject, hName, &inBag));
  if (!inBag) {
    // hType is needed only for the search among declared properties, so a name already in the bag
    // can be written without it.
    Y_CHECK_ARG_NULL(hType);
    const YMemberInfo* pMember = nullptr;
    Y_CHECK(YTypeFindProperty(hType, hName, 0, hObject == nullptr ? Y_TRUE : Y_FALSE, &pMember));
    if (pMember != nullptr) {
      // The check runs before the write, so a refused change leaves the property as it was. It is
      // taken from the record of hType, which lets a derived type apply a check of its own.
      Y_CHECK(ycore::ObjectRecord(hType)->slots.CheckPropertyChange(hType, hObject, pMember));
      return YTypeSetPropertyValueEx(hType, pMember, &hObject, hValueType, attributes, pValue, valueSize,
                                     valuesLength, hasValue);
    }
  }
  // From here on the value goes into a bag, which takes an object to hold it. The test comes this
  // late because a declared property may be handled above with a NULL object.
  Y_CHECK_ARG_NULL_AS(hObject, pObject);
  Y_CHECK(YExpandableObjectEnsureProperties(hObject));
  Y_CHECK(StoreBoxed(ExpandableOfUnchecked(hObject)->properties, hName, hValueType, attributes, pValue, valueSize,
                     valuesLength, hasValue));
  return YObjectRaisePropertyChanged(hObject, hName);
}

// A bag entry has no default to go back to: its reset is refused.
extern "C" YResult YExpandableObjectResetPropertyValue(HYType hType, HYObject hObject, HYString hName) noexcept {
  Y_CHECK(CheckSlotTypes(hType, nullptr));
  if (hObject != nullptr) Y_CHECK_KIND(hObject, YExpandableObject);
  bool inBag = false;
  Y_CHECK(BagHas(hObject, hName, &inBag));
  if (inBag) return ycore::ReportInvalidOperation(u"The specified property can not be reset");
  // Only names outside the bag get here, and YObject's slot decides what resetting them means.
  const YObjectSlots* pSlots = BaseSlots();
  if (pSlots == nullptr) return ycore::ReportNullObject();
  return pSlots->ResetPropertyValue(hType, hObject, hName);
}

extern "C" YResult YExpandableObjectGetProperties(HYType hType, HYObject hObject, HYObject** parhProperties,
                                                  YInt32* pPropertyCount) noexcept {
  Y_CHECK_ARG_NULL(parhProperties);
  Y_CHECK_ARG_NULL(pPropertyCount);
  Y_CHECK(CheckSlotTypes(hType, nullptr));
  if (hObject != nullptr) Y_CHECK_KIND(hObject, YExpandableObject);
  HYObject hBag = hObject == nullptr ? nullptr : ExpandableOfUnchecked(hObject)->properties;
  // Without a bag, which includes a NULL object, the listing is left to YObject's slot. No bag is
  // created just to be listed.
  if (hBag == nullptr) {
    const YObjectSlots* pSlots = BaseSlots();
    if (pSlots == nullptr) return ycore::ReportNullObject();
    return pSlots->GetProperties(hType, hObject, parhProperties, pPropertyCount);
  }
  YInt32 count = 0;
  Y_CHECK(YPropertyBagGetCount(hBag, &count));
  HYObject* arhDescriptors = nullptr;
  YResult result = Y_OK;
  // An empty bag allocates nothing: the caller gets a NULL array and a count of 0, with Y_OK.
  if (count > 0) {
    void* pBlock = nullptr;
    // The zeroed block matters for the cleanup below. With three keys and a failure at index 1,
    // element 0 holds a descriptor while elements 1 and 2 are still NULL, so the whole array can
    // be handed over to be freed.
    Y_CHECK(YMemoryAllocateZeroedArray(sizeof(HYObject), count, &pBlock));
    arhDescriptors = static_cast<HYObject*>(pBlock);
  }
  for (YInt32 i = 0; i < count; ++i) {
    HYString hKey = nullptr;
    result = YPropertyBagGetKey(hBag, i, &hKey);
    if (Y_SUCCEEDED(result)) result = YExpandablePropertyDescriptorCreate(hKey, &arhDescriptors[i]);
    // The key is released before the result is tested, so the successful and the failing path both
    // give it up.
    YStringUnref(hKey);
    // On failure the descriptors made so far are freed together with the array, and the first
    // error is kept as the result. The caller's outputs are written only once the loop has
    // finished, so a partial list never gets out.
    if (Y_FAILED(result)) {
      YObjectFreeArrayKeepError(arhDescriptors, count);
      return result;
    }
  }
  *parhProperties = arhDescriptors;
  *pPropertyCount = count;
  return Y_OK;
}

// ---- YExpandablePropertyDescriptor -------------------------------------------------------------

extern "C" YResult YExpandablePropertyDescriptorTypeOf(HYType* phType) noexcept {
  return ExpandableDescriptorType::TypeOf(phType);
}

// Builds a descriptor from a name alone. It keeps no link to an object or a bag; the component is
// passed to each value call instead, so one descriptor serves different expandable objects that
// have an entry of that name.
extern "C" YResult YExpandablePropertyDescriptorCreate(HYString hName, HYObject* phPropertyDescriptor) noexcept {
  Y_CHECK_ARG_NULL(phPropertyDescriptor);
  ycore::Ref<HYObject> object;
  Y_CHECK(YObjectCreate(YExpandablePropertyDescriptorTypeOf, object.out()));
  // The value slots use the descriptor's RawName as the bag key, so the descriptor must be
  // initialized before it is handed out. If this step fails, the new object is released and the
  // output is not written.
  Y_CHECK(YPropertyDescriptorInit(object.get(), hName, hName, 0, 0));
  *phPropertyDescriptor = object.release();
  return Y_OK;
}
