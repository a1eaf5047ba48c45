// The JPEG 2000 reader: a JP2 file or a bare code stream, its boxes parsed
// from the stream's bytes, the code stream's header checked against the JP2
// header and the decoding limit before OpenJPEG decodes a sample, and the
// decoded components copied into the image's planes (rescaled to the channel
// width, expanded through the palette or kept as indices, subsampled
// components replicated, sYCC converted to RGB).
#include "media/formats/jpeg2k_private.h"
#include "media/formats/jpeg2k_opj_bridge.h"

#include <cmath>
#include <cstring>

namespace {

using ymedia::Jpeg2KInfoOfUnchecked;
using ymedia::Jpeg2KReaderOfUnchecked;
using ymedia::Jpeg2KInfo;
using ymedia::Jpeg2KReader;

using ycore::FileFormat;

// Stores one value of bits width at p.
void StoreSample(YUInt8* p, YInt32 bits, YInt64 value) {
  // Any width other than 8 or 16 is stored as 32 bits, so callers must first limit bits to 8, 16
  // or 32. The cast keeps the low bits, so a negative value is stored in two's complement: -1 at 8
  // bits becomes 0xFF.
  if (bits == 8) {
    *p = static_cast<YUInt8>(value);
  } else if (bits == 16) {
    const YUInt16 v = static_cast<YUInt16>(value);
    // Copied bytewise because p is a plain byte address that need not be aligned for the sample
    // type.
    std::memcpy(p, &v, sizeof v);
  } else {
    const YUInt32 v = static_cast<YUInt32>(value);
    std::memcpy(p, &v, sizeof v);
  }
}

// The inverse of StoreSample. The bits go through the signed type of the same width before
// widening, so that the sign extends: the byte 0xFF loads as -1 when signed and as 255 when
// unsigned.
YInt64 LoadSample(const YUInt8* p, YInt32 bits, bool isSigned) {
  if (bits == 8) return isSigned ? YInt64{static_cast<YInt8>(*p)} : YInt64{*p};
  if (bits == 16) {
    YUInt16 v = 0;
    std::memcpy(&v, p, sizeof v);
    return isSigned ? YInt64{static_cast<YInt16>(v)} : YInt64{v};
  }
  YUInt32 v = 0;
  std::memcpy(&v, p, sizeof v);
  return isSigned ? YInt64{static_cast<YInt32>(v)} : YInt64{v};
}

// One row of samples that need no rescaling and no replication, clamped to
// the source range: the common case, in a loop the compiler can vectorise
// when the samples are adjacent.
template <typename T>
void CopyRowDirect(const YInt32* pSource, YUInt32 count, YUInt8* pRow, YSizeType step, YInt64 low64, YInt64 high64) {
  // The source samples are 32-bit: the bounds clamped to that range compare
  // in 32 bits, which vectorises.
  const YInt32 low = low64 < INT32_MIN ? INT32_MIN : static_cast<YInt32>(low64);
  // For 32-bit unsigned samples high64 is 4294967295, which a YInt32 cannot hold. Lowering it to
  // INT32_MAX changes no result, since no source sample can exceed that.
  const YInt32 high = high64 > INT32_MAX ? INT32_MAX : static_cast<YInt32>(high64);
  // The step equals the sample size when the channel has a plane to itself or is the image's only
  // channel.
  if (step == sizeof(T)) {
    T* pOut = reinterpret_cast<T*>(pRow);
    for (YUInt32 x = 0; x < count; ++x) {
      const YInt32 v = pSource[x];
      pOut[x] = static_cast<T>(v < low ? low : v > high ? high : v);
    }
    return;
  }
  // Interleaved channels: only this channel's bytes in each pixel are written, so the channels
  // already filled by earlier calls stay intact.
  for (YUInt32 x = 0; x < count; ++x) {
    const YInt32 v = pSource[x];
    const T t = static_cast<T>(v < low ? low : v > high ? high : v);
    std::memcpy(pRow + static_cast<YSizeType>(x) * step, &t, sizeof t);
  }
}

// Picks the sample type once per row, which keeps the width and sign tests out of the inner loop.
// As in StoreSample, 32 bits is the fallback for any other width.
void CopyRowDirect(YInt32 bits, bool isSigned, const YInt32* pSource, YUInt32 count, YUInt8* pRow, YSizeType step,
                   YInt64 low, YInt64 high) {
  if (bits == 8) {
    isSigned ? CopyRowDirect<YInt8>(pSource, count, pRow, step, low, high)
             : CopyRowDirect<YUInt8>(pSource, count, pRow, step, low, high);
  } else if (bits == 16) {
    isSigned ? CopyRowDirect<YInt16>(pSource, count, pRow, step, low, high)
             : CopyRowDirect<YUInt16>(pSource, count, pRow, step, low, high);
  } else {
    isSigned ? CopyRowDirect<YInt32>(pSource, count, pRow, step, low, high)
             : CopyRowDirect<YUInt32>(pSource, count, pRow, step, low, high);
  }
}

}  // namespace

