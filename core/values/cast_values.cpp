// The value cast engine: YCastValues turns one typed run of values into
// another.  Its steps, in order: unboxing a YValue source, the argument and
// size checks, NULL sources, boxing, arrays against single values, the copy
// when nothing needs converting, date-time kinds, objects, text parsing and
// formatting, and last the primitive stage of cast_dispatch.cpp.
#include <cstring>
#include <optional>

#include "core/kit/holders.h"
#include "core/runtime/runtime_private.h"
#include "core/types/types_private.h"
#include "core/values/cast_private.h"
#include "core/values/values_private.h"

namespace {

// The scratch value of a text parse with assignment semantics lives on the
// stack up to this size.
constexpr YSizeType kScratchBytes = 32;

// A type is available while it is registered and not yet unregistered.
bool Available(HYType hType) { return hType->typeVariable != nullptr; }

// The offset is counted in bytes, so the element size given by the caller sets the stride: with
// size 8, index 3 lies 24 bytes past the start.
YUInt8* At(void* pValues, YSizeType elementSize, YInt32 index) {
  return static_cast<YUInt8*>(pValues) + elementSize * static_cast<YSizeType>(index);
}
const YUInt8* At(const void* pValues, YSizeType elementSize, YInt32 index) {
  return static_cast<const YUInt8*>(pValues) + elementSize * static_cast<YSizeType>(index);
}

// The handle is copied out bytewise, so the source bytes need no particular alignment. No
// reference is added: the result is borrowed and lasts only as long as the source element keeps
// its own.
HYObject LoadHandle(const void* pValue) {
  HYObject hObject = nullptr;
  std::memcpy(&hObject, pValue, sizeof hObject);
  return hObject;
}
// Borrowed in the same way as LoadHandle's result, so callers here do not release it.
HYString LoadString(const void* pValue) {
  HYString hString = nullptr;
  std::memcpy(&hString, pValue, sizeof hString);
  return hString;
}

// The elements a failing walk has written, disposed from the last back to
// the first and zero-filled; a failure here replaces the walk's.
YResult UndoWritten(HYType hDstType, void* arDstValues, YSizeType elementSize, YInt32 written, YResult failure) {
  // Without a DisposeValue the elements have nothing to release, so the bytes already written stay
  // and the failure passes through unchanged.
  if (hDstType->DisposeValue == nullptr) return failure;
  YResult result = failure;
  // The callers pass the index of the element that failed, which is itself left out: a failure at
  // index 3 disposes 2, 1 and 0, and a failure at index 0 disposes nothing.
  for (YInt32 i = written - 1; i >= 0; --i) {
    YUInt8* pElement = At(arDstValues, elementSize, i);
    YResult disposed = hDstType->DisposeValue(pElement, elementSize);
    // The bytes are cleared even when the disposal failed, so that whoever releases the
    // destination later does not find a stale handle there.
    std::memset(pElement, 0, elementSize);
    // The walk goes on after a failed disposal so that the remaining elements are still released.
    // With several failures the one at the lowest index is reported, being the last met.
    if (Y_FAILED(disposed)) result = disposed;
  }
  return result;
}

// A destination that receives no value: the old value disposed when
// assigning, zero bytes, and FALSE; a destination that cannot be without a
// value refuses.
YResult StoreNoValue(HYType hDstType, YAttributes dstAttributes, void* arDstValues, YSizeType dstValuesSize,
                     YBoolean* pDstHasValue, bool isSet) {
  // The refusal comes before anything is disposed or cleared, so a non-nullable destination keeps
  // its old content.
  if ((dstAttributes & yaNullable) == 0) return ycore::ReportCannotCast(u"Destination value is non-nullable");
  if (isSet && hDstType->DisposeValue != nullptr) {
    Y_CHECK(hDstType->DisposeValue(arDstValues, dstValuesSize));
  }
  // The size test keeps a NULL pointer of an empty destination away from memset, which does not
  // allow one even for zero bytes.
  if (dstValuesSize != 0) std::memset(arDstValues, 0, dstValuesSize);
  *pDstHasValue = Y_FALSE;
  return Y_OK;
}

// One handle stored into a destination element: assigned over the old one,
// or written with a new reference into an empty element.
YResult StoreObject(HYObject hObject, void* pElement, bool isSet) {
  auto* phVariable = static_cast<HYObject*>(pElement);
  // Either way the caller keeps its own reference to hObject, which is why Box still releases its
  // handle after storing it. Without isSet the old bytes are not released, so they must not own
  // anything.
  return isSet ? YObjectSetVariable(hObject, phVariable) : YObjectRefOut(hObject, phVariable);
}
YResult StoreString(HYString hString, void* pElement, bool isSet) {
  auto* phVariable = static_cast<HYString*>(pElement);
  // As with StoreObject, the caller's own reference remains and has to be dropped by the caller,
  // as FormatTexts does with each text.
  return isSet ? YStringSetVariable(hString, phVariable) : YStringClone(hString, phVariable);
}

// The text of a whole array: "[" elements joined by ", " "]".
YResult ArrayToText(HYType hSrcType, YAttributes srcAttributes, const void* arSrcValues, YSizeType elementSize,
                    YInt32 length, YGetStdValueCountProc pGetStdValueCount, YGetStdValueProc pGetStdValue,
                    void* pParam, HYString hFormat, HYString* phText) {
  YStringBuilder builder;
  // A failed initialization returns at once. From here on no path may return early, because the
  // builder has to reach its disposal below.
  Y_CHECK(YStringBuilderInitW(&builder));
  YResult result = YStringBuilderAppendCharW(&builder, u'[');
  // The condition also covers a failed append of the opening bracket. Elements 1, 2 and 3 give
  // "[1, 2, 3]", and an array of length zero gives "[]".
  for (YInt32 i = 0; i < length && Y_SUCCEEDED(result); ++i) {
    if (i > 0) {
      result = YStringBuilderAppendW(&builder, u", ", 2);
      if (Y_FAILED(result)) break;
    }
    HYString hElement = nullptr;
    result = YTypeStdValuesToString(hSrcType, srcAttributes, At(arSrcValues, elementSize, i), elementSize,
                                    pGetStdValueCount, pGetStdValue, pParam, hFormat, &hElement);
    if (Y_FAILED(result)) break;
    result = YStringBuilderAppendStringW(&builder, hElement);
    // The builder has taken the characters or failed, so the element text is released in both
    // cases before the result is looked at.
    YStringUnref(hElement);
  }
  if (Y_SUCCEEDED(result)) result = YStringBuilderAppendCharW(&builder, u']');
  if (Y_SUCCEEDED(result)) result = YStringBuilderDetachStringW(&builder, phText);
  YResult disposed = YStringBuilderDisposeW(&builder);
  // The text is already detached when the builder's disposal fails, so it is released here and the
  // caller never gets a text together with a failure. An earlier failure takes precedence over
  // that of the disposal.
  if (Y_SUCCEEDED(result) && Y_FAILED(disposed)) {
    ycore::ClearHandle(phText);
    result = disposed;
  }
  return result;
}

// The scratch value of a text parse: on the stack up to kScratchBytes, else a
// zero-filled heap block freed at scope end.  What it holds is moved out or
// disposed by its user.
class Scratch {
 public:
  YResult Make(YSizeType size) {
    // The limit is inclusive: 32 bytes still fit the stack buffer, 33 go to the heap. Both start
    // out zero-filled, so a parse finds an empty value either way.
    if (size <= kScratchBytes) {
      pData_ = stack_;
      return Y_OK;
    }
    Y_CHECK(YMemoryAllocateZeroed(size, heap_.out()));
    pData_ = heap_.get();
    return Y_OK;
  }
  void* data() const { return pData_; }

