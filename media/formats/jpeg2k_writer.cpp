// The JPEG 2000 writer: the header prepared for the image's pixel format, the
// encoder settings of the profile or the ratio, the image's rows converted
// into OpenJPEG's components, and the JP2 file written around the code
// stream.
#include "media/formats/jpeg2k_private.h"
#include "media/formats/jpeg2k_opj_bridge.h"

#include <cmath>
#include <cstring>

namespace {

using ymedia::Jpeg2KInfoOfUnchecked;
using ymedia::Jpeg2KWriterOfUnchecked;
using ymedia::Jpeg2KInfo;
using ymedia::Jpeg2KWriter;

// The layer ratios, highest first: layers are cumulative, so the first layer
// carries the highest ratio.  The single-precision values of 8/0.015 ...
// 8/0.55 and 10.
constexpr float kLayerRatios[] = {533.33337f, 320.0f, 200.0f, 133.33334f, 80.0f, 53.333332f, 32.0f, 22.857143f,
                                  14.545454f, 10.0f};

// How often the larger side halves before it is 64 or less; at least 1, as
// the encoder needs one resolution.
YInt32 FaceResolutions(YUInt32 width, YUInt32 height) {
  // An example: 640 by 480 starts at 640 and halves to 320, 160, 80 and 40, so the count is 4. A
  // side of exactly 64 does not enter the loop and ends at the minimum of 1.
  YUInt32 side = width > height ? width : height;
  YInt32 count = 0;
  while (side > 64) {
    side /= 2;
    ++count;
  }
  return count < 1 ? 1 : count;
}

// Builds the settings in a local and copies them out only at the end, so a profile that is not
// implemented leaves *pSettings as it was. The size matters twice: the face profiles derive their
// resolutions from the larger side, and the cap at the end comes from the smaller one.
YResult Settings(const Jpeg2KInfo* pInfo, YPixelFormat format, YUInt32 width, YUInt32 height,
                 ymedia::opj::EncodeSettings* pSettings) {
  ymedia::opj::EncodeSettings s{};
  // The component transform mixes three colour channels, so gray, four-channel and indexed images
  // go without it.
  s.componentTransform = !ymedia::IsIndexed(format) && ymedia::ChannelCount(format) == 3;
  switch (pInfo->Profile) {
    case jpeg2kpNone:
      // This profile keeps the reversible transform even when a ratio above 1 makes the result
      // lossy. An indexed image ignores the ratio: an index changed by lossy coding would select
      // an unrelated palette entry.
      s.irreversible = false;
      s.resolutions = 6;
      s.progression = ymedia::opj::Progression::LRCP;
      s.layerCount = 1;
      // A ratio of 1 or less (or NaN) asks for no compression: lossless.
      s.rates[0] = ymedia::IsIndexed(format) || !(pInfo->Ratio > 1.0f) ? 0.0f : pInfo->Ratio;
      if (ymedia::IsIndexed(format)) s.componentTransform = false;
      break;
    case jpeg2kpFingerprint_1000_PPI:
      s.irreversible = true;
      s.resolutions = 6;
      s.progression = ymedia::opj::Progression::RPCL;
      // Nine layers use the table's ratios from 533.3 down to 14.5; the last entry, 10, is left to
      // the lossy face profile, which uses all ten.
      s.layerCount = 9;
      for (YInt32 i = 0; i < 9; ++i) s.rates[i] = kLayerRatios[i];
      break;
    case jpeg2kpFaceLossy:
      s.irreversible = true;
      s.resolutions = FaceResolutions(width, height);
      s.progression = ymedia::opj::Progression::RLCP;
      s.layerCount = 10;
      for (YInt32 i = 0; i < 10; ++i) s.rates[i] = kLayerRatios[i];
      break;
    case jpeg2kpFaceLossless:
      s.irreversible = false;
      s.resolutions = FaceResolutions(width, height);
      s.progression = ymedia::opj::Progression::RLCP;
      s.layerCount = 1;
      // A rate of 0 sets no target size, which together with the reversible transform keeps every
      // sample exact.
      s.rates[0] = 0.0f;
      break;
    default: return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED);
  }
  // The encoder refuses more resolutions than the smaller side can halve.
  YUInt32 side = width < height ? width : height;
  // The cap is 1 plus the number of halvings down to 1. A smaller side of 20 goes 10, 5, 2, 1 and
  // gives 5, so a request for 6 resolutions drops to 5; from 32 upwards 6 fit. A side of 0 or 1
  // gives 1.
  YInt32 cap = 1;
  while (side > 1) {
    side /= 2;
    ++cap;
  }
  if (s.resolutions > cap) s.resolutions = cap;
  *pSettings = s;
  return Y_OK;
}

}  // namespace

