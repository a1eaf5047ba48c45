// The TIFF LZW (with the early change of code width) and PackBits decoders.
// Both are tolerant: malformed or short input ends the decoding without an
// error and leaves the rest of the destination as it was; a string or run
// that reaches past the destination's end writes the part that fits.  They write rows
// of a given length a stride apart, so a strip decodes straight into an image.
#include "media/formats/tiff_private.h"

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

YUInt32 WidthAfter(YUInt32 entry) { return entry < 510 ? 9 : entry < 1022 ? 10 : entry < 2046 ? 11 : 12; }

// Eight bytes, the first the most significant.
// (Written out, compilers make one load and a byte swap of it.)
YUInt64 LoadBigEndian64(const YUInt8* p) {
  return static_cast<YUInt64>(p[0]) << 56 | static_cast<YUInt64>(p[1]) << 48 | static_cast<YUInt64>(p[2]) << 40 |
         static_cast<YUInt64>(p[3]) << 32 | static_cast<YUInt64>(p[4]) << 24 | static_cast<YUInt64>(p[5]) << 16 |
         static_cast<YUInt64>(p[6]) << 8 | static_cast<YUInt64>(p[7]);
}

// The places of a destination that is one run of bytes: offsets, and a
// string is one copy from the bytes before it.
struct RunPlaces {
  using Place = YSizeType;
  YUInt8* pBase;
  Place First() const { return 0; }
  Place Advance(Place p, YSizeType n) const { return p + n; }
  void Copy(Place src, Place dst, YSizeType n) const { std::memcpy(pBase + dst, pBase + src, n); }
  void Fill(Place dst, YUInt8 value, YSizeType n) const { std::memset(pBase + dst, value, n); }
  YUInt8& At(Place p) const { return pBase[p]; }
  // The bytes written before place p, given their running count: p itself.
  YSizeType Written(Place p, YSizeType) const { return p; }
};

// The places of rows apart: spots, and a string is copied in pieces where it
// or its copy meets a row end.
struct SpreadPlaces {
  using Place = Spot;
  Rows out;
  Place First() const { return {0, out.rowLength}; }
  Place Advance(Place p, YSizeType n) const { return out.Advance(p, n); }
  void Copy(Place src, Place dst, YSizeType n) const { out.Copy(src, dst, n); }
  void Fill(Place dst, YUInt8 value, YSizeType n) const {
    if (n <= dst.left) {
      std::memset(out.pBase + dst.at, value, n);
    } else {
      out.Fill(dst, value, n);
    }
  }
  YUInt8& At(Place p) const { return out.pBase[p.at]; }
  YSizeType Written(Place, YSizeType count) const { return count; }
};

// A string of the table: its length and where one copy of it stands in the
// destination.  Every string is a string written before plus the byte that
// followed it in the output, so one copy of each lies in the bytes already
// decoded and a string is copied from there.  The bytes 0-255 stand for
// themselves.  A string of one byte repeated (flat areas make many, and
// long ones) is written as a fill, not copied from the bytes just written.
template <typename Place>
struct LzwEntry {
  YSizeType length;
  Place start;
  YInt32 fill;  // the byte the string repeats, or -1
};

