// Queries on a type record: the type of an object, the base chain, the kind
// and capability flags, instance tests and the instance pointer, and the
// reset and copy of whole objects level by level.
#include "core/types/member_private.h"

namespace {

using ycore::CheckTypeAvailable;

// Stops at the record whose baseType is null, which is hType itself when it has no base. hType
// must not be null, and the levels passed on the way are not checked for availability.
HYType TopOfChain(HYType hType) {
  while (hType->baseType != nullptr) hType = hType->baseType;
  return hType;
}

// Hands out hValue with a reference added for the caller to release. The object-typed local
// receives the counted handle, and on failure the caller's variable becomes null instead of
// keeping an old value.
YResult TypeOut(HYType hValue, HYType* phValue) {
  HYObject hObject = nullptr;
  YResult result = YObjectRefOut(ycore::TypeAsObject(hValue), &hObject);
  *phValue = Y_FAILED(result) ? nullptr : ycore::ObjectAsType(hObject);
  return result;
}

// A kind flag as 0 or -1.
YResult KindFlag(HYType hType, YBoolean* pValue, YUInt32 flag) {
  // The type is checked before the output pointer, so a call with both wrong reports the type. A
  // set flag gives -1, not the Y_TRUE that Capability writes, so callers have to test the answer
  // against zero.
  Y_CHECK(CheckTypeAvailable(hType));
  Y_CHECK_ARG_NULL(pValue);
  *pValue = (hType->kind & flag) != 0 ? -1 : 0;
  return Y_OK;
}

bool IsObjectType(HYType hType) { return ycore::TypeIsObject(hType); }

// hType is hOtherType or lies above it: the walk starts at hOtherType itself
// (includeSelf) or at its base.
YResult ChainContains(HYType hLower, HYType hUpper, bool includeSelf, bool* pFound) {
  *pFound = false;
  // hLower must not be null, since its base may be read at once. For a chain C, B, A, a search for
  // C from C succeeds with includeSelf but starts at B and finds nothing without it.
  for (HYType hLevel = includeSelf ? hLower : hLower->baseType; hLevel != nullptr; hLevel = hLevel->baseType) {
    // Availability is tested before the comparison, so an unavailable level fails the call even if
    // it is the one sought. Levels above a match are not looked at.
    if (hLevel->typeVariable == nullptr) return ycore::ReportTypeUnavailable();
    if (hLevel == hUpper) {
      *pFound = true;
      return Y_OK;
    }
  }
  // Running off the top is an ordinary answer: pFound stays false and the call succeeds.
  return Y_OK;
}

// Shared argument checks of the two relation queries. Each handle has to pass the null and kind
// checks before typeVariable is read, because that field only exists in a type record.
YResult CheckPair(HYType hType, HYType hOtherType, YBoolean* pValue) {
  Y_CHECK_ARG_NULL(hType);
  Y_CHECK(ycore::CheckTypeKind(hType));
  Y_CHECK_ARG_NULL(hOtherType);
  Y_CHECK(ycore::CheckTypeKind(hOtherType));
  if (hType->typeVariable == nullptr || hOtherType->typeVariable == nullptr) return ycore::ReportTypeUnavailable();
  Y_CHECK_ARG_NULL(pValue);
  return Y_OK;
}

// The instance test without argument checks: the object's type is hType or
// derives from it, walking through levels that are type records.
bool InstanceOf(HYType hType, HYObject hObject) {
  HYType hRoot = ycore::RootType();
  HYType hTypeOfTypes = ycore::TypeOfTypes();
  HYType hLevel = hObject->type;
  // With no type there is no chain to walk. The object then matches whatever hType is as long as
  // there is no type of types, and matches nothing otherwise.
  if (hLevel == nullptr) return hTypeOfTypes == nullptr;
  while (hLevel != nullptr) {
    // A type record met in its own type chain is not counted as its own instance. This comes
    // before the comparison with hType, so it answers false even when that level is hType.
    if (ycore::TypeAsObject(hLevel) == hObject) return false;
    // A level whose own type is not the type of types is no type record, so the walk ends before
    // its baseType is followed. The root and the type of types are exempt, and the test is skipped
    // while the type of types is null.
    if (hLevel != hRoot && hLevel != hTypeOfTypes && hTypeOfTypes != nullptr && hLevel->header.type != hTypeOfTypes) {
      return false;
    }
    if (hLevel == hType) return true;
    HYType hNext = hLevel->baseType;
    // A level may name the root through baseTypeOf while its baseType is still null; the walk then
    // goes on at the root. Excluding hRoot itself keeps the root from becoming its own next level,
    // which would loop forever.
    if (hNext == nullptr && hLevel->baseTypeOf == YObjectTypeOf && hLevel != hRoot) hNext = hRoot;
    hLevel = hNext;
  }
  return false;
}

}  // namespace

