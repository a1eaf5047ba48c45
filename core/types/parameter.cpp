// Object parameters: properties addressed by a numeric code inside an
// optional numbered part of an object.  The code is mapped through the
// type's MapParameter slot to a property of some object, which is then read
// or written by the property engine in a type named by a small type id.
#include "core/types/member_private.h"

#include "core/text.h"
#include "core/values.h"

namespace {

// The type function of every type id, one row per id.
struct TypeIdRow {
  YInt32 typeId;
  // Called whenever the type is needed, so the table holds no type handles. A call that succeeds
  // gives the caller a reference to release.
  YTypeOfProc pTypeOf;
};

// Rows are found by comparing ids, not by position, so their order does not matter for the lookup.
// The override array below uses the same row index.
constexpr TypeIdRow kTypeIds[] = {
    {Y_TYPE_ID_UINT8, YUInt8TypeOf},      // YUInt8
    {Y_TYPE_ID_INT8, YInt8TypeOf},        // YInt8
    {Y_TYPE_ID_UINT16, YUInt16TypeOf},    // YUInt16
    {Y_TYPE_ID_INT16, YInt16TypeOf},      // YInt16
    {Y_TYPE_ID_UINT32, YUInt32TypeOf},    // YUInt32
    {Y_TYPE_ID_INT32, YInt32TypeOf},      // YInt32
    {Y_TYPE_ID_UINT64, YUInt64TypeOf},    // YUInt64
    {Y_TYPE_ID_INT64, YInt64TypeOf},      // YInt64
    {Y_TYPE_ID_BOOLEAN, YBooleanTypeOf},  // YBoolean
    {Y_TYPE_ID_SINGLE, YSingleTypeOf},    // YSingle
    {Y_TYPE_ID_DOUBLE, YDoubleTypeOf},    // YDouble
    {Y_TYPE_ID_STRING, YStringTypeOf},    // YString
};
constexpr int kTypeIdCount = static_cast<int>(sizeof kTypeIds / sizeof kTypeIds[0]);
static_assert(kTypeIdCount == 12, "one row per type id");

// Types put in place of a row's type by tests (SetTypeIdTypeOf); NULL keeps
// the row's own type.
YTypeOfProc gTypeIdOverrides[kTypeIdCount] = {};

// The row index of a type id, or -1 for an id outside the table.
int FindTypeId(YInt32 typeId) {
  for (int i = 0; i < kTypeIdCount; ++i) {
    if (kTypeIds[i].typeId == typeId) return i;
  }
  return -1;
}

// The type id of a parameter's value type, from its root type code.
YInt32 TypeIdOf(HYType hType) {
  // Result codes share the id of YInt32, and everything not listed becomes a string. The answer is
  // thus always an id that has a row in kTypeIds.
  switch (ycore::RootTypeCode(hType)) {
    case ytcByte: return Y_TYPE_ID_UINT8;
    case ytcSByte: return Y_TYPE_ID_INT8;
    case ytcUInt16: return Y_TYPE_ID_UINT16;
    case ytcInt16: return Y_TYPE_ID_INT16;
    case ytcUInt32: return Y_TYPE_ID_UINT32;
    case ytcInt32:
    case ytcResult: return Y_TYPE_ID_INT32;
    case ytcUInt64: return Y_TYPE_ID_UINT64;
    case ytcInt64: return Y_TYPE_ID_INT64;
    case ytcSingle: return Y_TYPE_ID_SINGLE;
    case ytcDouble: return Y_TYPE_ID_DOUBLE;
    case ytcBoolean: return Y_TYPE_ID_BOOLEAN;
    default: return Y_TYPE_ID_STRING;
  }
}

// What reads and writes do first: the mapping through MapParameter until
// neither type nor object changes, the instance test and the part id.
YResult MapParameter(HYType* phType, HYObject* phObject, YInt32* pPartId, YInt32* pCode) {
  // Reported under the name hType, since that is the argument the public callers took it from.
  Y_CHECK_ARG_NULL_AS(*phType, hType);
  Y_CHECK(ycore::CheckTypeAvailable(*phType));
  if (!ycore::TypeIsObject(*phType)) return ycore::ReportNotObjectType();
  // Each round asks the slot of the current type, which may replace type, object, part and code.
  // If it hands on an object of another type, the next round asks that type's slot. The loop ends
  // when a round leaves type and object alone; a change of part or code by itself starts no new
  // round. Slots must therefore settle on one pair.
  for (;;) {
    HYType hType = *phType;
    HYObject hObject = *phObject;
    Y_CHECK(ycore::ObjectRecord(hType)->slots.MapParameter(phType, phObject, pPartId, pCode));
    if (*phType == hType && *phObject == hObject) break;
    // The next round reads the record of the new type, so the type must first pass the tests that
    // the original one passed.
    if (*phType == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
    if ((*phType)->typeVariable == nullptr) {
      return ycore::ReportTypeUnavailable();
    }
    if (!ycore::TypeIsObject(*phType)) return ycore::ReportNotObjectType();
  }
  // A null object is allowed at this point and skips the instance test.
  if (*phObject != nullptr) {
    YBoolean isInstance = Y_FALSE;
    Y_CHECK(YTypeIsInstance(*phType, *phObject, &isInstance));
    if (!isInstance) {
      return Y_REPORT(Y_E_INVALID_ARGUMENT, u"The specified hObject is not an instance of hType", nullptr);
    }
  }
  // The low 16 bits of the part id must be 0 once the mapping is done, so a slot that serves
  // numbered parts has to clear them. 0x00010000 passes, 0x00010002 is refused; the upper half is
  // not looked at.
  if ((static_cast<YUInt32>(*pPartId) & 0xFFFFu) != 0) {
    return Y_REPORT_INVALID_ARG(partId);
  }
  return Y_OK;
}

YResult ObtainValueType(const YMemberInfo* pProperty, HYType* phType) {
  YResult result = pProperty->valueTypeOf(phType);
  // The callers hand in the slot of a Ref, which releases what it holds. Setting null keeps it
  // from releasing a leftover handle after a failure.
  if (Y_FAILED(result)) {
    *phType = nullptr;
    return result;
  }
  if (*phType == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  return Y_OK;
}

}  // namespace

YTypeOfProc ycore::TypeIdTypeOf(YInt32 typeId) noexcept {
  // An unknown id gives null instead of a report, so callers that pass on an id from outside must
  // test the result.
  int row = FindTypeId(typeId);
  if (row < 0) return nullptr;
  return gTypeIdOverrides[row] != nullptr ? gTypeIdOverrides[row] : kTypeIds[row].pTypeOf;
}

void ycore::SetTypeIdTypeOf(YInt32 typeId, YTypeOfProc pTypeOf) noexcept {
  int row = FindTypeId(typeId);
  // An unknown id is ignored without notice. The replacement stays in force for all later lookups
  // until it is set back to null.
  if (row >= 0) gTypeIdOverrides[row] = pTypeOf;
}

extern "C" YResult YTypeFromTypeId(HYType hType, YInt32 typeId, HYType* phType, const void* pValue,
                                   YSizeType* pValueSize) noexcept {
  Y_CHECK_ARG_NULL(phType);
  Y_CHECK_ARG_NULL(pValueSize);
  *phType = nullptr;
  HYType hResult = nullptr;
  // This id stands for the type passed in. A reference is added so that the caller can release the
  // result in the same way as one from a type function.
  if (typeId == Y_TYPE_ID_OWN) {
    Y_CHECK_ARG_NULL(hType);
    Y_CHECK(ycore::CheckTypeKind(hType));
    Y_CHECK(YObjectRef(ycore::TypeAsObject(hType)));
    hResult = hType;
  } else {
    YTypeOfProc pTypeOf = ycore::TypeIdTypeOf(typeId);
    if (pTypeOf == nullptr) return Y_REPORT_INVALID_ARG(typeId);
    Y_CHECK(pTypeOf(&hResult));
    if (hResult == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  }
  // A size of -1 asks for the size of the chosen type, and it is filled in only when there is a
  // value pointer. Any other size is left as given.
  if (pValue != nullptr && *pValueSize == static_cast<YSizeType>(-1)) *pValueSize = ycore::TypeValueSize(hResult);
  *phType = hResult;
  return Y_OK;
}

extern "C" YResult YTypeGetParameterEx(HYType hType, HYObject hObject, YInt32 partId, YInt32 code, YInt32 typeId,
                                       HYType hValueType, YAttributes attributes, void* pValue, YSizeType valueSize,
                                       YInt32 valuesLength, YBoolean* pHasValue) noexcept {
  // The mapping writes to these parameters, so from here on type, object, part and code are the
  // mapped ones and may differ from what the caller passed.
  Y_CHECK(MapParameter(&hType, &hObject, &partId, &code));
  if (hValueType != nullptr) Y_CHECK(ycore::CheckTypeKind(hValueType));
  const YMemberInfo* pProperty = nullptr;
  Y_CHECK(YTypeGetPropertyById(hType, code, &pProperty));
  // The top byte of the code is the kind and the next byte an index, which must be 0. 0x00030005
  // has index 3 and is refused. The lookup above was given the whole code.
  YUInt32 bits = static_cast<YUInt32>(code);
  if (((bits >> 16) & 0xFFu) != 0) {
    return Y_REPORT(Y_E_INVALID_PARAMETER_ID, u"Parameter index not supported for the specified parameter", nullptr);
  }
  // Both Refs release their type on every return, including the early ones inside the checks.
  ycore::Ref<HYType> idType;     // a type taken from a type id
  ycore::Ref<HYType> valueType;  // the parameter's value type (released first)
  YResult result = Y_OK;
  Y_CHECK(ObtainValueType(pProperty, valueType.out()));
  YUInt32 kind = bits >> 24;
  if (kind == Y_PARAMETER_KIND_VALUE) {
    // A value type given by the caller wins, and typeId is then not looked at. The size is not
    // adjusted in that case either.
    if (hValueType == nullptr) {
      Y_CHECK(YTypeFromTypeId(valueType.get(), typeId, idType.out(), pValue, &valueSize));
      hValueType = idType.get();
    }
    // Without a place for the value, the property is not read at all.
    if (pValue == nullptr) return static_cast<YResult>(valueSize);
    Y_CHECK(YTypeGetPropertyValueEx(hType, pProperty, &hObject, hValueType, attributes, pValue, valueSize, valuesLength,
                                    pHasValue));
    return static_cast<YResult>(valueSize);
  }
  // This kind does not read the property. Its answer is the type id of the property's value type,
  // made as an Int32 and then cast to the type the caller wants.
  if (kind == Y_PARAMETER_KIND_TYPE_ID) {
    YInt32 parameterTypeId = TypeIdOf(valueType.get());
    YTypeOfProc pInt32TypeOf = ycore::TypeIdTypeOf(Y_TYPE_ID_INT32);
    HYType hInt32 = nullptr;
    Y_CHECK(pInt32TypeOf(&hInt32));
    HYType hIdType = nullptr;
    if (hValueType == nullptr) {
      // From here on a plain handle is held, so errors go into result instead of returning, and
      // the releases below are always reached. With hInt32 passed as the own type, Y_TYPE_ID_OWN
      // means Int32 here and not the property's type.
      result = YTypeFromTypeId(hInt32, typeId, &hIdType, pValue, &valueSize);
      hValueType = hIdType;
    }
    if (Y_SUCCEEDED(result) && pValue != nullptr) {
      result = YCastValues(hInt32, 0, &parameterTypeId, sizeof parameterTypeId, 1, Y_TRUE, nullptr, nullptr, nullptr,
                           hValueType, attributes, pValue, valueSize, valuesLength, pHasValue, nullptr, nullptr,
                           nullptr, Y_FALSE, nullptr);
    }
    // hIdType is set only if the type came from typeId. A type the caller passed in is not
    // released, as no reference to it was taken.
    if (hIdType != nullptr) YObjectUnrefKeepError(ycore::TypeAsObject(hIdType));
    YObjectUnrefKeepError(ycore::TypeAsObject(hInt32));
    if (Y_FAILED(result)) return result;
    return static_cast<YResult>(valueSize);
  }
  return Y_REPORT(Y_E_INVALID_PARAMETER_ID, u"Unknown parameter code specified", nullptr);
}

extern "C" YResult YTypeGetParameter(HYType hType, HYObject hObject, YInt32 partId, YInt32 code, YInt32 typeId,
                                     void* pValue, YSizeType valueSize) noexcept {
  // With no value type given, typeId alone decides the type. One value is read, and there is no
  // has-value flag to fill.
  return YTypeGetParameterEx(hType, hObject, partId, code, typeId, nullptr, 0, pValue, valueSize, 1, nullptr);
}

extern "C" YResult YTypeSetParameterEx(HYType hType, HYObject hObject, YInt32 partId, YInt32 code, YInt32 typeId,
                                       HYType hValueType, YAttributes attributes, const void* pValue,
                                       YSizeType valueSize, YInt32 valuesLength, YBoolean hasValue) noexcept {
  // The mapping's own first checks, on the handle given (the mapping may
  // hand on another type, which it checks in turn).
  Y_CHECK_ARG_NULL(hType);
  Y_CHECK(ycore::CheckTypeAvailable(hType));
  Y_CHECK(MapParameter(&hType, &hObject, &partId, &code));
  if (hValueType != nullptr) Y_CHECK(ycore::CheckTypeKind(hValueType));
  // Writing is stricter than reading: the whole upper half must be 0, kind and index alike.
  // 0x00000005 passes, 0x01000005 does not.
  if ((static_cast<YUInt32>(code) >> 16) != 0) {
    return Y_REPORT(Y_E_INVALID_PARAMETER_ID, u"Parameter code or index is not zero", nullptr);
  }
  const YMemberInfo* pProperty = nullptr;
  Y_CHECK(YTypeGetPropertyById(hType, code, &pProperty));
  // Read-only properties are refused before the type's slot is asked, so the slot does not see
  // these attempts.
  if ((pProperty->attributes & yaNoWrite) != 0) return Y_REPORT_CODE(Y_E_READ_ONLY_PARAMETER);
  // The slot belongs to the mapped type and is given the mapped object, which may not be the one
  // the caller named.
  Y_CHECK(ycore::ObjectRecord(hType)->slots.CheckPropertyChange(hType, hObject, pProperty));
  ycore::Ref<HYType> idType;     // a type taken from a type id
  ycore::Ref<HYType> valueType;  // the parameter's value type (released first)
  YResult result = Y_OK;
  Y_CHECK(ObtainValueType(pProperty, valueType.out()));
  if (hValueType == nullptr) {
    Y_CHECK(YTypeFromTypeId(valueType.get(), typeId, idType.out(), pValue, &valueSize));
    hValueType = idType.get();
  }
  result = YTypeSetPropertyValueEx(hType, pProperty, &hObject, hValueType, attributes, pValue, valueSize,
                                   valuesLength, hasValue);
  // Every success code becomes Y_OK; the size is not returned as it is by the getter.
  return Y_FAILED(result) ? result : Y_OK;
}

extern "C" YResult YTypeSetParameter(HYType hType, HYObject hObject, YInt32 partId, YInt32 code, YInt32 typeId,
                                     const void* pValue, YSizeType valueSize) noexcept {
  return YTypeSetParameterEx(hType, hObject, partId, code, typeId, nullptr, 0, pValue, valueSize, 1, Y_TRUE);
}

extern "C" YResult YTypeGetParameterAsValue(HYType hType, HYObject hObject, YInt32 partId, YInt32 code,
                                            HYObject* phValue) noexcept {
  // The value type is given, so Y_TYPE_ID_OWN only fills the argument and is not looked up.
  // phValue is the target for one object handle, hence the size of a handle.
  return ycore::WithTypeOf(YValueTypeOf, [&](HYType hValueType) {
    return YTypeGetParameterEx(hType, hObject, partId, code, Y_TYPE_ID_OWN, hValueType, 0, phValue,
                               sizeof(HYObject), 1, nullptr);
  });
}

extern "C" YResult YTypeSetParameterFromValue(HYType hType, HYObject hObject, YInt32 partId, YInt32 code,
                                              HYObject hValue) noexcept {
  Y_CHECK_ARG_NULL(hType);
  Y_CHECK(ycore::CheckTypeAvailable(hType));
  // A null value is let through. The write then gets a valid pointer to a null handle, not a null
  // pValue.
  if (hValue != nullptr) Y_CHECK_KIND(hValue, YValue);
  return ycore::WithTypeOf(YValueTypeOf, [&](HYType hValueType) {
    return YTypeSetParameterEx(hType, hObject, partId, code, Y_TYPE_ID_OWN, hValueType, 0, &hValue, sizeof hValue, 1,
                               Y_TRUE);
  });
}