namespace ymedia {

// ---- Planes -------------------------------------------------------------------------------

YResult YJpeg2KCopyPlane(YUInt32 w, YUInt32 h, YUInt32 dx, YUInt32 dy, const YInt32* pIndices, YInt32 paletteLength,
                         YInt32 precision, YBoolean isSigned, const YInt32* pValues, YPixelFormat pixelFormat,
                         YUInt32 width, YUInt32 height, YUInt8* pPlane, YSizeType rowStride,
                         YSizeType pixelStep) noexcept {
  // The source is w x h samples, each covering dx x dy pixels of the width x height target.
  // Without pIndices, pValues holds those samples; with it, pIndices holds them and pValues is one
  // palette column of paletteLength entries, which precision and isSigned then describe.
  Y_CHECK_ARG_NULL_AS(pValues, pOpjPlane);
  Y_CHECK_ARG_NULL(pPlane);
  const YInt32 m = BitsPerChannel(pixelFormat);
  if (m != 8 && m != 16 && m != 32) return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED);
  // The precision range keeps the shifts below within 64 bits, and a zero dx or dy would place
  // every sample on the same column or row.
  if (precision < 1 || precision > 32 || dx == 0 || dy == 0) return Y_REPORT_CODE(Y_E_INVALID_ARGUMENT);
  const bool dstSigned = ChannelFormat(pixelFormat) == ycfSignedInteger;
  const bool srcSigned = isSigned != Y_FALSE;
  // Equal widths still need converting when an unsigned source goes to a signed channel: the range
  // has to move down by half, so that 0 becomes -128 at 8 bits.
  const bool rescale = precision != m || (!srcSigned && dstSigned);
  const YInt64 srcMin = srcSigned ? -(YInt64{1} << (precision - 1)) : 0;
  const YInt64 srcMax = srcSigned ? (YInt64{1} << (precision - 1)) - 1 : (YInt64{1} << precision) - 1;
  // The scaling is done in 128 bits because a 32-bit sample times a 32-bit maximum can exceed the
  // range of YInt64.
  const unsigned __int128 maxIn = (static_cast<unsigned __int128>(1) << precision) - 1;
  const unsigned __int128 maxOut = (static_cast<unsigned __int128>(1) << m) - 1;
  const unsigned __int128 half = maxIn / 2;
  // Clamps to the source range, shifts it to start at 0, then scales with rounding so that the
  // source maximum lands exactly on the target maximum. For 12 to 8 bits unsigned, 2048 gives
  // (2048 * 255 + 2047) / 4095 = 128 and 4095 gives 255. A signed target is moved back down by
  // half its range at the end.
  auto convert = [&](YInt64 v) -> YInt64 {
    if (v < srcMin) v = srcMin;
    if (v > srcMax) v = srcMax;
    if (!rescale) return v;
    const YInt64 shifted = srcSigned ? v - srcMin : v;  // 0 .. 2^d - 1
    const auto scaled = static_cast<YInt64>((static_cast<unsigned __int128>(shifted) * maxOut + half) / maxIn);
    return dstSigned ? scaled - (YInt64{1} << (m - 1)) : scaled;
  };
  for (YUInt32 row = 0; row < h; ++row) {
    // Widened to 64 bits so that a large dy cannot wrap the product round to a small row number
    // and get past the height test.
    const YUInt64 y = static_cast<YUInt64>(row) * dy;
    if (y >= height) break;
    YUInt8* pRow = pPlane + static_cast<YSizeType>(y) * rowStride;
    // Source rows are packed w samples apart with no padding. With a palette it is the indices
    // that advance by row; pValues is then looked up by index only.
    const YInt32* pSource = (pIndices != nullptr ? pIndices : pValues) + static_cast<YSizeType>(row) * w;
    // This fast path and the loop below have opposite conditions, so exactly one of them fills the
    // row. A dy above 1 does not matter here, because rows are repeated afterwards.
    if (pIndices == nullptr && !rescale && dx == 1) {
      CopyRowDirect(m, dstSigned, pSource, w < width ? w : width, pRow, pixelStep, srcMin, srcMax);
    }
    for (YUInt32 column = 0; column < w && (pIndices != nullptr || rescale || dx != 1); ++column) {
      const YUInt64 x = static_cast<YUInt64>(column) * dx;
      if (x >= width) break;
      YInt64 value = 0;
      if (pIndices != nullptr) {
        const YInt32 index = pSource[column];
        // An index outside the palette gives the value 0 instead of failing the read; it still
        // goes through convert like any other value.
        value = index >= 0 && index < paletteLength ? YInt64{pValues[index]} : 0;
      } else {
        value = pSource[column];
      }
      const YInt64 out = convert(value);
      // Repeats the sample over its dx pixels, cut off at the right edge. With width 5 and dx 2,
      // columns 0, 1 and 2 start at pixels 0, 2 and 4, and the last one fills a single pixel.
      const YUInt64 end = x + dx < width ? x + dx : width;
      for (YUInt64 k = x; k < end; ++k) StoreSample(pRow + static_cast<YSizeType>(k) * pixelStep, m, out);
    }
    // Runs from the first sample to the end of the last one, so a copy never touches the padding
    // at the end of a row.
    const YSizeType rowBytes = static_cast<YSizeType>(width - 1) * pixelStep + static_cast<YSizeType>(m / 8);
    // Repeats the finished row for the remaining dy - 1 rows, stopping at the image's bottom edge.
    // The row is already converted and widened, so only bytes are moved.
    for (YUInt32 copy = 1; copy < dy && y + copy < height; ++copy) {
      YUInt8* pCopy = pRow + static_cast<YSizeType>(copy) * rowStride;
      if (pixelStep == static_cast<YSizeType>(m / 8)) {
        std::memcpy(pCopy, pRow, rowBytes);
      } else {
        // In an interleaved image the row also holds the other channels. Copying it whole would
        // overwrite what earlier calls put into the rows below, so samples are copied one at a
        // time.
        for (YUInt32 x = 0; x < width; ++x) {
          std::memcpy(pCopy + x * pixelStep, pRow + x * pixelStep, static_cast<YSizeType>(m / 8));
        }
      }
    }
  }
  return Y_OK;
}

