// YStringBuilder: the caller-owned growable text buffer of chars or UTF-16
// units, whose buffer becomes a YString without copying.  Every operation is
// written once as a template over the unit type; the A and W entry points at
// the end of the file instantiate it for YAChar and YWChar.
#include "core/text/text_private.h"

#include "core/module_kit.h"
#include "core/runtime/runtime_private.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstring>

// Callers declare the structure themselves, so its layout is fixed.
static_assert(offsetof(YStringBuilder, maxCapacity) == 0, "YStringBuilder.maxCapacity");
// Four 4-byte fields precede the buffer pointer, so it sits at 16 on 32-bit and 64-bit targets
// alike, and only the total size depends on the pointer size.
static_assert(offsetof(YStringBuilder, growth) == 4, "YStringBuilder.growth");
static_assert(offsetof(YStringBuilder, capacity) == 8, "YStringBuilder.capacity");
static_assert(offsetof(YStringBuilder, length) == 12, "YStringBuilder.length");
static_assert(offsetof(YStringBuilder, buffer) == 16, "YStringBuilder.buffer");
static_assert(sizeof(YStringBuilder) == 16 + sizeof(void*), "YStringBuilder size");

namespace {

// The string functions of each width.
template <typename T>
struct Units;

// Derives everything from the shared text form. The templates below reach the string side through
// Units<T> and so need no code of their own for each width.
template <>
struct Units<YAChar> : ycore::TextForm<YAChar> {
};

template <>
struct Units<YWChar> : ycore::TextForm<YWChar> {
};

// The buffer is untyped and the builder does not record its unit size, so one builder must be used
// with the A functions or the W functions throughout. Capacity and length count units, and reading
// them with the other width would address the wrong amount of memory.
template <typename T>
T* Buf(const YStringBuilder* pStringBuilder) {
  return static_cast<T*>(pStringBuilder->buffer);
}

// Widening before the multiplication matters: 1,500,000,000 wide units are 3,000,000,000 bytes,
// more than a YInt32 can hold.
template <typename T>
YSizeType Bytes(YInt32 length) {
  return static_cast<YSizeType>(length) * sizeof(T);
}

using ycore::ReportOutOfRange;
using ycore::ReportInvalidArgument;

// ---- Capacity ----------------------------------------------------------------

// Reallocates the buffer to exactly value units, keeping the text; 0 frees
// it.  On failure the builder is unchanged.
template <typename T>
YResult Resize(YStringBuilder* pStringBuilder, YInt32 value) {
  // Callers make sure that value is not below the length. Releasing the block at 0 keeps the rule
  // that a builder of capacity 0 has a null buffer.
  if (value == 0) {
    YMemoryFree(pStringBuilder->buffer);
    pStringBuilder->buffer = nullptr;
  } else {
    // The reallocation works on a local pointer and the builder takes it over after success, which
    // is what keeps the old block and capacity valid on failure. For a builder without a buffer
    // the pointer starts as null.
    void* pBlock = pStringBuilder->buffer;
    Y_CHECK(YMemoryReallocateArray(sizeof(T), &pBlock, value));
    pStringBuilder->buffer = pBlock;
  }
  pStringBuilder->capacity = value;
  return Y_OK;
}

// Sets the exact capacity, up or down, without applying the growth rule. EnsureCapacity ends here
// too, so the limits are enforced in one place.
template <typename T>
YResult SetCapacity(YStringBuilder* pStringBuilder, YInt32 value) {
  Y_CHECK_ARG_NOT_NEGATIVE(value);
  // A capacity below the length would cut off text. To shrink further, the length has to be
  // reduced first.
  if (value < pStringBuilder->length) return ReportOutOfRange(u"value is less than YStringBuilder length", u"value");
  if (value > pStringBuilder->maxCapacity) {
    return ReportOutOfRange(u"value is greater than YStringBuilder max capacity", u"value");
  }
  // Tested before growth, so a fixed-size builder accepts a request for the capacity it already
  // has.
  if (value == pStringBuilder->capacity) return Y_OK;
  // A growth of 0 fixes the size in both directions: shrinking is refused as well as growing.
  if (pStringBuilder->growth == 0) return Y_REPORT(Y_E_NOT_SUPPORTED, u"YStringBuilder is not resizable", nullptr);
  return Resize<T>(pStringBuilder, value);
}

// Grows by whole steps of the growth rule until value fits.  The step comes
// from the capacity at the start of the call and is at least one unit (a
// negative growth larger than max(capacity, 16) would otherwise never grow).
// A last step that would pass maxCapacity stops at maxCapacity when value
// itself fits; a value above maxCapacity fails with the max-capacity message.
template <typename T>
YResult EnsureCapacity(YStringBuilder* pStringBuilder, YInt32 value) {
  Y_CHECK_ARG_NOT_NEGATIVE(value);
  YInt32 capacity = pStringBuilder->capacity;
  // Returning before the growth test lets a fixed-size builder be filled up to its capacity.
  if (capacity >= value) return Y_OK;
  YInt32 growth = pStringBuilder->growth;
  if (growth == 0) return Y_REPORT(Y_E_NOT_SUPPORTED, u"YStringBuilder is not growable", nullptr);
  // A positive growth is the step itself, in units. The arithmetic is done in 64 bits because
  // capacity plus whole steps can exceed a YInt32.
  YInt64 step = growth;
  if (growth == -1) {
    // Growth -1 doubles the capacity, with 16 as the smallest step: a new builder goes from 0 to
    // 16, then to 32 and 64.
    step = std::max<YInt64>(capacity, 16);
  } else if (growth < 0) {
    // Growth -n adds one n-th of the capacity: 100 units with growth -2 give a step of 50, and an
    // empty builder with growth -4 starts with 16 / 4 = 4. Negating in 64 bits avoids the overflow
    // that the smallest YInt32 would cause.
    step = std::max<YInt64>(std::max<YInt64>(capacity, 16) / -static_cast<YInt64>(growth), 1);
  }
  YInt64 missing = static_cast<YInt64>(value) - capacity;
  // Rounds the missing units up to whole steps. With capacity 10, growth 10 and value 35, 25 units
  // are missing, (25 + 9) / 10 gives 3 steps, and the capacity becomes 40.
  YInt64 steps = missing <= step ? 1 : (missing + step - 1) / step;
  YInt64 newCapacity = std::min<YInt64>(capacity + steps * step, INT_MAX);
  // With capacity 60, doubling and a maximum of 100, a request for 70 would lead to 120 and gets
  // 100 instead. If value itself is too large, the new capacity stays above the maximum and
  // SetCapacity reports it.
  if (newCapacity > pStringBuilder->maxCapacity && value <= pStringBuilder->maxCapacity) {
    newCapacity = pStringBuilder->maxCapacity;
  }
  return SetCapacity<T>(pStringBuilder, static_cast<YInt32>(newCapacity));
}

// Room for count more units (count >= 0).
template <typename T>
YResult Reserve(YStringBuilder* pStringBuilder, YInt32 count) {
  // The length does not exceed the capacity, so the subtraction cannot overflow, whereas length +
  // count could. That sum is tested in 64 bits before it is formed as a YInt32.
  if (pStringBuilder->capacity - pStringBuilder->length >= count) return Y_OK;
  if (static_cast<YInt64>(pStringBuilder->length) + count > INT_MAX) return ycore::ReportOverflow();
  return EnsureCapacity<T>(pStringBuilder, pStringBuilder->length + count);
}

// ---- Inserting and removing ------------------------------------------------------

// Inserts length units (> 0) at a checked index: the tail moves right and the
// units are copied in.  The units must not lie inside the builder's buffer.
template <typename T>
YResult InsertUnits(YStringBuilder* pStringBuilder, YInt32 index, const T* pUnits, YInt32 length) {
  // Making room comes first, as the only step that can fail. The builder's text is unchanged if it
  // does.
  Y_CHECK(Reserve<T>(pStringBuilder, length));
  // Fetched after Reserve, because a reallocation may have moved the block.
  T* pBuffer = Buf<T>(pStringBuilder);
  // Source and target overlap, hence memmove. Inserting 2 units at index 1 of "abcd" moves the 3
  // units "bcd" from 1 to 3, and the gap at 1 and 2 is then filled.
  std::memmove(pBuffer + index + length, pBuffer + index, Bytes<T>(pStringBuilder->length - index));
  std::memcpy(pBuffer + index, pUnits, Bytes<T>(length));
  pStringBuilder->length += length;
  return Y_OK;
}

// Removes count units at a checked range; the tail moves left.
template <typename T>
void RemoveUnits(YStringBuilder* pStringBuilder, YInt32 startIndex, YInt32 count) {
  // Leaving early also covers a builder that has no buffer yet, where there is nothing to move.
  if (count == 0) return;
  T* pBuffer = Buf<T>(pStringBuilder);
  YInt32 tailIndex = startIndex + count;
  // Removing 2 units at index 1 of "abcdef" moves the 3 units from index 3 down to 1 and gives
  // "adef". The capacity stays, so the room can be used again without allocating.
  std::memmove(pBuffer + startIndex, pBuffer + tailIndex, Bytes<T>(pStringBuilder->length - tailIndex));
  pStringBuilder->length -= count;
}

// An index equal to the length is allowed and means appending.
YResult CheckInsertIndex(const YStringBuilder* pStringBuilder, YInt32 index) {
  Y_CHECK_ARG_NOT_NEGATIVE(index);
  if (index > pStringBuilder->length) return ReportOutOfRange(u"index is greater than YStringBuilder length", u"index");
  return Y_OK;
}

// Here an index equal to the length is refused, since no unit of the text is stored there.
YResult CheckCharIndex(const YStringBuilder* pStringBuilder, YInt32 index) {
  Y_CHECK_ARG_NOT_NEGATIVE(index);
  if (index >= pStringBuilder->length) {
    return ReportOutOfRange(u"index is greater than or equal to YStringBuilder length", u"index");
  }
  return Y_OK;
}

// The range checks of Remove and the replacements.
YResult CheckRange(const YStringBuilder* pStringBuilder, YInt32 startIndex, YInt32 count) {
  Y_CHECK_ARG_NOT_NEGATIVE(startIndex);
  Y_CHECK_ARG_NOT_NEGATIVE(count);
  // The sum is tested in 64 bits first, so the plain addition in the next test cannot overflow. An
  // empty range right at the end of the text passes both.
  if (static_cast<YInt64>(startIndex) + count > INT_MAX) return ycore::ReportOverflow();
  if (startIndex + count > pStringBuilder->length) {
    return ReportInvalidArgument(u"startIndex plus count is greater than YStringBuilder length", nullptr);
  }
  return Y_OK;
}

// The argument checks come before any change. valueLength may be -1 for a NUL-terminated text, and
// arValue must not point into this builder, since growing could move the buffer it refers to.
template <typename T>
YResult Insert(YStringBuilder* pStringBuilder, YInt32 index, const T* arValue, YInt32 valueLength) {
  Y_CHECK_ARG_NULL(pStringBuilder);
  Y_CHECK(CheckInsertIndex(pStringBuilder, index));
  YInt32 length = 0;
  Y_CHECK(Units<T>::ArrayLength(arValue, valueLength, &length));
  // An empty text succeeds without asking for room, so it is accepted even by a full builder of
  // fixed size.
  if (length == 0) return Y_OK;
  return InsertUnits<T>(pStringBuilder, index, arValue, length);
}

// value is this function's own copy, so its address lies outside the builder's buffer as
// InsertUnits requires.
template <typename T>
YResult InsertChar(YStringBuilder* pStringBuilder, YInt32 index, T value) {
  Y_CHECK_ARG_NULL(pStringBuilder);
  Y_CHECK(CheckInsertIndex(pStringBuilder, index));
  return InsertUnits<T>(pStringBuilder, index, &value, 1);
}

// Writes behind the last unit directly, as there is no tail to move. No NUL follows it: the text
// is terminated only when a caller asks for that. A value of 0 is stored and counted like any
// other unit.
template <typename T>
YResult AppendChar(YStringBuilder* pStringBuilder, T value) {
  Y_CHECK_ARG_NULL(pStringBuilder);
  Y_CHECK(Reserve<T>(pStringBuilder, 1));
  Buf<T>(pStringBuilder)[pStringBuilder->length++] = value;
  return Y_OK;
}

template <typename T>
YResult AppendRepeated(YStringBuilder* pStringBuilder, T value, YInt32 repeatCount) {
  Y_CHECK_ARG_NULL(pStringBuilder);
  Y_CHECK_ARG_NOT_NEGATIVE(repeatCount);
  if (repeatCount == 0) return Y_OK;
  // Room for the whole run is made at once, so the result is all units or none.
  Y_CHECK(Reserve<T>(pStringBuilder, repeatCount));
  T* pUnits = Buf<T>(pStringBuilder) + pStringBuilder->length;
  std::fill(pUnits, pUnits + repeatCount, value);
  pStringBuilder->length += repeatCount;
  return Y_OK;
}

// The Chars forms test their length before the builder.
template <typename T>
YResult InsertChars(YStringBuilder* pStringBuilder, YInt32 index, const T* arValue, YInt32 valueLength) {
  // Rules out -1, so these forms do not search for a NUL and the caller must give the real length.
  Y_CHECK_ARG_NOT_NEGATIVE(valueLength);
  return Insert<T>(pStringBuilder, index, arValue, valueLength);
}

template <typename T>
YResult AppendChars(YStringBuilder* pStringBuilder, const T* arValue, YInt32 valueLength) {
  Y_CHECK_ARG_NOT_NEGATIVE(valueLength);
  // Insert checks the builder too, but its length is read here as an argument before that call.
  Y_CHECK_ARG_NULL(pStringBuilder);
  return Insert<T>(pStringBuilder, pStringBuilder->length, arValue, valueLength);
}

// A null string inserts nothing and is no error, though the builder and the index are still
// checked.
template <typename T>
YResult InsertString(YStringBuilder* pStringBuilder, YInt32 index, HYString hValue) {
  Y_CHECK_ARG_NULL(pStringBuilder);
  Y_CHECK(CheckInsertIndex(pStringBuilder, index));
  if (hValue == nullptr) return Y_OK;
  const T* pUnits = nullptr;
  YInt32 length = 0;
  // May produce the missing form of the string, which then stays with the string. The units are
  // borrowed from it and copied right away.
  Y_CHECK(Units<T>::Get(hValue, &pUnits, &length));
  if (length == 0) return Y_OK;
  return InsertUnits<T>(pStringBuilder, index, pUnits, length);
}

// Appending is inserting at the length: the moved tail is then empty.
template <typename T>
YResult AppendString(YStringBuilder* pStringBuilder, HYString hValue) {
  Y_CHECK_ARG_NULL(pStringBuilder);
  return InsertString<T>(pStringBuilder, pStringBuilder->length, hValue);
}

template <typename T>
YResult AppendLine(YStringBuilder* pStringBuilder) {
  // The array has two units and no terminator, and the count 2 passed below must match it. The
  // line end is CR LF whatever the platform.
  static constexpr T kLineEnd[] = {T('\r'), T('\n')};
  Y_CHECK_ARG_NULL(pStringBuilder);
  return InsertUnits<T>(pStringBuilder, pStringBuilder->length, kLineEnd, 2);
}

template <typename T>
YResult AppendLineString(YStringBuilder* pStringBuilder, HYString hValue) {
  // The two steps are separate: if the line end no longer fits, the text appended before it stays
  // in the builder.
  Y_CHECK(AppendString<T>(pStringBuilder, hValue));
  return AppendLine<T>(pStringBuilder);
}

// Passes -1, so the text runs to its first NUL. As with the string form, it stays in place if the
// line end cannot be added.
template <typename T>
YResult AppendLineSz(YStringBuilder* pStringBuilder, const T* szValue) {
  Y_CHECK_ARG_NULL(pStringBuilder);
  Y_CHECK(Insert<T>(pStringBuilder, pStringBuilder->length, szValue, -1));
  return AppendLine<T>(pStringBuilder);
}

// ---- Initialisation, capacity and length --------------------------------------------

YResult Init(YStringBuilder* pStringBuilder) {
  // Overwrites the fields without looking at them, which suits uninitialised memory. A builder
  // that still holds a buffer has to be disposed first, or the block is lost.
  Y_CHECK_ARG_NULL(pStringBuilder);
  pStringBuilder->maxCapacity = INT_MAX;
  // Starts with no allocation and with doubling, so the first unit added allocates 16.
  pStringBuilder->growth = -1;
  pStringBuilder->capacity = 0;
  pStringBuilder->length = 0;
  pStringBuilder->buffer = nullptr;
  return Y_OK;
}

// A growth of 0 makes a builder of fixed size, a positive one adds steps of that many units, and a
// negative one grows in proportion to the capacity.
template <typename T>
YResult InitEx(YStringBuilder* pStringBuilder, YInt32 capacity, YInt32 maxCapacity, YInt32 growth) {
  Y_CHECK_ARG_NULL(pStringBuilder);
  Y_CHECK_ARG_NOT_NEGATIVE(capacity);
  Y_CHECK_ARG_NOT_NEGATIVE(maxCapacity);
  if (capacity > maxCapacity) return ReportInvalidArgument(u"capacity is greater than maxCapacity", nullptr);
  void* pBlock = nullptr;
  if (capacity > 0) {
    // Allocated before the fields are written, so the structure is untouched when memory runs out.
    // With capacity 0 the buffer stays null.
    Y_CHECK(YMemoryAllocateArray(sizeof(T), capacity, &pBlock));
  }
  pStringBuilder->maxCapacity = maxCapacity;
  pStringBuilder->growth = growth;
  pStringBuilder->capacity = capacity;
  pStringBuilder->length = 0;
  pStringBuilder->buffer = pBlock;
  return Y_OK;
}

template <typename T>
YResult InitFromChars(YStringBuilder* pStringBuilder, const T* arValue, YInt32 valueLength) {
  Y_CHECK_ARG_NULL(pStringBuilder);
  YInt32 length = 0;
  Y_CHECK(Units<T>::ArrayLength(arValue, valueLength, &length));
  // The capacity is exactly the length and leaves no room for a NUL. The next append or request
  // for a terminated buffer therefore reallocates, with a step of at least 16.
  Y_CHECK(InitEx<T>(pStringBuilder, length, INT_MAX, -1));
  // With length 0 there is no buffer, and arValue may be null as well.
  if (length > 0) std::memcpy(pStringBuilder->buffer, arValue, Bytes<T>(length));
  pStringBuilder->length = length;
  return Y_OK;
}

template <typename T>
YResult InitFromString(YStringBuilder* pStringBuilder, HYString hValue) {
  Y_CHECK_ARG_NULL(pStringBuilder);
  const T* pUnits = nullptr;
  YInt32 length = 0;
  // Taking the length along with the units keeps embedded NULs, which a search for the terminator
  // would cut off. The string's text is copied and the string is not kept.
  Y_CHECK(Units<T>::Get(hValue, &pUnits, &length));
  return InitFromChars<T>(pStringBuilder, pUnits, length);
}

// Clearing growth and maxCapacity as well leaves a builder that refuses to grow. It has to be
// initialised again before use, unlike one emptied by a detach call, which keeps both settings.
YResult Dispose(YStringBuilder* pStringBuilder) {
  Y_CHECK_ARG_NULL(pStringBuilder);
  YMemoryFree(pStringBuilder->buffer);
  pStringBuilder->maxCapacity = 0;
  pStringBuilder->growth = 0;
  pStringBuilder->capacity = 0;
  pStringBuilder->length = 0;
  pStringBuilder->buffer = nullptr;
  return Y_OK;
}

YResult GetCapacity(const YStringBuilder* pStringBuilder, YInt32* pValue) {
  Y_CHECK_ARG_NULL(pStringBuilder);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = pStringBuilder->capacity;
  return Y_OK;
}

// The inner functions expect a builder that is known to be valid. The Checked variants add the
// null test for calls from outside.
template <typename T>
YResult SetCapacityChecked(YStringBuilder* pStringBuilder, YInt32 value) {
  Y_CHECK_ARG_NULL(pStringBuilder);
  return SetCapacity<T>(pStringBuilder, value);
}

// value is the total capacity wanted, not the additional room. The result may be larger, since
// growth goes in whole steps.
template <typename T>
YResult EnsureCapacityChecked(YStringBuilder* pStringBuilder, YInt32 value) {
  Y_CHECK_ARG_NULL(pStringBuilder);
  return EnsureCapacity<T>(pStringBuilder, value);
}

// count is the room wanted behind the present text: with length 10 and count 5 a capacity of at
// least 15 results. Inner callers of Reserve have already excluded negative counts, so that is
// tested here.
template <typename T>
YResult ReserveChecked(YStringBuilder* pStringBuilder, YInt32 count) {
  Y_CHECK_ARG_NULL(pStringBuilder);
  Y_CHECK_ARG_NOT_NEGATIVE(count);
  return Reserve<T>(pStringBuilder, count);
}

YResult GetLength(const YStringBuilder* pStringBuilder, YInt32* pValue) {
  Y_CHECK_ARG_NULL(pStringBuilder);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = pStringBuilder->length;
  return Y_OK;
}

// A longer length adds units of value 0, so no stale heap content shows.
template <typename T>
YResult SetLength(YStringBuilder* pStringBuilder, YInt32 value) {
  Y_CHECK_ARG_NULL(pStringBuilder);
  Y_CHECK_ARG_NOT_NEGATIVE(value);
  YInt32 length = pStringBuilder->length;
  // Shortening drops the units from value onwards and keeps the capacity. The tail behind the
  // removed range is empty, so nothing is moved, and an equal length changes nothing.
  if (value <= length) {
    RemoveUnits<T>(pStringBuilder, value, length - value);
    return Y_OK;
  }
  // On failure the length is still the old one. The new units are written before the length covers
  // them.
  Y_CHECK(EnsureCapacity<T>(pStringBuilder, value));
  T* pUnits = Buf<T>(pStringBuilder);
  std::fill(pUnits + length, pUnits + value, T(0));
  pStringBuilder->length = value;
  return Y_OK;
}

// The buffer and its capacity are kept for the next text. Disposing is what releases the memory.
YResult Clear(YStringBuilder* pStringBuilder) {
  Y_CHECK_ARG_NULL(pStringBuilder);
  pStringBuilder->length = 0;
  return Y_OK;
}

// The index is checked before the output pointer, so with both wrong the caller sees the index
// error.
template <typename T>
YResult GetChar(const YStringBuilder* pStringBuilder, YInt32 index, T* pValue) {
  Y_CHECK_ARG_NULL(pStringBuilder);
  Y_CHECK(CheckCharIndex(pStringBuilder, index));
  Y_CHECK_ARG_NULL(pValue);
  *pValue = Buf<T>(pStringBuilder)[index];
  return Y_OK;
}

// Changes an existing unit. Writing at the length does not extend the text, and the index check
// refuses it.
template <typename T>
YResult SetChar(YStringBuilder* pStringBuilder, YInt32 index, T value) {
  Y_CHECK_ARG_NULL(pStringBuilder);
  Y_CHECK(CheckCharIndex(pStringBuilder, index));
  Buf<T>(pStringBuilder)[index] = value;
  return Y_OK;
}

// ---- Editing -------------------------------------------------------------------------

template <typename T>
YResult Remove(YStringBuilder* pStringBuilder, YInt32 startIndex, YInt32 count) {
  Y_CHECK_ARG_NULL(pStringBuilder);
  // The whole range must lie within the text. A count that reaches past the end is an error and is
  // not cut down.
  Y_CHECK(CheckRange(pStringBuilder, startIndex, count));
  RemoveUnits<T>(pStringBuilder, startIndex, count);
  return Y_OK;
}

// One unit takes the place of one unit, so nothing moves and no memory is needed. That makes it
// usable on builders of fixed size.
template <typename T>
YResult ReplaceCharRange(YStringBuilder* pStringBuilder, T oldChar, T newChar, YInt32 startIndex, YInt32 count) {
  Y_CHECK_ARG_NULL(pStringBuilder);
  Y_CHECK(CheckRange(pStringBuilder, startIndex, count));
  T* pUnits = Buf<T>(pStringBuilder);
  std::replace(pUnits + startIndex, pUnits + startIndex + count, oldChar, newChar);
  return Y_OK;
}

template <typename T>
YResult ReplaceChar(YStringBuilder* pStringBuilder, T oldChar, T newChar) {
  Y_CHECK_ARG_NULL(pStringBuilder);
  return ReplaceCharRange<T>(pStringBuilder, oldChar, newChar, 0, pStringBuilder->length);
}

// Scans [startIndex, end) left to right for occurrences of the old array that
// lie wholly inside it.  Each occurrence is replaced in place: a longer new
// array inserts its extra tail behind the occurrence, a shorter one removes
// the surplus, then the common part is overwritten.  The scan resumes behind
// the new text, and end moves with the length change.
template <typename T>
YResult ReplaceCharsRange(YStringBuilder* pStringBuilder, const T* oldValue, YInt32 oldValueLength,
                          const T* newValue, YInt32 newValueLength, YInt32 startIndex, YInt32 count) {
  Y_CHECK_ARG_NULL(pStringBuilder);
  // Checked before the arrays are measured, so a wrong range is reported ahead of a wrong array.
  // Neither array may lie in the builder's buffer, since edits move its contents.
  Y_CHECK(CheckRange(pStringBuilder, startIndex, count));
  YInt32 oldLength = 0;
  Y_CHECK(Units<T>::ArrayLength(oldValue, oldValueLength, &oldLength));
  // An empty old array would match at every position, and with an empty new one the scan would not
  // advance.
  if (oldLength == 0) return ReportInvalidArgument(u"oldValue is empty", nullptr);
  YInt32 newLength = 0;
  Y_CHECK(Units<T>::ArrayLength(newValue, newValueLength, &newLength));
  // Kept in 64 bits, as the comparison and the length changes below mix it with sums that could
  // pass INT_MAX.
  YInt64 end = static_cast<YInt64>(startIndex) + count;
  YInt32 position = startIndex;
  while (position + static_cast<YInt64>(oldLength) <= end) {
    // The buffer address is fetched anew on each round because an insertion may have reallocated
    // it. The comparison is bytewise, so case and equivalent spellings matter.
    if (std::memcmp(Buf<T>(pStringBuilder) + position, oldValue, Bytes<T>(oldLength)) != 0) {
      ++position;
      continue;
    }
    if (newLength > oldLength) {
      // Replacing "ab" by "xyz" in "1ab2" first inserts "z" at index 3, giving "1abz2", and then
      // overwrites two units to give "1xyz2". If room runs out, the replacements made so far
      // remain.
      Y_CHECK(InsertUnits<T>(pStringBuilder, position + oldLength, newValue + oldLength, newLength - oldLength));
    } else {
      // Replacing "abc" by "x" in "1abc2" removes 2 units at index 2, giving "1a2", and then
      // overwrites one unit to give "1x2". With equal lengths the count is 0 and nothing moves.
      RemoveUnits<T>(pStringBuilder, position + newLength, oldLength - newLength);
    }
    // An empty new array deletes the occurrence. Its pointer may be null, so it is not passed to
    // memcpy.
    if (newLength > 0) {
      std::memcpy(Buf<T>(pStringBuilder) + position, newValue, Bytes<T>(std::min(oldLength, newLength)));
    }
    // Skipping the new text keeps it from being matched again: replacing "a" by "aa" would
    // otherwise not end.
    position += newLength;
    // Moving the end keeps the scan on the units of the original range: replacing one "ab" by
    // "xyz" in the range [0, 4) makes it [0, 5).
    end += static_cast<YInt64>(newLength) - oldLength;
  }
  return Y_OK;
}

// The length is read as the count before any edit, and ReplaceCharsRange adjusts the end by itself
// as the text grows or shrinks.
template <typename T>
YResult ReplaceChars(YStringBuilder* pStringBuilder, const T* oldValue, YInt32 oldValueLength, const T* newValue,
                     YInt32 newValueLength) {
  Y_CHECK_ARG_NULL(pStringBuilder);
  return ReplaceCharsRange<T>(pStringBuilder, oldValue, oldValueLength, newValue, newValueLength, 0,
                              pStringBuilder->length);
}

template <typename T>
YResult ReplaceStringRange(YStringBuilder* pStringBuilder, HYString hOldValue, HYString hNewValue, YInt32 startIndex,
                           YInt32 count) {
  Y_CHECK_ARG_NULL(pStringBuilder);
  // Checked ahead of the strings, because fetching their units may convert and allocate. The same
  // check in ReplaceCharsRange then passes.
  Y_CHECK(CheckRange(pStringBuilder, startIndex, count));
  const T* pOld = nullptr;
  YInt32 oldLength = 0;
  Y_CHECK(Units<T>::Get(hOldValue, &pOld, &oldLength));
  const T* pNew = nullptr;
  YInt32 newLength = 0;
  // A new string without units deletes the occurrences, while an old one without units is refused
  // by ReplaceCharsRange.
  Y_CHECK(Units<T>::Get(hNewValue, &pNew, &newLength));
  return ReplaceCharsRange<T>(pStringBuilder, pOld, oldLength, pNew, newLength, startIndex, count);
}

// Covers the whole text as it stands at the time of the call.
template <typename T>
YResult ReplaceString(YStringBuilder* pStringBuilder, HYString hOldValue, HYString hNewValue) {
  Y_CHECK_ARG_NULL(pStringBuilder);
  return ReplaceStringRange<T>(pStringBuilder, hOldValue, hNewValue, 0, pStringBuilder->length);
}

// ---- Output ----------------------------------------------------------------------------

template <typename T>
YResult CopyTo(const YStringBuilder* pStringBuilder, YInt32 sourceIndex, T* arValue, YInt32 valueLength,
               YBoolean addNul, YInt32 count) {
  // Nothing is written to the target until all checks have passed. A call that fails leaves
  // arValue as it was.
  Y_CHECK_ARG_NULL(pStringBuilder);
  Y_CHECK_ARG_NOT_NEGATIVE(sourceIndex);
  Y_CHECK_ARG_NULL_UNLESS_EMPTY(arValue, valueLength);
  Y_CHECK_ARG_NOT_NEGATIVE(valueLength);
  Y_CHECK_ARG_NOT_NEGATIVE(count);
  // Stricter than the other range checks: a sum of exactly INT_MAX is refused here as well.
  if (static_cast<YInt64>(sourceIndex) + count >= INT_MAX) return ycore::ReportOverflow();
  if (sourceIndex + count > pStringBuilder->length) {
    return ReportInvalidArgument(u"sourceIndex plus count is greater than YStringBuilder length", nullptr);
  }
  // Copying 5 units with a NUL needs a target of 6. The sum is formed in 64 bits, and a larger
  // target is fine because the rest of it is left alone.
  if (valueLength < static_cast<YInt64>(count) + (addNul ? 1 : 0)) {
    return ReportInvalidArgument(u"valueLength is insufficient", u"valueLength");
  }
  // With count 0 the builder may have no buffer and the target may be null, so memcpy is skipped.
  if (count > 0) std::memcpy(arValue, Buf<T>(pStringBuilder) + sourceIndex, Bytes<T>(count));
  // The NUL goes behind the copied units in the target, so its index is count whatever sourceIndex
  // was.
  if (addNul) arValue[count] = T(0);
  return Y_OK;
}

template <typename T>
YResult ToStringRange(const YStringBuilder* pStringBuilder, YInt32 startIndex, YInt32 length, HYString* phValue) {
  Y_CHECK_ARG_NULL(pStringBuilder);
  Y_CHECK_ARG_NOT_NEGATIVE(startIndex);
  Y_CHECK_ARG_NOT_NEGATIVE(length);
  // Guards the plain addition in the next test against overflow.
  if (static_cast<YInt64>(startIndex) + length > INT_MAX) return ycore::ReportOverflow();
  if (startIndex + length > pStringBuilder->length) {
    return ReportInvalidArgument(u"startIndex plus length is greater than YStringBuilder length", nullptr);
  }
  Y_CHECK_ARG_NULL(phValue);
  // An empty range passes null instead of an address computed from a buffer that may not exist.
  const T* pUnits = length == 0 ? nullptr : Buf<T>(pStringBuilder) + startIndex;
  // The string gets a copy of the units, so the builder can go on being edited.
  return Units<T>::Create(pUnits, length, phValue);
}

// Leaves the builder with its text. DetachString avoids the copy when the builder is no longer
// needed.
template <typename T>
YResult ToString(const YStringBuilder* pStringBuilder, HYString* phValue) {
  Y_CHECK_ARG_NULL(pStringBuilder);
  return ToStringRange<T>(pStringBuilder, 0, pStringBuilder->length, phValue);
}

// Makes room for and writes the NUL behind the text.
template <typename T>
YResult Terminate(YStringBuilder* pStringBuilder) {
  // The NUL needs a unit of capacity but is not counted in the length, so the next append
  // overwrites it. A full builder of fixed size fails here.
  Y_CHECK(Reserve<T>(pStringBuilder, 1));
  Buf<T>(pStringBuilder)[pStringBuilder->length] = T(0);
  return Y_OK;
}

// The pointer still belongs to the builder and holds until an operation reallocates or releases
// the buffer. Without addNul there is no terminator, and a builder that has not allocated yet
// gives null.
template <typename T>
YResult GetBuffer(YStringBuilder* pStringBuilder, YBoolean addNul, YInt32* pLength, T** parValue) {
  Y_CHECK_ARG_NULL(pStringBuilder);
  Y_CHECK_ARG_NULL(parValue);
  if (addNul) {
    Y_CHECK(Terminate<T>(pStringBuilder));
  }
  *parValue = Buf<T>(pStringBuilder);
  if (pLength != nullptr) *pLength = pStringBuilder->length;
  return Y_OK;
}

// Leaves the builder empty and reusable: maxCapacity and growth stay.
void Empty(YStringBuilder* pStringBuilder) {
  // Does not free anything. The block must already have been released or handed to a new owner,
  // otherwise it leaks.
  pStringBuilder->buffer = nullptr;
  pStringBuilder->capacity = 0;
  pStringBuilder->length = 0;
}

template <typename T>
YResult DetachBuffer(YStringBuilder* pStringBuilder, YBoolean addNul, T** parValue, YInt32* pLength) {
  // Cleared before the checks, so a failed call leaves null in the caller's variable and no
  // pointer that might be freed by mistake.
  if (parValue != nullptr) *parValue = nullptr;
  Y_CHECK_ARG_NULL(pStringBuilder);
  Y_CHECK_ARG_NULL(parValue);
  if (addNul) {
    // If there is no room for the NUL the call ends here, and the builder still owns its text.
    Y_CHECK(Terminate<T>(pStringBuilder));
  }
  *parValue = Buf<T>(pStringBuilder);
  // Read before Empty sets the length to 0. The reported length leaves out the NUL.
  if (pLength != nullptr) *pLength = pStringBuilder->length;
  // From here the caller owns the block and has to free it. Without this step a later disposal
  // would free it a second time.
  Empty(pStringBuilder);
  return Y_OK;
}

// The new string takes over the buffer.  An empty builder gives a new empty
// string and frees its buffer; when the string cannot be made the builder
// keeps its text.
template <typename T>
YResult DetachString(YStringBuilder* pStringBuilder, HYString* phValue) {
  Y_CHECK_ARG_NULL(phValue);
  Y_CHECK_ARG_NULL(pStringBuilder);
  if (pStringBuilder->length == 0) {
    // Created before the buffer is freed, so that a failure leaves the builder as it was.
    Y_CHECK(Units<T>::Create(nullptr, 0, phValue));
    YMemoryFree(pStringBuilder->buffer);
    Empty(pStringBuilder);
    return Y_OK;
  }
  // Adopting a buffer with an explicit length requires a NUL right behind the text. This may
  // enlarge the block, but the units are not copied into a new string buffer.
  Y_CHECK(Terminate<T>(pStringBuilder));
  // The string takes the block at its full capacity, and unused room is not trimmed. If adopting
  // fails, the builder remains the owner.
  Y_CHECK(Units<T>::Adopt(Buf<T>(pStringBuilder), pStringBuilder->length, phValue));
  // The string now owns the buffer, so the builder must forget it before it is disposed or used
  // again.
  Empty(pStringBuilder);
  return Y_OK;
}

// Makes a string that borrows the builder's buffer, with the header in the caller's memory. The
// builder must not be changed or disposed while the string is in use, and it still owns the buffer
// afterwards.
template <typename T>
YResult ToStringInHeader(YStringBuilder* pStringBuilder, YStringHeader* pStringHeader, HYString* phValue) {
  Y_CHECK_ARG_NULL(pStringBuilder);
  Y_CHECK_ARG_NULL(pStringHeader);
  Y_CHECK_ARG_NULL(phValue);
  // The borrowed text has to be terminated, and writing the NUL may move the buffer. The address
  // is therefore taken after this step.
  Y_CHECK(Terminate<T>(pStringBuilder));
  return Units<T>::InHeader(Buf<T>(pStringBuilder), pStringBuilder->length, pStringHeader, phValue);
}

}  // namespace

