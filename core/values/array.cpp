// YArray: the boxed, typed array of values, the array form of YValue with
// the same instance (values_private.h).  Its type record derives from YValue
// and adds nothing; the creators and readers below go through YValue and the
// value cast engine.  Arrays never change after creation.
#include "core/module_kit.h"
#include "core/types/types_private.h"
#include "core/values/values_private.h"

#include "core/runtime/runtime_private.h"
#include "core/text.h"
#include "core/values.h"

namespace {

// Sealed; the dispose and object slots are YValue's.
constexpr YObjectTypeRecord kArrayRecord = ycore::ObjectRecord(YCoreModuleOf, {
    .name = u"YArray",
    .baseTypeOf = YValueTypeOf,
    .baseInstanceSize = sizeof(YValue_),
    .instanceSize = sizeof(YValue_),
    .typeCode = ytcArray,
    .isSealed = Y_TRUE,
});

}  // namespace

// ---- The type ------------------------------------------------------------------------

Y_DEFINE_TYPE_FUNCTIONS(YArray, kArrayRecord);

// ---- Creation ---------------------------------------------------------------------------

namespace {

using ycore::ValueOfUnchecked;

// Zero passes, so an empty array is a legal request here. Run this before Bytes, whose cast would
// turn a negative count into a huge unsigned size.
YResult CheckCount(YInt32 valuesLength) {
  Y_CHECK_ARG_NOT_NEGATIVE(valuesLength);
  return Y_OK;
}

// A NULL phObject is skipped, not reported, so the creators can call this ahead of their argument
// checks. Each early return after it then leaves the caller a NULL handle instead of whatever the
// variable held before.
void ClearOut(HYObject* phObject) {
  if (phObject != nullptr) *phObject = nullptr;
}

// The object-type test of the object forms; its failure (a NULL hType, say)
// is returned.
YResult CheckObjectType(HYType hType) {
  Y_CHECK_ARG_NULL(hType);
  // CheckTypeKind reads the record's header without testing the handle, so the NULL check has to
  // stay in front of it.
  Y_CHECK(ycore::CheckTypeKind(hType));
  YBoolean isObject = Y_FALSE;
  Y_CHECK(YTypeIsObject(hType, &isObject));
  if (!isObject) return Y_REPORT(Y_E_INVALID_ARGUMENT, u"The specified type is non-object", nullptr);
  return Y_OK;
}

// The byte size that goes with a count: three elements of 8 bytes give 24. The count must already
// have passed CheckCount.
YSizeType Bytes(YInt32 valuesLength, YSizeType elementSize) {
  return static_cast<YSizeType>(valuesLength) * elementSize;
}

// An array of new strings made from zero-terminated texts, adopted by the
// array; on failure the strings and the block are released.
template <typename Unit, typename Create>
YResult CreateStrings(const Unit* const* arValues, YInt32 valuesLength, YAttributes attributes, HYObject* phArray,
                      Create create) {
  ClearOut(phArray);
  Y_CHECK(CheckCount(valuesLength));
  // A NULL arValues is refused only when there is something to read; with a count of zero no block
  // is allocated, and the array is created from a NULL pointer and a size of 0.
  if (valuesLength > 0) Y_CHECK_ARG_NULL(arValues);
  HYString* arhStrings = nullptr;
  YResult result = Y_OK;
  if (valuesLength > 0) {
    // The block is zeroed because the clean-up below hands the full count to YStringFreeArray: if
    // the third of five strings cannot be made, the slots without a string hold NULL and not stray
    // memory.
    result = YMemoryAllocateZeroedArray(sizeof(HYString), valuesLength, reinterpret_cast<void**>(&arhStrings));
    if (Y_FAILED(result)) return result;
  }
  // The length -1 asks for the text up to its terminating zero. The loop stops at the first
  // failure, whose code stays in result and skips the creation of the array.
  for (YInt32 i = 0; i < valuesLength && Y_SUCCEEDED(result); ++i) result = create(arValues[i], -1, &arhStrings[i]);
  if (Y_SUCCEEDED(result)) {
    // yaPromoteValue makes the new array take over the strings and their block instead of leaving
    // them with this function.
    result = YArrayCreateByTypeOf(YStringTypeOf, arhStrings, Bytes(valuesLength, sizeof(HYString)), valuesLength,
                                  attributes | yaPromoteValue, phArray);
  }
  // Only a failure frees here. After a success the array owns the block, and releasing it again
  // would leave the array with dead strings.
  if (Y_FAILED(result) && arhStrings != nullptr) YStringFreeArray(arhStrings, valuesLength);
  return result;
}

// The element index checks of the one-element functions, on an array whose
// kind is checked.
YResult CheckElementIndex(HYObject hArray, YInt32 index) {
  Y_CHECK_ARG_NOT_NEGATIVE(index);
  // The upper bound is exclusive: a length of 3 admits 0, 1 and 2, and an empty array refuses
  // every index. The one-element readers rely on this before they compute an address.
  Y_CHECK_ARG_IN_RANGE(index, index < ValueOfUnchecked(hArray)->length);
  return Y_OK;
}

// The instance stores the total byte size, not the element's, so the size is derived: 24 bytes in
// 3 elements give 8. An empty array answers 0, which avoids a division by zero.
YSizeType ElementSize(const YValue_* pArray) {
  return pArray->length == 0 ? 0 : pArray->size / static_cast<YSizeType>(pArray->length);
}

// The address lies inside the array's own storage, so it is good only while the array lives. With
// 8-byte elements, index 2 is 16 bytes in. The index is not tested here; CheckElementIndex must
// have accepted it.
const void* ElementAt(const YValue_* pArray, YInt32 index) {
  return static_cast<const YUInt8*>(pArray->values) + ElementSize(pArray) * static_cast<YSizeType>(index);
}

}  // namespace