// Converts in place: the Y, Cb and Cr samples are replaced by R, G and B at the same positions.
// Each plane pointer addresses its channel's first sample and all share one stride and step, so
// the routine serves both separate planes and interleaved palette entries.
YResult YJpeg2KYccToRgb(YUInt32 width, YUInt32 height, YPixelFormat pixelFormat, YUInt8* pY, YUInt8* pCb, YUInt8* pCr,
                        YSizeType rowStride, YSizeType pixelStep) noexcept {
  Y_CHECK_ARG_NULL_AS(pY, pYPlane);
  Y_CHECK_ARG_NULL_AS(pCb, pCbPlane);
  Y_CHECK_ARG_NULL_AS(pCr, pCrPlane);
  const YInt32 m = BitsPerChannel(pixelFormat);
  if (m != 8 && m != 16 && m != 32) return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED);
  const bool isSigned = ChannelFormat(pixelFormat) == ycfSignedInteger;
  // Chroma is centred on half the unsigned range (128 for 8 bits); signed
  // samples are already centred on zero.
  const double offset = isSigned ? 0.0 : std::ldexp(1.0, m - 1);
  const double low = isSigned ? -std::ldexp(1.0, m - 1) : 0.0;
  const double high = isSigned ? std::ldexp(1.0, m - 1) - 1.0 : std::ldexp(1.0, m) - 1.0;
  auto store = [&](YUInt8* p, double v) {
    // Clamping comes before the conversion to an integer, since the matrix can leave the channel
    // range. Unsigned values are then at least 0, so adding 0.5 and truncating rounds to nearest;
    // signed values need round, because truncation would pull negatives towards zero.
    v = v < low ? low : v > high ? high : v;
    StoreSample(p, m, isSigned ? static_cast<YInt64>(std::round(v)) : static_cast<YInt64>(v + 0.5));
  };
  for (YUInt32 y = 0; y < height; ++y) {
    const YSizeType rowOffset = static_cast<YSizeType>(y) * rowStride;
    for (YUInt32 x = 0; x < width; ++x) {
      const YSizeType at = rowOffset + static_cast<YSizeType>(x) * pixelStep;
      // All three samples are loaded before the first store, which overwrites the Y sample. At 8
      // bits, Y 100, Cb 128 and Cr 228 give cb 0 and cr 100, hence R 240, G 29 and B 100.
      const double luma = static_cast<double>(LoadSample(pY + at, m, isSigned));
      const double cb = static_cast<double>(LoadSample(pCb + at, m, isSigned)) - offset;
      const double cr = static_cast<double>(LoadSample(pCr + at, m, isSigned)) - offset;
      store(pY + at, luma + 1.402 * cr);
      store(pCb + at, luma - 0.34413 * cb - 0.71414 * cr);
      store(pCr + at, luma + 1.772 * cb);
    }
  }
  return Y_OK;
}

}  // namespace ymedia