// Does no checks of its own; YTypeGetRootTypeCode checks the type before calling it.
YTypeCode ycore::RootTypeCode(HYType hType) noexcept { return TopOfChain(hType)->typeCode; }

// ---- The type of an object and of a type function --------------------------------------

extern "C" HYType YObjectGetTypeNoRef(HYObject pObject) noexcept {
  // The result carries no added reference, so the caller must not release it. Null means failure
  // here, and the reason has been reported.
  if (pObject == nullptr) {
    Y_REPORT(Y_E_ARGUMENT_NULL, u"pObject is NULL", u"pObject");
    return nullptr;
  }
  HYType hType = pObject->type;
  if (hType == nullptr) {
    Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
    return nullptr;
  }
  if (hType->typeVariable == nullptr) {
    ycore::ReportTypeUnavailable();
    return nullptr;
  }
  return hType;
}

// Null has two meanings: a type without a base returns it with no error reported here, while a
// failure returns it after an error. Callers that must tell them apart need to look at the last
// error.
extern "C" HYType YTypeGetBaseNoRef(YTypeOfProc pTypeOf) noexcept {
  if (pTypeOf == nullptr) {
    Y_REPORT(Y_E_ARGUMENT_NULL, u"pTypeOf is NULL", u"pTypeOf");
    return nullptr;
  }
  HYType hType = nullptr;
  if (Y_FAILED(pTypeOf(&hType))) return nullptr;
  if (hType == nullptr) {
    Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
    return nullptr;
  }
  // The record stays registered while its type variable holds it, so the
  // base pointer outlives the temporary reference.
  HYType hBase = hType->typeVariable != nullptr ? hType->baseType : nullptr;
  // Worked out while the temporary reference is still held, because hType is not to be read after
  // the release below. A missing base counts as available.
  bool available = hType->typeVariable != nullptr && (hBase == nullptr || hBase->typeVariable != nullptr);
  YObjectUnrefKeepError(ycore::TypeAsObject(hType));
  if (!available) {
    ycore::ReportTypeUnavailable();
    return nullptr;
  }
  return hBase;
}

// ---- Chain and identity ---------------------------------------------------------------------

extern "C" YResult YTypeGetBaseType(HYType hType, HYType* phValue) noexcept {
  Y_CHECK(CheckTypeAvailable(hType));
  Y_CHECK_ARG_NULL(phValue);
  return TypeOut(hType->baseType, phValue);
}

extern "C" YResult YTypeGetRootType(HYType hType, HYType* phValue) noexcept {
  Y_CHECK(CheckTypeAvailable(hType));
  Y_CHECK_ARG_NULL(phValue);
  // For a type without a base this is hType itself, with a reference added.
  return TypeOut(TopOfChain(hType), phValue);
}

extern "C" YResult YTypeGetTypeCode(HYType hType, YTypeCode* pValue) noexcept {
  Y_CHECK(CheckTypeAvailable(hType));
  Y_CHECK_ARG_NULL(pValue);
  *pValue = hType->typeCode;
  return Y_OK;
}

extern "C" YResult YTypeGetRootTypeCode(HYType hType, YTypeCode* pValue) noexcept {
  Y_CHECK(CheckTypeAvailable(hType));
  Y_CHECK_ARG_NULL(pValue);
  *pValue = ycore::RootTypeCode(hType);
  return Y_OK;
}

extern "C" YResult YTypeGetRelatedType(HYType hType, HYType* phValue) noexcept {
  Y_CHECK(CheckTypeAvailable(hType));
  Y_CHECK_ARG_NULL(phValue);
  *phValue = nullptr;
  // Having no related type is a valid answer: null with Y_OK.
  if (hType->relatedTypeOf == nullptr) return Y_OK;
  YResult result = hType->relatedTypeOf(phValue);
  // The type function writes straight into the caller's variable, so whatever it left there before
  // failing is cleared.
  if (Y_FAILED(result)) *phValue = nullptr;
  return ycore::SlotResult(result);
}

