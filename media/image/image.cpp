// The image object YImage: its type record and reflected properties, the
// general constructor with its planes, ranges, palette and info, the
// creators over caller memory and the wrappers over parts of other planes,
// and the property and plane accessors.
#include "media/image/image_private.h"

#include "core/module_kit.h"
#include "platform/platform.h"

#include <cstddef>
#include <cstring>

namespace {


using ymedia::ImageOfUnchecked;
using ymedia::Image;

// Builds images and gives access to their parts. The creators here all end in CreateImage, which
// checks the format, dimensions and stride, then either takes references on given buffers or
// allocates planes. The pointer forms first put a buffer over the memory, and the wrapper forms
// first cut a sub-buffer out of each plane, keeping the source stride. Intermediate buffers are
// held in scoped holders and dropped on return, because the finished image has references of its
// own. Size arithmetic is done in 64 bits and tested by division against this maximum before any
// product is formed.
constexpr YUInt64 kMaxUInt64 = ~YUInt64{0};


// The buffers a wrapper creates, released when it returns.
struct PlaneRefs {
  // Starts out all null, so the destructor can tell a filled slot from an empty one.
  HYObject planes[ymedia::kMaxPlaneCount] = {};
  // Raised only after a slot has been filled, so a failure halfway through a loop releases just
  // the buffers made so far.
  YInt32 count = 0;
  PlaneRefs() = default;
  // Copying is disabled because two holders of the same handles would each release them.
  PlaneRefs(const PlaneRefs&) = delete;
  PlaneRefs& operator=(const PlaneRefs&) = delete;
  ~PlaneRefs() {
    for (YInt32 i = 0; i < count; ++i) {
      // This also runs while a function is returning a failure it has already reported, hence the
      // KeepError form of the release.
      if (planes[i] != nullptr) YObjectUnrefKeepError(planes[i]);
    }
  }
};

// Adapters from the public accessors to the signatures used as MemberProc template arguments. They
// make no checks of their own, because the public functions check the image handle and the value.
YResult GetInfoProperty(HYObject hImage, HYObject* phValue) { return YImageGetInfo(hImage, phValue); }
YResult GetMinValueProperty(HYObject hImage, HYObject* phValue) { return YImageGetMinValue(hImage, phValue); }
YResult SetMinValueProperty(HYObject hImage, HYObject hValue) { return YImageSetMinValue(hImage, hValue); }
YResult GetMaxValueProperty(HYObject hImage, HYObject* phValue) { return YImageGetMaxValue(hImage, phValue); }
YResult SetMaxValueProperty(HYObject hImage, HYObject hValue) { return YImageSetMaxValue(hImage, hValue); }
YResult GetPaletteProperty(HYObject hImage, HYObject* phValue) { return YImageGetPalette(hImage, phValue); }
YResult GetPaletteLengthProperty(HYObject hImage, YInt32* pValue) { return YImageGetPaletteLength(hImage, pValue); }

using ycore::MemberProc;

// The handle fields are released by the type system's property disposal.
YMemberInfo kImageMembers[] = {
    Y_FIELD_MEMBER_OF(Image, Info, YImageInfoTypeOf)
        .Public().ReadOnly().Procs(MemberProc<GetInfoProperty>(), nullptr),
    Y_FIELD_MEMBER_OF(Image, MinValue, YArrayTypeOf)
        .Public().Procs(MemberProc<GetMinValueProperty>(), MemberProc<SetMinValueProperty>()),
    Y_FIELD_MEMBER_OF(Image, MaxValue, YArrayTypeOf)
        .Public().Procs(MemberProc<GetMaxValueProperty>(), MemberProc<SetMaxValueProperty>()),
    Y_FIELD_MEMBER_OF(Image, Palette, YBufferTypeOf)
        .Public().ReadOnly().Procs(MemberProc<GetPaletteProperty>(), nullptr),
    Y_FIELD_MEMBER(Image, PaletteLength)
        .Public().ReadOnly().Procs(MemberProc<GetPaletteLengthProperty>(), nullptr),
};
// Info, the two range values, the palette and its length are the members with a row. Format,
// width, height, stride, resolutions and planes have accessor functions but no row here, so
// anything driven by this table does not see them.
static_assert(sizeof kImageMembers / sizeof kImageMembers[0] == 5, "YImage members");

// Planes have no member row, so the dispose function has to release them itself, while the handles
// listed in the member table are left to the type system.
constexpr YObjectTypeRecord kImageRecord = ycore::ObjectRecord(YMediaModuleOf, {
    .name = u"YImage",
    .instanceSize = sizeof(Image),
    .members = kImageMembers,
    .dispose = YImageDispose,
    .isCloneable = Y_TRUE,
    .slots = {
        .Clone = YImageClone,
        .Save = YImageSave,
    },
});

// The type an image of this exact code is made as.
YTypeOfProc ImageTypeFor(YPixelFormat format) {
  // The match is on the exact code. Any other format, including one that differs only in sample
  // type or channel order, gets the general YImage type.
  switch (format) {
    case ypfGrayscale1U: return YMonochromeImageTypeOf;
    case ypfGrayscale8U: return YGrayscaleImageTypeOf;
    case ypfRgb8U: return YRgbImageTypeOf;
    default: return YImageTypeOf;
  }
}

// Minimal stride of width pixels at alignment 1; every caller has a valid format.
YSizeType MinimalStride(YPixelFormat format, YUInt32 width) {
  // This is the smallest number of bytes a row can occupy, with no padding. It serves both as the
  // lower limit for a caller's stride and as the length of the last row in the buffer size
  // formulas below.
  YUInt64 value = 0;
  ymedia::StrideForBits(static_cast<YUInt64>(ymedia::BitsPerPixel(format)), width, 1, &value);
  return static_cast<YSizeType>(value);
}

YResult CheckSinglePlaneFormat(YPixelFormat pixelFormat) {
  // Validity comes first, so that PlaneCount is asked only about a format that has passed the
  // check.
  Y_CHECK_ARG_VALID(ymedia::IsValidPixelFormat(pixelFormat), pixelFormat);
  if (ymedia::PlaneCount(pixelFormat) != 1) {
    return ycore::ReportInvalidArgument(u"pixelFormat specifies more than one plane", u"pixelFormat");
  }
  return Y_OK;
}

YResult SetResolutions(HYObject hImage, YSingle horz, YSingle vert) {
  // Goes through the public setters so that negative values are refused here too. If the
  // horizontal value is refused, the vertical one is not tried.
  Y_CHECK(YImageSetHorzResolution(hImage, horz));
  return YImageSetVertResolution(hImage, vert);
}

// Runs a creator, then sets both resolutions; the image is released when that fails.
template <typename Create>
YResult CreateWithResolution(HYObject* phImage, YSingle horz, YSingle vert, Create create) {
  Y_CHECK_ARG_NULL(phImage);
  ycore::Ref<HYObject> image;
  // The creator writes into a local holder, not into *phImage, so the caller never sees an image
  // whose resolutions were refused.
  Y_CHECK(create(image.out()));
  YResult result = SetResolutions(image.get(), horz, vert);
  if (Y_FAILED(result)) {
    *phImage = nullptr;
    return result;
  }
  *phImage = image.release();
  return Y_OK;
}

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YImage, kImageRecord);

