// The PNG format's descriptor, made for the registry by YImageFormatCreatePng,
// and its one-call functions that load and save images as PNG through the
// framework.  Built whichever types stand behind the descriptor
// (png_codec.cpp, or the placeholders of placeholder.cpp in a build without
// libpng).
#include "media/formats.h"
#include "media/formats/formats_private.h"

namespace {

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

using PngCalls = ymedia::FormatCalls<YImageFormatGetPngRef, YPngInfoSetCompressionLevel>;

}  // namespace

Y_FORMAT_LOAD_FUNCTIONS(YPngLoadImage, PngCalls);
Y_FORMAT_SAVE_FUNCTIONS(YPngSaveImage, , PngCalls, YInt32, compressionLevel);
