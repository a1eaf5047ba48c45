// Saving objects and arrays of objects into a new buffer, a caller's buffer,
// caller memory or a stream, and the size of their stored form.  The memory
// path (GetSize and SaveToMemory slots) serves memory-serializable types, the
// stream path (Save slot) every other; a memory stream bridges the two.
#include "core/types/types_private.h"

#include "core/io/io_private.h"
#include "core/kit/holders.h"
#include "core/runtime/runtime_private.h"

namespace {

// The record of a checked object's type; NULL after a report (a NULL type is
// -3, one no longer available -7).
const YObjectTypeRecord* RecordOf(HYObject hObject, YResult* pResult) {
  // hObject must already be checked for null, since the error branch below reads its type field
  // directly.
  HYType hType = YObjectGetTypeNoRef(hObject);
  // *pResult is written only in this branch. Callers set it to Y_OK beforehand and test the
  // returned record, not the code.
  if (hType == nullptr) {
    *pResult = hObject->type == nullptr ? Y_E_NULL_OBJECT_REFERENCE : Y_E_INVALID_OPERATION;
    return nullptr;
  }
  return ycore::ObjectRecord(hType);
}

// The stream path into a new growable memory stream; *phBuffer views what
// was written.
YResult SaveThroughStream(HYObject hObject, const YObjectTypeRecord* pRecord, YUInt32 flags, HYObject* phBuffer) {
  HYStream hStream = nullptr;
  // Nothing is held yet, so a failure can return at once. From here on errors are kept in result,
  // so that the stream is released on every path.
  Y_CHECK(YMemoryStreamCreate(&hStream));
  YResult result = pRecord->slots.Save(hObject, hStream, flags);
  if (Y_SUCCEEDED(result)) result = YMemoryStreamGetBuffer(hStream, phBuffer);
  // The buffer handle must outlive the stream, because callers use it after this release. On
  // failure *phBuffer is not cleared here; callers start it as null and clear it themselves.
  ycore::ClearHandle(&hStream);
  // A Save slot may return a success code other than Y_OK; callers see only Y_OK or a failure.
  return Y_FAILED(result) ? result : Y_OK;
}

// Adds without wrapping. The comparison uses SIZE_MAX - value, which cannot overflow itself. With
// a total of SIZE_MAX - 10, adding 10 gives exactly SIZE_MAX, while adding 11 returns false and
// leaves the total as it was.
bool AddSize(YSizeType* pTotal, YSizeType value) {
  if (*pTotal > SIZE_MAX - value) return false;
  *pTotal += value;
  return true;
}

// Checks the array argument as a whole. The elements are not looked at; each one is checked when
// its turn comes.
YResult CheckArray(const HYObject* arhObjects, YInt32 objectCount) {
  // The count is tested first because the null test depends on it: a null array is accepted with a
  // count of 0. A count of -1 with a null array is therefore reported as out of range.
  if (objectCount < 0) {
    return ycore::ReportOutOfRange(u"objectCount is less than zero", u"objectCount");
  }
  Y_CHECK_ARG_NULL_UNLESS_EMPTY(arhObjects, objectCount);
  return Y_OK;
}

}  // namespace

// ---- One object -----------------------------------------------------------------------

extern "C" YResult YObjectSaveToBuffer(HYObject hObject, YUInt32 flags, HYObject* phBuffer) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  Y_CHECK_ARG_NULL(phBuffer);
  *phBuffer = nullptr;
  // *phBuffer is null from here on and gets a handle only on success, so a caller that sees a
  // failure has nothing to release.
  YResult result = Y_OK;
  const YObjectTypeRecord* pRecord = RecordOf(hObject, &result);
  if (pRecord == nullptr) return result;
  if (!pRecord->isMemorySerializable) {
    result = SaveThroughStream(hObject, pRecord, flags, phBuffer);
    if (Y_FAILED(result)) {
      // The handle may have been filled before the failure was known, so it is released and set
      // back to null.
      ycore::ClearHandle(phBuffer);
    }
    return result;
  }
  // The memory path runs in two passes with the same flags: GetSize fixes the allocation, then
  // SaveToMemory fills it. The object must not change between the two.
  YSizeType size = 0;
  Y_CHECK(pRecord->slots.GetSize(hObject, flags, &size));
  HYObject hBuffer = nullptr;
  Y_CHECK(YBufferCreate(size, &hBuffer));
  YSizeType written = 0;
  const YBuffer_* pBuffer = reinterpret_cast<const YBuffer_*>(hBuffer);
  result = pRecord->slots.SaveToMemory(hObject, pBuffer->ptr, size, flags, &written);
  // The buffer has exactly the calculated size, so a smaller count would leave unwritten bytes at
  // its end. If GetSize said 24 and the save wrote 20, the buffer is dropped and the call fails.
  if (Y_SUCCEEDED(result) && written != size) {
    result = Y_REPORT(Y_E_OPERATION_FAILED, u"Save and calculated size of the object do not match", nullptr);
  }
  if (Y_FAILED(result)) {
    ycore::ClearHandle(&hBuffer);
    return result;
  }
  *phBuffer = hBuffer;
  return Y_OK;
}

