// Single pixels of an image: reading and writing them as arrays of the
// channel value type (through the palette for indexed formats) and reading
// and writing the raw indexes of indexed images.  Writing a pixel allocates
// nothing when the array already holds the channel type, and then takes no
// reference to the array either: its values are read in place.
#include "media/image/image_private.h"

#include "core/kit/value_view.h"

#include <atomic>
#include <cstring>

namespace {


using ymedia::ImageOfUnchecked;
using ymedia::Image;


// At most 15 channels of at most 8 bytes.
constexpr YSizeType kMaxValueBytes = 15 * 8;

YResult ChannelType(YPixelFormat format, ycore::Ref<HYType>* pType) {
  YTypeOfProc pTypeOf = ymedia::ChannelTypeOf(format);
  if (pTypeOf == nullptr) return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED);
  return pTypeOf(pType->out());
}

// An indexed image without palette entries has no pixel values.
YResult CheckPalette(const Image* pImage) {
  if (pImage->Palette == nullptr || pImage->PaletteLength == 0) {
    return Y_REPORT(Y_E_INVALID_OPERATION, u"YImage palette is empty", nullptr);
  }
  return Y_OK;
}

YUInt8* RowOf(HYObject hImage, YInt32 plane, YUInt32 y) {
  return ymedia::ImagePlanePtr(hImage, plane) + static_cast<YSizeType>(y) * ImageOfUnchecked(hImage)->Stride;
}

// The packed sample of b bits (1, 2 or 4) of pixel x in a row.
YUInt32 ReadPacked(const YUInt8* pRow, YUInt32 x, YInt32 bits) {
  const YUInt64 bit = static_cast<YUInt64>(x) * static_cast<YUInt64>(bits);
  const YInt32 shift = 8 - bits - static_cast<YInt32>(bit % 8);
  return (pRow[bit / 8] >> shift) & ((1u << bits) - 1);
}

void WritePacked(YUInt8* pRow, YUInt32 x, YInt32 bits, YUInt32 value) {
  const YUInt64 bit = static_cast<YUInt64>(x) * static_cast<YUInt64>(bits);
  const YInt32 shift = 8 - bits - static_cast<YInt32>(bit % 8);
  const YUInt32 mask = ((1u << bits) - 1) << shift;
  YUInt8& byte = pRow[bit / 8];
  byte = static_cast<YUInt8>((byte & ~mask) | ((value << shift) & mask));
}

// The index stored for pixel (x, y) of an indexed image; -5 beyond 8 bits.
YResult ReadIndex(HYObject hImage, YUInt32 x, YUInt32 y, YInt32* pIndex) {
  const YInt32 bits = ymedia::BitsPerIndex(ImageOfUnchecked(hImage)->PixelFormat);
  const YUInt8* pRow = RowOf(hImage, 0, y);
  if (bits == 8) {
    *pIndex = pRow[x];
  } else if (bits < 8) {
    *pIndex = static_cast<YInt32>(ReadPacked(pRow, x, bits));
  } else {
    return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED);
  }
  return Y_OK;
}

YResult WriteIndex(HYObject hImage, YUInt32 x, YUInt32 y, YInt32 index) {
  const YInt32 bits = ymedia::BitsPerIndex(ImageOfUnchecked(hImage)->PixelFormat);
  YUInt8* pRow = RowOf(hImage, 0, y);
  if (bits == 8) {
    pRow[x] = static_cast<YUInt8>(index);
  } else if (bits < 8) {
    WritePacked(pRow, x, bits, static_cast<YUInt32>(index));
  } else {
    return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED);
  }
  return Y_OK;
}

// Where the core publishes each channel type, learnt from the first write
// with it.  An array whose type is the one published there holds exactly
// what the channel's type function hands out, which is then known without
// taking and releasing a reference to the type on every write.  The variable
// stays where it is when the core restarts; a type registered anew is a new
// record, so an array of the old one no longer matches.
struct ChannelTypeHome {
  YTypeOfProc pTypeOf;
  std::atomic<HYType*> phVariable;
};

