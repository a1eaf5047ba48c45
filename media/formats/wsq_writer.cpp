// The WSQ writer: converts the image to 8-bit gray, composes the NIST
// comment, analyses and quantises the pixels at the info's bit rate, builds
// the two Huffman tables and writes the segments in their fixed order.
#include "media/formats/wsq_private.h"

#include <cmath>

namespace {

using ymedia::WsqInfoOfUnchecked;
using ymedia::WsqInfo;

// Turns an image into a WSQ stream made of marker segments. The type record at the end wires
// begin, check and write to the functions here. A write converts the image to 8-bit gray and
// passes it to WriteImage, which normalises, transforms and quantises the pixels before it emits
// anything, because the tables are derived from the quantised coefficients. The writer object
// holds only the binary writer that the segments go to, so begin has to run before write.
struct WsqWriter {
  // Stays the first member: the record names ImageWriter as the base instance, and the handle is
  // cast straight to WsqWriter.
  ymedia::ImageWriter base;
  HYBinaryWriter hBinaryWriter;
};

// The cast tests neither null nor type, so callers check the handle first.
WsqWriter* WsqWriterOfUnchecked(HYObject hWriter) { return reinterpret_cast<WsqWriter*>(hWriter); }

YResult YWsqWriterCheck(HYObject hWriter, HYObject hImage, HYObject hInfo, YUInt32 flags) {
  Y_CHECK_ARG_NULL(hWriter);
  return YWsqCheckImage(hInfo, hImage, flags);
}

// The PPI the comment states: the resolution rounded, 500 when that is not
// above 0 or the resolution is above 65535 (or not a number).
YInt32 PpiOf(YSingle resolution) {
  // The negated test also catches NaN, which fails every comparison, and keeps the integer cast
  // below in range.
  const YDouble value = static_cast<YDouble>(resolution);
  if (!(value <= 65535)) return 500;
  // Adding 0.5 and truncating rounds to nearest: 196.85 becomes 197.35, then 197. A value of 0.4
  // gives 0 and so falls back to 500, as negative values do.
  const YInt32 ppi = static_cast<YInt32>(value + 0.5 > 0 ? value + 0.5 : 0);
  return ppi > 0 ? ppi : 500;
}

YResult AddNumber(HYObject hBlock, const YWChar* szKey, YInt32 value) {
  ycore::Ref<HYString> text;
  Y_CHECK(YInt32ToString(value, nullptr, text.out()));
  return YNistComAddKeyW(hBlock, szKey, text.get());
}

// The comment of the file: the computed items, then the info's items whose
// keys are not among them.
YResult ComposeComment(const WsqInfo* pInfo, YInt32 width, YInt32 height, YInt32 ppi, YDouble bitRate,
                       HYObject* phBlock) {
  // HasNISTCom may be set while the handle is null; that is reported as an argument error.
  Y_CHECK_ARG_NULL_AS(pInfo->NISTCom, hNistCom);
  ycore::Ref<HYObject> block;
  Y_CHECK(YNistComCreate(0, block.out()));
  Y_CHECK(AddNumber(block.get(), u"PIX_WIDTH", width));
  Y_CHECK(AddNumber(block.get(), u"PIX_HEIGHT", height));
  Y_CHECK(YNistComAddW(block.get(), u"PIX_DEPTH", u"8"));
  Y_CHECK(AddNumber(block.get(), u"PPI", ppi));
  Y_CHECK(YNistComAddW(block.get(), u"LOSSY", u"1"));
  Y_CHECK(YNistComAddW(block.get(), u"COLORSPACE", u"GRAY"));
  Y_CHECK(YNistComAddW(block.get(), u"COMPRESSION", u"WSQ"));
  ycore::Ref<HYString> rate;
  Y_CHECK(YDoubleToStringW(bitRate, u"F6", rate.out()));
  Y_CHECK(YNistComAddKeyW(block.get(), u"WSQ_BITRATE", rate.get()));
  YInt32 count = 0;
  Y_CHECK(YNistComGetCount(pInfo->NISTCom, &count));
  for (YInt32 i = 0; i < count; ++i) {
    YNameStringPair pair{};
    Y_CHECK(YNistComGetPair(pInfo->NISTCom, i, &pair));
    HYString hPresent = nullptr;
    // The lookup goes to the block being built, not to a fixed key list, so a computed PPI wins
    // over the info's own, and of a key repeated in the info the first is kept.
    YResult result = YNistComGetValue(block.get(), pair.Key, &hPresent);
    if (Y_SUCCEEDED(result) && hPresent == nullptr) result = YNistComAddPair(block.get(), &pair);
    // The three strings are released before the result is checked, so a failed lookup or add
    // doesn't leak them.
    YStringUnref(hPresent);
    YStringUnref(pair.Key);
    YStringUnref(pair.Value);
    Y_CHECK(result);
  }
  *phBlock = block.release();
  return Y_OK;
}

YResult WriteImage(HYBinaryWriter out, HYObject hGray, const WsqInfo* pInfo, YUInt32 flags) {
  YUInt32 width = 0, height = 0;
  YSingle resolution = 0;
  Y_CHECK(YImageGetWidth(hGray, &width));
  Y_CHECK(YImageGetHeight(hGray, &height));
  Y_CHECK(YImageGetHorzResolution(hGray, &resolution));
  void* pPixels = nullptr;
  Y_CHECK(YImageGetPixelsPtr(hGray, &pPixels));
  const YSizeType stride = ymedia::ImageStride(hGray);
  const YInt32 w = static_cast<YInt32>(width), h = static_cast<YInt32>(height);
  const YInt32 ppi = PpiOf(resolution);
  // The same effective rate goes to the comment and the quantiser, so an unset rate is stated as
  // 0.75 too.
  const YDouble bitRate = pInfo->BitRate > 0 ? pInfo->BitRate : 0.75;
  // By their effect below, kWsqTablesOnly leaves out the comment and all tables, and
  // kWsqNoImageData leaves out the frame header and the coded blocks.
  const bool imageDataOnly = (flags & ymedia::kWsqTablesOnly) != 0;
  const bool tablesOnly = (flags & ymedia::kWsqNoImageData) != 0;

  ycore::Ref<HYObject> comment;
  if (!imageDataOnly && pInfo->HasNISTCom) Y_CHECK(ComposeComment(pInfo, w, h, ppi, bitRate, comment.out()));

  // Analysis and quantisation.  The float image is reused for the coded bytes.
  const YSizeType count = static_cast<YSizeType>(width) * height;
  ycore::Block floats, coefficients;
  Y_CHECK(YMemoryAllocate(count * sizeof(YDouble), floats.out()));
  Y_CHECK(YMemoryAllocateZeroed(count * sizeof(YInt16), coefficients.out()));
  YDouble mShift = 0, rScale = 0;
  Y_CHECK(ymedia::YWsqNormalize(static_cast<const YUInt8*>(pPixels), w, h, stride, floats.as<YDouble>(), &mShift,
                                &rScale));
  YRect waveletTree[ymedia::kWsqWaveletNodes], quantizationTree[ymedia::kWsqSubbands];
  Y_CHECK(ymedia::YWsqBuildWaveletTree(w, h, waveletTree));
  Y_CHECK(ymedia::YWsqBuildQuantizationTree(waveletTree, quantizationTree));
  // Works in place and follows the wavelet tree, so the tree must be built and the pixels
  // normalised first.
  Y_CHECK(ymedia::YWsqForwardTransform(w, h, waveletTree, &ymedia::kWsqAnalysisFilters, floats.as<YDouble>()));
  ymedia::WsqQuantizationResult q{};
  Y_CHECK(ymedia::YWsqQuantize(floats.as<YDouble>(), w, h, bitRate, quantizationTree, waveletTree,
                               coefficients.as<YInt16>(), &q));

  // Nothing reaches the stream before this point, so a failure in analysis or quantisation leaves
  // it untouched.
  Y_CHECK(ymedia::YWsqWriteMarker(out, ymedia::kWsqSoi));
  if (!imageDataOnly) {
    if (comment.get() != nullptr) Y_CHECK(ymedia::YWsqWriteComment(out, comment.get()));
    Y_CHECK(ymedia::YWsqWriteTransformTable(out, &ymedia::kWsqAnalysisFilters));
    Y_CHECK(ymedia::YWsqWriteQuantizationTable(out, q.QBin, q.ZBin));
  }
  // The shift and scale travel with the image because YWsqFloatToPixels needs both to undo the
  // normalisation.
  if (!tablesOnly) Y_CHECK(ymedia::YWsqWriteFrameHeader(out, w, h, mShift, rScale));
  // The floats may be overwritten only now that YWsqQuantize has read them.
  YUInt8* pOutput = reinterpret_cast<YUInt8*>(floats.get());
  const YSizeType capacity = count * sizeof(YDouble);
  const YInt16* pBlock1 = coefficients.as<YInt16>();
  // The three blocks lie back to back: with sizes 100, 50 and 30 they start at coefficients 0, 100
  // and 150.
  const YInt16* pBlock2 = pBlock1 + q.arSizes[0];
  const YInt16* pBlock3 = pBlock2 + q.arSizes[1];
  YSizeType written = 0;
  ymedia::WsqHuffmanTable table{};
  // Built even when the table isn't written, since the encoder needs its codes.
  Y_CHECK(ymedia::YWsqBuildHuffmanTable(pBlock1, q.arSizes, 1, &table));
  if (!imageDataOnly) Y_CHECK(ymedia::YWsqWriteHuffmanTable(out, 0, &table));
  if (!tablesOnly) Y_CHECK(ymedia::YWsqEncodeBlock(out, 0, &table, pBlock1, q.arSizes[0], pOutput, capacity, &written));
  // One table serves blocks 2 and 3, hence the two sizes from arSizes + 1. It overwrites the first
  // table, so block 1 must already be encoded.
  Y_CHECK(ymedia::YWsqBuildHuffmanTable(pBlock2, q.arSizes + 1, 2, &table));
  if (!imageDataOnly) Y_CHECK(ymedia::YWsqWriteHuffmanTable(out, 1, &table));
  if (!tablesOnly) {
    Y_CHECK(ymedia::YWsqEncodeBlock(out, 1, &table, pBlock2, q.arSizes[1], pOutput, capacity, &written));
    Y_CHECK(ymedia::YWsqEncodeBlock(out, 1, &table, pBlock3, q.arSizes[2], pOutput, capacity, &written));
  }
  Y_CHECK(ymedia::YWsqWriteMarker(out, ymedia::kWsqEoi));
  return YBinaryWriterFlush(out);
}

YResult YWsqWriterWrite(HYObject hWriter, HYObject hImage, HYObject hInfo, YUInt32 flags) {
  Y_CHECK_ARG_NULL(hWriter);
  Y_CHECK_ARG_NULL(hInfo);
  // Together the two flags would leave only the start and end markers.
  if ((flags & ymedia::kWsqTablesOnly) != 0 && (flags & ymedia::kWsqNoImageData) != 0) {
    return Y_REPORT_INVALID_ARG(flags);
  }
  Y_CHECK_ARG_NULL(hImage);
  ycore::Ref<HYObject> gray;
  // YWsqNormalize reads one byte per pixel, so the source is brought to that format first.
  Y_CHECK(YImageCreateFromImage(ypfGrayscale8U, 0, hImage, 0, gray.out()));
  return WriteImage(WsqWriterOfUnchecked(hWriter)->hBinaryWriter, gray.get(), WsqInfoOfUnchecked(hInfo), flags);
}

// Begins a big-endian binary writer over the writer's stream.
YResult YWsqWriterBegin(HYObject hWriter, YUInt32 flags) { return ymedia::BeginBinaryWriter<WsqWriter, yboBigEndian>(hWriter, flags); }

constexpr ymedia::ImageWriterTypeRecord kWriterRecord = {
    .object = ycore::ObjectPart<ymedia::ImageWriterTypeRecord>(YMediaModuleOf, {
        .name = u"WSQ_Writer",
        .baseTypeOf = YImageWriterTypeOf,
        .baseInstanceSize = sizeof(ymedia::ImageWriter),
        .instanceSize = sizeof(WsqWriter),
        .kind = Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT,
        .isSealed = Y_TRUE,
        .dispose = ymedia::DisposeBinaryWriter<WsqWriter>,
    }),
    .IsMultiImage = nullptr,     // IsMultiImage, inherited: one image per file
    .Begin = YWsqWriterBegin,
    .Check = YWsqWriterCheck,
    .Write = YWsqWriterWrite,
};

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YWsqWriter, kWriterRecord);
