// The abstract descriptor types YDescriptor, YMemberDescriptor and
// YPropertyDescriptor: their records, initialisation, the name computed on
// first use, the dispatchers to the class slots, and the value-changed
// registry each property descriptor keeps per watched component.
#include "core/module_kit.h"
#include "core/values/values_private.h"

#include "core/runtime/runtime_private.h"
#include "core/types/member_private.h"

#include <atomic>
#include <cstddef>
#include <cstring>

// Implements the shared base of the descriptor objects: their strings, the table of overridable
// operations, and the subscriptions that turn a component's property change into calls to
// registered callbacks. Exported functions check arguments and then either read the instance data
// or go through a slot of the object's class, where the defaults below apply unless a derived type
// replaces them. The first callback for a component hooks a handler on that component; the handler
// compares property names and raises the OnValueChanged slot, which runs the stored callbacks.
// Name and NameHash are filled lazily, so code must call EnsureName before reading either. The
// registry is shared state guarded by one lock per descriptor, ready only after instance
// initialisation.
static_assert(sizeof(YDescriptorData) == 88 && offsetof(YDescriptorData, RawName) == 64 &&
                  offsetof(YDescriptorData, Name) == 72 && offsetof(YDescriptorData, NameHash) == 80 &&
                  offsetof(YDescriptorData, Attributes) == 84,
              "YDescriptorData layout");
// The property level appends to the 88 bytes of the base data: the lock occupies 88 to 136, its
// flag sits at 136 and the list takes 144 to 192. Moving a field in the header stops the build
// here.
static_assert(sizeof(YPropertyDescriptorData) == 192 && offsetof(YPropertyDescriptorData, valueChangedLock) == 88 &&
                  offsetof(YPropertyDescriptorData, lockInitialized) == 136 &&
                  offsetof(YPropertyDescriptorData, valueChanged) == 144,
              "YPropertyDescriptorData layout");
static_assert(sizeof(YValueChangedEntry) == 24, "YValueChangedEntry layout");
static_assert(sizeof(YMemberDescriptorTypeRecord) == sizeof(YObjectTypeRecord) + 8, "YMemberDescriptor record");
// Fourteen slots of 8 bytes, 112 in all, follow the member record. Adding a slot means changing
// this count as well as the record initialiser below.
static_assert(sizeof(YPropertyDescriptorTypeRecord) == sizeof(YMemberDescriptorTypeRecord) + 14 * 8,
              "YPropertyDescriptor record");

namespace {

using ycore::DescriptorOfUnchecked;
using ycore::SlotResult;
using ycore::TypeAsObject;

// ---- Property getters of the member tables --------------------------------------------

YResult GetNameProperty(HYObject hDescriptor, HYString* phValue) { return YDescriptorGetName(hDescriptor, phValue); }
// These adapters send reads made through the member tables to the exported getters, so both routes
// share the same argument checks and lazy computation.
YResult GetAttributesProperty(HYObject hDescriptor, YAttributes* pValue) {
  return YDescriptorGetAttributes(hDescriptor, pValue);
}
YResult GetComponentTypeProperty(HYObject hDescriptor, HYType* phValue) {
  return YMemberDescriptorGetComponentType(hDescriptor, phValue);
}
YResult GetPropertyTypeProperty(HYObject hDescriptor, HYType* phValue) {
  return YPropertyDescriptorGetPropertyType(hDescriptor, phValue);
}
YResult GetDefaultValueProperty(HYObject hDescriptor, HYObject* phValue) {
  return YPropertyDescriptorGetDefaultValue(hDescriptor, phValue);
}
YResult GetMinValueProperty(HYObject hDescriptor, HYObject* phValue) {
  return YPropertyDescriptorGetMinValue(hDescriptor, phValue);
}
YResult GetMaxValueProperty(HYObject hDescriptor, HYObject* phValue) {
  return YPropertyDescriptorGetMaxValue(hDescriptor, phValue);
}

using ycore::MemberProc;
using ycore::TypedMember;

// Name has a getter although it is a stored field, because the field may still be null until
// EnsureName has run. RawName needs none: YDescriptorInit always sets it.
YMemberInfo kDescriptorMembers[] = {
    Y_FIELD_MEMBER(YDescriptorData, RawName).ReadOnly(),
    Y_FIELD_MEMBER(YDescriptorData, Name)
        .Public().ReadOnly().Procs(MemberProc<GetNameProperty>(), nullptr),
    TypedMember<YAttributes>(u"Attributes", 0, YAttributesTypeOf)
        .Public().ReadOnly().Procs(MemberProc<GetAttributesProperty>(), nullptr),
};
static_assert(sizeof kDescriptorMembers / sizeof kDescriptorMembers[0] == 3, "YDescriptor members");

YMemberInfo kMemberDescriptorMembers[] = {
    TypedMember<HYType>(u"ComponentType", 0, YTypeTypeOf)
        .Public().ReadOnly().Procs(MemberProc<GetComponentTypeProperty>(), nullptr),
};

// The default, minimum and maximum are exposed as objects of the general value type, since the
// property's own type is known only to the concrete descriptor.
YMemberInfo kPropertyDescriptorMembers[] = {
    TypedMember<HYType>(u"PropertyType", 0, YTypeTypeOf)
        .Public().ReadOnly().Procs(MemberProc<GetPropertyTypeProperty>(), nullptr),
    TypedMember<HYObject>(u"DefaultValue", 0, YValueTypeOf)
        .Public().ReadOnly().Procs(MemberProc<GetDefaultValueProperty>(), nullptr),
    TypedMember<HYObject>(u"MinValue", 0, YValueTypeOf)
        .Public().ReadOnly().Procs(MemberProc<GetMinValueProperty>(), nullptr),
    TypedMember<HYObject>(u"MaxValue", 0, YValueTypeOf)
        .Public().ReadOnly().Procs(MemberProc<GetMaxValueProperty>(), nullptr),
};
static_assert(sizeof kPropertyDescriptorMembers / sizeof kPropertyDescriptorMembers[0] == 4,
              "YPropertyDescriptor members");

// ---- Default class slots ------------------------------------------------------------------

YResult DefaultGetComponentType(HYObject, HYType*) { return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED); }
// A derived type that leaves a slot unfilled reports Y_E_NOT_IMPLEMENTED when it is called. The
// outputs are not written, so callers must look at the result first.
YResult DefaultGetPropertyType(HYObject, HYType*) { return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED); }
YResult DefaultGetFormat(HYObject, HYString*) { return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED); }
// One function serves three slots, GetDefaultValue, GetMinValue and GetMaxValue, because their
// signatures are the same.
YResult DefaultGetValueObject(HYObject, HYObject*) { return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED); }
YResult DefaultGetStdValueCount(HYObject, YInt32*) { return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED); }
YResult DefaultGetStdValue(HYObject, YInt32, YNameValuePair*) { return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED); }
YResult DefaultGetValue(HYObject, HYObject, HYType, YAttributes, void*, YSizeType, YInt32, YBoolean*) {
  return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED);
}
YResult DefaultSetValue(HYObject, HYObject, HYType, YAttributes, const void*, YSizeType, YInt32, YBoolean) {
  return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED);
}
YResult DefaultCanResetValue(HYObject, HYObject, YBoolean*) { return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED); }
YResult DefaultResetValue(HYObject, HYObject) { return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED); }

