// Byte-order and bit-order helpers: reversing the bytes of single floats and
// of rows of 16-, 32- and 64-bit elements, inverting bytes, and reversing the
// bit order within bytes.  Destination and source may be the same row; every
// element is read whole before its destination is written.
#include "core/core.h"

#include "core/runtime/runtime_private.h"

#include <cstring>

namespace {

// Entry i is i with its 8 bits in reverse order.
constexpr YUInt8 MakeReversed(unsigned value) {
  unsigned result = 0;
  for (int bit = 0; bit < 8; ++bit) {
    if ((value & (1u << bit)) != 0) result |= 0x80u >> bit;
  }
  return static_cast<YUInt8>(result);
}

struct ReversedBitsTable {
  YUInt8 entries[256];
  constexpr ReversedBitsTable() : entries() {
    for (unsigned i = 0; i < 256; ++i) entries[i] = MakeReversed(i);
  }
};

constexpr ReversedBitsTable kReversedBits;
static_assert(sizeof(kReversedBits.entries) == 256, "one entry per byte value");
static_assert(kReversedBits.entries[1] == 0x80 && kReversedBits.entries[3] == 0xC0, "bit reversal table");

constexpr YUInt16 Swap16(YUInt16 value) { return static_cast<YUInt16>((value >> 8) | (value << 8)); }

constexpr YUInt32 Swap32(YUInt32 value) {
  return ((value & 0x000000FFu) << 24) | ((value & 0x0000FF00u) << 8) | ((value & 0x00FF0000u) >> 8) |
         ((value & 0xFF000000u) >> 24);
}

constexpr YUInt64 Swap64(YUInt64 value) {
  return (static_cast<YUInt64>(Swap32(static_cast<YUInt32>(value))) << 32) | Swap32(static_cast<YUInt32>(value >> 32));
}

// Checks of a row function: source, then destination, each only with a
// non-zero count.
YResult CheckRow(void* pDstRow, const void* pSrcRow, YSizeType count) {
  if (count != 0) Y_CHECK_ARG_NULL(pSrcRow);
  if (count != 0) Y_CHECK_ARG_NULL(pDstRow);
  return Y_OK;
}

YResult CheckBuffer(void* pDstBuffer, const void* pSrcBuffer, YSizeType size) {
  if (size != 0) Y_CHECK_ARG_NULL(pSrcBuffer);
  if (size != 0) Y_CHECK_ARG_NULL(pDstBuffer);
  return Y_OK;
}

// Elements are read and written through memcpy, so rows need no alignment.
template <typename T, T (*Swap)(T)>
YResult SwapRow(void* pDstRow, const void* pSrcRow, YSizeType count) {
  Y_CHECK(CheckRow(pDstRow, pSrcRow, count));
  auto* pDst = static_cast<YUInt8*>(pDstRow);
  const auto* pSrc = static_cast<const YUInt8*>(pSrcRow);
  for (YSizeType i = 0; i < count; ++i) {
    T value;
    std::memcpy(&value, pSrc + i * sizeof(T), sizeof(T));
    value = Swap(value);
    std::memcpy(pDst + i * sizeof(T), &value, sizeof(T));
  }
  return Y_OK;
}

YUInt16 Swap16Proc(YUInt16 value) { return Swap16(value); }
YUInt32 Swap32Proc(YUInt32 value) { return Swap32(value); }
YUInt64 Swap64Proc(YUInt64 value) { return Swap64(value); }

// A double as two 32-bit halves, each swapped, exchanged.
YUInt64 SwapDoubleHalves(YUInt64 value) {
  YUInt32 low = static_cast<YUInt32>(value);
  YUInt32 high = static_cast<YUInt32>(value >> 32);
  return (static_cast<YUInt64>(Swap32(low)) << 32) | Swap32(high);
}

}  // namespace

extern "C" {

YSingle YMemorySwapBytesSingle(YSingle value) noexcept {
  YUInt32 bits;
  std::memcpy(&bits, &value, sizeof(bits));
  bits = Swap32(bits);
  YSingle result;
  std::memcpy(&result, &bits, sizeof(result));
  return result;
}

YDouble YMemorySwapBytesDouble(YDouble value) noexcept {
  YUInt64 bits;
  std::memcpy(&bits, &value, sizeof(bits));
  bits = Swap64(bits);
  YDouble result;
  std::memcpy(&result, &bits, sizeof(result));
  return result;
}

YResult YMemorySwapRow16(void* pDstRow, const void* pSrcRow, YSizeType count) noexcept {
  return SwapRow<YUInt16, Swap16Proc>(pDstRow, pSrcRow, count);
}

YResult YMemorySwapRow32(void* pDstRow, const void* pSrcRow, YSizeType count) noexcept {
  return SwapRow<YUInt32, Swap32Proc>(pDstRow, pSrcRow, count);
}

YResult YMemorySwapRow64(void* pDstRow, const void* pSrcRow, YSizeType count) noexcept {
  return SwapRow<YUInt64, Swap64Proc>(pDstRow, pSrcRow, count);
}

YResult YMemorySwapRowSingle(void* pDstRow, const void* pSrcRow, YSizeType count) noexcept {
  return SwapRow<YUInt32, Swap32Proc>(pDstRow, pSrcRow, count);
}

YResult YMemorySwapRowDouble(void* pDstRow, const void* pSrcRow, YSizeType count) noexcept {
  return SwapRow<YUInt64, SwapDoubleHalves>(pDstRow, pSrcRow, count);
}

YResult YMemoryInvertBytes(void* pDstBuffer, const void* pSrcBuffer, YSizeType size) noexcept {
  Y_CHECK(CheckBuffer(pDstBuffer, pSrcBuffer, size));
  auto* pDst = static_cast<YUInt8*>(pDstBuffer);
  const auto* pSrc = static_cast<const YUInt8*>(pSrcBuffer);
  for (YSizeType i = 0; i < size; ++i) pDst[i] = static_cast<YUInt8>(~pSrc[i]);
  return Y_OK;
}

YUInt8 YMemoryReverseBitsByte(YUInt8 value) noexcept { return kReversedBits.entries[value]; }

YResult YMemoryReverseBits(void* pDstBuffer, const void* pSrcBuffer, YSizeType size) noexcept {
  Y_CHECK(CheckBuffer(pDstBuffer, pSrcBuffer, size));
  auto* pDst = static_cast<YUInt8*>(pDstBuffer);
  const auto* pSrc = static_cast<const YUInt8*>(pSrcBuffer);
  for (YSizeType i = 0; i < size; ++i) pDst[i] = kReversedBits.entries[pSrc[i]];
  return Y_OK;
}

}  // extern "C"