 private:
  alignas(8) YUInt8 stack_[kScratchBytes] = {};
  ycore::Block heap_;
  // NULL until Make succeeds. It may point into stack_ of this same object, so a Scratch must stay
  // where it was made: a copy would still point at the first one's buffer.
  void* pData_ = nullptr;
};

// YValueUnboxCastSource once its arguments are checked.
YResult UnboxCastSourceUnchecked(HYType* phSrcType, YAttributes* pSrcAttributes, const void** parSrcValues,
                                 YSizeType* pSrcValuesSize, YInt32* pSrcValuesLength, YBoolean* pSrcHasValue,
                                 HYType hDstType, YAttributes dstAttributes) noexcept;

}  // namespace

// ---- The engine's own small operations ---------------------------------------------

extern "C" YResult YValueUnboxCastSource(HYType* phSrcType, YAttributes* pSrcAttributes, const void** parSrcValues,
                                         YSizeType* pSrcValuesSize, YInt32* pSrcValuesLength,
                                         YBoolean* pSrcHasValue, HYType hDstType,
                                         YAttributes dstAttributes) noexcept {
  Y_CHECK_ARG_NULL(phSrcType);
  Y_CHECK_ARG_NULL(pSrcAttributes);
  Y_CHECK_ARG_NULL(parSrcValues);
  Y_CHECK_ARG_NULL(pSrcValuesSize);
  Y_CHECK_ARG_NULL(pSrcValuesLength);
  Y_CHECK_ARG_NULL(pSrcHasValue);
  Y_CHECK_ARG_NULL(hDstType);
  Y_CHECK(ycore::CheckTypeKind(hDstType));
  // The source type is read as a type where a YValue source is unboxed.
  HYType hSrcType = *phSrcType;
  // These are the conditions under which UnboxCastSourceUnchecked goes on to unbox. They have to
  // be kept in step, or a source type would be unboxed without its kind having been checked.
  if (hSrcType != nullptr && (*pSrcAttributes & yaArray) == 0 && *pSrcValuesLength == 1 &&
      hSrcType->typeCode == ytcValue) {
    Y_CHECK(ycore::CheckTypeKind(hSrcType));
  }
  return UnboxCastSourceUnchecked(phSrcType, pSrcAttributes, parSrcValues, pSrcValuesSize, pSrcValuesLength,
                                  pSrcHasValue, hDstType, dstAttributes);
}