// Declared ahead because the constant type record below takes their addresses before the bodies
// appear.
YResult OnValueChangedSlot(HYObject hDescriptor, HYObject hComponent);
YResult AddValueChangedSlot(HYObject hDescriptor, HYObject hComponent, HYCallback hCallback);
YResult RemoveValueChangedSlot(HYObject hDescriptor, HYObject hComponent, HYCallback hCallback);
YResult PropertyDescriptorInstanceInit(HYObject hObject);
YResult PropertyDescriptorDispose(HYObject hObject);

constexpr YUInt32 kAbstractKind = Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT | Y_TYPE_KIND_PUBLIC | Y_TYPE_KIND_ABSTRACT;

// The three abstract levels; each lists the properties it adds.
constexpr YObjectTypeRecord kDescriptorRecord = ycore::ObjectRecord(YCoreModuleOf, {
    .name = u"YDescriptor",
    .instanceSize = sizeof(YDescriptorData),
    .kind = kAbstractKind,
    .members = kDescriptorMembers,
});

// This level adds a class slot but no instance data, hence the instance size equal to that of its
// base.
constexpr YMemberDescriptorTypeRecord kMemberDescriptorRecord = {
    .object = ycore::ObjectPart<YMemberDescriptorTypeRecord, YObjectTypeRecord>(YCoreModuleOf, {
        .name = u"YMemberDescriptor",
        .baseTypeOf = YDescriptorTypeOf,
        .baseInstanceSize = sizeof(YDescriptorData),
        .instanceSize = sizeof(YDescriptorData),
        .kind = kAbstractKind,
        .members = kMemberDescriptorMembers,
    }),
    .GetComponentType = DefaultGetComponentType,
};

// The base size is still sizeof(YDescriptorData), 88, because the member level adds no fields; the
// instance grows to 192. The last three slots have working defaults, so a derived type gets change
// notification without writing any code for it.
constexpr YPropertyDescriptorTypeRecord kPropertyDescriptorRecord = {
    .member = {
        .object = ycore::ObjectPart<YPropertyDescriptorTypeRecord, YMemberDescriptorTypeRecord>(YCoreModuleOf, {
            .name = u"YPropertyDescriptor",
            .baseTypeOf = YMemberDescriptorTypeOf,
            .baseInstanceSize = sizeof(YDescriptorData),
            .instanceSize = sizeof(YPropertyDescriptorData),
            .kind = kAbstractKind,
            .members = kPropertyDescriptorMembers,
            .instanceInit = PropertyDescriptorInstanceInit,
            .dispose = PropertyDescriptorDispose,
        }),
    },
    .GetPropertyType = DefaultGetPropertyType,
    .GetFormat = DefaultGetFormat,
    .GetDefaultValue = DefaultGetValueObject,
    .GetMinValue = DefaultGetValueObject,
    .GetMaxValue = DefaultGetValueObject,
    .GetStdValueCount = DefaultGetStdValueCount,
    .GetStdValue = DefaultGetStdValue,
    .GetValue = DefaultGetValue,
    .SetValue = DefaultSetValue,
    .CanResetValue = DefaultCanResetValue,
    .ResetValue = DefaultResetValue,
    .OnValueChanged = OnValueChangedSlot,
    .AddValueChanged = AddValueChangedSlot,
    .RemoveValueChanged = RemoveValueChangedSlot,
};

