// The image of a checked TIFF directory: its pixel format, sample range,
// resolution and palette, then every strip or tile read, decompressed,
// undone of fill order, byte order and predictor, and copied into the image.
// Every size is computed in 64 bits with overflow checks, and the image and
// each part buffer pass the framework's decoding limit before allocation.
#include "media/formats/tiff_private.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace {

using ymedia::TiffInfoOfUnchecked;
using ymedia::TiffInfo;
using ymedia::TiffReader;

constexpr bool kMachineIsBigEndian = std::endian::native == std::endian::big;

using ycore::FileFormat;

constexpr const YWChar* kPartTooShort = u"TIFF strip or tile data is too short";
constexpr const YWChar* kPartDamaged = u"TIFF strip or tile data is damaged";

// The bytes of w pixels of b bits each, rounded up to whole bytes.
YResult RowLength(YUInt64 width, YUInt64 bits, YUInt64* pLength) {
  YUInt64 totalBits = 0;
  Y_CHECK(ycore::SizeMultiply(width, bits, &totalBits));
  *pLength = totalBits / 8 + (totalBits % 8 != 0 ? 1 : 0);
  return Y_OK;
}

YUInt8 ReverseBits(YUInt8 v) {
  v = static_cast<YUInt8>((v & 0xF0) >> 4 | (v & 0x0F) << 4);
  v = static_cast<YUInt8>((v & 0xCC) >> 2 | (v & 0x33) << 2);
  return static_cast<YUInt8>((v & 0xAA) >> 1 | (v & 0x55) << 1);
}

template <YSizeType kSize>
void SwapElements(YUInt8* p, YUInt64 count) {
  for (YUInt64 i = 0; i < count; ++i, p += kSize) {
    for (YSizeType k = 0; k < kSize / 2; ++k) std::swap(p[k], p[kSize - 1 - k]);
  }
}

void SwapRow(YUInt8* p, YUInt64 count, YUInt32 bits) {
  if (bits == 16) SwapElements<2>(p, count);
  if (bits == 32) SwapElements<4>(p, count);
  if (bits == 64) SwapElements<8>(p, count);
}

template <typename T>
void Accumulate(YUInt8* p, YUInt64 width, YUInt64 samples) {
  for (YUInt64 i = 1; i < width; ++i) {
    for (YUInt64 c = 0; c < samples; ++c) {
      T previous, current;
      std::memcpy(&previous, p + ((i - 1) * samples + c) * sizeof(T), sizeof(T));
      std::memcpy(&current, p + (i * samples + c) * sizeof(T), sizeof(T));
      current = static_cast<T>(current + previous);  // wraps at the element width
      std::memcpy(p + (i * samples + c) * sizeof(T), &current, sizeof(T));
    }
  }
}

// The floating-point predictor: the byte lanes are accumulated, then the B
// byte planes (most significant first) are put together as values in
// machine order straight into the destination row.
void UndoFloatingPredictor(YUInt8* pSrc, YUInt64 width, YUInt64 samples, YUInt32 valueSize, YUInt8* pDst) {
  const YUInt64 n = samples * width;
  for (YUInt64 c = 0; c < samples; ++c) {
    for (YUInt64 k = 1; k < valueSize * width; ++k) {
      pSrc[k * samples + c] = static_cast<YUInt8>(pSrc[k * samples + c] + pSrc[(k - 1) * samples + c]);
    }
  }
  for (YUInt64 j = 0; j < n; ++j) {
    for (YUInt32 i = 0; i < valueSize; ++i) {
      const YUInt8 byte = pSrc[(valueSize - 1 - i) * n + j];
      const YUInt32 at = kMachineIsBigEndian ? valueSize - 1 - i : i;
      pDst[j * valueSize + at] = byte;
    }
  }
}

struct PartGeometry {
  YInt64 x, y;
  YUInt32 visibleWidth, visibleRows, partWidth, codedRows;
  YInt32 plane;  // -1 for a single-plane image
};

// The samples of a pixel the image keeps: all of them, or in a contiguous
// file with an extra sample of unspecified meaning, the colour samples only.
YInt32 KeptSamples(const TiffInfo* pInfo, YPixelFormat format) {
  if (YSampleFormatIsIndexed(format) || YPixelFormatGetPixelType(format) == yptUndefined) {
    return pInfo->SamplesPerPixel;
  }
  return YSampleFormatGetChannelCount(format);
}

