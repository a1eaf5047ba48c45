// YMemoryStream: the stream over memory held in a YBuffer.  A growable stream
// owns its buffer and grows by 256-byte steps, at least doubling; a fixed one
// lies over a caller's buffer or memory.  Views of the written bytes
// (YMemoryStreamGetBuffer) share the memory: growth while a view is out moves
// the stream to a new buffer instead of resizing the viewed one in place.
#include "core/io/io_private.h"

#include "core/runtime/runtime_private.h"
#include "core/types/types_private.h"

#include <cstdint>
#include <cstring>

// Serves reads, writes and seeks on a block of memory, reached through the public functions or
// through the YStream dispatch record. Both routes end in the same Unchecked functions; the public
// ones add the kind check. A write that passes the end goes to SetLengthUnchecked, which asks
// SetCapacityUnchecked for room, zeroes the gained bytes and then raises length. The rule to keep
// is that pCurrent equals the memory start plus position, so code that changes the position or the
// buffer's ptr must refresh pCurrent as well. The exposed flag decides whether a capacity change
// may resize the block in place.
struct YMemoryStream_ {
  YStream_ base;
  HYObject hBuffer;    // one reference; its size is the capacity
  YUInt8* pCurrent;    // the buffer's memory plus position, recomputed when the memory moves
  YInt64 length;       // valid bytes
  YInt64 position;     // never negative; may lie beyond the length
  YBoolean ownsBuffer; // made by the stream: capacity may change, memory may be detached
  YBoolean exposable;  // views may be handed out
  YBoolean exposed;    // a view was handed out since the memory was last replaced
};