extern "C" YResult YTypeGetOwnerType(HYType hType, HYType* phValue) noexcept {
  Y_CHECK(CheckTypeAvailable(hType));
  Y_CHECK_ARG_NULL(phValue);
  *phValue = nullptr;
  // The kind test must come first, since only object types have an object record. Only hType's own
  // record is asked, so an owner declared by a base is not returned.
  if (!IsObjectType(hType) || ycore::ObjectRecord(hType)->ownerTypeOf == nullptr) return Y_OK;
  YResult result = ycore::ObjectRecord(hType)->ownerTypeOf(phValue);
  if (Y_FAILED(result)) *phValue = nullptr;
  return ycore::SlotResult(result);
}

extern "C" YResult YTypeHasOwnerType(HYType hType, YBoolean* pValue) noexcept {
  Y_CHECK(CheckTypeAvailable(hType));
  Y_CHECK_ARG_NULL(pValue);
  *pValue = Y_FALSE;
  if (!IsObjectType(hType)) return Y_OK;
  // Unlike YTypeGetOwnerType, this searches the bases too: a type deriving from an owned type
  // answers true here and gets a null owner there. Only hType was tested for its kind, so the walk
  // relies on the bases of an object type being object types.
  for (HYType hLevel = hType; hLevel != nullptr; hLevel = hLevel->baseType) {
    if (ycore::ObjectRecord(hLevel)->ownerTypeOf != nullptr) {
      *pValue = Y_TRUE;
      break;
    }
  }
  return Y_OK;
}

// ---- Kinds and capabilities -------------------------------------------------------------

extern "C" YResult YTypeIsBasic(HYType hType, YBoolean* pValue) noexcept { return KindFlag(hType, pValue, Y_TYPE_KIND_BASIC); }
extern "C" YResult YTypeIsPrimitive(HYType hType, YBoolean* pValue) noexcept {
  return KindFlag(hType, pValue, Y_TYPE_KIND_PRIMITIVE);
}
extern "C" YResult YTypeIsEnum(HYType hType, YBoolean* pValue) noexcept { return KindFlag(hType, pValue, Y_TYPE_KIND_ENUM); }
extern "C" YResult YTypeIsStruct(HYType hType, YBoolean* pValue) noexcept {
  return KindFlag(hType, pValue, Y_TYPE_KIND_STRUCT);
}
extern "C" YResult YTypeIsCallback(HYType hType, YBoolean* pValue) noexcept {
  return KindFlag(hType, pValue, Y_TYPE_KIND_CALLBACK);
}
extern "C" YResult YTypeIsHandle(HYType hType, YBoolean* pValue) noexcept {
  return KindFlag(hType, pValue, Y_TYPE_KIND_HANDLE);
}
extern "C" YResult YTypeIsObject(HYType hType, YBoolean* pValue) noexcept {
  return KindFlag(hType, pValue, Y_TYPE_KIND_OBJECT);
}
// Read from the same kind word as the queries above, so one type can answer nonzero to several of
// them.
extern "C" YResult YTypeIsPublic(HYType hType, YBoolean* pValue) noexcept {
  return KindFlag(hType, pValue, Y_TYPE_KIND_PUBLIC);
}
extern "C" YResult YTypeIsAbstract(HYType hType, YBoolean* pValue) noexcept {
  return KindFlag(hType, pValue, Y_TYPE_KIND_ABSTRACT);
}
extern "C" YResult YTypeIsImageFile(HYType hType, YBoolean* pValue) noexcept {
  return KindFlag(hType, pValue, Y_TYPE_KIND_IMAGE_FILE);
}

namespace {

// A capability answered 0 or 1 from the record.
template <typename Test>
YResult Capability(HYType hType, YBoolean* pValue, Test test) {
  // The test runs only after this check, which is why the lambdas passed in read the record
  // without checks.
  Y_CHECK(CheckTypeAvailable(hType));
  Y_CHECK_ARG_NULL(pValue);
  *pValue = test(hType) ? Y_TRUE : Y_FALSE;
  return Y_OK;
}

// A capability word of the record, handed out as stored.
YResult StoredWord(HYType hType, YBoolean* pValue, YBoolean YType_::*word) {
  Y_CHECK(CheckTypeAvailable(hType));
  Y_CHECK_ARG_NULL(pValue);
  *pValue = hType->*word;
  return Y_OK;
}

bool HasKind(HYType hType, YUInt32 flag) { return (hType->kind & flag) != 0; }

}  // namespace

