// Rectangle copies between plane sets with pixel-format conversion: the core
// that checks both sides, aligns sub-byte rows and runs one prepared
// conversion per row, and the entry points that present it for plane
// pointers, plane buffers and images.
#include "media/image/image_private.h"

#include <cstring>

namespace {

using ymedia::ImageOfUnchecked;
using ymedia::CopySide;
using ymedia::Image;

// All ones, the largest 64-bit value. CheckSide divides it by the stride to see whether stride
// times height still fits in 64 bits without doing the multiplication that could wrap.
constexpr YUInt64 kMaxUInt64 = ~YUInt64{0};
// Largest value of a signed 64-bit integer. Row steps are signed because bottom-up copies walk
// backwards, so strides are held to this limit before they are converted.
constexpr YUInt64 kMaxSigned = kMaxUInt64 >> 1;

// Destination options take one hexadecimal digit of the flags and source options the next one up,
// so each source bit is its destination twin shifted left by four (0x100 and 0x1000). Reverse and
// ExtraFirst are handed on to the pixel conversion, while BottomUp is carried out here through the
// first row and the sign of the row step.
constexpr YUInt32 kDstReverse = 0x100;
constexpr YUInt32 kDstExtraFirst = 0x200;
constexpr YUInt32 kDstBottomUp = 0x400;
constexpr YUInt32 kSrcReverse = 0x1000;
constexpr YUInt32 kSrcExtraFirst = 0x2000;
constexpr YUInt32 kSrcBottomUp = 0x4000;
// Masks over a side's whole digit. The entry points that take an image clear the digit of the
// image's side, so a caller's flags describe just the memory outside the image; 0x1400 with the
// destination digit cleared becomes 0x1000.
constexpr YUInt32 kDstOptions = 0xF00;
constexpr YUInt32 kSrcOptions = 0xF000;

// Bytes that width pixels take in one plane row, asking for an alignment of 1 so that no padding
// is added. It serves three purposes: the lower limit for a stride, the length of the last row in
// a size check, and the byte offset of a column that starts on a byte boundary.
YUInt64 MinimalStride(YPixelFormat format, YUInt64 width) {
  YUInt64 value = 0;
  ymedia::StrideForBits(static_cast<YUInt64>(ymedia::BitsPerPixel(format)), width, 1, &value);
  return value;
}

// The messages of one side's checks, in check order.
struct SideTexts {
  const YWChar* invalid;
  const YWChar* formatName;
  const YWChar* planesNull;
  // Names the argument for a null array and also for a null element inside it (planeNull).
  const YWChar* planesName;
  const YWChar* sizesNull;
  const YWChar* sizesName;
  // Reported without an argument name, as are the other messages here that have no matching name
  // field.
  const YWChar* planeCount;
  const YWChar* heightZero;
  const YWChar* heightName;
  const YWChar* leftWidth;
  const YWChar* topHeight;
  const YWChar* strideShort;
  const YWChar* planeNull;
  const YWChar* planeShort;
};

// The strings are matched to the SideTexts fields by position alone. All fields have the same
// type, so the compiler accepts two swapped strings and the wrong message would be reported; keep
// this list, the destination list and the struct in step.
constexpr SideTexts kSrcTexts = {
    u"srcPixelFormat is invalid", u"srcPixelFormat", u"arpSrcPlanes is NULL", u"arpSrcPlanes",
    u"arSrcPlaneSizes is NULL", u"arSrcPlaneSizes", u"srcPlaneCount do not match srcPixelFormat",
    u"srcHeight is zero", u"srcHeight", u"srcLeft plus width is greater than srcWidth",
    u"srcTop plus height is greater than srcHeight", u"srcStride is less than expected for srcPixelFormat and srcWidth",
    u"One of arpSrcPlanes elements is NULL",
    u"One of arSrcPlaneSizes elements is less than expected for srcPixelFormat, srcWidth and srcHeight",
};
// Same order as kSrcTexts, with the destination's argument names.
constexpr SideTexts kDstTexts = {
    u"dstPixelFormat is invalid", u"dstPixelFormat", u"arpDstPlanes is NULL", u"arpDstPlanes",
    u"arDstPlaneSizes is NULL", u"arDstPlaneSizes", u"dstPlaneCount do not match dstPixelFormat",
    u"dstHeight is zero", u"dstHeight", u"dstLeft plus width is greater than dstWidth",
    u"dstTop plus height is greater than dstHeight", u"dstStride is less than expected for dstPixelFormat and dstWidth",
    u"One of arpDstPlanes elements is NULL",
    u"One of arDstPlaneSizes elements is less than expected for dstPixelFormat, dstWidth and dstHeight",
};

// Checks one side without looking at any plane pointer or size value. The order matters: the
// format is validated before its plane count and bit depth are used, and the height is known to be
// nonzero before CheckPlanes subtracts 1 from it. An empty rectangle does not skip these checks,
// so a side with zero height is refused even when nothing would be copied.
YResult CheckSide(const CopySide& side, YUInt32 width, YUInt32 height, const SideTexts& t) {
  if (!ymedia::IsValidPixelFormat(side.format)) return ycore::ReportInvalidArgument(t.invalid, t.formatName);
  if (side.arpPlanes == nullptr) return Y_REPORT(Y_E_ARGUMENT_NULL, t.planesNull, t.planesName);
  if (side.arPlaneSizes == nullptr) return Y_REPORT(Y_E_ARGUMENT_NULL, t.sizesNull, t.sizesName);
  // The plane count must match the format exactly; later loops over planeCount rely on this to
  // stay within arrays of kMaxPlaneCount entries.
  if (side.planeCount != ymedia::PlaneCount(side.format)) return ycore::ReportInvalidArgument(t.planeCount, nullptr);
  if (side.height == 0) return ycore::ReportOutOfRange(t.heightZero, t.heightName);
  // The sums are formed in 64 bits because a 32-bit sum could wrap and look valid: left 0xFFFFFFF0
  // plus width 0x20 is 0x100000010, which would wrap to 0x10 and pass the comparison with the
  // side's width below.
  if (static_cast<YUInt64>(side.left) + width > 0xFFFFFFFFu || static_cast<YUInt64>(side.top) + height > 0xFFFFFFFFu) {
    return ycore::ReportOverflow();
  }
  // Touching the edge is allowed: left 60 plus width 40 fits a side 100 pixels wide, while width
  // 41 does not.
  if (static_cast<YUInt64>(side.left) + width > side.width) return ycore::ReportInvalidArgument(t.leftWidth, nullptr);
  if (static_cast<YUInt64>(side.top) + height > side.height) {
    return ycore::ReportInvalidArgument(t.topHeight, nullptr);
  }
  // The stride must cover the side's full width, not just the rectangle, even when the rectangle
  // is narrow.
  if (side.stride < MinimalStride(side.format, side.width)) {
    return ycore::ReportInvalidArgument(t.strideShort, nullptr);
  }
  // Proves that stride times height fits in 64 bits. As the minimal row is no longer than the
  // stride, the size that CheckPlanes computes is no larger than this product and cannot wrap
  // either. A zero stride is let past to avoid dividing by zero.
  if (side.stride != 0 && kMaxUInt64 / side.stride < side.height) return ycore::ReportOverflow();
  return Y_OK;
}

// Checks the planes of a side that has already passed CheckSide, which guarantees a nonzero height
// and a product that does not overflow. All planes share one stride, width and height, so one
// required size serves for each of them.
YResult CheckPlanes(const CopySide& side, const SideTexts& t) {
  // The last row needs just its pixels, not its padding: 3 rows with a stride of 16 and 10 bytes
  // of pixels need 2 * 16 + 10 = 42 bytes, not 48.
  const YUInt64 needed = (static_cast<YUInt64>(side.height) - 1) * side.stride + MinimalStride(side.format, side.width);
  // A null element is reported before its size is compared, plane by plane, so the first bad plane
  // decides the result.
  for (YInt32 i = 0; i < side.planeCount; ++i) {
    if (side.arpPlanes[i] == nullptr) return Y_REPORT(Y_E_ARGUMENT_NULL, t.planeNull, t.planesName);
    if (side.arPlaneSizes[i] < needed) return ycore::ReportInvalidArgument(t.planeShort, nullptr);
  }
  return Y_OK;
}

// The first pixel of the byte that holds pixel left (formats under 8 bits).
YUInt32 AlignedLeft(YUInt32 left, YInt32 bits) {
  // Pixels of 8 bits or more are taken to start on a byte, so their column needs no adjustment.
  if (bits >= 8) return left;
  // Rounds the bit position down to a whole byte and turns it back into a pixel index. With 4-bit
  // pixels, left 5 is bit 20, rounded down to 16, which is pixel 4; with 1-bit pixels, left 13
  // becomes 8. The product is 64 bits wide so that a large left cannot overflow.
  return static_cast<YUInt32>(((static_cast<YUInt64>(left) * bits) & ~YUInt64{7}) / static_cast<YUInt64>(bits));
}

// Places count pixels of bits each from bit position srcBit of pSrc at bit
// position dstBit of pDst, keeping every other destination bit: whole bytes
// go through masks, not one pixel at a time.
void PlaceBits(const YUInt8* pSrc, YUInt64 srcBit, YUInt8* pDst, YUInt64 dstBit, YUInt64 bitCount) {
  while (bitCount > 0) {
    const YUInt64 dstOffset = dstBit % 8;
    // Stops at the end of the destination byte or of the run, whichever comes first, so a turn
    // writes to a single byte.
    const YUInt64 chunk = std::min<YUInt64>(8 - dstOffset, bitCount);
    // Up to 8 source bits starting at srcBit, most significant first.
    const YUInt64 srcByte = srcBit / 8, srcOffset = srcBit % 8;
    // The first source byte sits in the upper half of a 16-bit window, leaving room for the next
    // byte below it.
    YUInt32 window = static_cast<YUInt32>(pSrc[srcByte]) << 8;
    // The second byte is read just when the chunk crosses into it. Reading it regardless could go
    // one byte past the end of the source row when the run ends in its last byte.
    if (srcOffset + chunk > 8) window |= pSrc[srcByte + 1];
    // Moves the chunk down to the lowest bits and cuts off what lies above it. With srcOffset 3
    // and chunk 2 the shift is 11, which leaves source bits 3 and 4.
    const YUInt32 bitsValue = (window >> (16 - srcOffset - chunk)) & ((1u << chunk) - 1);
    // Distance from the chunk's last bit to the low end of the destination byte: 0 when the chunk
    // reaches the end of the byte, 5 for 3 bits placed at its top.
    const YUInt32 shift = static_cast<YUInt32>(8 - dstOffset - chunk);
    const YUInt32 mask = ((1u << chunk) - 1) << shift;
    YUInt8& byte = pDst[dstBit / 8];
    // Clears the chunk's bits first and then sets the new ones, so neighbouring pixels in the same
    // byte keep their values.
    byte = static_cast<YUInt8>((byte & ~mask) | (bitsValue << shift));
    srcBit += chunk;
    dstBit += chunk;
    bitCount -= chunk;
  }
}

}  // namespace

