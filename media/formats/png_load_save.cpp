// The PNG format's descriptor, made for the registry by YImageFormatCreatePng,
// and its one-call functions that load and save images as PNG through the
// framework.  Built whichever types stand behind the descriptor
// (png_format.cpp, or png.cpp's placeholders in a build without libpng).
#include "media/formats.h"
#include "media/image/image_private.h"

namespace {

using ycore::ObjectRef;

constexpr YUInt8 kPngSignature[] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};  // file signature

constexpr YImageFormatSignature kSignatures[] = {
    {0, kPngSignature, nullptr, sizeof kPngSignature},  // file signature
};

}  // namespace

extern "C" YResult YImageFormatCreatePng(HYObject* phImageFormat) noexcept {
  return YImageFormatCreate(YPngInfoTypeOf, YPngReaderTypeOf, YPngWriterTypeOf,
                            u"PNG",  // Name
                            u"png",  // DefaultFileExtension
                            u"image/png",  // DefaultInternetMediaType
                            u"*.png",  // FileFilter
                            u"image/png;image/x-png;application/png;application/x-png",  // InternetMediaTypes
                            kSignatures, sizeof kSignatures / sizeof kSignatures[0], Y_FALSE, phImageFormat);
}

namespace {

// The PNG descriptor, counted, for the length of one call.
struct PngFormat {
  ObjectRef format;
  YResult result;
  PngFormat() { result = YImageFormatGetPngRef(&format.hObject); }
};

// An info prepared for the image, with the compression level.
YResult SaveInfo(const PngFormat& png, HYObject hImage, YInt32 compressionLevel, ObjectRef* pInfo) {
  Y_CHECK(png.result);
  Y_CHECK(YImageFormatCreateInfoForImage(png.format.hObject, hImage, 0, &pInfo->hObject));
  return YPngInfoSetCompressionLevel(pInfo->hObject, compressionLevel);
}

}  // namespace

extern "C" YResult YPngLoadImageFromFile(HYString hFileName, HYObject* phImage) noexcept {
  Y_CHECK_ARG_NULL(phImage);
  *phImage = nullptr;
  PngFormat png;
  Y_CHECK(png.result);
  return YImageCreateFromFile(hFileName, png.format.hObject, 0, nullptr, phImage);
}

extern "C" YResult YPngLoadImageFromFileA(const YAChar* szFileName, HYObject* phImage) noexcept {
  return ycore::WithWrappedText(szFileName, [&](HYString h) { return YPngLoadImageFromFile(h, phImage); });
}

extern "C" YResult YPngLoadImageFromFileW(const YWChar* szFileName, HYObject* phImage) noexcept {
  return ycore::WithWrappedText(szFileName, [&](HYString h) { return YPngLoadImageFromFile(h, phImage); });
}

extern "C" YResult YPngLoadImageFromBuffer(HYObject hBuffer, HYObject* phImage) noexcept {
  Y_CHECK_ARG_NULL(phImage);
  *phImage = nullptr;
  PngFormat png;
  Y_CHECK(png.result);
  return YImageCreateFromBuffer(hBuffer, png.format.hObject, 0, nullptr, nullptr, phImage);
}

extern "C" YResult YPngLoadImageFromMemory(const void* pBuffer, YSizeType bufferSize, HYObject* phImage) noexcept {
  Y_CHECK_ARG_NULL(phImage);
  *phImage = nullptr;
  ObjectRef buffer;
  Y_CHECK(YBufferCreateFromPtr(const_cast<void*>(pBuffer), bufferSize, Y_FALSE, &buffer.hObject));
  return YPngLoadImageFromBuffer(buffer.hObject, phImage);
}

extern "C" YResult YPngLoadImageFromStream(HYStream hStream, HYObject* phImage) noexcept {
  Y_CHECK_ARG_NULL(phImage);
  *phImage = nullptr;
  PngFormat png;
  Y_CHECK(png.result);
  return YImageCreateFromStream(hStream, png.format.hObject, 0, nullptr, phImage);
}

extern "C" YResult YPngSaveImageToFile(HYObject hImage, YInt32 compressionLevel, HYString hFileName) noexcept {
  PngFormat png;
  ObjectRef info;
  Y_CHECK(SaveInfo(png, hImage, compressionLevel, &info));
  return YImageSaveToFile(hImage, hFileName, png.format.hObject, info.hObject, 0);
}

extern "C" YResult YPngSaveImageToFileA(HYObject hImage, YInt32 compressionLevel, const YAChar* szFileName) noexcept {
  return ycore::WithWrappedText(szFileName,
                                [&](HYString h) { return YPngSaveImageToFile(hImage, compressionLevel, h); });
}

extern "C" YResult YPngSaveImageToFileW(HYObject hImage, YInt32 compressionLevel, const YWChar* szFileName) noexcept {
  return ycore::WithWrappedText(szFileName,
                                [&](HYString h) { return YPngSaveImageToFile(hImage, compressionLevel, h); });
}

extern "C" YResult YPngSaveImageToBuffer(HYObject hImage, YInt32 compressionLevel, HYObject* phBuffer) noexcept {
  if (phBuffer != nullptr) *phBuffer = nullptr;
  PngFormat png;
  ObjectRef info;
  Y_CHECK(SaveInfo(png, hImage, compressionLevel, &info));
  return YImageSaveToBuffer(hImage, png.format.hObject, info.hObject, 0, phBuffer);
}

extern "C" YResult YPngSaveImageToMemory(HYObject hImage, YInt32 compressionLevel, void** ppBuffer,
                                         YSizeType* pBufferSize) noexcept {
  if (ppBuffer != nullptr) *ppBuffer = nullptr;
  if (pBufferSize != nullptr) *pBufferSize = 0;
  PngFormat png;
  ObjectRef info;
  Y_CHECK(SaveInfo(png, hImage, compressionLevel, &info));
  return YImageSaveToMemory(hImage, png.format.hObject, info.hObject, 0, ppBuffer, pBufferSize);
}

extern "C" YResult YPngSaveImageToStream(HYObject hImage, YInt32 compressionLevel, HYStream hStream) noexcept {
  PngFormat png;
  ObjectRef info;
  Y_CHECK(SaveInfo(png, hImage, compressionLevel, &info));
  return YImageSaveToStream(hImage, hStream, png.format.hObject, info.hObject, 0);
}
