// What the image code shares inside the media module: the pixel-format rules
// as constexpr functions (every row loop, accessor and file format calls these,
// never the exported getters), the per-channel sample codecs, the fast
// conversion kernels with their table, and the switches tests use to force the
// scalar kernels and the general conversion mode.
#pragma once

#include "media/image.h"

#include "core/io.h"
#include "core/module_kit.h"
#include "core/kit/holders.h"
#include "core/kit/simd.h"

#include <atomic>
#include <cstdint>

namespace ymedia {

// ---- Pixel-format code: fields and derived quantities -----------------------------
//
// Plain shifts and masks; nothing allocates or records an error.  A code is
// taken apart as it stands, valid or not.

constexpr YInt32 SampleType(YUInt32 code) { return static_cast<YInt32>(code & 0xFF); }
constexpr YInt32 ExtraChannel(YUInt32 code) { return static_cast<YInt32>((code >> 8) & 0xF); }
constexpr YInt32 ChannelCount(YUInt32 code) { return static_cast<YInt32>((code >> 12) & 0xF); }
constexpr YInt32 ChannelFormat(YUInt32 code) { return static_cast<YInt32>((code >> 16) & 0xF); }
constexpr YInt32 BitsPerChannelLog2(YUInt32 code) { return static_cast<YInt32>((code >> 20) & 0xF); }
constexpr YInt32 IndexField(YUInt32 code) { return static_cast<YInt32>((code >> 24) & 0xF); }
constexpr bool IsSeparated(YUInt32 code) { return ((code >> 28) & 1) != 0; }
constexpr bool IsIndexed(YUInt32 code) { return IndexField(code) != 0; }

// 2^field; the field is four bits wide, so an invalid code can ask for up to
// 2^15 bits, which still fits.
constexpr YInt32 BitsPerChannel(YUInt32 code) { return YInt32{1} << BitsPerChannelLog2(code); }
constexpr YInt32 BitsPerIndex(YUInt32 code) { return IsIndexed(code) ? YInt32{1} << (IndexField(code) - 1) : 0; }
constexpr YInt32 MaxPaletteLength(YUInt32 code) {
  // 2^bits per index; an invalid code's index field can ask for more than
  // 31 bits, which is capped so that the shift stays defined.
  if (!IsIndexed(code)) return 0;
  YInt32 bits = BitsPerIndex(code);
  return bits >= 31 ? INT32_MAX : YInt32{1} << bits;
}
constexpr YInt32 PlaneCount(YUInt32 code) { return IsSeparated(code) ? ChannelCount(code) : 1; }
constexpr YInt32 ChannelSize(YUInt32 code) { return (BitsPerChannel(code) + 7) / 8; }
constexpr YInt32 BitsPerValue(YUInt32 code) { return BitsPerChannel(code) * ChannelCount(code); }
constexpr YInt32 ValueSize(YUInt32 code) { return (BitsPerValue(code) + 7) / 8; }
constexpr YInt32 BitsPerPaletteEntry(YUInt32 code) { return IsIndexed(code) ? BitsPerValue(code) : 0; }
constexpr YInt32 PaletteEntrySize(YUInt32 code) { return IsIndexed(code) ? ValueSize(code) : 0; }
constexpr YInt32 BitsPerPixel(YUInt32 code) {
  return IsIndexed(code) ? BitsPerIndex(code) : IsSeparated(code) ? BitsPerChannel(code) : BitsPerValue(code);
}
constexpr YInt32 PixelSize(YUInt32 code) { return (BitsPerPixel(code) + 7) / 8; }
// The layout of one palette entry: the code without index and separation.
constexpr YUInt32 PaletteFormat(YUInt32 code) { return code & ~((YUInt32{0xF} << 24) | (YUInt32{1} << 28)); }
constexpr YUInt32 InterleavedFormat(YUInt32 code) { return code & ~(YUInt32{1} << 28); }

// ---- Validity ----------------------------------------------------------------------

constexpr bool IsValidSampleFormat(YUInt32 code) {
  const YInt32 extra = ExtraChannel(code), count = ChannelCount(code), format = ChannelFormat(code);
  const YInt32 bitsLog2 = BitsPerChannelLog2(code);
  if (extra > 2 || count == 0 || format > 2 || bitsLog2 > 6) return false;  // at most 64 bits per channel
  const YInt32 bits = BitsPerChannel(code);
  if (count != 1 && bits < 8) return false;
  if (IsIndexed(code) && (bits < 8 || IndexField(code) > 4)) return false;  // at most 8 bits per index
  if (IsSeparated(code) && (IsIndexed(code) || count <= 1)) return false;
  if (format == ycfSignedInteger && bits < 8) return false;
  if (format == ycfFloatingPoint && bits < 32) return false;
  if (extra != yecNone && count <= 1) return false;
  return true;
}

constexpr bool IsValidPixelType(YInt32 pixelType) {
  return pixelType == yptUndefined || pixelType == yptGrayscale || pixelType == yptRgb;
}

constexpr bool IsValidPixelFormat(YUInt32 code) {
  if (!IsValidSampleFormat(code)) return false;
  const YInt32 type = SampleType(code);
  if (!IsValidPixelType(type)) return false;
  if (IsIndexed(code) && type != yptRgb) return false;
  const YInt32 colours = ChannelCount(code) - (ExtraChannel(code) != yecNone ? 1 : 0);
  switch (type) {
    case yptUndefined: return ExtraChannel(code) == yecNone;
    case yptGrayscale: return colours == 1;
    default: return colours == 3;
  }
}

// ---- Sizes -------------------------------------------------------------------------

// The stride rule without error recording: alignment x ceil(width x bits /
// (8 x alignment)) in unsigned 64-bit arithmetic, false when it would
// overflow (or bits or alignment is 0).  The exported stride functions report
// the same cases as errors.
constexpr bool StrideForBits(YUInt64 bitsPerSample, YUInt64 width, YUInt64 alignment, YUInt64* pValue) {
  if (bitsPerSample == 0 || alignment == 0) return false;
  if (alignment > (YUInt64{1} << 61) - 1) return false;
  if ((YUInt64{0} - 8 * alignment) / bitsPerSample < width) return false;  // (2^64 - 8 x alignment) / bits
  *pValue = alignment * ((width * bitsPerSample + 8 * alignment - 1) / (8 * alignment));
  return true;
}

// ---- Channel value types -------------------------------------------------------------

// The type function of one channel value of a valid code (unsigned up to 8
// bits YUInt8, ..., 64-bit floating point YDouble), NULL for a combination
// without one.
constexpr YTypeOfProc ChannelTypeOf(YUInt32 code) {
  const YInt32 bits = BitsPerChannel(code);
  switch (ChannelFormat(code)) {
    case ycfUnsignedInteger:
      return bits <= 8 ? YUInt8TypeOf : bits == 16 ? YUInt16TypeOf : bits == 32 ? YUInt32TypeOf : bits == 64 ? YUInt64TypeOf : nullptr;
    case ycfSignedInteger:
      return bits == 8 ? YInt8TypeOf : bits == 16 ? YInt16TypeOf : bits == 32 ? YInt32TypeOf : bits == 64 ? YInt64TypeOf : nullptr;
    case ycfFloatingPoint:
      return bits == 32 ? YSingleTypeOf : bits == 64 ? YDoubleTypeOf : nullptr;
    default:
      return nullptr;
  }
}

// ---- Sample codecs --------------------------------------------------------------------
//
// A row of any layout is read into five normalised double rows (gray, red,
// green, blue, alpha; 0 is a channel's minimum, 1 its maximum) and written
// back from them.  The work is split per channel: a channel codec is one
// reader or writer function chosen by channel format, bits and range kind,
// the channel's position among the row's channel pointers, the normalised row
// it fills or takes, and its bounds.  A RowCodec holds the codecs of every
// channel of a layout; it is prepared once (a conversion prepares its two at
// creation, YPixelFormatReadRow and YPixelFormatWriteRow once per call) and
// then run over any number of rows, so nothing is decided per sample.
//
// Channel pointers and step: pointer c addresses the first sample of the
// channel stored at position c; pixel i of it is at pointer c + i x step x
// channel size (interleaved: row + c x channel size, step = channel count;
// separated: plane c, step 1).  Sub-byte gray (1, 2, 4 bits) uses pointer 0
// only and walks it bit by bit from the most significant bit of each byte.
//
// Writes to integer channels clamp the normalised value to [0, 1] (NaN
// becomes 0) before scaling, so every stored sample is inside the channel's
// range; floating-point channels store what they are given.  64-bit integer
// samples are written at 63-bit precision (always even), clamped as integers.
//
// A reader of a file format converts its rows like this (the ranges are the
// natural-order element arrays of the two layouts, rows five arrays of
// length doubles):
//
//   RowCodec in, out;
//   PrepareRowCodec(yptRgb, yecNone, ycfUnsignedInteger, 16, pSrcMin, pSrcMax, false, false, false, &in);
//   PrepareRowCodec(yptGrayscale, yecNone, ycfUnsignedInteger, 8, pDstMin, pDstMax, false, false, true, &out);
//   for each row:
//     const void* src[3] = {row, row + 2, row + 4};   // interleaved: step 3
//     void* dst[1] = {grayRow};
//     Y_CHECK(ReadRow(in, src, 3, width, arRows, yecNone));
//     Y_CHECK(WriteRow(out, arRows, width, dst, 1));

// The five normalised rows, in the order the row routines take them.
enum NormalisedRow : YInt32 { kGrayRow = 0, kRedRow = 1, kGreenRow = 2, kBlueRow = 3, kAlphaRow = 4, kRowCount = 5 };

// How a channel's range relates to the full (default) range of its format.
enum class RangeKind : YInt32 {
  kEqual,         // minimum equals maximum: reads as 0, writes the minimum
  kFull,          // the default range: the fast formulas
  kReversedFull,  // the default range with minimum and maximum swapped: 1 minus the fast formula
  kGeneral,       // anything else: clamp and scale in doubles
};

// One channel's bounds, taken from the range arrays in the channel's value
// type: the field of the channel's kind holds them exactly, the doubles hold
// them as the general formulas use them.
struct ChannelBounds {
  YUInt64 minUnsigned, maxUnsigned;  // unsigned channels (sub-byte: the one YUInt8 element)
  YInt64 minSigned, maxSigned;       // signed channels
  YDouble minValue, maxValue;        // every channel
  RangeKind kind;
};

// Reads length samples of one channel into normalised values.
typedef void (*SampleReader)(const void* pChannel, YInt32 step, YInt32 length, const ChannelBounds* pBounds,
                             YDouble* arValues);
// Writes length normalised values into one channel's samples.
typedef void (*SampleWriter)(const YDouble* arValues, YInt32 length, void* pChannel, YInt32 step,
                             const ChannelBounds* pBounds);

// The codec of one logical channel.
struct ChannelCodec {
  SampleReader read;    // set when prepared for reading
  SampleWriter write;   // set when prepared for writing
  YInt32 position;      // index among the row's channel pointers
  YInt32 row;           // the NormalisedRow it fills or takes
  ChannelBounds bounds;
};

// The codecs of one layout.  status is Y_OK, or the code a row routine
// reports for a layout it cannot handle (-6 for reading an Undefined pixel
// type, -5 otherwise); it is reported when a row is run, not at preparation.
struct RowCodec {
  YResult status;
  YInt32 pixelType;
  YInt32 extraChannel;
  YInt32 channelCount;      // logical channels: colours, then the extra channel
  ChannelCodec channels[4];
  YUInt32 neededRows;       // reading: the RowBit mask of rows the caller uses (all by default)
};

// Bits of RowCodec::neededRows.  A caller that writes only some rows (a
// conversion to gray uses gray and perhaps alpha) narrows the mask once, and
// reading then skips the derived rows nobody takes; the rows it fills hold
// the same values as with the full mask.
constexpr YUInt32 RowBit(NormalisedRow row) { return YUInt32{1} << row; }
constexpr YUInt32 kAllRows = (YUInt32{1} << kRowCount) - 1;

// Whether the reverse and extra-first options apply to a layout: reverse only
// for a non-zero pixel type with more than two channels, or two without an
// extra channel; extra first only with an extra channel.
constexpr bool ReverseApplies(YInt32 pixelType, YInt32 channelCount, YInt32 extraChannel) {
  return pixelType != 0 && (channelCount > 2 || (channelCount == 2 && extraChannel == yecNone));
}
constexpr bool ExtraFirstApplies(YInt32 extraChannel) { return extraChannel != yecNone; }

// The stored position of logical channel `logical` (colours 0 .. colours - 1,
// then the extra channel) with the effective flags.
constexpr YInt32 ChannelPosition(YInt32 logical, YInt32 colourCount, bool hasExtra, bool reverse, bool extraFirst) {
  const YInt32 e = extraFirst ? 1 : 0;
  if (hasExtra && logical == colourCount) return extraFirst ? 0 : colourCount;
  return reverse ? colourCount - 1 - logical + e : logical + e;
}

// The range kind of one channel's bounds read from pMinValues/pMaxValues
// (element `logical` of the channel value type) and the bounds themselves.
void ReadChannelBounds(YInt32 channelFormat, YInt32 bitsPerChannel, const void* pMinValues, const void* pMaxValues,
                       YInt32 logical, ChannelBounds* pBounds) noexcept;

// The reader or writer for a channel format, bits and range kind; NULL when
// the combination has no codec.
SampleReader FindSampleReader(YInt32 channelFormat, YInt32 bitsPerChannel, RangeKind kind) noexcept;
SampleWriter FindSampleWriter(YInt32 channelFormat, YInt32 bitsPerChannel, RangeKind kind) noexcept;

// Prepares the codecs of a layout for reading (forWrite false) or writing.
// The flags are taken as given and applied only where they apply.  Records
// nothing; a layout without codecs leaves its code in pCodec->status.
void PrepareRowCodec(YInt32 pixelType, YInt32 extraChannel, YInt32 channelFormat, YInt32 bitsPerChannel,
                     const void* pMinValues, const void* pMaxValues, bool reverse, bool extraFirst, bool forWrite,
                     RowCodec* pCodec) noexcept;

// Reads one row through a codec prepared for reading: fills the alpha row
// with 1, reads every channel, fills the colour rows the layout lacks (gray
// into red, green, blue; gray from red, green, blue) and applies the alpha
// rule for targetExtraChannel (-1: none), each for the rows in neededRows.
// All five rows must hold length values.  Records and returns the codec's
// status when it is a failure.
YResult ReadRow(const RowCodec& codec, const void* const* arpChannels, YInt32 step, YInt32 length,
                YDouble* const* arRows, YInt32 targetExtraChannel) noexcept;

// Writes one row through a codec prepared for writing from the rows the
// layout takes (gray or red, green, blue; alpha with an extra channel).
YResult WriteRow(const RowCodec& codec, const YDouble* const* arRows, YInt32 length, void* const* arpChannels,
                 YInt32 step) noexcept;

// ---- Conversions from checked arguments --------------------------------------------------

// One side of a conversion as the caller describes it: ranges in the side's
// own channel order (NULL: the format's defaults), palette bytes, the plane
// row starts (copied), the signed stride and the channel-order options.
struct ConversionSide {
  YPixelFormat format;
  HYObject hMinValue;
  HYObject hMaxValue;
  const void* pPalette;
  YSizeType paletteSize;
  YInt32 paletteLength;
  const void* const* arpPlanes;
  YInt32 planeCount;
  YSSizeType stride;
  bool reverse;
  bool extraFirst;
};

// Creates a conversion whose formats, palettes and plane arrays the caller
// has checked (the argument checks of YPixelFormatConversionCreate up to
// phConversion); the side checks that need the format (plane count, plane
// pointers, strides) and everything after them run here.
YResult CreateConversion(const ConversionSide& dst, const ConversionSide& src, YInt32 length,
                         HYPixelFormatConversion* phConversion) noexcept;

// The mode a conversion chose at creation; for tests and benchmarks.
enum class ConversionMode : YInt32 { kCopy, kFast, kGeneral };
ConversionMode GetConversionMode(HYPixelFormatConversion hConversion) noexcept;

// ---- Fast conversion kernels -------------------------------------------------------------

// Test switches: the first forces the scalar form of every kernel that has a
// SIMD form, the second makes conversions ignore the fast-path table so that
// default ranges run the general mode.  Off in the library; tests set them.
// The first is the kit's switch for every module's kernels
// (ycore::SetSimdDisabled), read and set through the media's own name.
struct ScalarKernelsSwitch {
  bool operator=(bool on) const noexcept {
    ycore::SetSimdDisabled(on);
    return on;
  }
  bool exchange(bool on) const noexcept {
    bool previous = ycore::IsSimdDisabled();
    ycore::SetSimdDisabled(on);
    return previous;
  }
  bool load(std::memory_order = std::memory_order_seq_cst) const noexcept { return ycore::IsSimdDisabled(); }
};
inline constexpr ScalarKernelsSwitch gForceScalarKernels{};
extern std::atomic<bool> gDisableFastPaths;

// The gray byte of an 8-bit RGB pixel, (299 R + 587 G + 114 B + 500) / 1000
// in integers: every RGB-to-gray kernel and form gives exactly this.
constexpr YUInt8 GrayFromRgb8(YUInt32 red, YUInt32 green, YUInt32 blue) {
  return static_cast<YUInt8>((299 * red + 587 * green + 114 * blue + 500) / 1000);
}

// The SSSE3 form of the RGB-to-gray kernel (fast_kernels_ssse3.cpp).  The
// first answers whether it can run here: built for x86 and the processor has
// SSSE3.  The second converts the row and returns true when it covers the
// shape, an interleaved source (step 3, consecutive channel pointers, either
// channel order) or a separated one (step 1), with destination step 1; else it
// returns false and touches nothing.  It does not ask the processor.
bool Ssse3KernelsAvailable() noexcept;
bool FastRgb8ToGray8Simd(void* const* arpDstChannels, YInt32 dstStep, const void* const* arpSrcChannels,
                         YInt32 srcStep, YBoolean srcReverse, YInt32 length) noexcept;

}  // namespace ymedia

