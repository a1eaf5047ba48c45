// Per-channel range arrays: the defaults of a format, reordering between
// channel orders, default tests and the nearest palette entry.  A range array
// is a YArray of the format's channel value type with one element per
// channel; the defaults are the full range of integer channels and 0.0 to 1.0
// for floating-point channels.
#include "media/image/image_private.h"

#include <cstdint>
#include <cstring>
#include <limits>

namespace {


// The channel a logical channel (colours in natural order, then the extra
// channel) is stored at under the effective flags of a layout.
struct ChannelOrder {
  // Also the logical index of the extra channel, which follows the colours: with three colours, 0
  // to 2 are colours and 3 is the extra one.
  YInt32 colours;
  bool hasExtra;
  bool reverse;
  bool extraFirst;

  // Maps the logical channels one to one onto 0 to count - 1. With three colours, reverse and
  // extra first, logical 0, 1, 2, 3 go to 3, 2, 1, 0; with reverse alone they go to 2, 1, 0, 3.
  YInt32 PositionOf(YInt32 logical) const {
    const YInt32 e = extraFirst ? 1 : 0;
    // Must come before the colour formula, which in the reversed case would give the extra channel
    // -1 + e instead of its own place.
    if (logical == colours) return extraFirst ? 0 : colours;
    return reverse ? colours - 1 - logical + e : logical + e;
  }
};

// The reverse flag applies to a meaningful pixel type with more than two
// channels, or two without an extra channel; extra first only with an extra
// channel.
ChannelOrder OrderOf(YPixelFormat format, YBoolean reverse, YBoolean extraFirst) {
  const YInt32 count = ymedia::ChannelCount(format);
  const bool hasExtra = ymedia::ExtraChannel(format) != yecNone;
  // A single colour maps to itself in either direction, so two channels of which one is extra have
  // nothing to reverse.
  const bool reverses = ymedia::SampleType(format) != 0 && (count > 2 || (count == 2 && !hasExtra));
  // Flags without effect are dropped here, so that two requests with the same resulting layout
  // compare equal in SameOrder.
  return {count - (hasExtra ? 1 : 0), hasExtra, reverse != 0 && reverses, extraFirst != 0 && hasExtra};
}

// The colour count and the extra channel are not compared: CreateRange builds both orders from one
// format, so these cannot differ.
bool SameOrder(const ChannelOrder& a, const ChannelOrder& b) {
  return a.reverse == b.reverse && a.extraFirst == b.extraFirst;
}

// Callers name T explicitly because it sets the number of bytes written; a conditional such as
// UINT8_MAX or 0 has type int and would otherwise store four bytes. The copy also needs no
// alignment of pElement.
template <typename T>
void Store(T value, YUInt8* pElement) {
  std::memcpy(pElement, &value, sizeof value);
}

// One default element of the format in its channel value type: the size
// written, 0 for a combination without a value type.
YSizeType DefaultElement(YPixelFormat format, bool isMax, YUInt8* pElement) {
  const YInt32 bits = ymedia::BitsPerChannel(format);
  switch (ymedia::ChannelFormat(format)) {
    case ycfUnsignedInteger:
      switch (bits) {
        case 1:
        case 2:
        // A channel narrower than a byte still takes a whole YUInt8: the maximum is 1, 3 or 15 for
        // 1, 2 or 4 bits.
        case 4: Store<YUInt8>(isMax ? static_cast<YUInt8>((1u << bits) - 1) : 0, pElement); return 1;
        case 8: Store<YUInt8>(isMax ? UINT8_MAX : 0, pElement); return 1;
        case 16: Store<YUInt16>(isMax ? UINT16_MAX : 0, pElement); return 2;
        case 32: Store<YUInt32>(isMax ? UINT32_MAX : 0, pElement); return 4;
        case 64: Store<YUInt64>(isMax ? UINT64_MAX : 0, pElement); return 8;
        default: return 0;
      }
    case ycfSignedInteger:
      switch (bits) {
        case 8: Store<YInt8>(isMax ? INT8_MAX : INT8_MIN, pElement); return 1;
        // The signed minimum is the negative limit and not 0, so 16 bits range from -32768 to
        // 32767.
        case 16: Store<YInt16>(isMax ? INT16_MAX : INT16_MIN, pElement); return 2;
        case 32: Store<YInt32>(isMax ? INT32_MAX : INT32_MIN, pElement); return 4;
        case 64: Store<YInt64>(isMax ? INT64_MAX : INT64_MIN, pElement); return 8;
        default: return 0;
      }
    case ycfFloatingPoint:
      switch (bits) {
        case 32: Store<YSingle>(isMax ? 1.0f : 0.0f, pElement); return 4;
        case 64: Store<YDouble>(isMax ? 1.0 : 0.0, pElement); return 8;
        default: return 0;
      }
    default:
      return 0;
  }
}

// Releases a type or object reference on every path.

// A new array of hType that adopts a filled block of count elements; the
// block is freed when the array cannot be made.
YResult AdoptArray(HYType hType, void* pBlock, YSizeType elementSize, YInt32 count, HYObject* phArray) {
  YResult result = YArrayCreate(hType, pBlock, elementSize * static_cast<YSizeType>(count), count, yaPromoteValue,
                                phArray);
  if (Y_FAILED(result)) YMemoryFree(pBlock);
  return result;
}

YResult AllocateElements(YSizeType elementSize, YInt32 count, YUInt8** ppBlock) {
  return YMemoryAllocate(elementSize * static_cast<YSizeType>(count), reinterpret_cast<void**>(ppBlock));
}

YResult CreateDefault(HYType hType, YPixelFormat format, bool isMax, HYObject* phArray) {
  // Eight bytes hold the widest element DefaultElement writes, a 64-bit integer or a YDouble.
  YUInt8 element[8];
  const YSizeType elementSize = DefaultElement(format, isMax, element);
  // Tested before the allocation, so an unsupported combination leaves no block to free.
  if (elementSize == 0) return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED);
  const YInt32 count = ymedia::ChannelCount(format);
  YUInt8* pBlock = nullptr;
  Y_CHECK(AllocateElements(elementSize, count, &pBlock));
  // Repeats the one element for each channel: three 16-bit channels are written at byte offsets 0,
  // 2 and 4 of a 6-byte block.
  for (YInt32 i = 0; i < count; ++i) std::memcpy(pBlock + elementSize * static_cast<YSizeType>(i), element, elementSize);
  return AdoptArray(hType, pBlock, elementSize, count, phArray);
}