namespace {


// Lengths and positions are signed 64-bit while sizes are unsigned, so a caller's size is compared
// with this limit before it is cast to YInt64; a larger one would turn negative.
constexpr YInt64 kInt64Max = INT64_MAX;
// Must stay a power of two: SetLengthUnchecked rounds up with a bit mask built from it.
constexpr YUInt64 kGrowthStep = 256;

// The memory stream behind a handle already checked to be one.
YMemoryStream_* MemoryOfUnchecked(HYStream hStream) { return reinterpret_cast<YMemoryStream_*>(hStream); }
// Needs a stream that has its buffer. The result goes stale once SetCapacityUnchecked moves the
// stream to a new buffer, so fetch it again after any call that may grow the stream.
YBuffer_* BufferOf(const YMemoryStream_* pStream) { return reinterpret_cast<YBuffer_*>(pStream->hBuffer); }

// The address offset bytes past the memory start.  Computed on integers: the
// position may lie beyond the memory (or the memory may be NULL) after a
// seek, and such an address is only ever stored, never used.
YUInt8* AddressAt(const YMemoryStream_* pStream, YInt64 offset) {
  auto start = reinterpret_cast<std::uintptr_t>(BufferOf(pStream)->ptr);
  return reinterpret_cast<YUInt8*>(start + static_cast<std::uintptr_t>(offset));
}

// Call this after the buffer's ptr or the position has changed, not before, since it reads both.
// Reads and writes skip it and advance position and pCurrent by the same amount instead.
void UpdateCurrent(YMemoryStream_* pStream) { pStream->pCurrent = AddressAt(pStream, pStream->position); }

using ycore::ReportCannotRead;
using ycore::ReportCannotWrite;
using ycore::ReportOverflow;

// Clears a handle out-parameter after a failure.
YResult Fail(YResult result, HYStream* phStream) {
  // Tolerates a NULL phStream because YMemoryStreamCreateFromBuffer reports errors in its other
  // arguments before it has checked that pointer.
  if (phStream != nullptr) *phStream = nullptr;
  return result;
}

// A new memory stream object with its capabilities, no buffer yet.
YResult CreateObject(YBoolean canRead, YBoolean canWrite, YMemoryStream_** ppStream) {
  // Ref holds the new object until release(), so a failing YStreamSetCapabilities drops it on
  // return. After success the caller owns the one reference.
  ycore::Ref<HYObject> object;
  Y_CHECK(YObjectCreate(YMemoryStreamTypeOf, object.out()));
  if (object.get() == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  YMemoryStream_* pStream = reinterpret_cast<YMemoryStream_*>(object.get());
  Y_CHECK(YStreamSetCapabilities(&pStream->base, canRead, canWrite, Y_TRUE));
  *ppStream = reinterpret_cast<YMemoryStream_*>(object.release());
  return Y_OK;
}

// The stream's slots: the type's record dispatches to them only for an
// instance of this (sealed) type, so they do not check the kind again; the
// public functions of the same names check it first.
YResult FlushUnchecked(HYStream hStream) noexcept;
YResult GetLengthUnchecked(HYStream hStream, YInt64* pValue) noexcept;
YResult SetLengthUnchecked(HYStream hStream, YInt64 value) noexcept;
YResult GetPositionUnchecked(HYStream hStream, YInt64* pValue) noexcept;
YResult SetPositionUnchecked(HYStream hStream, YInt64 value) noexcept;
YResult SeekUnchecked(HYStream hStream, YInt64 offset, YSeekOrigin origin) noexcept;
YResult ReadByteUnchecked(HYStream hStream, YInt32* pValue) noexcept;
YResult ReadUnchecked(HYStream hStream, void* pBuffer, YSizeType bufferSize, YSizeType* pSizeRead) noexcept;
YResult WriteByteUnchecked(HYStream hStream, YUInt8 value) noexcept;
YResult WriteUnchecked(HYStream hStream, const void* pBuffer, YSizeType bufferSize) noexcept;

// The casts between HYStream and YMemoryStream_* rely on base being the first member. instanceSize
// has to cover the whole structure, because the fields after base live in the same object.
constexpr YStreamTypeRecord kMemoryStreamRecord = {
    .object = ycore::ObjectPart<YStreamTypeRecord>(YCoreModuleOf, {
        .name = u"YMemoryStream",
        .baseTypeOf = YStreamTypeOf,
        .baseInstanceSize = sizeof(YStream_),
        .instanceSize = sizeof(YMemoryStream_),
        .isSealed = Y_TRUE,
        .dispose = YMemoryStreamDisposeInstance,
    }),
    .Flush = FlushUnchecked,
    .GetLength = GetLengthUnchecked,
    .SetLength = SetLengthUnchecked,
    .GetPosition = GetPositionUnchecked,
    .SetPosition = SetPositionUnchecked,
    .Seek = SeekUnchecked,
    .ReadByte = ReadByteUnchecked,
    .Read = ReadUnchecked,
    .WriteByte = WriteByteUnchecked,
    .Write = WriteUnchecked,
};

}  // namespace

// ---- The type ------------------------------------------------------------------------

Y_DEFINE_TYPE_FUNCTIONS(YMemoryStream, kMemoryStreamRecord);

extern "C" YResult YMemoryStreamDisposeInstance(HYObject hObject) noexcept {
  Y_CHECK_ARG_KIND(hObject, YMemoryStream);
  YMemoryStream_* pStream = reinterpret_cast<YMemoryStream_*>(hObject);
  // The fields are cleared before the reference is given up, so nothing that runs during the
  // release can reach the buffer through this stream, and a second call finds NULL and does
  // nothing.
  HYObject hBuffer = pStream->hBuffer;
  pStream->hBuffer = nullptr;
  pStream->pCurrent = nullptr;
  // A stream whose buffer could not be created arrives here with hBuffer still NULL; that is a
  // normal end, not an error.
  if (hBuffer == nullptr) return Y_OK;
  YResult result = YObjectUnref(hBuffer);
  // Success values other than Y_OK are folded into Y_OK; only failures pass through.
  return Y_FAILED(result) ? result : Y_OK;
}

// ---- Creation ------------------------------------------------------------------------

extern "C" YResult YMemoryStreamCreateWithCapacity(YSizeType capacity, HYStream* phStream) noexcept {
  Y_CHECK_ARG_NULL(phStream);
  *phStream = nullptr;
  YMemoryStream_* pStream = nullptr;
  Y_CHECK(CreateObject(Y_TRUE, Y_TRUE, &pStream));
  // From here on the half-made stream is released on each early return. Length, position and
  // exposed are not set below, so they rely on the new object starting out zeroed.
  ycore::Ref<HYStream> stream(&pStream->base);
  Y_CHECK(YBufferCreate(capacity, &pStream->hBuffer));
  // Only possible once hBuffer is set, as the address is computed from the buffer's memory.
  UpdateCurrent(pStream);
  pStream->ownsBuffer = Y_TRUE;
  pStream->exposable = Y_TRUE;
  *phStream = stream.release();
  return Y_OK;
}

// Starts with capacity 0; the first byte written raises it to 256.
extern "C" YResult YMemoryStreamCreate(HYStream* phStream) noexcept {
  return YMemoryStreamCreateWithCapacity(0, phStream);
}

extern "C" YResult YMemoryStreamCreateFromBuffer(HYObject hBuffer, YFileAccess access, YBoolean exposable,
                                                 HYStream* phStream) noexcept {
  // The buffer and access checks come before the check of phStream, so their failures go through
  // Fail, which also clears the caller's handle.
  if (hBuffer == nullptr) return Fail(Y_REPORT(Y_E_ARGUMENT_NULL, u"hBuffer is NULL", u"hBuffer"), phStream);
  if (YResult kind = ycore::CheckKind<YBufferTypeOf>(hBuffer, u"hBuffer"); Y_FAILED(kind)) return Fail(kind, phStream);
  if (!YFileAccessIsValid(access)) {
    return Fail(Y_REPORT_INVALID_ENUM(access), phStream);
  }
  Y_CHECK_ARG_NULL(phStream);
  *phStream = nullptr;
  YSizeType size = reinterpret_cast<YBuffer_*>(hBuffer)->size;
  // The size becomes the length, which is a signed 64-bit value, so a larger buffer is refused
  // before an object is made.
  if (static_cast<YUInt64>(size) > static_cast<YUInt64>(kInt64Max)) return ReportOverflow();
  YMemoryStream_* pStream = nullptr;
  // Each access flag turns into one capability: yfaRead alone gives a stream whose writes and
  // SetLength fail, yfaWrite alone one whose reads fail.
  Y_CHECK(CreateObject((access & yfaRead) != 0, (access & yfaWrite) != 0, &pStream));
  ycore::Ref<HYStream> stream(&pStream->base);
  // The stream takes its own reference, which its dispose gives back; the caller's reference stays
  // the caller's.
  Y_CHECK(YObjectSetVariable(hBuffer, &pStream->hBuffer));
  UpdateCurrent(pStream);
  // The whole buffer counts as written content from the start, with the position at 0. ownsBuffer
  // stays false, so a write may overwrite these bytes but fails if it would pass the buffer's
  // size.
  pStream->length = static_cast<YInt64>(size);
  pStream->exposable = exposable;
  *phStream = stream.release();
  return Y_OK;
}

extern "C" YResult YMemoryStreamCreateFromMemory(void* pBuffer, YSizeType bufferSize, YFileAccess access,
                                                 YBoolean exposable, HYStream* phStream) noexcept {
  // The wrapper's reference is dropped when this function returns. On success the stream has taken
  // its own, so the wrapper lives as long as the stream needs it.
  ycore::Ref<HYObject> wrapper;
  YResult result = YBufferCreateFromPtr(pBuffer, bufferSize, Y_FALSE, wrapper.out());
  if (Y_FAILED(result)) return Fail(result, phStream);
  return YMemoryStreamCreateFromBuffer(wrapper.get(), access, exposable, phStream);
}

// ---- Capacity and length ---------------------------------------------------------------

extern "C" YResult YMemoryStreamGetCapacity(HYStream hStream, YSizeType* pValue) noexcept {
  Y_CHECK_ARG_KIND(hStream, YMemoryStream);
  return YBufferGetSize(MemoryOfUnchecked(hStream)->hBuffer, pValue);
}

namespace {

YResult SetCapacityUnchecked(HYStream hStream, YSizeType value) noexcept {
  YMemoryStream_* pStream = MemoryOfUnchecked(hStream);
  YBuffer_* pBuffer = BufferOf(pStream);
  // Asking for the present capacity succeeds even on a fixed stream, because this test comes
  // before the ownership test.
  if (value == pBuffer->size) return Y_OK;
  // Capacity may not cut off valid bytes: with length 100, a value of 99 is refused and 100 is
  // accepted. Shorten the length first to go lower.
  if (static_cast<YUInt64>(value) < static_cast<YUInt64>(pStream->length)) {
    return ycore::ReportOutOfRange(u"value is less than YMemoryStream length", nullptr);
  }
  if (!pStream->ownsBuffer) return Y_REPORT(Y_E_INVALID_OPERATION, u"YMemoryStream capacity can not be changed", nullptr);
  if (pStream->exposed) {
    // Views hold the old buffer: the stream moves to a new one of its own.
    HYObject hNew = nullptr;
    Y_CHECK(YBufferCreate(value, &hNew));
    // Only the valid bytes move. What lies between length and capacity is not needed, since
    // SetLengthUnchecked zeroes such bytes before they become part of the content.
    if (pStream->length > 0) {
      std::memcpy(reinterpret_cast<YBuffer_*>(hNew)->ptr, pBuffer->ptr, static_cast<YSizeType>(pStream->length));
    }
    HYObject hOld = pStream->hBuffer;
    pStream->hBuffer = hNew;
    // No view refers to the new buffer yet, so later capacity changes may resize it in place and
    // its memory may be detached again.
    pStream->exposed = Y_FALSE;
    UpdateCurrent(pStream);
    // The old buffer is released last, when the stream no longer points into it. A failure
    // reported here does not undo the move: the stream already works on the new buffer.
    YResult releaseResult = YObjectUnref(hOld);
    return Y_FAILED(releaseResult) ? releaseResult : Y_OK;
  }
  // Reallocation works on a local copy of the pointer, so if it fails the buffer keeps its ptr and
  // size and the stream is unchanged.
  void* pBlock = pBuffer->ptr;
  Y_CHECK(YMemoryReallocate(&pBlock, value));
  pBuffer->ptr = value == 0 ? nullptr : pBlock;
  pBuffer->size = value;
  // The block may have moved, so the old pCurrent can point into freed memory until this runs.
  UpdateCurrent(pStream);
  return Y_OK;
}

}  // namespace

extern "C" YResult YMemoryStreamSetCapacity(HYStream hStream, YSizeType value) noexcept {
  Y_CHECK_ARG_KIND(hStream, YMemoryStream);
  return SetCapacityUnchecked(hStream, value);
}

namespace {

YResult GetLengthUnchecked(HYStream hStream, YInt64* pValue) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  *pValue = MemoryOfUnchecked(hStream)->length;
  return Y_OK;
}

}  // namespace

