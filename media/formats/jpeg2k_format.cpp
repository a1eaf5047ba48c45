// The eighteen functions that load images from JPEG 2000 files and save them
// with a ratio or a profile (the descriptor is in jpeg2000.cpp).
#include "media/formats/formats_private.h"

// ---- Loading and saving -----------------------------------------------------------------------

namespace {

using ycore::ObjectRef;

// The JPEG 2000 descriptor, counted, for the length of one call.
struct Jpeg2KFormat {
  ObjectRef format;
  YResult result;
  Jpeg2KFormat() { result = YImageFormatGetJpeg2KRef(&format.hObject); }
};

// The info prepared for the image with the encoding choice set on it.
YResult SaveInfo(const Jpeg2KFormat& jpeg2k, HYObject hImage, const Jpeg2KProfile* pProfile, const YSingle* pRatio,
                 ObjectRef* pInfo) {
  Y_CHECK(jpeg2k.result);
  Y_CHECK(YImageFormatCreateInfoForImage(jpeg2k.format.hObject, hImage, 0, &pInfo->hObject));
  if (pInfo->hObject == nullptr) return Y_REPORT(Y_E_ARGUMENT_NULL, u"hInfo is NULL", u"hInfo");
  if (pProfile != nullptr) return YJpeg2KInfoSetProfile(pInfo->hObject, *pProfile);
  return YJpeg2KInfoSetRatio(pInfo->hObject, *pRatio);
}

}  // namespace

extern "C" YResult YJpeg2KLoadImageFromFile(HYString hFileName, HYObject* phImage) noexcept {
  Y_CHECK_ARG_NULL(phImage);
  *phImage = nullptr;
  Jpeg2KFormat jpeg2k;
  Y_CHECK(jpeg2k.result);
  return YImageCreateFromFile(hFileName, jpeg2k.format.hObject, 0, nullptr, phImage);
}

extern "C" YResult YJpeg2KLoadImageFromFileA(const YAChar* szFileName, HYObject* phImage) noexcept {
  return ycore::WithWrappedText(szFileName, [&](HYString h) { return YJpeg2KLoadImageFromFile(h, phImage); });
}

extern "C" YResult YJpeg2KLoadImageFromFileW(const YWChar* szFileName, HYObject* phImage) noexcept {
  return ycore::WithWrappedText(szFileName, [&](HYString h) { return YJpeg2KLoadImageFromFile(h, phImage); });
}

extern "C" YResult YJpeg2KLoadImageFromBuffer(HYObject hBuffer, HYObject* phImage) noexcept {
  Y_CHECK_ARG_NULL(phImage);
  *phImage = nullptr;
  Jpeg2KFormat jpeg2k;
  Y_CHECK(jpeg2k.result);
  return YImageCreateFromBuffer(hBuffer, jpeg2k.format.hObject, 0, nullptr, nullptr, phImage);
}

extern "C" YResult YJpeg2KLoadImageFromMemory(const void* pBuffer, YSizeType bufferSize, HYObject* phImage) noexcept {
  Y_CHECK_ARG_NULL(phImage);
  *phImage = nullptr;
  ObjectRef buffer;
  Y_CHECK(YBufferCreateFromPtr(const_cast<void*>(pBuffer), bufferSize, Y_FALSE, &buffer.hObject));
  return YJpeg2KLoadImageFromBuffer(buffer.hObject, phImage);
}

extern "C" YResult YJpeg2KLoadImageFromStream(HYStream hStream, HYObject* phImage) noexcept {
  Y_CHECK_ARG_NULL(phImage);
  *phImage = nullptr;
  Jpeg2KFormat jpeg2k;
  Y_CHECK(jpeg2k.result);
  return YImageCreateFromStream(hStream, jpeg2k.format.hObject, 0, nullptr, phImage);
}

