// Row-pointer work images: allocation of byte and 32-bit rows (one block per
// row beside a zero-filled row array), freeing, and the copy, fill and
// invert operations the extraction stages run on them; and the stages' work
// images, whose rows are one block.
#include "biometrics/extraction/extraction_private.h"
#include "biometrics/extraction/preparation_private.h"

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

bool YFExtractRowsAreOneBlock(const YUInt8* const* rows, YInt32 width, YInt32 height) noexcept {
  if (width <= 0 || height <= 0 || rows[0] == nullptr) return false;
  // Rows apart by another step are told at once; then every row against
  // where it would be, without a branch a row.
  if (height > 1 && reinterpret_cast<std::uintptr_t>(rows[1]) - reinterpret_cast<std::uintptr_t>(rows[0]) !=
                        static_cast<std::uintptr_t>(width)) {
    return false;
  }
  std::uintptr_t at = reinterpret_cast<std::uintptr_t>(rows[0]), differ = 0;
  for (YInt32 y = 0; y < height; y++, at += static_cast<std::uintptr_t>(width)) {
    differ |= reinterpret_cast<std::uintptr_t>(rows[y]) ^ at;
  }
  return differ == 0;
}

void YFExtractCopyBlock(void* dst, const void* src, YUInt64 size) noexcept {
  if (dst == src) return;
  constexpr YUInt64 kPiece = 2048;
  auto* d = static_cast<YUInt8*>(dst);
  const auto* s = static_cast<const YUInt8*>(src);
  for (YUInt64 done = 0; done < size; done += kPiece) {
    std::memmove(d + done, s + done, static_cast<size_t>(std::min(kPiece, size - done)));
  }
}

namespace {

// The inversion's kernel (NULL: none): the leading part of a row of bytes
// onto itself or apart from it, returning where the scalar loop goes on.
struct RowKernels {
  YInt64 (*invert)(const YUInt8* src, YUInt8* dst, YInt64 n) noexcept;
};
constexpr YFExtractKernelRow<RowKernels> kRowKernelRows[] = {
    {YFExtractKernelForm::kScalar, {}},
    YFE_KERNEL_ROW_SSE2({YFExtractInvertBytesSse2})
    YFE_KERNEL_ROW_AVX2({YFExtractInvertBytesAvx2})};

// Whether the images dst and src of width x height bytes are each one block
// and those blocks are one or apart: then the rows' work is one row's of
// width x height bytes, done in the order of the rows.
bool RowsAsOneBlock(YUInt8* const* dst, YUInt8* const* src, YInt32 width, YInt32 height) noexcept {
  return YFExtractRowsAreOneBlock(dst, width, height) && YFExtractRowsAreOneBlock(src, width, height) &&
         YFExtractBlocksSameOrApart(dst[0], src[0], static_cast<YUInt64>(width) * static_cast<YUInt64>(height));
}

}  // namespace

YResult YFExtractCopyRows(YUInt8** dst, YUInt8* const* src, YInt32 width, YInt32 height) noexcept {
  if (dst == nullptr || src == nullptr) return Y_REPORT_CODE(Y_E_ARGUMENT_NULL);
  if (RowsAsOneBlock(dst, src, width, height)) {
    YFExtractCopyBlock(dst[0], src[0], static_cast<YUInt64>(width) * static_cast<YUInt64>(height));
    return Y_OK;
  }
  for (YInt32 y = 0; y < height; y++) {
    // The memory services' checks only where they may refuse the copy
    // (which moves as they do).
    if (width > 0 && dst[y] != nullptr && src[y] != nullptr) {
      std::memmove(dst[y], src[y], static_cast<size_t>(width));
    } else {
      Y_CHECK(YMemoryCopyArray(1, dst[y], src[y], width));
    }
  }
  return Y_OK;
}

YResult YFExtractFillRows(YUInt8** rows, YUInt8 value, YInt32 width, YInt32 height) noexcept {
  if (rows == nullptr) return Y_REPORT_CODE(Y_E_ARGUMENT_NULL);
  for (YInt32 y = 0; y < height; y++) Y_CHECK(YMemoryFillRowUInt8(rows[y], value, static_cast<YSizeType>(width)));
  return Y_OK;
}

