// YBuffer: an object standing for one block of memory with its size and the
// way to give it back (free by memory type, a free callback, or the release
// of the parent buffer whose memory a sub-buffer views), the shared empty
// buffer, and the range-checked copies between buffers and caller memory.
#include "core/types/types_private.h"

#include "core/module_kit.h"
#include "core/runtime/runtime_private.h"

#include <cstddef>

// The asserts pin the offset of each field after the header, so adding, reordering or resizing one
// stops the build here. With parent at 96 and a total of 104, nothing may follow parent.
static_assert(offsetof(YBuffer_, ptr) == 64, "buffer layout");
static_assert(offsetof(YBuffer_, size) == 72, "buffer layout");
static_assert(offsetof(YBuffer_, memoryType) == 80, "buffer layout");
static_assert(offsetof(YBuffer_, freeCallback) == 88, "buffer layout");
static_assert(offsetof(YBuffer_, parent) == 96, "buffer layout");
static_assert(sizeof(YBuffer_) == 104, "buffer layout");

namespace {

// NULL until YBufferInitStatic has succeeded. It holds one reference of its own, which
// YBufferUninitStatic gives up.
HYObject gEmptyBuffer = nullptr;

// YBufferDispose casts the stored callback's procedure to this signature without a check, so every
// free callback handed to a creator must take the memory and its parameter and return a YResult.
typedef YResult (*FreeProc)(void* ptr, void* pParam);

// The buffer hObject is, unchecked: for the handles the caller has checked or made.
YBuffer_* BufferOfUnchecked(HYObject hObject) { return reinterpret_cast<YBuffer_*>(hObject); }

// a + b, or false when the sum passes the largest size.
bool AddSize(YSizeType a, YSizeType b, YSizeType* pSum) {
  // Compares against the largest size less b, because a + b itself would wrap round before it
  // could be tested. With b = 1, the largest size is refused as a, while the largest size less 1
  // still passes.
  if (a > static_cast<YSizeType>(-1) - b) return false;
  *pSum = a + b;
  return true;
}

using ycore::ReportOverflow;

// Fails unless first + second fits in limit.
YResult CheckRange(YSizeType first, YSizeType second, YSizeType limit, const YWChar* szMessage) {
  // The end may equal the limit: with a limit of 16, 8 + 8 passes and 9 + 8 = 17 fails. An empty
  // range right at the end is therefore valid too. A sum that wraps is reported as overflow, not
  // as an invalid argument.
  YSizeType end = 0;
  if (!AddSize(first, second, &end)) return ReportOverflow();
  if (end > limit) return ycore::ReportInvalidArgument(szMessage, nullptr);
  return Y_OK;
}

// The static hooks tie the shared empty buffer to the life of the type, which is why
// YBufferGetEmpty has to initialise the type before it reads the variable.
constexpr YObjectTypeRecord kBufferRecord = ycore::ObjectRecord(YCoreModuleOf, {
    .name = u"YBuffer",
    .instanceSize = sizeof(YBuffer_),
    .typeCode = ytcBuffer,
    .isSealed = Y_TRUE,
    .staticInit = YBufferInitStatic,
    .staticUninit = YBufferUninitStatic,
    .dispose = YBufferDispose,
    .isCloneable = Y_TRUE,
    .slots = {.Clone = YBufferClone},
});

// Every creation leaves NULL in a given out-parameter when it fails, an
// argument check included.
void ClearOut(HYObject* phBuffer) {
  if (phBuffer != nullptr) *phBuffer = nullptr;
}

// A new buffer over ptr that owns nothing yet; the callers set what it owns
// only once nothing can fail any more.
YResult CreateBuffer(void* ptr, YSizeType size, YBuffer_** ppBuffer) {
  // freeCallback and parent are not set here, so disposal relies on YObjectCreate handing them
  // over as NULL.
  HYObject hObject = nullptr;
  Y_CHECK(YObjectCreate(YBufferTypeOf, &hObject));
  if (hObject == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  YBuffer_* pBuffer = BufferOfUnchecked(hObject);
  pBuffer->ptr = ptr;
  pBuffer->size = size;
  // With ymmtNone a caller that fails later can simply drop the object, and the memory stays with
  // whoever passed it in.
  pBuffer->memoryType = ymmtNone;
  *ppBuffer = pBuffer;
  return Y_OK;
}

}  // namespace

// ---- The type ----------------------------------------------------------------------

Y_DEFINE_TYPE_FUNCTIONS(YBuffer, kBufferRecord);

// A NULL pointer passes the creator's argument check here because the size is 0. The variable is
// assigned only after creation succeeds, so a failure leaves it NULL.
extern "C" YResult YBufferInitStatic(void) noexcept {
  HYObject hEmpty = nullptr;
  Y_CHECK(YBufferCreateFromPtr(nullptr, 0, Y_TRUE, &hEmpty));
  gEmptyBuffer = hEmpty;
  return Y_OK;
}

extern "C" YResult YBufferUninitStatic(void) noexcept {
  return ycore::UnrefVariable(&gEmptyBuffer);
}

// Exactly one way of giving back applies, tried in this order: free callback, parent, memory type.
// The callback must come first because such buffers carry ymmtCustom, which is not meant for the
// free by type at the end.
extern "C" YResult YBufferDispose(HYObject hObject) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  Y_CHECK_KIND(hObject, YBuffer);
  YBuffer_* pBuffer = BufferOfUnchecked(hObject);
  if (pBuffer->freeCallback != nullptr) {
    auto pFree = reinterpret_cast<FreeProc>(YCallbackGetProc(pBuffer->freeCallback));
    // If the callback fails, the function returns with pointer and callback still in place, so the
    // memory still counts as held.
    Y_CHECK(pFree(pBuffer->ptr, YCallbackGetParam(pBuffer->freeCallback)));
    // The memory is given back: a later attempt at disposal must not free it
    // a second time.
    pBuffer->ptr = nullptr;
    // The field is emptied before the reference is released, so even a failing release cannot
    // leave the buffer pointing at a callback it has given up.
    HYCallback hFree = pBuffer->freeCallback;
    pBuffer->freeCallback = nullptr;
    return YCallbackUnref(hFree);
  }
  // A sub-buffer's pointer lies inside the parent's block and must not be freed itself; dropping
  // the reference is all it owes. The field is cleared only once the release has succeeded.
  if (pBuffer->parent != nullptr) {
    Y_CHECK(YObjectUnref(pBuffer->parent));
    pBuffer->parent = nullptr;
    return Y_OK;
  }
  YMemoryFreeByType(pBuffer->ptr, pBuffer->memoryType);
  pBuffer->ptr = nullptr;
  return Y_OK;
}

