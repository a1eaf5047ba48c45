// Rotation by quarter turns and mirroring of images: the rotate-flip enums,
// the new rotated image, the in-place flips, and the row reversal and
// quarter-turn transpose they are built from.  Samples and indexes move
// unchanged, packed 1-, 2- and 4-bit rows included.
#include "media/image/image_private.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "core/kit/simd.h"

namespace {

using ymedia::ImageOfUnchecked;
using ymedia::Image;

constexpr YEnumConstant kRotateFlipValues[] = {
    {u"RotateNone", yirftRotateNone},  // no turn
    {u"Rotate90", yirftRotate90},    // a quarter clockwise
    {u"Rotate180", yirftRotate180},   // a half turn
    {u"Rotate270", yirftRotate270},   // three quarters clockwise
    {u"FlipNone", yirftFlipNone},    // no mirror
    {u"FlipX", yirftFlipX},       // left-right
    {u"FlipY", yirftFlipY},       // top-bottom
    {u"FlipXY", yirftFlipXY},     // both
    {u"None", yirftNone},        // nothing
};
static_assert(std::size(kRotateFlipValues) == 9, "9 rotate-flip names");

constexpr YEnumConstant kRotateValues[] = {
    {u"RotateNone", yirftRotateNone},  // no turn
    {u"Rotate90", yirftRotate90},    // a quarter clockwise
    {u"Rotate180", yirftRotate180},   // a half turn
    {u"Rotate270", yirftRotate270},   // three quarters clockwise
};
static_assert(std::size(kRotateValues) == 4, "4 rotate names");

constexpr YEnumConstant kFlipValues[] = {
    {u"FlipNone", yirftFlipNone},  // no mirror
    {u"FlipX", yirftFlipX},     // left-right
    {u"FlipY", yirftFlipY},     // top-bottom
    {u"FlipXY", yirftFlipXY},   // both
};
static_assert(std::size(kFlipValues) == 4, "4 flip names");

constexpr YEnumConstant kCombinationValues[] = {
    {u"RotateNoneFlipNone", 0}, {u"Rotate90FlipNone", 1}, {u"Rotate180FlipNone", 2}, {u"Rotate270FlipNone", 3},
    {u"RotateNoneFlipX", 4},    {u"Rotate90FlipX", 5},    {u"Rotate180FlipX", 6},    {u"Rotate270FlipX", 7},
    {u"RotateNoneFlipY", 8},    {u"Rotate90FlipY", 9},    {u"Rotate180FlipY", 10},   {u"Rotate270FlipY", 11},
    {u"RotateNoneFlipXY", 12},  {u"Rotate90FlipXY", 13},  {u"Rotate180FlipXY", 14},  {u"Rotate270FlipXY", 15},
};
static_assert(std::size(kCombinationValues) == 16, "16 combination names");

}  // namespace

