// BMP pixel data: the colour table handed to the image, uncompressed rows of
// 1, 4, 8 and 24 bits, bit-field rows of 16 and 32 bits (through exact
// per-channel tables), run-length data of 8, 4 and 24 bits, and the writing
// of converted rows padded to 4 bytes with bit-field packing.  Rows stream
// through one buffer (24-bit rows of a memory stream go straight between its
// bytes and the image); compressed data through a 128-byte one.
#include "media/image/image_private.h"

#include <cstring>

#include "core/kit/simd.h"

namespace {

using ymedia::BmpInfoOfUnchecked;
using ymedia::BmpInfo;

bool ReaderIsLittleEndian(HYBinaryReader hReader) {
  YByteOrder order = yboLittleEndian;
  if (Y_FAILED(YBinaryReaderGetByteOrder(hReader, &order))) return true;
  return order == yboLittleEndian;
}

// The image row a decoded row i lands in: from the bottom for BottomUp.
YUInt8* ImageRow(YUInt8* pPixels, YSizeType stride, YUInt32 height, BmpRecording recording, YUInt64 i) {
  const YUInt64 row = recording == bmprBottomUp ? height - 1 - i : i;
  return pPixels + row * stride;
}

// ---- Bit-field channels ------------------------------------------------------------------

// One channel of a bit-field pixel: its position, and a table from the
// field's value (at most 16 bits) to the image sample, computed with the
// format's own integer formula: the 16-bit value ((field x 65535) + half) /
// max, alpha complemented, then for 8-bit images (v x 255 + 32767) / 65535.
// An empty colour mask decodes as 0; an empty alpha mask as full alpha.
struct Channel {
  YUInt32 mask = 0;
  YInt32 shift = 0;
  YInt32 width = 0;
  YUInt16* table = nullptr;  // 2^width entries; NULL for an empty mask
};

YResult PrepareChannel(YUInt32 mask, YInt32 width, YInt32 shift, bool alpha, bool eightBit, Channel* pChannel,
                       ycore::Block* pBlock) {
  pChannel->mask = mask;
  pChannel->width = width;
  pChannel->shift = width == 0 ? 0 : shift;
  if (width == 0) return Y_OK;
  const YUInt32 count = YUInt32{1} << width;
  Y_CHECK(YMemoryAllocate(count * sizeof(YUInt16), pBlock->out()));
  pChannel->table = pBlock->as<YUInt16>();
  const YUInt32 max = count - 1, half = max / 2;
  for (YUInt32 value = 0; value < count; ++value) {
    YUInt32 v16 = (value * 65535u + half) / max;
    if (alpha) v16 = 65535u - v16;
    pChannel->table[value] = static_cast<YUInt16>(eightBit ? (v16 * 255u + 32767u) / 65535u : v16);
  }
  return Y_OK;
}

inline YUInt32 Sample(const Channel& c, YUInt32 word, YUInt32 emptyValue) {
  return c.table == nullptr ? emptyValue : c.table[(word & c.mask) >> c.shift];
}

template <typename Out, bool kAlpha>
void DecodeBitFieldRow(const YUInt8* pRow, YInt32 bytesPerPixel, bool littleEndian, YUInt32 width,
                       const Channel* channels, Out* pOut) {
  for (YUInt32 x = 0; x < width; ++x, pRow += bytesPerPixel) {
    YUInt32 word = 0;
    if (bytesPerPixel == 2) {
      word = littleEndian ? (pRow[0] | (YUInt32{pRow[1]} << 8)) : ((YUInt32{pRow[0]} << 8) | pRow[1]);
    } else {
      word = littleEndian ? (pRow[0] | (YUInt32{pRow[1]} << 8) | (YUInt32{pRow[2]} << 16) | (YUInt32{pRow[3]} << 24))
                          : ((YUInt32{pRow[0]} << 24) | (YUInt32{pRow[1]} << 16) | (YUInt32{pRow[2]} << 8) | pRow[3]);
    }
    *pOut++ = static_cast<Out>(Sample(channels[0], word, 0));
    *pOut++ = static_cast<Out>(Sample(channels[1], word, 0));
    *pOut++ = static_cast<Out>(Sample(channels[2], word, 0));
    if constexpr (kAlpha) *pOut++ = static_cast<Out>(Sample(channels[3], word, 0));
  }
}

// Little-endian words of 2 or 4 bytes into 8-bit red, green, blue through
// small per-channel tables (at most 8 bits per channel here; an empty mask
// has the one entry 0).
struct SmallChannel {
  YUInt32 mask;
  YInt32 shift;
  YUInt8 table[256];
};

template <int kBytes>
void DecodeToRgb8(const YUInt8* pRow, YUInt32 width, const SmallChannel* c, YUInt8* pOut) {
  for (YUInt32 x = 0; x < width; ++x, pRow += kBytes, pOut += 3) {
    YUInt32 w = pRow[0] | (YUInt32{pRow[1]} << 8);
    if constexpr (kBytes == 4) w |= (YUInt32{pRow[2]} << 16) | (YUInt32{pRow[3]} << 24);
    pOut[0] = c[0].table[(w & c[0].mask) >> c[0].shift];
    pOut[1] = c[1].table[(w & c[1].mask) >> c[1].shift];
    pOut[2] = c[2].table[(w & c[2].mask) >> c[2].shift];
  }
}

}  // namespace