using DescriptorType = ycore::TypeFunctions<&kDescriptorRecord>;
using MemberDescriptorType = ycore::TypeFunctions<&kMemberDescriptorRecord>;
using PropertyDescriptorType = ycore::TypeFunctions<&kPropertyDescriptorRecord>;

// Performs no type check. The caller must already know that the handle is a property descriptor,
// or the lock and list would be read beyond the end of a smaller object.
YPropertyDescriptorData* PropertyDescriptorOfUnchecked(HYObject hObject) {
  return reinterpret_cast<YPropertyDescriptorData*>(hObject);
}

// Computes Name (published by compare-exchange) and NameHash once.
YResult EnsureName(YDescriptorData* pDescriptor) {
  // Several threads may ask for the name at once without a lock. The acquire load pairs with the
  // releasing exchange below, so a thread that sees the handle also sees the finished string.
  std::atomic_ref<HYString> name(pDescriptor->Name);
  HYString hName = name.load(std::memory_order_acquire);
  if (hName == nullptr) {
    HYString hNew = nullptr;
    // On failure Name stays null, so a later call tries again.
    Y_CHECK(YIdentifierFormat(pDescriptor->RawName, nullptr, &hNew));
    HYString hExpected = nullptr;
    // Exactly one thread installs its string. A loser finds the winner's handle in hExpected,
    // which a failed exchange overwrites, then releases its own copy and continues with the
    // installed one.
    if (name.compare_exchange_strong(hExpected, hNew, std::memory_order_acq_rel)) {
      hName = hNew;
    } else {
      YStringUnref(hNew);
      hName = hExpected;
    }
  }
  std::atomic_ref<YInt32> hash(pDescriptor->NameHash);
  // Zero stands for "not computed yet". A name that really hashes to zero is hashed again on each
  // call, which costs time but gives the same answer. Relaxed order is enough because racing
  // threads derive the same number from the same string.
  if (hash.load(std::memory_order_relaxed) == 0) {
    YUInt32 value = 0;
    Y_CHECK(YStringGetHashCode(hName, &value));
    // The unsigned hash is kept in a signed field, so large values turn negative: 0x80000001 is
    // stored as -2147483647.
    hash.store(static_cast<YInt32>(value), std::memory_order_relaxed);
  }
  return Y_OK;
}

// ---- Value-changed registry ---------------------------------------------------------------

class LockGuard {
 public:
  // Holds the registry lock for a scope, so that the early returns hidden in Y_CHECK also release
  // it. The descriptor's lock must have been initialised.
  explicit LockGuard(YPropertyDescriptorData* pDescriptor) : pLock_(&pDescriptor->valueChangedLock) {
    YCriticalSectionEnter(pLock_);
  }
  ~LockGuard() { YCriticalSectionLeave(pLock_); }
  // A copied guard would leave the critical section twice for one enter.
  LockGuard(const LockGuard&) = delete;
  LockGuard& operator=(const LockGuard&) = delete;

 private:
  YCriticalSection* pLock_;
};

// The pointer leads into the list's own storage, so it must be fetched again after entries are
// added or removed.
YValueChangedEntry* Entries(YPropertyDescriptorData* pDescriptor) {
  return static_cast<YValueChangedEntry*>(pDescriptor->valueChanged.items);
}

// Linear search by handle identity; the caller holds the lock. AddValueChangedSlot searches before
// it appends, so a component has one entry however many callbacks it has. Returns -1 when the
// component is not watched.
YInt32 FindEntry(YPropertyDescriptorData* pDescriptor, HYObject hComponent) {
  YValueChangedEntry* pEntries = Entries(pDescriptor);
  for (YInt32 i = 0; i < pDescriptor->valueChanged.count; ++i) {
    if (pEntries[i].component == hComponent) return i;
  }
  return -1;
}