namespace {

constexpr YTypeOfProc kRotateFlipCompanions[] = {
    YImageRotateFlipTypeAlternativeTypeOf,  // the combination names
    YImageRotateTypeTypeOf,                 // the rotations alone
    YImageFlipTypeTypeOf,                   // the flips alone
};

constexpr YEnumTypeRecord kRotateFlipRecord =
    ycore::Int32EnumRecord(YMediaModuleOf, ycore::Visibility::Public, u"YImageRotateFlipType", u"YIRFT", Y_TRUE,
                           kRotateFlipValues, kRotateFlipCompanions);
constexpr YEnumTypeRecord kRotateRecord = ycore::Int32EnumRecord(
    YMediaModuleOf, ycore::Visibility::Public, u"YImageRotateType", u"YIRFT", Y_FALSE, kRotateValues);
constexpr YEnumTypeRecord kFlipRecord = ycore::Int32EnumRecord(YMediaModuleOf, ycore::Visibility::Public,
                                                               u"YImageFlipType", u"YIRFT", Y_TRUE, kFlipValues);
// The combination type, YImageRotateFlipType_Alternative: the sixteen names
// under the flags enum's registered name.
constexpr YEnumTypeRecord kCombinationRecord =
    ycore::Int32EnumRecord(YMediaModuleOf, ycore::Visibility::Public, u"YImageRotateFlipType", u"YIRFT", Y_FALSE,
                           kCombinationValues);

// The packed sample of b bits of pixel x, and its replacement.
inline YUInt32 GetPacked(const YUInt8* row, YUInt64 x, YInt32 b) {
  const YUInt64 bit = x * static_cast<YUInt64>(b);
  return (row[bit / 8] >> (8 - b - bit % 8)) & ((1u << b) - 1);
}
inline void OrPacked(YUInt8* row, YUInt64 x, YInt32 b, YUInt32 v) {
  const YUInt64 bit = x * static_cast<YUInt64>(b);
  row[bit / 8] = static_cast<YUInt8>(row[bit / 8] | (v << (8 - b - bit % 8)));
}

// Images of at least this many bytes per plane are written with streaming
// stores: they do not fit the caches anyway.
constexpr YSizeType kStreamBytes = YSizeType{4} << 20;

bool UseSimd() {
#if Y_SIMD_SSE2
  return !ymedia::gForceScalarKernels.load(std::memory_order_relaxed);
#else
  return false;
#endif
}

// Copies count bytes of a row to dst; past the caches with streaming
// stores when asked and both sides allow 16-byte stores.
void StoreRow(YUInt8* dst, const YUInt8* from, YSizeType count, bool stream) {
#if Y_SIMD_SSE2
  if (stream && UseSimd() && ((reinterpret_cast<std::uintptr_t>(dst) | count) & 15) == 0) {
    ymedia::StreamRowSse2(dst, from, count);
    return;
  }
#else
  (void)stream;
#endif
  std::memcpy(dst, from, count);
}

// Byte i of src becomes byte length - 1 - i of dst (distinct rows); with
// stream set and an aligned row end the stores go past the caches.
void ReverseBytesCopy(const YUInt8* src, YUInt8* dst, YSizeType length, bool stream) {
  YSizeType i = 0;
#if Y_SIMD_SSE2
  if (UseSimd()) i = ymedia::ReverseBytesCopySse2(src, dst, length, stream);
#endif
  (void)stream;
  for (; i < length; ++i) dst[length - 1 - i] = src[i];
}

// Reverses the bytes of row in place, 16 from each end at a time.
void ReverseBytesInPlace(YUInt8* row, YSizeType length) {
  YSizeType i = 0, j = length;
#if Y_SIMD_SSE2
  if (UseSimd()) ymedia::ReverseBytesInPlaceSse2(row, &i, &j);
#endif
  std::reverse(row + i, row + j);
}

// Pixel i of pSrcRow becomes pixel length - 1 - i of pDstRow.  Sub-byte rows
// are rebuilt (in place through pTemp, which holds rowBytes); the bits after
// the last pixel become 0.  Pixels of whole bytes exchange pairwise in place.
void YImageReverseRow(const YUInt8* pSrcRow, YUInt8* pDstRow, YUInt32 length, YSizeType rowBytes, YUInt8* pTemp,
                YInt32 bitsPerPixel, YSizeType pixelSize, bool stream = false) {
  if (length == 0) return;
  if (bitsPerPixel < 8) {
    const YUInt8* src = pSrcRow;
    if (pSrcRow == pDstRow) {
      std::memcpy(pTemp, pSrcRow, rowBytes);
      src = pTemp;
    }
    std::memset(pDstRow, 0, rowBytes);
    for (YUInt32 i = 0; i < length; ++i) OrPacked(pDstRow, length - 1 - i, bitsPerPixel, GetPacked(src, i, bitsPerPixel));
    return;
  }
  if (pixelSize == 1) {
    if (pSrcRow == pDstRow) {
      ReverseBytesInPlace(pDstRow, length);
    } else {
      ReverseBytesCopy(pSrcRow, pDstRow, length, stream);
    }
    return;
  }
  if (pSrcRow != pDstRow) {
    for (YUInt32 i = 0; i < length; ++i) {
      std::memcpy(pDstRow + pixelSize * (length - 1 - i), pSrcRow + pixelSize * i, pixelSize);
    }
    return;
  }
  YUInt8 unit[128];
  for (YUInt32 i = 0, j = length - 1; i < j; ++i, --j) {
    YUInt8* a = pDstRow + pixelSize * i;
    YUInt8* b = pDstRow + pixelSize * j;
    std::memcpy(unit, a, pixelSize);
    std::memcpy(a, b, pixelSize);
    std::memcpy(b, unit, pixelSize);
  }
}

YSizeType RowLength(YPixelFormat format, YUInt32 width) {
  YUInt64 value = 0;
  ymedia::StrideForBits(static_cast<YUInt64>(ymedia::BitsPerPixel(format)), width, 1, &value);
  return static_cast<YSizeType>(value);
}

YUInt8* PlaneOf(HYObject hImage, YInt32 plane) { return ymedia::ImagePlanePtr(hImage, plane); }

// Writes the source's planes into the destination's (the same size and
// format), mirrored as asked; in place when both are the same image.
YResult YImageFlipRows(HYObject hSrc, HYObject hDst, bool flipX, bool flipY) {
  Y_CHECK_ARG_NULL_AS(hSrc, pSrcImage);
  Y_CHECK_ARG_NULL_AS(hDst, pDstImage);
  const bool inPlace = hSrc == hDst;
  if (inPlace && !flipX && !flipY) return Y_OK;
  const Image* pSrc = ImageOfUnchecked(hSrc);
  const Image* pDst = ImageOfUnchecked(hDst);
  constexpr YUInt64 kMaxSigned = ~YUInt64{0} >> 1;
  if (pSrc->Stride > kMaxSigned || pDst->Stride > kMaxSigned || (flipY && pDst->Stride == kMaxSigned)) {
    return ycore::ReportOverflow();
  }
  const YPixelFormat format = pSrc->PixelFormat;
  const YUInt32 width = pSrc->Width, height = pSrc->Height;
  const YSizeType rowBytes = RowLength(format, width);
  const YInt32 bits = ymedia::BitsPerPixel(format);
  const YSizeType pixelSize = static_cast<YSizeType>(ymedia::PixelSize(format));
  ycore::Block temp;
  if (inPlace && (flipY || bits < 8)) Y_CHECK(YMemoryAllocate(rowBytes, temp.out()));
  auto* pTemp = static_cast<YUInt8*>(temp.get());
  for (YInt32 p = 0; p < pSrc->PlaneCount; ++p) {
    const YUInt8* src = PlaneOf(hSrc, p);
    YUInt8* dst = PlaneOf(hDst, p);
    if (!inPlace) {
      // A large new image is written past the caches, as a large memcpy is;
      // not bottom-up, where streaming stores measure slower than cached ones.
      const bool stream = !flipY && pDst->Stride * height >= kStreamBytes;
      for (YUInt32 y = 0; y < height; ++y) {
        const YUInt8* from = src + pSrc->Stride * y;
        YUInt8* to = dst + pDst->Stride * (flipY ? height - 1 - y : y);
        if (flipX) {
          YImageReverseRow(from, to, width, rowBytes, nullptr, bits, pixelSize, stream);
        } else {
          StoreRow(to, from, rowBytes, stream);
        }
      }
#if Y_SIMD_SSE2
      if (stream) ymedia::StreamFenceSse2();
#endif
    } else if (flipY) {
      for (YUInt32 y = 0; y < height / 2; ++y) {
        YUInt8* a = dst + pDst->Stride * y;
        YUInt8* b = dst + pDst->Stride * (height - 1 - y);
        std::memcpy(pTemp, a, rowBytes);
        if (flipX) {
          YImageReverseRow(b, a, width, rowBytes, nullptr, bits, pixelSize);
          YImageReverseRow(pTemp, b, width, rowBytes, nullptr, bits, pixelSize);
        } else {
          std::memcpy(a, b, rowBytes);
          std::memcpy(b, pTemp, rowBytes);
        }
      }
      if (flipX && height % 2 == 1) {
        YUInt8* middle = dst + pDst->Stride * (height / 2);
        YImageReverseRow(middle, middle, width, rowBytes, pTemp, bits, pixelSize);
      }
    } else {
      for (YUInt32 y = 0; y < height; ++y) {
        YUInt8* row = dst + pDst->Stride * y;
        YImageReverseRow(row, row, width, rowBytes, pTemp, bits, pixelSize);
      }
    }
  }
  return Y_OK;
}

// Writes the source turned a quarter clockwise into a destination of swapped
// size: source pixel (x, y) goes to (H - 1 - y, x).  Whole-byte pixels move
// in square tiles so that both sides stay in cache.
template <YSizeType kSize>
void TransposeTile(const YUInt8* src, YSizeType srcStride, YUInt8* dst, YSizeType dstStride, YUInt32 height,
                   YUInt32 x0, YUInt32 x1, YUInt32 y0, YUInt32 y1, YSizeType pixelSize) {
  const YSizeType size = kSize != 0 ? kSize : pixelSize;
  for (YUInt32 y = y0; y < y1; ++y) {
    const YUInt8* row = src + srcStride * y;
    YUInt8* column = dst + size * (height - 1 - y);
    for (YUInt32 x = x0; x < x1; ++x) std::memcpy(column + dstStride * x, row + size * x, size);
  }
}

// One 8 x 8 block of bytes turned a quarter clockwise: byte i of source row
// k lands in destination row i at column 7 - k.
void TurnBlock8(const YUInt8* src, YSizeType srcStride, YUInt8* dst, YSizeType dstStride) {
#if Y_SIMD_SSE2
  if (UseSimd()) {
    ymedia::TurnBlock8Sse2(src, srcStride, dst, dstStride);
    return;
  }
#endif
  for (int i = 0; i < 8; ++i) {
    for (int m = 0; m < 8; ++m) dst[dstStride * i + m] = src[srcStride * (7 - m) + i];
  }
}

// The quarter turn of one-byte pixels.  Rows of a power-of-two stride share
// cache sets and each row is its own page, so writing a column at a time
// misses on every access; the turn therefore fills a buffer with the turned
// tile of up to kTurnTile x kTurnTile (8 x 8 blocks read straight from the
// source rows) and writes whole tile rows out, streamed past the caches for
// large images.  Rows and columns past the last whole block go one pixel at
// a time.
constexpr YUInt32 kTurnTile = 256;

YResult TurnBytes(const YUInt8* src, YSizeType srcStride, YUInt8* dst, YSizeType dstStride, YUInt32 width,
                  YUInt32 height) {
  const YUInt32 fullWidth = width & ~7u, fullHeight = height & ~7u;
  if (fullWidth != 0 && fullHeight != 0) {
    ycore::Block buffer;
    Y_CHECK(YMemoryAllocate(kTurnTile * kTurnTile + 16, buffer.out()));
    // 16-byte aligned rows for the streaming stores.
    const std::uintptr_t base = reinterpret_cast<std::uintptr_t>(buffer.get());
    YUInt8* out = static_cast<YUInt8*>(buffer.get()) + ((16 - base % 16) % 16);
    const bool stream = dstStride * width >= kStreamBytes;
    for (YUInt32 y0 = 0; y0 < fullHeight; y0 += kTurnTile) {
      const YUInt32 th = std::min(kTurnTile, fullHeight - y0);
      for (YUInt32 x0 = 0; x0 < fullWidth; x0 += kTurnTile) {
        const YUInt32 tw = std::min(kTurnTile, fullWidth - x0);
        for (YUInt32 y = 0; y < th; y += 8) {
          const YUInt8* rows = src + srcStride * (y0 + y) + x0;
          for (YUInt32 x = 0; x < tw; x += 8) TurnBlock8(rows + x, srcStride, out + th * x + (th - 8 - y), th);
        }
        for (YUInt32 k = 0; k < tw; ++k) {
          StoreRow(dst + dstStride * (x0 + k) + (height - y0 - th), out + th * k, th, stream);
        }
      }
    }
#if Y_SIMD_SSE2
    if (stream) ymedia::StreamFenceSse2();
#endif
  }
  for (YUInt32 y = 0; y < height; ++y) {
    const YUInt8* row = src + srcStride * y;
    YUInt8* column = dst + (height - 1 - y);
    for (YUInt32 x = y < fullHeight ? fullWidth : 0; x < width; ++x) column[dstStride * x] = row[x];
  }
  return Y_OK;
}

// The 8 x 8 bit matrix of the bytes a[0..7] (bit 7 first) transposed.
inline void TransposeBits8(const YUInt8 a[8], YUInt8 b[8]) {
  YUInt64 x = 0;
  for (int k = 0; k < 8; ++k) x = (x << 8) | a[k];
  YUInt64 t = (x ^ (x >> 7)) & 0x00AA00AA00AA00AAull;
  x = x ^ t ^ (t << 7);
  t = (x ^ (x >> 14)) & 0x0000CCCC0000CCCCull;
  x = x ^ t ^ (t << 14);
  t = (x ^ (x >> 28)) & 0x00000000F0F0F0F0ull;
  x = x ^ t ^ (t << 28);
  for (int i = 0; i < 8; ++i) b[i] = static_cast<YUInt8>(x >> (56 - 8 * i));
}

// The quarter turn of 1-bit rows into zeroed destination rows.  Destination
// byte j of row x holds source column x at rows H - 1 - 8j down to H - 8 - 8j,
// so whole source bytes turn as bit matrices; the source rows above the last
// whole destination byte and the columns past the last whole source byte go
// one pixel at a time.
void TurnBits(const YUInt8* src, YSizeType srcStride, YUInt8* dst, YSizeType dstStride, YUInt32 width,
              YUInt32 height) {
  const YUInt32 wholeBytes = width / 8, wholeDst = height / 8, rest = height % 8;
  constexpr YUInt32 kTile = 8;
  for (YUInt32 j0 = 0; j0 < wholeDst; j0 += kTile) {
    const YUInt32 j1 = std::min(j0 + kTile, wholeDst);
    for (YUInt32 b0 = 0; b0 < wholeBytes; b0 += kTile) {
      const YUInt32 b1 = std::min(b0 + kTile, wholeBytes);
      for (YUInt32 j = j0; j < j1; ++j) {
        const YUInt8* rows[8];
        for (YUInt32 k = 0; k < 8; ++k) rows[k] = src + srcStride * (height - 1 - 8 * j - k);
        for (YUInt32 xb = b0; xb < b1; ++xb) {
          YUInt8 a[8], b[8];
          for (int k = 0; k < 8; ++k) a[k] = rows[k][xb];
          TransposeBits8(a, b);
          for (int i = 0; i < 8; ++i) dst[dstStride * (8 * xb + i) + j] = b[i];
        }
      }
    }
  }
  for (YUInt32 y = 0; y < height; ++y) {
    const YUInt8* row = src + srcStride * y;
    for (YUInt32 x = y < rest ? 0 : 8 * wholeBytes; x < width; ++x) {
      OrPacked(dst + dstStride * x, height - 1 - y, 1, GetPacked(row, x, 1));
    }
  }
}

YResult YImageRotate90(HYObject hSrc, HYObject hDst) {
  Y_CHECK_ARG_NULL_AS(hSrc, pSrcImage);
  Y_CHECK_ARG_NULL_AS(hDst, pDstImage);
  const Image* pSrc = ImageOfUnchecked(hSrc);
  const Image* pDst = ImageOfUnchecked(hDst);
  const YPixelFormat format = pSrc->PixelFormat;
  const YUInt32 width = pSrc->Width, height = pSrc->Height;
  const YInt32 bits = ymedia::BitsPerPixel(format);
  if (bits < 8) {
    const YUInt8* src = PlaneOf(hSrc, 0);
    YUInt8* dst = PlaneOf(hDst, 0);
    const YSizeType dstRowBytes = RowLength(format, height);
    for (YUInt32 x = 0; x < width; ++x) std::memset(dst + pDst->Stride * x, 0, dstRowBytes);
    if (bits == 1) {
      TurnBits(src, pSrc->Stride, dst, pDst->Stride, width, height);
      return Y_OK;
    }
    for (YUInt32 y = 0; y < height; ++y) {
      const YUInt8* row = src + pSrc->Stride * y;
      for (YUInt32 x = 0; x < width; ++x) OrPacked(dst + pDst->Stride * x, height - 1 - y, bits, GetPacked(row, x, bits));
    }
    return Y_OK;
  }
  const YSizeType pixelSize = static_cast<YSizeType>(ymedia::PixelSize(format));
  constexpr YUInt32 kTile = 32;
  for (YInt32 p = 0; p < pSrc->PlaneCount; ++p) {
    if (pixelSize == 1) {
      Y_CHECK(TurnBytes(PlaneOf(hSrc, p), pSrc->Stride, PlaneOf(hDst, p), pDst->Stride, width, height));
      continue;
    }
    const YUInt8* src = PlaneOf(hSrc, p);
    YUInt8* dst = PlaneOf(hDst, p);
    for (YUInt32 y0 = 0; y0 < height; y0 += kTile) {
      const YUInt32 y1 = y0 + kTile < height ? y0 + kTile : height;
      for (YUInt32 x0 = 0; x0 < width; x0 += kTile) {
        const YUInt32 x1 = x0 + kTile < width ? x0 + kTile : width;
        switch (pixelSize) {
          case 2: TransposeTile<2>(src, pSrc->Stride, dst, pDst->Stride, height, x0, x1, y0, y1, 2); break;
          case 3: TransposeTile<3>(src, pSrc->Stride, dst, pDst->Stride, height, x0, x1, y0, y1, 3); break;
          case 4: TransposeTile<4>(src, pSrc->Stride, dst, pDst->Stride, height, x0, x1, y0, y1, 4); break;
          case 8: TransposeTile<8>(src, pSrc->Stride, dst, pDst->Stride, height, x0, x1, y0, y1, 8); break;
          default: TransposeTile<0>(src, pSrc->Stride, dst, pDst->Stride, height, x0, x1, y0, y1, pixelSize); break;
        }
      }
    }
  }
  return Y_OK;
}


}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YImageRotateFlipType, kRotateFlipRecord);
Y_DEFINE_TYPE_FUNCTIONS(YImageRotateType, kRotateRecord);
Y_DEFINE_TYPE_FUNCTIONS(YImageFlipType, kFlipRecord);
Y_DEFINE_TYPE_FUNCTIONS(YImageRotateFlipTypeAlternative, kCombinationRecord);

