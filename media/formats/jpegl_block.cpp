// The lossless block of NIST IHead files (compression 6): one Huffman table,
// a predictor selection value and the Huffman-coded prediction differences of
// one component of 8-bit samples, with no markers, no byte stuffing and no
// padding rule.  Also the Huffman table building the marker-syntax lossless
// decoder shares.
//
// The block carries no protection against damage; the decoder reads it
// through the kit's cursor and refuses what it cannot decode safely:
//   - a table length below 10, BITS that do not add up to the symbols or hold
//     more than 10 codes, a symbol above 9 and a code longer than 10 bits
//     fail -29 (Y_E_FILE_FORMAT) with its default message;
//   - data that end before the last sample fail -15 (Y_E_END_OF_STREAM).
#include "media/formats/jpeg_private.h"

#include "media/formats.h"

#include <cstring>

namespace {

using ymedia::LosslessHuffmanTable;

constexpr YInt32 kBlockMaxCodeLength = 10;
constexpr YInt32 kBlockMaxCategory = 9;

}  // namespace

namespace ymedia {

// HUFFSIZE: the code length of each symbol in HUFFVAL order.
YResult YJpegLosslessDecBuildSizeTable(const YUInt8* arBits, YInt32 maxLength, YInt32 count, YUInt8* arSizes) {
  YInt32 k = 0;
  for (YInt32 length = 1; length <= maxLength; ++length) {
    for (YInt32 i = 0; i < arBits[length - 1]; ++i) {
      if (k >= count) return ycore::FileFormat();
      arSizes[k++] = static_cast<YUInt8>(length);
    }
  }
  return k == count ? Y_OK : ycore::FileFormat();
}

// HUFFCODE from HUFFSIZE: consecutive codes within a length, shifted left
// once per added bit.  A length whose codes overflow it is not a prefix code.
YResult YJpegLosslessDecBuildCodeTable(const YUInt8* arSizes, YInt32 count, YUInt16* arCodes) {
  YUInt32 code = 0;
  YInt32 size = count > 0 ? arSizes[0] : 0;
  for (YInt32 k = 0; k < count;) {
    while (k < count && arSizes[k] == size) {
      arCodes[k++] = static_cast<YUInt16>(code);
      ++code;
    }
    if (code > (YUInt32{1} << size)) return ycore::FileFormat();
    if (k == count) break;
    while (arSizes[k] != size) {
      code <<= 1;
      ++size;
    }
  }
  return Y_OK;
}

}  // namespace ymedia

namespace {

// MAXCODE, MINCODE and VALPTR per code length.
void YJpegLosslessDecBuildTables(const YUInt8* arBits, const YUInt16* arCodes, LosslessHuffmanTable* pTable) {
  YInt32 k = 0;
  for (YInt32 length = 1; length <= 16; ++length) {
    const YInt32 n = length <= pTable->maxLength ? arBits[length - 1] : 0;
    if (n == 0) {
      pTable->maxCode[length] = -1;
      continue;
    }
    pTable->valPtr[length] = k;
    pTable->minCode[length] = arCodes[k];
    k += n;
    pTable->maxCode[length] = arCodes[k - 1];
  }
  pTable->maxCode[17] = 0x7FFFFFFF;  // ends the search of a code longer than any
  // The codes of 8 bits or fewer, by the byte that starts with them.
  std::memset(pTable->lookup, 0, sizeof pTable->lookup);
  for (YInt32 length = 1; length <= 8 && length <= pTable->maxLength; ++length) {
    for (YInt32 code = pTable->minCode[length]; pTable->maxCode[length] >= 0 && code <= pTable->maxCode[length]; ++code) {
      const YUInt16 entry = static_cast<YUInt16>(
          (length << 8) | pTable->values[pTable->valPtr[length] + code - pTable->minCode[length]]);
      const YInt32 first = code << (8 - length), span = 1 << (8 - length);
      for (YInt32 i = 0; i < span; ++i) pTable->lookup[first + i] = entry;
    }
  }
}

}  // namespace

namespace ymedia {

YResult BuildLosslessHuffmanTable(const YUInt8* arBits, YInt32 maxLength, const YUInt8* arValues, YInt32 count,
                                  YInt32 maxSymbol, LosslessHuffmanTable* pTable) noexcept {
  if (maxLength < 1 || maxLength > 16 || count < 0 || count > 256) return ycore::FileFormat();
  YUInt8 sizes[256];
  YUInt16 codes[256];
  Y_CHECK(ymedia::YJpegLosslessDecBuildSizeTable(arBits, maxLength, count, sizes));
  Y_CHECK(ymedia::YJpegLosslessDecBuildCodeTable(sizes, count, codes));
  for (YInt32 i = 0; i < count; ++i) {
    if (arValues[i] > maxSymbol) return ycore::FileFormat();
    pTable->values[i] = arValues[i];
  }
  pTable->count = count;
  pTable->maxLength = maxLength;
  YJpegLosslessDecBuildTables(arBits, codes, pTable);
  return Y_OK;
}

}  // namespace ymedia