// A kernel converts one row between two interleaved 8- or 16-bit layouts with
// default ranges.  Channel pointers and steps follow the row-routine rule; the
// flags are the effective ones.  Its result is not used; it cannot fail.
typedef YInt32 (*YPixelFormatFastKernel)(void* const* arpDstChannels, YInt32 dstStep, const void* pDstPalette,
                                         YInt32 dstPaletteLength, YBoolean dstReverse, YBoolean dstExtraFirst,
                                         const void* const* arpSrcChannels, YInt32 srcStep, const void* pSrcPalette,
                                         YInt32 srcPaletteLength, YBoolean srcReverse, YBoolean srcExtraFirst,
                                         YInt32 length);

YInt32 YPixelFormatFastRgb8ToRgb8(void* const*, YInt32, const void*, YInt32, YBoolean, YBoolean, const void* const*,
                                  YInt32, const void*, YInt32, YBoolean, YBoolean, YInt32) noexcept;
YInt32 YPixelFormatFastRgb16ToRgb16(void* const*, YInt32, const void*, YInt32, YBoolean, YBoolean,
                                    const void* const*, YInt32, const void*, YInt32, YBoolean, YBoolean, YInt32) noexcept;
YInt32 YPixelFormatFastRgbA8ToRgbA8(void* const*, YInt32, const void*, YInt32, YBoolean, YBoolean,
                                    const void* const*, YInt32, const void*, YInt32, YBoolean, YBoolean, YInt32) noexcept;
