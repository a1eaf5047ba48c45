// YList: a growable array of fixed-size elements embedded by its owner.  With
// an element type the list owns one copy of every element and copies, assigns,
// compares and disposes them through the type's value operations; without one
// the elements are plain bytes.  Failed operations leave the list as it was,
// and the ByTypeOf forms name the type by its type function.
#include "core/types/types_private.h"

#include "core/module_kit.h"
#include "core/runtime/runtime_private.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

// Callers embed the structure, so its layout is fixed.
static_assert(offsetof(YList, maxCapacity) == 0, "YList.maxCapacity");
static_assert(offsetof(YList, growth) == 4, "YList.growth");
static_assert(offsetof(YList, capacity) == 8, "YList.capacity");
static_assert(offsetof(YList, count) == 12, "YList.count");
static_assert(offsetof(YList, alignment) == 16, "YList.alignment");
// The first four fields are 4 bytes wide and fill offsets 0 to 15, so the size fields start at 16
// without padding. With an 8-byte YSizeType and 8-byte pointers, elementSize is at 24, elementType
// at 32, items at 40, and the structure takes 48 bytes. A new field or a changed order breaks
// callers that already embed the structure.
static_assert(offsetof(YList, elementSize) == 16 + sizeof(YSizeType), "YList.elementSize");
static_assert(offsetof(YList, elementType) == 16 + 2 * sizeof(YSizeType), "YList.elementType");
static_assert(offsetof(YList, items) == 16 + 2 * sizeof(YSizeType) + sizeof(void*), "YList.items");
static_assert(sizeof(YList) == 16 + 2 * sizeof(YSizeType) + 2 * sizeof(void*), "YList size");

namespace {

using ycore::ReportOutOfRange;
using ycore::ReportInvalidArgument;

YResult ReportTypeMismatch() {
  return ReportInvalidArgument(u"hValueType is not equal to YList element type", u"hValueType");
}

// Divides instead of multiplying, because an unsigned product wraps without notice. With a 32-bit
// YSizeType and size 16 the limit is 4294967295 / 16 = 268435455, so a length of 268435456 is
// reported as overflowing. The test for size 0 guards the division; callers reject a negative
// length themselves.
bool SizeTimesOverflows(YSizeType size, YInt32 length) {
  return length > 0 && size != 0 && static_cast<YSizeType>(length) > Y_SIZE_TYPE_MAX / size;
}

// Byte counts and slot addresses inside the items block; the block holds
// capacity × elementSize bytes, so these products cannot wrap.
YSizeType Bytes(const YList* pList, YInt32 length) { return static_cast<YSizeType>(length) * pList->elementSize; }

// No bounds test happens here: the index must already be checked. An index equal to the count, or
// to the capacity, is a valid input and yields an end address that must not be read.
YUInt8* Slot(const YList* pList, YInt32 index) {
  return static_cast<YUInt8*>(pList->items) + Bytes(pList, index);
}

// One block move of length slots; the ranges may overlap.
void MoveSlots(YList* pList, YInt32 dstIndex, YInt32 srcIndex, YInt32 length) {
  // The length test matters for appends and for lists without a block: with nothing to move, no
  // address is formed from a null items pointer.
  if (length > 0) std::memmove(Slot(pList, dstIndex), Slot(pList, srcIndex), Bytes(pList, length));
}

// The alignment field tells which allocator the block came from, so it must not change while a
// block exists. Capacity is left to the caller, which has to bring it back in line with the null
// items pointer.
void FreeItems(YList* pList) {
  if (pList->alignment != 0) {
    YMemoryFreeAligned(pList->items);
  } else {
    YMemoryFree(pList->items);
  }
  pList->items = nullptr;
}

// Gives the items block room for value slots and keeps the live elements; on
// failure the old block, elements and capacity stay.  An aligned block is not
// reallocated in place, since the aligned reallocation frees the old block
// also when the new one cannot be had.
YResult ResizeItems(YList* pList, YInt32 value) {
  // Reached with no live elements: YListSetCapacity refuses a value below the count, and
  // RestoreCapacity returns to a capacity that already held the count. Freeing the block therefore
  // loses nothing.
  if (value == 0) {
    FreeItems(pList);
    return Y_OK;
  }
  void* pBlock = pList->items;
  if (pList->alignment == 0) {
    // The reallocation works on a local pointer, so pList->items keeps the old block if the call
    // fails and Y_CHECK leaves the function.
    Y_CHECK(YMemoryReallocateArray(pList->elementSize, &pBlock, value));
  } else {
    pBlock = nullptr;
    Y_CHECK(YMemoryAllocateAlignedArray(pList->elementSize, value, pList->alignment, 0, &pBlock));
    // Just the live elements are carried over, not the spare slots. They move as raw bytes without
    // the type's copy or dispose operations, so element values must tolerate a change of address.
    if (pList->count > 0) std::memcpy(pBlock, pList->items, Bytes(pList, pList->count));
    YMemoryFreeAligned(pList->items);
  }
  // The capacity field is not touched here. Both callers store the new value after success, which
  // keeps the field matching the block when the resize fails.
  pList->items = pBlock;
  return Y_OK;
}

// After a failed insertion the capacity goes back to what it was; when that
// cannot be done the larger block simply stays (nothing is lost), and the
// insertion's own error remains the thread's last error.
void RestoreCapacity(YList* pList, YInt32 capacity) {
  // Nothing to do if the insertion fitted into the existing capacity. Otherwise the caller must
  // have moved the tail back first, since shrinking drops whatever lies beyond the old capacity.
  if (pList->capacity == capacity) return;
  ycore::ErrorGuard guard;
  YResult result = ResizeItems(pList, capacity);
  if (Y_SUCCEEDED(result)) {
    pList->capacity = capacity;
  } else {
    YErrorSuppressed(result);
  }
}

// A source range that lies inside the list's own items block (a list inserted
// into itself, or values taken from its slots) would be moved or freed by the
// insertion; such a source is first copied aside byte for byte.
class SourceCopy {
 public:
  // Replaces the caller's source pointer when the source overlaps the block, and otherwise leaves
  // it alone. It has to run before YListEnsureRoom, which may free the block the source points
  // into. The copy is raw bytes and not a value of its own, so it is not disposed through the
  // element type.
  YResult Take(const YList* pList, const void** ppSource, YSizeType size) {
    if (size == 0 || pList->items == nullptr) return Y_OK;
    // The addresses are compared as integers, since ordering pointers into unrelated blocks has no
    // defined result in C++.
    auto begin = reinterpret_cast<std::uintptr_t>(pList->items);
    // The end is taken from the capacity and not the count, because a source in the spare slots
    // would be lost with the block as well.
    auto end = begin + Bytes(pList, pList->capacity);
    auto source = reinterpret_cast<std::uintptr_t>(*ppSource);
    // Ranges that merely touch do not overlap. With a block from 1000 to 1032, a source of 8 bytes
    // at 1032 or at 992 is used directly, while one at 1028 or at 996 is copied aside.
    if (source >= end || source + size <= begin) return Y_OK;
    Y_CHECK(YMemoryAllocate(size, block_.out()));
    std::memcpy(block_.get(), *ppSource, size);
    *ppSource = block_.get();
    return Y_OK;
  }