extern "C" YResult YArrayCreate(HYType hType, const void* pValues, YSizeType valuesSize, YInt32 valuesLength,
                                YAttributes attributes, HYObject* phArray) noexcept {
  // Whatever the caller passed, the value is marked as an array and is not nullable. The other
  // arguments go on as they came, so their checks are left to YValueCreateEx.
  attributes = (attributes & ~static_cast<YAttributes>(yaNullable)) | yaArray;
  return YValueCreateEx(hType, attributes, pValues, valuesSize, valuesLength, Y_TRUE, phArray);
}

namespace {

// YArrayCreate of the element type a type function handed out.
YResult CreateOfOwnType(HYType hType, const void* pValues, YSizeType valuesSize, YInt32 valuesLength,
                        YAttributes attributes, HYObject* phArray) noexcept {
  // A type function may succeed and still hand out NULL. That case takes the checked creator,
  // because ValueCreateUnchecked expects a real type record.
  if (hType == nullptr) return YArrayCreate(hType, pValues, valuesSize, valuesLength, attributes, phArray);
  // This path bypasses YArrayCreate, so it repeats the same attribute change; the two must stay
  // alike, or typed and untyped creation would give different arrays.
  attributes = (attributes & ~static_cast<YAttributes>(yaNullable)) | yaArray;
  return ycore::ValueCreateUnchecked(hType, attributes, pValues, valuesSize, valuesLength, Y_TRUE, phArray);
}

}  // namespace

extern "C" YResult YArrayCreateByTypeOf(YTypeOfProc pTypeOf, const void* pValues, YSizeType valuesSize,
                                        YInt32 valuesLength, YAttributes attributes, HYObject* phArray) noexcept {
  ClearOut(phArray);
  // WithTypeOf takes a NULL function to mean "no type" and would run the operation with a NULL
  // hType, so the missing function is refused here, under its own argument name.
  Y_CHECK_ARG_NULL(pTypeOf);
  return ycore::WithTypeOf(pTypeOf, [&](HYType hType) {
    return YArrayCreate(hType, pValues, valuesSize, valuesLength, attributes, phArray);
  });
}

// The typed families: one row per element type, with its type function.
#define Y_ARRAY_TYPED(X)                 \
  X(UInt8, YUInt8, YUInt8TypeOf)         \
  X(Int8, YInt8, YInt8TypeOf)            \
  X(UInt16, YUInt16, YUInt16TypeOf)      \
  X(Int16, YInt16, YInt16TypeOf)         \
  X(UInt32, YUInt32, YUInt32TypeOf)      \
  X(Int32, YInt32, YInt32TypeOf)         \
  X(UInt64, YUInt64, YUInt64TypeOf)      \
  X(Int64, YInt64, YInt64TypeOf)         \
  X(Single, YSingle, YSingleTypeOf)      \
  X(Double, YDouble, YDoubleTypeOf)      \
  X(Boolean, YBoolean, YBooleanTypeOf)   \
  X(SizeType, YSizeType, YSizeTypeTypeOf) \
  X(SSizeType, YSSizeType, YSSizeTypeTypeOf) \
  X(Pointer, YPointer, YPointerTypeOf)   \
  X(Result, YResult, YResultTypeOf)      \
  X(AChar, YAChar, YACharTypeOf)         \
  X(WChar, YWChar, YWCharTypeOf)         \
  X(String, HYString, YStringTypeOf)     \
  /* end of table */

