// The translation between a JP2 header and a pixel format: which pixel format
// a header's image has and which code-stream component (directly or through
// a palette column) fills each channel, the checks a writer makes on an
// image, and the header prepared for writing an image of a pixel format.
#include "media/formats/jpeg2k_private.h"

#include <cmath>

namespace {

using ymedia::Jpeg2KInfoOfUnchecked;
using ymedia::Jpeg2KInfo;

// The depth byte of a mapping entry.
YUInt8 EntryDepthByte(const Jpeg2KInfo* pInfo, const Jpeg2KComponentMapping& entry) {
  // A palette-mapped channel has the depth of its palette column, since its component holds just
  // the index. A column past the stored depths gives 0.
  if (entry.MapType == j2kcmtPaletteMapping) {
    return entry.PaletteColumn < pInfo->PaletteColumnBitDepthsLength ? pInfo->PaletteColumnBitDepths[entry.PaletteColumn]
                                                                     : 0;
  }
  // 255 is the JP2 mark for components of differing depths, which are then listed in
  // BitsPerComponents.
  if (pInfo->BitsPerComponent != 255) return pInfo->BitsPerComponent;
  return entry.Index < pInfo->BitsPerComponentsLength ? pInfo->BitsPerComponents[entry.Index] : 0;
}

// The depth byte of code-stream component index.
YUInt8 ComponentDepthByte(const Jpeg2KInfo* pInfo, YInt32 index) {
  if (pInfo->BitsPerComponent != 255) return pInfo->BitsPerComponent;
  return index >= 0 && index < pInfo->BitsPerComponentsLength ? pInfo->BitsPerComponents[index] : 0;
}

// The mapping entry that fills a channel from component index.
Jpeg2KComponentMapping EntryForComponent(const Jpeg2KInfo* pInfo, YUInt16 index) {
  if (pInfo->ComponentMappingsLength > 0) {
    // With mappings present, channels are the mapping entries, so index picks an entry here and
    // not a component. Past the last entry it falls back to direct use.
    if (index < pInfo->ComponentMappingsLength) return pInfo->ComponentMappings[index];
    return {index, j2kcmtDirectUse, 0};
  }
  return {index, j2kcmtDirectUse, 0};
}

bool IsOpacity(Jpeg2KChannelType type) { return type == j2kctOpacity || type == j2kctPremultipliedOpacity; }

}  // namespace

