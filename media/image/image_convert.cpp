// New images made from others: converted copies of a rectangle, crops in the
// same layout, clones with a copy of the info, copies of raw planes and pixel
// blocks (with or without resolutions), the whole-image conversions of the
// static type YImages (which share pixels or return the image itself where
// they can) and the palette writers need.
#include "media/image/image_private.h"

#include <cstring>

namespace {


using ymedia::ImageOfUnchecked;
using ymedia::Image;


// Every builder here keeps its half-made image in a ycore::Ref, so an early return through Y_CHECK
// drops it, and the caller's handle is set only by release() at the end. Rectangle copies that
// change format end in YImageCreateFromImageRect, while raw blocks pass through thin wrappers down
// to YImageCreateCopyOfPlanes or YImageCreateCopyOfPlanePtrs. YImageCrop builds on the former, and
// YImageClone on YImageCrop. The ToMonochrome, ToGrayscale, ToRgb and color wrapper calls all meet
// in YImagesConvert, which picks between returning its input, wrapping its planes under a new
// palette, and converting into a new image.
void CopyResolutions(const Image* pSrc, HYObject hDst) {
  Image* pDst = ImageOfUnchecked(hDst);
  pDst->HorzResolution = pSrc->HorzResolution;
  pDst->VertResolution = pSrc->VertResolution;
  pDst->ResolutionIsAspectRatio = pSrc->ResolutionIsAspectRatio;
}

// Checks that a rectangle lies inside the image. The sums are formed in 64 bits, because in 32
// bits a left of 0xFFFFFFFF plus a width of 2 would wrap to 1 and look valid. A rectangle that
// ends exactly on the edge passes, and so does an empty one placed there. The two texts are the
// messages reported for the horizontal and the vertical case.
YResult CheckRect(const Image* pImage, YUInt32 left, YUInt32 top, YUInt32 width, YUInt32 height,
                  const YWChar* szLeftWidth, const YWChar* szTopHeight) {
  if (static_cast<YUInt64>(left) + width > 0xFFFFFFFFu || static_cast<YUInt64>(top) + height > 0xFFFFFFFFu) {
    return ycore::ReportOverflow();
  }
  // The sum is widened again although it is now known to fit in 32 bits, so this line stays right
  // even if the check above is moved.
  if (static_cast<YUInt64>(left) + width > pImage->Width) return ycore::ReportInvalidArgument(szLeftWidth, nullptr);
  if (static_cast<YUInt64>(top) + height > pImage->Height) return ycore::ReportInvalidArgument(szTopHeight, nullptr);
  return Y_OK;
}

// The image's default palette for its format, as creation gives it.
YResult SetDefaultPalette(HYObject hImage) {
  Image* pImage = ImageOfUnchecked(hImage);
  YInt32 length = 0;
  ycore::Ref<HYObject> palette;
  // The source side is left empty (format 0, no range, no palette), so the result depends only on
  // the image's own format and range. The new palette is made before the old one is dropped, which
  // leaves the image as it was when this call fails.
  Y_CHECK(YPixelFormatCreateDstPalette(0, nullptr, nullptr, nullptr, 0, 0, Y_FALSE, Y_FALSE, pImage->PixelFormat,
                                       pImage->MinValue, pImage->MaxValue, Y_FALSE, Y_FALSE, &length, palette.out()));
  if (pImage->Palette != nullptr) YObjectUnrefKeepError(pImage->Palette);
  pImage->Palette = palette.release();
  // The length counts only together with a palette, so an image that gets none always ends with 0.
  pImage->PaletteLength = pImage->Palette != nullptr ? length : 0;
  return Y_OK;
}

// YImages is a static type: it groups functions and needs no more than a name and its module in
// the record.
constexpr YObjectTypeRecord kImagesRecord = ycore::ObjectRecord(YMediaModuleOf, {
    .name = u"YImages",
    .isStatic = Y_TRUE,
});

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YImages, kImagesRecord);

// Makes the palette an image would need in another pixel format. The image supplies its own
// format, range and palette as the source, and the caller supplies the target format and range.
// Nothing is stored in the image; the palette and its length go back through the two out
// parameters.
extern "C" YResult YImageCreateConvertedPalette(HYObject hImage, YPixelFormat dstPixelFormat, HYObject hDstMinValue,
                                                HYObject hDstMaxValue, YUInt32 flags, YInt32* pDstPaletteLength,
                                                HYObject* phDstPalette) noexcept {
  // Null bounds are allowed and passed on, so only a handle that is present has its kind checked.
  if (hDstMinValue != nullptr) Y_CHECK_KIND(hDstMinValue, YValue);
  if (hDstMaxValue != nullptr) Y_CHECK_KIND(hDstMaxValue, YValue);
  Y_CHECK_ARG_KIND(hImage, YImage);
  const Image* pImage = ImageOfUnchecked(hImage);
  YSizeType paletteSize = 0;
  // The palette travels with two measures, the size of its buffer and its entry count. Without a
  // palette the size stays 0.
  if (pImage->Palette != nullptr) Y_CHECK(YBufferGetSize(pImage->Palette, &paletteSize));
  return YPixelFormatCreateDstPalette(pImage->PixelFormat, pImage->MinValue, pImage->MaxValue,
                                      ymedia::ImagePalettePtr(hImage), paletteSize, pImage->PaletteLength, Y_FALSE,
                                      Y_FALSE, dstPixelFormat, hDstMinValue, hDstMaxValue,
                                      (flags & 0x100) != 0 ? Y_TRUE : Y_FALSE, (flags & 0x200) != 0 ? Y_TRUE : Y_FALSE,
                                      pDstPaletteLength, phDstPalette);
}

