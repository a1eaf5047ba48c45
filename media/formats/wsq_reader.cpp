// The WSQ reader: takes the stream's bytes from its position, reads the
// segments through a byte cursor over them and decodes the image: entropy
// decoding, dequantisation, the inverse transform and the conversion to
// 8-bit gray.  The stream is left after the last byte the read used.
#include "media/formats/wsq_private.h"

#include <cstring>

namespace {

using ycore::ByteCursor;
using ymedia::WsqInfoOfUnchecked;
using ymedia::WsqInfo;

struct WsqReader {
  ymedia::ImageReader base;
  HYBinaryReader hBinaryReader;
};

WsqReader* WsqReaderOfUnchecked(HYObject hReader) { return reinterpret_cast<WsqReader*>(hReader); }

// Every byte from the reader's position to the end of the stream.
YResult ReadAll(HYBinaryReader hReader, ycore::Block* pData, YSizeType* pSize) {
  YSizeType size = 0, capacity = 0;
  for (;;) {
    if (size == capacity) {
      const YSizeType grown = capacity == 0 ? 65536 : capacity * 2;
      if (grown < capacity) return ycore::ReportOverflow();
      Y_CHECK(YMemoryReallocate(pData->inOut(), grown));
      capacity = grown;
    }
    YSizeType read = 0;
    Y_CHECK(YBinaryReaderRead(hReader, pData->as<YUInt8>() + size, capacity - size, Y_FALSE, &read));
    if (read == 0) break;
    size += read;
  }
  *pSize = size;
  return Y_OK;
}

// The resolution and bit rate the comment block states: PPI above 0, else
// 500; WSQ_BITRATE (a comma read as a point) in (0, 8], else 0.75.
YResult ResolutionFromComment(WsqInfo* pInfo, YSingle* pResolution) {
  *pResolution = 500;
  pInfo->BitRate = 0.75f;
  if (pInfo->NISTCom == nullptr) return Y_OK;
  HYString hPpi = nullptr;
  Y_CHECK(YNistComGetValueW(pInfo->NISTCom, u"PPI", &hPpi));
  if (hPpi != nullptr) {
    YInt32 ppi = 0;
    YBoolean parsed = Y_FALSE;
    YResult result = YInt32TryParseW(hPpi, nullptr, &ppi, &parsed);
    YStringUnref(hPpi);
    Y_CHECK(result);
    if (parsed && ppi > 0) *pResolution = static_cast<YSingle>(ppi);
  }
  HYString hRate = nullptr;
  Y_CHECK(YNistComGetValueW(pInfo->NISTCom, u"WSQ_BITRATE", &hRate));
  if (hRate == nullptr) return Y_OK;
  const YWChar* p = nullptr;
  YInt32 length = 0;
  YResult result = YStringGetBufferW(hRate, &length, &p);
  YWChar text[64];
  YSingle rate = 0;
  YBoolean parsed = Y_FALSE;
  if (Y_SUCCEEDED(result) && length < 64) {
    for (YInt32 i = 0; i < length; ++i) text[i] = p[i] == u',' ? u'.' : p[i];
    result = YSingleTryParseCharsW(text, length, nullptr, &rate, &parsed);
  }
  YStringUnref(hRate);
  Y_CHECK(result);
  if (parsed && rate > 0 && rate <= 8) pInfo->BitRate = rate;
  return Y_OK;
}

// Every block the decoder allocates for a width x height image, counted
// together against the decoding limit before the first is made: the
// quantized coefficients (2 bytes a pixel), the float image (8), the inverse
// transform's work space and the image (rows rounded up to 8 bytes, as
// YImageCreate makes them).
YResult CheckImageMemory(YInt32 width, YInt32 height) {
  const YUInt64 pixels = static_cast<YUInt64>(width) * static_cast<YUInt64>(height);  // below 2^32
  YUInt64 stride = 0;
  ymedia::StrideForBits(8, static_cast<YUInt64>(width), 8, &stride);
  const YUInt64 total = pixels * (sizeof(YInt16) + sizeof(YDouble)) + stride * static_cast<YUInt64>(height) +
                        ymedia::YWsqInverseTransformWorkSize(width, height);
  if (total > ymedia::gDecodingLimit.load()) {
    return Y_REPORT(Y_E_NOT_SUPPORTED, u"Image dimensions exceed the decoding limit", nullptr);
  }
  return Y_OK;
}

YResult DecodeImage(ByteCursor* pCursor, WsqInfo* pInfo, YUInt32 flags, HYObject* phImage) {
  Y_CHECK(YWsqCheckImage(reinterpret_cast<HYObject>(pInfo), nullptr, 0));
  if (pInfo->Width == 0 || pInfo->Height == 0) {
    return Y_REPORT(Y_E_NOT_SUPPORTED, u"One of WSQ image dimensions is too small", nullptr);
  }
  // Run-length data cannot bound the image: the cap comes before any
  // allocation.
  Y_CHECK(CheckImageMemory(pInfo->Width, pInfo->Height));
  // A declared size whose coded coefficients the bytes left could not fill
  // even at the longest restart skips is refused (where the bin widths are
  // known yet; the block decoding checks again after each table it reads).
  Y_CHECK(ymedia::YWsqCheckCodedBytes(pInfo, 0, pCursor->Remaining()));
  const YInt32 width = pInfo->Width, height = pInfo->Height;
  const YSizeType count = static_cast<YSizeType>(width) * static_cast<YSizeType>(height);
  // The coefficients' array is no larger than the coded data can fill.
  ymedia::WsqCoefficients decoded;
  Y_CHECK(ymedia::YWsqAllocateCoefficients(count, pCursor->Remaining(), &decoded));
  Y_CHECK(ymedia::YWsqDecodeBlocks(pCursor, pInfo, count, &decoded));
  ycore::Block& coefficients = decoded.values;
  ycore::Block floats;
  if ((pInfo->DefinedFields & ymedia::kWsqDefinedDqt) == 0) {
    return ycore::FileFormat(u"WSQ quantization table parameters are not defined");
  }
  constexpr YUInt32 kBothFilters = ymedia::kWsqDefinedDttLow | ymedia::kWsqDefinedDttHigh;
  if ((pInfo->DefinedFields & kBothFilters) != kBothFilters) {
    return ycore::FileFormat(u"WSQ transform table parameters are not defined");
  }
  // Dequantisation writes every place of the float image.
  Y_CHECK(YMemoryAllocate(count * sizeof(YDouble), floats.out()));
  YRect waveletTree[ymedia::kWsqWaveletNodes], quantizationTree[ymedia::kWsqSubbands];
  Y_CHECK(ymedia::YWsqBuildWaveletTree(width, height, waveletTree));
  Y_CHECK(ymedia::YWsqBuildQuantizationTree(waveletTree, quantizationTree));
  Y_CHECK(ymedia::YWsqDequantize(coefficients.as<YInt16>(), count, &pInfo->Quantization, quantizationTree, width,
                                 floats.as<YDouble>()));
  Y_CHECK(ymedia::YWsqInverseTransform(width, height, waveletTree, &pInfo->Transform, floats.as<YDouble>()));
  YSingle resolution = 0;
  Y_CHECK(ResolutionFromComment(pInfo, &resolution));
  ycore::Ref<HYObject> image;
  Y_CHECK(YImageCreate(ypfGrayscale8U, static_cast<YUInt32>(width), static_cast<YUInt32>(height), 0, 0, image.out()));
  Y_CHECK(YImageSetHorzResolution(image.get(), resolution));
  Y_CHECK(YImageSetVertResolution(image.get(), resolution));
  void* pPixels = nullptr;
  Y_CHECK(YImageGetPixelsPtr(image.get(), &pPixels));
  Y_CHECK(ymedia::YWsqFloatToPixels(floats.as<YDouble>(), width, height, pInfo->MShift, pInfo->RScale,
                                    static_cast<YUInt8*>(pPixels), ymedia::ImageStride(image.get())));
  pInfo->HasNISTCom = (pInfo->DefinedFields & ymedia::kWsqDefinedNistCom) != 0 ? Y_TRUE : Y_FALSE;
  if ((flags & ymedia::kWsqKeepCoefficients) != 0) {
    std::memcpy(pInfo->Subbands, quantizationTree, sizeof quantizationTree);
    YMemoryFree(pInfo->BinIndex);
    pInfo->BinIndex = static_cast<YInt16*>(coefficients.release());
  }
  *phImage = image.release();
  return Y_OK;
}

YResult ReadFromBytes(ByteCursor* pCursor, WsqInfo* pInfo, YUInt32 flags, HYObject* phImage, YBoolean* pImageRead) {
  YUInt16 marker = 0;
  Y_CHECK(ymedia::YWsqReadMarker(pCursor, &marker));
  if (marker != ymedia::kWsqSoi) return ycore::FileFormat(u"WSQ SOI marker not found");
  pInfo->RestartInterval = 0;
  Y_CHECK(ymedia::YWsqReadMarker(pCursor, &marker));
  Y_CHECK(ymedia::YWsqReadTables(pCursor, pInfo, &marker));
  if ((flags & ymedia::kWsqTablesOnly) != 0 && phImage == nullptr) {
    if (marker != ymedia::kWsqEoi) return ycore::FileFormat(u"WSQ EOI marker not found");
  } else {
    if (marker != ymedia::kWsqSof) return ycore::FileFormat(u"WSQ SOF marker not found");
    Y_CHECK(ymedia::YWsqReadFrameHeader(pCursor, pInfo));
  }
  if (pImageRead != nullptr) *pImageRead = Y_TRUE;
  if (phImage == nullptr) {
    pInfo->HasNISTCom = (pInfo->DefinedFields & ymedia::kWsqDefinedNistCom) != 0 ? Y_TRUE : Y_FALSE;
    return Y_OK;
  }
  return DecodeImage(pCursor, pInfo, flags, phImage);
}

YResult YWsqReaderRead(HYObject hReader, YUInt32 flags, HYObject hInfo, HYObject* phImage, YBoolean* pImageRead) {
  if (phImage != nullptr) *phImage = nullptr;
  Y_CHECK_ARG_NULL(hReader);
  Y_CHECK_ARG_NULL(hInfo);
  WsqReader* pReader = WsqReaderOfUnchecked(hReader);
  YInt64 start = 0;
  const bool knowsPosition = Y_SUCCEEDED(YBinaryReaderGetPosition(pReader->hBinaryReader, &start));
  if (!knowsPosition) ycore::ErrorClearLast();
  ycore::Block data;
  YSizeType size = 0;
  Y_CHECK(ReadAll(pReader->hBinaryReader, &data, &size));
  ByteCursor cursor(data.get(), size);
  YResult result = ReadFromBytes(&cursor, WsqInfoOfUnchecked(hInfo), flags, phImage, pImageRead);
  // Leave the stream after the bytes used, where it can seek.
  if (knowsPosition && Y_FAILED(YBinaryReaderSetPosition(pReader->hBinaryReader,
                                                         start + static_cast<YInt64>(cursor.Position())))) {
    if (Y_SUCCEEDED(result)) ycore::ErrorClearLast();
  }
  return result;
}

// Opens a big-endian binary reader over the reader's stream.
YResult YWsqReaderOpen(HYObject hReader, YUInt32 flags) { return ymedia::OpenBinaryReader<WsqReader, yboBigEndian>(hReader, flags); }

constexpr ymedia::ImageReaderTypeRecord kReaderRecord = {
    .object = ycore::ObjectPart<ymedia::ImageReaderTypeRecord>(YMediaModuleOf, {
        .name = u"WSQ_Reader",
        .baseTypeOf = YImageReaderTypeOf,
        .baseInstanceSize = sizeof(ymedia::ImageReader),
        .instanceSize = sizeof(WsqReader),
        .kind = Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT,
        .isSealed = Y_TRUE,
        .dispose = ymedia::DisposeBinaryReader<WsqReader>,
    }),
    .IsMultiImage = nullptr,  // IsMultiImage, inherited: one image
    .Open = YWsqReaderOpen,
    .Read = YWsqReaderRead,
};

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YWsqReader, kReaderRecord);