// The decoder over dstSize bytes (> 0) at the places given; table holds
// kTableSize entries.  Returns the count of bytes decoded.
template <typename Places>
YSizeType LzwDecode(const YUInt8* pSrc, YSizeType srcSize, const Places places, YSizeType dstSize,
                    LzwEntry<typename Places::Place>* table) {
  using Place = typename Places::Place;
  YUInt32 width = 9, next = kFirstCode;
  YSizeType written = 0, previousLength = 0;  // previousLength 0: right after a Clear
  YInt32 previousFill = -1;  // the byte the previous string repeats, or -1
  Place at = places.First(), previousAt = places.First();  // the next byte's place; the previous string's
  // The bits are kept in a 64-bit window refilled with as many bytes as fit.
  YUInt64 window = 0;
  YUInt32 windowBits = 0;
  YSizeType srcIndex = 0;
  for (;;) {
    if (windowBits < width) {
      if (srcSize - srcIndex >= 8) {
        // Eight bytes read at once, of which the whole bytes the window has
        // room for (6 or 7) are taken.
        const YUInt32 take = (63 - windowBits) >> 3;
        window = (window << (8 * take)) | (LoadBigEndian64(pSrc + srcIndex) >> (64 - 8 * take));
        windowBits += 8 * take;
        srcIndex += take;
      } else {
        while (windowBits <= 56 && srcIndex < srcSize) {
          window = (window << 8) | pSrc[srcIndex++];
          windowBits += 8;
        }
        if (windowBits < width) break;  // fewer bits left than a code has
      }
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
      const Place lastAt = previousAt;
      YSizeType length = 1;
      YInt32 fill = static_cast<YInt32>(code);
      if (code < 256) {
        places.At(at) = static_cast<YUInt8>(code);  // written < dstSize here
      } else {
        const LzwEntry<Place>& entry = table[code];
        length = entry.length;
        fill = entry.fill;
        const YSizeType room = dstSize - places.Written(at, written);
        const YSizeType n = length > room ? room : length;  // the part that fits ends the data
        if (fill >= 0) {
          places.Fill(at, static_cast<YUInt8>(fill), n);
        } else {
          places.Copy(entry.start, at, n);
        }
        if (length > room) {
          at = places.Advance(at, room);
          written += room;
          break;
        }
      }
      // The new entry repeats a byte when the previous string did and this
      // one begins with that byte.
      const YInt32 entryFill =
          previousFill >= 0 && (fill >= 0 ? fill : static_cast<YInt32>(places.At(at))) == previousFill ? previousFill : -1;
      previousAt = at;
      at = places.Advance(at, length);
      written += length;
      if (places.Written(at, written) == dstSize) break;
      if (previousLength != 0) {
        if (next >= kTableSize) break;  // the table is full: no entry beyond the last
        // The previous string and the first byte of this one, as they stand.
        table[next] = {previousLength + 1, lastAt, entryFill};
        width = WidthAfter(next);
        ++next;
      }
      previousLength = length;
      previousFill = fill;
    } else if (code == next) {
      if (previousLength == 0 || next >= kTableSize) break;
      // The previous string and its own first byte.
      const YSizeType length = previousLength + 1;
      const YSizeType room = dstSize - places.Written(at, written);
      if (length > room) {  // room < length: a head of the previous string fits
        if (previousFill >= 0) {
          places.Fill(at, static_cast<YUInt8>(previousFill), room);
        } else {
          places.Copy(previousAt, at, room);
        }
        at = places.Advance(at, room);
        written += room;
        break;
      }
      table[next] = {length, previousAt, previousFill};
      width = WidthAfter(next);
      ++next;
      if (previousFill >= 0) {
        places.Fill(at, static_cast<YUInt8>(previousFill), length);
        previousAt = at;
        at = places.Advance(at, length);
      } else {
        places.Copy(previousAt, at, length - 1);
        const Place last = places.Advance(at, length - 1);
        places.At(last) = places.At(previousAt);
        previousAt = at;
        at = places.Advance(last, 1);
      }
      written += length;
      if (places.Written(at, written) == dstSize) break;
      previousLength = length;
    } else {
      break;
    }
  }
  return places.Written(at, written);
}

// n bytes (1 or more) from s to d of one destination, the source wholly
// before the destination: short strings (most of them, in images with
// noise) as two overlapping loads and stores of one width, without a call.
[[gnu::always_inline]] inline void CopyEarlier(YUInt8* d, const YUInt8* s, YSizeType n) {
  if (n > 16) {
    std::memcpy(d, s, n);
  } else if (n >= 8) {
    YUInt64 head, tail;
    std::memcpy(&head, s, 8);
    std::memcpy(&tail, s + n - 8, 8);
    std::memcpy(d, &head, 8);
    std::memcpy(d + n - 8, &tail, 8);
  } else if (n >= 4) {
    YUInt32 head, tail;
    std::memcpy(&head, s, 4);
    std::memcpy(&tail, s + n - 4, 4);
    std::memcpy(d, &head, 4);
    std::memcpy(d + n - 4, &tail, 4);
  } else if (n >= 2) {
    YUInt16 head, tail;
    std::memcpy(&head, s, 2);
    std::memcpy(&tail, s + n - 2, 2);
    std::memcpy(d, &head, 2);
    std::memcpy(d + n - 2, &tail, 2);
  } else {
    *d = *s;
  }
}

// A string of the table in a destination of one run of bytes: where a copy
// of it stands, and its length.
struct RunEntry {
  const YUInt8* start;
  YSizeType length;
};