// Makes a deep copy: the clone has a block of its own however the source held its memory, so the
// clone of a sub-buffer no longer depends on the parent. Empty buffers all clone to the one shared
// empty buffer.
extern "C" YResult YBufferClone(HYObject hObject, HYObject* phClonedObject) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  Y_CHECK_KIND(hObject, YBuffer);
  Y_CHECK_ARG_NULL(phClonedObject);
  *phClonedObject = nullptr;
  YBuffer_* pBuffer = BufferOfUnchecked(hObject);
  if (pBuffer->size == 0) return YBufferGetEmpty(phClonedObject);
  // Holds the new buffer until the copy has succeeded; an early return on a failed copy releases
  // it, and release() hands the reference to the caller.
  ycore::Ref<HYObject> clone;
  Y_CHECK(YBufferCreate(pBuffer->size, clone.out()));
  Y_CHECK(YBufferCopyFromMemory(clone.get(), pBuffer->ptr, pBuffer->size, 0));
  *phClonedObject = clone.release();
  return Y_OK;
}

// ---- Creation ------------------------------------------------------------------------

extern "C" YResult YBufferCreateFromPtr(void* ptr, YSizeType size, YBoolean ownsPtr, HYObject* phBuffer) noexcept {
  ClearOut(phBuffer);
  Y_CHECK_ARG_NULL_UNLESS_EMPTY(ptr, size);
  Y_CHECK_ARG_NULL(phBuffer);
  *phBuffer = nullptr;
  YBuffer_* pBuffer = nullptr;
  Y_CHECK(CreateBuffer(ptr, size, &pBuffer));
  // Ownership is taken as the last step, after everything that can fail. On an error the caller
  // still owns ptr, and YBufferCreate depends on that when it frees its block.
  pBuffer->memoryType = ownsPtr ? ymmtDefault : ymmtNone;
  *phBuffer = &pBuffer->header;
  return Y_OK;
}