// The handler registered on each watched component: runs the descriptor's
// OnValueChanged for changes of the property it describes.
YResult ComponentPropertyChanged(HYObject hSender, HYString hPropertyName, void* pParam) {
  HYObject hDescriptor = static_cast<HYObject>(pParam);
  if (hDescriptor == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  // The cast relies on AddValueChangedSlot having passed the descriptor itself as the handler
  // parameter.
  YDescriptorData* pDescriptor = DescriptorOfUnchecked(hDescriptor);
  // Name may not have been computed when the first change arrives, and the comparison below reads
  // the field directly.
  Y_CHECK(EnsureName(pDescriptor));
  YBoolean equal = Y_FALSE;
  Y_CHECK(YStringEquals(pDescriptor->Name, hPropertyName, Y_FALSE, &equal));
  // The component reports changes of its other properties too. For a descriptor named "Width", a
  // change of "Height" ends here with success and no callback runs.
  if (!equal) return Y_OK;
  // Going through the class slot rather than calling OnValueChangedSlot directly lets a derived
  // type's override see the change.
  return ycore::CallSlot<YPropertyDescriptorTypeRecord, &YPropertyDescriptorTypeRecord::OnValueChanged>(
      hDescriptor, YPropertyDescriptorTypeOf, hSender);
}

// Attaching and detaching both take the pointer from here, so the two calls name the same
// procedure.
YCallbackProc HandlerProc() { return reinterpret_cast<YCallbackProc>(ComponentPropertyChanged); }

// Removes the entry at index: detaches from the component, disposes the
// event and releases the component.  The first failure is returned.
YResult DropEntry(HYObject hDescriptor, YPropertyDescriptorData* pDescriptor, YInt32 index) {
  // Works on a copy, because the slot in the list is gone after YListRemoveAt while the component
  // is still needed. The caller holds the lock.
  YValueChangedEntry entry = Entries(pDescriptor)[index];
  // Detaching comes first: if it fails, the entry is still complete in the list.
  Y_CHECK(YObjectRemovePropertyChangedHandler(entry.component, HandlerProc(), hDescriptor));
  Y_CHECK(YEventDispose(&entry.event));
  Y_CHECK(YListRemoveAt(&pDescriptor->valueChanged, index));
  // Gives back the reference taken when the entry was added. It comes last so that the component
  // stays alive while the handler is being detached.
  return YObjectUnref(entry.component);
}

// Registers a callback for one component. The first callback creates the entry, takes a reference
// to the component and hooks its property changes; later ones only join the existing event. A null
// component or callback is accepted as success and registers nothing.
YResult AddValueChangedSlot(HYObject hDescriptor, HYObject hComponent, HYCallback hCallback) {
  if (hComponent == nullptr || hCallback == nullptr) return Y_OK;
  Y_CHECK_ARG_NULL_AS(hDescriptor, hPropertyDescriptor);
  YPropertyDescriptorData* pDescriptor = PropertyDescriptorOfUnchecked(hDescriptor);
  LockGuard guard(pDescriptor);
  YInt32 index = FindEntry(pDescriptor, hComponent);
  // The component is already referenced and hooked. Hooking it again would run the whole callback
  // list twice for each change.
  if (index >= 0) return YEventAdd(&Entries(pDescriptor)[index].event, hCallback);
  YValueChangedEntry entry{};
  Y_CHECK(YEventInit(&entry.event));
  YResult result = YEventAdd(&entry.event, hCallback);
  if (Y_FAILED(result)) {
    YEventDispose(&entry.event);
    return result;
  }
  // The entry must keep the component alive, because removal and disposal later use the stored
  // handle to detach from it. No matching reference to the descriptor is taken here; its disposal
  // detaches the handlers instead.
  result = YObjectRef(hComponent);
  if (Y_FAILED(result)) {
    YEventDispose(&entry.event);
    return result;
  }
  entry.component = hComponent;
  // The entry is handed over by address and size, and from here on the event in the list is the
  // live one. The local copy serves only to undo a failure.
  result = YListAdd(&pDescriptor->valueChanged, nullptr, &entry, sizeof entry);
  if (Y_FAILED(result)) {
    YEventDispose(&entry.event);
    YObjectUnrefKeepError(hComponent);
    return result;
  }
  // Hooking is the last step, so the earlier failure paths have no handler to detach.
  result = YObjectAddPropertyChangedHandler(hComponent, HandlerProc(), hDescriptor);
  if (Y_FAILED(result)) {
    ycore::ErrorGuard errorGuard;
    // The lock has been held since the append, so the new entry is the last one: with a count of 3
    // it is index 2. The list entry goes first, then the event, then the component reference.
    YListRemoveAt(&pDescriptor->valueChanged, pDescriptor->valueChanged.count - 1);
    YEventDispose(&entry.event);
    YObjectUnref(hComponent);
    return result;
  }
  return Y_OK;
}

// Undoes one registration. Removing from a component that is not watched succeeds, as does a null
// component or callback.
YResult RemoveValueChangedSlot(HYObject hDescriptor, HYObject hComponent, HYCallback hCallback) {
  if (hComponent == nullptr || hCallback == nullptr) return Y_OK;
  Y_CHECK_ARG_NULL_AS(hDescriptor, hPropertyDescriptor);
  YPropertyDescriptorData* pDescriptor = PropertyDescriptorOfUnchecked(hDescriptor);
  LockGuard guard(pDescriptor);
  YInt32 index = FindEntry(pDescriptor, hComponent);
  if (index < 0) return Y_OK;
  YEvent* pEvent = &Entries(pDescriptor)[index].event;
  Y_CHECK(YEventRemove(pEvent, hCallback));
  YBoolean empty = Y_FALSE;
  // The entry lives as long as its event has callbacks. With two registered, the first removal
  // leaves the component hooked, and the second unhooks and releases it through DropEntry.
  Y_CHECK(YEventIsEmpty(pEvent, &empty));
  if (!empty) return Y_OK;
  return DropEntry(hDescriptor, pDescriptor, index);
}

// Runs the callbacks stored for one component, in array order; a component without an entry is a
// success. The lock is held throughout, so adding or removing from another thread waits until the
// callbacks have returned.
YResult OnValueChangedSlot(HYObject hDescriptor, HYObject hComponent) {
  Y_CHECK_ARG_NULL_AS(hDescriptor, hPropertyDescriptor);
  YPropertyDescriptorData* pDescriptor = PropertyDescriptorOfUnchecked(hDescriptor);
  LockGuard guard(pDescriptor);
  YInt32 index = FindEntry(pDescriptor, hComponent);
  if (index < 0) return Y_OK;
  YEvent* pEvent = &Entries(pDescriptor)[index].event;
  HYCallback* arhCallbacks = nullptr;
  YInt32 count = 0;
  // Begin and End form a pair around the callback array, so the loop below must not return
  // directly.
  Y_CHECK(YEventBeginInvoke(pEvent, &arhCallbacks, &count));
  YResult first = Y_OK;
  for (YInt32 i = 0; i < count; ++i) {
    auto pProc = reinterpret_cast<YValueChangedProc>(YCallbackGetProc(arhCallbacks[i]));
    YResult callResult = pProc(hComponent, YCallbackGetParam(arhCallbacks[i]));
    // The first failure stops the round: if the second of three callbacks fails, the third is not
    // called. Its result is kept while the invocation is closed.
    if (Y_FAILED(callResult)) {
      first = callResult;
      break;
    }
  }
  YResult endResult = YEventEndInvoke(pEvent, arhCallbacks, count);
  // A callback's failure takes precedence over one from closing the invocation.
  if (Y_FAILED(first)) return first;
  return SlotResult(endResult);
}

YResult PropertyDescriptorInstanceInit(HYObject hObject) {
  YPropertyDescriptorData* pDescriptor = PropertyDescriptorOfUnchecked(hObject);
  // The list is set up before the lock. If this fails, lockInitialized is not set and disposal
  // will not try to enter a lock that was never prepared.
  Y_CHECK(YListInit(&pDescriptor->valueChanged, sizeof(YValueChangedEntry), nullptr));
  YCriticalSectionInit(&pDescriptor->valueChangedLock);
  pDescriptor->lockInitialized = 1;
  return Y_OK;
}

YResult PropertyDescriptorDispose(HYObject hObject) {
  YPropertyDescriptorData* pDescriptor = PropertyDescriptorOfUnchecked(hObject);
  // The flag tells a fully built instance from one whose initialisation stopped early; only the
  // former can have entries to drop.
  if (pDescriptor->lockInitialized != 0) {
    // The guard's scope ends before the lock is disposed further down; leaving a disposed critical
    // section would be invalid.
    LockGuard guard(pDescriptor);
    while (pDescriptor->valueChanged.count > 0) {
      // Entries go from the end, so the remaining ones need not shift: with three entries the
      // indexes are 2, 1, 0. DropEntry also unhooks each component, which would otherwise keep a
      // handler pointing at this descriptor.
      Y_CHECK(DropEntry(hObject, pDescriptor, pDescriptor->valueChanged.count - 1));
    }
  }
  // The result is held back so that the lock is disposed even when the list reports a failure.
  YResult result = YListDispose(&pDescriptor->valueChanged);
  // A zeroed lock (never initialised) is disposed harmlessly.
  YCriticalSectionDispose(&pDescriptor->valueChangedLock);
  pDescriptor->lockInitialized = 0;
  return SlotResult(result);
}

}  // namespace