namespace ymedia {

// Returns the palette turned on its side: one column per channel, each with one YInt32 per palette
// entry. On success the caller owns the columns and the table that points to them, and has to free
// both. On failure the table pointer is null and *pColumnCount is not written.
YResult YJpeg2KGetPaletteValues(HYObject hImage, YPixelFormat pixelFormat, YInt32*** pararPaletteValues,
                                YInt32* pColumnCount) noexcept {
  Y_CHECK_ARG_NULL(pararPaletteValues);
  *pararPaletteValues = nullptr;
  Y_CHECK_ARG_NULL(pColumnCount);
  Y_CHECK_ARG_NULL(hImage);
  YInt32 length = 0;
  ycore::Ref<HYObject> palette;
  // Converting the palette first means that the values read below have the channel order and depth
  // of pixelFormat, whatever the image's own palette looks like.
  Y_CHECK(YImageCreateConvertedPalette(hImage, pixelFormat, nullptr, nullptr, 0, &length, palette.out()));
  void* pBytes = nullptr;
  // Without a palette buffer pBytes stays null, the copy loop is skipped and the columns keep
  // their zeros.
  if (palette.get() != nullptr) Y_CHECK(YBufferGetPtr(palette.get(), &pBytes));
  const YUInt32 paletteFormat = PaletteFormat(pixelFormat);
  const YInt32 channels = ChannelCount(paletteFormat);
  const YInt32 bits = BitsPerChannel(paletteFormat);
  // Only whole-byte channel widths are handled, as the loop below addresses samples by byte
  // offset. The test comes before the first allocation, so it can return directly.
  if (bits != 8 && bits != 16 && bits != 32) return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED);
  const YSizeType entrySize = static_cast<YSizeType>(ValueSize(paletteFormat));
  const YSizeType channelSize = static_cast<YSizeType>(ChannelSize(paletteFormat));
  void* pTable = nullptr;
  // Zeroed, so that the cleanup, which walks the whole table, finds null and not garbage for
  // columns not yet allocated.
  Y_CHECK(YMemoryAllocateZeroed(sizeof(YInt32*) * static_cast<YSizeType>(channels), &pTable));
  auto** arColumns = static_cast<YInt32**>(pTable);
  YResult result = Y_OK;
  for (YInt32 c = 0; c < channels && Y_SUCCEEDED(result); ++c) {
    void* pColumn = nullptr;
    // An empty palette still gets a column of one zero value, which avoids a request for zero
    // bytes.
    result = YMemoryAllocateZeroed(sizeof(YInt32) * static_cast<YSizeType>(length == 0 ? 1 : length), &pColumn);
    if (Y_FAILED(result)) break;
    arColumns[c] = static_cast<YInt32*>(pColumn);
    const auto* pEntry = static_cast<const YUInt8*>(pBytes);
    for (YInt32 j = 0; j < length && pEntry != nullptr; ++j) {
      // Entry j starts at j * entrySize and channel c lies c * channelSize further on. With three
      // 8-bit channels packed in 3 bytes, channel 1 of entry 2 is at byte 7.
      const YUInt8* p = pEntry + static_cast<YSizeType>(j) * entrySize + static_cast<YSizeType>(c) * channelSize;
      if (bits == 8) {
        arColumns[c][j] = *p;
      } else if (bits == 16) {
        YUInt16 v = 0;
        // Copied through memcpy because the palette is addressed by bytes and p need not be
        // aligned for a 16-bit read.
        std::memcpy(&v, p, sizeof v);
        arColumns[c][j] = v;
      } else {
        // The 32 bits are taken over unchanged, so an unsigned value above INT32_MAX shows up as a
        // negative number in the column.
        std::memcpy(&arColumns[c][j], p, sizeof(YInt32));
      }
    }
  }
  // The columns go before the table, since the table holds the only pointers to them.
  if (Y_FAILED(result)) {
    for (YInt32 c = 0; c < channels; ++c) YMemoryFree(arColumns[c]);
    YMemoryFree(arColumns);
    return result;
  }
  *pararPaletteValues = arColumns;
  *pColumnCount = channels;
  return Y_OK;
}

}  // namespace ymedia