// Pixels of pixelSize bytes into pixels of their first keptSize bytes.
void CopyKeptSamples(YUInt8* pDst, const YUInt8* pSrc, YUInt64 width, YSizeType keptSize, YSizeType pixelSize) {
  for (YUInt64 i = 0; i < width; ++i, pDst += keptSize, pSrc += pixelSize) std::memcpy(pDst, pSrc, keptSize);
}

// Whether LZW bytes are in the codes of writers before TIFF 6.0, packed from
// the least significant bit: their Clear code (256) makes a first byte 0 and
// sets the low bit of the second, where a stream of the standard's codes,
// packed from the most significant bit, begins 0x80.
bool IsOldStyleLzw(const YUInt8* pSrc, YSizeType srcSize) {
  return srcSize >= 2 && pSrc[0] == 0 && (pSrc[1] & 1) != 0;
}

// The fax codecs: a whole part into a buffer of dstSize bytes, rows of
// codedRowLength bytes.  Every byte is written: the decoder writes each row
// it reaches up to faxWidth, so the bytes from the one faxWidth ends in are
// zeroed first, and the rows it does not reach after (Group 3 data with no
// EOL left); a part whose data ends inside a row before its last one is
// refused, and so is a damaged one: Group 4 data with an invalid code before
// its last row, Group 3 data of which no row decodes.
YResult DecompressFax(const TiffInfo* pInfo, const YUInt8* pSrc, YSizeType srcSize, YUInt8* pDst, YSizeType dstSize,
                      YUInt32 faxWidth, YSizeType codedRowLength) {
  if (pInfo->Compression != tiffcGroup3Fax && pInfo->Compression != tiffcGroup4Fax) {
    return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED);
  }
  const bool group4 = pInfo->Compression == tiffcGroup4Fax;
  const YSizeType widthBytes = faxWidth / 8;  // the bytes a reached row gets whole
  const YSizeType rows = codedRowLength > 0 ? dstSize / codedRowLength : 0;
  if (widthBytes < codedRowLength) {
    for (YSizeType row = 0; row < rows; ++row) {
      std::memset(pDst + row * codedRowLength + widthBytes, 0, codedRowLength - widthBytes);
    }
  }
  ymedia::FaxRowsSeen seen{};
  Y_CHECK(ymedia::YCcittDecodeFaxRows(group4, group4 ? pInfo->T6Options : pInfo->T4Options, pSrc, srcSize, faxWidth,
                                      codedRowLength, pDst, dstSize, &seen));
  // Data that ends before the part's rows are decoded is refused, as a short
  // LZW or PackBits part is; a part lacking only its end codes after its
  // last row is whole.
  if (seen.finished < rows) return Y_REPORT(Y_E_FILE_FORMAT, kPartTooShort, nullptr);
  // Group 4 data has no EOL to take the rows up again at: an invalid code
  // before the last row loses every row after it.  Group 3 rows after one
  // start again at the next EOL, but a part of which no row decodes (data
  // without an EOL, or of another coding) holds no image.
  if (group4 ? seen.firstInvalid + 1 < rows : seen.decoded == 0 && rows > 0) {
    return Y_REPORT(Y_E_FILE_FORMAT, kPartDamaged, nullptr);
  }
  if (seen.reached < rows) {
    std::memset(pDst + seen.reached * codedRowLength, 0, (rows - seen.reached) * codedRowLength);
  }
  return Y_OK;
}

// LZW or PackBits data into rows of rowLength bytes, stride apart; the bytes
// past the decoded ones are left as they were, and *pWritten counts the
// decoded ones.
YResult DecompressRows(const TiffInfo* pInfo, const YUInt8* pSrc, YSizeType srcSize, YUInt8* pDst,
                       YSizeType rowLength, YSizeType stride, YSizeType rows, void* pLzwTable, YSizeType* pWritten) {
  *pWritten = 0;
  // The decoder knows only the standard's codes: old-style data would decode
  // to wrong samples without an error.
  if (pInfo->Compression == tiffcLZW && IsOldStyleLzw(pSrc, srcSize)) {
    return Y_REPORT(Y_E_NOT_SUPPORTED, u"Not supported compression type", nullptr);
  }
  if (rowLength == 0 || rows == 0) return Y_OK;
  if (stride == rowLength) {  // one run of bytes: no row ends to step over
    rowLength *= rows;
    stride = rowLength;
    rows = 1;
  }
  return pInfo->Compression == tiffcLZW
             ? ymedia::LzwDecodeRowsWithTable(pSrc, srcSize, pDst, rowLength, stride, rows, pLzwTable, pWritten)
             : ymedia::PackBitsDecodeRows(pSrc, srcSize, pDst, rowLength, stride, rows, pWritten);
}