// Sets up a conversion that reads its rows from this image and writes to planes the caller owns.
// Flag 0x400 makes it walk the source from the last row up, by starting at that row and using a
// negative step. The pointers handed over lead straight into the image's own planes, so no pixels
// are copied here.
extern "C" YResult YImageCreatePixelFormatConversion(HYObject hImage, YPixelFormat dstPixelFormat,
                                                     HYObject hDstMinValue, HYObject hDstMaxValue,
                                                     const void* pDstPalette, YSizeType dstPaletteSize,
                                                     YInt32 dstPaletteLength, void* const* arpDstPlanes,
                                                     YInt32 dstPlaneCount, YSizeType dstStride, YUInt32 flags,
                                                     HYPixelFormatConversion* phConversion) noexcept {
  if (phConversion != nullptr) *phConversion = nullptr;
  if (hDstMinValue != nullptr) Y_CHECK_KIND(hDstMinValue, YValue);
  if (hDstMaxValue != nullptr) Y_CHECK_KIND(hDstMaxValue, YValue);
  Y_CHECK_ARG_KIND(hImage, YImage);
  Y_CHECK_ARG_NULL(phConversion);
  const Image* pImage = ImageOfUnchecked(hImage);
  const bool bottomUp = (flags & 0x400) != 0;
  // The width is passed on as a YInt32 at the end, so a larger one is refused here instead of
  // turning negative in the cast.
  if (pImage->Width > static_cast<YUInt32>(INT32_MAX)) return ycore::ReportOverflow();
  constexpr YSizeType kMaxSigned = static_cast<YSizeType>(INT64_MAX);
  // Both strides are cast to a signed type below, and the source stride may also be negated, so
  // values beyond the signed range must be stopped first.
  if (dstStride > kMaxSigned || pImage->Stride > kMaxSigned || (bottomUp && pImage->Stride == kMaxSigned)) {
    return ycore::ReportOverflow();
  }
  // The source rows: every plane from row 0 down, or from the last row up.
  const void* arpRows[ymedia::kMaxPlaneCount] = {};
  // The height test keeps an empty image from computing 0 - 1, which would wrap to a huge row
  // number. For 480 rows of 1920 bytes read bottom up, the first row is 479, at offset 919680, and
  // the step is -1920.
  const YSizeType firstRow = bottomUp && pImage->Height > 0 ? pImage->Height - 1 : 0;
  // The same stride serves every plane, so each start pointer moves by the same offset.
  for (YInt32 p = 0; p < pImage->PlaneCount; ++p) {
    arpRows[p] = ymedia::ImagePlanePtr(hImage, p) + firstRow * pImage->Stride;
  }
  YSizeType paletteSize = 0;
  if (pImage->Palette != nullptr) Y_CHECK(YBufferGetSize(pImage->Palette, &paletteSize));
  const YSSizeType srcStep = bottomUp ? -static_cast<YSSizeType>(pImage->Stride) : static_cast<YSSizeType>(pImage->Stride);
  return YPixelFormatConversionCreate(
      dstPixelFormat, hDstMinValue, hDstMaxValue, pDstPalette, dstPaletteSize, dstPaletteLength, arpDstPlanes,
      dstPlaneCount, static_cast<YSSizeType>(dstStride), (flags & 0x100) != 0 ? Y_TRUE : Y_FALSE,
      (flags & 0x200) != 0 ? Y_TRUE : Y_FALSE, pImage->PixelFormat, pImage->MinValue, pImage->MaxValue,
      ymedia::ImagePalettePtr(hImage), paletteSize, pImage->PaletteLength, arpRows, pImage->PlaneCount, srcStep,
      Y_FALSE, Y_FALSE, static_cast<YInt32>(pImage->Width), phConversion);
}

