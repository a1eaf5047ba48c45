// The eighteen functions that load images from JPEG 2000 files and save them
// with a ratio or a profile (the descriptor is in jpeg2000.cpp).
#include "media/formats/formats_private.h"

// ---- Loading and saving -----------------------------------------------------------------------

namespace {

// A save's profile (pProfile) or ratio (pRatio), set on the info it writes with.
auto EncodingChoice(const Jpeg2KProfile* pProfile, const YSingle* pRatio) {
  return [pProfile, pRatio](HYObject hInfo) noexcept {
    Y_CHECK_ARG_NULL(hInfo);
    if (pProfile != nullptr) return YJpeg2KInfoSetProfile(hInfo, *pProfile);
    return YJpeg2KInfoSetRatio(hInfo, *pRatio);
  };
}

}  // namespace

extern "C" YResult YJpeg2KLoadImageFromFile(HYString hFileName, HYObject* phImage) noexcept {
  return ymedia::LoadImageWithFormatFromFile(YImageFormatGetJpeg2KRef, hFileName, phImage);
}

extern "C" YResult YJpeg2KLoadImageFromFileA(const YAChar* szFileName, HYObject* phImage) noexcept {
  return ycore::WithWrappedText(szFileName, [&](HYString h) { return YJpeg2KLoadImageFromFile(h, phImage); });
}

extern "C" YResult YJpeg2KLoadImageFromFileW(const YWChar* szFileName, HYObject* phImage) noexcept {
  return ycore::WithWrappedText(szFileName, [&](HYString h) { return YJpeg2KLoadImageFromFile(h, phImage); });
}

extern "C" YResult YJpeg2KLoadImageFromBuffer(HYObject hBuffer, HYObject* phImage) noexcept {
  return ymedia::LoadImageWithFormatFromBuffer(YImageFormatGetJpeg2KRef, hBuffer, phImage);
}

extern "C" YResult YJpeg2KLoadImageFromMemory(const void* pBuffer, YSizeType bufferSize, HYObject* phImage) noexcept {
  return ymedia::LoadImageWithFormatFromMemory(YImageFormatGetJpeg2KRef, pBuffer, bufferSize, phImage);
}

extern "C" YResult YJpeg2KLoadImageFromStream(HYStream hStream, HYObject* phImage) noexcept {
  return ymedia::LoadImageWithFormatFromStream(YImageFormatGetJpeg2KRef, hStream, phImage);
}

namespace {

// The savers of one family: pProfile or pRatio names the encoding choice.
YResult SaveToFile(HYObject hImage, const Jpeg2KProfile* pProfile, const YSingle* pRatio, HYString hFileName) {
  return ymedia::SaveImageWithFormatToFile(YImageFormatGetJpeg2KRef, hImage, hFileName, EncodingChoice(pProfile, pRatio));
}

YResult SaveToBuffer(HYObject hImage, const Jpeg2KProfile* pProfile, const YSingle* pRatio, HYObject* phBuffer) {
  return ymedia::SaveImageWithFormatToBuffer(YImageFormatGetJpeg2KRef, hImage, phBuffer, EncodingChoice(pProfile, pRatio));
}

YResult SaveToMemory(HYObject hImage, const Jpeg2KProfile* pProfile, const YSingle* pRatio, void** ppBuffer,
                     YSizeType* pBufferSize) {
  return ymedia::SaveImageWithFormatToMemory(YImageFormatGetJpeg2KRef, hImage, ppBuffer, pBufferSize, EncodingChoice(pProfile, pRatio));
}

YResult SaveToStream(HYObject hImage, const Jpeg2KProfile* pProfile, const YSingle* pRatio, HYStream hStream) {
  return ymedia::SaveImageWithFormatToStream(YImageFormatGetJpeg2KRef, hImage, hStream, EncodingChoice(pProfile, pRatio));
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