namespace ymedia {

// Describes an image as one side of a copy. The two arrays belong to the caller, need room for the
// image's plane count and are referred to by the result, so they must outlive pSide. The handle is
// not checked here; callers must have established that it is an image.
void ImageSide(HYObject hImage, YUInt32 left, YUInt32 top, void** arpPlanes, YSizeType* arPlaneSizes,
               CopySide* pSide) noexcept {
  const Image* pImage = ImageOfUnchecked(hImage);
  for (YInt32 i = 0; i < pImage->PlaneCount; ++i) {
    YBufferGetPtr(pImage->Planes[i], &arpPlanes[i]);
    YBufferGetSize(pImage->Planes[i], &arPlaneSizes[i]);
  }
  YSizeType paletteSize = 0;
  // An image without a palette keeps a palette size of 0.
  if (pImage->Palette != nullptr) YBufferGetSize(pImage->Palette, &paletteSize);
  *pSide = CopySide{pImage->PixelFormat, pImage->MinValue, pImage->MaxValue, ImagePalettePtr(hImage), paletteSize,
                    pImage->PaletteLength, pImage->Width, pImage->Height, pImage->Stride, arpPlanes, arPlaneSizes,
                    pImage->PlaneCount, left, top};
}

// Copies a rectangle between sides that already satisfy the checks made in CopyCore; bounds, plane
// sizes and null planes are not looked at again. One conversion object is prepared for the first
// row and executed once per row. It writes straight into the destination when the rectangle covers
// whole destination bytes, and otherwise into a temporary row whose wanted bits are then moved
// into place.
YResult CopyCheckedRect(const CopySide& src, const CopySide& dst, YUInt32 width, YUInt32 height,
                        YUInt32 flags) noexcept {
  // Has to come before the row arithmetic: for a bottom-up copy with top 0 and height 0, top +
  // height - 1 would wrap to a huge row number.
  if (width == 0 || height == 0) return Y_OK;
  const bool srcUp = (flags & kSrcBottomUp) != 0, dstUp = (flags & kDstBottomUp) != 0;
  // Strides are about to become signed steps, so they must fit the signed type. For bottom-up
  // sides the largest value itself is refused too.
  if (src.stride > kMaxSigned || dst.stride > kMaxSigned || (srcUp && src.stride == kMaxSigned) ||
      (dstUp && dst.stride == kMaxSigned)) {
    return ycore::ReportOverflow();
  }
  const YInt32 bs = BitsPerPixel(src.format), bd = BitsPerPixel(dst.format);
  // The conversion is given byte addresses and so can start just at a pixel that begins a byte.
  // Both columns are moved back to such a pixel; the extra source pixels are converted and then
  // dropped, and the extra destination pixels are left untouched.
  const YUInt32 alignedSrcLeft = AlignedLeft(src.left, bs);
  const YUInt32 alignedDstLeft = AlignedLeft(dst.left, bd);
  // Unwanted pixels converted ahead of the rectangle: a 1-bit source with left 13 starts at pixel
  // 8, so skip is 5. It is 0 for sources of 8 bits or more.
  const YUInt32 skip = src.left - alignedSrcLeft;
  const YUInt64 n = static_cast<YUInt64>(skip) + width;
  // The conversion takes its pixel count as a signed 32-bit integer, and that count includes the
  // skipped pixels.
  if (n > 0x7FFFFFFF) return ycore::ReportOverflow();
  // Direct output needs a row that begins and ends on a destination byte with nothing to skip. For
  // a 1-bit destination at left 8, width 16 qualifies. Width 12 does not, as its last 4 bits share
  // a byte with pixels outside the rectangle, which a direct write could change.
  const bool direct = skip == 0 && dst.left == alignedDstLeft && (static_cast<YUInt64>(width) * bd) % 8 == 0;

  const void* srcRows[kMaxPlaneCount];
  YUInt8* dstRows[kMaxPlaneCount];
  // A bottom-up side starts at the rectangle's last row: top 2 with height 3 starts at row 4 and
  // then goes to rows 3 and 2. If both sides are bottom-up the picture is not flipped, since both
  // walk backwards together.
  const YUInt64 srcRow = srcUp ? static_cast<YUInt64>(src.top) + height - 1 : src.top;
  const YUInt64 dstRow = dstUp ? static_cast<YUInt64>(dst.top) + height - 1 : dst.top;
  for (YInt32 p = 0; p < src.planeCount; ++p) {
    // The aligned column begins a byte, so its minimal stride is exactly its offset in the row:
    // pixel 8 of a 1-bit row is at byte 1. The unaligned column must not be used here, because the
    // skipped pixels are counted from the aligned one.
    srcRows[p] = static_cast<const YUInt8*>(src.arpPlanes[p]) + MinimalStride(src.format, alignedSrcLeft) +
                 src.stride * srcRow;
  }
  for (YInt32 p = 0; p < dst.planeCount; ++p) {
    // Points to the byte that holds the rectangle's first pixel; any bit offset inside that byte
    // is added later, when PlaceBits is called.
    dstRows[p] = static_cast<YUInt8*>(dst.arpPlanes[p]) + MinimalStride(dst.format, alignedDstLeft) +
                 dst.stride * dstRow;
  }
  // Negated after the conversion to the signed type, so a bottom-up side moves one row towards the
  // start of the plane per step.
  const YSSizeType srcStep = srcUp ? -static_cast<YSSizeType>(src.stride) : static_cast<YSSizeType>(src.stride);
  const YSSizeType dstStep = dstUp ? -static_cast<YSSizeType>(dst.stride) : static_cast<YSSizeType>(dst.stride);

  // Holds the temporary row of each destination plane; the entries stay empty in the direct case.
  ycore::Block temp[ymedia::kMaxPlaneCount];
  void* convertRows[kMaxPlaneCount];
  if (direct) {
    for (YInt32 p = 0; p < dst.planeCount; ++p) convertRows[p] = dstRows[p];
  } else {
    // Room for one row of n pixels, so the skipped pixels fit as well. Every destination plane
    // gets a row of the same size.
    const YUInt64 tempSize = MinimalStride(dst.format, n);
    for (YInt32 p = 0; p < dst.planeCount; ++p) {
      // If a later plane cannot be allocated the copy ends here, before anything is written to the
      // destination.
      Y_CHECK(YMemoryAllocateZeroed(static_cast<YSizeType>(tempSize), temp[p].out()));
      convertRows[p] = temp[p].get();
    }
  }
  // The public creation, so that both palettes are checked against their
  // lengths before an entry is read.
  ycore::Ref<HYPixelFormatConversion> conversion;
  // The rows and steps given here are the starting state for the whole copy, since the loop below
  // calls the execution again without passing new addresses. The temporary row gets a step of 0 so
  // that each execution overwrites the same row; the direct case gets the real destination step.
  // The source step is the real one in both cases.
  Y_CHECK(YPixelFormatConversionCreate(
      dst.format, dst.hMinValue, dst.hMaxValue, dst.pPalette, dst.paletteSize, dst.paletteLength, convertRows,
      dst.planeCount, direct ? dstStep : 0, (flags & kDstReverse) != 0 ? Y_TRUE : Y_FALSE,
      (flags & kDstExtraFirst) != 0 ? Y_TRUE : Y_FALSE, src.format, src.hMinValue, src.hMaxValue, src.pPalette,
      src.paletteSize, src.paletteLength, srcRows, src.planeCount, srcStep,
      (flags & kSrcReverse) != 0 ? Y_TRUE : Y_FALSE, (flags & kSrcExtraFirst) != 0 ? Y_TRUE : Y_FALSE,
      static_cast<YInt32>(n), conversion.out()));

  // Bytes per row that a plain copy can move. For destination pixels under 8 bits this works just
  // when the temporary row and the destination are both byte aligned; if either is shifted, the
  // value is 0 and the whole row goes through PlaceBits. A 1-bit destination at left 8 with no
  // skip and width 12 gives 12 / 8 = 1 byte.
  const YUInt64 wholeBytes =
      (bd >= 8 || (skip == 0 && dst.left == alignedDstLeft)) ? static_cast<YUInt64>(width) * bd / 8 : 0;
  // Pixels covered by those bytes: 8 in the 12-pixel example, which leaves 4 for PlaceBits.
  const YUInt64 wholePixels = wholeBytes * 8 / static_cast<YUInt64>(bd);
  for (YUInt32 y = 0; y < height; ++y) {
    // A failure here ends the copy at once, and rows that were already written stay in the
    // destination.
    Y_CHECK(YPixelFormatConversionExecute(conversion.get()));
    // The conversion has written the row in place and moves on by its own step, so dstRows is not
    // needed after the setup.
    if (direct) continue;
    for (YInt32 p = 0; p < dst.planeCount; ++p) {
      const auto* pTemp = static_cast<const YUInt8*>(temp[p].get());
      if (wholeBytes != 0) {
        // Jumps over the skipped pixels in the temporary row. With skip 5 and 24-bit output the
        // copy starts at byte 15. Where the destination has less than 8 bits per pixel, this
        // branch is reached with skip 0, so the division loses nothing.
        std::memmove(dstRows[p], pTemp + static_cast<YUInt64>(skip) * bd / 8, static_cast<YSizeType>(wholeBytes));
      }
      if (wholePixels < width) {
        // Sub-byte remainder: its bits replace exactly the rectangle's bits.
        const YUInt64 srcBit = (static_cast<YUInt64>(skip) + wholePixels) * bd;
        // Position counted from the byte dstRows points to. A 4-bit destination with left 5 is
        // aligned to 4, so the first pixel goes to bit 4 and the upper half of that byte keeps
        // pixel 4.
        const YUInt64 dstBit = (static_cast<YUInt64>(dst.left - alignedDstLeft) + wholePixels) * bd;
        PlaceBits(pTemp, srcBit, dstRows[p], dstBit, (width - wholePixels) * bd);
      }
      // Moves to the next row by hand, as the conversion knows just the temporary row in this
      // case. A negative step walks upwards.
      dstRows[p] += dstStep;
    }
  }
  return Y_OK;
}

}  // namespace ymedia