// Makes an image of the requested format and size, gives it a palette derived from the source, and
// then converts the rectangle into its top left corner. The rectangle is checked before anything
// is allocated, and on failure *phImage stays null.
extern "C" YResult YImageCreateFromImageRect(YPixelFormat dstPixelFormat, YSizeType dstStride, HYObject hSrcImage,
                                             YUInt32 left, YUInt32 top, YUInt32 width, YUInt32 height, YUInt32 flags,
                                             HYObject* phImage) noexcept {
  if (phImage != nullptr) *phImage = nullptr;
  Y_CHECK_ARG_KIND(hSrcImage, YImage);
  const Image* pSrc = ImageOfUnchecked(hSrcImage);
  Y_CHECK(CheckRect(pSrc, left, top, width, height, u"left plus width is greater than srcImage width",
                    u"top plus height is greater than srcImage height"));
  Y_CHECK_ARG_NULL(phImage);
  ycore::Ref<HYObject> image;
  // The caller's flags affect only the creation; the palette and copy calls below get 0.
  Y_CHECK(YImageCreateEx(dstPixelFormat, width, height, dstStride, nullptr, 0, Y_FALSE, flags, image.out()));
  Image* pImage = ImageOfUnchecked(image.get());
  YInt32 length = 0;
  ycore::Ref<HYObject> palette;
  // The range is read from the new image, so the palette fits the values that creation gave it.
  Y_CHECK(YImageCreateConvertedPalette(hSrcImage, dstPixelFormat, pImage->MinValue, pImage->MaxValue, 0, &length,
                                       palette.out()));
  // The palette is attached before the pixels are copied, because a copy into an indexed format
  // has to find the destination's entries on the image. release() hands the reference over to the
  // image, so the Ref no longer drops it.
  pImage->Palette = palette.release();
  pImage->PaletteLength = pImage->Palette != nullptr ? length : 0;
  // The full source planes are passed along with their whole width and height, and left and top
  // select the part to read. The 0, 0 after them is the destination corner.
  Y_CHECK(YImageCopyFromPlanesEx(image.get(), pSrc->PixelFormat, pSrc->MinValue, pSrc->MaxValue, pSrc->Palette,
                                 pSrc->PaletteLength, pSrc->Width, pSrc->Height, pSrc->Stride, pSrc->Planes,
                                 pSrc->PlaneCount, left, top, 0, 0, width, height, 0));
  CopyResolutions(pSrc, image.get());
  *phImage = image.release();
  return Y_OK;
}

// Converts the whole image as a rectangle from (0, 0). The kind check must come first, since the
// call below reads the size directly from the handle.
extern "C" YResult YImageCreateFromImage(YPixelFormat pixelFormat, YSizeType stride, HYObject hSrcImage,
                                         YUInt32 flags, HYObject* phImage) noexcept {
  Y_CHECK_ARG_KIND(hSrcImage, YImage);
  Y_CHECK_ARG_NULL(phImage);
  return YImageCreateFromImageRect(pixelFormat, stride, hSrcImage, 0, 0, ImageOfUnchecked(hSrcImage)->Width,
                                   ImageOfUnchecked(hSrcImage)->Height, flags, phImage);
}

// Copies a rectangle out of separate plane buffers into a new image of the same format. srcWidth
// and srcHeight describe the whole source block, while width and height are the size of the
// result. The image ends with the default palette of its format, so a caller with indexed pixels
// and a palette of its own must set that afterwards, as YImageCrop does.
extern "C" YResult YImageCreateCopyOfPlanes(YPixelFormat pixelFormat, YSizeType dstStride, YUInt32 srcWidth,
                                            YUInt32 srcHeight, YSizeType srcStride, const HYObject* arhSrcPlanes,
                                            YInt32 planeCount, YUInt32 left, YUInt32 top, YUInt32 width,
                                            YUInt32 height, YUInt32 flags, HYObject* phImage) noexcept {
  Y_CHECK_ARG_NULL(phImage);
  *phImage = nullptr;
  ycore::Ref<HYObject> image;
  Y_CHECK(YImageCreateEx(pixelFormat, width, height, dstStride, nullptr, 0, Y_FALSE, flags, image.out()));
  // No range or palette is given for the source, as both sides have the same format. Unlike the
  // copy in YImageCreateFromImageRect, this one receives the caller's flags as well.
  Y_CHECK(YImageCopyFromPlanesEx(image.get(), pixelFormat, nullptr, nullptr, nullptr, 0, srcWidth, srcHeight, srcStride,
                                 arhSrcPlanes, planeCount, left, top, 0, 0, width, height, flags));
  Y_CHECK(SetDefaultPalette(image.get()));
  *phImage = image.release();
  return Y_OK;
}

namespace {

// Sets both resolutions of a new image and clears the aspect flag; the image
// is released when a setter fails.
YResult FinishWithResolution(ycore::Ref<HYObject>* pImage, YSingle horz, YSingle vert, HYObject* phImage) {
  // The setters are used here, not plain field writes as in CopyResolutions, because these values
  // come from the caller and a refusal has to be reported. The Ref comes in by pointer so that
  // ownership moves only after all three succeed; until then the caller's Ref still holds the
  // image.
  Y_CHECK(YImageSetHorzResolution(pImage->get(), horz));
  Y_CHECK(YImageSetVertResolution(pImage->get(), vert));
  Y_CHECK(YImageSetResolutionIsAspectRatio(pImage->get(), Y_FALSE));
  *phImage = pImage->release();
  return Y_OK;
}

// Guards the functions that take one pixel block. The format is validated first, so that the plane
// count is asked only of a valid format.
YResult CheckSinglePlaneFormat(YPixelFormat pixelFormat) {
  if (!ymedia::IsValidPixelFormat(pixelFormat)) {
    return Y_REPORT_INVALID_ARG(pixelFormat);
  }
  if (ymedia::PlaneCount(pixelFormat) != 1) {
    return ycore::ReportInvalidArgument(u"pixelFormat specifies more than one plane", u"pixelFormat");
  }
  return Y_OK;
}

// The block that holds a rectangle at (left, top) of width x height pixels.
YResult BlockSize(YUInt32 left, YUInt32 top, YUInt32 width, YUInt32 height, YUInt32* pBlockWidth,
                  YUInt32* pBlockHeight) {
  if (static_cast<YUInt64>(left) + width > 0xFFFFFFFFu || static_cast<YUInt64>(top) + height > 0xFFFFFFFFu) {
    return ycore::ReportOverflow();
  }
  *pBlockWidth = left + width;
  *pBlockHeight = top + height;
  return Y_OK;
}

// srcStride x rows bytes: the size of a raw block the caller passes without one.
YResult BlockBytes(YSizeType srcStride, YUInt32 rows, YSizeType* pSize) {
  // Dividing the largest size by the row count finds an overflow without causing one, and the test
  // for 0 rows avoids a division by zero. A stride of 440 with 70 rows gives 30800 bytes.
  if (rows != 0 && srcStride > ~YSizeType{0} / rows) return ycore::ReportOverflow();
  *pSize = srcStride * rows;
  return Y_OK;
}

}  // namespace

