// WSQ segments: markers, lengths, scaled values and the table, comment and
// frame-header segments, read from a byte cursor over the file and written
// through a big-endian binary writer.
#include "media/formats/wsq_private.h"

#include <cmath>
#include <cstring>

namespace ymedia {

namespace {

using ycore::ByteCursor;

// Converts between the marker segments of a file and the fields of a WsqInfo. On reading,
// YWsqReadTables handles one table or comment segment after another, starting from a marker the
// caller has already read, and hands back the first marker of another kind. The transform,
// quantization and Huffman tables are built in locals and stored once complete, and DefinedFields
// records which have arrived. On writing, each segment routine works out its length before the
// body, since the length goes first. Lengths passed between routines leave out the two bytes of
// the length field itself.
constexpr YDouble kEpsilon = 2.220446049250313e-16;  // 2^-52

// Two ranges are accepted, 0xFFA0-0xFFA8 and 0xFFB0-0xFFB7; the codes between them are refused.
bool IsValidMarker(YUInt16 marker) {
  return (marker >= kWsqSoi && marker <= kWsqCom) || (marker >= kWsqRst0 && marker <= kWsqRst7);
}

using ycore::FileFormat;

// The remaining length of a segment as a cursor of its own.
YResult ReadSegment(ByteCursor* pReader, ByteCursor* pSegment) {
  // Reads through the slice cannot run into the next segment. YWsqReadTables takes the next marker
  // straight from pReader, so the slice must also move pReader past the whole segment, even when
  // its content is ignored.
  YUInt16 length = 0;
  Y_CHECK(YWsqReadSegmentLength(pReader, &length));
  return pReader->Slice(length, pSegment);
}

// A filter coefficient: sign, exponent, 32-bit mantissa.
YResult ReadFilterCoefficient(ByteCursor* pReader, YDouble* pValue) {
  // The value is mantissa / 10^exponent, negated for any sign byte other than 0: sign 1, exponent
  // 3, mantissa 1250 gives -1.25.
  YUInt8 sign = 0, exponent = 0;
  YUInt32 mantissa = 0;
  Y_CHECK(pReader->ReadUInt8(&sign));
  Y_CHECK(pReader->ReadUInt8(&exponent));
  Y_CHECK(pReader->ReadUInt32BE(&mantissa));
  YDouble value = mantissa;
  // At most 255 divisions, which leave even a mantissa of 1 at about 1e-255, still within the
  // range of a double.
  for (YInt32 i = 0; i < exponent; ++i) value /= 10.0;
  *pValue = sign != 0 ? -value : value;
  return Y_OK;
}

// One transmitted analysis half into the whole synthesis filter of length L
// (factor -1 for the first half, +1 for the second).
YResult YWsqReadFilterHalf(ByteCursor* pReader, YInt32 length, YDouble* arTaps, YDouble factor) {
  // The number of coefficients in the file: 5 for a length of 9, 4 for 8 or 7.
  const YInt32 n = (length + 1) / 2;
  // Each coefficient takes 6 bytes. The cursor's own error is cleared so that the caller sees the
  // WSQ message instead.
  if (Y_FAILED(pReader->CheckAvailable(static_cast<YUInt64>(n), 6))) {
    ycore::ErrorClearLast();
    return FileFormat(u"WSQ transform table coefficients length is less than expected");
  }
  const YInt32 a = n - 1;
  for (YInt32 i = 0; i <= a; ++i) {
    YDouble c = 0;
    Y_CHECK(ReadFilterCoefficient(pReader, &c));
    const YDouble alternating = (i % 2 == 0) ? 1.0 : -1.0;
    // Odd length: the first coefficient is the centre tap and the rest are mirrored around it. For
    // length 9, a is 4 and i fills taps 4 + i and 4 - i with the same sign; factor plays no part.
    if (length % 2 != 0) {
      arTaps[a + i] = alternating * c;
      arTaps[a - i] = alternating * c;
    } else {
      // Even length: there is no centre tap, so the halves start at a + 1 and a. For length 8 and
      // i = 0, factor -1 gives tap 4 = c and tap 3 = -c, an antisymmetric filter; factor 1 gives
      // -c in both, a symmetric one.
      arTaps[a + 1 + i] = factor * -alternating * c;
      arTaps[a - i] = factor * arTaps[a + 1 + i];
    }
  }
  return Y_OK;
}

YResult YWsqReadTransformTable(ByteCursor* pReader, WsqInfo* pInfo) {
  ByteCursor segment;
  Y_CHECK(ReadSegment(pReader, &segment));
  YUInt8 firstLength = 0, secondLength = 0;
  if (segment.Remaining() < 2) return FileFormat(u"WSQ transform table length is less than expected");
  Y_CHECK(segment.ReadUInt8(&firstLength));
  Y_CHECK(segment.ReadUInt8(&secondLength));
  if (firstLength == 0 || secondLength == 0) return FileFormat(u"WSQ transform table length is less than expected");
  WsqTransformTable table{};
  // The roles cross over here: YWsqWriteTransformTable sends the low-pass length and taps first,
  // and the analysis low-pass filter with alternating signs becomes the synthesis high-pass
  // filter. The two reads below must keep the file's order.
  table.HighPassLength = firstLength;
  table.LowPassLength = secondLength;
  Y_CHECK(YWsqReadFilterHalf(&segment, firstLength, table.HighPass, -1.0));
  Y_CHECK(YWsqReadFilterHalf(&segment, secondLength, table.LowPass, 1.0));
  // The two lengths must account for the whole segment; bytes left over make the file invalid.
  if (!segment.AtEnd()) return FileFormat(u"WSQ transform table length is greater than expected");
  for (YInt32 i = 0; i < table.HighPassLength; ++i) table.NegatedHighPass[i] = -table.HighPass[i];
  // Stored only now, so a failure above leaves the info's earlier filters and flags as they were.
  pInfo->Transform = table;
  pInfo->DefinedFields |= kWsqDefinedDttLow | kWsqDefinedDttHigh;
  return Y_OK;
}

YResult YWsqReadQuantizationTable(ByteCursor* pReader, WsqInfo* pInfo) {
  // 387 bytes: 3 for the bin centre and 64 pairs of 3-byte values.
  Y_CHECK(YWsqExpectSegmentLength(pReader, 387));
  WsqQuantizationTable table{};
  Y_CHECK(YWsqReadScaledValue(pReader, &table.BinCenter));
  // The file carries a pair for every subband, coded or not; a QBin of 0 marks one without
  // coefficients.
  for (YInt32 i = 0; i < kWsqSubbands; ++i) {
    Y_CHECK(YWsqReadScaledValue(pReader, &table.QBin[i]));
    Y_CHECK(YWsqReadScaledValue(pReader, &table.ZBin[i]));
  }
  pInfo->Quantization = table;
  pInfo->DefinedFields |= kWsqDefinedDqt;
  return Y_OK;
}

YResult YWsqReadHuffmanTables(ByteCursor* pReader, WsqInfo* pInfo) {
  ByteCursor segment;
  Y_CHECK(ReadSegment(pReader, &segment));
  // One segment may hold several tables back to back, each an id, 16 counts and the values they
  // announce.
  while (!segment.AtEnd()) {
    if (segment.Remaining() < 17) return FileFormat(u"WSQ Huffman table length is less than expected");
    YUInt8 id = 0;
    Y_CHECK(segment.ReadUInt8(&id));
    // The id is both the array index and the bit number in DefinedFields, so ids 0-7 stay below
    // the first named flag, 0x200.
    if (id >= kWsqHuffmanTables) return FileFormat(u"Invalid WSQ Huffman table id");
    WsqHuffmanTable table{};
    Y_CHECK(segment.ReadBlock(table.Bits, sizeof table.Bits));
    YSizeType valueCount = 0;
    for (YUInt8 bits : table.Bits) valueCount += bits;
    // Sixteen counts of up to 255 can add up to 4080, far more than Values holds, so the sum is
    // checked before the block is read into it.
    if (valueCount > 256) return FileFormat(u"WSQ Huffman table holds more than 256 values");
    if (valueCount > segment.Remaining()) {
      return FileFormat(u"WSQ Huffman table values length is less than expected");
    }
    Y_CHECK(segment.ReadBlock(table.Values, valueCount));
    // A later table with the same id replaces the earlier one. Codes stays zero here, as only Bits
    // and Values come from the file.
    pInfo->HuffmanTables[id] = table;
    pInfo->DefinedFields |= YUInt32{1} << id;
  }
  return Y_OK;
}

YResult YWsqReadRestartInterval(ByteCursor* pReader, WsqInfo* pInfo) {
  // The reader sets RestartInterval to 0 before the tables, so a file without this segment does
  // not keep the interval of an earlier read.
  Y_CHECK(YWsqExpectSegmentLength(pReader, 2));
  return pReader->ReadUInt16BE(&pInfo->RestartInterval);
}

// The first NIST comment of a file replaces the info's block; a plain-text
// comment leaves the block as it is, and a comment after a NIST comment is
// skipped.
YResult YWsqReadComment(ByteCursor* pReader, WsqInfo* pInfo) {
  ByteCursor segment;
  Y_CHECK(ReadSegment(pReader, &segment));
  // Tested after ReadSegment, so a skipped comment is still consumed and the next marker is found.
  if ((pInfo->DefinedFields & kWsqDefinedNistCom) != 0) return Y_OK;
  static constexpr char kSignature[] = "NIST_COM";
  const YUInt8* pText = nullptr;
  const YSizeType size = segment.Remaining();
  Y_CHECK(segment.View(size, &pText));
  // The size test comes first, so the comparison cannot run past a short comment. It covers 8
  // characters and leaves out the terminator of kSignature.
  if (size < 8 || std::memcmp(pText, kSignature, 8) != 0) return Y_OK;
  HYObject hBlock = nullptr;
  // The new block is made before the old one is released: if this fails, the info keeps the block
  // it had. On success the info takes over the new reference.
  Y_CHECK(YNistComCreateFromMemory(pText, size, 0, nullptr, &hBlock));
  if (pInfo->NISTCom != nullptr) YObjectUnrefKeepError(pInfo->NISTCom);
  pInfo->NISTCom = hBlock;
  pInfo->DefinedFields |= kWsqDefinedNistCom;
  return Y_OK;
}

}  // namespace

// Accepts repeated 0xFF fill bytes before the code: FF FF FF A4 gives 0xFFA4. The output is set
// only for a valid marker, and the loop ends at the latest when the cursor runs out of bytes.
YResult YWsqReadMarker(ByteCursor* pReader, YUInt16* pMarker) noexcept {
  Y_CHECK_ARG_NULL(pReader);
  Y_CHECK_ARG_NULL(pMarker);
  YUInt8 byte = 0;
  Y_CHECK(pReader->ReadUInt8(&byte));
  if (byte != 0xFF) return FileFormat(u"Invalid WSQ marker start");
  do {
    Y_CHECK(pReader->ReadUInt8(&byte));
  } while (byte == 0xFF);
  const YUInt16 marker = static_cast<YUInt16>(0xFF00 | byte);
  if (!IsValidMarker(marker)) return FileFormat(u"Invalid WSQ marker");
  *pMarker = marker;
  return Y_OK;
}

YResult YWsqReadSegmentLength(ByteCursor* pReader, YUInt16* pLength) noexcept {
  Y_CHECK_ARG_NULL(pReader);
  Y_CHECK_ARG_NULL(pLength);
  YUInt16 length = 0;
  Y_CHECK(pReader->ReadUInt16BE(&length));
  // The length field counts its own two bytes. Without this test a length of 0 or 1 would wrap in
  // the subtraction below, 1 becoming 65535.
  if (length < 2) return FileFormat(u"WSQ segment length is invalid");
  *pLength = static_cast<YUInt16>(length - 2);
  return Y_OK;
}

// For segments of fixed size, whose fields the callers then read directly from pReader without a
// slice.
YResult YWsqExpectSegmentLength(ByteCursor* pReader, YUInt16 expected) noexcept {
  YUInt16 length = 0;
  Y_CHECK(YWsqReadSegmentLength(pReader, &length));
  if (length != expected) return FileFormat(u"WSQ segment length is not equal to expected value");
  return Y_OK;
}

YResult YWsqSkipSegment(ByteCursor* pReader) noexcept {
  YUInt16 length = 0;
  Y_CHECK(YWsqReadSegmentLength(pReader, &length));
  return pReader->Skip(length);
}

// The value is mantissa / 10^exponent and has no sign: exponent 2, mantissa 44 gives 0.44.
YResult YWsqReadScaledValue(ByteCursor* pReader, YDouble* pValue) noexcept {
  Y_CHECK_ARG_NULL(pReader);
  Y_CHECK_ARG_NULL(pValue);
  YUInt8 exponent = 0;
  YUInt16 mantissa = 0;
  Y_CHECK(pReader->ReadUInt8(&exponent));
  Y_CHECK(pReader->ReadUInt16BE(&mantissa));
  YDouble value = mantissa;
  for (YInt32 i = 0; i < exponent; ++i) value /= 10.0;
  *pValue = value;
  return Y_OK;
}

// pMarker goes both ways: on entry it holds a marker already read, on success the first one that
// is not a table or comment, with nothing after it consumed. If it is no table marker on entry,
// the call returns at once.
YResult YWsqReadTables(ByteCursor* pReader, WsqInfo* pInfo, YUInt16* pMarker) noexcept {
  Y_CHECK_ARG_NULL(pReader);
  Y_CHECK_ARG_NULL(pInfo);
  Y_CHECK_ARG_NULL(pMarker);
  for (;;) {
    switch (*pMarker) {
      case kWsqDtt: Y_CHECK(YWsqReadTransformTable(pReader, pInfo)); break;
      case kWsqDqt: Y_CHECK(YWsqReadQuantizationTable(pReader, pInfo)); break;
      case kWsqDht: Y_CHECK(YWsqReadHuffmanTables(pReader, pInfo)); break;
      case kWsqDri: Y_CHECK(YWsqReadRestartInterval(pReader, pInfo)); break;
      case kWsqCom: Y_CHECK(YWsqReadComment(pReader, pInfo)); break;
      default: return Y_OK;
    }
    // Each case must have consumed exactly its own segment, as the next two bytes are taken as a
    // marker.
    Y_CHECK(YWsqReadMarker(pReader, pMarker));
  }
}

YResult YWsqReadFrameHeader(ByteCursor* pReader, WsqInfo* pInfo) noexcept {
  Y_CHECK_ARG_NULL(pReader);
  Y_CHECK_ARG_NULL(pInfo);
  // The 15 bytes are two calibration bytes, two 16-bit dimensions, two 3-byte scaled values, the
  // algorithm byte and a 16-bit number. They go straight into the info, so a read that fails part
  // way leaves the earlier fields changed.
  Y_CHECK(YWsqExpectSegmentLength(pReader, 15));
  Y_CHECK(pReader->ReadUInt8(&pInfo->BlackCalibrationValue));
  Y_CHECK(pReader->ReadUInt8(&pInfo->WhiteCalibrationValue));
  // Height comes before width in the file, as in YWsqWriteFrameHeader.
  Y_CHECK(pReader->ReadUInt16BE(&pInfo->Height));
  Y_CHECK(pReader->ReadUInt16BE(&pInfo->Width));
  Y_CHECK(YWsqReadScaledValue(pReader, &pInfo->MShift));
  Y_CHECK(YWsqReadScaledValue(pReader, &pInfo->RScale));
  Y_CHECK(pReader->ReadUInt8(&pInfo->EncoderAlgorithm));
  return pReader->ReadUInt16BE(&pInfo->ImplementationNumber);
}

// ---- Writing ----

YResult YWsqWriteMarker(HYBinaryWriter hWriter, YUInt16 marker) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  // The byte order comes from the writer, which must be big-endian for YWsqReadMarker to find 0xFF
  // first.
  return YBinaryWriterWriteUInt16(hWriter, marker);
}