// ---- Entry points ----------------------------------------------------------------------

extern "C" YResult YStringBuilderInitA(YStringBuilder* pStringBuilder) noexcept { return Init(pStringBuilder); }
// Both widths start alike because no buffer exists yet. The functions used afterwards decide the
// unit size, and they must all be of the same width.
extern "C" YResult YStringBuilderInitW(YStringBuilder* pStringBuilder) noexcept { return Init(pStringBuilder); }

// The capacities are in units, so for the same numbers the wide builder takes more bytes. The
// capacity must not exceed maxCapacity.
extern "C" YResult YStringBuilderInitExA(YStringBuilder* pStringBuilder, YInt32 capacity, YInt32 maxCapacity,
                                         YInt32 growth) noexcept {
  return InitEx<YAChar>(pStringBuilder, capacity, maxCapacity, growth);
}
extern "C" YResult YStringBuilderInitExW(YStringBuilder* pStringBuilder, YInt32 capacity, YInt32 maxCapacity,
                                         YInt32 growth) noexcept {
  return InitEx<YWChar>(pStringBuilder, capacity, maxCapacity, growth);
}

// Reserves the given room up front and keeps the default doubling without a limit, which saves
// reallocations when the final size is roughly known.
extern "C" YResult YStringBuilderInitWithCapacityA(YStringBuilder* pStringBuilder, YInt32 capacity) noexcept {
  return InitEx<YAChar>(pStringBuilder, capacity, INT_MAX, -1);
}
extern "C" YResult YStringBuilderInitWithCapacityW(YStringBuilder* pStringBuilder, YInt32 capacity) noexcept {
  return InitEx<YWChar>(pStringBuilder, capacity, INT_MAX, -1);
}

