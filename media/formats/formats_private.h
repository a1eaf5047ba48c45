// What the format files share: the one-call load and save functions every
// format writes with one macro over its core calls, and the records of the
// placeholder info, reader and writer types of a format whose coding is not
// built (each refuses through the placeholder slots, so the format can be
// registered, detected and chosen before it can code images).
#pragma once

#include "media/image/image_private.h"

#include <bit>

namespace ymedia {

// An info type; writable formats refuse in PrepareForImage, the others keep
// the base slot.
constexpr ImageInfoTypeRecord PlaceholderInfoRecord(const YWChar* name, bool writable) {
  return {
      .expandable = {
          .object = ycore::ObjectPart<ImageInfoTypeRecord>(YMediaModuleOf, {
              .name = name,
              .baseTypeOf = YImageInfoTypeOf,
              .baseInstanceSize = sizeof(ImageInfo),
              .instanceSize = sizeof(ImageInfo),
              .isCloneable = Y_TRUE,
          }),
      },
      .PrepareForImage = writable ? PlaceholderPrepareForImage : nullptr,
  };
}

constexpr ImageReaderTypeRecord PlaceholderReaderRecord(const YWChar* name) {
  return {
      .object = ycore::ObjectPart<ImageReaderTypeRecord>(YMediaModuleOf, {
          .name = name,
          .baseTypeOf = YImageReaderTypeOf,
          .baseInstanceSize = sizeof(ImageReader),
          .instanceSize = sizeof(ImageReader),
      }),
      .Open = PlaceholderOpen,
      .Read = PlaceholderRead,
  };
}

constexpr ImageWriterTypeRecord PlaceholderWriterRecord(const YWChar* name) {
  return {
      .object = ycore::ObjectPart<ImageWriterTypeRecord>(YMediaModuleOf, {
          .name = name,
          .baseTypeOf = YImageWriterTypeOf,
          .baseInstanceSize = sizeof(ImageWriter),
          .instanceSize = sizeof(ImageWriter),
      }),
      .Begin = PlaceholderBegin,
      .Check = PlaceholderCheck,
      .Write = PlaceholderWrite,
  };
}

// ---- One-call load and save functions ------------------------------------------------------
//
// Each format's six loaders (from a file named by a string, an A or W text,
// a buffer, memory and a stream) and six savers of each family (to the same)
// are written by Y_FORMAT_LOAD_FUNCTIONS and Y_FORMAT_SAVE_FUNCTIONS over the
// format's core calls, a type with
//   LoadFromFile(name, phImage)         name: HYString, const YAChar* or const YWChar*
//   LoadFromBuffer(hBuffer, phImage)
//   LoadFromMemory(pBuffer, bufferSize, phImage)
//   LoadFromStream(hStream, phImage)
//   SaveToFile(hImage, name, choice...)
//   SaveToBuffer(hImage, phBuffer, choice...)
//   SaveToMemory(hImage, ppBuffer, pBufferSize, choice...)
//   SaveToStream(hImage, hStream, choice...)
// where choice is the family's own argument (a quality, a bit rate), if any.

// The core calls of a format that codes its images: every call goes through
// the framework with the descriptor getFormat gives; a save sets its choice
// on the info it writes with by choose(hInfo, choice...).
template <FormatRefGetter getFormat, auto choose = NoSaveChoices>
struct FormatCalls {
  static YResult LoadFromFile(HYString hFileName, HYObject* phImage) noexcept {
    return LoadImageWithFormatFromFile(getFormat, hFileName, phImage);
  }
  template <typename Char>
  static YResult LoadFromFile(const Char* szFileName, HYObject* phImage) noexcept {
    return ycore::WithWrappedText(szFileName, [&](HYString h) { return LoadFromFile(h, phImage); });
  }
  static YResult LoadFromBuffer(HYObject hBuffer, HYObject* phImage) noexcept {
    return LoadImageWithFormatFromBuffer(getFormat, hBuffer, phImage);
  }
  static YResult LoadFromMemory(const void* pBuffer, YSizeType bufferSize, HYObject* phImage) noexcept {
    return LoadImageWithFormatFromMemory(getFormat, pBuffer, bufferSize, phImage);
  }
  static YResult LoadFromStream(HYStream hStream, HYObject* phImage) noexcept {
    return LoadImageWithFormatFromStream(getFormat, hStream, phImage);
  }

  template <typename... Choice>
  static YResult SaveToFile(HYObject hImage, HYString hFileName, Choice... choice) noexcept {
    return SaveImageWithFormatToFile(getFormat, hImage, hFileName, Configure(choice...));
  }
  template <typename Char, typename... Choice>
  static YResult SaveToFile(HYObject hImage, const Char* szFileName, Choice... choice) noexcept {
    return ycore::WithWrappedText(szFileName, [&](HYString h) { return SaveToFile(hImage, h, choice...); });
  }
  template <typename... Choice>
  static YResult SaveToBuffer(HYObject hImage, HYObject* phBuffer, Choice... choice) noexcept {
    return SaveImageWithFormatToBuffer(getFormat, hImage, phBuffer, Configure(choice...));
  }
  template <typename... Choice>
  static YResult SaveToMemory(HYObject hImage, void** ppBuffer, YSizeType* pBufferSize, Choice... choice) noexcept {
    return SaveImageWithFormatToMemory(getFormat, hImage, ppBuffer, pBufferSize, Configure(choice...));
  }
  template <typename... Choice>
  static YResult SaveToStream(HYObject hImage, HYStream hStream, Choice... choice) noexcept {
    return SaveImageWithFormatToStream(getFormat, hImage, hStream, Configure(choice...));
  }

 private:
  template <typename... Choice>
  static auto Configure(Choice... choice) noexcept {
    return [=](HYObject hInfo) noexcept { return choose(hInfo, choice...); };
  }
};

// -6 "Reading <name> images is not supported yet", or "Writing ...": what
// the placeholder reader and writer of the format named szFormatName report.
YResult RefuseForFormat(bool writing, const YWChar* szFormatName) noexcept;

// The core calls of a format whose coding is not in this build: each clears
// what it would give back and refuses as the placeholder reader and writer
// do, whatever its arguments.  kFormatName is the format's display name.
template <const YWChar* kFormatName>
struct RefusedFormatCalls {
  template <typename Name>
  static YResult LoadFromFile(Name, HYObject* phImage) noexcept {
    return RefuseReading(phImage);
  }
  static YResult LoadFromBuffer(HYObject, HYObject* phImage) noexcept { return RefuseReading(phImage); }
  static YResult LoadFromMemory(const void*, YSizeType, HYObject* phImage) noexcept { return RefuseReading(phImage); }
  static YResult LoadFromStream(HYStream, HYObject* phImage) noexcept { return RefuseReading(phImage); }