namespace {

// The entropy-coded bits of a block, most significant first, over the
// cursor's memory.  Past the end the reader delivers 0 bits and counts them,
// so that a row that used any fails.
struct BlockBits {
  const YUInt8* data;
  YSizeType size;
  YSizeType next = 0;    // next byte to load
  YUInt64 buffer = 0;    // bits, left-aligned
  YInt32 count = 0;      // bits in the buffer
  YUInt64 overrun = 0;   // bits delivered past the end

  void Fill() {
    while (count <= 56) {
      YUInt64 byte = 0;
      if (next < size) {
        byte = data[next++];
      } else {
        overrun += 8;
      }
      buffer |= byte << (56 - count);
      count += 8;
    }
  }
  // The next n bits (n <= 16).
  YUInt32 Peek(YInt32 n) {
    if (count < n) Fill();
    return n == 0 ? 0 : static_cast<YUInt32>(buffer >> (64 - n));
  }
  void Drop(YInt32 n) {
    buffer <<= n;
    count -= n;
  }
  // True when the bits taken so far came from the block.
  bool InsideData() const { return overrun <= static_cast<YUInt64>(count); }
};

// n additional bits.
YUInt32 YJpegLosslessDecReadBits(BlockBits* pBits, YInt32 n) {
  const YUInt32 value = pBits->Peek(n);
  pBits->Drop(n);
  return value;
}

// One Huffman symbol: codes of growing length until one is within MAXCODE.
YResult YJpegLosslessDecDecodeSymbol(BlockBits* pBits, const LosslessHuffmanTable& table, YInt32* pSymbol) {
  const YUInt32 window = pBits->Peek(16);
  const YUInt16 entry = table.lookup[window >> 8];
  if (entry != 0) {
    pBits->Drop(entry >> 8);
    *pSymbol = entry & 0xFF;
    return Y_OK;
  }
  for (YInt32 length = 9; length <= table.maxLength; ++length) {
    const YInt32 code = static_cast<YInt32>(window >> (16 - length));
    if (code <= table.maxCode[length]) {
      pBits->Drop(length);
      *pSymbol = table.values[table.valPtr[length] + code - table.minCode[length]];
      return Y_OK;
    }
  }
  return ycore::FileFormat();
}

// The prediction of sample index from the samples already decoded; the
// neighbours of predictors 5 and 6 are halved one by one.
YResult YJpegLosslessPredict(const YUInt8* pSample, YUInt32 width, YUInt64 index, YUInt32 depth, YInt32 predictor,
                             YInt32* pPrediction) {
  // 2^(depth - 1) for the first sample; only its low 8 bits reach a sample.
  const YInt32 first = depth <= 1 ? 1 : depth > 9 ? 0 : YInt32{1} << (depth - 1);
  if (!ymedia::PredictSample(pSample, width, index, first, predictor, pPrediction)) {
    return Y_REPORT_CODE(Y_E_INVALID_ARGUMENT);
  }
  return Y_OK;
}

// L, BITS, HUFFVAL and the predictor selection value, through the cursor.
YResult YJpegLosslessDecReadHeader(ycore::ByteCursor* pCursor, LosslessHuffmanTable* pTable, YInt32* pPredictor) {
  YUInt8 length = 0;
  Y_CHECK(pCursor->ReadUInt8(&length));
  if (length < kBlockMaxCodeLength) return ycore::FileFormat();
  YUInt8 bits[kBlockMaxCodeLength];
  Y_CHECK(pCursor->ReadBlock(bits, sizeof bits));
  YInt32 total = 0;
  for (YUInt8 n : bits) total += n;
  if (total != length - kBlockMaxCodeLength || total > kBlockMaxCodeLength) return ycore::FileFormat();
  YUInt8 values[kBlockMaxCodeLength] = {};
  Y_CHECK(pCursor->ReadBlock(values, static_cast<YSizeType>(total)));
  Y_CHECK(ymedia::BuildLosslessHuffmanTable(bits, kBlockMaxCodeLength, values, total, kBlockMaxCategory, pTable));
  YUInt8 predictor = 0;
  Y_CHECK(pCursor->ReadUInt8(&predictor));
  *pPredictor = predictor;
  return Y_OK;
}

// One sample: its category, its additional bits, the sum with the prediction.
inline YResult DecodeSample(BlockBits* pBits, const LosslessHuffmanTable& table, YInt32 prediction, YUInt8* pSample) {
  YInt32 category = 0;
  Y_CHECK(YJpegLosslessDecDecodeSymbol(pBits, table, &category));
  *pSample = static_cast<YUInt8>(prediction + ymedia::ExtendDifference(YJpegLosslessDecReadBits(pBits, category), category));
  return Y_OK;
}

// The samples after the first of a row below the first, predicted with
// selection value kPredictor (the block's rules: neighbours halved one by one).
template <YInt32 kPredictor>
YResult DecodeInterior(BlockBits* pBits, const LosslessHuffmanTable& table, const YUInt8* pAbove, YUInt8* pRow,
                       YUInt32 width) {
  for (YUInt32 x = 1; x < width; ++x) {
    const YInt32 ra = pRow[x - 1], rb = pAbove[x], rc = pAbove[x - 1];
    YInt32 prediction = 0;
    ymedia::PredictFromNeighbours(kPredictor, ra, rb, rc, &prediction);
    Y_CHECK(DecodeSample(pBits, table, prediction, pRow + x));
  }
  return Y_OK;
}

}  // namespace

