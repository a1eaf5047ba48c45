// Property values that live in variables: setting them to their defaults at
// type and instance initialisation and on reset, copying them from one
// instance to another, and disposing of them when an instance or a type goes
// away.  Each walk goes over a type's member records level by level.
#include "core/types/member_private.h"

#include <atomic>
#include <cstdint>
#include <cstring>

namespace {

using ycore::MemberVariables;

YResult ObtainType(YTypeOfProc pTypeOf, HYType* phType) {
  YResult result = pTypeOf(phType);
  if (Y_FAILED(result)) {
    *phType = nullptr;
    return result;
  }
  if (*phType == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  return Y_OK;
}

bool IsWordType(HYType hType) { return (hType->kind & (Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_PRIMITIVE)) != 0; }

void* LoadPointer(const void* pVariable) {
  void* pValue;
  std::memcpy(&pValue, pVariable, sizeof pValue);
  return pValue;
}

void StorePointer(void* pVariable, void* pValue) { std::memcpy(pVariable, &pValue, sizeof pValue); }

// Disposes an array variable's values with their length and frees the array;
// the variables are cleared when clear is set.
YResult FreeArray(HYType hType, const MemberVariables& variables, bool clear) {
  void* pValues = LoadPointer(variables.pValue);
  YInt32 length = *variables.pValuesLength;
  if (pValues != nullptr) {
    Y_CHECK(YTypeFreeValues(hType, pValues, ycore::TypeValueSize(hType) * static_cast<YSizeType>(length),
                            length));
  }
  if (clear) {
    StorePointer(variables.pValue, nullptr);
    *variables.pValuesLength = 0;
  }
  return Y_OK;
}

// Disposes one value variable, then zeroes it and clears its has-value
// variable when clear is set.
YResult DisposeValue(HYType hType, const MemberVariables& variables, bool clear) {
  YSizeType size = ycore::TypeValueSize(hType);
  Y_CHECK(YTypeDisposeValue(hType, variables.pValue, size));
  if (clear) {
    std::memset(variables.pValue, 0, size);
    if (variables.pHasValue != nullptr) *variables.pHasValue = Y_FALSE;
  }
  return Y_OK;
}

// A level of an object type's walk: pType (checked by the caller) is an
// object type.
YResult CheckObjectLevel(HYType pType) {
  if (!ycore::TypeIsObject(pType)) return ycore::ReportNotObjectType();
  return Y_OK;
}

// The base level of a walk: the base type, or the root record while the
// link to YObject is not yet made; -7 for an unavailable base.
YResult BaseLevel(HYType pType, HYType* phBase) {
  HYType hBase = pType->baseType;
  HYType hRoot = ycore::RootType();
  if (hBase == nullptr && pType->baseTypeOf == YObjectTypeOf && pType != hRoot) hBase = hRoot;
  if (hBase != nullptr && hBase != hRoot && hBase->typeVariable == nullptr) {
    return ycore::ReportTypeUnavailable();
  }
  *phBase = hBase;
  return Y_OK;
}

// YTypeResetProperty once pType is checked: the reset of each property of a
// type's level runs here.
YResult ResetPropertyUnchecked(HYType pType, const YMemberInfo* pProperty, const void* pOwner,
                               void* pInstance) noexcept;

}  // namespace

extern "C" YResult YTypeResetProperty(HYType pType, const YMemberInfo* pProperty, const void* pOwner,
                                      void* pInstance) noexcept {
  Y_CHECK_ARG_NULL(pType);
  Y_CHECK(ycore::CheckTypeKind(pType));
  return ResetPropertyUnchecked(pType, pProperty, pOwner, pInstance);
}

namespace {

YResult ResetPropertyUnchecked(HYType pType, const YMemberInfo* pProperty, const void* pOwner,
                               void* pInstance) noexcept {
  Y_CHECK_ARG_NULL(pProperty);
  Y_CHECK_ARG_NULL_AS(pOwner, pData);
  YAttributes attributes = pProperty->attributes;
  bool isStatic = (attributes & yaStatic) != 0;
  if (isStatic != (pInstance == nullptr) || (attributes & yaDefaultValue) == 0) return Y_OK;
  HYObject hOwner = nullptr;
  if (IsWordType(pType)) std::memcpy(&hOwner, pOwner, sizeof hOwner);
  if (pProperty->resetProc != nullptr) {
    // Reset procedures, like the other member procedures, take the owner handle.
    auto reset = reinterpret_cast<YResult (*)(HYObject)>(pProperty->resetProc);
    if (!ycore::TypeIsObject(pType)) return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED);
    return ycore::SlotResult(reset(hOwner));
  }
  MemberVariables variables = ycore::LocateVariables(pType, pProperty, pInstance);
  if (variables.pValue == nullptr) return Y_OK;
  ycore::Ref<HYType> type;
  Y_CHECK(ObtainType(pProperty->valueTypeOf, type.out()));
  bool defaultIsZero = pProperty->defaultValue.u.value == 0;
  YResult result = Y_OK;
  if ((attributes & yaArray) != 0) {
    if (!defaultIsZero || variables.pValuesLength == nullptr) return Y_OK;
    result = FreeArray(type.get(), variables, true);
  } else if ((attributes & yaNullable) != 0) {
    if (variables.pHasValue == nullptr) return Y_OK;
    if (defaultIsZero) {
      result = DisposeValue(type.get(), variables, true);
    } else {
      result = ycore::AssignConst(type.get(), &pProperty->defaultValue, variables.pValue);
      if (Y_SUCCEEDED(result)) *variables.pHasValue = Y_TRUE;
    }
  } else {
    result = ycore::AssignConst(type.get(), &pProperty->defaultValue, variables.pValue);
  }
  if (Y_FAILED(result)) return result;
  if (!ycore::TypeIsObject(pType)) return Y_OK;
  return ycore::RaiseMemberChanged(pProperty, hOwner);
}

}  // namespace

