// The prepared pixel-format conversion: creation with its checks and the
// choice of mode (copy, fast kernel, general), execution one row at a time.
// Everything that does not depend on the row is decided at creation, the
// codecs of both sides included, so an execution allocates nothing.
#include "media/image/image_private.h"

#include <cmath>
#include <cstring>

namespace {

// Sizes the plane table of a side and the channel pointer arrays built for a row. They are filled
// up to the plane or channel count with no bounds check, so a format with more than 15 of either
// needs a larger value here.
constexpr YInt32 kMaxPlanes = 15;

// One side of a prepared conversion.
struct Side {
  YInt32 pixelType;
  YInt32 extraChannel;
  YInt32 channelCount;
  YInt32 channelFormat;
  YInt32 bitsPerChannel;
  YInt32 bitsPerIndex;      // 0 when not indexed
  YBoolean separated;
  YBoolean indexed;
  YInt32 planeCount;
  YSizeType minStride;      // bytes of one row, alignment 1
  // Bytes of one channel value; in an interleaved row also the distance from one channel to the
  // next inside a pixel.
  YSizeType channelSize;
  HYObject hMinValue;       // working ranges in natural channel order, owned
  // Points at the elements held by hMinValue, so it is good only while that handle is kept. The
  // same goes for pMaxValues and hMaxValue.
  void* pMinValues;
  YSizeType minValuesSize;
  HYObject hMaxValue;
  void* pMaxValues;
  YSizeType maxValuesSize;
  // A fast kernel is handed this pointer at each execution, so the caller's palette has to stay in
  // place as long as the conversion is in use.
  const void* pPalette;     // the caller's, not owned
  YSizeType paletteSize;
  YDouble* paletteRows[ymedia::kRowCount];  // the palette read into normalised rows, owned; NULL when not needed
  YInt32 paletteLength;
  // The first byte of the current row in each plane; Advance moves these on after a converted row.
  YUInt8* planes[kMaxPlanes];
  // Signed bytes from one row to the next. A negative value walks towards lower addresses, and
  // zero is accepted and keeps each execution on the same row.
  YSSizeType stride;
  YBoolean reverse;         // effective
  YBoolean extraFirst;      // effective
  bool defaultRanges;       // both working arrays are the format's defaults
  ymedia::RowCodec codec;   // read codec (source) or write codec (destination) of the general mode
};

}  // namespace

// The mode is not stored as such: copy wins, then a non-NULL fastKernel, and otherwise the general
// mode runs. Build writes these members and the two palette flags only on the paths that need
// them, so it relies on a new instance starting out zeroed.
struct YPixelFormatConversion_ {
  YObject_ header;
  Side dst;
  Side src;
  // Holds one index per pixel. Source indexes are unpacked into it and destination indexes are
  // packed from it, so an indexed pair rewrites it in place.
  YInt32* indexRow;                          // owned, when either side is indexed
  // Stays NULL when indexes pass straight from an indexed source to an indexed destination.
  YDouble* valueRows[ymedia::kRowCount];     // owned, in the general mode
  YInt32 length;
  YBoolean copy;
  YPixelFormatFastKernel fastKernel;
  // Set when the source's indexes must be turned into colours through its palette rows.
  YBoolean expandSrcPalette;
  // Set when each pixel needs a nearest-colour search in the destination palette.
  YBoolean matchDstPalette;
};

namespace {

YResult YPixelFormatConversionDispose(HYObject hObject) noexcept;

constexpr YObjectTypeRecord kConversionRecord = ycore::ObjectRecord(YMediaModuleOf, {
    .name = u"YPixelFormatConversion",
    .instanceSize = sizeof(YPixelFormatConversion_),
    .kind = Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT,  // not public
    .isSealed = Y_TRUE,
    .dispose = YPixelFormatConversionDispose,
});

// The cast works because the object header is the first member. No kind is checked, so the caller
// must already know that the object is a conversion.
YPixelFormatConversion_* ConversionOfUnchecked(HYObject hObject) {
  return reinterpret_cast<YPixelFormatConversion_*>(hObject);
}

// Runs over all entries, including those never allocated because creation stopped early or the
// mode needs no rows. Clearing each pointer keeps a freed row from being freed twice.
void FreeRows(YDouble** arRows) {
  for (YInt32 i = 0; i < ymedia::kRowCount; ++i) {
    YMemoryFree(arRows[i]);
    arRows[i] = nullptr;
  }
}

// Releases what the side owns. The planes and pPalette belong to the caller and are left alone.
void DisposeSide(Side* pSide) {
  ycore::ClearHandle(&pSide->hMinValue);
  ycore::ClearHandle(&pSide->hMaxValue);
  FreeRows(pSide->paletteRows);
}

// Makes no assumption about how far Build got: each owned member is either still NULL or holds
// something to release.
YResult YPixelFormatConversionDispose(HYObject hObject) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  YPixelFormatConversion_* p = ConversionOfUnchecked(hObject);
  DisposeSide(&p->dst);
  DisposeSide(&p->src);
  YMemoryFree(p->indexRow);
  p->indexRow = nullptr;
  FreeRows(p->valueRows);
  return Y_OK;
}