YResult YWsqWriteSegmentLength(HYBinaryWriter hWriter, YUInt32 segmentLength) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  // 0xFFFD is the largest body: with the two bytes of the field it makes 0xFFFF.
  Y_CHECK_ARG_IN_RANGE(segmentLength, segmentLength <= 0xFFFD);
  return YBinaryWriterWriteUInt16(hWriter, static_cast<YUInt16>(segmentLength + 2));
}

YResult YWsqWriteScaledValue(HYBinaryWriter hWriter, YDouble value) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  Y_CHECK_ARG_IN_RANGE(value, value >= -kEpsilon && value < 65535.0);  // NaN fails
  YInt32 exponent = 0;
  YUInt16 mantissa = 0;
  // Tiny negative values let through by the range test, and anything below kEpsilon, are written
  // as exponent 0 and mantissa 0.
  if (value >= kEpsilon) {
    YInt32 count = 0;
    // Scales one step too far and then goes back one, to keep the most digits that fit 16 bits.
    // 0.44 reaches 440000 after 6 steps, so exponent 5 and mantissa 44000 are written. The range
    // test ensures at least one step, so the exponent is never negative.
    while (value < 65535.0) {
      value *= 10.0;
      ++count;
    }
    exponent = count - 1;
    mantissa = static_cast<YUInt16>(value / 10.0 + 0.5);
  }
  Y_CHECK(YBinaryWriterWriteByte(hWriter, exponent));
  return YBinaryWriterWriteUInt16(hWriter, mantissa);
}