extern "C" YResult YTypeResetProperties(HYType pType, HYObject hObject, void* pInstance) noexcept {
  Y_CHECK_ARG_NULL(pType);
  Y_CHECK(ycore::CheckTypeKind(pType));
  return ycore::ResetPropertiesUnchecked(pType, hObject, pInstance);
}

YResult ycore::ResetPropertiesUnchecked(HYType pType, HYObject hObject, void* pInstance) noexcept {
  Y_CHECK_ARG_NULL(pType);
  Y_CHECK(CheckObjectLevel(pType));
  const bool staticLevel = pInstance == nullptr;
  for (YInt32 i = 0; i < pType->memberCount; ++i) {
    // The members ResetPropertyUnchecked leaves alone are passed over here.
    const YAttributes attributes = pType->members[i].attributes;
    if (((attributes & yaStatic) != 0) != staticLevel || (attributes & yaDefaultValue) == 0) continue;
    Y_CHECK(ResetPropertyUnchecked(pType, &pType->members[i], &hObject, pInstance));
  }
  return Y_OK;
}

extern "C" YResult YTypeResetPropertiesChain(HYType pType, HYObject hObject, void* pInstance) noexcept {
  Y_CHECK_ARG_NULL(pType);
  Y_CHECK(ycore::CheckTypeKind(pType));
  HYType hBase = nullptr;
  Y_CHECK(BaseLevel(pType, &hBase));
  if (hBase != nullptr) {
    Y_CHECK(YTypeResetPropertiesChain(hBase, hObject, pInstance));
  }
  return YTypeResetProperties(pType, hObject, pInstance);
}

// A static member is reset in its static variables also when an owner
// object is given: the reset by name reaches every member it finds.
extern "C" YResult YTypeResetPropertyValueEx(HYType pType, const YMemberInfo* pProperty, const void* pOwner) noexcept {
  Y_CHECK_ARG_NULL(pProperty);
  Y_CHECK_ARG_NULL_AS(pOwner, pData);
  Y_CHECK_ARG_NULL(pType);
  Y_CHECK(ycore::CheckTypeKind(pType));
  ycore::MemberOwner owner;
  Y_CHECK(ycore::LocateOwner(pType, pProperty, pOwner, &owner));
  void* pInstance = (pProperty->attributes & yaStatic) != 0 ? nullptr : owner.pInstance;
  return YTypeResetProperty(pType, pProperty, pOwner, pInstance);
}