namespace ymedia {

// A non-null pMapping receives a block of m entries in channel order, the extra channel last,
// which the caller frees with YMemoryFree. It is cleared first, so a failure leaves it null.
// pPixelFormat must not be null. pPaletteComponent gets -1 when no channel goes through a palette.
YResult YJpeg2KInfoToPixelFormat(HYObject hInfo, YUInt32 flags, YPixelFormat* pPixelFormat,
                                 Jpeg2KComponentMapping** pMapping, YInt32* pPaletteComponent) noexcept {
  if (pMapping != nullptr) *pMapping = nullptr;
  Y_CHECK_ARG_NULL(hInfo);
  const Jpeg2KInfo* pInfo = Jpeg2KInfoOfUnchecked(hInfo);
  YPixelType pixelType = yptUndefined;
  switch (pInfo->Colorspace) {
    case j2kcsRGB:
    case j2kcsYCC: pixelType = yptRgb; break;
    case j2kcGrayscale: pixelType = yptGrayscale; break;
    default:
      // Bit 0 of flags lets an unknown colour space through with an undefined pixel type.
      if ((flags & 1u) == 0) return ycore::ReportNotSupported(u"Unknown pixel type not supported");
      break;
  }
  const bool hasMapping = pInfo->ComponentMappingsLength > 0;
  YInt32 n = hasMapping ? pInfo->ComponentMappingsLength : pInfo->ComponentCount;
  YExtraChannel extra = yecNone;
  YInt32 firstOpacityIndex = -1;
  const bool hasDefinitions = pInfo->ChannelDefinitionsLength > 0;
  if (hasDefinitions) {
    bool anyOpacity = false, anyPremultiplied = false, wholeImage = false, differentIndex = false;
    YInt32 largest = 0;
    for (YInt32 i = 0; i < pInfo->ChannelDefinitionsLength; ++i) {
      const Jpeg2KChannelDefinition& definition = pInfo->ChannelDefinitions[i];
      if (definition.Type == j2kctOpacity) anyOpacity = true;
      if (definition.Type == j2kctPremultipliedOpacity) anyPremultiplied = true;
      if (IsOpacity(definition.Type)) {
        if (definition.Association == 0) wholeImage = true;
        if (firstOpacityIndex < 0) {
          firstOpacityIndex = definition.Index;
        } else if (definition.Index != firstOpacityIndex) {
          differentIndex = true;
        }
      }
      // Associations number the colours from 1; 0 means the whole image and 65535 no association,
      // so neither counts. For RGB the largest is 3, which becomes n.
      if (definition.Association != 0 && definition.Association != 65535 && definition.Association > largest) {
        largest = definition.Association;
      }
    }
    n = largest;
    const bool anyOpacityDefinition = anyOpacity || anyPremultiplied;
    if (pixelType == yptUndefined) {
      if (anyOpacityDefinition)
        return ycore::ReportNotSupported(u"Opacity channels are not supported with unspecified color space in JP2");
    } else {
      // Opacity for the whole image needs no further test. Otherwise it is given colour by colour,
      // and as the pixel format has one extra channel, all colours must name the same opacity
      // channel, of one kind.
      if (anyOpacityDefinition && !wholeImage) {
        if (anyOpacity && anyPremultiplied) {
          return ycore::ReportNotSupported(
              u"Mixed use of opacity and premultiplied opacity channels not supported in JP2");
        }
        if (differentIndex) {
          return ycore::ReportNotSupported(
              u"Use of different opacity channel for different colors is not supported in JP2");
        }
        for (YInt32 colour = 1; colour <= n; ++colour) {
          bool found = false;
          for (YInt32 i = 0; i < pInfo->ChannelDefinitionsLength && !found; ++i) {
            found = IsOpacity(pInfo->ChannelDefinitions[i].Type) && pInfo->ChannelDefinitions[i].Association == colour;
          }
          if (!found) return ycore::ReportNotSupported(u"Opacity information is not specified for all colors in JP2");
        }
      }
      // Where a whole-image opacity let both kinds through, plain alpha wins over premultiplied.
      extra = anyOpacity ? yecAlpha : anyPremultiplied ? yecPAlpha : yecNone;
    }
  } else if (pixelType == yptRgb && n == 4) {
    // Without definitions, a fourth RGB channel is taken as alpha, and so is the second of a gray
    // image below.
    n = 3;
    extra = yecAlpha;
  } else if (pixelType == yptGrayscale && n == 2) {
    n = 1;
    extra = yecAlpha;
  }
  // A one-channel sRGB header without a palette is a gray image, as common
  // fingerprint encoders write it; Colorspace keeps the value read.
  if (pInfo->Colorspace == j2kcsRGB && n == 1 && extra == yecNone && !hasMapping) pixelType = yptGrayscale;
  const YInt32 m = n + (extra != yecNone ? 1 : 0);
  // This also keeps m within the 15 places of entries. n is 0 when no definition is associated
  // with a colour.
  if (m <= 0 || m > 15) {
    // No pixel format holds that many channels: the format's own refusal.
    YPixelFormat refused = 0;
    return YPixelFormatMake(pixelType, extra, m, ycfUnsignedInteger, 8, 0, m > 1 ? Y_TRUE : Y_FALSE, &refused);
  }
  Jpeg2KComponentMapping entries[15] = {};
  if (hasDefinitions) {
    for (YInt32 i = 0; i < pInfo->ChannelDefinitionsLength; ++i) {
      const Jpeg2KChannelDefinition& definition = pInfo->ChannelDefinitions[i];
      if (definition.Type != j2kctColor || definition.Association == 0 || definition.Association > n) continue;
      // Channels are placed by colour number, not file order: if component 0 is blue, with
      // association 3, it fills entries[2].
      entries[definition.Association - 1] = EntryForComponent(pInfo, definition.Index);
    }
    if (extra != yecNone) entries[m - 1] = EntryForComponent(pInfo, static_cast<YUInt16>(firstOpacityIndex));
  } else {
    for (YInt32 i = 0; i < m; ++i) {
      entries[i] = hasMapping ? pInfo->ComponentMappings[i] : Jpeg2KComponentMapping{static_cast<YUInt16>(i), j2kcmtDirectUse, 0};
    }
  }
  YInt32 depth = 0;
  bool anySigned = false, anyUnsigned = false;
  for (YInt32 i = 0; i < m; ++i) {
    const YUInt8 depthByte = EntryDepthByte(pInfo, entries[i]);
    if (Jp2Depth(depthByte) > depth) depth = Jp2Depth(depthByte);
    (Jp2IsSigned(depthByte) ? anySigned : anyUnsigned) = true;
  }
  // A signed format needs one more bit to hold unsigned values too: 255 takes 9 signed bits, so a
  // mix of 8-bit channels ends up with 16.
  if (anySigned && anyUnsigned) ++depth;
  YChannelFormat channelFormat = anySigned ? ycfSignedInteger : ycfUnsignedInteger;
  YInt32 bits = 8;
  while (bits < depth) bits *= 2;
  YInt32 paletteComponent = -1;
  bool anyDirect = false, sameIndex = true;
  for (YInt32 i = 0; i < m; ++i) {
    if (entries[i].MapType != j2kcmtDirectUse && entries[i].MapType != j2kcmtPaletteMapping) {
      return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED);
    }
    if (entries[i].MapType == j2kcmtDirectUse) {
      anyDirect = true;
    } else if (paletteComponent < 0) {
      paletteComponent = entries[i].Index;
    } else if (entries[i].Index != paletteComponent) {
      sameIndex = false;
    }
  }
  YInt32 bitsPerIndex = 0;
  // An indexed format needs RGB, no profile, and all channels read through the palette from one
  // component of at most 8 bits. Narrower indexes still get 8 bits. In other cases the format
  // describes the channel values themselves.
  if (pixelType == yptRgb && paletteComponent >= 0 && !anyDirect && sameIndex && pInfo->Profile == jpeg2kpNone &&
      Jp2Depth(ComponentDepthByte(pInfo, paletteComponent)) <= 8) {
    bitsPerIndex = 8;
  }
  YInt32 channels = m;
  // A profile overrides the format found so far but not m, so the mapping can hold more entries
  // than the format has channels.
  switch (pInfo->Profile) {
    case jpeg2kpNone: break;
    case jpeg2kpFingerprint_1000_PPI:
      pixelType = yptGrayscale;
      channels = 1;
      extra = yecNone;
      bits = 8;
      break;
    case jpeg2kpFaceLossy:
    case jpeg2kpFaceLossless:
      if (extra != yecNone) {
        extra = yecNone;
        --channels;
      }
      bits = bits == 8 ? 8 : 16;
      break;
    default: return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED);
  }
  const YBoolean separated = bitsPerIndex == 0 && channels > 1 ? Y_TRUE : Y_FALSE;
  YPixelFormat format = 0;
  Y_CHECK(YPixelFormatMake(pixelType, extra, channels, channelFormat, bits, bitsPerIndex, separated, &format));
  if (pMapping != nullptr) {
    void* pBlock = nullptr;
    // Allocated after the last step that can refuse the format, so the earlier returns have
    // nothing to free.
    Y_CHECK(YMemoryAllocate(sizeof(Jpeg2KComponentMapping) * static_cast<YSizeType>(m), &pBlock));
    auto* pEntries = static_cast<Jpeg2KComponentMapping*>(pBlock);
    for (YInt32 i = 0; i < m; ++i) pEntries[i] = entries[i];
    *pMapping = pEntries;
  }
  *pPixelFormat = format;
  if (pPaletteComponent != nullptr) *pPaletteComponent = paletteComponent;
  return Y_OK;
}