namespace {

YResult UnboxCastSourceUnchecked(HYType* phSrcType, YAttributes* pSrcAttributes, const void** parSrcValues,
                                 YSizeType* pSrcValuesSize, YInt32* pSrcValuesLength, YBoolean* pSrcHasValue,
                                 HYType hDstType, YAttributes dstAttributes) noexcept {
  HYType hSrcType = *phSrcType;
  // A source that is not a single YValue is left exactly as it came, and that counts as success.
  // The six in-out arguments are rewritten together or not at all.
  if (hSrcType == nullptr || (*pSrcAttributes & yaArray) != 0 || *pSrcValuesLength != 1 ||
      hSrcType->typeCode != ytcValue) {
    return Y_OK;
  }
  // The size has to be checked before the next line, which reads a whole handle from the source
  // bytes.
  Y_CHECK(ycore::CheckValueSizeUnchecked(hSrcType, *parSrcValues, *pSrcValuesSize, 1));
  HYObject hValue = LoadHandle(*parSrcValues);
  if (hValue != nullptr) Y_CHECK_KIND(hValue, YValue);
  const YValue_* pValue = ycore::ValueOfUnchecked(hValue);
  // Stays false for a NULL handle, for array content and for content without a type, so none of
  // these counts as a boxed object below.
  YBoolean holdsObject = Y_FALSE;
  if (hValue != nullptr && (pValue->attributes & yaArray) == 0 && pValue->type != nullptr) {
    Y_CHECK(YTypeIsObject(pValue->type, &holdsObject));
  }
  // A single YValue or YArray destination takes the box itself. A plain object destination takes
  // the box too, unless it holds an object: a boxed integer arrives as the YValue, a boxed object
  // as that object. An array destination skips this test and gets the content.
  if ((dstAttributes & yaArray) == 0) {
    YTypeCode code = hDstType->typeCode;
    if (code == ytcValue || code == ytcArray) return Y_OK;
    if (code == ytcObject && !holdsObject) return Y_OK;
  }
  // Read before the attributes are overwritten, so that the caller's standard-value bits carry
  // over to the content's attributes.
  const YAttributes stdBits = *pSrcAttributes & ycore::kStdValueAttributes;
  // The content is lent, not copied: the pointers lead to the YValue's own data and no reference
  // is taken, so the YValue must outlive their use. A NULL handle becomes a source without a type,
  // of length one, which TakeSource deals with later.
  if (hValue != nullptr) {
    *phSrcType = pValue->type;
    *pSrcAttributes = pValue->attributes | stdBits;
    *parSrcValues = pValue->values;
    *pSrcValuesSize = pValue->size;
    *pSrcValuesLength = pValue->length;
  } else {
    *phSrcType = nullptr;
    *pSrcAttributes = stdBits;
    *parSrcValues = nullptr;
    *pSrcValuesSize = 0;
    *pSrcValuesLength = 1;
  }
  *pSrcHasValue = Y_TRUE;
  return Y_OK;
}

// Whether the cast boxes the whole source into one YValue (or YArray).
bool IsBoxingCast(YAttributes srcAttributes, HYType hDstType, YAttributes dstAttributes) noexcept {
  // An array destination is filled element by element, so even an array of YValue does not count
  // as boxing.
  if ((dstAttributes & yaArray) != 0) return false;
  // A YValue takes single values and arrays alike, a YArray only arrays. An array of three
  // integers cast to a single YValue therefore gives one box and not three.
  return hDstType->typeCode == ytcValue || (hDstType->typeCode == ytcArray && (srcAttributes & yaArray) != 0);
}

}  // namespace

// The answer rests on the destination type and the two attribute sets alone; the source type plays
// no part. It comes from the same test that Box uses.
extern "C" YResult YValueIsBoxingCast(HYType hSrcType, YAttributes srcAttributes, HYType hDstType,
                                      YAttributes dstAttributes, YBoolean* pResult) noexcept {
  (void)hSrcType;
  Y_CHECK_ARG_NULL(hDstType);
  Y_CHECK(ycore::CheckTypeKind(hDstType));
  Y_CHECK_ARG_NULL(pResult);
  *pResult = IsBoxingCast(srcAttributes, hDstType, dstAttributes) ? Y_TRUE : Y_FALSE;
  return Y_OK;
}