namespace {

// Copies one non-static member; *pChanged tells whether an event is due.
YResult CopyMember(HYType pLevel, const YMemberInfo* pProperty, void* pDstInstance, const void* pSrcInstance,
                   bool* pChanged) {
  *pChanged = false;
  MemberVariables source = ycore::LocateVariables(pLevel, pProperty, pSrcInstance);
  MemberVariables destination = ycore::LocateVariables(pLevel, pProperty, pDstInstance);
  if (source.pValue == nullptr || destination.pValue == nullptr) return Y_OK;
  ycore::Ref<HYType> type;
  Y_CHECK(ObtainType(pProperty->valueTypeOf, type.out()));
  YSizeType elementSize = ycore::TypeValueSize(type.get());
  YAttributes attributes = pProperty->attributes;
  if ((attributes & yaArray) != 0) {
    if (source.pValuesLength == nullptr || destination.pValuesLength == nullptr) return Y_OK;
    YInt32 length = *source.pValuesLength;
    if (length != *destination.pValuesLength) {
      if (length < 0 || (elementSize != 0 && static_cast<YSizeType>(length) > Y_SIZE_TYPE_MAX / elementSize)) {
        return ycore::ReportOverflow();
      }
      void* pNew = nullptr;
      YSizeType size = elementSize * static_cast<YSizeType>(length);
      Y_CHECK(YMemoryAllocateZeroed(size == 0 ? 1 : size, &pNew));
      MemberVariables old = destination;
      void* pOldValues = LoadPointer(destination.pValue);
      YInt32 oldLength = *destination.pValuesLength;
      StorePointer(destination.pValue, pNew);
      *destination.pValuesLength = length;
      if (pOldValues != nullptr) {
        Y_CHECK(YTypeFreeValues(type.get(), pOldValues, elementSize * static_cast<YSizeType>(oldLength), oldLength));
      }
      (void)old;
    }
    auto* pDst = static_cast<YUInt8*>(LoadPointer(destination.pValue));
    const auto* pSrc = static_cast<const YUInt8*>(LoadPointer(source.pValue));
    for (YInt32 i = 0; i < length; ++i) {
      YSizeType offset = static_cast<YSizeType>(i) * elementSize;
      Y_CHECK(YTypeSetValue(type.get(), pSrc + offset, elementSize, pDst + offset, elementSize));
    }
  } else if ((attributes & yaNullable) != 0) {
    if (source.pHasValue == nullptr || destination.pHasValue == nullptr) return Y_OK;
    if (!*source.pHasValue) {
      if (*destination.pHasValue) return DisposeValue(type.get(), destination, true);
      return Y_OK;
    }
    Y_CHECK(YTypeSetValue(type.get(), source.pValue, elementSize, destination.pValue, elementSize));
    *destination.pHasValue = Y_TRUE;
  } else {
    Y_CHECK(YTypeSetValue(type.get(), source.pValue, elementSize, destination.pValue, elementSize));
  }
  *pChanged = true;
  return Y_OK;
}

}  // namespace

extern "C" YResult YTypeCopyProperties(HYType pType, void* pDstInstance, const void* pSrcInstance,
                                       HYObject hDstObject) noexcept {
  Y_CHECK_ARG_NULL(pType);
  Y_CHECK(ycore::CheckTypeKind(pType));
  HYType hBase = nullptr;
  Y_CHECK(BaseLevel(pType, &hBase));
  if (hBase != nullptr) {
    Y_CHECK(YTypeCopyProperties(hBase, pDstInstance, pSrcInstance, hDstObject));
  }
  for (YInt32 i = 0; i < pType->memberCount; ++i) {
    const YMemberInfo* pProperty = &pType->members[i];
    if ((pProperty->attributes & yaStatic) != 0) continue;
    bool changed = false;
    Y_CHECK(CopyMember(pType, pProperty, pDstInstance, pSrcInstance, &changed));
    if (changed) {
      Y_CHECK(ycore::RaiseMemberChanged(pProperty, hDstObject));
    }
  }
  return Y_OK;
}