YInt32 YPixelFormatFastRgbA16ToRgbA16(void* const*, YInt32, const void*, YInt32, YBoolean, YBoolean,
                                      const void* const*, YInt32, const void*, YInt32, YBoolean, YBoolean,
                                      YInt32) noexcept;
YInt32 YPixelFormatFastGrayA8ToGrayA8(void* const*, YInt32, const void*, YInt32, YBoolean, YBoolean,
                                      const void* const*, YInt32, const void*, YInt32, YBoolean, YBoolean,
                                      YInt32) noexcept;
YInt32 YPixelFormatFastGrayA16ToGrayA16(void* const*, YInt32, const void*, YInt32, YBoolean, YBoolean,
                                        const void* const*, YInt32, const void*, YInt32, YBoolean, YBoolean,
                                        YInt32) noexcept;
YInt32 YPixelFormatFastGray8ToRgb8(void* const*, YInt32, const void*, YInt32, YBoolean, YBoolean, const void* const*,
                                   YInt32, const void*, YInt32, YBoolean, YBoolean, YInt32) noexcept;
YInt32 YPixelFormatFastRgb8ToGray8(void* const*, YInt32, const void*, YInt32, YBoolean, YBoolean, const void* const*,
                                   YInt32, const void*, YInt32, YBoolean, YBoolean, YInt32) noexcept;
