// The YObject type: its record, written as data one slot per line, and the
// default object and value slots that every object class inherits unless it
// overrides them.
#include "core/types/types_private.h"

#include "core/module_kit.h"

#include "core/runtime/runtime_private.h"
#include "core/text.h"

#include <cstdint>
#include <cstring>

namespace {

// Copies the bytes instead of dereferencing a cast pointer, because value storage arrives as an
// untyped pointer with no promise of alignment. No reference is taken: the handle is borrowed from
// the storage. Callers check the pointer and the size first.
HYObject LoadHandle(const void* pValue) {
  HYObject hValue;
  std::memcpy(&hValue, pValue, sizeof hValue);
  return hValue;
}

// Dispatch through a slot of the object's type: YObjectGetTypeNoRef reports
// a NULL type (-3) or a type that is not available (-7), whose code is read
// back from the header because the last error may be blocked from recording.
YResult SlotsOf(HYObject hObject, YObjectSlots** ppSlots) {
  // hObject must not be NULL, since the failure path below reads its header. The slots handed out
  // lie inside the type's record and carry no reference to the type.
  HYType hType = YObjectGetTypeNoRef(hObject);
  if (hType == nullptr) return hObject->type == nullptr ? Y_E_NULL_OBJECT_REFERENCE : Y_E_INVALID_OPERATION;
  *ppSlots = &ycore::ObjectRecord(hType)->slots;
  return Y_OK;
}

}  // namespace

// ---- Default object slots ----------------------------------------------------------

extern "C" YResult YObjectDefaultEquals(HYObject hObject, HYObject hOtherObject, YBoolean* pResult) noexcept {
  // Identity is the whole test: neither object is dereferenced, and two NULL handles count as
  // equal.
  Y_CHECK_ARG_NULL(pResult);
  *pResult = hObject == hOtherObject ? Y_TRUE : Y_FALSE;
  return Y_OK;
}

// Fails without writing the result. YObjectCompare has no shortcut for identical handles, so for a
// type that keeps this slot even comparing an object with itself fails.
extern "C" YResult YObjectDefaultCompareTo(HYObject, HYObject, YInt32*) noexcept {
  return ycore::ReportNotSupported(u"The specified object is not comparable");
}

extern "C" YResult YObjectDefaultGetHashCode(HYObject hObject, YInt32* pValue) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  // Folds the address so that its upper half also counts: 0x0000000112345678 XOR 0x1 gives
  // 0x12345679 in the low 32 bits. This agrees with the identity test of YObjectDefaultEquals; a
  // type that overrides Equals must override GetHashCode too, or equal objects may hash
  // differently.
  YUInt64 bits = static_cast<YUInt64>(reinterpret_cast<std::uintptr_t>(hObject));
  *pValue = static_cast<YInt32>(static_cast<YUInt32>(bits ^ (bits >> 32)));
  return Y_OK;
}

// Reads the type from the header instead of going through SlotsOf, so that an object whose type is
// not available still yields a text where the other operations fail.
extern "C" YResult YObjectToString(HYObject hObject, HYString hFormat, HYString* phValue) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  HYType hType = hObject->type;
  if (hType == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  if (hType->typeVariable == nullptr) return YStringCreateW(u"YObject with non-available type", -1, phValue);
  YResult result = ycore::ObjectRecord(hType)->slots.ToString(hObject, hFormat, phValue);
  // Success codes other than Y_OK are folded into Y_OK, so callers never see a slot's private
  // success code.
  return Y_FAILED(result) ? result : Y_OK;
}