namespace ymedia {

// Blue, green, red to red, green, blue (and back) from src into dst, the
// scalar form: four pixels (three 32-bit words) at a time on little-endian
// machines, then pixel by pixel.  dst may be src.
void BmpSwapRedBlueScalar(YUInt8* dst, const YUInt8* src, YUInt64 width) noexcept {
  YUInt64 x = 0;
  if (YByteOrderGetMachine() == yboLittleEndian) {
    for (; x + 4 <= width; x += 4, src += 12, dst += 12) {
      YUInt32 w[3];
      std::memcpy(&w[0], src, 4);
      std::memcpy(&w[1], src + 4, 4);
      std::memcpy(&w[2], src + 8, 4);
      const YUInt32 o0 = ((w[0] >> 16) & 0xFF) | (w[0] & 0xFF00) | ((w[0] & 0xFF) << 16) | (((w[1] >> 8) & 0xFF) << 24);
      const YUInt32 o1 = (w[1] & 0xFF) | ((w[0] >> 24) << 8) | ((w[2] & 0xFF) << 16) | (w[1] & 0xFF000000u);
      const YUInt32 o2 = ((w[1] >> 16) & 0xFF) | ((w[2] >> 24) << 8) | (w[2] & 0xFF0000) | (((w[2] >> 8) & 0xFF) << 24);
      std::memcpy(dst, &o0, 4);
      std::memcpy(dst + 4, &o1, 4);
      std::memcpy(dst + 8, &o2, 4);
    }
  }
  for (; x < width; ++x, src += 3, dst += 3) {
    const YUInt8 first = src[0], second = src[1];
    dst[0] = src[2];
    dst[1] = second;
    dst[2] = first;
  }
}

void BmpSwapRedBlue(YUInt8* dst, const YUInt8* src, YUInt64 width) noexcept {
#if Y_SIMD_RUNTIME_DISPATCH
  static const bool available = Ssse3KernelsAvailable();
  if (available && !gForceScalarKernels.load(std::memory_order_relaxed)) {
    BmpSwapRedBlueSsse3(dst, src, width);
    return;
  }
#endif
  BmpSwapRedBlueScalar(dst, src, width);
}

}  // namespace ymedia