YInt32 YPixelFormatFastIndexed8ToGray8(void* const*, YInt32, const void*, YInt32, YBoolean, YBoolean,
                                       const void* const*, YInt32, const void*, YInt32, YBoolean, YBoolean,
                                       YInt32) noexcept;
YInt32 YPixelFormatFastIndexed8ToRgb8(void* const*, YInt32, const void*, YInt32, YBoolean, YBoolean,
                                      const void* const*, YInt32, const void*, YInt32, YBoolean, YBoolean,
                                      YInt32) noexcept;

// One source of a fast-path row and the kernel for it.
struct YPixelFormatFastPathSource {
  YPixelFormat source;
  YPixelFormatFastKernel kernel;
};

// One row of the table: a destination and its sources, searched in order.
struct YPixelFormatFastPathRow {
  YPixelFormat destination;
  const YPixelFormatFastPathSource* sources;
  YInt32 sourceCount;
};

extern const YPixelFormatFastPathRow YPixelFormatFastPathTable[21];

namespace ymedia {

// The kernel for a pair of interleaved formats, or NULL: the first row whose
// destination matches, then that row's first matching source.
YPixelFormatFastKernel FindFastKernel(YPixelFormat interleavedDst, YPixelFormat interleavedSrc) noexcept;

}  // namespace ymedia

