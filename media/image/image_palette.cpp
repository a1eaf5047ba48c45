// The palette of an image: replacing it (always by a copy of the caller's
// bytes), reading its buffer and size, and reading and writing single
// entries as arrays of the channel value type.
#include "media/image/image_private.h"

#include <cstring>

namespace {


using ymedia::ImageOfUnchecked;
using ymedia::Image;


YResult CheckEntryIndex(const Image* pImage, YInt32 index) {
  Y_CHECK_ARG_NOT_NEGATIVE(index);
  // Valid indexes run from 0 to PaletteLength - 1: with 4 entries, 3 passes and 4 is refused. With
  // a length of 0 every index is refused, so the entry functions stop here before they compute an
  // address.
  if (index >= pImage->PaletteLength) {
    return ycore::ReportOutOfRange(u"index is greater than or equal to palette length", u"index");
  }
  return Y_OK;
}

// Takes over the caller's reference to hPalette, which may be null, and adds none of its own.
// Handle and length change together because the entry functions check an index against the length
// and then address the buffer with it.
void ReplacePalette(Image* pImage, HYObject hPalette, YInt32 paletteLength) {
  if (pImage->Palette != nullptr) YObjectUnrefKeepError(pImage->Palette);
  pImage->Palette = hPalette;
  pImage->PaletteLength = paletteLength;
}

}  // namespace

extern "C" YResult YImageSetPalette(HYObject hImage, HYObject hPalette, YInt32 paletteLength) noexcept {
  if (hPalette != nullptr) Y_CHECK_KIND(hPalette, YBuffer);
  Y_CHECK_ARG_KIND(hImage, YImage);
  Image* pImage = ImageOfUnchecked(hImage);
  const YPixelFormat format = pImage->PixelFormat;
  Y_CHECK_ARG_NOT_NEGATIVE(paletteLength);
  Y_CHECK_ARG_IN_RANGE(paletteLength, paletteLength <= ymedia::MaxPaletteLength(format));
  YSizeType size = 0;
  Y_CHECK(YPixelFormatGetPaletteSize(format, paletteLength, &size));
  const bool indexed = ymedia::IsIndexed(format);
  if (hPalette != nullptr) {
    YSizeType given = 0;
    Y_CHECK(YBufferGetSize(hPalette, &given));
    // The size must match exactly: a larger buffer is refused as well as a smaller one.
    if (given != size) {
      return ycore::ReportInvalidArgument(u"palette size do not match paletteLength and hImage pixel format", nullptr);
    }
    HYObject hCopy = nullptr;
    // The clone is made before the old palette is released, so a failure leaves the image
    // unchanged, and passing the image's current palette works too. For a format that is not
    // indexed hCopy stays null and only the length is stored.
    if (indexed) Y_CHECK(YObjectClone(hPalette, &hCopy));
    ReplacePalette(pImage, hCopy, paletteLength);
    return Y_OK;
  }
  HYObject hNew = nullptr;
  // A null hPalette gives an indexed image a zero-filled palette of the requested length.
  if (indexed) {
    void* pMemory = nullptr;
    Y_CHECK(YMemoryAllocateZeroed(size, &pMemory));
    // Y_TRUE hands the memory to the new buffer, but only on success; after a failure it still
    // belongs to this function and must be freed here.
    YResult result = YBufferCreateFromPtr(pMemory, size, Y_TRUE, &hNew);
    if (Y_FAILED(result)) {
      YMemoryFree(pMemory);
      return result;
    }
  }
  ReplacePalette(pImage, hNew, paletteLength);
  return Y_OK;
}

extern "C" YResult YImageSetPaletteFromMemory(HYObject hImage, const void* pPalette, YSizeType paletteSize,
                                              YInt32 paletteLength) noexcept {
  Y_CHECK_ARG_KIND(hImage, YImage);
  // A size of 0 takes the null-palette path, and pPalette is then not looked at.
  if (paletteSize == 0) return YImageSetPalette(hImage, nullptr, paletteLength);
  Y_CHECK_ARG_NULL(pPalette);
  ycore::Ref<HYObject> buffer;
  // Wrapped, not owned: YImageSetPalette copies the bytes.
  Y_CHECK(YBufferCreateFromPtr(const_cast<void*>(pPalette), paletteSize, Y_FALSE, buffer.out()));
  return YImageSetPalette(hImage, buffer.get(), paletteLength);
}