extern "C" YResult YObjectGetSize(HYObject hObject, YUInt32 flags, YSizeType* pValue) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  YResult result = Y_OK;
  const YObjectTypeRecord* pRecord = RecordOf(hObject, &result);
  if (pRecord == nullptr) return result;
  // This comes after the type check, so an object without a type is reported first even if pValue
  // is null too.
  Y_CHECK_ARG_NULL(pValue);
  *pValue = 0;
  if (pRecord->isMemorySerializable) {
    result = pRecord->slots.GetSize(hObject, flags, pValue);
    // A failing slot may have left a partial number behind; on failure the caller gets 0.
    if (Y_FAILED(result)) *pValue = 0;
    return Y_FAILED(result) ? result : Y_OK;
  }
  // A trial save: the size is what it wrote.
  HYObject hBuffer = nullptr;
  // The object is really saved and the bytes are thrown away, so asking for the size costs as much
  // as saving. Callers that need both do better to save to a buffer and ask for its size.
  result = SaveThroughStream(hObject, pRecord, flags, &hBuffer);
  if (Y_SUCCEEDED(result)) result = YBufferGetSize(hBuffer, pValue);
  ycore::ClearHandle(&hBuffer);
  if (Y_FAILED(result)) *pValue = 0;
  return result;
}

extern "C" YResult YObjectSaveIntoBuffer(HYObject hObject, HYObject hBuffer, YUInt32 flags,
                                         YSizeType* pSize) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  YResult result = Y_OK;
  const YObjectTypeRecord* pRecord = RecordOf(hObject, &result);
  if (pRecord == nullptr) return result;
  Y_CHECK_ARG_NULL(pSize);
  *pSize = 0;
  // The kind must be known before the handle is cast to YBuffer_ below. A null handle passes this
  // line and is dealt with by the path taken.
  if (hBuffer != nullptr) Y_CHECK_KIND(hBuffer, YBuffer);
  if (pRecord->isMemorySerializable) {
    if (hBuffer == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
    const YBuffer_* pBuffer = reinterpret_cast<const YBuffer_*>(hBuffer);
    // The buffer may be larger than the object, so the count written is returned and not compared
    // with the size, unlike in YObjectSaveToBuffer.
    result = pRecord->slots.SaveToMemory(hObject, pBuffer->ptr, pBuffer->size, flags, pSize);
    if (Y_FAILED(result)) *pSize = 0;
    return Y_FAILED(result) ? result : Y_OK;
  }
  // A fixed stream over the buffer: writing beyond it fails in the stream.
  HYStream hStream = nullptr;
  Y_CHECK(YMemoryStreamCreateFromBuffer(hBuffer, yfaReadWrite, Y_FALSE, &hStream));
  result = pRecord->slots.Save(hObject, hStream, flags);
  YInt64 position = 0;
  // The stream's position after the save is taken as the number of bytes stored, so it has to be
  // read before the stream is released.
  if (Y_SUCCEEDED(result)) result = YStreamGetPosition(hStream, &position);
  ycore::ClearHandle(&hStream);
  if (Y_FAILED(result)) return result;
  *pSize = static_cast<YSizeType>(position);
  return Y_OK;
}