// On a failure the rows already allocated stay in arRows and are not freed here. The array must
// therefore belong to the conversion, whose dispose frees them.
YResult AllocateRows(YInt32 length, YDouble** arRows) {
  for (YInt32 i = 0; i < ymedia::kRowCount; ++i) {
    void* pBlock = nullptr;
    Y_CHECK(YMemoryAllocateArray(sizeof(YDouble), length, &pBlock));
    arRows[i] = static_cast<YDouble*>(pBlock);
  }
  return Y_OK;
}

// The element pointer and byte size of a range array.
YResult ArrayElements(HYObject hArray, void** ppValues, YSizeType* pSize) {
  Y_CHECK(YValueGetPtr(hArray, ppValues));
  return YValueGetSize(hArray, pSize);
}

// The working range arrays of a side and the side checks of creation, in
// the order the conversion reports them.  The names are the side's message
// texts ("dst" or "src", and the plane array's parameter name).
struct SideTexts {
  const YWChar* planeCountMessage;
  const YWChar* planeNullMessage;
  const YWChar* planeParam;
  const YWChar* strideMessage;
};

constexpr SideTexts kDstTexts = {u"dstPlaneCount do not match dstPixelFormat", u"One of arpDstPlanes elements is NULL",
                                 u"arpDstPlanes",
                                 u"dstStride absolute value is less than expected for dstPixelFormat and length"};
constexpr SideTexts kSrcTexts = {u"srcPlaneCount do not match srcPixelFormat", u"One of arSrcPlanes elements is NULL",
                                 u"arSrcPlanes",
                                 u"srcStride absolute value is less than expected for srcPixelFormat and length"};

// Fills pSide step by step and returns at the first failure. The range arrays are stored in the
// side as soon as they are made, so a later failure leaves them to the conversion's dispose. The
// order of the steps decides which error a caller sees when several arguments are wrong.
YResult SetUpSide(const ymedia::ConversionSide& given, YInt32 length, const SideTexts& texts, Side* pSide) {
  using namespace ymedia;
  const YPixelFormat f = given.format;
  pSide->pixelType = SampleType(f);
  pSide->extraChannel = ExtraChannel(f);
  pSide->channelCount = ChannelCount(f);
  pSide->channelFormat = ChannelFormat(f);
  pSide->bitsPerChannel = BitsPerChannel(f);
  pSide->bitsPerIndex = BitsPerIndex(f);
  pSide->separated = IsSeparated(f) ? Y_TRUE : Y_FALSE;
  pSide->indexed = IsIndexed(f) ? Y_TRUE : Y_FALSE;
  pSide->planeCount = PlaneCount(f);
  Y_CHECK(YPixelFormatGetStride(f, static_cast<YUInt32>(length), 1, &pSide->minStride));
  pSide->pPalette = given.pPalette;
  pSide->paletteSize = given.paletteSize;
  pSide->paletteLength = given.paletteLength;
  pSide->channelSize = static_cast<YSizeType>(ChannelSize(f));
  // The caller's two order flags go in as given; whether they have any effect on this format is
  // settled at the end of the function.
  Y_CHECK(YPixelFormatCreateMinValue(&pSide->hMinValue, Y_FALSE, Y_FALSE, given.hMinValue, given.reverse,
                                     given.extraFirst, f));
  Y_CHECK(YPixelFormatCreateMaxValue(&pSide->hMaxValue, Y_FALSE, Y_FALSE, given.hMaxValue, given.reverse,
                                     given.extraFirst, f));
  Y_CHECK(ArrayElements(pSide->hMinValue, &pSide->pMinValues, &pSide->minValuesSize));
  Y_CHECK(ArrayElements(pSide->hMaxValue, &pSide->pMaxValues, &pSide->maxValuesSize));
  // Must come before the loop, which reads as many plane pointers as the format has and would run
  // past the end of a shorter array.
  if (given.planeCount != pSide->planeCount) return ycore::ReportInvalidArgument(texts.planeCountMessage, nullptr);
  for (YInt32 i = 0; i < pSide->planeCount; ++i) {
    if (given.arpPlanes[i] == nullptr) return Y_REPORT(Y_E_ARGUMENT_NULL, texts.planeNullMessage, texts.planeParam);
    // Both sides share one plane table, so the const of the source planes is cast away. Nothing
    // may be written through the source side's pointers.
    pSide->planes[i] = static_cast<YUInt8*>(const_cast<void*>(given.arpPlanes[i]));
  }
  constexpr YSizeType kLargest = static_cast<YSizeType>(INT64_MAX);
  // The row size must be expressible as a signed stride. With a negative stride the largest value
  // itself is refused too.
  if (pSide->minStride > kLargest || (given.stride < 0 && pSide->minStride == kLargest)) {
    return ycore::ReportOverflow();
  }
  // A zero stride skips the size check, since rows that do not move cannot run into each other.
  if (given.stride != 0) {
    // The subtraction is done unsigned, so even the most negative stride has a magnitude, where
    // negating the signed value would overflow. A stride of -12 gives 12, which is refused if a
    // row needs 15 bytes.
    const YSizeType magnitude =
        given.stride < 0 ? YSizeType{0} - static_cast<YSizeType>(given.stride) : static_cast<YSizeType>(given.stride);
    if (magnitude < pSide->minStride) return ycore::ReportInvalidArgument(texts.strideMessage, nullptr);
  }
  pSide->stride = given.stride;
  YBoolean isDefault = Y_FALSE;
  Y_CHECK(YPixelFormatIsDefaultMinValue(pSide->hMinValue, f, &isDefault));
  // The first answer is saved here because isDefault is used again for the maximum values; both
  // must be defaults for the flag to stay set.
  pSide->defaultRanges = isDefault != Y_FALSE;
  Y_CHECK(YPixelFormatIsDefaultMaxValue(pSide->hMaxValue, f, &isDefault));
  pSide->defaultRanges = pSide->defaultRanges && isDefault != Y_FALSE;
  // A flag that changes nothing for this format is cleared. Otherwise two sides differing only in
  // such a flag would compare as different in Build and miss the copy mode.
  pSide->reverse = given.reverse && ReverseApplies(pSide->pixelType, pSide->channelCount, pSide->extraChannel);
  pSide->extraFirst = given.extraFirst && ExtraFirstApplies(pSide->extraChannel);
  return Y_OK;
}