  template <typename Name, typename... Choice>
  static YResult SaveToFile(HYObject, Name, Choice...) noexcept {
    return RefuseForFormat(true, kFormatName);
  }
  template <typename... Choice>
  static YResult SaveToBuffer(HYObject, HYObject* phBuffer, Choice...) noexcept {
    if (phBuffer != nullptr) *phBuffer = nullptr;
    return RefuseForFormat(true, kFormatName);
  }
  template <typename... Choice>
  static YResult SaveToMemory(HYObject, void** ppBuffer, YSizeType* pBufferSize, Choice...) noexcept {
    if (pBufferSize != nullptr) *pBufferSize = 0;
    if (ppBuffer != nullptr) *ppBuffer = nullptr;
    return RefuseForFormat(true, kFormatName);
  }
  template <typename... Choice>
  static YResult SaveToStream(HYObject, HYStream, Choice...) noexcept {
    return RefuseForFormat(true, kFormatName);
  }

 private:
  static YResult RefuseReading(HYObject* phImage) noexcept {
    if (phImage != nullptr) *phImage = nullptr;
    return RefuseForFormat(false, kFormatName);
  }
};

}  // namespace ymedia

// The choice argument of a save family, given to the macros as its type and
// name (or not at all): as a parameter before the destination, and as an
// argument after it.
#define Y_FORMAT_APPLY_(macro, ...) macro(__VA_ARGS__)
#define Y_FORMAT_CHOICE_PARAMETER_(type, name) type name,
#define Y_FORMAT_CHOICE_ARGUMENT_(type, name) , name
#define Y_FORMAT_CHOICE_PARAMETER(...) __VA_OPT__(Y_FORMAT_APPLY_(Y_FORMAT_CHOICE_PARAMETER_, __VA_ARGS__))
#define Y_FORMAT_CHOICE_ARGUMENT(...) __VA_OPT__(Y_FORMAT_APPLY_(Y_FORMAT_CHOICE_ARGUMENT_, __VA_ARGS__))

// The six loaders Load##FromFile, FromFileA, FromFileW, FromBuffer,
// FromMemory and FromStream over the core calls Core.
#define Y_FORMAT_LOAD_FUNCTIONS(Load, Core)                                                                    \
  extern "C" YResult Load##FromFile(HYString hFileName, HYObject* phImage) noexcept {                         \
    return Core::LoadFromFile(hFileName, phImage);                                                             \
  }                                                                                                            \
  extern "C" YResult Load##FromFileA(const YAChar* szFileName, HYObject* phImage) noexcept {                  \
    return Core::LoadFromFile(szFileName, phImage);                                                            \
  }                                                                                                            \
  extern "C" YResult Load##FromFileW(const YWChar* szFileName, HYObject* phImage) noexcept {                  \
    return Core::LoadFromFile(szFileName, phImage);                                                            \
  }                                                                                                            \
  extern "C" YResult Load##FromBuffer(HYObject hBuffer, HYObject* phImage) noexcept {                         \
    return Core::LoadFromBuffer(hBuffer, phImage);                                                             \
  }                                                                                                            \
  extern "C" YResult Load##FromMemory(const void* pBuffer, YSizeType bufferSize, HYObject* phImage) noexcept { \
    return Core::LoadFromMemory(pBuffer, bufferSize, phImage);                                                 \
  }                                                                                                            \
  extern "C" YResult Load##FromStream(HYStream hStream, HYObject* phImage) noexcept {                         \
    return Core::LoadFromStream(hStream, phImage);                                                             \
  }                                                                                                            \
  static_assert(true)

// The six savers of one family, Save##ToFile##Suffix and its A and W forms,
// Save##ToBuffer##Suffix, ToMemory and ToStream over the core calls Core;
// the optional last two arguments are the type and name of the family's
// choice, the savers' second parameter.
#define Y_FORMAT_SAVE_FUNCTIONS(Save, Suffix, Core, ...)                                                      \
  extern "C" YResult Save##ToFile##Suffix(HYObject hImage, Y_FORMAT_CHOICE_PARAMETER(__VA_ARGS__)             \
                                          HYString hFileName) noexcept {                                      \
    return Core::SaveToFile(hImage, hFileName Y_FORMAT_CHOICE_ARGUMENT(__VA_ARGS__));                        \
  }                                                                                                           \
  extern "C" YResult Save##ToFile##Suffix##A(HYObject hImage, Y_FORMAT_CHOICE_PARAMETER(__VA_ARGS__)          \
                                             const YAChar* szFileName) noexcept {                             \
    return Core::SaveToFile(hImage, szFileName Y_FORMAT_CHOICE_ARGUMENT(__VA_ARGS__));                       \
  }                                                                                                           \
  extern "C" YResult Save##ToFile##Suffix##W(HYObject hImage, Y_FORMAT_CHOICE_PARAMETER(__VA_ARGS__)          \
                                             const YWChar* szFileName) noexcept {                             \
    return Core::SaveToFile(hImage, szFileName Y_FORMAT_CHOICE_ARGUMENT(__VA_ARGS__));                       \
  }                                                                                                           \
  extern "C" YResult Save##ToBuffer##Suffix(HYObject hImage, Y_FORMAT_CHOICE_PARAMETER(__VA_ARGS__)           \
                                            HYObject* phBuffer) noexcept {                                    \
    return Core::SaveToBuffer(hImage, phBuffer Y_FORMAT_CHOICE_ARGUMENT(__VA_ARGS__));                       \
  }                                                                                                           \
  extern "C" YResult Save##ToMemory##Suffix(HYObject hImage, Y_FORMAT_CHOICE_PARAMETER(__VA_ARGS__)           \
                                            void** ppBuffer, YSizeType* pBufferSize) noexcept {               \
    return Core::SaveToMemory(hImage, ppBuffer, pBufferSize Y_FORMAT_CHOICE_ARGUMENT(__VA_ARGS__));          \
  }                                                                                                           \
  extern "C" YResult Save##ToStream##Suffix(HYObject hImage, Y_FORMAT_CHOICE_PARAMETER(__VA_ARGS__)           \
                                            HYStream hStream) noexcept {                                      \
    return Core::SaveToStream(hImage, hStream Y_FORMAT_CHOICE_ARGUMENT(__VA_ARGS__));                        \
  }                                                                                                           \
  static_assert(true)