YResult YFExtractInvertRows(YUInt8* const* src, YUInt8** dst, YInt32 width, YInt32 height) noexcept {
  if (src == nullptr || dst == nullptr) return Y_REPORT_CODE(Y_E_ARGUMENT_NULL);
  YInt64 (*const vector)(const YUInt8*, YUInt8*, YInt64) noexcept = YFExtractChooseKernelForm(kRowKernelRows).invert;
  auto invert = [&](const YUInt8* pSrc, YUInt8* pDst, YInt64 n) {
    YInt64 x = vector != nullptr && YFExtractBlocksSameOrApart(pSrc, pDst, static_cast<YUInt64>(n)) ? vector(pSrc, pDst, n) : 0;
    for (; x < n; x++) pDst[x] = static_cast<YUInt8>(255 - pSrc[x]);
  };
  if (RowsAsOneBlock(dst, src, width, height)) {
    invert(src[0], dst[0], static_cast<YInt64>(width) * height);
    return Y_OK;
  }
  for (YInt32 y = 0; y < height; y++) invert(src[y], dst[y], width);
  return Y_OK;
}

namespace {

// A work image's rows are a multiple of 16 bytes apart; its row pointers
// follow them in the same allocation.
template <typename Element>
YUInt64 RowStride(YInt32 width) noexcept {
  return (static_cast<YUInt64>(width) * sizeof(Element) + 15) & ~YUInt64{15};
}

template <typename Element>
YUInt64 BlockSize(YInt32 width, YInt32 height) noexcept {
  return (RowStride<Element>(width) + sizeof(Element*)) * static_cast<YUInt64>(height);
}

}  // namespace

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
  const YUInt64 size = BlockSize<Element>(width, height);
  if (size > Y_SIZE_TYPE_MAX) return ycore::ReportOverflow();
  void* pBlock = nullptr;
  Y_CHECK(YMemoryAllocate(static_cast<YSizeType>(size), &pBlock));
  LayOut(width, height, pBlock, size);
  if (zeroed) std::memset(pBlock, 0, static_cast<YSizeType>(RowStride<Element>(width) * static_cast<YUInt64>(height)));
  return Y_OK;
}

template <typename Element>
void YFExtractWorkImageOf<Element>::LayOut(YInt32 width, YInt32 height, void* pBlock, YUInt64 size) noexcept {
  const YUInt64 stride = RowStride<Element>(width);
  YUInt8* first = static_cast<YUInt8*>(pBlock);
  Element** rows = reinterpret_cast<Element**>(first + stride * static_cast<YUInt64>(height));
  for (YInt32 y = 0; y < height; y++) rows[y] = reinterpret_cast<Element*>(first + stride * static_cast<YUInt64>(y));
  rows_ = rows, width_ = width, height_ = height, block_ = pBlock, blockSize_ = size;
}

template <typename Element>
YResult YFExtractWorkImageOf<Element>::Reshape(YInt32 width, YInt32 height) noexcept {
  if (block_ == nullptr || width <= 0 || height <= 0 || BlockSize<Element>(width, height) > blockSize_) {
    return Allocate(width, height);
  }
  LayOut(width, height, block_, blockSize_);
  return Y_OK;
}

template <typename Element>
void YFExtractWorkImageOf<Element>::Free() noexcept {
  if (block_ != nullptr) {
    YMemoryFree(block_);
  } else {
    YFExtractFreeRows(rows_, height_);
  }
  rows_ = nullptr, width_ = 0, height_ = 0, block_ = nullptr, blockSize_ = 0;
}

template class YFExtractWorkImageOf<YUInt8>;
template class YFExtractWorkImageOf<YInt32>;

YResult YFExtractWorkImageSet::Take(YInt32 width, YInt32 height, YFExtractWorkImage* pImage) noexcept {
  pImage->Free();
  YInt32 best = -1;
  if (width > 0 && height > 0) {
    const YUInt64 size = BlockSize<YUInt8>(width, height);
    for (YInt32 i = 0; i < count_; i++) {
      const YUInt64 held = kept_[i].blockSize_;
      if (held >= size && (best < 0 || held > kept_[best].blockSize_)) best = i;
    }
  }
  if (best < 0) return pImage->Allocate(width, height);
  *pImage = std::move(kept_[best]);
  kept_[best] = std::move(kept_[--count_]);
  return pImage->Reshape(width, height);
}

void YFExtractWorkImageSet::Give(YFExtractWorkImage* pImage) noexcept {
  if (pImage->block_ == nullptr || count_ == kCapacity) {
    pImage->Free();
    return;
  }
  kept_[count_++] = std::move(*pImage);
}

void YFExtractWorkImageSet::Clear() noexcept {
  for (YInt32 i = 0; i < count_; i++) kept_[i].Free();
  count_ = 0;
}
