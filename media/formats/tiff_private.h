// The TIFF info and reader instances, the directory and data-part routines
// the TIFF files share, and the CCITT fax, LZW and PackBits decoders the
// reader calls.
#pragma once

#include "media/formats/formats_private.h"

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

inline TiffInfo* TiffInfoOfUnchecked(HYObject hInfo) { return reinterpret_cast<TiffInfo*>(hInfo); }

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
// What the fax decoder saw of a part beside the rows it wrote: the rows it
// reached (each written whole up to the width), the rows decoded whole
// before the data ran out inside a row (or a Group 4 end-of-facsimile-block
// ended it; a row the data ran out in is reached but not finished), the
// rows whose codes reached the width, and the row in which it first met an
// invalid code (the row count when it met none).  Group 3 data with no EOL
// left before a row finishes all rows (the rest read white).
struct FaxRowsSeen {
  YSizeType reached, finished, decoded, firstInvalid;
};
// The Group 3 (group4 false) or Group 4 decoder with the options the public
// decoders take, over memory: every row it reaches gets all its bits up to
// width (the bits past width are kept); the rows after them are not
// written.
YResult YCcittDecodeFaxRows(bool group4, YUInt32 options, const YUInt8* pSrc, YSizeType srcSize, YUInt32 width,
                            YSizeType rowStride, YUInt8* pDst, YSizeType dstSize, FaxRowsSeen* pSeen) noexcept;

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
// The LZW decoder over one run of bytes in the generic form the rows a
// stride apart take (the run form's reference in the tests).
YResult LzwDecodeRunGeneric(const YUInt8* pSrc, YSizeType srcSize, YUInt8* pDst, YSizeType dstSize,
                            YSizeType* pWritten) noexcept;
YResult PackBitsDecodeRows(const YUInt8* pSrc, YSizeType srcSize, YUInt8* pDst, YSizeType rowLength,
                           YSizeType stride, YSizeType rows, YSizeType* pWritten) noexcept;

}  // namespace ymedia