// ---- TIFF ---------------------------------------------------------------------------------------

#include "media/formats.h"

namespace ymedia {

// TIFF_Info: every tag of one image file directory, in property order.
// Fields of the TIFF enumerations are YInt32: they hold whatever the file
// says, named values or not.
struct TiffInfo {
  ImageInfo base;
  YUInt32 Width;
  YUInt32 Height;
  YByteOrder ByteOrder;
  YInt32 SubfileType;  // TiffSubfileType
  TiffSampleInfo* SampleInfos;  // SamplesPerPixel entries
  YInt32 SamplesPerPixel;
  YInt32 ExtraSamples;
  YInt32 Compression;  // TiffCompression
  YInt32 PhotometricInterpretation;  // TiffPhotometricInterpretation; -1: tag absent
  YInt32 Threshholding;  // TiffThreshholding
  YUInt32 CellWidth;
  YUInt32 CellHeight;
  YInt32 FillOrder;  // TiffFillOrder
  HYObject DocumentName;  // YArray of YString, NULL when absent (so every HYObject below)
  HYObject ImageDescription;
  HYObject Make;
  HYObject Model;
  YInt32 DataOrganization;  // TiffDataOrganization
  TiffDataPartInfo* DataPartInfos;  // DataPartCount entries
  YInt32 DataPartCount;
  YInt32 Orientation;  // TiffOrientation
  YUInt32 RowsPerStrip;
  YURational XResolution;
  YURational YResolution;
  YInt32 PlanarConfiguration;  // TiffPlanarConfiguration
  HYObject PageName;
  YURational XPosition;
  YURational YPosition;
  YUInt32 T4Options;
  YUInt32 T6Options;
  YInt32 ResolutionUnit;  // TiffResolutionUnit
  YUInt32 PageNumber;
  YUInt32 NumberOfPages;
  HYObject Software;
  HYObject DateTime;
  HYObject Artist;
  HYObject HostComputer;
  YInt32 Predictor;  // TiffPredictor
  HYObject ColorMap;  // YArray of the field's element type
  YUInt32 TileWidth;
  YUInt32 TileHeight;
  YInt32 TilesHorz;
  YInt32 TilesVert;
  HYObject SMinSampleValue;
  HYObject SMaxSampleValue;
  HYObject Copyright;
  YKeyValuePair* UnknownTags;  // UnknownTagCount pairs of a UInt16 YValue and a YArray
  YInt32 UnknownTagCount;
  YInt32 UnknownTagCapacity;  // room allocated in UnknownTags
};

inline TiffInfo* AsTiffInfo(HYObject hInfo) { return reinterpret_cast<TiffInfo*>(hInfo); }

YResult YTiffInfoInitInstance(HYObject hInfo) noexcept;

// Reads of the TIFF data through the reader: each block is proven to lie
// inside the stream before anything is allocated for it.
struct TiffReader {
  ImageReader base;
  YInt64 BasePosition;  // where the TIFF data begins; offsets are relative to it
  YByteOrder ByteOrder;
  YInt64 StreamEnd;  // the stream's length, absolute
  YInt64 NextDirectoryPosition;  // absolute; -1 when the chain has ended
  YInt64 Position;  // absolute position of the next read
  YInt64* VisitedDirectories;  // directory positions already read
  YInt32 VisitedCount;
  YInt32 VisitedCapacity;
};

// Reads the directory at the reader's position into hInfo and, when phImage
// is given, decodes its image.  Flag 0x10000 keeps the unknown tags; flag 0x1
// goes on to YTiffInfoCheckPixelFormat.
YResult YTiffReaderReadImage(HYObject hReader, YUInt32 flags, HYObject hInfo, HYObject* phImage) noexcept;
// The field type, count and values of the entry at the cursor (its tag read).
YResult YTiffReaderReadEntryValues(TiffReader* pReader, ycore::ByteCursor* pEntry, YUInt16 expectedType,
                                   YUInt32 expectedCount, HYObject* phArray) noexcept;
// The second half of a read: the image of a checked directory (tiff_image.cpp).
YResult YTiffReaderDecodeImage(TiffReader* pReader, YUInt32 flags, HYObject hInfo, HYObject* phImage) noexcept;

// Reads count bytes at the reader's position into pDst (-15 when the stream
// holds fewer) and advances.
YResult TiffReadBlock(TiffReader* pReader, void* pDst, YUInt64 count) noexcept;
// The first byte of the reader's stream when it is a memory stream, or NULL
// with no error left for a stream of another kind.
const YUInt8* TiffMemoryStart(TiffReader* pReader) noexcept;
// The count bytes at the reader's position where a memory stream holds
// them, read in place (advancing the reader), or NULL with nothing consumed
// and no error left for a stream of another kind; -15 when the stream holds
// fewer.  pStart, when given, is what TiffMemoryStart gave for the stream.
YResult TiffPeekBlock(TiffReader* pReader, YUInt64 count, const YUInt8** ppBytes,
                      const YUInt8* pStart = nullptr) noexcept;
// -15 unless count bytes from the reader's position lie inside the stream.
YResult TiffCheckAvailable(const TiffReader* pReader, YUInt64 count) noexcept;

// The memory and size of a buffer (the codecs' sources and destinations).
inline YResult CodecBufferBytes(HYObject hBuffer, YUInt8** ppBytes, YSizeType* pSize) noexcept {
  void* p = nullptr;
  YResult result = YBufferGetPtr(hBuffer, &p);
  if (Y_SUCCEEDED(result)) result = YBufferGetSize(hBuffer, pSize);
  if (Y_SUCCEEDED(result)) *ppBytes = static_cast<YUInt8*>(p);
  return result;
}

// The source and destination of a decoder.
inline YResult CodecBuffers(HYObject hSrcBuffer, HYObject hDstBuffer, YUInt8** ppSrc, YSizeType* pSrcSize,
                            YUInt8** ppDst, YSizeType* pDstSize) noexcept {
  YResult result = CodecBufferBytes(hSrcBuffer, ppSrc, pSrcSize);
  return Y_SUCCEEDED(result) ? CodecBufferBytes(hDstBuffer, ppDst, pDstSize) : result;
}

// The fax codecs' row decoders and helpers (ccitt.cpp).
YResult YCcittDecodeRows1D(const YUInt8* pSrc, YSizeType srcSize, YUInt32 width, YSizeType rowStride, YUInt8* pDst,
                           YSizeType dstSize) noexcept;
YResult YCcittDecodeRows2D(const YUInt8* pSrc, YSizeType srcSize, YUInt32 width, YSizeType rowStride, YUInt8* pDst,
                           YSizeType dstSize) noexcept;
// The bits of a row from its runs, white first, from pixel 0 until the runs
// or the width end; returns where they end (the bits from there on are kept).
YUInt64 YCcittFillRuns(YUInt8* pRow, const YInt32* runs, const YInt32* runsEnd, YUInt32 width) noexcept;
// The Group 3 (group4 false) or Group 4 decoder with the options the public
// decoders take, over memory: every row it reaches gets all its bits up to
// width (the bits past width are kept), and *pRowsReached counts those rows;
// the rows after them are not written.
YResult YCcittDecodeFaxRows(bool group4, YUInt32 options, const YUInt8* pSrc, YSizeType srcSize, YUInt32 width,
                            YSizeType rowStride, YUInt8* pDst, YSizeType dstSize, YSizeType* pRowsReached) noexcept;

// The LZW and PackBits decoders over rows of rowLength bytes, stride apart
// (stride >= rowLength > 0, rows > 0): *pWritten is the count of bytes
// decoded, in row order; the bytes after them are left as they were.  The
// LZW decoder takes a block of its own for its string table, or uses pTable
// (kLzwTableSize bytes, aligned as the memory services align), so that the
// parts of an image share one.
constexpr YSizeType kLzwTableSize = 4096 * 32;
YResult LzwDecodeRows(const YUInt8* pSrc, YSizeType srcSize, YUInt8* pDst, YSizeType rowLength, YSizeType stride,
                      YSizeType rows, YSizeType* pWritten) noexcept;
YResult LzwDecodeRowsWithTable(const YUInt8* pSrc, YSizeType srcSize, YUInt8* pDst, YSizeType rowLength,
                               YSizeType stride, YSizeType rows, void* pTable, YSizeType* pWritten) noexcept;
YResult PackBitsDecodeRows(const YUInt8* pSrc, YSizeType srcSize, YUInt8* pDst, YSizeType rowLength,
                           YSizeType stride, YSizeType rows, YSizeType* pWritten) noexcept;

}  // namespace ymedia

