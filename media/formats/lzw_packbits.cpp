// The TIFF LZW (with the early change of code width) and PackBits decoders.
// Both are tolerant: malformed or short input ends the decoding without an
// error and leaves the rest of the destination as it was.  They write rows
// of a given length a stride apart, so a strip decodes straight into an image.
#include "media/formats/formats_private.h"

#include <cstring>

namespace {

constexpr YUInt32 kClear = 256;
constexpr YUInt32 kEndOfInformation = 257;
constexpr YUInt32 kFirstCode = 258;
constexpr YUInt32 kTableSize = 4096;

// A place in the destination rows: its offset from the first row and the
// bytes from there to the end of its row (1 to the row length).
struct Spot {
  YSizeType at;
  YSizeType left;
};

// The destination: rows of rowLength bytes, stride apart.
struct Rows {
  YUInt8* pBase;
  YSizeType rowLength;
  YSizeType stride;

  // The spot n bytes past s.
  Spot Advance(Spot s, YSizeType n) const {
    if (n < s.left) return {s.at + n, s.left - n};
    n -= s.left;
    s.at += s.left + (stride - rowLength);
    if (n >= rowLength) {
      const YSizeType rows = n / rowLength;
      s.at += rows * stride;
      n -= rows * rowLength;
    }
    return {s.at + n, rowLength - n};
  }

  // n bytes from the rows at src to the rows at dst, in row pieces; the
  // source lies wholly before the destination.
  void Copy(Spot src, Spot dst, YSizeType n) const {
    if (n <= src.left && n <= dst.left) {
      std::memcpy(pBase + dst.at, pBase + src.at, n);
      return;
    }
    while (n > 0) {
      YSizeType piece = n < src.left ? n : src.left;
      if (piece > dst.left) piece = dst.left;
      std::memcpy(pBase + dst.at, pBase + src.at, piece);
      src = Advance(src, piece);
      dst = Advance(dst, piece);
      n -= piece;
    }
  }

  // n bytes from outside (PackBits literals) at dst; the spot after them.
  Spot Put(Spot dst, const YUInt8* p, YSizeType n) const {
    while (n > 0) {
      const YSizeType piece = n < dst.left ? n : dst.left;
      std::memcpy(pBase + dst.at, p, piece);
      p += piece;
      n -= piece;
      dst = Advance(dst, piece);
    }
    return dst;
  }

