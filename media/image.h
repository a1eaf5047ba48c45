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

/* ---- Image information ----------------------------------------------------------- */

/* YImageInfo: the header information an image carries, the base of every
 * file format's info type; a plain info has no format.  YImageFormat: the
 * sealed descriptor of one image file format. */
typedef struct YImageFormatSignature_ {
  YInt64 Offset;         /* from the start (>= 0) or from the end (< 0) */
  const YUInt8* Bytes;   /* Length expected bytes */
  const YUInt8* Mask;    /* NULL, or Length bytes: only set bits compare */
  YSizeType Length;
} YImageFormatSignature;

Y_API YResult YImageInfoDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YImageInfoTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YImageFormatDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YImageFormatTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YImageFormatCreateInfo(HYObject hImageFormat, HYObject* phInfo) Y_NOEXCEPT;
Y_API YResult YImageInfoCreate(HYObject* phInfo) Y_NOEXCEPT;
Y_API YResult YImageInfoGetFormat(HYObject hInfo, HYObject* phValue) Y_NOEXCEPT;
Y_API YResult YImageInfoGetFormatNoRef(HYObject hInfo, HYObject* phValue) Y_NOEXCEPT;

/* ---- Images --------------------------------------------------------------------- */

/* YImage: a raster of one pixel format, Width x Height pixels in one to
 * fifteen planes of rows a Stride apart, with per-channel ranges, an optional
 * palette, resolutions and an info.  Images of ypfGrayscale8U,
 * ypfGrayscale1U and ypfRgb8U are instances of YGrayscaleImage,
 * YMonochromeImage and Y_RGB_Image.  Stride 0 on creation: the minimal row
 * length rounded up to 8 bytes. */
typedef struct YRgb_ {
  YUInt8 Red;
  YUInt8 Green;
  YUInt8 Blue;
} YRgb;

Y_API YResult YImageDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YImageTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YImageDispose(HYObject hObject) Y_NOEXCEPT;

Y_API YResult YImageCreateEx(YPixelFormat pixelFormat, YUInt32 width, YUInt32 height, YSizeType stride,
                             const HYObject* arhPlanes, YInt32 planeCount, YBoolean initPalette, YUInt32 flags,
                             HYObject* phImage) Y_NOEXCEPT;
Y_API YResult YImageCreate(YPixelFormat pixelFormat, YUInt32 width, YUInt32 height, YSizeType stride,
                           YUInt32 flags, HYObject* phImage) Y_NOEXCEPT;
Y_API YResult YImageCreateWithResolution(YPixelFormat pixelFormat, YUInt32 width, YUInt32 height, YSizeType stride,
                                         YSingle horzResolution, YSingle vertResolution, HYObject* phImage) Y_NOEXCEPT;
Y_API YResult YImageCreateFromPixels(YPixelFormat pixelFormat, YUInt32 width, YUInt32 height, YSizeType stride,
                                     HYObject hPixels, YUInt32 flags, HYObject* phImage) Y_NOEXCEPT;
Y_API YResult YImageCreateFromPixelsPtr(YPixelFormat pixelFormat, YUInt32 width, YUInt32 height, YSizeType stride,
                                        void* pPixels, YSizeType pixelsSize, YBoolean ownsPixels, YUInt32 flags,
                                        HYObject* phImage) Y_NOEXCEPT;
Y_API YResult YImageCreateFromPixelsWithResolution(YPixelFormat pixelFormat, YUInt32 width, YUInt32 height,
                                                   YSizeType stride, YSingle horzResolution, YSingle vertResolution,
                                                   HYObject hPixels, HYObject* phImage) Y_NOEXCEPT;
Y_API YResult YImageCreateFromPixelsPtrWithResolution(YPixelFormat pixelFormat, YUInt32 width, YUInt32 height,
                                                      YSizeType stride, YSingle horzResolution, YSingle vertResolution,
                                                      void* pPixels, YBoolean ownsPixels, HYObject* phImage) Y_NOEXCEPT;
Y_API YResult YImageCreateWrapperForPlanes(YPixelFormat pixelFormat, YUInt32 srcWidth, YUInt32 srcHeight,
                                           YSizeType stride, const HYObject* arhPlanes, YInt32 planeCount,
                                           YUInt32 left, YUInt32 top, YUInt32 width, YUInt32 height, YUInt32 flags,
                                           HYObject* phImage) Y_NOEXCEPT;
