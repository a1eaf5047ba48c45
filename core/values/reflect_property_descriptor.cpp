// YReflectPropertyDescriptor: the property descriptor over one member record
// of a registered type (a property, or a field of a struct type).  Its slots
// apply the record to an object of the type, to a boxed value of it, or to
// nothing for static members, through the type system's property access.
#include "core/module_kit.h"
#include "core/values/values_private.h"

#include "core/runtime/runtime_private.h"
#include "core/types/member_private.h"

#include <cstddef>
#include <cstring>

// Presents one member record through the slots of a property descriptor. The create function
// builds the object, fills its base part from the record's name and attributes, then stores the
// component type as a counted reference and the record as a bare pointer. The slots that work on a
// component first pass it through CheckComponent, which turns the handle into a data address, and
// then hand that address and the record to the YType property functions. Default, minimum and
// maximum values take another path, from the record through ConstSlot and ValueFromConst into a
// new value object.
static_assert(sizeof(YReflectPropertyDescriptorData) == 208 &&
                  offsetof(YReflectPropertyDescriptorData, componentType) == 192 &&
                  offsetof(YReflectPropertyDescriptorData, member) == 200,
              "YReflectPropertyDescriptorData layout");

namespace {

using ycore::SlotResult;
using ycore::TypeAsObject;

// The cast verifies nothing: the handle must be non-null and of this descriptor type, so the slots
// test for null before they come here.
YReflectPropertyDescriptorData* ReflectOfUnchecked(HYObject hObject) {
  return reinterpret_cast<YReflectPropertyDescriptorData*>(hObject);
}

// The data address the member record is applied to, for a component.  For
// types stored as a word (objects, handles) the address of a handle.
struct ComponentData {
  HYObject hComponent = nullptr;  // the handle pointed at for word types
  // May point at hComponent in this same struct, so the struct must stay in place, uncopied, until
  // the call that uses the address has returned.
  const void* pData = nullptr;
};

// Tries the accepted forms in order: null, an instance of the component type, then a boxed single
// value whose type is assignable to it. Anything else is an invalid argument.
YResult CheckComponent(const YReflectPropertyDescriptorData* pDescriptor, HYObject hComponent, ComponentData* pData) {
  HYType hType = pDescriptor->componentType;
  const bool word = ycore::StoresWord(hType);
  pData->hComponent = hComponent;
  if (hComponent == nullptr) {
    // Null is not refused here. A word type still gets a usable address, that of a slot holding
    // null, while other types get a null address.
    pData->pData = word ? static_cast<const void*>(&pData->hComponent) : nullptr;
    return Y_OK;
  }
  YBoolean isInstance = Y_FALSE;
  Y_CHECK(YTypeIsInstance(hType, hComponent, &isInstance));
  if (isInstance) {
    // The address of the handle is given, not the handle itself, because the data of a word type
    // is the handle.
    pData->pData = &pData->hComponent;
    return Y_OK;
  }
  YBoolean isValue = Y_FALSE;
  Y_CHECK(YTypeIsInstanceByTypeOf(YValueTypeOf, hComponent, &isValue));
  if (isValue) {
    const YValue_* pValue = ycore::ValueOfUnchecked(hComponent);
    // An array value offers no single object to apply the record to, and a value without a type
    // has nothing to compare, so both fall through to the error.
    if ((pValue->attributes & yaArray) == 0 && pValue->type != nullptr) {
      YBoolean assignable = Y_FALSE;
      // The direction matters: the boxed type must be assignable to the component type, not the
      // reverse.
      Y_CHECK(YTypeIsAssignableFrom(hType, pValue->type, &assignable));
      if (assignable) {
        // This is the box's own storage and not a copy, so SetValue and ResetValue work on the
        // boxed value itself, and the address is good only while that value lives.
        pData->pData = pValue->values;
        return Y_OK;
      }
    }
  }
  return Y_REPORT(Y_E_INVALID_ARGUMENT, u"The specified hComponent is not compatible with the property descriptor",
                  u"hComponent");
}

// A member constant as a new YValue of the member's value type.
YResult ValueFromConst(const YMemberInfo* pMember, const YConstValue* pConst, HYObject* phValue) {
  // The Ref drops the type reference on return, also when creating the value fails.
  ycore::Ref<HYType> type;
  Y_CHECK(pMember->valueTypeOf(type.out()));
  return YTypeCreateValueFromConst(type.get(), pMember->attributes, pConst, phValue);
}

// One body for three slots: the flag says whether the record carries the constant, and the member
// pointer picks the field. A member with yaMinValue but not yaMaxValue gives a value from
// GetMinValue and, with Y_OK, null from GetMaxValue.
YResult ConstSlot(HYObject hDescriptor, HYObject* phValue, YAttributes flag, const YConstValue YMemberInfo::*pConst) {
  Y_CHECK_ARG_NULL_AS(hDescriptor, hPropertyDescriptor);
  Y_CHECK_ARG_NULL(phValue);
  *phValue = nullptr;
  const YMemberInfo* pMember = ReflectOfUnchecked(hDescriptor)->member;
  if ((pMember->attributes & flag) == 0) return Y_OK;
  return ValueFromConst(pMember, &(pMember->*pConst), phValue);
}

// ---- Class slots ----------------------------------------------------------------------------

YResult GetComponentType(HYObject hDescriptor, HYType* phValue) {
  Y_CHECK_ARG_NULL_AS(hDescriptor, hPropertyDescriptor);
  Y_CHECK_ARG_NULL(phValue);
  // The caller gets a reference of its own, apart from the one the descriptor holds until Dispose.
  return YObjectRefOut(TypeAsObject(ReflectOfUnchecked(hDescriptor)->componentType),
                       reinterpret_cast<HYObject*>(phValue));
}

YResult GetPropertyType(HYObject hDescriptor, HYType* phValue) {
  Y_CHECK_ARG_NULL_AS(hDescriptor, hPropertyDescriptor);
  Y_CHECK_ARG_NULL(phValue);
  // The type is asked of the record on each call; the descriptor keeps no copy of it.
  return ReflectOfUnchecked(hDescriptor)->member->valueTypeOf(phValue);
}

YResult GetFormat(HYObject hDescriptor, HYString* phValue) {
  Y_CHECK_ARG_NULL_AS(hDescriptor, hPropertyDescriptor);
  Y_CHECK_ARG_NULL(phValue);
  *phValue = nullptr;
  const YWChar* szFormat = ReflectOfUnchecked(hDescriptor)->member->format;
  // A member without a format is no error: the result stays null.
  if (szFormat == nullptr) return Y_OK;
  return YStringCreateW(szFormat, -1, phValue);
}

YResult GetDefaultValue(HYObject hDescriptor, HYObject* phValue) {
  return ConstSlot(hDescriptor, phValue, yaDefaultValue, &YMemberInfo::defaultValue);
}
YResult GetMinValue(HYObject hDescriptor, HYObject* phValue) {
  return ConstSlot(hDescriptor, phValue, yaMinValue, &YMemberInfo::minValue);
}
YResult GetMaxValue(HYObject hDescriptor, HYObject* phValue) {
  return ConstSlot(hDescriptor, phValue, yaMaxValue, &YMemberInfo::maxValue);
}

// The member's own list wins over the list of its value type. GetStdValue makes the same choice by
// the same flag; the two must agree, or a count from one list would be used to index the other.
YResult GetStdValueCount(HYObject hDescriptor, YInt32* pValue) {
  Y_CHECK_ARG_NULL_AS(hDescriptor, hPropertyDescriptor);
  Y_CHECK_ARG_NULL(pValue);
  const YMemberInfo* pMember = ReflectOfUnchecked(hDescriptor)->member;
  if ((pMember->attributes & yaStdValues) != 0) {
    *pValue = pMember->stdValueCount;
    return Y_OK;
  }
  ycore::Ref<HYType> type;
  Y_CHECK(pMember->valueTypeOf(type.out()));
  return YTypeGetStdValueCount(type.get(), pMember->attributes, pValue);
}

YResult GetStdValue(HYObject hDescriptor, YInt32 index, YNameValuePair* pValue) {
  Y_CHECK_ARG_NULL_AS(hDescriptor, hPropertyDescriptor);
  const YMemberInfo* pMember = ReflectOfUnchecked(hDescriptor)->member;
  if ((pMember->attributes & yaStdValues) == 0) {
    ycore::Ref<HYType> type;
    Y_CHECK(pMember->valueTypeOf(type.out()));
    // For the type's list, checking index and pValue is left to the called function.
    return YTypeGetStdValue(type.get(), pMember->attributes, index, pValue);
  }
  Y_CHECK_ARG_NOT_NEGATIVE(index);
  // With a count of 3, index 2 is the last one accepted.
  Y_CHECK_ARG_IN_RANGE(index, index < pMember->stdValueCount);
  Y_CHECK_ARG_NULL(pValue);
  const YStdValue* pStd = &pMember->stdValues[index];
  HYObject hValue = nullptr;
  Y_CHECK(ValueFromConst(pMember, &pStd->value, &hValue));
  YResult result = YNameValuePairInitW(pStd->name, hValue, pValue);
  // The reference made here is dropped whether or not the pair was filled, and in a way that keeps
  // the error of a failed init.
  if (hValue != nullptr) YObjectUnrefKeepError(hValue);
  return result;
}

YResult GetValue(HYObject hDescriptor, HYObject hComponent, HYType hValueType, YAttributes attributes, void* pValue,
                 YSizeType valueSize, YInt32 valuesLength, YBoolean* pHasValue) {
  Y_CHECK_ARG_NULL_AS(hDescriptor, hPropertyDescriptor);
  const YReflectPropertyDescriptorData* pDescriptor = ReflectOfUnchecked(hDescriptor);
  ComponentData data;
  Y_CHECK(CheckComponent(pDescriptor, hComponent, &data));
  // The address may point into the local data, which therefore has to outlive this call.
  return YTypeGetPropertyValueEx(pDescriptor->componentType, pDescriptor->member, data.pData, hValueType, attributes,
                                 pValue, valueSize, valuesLength, pHasValue);
}

// A member without write access refuses the write: reporting success while
// changing nothing would hide the failure from the caller.
YResult SetValue(HYObject hDescriptor, HYObject hComponent, HYType hValueType, YAttributes attributes,
                 const void* pValue, YSizeType valueSize, YInt32 valuesLength, YBoolean hasValue) {
  Y_CHECK_ARG_NULL_AS(hDescriptor, hPropertyDescriptor);
  const YReflectPropertyDescriptorData* pDescriptor = ReflectOfUnchecked(hDescriptor);
  ComponentData data;
  Y_CHECK(CheckComponent(pDescriptor, hComponent, &data));
  // Tested after the component, so a wrong component on a read-only member reports the invalid
  // argument and not the refused write.
  if ((pDescriptor->member->attributes & yaNoWrite) != 0) {
    return Y_REPORT(Y_E_INVALID_OPERATION, u"The specified property can not be written", nullptr);
  }
  return YTypeSetPropertyValueEx(pDescriptor->componentType, pDescriptor->member, data.pData, hValueType, attributes,
                                 pValue, valueSize, valuesLength, hasValue);
}

// The answer depends on the record alone: a default value or a reset procedure is enough. The
// component is validated but its current value is not compared with the default.
YResult CanResetValue(HYObject hDescriptor, HYObject hComponent, YBoolean* pResult) {
  Y_CHECK_ARG_NULL_AS(hDescriptor, hPropertyDescriptor);
  const YReflectPropertyDescriptorData* pDescriptor = ReflectOfUnchecked(hDescriptor);
  ComponentData data;
  Y_CHECK(CheckComponent(pDescriptor, hComponent, &data));
  Y_CHECK_ARG_NULL_AS(pResult, pValue);
  const YMemberInfo* pMember = pDescriptor->member;
  *pResult = ((pMember->attributes & yaDefaultValue) != 0 || pMember->resetProc != nullptr) ? Y_TRUE : Y_FALSE;
  return Y_OK;
}

YResult ResetValue(HYObject hDescriptor, HYObject hComponent) {
  Y_CHECK_ARG_NULL_AS(hDescriptor, hPropertyDescriptor);
  const YReflectPropertyDescriptorData* pDescriptor = ReflectOfUnchecked(hDescriptor);
  ComponentData data;
  Y_CHECK(CheckComponent(pDescriptor, hComponent, &data));
  // The conditions of CanResetValue are not tested first; the type system decides what the reset
  // does.
  return YTypeResetPropertyValueEx(pDescriptor->componentType, pDescriptor->member, data.pData);
}

// Releases only the component type. The member record is borrowed, so it is left alone.
YResult Dispose(HYObject hObject) {
  YReflectPropertyDescriptorData* pDescriptor = ReflectOfUnchecked(hObject);
  HYType hType = pDescriptor->componentType;
  // Cleared before the release, so a repeated call finds null and releases nothing.
  pDescriptor->componentType = nullptr;
  if (hType == nullptr) return Y_OK;
  return SlotResult(YObjectUnref(TypeAsObject(hType)));
}

// Internal and sealed; the value-changed slots are YPropertyDescriptor's.
constexpr YPropertyDescriptorTypeRecord kRecord = {
    .member = {
        .object = ycore::ObjectPart<YPropertyDescriptorTypeRecord>(YCoreModuleOf, {
            .name = u"YReflectPropertyDescriptor",
            .baseTypeOf = YPropertyDescriptorTypeOf,
            .baseInstanceSize = sizeof(YPropertyDescriptorData),
            .instanceSize = sizeof(YReflectPropertyDescriptorData),
            .kind = Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT,
            .isSealed = Y_TRUE,
            .dispose = Dispose,
        }),
        .GetComponentType = GetComponentType,
    },
    .GetPropertyType = GetPropertyType,
    .GetFormat = GetFormat,
    .GetDefaultValue = GetDefaultValue,
    .GetMinValue = GetMinValue,
    .GetMaxValue = GetMaxValue,
    .GetStdValueCount = GetStdValueCount,
    .GetStdValue = GetStdValue,
    .GetValue = GetValue,
    .SetValue = SetValue,
    .CanResetValue = CanResetValue,
    .ResetValue = ResetValue,
};
using ReflectType = ycore::TypeFunctions<&kRecord>;

}  // namespace

