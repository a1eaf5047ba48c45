// The BMP format's coding: its reader and writer types over little-endian
// binary readers and writers, which the descriptor of bmp_format.cpp names.
// Header parsing and building live with BMP_Info, pixel decoding and
// encoding with the pixel data.
#include "media/image/image_private.h"

namespace {

using ymedia::BmpInfoOfUnchecked;
using ymedia::BmpInfo;
using ymedia::ImageReader;
using ymedia::ImageReaderTypeRecord;
using ymedia::ImageWriter;
using ymedia::ImageWriterTypeRecord;

struct BmpReader {
  ImageReader base;
  HYBinaryReader hBinaryReader;
};

struct BmpWriter {
  ImageWriter base;
  HYBinaryWriter hBinaryWriter;
};

BmpReader* BmpReaderOfUnchecked(HYObject hReader) { return reinterpret_cast<BmpReader*>(hReader); }
BmpWriter* BmpWriterOfUnchecked(HYObject hWriter) { return reinterpret_cast<BmpWriter*>(hWriter); }

// ---- Reader ---------------------------------------------------------------------------------

// The stream's length, or -1 when the stream does not report it.
YInt64 StreamLength(HYStream hStream) {
  YInt64 length = 0;
  if (Y_SUCCEEDED(YStreamGetLength(hStream, &length))) return length;
  ycore::ErrorClearLast();
  return -1;
}

// The bytes from the data position (0: the reader's position) to the end of
// a stream of that length, or -1 when the length or the position is unknown.
YInt64 RemainingBytes(YInt64 length, HYBinaryReader hBinaryReader, YInt64 dataPosition) {
  YInt64 position = dataPosition;
  if (length < 0) return -1;
  if (position == 0 && Y_FAILED(YBinaryReaderGetPosition(hBinaryReader, &position))) {
    ycore::ErrorClearLast();
    return -1;
  }
  return length > position ? length - position : 0;
}

YResult ReadImage(BmpReader* pReader, HYObject hInfo, YInt64 dataPosition, HYObject* phImage) {
  const BmpInfo* pInfo = BmpInfoOfUnchecked(hInfo);
  YPixelFormat format = 0;
  YSingle horz = 0, vert = 0;
  Y_CHECK(YBmpGetImageParams(hInfo, nullptr, 0, &format, &horz, &vert));
  // Refusals that need no pixels come before the image is made.
  const bool decodable = pInfo->Compression != bmpcHuffman1D && pInfo->Compression != bmpcJpeg &&
                         pInfo->Compression != bmpcPng;
  if (!decodable && pInfo->Width != 0 && pInfo->Height != 0) return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED);
  // Pixel data that would begin past the end of the stream is refused with
  // the stream's end, as rows that run past it are: even an image that needs
  // no pixel bytes (a width or height of 0) is not there, and the stream's
  // position would be left past its end.
  const YInt64 length = StreamLength(pReader->base.Stream);
  if (length >= 0 && dataPosition > length) return Y_REPORT_CODE(Y_E_END_OF_STREAM);
  // A file that states no columns or no rows holds no pixel: it is refused
  // before anything is allocated for an image it does not hold.
  if (pInfo->Width == 0) return ycore::FileFormat(u"BMP width is zero");
  if (pInfo->Height == 0) return ycore::FileFormat(u"BMP height is zero");
  Y_CHECK(ymedia::BmpCheckPixelData(pInfo, format, RemainingBytes(length, pReader->hBinaryReader, dataPosition)));
  // Uncompressed and bit-field rows are written whole or the read fails, so
  // their image is not zeroed first: only its row padding is, afterwards.
  // Run-length data may leave pixels as they were.
  const YUInt32 bits = pInfo->BitsPerPixel;
  const bool whole = (pInfo->Compression == bmpcUncompressed || pInfo->Compression == bmpcBitFields) &&
                     (bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32);
  ycore::Ref<HYObject> image;
  if (whole) {
    Y_CHECK(ymedia::ImageCreateUninitialized(format, pInfo->Width, pInfo->Height, image.out()));
  } else {
    Y_CHECK(YImageCreate(format, pInfo->Width, pInfo->Height, 0, 0, image.out()));
  }
  Y_CHECK(YImageSetHorzResolution(image.get(), horz));
  Y_CHECK(YImageSetVertResolution(image.get(), vert));
  if (dataPosition != 0) Y_CHECK(YBinaryReaderSeek(pReader->hBinaryReader, dataPosition, ysoBegin));
  Y_CHECK(YBmpReadPixels(pReader->hBinaryReader, hInfo, Y_TRUE, image.get()));
  if (whole) {
    // The bytes each row was given: the file's own for up to 8 bits, else
    // whole converted pixels.
    const YUInt64 rowBytes = bits <= 8 ? (static_cast<YUInt64>(pInfo->Width) * bits + 7) / 8
                                       : static_cast<YUInt64>(pInfo->Width) * ymedia::PixelSize(format);
    ymedia::ImageZeroRowPadding(ymedia::ImagePlanePtr(image.get(), 0), ymedia::ImageStride(image.get()),
                                static_cast<YSizeType>(rowBytes), pInfo->Height);
  }
  *phImage = image.release();
  return Y_OK;
}