 private:
  // Holds the bytes for as long as the SourceCopy object lives, so that object must outlast the
  // last read through the replaced pointer.
  ycore::Block block_;
};

// Inserts length values at index once the arguments are checked: room is made,
// the tail moves up, and the values are copied in.  A failing copy disposes
// the copies already made, newest first, moves the tail back and restores the
// capacity.
YResult InsertValues(YList* pList, YInt32 index, const void* pValues, YInt32 length) {
  // Declared at function level so that a copied source stays valid through the whole copy loop
  // below.
  SourceCopy sourceCopy;
  Y_CHECK(sourceCopy.Take(pList, &pValues, Bytes(pList, length)));
  // Read before room is made, as the rollback needs the capacity from before the growth.
  YInt32 oldCapacity = pList->capacity;
  // This call may replace the items block, so slot addresses must be computed after it and not
  // kept across it.
  Y_CHECK(YListEnsureRoom(pList, length));
  // With count 5, index 2 and length 3, the tail is 3 elements and moves from slots 2 to 4 up to
  // slots 5 to 7, leaving slots 2 to 4 for the new values. For an append the tail is 0.
  YInt32 tail = pList->count - index;
  MoveSlots(pList, index + length, index, tail);
  HYType hType = pList->elementType;
  YResult result = Y_OK;
  if (hType == nullptr) {
    // Plain bytes cannot fail to copy, so this branch needs no rollback. The source does not
    // overlap the gap, because Take has already set an overlapping one aside.
    std::memcpy(Slot(pList, index), pValues, Bytes(pList, length));
  } else {
    YSizeType size = pList->elementSize;
    const auto* pSource = static_cast<const YUInt8*>(pValues);
    for (YInt32 i = 0; i < length; ++i) {
      // The target slot may still show bytes of an element that has moved up. Those bytes belong
      // to the moved element, so the slot is filled with a copy operation and not with
      // YTypeSetValue, which YListSet uses for a slot that holds a live value.
      result = YTypeCopyValue(hType, pSource + Bytes(pList, i), size, Slot(pList, index + i), size);
      if (Y_SUCCEEDED(result)) continue;
      // Starts at i - 1 because the copy at i failed and left nothing to dispose. If the third
      // value fails (i = 2), slots index + 1 and index are disposed in that order.
      for (YInt32 j = i - 1; j >= 0; --j) {
        YResult disposeResult = YTypeDisposeValue(hType, Slot(pList, index + j), size);
        if (Y_FAILED(disposeResult)) {
          // An error from disposing takes the place of the copy's error as the result. The loop
          // stops there, but the tail and the capacity are still put back.
          result = disposeResult;
          break;
        }
      }
      // The tail must come down before the capacity is restored. With count 4, capacity 4 and two
      // values inserted at index 1, the tail sits in slots 3 to 5; shrinking to 4 slots first
      // would cut off two live elements.
      MoveSlots(pList, index, index + length, tail);
      RestoreCapacity(pList, oldCapacity);
      return result;
    }
  }
  // The count rises after the last value is in place. Until then it describes the old elements,
  // which is what the rollback and ResizeItems depend on.
  pList->count += length;
  return Y_OK;
}

// Copies count elements from index into pDst, which holds no values yet.  A
// failing copy disposes and zeroes the copies made, newest first.
YResult CopyElements(const YList* pList, YInt32 index, YInt32 count, void* pDst) {
  HYType hType = pList->elementType;
  if (hType == nullptr) {
    // Both callers return early for a count of 0, so the list has a block and the target is a real
    // buffer here.
    std::memcpy(pDst, Slot(pList, index), Bytes(pList, count));
    return Y_OK;
  }
  YSizeType size = pList->elementSize;
  auto* pTarget = static_cast<YUInt8*>(pDst);
  for (YInt32 i = 0; i < count; ++i) {
    YResult result = YTypeCopyValue(hType, Slot(pList, index + i), size, pTarget + Bytes(pList, i), size);
    if (Y_SUCCEEDED(result)) continue;
    for (YInt32 j = i - 1; j >= 0; --j) {
      // A failing dispose ends the rollback at once and its error is returned instead of the
      // copy's error.
      Y_CHECK(YTypeDisposeValue(hType, pTarget + Bytes(pList, j), size));
      std::memset(pTarget + Bytes(pList, j), 0, size);
    }
    return result;
  }
  return Y_OK;
}

// Stores whether element index equals the value: through the element type,
// else byte equality.
YResult ElementEquals(const YList* pList, YInt32 index, const void* pValue, YSizeType valueSize, bool* pEqual) {
  if (pList->elementType == nullptr) {
    *pEqual = std::memcmp(Slot(pList, index), pValue, pList->elementSize) == 0;
    return Y_OK;
  }
  // The type reports equality through a YBoolean, separate from the call's own result. A failing
  // comparison is thus passed up as an error and is not mistaken for unequal.
  YBoolean equal = Y_FALSE;
  Y_CHECK(YTypeEqualsValues(pList->elementType, Slot(pList, index), pList->elementSize, pValue, valueSize, &equal));
  *pEqual = equal != Y_FALSE;
  return Y_OK;
}

// The type and size tests of the value operations.
YResult CheckValueArgs(const YList* pList, HYType hValueType, const void* pValue, YSizeType valueSize) {
  // The handles must be identical. For a list of plain bytes elementType is null, so its callers
  // have to pass a null hValueType.
  if (hValueType != pList->elementType) return ReportTypeMismatch();
  Y_CHECK_ARG_NULL(pValue);
  if (valueSize != pList->elementSize)
    return ReportInvalidArgument(u"valueSize is not equal to YList element size", u"valueSize");
  return Y_OK;
}

// For operations that read or change an existing element. On an empty list no index passes, not
// even 0.
YResult CheckIndex(const YList* pList, YInt32 index) {
  Y_CHECK_ARG_NOT_NEGATIVE(index);
  if (index >= pList->count) return ReportOutOfRange(u"index is greater than or equal to YList count", u"index");
  return Y_OK;
}

// Unlike CheckIndex, this accepts index equal to the count, which is the append position and also
// the end address for YListGetPtrEx.
YResult CheckInsertIndex(const YList* pList, YInt32 index) {
  Y_CHECK_ARG_NOT_NEGATIVE(index);
  if (index > pList->count) return ReportOutOfRange(u"index is greater than YList count", u"index");
  return Y_OK;
}

// index, count and their sum against the list count (copy and to-array forms).
YResult CheckRange(const YList* pList, YInt32 index, YInt32 count) {
  Y_CHECK_ARG_NOT_NEGATIVE(index);
  Y_CHECK_ARG_NOT_NEGATIVE(count);
  // The sum is formed in 64 bits because it can exceed the 32-bit range: index 2147483647 plus
  // count 1 gives 2147483648, which is reported as overflow. An empty range at the very end, such
  // as index 5 and count 0 in a list of 5, passes.
  YInt64 end = static_cast<YInt64>(index) + count;
  if (end > Y_INT32_MAX) return ycore::ReportOverflow();
  if (end > pList->count) return ReportInvalidArgument(u"index plus count is greater than YList count", nullptr);
  return Y_OK;
}

}  // namespace