namespace {

using ymedia::opj::ColorSpace;

// The header of a bare code stream, from the code stream's own header.
YResult DeriveHeader(const ymedia::opj::Decoder& decoder, Jpeg2KInfo* pInfo) {
  // Fills in the fields that the boxes of a JP2 file would have supplied, so that the later checks
  // and the decoding treat both kinds of input alike.
  const ymedia::opj::Header header = decoder.GetHeader();
  // The corners are unsigned, so their order is tested before the subtractions below could wrap;
  // 65535 is the most that the 16-bit ComponentCount can hold.
  if (header.x1 < header.x0 || header.y1 < header.y0 || header.componentCount > 65535) {
    return ycore::ReportOverflow();
  }
  pInfo->Width = header.x1 - header.x0;
  pInfo->Height = header.y1 - header.y0;
  pInfo->ComponentCount = static_cast<YUInt16>(header.componentCount);
  switch (header.colorSpace) {
    case ColorSpace::Srgb: pInfo->Colorspace = j2kcsRGB; break;
    case ColorSpace::Gray: pInfo->Colorspace = j2kcGrayscale; break;
    case ColorSpace::Sycc: pInfo->Colorspace = j2kcsYCC; break;
    case ColorSpace::Unspecified:
      // With no colour space stated, the component count decides: up to 2 is taken as grayscale, 3
      // or 4 as RGB, and more stays unknown.
      pInfo->Colorspace = header.componentCount <= 2 ? j2kcGrayscale
                          : header.componentCount <= 4 ? j2kcsRGB
                                                       : j2kcUnknown;
      break;
    default: pInfo->Colorspace = j2kcUnknown; break;
  }
  // The value 255 says that the depths are given per component. CheckComponents then reads the
  // array filled below instead of this field.
  pInfo->BitsPerComponent = 255;
  Y_CHECK(ymedia::Jpeg2KAllocateArray(reinterpret_cast<void**>(&pInfo->BitsPerComponents),
                                      &pInfo->BitsPerComponentsLength, 1, static_cast<YInt32>(header.componentCount)));
  for (YUInt32 i = 0; i < header.componentCount; ++i) {
    const ymedia::opj::Component component = decoder.GetComponent(i);
    // The depth byte keeps the precision minus one in 7 bits, so 128 is the largest precision it
    // can express.
    if (component.precision < 1 || component.precision > 128) return ycore::ReportOverflow();
    // Packs the form that Jp2Depth and Jp2IsSigned take apart: unsigned 8 bits gives 7, signed 12
    // bits gives 128 + 11 = 139.
    pInfo->BitsPerComponents[i] = static_cast<YUInt8>((component.isSigned ? 128 : 0) + component.precision - 1);
  }
  return Y_OK;
}

// The code stream's components against the header, before any decoding.
YResult CheckComponents(const ymedia::opj::Decoder& decoder, const Jpeg2KInfo* pInfo) {
  // Runs for both kinds of input. For a bare code stream the depth bytes were just derived from
  // these same components, so there the grid and size tests are the ones that matter.
  const ymedia::opj::Header header = decoder.GetHeader();
  const YUInt32 width = header.x1 - header.x0, height = header.y1 - header.y0;
  for (YUInt32 i = 0; i < header.componentCount; ++i) {
    const ymedia::opj::Component c = decoder.GetComponent(i);
    // A component beyond the end of the depth array gets the byte 0, which reads as unsigned 1 bit
    // and so mismatches unless the component really has that form.
    const YUInt8 depthByte =
        pInfo->BitsPerComponent != 255 ? pInfo->BitsPerComponent
        : static_cast<YInt32>(i) < pInfo->BitsPerComponentsLength ? pInfo->BitsPerComponents[i]
                                                                 : 0;
    if (c.precision != ymedia::Jp2Depth(depthByte) || c.isSigned != ymedia::Jp2IsSigned(depthByte)) {
      return FileFormat(u"JPEG 2000 code stream component info does not match JP2 header");
    }
    // Must come before the size test below, which divides by dx and dy.
    if (c.dx < 1 || c.dy < 1) return FileFormat(u"JPEG 2000 code stream component info is invalid");
    // Each component has to start at the origin and have the image size divided by its step,
    // rounded up: width 5 with dx 2 needs (5 + 1) / 2 = 3 columns. YJpeg2KCopyPlane depends on
    // this, as it places column n at pixel n * dx.
    if (c.x0 != 0 || c.y0 != 0 || c.w != (width + c.dx - 1) / c.dx || c.h != (height + c.dy - 1) / c.dy) {
      return Y_REPORT(Y_E_NOT_SUPPORTED, u"Not supported JPEG 2000 code stream reference grid configuration", nullptr);
    }
  }
  // OpenJPEG keeps every sample as 32 bits: width x height x components x 4
  // bytes, bounded like the image's own memory.
  YPixelFormat sampleFormat = 0;
  // One 32-bit grayscale channel has the size of one decoded sample, so a picture of width x
  // (height * components) such pixels measures the whole sample memory.
  Y_CHECK(YPixelFormatMake(yptGrayscale, yecNone, 1, ycfUnsignedInteger, 32, 0, Y_FALSE, &sampleFormat));
  const YUInt64 rows = static_cast<YUInt64>(height) * header.componentCount;
  // The limit check takes 32-bit sides. A larger row count is replaced by the largest sides,
  // because truncating it could turn a huge request into a small one.
  if (rows > 0xFFFFFFFFu) return ymedia::CheckDecodingLimit(sampleFormat, 0xFFFFFFFFu, 0xFFFFFFFFu);
  return ymedia::CheckDecodingLimit(sampleFormat, width, static_cast<YUInt32>(rows));
}

YResult SetResolution(const Jpeg2KInfo* pInfo, HYObject hImage) {
  // A zero denominator on either axis means there is no usable fraction, and both axes are then
  // left as YImageCreate set them.
  if (pInfo->HRcD == 0 || pInfo->VRcD == 0) return Y_OK;
  // The fraction is in pixels per metre, and 0.0254 metres make an inch. N 11811, D 1 and E 0 give
  // 11811 * 0.0254, about 300 dots per inch.
  const YSingle horizontal = static_cast<YSingle>(std::pow(10.0, pInfo->HRcE) *
                                                  static_cast<YSingle>(pInfo->HRcN * 0.0254f / pInfo->HRcD));
  const YSingle vertical = static_cast<YSingle>(std::pow(10.0, pInfo->VRcE) *
                                                static_cast<YSingle>(pInfo->VRcN * 0.0254f / pInfo->VRcD));
  Y_CHECK(YImageSetHorzResolution(hImage, horizontal));
  return YImageSetVertResolution(hImage, vertical);
}

// Fills the planes (and for an indexed image the palette) from the decoded
// components.
YResult FillImage(const ymedia::opj::Decoder& decoder, const Jpeg2KInfo* pInfo, YPixelFormat format,
                  const Jpeg2KComponentMapping* pMapping, YInt32 paletteComponent, HYObject hImage) {
  // An indexed format gets its palette built from the mapped columns and its plane from the raw
  // indices. Other formats are filled channel by channel, each either directly from a component or
  // through a palette column. In both cases sYCC is converted last, once all the channels it needs
  // are in place.
  const YInt32 channels = ymedia::ChannelCount(format);
  const YSizeType channelSize = static_cast<YSizeType>(ymedia::ChannelSize(format));
  const YUInt32 width = pInfo->Width, height = pInfo->Height;
  const YUInt32 componentCount = decoder.GetHeader().componentCount;
  auto columnDepth = [pInfo](YUInt8 column) -> YUInt8 {
    // A column without a depth gets the byte 0, meaning unsigned 1 bit. The lambda after this one
    // returns null for a column without values, which the copying code reports as an error.
    return column < pInfo->PaletteColumnBitDepthsLength ? pInfo->PaletteColumnBitDepths[column] : 0;
  };
  auto column = [pInfo](YUInt8 index) -> const YInt32* {
    return pInfo->paletteValues != nullptr && index < pInfo->paletteValueColumnCount ? pInfo->paletteValues[index]
                                                                                      : nullptr;
  };
  if (ymedia::IsIndexed(format)) {
    YInt32 length = pInfo->PaletteEntryCount;
    // Entries beyond what the pixel format can address are dropped.
    if (length > ymedia::MaxPaletteLength(format)) length = ymedia::MaxPaletteLength(format);
    const YSizeType entrySize = static_cast<YSizeType>(ymedia::PaletteEntrySize(format));
    void* pBlock = nullptr;
    // This block is owned here until YMemoryFree below, so errors up to that point are kept in
    // result instead of being returned at once.
    Y_CHECK(YMemoryAllocateZeroed(entrySize * static_cast<YSizeType>(length), &pBlock));
    auto* pPalette = static_cast<YUInt8*>(pBlock);
    YResult result = Y_OK;
    for (YInt32 c = 0; c < channels && Y_SUCCEEDED(result); ++c) {
      if (pMapping[c].MapType != j2kcmtPaletteMapping) {
        result = Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED);
        break;
      }
      const YUInt8 depthByte = columnDepth(pMapping[c].PaletteColumn);
      // The palette is handled as an image one row high and length pixels wide, with each column
      // as a plane of samples. With three 8-bit channels and 3-byte entries, channel 1 is written
      // at bytes 1, 4, 7 and so on.
      result = ymedia::YJpeg2KCopyPlane(static_cast<YUInt32>(length), 1, 1, 1, nullptr, 0, ymedia::Jp2Depth(depthByte),
                                        ymedia::Jp2IsSigned(depthByte) ? Y_TRUE : Y_FALSE,
                                        column(pMapping[c].PaletteColumn), format, static_cast<YUInt32>(length), 1,
                                        pPalette + static_cast<YSizeType>(c) * channelSize,
                                        entrySize * static_cast<YSizeType>(length), entrySize);
    }
    // For an indexed image the colours are in the palette, so the conversion applies to its
    // entries; the pixel indices must not go through it.
    if (Y_SUCCEEDED(result) && pInfo->Colorspace == j2kcsYCC) {
      result = ymedia::YJpeg2KYccToRgb(static_cast<YUInt32>(length), 1, format, pPalette, pPalette + channelSize,
                                       pPalette + 2 * channelSize, entrySize * static_cast<YSizeType>(length), entrySize);
    }
    if (Y_SUCCEEDED(result)) {
      result = YImageSetPaletteFromMemory(hImage, pPalette, entrySize * static_cast<YSizeType>(length), length);
    }
    // Freed before the result is checked, so that a failure does not leak the block.
    YMemoryFree(pPalette);
    Y_CHECK(result);
    // The indices go into the plane unchanged, one byte per pixel.
    const ymedia::opj::Component c = decoder.GetComponent(static_cast<YUInt32>(paletteComponent));
    // Passing 8 as the precision, not the component's own, turns rescaling off. With a real
    // precision of 4, index 3 would be stretched to 51 and select the wrong entry.
    return ymedia::YJpeg2KCopyPlane(c.w, c.h, c.dx, c.dy, nullptr, 0, 8, Y_FALSE, c.data, ypfGrayscale8U, width, height,
                                    ymedia::ImagePlanePtr(hImage, 0), ymedia::ImageStride(hImage), 1);
  }
  for (YInt32 ch = 0; ch < channels; ++ch) {
    const Jpeg2KComponentMapping& entry = pMapping[ch];
    // The mapping comes from the file's header, so the index is checked against the components
    // that the code stream really has before it is used.
    if (entry.Index >= componentCount) return FileFormat(u"JPEG 2000 code stream component info is invalid");
    const ymedia::opj::Component c = decoder.GetComponent(entry.Index);
    // A separated format has one plane per channel, with samples one channel size apart. An
    // interleaved one has a single plane, where the channel starts ch samples into the pixel and
    // repeats every pixel size.
    YUInt8* pPlane = ymedia::ImagePlanePtr(hImage, ymedia::IsSeparated(format) ? ch : 0);
    if (!ymedia::IsSeparated(format)) pPlane += static_cast<YSizeType>(ch) * channelSize;
    const YSizeType step = ymedia::IsSeparated(format) ? channelSize : static_cast<YSizeType>(ymedia::PixelSize(format));
    // The component's samples serve as palette indices here, so the depth and sign come from the
    // palette column, not from the component.
    if (entry.MapType == j2kcmtPaletteMapping) {
      const YUInt8 depthByte = columnDepth(entry.PaletteColumn);
      const YInt32* pColumn = column(entry.PaletteColumn);
      if (pColumn == nullptr) return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED);
      Y_CHECK(ymedia::YJpeg2KCopyPlane(c.w, c.h, c.dx, c.dy, c.data, pInfo->PaletteEntryCount,
                                       ymedia::Jp2Depth(depthByte), ymedia::Jp2IsSigned(depthByte) ? Y_TRUE : Y_FALSE,
                                       pColumn, format, width, height, pPlane, ymedia::ImageStride(hImage), step));
    } else if (entry.MapType == j2kcmtDirectUse) {
      Y_CHECK(ymedia::YJpeg2KCopyPlane(c.w, c.h, c.dx, c.dy, nullptr, 0, c.precision, c.isSigned ? Y_TRUE : Y_FALSE,
                                       c.data, format, width, height, pPlane, ymedia::ImageStride(hImage), step));
    } else {
      return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED);
    }
  }
  // Done after the loop because the conversion needs all three channels at full image size, with
  // subsampled chroma already replicated. It addresses planes 0 to 2 with a step of one sample,
  // which is the layout of a separated format.
  if (pInfo->Colorspace == j2kcsYCC && channels >= 3) {
    // The three colour planes; an alpha plane after them is left as it is.
    Y_CHECK(ymedia::YJpeg2KYccToRgb(width, height, format, ymedia::ImagePlanePtr(hImage, 0),
                                    ymedia::ImagePlanePtr(hImage, 1), ymedia::ImagePlanePtr(hImage, 2),
                                    ymedia::ImageStride(hImage), channelSize));
  }
  return Y_OK;
}

