// The WSQ tables an info holds and the codec's stages, shared by the info,
// the segment readers and writers, the entropy coder, the transforms, the
// quantiser, the reader and the writer.  Readers take every byte through a
// ycore::ByteCursor over the file's bytes; every routine records its failure
// as the thread's last error.
#pragma once

#include "media/formats/formats_private.h"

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

inline WsqInfo* WsqInfoOfUnchecked(HYObject hInfo) noexcept { return reinterpret_cast<WsqInfo*>(hInfo); }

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
// The quantized coefficients as the block decoding fills them.  The array
// holds the first `held` places, zeroed: as many as the coded bytes can
// describe at the longest zero run (kWsqMaxCoefficientsPerByte a byte), or
// the image's count when that is fewer.  Only restart markers that skip
// intervals take a value past them; such values are kept apart, a place and
// a value each (at most one per coded bit), until the decoding ends.  Once
// it has ended the array holds every place of the image.
struct WsqCoefficients {
  ycore::Block values;  // `held` YInt16 values
  YSizeType held = 0;
  ycore::Block far;  // WsqFarCoefficient[farCapacity], farCount used
  YSizeType farCount = 0;
  YSizeType farCapacity = 0;
};

struct WsqFarCoefficient {
  YUInt64 place;
  YInt16 value;
};

// The most coefficients one byte of coded data can describe: the longest
// zero run, 65,535 coefficients, takes symbol 106's code (1 bit at least)
// and its 16-bit length, so 17 bits at least: 8 x 65,535 / 17 = 30,840
// exactly.  Other symbols give less (runs of up to 100 from 1 bit: 800 a
// byte; runs of up to 255 from 9 bits; one coefficient from 1 bit).
constexpr YUInt64 kWsqMaxCoefficientsPerByte = 8 * 65535 / 17;

// The most places one byte of coded data can move on: a restart marker (2
// bytes) moves at most 8 intervals of at most 65,535 coefficients on; the
// longest zero run gives fewer (above).
constexpr YUInt64 kWsqMaxPlacesPerByte = 8 * 65535 / 2;

// Refuses (-29 "WSQ data is too short for the image dimensions") an image
// whose coded subbands (bin width not 0) hold more coefficients from place
// `from` on than codedBytes could move past at kWsqMaxPlacesPerByte: its
// memory is more than the data can need.  Uncoded subbands hold no
// coefficient, so a uniform image of any size passes.  Nothing is checked
// while no quantization table has been read (the tables may come between
// blocks: the check is made again wherever they are read).
YResult YWsqCheckCodedBytes(const WsqInfo* pInfo, YUInt64 from, YSizeType codedBytes) noexcept;

// Allocates the array of pCoefficients for an image of coefficientCount
// places whose coded data has codedBytes bytes (see WsqCoefficients).
YResult YWsqAllocateCoefficients(YSizeType coefficientCount, YSizeType codedBytes,
                                 WsqCoefficients* pCoefficients) noexcept;
// Decodes the blocks into pCoefficients, whose array YWsqAllocateCoefficients
// made for coefficientCount places; after a success the array holds them all.
YResult YWsqDecodeBlocks(ycore::ByteCursor* pReader, WsqInfo* pInfo, YSizeType coefficientCount,
                         WsqCoefficients* pCoefficients) noexcept;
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