// What differs between the minimum and the maximum forms: the defaults and
// the source's parameter name in the messages.
struct RangeKind {
  bool isMax;
  const YWChar* szSrcName;
  const YWChar* szLengthMessage;
  const YWChar* szRangeMessage;
};

constexpr RangeKind kMinKind = {false, u"hSrcMinValue", u"hSrcMinValue length is not equal to pixelFormat channel count",
                                u"hSrcMinValue is out of range"};
constexpr RangeKind kMaxKind = {true, u"hSrcMaxValue", u"hSrcMaxValue length is not equal to pixelFormat channel count",
                                u"hSrcMaxValue is out of range"};

// A null source gives the defaults; otherwise the source is cast to the channel type and either
// handed over as it is, when both orders agree, or copied channel by channel into a new array.
// *phDst receives a reference that the caller owns.
YResult CreateRange(const RangeKind& kind, HYObject* phDst, YBoolean dstReverse, YBoolean dstExtraFirst,
                    HYObject hSrc, YBoolean srcReverse, YBoolean srcExtraFirst, YPixelFormat format) {
  ycore::Ref<HYType> type;
  Y_CHECK(YSampleFormatGetChannelType(format, type.out()));
  const ChannelOrder dstOrder = OrderOf(format, dstReverse, dstExtraFirst);
  const ChannelOrder srcOrder = OrderOf(format, srcReverse, srcExtraFirst);
  const YInt32 count = ymedia::ChannelCount(format);
  // Every default element is the same, so the order does not matter.
  if (hSrc == nullptr) return CreateDefault(type.get(), format, kind.isMax, phDst);

  YInt32 length = 0;
  Y_CHECK(YArrayGetLength(hSrc, &length));
  // The reordering loop below reads count elements from the cast array, so a source of another
  // length has to be refused first.
  if (length != count) return ycore::ReportInvalidArgument(kind.szLengthMessage, kind.szSrcName);
  ycore::Ref<HYObject> cast;
  // After the cast the values have the format's own element type, which lets the code below read
  // and move them as raw bytes.
  Y_CHECK(YValueCast(hSrc, type.get(), yaArray, nullptr, cast.out()));
  void* pValues = nullptr;
  Y_CHECK(YValueGetPtr(cast.get(), &pValues));
  const YInt32 bits = ymedia::BitsPerChannel(format);
  // The cast alone cannot enforce the limit of a channel narrower than its YUInt8. For 4 bits the
  // bound is 1 << 4 = 16, so 15 passes and 16 is refused.
  if (bits < 8) {
    // One YUInt8 element holding at most 2^bits - 1.
    if (*static_cast<const YUInt8*>(pValues) >= (1u << bits)) {
      return ycore::ReportOutOfRange(kind.szRangeMessage, kind.szSrcName);
    }
  }
  // No copy is needed; release() passes the reference on to the caller, as the Ref would otherwise
  // drop it on return.
  if (SameOrder(srcOrder, dstOrder)) {
    *phDst = cast.release();
    return Y_OK;
  }
  const YSizeType elementSize = static_cast<YSizeType>(ymedia::ChannelSize(format));
  YUInt8* pBlock = nullptr;
  Y_CHECK(AllocateElements(elementSize, count, &pBlock));
  // Points into the cast array, so cast has to stay alive until the loop is done.
  const auto* pSource = static_cast<const YUInt8*>(pValues);
  // Goes through the logical channels, looking up each one's place on both sides. From plain to
  // reversed order with three colours, logical 0 is read from element 0 and written to element 2.
  for (YInt32 logical = 0; logical < count; ++logical) {
    std::memcpy(pBlock + elementSize * static_cast<YSizeType>(dstOrder.PositionOf(logical)),
                pSource + elementSize * static_cast<YSizeType>(srcOrder.PositionOf(logical)), elementSize);
  }
  return AdoptArray(type.get(), pBlock, elementSize, count, phDst);
}