// Decodes the code stream at pData into a new image; heldBytes: the
// reader's copy of the stream, which holds it.
YResult DecodeImage(const YUInt8* pData, YSizeType size, YSizeType heldBytes, bool isCodestream, HYObject hInfo,
                    YUInt32 flags, HYObject* phImage) {
  Jpeg2KInfo* pInfo = Jpeg2KInfoOfUnchecked(hInfo);
  ymedia::opj::Decoder decoder;
  // Only the code stream's header is parsed here. Sample memory is not committed until Decode,
  // after every size and limit check below has passed.
  Y_CHECK(decoder.ReadHeader(pData, size));
  const ymedia::opj::Header header = decoder.GetHeader();
  if (isCodestream) {
    Y_CHECK(DeriveHeader(decoder, pInfo));
  } else {
    if (header.x1 - header.x0 != pInfo->Width || header.y1 - header.y0 != pInfo->Height) {
      return FileFormat(u"JPEG 2000 code stream info does not match JP2 header");
    }
    if (header.componentCount != pInfo->ComponentCount) {
      return FileFormat(u"JPEG 2000 code stream number of component does not match JP2 header value");
    }
  }
  YPixelFormat format = 0;
  Jpeg2KComponentMapping* pMapping = nullptr;
  YInt32 paletteComponent = -1;
  // There is no image yet, hence the null. The mapping belongs to this function from here on, so
  // later steps chain through result instead of returning, until YMemoryFree releases it.
  Y_CHECK(ymedia::YJpeg2KInfoCheckImage(hInfo, nullptr, flags, &format, &pMapping, &paletteComponent));
  YResult result = CheckComponents(decoder, pInfo);
  if (Y_SUCCEEDED(result)) result = ymedia::CheckDecodingLimit(format, pInfo->Width, pInfo->Height);
  // The load's peak holds OpenJPEG's memory, the stream's copy and the image
  // filled while the decoder lives: all of it counts against the limit.
  YUInt64 imageBytes = 0;
  if (Y_SUCCEEDED(result) && !ymedia::ImagePixelBytes(format, pInfo->Width, pInfo->Height, &imageBytes)) {
    result = ycore::ReportOverflow();
  }
  if (Y_SUCCEEDED(result)) result = decoder.Decode(imageBytes + heldBytes);
  // The reference drops a partly filled image if a later step fails. It is handed to the caller
  // only by the release at the end, so phImage never receives an incomplete image.
  ycore::Ref<HYObject> image;
  if (Y_SUCCEEDED(result)) result = YImageCreate(format, pInfo->Width, pInfo->Height, 0, 0, image.out());
  if (Y_SUCCEEDED(result)) result = SetResolution(pInfo, image.get());
  if (Y_SUCCEEDED(result)) result = FillImage(decoder, pInfo, format, pMapping, paletteComponent, image.get());
  YMemoryFree(pMapping);
  Y_CHECK(result);
  *phImage = image.release();
  return Y_OK;
}