YResult YWsqWriteFilterCoefficient(HYBinaryWriter hWriter, YDouble value) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  constexpr YDouble kMaximum = 4294967295.0;
  const YInt32 sign = value >= 0 ? 0 : 1;
  YDouble a = std::fabs(value);
  if (!(a < kMaximum)) return Y_REPORT(Y_E_OVERFLOW, u"WSQ filter value out of range", nullptr);  // NaN too
  YInt32 exponent = 0;
  YUInt32 mantissa = 0;
  if (a != 0) {
    YInt32 count = 0;
    // The same search as in YWsqWriteScaledValue, with a 32-bit limit: -0.5 becomes sign 1,
    // exponent 9, mantissa 500000000. The value one step back is below kMaximum, so rounding
    // cannot overflow the mantissa.
    while (a < kMaximum) {
      a *= 10.0;
      ++count;
    }
    exponent = count - 1;
    mantissa = static_cast<YUInt32>(a / 10.0 + 0.5);
  }
  Y_CHECK(YBinaryWriterWriteByte(hWriter, sign));
  Y_CHECK(YBinaryWriterWriteByte(hWriter, exponent));
  return YBinaryWriterWriteUInt32(hWriter, mantissa);
}

YResult YWsqWriteComment(HYBinaryWriter hWriter, HYObject hNistCom) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  Y_CHECK_ARG_NULL(hNistCom);
  ycore::Ref<HYObject> buffer;
  // The comment is saved to memory first because its length precedes it in the file. The buffer
  // reference owns the bytes pText points to until the write is done.
  Y_CHECK(YObjectSaveToBuffer(hNistCom, 0, buffer.out()));
  YSizeType size = 0;
  void* pText = nullptr;
  Y_CHECK(YBufferGetSize(buffer.get(), &size));
  Y_CHECK(YBufferGetPtr(buffer.get(), &pText));
  // Allows up to 65533 bytes, the limit of YWsqWriteSegmentLength, and is tested before the marker
  // so that an oversized comment writes nothing.
  if (size >= 65534) return Y_REPORT(Y_E_OVERFLOW, u"NIST_COM length exceeds maximal WSQ segment length", nullptr);
  Y_CHECK(YWsqWriteMarker(hWriter, kWsqCom));
  Y_CHECK(YWsqWriteSegmentLength(hWriter, static_cast<YUInt32>(size)));
  return YBinaryWriterWrite(hWriter, pText, size);
}