// ---- The types -----------------------------------------------------------------------------

extern "C" YResult YDescriptorTypeOf(HYType* phType) noexcept { return DescriptorType::TypeOf(phType); }
extern "C" YResult YMemberDescriptorTypeOf(HYType* phType) noexcept { return MemberDescriptorType::TypeOf(phType); }
extern "C" YResult YPropertyDescriptorTypeOf(HYType* phType) noexcept { return PropertyDescriptorType::TypeOf(phType); }

// ---- YDescriptor ------------------------------------------------------------------------------

extern "C" YResult YDescriptorInit(HYObject hDescriptor, HYString hRawName, HYString hName, YInt32 nameHash,
                                   YAttributes attributes) noexcept {
  // The raw name is mandatory because the displayed name is derived from it. A null hName is
  // allowed and leaves the derivation to EnsureName.
  if (YStringIsNullOrEmpty(hRawName)) {
    return Y_REPORT(Y_E_INVALID_ARGUMENT, u"hRawName is NULL or an empty string", u"hRawName");
  }
  Y_CHECK_ARG_KIND(hDescriptor, YDescriptor);
  YDescriptorData* pDescriptor = DescriptorOfUnchecked(hDescriptor);
  HYString hRawCopy = nullptr;
  // Both strings are cloned before any field changes. A failure therefore leaves the old
  // descriptor intact, and the arguments may be the descriptor's own strings, as when
  // YDescriptorInitFrom is given the same object twice.
  Y_CHECK(YStringClone(hRawName, &hRawCopy));
  HYString hNameCopy = nullptr;
  YResult result = Y_OK;
  if (hName != nullptr) {
    result = YStringClone(hName, &hNameCopy);
    if (Y_FAILED(result)) {
      YStringUnref(hRawCopy);
      return result;
    }
  }
  // Releases what an earlier initialisation stored, so the function can be called again on the
  // same object.
  YStringUnref(pDescriptor->RawName);
  YStringUnref(pDescriptor->Name);
  pDescriptor->RawName = hRawCopy;
  pDescriptor->Name = hNameCopy;
  // Zero makes EnsureName compute the hash later; any other value is kept as given and not
  // compared with the name.
  pDescriptor->NameHash = nameHash;
  pDescriptor->Attributes = attributes;
  return Y_OK;
}

