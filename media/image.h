/* YMedia's images and pixel formats: the media modules and their information
 * records, the 32-bit sample- and pixel-format codes, reading and writing
 * rows of samples of every layout, prepared conversions of pixel rows between
 * any two layouts and the palettes of indexed destinations.  Plain C; every
 * function is extern "C", never throws. */
#ifndef Y_MEDIA_IMAGE_H
#define Y_MEDIA_IMAGE_H

#include "core/core.h"
#include "core/types.h"

/* ---- Media modules ------------------------------------------------------------ */

/* YMedia holds every image and image-format type; YMediaProc registers three
 * static type names and nothing else.  Both register on first use of one of
 * their types; the information getters register them too. */
Y_API YResult YMediaModuleOf(HYModule* phModule) Y_NOEXCEPT;
Y_API YResult YMediaModuleCreate(HYModule* phModule) Y_NOEXCEPT;
Y_API YResult YMediaModuleInit(HYModule hModule) Y_NOEXCEPT;
Y_API YResult YMediaGetInfoA(YLibraryInfoA* pInfo) Y_NOEXCEPT;
Y_API YResult YMediaGetInfoW(YLibraryInfoW* pInfo) Y_NOEXCEPT;

Y_API YResult YMediaProcModuleOf(HYModule* phModule) Y_NOEXCEPT;
Y_API YResult YMediaProcModuleCreate(HYModule* phModule) Y_NOEXCEPT;
Y_API YResult YMediaProcModuleInit(HYModule hModule) Y_NOEXCEPT;
Y_API YResult YMediaProcGetInfoA(YLibraryInfoA* pInfo) Y_NOEXCEPT;
Y_API YResult YMediaProcGetInfoW(YLibraryInfoW* pInfo) Y_NOEXCEPT;

Y_API YResult YGIPDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YGIPTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YRGBIPDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YRGBIPTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YSoundProcDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YSoundProcTypeOf(HYType* phType) Y_NOEXCEPT;

/* ---- Sample- and pixel-format codes ------------------------------------------- */

/* Bits 0-7 sample (pixel) type, 8-11 extra channel, 12-15 channel count,
 * 16-19 channel format, 20-23 log2 of the bits per channel, 24-27 log2 of the
 * bits per index plus one (0: not indexed), bit 28 separated planes. */
typedef YUInt32 YSampleFormat;
typedef YUInt32 YPixelFormat;

typedef enum YPixelType_ {
  yptUndefined = 0, /* channels without a meaning */
  yptGrayscale = 1, /* one gray channel */
  yptRgb = 3        /* red, green, blue */
} YPixelType;

typedef enum YExtraChannel_ {
  yecNone = 0,  /* no extra channel */
  yecAlpha = 1, /* straight alpha */
  yecPAlpha = 2 /* premultiplied alpha */
} YExtraChannel;

typedef enum YChannelFormat_ {
  ycfUnsignedInteger = 0,
  ycfSignedInteger = 1,
  ycfFloatingPoint = 2
} YChannelFormat;

#define ypfGrayscale1U ((YPixelFormat)0x1001)
#define ypfGrayscale8U ((YPixelFormat)0x301001)
#define ypfRgb8U ((YPixelFormat)0x303003)
#define ypfRgbA8U ((YPixelFormat)0x304103)
#define ypfRgb16U ((YPixelFormat)0x403003)
#define ypfRgbA16U ((YPixelFormat)0x404103)
#define ypfRgb8UIndexed1 ((YPixelFormat)0x1303003)
#define ypfRgb8UIndexed4 ((YPixelFormat)0x3303003)
#define ypfRgb8UIndexed8 ((YPixelFormat)0x4303003)

Y_API YResult YSampleFormatDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YSampleFormatTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YPixelFormatDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YPixelFormatTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YPixelTypeDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YPixelTypeTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YExtraChannelDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YExtraChannelTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YChannelFormatDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YChannelFormatTypeOf(HYType* phType) Y_NOEXCEPT;

/* Building and testing.  sampleType is taken as unsigned (a negative value is
 * out of range); nothing is stored on failure. */
Y_API YResult YSampleFormatMake(YInt32 sampleType, YExtraChannel extraChannel, YInt32 channelCount,
                                YChannelFormat channelFormat, YInt32 bitsPerChannel, YInt32 bitsPerIndex,
                                YBoolean separated, YSampleFormat* pValue) Y_NOEXCEPT;