extern "C" YResult YReflectPropertyDescriptorTypeOf(HYType* phType) noexcept {
  return ReflectType::TypeOf(phType);
}

// The new object takes a reference to the component type but only borrows pProperty, which must
// therefore outlive the descriptor.
extern "C" YResult YReflectPropertyDescriptorCreate(HYType hComponentType, const YMemberInfo* pProperty,
                                                    HYObject* phPropertyDescriptor) noexcept {
  Y_CHECK_ARG_NULL(hComponentType);
  Y_CHECK(ycore::CheckTypeKind(hComponentType));
  Y_CHECK_ARG_NULL(pProperty);
  Y_CHECK_ARG_NULL(phPropertyDescriptor);
  HYObject hObject = nullptr;
  // The wrapped name serves the callback. hObject is captured by reference, so the cleanup below
  // can reach the object even when the init after its creation fails.
  YResult result = ycore::WithWrappedText(pProperty->name, [&](HYString hRawName) {
    YResult created = YObjectCreate(YReflectPropertyDescriptorTypeOf, &hObject);
    if (Y_SUCCEEDED(created)) {
      created = YPropertyDescriptorInit(hObject, hRawName, pProperty->cachedName, pProperty->cachedNameHash,
                                        pProperty->attributes);
    }
    return created;
  });
  if (Y_SUCCEEDED(result)) {
    // The reference goes straight into the object's field, from where Dispose gives it back.
    result = YObjectRefOut(TypeAsObject(hComponentType),
                           reinterpret_cast<HYObject*>(&ReflectOfUnchecked(hObject)->componentType));
  }
  if (Y_FAILED(result)) {
    // Releases the half-built object without replacing the error that is about to be returned.
    if (hObject != nullptr) YObjectUnrefKeepError(hObject);
    return result;
  }
  // Set once nothing more can fail. The caller's handle is likewise written on this path only.
  ReflectOfUnchecked(hObject)->member = pProperty;
  *phPropertyDescriptor = hObject;
  return Y_OK;
}
