// The PNG format's descriptor, made for the registry by YImageFormatCreatePng,
// and its one-call functions that load and save images as PNG through the
// framework.  Built whichever types stand behind the descriptor
// (png_format.cpp, or png.cpp's placeholders in a build without libpng).
#include "media/formats.h"
#include "media/image/image_private.h"

namespace {

// Connects PNG to the generic image framework and holds no codec logic of its own.
// YImageFormatCreatePng passes the type functions, names and signature table to the framework,
// which builds the descriptor from them. The load and save calls then hand the framework
// YImageFormatGetPngRef, the data's source or destination and, for saves, a callable that sets the
// compression level. The A and W variants wrap their text as an HYString and go through the
// HYString version, so a change there reaches all three.
constexpr YUInt8 kPngSignature[] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};  // file signature

// sizeof sees the array itself, so the length follows the initializer (8 bytes). Turning
// kPngSignature into a pointer would make it measure the pointer instead.
constexpr YImageFormatSignature kSignatures[] = {
    {0, kPngSignature, nullptr, sizeof kPngSignature},  // file signature
};

}  // namespace

extern "C" YResult YImageFormatCreatePng(HYObject* phImageFormat) noexcept {
  // The three type functions are passed uncalled. The signature count comes from the array's size,
  // 1 here, so a further entry in kSignatures needs no change in this call.
  return YImageFormatCreate(YPngInfoTypeOf, YPngReaderTypeOf, YPngWriterTypeOf,
                            u"PNG",  // Name
                            u"png",  // DefaultFileExtension
                            u"image/png",  // DefaultInternetMediaType
                            u"*.png",  // FileFilter
                            u"image/png;image/x-png;application/png;application/x-png",  // InternetMediaTypes
                            kSignatures, sizeof kSignatures / sizeof kSignatures[0], Y_FALSE, phImageFormat);
}

namespace {

// A save's compression level, set on the info it writes with.
auto LevelChoice(YInt32 compressionLevel) {
  // The level is captured by value because the callable outlives this function's parameter; a
  // reference would dangle by the time the save helper runs it. The setter's result code is the
  // callable's result.
  return [compressionLevel](HYObject hInfo) noexcept { return YPngInfoSetCompressionLevel(hInfo, compressionLevel); };
}

}  // namespace

extern "C" YResult YPngLoadImageFromFile(HYString hFileName, HYObject* phImage) noexcept {
  return ymedia::LoadImageWithFormatFromFile(YImageFormatGetPngRef, hFileName, phImage);
}

extern "C" YResult YPngLoadImageFromFileA(const YAChar* szFileName, HYObject* phImage) noexcept {
  return ycore::WithWrappedText(szFileName, [&](HYString h) { return YPngLoadImageFromFile(h, phImage); });
}

extern "C" YResult YPngLoadImageFromFileW(const YWChar* szFileName, HYObject* phImage) noexcept {
  return ycore::WithWrappedText(szFileName, [&](HYString h) { return YPngLoadImageFromFile(h, phImage); });
}

extern "C" YResult YPngLoadImageFromBuffer(HYObject hBuffer, HYObject* phImage) noexcept {
  return ymedia::LoadImageWithFormatFromBuffer(YImageFormatGetPngRef, hBuffer, phImage);
}

extern "C" YResult YPngLoadImageFromMemory(const void* pBuffer, YSizeType bufferSize, HYObject* phImage) noexcept {
  return ymedia::LoadImageWithFormatFromMemory(YImageFormatGetPngRef, pBuffer, bufferSize, phImage);
}

extern "C" YResult YPngLoadImageFromStream(HYStream hStream, HYObject* phImage) noexcept {
  return ymedia::LoadImageWithFormatFromStream(YImageFormatGetPngRef, hStream, phImage);
}

extern "C" YResult YPngSaveImageToFile(HYObject hImage, YInt32 compressionLevel, HYString hFileName) noexcept {
  // The public call takes the level before the destination, while the helper takes the destination
  // first and the callable last.
  return ymedia::SaveImageWithFormatToFile(YImageFormatGetPngRef, hImage, hFileName, LevelChoice(compressionLevel));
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
  return ymedia::SaveImageWithFormatToBuffer(YImageFormatGetPngRef, hImage, phBuffer, LevelChoice(compressionLevel));
}

extern "C" YResult YPngSaveImageToMemory(HYObject hImage, YInt32 compressionLevel, void** ppBuffer,
                                         YSizeType* pBufferSize) noexcept {
  // Here the destination is a pair of outputs, the block and its size, and both stand before the
  // callable.
  return ymedia::SaveImageWithFormatToMemory(YImageFormatGetPngRef, hImage, ppBuffer, pBufferSize, LevelChoice(compressionLevel));
}

extern "C" YResult YPngSaveImageToStream(HYObject hImage, YInt32 compressionLevel, HYStream hStream) noexcept {
  return ymedia::SaveImageWithFormatToStream(YImageFormatGetPngRef, hImage, hStream, LevelChoice(compressionLevel));
}
