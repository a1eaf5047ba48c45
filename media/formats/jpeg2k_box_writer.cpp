// The JP2 box writer: primitives that write through the big-endian binary
// writer and check every byte against the declared length of the open boxes,
// the writers of the signature, File Type, JP2 Header (with its inner boxes)
// and Contiguous Codestream boxes, and resolutions as JP2 fractions.
#include "media/formats/jpeg2k_private.h"

#include <cmath>

namespace {

using ymedia::Jp2Box;
using ymedia::Jpeg2KInfo;
using ymedia::Jpeg2KWriter;

// Open boxes form a stack, outermost first, and the top one is the box whose content is being
// written. Null means file level, where Charge lets bytes through uncounted.
Jp2Box* TopBox(Jpeg2KWriter* pWriter) {
  if (pWriter->boxes.count == 0) return nullptr;
  return static_cast<Jp2Box*>(pWriter->boxes.items) + (pWriter->boxes.count - 1);
}

// Charges the open box with size bytes; code is the failure when it has
// fewer left (-1 for blocks, -10 for values).
YResult Charge(Jpeg2KWriter* pWriter, YSizeType size, YResult code) {
  Jp2Box* pBox = TopBox(pWriter);
  if (pBox == nullptr) return Y_OK;
  // Tested before the subtraction so that remaining cannot pass below 0: with 3 bytes left, a
  // 4-byte value is refused whole.
  if (pBox->remaining < size) return Y_REPORT_CODE(code);
  pBox->remaining -= static_cast<YUInt32>(size);
  return Y_OK;
}

// The bytes of one palette column entry.
YInt32 ColumnBytes(YUInt8 depthByte) { return (ymedia::Jp2Depth(depthByte) + 7) / 8; }

}  // namespace