// ---- NIST comment block and WSQ --------------------------------------------------------------
//
// The WSQ tables an info holds and the codec's stages, shared by the info,
// the segment readers and writers, the entropy coder, the transforms, the
// quantiser, the reader and the writer.  Readers take every byte through a
// ycore::ByteCursor over the file's bytes; every routine records its failure
// as the thread's last error.

#include "media/formats.h"

namespace ymedia {

// Segment markers.
enum : YUInt16 {
  kWsqSoi = 0xFFA0,
  kWsqEoi = 0xFFA1,
  kWsqSof = 0xFFA2,
  kWsqSob = 0xFFA3,
  kWsqDtt = 0xFFA4,
  kWsqDqt = 0xFFA5,
  kWsqDht = 0xFFA6,
  kWsqDri = 0xFFA7,
  kWsqCom = 0xFFA8,
  kWsqRst0 = 0xFFB0,
  kWsqRst7 = 0xFFB7,
};

// DefinedFields flags.
enum : YUInt32 {
  kWsqDefinedDqt = 0x200,
  kWsqDefinedDttLow = 0x400,
  kWsqDefinedDttHigh = 0x800,
  kWsqDefinedNistCom = 0x1000,
};

// Read and write flags of the codec.
constexpr YUInt32 kWsqTablesOnly = 0x10000;     // read: a stream of tables alone; write: image data only
constexpr YUInt32 kWsqNoImageData = 0x20000;    // write: tables only
constexpr YUInt32 kWsqKeepCoefficients = 0x40000;  // read: keep Subbands and BinIndex

// The software implementation number of this system, in every frame header
// the writer makes and in every new info.
constexpr YUInt16 kWsqImplementationNumber = 0x5942;

constexpr YInt32 kWsqMaxFilterLength = 256;
constexpr YInt32 kWsqWaveletNodes = 21;
constexpr YInt32 kWsqSubbands = 64;
constexpr YInt32 kWsqCodedSubbands = 60;
constexpr YInt32 kWsqHuffmanTables = 8;
constexpr YInt32 kWsqMinDimension = 96;

// One pair of filters: the synthesis filters of a file's table, or the
// fixed analysis filters of the writer.  Taps are stored whole (length
// taps, centred at (length - 1) / 2).
struct WsqTransformTable {
  YDouble HighPass[kWsqMaxFilterLength];
  YDouble NegatedHighPass[kWsqMaxFilterLength];
  YDouble LowPass[kWsqMaxFilterLength];
  YUInt8 HighPassLength;
  YUInt8 LowPassLength;
};

struct WsqQuantizationTable {
  YDouble BinCenter;
  YDouble QBin[kWsqSubbands];
  YDouble ZBin[kWsqSubbands];
};

struct WsqHuffmanCode {
  YInt32 Length;
  YUInt32 Code;
};

struct WsqHuffmanTable {
  YUInt8 Bits[16];       // Bits[i]: codes of length i + 1
  YUInt8 Values[260];    // symbols in code order; at most 256 used
  WsqHuffmanCode Codes[257];
};

struct WsqInfo {
  ImageInfo base;
  YUInt32 DefinedFields;
  WsqTransformTable Transform;
  WsqQuantizationTable Quantization;
  YUInt16 RestartInterval;
  WsqHuffmanTable HuffmanTables[kWsqHuffmanTables];
  YUInt8 BlackCalibrationValue;
  YUInt8 WhiteCalibrationValue;
  YUInt16 Width;
  YUInt16 Height;
  YDouble MShift;
  YDouble RScale;
  YUInt8 EncoderAlgorithm;
  YUInt16 ImplementationNumber;
  YSingle BitRate;
  YBoolean HasNISTCom;
  HYObject NISTCom;
  YRect Subbands[kWsqSubbands];
  YInt16* BinIndex;  // Width x Height values, owned, or NULL
};

inline WsqInfo* AsWsqInfo(HYObject hInfo) noexcept { return reinterpret_cast<WsqInfo*>(hInfo); }

// ---- Trees ----

// Row and column flags of the wavelet-tree nodes: 1 puts the high-pass half
// first along that direction.
struct WsqNodeFlags {
  YUInt8 row;
  YUInt8 column;
};
extern const WsqNodeFlags kWsqNodeFlags[kWsqWaveletNodes];

YResult YWsqSplitQuadrants(const YRect& rect, YInt32 fx, YInt32 fy, YRect* arQuadrants) noexcept;
YResult YWsqBuildWaveletTree(YInt32 width, YInt32 height, YRect* arWaveletTree) noexcept;
YResult YWsqBuildQuantizationTree(const YRect* arWaveletTree, YRect* arQuantizationTree) noexcept;

// ---- Segments ----

YResult YWsqReadMarker(ycore::ByteCursor* pReader, YUInt16* pMarker) noexcept;
YResult YWsqReadSegmentLength(ycore::ByteCursor* pReader, YUInt16* pLength) noexcept;
YResult YWsqExpectSegmentLength(ycore::ByteCursor* pReader, YUInt16 expected) noexcept;
YResult YWsqSkipSegment(ycore::ByteCursor* pReader) noexcept;
YResult YWsqReadScaledValue(ycore::ByteCursor* pReader, YDouble* pValue) noexcept;
YResult YWsqReadTables(ycore::ByteCursor* pReader, WsqInfo* pInfo, YUInt16* pMarker) noexcept;
YResult YWsqReadFrameHeader(ycore::ByteCursor* pReader, WsqInfo* pInfo) noexcept;

YResult YWsqWriteMarker(HYBinaryWriter hWriter, YUInt16 marker) noexcept;
YResult YWsqWriteSegmentLength(HYBinaryWriter hWriter, YUInt32 segmentLength) noexcept;
YResult YWsqWriteScaledValue(HYBinaryWriter hWriter, YDouble value) noexcept;
YResult YWsqWriteFilterCoefficient(HYBinaryWriter hWriter, YDouble value) noexcept;
YResult YWsqWriteComment(HYBinaryWriter hWriter, HYObject hNistCom) noexcept;
YResult YWsqWriteTransformTable(HYBinaryWriter hWriter, const WsqTransformTable* pFilters) noexcept;
YResult YWsqWriteQuantizationTable(HYBinaryWriter hWriter, const YDouble* arQbss, const YDouble* arQzbs) noexcept;
YResult YWsqWriteFrameHeader(HYBinaryWriter hWriter, YInt32 width, YInt32 height, YDouble mShift,
                             YDouble rScale) noexcept;
YResult YWsqWriteHuffmanTable(HYBinaryWriter hWriter, YInt32 tableId, const WsqHuffmanTable* pTable) noexcept;

// ---- Entropy coding ----

// The decode table of one Huffman table: per code length 1-16 the largest
// code (-1: none), the smallest code and the index of its first value.
struct WsqDecodeTable {
  YInt32 MaxCode[17];
  YInt32 MinCode[17];
  YInt32 ValuePointer[17];
  YInt32 ValueCount;
};

YResult YWsqBuildDecodeTable(const WsqHuffmanTable* pHuffmanTable, WsqDecodeTable* pDecodeTable) noexcept;
YResult YWsqDecodeBlocks(ycore::ByteCursor* pReader, WsqInfo* pInfo, YSizeType coefficientCount,
                         YInt16* arCoefficients) noexcept;
YResult YWsqCountSymbols(const YInt16* arBlock, YSizeType count, YInt32* arFrequencies) noexcept;
YResult YWsqBuildHuffmanTable(const YInt16* arBlock, const YSizeType* arSizes, YInt32 blockCount,
                              WsqHuffmanTable* pTable) noexcept;
// Encodes a block into arOutput, which holds at least outputCapacity bytes
// (8 per coefficient is always enough), and writes the SOB segment and the
// coded bytes.
YResult YWsqEncodeBlock(HYBinaryWriter hWriter, YInt32 tableId, const WsqHuffmanTable* pTable, const YInt16* arBlock,
                        YSizeType count, YUInt8* arOutput, YSizeType outputCapacity, YSizeType* pOutputSize) noexcept;

// ---- Transforms ----

// The fixed analysis filters of the writer.
extern const WsqTransformTable kWsqAnalysisFilters;

YResult YWsqNormalize(const YUInt8* arGrayImage, YInt32 width, YInt32 height, YSizeType stride,
                      YDouble* arFloatImage, YDouble* pMShift, YDouble* pRScale) noexcept;
YResult YWsqForwardTransform(YInt32 width, YInt32 height, const YRect* arWTree, const WsqTransformTable* pFilters,
                             YDouble* arFloatImage) noexcept;
YResult YWsqInverseTransform(YInt32 width, YInt32 height, const YRect* arWTree, const WsqTransformTable* pFilters,
                             YDouble* arFloatImage) noexcept;
YResult YWsqFloatToPixels(const YDouble* arFloatImage, YInt32 width, YInt32 height, YDouble mShift, YDouble rScale,
                          YUInt8* arPixels, YSizeType stride) noexcept;
// The work space YWsqInverseTransform allocates for a width x height image
// at the longest filters, in bytes.
YUInt64 YWsqInverseTransformWorkSize(YInt32 width, YInt32 height) noexcept;

// Test switch: makes the line filter take its general form for every
// filter, which gives the same values as the fixed 9/7 forms.  Off in the
// library.
extern std::atomic<bool> gWsqForceGeneralFilter;

// ---- Quantisation ----

struct WsqQuantizationResult {
  YDouble QBin[kWsqSubbands];
  YDouble ZBin[kWsqSubbands];
  YSizeType arSizes[3];      // coefficients of blocks 1, 2 and 3
  YSizeType Count;           // coefficients written
};

YResult YWsqSubbandVariances(const YDouble* arFloatImage, YInt32 width, const YRect* arQTree, YInt32 subbandCount,
                             YBoolean centralWindow, YDouble* arVar) noexcept;
YResult YWsqQuantize(const YDouble* arFloatImage, YInt32 width, YInt32 height, YDouble bitRate, const YRect* arQTree,
                     const YRect* arWTree, YInt16* arQuantizedImage, WsqQuantizationResult* pQData) noexcept;
YResult YWsqDequantize(const YInt16* arQuantizedImage, YSizeType coefficientCount, const WsqQuantizationTable* pQTable,
                       const YRect* arQTree, YInt32 width, YDouble* arFloatImage) noexcept;

// ---- NIST comment block ----

// Appends an item (key, its hash or 0 to compute it, value or NULL for the
// empty string) without applying the rules.
YResult YNistComAppendItem(HYObject hNistCom, HYString hKey, YUInt32 keyHash, HYString hValue) noexcept;

}  // namespace ymedia

