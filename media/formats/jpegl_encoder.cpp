// The lossless JPEG encoder: an image as a marker-syntax stream of the
// lossless process (SOF3, Huffman coding) in the form used for fingerprint
// exchange: a JFIF APP0 segment, a NIST comment describing the image, one
// frame of 8-bit components and one scan per component with its own optimal
// Huffman table.  The encoder chooses everything itself: predictor 4, point
// transform 0, no interleaving.
//
// The DHT table byte is 0x10 + the component index (class 1) as NIST's own
// encoder writes it; the scans name table i in their DC/lossless half.
// Images wider or taller than 65535 pixels cannot be described by the frame
// header and are refused.
#include "media/formats/jpeg_private.h"

#include "media/formats.h"

#include <cstring>

namespace {


constexpr YInt32 kMaxComponents = 4;
constexpr YInt32 kSymbolCount = 17;      // categories 0 to 15 and the reserved symbol
constexpr YInt32 kReservedSymbol = 16;   // keeps any real code from being all 1 bits
constexpr YInt32 kMaxCodeLength = 16;
constexpr YInt32 kPredictor = 4;
constexpr YUInt32 kMaxDimension = 65535;

// The encoder's parameter record, filled from the image.
struct YJpegLosslessParams {
  YUInt32 width;
  YUInt32 height;
  YUInt32 depth;
  YInt32 horzPpi;  // -1: none
  YInt32 vertPpi;
  YBoolean isAspectRatio;
  YBoolean interleave;
  YInt32 componentCount;
  YInt32 componentDepth;
  struct Component {
    YInt32 horzSampling, vertSampling;
    YUInt32 width, height;
    YUInt8 pointTransform, predictor;
    YUInt8* pSamples;       // the plane of the converted copy
    YInt16* pDifferences;   // allocated by the encoder
  } components[kMaxComponents];
};

// One component's Huffman table.
struct YJpegLosslessHuffmanTable {
  YUInt8 tableByte;
  YUInt8 bits[kMaxCodeLength * 2 + 1];  // bits[l]: codes of length l; room for longer during adjustment
  YUInt8 values[kSymbolCount];
  YInt32 codeSizes[kSymbolCount];
  YInt64 frequencies[kSymbolCount];
  YInt32 codeCount;
  YUInt16 codes[kSymbolCount];
  YUInt8 sizes[kSymbolCount];
};

YResult Failed(const YWChar* szMessage) { return Y_REPORT(Y_E_OPERATION_FAILED, szMessage, nullptr); }

// The category of a difference; -1 beyond 16 bits.
YInt32 YJpegLosslessEncCategory(YInt32 difference) {
  const YInt32 category = ymedia::DifferenceCategory(difference);
  return category > 16 ? -1 : category;
}

// The prediction of sample index of a plane of width samples.
YResult YJpegLosslessEncPredict(const YUInt8* pSample, YUInt32 width, YSizeType index, YInt32 precision,
                                YInt32 predictor, YInt32 pointTransform, YInt32* pPrediction) {
  const YInt32 first = YInt32{1} << (precision - pointTransform - 1);
  if (!ymedia::PredictSample(pSample, width, index, first, predictor, pPrediction)) {
    return Failed(u"Invalid prediction type");
  }
  return Y_OK;
}

// The differences of the samples after the first of a row below the first,
// predicted with selection value kPredictor.
template <YInt32 kPredictor>
void InteriorDifferences(const YUInt8* pAbove, const YUInt8* pRow, YUInt32 width, YInt16* pDifferences) {
  for (YUInt32 x = 1; x < width; ++x) {
    const YInt32 ra = pRow[x - 1], rb = pAbove[x], rc = pAbove[x - 1];
    YInt32 prediction = 0;
    ymedia::PredictFromNeighbours(kPredictor, ra, rb, rc, &prediction);
    pDifferences[x] = static_cast<YInt16>(pRow[x] - prediction);
  }
}

// The differences of every component and the frequencies of their categories.
YResult YJpegLosslessComputeDifferences(YJpegLosslessParams* pParams, YJpegLosslessHuffmanTable* arTables) {
  for (YInt32 c = 0; c < pParams->componentCount; ++c) {
    YJpegLosslessParams::Component& component = pParams->components[c];
    YJpegLosslessHuffmanTable& table = arTables[c];
    std::memset(&table, 0, sizeof table);
    table.frequencies[kReservedSymbol] = 1;
    YUInt64 count = 0;
    Y_CHECK(ycore::SizeMultiply(component.width, component.height, &count));
    void* pBlock = nullptr;
    Y_CHECK(YMemoryAllocate(static_cast<YSizeType>(count > 0 ? count : 1) * sizeof(YInt16), &pBlock));
    component.pDifferences = static_cast<YInt16*>(pBlock);
    YUInt8* pSamples = component.pSamples;
    const YUInt32 width = component.width;
    if (component.pointTransform != 0) {
      for (YSizeType i = 0; i < count; ++i) pSamples[i] = static_cast<YUInt8>(pSamples[i] >> component.pointTransform);
    }
    for (YUInt32 y = 0; y < component.height && width > 0; ++y) {
      const YSizeType first = static_cast<YSizeType>(y) * width;
      const YUInt8* pRow = pSamples + first;
      YInt16* pDifferences = component.pDifferences + first;
      // The first sample of a row, and all of the first row, follow the edge rules.
      YInt32 prediction = 0;
      Y_CHECK(YJpegLosslessEncPredict(pSamples, width, first, pParams->componentDepth, component.predictor,
                                      component.pointTransform, &prediction));
      pDifferences[0] = static_cast<YInt16>(pRow[0] - prediction);
      if (y == 0) {
        for (YUInt32 x = 1; x < width; ++x) pDifferences[x] = static_cast<YInt16>(pRow[x] - pRow[x - 1]);
      } else if (width > 1) {
        const YUInt8* pAbove = pRow - width;
        switch (component.predictor) {
          case 1: InteriorDifferences<1>(pAbove, pRow, width, pDifferences); break;
          case 2: InteriorDifferences<2>(pAbove, pRow, width, pDifferences); break;
          case 3: InteriorDifferences<3>(pAbove, pRow, width, pDifferences); break;
          case 4: InteriorDifferences<4>(pAbove, pRow, width, pDifferences); break;
          case 5: InteriorDifferences<5>(pAbove, pRow, width, pDifferences); break;
          case 6: InteriorDifferences<6>(pAbove, pRow, width, pDifferences); break;
          case 7: InteriorDifferences<7>(pAbove, pRow, width, pDifferences); break;
          default: return Failed(u"Invalid prediction type");
        }
      }
    }
    for (YSizeType i = 0; i < count; ++i) {
      const YInt32 category = YJpegLosslessEncCategory(component.pDifferences[i]);
      if (category < 0) return Failed(u"Invalid code length");
      ++table.frequencies[category];
    }
  }
  return Y_OK;
}

// The least and the next least non-zero frequencies; ties go to the larger
// symbol value.  -1 where there is none.
void YJpegLosslessFindLeastTwo(const YInt64* arFrequencies, YInt32* pFirst, YInt32* pSecond) {
  YInt32 first = -1, second = -1;
  for (YInt32 i = 0; i < kSymbolCount; ++i) {
    if (arFrequencies[i] != 0 && (first < 0 || arFrequencies[i] <= arFrequencies[first])) first = i;
  }
  for (YInt32 i = 0; i < kSymbolCount; ++i) {
    if (i != first && arFrequencies[i] != 0 && (second < 0 || arFrequencies[i] <= arFrequencies[second])) second = i;
  }
  *pFirst = first;
  *pSecond = second;
}

// The code size of each symbol by the optimal-table procedure: the two
// least frequent trees joined until one remains.
void YJpegLosslessComputeCodeSizes(YInt64* arFrequencies, YInt32 symbolCount, YInt32* arCodeSizes) {
  YInt32 others[kSymbolCount];
  for (YInt32 i = 0; i < symbolCount; ++i) {
    arCodeSizes[i] = 0;
    others[i] = -1;
  }
  for (;;) {
    YInt32 v1 = -1, v2 = -1;
    YJpegLosslessFindLeastTwo(arFrequencies, &v1, &v2);
    if (v2 < 0) break;
    arFrequencies[v1] += arFrequencies[v2];
    arFrequencies[v2] = 0;
    for (;;) {
      ++arCodeSizes[v1];
      if (others[v1] < 0) break;
      v1 = others[v1];
    }
    others[v1] = v2;
    for (;;) {
      ++arCodeSizes[v2];
      if (others[v2] < 0) break;
      v2 = others[v2];
    }
  }
}

// BITS: the count of real symbols of each code size.
void YJpegLosslessCountCodeSizes(const YInt32* arCodeSizes, YUInt8* arBits) {
  for (YInt32 i = 0; i < kReservedSymbol; ++i) {
    if (arCodeSizes[i] != 0) ++arBits[arCodeSizes[i]];
  }
}

// Folds codes longer than 16 bits into the lengths 16 and below.
YResult YJpegLosslessAdjustBits(YUInt8* arBits) {
  for (YInt32 i = kMaxCodeLength * 2; i > kMaxCodeLength; --i) {
    while (arBits[i] > 0) {
      YInt32 j = i - 2;
      while (j > 0 && arBits[j] == 0) --j;
      if (j <= 0) return Failed(u"Code length is greater than 16");
      arBits[i] = static_cast<YUInt8>(arBits[i] - 2);
      ++arBits[i - 1];
      arBits[j + 1] = static_cast<YUInt8>(arBits[j + 1] + 2);
      --arBits[j];
    }
  }
  return Y_OK;
}

// HUFFVAL: the symbols with a code by code size, then by value.
void YJpegLosslessSortSymbols(const YInt32* arCodeSizes, YJpegLosslessHuffmanTable* pTable) {
  YInt32 k = 0;
  for (YInt32 size = 1; size <= kMaxCodeLength * 2; ++size) {
    for (YInt32 i = 0; i < kReservedSymbol; ++i) {
      if (arCodeSizes[i] == size) pTable->values[k++] = static_cast<YUInt8>(i);
    }
  }
  pTable->codeCount = k;
}

// Each symbol's code and code size from BITS and HUFFVAL.
YResult YJpegLosslessBuildSymbolCodes(YJpegLosslessHuffmanTable* pTable) {
  YUInt8 sizes[kSymbolCount];
  YUInt16 codes[kSymbolCount];
  Y_CHECK(ymedia::YJpegLosslessDecBuildSizeTable(pTable->bits + 1, kMaxCodeLength, pTable->codeCount, sizes));
  Y_CHECK(ymedia::YJpegLosslessDecBuildCodeTable(sizes, pTable->codeCount, codes));
  for (YInt32 k = 0; k < pTable->codeCount; ++k) {
    pTable->codes[pTable->values[k]] = codes[k];
    pTable->sizes[pTable->values[k]] = sizes[k];
  }
  return Y_OK;
}

YResult YJpegLosslessBuildHuffmanTables(YJpegLosslessHuffmanTable* arTables, YInt32 componentCount) {
  for (YInt32 c = 0; c < componentCount; ++c) {
    YJpegLosslessHuffmanTable& table = arTables[c];
    table.tableByte = static_cast<YUInt8>(0x10 + c);
    YJpegLosslessComputeCodeSizes(table.frequencies, kSymbolCount, table.codeSizes);
    YJpegLosslessCountCodeSizes(table.codeSizes, table.bits);
    Y_CHECK(YJpegLosslessAdjustBits(table.bits));
    // HUFFVAL follows the sizes before any folding; the codes follow BITS.
    YJpegLosslessSortSymbols(table.codeSizes, &table);
    Y_CHECK(YJpegLosslessBuildSymbolCodes(&table));
  }
  return Y_OK;
}

void YJpegLosslessFreeTables(YJpegLosslessParams* pParams) {
  for (YInt32 c = 0; c < kMaxComponents; ++c) {
    YMemoryFree(pParams->components[c].pDifferences);
    pParams->components[c].pDifferences = nullptr;
  }
}

// ---- Writing ----------------------------------------------------------------------------

YResult WriteMarker(HYBinaryWriter out, YUInt8 marker) {
  const YUInt8 bytes[2] = {0xFF, marker};
  return YBinaryWriterWrite(out, bytes, 2);
}

YResult YJpegLosslessWriteJfifHeader(HYBinaryWriter out, YUInt8 densityUnit, YUInt16 xDensity, YUInt16 yDensity) {
  Y_CHECK(WriteMarker(out, 0xE0));
  Y_CHECK(YBinaryWriterWriteUInt16(out, 16));
  static constexpr YUInt8 kJfif[] = {'J', 'F', 'I', 'F', 0, 1, 2};
  Y_CHECK(YBinaryWriterWrite(out, kJfif, sizeof kJfif));
  Y_CHECK(YBinaryWriterWrite(out, &densityUnit, 1));
  Y_CHECK(YBinaryWriterWriteUInt16(out, xDensity));
  Y_CHECK(YBinaryWriterWriteUInt16(out, yDensity));
  static constexpr YUInt8 kNoThumbnail[] = {0, 0};
  return YBinaryWriterWrite(out, kNoThumbnail, sizeof kNoThumbnail);
}

YResult YJpegLosslessWriteNistComment(HYBinaryWriter out, const YJpegLosslessParams& params) {
  if (params.componentCount != 1 && params.componentCount != 3) return Y_REPORT_CODE(Y_E_NOT_SUPPORTED);
  const bool rgb = params.componentCount == 3;
  ycore::Ref<HYString> colour;
  if (rgb) {
    Y_CHECK(YStringFormatA(colour.out(), "NUM_COMPONENTS {I}\nHV_FACTORS {I},{I}:{I},{I}:{I},{I}\nINTERLEAVE {I}",
                           params.componentCount, params.components[0].horzSampling, params.components[0].vertSampling,
                           params.components[1].horzSampling, params.components[1].vertSampling,
                           params.components[2].horzSampling, params.components[2].vertSampling,
                           static_cast<YInt32>(params.interleave)));
  } else {
    Y_CHECK(YStringCreateA("COLORSPACE GRAY", -1, colour.out()));
  }
  ycore::Ref<HYString> text;
  Y_CHECK(YStringFormatA(text.out(),
                         "NIST_COM {I}\nPIX_WIDTH {I}\nPIX_HEIGHT {I}\nPIX_DEPTH {I}\nPPI {I}\nLOSSY 0\n{YS}\n"
                         "COMPRESSION JPEGL\nJPEGL_PREDICT {I}",
                         rgb ? 11 : 9, static_cast<YInt32>(params.width), static_cast<YInt32>(params.height),
                         static_cast<YInt32>(params.depth), params.horzPpi, colour.get(),
                         static_cast<YInt32>(params.components[0].predictor)));
  YUInt8 bytes[512];
  YSizeType used = 0;
  Y_CHECK(YEncodingEncodeString(yeAscii, text.get(), bytes, sizeof bytes, &used));
  Y_CHECK(WriteMarker(out, 0xFE));
  Y_CHECK(YBinaryWriterWriteUInt16(out, static_cast<YUInt16>(used + 2)));
  return YBinaryWriterWrite(out, bytes, used);
}

YResult YJpegLosslessWriteFrameHeader(HYBinaryWriter out, const YJpegLosslessParams& params) {
  Y_CHECK(WriteMarker(out, 0xC3));
  Y_CHECK(YBinaryWriterWriteUInt16(out, static_cast<YUInt16>(8 + 3 * params.componentCount)));
  const YUInt8 precision = static_cast<YUInt8>(params.componentDepth);
  Y_CHECK(YBinaryWriterWrite(out, &precision, 1));
  Y_CHECK(YBinaryWriterWriteUInt16(out, static_cast<YUInt16>(params.height)));
  Y_CHECK(YBinaryWriterWriteUInt16(out, static_cast<YUInt16>(params.width)));
  const YUInt8 count = static_cast<YUInt8>(params.componentCount);
  Y_CHECK(YBinaryWriterWrite(out, &count, 1));
  for (YInt32 c = 0; c < params.componentCount; ++c) {
    const YJpegLosslessParams::Component& component = params.components[c];
    const YUInt8 bytes[3] = {static_cast<YUInt8>(c),
                             static_cast<YUInt8>((component.horzSampling << 4) | component.vertSampling), 0};
    Y_CHECK(YBinaryWriterWrite(out, bytes, sizeof bytes));
  }
  return Y_OK;
}

YResult YJpegLosslessWriteHuffmanTable(HYBinaryWriter out, YUInt8 marker, YUInt8 tableByte, const YUInt8* arBits,
                                       const YUInt8* arValues) {
  YInt32 count = 0;
  for (YInt32 l = 0; l < kMaxCodeLength; ++l) count += arBits[l];
  Y_CHECK(WriteMarker(out, marker));
  Y_CHECK(YBinaryWriterWriteUInt16(out, static_cast<YUInt16>(19 + count)));
  Y_CHECK(YBinaryWriterWrite(out, &tableByte, 1));
  Y_CHECK(YBinaryWriterWrite(out, arBits, kMaxCodeLength));
  return YBinaryWriterWrite(out, arValues, static_cast<YSizeType>(count));
}

YResult YJpegLosslessWriteScanHeader(HYBinaryWriter out, const YJpegLosslessParams& params, YInt32 component) {
  Y_CHECK(WriteMarker(out, 0xDA));
  Y_CHECK(YBinaryWriterWriteUInt16(out, 8));
  const YUInt8 bytes[6] = {1,
                           static_cast<YUInt8>(component),
                           static_cast<YUInt8>(component * 16),
                           params.components[component].predictor,
                           0,
                           params.components[component].pointTransform};
  return YBinaryWriterWrite(out, bytes, sizeof bytes);
}

// The entropy-coded bytes of a scan, with a 0 after every FF, gathered and
// written in blocks.
struct ScanOutput {
  HYBinaryWriter out;
  YUInt8 buffer[4096];
  YSizeType used = 0;
  YUInt64 bits = 0;   // pending bits, right-aligned
  YInt32 count = 0;   // pending bit count
  YResult result = Y_OK;