namespace {

// The transmitted half of a filter: its taps from the centre on.
YInt32 HalfLength(YInt32 length) { return length % 2 != 0 ? (length + 1) / 2 : length / 2; }

}  // namespace

YResult YWsqWriteTransformTable(HYBinaryWriter hWriter, const WsqTransformTable* pFilters) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  Y_CHECK_ARG_NULL(pFilters);
  // Each half takes 6 bytes a tap and the two lengths 2 more: for 9 and 7 taps, (5 + 4) x 6 + 2 =
  // 56.
  const YInt32 lowLength = pFilters->LowPassLength, highLength = pFilters->HighPassLength;
  Y_CHECK(YWsqWriteMarker(hWriter, kWsqDtt));
  Y_CHECK(YWsqWriteSegmentLength(hWriter, static_cast<YUInt32>((HalfLength(lowLength) + HalfLength(highLength)) * 6 + 2)));
  Y_CHECK(YBinaryWriterWriteByte(hWriter, lowLength));
  Y_CHECK(YBinaryWriterWriteByte(hWriter, highLength));
  // Starts at the centre tap for an odd length (taps 4-8 of 9) and at the second half for an even
  // one (4-7 of 8). This matches HalfLength and the count YWsqReadFilterHalf expects.
  for (YInt32 i = lowLength / 2; i < lowLength; ++i) Y_CHECK(YWsqWriteFilterCoefficient(hWriter, pFilters->LowPass[i]));
  for (YInt32 i = highLength / 2; i < highLength; ++i) {
    Y_CHECK(YWsqWriteFilterCoefficient(hWriter, pFilters->HighPass[i]));
  }
  return Y_OK;
}