namespace ymedia {

YUInt8* ImagePlanePtr(HYObject hImage, YInt32 plane) noexcept {
  // Neither the kind of the handle nor the plane index is checked; the caller must pass an image
  // and an index below its PlaneCount.
  return static_cast<YUInt8*>(ycore::BufferPtrUnchecked(ImageOfUnchecked(hImage)->Planes[plane]));
}

const YUInt8* ImagePalettePtr(HYObject hImage) noexcept {
  HYObject hPalette = ImageOfUnchecked(hImage)->Palette;
  // An image without a palette yields null, so callers must test the result before indexing. The
  // pointer is borrowed: no reference is added, and it is good only as long as the image keeps
  // this palette.
  if (hPalette == nullptr) return nullptr;
  void* p = nullptr;
  YBufferGetPtr(hPalette, &p);
  return static_cast<const YUInt8*>(p);
}

YResult ImageReplaceInfo(HYObject hImage, HYObject hInfo) noexcept {
  // Writes straight to the field, since the Info property is read-only in the member table and has
  // no public setter here.
  return YObjectSetVariable(hInfo, &ImageOfUnchecked(hImage)->Info);
}

YResult CheckPixelPosition(HYObject hImage, YUInt32 x, YUInt32 y) noexcept {
  // Positions are unsigned, so one upper test per axis is enough. In an image 10 pixels wide, x =
  // 9 passes and x = 10 is refused. When both are out of range, x is the one reported.
  if (x >= ImageOfUnchecked(hImage)->Width) {
    return ycore::ReportOutOfRange(u"x is greater than or equal to image width", u"x");
  }
  if (y >= ImageOfUnchecked(hImage)->Height) {
    return ycore::ReportOutOfRange(u"y is greater than or equal to image height", u"y");
  }
  return Y_OK;
}

}  // namespace ymedia

extern "C" YResult YImageDispose(HYObject hObject) noexcept {
  Y_CHECK_ARG_KIND(hObject, YImage);
  Image* pImage = ImageOfUnchecked(hObject);
  // Walks the whole fixed array instead of stopping at PlaneCount, so an image abandoned in the
  // middle of creation is handled in the same way as a finished one.
  for (HYObject& hPlane : pImage->Planes) {
    ycore::ClearHandle(&hPlane);
  }
  return Y_OK;
}

// ---- Creation ---------------------------------------------------------------------------

