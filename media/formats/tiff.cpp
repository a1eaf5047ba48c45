// The TIFF format: its descriptor, made for the registry by YImageFormatCreateTiff,
// and its info and reader types (it cannot be written).  Until its coding is
// built the types are placeholders: the format is registered and detected,
// and reading refuses with -6.
#include "media/formats/formats_private.h"

namespace {

constexpr YUInt8 kLittleEndian[] = {0x49, 0x49, 0x2A, 0x00};  // little-endian header
constexpr YUInt8 kBigEndian[] = {0x4D, 0x4D, 0x00, 0x2A};  // big-endian header

constexpr YImageFormatSignature kSignatures[] = {
    {0, kLittleEndian, nullptr, sizeof kLittleEndian},  // little-endian header
    {0, kBigEndian, nullptr, sizeof kBigEndian},  // big-endian header
};

constexpr ymedia::ImageInfoTypeRecord kInfoRecord = ymedia::PlaceholderInfoRecord(u"TIFF_Info", false);
constexpr ymedia::ImageReaderTypeRecord kReaderRecord = ymedia::PlaceholderReaderRecord(u"TIFF_Reader");

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YTiffInfo, kInfoRecord);
Y_DEFINE_TYPE_FUNCTIONS(YTiffReader, kReaderRecord);

extern "C" YResult YImageFormatCreateTiff(HYObject* phImageFormat) noexcept {
  return YImageFormatCreate(YTiffInfoTypeOf, YTiffReaderTypeOf, nullptr,
                            u"TIFF",  // Name
                            u"tif",  // DefaultFileExtension
                            u"image/tiff",  // DefaultInternetMediaType
                            u"*.tif;*.tiff",  // FileFilter
                            u"image/tiff;image/tif;image/x-tiff;image/x-tif;application/tiff;application/tif;application/x-tiff;application/x-tif",  // InternetMediaTypes
                            kSignatures, sizeof kSignatures / sizeof kSignatures[0], Y_TRUE, phImageFormat);
}
