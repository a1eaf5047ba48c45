// Memory: the allocation interface of the whole library, a thin layer over the
// C runtime heap with argument checks, element-count forms with overflow
// checks, aligned blocks with a 16-byte header, row copy and dispose, and
// freeing by memory type.
#include "core/runtime/runtime_private.h"
#include "platform/platform.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Test-only failure injection: counts down on every heap request.
std::atomic<YInt32> gFailCountdown{0};

bool InjectFailure() {
  YInt32 n = gFailCountdown.load(std::memory_order_relaxed);
  if (n <= 0) return false;
  if (ycore::ErrorRecording()) return false;  // the error machinery's own allocations do not count
  while (n > 0) {
    if (gFailCountdown.compare_exchange_weak(n, n - 1, std::memory_order_relaxed)) return n == 1;
  }
  return false;
}

// Test-only ceiling on single requests, and the requests it refused.
std::atomic<YSizeType> gRequestCap{0};
std::atomic<YInt64> gRequestsOverCap{0};

bool OverCap(YSizeType size) {
  const YSizeType cap = gRequestCap.load(std::memory_order_relaxed);
  if (cap == 0 || size <= cap) return false;
  gRequestsOverCap.fetch_add(1, std::memory_order_relaxed);
  return true;
}

void* HeapAllocate(YSizeType size) { return OverCap(size) || InjectFailure() ? nullptr : std::malloc(size); }
void* HeapAllocateZeroed(YSizeType size) { return OverCap(size) || InjectFailure() ? nullptr : std::calloc(1, size); }
void* HeapReallocate(void* p, YSizeType size) {
  if (size == 0) {
    std::free(p);
    return nullptr;
  }
  return OverCap(size) || InjectFailure() ? nullptr : std::realloc(p, size);
}

}  // namespace

namespace ycore {
void MemorySetFailCountdown(YInt32 countdown) noexcept { gFailCountdown.store(countdown < 0 ? 0 : countdown); }
void MemorySetRequestCap(YSizeType cap) noexcept {
  gRequestsOverCap.store(0);
  gRequestCap.store(cap);
}
YInt64 MemoryRequestsOverCap() noexcept { return gRequestsOverCap.load(); }
}  // namespace ycore

extern "C" YResult YMemoryAllocate(YSizeType size, void** ppBlock) noexcept {
  Y_CHECK_ARG_NULL(ppBlock);
  *ppBlock = HeapAllocate(size);
  if (*ppBlock == nullptr && size > 0) return Y_REPORT_CODE(Y_E_OUT_OF_MEMORY);
  return Y_OK;
}

extern "C" YResult YMemoryAllocateZeroed(YSizeType size, void** ppBlock) noexcept {
  Y_CHECK_ARG_NULL(ppBlock);
  *ppBlock = HeapAllocateZeroed(size);
  if (*ppBlock == nullptr && size > 0) return Y_REPORT_CODE(Y_E_OUT_OF_MEMORY);
  return Y_OK;
}

extern "C" YResult YMemoryReallocate(void** ppBlock, YSizeType size) noexcept {
  Y_CHECK_ARG_NULL(ppBlock);
  void* p = HeapReallocate(*ppBlock, size);
  if (p == nullptr && size > 0) return Y_REPORT_CODE(Y_E_OUT_OF_MEMORY);
  *ppBlock = p;
  return Y_OK;
}

extern "C" void YMemoryFree(void* pBlock) noexcept { std::free(pBlock); }

extern "C" YResult YMemoryCopy(void* pDstBlock, const void* pSrcBlock, YSizeType size) noexcept {
  if (size == 0) return Y_OK;
  Y_CHECK_ARG_NULL(pDstBlock);
  Y_CHECK_ARG_NULL(pSrcBlock);
  std::memmove(pDstBlock, pSrcBlock, size);
  return Y_OK;
}