namespace {

// Both sides are checked in full before any pixel is touched, so invalid arguments leave the
// destination unchanged. The order sets which error a caller sees: the source's description, then
// the destination's, then the source's planes and finally the destination's.
YResult CopyCore(const CopySide& src, const CopySide& dst, YUInt32 width, YUInt32 height, YUInt32 flags) {
  Y_CHECK(CheckSide(src, width, height, kSrcTexts));
  Y_CHECK(CheckSide(dst, width, height, kDstTexts));
  Y_CHECK(CheckPlanes(src, kSrcTexts));
  Y_CHECK(CheckPlanes(dst, kDstTexts));
  return ymedia::CopyCheckedRect(src, dst, width, height, flags);
}

// A side given as buffers: the pointers and sizes of its palette and planes.
struct BufferSide {
  void* planes[ymedia::kMaxPlaneCount] = {};
  YSizeType sizes[ymedia::kMaxPlaneCount] = {};
  const void* pPalette = nullptr;
  YSizeType paletteSize = 0;
};

// Fills a BufferSide from handles whose kinds the caller has checked for the palette but not for
// the planes. planeCount must not exceed kMaxPlaneCount, the size of the arrays written here.
// Without a palette the pointer and size keep their initial null and 0.
YResult ReadBuffers(const HYObject* arhPlanes, YInt32 planeCount, HYObject hPalette, const YWChar* szElementNull,
                    const YWChar* szPlanesName, BufferSide* pSide) {
  if (hPalette != nullptr) {
    void* p = nullptr;
    Y_CHECK(YBufferGetPtr(hPalette, &p));
    Y_CHECK(YBufferGetSize(hPalette, &pSide->paletteSize));
    pSide->pPalette = p;
  }
  for (YInt32 i = 0; i < planeCount; ++i) {
    // Reported here because an element must be a real handle before it can be asked for its
    // pointer; the message names the handle array instead of the pointer array that CheckPlanes
    // would name.
    if (arhPlanes[i] == nullptr) return Y_REPORT(Y_E_ARGUMENT_NULL, szElementNull, szPlanesName);
    Y_CHECK(YBufferGetPtr(arhPlanes[i], &pSide->planes[i]));
    Y_CHECK(YBufferGetSize(arhPlanes[i], &pSide->sizes[i]));
  }
  return Y_OK;
}

// A width x height rectangle at (left, top) of an image: its far edges must
// fit in 32 bits, then lie within the image's width and height (each with
// the caller's message).
YResult CheckRectangleInside(const Image* pImage, YUInt32 left, YUInt32 top, YUInt32 width, YUInt32 height,
                             const YWChar* szWidthMessage, const YWChar* szHeightMessage) {
  if (static_cast<YUInt64>(left) + width > 0xFFFFFFFFu || static_cast<YUInt64>(top) + height > 0xFFFFFFFFu) {
    return ycore::ReportOverflow();
  }
  // A rectangle that ends exactly at the edge passes, and so does an empty one placed at left
  // equal to the image width.
  if (static_cast<YUInt64>(left) + width > pImage->Width) {
    return ycore::ReportInvalidArgument(szWidthMessage, nullptr);
  }
  if (static_cast<YUInt64>(top) + height > pImage->Height) {
    return ycore::ReportInvalidArgument(szHeightMessage, nullptr);
  }
  return Y_OK;
}

}  // namespace

