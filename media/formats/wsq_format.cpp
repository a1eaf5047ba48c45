// The WSQ fingerprint format: its descriptor, made for the registry by
// YImageFormatCreateWsq, and the functions that load and save images as WSQ.
#include "media/formats/formats_private.h"

namespace {

constexpr YUInt8 kStartOfImage[] = {0xFF, 0xA0};  // start-of-image marker

constexpr YImageFormatSignature kSignatures[] = {
    {0, kStartOfImage, nullptr, sizeof kStartOfImage},  // start-of-image marker
};

}  // namespace

extern "C" YResult YImageFormatCreateWsq(HYObject* phImageFormat) noexcept {
  return YImageFormatCreate(YWsqInfoTypeOf, YWsqReaderTypeOf, YWsqWriterTypeOf,
                            u"WSQ",  // Name
                            u"wsq",  // DefaultFileExtension
                            u"application/octet-stream",  // DefaultInternetMediaType
                            u"*.wsq",  // FileFilter
                            nullptr,  // InternetMediaTypes
                            kSignatures, sizeof kSignatures / sizeof kSignatures[0], Y_FALSE, phImageFormat);
}

// ---- Loading and saving -----------------------------------------------------------------------

namespace {

// A save's bit rate, set on the info it writes with.
auto BitRateChoice(YSingle bitRate) {
  return [bitRate](HYObject hInfo) noexcept { return YWsqInfoSetBitRate(hInfo, bitRate); };
}

}  // namespace

extern "C" YResult YWsqLoadImageFromFile(HYString hFileName, HYObject* phImage) noexcept {
  return ymedia::LoadImageWithFormatFromFile(YImageFormatGetWsqRef, hFileName, phImage);
}

extern "C" YResult YWsqLoadImageFromFileA(const YAChar* szFileName, HYObject* phImage) noexcept {
  return ycore::WithWrappedText(szFileName, [&](HYString h) { return YWsqLoadImageFromFile(h, phImage); });
}

extern "C" YResult YWsqLoadImageFromFileW(const YWChar* szFileName, HYObject* phImage) noexcept {
  return ycore::WithWrappedText(szFileName, [&](HYString h) { return YWsqLoadImageFromFile(h, phImage); });
}

extern "C" YResult YWsqLoadImageFromBuffer(HYObject hBuffer, HYObject* phImage) noexcept {
  return ymedia::LoadImageWithFormatFromBuffer(YImageFormatGetWsqRef, hBuffer, phImage);
}

extern "C" YResult YWsqLoadImageFromMemory(const void* pBuffer, YSizeType bufferSize, HYObject* phImage) noexcept {
  return ymedia::LoadImageWithFormatFromMemory(YImageFormatGetWsqRef, pBuffer, bufferSize, phImage);
}

extern "C" YResult YWsqLoadImageFromStream(HYStream hStream, HYObject* phImage) noexcept {
  return ymedia::LoadImageWithFormatFromStream(YImageFormatGetWsqRef, hStream, phImage);
}

extern "C" YResult YWsqSaveImageToFile(HYObject hImage, YSingle bitRate, HYString hFileName) noexcept {
  return ymedia::SaveImageWithFormatToFile(YImageFormatGetWsqRef, hImage, hFileName, BitRateChoice(bitRate));
}

extern "C" YResult YWsqSaveImageToFileA(HYObject hImage, YSingle bitRate, const YAChar* szFileName) noexcept {
  return ycore::WithWrappedText(szFileName, [&](HYString h) { return YWsqSaveImageToFile(hImage, bitRate, h); });
}

extern "C" YResult YWsqSaveImageToFileW(HYObject hImage, YSingle bitRate, const YWChar* szFileName) noexcept {
  return ycore::WithWrappedText(szFileName, [&](HYString h) { return YWsqSaveImageToFile(hImage, bitRate, h); });
}

extern "C" YResult YWsqSaveImageToBuffer(HYObject hImage, YSingle bitRate, HYObject* phBuffer) noexcept {
  return ymedia::SaveImageWithFormatToBuffer(YImageFormatGetWsqRef, hImage, phBuffer, BitRateChoice(bitRate));
}

extern "C" YResult YWsqSaveImageToMemory(HYObject hImage, YSingle bitRate, void** ppBuffer,
                                         YSizeType* pBufferSize) noexcept {
  return ymedia::SaveImageWithFormatToMemory(YImageFormatGetWsqRef, hImage, ppBuffer, pBufferSize, BitRateChoice(bitRate));
}

extern "C" YResult YWsqSaveImageToStream(HYObject hImage, YSingle bitRate, HYStream hStream) noexcept {
  return ymedia::SaveImageWithFormatToStream(YImageFormatGetWsqRef, hImage, hStream, BitRateChoice(bitRate));
}
