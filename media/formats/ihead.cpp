// The NIST IHead format: its descriptor, made for the registry by YImageFormatCreateIHead,
// and its info, reader and writer types.  Until its coding is built the
// types are placeholders: the format is registered, chosen and detected, and
// reading or writing refuses with -6.
#include "media/formats/formats_private.h"

namespace {

constexpr YUInt8 kHeaderSize[] = {0x32, 0x38, 0x38, 0x00, 0x00, 0x00, 0x00, 0x00};  // the header length "288" in its 8-byte field

constexpr YImageFormatSignature kSignatures[] = {
    {0, kHeaderSize, nullptr, sizeof kHeaderSize},  // the header length "288" in its 8-byte field
};

constexpr ymedia::ImageInfoTypeRecord kInfoRecord = ymedia::PlaceholderInfoRecord(u"I|Head_Info", true);
constexpr ymedia::ImageReaderTypeRecord kReaderRecord = ymedia::PlaceholderReaderRecord(u"IHeadReader");
constexpr ymedia::ImageWriterTypeRecord kWriterRecord = ymedia::PlaceholderWriterRecord(u"IHeadWriter");

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YIHeadInfo, kInfoRecord);
Y_DEFINE_TYPE_FUNCTIONS(YIHeadReader, kReaderRecord);
Y_DEFINE_TYPE_FUNCTIONS(YIHeadWriter, kWriterRecord);

extern "C" YResult YImageFormatCreateIHead(HYObject* phImageFormat) noexcept {
  return YImageFormatCreate(YIHeadInfoTypeOf, YIHeadReaderTypeOf, YIHeadWriterTypeOf,
                            u"NIST IHead",  // Name
                            u"pct",  // DefaultFileExtension
                            u"application/octet-stream",  // DefaultInternetMediaType
                            u"*.pct",  // FileFilter
                            nullptr,  // InternetMediaTypes
                            kSignatures, sizeof kSignatures / sizeof kSignatures[0], Y_FALSE, phImageFormat);
}
