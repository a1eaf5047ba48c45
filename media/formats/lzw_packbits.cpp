// The TIFF LZW (with the early change of code width) and PackBits decoders.
// Both are tolerant: malformed or short input ends the decoding without an
// error and leaves the rest of the destination as it was.
#include "media/formats/formats_private.h"

#include <cstring>

namespace {

constexpr YUInt32 kClear = 256;
constexpr YUInt32 kEndOfInformation = 257;
constexpr YUInt32 kFirstCode = 258;
constexpr YUInt32 kTableSize = 4096;
constexpr YUInt16 kNoPrefix = 257;  // marks a single-byte string

struct LzwEntry {
  YUInt32 length;
  YUInt16 prefix;
  YUInt8 last;
  YUInt8 first;  // the first byte of the string, kept to add entries without walking the chain
};

YUInt32 WidthAfter(YUInt32 entry) { return entry < 510 ? 9 : entry < 1022 ? 10 : entry < 2046 ? 11 : 12; }

YResult BufferBytes(HYObject hBuffer, YUInt8** ppBytes, YSizeType* pSize) {
  void* p = nullptr;
  Y_CHECK(YBufferGetPtr(hBuffer, &p));
  Y_CHECK(YBufferGetSize(hBuffer, pSize));
  *ppBytes = static_cast<YUInt8*>(p);
  return Y_OK;
}

}  // namespace

extern "C" YResult YLzwDecode(HYObject hSrcBuffer, HYObject hDstBuffer) noexcept {
  YUInt8* pSrc = nullptr;
  YUInt8* pDst = nullptr;
  YSizeType srcSize = 0, dstSize = 0;
  Y_CHECK(BufferBytes(hSrcBuffer, &pSrc, &srcSize));
  Y_CHECK(BufferBytes(hDstBuffer, &pDst, &dstSize));
  void* pBlock = nullptr;
  Y_CHECK(YMemoryAllocate(sizeof(LzwEntry) * kTableSize, &pBlock));
  LzwEntry* table = static_cast<LzwEntry*>(pBlock);
  for (YUInt32 i = 0; i < 256; ++i) table[i] = {1, kNoPrefix, static_cast<YUInt8>(i), static_cast<YUInt8>(i)};
  YUInt32 width = 9, next = kFirstCode, previous = kClear;
  YSizeType written = 0;
  YUInt64 bitPosition = 0;
  const YUInt64 totalBits = static_cast<YUInt64>(srcSize) * 8;
  // The bits are kept in a 64-bit window refilled a byte at a time.
  YUInt64 window = 0;
  YUInt32 windowBits = 0;
  YSizeType srcIndex = 0;
  auto writeString = [&](YUInt32 code) -> bool {
    const YUInt32 length = table[code].length;
    if (length > dstSize - written) return false;
    YUInt8* p = pDst + written + length;
    for (YUInt32 c = code;; c = table[c].prefix) {
      *--p = table[c].last;
      if (table[c].prefix == kNoPrefix) break;
    }
    written += length;
    return true;
  };
  while (bitPosition + width <= totalBits) {
    while (windowBits < width) {
      window = (window << 8) | pSrc[srcIndex++];
      windowBits += 8;
    }
    const YUInt32 code = static_cast<YUInt32>(window >> (windowBits - width)) & ((1u << width) - 1);
    windowBits -= width;
    bitPosition += width;
    if (code == kEndOfInformation) break;
    if (code == kClear) {
      width = 9;
      next = kFirstCode;
      previous = kClear;
      continue;
    }
    if (code < next) {
      if (!writeString(code)) break;
      if (written == dstSize) break;
      if (previous != kClear) {
        if (next >= kTableSize) break;  // the table is full: no entry beyond the last
        table[next] = {table[previous].length + 1, static_cast<YUInt16>(previous), table[code].first,
                       table[previous].first};
        width = WidthAfter(next);
        ++next;
      }
      previous = code;
    } else if (code == next) {
      if (previous == kClear || next >= kTableSize) break;
      table[next] = {table[previous].length + 1, static_cast<YUInt16>(previous), table[previous].first,
                     table[previous].first};
      width = WidthAfter(next);
      ++next;
      if (!writeString(code)) break;
      if (written == dstSize) break;
      previous = code;
    } else {
      break;
    }
  }
  YMemoryFree(table);
  return Y_OK;
}

extern "C" YResult YPackBitsDecode(HYObject hSrcBuffer, HYObject hDstBuffer) noexcept {
  YUInt8* pSrc = nullptr;
  YUInt8* pDst = nullptr;
  YSizeType srcSize = 0, dstSize = 0;
  Y_CHECK(BufferBytes(hSrcBuffer, &pSrc, &srcSize));
  Y_CHECK(BufferBytes(hDstBuffer, &pDst, &dstSize));
  YSizeType in = 0, out = 0;
  while (in < srcSize) {
    const YInt32 n = static_cast<YInt8>(pSrc[in++]);
    if (n == -128) continue;
    if (n >= 0) {
      const YSizeType count = static_cast<YSizeType>(n) + 1;
      if (count > srcSize - in || count > dstSize - out) break;
      std::memcpy(pDst + out, pSrc + in, count);
      in += count;
      out += count;
    } else {
      const YSizeType count = static_cast<YSizeType>(1 - n);
      if (in >= srcSize || count > dstSize - out) break;
      std::memset(pDst + out, pSrc[in++], count);
      out += count;
    }
  }
  return Y_OK;
}