Y_API YResult YImageCreateWrapperForPlanePtrs(YPixelFormat pixelFormat, YUInt32 srcWidth, YUInt32 srcHeight,
                                              YSizeType stride, void* const* arpPlanes, const YSizeType* arPlaneSizes,
                                              YInt32 planeCount, YUInt32 left, YUInt32 top, YUInt32 width,
                                              YUInt32 height, YUInt32 flags, HYObject* phImage) Y_NOEXCEPT;
Y_API YResult YImageCreateWrapperForPixels(YPixelFormat pixelFormat, YUInt32 srcWidth, YUInt32 srcHeight,
                                           YSizeType stride, HYObject hPixels, YUInt32 left, YUInt32 top,
                                           YUInt32 width, YUInt32 height, YUInt32 flags, HYObject* phImage) Y_NOEXCEPT;
Y_API YResult YImageCreateWrapperForPixelsPtr(YPixelFormat pixelFormat, YUInt32 srcWidth, YUInt32 srcHeight,
                                              YSizeType stride, void* pPixels, YSizeType pixelsSize, YUInt32 left,
                                              YUInt32 top, YUInt32 width, YUInt32 height, YUInt32 flags,
                                              HYObject* phImage) Y_NOEXCEPT;
Y_API YResult YImageCreateWrapperForPixelsWithResolution(YPixelFormat pixelFormat, YUInt32 width, YUInt32 height,
                                                         YSizeType stride, YSingle horzResolution,
                                                         YSingle vertResolution, HYObject hPixels, YUInt32 left,
                                                         YUInt32 top, HYObject* phImage) Y_NOEXCEPT;
Y_API YResult YImageCreateWrapperForPixelsPtrWithResolution(YPixelFormat pixelFormat, YUInt32 width, YUInt32 height,
                                                            YSizeType stride, YSingle horzResolution,
                                                            YSingle vertResolution, void* pPixels, YUInt32 left,
                                                            YUInt32 top, HYObject* phImage) Y_NOEXCEPT;
Y_API YResult YImageCreateWrapperForImage(HYObject hSrcImage, YUInt32 left, YUInt32 top, YUInt32 width,
                                          YUInt32 height, YUInt32 flags, HYObject* phImage) Y_NOEXCEPT;
Y_API YResult YImageCreateWrapperForImageWithResolution(HYObject hSrcImage, YUInt32 left, YUInt32 top, YUInt32 width,
                                                        YUInt32 height, YSingle horzResolution, YSingle vertResolution,
                                                        HYObject* phImage) Y_NOEXCEPT;

Y_API YResult YImageGetPixelFormat(HYObject hImage, YPixelFormat* pValue) Y_NOEXCEPT;
Y_API YResult YImageGetWidth(HYObject hImage, YUInt32* pValue) Y_NOEXCEPT;
Y_API YResult YImageGetHeight(HYObject hImage, YUInt32* pValue) Y_NOEXCEPT;
Y_API YResult YImageGetStride(HYObject hImage, YSizeType* pValue) Y_NOEXCEPT;
Y_API YResult YImageGetPlaneSize(HYObject hImage, YSizeType* pValue) Y_NOEXCEPT;
Y_API YResult YImageGetSize(HYObject hImage, YSizeType* pValue) Y_NOEXCEPT;
Y_API YResult YImageGetHorzResolution(HYObject hImage, YSingle* pValue) Y_NOEXCEPT;
Y_API YResult YImageSetHorzResolution(HYObject hImage, YSingle value) Y_NOEXCEPT;
Y_API YResult YImageGetVertResolution(HYObject hImage, YSingle* pValue) Y_NOEXCEPT;
Y_API YResult YImageSetVertResolution(HYObject hImage, YSingle value) Y_NOEXCEPT;
Y_API YResult YImageGetResolutionIsAspectRatio(HYObject hImage, YBoolean* pValue) Y_NOEXCEPT;
Y_API YResult YImageSetResolutionIsAspectRatio(HYObject hImage, YBoolean value) Y_NOEXCEPT;
Y_API YResult YImageGetMinValue(HYObject hImage, HYObject* phValue) Y_NOEXCEPT;
Y_API YResult YImageSetMinValue(HYObject hImage, HYObject hValue) Y_NOEXCEPT;
Y_API YResult YImageGetMaxValue(HYObject hImage, HYObject* phValue) Y_NOEXCEPT;
Y_API YResult YImageSetMaxValue(HYObject hImage, HYObject hValue) Y_NOEXCEPT;
Y_API YResult YImageGetInfo(HYObject hImage, HYObject* phValue) Y_NOEXCEPT;

