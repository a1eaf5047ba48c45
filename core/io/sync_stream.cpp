// YSyncStream: a stream around another stream that serialises the ten
// operations on a critical section of its own, one per wrapper; every check
// and message comes from the wrapped stream.  Also YStreamSynchronized, which
// wraps a stream unless it is wrapped already.
#include "core/io/io_private.h"

#include "core/runtime/runtime_private.h"
#include "core/types/types_private.h"

// Lets several threads share one stream by forwarding each call to a wrapped stream while a lock
// is held. A call arrives through a slot of the type record, which hands Locked a small lambda,
// and the lambda runs the public operation on the wrapped stream. Creation copies the
// capabilities, sets up the lock and takes the reference. The lock covers a single call, so
// SetPosition followed by Read is two turns, and another thread may come between them.
struct YSyncStream_ {
  YStream_ base;
  HYStream hStream;                  // the wrapped stream, one reference
  YCriticalSection criticalSection;  // held around each operation
};

namespace {

using ycore::SlotResult;
using ycore::StreamAsObject;

// The cast is unchecked and relies on base being the first member, which gives a stream handle and
// its wrapper the same address.
YSyncStream_* AsSync(HYStream hStream) { return reinterpret_cast<YSyncStream_*>(hStream); }

// Runs one operation on the wrapped stream inside the critical section.
template <typename Operation>
YResult Locked(HYStream hStream, Operation operation) {
  // The NULL check has to come before the lock, because the section lives inside the wrapper.
  Y_CHECK_ARG_NULL(hStream);
  YSyncStream_* pSync = AsSync(hStream);
  YCriticalSectionEnter(&pSync->criticalSection);
  // The result is kept in a local instead of being returned at once, so the section is left after
  // a failure as well as after a success.
  YResult result = operation(pSync->hStream);
  YCriticalSectionLeave(&pSync->criticalSection);
  return SlotResult(result);
}

YResult SyncFlush(HYStream hStream) noexcept {
  return Locked(hStream, [](HYStream h) { return YStreamFlush(h); });
}
YResult SyncGetLength(HYStream hStream, YInt64* pValue) noexcept {
  // The pointer is captured by copy but still points at the caller's variable, which is therefore
  // filled while the section is held.
  return Locked(hStream, [=](HYStream h) { return YStreamGetLength(h, pValue); });
}
YResult SyncSetLength(HYStream hStream, YInt64 value) noexcept {
  return Locked(hStream, [=](HYStream h) { return YStreamSetLength(h, value); });
}
YResult SyncGetPosition(HYStream hStream, YInt64* pValue) noexcept {
  return Locked(hStream, [=](HYStream h) { return YStreamGetPosition(h, pValue); });
}
YResult SyncSetPosition(HYStream hStream, YInt64 value) noexcept {
  return Locked(hStream, [=](HYStream h) { return YStreamSetPosition(h, value); });
}
YResult SyncSeek(HYStream hStream, YInt64 offset, YSeekOrigin origin) noexcept {
  return Locked(hStream, [=](HYStream h) { return YStreamSeek(h, offset, origin); });
}
YResult SyncReadByte(HYStream hStream, YInt32* pValue) noexcept {
  return Locked(hStream, [=](HYStream h) { return YStreamReadByte(h, pValue); });
}
YResult SyncRead(HYStream hStream, void* pBuffer, YSizeType bufferSize, YSizeType* pSizeRead) noexcept {
  return Locked(hStream, [=](HYStream h) { return YStreamRead(h, pBuffer, bufferSize, pSizeRead); });
}
YResult SyncWriteByte(HYStream hStream, YUInt8 value) noexcept {
  return Locked(hStream, [=](HYStream h) { return YStreamWriteByte(h, value); });
}
YResult SyncWrite(HYStream hStream, const void* pBuffer, YSizeType bufferSize) noexcept {
  return Locked(hStream, [=](HYStream h) { return YStreamWrite(h, pBuffer, bufferSize); });
}

// Slots with equal signatures need care: GetLength and GetPosition, or SetLength and SetPosition,
// could be swapped here and still compile.
constexpr YStreamTypeRecord kSyncStreamRecord = {
    .object = ycore::ObjectPart<YStreamTypeRecord>(YCoreModuleOf, {
        .name = u"YSyncStream",
        .baseTypeOf = YStreamTypeOf,
        .baseInstanceSize = sizeof(YStream_),
        .instanceSize = sizeof(YSyncStream_),
        .kind = Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT,
        .isSealed = Y_TRUE,
        .dispose = YSyncStreamDisposeInstance,
    }),
    .Flush = SyncFlush,
    .GetLength = SyncGetLength,
    .SetLength = SyncSetLength,
    .GetPosition = SyncGetPosition,
    .SetPosition = SyncSetPosition,
    .Seek = SyncSeek,
    .ReadByte = SyncReadByte,
    .Read = SyncRead,
    .WriteByte = SyncWriteByte,
    .Write = SyncWrite,
};

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YSyncStream, kSyncStreamRecord);

