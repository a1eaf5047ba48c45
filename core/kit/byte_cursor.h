// The bounds-checked byte cursor that every reader of stored records, sample
// records and image files takes its values through, its bounded writer twin,
// the 64-bit size
// arithmetic with overflow checks those readers use before they allocate, and
// the fixed-offset loads and stores of a layout whose size is already known.
// Private to the library: module code includes it, the C headers do not.
#pragma once

#include "core/core.h"
#include "core/kit/checks.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace ycore {

// ---- Size arithmetic ----------------------------------------------------------------
//
// Sizes and counts taken from untrusted input are combined in 64 bits through
// these functions, never with bare * and +.  Each one stores the exact result
// and returns Y_OK, or reports Y_E_OVERFLOW and leaves *pResult unchanged
// when the result does not fit in 64 bits.

inline YResult SizeAdd(YUInt64 a, YUInt64 b, YUInt64* pResult) noexcept {
  if (b > UINT64_MAX - a) return ycore::ReportOverflow();
  *pResult = a + b;
  return Y_OK;
}

inline YResult SizeMultiply(YUInt64 a, YUInt64 b, YUInt64* pResult) noexcept {
  if (a != 0 && b > UINT64_MAX / a) return ycore::ReportOverflow();
  *pResult = a * b;
  return Y_OK;
}

// a * b * c, the usual width * height * bytes-per-sample of an image.  The
// product is exact: a zero factor makes it 0 even when the other two overflow.
inline YResult SizeMultiply(YUInt64 a, YUInt64 b, YUInt64 c, YUInt64* pResult) noexcept {
  if (a == 0 || b == 0 || c == 0) {
    *pResult = 0;
    return Y_OK;
  }
  YUInt64 ab = 0;
  Y_CHECK(SizeMultiply(a, b, &ab));
  return SizeMultiply(ab, c, pResult);
}

// The unsigned integer as wide as a value of kSize bytes: the bit pattern a
// value is built in or taken apart from.
template <YSizeType kSize> struct CursorBitsOfSize;
template <> struct CursorBitsOfSize<1> { using type = YUInt8; };
template <> struct CursorBitsOfSize<2> { using type = YUInt16; };
template <> struct CursorBitsOfSize<4> { using type = YUInt32; };
template <> struct CursorBitsOfSize<8> { using type = YUInt64; };

// The order of a multi-byte value's bytes: least significant first (LE) or
// most significant first (BE).
enum class ByteOrder { kLittle, kBig };

// The value of T in the sizeof(T) bytes at p, in the given byte order.
// Shifting each byte into place reads the memory one byte at a time, so the
// data needs no alignment and the host's byte order does not matter; the
// compiler turns it into one load (with a byte swap when the orders differ).
// Singles and doubles are taken as their bit patterns, NaN payloads included.
template <typename T, ByteOrder kOrder>
T LoadBytes(const YUInt8* p) noexcept {
  using Bits = typename CursorBitsOfSize<sizeof(T)>::type;
  Bits bits = 0;
  for (YSizeType i = 0; i < sizeof(T); ++i) {
    YSizeType shift = 8 * (kOrder == ByteOrder::kBig ? sizeof(T) - 1 - i : i);
    bits = static_cast<Bits>(bits | static_cast<Bits>(static_cast<Bits>(p[i]) << shift));
  }
  return std::bit_cast<T>(bits);
}

// Writes value into the sizeof(T) bytes at p in the given byte order: the
// exact inverse of LoadBytes.
template <typename T, ByteOrder kOrder>
void StoreBytes(YUInt8* p, T value) noexcept {
  using Bits = typename CursorBitsOfSize<sizeof(T)>::type;
  Bits bits = std::bit_cast<Bits>(value);
  for (YSizeType i = 0; i < sizeof(T); ++i) {
    YSizeType shift = 8 * (kOrder == ByteOrder::kBig ? sizeof(T) - 1 - i : i);
    p[i] = static_cast<YUInt8>(bits >> shift);
  }
}