// ---- Initialisation and disposal ----------------------------------------------

extern "C" YResult YListInitEx(YList* pList, YSizeType elementSize, HYType hElementType, YInt32 capacity,
                               YInt32 maxCapacity, YInt32 growth, YSizeType alignment) noexcept {
  // Must be given memory that holds no live list: the fields are overwritten without being read,
  // so an existing block and type reference would be lost.
  Y_CHECK_ARG_NULL(pList);
  // A size of 0 is accepted together with an element type, which then supplies the size. Without a
  // type nothing else could tell how wide a slot is.
  if (elementSize == 0 && hElementType == nullptr) return ReportOutOfRange(u"elementSize is zero", u"elementSize");
  Y_CHECK_ARG_NOT_NEGATIVE(capacity);
  Y_CHECK_ARG_NOT_NEGATIVE(maxCapacity);
  if (capacity > maxCapacity) return ReportInvalidArgument(u"capacity is greater than maxCapacity", nullptr);
  if (hElementType != nullptr) {
    YSizeType valueSize = 0;
    Y_CHECK(YTypeGetValueSize(hElementType, &valueSize));
    if (elementSize == 0) {
      elementSize = valueSize;
    } else if (elementSize != valueSize) {
      return ReportInvalidArgument(u"elementSize is not equal to hElementType value size", nullptr);
    }
    YResult result = Y_OK;
    // The list keeps its own reference to the type until YListDispose gives it back, so the type
    // stays available for copying and disposing elements. From here on, a failure has to release
    // the reference again.
    result = YObjectRef(ycore::TypeAsObject(hElementType));
    if (Y_FAILED(result)) return result;
  }
  void* pItems = nullptr;
  // A capacity of 0 allocates nothing and leaves items null; the block then appears with the first
  // growth.
  if (capacity > 0) {
    YResult result = alignment == 0 ? YMemoryAllocateArray(elementSize, capacity, &pItems)
                                    : YMemoryAllocateAlignedArray(elementSize, capacity, alignment, 0, &pItems);
    if (Y_FAILED(result)) {
      // Undoes the reference taken above. The allocation error is the one returned, and a failure
      // of the release is set aside.
      if (hElementType != nullptr) YErrorSuppressed(YObjectUnref(ycore::TypeAsObject(hElementType)));
      return result;
    }
  }
  // The structure is written after the last step that can fail, so a failed initialisation leaves
  // the caller's memory as it was.
  pList->maxCapacity = maxCapacity;
  // Growth selects how YListEnsureCapacity enlarges the list: 0 fixes the capacity, a positive
  // value is a step in elements, and a negative value divides the current capacity to get the
  // step.
  pList->growth = growth;
  pList->capacity = capacity;
  pList->count = 0;
  pList->alignment = alignment;
  pList->elementSize = elementSize;
  pList->elementType = hElementType;
  pList->items = pItems;
  return Y_OK;
}

extern "C" YResult YListInitCapacity(YList* pList, YSizeType elementSize, HYType hElementType,
                                     YInt32 capacity) noexcept {
  // The defaults are no limit below 2147483647, growth -1 and the plain allocator. Growth -1 makes
  // the step equal to the capacity, with a minimum of 4, so adding elements one at a time takes
  // the capacity from 0 to 4, 8, 16 and so on.
  return YListInitEx(pList, elementSize, hElementType, capacity, Y_INT32_MAX, -1, 0);
}

extern "C" YResult YListInit(YList* pList, YSizeType elementSize, HYType hElementType) noexcept {
  return YListInitCapacity(pList, elementSize, hElementType, 0);
}

extern "C" YResult YListDispose(YList* pList) noexcept {
  Y_CHECK_ARG_NULL(pList);
  // Elements go first, because disposing them needs the type, the element size and the block. If
  // that fails, the function returns with these still in place.
  Y_CHECK(YListRemoveRange(pList, 0, pList->count));
  // Has to come before alignment is cleared below, since FreeItems picks the matching allocator by
  // that field.
  FreeItems(pList);
  pList->capacity = 0;
  pList->maxCapacity = 0;
  // With growth 0 and capacity 0 a disposed list cannot take elements until it is initialised
  // again.
  pList->growth = 0;
  pList->alignment = 0;
  pList->elementSize = 0;
  if (pList->elementType != nullptr) {
    // The type reference is released last, and the field is cleared after the release succeeds.
    Y_CHECK(YObjectUnref(ycore::TypeAsObject(pList->elementType)));
    pList->elementType = nullptr;
  }
  return Y_OK;
}

// ---- Capacity and count -------------------------------------------------------

extern "C" YResult YListGetCapacity(const YList* pList, YInt32* pValue) noexcept {
  Y_CHECK_ARG_NULL(pList);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = pList->capacity;
  return Y_OK;
}

extern "C" YResult YListSetCapacity(YList* pList, YInt32 value) noexcept {
  Y_CHECK_ARG_NULL(pList);
  Y_CHECK_ARG_NOT_NEGATIVE(value);
  // Keeps the rule that count does not exceed capacity. Elements are not dropped here;
  // YListSetCount or a removal must shorten the list first.
  if (value < pList->count) return ReportOutOfRange(u"value is less than YList count", u"value");
  if (value > pList->maxCapacity) return ReportOutOfRange(u"value is greater than YList max capacity", u"value");
  // Tested before growth, so setting the present capacity succeeds even on a list of fixed size.
  if (value == pList->capacity) return Y_OK;
  // Growth 0 forbids shrinking as well as growing.
  if (pList->growth == 0) return Y_REPORT(Y_E_NOT_SUPPORTED, u"YList is not resizable", nullptr);
  Y_CHECK(ResizeItems(pList, value));
  pList->capacity = value;
  return Y_OK;
}

