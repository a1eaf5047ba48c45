// YArrayPropertyDescriptor: one element of a YArray described as the
// property "[index]", and the GetProperties slot of YValue that hands out one
// such descriptor per element (or the properties of what a single value holds).
// Arrays are immutable and shared between threads: element writes are refused.
#include "core/module_kit.h"
#include "core/values/values_private.h"

#include "core/runtime/runtime_private.h"
#include "core/types/member_private.h"

#include <cstddef>
#include <cstring>

// Presents the elements of a YArray as properties. YValueGetProperties builds one descriptor per
// element through YArrayPropertyDescriptorCreate, and kRecord routes later reads, writes and
// resets to the slot functions here. A descriptor stores only an element type, attributes and an
// index, not the array, so the caller passes the array to each access and GetValue checks that it
// fits before it computes an address. The descriptor owns one reference to its element type, taken
// in Create and given back in Dispose.
static_assert(sizeof(YArrayPropertyDescriptorData) == 208 &&
                  offsetof(YArrayPropertyDescriptorData, elementType) == 192 &&
                  offsetof(YArrayPropertyDescriptorData, index) == 200,
              "YArrayPropertyDescriptorData layout");

namespace {

using ycore::SlotResult;
using ycore::TypeAsObject;

// A plain cast without a type check: the handle must already be a descriptor of this type.
YArrayPropertyDescriptorData* ArrayDescriptorOfUnchecked(HYObject hObject) {
  return reinterpret_cast<YArrayPropertyDescriptorData*>(hObject);
}

// Refuses NULL and anything that is not a YArray, so a YValue holding a single value fails here
// too. The callers read the component as an array only after this.
YResult CheckComponent(HYObject hComponent) {
  Y_CHECK_ARG_NULL(hComponent);
  YBoolean isArray = Y_FALSE;
  Y_CHECK(YTypeIsInstanceByTypeOf(YArrayTypeOf, hComponent, &isArray));
  if (!isArray) return Y_REPORT(Y_E_INVALID_ARGUMENT, u"The specified hComponent is not an YArray", nullptr);
  return Y_OK;
}

// Cleared wherever an element is described, because one element of an array is a single value with
// otherwise the same attributes.
constexpr YAttributes kArrayBit = yaArray;

// A descriptor fits any array with the identical element type, equal attributes apart from
// yaArray, and enough elements. With index 2, an array of length 3 fits and one of length 2 does
// not. The type is compared by handle, so a derived type does not match.
bool Matches(const YArrayPropertyDescriptorData* pDescriptor, const YValue_* pArray) {
  return pArray->type == pDescriptor->elementType &&
         (pArray->attributes & ~kArrayBit) == pDescriptor->property.descriptor.Attributes &&
         pDescriptor->index < pArray->length;
}

YResult GetComponentType(HYObject hDescriptor, HYType* phValue) {
  Y_CHECK_ARG_NULL_AS(hDescriptor, hPropertyDescriptor);
  return YArrayTypeOf(phValue);
}

YResult GetPropertyType(HYObject hDescriptor, HYType* phValue) {
  Y_CHECK_ARG_NULL_AS(hDescriptor, hPropertyDescriptor);
  Y_CHECK_ARG_NULL(phValue);
  return YObjectRefOut(TypeAsObject(ArrayDescriptorOfUnchecked(hDescriptor)->elementType),
                       reinterpret_cast<HYObject*>(phValue));
}

// Reads one element by handing its bytes to the cast engine, which converts them to hValueType. An
// array that does not fit the descriptor counts as a missing value, not as a wrong argument.
YResult GetValue(HYObject hDescriptor, HYObject hComponent, HYType hValueType, YAttributes attributes, void* pValue,
                 YSizeType valueSize, YInt32 valuesLength, YBoolean* pHasValue) {
  Y_CHECK_ARG_NULL_AS(hDescriptor, hPropertyDescriptor);
  Y_CHECK(CheckComponent(hComponent));
  const YArrayPropertyDescriptorData* pDescriptor = ArrayDescriptorOfUnchecked(hDescriptor);
  const YValue_* pArray = ycore::ValueOfUnchecked(hComponent);
  if (!Matches(pDescriptor, pArray)) {
    // No such element: the cast engine gives its result for a missing value.
    return SlotResult(YCastValues(nullptr, 0, nullptr, 0, 0, Y_FALSE, nullptr, nullptr, nullptr, hValueType,
                                  attributes, pValue, valueSize, valuesLength, pHasValue, nullptr, nullptr, nullptr,
                                  Y_FALSE, nullptr));
  }
  // Matches has to come first: it proves index < length, and Create refuses a negative index, so
  // length is at least 1 and the division is defined. Three 4-byte elements give size 12 and
  // elementSize 4, so index 2 starts at byte 8.
  const YSizeType elementSize = pArray->size / static_cast<YSizeType>(pArray->length);
  const YUInt8* pElement =
      static_cast<const YUInt8*>(pArray->values) + elementSize * static_cast<YSizeType>(pDescriptor->index);
  return SlotResult(YCastValues(pArray->type, pArray->attributes & ~kArrayBit, pElement, elementSize, 1, Y_TRUE,
                                nullptr, nullptr, nullptr, hValueType, attributes, pValue, valueSize, valuesLength,
                                pHasValue, nullptr, nullptr, nullptr, Y_FALSE, nullptr));
}

// An array never changes after creation and may be read by other threads
// meanwhile: an element write is refused, whether or not the element exists.
YResult SetValue(HYObject hDescriptor, HYObject hComponent, HYType, YAttributes, const void*, YSizeType, YInt32,
                 YBoolean) {
  Y_CHECK_ARG_NULL_AS(hDescriptor, hPropertyDescriptor);
  Y_CHECK(CheckComponent(hComponent));
  return Y_REPORT(Y_E_INVALID_OPERATION, u"The specified property can not be written", nullptr);
}

YResult CanResetValue(HYObject hDescriptor, HYObject hComponent, YBoolean* pResult) {
  Y_CHECK_ARG_NULL_AS(hDescriptor, hPropertyDescriptor);
  Y_CHECK(CheckComponent(hComponent));
  Y_CHECK_ARG_NULL_AS(pResult, pValue);
  *pResult = Y_FALSE;
  return Y_OK;
}

// Succeeds without changing anything, provided the component is a YArray; this agrees with
// CanResetValue, which answers Y_FALSE.
YResult ResetValue(HYObject hDescriptor, HYObject hComponent) {
  Y_CHECK_ARG_NULL_AS(hDescriptor, hPropertyDescriptor);
  return CheckComponent(hComponent);
}

// The field is cleared before the reference is dropped. A NULL type is accepted because Create can
// abandon an object before storing its type.
YResult Dispose(HYObject hObject) {
  YArrayPropertyDescriptorData* pDescriptor = ArrayDescriptorOfUnchecked(hObject);
  HYType hType = pDescriptor->elementType;
  pDescriptor->elementType = nullptr;
  return hType == nullptr ? Y_OK : SlotResult(YObjectUnref(TypeAsObject(hType)));
}

// Internal (not listed among the module's public types) and sealed; the
// value-changed slots are inherited.
constexpr YPropertyDescriptorTypeRecord kRecord = {
    .member = {
        .object = ycore::ObjectPart<YPropertyDescriptorTypeRecord>(YCoreModuleOf, {
            .name = u"YArrayPropertyDescriptor",
            .baseTypeOf = YPropertyDescriptorTypeOf,
            .baseInstanceSize = sizeof(YPropertyDescriptorData),
            .instanceSize = sizeof(YArrayPropertyDescriptorData),
            .kind = Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT,
            .isSealed = Y_TRUE,
            .dispose = Dispose,
        }),
        .GetComponentType = GetComponentType,
    },
    .GetPropertyType = GetPropertyType,
    .GetFormat = ycore::NoFormat,
    .GetDefaultValue = ycore::NoValue,
    .GetMinValue = ycore::NoValue,
    .GetMaxValue = ycore::NoValue,
    .GetStdValueCount = ycore::NoStdValueCount,
    .GetStdValue = ycore::NoStdValue,
    .GetValue = GetValue,
    .SetValue = SetValue,
    .CanResetValue = CanResetValue,
    .ResetValue = ResetValue,
};
using ArrayDescriptorType = ycore::TypeFunctions<&kRecord>;

}  // namespace

