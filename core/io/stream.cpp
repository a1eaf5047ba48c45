// YStream, the abstract byte stream: its type record with the ten abstract
// class slots, the public functions that dispatch to the slots of the
// object's own type, the capability flags, the copy of one stream into
// another, the bytes since a position, and the shared null stream that the
// type's static initialisation makes.
#include "core/io/io_private.h"

#include "core/runtime/runtime_private.h"
#include "core/types/types_private.h"

#include <cstddef>

static_assert(offsetof(YStream_, header) == 0, "stream layout");
static_assert(offsetof(YStream_, canRead) == 64, "stream layout");
static_assert(offsetof(YStream_, canWrite) == 68, "stream layout");
static_assert(offsetof(YStream_, canSeek) == 72, "stream layout");
static_assert(sizeof(YStream_) == 80, "stream layout");
static_assert(offsetof(YStreamTypeRecord, Flush) == sizeof(YObjectTypeRecord), "stream record layout");
static_assert(offsetof(YStreamTypeRecord, Write) == sizeof(YObjectTypeRecord) + 9 * sizeof(void*),
              "stream record layout");
static_assert(sizeof(YStreamTypeRecord) == sizeof(YObjectTypeRecord) + 10 * sizeof(void*), "ten class slots");

namespace {

using ycore::SlotResult;
using ycore::StreamAsObject;

HYStream gNullStream = nullptr;

constexpr YSizeType kCopyBufferSize = 4096;

// The ten slots of YStream itself: a derived type that does not fill one
// inherits the refusal.
YResult NotImplemented() { return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED); }
YResult AbstractFlush(HYStream) noexcept { return NotImplemented(); }
YResult AbstractGetLength(HYStream, YInt64*) noexcept { return NotImplemented(); }
YResult AbstractSetLength(HYStream, YInt64) noexcept { return NotImplemented(); }
YResult AbstractGetPosition(HYStream, YInt64*) noexcept { return NotImplemented(); }
YResult AbstractSetPosition(HYStream, YInt64) noexcept { return NotImplemented(); }
YResult AbstractSeek(HYStream, YInt64, YSeekOrigin) noexcept { return NotImplemented(); }
YResult AbstractReadByte(HYStream, YInt32*) noexcept { return NotImplemented(); }
YResult AbstractRead(HYStream, void*, YSizeType, YSizeType*) noexcept { return NotImplemented(); }
YResult AbstractWriteByte(HYStream, YUInt8) noexcept { return NotImplemented(); }
YResult AbstractWrite(HYStream, const void*, YSizeType) noexcept { return NotImplemented(); }

constexpr YStreamTypeRecord kStreamRecord = {
    .object = ycore::ObjectPart<YStreamTypeRecord, YObjectTypeRecord>(YCoreModuleOf, {
        .name = u"YStream",
        .instanceSize = sizeof(YStream_),
        .kind = Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT | Y_TYPE_KIND_PUBLIC | Y_TYPE_KIND_ABSTRACT,
        .staticInit = YStreamInitStatic,
        .staticUninit = YStreamUninitStatic,
    }),
    .Flush = AbstractFlush,
    .GetLength = AbstractGetLength,
    .SetLength = AbstractSetLength,
    .GetPosition = AbstractGetPosition,
    .SetPosition = AbstractSetPosition,
    .Seek = AbstractSeek,
    .ReadByte = AbstractReadByte,
    .Read = AbstractRead,
    .WriteByte = AbstractWriteByte,
    .Write = AbstractWrite,
};

// Calls one slot of the stream's own type with the remaining arguments.  The
// checked record look-up takes no reference and finds a type derived from
// YStream directly with one comparison, so the byte-at-a-time paths stay
// cheap; an object that is not a stream is refused instead of dispatched.
template <typename Slot, typename... Args>
YResult Dispatch(HYStream hStream, Slot YStreamTypeRecord::*slot, Args... args) {
  const YStreamTypeRecord* pRecord = nullptr;
  Y_CHECK(ycore::ClassRecord(StreamAsObject(hStream), YStreamTypeOf, &pRecord));
  return SlotResult((pRecord->*slot)(hStream, args...));
}