// The piece of a long copy.  The C library copies a piece of this size in
// the cache, where it copies a run of megabytes with stores that pass the
// cache by, slower for an image that is read next; and compilers leave a
// copy of this size to the library, where they expand smaller constant ones
// inline (as a string move instruction, slower here than the library's).
constexpr YSizeType kCopyPiece = 65536;

// The buffers the parts of one image share: decoded parts that do not go
// straight into the image, and coded bytes that are not read in place.
struct PartBuffers {
  ycore::Block decoded, coded, row, lzwTable;
  YSizeType decodedCapacity = 0, codedCapacity = 0, rowCapacity = 0, lzwTableCapacity = 0;
  const YUInt8* pMemory = nullptr;  // the stream's bytes, when it is a memory stream
};

// At least size bytes in the block (its content is not kept).
YResult Reserve(ycore::Block* pBlock, YSizeType* pCapacity, YSizeType size) {
  if (size <= *pCapacity && pBlock->get() != nullptr) return Y_OK;
  pBlock->reset();
  *pCapacity = 0;
  Y_CHECK(YMemoryAllocate(size > 0 ? size : 1, pBlock->out()));
  *pCapacity = size;
  return Y_OK;
}

// One strip or tile from the reader's position into the image.  A strip,
// uncompressed or LZW- or PackBits-coded, is decoded straight into the
// image's rows.  Tiles and fax-coded strips go through the shared buffer: a
// tile's rows are short, and its strings would be split at every row end
// (a tile of the buffer stays in the cache until its rows are copied).
YResult YTiffReaderReadDataPart(TiffReader* pReader, const TiffInfo* pInfo, YPixelFormat pixelFormat,
                                YUInt32 byteCount, HYObject hImage, const PartGeometry& part, PartBuffers* pBuffers) {
  const TiffSampleInfo& sample = pInfo->SampleInfos[0];
  const YUInt64 s = part.plane == -1 ? static_cast<YUInt64>(pInfo->SamplesPerPixel) : 1;
  const YUInt64 b = s * sample.BitCount;
  // The samples of a pixel the image keeps, and their bits (a pixel of
  // more than one sample has whole bytes per sample).
  const YUInt64 kept = part.plane == -1 ? static_cast<YUInt64>(KeptSamples(pInfo, pixelFormat)) : 1;
  const YUInt64 keptBits = kept * sample.BitCount;
  const bool dropsSamples = kept != s;
  YUInt64 visibleRowLength = 0, codedRowLength = 0, decodedSize = 0;
  Y_CHECK(RowLength(part.visibleWidth, keptBits, &visibleRowLength));
  Y_CHECK(RowLength(part.partWidth, b, &codedRowLength));
  Y_CHECK(ycore::SizeMultiply(part.codedRows, codedRowLength, &decodedSize));
  // The part's decoded rows hold every sample of the file's pixels.
  const YUInt64 limitWidth = dropsSamples ? (part.partWidth * s + kept - 1) / kept : part.partWidth;
  Y_CHECK(ymedia::CheckDecodingLimit(pixelFormat, limitWidth > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<YUInt32>(limitWidth),
                                     part.codedRows));
  YSizeType stride = 0;
  void* pPlane = nullptr;
  Y_CHECK(YImageGetStride(hImage, &stride));
  Y_CHECK(YImageGetPlanePtr(hImage, part.plane == -1 ? 0 : part.plane, &pPlane));
  YUInt8* pDstRow = static_cast<YUInt8*>(pPlane) + (keptBits * static_cast<YUInt64>(part.x)) / 8 +
                    static_cast<YUInt64>(part.y) * stride;

  const bool floatingPredictor =
      sample.Format == tiffsfFloatingPoint && pInfo->Predictor == tiffpFPHorizontalDifferencing;
  const bool fax = pInfo->Compression != tiffcUncompressed && pInfo->Compression != tiffcLZW &&
                   pInfo->Compression != tiffcPackBits;
  const bool direct = !fax && !floatingPredictor && !dropsSamples && pInfo->DataOrganization != tiffdoTiles;
  // Where the decoded rows stand: in the image, or in the shared buffer.
  YUInt8* pSrcRow = pDstRow;
  YSizeType srcStride = stride;
  if (!direct) {
    Y_CHECK(Reserve(&pBuffers->decoded, &pBuffers->decodedCapacity, static_cast<YSizeType>(decodedSize)));
    pSrcRow = pBuffers->decoded.as<YUInt8>();
    srcStride = static_cast<YSizeType>(codedRowLength);
  }
  const YSizeType rowBytes = static_cast<YSizeType>(codedRowLength);

  if (pInfo->Compression == tiffcUncompressed) {
    if (byteCount != 0 && byteCount != decodedSize) return Y_REPORT_CODE(Y_E_FILE_FORMAT);
    Y_CHECK(ymedia::TiffCheckAvailable(pReader, decodedSize));
    const YUInt8* pIn = nullptr;
    Y_CHECK(ymedia::TiffPeekBlock(pReader, decodedSize, &pIn, pBuffers->pMemory));
    // Rows that follow one another with no gap, in the file as in the
    // destination, are copied as one run, in pieces of kCopyPiece bytes.
    const bool oneRun = pIn != nullptr && srcStride == rowBytes && pInfo->FillOrder != tifffoReverse;
    for (YSizeType at = 0; oneRun && at < decodedSize; at += kCopyPiece) {
      std::memcpy(pSrcRow + at, pIn + at, decodedSize - at < kCopyPiece ? decodedSize - at : kCopyPiece);
    }
    for (YUInt32 row = 0; !oneRun && row < part.codedRows && rowBytes > 0; ++row) {
      YUInt8* pRow = pSrcRow + static_cast<YSizeType>(row) * srcStride;
      if (pIn != nullptr) {
        std::memcpy(pRow, pIn + static_cast<YSizeType>(row) * rowBytes, rowBytes);
      } else {
        Y_CHECK(ymedia::TiffReadBlock(pReader, pRow, rowBytes));
      }
      if (pInfo->FillOrder == tifffoReverse) {
        for (YSizeType i = 0; i < rowBytes; ++i) pRow[i] = ReverseBits(pRow[i]);
      }
    }
  } else {
    Y_CHECK(ymedia::TiffCheckAvailable(pReader, byteCount));
    const YUInt8* pCoded = nullptr;
    if (!fax && pInfo->FillOrder != tifffoReverse) Y_CHECK(ymedia::TiffPeekBlock(pReader, byteCount, &pCoded, pBuffers->pMemory));
    if (pCoded == nullptr) {
      Y_CHECK(Reserve(&pBuffers->coded, &pBuffers->codedCapacity, byteCount));
      Y_CHECK(ymedia::TiffReadBlock(pReader, pBuffers->coded.get(), byteCount));
      if (pInfo->FillOrder == tifffoReverse) {
        for (YUInt32 i = 0; i < byteCount; ++i) pBuffers->coded.as<YUInt8>()[i] = ReverseBits(pBuffers->coded.as<YUInt8>()[i]);
      }
      pCoded = pBuffers->coded.as<YUInt8>();
    }
    if (fax) {
      // Fax-coded tiles are decoded whole, as they were coded, at the tile's
      // width; strips are as wide as the image.
      Y_CHECK(DecompressFax(pInfo, pBuffers->coded.as<YUInt8>(), byteCount, pSrcRow, static_cast<YSizeType>(decodedSize),
                            part.partWidth, rowBytes));
    } else {
      YSizeType written = 0;
      if (pInfo->Compression == tiffcLZW) {
        Y_CHECK(Reserve(&pBuffers->lzwTable, &pBuffers->lzwTableCapacity, ymedia::kLzwTableSize));
      }
      Y_CHECK(DecompressRows(pInfo, pCoded, byteCount, pSrcRow, rowBytes, srcStride, part.codedRows,
                             pBuffers->lzwTable.get(), &written));
      // Data that ends before the part is full would leave samples the file
      // does not hold: the read fails (neither the image nor the shared
      // buffer is zeroed beforehand).
      if (written < decodedSize) return FileFormat(kPartTooShort);
    }
  }

  const bool swap = (pInfo->ByteOrder == yboBigEndian) != kMachineIsBigEndian;
  const YUInt64 elements = s * part.visibleWidth;
  const bool integer = sample.Format == tiffsfUnsignedInteger || sample.Format == tiffsfSignedInteger;
  // A decoded row into the image: whole, or its kept samples.
  const YSizeType keptSize = static_cast<YSizeType>(keptBits / 8), pixelSize = static_cast<YSizeType>(b / 8);
  const auto copyRow = [&](YUInt8* pDst, const YUInt8* pSrc) {
    if (dropsSamples) {
      CopyKeptSamples(pDst, pSrc, part.visibleWidth, keptSize, pixelSize);
    } else {
      std::memcpy(pDst, pSrc, static_cast<YSizeType>(visibleRowLength));
    }
  };
  if (integer && pInfo->Predictor != tiffpHorizontalDifferencing && (!swap || sample.BitCount <= 8)) {
    // Samples as they were decoded: rows of the buffer are copied, if any.
    if (direct) return Y_OK;
    const YSizeType rowLength = static_cast<YSizeType>(visibleRowLength);
    if (dropsSamples) {
      for (YUInt32 row = 0; row < part.visibleRows; ++row, pSrcRow += srcStride, pDstRow += stride) {
        CopyKeptSamples(pDstRow, pSrcRow, part.visibleWidth, keptSize, pixelSize);
      }
      return Y_OK;
    }
    for (YUInt32 row = 0; row < part.visibleRows; ++row, pSrcRow += srcStride, pDstRow += stride) {
      std::memcpy(pDstRow, pSrcRow, rowLength);
    }
    return Y_OK;
  }
  // The floating-point predictor puts a row together in a row of its own
  // when the image keeps only some of the samples.
  if (floatingPredictor && dropsSamples) {
    Y_CHECK(Reserve(&pBuffers->row, &pBuffers->rowCapacity, static_cast<YSizeType>(codedRowLength)));
  }
  for (YUInt32 row = 0; row < part.visibleRows; ++row, pSrcRow += srcStride, pDstRow += stride) {
    bool written = direct;
    switch (sample.Format) {
      case tiffsfUnsignedInteger:
      case tiffsfSignedInteger:
        if (swap) SwapRow(pSrcRow, elements, sample.BitCount);
        if (pInfo->Predictor == tiffpHorizontalDifferencing) {
          if (sample.BitCount == 8) Accumulate<YUInt8>(pSrcRow, part.visibleWidth, s);
          if (sample.BitCount == 16) Accumulate<YUInt16>(pSrcRow, part.visibleWidth, s);
          if (sample.BitCount == 32) Accumulate<YUInt32>(pSrcRow, part.visibleWidth, s);
          if (sample.BitCount == 64) Accumulate<YUInt64>(pSrcRow, part.visibleWidth, s);
        }
        break;
      case tiffsfFloatingPoint:
        if (sample.BitCount != 32 && sample.BitCount != 64) break;
        if (pInfo->Predictor == tiffpFPHorizontalDifferencing) {
          if (dropsSamples) {
            UndoFloatingPredictor(pSrcRow, part.visibleWidth, s, sample.BitCount / 8, pBuffers->row.as<YUInt8>());
            copyRow(pDstRow, pBuffers->row.as<YUInt8>());
          } else {
            UndoFloatingPredictor(pSrcRow, part.visibleWidth, s, sample.BitCount / 8, pDstRow);
          }
          written = true;
        } else if (swap) {
          SwapRow(pSrcRow, elements, sample.BitCount);
        }
        break;
      default: return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED);
    }
    if (!written) copyRow(pDstRow, pSrcRow);
  }
  return Y_OK;
}