// Builds the default array and leaves the comparison to YObjectEquals. No channel order is needed,
// since all default elements are the same; a format without defaults gives an error, not a false
// result.
YResult IsDefault(bool isMax, HYObject hValue, YPixelFormat format, YBoolean* pResult) {
  ycore::Ref<HYType> type;
  Y_CHECK(YSampleFormatGetChannelType(format, type.out()));
  ycore::Ref<HYObject> defaults;
  Y_CHECK(CreateDefault(type.get(), format, isMax, defaults.out()));
  return YObjectEquals(hValue, defaults.get(), pResult);
}

// ---- Nearest palette entry -------------------------------------------------------------------

template <typename T>
double Element(const YUInt8* pValues, YInt32 index) {
  T value;
  // Copied rather than read through a T pointer, because the palette arrives as untyped memory
  // with no promise of alignment.
  std::memcpy(&value, pValues + sizeof(T) * static_cast<YSizeType>(index), sizeof value);
  return static_cast<double>(value);
}

// The first entry with the smallest sum of squared channel differences, in
// the channels' raw units.
template <typename T>
YInt32 NearestEntry(const YUInt8* pValue, const YUInt8* pPalette, YInt32 paletteLength, YInt32 channelCount) {
  double target[15] = {};  // at most 15 channels
  for (YInt32 c = 0; c < channelCount; ++c) target[c] = Element<T>(pValue, c);
  // Entries are packed without padding: with three 8-bit channels, entry 2 starts at byte 6.
  const YSizeType entrySize = sizeof(T) * static_cast<YSizeType>(channelCount);
  // Also the result for an empty palette, where the loop does not run.
  YInt32 nearest = 0;
  double nearestDistance = std::numeric_limits<double>::infinity();
  for (YInt32 i = 0; i < paletteLength; ++i) {
    const YUInt8* pEntry = pPalette + entrySize * static_cast<YSizeType>(i);
    double distance = 0;
    for (YInt32 c = 0; c < channelCount; ++c) {
      // Subtracting as doubles keeps negative differences that unsigned types would wrap: 5 - 10
      // gives -5, which squares to 25.
      const double difference = Element<T>(pEntry, c) - target[c];
      distance += difference * difference;
    }
    // The strict comparison keeps the earlier of two equal entries. For the value 10, 10, 10, the
    // entry 0, 0, 0 has distance 300 and 12, 10, 9 has 5, so the second wins. The first entry is
    // taken whatever its distance, even one that is not a number.
    if (i == 0 || distance < nearestDistance) {
      nearest = i;
      nearestDistance = distance;
    }
  }
  return nearest;
}