extern "C" YResult YMemoryStreamGetLength(HYStream hStream, YInt64* pValue) noexcept {
  Y_CHECK_ARG_KIND(hStream, YMemoryStream);
  return GetLengthUnchecked(hStream, pValue);
}

namespace {

YResult SetLengthUnchecked(HYStream hStream, YInt64 value) noexcept {
  // Writing bytes past the end also comes through here, so this sets the rules for all growth: a
  // failure leaves length and position as they were.
  if (!hStream->canWrite) return ReportCannotWrite();
  Y_CHECK_ARG_NOT_NEGATIVE(value);
  YMemoryStream_* pStream = MemoryOfUnchecked(hStream);
  YUInt64 capacity = BufferOf(pStream)->size;
  YUInt64 wanted = static_cast<YUInt64>(value);
  if (capacity < wanted) {
    // Amortised appends: whole 256-byte steps, and never less than double.
    YUInt64 rounded = (wanted + (kGrowthStep - 1)) & ~(kGrowthStep - 1);
    YUInt64 doubled = capacity <= UINT64_MAX / 2 ? capacity * 2 : UINT64_MAX;
    YUInt64 newCapacity = doubled > rounded ? doubled : rounded;
    // Matters where YSizeType is narrower than 64 bits: the cast below would otherwise cut the
    // value and allocate too little.
    if (newCapacity > SIZE_MAX) return ReportOverflow();
    Y_CHECK(SetCapacityUnchecked(hStream, static_cast<YSizeType>(newCapacity)));
  }
  // Must follow the growth, since the address is taken from the present buffer. The gained bytes
  // may hold old content: a length cut from 10 to 4 and raised to 8 would bring back bytes 4 to 7
  // without this.
  if (value > pStream->length) {
    std::memset(AddressAt(pStream, pStream->length), 0, static_cast<YSizeType>(value - pStream->length));
  }
  // The position is not adjusted. After a cut below it, reads report the end and writes fail until
  // the position is moved back or the length is raised.
  pStream->length = value;
  return Y_OK;
}

}  // namespace