namespace {

using ymedia::BmpSwapRedBlue;

// The memory stream under a binary reader, or NULL (with no error left) for
// any other stream.  24-bit rows go straight from such a stream's bytes
// into the image, without the copy through a row buffer.
HYStream MemoryStreamOf(HYStream hStream) {
  YBoolean isMemory = Y_FALSE;
  if (Y_FAILED(YTypeIsInstanceByTypeOf(YMemoryStreamTypeOf, reinterpret_cast<HYObject>(hStream), &isMemory))) {
    ycore::ErrorClearLast();
    return nullptr;
  }
  return isMemory ? hStream : nullptr;
}

// Height rows of a 24-bit file swapped from the memory stream's bytes into
// the image, consuming what the row-by-row reads would: every row's Stride
// but the last one's needed bytes.  False, with nothing consumed and no
// error left, when the stream is of another kind, cannot be read or holds
// fewer bytes; the row-by-row path then gives its own result.
bool ReadRgb24FromMemory(HYBinaryReader hReader, const BmpInfo* pInfo, YUInt64 neededBytes, YUInt8* pPixels,
                         YSizeType imageStride) {
  ycore::Ref<HYObject> stream;
  if (Y_FAILED(YBinaryReaderGetStream(hReader, reinterpret_cast<HYStream*>(stream.out())))) {
    ycore::ErrorClearLast();
    return false;
  }
  HYStream hStream = MemoryStreamOf(reinterpret_cast<HYStream>(stream.get()));
  YBoolean canRead = Y_FALSE;
  if (hStream == nullptr || Y_FAILED(YStreamCanRead(hStream, &canRead)) || !canRead) {
    ycore::ErrorClearLast();
    return false;
  }
  // Bytes the binary reader holds go back to the stream first.
  YInt64 position = 0, length = 0;
  void* pCurrent = nullptr;
  if (Y_FAILED(YBinaryReaderSeek(hReader, 0, ysoCurrent)) || Y_FAILED(YMemoryStreamGetPosition(hStream, &position)) ||
      Y_FAILED(YMemoryStreamGetLength(hStream, &length)) ||
      Y_FAILED(YMemoryStreamGetPositionPointer(hStream, &pCurrent))) {
    ycore::ErrorClearLast();
    return false;
  }
  const YUInt64 total = static_cast<YUInt64>(pInfo->Height - 1) * pInfo->Stride + neededBytes;
  if (position > length || static_cast<YUInt64>(length - position) < total) return false;
  const YUInt8* pIn = static_cast<const YUInt8*>(pCurrent);
  for (YUInt32 i = 0; i < pInfo->Height; ++i, pIn += pInfo->Stride) {
    BmpSwapRedBlue(ImageRow(pPixels, imageStride, pInfo->Height, pInfo->Recording, i), pIn, pInfo->Width);
  }
  if (Y_FAILED(YMemoryStreamSeek(hStream, static_cast<YInt64>(total), ysoCurrent))) {
    ycore::ErrorClearLast();
    return false;
  }
  return true;
}

}  // namespace

YResult YBmpReadPixels(HYBinaryReader hBinaryReader, HYObject hInfo, YBoolean readPalette, HYObject hImage) noexcept {
  Y_CHECK_ARG_NULL(hInfo);
  Y_CHECK_ARG_NULL(hImage);
  const BmpInfo* pInfo = BmpInfoOfUnchecked(hInfo);
  // The colour table goes to palette images only (the table some 16-, 24-
  // and 32-bit files carry is not read).  Entries come only from the table's
  // bytes: a Windows 1.x file has none and keeps the image's default palette.
  const YSizeType entrySize = ymedia::BmpPaletteEntrySize(pInfo->Version);
  const YSizeType entries = pInfo->paletteSize / entrySize;
  if (readPalette && pInfo->ColorsUsed > 0 && entries > 0 && ymedia::IsIndexed(ymedia::ImageFormatOf(hImage))) {
    const YInt32 length = static_cast<YInt32>(entries < pInfo->ColorsUsed ? entries : pInfo->ColorsUsed);
    Y_CHECK(YImageSetPalette(hImage, nullptr, length));
    void* pPalette = nullptr;
    Y_CHECK(YImageGetPalettePtr(hImage, &pPalette));
    YUInt8* pOut = static_cast<YUInt8*>(pPalette);
    for (YInt32 i = 0; i < length; ++i) {
      const YUInt8* pEntry = pInfo->pPalette + i * entrySize;
      pOut[3 * i + 0] = pEntry[2];
      pOut[3 * i + 1] = pEntry[1];
      pOut[3 * i + 2] = pEntry[0];
    }
  }
  if (pInfo->Width == 0 || pInfo->Height == 0) return Y_OK;
  switch (pInfo->Compression) {
    case bmpcUncompressed:
    case bmpcBitFields:
      return YBmpReadUncompressedPixels(hBinaryReader, pInfo, hImage);
    case bmpcRle8:
    case bmpcRle4:
    case bmpcRle24:
      return YBmpReadRlePixels(hBinaryReader, pInfo, hImage);
    default:
      return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED);
  }
}