using NearestProc = YInt32 (*)(const YUInt8*, const YUInt8*, YInt32, YInt32);

// The search for a channel format and bit depth, NULL for one without it.
NearestProc NearestFor(YPixelFormat format) {
  // Selects by bits per channel, not per pixel; depths below 8 bits have no search.
  const YInt32 bits = ymedia::BitsPerChannel(format);
  switch (ymedia::ChannelFormat(format)) {
    case ycfUnsignedInteger:
      return bits == 8 ? NearestEntry<YUInt8> : bits == 16 ? NearestEntry<YUInt16> : bits == 32 ? NearestEntry<YUInt32>
             : bits == 64 ? NearestEntry<YUInt64> : nullptr;
    case ycfSignedInteger:
      return bits == 8 ? NearestEntry<YInt8> : bits == 16 ? NearestEntry<YInt16> : bits == 32 ? NearestEntry<YInt32>
             : bits == 64 ? NearestEntry<YInt64> : nullptr;
    case ycfFloatingPoint:
      return bits == 32 ? NearestEntry<YSingle> : bits == 64 ? NearestEntry<YDouble> : nullptr;
    default:
      return nullptr;
  }
}

}  // namespace

// ---- Range arrays ---------------------------------------------------------------------------------

extern "C" YResult YPixelFormatCreateMinValue(HYObject* phDstMinValue, YBoolean dstReverse, YBoolean dstExtraFirst,
                                              HYObject hSrcMinValue, YBoolean srcReverse, YBoolean srcExtraFirst,
                                              YPixelFormat pixelFormat) noexcept {
  // Null is allowed here and asks for the defaults; only a given source has its kind checked.
  if (hSrcMinValue != nullptr) Y_CHECK_KIND(hSrcMinValue, YValue);
  Y_CHECK_ARG_NULL(phDstMinValue);
  return CreateRange(kMinKind, phDstMinValue, dstReverse, dstExtraFirst, hSrcMinValue, srcReverse, srcExtraFirst,
                     pixelFormat);
}

extern "C" YResult YPixelFormatCreateMaxValue(HYObject* phDstMaxValue, YBoolean dstReverse, YBoolean dstExtraFirst,
                                              HYObject hSrcMaxValue, YBoolean srcReverse, YBoolean srcExtraFirst,
                                              YPixelFormat pixelFormat) noexcept {
  if (hSrcMaxValue != nullptr) Y_CHECK_KIND(hSrcMaxValue, YValue);
  // CreateRange writes through this pointer without testing it.
  Y_CHECK_ARG_NULL(phDstMaxValue);
  return CreateRange(kMaxKind, phDstMaxValue, dstReverse, dstExtraFirst, hSrcMaxValue, srcReverse, srcExtraFirst,
                     pixelFormat);
}

