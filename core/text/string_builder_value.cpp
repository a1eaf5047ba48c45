// The typed appends of YStringBuilder: the default text of a value of any
// type, of a primitive value or of an object, made as a temporary YString by
// the value's own to-text function, inserted or appended through the
// builder's string insert.
#include "core/text/text_private.h"

#include "core/runtime/runtime_private.h"
#include "core/types/types_private.h"
#include "core/values.h"
#include "core/values/values_private.h"

#include <type_traits>

namespace {

// Inserts (or appends) the text in hText and releases it; a failure that made
// no text is returned as it is.
template <typename T>
YResult InsertText(YResult textResult, YStringBuilder* pStringBuilder, bool append, YInt32 index, HYString hText) {
  // The text is made before this call, so its result is tested first. On failure the builder is
  // left untouched and the maker's own result goes back to the caller, without reaching the unref
  // below.
  if (Y_FAILED(textResult)) return textResult;
  YResult result;
  // T is not deducible from the arguments, so callers name it. It picks only which form of the
  // builder's string insert runs, and the same temporary YString feeds either branch. Being
  // decided at compile time, each instantiation holds a single branch.
  if constexpr (std::is_same_v<T, YAChar>) {
    result = append ? YStringBuilderAppendStringA(pStringBuilder, hText)
                    : YStringBuilderInsertStringA(pStringBuilder, index, hText);
  } else {
    // The index is read only when inserting. Append callers pass 0 for it, and that 0 does not
    // mean the start of the text.
    result = append ? YStringBuilderAppendStringW(pStringBuilder, hText)
                    : YStringBuilderInsertStringW(pStringBuilder, index, hText);
  }
  // The result is held in a local so that the temporary is released whether or not the insert
  // succeeded. Returning straight from the branches above would leak it.
  YStringUnref(hText);
  return result;
}

// ToString is a template argument rather than a runtime one, so its signature is checked at
// compile time against V: the value, a second string, and the place for the new text. T must come
// first because callers spell out all three.
template <typename T, typename V, YResult (*ToString)(V, HYString, HYString*)>
YResult InsertValue(YStringBuilder* pStringBuilder, bool append, YInt32 index, V value) {
  HYString hText = nullptr;
  // The second argument stays null, since these operations take no further string from their
  // caller. The handle received here is owned by this function until InsertText takes over its
  // release.
  YResult result = ToString(value, nullptr, &hText);
  return InsertText<T>(result, pStringBuilder, append, index, hText);
}

// The object is only read for its text; its handle is neither released nor kept here. The single
// temporary to clean up is hText, which InsertText handles.
template <typename T>
YResult InsertObject(YStringBuilder* pStringBuilder, bool append, YInt32 index, HYObject hObject) {
  HYString hText = nullptr;
  YResult result = YObjectToString(hObject, nullptr, &hText);
  return InsertText<T>(result, pStringBuilder, append, index, hText);
}

// The shared body for values described by a type handle, reached directly from the InsertValue and
// AppendValue exports and, with a type obtained on the spot, through InsertValueOf. The caller
// keeps ownership of hType.
template <typename T>
YResult InsertTypedValue(YStringBuilder* pStringBuilder, bool append, YInt32 index, HYType hType, const void* pValue,
                         YSizeType valueSize) {
  // Only a non-null handle has its kind checked. A null type is passed on, which leaves the
  // decision to YTypeValueToString.
  if (hType != nullptr) Y_CHECK(ycore::CheckTypeKind(hType));
  HYString hText = nullptr;
  YResult result = YTypeValueToString(hType, pValue, valueSize, nullptr, &hText);
  return InsertText<T>(result, pStringBuilder, append, index, hText);
}

// The type is obtained for the one insert and released afterwards.
template <typename T>
YResult InsertValueOf(YStringBuilder* pStringBuilder, bool append, YInt32 index, YTypeOfProc pTypeOf,
                      const void* pValue, YSizeType valueSize) {
  Y_CHECK_ARG_NULL(pTypeOf);
  HYType hType = nullptr;
  // If the type cannot be obtained the function ends here, before there is anything to release.
  // From the next line on, hType is owned and must reach the unref.
  Y_CHECK(pTypeOf(&hType));
  YResult result = InsertTypedValue<T>(pStringBuilder, append, index, hType, pValue, valueSize);
  // The unref must follow the insert, which still uses the type, and it runs for failed inserts
  // too. The result was saved beforehand, so the release cannot replace it.
  YObjectUnrefKeepError(ycore::TypeAsObject(hType));
  return result;
}

}  // namespace

// The eight exports for typed values differ in two choices only: YAChar or YWChar for the A or W
// ending, and false with an index or true with 0 for insert or append.
extern "C" YResult YStringBuilderInsertValueA(YStringBuilder* pStringBuilder, YInt32 index, HYType hType,
                                              const void* pValue, YSizeType valueSize) noexcept {
  return InsertTypedValue<YAChar>(pStringBuilder, false, index, hType, pValue, valueSize);
}
extern "C" YResult YStringBuilderAppendValueA(YStringBuilder* pStringBuilder, HYType hType, const void* pValue,
                                              YSizeType valueSize) noexcept {
  return InsertTypedValue<YAChar>(pStringBuilder, true, 0, hType, pValue, valueSize);
}
extern "C" YResult YStringBuilderInsertValueW(YStringBuilder* pStringBuilder, YInt32 index, HYType hType,
                                              const void* pValue, YSizeType valueSize) noexcept {
  return InsertTypedValue<YWChar>(pStringBuilder, false, index, hType, pValue, valueSize);
}
extern "C" YResult YStringBuilderAppendValueW(YStringBuilder* pStringBuilder, HYType hType, const void* pValue,
                                              YSizeType valueSize) noexcept {
  return InsertTypedValue<YWChar>(pStringBuilder, true, 0, hType, pValue, valueSize);
}