namespace {

// Bumped whenever a type record goes away: a plan made for a record at some
// address is not taken for another record made later at the same address.
std::atomic<YUInt64> gPlanGeneration{1};

// Which instance members of one level an instance's disposal has to visit,
// one bit per member: the value types of the others own nothing (no
// DisposeValue), and members holding object handles are passed over while
// the handle is NULL.  Made once per level and thread from the value types,
// which a member table fixes for good.
struct DisposePlan {
  HYType hLevel = nullptr;
  const YMemberInfo* members = nullptr;
  YInt32 memberCount = 0;
  YUInt64 generation = 0;
  YUInt64 visit = 0;       // members disposed through their value type
  YUInt64 handles = 0;     // object handles, disposed when not NULL
};

constexpr YInt32 kPlanSlots = 32;
constexpr YInt32 kPlanMembers = 64;
thread_local DisposePlan tPlans[kPlanSlots];

// The plan of an instance walk over pType, or NULL when the level is not
// planned (more members than bits, or a value type that cannot be obtained:
// the full walk then reports it).
const DisposePlan* DisposePlanOf(HYType pType) {
  if (pType->memberCount > kPlanMembers) return nullptr;
  auto bits = reinterpret_cast<std::uintptr_t>(pType);
  DisposePlan& plan = tPlans[(bits >> 6 ^ bits >> 12) & (kPlanSlots - 1)];
  YUInt64 generation = gPlanGeneration.load(std::memory_order_acquire);
  if (plan.hLevel == pType && plan.members == pType->members && plan.memberCount == pType->memberCount &&
      plan.generation == generation) {
    return &plan;
  }
  YUInt64 visit = 0, handles = 0;
  for (YInt32 i = 0; i < pType->memberCount; ++i) {
    const YMemberInfo* pProperty = &pType->members[i];
    if ((pProperty->attributes & yaStatic) != 0) continue;
    ycore::Ref<HYType> type;
    {
      ycore::ErrorGuard guard;
      if (Y_FAILED(ObtainType(pProperty->valueTypeOf, type.out()))) return nullptr;
    }
    const YUInt64 bit = YUInt64{1} << i;
    if ((pProperty->attributes & yaArray) != 0) {
      visit |= bit;
    } else if (type.get()->DisposeValue == YObjectDisposeValue && ycore::TypeValueSize(type.get()) == sizeof(HYObject)) {
      handles |= bit;
    } else if (type.get()->DisposeValue != nullptr) {
      visit |= bit;
    }
  }
  plan.hLevel = pType;
  plan.members = pType->members;
  plan.memberCount = pType->memberCount;
  plan.generation = generation;
  plan.visit = visit;
  plan.handles = handles;
  return &plan;
}

}  // namespace

namespace ycore {

void DisposePlansForget() noexcept { gPlanGeneration.fetch_add(1, std::memory_order_acq_rel); }

}  // namespace ycore

extern "C" YResult YTypeDisposeProperties(HYType pType, void* pInstance) noexcept {
  Y_CHECK_ARG_NULL(pType);
  Y_CHECK(ycore::CheckTypeKind(pType));
  Y_CHECK(CheckObjectLevel(pType));
  bool staticLevel = pInstance == nullptr;
  const DisposePlan* pPlan = staticLevel ? nullptr : DisposePlanOf(pType);
  if (pPlan != nullptr) {
    // The members the plan names, in table order, as the full walk below
    // disposes them.  The masks are taken first: a value disposed here may
    // dispose an object whose own level's plan takes the same slot.
    const YUInt64 visit = pPlan->visit | pPlan->handles, handles = pPlan->handles;
    for (YInt32 i = 0; i < pType->memberCount; ++i) {
      const YUInt64 bit = YUInt64{1} << i;
      if ((visit & bit) == 0) continue;
      const YMemberInfo* pProperty = &pType->members[i];
      MemberVariables variables = ycore::LocateVariables(pType, pProperty, pInstance);
      if (variables.pValue == nullptr) continue;
      if ((handles & bit) != 0) {
        if ((pProperty->attributes & yaNullable) != 0 && variables.pHasValue == nullptr) continue;
        if (LoadPointer(variables.pValue) == nullptr) continue;
      }
      ycore::Ref<HYType> type;
      Y_CHECK(ObtainType(pProperty->valueTypeOf, type.out()));
      YResult result = Y_OK;
      if ((pProperty->attributes & yaArray) != 0) {
        if (variables.pValuesLength == nullptr) continue;
        result = FreeArray(type.get(), variables, false);
      } else {
        if ((pProperty->attributes & yaNullable) != 0 && variables.pHasValue == nullptr) continue;
        result = DisposeValue(type.get(), variables, false);
      }
      if (Y_FAILED(result)) return result;
    }
    return Y_OK;
  }
  YResult result = Y_OK;
  for (YInt32 i = 0; i < pType->memberCount; ++i) {
    const YMemberInfo* pProperty = &pType->members[i];
    if (((pProperty->attributes & yaStatic) != 0) != staticLevel) continue;
    MemberVariables variables = ycore::LocateVariables(pType, pProperty, pInstance);
    if (variables.pValue == nullptr) continue;
    ycore::Ref<HYType> type;
    Y_CHECK(ObtainType(pProperty->valueTypeOf, type.out()));
    if ((pProperty->attributes & yaArray) != 0) {
      if (variables.pValuesLength == nullptr) continue;
      result = FreeArray(type.get(), variables, staticLevel);
    } else {
      if ((pProperty->attributes & yaNullable) != 0 && variables.pHasValue == nullptr) continue;
      // Instance variables are left as they are: the instance is going away.
      result = DisposeValue(type.get(), variables, staticLevel);
    }
    if (Y_FAILED(result)) return result;
  }
  return Y_OK;
}
