// The JPEG 2000 format: its descriptor, made for the registry by YImageFormatCreateJpeg2K.
// Its info, reader and writer types are those of jpeg2k_*.cpp where the build
// has OpenJPEG and Little CMS (Y_JPEG2K_CODING), else placeholders: the format
// is registered, chosen and detected, and reading or writing refuses with -6.
#include "media/formats/formats_private.h"

namespace {

constexpr YUInt8 kSignatureBox[] = {0x00, 0x00, 0x00, 0x0C, 0x6A, 0x50, 0x20, 0x20, 0x0D, 0x0A, 0x87, 0x0A};  // JP2 signature box
constexpr YUInt8 kCodestream[] = {0xFF, 0x4F};  // start of a raw codestream

constexpr YImageFormatSignature kSignatures[] = {
    {0, kSignatureBox, nullptr, sizeof kSignatureBox},  // JP2 signature box
    {0, kCodestream, nullptr, sizeof kCodestream},  // start of a raw codestream
};

#if !defined(Y_JPEG2K_CODING)
constexpr ymedia::ImageInfoTypeRecord kInfoRecord = ymedia::PlaceholderInfoRecord(u"JPEG_2K_Info", true);
constexpr ymedia::ImageReaderTypeRecord kReaderRecord = ymedia::PlaceholderReaderRecord(u"JPEG_2K_Reader");
constexpr ymedia::ImageWriterTypeRecord kWriterRecord = ymedia::PlaceholderWriterRecord(u"JPEG_2K_Writer");
#endif

}  // namespace

#if !defined(Y_JPEG2K_CODING)
Y_DEFINE_TYPE_FUNCTIONS(YJpeg2KInfo, kInfoRecord);
Y_DEFINE_TYPE_FUNCTIONS(YJpeg2KReader, kReaderRecord);
Y_DEFINE_TYPE_FUNCTIONS(YJpeg2KWriter, kWriterRecord);
#endif

extern "C" YResult YImageFormatCreateJpeg2K(HYObject* phImageFormat) noexcept {
  return YImageFormatCreate(YJpeg2KInfoTypeOf, YJpeg2KReaderTypeOf, YJpeg2KWriterTypeOf,
                            u"JPEG 2000",  // Name
                            u"jp2",  // DefaultFileExtension
                            u"image/jp2",  // DefaultInternetMediaType
                            u"*.jp2;*.j2k",  // FileFilter
                            u"image/jp2;image/jpeg2000;image/jpeg2000-image;image/x-jpeg2000-image;image/j2k",  // InternetMediaTypes
                            kSignatures, sizeof kSignatures / sizeof kSignatures[0], Y_FALSE, phImageFormat);
}