// Whether the destination palette is the one YPixelFormatCreateDstPalette
// computes for this pair.
YResult IsComputedPalette(const ymedia::ConversionSide& dst, const ymedia::ConversionSide& src, bool* pComputed) {
  *pComputed = false;
  // Builds the palette afresh and compares length, size and bytes. A single differing byte makes
  // the palette a foreign one, which costs a nearest-colour search for each pixel later.
  YInt32 builtLength = 0;
  HYObject hBuilt = nullptr;
  Y_CHECK(YPixelFormatCreateDstPalette(src.format, src.hMinValue, src.hMaxValue, src.pPalette, src.paletteSize,
                                       src.paletteLength, src.reverse, src.extraFirst, dst.format, dst.hMinValue,
                                       dst.hMaxValue, dst.reverse, dst.extraFirst, &builtLength, &hBuilt));
  void* pBytes = nullptr;
  YSizeType size = 0;
  if (hBuilt != nullptr) {
    YResult result = YBufferGetPtr(hBuilt, &pBytes);
    if (!Y_FAILED(result)) result = YBufferGetSize(hBuilt, &size);
    if (Y_FAILED(result)) {
      // The buffer is released without disturbing the error that is about to be returned.
      YObjectUnrefKeepError(hBuilt);
      return result;
    }
  }
  // With no buffer built, size is 0 and the comparison is skipped, as memcmp must not be given
  // NULL pointers even for zero bytes.
  if (builtLength == dst.paletteLength && size == dst.paletteSize) {
    *pComputed = size == 0 || std::memcmp(pBytes, dst.pPalette, size) == 0;
  }
  // Released only now, because pBytes points into this buffer and the comparison above reads it.
  if (hBuilt != nullptr) return YObjectUnref(hBuilt);
  return Y_OK;
}

// Reads a side's palette into its palette rows.
YResult ReadPalette(Side* pSide, YInt32 targetExtraChannel, const YWChar* szAlphaRowMessage,
                    const YWChar* szAlphaRowParam) {
  // The palette is read as if it were one interleaved row with paletteLength pixels, so the
  // ordinary row reader turns it into normalised values. The rows remain in the side for all later
  // executions.
  Y_CHECK(AllocateRows(pSide->paletteLength, pSide->paletteRows));
  if (pSide->paletteLength != 0 && pSide->paletteRows[ymedia::kAlphaRow] == nullptr) {
    return Y_REPORT(Y_E_ARGUMENT_NULL, szAlphaRowMessage, szAlphaRowParam);
  }
  // The codec is local: an indexed side has no use for one after its palette has been read.
  ymedia::RowCodec codec;
  ymedia::PrepareRowCodec(pSide->pixelType, pSide->extraChannel, pSide->channelFormat, pSide->bitsPerChannel,
                          pSide->pMinValues, pSide->pMaxValues, pSide->reverse, pSide->extraFirst, false, &codec);
  const void* channels[kMaxPlanes] = {};
  for (YInt32 c = 0; c < pSide->channelCount; ++c) {
    // Each channel starts channelSize bytes after the one before. With four one-byte channels the
    // pointers are at bytes 0, 1, 2 and 3 of the first entry, and the step of 4 passed below leads
    // to the next entry.
    channels[c] = static_cast<const YUInt8*>(pSide->pPalette) + static_cast<YSizeType>(c) * pSide->channelSize;
  }
  return ymedia::ReadRow(codec, channels, pSide->channelCount, pSide->paletteLength, pSide->paletteRows,
                         targetExtraChannel);
}

// Returns false for different ranges and also for a failed comparison, so the caller has to look
// at *pResult before trusting a false. The maximum values are not compared once the minimum values
// differ.
bool SameRanges(const Side& a, const Side& b, YResult* pResult) {
  YBoolean equal = Y_FALSE;
  *pResult = YObjectEquals(a.hMinValue, b.hMinValue, &equal);
  if (Y_FAILED(*pResult) || !equal) return false;
  *pResult = YObjectEquals(a.hMaxValue, b.hMaxValue, &equal);
  return !Y_FAILED(*pResult) && equal;
}