extern "C" YResult YJpegLosslessDecode(HYObject hBuffer, YUInt32 width, YUInt32 height, YUInt32 depth,
                                       YUInt8* pPixels) noexcept {
  Y_CHECK_ARG_KIND(hBuffer, YBuffer);
  void* pBlock = nullptr;
  YSizeType blockSize = 0;
  Y_CHECK(YBufferGetPtr(hBuffer, &pBlock));
  Y_CHECK(YBufferGetSize(hBuffer, &blockSize));
  ycore::ByteCursor cursor(pBlock, blockSize);
  LosslessHuffmanTable table;
  YInt32 predictor = 0;
  Y_CHECK(YJpegLosslessDecReadHeader(&cursor, &table, &predictor));
  if (width == 0 || height == 0) return Y_OK;
  Y_CHECK_ARG_NULL(pPixels);
  const YUInt8* pData = nullptr;
  const YSizeType dataSize = cursor.Remaining();
  Y_CHECK(cursor.View(dataSize, &pData));
  BlockBits bits{pData, dataSize};
  for (YUInt32 y = 0; y < height; ++y) {
    YUInt8* pRow = pPixels + static_cast<YSizeType>(y) * width;
    const YUInt64 first = static_cast<YUInt64>(y) * width;
    // The first sample of a row, and all of the first row, follow the edge rules.
    YInt32 prediction = 0;
    Y_CHECK(YJpegLosslessPredict(pPixels, width, first, depth, predictor, &prediction));
    Y_CHECK(DecodeSample(&bits, table, prediction, pRow));
    if (y == 0) {
      for (YUInt32 x = 1; x < width; ++x) Y_CHECK(DecodeSample(&bits, table, pRow[x - 1], pRow + x));
    } else if (width > 1) {
      const YUInt8* pAbove = pRow - width;
      switch (predictor) {
        case 1: Y_CHECK(DecodeInterior<1>(&bits, table, pAbove, pRow, width)); break;
        case 2: Y_CHECK(DecodeInterior<2>(&bits, table, pAbove, pRow, width)); break;
        case 3: Y_CHECK(DecodeInterior<3>(&bits, table, pAbove, pRow, width)); break;
        case 4: Y_CHECK(DecodeInterior<4>(&bits, table, pAbove, pRow, width)); break;
        case 5: Y_CHECK(DecodeInterior<5>(&bits, table, pAbove, pRow, width)); break;
        case 6: Y_CHECK(DecodeInterior<6>(&bits, table, pAbove, pRow, width)); break;
        case 7: Y_CHECK(DecodeInterior<7>(&bits, table, pAbove, pRow, width)); break;
        default:
          // The selection value is refused at the first sample that needs it.
          YInt32 category = 0;
          Y_CHECK(YJpegLosslessDecDecodeSymbol(&bits, table, &category));
          return YJpegLosslessPredict(pPixels, width, first + 1, depth, predictor, &prediction);
      }
    }
    if (!bits.InsideData()) return Y_REPORT_CODE(Y_E_END_OF_STREAM);
  }
  return Y_OK;
}