// Either handle may be null, and the tests that need it are then skipped; the profile tests need
// both. Without an info the format is reported as 0 and the palette component as -1.
YResult YJpeg2KInfoCheckImage(HYObject hInfo, HYObject hImage, YUInt32 flags, YPixelFormat* pPixelFormat,
                              Jpeg2KComponentMapping** pMapping, YInt32* pPaletteComponent) noexcept {
  if (pMapping != nullptr) *pMapping = nullptr;
  Jpeg2KComponentMapping* pEntries = nullptr;
  YPixelFormat format = 0;
  YInt32 paletteComponent = -1;
  // The mapping is requested even if the caller wants none, so each exit below must free pEntries
  // or hand it over.
  if (hInfo != nullptr) Y_CHECK(YJpeg2KInfoToPixelFormat(hInfo, flags, &format, &pEntries, &paletteComponent));
  YResult result = Y_OK;
  if (hImage != nullptr) {
    const YPixelFormat imageFormat = ImageFormatOf(hImage);
    if (hInfo != nullptr && Jpeg2KInfoOfUnchecked(hInfo)->Profile != jpeg2kpNone) {
      if (SampleType(imageFormat) == yptUndefined) {
        result = ycore::ReportInvalidArgument(
            u"JPEG 2000 format with profile is not compatible with images with undefined pixel type", nullptr);
      } else if (BitsPerChannel(imageFormat) < 8) {
        result = ycore::ReportInvalidArgument(
            u"JPEG 2000 format with profile is not compatible with images with less than 8 bits per channel", nullptr);
      }
    }
    if (Y_SUCCEEDED(result) &&
        (ImageWidth(hImage) > static_cast<YUInt32>(INT32_MAX) || ImageHeight(hImage) > static_cast<YUInt32>(INT32_MAX))) {
      result =
          ycore::ReportNotSupported(u"JPEG 2000 format does not support images with dimensions greater than Y_INT_MAX");
    }
  }
  if (Y_FAILED(result)) {
    YMemoryFree(pEntries);
    return result;
  }
  if (pPixelFormat != nullptr) *pPixelFormat = format;
  if (pPaletteComponent != nullptr) *pPaletteComponent = paletteComponent;
  if (pMapping != nullptr) {
    *pMapping = pEntries;
  } else {
    YMemoryFree(pEntries);
  }
  return Y_OK;
}

