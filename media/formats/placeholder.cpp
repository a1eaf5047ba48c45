// The slots shared by the info, reader and writer types of the registered
// formats whose coding is not built yet: each refuses with -6 and a message
// naming the format, so that such a file is recognised and refused rather
// than taken for another format, and a refused image creates no file.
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
    YResult result = YStringGetBufferW(ymedia::AsImageFormat(hFormat)->Name, &nameLength, &pName);
    if (Y_FAILED(result)) return result;
  }
  return ReportForName(pName, nameLength, szPrefix, szSuffix);
}

YResult RefuseReading(HYObject hReader) {
  return ReportForFormat(ymedia::AsImageReader(hReader)->Format, u"Reading ", u" images is not supported yet");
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
  return RefuseWriting(AsImageWriter(hWriter)->Format);
}

YResult PlaceholderCheck(HYObject hWriter, HYObject, HYObject, YUInt32) {
  Y_CHECK_ARG_NULL(hWriter);
  return RefuseWriting(AsImageWriter(hWriter)->Format);
}

YResult PlaceholderWrite(HYObject hWriter, HYObject, HYObject, YUInt32) {
  Y_CHECK_ARG_NULL(hWriter);
  return RefuseWriting(AsImageWriter(hWriter)->Format);
}

}  // namespace ymedia
