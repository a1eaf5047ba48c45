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

using ycore::ObjectRef;

// The WSQ descriptor, counted, for the length of one call.
struct WsqFormat {
  ObjectRef format;
  YResult result;
  WsqFormat() { result = YImageFormatGetWsqRef(&format.hObject); }
};

// The info a save writes with: prepared for the image, at the bit rate.
YResult SaveInfo(const WsqFormat& wsq, HYObject hImage, YSingle bitRate, ObjectRef* pInfo) {
  Y_CHECK(wsq.result);
  Y_CHECK(YImageFormatCreateInfoForImage(wsq.format.hObject, hImage, 0, &pInfo->hObject));
  return YWsqInfoSetBitRate(pInfo->hObject, bitRate);
}

}  // namespace

extern "C" YResult YWsqLoadImageFromFile(HYString hFileName, HYObject* phImage) noexcept {
  Y_CHECK_ARG_NULL(phImage);
  *phImage = nullptr;
  WsqFormat wsq;
  Y_CHECK(wsq.result);
  return YImageCreateFromFile(hFileName, wsq.format.hObject, 0, nullptr, phImage);
}

extern "C" YResult YWsqLoadImageFromFileA(const YAChar* szFileName, HYObject* phImage) noexcept {
  return ycore::WithWrappedText(szFileName, [&](HYString h) { return YWsqLoadImageFromFile(h, phImage); });
}

extern "C" YResult YWsqLoadImageFromFileW(const YWChar* szFileName, HYObject* phImage) noexcept {
  return ycore::WithWrappedText(szFileName, [&](HYString h) { return YWsqLoadImageFromFile(h, phImage); });
}

extern "C" YResult YWsqLoadImageFromBuffer(HYObject hBuffer, HYObject* phImage) noexcept {
  Y_CHECK_ARG_NULL(phImage);
  *phImage = nullptr;
  WsqFormat wsq;
  Y_CHECK(wsq.result);
  return YImageCreateFromBuffer(hBuffer, wsq.format.hObject, 0, nullptr, nullptr, phImage);
}

extern "C" YResult YWsqLoadImageFromMemory(const void* pBuffer, YSizeType bufferSize, HYObject* phImage) noexcept {
  Y_CHECK_ARG_NULL(phImage);
  *phImage = nullptr;
  ObjectRef buffer;
  Y_CHECK(YBufferCreateFromPtr(const_cast<void*>(pBuffer), bufferSize, Y_FALSE, &buffer.hObject));
  return YWsqLoadImageFromBuffer(buffer.hObject, phImage);
}

extern "C" YResult YWsqLoadImageFromStream(HYStream hStream, HYObject* phImage) noexcept {
  Y_CHECK_ARG_NULL(phImage);
  *phImage = nullptr;
  WsqFormat wsq;
  Y_CHECK(wsq.result);
  return YImageCreateFromStream(hStream, wsq.format.hObject, 0, nullptr, phImage);
}

extern "C" YResult YWsqSaveImageToFile(HYObject hImage, YSingle bitRate, HYString hFileName) noexcept {
  WsqFormat wsq;
  ObjectRef info;
  Y_CHECK(SaveInfo(wsq, hImage, bitRate, &info));
  return YImageSaveToFile(hImage, hFileName, wsq.format.hObject, info.hObject, 0);
}

extern "C" YResult YWsqSaveImageToFileA(HYObject hImage, YSingle bitRate, const YAChar* szFileName) noexcept {
  return ycore::WithWrappedText(szFileName, [&](HYString h) { return YWsqSaveImageToFile(hImage, bitRate, h); });
}

extern "C" YResult YWsqSaveImageToFileW(HYObject hImage, YSingle bitRate, const YWChar* szFileName) noexcept {
  return ycore::WithWrappedText(szFileName, [&](HYString h) { return YWsqSaveImageToFile(hImage, bitRate, h); });
}

extern "C" YResult YWsqSaveImageToBuffer(HYObject hImage, YSingle bitRate, HYObject* phBuffer) noexcept {
  if (phBuffer != nullptr) *phBuffer = nullptr;
  WsqFormat wsq;
  ObjectRef info;
  Y_CHECK(SaveInfo(wsq, hImage, bitRate, &info));
  return YImageSaveToBuffer(hImage, wsq.format.hObject, info.hObject, 0, phBuffer);
}

extern "C" YResult YWsqSaveImageToMemory(HYObject hImage, YSingle bitRate, void** ppBuffer,
                                         YSizeType* pBufferSize) noexcept {
  if (ppBuffer != nullptr) *ppBuffer = nullptr;
  if (pBufferSize != nullptr) *pBufferSize = 0;
  WsqFormat wsq;
  ObjectRef info;
  Y_CHECK(SaveInfo(wsq, hImage, bitRate, &info));
  return YImageSaveToMemory(hImage, wsq.format.hObject, info.hObject, 0, ppBuffer, pBufferSize);
}

extern "C" YResult YWsqSaveImageToStream(HYObject hImage, YSingle bitRate, HYStream hStream) noexcept {
  WsqFormat wsq;
  ObjectRef info;
  Y_CHECK(SaveInfo(wsq, hImage, bitRate, &info));
  return YImageSaveToStream(hImage, hStream, wsq.format.hObject, info.hObject, 0);
}