extern "C" YResult YObjectCompare(HYObject hObject, HYObject hOtherObject, YInt32* pResult) noexcept {
  Y_CHECK_ARG_NULL(pResult);
  Y_CHECK_ARG_NULL(hObject);
  // Any object sorts after NULL. The reverse case is not handled here, because a NULL hObject is
  // already refused above; callers that may hold a NULL put it second, as YObjectCompareValues
  // does.
  if (hOtherObject == nullptr) {
    *pResult = 1;
    return Y_OK;
  }
  // The types must be identical; a base and a derived type do not match. CompareTo slots called
  // from here can therefore rely on two objects of one type. Two objects that both lack a type
  // pass this test and are stopped by SlotsOf.
  if (hObject->type != hOtherObject->type) {
    return Y_REPORT(Y_E_INVALID_ARGUMENT, u"hOtherObject is not of the same type as hObject", u"hOtherObject");
  }
  YObjectSlots* pSlots = nullptr;
  Y_CHECK(SlotsOf(hObject, &pSlots));
  YResult result = pSlots->CompareTo(hObject, hOtherObject, pResult);
  return Y_FAILED(result) ? result : Y_OK;
}

// Reads the header directly, so it works even when the type is missing. Setting goes through a
// slot instead, which lets each type accept or refuse the new flags.
extern "C" YResult YObjectGetFlags(HYObject hObject, YUInt32* pValue) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = hObject->flags;
  return Y_OK;
}

extern "C" YResult YObjectSetFlags(HYObject hObject, YUInt32 flags) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  YObjectSlots* pSlots = nullptr;
  Y_CHECK(SlotsOf(hObject, &pSlots));
  YResult result = pSlots->SetFlags(hObject, flags);
  return Y_FAILED(result) ? result : Y_OK;
}

// The text of a plain object is the text of its type, its name.
extern "C" YResult YObjectDefaultToString(HYObject hObject, HYString hFormat, HYString* phValue) noexcept {
  (void)hFormat;
  Y_CHECK_ARG_NULL(hObject);
  if (hObject->type == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  // The format is meant for the object, not for its type, so it is dropped. The call then uses the
  // ToString slot of the type's own type, which must not be this default again, or the call would
  // climb on to the next type.
  return YObjectToString(ycore::TypeAsObject(hObject->type), nullptr, phValue);
}

// The try argument is ignored: a try-parse fails with the same error, and neither output is
// written.
extern "C" YResult YObjectDefaultParse(HYType, HYString, HYString, YBoolean, HYObject*, YBoolean*) noexcept {
  return ycore::ReportNotSupported(u"The specified object is not parsable");
}

extern "C" YResult YObjectDefaultGetOwner(HYObject, HYObject* phValue) noexcept {
  // Having no owner is a success with a NULL handle, not an error. An override must return a
  // referenced handle, because YObjectGetOwnerNoRef releases one reference on whatever non-NULL
  // owner it receives.
  Y_CHECK_ARG_NULL(phValue);
  *phValue = nullptr;
  return Y_OK;
}

extern "C" YResult YObjectDefaultSetFlags(HYObject hObject, YUInt32 flags) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  // Writing back the current flags succeeds; any difference is refused and the header stays
  // unchanged. With flags 2, setting 2 returns Y_OK and setting 3 fails.
  if (flags == hObject->flags) return Y_OK;
  return ycore::ReportNotSupported(u"Set of flags is not supported by the YObject");
}

extern "C" YResult YObjectDefaultClone(HYObject, HYObject*) noexcept {
  return ycore::ReportNotSupported(u"The specified object does not support cloning");
}

extern "C" YResult YObjectDefaultGetProperties(HYType, HYObject, HYObject** parhProperties,
                                               YInt32* pPropertyCount) noexcept {
  // Both pointers are checked before either is written, so a failed call leaves no half-filled
  // result.
  Y_CHECK_ARG_NULL(parhProperties);
  Y_CHECK_ARG_NULL(pPropertyCount);
  *parhProperties = nullptr;
  *pPropertyCount = 0;
  return Y_OK;
}

// Success rather than a not-supported error, so that YObjectReset also works for types with
// nothing of their own to reset.
extern "C" YResult YObjectDefaultReset(HYType, HYObject) noexcept { return Y_OK; }