namespace {

// Planes of at least this size that a decoder writes whole come from the
// platform's large blocks: the C heap maps blocks this large afresh for every
// request, and a fresh mapping of small pages costs one fault per page.
constexpr YUInt64 kLargePlaneSize = YUInt64{32} << 20;

// Where the planes given to CreateImage come from, for the words of its
// refusal of a plane too small: the caller's array of buffers, or the
// caller's pixel memory (the Ptr form, whose parameter is pixelsSize).
enum class PlanesFrom { kArray, kPixels };

// YImageCreateEx; planes it allocates are zeroed when zeroPlanes is set.
YResult CreateImage(YPixelFormat pixelFormat, YUInt32 width, YUInt32 height, YSizeType stride,
                    const HYObject* arhPlanes, YInt32 planeCount, YBoolean initPalette, bool zeroPlanes,
                    HYObject* phImage, PlanesFrom from = PlanesFrom::kArray) noexcept {
  // The format is checked before anything else because plane count, bits per pixel and minimal
  // stride are all computed from it.
  Y_CHECK_ARG_VALID(ymedia::IsValidPixelFormat(pixelFormat), pixelFormat);
  // Later arithmetic relies on both dimensions being nonzero: height - 1 must not wrap, and the
  // stride must not come out as zero, because it is used as a divisor.
  if (width == 0) return ycore::ReportOutOfRange(u"width is zero", u"width");
  if (height == 0) return ycore::ReportOutOfRange(u"height is zero", u"height");
  Y_CHECK_ARG_NULL_UNLESS_EMPTY(arhPlanes, planeCount);
  // A given array must hold exactly one buffer per plane of the format. This also bounds the index
  // into Planes in the loop that stores them.
  if (arhPlanes != nullptr && planeCount != ymedia::PlaneCount(pixelFormat)) {
    return ycore::ReportInvalidArgument(u"planeCount do not match pixelFormat", nullptr);
  }
  // Refusals above this point leave *phImage as it was. Creators that promise null on failure
  // clear it themselves before calling in.
  Y_CHECK_ARG_NULL(phImage);
  *phImage = nullptr;

  const YSizeType minimal = MinimalStride(pixelFormat, width);
  // A zero stride asks for one to be chosen, at alignment 8 instead of 1: a row that needs 15
  // bytes gets a stride of 16. An explicit stride need not be aligned, it only has to hold a full
  // row.
  if (stride == 0) {
    // Memory supplied by the caller already has a layout, so its stride has to be stated and is
    // not guessed.
    if (arhPlanes != nullptr) return ycore::ReportOutOfRange(u"stride is zero", u"stride");
    YUInt64 aligned = 0;
    ymedia::StrideForBits(static_cast<YUInt64>(ymedia::BitsPerPixel(pixelFormat)), width, 8, &aligned);
    stride = static_cast<YSizeType>(aligned);
  } else if (stride < minimal) {
    return ycore::ReportInvalidArgument(u"stride is less than expected for pixelFormat and width", nullptr);
  }
  // With no planes given, planeCount is zero and the format decides how many to allocate.
  const YInt32 n = planeCount != 0 ? planeCount : ymedia::PlaneCount(pixelFormat);
  const YUInt64 stride64 = stride;
  // Tests stride * n * height without forming a product that could wrap. The first division proves
  // that stride * n fits, and only then is it used as the second divisor. For example, stride 2^40
  // with n = 4 gives 2^42; the maximum divided by that is 2^22 - 1, so a height of 2^22 is
  // refused. Including n keeps the sum of the allocated plane sizes in range as well.
  if (kMaxUInt64 / static_cast<YUInt64>(n) < stride64 || kMaxUInt64 / (stride64 * static_cast<YUInt64>(n)) < height) {
    return ycore::ReportOverflow();
  }
  const YUInt64 planeSize64 = stride64 * height;
  // Matters where YSizeType is narrower than 64 bits: the casts of planeSize64 in the allocation
  // calls below depend on it.
  if (planeSize64 > static_cast<YUInt64>(~YSizeType{0})) return ycore::ReportOverflow();

  // Until release() near the end, each early return drops the image through this holder, along
  // with whatever planes, range values and palette it has been given so far.
  ycore::Ref<HYObject> image;
  Y_CHECK(YObjectCreate(ImageTypeFor(pixelFormat), image.out()));
  if (image.get() == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  Image* pImage = ImageOfUnchecked(image.get());
  pImage->PixelFormat = pixelFormat;
  // The range values are created directly into the image, which owns them from here on. They must
  // exist before the palette step, which takes both as input.
  Y_CHECK(YPixelFormatCreateMinValue(&pImage->MinValue, Y_FALSE, Y_FALSE, nullptr, Y_FALSE, Y_FALSE, pixelFormat));
  Y_CHECK(YPixelFormatCreateMaxValue(&pImage->MaxValue, Y_FALSE, Y_FALSE, nullptr, Y_FALSE, Y_FALSE, pixelFormat));
  if (initPalette) {
    YInt32 paletteLength = 0;
    HYObject hPalette = nullptr;
    Y_CHECK(YPixelFormatCreateDstPalette(0, nullptr, nullptr, nullptr, 0, 0, Y_FALSE, Y_FALSE, pixelFormat,
                                         pImage->MinValue, pImage->MaxValue, Y_FALSE, Y_FALSE, &paletteLength,
                                         &hPalette));
    pImage->Palette = hPalette;
    // Keeps length and handle in agreement: when no palette was made, the length is zero whatever
    // the call reported.
    pImage->PaletteLength = hPalette != nullptr ? paletteLength : 0;
  }
  if (arhPlanes != nullptr) {
    // The last row may end without its padding. With height 3, stride 16 and a minimal row of 10
    // bytes, 2 * 16 + 10 = 42 bytes are enough, not 48. The value cannot overflow, as it is at
    // most stride * height, which was tested above.
    const YUInt64 needed = (static_cast<YUInt64>(height) - 1) * stride64 + minimal;
    for (YInt32 i = 0; i < planeCount; ++i) {
      Y_CHECK_ARG_ELEMENT_NULL(arhPlanes[i], arhPlanes);
      YSizeType size = 0;
      Y_CHECK(YBufferGetSize(arhPlanes[i], &size));
      // Same condition as the next test, but worded for callers who passed a pointer and a size
      // and know nothing of an array of buffers.
      if (size < needed && from == PlanesFrom::kPixels) {
        return ycore::ReportInvalidArgument(u"pixelsSize is less than expected for pixelFormat, width and height",
                                            u"pixelsSize");
      }
      if (size < needed) {
        return ycore::ReportInvalidArgument(
            u"One of arhPlanes elements size is less than expected for pixelFormat, width and height", nullptr);
      }
      // The image takes its own reference and the caller keeps the one it had. The handle is
      // stored only after the reference has been taken, so disposal never releases a reference the
      // image does not hold.
      Y_CHECK(YObjectRef(arhPlanes[i]));
      pImage->Planes[i] = arhPlanes[i];
      pImage->PlaneCount += 1;
      // Adds the real size of the buffer, which may be larger than the image needs; for allocated
      // planes the sum is exactly n times stride * height.
      pImage->TotalSize += size;
    }
  } else {
    for (YInt32 i = 0; i < n; ++i) {
      void* pMemory = nullptr;
      // Zeroing is decided before size, so a plane that must be zeroed never comes from the large
      // blocks, however big it is.
      if (zeroPlanes) {
        Y_CHECK(YMemoryAllocateZeroed(static_cast<YSizeType>(planeSize64), &pMemory));
      } else if (planeSize64 >= kLargePlaneSize) {
        pMemory = YPlatformAllocateLarge(static_cast<YSizeType>(planeSize64));
        // The platform call signals failure by a null pointer and not by a result code, so the
        // error is reported here.
        if (pMemory == nullptr) return Y_REPORT_CODE(Y_E_OUT_OF_MEMORY);
      } else {
        Y_CHECK(YMemoryAllocate(static_cast<YSizeType>(planeSize64), &pMemory));
      }
      HYObject hPlane = nullptr;
      // Y_TRUE hands the memory to the buffer, which from then on is responsible for freeing it.
      YResult result = YBufferCreateFromPtr(pMemory, static_cast<YSizeType>(planeSize64), Y_TRUE, &hPlane);
      if (Y_FAILED(result)) {
        // The buffer was not created, so the memory still belongs to this function and no holder
        // would free it.
        YMemoryFree(pMemory);
        return result;
      }
      pImage->Planes[i] = hPlane;
      pImage->PlaneCount += 1;
      pImage->TotalSize += planeSize64;
    }
  }
  pImage->Width = width;
  pImage->Height = height;
  pImage->Stride = stride;
  // The last step that can fail. The image is handed to the caller only after it, so a caller
  // never receives an image without an info object.
  Y_CHECK(YImageInfoCreate(&pImage->Info));
  *phImage = image.release();
  return Y_OK;
}

}  // namespace

namespace ymedia {

YResult ImageCreateUninitialized(YPixelFormat pixelFormat, YUInt32 width, YUInt32 height,
                                 HYObject* phImage) noexcept {
  // Stride 0 selects the aligned stride, so rows may end in padding bytes. Neither pixels nor
  // padding are set; a caller that writes only the pixels can clear the rest with
  // ImageZeroRowPadding.
  return CreateImage(pixelFormat, width, height, 0, nullptr, 0, Y_TRUE, false, phImage);
}

void ImageZeroRowPadding(YUInt8* pPlane, YSizeType stride, YSizeType rowBytes, YUInt32 height) noexcept {
  // Besides saving the loop when rows have no padding, this keeps the unsigned difference stride -
  // rowBytes from wrapping. With rowBytes 15 and stride 16, one byte is cleared in each row, at y
  // * 16 + 15.
  if (rowBytes >= stride) return;
  for (YUInt32 y = 0; y < height; ++y) {
    std::memset(pPlane + static_cast<YSizeType>(y) * stride + rowBytes, 0, stride - rowBytes);
  }
}

}  // namespace ymedia

extern "C" YResult YImageCreateEx(YPixelFormat pixelFormat, YUInt32 width, YUInt32 height, YSizeType stride,
                                  const HYObject* arhPlanes, YInt32 planeCount, YBoolean initPalette, YUInt32 flags,
                                  HYObject* phImage) noexcept {
  (void)flags;  // accepted and passed on; no bit has an effect
  // Planes allocated through the public creators are zeroed. When the caller supplies planes, the
  // zeroing argument has no effect and their content is kept.
  return CreateImage(pixelFormat, width, height, stride, arhPlanes, planeCount, initPalette, true, phImage);
}

extern "C" YResult YImageCreate(YPixelFormat pixelFormat, YUInt32 width, YUInt32 height, YSizeType stride,
                                YUInt32 flags, HYObject* phImage) noexcept {
  // A null array with count 0 is what makes CreateImage allocate the planes itself; the palette is
  // requested as well.
  return YImageCreateEx(pixelFormat, width, height, stride, nullptr, 0, Y_TRUE, flags, phImage);
}

extern "C" YResult YImageCreateWithResolution(YPixelFormat pixelFormat, YUInt32 width, YUInt32 height,
                                              YSizeType stride, YSingle horzResolution, YSingle vertResolution,
                                              HYObject* phImage) noexcept {
  return CreateWithResolution(phImage, horzResolution, vertResolution, [&](HYObject* ph) {
    return YImageCreate(pixelFormat, width, height, stride, 0, ph);
  });
}

extern "C" YResult YImageCreateFromPixels(YPixelFormat pixelFormat, YUInt32 width, YUInt32 height, YSizeType stride,
                                          HYObject hPixels, YUInt32 flags, HYObject* phImage) noexcept {
  // Cleared before the checks, since several of them return before CreateImage is reached.
  if (phImage != nullptr) *phImage = nullptr;
  // Null is let through at this point so that a bad format is reported before a missing buffer.
  if (hPixels != nullptr) Y_CHECK_KIND(hPixels, YBuffer);
  Y_CHECK(CheckSinglePlaneFormat(pixelFormat));
  Y_CHECK_ARG_NULL(hPixels);
  // The address of the parameter serves as an array of one plane, which fits because the format
  // was just confirmed to have one.
  return YImageCreateEx(pixelFormat, width, height, stride, &hPixels, 1, Y_TRUE, flags, phImage);
}

extern "C" YResult YImageCreateFromPixelsPtr(YPixelFormat pixelFormat, YUInt32 width, YUInt32 height,
                                             YSizeType stride, void* pPixels, YSizeType pixelsSize,
                                             YBoolean ownsPixels, YUInt32 flags, HYObject* phImage) noexcept {
  if (phImage != nullptr) *phImage = nullptr;
  (void)flags;  // not used
  // The refusals name this function's own parameters (pPixels, pixelsSize),
  // not those of the buffer and image creators it stands on.
  Y_CHECK_ARG_NULL(pPixels);
  Y_CHECK(CheckSinglePlaneFormat(pixelFormat));
  // Holds the buffer only for the duration of the call. CreateImage adds the image's own
  // reference, which keeps the buffer alive after this one is dropped.
  ycore::Ref<HYObject> buffer;
  Y_CHECK(YBufferCreateFromPtr(pPixels, pixelsSize, ownsPixels, buffer.out()));
  const HYObject planes[1] = {buffer.get()};
  // Calls CreateImage directly and not YImageCreateEx, because only this way can it ask for the
  // refusal that names pixelsSize.
  return CreateImage(pixelFormat, width, height, stride, planes, 1, Y_TRUE, true, phImage, PlanesFrom::kPixels);
}

extern "C" YResult YImageCreateFromPixelsWithResolution(YPixelFormat pixelFormat, YUInt32 width, YUInt32 height,
                                                        YSizeType stride, YSingle horzResolution,
                                                        YSingle vertResolution, HYObject hPixels,
                                                        HYObject* phImage) noexcept {
  if (hPixels != nullptr) Y_CHECK_KIND(hPixels, YBuffer);
  return CreateWithResolution(phImage, horzResolution, vertResolution, [&](HYObject* ph) {
    return YImageCreateFromPixels(pixelFormat, width, height, stride, hPixels, 0, ph);
  });
}

extern "C" YResult YImageCreateFromPixelsPtrWithResolution(YPixelFormat pixelFormat, YUInt32 width, YUInt32 height,
                                                           YSizeType stride, YSingle horzResolution,
                                                           YSingle vertResolution, void* pPixels, YBoolean ownsPixels,
                                                           HYObject* phImage) noexcept {
  Y_CHECK_ARG_NULL(phImage);
  *phImage = nullptr;
  // There is no size parameter, so the memory is taken to be stride * height bytes and the product
  // is tested first. The height test only avoids a division by zero; CreateImage is where a zero
  // height is refused.
  if (height != 0 && static_cast<YUInt64>(~YSizeType{0}) / height < stride) return ycore::ReportOverflow();
  ycore::Ref<HYObject> buffer;
  Y_CHECK(YBufferCreateFromPtr(pPixels, stride * height, ownsPixels, buffer.out()));
  return YImageCreateFromPixelsWithResolution(pixelFormat, width, height, stride, horzResolution, vertResolution,
                                              buffer.get(), phImage);
}

extern "C" YResult YImageCreateWrapperForPlanes(YPixelFormat pixelFormat, YUInt32 srcWidth, YUInt32 srcHeight,
                                                YSizeType stride, const HYObject* arhPlanes, YInt32 planeCount,
                                                YUInt32 left, YUInt32 top, YUInt32 width, YUInt32 height,
                                                YUInt32 flags, HYObject* phImage) noexcept {
  if (phImage != nullptr) *phImage = nullptr;
  YSizeType leftBytes = 0;
  // Gives the number of bytes that the left pixels occupy, which is the distance from the start of
  // a source row to the start of the rectangle's row.
  Y_CHECK(YPixelFormatGetStride(pixelFormat, left, 1, &leftBytes));
  Y_CHECK_ARG_NULL(arhPlanes);
  if (planeCount != ymedia::PlaneCount(pixelFormat)) {
    return ycore::ReportInvalidArgument(u"planeCount do not match pixelFormat", nullptr);
  }
  // The sums are formed in 64 bits, so they cannot wrap before being compared: left 0xFFFFFFFF
  // with width 1 is reported as an overflow instead of passing as 0.
  if (static_cast<YUInt64>(left) + width > 0xFFFFFFFFu || static_cast<YUInt64>(top) + height > 0xFFFFFFFFu) {
    return ycore::ReportOverflow();
  }
  if (static_cast<YUInt64>(left) + width > srcWidth) {
    return ycore::ReportInvalidArgument(u"left plus width is greater than srcWidth", nullptr);
  }
  if (static_cast<YUInt64>(top) + height > srcHeight) {
    return ycore::ReportInvalidArgument(u"top plus height is greater than srcHeight", nullptr);
  }
  // Rows in memory are as wide as the source, so the stride is measured against srcWidth and not
  // against the width of the rectangle.
  const YSizeType srcMinimal = MinimalStride(pixelFormat, srcWidth);
  if (stride < srcMinimal) {
    return ycore::ReportInvalidArgument(u"stide is less than expected for pixelFormat and srcWidth", nullptr);
  }
  const YUInt64 stride64 = stride;
  // Proves that stride * top + leftBytes fits: first the product, then the addition. A zero stride
  // can get this far when srcWidth is zero, and must not be used as a divisor.
  if (stride != 0 && (kMaxUInt64 / stride64 < top || kMaxUInt64 - stride64 * top < leftBytes)) {
    return ycore::ReportOverflow();
  }
  const YInt32 bitsPerPixel = ymedia::BitsPerPixel(pixelFormat);
  // A plane begins at a byte address, so a rectangle cannot start inside a byte. At 1 bit per
  // pixel, left 16 is accepted and left 12 is refused.
  if (bitsPerPixel < 8 && (static_cast<YUInt64>(left) * static_cast<YUInt64>(bitsPerPixel)) % 8 != 0) {
    return ycore::ReportInvalidArgument(u"left does not start on byte boundary", nullptr);
  }
  // Covers the srcHeight product below, and the one for height too, since height is at most
  // srcHeight here.
  if (stride != 0 && kMaxUInt64 / stride64 < srcHeight) return ycore::ReportOverflow();
  Y_CHECK_ARG_NULL(phImage);

  // Bytes each source plane must have, again with an unpadded last row: stride 16, srcHeight 4 and
  // a minimal row of 10 give 3 * 16 + 10 = 58.
  const YUInt64 srcNeeded = (srcHeight == 0 ? 0 : (static_cast<YUInt64>(srcHeight) - 1) * stride64) + srcMinimal;
  // Continuing that example with top 2, leftBytes 3, height 2 and a rectangle row of 5 bytes: the
  // offset is 2 * 16 + 3 = 35 and the length 16 + 5 = 21. The view ends at byte 56, inside the 58
  // that were checked.
  const YUInt64 offset = stride64 * top + leftBytes;
  const YUInt64 length = (height == 0 ? 0 : (static_cast<YUInt64>(height) - 1) * stride64) +
                         MinimalStride(pixelFormat, width);
  // The new image takes its own references on the sub-buffers, so these are released on success as
  // well as on failure.
  PlaneRefs subs;
  for (YInt32 i = 0; i < planeCount; ++i) {
    Y_CHECK_ARG_ELEMENT_NULL(arhPlanes[i], arhPlanes);
    YSizeType size = 0;
    Y_CHECK(YBufferGetSize(arhPlanes[i], &size));
    if (size < srcNeeded) {
      return ycore::ReportInvalidArgument(
          u"One of arPlaneSizes elements is less than expected for pixelFormat, srcWidth and srcHeight", nullptr);
    }
    Y_CHECK(YBufferCreateSub(arhPlanes[i], static_cast<YSizeType>(offset), static_cast<YSizeType>(length),
                             &subs.planes[i]));
    subs.count = i + 1;
  }
  // The source stride is passed on unchanged, because stepping one row down in the view still
  // means skipping a whole source row. Each sub-buffer has exactly the size CreateImage asks for.
  // An empty rectangle passes the checks above and is refused there.
  return YImageCreateEx(pixelFormat, width, height, stride, subs.planes, planeCount, Y_TRUE, flags, phImage);
}

extern "C" YResult YImageCreateWrapperForPlanePtrs(YPixelFormat pixelFormat, YUInt32 srcWidth, YUInt32 srcHeight,
                                                   YSizeType stride, void* const* arpPlanes,
                                                   const YSizeType* arPlaneSizes, YInt32 planeCount, YUInt32 left,
                                                   YUInt32 top, YUInt32 width, YUInt32 height, YUInt32 flags,
                                                   HYObject* phImage) noexcept {
  if (phImage != nullptr) *phImage = nullptr;
  Y_CHECK_ARG_NULL(arpPlanes);
  Y_CHECK_ARG_NULL(arPlaneSizes);
  // A coarse limit, applied before planeCount is used to read the caller's arrays. It is separate
  // from kMaxPlaneCount, which is tested further down.
  if (planeCount < 0 || planeCount >= 16) {
    return ycore::ReportOutOfRange(u"planeCount is out of range", u"planeCount");
  }
  PlaneRefs buffers;
  // A separate pass, so that a null pointer anywhere in the array is reported before any buffer
  // has been created.
  for (YInt32 i = 0; i < planeCount; ++i) {
    Y_CHECK_ARG_ELEMENT_NULL(arpPlanes[i], arpPlanes);
  }
  // The second bound protects the holder, which has kMaxPlaneCount slots, from a planeCount that
  // is within the coarse limit but larger than that.
  for (YInt32 i = 0; i < planeCount && i < ymedia::kMaxPlaneCount; ++i) {
    // Y_FALSE leaves ownership with the caller, who must keep the memory in place for as long as
    // the image or anything sharing its planes is in use.
    Y_CHECK(YBufferCreateFromPtr(arpPlanes[i], arPlaneSizes[i], Y_FALSE, &buffers.planes[i]));
    buffers.count = i + 1;
  }
  if (planeCount > ymedia::kMaxPlaneCount) {
    return ycore::ReportInvalidArgument(u"planeCount do not match pixelFormat", nullptr);
  }
  return YImageCreateWrapperForPlanes(pixelFormat, srcWidth, srcHeight, stride, buffers.planes, planeCount, left, top,
                                      width, height, flags, phImage);
}

extern "C" YResult YImageCreateWrapperForPixels(YPixelFormat pixelFormat, YUInt32 srcWidth, YUInt32 srcHeight,
                                                YSizeType stride, HYObject hPixels, YUInt32 left, YUInt32 top,
                                                YUInt32 width, YUInt32 height, YUInt32 flags,
                                                HYObject* phImage) noexcept {
  if (phImage != nullptr) *phImage = nullptr;
  if (hPixels != nullptr) Y_CHECK_KIND(hPixels, YBuffer);
  Y_CHECK(CheckSinglePlaneFormat(pixelFormat));
  Y_CHECK_ARG_NULL(hPixels);
  // A single plane is passed as an array of one; bounds, stride and size are checked in the
  // general form.
  return YImageCreateWrapperForPlanes(pixelFormat, srcWidth, srcHeight, stride, &hPixels, 1, left, top, width, height,
                                      flags, phImage);
}

extern "C" YResult YImageCreateWrapperForPixelsPtr(YPixelFormat pixelFormat, YUInt32 srcWidth, YUInt32 srcHeight,
                                                   YSizeType stride, void* pPixels, YSizeType pixelsSize,
                                                   YUInt32 left, YUInt32 top, YUInt32 width, YUInt32 height,
                                                   YUInt32 flags, HYObject* phImage) noexcept {
  if (phImage != nullptr) *phImage = nullptr;
  ycore::Ref<HYObject> buffer;
  Y_CHECK(YBufferCreateFromPtr(pPixels, pixelsSize, Y_FALSE, buffer.out()));
  return YImageCreateWrapperForPixels(pixelFormat, srcWidth, srcHeight, stride, buffer.get(), left, top, width, height,
                                      flags, phImage);
}

extern "C" YResult YImageCreateWrapperForPixelsWithResolution(YPixelFormat pixelFormat, YUInt32 width,
                                                              YUInt32 height, YSizeType stride,
                                                              YSingle horzResolution, YSingle vertResolution,
                                                              HYObject hPixels, YUInt32 left, YUInt32 top,
                                                              HYObject* phImage) noexcept {
  if (hPixels != nullptr) Y_CHECK_KIND(hPixels, YBuffer);
  return CreateWithResolution(phImage, horzResolution, vertResolution, [&](HYObject* ph) -> YResult {
    // Tested here because the sums in the call below are formed in 32 bits and would wrap without
    // notice.
    if (static_cast<YUInt64>(width) + left > 0xFFFFFFFFu || static_cast<YUInt64>(height) + top > 0xFFFFFFFFu) {
      return ycore::ReportOverflow();
    }
    // The source dimensions are not known, so the smallest source that contains the rectangle is
    // assumed: left 8 and width 100 give a source width of 108. The stride must therefore cover
    // left + width pixels, not just width.
    return YImageCreateWrapperForPixels(pixelFormat, width + left, height + top, stride, hPixels, left, top, width,
                                        height, 0, ph);
  });
}

extern "C" YResult YImageCreateWrapperForPixelsPtrWithResolution(YPixelFormat pixelFormat, YUInt32 width,
                                                                 YUInt32 height, YSizeType stride,
                                                                 YSingle horzResolution, YSingle vertResolution,
                                                                 void* pPixels, YUInt32 left, YUInt32 top,
                                                                 HYObject* phImage) noexcept {
  Y_CHECK_ARG_NULL(phImage);
  *phImage = nullptr;
  // Rows from the start of the memory to the bottom of the rectangle, in 64 bits so that the sum
  // cannot wrap. With height 10, top 2 and stride 16 the buffer is declared as 12 * 16 = 192
  // bytes, padding of the last row included, and the caller's memory must really be that long.
  const YUInt64 rows = static_cast<YUInt64>(height) + top;
  if (rows != 0 && static_cast<YUInt64>(~YSizeType{0}) / rows < stride) return ycore::ReportOverflow();
  ycore::Ref<HYObject> buffer;
  Y_CHECK(YBufferCreateFromPtr(pPixels, static_cast<YSizeType>(stride * rows), Y_FALSE, buffer.out()));
  return YImageCreateWrapperForPixelsWithResolution(pixelFormat, width, height, stride, horzResolution, vertResolution,
                                                    buffer.get(), left, top, phImage);
}

extern "C" YResult YImageCreateWrapperForImage(HYObject hSrcImage, YUInt32 left, YUInt32 top, YUInt32 width,
                                               YUInt32 height, YUInt32 flags, HYObject* phImage) noexcept {
  if (phImage != nullptr) *phImage = nullptr;
  Y_CHECK_ARG_KIND(hSrcImage, YImage);
  const Image* pSrc = ImageOfUnchecked(hSrcImage);
  // The same limits are tested again in the plane form, but here the refusals speak of hSrcImage
  // and not of srcWidth and srcHeight.
  if (static_cast<YUInt64>(left) + width > 0xFFFFFFFFu || static_cast<YUInt64>(top) + height > 0xFFFFFFFFu) {
    return ycore::ReportOverflow();
  }
  if (static_cast<YUInt64>(left) + width > pSrc->Width) {
    return ycore::ReportInvalidArgument(u"left plus width is greater than hSrcImage width", nullptr);
  }
  if (static_cast<YUInt64>(top) + height > pSrc->Height) {
    return ycore::ReportInvalidArgument(u"top plus height is greater than hSrcImage height", nullptr);
  }
  Y_CHECK_ARG_NULL(phImage);
  ycore::Ref<HYObject> image;
  // Wraps the source's own plane buffers, so both images show the same pixels and a write through
  // one is visible in the other. Bits 8 to 15 of flags are cleared on the way.
  Y_CHECK(YImageCreateWrapperForPlanes(pSrc->PixelFormat, pSrc->Width, pSrc->Height, pSrc->Stride, pSrc->Planes,
                                       pSrc->PlaneCount, left, top, width, height, flags & ~YUInt32{0xFF00},
                                       image.out()));
  // Creation has already installed a default range and palette for the format. The setters replace
  // these with the source's, so that pixel values are read in the same way in the view.
  Y_CHECK(YImageSetMinValue(image.get(), pSrc->MinValue));
  Y_CHECK(YImageSetMaxValue(image.get(), pSrc->MaxValue));
  Y_CHECK(YImageSetPalette(image.get(), pSrc->Palette, pSrc->PaletteLength));
  Image* pImage = ImageOfUnchecked(image.get());
  // Copied directly without the setters, as the source's values are already accepted ones.
  pImage->HorzResolution = pSrc->HorzResolution;
  pImage->VertResolution = pSrc->VertResolution;
  pImage->ResolutionIsAspectRatio = pSrc->ResolutionIsAspectRatio;
  *phImage = image.release();
  return Y_OK;
}

extern "C" YResult YImageCreateWrapperForImageWithResolution(HYObject hSrcImage, YUInt32 left, YUInt32 top,
                                                             YUInt32 width, YUInt32 height, YSingle horzResolution,
                                                             YSingle vertResolution, HYObject* phImage) noexcept {
  if (hSrcImage != nullptr) Y_CHECK_KIND(hSrcImage, YImage);
  return CreateWithResolution(phImage, horzResolution, vertResolution, [&](HYObject* ph) -> YResult {
    Y_CHECK(YImageCreateWrapperForImage(hSrcImage, left, top, width, height, 0, ph));
    // The creator has just copied this flag from the source, but the resolutions are about to be
    // replaced by the caller's. Clearing it makes them count as true resolutions and not as a
    // ratio.
    ImageOfUnchecked(*ph)->ResolutionIsAspectRatio = Y_FALSE;
    return Y_OK;
  });
}

// ---- Accessors --------------------------------------------------------------------------

#define Y_IMAGE_GETTER(Name, CType, expr)                                          \
  extern "C" YResult YImageGet##Name(HYObject hImage, CType* pValue) noexcept {    \
    Y_CHECK_ARG_KIND(hImage, YImage);                                              \
    Y_CHECK_ARG_NULL(pValue);                                                      \
    const Image* pImage = ImageOfUnchecked(hImage);                                         \
    *pValue = (expr);                                                              \
    return Y_OK;                                                                   \
  }