extern "C" YResult YListEnsureCapacity(YList* pList, YInt32 value) noexcept {
  Y_CHECK_ARG_NULL(pList);
  Y_CHECK_ARG_NOT_NEGATIVE(value);
  // A smaller value is a success without effect; this function does not shrink the block.
  if (value <= pList->capacity) return Y_OK;
  if (pList->growth == 0) return Y_REPORT(Y_E_NOT_SUPPORTED, u"YList is not growable", nullptr);
  YInt64 capacity = pList->capacity;
  // Examples of the step: growth 10 gives 10; growth -1 at capacity 8 gives 8; growth -2 at
  // capacity 10 gives 5; and growth -1 at capacity 0 gives 4 through the minimum. The divisor is
  // widened before it is negated, because the negative of the lowest 32-bit value does not fit in
  // 32 bits.
  YInt64 step = pList->growth > 0 ? pList->growth : (capacity > 4 ? capacity : 4) / -static_cast<YInt64>(pList->growth);
  // A negative growth whose step comes out as 0 would never grow; it grows by
  // one element per step instead.
  if (step == 0) step = 1;
  // The capacity grows step by step until it reaches value; a step past
  // 2147483647 stops there, which is not below value.
  YInt64 steps = (value - capacity + step - 1) / step;
  // The number of steps is rounded up, and the step stays the same throughout. With capacity 10,
  // step 4 and value 17, steps is (7 + 3) / 4 = 2 and the candidate is 18.
  YInt64 candidate = capacity + steps * step;
  if (candidate > Y_INT32_MAX) candidate = Y_INT32_MAX;
  return YListSetCapacity(pList, static_cast<YInt32>(candidate));
}

// The room is counted from the live elements and not from the capacity: with count 6 and capacity
// 8, asking for 2 changes nothing, and asking for 3 grows the list to at least 9.
extern "C" YResult YListEnsureRoom(YList* pList, YInt32 count) noexcept {
  Y_CHECK_ARG_NULL(pList);
  Y_CHECK_ARG_NOT_NEGATIVE(count);
  YInt64 needed = static_cast<YInt64>(pList->count) + count;
  if (needed > Y_INT32_MAX) return ycore::ReportOverflow();
  return YListEnsureCapacity(pList, static_cast<YInt32>(needed));
}

extern "C" YResult YListGetCount(const YList* pList, YInt32* pValue) noexcept {
  Y_CHECK_ARG_NULL(pList);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = pList->count;
  return Y_OK;
}

extern "C" YResult YListSetCount(YList* pList, YInt32 value) noexcept {
  Y_CHECK_ARG_NULL(pList);
  Y_CHECK_ARG_NOT_NEGATIVE(value);
  // Shortening goes through YListRemoveRange so that the dropped elements are disposed. The
  // capacity stays.
  if (value < pList->count) return YListRemoveRange(pList, value, pList->count - value);
  if (value == pList->count) return Y_OK;
  // Slots past the count can hold leftover bytes, since a removal moves the tail down without
  // clearing the place it came from. A typed list has its new slots zeroed before the count rises;
  // in a list of plain bytes the new slots keep whatever they contain, and the caller has to fill
  // them.
  Y_CHECK(YListEnsureCapacity(pList, value));
  // Typed elements must hold valid values: all-zero bytes are the empty value.
  if (pList->elementType != nullptr) std::memset(Slot(pList, pList->count), 0, Bytes(pList, value - pList->count));
  pList->count = value;
  return Y_OK;
}

// ---- Slot addresses -------------------------------------------------------------

extern "C" YResult YListGetPtrEx(YList* pList, YInt32 index, YSizeType elementSize, HYType hValueType,
                                 YBoolean checkIndex, void** ppValue) noexcept {
  Y_CHECK_ARG_NULL(pList);
  if (checkIndex) {
    Y_CHECK(CheckIndex(pList, index));
  } else {
    // Without the element test the address may be the end, never beyond it.
    Y_CHECK(CheckInsertIndex(pList, index));
  }
  // The caller has to state at least one of size and type. What it states is compared with the
  // list below, and what it leaves out is not tested.
  if (elementSize == 0 && hValueType == nullptr) return ReportOutOfRange(u"elementSize is zero", u"elementSize");
  // For an empty list asked without the element test, size and type are not compared, so begin and
  // end can be taken from it whatever type the caller names.
  if (checkIndex || pList->count != 0) {
    if (hValueType != nullptr && hValueType != pList->elementType) return ReportTypeMismatch();
    if (elementSize != 0 && elementSize != pList->elementSize) {
      return ReportInvalidArgument(u"elementSize is not equal to YList element size", u"elementSize");
    }
  }
  // The returned address points into the block. It goes stale when the capacity changes, and after
  // an insertion or removal before it the slot holds a different element.
  Y_CHECK_ARG_NULL(ppValue);
  *ppValue = pList->items == nullptr ? nullptr : Slot(pList, index);
  return Y_OK;
}

extern "C" YResult YListGetPtr(YList* pList, YInt32 index, YSizeType elementSize, HYType hValueType,
                               void** ppValue) noexcept {
  return YListGetPtrEx(pList, index, elementSize, hValueType, Y_TRUE, ppValue);
}

extern "C" YResult YListGetBegin(YList* pList, YSizeType elementSize, HYType hValueType, void** ppValue) noexcept {
  // Turns the element test off so that an empty list yields an address, or null without a block,
  // instead of an index error.
  return YListGetPtrEx(pList, 0, elementSize, hValueType, Y_FALSE, ppValue);
}

extern "C" YResult YListGetEnd(YList* pList, YSizeType elementSize, HYType hValueType, void** ppValue) noexcept {
  // The null test is needed here as well, because the count is read before YListGetPtrEx can make
  // its own test. Other forwarding functions that read the count do the same.
  Y_CHECK_ARG_NULL(pList);
  // For a list without a block, begin and end are both null, so a loop from one to the other does
  // not run.
  return YListGetPtrEx(pList, pList->count, elementSize, hValueType, Y_FALSE, ppValue);
}

// ---- Element access and insertion ---------------------------------------------------

extern "C" YResult YListGet(const YList* pList, YInt32 index, HYType hValueType, void* pValue,
                            YSizeType valueSize) noexcept {
  Y_CHECK_ARG_NULL(pList);
  Y_CHECK(CheckIndex(pList, index));
  Y_CHECK(CheckValueArgs(pList, hValueType, pValue, valueSize));
  if (pList->elementType != nullptr) {
    // The caller receives a copy made by the element type, while the list keeps its own value.
    return YTypeCopyValue(pList->elementType, Slot(pList, index), pList->elementSize, pValue, valueSize);
  }
  // A block move that allows overlap, because pValue may itself point into this list's block.
  std::memmove(pValue, Slot(pList, index), valueSize);
  return Y_OK;
}

extern "C" YResult YListSet(YList* pList, YInt32 index, HYType hValueType, const void* pValue,
                            YSizeType valueSize) noexcept {
  Y_CHECK_ARG_NULL(pList);
  Y_CHECK(CheckIndex(pList, index));
  Y_CHECK(CheckValueArgs(pList, hValueType, pValue, valueSize));
  if (pList->elementType != nullptr) {
    // The slot already holds a live value, so the type's set operation is used here instead of the
    // copy operation that fills vacant slots.
    return YTypeSetValue(pList->elementType, pValue, valueSize, Slot(pList, index), pList->elementSize);
  }
  // The value may come from the same slot or from one that overlaps it, which this move handles.
  std::memmove(Slot(pList, index), pValue, valueSize);
  return Y_OK;
}

