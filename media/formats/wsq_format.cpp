// The WSQ fingerprint format: its descriptor, made for the registry by
// YImageFormatCreateWsq, and the functions that load and save images as WSQ.
#include "media/formats/formats_private.h"

namespace {

constexpr YUInt8 kStartOfImage[] = {0xFF, 0xA0};  // start-of-image marker

constexpr YImageFormatSignature kSignatures[] = {
    {0, kStartOfImage, nullptr, sizeof kStartOfImage},  // start-of-image marker
};

}  // namespace

extern "C" YResult YImageFormatCreateWsq(HYObject* phImageFormat) noexcept {
  return YImageFormatCreate(YWsqInfoTypeOf, YWsqReaderTypeOf, YWsqWriterTypeOf,
                            u"WSQ",  // Name
                            u"wsq",  // DefaultFileExtension
                            u"application/octet-stream",  // DefaultInternetMediaType
                            u"*.wsq",  // FileFilter
                            nullptr,  // InternetMediaTypes
                            kSignatures, sizeof kSignatures / sizeof kSignatures[0], Y_FALSE, phImageFormat);
}

// ---- Loading and saving -----------------------------------------------------------------------

namespace {

// A save's bit rate is set on the info it writes with.
using WsqCalls = ymedia::FormatCalls<YImageFormatGetWsqRef, YWsqInfoSetBitRate>;

}  // namespace

Y_FORMAT_LOAD_FUNCTIONS(YWsqLoadImage, WsqCalls);
Y_FORMAT_SAVE_FUNCTIONS(YWsqSaveImage, , WsqCalls, YSingle, bitRate);
