// The NIST IHead format's descriptor, made for the registry by
// YImageFormatCreateIHead, and its one-call functions that load and save
// images as IHead through the framework (the types are in ihead_codec.cpp).
#include "media/formats/formats_private.h"

#include "media/formats.h"

namespace {

constexpr YUInt8 kHeaderSize[] = {0x32, 0x38, 0x38, 0x00, 0x00, 0x00, 0x00, 0x00};  // the header length "288" in its 8-byte field

constexpr YImageFormatSignature kSignatures[] = {
    {0, kHeaderSize, nullptr, sizeof kHeaderSize},  // the header length "288" in its 8-byte field
};

}  // namespace

extern "C" YResult YImageFormatCreateIHead(HYObject* phImageFormat) noexcept {
  return YImageFormatCreate(YIHeadInfoTypeOf, YIHeadReaderTypeOf, YIHeadWriterTypeOf,
                            u"NIST IHead",  // Name
                            u"pct",  // DefaultFileExtension
                            u"application/octet-stream",  // DefaultInternetMediaType
                            u"*.pct",  // FileFilter
                            nullptr,  // InternetMediaTypes
                            kSignatures, sizeof kSignatures / sizeof kSignatures[0], Y_FALSE, phImageFormat);
}

// ---- Loading and saving -----------------------------------------------------------------------

namespace {

using IHeadCalls = ymedia::FormatCalls<YImageFormatGetIHeadRef>;

}  // namespace

Y_FORMAT_LOAD_FUNCTIONS(YIHeadLoadImage, IHeadCalls);
Y_FORMAT_SAVE_FUNCTIONS(YIHeadSaveImage, , IHeadCalls);