extern "C" YResult YValueCastNeedsConversion(HYType hSrcType, YAttributes srcAttributes, HYType hDstType,
                                             YAttributes dstAttributes, YBoolean* pResult) noexcept {
  // A source without a type is allowed. It can never equal the destination type, which is checked
  // to be there, so the answer for it is that conversion is needed.
  if (hSrcType != nullptr) Y_CHECK(ycore::CheckTypeKind(hSrcType));
  Y_CHECK_ARG_NULL(hDstType);
  Y_CHECK(ycore::CheckTypeKind(hDstType));
  Y_CHECK_ARG_NULL(pResult);
  return ycore::CastNeedsConversionUnchecked(hSrcType, srcAttributes, hDstType, dstAttributes, pResult);
}

YResult ycore::CastNeedsConversionUnchecked(HYType hSrcType, YAttributes srcAttributes, HYType hDstType,
                                            YAttributes dstAttributes, YBoolean* pResult) noexcept {
  // Both attribute sets are parameters passed by value, so normalizing them here does not change
  // the caller's.
  Y_CHECK(NormalizeValueAttributesUnchecked(hSrcType, Y_TRUE, &srcAttributes));
  Y_CHECK(NormalizeValueAttributesUnchecked(hDstType, Y_TRUE, &dstAttributes));
  if (hSrcType != hDstType) {
    *pResult = Y_TRUE;
    return Y_OK;
  }
  // A difference in these bits alone does not call for conversion. yaNullable is not among them,
  // so two sides of one type that still differ in it after normalization do need one.
  YAttributes ignored = yaSignNeutral | yaSingleValue | yaSet | yaCache;
  // For date-times the kind matters only when both sides state one. Local to unspecified is a
  // plain copy, while local to global leaves both bits in the exclusive-or below and asks for
  // conversion.
  if (hDstType->typeCode == ytcDateTime &&
      ((srcAttributes & (yaLocal | yaGlobal)) == 0 || (dstAttributes & (yaLocal | yaGlobal)) == 0)) {
    ignored |= yaLocal | yaGlobal;
  }
  *pResult = ((srcAttributes ^ dstAttributes) & ~ignored) != 0 ? Y_TRUE : Y_FALSE;
  return Y_OK;
}

// ---- The engine --------------------------------------------------------------------