// Converts a rectangle as YImageCreateFromImageRect does, then replaces the resolutions copied
// from the source with the given ones. There is no flags parameter, so 0 is used.
extern "C" YResult YImageCreateFromImageRectWithResolution(YPixelFormat pixelFormat, YSizeType stride,
                                                           YSingle horzResolution, YSingle vertResolution,
                                                           HYObject hSrcImage, YUInt32 left, YUInt32 top,
                                                           YUInt32 width, YUInt32 height,
                                                           HYObject* phImage) noexcept {
  // A null source passes this check and is left to the inner call; only a handle of another kind
  // is turned away here, before phImage is looked at.
  if (hSrcImage != nullptr) Y_CHECK_KIND(hSrcImage, YImage);
  Y_CHECK_ARG_NULL(phImage);
  *phImage = nullptr;
  ycore::Ref<HYObject> image;
  Y_CHECK(YImageCreateFromImageRect(pixelFormat, stride, hSrcImage, left, top, width, height, 0, image.out()));
  return FinishWithResolution(&image, horzResolution, vertResolution, phImage);
}

// The whole-image form: the inner call copies the source's resolutions first, and the final step
// overwrites them and clears the aspect flag.
extern "C" YResult YImageCreateFromImageWithResolution(YPixelFormat pixelFormat, YSizeType stride,
                                                       YSingle horzResolution, YSingle vertResolution,
                                                       HYObject hSrcImage, HYObject* phImage) noexcept {
  if (hSrcImage != nullptr) Y_CHECK_KIND(hSrcImage, YImage);
  Y_CHECK_ARG_NULL(phImage);
  *phImage = nullptr;
  ycore::Ref<HYObject> image;
  Y_CHECK(YImageCreateFromImage(pixelFormat, stride, hSrcImage, 0, image.out()));
  return FinishWithResolution(&image, horzResolution, vertResolution, phImage);
}

// The raw pointer twin of YImageCreateCopyOfPlanes. Plain pointers carry no length, so
// arSrcPlaneSizes must run parallel to arpSrcPlanes with one size for each of the planeCount
// planes. The steps and their order are otherwise the same, including the default palette at the
// end.
extern "C" YResult YImageCreateCopyOfPlanePtrs(YPixelFormat pixelFormat, YSizeType dstStride, YUInt32 srcWidth,
                                               YUInt32 srcHeight, YSizeType srcStride,
                                               const void* const* arpSrcPlanes, const YSizeType* arSrcPlaneSizes,
                                               YInt32 planeCount, YUInt32 left, YUInt32 top, YUInt32 width,
                                               YUInt32 height, YUInt32 flags, HYObject* phImage) noexcept {
  Y_CHECK_ARG_NULL(phImage);
  *phImage = nullptr;
  ycore::Ref<HYObject> image;
  Y_CHECK(YImageCreateEx(pixelFormat, width, height, dstStride, nullptr, 0, Y_FALSE, flags, image.out()));
  Y_CHECK(YImageCopyFromPlanePtrsEx(image.get(), pixelFormat, nullptr, nullptr, nullptr, 0, 0, srcWidth, srcHeight,
                                    srcStride, arpSrcPlanes, arSrcPlaneSizes, planeCount, left, top, 0, 0, width,
                                    height, flags));
  Y_CHECK(SetDefaultPalette(image.get()));
  *phImage = image.release();
  return Y_OK;
}

// Copies from a single buffer by treating it as a list of one plane. This works only for formats
// with exactly one plane, which is why the format is checked before the call is forwarded.
extern "C" YResult YImageCreateCopyOfPixels(YPixelFormat pixelFormat, YSizeType dstStride, YUInt32 srcWidth,
                                            YUInt32 srcHeight, YSizeType srcStride, HYObject hSrcPixels,
                                            YUInt32 left, YUInt32 top, YUInt32 width, YUInt32 height, YUInt32 flags,
                                            HYObject* phImage) noexcept {
  if (phImage != nullptr) *phImage = nullptr;
  if (hSrcPixels != nullptr) Y_CHECK_KIND(hSrcPixels, YBuffer);
  Y_CHECK(CheckSinglePlaneFormat(pixelFormat));
  Y_CHECK_ARG_NULL(hSrcPixels);
  Y_CHECK_ARG_NULL(phImage);
  // The address of the parameter itself serves as the one-element plane array, so it is valid just
  // for the length of this call.
  return YImageCreateCopyOfPlanes(pixelFormat, dstStride, srcWidth, srcHeight, srcStride, &hSrcPixels, 1, left, top,
                                  width, height, flags, phImage);
}

