// Property and parameter access of objects: the forwarders that call the
// type-level functions with the object's type, and the default property
// slots of YObject, which find the member record by name along the type's
// levels and read, write or reset it through the property engine.
#include "core/types/member_private.h"

// ---- Default property slots ----------------------------------------------------------------

extern "C" YResult YObjectDefaultGetPropertyValue(HYType hType, HYObject hObject, HYString hName, HYType hValueType,
                                                  YUInt32 attributes, void* pValue, YSizeType valueSize,
                                                  YInt32 valuesLength, YBoolean* pHasValue) noexcept {
  // The type comes in as its own argument and must not be null. The object handle is not tested
  // here; it goes on to the engine as it is.
  Y_CHECK_ARG_NULL(hType);
  Y_CHECK(ycore::CheckTypeKind(hType));
  // A null hValueType is allowed and is passed on as null; a kind check makes sense only for a
  // handle that is there.
  if (hValueType != nullptr) Y_CHECK(ycore::CheckTypeKind(hValueType));
  const YMemberInfo* pProperty = nullptr;
  // A failed lookup returns its own code here, before the engine is called, so a wrong name cannot
  // touch pValue or pHasValue.
  Y_CHECK(YTypeFindProperty(hType, hName, 0, Y_TRUE, &pProperty));
  // The engine gets the address of this function's own copy of the handle. If it puts another
  // handle there, the caller's hObject does not change.
  return YTypeGetPropertyValueEx(hType, pProperty, &hObject, hValueType, attributes, pValue, valueSize, valuesLength,
                                 pHasValue);
}

// Writes follow the same path as reads, lookup by name and then the engine, with one step more in
// between: the type's CheckPropertyChange slot can refuse the write.
extern "C" YResult YObjectDefaultSetPropertyValue(HYType hType, HYObject hObject, HYString hName, HYType hValueType,
                                                  YUInt32 attributes, const void* pValue, YSizeType valueSize,
                                                  YInt32 valuesLength, YBoolean hasValue) noexcept {
  Y_CHECK_ARG_NULL(hType);
  Y_CHECK(ycore::CheckTypeKind(hType));
  if (hValueType != nullptr) Y_CHECK(ycore::CheckTypeKind(hValueType));
  const YMemberInfo* pProperty = nullptr;
  Y_CHECK(YTypeFindProperty(hType, hName, 0, Y_TRUE, &pProperty));
  // The slot needs the member record, so it runs after the lookup, and it runs before the engine
  // so that a refusal leaves the property as it was. The record is read from hType, which is why
  // the kind check has to come first.
  Y_CHECK(ycore::ObjectRecord(hType)->slots.CheckPropertyChange(hType, hObject, pProperty));
  return YTypeSetPropertyValueEx(hType, pProperty, &hObject, hValueType, attributes, pValue, valueSize, valuesLength,
                                 hasValue);
}

// Reset takes no value, so there is no value type to check; otherwise it goes through the same
// steps as a write.
extern "C" YResult YObjectDefaultResetPropertyValue(HYType hType, HYObject hObject, HYString hName) noexcept {
  Y_CHECK_ARG_NULL(hType);
  Y_CHECK(ycore::CheckTypeKind(hType));
  const YMemberInfo* pProperty = nullptr;
  Y_CHECK(YTypeFindProperty(hType, hName, 0, Y_TRUE, &pProperty));
  // Going back to the default is a change too, so the slot that can refuse a write can also refuse
  // a reset.
  Y_CHECK(ycore::ObjectRecord(hType)->slots.CheckPropertyChange(hType, hObject, pProperty));
  return YTypeResetPropertyValueEx(hType, pProperty, &hObject);
}

// ---- Forwarders ------------------------------------------------------------------------------

extern "C" YResult YObjectGetPropertyValue(HYObject hObject, HYString hName, HYType hValueType,
                                           YAttributes attributes, void* pValue, YSizeType valueSize,
                                           YInt32 valuesLength, YBoolean* pHasValue) noexcept {
  // This test has to stand before the call, because the argument list reads hObject->type. The
  // forwarders below all keep this order.
  Y_CHECK_ARG_NULL(hObject);
  // The type is read from the object without taking a reference, and a null type is not filtered
  // out here but handed to the type-level function.
  return YTypeGetPropertyValue(hObject->type, hObject, hName, hValueType, attributes, pValue, valueSize,
                               valuesLength, pHasValue);
}

// Here the name is a character string and the value type is given as a type function instead of a
// handle. The function is passed on uncalled, so this level holds no type reference that it would
// have to release.
extern "C" YResult YObjectGetPropertyValueA(HYObject hObject, const YAChar* szName, YTypeOfProc pValueTypeOf,
                                            YAttributes attributes, void* pValue, YSizeType valueSize,
                                            YInt32 valuesLength, YBoolean* pHasValue) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  return YTypeGetPropertyValueA(hObject->type, hObject, szName, pValueTypeOf, attributes, pValue, valueSize,
                                valuesLength, pHasValue);
}