namespace {

// One cast: what YCastValues was given, with the source as the steps leave
// it (a YValue's content, a NULL source's stand-in), the element sizes and
// whether the source holds a value.
struct Cast {
  // The source fields are rewritten by CheckArguments and TakeSource. The later steps receive the
  // Cast as const and rely on the final values.
  HYType hSrcType;
  YAttributes srcAttributes;
  const void* arSrcValues;
  YSizeType srcValuesSize;
  YInt32 srcValuesLength;
  YBoolean srcHasValue;
  YGetStdValueCountProc pSrcGetStdValueCount;
  YGetStdValueProc pSrcGetStdValue;
  void* pSrcStdValuesParam;
  HYType hDstType;
  YAttributes dstAttributes;
  void* arDstValues;
  YSizeType dstValuesSize;
  YInt32 dstValuesLength;
  // Required only for a nullable destination and otherwise possibly NULL, so the steps write
  // through it only once they know the destination is nullable.
  YBoolean* pDstHasValue;
  YGetStdValueCountProc pDstGetStdValueCount;
  YGetStdValueProc pDstGetStdValue;
  void* pDstStdValuesParam;
  // True when the destination already holds values that must be released or replaced, false when
  // its bytes are to be written as empty storage.
  bool assign;
  HYString hFormat;
  // The members from here on are computed by the first two steps. Those above are filled by
  // position in CastValuesUnchecked, so adding or moving one of them means changing that
  // initializer as well.
  bool dstNullable = false;
  bool srcHolds = false;
  YSizeType srcElementSize = 0;
  YSizeType dstElementSize = 0;
};

// What a step that may end the cast gives: nothing when the cast goes on to
// the next step, else the cast's result.
using StepResult = std::optional<YResult>;

// 1. A YValue source the destination does not take as it is gives its content.
// 2-7. Availability, attributes, lengths and sizes.
YResult CheckArguments(Cast* c) {
  // Unboxing comes first because it can replace the type, attributes, length and size, and the
  // checks below must judge the content instead of the box.
  Y_CHECK(UnboxCastSourceUnchecked(&c->hSrcType, &c->srcAttributes, &c->arSrcValues, &c->srcValuesSize,
                                   &c->srcValuesLength, &c->srcHasValue, c->hDstType, c->dstAttributes));
  // A source type may still be missing here, either from the caller or from an empty YValue.
  // TakeSource replaces it.
  if (c->hSrcType != nullptr && !Available(c->hSrcType)) return ycore::ReportTypeUnavailable();
  if (!Available(c->hDstType)) return ycore::ReportTypeUnavailable();
  Y_CHECK(ycore::NormalizeValueAttributesUnchecked(c->hSrcType, Y_FALSE, &c->srcAttributes));
  Y_CHECK(ycore::NormalizeValueAttributesUnchecked(c->hDstType, Y_FALSE, &c->dstAttributes));
  if ((c->srcAttributes & yaArray) == 0 && c->srcValuesLength != 1) {
    return Y_REPORT(Y_E_INVALID_ARGUMENT, u"srcAttributes does not specify yaArray and srcValuesLength is not one",
                    nullptr);
  }
  if ((c->dstAttributes & yaArray) == 0 && c->dstValuesLength != 1) {
    return Y_REPORT(Y_E_INVALID_ARGUMENT, u"srcAttributes does not specify yaArray and dstValuesLength is not one",
                    nullptr);
  }
  c->dstNullable = (c->dstAttributes & yaNullable) != 0;
  if (c->dstNullable) Y_CHECK_ARG_NULL_AS(c->pDstHasValue, pDstHasValue);
  Y_CHECK(ycore::CheckValueSizeUnchecked(c->hSrcType, c->arSrcValues, c->srcValuesSize, c->srcValuesLength));
  return ycore::CheckValueSizeUnchecked(c->hDstType, c->arDstValues, c->dstValuesSize, c->dstValuesLength);
}

// 8. A NULL source takes the destination's type and attributes.  Into an
// array destination it is one element, as into a single one: a zero word
// for handle and primitive types, refused for every other type, so that no
// source data is ever read.
// 9. Element sizes.
YResult TakeSource(Cast* c) {
  // Static because the Cast keeps a pointer to it after this function has returned.
  alignas(8) static const YUInt8 kZeroWord[sizeof(void*)] = {};
  if (c->hSrcType == nullptr) {
    // With the destination's type and attributes the source needs no conversion, so unless Box
    // takes it, the cast of a NULL ends in CopyUnconverted.
    c->hSrcType = c->hDstType;
    c->srcAttributes = c->dstAttributes;
    if (c->dstNullable) {
      c->srcHasValue = Y_FALSE;
      // One element even for an array destination: with three destination elements, MatchArrays
      // then refuses the cast for unequal lengths.
      c->srcValuesLength = 1;
      c->srcValuesSize = c->dstValuesSize;
      c->arSrcValues = nullptr;
    } else if (ycore::StoresWord(c->hDstType)) {
      c->arSrcValues = kZeroWord;
      c->srcValuesLength = 1;
      c->srcValuesSize = sizeof kZeroWord;
    } else {
      return ycore::ReportCannotCast(u"Can not cast NULL value to the specified type");
    }
  }
  // The has-value flag counts only for a nullable source; any other source always holds a value.
  // This is worked out after the NULL replacement, which changes both inputs.
  c->srcHolds = (c->srcAttributes & yaNullable) == 0 || c->srcHasValue != Y_FALSE;
  // The test for zero keeps an empty array from dividing by zero. A source of 24 bytes and length
  // 3 has elements of 8 bytes.
  c->srcElementSize = c->srcValuesLength == 0 ? 0 : c->srcValuesSize / static_cast<YSizeType>(c->srcValuesLength);
  c->dstElementSize = c->dstValuesLength == 0 ? 0 : c->dstValuesSize / static_cast<YSizeType>(c->dstValuesLength);
  return Y_OK;
}

// 10. Boxing: the whole source becomes one YValue (or YArray).
StepResult Box(const Cast& c) {
  // This step must precede MatchArrays, which would refuse an array source for a single
  // destination that is not text.
  if (!IsBoxingCast(c.srcAttributes, c.hDstType, c.dstAttributes)) return std::nullopt;
  HYObject hValue = nullptr;
  YResult result = YValueCreateEx(c.hSrcType, c.srcAttributes, c.arSrcValues, c.srcValuesSize, c.srcValuesLength,
                                  c.srcHasValue, &hValue);
  if (Y_FAILED(result)) return result;
  result = StoreObject(hValue, c.arDstValues, c.assign);
  if (hValue != nullptr) {
    YResult released = YObjectUnref(hValue);
    // A failed release is reported only when the store succeeded, so the first failure is the one
    // the caller sees.
    if (Y_SUCCEEDED(result) && Y_FAILED(released)) result = released;
  }
  return Y_FAILED(result) ? result : Y_OK;
}

// 11-13. Arrays against single values, and the lengths.
StepResult MatchArrays(const Cast& c) {
  const bool srcArray = (c.srcAttributes & yaArray) != 0;
  const bool dstArray = (c.dstAttributes & yaArray) != 0;
  if (srcArray && !dstArray) {
    if (c.hDstType->typeCode != ytcString) {
      return ycore::ReportCannotCast(u"Can not cast array value to non-array value");
    }
    // The whole text is built before the destination is touched, so a failed element leaves the
    // old string in place.
    HYString hText = nullptr;
    YResult result = ArrayToText(c.hSrcType, c.srcAttributes, c.arSrcValues, c.srcElementSize, c.srcValuesLength,
                                 c.pSrcGetStdValueCount, c.pSrcGetStdValue, c.pSrcStdValuesParam, c.hFormat, &hText);
    if (Y_FAILED(result)) return result;
    result = StoreString(hText, c.arDstValues, c.assign);
    YStringUnref(hText);
    return Y_FAILED(result) ? result : Y_OK;
  }
  if (!srcArray && dstArray) return ycore::ReportCannotCast(u"Can not cast non-array value to array value");
  // Both sides are arrays or both are single here. CheckArguments has fixed single values at
  // length one, so only arrays can differ.
  if (c.dstValuesLength != c.srcValuesLength) {
    return Y_REPORT(Y_E_INVALID_ARGUMENT, u"dstValuesLength is not equal to srcValuesLength", nullptr);
  }
  return std::nullopt;
}

// 14. Nothing to convert: the type's copy or assignment, else the bytes.
StepResult CopyUnconverted(const Cast& c) {
  YBoolean needsConversion = Y_TRUE;
  YResult result =
      ycore::CastNeedsConversionUnchecked(c.hSrcType, c.srcAttributes, c.hDstType, c.dstAttributes, &needsConversion);
  if (Y_FAILED(result)) return result;
  if (needsConversion) return std::nullopt;
  if (!c.srcHolds) {
    return StoreNoValue(c.hDstType, c.dstAttributes, c.arDstValues, c.dstValuesSize, c.pDstHasValue, c.assign);
  }
  // SetValue is chosen for a destination that holds old values, CopyValue for an empty one. Using
  // the wrong one would leak the old value or release garbage.
  YTypeCopyValueProc pCopy = c.assign ? c.hDstType->SetValue : c.hDstType->CopyValue;
  if (pCopy == nullptr) {
    // Types without a copy procedure move as one block. memmove allows source and destination to
    // overlap, and the size test keeps NULL pointers of empty arrays away from it.
    if (c.srcValuesSize != 0) std::memmove(c.arDstValues, c.arSrcValues, c.srcValuesSize);
  } else {
    for (YInt32 i = 0; i < c.srcValuesLength; ++i) {
      result = pCopy(At(c.arSrcValues, c.srcElementSize, i), c.srcElementSize, At(c.arDstValues, c.dstElementSize, i),
                     c.dstElementSize);
      if (Y_FAILED(result)) return UndoWritten(c.hDstType, c.arDstValues, c.dstElementSize, i, result);
    }
  }
  // Set only after the last element is in place, so a failed copy does not announce a value.
  if (c.dstNullable) *c.pDstHasValue = Y_TRUE;
  return Y_OK;
}

// 15. Local and universal date-times.
StepResult ConvertDateTimes(const Cast& c) {
  if (c.hSrcType->typeCode != ytcDateTime || c.hDstType->typeCode != ytcDateTime) return std::nullopt;
  // A destination with both kind bits counts as local. Local to global alone converts to universal
  // time, and global to local converts back; other pairs go on to the later steps.
  const bool toUniversal =
      (c.srcAttributes & yaLocal) != 0 && (c.dstAttributes & yaLocal) == 0 && (c.dstAttributes & yaGlobal) != 0;
  const bool toLocal =
      (c.srcAttributes & yaLocal) == 0 && (c.srcAttributes & yaGlobal) != 0 && (c.dstAttributes & yaLocal) != 0;
  if (!toUniversal && !toLocal) return std::nullopt;
  if (!c.srcHolds) {
    return StoreNoValue(c.hDstType, c.dstAttributes, c.arDstValues, c.dstValuesSize, c.pDstHasValue, c.assign);
  }
  for (YInt32 i = 0; i < c.srcValuesLength; ++i) {
    // Each value is read into a local before its result is written, so source and destination may
    // be the same elements.
    YDateTime value = 0;
    std::memcpy(&value, At(c.arSrcValues, c.srcElementSize, i), sizeof value);
    YDateTime converted = 0;
    YResult result =
        toUniversal ? YDateTimeToUniversalTime(value, &converted) : YDateTimeToLocalTime(value, &converted);
    if (Y_FAILED(result)) return result;
    std::memcpy(At(c.arDstValues, c.dstElementSize, i), &converted, sizeof converted);
  }
  if (c.dstNullable) *c.pDstHasValue = Y_TRUE;
  return Y_OK;
}

// 16. Objects along their hierarchy.  A NULL handle is the value "no
// object" of every object type and passes as it is.
StepResult CastObjects(const Cast& c) {
  if (!ycore::TypeIsObject(c.hSrcType) || !ycore::TypeIsObject(c.hDstType)) return std::nullopt;
  YBoolean related = Y_FALSE;
  YResult result = YTypeIsSubclassOf(c.hSrcType, c.hDstType, &related);
  // The types may be related in either direction, so casts to a base and to a derived type both
  // pass here. Whether a cast to a derived type holds is settled for each object below.
  if (Y_SUCCEEDED(result) && !related) result = YTypeIsSubclassOf(c.hDstType, c.hSrcType, &related);
  if (Y_FAILED(result)) return result;
  // Unrelated types are refused before any handle is read, so even a source of NULL handles fails.
  if (!related) return ycore::ReportCannotCast(u"Source and destination types do not share object hierarchy");
  for (YInt32 i = 0; i < c.srcValuesLength; ++i) {
    HYObject hObject = LoadHandle(At(c.arSrcValues, c.srcElementSize, i));
    if (hObject != nullptr) {
      YBoolean instance = Y_FALSE;
      result = YTypeIsInstance(c.hDstType, hObject, &instance);
      if (Y_SUCCEEDED(result) && !instance)
        result = ycore::ReportCannotCast(u"Source object is not of destination type");
      // If the object at index 2 is of the wrong class, the elements 1 and 0 already stored are
      // undone as well.
      if (Y_FAILED(result)) return UndoWritten(c.hDstType, c.arDstValues, c.dstElementSize, i, result);
    }
    result = StoreObject(hObject, At(c.arDstValues, c.dstElementSize, i), c.assign);
    if (Y_FAILED(result)) return UndoWritten(c.hDstType, c.arDstValues, c.dstElementSize, i, result);
  }
  return Y_OK;
}

// 17. Text parsed into values.
StepResult ParseTexts(const Cast& c) {
  if (c.hSrcType->typeCode != ytcString) return std::nullopt;
  // Empty text means "no value" only to a nullable destination. For any other it goes to the
  // parser, which accepts or refuses it.
  if (c.dstNullable && YStringIsNullOrEmpty(LoadString(c.arSrcValues))) {
    return StoreNoValue(c.hDstType, c.dstAttributes, c.arDstValues, c.dstValuesSize, c.pDstHasValue, c.assign);
  }
  // Assigning over values that own something parses into a scratch value
  // first, so that a failed parse leaves the old element untouched.
  const bool viaScratch = c.assign && c.hDstType->DisposeValue != nullptr;
  Scratch scratch;
  if (viaScratch) {
    // Sized once for one element, and the same scratch serves every element of the walk.
    YResult made = scratch.Make(c.dstElementSize);
    if (Y_FAILED(made)) return made;
  }
  for (YInt32 i = 0; i < c.srcValuesLength; ++i) {
    YUInt8* pElement = At(c.arDstValues, c.dstElementSize, i);
    void* pTarget = viaScratch ? scratch.data() : pElement;
    YResult result =
        YTypeParseStdValues(c.hDstType, c.dstAttributes, LoadString(At(c.arSrcValues, c.srcElementSize, i)), c.hFormat,
                            c.pDstGetStdValueCount, c.pDstGetStdValue, c.pDstStdValuesParam, pTarget, c.dstElementSize);
    if (Y_SUCCEEDED(result) && viaScratch) {
      result = c.hDstType->DisposeValue(pElement, c.dstElementSize);
      if (Y_SUCCEEDED(result)) {
        // The new value moves over as bytes, so ownership passes to the element without another
        // copy or reference.
        std::memcpy(pElement, pTarget, c.dstElementSize);
      } else {
        ycore::ErrorGuard guard;
        // The old value could not be released, so the freshly parsed one has no place to go and is
        // disposed. Its own result is dropped, and the first failure remains the one returned.
        c.hDstType->DisposeValue(pTarget, c.dstElementSize);
      }
      // The scratch is emptied after a move as well as after a disposal. Otherwise it would still
      // hold what the element now owns, and the next parse would start on it.
      std::memset(pTarget, 0, c.dstElementSize);
    }
    if (Y_FAILED(result)) return UndoWritten(c.hDstType, c.arDstValues, c.dstElementSize, i, result);
  }
  if (c.dstNullable) *c.pDstHasValue = Y_TRUE;
  return Y_OK;
}

// 18. Values formatted as text.
StepResult FormatTexts(const Cast& c) {
  if (c.hDstType->typeCode != ytcString) return std::nullopt;
  // A source without a value becomes the NULL string, so the destination need not be nullable as
  // it must be for StoreNoValue.
  if (!c.srcHolds) return StoreString(nullptr, c.arDstValues, c.assign);
  for (YInt32 i = 0; i < c.srcValuesLength; ++i) {
    HYString hText = nullptr;
    YResult result =
        YTypeStdValuesToString(c.hSrcType, c.srcAttributes, At(c.arSrcValues, c.srcElementSize, i), c.srcElementSize,
                               c.pSrcGetStdValueCount, c.pSrcGetStdValue, c.pSrcStdValuesParam, c.hFormat, &hText);
    if (Y_SUCCEEDED(result)) {
      result = StoreString(hText, At(c.arDstValues, c.dstElementSize, i), c.assign);
      YStringUnref(hText);
    }
    if (Y_FAILED(result)) return UndoWritten(c.hDstType, c.arDstValues, c.dstElementSize, i, result);
  }
  return Y_OK;
}

}  // namespace

