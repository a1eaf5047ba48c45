// The PNG format: its descriptor, made for the registry by YImageFormatCreatePng,
// and its info, reader and writer types.  Until its coding is built the
// types are placeholders: the format is registered, chosen and detected, and
// reading or writing refuses with -6.  This file stands in for
// png_format.cpp in a build without libpng.
#include "media/formats.h"
#include "media/formats/formats_private.h"

namespace {

constexpr YUInt8 kPngSignature[] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};  // file signature

constexpr YImageFormatSignature kSignatures[] = {
    {0, kPngSignature, nullptr, sizeof kPngSignature},  // file signature
};

constexpr ymedia::ImageInfoTypeRecord kInfoRecord = ymedia::PlaceholderInfoRecord(u"PNG_Info", true);
constexpr ymedia::ImageReaderTypeRecord kReaderRecord = ymedia::PlaceholderReaderRecord(u"PngReader");
constexpr ymedia::ImageWriterTypeRecord kWriterRecord = ymedia::PlaceholderWriterRecord(u"PngWriter");

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YPngInfo, kInfoRecord);
Y_DEFINE_TYPE_FUNCTIONS(YPngReader, kReaderRecord);
Y_DEFINE_TYPE_FUNCTIONS(YPngWriter, kWriterRecord);

extern "C" YResult YImageFormatCreatePng(HYObject* phImageFormat) noexcept {
  return YImageFormatCreate(YPngInfoTypeOf, YPngReaderTypeOf, YPngWriterTypeOf,
                            u"PNG",  // Name
                            u"png",  // DefaultFileExtension
                            u"image/png",  // DefaultInternetMediaType
                            u"*.png",  // FileFilter
                            u"image/png;image/x-png;application/png;application/x-png",  // InternetMediaTypes
                            kSignatures, sizeof kSignatures / sizeof kSignatures[0], Y_FALSE, phImageFormat);
}

// The info functions of media/formats.h refuse as the placeholder writer does.
namespace {

YResult RefuseWriting() { return Y_REPORT(Y_E_NOT_SUPPORTED, u"Writing PNG images is not supported yet", nullptr); }

}  // namespace

extern "C" YResult YPngInfoGetCompressionLevel(HYObject, YInt32* pValue) noexcept {
  if (pValue != nullptr) *pValue = 0;
  return RefuseWriting();
}

extern "C" YResult YPngInfoSetCompressionLevel(HYObject, YInt32) noexcept { return RefuseWriting(); }

extern "C" YResult YPngCheck(HYObject, HYObject, YUInt32, YPixelFormat* pPixelFormat) noexcept {
  if (pPixelFormat != nullptr) *pPixelFormat = 0;
  return RefuseWriting();
}
