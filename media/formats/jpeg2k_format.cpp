// The JPEG 2000 format's descriptor, made for the registry by
// YImageFormatCreateJpeg2K, and the eighteen functions that load images from
// JPEG 2000 files and save them with a ratio or a profile.  The types behind
// the descriptor are those of jpeg2k_*.cpp where the build has OpenJPEG and
// Little CMS (Y_JPEG2K_CODING), else the placeholders of placeholder.cpp,
// and the one-call functions then refuse as they do.
#include "media/formats/formats_private.h"

namespace {

constexpr YWChar kFormatName[] = u"JPEG 2000";

constexpr YUInt8 kSignatureBox[] = {0x00, 0x00, 0x00, 0x0C, 0x6A, 0x50, 0x20, 0x20, 0x0D, 0x0A, 0x87, 0x0A};  // JP2 signature box
constexpr YUInt8 kCodestream[] = {0xFF, 0x4F};  // start of a raw codestream

constexpr YImageFormatSignature kSignatures[] = {
    {0, kSignatureBox, nullptr, sizeof kSignatureBox},  // JP2 signature box
    {0, kCodestream, nullptr, sizeof kCodestream},  // start of a raw codestream
};

}  // namespace

extern "C" YResult YImageFormatCreateJpeg2K(HYObject* phImageFormat) noexcept {
  return YImageFormatCreate(YJpeg2KInfoTypeOf, YJpeg2KReaderTypeOf, YJpeg2KWriterTypeOf,
                            kFormatName,  // Name
                            u"jp2",  // DefaultFileExtension
                            u"image/jp2",  // DefaultInternetMediaType
                            u"*.jp2;*.j2k",  // FileFilter
                            u"image/jp2;image/jpeg2000;image/jpeg2000-image;image/x-jpeg2000-image;image/j2k",  // InternetMediaTypes
                            kSignatures, sizeof kSignatures / sizeof kSignatures[0], Y_FALSE, phImageFormat);
}

// ---- Loading and saving -----------------------------------------------------------------------

namespace {

#if defined(Y_JPEG2K_CODING)
// A save's ratio or profile is set on the info it writes with.
using Jpeg2KRatioCalls = ymedia::FormatCalls<YImageFormatGetJpeg2KRef, YJpeg2KInfoSetRatio>;
using Jpeg2KProfileCalls = ymedia::FormatCalls<YImageFormatGetJpeg2KRef, YJpeg2KInfoSetProfile>;
#else
// Each clears what it would give back and refuses.
using Jpeg2KRatioCalls = ymedia::RefusedFormatCalls<kFormatName>;
using Jpeg2KProfileCalls = Jpeg2KRatioCalls;
#endif

}  // namespace

Y_FORMAT_LOAD_FUNCTIONS(YJpeg2KLoadImage, Jpeg2KRatioCalls);
Y_FORMAT_SAVE_FUNCTIONS(YJpeg2KSaveImage, WithRatio, Jpeg2KRatioCalls, YSingle, ratio);
Y_FORMAT_SAVE_FUNCTIONS(YJpeg2KSaveImage, WithProfile, Jpeg2KProfileCalls, Jpeg2KProfile, profile);