// ---- Fixed-offset loads and stores ------------------------------------------------
//
// The reader and writer of a layout at fixed offsets in memory whose size the
// caller already knows to hold them: a record it allocated itself, or one
// whose length it has checked.  They check nothing; bytes from outside whose
// length is not yet known are read through the ByteCursor below.  The value's
// bytes are written and read in the order named, whatever the host's order
// and the address's alignment.
inline YUInt16 LoadUInt16LE(const void* p) noexcept {
  return LoadBytes<YUInt16, ByteOrder::kLittle>(static_cast<const YUInt8*>(p));
}
inline YUInt32 LoadUInt32LE(const void* p) noexcept {
  return LoadBytes<YUInt32, ByteOrder::kLittle>(static_cast<const YUInt8*>(p));
}
inline void StoreUInt16LE(void* p, YUInt16 value) noexcept {
  StoreBytes<YUInt16, ByteOrder::kLittle>(static_cast<YUInt8*>(p), value);
}
inline void StoreUInt32LE(void* p, YUInt32 value) noexcept {
  StoreBytes<YUInt32, ByteOrder::kLittle>(static_cast<YUInt8*>(p), value);
}
inline YUInt32 LoadUInt32BE(const void* p) noexcept {
  return LoadBytes<YUInt32, ByteOrder::kBig>(static_cast<const YUInt8*>(p));
}
inline void StoreUInt16BE(void* p, YUInt16 value) noexcept {
  StoreBytes<YUInt16, ByteOrder::kBig>(static_cast<YUInt8*>(p), value);
}
inline void StoreUInt32BE(void* p, YUInt32 value) noexcept {
  StoreBytes<YUInt32, ByteOrder::kBig>(static_cast<YUInt8*>(p), value);
}

// ---- ByteCursor ---------------------------------------------------------------------
//
// A read position over size bytes at data that the cursor does not own; the
// memory must outlive it.  Every read checks the bytes that remain first: when
// fewer remain than it needs it reports Y_E_END_OF_STREAM (-15) and changes
// neither the position nor its output, so no read ever touches memory past
// the end.  The checks compare against Remaining() and never add to the
// position, so a count near SIZE_MAX or UINT64_MAX cannot wrap them.
//
// Multi-byte values are assembled byte by byte in the order named (LE: least
// significant byte first, BE: most significant first), whatever the host's
// order and the data's alignment.  Singles and doubles are read as their bit
// patterns and copied into the value unchanged, NaN payloads included.  The
// Peek forms check and deliver the same as the Read forms but do not advance.
// Output pointers must not be NULL (a NULL block destination is allowed only
// for a count of 0).
//
// Before allocating anything sized by a count read from the input, a reader
// proves that the input holds that many elements:
//
//   ycore::ByteCursor cursor(pRecord, recordSize);
//   YUInt16 count = 0;
//   YResult result = cursor.ReadUInt16BE(&count);
//   if (Y_SUCCEEDED(result)) result = cursor.CheckAvailable(count, kEntrySize);
//   if (Y_FAILED(result)) return result;   // truncated: nothing allocated yet
//   ... allocate count entries, then read each with cursor.ReadUInt16BE ...
class ByteCursor {
 public:
  // An empty cursor: every read of one byte or more fails.
  ByteCursor() noexcept = default;
  // A cursor at position 0 over size bytes at data.  A NULL data is read as
  // an empty buffer whatever size says.
  ByteCursor(const void* data, YSizeType size) noexcept
      : data_(static_cast<const YUInt8*>(data)), size_(data == nullptr ? 0 : size) {}

  YSizeType Position() const noexcept { return position_; }
  YSizeType Size() const noexcept { return size_; }
  YSizeType Remaining() const noexcept { return size_ - position_; }
  bool AtEnd() const noexcept { return position_ == size_; }

  // Y_OK when count elements of elementSize bytes each fit in what remains;
  // Y_E_OVERFLOW when count * elementSize does not fit in 64 bits,
  // Y_E_END_OF_STREAM when it is more than what remains.
  YResult CheckAvailable(YUInt64 count, YUInt64 elementSize) const noexcept {
    YUInt64 total = 0;
    Y_CHECK(SizeMultiply(count, elementSize, &total));
    return Has(total) ? Y_OK : ReportEnd();
  }

  // Moves to position (0 to Size(), Size() being the end).
  YResult Seek(YUInt64 position) noexcept {
    if (position > size_) return ReportEnd();
    position_ = static_cast<YSizeType>(position);
    return Y_OK;
  }

  // Moves count bytes forward.
  YResult Skip(YUInt64 count) noexcept {
    if (!Has(count)) return ReportEnd();
    position_ += static_cast<YSizeType>(count);
    return Y_OK;
  }

  // Copies the next count bytes to pDst.
  YResult ReadBlock(void* pDst, YSizeType count) noexcept {
    YResult result = PeekBlock(pDst, count);
    if (Y_SUCCEEDED(result)) position_ += count;
    return result;
  }
  YResult PeekBlock(void* pDst, YSizeType count) const noexcept {
    if (!Has(count)) return ReportEnd();
    if (count != 0) std::memcpy(pDst, data_ + position_, count);
    return Y_OK;
  }