  // n copies of a byte at dst; the spot after them.
  Spot Fill(Spot dst, YUInt8 value, YSizeType n) const {
    while (n > 0) {
      const YSizeType piece = n < dst.left ? n : dst.left;
      std::memset(pBase + dst.at, value, piece);
      n -= piece;
      dst = Advance(dst, piece);
    }
    return dst;
  }
};

// A string of the table: its length and where one copy of it stands in the
// destination.  Every string is a string written before plus the byte that
// followed it in the output, so one copy of each lies in the bytes already
// decoded and a string is copied from there (in pieces where rows end).  The bytes 0-255
// stand for themselves.
struct LzwEntry {
  YSizeType length;
  Spot start;
};

YUInt32 WidthAfter(YUInt32 entry) { return entry < 510 ? 9 : entry < 1022 ? 10 : entry < 2046 ? 11 : 12; }

// A string of the table when the destination is one run of bytes: its
// length and the offset of one copy of it.
struct LzwRunEntry {
  YSizeType length;
  YSizeType offset;
};

// The decoder over one run of dstSize bytes (> 0), where a string is one
// copy from the bytes before it; table holds kTableSize entries.  Returns
// the count of bytes decoded.
YSizeType LzwDecodeRun(const YUInt8* pSrc, YSizeType srcSize, YUInt8* pDst, YSizeType dstSize, LzwRunEntry* table) {
  YUInt32 width = 9, next = kFirstCode;
  YSizeType written = 0;
  YSizeType previousAt = 0, previousLength = 0;  // the previous code's string; length 0 right after a Clear
  // The bits are kept in a 64-bit window refilled with as many bytes as fit.
  YUInt64 window = 0;
  YUInt32 windowBits = 0;
  YSizeType srcIndex = 0;
  for (;;) {
    if (windowBits < width) {
      while (windowBits <= 56 && srcIndex < srcSize) {
        window = (window << 8) | pSrc[srcIndex++];
        windowBits += 8;
      }
      if (windowBits < width) break;  // fewer bits left than a code has
    }
    const YUInt32 code = static_cast<YUInt32>(window >> (windowBits - width)) & ((1u << width) - 1);
    windowBits -= width;
    if (code == kEndOfInformation) break;
    if (code == kClear) {
      width = 9;
      next = kFirstCode;
      previousLength = 0;
      continue;
    }
    if (code < next) {
      const YSizeType lastAt = previousAt;
      YSizeType length = 1;
      if (code < 256) {
        pDst[written] = static_cast<YUInt8>(code);  // written < dstSize here
      } else {
        length = table[code].length;
        if (length > dstSize - written) break;
        std::memcpy(pDst + written, pDst + table[code].offset, length);
      }
      previousAt = written;
      written += length;
      if (written == dstSize) break;
      if (previousLength != 0) {
        if (next >= kTableSize) break;  // the table is full: no entry beyond the last
        // The previous string and the first byte of this one, as they stand.
        table[next] = {previousLength + 1, lastAt};
        width = WidthAfter(next);
        ++next;
      }
      previousLength = length;
    } else if (code == next) {
      if (previousLength == 0 || next >= kTableSize) break;
      // The previous string and its own first byte.
      const YSizeType length = previousLength + 1;
      if (length > dstSize - written) break;
      table[next] = {length, previousAt};
      width = WidthAfter(next);
      ++next;
      std::memcpy(pDst + written, pDst + previousAt, length - 1);
      pDst[written + length - 1] = pDst[previousAt];
      previousAt = written;
      written += length;
      if (written == dstSize) break;
      previousLength = length;
    } else {
      break;
    }
  }
  return written;
}

// The decoder over rows apart, as LzwDecodeRun with places for offsets: a
// string is copied in pieces where it or its copy meets a row end.
YSizeType LzwDecodeSpread(const YUInt8* pSrc, YSizeType srcSize, const Rows& out, YSizeType dstSize,
                          LzwEntry* table) {
  YUInt8* const pDst = out.pBase;
  YUInt32 width = 9, next = kFirstCode;
  YSizeType written = 0, previousLength = 0;
  Spot at{0, out.rowLength}, previousAt{0, out.rowLength};  // the next byte's place; the previous string's
  YUInt64 window = 0;
  YUInt32 windowBits = 0;
  YSizeType srcIndex = 0;
  for (;;) {
    if (windowBits < width) {
      while (windowBits <= 56 && srcIndex < srcSize) {
        window = (window << 8) | pSrc[srcIndex++];
        windowBits += 8;
      }
      if (windowBits < width) break;
    }
    const YUInt32 code = static_cast<YUInt32>(window >> (windowBits - width)) & ((1u << width) - 1);
    windowBits -= width;
    if (code == kEndOfInformation) break;
    if (code == kClear) {
      width = 9;
      next = kFirstCode;
      previousLength = 0;
      continue;
    }
    if (code < next) {
      const Spot lastAt = previousAt;
      YSizeType length = 1;
      if (code < 256) {
        pDst[at.at] = static_cast<YUInt8>(code);
      } else {
        length = table[code].length;
        if (length > dstSize - written) break;
        out.Copy(table[code].start, at, length);
      }
      previousAt = at;
      at = out.Advance(at, length);
      written += length;
      if (written == dstSize) break;
      if (previousLength != 0) {
        if (next >= kTableSize) break;
        table[next] = {previousLength + 1, lastAt};
        width = WidthAfter(next);
        ++next;
      }
      previousLength = length;
    } else if (code == next) {
      if (previousLength == 0 || next >= kTableSize) break;
      const YSizeType length = previousLength + 1;
      if (length > dstSize - written) break;
      table[next] = {length, previousAt};
      width = WidthAfter(next);
      ++next;
      out.Copy(previousAt, at, length - 1);
      const Spot last = out.Advance(at, length - 1);
      pDst[last.at] = pDst[previousAt.at];
      previousAt = at;
      at = out.Advance(last, 1);
      written += length;
      if (written == dstSize) break;
      previousLength = length;
    } else {
      break;
    }
  }
  return written;
}

// The checks the row decoders share: a destination of whole rows.
bool ValidRows(YSizeType rowLength, YSizeType stride, YSizeType rows) {
  return rowLength > 0 && stride >= rowLength && rows > 0 && rowLength <= ~YSizeType{0} / rows;
}

}  // namespace