// Each getter checks the handle, then the output pointer, then evaluates its expression. PlaneSize
// and Size are computed from stride, height and the format's plane count, not from the buffers, so
// they can differ from what is really held: stride 16 and height 3 report 48 even over a caller's
// buffer of 42 bytes.
Y_IMAGE_GETTER(PixelFormat, YPixelFormat, pImage->PixelFormat)
Y_IMAGE_GETTER(Width, YUInt32, pImage->Width)
Y_IMAGE_GETTER(Height, YUInt32, pImage->Height)
Y_IMAGE_GETTER(Stride, YSizeType, pImage->Stride)
Y_IMAGE_GETTER(PlaneSize, YSizeType, pImage->Height * pImage->Stride)
Y_IMAGE_GETTER(Size, YSizeType,
               static_cast<YSizeType>(ymedia::PlaneCount(pImage->PixelFormat)) * pImage->Height * pImage->Stride)
Y_IMAGE_GETTER(HorzResolution, YSingle, pImage->HorzResolution)
Y_IMAGE_GETTER(VertResolution, YSingle, pImage->VertResolution)
Y_IMAGE_GETTER(ResolutionIsAspectRatio, YBoolean, pImage->ResolutionIsAspectRatio)
Y_IMAGE_GETTER(PaletteLength, YInt32, pImage->PaletteLength)
Y_IMAGE_GETTER(PlaneCount, YInt32, pImage->PlaneCount)