extern "C" YResult YTypeHasDisposeValue(HYType hType, YBoolean* pValue) noexcept {
  return Capability(hType, pValue, [](HYType h) { return h->DisposeValue != nullptr; });
}

// The three capability words are handed out as stored.
extern "C" YResult YTypeIsEquatable(HYType hType, YBoolean* pValue) noexcept {
  return StoredWord(hType, pValue, &YType_::isEquatable);
}

extern "C" YResult YTypeIsComparable(HYType hType, YBoolean* pValue) noexcept {
  return StoredWord(hType, pValue, &YType_::isComparable);
}

extern "C" YResult YTypeIsParsable(HYType hType, YBoolean* pValue) noexcept {
  return StoredWord(hType, pValue, &YType_::isParsable);
}

extern "C" YResult YTypeIsSignNeutral(HYType hType, YBoolean* pValue) noexcept {
  return Capability(hType, pValue, [](HYType h) { return ycore::TypeIsSignNeutralUnchecked(h); });
}

extern "C" YResult YTypeIsFlagsEnum(HYType hType, YBoolean* pValue) noexcept {
  return Capability(hType, pValue, [](HYType h) {
    // The flag test guards the cast: isFlagsEnum belongs to the enum record, and other kinds of
    // record hold something else or nothing at that place.
    return HasKind(h, Y_TYPE_KIND_ENUM) && reinterpret_cast<const YEnumTypeRecord*>(h)->isFlagsEnum != 0;
  });
}

extern "C" YResult YTypeIsStatic(HYType hType, YBoolean* pValue) noexcept {
  // Types that are not object types answer false instead of failing, and the short circuit keeps
  // them away from the object record.
  return Capability(hType, pValue, [](HYType h) { return IsObjectType(h) && ycore::ObjectRecord(h)->isStatic != 0; });
}

extern "C" YResult YTypeIsSealed(HYType hType, YBoolean* pValue) noexcept {
  return Capability(hType, pValue, [](HYType h) { return IsObjectType(h) && ycore::ObjectRecord(h)->isSealed != 0; });
}

// Only hType's own record is read, so a flag set on a base does not make a derived type answer
// true.
extern "C" YResult YTypeIsCloneable(HYType hType, YBoolean* pValue) noexcept {
  return Capability(hType, pValue,
                    [](HYType h) { return IsObjectType(h) && ycore::ObjectRecord(h)->isCloneable != 0; });
}

extern "C" YResult YTypeIsSerializable(HYType hType, YBoolean* pValue) noexcept {
  return Capability(hType, pValue,
                    [](HYType h) { return IsObjectType(h) && ycore::ObjectRecord(h)->isSerializable != 0; });
}

extern "C" YResult YTypeIsMemorySerializable(HYType hType, YBoolean* pValue) noexcept {
  return Capability(hType, pValue,
                    [](HYType h) { return IsObjectType(h) && ycore::ObjectRecord(h)->isMemorySerializable != 0; });
}

// ---- Relations ------------------------------------------------------------------------------

extern "C" YResult YTypeIsSubclassOf(HYType hType, HYType hOtherType, YBoolean* pValue) noexcept {
  Y_CHECK(CheckPair(hType, hOtherType, pValue));
  bool found = false;
  // The search starts above hType, so a type is not a subclass of itself. pValue is written only
  // after the walk succeeds.
  Y_CHECK(ChainContains(hType, hOtherType, false, &found));
  *pValue = found ? Y_TRUE : Y_FALSE;
  return Y_OK;
}

extern "C" YResult YTypeIsAssignableFrom(HYType hType, HYType hOtherType, YBoolean* pValue) noexcept {
  Y_CHECK(CheckPair(hType, hOtherType, pValue));
  bool found = false;
  // The arguments are swapped against YTypeIsSubclassOf: the walk climbs from hOtherType looking
  // for hType. If B derives from A, asking A about B gives true, asking B about A gives false, and
  // asking A about A gives true.
  Y_CHECK(ChainContains(hOtherType, hType, true, &found));
  *pValue = found ? Y_TRUE : Y_FALSE;
  return Y_OK;
}

