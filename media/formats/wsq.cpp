// The WSQ fingerprint format: its descriptor, made for the registry by YImageFormatCreateWsq,
// and its info, reader and writer types.  Until its coding is built the
// types are placeholders: the format is registered, chosen and detected, and
// reading or writing refuses with -6.
#include "media/formats/formats_private.h"

namespace {

constexpr YUInt8 kStartOfImage[] = {0xFF, 0xA0};  // start-of-image marker

constexpr YImageFormatSignature kSignatures[] = {
    {0, kStartOfImage, nullptr, sizeof kStartOfImage},  // start-of-image marker
};

constexpr ymedia::ImageInfoTypeRecord kInfoRecord = ymedia::PlaceholderInfoRecord(u"WSQ_Info", true);
constexpr ymedia::ImageReaderTypeRecord kReaderRecord = ymedia::PlaceholderReaderRecord(u"WSQ_Reader");
constexpr ymedia::ImageWriterTypeRecord kWriterRecord = ymedia::PlaceholderWriterRecord(u"WSQ_Writer");

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YWsqInfo, kInfoRecord);
Y_DEFINE_TYPE_FUNCTIONS(YWsqReader, kReaderRecord);
Y_DEFINE_TYPE_FUNCTIONS(YWsqWriter, kWriterRecord);

extern "C" YResult YImageFormatCreateWsq(HYObject* phImageFormat) noexcept {
  return YImageFormatCreate(YWsqInfoTypeOf, YWsqReaderTypeOf, YWsqWriterTypeOf,
                            u"WSQ",  // Name
                            u"wsq",  // DefaultFileExtension
                            u"application/octet-stream",  // DefaultInternetMediaType
                            u"*.wsq",  // FileFilter
                            nullptr,  // InternetMediaTypes
                            kSignatures, sizeof kSignatures / sizeof kSignatures[0], Y_FALSE, phImageFormat);
}