#undef Y_IMAGE_GETTER

extern "C" YResult YImageSetHorzResolution(HYObject hImage, YSingle value) noexcept {
  Y_CHECK_ARG_KIND(hImage, YImage);
  Y_CHECK_ARG_NOT_NEGATIVE(value);  // -0 and NaN pass and are stored
  ImageOfUnchecked(hImage)->HorzResolution = value;
  return Y_OK;
}

extern "C" YResult YImageSetVertResolution(HYObject hImage, YSingle value) noexcept {
  Y_CHECK_ARG_KIND(hImage, YImage);
  Y_CHECK_ARG_NOT_NEGATIVE(value);
  ImageOfUnchecked(hImage)->VertResolution = value;
  return Y_OK;
}

extern "C" YResult YImageSetResolutionIsAspectRatio(HYObject hImage, YBoolean value) noexcept {
  Y_CHECK_ARG_KIND(hImage, YImage);
  // Changes only how the two resolution numbers are to be understood; the numbers themselves stay
  // as they are.
  ImageOfUnchecked(hImage)->ResolutionIsAspectRatio = value;
  return Y_OK;
}

extern "C" YResult YImageGetMinValue(HYObject hImage, HYObject* phValue) noexcept {
  Y_CHECK_ARG_KIND(hImage, YImage);
  // The caller receives a reference to the image's own value object, not a fresh copy made here.
  return YObjectRefOut(ImageOfUnchecked(hImage)->MinValue, phValue);
}

