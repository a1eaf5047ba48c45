// The placeholders of the formats whose coding is not in a build: the slots
// their info, reader and writer types share, which refuse with -6 and a
// message naming the format (so that such a file is recognised and refused
// rather than taken for another format, and a refused image creates no
// file), and the types and functions of each format built without its
// library (PNG without libpng, JPEG without libjpeg, JPEG 2000 without
// OpenJPEG and Little CMS), which refuse the same way.
#include "media/formats.h"
#include "media/formats/formats_private.h"

namespace {

constexpr YInt32 kMaxMessageLength = 127;

// Reports -6 "<prefix><name><suffix>" for the nameLength characters at pName
// (-1: up to its NUL).
YResult ReportForName(const YWChar* pName, YInt32 nameLength, const char16_t* szPrefix, const char16_t* szSuffix) {
  YWChar message[kMaxMessageLength + 1];
  YInt32 length = 0;
  auto append = [&](const YWChar* p, YInt32 count) {
    for (YInt32 i = 0; (count < 0 ? p[i] != 0 : i < count) && length < kMaxMessageLength; ++i) message[length++] = p[i];
  };
  append(szPrefix, -1);
  append(pName, nameLength);
  append(szSuffix, -1);
  message[length] = 0;
  return Y_REPORT(Y_E_NOT_SUPPORTED, message, nullptr);
}

// Reports -6 "<prefix><Name><suffix>", Name being the format's display name.
YResult ReportForFormat(HYObject hFormat, const char16_t* szPrefix, const char16_t* szSuffix) {
  const YWChar* pName = u"";
  YInt32 nameLength = 0;
  if (hFormat != nullptr) {
    Y_CHECK(YStringGetBufferW(ymedia::ImageFormatOfUnchecked(hFormat)->Name, &nameLength, &pName));
  }
  return ReportForName(pName, nameLength, szPrefix, szSuffix);
}

YResult RefuseReading(HYObject hReader) {
  return ReportForFormat(ymedia::ImageReaderOfUnchecked(hReader)->Format, u"Reading ", u" images is not supported yet");
}

YResult RefuseWriting(HYObject hFormat) {
  return ReportForFormat(hFormat, u"Writing ", u" images is not supported yet");
}

}  // namespace

namespace ymedia {

YResult RefuseForFormat(bool writing, const YWChar* szFormatName) noexcept {
  return ReportForName(szFormatName, -1, writing ? u"Writing " : u"Reading ", u" images is not supported yet");
}

YResult PlaceholderPrepareForImage(HYObject hInfo, HYObject, HYString, YUInt32) {
  Y_CHECK_ARG_NULL(hInfo);
  return RefuseWriting(reinterpret_cast<ImageInfo*>(hInfo)->Format);
}

YResult PlaceholderOpen(HYObject hReader, YUInt32) {
  Y_CHECK_ARG_NULL(hReader);
  return RefuseReading(hReader);
}

YResult PlaceholderRead(HYObject hReader, YUInt32, HYObject, HYObject*, YBoolean*) {
  Y_CHECK_ARG_NULL(hReader);
  return RefuseReading(hReader);
}

YResult PlaceholderBegin(HYObject hWriter, YUInt32) {
  Y_CHECK_ARG_NULL(hWriter);
  return RefuseWriting(ImageWriterOfUnchecked(hWriter)->Format);
}

YResult PlaceholderCheck(HYObject hWriter, HYObject, HYObject, YUInt32) {
  Y_CHECK_ARG_NULL(hWriter);
  return RefuseWriting(ImageWriterOfUnchecked(hWriter)->Format);
}

YResult PlaceholderWrite(HYObject hWriter, HYObject, HYObject, YUInt32) {
  Y_CHECK_ARG_NULL(hWriter);
  return RefuseWriting(ImageWriterOfUnchecked(hWriter)->Format);
}

}  // namespace ymedia

// ---- Formats built without their library --------------------------------------------------------

#if !defined(Y_PNG_CODING) || !defined(Y_JPEG_CODING) || !defined(Y_JPEG2K_CODING)
namespace {

// Clears the value a refused call would give back and refuses as the
// format's placeholder reader (writing false) or writer does.
template <typename T>
YResult RefuseGiving(T* pValue, bool writing, const YWChar* szFormatName) {
  if (pValue != nullptr) *pValue = T{};
  return ymedia::RefuseForFormat(writing, szFormatName);
}

}  // namespace
#endif