// The normalised rows the destination side takes in the general mode.
YUInt32 RowsTaken(const Side& dst, bool match) {
  using namespace ymedia;
  // Alpha is taken whatever the destination's extra channel is, since NearestEntry measures the
  // distance over all four rows.
  if (match) return RowBit(kRedRow) | RowBit(kGreenRow) | RowBit(kBlueRow) | RowBit(kAlphaRow);
  if (dst.indexed) return RowBit(kGrayRow);  // gray to a gray ramp
  // Without an extra channel the destination has no place for alpha, so the reader need not
  // produce it.
  const YUInt32 alpha = dst.extraChannel != yecNone ? RowBit(kAlphaRow) : 0;
  if (dst.pixelType == yptGrayscale) return RowBit(kGrayRow) | alpha;
  if (dst.pixelType == yptRgb) return RowBit(kRedRow) | RowBit(kGreenRow) | RowBit(kBlueRow) | alpha;
  return kAllRows;  // a layout the writer refuses
}

// Sets up both sides, then takes the first mode that fits, from the cheapest to the most general.
// Each early return leaves the members of the later modes untouched, and those are what the
// execution tests.
YResult Build(YPixelFormatConversion_* p, const ymedia::ConversionSide& dstGiven,
              const ymedia::ConversionSide& srcGiven, YInt32 length) {
  using namespace ymedia;
  Side& dst = p->dst;
  Side& src = p->src;
  // The destination goes first, so its errors are reported ahead of the source's.
  Y_CHECK(SetUpSide(dstGiven, length, kDstTexts, &dst));
  Y_CHECK(SetUpSide(srcGiven, length, kSrcTexts, &src));
  bool computed = false;
  // Left false for a destination without a palette; the conditions below test it together with
  // dst.indexed.
  if (dst.indexed) Y_CHECK(IsComputedPalette(dstGiven, srcGiven, &computed));
  p->length = length;

  // Copy mode: the same values in the same bytes.
  bool copy = false;
  if (dst.indexed && !src.indexed) {
    // Here the gray sample already is the index: with 8 bits on both sides, gray 200 becomes index
    // 200. That holds only for unsigned samples without an extra channel, default ranges, the
    // computed palette and equal widths.
    copy = src.pixelType == yptGrayscale && src.extraChannel == yecNone && src.channelFormat == ycfUnsignedInteger &&
           src.defaultRanges && computed && src.bitsPerChannel == dst.bitsPerIndex;
  } else if (dst.indexed && src.indexed) {
    // With the computed palette an index keeps its meaning, so equal widths allow the packed bytes
    // to be taken over.
    copy = computed && src.bitsPerIndex == dst.bitsPerIndex;
  } else if (!dst.indexed && !src.indexed) {
    // Whether the channels are separated is deliberately not compared: ExecuteCopy can move equal
    // values between the two layouts.
    copy = dst.reverse == src.reverse && dst.extraFirst == src.extraFirst && dst.pixelType == src.pixelType &&
           dst.extraChannel == src.extraChannel && dst.channelCount == src.channelCount &&
           dst.channelFormat == src.channelFormat && dst.bitsPerChannel == src.bitsPerChannel;
    if (copy) {
      YResult result = Y_OK;
      // Compared last because it is a comparison of objects that can fail, and is needed only when
      // everything else agrees.
      copy = SameRanges(dst, src, &result);
      Y_CHECK(result);
    }
  }
  if (copy) {
    p->copy = Y_TRUE;
    return Y_OK;
  }

  // Fast mode: a kernel for the pair with default ranges on both sides.
  if (dst.defaultRanges && src.defaultRanges && !gDisableFastPaths.load(std::memory_order_relaxed)) {
    // Looked up by the interleaved form of both formats. A kernel receives channel pointers and a
    // step, so the same one serves interleaved and separated planes.
    p->fastKernel = FindFastKernel(InterleavedFormat(dstGiven.format), InterleavedFormat(srcGiven.format));
    // With no kernel for the pair the general mode below takes over.
    if (p->fastKernel != nullptr) return Y_OK;
  }

  // General mode.
  if (src.indexed) {
    // Colours are needed unless the indexes can be carried over, which takes an indexed
    // destination with the computed palette.
    p->expandSrcPalette = !(dst.indexed && computed) ? Y_TRUE : Y_FALSE;
    if (p->expandSrcPalette) Y_CHECK(ReadPalette(&src, dst.extraChannel, u"pConversion->arSrcPaletteAlpha is NULL",
                                                      u"pConversion->arSrcPaletteAlpha"));
  } else {
    PrepareRowCodec(src.pixelType, src.extraChannel, src.channelFormat, src.bitsPerChannel, src.pMinValues,
                    src.pMaxValues, src.reverse, src.extraFirst, false, &src.codec);
  }
  if (dst.indexed) {
    // There are two ways round the search: gray samples with the computed palette are rounded to a
    // step of the ramp, and source indexes with the computed palette pass through. A colour source
    // is searched even when the palette is the computed one.
    p->matchDstPalette = (!computed || (!src.indexed && src.pixelType != yptGrayscale)) ? Y_TRUE : Y_FALSE;
    if (p->matchDstPalette) Y_CHECK(ReadPalette(&dst, -1, u"pConversion->arDstPaletteAlpha is NULL",
                                                  u"pConversion->arDstPaletteAlpha"));
  } else {
    PrepareRowCodec(dst.pixelType, dst.extraChannel, dst.channelFormat, dst.bitsPerChannel, dst.pMinValues,
                    dst.pMaxValues, dst.reverse, dst.extraFirst, true, &dst.codec);
  }
  // Must follow both the preparation of the codec and the choice of matchDstPalette, as the rows
  // to read depend on that choice.
  if (!src.indexed) src.codec.neededRows = RowsTaken(dst, p->matchDstPalette != Y_FALSE);
  if (src.indexed || dst.indexed) {
    void* pBlock = nullptr;
    Y_CHECK(YMemoryAllocateArray(sizeof(YInt32), length, &pBlock));
    p->indexRow = static_cast<YInt32*>(pBlock);
  }
  // In this case both palette flags are off, so ExecuteGeneral never touches the value rows and
  // they need not exist.
  if (src.indexed && dst.indexed && computed) return Y_OK;
  return AllocateRows(length, p->valueRows);
}