namespace ymedia {

// Charges first and writes second, as the other primitives do, so a block too big for the open box
// puts no byte in the output.
YResult YJp2BoxWriterWrite(Jpeg2KWriter* pWriter, const void* pBuffer, YSizeType size) noexcept {
  Y_CHECK_ARG_NULL(pWriter);
  Y_CHECK(Charge(pWriter, size, Y_E_OPERATION_FAILED));
  return YBinaryWriterWrite(pWriter->hBinaryWriter, pBuffer, size);
}

YResult YJp2BoxWriterWriteByte(Jpeg2KWriter* pWriter, YUInt8 value) noexcept {
  Y_CHECK_ARG_NULL(pWriter);
  Y_CHECK(Charge(pWriter, 1, Y_E_INVALID_ARGUMENT));
  return YBinaryWriterWriteByte(pWriter->hBinaryWriter, value);
}

YResult YJp2BoxWriterWriteSByte(Jpeg2KWriter* pWriter, YInt8 value) noexcept {
  Y_CHECK_ARG_NULL(pWriter);
  Y_CHECK(Charge(pWriter, 1, Y_E_INVALID_ARGUMENT));
  return YBinaryWriterWriteSByte(pWriter->hBinaryWriter, value);
}

YResult YJp2BoxWriterWriteUInt16(Jpeg2KWriter* pWriter, YUInt16 value) noexcept {
  Y_CHECK_ARG_NULL(pWriter);
  Y_CHECK(Charge(pWriter, 2, Y_E_INVALID_ARGUMENT));
  return YBinaryWriterWriteUInt16(pWriter->hBinaryWriter, value);
}

YResult YJp2BoxWriterWriteUInt32(Jpeg2KWriter* pWriter, YUInt32 value) noexcept {
  Y_CHECK_ARG_NULL(pWriter);
  Y_CHECK(Charge(pWriter, 4, Y_E_INVALID_ARGUMENT));
  return YBinaryWriterWriteUInt32(pWriter->hBinaryWriter, value);
}

// contentLength leaves out the 8 header bytes and must be known in advance, since it is written
// before the content and not patched later. The caller then writes exactly that many bytes, nested
// boxes included.
YResult YJp2BoxWriterBeginBox(Jpeg2KWriter* pWriter, YUInt32 type, YUInt32 contentLength) noexcept {
  Y_CHECK_ARG_NULL(pWriter);
  // The limit is 2^32 - 8: the largest content, 4294967287, gives a total of 4294967295, which
  // still fits the 32-bit length field.
  if (contentLength >= 4294967288u) return ycore::ReportOverflow();
  Jp2Box* pOuter = TopBox(pWriter);
  if (pOuter != nullptr) {
    if (pOuter->remaining < YUInt64{contentLength} + 8) {
      return ycore::ReportInvalidArgument(u"JP2 box length is greater than outter box content length", nullptr);
    }
    // Reserves just the inner content; the two header writes below charge the other 8 bytes to the
    // outer box, which is still on top. For the resolution boxes, 18 - 10 - 4 - 4 leaves the outer
    // one at 0.
    pOuter->remaining -= contentLength;
  }
  Y_CHECK(YJp2BoxWriterWriteUInt32(pWriter, contentLength + 8));
  Y_CHECK(YJp2BoxWriterWriteUInt32(pWriter, type));
  const Jp2Box box = {contentLength + 8, type, contentLength};
  // Pushed after the header is out, because later writes are charged to the new box; pushed
  // earlier, the header would use up 8 bytes of its content.
  return YStackPush(&pWriter->boxes, nullptr, &box, sizeof box);
}

YResult YJp2BoxWriterEndBox(Jpeg2KWriter* pWriter) noexcept {
  Y_CHECK_ARG_NULL(pWriter);
  Jp2Box* pBox = TopBox(pWriter);
  // Bytes left over mean that the length already in the output is too large. Writing too much is
  // caught earlier, by Charge. On failure the box stays on the stack.
  if (pBox == nullptr || pBox->remaining != 0) {
    return Y_REPORT(Y_E_OPERATION_FAILED, u"JP2 box of unexpected size", nullptr);
  }
  return YStackPop(&pWriter->boxes, nullptr, nullptr, 0);
}

// ---- Boxes --------------------------------------------------------------------------------

YResult YJp2WriteSignature(Jpeg2KWriter* pWriter) noexcept {
  Y_CHECK_ARG_NULL(pWriter);
  return YJp2BoxWriterWrite(pWriter, kJp2Signature, sizeof kJp2Signature);
}

YResult YJp2WriteFileTypeBox(Jpeg2KWriter* pWriter) noexcept {
  Y_CHECK_ARG_NULL(pWriter);
  Y_CHECK(YJp2BoxWriterBeginBox(pWriter, kJp2Ftyp, 12));
  Y_CHECK(YJp2BoxWriterWriteUInt32(pWriter, kJp2Brand));
  Y_CHECK(YJp2BoxWriterWriteUInt32(pWriter, 0));
  Y_CHECK(YJp2BoxWriterWriteUInt32(pWriter, kJp2Brand));
  return YJp2BoxWriterEndBox(pWriter);
}

YResult YJp2WriteImageHeaderBox(Jpeg2KWriter* pWriter, const Jpeg2KInfo* pInfo, YUInt32 width,
                                YUInt32 height) noexcept {
  Y_CHECK_ARG_NULL(pWriter);
  Y_CHECK_ARG_NULL(pInfo);
  // 14 is 4 + 4 for the size, 2 for the component count and four single bytes. Height goes before
  // width, unlike the parameters.
  Y_CHECK(YJp2BoxWriterBeginBox(pWriter, kJp2Ihdr, 14));
  Y_CHECK(YJp2BoxWriterWriteUInt32(pWriter, height));
  Y_CHECK(YJp2BoxWriterWriteUInt32(pWriter, width));
  Y_CHECK(YJp2BoxWriterWriteUInt16(pWriter, pInfo->ComponentCount));
  Y_CHECK(YJp2BoxWriterWriteByte(pWriter, pInfo->BitsPerComponent));
  Y_CHECK(YJp2BoxWriterWriteByte(pWriter, pInfo->CompressionType));
  Y_CHECK(YJp2BoxWriterWriteByte(pWriter, pInfo->UnknownColorspace != 0 ? 1 : 0));
  Y_CHECK(YJp2BoxWriterWriteByte(pWriter, pInfo->IntelectualProperty));
  return YJp2BoxWriterEndBox(pWriter);
}

// Gives the length without the box header: 3 single bytes, and 4 more for the colour space number
// when the method is 1. YJp2WriteHeaderBox sums the same value, so the box and its parent agree.
YResult YJp2GetColourSpecificationBoxLength(const Jpeg2KInfo* pInfo, YUInt32* pLength) noexcept {
  Y_CHECK_ARG_NULL(pInfo);
  Y_CHECK_ARG_NULL(pLength);
  *pLength = pInfo->SpecificationMethod == 1 ? 7 : 3;
  return Y_OK;
}

YResult YJp2WriteColourSpecificationBox(Jpeg2KWriter* pWriter, const Jpeg2KInfo* pInfo) noexcept {
  Y_CHECK_ARG_NULL(pWriter);
  Y_CHECK_ARG_NULL(pInfo);
  YUInt32 length = 0;
  Y_CHECK(YJp2GetColourSpecificationBoxLength(pInfo, &length));
  Y_CHECK(YJp2BoxWriterBeginBox(pWriter, kJp2Colr, length));
  Y_CHECK(YJp2BoxWriterWriteByte(pWriter, pInfo->SpecificationMethod));
  Y_CHECK(YJp2BoxWriterWriteByte(pWriter, 0));
  Y_CHECK(YJp2BoxWriterWriteByte(pWriter, 0));
  if (pInfo->SpecificationMethod != 1) return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED);
  Y_CHECK(YJp2BoxWriterWriteUInt32(pWriter, static_cast<YUInt32>(pInfo->Colorspace)));
  return YJp2BoxWriterEndBox(pWriter);
}

