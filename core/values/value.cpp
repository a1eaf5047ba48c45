// YValue, the boxed value: its type record and dispose procedure, the
// creators (general, typed, text, object, pointer values with callbacks),
// the accessors, reading and unboxing the content and casting a value into
// another type (all through YCastValues), and the object slots: equality,
// hash, text and properties by name, array elements named "[i]".
#include "core/module_kit.h"
#include "core/kit/containment.h"
#include "core/kit/value_view.h"
#include "core/values/values_private.h"

#include "core/runtime/runtime_private.h"
#include "core/types/types_private.h"

#include <cstring>

namespace {

using ycore::ValueOfUnchecked;
using ycore::StoresWord;
using ycore::TypeAsObject;

using ycore::SlotResult;

// The handle is copied bytewise, so the address needs no particular alignment and the buffer is
// not read through a pointer of a foreign type.
HYObject LoadHandle(const void* pValue) {
  HYObject hObject = nullptr;
  std::memcpy(&hObject, pValue, sizeof hObject);
  return hObject;
}
YPointer LoadPointer(const void* pValue) {
  YPointer value = nullptr;
  std::memcpy(&value, pValue, sizeof value);
  return value;
}

// The element size is not stored but derived: 24 bytes with length 3 give 8. An empty value gives
// 0, which also avoids a division by zero.
YSizeType ElementSize(const YValue_* pValue) {
  return pValue->length == 0 ? 0 : pValue->size / static_cast<YSizeType>(pValue->length);
}
// Does no range check; callers keep index between 0 and length - 1. With 8-byte elements, index 2
// lies 16 bytes into the buffer.
const YUInt8* ElementAt(const YValue_* pValue, YInt32 index) {
  return static_cast<const YUInt8*>(pValue->values) + ElementSize(pValue) * static_cast<YSizeType>(index);
}

// The callback procedures of pointer values.
typedef YResult (*FreeProc)(YPointer value, void* pParam);
// The hash and equality procedures write their answer through a pointer and return a YResult, so a
// failing callback can be told apart from an answer.
typedef YResult (*HashProc)(YPointer value, YInt32* pHash, void* pParam);
typedef YResult (*EqualsProc)(YPointer value1, YPointer value2, YBoolean* pResult, void* pParam);

template <typename Proc>
Proc CallbackProc(HYCallback hCallback) {
  // The stored procedure has a generic type and nothing verifies the cast. A callback must have
  // been made with exactly the signature that its role expects.
  return reinterpret_cast<Proc>(YCallbackGetProc(hCallback));
}

// The objects a value of an object type holds: each stored handle.
void HeldObjects(HYObject hObject, ycore::HeldVisitor& visitor) noexcept {
  const YValue_* pValue = ValueOfUnchecked(hObject);
  // The type is NULL before CreateInstance has set it and again after disposal; such a value holds
  // nothing to report.
  if (pValue->type == nullptr || !ycore::TypeIsObject(pValue->type)) return;
  // The creators set length only once the buffer is filled, so a visit during construction sees no
  // half-written handles.
  for (YInt32 i = 0; i < pValue->length; ++i) {
    HYObject hHeld = LoadHandle(ElementAt(pValue, i));
    // A false answer from the visitor ends the whole walk, not just the current element.
    if (hHeld != nullptr && !visitor.Visit(hHeld)) return;
  }
}

// A value is known as a holder before it holds anything.
YResult ValueInstanceInit(HYObject) { return ycore::RegisterHolder(YValueTypeOf, HeldObjects); }

// YValueDisposeInstance's body: the type's dispose slot, run only on an
// instance of YValue or of a type derived from it.
YResult DisposeInstanceUnchecked(HYObject hObject) noexcept;

// The boxed value; arrays derive from it and share its instance and slots.
constexpr YObjectTypeRecord kValueRecord = ycore::ObjectRecord(YCoreModuleOf, {
    .name = u"YValue",
    .instanceSize = sizeof(YValue_),
    .typeCode = ytcValue,
    .instanceInit = ValueInstanceInit,
    .dispose = DisposeInstanceUnchecked,
    .slots = {
        .Equals = YValueEquals,
        .GetHashCode = YValueGetHashCode,
        .ToString = YValueToString,
        .GetProperties = YValueGetProperties,
        .GetPropertyValue = YValueGetPropertyValue,
        .SetPropertyValue = YValueSetPropertyValue,
        .ResetPropertyValue = YValueResetPropertyValue,
    },
});

// The values of a value made from a copy lie in the object's own block,
// right after the instance: one allocation instead of two.  The dispose
// procedure knows such a block by its address and leaves it to the object's
// Free.
constexpr YSizeType kInlineOffset = sizeof(YValue_);

void* InlineBlock(YValue_* pValue) { return reinterpret_cast<YUInt8*>(pValue) + kInlineOffset; }

// YTypeCreateInstance of the value type hType, with inlineSize bytes for the
// values after the instance when the type is made by the default creator;
// *pInline tells which was made.
YResult CreateObject(HYType hType, YSizeType inlineSize, HYObject* phObject, bool* pInline) {
  *pInline = false;
  // The inline block is possible only if the instance is exactly a YValue_, since a larger derived
  // instance would overlap it, and only with the default creator, since a custom one would be
  // bypassed. The subtraction tests that instance plus values fit YSizeType without overflowing in
  // the test itself.
  if (inlineSize == 0 || hType->instanceSize != kInlineOffset || inlineSize > Y_SIZE_TYPE_MAX - kInlineOffset ||
      ycore::ObjectRecord(hType)->slots.CreateInstance != YObjectDefaultCreateInstance) {
    // On this route *pInline stays false and the caller has to supply the values buffer itself.
    return YTypeCreateInstance(hType, phObject);
  }
  // This route does not go through YTypeCreateInstance, so it tests the availability of the type
  // on its own.
  if (hType->typeVariable == nullptr) return ycore::ReportTypeUnavailable();
  Y_CHECK(ycore::ObjectCreateInBlock(hType, inlineSize, phObject));
  *pInline = true;
  return Y_OK;
}

// A new, empty YValue or YArray (by the attributes) holding hType; with
// inlineSize, its values block (still to be filled) follows the instance.
YResult CreateInstance(HYType hType, YAttributes attributes, YSizeType size, YSizeType inlineSize,
                       YValue_** ppValue) {
  HYObject hObject = nullptr;
  bool isInline = false;
  auto create = [&](HYType hValueType) { return CreateObject(hValueType, inlineSize, &hObject, &isInline); };
  // yaArray alone decides between the two box types. The element type hType plays no part in that
  // choice and is stored in the instance afterwards.
  Y_CHECK((attributes & yaArray) != 0 ? ycore::WithFixedTypeOf<YArrayTypeOf>(create)
                                       : ycore::WithFixedTypeOf<YValueTypeOf>(create));
  if (hObject == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  YValue_* pValue = ValueOfUnchecked(hObject);
  // The value owns a reference to its element type, so the type outlives the elements;
  // DisposeInstanceUnchecked gives it back.
  YResult result = YObjectRefOut(TypeAsObject(hType), reinterpret_cast<HYObject*>(&pValue->type));
  if (Y_FAILED(result)) {
    YObjectUnrefKeepError(hObject);
    return result;
  }
  // For an object without an inline block, values stays NULL, and that is how the creators know
  // they must allocate or adopt a buffer.
  if (isInline) pValue->values = InlineBlock(pValue);
  // The size is set now but the length is left at 0. Disposal walks the elements by length, so an
  // object released before its buffer is filled disposes of no garbage.
  pValue->size = size;
  // Nullability and the standard value flags belong to the request, not to the content, so they
  // are not kept in the box.
  pValue->attributes = attributes & ~(yaNullable | ycore::kStdValueAttributes);
  *ppValue = pValue;
  return Y_OK;
}

// Values of a type that copies as its bytes: no object type, no copy
// procedure, never a boxed value.  The cast engine copies them from a source
// of the same type and attributes with one memmove, after checks that the
// creation has already made.
bool CopiesAsBytes(HYType hType) {
  return !ycore::TypeIsObject(hType) && hType->CopyValue == nullptr && hType->typeCode != ytcValue &&
         hType->typeCode != ytcArray;
}

}  // namespace

// ---- The type ---------------------------------------------------------------------------

Y_DEFINE_TYPE_FUNCTIONS(YValue, kValueRecord);

// Tells whether casting the viewed value to an array of its own element type would change nothing.
// Any failure on the way answers false, which sends the caller to the ordinary cast.
bool ycore::ViewCastsToOwnArrayUnchanged(const ValueView& view) noexcept {
  if (view.hType == nullptr) return false;
  YAttributes attributes = yaArray;
  if (Y_FAILED(NormalizeValueAttributesUnchecked(view.hType, Y_FALSE, &attributes))) return false;
  YBoolean needsConversion = Y_TRUE;
  if (Y_FAILED(CastNeedsConversionUnchecked(view.hType, view.attributes, view.hType, attributes, &needsConversion))) {
    return false;
  }
  return needsConversion == Y_FALSE;
}

// The view borrows: it takes no reference to the type and does not copy the buffer, so it is valid
// only while hValue stays alive.
ycore::ValueView ycore::ViewValueUnchecked(HYObject hValue) noexcept {
  const YValue_* pValue = ValueOfUnchecked(hValue);
  ValueView view;
  view.hType = pValue->type;
  view.attributes = pValue->attributes;
  view.pValues = pValue->values;
  view.size = pValue->size;
  view.length = pValue->length;
  return view;
}

// Everything the value holds is given back even when a step fails; the first
// failure is returned.  A failing element stops the walk over the elements.
extern "C" YResult YValueDisposeInstance(HYObject hObject) noexcept {
  Y_CHECK_ARG_KIND(hObject, YValue);
  return DisposeInstanceUnchecked(hObject);
}

namespace {

// The order matters: elements first, while the callbacks and the type that know how to free them
// are still held, then the callbacks and the type, and the buffer last.
YResult DisposeInstanceUnchecked(HYObject hObject) noexcept {
  YValue_* pValue = ValueOfUnchecked(hObject);
  YResult first = Y_OK;
  // Remembers the first failure only; later ones do not replace it, and the remaining steps still
  // run.
  auto keep = [&first](YResult result) {
    if (Y_FAILED(result) && Y_SUCCEEDED(first)) first = result;
  };
  // Remembered in a local because the callback field is cleared below, while the later choice
  // between callback and DisposeValue still depends on it.
  const bool freesElements = pValue->freeCallback != nullptr;
  if (freesElements) {
    auto pFree = CallbackProc<FreeProc>(pValue->freeCallback);
    void* pParam = YCallbackGetParam(pValue->freeCallback);
    // The count comes from the byte size, not from length: one 8-byte pointer gives 8 / 8 = 1.
    YInt32 count = static_cast<YInt32>(pValue->size / sizeof(YPointer));
    for (YInt32 i = 0; i < count; ++i) {
      YResult result = pFree(LoadPointer(static_cast<const YUInt8*>(pValue->values) + i * sizeof(YPointer)), pParam);
      if (Y_FAILED(result)) {
        keep(result);
        break;
      }
    }
    // Released only after the last call to pFree, because the procedure and pParam both came from
    // this callback.
    keep(YCallbackUnref(pValue->freeCallback));
    pValue->freeCallback = nullptr;
  }
  if (pValue->hashCallback != nullptr) keep(YCallbackUnref(pValue->hashCallback));
  pValue->hashCallback = nullptr;
  if (pValue->equalsCallback != nullptr) keep(YCallbackUnref(pValue->equalsCallback));
  pValue->equalsCallback = nullptr;
  if (pValue->type != nullptr) {
    HYType hType = pValue->type;
    // A free callback replaces the type's own disposal, so no element is freed by both. Length 0
    // means the buffer was never completed or holds nothing.
    if (!freesElements && pValue->length != 0) {
      // An unavailable type cannot dispose of its elements. The failure is recorded, and the type
      // reference and the buffer are still released.
      if (hType->typeVariable == nullptr) {
        keep(ycore::ReportTypeUnavailable());
      } else if (hType->DisposeValue != nullptr) {
        YSizeType elementSize = ElementSize(pValue);
        for (YInt32 i = 0; i < pValue->length; ++i) {
          YResult result = hType->DisposeValue(const_cast<YUInt8*>(ElementAt(pValue, i)), elementSize);
          if (Y_FAILED(result)) {
            keep(result);
            break;
          }
        }
      }
    }
    // The field is cleared before the release because that may be the last reference to the type.
    // DisposeValue belongs to the type record, so the element loop has to come before this point.
    pValue->type = nullptr;
    keep(YObjectUnref(TypeAsObject(hType)));
  }
  if (pValue->values != InlineBlock(pValue)) YMemoryFree(pValue->values);
  // Leaves an empty value behind: a second disposal or a walk by HeldObjects then finds no type,
  // no elements and no buffer.
  pValue->values = nullptr;
  pValue->size = 0;
  pValue->length = 0;
  return SlotResult(first);
}

}  // namespace

// ---- Creation -------------------------------------------------------------------------------

// With yaPromoteValue the caller's block is taken over only on success:
// then it is the value's buffer, or freed when no object is made (and the
// reference an already boxed handle held in it goes to the caller).  On
// failure the block stays the caller's.
extern "C" YResult YValueCreateEx(HYType hType, YAttributes attributes, const void* pValues, YSizeType valuesSize,
                                  YInt32 valuesLength, YBoolean hasValue, HYObject* phValue) noexcept {
  // The result is cleared before any check, so a caller that ignores the error does not go on with
  // a stale handle.
  if (phValue != nullptr) *phValue = nullptr;
  Y_CHECK_ARG_NULL(hType);
  Y_CHECK(ycore::CheckTypeKind(hType));
  return ycore::ValueCreateUnchecked(hType, attributes, pValues, valuesSize, valuesLength, hasValue, phValue);
}

// Expects a non-NULL hType that is known to be a type; YValueCreateEx checks both. The outcome is
// NULL for a missing value, the held object itself if it is already a fitting box, or a new
// object.
YResult ycore::ValueCreateUnchecked(HYType hType, YAttributes attributes, const void* pValues, YSizeType valuesSize,
                                    YInt32 valuesLength, YBoolean hasValue, HYObject* phValue) noexcept {
  if (phValue != nullptr) *phValue = nullptr;
  if (hType->typeVariable == nullptr) return ycore::ReportTypeUnavailable();
  // Read before normalization and the mask below rewrite attributes.
  const bool adopt = (attributes & yaPromoteValue) != 0;
  Y_CHECK(ycore::NormalizeValueAttributesUnchecked(hType, Y_FALSE, &attributes));
  const bool isArray = (attributes & yaArray) != 0;
  if (!isArray && valuesLength != 1) {
    return Y_REPORT(Y_E_INVALID_ARGUMENT, u"attributes does not specify yaArray and valuesLength is not one", nullptr);
  }
  attributes &= ~ycore::kStdValueAttributes;
  YResult result = Y_OK;
  // Must come before the first LoadHandle, which reads a full handle from pValues without any
  // check of its own.
  Y_CHECK(ycore::CheckValueSizeUnchecked(hType, pValues, valuesSize, valuesLength));
  Y_CHECK_ARG_NULL(phValue);
  void* pBlock = const_cast<void*>(pValues);

  if (!isArray) {
    // Two cases count as no value: a nullable request with hasValue false, and a word type whose
    // stored word is NULL. Without yaNullable, hasValue is ignored and the content is boxed as it
    // stands.
    if (((attributes & yaNullable) != 0 && !hasValue) || (StoresWord(hType) && LoadHandle(pValues) == nullptr)) {
      // This is a success, so an adopted block is consumed here even though no object will own it.
      if (adopt) YMemoryFree(pBlock);
      return Y_OK;
    }
    if (ycore::TypeIsObject(hType)) {
      HYObject hHeld = LoadHandle(pValues);
      YBoolean isValue = Y_FALSE;
      // Boxing a box is avoided: when the handle is itself a YValue and fits hType, that same
      // object becomes the result. For example, an already boxed number passed as a YObject comes
      // back unchanged.
      Y_CHECK(YTypeIsInstanceByTypeOf(YValueTypeOf, hHeld, &isValue));
      YBoolean isInstance = Y_FALSE;
      if (isValue) {
        Y_CHECK(YTypeIsInstance(hType, hHeld, &isInstance));
      }
      if (isInstance) {
        // In the copying case the caller keeps its own reference, so the result needs an
        // additional one.
        if (!adopt) return YObjectRefOut(hHeld, phValue);
        *phValue = hHeld;
        // Frees the memory alone. The reference that lay in the block has just moved to *phValue
        // and must not be released.
        YMemoryFree(pBlock);
        return Y_OK;
      }
    }
  }

  YValue_* pValue = nullptr;
  // An adopted block already is the buffer, so inline space is requested only when the content
  // will be copied.
  result = CreateInstance(hType, attributes, valuesSize, adopt ? 0 : valuesSize, &pValue);
  if (Y_FAILED(result)) return result;
  HYObject hObject = &pValue->header;
  // The attributes as CreateInstance stored them, used below for source and destination alike, so
  // that the cast sees no difference between the two.
  const YAttributes stored = pValue->attributes;
  if (adopt) {
    if (ycore::TypeIsObject(hType)) {
      // Adopted handles do not pass through the cast engine, so each one is tested against hType
      // here. NULL handles are allowed in an array.
      for (YInt32 i = 0; i < valuesLength && Y_SUCCEEDED(result); ++i) {
        HYObject hElement = LoadHandle(static_cast<const YUInt8*>(pValues) + i * sizeof(HYObject));
        if (hElement == nullptr) continue;
        YBoolean isInstance = Y_FALSE;
        result = YTypeIsInstance(hType, hElement, &isInstance);
        if (Y_SUCCEEDED(result) && !isInstance) result = Y_REPORT_CODE(Y_E_INVALID_CAST);
      }
    }
    // Assigned only after each handle passed. Had it been set earlier, releasing the object on
    // failure would free a block that still belongs to the caller.
    if (Y_SUCCEEDED(result)) pValue->values = pBlock;
  } else {
    // Allocates only when CreateObject could not place the buffer inline.
    if (valuesSize != 0 && pValue->values == nullptr) result = YMemoryAllocate(valuesSize, &pValue->values);
    if (Y_SUCCEEDED(result) && CopiesAsBytes(hType)) {
      // An empty array may come with NULL pointers, which memcpy must not be given even for zero
      // bytes.
      if (valuesSize != 0) std::memcpy(pValue->values, pValues, valuesSize);
    } else if (Y_SUCCEEDED(result)) {
      // Handles of an object type go in as YObject values, so that the
      // engine tests each one against hType.
      ycore::Ref<HYType> objectType;
      HYType hSource = hType;
      if (ycore::TypeIsObject(hType)) {
        // The reference held by objectType has to last until YCastValues returns, because hSource
        // is a plain copy of the handle.
        result = YObjectTypeOf(objectType.out());
        hSource = objectType.get();
      }
      if (Y_SUCCEEDED(result)) {
        result = YCastValues(hSource, stored, pValues, valuesSize, valuesLength, Y_TRUE, nullptr, nullptr, nullptr,
                             hType, stored, pValue->values, valuesSize, valuesLength, nullptr, nullptr, nullptr,
                             nullptr, Y_FALSE, nullptr);
      }
    }
  }
  // The length is still 0, so the release gives back the type reference and the buffer without
  // disposing of elements that may not have been written.
  if (Y_FAILED(result)) {
    YObjectUnrefKeepError(hObject);
    return result;
  }
  // Set last: from here on, disposal, equality and hashing treat the buffer as complete.
  pValue->length = valuesLength;
  *phValue = hObject;
  return Y_OK;
}

// Removes yaArray and fixes the length at 1, but lets yaPromoteValue through, so a caller can
// still hand over its block.
extern "C" YResult YValueCreate(HYType hType, const void* pValue, YSizeType valueSize, YBoolean hasValue,
                                YAttributes attributes, HYObject* phValue) noexcept {
  return YValueCreateEx(hType, attributes & ~static_cast<YAttributes>(yaArray), pValue, valueSize, 1, hasValue,
                        phValue);
}

extern "C" YResult YValueCreateByTypeOf(YTypeOfProc pTypeOf, const void* pValue, YSizeType valueSize,
                                        YBoolean hasValue, YAttributes attributes, HYObject* phValue) noexcept {
  if (phValue != nullptr) *phValue = nullptr;
  Y_CHECK_ARG_NULL(pTypeOf);
  return ycore::WithTypeOf(pTypeOf, [&](HYType hType) {
    return YValueCreate(hType, pValue, valueSize, hasValue, attributes, phValue);
  });
}

namespace {

// A typed creator: one value of its type, never an array, never adopted.
template <typename T, YTypeOfProc pTypeOf>
YResult CreateTyped(T value, YAttributes attributes, HYObject* phValue) {
  // yaPromoteValue has to go because &value below is the address of a parameter on the stack,
  // which must not become a buffer that is later freed.
  attributes &= ~(static_cast<YAttributes>(yaArray) | yaPromoteValue);
  if (phValue != nullptr) *phValue = nullptr;
  return ycore::WithFixedTypeOf<pTypeOf>([&](HYType hType) {
    return YValueCreate(hType, &value, sizeof value, Y_TRUE, attributes, phValue);
  });
}

}  // namespace

// Name picks the exported function and the type procedure, and T sets the byte count. Both must
// describe the same type: the Int32 row passes 4 bytes along with YInt32TypeOf.
#define Y_VALUE_CREATE_TYPED(Name, T)                                                              \
  extern "C" YResult YValueCreate##Name(T value, YAttributes attributes, HYObject* phValue) noexcept { \
    return CreateTyped<T, Y##Name##TypeOf>(value, attributes, phValue);                            \
  }
