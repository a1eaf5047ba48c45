// The exchange of images with platform bitmaps: an image becomes a
// device-independent section, and a bitmap handle or a BITMAPINFO block with
// its bits becomes an image.  The platform's structures are read and written
// as BMP headers through memory streams over the platform's memory, and the
// pixels go through the BMP pixel coder; the image keeps the BMP_Info.
#include "media/image/image_private.h"

#include "platform/platform.h"

#include <bit>
#include <cstddef>
#include <cstring>

namespace {

using ymedia::BmpInfoOfUnchecked;
using ymedia::BmpInfo;

// The platform's structures are in the machine's byte order.
constexpr YByteOrder kMachineOrder = std::endian::native == std::endian::little ? yboLittleEndian : yboBigEndian;

// The record sizes the object query answers (64-bit layouts).
constexpr YInt32 kBitmapRecordSize = 32;       // BITMAP
constexpr YInt32 kDibSectionRecordSize = 104;  // DIBSECTION
constexpr YSizeType kSectionHeaderOffset = 32;  // its information header and masks
constexpr YUInt32 kSectionHeaderSize = 52;
static_assert(sizeof(YPlatformBitmap) == kBitmapRecordSize && sizeof(YPlatformDibSection) == kDibSectionRecordSize &&
                  offsetof(YPlatformDibSection, header) == kSectionHeaderOffset &&
                  offsetof(YPlatformDibSection, bitFields) + sizeof(YPlatformDibSection::bitFields) ==
                      kSectionHeaderOffset + kSectionHeaderSize,
              "platform bitmap layouts");

// A reader over memory the caller or the platform owns, read only.
YResult OpenReader(const void* pBytes, YSizeType size, ycore::Ref<HYStream>* pStream,
                   ycore::Ref<HYBinaryReader>* pReader) {
  pReader->reset();
  pStream->reset();
  Y_CHECK(YMemoryStreamCreateFromMemory(const_cast<void*>(pBytes), size, yfaRead, Y_FALSE, pStream->out()));
  return YBinaryReaderCreate(pStream->get(), kMachineOrder, pReader->out());
}

// The common end of both readers: the image parameters of the info, the
// refusals that need no pixels, the image (bounded by the bytes there are,
// or by the decoding limit where they cannot bound it) with both
// resolutions, its pixels and palette, and the info as its Info.
YResult ImageFromInfo(HYBinaryReader hReader, HYObject hInfo, YInt64 remainingBytes, YUInt32 flags,
                      HYObject* phImage) {
  const BmpInfo* pInfo = BmpInfoOfUnchecked(hInfo);
  YPixelFormat format = 0;
  YSingle horz = 0, vert = 0;
  Y_CHECK(YBmpGetImageParams(hInfo, nullptr, flags, &format, &horz, &vert));
  const bool decodable = pInfo->Compression != bmpcHuffman1D && pInfo->Compression != bmpcJpeg &&
                         pInfo->Compression != bmpcPng;
  if (!decodable && pInfo->Width != 0 && pInfo->Height != 0) return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED);
  Y_CHECK(ymedia::BmpCheckPixelData(pInfo, format, remainingBytes));
  ycore::Ref<HYObject> image;
  Y_CHECK(YImageCreateEx(format, pInfo->Width > 0 ? pInfo->Width : 1, pInfo->Height > 0 ? pInfo->Height : 1, 0, nullptr,
                         0, Y_TRUE, flags & ~0xFF00u, image.out()));
  if (image.get() == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  Y_CHECK(YImageSetHorzResolution(image.get(), horz));
  Y_CHECK(YImageSetVertResolution(image.get(), vert));
  Y_CHECK(YBmpReadPixels(hReader, hInfo, Y_TRUE, image.get()));
  Y_CHECK(ymedia::ImageReplaceInfo(image.get(), hInfo));
  *phImage = image.release();
  return Y_OK;
}

// A fresh BMP_Info of the registered BMP format.
YResult CreateBmpInfo(ycore::Ref<HYObject>* pFormat, ycore::Ref<HYObject>* pInfo) {
  Y_CHECK(YImageFormatGetBmpRef(pFormat->out()));
  return YImageFormatCreateInfo(pFormat->get(), pInfo->out());
}

// Copies a section's colour table into the info's palette bytes through a
// memory device context; ColorsUsed entries must come back.
YResult ReadColourTable(void* hBitmap, BmpInfo* pInfo) {
  void* hdc = YPlatformCreateCompatibleDC(nullptr);
  if (hdc == nullptr) return ycore::ReportPlatformError(u"   at CreateCompatibleDC\r\n");
  void* hPrevious = YPlatformSelectObject(hdc, hBitmap);
  if (hPrevious == nullptr || hPrevious == Y_PLATFORM_HGDI_ERROR) {
    const YUInt32 error = YPlatformGetLastError();
    if (YPlatformDeleteDC(hdc) == 0) return ycore::ReportPlatformError(u"   at DeleteDC\r\n");
    return ycore::ReportPlatformError(error, u"   at SelectObject\r\n");
  }
  // The info's table has room for ColorsUsed 4-byte entries (a 40-byte
  // header's form); anything less is not asked for.
  const bool room = pInfo->pPalette != nullptr && pInfo->paletteSize >= static_cast<YSizeType>(pInfo->ColorsUsed) * 4;
  const YUInt32 copied = room ? YPlatformGetDIBColorTable(hdc, 0, pInfo->ColorsUsed, pInfo->pPalette) : 0;
  const YUInt32 tableError = YPlatformGetLastError();
  void* hRestored = YPlatformSelectObject(hdc, hPrevious);
  if (hRestored == nullptr || hRestored == Y_PLATFORM_HGDI_ERROR) {
    const YUInt32 error = YPlatformGetLastError();
    YPlatformDeleteDC(hdc);  // the context goes in any case; the selection's failure is the one reported
    return ycore::ReportPlatformError(error, u"   at SelectObject\r\n");
  }
  if (YPlatformDeleteDC(hdc) == 0) return ycore::ReportPlatformError(u"   at DeleteDC\r\n");
  if (!room) return Y_REPORT_CODE(Y_E_OPERATION_FAILED);
  if (copied == 0) return ycore::ReportPlatformError(tableError, u"   at GetDIBColorTable\r\n");
  if (copied != pInfo->ColorsUsed) return Y_REPORT_CODE(Y_E_OPERATION_FAILED);
  return Y_OK;
}

// The row buffer of a conversion, and a DIB section until it is handed on.
void DeleteSection(void* hSection) { YPlatformDeleteObject(hSection); }
using RowBuffer = ycore::Holder<YUInt8*, YMemoryFree>;
using Section = ycore::Holder<void*, DeleteSection>;

YResult ToHBitmap(HYObject hImage, void** phBitmap) {
  ycore::Ref<HYObject> format, info;
  Y_CHECK(YImageFormatGetBmpRef(format.out()));
  Y_CHECK(YImageFormatCreateInfoForImage(format.get(), hImage, 0, info.out()));
  if (info.get() == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);

  // The BITMAPINFO: header, masks and colour table, as the writer builds them.
  ycore::Ref<HYStream> headerStream;
  ycore::Ref<HYBinaryWriter> headerWriter;
  Y_CHECK(YMemoryStreamCreateWithCapacity(108, headerStream.out()));
  Y_CHECK(YBinaryWriterCreate(headerStream.get(), kMachineOrder, headerWriter.out()));
  YUInt32 width = 0, height = 0;
  YSizeType stride = 0, imageSize = 0;
  RowBuffer rowBuffer;
  ycore::Ref<HYPixelFormatConversion> conversion;
  Y_CHECK(YBmpBuildHeader(headerWriter.get(), hImage, info.get(), Y_FALSE, &width, &height, &stride, &imageSize,
                          rowBuffer.out(), conversion.out()));
  Y_CHECK(YBinaryWriterFlush(headerWriter.get()));
  void* pBitmapInfo = nullptr;
  {
    ycore::Ref<HYObject> view;
    Y_CHECK(YMemoryStreamGetBuffer(headerStream.get(), view.out()));
    Y_CHECK(YBufferGetPtr(view.get(), &pBitmapInfo));
    void* pBits = nullptr;
    void* hSection = YPlatformCreateDIBSection(nullptr, pBitmapInfo, Y_PLATFORM_DIB_RGB_COLORS, &pBits, nullptr, 0);
    if (hSection == nullptr) return ycore::ReportPlatformError(u"   at CreateDIBSection\r\n");
    headerWriter.reset();
    headerStream.reset();

    // The rows, converted, straight into the section's pixel memory.
    Section section(hSection);
    ycore::Ref<HYStream> pixelStream;
    ycore::Ref<HYBinaryWriter> pixelWriter;
    Y_CHECK(YMemoryStreamCreateFromMemory(pBits, imageSize, yfaWrite, Y_FALSE, pixelStream.out()));
    Y_CHECK(YBinaryWriterCreate(pixelStream.get(), kMachineOrder, pixelWriter.out()));
    Y_CHECK(YBmpWritePixels(pixelWriter.get(), info.get(), width, height, stride, rowBuffer.get(), conversion.get()));
    Y_CHECK(YBinaryWriterFlush(pixelWriter.get()));
    if (YPlatformGdiFlush() == 0) return ycore::ReportPlatformError(u"   at GdiFlush\r\n");
    *phBitmap = section.release();
  }
  return Y_OK;
}

YResult FromHBitmap(void* hBitmap, YUInt32 flags, HYObject* phImage) {
  alignas(8) YUInt8 record[kDibSectionRecordSize] = {};
  const YInt32 stored = YPlatformGetObjectW(hBitmap, kDibSectionRecordSize, record);
  if (stored == 0) return ycore::ReportPlatformError(u"   at GetObjectW\r\n");
  ycore::Ref<HYObject> format, info;
  Y_CHECK(CreateBmpInfo(&format, &info));
  if (info.get() == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  BmpInfo* pInfo = BmpInfoOfUnchecked(info.get());

  // A device-dependent bitmap's record is read as the platform form of the
  // header; a section's information header and masks decide its version.
  const bool section = stored == kDibSectionRecordSize;
  if (stored == kBitmapRecordSize) {
    pInfo->HeaderSize = kBitmapRecordSize;
    pInfo->Version = bmpvNone;
  } else if (section) {
    pInfo->HeaderSize = kSectionHeaderSize;
    pInfo->Version = bmpvTwo;
  } else {
    return Y_REPORT(Y_E_NOT_SUPPORTED, u"Unknown GDI object info size", nullptr);
  }
  ycore::Ref<HYStream> stream;
  ycore::Ref<HYBinaryReader> reader;
  Y_CHECK(OpenReader(section ? record + kSectionHeaderOffset : record,
                     section ? kSectionHeaderSize : kBitmapRecordSize, &stream, &reader));
  Y_CHECK(YBmpReadHeader(reader.get(), info.get(), Y_FALSE));

  if (pInfo->ColorsUsed > 0) {
    if (!section) return Y_REPORT(Y_E_NOT_SUPPORTED, u"Retreival of BITMAP palette is not supported", nullptr);
    Y_CHECK(ReadColourTable(hBitmap, pInfo));
  }

  // The pixel bytes: copied out of a device-dependent bitmap, read in place
  // from a section's memory.
  ycore::Block copy;
  const void* pPixels = nullptr;
  if (section) {
    YPlatformBitmap bitmap;
    std::memcpy(&bitmap, record, sizeof bitmap);
    pPixels = bitmap.pBits;
    if (pPixels == nullptr && pInfo->Size != 0) return Y_REPORT_CODE(Y_E_OPERATION_FAILED);
  } else {
    if (pInfo->Size > static_cast<YSizeType>(INT32_MAX)) return ycore::ReportOverflow();
    Y_CHECK(YMemoryAllocate(pInfo->Size > 0 ? pInfo->Size : 1, copy.out()));
    const YInt32 copied = YPlatformGetBitmapBits(hBitmap, static_cast<YInt32>(pInfo->Size), copy.get());
    if (copied == 0 && pInfo->Size != 0) return ycore::ReportPlatformError(u"   at GetBitmapBits\r\n");
    if (static_cast<YSizeType>(copied) != pInfo->Size) return Y_REPORT_CODE(Y_E_OPERATION_FAILED);
    pPixels = copy.get();
  }
  Y_CHECK(OpenReader(pPixels, pInfo->Size, &stream, &reader));
  return ImageFromInfo(reader.get(), info.get(), static_cast<YInt64>(pInfo->Size), flags, phImage);
}

}  // namespace

extern "C" YResult YImageToHBitmap(HYObject hImage, void** phBitmap) noexcept {
  Y_CHECK_ARG_KIND(hImage, YImage);
  Y_CHECK_ARG_NULL(phBitmap);
  *phBitmap = nullptr;
  return ToHBitmap(hImage, phBitmap);
}

extern "C" YResult YImageCreateFromHBitmap(void* hBitmap, YUInt32 flags, HYObject* phImage) noexcept {
  if (phImage != nullptr) *phImage = nullptr;
  Y_CHECK_ARG_NULL(hBitmap);
  Y_CHECK_ARG_NULL(phImage);
  return FromHBitmap(hBitmap, flags, phImage);
}

extern "C" YResult YImageCreateFromBitmapInfo(const void* pBitmapInfo, YSizeType bitmapInfoSize, const void* pBits,
                                              YSizeType bitsSize, YUInt32 flags, HYObject* phImage) noexcept {
  if (phImage != nullptr) *phImage = nullptr;
  Y_CHECK_ARG_NULL(pBitmapInfo);
  Y_CHECK_ARG_NULL_UNLESS_EMPTY(pBits, bitsSize);
  Y_CHECK_ARG_NULL(phImage);
  ycore::Ref<HYStream> stream;
  ycore::Ref<HYBinaryReader> reader;
  Y_CHECK(OpenReader(pBitmapInfo, bitmapInfoSize, &stream, &reader));
  ycore::Ref<HYObject> format, info;
  Y_CHECK(CreateBmpInfo(&format, &info));
  Y_CHECK_ARG_NULL_AS(info.get(), hInfo);
  BmpInfoOfUnchecked(info.get())->Version = bmpvTwo;  // the header's size chooses the form
  Y_CHECK(YBmpReadHeader(reader.get(), info.get(), Y_TRUE));
  YInt64 remaining = 0;
  if (pBits != nullptr) {
    Y_CHECK(OpenReader(pBits, bitsSize, &stream, &reader));
    remaining = static_cast<YInt64>(bitsSize);
  } else {
    // A packed DIB: the rows follow the colour table in the same block.
    YInt64 position = 0;
    Y_CHECK(YBinaryReaderGetPosition(reader.get(), &position));
    remaining = static_cast<YInt64>(bitmapInfoSize) > position ? static_cast<YInt64>(bitmapInfoSize) - position : 0;
  }
  return ImageFromInfo(reader.get(), info.get(), remaining, flags, phImage);
}