// Sums 2 bytes for the entry count, 1 for the column count, a depth byte per column and the
// entries, with columns rounded up to whole bytes. 256 entries of three 8-bit columns give 3 + 3 +
// 768 = 774.
YResult YJp2GetPaletteBoxLength(const Jpeg2KInfo* pInfo, YUInt64* pLength) noexcept {
  Y_CHECK_ARG_NULL(pInfo);
  Y_CHECK_ARG_NULL(pLength);
  YUInt64 entry = 0;
  for (YInt32 c = 0; c < pInfo->PaletteColumnCount && c < pInfo->PaletteColumnBitDepthsLength; ++c) {
    entry += static_cast<YUInt64>(ColumnBytes(pInfo->PaletteColumnBitDepths[c]));
  }
  *pLength = 3 + YUInt64{pInfo->PaletteColumnCount} + static_cast<YUInt64>(pInfo->PaletteEntryCount) * entry;
  return Y_OK;
}

YResult YJp2WritePaletteBox(Jpeg2KWriter* pWriter, const Jpeg2KInfo* pInfo) noexcept {
  Y_CHECK_ARG_NULL(pWriter);
  Y_CHECK_ARG_NULL(pInfo);
  YUInt64 length = 0;
  Y_CHECK(YJp2GetPaletteBoxLength(pInfo, &length));
  // Checked before the box is opened, so a refusal here writes nothing. The loops below index the
  // depth and value columns by PaletteColumnCount without further tests.
  if (length >= 4294967288u || pInfo->PaletteColumnBitDepthsLength < pInfo->PaletteColumnCount ||
      pInfo->paletteValueColumnCount < pInfo->PaletteColumnCount) {
    return Y_REPORT_CODE(Y_E_INVALID_ARGUMENT);
  }
  Y_CHECK(YJp2BoxWriterBeginBox(pWriter, kJp2Pclr, static_cast<YUInt32>(length)));
  Y_CHECK(YJp2BoxWriterWriteUInt16(pWriter, static_cast<YUInt16>(pInfo->PaletteEntryCount)));
  Y_CHECK(YJp2BoxWriterWriteByte(pWriter, pInfo->PaletteColumnCount));
  for (YInt32 c = 0; c < pInfo->PaletteColumnCount; ++c) {
    Y_CHECK(YJp2BoxWriterWriteByte(pWriter, pInfo->PaletteColumnBitDepths[c]));
  }
  for (YInt32 i = 0; i < pInfo->PaletteEntryCount; ++i) {
    for (YInt32 c = 0; c < pInfo->PaletteColumnCount; ++c) {
      const YInt32 depth = Jp2Depth(pInfo->PaletteColumnBitDepths[c]);
      const auto value = static_cast<YUInt32>(pInfo->paletteValues[c][i]);
      // The widths written here must match ColumnBytes, or the byte count is off: a 10-bit column
      // takes 2 bytes in both.
      if (depth <= 8) {
        Y_CHECK(YJp2BoxWriterWriteByte(pWriter, static_cast<YUInt8>(value)));
      } else if (depth <= 16) {
        Y_CHECK(YJp2BoxWriterWriteUInt16(pWriter, static_cast<YUInt16>(value)));
      } else if (depth <= 24) {
        // Three bytes go out as the top byte and then the low 16 bits, which keeps big-endian
        // order: 0x123456 becomes 0x12, then 0x3456.
        Y_CHECK(YJp2BoxWriterWriteByte(pWriter, static_cast<YUInt8>(value >> 16)));
        Y_CHECK(YJp2BoxWriterWriteUInt16(pWriter, static_cast<YUInt16>(value)));
      } else if (depth <= 32) {
        Y_CHECK(YJp2BoxWriterWriteUInt32(pWriter, value));
      } else {
        return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED);
      }
    }
  }
  return YJp2BoxWriterEndBox(pWriter);
}