#define Y_ARRAY_CREATE_TYPED(Name, T, TypeOf)                                                                  \
  extern "C" YResult YArrayCreate##Name(const T* arValues, YInt32 valuesLength, YAttributes attributes,        \
                                        HYObject* phArray) noexcept {                                          \
    ClearOut(phArray);                                                                                         \
    YResult result = CheckCount(valuesLength);                                                                 \
    if (Y_FAILED(result)) return result;                                                                       \
    return ycore::WithFixedTypeOf<TypeOf>([&](HYType hType) {                                                  \
      return CreateOfOwnType(hType, arValues, Bytes(valuesLength, sizeof(T)), valuesLength, attributes, phArray); \
    });                                                                                                        \
  }
// Each row becomes one creator, such as YArrayCreateInt32, which passes 12 bytes for three values.
// The count is checked before the type is fetched. Once the type is published, WithFixedTypeOf
// runs the creation without taking a type reference, which is why these functions do not go
// through YArrayCreateByTypeOf.
Y_ARRAY_TYPED(Y_ARRAY_CREATE_TYPED)
#undef Y_ARRAY_CREATE_TYPED

extern "C" YResult YArrayCreateStringA(const YAChar* const* arValues, YInt32 valuesLength, YAttributes attributes,
                                       HYObject* phArray) noexcept {
  // The narrow and the wide form differ only in the function that makes each string; CreateStrings
  // calls it with the text, the length -1 and the slot to fill.
  return CreateStrings(arValues, valuesLength, attributes, phArray, YStringCreateA);
}

extern "C" YResult YArrayCreateStringW(const YWChar* const* arValues, YInt32 valuesLength, YAttributes attributes,
                                       HYObject* phArray) noexcept {
  return CreateStrings(arValues, valuesLength, attributes, phArray, YStringCreateW);
}

extern "C" YResult YArrayCreateObject(HYType hType, const HYObject* arhValues, YInt32 valuesLength,
                                      YAttributes attributes, HYObject* phArray) noexcept {
  ClearOut(phArray);
  // The size computed below counts handles, which is right only for an object type, so the type is
  // tested before anything is measured.
  Y_CHECK(CheckObjectType(hType));
  Y_CHECK(CheckCount(valuesLength));
  return YArrayCreate(hType, arhValues, Bytes(valuesLength, sizeof(HYObject)), valuesLength, attributes, phArray);
}

extern "C" YResult YArrayCreateObjectByTypeOf(YTypeOfProc pTypeOf, const HYObject* arhValues, YInt32 valuesLength,
                                              YAttributes attributes, HYObject* phArray) noexcept {
  // Cleared here as well as in YArrayCreateObject, because a failing type function returns before
  // that function is reached.
  ClearOut(phArray);
  Y_CHECK_ARG_NULL(pTypeOf);
  return ycore::WithTypeOf(pTypeOf, [&](HYType hType) {
    return YArrayCreateObject(hType, arhValues, valuesLength, attributes, phArray);
  });
}