namespace {

// The image's rows, converted into format q, as OpenJPEG's components.
YResult YJpeg2KImageToCodestreamImage(HYObject hImage, YPixelFormat q, const Jpeg2KComponentMapping* pMapping,
                                      ymedia::opj::EncodeImage* pImage) {
  // Converts one image row at a time into q and spreads its samples over the components of pImage,
  // which is created here. pMapping needs an entry for each channel of q, or a single one for an
  // indexed format. Once row buffers exist, failures are kept in result so that the cleanup at the
  // end is reached.
  const YUInt32 width = ymedia::ImageWidth(hImage), height = ymedia::ImageHeight(hImage);
  const bool indexed = ymedia::IsIndexed(q);
  // Palette indices count as unsigned whatever channel format q reports, because they are
  // positions and not sample values.
  const bool isSigned = ymedia::ChannelFormat(q) == ycfSignedInteger && !indexed;
  const YInt32 bits = indexed ? ymedia::BitsPerIndex(q) : ymedia::BitsPerChannel(q);
  const YInt32 planes = ymedia::PlaneCount(q);
  const YInt32 components = indexed ? 1 : ymedia::ChannelCount(q);
  if (components > 4) return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED);
  if (bits != 8 && bits != 16 && bits != 32) return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED);
  const ymedia::opj::ColorSpace space = indexed ? ymedia::opj::ColorSpace::Other
                                        : ymedia::SampleType(q) == yptRgb       ? ymedia::opj::ColorSpace::Srgb
                                        : ymedia::SampleType(q) == yptGrayscale ? ymedia::opj::ColorSpace::Gray
                                                                                : ymedia::opj::ColorSpace::Other;
  Y_CHECK(pImage->Create(width, height, components, bits, isSigned, space));
  // One row buffer per plane of q.
  YUInt64 rowBytes = 0;
  // A separated format keeps one channel per plane, so its rows are sized by channel and not by
  // pixel. A row of 100 pixels in 8-bit RGB takes 300 bytes interleaved, or 100 bytes in each of
  // three planes.
  if (!ymedia::StrideForBits(static_cast<YUInt64>(ymedia::IsSeparated(q) ? ymedia::BitsPerChannel(q)
                                                                          : ymedia::BitsPerPixel(q)),
                             width, 1, &rowBytes)) {
    return ycore::ReportOverflow();
  }
  // Null from the start, so the final loop over the planes is valid even when an allocation failed
  // halfway.
  void* arRows[ymedia::kMaxPlaneCount] = {};
  YResult result = Y_OK;
  for (YInt32 p = 0; p < planes && Y_SUCCEEDED(result); ++p) {
    result = YMemoryAllocate(static_cast<YSizeType>(rowBytes == 0 ? 1 : rowBytes), &arRows[p]);
  }
  // pPalette points into the buffer held here, so this reference has to outlive the conversion. As
  // a local it is released at return, after the conversion has been cleared.
  ycore::Ref<HYObject> palette;
  YInt32 paletteLength = 0;
  void* pPalette = nullptr;
  YSizeType paletteSize = 0;
  if (Y_SUCCEEDED(result) && indexed) {
    result = YImageCreateConvertedPalette(hImage, q, nullptr, nullptr, 0, &paletteLength, palette.out());
    if (Y_SUCCEEDED(result) && palette.get() != nullptr) result = YBufferGetPtr(palette.get(), &pPalette);
    if (Y_SUCCEEDED(result) && palette.get() != nullptr) result = YBufferGetSize(palette.get(), &paletteSize);
  }
  HYPixelFormatConversion hConversion = nullptr;
  if (Y_SUCCEEDED(result)) {
    result = YImageCreatePixelFormatConversion(hImage, q, nullptr, nullptr, pPalette, paletteSize, paletteLength,
                                               arRows, planes, 0, 0, &hConversion);
  }
  // The distance in bytes between two samples of the same channel. For interleaved 16-bit RGB it
  // is 6, with the channels at offsets 0, 2 and 4; for a separated or indexed format the samples
  // are adjacent.
  const YSizeType step = ymedia::IsSeparated(q) || indexed ? static_cast<YSizeType>(bits / 8)
                                                             : static_cast<YSizeType>(ymedia::PixelSize(q));
  for (YUInt32 y = 0; y < height && Y_SUCCEEDED(result); ++y) {
    // Each execution puts the next row into the same buffers, so it must run exactly once per y
    // and the row must be used up before the next call.
    result = YPixelFormatConversionExecute(hConversion);
    for (YInt32 p = 0; p < planes && Y_SUCCEEDED(result); ++p) {
      // An interleaved format has one plane holding every channel.
      const YInt32 channelsInPlane = ymedia::IsSeparated(q) || indexed ? 1 : components;
      for (YInt32 k = 0; k < channelsInPlane; ++k) {
        const YInt32 channel = ymedia::IsSeparated(q) ? p : k;
        // The mapping decides which component a channel goes to, so channel order and component
        // order may differ: if pMapping[0].Index is 2, channel 0 fills component 2. A component is
        // a gapless array of width times height values.
        YInt32* pComponent = pImage->ComponentData(pMapping[channel].Index) + static_cast<YSizeType>(y) * width;
        const auto* pRow = static_cast<const YUInt8*>(arRows[p]) + static_cast<YSizeType>(k) * (bits / 8);
        for (YUInt32 x = 0; x < width; ++x) {
          const YUInt8* pSample = pRow + static_cast<YSizeType>(x) * step;
          if (bits == 8) {
            // The cast to a signed byte extends the sign: 0xFF becomes -1 in a signed format and
            // 255 in an unsigned one.
            pComponent[x] = isSigned ? YInt32{static_cast<YInt8>(*pSample)} : YInt32{*pSample};
          } else if (bits == 16) {
            YUInt16 v = 0;
            std::memcpy(&v, pSample, sizeof v);
            pComponent[x] = isSigned ? YInt32{static_cast<YInt16>(v)} : YInt32{v};
          } else {
            std::memcpy(&pComponent[x], pSample, sizeof(YInt32));
          }
        }
      }
    }
  }
  // The conversion was created with pointers to the row buffers, so it is released before they are
  // freed.
  ycore::ClearHandle(&hConversion);
  for (YInt32 p = 0; p < planes; ++p) YMemoryFree(arRows[p]);
  return result;
}