extern "C" YResult YMemoryMove(void* pDstBlock, const void* pSrcBlock, YSizeType size) noexcept {
  if (size == 0) return Y_OK;
  Y_CHECK_ARG_NULL(pDstBlock);
  Y_CHECK_ARG_NULL(pSrcBlock);
  std::memmove(pDstBlock, pSrcBlock, size);
  return Y_OK;
}

extern "C" YResult YMemoryFill(void* pBlock, YInt32 value, YSizeType size) noexcept {
  if (size == 0) return Y_OK;
  Y_CHECK_ARG_NULL(pBlock);
  std::memset(pBlock, value & 0xFF, size);
  return Y_OK;
}

extern "C" YResult YMemoryCompare(const void* pBlock1, const void* pBlock2, YSizeType size, YInt32* pResult) noexcept {
  Y_CHECK_ARG_NULL(pResult);
  if (size == 0) {
    *pResult = 0;
    return Y_OK;
  }
  Y_CHECK_ARG_NULL(pBlock1);
  Y_CHECK_ARG_NULL(pBlock2);
  *pResult = std::memcmp(pBlock1, pBlock2, size);
  return Y_OK;
}

// ---- Array forms -------------------------------------------------------------

namespace {

// The checks shared by the array forms: a non-zero element size, a length of
// zero or more and a byte count that fits a YSizeType.
YResult CheckArray(YSizeType elementSize, YInt32 length, YSizeType* pByteCount) noexcept {
  if (elementSize == 0) return ycore::ReportOutOfRange(u"elementSize is zero", u"elementSize");
  if (length < 0) return ycore::ReportOutOfRange(u"length is less than zero", u"length");
  if (Y_SIZE_TYPE_MAX / elementSize < static_cast<YSizeType>(length)) return ycore::ReportOverflow();
  *pByteCount = elementSize * static_cast<YSizeType>(length);
  return Y_OK;
}

}  // namespace

extern "C" YResult YMemoryAllocateArray(YSizeType elementSize, YInt32 length, void** ppBlock) noexcept {
  YSizeType size = 0;
  Y_CHECK(CheckArray(elementSize, length, &size));
  return YMemoryAllocate(size, ppBlock);
}

extern "C" YResult YMemoryAllocateZeroedArray(YSizeType elementSize, YInt32 length, void** ppBlock) noexcept {
  YSizeType size = 0;
  Y_CHECK(CheckArray(elementSize, length, &size));
  return YMemoryAllocateZeroed(size, ppBlock);
}

extern "C" YResult YMemoryReallocateArray(YSizeType elementSize, void** ppBlock, YInt32 length) noexcept {
  YSizeType size = 0;
  Y_CHECK(CheckArray(elementSize, length, &size));
  return YMemoryReallocate(ppBlock, size);
}

extern "C" YResult YMemoryCopyArray(YSizeType elementSize, void* pDstBlock, const void* pSrcBlock,
                                    YInt32 length) noexcept {
  YSizeType size = 0;
  Y_CHECK(CheckArray(elementSize, length, &size));
  return YMemoryCopy(pDstBlock, pSrcBlock, size);
}

extern "C" YResult YMemoryMoveArray(YSizeType elementSize, void* pDstBlock, const void* pSrcBlock,
                                    YInt32 length) noexcept {
  YSizeType size = 0;
  Y_CHECK(CheckArray(elementSize, length, &size));
  return YMemoryMove(pDstBlock, pSrcBlock, size);
}

extern "C" YResult YMemoryClearArray(YSizeType elementSize, void* pBlock, YInt32 length) noexcept {
  YSizeType size = 0;
  Y_CHECK(CheckArray(elementSize, length, &size));
  if (size == 0) return Y_OK;
  Y_CHECK_ARG_NULL(pBlock);
  std::memset(pBlock, 0, size);
  return Y_OK;
}

// ---- Aligned blocks ------------------------------------------------------------
//
// An aligned block lies inside a larger heap allocation (the origin).  With H
// the block's address rounded down to a multiple of 8, the word at H - 8 holds
// the origin and the word at H - 16 the requested size.  The block is placed
// so that block + offset is a multiple of the effective alignment A (at least
// 8); the allocation holds size + pad + (A - 1) + 16 bytes, pad = (-offset)
// mod 8 being the distance from H up to the block.