// The ValueOf exports take a function that yields the type in place of a handle, so the caller has
// no type reference to manage.
extern "C" YResult YStringBuilderInsertValueOfA(YStringBuilder* pStringBuilder, YInt32 index, YTypeOfProc pTypeOf,
                                                const void* pValue, YSizeType valueSize) noexcept {
  return InsertValueOf<YAChar>(pStringBuilder, false, index, pTypeOf, pValue, valueSize);
}
extern "C" YResult YStringBuilderAppendValueOfA(YStringBuilder* pStringBuilder, YTypeOfProc pTypeOf,
                                                const void* pValue, YSizeType valueSize) noexcept {
  return InsertValueOf<YAChar>(pStringBuilder, true, 0, pTypeOf, pValue, valueSize);
}
extern "C" YResult YStringBuilderInsertValueOfW(YStringBuilder* pStringBuilder, YInt32 index, YTypeOfProc pTypeOf,
                                                const void* pValue, YSizeType valueSize) noexcept {
  return InsertValueOf<YWChar>(pStringBuilder, false, index, pTypeOf, pValue, valueSize);
}
extern "C" YResult YStringBuilderAppendValueOfW(YStringBuilder* pStringBuilder, YTypeOfProc pTypeOf,
                                                const void* pValue, YSizeType valueSize) noexcept {
  return InsertValueOf<YWChar>(pStringBuilder, true, 0, pTypeOf, pValue, valueSize);
}

// The object exports follow the same pattern over InsertObject, and their text comes from
// YObjectToString whatever the object's type is.
extern "C" YResult YStringBuilderInsertObjectA(YStringBuilder* pStringBuilder, YInt32 index,
                                               HYObject hObject) noexcept {
  return InsertObject<YAChar>(pStringBuilder, false, index, hObject);
}
extern "C" YResult YStringBuilderAppendObjectA(YStringBuilder* pStringBuilder, HYObject hObject) noexcept {
  return InsertObject<YAChar>(pStringBuilder, true, 0, hObject);
}
extern "C" YResult YStringBuilderInsertObjectW(YStringBuilder* pStringBuilder, YInt32 index,
                                               HYObject hObject) noexcept {
  return InsertObject<YWChar>(pStringBuilder, false, index, hObject);
}
extern "C" YResult YStringBuilderAppendObjectW(YStringBuilder* pStringBuilder, HYObject hObject) noexcept {
  return InsertObject<YWChar>(pStringBuilder, true, 0, hObject);
}

// The four operations of one value kind.
#define Y_DEFINE_TYPED_APPEND(Kind, Type)                                                                        \
  extern "C" YResult YStringBuilderInsert##Kind##A(YStringBuilder* pStringBuilder, YInt32 index,                \
                                                   Type value) noexcept {                                       \
    return InsertValue<YAChar, Type, Y##Kind##ToString>(pStringBuilder, false, index, value);                   \
  }                                                                                                             \
  extern "C" YResult YStringBuilderAppend##Kind##A(YStringBuilder* pStringBuilder, Type value) noexcept {       \
    return InsertValue<YAChar, Type, Y##Kind##ToString>(pStringBuilder, true, 0, value);                        \
  }                                                                                                             \
  extern "C" YResult YStringBuilderInsert##Kind##W(YStringBuilder* pStringBuilder, YInt32 index,                \
                                                   Type value) noexcept {                                       \
    return InsertValue<YWChar, Type, Y##Kind##ToString>(pStringBuilder, false, index, value);                   \
  }                                                                                                             \
  extern "C" YResult YStringBuilderAppend##Kind##W(YStringBuilder* pStringBuilder, Type value) noexcept {       \
    return InsertValue<YWChar, Type, Y##Kind##ToString>(pStringBuilder, true, 0, value);                        \
  }

// Each line defines four exports. This one gives YStringBuilderInsertBooleanA, AppendBooleanA,
// InsertBooleanW and AppendBooleanW, all over YBooleanToString. A new kind needs a Y<Kind>ToString
// with the signature InsertValue expects, or the line will not compile.
Y_DEFINE_TYPED_APPEND(Boolean, YBoolean)
Y_DEFINE_TYPED_APPEND(Single, YSingle)
Y_DEFINE_TYPED_APPEND(Double, YDouble)
Y_DEFINE_TYPED_APPEND(Int8, YInt8)
Y_DEFINE_TYPED_APPEND(Int16, YInt16)
Y_DEFINE_TYPED_APPEND(Int32, YInt32)
Y_DEFINE_TYPED_APPEND(Int64, YInt64)
Y_DEFINE_TYPED_APPEND(UInt8, YUInt8)
Y_DEFINE_TYPED_APPEND(UInt16, YUInt16)
Y_DEFINE_TYPED_APPEND(UInt32, YUInt32)
Y_DEFINE_TYPED_APPEND(UInt64, YUInt64)
Y_DEFINE_TYPED_APPEND(SizeType, YSizeType)
Y_DEFINE_TYPED_APPEND(SSizeType, YSSizeType)
Y_DEFINE_TYPED_APPEND(Pointer, YPointer)
Y_DEFINE_TYPED_APPEND(Result, YResult)

#undef Y_DEFINE_TYPED_APPEND