YResult ReaderRead(HYObject hReader, YUInt32, HYObject hInfo, HYObject* phImage, YBoolean* pHasImage) {
  if (phImage != nullptr) *phImage = nullptr;
  Y_CHECK_ARG_NULL(hReader);
  Y_CHECK_ARG_NULL(hInfo);
  BmpReader* pReader = BmpReaderOfUnchecked(hReader);
  BmpInfo* pInfo = BmpInfoOfUnchecked(hInfo);
  HYBinaryReader in = pReader->hBinaryReader;
  YUInt8 magic[2] = {};
  Y_CHECK(YBinaryReaderRead(in, magic, 2, Y_TRUE, nullptr));
  YInt64 dataPosition = 0;
  if (magic[0] == 0 && magic[1] == 0) {
    pInfo->Version = bmpvOne;
  } else if (magic[0] == 0x42 && magic[1] == 0x4D) {
    pInfo->Version = bmpvTwo;
    YUInt16 hotSpotX = 0, hotSpotY = 0;
    // A stream that ends inside these fails in the header read below.
    if (Y_SUCCEEDED(YBinaryReaderReadUInt32(in, &pInfo->FileSize)) &&
        Y_SUCCEEDED(YBinaryReaderReadUInt16(in, &hotSpotX)) && Y_SUCCEEDED(YBinaryReaderReadUInt16(in, &hotSpotY))) {
      YBinaryReaderReadUInt32(in, &pInfo->OffsetToBits);
    }
    ycore::ErrorClearLast();
    pInfo->HotSpotX = hotSpotX;
    pInfo->HotSpotY = hotSpotY;
    if (pReader->base.StartPosition > INT64_MAX - static_cast<YInt64>(pInfo->OffsetToBits)) {
      return ycore::ReportOverflow();
    }
    dataPosition = pReader->base.StartPosition + pInfo->OffsetToBits;
  } else {
    return ycore::FileFormat(u"Invalid BMP file magic");
  }
  Y_CHECK(YBmpReadHeader(in, hInfo, Y_TRUE));
  if (pHasImage != nullptr) *pHasImage = Y_TRUE;
  if (phImage == nullptr) return Y_OK;
  return ReadImage(pReader, hInfo, dataPosition, phImage);
}

constexpr ImageReaderTypeRecord kReaderRecord = {
    .object = ycore::ObjectPart<ImageReaderTypeRecord>(YMediaModuleOf, {
        .name = u"BMP_Reader",
        .baseTypeOf = YImageReaderTypeOf,
        .baseInstanceSize = sizeof(ImageReader),
        .instanceSize = sizeof(BmpReader),
        .isSealed = Y_TRUE,
        .dispose = ymedia::DisposeBinaryReader<BmpReader>,
    }),
    .IsMultiImage = nullptr,  // IsMultiImage, inherited: one image
    .Open = ymedia::OpenBinaryReader<BmpReader, yboLittleEndian>,
    .Read = ReaderRead,
};

// ---- Writer ---------------------------------------------------------------------------------

// The info and image checks, then the file's size: its 32-bit size field
// must hold it.
YResult WriterCheck(HYObject hWriter, HYObject hImage, HYObject hInfo, YUInt32 flags) {
  Y_CHECK_ARG_NULL(hWriter);
  Y_CHECK(YBmpGetImageParams(hInfo, hImage, flags, nullptr, nullptr, nullptr));
  if (hInfo == nullptr || hImage == nullptr) return Y_OK;
  YPixelFormat target = 0;
  Y_CHECK(YBmpGetPixelFormat(hInfo, &target));
  YInt32 paletteLength = 0;
  ycore::Ref<HYObject> palette;
  Y_CHECK(YImageCreateConvertedPalette(hImage, target, nullptr, nullptr, 0, &paletteLength, palette.out()));
  ymedia::BmpLayout layout;
  if (Y_FAILED(ymedia::BmpGetLayout(hImage, hInfo, palette.get() != nullptr ? paletteLength : 0, &layout)) ||
      layout.offset + layout.imageSize > 0xFFFFFFFFu) {
    return Y_REPORT(Y_E_NOT_SUPPORTED, u"BMP format does not support files larger than 4 GB", nullptr);
  }
  return Y_OK;
}

YResult WriterWrite(HYObject hWriter, HYObject hImage, HYObject hInfo, YUInt32) {
  Y_CHECK_ARG_NULL(hWriter);
  HYBinaryWriter out = BmpWriterOfUnchecked(hWriter)->hBinaryWriter;
  YUInt32 width = 0, height = 0;
  YSizeType stride = 0, imageSize = 0;
  YUInt8* pRowBuffer = nullptr;
  HYPixelFormatConversion hConversion = nullptr;
  YResult result = YBmpBuildHeader(out, hImage, hInfo, Y_TRUE, &width, &height, &stride, &imageSize, &pRowBuffer,
                                   &hConversion);
  if (Y_SUCCEEDED(result)) result = YBmpWritePixels(out, hInfo, width, height, stride, pRowBuffer, hConversion);
  if (Y_SUCCEEDED(result)) result = YBinaryWriterFlush(out);
  ycore::ClearHandle(&hConversion);
  YMemoryFree(pRowBuffer);
  return result;
}

constexpr ImageWriterTypeRecord kWriterRecord = {
    .object = ycore::ObjectPart<ImageWriterTypeRecord>(YMediaModuleOf, {
        .name = u"BMP_Writer",
        .baseTypeOf = YImageWriterTypeOf,
        .baseInstanceSize = sizeof(ImageWriter),
        .instanceSize = sizeof(BmpWriter),
        .isSealed = Y_TRUE,
        .dispose = ymedia::DisposeBinaryWriter<BmpWriter>,
    }),
    .IsMultiImage = nullptr,  // IsMultiImage, inherited: one image per file
    .Begin = ymedia::BeginBinaryWriter<BmpWriter, yboLittleEndian>,
    .Check = WriterCheck,
    .Write = WriterWrite,
};

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YBmpReader, kReaderRecord);
Y_DEFINE_TYPE_FUNCTIONS(YBmpWriter, kWriterRecord);
