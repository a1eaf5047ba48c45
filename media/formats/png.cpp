// The PNG format's info, reader and writer types in a build without libpng,
// where they are placeholders: the format (png_load_save.cpp) is registered,
// chosen and detected, and reading or writing refuses with -6.  This file
// stands in for png_format.cpp.
#include "media/formats.h"
#include "media/formats/formats_private.h"

namespace {

constexpr ymedia::ImageInfoTypeRecord kInfoRecord = ymedia::PlaceholderInfoRecord(u"PNG_Info", true);
constexpr ymedia::ImageReaderTypeRecord kReaderRecord = ymedia::PlaceholderReaderRecord(u"PngReader");
constexpr ymedia::ImageWriterTypeRecord kWriterRecord = ymedia::PlaceholderWriterRecord(u"PngWriter");

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YPngInfo, kInfoRecord);
Y_DEFINE_TYPE_FUNCTIONS(YPngReader, kReaderRecord);
Y_DEFINE_TYPE_FUNCTIONS(YPngWriter, kWriterRecord);

// The info functions of media/formats.h refuse as the placeholder writer does.
namespace {

YResult RefuseWriting() { return Y_REPORT(Y_E_NOT_SUPPORTED, u"Writing PNG images is not supported yet", nullptr); }

}  // namespace

extern "C" YResult YPngInfoGetCompressionLevel(HYObject, YInt32* pValue) noexcept {
  if (pValue != nullptr) *pValue = 0;
  return RefuseWriting();
}

extern "C" YResult YPngInfoSetCompressionLevel(HYObject, YInt32) noexcept { return RefuseWriting(); }

extern "C" YResult YPngCheck(HYObject, HYObject, YUInt32, YPixelFormat* pPixelFormat) noexcept {
  if (pPixelFormat != nullptr) *pPixelFormat = 0;
  return RefuseWriting();
}