extern "C" YResult YCastValues(HYType hSrcType, YAttributes srcAttributes, const void* arSrcValues,
                               YSizeType srcValuesSize, YInt32 srcValuesLength, YBoolean srcHasValue,
                               YGetStdValueCountProc pSrcGetStdValueCount, YGetStdValueProc pSrcGetStdValue,
                               void* pSrcStdValuesParam, HYType hDstType, YAttributes dstAttributes, void* arDstValues,
                               YSizeType dstValuesSize, YInt32 dstValuesLength, YBoolean* pDstHasValue,
                               YGetStdValueCountProc pDstGetStdValueCount, YGetStdValueProc pDstGetStdValue,
                               void* pDstStdValuesParam, YBoolean isSet, HYString hFormat) noexcept {
  // Only the type handles are checked here. Everything else is checked in CastValuesUnchecked, for
  // which valid handles are a precondition.
  if (hSrcType != nullptr) Y_CHECK(ycore::CheckTypeKind(hSrcType));
  Y_CHECK_ARG_NULL(hDstType);
  Y_CHECK(ycore::CheckTypeKind(hDstType));
  return ycore::CastValuesUnchecked(hSrcType, srcAttributes, arSrcValues, srcValuesSize, srcValuesLength, srcHasValue,
                                    pSrcGetStdValueCount, pSrcGetStdValue, pSrcStdValuesParam, hDstType, dstAttributes,
                                    arDstValues, dstValuesSize, dstValuesLength, pDstHasValue, pDstGetStdValueCount,
                                    pDstGetStdValue, pDstStdValuesParam, isSet, hFormat);
}