extern "C" YResult YArrayCreatePointerWithFree(const YPointer* arValues, YInt32 valuesLength, HYCallback hFree,
                                               HYCallback hGetHashCode, HYCallback hEquals, YAttributes attributes,
                                               HYObject* phValue) noexcept {
  ClearOut(phValue);
  Y_CHECK_ARG_NULL(hFree);
  // The creation below writes to a local handle and never sees phValue, so a NULL has to be caught
  // here, before the final store. Of the three callbacks only hFree is required at this point; the
  // other two are passed on unchecked.
  Y_CHECK_ARG_NULL(phValue);
  Y_CHECK(CheckCount(valuesLength));
  HYObject hArray = nullptr;
  Y_CHECK(YArrayCreateByTypeOf(YPointerTypeOf, arValues, Bytes(valuesLength, sizeof(YPointer)), valuesLength,
                               attributes, &hArray));
  // ValueOfUnchecked and ValueSetCallbacks need a real instance, so a success that brought no
  // array is turned into an error first.
  if (hArray == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  // The callbacks are attached while the array is still known only to this function; the caller
  // receives the handle once they are in place.
  YResult result = ycore::ValueSetCallbacks(ValueOfUnchecked(hArray), hFree, hGetHashCode, hEquals);
  if (Y_FAILED(result)) {
    // Drops the array that did not get its callbacks. The caller gets the error of
    // ValueSetCallbacks, not one from this release.
    YObjectUnrefKeepError(hArray);
    return result;
  }
  *phValue = hArray;
  return Y_OK;
}

extern "C" YResult YArrayCreatePointerWithFreeProc(const YPointer* arValues, YInt32 valuesLength, YCallbackProc pFree,
                                                   void* pFreeParam, YCallbackProc pGetHashCode,
                                                   void* pGetHashCodeParam, YCallbackProc pEquals,
                                                   void* pEqualsParam, YAttributes attributes,
                                                   HYObject* phValue) noexcept {
  ClearOut(phValue);
  ycore::CallbackTriple callbacks;
  // Wraps the procedures and their parameters in callback handles, so that this form shares the
  // remaining checks and the creation with the handle form. If the wrapping fails, no array is
  // made.
  Y_CHECK(callbacks.Make(pFree, pFreeParam, pGetHashCode, pGetHashCodeParam, pEquals, pEqualsParam));
  return YArrayCreatePointerWithFree(arValues, valuesLength, callbacks.hFree, callbacks.hHash, callbacks.hEquals,
                                     attributes, phValue);
}

// ---- Reading ----------------------------------------------------------------------------------

extern "C" YResult YArrayGetLength(HYObject hArray, YInt32* pValue) noexcept {
  // The kind asked for is YValue, the base type, not YArray: this is no proof that the handle is
  // an array.
  Y_CHECK_ARG_KIND(hArray, YValue);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = ValueOfUnchecked(hArray)->length;
  return Y_OK;
}

extern "C" YResult YArrayGetValues(HYObject hArray, HYType hType, YAttributes attributes, HYString hFormat,
                                   void* pValues, YSizeType valuesSize, YInt32 valuesLength) noexcept {
  // Forces the array form of the read. Unlike creation, it leaves yaNullable as the caller set it.
  // valuesSize is the byte size of the whole buffer, valuesLength its number of elements.
  return YValueGetValues(hArray, hType, attributes | yaArray, hFormat, pValues, valuesSize, valuesLength);
}

extern "C" YResult YArrayGetValuesByTypeOf(HYObject hArray, YTypeOfProc pTypeOf, YAttributes attributes,
                                           HYString hFormat, void* pValues, YSizeType valuesSize,
                                           YInt32 valuesLength) noexcept {
  // hArray is not looked at before the type function runs, so when both are bad the type
  // function's failure is the one returned.
  Y_CHECK_ARG_NULL(pTypeOf);
  return ycore::WithTypeOf(pTypeOf, [&](HYType hType) {
    return YArrayGetValues(hArray, hType, attributes, hFormat, pValues, valuesSize, valuesLength);
  });
}

// The count is checked before Bytes uses it; room for four YInt32 values is passed on as 16 bytes.
// These readers go through WithTypeOf, so each call that gets that far takes a type reference and
// releases it, unlike the typed creators.
#define Y_ARRAY_GET_VALUES_TYPED(Name, T, TypeOf)                                                              \
  extern "C" YResult YArrayGet##Name##Values(HYObject hArray, YAttributes attributes, HYString hFormat,        \
                                             T* pValues, YInt32 valuesLength) noexcept {                       \
    YResult result = CheckCount(valuesLength);                                                                 \
    if (Y_FAILED(result)) return result;                                                                       \
    return YArrayGetValuesByTypeOf(hArray, TypeOf, attributes, hFormat, pValues, Bytes(valuesLength, sizeof(T)), \
                                   valuesLength);                                                              \
  }
Y_ARRAY_TYPED(Y_ARRAY_GET_VALUES_TYPED)
#undef Y_ARRAY_GET_VALUES_TYPED

extern "C" YResult YArrayGetObjectValues(HYObject hArray, HYType hType, YAttributes attributes, HYString hFormat,
                                         HYObject* arhValues, YInt32 valuesLength) noexcept {
  // Only a handle of the wrong kind fails here. A NULL one passes on to YArrayGetValues, so a bad
  // hType or a negative count is reported ahead of it.
  if (hArray != nullptr) Y_CHECK_KIND(hArray, YValue);
  Y_CHECK(CheckObjectType(hType));
  Y_CHECK(CheckCount(valuesLength));
  return YArrayGetValues(hArray, hType, attributes, hFormat, arhValues, Bytes(valuesLength, sizeof(HYObject)),
                         valuesLength);
}

extern "C" YResult YArrayGetObjectValuesByTypeOf(HYObject hArray, YTypeOfProc pTypeOf, YAttributes attributes,
                                                 HYString hFormat, HYObject* arhValues,
                                                 YInt32 valuesLength) noexcept {
  Y_CHECK_ARG_NULL(pTypeOf);
  return ycore::WithTypeOf(pTypeOf, [&](HYType hType) {
    return YArrayGetObjectValues(hArray, hType, attributes, hFormat, arhValues, valuesLength);
  });
}