/* Palettes: entries one after the other in the format's palette format. */
Y_API YResult YImageGetPaletteLength(HYObject hImage, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YImageGetPaletteSize(HYObject hImage, YSizeType* pValue) Y_NOEXCEPT;
Y_API YResult YImageGetPalette(HYObject hImage, HYObject* phValue) Y_NOEXCEPT;
Y_API YResult YImageGetPalettePtr(HYObject hImage, void** pValue) Y_NOEXCEPT;
Y_API YResult YImageSetPalette(HYObject hImage, HYObject hPalette, YInt32 paletteLength) Y_NOEXCEPT;
Y_API YResult YImageSetPaletteFromMemory(HYObject hImage, const void* pPalette, YSizeType paletteSize,
                                         YInt32 paletteLength) Y_NOEXCEPT;
Y_API YResult YImageGetPaletteEntry(HYObject hImage, YInt32 index, HYObject* phValue) Y_NOEXCEPT;
Y_API YResult YImageSetPaletteEntry(HYObject hImage, YInt32 index, HYObject hValue) Y_NOEXCEPT;

/* Planes. */
Y_API YResult YImageGetPlaneCount(HYObject hImage, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YImageGetPlane(HYObject hImage, YInt32 index, HYObject* phValue) Y_NOEXCEPT;
Y_API YResult YImageGetPlanePtr(HYObject hImage, YInt32 index, void** ppValue) Y_NOEXCEPT;
Y_API YResult YImageGetPlanes(HYObject hImage, HYObject* arhValues, YInt32 valuesLength) Y_NOEXCEPT;
Y_API YResult YImageGetPlanePtrs(HYObject hImage, void** arpValues, YInt32 valuesLength) Y_NOEXCEPT;
Y_API YResult YImageGetPixels(HYObject hImage, HYObject* phValue) Y_NOEXCEPT;
Y_API YResult YImageGetPixelsPtr(HYObject hImage, void** ppValue) Y_NOEXCEPT;

/* Single pixels, as arrays of the channel value type; for occasional use. */
Y_API YResult YImageGetPixel(HYObject hImage, YUInt32 x, YUInt32 y, HYObject* phValue) Y_NOEXCEPT;
Y_API YResult YImageSetPixel(HYObject hImage, YUInt32 x, YUInt32 y, HYObject hValue) Y_NOEXCEPT;
Y_API YResult YImageGetPixelIndex(HYObject hImage, YUInt32 x, YUInt32 y, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YImageSetPixelIndex(HYObject hImage, YUInt32 x, YUInt32 y, YInt32 value) Y_NOEXCEPT;

/* ---- Copies and conversions of images ------------------------------------------------ */

/* Rectangle copies between plane sets, converting between any two layouts.
 * Flags: 0x100 / 0x200 / 0x400 destination reverse, extra first, bottom-up;
 * 0x1000 / 0x2000 / 0x4000 the same for the source.  An image side is always
 * natural order and top-down. */
Y_API YResult YImageCopyPlanePtrsEx(
    YPixelFormat srcPixelFormat, HYObject hSrcMinValue, HYObject hSrcMaxValue, const void* pSrcPalette,
    YSizeType srcPaletteSize, YInt32 srcPaletteLength, YUInt32 srcWidth, YUInt32 srcHeight, YSizeType srcStride,
    const void* const* arpSrcPlanes, const YSizeType* arSrcPlaneSizes, YInt32 srcPlaneCount, YUInt32 srcLeft,
    YUInt32 srcTop, YPixelFormat dstPixelFormat, HYObject hDstMinValue, HYObject hDstMaxValue,
    const void* pDstPalette, YSizeType dstPaletteSize, YInt32 dstPaletteLength, YUInt32 dstWidth, YUInt32 dstHeight,
    YSizeType dstStride, void* const* arpDstPlanes, const YSizeType* arDstPlaneSizes, YInt32 dstPlaneCount,
    YUInt32 dstLeft, YUInt32 dstTop, YUInt32 width, YUInt32 height, YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YImageCopyPlanePtrs(YPixelFormat srcPixelFormat, YUInt32 srcWidth, YUInt32 srcHeight,
                                  YSizeType srcStride, const void* const* arpSrcPlanes,
                                  const YSizeType* arSrcPlaneSizes, YInt32 srcPlaneCount, YUInt32 srcLeft,
                                  YUInt32 srcTop, YPixelFormat dstPixelFormat, YUInt32 dstWidth, YUInt32 dstHeight,
                                  YSizeType dstStride, void* const* arpDstPlanes, const YSizeType* arDstPlaneSizes,
                                  YInt32 dstPlaneCount, YUInt32 dstLeft, YUInt32 dstTop, YUInt32 width,
                                  YUInt32 height, YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YImageCopyPlanesEx(
    YPixelFormat srcPixelFormat, HYObject hSrcMinValue, HYObject hSrcMaxValue, HYObject hSrcPalette,
    YInt32 srcPaletteLength, YUInt32 srcWidth, YUInt32 srcHeight, YSizeType srcStride, const HYObject* arhSrcPlanes,
    YInt32 srcPlaneCount, YUInt32 srcLeft, YUInt32 srcTop, YPixelFormat dstPixelFormat, HYObject hDstMinValue,
    HYObject hDstMaxValue, HYObject hDstPalette, YInt32 dstPaletteLength, YUInt32 dstWidth, YUInt32 dstHeight,
    YSizeType dstStride, const HYObject* arhDstPlanes, YInt32 dstPlaneCount, YUInt32 dstLeft, YUInt32 dstTop,
    YUInt32 width, YUInt32 height, YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YImageCopyPlanes(YPixelFormat srcPixelFormat, YUInt32 srcWidth, YUInt32 srcHeight, YSizeType srcStride,
                               const HYObject* arhSrcPlanes, YInt32 srcPlaneCount, YUInt32 srcLeft, YUInt32 srcTop,
                               YPixelFormat dstPixelFormat, YUInt32 dstWidth, YUInt32 dstHeight, YSizeType dstStride,
                               const HYObject* arhDstPlanes, YInt32 dstPlaneCount, YUInt32 dstLeft, YUInt32 dstTop,
                               YUInt32 width, YUInt32 height, YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YImageCopyFromPlanesEx(HYObject hImage, YPixelFormat pixelFormat, HYObject hMinValue,
                                     HYObject hMaxValue, HYObject hPalette, YInt32 paletteLength, YUInt32 width,
                                     YUInt32 height, YSizeType stride, const HYObject* arhPlanes, YInt32 planeCount,
                                     YUInt32 left, YUInt32 top, YUInt32 dstLeft, YUInt32 dstTop, YUInt32 rectWidth,
                                     YUInt32 rectHeight, YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YImageCopyToPlanesEx(HYObject hImage, YUInt32 srcLeft, YUInt32 srcTop, YPixelFormat pixelFormat,
                                   HYObject hMinValue, HYObject hMaxValue, HYObject hPalette, YInt32 paletteLength,
                                   YUInt32 width, YUInt32 height, YSizeType stride, const HYObject* arhPlanes,
                                   YInt32 planeCount, YUInt32 left, YUInt32 top, YUInt32 rectWidth,
                                   YUInt32 rectHeight, YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YImageCopyFromPlanes(HYObject hImage, YPixelFormat pixelFormat, YUInt32 width, YUInt32 height,
                                   YSizeType stride, const HYObject* arhPlanes, YInt32 planeCount, YUInt32 left,
                                   YUInt32 top, YUInt32 dstLeft, YUInt32 dstTop, YUInt32 rectWidth,
                                   YUInt32 rectHeight, YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YImageCopyToPlanes(HYObject hImage, YUInt32 srcLeft, YUInt32 srcTop, YPixelFormat pixelFormat,
                                 YUInt32 width, YUInt32 height, YSizeType stride, const HYObject* arhPlanes,
                                 YInt32 planeCount, YUInt32 left, YUInt32 top, YUInt32 rectWidth, YUInt32 rectHeight,
                                 YUInt32 flags) Y_NOEXCEPT;
Y_API YResult YImageCopyToImage(HYObject hSrcImage, YUInt32 left, YUInt32 top, YUInt32 width, YUInt32 height,
                                HYObject hDstImage, YUInt32 dstLeft, YUInt32 dstTop) Y_NOEXCEPT;
Y_API YResult YImageCopyAllToImage(HYObject hSrcImage, HYObject hDstImage, YUInt32 dstLeft,
                                   YUInt32 dstTop) Y_NOEXCEPT;

/* The palette a copy of hImage in dstPixelFormat needs (flags 0x100, 0x200:
 * destination order), NULL for a non-indexed destination. */
Y_API YResult YImageCreateConvertedPalette(HYObject hImage, YPixelFormat dstPixelFormat, HYObject hDstMinValue,
                                           HYObject hDstMaxValue, YUInt32 flags, YInt32* pDstPaletteLength,
                                           HYObject* phDstPalette) Y_NOEXCEPT;

/* New images as copies: converted (a palette made for an indexed format),
 * cropped in the same layout, cloned with a copy of the info. */
Y_API YResult YImageCreateFromImageRect(YPixelFormat dstPixelFormat, YSizeType dstStride, HYObject hSrcImage,
                                        YUInt32 left, YUInt32 top, YUInt32 width, YUInt32 height, YUInt32 flags,
                                        HYObject* phImage) Y_NOEXCEPT;
Y_API YResult YImageCreateFromImage(YPixelFormat pixelFormat, YSizeType stride, HYObject hSrcImage, YUInt32 flags,
                                    HYObject* phImage) Y_NOEXCEPT;
Y_API YResult YImageCreateCopyOfPlanes(YPixelFormat pixelFormat, YSizeType dstStride, YUInt32 srcWidth,
                                       YUInt32 srcHeight, YSizeType srcStride, const HYObject* arhSrcPlanes,
                                       YInt32 planeCount, YUInt32 left, YUInt32 top, YUInt32 width, YUInt32 height,
                                       YUInt32 flags, HYObject* phImage) Y_NOEXCEPT;
Y_API YResult YImageCrop(HYObject hImage, YUInt32 left, YUInt32 top, YUInt32 width, YUInt32 height,
                         HYObject* phResultImage) Y_NOEXCEPT;
Y_API YResult YImageClone(HYObject hObject, HYObject* phClonedObject) Y_NOEXCEPT;

/* YImages: the static type of whole-image conversions.  YImagesConvert
 * returns the image itself when nothing changes and shares the pixels of a
 * default-range gray image converted to an indexed format. */
Y_API YResult YImagesDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YImagesTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YImagesConvert(HYObject hImage, YPixelFormat pixelFormat, HYObject hMinValue, HYObject hMaxValue,
                             HYObject* phDstImage) Y_NOEXCEPT;
Y_API YResult YImagesCreateColorWrapper(HYObject hImage, const YUInt8* pMinColor, const YUInt8* pMaxColor,
                                        HYObject* phDstImage) Y_NOEXCEPT;
Y_API YResult YImageToMonochrome(HYObject hImage, HYObject* phResultImage) Y_NOEXCEPT;
Y_API YResult YImageToGrayscale(HYObject hImage, HYObject* phResultImage) Y_NOEXCEPT;
Y_API YResult YImageToRgb(HYObject hImage, HYObject* phResultImage) Y_NOEXCEPT;

/* ---- Rotation and flipping ------------------------------------------------------------ */

/* Bits 0-1 the clockwise quarter turns, bit 2 FlipX (left-right), bit 3
 * FlipY (top-bottom); the turn comes first.  Samples move unchanged. */
typedef enum YImageRotateFlipType_ {
  yirftRotateNone = 0,
  yirftRotate90 = 1,
  yirftRotate180 = 2,
  yirftRotate270 = 3,
  yirftFlipNone = 0,
  yirftFlipX = 4,
  yirftFlipY = 8,
  yirftFlipXY = 12,
  yirftNone = 0
} YImageRotateFlipType;

Y_API YResult YImageRotateFlipTypeDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YImageRotateFlipTypeTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YImageRotateTypeDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YImageRotateTypeTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YImageFlipTypeDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YImageFlipTypeTypeOf(HYType* phType) Y_NOEXCEPT;
/* The combination names ("Rotate90FlipX", ...), registered under the name
 * "YImageRotateFlipType" as well. */
Y_API YResult YImageRotateFlipTypeAlternativeDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YImageRotateFlipTypeAlternativeTypeOf(HYType* phType) Y_NOEXCEPT;

Y_API YResult YImageRotateFlip(HYObject hImage, YImageRotateFlipType rotateFlipType,
                               HYObject* phResultImage) Y_NOEXCEPT;
Y_API YResult YImageFlipX(HYObject hImage) Y_NOEXCEPT;
Y_API YResult YImageFlipY(HYObject hImage) Y_NOEXCEPT;
Y_API YResult YImageFlipXY(HYObject hImage) Y_NOEXCEPT;

/* ---- Geometry ---------------------------------------------------------------------- */

/* Points, sizes and rectangles (left-top corner and extent) as struct value
 * types.  YSizeTypeOf is this geometry size, not the core's YSizeType. */
typedef struct YPoint_ { YInt32 X; YInt32 Y; } YPoint;
typedef struct YPointF_ { YSingle X; YSingle Y; } YPointF;
typedef struct YPointD_ { YDouble X; YDouble Y; } YPointD;
typedef struct YSize_ { YInt32 Width; YInt32 Height; } YSize;
typedef struct YSizeF_ { YSingle Width; YSingle Height; } YSizeF;
typedef struct YSizeD_ { YDouble Width; YDouble Height; } YSizeD;
typedef struct YRect_ { YInt32 X; YInt32 Y; YInt32 Width; YInt32 Height; } YRect;
typedef struct YRectF_ { YSingle X; YSingle Y; YSingle Width; YSingle Height; } YRectF;
typedef struct YRectD_ { YDouble X; YDouble Y; YDouble Width; YDouble Height; } YRectD;

typedef enum YInterpolationMode_ {
  yimBilinear = 3,
  yimBicubic = 4,
  yimNearestNeighbor = 5
} YInterpolationMode;

Y_API YResult YPointDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YPointTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YPointFDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YPointFTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YPointDDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YPointDTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YSizeDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YSizeTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YSizeFDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YSizeFTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YSizeDDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YSizeDTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YRectDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YRectTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YRectFDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YRectFTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YRectDDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YRectDTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YInterpolationModeDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YInterpolationModeTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YGeometryDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YGeometryTypeOf(HYType* phType) Y_NOEXCEPT;

/* ---- Grayscale, monochrome and RGB images ------------------------------------------- */

/* Byte-level accessors of the three sealed image types.  The pixel accessors
 * take only an image of exactly their pixel format. */
Y_API YResult YGrayscaleImageDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YGrayscaleImageTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YMonochromeImageDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YMonochromeImageTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YRgbImageDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YRgbImageTypeOf(HYType* phType) Y_NOEXCEPT;

Y_API YResult YGrayscaleImageGetMinValue(HYObject hImage, YUInt8* pValue) Y_NOEXCEPT;
Y_API YResult YGrayscaleImageSetMinValue(HYObject hImage, YUInt8 value) Y_NOEXCEPT;
Y_API YResult YGrayscaleImageGetMaxValue(HYObject hImage, YUInt8* pValue) Y_NOEXCEPT;
Y_API YResult YGrayscaleImageSetMaxValue(HYObject hImage, YUInt8 value) Y_NOEXCEPT;
Y_API YResult YGrayscaleImageGetPixel(HYObject hImage, YUInt32 x, YUInt32 y, YUInt8* pValue) Y_NOEXCEPT;
Y_API YResult YGrayscaleImageSetPixel(HYObject hImage, YUInt32 x, YUInt32 y, YUInt8 value) Y_NOEXCEPT;

Y_API YResult YMonochromeImageGetMinValue(HYObject hImage, YBoolean* pValue) Y_NOEXCEPT;
Y_API YResult YMonochromeImageSetMinValue(HYObject hImage, YBoolean value) Y_NOEXCEPT;
Y_API YResult YMonochromeImageGetMaxValue(HYObject hImage, YBoolean* pValue) Y_NOEXCEPT;
Y_API YResult YMonochromeImageSetMaxValue(HYObject hImage, YBoolean value) Y_NOEXCEPT;
Y_API YResult YMonochromeImageGetPixel(HYObject hImage, YUInt32 x, YUInt32 y, YBoolean* pValue) Y_NOEXCEPT;
Y_API YResult YMonochromeImageSetPixel(HYObject hImage, YUInt32 x, YUInt32 y, YBoolean value) Y_NOEXCEPT;

Y_API YResult YRgbImageGetMinValue(HYObject hImage, YRgb* pValue) Y_NOEXCEPT;
Y_API YResult YRgbImageSetMinValue(HYObject hImage, const YRgb* pValue) Y_NOEXCEPT;
Y_API YResult YRgbImageGetMaxValue(HYObject hImage, YRgb* pValue) Y_NOEXCEPT;
Y_API YResult YRgbImageSetMaxValue(HYObject hImage, const YRgb* pValue) Y_NOEXCEPT;
Y_API YResult YRgbImageGetPixel(HYObject hImage, YUInt32 x, YUInt32 y, YRgb* pValue) Y_NOEXCEPT;
Y_API YResult YRgbImageSetPixel(HYObject hImage, YUInt32 x, YUInt32 y, YRgb value) Y_NOEXCEPT;

#endif