namespace ymedia {

// ---- Image, info and format instances ------------------------------------------------------
//
// The instance structs the image code, the BMP code and the file formats read
// directly.  Fields are those of the reflected objects, in their order.

constexpr YInt32 kMaxPlaneCount = 15;

// An image information object: the expandable object first, so that every
// format's info embeds this struct as its own first field.
struct ImageInfo {
  YExpandableObjectData base;
  HYObject Format;  // YImageFormat, or NULL for a plain info
};

// The class slots of YImageInfo, after the expandable object's.
struct ImageInfoTypeRecord {
  YExpandableObjectTypeRecord expandable;
  YResult (*PrepareForImage)(HYObject hInfo, HYObject hImage, HYString hFileName, YUInt32 flags);
};

// An image format descriptor; immutable after construction.
struct ImageFormat {
  YObject_ header;
  HYString Name;
  HYString DefaultFileExtension;
  HYString DefaultInternetMediaType;
  HYString FileFilter;
  HYString InternetMediaTypes;
  const YImageFormatSignature* Signatures;
  YInt32 SignatureCount;
  HYType InfoType;
  HYType ReaderType;
  HYType WriterType;
  YBoolean IsMultiImage;
};

// An image.  Width, Height, Stride, PixelFormat and the planes never change
// after creation; the handle fields each hold one reference.
struct Image {
  YObject_ header;
  YPixelFormat PixelFormat;
  HYObject MinValue;
  HYObject MaxValue;
  HYObject Palette;  // YBuffer or NULL
  YInt32 PaletteLength;
  YUInt32 Width;
  YUInt32 Height;
  YSizeType Stride;
  YSingle HorzResolution;
  YSingle VertResolution;
  YBoolean ResolutionIsAspectRatio;
  HYObject Planes[kMaxPlaneCount];
  YInt32 PlaneCount;
  YUInt64 TotalSize;
  HYObject Info;
};

inline Image* ImageOfUnchecked(HYObject hImage) noexcept { return reinterpret_cast<Image*>(hImage); }
inline const Image* ConstImageOfUnchecked(HYObject hImage) noexcept { return reinterpret_cast<const Image*>(hImage); }
inline YPixelFormat ImageFormatOf(HYObject hImage) noexcept { return ConstImageOfUnchecked(hImage)->PixelFormat; }
inline YUInt32 ImageWidth(HYObject hImage) noexcept { return ConstImageOfUnchecked(hImage)->Width; }
inline YUInt32 ImageHeight(HYObject hImage) noexcept { return ConstImageOfUnchecked(hImage)->Height; }
inline YSizeType ImageStride(HYObject hImage) noexcept { return ConstImageOfUnchecked(hImage)->Stride; }
inline YInt32 ImagePlaneCount(HYObject hImage) noexcept { return ConstImageOfUnchecked(hImage)->PlaneCount; }
inline YInt32 ImagePaletteLength(HYObject hImage) noexcept { return ConstImageOfUnchecked(hImage)->PaletteLength; }
inline HYObject ImageInfoOf(HYObject hImage) noexcept { return ConstImageOfUnchecked(hImage)->Info; }
inline YSingle ImageHorzResolution(HYObject hImage) noexcept { return ConstImageOfUnchecked(hImage)->HorzResolution; }
inline YSingle ImageVertResolution(HYObject hImage) noexcept { return ConstImageOfUnchecked(hImage)->VertResolution; }

// The memory of plane p (checked by the caller: 0 <= p < PlaneCount).
YUInt8* ImagePlanePtr(HYObject hImage, YInt32 plane) noexcept;
// YImageCreate with the default stride for a decoder that writes every byte
// of every plane itself, row padding included: the planes are not zeroed, so
// a fresh mapping's pages are first touched by the decoder's own writes.
YResult ImageCreateUninitialized(YPixelFormat pixelFormat, YUInt32 width, YUInt32 height,
                                 HYObject* phImage) noexcept;
// Zeroes the bytes of each of height rows (stride apart) from rowBytes to
// the stride: the padding a decoder into an uninitialised image leaves.
void ImageZeroRowPadding(YUInt8* pPlane, YSizeType stride, YSizeType rowBytes, YUInt32 height) noexcept;
// The palette bytes, NULL without a palette.
const YUInt8* ImagePalettePtr(HYObject hImage) noexcept;

// Stores a new plain info into an image (creation) or replaces it (clones and
// readers); takes its own reference.
YResult ImageReplaceInfo(HYObject hImage, HYObject hInfo) noexcept;

// Reports "x is greater than or equal to image width" or the y failure when
// (x, y) is outside the image; Y_OK otherwise.
YResult CheckPixelPosition(HYObject hImage, YUInt32 x, YUInt32 y) noexcept;
// YImageSetPixel without its kind checks, for the library's own loops over an
// image it has checked (or made) and arrays it made: the position and a NULL
// hValue are still refused.  SetPixelValue is the write once everything is
// checked.
YResult SetPixelUnchecked(HYObject hImage, YUInt32 x, YUInt32 y, HYObject hValue) noexcept;
YResult SetPixelValue(HYObject hImage, YUInt32 x, YUInt32 y, HYObject hValue) noexcept;

}  // namespace ymedia

namespace ymedia {

// ---- Copies between plane sets -----------------------------------------------------------

// One side of a rectangle copy: its layout, ranges (NULL: the defaults),
// palette bytes, size in pixels, stride, planes with their byte sizes and the
// rectangle's position on it.
struct CopySide {
  YPixelFormat format;
  HYObject hMinValue;
  HYObject hMaxValue;
  const void* pPalette;
  YSizeType paletteSize;
  YInt32 paletteLength;
  YUInt32 width;
  YUInt32 height;
  YSizeType stride;
  void* const* arpPlanes;
  const YSizeType* arPlaneSizes;
  YInt32 planeCount;
  YUInt32 left;
  YUInt32 top;
};

// Copies width x height pixels between two sides whose arguments have been
// checked (formats, plane arrays, sizes and rectangles), converting between
// their layouts; flags bits 8-10 and 12-14 as the copy entry points take them.
YResult CopyCheckedRect(const CopySide& src, const CopySide& dst, YUInt32 width, YUInt32 height,
                        YUInt32 flags) noexcept;

// The side of an image: its format, ranges, palette, size, stride and planes
// (plane pointers and sizes stored in the caller's arrays).
void ImageSide(HYObject hImage, YUInt32 left, YUInt32 top, void** arpPlanes, YSizeType* arPlaneSizes,
               CopySide* pSide) noexcept;

}  // namespace ymedia