extern "C" YResult YDescriptorInitFrom(HYObject hDescriptor, HYObject hOtherDescriptor) noexcept {
  Y_CHECK_ARG_KIND(hOtherDescriptor, YDescriptor);
  YDescriptorData* pOther = DescriptorOfUnchecked(hOtherDescriptor);
  // Completes the source first, so the target receives a ready name and hash and need not format
  // again. Registered callbacks are not part of the copy.
  Y_CHECK(EnsureName(pOther));
  return YDescriptorInit(hDescriptor, pOther->RawName, pOther->Name, pOther->NameHash, pOther->Attributes);
}

extern "C" YResult YDescriptorGetName(HYObject hDescriptor, HYString* phValue) noexcept {
  Y_CHECK_ARG_KIND(hDescriptor, YDescriptor);
  Y_CHECK_ARG_NULL(phValue);
  YDescriptorData* pDescriptor = DescriptorOfUnchecked(hDescriptor);
  Y_CHECK(EnsureName(pDescriptor));
  // The caller receives its own reference and must release it; the descriptor keeps the one in the
  // field.
  return YStringClone(pDescriptor->Name, phValue);
}

extern "C" YResult YDescriptorGetNameHash(HYObject hDescriptor, YInt32* pValue) noexcept {
  Y_CHECK_ARG_KIND(hDescriptor, YDescriptor);
  Y_CHECK_ARG_NULL(pValue);
  YDescriptorData* pDescriptor = DescriptorOfUnchecked(hDescriptor);
  // Needed even when the name was supplied, because its hash may have been passed as zero.
  Y_CHECK(EnsureName(pDescriptor));
  *pValue = pDescriptor->NameHash;
  return Y_OK;
}

extern "C" YResult YDescriptorGetAttributes(HYObject hDescriptor, YAttributes* pValue) noexcept {
  Y_CHECK_ARG_KIND(hDescriptor, YDescriptor);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = DescriptorOfUnchecked(hDescriptor)->Attributes;
  return Y_OK;
}

// ---- YMemberDescriptor and YPropertyDescriptor: creators' initialisation --------------------

extern "C" YResult YMemberDescriptorInit(HYObject hMemberDescriptor, HYString hRawName, HYString hName,
                                         YInt32 nameHash, YAttributes attributes) noexcept {
  return YDescriptorInit(hMemberDescriptor, hRawName, hName, nameHash, attributes);
}
extern "C" YResult YMemberDescriptorInitFrom(HYObject hMemberDescriptor, HYObject hOtherDescriptor) noexcept {
  return YDescriptorInitFrom(hMemberDescriptor, hOtherDescriptor);
}
extern "C" YResult YPropertyDescriptorInit(HYObject hPropertyDescriptor, HYString hRawName, HYString hName,
                                           YInt32 nameHash, YAttributes attributes) noexcept {
  // Each level only forwards to the one above. The registry is prepared by the instance
  // initialiser, not here, so initialising a descriptor again leaves its watched components in
  // place.
  return YMemberDescriptorInit(hPropertyDescriptor, hRawName, hName, nameHash, attributes);
}
extern "C" YResult YPropertyDescriptorInitFrom(HYObject hPropertyDescriptor, HYObject hOtherDescriptor) noexcept {
  return YMemberDescriptorInitFrom(hPropertyDescriptor, hOtherDescriptor);
}

extern "C" YResult YMemberDescriptorGetComponentType(HYObject hMemberDescriptor, HYType* phValue) noexcept {
  // Only null is tested here; the slot lookup receives the expected type along with the object.
  Y_CHECK_ARG_NULL(hMemberDescriptor);
  return ycore::CallSlot<YMemberDescriptorTypeRecord, &YMemberDescriptorTypeRecord::GetComponentType>(
      hMemberDescriptor, YMemberDescriptorTypeOf, phValue);
}

// ---- YPropertyDescriptor dispatchers ----------------------------------------------------------

#define Y_PROPERTY_DISPATCH(slot, ...)                                                    \
  do {                                                                                   \
    Y_CHECK_ARG_NULL(hPropertyDescriptor);                                             \
    return ycore::CallSlot<YPropertyDescriptorTypeRecord, &YPropertyDescriptorTypeRecord::slot>(  \
        hPropertyDescriptor, YPropertyDescriptorTypeOf, __VA_ARGS__);                    \
  } while (0)