YResult YWsqWriteQuantizationTable(HYBinaryWriter hWriter, const YDouble* arQbss, const YDouble* arQzbs) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  Y_CHECK_ARG_NULL(arQbss);
  Y_CHECK_ARG_NULL(arQzbs);
  Y_CHECK(YWsqWriteMarker(hWriter, kWsqDqt));
  Y_CHECK(YWsqWriteSegmentLength(hWriter, 387));
  Y_CHECK(YBinaryWriterWriteByte(hWriter, 2));  // bin centre 0.44: exponent 2, mantissa 44
  Y_CHECK(YBinaryWriterWriteUInt16(hWriter, 44));
  static constexpr YUInt8 kZeros[6] = {};
  for (YInt32 i = 0; i < kWsqSubbands; ++i) {
    // Six zero bytes read back as a QBin and ZBin of 0, the mark of an uncoded subband. The
    // zero-bin width passed in for such a subband is ignored.
    if (i >= kWsqCodedSubbands || arQbss[i] == 0) {
      Y_CHECK(YBinaryWriterWrite(hWriter, kZeros, sizeof kZeros));
    } else {
      Y_CHECK(YWsqWriteScaledValue(hWriter, arQbss[i]));
      Y_CHECK(YWsqWriteScaledValue(hWriter, arQzbs[i]));
    }
  }
  return Y_OK;
}

