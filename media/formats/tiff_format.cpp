// The TIFF format: the descriptor the registry lists first (read-only,
// multi-image: one image per image file directory) and the six loaders of
// the first image of a TIFF source.
#include "media/formats/formats_private.h"

namespace {

using ycore::ObjectRef;

constexpr YUInt8 kLittleEndian[] = {0x49, 0x49, 0x2A, 0x00};  // little-endian header
constexpr YUInt8 kBigEndian[] = {0x4D, 0x4D, 0x00, 0x2A};  // big-endian header

constexpr YImageFormatSignature kSignatures[] = {
    {0, kLittleEndian, nullptr, sizeof kLittleEndian},  // little-endian header
    {0, kBigEndian, nullptr, sizeof kBigEndian},  // big-endian header
};

// The TIFF descriptor, counted, for the length of one call.
struct TiffFormat {
  ObjectRef format;
  YResult result;
  TiffFormat() { result = YImageFormatGetTiffRef(&format.hObject); }
};

}  // namespace

extern "C" YResult YImageFormatCreateTiff(HYObject* phImageFormat) noexcept {
  return YImageFormatCreate(YTiffInfoTypeOf, YTiffReaderTypeOf, nullptr,
                            u"TIFF",  // Name
                            u"tif",  // DefaultFileExtension
                            u"image/tiff",  // DefaultInternetMediaType
                            u"*.tif;*.tiff",  // FileFilter
                            u"image/tiff;image/tif;image/x-tiff;image/x-tif;application/tiff;application/tif;application/x-tiff;application/x-tif",  // InternetMediaTypes
                            kSignatures, sizeof kSignatures / sizeof kSignatures[0], Y_TRUE, phImageFormat);
}

extern "C" YResult YTiffCreateImageFromFile(HYString hFileName, HYObject* phImage) noexcept {
  Y_CHECK_ARG_NULL(phImage);
  *phImage = nullptr;
  TiffFormat tiff;
  Y_CHECK(tiff.result);
  return YImageCreateFromFile(hFileName, tiff.format.hObject, 0, nullptr, phImage);
}

extern "C" YResult YTiffCreateImageFromFileA(const YAChar* szFileName, HYObject* phImage) noexcept {
  return ycore::WithWrappedText(szFileName, [&](HYString h) { return YTiffCreateImageFromFile(h, phImage); });
}

extern "C" YResult YTiffCreateImageFromFileW(const YWChar* szFileName, HYObject* phImage) noexcept {
  return ycore::WithWrappedText(szFileName, [&](HYString h) { return YTiffCreateImageFromFile(h, phImage); });
}

extern "C" YResult YTiffCreateImageFromBuffer(HYObject hBuffer, HYObject* phImage) noexcept {
  Y_CHECK_ARG_NULL(phImage);
  *phImage = nullptr;
  TiffFormat tiff;
  Y_CHECK(tiff.result);
  return YImageCreateFromBuffer(hBuffer, tiff.format.hObject, 0, nullptr, nullptr, phImage);
}

extern "C" YResult YTiffCreateImageFromMemory(const void* pBuffer, YSizeType bufferSize, HYObject* phImage) noexcept {
  Y_CHECK_ARG_NULL(phImage);
  *phImage = nullptr;
  ObjectRef buffer;
  Y_CHECK(YBufferCreateFromPtr(const_cast<void*>(pBuffer), bufferSize, Y_FALSE, &buffer.hObject));
  return YTiffCreateImageFromBuffer(buffer.hObject, phImage);
}

extern "C" YResult YTiffCreateImageFromStream(HYStream hStream, HYObject* phImage) noexcept {
  Y_CHECK_ARG_NULL(phImage);
  *phImage = nullptr;
  TiffFormat tiff;
  Y_CHECK(tiff.result);
  return YImageCreateFromStream(hStream, tiff.format.hObject, 0, nullptr, phImage);
}