YResult YBmpReadUncompressedPixels(HYBinaryReader hBinaryReader, const BmpInfo* pInfo, HYObject hImage) noexcept {
  Y_CHECK_ARG_NULL(pInfo);
  Y_CHECK_ARG_NULL(hImage);
  if (ymedia::ImagePlaneCount(hImage) != 1) {
    return ycore::ReportInvalidArgument(u"The image has more than one plane", nullptr);
  }
  const YPixelFormat format = ymedia::ImageFormatOf(hImage);
  const YUInt32 bits = pInfo->BitsPerPixel;
  const bool packed = bits == 16 || bits == 32;
  if (!packed && bits != 1 && bits != 4 && bits != 8 && bits != 24) return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED);
  if (packed && format != ypfRgb8U && format != ypfRgbA8U && format != ypfRgb16U && format != ypfRgbA16U) {
    return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED);
  }
  if (pInfo->Width > ymedia::ImageWidth(hImage) || pInfo->Height > ymedia::ImageHeight(hImage)) {
    return ycore::ReportInvalidArgument(u"The image is smaller than the BMP", nullptr);
  }
  const YUInt64 neededBytes = (static_cast<YUInt64>(pInfo->Width) * bits + 7) / 8;
  if (pInfo->Stride < neededBytes) return ycore::FileFormat(u"BMP stride is less that row size");

  Channel channels[4];
  ycore::Block tables[4];
  if (packed) {
    YInt32 aw = 0, rw = 0, gw = 0, bw = 0, as = 0, rs = 0, gs = 0, bs = 0;
    Y_CHECK(YBmpAnalyzeMasks(reinterpret_cast<HYObject>(const_cast<BmpInfo*>(pInfo)), &aw, &rw, &gw, &bw, &as, &rs,
                             &gs, &bs, Y_FALSE));
    if (rw > 16 || gw > 16 || bw > 16 || aw > 16) return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED);
    const bool eightBit = ymedia::BitsPerChannel(format) == 8;
    Y_CHECK(PrepareChannel(pInfo->RedMask, rw, rs, false, eightBit, &channels[0], &tables[0]));
    Y_CHECK(PrepareChannel(pInfo->GreenMask, gw, gs, false, eightBit, &channels[1], &tables[1]));
    Y_CHECK(PrepareChannel(pInfo->BlueMask, bw, bs, false, eightBit, &channels[2], &tables[2]));
    Y_CHECK(PrepareChannel(pInfo->AlphaMask, aw, as, true, eightBit, &channels[3], &tables[3]));
  }
  // Words into 8-bit RGB without alpha: the per-channel tables as bytes.
  SmallChannel small[3] = {};
  const bool smallPath = format == ypfRgb8U && packed && channels[0].width <= 8 && channels[1].width <= 8 &&
                         channels[2].width <= 8;
  if (smallPath) {
    for (int k = 0; k < 3; ++k) {
      small[k].mask = channels[k].table == nullptr ? 0 : channels[k].mask;
      small[k].shift = channels[k].shift;
      const YUInt32 count = channels[k].table == nullptr ? 1 : YUInt32{1} << channels[k].width;
      for (YUInt32 v = 0; v < count; ++v) {
        small[k].table[v] = static_cast<YUInt8>(Sample(channels[k], v << channels[k].shift, 0));
      }
    }
  }

  YUInt8* pPixels = ymedia::ImagePlanePtr(hImage, 0);
  const YSizeType imageStride = ymedia::ImageStride(hImage);
  const bool littleEndian = ReaderIsLittleEndian(hBinaryReader);
  const YUInt32 width = pInfo->Width;
  if (!packed && bits != 24) {
    // Rows land in the image directly: the needed bytes of each row (no more
    // than the image row holds), then its padding through a scratch buffer.
    const YSizeType needed = static_cast<YSizeType>(neededBytes);
    const YSizeType padding = pInfo->Stride - needed;
    ycore::Block scratch;
    if (padding > 0) Y_CHECK(YMemoryAllocate(padding, scratch.out()));
    for (YUInt32 i = 0; i < pInfo->Height; ++i) {
      YUInt8* pOut = ImageRow(pPixels, imageStride, pInfo->Height, pInfo->Recording, i);
      Y_CHECK(YBinaryReaderRead(hBinaryReader, pOut, needed, Y_TRUE, nullptr));
      if (padding > 0 && i + 1 < pInfo->Height) {
        Y_CHECK(YBinaryReaderRead(hBinaryReader, scratch.get(), padding, Y_TRUE, nullptr));
      }
    }
    return Y_OK;
  }
  if (bits == 24 && ReadRgb24FromMemory(hBinaryReader, pInfo, neededBytes, pPixels, imageStride)) return Y_OK;
  ycore::Block row;
  Y_CHECK(YMemoryAllocate(pInfo->Stride, row.out()));
  YUInt8* pRow = row.as<YUInt8>();
  const YInt32 bytesPerPixel = static_cast<YInt32>(bits / 8);
  for (YUInt32 i = 0; i < pInfo->Height; ++i) {
    const YSizeType readBytes = i + 1 == pInfo->Height ? static_cast<YSizeType>(neededBytes) : pInfo->Stride;
    Y_CHECK(YBinaryReaderRead(hBinaryReader, pRow, readBytes, Y_TRUE, nullptr));
    YUInt8* pOut = ImageRow(pPixels, imageStride, pInfo->Height, pInfo->Recording, i);
    if (bits == 24) {
      BmpSwapRedBlue(pOut, pRow, width);
      continue;
    }
    switch (format) {
      case ypfRgb8U:
        if (smallPath && littleEndian && bits == 16) {
          DecodeToRgb8<2>(pRow, width, small, pOut);
        } else if (smallPath && littleEndian) {
          DecodeToRgb8<4>(pRow, width, small, pOut);
        } else {
          DecodeBitFieldRow<YUInt8, false>(pRow, bytesPerPixel, littleEndian, width, channels, pOut);
        }
        break;
      case ypfRgbA8U: DecodeBitFieldRow<YUInt8, true>(pRow, bytesPerPixel, littleEndian, width, channels, pOut); break;
      case ypfRgb16U:
        DecodeBitFieldRow<YUInt16, false>(pRow, bytesPerPixel, littleEndian, width, channels,
                                          reinterpret_cast<YUInt16*>(pOut));
        break;
      default:
        DecodeBitFieldRow<YUInt16, true>(pRow, bytesPerPixel, littleEndian, width, channels,
                                         reinterpret_cast<YUInt16*>(pOut));
        break;
    }
  }
  return Y_OK;
}