namespace ymedia {

// ---- Readers and writers ----------------------------------------------------------------
//
// A format's reader and writer types derive from YImageReader and
// YImageWriter and embed these structs as their first field, so the framework
// and the format share one view of the fields; their type records start with
// the class-slot records below.

// The base of every format's reader.  Format and Stream hold one reference
// each; StartPosition is the stream's position at creation when it can seek.
struct ImageReader {
  YObject_ header;
  HYObject Format;
  HYStream Stream;
  YInt64 StartPosition;
  YBoolean ReadStarted;
};

// The class slots of YImageReader.  Open runs once, from the constructor,
// after Format, Stream and StartPosition are set.  Read fills hInfo (made by
// the framework, of the format's info type) with the next image's header,
// creates the image when phImage is not NULL and sets *pHasImage to false at
// the end of the data.
struct ImageReaderTypeRecord {
  YObjectTypeRecord object;
  YResult (*IsMultiImage)(HYObject hReader, YBoolean* pValue);
  YResult (*Open)(HYObject hReader, YUInt32 flags);
  YResult (*Read)(HYObject hReader, YUInt32 flags, HYObject hInfo, HYObject* phImage, YBoolean* pHasImage);
};

// The base of every format's writer.  A to-file writer has FileName and no
// Stream until its first image; a to-memory writer owns a memory stream.
struct ImageWriter {
  YObject_ header;
  HYObject Format;
  YUInt32 Flags;
  YBoolean ToFile;
  YBoolean ToMemory;
  HYString FileName;
  HYStream Stream;
  YInt64 StartPosition;
  YBoolean Started;
};

// The class slots of YImageWriter.  Check runs before every image, before
// anything is opened or written; Begin once, before the first image, with
// the writer's creation flags; Write writes one image to Stream.
struct ImageWriterTypeRecord {
  YObjectTypeRecord object;
  YResult (*IsMultiImage)(HYObject hWriter, YBoolean* pValue);
  YResult (*Begin)(HYObject hWriter, YUInt32 flags);
  YResult (*Check)(HYObject hWriter, HYObject hImage, HYObject hInfo, YUInt32 flags);
  YResult (*Write)(HYObject hWriter, HYObject hImage, HYObject hInfo, YUInt32 flags);
};

// The Open and dispose of a reader, and the Begin and dispose of a writer,
// that read or write the stream through one binary reader or writer held in
// a field beside the base (`hBinaryReader`, `hBinaryWriter`): it is made
// afresh in the format's byte order each time, and released with the object.
template <class Reader, YByteOrder kOrder>
YResult OpenBinaryReader(HYObject hReader, YUInt32) {
  Y_CHECK_ARG_NULL(hReader);
  Reader* pReader = reinterpret_cast<Reader*>(hReader);
  ycore::ClearHandle(&pReader->hBinaryReader);
  return YBinaryReaderCreate(pReader->base.Stream, kOrder, &pReader->hBinaryReader);
}

template <class Reader>
YResult DisposeBinaryReader(HYObject hReader) {
  ycore::ClearHandle(&reinterpret_cast<Reader*>(hReader)->hBinaryReader);
  return Y_OK;
}

template <class Writer, YByteOrder kOrder>
YResult BeginBinaryWriter(HYObject hWriter, YUInt32) {
  Y_CHECK_ARG_NULL(hWriter);
  Writer* pWriter = reinterpret_cast<Writer*>(hWriter);
  ycore::ClearHandle(&pWriter->hBinaryWriter);
  return YBinaryWriterCreate(pWriter->base.Stream, kOrder, &pWriter->hBinaryWriter);
}

template <class Writer>
YResult DisposeBinaryWriter(HYObject hWriter) {
  ycore::ClearHandle(&reinterpret_cast<Writer*>(hWriter)->hBinaryWriter);
  return Y_OK;
}

inline HYObject StreamObject(HYStream hStream) noexcept { return reinterpret_cast<HYObject>(hStream); }
inline ImageReader* ImageReaderOfUnchecked(HYObject hReader) noexcept {
  return reinterpret_cast<ImageReader*>(hReader);
}
inline ImageWriter* ImageWriterOfUnchecked(HYObject hWriter) noexcept {
  return reinterpret_cast<ImageWriter*>(hWriter);
}
inline ImageFormat* ImageFormatOfUnchecked(HYObject hFormat) noexcept {
  return reinterpret_cast<ImageFormat*>(hFormat);
}

// ---- The decoding bound --------------------------------------------------------------------
//
// A reader whose data cannot bound the image it is asked to make (run-length
// data, a stream without a length, a header without a size) asks here before
// it creates the image: the pixel memory YImageCreate would allocate for
// width x height pixels of the format (rows rounded up to 8 bytes, every
// plane) may not exceed the limit, 1 GiB, else -6 "Image dimensions exceed
// the decoding limit".  The format is valid (the caller chose it).
constexpr YUInt64 kDefaultDecodingLimit = YUInt64{1} << 30;
YResult CheckDecodingLimit(YPixelFormat pixelFormat, YUInt32 width, YUInt32 height) noexcept;
// That pixel memory in *pBytes; false when it passes 64 bits.
bool ImagePixelBytes(YPixelFormat pixelFormat, YUInt32 width, YUInt32 height, YUInt64* pBytes) noexcept;

// The limit in bytes; tests lower it to reach the refusal with small images.
extern std::atomic<YUInt64> gDecodingLimit;

// A reader's note on what it read past (a field it ignored, a value it
// mended): a warning on the trace source of that name, at whatever level the
// trace configuration gives it.  The thread's last error is kept.
void TraceReaderWarning(const char* szSource, const char* szText) noexcept;

// ---- The registry's inside --------------------------------------------------------------------

// Builds and tears down the registry: the static initialisation and
// uninitialisation of YImageFormat.
YResult YImageFormatRegisterAll() noexcept;
YResult YImageFormatUnregisterAll() noexcept;
// Appends a descriptor to the registry list (the list takes its own reference).
YResult YImageFormatRegister(HYObject hImageFormat) noexcept;

// The registered formats in registry order, after building the registry; the
// array is borrowed from the registry and stays valid while the core runs.
YResult GetRegisteredFormats(const HYObject** parFormats, YInt32* pCount) noexcept;

// Detection over a list of formats: the first whose signatures, tried in
// table order, match the stream at its position (or before its end, for a
// negative offset); *phFormat is borrowed, NULL when none matches.  The
// stream is back at its position afterwards.
YResult DetectImageFormat(HYStream hStream, const HYObject* arFormats, YInt32 formatCount,
                          HYObject* phFormat) noexcept;

// The matchers of the format choice.  A file filter is a ';'-separated list
// of "*suffix" patterns compared with the end of the name, ignoring case; a
// media type list is compared element by element, ignoring case.
YResult YImageFormatMatchesFileName(HYString hFileName, HYString hFileFilter, YBoolean* pResult) noexcept;
YResult YImageFormatMatchesInternetMediaType(HYString hInternetMediaType, HYString hInternetMediaTypes,
                                             YBoolean* pResult) noexcept;

// Test hook: while set to a creator's index in registry order (0 TIFF ... 6
// NIST IHead), building the registry fails with -1 in place of that
// creator's call.  -1: off.
extern std::atomic<YInt32> gFailFormatCreator;

// ---- Formats whose coding is not built yet ---------------------------------------------------
//
// The slots of the placeholder info, reader and writer types of a format that
// is registered but cannot code images yet: reading fails -6 "Reading <Name>
// images is not supported yet", preparing an info or checking an image for
// writing -6 "Writing <Name> images is not supported yet", <Name> being the
// descriptor's Name.
YResult PlaceholderPrepareForImage(HYObject hInfo, HYObject hImage, HYString hFileName, YUInt32 flags);
YResult PlaceholderOpen(HYObject hReader, YUInt32 flags);
YResult PlaceholderRead(HYObject hReader, YUInt32 flags, HYObject hInfo, HYObject* phImage, YBoolean* pHasImage);
YResult PlaceholderBegin(HYObject hWriter, YUInt32 flags);
YResult PlaceholderCheck(HYObject hWriter, HYObject hImage, HYObject hInfo, YUInt32 flags);
YResult PlaceholderWrite(HYObject hWriter, HYObject hImage, HYObject hInfo, YUInt32 flags);

}  // namespace ymedia