YResult CheckCapability(HYStream hStream, YBoolean* pValue, YBoolean YStream_::*flag) {
  Y_CHECK_ARG_KIND(hStream, YStream);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = hStream->*flag;
  return Y_OK;
}

}  // namespace

// ---- The type and the shared null stream ------------------------------------------

Y_DEFINE_TYPE_FUNCTIONS(YStream, kStreamRecord);

extern "C" YResult YStreamInitStatic(void) noexcept { return YNullStreamCreate(&gNullStream); }

// A failed release keeps the variable, so that the stream is not lost.
extern "C" YResult YStreamUninitStatic(void) noexcept {
  return ycore::UnrefVariable(&gNullStream);
}

extern "C" YResult YStreamGetNull(HYStream* phStream) noexcept {
  Y_CHECK_ARG_NULL(phStream);
  *phStream = nullptr;
  Y_CHECK(YTypeInitializeByTypeOf(YStreamTypeOf));
  if (gNullStream == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  return YObjectRefOut(StreamAsObject(gNullStream), reinterpret_cast<HYObject*>(phStream));
}

// ---- Capabilities --------------------------------------------------------------------

extern "C" YResult YStreamSetCapabilities(HYStream hStream, YBoolean canRead, YBoolean canWrite,
                                          YBoolean canSeek) noexcept {
  Y_CHECK_ARG_KIND(hStream, YStream);
  hStream->canRead = canRead;
  hStream->canWrite = canWrite;
  hStream->canSeek = canSeek;
  return Y_OK;
}

extern "C" YResult YStreamCanRead(HYStream hStream, YBoolean* pValue) noexcept {
  return CheckCapability(hStream, pValue, &YStream_::canRead);
}

extern "C" YResult YStreamCanWrite(HYStream hStream, YBoolean* pValue) noexcept {
  return CheckCapability(hStream, pValue, &YStream_::canWrite);
}

extern "C" YResult YStreamCanSeek(HYStream hStream, YBoolean* pValue) noexcept {
  return CheckCapability(hStream, pValue, &YStream_::canSeek);
}

// ---- The ten operations ----------------------------------------------------------------

extern "C" YResult YStreamFlush(HYStream hStream) noexcept {
  Y_CHECK_ARG_NULL(hStream);
  return Dispatch(hStream, &YStreamTypeRecord::Flush);
}

extern "C" YResult YStreamGetLength(HYStream hStream, YInt64* pValue) noexcept {
  Y_CHECK_ARG_NULL(hStream);
  return Dispatch(hStream, &YStreamTypeRecord::GetLength, pValue);
}

extern "C" YResult YStreamSetLength(HYStream hStream, YInt64 value) noexcept {
  Y_CHECK_ARG_NULL(hStream);
  return Dispatch(hStream, &YStreamTypeRecord::SetLength, value);
}

extern "C" YResult YStreamGetPosition(HYStream hStream, YInt64* pValue) noexcept {
  Y_CHECK_ARG_NULL(hStream);
  return Dispatch(hStream, &YStreamTypeRecord::GetPosition, pValue);
}

extern "C" YResult YStreamSetPosition(HYStream hStream, YInt64 value) noexcept {
  Y_CHECK_ARG_NULL(hStream);
  return Dispatch(hStream, &YStreamTypeRecord::SetPosition, value);
}

extern "C" YResult YStreamSeek(HYStream hStream, YInt64 offset, YSeekOrigin origin) noexcept {
  Y_CHECK_ARG_NULL(hStream);
  return Dispatch(hStream, &YStreamTypeRecord::Seek, offset, origin);
}

extern "C" YResult YStreamReadByte(HYStream hStream, YInt32* pValue) noexcept {
  Y_CHECK_ARG_NULL(hStream);
  return Dispatch(hStream, &YStreamTypeRecord::ReadByte, pValue);
}

extern "C" YResult YStreamRead(HYStream hStream, void* pBuffer, YSizeType bufferSize, YSizeType* pSizeRead) noexcept {
  Y_CHECK_ARG_NULL(hStream);
  return Dispatch(hStream, &YStreamTypeRecord::Read, pBuffer, bufferSize, pSizeRead);
}

extern "C" YResult YStreamWriteByte(HYStream hStream, YInt32 value) noexcept {
  Y_CHECK_ARG_NULL(hStream);
  return Dispatch(hStream, &YStreamTypeRecord::WriteByte, static_cast<YUInt8>(value & 0xFF));
}

extern "C" YResult YStreamWrite(HYStream hStream, const void* pBuffer, YSizeType bufferSize) noexcept {
  Y_CHECK_ARG_NULL(hStream);
  return Dispatch(hStream, &YStreamTypeRecord::Write, pBuffer, bufferSize);
}

extern "C" YResult YStreamReadBuffer(HYStream hStream, HYObject hBuffer, YSizeType* pSizeRead) noexcept {
  Y_CHECK_ARG_NULL(hBuffer);
  Y_CHECK_ARG_KIND(hStream, YStream);
  Y_CHECK_KIND(hBuffer, YBuffer);
  const YBuffer_* pBuffer = reinterpret_cast<const YBuffer_*>(hBuffer);
  return YStreamRead(hStream, pBuffer->ptr, pBuffer->size, pSizeRead);
}

extern "C" YResult YStreamWriteBuffer(HYStream hStream, HYObject hBuffer) noexcept {
  Y_CHECK_ARG_NULL(hBuffer);
  Y_CHECK_ARG_KIND(hStream, YStream);
  Y_CHECK_KIND(hBuffer, YBuffer);
  const YBuffer_* pBuffer = reinterpret_cast<const YBuffer_*>(hBuffer);
  return YStreamWrite(hStream, pBuffer->ptr, pBuffer->size);
}

// ---- Copy and bytes since a position -----------------------------------------------------

// A NULL destination is refused before anything is read: its capability
// cannot be asked, so it is reported as a NULL argument of its own name.
extern "C" YResult YStreamCopyToEx(HYStream hStream, HYStream hDstStream, YSizeType bufferSize) noexcept {
  Y_CHECK_ARG_KIND(hStream, YStream);
  if (!hStream->canRead) return Y_REPORT(Y_E_NOT_SUPPORTED, u"hStream can not read", nullptr);
  Y_CHECK_ARG_KIND(hDstStream, YStream);
  if (!hDstStream->canWrite) return Y_REPORT(Y_E_NOT_SUPPORTED, u"hDstStream can not write", nullptr);
  if (bufferSize == 0) return ycore::ReportOutOfRange(u"bufferSize is zero", u"bufferSize");
  void* pBuffer = nullptr;
  Y_CHECK(YMemoryAllocate(bufferSize, &pBuffer));
  YResult result = Y_OK;
  for (;;) {
    YSizeType sizeRead = 0;
    result = YStreamRead(hStream, pBuffer, bufferSize, &sizeRead);
    if (Y_FAILED(result) || sizeRead == 0) break;
    result = YStreamWrite(hDstStream, pBuffer, sizeRead);
    if (Y_FAILED(result)) break;
  }
  YMemoryFree(pBuffer);
  return result;
}

extern "C" YResult YStreamCopyTo(HYStream hStream, HYStream hDstStream) noexcept {
  return YStreamCopyToEx(hStream, hDstStream, kCopyBufferSize);
}

extern "C" YResult YStreamGetSizeSincePosition(HYStream hStream, YInt64 startPosition, YSizeType* pSize) noexcept {
  if (pSize != nullptr) *pSize = 0;
  if (hStream == nullptr || startPosition < 0 || pSize == nullptr) return Y_OK;
  YInt64 position = 0;
  Y_CHECK(YStreamGetPosition(hStream, &position));
  if (position < startPosition) return Y_REPORT_CODE(Y_E_INVALID_ARGUMENT);
  *pSize = static_cast<YSizeType>(position - startPosition);
  return Y_OK;
}