Y_VALUE_CREATE_TYPED(UInt8, YUInt8)          // YUInt8, 1 byte
Y_VALUE_CREATE_TYPED(Int8, YInt8)            // YInt8, 1 byte
Y_VALUE_CREATE_TYPED(UInt16, YUInt16)        // YUInt16, 2 bytes
Y_VALUE_CREATE_TYPED(Int16, YInt16)          // YInt16, 2 bytes
Y_VALUE_CREATE_TYPED(UInt32, YUInt32)        // YUInt32, 4 bytes
Y_VALUE_CREATE_TYPED(Int32, YInt32)          // YInt32, 4 bytes
Y_VALUE_CREATE_TYPED(UInt64, YUInt64)        // YUInt64, 8 bytes
Y_VALUE_CREATE_TYPED(Int64, YInt64)          // YInt64, 8 bytes
Y_VALUE_CREATE_TYPED(Single, YSingle)        // YSingle, 4 bytes
Y_VALUE_CREATE_TYPED(Double, YDouble)        // YDouble, 8 bytes
Y_VALUE_CREATE_TYPED(Boolean, YBoolean)      // YBoolean, 4 bytes
Y_VALUE_CREATE_TYPED(SizeType, YSizeType)    // YSizeType, 8 bytes
Y_VALUE_CREATE_TYPED(SSizeType, YSSizeType)  // YSSizeType, 8 bytes
Y_VALUE_CREATE_TYPED(Pointer, YPointer)      // YPointer, 8 bytes
Y_VALUE_CREATE_TYPED(Result, YResult)        // YResult, 4 bytes
Y_VALUE_CREATE_TYPED(AChar, YAChar)          // YAChar, 1 byte
Y_VALUE_CREATE_TYPED(WChar, YWChar)          // YWChar, 2 bytes
Y_VALUE_CREATE_TYPED(String, HYString)       // YString, a handle of 8 bytes
#undef Y_VALUE_CREATE_TYPED