namespace ymedia {

// ---- BMP -----------------------------------------------------------------------------------
//
// The BMP info instance and the header and pixel routines the BMP reader and
// writer and the platform-bitmap exchange share.  Every routine records its
// failure as the thread's last error.

// A BMP_Info: every field of the file header and of each information header
// form, then the colour table it owns (file order: blue, green, red and, for
// the 4-byte forms, a reserved byte per entry).
struct BmpInfo {
  ImageInfo base;
  BmpVersion Version;
  YUInt32 FileSize;
  YUInt32 HotSpotX;
  YUInt32 HotSpotY;
  YUInt32 OffsetToBits;
  YUInt32 HeaderSize;
  BmpRecording Recording;
  YUInt32 Width;
  YUInt32 Height;
  YSizeType Stride;
  YSizeType Size;
  YUInt32 Planes;
  YUInt32 BitsPerPixel;
  BmpCompression Compression;
  YUInt32 HorzResolution;
  YUInt32 VertResolution;
  YUInt32 ColorsUsed;
  YUInt32 ColorsImportant;
  BmpResolutionUnits ResolutionUnits;
  YUInt32 OS2Reserved;
  BmpHalftoning Halftoning;
  YUInt32 HalftoningSize1;
  YUInt32 HalftoningSize2;
  BmpColorEncoding ColorEncoding;
  YUInt32 OS2Identifier;
  YUInt32 RedMask;
  YUInt32 GreenMask;
  YUInt32 BlueMask;
  YUInt32 AlphaMask;
  BmpColorSpace ColorSpace;
  YInt32 RedEndpointX;
  YInt32 RedEndpointY;
  YInt32 RedEndpointZ;
  YInt32 GreenEndpointX;
  YInt32 GreenEndpointY;
  YInt32 GreenEndpointZ;
  YInt32 BlueEndpointX;
  YInt32 BlueEndpointY;
  YInt32 BlueEndpointZ;
  YUInt32 RedGamma;
  YUInt32 GreenGamma;
  YUInt32 BlueGamma;
  BmpIntent Intent;
  YUInt32 ProfileData;
  YUInt32 ProfileSize;
  YUInt32 Reserved;
  YSizeType paletteSize;  // bytes of the colour table
  YUInt8* pPalette;       // owned, NULL without a table
};

inline BmpInfo* BmpInfoOfUnchecked(HYObject hInfo) noexcept { return reinterpret_cast<BmpInfo*>(hInfo); }

// The bytes of one colour-table entry: 3 after the 12-byte core header (and
// the OS/2 1.x header), else 4.
constexpr YSizeType BmpPaletteEntrySize(BmpVersion version) {
  return version == bmpvTwo || version == bmpvOne_OS_2 ? 3 : 4;
}

// Refuses, before the image is made, pixel data that cannot be there: for
// uncompressed and bit-field rows whose stream knows how many bytes remain
// at the data position (remainingBytes >= 0), the rows the header asks for
// must fit them, else -15 (the result the decoder would give on running
// out); images the data cannot bound (run-length data, a zero width or
// height, a stream without a length: remainingBytes < 0) go through the
// decoding limit.  pixelFormat is the format the image will have.
YResult BmpCheckPixelData(const BmpInfo* pInfo, YPixelFormat pixelFormat, YInt64 remainingBytes) noexcept;

// What the writer puts in a file for an image and an info: whether bit
// fields are written, the header size (40 or 108), the pixel-data offset
// with a file header, the padded stride and the pixel bytes.  Fails (-8)
// only when offset + pixel bytes would not fit 64 bits.
struct BmpLayout {
  bool bitFields;
  YUInt32 headerSize;
  YUInt32 offset;
  YUInt64 stride;
  YUInt64 imageSize;
};
YResult BmpGetLayout(HYObject hImage, HYObject hInfo, YInt32 paletteLength, BmpLayout* pLayout) noexcept;

// Copies width pixels of blue, green, red from src into dst as red, green,
// blue (and back); dst may be src.  The SSSE3 form where the processor has
// it and gForceScalarKernels is off, else the scalar form, which gives the
// same bytes.
void BmpSwapRedBlue(YUInt8* dst, const YUInt8* src, YUInt64 width) noexcept;
void BmpSwapRedBlueScalar(YUInt8* dst, const YUInt8* src, YUInt64 width) noexcept;
// The SSSE3 form (bmp_pixels_ssse3.cpp), for a processor that has SSSE3; it
// does not ask the processor.
void BmpSwapRedBlueSsse3(YUInt8* dst, const YUInt8* src, YUInt64 width) noexcept;

// The SSE2 forms of the rotation's byte moves (rotate_flip_sse2.cpp), built
// where SSE2 is (Y_SIMD_SSE2): count bytes of a row copied with streaming
// stores (dst 16-byte aligned, count a multiple of 16); the bytes of src
// reversed into dst, 16 at a time while 16 are left (streamed when stream is
// set and dst and length allow it), returning how many were done; the two
// ends of row [*pI, *pJ) reversed into each other 16 at a time while 32 are
// left, *pI and *pJ moved past them; one 8 x 8 block of bytes turned a quarter
// clockwise; and the fence after streaming stores.
void StreamRowSse2(YUInt8* dst, const YUInt8* from, YSizeType count) noexcept;
YSizeType ReverseBytesCopySse2(const YUInt8* src, YUInt8* dst, YSizeType length, bool stream) noexcept;
void ReverseBytesInPlaceSse2(YUInt8* row, YSizeType* pI, YSizeType* pJ) noexcept;
void TurnBlock8Sse2(const YUInt8* src, YSizeType srcStride, YUInt8* dst, YSizeType dstStride) noexcept;
void StreamFenceSse2() noexcept;

}  // namespace ymedia

// Width (end - start) and position (start) of one colour mask; a mask with a
// gap fails (-29 from a file, else -10).
YResult YBmpAnalyzeMask(YUInt32 mask, YInt32* pWidth, YInt32* pShift, YBoolean fromFile) noexcept;
// Checks the four masks of an info together and analyses each; every
// out-parameter may be NULL.
YResult YBmpAnalyzeMasks(HYObject hInfo, YInt32* pAlphaWidth, YInt32* pRedWidth, YInt32* pGreenWidth,
                         YInt32* pBlueWidth, YInt32* pAlphaShift, YInt32* pRedShift, YInt32* pGreenShift,
                         YInt32* pBlueShift, YBoolean fromFile) noexcept;