namespace ymedia {

YResult LzwDecodeRows(const YUInt8* pSrc, YSizeType srcSize, YUInt8* pDst, YSizeType rowLength, YSizeType stride,
                      YSizeType rows, YSizeType* pWritten) noexcept {
  *pWritten = 0;
  if (!ValidRows(rowLength, stride, rows)) return Y_REPORT_CODE(Y_E_INVALID_ARGUMENT);
  const Rows out{pDst, rowLength, stride};
  const YSizeType dstSize = rowLength * rows;
  ycore::MemoryBlock table;
  if (rows == 1) {
    Y_CHECK(YMemoryAllocate(sizeof(LzwRunEntry) * kTableSize, &table.p));
    *pWritten = LzwDecodeRun(pSrc, srcSize, pDst, dstSize, table.as<LzwRunEntry>());
    return Y_OK;
  }
  Y_CHECK(YMemoryAllocate(sizeof(LzwEntry) * kTableSize, &table.p));
  *pWritten = LzwDecodeSpread(pSrc, srcSize, out, dstSize, table.as<LzwEntry>());
  return Y_OK;
}

YResult PackBitsDecodeRows(const YUInt8* pSrc, YSizeType srcSize, YUInt8* pDst, YSizeType rowLength,
                           YSizeType stride, YSizeType rows, YSizeType* pWritten) noexcept {
  *pWritten = 0;
  if (!ValidRows(rowLength, stride, rows)) return Y_REPORT_CODE(Y_E_INVALID_ARGUMENT);
  const Rows out{pDst, rowLength, stride};
  const YSizeType dstSize = rowLength * rows;
  Spot at{0, rowLength};
  YSizeType in = 0, written = 0;
  while (in < srcSize) {
    const YInt32 n = static_cast<YInt8>(pSrc[in++]);
    if (n == -128) continue;
    if (n >= 0) {
      const YSizeType count = static_cast<YSizeType>(n) + 1;
      if (count > srcSize - in || count > dstSize - written) break;
      at = out.Put(at, pSrc + in, count);
      in += count;
      written += count;
    } else {
      const YSizeType count = static_cast<YSizeType>(1 - n);
      if (in >= srcSize || count > dstSize - written) break;
      at = out.Fill(at, pSrc[in++], count);
      written += count;
    }
  }
  *pWritten = written;
  return Y_OK;
}

}  // namespace ymedia

extern "C" YResult YLzwDecode(HYObject hSrcBuffer, HYObject hDstBuffer) noexcept {
  YUInt8 *pSrc = nullptr, *pDst = nullptr;
  YSizeType srcSize = 0, dstSize = 0, written = 0;
  Y_CHECK(ymedia::CodecBuffers(hSrcBuffer, hDstBuffer, &pSrc, &srcSize, &pDst, &dstSize));
  if (dstSize == 0) return Y_OK;
  return ymedia::LzwDecodeRows(pSrc, srcSize, pDst, dstSize, dstSize, 1, &written);
}

extern "C" YResult YPackBitsDecode(HYObject hSrcBuffer, HYObject hDstBuffer) noexcept {
  YUInt8 *pSrc = nullptr, *pDst = nullptr;
  YSizeType srcSize = 0, dstSize = 0, written = 0;
  Y_CHECK(ymedia::CodecBuffers(hSrcBuffer, hDstBuffer, &pSrc, &srcSize, &pDst, &dstSize));
  if (dstSize == 0) return Y_OK;
  return ymedia::PackBitsDecodeRows(pSrc, srcSize, pDst, dstSize, dstSize, 1, &written);
}