extern "C" YResult YValueCreateStringA(const YAChar* szValue, YAttributes attributes, HYObject* phValue) noexcept {
  if (phValue != nullptr) *phValue = nullptr;
  // A NULL text is a missing value and succeeds with a NULL result; it does not turn into a boxed
  // empty string. phValue is still required.
  if (szValue == nullptr) {
    Y_CHECK_ARG_NULL(phValue);
    return Y_OK;
  }
  return ycore::WithWrappedText(szValue, [&](HYString hText) { return YValueCreateString(hText, attributes, phValue); });
}

extern "C" YResult YValueCreateStringW(const YWChar* szValue, YAttributes attributes, HYObject* phValue) noexcept {
  if (phValue != nullptr) *phValue = nullptr;
  // The same rule as for YAChar text: NULL in gives NULL out, while an empty but non-NULL text
  // goes on to YValueCreateString.
  if (szValue == nullptr) {
    Y_CHECK_ARG_NULL(phValue);
    return Y_OK;
  }
  return ycore::WithWrappedText(szValue, [&](HYString hText) { return YValueCreateString(hText, attributes, phValue); });
}

extern "C" YResult YValueCreateObject(HYType hType, HYObject hValue, YAttributes attributes,
                                      HYObject* phValue) noexcept {
  if (phValue != nullptr) *phValue = nullptr;
  Y_CHECK_ARG_NULL(hType);
  Y_CHECK(ycore::CheckTypeKind(hType));
  YBoolean isObject = Y_FALSE;
  Y_CHECK(YTypeIsObject(hType, &isObject));
  if (!isObject) return ycore::ReportInvalidArgument(u"The specified type is non-object", nullptr);
  // As in CreateTyped, the content is the address of a parameter, so it must not be adopted, and a
  // single handle is no array.
  attributes &= ~(static_cast<YAttributes>(yaArray) | yaPromoteValue);
  // A handle that is already a box fitting hType comes back with an additional reference instead
  // of being wrapped again.
  return YValueCreateEx(hType, attributes, &hValue, sizeof hValue, 1, Y_TRUE, phValue);
}