Y_API YResult YPixelFormatMake(YPixelType pixelType, YExtraChannel extraChannel, YInt32 channelCount,
                               YChannelFormat channelFormat, YInt32 bitsPerChannel, YInt32 bitsPerIndex,
                               YBoolean separated, YPixelFormat* pValue) Y_NOEXCEPT;
Y_API YBoolean YSampleFormatIsValid(YSampleFormat value) Y_NOEXCEPT;
Y_API YBoolean YPixelFormatIsValid(YPixelFormat value) Y_NOEXCEPT;
Y_API YBoolean YPixelTypeIsValid(YPixelType value) Y_NOEXCEPT;
Y_API YBoolean YPixelTypeIsIndexable(YPixelType value) Y_NOEXCEPT;
Y_API YBoolean YExtraChannelIsValid(YExtraChannel value) Y_NOEXCEPT;
Y_API YBoolean YChannelFormatIsValid(YChannelFormat value) Y_NOEXCEPT;

/* Field getters: no checks, a code is taken apart as it stands. */
Y_API YInt32 YSampleFormatGetSampleType(YSampleFormat value) Y_NOEXCEPT;
Y_API YPixelType YPixelFormatGetPixelType(YPixelFormat value) Y_NOEXCEPT;
Y_API YExtraChannel YSampleFormatGetExtraChannel(YSampleFormat value) Y_NOEXCEPT;
Y_API YInt32 YSampleFormatGetChannelCount(YSampleFormat value) Y_NOEXCEPT;
Y_API YChannelFormat YSampleFormatGetChannelFormat(YSampleFormat value) Y_NOEXCEPT;
Y_API YInt32 YSampleFormatGetBitsPerChannel(YSampleFormat value) Y_NOEXCEPT;
Y_API YBoolean YSampleFormatIsIndexed(YSampleFormat value) Y_NOEXCEPT;
Y_API YInt32 YSampleFormatGetBitsPerIndex(YSampleFormat value) Y_NOEXCEPT;
Y_API YInt32 YSampleFormatGetMaxPaletteLength(YSampleFormat value) Y_NOEXCEPT;
Y_API YBoolean YSampleFormatIsSeparated(YSampleFormat value) Y_NOEXCEPT;
Y_API YInt32 YSampleFormatGetPlaneCount(YSampleFormat value) Y_NOEXCEPT;
Y_API YInt32 YSampleFormatGetChannelSize(YSampleFormat value) Y_NOEXCEPT;
Y_API YInt32 YSampleFormatGetValueSize(YSampleFormat value) Y_NOEXCEPT;
Y_API YInt32 YSampleFormatGetBitsPerValue(YSampleFormat value) Y_NOEXCEPT;
Y_API YInt32 YSampleFormatGetBitsPerPaletteEntry(YSampleFormat value) Y_NOEXCEPT;
Y_API YInt32 YSampleFormatGetPaletteEntrySize(YSampleFormat value) Y_NOEXCEPT;
Y_API YInt32 YPixelFormatGetBitsPerPixel(YPixelFormat value) Y_NOEXCEPT;
Y_API YInt32 YPixelFormatGetPixelSize(YPixelFormat value) Y_NOEXCEPT;

/* Derived codes. */
Y_API YResult YSampleFormatGetIndexedFormat(YSampleFormat value, YInt32 bitsPerIndex, YSampleFormat* pValue) Y_NOEXCEPT;
Y_API YResult YSampleFormatGetPaletteFormat(YSampleFormat value, YSampleFormat* pValue) Y_NOEXCEPT;
Y_API YResult YSampleFormatGetSeparatedFormat(YSampleFormat value, YSampleFormat* pValue) Y_NOEXCEPT;
Y_API YResult YSampleFormatGetInterleavedFormat(YSampleFormat value, YSampleFormat* pValue) Y_NOEXCEPT;
Y_API YResult YSampleFormatReplaceExtraChannel(YSampleFormat value, YExtraChannel extraChannel,
                                               YSampleFormat* pValue) Y_NOEXCEPT;
