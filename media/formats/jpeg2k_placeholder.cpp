// The JPEG 2000 functions of media/formats.h in a build without OpenJPEG and
// Little CMS, beside the placeholder types of jpeg2000.cpp: each refuses with
// -6 as the placeholder reader and writer do, after clearing what it would
// give back.  This file stands in for jpeg2k_info.cpp and jpeg2k_format.cpp.
#include "media/formats.h"
#include "media/formats/formats_private.h"

namespace {

YResult RefuseReading() {
  return Y_REPORT(Y_E_NOT_SUPPORTED, u"Reading JPEG 2000 images is not supported yet", nullptr);
}

YResult RefuseWriting() {
  return Y_REPORT(Y_E_NOT_SUPPORTED, u"Writing JPEG 2000 images is not supported yet", nullptr);
}

template <typename T>
YResult RefuseReading(T* pValue) {
  if (pValue != nullptr) *pValue = T{};
  return RefuseReading();
}

template <typename T>
YResult RefuseWriting(T* pValue) {
  if (pValue != nullptr) *pValue = T{};
  return RefuseWriting();
}

YResult RefuseWriting(void** ppBuffer, YSizeType* pBufferSize) {
  if (pBufferSize != nullptr) *pBufferSize = 0;
  return RefuseWriting(ppBuffer);
}

}  // namespace

// The encoding choice's enumeration; the types of the header boxes a reader gives.
extern "C" YResult YJpeg2KProfileDefineType(HYType* ppType) noexcept { return RefuseWriting(ppType); }
extern "C" YResult YJpeg2KProfileTypeOf(HYType* phType) noexcept { return RefuseWriting(phType); }
extern "C" YResult YJpeg2KColorspaceDefineType(HYType* ppType) noexcept { return RefuseReading(ppType); }
extern "C" YResult YJpeg2KColorspaceTypeOf(HYType* phType) noexcept { return RefuseReading(phType); }
extern "C" YResult YJpeg2KComponentMapTypeDefineType(HYType* ppType) noexcept { return RefuseReading(ppType); }
extern "C" YResult YJpeg2KComponentMapTypeTypeOf(HYType* phType) noexcept { return RefuseReading(phType); }
extern "C" YResult YJpeg2KChannelTypeDefineType(HYType* ppType) noexcept { return RefuseReading(ppType); }
extern "C" YResult YJpeg2KChannelTypeTypeOf(HYType* phType) noexcept { return RefuseReading(phType); }
extern "C" YResult YJpeg2KComponentMappingDefineType(HYType* ppType) noexcept { return RefuseReading(ppType); }
extern "C" YResult YJpeg2KComponentMappingTypeOf(HYType* phType) noexcept { return RefuseReading(phType); }
extern "C" YResult YJpeg2KChannelDefinitionDefineType(HYType* ppType) noexcept { return RefuseReading(ppType); }
extern "C" YResult YJpeg2KChannelDefinitionTypeOf(HYType* phType) noexcept { return RefuseReading(phType); }

extern "C" YResult YJpeg2KInfoGetProfile(HYObject, Jpeg2KProfile* pValue) noexcept { return RefuseWriting(pValue); }
extern "C" YResult YJpeg2KInfoSetProfile(HYObject, Jpeg2KProfile) noexcept { return RefuseWriting(); }
extern "C" YResult YJpeg2KInfoGetRatio(HYObject, YSingle* pValue) noexcept { return RefuseWriting(pValue); }
extern "C" YResult YJpeg2KInfoSetRatio(HYObject, YSingle) noexcept { return RefuseWriting(); }

extern "C" YResult YJpeg2KLoadImageFromFile(HYString, HYObject* phImage) noexcept { return RefuseReading(phImage); }
extern "C" YResult YJpeg2KLoadImageFromFileA(const YAChar*, HYObject* phImage) noexcept {
  return RefuseReading(phImage);
}
extern "C" YResult YJpeg2KLoadImageFromFileW(const YWChar*, HYObject* phImage) noexcept {
  return RefuseReading(phImage);
}
extern "C" YResult YJpeg2KLoadImageFromBuffer(HYObject, HYObject* phImage) noexcept { return RefuseReading(phImage); }
extern "C" YResult YJpeg2KLoadImageFromMemory(const void*, YSizeType, HYObject* phImage) noexcept {
  return RefuseReading(phImage);
}
extern "C" YResult YJpeg2KLoadImageFromStream(HYStream, HYObject* phImage) noexcept { return RefuseReading(phImage); }

extern "C" YResult YJpeg2KSaveImageToFileWithRatio(HYObject, YSingle, HYString) noexcept { return RefuseWriting(); }
extern "C" YResult YJpeg2KSaveImageToFileWithRatioA(HYObject, YSingle, const YAChar*) noexcept {
  return RefuseWriting();
}
extern "C" YResult YJpeg2KSaveImageToFileWithRatioW(HYObject, YSingle, const YWChar*) noexcept {
  return RefuseWriting();
}
extern "C" YResult YJpeg2KSaveImageToBufferWithRatio(HYObject, YSingle, HYObject* phBuffer) noexcept {
  return RefuseWriting(phBuffer);
}
extern "C" YResult YJpeg2KSaveImageToMemoryWithRatio(HYObject, YSingle, void** ppBuffer,
                                                     YSizeType* pBufferSize) noexcept {
  return RefuseWriting(ppBuffer, pBufferSize);
}
extern "C" YResult YJpeg2KSaveImageToStreamWithRatio(HYObject, YSingle, HYStream) noexcept { return RefuseWriting(); }
extern "C" YResult YJpeg2KSaveImageToFileWithProfile(HYObject, Jpeg2KProfile, HYString) noexcept {
  return RefuseWriting();
}
extern "C" YResult YJpeg2KSaveImageToFileWithProfileA(HYObject, Jpeg2KProfile, const YAChar*) noexcept {
  return RefuseWriting();
}
extern "C" YResult YJpeg2KSaveImageToFileWithProfileW(HYObject, Jpeg2KProfile, const YWChar*) noexcept {
  return RefuseWriting();
}
extern "C" YResult YJpeg2KSaveImageToBufferWithProfile(HYObject, Jpeg2KProfile, HYObject* phBuffer) noexcept {
  return RefuseWriting(phBuffer);
}
extern "C" YResult YJpeg2KSaveImageToMemoryWithProfile(HYObject, Jpeg2KProfile, void** ppBuffer,
                                                       YSizeType* pBufferSize) noexcept {
  return RefuseWriting(ppBuffer, pBufferSize);
}
extern "C" YResult YJpeg2KSaveImageToStreamWithProfile(HYObject, Jpeg2KProfile, HYStream) noexcept {
  return RefuseWriting();
}