// Same as YImageCreateCopyOfPixels for raw memory. The pointer and its size are each passed as an
// array of one element, matching the plane count of 1.
extern "C" YResult YImageCreateCopyOfPixelsPtr(YPixelFormat pixelFormat, YSizeType dstStride, YUInt32 srcWidth,
                                               YUInt32 srcHeight, YSizeType srcStride, const void* pSrcPixels,
                                               YSizeType srcPixelsSize, YUInt32 left, YUInt32 top, YUInt32 width,
                                               YUInt32 height, YUInt32 flags, HYObject* phImage) noexcept {
  if (phImage != nullptr) *phImage = nullptr;
  Y_CHECK(CheckSinglePlaneFormat(pixelFormat));
  Y_CHECK_ARG_NULL(pSrcPixels);
  Y_CHECK_ARG_NULL(phImage);
  return YImageCreateCopyOfPlanePtrs(pixelFormat, dstStride, srcWidth, srcHeight, srcStride, &pSrcPixels,
                                     &srcPixelsSize, 1, left, top, width, height, flags, phImage);
}

// Here the source block and the copied rectangle are the same size, so width and height are passed
// twice with an offset of (0, 0). Note that dstStride comes before srcStride, as in the calls it
// forwards to.
extern "C" YResult YImageCreateCopyOfAllPixels(YPixelFormat pixelFormat, YUInt32 width, YUInt32 height,
                                               YSizeType dstStride, YSizeType srcStride, HYObject hSrcPixels,
                                               YUInt32 flags, HYObject* phImage) noexcept {
  if (hSrcPixels != nullptr) Y_CHECK_KIND(hSrcPixels, YBuffer);
  return YImageCreateCopyOfPixels(pixelFormat, dstStride, width, height, srcStride, hSrcPixels, 0, 0, width, height,
                                  flags, phImage);
}

// Raw memory form of the whole-block copy. All checks are left to YImageCreateCopyOfPixelsPtr,
// which also clears *phImage.
extern "C" YResult YImageCreateCopyOfAllPixelsPtr(YPixelFormat pixelFormat, YUInt32 width, YUInt32 height,
                                                  YSizeType dstStride, YSizeType srcStride, const void* pSrcPixels,
                                                  YSizeType srcPixelsSize, YUInt32 flags,
                                                  HYObject* phImage) noexcept {
  return YImageCreateCopyOfPixelsPtr(pixelFormat, dstStride, width, height, srcStride, pSrcPixels, srcPixelsSize, 0,
                                     0, width, height, flags, phImage);
}

// The caller gives the rectangle but no size for the block around it, so the smallest block that
// contains the rectangle is derived with BlockSize. The buffer has to hold rows up to top +
// height, each srcStride bytes apart.
extern "C" YResult YImageCreateCopyOfPixelsWithResolution(YPixelFormat pixelFormat, YUInt32 width, YUInt32 height,
                                                          YSizeType dstStride, YSingle horzResolution,
                                                          YSingle vertResolution, YSizeType srcStride,
                                                          HYObject hSrcPixels, YUInt32 left, YUInt32 top,
                                                          HYObject* phImage) noexcept {
  if (hSrcPixels != nullptr) Y_CHECK_KIND(hSrcPixels, YBuffer);
  Y_CHECK_ARG_NULL(phImage);
  *phImage = nullptr;
  YUInt32 blockWidth = 0, blockHeight = 0;
  Y_CHECK(BlockSize(left, top, width, height, &blockWidth, &blockHeight));
  ycore::Ref<HYObject> image;
  Y_CHECK(YImageCreateCopyOfPixels(pixelFormat, dstStride, blockWidth, blockHeight, srcStride, hSrcPixels, left, top,
                                   width, height, 0, image.out()));
  return FinishWithResolution(&image, horzResolution, vertResolution, phImage);
}

// Takes neither a block size nor a byte count, so both are derived: first the block from the
// rectangle, then its bytes from srcStride and the block height. The caller must therefore own
// srcStride x (top + height) readable bytes at pSrcPixels, a full stride for the last row
// included.
extern "C" YResult YImageCreateCopyOfPixelsPtrWithResolution(YPixelFormat pixelFormat, YUInt32 width, YUInt32 height,
                                                             YSizeType dstStride, YSingle horzResolution,
                                                             YSingle vertResolution, YSizeType srcStride,
                                                             const void* pSrcPixels, YUInt32 left, YUInt32 top,
                                                             HYObject* phImage) noexcept {
  Y_CHECK_ARG_NULL(phImage);
  *phImage = nullptr;
  YUInt32 blockWidth = 0, blockHeight = 0;
  Y_CHECK(BlockSize(left, top, width, height, &blockWidth, &blockHeight));
  YSizeType blockBytes = 0;
  Y_CHECK(BlockBytes(srcStride, blockHeight, &blockBytes));
  ycore::Ref<HYObject> image;
  Y_CHECK(YImageCreateCopyOfPixelsPtr(pixelFormat, dstStride, blockWidth, blockHeight, srcStride, pSrcPixels,
                                      blockBytes, left, top, width, height, 0, image.out()));
  return FinishWithResolution(&image, horzResolution, vertResolution, phImage);
}

