// The JPEG format: its descriptor, made for the registry by YImageFormatCreateJpeg,
// and its info, reader and writer types.  Until its coding is built the
// types are placeholders: the format is registered, chosen and detected, and
// reading or writing refuses with -6, as do its functions of media/formats.h.
#include "media/formats.h"
#include "media/formats/formats_private.h"

namespace {

constexpr YUInt8 kStartOfImage[] = {0xFF, 0xD8};  // start-of-image marker

constexpr YImageFormatSignature kSignatures[] = {
    {0, kStartOfImage, nullptr, sizeof kStartOfImage},  // start-of-image marker
};

constexpr ymedia::ImageInfoTypeRecord kInfoRecord = ymedia::PlaceholderInfoRecord(u"JPEG_Info", true);
constexpr ymedia::ImageReaderTypeRecord kReaderRecord = ymedia::PlaceholderReaderRecord(u"JpegReader");
constexpr ymedia::ImageWriterTypeRecord kWriterRecord = ymedia::PlaceholderWriterRecord(u"JpegWriter");

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YJpegInfo, kInfoRecord);
Y_DEFINE_TYPE_FUNCTIONS(YJpegReader, kReaderRecord);
Y_DEFINE_TYPE_FUNCTIONS(YJpegWriter, kWriterRecord);

extern "C" YResult YImageFormatCreateJpeg(HYObject* phImageFormat) noexcept {
  return YImageFormatCreate(YJpegInfoTypeOf, YJpegReaderTypeOf, YJpegWriterTypeOf,
                            u"JPEG",  // Name
                            u"jpg",  // DefaultFileExtension
                            u"image/jpeg",  // DefaultInternetMediaType
                            u"*.jpg;*.jpeg;*.jpe;*.jif;*.jfif;*.jfi;*.jpb;*.jpl",  // FileFilter
                            u"image/jpeg;image/jpg;image/jp_;application/jpg;application/x-jpg;image/pjpeg;image/pipeg;image/vnd.swiftview-jpeg",  // InternetMediaTypes
                            kSignatures, sizeof kSignatures / sizeof kSignatures[0], Y_FALSE, phImageFormat);
}

// The functions of media/formats.h refuse as the placeholder reader and
// writer do, after clearing what they would give back.
namespace {

constexpr YWChar kFormatName[] = u"JPEG";

YResult RefuseWriting() { return ymedia::RefuseForFormat(true, kFormatName); }

template <typename T>
YResult RefuseWriting(T* pValue) {
  if (pValue != nullptr) *pValue = T{};
  return RefuseWriting();
}

using JpegCalls = ymedia::RefusedFormatCalls<kFormatName>;

}  // namespace

extern "C" YResult YJpegInfoGetQuality(HYObject, YInt32* pValue) noexcept { return RefuseWriting(pValue); }
extern "C" YResult YJpegInfoSetQuality(HYObject, YInt32) noexcept { return RefuseWriting(); }
extern "C" YResult YJpegInfoGetIsLossless(HYObject, YBoolean* pValue) noexcept { return RefuseWriting(pValue); }
extern "C" YResult YJpegInfoSetIsLossless(HYObject, YBoolean) noexcept { return RefuseWriting(); }
extern "C" YResult YJpegCheck(HYObject, HYObject, YUInt32, YPixelFormat* pPixelFormat) noexcept {
  return RefuseWriting(pPixelFormat);
}
extern "C" YResult YJpegCompress(HYObject, HYObject, HYObject, YUInt32) noexcept { return RefuseWriting(); }

Y_FORMAT_LOAD_FUNCTIONS(YJpegLoadImage, JpegCalls);
Y_FORMAT_SAVE_FUNCTIONS(YJpegSaveImage, , JpegCalls, YInt32, quality);
Y_FORMAT_SAVE_FUNCTIONS(YJpegSaveImageLossless, , JpegCalls);