// The channel pointers and step of a side's current row.
YInt32 Channels(const Side& side, void** arpChannels) {
  // The step returned counts channel values, not bytes. In separated planes neighbouring values of
  // a channel are adjacent, hence 1.
  if (side.separated) {
    for (YInt32 c = 0; c < side.channelCount; ++c) arpChannels[c] = side.planes[c];
    return 1;
  }
  // All channels lie in plane 0. Three channels of 2 bytes start at bytes 0, 2 and 4, and the step
  // of 3 values means 6 bytes to the next pixel.
  for (YInt32 c = 0; c < side.channelCount; ++c) arpChannels[c] = side.planes[0] + c * side.channelSize;
  return side.channelCount;
}

// Moves channel values of size bytes between interleaved and separated rows.
template <YSizeType kSize>
void MoveChannels(YUInt8* const* arpDst, YSizeType dstStep, const YUInt8* const* arpSrc, YSizeType srcStep,
                  YInt32 channels, YInt32 length) {
  // Works through one whole channel before the next, so later source values are read after
  // destination values have been written: the two rows must not overlap.
  for (YInt32 c = 0; c < channels; ++c) {
    YUInt8* d = arpDst[c];
    const YUInt8* s = arpSrc[c];
    for (YInt32 i = 0; i < length; ++i) {
      // memcpy with a constant size moves the value whatever the alignment of the two pointers.
      std::memcpy(d, s, kSize);
      // Steps are in values and are scaled to bytes here. Going from three interleaved 2-byte
      // channels to separated planes, s moves by 6 and d by 2.
      d += dstStep * kSize;
      s += srcStep * kSize;
    }
  }
}

YResult ExecuteCopy(YPixelFormatConversion_* p) {
  const Side& dst = p->dst;
  const Side& src = p->src;
  // With the same layout on both sides the rows are byte for byte equal and go over plane by
  // plane.
  if (dst.separated == src.separated) {
    for (YInt32 i = 0; i < dst.planeCount; ++i) {
      // memmove allows the two rows to overlap, or to be the same row. One size serves both sides,
      // because copy mode requires equal value widths.
      if (dst.minStride != 0) std::memmove(dst.planes[i], src.planes[i], dst.minStride);
    }
    return Y_OK;
  }
  void* dstChannels[kMaxPlanes];
  void* srcChannels[kMaxPlanes];
  const YSizeType dstStep = static_cast<YSizeType>(Channels(dst, dstChannels));
  const YSizeType srcStep = static_cast<YSizeType>(Channels(src, srcChannels));
  auto* const* d = reinterpret_cast<YUInt8* const*>(dstChannels);
  auto* const* s = reinterpret_cast<const YUInt8* const*>(srcChannels);
  // Turns the run-time size into a template constant for the inner loop. Another size is refused
  // here, at execution, and not at creation.
  switch (dst.channelSize) {
    case 1: MoveChannels<1>(d, dstStep, s, srcStep, dst.channelCount, p->length); return Y_OK;
    case 2: MoveChannels<2>(d, dstStep, s, srcStep, dst.channelCount, p->length); return Y_OK;
    case 4: MoveChannels<4>(d, dstStep, s, srcStep, dst.channelCount, p->length); return Y_OK;
    case 8: MoveChannels<8>(d, dstStep, s, srcStep, dst.channelCount, p->length); return Y_OK;
    default: return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED);
  }
}

// Unpacks the source row's indexes; an index past the palette becomes -1.
YResult UnpackIndexes(const Side& src, YInt32 length, YInt32* arIndexes) {
  const YUInt8* row = src.planes[0];
  const YInt32 bits = src.bitsPerIndex;
  const YInt32 limit = src.paletteLength;
  if (bits == 8) {
    // The limit test also covers 8-bit rows, since a palette may have fewer than 256 entries.
    for (YInt32 i = 0; i < length; ++i) arIndexes[i] = row[i] < limit ? row[i] : -1;
    return Y_OK;
  }
  if (bits != 1 && bits != 2 && bits != 4) return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED);
  const YInt32 perByte = 8 / bits;
  const unsigned mask = (1u << bits) - 1;
  for (YInt32 i = 0; i < length; ++i) {
    // The first pixel sits in the highest bits of a byte. With 4 bits, byte 0xA7 gives shift 4 and
    // index 10 for pixel 0, then shift 0 and index 7 for pixel 1.
    const YInt32 v = static_cast<YInt32>((row[i / perByte] >> (8 - bits * (i % perByte + 1))) & mask);
    // The -1 is resolved by ExecuteGeneral: opaque black when colours are looked up, entry 0 when
    // indexes pass through.
    arIndexes[i] = v < limit ? v : -1;
  }
  return Y_OK;
}

