// YTypeDescriptor: the static type that lists the property descriptors of a
// type or of an object: reflected members of the type and its bases (a
// derived member replacing the base member of the same name), then what the
// object type's GetProperties slot adds; and the custom descriptor lookup.
#include "core/module_kit.h"
#include "core/values/values_private.h"

#include "core/runtime/runtime_private.h"
#include "core/types/member_private.h"

#include <atomic>

namespace {

using ycore::TypeAsObject;

// Static members stay out of the collected lists until SetReturnStaticMembers turns this on;
// CollectReflected asks for the flag member by member.
std::atomic<bool> gReturnStaticMembers{false};

// A static class: its members describe registered types.
constexpr YObjectTypeRecord kRecord = ycore::ObjectRecord(YCoreModuleOf, {
    .name = u"YTypeDescriptor",
    .isStatic = Y_TRUE,
});
using TypeDescriptorType = ycore::TypeFunctions<&kRecord>;

// The collected descriptors: one reference each, released unless detached.
class DescriptorList {
 public:
  DescriptorList() { YListInit(&list_, sizeof(HYObject), nullptr); }
  // Copying is ruled out because two lists holding the same handles would each release them.
  DescriptorList(const DescriptorList&) = delete;
  DescriptorList& operator=(const DescriptorList&) = delete;
  // When YTypeDescriptorGetProperties returns early, this loop gives back the references gathered
  // so far, so the error paths there need no cleanup of their own.
  ~DescriptorList() {
    ycore::ErrorGuard guard;
    for (YInt32 i = 0; i < list_.count; ++i) YObjectUnref(Items()[i]);
    YListDispose(&list_);
  }
  HYObject* Items() { return static_cast<HYObject*>(list_.items); }
  YInt32 Count() const { return list_.count; }
  // Takes over the reference of hObject, or releases it when the list cannot grow.
  YResult Append(HYObject hObject) {
    YResult result = YListAdd(&list_, nullptr, &hObject, sizeof hObject);
    // A handle that did not get into the list is out of the destructor's reach, so it is released
    // here. The caller has given up its reference on either outcome.
    if (Y_FAILED(result)) YObjectUnrefKeepError(hObject);
    return result;
  }
  YResult RemoveAt(YInt32 index) {
    // The handle is read before its slot disappears and released only after the removal succeeded.
    // If the removal fails, the list still owns the reference and the destructor releases it once.
    HYObject hObject = Items()[index];
    Y_CHECK(YListRemoveAt(&list_, index));
    return YObjectUnref(hObject);
  }
  // Hands the array and the references in it to the caller. The out parameters are written only
  // after the list has let go of the array, so a failure leaves them untouched.
  YResult Detach(HYObject** parhItems, YInt32* pCount) {
    void* pItems = nullptr;
    YInt32 count = 0;
    Y_CHECK(YListDetachArray(&list_, sizeof(HYObject), nullptr, &pItems, &count));
    *parhItems = static_cast<HYObject*>(pItems);
    *pCount = count;
    return Y_OK;
  }