// Describes the pixel format in the header fields; the palette's entry count and values are not
// set here. A failure can leave the info partly filled.
YResult YJpeg2KInfoFromPixelFormat(HYObject hInfo, YPixelFormat pixelFormat) noexcept {
  Y_CHECK_ARG_NULL(hInfo);
  Jpeg2KInfo* pInfo = Jpeg2KInfoOfUnchecked(hInfo);
  const bool indexed = IsIndexed(pixelFormat);
  const YInt32 channels = ChannelCount(pixelFormat);
  pInfo->Brand = kJp2Brand;
  pInfo->ComponentCount = static_cast<YUInt16>(indexed ? 1 : channels);
  pInfo->SpecificationMethod = 1;
  // The low seven bits hold the depth less one and the top bit marks signed values: unsigned 8
  // bits gives 7, signed 16 bits gives 128 + 15 = 143.
  pInfo->BitsPerComponent =
      static_cast<YUInt8>((ChannelFormat(pixelFormat) == ycfSignedInteger ? 128 : 0) + BitsPerChannel(pixelFormat) - 1);
  switch (SampleType(pixelFormat)) {
    case yptGrayscale: pInfo->Colorspace = j2kcGrayscale; break;
    case yptRgb: pInfo->Colorspace = j2kcsRGB; break;
    default: return Y_REPORT_CODE(Y_E_NOT_SUPPORTED);
  }
  if (indexed) {
    Y_CHECK(Jpeg2KAllocateArray(reinterpret_cast<void**>(&pInfo->ComponentMappings), &pInfo->ComponentMappingsLength,
                                sizeof(Jpeg2KComponentMapping), channels));
    for (YInt32 c = 0; c < channels; ++c) {
      // Component 0 carries the indexes, and palette column c supplies channel c.
      pInfo->ComponentMappings[c] = {0, j2kcmtPaletteMapping, static_cast<YUInt8>(c)};
    }
    pInfo->PaletteColumnCount = static_cast<YUInt8>(channels);
    Y_CHECK(Jpeg2KAllocateArray(reinterpret_cast<void**>(&pInfo->PaletteColumnBitDepths),
                                &pInfo->PaletteColumnBitDepthsLength, 1, channels));
    for (YInt32 c = 0; c < channels; ++c) pInfo->PaletteColumnBitDepths[c] = pInfo->BitsPerComponent;
  }
  const YInt32 extra = ExtraChannel(pixelFormat);
  if (extra != yecNone) {
    Jpeg2KChannelType opacity = j2kctOpacity;
    if (extra == yecPAlpha) {
      opacity = j2kctPremultipliedOpacity;
    } else if (extra != yecAlpha) {
      return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED);
    }
    const YInt32 k = channels - 1;
    // Each of the k colours gets a colour definition and an opacity definition, the latter all
    // naming channel k. For RGB with alpha, channels 0 to 2 get associations 1 to 3, and channel 3
    // appears three times, with 1 to 3. YJpeg2KInfoToPixelFormat reads this back as three colours
    // and one extra channel.
    Y_CHECK(Jpeg2KAllocateArray(reinterpret_cast<void**>(&pInfo->ChannelDefinitions), &pInfo->ChannelDefinitionsLength,
                                sizeof(Jpeg2KChannelDefinition), 2 * k));
    for (YInt32 i = 0; i < k; ++i) {
      pInfo->ChannelDefinitions[i] = {static_cast<YUInt16>(i), j2kctColor, static_cast<YUInt16>(i + 1)};
      pInfo->ChannelDefinitions[k + i] = {static_cast<YUInt16>(k), opacity, static_cast<YUInt16>(i + 1)};
    }
  }
  return Y_OK;
}

YResult YJpeg2KInfoPrepareForImage(HYObject hInfo, HYObject hImage, HYString, YUInt32 flags) {
  Y_CHECK_ARG_NULL(hInfo);
  Y_CHECK_ARG_NULL(hImage);
  // With a null info just the image's dimensions are tested, not its fit to a profile. This comes
  // first so that an image too large leaves the info untouched.
  Y_CHECK(YJpeg2KInfoCheckImage(nullptr, hImage, flags, nullptr, nullptr, nullptr));
  return YJpeg2KInfoFromPixelFormat(hInfo, ImageFormatOf(hImage));
}

}  // namespace ymedia