Y_API YResult YPixelFormatGetIndexedFormat(YPixelFormat pixelFormat, YInt32 bitsPerIndex, YPixelFormat* pValue) Y_NOEXCEPT;
Y_API YResult YPixelFormatGetPaletteFormat(YPixelFormat pixelFormat, YPixelFormat* pValue) Y_NOEXCEPT;
Y_API YResult YPixelFormatGetSeparatedFormat(YPixelFormat pixelFormat, YPixelFormat* pValue) Y_NOEXCEPT;
Y_API YResult YPixelFormatGetInterleavedFormat(YPixelFormat pixelFormat, YPixelFormat* pValue) Y_NOEXCEPT;
Y_API YResult YPixelFormatReplaceExtraChannel(YPixelFormat pixelFormat, YExtraChannel extraChannel,
                                              YPixelFormat* pValue) Y_NOEXCEPT;

/* Sizes. */
Y_API YResult YSampleFormatGetStrideForBits(YInt32 bitsPerSample, YSizeType width, YSizeType alignment,
                                            YSizeType* pValue) Y_NOEXCEPT;
Y_API YResult YPixelFormatGetStrideForBits(YInt32 bitsPerPixel, YUInt32 width, YSizeType alignment,
                                           YSizeType* pValue) Y_NOEXCEPT;
Y_API YResult YSampleFormatGetStride(YSampleFormat value, YSizeType width, YSizeType alignment,
                                     YSizeType* pValue) Y_NOEXCEPT;
Y_API YResult YPixelFormatGetStride(YPixelFormat pixelFormat, YUInt32 width, YSizeType alignment,
                                    YSizeType* pValue) Y_NOEXCEPT;
Y_API YResult YSampleFormatGetPaletteSize(YSampleFormat value, YInt32 paletteLength, YSizeType* pValue) Y_NOEXCEPT;
Y_API YResult YPixelFormatGetPaletteSize(YPixelFormat pixelFormat, YInt32 paletteLength, YSizeType* pValue) Y_NOEXCEPT;
Y_API YResult YSampleFormatGetChannelType(YSampleFormat sampleFormat, HYType* phType) Y_NOEXCEPT;