 private:
  YList list_{};
};

YResult AppendReflected(HYType hType, const YMemberInfo* pMember, DescriptorList* pList) {
  // Struct fields arrive here without an earlier name lookup, and RemoveReplaced later reads
  // cachedName and cachedNameHash of listed members, so the name must be ready before the
  // descriptor is listed.
  Y_CHECK(YMemberInfoInitName(pMember));
  HYObject hDescriptor = nullptr;
  Y_CHECK(YReflectPropertyDescriptorCreate(hType, pMember, &hDescriptor));
  return pList->Append(hDescriptor);
}

// Removes the first of the first `limit` descriptors that describe a member
// of the same name as pMember.
YResult RemoveReplaced(const YMemberInfo* pMember, YInt32 limit, DescriptorList* pList) {
  for (YInt32 i = 0; i < limit; ++i) {
    HYObject hEntry = pList->Items()[i];
    if (hEntry == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
    // The cast holds because the list contains nothing but descriptors made by AppendReflected
    // while CollectReflected runs; the objects from the GetProperties slot are added afterwards.
    const YMemberInfo* pOther = reinterpret_cast<const YReflectPropertyDescriptorData*>(hEntry)->member;
    // Different hashes rule a match out cheaply. Equal hashes can still belong to different names,
    // so the text comparison below decides.
    if (pOther->cachedNameHash != pMember->cachedNameHash) continue;
    YBoolean equal = Y_FALSE;
    Y_CHECK(YStringEquals(pOther->cachedName, pMember->cachedName, Y_FALSE, &equal));
    if (equal) return pList->RemoveAt(i);
  }
  return Y_OK;
}

// Recurses to the base first, so entries run from the root type down to hType, and each level can
// replace what the levels above it contributed.
YResult CollectReflected(HYType hType, DescriptorList* pList) {
  if (hType->baseType != nullptr) {
    // CheckType tested only the type the caller passed in, so each base is tested here before its
    // members are read.
    if (hType->baseType->typeVariable == nullptr) return ycore::ReportTypeUnavailable();
    Y_CHECK(CollectReflected(hType->baseType, pList));
  }
  if ((hType->kind & Y_TYPE_KIND_STRUCT) != 0) {
    const auto* pStruct = reinterpret_cast<const YStructTypeRecord*>(hType);
    for (YInt32 i = 0; i < pStruct->fieldCount; ++i) {
      Y_CHECK(AppendReflected(hType, &pStruct->fields[i], pList));
    }
  }
  // Taken after the struct fields were added, so a member can replace a field of its own type as
  // well as an inherited entry, but not another member of the same type.
  const YInt32 limit = pList->Count();
  YInt32 removed = 0;
  for (YInt32 i = 0; i < hType->memberCount; ++i) {
    const YMemberInfo* pMember = &hType->members[i];
    Y_CHECK(YMemberInfoInitName(pMember));
    YInt32 before = pList->Count();
    // The replacement comes before the visibility tests, so a non-public or static member that is
    // itself left out still hides the base member of that name.
    Y_CHECK(RemoveReplaced(pMember, limit - removed, pList));
    // Each removal shifts the older entries down by one, so the search window shrinks with it.
    // With limit 5, a member that replaces one entry is appended at index 4, and the next search
    // covers indexes 0 to 3 only.
    if (pList->Count() < before) ++removed;
    if ((pMember->attributes & yaPublic) == 0 && !ycore::ReturnNonPublicMembers()) continue;
    if ((pMember->attributes & yaStatic) != 0 && !ycore::ReturnStaticMembers()) continue;
    Y_CHECK(AppendReflected(hType, pMember, pList));
  }
  return Y_OK;
}

YResult CheckType(HYType hType) {
  if (hType == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  Y_CHECK(ycore::CheckTypeKind(hType));
  if (hType->typeVariable == nullptr) return ycore::ReportTypeUnavailable();
  return Y_OK;
}

YResult CustomDescriptor(HYType hType, HYObject hObject, HYObject* phValue) {
  Y_CHECK(CheckType(hType));
  Y_CHECK_ARG_NULL(phValue);
  *phValue = nullptr;
  // Only object types have an object record with slots. Any other type succeeds with NULL as its
  // answer.
  if (!ycore::TypeIsObject(hType)) return Y_OK;
  return ycore::SlotResult(ycore::ObjectRecord(hType)->slots.GetCustomDescriptor(hType, hObject, phValue));
}

}  // namespace

// Relaxed order is enough because the flag publishes no other data. A change made while a list is
// being collected may take effect halfway through it.
bool ycore::ReturnStaticMembers() noexcept { return gReturnStaticMembers.load(std::memory_order_relaxed); }
void ycore::SetReturnStaticMembers(bool on) noexcept { gReturnStaticMembers.store(on, std::memory_order_relaxed); }

extern "C" YResult YTypeDescriptorTypeOf(HYType* phType) noexcept {
  return TypeDescriptorType::TypeOf(phType);
}

extern "C" YResult YTypeDescriptorGetProperties(HYType hType, HYObject hObject, HYObject** parhProperties,
                                                YInt32* pPropertyCount) noexcept {
  Y_CHECK(CheckType(hType));
  Y_CHECK_ARG_NULL(parhProperties);
  Y_CHECK_ARG_NULL(pPropertyCount);
  DescriptorList list;
  YResult result = Y_OK;
  // Boxed values and arrays skip the reflected members; their lists come from the GetProperties
  // slot alone.
  if (hType->typeCode != ytcValue && hType->typeCode != ytcArray) {
    Y_CHECK(CollectReflected(hType, &list));
  }
  if (ycore::TypeIsObject(hType)) {
    HYObject* arhExtra = nullptr;
    YInt32 extraCount = 0;
    // hObject is NULL when the properties of a type are asked for, so the slot has to cope with
    // having no instance.
    Y_CHECK(ycore::ObjectRecord(hType)->slots.GetProperties(hType, hObject, &arhExtra, &extraCount));
    for (YInt32 i = 0; i < extraCount; ++i) {
      HYObject hExtra = arhExtra[i];
      // Append consumes the reference even when it fails, so the entry is cleared first; otherwise
      // freeing the array below would release the same handle twice.
      arhExtra[i] = nullptr;
      if (hExtra == nullptr) continue;
      result = list.Append(hExtra);
      if (Y_FAILED(result)) break;
    }
    // Runs after a complete loop and after a broken one, and also releases the entries the loop
    // did not reach.
    YObjectFreeArrayKeepError(arhExtra, extraCount);
    if (Y_FAILED(result)) return result;
  }
  return list.Detach(parhProperties, pPropertyCount);
}

extern "C" YResult YTypeDescriptorGetObjectProperties(HYObject hObject, HYObject** parhProperties,
                                                      YInt32* pPropertyCount) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  return YTypeDescriptorGetProperties(hObject->type, hObject, parhProperties, pPropertyCount);
}

extern "C" YResult YTypeDescriptorGetTypeProperties(HYType hType, HYObject** parhProperties,
                                                    YInt32* pPropertyCount) noexcept {
  return YTypeDescriptorGetProperties(hType, nullptr, parhProperties, pPropertyCount);
}

extern "C" YResult YTypeDescriptorGetObjectCustomDescriptor(HYObject hObject, HYObject* phValue) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  return CustomDescriptor(hObject->type, hObject, phValue);
}

extern "C" YResult YTypeDescriptorGetTypeCustomDescriptor(HYType hType, HYObject* phValue) noexcept {
  return CustomDescriptor(hType, nullptr, phValue);
}