// Whether the SMinSampleValue / SMaxSampleValue element type suits the channels.
YResult CheckRangeType(HYObject hMin, HYObject hMax, YChannelFormat format, YInt32 bits) {
  YTypeCode minCode = ytcNone, maxCode = ytcNone;
  if (hMin != nullptr) Y_CHECK(YValueGetTypeCode(hMin, &minCode));
  if (hMax != nullptr) Y_CHECK(YValueGetTypeCode(hMax, &maxCode));
  if (hMin != nullptr && hMax != nullptr && minCode != maxCode) {
    return FileFormat(u"TIFF SMinSampleValue and SMaxSampleValue type do not match");
  }
  const YTypeCode code = hMin != nullptr ? minCode : maxCode;
  bool suits = false;
  switch (code) {
    case ytcByte: suits = format == ycfUnsignedInteger && bits <= 8; break;
    case ytcSByte: suits = format == ycfSignedInteger && bits == 8; break;
    case ytcUInt16: suits = format == ycfUnsignedInteger && bits == 16; break;
    case ytcInt16: suits = format == ycfSignedInteger && bits == 16; break;
    case ytcUInt32: suits = format == ycfUnsignedInteger && bits == 32; break;
    case ytcInt32: suits = format == ycfSignedInteger && bits == 32; break;
    case ytcSingle: suits = format == ycfFloatingPoint && bits == 32; break;
    case ytcDouble: suits = format == ycfFloatingPoint && bits == 64; break;
    default: break;
  }
  if (!suits) return FileFormat(u"TIFF SMinSampleValue or SMaxSampleValue type do not match sample format");
  return Y_OK;
}