extern "C" YResult YArrayGetElement(HYObject hArray, YInt32 index, HYObject* phValue) noexcept {
  ClearOut(phValue);
  Y_CHECK_ARG_KIND(hArray, YValue);
  // The index check reads the array's length without a kind check of its own, so it must follow
  // the one above. Past it the array has at least one element, and ElementSize does not take its
  // empty case.
  Y_CHECK(CheckElementIndex(hArray, index));
  const YValue_* pArray = ValueOfUnchecked(hArray);
  // Boxes the element with the array's own type and attributes. yaArray is removed, since the
  // result is a single value and not an array of one.
  return YValueCreate(pArray->type, ElementAt(pArray, index), ElementSize(pArray), Y_TRUE,
                      pArray->attributes & ~static_cast<YAttributes>(yaArray), phValue);
}

extern "C" YResult YArrayGetValue(HYObject hArray, YInt32 index, HYType hType, YAttributes attributes,
                                  HYString hFormat, void* pValue, YSizeType valueSize) noexcept {
  Y_CHECK_ARG_KIND(hArray, YValue);
  Y_CHECK(CheckElementIndex(hArray, index));
  const YValue_* pArray = ValueOfUnchecked(hArray);
  // The target is one plain value, so the caller cannot ask for an array or a nullable result
  // here; the bits of kStdValueAttributes are dropped from the request too.
  attributes &= ~(static_cast<YAttributes>(yaArray | yaNullable) | ycore::kStdValueAttributes);
  // The cast engine reads the element where it lies in the array, with a count of 1 on both sides,
  // so no boxed value is made in between. The source loses yaArray for the same reason.
  return YCastValues(pArray->type, pArray->attributes & ~static_cast<YAttributes>(yaArray), ElementAt(pArray, index),
                     ElementSize(pArray), 1, Y_TRUE, nullptr, nullptr, nullptr, hType, attributes, pValue, valueSize,
                     1, nullptr, nullptr, nullptr, nullptr, Y_FALSE, hFormat);
}

extern "C" YResult YArrayGetValueByTypeOf(HYObject hArray, YInt32 index, YTypeOfProc pTypeOf, YAttributes attributes,
                                          HYString hFormat, void* pValue, YSizeType valueSize) noexcept {
  Y_CHECK_ARG_NULL(pTypeOf);
  return ycore::WithTypeOf(pTypeOf, [&](HYType hType) {
    return YArrayGetValue(hArray, index, hType, attributes, hFormat, pValue, valueSize);
  });
}

// The one-element counterpart of the typed readers: the buffer size is that of a single T, so
// YArrayGetInt32Value passes 4, and the index takes the place of a count.
#define Y_ARRAY_GET_VALUE_TYPED(Name, T, TypeOf)                                                               \
  extern "C" YResult YArrayGet##Name##Value(HYObject hArray, YInt32 index, YAttributes attributes,             \
                                            HYString hFormat, T* pValue) noexcept {                            \
    return YArrayGetValueByTypeOf(hArray, index, TypeOf, attributes, hFormat, pValue, sizeof(T));              \
  }
Y_ARRAY_TYPED(Y_ARRAY_GET_VALUE_TYPED)
#undef Y_ARRAY_GET_VALUE_TYPED

extern "C" YResult YArrayGetObjectValue(HYObject hArray, YInt32 index, HYType hType, YAttributes attributes,
                                        HYString hFormat, HYObject* phValue) noexcept {
  // As in YArrayGetObjectValues, a NULL array is left to the call below, so a NULL or non-object
  // hType is reported first.
  if (hArray != nullptr) Y_CHECK_KIND(hArray, YValue);
  Y_CHECK(CheckObjectType(hType));
  // The buffer is one handle wide, which fits because hType has just been shown to be an object
  // type.
  return YArrayGetValue(hArray, index, hType, attributes, hFormat, phValue, sizeof(HYObject));
}

extern "C" YResult YArrayGetObjectValueByTypeOf(HYObject hArray, YInt32 index, YTypeOfProc pTypeOf,
                                                YAttributes attributes, HYString hFormat,
                                                HYObject* phValue) noexcept {
  // Without this check a missing function would surface further down as a NULL hType, an argument
  // this function does not have.
  Y_CHECK_ARG_NULL(pTypeOf);
  return ycore::WithTypeOf(pTypeOf, [&](HYType hType) {
    return YArrayGetObjectValue(hArray, index, hType, attributes, hFormat, phValue);
  });
}