// The entry point through which the other copies in this group pass, whichever form their
// arguments have. It builds the two sides and leaves the geometry and plane checks to CopyCore.
// The value handles are optional: null is accepted, and a handle of another kind is refused before
// any other argument is examined.
extern "C" YResult YImageCopyPlanePtrsEx(
    YPixelFormat srcPixelFormat, HYObject hSrcMinValue, HYObject hSrcMaxValue, const void* pSrcPalette,
    YSizeType srcPaletteSize, YInt32 srcPaletteLength, YUInt32 srcWidth, YUInt32 srcHeight, YSizeType srcStride,
    const void* const* arpSrcPlanes, const YSizeType* arSrcPlaneSizes, YInt32 srcPlaneCount, YUInt32 srcLeft,
    YUInt32 srcTop, YPixelFormat dstPixelFormat, HYObject hDstMinValue, HYObject hDstMaxValue,
    const void* pDstPalette, YSizeType dstPaletteSize, YInt32 dstPaletteLength, YUInt32 dstWidth, YUInt32 dstHeight,
    YSizeType dstStride, void* const* arpDstPlanes, const YSizeType* arDstPlaneSizes, YInt32 dstPlaneCount,
    YUInt32 dstLeft, YUInt32 dstTop, YUInt32 width, YUInt32 height, YUInt32 flags) noexcept {
  if (hSrcMinValue != nullptr) Y_CHECK_KIND(hSrcMinValue, YValue);
  if (hSrcMaxValue != nullptr) Y_CHECK_KIND(hSrcMaxValue, YValue);
  if (hDstMinValue != nullptr) Y_CHECK_KIND(hDstMinValue, YValue);
  if (hDstMaxValue != nullptr) Y_CHECK_KIND(hDstMaxValue, YValue);
  // CopySide has a single pointer type for both directions, so the source's const is cast away to
  // fill it. The copy turns these pointers back into const ones and just reads through them, which
  // has to stay so.
  const CopySide src = {srcPixelFormat, hSrcMinValue, hSrcMaxValue, pSrcPalette, srcPaletteSize, srcPaletteLength,
                        srcWidth, srcHeight, srcStride, const_cast<void* const*>(arpSrcPlanes), arSrcPlaneSizes,
                        srcPlaneCount, srcLeft, srcTop};
  const CopySide dst = {dstPixelFormat, hDstMinValue, hDstMaxValue, pDstPalette, dstPaletteSize, dstPaletteLength,
                        dstWidth, dstHeight, dstStride, arpDstPlanes, arDstPlaneSizes, dstPlaneCount, dstLeft,
                        dstTop};
  return CopyCore(src, dst, width, height, flags);
}

// For formats that need neither a value range nor a palette: these are passed as null with palette
// size and length 0 on both sides.
extern "C" YResult YImageCopyPlanePtrs(YPixelFormat srcPixelFormat, YUInt32 srcWidth, YUInt32 srcHeight,
                                       YSizeType srcStride, const void* const* arpSrcPlanes,
                                       const YSizeType* arSrcPlaneSizes, YInt32 srcPlaneCount, YUInt32 srcLeft,
                                       YUInt32 srcTop, YPixelFormat dstPixelFormat, YUInt32 dstWidth,
                                       YUInt32 dstHeight, YSizeType dstStride, void* const* arpDstPlanes,
                                       const YSizeType* arDstPlaneSizes, YInt32 dstPlaneCount, YUInt32 dstLeft,
                                       YUInt32 dstTop, YUInt32 width, YUInt32 height, YUInt32 flags) noexcept {
  return YImageCopyPlanePtrsEx(srcPixelFormat, nullptr, nullptr, nullptr, 0, 0, srcWidth, srcHeight, srcStride,
                               arpSrcPlanes, arSrcPlaneSizes, srcPlaneCount, srcLeft, srcTop, dstPixelFormat, nullptr,
                               nullptr, nullptr, 0, 0, dstWidth, dstHeight, dstStride, arpDstPlanes, arDstPlaneSizes,
                               dstPlaneCount, dstLeft, dstTop, width, height, flags);
}