extern "C" YResult YValueCreateObjectByTypeOf(YTypeOfProc pTypeOf, HYObject hValue, YAttributes attributes,
                                              HYObject* phValue) noexcept {
  if (phValue != nullptr) *phValue = nullptr;
  Y_CHECK_ARG_NULL(pTypeOf);
  return ycore::WithTypeOf(pTypeOf,
                           [&](HYType hType) { return YValueCreateObject(hType, hValue, attributes, phValue); });
}

extern "C" YResult YValueCreatePointerEx(YPointer value, HYCallback hFree, HYCallback hGetHashCode,
                                         HYCallback hEquals, YAttributes attributes, HYObject* phValue) noexcept {
  if (phValue != nullptr) *phValue = nullptr;
  // Only the free callback is demanded here; hashing and equality have the behaviour of the
  // pointer type to fall back on.
  Y_CHECK_ARG_NULL(hFree);
  Y_CHECK_ARG_NULL(phValue);
  ycore::Ref<HYObject> object;
  // No callback is attached yet, so if the boxing fails the pointer is not freed and remains the
  // caller's concern.
  Y_CHECK(YValueCreatePointer(value, attributes, object.out()));
  // Creation may succeed with NULL when there is no value to box. Here that is an error, because
  // there would be no object to carry the callbacks.
  if (object.get() == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  // The Ref still owns the object at this point, so a failure here releases it; only full success
  // passes it to the caller.
  Y_CHECK(ycore::ValueSetCallbacks(ValueOfUnchecked(object.get()), hFree, hGetHashCode, hEquals));
  *phValue = object.release();
  return Y_OK;
}

extern "C" YResult YValueCreatePointerExProc(YPointer value, YCallbackProc pFree, void* pFreeParam,
                                             YCallbackProc pGetHashCode, void* pGetHashCodeParam,
                                             YCallbackProc pEquals, void* pEqualsParam, YAttributes attributes,
                                             HYObject* phValue) noexcept {
  if (phValue != nullptr) *phValue = nullptr;
  ycore::CallbackTriple callbacks;
  // The callbacks are built before anything is boxed, so a failure to make one leaves no value
  // behind.
  Y_CHECK(callbacks.Make(pFree, pFreeParam, pGetHashCode, pGetHashCodeParam, pEquals, pEqualsParam));
  return YValueCreatePointerEx(value, callbacks.hFree, callbacks.hHash, callbacks.hEquals, attributes, phValue);
}

extern "C" YResult YValueGetFreeCallback(HYObject hValue, HYCallback* phCallback) noexcept {
  Y_CHECK_ARG_KIND(hValue, YValue);
  Y_CHECK_ARG_NULL(phCallback);
  *phCallback = nullptr;
  HYCallback hFree = ValueOfUnchecked(hValue)->freeCallback;
  // A value without a free callback is no error: the result is NULL with success. Otherwise the
  // caller receives a clone and has to release it.
  if (hFree == nullptr) return Y_OK;
  return YCallbackClone(hFree, phCallback);
}

// ---- Accessors ------------------------------------------------------------------------------

extern "C" YResult YValueGetType(HYObject hValue, HYType* phType) noexcept {
  Y_CHECK_ARG_KIND(hValue, YValue);
  Y_CHECK_ARG_NULL_AS(phType, phValue);
  // The caller gets its own reference to the held type and must release it. This is the type of
  // the content, not YValue or YArray.
  return YObjectRefOut(TypeAsObject(ValueOfUnchecked(hValue)->type), reinterpret_cast<HYObject*>(phType));
}

extern "C" YResult YValueGetAttributes(HYObject hValue, YAttributes* pResult) noexcept {
  Y_CHECK_ARG_KIND(hValue, YValue);
  Y_CHECK_ARG_NULL(pResult);
  *pResult = ValueOfUnchecked(hValue)->attributes;
  return Y_OK;
}

// Lends out the value's own buffer. It may lie inside the object's memory block, so the caller
// must not free it or use it after the object is gone.
extern "C" YResult YValueGetPtr(HYObject hValue, void** pResult) noexcept {
  Y_CHECK_ARG_KIND(hValue, YValue);
  Y_CHECK_ARG_NULL(pResult);
  *pResult = ValueOfUnchecked(hValue)->values;
  return Y_OK;
}

// Gives the bytes of all elements together: an array of three 4-byte elements reports 12.
extern "C" YResult YValueGetSize(HYObject hValue, YSizeType* pResult) noexcept {
  Y_CHECK_ARG_KIND(hValue, YValue);
  Y_CHECK_ARG_NULL(pResult);
  *pResult = ValueOfUnchecked(hValue)->size;
  return Y_OK;
}

extern "C" YResult YValueGetTypeCode(HYObject hValue, YTypeCode* pResult) noexcept {
  Y_CHECK_ARG_KIND(hValue, YValue);
  Y_CHECK_ARG_NULL(pResult);
  // Asks the held type, so a boxed YInt32 reports the code of YInt32 rather than ytcValue.
  return YTypeGetTypeCode(ValueOfUnchecked(hValue)->type, pResult);
}

// ---- Reading the content ------------------------------------------------------------------

extern "C" YResult YValueGetValues(HYObject hValue, HYType hType, YAttributes attributes, HYString hFormat,
                                   void* pValues, YSizeType valuesSize, YInt32 valuesLength) noexcept {
  Y_CHECK_ARG_KIND(hValue, YValue);
  const YValue_* pValue = ValueOfUnchecked(hValue);
  // The call below passes neither a has-value output nor standard value procedures, so the flags
  // that would need them are removed first.
  attributes &= ~(static_cast<YAttributes>(yaNullable) | ycore::kStdValueAttributes);
  // The target type need not be the held type: the cast engine converts, applies hFormat and
  // checks the caller's buffer against size and length.
  return YCastValues(pValue->type, pValue->attributes, pValue->values, pValue->size, pValue->length, Y_TRUE, nullptr,
                     nullptr, nullptr, hType, attributes, pValues, valuesSize, valuesLength, nullptr, nullptr,
                     nullptr, nullptr, Y_FALSE, hFormat);
}

extern "C" YResult YValueGetValue(HYObject hValue, HYType hType, YAttributes attributes, HYString hFormat,
                                  void* pValue, YSizeType valueSize) noexcept {
  // Exactly one element is requested, so yaArray must not survive. yaNullable goes as well, since
  // this signature cannot report a missing value.
  attributes &= ~static_cast<YAttributes>(yaArray | yaNullable);
  return YValueGetValues(hValue, hType, attributes, hFormat, pValue, valueSize, 1);
}

extern "C" YResult YValueGetValueByTypeOf(HYObject hValue, YTypeOfProc pTypeOf, YAttributes attributes,
                                          HYString hFormat, void* pValue, YSizeType valueSize) noexcept {
  Y_CHECK_ARG_NULL(pTypeOf);
  return ycore::WithTypeOf(pTypeOf, [&](HYType hType) {
    return YValueGetValue(hValue, hType, attributes, hFormat, pValue, valueSize);
  });
}

// sizeof(T) tells the cast engine how much room pValue has, so T must match the type behind the
// Name type procedure. The held value may be of another type and is then converted.
#define Y_VALUE_GET_TYPED(Name, T)                                                                       \
  extern "C" YResult YValueGet##Name##Value(HYObject hValue, YAttributes attributes, HYString hFormat,   \
                                            T* pValue) noexcept {                                        \
    return YValueGetValueByTypeOf(hValue, Y##Name##TypeOf, attributes, hFormat, pValue, sizeof(T));      \
  }
Y_VALUE_GET_TYPED(UInt8, YUInt8)          // YUInt8, 1 byte
Y_VALUE_GET_TYPED(Int8, YInt8)            // YInt8, 1 byte
Y_VALUE_GET_TYPED(UInt16, YUInt16)        // YUInt16, 2 bytes
Y_VALUE_GET_TYPED(Int16, YInt16)          // YInt16, 2 bytes
Y_VALUE_GET_TYPED(UInt32, YUInt32)        // YUInt32, 4 bytes
Y_VALUE_GET_TYPED(Int32, YInt32)          // YInt32, 4 bytes
Y_VALUE_GET_TYPED(UInt64, YUInt64)        // YUInt64, 8 bytes
Y_VALUE_GET_TYPED(Int64, YInt64)          // YInt64, 8 bytes
Y_VALUE_GET_TYPED(Single, YSingle)        // YSingle, 4 bytes
Y_VALUE_GET_TYPED(Double, YDouble)        // YDouble, 8 bytes
Y_VALUE_GET_TYPED(Boolean, YBoolean)      // YBoolean, 4 bytes
Y_VALUE_GET_TYPED(SizeType, YSizeType)    // YSizeType, 8 bytes
Y_VALUE_GET_TYPED(SSizeType, YSSizeType)  // YSSizeType, 8 bytes
Y_VALUE_GET_TYPED(Pointer, YPointer)      // YPointer, 8 bytes
Y_VALUE_GET_TYPED(Result, YResult)        // YResult, 4 bytes
Y_VALUE_GET_TYPED(AChar, YAChar)          // YAChar, 1 byte
Y_VALUE_GET_TYPED(WChar, YWChar)          // YWChar, 2 bytes
#undef Y_VALUE_GET_TYPED

extern "C" YResult YValueGetStringValue(HYObject hValue, YAttributes attributes, HYString hFormat,
                                        HYString* phValue) noexcept {
  Y_CHECK_ARG_KIND(hValue, YValue);
  // A value that has no element type reads as the empty string instead of failing in the cast. The
  // typed getter macro has no such case, which is why text has its own function.
  if (ValueOfUnchecked(hValue)->type == nullptr) {
    Y_CHECK_ARG_NULL(phValue);
    return YStringGetEmpty(phValue);
  }
  return YValueGetValueByTypeOf(hValue, YStringTypeOf, attributes, hFormat, phValue, sizeof(HYString));
}

extern "C" YResult YValueGetObjectValue(HYObject hValue, HYType hType, YAttributes attributes, HYString hFormat,
                                        HYObject* phValue) noexcept {
  // NULL skips the kind test here and is left to the argument check in YValueGetValues, so the
  // type checks below are reported first.
  if (hValue != nullptr) Y_CHECK_KIND(hValue, YValue);
  Y_CHECK_ARG_NULL(hType);
  Y_CHECK(ycore::CheckTypeKind(hType));
  YBoolean isObject = Y_FALSE;
  Y_CHECK(YTypeIsObject(hType, &isObject));
  // The result is written through an HYObject pointer, so a target type whose values are not
  // object handles has to be refused before the cast.
  if (!isObject) return ycore::ReportInvalidArgument(u"The specified type is non-object", nullptr);
  attributes &= ~static_cast<YAttributes>(yaArray | yaNullable);
  return YValueGetValues(hValue, hType, attributes, hFormat, phValue, sizeof(HYObject), 1);
}

extern "C" YResult YValueGetObjectValueByTypeOf(HYObject hValue, YTypeOfProc pTypeOf, YAttributes attributes,
                                                HYString hFormat, HYObject* phValue) noexcept {
  Y_CHECK_ARG_NULL(pTypeOf);
  return ycore::WithTypeOf(pTypeOf, [&](HYType hType) {
    return YValueGetObjectValue(hValue, hType, attributes, hFormat, phValue);
  });
}

// ---- Unboxing into variables -----------------------------------------------------------------

extern "C" YResult YValueUnboxValues(HYObject hValue, HYType hType, YAttributes attributes, void* pValues,
                                     YSizeType valuesSize, YInt32 valuesLength, YBoolean* pHasValue) noexcept {
  // Unlike in the getters, a NULL handle is legitimate input here: it stands for a missing value
  // and is passed on to the cast engine.
  if (hValue != nullptr) Y_CHECK_KIND(hValue, YValue);
  return ycore::WithTypeOf(YValueTypeOf, [&](HYType hValueType) {
    // The source is the handle itself, described as a single YValue element, not the buffer inside
    // the box. The caller's yaNullable is kept, because pHasValue can carry the answer that there
    // was nothing to unbox.
    return YCastValues(hValueType, 0, &hValue, sizeof hValue, 1, Y_TRUE, nullptr, nullptr, nullptr, hType, attributes,
                       pValues, valuesSize, valuesLength, pHasValue, nullptr, nullptr, nullptr, Y_TRUE, nullptr);
  });
}

extern "C" YResult YValueUnboxValue(HYObject hValue, HYType hType, YAttributes attributes, void* pValue,
                                    YSizeType valueSize, YBoolean* pHasValue) noexcept {
  // Removing yaArray makes the fixed length of 1 agree with the attributes.
  return YValueUnboxValues(hValue, hType, attributes & ~static_cast<YAttributes>(yaArray), pValue, valueSize, 1,
                           pHasValue);
}

extern "C" YResult YValueUnboxValueByTypeOf(HYObject hValue, YTypeOfProc pTypeOf, YAttributes attributes,
                                            void* pValue, YSizeType valueSize, YBoolean* pHasValue) noexcept {
  Y_CHECK_ARG_NULL(pTypeOf);
  return ycore::WithTypeOf(pTypeOf, [&](HYType hType) {
    return YValueUnboxValue(hValue, hType, attributes, pValue, valueSize, pHasValue);
  });
}

// ---- Casting -------------------------------------------------------------------------------------

extern "C" YResult YValueCastEx(HYObject hValue, YGetStdValueCountProc pSrcGetStdValueCount,
                                YGetStdValueProc pSrcGetStdValue, void* pSrcStdValuesParam, HYType hType,
                                YAttributes attributes, YGetStdValueCountProc pDstGetStdValueCount,
                                YGetStdValueProc pDstGetStdValue, void* pDstStdValuesParam, HYString hFormat,
                                HYObject* phValue) noexcept {
  if (phValue != nullptr) *phValue = nullptr;
  if (hValue != nullptr) Y_CHECK_KIND(hValue, YValue);
  Y_CHECK_ARG_NULL(hType);
  Y_CHECK(ycore::CheckTypeKind(hType));
  Y_CHECK(ycore::NormalizeValueAttributesUnchecked(hType, Y_FALSE, &attributes));
  Y_CHECK_ARG_NULL(phValue);
  const bool isArray = (attributes & yaArray) != 0;
  if (hValue == nullptr) {
    // A missing source gives a NULL result where the target can express that: nullable, array or
    // word type. NULL into a plain YInt32 is an invalid cast, while with yaNullable it succeeds
    // with NULL.
    if ((attributes & (yaNullable | yaArray)) != 0 || StoresWord(hType)) return Y_OK;
    return Y_REPORT(Y_E_INVALID_CAST, u"Can not cast NULL YObject to the specified type", nullptr);
  }
  const YValue_* pSource = ValueOfUnchecked(hValue);
  // Any box already is a YValue, and an array box already is a YArray, so for these targets the
  // object itself is returned with one more reference.
  if (!isArray && (hType->typeCode == ytcValue ||
                   (hType->typeCode == ytcArray && (pSource->attributes & yaArray) != 0))) {
    return YObjectRefOut(hValue, phValue);
  }
  YBoolean needsConversion = Y_TRUE;
  YResult result = Y_OK;
  Y_CHECK(ycore::CastNeedsConversionUnchecked(pSource->type, pSource->attributes, hType, attributes, &needsConversion));
  // Sharing the object instead of copying it is possible because a value's content does not change
  // after creation.
  if (!needsConversion) return YObjectRefOut(hValue, phValue);

  const YSizeType elementSize = ycore::TypeValueSize(hType);
  // An array keeps its source's length. Casting three YInt32 to an array of YDouble gives size 8 *
  // 3 = 24.
  const YInt32 count = isArray ? pSource->length : 1;
  // Dividing the maximum tests the product without computing it, so the multiplication below
  // cannot wrap to a buffer that is too small. The zero test protects the division.
  if (elementSize != 0 && static_cast<YSizeType>(count) > Y_SIZE_TYPE_MAX / elementSize) {
    return ycore::ReportOverflow();
  }
  const YSizeType size = elementSize * static_cast<YSizeType>(count);
  YValue_* pValue = nullptr;
  result = CreateInstance(hType, attributes, size, size, &pValue);
  if (Y_FAILED(result)) return result;
  HYObject hObject = &pValue->header;
  if (size != 0 && pValue->values == nullptr) result = YMemoryAllocate(size, &pValue->values);
  // A single value of a type that is not a word may come out without value
  // (an empty text into a number): the result is then NULL.
  YAttributes dstAttributes = attributes;
  if (!isArray && !StoresWord(hType)) dstAttributes |= yaNullable;
  YBoolean hasValue = Y_TRUE;
  if (Y_SUCCEEDED(result)) {
    // Receives dstAttributes, not the attributes stored in the object, because CreateInstance has
    // removed the nullable and standard value flags that the engine needs to see.
    result = ycore::CastValuesUnchecked(pSource->type, pSource->attributes, pSource->values, pSource->size,
                                        pSource->length, Y_TRUE, pSrcGetStdValueCount, pSrcGetStdValue,
                                        pSrcStdValuesParam, hType, dstAttributes, pValue->values, size, count,
                                        &hasValue, pDstGetStdValueCount, pDstGetStdValue, pDstStdValuesParam, Y_FALSE,
                                        hFormat);
  }
  // The length is still 0, so elements that the failed cast left unfinished are not disposed of.
  if (Y_FAILED(result)) {
    YObjectUnrefKeepError(hObject);
    return result;
  }
  // Set before the decision below, so that if the object is dropped after a successful cast, its
  // disposal covers the content too.
  pValue->length = count;
  // An array or a non-word value is returned when the cast reports a value; a word type must also
  // have produced a non-NULL word.
  if (hasValue && (isArray || !StoresWord(hType) || LoadHandle(pValue->values) != nullptr)) {
    *phValue = hObject;
    return Y_OK;
  }
  // The cast worked but yielded no value: the object is dropped and *phValue keeps the NULL from
  // the start of the function.
  return SlotResult(YObjectUnref(hObject));
}

extern "C" YResult YValueCast(HYObject hValue, HYType hType, YAttributes attributes, HYString hFormat,
                              HYObject* phValue) noexcept {
  // No standard value procedures are passed here, so the flags that refer to them are removed.
  return YValueCastEx(hValue, nullptr, nullptr, nullptr, hType, attributes & ~ycore::kStdValueAttributes, nullptr,
                      nullptr, nullptr, hFormat, phValue);
}

extern "C" YResult YValueCastByTypeOf(HYObject hValue, YTypeOfProc pTypeOf, YAttributes attributes, HYString hFormat,
                                      HYObject* phValue) noexcept {
  if (phValue != nullptr) *phValue = nullptr;
  Y_CHECK_ARG_NULL(pTypeOf);
  return ycore::WithTypeOf(pTypeOf,
                           [&](HYType hType) { return YValueCast(hValue, hType, attributes, hFormat, phValue); });
}

// ---- Object slots ----------------------------------------------------------------------------------

extern "C" YResult YValueEquals(HYObject hObject, HYObject hOtherObject, YBoolean* pResult) noexcept {
  Y_CHECK_ARG_KIND(hObject, YValue);
  Y_CHECK_ARG_NULL(pResult);
  *pResult = Y_FALSE;
  if (hObject == hOtherObject) {
    *pResult = Y_TRUE;
    return Y_OK;
  }
  // Requires the same box type, so a YValue and a YArray are unequal. It also proves that the
  // other object is a value, which the unchecked access below depends on.
  if (hOtherObject == nullptr || hObject->type != hOtherObject->type) return Y_OK;
  const YValue_* pValue1 = ValueOfUnchecked(hObject);
  const YValue_* pValue2 = ValueOfUnchecked(hOtherObject);
  // No conversion takes place: a YInt32 5 and a YInt64 5 are unequal because their held types
  // differ. The XOR keeps yaArray only when exactly one side has it.
  if (pValue1->type != pValue2->type || ((pValue1->attributes ^ pValue2->attributes) & yaArray) != 0 ||
      pValue1->length != pValue2->length) {
    return Y_OK;
  }
  const YSizeType elementSize = ElementSize(pValue1);
  // Skipped for empty values, whose element size is 0 by definition, so two empty arrays of the
  // same type are equal.
  if (pValue1->length != 0 && elementSize != ElementSize(pValue2)) return Y_OK;
  for (YInt32 i = 0; i < pValue1->length; ++i) {
    const YUInt8* pElement1 = ElementAt(pValue1, i);
    const YUInt8* pElement2 = ElementAt(pValue2, i);
    YBoolean equal = Y_FALSE;
    Y_CHECK(YTypeEqualsValues(pValue1->type, pElement1, elementSize, pElement2, elementSize, &equal));
    // The callback can only turn unequal into equal, and it is asked only when both values carry
    // the same callback handle. Pointers with different callbacks are compared by the type alone.
    if (!equal && pValue1->equalsCallback != nullptr && pValue1->equalsCallback == pValue2->equalsCallback) {
      auto pEquals = CallbackProc<EqualsProc>(pValue1->equalsCallback);
      Y_CHECK(pEquals(LoadPointer(pElement1), LoadPointer(pElement2), &equal,
                      YCallbackGetParam(pValue1->equalsCallback)));
    }
    // The first differing element settles the answer; *pResult is still Y_FALSE from the start.
    if (!equal) return Y_OK;
  }
  *pResult = Y_TRUE;
  return Y_OK;
}

extern "C" YResult YValueGetHashCode(HYObject hObject, YInt32* pResult) noexcept {
  Y_CHECK_ARG_KIND(hObject, YValue);
  Y_CHECK_ARG_NULL(pResult);
  const YValue_* pValue = ValueOfUnchecked(hObject);
  const YSizeType elementSize = ElementSize(pValue);
  YUInt32 hash = 0;
  // The element hashes are combined with XOR, so order does not count: 5 and 3 give 6 either way,
  // and two equal elements cancel to 0. Equal values still get equal hashes where the element hash
  // agrees with equality, and an empty value hashes to 0.
  for (YInt32 i = 0; i < pValue->length; ++i) {
    const YUInt8* pElement = ElementAt(pValue, i);
    YInt32 elementHash = 0;
    YResult result;
    // Distinct pointers that equalsCallback calls equal are sure to hash alike only if a matching
    // hashCallback is set, so the two belong together.
    if (pValue->hashCallback != nullptr) {
      result = CallbackProc<HashProc>(pValue->hashCallback)(LoadPointer(pElement), &elementHash,
                                                            YCallbackGetParam(pValue->hashCallback));
    } else {
      result = YTypeGetValueHashCode(pValue->type, pElement, elementSize, &elementHash);
    }
    if (Y_FAILED(result)) return result;
    hash ^= static_cast<YUInt32>(elementHash);
  }
  *pResult = static_cast<YInt32>(hash);
  return Y_OK;
}

extern "C" YResult YValueToString(HYObject hValue, HYString hFormat, HYString* phValue) noexcept {
  Y_CHECK_ARG_KIND(hValue, YValue);
  // Same rule as in YValueGetStringValue: a value without an element type prints as the empty
  // string.
  if (ValueOfUnchecked(hValue)->type == nullptr) {
    Y_CHECK_ARG_NULL(phValue);
    return YStringGetEmpty(phValue);
  }
  return YValueGetValueByTypeOf(hValue, YStringTypeOf, 0, hFormat, phValue, sizeof(HYString));
}

// A name that is no valid index is not an error: the call succeeds and *pIndex stays -1. yaArray
// is not tested here, so a single value, whose length is 1, accepts "[0]".
extern "C" YResult YValueGetElementIndex(HYObject hValue, HYString hName, YInt32* pIndex) noexcept {
  Y_CHECK_ARG_NULL_AS(hValue, pValue);
  Y_CHECK_KIND(hValue, YValue);
  Y_CHECK_ARG_NULL(pIndex);
  *pIndex = -1;
  YInt32 length = 0;
  const YWChar* pName = nullptr;
  Y_CHECK(YStringGetBufferW(hName, &length, &pName));
  // Length 2 or less rejects "[]" and also keeps the accesses to the first and last character
  // inside the text.
  if (length <= 2 || pName[0] != u'[' || pName[length - 1] != u']') return Y_OK;
  YInt32 index = 0;
  YBoolean parsed = Y_FALSE;
  // Parses only what stands between the brackets: for "[12]", length 4, that is 2 characters
  // starting at pName + 1.
  Y_CHECK(YInt32TryParseCharsW(pName + 1, length - 2, nullptr, &index, &parsed));
  // Indexes run from 0 to length - 1, so "[3]" on an array of three elements leaves -1.
  if (parsed && index >= 0 && index < ValueOfUnchecked(hValue)->length) *pIndex = index;
  return Y_OK;
}

namespace {

// The slots of YObject, where names that the value does not take go.
const YObjectSlots* ObjectSlots() {
  HYType hBase = YTypeGetBaseNoRef(YValueTypeOf);
  return hBase == nullptr ? nullptr : &ycore::ObjectRecord(hBase)->slots;
}

// The index of the element hName names in an array value, or -1.
YResult ElementIndex(HYObject hValue, HYString hName, YInt32* pIndex) {
  return YValueGetElementIndex(hValue, hName, pIndex);
}

// The property or field of a value type by name, or NULL.
YResult FindMember(HYType hType, HYString hName, const YMemberInfo** ppMember, bool* pIsField) {
  *pIsField = false;
  // Properties are searched first, so a property hides a field of the same name. Fields are tried
  // only for struct types, and pIsField tells the setters which kind was found.
  YResult result = YTypeFindProperty(hType, hName, 0, Y_FALSE, ppMember);
  if (Y_FAILED(result) || *ppMember != nullptr || (hType->kind & Y_TYPE_KIND_STRUCT) == 0) return result;
  result = YTypeFindField(hType, hName, 0, Y_FALSE, ppMember);
  *pIsField = *ppMember != nullptr;
  return result;
}

}  // namespace

// The name is resolved by what the box holds: an element for an array, a property of the held
// object for an object type, or a member of the held value type. What remains unresolved goes to
// the slots of YObject.
extern "C" YResult YValueGetPropertyValue(HYType hType, HYObject hValue, HYString hName, HYType hValueType,
                                          YAttributes attributes, void* pValue, YSizeType valueSize,
                                          YInt32 valuesLength, YBoolean* pHasValue) noexcept {
  if (hType != nullptr) Y_CHECK(ycore::CheckTypeKind(hType));
  if (hValue != nullptr) Y_CHECK_KIND(hValue, YValue);
  if (hValueType != nullptr) Y_CHECK(ycore::CheckTypeKind(hValueType));
  if (hValue != nullptr) {
    const YValue_* pSource = ValueOfUnchecked(hValue);
    if ((pSource->attributes & yaArray) != 0) {
      YInt32 index = -1;
      Y_CHECK(ElementIndex(hValue, hName, &index));
      if (index >= 0) {
        // The element is passed as a single value, hence without yaArray and with length 1. When
        // the caller names no value type, the element type itself is the target.
        return SlotResult(YCastValues(pSource->type, pSource->attributes & ~static_cast<YAttributes>(yaArray),
                                      ElementAt(pSource, index), ElementSize(pSource), 1, Y_TRUE, nullptr, nullptr,
                                      nullptr, hValueType != nullptr ? hValueType : pSource->type, attributes,
                                      pValue, valueSize, valuesLength, pHasValue, nullptr, nullptr, nullptr, Y_FALSE,
                                      nullptr));
      }
    } else {
      HYType hBoxed = pSource->type;
      if (hBoxed == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
      if (ycore::TypeIsObject(hBoxed)) {
        // A boxed object answers for itself: its result is final, and an unknown name does not
        // fall back to the slots of YObject.
        return YTypeGetPropertyValue(hBoxed, LoadHandle(pSource->values), hName, hValueType, attributes, pValue,
                                     valueSize, valuesLength, pHasValue);
      }
      const YMemberInfo* pMember = nullptr;
      bool isField = false;
      Y_CHECK(FindMember(hBoxed, hName, &pMember, &isField));
      if (pMember != nullptr) {
        // Passes the address of the content inside the box, so the member is read from the buffer
        // without a copy.
        return YTypeGetPropertyValueEx(hBoxed, pMember, pSource->values, hValueType, attributes, pValue, valueSize,
                                       valuesLength, pHasValue);
      }
    }
  }
  // Reached without an instance, for an array name that is no valid index, and for a member that
  // the held value type does not have.
  const YObjectSlots* pSlots = ObjectSlots();
  if (pSlots == nullptr) return ycore::ReportNullObject();
  return pSlots->GetPropertyValue(hType, hValue, hName, hValueType, attributes, pValue, valueSize, valuesLength,
                                  pHasValue);
}

// A value never changes: writes to elements and to fields of boxed
// structures succeed and change nothing; only the properties of a boxed
// object, or of a boxed handle or primitive, are written where they live.
extern "C" YResult YValueSetPropertyValue(HYType hType, HYObject hValue, HYString hName, HYType hValueType,
                                          YAttributes attributes, const void* pValue, YSizeType valueSize,
                                          YInt32 valuesLength, YBoolean hasValue) noexcept {
  if (hType != nullptr) Y_CHECK(ycore::CheckTypeKind(hType));
  if (hValue != nullptr) Y_CHECK_KIND(hValue, YValue);
  if (hValueType != nullptr) Y_CHECK(ycore::CheckTypeKind(hValueType));
  if (hValue != nullptr) {
    const YValue_* pTarget = ValueOfUnchecked(hValue);
    if ((pTarget->attributes & yaArray) != 0) {
      YInt32 index = -1;
      Y_CHECK(ElementIndex(hValue, hName, &index));
      // Only a valid index is silently accepted. "[9]" on a shorter array counts as an ordinary
      // property name and goes to the slots of YObject.
      if (index >= 0) return Y_OK;
    } else {
      HYType hBoxed = pTarget->type;
      if (hBoxed == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
      if (ycore::TypeIsObject(hBoxed)) {
        // The write goes to the held object, which other holders may share, so they see the
        // change; the box itself still holds the same handle.
        return YTypeSetPropertyValue(hBoxed, LoadHandle(pTarget->values), hName, hValueType, attributes, pValue,
                                     valueSize, valuesLength, hasValue);
      }
      const YMemberInfo* pMember = nullptr;
      bool isField = false;
      Y_CHECK(FindMember(hBoxed, hName, &pMember, &isField));
      if (pMember != nullptr) {
        // A setter would otherwise write into the buffer of a box that may be shared by several
        // holders, as YValueCastEx returns the same object when no conversion is needed.
        if (isField || !StoresWord(hBoxed)) return Y_OK;
        return YTypeSetPropertyValueEx(hBoxed, pMember, pTarget->values, hValueType, attributes, pValue, valueSize,
                                       valuesLength, hasValue);
      }
    }
  }
  const YObjectSlots* pSlots = ObjectSlots();
  if (pSlots == nullptr) return ycore::ReportNullObject();
  return pSlots->SetPropertyValue(hType, hValue, hName, hValueType, attributes, pValue, valueSize, valuesLength,
                                  hasValue);
}

// Follows the same routes as YValueSetPropertyValue, and the two must stay in step: a name that is
// ignored when written is also ignored when reset.
extern "C" YResult YValueResetPropertyValue(HYType hType, HYObject hValue, HYString hName) noexcept {
  if (hType != nullptr) Y_CHECK(ycore::CheckTypeKind(hType));
  if (hValue != nullptr) Y_CHECK_KIND(hValue, YValue);
  if (hValue != nullptr) {
    const YValue_* pTarget = ValueOfUnchecked(hValue);
    if ((pTarget->attributes & yaArray) != 0) {
      YInt32 index = -1;
      Y_CHECK(ElementIndex(hValue, hName, &index));
      if (index >= 0) return Y_OK;
    } else {
      HYType hBoxed = pTarget->type;
      if (hBoxed == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
      // As with reading and writing, the held object decides alone, and its result is returned
      // without a fallback.
      if (ycore::TypeIsObject(hBoxed)) return YTypeResetPropertyValue(hBoxed, LoadHandle(pTarget->values), hName);
      const YMemberInfo* pMember = nullptr;
      bool isField = false;
      Y_CHECK(FindMember(hBoxed, hName, &pMember, &isField));
      if (pMember != nullptr) {
        // Nothing was changed by an earlier write to such a member, so there is nothing to restore
        // and the call simply succeeds.
        if (isField || !StoresWord(hBoxed)) return Y_OK;
        return YTypeResetPropertyValueEx(hBoxed, pMember, pTarget->values);
      }
    }
  }
  const YObjectSlots* pSlots = ObjectSlots();
  if (pSlots == nullptr) return ycore::ReportNullObject();
  // The original hType and hValue are passed on, so the base slot sees the box and not its
  // content.
  return pSlots->ResetPropertyValue(hType, hValue, hName);
}