extern "C" YResult YImageGetMaxValue(HYObject hImage, HYObject* phValue) noexcept {
  Y_CHECK_ARG_KIND(hImage, YImage);
  return YObjectRefOut(ImageOfUnchecked(hImage)->MaxValue, phValue);
}

extern "C" YResult YImageSetMinValue(HYObject hImage, HYObject hValue) noexcept {
  if (hValue != nullptr) Y_CHECK_KIND(hValue, YValue);
  Y_CHECK_ARG_KIND(hImage, YImage);
  Image* pImage = ImageOfUnchecked(hImage);
  HYObject hNew = nullptr;
  // The value is built for the image's pixel format. A null hValue passes the same arguments as
  // CreateImage does, and so restores the default for that format.
  Y_CHECK(YPixelFormatCreateMinValue(&hNew, Y_FALSE, Y_FALSE, hValue, Y_FALSE, Y_FALSE, pImage->PixelFormat));
  // The old value is released only after the new one exists; a failure above leaves the image with
  // its previous minimum.
  YObjectUnrefKeepError(pImage->MinValue);
  pImage->MinValue = hNew;
  return Y_OK;
}

extern "C" YResult YImageSetMaxValue(HYObject hImage, HYObject hValue) noexcept {
  if (hValue != nullptr) Y_CHECK_KIND(hValue, YValue);
  Y_CHECK_ARG_KIND(hImage, YImage);
  Image* pImage = ImageOfUnchecked(hImage);
  HYObject hNew = nullptr;
  // Works as for the minimum: the new value is complete before the old one is given up. The two
  // limits are set independently and are not compared with each other.
  Y_CHECK(YPixelFormatCreateMaxValue(&hNew, Y_FALSE, Y_FALSE, hValue, Y_FALSE, Y_FALSE, pImage->PixelFormat));
  YObjectUnrefKeepError(pImage->MaxValue);
  pImage->MaxValue = hNew;
  return Y_OK;
}