// Turns buffer handles into pointers and sizes, then hands over to YImageCopyPlanePtrsEx. Handle
// kinds and plane counts are settled first, since the buffers are read before the formats, strides
// and rectangle are checked.
extern "C" YResult YImageCopyPlanesEx(
    YPixelFormat srcPixelFormat, HYObject hSrcMinValue, HYObject hSrcMaxValue, HYObject hSrcPalette,
    YInt32 srcPaletteLength, YUInt32 srcWidth, YUInt32 srcHeight, YSizeType srcStride, const HYObject* arhSrcPlanes,
    YInt32 srcPlaneCount, YUInt32 srcLeft, YUInt32 srcTop, YPixelFormat dstPixelFormat, HYObject hDstMinValue,
    HYObject hDstMaxValue, HYObject hDstPalette, YInt32 dstPaletteLength, YUInt32 dstWidth, YUInt32 dstHeight,
    YSizeType dstStride, const HYObject* arhDstPlanes, YInt32 dstPlaneCount, YUInt32 dstLeft, YUInt32 dstTop,
    YUInt32 width, YUInt32 height, YUInt32 flags) noexcept {
  if (hSrcMinValue != nullptr) Y_CHECK_KIND(hSrcMinValue, YValue);
  if (hSrcMaxValue != nullptr) Y_CHECK_KIND(hSrcMaxValue, YValue);
  if (hSrcPalette != nullptr) Y_CHECK_KIND(hSrcPalette, YBuffer);
  if (hDstMinValue != nullptr) Y_CHECK_KIND(hDstMinValue, YValue);
  if (hDstMaxValue != nullptr) Y_CHECK_KIND(hDstMaxValue, YValue);
  if (hDstPalette != nullptr) Y_CHECK_KIND(hDstPalette, YBuffer);
  Y_CHECK_ARG_NULL_UNLESS_EMPTY(arhSrcPlanes, srcPlaneCount);
  // Protects the fixed arrays in BufferSide, which ReadBuffers fills without a limit of its own.
  // Whether the count suits the pixel format is checked later in CheckSide.
  Y_CHECK_ARG_IN_RANGE(srcPlaneCount, srcPlaneCount <= ymedia::kMaxPlaneCount);
  Y_CHECK_ARG_NULL_UNLESS_EMPTY(arhDstPlanes, dstPlaneCount);
  Y_CHECK_ARG_IN_RANGE(dstPlaneCount, dstPlaneCount <= ymedia::kMaxPlaneCount);
  BufferSide src, dst;
  Y_CHECK(ReadBuffers(arhSrcPlanes, srcPlaneCount, hSrcPalette, u"One of arhSrcPlanes elements is NULL",
                      u"arhSrcPlanes", &src));
  // A null plane on the source side is reported before anything is read from the destination's
  // buffers.
  Y_CHECK(ReadBuffers(arhDstPlanes, dstPlaneCount, hDstPalette, u"One of arhDstPlanes elements is NULL",
                      u"arhDstPlanes", &dst));
  return YImageCopyPlanePtrsEx(srcPixelFormat, hSrcMinValue, hSrcMaxValue, src.pPalette, src.paletteSize,
                               srcPaletteLength, srcWidth, srcHeight, srcStride, src.planes, src.sizes,
                               srcPlaneCount, srcLeft, srcTop, dstPixelFormat, hDstMinValue, hDstMaxValue,
                               dst.pPalette, dst.paletteSize, dstPaletteLength, dstWidth, dstHeight, dstStride,
                               dst.planes, dst.sizes, dstPlaneCount, dstLeft, dstTop, width, height, flags);
}

// YImageCopyPlanesEx without value ranges and palettes on either side.
extern "C" YResult YImageCopyPlanes(YPixelFormat srcPixelFormat, YUInt32 srcWidth, YUInt32 srcHeight,
                                    YSizeType srcStride, const HYObject* arhSrcPlanes, YInt32 srcPlaneCount,
                                    YUInt32 srcLeft, YUInt32 srcTop, YPixelFormat dstPixelFormat, YUInt32 dstWidth,
                                    YUInt32 dstHeight, YSizeType dstStride, const HYObject* arhDstPlanes,
                                    YInt32 dstPlaneCount, YUInt32 dstLeft, YUInt32 dstTop, YUInt32 width,
                                    YUInt32 height, YUInt32 flags) noexcept {
  return YImageCopyPlanesEx(srcPixelFormat, nullptr, nullptr, nullptr, 0, srcWidth, srcHeight, srcStride,
                            arhSrcPlanes, srcPlaneCount, srcLeft, srcTop, dstPixelFormat, nullptr, nullptr, nullptr, 0,
                            dstWidth, dstHeight, dstStride, arhDstPlanes, dstPlaneCount, dstLeft, dstTop, width,
                            height, flags);
}

// Copies from caller-supplied plane buffers into an image, whose own format, range, palette, size
// and stride describe the destination. left and top are the position in the planes, dstLeft and
// dstTop the position in the image.
extern "C" YResult YImageCopyFromPlanesEx(HYObject hImage, YPixelFormat pixelFormat, HYObject hMinValue,
                                          HYObject hMaxValue, HYObject hPalette, YInt32 paletteLength, YUInt32 width,
                                          YUInt32 height, YSizeType stride, const HYObject* arhPlanes,
                                          YInt32 planeCount, YUInt32 left, YUInt32 top, YUInt32 dstLeft,
                                          YUInt32 dstTop, YUInt32 rectWidth, YUInt32 rectHeight,
                                          YUInt32 flags) noexcept {
  if (hMinValue != nullptr) Y_CHECK_KIND(hMinValue, YValue);
  if (hMaxValue != nullptr) Y_CHECK_KIND(hMaxValue, YValue);
  if (hPalette != nullptr) Y_CHECK_KIND(hPalette, YBuffer);
  Y_CHECK_ARG_KIND(hImage, YImage);
  const Image* pImage = ImageOfUnchecked(hImage);
  // The destination options are cleared because they describe memory layouts of the caller's, not
  // of an image: its rows are written top to bottom. Source options pass through, so a bottom-up
  // source can still be turned over.
  return YImageCopyPlanesEx(pixelFormat, hMinValue, hMaxValue, hPalette, paletteLength, width, height, stride,
                            arhPlanes, planeCount, left, top, pImage->PixelFormat, pImage->MinValue,
                            pImage->MaxValue, pImage->Palette, pImage->PaletteLength, pImage->Width, pImage->Height,
                            pImage->Stride, pImage->Planes, pImage->PlaneCount, dstLeft, dstTop, rectWidth,
                            rectHeight, flags & ~kDstOptions);
}

// Mirror of YImageCopyFromPlanesEx: the image is the source at (srcLeft, srcTop) and the planes
// are the destination at (left, top).
extern "C" YResult YImageCopyToPlanesEx(HYObject hImage, YUInt32 srcLeft, YUInt32 srcTop, YPixelFormat pixelFormat,
                                        HYObject hMinValue, HYObject hMaxValue, HYObject hPalette,
                                        YInt32 paletteLength, YUInt32 width, YUInt32 height, YSizeType stride,
                                        const HYObject* arhPlanes, YInt32 planeCount, YUInt32 left, YUInt32 top,
                                        YUInt32 rectWidth, YUInt32 rectHeight, YUInt32 flags) noexcept {
  if (hMinValue != nullptr) Y_CHECK_KIND(hMinValue, YValue);
  if (hMaxValue != nullptr) Y_CHECK_KIND(hMaxValue, YValue);
  if (hPalette != nullptr) Y_CHECK_KIND(hPalette, YBuffer);
  Y_CHECK_ARG_KIND(hImage, YImage);
  const Image* pImage = ImageOfUnchecked(hImage);
  // Here the source options are cleared, and the destination options stay in force for the
  // caller's planes.
  return YImageCopyPlanesEx(pImage->PixelFormat, pImage->MinValue, pImage->MaxValue, pImage->Palette,
                            pImage->PaletteLength, pImage->Width, pImage->Height, pImage->Stride, pImage->Planes,
                            pImage->PlaneCount, srcLeft, srcTop, pixelFormat, hMinValue, hMaxValue, hPalette,
                            paletteLength, width, height, stride, arhPlanes, planeCount, left, top, rectWidth,
                            rectHeight, flags & ~kSrcOptions);
}