extern "C" YResult YTypeIsInstance(HYType hType, HYObject hObject, YBoolean* pValue) noexcept {
  Y_CHECK(CheckTypeAvailable(hType));
  Y_CHECK_ARG_NULL(pValue);
  *pValue = hObject != nullptr && InstanceOf(hType, hObject) ? Y_TRUE : Y_FALSE;
  return Y_OK;
}

extern "C" YResult YTypeIsInstanceByTypeOf(YTypeOfProc pTypeOf, HYObject hObject, YBoolean* pValue) noexcept {
  Y_CHECK_ARG_NULL(pTypeOf);
  Y_CHECK_ARG_NULL(pValue);
  if (hObject == nullptr) {
    *pValue = Y_FALSE;
    return Y_OK;
  }
  // These two types are compared through their records directly, without calling the type
  // function. A record that does not exist yet gives false, not an error.
  if (pTypeOf == YObjectTypeOf || pTypeOf == YTypeTypeOf) {
    HYType hType = pTypeOf == YObjectTypeOf ? ycore::RootType() : ycore::TypeOfTypes();
    *pValue = hType != nullptr && InstanceOf(hType, hObject) ? Y_TRUE : Y_FALSE;
    return Y_OK;
  }
  // This path can fail, for instance when the type is unavailable, whereas the branch above
  // returns Y_OK whatever it finds.
  return ycore::WithTypeOf(pTypeOf, [&](HYType hType) { return YTypeIsInstance(hType, hObject, pValue); });
}

extern "C" YResult YTypeGetInstancePtr(HYType hType, HYObject hObject, void** ppInstance) noexcept {
  Y_CHECK(CheckTypeAvailable(hType));
  Y_CHECK_ARG_NULL(ppInstance);
  // A null object yields a null instance and succeeds, so callers that need a real object must
  // check for it themselves.
  if (hObject == nullptr) {
    *ppInstance = nullptr;
    return Y_OK;
  }
  if (!InstanceOf(hType, hObject)) {
    return Y_REPORT(Y_E_INVALID_ARGUMENT, u"The specified hObject is not an instance of hType", nullptr);
  }
  // The offset comes from the object's actual type, not from hType, so the same pointer results
  // whichever base is asked for. With an offset of 16, an object at 0x1010 has its instance at
  // 0x1000.
  YSizeType offset = IsObjectType(hObject->type) ? ycore::ObjectRecord(hObject->type)->instanceOffset : 0;
  *ppInstance = reinterpret_cast<YUInt8*>(hObject) - offset;
  return Y_OK;
}

// ---- Whole objects ----------------------------------------------------------------------------

extern "C" YResult YTypeResetObject(HYType hType, HYObject hObject) noexcept {
  Y_CHECK(CheckTypeAvailable(hType));
  if (!IsObjectType(hType)) return ycore::ReportNotObjectType();
  void* pInstance = nullptr;
  Y_CHECK(YTypeGetInstancePtr(hType, hObject, &pInstance));
  Y_CHECK(YTypeResetPropertiesChain(hType, hObject, pInstance));
  // The slot is taken from hType, not from the object's actual type, so passing a base runs that
  // base's Reset. It runs after the properties have been reset and is skipped if that failed.
  return ycore::SlotResult(ycore::ObjectRecord(hType)->slots.Reset(hType, hObject));
}

extern "C" YResult YTypeCopyObject(HYType hType, HYObject hDstObject, HYObject hSrcObject) noexcept {
  Y_CHECK(CheckTypeAvailable(hType));
  if (!IsObjectType(hType)) return ycore::ReportNotObjectType();
  // Both null checks are needed here because YTypeGetInstancePtr accepts a null object and would
  // pass on a null instance.
  Y_CHECK_ARG_NULL(hDstObject);
  Y_CHECK_ARG_NULL(hSrcObject);
  void* pDstInstance = nullptr;
  Y_CHECK(YTypeGetInstancePtr(hType, hDstObject, &pDstInstance));
  void* pSrcInstance = nullptr;
  // Both objects are tested before anything is copied, so a source of the wrong type leaves the
  // destination untouched. Their actual types may differ as long as both are instances of hType.
  Y_CHECK(YTypeGetInstancePtr(hType, hSrcObject, &pSrcInstance));
  Y_CHECK(YTypeCopyProperties(hType, pDstInstance, pSrcInstance, hDstObject));
  // Runs last, so if it fails the properties have already been copied and stay that way.
  return ycore::SlotResult(ycore::ObjectRecord(hType)->slots.CopyParameters(hDstObject, hSrcObject));
}