  void Byte(YUInt8 b) {
    buffer[used++] = b;
    if (b == 0xFF) buffer[used++] = 0;
    if (used >= sizeof buffer - 2) Flush();
  }
  void Flush() {
    if (used != 0 && Y_SUCCEEDED(result)) result = YBinaryWriterWrite(out, buffer, used);
    used = 0;
  }
  void Put(YUInt32 value, YInt32 size) {
    bits = (bits << size) | value;
    count += size;
    while (count >= 8) {
      count -= 8;
      Byte(static_cast<YUInt8>(bits >> count));
    }
    bits &= (YUInt64{1} << count) - 1;
  }
  // Fills the partial byte with 1 bits.
  void Finish() {
    if (count > 0) Put((YUInt32{1} << (8 - count)) - 1, 8 - count);
    Flush();
  }
};

// The bits of one difference: the code of its category, then as many
// additional bits (the difference, or difference - 1 when negative).
// The cache entry holds the bit count above the bits; 0 until computed.
YResult YJpegLosslessEncodeDifference(const YJpegLosslessHuffmanTable& table, YInt32 difference, YUInt64* pCacheBits,
                                      YInt32* pSize, YUInt32* pBits) {
  if (*pCacheBits != 0) {
    *pSize = static_cast<YInt32>(*pCacheBits >> 32);
    *pBits = static_cast<YUInt32>(*pCacheBits);
    return Y_OK;
  }
  const YInt32 category = YJpegLosslessEncCategory(difference);
  if (category < 0) return Failed(u"invalid code length");
  const YInt32 codeSize = table.sizes[category];
  if (codeSize == 0) return Failed(u"invalid code length");
  const YUInt32 extra = static_cast<YUInt32>(difference < 0 ? difference - 1 : difference) &
                        ((YUInt32{1} << category) - 1);
  *pSize = codeSize + category;
  *pBits = (static_cast<YUInt32>(table.codes[category]) << category) | extra;
  *pCacheBits = (static_cast<YUInt64>(*pSize) << 32) | *pBits;
  return Y_OK;
}

YResult YJpegLosslessEncodeScans(HYBinaryWriter out, const YJpegLosslessParams& params,
                                 const YJpegLosslessHuffmanTable* arTables) {
  for (YInt32 c = 0; c < params.componentCount; ++c) {
    const YJpegLosslessHuffmanTable& table = arTables[c];
    Y_CHECK(YJpegLosslessWriteHuffmanTable(out, 0xC4, table.tableByte, table.bits + 1, table.values));
    Y_CHECK(YJpegLosslessWriteScanHeader(out, params, c));
    // Differences of 8-bit samples lie within -511 .. 511.
    YUInt64 cache[1023] = {};
    ScanOutput scan{out};
    const YJpegLosslessParams::Component& component = params.components[c];
    const YSizeType count = static_cast<YSizeType>(component.width) * component.height;
    for (YSizeType i = 0; i < count && Y_SUCCEEDED(scan.result); ++i) {
      const YInt32 difference = component.pDifferences[i];
      YUInt64 none = 0;
      YUInt64* pCache = difference >= -511 && difference <= 511 ? &cache[difference + 511] : &none;
      YInt32 size = 0;
      YUInt32 bits = 0;
      Y_CHECK(YJpegLosslessEncodeDifference(table, difference, pCache, &size, &bits));
      scan.Put(bits, size);
    }
    if (Y_SUCCEEDED(scan.result)) scan.Finish();
    Y_CHECK(scan.result);
  }
  return Y_OK;
}

YResult EncodeTo(HYBinaryWriter out, YJpegLosslessParams* pParams) {
  Y_CHECK(WriteMarker(out, 0xD8));
  if (pParams->horzPpi == -1 || pParams->vertPpi == -1) {
    Y_CHECK(YJpegLosslessWriteJfifHeader(out, 0, 0, 0));
  } else {
    Y_CHECK(YJpegLosslessWriteJfifHeader(out, pParams->isAspectRatio ? 0 : 1, static_cast<YUInt16>(pParams->horzPpi),
                                         static_cast<YUInt16>(pParams->vertPpi)));
  }
  Y_CHECK(YJpegLosslessWriteNistComment(out, *pParams));
  Y_CHECK(YJpegLosslessWriteFrameHeader(out, *pParams));
  YJpegLosslessHuffmanTable tables[kMaxComponents];
  Y_CHECK(YJpegLosslessComputeDifferences(pParams, tables));
  Y_CHECK(YJpegLosslessBuildHuffmanTables(tables, pParams->componentCount));
  Y_CHECK(YJpegLosslessEncodeScans(out, *pParams, tables));
  Y_CHECK(WriteMarker(out, 0xD9));
  return YBinaryWriterFlush(out);
}

YResult YJpegLosslessEncode(YJpegLosslessParams* pParams, HYStream hStream) {
  ycore::Ref<HYBinaryWriter> writer;
  Y_CHECK(YBinaryWriterCreate(hStream, yboBigEndian, writer.out()));
  const YResult result = EncodeTo(writer.get(), pParams);
  YJpegLosslessFreeTables(pParams);
  return result;
}

// Pixels per inch of a resolution: -1 when there is none or it does not
// fit the 16-bit density fields.
YInt32 PixelsPerInch(YSingle resolution) {
  if (!(resolution <= 65535.0f)) return -1;
  const double rounded = static_cast<double>(resolution) + 0.5;
  if (!(rounded >= 1.0)) return -1;
  return static_cast<YInt32>(rounded);
}

}  // namespace