// ---- IHead, lossless JPEG and JPEG -------------------------------------------------------------
//
// What the IHead reader, the lossless block decoder, the marker-syntax lossless
// decoder and encoder and the JPEG reader share.

namespace ymedia {

// A Huffman decoding table of the lossless process: the canonical codes of
// BITS (code lengths 1 to maxLength) over HUFFVAL, in the MAXCODE, MINCODE
// and VALPTR form, with the symbols themselves.
struct LosslessHuffmanTable {
  YInt32 maxCode[18];  // by code length; -1: no code of that length
  YInt32 minCode[17];
  YInt32 valPtr[17];
  YUInt8 values[256];
  YUInt16 lookup[256];  // by the next 8 bits: code length << 8 | symbol; 0 for longer codes
  YInt32 count;
  YInt32 maxLength;
};

// HUFFSIZE from BITS (code lengths 1 to maxLength) for count symbols, and
// HUFFCODE from HUFFSIZE; -29 when the BITS do not add up to count or a
// length overflows its codes.
YResult YJpegLosslessDecBuildSizeTable(const YUInt8* arBits, YInt32 maxLength, YInt32 count, YUInt8* arSizes);
YResult YJpegLosslessDecBuildCodeTable(const YUInt8* arSizes, YInt32 count, YUInt16* arCodes);

// Builds the table from BITS[0 .. maxLength - 1] (the count of codes of
// lengths 1 .. maxLength) and the count symbols of HUFFVAL.  Fails -29 when
// the BITS do not add up to count, when a length overflows its codes (a
// table that is not a prefix code) or when a symbol is above maxSymbol.
YResult BuildLosslessHuffmanTable(const YUInt8* arBits, YInt32 maxLength, const YUInt8* arValues, YInt32 count,
                                  YInt32 maxSymbol, LosslessHuffmanTable* pTable) noexcept;

// The category of a difference: 0 for 0, else the count of significant bits
// of its magnitude.
constexpr YInt32 DifferenceCategory(YInt32 difference) {
  const YUInt32 magnitude = difference < 0 ? 0u - static_cast<YUInt32>(difference) : static_cast<YUInt32>(difference);
  return static_cast<YInt32>(std::bit_width(magnitude));
}

// The prediction of selection value predictor (1 to 7) from the samples to
// the left (ra), above (rb) and above-left (rc), as the IHead block and its
// encoder predict (predictors 5 and 6 halve the neighbours one by one);
// false for another selection value.
constexpr bool PredictFromNeighbours(YInt32 predictor, YInt32 ra, YInt32 rb, YInt32 rc, YInt32* pPrediction) {
  switch (predictor) {
    case 1: *pPrediction = ra; return true;
    case 2: *pPrediction = rb; return true;
    case 3: *pPrediction = rc; return true;
    case 4: *pPrediction = ra + rb - rc; return true;
    case 5: *pPrediction = ra + (rb >> 1) - (rc >> 1); return true;
    case 6: *pPrediction = rb + (ra >> 1) - (rc >> 1); return true;
    case 7: *pPrediction = (ra + rb) / 2; return true;
    default: return false;
  }
}

// The prediction of sample index of a plane width samples wide: first for
// the first sample, the left neighbour along the first row, the one above at
// the start of the other rows and PredictFromNeighbours elsewhere.
constexpr bool PredictSample(const YUInt8* pSamples, YUInt32 width, YUInt64 index, YInt32 first, YInt32 predictor,
                             YInt32* pPrediction) {
  if (index == 0) {
    *pPrediction = first;
    return true;
  }
  if (index < width) {
    *pPrediction = pSamples[index - 1];
    return true;
  }
  const YInt32 rb = pSamples[index - width];
  if (index % width == 0) {
    *pPrediction = rb;
    return true;
  }
  return PredictFromNeighbours(predictor, pSamples[index - 1], rb, pSamples[index - width - 1], pPrediction);
}

// The value of s additional bits of a difference of category s (the EXTEND
// rule of the lossless process).
constexpr YInt32 ExtendDifference(YUInt32 bits, YInt32 category) {
  if (category == 0) return 0;
  if (category >= 16) return 32768;
  return bits < (YUInt32{1} << (category - 1)) ? static_cast<YInt32>(bits) - (YInt32{1} << category) + 1
                                               : static_cast<YInt32>(bits);
}

// What a marker-syntax lossless JPEG stream holds, as the JPEG reader fills
// its info from it.
struct LosslessJpegHeader {
  YUInt32 width;
  YUInt32 height;
  YInt32 componentCount;
  bool hasJfif;
  YUInt8 densityUnit;
  YUInt16 xDensity;
  YUInt16 yDensity;
};

// Reads the frame of a lossless (SOF3) stream held in memory, from its SOI:
// the header, and with pPixels the samples.  Supports 8-bit samples, 1 to 4
// components with sampling factors 1, predictors 1 to 7, point transforms,
// restart intervals and interleaved or separate scans; anything else fails
// -6 "Not supported lossless JPEG configuration".  Damaged data fails -29, a
// stream that ends before the last sample -15.
// The samples go to pPixels interleaved: component c of pixel (x, y) at
// y x rowStride + x x componentCount + c.
YResult DecodeLosslessJpeg(const YUInt8* pData, YSizeType size, LosslessJpegHeader* pHeader, YUInt8* pPixels,
                           YSizeType rowStride) noexcept;

// Reads the rest of a stream into memory allocated with YMemoryAllocate; the
// buffer grows with what arrives, never beyond limit bytes (-6 when there is
// more).  prefix bytes already read are put in front.
YResult ReadStreamToMemory(HYStream hStream, const YUInt8* pPrefix, YSizeType prefixSize, YUInt64 limit,
                           YUInt8** ppData, YSizeType* pSize) noexcept;

// The warnings libjpeg gave so far (each also goes to the trace); tests read it.
extern std::atomic<YInt32> gJpegWarningCount;

}  // namespace ymedia