// Copies between two images, converting when their formats differ. Both handles must be images
// before their fields are read. No flags are passed, so both are walked top to bottom.
extern "C" YResult YImageCopyToImage(HYObject hSrcImage, YUInt32 left, YUInt32 top, YUInt32 width, YUInt32 height,
                                     HYObject hDstImage, YUInt32 dstLeft, YUInt32 dstTop) noexcept {
  Y_CHECK_ARG_KIND(hSrcImage, YImage);
  Y_CHECK_ARG_KIND(hDstImage, YImage);
  const Image* pSrc = ImageOfUnchecked(hSrcImage);
  const Image* pDst = ImageOfUnchecked(hDstImage);
  // CheckSide would refuse the same rectangles, but with messages about srcLeft and srcWidth,
  // which this function does not have. Checking first lets the messages name the image concerned.
  Y_CHECK(CheckRectangleInside(pSrc, left, top, width, height, u"left plus width is greater than hSrcImage width",
                               u"top plus height is greater than hSrcImage height"));
  Y_CHECK(CheckRectangleInside(pDst, dstLeft, dstTop, width, height,
                               u"dstLeft plus width is greater than hDstImage width",
                               u"dstTop plus height is greater than hDstImage height"));
  return YImageCopyPlanesEx(pSrc->PixelFormat, pSrc->MinValue, pSrc->MaxValue, pSrc->Palette, pSrc->PaletteLength,
                            pSrc->Width, pSrc->Height, pSrc->Stride, pSrc->Planes, pSrc->PlaneCount, left, top,
                            pDst->PixelFormat, pDst->MinValue, pDst->MaxValue, pDst->Palette, pDst->PaletteLength,
                            pDst->Width, pDst->Height, pDst->Stride, pDst->Planes, pDst->PlaneCount, dstLeft, dstTop,
                            width, height, 0);
}

// Copies the whole source image. Nothing is clipped: the destination must have room for all of it
// at (dstLeft, dstTop), otherwise the call is refused.
extern "C" YResult YImageCopyAllToImage(HYObject hSrcImage, HYObject hDstImage, YUInt32 dstLeft,
                                        YUInt32 dstTop) noexcept {
  if (hSrcImage != nullptr) Y_CHECK_KIND(hSrcImage, YImage);
  if (hDstImage != nullptr) Y_CHECK_KIND(hDstImage, YImage);
  // The source must be known to exist before its width and height are read below. A null
  // destination is left for YImageCopyToImage to report.
  Y_CHECK_ARG_NULL_AS(hSrcImage, hImage);
  return YImageCopyToImage(hSrcImage, 0, 0, ImageOfUnchecked(hSrcImage)->Width, ImageOfUnchecked(hSrcImage)->Height,
                           hDstImage, dstLeft, dstTop);
}

// Variant for plane buffers with no value range or palette. The kind of hImage is checked here,
// and a null image is passed on for YImageCopyFromPlanesEx to refuse.
extern "C" YResult YImageCopyFromPlanes(HYObject hImage, YPixelFormat pixelFormat, YUInt32 width, YUInt32 height,
                                        YSizeType stride, const HYObject* arhPlanes, YInt32 planeCount, YUInt32 left,
                                        YUInt32 top, YUInt32 dstLeft, YUInt32 dstTop, YUInt32 rectWidth,
                                        YUInt32 rectHeight, YUInt32 flags) noexcept {
  if (hImage != nullptr) Y_CHECK_KIND(hImage, YImage);
  return YImageCopyFromPlanesEx(hImage, pixelFormat, nullptr, nullptr, nullptr, 0, width, height, stride, arhPlanes,
                                planeCount, left, top, dstLeft, dstTop, rectWidth, rectHeight, flags);
}

// Counterpart of YImageCopyFromPlanes for the other direction, with the same treatment of a null
// image.
extern "C" YResult YImageCopyToPlanes(HYObject hImage, YUInt32 srcLeft, YUInt32 srcTop, YPixelFormat pixelFormat,
                                      YUInt32 width, YUInt32 height, YSizeType stride, const HYObject* arhPlanes,
                                      YInt32 planeCount, YUInt32 left, YUInt32 top, YUInt32 rectWidth,
                                      YUInt32 rectHeight, YUInt32 flags) noexcept {
  if (hImage != nullptr) Y_CHECK_KIND(hImage, YImage);
  return YImageCopyToPlanesEx(hImage, srcLeft, srcTop, pixelFormat, nullptr, nullptr, nullptr, 0, width, height,
                              stride, arhPlanes, planeCount, left, top, rectWidth, rectHeight, flags);
}

// ---- Plane pointers, single pixel blocks and images --------------------------------------

namespace {

// A pixel block has one plane: its format must be valid and not separated.
YResult CheckSinglePlane(YPixelFormat format, const YWChar* szInvalid, const YWChar* szSeveral,
                         const YWChar* szName) {
  // Comes first because the plane count is asked for a valid format.
  if (!ymedia::IsValidPixelFormat(format)) return ycore::ReportInvalidArgument(szInvalid, szName);
  if (ymedia::PlaneCount(format) != 1) return ycore::ReportInvalidArgument(szSeveral, szName);
  return Y_OK;
}

// Binds the source's texts. Checking a block's format up front gives a message about several
// planes, where the plane copy would complain about a plane count that the caller of a block
// function never passed.
YResult CheckSrcBlock(YPixelFormat format) {
  return CheckSinglePlane(format, u"srcPixelFormat is invalid", u"srcPixelFormat specifies more than one plane",
                          u"srcPixelFormat");
}

YResult CheckDstBlock(YPixelFormat format) {
  return CheckSinglePlane(format, u"dstPixelFormat is invalid", u"dstPixelFormat specifies more than one plane",
                          u"dstPixelFormat");
}

}  // namespace

// Treats each block as an array of one plane by passing the addresses of the pointer and size
// parameters, which live until the call returns. A null block thus becomes a null element and is
// reported by CheckPlanes, after the formats and the geometry of both sides.
extern "C" YResult YImageCopyPixelsPtr(YPixelFormat srcPixelFormat, YUInt32 srcWidth, YUInt32 srcHeight,
                                       YSizeType srcStride, const void* pSrcPixels, YSizeType srcPixelsSize,
                                       YUInt32 srcLeft, YUInt32 srcTop, YPixelFormat dstPixelFormat,
                                       YUInt32 dstWidth, YUInt32 dstHeight, YSizeType dstStride, void* pDstPixels,
                                       YSizeType dstPixelsSize, YUInt32 dstLeft, YUInt32 dstTop, YUInt32 width,
                                       YUInt32 height, YUInt32 flags) noexcept {
  Y_CHECK(CheckSrcBlock(srcPixelFormat));
  Y_CHECK(CheckDstBlock(dstPixelFormat));
  return YImageCopyPlanePtrs(srcPixelFormat, srcWidth, srcHeight, srcStride, &pSrcPixels, &srcPixelsSize, 1, srcLeft,
                             srcTop, dstPixelFormat, dstWidth, dstHeight, dstStride, &pDstPixels, &dstPixelsSize, 1,
                             dstLeft, dstTop, width, height, flags);
}