// The decoder of LzwDecode over one run of bytes, its steps laid out for
// the common codes: a literal byte first, then a string of the table.  The
// previous string is the one just written, from previousAt to out.  Every
// string is copied from its copy (a string of one byte repeated is the
// same bytes copied as filled).  The entry the first code after a Clear
// would add goes to the unused slot of the end code, so that no code asks
// whether one follows a Clear, and the width's growth and the full table
// are one check of the next entry.  It decodes every stream as LzwDecode
// over RunPlaces does.
YSizeType LzwDecodeRun(const YUInt8* pSrc, YSizeType srcSize, YUInt8* pDst, YSizeType dstSize, RunEntry* table) {
  constexpr YUInt32 kAfterClear = kEndOfInformation;  // the slot the first code after a Clear fills
  constexpr YUInt32 kFirstStep = 510;                 // the entry after which codes have 10 bits
  YUInt32 width = 9, mask = 511, next = kAfterClear, step = kFirstStep;  // step: the next entry to check
  YUInt8* out = pDst;
  YUInt8* const outEnd = pDst + dstSize;
  const YUInt8* previousAt = pDst;
  YUInt64 window = 0;
  YUInt32 windowBits = 0;
  const YUInt8* in = pSrc;
  const YUInt8* const inEnd = pSrc + srcSize;
  const YUInt8* const inWhole = srcSize >= 8 ? inEnd - 7 : pSrc;  // below it, eight bytes can be read
  // Makes room for the next entry: false when the table is full; the width
  // grows with entries 510, 1022 and 2046.
  const auto stepEntry = [&]() {
    if (next == kTableSize) return false;
    ++width;
    mask = mask * 2 + 1;
    step = width == 12 ? kTableSize : step * 2 + 2;
    return true;
  };
  for (;;) {
    if (windowBits < width) {
      if (in < inWhole) {
        const YUInt32 take = (63 - windowBits) >> 3;
        window = (window << (8 * take)) | (LoadBigEndian64(in) >> (64 - 8 * take));
        windowBits += 8 * take;
        in += take;
      } else {
        while (windowBits <= 56 && in < inEnd) {
          window = (window << 8) | *in++;
          windowBits += 8;
        }
        if (windowBits < width) break;
      }
    }
    windowBits -= width;
    const YUInt32 code = static_cast<YUInt32>(window >> windowBits) & mask;
    if (code < 256) {
      *out = static_cast<YUInt8>(code);
      if (next == step && !stepEntry()) {
        ++out;
        break;
      }
      table[next++] = {previousAt, static_cast<YSizeType>(out - previousAt) + 1};
      previousAt = out;
      if (++out == outEnd) break;
      continue;
    }
    if (code < next) {
      if (code < kFirstCode) {
        if (code == kEndOfInformation) break;
        width = 9;  // a Clear
        mask = 511;
        next = kAfterClear;
        step = kFirstStep;
        continue;
      }
      const RunEntry entry = table[code];
      const YSizeType room = static_cast<YSizeType>(outEnd - out);
      if (entry.length > room) {  // the part that fits ends the data
        std::memcpy(out, entry.start, room);
        out = outEnd;
        break;
      }
      CopyEarlier(out, entry.start, entry.length);
      if (next == step && !stepEntry()) {
        out += entry.length;
        break;
      }
      table[next++] = {previousAt, static_cast<YSizeType>(out - previousAt) + 1};
      previousAt = out;
      out += entry.length;
      if (out == outEnd) break;
      continue;
    }
    // (A Clear is below next, always.)
    if (code != next || next == kAfterClear) break;  // the end code, or a code not yet defined
    // The previous string and its own first byte.  (No check of the table:
    // a full one has no code equal to next.)
    const YSizeType length = static_cast<YSizeType>(out - previousAt) + 1;
    const YSizeType room = static_cast<YSizeType>(outEnd - out);
    if (length > room) {  // room < length: a head of the previous string fits
      std::memcpy(out, previousAt, room);
      out = outEnd;
      break;
    }
    if (next == step) stepEntry();
    table[next++] = {previousAt, length};
    CopyEarlier(out, previousAt, length - 1);
    out[length - 1] = *previousAt;
    previousAt = out;
    out += length;
    if (out == outEnd) break;
  }
  return static_cast<YSizeType>(out - pDst);
}

// The decoder over the caller's table, or one block from the memory
// services.
template <typename Places>
YResult LzwDecodeWithTable(const YUInt8* pSrc, YSizeType srcSize, const Places& places, YSizeType dstSize,
                           void* pTable, YSizeType* pWritten) {
  using Entry = LzwEntry<typename Places::Place>;
  static_assert(sizeof(Entry) * kTableSize <= ymedia::kLzwTableSize);
  ycore::Block table;
  if (pTable == nullptr) {
    Y_CHECK(YMemoryAllocate(sizeof(Entry) * kTableSize, table.out()));
    pTable = table.get();
  }
  *pWritten = LzwDecode(pSrc, srcSize, places, dstSize, static_cast<Entry*>(pTable));
  return Y_OK;
}

