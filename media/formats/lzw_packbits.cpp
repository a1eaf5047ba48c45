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

// A string of the table: its length and where one copy of it stands in the
// destination.  Every string is a string written before plus the byte that
// followed it in the output, so one copy of each lies in the bytes already
// decoded and a string is written with one copy from there.  The bytes 0-255
// stand for themselves.
struct LzwEntry {
  YSizeType length;
  YSizeType offset;
};

YUInt32 WidthAfter(YUInt32 entry) { return entry < 510 ? 9 : entry < 1022 ? 10 : entry < 2046 ? 11 : 12; }


}  // namespace

extern "C" YResult YLzwDecode(HYObject hSrcBuffer, HYObject hDstBuffer) noexcept {
  YUInt8 *pSrc = nullptr, *pDst = nullptr;
  YSizeType srcSize = 0, dstSize = 0;
  Y_CHECK(ymedia::CodecBuffers(hSrcBuffer, hDstBuffer, &pSrc, &srcSize, &pDst, &dstSize));
  void* pBlock = nullptr;
  Y_CHECK(YMemoryAllocate(sizeof(LzwEntry) * kTableSize, &pBlock));
  LzwEntry* table = static_cast<LzwEntry*>(pBlock);
  for (YUInt32 i = 0; i < 256; ++i) table[i] = {1, 0};
  YUInt32 width = 9, next = kFirstCode, previous = kClear;
  YSizeType written = 0, previousAt = 0;  // where the previous code's string was written
  const YUInt64 totalBits = static_cast<YUInt64>(srcSize) * 8;
  YUInt64 bitPosition = 0;
  // The bits are kept in a 64-bit window refilled a byte at a time.
  YUInt64 window = 0;
  YUInt32 windowBits = 0;
  YSizeType srcIndex = 0;
  // Writes the string of a defined code at the end of the output.
  auto writeString = [&](YUInt32 code) -> bool {
    const YSizeType length = table[code].length;
    if (length > dstSize - written) return false;
    if (code < 256) {
      pDst[written] = static_cast<YUInt8>(code);
    } else {
      std::memcpy(pDst + written, pDst + table[code].offset, length);
    }
    previousAt = written;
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
      const YSizeType lastAt = previousAt;
      if (!writeString(code)) break;
      if (written == dstSize) break;
      if (previous != kClear) {
        if (next >= kTableSize) break;  // the table is full: no entry beyond the last
        // The previous string and the first byte of this one, as they stand.
        table[next] = {table[previous].length + 1, lastAt};
        width = WidthAfter(next);
        ++next;
      }
      previous = code;
    } else if (code == next) {
      if (previous == kClear || next >= kTableSize) break;
      // The previous string and its own first byte.
      const YSizeType length = table[previous].length + 1;
      if (length > dstSize - written) break;
      table[next] = {length, previousAt};
      width = WidthAfter(next);
      ++next;
      std::memcpy(pDst + written, pDst + previousAt, length - 1);
      pDst[written + length - 1] = pDst[previousAt];
      previousAt = written;
      written += length;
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
  YUInt8 *pSrc = nullptr, *pDst = nullptr;
  YSizeType srcSize = 0, dstSize = 0;
  Y_CHECK(ymedia::CodecBuffers(hSrcBuffer, hDstBuffer, &pSrc, &srcSize, &pDst, &dstSize));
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