// Success does not mean that anything was written: the pointed-to arguments stay as the caller set
// them, so they must be filled in before the call.
extern "C" YResult YObjectDefaultMapParameter(HYType*, HYObject*, YInt32*, YInt32*) noexcept { return Y_OK; }

extern "C" YResult YObjectDefaultCheckPropertyChange(HYType, HYObject, const YMemberInfo_*) noexcept { return Y_OK; }

extern "C" YResult YObjectDefaultCopyParameters(HYObject, HYObject) noexcept { return Y_OK; }

// Callers must test the handle as well as the result, since success with NULL is the normal answer
// here.
extern "C" YResult YObjectDefaultGetCustomDescriptor(HYType, HYObject, HYObject* phValue) noexcept {
  Y_CHECK_ARG_NULL(phValue);
  *phValue = nullptr;
  return Y_OK;
}

// This default and the two after it fail independently. A type that overrides Save alone still
// refuses GetSize and SaveToMemory.
extern "C" YResult YObjectDefaultSave(HYObject, YStream_*, YUInt32) noexcept {
  return ycore::ReportNotSupported(u"The specified object does not support serialization");
}

extern "C" YResult YObjectDefaultGetSize(HYObject, YUInt32, YSizeType*) noexcept {
  return ycore::ReportNotSupported(u"The specified object does not support serialized size calculation");
}

extern "C" YResult YObjectDefaultSaveToMemory(HYObject, void*, YSizeType, YUInt32, YSizeType*) noexcept {
  return ycore::ReportNotSupported(u"The specified object does not support serialization in memory");
}

// ---- Default value slots ------------------------------------------------------------

extern "C" YResult YObjectDisposeValue(void* pValue, YSizeType valueSize) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  Y_CHECK_ARG_VALID(valueSize == sizeof(HYObject), valueSize);
  HYObject hValue = LoadHandle(pValue);
  // An empty value holds no reference, so there is nothing to release.
  if (hValue == nullptr) return Y_OK;
  // The storage is not cleared. Afterwards it still contains the old handle, which must be neither
  // read nor disposed again.
  YResult result = YObjectUnref(hValue);
  return Y_FAILED(result) ? result : Y_OK;
}

namespace {

// The sizes must match exactly, because the copies below move one whole handle regardless of the
// size passed in.
YResult CheckCopyArguments(const void* pSrcValue, YSizeType srcValueSize, void* pDstValue, YSizeType dstValueSize) {
  Y_CHECK_ARG_NULL(pSrcValue);
  Y_CHECK_ARG_VALID(srcValueSize == sizeof(HYObject), srcValueSize);
  Y_CHECK_ARG_NULL(pDstValue);
  Y_CHECK_ARG_VALID(dstValueSize == sizeof(HYObject), dstValueSize);
  return Y_OK;
}

YResult CheckTwoValues(const void* pValue1, YSizeType value1Size, const void* pValue2, YSizeType value2Size) {
  Y_CHECK_ARG_NULL(pValue1);
  Y_CHECK_ARG_VALID(value1Size == sizeof(HYObject), value1Size);
  Y_CHECK_ARG_NULL(pValue2);
  Y_CHECK_ARG_VALID(value2Size == sizeof(HYObject), value2Size);
  return Y_OK;
}

}  // namespace

extern "C" YResult YObjectCopyValue(const void* pSrcValue, YSizeType srcValueSize, void* pDstValue,
                                    YSizeType dstValueSize) noexcept {
  Y_CHECK(CheckCopyArguments(pSrcValue, srcValueSize, pDstValue, dstValueSize));
  HYObject hValue = nullptr;
  // The reference is taken before the destination is touched, so a failure leaves it as it was.
  // The old content of the destination is overwritten without being released: use this only for
  // storage that holds no reference, and YObjectSetValue otherwise.
  Y_CHECK(YObjectRefOut(LoadHandle(pSrcValue), &hValue));
  std::memcpy(pDstValue, &hValue, sizeof hValue);
  return Y_OK;
}