// The reverse of UnpackIndexes, with the first pixel in the highest bits. Values are cut to the
// index width and not checked, so the caller must have brought them into range.
YResult PackIndexes(const YInt32* arIndexes, YInt32 length, const Side& dst) {
  YUInt8* row = dst.planes[0];
  const YInt32 bits = dst.bitsPerIndex;
  if (bits == 8) {
    for (YInt32 i = 0; i < length; ++i) row[i] = static_cast<YUInt8>(arIndexes[i]);
    return Y_OK;
  }
  if (bits != 1 && bits != 2 && bits != 4) return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED);
  const unsigned mask = (1u << bits) - 1;
  // Indexes gather in byte until it is full. With 2 bits, the indexes 1, 2, 3, 0 land at shifts 6,
  // 4, 2, 0 and make 0x6C; a fifth index of 1 starts a new byte, 0x40.
  unsigned byte = 0;
  YInt32 shift = 8 - bits;
  for (YInt32 i = 0; i < length; ++i) {
    byte |= (static_cast<unsigned>(arIndexes[i]) & mask) << shift;
    shift -= bits;
    if (shift < 0) {
      *row++ = static_cast<YUInt8>(byte);
      byte = 0;
      shift = 8 - bits;
    }
  }
  // Writes a partly filled last byte, its unused low bits zero. When the row ended on a byte
  // boundary, or is empty, shift is back at its start and nothing is written past the row.
  if (shift != 8 - bits) *row = static_cast<YUInt8>(byte);
  return Y_OK;
}

// The destination palette entry nearest to pixel i of the value rows.
YInt32 NearestEntry(const Side& dst, YDouble* const* arValues, YInt32 i) {
  // A linear search by squared distance, with red, green, blue and alpha weighing the same. An
  // empty palette gives 0.
  const YDouble* const* pal = dst.paletteRows;
  const double r = arValues[ymedia::kRedRow][i], g = arValues[ymedia::kGreenRow][i];
  const double b = arValues[ymedia::kBlueRow][i], a = arValues[ymedia::kAlphaRow][i];
  YInt32 best = 0;
  double bestDistance = 0.0;
  for (YInt32 e = 0; e < dst.paletteLength; ++e) {
    const double dr = pal[ymedia::kRedRow][e] - r, dg = pal[ymedia::kGreenRow][e] - g;
    const double db = pal[ymedia::kBlueRow][e] - b, da = pal[ymedia::kAlphaRow][e] - a;
    const double distance = dr * dr + dg * dg + db * db + da * da;
    // The first entry is always taken, so the initial bestDistance is never compared. The strict
    // less-than keeps the lower index on a tie: a mid gray of 0.5 between black and white goes to
    // whichever comes first.
    if (e == 0 || distance < bestDistance) {
      best = e;
      bestDistance = distance;
    }
  }
  return best;
}

// Runs in two halves that meet in the index row or the value rows: the source fills them, the
// destination empties them. Which rows exist was decided by Build, so the branches here must
// follow its flags exactly.
YResult ExecuteGeneral(YPixelFormatConversion_* p) {
  using namespace ymedia;
  Side& dst = p->dst;
  Side& src = p->src;
  const YInt32 length = p->length;
  YDouble* const* rows = p->valueRows;
  if (src.indexed) {
    Y_CHECK(UnpackIndexes(src, length, p->indexRow));
    if (p->expandSrcPalette) {
      for (YInt32 i = 0; i < length; ++i) {
        const YInt32 index = p->indexRow[i];
        for (YInt32 r = 0; r < kRowCount; ++r) {
          // An index outside the palette becomes opaque black: alpha 1, all other rows 0.
          rows[r][i] = index >= 0 ? src.paletteRows[r][index] : r == kAlphaRow ? 1.0 : 0.0;
        }
      }
    }
  } else {
    void* channels[kMaxPlanes];
    const YInt32 step = Channels(src, channels);
    // The destination's extra channel is passed along, just as Build passes it when it reads a
    // source palette.
    Y_CHECK(ReadRow(src.codec, channels, step, length, rows, dst.extraChannel));
  }
  if (!dst.indexed) {
    void* channels[kMaxPlanes];
    const YInt32 step = Channels(dst, channels);
    return WriteRow(dst.codec, rows, length, channels, step);
  }
  YInt32* indexes = p->indexRow;
  if (p->matchDstPalette) {
    // Costs one pass over the whole palette for each pixel.
    for (YInt32 i = 0; i < length; ++i) indexes[i] = NearestEntry(dst, rows, i);
  } else if (!src.indexed) {
    // Gray to a gray-ramp palette: the nearest step, the gray clamped to [0, 1].
    const double top = static_cast<double>((1 << dst.bitsPerIndex) - 1);
    const YDouble* gray = rows[kGrayRow];
    for (YInt32 i = 0; i < length; ++i) {
      // Written so that a NaN fails the first test and becomes 0. The clamp also keeps the
      // conversion to an integer below within the ramp.
      const double x = gray[i] > 0.0 ? (gray[i] < 1.0 ? gray[i] : 1.0) : 0.0;
      // Rounds to the nearest step, halves upwards. With 4 bits top is 15: gray 0.5 gives
      // floor(8.0), index 8, and gray 1.0 gives floor(15.5), index 15.
      indexes[i] = static_cast<YInt32>(std::floor(top * x + 0.5));
    }
  } else {
    for (YInt32 i = 0; i < length; ++i) {
      // Indexes pass through, and those without a destination entry go to entry 0. Left as -1, one
      // would be packed as all ones, the highest index of that width.
      if (indexes[i] < 0 || indexes[i] >= dst.paletteLength) indexes[i] = 0;
    }
  }
  return PackIndexes(indexes, length, dst);
}