// Buffer version of YImageCopyPixelsPtr. The handle kinds are checked before the formats, so a
// handle of the wrong kind is reported first.
extern "C" YResult YImageCopyPixels(YPixelFormat srcPixelFormat, YUInt32 srcWidth, YUInt32 srcHeight,
                                    YSizeType srcStride, HYObject hSrcPixels, YUInt32 srcLeft, YUInt32 srcTop,
                                    YPixelFormat dstPixelFormat, YUInt32 dstWidth, YUInt32 dstHeight,
                                    YSizeType dstStride, HYObject hDstPixels, YUInt32 dstLeft, YUInt32 dstTop,
                                    YUInt32 width, YUInt32 height, YUInt32 flags) noexcept {
  if (hSrcPixels != nullptr) Y_CHECK_KIND(hSrcPixels, YBuffer);
  if (hDstPixels != nullptr) Y_CHECK_KIND(hDstPixels, YBuffer);
  Y_CHECK(CheckSrcBlock(srcPixelFormat));
  Y_CHECK(CheckDstBlock(dstPixelFormat));
  // A NULL block is reported as a NULL plane of its side by the plane copy.
  return YImageCopyPlanes(srcPixelFormat, srcWidth, srcHeight, srcStride, &hSrcPixels, 1, srcLeft, srcTop,
                          dstPixelFormat, dstWidth, dstHeight, dstStride, &hDstPixels, 1, dstLeft, dstTop, width,
                          height, flags);
}

// Copies from raw plane pointers into an image. As the source has no buffer handles, the image is
// opened into pointers and sizes through ImageSide, so that both sides can go to
// YImageCopyPlanePtrsEx in the same form.
extern "C" YResult YImageCopyFromPlanePtrsEx(HYObject hImage, YPixelFormat pixelFormat, HYObject hMinValue,
                                             HYObject hMaxValue, const void* pPalette, YSizeType paletteSize,
                                             YInt32 paletteLength, YUInt32 width, YUInt32 height, YSizeType stride,
                                             const void* const* arpPlanes, const YSizeType* arPlaneSizes,
                                             YInt32 planeCount, YUInt32 left, YUInt32 top, YUInt32 dstLeft,
                                             YUInt32 dstTop, YUInt32 rectWidth, YUInt32 rectHeight,
                                             YUInt32 flags) noexcept {
  if (hMinValue != nullptr) Y_CHECK_KIND(hMinValue, YValue);
  if (hMaxValue != nullptr) Y_CHECK_KIND(hMaxValue, YValue);
  Y_CHECK_ARG_KIND(hImage, YImage);
  // Backing storage for dst, which refers to these arrays; they must stay in scope until the copy
  // has returned.
  void* planes[ymedia::kMaxPlaneCount];
  YSizeType sizes[ymedia::kMaxPlaneCount];
  CopySide dst;
  ymedia::ImageSide(hImage, dstLeft, dstTop, planes, sizes, &dst);
  // The side is passed on field by field and built again by the callee, which takes the position
  // from dstLeft and dstTop. The destination options are dropped because the image is the
  // destination.
  return YImageCopyPlanePtrsEx(pixelFormat, hMinValue, hMaxValue, pPalette, paletteSize, paletteLength, width, height,
                               stride, arpPlanes, arPlaneSizes, planeCount, left, top, dst.format, dst.hMinValue,
                               dst.hMaxValue, dst.pPalette, dst.paletteSize, dst.paletteLength, dst.width,
                               dst.height, dst.stride, dst.arpPlanes, dst.arPlaneSizes, dst.planeCount, dstLeft,
                               dstTop, rectWidth, rectHeight, flags & ~kDstOptions);
}

extern "C" YResult YImageCopyFromPlanePtrs(HYObject hImage, YPixelFormat pixelFormat, YUInt32 width, YUInt32 height,
                                           YSizeType stride, const void* const* arpPlanes,
                                           const YSizeType* arPlaneSizes, YInt32 planeCount, YUInt32 left,
                                           YUInt32 top, YUInt32 dstLeft, YUInt32 dstTop, YUInt32 rectWidth,
                                           YUInt32 rectHeight, YUInt32 flags) noexcept {
  if (hImage != nullptr) Y_CHECK_KIND(hImage, YImage);
  return YImageCopyFromPlanePtrsEx(hImage, pixelFormat, nullptr, nullptr, nullptr, 0, 0, width, height, stride,
                                   arpPlanes, arPlaneSizes, planeCount, left, top, dstLeft, dstTop, rectWidth,
                                   rectHeight, flags);
}

// Wraps the single block as a one-plane source. The block's format is checked before a null image
// is reported, since that is left to the function at the end of the chain.
extern "C" YResult YImageCopyFromPixelsPtr(HYObject hImage, YPixelFormat pixelFormat, YUInt32 width, YUInt32 height,
                                           YSizeType stride, const void* pPixels, YSizeType pixelsSize, YUInt32 left,
                                           YUInt32 top, YUInt32 dstLeft, YUInt32 dstTop, YUInt32 rectWidth,
                                           YUInt32 rectHeight, YUInt32 flags) noexcept {
  if (hImage != nullptr) Y_CHECK_KIND(hImage, YImage);
  Y_CHECK(CheckSrcBlock(pixelFormat));
  return YImageCopyFromPlanePtrs(hImage, pixelFormat, width, height, stride, &pPixels, &pixelsSize, 1, left, top,
                                 dstLeft, dstTop, rectWidth, rectHeight, flags);
}

// Passes the address of its handle parameter as a one-element plane array; a null hPixels is
// therefore reported by ReadBuffers as a null element.
extern "C" YResult YImageCopyFromPixels(HYObject hImage, YPixelFormat pixelFormat, YUInt32 width, YUInt32 height,
                                        YSizeType stride, HYObject hPixels, YUInt32 left, YUInt32 top,
                                        YUInt32 dstLeft, YUInt32 dstTop, YUInt32 rectWidth, YUInt32 rectHeight,
                                        YUInt32 flags) noexcept {
  if (hImage != nullptr) Y_CHECK_KIND(hImage, YImage);
  if (hPixels != nullptr) Y_CHECK_KIND(hPixels, YBuffer);
  Y_CHECK(CheckSrcBlock(pixelFormat));
  return YImageCopyFromPlanes(hImage, pixelFormat, width, height, stride, &hPixels, 1, left, top, dstLeft, dstTop,
                              rectWidth, rectHeight, flags);
}

// Uses width and height twice, as the size of the block and as the size of the rectangle, starting
// at the block's pixel (0, 0). The block is not cut to fit: 64 pixels placed at dstLeft 40 of an
// image 100 wide reach 104, and the call is refused.
extern "C" YResult YImageCopyAllFromPixelsPtr(HYObject hImage, YPixelFormat pixelFormat, YUInt32 width,
                                              YUInt32 height, YSizeType stride, const void* pPixels,
                                              YSizeType pixelsSize, YUInt32 dstLeft, YUInt32 dstTop,
                                              YUInt32 flags) noexcept {
  if (hImage != nullptr) Y_CHECK_KIND(hImage, YImage);
  return YImageCopyFromPixelsPtr(hImage, pixelFormat, width, height, stride, pPixels, pixelsSize, 0, 0, dstLeft,
                                 dstTop, width, height, flags);
}