extern "C" YResult YMemoryStreamSetLength(HYStream hStream, YInt64 value) noexcept {
  Y_CHECK_ARG_KIND(hStream, YMemoryStream);
  return SetLengthUnchecked(hStream, value);
}

// ---- Position ----------------------------------------------------------------------------

namespace {

// Writes go straight to the memory, so nothing is ever pending.
YResult FlushUnchecked(HYStream) noexcept {
  return Y_OK;
}

}  // namespace

extern "C" YResult YMemoryStreamFlush(HYStream hStream) noexcept {
  Y_CHECK_ARG_KIND(hStream, YMemoryStream);
  return FlushUnchecked(hStream);
}

namespace {

YResult GetPositionUnchecked(HYStream hStream, YInt64* pValue) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  *pValue = MemoryOfUnchecked(hStream)->position;
  return Y_OK;
}

}  // namespace

extern "C" YResult YMemoryStreamGetPosition(HYStream hStream, YInt64* pValue) noexcept {
  Y_CHECK_ARG_KIND(hStream, YMemoryStream);
  return GetPositionUnchecked(hStream, pValue);
}

namespace {

// A value past the length is accepted and touches no memory; reads there give nothing and writes
// are refused.
YResult SetPositionUnchecked(HYStream hStream, YInt64 value) noexcept {
  Y_CHECK_ARG_NOT_NEGATIVE(value);
  YMemoryStream_* pStream = MemoryOfUnchecked(hStream);
  pStream->position = value;
  UpdateCurrent(pStream);
  return Y_OK;
}

}  // namespace