// With an offset of (0, 0) the derived block is exactly width x height.
extern "C" YResult YImageCreateCopyOfAllPixelsWithResolution(YPixelFormat pixelFormat, YUInt32 width, YUInt32 height,
                                                             YSizeType dstStride, YSingle horzResolution,
                                                             YSingle vertResolution, YSizeType srcStride,
                                                             HYObject hSrcPixels, HYObject* phImage) noexcept {
  if (hSrcPixels != nullptr) Y_CHECK_KIND(hSrcPixels, YBuffer);
  return YImageCreateCopyOfPixelsWithResolution(pixelFormat, width, height, dstStride, horzResolution, vertResolution,
                                                srcStride, hSrcPixels, 0, 0, phImage);
}

// With top at 0, the memory at pSrcPixels has to span srcStride x height bytes.
extern "C" YResult YImageCreateCopyOfAllPixelsPtrWithResolution(YPixelFormat pixelFormat, YUInt32 width,
                                                                YUInt32 height, YSizeType dstStride,
                                                                YSingle horzResolution, YSingle vertResolution,
                                                                YSizeType srcStride, const void* pSrcPixels,
                                                                HYObject* phImage) noexcept {
  return YImageCreateCopyOfPixelsPtrWithResolution(pixelFormat, width, height, dstStride, horzResolution,
                                                   vertResolution, srcStride, pSrcPixels, 0, 0, phImage);
}

// Cuts out a rectangle in the same format and with the same stride as the source, so a narrow crop
// still uses rows as long as the original's. The pixels are copied, not shared. Range, palette and
// resolutions are carried over afterwards, because the plane copy knows only the format.
extern "C" YResult YImageCrop(HYObject hImage, YUInt32 left, YUInt32 top, YUInt32 width, YUInt32 height,
                              HYObject* phResultImage) noexcept {
  if (phResultImage != nullptr) *phResultImage = nullptr;
  Y_CHECK_ARG_KIND(hImage, YImage);
  const Image* pImage = ImageOfUnchecked(hImage);
  // Each value is tested alone first, so the error names the argument at fault. The sums still
  // need CheckRect: with a 100 pixel wide image, left 60 and width 50 both pass here, but 110 does
  // not fit.
  Y_CHECK_ARG_IN_RANGE(left, left <= pImage->Width);
  Y_CHECK_ARG_IN_RANGE(top, top <= pImage->Height);
  Y_CHECK_ARG_IN_RANGE(width, width <= pImage->Width);
  Y_CHECK_ARG_IN_RANGE(height, height <= pImage->Height);
  Y_CHECK(CheckRect(pImage, left, top, width, height, u"left plus width is greater than image width",
                    u"top plus height is greater than image height"));
  Y_CHECK_ARG_NULL(phResultImage);
  ycore::Ref<HYObject> copy;
  Y_CHECK(YImageCreateCopyOfPlanes(pImage->PixelFormat, pImage->Stride, pImage->Width, pImage->Height, pImage->Stride,
                                   pImage->Planes, pImage->PlaneCount, left, top, width, height, 0, copy.out()));
  Y_CHECK(YImageSetMinValue(copy.get(), pImage->MinValue));
  Y_CHECK(YImageSetMaxValue(copy.get(), pImage->MaxValue));
  // This replaces the default palette that YImageCreateCopyOfPlanes attached, which would show
  // indexed pixels in the wrong colors.
  Y_CHECK(YImageSetPalette(copy.get(), pImage->Palette, pImage->PaletteLength));
  CopyResolutions(pImage, copy.get());
  *phResultImage = copy.release();
  return Y_OK;
}

// A clone is a crop of the full rectangle plus its own copy of the info object. YImageCrop does
// not carry the info over, so it is cloned and attached here, and later edits to one image's info
// do not reach the other.
extern "C" YResult YImageClone(HYObject hObject, HYObject* phClonedObject) noexcept {
  Y_CHECK_ARG_KIND(hObject, YImage);
  Y_CHECK_ARG_NULL(phClonedObject);
  *phClonedObject = nullptr;
  const Image* pImage = ImageOfUnchecked(hObject);
  ycore::Ref<HYObject> copy;
  Y_CHECK(YImageCrop(hObject, 0, 0, pImage->Width, pImage->Height, copy.out()));
  ycore::Ref<HYObject> info;
  Y_CHECK(YObjectClone(pImage->Info, info.out()));
  Y_CHECK(ymedia::ImageReplaceInfo(copy.get(), info.get()));
  *phClonedObject = copy.release();
  return Y_OK;
}

// ---- Whole-image conversions --------------------------------------------------------------