// The image pixel format a BMP with this info decodes to and encodes from.
YResult YBmpGetPixelFormat(HYObject hInfo, YPixelFormat* pPixelFormat) noexcept;
// With an info: its pixel format and resolutions in dots per inch; with an
// image: whether BMP can store it.  Either handle may be NULL, every
// out-parameter too; flags are not used.
YResult YBmpGetImageParams(HYObject hInfo, HYObject hImage, YUInt32 flags, YPixelFormat* pPixelFormat,
                           YSingle* pHorzResolution, YSingle* pVertResolution) noexcept;
// Parses the information header (and the colour table) into the info, whose
// Version the caller has set: None before a platform BITMAP structure, One
// after a Windows 1.x type word, Two before a header that starts with its
// size.
YResult YBmpReadHeader(HYBinaryReader hBinaryReader, HYObject hInfo, YBoolean readPalette) noexcept;
// Writes the file header (when asked), the information header, the masks and
// the colour table for hImage as hInfo describes it, and prepares the row
// conversion: *ppRowBuffer (freed by the caller with YMemoryFree after
// releasing the conversion) receives each converted row in file order.
YResult YBmpBuildHeader(HYBinaryWriter hBinaryWriter, HYObject hImage, HYObject hInfo, YBoolean writeFileHeader,
                        YUInt32* pWidth, YUInt32* pHeight, YSizeType* pStride, YSizeType* pImageSize,
                        YUInt8** ppRowBuffer, HYPixelFormatConversion* phConversion) noexcept;
// Gives the image the info's colour table (when readPalette) and decodes the
// pixel data at the reader's position into it.
YResult YBmpReadPixels(HYBinaryReader hBinaryReader, HYObject hInfo, YBoolean readPalette, HYObject hImage) noexcept;
YResult YBmpReadUncompressedPixels(HYBinaryReader hBinaryReader, const ymedia::BmpInfo* pInfo,
                                   HYObject hImage) noexcept;
YResult YBmpReadRlePixels(HYBinaryReader hBinaryReader, const ymedia::BmpInfo* pInfo, HYObject hImage) noexcept;
// Converts height rows through hConversion and writes each padded to stride.
YResult YBmpWritePixels(HYBinaryWriter hBinaryWriter, HYObject hInfo, YUInt32 width, YUInt32 height,
                        YSizeType stride, YUInt8* pRowBuffer, HYPixelFormatConversion hConversion) noexcept;

// ---- One-call loading and saving of one format ------------------------------------------------

namespace ymedia {

// Every format's one-call functions take the format's counted descriptor from
// its getter (YImageFormatGetBmpRef and the like) for the length of the call
// and load or save through the framework with it.
using FormatRefGetter = YResult (*)(HYObject* phValue) noexcept;

YResult LoadImageWithFormatFromFile(FormatRefGetter getFormat, HYString hFileName, HYObject* phImage) noexcept;
YResult LoadImageWithFormatFromBuffer(FormatRefGetter getFormat, HYObject hBuffer, HYObject* phImage) noexcept;
YResult LoadImageWithFormatFromMemory(FormatRefGetter getFormat, const void* pBuffer, YSizeType bufferSize,
                                      HYObject* phImage) noexcept;
YResult LoadImageWithFormatFromStream(FormatRefGetter getFormat, HYStream hStream, HYObject* phImage) noexcept;

// The descriptor of one save and the info made for the image; configure
// (called with the info, returning a result) sets the format's own choices,
// such as a quality or a bit rate.
struct FormatSave {
  ycore::Ref<HYObject> format;
  ycore::Ref<HYObject> info;
};

template <typename Configure>
YResult PrepareFormatSave(FormatRefGetter getFormat, HYObject hImage, Configure&& configure,
                          FormatSave* pSave) noexcept {
  Y_CHECK(getFormat(pSave->format.out()));
  Y_CHECK(YImageFormatCreateInfoForImage(pSave->format.get(), hImage, 0, pSave->info.out()));
  return configure(pSave->info.get());
}

// A format whose saves have no choices of their own.
inline YResult NoSaveChoices(HYObject) noexcept { return Y_OK; }

template <typename Configure>
YResult SaveImageWithFormatToFile(FormatRefGetter getFormat, HYObject hImage, HYString hFileName,
                                  Configure&& configure) noexcept {
  FormatSave save;
  Y_CHECK(PrepareFormatSave(getFormat, hImage, configure, &save));
  return YImageSaveToFile(hImage, hFileName, save.format.get(), save.info.get(), 0);
}

template <typename Configure>
YResult SaveImageWithFormatToBuffer(FormatRefGetter getFormat, HYObject hImage, HYObject* phBuffer,
                                    Configure&& configure) noexcept {
  if (phBuffer != nullptr) *phBuffer = nullptr;
  FormatSave save;
  Y_CHECK(PrepareFormatSave(getFormat, hImage, configure, &save));
  return YImageSaveToBuffer(hImage, save.format.get(), save.info.get(), 0, phBuffer);
}

template <typename Configure>
YResult SaveImageWithFormatToMemory(FormatRefGetter getFormat, HYObject hImage, void** ppBuffer,
                                    YSizeType* pBufferSize, Configure&& configure) noexcept {
  if (ppBuffer != nullptr) *ppBuffer = nullptr;
  if (pBufferSize != nullptr) *pBufferSize = 0;
  FormatSave save;
  Y_CHECK(PrepareFormatSave(getFormat, hImage, configure, &save));
  return YImageSaveToMemory(hImage, save.format.get(), save.info.get(), 0, ppBuffer, pBufferSize);
}

template <typename Configure>
YResult SaveImageWithFormatToStream(FormatRefGetter getFormat, HYObject hImage, HYStream hStream,
                                    Configure&& configure) noexcept {
  FormatSave save;
  Y_CHECK(PrepareFormatSave(getFormat, hImage, configure, &save));
  return YImageSaveToStream(hImage, hStream, save.format.get(), save.info.get(), 0);
}

}  // namespace ymedia
