// The JPEG format's descriptor, made for the registry by YImageFormatCreateJpeg,
// and its one-call functions that load and save images as JPEG.  The types
// behind the descriptor are those of jpeg_codec.cpp where the build has
// libjpeg (Y_JPEG_CODING), else the placeholders of placeholder.cpp, and the
// one-call functions then refuse as they do.
#include "media/formats.h"
#include "media/formats/formats_private.h"

namespace {

constexpr YWChar kFormatName[] = u"JPEG";

constexpr YUInt8 kStartOfImage[] = {0xFF, 0xD8};  // start-of-image marker

constexpr YImageFormatSignature kSignatures[] = {
    {0, kStartOfImage, nullptr, sizeof kStartOfImage},  // start-of-image marker
};

}  // namespace

extern "C" YResult YImageFormatCreateJpeg(HYObject* phImageFormat) noexcept {
  return YImageFormatCreate(YJpegInfoTypeOf, YJpegReaderTypeOf, YJpegWriterTypeOf,
                            kFormatName,  // Name
                            u"jpg",  // DefaultFileExtension
                            u"image/jpeg",  // DefaultInternetMediaType
                            u"*.jpg;*.jpeg;*.jpe;*.jif;*.jfif;*.jfi;*.jpb;*.jpl",  // FileFilter
                            u"image/jpeg;image/jpg;image/jp_;application/jpg;application/x-jpg;image/pjpeg;image/pipeg;image/vnd.swiftview-jpeg",  // InternetMediaTypes
                            kSignatures, sizeof kSignatures / sizeof kSignatures[0], Y_FALSE, phImageFormat);
}

// ---- Loading and saving -----------------------------------------------------------------------

namespace {

#if defined(Y_JPEG_CODING)
// A save's quality, or the lossless process, set on the info it writes with.
YResult ChooseLossless(HYObject hInfo) noexcept { return YJpegInfoSetIsLossless(hInfo, Y_TRUE); }

using JpegCalls = ymedia::FormatCalls<YImageFormatGetJpegRef, YJpegInfoSetQuality>;
using JpegLosslessCalls = ymedia::FormatCalls<YImageFormatGetJpegRef, ChooseLossless>;
#else
// Each clears what it would give back and refuses.
using JpegCalls = ymedia::RefusedFormatCalls<kFormatName>;
using JpegLosslessCalls = JpegCalls;
#endif

}  // namespace

Y_FORMAT_LOAD_FUNCTIONS(YJpegLoadImage, JpegCalls);
Y_FORMAT_SAVE_FUNCTIONS(YJpegSaveImage, , JpegCalls, YInt32, quality);
Y_FORMAT_SAVE_FUNCTIONS(YJpegSaveImageLossless, , JpegLosslessCalls);