extern "C" YResult YListInsert(YList* pList, YInt32 index, HYType hValueType, const void* pValue,
                               YSizeType valueSize) noexcept {
  Y_CHECK_ARG_NULL(pList);
  Y_CHECK(CheckInsertIndex(pList, index));
  Y_CHECK(CheckValueArgs(pList, hValueType, pValue, valueSize));
  // The value may point into one of the list's own slots; InsertValues copies it aside before the
  // slots move.
  return InsertValues(pList, index, pValue, 1);
}

extern "C" YResult YListAdd(YList* pList, HYType hValueType, const void* pValue, YSizeType valueSize) noexcept {
  Y_CHECK_ARG_NULL(pList);
  return YListInsert(pList, pList->count, hValueType, pValue, valueSize);
}

extern "C" YResult YListInsertRange(YList* pList, YInt32 index, HYType hValueType, const void* pValues,
                                    YSizeType valuesSize, YInt32 valuesLength) noexcept {
  Y_CHECK_ARG_NULL(pList);
  Y_CHECK_ARG_NOT_NEGATIVE(index);
  Y_CHECK_ARG_NOT_NEGATIVE(valuesLength);
  if (index > pList->count) return ReportOutOfRange(u"index is greater than YList count", u"index");
  if (hValueType != pList->elementType) return ReportTypeMismatch();
  Y_CHECK_ARG_NULL_UNLESS_EMPTY(pValues, valuesSize);
  // Must come before the size comparison, whose product could wrap. With a 32-bit YSizeType and
  // 8-byte elements, a length of 536870912 would give 0 bytes and match a valuesSize of 0.
  if (SizeTimesOverflows(pList->elementSize, valuesLength)) return ycore::ReportOverflow();
  if (valuesSize != Bytes(pList, valuesLength)) {
    return ReportInvalidArgument(u"valuesSize is not equal to YList element size times valuesLength", nullptr);
  }
  // An empty range may come with a null pValues, so it ends here, before InsertValues hands the
  // pointer to the copying code.
  if (valuesLength == 0) return Y_OK;
  return InsertValues(pList, index, pValues, valuesLength);
}

extern "C" YResult YListAddRange(YList* pList, HYType hValueType, const void* pValues, YSizeType valuesSize,
                                 YInt32 valuesLength) noexcept {
  Y_CHECK_ARG_NULL(pList);
  return YListInsertRange(pList, pList->count, hValueType, pValues, valuesSize, valuesLength);
}

extern "C" YResult YListInsertList(YList* pList, YInt32 index, const YList* pSrcList) noexcept {
  Y_CHECK_ARG_NULL(pList);
  Y_CHECK_ARG_NULL(pSrcList);
  if (pSrcList->elementType != pList->elementType) {
    // The argument names in these two reports are those of YListInsertRange, to which the lists
    // are passed on, and not parameters of this function.
    return ReportInvalidArgument(u"Source YList element type is not equal to YList element type", u"hValueType");
  }
  if (pSrcList->elementSize != pList->elementSize) {
    return ReportInvalidArgument(u"Source YList element size is not equal to YList element size", u"valueSize");
  }
  // The source may be the list itself. Its count is read before the insertion begins and its slots
  // are copied aside, so inserting the list A, B into itself at index 1 gives A, A, B, B.
  return YListInsertRange(pList, index, pSrcList->elementType, pSrcList->items, Bytes(pSrcList, pSrcList->count),
                          pSrcList->count);
}

extern "C" YResult YListAddList(YList* pList, const YList* pSrcList) noexcept {
  Y_CHECK_ARG_NULL(pList);
  return YListInsertList(pList, pList->count, pSrcList);
}

// ---- Removal ----------------------------------------------------------------------

extern "C" YResult YListRemoveAt(YList* pList, YInt32 index) noexcept {
  Y_CHECK_ARG_NULL(pList);
  Y_CHECK(CheckIndex(pList, index));
  if (pList->elementType != nullptr) {
    // Disposed before the tail moves over the slot. If it fails, the element stays in the list and
    // the count is unchanged.
    Y_CHECK(YTypeDisposeValue(pList->elementType, Slot(pList, index), pList->elementSize));
    std::memset(Slot(pList, index), 0, pList->elementSize);
  }
  // With count 5 and index 1, the 3 elements in slots 2 to 4 move down by one. For the last
  // element there is nothing to move.
  MoveSlots(pList, index, index + 1, pList->count - index - 1);
  --pList->count;
  return Y_OK;
}

extern "C" YResult YListRemoveRange(YList* pList, YInt32 index, YInt32 count) noexcept {
  Y_CHECK_ARG_NULL(pList);
  Y_CHECK_ARG_NOT_NEGATIVE(index);
  Y_CHECK_ARG_NOT_NEGATIVE(count);
  // Widened to 64 bits so that the end of the range cannot wrap to a small or negative number and
  // pass the tests below.
  YInt64 end = static_cast<YInt64>(index) + count;
  if (end > Y_INT32_MAX) return ycore::ReportOverflow();
  if (end > pList->count) return ReportInvalidArgument(u"index plus count is greater than YList count", nullptr);
  if (count == 0) return Y_OK;
  // Each element is disposed and zeroed in order; a failure leaves the
  // elements disposed so far zeroed in place.
  if (ycore::TypeHasDisposeValue(pList->elementType)) {
    Y_CHECK(YTypeDisposeValues(pList->elementType, Slot(pList, index), Bytes(pList, count), count));
  }
  // The tail moves after disposal has succeeded. If disposal failed, the count and the positions
  // remain as they were.
  MoveSlots(pList, index, index + count, pList->count - index - count);
  // The block and capacity are kept for later insertions; YListSetCapacity gives memory back.
  pList->count -= count;
  return Y_OK;
}

extern "C" YResult YListRemove(YList* pList, HYType hValueType, const void* pValue, YSizeType valueSize,
                               YInt32* pIndex) noexcept {
  YInt32 index = -1;
  // Finds the first match, so later duplicates stay in the list. A null list or value is rejected
  // inside the search.
  Y_CHECK(YListIndexOf(pList, hValueType, pValue, valueSize, &index));
  // A value that is not found is a success, with -1 stored as the index.
  if (index >= 0) {
    Y_CHECK(YListRemoveAt(pList, index));
  }
  // The index is optional and is written after the removal has succeeded. It is the position the
  // element had before the tail moved.
  if (pIndex != nullptr) *pIndex = index;
  return Y_OK;
}

extern "C" YResult YListClear(YList* pList) noexcept {
  Y_CHECK_ARG_NULL(pList);
  return YListRemoveRange(pList, 0, pList->count);
}

// ---- Searches -----------------------------------------------------------------------