// The dispatch macro returns from the function that uses it and refers to its handle by name, so
// the first parameter of each user must be called hPropertyDescriptor.
extern "C" YResult YPropertyDescriptorGetPropertyType(HYObject hPropertyDescriptor, HYType* phValue) noexcept {
  Y_PROPERTY_DISPATCH(GetPropertyType, phValue);
}
extern "C" YResult YPropertyDescriptorGetFormat(HYObject hPropertyDescriptor, HYString* phValue) noexcept {
  Y_PROPERTY_DISPATCH(GetFormat, phValue);
}
extern "C" YResult YPropertyDescriptorGetDefaultValue(HYObject hPropertyDescriptor, HYObject* phValue) noexcept {
  Y_PROPERTY_DISPATCH(GetDefaultValue, phValue);
}
extern "C" YResult YPropertyDescriptorGetMinValue(HYObject hPropertyDescriptor, HYObject* phValue) noexcept {
  Y_PROPERTY_DISPATCH(GetMinValue, phValue);
}
extern "C" YResult YPropertyDescriptorGetMaxValue(HYObject hPropertyDescriptor, HYObject* phValue) noexcept {
  Y_PROPERTY_DISPATCH(GetMaxValue, phValue);
}
extern "C" YResult YPropertyDescriptorGetStdValueCount(HYObject hPropertyDescriptor, YInt32* pValue) noexcept {
  Y_PROPERTY_DISPATCH(GetStdValueCount, pValue);
}
extern "C" YResult YPropertyDescriptorGetStdValue(HYObject hPropertyDescriptor, YInt32 index,
                                                  YNameValuePair* pValue) noexcept {
  Y_PROPERTY_DISPATCH(GetStdValue, index, pValue);
}
extern "C" YResult YPropertyDescriptorGetValue(HYObject hPropertyDescriptor, HYObject hComponent, HYType hValueType,
                                               YAttributes attributes, void* pValue, YSizeType valueSize,
                                               YInt32 valuesLength, YBoolean* pHasValue) noexcept {
  // The kind of the value type is tested only when a descriptor is present, so that a null
  // descriptor is reported as such by the dispatch. A null value type is passed on for the slot to
  // judge.
  if (hPropertyDescriptor != nullptr && hValueType != nullptr) Y_CHECK(ycore::CheckTypeKind(hValueType));
  Y_PROPERTY_DISPATCH(GetValue, hComponent, hValueType, attributes, pValue, valueSize, valuesLength, pHasValue);
}
extern "C" YResult YPropertyDescriptorSetValue(HYObject hPropertyDescriptor, HYObject hComponent, HYType hValueType,
                                               YAttributes attributes, const void* pValue, YSizeType valueSize,
                                               YInt32 valuesLength, YBoolean hasValue) noexcept {
  if (hPropertyDescriptor != nullptr && hValueType != nullptr) Y_CHECK(ycore::CheckTypeKind(hValueType));
  Y_PROPERTY_DISPATCH(SetValue, hComponent, hValueType, attributes, pValue, valueSize, valuesLength, hasValue);
}
extern "C" YResult YPropertyDescriptorCanResetValue(HYObject hPropertyDescriptor, HYObject hComponent,
                                                    YBoolean* pResult) noexcept {
  Y_PROPERTY_DISPATCH(CanResetValue, hComponent, pResult);
}
extern "C" YResult YPropertyDescriptorResetValue(HYObject hPropertyDescriptor, HYObject hComponent) noexcept {
  Y_PROPERTY_DISPATCH(ResetValue, hComponent);
}
// Lets a caller announce a change directly. This path skips the name comparison made for
// notifications that come from the component.
extern "C" YResult YPropertyDescriptorOnValueChanged(HYObject hPropertyDescriptor, HYObject hComponent) noexcept {
  Y_PROPERTY_DISPATCH(OnValueChanged, hComponent);
}
// Registration is itself a slot, so a derived type can replace the built-in registry. One that
// does so should replace adding, removing and raising together, since the defaults share the same
// list.
extern "C" YResult YPropertyDescriptorAddValueChangedCallback(HYObject hPropertyDescriptor, HYObject hComponent,
                                                              HYCallback hCallback) noexcept {
  Y_PROPERTY_DISPATCH(AddValueChanged, hComponent, hCallback);
}
extern "C" YResult YPropertyDescriptorRemoveValueChangedCallback(HYObject hPropertyDescriptor, HYObject hComponent,
                                                                 HYCallback hCallback) noexcept {
  Y_PROPERTY_DISPATCH(RemoveValueChanged, hComponent, hCallback);
}

extern "C" YResult YPropertyDescriptorGetValueByTypeOf(HYObject hPropertyDescriptor, HYObject hComponent,
                                                       YTypeOfProc pValueTypeOf, YAttributes attributes,
                                                       void* pValue, YSizeType valueSize, YInt32 valuesLength,
                                                       YBoolean* pHasValue) noexcept {
  Y_CHECK_ARG_NULL(pValueTypeOf);
  // The type is resolved for the duration of the lambda, which then takes the ordinary route and
  // so gets the same kind check as a direct call.
  return ycore::WithTypeOf(pValueTypeOf, [&](HYType hType) {
    return YPropertyDescriptorGetValue(hPropertyDescriptor, hComponent, hType, attributes, pValue, valueSize,
                                       valuesLength, pHasValue);
  });
}