YSingle Quotient(const YURational& r) {
  return r.Denominator == 0 ? 0.0f
                            : static_cast<YSingle>(static_cast<YDouble>(r.Numerator) / r.Denominator);
}

YSingle PerInch(const YURational& r) {
  return r.Denominator == 0 ? 0.0f
                            : static_cast<YSingle>(r.Numerator) * 2.54f / static_cast<YSingle>(r.Denominator);
}

YResult SetResolution(const TiffInfo* pInfo, HYObject hImage) {
  YSingle horz = 0, vert = 0;
  YBoolean aspect = Y_FALSE;
  switch (pInfo->ResolutionUnit) {
    case tiffruNone: horz = Quotient(pInfo->XResolution); vert = Quotient(pInfo->YResolution); aspect = Y_TRUE; break;
    case tiffruInch: horz = Quotient(pInfo->XResolution); vert = Quotient(pInfo->YResolution); break;
    case tiffruCentimeter: horz = PerInch(pInfo->XResolution); vert = PerInch(pInfo->YResolution); break;
    default: break;
  }
  Y_CHECK(YImageSetHorzResolution(hImage, horz));
  Y_CHECK(YImageSetVertResolution(hImage, vert));
  return YImageSetResolutionIsAspectRatio(hImage, aspect);
}