// valueLength may be -1 for a NUL-terminated text. The units are copied, and the builder can grow
// afterwards.
extern "C" YResult YStringBuilderInitFromCharsA(YStringBuilder* pStringBuilder, const YAChar* arValue,
                                                YInt32 valueLength) noexcept {
  return InitFromChars<YAChar>(pStringBuilder, arValue, valueLength);
}
extern "C" YResult YStringBuilderInitFromCharsW(YStringBuilder* pStringBuilder, const YWChar* arValue,
                                                YInt32 valueLength) noexcept {
  return InitFromChars<YWChar>(pStringBuilder, arValue, valueLength);
}

// Takes the text in the form this builder uses. A string that has only the other form is converted
// first.
extern "C" YResult YStringBuilderInitFromStringA(YStringBuilder* pStringBuilder, HYString hValue) noexcept {
  return InitFromString<YAChar>(pStringBuilder, hValue);
}
extern "C" YResult YStringBuilderInitFromStringW(YStringBuilder* pStringBuilder, HYString hValue) noexcept {
  return InitFromString<YWChar>(pStringBuilder, hValue);
}

// Frees the buffer whatever its unit size, so both widths share one implementation.
extern "C" YResult YStringBuilderDisposeA(YStringBuilder* pStringBuilder) noexcept { return Dispose(pStringBuilder); }
extern "C" YResult YStringBuilderDisposeW(YStringBuilder* pStringBuilder) noexcept { return Dispose(pStringBuilder); }