// The checks the row decoders share: a destination of whole rows.
bool ValidRows(YSizeType rowLength, YSizeType stride, YSizeType rows) {
  return rowLength > 0 && stride >= rowLength && rows > 0 && rowLength <= ~YSizeType{0} / rows;
}

// n bytes (1 to 128) from src to dst, exactly those bytes read and written:
// below 4 the first, middle and last byte, then two overlapping moves of 4
// or 8 bytes, then 16-byte moves and a last one ending at the nth byte (a
// PackBits literal is mostly short, and a call of the C library's copy for
// it costs more than the copy; the short lengths, the most frequent, are
// tested first).
void CopyShort(YUInt8* pDst, const YUInt8* pSrc, YSizeType n) {
  if (n < 4) {
    pDst[0] = pSrc[0];
    pDst[n / 2] = pSrc[n / 2];
    pDst[n - 1] = pSrc[n - 1];
  } else if (n < 8) {
    YUInt32 first, last;
    std::memcpy(&first, pSrc, 4);
    std::memcpy(&last, pSrc + n - 4, 4);
    std::memcpy(pDst, &first, 4);
    std::memcpy(pDst + n - 4, &last, 4);
  } else if (n < 16) {
    YUInt64 first, last;
    std::memcpy(&first, pSrc, 8);
    std::memcpy(&last, pSrc + n - 8, 8);
    std::memcpy(pDst, &first, 8);
    std::memcpy(pDst + n - 8, &last, 8);
  } else {
    for (YSizeType k = 0; k + 16 < n; k += 16) std::memcpy(pDst + k, pSrc + k, 16);
    std::memcpy(pDst + n - 16, pSrc + n - 16, 16);
  }
}

// n copies (1 to 128) of a byte at dst, exactly those bytes written, as
// CopyShort writes them.
void FillShort(YUInt8* pDst, YUInt8 value, YSizeType n) {
  if (n < 4) {
    pDst[0] = value;
    pDst[n / 2] = value;
    pDst[n - 1] = value;
    return;
  }
  const YUInt64 eight = value * YUInt64{0x0101010101010101};
  if (n < 8) {
    const YUInt32 four = static_cast<YUInt32>(eight);
    std::memcpy(pDst, &four, 4);
    std::memcpy(pDst + n - 4, &four, 4);
  } else {
    for (YSizeType k = 0; k + 8 < n; k += 8) std::memcpy(pDst + k, &eight, 8);
    std::memcpy(pDst + n - 8, &eight, 8);
  }
}

// PackBits data into one run of dstSize bytes; returns the bytes decoded.
// The same bytes as the rows' decoding below gives one row of dstSize.
YSizeType PackBitsDecodeRun(const YUInt8* pSrc, YSizeType srcSize, YUInt8* pDst, YSizeType dstSize) {
  YSizeType in = 0, written = 0;
  while (in < srcSize && written < dstSize) {
    const YInt32 n = static_cast<YInt8>(pSrc[in++]);
    const YSizeType room = dstSize - written;
    if (n >= 0) {
      YSizeType count = static_cast<YSizeType>(n) + 1;
      if (count > room) count = room;
      if (count > srcSize - in) break;
      CopyShort(pDst + written, pSrc + in, count);
      in += count;
      written += count;
    } else if (n != -128) {
      YSizeType count = static_cast<YSizeType>(1 - n);
      if (count > room) count = room;
      if (in >= srcSize) break;
      FillShort(pDst + written, pSrc[in++], count);
      written += count;
    }
  }
  return written;
}

}  // namespace

