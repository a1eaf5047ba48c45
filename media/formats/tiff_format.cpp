// The TIFF format: the descriptor the registry lists first (read-only,
// multi-image: one image per image file directory) and the six loaders of
// the first image of a TIFF source.
#include "media/formats/formats_private.h"

namespace {

constexpr YUInt8 kLittleEndian[] = {0x49, 0x49, 0x2A, 0x00};  // little-endian header
constexpr YUInt8 kBigEndian[] = {0x4D, 0x4D, 0x00, 0x2A};  // big-endian header

constexpr YImageFormatSignature kSignatures[] = {
    {0, kLittleEndian, nullptr, sizeof kLittleEndian},  // little-endian header
    {0, kBigEndian, nullptr, sizeof kBigEndian},  // big-endian header
};

}  // namespace

extern "C" YResult YImageFormatCreateTiff(HYObject* phImageFormat) noexcept {
  return YImageFormatCreate(YTiffInfoTypeOf, YTiffReaderTypeOf, nullptr,
                            u"TIFF",  // Name
                            u"tif",  // DefaultFileExtension
                            u"image/tiff",  // DefaultInternetMediaType
                            u"*.tif;*.tiff",  // FileFilter
                            u"image/tiff;image/tif;image/x-tiff;image/x-tif;application/tiff;application/tif;application/x-tiff;application/x-tif",  // InternetMediaTypes
                            kSignatures, sizeof kSignatures / sizeof kSignatures[0], Y_TRUE, phImageFormat);
}

namespace {

using TiffCalls = ymedia::FormatCalls<YImageFormatGetTiffRef>;

}  // namespace

Y_FORMAT_LOAD_FUNCTIONS(YTiffCreateImage, TiffCalls);