ChannelTypeHome g_channelTypeHomes[] = {
    {YUInt8TypeOf, nullptr},  {YUInt16TypeOf, nullptr}, {YUInt32TypeOf, nullptr}, {YUInt64TypeOf, nullptr},
    {YInt8TypeOf, nullptr},   {YInt16TypeOf, nullptr},  {YInt32TypeOf, nullptr},  {YInt64TypeOf, nullptr},
    {YSingleTypeOf, nullptr}, {YDoubleTypeOf, nullptr}};

std::atomic<HYType*>* HomeOf(YTypeOfProc pTypeOf) {
  if (pTypeOf == nullptr) return nullptr;
  for (ChannelTypeHome& home : g_channelTypeHomes) {
    if (home.pTypeOf == pTypeOf) return &home.phVariable;
  }
  return nullptr;
}

bool IsPublishedIn(HYType hType, const std::atomic<HYType*>& home) {
  HYType* phVariable = home.load(std::memory_order_acquire);
  return phVariable != nullptr && hType != nullptr && hType->typeVariable == phVariable &&
         ycore::TypeVariableLoad(phVariable) == hType;
}

}  // namespace

extern "C" YResult YImageGetPixel(HYObject hImage, YUInt32 x, YUInt32 y, HYObject* phValue) noexcept {
  Y_CHECK_ARG_KIND(hImage, YImage);
  Y_CHECK(ymedia::CheckPixelPosition(hImage, x, y));
  Y_CHECK_ARG_NULL(phValue);
  *phValue = nullptr;
  const Image* pImage = ImageOfUnchecked(hImage);
  const YPixelFormat format = pImage->PixelFormat;
  ycore::Ref<HYType> type;
  Y_CHECK(ChannelType(format, &type));
  const YInt32 count = ymedia::ChannelCount(format);
  const YSizeType channelSize = static_cast<YSizeType>(ymedia::ChannelSize(format));
  if (ymedia::IsIndexed(format)) {
    Y_CHECK(CheckPalette(pImage));
    YInt32 index = 0;
    Y_CHECK(ReadIndex(hImage, x, y, &index));
    if (index >= pImage->PaletteLength) index = 0;
    const YSizeType entrySize = static_cast<YSizeType>(ymedia::PaletteEntrySize(format));
    return YArrayCreate(type.get(), ymedia::ImagePalettePtr(hImage) + entrySize * static_cast<YSizeType>(index),
                        entrySize, count, 0, phValue);
  }
  if (ymedia::IsSeparated(format)) {
    YUInt8 values[kMaxValueBytes];
    for (YInt32 c = 0; c < count; ++c) {
      std::memcpy(values + channelSize * static_cast<YSizeType>(c), RowOf(hImage, c, y) + channelSize * x,
                  channelSize);
    }
    return YArrayCreate(type.get(), values, channelSize * static_cast<YSizeType>(count), count, 0, phValue);
  }
  const YInt32 bits = ymedia::BitsPerChannel(format);
  if (bits >= 8) {
    const YSizeType valueSize = static_cast<YSizeType>(ymedia::ValueSize(format));
    return YArrayCreate(type.get(), RowOf(hImage, 0, y) + valueSize * x, valueSize, count, 0, phValue);
  }
  const YUInt8 sample = static_cast<YUInt8>(ReadPacked(RowOf(hImage, 0, y), x, bits));
  return YArrayCreateUInt8(&sample, 1, 0, phValue);
}

extern "C" YResult YImageSetPixel(HYObject hImage, YUInt32 x, YUInt32 y, HYObject hValue) noexcept {
  Y_CHECK_ARG_KIND(hImage, YImage);
  Y_CHECK(ymedia::CheckPixelPosition(hImage, x, y));
  Y_CHECK_ARG_KIND(hValue, YValue);
  return ymedia::SetPixelValue(hImage, x, y, hValue);
}

YResult ymedia::SetPixelUnchecked(HYObject hImage, YUInt32 x, YUInt32 y, HYObject hValue) noexcept {
  Y_CHECK(ymedia::CheckPixelPosition(hImage, x, y));
  Y_CHECK_ARG_NULL(hValue);
  return SetPixelValue(hImage, x, y, hValue);
}