// The palette from ColorMap: all reds, all greens, all blues.
YResult SetPalette(const TiffInfo* pInfo, HYObject hImage, YInt32 length) {
  YTypeCode code = ytcNone;
  Y_CHECK(YValueGetTypeCode(pInfo->ColorMap, &code));
  YSizeType size = 0;
  switch (code) {
    case ytcByte: case ytcSByte: size = 1; break;
    case ytcUInt16: case ytcInt16: size = 2; break;
    case ytcUInt32: case ytcInt32: case ytcSingle: size = 4; break;
    case ytcDouble: size = 8; break;
    default: return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED);
  }
  Y_CHECK(YImageSetPalette(hImage, nullptr, length));
  void* pPalette = nullptr;
  void* pMap = nullptr;
  YSizeType mapSize = 0;
  Y_CHECK(YImageGetPalettePtr(hImage, &pPalette));
  Y_CHECK(YValueGetPtr(pInfo->ColorMap, &pMap));
  Y_CHECK(YValueGetSize(pInfo->ColorMap, &mapSize));
  const YSizeType n = static_cast<YSizeType>(length);
  if (mapSize < 3 * n * size) return Y_REPORT_CODE(Y_E_FILE_FORMAT);
  YUInt8* pEntry = static_cast<YUInt8*>(pPalette);
  const YUInt8* pValues = static_cast<const YUInt8*>(pMap);
  for (YSizeType i = 0; i < n; ++i) {
    for (YSizeType c = 0; c < 3; ++c) std::memcpy(pEntry + (3 * i + c) * size, pValues + (c * n + i) * size, size);
  }
  return Y_OK;
}

// The most bytes one LZW code can stand for (a string of the 4,096-entry
// table), and the fewest bits a code takes.
constexpr YUInt64 kLzwLongestString = 4096;
constexpr YUInt64 kLzwShortestCode = 9;
// The most bytes one PackBits byte can stand for: a run of 128 from 2 bytes.
constexpr YUInt64 kPackBitsMostPerByte = 64;