extern "C" YResult YImageGetInfo(HYObject hImage, HYObject* phValue) noexcept {
  Y_CHECK_ARG_KIND(hImage, YImage);
  return YObjectRefOut(ImageOfUnchecked(hImage)->Info, phValue);
}

// ---- Planes -----------------------------------------------------------------------------

namespace {

YResult CheckPlaneIndex(HYObject hImage, YInt32 index) {
  Y_CHECK_ARG_NOT_NEGATIVE(index);
  // Valid indices run from 0 to PlaneCount - 1. The image handle must have been checked before
  // this is called, since it is used here without a check.
  Y_CHECK_ARG_IN_RANGE(index, index < ImageOfUnchecked(hImage)->PlaneCount);
  return Y_OK;
}

}  // namespace

extern "C" YResult YImageGetPlane(HYObject hImage, YInt32 index, HYObject* phValue) noexcept {
  Y_CHECK_ARG_KIND(hImage, YImage);
  Y_CHECK(CheckPlaneIndex(hImage, index));
  return YObjectRefOut(ImageOfUnchecked(hImage)->Planes[index], phValue);
}

extern "C" YResult YImageGetPlanePtr(HYObject hImage, YInt32 index, void** ppValue) noexcept {
  Y_CHECK_ARG_KIND(hImage, YImage);
  Y_CHECK(CheckPlaneIndex(hImage, index));
  Y_CHECK_ARG_NULL(ppValue);
  // No reference is added for the pointer, so the caller must keep the image or the plane alive
  // while using it.
  return YBufferGetPtr(ImageOfUnchecked(hImage)->Planes[index], ppValue);
}