YResult ymedia::SetPixelValue(HYObject hImage, YUInt32 x, YUInt32 y, HYObject hValue) noexcept {
  const Image* pImage = ImageOfUnchecked(hImage);
  const YPixelFormat format = pImage->PixelFormat;
  const YInt32 count = ymedia::ChannelCount(format);
  // The callers have checked the value's kind: its length and values are read
  // in place.
  const ycore::ValueView source = ycore::ViewValueUnchecked(hValue);
  if (source.length != count) {
    return ycore::ReportInvalidArgument(u"hValue length is not equal to hImage channel count", u"hValue");
  }
  if (ymedia::IsIndexed(format)) {
    Y_CHECK(CheckPalette(pImage));
    YSizeType paletteSize = 0;
    Y_CHECK(YBufferGetSize(pImage->Palette, &paletteSize));
    YInt32 index = 0;
    Y_CHECK(YPixelFormatFindPaletteIndex(hValue, format, ymedia::ImagePalettePtr(hImage), paletteSize,
                                         pImage->PaletteLength, &index));
    return WriteIndex(hImage, x, y, index);
  }
  const YUInt8* pBytes = nullptr;
  ycore::Ref<HYObject> cast;
  std::atomic<HYType*>* pHome = HomeOf(ymedia::ChannelTypeOf(format));
  if (pHome != nullptr && IsPublishedIn(source.hType, *pHome) && ycore::ViewCastsToOwnArrayUnchanged(source)) {
    // The array's type is the channel type and the cast would hand back this
    // very array: its values are written as they stand.
    pBytes = static_cast<const YUInt8*>(source.pValues);
  } else {
    ycore::Ref<HYType> type;
    Y_CHECK(ChannelType(format, &type));
    if (pHome != nullptr && type.get()->typeVariable != nullptr &&
        pHome->load(std::memory_order_relaxed) != type.get()->typeVariable) {
      pHome->store(type.get()->typeVariable, std::memory_order_release);
    }
    // The same handle comes back when the array already holds the channel type.
    Y_CHECK(YValueCast(hValue, type.get(), yaArray, nullptr, cast.out()));
    // The cast gives this value or a new array: its values are read in place.
    pBytes = static_cast<const YUInt8*>(ycore::ViewValueUnchecked(cast.get()).pValues);
  }
  const YSizeType channelSize = static_cast<YSizeType>(ymedia::ChannelSize(format));
  if (ymedia::IsSeparated(format)) {
    for (YInt32 c = 0; c < count; ++c) {
      std::memcpy(RowOf(hImage, c, y) + channelSize * x, pBytes + channelSize * static_cast<YSizeType>(c),
                  channelSize);
    }
    return Y_OK;
  }
  const YInt32 bits = ymedia::BitsPerChannel(format);
  if (bits >= 8) {
    const YSizeType valueSize = static_cast<YSizeType>(ymedia::ValueSize(format));
    std::memcpy(RowOf(hImage, 0, y) + valueSize * x, pBytes, valueSize);
    return Y_OK;
  }
  if (pBytes[0] >= (1u << bits)) return Y_REPORT_CODE(Y_E_INVALID_ARGUMENT);
  WritePacked(RowOf(hImage, 0, y), x, bits, pBytes[0]);
  return Y_OK;
}

extern "C" YResult YImageGetPixelIndex(HYObject hImage, YUInt32 x, YUInt32 y, YInt32* pValue) noexcept {
  Y_CHECK_ARG_KIND(hImage, YImage);
  if (!ymedia::IsIndexed(ImageOfUnchecked(hImage)->PixelFormat)) {
    return Y_REPORT(Y_E_INVALID_OPERATION, u"YImage is not indexed", nullptr);
  }
  Y_CHECK_ARG_NULL(pValue);
  Y_CHECK(ymedia::CheckPixelPosition(hImage, x, y));
  return ReadIndex(hImage, x, y, pValue);
}

extern "C" YResult YImageSetPixelIndex(HYObject hImage, YUInt32 x, YUInt32 y, YInt32 value) noexcept {
  Y_CHECK_ARG_KIND(hImage, YImage);
  Y_CHECK(ymedia::CheckPixelPosition(hImage, x, y));
  Y_CHECK_ARG_NOT_NEGATIVE(value);
  Y_CHECK_ARG_IN_RANGE(value, value < ImageOfUnchecked(hImage)->PaletteLength);
  return WriteIndex(hImage, x, y, value);
}