// Before the image is allocated: every strip or tile the directory states
// for the image (those of planes the image does not keep too) must lie
// inside the stream (-29 "TIFF strip or tile lies outside the file"), and
// its bytes must be able to describe the part (-29 "TIFF strip or tile data
// is too short"): uncompressed, a whole part's bytes (a byte count of 0
// stands for them); LZW, at most the longest string for each code of 9
// bits; PackBits, at most 64 bytes a byte; Group 3 and 4, at least one bit
// a row (a part past the decoding limit is left to its reading, which
// refuses it as such).  Too few parts for the image are refused (-29) as
// their reading is.
YResult CheckStatedParts(const TiffReader* pReader, const TiffInfo* pInfo, YPixelFormat format) {
  const bool tiles = pInfo->DataOrganization == tiffdoTiles;
  const bool planar = pInfo->PlanarConfiguration == tiffpcPlanar && pInfo->SamplesPerPixel != 1 &&
                      YSampleFormatIsIndexed(format) == Y_FALSE;
  const YUInt64 planes = planar ? static_cast<YUInt64>(pInfo->SamplesPerPixel) : 1;
  const YUInt64 partWidth = tiles ? pInfo->TileWidth : pInfo->Width;
  const YUInt64 partHeight = tiles ? pInfo->TileHeight : pInfo->RowsPerStrip;
  if (partWidth == 0 || partHeight == 0) return Y_OK;  // refused by the directory's checks
  const YUInt64 across = (pInfo->Width + partWidth - 1) / partWidth;
  const YUInt64 down = (pInfo->Height + partHeight - 1) / partHeight;
  if (across * down * planes > static_cast<YUInt64>(pInfo->DataPartCount)) return Y_REPORT_CODE(Y_E_FILE_FORMAT);
  const YUInt64 bits = (planar ? 1u : static_cast<YUInt64>(pInfo->SamplesPerPixel)) * pInfo->SampleInfos[0].BitCount;
  YUInt64 codedRowLength = 0;
  Y_CHECK(RowLength(partWidth, bits, &codedRowLength));
  const YUInt64 fileSize =
      pReader->StreamEnd > pReader->BasePosition ? static_cast<YUInt64>(pReader->StreamEnd - pReader->BasePosition) : 0;
  YInt32 index = 0;
  for (YUInt64 p = 0; p < planes; ++p) {
    for (YUInt64 row = 0; row < down; ++row) {
      const YUInt64 rows = tiles ? partHeight : std::min<YUInt64>(partHeight, pInfo->Height - row * partHeight);
      YUInt64 decodedSize = 0;
      Y_CHECK(ycore::SizeMultiply(rows, codedRowLength, &decodedSize));
      for (YUInt64 column = 0; column < across; ++column) {
        const TiffDataPartInfo& part = pInfo->DataPartInfos[index++];
        const YUInt64 byteCount = part.ByteCount;
        YUInt64 describable = 0;
        switch (pInfo->Compression) {
          case tiffcUncompressed: describable = decodedSize; break;
          case tiffcLZW: describable = (8 * byteCount / kLzwShortestCode + 1) * kLzwLongestString; break;
          case tiffcPackBits: describable = kPackBitsMostPerByte * byteCount; break;
          case tiffcGroup3Fax:
          case tiffcGroup4Fax:
            describable = rows <= 8 * byteCount ? decodedSize : 0;
            break;
          default: describable = decodedSize; break;
        }
        const YUInt64 extent = pInfo->Compression == tiffcUncompressed && byteCount == 0 ? decodedSize : byteCount;
        if (part.Offset > fileSize || extent > fileSize - part.Offset) {
          return FileFormat(u"TIFF strip or tile lies outside the file");
        }
        // An uncompressed part's byte count must be its size (its reading
        // refuses any other the same way).
        if (pInfo->Compression == tiffcUncompressed && byteCount != 0 && byteCount != decodedSize) {
          return Y_REPORT_CODE(Y_E_FILE_FORMAT);
        }
        // A part past the decoding limit is refused as such when it is read.
        if (describable < decodedSize && decodedSize <= ymedia::gDecodingLimit.load()) return FileFormat(kPartTooShort);
      }
    }
  }
  return Y_OK;
}

}  // namespace