extern "C" YResult YArrayPropertyDescriptorTypeOf(HYType* phType) noexcept {
  return ArrayDescriptorType::TypeOf(phType);
}

// Builds a descriptor named after its index, such as "[2]" for index 2. The output handle is
// written only on success.
extern "C" YResult YArrayPropertyDescriptorCreate(HYType hType, YAttributes attributes, YInt32 index,
                                                  HYObject* phPropertyDescriptor) noexcept {
  Y_CHECK_ARG_NULL(hType);
  Y_CHECK(ycore::CheckTypeKind(hType));
  Y_CHECK_ARG_NOT_NEGATIVE(index);
  Y_CHECK_ARG_NULL(phPropertyDescriptor);
  HYObject hObject = nullptr;
  Y_CHECK(YObjectCreate(YArrayPropertyDescriptorTypeOf, &hObject));
  HYString hName = nullptr;
  YResult result = YStringFormatW(&hName, u"[{I}]", index);
  if (Y_SUCCEEDED(result)) result = YPropertyDescriptorInit(hObject, hName, hName, 0, attributes);
  YStringUnref(hName);
  if (Y_SUCCEEDED(result)) {
    // Writes the new reference straight into the field, where Dispose finds it.
    result = YObjectRefOut(TypeAsObject(hType),
                           reinterpret_cast<HYObject*>(&ArrayDescriptorOfUnchecked(hObject)->elementType));
  }
  if (Y_FAILED(result)) {
    // Gives up the half-built object; result still holds the first failure.
    YObjectUnrefKeepError(hObject);
    return result;
  }
  ArrayDescriptorOfUnchecked(hObject)->index = index;
  *phPropertyDescriptor = hObject;
  return Y_OK;
}

