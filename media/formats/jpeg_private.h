// What the IHead reader, the lossless block decoder, the marker-syntax lossless
// decoder and encoder and the JPEG reader share.
#pragma once

#include "media/formats/formats_private.h"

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
