// Row-pointer work images: allocation of byte and 32-bit rows (one block per
// row beside a zero-filled row array), freeing, and the copy, fill and
// invert operations the extraction stages run on them; and the stages' work
// images, whose rows are one block.
#include "biometrics/extraction/extraction_private.h"

namespace {

// The row array, then each row; on failure everything allocated so far is
// freed and *pRows is NULL.
template <typename Element>
YResult AllocateRows(YInt32 width, YInt32 height, bool zeroed, Element*** pRows) noexcept {
  *pRows = nullptr;
  void* pArray = nullptr;
  Y_CHECK(YMemoryAllocateZeroedArray(sizeof(Element*), height, &pArray));
  Element** rows = static_cast<Element**>(pArray);
  for (YInt32 y = 0; y < height; y++) {
    void* pRow = nullptr;
    YResult result = zeroed ? YMemoryAllocateZeroedArray(sizeof(Element), width, &pRow)
                    : YMemoryAllocateArray(sizeof(Element), width, &pRow);
    if (Y_FAILED(result)) {
      for (YInt32 k = 0; k < y; k++) YMemoryFree(rows[k]);
      YMemoryFree(rows);
      return result;
    }
    rows[y] = static_cast<Element*>(pRow);
  }
  *pRows = rows;
  return Y_OK;
}

template <typename Element>
void FreeRows(Element** rows, YInt32 height) noexcept {
  if (rows == nullptr) return;
  for (YInt32 y = 0; y < height; y++) YMemoryFree(rows[y]);
  YMemoryFree(rows);
}

}  // namespace

YResult YFExtractAllocRows(YInt32 width, YInt32 height, YUInt8*** pRows) noexcept {
  return AllocateRows(width, height, false, pRows);
}

YResult YFExtractAllocZeroRows(YInt32 width, YInt32 height, YUInt8*** pRows) noexcept {
  return AllocateRows(width, height, true, pRows);
}

YResult YFExtractAllocIntRows(YInt32 width, YInt32 height, YInt32*** pRows) noexcept {
  return AllocateRows(width, height, false, pRows);
}

void YFExtractFreeRows(YUInt8** rows, YInt32 height) noexcept { FreeRows(rows, height); }

void YFExtractFreeRows(YInt32** rows, YInt32 height) noexcept { FreeRows(rows, height); }

YResult YFExtractCopyRows(YUInt8** dst, YUInt8* const* src, YInt32 width, YInt32 height) noexcept {
  if (dst == nullptr || src == nullptr) return Y_REPORT_CODE(Y_E_ARGUMENT_NULL);
  for (YInt32 y = 0; y < height; y++) Y_CHECK(YMemoryCopyArray(1, dst[y], src[y], width));
  return Y_OK;
}

YResult YFExtractFillRows(YUInt8** rows, YUInt8 value, YInt32 width, YInt32 height) noexcept {
  if (rows == nullptr) return Y_REPORT_CODE(Y_E_ARGUMENT_NULL);
  for (YInt32 y = 0; y < height; y++) Y_CHECK(YMemoryFillRowUInt8(rows[y], value, static_cast<YSizeType>(width)));
  return Y_OK;
}

YResult YFExtractInvertRows(YUInt8* const* src, YUInt8** dst, YInt32 width, YInt32 height) noexcept {
  if (src == nullptr || dst == nullptr) return Y_REPORT_CODE(Y_E_ARGUMENT_NULL);
  for (YInt32 y = 0; y < height; y++) {
    const YUInt8* pSrc = src[y];
    YUInt8* pDst = dst[y];
    for (YInt32 x = 0; x < width; x++) pDst[x] = static_cast<YUInt8>(255 - pSrc[x]);
  }
  return Y_OK;
}

template <typename Element>
YResult YFExtractWorkImageOf<Element>::Allocate(YInt32 width, YInt32 height, bool zeroed) noexcept {
  Free();
  if (width <= 0 || height <= 0) {
    Element** rows = nullptr;
    YResult result = Y_OK;
    if constexpr (std::is_same_v<Element, YInt32>) {
      result = YFExtractAllocIntRows(width, height, &rows);
    } else {
      result = zeroed ? YFExtractAllocZeroRows(width, height, &rows) : YFExtractAllocRows(width, height, &rows);
    }
    if (Y_SUCCEEDED(result)) rows_ = rows, width_ = width, height_ = height;
    return result;
  }
  // The rows at a stride rounded up to 16 bytes, then the row pointers.
  const YUInt64 stride = (static_cast<YUInt64>(width) * sizeof(Element) + 15) & ~YUInt64{15};
  const YUInt64 pixels = stride * static_cast<YUInt64>(height);
  const YUInt64 size = pixels + sizeof(Element*) * static_cast<YUInt64>(height);
  if (size > Y_SIZE_TYPE_MAX) return ycore::ReportOverflow();
  void* pBlock = nullptr;
  Y_CHECK(YMemoryAllocate(static_cast<YSizeType>(size), &pBlock));
  YUInt8* first = static_cast<YUInt8*>(pBlock);
  if (zeroed) std::memset(first, 0, static_cast<YSizeType>(pixels));
  Element** rows = reinterpret_cast<Element**>(first + pixels);
  for (YInt32 y = 0; y < height; y++) rows[y] = reinterpret_cast<Element*>(first + stride * static_cast<YUInt64>(y));
  rows_ = rows, width_ = width, height_ = height, block_ = pBlock;
  return Y_OK;
}

template <typename Element>
void YFExtractWorkImageOf<Element>::Free() noexcept {
  if (block_ != nullptr) {
    YMemoryFree(block_);
  } else {
    YFExtractFreeRows(rows_, height_);
  }
  rows_ = nullptr, width_ = 0, height_ = 0, block_ = nullptr;
}

template class YFExtractWorkImageOf<YUInt8>;
template class YFExtractWorkImageOf<YInt32>;