// Reports allocated units, not bytes, and includes the room not yet used by text.
extern "C" YResult YStringBuilderGetCapacityA(const YStringBuilder* pStringBuilder, YInt32* pValue) noexcept {
  return GetCapacity(pStringBuilder, pValue);
}
extern "C" YResult YStringBuilderGetCapacityW(const YStringBuilder* pStringBuilder, YInt32* pValue) noexcept {
  return GetCapacity(pStringBuilder, pValue);
}

// Useful for trimming unused room by passing the current length. A value of 0 on an empty builder
// frees the buffer.
extern "C" YResult YStringBuilderSetCapacityA(YStringBuilder* pStringBuilder, YInt32 value) noexcept {
  return SetCapacityChecked<YAChar>(pStringBuilder, value);
}
extern "C" YResult YStringBuilderSetCapacityW(YStringBuilder* pStringBuilder, YInt32 value) noexcept {
  return SetCapacityChecked<YWChar>(pStringBuilder, value);
}

// Does nothing when the capacity is already sufficient, and it does not shrink.
extern "C" YResult YStringBuilderEnsureCapacityA(YStringBuilder* pStringBuilder, YInt32 value) noexcept {
  return EnsureCapacityChecked<YAChar>(pStringBuilder, value);
}
extern "C" YResult YStringBuilderEnsureCapacityW(YStringBuilder* pStringBuilder, YInt32 value) noexcept {
  return EnsureCapacityChecked<YWChar>(pStringBuilder, value);
}