extern "C" YResult YJpegLosslessEncodeImage(HYObject hImage, HYStream hStream) noexcept {
  Y_CHECK_ARG_KIND(hImage, YImage);
  Y_CHECK_ARG_KIND(hStream, YStream);
  const YPixelFormat format = ymedia::ImageFormatOf(hImage);
  const YUInt32 width = ymedia::ImageWidth(hImage), height = ymedia::ImageHeight(hImage);
  YPixelFormat copyFormat = 0;
  switch (ymedia::SampleType(format)) {
    case yptRgb: Y_CHECK(YPixelFormatGetSeparatedFormat(ypfRgb8U, &copyFormat)); break;
    case yptGrayscale: copyFormat = ypfGrayscale8U; break;
    default: return Y_REPORT_CODE(Y_E_INVALID_ARGUMENT);
  }
  if (width > kMaxDimension || height > kMaxDimension) {
    return Y_REPORT(Y_E_NOT_SUPPORTED,
                    u"Lossless JPEG format does not support images with dimensions greater than 65535", nullptr);
  }
  ycore::Ref<HYObject> copy;
  Y_CHECK(YImageCreateFromImage(copyFormat, width, hImage, 0, copy.out()));
  YJpegLosslessParams params = {};
  params.width = width;
  params.height = height;
  params.componentCount = ymedia::ImagePlaneCount(copy.get());
  params.componentDepth = 8;
  params.depth = static_cast<YUInt32>(8 * params.componentCount);
  params.horzPpi = PixelsPerInch(ymedia::ImageHorzResolution(hImage));
  params.vertPpi = PixelsPerInch(ymedia::ImageVertResolution(hImage));
  Y_CHECK(YImageGetResolutionIsAspectRatio(hImage, &params.isAspectRatio));
  params.interleave = Y_FALSE;
  for (YInt32 c = 0; c < params.componentCount; ++c) {
    params.components[c] = {1, 1, width, height, 0, kPredictor, ymedia::ImagePlanePtr(copy.get(), c), nullptr};
  }
  return YJpegLosslessEncode(&params, hStream);
}