// ---- PNG without libpng: the format (png_format.cpp) is registered, chosen
// and detected, and reading or writing refuses.
#if !defined(Y_PNG_CODING)
namespace {

constexpr YWChar kPngName[] = u"PNG";

constexpr ymedia::ImageInfoTypeRecord kPngInfoRecord = ymedia::PlaceholderInfoRecord(u"PNG_Info", true);
constexpr ymedia::ImageReaderTypeRecord kPngReaderRecord = ymedia::PlaceholderReaderRecord(u"PngReader");
constexpr ymedia::ImageWriterTypeRecord kPngWriterRecord = ymedia::PlaceholderWriterRecord(u"PngWriter");

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YPngInfo, kPngInfoRecord);
Y_DEFINE_TYPE_FUNCTIONS(YPngReader, kPngReaderRecord);
Y_DEFINE_TYPE_FUNCTIONS(YPngWriter, kPngWriterRecord);

// The info functions of media/formats.h refuse as the placeholder writer does.
extern "C" YResult YPngInfoGetCompressionLevel(HYObject, YInt32* pValue) noexcept {
  if (hInfo != nullptr) Y_CHECK_KIND(hInfo, YPngInfo);
  return RefuseGiving(pValue, true, kPngName);
}

extern "C" YResult YPngInfoSetCompressionLevel(HYObject, YInt32) noexcept {
  if (hInfo != nullptr) Y_CHECK_KIND(hInfo, YPngInfo);
  return ymedia::RefuseForFormat(true, kPngName);
}

extern "C" YResult YPngCheck(HYObject, HYObject, YUInt32, YPixelFormat* pPixelFormat) noexcept {
  if (hInfo != nullptr) Y_CHECK_KIND(hInfo, YPngInfo);
  if (hImage != nullptr) Y_CHECK_KIND(hImage, YImage);
  return RefuseGiving(pPixelFormat, true, kPngName);
}
#endif

// ---- JPEG without libjpeg: the format (jpeg_format.cpp) is registered, chosen
// and detected, and reading or writing refuses, as do its functions of
// media/formats.h after clearing what they would give back.
#if !defined(Y_JPEG_CODING)
namespace {

constexpr YWChar kJpegName[] = u"JPEG";

constexpr ymedia::ImageInfoTypeRecord kJpegInfoRecord = ymedia::PlaceholderInfoRecord(u"JPEG_Info", true);
constexpr ymedia::ImageReaderTypeRecord kJpegReaderRecord = ymedia::PlaceholderReaderRecord(u"JpegReader");
constexpr ymedia::ImageWriterTypeRecord kJpegWriterRecord = ymedia::PlaceholderWriterRecord(u"JpegWriter");

YResult RefuseJpegWriting() { return ymedia::RefuseForFormat(true, kJpegName); }

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YJpegInfo, kJpegInfoRecord);
Y_DEFINE_TYPE_FUNCTIONS(YJpegReader, kJpegReaderRecord);
Y_DEFINE_TYPE_FUNCTIONS(YJpegWriter, kJpegWriterRecord);

extern "C" YResult YJpegInfoGetQuality(HYObject, YInt32* pValue) noexcept {
  if (hInfo != nullptr) Y_CHECK_KIND(hInfo, YJpegInfo);
  return RefuseGiving(pValue, true, kJpegName);
}
extern "C" YResult YJpegInfoSetQuality(HYObject, YInt32) noexcept { return RefuseJpegWriting(); }
  if (hInfo != nullptr) Y_CHECK_KIND(hInfo, YJpegInfo);
extern "C" YResult YJpegInfoGetIsLossless(HYObject, YBoolean* pValue) noexcept {
  if (hInfo != nullptr) Y_CHECK_KIND(hInfo, YJpegInfo);
  return RefuseGiving(pValue, true, kJpegName);
}
extern "C" YResult YJpegInfoSetIsLossless(HYObject, YBoolean) noexcept { return RefuseJpegWriting(); }
  if (hInfo != nullptr) Y_CHECK_KIND(hInfo, YJpegInfo);
extern "C" YResult YJpegCheck(HYObject, HYObject, YUInt32, YPixelFormat* pPixelFormat) noexcept {
  if (hInfo != nullptr) Y_CHECK_KIND(hInfo, YJpegInfo);
  if (hImage != nullptr) Y_CHECK_KIND(hImage, YImage);
  return RefuseGiving(pPixelFormat, true, kJpegName);
}
extern "C" YResult YJpegCompress(HYObject, HYObject, HYObject, YUInt32) noexcept { return RefuseJpegWriting(); }
  if (hWriter != nullptr) Y_CHECK_KIND(hWriter, YImageWriter);
  if (hImage != nullptr) Y_CHECK_KIND(hImage, YImage);
  if (hInfo != nullptr) Y_CHECK_KIND(hInfo, YJpegInfo);