/* Text. */
Y_API YResult YSampleFormatToString(YSampleFormat value, HYString hName, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YPixelFormatToString(YPixelFormat pixelFormat, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YPixelFormatToStringA(YPixelFormat pixelFormat, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YPixelFormatToStringW(YPixelFormat pixelFormat, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YPixelFormatValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                        HYString* phString) Y_NOEXCEPT;
Y_API YResult YPixelFormatGetValueHashCode(const void* pValue, YSizeType valueSize, YInt32* pResult) Y_NOEXCEPT;

/* ---- Reading and writing rows of samples --------------------------------------- */

/* A row is addressed through one pointer per channel and a step counted in
 * channel-sized elements (interleaved: channel c at row + c x channel size,
 * step = channel count; separated: plane c, step 1; sub-byte gray: pointer 0
 * walked bit by bit).  Normalised rows hold gray, red, green, blue and alpha
 * as doubles, 0 for a channel's minimum and 1 for its maximum.  The range
 * pointers hold one value per channel in the channel's value type, in natural
 * channel order.  targetExtraChannel is an extra channel, or -1 to read
 * without alpha adjustment. */
Y_API YResult YPixelFormatReadRow(const void* const* arpChannels, YInt32 step, YPixelType pixelType,
                                  YExtraChannel extraChannel, YChannelFormat channelFormat, YInt32 bitsPerChannel,
                                  const void* pMinValues, const void* pMaxValues, YBoolean reverse,
                                  YBoolean extraFirst, YInt32 length, YDouble* arGrayRow, YDouble* arRedRow,
                                  YDouble* arGreenRow, YDouble* arBlueRow, YDouble* arAlphaRow,
                                  YInt32 targetExtraChannel) Y_NOEXCEPT;
Y_API YResult YPixelFormatWriteRow(const YDouble* arGrayRow, const YDouble* arRedRow, const YDouble* arGreenRow,
                                   const YDouble* arBlueRow, const YDouble* arAlphaRow, YInt32 length,
                                   void* const* arpChannels, YInt32 step, YPixelType pixelType,
                                   YExtraChannel extraChannel, YChannelFormat channelFormat, YInt32 bitsPerChannel,
                                   const void* pMinValues, const void* pMaxValues, YBoolean reverse,
                                   YBoolean extraFirst) Y_NOEXCEPT;

/* Range arrays (YArray objects of the format's channel value type, one
 * element per channel): NULL source = the format's defaults. */
Y_API YResult YPixelFormatCreateMinValue(HYObject* phDstMinValue, YBoolean dstReverse, YBoolean dstExtraFirst,
                                         HYObject hSrcMinValue, YBoolean srcReverse, YBoolean srcExtraFirst,
                                         YPixelFormat pixelFormat) Y_NOEXCEPT;
Y_API YResult YPixelFormatCreateMaxValue(HYObject* phDstMaxValue, YBoolean dstReverse, YBoolean dstExtraFirst,
                                         HYObject hSrcMaxValue, YBoolean srcReverse, YBoolean srcExtraFirst,
                                         YPixelFormat pixelFormat) Y_NOEXCEPT;
Y_API YResult YPixelFormatIsDefaultMinValue(HYObject hMinValue, YPixelFormat pixelFormat, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YPixelFormatIsDefaultMaxValue(HYObject hMaxValue, YPixelFormat pixelFormat, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YPixelFormatFindPaletteIndex(HYObject hValue, YPixelFormat pixelFormat, const void* pPalette,
                                           YSizeType paletteSize, YInt32 paletteLength, YInt32* pIndex) Y_NOEXCEPT;

/* ---- Pixel-format conversion --------------------------------------------------- */

/* A conversion prepared once for a pair of layouts (formats, ranges,
 * palettes, planes, strides, channel orders) and one row length; each
 * execution converts the current row and moves both sides on by their
 * strides.  The caller's palettes and planes must outlive it. */
typedef struct YPixelFormatConversion_* HYPixelFormatConversion;

Y_API YResult YPixelFormatConversionDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YPixelFormatConversionTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YPixelFormatConversionCreate(
    YPixelFormat dstPixelFormat, HYObject hDstMinValue, HYObject hDstMaxValue, const void* pDstPalette,
    YSizeType dstPaletteSize, YInt32 dstPaletteLength, void* const* arpDstPlanes, YInt32 dstPlaneCount,
    YSSizeType dstStride, YBoolean dstReverse, YBoolean dstExtraFirst, YPixelFormat srcPixelFormat,
    HYObject hSrcMinValue, HYObject hSrcMaxValue, const void* pSrcPalette, YSizeType srcPaletteSize,
    YInt32 srcPaletteLength, const void* const* arpSrcPlanes, YInt32 srcPlaneCount, YSSizeType srcStride,
    YBoolean srcReverse, YBoolean srcExtraFirst, YInt32 length, HYPixelFormatConversion* phConversion) Y_NOEXCEPT;
Y_API YResult YPixelFormatConversionExecute(HYPixelFormatConversion hConversion) Y_NOEXCEPT;
Y_API YResult YPixelFormatConvert(
    YPixelFormat dstPixelFormat, HYObject hDstMinValue, HYObject hDstMaxValue, const void* pDstPalette,
    YSizeType dstPaletteSize, YInt32 dstPaletteLength, void* const* arpDstPlanes, YInt32 dstPlaneCount,
    YSSizeType dstStride, YBoolean dstReverse, YBoolean dstExtraFirst, YPixelFormat srcPixelFormat,
    HYObject hSrcMinValue, HYObject hSrcMaxValue, const void* pSrcPalette, YSizeType srcPaletteSize,
    YInt32 srcPaletteLength, const void* const* arpSrcPlanes, YInt32 srcPlaneCount, YSSizeType srcStride,
    YBoolean srcReverse, YBoolean srcExtraFirst, YInt32 length) Y_NOEXCEPT;

/* The palette of an indexed destination: the source's own palette when the
 * destination's indexes reach all of it, else a built-in gray ramp or colour
 * palette; converted to the destination's palette format, ranges and order.
 * srcPixelFormat 0: no source.  *phDstPalette is a new YBuffer, or NULL for
 * no palette. */
Y_API YResult YPixelFormatCreateDstPalette(YPixelFormat srcPixelFormat, HYObject hSrcMinValue, HYObject hSrcMaxValue,
                                           const void* pSrcPalette, YSizeType srcPaletteSize,
                                           YInt32 srcPaletteLength, YBoolean srcReverse, YBoolean srcExtraFirst,
                                           YPixelFormat dstPixelFormat, HYObject hDstMinValue,
                                           HYObject hDstMaxValue, YBoolean dstReverse, YBoolean dstExtraFirst,
                                           YInt32* pDstPaletteLength, HYObject* phDstPalette) Y_NOEXCEPT;

#endif