extern "C" YResult YBufferCreateFromPtrEx(void* ptr, YSizeType size, YMemoryType ptrType,
                                          HYObject* phBuffer) noexcept {
  ClearOut(phBuffer);
  // Memory types that cannot be freed are refused up front, since YBufferDispose will later pass
  // this value to YMemoryFreeByType.
  if (!YMemoryTypeIsFreeable(ptrType)) {
    return Y_REPORT_INVALID_ENUM(ptrType);
  }
  Y_CHECK_ARG_NULL(phBuffer);
  // Created as not owning, then given its type once it exists, so a failed call never frees the
  // caller's memory.
  Y_CHECK(YBufferCreateFromPtr(ptr, size, Y_FALSE, phBuffer));
  BufferOfUnchecked(*phBuffer)->memoryType = ptrType;
  return Y_OK;
}

extern "C" YResult YBufferCreateFromPtrWithFree(void* ptr, YSizeType size, HYCallback hFree,
                                                HYObject* phBuffer) noexcept {
  ClearOut(phBuffer);
  Y_CHECK_ARG_NULL(hFree);
  Y_CHECK_ARG_NULL(phBuffer);
  HYObject hBuffer = nullptr;
  YResult result = YBufferCreateFromPtr(ptr, size, Y_FALSE, &hBuffer);
  if (Y_FAILED(result)) {
    *phBuffer = nullptr;
    return result;
  }
  HYCallback hOwnFree = nullptr;
  // The buffer takes its own handle to the callback, so the caller keeps hFree and still has to
  // release it.
  result = YCallbackClone(hFree, &hOwnFree);
  if (Y_FAILED(result)) {
    // The half-made buffer owns nothing yet: the memory is not adopted.
    YObjectUnrefKeepError(hBuffer);
    *phBuffer = nullptr;
    return result;
  }
  // Both fields are set together after the last step that can fail; from here on, disposal calls
  // the callback.
  BufferOfUnchecked(hBuffer)->memoryType = ymmtCustom;
  BufferOfUnchecked(hBuffer)->freeCallback = hOwnFree;
  *phBuffer = hBuffer;
  return Y_OK;
}

extern "C" YResult YBufferCreateFromPtrWithFreeProc(void* ptr, YSizeType size, YCallbackProc pFreeProc,
                                                    void* pFreeParam, HYObject* phBuffer) noexcept {
  // Wraps the plain procedure in a temporary callback and leaves the rest to
  // YBufferCreateFromPtrWithFree, which clones it; the temporary one is then released here.
  HYCallback hFree = nullptr;
  YResult result = YCallbackCreate(pFreeProc, pFreeParam, &hFree);
  if (Y_FAILED(result)) {
    if (phBuffer != nullptr) *phBuffer = nullptr;
    return result;
  }
  result = YBufferCreateFromPtrWithFree(ptr, size, hFree, phBuffer);
  if (hFree != nullptr) {
    YResult releaseResult = YCallbackUnref(hFree);
    if (Y_FAILED(releaseResult) && Y_SUCCEEDED(result)) {
      // The buffer keeps its own reference; only this call's one failed.
      result = releaseResult;
    }
  }
  return result;
}

extern "C" YResult YBufferCreate(YSizeType size, HYObject* phBuffer) noexcept {
  Y_CHECK_ARG_NULL(phBuffer);
  *phBuffer = nullptr;
  void* pBlock = nullptr;
  // A size of 0 allocates nothing and gives a new buffer with a NULL pointer, not the shared empty
  // one.
  if (size > 0) {
    Y_CHECK(YMemoryAllocate(size, &pBlock));
  }
  YResult result = YBufferCreateFromPtr(pBlock, size, Y_TRUE, phBuffer);
  if (Y_FAILED(result)) {
    // The failed creation did not adopt the block, so it has to be freed here or it would leak.
    YMemoryFree(pBlock);
    return result;
  }
  return Y_OK;
}