extern "C" YResult YMemoryStreamSetPosition(HYStream hStream, YInt64 value) noexcept {
  Y_CHECK_ARG_KIND(hStream, YMemoryStream);
  return SetPositionUnchecked(hStream, value);
}

namespace {

YResult SeekUnchecked(HYStream hStream, YInt64 offset, YSeekOrigin origin) noexcept {
  if (!YSeekOriginIsValid(origin)) {
    return Y_REPORT_INVALID_ENUM(origin);
  }
  YMemoryStream_* pStream = MemoryOfUnchecked(hStream);
  YInt64 position = offset;
  if (origin != ysoBegin) {
    YInt64 base = origin == ysoCurrent ? pStream->position : pStream->length;
    // Tests the sum without forming it, because signed overflow is undefined. With base 10 and the
    // largest offset, kInt64Max - offset is 0, 10 is greater, and the seek is refused.
    if ((offset >= 0 && base > kInt64Max - offset) || (offset < 0 && base < INT64_MIN - offset)) {
      return ReportOverflow();
    }
    position = base + offset;
  }
  // Checked before anything is stored, so a failed seek keeps the old position. With length 100,
  // an offset of -10 from the end gives 90, -101 is refused, and 10 gives 110, which is allowed.
  if (position < 0) {
    return Y_REPORT(Y_E_IO_ERROR, u"Can not seek before the start of the YMemoryStream", nullptr);
  }
  pStream->position = position;
  UpdateCurrent(pStream);
  return Y_OK;
}

}  // namespace