// ---- Run-length data ------------------------------------------------------------------------

namespace {

// The compressed bytes, Size of them, through a 128-byte buffer; Next gives
// false once they are used up (or the stream fails), which ends decoding.
class RleInput {
 public:
  RleInput(HYBinaryReader hReader, YUInt64 size) : hReader_(hReader), remaining_(size) {}
  bool Next(YUInt8* pValue) {
    if (position_ == filled_) {
      if (remaining_ == 0) return false;
      const YSizeType chunk = remaining_ < sizeof buffer_ ? static_cast<YSizeType>(remaining_) : sizeof buffer_;
      result_ = YBinaryReaderRead(hReader_, buffer_, chunk, Y_TRUE, nullptr);
      if (Y_FAILED(result_)) {
        remaining_ = 0;
        return false;
      }
      remaining_ -= chunk;
      filled_ = chunk;
      position_ = 0;
    }
    *pValue = buffer_[position_++];
    return true;
  }
  YResult result() const { return result_; }

 private:
  HYBinaryReader hReader_;
  YUInt64 remaining_;
  YUInt8 buffer_[128];
  YSizeType filled_ = 0;
  YSizeType position_ = 0;
  YResult result_ = Y_OK;
};

// Where decoded pixels go: column f of decoded row i.
class RleTarget {
 public:
  RleTarget(const BmpInfo* pInfo, HYObject hImage)
      : pPixels_(ymedia::ImagePlanePtr(hImage, 0)),
        stride_(ymedia::ImageStride(hImage)),
        width_(pInfo->Width),
        height_(pInfo->Height),
        bits_(pInfo->BitsPerPixel),
        recording_(pInfo->Recording),
        rowPixels_(static_cast<YUInt64>(pInfo->Stride) * 8 / pInfo->BitsPerPixel) {}