YResult YJp2WriteComponentMappingBox(Jpeg2KWriter* pWriter, const Jpeg2KInfo* pInfo) noexcept {
  Y_CHECK_ARG_NULL(pWriter);
  Y_CHECK_ARG_NULL(pInfo);
  Y_CHECK(YJp2BoxWriterBeginBox(pWriter, kJp2Cmap, 4u * static_cast<YUInt32>(pInfo->ComponentMappingsLength)));
  for (YInt32 i = 0; i < pInfo->ComponentMappingsLength; ++i) {
    const Jpeg2KComponentMapping& entry = pInfo->ComponentMappings[i];
    Y_CHECK(YJp2BoxWriterWriteUInt16(pWriter, entry.Index));
    Y_CHECK(YJp2BoxWriterWriteByte(pWriter, static_cast<YUInt8>(entry.MapType)));
    Y_CHECK(YJp2BoxWriterWriteByte(pWriter, entry.PaletteColumn));
  }
  return YJp2BoxWriterEndBox(pWriter);
}

YResult YJp2WriteChannelDefinitionBox(Jpeg2KWriter* pWriter, const Jpeg2KInfo* pInfo) noexcept {
  Y_CHECK_ARG_NULL(pWriter);
  Y_CHECK_ARG_NULL(pInfo);
  const YInt32 count = pInfo->ChannelDefinitionsLength;
  // An empty list writes no box at all, so YJp2WriteHeaderBox can call this untested; its length
  // sum skips the box in the same case.
  if (count == 0) return Y_OK;
  Y_CHECK(YJp2BoxWriterBeginBox(pWriter, kJp2Cdef, 2u + 6u * static_cast<YUInt32>(count)));
  Y_CHECK(YJp2BoxWriterWriteUInt16(pWriter, static_cast<YUInt16>(count)));
  for (YInt32 i = 0; i < count; ++i) {
    const Jpeg2KChannelDefinition& definition = pInfo->ChannelDefinitions[i];
    Y_CHECK(YJp2BoxWriterWriteUInt16(pWriter, definition.Index));
    Y_CHECK(YJp2BoxWriterWriteUInt16(pWriter, static_cast<YUInt16>(definition.Type)));
    Y_CHECK(YJp2BoxWriterWriteUInt16(pWriter, definition.Association));
  }
  return YJp2BoxWriterEndBox(pWriter);
}