// The view shares the source's bytes without copying: offset 4 and size 8 on a 16-byte source give
// a pointer 4 bytes in, and writes through either are seen by both. A view of a view has the inner
// view as its parent, so the chain of references keeps the original block alive.
extern "C" YResult YBufferCreateSub(HYObject hSrcBuffer, YSizeType offset, YSizeType size,
                                    HYObject* phBuffer) noexcept {
  ClearOut(phBuffer);
  Y_CHECK_ARG_NULL(hSrcBuffer);
  Y_CHECK_KIND(hSrcBuffer, YBuffer);
  YBuffer_* pSource = BufferOfUnchecked(hSrcBuffer);
  Y_CHECK(CheckRange(offset, size, pSource->size, u"offset plus size is greater than hSrcBuffer size"));
  Y_CHECK_ARG_NULL(phBuffer);
  *phBuffer = nullptr;
  // An empty view of an empty source has no address to offset.
  void* ptr = pSource->ptr == nullptr ? nullptr : static_cast<YUInt8*>(pSource->ptr) + offset;
  YBuffer_* pBuffer = nullptr;
  Y_CHECK(CreateBuffer(ptr, size, &pBuffer));
  YResult result = YObjectSetVariable(hSrcBuffer, &pBuffer->parent);
  if (Y_FAILED(result)) {
    // Without a parent and with ymmtNone, disposing of this half-made view frees none of the
    // source's memory.
    YObjectUnrefKeepError(&pBuffer->header);
    return result;
  }
  *phBuffer = &pBuffer->header;
  return Y_OK;
}