namespace {

// Tells how far a conversion can reuse the source's pixel planes. kNone means the pixels must be
// converted; kShared means the stored values already work as palette indexes; kSharedInverted
// means they do so once the palette is put in reverse order.
enum class Sharing { kNone, kShared, kSharedInverted };

// Decides whether the image's stored values can be read as indexes of the target format. That
// takes an indexed target and either an indexed source of the same index width, or plain unsigned
// grayscale without an extra channel whose sample width equals the index width. Grayscale must
// also span the full default range, forwards or backwards; for a narrower range the answer stays
// kNone.
YResult SharingOf(HYObject hImage, YPixelFormat pixelFormat, Sharing* pSharing) {
  *pSharing = Sharing::kNone;
  const Image* pImage = ImageOfUnchecked(hImage);
  const YPixelFormat src = pImage->PixelFormat;
  if (!ymedia::IsIndexed(pixelFormat)) return Y_OK;
  // For two indexed formats only the index width matters here, since a difference in color layout
  // is settled by converting the palette.
  if (ymedia::IsIndexed(src)) {
    if (ymedia::BitsPerIndex(src) == ymedia::BitsPerIndex(pixelFormat)) *pSharing = Sharing::kShared;
    return Y_OK;
  }
  if (ymedia::SampleType(src) != yptGrayscale || ymedia::ExtraChannel(src) != yecNone ||
      ymedia::ChannelFormat(src) != ycfUnsignedInteger ||
      ymedia::BitsPerChannel(src) != ymedia::BitsPerIndex(pixelFormat)) {
    return Y_OK;
  }
  YBoolean minIsMin = Y_FALSE, maxIsMax = Y_FALSE;
  Y_CHECK(YPixelFormatIsDefaultMinValue(pImage->MinValue, src, &minIsMin));
  Y_CHECK(YPixelFormatIsDefaultMaxValue(pImage->MaxValue, src, &maxIsMax));
  if (minIsMin && maxIsMax) {
    *pSharing = Sharing::kShared;
    return Y_OK;
  }
  // Checks for a range that runs backwards, with each bound equal to the opposite default. For
  // 8-bit samples with a minimum of 255 and a maximum of 0, sample 0 is the brightest, so the
  // entry at index 0 must be the one that normally sits at 255.
  YBoolean minIsMax = Y_FALSE, maxIsMin = Y_FALSE;
  Y_CHECK(YPixelFormatIsDefaultMaxValue(pImage->MinValue, src, &minIsMax));
  Y_CHECK(YPixelFormatIsDefaultMinValue(pImage->MaxValue, src, &maxIsMin));
  if (minIsMax && maxIsMin) *pSharing = Sharing::kSharedInverted;
  return Y_OK;
}

// Reverses the palette in place by swapping entries from both ends towards the middle. With 4
// entries it swaps 0 with 3 and 1 with 2; with an odd count the middle one stays put. A null
// palette or a length below 2 changes nothing.
void ReverseEntries(HYObject hPalette, YInt32 length, YSizeType entrySize) {
  void* p = nullptr;
  if (hPalette == nullptr || Y_FAILED(YBufferGetPtr(hPalette, &p))) return;
  auto* bytes = static_cast<YUInt8*>(p);
  // Holds one entry during a swap, so entrySize must not exceed these 120 bytes.
  YUInt8 swap[15 * 8];
  for (YInt32 i = 0, j = length - 1; i < j; ++i, --j) {
    std::memcpy(swap, bytes + entrySize * i, entrySize);
    std::memcpy(bytes + entrySize * i, bytes + entrySize * j, entrySize);
    std::memcpy(bytes + entrySize * j, swap, entrySize);
  }
}

// Converts without a given range, so the target format's own bounds apply.
YResult ConvertTo(HYObject hImage, YPixelFormat pixelFormat, HYObject* phResultImage) {
  Y_CHECK_ARG_NULL(phResultImage);
  return YImagesConvert(hImage, pixelFormat, nullptr, nullptr, phResultImage);
}

}  // namespace