  bool Done() const { return i_ >= height_; }
  bool AtRowStart() const { return f_ == 0; }

  // Stores one pixel (value: index or nibble; for 24 bits red, green, blue)
  // and moves on, wrapping after the padded row.
  void Put(YUInt32 value, YUInt8 green = 0, YUInt8 blue = 0) {
    if (f_ < width_ && i_ < height_) {
      YUInt8* pRow = ImageRow(pPixels_, stride_, height_, recording_, i_);
      if (bits_ == 8) {
        pRow[f_] = static_cast<YUInt8>(value);
      } else if (bits_ == 4) {
        pRow[f_ / 2] |= static_cast<YUInt8>((f_ % 2 == 0) ? (value & 0xF) << 4 : (value & 0xF));
      } else {
        YUInt8* p = pRow + 3 * f_;
        p[0] = static_cast<YUInt8>(value);
        p[1] = green;
        p[2] = blue;
      }
    }
    if (++f_ >= rowPixels_) NextRow();
  }
  void NextRow() {
    ++i_;
    f_ = 0;
  }
  void Delta(YUInt32 dx, YUInt32 dy) {
    f_ += dx;
    YUInt64 target = i_;
    if (f_ >= rowPixels_) {
      f_ = 0;
      target = i_ + 1;
    }
    target += dy;
    i_ = target < height_ ? target : height_;
  }

 private:
  YUInt8* pPixels_;
  YSizeType stride_;
  YUInt64 width_;
  YUInt32 height_;
  YUInt32 bits_;
  BmpRecording recording_;
  YUInt64 rowPixels_;
  YUInt64 f_ = 0;
  YUInt64 i_ = 0;
};

}  // namespace

YResult YBmpReadRlePixels(HYBinaryReader hBinaryReader, const BmpInfo* pInfo, HYObject hImage) noexcept {
  Y_CHECK_ARG_NULL(pInfo);
  Y_CHECK_ARG_NULL(hImage);
  const YUInt32 bits = pInfo->BitsPerPixel;
  if (bits != 4 && bits != 8 && bits != 24) return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED);
  if (ymedia::ImagePlaneCount(hImage) != 1 || ymedia::BitsPerPixel(ymedia::ImageFormatOf(hImage)) != YInt32(bits)) {
    return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED);
  }
  if (pInfo->Width > ymedia::ImageWidth(hImage) || pInfo->Height > ymedia::ImageHeight(hImage)) {
    return ycore::ReportInvalidArgument(u"The image is smaller than the BMP", nullptr);
  }
  if (pInfo->Stride == 0) return Y_OK;
  RleInput in(hBinaryReader, pInfo->Size);
  RleTarget out(pInfo, hImage);
  bool lineStart = true;
  YUInt8 n = 0, e = 0, a = 0, b = 0, c = 0;
  while (!out.Done() && in.Next(&n)) {
    if (n > 0) {
      if (bits == 24) {
        if (!in.Next(&a) || !in.Next(&b) || !in.Next(&c)) break;
        for (YUInt32 k = 0; k < n && !out.Done(); ++k) out.Put(c, b, a);
      } else {
        if (!in.Next(&a)) break;
        for (YUInt32 k = 0; k < n && !out.Done(); ++k) out.Put(bits == 8 ? a : (k % 2 == 0 ? a >> 4 : a & 0xF));
      }
      lineStart = false;
      continue;
    }
    if (!in.Next(&e)) break;
    if (e == 0) {  // end of line
      if (lineStart || !out.AtRowStart()) out.NextRow();
      lineStart = true;
    } else if (e == 1) {  // end of bitmap
      break;
    } else if (e == 2) {  // delta
      if (!in.Next(&a) || !in.Next(&b)) break;
      out.Delta(a, b);
      lineStart = true;
    } else {  // an absolute run of e pixels
      YUInt32 dataBytes = 0;
      bool ended = false;
      if (bits == 8) {
        dataBytes = e;
        for (YUInt32 k = 0; k < e && !ended; ++k) {
          ended = !in.Next(&a);
          if (!ended && !out.Done()) out.Put(a);
        }
      } else if (bits == 4) {
        dataBytes = (e + 1u) / 2;
        for (YUInt32 k = 0; k < dataBytes && !ended; ++k) {
          ended = !in.Next(&a);
          if (ended) break;
          if (!out.Done()) out.Put(a >> 4);
          if (2 * k + 1 < e && !out.Done()) out.Put(a & 0xF);
        }
      } else {
        dataBytes = e;  // groups of three: odd when e is odd
        for (YUInt32 k = 0; k < e && !ended; ++k) {
          ended = !in.Next(&a) || !in.Next(&b) || !in.Next(&c);
          if (!ended && !out.Done()) out.Put(c, b, a);
        }
      }
      if (ended) break;
      if (dataBytes % 2 != 0 && !in.Next(&a)) break;
      lineStart = false;
    }
  }
  // Compressed data that ends early leaves the rest of the image 0; a stream
  // that cannot give the bytes the header promised is a failure.
  return in.result();
}