namespace ymedia {

YResult YTiffReaderDecodeImage(TiffReader* pReader, YUInt32 flags, HYObject hInfo, HYObject* phImage) noexcept {
  const TiffInfo* pInfo = TiffInfoOfUnchecked(hInfo);
  YPixelFormat format = 0;
  Y_CHECK(YTiffInfoCheckPixelFormat(hInfo, nullptr, flags, &format));
  const YChannelFormat channelFormat = YSampleFormatGetChannelFormat(format);
  const YInt32 channelBits = YSampleFormatGetBitsPerChannel(format);
  if (pInfo->SMinSampleValue != nullptr || pInfo->SMaxSampleValue != nullptr) {
    Y_CHECK(CheckRangeType(pInfo->SMinSampleValue, pInfo->SMaxSampleValue, channelFormat, channelBits));
  }
  // WhiteIsZero keeps the samples as stored: the range is turned around instead.
  const bool turned = pInfo->PhotometricInterpretation == tiffpiWhiteIsZero;
  // Without sample range tags and turn the image keeps the range it is made
  // with, the format's own: the same values as made from no source here.
  const bool ownRange = pInfo->SMinSampleValue == nullptr && pInfo->SMaxSampleValue == nullptr && !turned;
  ycore::Ref<HYObject> minValue, maxValue;
  if (!ownRange) {
    Y_CHECK(YPixelFormatCreateMinValue(minValue.out(), Y_FALSE, Y_FALSE, pInfo->SMinSampleValue, Y_FALSE, Y_FALSE,
                                       format));
    Y_CHECK(YPixelFormatCreateMaxValue(maxValue.out(), Y_FALSE, Y_FALSE, pInfo->SMaxSampleValue, Y_FALSE, Y_FALSE,
                                       format));
  }
  const YInt32 indexBits = YSampleFormatGetBitsPerIndex(format);
  if (pInfo->PhotometricInterpretation == tiffpiRGB_Palette && indexBits > 16) return Y_REPORT_CODE(Y_E_NOT_SUPPORTED);
  const YInt32 paletteLength = pInfo->PhotometricInterpretation == tiffpiRGB_Palette ? 1 << indexBits : 0;
  Y_CHECK(CheckDecodingLimit(format, pInfo->Width, pInfo->Height));
  Y_CHECK(CheckStatedParts(pReader, pInfo, format));
  // Every byte of the image is written below: each row by the parts that
  // cover it, then its padding.
  ycore::Ref<HYObject> image;
  Y_CHECK(ImageCreateUninitialized(format, pInfo->Width, pInfo->Height, image.out()));
  if (!ownRange) {
    Y_CHECK(YImageSetMinValue(image.get(), turned ? maxValue.get() : minValue.get()));
    Y_CHECK(YImageSetMaxValue(image.get(), turned ? minValue.get() : maxValue.get()));
  }
  Y_CHECK(SetResolution(pInfo, image.get()));
  if (paletteLength != 0) Y_CHECK(SetPalette(pInfo, image.get(), paletteLength));

  const bool tiles = pInfo->DataOrganization == tiffdoTiles;
  // The file's planes: one per sample when it is planar.  The image keeps
  // the first kept samples; the parts of a plane past them are passed over.
  const bool planar = pInfo->PlanarConfiguration == tiffpcPlanar && pInfo->SamplesPerPixel != 1 &&
                      YSampleFormatIsIndexed(format) == Y_FALSE;
  const bool separated = YSampleFormatIsSeparated(format) != Y_FALSE;
  const YInt32 kept = KeptSamples(pInfo, format);
  const YInt32 planes = planar ? pInfo->SamplesPerPixel : 1;
  const YUInt32 partWidth = tiles ? pInfo->TileWidth : pInfo->Width;
  const YUInt32 partHeight = tiles ? pInfo->TileHeight : pInfo->RowsPerStrip;
  YInt32 index = 0;
  PartBuffers buffers;
  buffers.pMemory = TiffMemoryStart(pReader);
  for (YInt32 p = 0; p < planes; ++p) {
    for (YUInt64 y = 0; y < pInfo->Height; y += partHeight) {
      const YUInt64 rowsLeft = pInfo->Height - y;
      const YUInt32 visibleRows = partHeight < rowsLeft ? partHeight : static_cast<YUInt32>(rowsLeft);
      for (YUInt64 x = 0; x < pInfo->Width; x += partWidth) {
        if (index >= pInfo->DataPartCount) return Y_REPORT_CODE(Y_E_FILE_FORMAT);
        const TiffDataPartInfo& info = pInfo->DataPartInfos[index++];
        if (p >= kept) continue;
        const YUInt64 columnsLeft = pInfo->Width - x;
        PartGeometry part{};
        part.x = static_cast<YInt64>(x);
        part.y = static_cast<YInt64>(y);
        part.visibleWidth = partWidth < columnsLeft ? partWidth : static_cast<YUInt32>(columnsLeft);
        part.visibleRows = visibleRows;
        part.partWidth = partWidth;
        part.codedRows = tiles ? partHeight : visibleRows;
        part.plane = planar ? p : -1;
        YUInt64 position = 0;
        Y_CHECK(ycore::SizeAdd(static_cast<YUInt64>(pReader->BasePosition), info.Offset, &position));
        pReader->Position = static_cast<YInt64>(position);
        Y_CHECK(YTiffReaderReadDataPart(pReader, pInfo, format, info.ByteCount, image.get(), part, &buffers));
      }
    }
  }
  const YUInt64 pixelBits = (separated ? 1u : static_cast<YUInt64>(kept)) * pInfo->SampleInfos[0].BitCount;
  YUInt64 rowBytes = 0;
  Y_CHECK(RowLength(pInfo->Width, pixelBits, &rowBytes));
  for (YInt32 p = 0; p < ImagePlaneCount(image.get()); ++p) {
    ImageZeroRowPadding(ImagePlanePtr(image.get(), p), ImageStride(image.get()), static_cast<YSizeType>(rowBytes),
                        pInfo->Height);
  }
  *phImage = image.release();
  return Y_OK;
}

}  // namespace ymedia