// Asking once for the total of several appends avoids repeated reallocation. The text and its
// length stay the same.
extern "C" YResult YStringBuilderReserveA(YStringBuilder* pStringBuilder, YInt32 count) noexcept {
  return ReserveChecked<YAChar>(pStringBuilder, count);
}
extern "C" YResult YStringBuilderReserveW(YStringBuilder* pStringBuilder, YInt32 count) noexcept {
  return ReserveChecked<YWChar>(pStringBuilder, count);
}

// Counts stored units including embedded NULs, and leaves out a terminator that was added on
// request.
extern "C" YResult YStringBuilderGetLengthA(const YStringBuilder* pStringBuilder, YInt32* pValue) noexcept {
  return GetLength(pStringBuilder, pValue);
}
extern "C" YResult YStringBuilderGetLengthW(const YStringBuilder* pStringBuilder, YInt32* pValue) noexcept {
  return GetLength(pStringBuilder, pValue);
}

// Can lengthen as well as shorten, and lengthening follows the growth rule, so it fails on a
// builder of fixed size that is too small.
extern "C" YResult YStringBuilderSetLengthA(YStringBuilder* pStringBuilder, YInt32 value) noexcept {
  return SetLength<YAChar>(pStringBuilder, value);
}
extern "C" YResult YStringBuilderSetLengthW(YStringBuilder* pStringBuilder, YInt32 value) noexcept {
  return SetLength<YWChar>(pStringBuilder, value);
}