extern "C" YResult YMemoryStreamSeek(HYStream hStream, YInt64 offset, YSeekOrigin origin) noexcept {
  Y_CHECK_ARG_KIND(hStream, YMemoryStream);
  return SeekUnchecked(hStream, offset, origin);
}

extern "C" YResult YMemoryStreamGetPositionPointer(HYStream hStream, void** pValue) noexcept {
  Y_CHECK_ARG_KIND(hStream, YMemoryStream);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = MemoryOfUnchecked(hStream)->pCurrent;
  return Y_OK;
}

extern "C" YResult YMemoryStreamSetPositionPointer(HYStream hStream, void* pointer) noexcept {
  Y_CHECK_ARG_KIND(hStream, YMemoryStream);
  YMemoryStream_* pStream = MemoryOfUnchecked(hStream);
  auto start = reinterpret_cast<std::uintptr_t>(BufferOf(pStream)->ptr);
  auto address = reinterpret_cast<std::uintptr_t>(pointer);
  if (address < start) {
    return Y_REPORT(Y_E_IO_ERROR, u"Can not set position pointer before the start of the YMemoryStream", nullptr);
  }
  if (static_cast<YUInt64>(address - start) > static_cast<YUInt64>(kInt64Max)) return ReportOverflow();
  // The position is the distance from the memory start: a pointer 16 bytes in gives 16. As with
  // SetPosition, it may end up beyond the length.
  pStream->position = static_cast<YInt64>(address - start);
  pStream->pCurrent = static_cast<YUInt8*>(pointer);
  return Y_OK;
}

// ---- Reading ------------------------------------------------------------------------------

namespace {

YResult ReadByteUnchecked(HYStream hStream, YInt32* pValue) noexcept {
  if (!hStream->canRead) return ReportCannotRead();
  Y_CHECK_ARG_NULL(pValue);
  YMemoryStream_* pStream = MemoryOfUnchecked(hStream);
  // Once the position is at or past the length, the result is -1 with Y_OK. The output is 32 bits
  // wide so that -1 stays distinct from the byte values 0 to 255.
  if (pStream->position < pStream->length) {
    *pValue = *pStream->pCurrent;
    ++pStream->position;
    ++pStream->pCurrent;
  } else {
    *pValue = -1;
  }
  return Y_OK;
}

}  // namespace

extern "C" YResult YMemoryStreamReadByte(HYStream hStream, YInt32* pValue) noexcept {
  Y_CHECK_ARG_KIND(hStream, YMemoryStream);
  return ReadByteUnchecked(hStream, pValue);
}

namespace {

YResult ReadUnchecked(HYStream hStream, void* pBuffer, YSizeType bufferSize, YSizeType* pSizeRead) noexcept {
  if (!hStream->canRead) return ReportCannotRead();
  Y_CHECK_ARG_NULL(pSizeRead);
  Y_CHECK_ARG_NULL_UNLESS_EMPTY(pBuffer, bufferSize);
  if (static_cast<YUInt64>(bufferSize) > static_cast<YUInt64>(kInt64Max)) return ReportOverflow();
  YMemoryStream_* pStream = MemoryOfUnchecked(hStream);
  // Negative when the position lies past the length. With length 10 and a 5-byte request, position
  // 7 leaves 3 and reads 3, while position 12 leaves -2 and reads 0; both succeed, so callers must
  // look at the size read.
  YInt64 left = pStream->length - pStream->position;
  YInt64 count = left < 0 ? 0 : (static_cast<YInt64>(bufferSize) < left ? static_cast<YInt64>(bufferSize) : left);
  if (count > 0) {
    std::memcpy(pBuffer, pStream->pCurrent, static_cast<YSizeType>(count));
    pStream->position += count;
    pStream->pCurrent += count;
  }
  *pSizeRead = static_cast<YSizeType>(count);
  return Y_OK;
}

}  // namespace