extern "C" YResult YObjectSetValue(const void* pSrcValue, YSizeType srcValueSize, void* pDstValue,
                                   YSizeType dstValueSize) noexcept {
  Y_CHECK(CheckCopyArguments(pSrcValue, srcValueSize, pDstValue, dstValueSize));
  // The destination must already hold a valid handle or NULL, since its current content is passed
  // on as the variable to be replaced.
  HYObject hVariable = LoadHandle(pDstValue);
  YResult result = YObjectSetVariable(LoadHandle(pSrcValue), &hVariable);
  // Written back on failure too, so that the storage always matches what YObjectSetVariable left
  // in the local variable.
  std::memcpy(pDstValue, &hVariable, sizeof hVariable);
  return result;
}

extern "C" YResult YObjectEqualsValues(const void* pValue1, YSizeType value1Size, const void* pValue2,
                                       YSizeType value2Size, YBoolean* pResult) noexcept {
  Y_CHECK(CheckTwoValues(pValue1, value1Size, pValue2, value2Size));
  Y_CHECK_ARG_NULL(pResult);
  HYObject hValue1 = LoadHandle(pValue1);
  HYObject hValue2 = LoadHandle(pValue2);
  // NULL equals only NULL, and no slot is ever called with a NULL object from here.
  if (hValue1 == nullptr || hValue2 == nullptr) {
    *pResult = hValue1 == hValue2 ? Y_TRUE : Y_FALSE;
    return Y_OK;
  }
  YObjectSlots* pSlots = nullptr;
  Y_CHECK(SlotsOf(hValue1, &pSlots));
  // The type of the first value decides. The two types are not compared beforehand, so an Equals
  // slot must cope with a second object of another type.
  YResult result = pSlots->Equals(hValue1, hValue2, pResult);
  return Y_FAILED(result) ? result : Y_OK;
}

// The second value is ordered against the first, as every CompareValues slot does.
extern "C" YResult YObjectCompareValues(const void* pValue1, YSizeType value1Size, const void* pValue2,
                                        YSizeType value2Size, YInt32* pResult) noexcept {
  Y_CHECK(CheckTwoValues(pValue1, value1Size, pValue2, value2Size));
  Y_CHECK_ARG_NULL(pResult);
  HYObject hValue1 = LoadHandle(pValue1);
  HYObject hValue2 = LoadHandle(pValue2);
  // Handled here because YObjectCompare refuses a NULL first argument, and the operands are
  // swapped below. An object against NULL gives -1, NULL against NULL gives 0, and NULL against an
  // object reaches YObjectCompare and gives 1.
  if (hValue2 == nullptr) {
    *pResult = hValue1 != nullptr ? -1 : 0;
    return Y_OK;
  }
  return YObjectCompare(hValue2, hValue1, pResult);
}

extern "C" YResult YObjectValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                        HYString* phValue) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  Y_CHECK_ARG_VALID(valueSize == sizeof(HYObject), valueSize);
  HYObject hValue = LoadHandle(pValue);
  // An empty value has an empty text, whereas YObjectToString would report the NULL as an invalid
  // argument.
  if (hValue == nullptr) return YStringGetEmpty(phValue);
  return YObjectToString(hValue, hFormat, phValue);
}

extern "C" YResult YObjectGetValueHashCode(const void* pValue, YSizeType valueSize, YInt32* pResult) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  Y_CHECK_ARG_VALID(valueSize == sizeof(HYObject), valueSize);
  Y_CHECK_ARG_NULL_AS(pResult, pValue);
  HYObject hValue = LoadHandle(pValue);
  // All NULL values share the hash 0, in keeping with YObjectEqualsValues, which treats them as
  // equal.
  if (hValue == nullptr) {
    *pResult = 0;
    return Y_OK;
  }
  YObjectSlots* pSlots = nullptr;
  Y_CHECK(SlotsOf(hValue, &pSlots));
  YResult result = pSlots->GetHashCode(hValue, pResult);
  return Y_FAILED(result) ? result : Y_OK;
}