namespace {

// The savers of one family: pProfile or pRatio names the encoding choice.
YResult SaveToFile(HYObject hImage, const Jpeg2KProfile* pProfile, const YSingle* pRatio, HYString hFileName) {
  Jpeg2KFormat jpeg2k;
  ObjectRef info;
  Y_CHECK(SaveInfo(jpeg2k, hImage, pProfile, pRatio, &info));
  return YImageSaveToFile(hImage, hFileName, jpeg2k.format.hObject, info.hObject, 0);
}

YResult SaveToBuffer(HYObject hImage, const Jpeg2KProfile* pProfile, const YSingle* pRatio, HYObject* phBuffer) {
  if (phBuffer != nullptr) *phBuffer = nullptr;
  Jpeg2KFormat jpeg2k;
  ObjectRef info;
  Y_CHECK(SaveInfo(jpeg2k, hImage, pProfile, pRatio, &info));
  return YImageSaveToBuffer(hImage, jpeg2k.format.hObject, info.hObject, 0, phBuffer);
}

YResult SaveToMemory(HYObject hImage, const Jpeg2KProfile* pProfile, const YSingle* pRatio, void** ppBuffer,
                     YSizeType* pBufferSize) {
  if (ppBuffer != nullptr) *ppBuffer = nullptr;
  if (pBufferSize != nullptr) *pBufferSize = 0;
  Jpeg2KFormat jpeg2k;
  ObjectRef info;
  Y_CHECK(SaveInfo(jpeg2k, hImage, pProfile, pRatio, &info));
  return YImageSaveToMemory(hImage, jpeg2k.format.hObject, info.hObject, 0, ppBuffer, pBufferSize);
}

YResult SaveToStream(HYObject hImage, const Jpeg2KProfile* pProfile, const YSingle* pRatio, HYStream hStream) {
  Jpeg2KFormat jpeg2k;
  ObjectRef info;
  Y_CHECK(SaveInfo(jpeg2k, hImage, pProfile, pRatio, &info));
  return YImageSaveToStream(hImage, hStream, jpeg2k.format.hObject, info.hObject, 0);
}

}  // namespace

extern "C" YResult YJpeg2KSaveImageToFileWithRatio(HYObject hImage, YSingle ratio, HYString hFileName) noexcept {
  return SaveToFile(hImage, nullptr, &ratio, hFileName);
}

extern "C" YResult YJpeg2KSaveImageToFileWithRatioA(HYObject hImage, YSingle ratio, const YAChar* szFileName) noexcept {
  return ycore::WithWrappedText(szFileName, [&](HYString h) { return SaveToFile(hImage, nullptr, &ratio, h); });
}

extern "C" YResult YJpeg2KSaveImageToFileWithRatioW(HYObject hImage, YSingle ratio, const YWChar* szFileName) noexcept {
  return ycore::WithWrappedText(szFileName, [&](HYString h) { return SaveToFile(hImage, nullptr, &ratio, h); });
}

extern "C" YResult YJpeg2KSaveImageToBufferWithRatio(HYObject hImage, YSingle ratio, HYObject* phBuffer) noexcept {
  return SaveToBuffer(hImage, nullptr, &ratio, phBuffer);
}

extern "C" YResult YJpeg2KSaveImageToMemoryWithRatio(HYObject hImage, YSingle ratio, void** ppBuffer,
                                                     YSizeType* pBufferSize) noexcept {
  return SaveToMemory(hImage, nullptr, &ratio, ppBuffer, pBufferSize);
}

extern "C" YResult YJpeg2KSaveImageToStreamWithRatio(HYObject hImage, YSingle ratio, HYStream hStream) noexcept {
  return SaveToStream(hImage, nullptr, &ratio, hStream);
}

extern "C" YResult YJpeg2KSaveImageToFileWithProfile(HYObject hImage, Jpeg2KProfile profile,
                                                     HYString hFileName) noexcept {
  return SaveToFile(hImage, &profile, nullptr, hFileName);
}

extern "C" YResult YJpeg2KSaveImageToFileWithProfileA(HYObject hImage, Jpeg2KProfile profile,
                                                      const YAChar* szFileName) noexcept {
  return ycore::WithWrappedText(szFileName, [&](HYString h) { return SaveToFile(hImage, &profile, nullptr, h); });
}

extern "C" YResult YJpeg2KSaveImageToFileWithProfileW(HYObject hImage, Jpeg2KProfile profile,
                                                      const YWChar* szFileName) noexcept {
  return ycore::WithWrappedText(szFileName, [&](HYString h) { return SaveToFile(hImage, &profile, nullptr, h); });
}

extern "C" YResult YJpeg2KSaveImageToBufferWithProfile(HYObject hImage, Jpeg2KProfile profile,
                                                       HYObject* phBuffer) noexcept {
  return SaveToBuffer(hImage, &profile, nullptr, phBuffer);
}

extern "C" YResult YJpeg2KSaveImageToMemoryWithProfile(HYObject hImage, Jpeg2KProfile profile, void** ppBuffer,
                                                       YSizeType* pBufferSize) noexcept {
  return SaveToMemory(hImage, &profile, nullptr, ppBuffer, pBufferSize);
}

extern "C" YResult YJpeg2KSaveImageToStreamWithProfile(HYObject hImage, Jpeg2KProfile profile,
                                                       HYStream hStream) noexcept {
  return SaveToStream(hImage, &profile, nullptr, hStream);
}