  // Points *ppBytes at the next count bytes in the cursor's memory (no copy)
  // and moves past them.
  YResult View(YSizeType count, const YUInt8** ppBytes) noexcept {
    if (!Has(count)) return ReportEnd();
    *ppBytes = data_ + position_;
    position_ += count;
    return Y_OK;
  }

  // Gives *pSlice a cursor of its own over the next count bytes and moves
  // past them: a length-prefixed block read through the slice cannot read
  // beyond its own length.
  YResult Slice(YSizeType count, ByteCursor* pSlice) noexcept {
    if (!Has(count)) return ReportEnd();
    *pSlice = ByteCursor(data_ + position_, count);
    position_ += count;
    return Y_OK;
  }

  YResult ReadUInt8(YUInt8* pValue) noexcept { return Take<YUInt8, Order::kLittle>(pValue); }
  YResult ReadInt8(YInt8* pValue) noexcept { return Take<YInt8, Order::kLittle>(pValue); }
  YResult ReadUInt16LE(YUInt16* pValue) noexcept { return Take<YUInt16, Order::kLittle>(pValue); }
  YResult ReadUInt16BE(YUInt16* pValue) noexcept { return Take<YUInt16, Order::kBig>(pValue); }
  YResult ReadInt16LE(YInt16* pValue) noexcept { return Take<YInt16, Order::kLittle>(pValue); }
  YResult ReadInt16BE(YInt16* pValue) noexcept { return Take<YInt16, Order::kBig>(pValue); }
  YResult ReadUInt32LE(YUInt32* pValue) noexcept { return Take<YUInt32, Order::kLittle>(pValue); }
  YResult ReadUInt32BE(YUInt32* pValue) noexcept { return Take<YUInt32, Order::kBig>(pValue); }
  YResult ReadInt32LE(YInt32* pValue) noexcept { return Take<YInt32, Order::kLittle>(pValue); }
  YResult ReadInt32BE(YInt32* pValue) noexcept { return Take<YInt32, Order::kBig>(pValue); }
  YResult ReadUInt64LE(YUInt64* pValue) noexcept { return Take<YUInt64, Order::kLittle>(pValue); }
  YResult ReadUInt64BE(YUInt64* pValue) noexcept { return Take<YUInt64, Order::kBig>(pValue); }
  YResult ReadInt64LE(YInt64* pValue) noexcept { return Take<YInt64, Order::kLittle>(pValue); }
  YResult ReadInt64BE(YInt64* pValue) noexcept { return Take<YInt64, Order::kBig>(pValue); }
  YResult ReadSingleLE(YSingle* pValue) noexcept { return Take<YSingle, Order::kLittle>(pValue); }
  YResult ReadSingleBE(YSingle* pValue) noexcept { return Take<YSingle, Order::kBig>(pValue); }
  YResult ReadDoubleLE(YDouble* pValue) noexcept { return Take<YDouble, Order::kLittle>(pValue); }
  YResult ReadDoubleBE(YDouble* pValue) noexcept { return Take<YDouble, Order::kBig>(pValue); }

  YResult PeekUInt8(YUInt8* pValue) const noexcept { return Get<YUInt8, Order::kLittle>(pValue); }
  YResult PeekInt8(YInt8* pValue) const noexcept { return Get<YInt8, Order::kLittle>(pValue); }
  YResult PeekUInt16LE(YUInt16* pValue) const noexcept { return Get<YUInt16, Order::kLittle>(pValue); }
  YResult PeekUInt16BE(YUInt16* pValue) const noexcept { return Get<YUInt16, Order::kBig>(pValue); }
  YResult PeekInt16LE(YInt16* pValue) const noexcept { return Get<YInt16, Order::kLittle>(pValue); }
  YResult PeekInt16BE(YInt16* pValue) const noexcept { return Get<YInt16, Order::kBig>(pValue); }
  YResult PeekUInt32LE(YUInt32* pValue) const noexcept { return Get<YUInt32, Order::kLittle>(pValue); }
  YResult PeekUInt32BE(YUInt32* pValue) const noexcept { return Get<YUInt32, Order::kBig>(pValue); }
  YResult PeekInt32LE(YInt32* pValue) const noexcept { return Get<YInt32, Order::kLittle>(pValue); }
  YResult PeekInt32BE(YInt32* pValue) const noexcept { return Get<YInt32, Order::kBig>(pValue); }
  YResult PeekUInt64LE(YUInt64* pValue) const noexcept { return Get<YUInt64, Order::kLittle>(pValue); }
  YResult PeekUInt64BE(YUInt64* pValue) const noexcept { return Get<YUInt64, Order::kBig>(pValue); }
  YResult PeekInt64LE(YInt64* pValue) const noexcept { return Get<YInt64, Order::kLittle>(pValue); }
  YResult PeekInt64BE(YInt64* pValue) const noexcept { return Get<YInt64, Order::kBig>(pValue); }
  YResult PeekSingleLE(YSingle* pValue) const noexcept { return Get<YSingle, Order::kLittle>(pValue); }
  YResult PeekSingleBE(YSingle* pValue) const noexcept { return Get<YSingle, Order::kBig>(pValue); }
  YResult PeekDoubleLE(YDouble* pValue) const noexcept { return Get<YDouble, Order::kLittle>(pValue); }
  YResult PeekDoubleBE(YDouble* pValue) const noexcept { return Get<YDouble, Order::kBig>(pValue); }