namespace {

constexpr YSizeType kAlignedHeaderSize = 16;

uintptr_t AlignedHeader(const void* pBlock) noexcept {
  return reinterpret_cast<uintptr_t>(pBlock) & ~static_cast<uintptr_t>(7);
}

YResult AllocateAligned(YSizeType size, YSizeType alignment, YSizeType offset, void** ppBlock, bool zeroed) noexcept {
  Y_CHECK_ARG_NULL(ppBlock);
  *ppBlock = nullptr;
  if ((alignment & (alignment - 1)) != 0)
    return Y_REPORT(Y_E_INVALID_ARGUMENT, u"alignment must be power of 2", nullptr);
  if (offset > size) return Y_REPORT_INVALID_ARG(offset);
  const YSizeType a = alignment > 8 ? alignment : 8;
  const YSizeType pad = (0 - offset) & 7;
  // A is at most half the YSizeType range, so the overhead itself never wraps.
  const YSizeType overhead = pad + (a - 1) + kAlignedHeaderSize;
  if (size > Y_SIZE_TYPE_MAX - overhead) return ycore::ReportOverflow();
  void* origin = zeroed ? HeapAllocateZeroed(size + overhead) : HeapAllocate(size + overhead);
  if (origin == nullptr) return Y_REPORT_CODE(Y_E_OUT_OF_MEMORY);
  const uintptr_t start = reinterpret_cast<uintptr_t>(origin);
  const uintptr_t aligned = (start + pad + (a - 1) + offset + kAlignedHeaderSize) & ~static_cast<uintptr_t>(a - 1);
  const uintptr_t block = aligned - offset;
  const uintptr_t header = block - pad;
  const YUInt64 sizeWord = size;
  std::memcpy(reinterpret_cast<void*>(header - 8), &origin, sizeof(origin));
  std::memcpy(reinterpret_cast<void*>(header - 16), &sizeWord, sizeof(sizeWord));
  *ppBlock = reinterpret_cast<void*>(block);
  return Y_OK;
}

// The checks of the aligned array forms: those of the array forms, then an
// element offset of zero or more whose byte count fits a YSizeType.
YResult CheckAlignedArray(YSizeType elementSize, YInt32 length, YInt32 offset, YSizeType* pSize,
                          YSizeType* pByteOffset) noexcept {
  Y_CHECK(CheckArray(elementSize, length, pSize));
  if (offset < 0) return ycore::ReportOutOfRange(u"offset is less than zero", u"offset");
  if (Y_SIZE_TYPE_MAX / elementSize < static_cast<YSizeType>(offset)) return ycore::ReportOverflow();
  *pByteOffset = elementSize * static_cast<YSizeType>(offset);
  return Y_OK;
}

}  // namespace

extern "C" YResult YMemoryAllocateAligned(YSizeType size, YSizeType alignment, YSizeType offset,
                                          void** ppBlock) noexcept {
  return AllocateAligned(size, alignment, offset, ppBlock, false);
}

extern "C" YResult YMemoryAllocateAlignedZeroed(YSizeType size, YSizeType alignment, YSizeType offset,
                                                void** ppBlock) noexcept {
  return AllocateAligned(size, alignment, offset, ppBlock, true);
}

// The old block is released only once the new one holds its contents, so a
// failed allocation leaves the caller with the old block, still valid.
extern "C" YResult YMemoryReallocateAligned(void** ppBlock, YSizeType size, YSizeType alignment,
                                            YSizeType offset) noexcept {
  Y_CHECK_ARG_NULL(ppBlock);
  void* oldBlock = *ppBlock;
  if (size == 0) {
    *ppBlock = nullptr;
    YMemoryFreeAligned(oldBlock);
    return Y_OK;
  }
  void* newBlock = nullptr;
  Y_CHECK(AllocateAligned(size, alignment, offset, &newBlock, false));
  if (oldBlock != nullptr) {
    const YSizeType oldSize = YMemoryAlignedGetSize(oldBlock);
    std::memcpy(newBlock, oldBlock, oldSize < size ? oldSize : size);
    YMemoryFreeAligned(oldBlock);
  }
  *ppBlock = newBlock;
  return Y_OK;
}

