// The BMP format: its descriptor, made for the registry by
// YImageFormatCreateBmp.  Its info, reader and writer types here only hold
// the format's place in the registry; they refuse to code images.
#include "media/formats/formats_private.h"

namespace {

constexpr YUInt8 kWindows1Type[] = {0x00, 0x00};  // the Windows 1.x bitmap type word
constexpr YUInt8 kFileHeader[] = {0x42, 0x4D};    // "BM"

constexpr YImageFormatSignature kSignatures[] = {
    {0, kWindows1Type, nullptr, sizeof kWindows1Type},  // Windows 1.x bitmap
    {0, kFileHeader, nullptr, sizeof kFileHeader},      // file header
};

constexpr ymedia::ImageInfoTypeRecord kInfoRecord = ymedia::PlaceholderInfoRecord(u"BMP_Info", true);
constexpr ymedia::ImageReaderTypeRecord kReaderRecord = ymedia::PlaceholderReaderRecord(u"BMP_Reader");
constexpr ymedia::ImageWriterTypeRecord kWriterRecord = ymedia::PlaceholderWriterRecord(u"BMP_Writer");

using InfoType = ycore::TypeFunctions<&kInfoRecord>;
using ReaderType = ycore::TypeFunctions<&kReaderRecord>;
using WriterType = ycore::TypeFunctions<&kWriterRecord>;

}  // namespace

extern "C" YResult YImageFormatCreateBmp(HYObject* phFormat) noexcept {
  return YImageFormatCreate(InfoType::TypeOf, ReaderType::TypeOf, WriterType::TypeOf,
                            u"BMP",  // Name
                            u"bmp",  // DefaultFileExtension
                            u"image/bmp",  // DefaultInternetMediaType
                            u"*.bmp;*.dib",  // FileFilter
                            u"image/bmp;image/x-bmp;image/x-bitmap;image/x-win-bitmap;image/x-windows-bmp;image/ms-bmp;"
                            u"image/x-ms-bmp;application/bmp;application/x-bmp;application/x-win-bitmap",  // InternetMediaTypes
                            kSignatures, sizeof kSignatures / sizeof kSignatures[0], Y_FALSE, phFormat);
}