extern "C" YResult YMemoryStreamRead(HYStream hStream, void* pBuffer, YSizeType bufferSize,
                                     YSizeType* pSizeRead) noexcept {
  Y_CHECK_ARG_KIND(hStream, YMemoryStream);
  return ReadUnchecked(hStream, pBuffer, bufferSize, pSizeRead);
}

// ---- Writing ------------------------------------------------------------------------------

namespace {

YResult WriteByteUnchecked(HYStream hStream, YUInt8 value) noexcept {
  if (!hStream->canWrite) return ReportCannotWrite();
  YMemoryStream_* pStream = MemoryOfUnchecked(hStream);
  // A gap is never filled silently: to write past the end, raise the length first, which zeroes
  // the bytes between.
  if (pStream->position > pStream->length) {
    return Y_REPORT(Y_E_IO_ERROR, u"Can not write byte beyond the end of the memory stream", nullptr);
  }
  if (pStream->position == pStream->length) {
    // May replace the memory, but refreshes pCurrent when it does, so the store below lands in the
    // present block. If it fails, nothing has been written.
    Y_CHECK(SetLengthUnchecked(hStream, pStream->length + 1));
  }
  *pStream->pCurrent = value;
  ++pStream->position;
  ++pStream->pCurrent;
  return Y_OK;
}

}  // namespace

extern "C" YResult YMemoryStreamWriteByte(HYStream hStream, YUInt8 value) noexcept {
  Y_CHECK_ARG_KIND(hStream, YMemoryStream);
  return WriteByteUnchecked(hStream, value);
}

namespace {

YResult WriteUnchecked(HYStream hStream, const void* pBuffer, YSizeType bufferSize) noexcept {
  Y_CHECK_ARG_NULL_UNLESS_EMPTY(pBuffer, bufferSize);
  if (!hStream->canWrite) return ReportCannotWrite();
  YMemoryStream_* pStream = MemoryOfUnchecked(hStream);
  // Applies to an empty write too: zero bytes at a position past the length still fail.
  if (pStream->position > pStream->length) {
    return Y_REPORT(Y_E_IO_ERROR, u"Can not write beyond the end of the memory stream", nullptr);
  }
  // The size test comes first because the second one casts bufferSize to signed. Together they
  // guarantee that end does not overflow.
  if (static_cast<YUInt64>(bufferSize) > static_cast<YUInt64>(kInt64Max) ||
      pStream->position > kInt64Max - static_cast<YInt64>(bufferSize)) {
    return ReportOverflow();
  }
  YInt64 end = pStream->position + static_cast<YInt64>(bufferSize);
  // Only the part past the end extends the stream: with length 10, 4 bytes at position 8 make it
  // 12, while 4 bytes at position 2 leave it at 10.
  if (end > pStream->length) {
    Y_CHECK(SetLengthUnchecked(hStream, end));
  }
  // memmove, because the source may overlap the target, for example when it comes from a view of
  // this stream. The size test keeps a NULL pBuffer of an empty write away from the call.
  if (bufferSize > 0) std::memmove(pStream->pCurrent, pBuffer, bufferSize);
  pStream->position = end;
  pStream->pCurrent += bufferSize;
  return Y_OK;
}

}  // namespace

extern "C" YResult YMemoryStreamWrite(HYStream hStream, const void* pBuffer, YSizeType bufferSize) noexcept {
  Y_CHECK_ARG_KIND(hStream, YMemoryStream);
  return WriteUnchecked(hStream, pBuffer, bufferSize);
}

// ---- Views and copies -----------------------------------------------------------------------