// Only finite resolutions above 0 have a fraction; the continued fraction
// stops where the remainder is exactly 0.
bool YJp2ResolutionToRational(YDouble resolution, YUInt16* pNumerator, YUInt16* pDenominator,
                              YInt8* pExponent) noexcept {
  if (!(resolution > 0) || !std::isfinite(resolution)) return false;
  // Turns pixels per inch into pixels per metre: dividing by 0.0254 equals dividing by 2.54 and
  // multiplying by 10^2, hence the starting exponent.
  double v = resolution / 2.54;
  YInt32 exponent = 2;
  // The two loops bring v between 0.1 and 1 and keep v * 10^exponent the same. 100 per inch gives
  // 39.37, then 0.3937 with exponent 4: 3937 per metre.
  while (v > 1) {
    v /= 10;
    ++exponent;
  }
  while (v < 0.1) {
    v *= 10;
    --exponent;
  }
  if (exponent < -128 || exponent > 127) return false;
  // Convergents h(n) / k(n) = (a h(n-1) + h(n-2)) / (a k(n-1) + k(n-2)),
  // starting from h(-1) = 1, k(-1) = 0, h(-2) = 0, k(-2) = 1.
  double x = v;
  // For v = 0.3937 (100 per inch) the fractions run 1/2, 1/3, 2/5, 11/28, 13/33 and 50/127, where
  // the error drops below the tolerance.
  YUInt64 h1 = 1, k1 = 0, h2 = 0, k2 = 1;
  YUInt64 numerator = 0, denominator = 1;
  bool have = false;
  for (;;) {
    const double inverse = 1.0 / x;
    const double a = std::floor(inverse);
    x = inverse - a;
    // So large a quotient cannot give a 16-bit denominator, so the last fraction stands. Testing
    // before the cast also keeps the integer conversion in range.
    if (a >= 65535.0) break;
    const YUInt64 ai = static_cast<YUInt64>(a);
    // The convergents of v are (k / h): v < 1, so its expansion starts at 0.
    const YUInt64 h = ai * h1 + h2, k = ai * k1 + k2;
    // Leaves before storing, so numerator and denominator keep the last pair that fits 16 bits.
    if (h >= 65535 || k >= 65535) break;
    numerator = k;
    denominator = h;
    have = true;
    h2 = h1;
    h1 = h;
    k2 = k1;
    k1 = k;
    if (std::fabs(v - static_cast<double>(numerator) / static_cast<double>(denominator)) < 0.0000001 || x == 0) break;
  }
  if (!have || numerator == 0) return false;
  *pNumerator = static_cast<YUInt16>(numerator);
  *pDenominator = static_cast<YUInt16>(denominator);
  *pExponent = static_cast<YInt8>(exponent);
  return true;
}

YResult YJp2WriteResolutionBox(Jpeg2KWriter* pWriter, YSingle horizontal, YSingle vertical) noexcept {
  Y_CHECK_ARG_NULL(pWriter);
  YUInt16 hn = 0, hd = 0, vn = 0, vd = 0;
  YInt8 he = 0, ve = 0;
  if (!YJp2ResolutionToRational(horizontal, &hn, &hd, &he) || !YJp2ResolutionToRational(vertical, &vn, &vd, &ve)) {
    return Y_REPORT_CODE(Y_E_INVALID_ARGUMENT);
  }
  // 18 is the inner box's 8-byte header plus its 10 bytes: four 16-bit values and two one-byte
  // exponents, vertical before horizontal.
  Y_CHECK(YJp2BoxWriterBeginBox(pWriter, kJp2Res, 18));
  Y_CHECK(YJp2BoxWriterBeginBox(pWriter, kJp2Resc, 10));
  Y_CHECK(YJp2BoxWriterWriteUInt16(pWriter, vn));
  Y_CHECK(YJp2BoxWriterWriteUInt16(pWriter, vd));
  Y_CHECK(YJp2BoxWriterWriteUInt16(pWriter, hn));
  Y_CHECK(YJp2BoxWriterWriteUInt16(pWriter, hd));
  Y_CHECK(YJp2BoxWriterWriteSByte(pWriter, ve));
  Y_CHECK(YJp2BoxWriterWriteSByte(pWriter, he));
  Y_CHECK(YJp2BoxWriterEndBox(pWriter));
  return YJp2BoxWriterEndBox(pWriter);
}

