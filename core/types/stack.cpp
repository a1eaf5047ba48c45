// YStack: a last-in-first-out block of fixed-size elements embedded by its
// owner.  It has the fields of YList and lets the list do the storage work
// (initialisation, growth, typed copies, disposal); the stack adds its own
// argument checks and messages, the top-first copy-out, and pop, which moves
// the top element's bytes out without any type operation.
#include "core/types/types_private.h"

#include "core/module_kit.h"
#include "core/runtime/runtime_private.h"

#include <cstddef>
#include <cstring>

// The stack is handed to the list functions as a YList, so the layouts match.
static_assert(sizeof(YStack) == sizeof(YList), "YStack size");
// The size check alone would let two fields of equal width trade places, so each field is pinned
// by its own offset. These checks compare offsets only, not field types: a field added or moved in
// one struct has to be added or moved in the other.
static_assert(offsetof(YStack, maxCapacity) == offsetof(YList, maxCapacity), "YStack.maxCapacity");
static_assert(offsetof(YStack, growth) == offsetof(YList, growth), "YStack.growth");
static_assert(offsetof(YStack, capacity) == offsetof(YList, capacity), "YStack.capacity");
static_assert(offsetof(YStack, count) == offsetof(YList, count), "YStack.count");
static_assert(offsetof(YStack, alignment) == offsetof(YList, alignment), "YStack.alignment");
static_assert(offsetof(YStack, elementSize) == offsetof(YList, elementSize), "YStack.elementSize");
static_assert(offsetof(YStack, elementType) == offsetof(YList, elementType), "YStack.elementType");
static_assert(offsetof(YStack, items) == offsetof(YList, items), "YStack.items");

namespace {

// The cast makes no copy: what a list function writes to count, capacity or items is at once the
// stack's own state.
YList* AsList(YStack* pStack) { return reinterpret_cast<YList*>(pStack); }
const YList* AsList(const YStack* pStack) { return reinterpret_cast<const YList*>(pStack); }

using ycore::ReportOutOfRange;
using ycore::ReportInvalidArgument;

YResult ReportTypeMismatch() {
  return ReportInvalidArgument(u"hValueType is not equal to YStack element type", u"hValueType");
}

// Index 0 is the bottom and count - 1 the top. The index is widened before the multiplication so
// that large offsets are not computed in 32 bits; with 8-byte elements, index 3 lies 24 bytes into
// items. There is no range check, so callers must pass an index below count.
YUInt8* Slot(const YStack* pStack, YInt32 index) {
  return static_cast<YUInt8*>(pStack->items) + static_cast<YSizeType>(index) * pStack->elementSize;
}

// The type, value and size tests of push and peek.
YResult CheckValueArgs(const YStack* pStack, HYType hValueType, const void* pValue, YSizeType valueSize) {
  // Types are compared by handle, so a null handle passes only when the stack's own elementType is
  // null.
  if (hValueType != pStack->elementType) return ReportTypeMismatch();
  Y_CHECK_ARG_NULL(pValue);
  if (valueSize != pStack->elementSize)
    return ycore::ReportInvalidArgument(u"valueSize is not equal to YStack element size", u"valueSize");
  return Y_OK;
}

// Copies all elements, top first, into pDst, which holds no values yet.  A
// failing copy disposes and zeroes the copies already made, newest first; a
// failing dispose ends that roll-back with its own code.
YResult CopyTopFirst(const YStack* pStack, void* pDst) {
  YSizeType size = pStack->elementSize;
  HYType hType = pStack->elementType;
  auto* pTarget = static_cast<YUInt8*>(pDst);
  // With three elements, i = 0, 1, 2 reads slots 2, 1, 0, so the output starts with the value
  // pushed last.
  for (YInt32 i = 0; i < pStack->count; ++i) {
    const YUInt8* pSource = Slot(pStack, pStack->count - 1 - i);
    YUInt8* pSlot = pTarget + static_cast<YSizeType>(i) * size;
    // Without an element type the bytes are the whole value. This path cannot fail, so it needs no
    // roll-back.
    if (hType == nullptr) {
      std::memcpy(pSlot, pSource, size);
      continue;
    }
    YResult result = YTypeCopyValue(hType, pSource, size, pSlot, size);
    if (Y_SUCCEEDED(result)) continue;
    // Slot i, whose copy failed, is not touched; the roll-back starts one below it. A failure at i
    // = 2 disposes copies 1 and 0, and a failure at i = 0 has nothing to undo.
    for (YInt32 j = i - 1; j >= 0; --j) {
      YUInt8* pCopy = pTarget + static_cast<YSizeType>(j) * size;
      if (ycore::TypeHasDisposeValue(hType)) {
        Y_CHECK(YTypeDisposeValue(hType, pCopy, size));
      }
      // Zeroing also happens for types with nothing to dispose, so no stale copy is left in the
      // caller's buffer.
      std::memset(pCopy, 0, size);
    }
    return result;
  }
  return Y_OK;
}

}  // namespace