extern "C" YResult YMemoryStreamGetBuffer(HYStream hStream, HYObject* phValue) noexcept {
  Y_CHECK_ARG_KIND(hStream, YMemoryStream);
  Y_CHECK_ARG_NULL(phValue);
  *phValue = nullptr;
  YMemoryStream_* pStream = MemoryOfUnchecked(hStream);
  if (!pStream->exposable) return Y_REPORT(Y_E_INVALID_OPERATION, u"YMemoryStream buffer is not exposable", nullptr);
  // The view covers the bytes valid now, from 0 to the length, whatever the position is; bytes
  // appended later are outside it.
  Y_CHECK(YBufferCreateSub(pStream->hBuffer, 0, static_cast<YSizeType>(pStream->length), phValue));
  // Set only after the view exists, so a failed attempt does not force the next capacity change to
  // copy.
  pStream->exposed = Y_TRUE;
  return Y_OK;
}

extern "C" YResult YMemoryStreamToArray(HYStream hStream, YSizeType* pBufferSize, void** ppBuffer) noexcept {
  if (ppBuffer != nullptr) *ppBuffer = nullptr;
  if (pBufferSize != nullptr) *pBufferSize = 0;
  Y_CHECK_ARG_KIND(hStream, YMemoryStream);
  Y_CHECK_ARG_NULL(ppBuffer);
  Y_CHECK_ARG_NULL(pBufferSize);
  YMemoryStream_* pStream = MemoryOfUnchecked(hStream);
  YSizeType size = static_cast<YSizeType>(pStream->length);
  // An empty stream succeeds with NULL and size 0, so NULL alone does not mean failure.
  if (size == 0) return Y_OK;
  // The copy has its own block, which passes to the caller on success and is freed here if copying
  // fails.
  void* pBlock = nullptr;
  Y_CHECK(YMemoryAllocate(size, &pBlock));
  YResult result = YBufferCopyRangeToMemory(pStream->hBuffer, 0, pBlock, size, size);
  if (Y_FAILED(result)) {
    YMemoryFree(pBlock);
    return result;
  }
  *ppBuffer = pBlock;
  *pBufferSize = size;
  return Y_OK;
}

extern "C" YResult YMemoryStreamDetachBuffer(HYStream hStream, void** ppBuffer, YSizeType* pBufferSize) noexcept {
  if (ppBuffer != nullptr) *ppBuffer = nullptr;
  if (pBufferSize != nullptr) *pBufferSize = 0;
  Y_CHECK_ARG_KIND(hStream, YMemoryStream);
  Y_CHECK_ARG_NULL(ppBuffer);
  Y_CHECK_ARG_NULL(pBufferSize);
  YMemoryStream_* pStream = MemoryOfUnchecked(hStream);
  // Needs both: memory that the stream made itself, and no view that would be left pointing at a
  // block now held by the caller. A capacity change that moves the stream to a new buffer lifts
  // the second bar.
  if (!pStream->ownsBuffer) return Y_REPORT(Y_E_INVALID_OPERATION, u"YMemoryStream does not own its buffer", nullptr);
  if (pStream->exposed) return Y_REPORT(Y_E_INVALID_OPERATION, u"YMemoryStream buffer is exposed", nullptr);
  YBuffer_* pBuffer = BufferOf(pStream);
  *ppBuffer = pBuffer->ptr;
  *pBufferSize = static_cast<YSizeType>(pStream->length);
  // The block now belongs to the caller, with the length, not the capacity, as its reported size.
  // The emptied buffer object stays in place with size 0, so the stream can be written again and
  // grows from nothing.
  pBuffer->ptr = nullptr;
  pBuffer->size = 0;
  pStream->pCurrent = nullptr;
  pStream->length = 0;
  pStream->position = 0;
  return Y_OK;
}

extern "C" YResult YMemoryStreamWriteTo(HYStream hStream, HYStream hDstStream) noexcept {
  Y_CHECK_ARG_KIND(hStream, YMemoryStream);
  // A NULL destination is YStreamWrite's to refuse, under its own name.
  if (hDstStream != nullptr) Y_CHECK_KIND(hDstStream, YStream);
  // Takes all bytes from 0 to the length, ignoring the position, and does not ask whether this
  // stream is readable.
  YMemoryStream_* pStream = MemoryOfUnchecked(hStream);
  return YStreamWrite(hDstStream, BufferOf(pStream)->ptr, static_cast<YSizeType>(pStream->length));
}