// Works on the length alone and so needs no unit size.
extern "C" YResult YStringBuilderClearA(YStringBuilder* pStringBuilder) noexcept { return Clear(pStringBuilder); }
extern "C" YResult YStringBuilderClearW(YStringBuilder* pStringBuilder) noexcept { return Clear(pStringBuilder); }

// The valid indexes run from 0 to length - 1, so an empty builder has none.
extern "C" YResult YStringBuilderGetCharA(const YStringBuilder* pStringBuilder, YInt32 index, YAChar* pValue) noexcept {
  return GetChar<YAChar>(pStringBuilder, index, pValue);
}
extern "C" YResult YStringBuilderGetCharW(const YStringBuilder* pStringBuilder, YInt32 index, YWChar* pValue) noexcept {
  return GetChar<YWChar>(pStringBuilder, index, pValue);
}

// Storing 0 does not shorten the text: the length is kept apart from the contents.
extern "C" YResult YStringBuilderSetCharA(YStringBuilder* pStringBuilder, YInt32 index, YAChar value) noexcept {
  return SetChar<YAChar>(pStringBuilder, index, value);
}
extern "C" YResult YStringBuilderSetCharW(YStringBuilder* pStringBuilder, YInt32 index, YWChar value) noexcept {
  return SetChar<YWChar>(pStringBuilder, index, value);
}

// Accepts -1 for a NUL-terminated text, while the InsertChars variants insist on a real length.
extern "C" YResult YStringBuilderInsertA(YStringBuilder* pStringBuilder, YInt32 index, const YAChar* arValue,
                                         YInt32 valueLength) noexcept {
  return Insert<YAChar>(pStringBuilder, index, arValue, valueLength);
}
extern "C" YResult YStringBuilderInsertW(YStringBuilder* pStringBuilder, YInt32 index, const YWChar* arValue,
                                         YInt32 valueLength) noexcept {
  return Insert<YWChar>(pStringBuilder, index, arValue, valueLength);
}

extern "C" YResult YStringBuilderAppendA(YStringBuilder* pStringBuilder, const YAChar* arValue,
                                         YInt32 valueLength) noexcept {
  // The length is read in the call below, so the null test has to come before it and cannot be
  // left to Insert.
  Y_CHECK_ARG_NULL(pStringBuilder);
  return Insert<YAChar>(pStringBuilder, pStringBuilder->length, arValue, valueLength);
}
extern "C" YResult YStringBuilderAppendW(YStringBuilder* pStringBuilder, const YWChar* arValue,
                                         YInt32 valueLength) noexcept {
  Y_CHECK_ARG_NULL(pStringBuilder);
  return Insert<YWChar>(pStringBuilder, pStringBuilder->length, arValue, valueLength);
}