extern "C" YResult YImageGetPlanes(HYObject hImage, HYObject* arhValues, YInt32 valuesLength) noexcept {
  Y_CHECK_ARG_KIND(hImage, YImage);
  const Image* pImage = ImageOfUnchecked(hImage);
  // The number of planes is returned through the result code, so success is any non-negative value
  // and not just Y_OK. Calling with a null array is the way to ask how long the array must be.
  if (arhValues == nullptr) return pImage->PlaneCount;
  if (valuesLength < pImage->PlaneCount) {
    return ycore::ReportInvalidArgument(u"valuesLength is insufficient", u"valuesLength");
  }
  for (YInt32 i = 0; i < pImage->PlaneCount; ++i) {
    // Each handle stored in the caller's array carries a reference of its own, which the caller
    // has to release.
    Y_CHECK(YObjectRef(pImage->Planes[i]));
    arhValues[i] = pImage->Planes[i];
  }
  return pImage->PlaneCount;
}

extern "C" YResult YImageGetPlanePtrs(HYObject hImage, void** arpValues, YInt32 valuesLength) noexcept {
  Y_CHECK_ARG_KIND(hImage, YImage);
  const Image* pImage = ImageOfUnchecked(hImage);
  if (arpValues == nullptr) return pImage->PlaneCount;
  if (valuesLength < pImage->PlaneCount) {
    return ycore::ReportInvalidArgument(u"valuesLength is insufficient", u"valuesLength");
  }
  // Unlike the handles from YImageGetPlanes, these pointers carry no references and depend on the
  // image staying alive.
  for (YInt32 i = 0; i < pImage->PlaneCount; ++i) Y_CHECK(YBufferGetPtr(pImage->Planes[i], &arpValues[i]));
  return pImage->PlaneCount;
}

extern "C" YResult YImageGetPixels(HYObject hImage, HYObject* phValue) noexcept {
  Y_CHECK_ARG_KIND(hImage, YImage);
  const Image* pImage = ImageOfUnchecked(hImage);
  // An image with several planes yields a null handle and not an error, whereas YImageGetPixelsPtr
  // refuses such an image.
  return YObjectRefOut(pImage->PlaneCount == 1 ? pImage->Planes[0] : nullptr, phValue);
}

extern "C" YResult YImageGetPixelsPtr(HYObject hImage, void** ppValue) noexcept {
  Y_CHECK_ARG_KIND(hImage, YImage);
  const Image* pImage = ImageOfUnchecked(hImage);
  // Decided by the format, and tested before ppValue, so a multi-plane image is reported even when
  // the output pointer is null.
  if (ymedia::PlaneCount(pImage->PixelFormat) > 1) {
    return Y_REPORT(Y_E_INVALID_OPERATION, u"hImage contains more than one plane", nullptr);
  }
  Y_CHECK_ARG_NULL(ppValue);
  return YBufferGetPtr(pImage->Planes[0], ppValue);
}