extern "C" YResult YObjectSaveToMemory(HYObject hObject, void* pBuffer, YSizeType bufferSize, YUInt32 flags,
                                       YSizeType* pSize) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  YResult result = Y_OK;
  const YObjectTypeRecord* pRecord = RecordOf(hObject, &result);
  if (pRecord == nullptr) return result;
  // The two branches check pSize in different places: the memory branch does it here, the other
  // leaves it to YObjectSaveIntoBuffer.
  if (pRecord->isMemorySerializable) {
    // The slot is not trusted with a NULL count.
    Y_CHECK_ARG_NULL(pSize);
    *pSize = 0;
    result = pRecord->slots.SaveToMemory(hObject, pBuffer, bufferSize, flags, pSize);
    if (Y_FAILED(result)) *pSize = 0;
    return Y_FAILED(result) ? result : Y_OK;
  }
  // The caller's block is wrapped as a buffer so that YObjectSaveIntoBuffer can put its stream
  // over it. The wrapper is needed only for that call.
  HYObject hWrapper = nullptr;
  result = YBufferCreateFromPtr(pBuffer, bufferSize, Y_FALSE, &hWrapper);
  if (Y_FAILED(result)) {
    // pSize has not been checked on this path yet, hence the test before writing to it.
    if (pSize != nullptr) *pSize = 0;
    return result;
  }
  result = YObjectSaveIntoBuffer(hObject, hWrapper, flags, pSize);
  ycore::ClearHandle(&hWrapper);
  return result;
}

extern "C" YResult YObjectSaveToStream(HYObject hObject, YStream_* hStream, YUInt32 flags) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  YResult result = Y_OK;
  const YObjectTypeRecord* pRecord = RecordOf(hObject, &result);
  if (pRecord == nullptr) return result;
  if (!pRecord->isMemorySerializable) {
    result = pRecord->slots.Save(hObject, hStream, flags);
    return Y_FAILED(result) ? result : Y_OK;
  }
  HYObject hBuffer = nullptr;
  // The object is stored completely in a temporary buffer before the stream is touched, so a
  // failing size or save slot leaves nothing in the stream.
  Y_CHECK(YObjectSaveToBuffer(hObject, flags, &hBuffer));
  result = YStreamWriteBuffer(hStream, hBuffer);
  ycore::ClearHandle(&hBuffer);
  return result;
}

// ---- Arrays of objects -------------------------------------------------------------------

extern "C" YResult YObjectGetSizeMany(const HYObject* arhObjects, YInt32 objectCount, YUInt32 flags,
                                      YSizeType* pValue) noexcept {
  Y_CHECK(CheckArray(arhObjects, objectCount));
  Y_CHECK_ARG_NULL(pValue);
  *pValue = 0;
  // The sum is kept in a local and copied out at the end; if a later object fails, *pValue is
  // still 0 and not a partial sum.
  YSizeType total = 0;
  for (YInt32 i = 0; i < objectCount; ++i) {
    YSizeType size = 0;
    // Objects that save through a stream are each saved once just to be measured. A null element
    // fails in this call.
    Y_CHECK(YObjectGetSize(arhObjects[i], flags, &size));
    if (!AddSize(&total, size)) return ycore::ReportOverflow();
  }
  *pValue = total;
  return Y_OK;
}

extern "C" YResult YObjectSaveManyToMemory(const HYObject* arhObjects, YInt32 objectCount, void* pBuffer,
                                           YSizeType bufferSize, YUInt32 flags, YSizeType* pSize) noexcept {
  Y_CHECK(CheckArray(arhObjects, objectCount));
  Y_CHECK_ARG_NULL(pSize);
  *pSize = 0;
  // Objects are stored back to back with nothing between them. The loop keeps total no greater
  // than bufferSize, so bufferSize - total cannot wrap.
  YSizeType total = 0;
  for (YInt32 i = 0; i < objectCount; ++i) {
    // An empty caller block has no address to offset.
    void* pAt = pBuffer == nullptr ? nullptr : static_cast<YUInt8*>(pBuffer) + total;
    YSizeType written = 0;
    Y_CHECK(YObjectSaveToMemory(arhObjects[i], pAt, bufferSize - total, flags, &written));
    // A slot that claims more than it was given is caught here, before the total moves on. With
    // 100 bytes and 60 used, 40 are left, and a claim of 50 ends in an overflow error. *pSize then
    // still says 60, the bytes of the objects completed so far.
    if (written > bufferSize - total || !AddSize(&total, written)) return ycore::ReportOverflow();
    *pSize = total;
  }
  return Y_OK;
}