extern "C" YResult YPropertyDescriptorSetValueByTypeOf(HYObject hPropertyDescriptor, HYObject hComponent,
                                                       YTypeOfProc pValueTypeOf, YAttributes attributes,
                                                       const void* pValue, YSizeType valueSize, YInt32 valuesLength,
                                                       YBoolean hasValue) noexcept {
  return ycore::WithTypeOf(pValueTypeOf, [&](HYType hType) {
    return YPropertyDescriptorSetValue(hPropertyDescriptor, hComponent, hType, attributes, pValue, valueSize,
                                       valuesLength, hasValue);
  });
}

extern "C" YResult YPropertyDescriptorGetBoxedValue(HYObject hPropertyDescriptor, HYObject hComponent,
                                                    HYObject* phValue) noexcept {
  // Asks for a single value of the general value type and lets the slot write the object handle
  // into phValue. The null last argument means the caller is not told separately whether a value
  // was present.
  return YPropertyDescriptorGetValueByTypeOf(hPropertyDescriptor, hComponent, YValueTypeOf, 0, phValue,
                                             sizeof(HYObject), 1, nullptr);
}

extern "C" YResult YPropertyDescriptorSetBoxedValue(HYObject hPropertyDescriptor, HYObject hComponent,
                                                    HYObject hValue) noexcept {
  // The setter reads through a pointer, so the address of the handle is passed, with the size of
  // one handle. The value is marked as present even if hValue is null.
  return YPropertyDescriptorSetValueByTypeOf(hPropertyDescriptor, hComponent, YValueTypeOf, 0, &hValue,
                                             sizeof(HYObject), 1, Y_TRUE);
}

namespace {

// Wraps a procedure and its parameter in a temporary callback for one operation. The creating
// reference is dropped afterwards on success and failure alike, so an operation that stores the
// callback must hold its own. A failed operation takes precedence over a failed release.
template <typename Operation>
YResult WithCallback(YCallbackProc pProc, void* pParam, Operation operation) {
  HYCallback hCallback = nullptr;
  Y_CHECK(YCallbackCreate(pProc, pParam, &hCallback));
  YResult result = operation(hCallback);
  YResult unrefResult = YCallbackUnref(hCallback);
  return Y_FAILED(result) ? result : SlotResult(unrefResult);
}

}  // namespace

extern "C" YResult YPropertyDescriptorAddValueChangedHandler(HYObject hPropertyDescriptor, HYObject hComponent,
                                                             YCallbackProc pProc, void* pParam) noexcept {
  // Checked before the callback is created, so a wrong object fails without allocating one.
  Y_CHECK_ARG_KIND(hPropertyDescriptor, YPropertyDescriptor);
  return WithCallback(pProc, pParam, [&](HYCallback hCallback) {
    return YPropertyDescriptorAddValueChangedCallback(hPropertyDescriptor, hComponent, hCallback);
  });
}

extern "C" YResult YPropertyDescriptorRemoveValueChangedHandler(HYObject hPropertyDescriptor, HYObject hComponent,
                                                                YCallbackProc pProc, void* pParam) noexcept {
  Y_CHECK_ARG_KIND(hPropertyDescriptor, YPropertyDescriptor);
  // The callback built here is a new object with the same procedure and parameter, not the handle
  // that was registered earlier.
  return WithCallback(pProc, pParam, [&](HYCallback hCallback) {
    return YPropertyDescriptorRemoveValueChangedCallback(hPropertyDescriptor, hComponent, hCallback);
  });
}

// ---- Slots shared by the descriptors without a member record ------------------------------

YResult ycore::NoFormat(HYObject hPropertyDescriptor, HYString* phValue) noexcept {
  // Unlike the default slots, this one answers successfully with null: the descriptor has no
  // format, rather than failing to support the question.
  Y_CHECK_ARG_NULL(hPropertyDescriptor);
  Y_CHECK_ARG_NULL(phValue);
  *phValue = nullptr;
  return Y_OK;
}
YResult ycore::NoValue(HYObject hPropertyDescriptor, HYObject* phValue) noexcept {
  // Fits the default, minimum and maximum slots alike, as they share one signature; null says that
  // there is no such value.
  Y_CHECK_ARG_NULL(hPropertyDescriptor);
  Y_CHECK_ARG_NULL(phValue);
  *phValue = nullptr;
  return Y_OK;
}
YResult ycore::NoStdValueCount(HYObject hPropertyDescriptor, YInt32* pValue) noexcept {
  // A count of zero lets a caller loop over the standard values without a special case, and
  // NoStdValue is then never reached.
  Y_CHECK_ARG_NULL(hPropertyDescriptor);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = 0;
  return Y_OK;
}
YResult ycore::NoStdValue(HYObject hPropertyDescriptor, YInt32 index, YNameValuePair* pValue) noexcept {
  (void)pValue;
  Y_CHECK_ARG_NULL(hPropertyDescriptor);
  // A negative index is rejected as an argument error. Any other index, 0 included, is out of
  // range because the count is zero, so pValue is neither checked nor written.
  Y_CHECK_ARG_NOT_NEGATIVE(index);
  return ycore::ReportOutOfRange(u"index is out of range", u"index");
}