// Loads everything from the current position to the end of the stream into hData and points the
// cursor at it. The starting position is returned because cursor offsets count from there, not
// from the start of the stream.
YResult ReadAll(Jpeg2KReader* pReader, YInt64* pStart) {
  YInt64 position = 0, length = 0;
  Y_CHECK(YBinaryReaderGetPosition(pReader->hBinaryReader, &position));
  Y_CHECK(YStreamGetLength(pReader->base.Stream, &length));
  // A position at or past the end gives an empty buffer instead of a negative size.
  const YInt64 size = length > position ? length - position : 0;
  // Matters where YSizeType is narrower than 64 bits: the cast below would otherwise cut the size
  // short.
  if (static_cast<YUInt64>(size) > SIZE_MAX) return ycore::ReportOverflow();
  ycore::ClearHandle(&pReader->hData);
  Y_CHECK(YBinaryReaderReadNewBuffer(pReader->hBinaryReader, static_cast<YSizeType>(size), Y_TRUE, &pReader->hData));
  void* pBytes = nullptr;
  YSizeType count = 0;
  Y_CHECK(YBufferGetPtr(pReader->hData, &pBytes));
  Y_CHECK(YBufferGetSize(pReader->hData, &count));
  // The cursor and the code stream pointer later taken from it refer to memory held by hData, so
  // that buffer has to outlive both.
  pReader->cursor = ycore::ByteCursor(pBytes, count);
  *pStart = position;
  return Y_OK;
}