extern "C" YResult YListIndexOfEx(const YList* pList, HYType hValueType, const void* pValue, YSizeType valueSize,
                                  YInt32 startIndex, YInt32 count, YInt32* pResult) noexcept {
  Y_CHECK_ARG_NULL(pList);
  Y_CHECK_ARG_NULL(pValue);
  Y_CHECK_ARG_NULL(pResult);
  Y_CHECK(CheckValueArgs(pList, hValueType, pValue, valueSize));
  Y_CHECK_ARG_NOT_NEGATIVE(startIndex);
  Y_CHECK_ARG_NOT_NEGATIVE(count);
  YInt64 end = static_cast<YInt64>(startIndex) + count;
  if (end > Y_INT32_MAX) return ycore::ReportOverflow();
  // startIndex equal to the list count is accepted with count 0; nothing is compared then and the
  // result is -1.
  if (end > pList->count) return ReportOutOfRange(u"startIndex plus count is greater than YList count", u"startIndex");
  for (YInt32 i = startIndex; i < static_cast<YInt32>(end); ++i) {
    bool equal = false;
    // A failing comparison ends the search with its error and leaves pResult unwritten.
    Y_CHECK(ElementEquals(pList, i, pValue, valueSize, &equal));
    if (equal) {
      *pResult = i;
      return Y_OK;
    }
  }
  *pResult = -1;
  return Y_OK;
}

extern "C" YResult YListIndexOfFrom(const YList* pList, HYType hValueType, const void* pValue, YSizeType valueSize,
                                    YInt32 startIndex, YInt32* pResult) noexcept {
  Y_CHECK_ARG_NULL(pList);
  Y_CHECK_ARG_NOT_NEGATIVE(startIndex);
  // Tested here so that the count computed below cannot be negative, and the report names
  // startIndex, the argument the caller passed.
  if (startIndex > pList->count) return ReportOutOfRange(u"startIndex is greater than YList count", u"startIndex");
  return YListIndexOfEx(pList, hValueType, pValue, valueSize, startIndex, pList->count - startIndex, pResult);
}

extern "C" YResult YListIndexOf(const YList* pList, HYType hValueType, const void* pValue, YSizeType valueSize,
                                YInt32* pResult) noexcept {
  Y_CHECK_ARG_NULL(pList);
  return YListIndexOfEx(pList, hValueType, pValue, valueSize, 0, pList->count, pResult);
}

extern "C" YResult YListLastIndexOfEx(const YList* pList, HYType hValueType, const void* pValue,
                                      YSizeType valueSize, YInt32 startIndex, YInt32 count,
                                      YInt32* pResult) noexcept {
  Y_CHECK_ARG_NULL(pList);
  Y_CHECK_ARG_NULL(pValue);
  Y_CHECK_ARG_NULL(pResult);
  Y_CHECK(CheckValueArgs(pList, hValueType, pValue, valueSize));
  // On an empty list this rejects 0 and above, so a search there must start at a negative index
  // such as -1.
  if (startIndex >= pList->count) {
    return ReportOutOfRange(u"startIndex is greater than or equal to YList count", u"startIndex");
  }
  // startIndex is the highest index searched, and first is the lowest. With startIndex 4 and count
  // 3, first is 2 and slots 4, 3 and 2 are compared.
  YInt64 first = static_cast<YInt64>(startIndex) - count + 1;
  if (pList->count == 0) {
    // An empty list searched from -1 may name a count of 0 or 1, which makes first 0 or -1. The
    // loop does not run in either case and the result is -1.
    if (first < -1) return ReportOutOfRange(u"startIndex minus count plus one is less than minus one", nullptr);
  } else if (first < 0) {
    return ReportOutOfRange(u"startIndex minus count plus one is less than zero", nullptr);
  }
  // At most count elements from startIndex down, never below index 0.
  for (YInt64 i = startIndex; i >= 0 && i >= first; --i) {
    bool equal = false;
    Y_CHECK(ElementEquals(pList, static_cast<YInt32>(i), pValue, valueSize, &equal));
    if (equal) {
      *pResult = static_cast<YInt32>(i);
      return Y_OK;
    }
  }
  *pResult = -1;
  return Y_OK;
}

extern "C" YResult YListLastIndexOfFrom(const YList* pList, HYType hValueType, const void* pValue,
                                        YSizeType valueSize, YInt32 startIndex, YInt32* pResult) noexcept {
  Y_CHECK_ARG_NULL(pList);
  // The value -1 is allowed and means that nothing lies before the start: the count passed on is 0
  // and the result is -1.
  if (startIndex < -1) return ReportOutOfRange(u"startIndex is less than minus one", u"startIndex");
  if (startIndex >= pList->count) {
    return ReportOutOfRange(u"startIndex is greater than or equal to YList count", u"startIndex");
  }
  // A count of startIndex + 1 reaches down to index 0. The addition cannot overflow, as startIndex
  // is below the list count here.
  return YListLastIndexOfEx(pList, hValueType, pValue, valueSize, startIndex, startIndex + 1, pResult);
}

extern "C" YResult YListLastIndexOf(const YList* pList, HYType hValueType, const void* pValue, YSizeType valueSize,
                                    YInt32* pResult) noexcept {
  Y_CHECK_ARG_NULL(pList);
  // On an empty list this passes startIndex -1 and count 0, which YListLastIndexOfEx accepts as a
  // search without a match.
  return YListLastIndexOfEx(pList, hValueType, pValue, valueSize, pList->count - 1, pList->count, pResult);
}

extern "C" YResult YListContains(const YList* pList, HYType hValueType, const void* pValue, YSizeType valueSize,
                                 YBoolean* pResult) noexcept {
  Y_CHECK_ARG_NULL(pResult);
  Y_CHECK_ARG_NULL(pList);
  YInt32 index = -1;
  // The answer goes through a local index, so pResult stays unwritten if a comparison fails.
  Y_CHECK(YListIndexOf(pList, hValueType, pValue, valueSize, &index));
  *pResult = index >= 0 ? Y_TRUE : Y_FALSE;
  return Y_OK;
}

// ---- Copies out -------------------------------------------------------------------

extern "C" YResult YListCopyToEx(const YList* pList, YInt32 index, YInt32 count, HYType hValueType, void* pValues,
                                 YSizeType valuesSize, YInt32 valuesLength) noexcept {
  Y_CHECK_ARG_NULL(pList);
  Y_CHECK(CheckRange(pList, index, count));
  Y_CHECK_ARG_NULL_UNLESS_EMPTY(pValues, valuesSize);
  Y_CHECK_ARG_NOT_NEGATIVE(valuesLength);
  // Success returns the number of elements and not Y_OK, so callers must test for success or
  // failure and not compare with Y_OK. An empty range returns 0 before the type is compared.
  if (count == 0) return 0;
  if (hValueType != pList->elementType) return ReportTypeMismatch();
  if (SizeTimesOverflows(pList->elementSize, valuesLength)) return ycore::ReportOverflow();
  // A null buffer, accepted with a valuesSize of 0, asks how many elements there are: the count
  // comes back and nothing is copied. A caller can size its buffer by this and call again.
  if (pValues == nullptr) return count;
  if (valuesSize != Bytes(pList, valuesLength)) {
    return ReportInvalidArgument(u"valuesSize is not equal to YList element size times valuesLength", nullptr);
  }
  // A buffer longer than needed is fine; the slots after the first count are left untouched.
  if (valuesLength < count) return ReportInvalidArgument(u"valuesLength is insufficient", u"valuesLength");
  Y_CHECK(CopyElements(pList, index, count, pValues));
  return count;
}