extern "C" YResult YBufferGetEmpty(HYObject* phBuffer) noexcept {
  Y_CHECK_ARG_NULL(phBuffer);
  *phBuffer = nullptr;
  // Runs YBufferInitStatic if it has not run yet; without this the first caller could find the
  // variable still NULL.
  Y_CHECK(YTypeInitializeByTypeOf(YBufferTypeOf));
  if (gEmptyBuffer == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  // The caller receives a reference of its own and must release it like that of any other buffer.
  YResult result = YObjectRefOut(gEmptyBuffer, phBuffer);
  if (Y_FAILED(result)) *phBuffer = nullptr;
  return result;
}

// ---- Access and copies -------------------------------------------------------------------

extern "C" YResult YBufferGetPtr(HYObject hBuffer, void** pValue) noexcept {
  Y_CHECK_ARG_NULL(hBuffer);
  Y_CHECK_KIND(hBuffer, YBuffer);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = BufferOfUnchecked(hBuffer)->ptr;
  return Y_OK;
}

extern "C" YResult YBufferGetSize(HYObject hBuffer, YSizeType* pValue) noexcept {
  Y_CHECK_ARG_NULL(hBuffer);
  Y_CHECK_KIND(hBuffer, YBuffer);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = BufferOfUnchecked(hBuffer)->size;
  return Y_OK;
}

namespace {

// The offset must have passed CheckRange already. NULL stays NULL, because adding to it would make
// an address that points at nothing.
YUInt8* At(HYObject hBuffer, YSizeType offset) {
  void* ptr = BufferOfUnchecked(hBuffer)->ptr;
  return ptr == nullptr ? nullptr : static_cast<YUInt8*>(ptr) + offset;
}

}  // namespace

// Both ranges are checked before any byte moves, so a rejected call leaves the destination
// unchanged.
extern "C" YResult YBufferCopy(HYObject hSrcBuffer, YSizeType offset, HYObject hDstBuffer, YSizeType dstOffset,
                               YSizeType size) noexcept {
  Y_CHECK_ARG_KIND(hSrcBuffer, YBuffer);
  Y_CHECK_ARG_KIND(hDstBuffer, YBuffer);
  Y_CHECK(CheckRange(offset, size, BufferOfUnchecked(hSrcBuffer)->size,
                     u"offset plus size is greater than hBuffer size"));
  Y_CHECK(CheckRange(dstOffset, size, BufferOfUnchecked(hDstBuffer)->size,
                     u"dstOffset plus size is greater than hDstBuffer size"));
  return YMemoryCopy(At(hDstBuffer, dstOffset), At(hSrcBuffer, offset), size);
}

// Copies the whole source, so only the destination needs a range check: 8 bytes fit a 16-byte
// destination at dstOffset 8 but not at 9.
extern "C" YResult YBufferCopyTo(HYObject hBuffer, HYObject hDstBuffer, YSizeType dstOffset) noexcept {
  Y_CHECK_ARG_KIND(hBuffer, YBuffer);
  Y_CHECK_ARG_KIND(hDstBuffer, YBuffer);
  YSizeType size = BufferOfUnchecked(hBuffer)->size;
  Y_CHECK(CheckRange(dstOffset, size, BufferOfUnchecked(hDstBuffer)->size,
                     u"dstOffset plus hBuffer size is greater than hDstBuffer size"));
  return YMemoryCopy(At(hDstBuffer, dstOffset), BufferOfUnchecked(hBuffer)->ptr, size);
}

extern "C" YResult YBufferCopyToMemory(HYObject hBuffer, void* pDstBuffer, YSizeType dstBufferSize) noexcept {
  Y_CHECK_ARG_NULL(hBuffer);
  Y_CHECK_KIND(hBuffer, YBuffer);
  YSizeType size = BufferOfUnchecked(hBuffer)->size;
  // A NULL destination of bytes to copy is -11 whatever size it states.
  if (size != 0) Y_CHECK_ARG_NULL_AS(pDstBuffer, pDstBlock);
  // A larger destination is accepted, and only the buffer's own size is copied into it.
  if (dstBufferSize < size) return ycore::ReportInvalidArgument(u"dstBufferSize is less than hBuffer size", nullptr);
  return YMemoryCopy(pDstBuffer, BufferOfUnchecked(hBuffer)->ptr, size);
}

extern "C" YResult YBufferCopyRangeToMemory(HYObject hBuffer, YSizeType offset, void* pDstBuffer,
                                            YSizeType dstBufferSize, YSizeType size) noexcept {
  Y_CHECK_ARG_NULL(hBuffer);
  Y_CHECK_KIND(hBuffer, YBuffer);
  // The source range is judged first, then the destination pointer, then its capacity, which
  // decides the error reported when several arguments are wrong.
  Y_CHECK(CheckRange(offset, size, BufferOfUnchecked(hBuffer)->size, u"offset plus size is greater than hBuffer size"));
  if (size != 0) Y_CHECK_ARG_NULL_AS(pDstBuffer, pDstBlock);
  if (dstBufferSize < size) return ycore::ReportInvalidArgument(u"dstBufferSize is less than size", nullptr);
  return YMemoryCopy(pDstBuffer, At(hBuffer, offset), size);
}

extern "C" YResult YBufferCopyFromMemory(HYObject hBuffer, const void* pSrcBuffer, YSizeType srcBufferSize,
                                         YSizeType offset) noexcept {
  Y_CHECK_ARG_NULL(hBuffer);
  Y_CHECK_KIND(hBuffer, YBuffer);
  // Here the buffer is the destination, so the range is measured against its size; a buffer never
  // grows to take more bytes.
  Y_CHECK(CheckRange(offset, srcBufferSize, BufferOfUnchecked(hBuffer)->size,
                     u"offset plus srcBufferSize is greater than hBuffer size"));
  return YMemoryCopy(At(hBuffer, offset), pSrcBuffer, srcBufferSize);
}

// The caller becomes the owner of the new block, which comes from YMemoryAllocate and so is given
// back with YMemoryFree.
extern "C" YResult YBufferCopyToNewMemory(HYObject hBuffer, YSizeType* pBufferSize, void** ppBuffer) noexcept {
  Y_CHECK_ARG_NULL(hBuffer);
  Y_CHECK_KIND(hBuffer, YBuffer);
  Y_CHECK_ARG_NULL(ppBuffer);
  *ppBuffer = nullptr;
  Y_CHECK_ARG_NULL(pBufferSize);
  *pBufferSize = 0;
  YSizeType size = BufferOfUnchecked(hBuffer)->size;
  void* pBlock = nullptr;
  Y_CHECK(YMemoryAllocate(size, &pBlock));
  // The out-parameters are filled only after the copy succeeds; until then they hold NULL and 0,
  // so a failure never exposes the block freed below.
  YResult result = YMemoryCopy(pBlock, BufferOfUnchecked(hBuffer)->ptr, size);
  if (Y_FAILED(result)) {
    YMemoryFree(pBlock);
    return result;
  }
  *ppBuffer = pBlock;
  *pBufferSize = size;
  return Y_OK;
}