YResult ReadHeaderAndImage(Jpeg2KReader* pReader, YUInt32 flags, HYObject hInfo, HYObject* phImage,
                           YBoolean* pHasImage) {
  // Loads the bytes, tells a bare code stream from a JP2 file by its signature, reads the boxes of
  // the latter into hInfo, and decodes only when the caller asked for an image.
  Jpeg2KInfo* pInfo = Jpeg2KInfoOfUnchecked(hInfo);
  YInt64 start = 0;
  Y_CHECK(ReadAll(pReader, &start));
  YBoolean isCodestream = Y_FALSE;
  Y_CHECK(ymedia::YJp2ReadSignature(pReader, &isCodestream));
  if (!isCodestream) {
    Y_CHECK(ymedia::YJp2ReadFileTypeBox(pReader, pInfo));
    Y_CHECK(ymedia::YJp2ReadHeaderBox(pReader, pInfo));
  }
  // Set as soon as the header has been read, so it stays true even if the decoding that follows
  // fails.
  if (pHasImage != nullptr) *pHasImage = Y_TRUE;
  if (phImage == nullptr) {
    // Only the header was wanted: the stream stays after it.
    return YBinaryReaderSetPosition(pReader->hBinaryReader, start + static_cast<YInt64>(pReader->cursor.Position()));
  }
  const YUInt8* pData = nullptr;
  YSizeType size = 0;
  if (isCodestream) {
    // A bare code stream has no box to give its length, so it takes all the bytes that are left.
    size = pReader->cursor.Remaining();
    Y_CHECK(pReader->cursor.View(size, &pData));
  } else {
    Y_CHECK(ymedia::YJp2ReadCodestreamBox(pReader, &pData, &size));
  }
  // The cursor's full size is passed, not the code stream's, because the whole copy of the stream
  // stays in memory during decoding.
  return DecodeImage(pData, size, pReader->cursor.Size(), isCodestream != Y_FALSE, hInfo, flags, phImage);
}