extern "C" YResult YListCopyTo(const YList* pList, HYType hValueType, void* pValues, YSizeType valuesSize,
                               YInt32 valuesLength) noexcept {
  Y_CHECK_ARG_NULL(pList);
  return YListCopyToEx(pList, 0, pList->count, hValueType, pValues, valuesSize, valuesLength);
}

extern "C" YResult YListToArrayEx(const YList* pList, YInt32 index, YInt32 count, YSizeType elementSize,
                                  HYType hValueType, void** ppValues, YInt32* pValuesLength) noexcept {
  Y_CHECK_ARG_NULL(pList);
  if (elementSize == 0 && hValueType == nullptr) return ReportOutOfRange(u"elementSize is zero", u"elementSize");
  // An empty list skips the type and size tests, so it can be turned into an empty array whatever
  // the caller names.
  if (pList->count != 0) {
    if (hValueType != nullptr && hValueType != pList->elementType) return ReportTypeMismatch();
    if (elementSize != 0 && elementSize != pList->elementSize) {
      return ReportInvalidArgument(u"elementSize is not equal to YList element size", u"elementSize");
    }
  }
  Y_CHECK(CheckRange(pList, index, count));
  Y_CHECK_ARG_NULL(ppValues);
  Y_CHECK_ARG_NULL(pValuesLength);
  // An empty range yields a null array and length 0 without an allocation.
  if (count == 0) {
    *ppValues = nullptr;
    *pValuesLength = 0;
    return Y_OK;
  }
  void* pBlock = nullptr;
  // The array comes from the plain allocator even if the list has an alignment. The byte count
  // cannot wrap, because the range lies within the list's own block.
  Y_CHECK(YMemoryAllocate(Bytes(pList, count), &pBlock));
  YResult result = CopyElements(pList, index, count, pBlock);
  // CopyElements has already disposed the copies it made, so the block itself is what remains to
  // be freed. The outputs are written after success.
  if (Y_FAILED(result)) {
    YMemoryFree(pBlock);
    return result;
  }
  *ppValues = pBlock;
  *pValuesLength = count;
  return Y_OK;
}

extern "C" YResult YListToArray(const YList* pList, YSizeType elementSize, HYType hValueType, void** ppValues,
                                YInt32* pValuesLength) noexcept {
  Y_CHECK_ARG_NULL(pList);
  return YListToArrayEx(pList, 0, pList->count, elementSize, hValueType, ppValues, pValuesLength);
}

extern "C" YResult YListDetachArray(YList* pList, YSizeType elementSize, HYType hValueType, void** ppValues,
                                    YInt32* pValuesLength) noexcept {
  Y_CHECK_ARG_NULL(pList);
  // Unlike YListToArrayEx, the type and size stated by the caller are compared for an empty list
  // too.
  if (hValueType != nullptr && hValueType != pList->elementType) return ReportTypeMismatch();
  if (elementSize != 0 && elementSize != pList->elementSize) {
    return ReportInvalidArgument(u"elementSize is not equal to YList element size", u"elementSize");
  }
  if (elementSize == 0 && hValueType == nullptr) return ReportOutOfRange(u"elementSize is zero", u"elementSize");
  Y_CHECK_ARG_NULL(ppValues);
  // The block and the elements in it pass to the caller without copying. The block may be larger
  // than the length reported, and with a non-zero alignment it comes from the aligned allocator,
  // whose matching release is the one FreeItems uses.
  Y_CHECK_ARG_NULL(pValuesLength);
  *ppValues = pList->items;
  *pValuesLength = pList->count;
  // Clearing the pointer keeps YListDispose from freeing a block the list no longer owns. The
  // element type, growth and limits remain, so the list can be filled again if its growth is not
  // 0, and it still needs YListDispose to release the type reference.
  pList->items = nullptr;
  pList->capacity = 0;
  pList->count = 0;
  return Y_OK;
}

// ---- The forms that take a type function -----------------------------------------------

extern "C" YResult YListInitExByTypeOf(YList* pList, YSizeType elementSize, YTypeOfProc pTypeOf, YInt32 capacity,
                                       YInt32 maxCapacity, YInt32 growth, YSizeType alignment) noexcept {
  // The lambda refers to the parameters of this function, so it must run before the function
  // returns. YListInitEx takes the list's own reference to the type, which keeps the type held
  // after this call ends.
  return ycore::WithTypeOf(pTypeOf, [&](HYType hType) {
    return YListInitEx(pList, elementSize, hType, capacity, maxCapacity, growth, alignment);
  });
}

extern "C" YResult YListInitCapacityByTypeOf(YList* pList, YSizeType elementSize, YTypeOfProc pTypeOf,
                                             YInt32 capacity) noexcept {
  return ycore::WithTypeOf(pTypeOf, [&](HYType hType) { return YListInitCapacity(pList, elementSize, hType, capacity); });
}

extern "C" YResult YListInitByTypeOf(YList* pList, YSizeType elementSize, YTypeOfProc pTypeOf) noexcept {
  return ycore::WithTypeOf(pTypeOf, [&](HYType hType) { return YListInit(pList, elementSize, hType); });
}

extern "C" YResult YListGetPtrByTypeOf(YList* pList, YInt32 index, YSizeType elementSize, YTypeOfProc pTypeOf,
                                       void** ppValue) noexcept {
  // The element size may be 0 if the type function yields a type, since the handle then identifies
  // the elements.
  return ycore::WithTypeOf(pTypeOf, [&](HYType hType) { return YListGetPtr(pList, index, elementSize, hType, ppValue); });
}

extern "C" YResult YListGetBeginByTypeOf(YList* pList, YSizeType elementSize, YTypeOfProc pTypeOf,
                                         void** ppValue) noexcept {
  return ycore::WithTypeOf(pTypeOf, [&](HYType hType) { return YListGetBegin(pList, elementSize, hType, ppValue); });
}

extern "C" YResult YListGetEndByTypeOf(YList* pList, YSizeType elementSize, YTypeOfProc pTypeOf,
                                       void** ppValue) noexcept {
  return ycore::WithTypeOf(pTypeOf, [&](HYType hType) { return YListGetEnd(pList, elementSize, hType, ppValue); });
}

extern "C" YResult YListGetByTypeOf(const YList* pList, YInt32 index, YTypeOfProc pTypeOf, void* pValue,
                                    YSizeType valueSize) noexcept {
  return ycore::WithTypeOf(pTypeOf, [&](HYType hType) { return YListGet(pList, index, hType, pValue, valueSize); });
}

extern "C" YResult YListSetByTypeOf(YList* pList, YInt32 index, YTypeOfProc pTypeOf, const void* pValue,
                                    YSizeType valueSize) noexcept {
  return ycore::WithTypeOf(pTypeOf, [&](HYType hType) { return YListSet(pList, index, hType, pValue, valueSize); });
}