extern "C" YResult YMemoryAllocateAlignedArray(YSizeType elementSize, YInt32 length, YSizeType alignment,
                                               YInt32 offset, void** ppBlock) noexcept {
  YSizeType size = 0;
  YSizeType byteOffset = 0;
  Y_CHECK(CheckAlignedArray(elementSize, length, offset, &size, &byteOffset));
  return AllocateAligned(size, alignment, byteOffset, ppBlock, false);
}

extern "C" YResult YMemoryAllocateAlignedZeroedArray(YSizeType elementSize, YInt32 length, YSizeType alignment,
                                                     YInt32 offset, void** ppBlock) noexcept {
  YSizeType size = 0;
  YSizeType byteOffset = 0;
  Y_CHECK(CheckAlignedArray(elementSize, length, offset, &size, &byteOffset));
  return AllocateAligned(size, alignment, byteOffset, ppBlock, true);
}

extern "C" YResult YMemoryReallocateAlignedArray(YSizeType elementSize, void** ppBlock, YInt32 length,
                                                 YSizeType alignment, YInt32 offset) noexcept {
  YSizeType size = 0;
  YSizeType byteOffset = 0;
  Y_CHECK(CheckAlignedArray(elementSize, length, offset, &size, &byteOffset));
  return YMemoryReallocateAligned(ppBlock, size, alignment, byteOffset);
}

extern "C" void YMemoryFreeAligned(void* pBlock) noexcept {
  if (pBlock == nullptr) return;
  std::free(YMemoryAlignedGetOrigin(pBlock));
}

// Both readers answer NULL and 0 for a NULL block instead of reading below
// address 0.
extern "C" void* YMemoryAlignedGetOrigin(void* pBlock) noexcept {
  if (pBlock == nullptr) return nullptr;
  void* origin = nullptr;
  std::memcpy(&origin, reinterpret_cast<const void*>(AlignedHeader(pBlock) - 8), sizeof(origin));
  return origin;
}

extern "C" YSizeType YMemoryAlignedGetSize(void* pBlock) noexcept {
  if (pBlock == nullptr) return 0;
  YUInt64 size = 0;
  std::memcpy(&size, reinterpret_cast<const void*>(AlignedHeader(pBlock) - 16), sizeof(size));
  return static_cast<YSizeType>(size);
}

// ---- Memory types ----------------------------------------------------------------

extern "C" void YMemoryFreeByType(void* pBlock, YMemoryType memoryType) noexcept {
  if (pBlock == nullptr) return;
  switch (memoryType) {
    case ymmtDefault: YMemoryFree(pBlock); break;
    case ymmtAligned: YMemoryFreeAligned(pBlock); break;
    case ymmtStandard: std::free(pBlock); break;
    case ymmtWin32Local: YPlatformLocalFree(pBlock); break;
    case ymmtWin32Global: YPlatformGlobalFree(pBlock); break;
    default: break;  // None, Custom and unknown values: not ours to free
  }
}

extern "C" YBoolean YMemoryTypeIsValid(YMemoryType value) noexcept {
  return (value >= ymmtNone && value <= ymmtWin32Global) || value == ymmtCustom ? Y_TRUE : Y_FALSE;
}

extern "C" YBoolean YMemoryTypeIsFreeable(YMemoryType value) noexcept {
  return value >= ymmtDefault && value <= ymmtWin32Global ? Y_TRUE : Y_FALSE;
}

// ---- Rows ----------------------------------------------------------------------