// ---- Writing rows ----------------------------------------------------------------------------

namespace {

// The memory stream under a binary writer when 24-bit rows can go straight
// into its bytes: it can be written, its position is inside it and it has
// (or is given) room for all rows.  NULL, with no error left, otherwise.
HYStream RoomyMemoryStream(HYBinaryWriter hWriter, YUInt64 rowsBytes) {
  HYStream hStream = nullptr;
  if (Y_FAILED(YBinaryWriterGetStream(hWriter, &hStream))) {
    ycore::ErrorClearLast();
    return nullptr;
  }
  // The binary writer keeps its own reference for the length of the write.
  YObjectUnref(reinterpret_cast<HYObject>(hStream));
  YBoolean canWrite = Y_FALSE;
  YInt64 position = 0, length = 0;
  YSizeType capacity = 0;
  if (MemoryStreamOf(hStream) == nullptr || Y_FAILED(YStreamCanWrite(hStream, &canWrite)) || !canWrite ||
      Y_FAILED(YMemoryStreamGetPosition(hStream, &position)) || Y_FAILED(YMemoryStreamGetLength(hStream, &length)) ||
      Y_FAILED(YMemoryStreamGetCapacity(hStream, &capacity)) || position > length ||
      rowsBytes > static_cast<YUInt64>(INT64_MAX - position) || position + rowsBytes > SIZE_MAX) {
    ycore::ErrorClearLast();
    return nullptr;
  }
  const YUInt64 end = static_cast<YUInt64>(position) + rowsBytes;
  if (capacity < end && Y_FAILED(YMemoryStreamSetCapacity(hStream, static_cast<YSizeType>(end)))) {
    ycore::ErrorClearLast();
    return nullptr;
  }
  return hStream;
}

// One 24-bit row of red, green, blue swapped into the memory stream at its
// position as blue, green, red with zero padding up to stride bytes: what
// writing the padded row would leave in it.
YResult WriteRgb24Row(HYStream hStream, const YUInt8* pRow, YUInt32 width, YSizeType stride) {
  YInt64 position = 0, length = 0;
  Y_CHECK(YMemoryStreamGetPosition(hStream, &position));
  Y_CHECK(YMemoryStreamGetLength(hStream, &length));
  const YInt64 end = position + static_cast<YInt64>(stride);
  if (end > length) Y_CHECK(YMemoryStreamSetLength(hStream, end));
  void* pCurrent = nullptr;
  Y_CHECK(YMemoryStreamGetPositionPointer(hStream, &pCurrent));
  YUInt8* pOut = static_cast<YUInt8*>(pCurrent);
  const YSizeType rowBytes = static_cast<YSizeType>(width) * 3;
  BmpSwapRedBlue(pOut, pRow, width);
  if (stride > rowBytes) std::memset(pOut + rowBytes, 0, stride - rowBytes);
  return YMemoryStreamSeek(hStream, static_cast<YInt64>(stride), ysoCurrent);
}

}  // namespace