// Moves the whole tail by one unit per call, so inserting a run is cheaper in one call that takes
// an array.
extern "C" YResult YStringBuilderInsertCharA(YStringBuilder* pStringBuilder, YInt32 index, YAChar value) noexcept {
  return InsertChar<YAChar>(pStringBuilder, index, value);
}
extern "C" YResult YStringBuilderInsertCharW(YStringBuilder* pStringBuilder, YInt32 index, YWChar value) noexcept {
  return InsertChar<YWChar>(pStringBuilder, index, value);
}

// Capacity grows in steps, so a series of single appends reallocates only now and then.
extern "C" YResult YStringBuilderAppendCharA(YStringBuilder* pStringBuilder, YAChar value) noexcept {
  return AppendChar<YAChar>(pStringBuilder, value);
}
extern "C" YResult YStringBuilderAppendCharW(YStringBuilder* pStringBuilder, YWChar value) noexcept {
  return AppendChar<YWChar>(pStringBuilder, value);
}

// A repeat count of 0 succeeds without change, and a negative one is an error.
extern "C" YResult YStringBuilderAppendRepeatedA(YStringBuilder* pStringBuilder, YAChar value,
                                                 YInt32 repeatCount) noexcept {
  return AppendRepeated<YAChar>(pStringBuilder, value, repeatCount);
}
extern "C" YResult YStringBuilderAppendRepeatedW(YStringBuilder* pStringBuilder, YWChar value,
                                                 YInt32 repeatCount) noexcept {
  return AppendRepeated<YWChar>(pStringBuilder, value, repeatCount);
}

// For arrays whose length the caller knows. NULs among the units are inserted like any others.
extern "C" YResult YStringBuilderInsertCharsA(YStringBuilder* pStringBuilder, YInt32 index, const YAChar* arValue,
                                              YInt32 valueLength) noexcept {
  return InsertChars<YAChar>(pStringBuilder, index, arValue, valueLength);
}
extern "C" YResult YStringBuilderInsertCharsW(YStringBuilder* pStringBuilder, YInt32 index, const YWChar* arValue,
                                              YInt32 valueLength) noexcept {
  return InsertChars<YWChar>(pStringBuilder, index, arValue, valueLength);
}

// With several wrong arguments, a negative length is reported before a null builder.
extern "C" YResult YStringBuilderAppendCharsA(YStringBuilder* pStringBuilder, const YAChar* arValue,
                                              YInt32 valueLength) noexcept {
  return AppendChars<YAChar>(pStringBuilder, arValue, valueLength);
}
extern "C" YResult YStringBuilderAppendCharsW(YStringBuilder* pStringBuilder, const YWChar* arValue,
                                              YInt32 valueLength) noexcept {
  return AppendChars<YWChar>(pStringBuilder, arValue, valueLength);
}

// The text ends at its first NUL, because -1 is passed as its length.
extern "C" YResult YStringBuilderInsertSzA(YStringBuilder* pStringBuilder, YInt32 index,
                                           const YAChar* szValue) noexcept {
  return Insert<YAChar>(pStringBuilder, index, szValue, -1);
}
extern "C" YResult YStringBuilderInsertSzW(YStringBuilder* pStringBuilder, YInt32 index,
                                           const YWChar* szValue) noexcept {
  return Insert<YWChar>(pStringBuilder, index, szValue, -1);
}

extern "C" YResult YStringBuilderAppendSzA(YStringBuilder* pStringBuilder, const YAChar* szValue) noexcept {
  // Needed before the length is read as the insert position.
  Y_CHECK_ARG_NULL(pStringBuilder);
  return Insert<YAChar>(pStringBuilder, pStringBuilder->length, szValue, -1);
}
extern "C" YResult YStringBuilderAppendSzW(YStringBuilder* pStringBuilder, const YWChar* szValue) noexcept {
  Y_CHECK_ARG_NULL(pStringBuilder);
  return Insert<YWChar>(pStringBuilder, pStringBuilder->length, szValue, -1);
}

// The string is only read. Its reference stays with the caller.
extern "C" YResult YStringBuilderInsertStringA(YStringBuilder* pStringBuilder, YInt32 index, HYString hValue) noexcept {
  return InsertString<YAChar>(pStringBuilder, index, hValue);
}
extern "C" YResult YStringBuilderInsertStringW(YStringBuilder* pStringBuilder, YInt32 index, HYString hValue) noexcept {
  return InsertString<YWChar>(pStringBuilder, index, hValue);
}

// A null string leaves the text as it is, but the builder itself must not be null.
extern "C" YResult YStringBuilderAppendStringA(YStringBuilder* pStringBuilder, HYString hValue) noexcept {
  return AppendString<YAChar>(pStringBuilder, hValue);
}
extern "C" YResult YStringBuilderAppendStringW(YStringBuilder* pStringBuilder, HYString hValue) noexcept {
  return AppendString<YWChar>(pStringBuilder, hValue);
}

// Adds two units, so a builder of fixed size needs room for both.
extern "C" YResult YStringBuilderAppendLineA(YStringBuilder* pStringBuilder) noexcept {
  return AppendLine<YAChar>(pStringBuilder);
}
extern "C" YResult YStringBuilderAppendLineW(YStringBuilder* pStringBuilder) noexcept {
  return AppendLine<YWChar>(pStringBuilder);
}

// With a null string this adds just the line end.
extern "C" YResult YStringBuilderAppendLineStringA(YStringBuilder* pStringBuilder, HYString hValue) noexcept {
  return AppendLineString<YAChar>(pStringBuilder, hValue);
}
extern "C" YResult YStringBuilderAppendLineStringW(YStringBuilder* pStringBuilder, HYString hValue) noexcept {
  return AppendLineString<YWChar>(pStringBuilder, hValue);
}

// Two appends in a row, each of which may grow the buffer.
extern "C" YResult YStringBuilderAppendLineSzA(YStringBuilder* pStringBuilder, const YAChar* szValue) noexcept {
  return AppendLineSz<YAChar>(pStringBuilder, szValue);
}
extern "C" YResult YStringBuilderAppendLineSzW(YStringBuilder* pStringBuilder, const YWChar* szValue) noexcept {
  return AppendLineSz<YWChar>(pStringBuilder, szValue);
}

// Keeps the capacity, so removing text does not give memory back.
extern "C" YResult YStringBuilderRemoveA(YStringBuilder* pStringBuilder, YInt32 startIndex, YInt32 count) noexcept {
  return Remove<YAChar>(pStringBuilder, startIndex, count);
}
extern "C" YResult YStringBuilderRemoveW(YStringBuilder* pStringBuilder, YInt32 startIndex, YInt32 count) noexcept {
  return Remove<YWChar>(pStringBuilder, startIndex, count);
}

// Compares units by value. In the A variant a unit is one byte, which need not be a whole
// character in a multi-byte encoding.
extern "C" YResult YStringBuilderReplaceCharRangeA(YStringBuilder* pStringBuilder, YAChar oldChar, YAChar newChar,
                                                   YInt32 startIndex, YInt32 count) noexcept {
  return ReplaceCharRange<YAChar>(pStringBuilder, oldChar, newChar, startIndex, count);
}
extern "C" YResult YStringBuilderReplaceCharRangeW(YStringBuilder* pStringBuilder, YWChar oldChar, YWChar newChar,
                                                   YInt32 startIndex, YInt32 count) noexcept {
  return ReplaceCharRange<YWChar>(pStringBuilder, oldChar, newChar, startIndex, count);
}