// The image is encoded completely in memory before the first box is written, so an unsuitable
// format or a failed encoding puts nothing into the output. The caller's hInfo is only read; the
// header is prepared in a separate info object.
YResult WriteImage(Jpeg2KWriter* pWriter, HYObject hImage, HYObject hInfo, YUInt32 flags) {
  const YUInt32 width = ymedia::ImageWidth(hImage), height = ymedia::ImageHeight(hImage);
  YPixelFormat p = 0;
  // The first check works on the caller's info and yields p, the format from which the new info is
  // filled in.
  Y_CHECK(ymedia::YJpeg2KInfoCheckImage(hInfo, hImage, flags, &p, nullptr, nullptr));
  ycore::Ref<HYObject> writeInfo;
  Y_CHECK(YImageFormatCreateInfo(pWriter->base.Format, writeInfo.out()));
  Y_CHECK_ARG_NULL_AS(writeInfo.get(), hWriteInfo);
  Jpeg2KInfo* pInfo = Jpeg2KInfoOfUnchecked(writeInfo.get());
  // Profile and ratio are the caller's choices and are carried over; the header fields are derived
  // from p instead.
  pInfo->Profile = Jpeg2KInfoOfUnchecked(hInfo)->Profile;
  pInfo->Ratio = Jpeg2KInfoOfUnchecked(hInfo)->Ratio;
  Y_CHECK(ymedia::YJpeg2KInfoFromPixelFormat(writeInfo.get(), p));
  YPixelFormat q = 0;
  Jpeg2KComponentMapping* pMapping = nullptr;
  // The second check runs against the prepared info and yields the final format q with its channel
  // mapping. The mapping array belongs to this function from here on.
  Y_CHECK(ymedia::YJpeg2KInfoCheckImage(writeInfo.get(), hImage, flags, &q, &pMapping, nullptr));
  YResult result = Y_OK;
  if (ymedia::IsIndexed(q)) {
    // Any values the info already holds are freed first, because the next call overwrites the
    // pointer. The new ones belong to the info, which the header box is written from.
    ymedia::Jpeg2KFreePaletteValues(pInfo);
    result = ymedia::YJpeg2KGetPaletteValues(hImage, q, &pInfo->paletteValues, &pInfo->paletteValueColumnCount);
    pInfo->PaletteEntryCount = ymedia::ImagePaletteLength(hImage);
  }
  ymedia::opj::EncodeSettings settings{};
  if (Y_SUCCEEDED(result)) result = Settings(pInfo, q, width, height, &settings);
  ymedia::opj::EncodeImage image;
  if (Y_SUCCEEDED(result)) result = YJpeg2KImageToCodestreamImage(hImage, q, pMapping, &image);
  // Freed on success and failure alike; the components are filled by now and the encoder does not
  // need the mapping.
  YMemoryFree(pMapping);
  ymedia::opj::EncodedStream stream;
  if (Y_SUCCEEDED(result)) result = ymedia::opj::Encode(settings, image, &stream);
  // The order is fixed by the JP2 format: signature, file type, header, then code stream. Each
  // step is skipped once result holds a failure, and the first failure is what the caller gets.
  if (Y_SUCCEEDED(result)) result = ymedia::YJp2WriteSignature(pWriter);
  if (Y_SUCCEEDED(result)) result = ymedia::YJp2WriteFileTypeBox(pWriter);
  if (Y_SUCCEEDED(result)) result = ymedia::YJp2WriteHeaderBox(pWriter, pInfo, hImage);
  if (Y_SUCCEEDED(result)) result = ymedia::YJp2WriteCodestreamBox(pWriter, stream.data(), stream.size);
  // Without the flush, bytes still buffered in the binary writer might not have reached the stream
  // when success is reported.
  if (Y_SUCCEEDED(result)) result = YBinaryWriterFlush(pWriter->hBinaryWriter);
  return result;
}