extern "C" YResult YObjectParseValue(HYType hType, HYString hString, HYString hFormat, YBoolean isTry, void* pValue,
                                     YSizeType valueSize, YBoolean* pResult) noexcept {
  Y_CHECK_ARG_NULL(hType);
  Y_CHECK(ycore::CheckTypeKind(hType));
  // Only an object type has the object record whose parse slot is called.
  if (!ycore::TypeIsObject(hType)) return ycore::ReportNotObjectType();
  if (valueSize != sizeof(HYObject)) return Y_REPORT_INVALID_ARG(valueSize);
  // The slot receives the storage itself as a handle pointer, without the byte copy used by the
  // other value functions, so pValue must be aligned for a handle. The slot's result is returned
  // unchanged, including success codes other than Y_OK.
  return ycore::ObjectRecord(hType)->slots.Parse(hType, hString, hFormat, isTry, static_cast<HYObject*>(pValue),
                                                 pResult);
}

// ---- The YObject type ------------------------------------------------------------------

namespace {

// The root of every object type: no base, abstract, and the default of
// every value slot and class slot that derived types inherit.
constexpr YObjectTypeRecord kObjectRecord = ycore::ObjectRecord(YCoreModuleOf, {
    .name = u"YObject",
    .baseTypeOf = nullptr,
    .baseInstanceSize = 0,
    .kind = Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT | Y_TYPE_KIND_PUBLIC | Y_TYPE_KIND_ABSTRACT,
    .typeCode = ytcObject,
    .valueSlots = {
        .DisposeValue = YObjectDisposeValue,
        .CopyValue = YObjectCopyValue,
        .SetValue = YObjectSetValue,
        .EqualsValues = YObjectEqualsValues,
        .CompareValues = YObjectCompareValues,
        .GetValueHashCode = YObjectGetValueHashCode,
        .ValueToString = YObjectValueToString,
        .ParseValue = YObjectParseValue,
    },
    .instanceInit = YObjectInit,
    .dispose = YObjectDisposeInstance,
    .slots = {
        .CreateInstance = YObjectDefaultCreateInstance,
        .Free = YObjectDefaultFree,
        .Equals = YObjectDefaultEquals,
        .CompareTo = YObjectDefaultCompareTo,
        .GetHashCode = YObjectDefaultGetHashCode,
        .ToString = YObjectDefaultToString,
        .Parse = YObjectDefaultParse,
        .GetOwner = YObjectDefaultGetOwner,
        .SetFlags = YObjectDefaultSetFlags,
        .Clone = YObjectDefaultClone,
        .GetProperties = YObjectDefaultGetProperties,
        .Reset = YObjectDefaultReset,
        .MapParameter = YObjectDefaultMapParameter,
        .GetPropertyValue = YObjectDefaultGetPropertyValue,
        .SetPropertyValue = YObjectDefaultSetPropertyValue,
        .ResetPropertyValue = YObjectDefaultResetPropertyValue,
        .CheckPropertyChange = YObjectDefaultCheckPropertyChange,
        .CopyParameters = YObjectDefaultCopyParameters,
        .GetCustomDescriptor = YObjectDefaultGetCustomDescriptor,
        .Save = YObjectDefaultSave,
        .GetSize = YObjectDefaultGetSize,
        .SaveToMemory = YObjectDefaultSaveToMemory,
    },
    .baseRecordSize = 0,
});

}  // namespace

// Written out rather than made by Y_DEFINE_TYPE_FUNCTIONS: YObjectTypeOf
// (type_register.cpp) does more than the plain type function, it also
// brings up YType, the type of every record, after the root.
extern "C" YResult YObjectDefineType(HYType* ppType) noexcept {
  Y_CHECK_ARG_NULL(ppType);
  return ycore::TypeDefineFrom(&kObjectRecord, sizeof kObjectRecord, ppType);
}