extern "C" YResult YListInsertByTypeOf(YList* pList, YInt32 index, YTypeOfProc pTypeOf, const void* pValue,
                                       YSizeType valueSize) noexcept {
  return ycore::WithTypeOf(pTypeOf, [&](HYType hType) { return YListInsert(pList, index, hType, pValue, valueSize); });
}

extern "C" YResult YListAddByTypeOf(YList* pList, YTypeOfProc pTypeOf, const void* pValue,
                                    YSizeType valueSize) noexcept {
  return ycore::WithTypeOf(pTypeOf, [&](HYType hType) { return YListAdd(pList, hType, pValue, valueSize); });
}

extern "C" YResult YListInsertRangeByTypeOf(YList* pList, YInt32 index, YTypeOfProc pTypeOf, const void* pValues,
                                            YSizeType valuesSize, YInt32 valuesLength) noexcept {
  return ycore::WithTypeOf(pTypeOf, [&](HYType hType) {
    // valuesSize is in bytes and valuesLength in elements, and both must agree: 3 elements of 8
    // bytes need 24 and 3.
    return YListInsertRange(pList, index, hType, pValues, valuesSize, valuesLength);
  });
}

extern "C" YResult YListAddRangeByTypeOf(YList* pList, YTypeOfProc pTypeOf, const void* pValues,
                                         YSizeType valuesSize, YInt32 valuesLength) noexcept {
  return ycore::WithTypeOf(pTypeOf,
                    [&](HYType hType) { return YListAddRange(pList, hType, pValues, valuesSize, valuesLength); });
}

extern "C" YResult YListRemoveByTypeOf(YList* pList, YTypeOfProc pTypeOf, const void* pValue, YSizeType valueSize,
                                       YInt32* pIndex) noexcept {
  return ycore::WithTypeOf(pTypeOf, [&](HYType hType) { return YListRemove(pList, hType, pValue, valueSize, pIndex); });
}

extern "C" YResult YListIndexOfExByTypeOf(const YList* pList, YTypeOfProc pTypeOf, const void* pValue,
                                          YSizeType valueSize, YInt32 startIndex, YInt32 count,
                                          YInt32* pResult) noexcept {
  return ycore::WithTypeOf(pTypeOf, [&](HYType hType) {
    return YListIndexOfEx(pList, hType, pValue, valueSize, startIndex, count, pResult);
  });
}

extern "C" YResult YListIndexOfFromByTypeOf(const YList* pList, YTypeOfProc pTypeOf, const void* pValue,
                                            YSizeType valueSize, YInt32 startIndex, YInt32* pResult) noexcept {
  return ycore::WithTypeOf(pTypeOf, [&](HYType hType) {
    return YListIndexOfFrom(pList, hType, pValue, valueSize, startIndex, pResult);
  });
}

extern "C" YResult YListIndexOfByTypeOf(const YList* pList, YTypeOfProc pTypeOf, const void* pValue,
                                        YSizeType valueSize, YInt32* pResult) noexcept {
  return ycore::WithTypeOf(pTypeOf, [&](HYType hType) { return YListIndexOf(pList, hType, pValue, valueSize, pResult); });
}

extern "C" YResult YListLastIndexOfExByTypeOf(const YList* pList, YTypeOfProc pTypeOf, const void* pValue,
                                              YSizeType valueSize, YInt32 startIndex, YInt32 count,
                                              YInt32* pResult) noexcept {
  return ycore::WithTypeOf(pTypeOf, [&](HYType hType) {
    // The range runs downward from startIndex, unlike the forward form, where count extends
    // upward.
    return YListLastIndexOfEx(pList, hType, pValue, valueSize, startIndex, count, pResult);
  });
}

extern "C" YResult YListLastIndexOfFromByTypeOf(const YList* pList, YTypeOfProc pTypeOf, const void* pValue,
                                                YSizeType valueSize, YInt32 startIndex, YInt32* pResult) noexcept {
  return ycore::WithTypeOf(pTypeOf, [&](HYType hType) {
    return YListLastIndexOfFrom(pList, hType, pValue, valueSize, startIndex, pResult);
  });
}

extern "C" YResult YListLastIndexOfByTypeOf(const YList* pList, YTypeOfProc pTypeOf, const void* pValue,
                                            YSizeType valueSize, YInt32* pResult) noexcept {
  return ycore::WithTypeOf(pTypeOf,
                    [&](HYType hType) { return YListLastIndexOf(pList, hType, pValue, valueSize, pResult); });
}

extern "C" YResult YListContainsByTypeOf(const YList* pList, YTypeOfProc pTypeOf, const void* pValue,
                                         YSizeType valueSize, YBoolean* pResult) noexcept {
  return ycore::WithTypeOf(pTypeOf, [&](HYType hType) { return YListContains(pList, hType, pValue, valueSize, pResult); });
}

extern "C" YResult YListCopyToExByTypeOf(const YList* pList, YInt32 index, YInt32 count, YTypeOfProc pTypeOf,
                                         void* pValues, YSizeType valuesSize, YInt32 valuesLength) noexcept {
  return ycore::WithTypeOf(pTypeOf, [&](HYType hType) {
    // The element count that YListCopyToEx returns on success is also the lambda's result, so it
    // is not reduced to Y_OK here.
    return YListCopyToEx(pList, index, count, hType, pValues, valuesSize, valuesLength);
  });
}

extern "C" YResult YListCopyToByTypeOf(const YList* pList, YTypeOfProc pTypeOf, void* pValues, YSizeType valuesSize,
                                       YInt32 valuesLength) noexcept {
  return ycore::WithTypeOf(pTypeOf,
                    [&](HYType hType) { return YListCopyTo(pList, hType, pValues, valuesSize, valuesLength); });
}

extern "C" YResult YListToArrayExByTypeOf(const YList* pList, YInt32 index, YInt32 count, YSizeType elementSize,
                                          YTypeOfProc pTypeOf, void** ppValues, YInt32* pValuesLength) noexcept {
  return ycore::WithTypeOf(pTypeOf, [&](HYType hType) {
    // The array and its element copies belong to the caller, independent of later changes to the
    // list.
    return YListToArrayEx(pList, index, count, elementSize, hType, ppValues, pValuesLength);
  });
}

extern "C" YResult YListToArrayByTypeOf(const YList* pList, YSizeType elementSize, YTypeOfProc pTypeOf,
                                        void** ppValues, YInt32* pValuesLength) noexcept {
  return ycore::WithTypeOf(pTypeOf, [&](HYType hType) {
    return YListToArray(pList, elementSize, hType, ppValues, pValuesLength);
  });
}

extern "C" YResult YListDetachArrayByTypeOf(YList* pList, YSizeType elementSize, YTypeOfProc pTypeOf,
                                            void** ppValues, YInt32* pValuesLength) noexcept {
  return ycore::WithTypeOf(pTypeOf, [&](HYType hType) {
    // Empties the list instead of copying, so slot addresses taken earlier now point into the
    // caller's array.
    return YListDetachArray(pList, elementSize, hType, ppValues, pValuesLength);
  });
}