// The parent's length is written before its inner boxes, so their sizes are summed first and the
// boxes then written under the same conditions. A change to one half needs the same change in the
// other, or the box calls fail.
YResult YJp2WriteHeaderBox(Jpeg2KWriter* pWriter, const Jpeg2KInfo* pInfo, HYObject hImage) noexcept {
  Y_CHECK_ARG_NULL(pWriter);
  Y_CHECK_ARG_NULL(pInfo);
  Y_CHECK_ARG_NULL(hImage);
  const YUInt32 width = ImageWidth(hImage), height = ImageHeight(hImage);
  const YSingle horizontal = ImageHorzResolution(hImage), vertical = ImageVertResolution(hImage);
  YUInt16 n = 0, d = 0;
  YInt8 e = 0;
  // Here n, d and e are thrown away; just the success counts. If either direction has no fraction,
  // the optional resolution box is left out.
  const bool hasRes = YJp2ResolutionToRational(horizontal, &n, &d, &e) && YJp2ResolutionToRational(vertical, &n, &d, &e);
  const bool hasPalette = pInfo->paletteValues != nullptr;
  YUInt32 colrLength = 0;
  Y_CHECK(YJp2GetColourSpecificationBoxLength(pInfo, &colrLength));
  // 33 is the image header box, 8 + 14, plus the shortest colour box, 8 + 3. With method 1 the sum
  // is 37.
  YUInt64 length = 33 + (colrLength - 3);
  if (hasPalette) {
    YUInt64 pclr = 0;
    Y_CHECK(YJp2GetPaletteBoxLength(pInfo, &pclr));
    length += 8 + pclr;
  }
  if (pInfo->ComponentMappingsLength > 0) length += 8 + 4 * static_cast<YUInt64>(pInfo->ComponentMappingsLength);
  if (pInfo->ChannelDefinitionsLength > 0) length += 10 + 6 * static_cast<YUInt64>(pInfo->ChannelDefinitionsLength);
  // 26 is the resolution box with its own header, 8 + 18. With method 1 and no palette, mappings
  // or definitions, the length is then 63.
  if (hasRes) length += 26;
  if (length >= 4294967288u) return ycore::ReportOverflow();
  Y_CHECK(YJp2BoxWriterBeginBox(pWriter, kJp2Jp2h, static_cast<YUInt32>(length)));
  Y_CHECK(YJp2WriteImageHeaderBox(pWriter, pInfo, width, height));
  Y_CHECK(YJp2WriteColourSpecificationBox(pWriter, pInfo));
  if (hasPalette) Y_CHECK(YJp2WritePaletteBox(pWriter, pInfo));
  if (pInfo->ComponentMappingsLength > 0) Y_CHECK(YJp2WriteComponentMappingBox(pWriter, pInfo));
  Y_CHECK(YJp2WriteChannelDefinitionBox(pWriter, pInfo));
  if (hasRes) Y_CHECK(YJp2WriteResolutionBox(pWriter, horizontal, vertical));
  return YJp2BoxWriterEndBox(pWriter);
}

YResult YJp2WriteCodestreamBox(Jpeg2KWriter* pWriter, const void* pBuffer, YSizeType size) noexcept {
  Y_CHECK_ARG_NULL(pWriter);
  Y_CHECK_ARG_NULL(pBuffer);
  // Tested before the cast below, which would cut a larger size down to a wrong length. The
  // codestream must be complete, as its length goes first.
  if (static_cast<YUInt64>(size) >= 4294967288u) return ycore::ReportOverflow();
  Y_CHECK(YJp2BoxWriterBeginBox(pWriter, kJp2Jp2c, static_cast<YUInt32>(size)));
  Y_CHECK(YJp2BoxWriterWrite(pWriter, pBuffer, size));
  return YJp2BoxWriterEndBox(pWriter);
}

}  // namespace ymedia