// ---- Reader type --------------------------------------------------------------------------

YResult YJpeg2KReaderInit(HYObject hObject) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  Jpeg2KReader* pReader = Jpeg2KReaderOfUnchecked(hObject);
  Y_CHECK(YStackInit(&pReader->boxes, sizeof(ymedia::Jp2Box), nullptr));
  // Set only after YStackInit has succeeded, so that YJpeg2KReaderDispose does not dispose of a
  // stack that was never set up.
  pReader->boxesReady = Y_TRUE;
  return Y_OK;
}

YResult YJpeg2KReaderDispose(HYObject hObject) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  Jpeg2KReader* pReader = Jpeg2KReaderOfUnchecked(hObject);
  ycore::ClearHandle(&pReader->hBinaryReader);
  ycore::ClearHandle(&pReader->hData);
  if (pReader->boxesReady) YStackDispose(&pReader->boxes);
  // Cleared so that a second call does not dispose of the stack again.
  pReader->boxesReady = Y_FALSE;
  return Y_OK;
}

YResult YJpeg2KReaderRead(HYObject hReader, YUInt32 flags, HYObject hInfo, HYObject* phImage,
                                     YBoolean* pHasImage) noexcept {
  // Cleared before the argument checks, so the caller finds null here after any failure.
  if (phImage != nullptr) *phImage = nullptr;
  Y_CHECK_ARG_NULL(hReader);
  Y_CHECK_ARG_NULL(hInfo);
  Jpeg2KReader* pReader = Jpeg2KReaderOfUnchecked(hReader);
  // A read that failed inside a box can leave entries open, and the next read's bytes would then
  // be counted against them.
  YStackClear(&pReader->boxes);
  // The result is held back so that the cleanup below runs on success and failure alike.
  YResult result = ReadHeaderAndImage(pReader, flags, hInfo, phImage, pHasImage);
  // The bytes are not kept past the read.
  pReader->cursor = ycore::ByteCursor();
  ycore::ClearHandle(&pReader->hData);
  return result;
}

// Opens a big-endian binary reader over the reader's stream.
YResult YJpeg2KReaderOpen(HYObject hReader, YUInt32 flags) { return ymedia::OpenBinaryReader<Jpeg2KReader, yboBigEndian>(hReader, flags); }

// The functions above are local to this file and are reached through this record. Its instance
// size covers the whole Jpeg2KReader, whose first member is the ImageReader base, so one handle
// can be viewed as either type.
constexpr ymedia::ImageReaderTypeRecord kReaderRecord = {
    .object = ycore::ObjectPart<ymedia::ImageReaderTypeRecord>(YMediaModuleOf, {
        .name = u"JPEG_2K_Reader",
        .baseTypeOf = YImageReaderTypeOf,
        .baseInstanceSize = sizeof(ymedia::ImageReader),
        .instanceSize = sizeof(Jpeg2KReader),
        .kind = Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT,
        .instanceInit = YJpeg2KReaderInit,
        .dispose = YJpeg2KReaderDispose,
    }),
    .IsMultiImage = nullptr,      // IsMultiImage, inherited: one image
    .Open = YJpeg2KReaderOpen,
    .Read = YJpeg2KReaderRead,
};

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YJpeg2KReader, kReaderRecord);