// ---- JPEG 2000 ---------------------------------------------------------------------------
//
// The JPEG_2K_Info instance, the reader and writer instances, and the header,
// box and plane routines the JPEG 2000 files share.  Every routine records its
// failure as the thread's last error.

#include "media/formats.h"

namespace ymedia {

// A JPEG_2K_Info: the JP2 header fields in property order, each array with
// its length (arrays are owned and freed by the type system), the palette
// values between the palette fields and the component mapping, and the
// encoding choice.
struct Jpeg2KInfo {
  ImageInfo base;
  YUInt32 Brand;
  YUInt32 MinorVersion;
  YUInt32* Compatibilities;
  YInt32 CompatibilitiesLength;
  YUInt32 Width;
  YUInt32 Height;
  YUInt16 ComponentCount;
  YUInt8 BitsPerComponent;
  YUInt8 CompressionType;
  YBoolean UnknownColorspace;
  YUInt8 IntelectualProperty;
  YUInt8* BitsPerComponents;
  YInt32 BitsPerComponentsLength;
  YUInt8 SpecificationMethod;
  Jpeg2KColorspace Colorspace;
  YInt32 PaletteEntryCount;
  YUInt8 PaletteColumnCount;
  YUInt8* PaletteColumnBitDepths;
  YInt32 PaletteColumnBitDepthsLength;
  YInt32** paletteValues;       // owned columns of PaletteEntryCount values, NULL without a palette
  YInt32 paletteValueColumnCount;
  Jpeg2KComponentMapping* ComponentMappings;
  YInt32 ComponentMappingsLength;
  Jpeg2KChannelDefinition* ChannelDefinitions;
  YInt32 ChannelDefinitionsLength;
  YUInt16 VRcN, VRcD, HRcN, HRcD;
  YInt8 VRcE, HRcE;
  YUInt16 VRdN, VRdD, HRdN, HRdD;
  YInt8 VRdE, HRdE;
  Jpeg2KProfile Profile;
  YSingle Ratio;
};

inline Jpeg2KInfo* AsJpeg2KInfo(HYObject hInfo) noexcept { return reinterpret_cast<Jpeg2KInfo*>(hInfo); }

// Frees the palette value columns and their table.
void Jpeg2KFreePaletteValues(Jpeg2KInfo* pInfo) noexcept;
// Replaces an array property with a zeroed one of length elements.
YResult Jpeg2KAllocateArray(void** ppArray, YInt32* pLength, YSizeType elementSize, YInt32 length) noexcept;

// An open box: its length, type and the content bytes not yet consumed.
struct Jp2Box {
  YUInt32 length;
  YUInt32 type;
  YUInt32 remaining;
};

// The JPEG_2K_Reader: the framework's part, the big-endian binary reader over
// the stream, the stream's bytes from the start of the read (every box is
// read through a cursor over them) and the stack of open boxes.
struct Jpeg2KReader {
  ImageReader base;
  HYBinaryReader hBinaryReader;
  HYObject hData;  // YBuffer of the bytes read, NULL before a read
  ycore::ByteCursor cursor;
  YStack boxes;
  YBoolean boxesReady;
};

inline Jpeg2KReader* AsJpeg2KReader(HYObject hReader) noexcept { return reinterpret_cast<Jpeg2KReader*>(hReader); }

// The JPEG_2K_Writer: the framework's part, the big-endian binary writer and
// the stack of open boxes.
struct Jpeg2KWriter {
  ImageWriter base;
  HYBinaryWriter hBinaryWriter;
  YStack boxes;
  YBoolean boxesReady;
};

inline Jpeg2KWriter* AsJpeg2KWriter(HYObject hWriter) noexcept { return reinterpret_cast<Jpeg2KWriter*>(hWriter); }

// The depth byte of JP2: bit 7 signed, bits 0-6 the depth minus one.
constexpr YInt32 Jp2Depth(YUInt8 depthByte) { return (depthByte & 0x7F) + 1; }
constexpr bool Jp2IsSigned(YUInt8 depthByte) { return (depthByte & 0x80) != 0; }

// The four-character box types and brands.
constexpr YUInt32 Jp2Tag(char a, char b, char c, char d) {
  return (YUInt32{static_cast<YUInt8>(a)} << 24) | (YUInt32{static_cast<YUInt8>(b)} << 16) |
         (YUInt32{static_cast<YUInt8>(c)} << 8) | YUInt32{static_cast<YUInt8>(d)};
}
constexpr YUInt32 kJp2Ftyp = Jp2Tag('f', 't', 'y', 'p');
constexpr YUInt32 kJp2Jp2h = Jp2Tag('j', 'p', '2', 'h');
constexpr YUInt32 kJp2Ihdr = Jp2Tag('i', 'h', 'd', 'r');
constexpr YUInt32 kJp2Bpcc = Jp2Tag('b', 'p', 'c', 'c');
constexpr YUInt32 kJp2Colr = Jp2Tag('c', 'o', 'l', 'r');
constexpr YUInt32 kJp2Pclr = Jp2Tag('p', 'c', 'l', 'r');
constexpr YUInt32 kJp2Cmap = Jp2Tag('c', 'm', 'a', 'p');
constexpr YUInt32 kJp2Cdef = Jp2Tag('c', 'd', 'e', 'f');
constexpr YUInt32 kJp2Res = Jp2Tag('r', 'e', 's', ' ');
constexpr YUInt32 kJp2Resc = Jp2Tag('r', 'e', 's', 'c');
constexpr YUInt32 kJp2Resd = Jp2Tag('r', 'e', 's', 'd');
constexpr YUInt32 kJp2Jp2c = Jp2Tag('j', 'p', '2', 'c');
constexpr YUInt32 kJp2Brand = Jp2Tag('j', 'p', '2', ' ');
constexpr YUInt8 kJp2Signature[12] = {0x00, 0x00, 0x00, 0x0C, 0x6A, 0x50, 0x20, 0x20, 0x0D, 0x0A, 0x87, 0x0A};

// ---- Box reading (over the reader's cursor, counted against the open boxes)
YResult YJp2BoxReaderRead(Jpeg2KReader* pReader, void* pBuffer, YSizeType size) noexcept;
YResult YJp2BoxReaderReadByte(Jpeg2KReader* pReader, YUInt8* pValue) noexcept;
YResult YJp2BoxReaderReadSByte(Jpeg2KReader* pReader, YInt8* pValue) noexcept;
YResult YJp2BoxReaderReadUInt16(Jpeg2KReader* pReader, YUInt16* pValue) noexcept;
YResult YJp2BoxReaderReadUInt32(Jpeg2KReader* pReader, YUInt32* pValue) noexcept;
YResult YJp2BoxReaderBeginBox(Jpeg2KReader* pReader, YUInt32* pBoxType) noexcept;
YResult YJp2BoxReaderGetRemaining(Jpeg2KReader* pReader, YUInt32* pValue) noexcept;
YResult YJp2BoxReaderEndBox(Jpeg2KReader* pReader) noexcept;
YResult YJp2BoxReaderSkipBox(Jpeg2KReader* pReader) noexcept;
YResult YJp2ReadSignature(Jpeg2KReader* pReader, YBoolean* pIsCodestream) noexcept;
YResult YJp2ReadFileTypeBox(Jpeg2KReader* pReader, Jpeg2KInfo* pInfo) noexcept;
YResult YJp2ReadHeaderBox(Jpeg2KReader* pReader, Jpeg2KInfo* pInfo) noexcept;
YResult YJp2ReadImageHeaderBox(Jpeg2KReader* pReader, Jpeg2KInfo* pInfo) noexcept;
YResult YJp2ReadBitsPerComponentBox(Jpeg2KReader* pReader, Jpeg2KInfo* pInfo) noexcept;
YResult YJp2ReadColourSpecificationBox(Jpeg2KReader* pReader, Jpeg2KInfo* pInfo) noexcept;
YResult YJp2ReadPaletteBox(Jpeg2KReader* pReader, Jpeg2KInfo* pInfo) noexcept;
YResult YJp2ReadComponentMappingBox(Jpeg2KReader* pReader, Jpeg2KInfo* pInfo) noexcept;
YResult YJp2ReadChannelDefinitionBox(Jpeg2KReader* pReader, Jpeg2KInfo* pInfo) noexcept;
YResult YJp2ReadResolutionBox(Jpeg2KReader* pReader, Jpeg2KInfo* pInfo) noexcept;
YResult YJp2ReadResolutionFields(Jpeg2KReader* pReader, YUInt16* pVN, YUInt16* pVD, YUInt16* pHN, YUInt16* pHD,
                                 YInt8* pVE, YInt8* pHE) noexcept;
// The code stream of the jp2c box: *ppData points into the reader's bytes.
YResult YJp2ReadCodestreamBox(Jpeg2KReader* pReader, const YUInt8** ppData, YSizeType* pSize) noexcept;

// ---- Header and pixel format
// The channel mapping: one entry per image channel, owned by the caller
// (YMemoryFree).
YResult YJpeg2KInfoToPixelFormat(HYObject hInfo, YUInt32 flags, YPixelFormat* pPixelFormat,
                                 Jpeg2KComponentMapping** pMapping, YInt32* pPaletteComponent) noexcept;
YResult YJpeg2KInfoCheckImage(HYObject hInfo, HYObject hImage, YUInt32 flags, YPixelFormat* pPixelFormat,
                              Jpeg2KComponentMapping** pMapping, YInt32* pPaletteComponent) noexcept;
YResult YJpeg2KInfoFromPixelFormat(HYObject hInfo, YPixelFormat pixelFormat) noexcept;
YResult YJpeg2KInfoPrepareForImage(HYObject hInfo, HYObject hImage, HYString hFileName, YUInt32 flags);

// ---- Planes
YResult YJpeg2KCopyPlane(YUInt32 w, YUInt32 h, YUInt32 dx, YUInt32 dy, const YInt32* pIndices, YInt32 paletteLength,
                         YInt32 precision, YBoolean isSigned, const YInt32* pValues, YPixelFormat pixelFormat,
                         YUInt32 width, YUInt32 height, YUInt8* pPlane, YSizeType rowStride,
                         YSizeType pixelStep) noexcept;
YResult YJpeg2KYccToRgb(YUInt32 width, YUInt32 height, YPixelFormat pixelFormat, YUInt8* pY, YUInt8* pCb, YUInt8* pCr,
                        YSizeType rowStride, YSizeType pixelStep) noexcept;

// ---- Box writing
YResult YJp2BoxWriterWrite(Jpeg2KWriter* pWriter, const void* pBuffer, YSizeType size) noexcept;
YResult YJp2BoxWriterWriteByte(Jpeg2KWriter* pWriter, YUInt8 value) noexcept;
YResult YJp2BoxWriterWriteSByte(Jpeg2KWriter* pWriter, YInt8 value) noexcept;
YResult YJp2BoxWriterWriteUInt16(Jpeg2KWriter* pWriter, YUInt16 value) noexcept;
YResult YJp2BoxWriterWriteUInt32(Jpeg2KWriter* pWriter, YUInt32 value) noexcept;
YResult YJp2BoxWriterBeginBox(Jpeg2KWriter* pWriter, YUInt32 type, YUInt32 contentLength) noexcept;
YResult YJp2BoxWriterEndBox(Jpeg2KWriter* pWriter) noexcept;
YResult YJp2WriteSignature(Jpeg2KWriter* pWriter) noexcept;
YResult YJp2WriteFileTypeBox(Jpeg2KWriter* pWriter) noexcept;
YResult YJp2WriteImageHeaderBox(Jpeg2KWriter* pWriter, const Jpeg2KInfo* pInfo, YUInt32 width,
                                YUInt32 height) noexcept;
YResult YJp2GetColourSpecificationBoxLength(const Jpeg2KInfo* pInfo, YUInt32* pLength) noexcept;
YResult YJp2WriteColourSpecificationBox(Jpeg2KWriter* pWriter, const Jpeg2KInfo* pInfo) noexcept;
YResult YJp2GetPaletteBoxLength(const Jpeg2KInfo* pInfo, YUInt64* pLength) noexcept;
YResult YJp2WritePaletteBox(Jpeg2KWriter* pWriter, const Jpeg2KInfo* pInfo) noexcept;
YResult YJp2WriteComponentMappingBox(Jpeg2KWriter* pWriter, const Jpeg2KInfo* pInfo) noexcept;
YResult YJp2WriteChannelDefinitionBox(Jpeg2KWriter* pWriter, const Jpeg2KInfo* pInfo) noexcept;
YResult YJp2WriteResolutionBox(Jpeg2KWriter* pWriter, YSingle horizontal, YSingle vertical) noexcept;
YResult YJp2WriteHeaderBox(Jpeg2KWriter* pWriter, const Jpeg2KInfo* pInfo, HYObject hImage) noexcept;
YResult YJp2WriteCodestreamBox(Jpeg2KWriter* pWriter, const void* pBuffer, YSizeType size) noexcept;
// Dots per inch as N / D x 10^E pixels per metre; false when there is no
// such fraction (a resolution that is not finite and above 0).
bool YJp2ResolutionToRational(YDouble resolution, YUInt16* pNumerator, YUInt16* pDenominator,
                              YInt8* pExponent) noexcept;
// The image palette as PaletteEntryCount x channels signed 32-bit columns.
YResult YJpeg2KGetPaletteValues(HYObject hImage, YPixelFormat pixelFormat, YInt32*** pararPaletteValues,
                                YInt32* pColumnCount) noexcept;

}  // namespace ymedia