extern "C" YResult YImageGetPaletteSize(HYObject hImage, YSizeType* pValue) noexcept {
  Y_CHECK_ARG_KIND(hImage, YImage);
  Y_CHECK_ARG_NULL(pValue);
  HYObject hPalette = ImageOfUnchecked(hImage)->Palette;
  // Having no palette is not an error: the size is reported as 0.
  if (hPalette == nullptr) {
    *pValue = 0;
    return Y_OK;
  }
  return YBufferGetSize(hPalette, pValue);
}

extern "C" YResult YImageGetPalette(HYObject hImage, HYObject* phValue) noexcept {
  Y_CHECK_ARG_KIND(hImage, YImage);
  return YObjectRefOut(ImageOfUnchecked(hImage)->Palette, phValue);
}

// The pointer leads into the palette buffer the image holds now. Setting a palette replaces that
// buffer, so fetch the pointer again afterwards.
extern "C" YResult YImageGetPalettePtr(HYObject hImage, void** pValue) noexcept {
  Y_CHECK_ARG_KIND(hImage, YImage);
  Y_CHECK_ARG_NULL(pValue);
  HYObject hPalette = ImageOfUnchecked(hImage)->Palette;
  if (hPalette == nullptr) {
    *pValue = nullptr;
    return Y_OK;
  }
  return YBufferGetPtr(hPalette, pValue);
}

extern "C" YResult YImageGetPaletteEntry(HYObject hImage, YInt32 index, HYObject* phValue) noexcept {
  Y_CHECK_ARG_KIND(hImage, YImage);
  const Image* pImage = ImageOfUnchecked(hImage);
  Y_CHECK(CheckEntryIndex(pImage, index));
  Y_CHECK_ARG_NULL(phValue);
  const YPixelFormat format = pImage->PixelFormat;
  ycore::Ref<HYType> type;
  Y_CHECK(YSampleFormatGetChannelType(format, type.out()));
  const YSizeType entrySize = static_cast<YSizeType>(ymedia::PaletteEntrySize(format));
  // Entries lie back to back: with 4-byte entries, index 3 starts at byte 12.
  const YUInt8* pEntry = ymedia::ImagePalettePtr(hImage) + entrySize * static_cast<YSizeType>(index);
  return YArrayCreate(type.get(), pEntry, entrySize, ymedia::ChannelCount(format), 0, phValue);
}

extern "C" YResult YImageSetPaletteEntry(HYObject hImage, YInt32 index, HYObject hValue) noexcept {
  Y_CHECK_ARG_KIND(hImage, YImage);
  // Null is let through here and refused only after the index check, so a bad index is reported
  // first.
  if (hValue != nullptr) Y_CHECK_KIND(hValue, YValue);
  const Image* pImage = ImageOfUnchecked(hImage);
  Y_CHECK(CheckEntryIndex(pImage, index));
  Y_CHECK_ARG_NULL(hValue);
  const YPixelFormat format = pImage->PixelFormat;
  const YInt32 count = ymedia::ChannelCount(format);
  YInt32 length = 0;
  Y_CHECK(YArrayGetLength(hValue, &length));
  if (length != count) {
    return ycore::ReportInvalidArgument(u"hValue length is not equal to hImage channel count", u"hValue");
  }
  ycore::Ref<HYType> type;
  Y_CHECK(YSampleFormatGetChannelType(format, type.out()));
  const YSizeType entrySize = static_cast<YSizeType>(ymedia::PaletteEntrySize(format));
  auto* pEntry = const_cast<YUInt8*>(ymedia::ImagePalettePtr(hImage)) + entrySize * static_cast<YSizeType>(index);
  // Writes straight into the image's palette buffer, so indexed pixels that refer to this entry
  // read back the new value without being rewritten.
  return YArrayGetValues(hValue, type.get(), 0, nullptr, pEntry, entrySize, count);
}