 private:
  using Order = ByteOrder;

  static YResult ReportEnd() noexcept { return Y_REPORT_CODE(Y_E_END_OF_STREAM); }

  // True when count bytes remain.  YSizeType widens to YUInt64 here, so a
  // 64-bit count is never truncated before it is compared.
  bool Has(YUInt64 count) const noexcept { return count <= static_cast<YUInt64>(size_ - position_); }

  // The value of T at the position in the given byte order.
  template <typename T, Order kOrder>
  YResult Get(T* pValue) const noexcept {
    if (!Has(sizeof(T))) return ReportEnd();
    *pValue = LoadBytes<T, kOrder>(data_ + position_);
    return Y_OK;
  }

  template <typename T, Order kOrder>
  YResult Take(T* pValue) noexcept {
    YResult result = Get<T, kOrder>(pValue);
    if (Y_SUCCEEDED(result)) position_ += sizeof(T);
    return result;
  }

  const YUInt8* data_ = nullptr;
  YSizeType size_ = 0;
  YSizeType position_ = 0;  // 0 to size_ at all times
};

// ---- ByteWriter ---------------------------------------------------------------------
//
// The cursor's twin for writing: a write position over size bytes at data,
// a caller's buffer the writer does not own.  Every write checks the room
// left and counts what it wrote, so a writer can compare the bytes written
// with the size it computed first.  A write past the end writes nothing and
// fails with Y_E_OPERATION_FAILED.  Multi-byte values are stored in the order
// named, whatever the host's.
class ByteWriter {
 public:
  // A writer at position 0 over size bytes at data; a NULL data takes
  // nothing whatever size says.
  ByteWriter(void* data, YSizeType size) noexcept
      : data_(static_cast<YUInt8*>(data)), size_(data == nullptr ? 0 : size) {}
  YSizeType Written() const noexcept { return position_; }
  YResult WriteUInt8(YUInt32 value) noexcept {
    YUInt8 byte = static_cast<YUInt8>(value);
    return WriteBlock(&byte, 1);
  }
  YResult WriteUInt16LE(YUInt32 value) noexcept {
    YUInt8 bytes[2];
    StoreUInt16LE(bytes, static_cast<YUInt16>(value));
    return WriteBlock(bytes, 2);
  }
  YResult WriteUInt32LE(YUInt32 value) noexcept {
    YUInt8 bytes[4];
    StoreUInt32LE(bytes, value);
    return WriteBlock(bytes, 4);
  }
  YResult WriteBlock(const void* p, YSizeType count) noexcept {
    YUInt8* pSpan = nullptr;
    Y_CHECK(Reserve(count, &pSpan));
    if (count != 0) std::memcpy(pSpan, p, count);
    return Y_OK;
  }
  // Hands out the next count bytes, zero-filled, for an encoder that writes
  // them in place; they count as written.
  YResult WriteSpan(YSizeType count, YUInt8** ppSpan) noexcept {
    Y_CHECK(Reserve(count, ppSpan));
    if (count != 0) std::memset(*ppSpan, 0, count);
    return Y_OK;
  }
  YResult WriteZeros(YSizeType count) noexcept {
    YUInt8* pSpan = nullptr;
    return WriteSpan(count, &pSpan);
  }

 private:
  // The next count bytes, counted as written, when they fit; else nothing
  // changes.  The check never adds to the position, so no count can wrap it.
  YResult Reserve(YSizeType count, YUInt8** ppSpan) noexcept {
    if (count > size_ - position_) return Y_REPORT_CODE(Y_E_OPERATION_FAILED);
    *ppSpan = data_ + position_;
    position_ += count;
    return Y_OK;
  }

  YUInt8* data_;
  YSizeType size_;
  YSizeType position_ = 0;
};

}  // namespace ycore