extern "C" YResult YObjectGetPropertyValueW(HYObject hObject, const YWChar* szName, YTypeOfProc pValueTypeOf,
                                            YAttributes attributes, void* pValue, YSizeType valueSize,
                                            YInt32 valuesLength, YBoolean* pHasValue) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  return YTypeGetPropertyValueW(hObject->type, hObject, szName, pValueTypeOf, attributes, pValue, valueSize,
                                valuesLength, pHasValue);
}

// The value is passed as a const pointer and hasValue by value, while the getter takes pointers
// for both to fill them in.
extern "C" YResult YObjectSetPropertyValue(HYObject hObject, HYString hName, HYType hValueType,
                                           YAttributes attributes, const void* pValue, YSizeType valueSize,
                                           YInt32 valuesLength, YBoolean hasValue) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  return YTypeSetPropertyValue(hObject->type, hObject, hName, hValueType, attributes, pValue, valueSize,
                               valuesLength, hasValue);
}

extern "C" YResult YObjectSetPropertyValueA(HYObject hObject, const YAChar* szName, YTypeOfProc pValueTypeOf,
                                            YAttributes attributes, const void* pValue, YSizeType valueSize,
                                            YInt32 valuesLength, YBoolean hasValue) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  return YTypeSetPropertyValueA(hObject->type, hObject, szName, pValueTypeOf, attributes, pValue, valueSize,
                                valuesLength, hasValue);
}

extern "C" YResult YObjectSetPropertyValueW(HYObject hObject, const YWChar* szName, YTypeOfProc pValueTypeOf,
                                            YAttributes attributes, const void* pValue, YSizeType valueSize,
                                            YInt32 valuesLength, YBoolean hasValue) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  return YTypeSetPropertyValueW(hObject->type, hObject, szName, pValueTypeOf, attributes, pValue, valueSize,
                                valuesLength, hasValue);
}

// The type-level function gets the object's own type; a caller that must work with another type
// has to call that function directly.
extern "C" YResult YObjectResetPropertyValue(HYObject hObject, HYString hName) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  return YTypeResetPropertyValue(hObject->type, hObject, hName);
}

extern "C" YResult YObjectResetPropertyValueA(HYObject hObject, const YAChar* szName) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  return YTypeResetPropertyValueA(hObject->type, hObject, szName);
}

extern "C" YResult YObjectResetPropertyValueW(HYObject hObject, const YWChar* szName) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  return YTypeResetPropertyValueW(hObject->type, hObject, szName);
}

// On success the result is not simply Y_OK: YTypeGetParameter returns the value size as a YResult,
// and it passes through here unchanged. A read with a valueSize of 4 returns 4, so callers must
// test for failure and not compare with Y_OK.
extern "C" YResult YObjectGetParameter(HYObject hObject, YInt32 partId, YInt32 code, YInt32 typeId, void* pValue,
                                       YSizeType valueSize) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  return YTypeGetParameter(hObject->type, hObject, partId, code, typeId, pValue, valueSize);
}

// Unlike the getter, the write ends in Y_OK on success, because YTypeSetParameterEx turns every
// success code into it.
extern "C" YResult YObjectSetParameter(HYObject hObject, YInt32 partId, YInt32 code, YInt32 typeId,
                                       const void* pValue, YSizeType valueSize) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  return YTypeSetParameter(hObject->type, hObject, partId, code, typeId, pValue, valueSize);
}

// The value comes back as an object handle in *phValue, so there is no value type or size to pass.
extern "C" YResult YObjectGetPropertyAsValue(HYObject hObject, HYString hName, HYObject* phValue) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  return YTypeGetPropertyAsValue(hObject->type, hObject, hName, phValue);
}

// A null hValue is not refused here; it is left to the type-level function to decide what it
// means.
extern "C" YResult YObjectSetPropertyFromValue(HYObject hObject, HYString hName, HYObject hValue) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  return YTypeSetPropertyFromValue(hObject->type, hObject, hName, hValue);
}

extern "C" YResult YObjectGetParameterAsValue(HYObject hObject, YInt32 partId, YInt32 code,
                                              HYObject* phValue) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  return YTypeGetParameterAsValue(hObject->type, hObject, partId, code, phValue);
}

// A null hValue is accepted further down as well: YTypeSetParameterFromValue checks the kind of a
// handle only when there is one.
extern "C" YResult YObjectSetParameterFromValue(HYObject hObject, YInt32 partId, YInt32 code,
                                                HYObject hValue) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  return YTypeSetParameterFromValue(hObject->type, hObject, partId, code, hValue);
}