YResult YWsqWriteFrameHeader(HYBinaryWriter hWriter, YInt32 width, YInt32 height, YDouble mShift,
                             YDouble rScale) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  Y_CHECK(YWsqWriteMarker(hWriter, kWsqSof));
  Y_CHECK(YWsqWriteSegmentLength(hWriter, 15));
  Y_CHECK(YBinaryWriterWriteByte(hWriter, 0));    // black calibration
  Y_CHECK(YBinaryWriterWriteByte(hWriter, 255));  // white calibration
  // The casts keep only the low 16 bits, so callers must pass dimensions of at most 65535.
  Y_CHECK(YBinaryWriterWriteUInt16(hWriter, static_cast<YUInt16>(height)));
  Y_CHECK(YBinaryWriterWriteUInt16(hWriter, static_cast<YUInt16>(width)));
  // Both values must lie within the range of YWsqWriteScaledValue; otherwise the call fails with
  // the start of the segment already written.
  Y_CHECK(YWsqWriteScaledValue(hWriter, mShift));
  Y_CHECK(YWsqWriteScaledValue(hWriter, rScale));
  Y_CHECK(YBinaryWriterWriteByte(hWriter, 2));  // encoder algorithm
  return YBinaryWriterWriteUInt16(hWriter, kWsqImplementationNumber);
}

YResult YWsqWriteHuffmanTable(HYBinaryWriter hWriter, YInt32 tableId, const WsqHuffmanTable* pTable) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  Y_CHECK_ARG_NULL(pTable);
  YUInt32 valueCount = 0;
  // The number of values comes from the counts alone, as the reader works it out, so Bits and
  // Values must agree. Codes is not written.
  for (YUInt8 bits : pTable->Bits) valueCount += bits;
  Y_CHECK(YWsqWriteMarker(hWriter, kWsqDht));
  // 17 is the id byte and the 16 counts. Each call writes a segment with a single table.
  Y_CHECK(YWsqWriteSegmentLength(hWriter, 17 + valueCount));
  Y_CHECK(YBinaryWriterWriteByte(hWriter, tableId));
  Y_CHECK(YBinaryWriterWrite(hWriter, pTable->Bits, sizeof pTable->Bits));
  return YBinaryWriterWrite(hWriter, pTable->Values, valueCount);
}

}  // namespace ymedia