YResult YBmpWritePixels(HYBinaryWriter hBinaryWriter, HYObject hInfo, YUInt32 width, YUInt32 height,
                        YSizeType stride, YUInt8* pRowBuffer, HYPixelFormatConversion hConversion) noexcept {
  Y_CHECK_ARG_NULL(hInfo);
  const BmpInfo* pInfo = BmpInfoOfUnchecked(hInfo);
  const YUInt32 bits = pInfo->BitsPerPixel;
  const YUInt64 rowBytes = (static_cast<YUInt64>(width) * bits + 7) / 8;
  const bool packed = bits == 16 || bits == 32;
  if (rowBytes > stride) return ycore::ReportOverflow();

  // Packing takes the samples of the target format (8 or 16 bits): each
  // channel drops its low bits down to the mask's width; alpha is stored
  // complemented; an empty mask contributes nothing.
  YInt32 widths[4] = {}, shifts[4] = {};  // red, green, blue, alpha
  YInt32 sampleBits = 8;
  bool alphaSamples = false;
  if (packed) {
    Y_CHECK(YBmpAnalyzeMasks(hInfo, &widths[3], &widths[0], &widths[1], &widths[2], &shifts[3], &shifts[0],
                             &shifts[1], &shifts[2], Y_FALSE));
    YPixelFormat target = 0;
    Y_CHECK(YBmpGetPixelFormat(hInfo, &target));
    sampleBits = ymedia::BitsPerChannel(target);
    alphaSamples = ymedia::ExtraChannel(target) != yecNone;
  }
  YByteOrder order = yboLittleEndian;
  Y_CHECK(YBinaryWriterGetByteOrder(hBinaryWriter, &order));
  const bool littleEndian = order == yboLittleEndian;

  HYStream hMemory = bits == 24 ? RoomyMemoryStream(hBinaryWriter, static_cast<YUInt64>(height) * stride) : nullptr;
  if (hMemory != nullptr) {
    for (YUInt32 y = 0; y < height; ++y) {
      Y_CHECK(YPixelFormatConversionExecute(hConversion));
      Y_CHECK(WriteRgb24Row(hMemory, pRowBuffer, width, stride));
    }
    return Y_OK;
  }
  ycore::Block output;
  Y_CHECK(YMemoryAllocateZeroed(stride, output.out()));
  YUInt8* pOut = output.as<YUInt8>();
  const YUInt32 sampleMax = sampleBits == 8 ? 0xFFu : 0xFFFFu;
  for (YUInt32 y = 0; y < height; ++y) {
    Y_CHECK(YPixelFormatConversionExecute(hConversion));
    if (packed) {
      const YInt32 channelsPerPixel = alphaSamples ? 4 : 3;
      YUInt8* pWord = pOut;
      for (YUInt32 x = 0; x < width; ++x) {
        YUInt32 samples[4] = {0, 0, 0, 0};
        for (YInt32 c = 0; c < channelsPerPixel; ++c) {
          const YSizeType index = static_cast<YSizeType>(x) * channelsPerPixel + c;
          if (sampleBits == 8) {
            samples[c] = pRowBuffer[index];
          } else {
            YUInt16 v = 0;
            std::memcpy(&v, pRowBuffer + 2 * index, 2);
            samples[c] = v;
          }
        }
        samples[3] = alphaSamples ? sampleMax - samples[3] : sampleMax;
        YUInt32 word = 0;
        for (YInt32 c = 0; c < 4; ++c) {
          if (widths[c] == 0) continue;
          word |= (samples[c] >> (sampleBits - widths[c])) << shifts[c];
        }
        if (bits == 16) {
          pWord[littleEndian ? 0 : 1] = static_cast<YUInt8>(word);
          pWord[littleEndian ? 1 : 0] = static_cast<YUInt8>(word >> 8);
          pWord += 2;
        } else {
          for (YInt32 k = 0; k < 4; ++k) pWord[littleEndian ? k : 3 - k] = static_cast<YUInt8>(word >> (8 * k));
          pWord += 4;
        }
      }
    } else {
      if (bits == 24) {
        BmpSwapRedBlue(pOut, pRowBuffer, width);
      } else {
        std::memcpy(pOut, pRowBuffer, static_cast<YSizeType>(rowBytes));
      }
    }
    Y_CHECK(YBinaryWriterWrite(hBinaryWriter, pOut, stride));
  }
  return Y_OK;
}