YResult ycore::CastValuesUnchecked(HYType hSrcType, YAttributes srcAttributes, const void* arSrcValues,
                                   YSizeType srcValuesSize, YInt32 srcValuesLength, YBoolean srcHasValue,
                                   YGetStdValueCountProc pSrcGetStdValueCount, YGetStdValueProc pSrcGetStdValue,
                                   void* pSrcStdValuesParam, HYType hDstType, YAttributes dstAttributes,
                                   void* arDstValues, YSizeType dstValuesSize, YInt32 dstValuesLength,
                                   YBoolean* pDstHasValue, YGetStdValueCountProc pDstGetStdValueCount,
                                   YGetStdValueProc pDstGetStdValue, void* pDstStdValuesParam, YBoolean isSet,
                                   HYString hFormat) noexcept {
  Cast c{hSrcType,           srcAttributes,      arSrcValues,          srcValuesSize,
         srcValuesLength,    srcHasValue,        pSrcGetStdValueCount, pSrcGetStdValue,
         pSrcStdValuesParam, hDstType,           dstAttributes,        arDstValues,
         dstValuesSize,      dstValuesLength,    pDstHasValue,         pDstGetStdValueCount,
         pDstGetStdValue,    pDstStdValuesParam, isSet != Y_FALSE,     hFormat};
  Y_CHECK(CheckArguments(&c));
  Y_CHECK(TakeSource(&c));
  // The first step that returns a result ends the cast, so the order decides which rule applies.
  // An integer cast to text passes five steps untouched and is finished by FormatTexts.
  if (StepResult r = Box(c)) return *r;
  if (StepResult r = MatchArrays(c)) return *r;
  // Ahead of the text steps, so that a string cast to a string with matching attributes is copied
  // and not parsed.
  if (StepResult r = CopyUnconverted(c)) return *r;
  if (StepResult r = ConvertDateTimes(c)) return *r;
  if (StepResult r = CastObjects(c)) return *r;
  if (StepResult r = ParseTexts(c)) return *r;
  // ParseTexts always finishes a string source, so only sources of other types get this far.
  if (StepResult r = FormatTexts(c)) return *r;
  // 19. Everything else by the root type codes.
  return ycore::YPrimitiveCastDispatch(c.hSrcType, c.srcAttributes, c.arSrcValues, c.srcValuesSize, c.srcValuesLength,
                                       c.srcHasValue, c.hDstType, c.dstAttributes, c.arDstValues, c.dstValuesSize,
                                       c.dstValuesLength, c.pDstHasValue);
}