// Chooses by content: a NULL value goes to the default slot, an array gives one descriptor per
// element, a boxed object gives that object's properties, and any other value gives those of its
// type. An empty array succeeds with a NULL list and count 0.
extern "C" YResult YValueGetProperties(HYType hType, HYObject hValue, HYObject** parhProperties,
                                       YInt32* pPropertyCount) noexcept {
  Y_CHECK_ARG_NULL(parhProperties);
  Y_CHECK_ARG_NULL(pPropertyCount);
  if (hType != nullptr) Y_CHECK(ycore::CheckTypeKind(hType));
  if (hValue != nullptr) Y_CHECK_KIND(hValue, YValue);
  if (hValue == nullptr) return YObjectDefaultGetProperties(hType, hValue, parhProperties, pPropertyCount);
  const YValue_* pValue = ycore::ValueOfUnchecked(hValue);
  if ((pValue->attributes & yaArray) != 0) {
    const YInt32 length = pValue->length;
    HYObject* arhDescriptors = nullptr;
    if (length > 0) {
      void* pBlock = nullptr;
      // The block must start zeroed: if a later Create fails, the clean-up passes the full length,
      // and the entries not yet filled have to be NULL.
      Y_CHECK(YMemoryAllocateZeroedArray(sizeof(HYObject), length, &pBlock));
      arhDescriptors = static_cast<HYObject*>(pBlock);
    }
    for (YInt32 i = 0; i < length; ++i) {
      YResult result = YArrayPropertyDescriptorCreate(pValue->type, pValue->attributes & ~kArrayBit, i,
                                                      &arhDescriptors[i]);
      if (Y_FAILED(result)) {
        YObjectFreeArrayKeepError(arhDescriptors, length);
        return result;
      }
    }
    *parhProperties = arhDescriptors;
    *pPropertyCount = length;
    return Y_OK;
  }
  if (pValue->type == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  if (ycore::TypeIsObject(pValue->type)) {
    HYObject hObject = nullptr;
    // The stored bytes are the object's handle. It is only borrowed from the value, so nothing is
    // released here.
    std::memcpy(&hObject, pValue->values, sizeof hObject);
    return YTypeDescriptorGetObjectProperties(hObject, parhProperties, pPropertyCount);
  }
  return YTypeDescriptorGetTypeProperties(pValue->type, parhProperties, pPropertyCount);
}