// ---- Writer type ---------------------------------------------------------------------------

YResult YJpeg2KWriterDispose(HYObject hObject) noexcept {
  // Also has to work for a writer that was not begun: boxesReady tells whether the stack exists,
  // and resetting it keeps a second call from disposing the stack again.
  Y_CHECK_ARG_NULL(hObject);
  Jpeg2KWriter* pWriter = Jpeg2KWriterOfUnchecked(hObject);
  ycore::ClearHandle(&pWriter->hBinaryWriter);
  if (pWriter->boxesReady) YStackDispose(&pWriter->boxes);
  pWriter->boxesReady = Y_FALSE;
  return Y_OK;
}

YResult YJpeg2KWriterBegin(HYObject hWriter, YUInt32 flags) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  Jpeg2KWriter* pWriter = Jpeg2KWriterOfUnchecked(hWriter);
  // The stack is set up once and kept for later calls, while the binary writer is begun each time,
  // in big-endian order as JP2 boxes require.
  if (!pWriter->boxesReady) {
    Y_CHECK(YStackInit(&pWriter->boxes, sizeof(ymedia::Jp2Box), nullptr));
    // Set only after the initialisation succeeded, so that disposal does not touch a stack that
    // was not set up.
    pWriter->boxesReady = Y_TRUE;
  }
  return ymedia::BeginBinaryWriter<Jpeg2KWriter, yboBigEndian>(hWriter, flags);
}

YResult YJpeg2KWriterCheck(HYObject hWriter, HYObject hImage, HYObject hInfo, YUInt32 flags) noexcept {
  // All outputs are passed as null: only the verdict is wanted, not the format or the mapping.
  Y_CHECK_ARG_NULL(hWriter);
  return ymedia::YJpeg2KInfoCheckImage(hInfo, hImage, flags, nullptr, nullptr, nullptr);
}

YResult YJpeg2KWriterWrite(HYObject hWriter, HYObject hImage, HYObject hInfo, YUInt32 flags) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  Y_CHECK_ARG_NULL(hImage);
  Y_CHECK_ARG_NULL(hInfo);
  Jpeg2KWriter* pWriter = Jpeg2KWriterOfUnchecked(hWriter);
  YResult result = WriteImage(pWriter, hImage, hInfo, flags);
  // Emptied after failures too, so that boxes left open by an aborted write are not taken for
  // parents of boxes in the next one.
  YStackClear(&pWriter->boxes);
  return result;
}

// The instance is larger than its base because it adds the binary writer and the box stack, which
// is why this type needs its own dispose function.
constexpr ymedia::ImageWriterTypeRecord kWriterRecord = {
    .object = ycore::ObjectPart<ymedia::ImageWriterTypeRecord>(YMediaModuleOf, {
        .name = u"JPEG_2K_Writer",
        .baseTypeOf = YImageWriterTypeOf,
        .baseInstanceSize = sizeof(ymedia::ImageWriter),
        .instanceSize = sizeof(Jpeg2KWriter),
        .kind = Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT,
        .dispose = YJpeg2KWriterDispose,
    }),
    .IsMultiImage = nullptr,       // IsMultiImage, inherited: one image per file
    .Begin = YJpeg2KWriterBegin,
    .Check = YJpeg2KWriterCheck,
    .Write = YJpeg2KWriterWrite,
};

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YJpeg2KWriter, kWriterRecord);