// Same doubling of width and height as in YImageCopyAllFromPixelsPtr, for a block held in a
// buffer.
extern "C" YResult YImageCopyAllFromPixels(HYObject hImage, YPixelFormat pixelFormat, YUInt32 width, YUInt32 height,
                                           YSizeType stride, HYObject hPixels, YUInt32 dstLeft, YUInt32 dstTop,
                                           YUInt32 flags) noexcept {
  if (hImage != nullptr) Y_CHECK_KIND(hImage, YImage);
  if (hPixels != nullptr) Y_CHECK_KIND(hPixels, YBuffer);
  return YImageCopyFromPixels(hImage, pixelFormat, width, height, stride, hPixels, 0, 0, dstLeft, dstTop, width,
                              height, flags);
}

// Mirror of YImageCopyFromPlanePtrsEx: ImageSide opens the image as the source, and the caller's
// pointers are written to.
extern "C" YResult YImageCopyToPlanePtrsEx(HYObject hImage, YUInt32 srcLeft, YUInt32 srcTop,
                                           YPixelFormat pixelFormat, HYObject hMinValue, HYObject hMaxValue,
                                           const void* pPalette, YSizeType paletteSize, YInt32 paletteLength,
                                           YUInt32 width, YUInt32 height, YSizeType stride, void* const* arpPlanes,
                                           const YSizeType* arPlaneSizes, YInt32 planeCount, YUInt32 left,
                                           YUInt32 top, YUInt32 rectWidth, YUInt32 rectHeight,
                                           YUInt32 flags) noexcept {
  if (hMinValue != nullptr) Y_CHECK_KIND(hMinValue, YValue);
  if (hMaxValue != nullptr) Y_CHECK_KIND(hMaxValue, YValue);
  Y_CHECK_ARG_KIND(hImage, YImage);
  // src refers to these two arrays, so they have to live as long as it does.
  void* planes[ymedia::kMaxPlaneCount];
  YSizeType sizes[ymedia::kMaxPlaneCount];
  CopySide src;
  ymedia::ImageSide(hImage, srcLeft, srcTop, planes, sizes, &src);
  // Clears the source options, as the source is the image; the destination options still apply to
  // the caller's planes.
  return YImageCopyPlanePtrsEx(src.format, src.hMinValue, src.hMaxValue, src.pPalette, src.paletteSize,
                               src.paletteLength, src.width, src.height, src.stride, src.arpPlanes, src.arPlaneSizes,
                               src.planeCount, srcLeft, srcTop, pixelFormat, hMinValue, hMaxValue, pPalette,
                               paletteSize, paletteLength, width, height, stride, arpPlanes, arPlaneSizes, planeCount,
                               left, top, rectWidth, rectHeight, flags & ~kSrcOptions);
}

// Passes no value range and no palette for the caller's planes; the image's own still apply to the
// source.
extern "C" YResult YImageCopyToPlanePtrs(HYObject hImage, YUInt32 srcLeft, YUInt32 srcTop, YPixelFormat pixelFormat,
                                         YUInt32 width, YUInt32 height, YSizeType stride, void* const* arpPlanes,
                                         const YSizeType* arPlaneSizes, YInt32 planeCount, YUInt32 left, YUInt32 top,
                                         YUInt32 rectWidth, YUInt32 rectHeight, YUInt32 flags) noexcept {
  if (hImage != nullptr) Y_CHECK_KIND(hImage, YImage);
  return YImageCopyToPlanePtrsEx(hImage, srcLeft, srcTop, pixelFormat, nullptr, nullptr, nullptr, 0, 0, width, height,
                                 stride, arpPlanes, arPlaneSizes, planeCount, left, top, rectWidth, rectHeight, flags);
}

// The block is the destination here, so its format is checked with the destination texts.
extern "C" YResult YImageCopyToPixelsPtr(HYObject hImage, YUInt32 srcLeft, YUInt32 srcTop, YPixelFormat pixelFormat,
                                         YUInt32 width, YUInt32 height, YSizeType stride, void* pPixels,
                                         YSizeType pixelsSize, YUInt32 left, YUInt32 top, YUInt32 rectWidth,
                                         YUInt32 rectHeight, YUInt32 flags) noexcept {
  if (hImage != nullptr) Y_CHECK_KIND(hImage, YImage);
  Y_CHECK(CheckDstBlock(pixelFormat));
  return YImageCopyToPlanePtrs(hImage, srcLeft, srcTop, pixelFormat, width, height, stride, &pPixels, &pixelsSize, 1,
                               left, top, rectWidth, rectHeight, flags);
}

// Buffer version of YImageCopyToPixelsPtr; the one-element array is the address of the handle
// parameter.
extern "C" YResult YImageCopyToPixels(HYObject hImage, YUInt32 srcLeft, YUInt32 srcTop, YPixelFormat pixelFormat,
                                      YUInt32 width, YUInt32 height, YSizeType stride, HYObject hPixels,
                                      YUInt32 left, YUInt32 top, YUInt32 rectWidth, YUInt32 rectHeight,
                                      YUInt32 flags) noexcept {
  if (hImage != nullptr) Y_CHECK_KIND(hImage, YImage);
  if (hPixels != nullptr) Y_CHECK_KIND(hPixels, YBuffer);
  Y_CHECK(CheckDstBlock(pixelFormat));
  return YImageCopyToPlanes(hImage, srcLeft, srcTop, pixelFormat, width, height, stride, &hPixels, 1, left, top,
                            rectWidth, rectHeight, flags);
}

// width and height describe the block, while the rectangle is the whole image, so the block must
// be large enough to take the image at (dstLeft, dstTop). An image 64 wide at dstLeft 10 needs a
// block at least 74 wide.
extern "C" YResult YImageCopyAllToPixelsPtr(HYObject hImage, YPixelFormat pixelFormat, YUInt32 width, YUInt32 height,
                                            YSizeType stride, void* pPixels, YSizeType pixelsSize, YUInt32 dstLeft,
                                            YUInt32 dstTop, YUInt32 flags) noexcept {
  // A null image has to be refused here and not further down the chain, because its width and
  // height are read to form the next call.
  Y_CHECK_ARG_KIND(hImage, YImage);
  return YImageCopyToPixelsPtr(hImage, 0, 0, pixelFormat, width, height, stride, pPixels, pixelsSize, dstLeft, dstTop,
                               ImageOfUnchecked(hImage)->Width, ImageOfUnchecked(hImage)->Height, flags);
}

// Buffer version of YImageCopyAllToPixelsPtr. A buffer handle of the wrong kind is reported before
// a missing image; a null buffer is reported later, as a null plane.
extern "C" YResult YImageCopyAllToPixels(HYObject hImage, YPixelFormat pixelFormat, YUInt32 width, YUInt32 height,
                                         YSizeType stride, HYObject hPixels, YUInt32 dstLeft, YUInt32 dstTop,
                                         YUInt32 flags) noexcept {
  if (hPixels != nullptr) Y_CHECK_KIND(hPixels, YBuffer);
  Y_CHECK_ARG_KIND(hImage, YImage);
  return YImageCopyToPixels(hImage, 0, 0, pixelFormat, width, height, stride, hPixels, dstLeft, dstTop,
                            ImageOfUnchecked(hImage)->Width, ImageOfUnchecked(hImage)->Height, flags);
}