namespace ymedia {

YResult LzwDecodeRows(const YUInt8* pSrc, YSizeType srcSize, YUInt8* pDst, YSizeType rowLength, YSizeType stride,
                      YSizeType rows, YSizeType* pWritten) noexcept {
  return LzwDecodeRowsWithTable(pSrc, srcSize, pDst, rowLength, stride, rows, nullptr, pWritten);
}

YResult LzwDecodeRowsWithTable(const YUInt8* pSrc, YSizeType srcSize, YUInt8* pDst, YSizeType rowLength,
                               YSizeType stride, YSizeType rows, void* pTable, YSizeType* pWritten) noexcept {
  *pWritten = 0;
  if (!ValidRows(rowLength, stride, rows)) return Y_REPORT_CODE(Y_E_INVALID_ARGUMENT);
  const Rows out{pDst, rowLength, stride};
  const YSizeType dstSize = rowLength * rows;
  // A single row is one run of bytes (the caller makes one of rows as long
  // as their stride): a string is copied in one piece there.
  if (rows == 1) {
    static_assert(sizeof(RunEntry) * kTableSize <= ymedia::kLzwTableSize);
    ycore::Block table;
    if (pTable == nullptr) {
      Y_CHECK(YMemoryAllocate(sizeof(RunEntry) * kTableSize, table.out()));
      pTable = table.get();
    }
    *pWritten = LzwDecodeRun(pSrc, srcSize, pDst, dstSize, static_cast<RunEntry*>(pTable));
    return Y_OK;
  }
  return LzwDecodeWithTable(pSrc, srcSize, SpreadPlaces{out}, dstSize, pTable, pWritten);
}

YResult LzwDecodeRunGeneric(const YUInt8* pSrc, YSizeType srcSize, YUInt8* pDst, YSizeType dstSize,
                            YSizeType* pWritten) noexcept {
  *pWritten = 0;
  if (dstSize == 0) return Y_REPORT_CODE(Y_E_INVALID_ARGUMENT);
  return LzwDecodeWithTable(pSrc, srcSize, RunPlaces{pDst}, dstSize, nullptr, pWritten);
}

YResult PackBitsDecodeRows(const YUInt8* pSrc, YSizeType srcSize, YUInt8* pDst, YSizeType rowLength,
                           YSizeType stride, YSizeType rows, YSizeType* pWritten) noexcept {
  *pWritten = 0;
  if (!ValidRows(rowLength, stride, rows)) return Y_REPORT_CODE(Y_E_INVALID_ARGUMENT);
  if (rows == 1) {
    *pWritten = PackBitsDecodeRun(pSrc, srcSize, pDst, rowLength);
    return Y_OK;
  }
  const Rows out{pDst, rowLength, stride};
  const YSizeType dstSize = rowLength * rows;
  Spot at{0, rowLength};
  YSizeType in = 0, written = 0;
  while (in < srcSize) {
    const YInt32 n = static_cast<YInt8>(pSrc[in++]);
    if (n == -128) continue;
    // A literal or run that reaches past the destination writes the part
    // that fits, which fills it.
    const YSizeType room = dstSize - written;
    if (n >= 0) {
      YSizeType count = static_cast<YSizeType>(n) + 1;
      if (count > room) count = room;
      if (count > srcSize - in) break;
      at = out.Put(at, pSrc + in, count);
      in += count;
      written += count;
    } else {
      YSizeType count = static_cast<YSizeType>(1 - n);
      if (count > room) count = room;
      if (in >= srcSize) break;
      at = out.Fill(at, pSrc[in++], count);
      written += count;
    }
    if (written == dstSize) break;
  }
  *pWritten = written;
  return Y_OK;
}

}  // namespace ymedia

extern "C" YResult YLzwDecode(HYObject hSrcBuffer, HYObject hDstBuffer) noexcept {
  if (hSrcBuffer != nullptr) Y_CHECK_KIND(hSrcBuffer, YBuffer);
  if (hDstBuffer != nullptr) Y_CHECK_KIND(hDstBuffer, YBuffer);
  YUInt8 *pSrc = nullptr, *pDst = nullptr;
  YSizeType srcSize = 0, dstSize = 0, written = 0;
  Y_CHECK(ymedia::CodecBuffers(hSrcBuffer, hDstBuffer, &pSrc, &srcSize, &pDst, &dstSize));
  if (dstSize == 0) return Y_OK;
  return ymedia::LzwDecodeRows(pSrc, srcSize, pDst, dstSize, dstSize, 1, &written);
}

extern "C" YResult YPackBitsDecode(HYObject hSrcBuffer, HYObject hDstBuffer) noexcept {
  if (hSrcBuffer != nullptr) Y_CHECK_KIND(hSrcBuffer, YBuffer);
  if (hDstBuffer != nullptr) Y_CHECK_KIND(hDstBuffer, YBuffer);
  YUInt8 *pSrc = nullptr, *pDst = nullptr;
  YSizeType srcSize = 0, dstSize = 0, written = 0;
  Y_CHECK(ymedia::CodecBuffers(hSrcBuffer, hDstBuffer, &pSrc, &srcSize, &pDst, &dstSize));
  if (dstSize == 0) return Y_OK;
  return ymedia::PackBitsDecodeRows(pSrc, srcSize, pDst, dstSize, dstSize, 1, &written);
}
