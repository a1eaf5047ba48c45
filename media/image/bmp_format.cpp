// The BMP format's descriptor, made for the registry by YImageFormatCreateBmp,
// and the twelve functions that load and save images as BMP through the
// framework (the types are in bmp_codec.cpp and bmp_info.cpp).
#include "media/formats/formats_private.h"

namespace {

constexpr YUInt8 kWindows1Type[] = {0x00, 0x00};  // the Windows 1.x bitmap type word
constexpr YUInt8 kFileHeader[] = {0x42, 0x4D};    // "BM"

constexpr YImageFormatSignature kSignatures[] = {
    {0, kWindows1Type, nullptr, sizeof kWindows1Type},  // Windows 1.x bitmap
    {0, kFileHeader, nullptr, sizeof kFileHeader},      // file header
};

}  // namespace

extern "C" YResult YImageFormatCreateBmp(HYObject* phFormat) noexcept {
  return YImageFormatCreate(YBmpInfoTypeOf, YBmpReaderTypeOf, YBmpWriterTypeOf,
                            u"BMP",          // Name
                            u"bmp",          // DefaultFileExtension
                            u"image/bmp",    // DefaultInternetMediaType
                            u"*.bmp;*.dib",  // FileFilter
                            u"image/bmp;image/x-bmp;image/x-bitmap;image/x-win-bitmap;image/x-windows-bmp;image/ms-bmp;"
                            u"image/x-ms-bmp;application/bmp;application/x-bmp;application/x-win-bitmap",  // InternetMediaTypes
                            kSignatures, sizeof kSignatures / sizeof kSignatures[0], Y_FALSE, phFormat);
}

// ---- Loading and saving -----------------------------------------------------------------------

namespace {

using BmpCalls = ymedia::FormatCalls<YImageFormatGetBmpRef>;

}  // namespace

Y_FORMAT_LOAD_FUNCTIONS(YBmpLoadImage, BmpCalls);
Y_FORMAT_SAVE_FUNCTIONS(YBmpSaveImage, , BmpCalls);