#endif

// ---- JPEG 2000 without OpenJPEG and Little CMS: the format (jpeg2k_format.cpp)
// is registered, chosen and detected, and reading or writing refuses, as do
// its functions of media/formats.h after clearing what they would give back.
#if !defined(Y_JPEG2K_CODING)
namespace {

constexpr YWChar kJpeg2KName[] = u"JPEG 2000";

constexpr ymedia::ImageInfoTypeRecord kJpeg2KInfoRecord = ymedia::PlaceholderInfoRecord(u"JPEG_2K_Info", true);
constexpr ymedia::ImageReaderTypeRecord kJpeg2KReaderRecord = ymedia::PlaceholderReaderRecord(u"JPEG_2K_Reader");
constexpr ymedia::ImageWriterTypeRecord kJpeg2KWriterRecord = ymedia::PlaceholderWriterRecord(u"JPEG_2K_Writer");

// A JPEG 2000 type or value the build without OpenJPEG cannot give.
template <bool kWriting, typename T>
YResult RefuseJpeg2K(T* pValue) {
  return RefuseGiving(pValue, kWriting, kJpeg2KName);
}

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YJpeg2KInfo, kJpeg2KInfoRecord);
Y_DEFINE_TYPE_FUNCTIONS(YJpeg2KReader, kJpeg2KReaderRecord);
Y_DEFINE_TYPE_FUNCTIONS(YJpeg2KWriter, kJpeg2KWriterRecord);

// The encoding choice's enumeration; the types of the header boxes a reader gives.
extern "C" YResult YJpeg2KProfileDefineType(HYType* ppType) noexcept { return RefuseJpeg2K<true>(ppType); }
extern "C" YResult YJpeg2KProfileTypeOf(HYType* phType) noexcept { return RefuseJpeg2K<true>(phType); }
extern "C" YResult YJpeg2KColorspaceDefineType(HYType* ppType) noexcept { return RefuseJpeg2K<false>(ppType); }
extern "C" YResult YJpeg2KColorspaceTypeOf(HYType* phType) noexcept { return RefuseJpeg2K<false>(phType); }
extern "C" YResult YJpeg2KComponentMapTypeDefineType(HYType* ppType) noexcept { return RefuseJpeg2K<false>(ppType); }
extern "C" YResult YJpeg2KComponentMapTypeTypeOf(HYType* phType) noexcept { return RefuseJpeg2K<false>(phType); }
extern "C" YResult YJpeg2KChannelTypeDefineType(HYType* ppType) noexcept { return RefuseJpeg2K<false>(ppType); }
extern "C" YResult YJpeg2KChannelTypeTypeOf(HYType* phType) noexcept { return RefuseJpeg2K<false>(phType); }
extern "C" YResult YJpeg2KComponentMappingDefineType(HYType* ppType) noexcept { return RefuseJpeg2K<false>(ppType); }
extern "C" YResult YJpeg2KComponentMappingTypeOf(HYType* phType) noexcept { return RefuseJpeg2K<false>(phType); }
extern "C" YResult YJpeg2KChannelDefinitionDefineType(HYType* ppType) noexcept { return RefuseJpeg2K<false>(ppType); }
extern "C" YResult YJpeg2KChannelDefinitionTypeOf(HYType* phType) noexcept { return RefuseJpeg2K<false>(phType); }

extern "C" YResult YJpeg2KInfoGetProfile(HYObject, Jpeg2KProfile* pValue) noexcept {
  if (hInfo != nullptr) Y_CHECK_KIND(hInfo, YJpeg2KInfo);
  return RefuseJpeg2K<true>(pValue);
}
extern "C" YResult YJpeg2KInfoSetProfile(HYObject, Jpeg2KProfile) noexcept {
  if (hInfo != nullptr) Y_CHECK_KIND(hInfo, YJpeg2KInfo);
  return ymedia::RefuseForFormat(true, kJpeg2KName);
}
extern "C" YResult YJpeg2KInfoGetRatio(HYObject, YSingle* pValue) noexcept { return RefuseJpeg2K<true>(pValue); }
  if (hInfo != nullptr) Y_CHECK_KIND(hInfo, YJpeg2KInfo);
extern "C" YResult YJpeg2KInfoSetRatio(HYObject, YSingle) noexcept {
  if (hInfo != nullptr) Y_CHECK_KIND(hInfo, YJpeg2KInfo);
  return ymedia::RefuseForFormat(true, kJpeg2KName);
}
#endif