extern "C" YResult YMemoryDisposeRow(YSizeType elementSize, YDisposeValueProc pDisposeValue, void* pRow,
                                     YInt32 length) noexcept {
  if (length < 0) return ycore::ReportOutOfRange(u"length is less than zero", u"length");
  if (length > 0) Y_CHECK_ARG_NULL(pRow);
  Y_CHECK_ARG_NULL(pDisposeValue);
  YSizeType size = 0;
  Y_CHECK(CheckArray(elementSize, length, &size));
  auto* element = static_cast<YUInt8*>(pRow);
  for (YInt32 i = 0; i < length; ++i, element += elementSize) {
    Y_CHECK(pDisposeValue(element));
  }
  return Y_OK;
}

extern "C" YResult YMemoryDisposeAndFreeRow(YSizeType elementSize, YDisposeValueProc pDisposeValue, void* pRow,
                                            YInt32 length) noexcept {
  Y_CHECK(YMemoryDisposeRow(elementSize, pDisposeValue, pRow, length));
  YMemoryFree(pRow);
  return Y_OK;
}

// Copies srcLength elements into *ppDstRow (allocate false) or into a new block
// (allocate true) and returns srcLength.  A copy procedure copies element by
// element; without one the bytes are copied in one piece.
extern "C" YResult YMemoryCopyRowEx(YSizeType elementSize, YCopyValueProc pCopyValue, const void* pSrcRow,
                                    YInt32 srcLength, void** ppDstRow, YInt32 dstLength, YBoolean allocate) noexcept {
  if (srcLength < 0) return ycore::ReportOutOfRange(u"srcLength is less than zero", u"srcLength");
  if (srcLength > 0) Y_CHECK_ARG_NULL(pSrcRow);
  if (elementSize == 0) return ycore::ReportOutOfRange(u"elementSize is zero", u"elementSize");
  if (Y_SIZE_TYPE_MAX / elementSize < static_cast<YSizeType>(srcLength)) return ycore::ReportOverflow();
  if (dstLength < 0) return ycore::ReportOutOfRange(u"dstLength is less than zero", u"dstLength");
  Y_CHECK_ARG_NULL(ppDstRow);
  const YSizeType size = elementSize * static_cast<YSizeType>(srcLength);

  void* pDstRow = nullptr;
  if (allocate) {
    *ppDstRow = nullptr;
    pDstRow = HeapAllocate(size);
    if (pDstRow == nullptr) return size == 0 ? 0 : Y_REPORT_CODE(Y_E_OUT_OF_MEMORY);
  } else {
    pDstRow = *ppDstRow;
    if (pDstRow == nullptr) return srcLength;  // size query
    if (dstLength < srcLength) return Y_REPORT(Y_E_INVALID_ARGUMENT, u"dstLength is insufficient", u"dstLength");
  }

  YResult result = srcLength;
  if (pDstRow == pSrcRow) {
    // Copying a row onto itself is a no-op for plain bytes; element copies
    // would have to release the destination first, which here is the source.
    if (pCopyValue != nullptr) result = Y_REPORT(Y_E_NOT_SUPPORTED, u"Disposable row move is not supported", nullptr);
  } else if (pCopyValue != nullptr) {
    const auto* src = static_cast<const YUInt8*>(pSrcRow);
    auto* dst = static_cast<YUInt8*>(pDstRow);
    for (YInt32 i = 0; i < srcLength; ++i, src += elementSize, dst += elementSize) {
      YResult copied = pCopyValue(src, dst);
      if (Y_FAILED(copied)) {
        result = copied;
        break;
      }
    }
  } else if (size > 0) {
    std::memmove(pDstRow, pSrcRow, size);
  }

  if (allocate) {
    if (Y_FAILED(result)) {
      std::free(pDstRow);
    } else {
      *ppDstRow = pDstRow;
    }
  }
  return result;
}

extern "C" YResult YMemoryCopyRow(YSizeType elementSize, YCopyValueProc pCopyValue, const void* pSrcRow,
                                  YInt32 srcLength, void* pDstRow, YInt32 dstLength) noexcept {
  return YMemoryCopyRowEx(elementSize, pCopyValue, pSrcRow, srcLength, &pDstRow, dstLength, Y_FALSE);
}