extern "C" YResult YImageRotateFlip(HYObject hImage, YImageRotateFlipType rotateFlipType,
                                    HYObject* phResultImage) noexcept {
  Y_CHECK_ARG_KIND(hImage, YImage);
  if (static_cast<YUInt32>(rotateFlipType) >= 16) {
    return Y_REPORT_INVALID_ARG(rotateFlipType);
  }
  Y_CHECK_ARG_NULL(phResultImage);
  *phResultImage = nullptr;
  YUInt32 rotation = static_cast<YUInt32>(rotateFlipType) & 3;
  bool flipX = (rotateFlipType & yirftFlipX) != 0, flipY = (rotateFlipType & yirftFlipY) != 0;
  if (rotation >= 2) {
    rotation -= 2;
    flipX = !flipX;
    flipY = !flipY;
  }
  const Image* pSrc = ImageOfUnchecked(hImage);
  const bool turn = rotation == 1;
  ycore::Ref<HYObject> result;
  Y_CHECK(YImageCreateEx(pSrc->PixelFormat, turn ? pSrc->Height : pSrc->Width, turn ? pSrc->Width : pSrc->Height, 0,
                         nullptr, 0, Y_TRUE, 0, result.out()));
  Y_CHECK(YImageSetMinValue(result.get(), pSrc->MinValue));
  Y_CHECK(YImageSetMaxValue(result.get(), pSrc->MaxValue));
  Y_CHECK(YImageSetPalette(result.get(), pSrc->Palette, pSrc->PaletteLength));
  Image* pResult = ImageOfUnchecked(result.get());
  pResult->HorzResolution = turn ? pSrc->VertResolution : pSrc->HorzResolution;
  pResult->VertResolution = turn ? pSrc->HorzResolution : pSrc->VertResolution;
  pResult->ResolutionIsAspectRatio = pSrc->ResolutionIsAspectRatio;
  if (turn) {
    Y_CHECK(YImageRotate90(hImage, result.get()));
    Y_CHECK(YImageFlipRows(result.get(), result.get(), flipX, flipY));
  } else {
    Y_CHECK(YImageFlipRows(hImage, result.get(), flipX, flipY));
  }
  *phResultImage = result.release();
  return Y_OK;
}

extern "C" YResult YImageFlipX(HYObject hImage) noexcept {
  Y_CHECK_ARG_KIND(hImage, YImage);
  return YImageFlipRows(hImage, hImage, true, false);
}

extern "C" YResult YImageFlipY(HYObject hImage) noexcept {
  Y_CHECK_ARG_KIND(hImage, YImage);
  return YImageFlipRows(hImage, hImage, false, true);
}

extern "C" YResult YImageFlipXY(HYObject hImage) noexcept {
  Y_CHECK_ARG_KIND(hImage, YImage);
  return YImageFlipRows(hImage, hImage, true, true);
}