// One stride serves all planes of a side.
void Advance(Side* pSide) {
  for (YInt32 i = 0; i < pSide->planeCount; ++i) pSide->planes[i] += pSide->stride;
}

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YPixelFormatConversion, kConversionRecord);

namespace ymedia {

YResult CreateConversion(const ConversionSide& dst, const ConversionSide& src, YInt32 length,
                         HYPixelFormatConversion* phConversion) noexcept {
  *phConversion = nullptr;
  // Owns the object until release below, so a failing Build does not hand a half-built conversion
  // to the caller; the output stays NULL.
  ycore::Ref<HYObject> object;
  Y_CHECK(YObjectCreate(YPixelFormatConversionTypeOf, object.out()));
  // Covers a creation that reports success but delivers no object.
  if (object.get() == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  Y_CHECK(Build(ConversionOfUnchecked(object.get()), dst, src, length));
  *phConversion = ConversionOfUnchecked(object.release());
  return Y_OK;
}

// Tests in the same order as YPixelFormatConversionExecute, so the answer is the path an execution
// takes. The two must be changed together.
ConversionMode GetConversionMode(HYPixelFormatConversion hConversion) noexcept {
  if (hConversion->copy) return ConversionMode::kCopy;
  return hConversion->fastKernel != nullptr ? ConversionMode::kFast : ConversionMode::kGeneral;
}

}  // namespace ymedia

namespace {

// The argument checks of creation that need no format field beyond validity.
YResult CheckSide(YPixelFormat format, const void* pPalette, YSizeType paletteSize, YInt32 paletteLength,
                  const void* arpPlanes, const YWChar* const* texts) {
  // The entries of texts are picked by position, and both length errors share entry 5 as their
  // parameter name. The format comes first because the later checks derive their limits from it.
  if (!ymedia::IsValidPixelFormat(format)) return ycore::ReportInvalidArgument(texts[0], texts[1]);
  // A NULL palette passes here if its size is 0; the exact size test below then settles whether
  // the format and length allow that.
  if (pPalette == nullptr && paletteSize != 0) return Y_REPORT(Y_E_ARGUMENT_NULL, texts[2], texts[3]);
  if (paletteLength < 0) return ycore::ReportOutOfRange(texts[4], texts[5]);
  if (paletteLength > ymedia::MaxPaletteLength(format)) return ycore::ReportOutOfRange(texts[6], texts[5]);
  YSizeType size = 0;
  Y_CHECK(YPixelFormatGetPaletteSize(format, paletteLength, &size));
  if (size != paletteSize) return ycore::ReportInvalidArgument(texts[7], nullptr);
  if (arpPlanes == nullptr) return Y_REPORT(Y_E_ARGUMENT_NULL, texts[8], texts[9]);
  return Y_OK;
}

// The order is fixed by the positions CheckSide uses: inserting or moving a text shifts the
// messages of all checks after it.
constexpr const YWChar* kDstCheckTexts[] = {
    u"dstPixelFormat is invalid", u"dstPixelFormat", u"pDstPalette is NULL", u"pDstPalette",
    u"dstPaletteLength is less than zero", u"dstPaletteLength", u"dstPaletteLength is out of range",
    u"dstPaletteSize do not match dstPaletteLength and dstPixelFormat", u"arpDstPlanes is NULL", u"arpDstPlanes"};
constexpr const YWChar* kSrcCheckTexts[] = {
    u"srcPixelFormat is invalid", u"srcPixelFormat", u"pSrcPalette is NULL", u"pSrcPalette",
    u"srcPaletteLength is less than zero", u"srcPaletteLength", u"srcPaletteLength is out of range",
    u"srcPaletteSize do not match srcPaletteLength and srcPixelFormat", u"arpSrcPlanes is NULL", u"arpSrcPlanes"};

}  // namespace

extern "C" YResult YPixelFormatConversionCreate(
    YPixelFormat dstPixelFormat, HYObject hDstMinValue, HYObject hDstMaxValue, const void* pDstPalette,
    YSizeType dstPaletteSize, YInt32 dstPaletteLength, void* const* arpDstPlanes, YInt32 dstPlaneCount,
    YSSizeType dstStride, YBoolean dstReverse, YBoolean dstExtraFirst, YPixelFormat srcPixelFormat,
    HYObject hSrcMinValue, HYObject hSrcMaxValue, const void* pSrcPalette, YSizeType srcPaletteSize,
    YInt32 srcPaletteLength, const void* const* arpSrcPlanes, YInt32 srcPlaneCount, YSSizeType srcStride,
    YBoolean srcReverse, YBoolean srcExtraFirst, YInt32 length, HYPixelFormatConversion* phConversion) noexcept {
  // Cleared before any check so that a failed call leaves NULL behind. A NULL phConversion itself
  // is reported only after the checks of both sides.
  if (phConversion != nullptr) *phConversion = nullptr;
  if (hDstMinValue != nullptr) Y_CHECK_KIND(hDstMinValue, YValue);
  if (hDstMaxValue != nullptr) Y_CHECK_KIND(hDstMaxValue, YValue);
  if (hSrcMinValue != nullptr) Y_CHECK_KIND(hSrcMinValue, YValue);
  if (hSrcMaxValue != nullptr) Y_CHECK_KIND(hSrcMaxValue, YValue);
  Y_CHECK(CheckSide(dstPixelFormat, pDstPalette, dstPaletteSize, dstPaletteLength, arpDstPlanes, kDstCheckTexts));
  Y_CHECK(CheckSide(srcPixelFormat, pSrcPalette, srcPaletteSize, srcPaletteLength, arpSrcPlanes, kSrcCheckTexts));
  Y_CHECK_ARG_NULL(phConversion);
  // Gathers the loose arguments into one record per side, so that the same code can set up both.
  // The arrays and the palette are passed on as pointers.
  const ymedia::ConversionSide dst = {dstPixelFormat, hDstMinValue, hDstMaxValue, pDstPalette, dstPaletteSize,
                                      dstPaletteLength, const_cast<const void* const*>(arpDstPlanes), dstPlaneCount,
                                      dstStride, dstReverse != Y_FALSE, dstExtraFirst != Y_FALSE};
  const ymedia::ConversionSide src = {srcPixelFormat, hSrcMinValue, hSrcMaxValue, pSrcPalette, srcPaletteSize,
                                      srcPaletteLength, arpSrcPlanes, srcPlaneCount, srcStride,
                                      srcReverse != Y_FALSE, srcExtraFirst != Y_FALSE};
  return ymedia::CreateConversion(dst, src, length, phConversion);
}

// Converts one row and moves on to the next, so it is called once per row. The plane pointers and
// work rows live in the conversion, so two executions of the same conversion must not run at once.
extern "C" YResult YPixelFormatConversionExecute(HYPixelFormatConversion hConversion) noexcept {
  Y_CHECK_ARG_KIND(hConversion, YPixelFormatConversion);
  YPixelFormatConversion_* p = hConversion;
  if (p->copy) {
    Y_CHECK(ExecuteCopy(p));
  } else if (p->fastKernel != nullptr) {
    void* dstChannels[kMaxPlanes];
    void* srcChannels[kMaxPlanes];
    const YInt32 dstStep = Channels(p->dst, dstChannels);
    const YInt32 srcStep = Channels(p->src, srcChannels);
    // The kernel returns nothing, so this path has no failure to report.
    p->fastKernel(dstChannels, dstStep, p->dst.pPalette, p->dst.paletteLength, p->dst.reverse, p->dst.extraFirst,
                  srcChannels, srcStep, p->src.pPalette, p->src.paletteLength, p->src.reverse, p->src.extraFirst,
                  p->length);
  } else {
    Y_CHECK(ExecuteGeneral(p));
  }
  // Reached only after a successful row: on a failure the function has already returned, and both
  // sides still point at the same row.
  Advance(&p->dst);
  Advance(&p->src);
  return Y_OK;
}

// Converts a single row by creating a conversion, executing it once and releasing it. For many
// rows of one image, holding on to a conversion avoids repeating the checks and palette work.
extern "C" YResult YPixelFormatConvert(
    YPixelFormat dstPixelFormat, HYObject hDstMinValue, HYObject hDstMaxValue, const void* pDstPalette,
    YSizeType dstPaletteSize, YInt32 dstPaletteLength, void* const* arpDstPlanes, YInt32 dstPlaneCount,
    YSSizeType dstStride, YBoolean dstReverse, YBoolean dstExtraFirst, YPixelFormat srcPixelFormat,
    HYObject hSrcMinValue, HYObject hSrcMaxValue, const void* pSrcPalette, YSizeType srcPaletteSize,
    YInt32 srcPaletteLength, const void* const* arpSrcPlanes, YInt32 srcPlaneCount, YSSizeType srcStride,
    YBoolean srcReverse, YBoolean srcExtraFirst, YInt32 length) noexcept {
  if (hDstMinValue != nullptr) Y_CHECK_KIND(hDstMinValue, YValue);
  if (hDstMaxValue != nullptr) Y_CHECK_KIND(hDstMaxValue, YValue);
  if (hSrcMinValue != nullptr) Y_CHECK_KIND(hSrcMinValue, YValue);
  if (hSrcMaxValue != nullptr) Y_CHECK_KIND(hSrcMaxValue, YValue);
  HYPixelFormatConversion hConversion = nullptr;
  Y_CHECK(YPixelFormatConversionCreate(dstPixelFormat, hDstMinValue, hDstMaxValue, pDstPalette, dstPaletteSize,
                                       dstPaletteLength, arpDstPlanes, dstPlaneCount, dstStride, dstReverse,
                                       dstExtraFirst, srcPixelFormat, hSrcMinValue, hSrcMaxValue, pSrcPalette,
                                       srcPaletteSize, srcPaletteLength, arpSrcPlanes, srcPlaneCount, srcStride,
                                       srcReverse, srcExtraFirst, length, &hConversion));
  YResult result = YPixelFormatConversionExecute(hConversion);
  if (Y_FAILED(result)) {
    // Keeps the execution's error as the one reported while the conversion is released.
    YObjectUnrefKeepError(reinterpret_cast<HYObject>(hConversion));
    return result;
  }
  // After a good execution the outcome of the release becomes the result of the call.
  return YObjectUnref(reinterpret_cast<HYObject>(hConversion));
}