// The whole text is the range, so no range error can arise.
extern "C" YResult YStringBuilderReplaceCharA(YStringBuilder* pStringBuilder, YAChar oldChar, YAChar newChar) noexcept {
  return ReplaceChar<YAChar>(pStringBuilder, oldChar, newChar);
}
extern "C" YResult YStringBuilderReplaceCharW(YStringBuilder* pStringBuilder, YWChar oldChar, YWChar newChar) noexcept {
  return ReplaceChar<YWChar>(pStringBuilder, oldChar, newChar);
}

// Either length may be -1 for a NUL-terminated array. Occurrences must lie entirely inside the
// range, and one that crosses its end stays.
extern "C" YResult YStringBuilderReplaceCharsRangeA(YStringBuilder* pStringBuilder, const YAChar* oldValue,
                                                    YInt32 oldValueLength, const YAChar* newValue,
                                                    YInt32 newValueLength, YInt32 startIndex, YInt32 count) noexcept {
  return ReplaceCharsRange<YAChar>(pStringBuilder, oldValue, oldValueLength, newValue, newValueLength, startIndex,
                                   count);
}
extern "C" YResult YStringBuilderReplaceCharsRangeW(YStringBuilder* pStringBuilder, const YWChar* oldValue,
                                                    YInt32 oldValueLength, const YWChar* newValue,
                                                    YInt32 newValueLength, YInt32 startIndex, YInt32 count) noexcept {
  return ReplaceCharsRange<YWChar>(pStringBuilder, oldValue, oldValueLength, newValue, newValueLength, startIndex,
                                   count);
}

// Matches are found from left to right without overlap: replacing "aa" by "b" in "aaa" gives "ba".
extern "C" YResult YStringBuilderReplaceCharsA(YStringBuilder* pStringBuilder, const YAChar* oldValue,
                                               YInt32 oldValueLength, const YAChar* newValue,
                                               YInt32 newValueLength) noexcept {
  return ReplaceChars<YAChar>(pStringBuilder, oldValue, oldValueLength, newValue, newValueLength);
}
extern "C" YResult YStringBuilderReplaceCharsW(YStringBuilder* pStringBuilder, const YWChar* oldValue,
                                               YInt32 oldValueLength, const YWChar* newValue,
                                               YInt32 newValueLength) noexcept {
  return ReplaceChars<YWChar>(pStringBuilder, oldValue, oldValueLength, newValue, newValueLength);
}

// Both strings are used in the builder's own form and are converted where that form is missing.
extern "C" YResult YStringBuilderReplaceStringRangeA(YStringBuilder* pStringBuilder, HYString hOldValue,
                                                     HYString hNewValue, YInt32 startIndex, YInt32 count) noexcept {
  return ReplaceStringRange<YAChar>(pStringBuilder, hOldValue, hNewValue, startIndex, count);
}
extern "C" YResult YStringBuilderReplaceStringRangeW(YStringBuilder* pStringBuilder, HYString hOldValue,
                                                     HYString hNewValue, YInt32 startIndex, YInt32 count) noexcept {
  return ReplaceStringRange<YWChar>(pStringBuilder, hOldValue, hNewValue, startIndex, count);
}

// Works in place, so a failure for lack of memory can leave the earlier occurrences replaced.
extern "C" YResult YStringBuilderReplaceStringA(YStringBuilder* pStringBuilder, HYString hOldValue,
                                                HYString hNewValue) noexcept {
  return ReplaceString<YAChar>(pStringBuilder, hOldValue, hNewValue);
}
extern "C" YResult YStringBuilderReplaceStringW(YStringBuilder* pStringBuilder, HYString hOldValue,
                                                HYString hNewValue) noexcept {
  return ReplaceString<YWChar>(pStringBuilder, hOldValue, hNewValue);
}

// valueLength is the size of the target in units and must also cover the NUL when addNul is set.
extern "C" YResult YStringBuilderCopyToA(const YStringBuilder* pStringBuilder, YInt32 sourceIndex, YAChar* arValue,
                                         YInt32 valueLength, YBoolean addNul, YInt32 count) noexcept {
  return CopyTo<YAChar>(pStringBuilder, sourceIndex, arValue, valueLength, addNul, count);
}
extern "C" YResult YStringBuilderCopyToW(const YStringBuilder* pStringBuilder, YInt32 sourceIndex, YWChar* arValue,
                                         YInt32 valueLength, YBoolean addNul, YInt32 count) noexcept {
  return CopyTo<YWChar>(pStringBuilder, sourceIndex, arValue, valueLength, addNul, count);
}

// Gives an independent string that the caller must release. The builder is not changed.
extern "C" YResult YStringBuilderToStringRangeA(const YStringBuilder* pStringBuilder, YInt32 startIndex, YInt32 length,
                                                HYString* phValue) noexcept {
  return ToStringRange<YAChar>(pStringBuilder, startIndex, length, phValue);
}
extern "C" YResult YStringBuilderToStringRangeW(const YStringBuilder* pStringBuilder, YInt32 startIndex, YInt32 length,
                                                HYString* phValue) noexcept {
  return ToStringRange<YWChar>(pStringBuilder, startIndex, length, phValue);
}

// Copies the text on each call, so the strings made are not affected by later edits.
extern "C" YResult YStringBuilderToStringA(const YStringBuilder* pStringBuilder, HYString* phValue) noexcept {
  return ToString<YAChar>(pStringBuilder, phValue);
}
extern "C" YResult YStringBuilderToStringW(const YStringBuilder* pStringBuilder, HYString* phValue) noexcept {
  return ToString<YWChar>(pStringBuilder, phValue);
}

// The caller may edit the units in place up to the reported length, but must not free the pointer.
extern "C" YResult YStringBuilderGetBufferA(YStringBuilder* pStringBuilder, YBoolean addNul, YInt32* pLength,
                                            YAChar** parValue) noexcept {
  return GetBuffer<YAChar>(pStringBuilder, addNul, pLength, parValue);
}
extern "C" YResult YStringBuilderGetBufferW(YStringBuilder* pStringBuilder, YBoolean addNul, YInt32* pLength,
                                            YWChar** parValue) noexcept {
  return GetBuffer<YWChar>(pStringBuilder, addNul, pLength, parValue);
}

// After success the builder is empty, keeps its growth settings and can be filled again.
extern "C" YResult YStringBuilderDetachBufferA(YStringBuilder* pStringBuilder, YBoolean addNul, YAChar** parValue,
                                               YInt32* pLength) noexcept {
  return DetachBuffer<YAChar>(pStringBuilder, addNul, parValue, pLength);
}
extern "C" YResult YStringBuilderDetachBufferW(YStringBuilder* pStringBuilder, YBoolean addNul, YWChar** parValue,
                                               YInt32* pLength) noexcept {
  return DetachBuffer<YWChar>(pStringBuilder, addNul, parValue, pLength);
}

// The cheapest way to finish a text, as the units change owner instead of being copied.
extern "C" YResult YStringBuilderDetachStringA(YStringBuilder* pStringBuilder, HYString* phValue) noexcept {
  return DetachString<YAChar>(pStringBuilder, phValue);
}
extern "C" YResult YStringBuilderDetachStringW(YStringBuilder* pStringBuilder, HYString* phValue) noexcept {
  return DetachString<YWChar>(pStringBuilder, phValue);
}

// Suits a string needed for a short while: the header can be a local variable and the text is not
// copied.
extern "C" YResult YStringBuilderToStringInHeaderA(YStringBuilder* pStringBuilder, YStringHeader* pStringHeader,
                                                   HYString* phValue) noexcept {
  return ToStringInHeader<YAChar>(pStringBuilder, pStringHeader, phValue);
}
extern "C" YResult YStringBuilderToStringInHeaderW(YStringBuilder* pStringBuilder, YStringHeader* pStringHeader,
                                                   HYString* phValue) noexcept {
  return ToStringInHeader<YWChar>(pStringBuilder, pStringHeader, phValue);
}