// The critical section goes even when the release of the wrapped stream
// fails; the first failure is returned.
extern "C" YResult YSyncStreamDisposeInstance(HYObject hObject) noexcept {
  Y_CHECK_ARG_KIND(hObject, YSyncStream);
  YSyncStream_* pSync = reinterpret_cast<YSyncStream_*>(hObject);
  YResult result = Y_OK;
  if (pSync->hStream != nullptr) {
    HYStream hWrapped = pSync->hStream;
    // The field is emptied before the release, so the wrapper no longer shows the handle while the
    // release runs.
    pSync->hStream = nullptr;
    result = YObjectUnref(StreamAsObject(hWrapped));
  }
  YCriticalSectionDispose(&pSync->criticalSection);
  return Y_FAILED(result) ? result : Y_OK;
}

extern "C" YResult YSyncStreamCreate(HYStream hStream, HYStream* phSyncStream) noexcept {
  // Cleared ahead of the checks, so a rejected hStream also leaves NULL behind. The guard is
  // needed because a NULL phSyncStream is reported only after hStream has passed its own check.
  if (phSyncStream != nullptr) *phSyncStream = nullptr;
  Y_CHECK_ARG_KIND(hStream, YStream);
  Y_CHECK_ARG_NULL(phSyncStream);
  YBoolean canRead = Y_FALSE, canWrite = Y_FALSE, canSeek = Y_FALSE;
  // The capabilities are a snapshot: a read-only stream gives a wrapper with canRead true and
  // canWrite false, and later changes are not copied. A failed query returns before any object
  // exists.
  YResult result = YStreamCanRead(hStream, &canRead);
  if (Y_SUCCEEDED(result)) result = YStreamCanWrite(hStream, &canWrite);
  if (Y_SUCCEEDED(result)) result = YStreamCanSeek(hStream, &canSeek);
  if (Y_FAILED(result)) return result;
  HYObject hObject = nullptr;
  Y_CHECK(YObjectCreate(YSyncStreamTypeOf, &hObject));
  if (hObject == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  YSyncStream_* pSync = reinterpret_cast<YSyncStream_*>(hObject);
  result = YStreamSetCapabilities(&pSync->base, canRead, canWrite, canSeek);
  if (Y_SUCCEEDED(result)) {
    YCriticalSectionInit(&pSync->criticalSection);
    result = YObjectSetVariable(StreamAsObject(hStream), reinterpret_cast<HYObject*>(&pSync->hStream));
  }
  if (Y_FAILED(result)) {
    YObjectUnrefKeepError(hObject);
    return result;
  }
  *phSyncStream = &pSync->base;
  return Y_OK;
}

extern "C" YResult YStreamSynchronized(HYStream hStream, HYStream* phSyncStream) noexcept {
  ycore::Ref<HYType> type;
  YResult result = YSyncStreamTypeOf(type.out());
  if (Y_SUCCEEDED(result)) {
    YBoolean isSync = Y_FALSE;
    result = YTypeIsInstance(type.get(), StreamAsObject(hStream), &isSync);
    if (Y_SUCCEEDED(result)) {
      // A wrapper comes back as the same handle, so no second lock is added. Two calls on the same
      // plain stream give two wrappers, whose sections do not exclude each other.
      result = isSync ? YObjectRefOut(StreamAsObject(hStream), reinterpret_cast<HYObject*>(phSyncStream))
                      : YSyncStreamCreate(hStream, phSyncStream);
    }
    type.reset();
  }
  if (Y_FAILED(result) && phSyncStream != nullptr) *phSyncStream = nullptr;
  return result;
}
