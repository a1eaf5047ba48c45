// The JPEG 2000 functions of media/formats.h in a build without OpenJPEG and
// Little CMS, beside the placeholder types of jpeg2000.cpp: each refuses with
// -6 as the placeholder reader and writer do, after clearing what it would
// give back.  This file stands in for jpeg2k_info.cpp and jpeg2k_format.cpp.
#include "media/formats.h"
#include "media/formats/formats_private.h"

namespace {

constexpr YWChar kFormatName[] = u"JPEG 2000";

YResult RefuseReading() { return ymedia::RefuseForFormat(false, kFormatName); }
YResult RefuseWriting() { return ymedia::RefuseForFormat(true, kFormatName); }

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

using Jpeg2KCalls = ymedia::RefusedFormatCalls<kFormatName>;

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

Y_FORMAT_LOAD_FUNCTIONS(YJpeg2KLoadImage, Jpeg2KCalls);
Y_FORMAT_SAVE_FUNCTIONS(YJpeg2KSaveImage, WithRatio, Jpeg2KCalls, YSingle, ratio);
Y_FORMAT_SAVE_FUNCTIONS(YJpeg2KSaveImage, WithProfile, Jpeg2KCalls, Jpeg2KProfile, profile);