extern "C" YResult YMemoryCopyRowToNew(YSizeType elementSize, YCopyValueProc pCopyValue, const void* pSrcRow,
                                       YInt32 srcLength, void** ppDstRow) noexcept {
  return YMemoryCopyRowEx(elementSize, pCopyValue, pSrcRow, srcLength, ppDstRow, 0, Y_TRUE);
}

// ---- Fill rows -------------------------------------------------------------------

namespace {

// Sets count elements of pRow to value; a count whose byte size would not fit
// a YSizeType is an overflow (never for 8-bit elements).
template <typename T>
YResult FillRow(T* pRow, T value, YSizeType count) noexcept {
  if constexpr (sizeof(T) > 1) {
    if (count > Y_SIZE_TYPE_MAX / sizeof(T)) return ycore::ReportOverflow();
  }
  if (count == 0) return Y_OK;
  Y_CHECK_ARG_NULL(pRow);
  if constexpr (sizeof(T) == 1) {
    std::memset(pRow, static_cast<unsigned char>(value), count);
  } else {
    std::fill_n(pRow, count, value);
  }
  return Y_OK;
}

}  // namespace

extern "C" YResult YMemoryFillRowUInt8(YUInt8* pRow, YUInt8 value, YSizeType count) noexcept {
  return FillRow(pRow, value, count);
}
extern "C" YResult YMemoryFillRowInt8(YInt8* pRow, YInt8 value, YSizeType count) noexcept {
  return FillRow(pRow, value, count);
}
extern "C" YResult YMemoryFillRowUInt16(YUInt16* pRow, YUInt16 value, YSizeType count) noexcept {
  return FillRow(pRow, value, count);
}
extern "C" YResult YMemoryFillRowInt16(YInt16* pRow, YInt16 value, YSizeType count) noexcept {
  return FillRow(pRow, value, count);
}
extern "C" YResult YMemoryFillRowUInt32(YUInt32* pRow, YUInt32 value, YSizeType count) noexcept {
  return FillRow(pRow, value, count);
}
extern "C" YResult YMemoryFillRowInt32(YInt32* pRow, YInt32 value, YSizeType count) noexcept {
  return FillRow(pRow, value, count);
}
extern "C" YResult YMemoryFillRowUInt64(YUInt64* pRow, YUInt64 value, YSizeType count) noexcept {
  return FillRow(pRow, value, count);
}
extern "C" YResult YMemoryFillRowInt64(YInt64* pRow, YInt64 value, YSizeType count) noexcept {
  return FillRow(pRow, value, count);
}
extern "C" YResult YMemoryFillRowSingle(YSingle* pRow, YSingle value, YSizeType count) noexcept {
  return FillRow(pRow, value, count);
}
extern "C" YResult YMemoryFillRowDouble(YDouble* pRow, YDouble value, YSizeType count) noexcept {
  return FillRow(pRow, value, count);
}
extern "C" YResult YMemoryFillRowBoolean(YBoolean* pRow, YBoolean value, YSizeType count) noexcept {
  return FillRow(pRow, value, count);
}
extern "C" YResult YMemoryFillRowSizeType(YSizeType* pRow, YSizeType value, YSizeType count) noexcept {
  return FillRow(pRow, value, count);
}
extern "C" YResult YMemoryFillRowSSizeType(YSSizeType* pRow, YSSizeType value, YSizeType count) noexcept {
  return FillRow(pRow, value, count);
}
extern "C" YResult YMemoryFillRowPointer(void** pRow, void* value, YSizeType count) noexcept {
  return FillRow(pRow, value, count);
}
extern "C" YResult YMemoryFillRowResult(YResult* pRow, YResult value, YSizeType count) noexcept {
  return FillRow(pRow, value, count);
}
extern "C" YResult YMemoryFillRowAChar(YAChar* pRow, YAChar value, YSizeType count) noexcept {
  return FillRow(pRow, value, count);
}
extern "C" YResult YMemoryFillRowWChar(YWChar* pRow, YWChar value, YSizeType count) noexcept {
  return FillRow(pRow, value, count);
}
