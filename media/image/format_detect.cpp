// Detection of a stream's image format: the signatures of the registered
// formats are compared, in registry order, with the bytes at the stream's
// position (or, for negative offsets, before its end), and the reader of the
// first format that matches is created over the stream.
#include "media/image/image_private.h"

#include <cstdint>

namespace {

using ymedia::ImageFormatOfUnchecked;
using ymedia::StreamObject;

// What one detection keeps: where it started and the stream's length, read
// once at the first negative offset.
struct Detection {
  HYStream hStream;
  HYBinaryReader hReader;
  YInt64 start;
  YInt64 length;
  bool haveLength;
};

bool BytesMatch(const YUInt8* pRead, const YImageFormatSignature& signature) {
  if (signature.Mask == nullptr) {
    for (YSizeType i = 0; i < signature.Length; ++i) {
      if (pRead[i] != signature.Bytes[i]) return false;
    }
    return true;
  }
  for (YSizeType i = 0; i < signature.Length; ++i) {
    if ((pRead[i] & signature.Mask[i]) != (signature.Bytes[i] & signature.Mask[i])) return false;
  }
  return true;
}

// Compares one signature; the stream is back at start afterwards whenever
// bytes were read.
YResult MatchSignature(Detection* pDetection, const YImageFormatSignature& signature, bool* pMatch) {
  *pMatch = false;
  YInt64 position = 0;
  if (signature.Offset >= 0) {
    if (pDetection->start > INT64_MAX - signature.Offset) return ycore::ReportOverflow();
    position = pDetection->start + signature.Offset;
  } else {
    if (signature.Offset == INT64_MIN) return ycore::ReportOverflow();
    if (!pDetection->haveLength) {
      Y_CHECK(YStreamGetLength(pDetection->hStream, &pDetection->length));
      pDetection->haveLength = true;
    }
    if (-signature.Offset > pDetection->length) return Y_OK;  // skipped without reading
    position = pDetection->length + signature.Offset;
  }
  Y_CHECK(YStreamSetPosition(pDetection->hStream, position));
  ycore::Block bytes;
  Y_CHECK(YMemoryAllocate(signature.Length, bytes.out()));
  YSizeType sizeRead = 0;
  YResult result = YBinaryReaderRead(pDetection->hReader, bytes.get(), signature.Length, Y_FALSE, &sizeRead);
  if (Y_SUCCEEDED(result)) {
    *pMatch = sizeRead == signature.Length && BytesMatch(static_cast<const YUInt8*>(bytes.get()), signature);
  }
  YResult seekResult = YStreamSetPosition(pDetection->hStream, pDetection->start);
  if (Y_FAILED(result)) return result;
  return seekResult;
}

}  // namespace

namespace ymedia {

YResult DetectImageFormat(HYStream hStream, const HYObject* arFormats, YInt32 formatCount,
                          HYObject* phFormat) noexcept {
  *phFormat = nullptr;
  Detection detection = {hStream, nullptr, 0, 0, false};
  Y_CHECK(YStreamGetPosition(hStream, &detection.start));
  ycore::Ref<HYBinaryReader> reader;
  Y_CHECK(YBinaryReaderCreate(hStream, YByteOrderGetMachine(), reader.out()));
  detection.hReader = reader.get();
  for (YInt32 i = 0; i < formatCount; ++i) {
    HYObject hFormat = arFormats[i];
    if (hFormat == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
    const ImageFormat* pFormat = ImageFormatOfUnchecked(hFormat);
    for (YInt32 s = 0; s < pFormat->SignatureCount; ++s) {
      bool match = false;
      Y_CHECK(MatchSignature(&detection, pFormat->Signatures[s], &match));
      if (match) {
        *phFormat = hFormat;
        return Y_OK;
      }
    }
  }
  return Y_OK;
}

}  // namespace ymedia

extern "C" YResult YImageReaderCreateFromStream(HYStream hStream, YUInt32 flags, HYObject* phReader) noexcept {
  Y_CHECK_ARG_KIND(hStream, YStream);
  Y_CHECK_ARG_NULL(phReader);
  *phReader = nullptr;
  const HYObject* arFormats = nullptr;
  YInt32 formatCount = 0;
  Y_CHECK(ymedia::GetRegisteredFormats(&arFormats, &formatCount));
  HYObject hFormat = nullptr;
  Y_CHECK(ymedia::DetectImageFormat(hStream, arFormats, formatCount, &hFormat));
  if (hFormat == nullptr) return Y_OK;
  return YImageFormatCreateReader(hFormat, hStream, flags, phReader);
}