// Converts a whole image by the cheapest way that fits: the same handle with one more reference, a
// wrapper over the same planes with a new palette, or a fresh image with converted pixels. In the
// first two cases the result shares pixel memory with the input, so writing to one shows in the
// other; a caller that needs independent pixels should use YImageClone or YImageCreateFromImage.
extern "C" YResult YImagesConvert(HYObject hImage, YPixelFormat pixelFormat, HYObject hMinValue, HYObject hMaxValue,
                                  HYObject* phDstImage) noexcept {
  if (hMinValue != nullptr) Y_CHECK_KIND(hMinValue, YValue);
  if (hMaxValue != nullptr) Y_CHECK_KIND(hMaxValue, YValue);
  Y_CHECK_ARG_KIND(hImage, YImage);
  Y_CHECK_ARG_NULL(phDstImage);
  *phDstImage = nullptr;
  if (!ymedia::IsValidPixelFormat(pixelFormat)) {
    return Y_REPORT_INVALID_ARG(pixelFormat);
  }
  const Image* pImage = ImageOfUnchecked(hImage);
  ycore::Ref<HYObject> dstMin, dstMax;
  // The bounds are turned into values of the target format up front, so the comparison below and
  // the conversion both work with the same final range.
  Y_CHECK(YPixelFormatCreateMinValue(dstMin.out(), Y_FALSE, Y_FALSE, hMinValue, Y_FALSE, Y_FALSE, pixelFormat));
  Y_CHECK(YPixelFormatCreateMaxValue(dstMax.out(), Y_FALSE, Y_FALSE, hMaxValue, Y_FALSE, Y_FALSE, pixelFormat));
  // An equal format is not enough to return the input, as its range may differ from the one asked
  // for. The added reference lets the caller release the result like any new image.
  if (pixelFormat == pImage->PixelFormat) {
    YBoolean sameMin = Y_FALSE, sameMax = Y_FALSE;
    Y_CHECK(YObjectEquals(dstMin.get(), pImage->MinValue, &sameMin));
    Y_CHECK(YObjectEquals(dstMax.get(), pImage->MaxValue, &sameMax));
    if (sameMin && sameMax) {
      Y_CHECK(YObjectRef(hImage));
      *phDstImage = hImage;
      return Y_OK;
    }
  }
  Sharing sharing = Sharing::kNone;
  Y_CHECK(SharingOf(hImage, pixelFormat, &sharing));
  YInt32 length = 0;
  ycore::Ref<HYObject> palette;
  Y_CHECK(YImageCreateConvertedPalette(hImage, pixelFormat, dstMin.get(), dstMax.get(), 0, &length, palette.out()));
  // The palette was made just above and belongs to no image yet, so it can be reversed in place.
  // The entry size comes from the target format, because that is the layout its entries have.
  if (sharing == Sharing::kSharedInverted) {
    ReverseEntries(palette.get(), length, static_cast<YSizeType>(ymedia::PaletteEntrySize(pixelFormat)));
  }
  ycore::Ref<HYObject> result;
  if (sharing != Sharing::kNone) {
    // The wrapper repeats the source's size and stride, because it reads the very same rows; only
    // the format and the palette differ.
    Y_CHECK(YImageCreateWrapperForPlanes(pixelFormat, pImage->Width, pImage->Height, pImage->Stride, pImage->Planes,
                                         pImage->PlaneCount, 0, 0, pImage->Width, pImage->Height, 0, result.out()));
    Y_CHECK(YImageSetPalette(result.get(), palette.get(), palette.get() != nullptr ? length : 0));
  } else {
    Y_CHECK(YImageCreate(pixelFormat, pImage->Width, pImage->Height, 0, 0, result.out()));
    // Set before the copy, since the call below passes the result's palette as the one to match
    // colors against.
    Y_CHECK(YImageSetPalette(result.get(), palette.get(), palette.get() != nullptr ? length : 0));
    const Image* pResult = ImageOfUnchecked(result.get());
    Y_CHECK(YImageCopyToPlanesEx(hImage, 0, 0, pixelFormat, dstMin.get(), dstMax.get(), pResult->Palette,
                                 pResult->PaletteLength, pResult->Width, pResult->Height, pResult->Stride,
                                 pResult->Planes, pResult->PlaneCount, 0, 0, pImage->Width, pImage->Height, 0));
  }
  CopyResolutions(pImage, result.get());
  *phDstImage = result.release();
  return Y_OK;
}

// Shows a grayscale image in a run of colors from pMinColor to pMaxColor, each of which must point
// to 3 bytes. The target is an indexed RGB format whose index width equals the gray depth, so
// 4-bit gray gets 4-bit indexes. YImagesConvert can then reuse the pixels when SharingOf allows
// it, and converts them into a new image otherwise.
extern "C" YResult YImagesCreateColorWrapper(HYObject hImage, const YUInt8* pMinColor, const YUInt8* pMaxColor,
                                             HYObject* phDstImage) noexcept {
  Y_CHECK_ARG_KIND(hImage, YImage);
  Y_CHECK_ARG_NULL(phDstImage);
  *phDstImage = nullptr;
  Y_CHECK_ARG_NULL(pMinColor);
  Y_CHECK_ARG_NULL(pMaxColor);
  const YPixelFormat format = ImageOfUnchecked(hImage)->PixelFormat;
  // Deeper samples are refused, as the sample width is used as the index width of the target
  // format below.
  if (ymedia::SampleType(format) != yptGrayscale || ymedia::BitsPerChannel(format) > 8) {
    return ycore::ReportInvalidArgument(u"The specified hImage is not grayscale or is not suitable for color wrapper",
                                        u"hImage");
  }
  YPixelFormat target = 0;
  Y_CHECK(YPixelFormatMake(yptRgb, yecNone, 3, ycfUnsignedInteger, 8, ymedia::BitsPerChannel(format), Y_FALSE,
                           &target));
  ycore::Ref<HYObject> minColor, maxColor;
  Y_CHECK(YArrayCreateUInt8(pMinColor, 3, 0, minColor.out()));
  Y_CHECK(YArrayCreateUInt8(pMaxColor, 3, 0, maxColor.out()));
  return YImagesConvert(hImage, target, minColor.get(), maxColor.get(), phDstImage);
}

// Goes to 1-bit grayscale. An image already in that format with the default range comes back as
// the same object with one more reference.
extern "C" YResult YImageToMonochrome(HYObject hImage, HYObject* phResultImage) noexcept {
  if (hImage != nullptr) Y_CHECK_KIND(hImage, YImage);
  return ConvertTo(hImage, ypfGrayscale1U, phResultImage);
}

// Goes to 8-bit grayscale. An image in that format whose range is not the default one is still
// converted, because YImagesConvert compares the bounds too.
extern "C" YResult YImageToGrayscale(HYObject hImage, HYObject* phResultImage) noexcept {
  if (hImage != nullptr) Y_CHECK_KIND(hImage, YImage);
  return ConvertTo(hImage, ypfGrayscale8U, phResultImage);
}

// Goes to RGB with 8-bit unsigned channels. As in the two calls above, a null image passes the
// first check and is reported by YImagesConvert, after ConvertTo has tested phResultImage.
extern "C" YResult YImageToRgb(HYObject hImage, HYObject* phResultImage) noexcept {
  if (hImage != nullptr) Y_CHECK_KIND(hImage, YImage);
  return ConvertTo(hImage, ypfRgb8U, phResultImage);
}