extern "C" {

// ---- Initialisation and disposal ----------------------------------------------

YResult YStackInitEx(YStack* pStack, YSizeType elementSize, HYType hElementType, YInt32 capacity,
                     YInt32 maxCapacity, YInt32 growth, YSizeType alignment) noexcept {
  Y_CHECK_ARG_NULL(pStack);
  return YListInitEx(AsList(pStack), elementSize, hElementType, capacity, maxCapacity, growth, alignment);
}

// The growth passed here is not zero, which matters below: a growth of zero is what makes the
// capacity functions refuse to resize.
YResult YStackInitCapacity(YStack* pStack, YSizeType elementSize, HYType hElementType, YInt32 capacity) noexcept {
  return YStackInitEx(pStack, elementSize, hElementType, capacity, Y_INT32_MAX, -1, 0);
}

YResult YStackInit(YStack* pStack, YSizeType elementSize, HYType hElementType) noexcept {
  return YStackInitCapacity(pStack, elementSize, hElementType, 0);
}

YResult YStackDispose(YStack* pStack) noexcept {
  Y_CHECK_ARG_NULL(pStack);
  return YListDispose(AsList(pStack));
}

// ---- Capacity and count -------------------------------------------------------

YResult YStackGetCapacity(const YStack* pStack, YInt32* pValue) noexcept {
  Y_CHECK_ARG_NULL(pStack);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = pStack->capacity;
  return Y_OK;
}

YResult YStackSetCapacity(YStack* pStack, YInt32 value) noexcept {
  Y_CHECK_ARG_NULL(pStack);
  Y_CHECK_ARG_NOT_NEGATIVE(value);
  // The capacity may not drop below the live elements; nothing is cut off to make it fit.
  if (value < pStack->count) return ReportOutOfRange(u"value is less than YStack count", u"value");
  if (value > pStack->maxCapacity) return ReportOutOfRange(u"value is greater than YStack max capacity", u"value");
  // This comes before the growth test, so a stack of fixed size accepts its present capacity. With
  // growth 0, count 3 and capacity 4, a value of 2 is out of range, 4 succeeds and 5 is not
  // supported.
  if (value == pStack->capacity) return Y_OK;
  if (pStack->growth == 0) return Y_REPORT(Y_E_NOT_SUPPORTED, u"YStack is not resizable", nullptr);
  return YListSetCapacity(AsList(pStack), value);
}

YResult YStackEnsureCapacity(YStack* pStack, YInt32 value) noexcept {
  Y_CHECK_ARG_NULL(pStack);
  Y_CHECK_ARG_NOT_NEGATIVE(value);
  // The capacity is never reduced here, and a stack that cannot grow still succeeds while it has
  // the room.
  if (value <= pStack->capacity) return Y_OK;
  if (pStack->growth == 0) return Y_REPORT(Y_E_NOT_SUPPORTED, u"YStack is not growable", nullptr);
  YResult result = YListEnsureCapacity(AsList(pStack), value);
  // With the arguments checked, the only range failure left is a growth step
  // beyond the maximum capacity; it is reported in the stack's words.
  if (result == Y_E_ARGUMENT_OUT_OF_RANGE) {
    return ReportOutOfRange(u"value is greater than YStack max capacity", u"value");
  }
  return result;
}

YResult YStackEnsureRoom(YStack* pStack, YInt32 count) noexcept {
  Y_CHECK_ARG_NULL(pStack);
  Y_CHECK_ARG_NOT_NEGATIVE(count);
  // The sum is taken in 64 bits because two valid counts can exceed the 32-bit range:
  // 2,000,000,000 + 500,000,000 gives 2,500,000,000, above 2,147,483,647, and is reported as
  // overflow. Past that test the cast back loses nothing.
  YInt64 needed = static_cast<YInt64>(pStack->count) + count;
  if (needed > Y_INT32_MAX) return ycore::ReportOverflow();
  return YStackEnsureCapacity(pStack, static_cast<YInt32>(needed));
}

YResult YStackGetCount(const YStack* pStack, YInt32* pValue) noexcept {
  Y_CHECK_ARG_NULL(pStack);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = pStack->count;
  return Y_OK;
}

// ---- Push, peek and pop ---------------------------------------------------------

YResult YStackPush(YStack* pStack, HYType hValueType, const void* pValue, YSizeType valueSize) noexcept {
  Y_CHECK_ARG_NULL(pStack);
  // The value is checked before the stack grows, so a rejected push leaves the capacity as it was.
  Y_CHECK(CheckValueArgs(pStack, hValueType, pValue, valueSize));
  // Without this test, count + 1 on the next line would overflow a signed integer.
  if (pStack->count == Y_INT32_MAX) return ycore::ReportOverflow();
  // Growing here, ahead of the list's own add, lets a full or fixed stack fail with the stack's
  // messages.
  Y_CHECK(YStackEnsureCapacity(pStack, pStack->count + 1));
  return YListAdd(AsList(pStack), hValueType, pValue, valueSize);
}

YResult YStackPeekPtr(YStack* pStack, YSizeType elementSize, HYType hValueType, void** ppValue) noexcept {
  Y_CHECK_ARG_NULL(pStack);
  if (pStack->count == 0) return ycore::ReportInvalidOperation(u"YStack is empty");
  // The caller identifies the element by size, by type or by both. Neither is an error; a size
  // with a null type is checked by size alone, even on a typed stack; a type with size 0 is
  // checked by type alone; when both are given, both must match.
  if (elementSize == 0 || hValueType != nullptr) {
    if (hValueType == nullptr) return ReportOutOfRange(u"elementSize is zero", u"elementSize");
    if (hValueType != pStack->elementType) return ReportTypeMismatch();
  }
  if (elementSize != 0 && elementSize != pStack->elementSize) {
    return ReportInvalidArgument(u"elementSize is not equal to YStack element size", u"elementSize");
  }
  // The result is the address of the top slot itself, not a copy, so the stack still owns the
  // value and a later pop or push may reuse that slot.
  Y_CHECK_ARG_NULL(ppValue);
  *ppValue = Slot(pStack, pStack->count - 1);
  return Y_OK;
}

YResult YStackPeek(const YStack* pStack, HYType hValueType, void* pValue, YSizeType valueSize) noexcept {
  Y_CHECK_ARG_NULL(pStack);
  if (pStack->count == 0) return ycore::ReportInvalidOperation(u"YStack is empty");
  Y_CHECK(CheckValueArgs(pStack, hValueType, pValue, valueSize));
  // The empty test above keeps this index at 0 or more. Unlike pop, the read goes through the list
  // with the element type, and the element stays on the stack.
  return YListGet(AsList(pStack), pStack->count - 1, hValueType, pValue, valueSize);
}

YResult YStackPop(YStack* pStack, HYType hValueType, void* pValue, YSizeType valueSize) noexcept {
  Y_CHECK_ARG_NULL(pStack);
  if (pStack->count == 0) return ycore::ReportInvalidOperation(u"YStack is empty");
  // The type must match even when the caller passes no buffer for the value.
  if (hValueType != pStack->elementType) return ReportTypeMismatch();
  if (pValue != nullptr) {
    if (valueSize != pStack->elementSize)
      return ycore::ReportInvalidArgument(u"valueSize is not equal to YStack element size", u"valueSize");
    // The bytes overwrite pValue without disposing what was there, so the destination must not
    // hold a value that still needs disposal.
    std::memcpy(pValue, Slot(pStack, pStack->count - 1), pStack->elementSize);
  } else {
    // pValue is null on this branch, so the outcome rests on valueSize alone. A failure returns
    // before count is lowered, and the element stays.
    Y_CHECK_ARG_NULL_UNLESS_EMPTY(pValue, valueSize);
  }
  // The caller now owns what the element held; the slot is left as bytes.
  pStack->count -= 1;
  return Y_OK;
}

// ---- Search, clearing and copying out ----------------------------------------------

YResult YStackContains(const YStack* pStack, HYType hValueType, const void* pValue, YSizeType valueSize,
                       YBoolean* pResult) noexcept {
  Y_CHECK_ARG_NULL(pStack);
  Y_CHECK_ARG_NULL(pValue);
  Y_CHECK_ARG_NULL(pResult);
  // A wrong type or size is an error rather than a false result, even when the stack is empty.
  if (hValueType != pStack->elementType) return ReportTypeMismatch();
  if (valueSize != pStack->elementSize)
    return ycore::ReportInvalidArgument(u"valueSize is not equal to YStack element size", u"valueSize");
  return YListContains(AsList(pStack), hValueType, pValue, valueSize, pResult);
}

YResult YStackClear(YStack* pStack) noexcept {
  Y_CHECK_ARG_NULL(pStack);
  return YListClear(AsList(pStack));
}

YResult YStackCopyTo(const YStack* pStack, HYType hValueType, void* pValues, YSizeType valuesSize,
                     YInt32 valuesLength) noexcept {
  Y_CHECK_ARG_NULL(pStack);
  Y_CHECK_ARG_NULL_UNLESS_EMPTY(pValues, valuesSize);
  Y_CHECK_ARG_NOT_NEGATIVE(valuesLength);
  // An empty stack returns before the type and size tests, so a mismatched type is not reported
  // here. Success is the number of elements, so callers must test with Y_FAILED or Y_SUCCEEDED,
  // not compare with Y_OK.
  if (pStack->count == 0) return 0;
  if (hValueType != pStack->elementType) return ReportTypeMismatch();
  // Dividing the limit instead of multiplying the operands finds the overflow before the product
  // below is formed.
  if (valuesLength > 0 && static_cast<YSizeType>(valuesLength) > Y_SIZE_TYPE_MAX / pStack->elementSize) {
    return ycore::ReportOverflow();
  }
  // A null buffer turns the call into a query for the length needed; nothing is copied.
  if (pValues == nullptr) return pStack->count;
  // The size must match valuesLength exactly, though valuesLength may exceed count. With 3
  // elements of 8 bytes and a length of 5, valuesSize must be 40; 24 bytes are written and the
  // last two slots are left alone.
  if (valuesSize != pStack->elementSize * static_cast<YSizeType>(valuesLength)) {
    return ReportInvalidArgument(u"valuesSize is not equal to YStack element size times valuesLength", nullptr);
  }
  if (valuesLength < pStack->count) return ReportInvalidArgument(u"valuesLength is insufficient", u"valuesLength");
  Y_CHECK(CopyTopFirst(pStack, pValues));
  return pStack->count;
}

YResult YStackToArray(const YStack* pStack, YSizeType elementSize, HYType hValueType, void** ppValues,
                      YInt32* pValuesLength) noexcept {
  Y_CHECK_ARG_NULL(pStack);
  if (elementSize == 0 && hValueType == nullptr) return ReportOutOfRange(u"elementSize is zero", u"elementSize");
  // Type and size are compared only when there are elements, so an empty stack accepts a mismatch
  // as long as one of the two was given.
  if (pStack->count != 0) {
    if (hValueType != nullptr && hValueType != pStack->elementType) return ReportTypeMismatch();
    if (elementSize != 0 && elementSize != pStack->elementSize) {
      return ReportInvalidArgument(u"elementSize is not equal to YStack element size", u"elementSize");
    }
  }
  Y_CHECK_ARG_NULL(ppValues);
  Y_CHECK_ARG_NULL(pValuesLength);
  if (pStack->count == 0) {
    *ppValues = nullptr;
    *pValuesLength = 0;
    return Y_OK;
  }
  // count × elementSize is the size of the live part of the items block.
  YSizeType size = static_cast<YSizeType>(pStack->count) * pStack->elementSize;
  void* pBlock = nullptr;
  // The block need not be zeroed, because the copy treats its target as holding no values.
  Y_CHECK(YMemoryAllocate(size, &pBlock));
  // The stack's own type is passed, not hValueType, which may be null when the caller gave only a
  // size and would then fail the type test of a typed stack.
  YResult result = YStackCopyTo(pStack, pStack->elementType, pBlock, size, pStack->count);
  if (Y_FAILED(result)) {
    // A failed copy has already run its own roll-back, so only the block is released here. The
    // outputs have not been written yet.
    YMemoryFree(pBlock);
    return result;
  }
  *ppValues = pBlock;
  *pValuesLength = pStack->count;
  // Unlike YStackCopyTo, success is Y_OK and the count goes out through pValuesLength. The caller
  // now owns the block and the copied values in it.
  return Y_OK;
}

// ---- Forms naming the type by its type function ------------------------------------

YResult YStackInitExByTypeOf(YStack* pStack, YSizeType elementSize, YTypeOfProc pTypeOf, YInt32 capacity,
                             YInt32 maxCapacity, YInt32 growth, YSizeType alignment) noexcept {
  // The lambda captures the arguments by reference, so it must run before this call returns; the
  // same holds for the forms below.
  return ycore::WithTypeOf(pTypeOf, [&](HYType hType) {
    return YStackInitEx(pStack, elementSize, hType, capacity, maxCapacity, growth, alignment);
  });
}

YResult YStackInitCapacityByTypeOf(YStack* pStack, YSizeType elementSize, YTypeOfProc pTypeOf,
                                   YInt32 capacity) noexcept {
  return ycore::WithTypeOf(pTypeOf, [&](HYType hType) { return YStackInitCapacity(pStack, elementSize, hType, capacity); });
}

YResult YStackInitByTypeOf(YStack* pStack, YSizeType elementSize, YTypeOfProc pTypeOf) noexcept {
  return ycore::WithTypeOf(pTypeOf, [&](HYType hType) { return YStackInit(pStack, elementSize, hType); });
}

YResult YStackPushByTypeOf(YStack* pStack, YTypeOfProc pTypeOf, const void* pValue, YSizeType valueSize) noexcept {
  return ycore::WithTypeOf(pTypeOf, [&](HYType hType) { return YStackPush(pStack, hType, pValue, valueSize); });
}

YResult YStackPeekPtrByTypeOf(YStack* pStack, YSizeType elementSize, YTypeOfProc pTypeOf, void** ppValue) noexcept {
  return ycore::WithTypeOf(pTypeOf, [&](HYType hType) { return YStackPeekPtr(pStack, elementSize, hType, ppValue); });
}

YResult YStackPeekByTypeOf(const YStack* pStack, YTypeOfProc pTypeOf, void* pValue, YSizeType valueSize) noexcept {
  return ycore::WithTypeOf(pTypeOf, [&](HYType hType) { return YStackPeek(pStack, hType, pValue, valueSize); });
}

YResult YStackPopByTypeOf(YStack* pStack, YTypeOfProc pTypeOf, void* pValue, YSizeType valueSize) noexcept {
  // Pop only compares the handle with elementType; no type operation runs on the value.
  return ycore::WithTypeOf(pTypeOf, [&](HYType hType) { return YStackPop(pStack, hType, pValue, valueSize); });
}

YResult YStackContainsByTypeOf(const YStack* pStack, YTypeOfProc pTypeOf, const void* pValue, YSizeType valueSize,
                               YBoolean* pResult) noexcept {
  return ycore::WithTypeOf(pTypeOf, [&](HYType hType) { return YStackContains(pStack, hType, pValue, valueSize, pResult); });
}

YResult YStackCopyToByTypeOf(const YStack* pStack, YTypeOfProc pTypeOf, void* pValues, YSizeType valuesSize,
                             YInt32 valuesLength) noexcept {
  // The lambda's success value is an element count, which has to come back through WithTypeOf
  // unchanged for callers to learn the length.
  return ycore::WithTypeOf(pTypeOf,
                    [&](HYType hType) { return YStackCopyTo(pStack, hType, pValues, valuesSize, valuesLength); });
}

YResult YStackToArrayByTypeOf(const YStack* pStack, YSizeType elementSize, YTypeOfProc pTypeOf, void** ppValues,
                              YInt32* pValuesLength) noexcept {
  return ycore::WithTypeOf(pTypeOf, [&](HYType hType) {
    return YStackToArray(pStack, elementSize, hType, ppValues, pValuesLength);
  });
}

}  // extern "C"