extern "C" YResult YPixelFormatIsDefaultMinValue(HYObject hMinValue, YPixelFormat pixelFormat,
                                                 YBoolean* pResult) noexcept {
  // Unlike in the create functions, null does not stand for the defaults here and is refused.
  Y_CHECK_ARG_NULL(hMinValue);
  Y_CHECK_ARG_NULL(pResult);
  return IsDefault(false, hMinValue, pixelFormat, pResult);
}

extern "C" YResult YPixelFormatIsDefaultMaxValue(HYObject hMaxValue, YPixelFormat pixelFormat,
                                                 YBoolean* pResult) noexcept {
  Y_CHECK_ARG_NULL(hMaxValue);
  Y_CHECK_ARG_NULL(pResult);
  return IsDefault(true, hMaxValue, pixelFormat, pResult);
}

// ---- Nearest palette entry ------------------------------------------------------------------------

extern "C" YResult YPixelFormatFindPaletteIndex(HYObject hValue, YPixelFormat pixelFormat, const void* pPalette,
                                                YSizeType paletteSize, YInt32 paletteLength,
                                                YInt32* pIndex) noexcept {
  Y_CHECK_ARG_KIND(hValue, YValue);
  ycore::Ref<HYType> type;
  Y_CHECK(YSampleFormatGetChannelType(pixelFormat, type.out()));
  const YInt32 count = ymedia::ChannelCount(pixelFormat);
  YInt32 length = 0;
  Y_CHECK(YArrayGetLength(hValue, &length));
  // The search reads count values from the array, so its length must match exactly.
  if (length != count) {
    return ycore::ReportInvalidArgument(u"hValue length is not equal to pixelFormat channel count", u"hValue");
  }
  ycore::Ref<HYObject> cast;
  Y_CHECK(YValueCast(hValue, type.get(), yaArray, nullptr, cast.out()));

  Y_CHECK_ARG_NULL_UNLESS_EMPTY(pPalette, paletteSize);
  Y_CHECK_ARG_NOT_NEGATIVE(paletteLength);
  Y_CHECK_ARG_IN_RANGE(paletteLength, paletteLength <= ymedia::MaxPaletteLength(pixelFormat));
  YUInt64 expectedSize = 0;
  // For a format that is not indexed the expected size stays 0, so only an empty palette passes
  // the size test.
  if (ymedia::IsIndexed(pixelFormat)) {
    ymedia::StrideForBits(static_cast<YUInt64>(ymedia::BitsPerPaletteEntry(pixelFormat)),
                          static_cast<YUInt64>(paletteLength), 1, &expectedSize);
  }
  // The search trusts paletteLength alone when it walks the entries, so the byte size has to agree
  // with it beforehand.
  if (paletteSize != expectedSize) {
    return ycore::ReportInvalidArgument(u"paletteSize do not match paletteLength and pixelFormat", nullptr);
  }
  Y_CHECK_ARG_NULL(pIndex);

  // Only yptRgb formats have a search. This comes after the argument checks, so a wrong argument
  // is reported ahead of an unsupported format.
  NearestProc pNearest = ymedia::SampleType(pixelFormat) == yptRgb ? NearestFor(pixelFormat) : nullptr;
  if (pNearest == nullptr) return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED);
  void* pValues = nullptr;
  Y_CHECK(YValueGetPtr(cast.get(), &pValues));
  *pIndex = pNearest(static_cast<const YUInt8*>(pValues), static_cast<const YUInt8*>(pPalette), paletteLength, count);
  return Y_OK;
}