extern "C" YResult YObjectSaveManyToStream(const HYObject* arhObjects, YInt32 objectCount, YStream_* hStream,
                                           YUInt32 flags) noexcept {
  Y_CHECK(CheckArray(arhObjects, objectCount));
  for (YInt32 i = 0; i < objectCount; ++i) {
    // The first failure ends the loop. Objects saved before it stay in the stream; nothing is
    // rolled back here.
    Y_CHECK(YObjectSaveToStream(arhObjects[i], hStream, flags));
  }
  return Y_OK;
}

extern "C" YResult YObjectSaveManyToBuffer(const HYObject* arhObjects, YInt32 objectCount, YUInt32 flags,
                                           HYObject* phBuffer) noexcept {
  YResult result = CheckArray(arhObjects, objectCount);
  if (Y_FAILED(result)) return result;
  Y_CHECK_ARG_NULL(phBuffer);
  *phBuffer = nullptr;
  // One object that needs a stream sends the whole array down the stream path, and the scan stops
  // there; elements after it are checked when they are saved. An empty array stays on the memory
  // path and gives a buffer of size 0.
  bool allInMemory = true;
  for (YInt32 i = 0; i < objectCount && allInMemory; ++i) {
    HYObject hObject = arhObjects[i];
    // RecordOf expects a checked object, so a null element has to be caught before it is called.
    if (hObject == nullptr || hObject->type == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
    const YObjectTypeRecord* pRecord = RecordOf(hObject, &result);
    if (pRecord == nullptr) return result;
    allInMemory = pRecord->isMemorySerializable != 0;
  }
  if (!allInMemory) {
    HYStream hStream = nullptr;
    Y_CHECK(YMemoryStreamCreate(&hStream));
    result = YObjectSaveManyToStream(arhObjects, objectCount, hStream, flags);
    if (Y_SUCCEEDED(result)) result = YMemoryStreamGetBuffer(hStream, phBuffer);
    ycore::ClearHandle(&hStream);
    if (Y_FAILED(result)) {
      ycore::ClearHandle(phBuffer);
    }
    return result;
  }
  YSizeType total = 0;
  // As for one object, the array is measured first and then saved with the same flags. Three
  // objects of 8, 16 and 8 bytes get one buffer of 32, and the save must write all 32.
  Y_CHECK(YObjectGetSizeMany(arhObjects, objectCount, flags, &total));
  HYObject hBuffer = nullptr;
  Y_CHECK(YBufferCreate(total, &hBuffer));
  YSizeType written = 0;
  const YBuffer_* pBuffer = reinterpret_cast<const YBuffer_*>(hBuffer);
  result = YObjectSaveManyToMemory(arhObjects, objectCount, pBuffer->ptr, total, flags, &written);
  if (Y_SUCCEEDED(result) && written != total) {
    result = Y_REPORT(Y_E_OPERATION_FAILED, u"Save and calculated size of the objects do not match", nullptr);
  }
  if (Y_FAILED(result)) {
    ycore::ClearHandle(&hBuffer);
    return result;
  }
  *phBuffer = hBuffer;
  return Y_OK;
}

extern "C" YResult YObjectSaveManyIntoBuffer(const HYObject* arhObjects, YInt32 objectCount, HYObject hBuffer,
                                             YUInt32 flags, YSizeType* pSize) noexcept {
  Y_CHECK(CheckArray(arhObjects, objectCount));
  // The kind test has to precede the cast, because ptr and size are read straight from the
  // structure.
  Y_CHECK_ARG_KIND(hBuffer, YBuffer);
  const YBuffer_* pBuffer = reinterpret_cast<const YBuffer_*>(hBuffer);
  // Success does not require a full buffer; *pSize tells how much was used. pSize itself is
  // checked in the called function.
  return YObjectSaveManyToMemory(arhObjects, objectCount, pBuffer->ptr, pBuffer->size, flags, pSize);
}
