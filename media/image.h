/** \file
 * YMedia's images and pixel formats: the media modules and their information
 * records, the 32-bit sample- and pixel-format codes, reading and writing
 * rows of samples of every layout, prepared conversions of pixel rows between
 * any two layouts and the palettes of indexed destinations.  Plain C; every
 * function is extern "C", never throws. */
#ifndef Y_MEDIA_IMAGE_H
#define Y_MEDIA_IMAGE_H

#include "../core/core.h"
#include "../core/io.h"
#include "../core/text.h"
#include "../core/types.h"

/** \addtogroup images
 * @{ */

/* ---- Media modules ------------------------------------------------------------ */

/** Hands out YMedia, the module of every image and image-format type,
 * registering it (after YCore) on first use; using one of its types
 * registers it too.
 * @param[out] phModule receives a new reference to the module, released with
 *   YObjectUnref; not NULL (a NULL still registers the module).
 * @return 0, or -11 for a NULL phModule (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the module cannot be
 *   registered. */
Y_API YResult YMediaModuleOf(HYModule* phModule) Y_NOEXCEPT;
/** Creates the module record of YMedia, described by YMediaModuleInit; the
 * module registry calls it through YMediaModuleOf, and a program has no need
 * to.
 * @param[out] phModule receives the new module (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phModule, -4 when memory runs out. */
Y_API YResult YMediaModuleCreate(HYModule* phModule) Y_NOEXCEPT;
/** Describes a fresh module as YMedia 4.1: its options, its dependences
 * (YCore), name, title, product, company, copyright and version.
 * @param[in,out] hModule the module to describe, not yet registered; not
 *   NULL.
 * @return 0, or -11 for a NULL hModule, -4 when memory runs out, or the code
 *   of the first module setter that fails (-7 for a module registered
 *   already), -10 "The object is not of the expected type" for an hModule that
 *   is not a module. */
Y_API YResult YMediaModuleInit(HYModule hModule) Y_NOEXCEPT;
/** Fills a library information record with YMedia's title, name, company and
 * copyright (the library's ANSI code page text) and its version 4.1.0.0,
 * registering the module on first use.
 * @param[out] pInfo the record to fill; not NULL.
 * @return 0, or -11 for a NULL pInfo, -4 when memory runs out, or the
 *   registry's code when the module cannot be registered. */
Y_API YResult YMediaGetInfoA(YLibraryInfoA* pInfo) Y_NOEXCEPT;
/** Fills a library information record with YMedia's title, name, company and
 * copyright (UTF-16 text) and its version 4.1.0.0, registering the module on
 * first use.
 * @param[out] pInfo the record to fill; not NULL.
 * @return 0, or -11 for a NULL pInfo, -4 when memory runs out, or the
 *   registry's code when the module cannot be registered. */
Y_API YResult YMediaGetInfoW(YLibraryInfoW* pInfo) Y_NOEXCEPT;

/** Hands out YMediaProc, the module of the three static processing types,
 * registering it (after YCore and YMedia) on first use; using one of its
 * types registers it too.
 * @param[out] phModule receives a new reference to the module, released with
 *   YObjectUnref; not NULL (a NULL still registers the module).
 * @return 0, or -11 for a NULL phModule (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the module cannot be
 *   registered. */
Y_API YResult YMediaProcModuleOf(HYModule* phModule) Y_NOEXCEPT;
/** Creates the module record of YMediaProc, described by
 * YMediaProcModuleInit; the module registry calls it through
 * YMediaProcModuleOf, and a program has no need to.
 * @param[out] phModule receives the new module (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phModule, -4 when memory runs out. */
Y_API YResult YMediaProcModuleCreate(HYModule* phModule) Y_NOEXCEPT;
/** Describes a fresh module as YMediaProc 4.5: its options, its dependences
 * (YCore and YMedia), name, title, product, company, copyright and version.
 * @param[in,out] hModule the module to describe, not yet registered; not
 *   NULL.
 * @return 0, or -11 for a NULL hModule, -4 when memory runs out, or the code
 *   of the first module setter that fails (-7 for a module registered
 *   already), -10 "The object is not of the expected type" for an hModule that
 *   is not a module. */
Y_API YResult YMediaProcModuleInit(HYModule hModule) Y_NOEXCEPT;
/** Fills a library information record with YMediaProc's title, name, company
 * and copyright (the library's ANSI code page text) and its version 4.5.0.0,
 * registering the module on first use.
 * @param[out] pInfo the record to fill; not NULL.
 * @return 0, or -11 for a NULL pInfo, -4 when memory runs out, or the
 *   registry's code when the module cannot be registered. */
Y_API YResult YMediaProcGetInfoA(YLibraryInfoA* pInfo) Y_NOEXCEPT;
/** Fills a library information record with YMediaProc's title, name, company
 * and copyright (UTF-16 text) and its version 4.5.0.0, registering the
 * module on first use.
 * @param[out] pInfo the record to fill; not NULL.
 * @return 0, or -11 for a NULL pInfo, -4 when memory runs out, or the
 *   registry's code when the module cannot be registered. */
Y_API YResult YMediaProcGetInfoW(YLibraryInfoW* pInfo) Y_NOEXCEPT;

/** Makes a fresh definition record of the static type YGIP (gray image
 * processing), which has no members, the one the type function registers; a
 * program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YGIPDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the static type YGIP (gray image processing), which has no
 * members, registering it on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YGIPTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the static type YRGBIP (colour image
 * processing), which has no members, the one the type function registers; a
 * program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YRGBIPDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the static type YRGBIP (colour image processing), which has no
 * members, registering it on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YRGBIPTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the static type YSoundProc (sound
 * processing), which has no members, the one the type function registers; a
 * program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YSoundProcDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the static type YSoundProc (sound processing), which has no
 * members, registering it on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YSoundProcTypeOf(HYType* phType) Y_NOEXCEPT;

/** @} */

/** \addtogroup images
 * @{ */

/* ---- Sample- and pixel-format codes ------------------------------------------- */

/** A 32-bit sample-format code: bits 0-7 sample type, 8-11 extra channel,
 * 12-15 channel count, 16-19 channel format, 20-23 log2 of the bits per
 * channel, 24-27 log2 of the bits per index plus one (0: not indexed), bit
 * 28 separated planes. */
typedef YUInt32 YSampleFormat;
/** A 32-bit pixel-format code: a sample-format code whose sample type is a
 * YPixelType and whose fields obey the pixel type's rules. */
typedef YUInt32 YPixelFormat;

/** What the channels of a pixel mean. */
typedef enum YPixelType_ Y_ENUM_BASE {
  yptUndefined = 0, /**< channels without a meaning */
  yptGrayscale = 1, /**< one gray channel */
  yptRgb = 3        /**< red, green, blue */
} YPixelType;

/** The channel a pixel has beside its colour channels. */
typedef enum YExtraChannel_ Y_ENUM_BASE {
  yecNone = 0,  /**< no extra channel */
  yecAlpha = 1, /**< straight alpha */
  yecPAlpha = 2 /**< premultiplied alpha */
} YExtraChannel;

/** How the value of a channel is stored. */
typedef enum YChannelFormat_ Y_ENUM_BASE {
  ycfUnsignedInteger = 0,
  ycfSignedInteger = 1,
  ycfFloatingPoint = 2
} YChannelFormat;

/* The pixel formats used most. */
#define ypfGrayscale1U ((YPixelFormat)0x1001)      /**< 1-bit gray, 8 pixels a byte */
#define ypfGrayscale8U ((YPixelFormat)0x301001)    /**< 8-bit gray */
#define ypfRgb8U ((YPixelFormat)0x303003)          /**< 8-bit red, green, blue */
#define ypfRgbA8U ((YPixelFormat)0x304103)         /**< 8-bit red, green, blue, alpha */
#define ypfRgb16U ((YPixelFormat)0x403003)         /**< 16-bit red, green, blue */
#define ypfRgbA16U ((YPixelFormat)0x404103)        /**< 16-bit red, green, blue, alpha */
#define ypfRgb8UIndexed1 ((YPixelFormat)0x1303003) /**< 1-bit indexes into 8-bit RGB entries */
#define ypfRgb8UIndexed4 ((YPixelFormat)0x3303003) /**< 4-bit indexes into 8-bit RGB entries */
#define ypfRgb8UIndexed8 ((YPixelFormat)0x4303003) /**< 8-bit indexes into 8-bit RGB entries */

/** Makes a fresh definition record of the YSampleFormat value type (a 32-bit
 * sample-format code), the one the type function registers; a program has no
 * need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YSampleFormatDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the YSampleFormat value type (a 32-bit sample-format code),
 * registering it on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YSampleFormatTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the YPixelFormat value type (a 32-bit
 * pixel-format code, its text and hash slots YPixelFormatValueToString and
 * YPixelFormatGetValueHashCode), the one the type function registers; a
 * program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YPixelFormatDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the YPixelFormat value type (a 32-bit pixel-format code, its
 * text and hash slots YPixelFormatValueToString and
 * YPixelFormatGetValueHashCode), registering it on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YPixelFormatTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the YPixelType enumeration type, the
 * one the type function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YPixelTypeDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the YPixelType enumeration type, registering it on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YPixelTypeTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the YExtraChannel enumeration type, the
 * one the type function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YExtraChannelDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the YExtraChannel enumeration type, registering it on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YExtraChannelTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the YChannelFormat enumeration type,
 * the one the type function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YChannelFormatDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the YChannelFormat enumeration type, registering it on first
 * use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YChannelFormatTypeOf(HYType* phType) Y_NOEXCEPT;

/** Builds a sample-format code from its fields, checking the rules every code
 * obeys; nothing is stored on failure.
 * @param sampleType the sample type, 0 to 255 (taken as unsigned: a negative
 *   value is out of range); the pixel types are sample types.
 * @param extraChannel the channel beside the colour channels, counted in
 *   channelCount.
 * @param channelCount the channels of a sample, 1 to 15.
 * @param channelFormat how a channel is stored.
 * @param bitsPerChannel the bits of a channel, a power of two from 1 to 64.
 * @param bitsPerIndex 0 for a direct format, else the bits of an index into
 *   a palette of such samples (1, 2, 4 or 8).
 * @param separated non-zero for one plane per channel.
 * @param[out] pValue receives the code; not NULL.
 * @return 0, or -10 for a sampleType outside 0..255, a bitsPerChannel or
 *   bitsPerIndex that is no power of two, an extra channel with a single
 *   channel, or separated planes with one channel or with an index; -16 for
 *   an extraChannel or channelFormat out of its enumeration; -12 for a
 *   channelCount outside 1..15, a bitsPerChannel below 1 or a bitsPerIndex
 *   outside 0..8; -6 for more than 64 bits per channel, or fewer than 8 with
 *   several channels, with an index, with signed channels, or fewer than 32
 *   with floating-point channels; -11 for a NULL pValue (checked after the
 *   fields). */
Y_API YResult YSampleFormatMake(YInt32 sampleType, YExtraChannel extraChannel, YInt32 channelCount,
                                YChannelFormat channelFormat, YInt32 bitsPerChannel, YInt32 bitsPerIndex,
                                YBoolean separated, YSampleFormat* pValue) Y_NOEXCEPT;
/** Builds a pixel-format code from its fields: the sample-format rules, then
 * the pixel type's own (an index only for RGB, no extra channel for
 * Undefined, one gray or three RGB colour channels).
 * @param pixelType the pixel type.
 * @param extraChannel the channel beside the colour channels, counted in
 *   channelCount.
 * @param channelCount the channels of a sample, 1 to 15.
 * @param channelFormat how a channel is stored.
 * @param bitsPerChannel the bits of a channel, a power of two from 1 to 64.
 * @param bitsPerIndex 0 for a direct format, else the bits of an index into
 *   a palette of such samples (1, 2, 4 or 8).
 * @param separated non-zero for one plane per channel.
 * @param[out] pValue receives the code; not NULL. After a failure of the
 *   pixel type's own rules it may hold the sample-format code, which the
 *   caller must not use.
 * @return 0, or -16 for a pixelType out of its enumeration, the codes of
 *   YSampleFormatMake, -10 for an index on a pixel type other than RGB, an
 *   extra channel on Undefined, or a colour-channel count the pixel type
 *   does not have. */
Y_API YResult YPixelFormatMake(YPixelType pixelType, YExtraChannel extraChannel, YInt32 channelCount,
                               YChannelFormat channelFormat, YInt32 bitsPerChannel, YInt32 bitsPerIndex,
                               YBoolean separated, YPixelFormat* pValue) Y_NOEXCEPT;
/** Tells whether a code obeys the sample-format rules (those of
 * YSampleFormatMake); it answers directly and records nothing.
 * @param value the code.
 * @return 1 for a valid sample format, else 0. */
Y_API YBoolean YSampleFormatIsValid(YSampleFormat value) Y_NOEXCEPT;
/** Tells whether a code obeys the pixel-format rules (those of
 * YPixelFormatMake); it answers directly and records nothing.
 * @param value the code.
 * @return 1 for a valid pixel format, else 0. */
Y_API YBoolean YPixelFormatIsValid(YPixelFormat value) Y_NOEXCEPT;
/** Tells whether a value is a YPixelType (Undefined, Grayscale or Rgb); it
 * answers directly and records nothing.
 * @param value the value.
 * @return 1 or 0. */
Y_API YBoolean YPixelTypeIsValid(YPixelType value) Y_NOEXCEPT;
/** Tells whether pixels of a type may be indexed into a palette (only RGB);
 * it answers directly and records nothing.
 * @param value the pixel type.
 * @return 1 for yptRgb, else 0. */
Y_API YBoolean YPixelTypeIsIndexable(YPixelType value) Y_NOEXCEPT;
/** Tells whether a value is a YExtraChannel (None, Alpha or PAlpha); it
 * answers directly and records nothing.
 * @param value the value.
 * @return 1 or 0. */
Y_API YBoolean YExtraChannelIsValid(YExtraChannel value) Y_NOEXCEPT;
/** Tells whether a value is a YChannelFormat (unsigned, signed or floating
 * point); it answers directly and records nothing.
 * @param value the value.
 * @return 1 or 0. */
Y_API YBoolean YChannelFormatIsValid(YChannelFormat value) Y_NOEXCEPT;

/** Gives the sample type of a code (bits 0-7). It answers directly, records
 * nothing and checks nothing: the code is taken apart as it stands.
 * @param value the code.
 * @return the sample type, 0 to 255. */
Y_API YInt32 YSampleFormatGetSampleType(YSampleFormat value) Y_NOEXCEPT;
/** Gives the pixel type of a code (bits 0-7). It answers directly, records
 * nothing and checks nothing: the code is taken apart as it stands.
 * @param value the code.
 * @return the pixel type. */
Y_API YPixelType YPixelFormatGetPixelType(YPixelFormat value) Y_NOEXCEPT;
/** Gives the extra channel of a code (bits 8-11). It answers directly,
 * records nothing and checks nothing: the code is taken apart as it stands.
 * @param value the code.
 * @return the extra channel. */
Y_API YExtraChannel YSampleFormatGetExtraChannel(YSampleFormat value) Y_NOEXCEPT;
/** Gives the channel count of a code (bits 12-15), the extra channel
 * included. It answers directly, records nothing and checks nothing: the
 * code is taken apart as it stands.
 * @param value the code.
 * @return the channel count. */
Y_API YInt32 YSampleFormatGetChannelCount(YSampleFormat value) Y_NOEXCEPT;
/** Gives the channel format of a code (bits 16-19). It answers directly,
 * records nothing and checks nothing: the code is taken apart as it stands.
 * @param value the code.
 * @return the channel format. */
Y_API YChannelFormat YSampleFormatGetChannelFormat(YSampleFormat value) Y_NOEXCEPT;
/** Gives the bits per channel of a code (2 to the power of bits 20-23). It
 * answers directly, records nothing and checks nothing: the code is taken
 * apart as it stands.
 * @param value the code.
 * @return the bits per channel. */
Y_API YInt32 YSampleFormatGetBitsPerChannel(YSampleFormat value) Y_NOEXCEPT;
/** Gives whether a code is indexed into a palette (bits 24-27 not 0). It
 * answers directly, records nothing and checks nothing: the code is taken
 * apart as it stands.
 * @param value the code.
 * @return 1 or 0. */
Y_API YBoolean YSampleFormatIsIndexed(YSampleFormat value) Y_NOEXCEPT;
/** Gives the bits of an index of a code, 0 for a direct code. It answers
 * directly, records nothing and checks nothing: the code is taken apart as
 * it stands.
 * @param value the code.
 * @return the bits per index. */
Y_API YInt32 YSampleFormatGetBitsPerIndex(YSampleFormat value) Y_NOEXCEPT;
/** Gives the largest palette an indexed code addresses (2 to the power of its
 * index bits, at most 2147483647), 0 for a direct code. It answers directly,
 * records nothing and checks nothing: the code is taken apart as it stands.
 * @param value the code.
 * @return the palette length. */
Y_API YInt32 YSampleFormatGetMaxPaletteLength(YSampleFormat value) Y_NOEXCEPT;
/** Gives whether a code keeps one plane per channel (bit 28). It answers
 * directly, records nothing and checks nothing: the code is taken apart as
 * it stands.
 * @param value the code.
 * @return 1 or 0. */
Y_API YBoolean YSampleFormatIsSeparated(YSampleFormat value) Y_NOEXCEPT;
/** Gives the planes of an image of a code: the channel count for a separated
 * code, else 1. It answers directly, records nothing and checks nothing: the
 * code is taken apart as it stands.
 * @param value the code.
 * @return the plane count. */
Y_API YInt32 YSampleFormatGetPlaneCount(YSampleFormat value) Y_NOEXCEPT;
/** Gives the bytes of one channel of a code, rounded up to whole bytes. It
 * answers directly, records nothing and checks nothing: the code is taken
 * apart as it stands.
 * @param value the code.
 * @return the channel size in bytes. */
Y_API YInt32 YSampleFormatGetChannelSize(YSampleFormat value) Y_NOEXCEPT;
/** Gives the bytes of one sample value of a code, all its channels, rounded
 * up to whole bytes. It answers directly, records nothing and checks
 * nothing: the code is taken apart as it stands.
 * @param value the code.
 * @return the value size in bytes. */
Y_API YInt32 YSampleFormatGetValueSize(YSampleFormat value) Y_NOEXCEPT;
/** Gives the bits of one sample value of a code, all its channels. It answers
 * directly, records nothing and checks nothing: the code is taken apart as
 * it stands.
 * @param value the code.
 * @return the bits per value. */
Y_API YInt32 YSampleFormatGetBitsPerValue(YSampleFormat value) Y_NOEXCEPT;
/** Gives the bits of one palette entry of an indexed code (all its channels),
 * 0 for a direct code. It answers directly, records nothing and checks
 * nothing: the code is taken apart as it stands.
 * @param value the code.
 * @return the bits per palette entry. */
Y_API YInt32 YSampleFormatGetBitsPerPaletteEntry(YSampleFormat value) Y_NOEXCEPT;
/** Gives the bytes of one palette entry of an indexed code, rounded up to
 * whole bytes, 0 for a direct code. It answers directly, records nothing and
 * checks nothing: the code is taken apart as it stands.
 * @param value the code.
 * @return the palette entry size in bytes. */
Y_API YInt32 YSampleFormatGetPaletteEntrySize(YSampleFormat value) Y_NOEXCEPT;
/** Gives the bits of one pixel of a code as stored in a row: the index bits
 * of an indexed code, the bits of one channel of a separated code, else all
 * channels. It answers directly, records nothing and checks nothing: the
 * code is taken apart as it stands.
 * @param value the code.
 * @return the bits per pixel. */
Y_API YInt32 YPixelFormatGetBitsPerPixel(YPixelFormat value) Y_NOEXCEPT;
/** Gives the bytes of one pixel of a code as stored in a row, rounded up to
 * whole bytes. It answers directly, records nothing and checks nothing: the
 * code is taken apart as it stands.
 * @param value the code.
 * @return the pixel size in bytes. */
Y_API YInt32 YPixelFormatGetPixelSize(YPixelFormat value) Y_NOEXCEPT;

/** Gives the same format indexed by bitsPerIndex bits into a palette
 * (interleaved); bitsPerIndex 0 gives the direct format.
 * @param value the code.
 * @param bitsPerIndex the bits of an index: 0, 1, 2, 4 or 8.
 * @param[out] pValue receives the code; not NULL.
 * @return 0, or the codes of YSampleFormatMake for a result that breaks its
 *   rules. */
Y_API YResult YSampleFormatGetIndexedFormat(YSampleFormat value, YInt32 bitsPerIndex, YSampleFormat* pValue) Y_NOEXCEPT;
/** Gives the format of the palette entries of a code: the same fields, direct
 * and interleaved.
 * @param value the code.
 * @param[out] pValue receives the code; not NULL.
 * @return 0, or the codes of YSampleFormatMake for a result that breaks its
 *   rules. */
Y_API YResult YSampleFormatGetPaletteFormat(YSampleFormat value, YSampleFormat* pValue) Y_NOEXCEPT;
/** Gives the form of a code with one plane per channel; an indexed or single-
 * channel code stays interleaved.
 * @param value the code.
 * @param[out] pValue receives the code; not NULL.
 * @return 0, or the codes of YSampleFormatMake for a result that breaks its
 *   rules. */
Y_API YResult YSampleFormatGetSeparatedFormat(YSampleFormat value, YSampleFormat* pValue) Y_NOEXCEPT;
/** Gives the form of a code with all channels in one plane.
 * @param value the code.
 * @param[out] pValue receives the code; not NULL.
 * @return 0, or the codes of YSampleFormatMake for a result that breaks its
 *   rules. */
Y_API YResult YSampleFormatGetInterleavedFormat(YSampleFormat value, YSampleFormat* pValue) Y_NOEXCEPT;
/** Gives a code with another extra channel: one channel more when a code
 * without one gets one, one less when it is set to yecNone.
 * @param value the code.
 * @param extraChannel the new extra channel.
 * @param[out] pValue receives the code; not NULL.
 * @return 0, or the codes of YSampleFormatMake for a result that breaks its
 *   rules (-10 for an extra channel on a single channel). */
Y_API YResult YSampleFormatReplaceExtraChannel(YSampleFormat value, YExtraChannel extraChannel,
                                               YSampleFormat* pValue) Y_NOEXCEPT;
/** Gives the same format indexed by bitsPerIndex bits into a palette
 * (interleaved); bitsPerIndex 0 gives the direct format.
 * @param pixelFormat the code.
 * @param bitsPerIndex the bits of an index: 0, 1, 2, 4 or 8.
 * @param[out] pValue receives the code; not NULL.
 * @return 0, or -10 for a pixelFormat that is not a valid pixel format, the
 *   codes of YSampleFormatMake for a result that breaks its rules. */
Y_API YResult YPixelFormatGetIndexedFormat(YPixelFormat pixelFormat, YInt32 bitsPerIndex, YPixelFormat* pValue) Y_NOEXCEPT;
/** Gives the format of the palette entries of a code: the same fields, direct
 * and interleaved.
 * @param pixelFormat the code.
 * @param[out] pValue receives the code; not NULL.
 * @return 0, or -10 for a pixelFormat that is not a valid pixel format, the
 *   codes of YSampleFormatMake for a result that breaks its rules. */
Y_API YResult YPixelFormatGetPaletteFormat(YPixelFormat pixelFormat, YPixelFormat* pValue) Y_NOEXCEPT;
/** Gives the form of a code with one plane per channel; an indexed or single-
 * channel code stays interleaved.
 * @param pixelFormat the code.
 * @param[out] pValue receives the code; not NULL.
 * @return 0, or -10 for a pixelFormat that is not a valid pixel format, the
 *   codes of YSampleFormatMake for a result that breaks its rules. */
Y_API YResult YPixelFormatGetSeparatedFormat(YPixelFormat pixelFormat, YPixelFormat* pValue) Y_NOEXCEPT;
/** Gives the form of a code with all channels in one plane.
 * @param pixelFormat the code.
 * @param[out] pValue receives the code; not NULL.
 * @return 0, or -10 for a pixelFormat that is not a valid pixel format, the
 *   codes of YSampleFormatMake for a result that breaks its rules. */
Y_API YResult YPixelFormatGetInterleavedFormat(YPixelFormat pixelFormat, YPixelFormat* pValue) Y_NOEXCEPT;
/** Gives a code with another extra channel: one channel more when a code
 * without one gets one, one less when it is set to yecNone.
 * @param pixelFormat the code.
 * @param extraChannel the new extra channel.
 * @param[out] pValue receives the code; not NULL.
 * @return 0, or -10 for a pixelFormat that is not a valid pixel format, the
 *   codes of YSampleFormatMake for a result that breaks its rules (-10 for
 *   an extra channel on a single channel). */
Y_API YResult YPixelFormatReplaceExtraChannel(YPixelFormat pixelFormat, YExtraChannel extraChannel,
                                              YPixelFormat* pValue) Y_NOEXCEPT;

/** Gives the bytes of a row of width samples of bitsPerSample bits, rounded
 * up to a multiple of alignment bytes.
 * @param bitsPerSample the bits of one sample; not 0 (a negative count
 *   overflows).
 * @param width the samples of the row.
 * @param alignment the multiple the row length is rounded up to; not 0.
 * @param[out] pValue receives the row length in bytes; not NULL.
 * @return 0, or -10 for a bitsPerSample or alignment of 0, -11 for a NULL
 *   pValue, -8 for a length that does not fit in YSizeType. */
Y_API YResult YSampleFormatGetStrideForBits(YInt32 bitsPerSample, YSizeType width, YSizeType alignment,
                                            YSizeType* pValue) Y_NOEXCEPT;
/** Gives the bytes of a row of width pixels of bitsPerPixel bits, rounded up
 * to a multiple of alignment bytes, as YSampleFormatGetStrideForBits.
 * @param bitsPerPixel the bits of one pixel; not 0.
 * @param width the pixels of the row.
 * @param alignment the multiple the row length is rounded up to; not 0.
 * @param[out] pValue receives the row length in bytes; not NULL.
 * @return 0, or the codes of YSampleFormatGetStrideForBits. */
Y_API YResult YPixelFormatGetStrideForBits(YInt32 bitsPerPixel, YUInt32 width, YSizeType alignment,
                                           YSizeType* pValue) Y_NOEXCEPT;
/** Gives the bytes of a row of width samples of a code (of one plane for a
 * separated code), rounded up to a multiple of alignment bytes.
 * @param value the code, taken apart as it stands.
 * @param width the samples of the row.
 * @param alignment the multiple the row length is rounded up to; not 0.
 * @param[out] pValue receives the row length in bytes; not NULL.
 * @return 0, or the codes of YSampleFormatGetStrideForBits (-10 for a code
 *   of 0 bits per pixel). */
Y_API YResult YSampleFormatGetStride(YSampleFormat value, YSizeType width, YSizeType alignment,
                                     YSizeType* pValue) Y_NOEXCEPT;
/** Gives the bytes of a row of width pixels of a pixel format (of one plane
 * for a separated format), rounded up to a multiple of alignment bytes.
 * @param pixelFormat the pixel format.
 * @param width the pixels of the row.
 * @param alignment the multiple the row length is rounded up to; not 0.
 * @param[out] pValue receives the row length in bytes; not NULL.
 * @return 0, or -10 for a pixelFormat that is not a valid pixel format, the
 *   codes of YSampleFormatGetStrideForBits. */
Y_API YResult YPixelFormatGetStride(YPixelFormat pixelFormat, YUInt32 width, YSizeType alignment,
                                    YSizeType* pValue) Y_NOEXCEPT;
/** Gives the bytes of a palette of paletteLength entries of an indexed code
 * (not compared with its largest palette); a direct code has a palette of 0
 * entries only.
 * @param value the code.
 * @param paletteLength the entries, 0 or more.
 * @param[out] pValue receives the size in bytes; not NULL.
 * @return 0, or -12 for a negative paletteLength (its message names length),
 *   -11 for a NULL pValue, -10 for entries with a direct code, -8 for a size
 *   that does not fit. */
Y_API YResult YSampleFormatGetPaletteSize(YSampleFormat value, YInt32 paletteLength, YSizeType* pValue) Y_NOEXCEPT;
/** Gives the bytes of a palette of paletteLength entries of an indexed pixel
 * format, as YSampleFormatGetPaletteSize.
 * @param pixelFormat the pixel format.
 * @param paletteLength the entries, 0 or more.
 * @param[out] pValue receives the size in bytes; not NULL.
 * @return 0, or -10 for a pixelFormat that is not a valid pixel format, the
 *   codes of YSampleFormatGetPaletteSize. */
Y_API YResult YPixelFormatGetPaletteSize(YPixelFormat pixelFormat, YInt32 paletteLength, YSizeType* pValue) Y_NOEXCEPT;
/** Hands out the value type of one channel of a code: YUInt8 for unsigned
 * channels of up to 8 bits, else the integer or floating-point type of the
 * channel's bits and format.
 * @param sampleFormat the code; a valid sample format.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL.
 * @return 0, or -10 for a code that is not a valid sample format, -11 for a
 *   NULL phType. */
Y_API YResult YSampleFormatGetChannelType(YSampleFormat sampleFormat, HYType* phType) Y_NOEXCEPT;

/** Gives the text of a sample-format code: "Undefined" for 0, "0x" and eight
 * hexadecimal digits without a name, else the name (or the channel count and
 * "Channel" for sample type 0), the extra-channel mark (A, PA), the bits per
 * channel, the channel-format letter (U, S, F) and "Indexed" with the index
 * bits.
 * @param value the code.
 * @param[in] hName the name of its sample type ("Rgb"), or NULL for the
 *   hexadecimal form.
 * @param[out] phValue receives a new string, released with YStringUnref; not
 *   NULL.
 * @return 0, or -11 for a NULL phValue, -4 when memory runs out. */
Y_API YResult YSampleFormatToString(YSampleFormat value, HYString hName, HYString* phValue) Y_NOEXCEPT;
/** Gives the text of a pixel-format code, as YSampleFormatToString with its
 * pixel type's name ("Grayscale8U", "Rgb16U", "RgbA8U", "Rgb8UIndexed8"); an
 * invalid code prints in the hexadecimal form.
 * @param pixelFormat the code.
 * @param[in] hFormat a format string; not read, NULL allowed.
 * @param[out] phValue receives a new string, released with YStringUnref; not
 *   NULL.
 * @return 0, or -11 for a NULL phValue, -4 when memory runs out. */
Y_API YResult YPixelFormatToString(YPixelFormat pixelFormat, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
/** Gives the text of a pixel-format code, as YSampleFormatToString with its
 * pixel type's name ("Grayscale8U", "Rgb16U", "RgbA8U", "Rgb8UIndexed8"); an
 * invalid code prints in the hexadecimal form.
 * @param pixelFormat the code.
 * @param[in] szFormat a format text in the library's ANSI code page; not
 *   read, NULL allowed.
 * @param[out] phValue receives a new string, released with YStringUnref; not
 *   NULL.
 * @return 0, or -11 for a NULL phValue, -4 when memory runs out. */
Y_API YResult YPixelFormatToStringA(YPixelFormat pixelFormat, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
/** Gives the text of a pixel-format code, as YSampleFormatToString with its
 * pixel type's name ("Grayscale8U", "Rgb16U", "RgbA8U", "Rgb8UIndexed8"); an
 * invalid code prints in the hexadecimal form.
 * @param pixelFormat the code.
 * @param[in] szFormat a format text, UTF-16; not read, NULL allowed.
 * @param[out] phValue receives a new string, released with YStringUnref; not
 *   NULL.
 * @return 0, or -11 for a NULL phValue, -4 when memory runs out. */
Y_API YResult YPixelFormatToStringW(YPixelFormat pixelFormat, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
/** The text slot of the YPixelFormat value type: the text of the code at
 * pValue, as YPixelFormatToString.
 * @param[in] pValue the code; not NULL.
 * @param valueSize the bytes at pValue: 4.
 * @param[in] hFormat a format string; not read.
 * @param[out] phString receives a new string, released with YStringUnref;
 *   not NULL.
 * @return 0, or -11 for a NULL pValue or phString (its message names
 *   phValue), -10 for a valueSize other than 4, -4 when memory runs out. */
Y_API YResult YPixelFormatValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                        HYString* phString) Y_NOEXCEPT;
/** The hash slot of the YPixelFormat value type: the code itself.
 * @param[in] pValue the code; not NULL.
 * @param valueSize the bytes at pValue: 4.
 * @param[out] pResult receives the hash; not NULL.
 * @return 0, or -11 for a NULL pValue or pResult, -10 for a valueSize other
 *   than 4. */
Y_API YResult YPixelFormatGetValueHashCode(const void* pValue, YSizeType valueSize, YInt32* pResult) Y_NOEXCEPT;

/** @} */

/* ---- Reading and writing rows of samples --------------------------------------- */

/** \addtogroup images
 * @{ */

/** Reads length pixels of any gray or RGB layout into five rows of doubles
 * (gray, red, green, blue, alpha), 0 standing for a channel's minimum and 1
 * for its maximum. Every row is filled: a gray layout copies gray into red,
 * green and blue, an RGB layout computes gray as (299 R + 587 G + 114 B) /
 * 1000, and alpha is 1 without an extra channel. It allocates nothing and
 * checks nothing beyond its pointers and the layout.
 * @param[in] arpChannels one pointer per stored channel position, in storage
 *   order (interleaved: the row start plus c x the channel size; separated:
 *   the row of plane c; 1-, 2- and 4-bit gray: pointer 0 only, read bit by
 *   bit from the most significant); not NULL.
 * @param step the distance from one pixel's sample to the next, counted in
 *   channel-sized elements (the channel count when interleaved, 1 when
 *   separated); not used for sub-byte gray.
 * @param pixelType yptGrayscale or yptRgb.
 * @param extraChannel yecNone, or the alpha (yecAlpha) or premultiplied alpha
 *   (yecPAlpha) stored after the colour channels.
 * @param channelFormat the channels' sample format (unsigned, signed or
 *   floating point).
 * @param bitsPerChannel 1, 2 or 4 (unsigned gray without an extra channel
 *   only), 8, 16, 32 or 64 (32 or 64 for floating point).
 * @param[in] pMinValues the minimum of each channel in its value type (one
 *   YUInt8 for sub-byte gray), in natural order (gray or red, green, blue,
 *   then alpha); a minimum above its maximum inverts the channel; not NULL.
 * @param[in] pMaxValues the maximum of each channel, as pMinValues; not NULL.
 * @param reverse non-zero when the colour channels are stored blue, green,
 *   red (ignored for gray with alpha).
 * @param extraFirst non-zero when the extra channel is stored before the
 *   colour channels (ignored without one).
 * @param length the pixels to read.
 * @param[out] arGrayRow receives length gray values; not NULL.
 * @param[out] arRedRow receives length red values; not NULL.
 * @param[out] arGreenRow receives length green values; not NULL.
 * @param[out] arBlueRow receives length blue values; not NULL.
 * @param[out] arAlphaRow receives length alpha values, 1 for an opaque
 *   pixel; NULL only when length is 0.
 * @param targetExtraChannel the extra channel of the layout the values are
 *   read for: straight alpha read for yecNone or yecPAlpha multiplies the
 *   colour values by the alpha, premultiplied alpha read for yecAlpha divides
 *   them by it (an alpha of 0 or 1 left alone); -1 or any other value keeps
 *   them as read.
 * @return 0, or -11 for a NULL pMinValues or pMaxValues, or a NULL arAlphaRow,
 *   row, arpChannels or channel the layout reads ("One of arpChannels
 *   elements is NULL") with a length, -6 "Undefined pixel type read is not
 *   supported" for
 *   yptUndefined, -5 "Operation is not implemented" for another pixel type or
 *   extra channel, a channel format and bit count without a reader, or
 *   sub-byte samples with colour or alpha. Samples outside their range read as
 *   its nearer end. After a refused layout the alpha row holds 1 and the other
 *   rows are untouched. */
Y_API YResult YPixelFormatReadRow(const void* const* arpChannels, YInt32 step, YPixelType pixelType,
                                  YExtraChannel extraChannel, YChannelFormat channelFormat, YInt32 bitsPerChannel,
                                  const void* pMinValues, const void* pMaxValues, YBoolean reverse,
                                  YBoolean extraFirst, YInt32 length, YDouble* arGrayRow, YDouble* arRedRow,
                                  YDouble* arGreenRow, YDouble* arBlueRow, YDouble* arAlphaRow,
                                  YInt32 targetExtraChannel) Y_NOEXCEPT;
/** Writes length pixels of a gray or RGB layout from rows of doubles, 0
 * standing for a channel's minimum and 1 for its maximum: a gray layout takes
 * the gray row, an RGB layout the red, green and blue rows, and either the
 * alpha row with an extra channel. Integer samples are rounded half up (64-bit
 * ones at 63-bit precision, so they are always even), floating-point samples
 * are stored as computed; nothing is clamped, and a range whose minimum equals
 * its maximum writes the minimum. Sub-byte gray rows are packed from the most
 * significant bits, a last partial byte with its low bits 0. It allocates
 * nothing.
 * @param[in] arGrayRow length gray values; read for a gray layout only, NULL
 *   allowed otherwise.
 * @param[in] arRedRow length red values; read for an RGB layout only, NULL
 *   allowed otherwise.
 * @param[in] arGreenRow length green values; read for an RGB layout only.
 * @param[in] arBlueRow length blue values; read for an RGB layout only.
 * @param[in] arAlphaRow length alpha values; read with an extra channel only.
 * @param length the pixels to write.
 * @param[out] arpChannels one pointer per stored channel position, in storage
 *   order, as YPixelFormatReadRow takes them; not NULL.
 * @param step the distance from one pixel's sample to the next, counted in
 *   channel-sized elements; not used for sub-byte gray.
 * @param pixelType yptGrayscale or yptRgb.
 * @param extraChannel yecNone, yecAlpha or yecPAlpha (the alpha is written as
 *   given in either case).
 * @param channelFormat the channels' sample format (unsigned, signed or
 *   floating point).
 * @param bitsPerChannel 1, 2 or 4 (unsigned gray without an extra channel
 *   only), 8, 16, 32 or 64 (32 or 64 for floating point).
 * @param[in] pMinValues the minimum of each channel in its value type, in
 *   natural order; not NULL.
 * @param[in] pMaxValues the maximum of each channel, as pMinValues; not NULL.
 * @param reverse non-zero to store the colour channels blue, green, red
 *   (ignored for gray with alpha).
 * @param extraFirst non-zero to store the extra channel before the colour
 *   channels (ignored without one).
 * @return 0, or -11 for a NULL pMinValues or pMaxValues, and with a length for
 *   a NULL row the layout stores ("One of the rows the layout stores is
 *   NULL"), a NULL arpChannels or channel ("One of arpChannels elements is
 *   NULL"), -5 "Operation is not
 *   implemented" for a pixel type other than yptGrayscale and yptRgb
 *   (yptUndefined included), another extra channel, a channel format and bit
 *   count without a writer, or sub-byte samples with colour or alpha; nothing
 *   is written then. */
Y_API YResult YPixelFormatWriteRow(const YDouble* arGrayRow, const YDouble* arRedRow, const YDouble* arGreenRow,
                                   const YDouble* arBlueRow, const YDouble* arAlphaRow, YInt32 length,
                                   void* const* arpChannels, YInt32 step, YPixelType pixelType,
                                   YExtraChannel extraChannel, YChannelFormat channelFormat, YInt32 bitsPerChannel,
                                   const void* pMinValues, const void* pMaxValues, YBoolean reverse,
                                   YBoolean extraFirst) Y_NOEXCEPT;
/** @} */

/** \addtogroup images
 * @{ */

/** Makes the per-channel minimum values of a pixel format as a new YArray of
 * the channel value type: the caller's values converted and moved from a
 * source channel order to a destination order, or the format's defaults (0 for
 * the minimum; the largest sample, 1.0 for floating point, for the maximum).
 * @param[out] phDstMinValue receives the new array, released with
 *   YObjectUnref; not NULL.
 * @param dstReverse non-zero for the destination's reversed channel order.
 * @param dstExtraFirst non-zero when the destination has its extra channel
 *   first.
 * @param[in] hSrcMinValue a YArray of one value per channel; NULL for the
 *   defaults.
 * @param srcReverse non-zero for the source's reversed channel order.
 * @param srcExtraFirst non-zero when the source has its extra channel first.
 * @param pixelFormat the pixel format.
 * @return 0, or -11 for a NULL phDstMinValue, the code of
 *   YSampleFormatGetChannelType for an invalid format, -10 "hSrcMinValue
 *   length is not equal to pixelFormat channel count", the code of the value
 *   cast, -12 "hSrcMinValue is out of range" for a sub-byte value too large
 *   for its bits, -4 when memory runs out, -10 "The object is not of the
 *   expected type" for an hSrcMinValue that is not a value. */
Y_API YResult YPixelFormatCreateMinValue(HYObject* phDstMinValue, YBoolean dstReverse, YBoolean dstExtraFirst,
                                         HYObject hSrcMinValue, YBoolean srcReverse, YBoolean srcExtraFirst,
                                         YPixelFormat pixelFormat) Y_NOEXCEPT;
/** Makes the per-channel maximum values of a pixel format as a new YArray of
 * the channel value type: the caller's values converted and moved from a
 * source channel order to a destination order, or the format's defaults (0 for
 * the minimum; the largest sample, 1.0 for floating point, for the maximum).
 * @param[out] phDstMaxValue receives the new array, released with
 *   YObjectUnref; not NULL.
 * @param dstReverse non-zero for the destination's reversed channel order.
 * @param dstExtraFirst non-zero when the destination has its extra channel
 *   first.
 * @param[in] hSrcMaxValue a YArray of one value per channel; NULL for the
 *   defaults.
 * @param srcReverse non-zero for the source's reversed channel order.
 * @param srcExtraFirst non-zero when the source has its extra channel first.
 * @param pixelFormat the pixel format.
 * @return 0, or -11 for a NULL phDstMaxValue, the code of
 *   YSampleFormatGetChannelType for an invalid format, -10 "hSrcMaxValue
 *   length is not equal to pixelFormat channel count", the code of the value
 *   cast, -12 "hSrcMaxValue is out of range" for a sub-byte value too large
 *   for its bits, -4 when memory runs out, -10 "The object is not of the
 *   expected type" for an hSrcMaxValue that is not a value. */
Y_API YResult YPixelFormatCreateMaxValue(HYObject* phDstMaxValue, YBoolean dstReverse, YBoolean dstExtraFirst,
                                         HYObject hSrcMaxValue, YBoolean srcReverse, YBoolean srcExtraFirst,
                                         YPixelFormat pixelFormat) Y_NOEXCEPT;
/** Tells whether per-channel minimum values are the pixel format's defaults.
 * @param[in] hMinValue a YArray of the values; not NULL.
 * @param pixelFormat the pixel format.
 * @param[out] pResult receives 1 when they equal the defaults, else 0; not
 *   NULL.
 * @return 0, or -11 for a NULL hMinValue or pResult, the code of
 *   YSampleFormatGetChannelType for an invalid format, -4 when memory runs
 *   out. */
Y_API YResult YPixelFormatIsDefaultMinValue(HYObject hMinValue, YPixelFormat pixelFormat, YBoolean* pResult) Y_NOEXCEPT;
/** Tells whether per-channel maximum values are the pixel format's defaults.
 * @param[in] hMaxValue a YArray of the values; not NULL.
 * @param pixelFormat the pixel format.
 * @param[out] pResult receives 1 when they equal the defaults, else 0; not
 *   NULL.
 * @return 0, or -11 for a NULL hMaxValue or pResult, the code of
 *   YSampleFormatGetChannelType for an invalid format, -4 when memory runs
 *   out. */
Y_API YResult YPixelFormatIsDefaultMaxValue(HYObject hMaxValue, YPixelFormat pixelFormat, YBoolean* pResult) Y_NOEXCEPT;
/** Finds the palette entry nearest to a pixel value of an RGB format (the
 * smallest sum of squared channel differences, the first on ties); it never
 * reports a value as missing.
 * @param[in] hValue a YArray of one value per channel; not NULL.
 * @param pixelFormat the indexed RGB pixel format.
 * @param[in] pPalette the palette entries; NULL only when paletteSize is 0.
 * @param paletteSize the bytes at pPalette: exactly the size of paletteLength
 *   entries.
 * @param paletteLength the number of entries, 0 to the format's most.
 * @param[out] pIndex receives the index of the nearest entry; not NULL.
 * @return 0, or -11 for a NULL hValue, the code of YSampleFormatGetChannelType
 *   for an invalid format, -10 "hValue length is not equal to pixelFormat
 *   channel count", the code of the value cast, -11 for a NULL pPalette with a
 *   size, -12 "paletteLength is less than zero" or "paletteLength is out of
 *   range", -10 "paletteSize do not match paletteLength and pixelFormat", -11
 *   for a NULL pIndex, -5 "Operation is not implemented" for a format that is
 *   not RGB, -10 "The object is not of the expected type" for an hValue that
 *   is not a value. */
Y_API YResult YPixelFormatFindPaletteIndex(HYObject hValue, YPixelFormat pixelFormat, const void* pPalette,
                                           YSizeType paletteSize, YInt32 paletteLength, YInt32* pIndex) Y_NOEXCEPT;

/** @} */

/* ---- Pixel-format conversion --------------------------------------------------- */

/** A conversion prepared once for a pair of layouts (formats, ranges,
 * palettes, planes, strides, channel orders) and one row length; each
 * execution converts the current row and moves both sides on by their
 * strides. The caller's palettes and planes must outlive it. Released with
 * YObjectUnref after a cast to HYObject. */
typedef struct YPixelFormatConversion_* HYPixelFormatConversion;

/** \addtogroup images
 * @{ */

/** Makes a fresh definition record of YPixelFormatConversion, the type of a
 * prepared row conversion, the one the type function registers; a program has
 * no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YPixelFormatConversionDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the registered YPixelFormatConversion type, registering it (and
 * the YMedia module) on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's or the module's code when the type
 *   cannot be registered (-7 once the core is shutting down). */
Y_API YResult YPixelFormatConversionTypeOf(HYType* phType) Y_NOEXCEPT;
/** Prepares the conversion of rows of length pixels from a source layout to a
 * destination layout (formats, ranges, palettes, channel orders); each
 * YPixelFormatConversionExecute converts the current row and moves both sides
 * on by their strides. The caller's palettes and planes must outlive it.
 * @param dstPixelFormat the destination's pixel format; a valid code.
 * @param[in] hDstMinValue the destination's per-channel minimum (a YArray);
 *   NULL for the format's defaults.
 * @param[in] hDstMaxValue the destination's per-channel maximum (a YArray);
 *   NULL for the format's defaults.
 * @param[in] pDstPalette the destination's palette entries; NULL only when
 *   dstPaletteSize is 0.
 * @param dstPaletteSize the bytes at pDstPalette: exactly the size of
 *   dstPaletteLength entries.
 * @param dstPaletteLength the destination palette's entries, 0 to the format's
 *   most.
 * @param[out] arpDstPlanes the destination's first row in each plane; not
 *   NULL.
 * @param dstPlaneCount the number of destination planes.
 * @param dstStride the bytes from one destination row to the next (negative to
 *   walk up).
 * @param dstReverse non-zero for the destination's reversed channel order.
 * @param dstExtraFirst non-zero when the destination has its extra channel
 *   first.
 * @param srcPixelFormat the source's pixel format; a valid code.
 * @param[in] hSrcMinValue the source's per-channel minimum (a YArray); NULL
 *   for the format's defaults.
 * @param[in] hSrcMaxValue the source's per-channel maximum (a YArray); NULL
 *   for the format's defaults.
 * @param[in] pSrcPalette the source's palette entries; NULL only when
 *   srcPaletteSize is 0.
 * @param srcPaletteSize the bytes at pSrcPalette: exactly the size of
 *   srcPaletteLength entries.
 * @param srcPaletteLength the source palette's entries, 0 to the format's
 *   most.
 * @param[in] arpSrcPlanes the source's first row in each plane; not NULL.
 * @param srcPlaneCount the number of source planes.
 * @param srcStride the bytes from one source row to the next (negative to walk
 *   up).
 * @param srcReverse non-zero for the source's reversed channel order.
 * @param srcExtraFirst non-zero when the source has its extra channel first.
 * @param length the pixels of a row.
 * @param[out] phConversion receives the conversion (one reference, released
 *   with YObjectUnref after a cast to HYObject); not NULL. NULL after a
 *   failure.
 * @return 0, or -10 "dstPixelFormat is invalid", -11 "pDstPalette is NULL",
 *   -12 "dstPaletteLength is less than zero" or "dstPaletteLength is out of
 *   range", -10 "dstPaletteSize do not match dstPaletteLength and
 *   dstPixelFormat", -11 "arpDstPlanes is NULL", then the same codes for the
 *   source ("srcPixelFormat is invalid" and so on), -11 for a NULL
 *   phConversion, or the code of the preparation for ranges that do not fit or
 *   a pair of layouts it cannot convert, -4 when memory runs out, -10 "The
 *   object is not of the expected type" for an hDstMinValue that is not a
 *   value or an hDstMaxValue that is not a value or an hSrcMinValue that is
 *   not a value or an hSrcMaxValue that is not a value. */
Y_API YResult YPixelFormatConversionCreate(
    YPixelFormat dstPixelFormat, HYObject hDstMinValue, HYObject hDstMaxValue, const void* pDstPalette,
    YSizeType dstPaletteSize, YInt32 dstPaletteLength, void* const* arpDstPlanes, YInt32 dstPlaneCount,
    YSSizeType dstStride, YBoolean dstReverse, YBoolean dstExtraFirst, YPixelFormat srcPixelFormat,
    HYObject hSrcMinValue, HYObject hSrcMaxValue, const void* pSrcPalette, YSizeType srcPaletteSize,
    YInt32 srcPaletteLength, const void* const* arpSrcPlanes, YInt32 srcPlaneCount, YSSizeType srcStride,
    YBoolean srcReverse, YBoolean srcExtraFirst, YInt32 length, HYPixelFormatConversion* phConversion) Y_NOEXCEPT;
/** Converts the conversion's current row and moves both sides on to their next
 * row.
 * @param[in,out] hConversion the conversion; not NULL.
 * @return 0, or -11 for a NULL hConversion, or the code of the general
 *   conversion path when a value cannot be converted, -10 "The object is not of
 *   the expected type" for an hConversion that is not a pixel format
 *   conversion. */
Y_API YResult YPixelFormatConversionExecute(HYPixelFormatConversion hConversion) Y_NOEXCEPT;
/** Converts one row of length pixels from a source layout to a destination
 * layout: YPixelFormatConversionCreate, one execution, and the conversion
 * released.
 * @param dstPixelFormat the destination's pixel format; a valid code.
 * @param[in] hDstMinValue the destination's per-channel minimum (a YArray);
 *   NULL for the format's defaults.
 * @param[in] hDstMaxValue the destination's per-channel maximum (a YArray);
 *   NULL for the format's defaults.
 * @param[in] pDstPalette the destination's palette entries; NULL only when
 *   dstPaletteSize is 0.
 * @param dstPaletteSize the bytes at pDstPalette: exactly the size of
 *   dstPaletteLength entries.
 * @param dstPaletteLength the destination palette's entries, 0 to the format's
 *   most.
 * @param[out] arpDstPlanes the destination's first row in each plane; not
 *   NULL.
 * @param dstPlaneCount the number of destination planes.
 * @param dstStride the bytes from one destination row to the next (negative to
 *   walk up).
 * @param dstReverse non-zero for the destination's reversed channel order.
 * @param dstExtraFirst non-zero when the destination has its extra channel
 *   first.
 * @param srcPixelFormat the source's pixel format; a valid code.
 * @param[in] hSrcMinValue the source's per-channel minimum (a YArray); NULL
 *   for the format's defaults.
 * @param[in] hSrcMaxValue the source's per-channel maximum (a YArray); NULL
 *   for the format's defaults.
 * @param[in] pSrcPalette the source's palette entries; NULL only when
 *   srcPaletteSize is 0.
 * @param srcPaletteSize the bytes at pSrcPalette: exactly the size of
 *   srcPaletteLength entries.
 * @param srcPaletteLength the source palette's entries, 0 to the format's
 *   most.
 * @param[in] arpSrcPlanes the source's first row in each plane; not NULL.
 * @param srcPlaneCount the number of source planes.
 * @param srcStride the bytes from one source row to the next (negative to walk
 *   up).
 * @param srcReverse non-zero for the source's reversed channel order.
 * @param srcExtraFirst non-zero when the source has its extra channel first.
 * @param length the pixels of a row.
 * @return 0, or the codes of YPixelFormatConversionCreate and
 *   YPixelFormatConversionExecute, -10 "The object is not of the expected type"
 *   for an hDstMinValue that is not a value or an hDstMaxValue that is not a
 *   value or an hSrcMinValue that is not a value or an hSrcMaxValue that is
 *   not a value. */
Y_API YResult YPixelFormatConvert(
    YPixelFormat dstPixelFormat, HYObject hDstMinValue, HYObject hDstMaxValue, const void* pDstPalette,
    YSizeType dstPaletteSize, YInt32 dstPaletteLength, void* const* arpDstPlanes, YInt32 dstPlaneCount,
    YSSizeType dstStride, YBoolean dstReverse, YBoolean dstExtraFirst, YPixelFormat srcPixelFormat,
    HYObject hSrcMinValue, HYObject hSrcMaxValue, const void* pSrcPalette, YSizeType srcPaletteSize,
    YInt32 srcPaletteLength, const void* const* arpSrcPlanes, YInt32 srcPlaneCount, YSSizeType srcStride,
    YBoolean srcReverse, YBoolean srcExtraFirst, YInt32 length) Y_NOEXCEPT;

/** @} */

/** \addtogroup images
 * @{ */

/** Decides the palette rows converted into an indexed pixel format need: the
 * source's own palette when the source is indexed and the destination's
 * indexes reach all its entries, else the built-in palette of the
 * destination's bits per index (a gray ramp for a gray source, else the
 * 2-, 4-, 16- or 256-colour palette); the entries are then converted into
 * the destination's palette layout, ranges and channel order.
 * @param srcPixelFormat the source's pixel format, or 0 for no source (the
 *   colour palette is chosen).
 * @param[in] hSrcMinValue the per-channel minimum of the source's palette
 *   entries (a YArray in the source's channel order); NULL for the defaults;
 *   used only when the source's palette is kept.
 * @param[in] hSrcMaxValue the per-channel maximum of the source's palette
 *   entries, as hSrcMinValue.
 * @param[in] pSrcPalette the source's palette entries; NULL only when
 *   srcPaletteSize is 0 (an indexed source without a palette then gives no
 *   palette).
 * @param srcPaletteSize the bytes at pSrcPalette: exactly the size of
 *   srcPaletteLength entries of an indexed source, 0 otherwise.
 * @param srcPaletteLength the source palette's entries: 0 to the source
 *   format's most, 0 for a source that is not indexed.
 * @param srcReverse non-zero when the source's palette entries hold blue,
 *   green, red.
 * @param srcExtraFirst non-zero when they hold their extra channel first.
 * @param dstPixelFormat the destination's pixel format; a valid code.
 * @param[in] hDstMinValue the per-channel minimum of the destination's palette
 *   entries (a YArray in the destination's channel order); NULL for the
 *   defaults.
 * @param[in] hDstMaxValue the per-channel maximum, as hDstMinValue.
 * @param dstReverse non-zero to store the entries blue, green, red.
 * @param dstExtraFirst non-zero to store their extra channel first.
 * @param[out] pDstPaletteLength receives the entry count, 0 without a palette;
 *   not NULL.
 * @param[out] phDstPalette receives a new YBuffer of the entries (released
 *   with YObjectUnref), or NULL for a destination that is not indexed or a
 *   source palette that is absent; not NULL.
 * @return 0, or -10 "srcPixelFormat is invalid" for a code that is neither 0
 *   nor valid, -11 for a NULL pSrcPalette with a size, -12 "srcPaletteLength
 *   is less than zero" or "srcPaletteLength is out of range", -10
 *   "srcPaletteLength is not zero" for entries of a source that is not
 *   indexed, -10 "srcPaletteSize do not match srcPaletteLength and
 *   srcPixelFormat", -10 "dstPixelFormat is invalid", -11 for a NULL
 *   phDstPalette or pDstPaletteLength, the codes of the entries' conversion
 *   (YPixelFormatConvert) for ranges that do not fit their format (-10
 *   "hSrcMinValue length is not equal to pixelFormat channel count" and the
 *   like), -4 when memory runs out. On a failure *phDstPalette is NULL and
 *   *pDstPaletteLength 0, -10 "The object is not of the expected type" for an
 *   hSrcMinValue that is not a value or an hSrcMaxValue that is not a value
 *   or an hDstMinValue that is not a value or an hDstMaxValue that is not a
 *   value. */
Y_API YResult YPixelFormatCreateDstPalette(YPixelFormat srcPixelFormat, HYObject hSrcMinValue, HYObject hSrcMaxValue,
                                           const void* pSrcPalette, YSizeType srcPaletteSize,
                                           YInt32 srcPaletteLength, YBoolean srcReverse, YBoolean srcExtraFirst,
                                           YPixelFormat dstPixelFormat, HYObject hDstMinValue,
                                           HYObject hDstMaxValue, YBoolean dstReverse, YBoolean dstExtraFirst,
                                           YInt32* pDstPaletteLength, HYObject* phDstPalette) Y_NOEXCEPT;

/** @} */

/** \addtogroup image_files
 * @{ */

/* ---- Image information ----------------------------------------------------------- */

/** One signature of an image file format: Length bytes expected at Offset,
 * compared under an optional mask. */
typedef struct YImageFormatSignature_ {
  YInt64 Offset;         /**< where the bytes lie: from the start (>= 0) or from the end (< 0) */
  const YUInt8* Bytes;   /**< Length expected bytes */
  const YUInt8* Mask;    /**< NULL, or Length bytes: only set bits compare */
  YSizeType Length;      /**< the count of bytes compared */
} YImageFormatSignature;

/** Makes a fresh definition record of YImageInfo, the type of the header
 * information an image carries and the base of every format's info type, the
 * one the type function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YImageInfoDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out YImageInfo, the type of the header information an image carries
 * and the base of every format's info type, registering it on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YImageInfoTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of YImageFormat, the sealed type of the
 * image format descriptors (its static initialisation builds the registry),
 * the one the type function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YImageFormatDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out YImageFormat, the sealed type of the image format descriptors
 * (its static initialisation builds the registry), registering it on first
 * use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YImageFormatTypeOf(HYType* phType) Y_NOEXCEPT;
/** Creates an empty info of a format's info type, which names the format;
 * without a format, a plain YImageInfo.
 * @param[in] hImageFormat the format descriptor, or NULL for a plain info
 *   without a format.
 * @param[out] phInfo receives the new info (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phInfo, -4 when memory runs out, -10 "The object
 *   is not of the expected type" for an hImageFormat that is not an image
 *   format. */
Y_API YResult YImageFormatCreateInfo(HYObject hImageFormat, HYObject* phInfo) Y_NOEXCEPT;
/** Creates a plain info, of no format (YImageFormatCreateInfo without a
 * format).
 * @param[out] phInfo receives the new info (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phInfo, -4 when memory runs out. */
Y_API YResult YImageInfoCreate(HYObject* phInfo) Y_NOEXCEPT;
/** Hands out the format an info belongs to, with a reference of its own; a
 * plain info has none.
 * @param[in] hInfo the info; not NULL.
 * @param[out] phValue receives the format (one reference, released with
 *   YObjectUnref), or NULL for a plain info; not NULL.
 * @return 0, or -11 for a NULL hInfo or phValue, -10 "The object is not of the
 *   expected type" for an hInfo that is not an image info. */
Y_API YResult YImageInfoGetFormat(HYObject hInfo, HYObject* phValue) Y_NOEXCEPT;
/** Lends the format an info belongs to; the handle stays valid while the info
 * lives, and the caller releases nothing.
 * @param[in] hInfo the info; not NULL.
 * @param[out] phValue receives the format, or NULL for a plain info; not
 *   NULL.
 * @return 0, or -11 for a NULL hInfo or phValue, -10 "The object is not of the
 *   expected type" for an hInfo that is not an image info. */
Y_API YResult YImageInfoGetFormatNoRef(HYObject hInfo, HYObject* phValue) Y_NOEXCEPT;
/** Creates an info of a format prepared for writing an image: its header
 * values set from the image (size, resolution, pixel format) as the format's
 * writer would.
 * @param[in] hImageFormat the format descriptor; not NULL.
 * @param[in] hImage the image; not NULL.
 * @param flags writing flags, passed to the format's info type.
 * @param[out] phInfo receives the new info (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hImageFormat, hImage or phInfo, -6 for a
 *   format without a writer ("The image format does not support writing"),
 *   the format's code for an image it cannot hold, -4 when memory runs out, -10
 *   "The object is not of the expected type" for an hImageFormat that is not an
 *   image format or an hImage that is not an image. */
Y_API YResult YImageFormatCreateInfoForImage(HYObject hImageFormat, HYObject hImage, YUInt32 flags,
                                             HYObject* phInfo) Y_NOEXCEPT;

/** @} */

/** \addtogroup image_files
 * @{ */

/* ---- Image formats and their registry -------------------------------------------- */

/** Creates a format descriptor, as the built-in formats' creators do: its
 * texts, its signatures and its info, reader and writer types.
 * @param pInfoTypeOf the type function of the format's info type (YImageInfo
 *   or a type derived from it); not NULL.
 * @param pReaderTypeOf the type function of its reader type (YImageReader or
 *   derived), or NULL for a format that cannot read.
 * @param pWriterTypeOf the type function of its writer type (YImageWriter or
 *   derived), or NULL for a format that cannot write.
 * @param[in] szName the format's name; NULL for an empty text.
 * @param[in] szDefaultFileExtension its default file extension, without the
 *   dot; NULL for an empty text.
 * @param[in] szDefaultInternetMediaType its default internet media type;
 *   NULL for an empty text.
 * @param[in] szFileFilter its file filter, patterns separated by ';'
 *   ("*.png"); NULL for an empty text.
 * @param[in] szInternetMediaTypes its media types, separated by ';'; NULL
 *   for an empty text.
 * @param[in] arSignatures its signatures, kept as given (static data that
 *   outlives the descriptor); NULL with a count of 0.
 * @param signatureCount the number of signatures.
 * @param isMultiImage non-zero when its writer writes several images to one
 *   file.
 * @param[out] phImageFormat receives the new descriptor (one reference,
 *   released with YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL pInfoTypeOf or phImageFormat, -10 "pInfoTypeOf
 *   does not give an image info type" (and likewise "pReaderTypeOf does not
 *   give an image reader type", "pWriterTypeOf does not give an image writer
 *   type") for a type function whose type is not of that family, -4 when
 *   memory runs out, or the code of a type function that fails. */
Y_API YResult YImageFormatCreate(YTypeOfProc pInfoTypeOf, YTypeOfProc pReaderTypeOf, YTypeOfProc pWriterTypeOf,
                                 const YWChar* szName, const YWChar* szDefaultFileExtension,
                                 const YWChar* szDefaultInternetMediaType, const YWChar* szFileFilter,
                                 const YWChar* szInternetMediaTypes, const YImageFormatSignature* arSignatures,
                                 YInt32 signatureCount, YBoolean isMultiImage, HYObject* phImageFormat) Y_NOEXCEPT;

/** Gives a format's name ("PNG", "WSQ", ...).
 * @param[in] hImageFormat the format descriptor; not NULL.
 * @param[out] phValue receives a new string, released with YStringUnref
 *   (NULL for an empty text); not NULL.
 * @return 0, or -11 for a NULL hImageFormat or phValue, -4 when memory runs
 *   out, -10 "The object is not of the expected type" for an hImageFormat that
 *   is not an image format. */
Y_API YResult YImageFormatGetName(HYObject hImageFormat, HYString* phValue) Y_NOEXCEPT;
/** Copies a format's name ("PNG", "WSQ", ...) in the library's ANSI code page
 * into the caller's buffer, with its NUL, or gives its length.
 * @param[in] hImageFormat the format descriptor; not NULL.
 * @param[out] szValue the buffer, or NULL to ask for the length only.
 * @param valueSize the buffer's size in YAChar units, the NUL included.
 * @return the length without the NUL, or -11 for a NULL hImageFormat, -10
 *   for a buffer too small ("valueSize is insufficient"), -10 "The object is
 *   not of the expected type" for an hImageFormat that is not an image
 *   format. */
Y_API YResult YImageFormatGetNameA(HYObject hImageFormat, YAChar* szValue, YInt32 valueSize) Y_NOEXCEPT;
/** Copies a format's name ("PNG", "WSQ", ...) as UTF-16 into the caller's
 * buffer, with its NUL, or gives its length.
 * @param[in] hImageFormat the format descriptor; not NULL.
 * @param[out] szValue the buffer, or NULL to ask for the length only.
 * @param valueSize the buffer's size in YWChar units, the NUL included.
 * @return the length without the NUL, or -11 for a NULL hImageFormat, -10
 *   for a buffer too small ("valueSize is insufficient"), -10 "The object is
 *   not of the expected type" for an hImageFormat that is not an image
 *   format. */
Y_API YResult YImageFormatGetNameW(HYObject hImageFormat, YWChar* szValue, YInt32 valueSize) Y_NOEXCEPT;
/** Gives a format's default file extension, without the dot.
 * @param[in] hImageFormat the format descriptor; not NULL.
 * @param[out] phValue receives a new string, released with YStringUnref
 *   (NULL for an empty text); not NULL.
 * @return 0, or -11 for a NULL hImageFormat or phValue, -4 when memory runs
 *   out, -10 "The object is not of the expected type" for an hImageFormat that
 *   is not an image format. */
Y_API YResult YImageFormatGetDefaultFileExtension(HYObject hImageFormat, HYString* phValue) Y_NOEXCEPT;
/** Copies a format's default file extension, without the dot in the library's
 * ANSI code page into the caller's buffer, with its NUL, or gives its
 * length.
 * @param[in] hImageFormat the format descriptor; not NULL.
 * @param[out] szValue the buffer, or NULL to ask for the length only.
 * @param valueSize the buffer's size in YAChar units, the NUL included.
 * @return the length without the NUL, or -11 for a NULL hImageFormat, -10
 *   for a buffer too small ("valueSize is insufficient"), -10 "The object is
 *   not of the expected type" for an hImageFormat that is not an image
 *   format. */
Y_API YResult YImageFormatGetDefaultFileExtensionA(HYObject hImageFormat, YAChar* szValue,
                                                   YInt32 valueSize) Y_NOEXCEPT;
/** Copies a format's default file extension, without the dot as UTF-16 into
 * the caller's buffer, with its NUL, or gives its length.
 * @param[in] hImageFormat the format descriptor; not NULL.
 * @param[out] szValue the buffer, or NULL to ask for the length only.
 * @param valueSize the buffer's size in YWChar units, the NUL included.
 * @return the length without the NUL, or -11 for a NULL hImageFormat, -10
 *   for a buffer too small ("valueSize is insufficient"), -10 "The object is
 *   not of the expected type" for an hImageFormat that is not an image
 *   format. */
Y_API YResult YImageFormatGetDefaultFileExtensionW(HYObject hImageFormat, YWChar* szValue,
                                                   YInt32 valueSize) Y_NOEXCEPT;
/** Gives a format's default internet media type.
 * @param[in] hImageFormat the format descriptor; not NULL.
 * @param[out] phValue receives a new string, released with YStringUnref
 *   (NULL for an empty text); not NULL.
 * @return 0, or -11 for a NULL hImageFormat or phValue, -4 when memory runs
 *   out, -10 "The object is not of the expected type" for an hImageFormat that
 *   is not an image format. */
Y_API YResult YImageFormatGetDefaultInternetMediaType(HYObject hImageFormat, HYString* phValue) Y_NOEXCEPT;
/** Copies a format's default internet media type in the library's ANSI code
 * page into the caller's buffer, with its NUL, or gives its length.
 * @param[in] hImageFormat the format descriptor; not NULL.
 * @param[out] szValue the buffer, or NULL to ask for the length only.
 * @param valueSize the buffer's size in YAChar units, the NUL included.
 * @return the length without the NUL, or -11 for a NULL hImageFormat, -10
 *   for a buffer too small ("valueSize is insufficient"), -10 "The object is
 *   not of the expected type" for an hImageFormat that is not an image
 *   format. */
Y_API YResult YImageFormatGetDefaultInternetMediaTypeA(HYObject hImageFormat, YAChar* szValue,
                                                       YInt32 valueSize) Y_NOEXCEPT;
/** Copies a format's default internet media type as UTF-16 into the caller's
 * buffer, with its NUL, or gives its length.
 * @param[in] hImageFormat the format descriptor; not NULL.
 * @param[out] szValue the buffer, or NULL to ask for the length only.
 * @param valueSize the buffer's size in YWChar units, the NUL included.
 * @return the length without the NUL, or -11 for a NULL hImageFormat, -10
 *   for a buffer too small ("valueSize is insufficient"), -10 "The object is
 *   not of the expected type" for an hImageFormat that is not an image
 *   format. */
Y_API YResult YImageFormatGetDefaultInternetMediaTypeW(HYObject hImageFormat, YWChar* szValue,
                                                       YInt32 valueSize) Y_NOEXCEPT;
/** Gives a format's file filter, patterns separated by ';'.
 * @param[in] hImageFormat the format descriptor; not NULL.
 * @param[out] phValue receives a new string, released with YStringUnref
 *   (NULL for an empty text); not NULL.
 * @return 0, or -11 for a NULL hImageFormat or phValue, -4 when memory runs
 *   out, -10 "The object is not of the expected type" for an hImageFormat that
 *   is not an image format. */
Y_API YResult YImageFormatGetFileFilter(HYObject hImageFormat, HYString* phValue) Y_NOEXCEPT;
/** Copies a format's file filter, patterns separated by ';' in the library's
 * ANSI code page into the caller's buffer, with its NUL, or gives its
 * length.
 * @param[in] hImageFormat the format descriptor; not NULL.
 * @param[out] szValue the buffer, or NULL to ask for the length only.
 * @param valueSize the buffer's size in YAChar units, the NUL included.
 * @return the length without the NUL, or -11 for a NULL hImageFormat, -10
 *   for a buffer too small ("valueSize is insufficient"), -10 "The object is
 *   not of the expected type" for an hImageFormat that is not an image
 *   format. */
Y_API YResult YImageFormatGetFileFilterA(HYObject hImageFormat, YAChar* szValue, YInt32 valueSize) Y_NOEXCEPT;
/** Copies a format's file filter, patterns separated by ';' as UTF-16 into
 * the caller's buffer, with its NUL, or gives its length.
 * @param[in] hImageFormat the format descriptor; not NULL.
 * @param[out] szValue the buffer, or NULL to ask for the length only.
 * @param valueSize the buffer's size in YWChar units, the NUL included.
 * @return the length without the NUL, or -11 for a NULL hImageFormat, -10
 *   for a buffer too small ("valueSize is insufficient"), -10 "The object is
 *   not of the expected type" for an hImageFormat that is not an image
 *   format. */
Y_API YResult YImageFormatGetFileFilterW(HYObject hImageFormat, YWChar* szValue, YInt32 valueSize) Y_NOEXCEPT;
/** Gives a format's internet media types, separated by ';'.
 * @param[in] hImageFormat the format descriptor; not NULL.
 * @param[out] phValue receives a new string, released with YStringUnref
 *   (NULL for an empty text); not NULL.
 * @return 0, or -11 for a NULL hImageFormat or phValue, -4 when memory runs
 *   out, -10 "The object is not of the expected type" for an hImageFormat that
 *   is not an image format. */
Y_API YResult YImageFormatGetInternetMediaTypes(HYObject hImageFormat, HYString* phValue) Y_NOEXCEPT;
/** Copies a format's internet media types, separated by ';' in the library's
 * ANSI code page into the caller's buffer, with its NUL, or gives its
 * length.
 * @param[in] hImageFormat the format descriptor; not NULL.
 * @param[out] szValue the buffer, or NULL to ask for the length only.
 * @param valueSize the buffer's size in YAChar units, the NUL included.
 * @return the length without the NUL, or -11 for a NULL hImageFormat, -10
 *   for a buffer too small ("valueSize is insufficient"), -10 "The object is
 *   not of the expected type" for an hImageFormat that is not an image
 *   format. */
Y_API YResult YImageFormatGetInternetMediaTypesA(HYObject hImageFormat, YAChar* szValue,
                                                 YInt32 valueSize) Y_NOEXCEPT;
/** Copies a format's internet media types, separated by ';' as UTF-16 into
 * the caller's buffer, with its NUL, or gives its length.
 * @param[in] hImageFormat the format descriptor; not NULL.
 * @param[out] szValue the buffer, or NULL to ask for the length only.
 * @param valueSize the buffer's size in YWChar units, the NUL included.
 * @return the length without the NUL, or -11 for a NULL hImageFormat, -10
 *   for a buffer too small ("valueSize is insufficient"), -10 "The object is
 *   not of the expected type" for an hImageFormat that is not an image
 *   format. */
Y_API YResult YImageFormatGetInternetMediaTypesW(HYObject hImageFormat, YWChar* szValue,
                                                 YInt32 valueSize) Y_NOEXCEPT;
/** Tells whether a format has a reader.
 * @param[in] hImageFormat the format descriptor; not NULL.
 * @param[out] pValue receives 1 or 0; not NULL.
 * @return 0, or -11 for a NULL hImageFormat or pValue, -10 "The object is not
 *   of the expected type" for an hImageFormat that is not an image format. */
Y_API YResult YImageFormatCanRead(HYObject hImageFormat, YBoolean* pValue) Y_NOEXCEPT;
/** Tells whether a format has a writer.
 * @param[in] hImageFormat the format descriptor; not NULL.
 * @param[out] pValue receives 1 or 0; not NULL.
 * @return 0, or -11 for a NULL hImageFormat or pValue, -10 "The object is not
 *   of the expected type" for an hImageFormat that is not an image format. */
Y_API YResult YImageFormatCanWrite(HYObject hImageFormat, YBoolean* pValue) Y_NOEXCEPT;
/** Tells whether a format has a writer that writes several images to one
 * file.
 * @param[in] hImageFormat the format descriptor; not NULL.
 * @param[out] pValue receives 1 or 0; not NULL.
 * @return 0, or -11 for a NULL hImageFormat or pValue, -10 "The object is not
 *   of the expected type" for an hImageFormat that is not an image format. */
Y_API YResult YImageFormatCanWriteMultiple(HYObject hImageFormat, YBoolean* pValue) Y_NOEXCEPT;

/** Gives the number of registered formats, building the registry on first use
 * (the built-in formats: TIFF, JPEG, PNG, WSQ, JPEG 2000, BMP and NIST
 * IHead, in that order).
 * @param[out] pValue receives the count; not NULL.
 * @return 0, or -11 for a NULL pValue, or the code of building the registry
 *   (-4 when memory runs out). */
Y_API YResult YImageFormatGetCount(YInt32* pValue) Y_NOEXCEPT;
/** Hands out the registered format at an index, with a reference of its own,
 * building the registry on first use (the built-in formats: TIFF, JPEG, PNG,
 * WSQ, JPEG 2000, BMP and NIST IHead, in that order).
 * @param index the format's index, 0 to the count - 1.
 * @param[out] phValue receives the format (one reference, released with
 *   YObjectUnref); not NULL.
 * @return 0, or -11 for a NULL phValue, -12 for a negative index or one at
 *   or past the count, or the code of building the registry. */
Y_API YResult YImageFormatGet(YInt32 index, HYObject* phValue) Y_NOEXCEPT;
/** Lends the registered format at an index, building the registry on first
 * use (the built-in formats: TIFF, JPEG, PNG, WSQ, JPEG 2000, BMP and NIST
 * IHead, in that order); the handle stays valid while the library runs, and
 * the caller releases nothing.
 * @param index the format's index, 0 to the count - 1.
 * @param[out] phValue receives the format; not NULL.
 * @return 0, or -11 for a NULL phValue, -12 for a negative index or one at
 *   or past the count, or the code of building the registry. */
Y_API YResult YImageFormatGetNoRef(YInt32 index, HYObject* phValue) Y_NOEXCEPT;
/** Lends the built-in TIFF format, building the registry on first use; the
 * handle stays valid while the library runs, and the caller releases
 * nothing.
 * @param[out] phValue receives the format; not NULL.
 * @return 0, or -11 for a NULL phValue, or the code of building the registry
 *   (-4 when memory runs out). */
Y_API YResult YImageFormatGetTiff(HYObject* phValue) Y_NOEXCEPT;
/** Lends the built-in JPEG format, building the registry on first use; the
 * handle stays valid while the library runs, and the caller releases
 * nothing.
 * @param[out] phValue receives the format; not NULL.
 * @return 0, or -11 for a NULL phValue, or the code of building the registry
 *   (-4 when memory runs out). */
Y_API YResult YImageFormatGetJpeg(HYObject* phValue) Y_NOEXCEPT;
/** Lends the built-in PNG format, building the registry on first use; the
 * handle stays valid while the library runs, and the caller releases
 * nothing.
 * @param[out] phValue receives the format; not NULL.
 * @return 0, or -11 for a NULL phValue, or the code of building the registry
 *   (-4 when memory runs out). */
Y_API YResult YImageFormatGetPng(HYObject* phValue) Y_NOEXCEPT;
/** Lends the built-in WSQ format, building the registry on first use; the
 * handle stays valid while the library runs, and the caller releases
 * nothing.
 * @param[out] phValue receives the format; not NULL.
 * @return 0, or -11 for a NULL phValue, or the code of building the registry
 *   (-4 when memory runs out). */
Y_API YResult YImageFormatGetWsq(HYObject* phValue) Y_NOEXCEPT;
/** Lends the built-in JPEG 2000 format, building the registry on first use;
 * the handle stays valid while the library runs, and the caller releases
 * nothing.
 * @param[out] phValue receives the format; not NULL.
 * @return 0, or -11 for a NULL phValue, or the code of building the registry
 *   (-4 when memory runs out). */
Y_API YResult YImageFormatGetJpeg2K(HYObject* phValue) Y_NOEXCEPT;
/** Lends the built-in BMP format, building the registry on first use; the
 * handle stays valid while the library runs, and the caller releases
 * nothing.
 * @param[out] phValue receives the format; not NULL.
 * @return 0, or -11 for a NULL phValue, or the code of building the registry
 *   (-4 when memory runs out). */
Y_API YResult YImageFormatGetBmp(HYObject* phValue) Y_NOEXCEPT;
/** Lends the built-in NIST IHead format, building the registry on first use;
 * the handle stays valid while the library runs, and the caller releases
 * nothing.
 * @param[out] phValue receives the format; not NULL.
 * @return 0, or -11 for a NULL phValue, or the code of building the registry
 *   (-4 when memory runs out). */
Y_API YResult YImageFormatGetIHead(HYObject* phValue) Y_NOEXCEPT;
/** Hands out the built-in TIFF format with a reference of its own, building
 * the registry on first use.
 * @param[out] phValue receives the format (one reference, released with
 *   YObjectUnref); not NULL.
 * @return 0, or -11 for a NULL phValue, or the code of building the registry
 *   (-4 when memory runs out). */
Y_API YResult YImageFormatGetTiffRef(HYObject* phValue) Y_NOEXCEPT;
/** Hands out the built-in JPEG format with a reference of its own, building
 * the registry on first use.
 * @param[out] phValue receives the format (one reference, released with
 *   YObjectUnref); not NULL.
 * @return 0, or -11 for a NULL phValue, or the code of building the registry
 *   (-4 when memory runs out). */
Y_API YResult YImageFormatGetJpegRef(HYObject* phValue) Y_NOEXCEPT;
/** Hands out the built-in PNG format with a reference of its own, building
 * the registry on first use.
 * @param[out] phValue receives the format (one reference, released with
 *   YObjectUnref); not NULL.
 * @return 0, or -11 for a NULL phValue, or the code of building the registry
 *   (-4 when memory runs out). */
Y_API YResult YImageFormatGetPngRef(HYObject* phValue) Y_NOEXCEPT;
/** Hands out the built-in WSQ format with a reference of its own, building
 * the registry on first use.
 * @param[out] phValue receives the format (one reference, released with
 *   YObjectUnref); not NULL.
 * @return 0, or -11 for a NULL phValue, or the code of building the registry
 *   (-4 when memory runs out). */
Y_API YResult YImageFormatGetWsqRef(HYObject* phValue) Y_NOEXCEPT;
/** Hands out the built-in JPEG 2000 format with a reference of its own,
 * building the registry on first use.
 * @param[out] phValue receives the format (one reference, released with
 *   YObjectUnref); not NULL.
 * @return 0, or -11 for a NULL phValue, or the code of building the registry
 *   (-4 when memory runs out). */
Y_API YResult YImageFormatGetJpeg2KRef(HYObject* phValue) Y_NOEXCEPT;
/** Hands out the built-in BMP format with a reference of its own, building
 * the registry on first use.
 * @param[out] phValue receives the format (one reference, released with
 *   YObjectUnref); not NULL.
 * @return 0, or -11 for a NULL phValue, or the code of building the registry
 *   (-4 when memory runs out). */
Y_API YResult YImageFormatGetBmpRef(HYObject* phValue) Y_NOEXCEPT;
/** Hands out the built-in NIST IHead format with a reference of its own,
 * building the registry on first use.
 * @param[out] phValue receives the format (one reference, released with
 *   YObjectUnref); not NULL.
 * @return 0, or -11 for a NULL phValue, or the code of building the registry
 *   (-4 when memory runs out). */
Y_API YResult YImageFormatGetIHeadRef(HYObject* phValue) Y_NOEXCEPT;

/** Finds the first registered format that can read or write as asked and
 * whose file filter matches a file name (by its extension, case-
 * insensitively); no match is no failure.
 * @param[in] hFileName the file name; not NULL, empty or blank.
 * @param fileAccess what the format must do: yfaRead, yfaWrite or
 *   yfaReadWrite.
 * @param[out] phImageFormat receives the format with a reference of its own
 *   (released with YObjectUnref), or NULL when none matches; not NULL.
 * @return 0, or -10 for a NULL, empty or blank file name, -11 for a NULL
 *   phImageFormat, -16 for another fileAccess. */
Y_API YResult YImageFormatSelectByFileName(HYString hFileName, YFileAccess fileAccess,
                                           HYObject* phImageFormat) Y_NOEXCEPT;
/** Finds the first registered format that can read or write as asked and
 * whose file filter matches a file name given as ANSI text (by its
 * extension, case-insensitively); no match is no failure.
 * @param[in] szFileName the file name, in the library's ANSI code page; not
 *   NULL, empty or blank.
 * @param fileAccess what the format must do: yfaRead, yfaWrite or
 *   yfaReadWrite.
 * @param[out] phImageFormat receives the format with a reference of its own
 *   (released with YObjectUnref), or NULL when none matches; not NULL.
 * @return 0, or -10 for a NULL, empty or blank file name, -11 for a NULL
 *   phImageFormat, -16 for another fileAccess. */
Y_API YResult YImageFormatSelectByFileNameA(const YAChar* szFileName, YFileAccess fileAccess,
                                            HYObject* phImageFormat) Y_NOEXCEPT;
/** Finds the first registered format that can read or write as asked and
 * whose file filter matches a file name given as UTF-16 text (by its
 * extension, case-insensitively); no match is no failure.
 * @param[in] szFileName the file name, UTF-16; not NULL, empty or blank.
 * @param fileAccess what the format must do: yfaRead, yfaWrite or
 *   yfaReadWrite.
 * @param[out] phImageFormat receives the format with a reference of its own
 *   (released with YObjectUnref), or NULL when none matches; not NULL.
 * @return 0, or -10 for a NULL, empty or blank file name, -11 for a NULL
 *   phImageFormat, -16 for another fileAccess. */
Y_API YResult YImageFormatSelectByFileNameW(const YWChar* szFileName, YFileAccess fileAccess,
                                            HYObject* phImageFormat) Y_NOEXCEPT;
/** Finds the first registered format that can read or write as asked and
 * whose file filter matches a file name (by its extension, case-
 * insensitively); no match is no failure.
 * @param[in] hFileName the file name; not NULL, empty or blank.
 * @param fileAccess what the format must do: yfaRead, yfaWrite or
 *   yfaReadWrite.
 * @param[out] phImageFormat receives the format, lent (the caller releases
 *   nothing), or NULL when none matches; not NULL.
 * @return 0, or -10 for a NULL, empty or blank file name, -11 for a NULL
 *   phImageFormat, -16 for another fileAccess. */
Y_API YResult YImageFormatSelectByFileNameNoRef(HYString hFileName, YFileAccess fileAccess,
                                                HYObject* phImageFormat) Y_NOEXCEPT;
/** Finds the first registered format that can read or write as asked and
 * whose file filter matches a file name given as ANSI text (by its
 * extension, case-insensitively); no match is no failure.
 * @param[in] szFileName the file name, in the library's ANSI code page; not
 *   NULL, empty or blank.
 * @param fileAccess what the format must do: yfaRead, yfaWrite or
 *   yfaReadWrite.
 * @param[out] phImageFormat receives the format, lent (the caller releases
 *   nothing), or NULL when none matches; not NULL.
 * @return 0, or -10 for a NULL, empty or blank file name, -11 for a NULL
 *   phImageFormat, -16 for another fileAccess. */
Y_API YResult YImageFormatSelectByFileNameNoRefA(const YAChar* szFileName, YFileAccess fileAccess,
                                                 HYObject* phImageFormat) Y_NOEXCEPT;
/** Finds the first registered format that can read or write as asked and
 * whose file filter matches a file name given as UTF-16 text (by its
 * extension, case-insensitively); no match is no failure.
 * @param[in] szFileName the file name, UTF-16; not NULL, empty or blank.
 * @param fileAccess what the format must do: yfaRead, yfaWrite or
 *   yfaReadWrite.
 * @param[out] phImageFormat receives the format, lent (the caller releases
 *   nothing), or NULL when none matches; not NULL.
 * @return 0, or -10 for a NULL, empty or blank file name, -11 for a NULL
 *   phImageFormat, -16 for another fileAccess. */
Y_API YResult YImageFormatSelectByFileNameNoRefW(const YWChar* szFileName, YFileAccess fileAccess,
                                                 HYObject* phImageFormat) Y_NOEXCEPT;
/** Finds the first registered format that can read or write as asked and
 * whose media types hold a media type; no match is no failure.
 * @param[in] hInternetMediaType the media type ("image/png"); not NULL or
 *   empty.
 * @param fileAccess what the format must do: yfaRead, yfaWrite or
 *   yfaReadWrite.
 * @param[out] phImageFormat receives the format with a reference of its own
 *   (released with YObjectUnref), or NULL when none matches; not NULL.
 * @return 0, or -11 for a NULL phImageFormat, -16 for another fileAccess,
 *   -10 for a NULL or empty media type. */
Y_API YResult YImageFormatSelectByInternetMediaType(HYString hInternetMediaType, YFileAccess fileAccess,
                                                    HYObject* phImageFormat) Y_NOEXCEPT;
/** Finds the first registered format that can read or write as asked and
 * whose media types hold a media type given as ANSI text; no match is no
 * failure.
 * @param[in] szInternetMediaType the media type, in the library's ANSI code
 *   page; not NULL or empty.
 * @param fileAccess what the format must do: yfaRead, yfaWrite or
 *   yfaReadWrite.
 * @param[out] phImageFormat receives the format with a reference of its own
 *   (released with YObjectUnref), or NULL when none matches; not NULL.
 * @return 0, or -11 for a NULL phImageFormat, -16 for another fileAccess,
 *   -10 for a NULL or empty media type. */
Y_API YResult YImageFormatSelectByInternetMediaTypeA(const YAChar* szInternetMediaType, YFileAccess fileAccess,
                                                     HYObject* phImageFormat) Y_NOEXCEPT;
/** Finds the first registered format that can read or write as asked and
 * whose media types hold a media type given as UTF-16 text; no match is no
 * failure.
 * @param[in] szInternetMediaType the media type, UTF-16; not NULL or empty.
 * @param fileAccess what the format must do: yfaRead, yfaWrite or
 *   yfaReadWrite.
 * @param[out] phImageFormat receives the format with a reference of its own
 *   (released with YObjectUnref), or NULL when none matches; not NULL.
 * @return 0, or -11 for a NULL phImageFormat, -16 for another fileAccess,
 *   -10 for a NULL or empty media type. */
Y_API YResult YImageFormatSelectByInternetMediaTypeW(const YWChar* szInternetMediaType, YFileAccess fileAccess,
                                                     HYObject* phImageFormat) Y_NOEXCEPT;

/** Creates a new descriptor of the TIFF (reading only) format, as the
 * registry does once when it is built; a program uses the registered one
 * (YImageFormatGetTiff).
 * @param[out] phImageFormat receives the new descriptor (one reference,
 *   released with YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phImageFormat, -4 when memory runs out. */
Y_API YResult YImageFormatCreateTiff(HYObject* phImageFormat) Y_NOEXCEPT;
/** Creates a new descriptor of the JPEG format, as the registry does once
 * when it is built; a program uses the registered one (YImageFormatGetJpeg).
 * @param[out] phImageFormat receives the new descriptor (one reference,
 *   released with YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phImageFormat, -4 when memory runs out. */
Y_API YResult YImageFormatCreateJpeg(HYObject* phImageFormat) Y_NOEXCEPT;
/** Creates a new descriptor of the PNG format, as the registry does once when
 * it is built; a program uses the registered one (YImageFormatGetPng).
 * @param[out] phImageFormat receives the new descriptor (one reference,
 *   released with YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phImageFormat, -4 when memory runs out. */
Y_API YResult YImageFormatCreatePng(HYObject* phImageFormat) Y_NOEXCEPT;
/** Creates a new descriptor of the WSQ format, as the registry does once when
 * it is built; a program uses the registered one (YImageFormatGetWsq).
 * @param[out] phImageFormat receives the new descriptor (one reference,
 *   released with YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phImageFormat, -4 when memory runs out. */
Y_API YResult YImageFormatCreateWsq(HYObject* phImageFormat) Y_NOEXCEPT;
/** Creates a new descriptor of the JPEG 2000 format, as the registry does
 * once when it is built; a program uses the registered one
 * (YImageFormatGetJpeg2K).
 * @param[out] phImageFormat receives the new descriptor (one reference,
 *   released with YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phImageFormat, -4 when memory runs out. */
Y_API YResult YImageFormatCreateJpeg2K(HYObject* phImageFormat) Y_NOEXCEPT;
/** Creates a new descriptor of the BMP format, as the registry does once when
 * it is built; a program uses the registered one (YImageFormatGetBmp).
 * @param[out] phFormat receives the new descriptor (one reference, released
 *   with YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phFormat (its message names phImageFormat),
 *   -4 when memory runs out. */
Y_API YResult YImageFormatCreateBmp(HYObject* phFormat) Y_NOEXCEPT;
/** Creates a new descriptor of the NIST IHead format, as the registry does
 * once when it is built; a program uses the registered one
 * (YImageFormatGetIHead).
 * @param[out] phImageFormat receives the new descriptor (one reference,
 *   released with YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phImageFormat, -4 when memory runs out. */
Y_API YResult YImageFormatCreateIHead(HYObject* phImageFormat) Y_NOEXCEPT;

/** Makes a fresh definition record of TIFF_Info, the information type of TIFF
 * directories (every tag a read-only property), the one the type function
 * registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YTiffInfoDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out TIFF_Info, the information type of TIFF directories (every tag a
 * read-only property), registering it on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YTiffInfoTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the TIFF reader type, the one the type
 * function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YTiffReaderDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the TIFF reader type, registering it on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YTiffReaderTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of JPEG_Info, the information type of JPEG
 * files (Width, Height, IsLossless, Quality, ColorSpace, NumberOfComponents,
 * XDensity, YDensity, DensityUnit), the one the type function registers; a
 * program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YJpegInfoDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out JPEG_Info, the information type of JPEG files (Width, Height,
 * IsLossless, Quality, ColorSpace, NumberOfComponents, XDensity, YDensity,
 * DensityUnit), registering it on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YJpegInfoTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the JPEG reader type, the one the type
 * function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YJpegReaderDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the JPEG reader type, registering it on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YJpegReaderTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the JPEG writer type, the one the type
 * function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YJpegWriterDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the JPEG writer type, registering it on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YJpegWriterTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of PNG_Info, the information type of PNG
 * files, the one the type function registers; a program has no need to call
 * it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YPngInfoDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out PNG_Info, the information type of PNG files, registering it on
 * first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YPngInfoTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the PNG reader type, the one the type
 * function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YPngReaderDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the PNG reader type, registering it on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YPngReaderTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the PNG writer type, the one the type
 * function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YPngWriterDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the PNG writer type, registering it on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YPngWriterTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of WSQ_Info, the information type of WSQ
 * files, the one the type function registers; a program has no need to call
 * it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YWsqInfoDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out WSQ_Info, the information type of WSQ files, registering it on
 * first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YWsqInfoTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the WSQ reader type, the one the type
 * function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YWsqReaderDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the WSQ reader type, registering it on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YWsqReaderTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the WSQ writer type, the one the type
 * function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YWsqWriterDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the WSQ writer type, registering it on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YWsqWriterTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of JPEG_2K_Info, the information type of
 * JPEG 2000 files, the one the type function registers; a program has no
 * need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YJpeg2KInfoDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out JPEG_2K_Info, the information type of JPEG 2000 files,
 * registering it on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YJpeg2KInfoTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the JPEG 2000 reader type, the one the
 * type function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YJpeg2KReaderDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the JPEG 2000 reader type, registering it on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YJpeg2KReaderTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the JPEG 2000 writer type, the one the
 * type function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YJpeg2KWriterDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the JPEG 2000 writer type, registering it on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YJpeg2KWriterTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of IHead_Info, the information type of
 * NIST IHead files (every header field a property), the one the type
 * function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YIHeadInfoDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out IHead_Info, the information type of NIST IHead files (every
 * header field a property), registering it on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YIHeadInfoTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the NIST IHead reader type, the one the
 * type function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YIHeadReaderDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the NIST IHead reader type, registering it on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YIHeadReaderTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the NIST IHead writer type, the one the
 * type function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YIHeadWriterDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the NIST IHead writer type, registering it on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YIHeadWriterTypeOf(HYType* phType) Y_NOEXCEPT;

/** @} */

/** \addtogroup image_files
 * @{ */

/* ---- Image readers, writers and image files -------------------------------------- */

/** Makes a fresh definition record of YImageReader, the abstract base type of
 * every format's reader, the one the type function registers; a program has
 * no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YImageReaderDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out YImageReader, the abstract base type of every format's reader,
 * registering it on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YImageReaderTypeOf(HYType* phType) Y_NOEXCEPT;
/** Creates a reader of a format over a stream, from the stream's position,
 * and lets the format's reader open it (read its header where it does so).
 * @param[in] hFormat the format descriptor; not NULL.
 * @param[in] hStream the stream, referenced by the reader until it is
 *   released; not NULL.
 * @param flags reading flags, passed to the format's reader (bit 0 reads an
 *   image of unknown pixel type as Undefined; the formats define more).
 * @param[out] phReader receives the new reader (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hFormat, hStream or phReader, -6 for a format
 *   without a reader ("The image format does not support reading"), the
 *   code of the format's reader when it refuses to open the data, -4 when
 *   memory runs out, -10 "The object is not of the expected type" for an
 *   hFormat that is not an image format or an hStream that is not a stream. */
Y_API YResult YImageReaderCreate(HYObject hFormat, HYStream hStream, YUInt32 flags, HYObject* phReader) Y_NOEXCEPT;
/** Reads the next image of a reader and its info; a reader of a single-image
 * format gives its image once, and when no image is left the result is 0
 * with both outputs NULL.
 * @param[in,out] hReader the reader; not NULL.
 * @param flags reading flags, passed to the format's reader.
 * @param[out] phInfo receives the image's info (one reference, released with
 *   YObjectUnref), or NULL when not wanted.
 * @param[out] phImage receives the image (one reference, released with
 *   YObjectUnref), or NULL when not wanted; phInfo and phImage are not both
 *   NULL.
 * @return 0, or -11 for a NULL hReader or for NULL phInfo and phImage, the
 *   format's code for data it cannot read (-29 for malformed data, -15 for
 *   data cut short, -6 for a coding it does not support or an image over the
 *   decoding limit), -4 when memory runs out. A first read that failed is
 *   not tried again, -10 "The object is not of the expected type" for an
 *   hReader that is not an image reader. */
Y_API YResult YImageReaderRead(HYObject hReader, YUInt32 flags, HYObject* phInfo, HYObject* phImage) Y_NOEXCEPT;
/** Reads the info of the next image of a reader without its pixels, as
 * YImageReaderRead with no image asked for.
 * @param[in,out] hReader the reader; not NULL.
 * @param flags reading flags, passed to the format's reader.
 * @param[out] phInfo receives the info (one reference, released with
 *   YObjectUnref), or NULL when no image is left; not NULL.
 * @return 0, or -11 for a NULL phInfo or hReader, the codes of
 *   YImageReaderRead, -10 "The object is not of the expected type" for an
 *   hReader that is not an image reader. */
Y_API YResult YImageReaderReadInfo(HYObject hReader, YUInt32 flags, HYObject* phInfo) Y_NOEXCEPT;
/** Gives how many bytes of its stream a reader has read so far, from the
 * position it started at.
 * @param[in] hReader the reader; not NULL.
 * @param[out] pSize receives the byte count; not NULL.
 * @return 0, or -11 for a NULL hReader or pSize, or the stream's code when
 *   its position cannot be read, -10 "The object is not of the expected type"
 *   for an hReader that is not an image reader. */
Y_API YResult YImageReaderGetBytesRead(HYObject hReader, YSizeType* pSize) Y_NOEXCEPT;
/** Hands out the format a reader reads, with a reference of its own.
 * @param[in] hReader the reader; not NULL.
 * @param[out] phValue receives the format (one reference, released with
 *   YObjectUnref); not NULL.
 * @return 0, or -11 for a NULL hReader or phValue (the message of a NULL
 *   phValue names phValue), -10 "The object is not of the expected type" for an
 *   hReader that is not an image reader. */
Y_API YResult YImageReaderGetFormat(HYObject hReader, HYObject* phValue) Y_NOEXCEPT;
/** Lends the format a reader reads; the handle stays valid while the reader
 * lives, and the caller releases nothing.
 * @param[in] hReader the reader; not NULL.
 * @param[out] phValue receives the format; not NULL.
 * @return 0, or -11 for a NULL hReader or phValue, -10 "The object is not of
 *   the expected type" for an hReader that is not an image reader. */
Y_API YResult YImageReaderGetFormatNoRef(HYObject hReader, HYObject* phValue) Y_NOEXCEPT;

/** Makes a fresh definition record of YImageWriter, the abstract base type of
 * every format's writer, the one the type function registers; a program has
 * no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YImageWriterDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out YImageWriter, the abstract base type of every format's writer,
 * registering it on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YImageWriterTypeOf(HYType* phType) Y_NOEXCEPT;
/** Creates a writer of a format to a stream, from the stream's position; the
 * data is written as images are.
 * @param[in] hFormat the format descriptor; not NULL.
 * @param[in] hStream the stream, referenced by the writer until it is
 *   released; not NULL for a writer that is to write
 *   (YImageWriterCreateToStream refuses NULL).
 * @param flags writing flags, passed to the format's writer.
 * @param[out] phWriter receives the new writer (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hFormat or phWriter, -6 for a format without
 *   a writer ("The image format does not support writing"), -4 when memory
 *   runs out, -10 "The object is not of the expected type" for an hFormat that
 *   is not an image format or an hStream that is not a stream. */
Y_API YResult YImageWriterCreate(HYObject hFormat, HYStream hStream, YUInt32 flags, HYObject* phWriter) Y_NOEXCEPT;
/** Creates a writer of a format to a file, which is created (or replaced)
 * when the first image is written.
 * @param[in] hFormat the format descriptor; not NULL.
 * @param[in] hFileName the file name; not NULL, empty or blank.
 * @param flags writing flags, passed to the format's writer.
 * @param[out] phWriter receives the new writer (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -10 for a NULL, empty or blank file name, -11 for a NULL
 *   phWriter or hFormat, -6 for a format without a writer ("The image format
 *   does not support writing"), -4 when memory runs out. A file that cannot
 *   be created fails the first YImageWriterWrite, -10 "The object is not of the
 *   expected type" for an hFormat that is not an image format. */
Y_API YResult YImageWriterCreateToFile(HYObject hFormat, HYString hFileName, YUInt32 flags,
                                       HYObject* phWriter) Y_NOEXCEPT;
/** Creates a writer of a format to a growing memory block, which
 * YImageWriterGetBuffer and YImageWriterDetachBuffer hand out.
 * @param[in] hFormat the format descriptor; not NULL.
 * @param flags writing flags, passed to the format's writer.
 * @param[out] phWriter receives the new writer (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phWriter or hFormat, -6 for a format without
 *   a writer ("The image format does not support writing"), -4 when memory
 *   runs out, -10 "The object is not of the expected type" for an hFormat that
 *   is not an image format. */
Y_API YResult YImageWriterCreateToMemory(HYObject hFormat, YUInt32 flags, HYObject* phWriter) Y_NOEXCEPT;
/** Creates a writer of a format to a stream, as YImageWriterCreate, but
 * refusing a NULL stream.
 * @param[in] hFormat the format descriptor; not NULL.
 * @param[in] hStream the stream; not NULL.
 * @param flags writing flags, passed to the format's writer.
 * @param[out] phWriter receives the new writer (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hStream, hFormat or phWriter, -6 for a format
 *   without a writer ("The image format does not support writing"), -4 when
 *   memory runs out, -10 "The object is not of the expected type" for an
 *   hFormat that is not an image format or an hStream that is not a stream. */
Y_API YResult YImageWriterCreateToStream(HYObject hFormat, HYStream hStream, YUInt32 flags,
                                         HYObject* phWriter) Y_NOEXCEPT;
/** Writes one image with a writer: the first opens the file of a to-file
 * writer and begins the data; a later one is refused by a format that writes
 * one image per file.
 * @param[in,out] hWriter the writer; not NULL.
 * @param[in] hImage the image; not NULL.
 * @param[in] hInfo the info to write with: one of the format's info type is
 *   used as it is; another info's values are copied into a new info of the
 *   format prepared for the image; NULL takes the image's own info.
 * @param flags writing flags, passed to the format's writer.
 * @return 0, or -11 for a NULL hWriter or hImage, -6 for an image the format
 *   cannot hold or a second image for a format that writes one ("Multiple
 *   frames are not supported by the image writer"), the file system's code
 *   when the file cannot be created (-19, -24), the format's code when
 *   writing fails (-14, -90), -14 when what a to-file writer still holds
 *   cannot be written to its file (a full disk: each write ends with its
 *   bytes written out), -4 when memory runs out, -10 "The object is not
 *   of the expected type" for an hWriter that is not an image writer or an
 *   hImage that is not an image or an hInfo that is not an image info. */
Y_API YResult YImageWriterWrite(HYObject hWriter, HYObject hImage, HYObject hInfo, YUInt32 flags) Y_NOEXCEPT;
/** Hands out the memory a to-memory writer has written so far, as a YBuffer
 * over the writer's memory (a view: writing more images may move it).
 * @param[in] hWriter the writer; not NULL.
 * @param[out] phValue receives the buffer (one reference, released with
 *   YObjectUnref), or NULL for a writer that does not write to memory; not
 *   NULL.
 * @return 0, or -11 for a NULL hWriter or phValue, -4 when memory runs out, -10
 *   "The object is not of the expected type" for an hWriter that is not an
 *   image writer. */
Y_API YResult YImageWriterGetBuffer(HYObject hWriter, HYObject* phValue) Y_NOEXCEPT;
/** Hands the memory a to-memory writer has written over to the caller; the
 * writer keeps none.
 * @param[in,out] hWriter the writer; not NULL.
 * @param[out] ppBuffer receives the block, which the caller frees with
 *   YMemoryFree; not NULL.
 * @param[out] pBufferSize receives the block's size in bytes; not NULL.
 * @return 0, or -11 for a NULL argument, -7 for a writer that does not write
 *   to memory ("Image writer is not writing to a memory"), or
 *   YMemoryStreamDetachBuffer's code (-7 once YImageWriterGetBuffer has lent
 *   a view of the memory), -10 "The object is not of the expected type" for an
 *   hWriter that is not an image writer. */
Y_API YResult YImageWriterDetachBuffer(HYObject hWriter, void** ppBuffer, YSizeType* pBufferSize) Y_NOEXCEPT;
/** Hands out the format a writer writes, with a reference of its own.
 * @param[in] hWriter the writer; not NULL.
 * @param[out] phValue receives the format (one reference, released with
 *   YObjectUnref); not NULL.
 * @return 0, or -11 for a NULL hWriter or phValue (the message of a NULL
 *   phValue names phValue), -10 "The object is not of the expected type" for an
 *   hWriter that is not an image writer. */
Y_API YResult YImageWriterGetFormat(HYObject hWriter, HYObject* phValue) Y_NOEXCEPT;
/** Lends the format a writer writes; the handle stays valid while the writer
 * lives, and the caller releases nothing.
 * @param[in] hWriter the writer; not NULL.
 * @param[out] phValue receives the format; not NULL.
 * @return 0, or -11 for a NULL hWriter or phValue, -10 "The object is not of
 *   the expected type" for an hWriter that is not an image writer. */
Y_API YResult YImageWriterGetFormatNoRef(HYObject hWriter, HYObject* phValue) Y_NOEXCEPT;

/** Makes a fresh definition record of YImageFile, the type of the images of
 * one file read in sequence, the one the type function registers; a program
 * has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YImageFileDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out YImageFile, the type of the images of one file read in sequence,
 * registering it on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YImageFileTypeOf(HYType* phType) Y_NOEXCEPT;
/** Creates an image file over a reader, which it references until it is
 * closed.
 * @param[in] hReader the reader; not NULL.
 * @param[out] phImageFile receives the new image file (one reference,
 *   released with YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hReader or phImageFile, -4 when memory runs
 *   out, -10 "The object is not of the expected type" for an hReader that is
 *   not an image reader. */
Y_API YResult YImageFileCreate(HYObject hReader, HYObject* phImageFile) Y_NOEXCEPT;
/** Reads the next image of an image file; when none is left the result is 0
 * with *phImage NULL.
 * @param[in,out] hImageFile the image file; not NULL.
 * @param[out] phImage receives the image (one reference, released with
 *   YObjectUnref), or NULL when no image is left; not NULL.
 * @return 0, or -11 for a NULL hImageFile or phImage, -7 for a closed file
 *   ("YImageFile is closed"), the codes of YImageReaderRead, -10 "The object is
 *   not of the expected type" for an hImageFile that is not an image file. */
Y_API YResult YImageFileReadNext(HYObject hImageFile, HYObject* phImage) Y_NOEXCEPT;
/** Closes an image file: its reader (and the reader's stream) is released;
 * closing a closed file does nothing.
 * @param[in,out] hImageFile the image file; not NULL.
 * @return 0, or -11 for a NULL hImageFile, or the code of releasing the
 *   reader, -10 "The object is not of the expected type" for an hImageFile that
 *   is not an image file. */
Y_API YResult YImageFileClose(HYObject hImageFile) Y_NOEXCEPT;
/** Tells whether an image file is open (not closed).
 * @param[in] hImageFile the image file; not NULL.
 * @param[out] pValue receives 1 or 0; not NULL.
 * @return 0, or -11 for a NULL hImageFile or pValue, -10 "The object is not of
 *   the expected type" for an hImageFile that is not an image file. */
Y_API YResult YImageFileIsOpen(HYObject hImageFile, YBoolean* pValue) Y_NOEXCEPT;
/** Hands out the format an image file reads, with a reference of its own.
 * @param[in] hImageFile the image file; not NULL.
 * @param[out] phValue receives the format (one reference, released with
 *   YObjectUnref); not NULL.
 * @return 0, or -11 for a NULL hImageFile or phValue, or for a closed file
 *   (its message names hReader), -10 "The object is not of the expected type"
 *   for an hImageFile that is not an image file. */
Y_API YResult YImageFileGetFormat(HYObject hImageFile, HYObject* phValue) Y_NOEXCEPT;
/** Lends the format an image file reads; the handle stays valid while the
 * file is open, and the caller releases nothing.
 * @param[in] hImageFile the image file; not NULL.
 * @param[out] phValue receives the format; not NULL.
 * @return 0, or -11 for a NULL hImageFile or phValue, or for a closed file
 *   (its message names hReader), -10 "The object is not of the expected type"
 *   for an hImageFile that is not an image file. */
Y_API YResult YImageFileGetFormatNoRef(HYObject hImageFile, HYObject* phValue) Y_NOEXCEPT;

/** Detects the format of the data at a stream's position (the first
 * registered format one of whose signatures matches) and creates its reader;
 * no match is no failure.
 * @param[in] hStream the stream, seekable; not NULL.
 * @param flags reading flags, passed to the format's reader.
 * @param[out] phReader receives the new reader (one reference, released with
 *   YObjectUnref), or NULL when no format matches; not NULL.
 * @return 0, or -11 for a NULL hStream or phReader, the stream's code when
 *   it cannot be read or positioned, the codes of YImageReaderCreate, -4
 *   when memory runs out, -10 "The object is not of the expected type" for an
 *   hStream that is not a stream. */
Y_API YResult YImageReaderCreateFromStream(HYStream hStream, YUInt32 flags, HYObject* phReader) Y_NOEXCEPT;

/** @} */

/** \addtogroup image_files
 * @{ */

/* ---- Loading and saving images ----------------------------------------------------- */

/** Opens a file named by a string and creates the reader of its format, the
 * first registered format one of whose signatures matches its first bytes;
 * no match is no failure. The reader holds the file open until it is
 * released.
 * @param[in] hFileName the file name; not NULL, empty or blank.
 * @param flags reading flags, passed to the format's reader.
 * @param[out] phReader receives the new reader (one reference, released with
 *   YObjectUnref), or NULL when no format matches; not NULL.
 * @return 0, or -11 for a NULL phReader, -10 for a NULL, empty or blank file
 *   name, -21 for a file that does not exist (-19 when its folder does not),
 *   -24 when access is denied, the codes of YImageReaderCreate, -4 when
 *   memory runs out. */
Y_API YResult YImageReaderCreateFromFile(HYString hFileName, YUInt32 flags, HYObject* phReader) Y_NOEXCEPT;
/** Opens a file named by ANSI text and creates the reader of its format, the
 * first registered format one of whose signatures matches its first bytes;
 * no match is no failure. The reader holds the file open until it is
 * released.
 * @param[in] szFileName the file name, in the library's ANSI code page
 *   (Windows-1252 on every system; a UTF-8 name goes through the W form);
 *   not NULL, empty or blank.
 * @param flags reading flags, passed to the format's reader.
 * @param[out] phReader receives the new reader (one reference, released with
 *   YObjectUnref), or NULL when no format matches; not NULL.
 * @return 0, or -11 for a NULL phReader, -10 for a NULL, empty or blank file
 *   name, -21 for a file that does not exist (-19 when its folder does not),
 *   -24 when access is denied, the codes of YImageReaderCreate, -4 when
 *   memory runs out. */
Y_API YResult YImageReaderCreateFromFileA(const YAChar* szFileName, YUInt32 flags, HYObject* phReader) Y_NOEXCEPT;
/** Opens a file named by UTF-16 text and creates the reader of its format,
 * the first registered format one of whose signatures matches its first
 * bytes; no match is no failure. The reader holds the file open until it is
 * released.
 * @param[in] szFileName the file name, UTF-16; not NULL, empty or blank.
 * @param flags reading flags, passed to the format's reader.
 * @param[out] phReader receives the new reader (one reference, released with
 *   YObjectUnref), or NULL when no format matches; not NULL.
 * @return 0, or -11 for a NULL phReader, -10 for a NULL, empty or blank file
 *   name, -21 for a file that does not exist (-19 when its folder does not),
 *   -24 when access is denied, the codes of YImageReaderCreate, -4 when
 *   memory runs out. */
Y_API YResult YImageReaderCreateFromFileW(const YWChar* szFileName, YUInt32 flags, HYObject* phReader) Y_NOEXCEPT;
/** Creates the reader of the format of the data held in a YBuffer, the first
 * registered format one of whose signatures matches its first bytes; no
 * match is no failure. The reader references the buffer.
 * @param[in] hBuffer the buffer; not NULL.
 * @param flags reading flags, passed to the format's reader.
 * @param[out] phReader receives the new reader (one reference, released with
 *   YObjectUnref), or NULL when no format matches; not NULL.
 * @return 0, or -11 for a NULL phReader or hBuffer, the codes of
 *   YImageReaderCreate, -4 when memory runs out, -10 "The object is not of the
 *   expected type" for an hBuffer that is not a buffer. */
Y_API YResult YImageReaderCreateFromBuffer(HYObject hBuffer, YUInt32 flags, HYObject* phReader) Y_NOEXCEPT;
/** Creates the reader of the format of data in the caller's memory, the first
 * registered format one of whose signatures matches its first bytes; no
 * match is no failure. The memory is not copied: it must outlive the reader.
 * @param[in] pBuffer the data; not NULL unless bufferSize is 0.
 * @param bufferSize the bytes at pBuffer.
 * @param flags reading flags, passed to the format's reader.
 * @param[out] phReader receives the new reader (one reference, released with
 *   YObjectUnref), or NULL when no format matches; not NULL.
 * @return 0, or -11 for a NULL phReader or a NULL pBuffer with a size, the
 *   codes of YImageReaderCreate, -4 when memory runs out. */
Y_API YResult YImageReaderCreateFromMemory(const void* pBuffer, YSizeType bufferSize, YUInt32 flags,
                                           HYObject* phReader) Y_NOEXCEPT;
/** Opens the images of a file named by a string in sequence: with a format,
 * read as that format; without, as the format the first registered format
 * one of whose signatures matches its first bytes.
 * @param[in] hFileName the file name; not NULL, empty or blank.
 * @param[in] hImageFormat the format to read the file as, or NULL to detect
 *   it.
 * @param[out] phImageFile receives the new image file (one reference,
 *   released with YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phImageFile, -10 for a NULL, empty or blank
 *   file name, -21 for a file that does not exist (-19 when its folder does
 *   not), -24 when access is denied, -6 when no registered format matches
 *   the data ("No image format found that supports the specified stream"),
 *   the codes of YImageReaderCreate, -4 when memory runs out, -10 "The object
 *   is not of the expected type" for an hImageFormat that is not an image
 *   format. */
Y_API YResult YImageFileOpen(HYString hFileName, HYObject hImageFormat, HYObject* phImageFile) Y_NOEXCEPT;
/** Opens the images of a file named by ANSI text in sequence: with a format,
 * read as that format; without, as the format the first registered format
 * one of whose signatures matches its first bytes.
 * @param[in] szFileName the file name, in the library's ANSI code page
 *   (Windows-1252 on every system; a UTF-8 name goes through the W form);
 *   not NULL, empty or blank.
 * @param[in] hImageFormat the format to read the file as, or NULL to detect
 *   it.
 * @param[out] phImageFile receives the new image file (one reference,
 *   released with YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phImageFile, -10 for a NULL, empty or blank
 *   file name, -21 for a file that does not exist (-19 when its folder does
 *   not), -24 when access is denied, -6 when no registered format matches
 *   the data ("No image format found that supports the specified stream"),
 *   the codes of YImageReaderCreate, -4 when memory runs out, -10 "The object
 *   is not of the expected type" for an hImageFormat that is not an image
 *   format. */
Y_API YResult YImageFileOpenA(const YAChar* szFileName, HYObject hImageFormat, HYObject* phImageFile) Y_NOEXCEPT;
/** Opens the images of a file named by UTF-16 text in sequence: with a
 * format, read as that format; without, as the format the first registered
 * format one of whose signatures matches its first bytes.
 * @param[in] szFileName the file name, UTF-16; not NULL, empty or blank.
 * @param[in] hImageFormat the format to read the file as, or NULL to detect
 *   it.
 * @param[out] phImageFile receives the new image file (one reference,
 *   released with YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phImageFile, -10 for a NULL, empty or blank
 *   file name, -21 for a file that does not exist (-19 when its folder does
 *   not), -24 when access is denied, -6 when no registered format matches
 *   the data ("No image format found that supports the specified stream"),
 *   the codes of YImageReaderCreate, -4 when memory runs out, -10 "The object
 *   is not of the expected type" for an hImageFormat that is not an image
 *   format. */
Y_API YResult YImageFileOpenW(const YWChar* szFileName, HYObject hImageFormat, HYObject* phImageFile) Y_NOEXCEPT;

/** Reads the first image of the data at a stream's position, and its info, as
 * a given or the detected format.
 * @param[in] hStream the stream; not NULL.
 * @param[in] hImageFormat the format to read the data as, or NULL to detect
 *   it from its first bytes.
 * @param flags reading flags, passed to the format's reader (bit 0 reads an
 *   image of unknown pixel type as Undefined).
 * @param[out] phInfo receives the image's info (one reference, released with
 *   YObjectUnref), or NULL when not wanted.
 * @param[out] phImage receives the image (one reference, released with
 *   YObjectUnref), or NULL when not wanted; phInfo and phImage are not both
 *   NULL. Both are NULL after a failure.
 * @return 0, or -11 for a NULL hStream, or for NULL phInfo and phImage (the
 *   message names phImage), -6 when no registered format matches the data
 *   ("No image format found that supports the specified stream"), -6 for a
 *   format without a reader, the format's code for data it cannot read (-29
 *   for malformed data, -15 for data cut short, -6 for a coding it does not
 *   support), -4 when memory runs out, -10 "The object is not of the expected
 *   type" for an hStream that is not a stream or an hImageFormat that is not an
 *   image format. */
Y_API YResult YImageCreateFromStream(HYStream hStream, HYObject hImageFormat, YUInt32 flags, HYObject* phInfo,
                                     HYObject* phImage) Y_NOEXCEPT;
/** Reads the first image of a file named by a string, and its info, as a
 * given or the detected format.
 * @param[in] hFileName the file name; not NULL, empty or blank.
 * @param[in] hImageFormat the format to read the data as, or NULL to detect
 *   it from its first bytes.
 * @param flags reading flags, passed to the format's reader.
 * @param[out] phInfo receives the image's info (one reference, released with
 *   YObjectUnref), or NULL when not wanted.
 * @param[out] phImage receives the image (one reference, released with
 *   YObjectUnref), or NULL when not wanted; phInfo and phImage are not both
 *   NULL. Both are NULL after a failure.
 * @return 0, or -11 for NULL phInfo and phImage (the message names phImage),
 *   -10 for a NULL, empty or blank file name, -21 for a file that does not
 *   exist (-19 when its folder does not), -24 when access is denied, -6 when
 *   no registered format matches the data ("No image format found that
 *   supports the specified stream"), -6 for a format without a reader, the
 *   format's code for data it cannot read (-29 for malformed data, -15 for
 *   data cut short, -6 for a coding it does not support), -4 when memory
 *   runs out, -10 "The object is not of the expected type" for an hImageFormat
 *   that is not an image format. */
Y_API YResult YImageCreateFromFile(HYString hFileName, HYObject hImageFormat, YUInt32 flags, HYObject* phInfo,
                                   HYObject* phImage) Y_NOEXCEPT;
/** Reads the first image of a file named by ANSI text, and its info, as a
 * given or the detected format.
 * @param[in] szFileName the file name, in the library's ANSI code page
 *   (Windows-1252 on every system; a UTF-8 name goes through the W form);
 *   not NULL, empty or blank.
 * @param[in] hImageFormat the format to read the data as, or NULL to detect
 *   it from its first bytes.
 * @param flags reading flags, passed to the format's reader.
 * @param[out] phInfo receives the image's info (one reference, released with
 *   YObjectUnref), or NULL when not wanted.
 * @param[out] phImage receives the image (one reference, released with
 *   YObjectUnref), or NULL when not wanted; phInfo and phImage are not both
 *   NULL. Both are NULL after a failure.
 * @return 0, or -11 for NULL phInfo and phImage (the message names phImage),
 *   -10 for a NULL, empty or blank file name, -21 for a file that does not
 *   exist (-19 when its folder does not), -24 when access is denied, -6 when
 *   no registered format matches the data ("No image format found that
 *   supports the specified stream"), -6 for a format without a reader, the
 *   format's code for data it cannot read (-29 for malformed data, -15 for
 *   data cut short, -6 for a coding it does not support), -4 when memory
 *   runs out, -10 "The object is not of the expected type" for an hImageFormat
 *   that is not an image format. */
Y_API YResult YImageCreateFromFileA(const YAChar* szFileName, HYObject hImageFormat, YUInt32 flags,
                                    HYObject* phInfo, HYObject* phImage) Y_NOEXCEPT;
/** Reads the first image of a file named by UTF-16 text, and its info, as a
 * given or the detected format.
 * @param[in] szFileName the file name, UTF-16; not NULL, empty or blank.
 * @param[in] hImageFormat the format to read the data as, or NULL to detect
 *   it from its first bytes.
 * @param flags reading flags, passed to the format's reader.
 * @param[out] phInfo receives the image's info (one reference, released with
 *   YObjectUnref), or NULL when not wanted.
 * @param[out] phImage receives the image (one reference, released with
 *   YObjectUnref), or NULL when not wanted; phInfo and phImage are not both
 *   NULL. Both are NULL after a failure.
 * @return 0, or -11 for NULL phInfo and phImage (the message names phImage),
 *   -10 for a NULL, empty or blank file name, -21 for a file that does not
 *   exist (-19 when its folder does not), -24 when access is denied, -6 when
 *   no registered format matches the data ("No image format found that
 *   supports the specified stream"), -6 for a format without a reader, the
 *   format's code for data it cannot read (-29 for malformed data, -15 for
 *   data cut short, -6 for a coding it does not support), -4 when memory
 *   runs out, -10 "The object is not of the expected type" for an hImageFormat
 *   that is not an image format. */
Y_API YResult YImageCreateFromFileW(const YWChar* szFileName, HYObject hImageFormat, YUInt32 flags,
                                    HYObject* phInfo, HYObject* phImage) Y_NOEXCEPT;
/** Reads the first image of the data held in a YBuffer, and its info, as a
 * given or the detected format.
 * @param[in] hBuffer the buffer; not NULL.
 * @param[in] hImageFormat the format to read the data as, or NULL to detect
 *   it from its first bytes.
 * @param flags reading flags, passed to the format's reader.
 * @param[out] pSize receives the bytes read (at most the buffer's size),
 *   also after a failed read; NULL when not wanted.
 * @param[out] phInfo receives the image's info (one reference, released with
 *   YObjectUnref), or NULL when not wanted.
 * @param[out] phImage receives the image (one reference, released with
 *   YObjectUnref), or NULL when not wanted; phInfo and phImage are not both
 *   NULL. Both are NULL after a failure.
 * @return 0, or -11 for a NULL hBuffer, or for NULL phInfo and phImage (the
 *   message names phImage), -6 when no registered format matches the data
 *   ("No image format found that supports the specified stream"), -6 for a
 *   format without a reader, the format's code for data it cannot read (-29
 *   for malformed data, -15 for data cut short, -6 for a coding it does not
 *   support), -4 when memory runs out, -10 "The object is not of the expected
 *   type" for an hBuffer that is not a buffer or an hImageFormat that is not an
 *   image format. */
Y_API YResult YImageCreateFromBuffer(HYObject hBuffer, HYObject hImageFormat, YUInt32 flags, YSizeType* pSize,
                                     HYObject* phInfo, HYObject* phImage) Y_NOEXCEPT;
/** Reads the first image of data in memory, and its info, as a given or the
 * detected format.
 * @param[in] pBuffer the data; not NULL unless bufferSize is 0.
 * @param bufferSize the bytes at pBuffer.
 * @param[in] hImageFormat the format to read the data as, or NULL to detect
 *   it from its first bytes.
 * @param flags reading flags, passed to the format's reader.
 * @param[out] pSize receives the bytes read (at most bufferSize), also after
 *   a failed read; NULL when not wanted.
 * @param[out] phInfo receives the image's info (one reference, released with
 *   YObjectUnref), or NULL when not wanted.
 * @param[out] phImage receives the image (one reference, released with
 *   YObjectUnref), or NULL when not wanted; phInfo and phImage are not both
 *   NULL. Both are NULL after a failure.
 * @return 0, or -11 for a NULL pBuffer with a size, or for NULL phInfo and
 *   phImage (the message names phImage), -6 when no registered format
 *   matches the data ("No image format found that supports the specified
 *   stream"), -6 for a format without a reader, the format's code for data
 *   it cannot read (-29 for malformed data, -15 for data cut short, -6 for a
 *   coding it does not support), -4 when memory runs out, -10 "The object is
 *   not of the expected type" for an hImageFormat that is not an image
 *   format. */
Y_API YResult YImageCreateFromMemory(const void* pBuffer, YSizeType bufferSize, HYObject hImageFormat,
                                     YUInt32 flags, YSizeType* pSize, HYObject* phInfo,
                                     HYObject* phImage) Y_NOEXCEPT;

/** Chooses the format an image is saved in: hImageFormat when given, else
 * hInfo's format, else (with useFileName) the first registered format that
 * writes and whose filter matches the file name, else the format of the
 * image's own info, else PNG.
 * @param[in] hImage the image; needed when neither hImageFormat nor hInfo
 *   decides.
 * @param[in] hFileName the file name to match, read only with useFileName.
 * @param[in] hImageFormat the format asked for, or NULL.
 * @param[in] hInfo an info whose format decides, or NULL.
 * @param useFileName non-zero to match hFileName against the formats'
 *   filters.
 * @param[out] phFormat receives the format (one reference, released with
 *   YObjectUnref); not NULL.
 * @return 0, or -11 for a NULL phFormat (its message names phValue) or a
 *   NULL hImage when the image decides, -10 for a NULL, empty or blank file
 *   name with useFileName, -10 "The object is not of the expected type" for an
 *   hImage that is not an image or an hImageFormat that is not an image format
 *   or an hInfo that is not an image info. */
Y_API YResult YImageGetSaveFormat(HYObject hImage, HYString hFileName, HYObject hImageFormat, HYObject hInfo,
                                  YBoolean useFileName, HYObject* phFormat) Y_NOEXCEPT;
/** Writes an image as a file named by a string, replacing a file of that
 * name; without a format or an info, the name's extension chooses the
 * format.
 * @param[in] hImage the image; not NULL.
 * @param[in] hFileName the file name; not NULL, empty or blank.
 * @param[in] hImageFormat the format to save in, or NULL to choose one
 *   (YImageGetSaveFormat, with the file name)
 * @param[in] hInfo the info to write with (its values; its format chooses
 *   when hImageFormat is NULL), or NULL for the image's own.
 * @param flags writing flags, passed to the format's writer.
 * @return 0, or -11 for a NULL hImage, -10 for a NULL, empty or blank file
 *   name, -19 for a folder that does not exist, -24 when access is denied,
 *   -14 when writing fails, -6 when the chosen format cannot write ("The
 *   image format does not support writing") or cannot hold the image, the
 *   format's code when writing fails (-90 for a failure of its library), -4
 *   when memory runs out, -10 "The object is not of the expected type" for an
 *   hImage that is not an image or an hImageFormat that is not an image format
 *   or an hInfo that is not an image info. */
Y_API YResult YImageSaveToFile(HYObject hImage, HYString hFileName, HYObject hImageFormat, HYObject hInfo,
                               YUInt32 flags) Y_NOEXCEPT;
/** Writes an image as a file named by ANSI text, replacing a file of that
 * name; without a format or an info, the name's extension chooses the
 * format.
 * @param[in] hImage the image; not NULL.
 * @param[in] szFileName the file name, in the library's ANSI code page
 *   (Windows-1252 on every system; a UTF-8 name goes through the W form);
 *   not NULL, empty or blank.
 * @param[in] hImageFormat the format to save in, or NULL to choose one
 *   (YImageGetSaveFormat, with the file name)
 * @param[in] hInfo the info to write with (its values; its format chooses
 *   when hImageFormat is NULL), or NULL for the image's own.
 * @param flags writing flags, passed to the format's writer.
 * @return 0, or -11 for a NULL hImage, -10 for a NULL, empty or blank file
 *   name, -19 for a folder that does not exist, -24 when access is denied,
 *   -14 when writing fails, -6 when the chosen format cannot write ("The
 *   image format does not support writing") or cannot hold the image, the
 *   format's code when writing fails (-90 for a failure of its library), -4
 *   when memory runs out, -10 "The object is not of the expected type" for an
 *   hImage that is not an image or an hImageFormat that is not an image format
 *   or an hInfo that is not an image info. */
Y_API YResult YImageSaveToFileA(HYObject hImage, const YAChar* szFileName, HYObject hImageFormat, HYObject hInfo,
                                YUInt32 flags) Y_NOEXCEPT;
/** Writes an image as a file named by UTF-16 text, replacing a file of that
 * name; without a format or an info, the name's extension chooses the
 * format.
 * @param[in] hImage the image; not NULL.
 * @param[in] szFileName the file name, UTF-16; not NULL, empty or blank.
 * @param[in] hImageFormat the format to save in, or NULL to choose one
 *   (YImageGetSaveFormat, with the file name)
 * @param[in] hInfo the info to write with (its values; its format chooses
 *   when hImageFormat is NULL), or NULL for the image's own.
 * @param flags writing flags, passed to the format's writer.
 * @return 0, or -11 for a NULL hImage, -10 for a NULL, empty or blank file
 *   name, -19 for a folder that does not exist, -24 when access is denied,
 *   -14 when writing fails, -6 when the chosen format cannot write ("The
 *   image format does not support writing") or cannot hold the image, the
 *   format's code when writing fails (-90 for a failure of its library), -4
 *   when memory runs out, -10 "The object is not of the expected type" for an
 *   hImage that is not an image or an hImageFormat that is not an image format
 *   or an hInfo that is not an image info. */
Y_API YResult YImageSaveToFileW(HYObject hImage, const YWChar* szFileName, HYObject hImageFormat, HYObject hInfo,
                                YUInt32 flags) Y_NOEXCEPT;
/** Writes an image into a new YBuffer in a given or chosen format.
 * @param[in] hImage the image; not NULL.
 * @param[in] hImageFormat the format to save in, or NULL to choose one
 *   (YImageGetSaveFormat)
 * @param[in] hInfo the info to write with (its values; its format chooses
 *   when hImageFormat is NULL), or NULL for the image's own.
 * @param flags writing flags, passed to the format's writer.
 * @param[out] phBuffer receives the buffer (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phBuffer or hImage, -6 when the chosen format
 *   cannot write ("The image format does not support writing") or cannot
 *   hold the image, the format's code when writing fails (-90 for a failure
 *   of its library), -4 when memory runs out, -10 "The object is not of the
 *   expected type" for an hImage that is not an image or an hImageFormat that
 *   is not an image format or an hInfo that is not an image info. */
Y_API YResult YImageSaveToBuffer(HYObject hImage, HYObject hImageFormat, HYObject hInfo, YUInt32 flags,
                                 HYObject* phBuffer) Y_NOEXCEPT;
/** Writes an image into a new memory block in a given or chosen format.
 * @param[in] hImage the image; not NULL.
 * @param[in] hImageFormat the format to save in, or NULL to choose one
 *   (YImageGetSaveFormat)
 * @param[in] hInfo the info to write with (its values; its format chooses
 *   when hImageFormat is NULL), or NULL for the image's own.
 * @param flags writing flags, passed to the format's writer.
 * @param[out] ppBuffer receives the block, which the caller frees with
 *   YMemoryFree; not NULL. NULL after a failure.
 * @param[out] pBufferSize receives the block's size in bytes; not NULL. 0
 *   after a failure.
 * @return 0, or -11 for a NULL ppBuffer, pBufferSize or hImage, -6 when the
 *   chosen format cannot write ("The image format does not support writing")
 *   or cannot hold the image, the format's code when writing fails (-90 for
 *   a failure of its library), -4 when memory runs out, -10 "The object is not
 *   of the expected type" for an hImage that is not an image or an hImageFormat
 *   that is not an image format or an hInfo that is not an image info. */
Y_API YResult YImageSaveToMemory(HYObject hImage, HYObject hImageFormat, HYObject hInfo, YUInt32 flags,
                                 void** ppBuffer, YSizeType* pBufferSize) Y_NOEXCEPT;
/** Writes an image to a stream, at its position, in a given or chosen format.
 * @param[in] hImage the image; not NULL.
 * @param[in] hStream the stream; not NULL.
 * @param[in] hImageFormat the format to save in, or NULL to choose one
 *   (YImageGetSaveFormat)
 * @param[in] hInfo the info to write with (its values; its format chooses
 *   when hImageFormat is NULL), or NULL for the image's own.
 * @param flags writing flags, passed to the format's writer.
 * @return 0, or -11 for a NULL hImage or hStream, -6 when the chosen format
 *   cannot write ("The image format does not support writing") or cannot
 *   hold the image, the format's code when writing fails (-90 for a failure
 *   of its library), -14 when writing fails, -4 when memory runs out, -10 "The
 *   object is not of the expected type" for an hImage that is not an image or
 *   an hStream that is not a stream or an hImageFormat that is not an image
 *   format or an hInfo that is not an image info. */
Y_API YResult YImageSaveToStream(HYObject hImage, HYStream hStream, HYObject hImageFormat, HYObject hInfo,
                                 YUInt32 flags) Y_NOEXCEPT;
/** The image's Save slot: writes it to a stream in the format of its own info
 * (PNG when it has none), as YImageSaveToStream without a format or an info.
 * @param[in] hImage the image; not NULL.
 * @param[in] hStream the stream; not NULL.
 * @param flags writing flags, passed to the format's writer.
 * @return 0, or the codes of YImageSaveToStream, -10 "The object is not of the
 *   expected type" for an hImage that is not an image or an hStream that is not
 *   a stream. */
Y_API YResult YImageSave(HYObject hImage, HYStream hStream, YUInt32 flags) Y_NOEXCEPT;

/** Creates a reader of a format over a stream, as YImageReaderCreate.
 * @param[in] hImageFormat the format descriptor; not NULL.
 * @param[in] hStream the stream; not NULL.
 * @param flags reading flags, passed to the format's reader.
 * @param[out] phReader receives the new reader (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hStream, phReader or hImageFormat (its
 *   message names hFormat), the codes of YImageReaderCreate, -10 "The object is
 *   not of the expected type" for an hImageFormat that is not an image format
 *   or an hStream that is not a stream. */
Y_API YResult YImageFormatCreateReader(HYObject hImageFormat, HYStream hStream, YUInt32 flags,
                                       HYObject* phReader) Y_NOEXCEPT;
/** Opens a file named by a string and creates a reader of a format over it;
 * the reader holds the file open until it is released.
 * @param[in] hImageFormat the format descriptor; not NULL.
 * @param[in] hFileName the file name; not NULL, empty or blank.
 * @param flags reading flags, passed to the format's reader.
 * @param[out] phReader receives the new reader (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phReader or hImageFormat, -10 for a NULL,
 *   empty or blank file name, -21 for a file that does not exist (-19 when
 *   its folder does not), -24 when access is denied, the codes of
 *   YImageReaderCreate, -10 "The object is not of the expected type" for an
 *   hImageFormat that is not an image format. */
Y_API YResult YImageFormatCreateReaderFromFile(HYObject hImageFormat, HYString hFileName, YUInt32 flags,
                                               HYObject* phReader) Y_NOEXCEPT;
/** Opens a file named by ANSI text and creates a reader of a format over it;
 * the reader holds the file open until it is released.
 * @param[in] hImageFormat the format descriptor; not NULL.
 * @param[in] szFileName the file name, in the library's ANSI code page
 *   (Windows-1252 on every system; a UTF-8 name goes through the W form);
 *   not NULL, empty or blank.
 * @param flags reading flags, passed to the format's reader.
 * @param[out] phReader receives the new reader (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phReader or hImageFormat, -10 for a NULL,
 *   empty or blank file name, -21 for a file that does not exist (-19 when
 *   its folder does not), -24 when access is denied, the codes of
 *   YImageReaderCreate, -10 "The object is not of the expected type" for an
 *   hImageFormat that is not an image format. */
Y_API YResult YImageFormatCreateReaderFromFileA(HYObject hImageFormat, const YAChar* szFileName, YUInt32 flags,
                                                HYObject* phReader) Y_NOEXCEPT;
/** Opens a file named by UTF-16 text and creates a reader of a format over
 * it; the reader holds the file open until it is released.
 * @param[in] hImageFormat the format descriptor; not NULL.
 * @param[in] szFileName the file name, UTF-16; not NULL, empty or blank.
 * @param flags reading flags, passed to the format's reader.
 * @param[out] phReader receives the new reader (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phReader or hImageFormat, -10 for a NULL,
 *   empty or blank file name, -21 for a file that does not exist (-19 when
 *   its folder does not), -24 when access is denied, the codes of
 *   YImageReaderCreate, -10 "The object is not of the expected type" for an
 *   hImageFormat that is not an image format. */
Y_API YResult YImageFormatCreateReaderFromFileW(HYObject hImageFormat, const YWChar* szFileName, YUInt32 flags,
                                                HYObject* phReader) Y_NOEXCEPT;
/** Creates a reader of a format over the data held in a YBuffer, which the
 * reader references.
 * @param[in] hImageFormat the format descriptor; not NULL.
 * @param[in] hBuffer the buffer; not NULL.
 * @param flags reading flags, passed to the format's reader.
 * @param[out] phReader receives the new reader (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phReader, hBuffer or hImageFormat, the codes
 *   of YImageReaderCreate, -10 "The object is not of the expected type" for an
 *   hImageFormat that is not an image format or an hBuffer that is not a
 *   buffer. */
Y_API YResult YImageFormatCreateReaderFromBuffer(HYObject hImageFormat, HYObject hBuffer, YUInt32 flags,
                                                 HYObject* phReader) Y_NOEXCEPT;
/** Creates a reader of a format over data in the caller's memory, which is
 * not copied and must outlive the reader.
 * @param[in] hImageFormat the format descriptor; not NULL.
 * @param[in] pBuffer the data; not NULL unless bufferSize is 0.
 * @param bufferSize the bytes at pBuffer.
 * @param flags reading flags, passed to the format's reader.
 * @param[out] phReader receives the new reader (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phReader, hImageFormat or a NULL pBuffer with
 *   a size, the codes of YImageReaderCreate, -4 when memory runs out, -10 "The
 *   object is not of the expected type" for an hImageFormat that is not an
 *   image format. */
Y_API YResult YImageFormatCreateReaderFromMemory(HYObject hImageFormat, const void* pBuffer, YSizeType bufferSize,
                                                 YUInt32 flags, HYObject* phReader) Y_NOEXCEPT;
/** Creates a writer of a format to a file named by a string, as
 * YImageWriterCreateToFile; the file is created when the first image is
 * written.
 * @param[in] hImageFormat the format descriptor; not NULL.
 * @param[in] hFileName the file name; not NULL, empty or blank.
 * @param flags writing flags, passed to the format's writer.
 * @param[out] phWriter receives the new writer (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or the codes of YImageWriterCreateToFile, -10 "The object is not
 *   of the expected type" for an hImageFormat that is not an image format. */
Y_API YResult YImageFormatCreateWriterToFile(HYObject hImageFormat, HYString hFileName, YUInt32 flags,
                                             HYObject* phWriter) Y_NOEXCEPT;
/** Creates a writer of a format to a file named by ANSI text, as
 * YImageWriterCreateToFile; the file is created when the first image is
 * written.
 * @param[in] hImageFormat the format descriptor; not NULL.
 * @param[in] szFileName the file name, in the library's ANSI code page
 *   (Windows-1252 on every system; a UTF-8 name goes through the W form);
 *   not NULL, empty or blank.
 * @param flags writing flags, passed to the format's writer.
 * @param[out] phWriter receives the new writer (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or the codes of YImageWriterCreateToFile, -10 "The object is not
 *   of the expected type" for an hImageFormat that is not an image format. */
Y_API YResult YImageFormatCreateWriterToFileA(HYObject hImageFormat, const YAChar* szFileName, YUInt32 flags,
                                              HYObject* phWriter) Y_NOEXCEPT;
/** Creates a writer of a format to a file named by UTF-16 text, as
 * YImageWriterCreateToFile; the file is created when the first image is
 * written.
 * @param[in] hImageFormat the format descriptor; not NULL.
 * @param[in] szFileName the file name, UTF-16; not NULL, empty or blank.
 * @param flags writing flags, passed to the format's writer.
 * @param[out] phWriter receives the new writer (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or the codes of YImageWriterCreateToFile, -10 "The object is not
 *   of the expected type" for an hImageFormat that is not an image format. */
Y_API YResult YImageFormatCreateWriterToFileW(HYObject hImageFormat, const YWChar* szFileName, YUInt32 flags,
                                              HYObject* phWriter) Y_NOEXCEPT;
/** Creates a writer of a format to a growing memory block, as
 * YImageWriterCreateToMemory.
 * @param[in] hImageFormat the format descriptor; not NULL.
 * @param flags writing flags, passed to the format's writer.
 * @param[out] phWriter receives the new writer (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or the codes of YImageWriterCreateToMemory, -10 "The object is not
 *   of the expected type" for an hImageFormat that is not an image format. */
Y_API YResult YImageFormatCreateWriterToMemory(HYObject hImageFormat, YUInt32 flags, HYObject* phWriter) Y_NOEXCEPT;
/** Creates a writer of a format to a stream, as YImageWriterCreateToStream.
 * @param[in] hImageFormat the format descriptor; not NULL.
 * @param[in] hStream the stream; not NULL.
 * @param flags writing flags, passed to the format's writer.
 * @param[out] phWriter receives the new writer (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or the codes of YImageWriterCreateToStream, -10 "The object is not
 *   of the expected type" for an hImageFormat that is not an image format or an
 *   hStream that is not a stream. */
Y_API YResult YImageFormatCreateWriterToStream(HYObject hImageFormat, HYStream hStream, YUInt32 flags,
                                               HYObject* phWriter) Y_NOEXCEPT;
/** Opens the images of the data at a stream's position in sequence, as a
 * format.
 * @param[in] hImageFormat the format descriptor; not NULL.
 * @param[in] hStream the stream; not NULL.
 * @param[out] phImageFile receives the new image file (one reference,
 *   released with YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phImageFile, the codes of
 *   YImageFormatCreateReader, -10 "The object is not of the expected type" for
 *   an hImageFormat that is not an image format or an hStream that is not a
 *   stream. */
Y_API YResult YImageFormatOpenImageFileFromStream(HYObject hImageFormat, HYStream hStream,
                                                  HYObject* phImageFile) Y_NOEXCEPT;
/** Opens the images of a file named by a string in sequence, as a format.
 * @param[in] hImageFormat the format descriptor; not NULL.
 * @param[in] hFileName the file name; not NULL, empty or blank.
 * @param[out] phImageFile receives the new image file (one reference,
 *   released with YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phImageFile, the codes of
 *   YImageFormatCreateReaderFromFile, -10 "The object is not of the expected
 *   type" for an hImageFormat that is not an image format. */
Y_API YResult YImageFormatOpenImageFile(HYObject hImageFormat, HYString hFileName, HYObject* phImageFile) Y_NOEXCEPT;
/** Opens the images of a file named by ANSI text in sequence, as a format.
 * @param[in] hImageFormat the format descriptor; not NULL.
 * @param[in] szFileName the file name, in the library's ANSI code page
 *   (Windows-1252 on every system; a UTF-8 name goes through the W form);
 *   not NULL, empty or blank.
 * @param[out] phImageFile receives the new image file (one reference,
 *   released with YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phImageFile, the codes of
 *   YImageFormatCreateReaderFromFile, -10 "The object is not of the expected
 *   type" for an hImageFormat that is not an image format. */
Y_API YResult YImageFormatOpenImageFileA(HYObject hImageFormat, const YAChar* szFileName,
                                         HYObject* phImageFile) Y_NOEXCEPT;
/** Opens the images of a file named by UTF-16 text in sequence, as a format.
 * @param[in] hImageFormat the format descriptor; not NULL.
 * @param[in] szFileName the file name, UTF-16; not NULL, empty or blank.
 * @param[out] phImageFile receives the new image file (one reference,
 *   released with YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phImageFile, the codes of
 *   YImageFormatCreateReaderFromFile, -10 "The object is not of the expected
 *   type" for an hImageFormat that is not an image format. */
Y_API YResult YImageFormatOpenImageFileW(HYObject hImageFormat, const YWChar* szFileName,
                                         HYObject* phImageFile) Y_NOEXCEPT;
/** Opens the images of the data held in a YBuffer in sequence, as a format.
 * @param[in] hImageFormat the format descriptor; not NULL.
 * @param[in] hBuffer the buffer; not NULL.
 * @param[out] phImageFile receives the new image file (one reference,
 *   released with YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phImageFile, the codes of
 *   YImageFormatCreateReaderFromBuffer, -10 "The object is not of the expected
 *   type" for an hImageFormat that is not an image format or an hBuffer that is
 *   not a buffer. */
Y_API YResult YImageFormatOpenImageFileFromBuffer(HYObject hImageFormat, HYObject hBuffer,
                                                  HYObject* phImageFile) Y_NOEXCEPT;
/** Opens the images of data in the caller's memory in sequence, as a format;
 * the memory is not copied and must outlive the image file.
 * @param[in] hImageFormat the format descriptor; not NULL.
 * @param[in] pBuffer the data; not NULL unless bufferSize is 0.
 * @param bufferSize the bytes at pBuffer.
 * @param[out] phImageFile receives the new image file (one reference,
 *   released with YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phImageFile or a NULL pBuffer with a size,
 *   the codes of YImageFormatCreateReaderFromBuffer, -4 when memory runs
 *   out, -10 "The object is not of the expected type" for an hImageFormat that
 *   is not an image format. */
Y_API YResult YImageFormatOpenImageFileFromMemory(HYObject hImageFormat, const void* pBuffer, YSizeType bufferSize,
                                                  HYObject* phImageFile) Y_NOEXCEPT;
/** Reads the first image of a file named by a string as a format, as
 * YImageCreateFromFile without an info.
 * @param[in] hImageFormat the format to read the data as, or NULL to detect
 *   it from its first bytes.
 * @param[in] hFileName the file name; not NULL, empty or blank.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or the codes of YImageCreateFromFile, -10 "The object is not of
 *   the expected type" for an hImageFormat that is not an image format. */
Y_API YResult YImageFormatLoadImageFromFile(HYObject hImageFormat, HYString hFileName, HYObject* phImage) Y_NOEXCEPT;
/** Reads the first image of a file named by ANSI text as a format, as
 * YImageCreateFromFileA without an info.
 * @param[in] hImageFormat the format to read the data as, or NULL to detect
 *   it from its first bytes.
 * @param[in] szFileName the file name, in the library's ANSI code page
 *   (Windows-1252 on every system; a UTF-8 name goes through the W form);
 *   not NULL, empty or blank.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or the codes of YImageCreateFromFileA, -10 "The object is not of
 *   the expected type" for an hImageFormat that is not an image format. */
Y_API YResult YImageFormatLoadImageFromFileA(HYObject hImageFormat, const YAChar* szFileName,
                                             HYObject* phImage) Y_NOEXCEPT;
/** Reads the first image of a file named by UTF-16 text as a format, as
 * YImageCreateFromFileW without an info.
 * @param[in] hImageFormat the format to read the data as, or NULL to detect
 *   it from its first bytes.
 * @param[in] szFileName the file name, UTF-16; not NULL, empty or blank.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or the codes of YImageCreateFromFileW, -10 "The object is not of
 *   the expected type" for an hImageFormat that is not an image format. */
Y_API YResult YImageFormatLoadImageFromFileW(HYObject hImageFormat, const YWChar* szFileName,
                                             HYObject* phImage) Y_NOEXCEPT;
/** Reads the first image of the data held in a YBuffer as a format, as
 * YImageCreateFromBuffer without an info.
 * @param[in] hImageFormat the format to read the data as, or NULL to detect
 *   it from its first bytes.
 * @param[in] hBuffer the buffer; not NULL.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or the codes of YImageCreateFromBuffer, -10 "The object is not of
 *   the expected type" for an hImageFormat that is not an image format or an
 *   hBuffer that is not a buffer. */
Y_API YResult YImageFormatLoadImageFromBuffer(HYObject hImageFormat, HYObject hBuffer, HYObject* phImage) Y_NOEXCEPT;
/** Reads the first image of data in memory as a format, as
 * YImageCreateFromMemory without an info.
 * @param[in] hImageFormat the format to read the data as, or NULL to detect
 *   it from its first bytes.
 * @param[in] pBuffer the data; not NULL unless bufferSize is 0.
 * @param bufferSize the bytes at pBuffer.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or the codes of YImageCreateFromMemory, -10 "The object is not of
 *   the expected type" for an hImageFormat that is not an image format. */
Y_API YResult YImageFormatLoadImageFromMemory(HYObject hImageFormat, const void* pBuffer, YSizeType bufferSize,
                                              HYObject* phImage) Y_NOEXCEPT;
/** Reads the first image of the data at a stream's position as a format, as
 * YImageCreateFromStream without an info.
 * @param[in] hImageFormat the format to read the data as, or NULL to detect
 *   it from its first bytes.
 * @param[in] hStream the stream; not NULL.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or the codes of YImageCreateFromStream, -10 "The object is not of
 *   the expected type" for an hImageFormat that is not an image format or an
 *   hStream that is not a stream. */
Y_API YResult YImageFormatLoadImageFromStream(HYObject hImageFormat, HYStream hStream, HYObject* phImage) Y_NOEXCEPT;
/** Writes an image as a file named by a string in a format, as
 * YImageSaveToFile without an info.
 * @param[in] hImageFormat the format to save in, or NULL to choose one
 *   (YImageGetSaveFormat).
 * @param[in] hImage the image; not NULL.
 * @param[in] hFileName the file name; not NULL, empty or blank.
 * @return 0, or the codes of YImageSaveToFile, -10 "The object is not of the
 *   expected type" for an hImageFormat that is not an image format or an hImage
 *   that is not an image. */
Y_API YResult YImageFormatSaveImageToFile(HYObject hImageFormat, HYObject hImage, HYString hFileName) Y_NOEXCEPT;
/** Writes an image as a file named by ANSI text in a format, as
 * YImageSaveToFileA without an info.
 * @param[in] hImageFormat the format to save in, or NULL to choose one
 *   (YImageGetSaveFormat).
 * @param[in] hImage the image; not NULL.
 * @param[in] szFileName the file name, in the library's ANSI code page
 *   (Windows-1252 on every system; a UTF-8 name goes through the W form);
 *   not NULL, empty or blank.
 * @return 0, or the codes of YImageSaveToFileA, -10 "The object is not of the
 *   expected type" for an hImageFormat that is not an image format or an hImage
 *   that is not an image. */
Y_API YResult YImageFormatSaveImageToFileA(HYObject hImageFormat, HYObject hImage,
                                           const YAChar* szFileName) Y_NOEXCEPT;
/** Writes an image as a file named by UTF-16 text in a format, as
 * YImageSaveToFileW without an info.
 * @param[in] hImageFormat the format to save in, or NULL to choose one
 *   (YImageGetSaveFormat).
 * @param[in] hImage the image; not NULL.
 * @param[in] szFileName the file name, UTF-16; not NULL, empty or blank.
 * @return 0, or the codes of YImageSaveToFileW, -10 "The object is not of the
 *   expected type" for an hImageFormat that is not an image format or an hImage
 *   that is not an image. */
Y_API YResult YImageFormatSaveImageToFileW(HYObject hImageFormat, HYObject hImage,
                                           const YWChar* szFileName) Y_NOEXCEPT;
/** Writes an image into a new YBuffer in a format, as YImageSaveToBuffer
 * without an info.
 * @param[in] hImageFormat the format to save in, or NULL to choose one
 *   (YImageGetSaveFormat).
 * @param[in] hImage the image; not NULL.
 * @param[out] phBuffer receives the buffer (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or the codes of YImageSaveToBuffer, -10 "The object is not of the
 *   expected type" for an hImageFormat that is not an image format or an hImage
 *   that is not an image. */
Y_API YResult YImageFormatSaveImageToBuffer(HYObject hImageFormat, HYObject hImage, HYObject* phBuffer) Y_NOEXCEPT;
/** Writes an image into a new memory block in a format, as YImageSaveToMemory
 * without an info.
 * @param[in] hImageFormat the format to save in, or NULL to choose one
 *   (YImageGetSaveFormat).
 * @param[in] hImage the image; not NULL.
 * @param[out] ppBuffer receives the block, which the caller frees with
 *   YMemoryFree; not NULL. NULL after a failure.
 * @param[out] pBufferSize receives the block's size in bytes; not NULL.
 * @return 0, or the codes of YImageSaveToMemory, -10 "The object is not of the
 *   expected type" for an hImageFormat that is not an image format or an hImage
 *   that is not an image. */
Y_API YResult YImageFormatSaveImageToMemory(HYObject hImageFormat, HYObject hImage, void** ppBuffer,
                                            YSizeType* pBufferSize) Y_NOEXCEPT;
/** Writes an image to a stream in a format, as YImageSaveToStream without an
 * info.
 * @param[in] hImageFormat the format to save in, or NULL to choose one
 *   (YImageGetSaveFormat).
 * @param[in] hImage the image; not NULL.
 * @param[in] hStream the stream; not NULL.
 * @return 0, or the codes of YImageSaveToStream, -10 "The object is not of the
 *   expected type" for an hImageFormat that is not an image format or an hImage
 *   that is not an image or an hStream that is not a stream. */
Y_API YResult YImageFormatSaveImageToStream(HYObject hImageFormat, HYObject hImage, HYStream hStream) Y_NOEXCEPT;
/** Writes images one after the other as one file named by a string, in a
 * format that writes several images to one file; the first failure stops it.
 * @param[in] hImageFormat the format descriptor; not NULL.
 * @param count the number of images, 0 or more.
 * @param[in] arhImages the images, in the order they are written; not NULL
 *   unless count is 0.
 * @param[in] hFileName the file name; not NULL, empty or blank.
 * @return 0, or -12 for a negative count, -11 for a NULL arhImages with
 *   images, the codes of YImageWriterCreateToFile and YImageWriterWrite, -6
 *   for more than one image in a format that writes one per file ("Multiple
 *   frames are not supported by the image writer"), -10 "The object is not of
 *   the expected type" for an hImageFormat that is not an image format. */
Y_API YResult YImageFormatSaveImagesToFile(HYObject hImageFormat, YInt32 count, const HYObject* arhImages,
                                           HYString hFileName) Y_NOEXCEPT;
/** Writes images one after the other as one file named by ANSI text, in a
 * format that writes several images to one file; the first failure stops it.
 * @param[in] hImageFormat the format descriptor; not NULL.
 * @param count the number of images, 0 or more.
 * @param[in] arhImages the images, in the order they are written; not NULL
 *   unless count is 0.
 * @param[in] szFileName the file name, in the library's ANSI code page
 *   (Windows-1252 on every system; a UTF-8 name goes through the W form);
 *   not NULL, empty or blank.
 * @return 0, or -12 for a negative count, -11 for a NULL arhImages with
 *   images, the codes of YImageWriterCreateToFile and YImageWriterWrite, -6
 *   for more than one image in a format that writes one per file ("Multiple
 *   frames are not supported by the image writer"), -10 "The object is not of
 *   the expected type" for an hImageFormat that is not an image format. */
Y_API YResult YImageFormatSaveImagesToFileA(HYObject hImageFormat, YInt32 count, const HYObject* arhImages,
                                            const YAChar* szFileName) Y_NOEXCEPT;
/** Writes images one after the other as one file named by UTF-16 text, in a
 * format that writes several images to one file; the first failure stops it.
 * @param[in] hImageFormat the format descriptor; not NULL.
 * @param count the number of images, 0 or more.
 * @param[in] arhImages the images, in the order they are written; not NULL
 *   unless count is 0.
 * @param[in] szFileName the file name, UTF-16; not NULL, empty or blank.
 * @return 0, or -12 for a negative count, -11 for a NULL arhImages with
 *   images, the codes of YImageWriterCreateToFile and YImageWriterWrite, -6
 *   for more than one image in a format that writes one per file ("Multiple
 *   frames are not supported by the image writer"), -10 "The object is not of
 *   the expected type" for an hImageFormat that is not an image format. */
Y_API YResult YImageFormatSaveImagesToFileW(HYObject hImageFormat, YInt32 count, const HYObject* arhImages,
                                            const YWChar* szFileName) Y_NOEXCEPT;
/** Writes images one after the other into a new YBuffer, in a format that
 * writes several images to one file; the first failure stops it.
 * @param[in] hImageFormat the format descriptor; not NULL.
 * @param count the number of images, 0 or more.
 * @param[in] arhImages the images, in the order they are written; not NULL
 *   unless count is 0.
 * @param[out] phBuffer receives the buffer (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -12 for a negative count, -11 for a NULL arhImages with
 *   images or a NULL phBuffer, the codes of YImageWriterCreateToMemory and
 *   YImageWriterWrite, -6 for more than one image in a format that writes
 *   one per file ("Multiple frames are not supported by the image writer"), -10
 *   "The object is not of the expected type" for an hImageFormat that is not an
 *   image format. */
Y_API YResult YImageFormatSaveImagesToBuffer(HYObject hImageFormat, YInt32 count, const HYObject* arhImages,
                                             HYObject* phBuffer) Y_NOEXCEPT;
/** Writes images one after the other into a new memory block, in a format
 * that writes several images to one file; the first failure stops it.
 * @param[in] hImageFormat the format descriptor; not NULL.
 * @param count the number of images, 0 or more.
 * @param[in] arhImages the images, in the order they are written; not NULL
 *   unless count is 0.
 * @param[out] ppBuffer receives the block, which the caller frees with
 *   YMemoryFree; not NULL. NULL after a failure.
 * @param[out] pBufferSize receives the block's size in bytes; not NULL.
 * @return 0, or -12 for a negative count, -11 for a NULL arhImages with
 *   images, a NULL ppBuffer or pBufferSize, the codes of
 *   YImageWriterCreateToMemory and YImageWriterWrite, -6 for more than one
 *   image in a format that writes one per file ("Multiple frames are not
 *   supported by the image writer"), -10 "The object is not of the expected
 *   type" for an hImageFormat that is not an image format. */
Y_API YResult YImageFormatSaveImagesToMemory(HYObject hImageFormat, YInt32 count, const HYObject* arhImages,
                                             void** ppBuffer, YSizeType* pBufferSize) Y_NOEXCEPT;
/** Writes images one after the other to a stream, in a format that writes
 * several images to one file; the first failure stops it.
 * @param[in] hImageFormat the format descriptor; not NULL.
 * @param count the number of images, 0 or more.
 * @param[in] arhImages the images, in the order they are written; not NULL
 *   unless count is 0.
 * @param[in] hStream the stream; not NULL.
 * @return 0, or -12 for a negative count, -11 for a NULL arhImages with
 *   images, the codes of YImageWriterCreateToStream and YImageWriterWrite,
 *   -6 for more than one image in a format that writes one per file
 *   ("Multiple frames are not supported by the image writer"), -10 "The object
 *   is not of the expected type" for an hImageFormat that is not an image
 *   format or an hStream that is not a stream. */
Y_API YResult YImageFormatSaveImagesToStream(HYObject hImageFormat, YInt32 count, const HYObject* arhImages,
                                             HYStream hStream) Y_NOEXCEPT;

/** @} */

/* ---- Images --------------------------------------------------------------------- */

/** An 8-bit RGB value. An image (YImage) is a raster of one pixel format,
 * Width x Height pixels in one to fifteen planes of rows a Stride apart,
 * with per-channel ranges, an optional palette, resolutions and an info.
 * Images of ypfGrayscale8U, ypfGrayscale1U and ypfRgb8U are instances of
 * YGrayscaleImage, YMonochromeImage and Y_RGB_Image. */
typedef struct YRgb_ {
  /** @{ */
  /** The three channels. */
  YUInt8 Red;
  YUInt8 Green;
  YUInt8 Blue;
  /** @} */
} YRgb;

/** \addtogroup images
 * @{ */

/** Makes a fresh definition record of the YImage object type, the one the type
 * function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YImageDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the registered YImage object type, registering it (and the YMedia
 * module) on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's or the module's code when the type
 *   cannot be registered (-7 once the core is shutting down). */
Y_API YResult YImageTypeOf(HYType* phType) Y_NOEXCEPT;
/** The dispose procedure of the image type, which the last YObjectUnref runs:
 * releases the image's planes; a program has no need to call it.
 * @param[in,out] hObject the image; not NULL.
 * @return 0, or -11 for a NULL hObject, -10 "The object is not of the expected
 *   type" for an hObject that is not an image. */
Y_API YResult YImageDispose(HYObject hObject) Y_NOEXCEPT;

/** Creates an image of a pixel format and size: over the caller's planes (each
 * referenced, not copied) or over new zeroed planes, with the format's default
 * channel ranges, an info and, when asked, the format's default palette.
 * @param pixelFormat the pixel format; a valid code.
 * @param width the width in pixels; not 0.
 * @param height the height in pixels; not 0.
 * @param stride the bytes from one row to the next, at least the format's
 *   minimal row; 0 (only without planes) for that row rounded up to 8 bytes.
 * @param[in] arhPlanes the format's number of YBuffer planes, each at least
 *   (height - 1) x stride + the minimal row; NULL for new planes.
 * @param planeCount the number of planes in arhPlanes, the format's plane
 *   count; 0 with NULL.
 * @param initPalette non-zero to give an indexed image the format's default
 *   palette.
 * @param flags not used; 0.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -10 "pixelFormat is invalid", -12 "width is zero" or "height
 *   is zero", -11 for a NULL arhPlanes with a planeCount, -10 "planeCount do
 *   not match pixelFormat", -11 for a NULL phImage, -12 "stride is zero" with
 *   planes, -10 "stride is less than expected for pixelFormat and width", -8
 *   for a size that passes the address space, -11 for a NULL plane, -10 "One
 *   of arhPlanes elements size is less than expected for pixelFormat, width
 *   and height", -4 when memory runs out. */
Y_API YResult YImageCreateEx(YPixelFormat pixelFormat, YUInt32 width, YUInt32 height, YSizeType stride,
                             const HYObject* arhPlanes, YInt32 planeCount, YBoolean initPalette, YUInt32 flags,
                             HYObject* phImage) Y_NOEXCEPT;
/** Creates an image of a pixel format and size with new zeroed pixels, the
 * format's default channel ranges and default palette.
 * @param pixelFormat the pixel format; a valid code.
 * @param width the width in pixels; not 0.
 * @param height the height in pixels; not 0.
 * @param stride the bytes from one row to the next, at least the format's
 *   minimal row; 0 for that row rounded up to 8 bytes.
 * @param flags not used; 0.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -10 "pixelFormat is invalid", -12 "width is zero" or "height
 *   is zero", -11 for a NULL phImage, -10 "stride is less than expected for
 *   pixelFormat and width", -8 for a size that passes the address space, -4
 *   when memory runs out. */
Y_API YResult YImageCreate(YPixelFormat pixelFormat, YUInt32 width, YUInt32 height, YSizeType stride,
                           YUInt32 flags, HYObject* phImage) Y_NOEXCEPT;
/** Creates an image as YImageCreate and gives it resolutions in pixels per
 * inch.
 * @param pixelFormat the pixel format; a valid code.
 * @param width the width in pixels; not 0.
 * @param height the height in pixels; not 0.
 * @param stride the bytes from one row to the next, at least the format's
 *   minimal row; 0 for that row rounded up to 8 bytes.
 * @param horzResolution the horizontal resolution in pixels per inch; not
 *   negative.
 * @param vertResolution the vertical resolution in pixels per inch; not
 *   negative.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phImage, the codes of YImageCreate, -12 "value
 *   is less than zero" for a negative resolution. */
Y_API YResult YImageCreateWithResolution(YPixelFormat pixelFormat, YUInt32 width, YUInt32 height, YSizeType stride,
                                         YSingle horzResolution, YSingle vertResolution, HYObject* phImage) Y_NOEXCEPT;
/** Creates a one-plane image over the caller's pixel buffer, which it
 * references (no copy).
 * @param pixelFormat the pixel format; a valid code of one plane.
 * @param width the width in pixels; not 0.
 * @param height the height in pixels; not 0.
 * @param stride the bytes from one row of the caller's memory to the next, at
 *   least the format's minimal row; not 0.
 * @param[in] hPixels the YBuffer of pixels, at least (height - 1) x stride +
 *   the minimal row; not NULL.
 * @param flags not used; 0.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -10 "pixelFormat is invalid", -10 "pixelFormat specifies more
 *   than one plane", -11 for a NULL hPixels, the codes of YImageCreateEx, -10
 *   "The object is not of the expected type" for an hPixels that is not a
 *   buffer. */
Y_API YResult YImageCreateFromPixels(YPixelFormat pixelFormat, YUInt32 width, YUInt32 height, YSizeType stride,
                                     HYObject hPixels, YUInt32 flags, HYObject* phImage) Y_NOEXCEPT;
/** Creates a one-plane image over the caller's pixel memory, wrapped in a
 * buffer (no copy): the memory must outlive the image unless the image owns
 * it.
 * @param pixelFormat the pixel format; a valid code of one plane.
 * @param width the width in pixels; not 0.
 * @param height the height in pixels; not 0.
 * @param stride the bytes from one row of the caller's memory to the next, at
 *   least the format's minimal row; not 0.
 * @param[in] pPixels the pixels; not NULL.
 * @param pixelsSize the bytes at pPixels.
 * @param ownsPixels non-zero when the image frees the memory with YMemoryFree
 *   at its end.
 * @param flags not used; 0.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 "pPixels is NULL", -10 "pixelsSize is less than expected
 *   for pixelFormat, width and height", -4 when memory runs out, the other
 *   codes of YImageCreateFromPixels. */
Y_API YResult YImageCreateFromPixelsPtr(YPixelFormat pixelFormat, YUInt32 width, YUInt32 height, YSizeType stride,
                                        void* pPixels, YSizeType pixelsSize, YBoolean ownsPixels, YUInt32 flags,
                                        HYObject* phImage) Y_NOEXCEPT;
/** Creates a one-plane image over the caller's pixel buffer as
 * YImageCreateFromPixels and gives it resolutions in pixels per inch.
 * @param pixelFormat the pixel format; a valid code of one plane.
 * @param width the width in pixels; not 0.
 * @param height the height in pixels; not 0.
 * @param stride the bytes from one row of the caller's memory to the next, at
 *   least the format's minimal row; not 0.
 * @param horzResolution the horizontal resolution in pixels per inch; not
 *   negative.
 * @param vertResolution the vertical resolution in pixels per inch; not
 *   negative.
 * @param[in] hPixels the YBuffer of pixels; not NULL.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phImage, the codes of YImageCreateFromPixels,
 *   -12 "value is less than zero" for a negative resolution, -10 "The object is
 *   not of the expected type" for an hPixels that is not a buffer. */
Y_API YResult YImageCreateFromPixelsWithResolution(YPixelFormat pixelFormat, YUInt32 width, YUInt32 height,
                                                   YSizeType stride, YSingle horzResolution, YSingle vertResolution,
                                                   HYObject hPixels, HYObject* phImage) Y_NOEXCEPT;
/** Creates a one-plane image over height x stride bytes of the caller's memory
 * as YImageCreateFromPixelsPtr and gives it resolutions in pixels per inch.
 * @param pixelFormat the pixel format; a valid code of one plane.
 * @param width the width in pixels; not 0.
 * @param height the height in pixels; not 0.
 * @param stride the bytes from one row of the caller's memory to the next, at
 *   least the format's minimal row; not 0.
 * @param horzResolution the horizontal resolution in pixels per inch; not
 *   negative.
 * @param vertResolution the vertical resolution in pixels per inch; not
 *   negative.
 * @param[in] pPixels the pixels, height x stride bytes; not NULL.
 * @param ownsPixels non-zero when the image frees the memory with YMemoryFree
 *   at its end.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phImage, -8 when height x stride passes the
 *   address space, the codes of YImageCreateFromPixelsPtr, -12 "value is less
 *   than zero" for a negative resolution. */
Y_API YResult YImageCreateFromPixelsPtrWithResolution(YPixelFormat pixelFormat, YUInt32 width, YUInt32 height,
                                                      YSizeType stride, YSingle horzResolution, YSingle vertResolution,
                                                      void* pPixels, YBoolean ownsPixels, HYObject* phImage) Y_NOEXCEPT;
/** Creates an image over a rectangle of the caller's planes without copying:
 * each plane is referenced through a sub-buffer that starts at the rectangle.
 * @param pixelFormat the pixel format; a valid code.
 * @param srcWidth the width of the caller's pixels.
 * @param srcHeight the height of the caller's pixels.
 * @param stride the bytes from one row of the caller's memory to the next, at
 *   least the format's minimal row; not 0.
 * @param[in] arhPlanes the format's number of YBuffer planes; not NULL.
 * @param planeCount the format's plane count.
 * @param left the rectangle's first column (a whole byte for sub-byte
 *   formats).
 * @param top the rectangle's first row.
 * @param width the rectangle's width; left + width at most srcWidth.
 * @param height the rectangle's height; top + height at most srcHeight.
 * @param flags not used; 0.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or the code of YPixelFormatGetStride for an invalid format, -11
 *   for a NULL arhPlanes, -10 "planeCount do not match pixelFormat", -10 "left
 *   plus width is greater than srcWidth" or "top plus height is greater than
 *   srcHeight", -10 "stide is less than expected for pixelFormat and
 *   srcWidth", -10 "left does not start on byte boundary" for a sub-byte
 *   format, -8 for sizes that pass 64 bits, -10 for a plane too small for the
 *   rectangle, -11 for a NULL phImage, -11 for a NULL plane, the codes of
 *   YImageCreateEx. */
Y_API YResult YImageCreateWrapperForPlanes(YPixelFormat pixelFormat, YUInt32 srcWidth, YUInt32 srcHeight,
                                           YSizeType stride, const HYObject* arhPlanes, YInt32 planeCount,
                                           YUInt32 left, YUInt32 top, YUInt32 width, YUInt32 height, YUInt32 flags,
                                           HYObject* phImage) Y_NOEXCEPT;
/** Creates an image over a rectangle of the caller's plane memory without
 * copying (each plane wrapped in a buffer that does not own it), as
 * YImageCreateWrapperForPlanes.
 * @param pixelFormat the pixel format; a valid code.
 * @param srcWidth the width of the caller's pixels.
 * @param srcHeight the height of the caller's pixels.
 * @param stride the bytes from one row of the caller's memory to the next, at
 *   least the format's minimal row; not 0.
 * @param[in] arpPlanes the planes' memory; not NULL.
 * @param[in] arPlaneSizes the bytes of each plane; not NULL.
 * @param planeCount the format's plane count.
 * @param left the rectangle's first column (a whole byte for sub-byte
 *   formats).
 * @param top the rectangle's first row.
 * @param width the rectangle's width; left + width at most srcWidth.
 * @param height the rectangle's height; top + height at most srcHeight.
 * @param flags not used; 0.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL arpPlanes or arPlaneSizes, -12 "planeCount is
 *   out of range", -11 for a NULL plane, -10 "planeCount do not match
 *   pixelFormat", the codes of YImageCreateWrapperForPlanes. */
Y_API YResult YImageCreateWrapperForPlanePtrs(YPixelFormat pixelFormat, YUInt32 srcWidth, YUInt32 srcHeight,
                                              YSizeType stride, void* const* arpPlanes, const YSizeType* arPlaneSizes,
                                              YInt32 planeCount, YUInt32 left, YUInt32 top, YUInt32 width,
                                              YUInt32 height, YUInt32 flags, HYObject* phImage) Y_NOEXCEPT;
/** Creates a one-plane image over a rectangle of the caller's pixel buffer
 * without copying, as YImageCreateWrapperForPlanes.
 * @param pixelFormat the pixel format; a valid code of one plane.
 * @param srcWidth the width of the caller's pixels.
 * @param srcHeight the height of the caller's pixels.
 * @param stride the bytes from one row of the caller's memory to the next, at
 *   least the format's minimal row; not 0.
 * @param[in] hPixels the YBuffer of pixels; not NULL.
 * @param left the rectangle's first column (a whole byte for sub-byte
 *   formats).
 * @param top the rectangle's first row.
 * @param width the rectangle's width; left + width at most srcWidth.
 * @param height the rectangle's height; top + height at most srcHeight.
 * @param flags not used; 0.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -10 "pixelFormat is invalid", -10 "pixelFormat specifies more
 *   than one plane", -11 for a NULL hPixels, the codes of
 *   YImageCreateWrapperForPlanes, -10 "The object is not of the expected type"
 *   for an hPixels that is not a buffer. */
Y_API YResult YImageCreateWrapperForPixels(YPixelFormat pixelFormat, YUInt32 srcWidth, YUInt32 srcHeight,
                                           YSizeType stride, HYObject hPixels, YUInt32 left, YUInt32 top,
                                           YUInt32 width, YUInt32 height, YUInt32 flags, HYObject* phImage) Y_NOEXCEPT;
/** Creates a one-plane image over a rectangle of the caller's pixel memory
 * without copying; the memory must outlive the image.
 * @param pixelFormat the pixel format; a valid code of one plane.
 * @param srcWidth the width of the caller's pixels.
 * @param srcHeight the height of the caller's pixels.
 * @param stride the bytes from one row of the caller's memory to the next, at
 *   least the format's minimal row; not 0.
 * @param[in] pPixels the pixels; not NULL.
 * @param pixelsSize the bytes at pPixels.
 * @param left the rectangle's first column (a whole byte for sub-byte
 *   formats).
 * @param top the rectangle's first row.
 * @param width the rectangle's width; left + width at most srcWidth.
 * @param height the rectangle's height; top + height at most srcHeight.
 * @param flags not used; 0.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or the codes of YBufferCreateFromPtr (-11 for a NULL pPixels),
 *   the codes of YImageCreateWrapperForPixels. */
Y_API YResult YImageCreateWrapperForPixelsPtr(YPixelFormat pixelFormat, YUInt32 srcWidth, YUInt32 srcHeight,
                                              YSizeType stride, void* pPixels, YSizeType pixelsSize, YUInt32 left,
                                              YUInt32 top, YUInt32 width, YUInt32 height, YUInt32 flags,
                                              HYObject* phImage) Y_NOEXCEPT;
/** Creates a one-plane image of width x height over the caller's pixel buffer
 * from column left and row top, without copying, and gives it resolutions in
 * pixels per inch.
 * @param pixelFormat the pixel format; a valid code of one plane.
 * @param width the image's width in pixels.
 * @param height the image's height in pixels.
 * @param stride the bytes from one row of the caller's memory to the next, at
 *   least the format's minimal row; not 0.
 * @param horzResolution the horizontal resolution in pixels per inch; not
 *   negative.
 * @param vertResolution the vertical resolution in pixels per inch; not
 *   negative.
 * @param[in] hPixels the YBuffer of pixels, at least top + height rows; not
 *   NULL.
 * @param left the first column taken (a whole byte for sub-byte formats).
 * @param top the first row taken.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phImage, -8 when left + width or top + height
 *   passes 32 bits, the codes of YImageCreateWrapperForPixels, -12 "value is
 *   less than zero" for a negative resolution, -10 "The object is not of the
 *   expected type" for an hPixels that is not a buffer. */
Y_API YResult YImageCreateWrapperForPixelsWithResolution(YPixelFormat pixelFormat, YUInt32 width, YUInt32 height,
                                                         YSizeType stride, YSingle horzResolution,
                                                         YSingle vertResolution, HYObject hPixels, YUInt32 left,
                                                         YUInt32 top, HYObject* phImage) Y_NOEXCEPT;
/** Creates a one-plane image of width x height over (top + height) x stride
 * bytes of the caller's memory from column left and row top, without copying,
 * as YImageCreateWrapperForPixelsWithResolution.
 * @param pixelFormat the pixel format; a valid code of one plane.
 * @param width the image's width in pixels.
 * @param height the image's height in pixels.
 * @param stride the bytes from one row of the caller's memory to the next, at
 *   least the format's minimal row; not 0.
 * @param horzResolution the horizontal resolution in pixels per inch; not
 *   negative.
 * @param vertResolution the vertical resolution in pixels per inch; not
 *   negative.
 * @param[in] pPixels the pixels; not NULL.
 * @param left the first column taken.
 * @param top the first row taken.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phImage, -8 when (top + height) x stride passes
 *   the address space, the codes of YBufferCreateFromPtr (-11 for a NULL
 *   pPixels), the codes of YImageCreateWrapperForPixelsWithResolution. */
Y_API YResult YImageCreateWrapperForPixelsPtrWithResolution(YPixelFormat pixelFormat, YUInt32 width, YUInt32 height,
                                                            YSizeType stride, YSingle horzResolution,
                                                            YSingle vertResolution, void* pPixels, YUInt32 left,
                                                            YUInt32 top, HYObject* phImage) Y_NOEXCEPT;
/** Creates an image over a rectangle of another image without copying (its
 * planes are referenced), with the source's ranges, palette and resolutions.
 * @param[in] hSrcImage the image wrapped; not NULL.
 * @param left the rectangle's first column (a whole byte for sub-byte
 *   formats).
 * @param top the rectangle's first row.
 * @param width the rectangle's width.
 * @param height the rectangle's height.
 * @param flags not used (its bits 8-15 are dropped); 0.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hSrcImage, -8 when left + width or top + height
 *   passes 32 bits, -10 "left plus width is greater than hSrcImage width" or
 *   "top plus height is greater than hSrcImage height", -11 for a NULL
 *   phImage, the codes of YImageCreateWrapperForPlanes, -4 when memory runs
 *   out, -10 "The object is not of the expected type" for an hSrcImage that is
 *   not an image. */
Y_API YResult YImageCreateWrapperForImage(HYObject hSrcImage, YUInt32 left, YUInt32 top, YUInt32 width,
                                          YUInt32 height, YUInt32 flags, HYObject* phImage) Y_NOEXCEPT;
/** Creates an image over a rectangle of another image as
 * YImageCreateWrapperForImage, with resolutions in pixels per inch of its own.
 * @param[in] hSrcImage the image wrapped; not NULL.
 * @param left the rectangle's first column.
 * @param top the rectangle's first row.
 * @param width the rectangle's width.
 * @param height the rectangle's height.
 * @param horzResolution the horizontal resolution in pixels per inch; not
 *   negative.
 * @param vertResolution the vertical resolution in pixels per inch; not
 *   negative.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phImage, the codes of
 *   YImageCreateWrapperForImage, -12 "value is less than zero" for a negative
 *   resolution, -10 "The object is not of the expected type" for an hSrcImage
 *   that is not an image. */
Y_API YResult YImageCreateWrapperForImageWithResolution(HYObject hSrcImage, YUInt32 left, YUInt32 top, YUInt32 width,
                                                        YUInt32 height, YSingle horzResolution, YSingle vertResolution,
                                                        HYObject* phImage) Y_NOEXCEPT;

/** Gives the image's pixel format.
 * @param[in] hImage the image; not NULL.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL hImage or pValue, -10 "The object is not of
 *   the expected type" for an hImage that is not an image. */
Y_API YResult YImageGetPixelFormat(HYObject hImage, YPixelFormat* pValue) Y_NOEXCEPT;
/** Gives the image's width in pixels.
 * @param[in] hImage the image; not NULL.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL hImage or pValue, -10 "The object is not of
 *   the expected type" for an hImage that is not an image. */
Y_API YResult YImageGetWidth(HYObject hImage, YUInt32* pValue) Y_NOEXCEPT;
/** Gives the image's height in pixels.
 * @param[in] hImage the image; not NULL.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL hImage or pValue, -10 "The object is not of
 *   the expected type" for an hImage that is not an image. */
Y_API YResult YImageGetHeight(HYObject hImage, YUInt32* pValue) Y_NOEXCEPT;
/** Gives the bytes from one row of a plane to the next.
 * @param[in] hImage the image; not NULL.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL hImage or pValue, -10 "The object is not of
 *   the expected type" for an hImage that is not an image. */
Y_API YResult YImageGetStride(HYObject hImage, YSizeType* pValue) Y_NOEXCEPT;
/** Gives the bytes of one plane: height x stride.
 * @param[in] hImage the image; not NULL.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL hImage or pValue, -10 "The object is not of
 *   the expected type" for an hImage that is not an image. */
Y_API YResult YImageGetPlaneSize(HYObject hImage, YSizeType* pValue) Y_NOEXCEPT;
/** Gives the bytes of all the image's planes: the format's plane count x height
 * x stride.
 * @param[in] hImage the image; not NULL.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL hImage or pValue, -10 "The object is not of
 *   the expected type" for an hImage that is not an image. */
Y_API YResult YImageGetSize(HYObject hImage, YSizeType* pValue) Y_NOEXCEPT;
/** Gives the image's horizontal resolution in pixels per inch (a ratio when the
 * resolution is an aspect ratio; 0 for none).
 * @param[in] hImage the image; not NULL.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL hImage or pValue, -10 "The object is not of
 *   the expected type" for an hImage that is not an image. */
Y_API YResult YImageGetHorzResolution(HYObject hImage, YSingle* pValue) Y_NOEXCEPT;
/** Changes the image's horizontal resolution (pixels per inch, or a ratio).
 * @param[in,out] hImage the image; not NULL.
 * @param value the resolution; not negative (0 for none).
 * @return 0, or -11 for a NULL hImage, -12 "value is less than zero", -10 "The
 *   object is not of the expected type" for an hImage that is not an image. */
Y_API YResult YImageSetHorzResolution(HYObject hImage, YSingle value) Y_NOEXCEPT;
/** Gives the image's vertical resolution in pixels per inch (a ratio when the
 * resolution is an aspect ratio; 0 for none).
 * @param[in] hImage the image; not NULL.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL hImage or pValue, -10 "The object is not of
 *   the expected type" for an hImage that is not an image. */
Y_API YResult YImageGetVertResolution(HYObject hImage, YSingle* pValue) Y_NOEXCEPT;
/** Changes the image's vertical resolution (pixels per inch, or a ratio).
 * @param[in,out] hImage the image; not NULL.
 * @param value the resolution; not negative (0 for none).
 * @return 0, or -11 for a NULL hImage, -12 "value is less than zero", -10 "The
 *   object is not of the expected type" for an hImage that is not an image. */
Y_API YResult YImageSetVertResolution(HYObject hImage, YSingle value) Y_NOEXCEPT;
/** Gives whether the image's two resolutions only give the pixels' aspect
 * ratio.
 * @param[in] hImage the image; not NULL.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL hImage or pValue, -10 "The object is not of
 *   the expected type" for an hImage that is not an image. */
Y_API YResult YImageGetResolutionIsAspectRatio(HYObject hImage, YBoolean* pValue) Y_NOEXCEPT;
/** Marks the image's two resolutions as an aspect ratio only, or as pixels per
 * inch.
 * @param[in,out] hImage the image; not NULL.
 * @param value non-zero for an aspect ratio; kept as given.
 * @return 0, or -11 for a NULL hImage, -10 "The object is not of the expected
 *   type" for an hImage that is not an image. */
Y_API YResult YImageSetResolutionIsAspectRatio(HYObject hImage, YBoolean value) Y_NOEXCEPT;
/** Hands out the image's per-channel minimum values, a YArray of the channel
 * value type.
 * @param[in] hImage the image; not NULL.
 * @param[out] phValue receives a new reference to the array, released with
 *   YObjectUnref; not NULL.
 * @return 0, or -11 for a NULL hImage or phValue, -10 "The object is not of the
 *   expected type" for an hImage that is not an image. */
Y_API YResult YImageGetMinValue(HYObject hImage, HYObject* phValue) Y_NOEXCEPT;
/** Changes the image's per-channel minimum values, converted to the channel
 * value type (YPixelFormatCreateMinValue); on failure the old values stay.
 * @param[in,out] hImage the image; not NULL.
 * @param[in] hValue a YArray of one value per channel; NULL for the format's
 *   defaults.
 * @return 0, or -11 for a NULL hImage, the codes of YPixelFormatCreateMinValue
 *   (-10 for an array of another length), -4 when memory runs out, -10 "The
 *   object is not of the expected type" for an hImage that is not an image or
 *   an hValue that is not a value. */
Y_API YResult YImageSetMinValue(HYObject hImage, HYObject hValue) Y_NOEXCEPT;
/** Hands out the image's per-channel maximum values, a YArray of the channel
 * value type.
 * @param[in] hImage the image; not NULL.
 * @param[out] phValue receives a new reference to the array, released with
 *   YObjectUnref; not NULL.
 * @return 0, or -11 for a NULL hImage or phValue, -10 "The object is not of the
 *   expected type" for an hImage that is not an image. */
Y_API YResult YImageGetMaxValue(HYObject hImage, HYObject* phValue) Y_NOEXCEPT;
/** Changes the image's per-channel maximum values, converted to the channel
 * value type (YPixelFormatCreateMaxValue); on failure the old values stay.
 * @param[in,out] hImage the image; not NULL.
 * @param[in] hValue a YArray of one value per channel; NULL for the format's
 *   defaults.
 * @return 0, or -11 for a NULL hImage, the codes of YPixelFormatCreateMaxValue
 *   (-10 for an array of another length), -4 when memory runs out, -10 "The
 *   object is not of the expected type" for an hImage that is not an image or
 *   an hValue that is not a value. */
Y_API YResult YImageSetMaxValue(HYObject hImage, HYObject hValue) Y_NOEXCEPT;
/** Hands out the header information the image was read with (a YImageInfo of
 * its file format).
 * @param[in] hImage the image; not NULL.
 * @param[out] phValue receives a new reference to the info (released with
 *   YObjectUnref), NULL when the image has none; not NULL.
 * @return 0, or -11 for a NULL hImage or phValue, -10 "The object is not of the
 *   expected type" for an hImage that is not an image. */
Y_API YResult YImageGetInfo(HYObject hImage, HYObject* phValue) Y_NOEXCEPT;

/** Gives the number of palette entries of the image (0 without a palette).
 * @param[in] hImage the image; not NULL.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL hImage or pValue, -10 "The object is not of
 *   the expected type" for an hImage that is not an image. */
Y_API YResult YImageGetPaletteLength(HYObject hImage, YInt32* pValue) Y_NOEXCEPT;
/** Gives the bytes of the image's palette (0 without a palette).
 * @param[in] hImage the image; not NULL.
 * @param[out] pValue receives the size; not NULL.
 * @return 0, or -11 for a NULL hImage or pValue, -10 "The object is not of the
 *   expected type" for an hImage that is not an image. */
Y_API YResult YImageGetPaletteSize(HYObject hImage, YSizeType* pValue) Y_NOEXCEPT;
/** Hands out the image's palette, a YBuffer of its entries in the format's
 * palette format.
 * @param[in] hImage the image; not NULL.
 * @param[out] phValue receives a new reference to the buffer (released with
 *   YObjectUnref), NULL without a palette; not NULL.
 * @return 0, or -11 for a NULL hImage or phValue, -10 "The object is not of the
 *   expected type" for an hImage that is not an image. */
Y_API YResult YImageGetPalette(HYObject hImage, HYObject* phValue) Y_NOEXCEPT;
/** Lends a pointer to the image's palette entries, valid until the palette
 * changes or the image is freed.
 * @param[in] hImage the image; not NULL.
 * @param[out] pValue receives the pointer, NULL without a palette; not NULL.
 * @return 0, or -11 for a NULL hImage or pValue, -10 "The object is not of the
 *   expected type" for an hImage that is not an image. */
Y_API YResult YImageGetPalettePtr(HYObject hImage, void** pValue) Y_NOEXCEPT;
/** Gives the image a new palette of paletteLength entries: a copy of the
 * caller's buffer, or zeroed entries; an image of a format without palette
 * keeps only the length.
 * @param[in,out] hImage the image; not NULL.
 * @param[in] hPalette a YBuffer of exactly the palette's size for
 *   paletteLength entries; NULL for zeroed entries.
 * @param paletteLength the number of entries, 0 to the format's most (256 for
 *   8-bit indexes).
 * @return 0, or -11 for a NULL hImage, -12 "paletteLength is less than zero"
 *   or "paletteLength is out of range", -10 "palette size do not match
 *   paletteLength and hImage pixel format", -4 when memory runs out, -10 "The
 *   object is not of the expected type" for an hImage that is not an image or
 *   an hPalette that is not a buffer. */
Y_API YResult YImageSetPalette(HYObject hImage, HYObject hPalette, YInt32 paletteLength) Y_NOEXCEPT;
/** Gives the image a new palette copied from the caller's memory, as
 * YImageSetPalette.
 * @param[in,out] hImage the image; not NULL.
 * @param[in] pPalette the entries; NULL only when paletteSize is 0 (zeroed
 *   entries).
 * @param paletteSize the bytes at pPalette: exactly the palette's size, or 0.
 * @param paletteLength the number of entries, 0 to the format's most.
 * @return 0, or -11 for a NULL hImage, -11 for a NULL pPalette with a
 *   paletteSize, the codes of YImageSetPalette, -10 "The object is not of the
 *   expected type" for an hImage that is not an image. */
Y_API YResult YImageSetPaletteFromMemory(HYObject hImage, const void* pPalette, YSizeType paletteSize,
                                         YInt32 paletteLength) Y_NOEXCEPT;
/** Hands out one palette entry as a YArray of the channel value type, one value
 * per channel.
 * @param[in] hImage the image; not NULL.
 * @param index the entry's index, 0 to the palette length less 1.
 * @param[out] phValue receives a new array, released with YObjectUnref; not
 *   NULL.
 * @return 0, or -11 for a NULL hImage, -12 "index is less than zero" or "index
 *   is greater than or equal to palette length", -11 for a NULL phValue, -4
 *   when memory runs out, -10 "The object is not of the expected type" for an
 *   hImage that is not an image. */
Y_API YResult YImageGetPaletteEntry(HYObject hImage, YInt32 index, HYObject* phValue) Y_NOEXCEPT;
/** Changes one palette entry, converting the caller's values to the channel
 * value type.
 * @param[in,out] hImage the image; not NULL.
 * @param index the entry's index, 0 to the palette length less 1.
 * @param[in] hValue a YArray of one value per channel; not NULL.
 * @return 0, or -11 for a NULL hImage, -12 "index is less than zero" or "index
 *   is greater than or equal to palette length", -11 for a NULL hValue, -10
 *   "hValue length is not equal to hImage channel count", or the code of the
 *   value conversion, -10 "The object is not of the expected type" for an
 *   hImage that is not an image or an hValue that is not a value. */
Y_API YResult YImageSetPaletteEntry(HYObject hImage, YInt32 index, HYObject hValue) Y_NOEXCEPT;

/** Gives the number of planes the image holds.
 * @param[in] hImage the image; not NULL.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL hImage or pValue, -10 "The object is not of
 *   the expected type" for an hImage that is not an image. */
Y_API YResult YImageGetPlaneCount(HYObject hImage, YInt32* pValue) Y_NOEXCEPT;
/** Hands out one plane of the image as a YBuffer.
 * @param[in] hImage the image; not NULL.
 * @param index the plane's index, 0 to the plane count less 1.
 * @param[out] phValue receives a new reference to the buffer, released with
 *   YObjectUnref; not NULL.
 * @return 0, or -11 for a NULL hImage, -12 "index is less than zero" or "index
 *   is out of range", -11 for a NULL phValue, -10 "The object is not of the
 *   expected type" for an hImage that is not an image. */
Y_API YResult YImageGetPlane(HYObject hImage, YInt32 index, HYObject* phValue) Y_NOEXCEPT;
/** Lends a pointer to one plane's bytes, valid while the image lives.
 * @param[in] hImage the image; not NULL.
 * @param index the plane's index, 0 to the plane count less 1.
 * @param[out] ppValue receives the pointer; not NULL.
 * @return 0, or -11 for a NULL hImage, -12 "index is less than zero" or "index
 *   is out of range", -11 for a NULL ppValue, -10 "The object is not of the
 *   expected type" for an hImage that is not an image. */
Y_API YResult YImageGetPlanePtr(HYObject hImage, YInt32 index, void** ppValue) Y_NOEXCEPT;
/** Hands out every plane of the image as YBuffer objects into the caller's
 * array, or only counts them.
 * @param[in] hImage the image; not NULL.
 * @param[out] arhValues receives a new reference to each plane (each released
 *   with YObjectUnref); NULL only counts.
 * @param valuesLength the handles arhValues holds; at least the plane count.
 * @return the plane count, or -11 for a NULL hImage, -10 "valuesLength is
 *   insufficient", -10 "The object is not of the expected type" for an hImage
 *   that is not an image. */
Y_API YResult YImageGetPlanes(HYObject hImage, HYObject* arhValues, YInt32 valuesLength) Y_NOEXCEPT;
/** Lends pointers to every plane's bytes into the caller's array, or only
 * counts the planes.
 * @param[in] hImage the image; not NULL.
 * @param[out] arpValues receives a pointer per plane; NULL only counts.
 * @param valuesLength the pointers arpValues holds; at least the plane count.
 * @return the plane count, or -11 for a NULL hImage, -10 "valuesLength is
 *   insufficient", -10 "The object is not of the expected type" for an hImage
 *   that is not an image. */
Y_API YResult YImageGetPlanePtrs(HYObject hImage, void** arpValues, YInt32 valuesLength) Y_NOEXCEPT;
/** Hands out the pixels of a one-plane image as a YBuffer.
 * @param[in] hImage the image; not NULL.
 * @param[out] phValue receives a new reference to the plane (released with
 *   YObjectUnref), NULL for an image of several planes; not NULL.
 * @return 0, or -11 for a NULL hImage or phValue, -10 "The object is not of the
 *   expected type" for an hImage that is not an image. */
Y_API YResult YImageGetPixels(HYObject hImage, HYObject* phValue) Y_NOEXCEPT;
/** Lends a pointer to the pixels of a one-plane image, valid while the image
 * lives.
 * @param[in] hImage the image; not NULL.
 * @param[out] ppValue receives the pointer; not NULL.
 * @return 0, or -11 for a NULL hImage, -7 "hImage contains more than one
 *   plane", -11 for a NULL ppValue, -10 "The object is not of the expected
 *   type" for an hImage that is not an image. */
Y_API YResult YImageGetPixelsPtr(HYObject hImage, void** ppValue) Y_NOEXCEPT;

/** Hands out one pixel as a YArray of the channel value type, one value per
 * channel (an indexed image gives its palette entry); for occasional use.
 * @param[in] hImage the image; not NULL.
 * @param x the column, below the width.
 * @param y the row, below the height.
 * @param[out] phValue receives a new array, released with YObjectUnref; not
 *   NULL.
 * @return 0, or -11 for a NULL hImage, -12 "x is greater than or equal to
 *   image width" or "y is greater than or equal to image height", -11 for a
 *   NULL phValue, -7 "YImage palette is empty" for an indexed image without
 *   palette, -4 when memory runs out, -10 "The object is not of the expected
 *   type" for an hImage that is not an image. */
Y_API YResult YImageGetPixel(HYObject hImage, YUInt32 x, YUInt32 y, HYObject* phValue) Y_NOEXCEPT;
/** Changes one pixel from a YArray of one value per channel, converted to the
 * channel value type (an indexed image takes the index of the matching palette
 * entry); for occasional use.
 * @param[in,out] hImage the image; not NULL.
 * @param x the column, below the width.
 * @param y the row, below the height.
 * @param[in] hValue the values; not NULL.
 * @return 0, or -11 for a NULL hImage, -12 "x is greater than or equal to
 *   image width" or "y is greater than or equal to image height", -11 for a
 *   NULL hValue, -10 "hValue length is not equal to hImage channel count", -7
 *   "YImage palette is empty", the codes of YPixelFormatFindPaletteIndex, -10
 *   "Invalid argument" for a sub-byte value too large for its bits, or the
 *   code of the value conversion, -10 "The object is not of the expected type"
 *   for an hImage that is not an image or an hValue that is not a value. */
Y_API YResult YImageSetPixel(HYObject hImage, YUInt32 x, YUInt32 y, HYObject hValue) Y_NOEXCEPT;
/** Gives the palette index of one pixel of an indexed image.
 * @param[in] hImage the image; not NULL.
 * @param x the column, below the width.
 * @param y the row, below the height.
 * @param[out] pValue receives the index; not NULL.
 * @return 0, or -11 for a NULL hImage, -7 "YImage is not indexed", -11 for a
 *   NULL pValue, -12 "x is greater than or equal to image width" or "y is
 *   greater than or equal to image height", -10 "The object is not of the
 *   expected type" for an hImage that is not an image. */
Y_API YResult YImageGetPixelIndex(HYObject hImage, YUInt32 x, YUInt32 y, YInt32* pValue) Y_NOEXCEPT;
/** Changes the palette index of one pixel of an indexed image.
 * @param[in,out] hImage the image; not NULL.
 * @param x the column, below the width.
 * @param y the row, below the height.
 * @param value the index, 0 to the palette length less 1.
 * @return 0, or -11 for a NULL hImage, -12 "x is greater than or equal to
 *   image width" or "y is greater than or equal to image height", -12 "value
 *   is less than zero" or "value is out of range" (an image without palette
 *   takes no index), -10 "The object is not of the expected type" for an hImage
 *   that is not an image. */
Y_API YResult YImageSetPixelIndex(HYObject hImage, YUInt32 x, YUInt32 y, YInt32 value) Y_NOEXCEPT;

/** @} */

/* ---- Copies and conversions of images ------------------------------------------------ */

/** \addtogroup images
 * @{ */

/** Copies a width x height rectangle from (srcLeft, srcTop) of one set of
 * planes to (dstLeft, dstTop) of another, converting every pixel between the
 * two layouts (pixel formats, per-channel ranges, palettes, channel orders):
 * this is the copy every other YImageCopy function ends in. Corners may fall
 * inside a byte of 1-, 2- and 4-bit rows; the destination bits outside the
 * rectangle keep their values. Between equal layouts and ranges the bytes are
 * copied unchanged. An indexed destination receives the index of the nearest
 * entry of its palette; when that palette is the one
 * YPixelFormatCreateDstPalette gives for the source, an indexed source's
 * indexes are kept and a gray source's levels go to the nearest step of the
 * gray ramp. Flags (other bits are ignored): 0x100 the destination's colour
 * channels stored blue, green, red; 0x200 its extra channel first; 0x400 its
 * rows bottom-up (the rectangle's first row goes to row dstTop + height - 1);
 * 0x1000, 0x2000 and 0x4000 the same for the source. It allocates only
 * temporary rows, released before it returns; a failing row conversion
 * leaves the rows before it written.
 * @param srcPixelFormat the source's pixel format; a valid code.
 * @param[in] hSrcMinValue the source's per-channel minimum (a YArray in its
 *   channel order); NULL for the format's defaults.
 * @param[in] hSrcMaxValue the source's per-channel maximum, as hSrcMinValue.
 * @param[in] pSrcPalette the source's palette entries; NULL only when
 *   srcPaletteSize is 0.
 * @param srcPaletteSize the bytes at pSrcPalette: exactly the size of
 *   srcPaletteLength entries.
 * @param srcPaletteLength the source palette's entries, 0 to the format's
 *   most.
 * @param srcWidth the width of the source planes in pixels.
 * @param srcHeight the height of the source planes in rows; not 0.
 * @param srcStride the bytes from one source row to the next: at least the
 *   bytes of srcWidth pixels, below 2^63 - 1 (or 2^63 - 1 itself when the
 *   source is read top-down).
 * @param[in] arpSrcPlanes a pointer to each source plane, none NULL; not NULL.
 * @param[in] arSrcPlaneSizes the bytes of each source plane, each at least
 *   (srcHeight - 1) x srcStride plus the bytes of srcWidth pixels; not NULL.
 * @param srcPlaneCount the source format's plane count.
 * @param srcLeft the rectangle's first column in the source.
 * @param srcTop the rectangle's first row in the source.
 * @param dstPixelFormat the destination's pixel format; a valid code.
 * @param[in] hDstMinValue the destination's per-channel minimum (a YArray in
 *   its channel order); NULL for the format's defaults.
 * @param[in] hDstMaxValue the destination's per-channel maximum, as
 *   hDstMinValue.
 * @param[in] pDstPalette the destination's palette entries; NULL only when
 *   dstPaletteSize is 0.
 * @param dstPaletteSize the bytes at pDstPalette: exactly the size of
 *   dstPaletteLength entries.
 * @param dstPaletteLength the destination palette's entries, 0 to the
 *   format's most.
 * @param dstWidth the width of the destination planes in pixels.
 * @param dstHeight the height of the destination planes in rows; not 0.
 * @param dstStride the bytes from one destination row to the next, as
 *   srcStride for the destination.
 * @param[in] arpDstPlanes a pointer to each destination plane, whose bytes
 *   receive the rectangle, none NULL; not NULL.
 * @param[in] arDstPlaneSizes the bytes of each destination plane, as
 *   arSrcPlaneSizes; not NULL.
 * @param dstPlaneCount the destination format's plane count.
 * @param dstLeft the rectangle's first column in the destination.
 * @param dstTop the rectangle's first row in the destination.
 * @param width the rectangle's width; 0 copies nothing (after the checks).
 * @param height the rectangle's height; 0 copies nothing.
 * @param flags the sides' channel orders and row orders, above.
 * @return 0, or -10 "srcPixelFormat is invalid", -11 for a NULL arpSrcPlanes
 *   or arSrcPlaneSizes, -10 "srcPlaneCount do not match srcPixelFormat", -12
 *   "srcHeight is zero", -8 when srcLeft + width or srcTop + height passes 32
 *   bits, -10 "srcLeft plus width is greater than srcWidth" or "srcTop plus
 *   height is greater than srcHeight", -10 "srcStride is less than expected
 *   for srcPixelFormat and srcWidth", -8 when srcStride x srcHeight passes 64
 *   bits; then the same for the destination ("dstPixelFormat is invalid" and
 *   so on); then -11 "One of arpSrcPlanes elements is NULL", -10 "One of
 *   arSrcPlaneSizes elements is less than expected for srcPixelFormat,
 *   srcWidth and srcHeight", and the same for the destination's planes. A
 *   rectangle that is not empty then gives -8 for a stride of 2^63 or more
 *   (2^63 - 1 on a bottom-up side) or a rectangle wider than 2^31 - 1
 *   pixels, the palette checks of
 *   YPixelFormatConversionCreate, destination first (-11 "pDstPalette is
 *   NULL", -12 "dstPaletteLength is less than zero" or "dstPaletteLength is
 *   out of range", -10 "dstPaletteSize do not match dstPaletteLength and
 *   dstPixelFormat", and "pSrcPalette is NULL" and so on), -10 "hSrcMinValue
 *   length is not equal to pixelFormat channel count" (or its Max form, for
 *   either side) and the other codes of the ranges' conversion, -6 "Undefined
 *   pixel type read is not supported" for a source of undefined pixel type
 *   converted to another layout, -5 for a layout the rows cannot be written
 *   in, -4 when memory runs out, -10 "The object is not of the expected type"
 *   for an hSrcMinValue that is not a value or an hSrcMaxValue that is not a
 *   value or an hDstMinValue that is not a value or an hDstMaxValue that is
 *   not a value. */
Y_API YResult YImageCopyPlanePtrsEx(
    YPixelFormat srcPixelFormat, HYObject hSrcMinValue, HYObject hSrcMaxValue, const void* pSrcPalette,
    YSizeType srcPaletteSize, YInt32 srcPaletteLength, YUInt32 srcWidth, YUInt32 srcHeight, YSizeType srcStride,
    const void* const* arpSrcPlanes, const YSizeType* arSrcPlaneSizes, YInt32 srcPlaneCount, YUInt32 srcLeft,
    YUInt32 srcTop, YPixelFormat dstPixelFormat, HYObject hDstMinValue, HYObject hDstMaxValue,
    const void* pDstPalette, YSizeType dstPaletteSize, YInt32 dstPaletteLength, YUInt32 dstWidth, YUInt32 dstHeight,
    YSizeType dstStride, void* const* arpDstPlanes, const YSizeType* arDstPlaneSizes, YInt32 dstPlaneCount,
    YUInt32 dstLeft, YUInt32 dstTop, YUInt32 width, YUInt32 height, YUInt32 flags) Y_NOEXCEPT;
/** Copies a rectangle between two sets of planes given by pointers,
 * converting between the two pixel formats with their default ranges and no
 * palettes; otherwise as YImageCopyPlanePtrsEx, flags included.
 * @param srcPixelFormat the source's pixel format; a valid code.
 * @param srcWidth the width of the source planes in pixels.
 * @param srcHeight the height of the source planes in rows; not 0.
 * @param srcStride the bytes from one source row to the next; at least the
 *   bytes of srcWidth pixels.
 * @param[in] arpSrcPlanes a pointer to each source plane, none NULL; not NULL.
 * @param[in] arSrcPlaneSizes the bytes of each source plane, each at least
 *   (srcHeight - 1) x srcStride plus the bytes of srcWidth pixels; not NULL.
 * @param srcPlaneCount the source format's plane count.
 * @param srcLeft the rectangle's first column in the source.
 * @param srcTop the rectangle's first row in the source.
 * @param dstPixelFormat the destination's pixel format; a valid code.
 * @param dstWidth the width of the destination planes in pixels.
 * @param dstHeight the height of the destination planes in rows; not 0.
 * @param dstStride the bytes from one destination row to the next, as
 *   srcStride.
 * @param[in] arpDstPlanes a pointer to each destination plane, whose bytes
 *   receive the rectangle, none NULL; not NULL.
 * @param[in] arDstPlaneSizes the bytes of each destination plane, as
 *   arSrcPlaneSizes; not NULL.
 * @param dstPlaneCount the destination format's plane count.
 * @param dstLeft the rectangle's first column in the destination.
 * @param dstTop the rectangle's first row in the destination.
 * @param width the rectangle's width; 0 copies nothing.
 * @param height the rectangle's height; 0 copies nothing.
 * @param flags 0x100 / 0x200 / 0x400 the destination's reversed channels,
 *   extra channel first, bottom-up rows; 0x1000 / 0x2000 / 0x4000 the same
 *   for the source.
 * @return 0, or the codes of YImageCopyPlanePtrsEx but its palette and range
 *   checks (-10 "srcPixelFormat is invalid", -10 "srcLeft plus width is
 *   greater than srcWidth" and the like, -11 for a NULL plane array, -12 for a
 *   height of 0, -8 for sizes past their bits). */
Y_API YResult YImageCopyPlanePtrs(YPixelFormat srcPixelFormat, YUInt32 srcWidth, YUInt32 srcHeight,
                                  YSizeType srcStride, const void* const* arpSrcPlanes,
                                  const YSizeType* arSrcPlaneSizes, YInt32 srcPlaneCount, YUInt32 srcLeft,
                                  YUInt32 srcTop, YPixelFormat dstPixelFormat, YUInt32 dstWidth, YUInt32 dstHeight,
                                  YSizeType dstStride, void* const* arpDstPlanes, const YSizeType* arDstPlaneSizes,
                                  YInt32 dstPlaneCount, YUInt32 dstLeft, YUInt32 dstTop, YUInt32 width,
                                  YUInt32 height, YUInt32 flags) Y_NOEXCEPT;
/** Copies a rectangle between two sets of planes held in YBuffer objects,
 * with ranges and palettes (the palettes as YBuffer objects too): each
 * buffer's memory and size, then YImageCopyPlanePtrsEx.
 * @param srcPixelFormat the source's pixel format; a valid code.
 * @param[in] hSrcMinValue the source's per-channel minimum (a YArray in its
 *   channel order); NULL for the format's defaults.
 * @param[in] hSrcMaxValue the source's per-channel maximum, as hSrcMinValue.
 * @param[in] hSrcPalette the YBuffer of the source's palette entries, its
 *   size exactly that of srcPaletteLength entries; NULL for none.
 * @param srcPaletteLength the source palette's entries, 0 to the format's
 *   most.
 * @param srcWidth the width of the source planes in pixels.
 * @param srcHeight the height of the source planes in rows; not 0.
 * @param srcStride the bytes from one source row to the next; at least the
 *   bytes of srcWidth pixels.
 * @param[in] arhSrcPlanes the YBuffer of each source plane, none NULL, each of
 *   at least (srcHeight - 1) x srcStride plus the bytes of srcWidth pixels;
 *   NULL only when srcPlaneCount is 0.
 * @param srcPlaneCount the source format's plane count; at most 15.
 * @param srcLeft the rectangle's first column in the source.
 * @param srcTop the rectangle's first row in the source.
 * @param dstPixelFormat the destination's pixel format; a valid code.
 * @param[in] hDstMinValue the destination's per-channel minimum; NULL for the
 *   format's defaults.
 * @param[in] hDstMaxValue the destination's per-channel maximum; NULL for the
 *   format's defaults.
 * @param[in] hDstPalette the YBuffer of the destination's palette entries, as
 *   hSrcPalette; NULL for none.
 * @param dstPaletteLength the destination palette's entries.
 * @param dstWidth the width of the destination planes in pixels.
 * @param dstHeight the height of the destination planes in rows; not 0.
 * @param dstStride the bytes from one destination row to the next, as
 *   srcStride.
 * @param[in] arhDstPlanes the YBuffer of each destination plane, whose bytes
 *   receive the rectangle, as arhSrcPlanes; NULL only when dstPlaneCount is
 *   0.
 * @param dstPlaneCount the destination format's plane count; at most 15.
 * @param dstLeft the rectangle's first column in the destination.
 * @param dstTop the rectangle's first row in the destination.
 * @param width the rectangle's width; 0 copies nothing.
 * @param height the rectangle's height; 0 copies nothing.
 * @param flags the sides' channel and row orders, as YImageCopyPlanePtrsEx
 *   takes them.
 * @return 0, or -11 "arhSrcPlanes is NULL" with a plane count, -12
 *   "srcPlaneCount is out of range" above 15, the same for the destination
 *   ("arhDstPlanes is NULL", "dstPlaneCount is out of range"), -11 "One of
 *   arhSrcPlanes elements is NULL", -11 "One of arhDstPlanes elements is
 *   NULL", then the codes of YImageCopyPlanePtrsEx (-10 "srcPlaneCount do not
 *   match srcPixelFormat" for a count below the format's, a palette buffer
 *   whose size does not match its length among them), -10 "The object is not of
 *   the expected type" for an hSrcMinValue that is not a value or an
 *   hSrcMaxValue that is not a value or an hSrcPalette that is not a buffer or
 *   an hDstMinValue that is not a value or an hDstMaxValue that is not a
 *   value or an hDstPalette that is not a buffer. */
Y_API YResult YImageCopyPlanesEx(
    YPixelFormat srcPixelFormat, HYObject hSrcMinValue, HYObject hSrcMaxValue, HYObject hSrcPalette,
    YInt32 srcPaletteLength, YUInt32 srcWidth, YUInt32 srcHeight, YSizeType srcStride, const HYObject* arhSrcPlanes,
    YInt32 srcPlaneCount, YUInt32 srcLeft, YUInt32 srcTop, YPixelFormat dstPixelFormat, HYObject hDstMinValue,
    HYObject hDstMaxValue, HYObject hDstPalette, YInt32 dstPaletteLength, YUInt32 dstWidth, YUInt32 dstHeight,
    YSizeType dstStride, const HYObject* arhDstPlanes, YInt32 dstPlaneCount, YUInt32 dstLeft, YUInt32 dstTop,
    YUInt32 width, YUInt32 height, YUInt32 flags) Y_NOEXCEPT;
/** Copies a rectangle between two sets of planes held in YBuffer objects,
 * converting between the two pixel formats with their default ranges and no
 * palettes, as YImageCopyPlanesEx.
 * @param srcPixelFormat the source's pixel format; a valid code.
 * @param srcWidth the width of the source planes in pixels.
 * @param srcHeight the height of the source planes in rows; not 0.
 * @param srcStride the bytes from one source row to the next; at least the
 *   bytes of srcWidth pixels.
 * @param[in] arhSrcPlanes the YBuffer of each source plane, none NULL; NULL
 *   only when srcPlaneCount is 0.
 * @param srcPlaneCount the source format's plane count; at most 15.
 * @param srcLeft the rectangle's first column in the source.
 * @param srcTop the rectangle's first row in the source.
 * @param dstPixelFormat the destination's pixel format; a valid code.
 * @param dstWidth the width of the destination planes in pixels.
 * @param dstHeight the height of the destination planes in rows; not 0.
 * @param dstStride the bytes from one destination row to the next, as
 *   srcStride.
 * @param[in] arhDstPlanes the YBuffer of each destination plane, whose bytes
 *   receive the rectangle, none NULL; NULL only when dstPlaneCount is 0.
 * @param dstPlaneCount the destination format's plane count; at most 15.
 * @param dstLeft the rectangle's first column in the destination.
 * @param dstTop the rectangle's first row in the destination.
 * @param width the rectangle's width; 0 copies nothing.
 * @param height the rectangle's height; 0 copies nothing.
 * @param flags the sides' channel and row orders, as YImageCopyPlanePtrsEx
 *   takes them.
 * @return 0, or the codes of YImageCopyPlanesEx but its palette and range
 *   checks (-11 "arhSrcPlanes is NULL", -12 "srcPlaneCount is out of range",
 *   -11 "One of arhSrcPlanes elements is NULL" and the like, and those of
 *   YImageCopyPlanePtrsEx for the sizes and the rectangle). */
Y_API YResult YImageCopyPlanes(YPixelFormat srcPixelFormat, YUInt32 srcWidth, YUInt32 srcHeight, YSizeType srcStride,
                               const HYObject* arhSrcPlanes, YInt32 srcPlaneCount, YUInt32 srcLeft, YUInt32 srcTop,
                               YPixelFormat dstPixelFormat, YUInt32 dstWidth, YUInt32 dstHeight, YSizeType dstStride,
                               const HYObject* arhDstPlanes, YInt32 dstPlaneCount, YUInt32 dstLeft, YUInt32 dstTop,
                               YUInt32 width, YUInt32 height, YUInt32 flags) Y_NOEXCEPT;
/** Copies a rectangle of the caller's planes, held in YBuffer objects and
 * described with their ranges and palette, into an image at (dstLeft,
 * dstTop), converting to the image's pixel format, ranges and palette. The
 * image's planes are always written in natural channel order and top-down:
 * flags bits 8 to 11 are cleared; the source's own options (0x1000 reverse,
 * 0x2000 extra channel first, 0x4000 bottom-up) apply.
 * @param[in,out] hImage the destination image; not NULL.
 * @param pixelFormat the caller's pixel format; a valid code.
 * @param[in] hMinValue the caller's per-channel minimum (a YArray in its
 *   channel order); NULL for the format's defaults.
 * @param[in] hMaxValue the caller's per-channel maximum, as hMinValue.
 * @param[in] hPalette the YBuffer of the caller's palette entries, its size
 *   exactly that of paletteLength entries; NULL for none.
 * @param paletteLength the caller's palette entries, 0 to the format's most.
 * @param width the width of the caller's planes in pixels.
 * @param height the height of the caller's planes in rows; not 0.
 * @param stride the bytes from one of the caller's rows to the next; at least
 *   the bytes of width pixels.
 * @param[in] arhPlanes the YBuffer of each of the caller's planes, none NULL,
 *   each of at least (height - 1) x stride plus the bytes of width pixels;
 *   NULL only when planeCount is 0.
 * @param planeCount the caller's format's plane count; at most 15.
 * @param left the rectangle's first column in the caller's planes.
 * @param top the rectangle's first row in the caller's planes.
 * @param dstLeft the rectangle's first column in the image.
 * @param dstTop the rectangle's first row in the image.
 * @param rectWidth the rectangle's width; 0 copies nothing.
 * @param rectHeight the rectangle's height; 0 copies nothing.
 * @param flags the caller's side's options, above.
 * @return 0, or -11 for a NULL hImage, then the codes of YImageCopyPlanesEx
 *   with the caller's planes as its source (their messages name the source:
 *   -10 "srcLeft plus width is greater than srcWidth", -11 "One of
 *   arhSrcPlanes elements is NULL") and the image as its destination (-10
 *   "dstLeft plus width is greater than dstWidth" or "dstTop plus height is
 *   greater than dstHeight" for a rectangle past the image), -10 "The object is
 *   not of the expected type" for an hImage that is not an image or an
 *   hMinValue that is not a value or an hMaxValue that is not a value or an
 *   hPalette that is not a buffer. */
Y_API YResult YImageCopyFromPlanesEx(HYObject hImage, YPixelFormat pixelFormat, HYObject hMinValue,
                                     HYObject hMaxValue, HYObject hPalette, YInt32 paletteLength, YUInt32 width,
                                     YUInt32 height, YSizeType stride, const HYObject* arhPlanes, YInt32 planeCount,
                                     YUInt32 left, YUInt32 top, YUInt32 dstLeft, YUInt32 dstTop, YUInt32 rectWidth,
                                     YUInt32 rectHeight, YUInt32 flags) Y_NOEXCEPT;
/** Copies a rectangle of an image at (srcLeft, srcTop) into the caller's
 * planes, held in YBuffer objects and described with their ranges and
 * palette, converting from the image's pixel format, ranges and palette. The
 * image's planes are always read in natural channel order and top-down:
 * flags bits 12 to 15 are cleared; the caller's side's options (0x100
 * reverse, 0x200 extra channel first, 0x400 bottom-up) apply.
 * @param[in] hImage the source image; not NULL.
 * @param srcLeft the rectangle's first column in the image.
 * @param srcTop the rectangle's first row in the image.
 * @param pixelFormat the caller's pixel format; a valid code.
 * @param[in] hMinValue the caller's per-channel minimum (a YArray in its
 *   channel order); NULL for the format's defaults.
 * @param[in] hMaxValue the caller's per-channel maximum, as hMinValue.
 * @param[in] hPalette the YBuffer of the caller's palette entries, its size
 *   exactly that of paletteLength entries; NULL for none.
 * @param paletteLength the caller's palette entries, 0 to the format's most.
 * @param width the width of the caller's planes in pixels.
 * @param height the height of the caller's planes in rows; not 0.
 * @param stride the bytes from one of the caller's rows to the next; at least
 *   the bytes of width pixels.
 * @param[in] arhPlanes the YBuffer of each of the caller's planes, whose bytes
 *   receive the rectangle, none NULL, each of at least (height - 1) x stride
 *   plus the bytes of width pixels; NULL only when planeCount is 0.
 * @param planeCount the caller's format's plane count; at most 15.
 * @param left the rectangle's first column in the caller's planes.
 * @param top the rectangle's first row in the caller's planes.
 * @param rectWidth the rectangle's width; 0 copies nothing.
 * @param rectHeight the rectangle's height; 0 copies nothing.
 * @param flags the caller's side's options, above.
 * @return 0, or -11 for a NULL hImage, then the codes of YImageCopyPlanesEx
 *   with the image as its source (-10 "srcLeft plus width is greater than
 *   srcWidth" or "srcTop plus height is greater than srcHeight" for a
 *   rectangle past the image) and the caller's planes as its destination
 *   (their messages name the destination: "dstPixelFormat is invalid", -11
 *   "One of arhDstPlanes elements is NULL"), -10 "The object is not of the
 *   expected type" for an hImage that is not an image or an hMinValue that is
 *   not a value or an hMaxValue that is not a value or an hPalette that is
 *   not a buffer. */
Y_API YResult YImageCopyToPlanesEx(HYObject hImage, YUInt32 srcLeft, YUInt32 srcTop, YPixelFormat pixelFormat,
                                   HYObject hMinValue, HYObject hMaxValue, HYObject hPalette, YInt32 paletteLength,
                                   YUInt32 width, YUInt32 height, YSizeType stride, const HYObject* arhPlanes,
                                   YInt32 planeCount, YUInt32 left, YUInt32 top, YUInt32 rectWidth,
                                   YUInt32 rectHeight, YUInt32 flags) Y_NOEXCEPT;
/** Copies a rectangle of the caller's planes, held in YBuffer objects, into
 * an image, converting from their pixel format with its default ranges and no
 * palette, as YImageCopyFromPlanesEx (flags bits 8 to 11 cleared).
 * @param[in,out] hImage the destination image; not NULL.
 * @param pixelFormat the caller's pixel format; a valid code.
 * @param width the width of the caller's planes in pixels.
 * @param height the height of the caller's planes in rows; not 0.
 * @param stride the bytes from one of the caller's rows to the next; at least
 *   the bytes of width pixels.
 * @param[in] arhPlanes the YBuffer of each of the caller's planes, none NULL;
 *   NULL only when planeCount is 0.
 * @param planeCount the caller's format's plane count; at most 15.
 * @param left the rectangle's first column in the caller's planes.
 * @param top the rectangle's first row in the caller's planes.
 * @param dstLeft the rectangle's first column in the image.
 * @param dstTop the rectangle's first row in the image.
 * @param rectWidth the rectangle's width; 0 copies nothing.
 * @param rectHeight the rectangle's height; 0 copies nothing.
 * @param flags 0x1000 / 0x2000 / 0x4000: the caller's channels reversed,
 *   extra channel first, rows bottom-up.
 * @return 0, or the codes of YImageCopyFromPlanesEx (-11 for a NULL hImage,
 *   -10 "dstLeft plus width is greater than dstWidth" for a rectangle past the
 *   image, and the like), -10 "The object is not of the expected type" for an
 *   hImage that is not an image. */
Y_API YResult YImageCopyFromPlanes(HYObject hImage, YPixelFormat pixelFormat, YUInt32 width, YUInt32 height,
                                   YSizeType stride, const HYObject* arhPlanes, YInt32 planeCount, YUInt32 left,
                                   YUInt32 top, YUInt32 dstLeft, YUInt32 dstTop, YUInt32 rectWidth,
                                   YUInt32 rectHeight, YUInt32 flags) Y_NOEXCEPT;
/** Copies a rectangle of an image into the caller's planes, held in YBuffer
 * objects, converting to their pixel format with its default ranges and no
 * palette, as YImageCopyToPlanesEx (flags bits 12 to 15 cleared).
 * @param[in] hImage the source image; not NULL.
 * @param srcLeft the rectangle's first column in the image.
 * @param srcTop the rectangle's first row in the image.
 * @param pixelFormat the caller's pixel format; a valid code.
 * @param width the width of the caller's planes in pixels.
 * @param height the height of the caller's planes in rows; not 0.
 * @param stride the bytes from one of the caller's rows to the next; at least
 *   the bytes of width pixels.
 * @param[in] arhPlanes the YBuffer of each of the caller's planes, whose bytes
 *   receive the rectangle, none NULL; NULL only when planeCount is 0.
 * @param planeCount the caller's format's plane count; at most 15.
 * @param left the rectangle's first column in the caller's planes.
 * @param top the rectangle's first row in the caller's planes.
 * @param rectWidth the rectangle's width; 0 copies nothing.
 * @param rectHeight the rectangle's height; 0 copies nothing.
 * @param flags 0x100 / 0x200 / 0x400: the caller's channels reversed, extra
 *   channel first, rows bottom-up.
 * @return 0, or the codes of YImageCopyToPlanesEx (-11 for a NULL hImage, -10
 *   "srcLeft plus width is greater than srcWidth" for a rectangle past the
 *   image, and the like), -10 "The object is not of the expected type" for an
 *   hImage that is not an image. */
Y_API YResult YImageCopyToPlanes(HYObject hImage, YUInt32 srcLeft, YUInt32 srcTop, YPixelFormat pixelFormat,
                                 YUInt32 width, YUInt32 height, YSizeType stride, const HYObject* arhPlanes,
                                 YInt32 planeCount, YUInt32 left, YUInt32 top, YUInt32 rectWidth, YUInt32 rectHeight,
                                 YUInt32 flags) Y_NOEXCEPT;
/** @} */
/** \addtogroup images
 * @{ */

/** Copies a rectangle between two blocks of pixels of one plane each (given
 * by pointers), converting between their pixel formats with default ranges
 * and no palettes; otherwise as YImageCopyPlanePtrsEx, both sides' flags
 * included.
 * @param srcPixelFormat the source's pixel format; valid, of one plane.
 * @param srcWidth the width of the source block in pixels.
 * @param srcHeight the height of the source block in rows; not 0.
 * @param srcStride the bytes from one source row to the next; at least the
 *   bytes of srcWidth pixels.
 * @param[in] pSrcPixels the source block; not NULL.
 * @param srcPixelsSize the bytes at pSrcPixels: at least (srcHeight - 1) x
 *   srcStride plus the bytes of srcWidth pixels.
 * @param srcLeft the rectangle's first column in the source.
 * @param srcTop the rectangle's first row in the source.
 * @param dstPixelFormat the destination's pixel format; valid, of one plane.
 * @param dstWidth the width of the destination block in pixels.
 * @param dstHeight the height of the destination block in rows; not 0.
 * @param dstStride the bytes from one destination row to the next, as
 *   srcStride.
 * @param[out] pDstPixels the destination block, which receives the
 *   rectangle; not NULL.
 * @param dstPixelsSize the bytes at pDstPixels, as srcPixelsSize.
 * @param dstLeft the rectangle's first column in the destination.
 * @param dstTop the rectangle's first row in the destination.
 * @param width the rectangle's width; 0 copies nothing.
 * @param height the rectangle's height; 0 copies nothing.
 * @param flags 0x100 / 0x200 / 0x400 the destination's reversed channels,
 *   extra channel first, bottom-up rows; 0x1000 / 0x2000 / 0x4000 the same
 *   for the source.
 * @return 0, or -10 "srcPixelFormat is invalid" or "srcPixelFormat specifies
 *   more than one plane", -10 "dstPixelFormat is invalid" or "dstPixelFormat
 *   specifies more than one plane", then the codes of YImageCopyPlanePtrs (-11
 *   "One of arpSrcPlanes elements is NULL" for a NULL pSrcPixels, -10 "One of
 *   arSrcPlaneSizes elements is less than expected for srcPixelFormat,
 *   srcWidth and srcHeight" for a block too small, and the same for the
 *   destination). */
Y_API YResult YImageCopyPixelsPtr(YPixelFormat srcPixelFormat, YUInt32 srcWidth, YUInt32 srcHeight,
                                  YSizeType srcStride, const void* pSrcPixels, YSizeType srcPixelsSize,
                                  YUInt32 srcLeft, YUInt32 srcTop, YPixelFormat dstPixelFormat, YUInt32 dstWidth,
                                  YUInt32 dstHeight, YSizeType dstStride, void* pDstPixels, YSizeType dstPixelsSize,
                                  YUInt32 dstLeft, YUInt32 dstTop, YUInt32 width, YUInt32 height,
                                  YUInt32 flags) Y_NOEXCEPT;
/** Copies a rectangle between two blocks of pixels of one plane each, held in
 * YBuffer objects, converting between their pixel formats with default ranges
 * and no palettes, as YImageCopyPixelsPtr.
 * @param srcPixelFormat the source's pixel format; valid, of one plane.
 * @param srcWidth the width of the source block in pixels.
 * @param srcHeight the height of the source block in rows; not 0.
 * @param srcStride the bytes from one source row to the next; at least the
 *   bytes of srcWidth pixels.
 * @param[in] hSrcPixels the YBuffer of the source block, of at least
 *   (srcHeight - 1) x srcStride plus the bytes of srcWidth pixels; not NULL.
 * @param srcLeft the rectangle's first column in the source.
 * @param srcTop the rectangle's first row in the source.
 * @param dstPixelFormat the destination's pixel format; valid, of one plane.
 * @param dstWidth the width of the destination block in pixels.
 * @param dstHeight the height of the destination block in rows; not 0.
 * @param dstStride the bytes from one destination row to the next, as
 *   srcStride.
 * @param[in] hDstPixels the YBuffer of the destination block, whose bytes
 *   receive the rectangle, as hSrcPixels; not NULL.
 * @param dstLeft the rectangle's first column in the destination.
 * @param dstTop the rectangle's first row in the destination.
 * @param width the rectangle's width; 0 copies nothing.
 * @param height the rectangle's height; 0 copies nothing.
 * @param flags the sides' channel and row orders, as YImageCopyPixelsPtr takes
 *   them.
 * @return 0, or -10 "srcPixelFormat is invalid" or "srcPixelFormat specifies
 *   more than one plane", the same for dstPixelFormat, -11 "One of
 *   arhSrcPlanes elements is NULL" for a NULL hSrcPixels, -11 "One of
 *   arhDstPlanes elements is NULL" for a NULL hDstPixels, then the codes of
 *   YImageCopyPlanes for the sizes and the rectangle, -10 "The object is not of
 *   the expected type" for an hSrcPixels that is not a buffer or an hDstPixels
 *   that is not a buffer. */
Y_API YResult YImageCopyPixels(YPixelFormat srcPixelFormat, YUInt32 srcWidth, YUInt32 srcHeight, YSizeType srcStride,
                               HYObject hSrcPixels, YUInt32 srcLeft, YUInt32 srcTop, YPixelFormat dstPixelFormat,
                               YUInt32 dstWidth, YUInt32 dstHeight, YSizeType dstStride, HYObject hDstPixels,
                               YUInt32 dstLeft, YUInt32 dstTop, YUInt32 width, YUInt32 height,
                               YUInt32 flags) Y_NOEXCEPT;
/** Copies a rectangle of the caller's planes, given by pointers and described
 * with their ranges and palette, into an image at (dstLeft, dstTop),
 * converting to the image's pixel format, ranges and palette. The image's
 * planes are always written in natural channel order and top-down: flags bits
 * 8 to 11 are cleared; the caller's side's options (0x1000 reverse, 0x2000
 * extra channel first, 0x4000 bottom-up) apply.
 * @param[in,out] hImage the destination image; not NULL.
 * @param pixelFormat the caller's pixel format; a valid code.
 * @param[in] hMinValue the caller's per-channel minimum (a YArray in its
 *   channel order); NULL for the format's defaults.
 * @param[in] hMaxValue the caller's per-channel maximum, as hMinValue.
 * @param[in] pPalette the caller's palette entries; NULL only when
 *   paletteSize is 0.
 * @param paletteSize the bytes at pPalette: exactly the size of paletteLength
 *   entries.
 * @param paletteLength the caller's palette entries, 0 to the format's most.
 * @param width the width of the caller's planes in pixels.
 * @param height the height of the caller's planes in rows; not 0.
 * @param stride the bytes from one of the caller's rows to the next; at least
 *   the bytes of width pixels.
 * @param[in] arpPlanes a pointer to each of the caller's planes, none NULL;
 *   not NULL.
 * @param[in] arPlaneSizes the bytes of each plane, each at least (height - 1)
 *   x stride plus the bytes of width pixels; not NULL.
 * @param planeCount the caller's format's plane count.
 * @param left the rectangle's first column in the caller's planes.
 * @param top the rectangle's first row in the caller's planes.
 * @param dstLeft the rectangle's first column in the image.
 * @param dstTop the rectangle's first row in the image.
 * @param rectWidth the rectangle's width; 0 copies nothing.
 * @param rectHeight the rectangle's height; 0 copies nothing.
 * @param flags the caller's side's options, above.
 * @return 0, or -11 for a NULL hImage, then the codes of YImageCopyPlanePtrsEx
 *   with the caller's planes as its source (their messages name the source:
 *   -11 "arpSrcPlanes is NULL", -10 "srcPlaneCount do not match
 *   srcPixelFormat", -11 "pSrcPalette is NULL") and the image as its
 *   destination (-10 "dstLeft plus width is greater than dstWidth" or "dstTop
 *   plus height is greater than dstHeight" for a rectangle past the image),
 *   -10 "The object is not of the expected type" for an hImage that is not
 *   an image or an hMinValue that is not a value or an hMaxValue that is
 *   not a value. */
Y_API YResult YImageCopyFromPlanePtrsEx(HYObject hImage, YPixelFormat pixelFormat, HYObject hMinValue,
                                        HYObject hMaxValue, const void* pPalette, YSizeType paletteSize,
                                        YInt32 paletteLength, YUInt32 width, YUInt32 height, YSizeType stride,
                                        const void* const* arpPlanes, const YSizeType* arPlaneSizes,
                                        YInt32 planeCount, YUInt32 left, YUInt32 top, YUInt32 dstLeft,
                                        YUInt32 dstTop, YUInt32 rectWidth, YUInt32 rectHeight,
                                        YUInt32 flags) Y_NOEXCEPT;
/** Copies a rectangle of the caller's planes, given by pointers, into an
 * image, converting from their pixel format with its default ranges and no
 * palette, as YImageCopyFromPlanePtrsEx (flags bits 8 to 11 cleared).
 * @param[in,out] hImage the destination image; not NULL.
 * @param pixelFormat the caller's pixel format; a valid code.
 * @param width the width of the caller's planes in pixels.
 * @param height the height of the caller's planes in rows; not 0.
 * @param stride the bytes from one of the caller's rows to the next; at least
 *   the bytes of width pixels.
 * @param[in] arpPlanes a pointer to each of the caller's planes, none NULL;
 *   not NULL.
 * @param[in] arPlaneSizes the bytes of each plane, each at least (height - 1)
 *   x stride plus the bytes of width pixels; not NULL.
 * @param planeCount the caller's format's plane count.
 * @param left the rectangle's first column in the caller's planes.
 * @param top the rectangle's first row in the caller's planes.
 * @param dstLeft the rectangle's first column in the image.
 * @param dstTop the rectangle's first row in the image.
 * @param rectWidth the rectangle's width; 0 copies nothing.
 * @param rectHeight the rectangle's height; 0 copies nothing.
 * @param flags 0x1000 / 0x2000 / 0x4000: the caller's channels reversed,
 *   extra channel first, rows bottom-up.
 * @return 0, or the codes of YImageCopyFromPlanePtrsEx (-11 for a NULL
 *   hImage, -11 "arpSrcPlanes is NULL", -10 "dstLeft plus width is greater
 *   than dstWidth" for a rectangle past the image, and the like), -10 "The
 *   object is not of the expected type" for an hImage that is not an image. */
Y_API YResult YImageCopyFromPlanePtrs(HYObject hImage, YPixelFormat pixelFormat, YUInt32 width, YUInt32 height,
                                      YSizeType stride, const void* const* arpPlanes, const YSizeType* arPlaneSizes,
                                      YInt32 planeCount, YUInt32 left, YUInt32 top, YUInt32 dstLeft, YUInt32 dstTop,
                                      YUInt32 rectWidth, YUInt32 rectHeight, YUInt32 flags) Y_NOEXCEPT;
/** Copies a rectangle of the caller's block of pixels of one plane (given by
 * a pointer) into an image, converting from its pixel format with its default
 * ranges and no palette, as YImageCopyFromPlanePtrs (flags bits 8 to 11
 * cleared).
 * @param[in,out] hImage the destination image; not NULL.
 * @param pixelFormat the block's pixel format; valid, of one plane.
 * @param width the width of the block in pixels.
 * @param height the height of the block in rows; not 0.
 * @param stride the bytes from one of the block's rows to the next; at least
 *   the bytes of width pixels.
 * @param[in] pPixels the block; not NULL.
 * @param pixelsSize the bytes at pPixels: at least (height - 1) x stride plus
 *   the bytes of width pixels.
 * @param left the rectangle's first column in the block.
 * @param top the rectangle's first row in the block.
 * @param dstLeft the rectangle's first column in the image.
 * @param dstTop the rectangle's first row in the image.
 * @param rectWidth the rectangle's width; 0 copies nothing.
 * @param rectHeight the rectangle's height; 0 copies nothing.
 * @param flags 0x1000 / 0x2000 / 0x4000: the block's channels reversed, extra
 *   channel first, rows bottom-up.
 * @return 0, or -10 "srcPixelFormat is invalid" or "srcPixelFormat specifies
 *   more than one plane" (before the image is looked at), -11 for a NULL
 *   hImage, then the codes of YImageCopyFromPlanePtrs (-11 "One of
 *   arpSrcPlanes elements is NULL" for a NULL pPixels, -10 "One of
 *   arSrcPlaneSizes elements is less than expected for srcPixelFormat,
 *   srcWidth and srcHeight" for a block too small, and the like), -10 "The
 *   object is not of the expected type" for an hImage that is not an image. */
Y_API YResult YImageCopyFromPixelsPtr(HYObject hImage, YPixelFormat pixelFormat, YUInt32 width, YUInt32 height,
                                      YSizeType stride, const void* pPixels, YSizeType pixelsSize, YUInt32 left,
                                      YUInt32 top, YUInt32 dstLeft, YUInt32 dstTop, YUInt32 rectWidth,
                                      YUInt32 rectHeight, YUInt32 flags) Y_NOEXCEPT;
/** Copies a rectangle of the caller's block of pixels of one plane, held in a
 * YBuffer, into an image, converting from its pixel format with its default
 * ranges and no palette, as YImageCopyFromPlanes (flags bits 8 to 11
 * cleared).
 * @param[in,out] hImage the destination image; not NULL.
 * @param pixelFormat the block's pixel format; valid, of one plane.
 * @param width the width of the block in pixels.
 * @param height the height of the block in rows; not 0.
 * @param stride the bytes from one of the block's rows to the next; at least
 *   the bytes of width pixels.
 * @param[in] hPixels the YBuffer of the block, of at least (height - 1) x
 *   stride plus the bytes of width pixels; not NULL.
 * @param left the rectangle's first column in the block.
 * @param top the rectangle's first row in the block.
 * @param dstLeft the rectangle's first column in the image.
 * @param dstTop the rectangle's first row in the image.
 * @param rectWidth the rectangle's width; 0 copies nothing.
 * @param rectHeight the rectangle's height; 0 copies nothing.
 * @param flags 0x1000 / 0x2000 / 0x4000: the block's channels reversed, extra
 *   channel first, rows bottom-up.
 * @return 0, or -10 "srcPixelFormat is invalid" or "srcPixelFormat specifies
 *   more than one plane" (before the image is looked at), -11 for a NULL
 *   hImage, -11 "One of arhSrcPlanes elements is NULL" for a NULL hPixels,
 *   then the codes of YImageCopyFromPlanes for the size and the rectangle, -10
 *   "The object is not of the expected type" for an hImage that is not an image
 *   or an hPixels that is not a buffer. */
Y_API YResult YImageCopyFromPixels(HYObject hImage, YPixelFormat pixelFormat, YUInt32 width, YUInt32 height,
                                   YSizeType stride, HYObject hPixels, YUInt32 left, YUInt32 top, YUInt32 dstLeft,
                                   YUInt32 dstTop, YUInt32 rectWidth, YUInt32 rectHeight, YUInt32 flags) Y_NOEXCEPT;
/** Copies the whole of the caller's block of pixels of one plane (given by a
 * pointer) into an image with its first pixel at (dstLeft, dstTop),
 * converting from its pixel format with its default ranges and no palette:
 * YImageCopyFromPixelsPtr with the block's own width and height as the
 * rectangle.
 * @param[in,out] hImage the destination image; not NULL.
 * @param pixelFormat the block's pixel format; valid, of one plane.
 * @param width the width of the block in pixels; it must fit the image from
 *   dstLeft.
 * @param height the height of the block in rows, not 0; it must fit the image
 *   from dstTop.
 * @param stride the bytes from one of the block's rows to the next; at least
 *   the bytes of width pixels.
 * @param[in] pPixels the block; not NULL.
 * @param pixelsSize the bytes at pPixels: at least (height - 1) x stride plus
 *   the bytes of width pixels.
 * @param dstLeft the column of the image that receives the block's first
 *   column.
 * @param dstTop the row of the image that receives the block's first row.
 * @param flags 0x1000 / 0x2000 / 0x4000: the block's channels reversed, extra
 *   channel first, rows bottom-up.
 * @return 0, or the codes of YImageCopyFromPixelsPtr (-10 "srcPixelFormat is
 *   invalid", -11 for a NULL hImage, -10 "dstLeft plus width is greater than
 *   dstWidth" for a block that passes the image's edge, and the like), -10 "The
 *   object is not of the expected type" for an hImage that is not an image. */
Y_API YResult YImageCopyAllFromPixelsPtr(HYObject hImage, YPixelFormat pixelFormat, YUInt32 width, YUInt32 height,
                                         YSizeType stride, const void* pPixels, YSizeType pixelsSize, YUInt32 dstLeft,
                                         YUInt32 dstTop, YUInt32 flags) Y_NOEXCEPT;
/** Copies the whole of the caller's block of pixels of one plane, held in a
 * YBuffer, into an image with its first pixel at (dstLeft, dstTop),
 * converting from its pixel format with its default ranges and no palette:
 * YImageCopyFromPixels with the block's own width and height as the
 * rectangle.
 * @param[in,out] hImage the destination image; not NULL.
 * @param pixelFormat the block's pixel format; valid, of one plane.
 * @param width the width of the block in pixels; it must fit the image from
 *   dstLeft.
 * @param height the height of the block in rows, not 0; it must fit the image
 *   from dstTop.
 * @param stride the bytes from one of the block's rows to the next; at least
 *   the bytes of width pixels.
 * @param[in] hPixels the YBuffer of the block, of at least (height - 1) x
 *   stride plus the bytes of width pixels; not NULL.
 * @param dstLeft the column of the image that receives the block's first
 *   column.
 * @param dstTop the row of the image that receives the block's first row.
 * @param flags 0x1000 / 0x2000 / 0x4000: the block's channels reversed, extra
 *   channel first, rows bottom-up.
 * @return 0, or the codes of YImageCopyFromPixels (-10 "srcPixelFormat is
 *   invalid", -11 for a NULL hImage, -11 "One of arhSrcPlanes elements is
 *   NULL" for a NULL hPixels, -10 "dstTop plus height is greater than
 *   dstHeight" for a block that passes the image's edge, and the like), -10
 *   "The object is not of the expected type" for an hImage that is not an image
 *   or an hPixels that is not a buffer. */
Y_API YResult YImageCopyAllFromPixels(HYObject hImage, YPixelFormat pixelFormat, YUInt32 width, YUInt32 height,
                                      YSizeType stride, HYObject hPixels, YUInt32 dstLeft, YUInt32 dstTop,
                                      YUInt32 flags) Y_NOEXCEPT;
/** Copies a rectangle of an image at (srcLeft, srcTop) into the caller's
 * planes, given by pointers and described with their ranges and palette,
 * converting from the image's pixel format, ranges and palette. The image's
 * planes are always read in natural channel order and top-down: flags bits 12
 * to 15 are cleared; the caller's side's options (0x100 reverse, 0x200 extra
 * channel first, 0x400 bottom-up) apply.
 * @param[in] hImage the source image; not NULL.
 * @param srcLeft the rectangle's first column in the image.
 * @param srcTop the rectangle's first row in the image.
 * @param pixelFormat the caller's pixel format; a valid code.
 * @param[in] hMinValue the caller's per-channel minimum (a YArray in its
 *   channel order); NULL for the format's defaults.
 * @param[in] hMaxValue the caller's per-channel maximum, as hMinValue.
 * @param[in] pPalette the caller's palette entries (an indexed destination
 *   receives the indexes of the entries nearest the image's pixels); NULL
 *   only when paletteSize is 0.
 * @param paletteSize the bytes at pPalette: exactly the size of paletteLength
 *   entries.
 * @param paletteLength the caller's palette entries, 0 to the format's most.
 * @param width the width of the caller's planes in pixels.
 * @param height the height of the caller's planes in rows; not 0.
 * @param stride the bytes from one of the caller's rows to the next; at least
 *   the bytes of width pixels.
 * @param[in] arpPlanes a pointer to each of the caller's planes, whose bytes
 *   receive the rectangle, none NULL; not NULL.
 * @param[in] arPlaneSizes the bytes of each plane, each at least (height - 1)
 *   x stride plus the bytes of width pixels; not NULL.
 * @param planeCount the caller's format's plane count.
 * @param left the rectangle's first column in the caller's planes.
 * @param top the rectangle's first row in the caller's planes.
 * @param rectWidth the rectangle's width; 0 copies nothing.
 * @param rectHeight the rectangle's height; 0 copies nothing.
 * @param flags the caller's side's options, above.
 * @return 0, or -11 for a NULL hImage, then the codes of YImageCopyPlanePtrsEx
 *   with the image as its source (-10 "srcLeft plus width is greater than
 *   srcWidth" or "srcTop plus height is greater than srcHeight" for a
 *   rectangle past the image) and the caller's planes as its destination
 *   (their messages name the destination: -11 "arpDstPlanes is NULL", -10
 *   "dstPlaneCount do not match dstPixelFormat", -11 "pDstPalette is
 *   NULL"), -10 "The object is not of the expected type" for an hImage that is
 *   not an image or an hMinValue that is not a value or an hMaxValue that is
 *   not a value. */
Y_API YResult YImageCopyToPlanePtrsEx(HYObject hImage, YUInt32 srcLeft, YUInt32 srcTop, YPixelFormat pixelFormat,
                                      HYObject hMinValue, HYObject hMaxValue, const void* pPalette,
                                      YSizeType paletteSize, YInt32 paletteLength, YUInt32 width, YUInt32 height,
                                      YSizeType stride, void* const* arpPlanes, const YSizeType* arPlaneSizes,
                                      YInt32 planeCount, YUInt32 left, YUInt32 top, YUInt32 rectWidth,
                                      YUInt32 rectHeight, YUInt32 flags) Y_NOEXCEPT;
/** Copies a rectangle of an image into the caller's planes, given by
 * pointers, converting to their pixel format with its default ranges and no
 * palette, as YImageCopyToPlanePtrsEx (flags bits 12 to 15 cleared).
 * @param[in] hImage the source image; not NULL.
 * @param srcLeft the rectangle's first column in the image.
 * @param srcTop the rectangle's first row in the image.
 * @param pixelFormat the caller's pixel format; a valid code.
 * @param width the width of the caller's planes in pixels.
 * @param height the height of the caller's planes in rows; not 0.
 * @param stride the bytes from one of the caller's rows to the next; at least
 *   the bytes of width pixels.
 * @param[in] arpPlanes a pointer to each of the caller's planes, whose bytes
 *   receive the rectangle, none NULL; not NULL.
 * @param[in] arPlaneSizes the bytes of each plane, each at least (height - 1)
 *   x stride plus the bytes of width pixels; not NULL.
 * @param planeCount the caller's format's plane count.
 * @param left the rectangle's first column in the caller's planes.
 * @param top the rectangle's first row in the caller's planes.
 * @param rectWidth the rectangle's width; 0 copies nothing.
 * @param rectHeight the rectangle's height; 0 copies nothing.
 * @param flags 0x100 / 0x200 / 0x400: the caller's channels reversed, extra
 *   channel first, rows bottom-up.
 * @return 0, or the codes of YImageCopyToPlanePtrsEx (-11 for a NULL hImage,
 *   -11 "arpDstPlanes is NULL", -10 "srcLeft plus width is greater than
 *   srcWidth" for a rectangle past the image, and the like), -10 "The object is
 *   not of the expected type" for an hImage that is not an image. */
Y_API YResult YImageCopyToPlanePtrs(HYObject hImage, YUInt32 srcLeft, YUInt32 srcTop, YPixelFormat pixelFormat,
                                    YUInt32 width, YUInt32 height, YSizeType stride, void* const* arpPlanes,
                                    const YSizeType* arPlaneSizes, YInt32 planeCount, YUInt32 left, YUInt32 top,
                                    YUInt32 rectWidth, YUInt32 rectHeight, YUInt32 flags) Y_NOEXCEPT;
/** Copies a rectangle of an image into the caller's block of pixels of one
 * plane (given by a pointer), converting to its pixel format with its default
 * ranges and no palette, as YImageCopyToPlanePtrs (flags bits 12 to 15
 * cleared).
 * @param[in] hImage the source image; not NULL.
 * @param srcLeft the rectangle's first column in the image.
 * @param srcTop the rectangle's first row in the image.
 * @param pixelFormat the block's pixel format; valid, of one plane.
 * @param width the width of the block in pixels.
 * @param height the height of the block in rows; not 0.
 * @param stride the bytes from one of the block's rows to the next; at least
 *   the bytes of width pixels.
 * @param[out] pPixels the block, which receives the rectangle; not NULL.
 * @param pixelsSize the bytes at pPixels: at least (height - 1) x stride plus
 *   the bytes of width pixels.
 * @param left the rectangle's first column in the block.
 * @param top the rectangle's first row in the block.
 * @param rectWidth the rectangle's width; 0 copies nothing.
 * @param rectHeight the rectangle's height; 0 copies nothing.
 * @param flags 0x100 / 0x200 / 0x400: the block's channels reversed, extra
 *   channel first, rows bottom-up.
 * @return 0, or -10 "dstPixelFormat is invalid" or "dstPixelFormat specifies
 *   more than one plane" (before the image is looked at), -11 for a NULL
 *   hImage, then the codes of YImageCopyToPlanePtrs (-11 "One of arpDstPlanes
 *   elements is NULL" for a NULL pPixels, -10 "One of arDstPlaneSizes elements
 *   is less than expected for dstPixelFormat, dstWidth and dstHeight" for a
 *   block too small, and the like), -10 "The object is not of the expected
 *   type" for an hImage that is not an image. */
Y_API YResult YImageCopyToPixelsPtr(HYObject hImage, YUInt32 srcLeft, YUInt32 srcTop, YPixelFormat pixelFormat,
                                    YUInt32 width, YUInt32 height, YSizeType stride, void* pPixels,
                                    YSizeType pixelsSize, YUInt32 left, YUInt32 top, YUInt32 rectWidth,
                                    YUInt32 rectHeight, YUInt32 flags) Y_NOEXCEPT;
/** Copies a rectangle of an image into the caller's block of pixels of one
 * plane, held in a YBuffer, converting to its pixel format with its default
 * ranges and no palette, as YImageCopyToPlanes (flags bits 12 to 15
 * cleared).
 * @param[in] hImage the source image; not NULL.
 * @param srcLeft the rectangle's first column in the image.
 * @param srcTop the rectangle's first row in the image.
 * @param pixelFormat the block's pixel format; valid, of one plane.
 * @param width the width of the block in pixels.
 * @param height the height of the block in rows; not 0.
 * @param stride the bytes from one of the block's rows to the next; at least
 *   the bytes of width pixels.
 * @param[in] hPixels the YBuffer of the block, whose bytes receive the
 *   rectangle, of at least (height - 1) x stride plus the bytes of width
 *   pixels; not NULL.
 * @param left the rectangle's first column in the block.
 * @param top the rectangle's first row in the block.
 * @param rectWidth the rectangle's width; 0 copies nothing.
 * @param rectHeight the rectangle's height; 0 copies nothing.
 * @param flags 0x100 / 0x200 / 0x400: the block's channels reversed, extra
 *   channel first, rows bottom-up.
 * @return 0, or -10 "dstPixelFormat is invalid" or "dstPixelFormat specifies
 *   more than one plane" (before the image is looked at), -11 for a NULL
 *   hImage, -11 "One of arhDstPlanes elements is NULL" for a NULL hPixels,
 *   then the codes of YImageCopyToPlanes for the size and the rectangle, -10
 *   "The object is not of the expected type" for an hImage that is not an image
 *   or an hPixels that is not a buffer. */
Y_API YResult YImageCopyToPixels(HYObject hImage, YUInt32 srcLeft, YUInt32 srcTop, YPixelFormat pixelFormat,
                                 YUInt32 width, YUInt32 height, YSizeType stride, HYObject hPixels, YUInt32 left,
                                 YUInt32 top, YUInt32 rectWidth, YUInt32 rectHeight, YUInt32 flags) Y_NOEXCEPT;
/** Copies a whole image into the caller's block of pixels of one plane (given
 * by a pointer) with its first pixel at (dstLeft, dstTop), converting to the
 * block's pixel format with its default ranges and no palette:
 * YImageCopyToPixelsPtr with the image's width and height as the rectangle.
 * @param[in] hImage the source image; not NULL.
 * @param pixelFormat the block's pixel format; valid, of one plane.
 * @param width the width of the block in pixels; the image must fit it from
 *   dstLeft.
 * @param height the height of the block in rows, not 0; the image must fit it
 *   from dstTop.
 * @param stride the bytes from one of the block's rows to the next; at least
 *   the bytes of width pixels.
 * @param[out] pPixels the block, which receives the image; not NULL.
 * @param pixelsSize the bytes at pPixels: at least (height - 1) x stride plus
 *   the bytes of width pixels.
 * @param dstLeft the block's column that receives the image's first column.
 * @param dstTop the block's row that receives the image's first row.
 * @param flags 0x100 / 0x200 / 0x400: the block's channels reversed, extra
 *   channel first, rows bottom-up.
 * @return 0, or -11 for a NULL hImage, then the codes of YImageCopyToPixelsPtr
 *   (-10 "dstPixelFormat is invalid", -10 "dstLeft plus width is greater than
 *   dstWidth" for an image that passes the block's edge, -10 "One of
 *   arDstPlaneSizes elements is less than expected for dstPixelFormat,
 *   dstWidth and dstHeight", and the like), -10 "The object is not of the
 *   expected type" for an hImage that is not an image. */
Y_API YResult YImageCopyAllToPixelsPtr(HYObject hImage, YPixelFormat pixelFormat, YUInt32 width, YUInt32 height,
                                       YSizeType stride, void* pPixels, YSizeType pixelsSize, YUInt32 dstLeft,
                                       YUInt32 dstTop, YUInt32 flags) Y_NOEXCEPT;
/** Copies a whole image into the caller's block of pixels of one plane, held
 * in a YBuffer, with its first pixel at (dstLeft, dstTop), converting to the
 * block's pixel format with its default ranges and no palette:
 * YImageCopyToPixels with the image's width and height as the rectangle.
 * @param[in] hImage the source image; not NULL.
 * @param pixelFormat the block's pixel format; valid, of one plane.
 * @param width the width of the block in pixels; the image must fit it from
 *   dstLeft.
 * @param height the height of the block in rows, not 0; the image must fit it
 *   from dstTop.
 * @param stride the bytes from one of the block's rows to the next; at least
 *   the bytes of width pixels.
 * @param[in] hPixels the YBuffer of the block, whose bytes receive the image,
 *   of at least (height - 1) x stride plus the bytes of width pixels; not
 *   NULL.
 * @param dstLeft the block's column that receives the image's first column.
 * @param dstTop the block's row that receives the image's first row.
 * @param flags 0x100 / 0x200 / 0x400: the block's channels reversed, extra
 *   channel first, rows bottom-up.
 * @return 0, or -11 for a NULL hImage, then the codes of YImageCopyToPixels
 *   (-10 "dstPixelFormat is invalid", -11 "One of arhDstPlanes elements is
 *   NULL" for a NULL hPixels, -10 "dstTop plus height is greater than
 *   dstHeight" for an image that passes the block's edge, and the like), -10
 *   "The object is not of the expected type" for an hImage that is not an image
 *   or an hPixels that is not a buffer. */
Y_API YResult YImageCopyAllToPixels(HYObject hImage, YPixelFormat pixelFormat, YUInt32 width, YUInt32 height,
                                    YSizeType stride, HYObject hPixels, YUInt32 dstLeft, YUInt32 dstTop,
                                    YUInt32 flags) Y_NOEXCEPT;
/** Copies a width x height rectangle at (left, top) of one image to (dstLeft,
 * dstTop) of another, converting from the source image's pixel format,
 * ranges and palette to the destination image's (an indexed destination
 * receives indexes into its own palette). Both images are taken in natural
 * channel order and top-down.
 * @param[in] hSrcImage the source image; not NULL.
 * @param left the rectangle's first column in the source.
 * @param top the rectangle's first row in the source.
 * @param width the rectangle's width; 0 copies nothing.
 * @param height the rectangle's height; 0 copies nothing.
 * @param[in,out] hDstImage the destination image; not NULL.
 * @param dstLeft the rectangle's first column in the destination.
 * @param dstTop the rectangle's first row in the destination.
 * @return 0, or -11 for a NULL hSrcImage or hDstImage, -8 when left + width
 *   or top + height passes 32 bits, -10 "left plus width is greater than
 *   hSrcImage width" or "top plus height is greater than hSrcImage height",
 *   -8 when dstLeft + width or dstTop + height passes 32 bits, -10 "dstLeft
 *   plus width is greater than hDstImage width" or "dstTop plus height is
 *   greater than hDstImage height", then the codes of the conversion
 *   (YImageCopyPlanesEx: -6 "Undefined pixel type read is not supported" for a
 *   source of undefined pixel type and a destination of another layout, -4
 *   when memory runs out), -10 "The object is not of the expected type" for an
 *   hSrcImage that is not an image or an hDstImage that is not an image. */
Y_API YResult YImageCopyToImage(HYObject hSrcImage, YUInt32 left, YUInt32 top, YUInt32 width, YUInt32 height,
                                HYObject hDstImage, YUInt32 dstLeft, YUInt32 dstTop) Y_NOEXCEPT;
/** Copies a whole image into another with its first pixel at (dstLeft,
 * dstTop), converting to the destination image's pixel format, ranges and
 * palette: YImageCopyToImage with the source's width and height as the
 * rectangle.
 * @param[in] hSrcImage the source image; not NULL (its message names hImage).
 * @param[in,out] hDstImage the destination image; not NULL.
 * @param dstLeft the destination's column that receives the source's first
 *   column.
 * @param dstTop the destination's row that receives the source's first row.
 * @return 0, or -11 "hImage is NULL" for a NULL hSrcImage, then the codes of
 *   YImageCopyToImage (-11 for a NULL hDstImage, -10 "dstLeft plus width is
 *   greater than hDstImage width" or "dstTop plus height is greater than
 *   hDstImage height" for a source that passes the destination's edge, -8
 *   when those sums pass 32 bits), -10 "The object is not of the expected
 *   type" for an hSrcImage that is not an image or an hDstImage that is not
 *   an image. */
Y_API YResult YImageCopyAllToImage(HYObject hSrcImage, HYObject hDstImage, YUInt32 dstLeft,
                                   YUInt32 dstTop) Y_NOEXCEPT;
/** @} */

/** \addtogroup images
 * @{ */

/** Makes the palette a copy of an image in another pixel format needs: the
 * image's palette (or, for a gray source, a gray ramp) converted to the
 * destination's ranges and channel order, as YPixelFormatCreateDstPalette;
 * none for a destination that is not indexed.
 * @param[in] hImage the source image; not NULL.
 * @param dstPixelFormat the destination pixel format.
 * @param[in] hDstMinValue the destination's per-channel minimum (a YArray);
 *   NULL for the format's defaults.
 * @param[in] hDstMaxValue the destination's per-channel maximum (a YArray);
 *   NULL for the format's defaults.
 * @param flags 0x100: the destination's channels reversed; 0x200: its extra
 *   channel first.
 * @param[out] pDstPaletteLength receives the number of entries; not NULL.
 * @param[out] phDstPalette receives a new YBuffer of the entries (released
 *   with YObjectUnref), NULL for a destination that is not indexed; not NULL.
 * @return 0, or -11 for a NULL hImage, the codes of
 *   YPixelFormatCreateDstPalette (-10 "dstPixelFormat is invalid", -11 for a
 *   NULL phDstPalette or pDstPaletteLength among them), -4 when memory runs
 *   out, -10 "The object is not of the expected type" for an hImage that is not
 *   an image or an hDstMinValue that is not a value or an hDstMaxValue that is
 *   not a value. */
Y_API YResult YImageCreateConvertedPalette(HYObject hImage, YPixelFormat dstPixelFormat, HYObject hDstMinValue,
                                           HYObject hDstMaxValue, YUInt32 flags, YInt32* pDstPaletteLength,
                                           HYObject* phDstPalette) Y_NOEXCEPT;

/** Prepares the conversion of an image's rows into the caller's planes of
 * another layout, one row for each YPixelFormatConversionExecute, as
 * YPixelFormatConversionCreate over the image's planes and ranges.
 * @param[in] hImage the source image; it must outlive the conversion; not
 *   NULL.
 * @param dstPixelFormat the destination pixel format.
 * @param[in] hDstMinValue the destination's per-channel minimum (a YArray);
 *   NULL for the format's defaults.
 * @param[in] hDstMaxValue the destination's per-channel maximum (a YArray);
 *   NULL for the format's defaults.
 * @param[in] pDstPalette the destination's palette entries; NULL only when
 *   dstPaletteSize is 0.
 * @param dstPaletteSize the bytes at pDstPalette.
 * @param dstPaletteLength the destination palette's entries.
 * @param[in] arpDstPlanes the destination's first row in each plane.
 * @param dstPlaneCount the destination format's plane count.
 * @param dstStride the bytes from one destination row to the next.
 * @param flags 0x100 / 0x200: the destination's channels reversed / extra
 *   channel first; 0x400: the image's rows taken from the bottom row up.
 * @param[out] phConversion receives the conversion (one reference, released
 *   with YObjectUnref after a cast to HYObject); not NULL. NULL after a
 *   failure.
 * @return 0, or -11 for a NULL hImage or phConversion, -8 for an image wider
 *   than 2^31 - 1 pixels or a stride above the signed range, the codes of
 *   YPixelFormatConversionCreate for a destination it cannot make, -4 when
 *   memory runs out, -10 "The object is not of the expected type" for an hImage
 *   that is not an image or an hDstMinValue that is not a value or an
 *   hDstMaxValue that is not a value. */
Y_API YResult YImageCreatePixelFormatConversion(HYObject hImage, YPixelFormat dstPixelFormat, HYObject hDstMinValue,
                                                HYObject hDstMaxValue, const void* pDstPalette,
                                                YSizeType dstPaletteSize, YInt32 dstPaletteLength,
                                                void* const* arpDstPlanes, YInt32 dstPlaneCount, YSizeType dstStride,
                                                YUInt32 flags, HYPixelFormatConversion* phConversion) Y_NOEXCEPT;

/** @} */

/** \addtogroup images
 * @{ */

/** Creates a new image of a pixel format holding a rectangle of another image
 * converted to it, with a palette converted for an indexed destination and the
 * source's resolutions.
 * @param dstPixelFormat the new image's pixel format.
 * @param dstStride the new image's row length in bytes; 0 for the minimal row
 *   rounded up to 8 bytes.
 * @param[in] hSrcImage the source image; not NULL.
 * @param left the rectangle's first column.
 * @param top the rectangle's first row.
 * @param width the rectangle's width; not 0.
 * @param height the rectangle's height; not 0.
 * @param flags not used; 0.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hSrcImage, -8 when left + width or top + height
 *   passes 32 bits, -10 "left plus width is greater than srcImage width" or
 *   "top plus height is greater than srcImage height", -11 for a NULL phImage,
 *   the codes of YImageCreateEx, YImageCreateConvertedPalette and the copy, -4
 *   when memory runs out, -10 "The object is not of the expected type" for an
 *   hSrcImage that is not an image. */
Y_API YResult YImageCreateFromImageRect(YPixelFormat dstPixelFormat, YSizeType dstStride, HYObject hSrcImage,
                                        YUInt32 left, YUInt32 top, YUInt32 width, YUInt32 height, YUInt32 flags,
                                        HYObject* phImage) Y_NOEXCEPT;
/** Creates a new image of a pixel format holding a whole other image converted
 * to it, as YImageCreateFromImageRect.
 * @param pixelFormat the new image's pixel format.
 * @param stride the new image's row length in bytes; 0 for the minimal row
 *   rounded up to 8 bytes.
 * @param[in] hSrcImage the source image; not NULL.
 * @param flags not used; 0.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hSrcImage or phImage, the codes of
 *   YImageCreateFromImageRect, -10 "The object is not of the expected type" for
 *   an hSrcImage that is not an image. */
Y_API YResult YImageCreateFromImage(YPixelFormat pixelFormat, YSizeType stride, HYObject hSrcImage, YUInt32 flags,
                                    HYObject* phImage) Y_NOEXCEPT;
/** Creates a new image holding a copy of a rectangle of the caller's planes (of
 * the same pixel format, default ranges), with the format's default palette.
 * @param pixelFormat the planes' and the new image's pixel format.
 * @param dstStride the new image's row length in bytes; 0 for the minimal row
 *   rounded up to 8 bytes.
 * @param srcWidth the width of the caller's pixels.
 * @param srcHeight the height of the caller's pixels.
 * @param srcStride the bytes from one row of the caller's pixels to the next.
 * @param[in] arhSrcPlanes the format's number of YBuffer planes; not NULL.
 * @param planeCount the format's plane count.
 * @param left the rectangle's first column.
 * @param top the rectangle's first row.
 * @param width the rectangle's width; not 0.
 * @param height the rectangle's height; not 0.
 * @param flags the source's layout flags of the copy (0x1000 reverse, 0x2000
 *   extra channel first, 0x4000 bottom-up); 0 for natural order, top-down.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phImage, the codes of YImageCreateEx for the
 *   new image, the codes of the copy (YImageCopyFromPlanesEx) for source
 *   planes that do not hold the rectangle, -4 when memory runs out. */
Y_API YResult YImageCreateCopyOfPlanes(YPixelFormat pixelFormat, YSizeType dstStride, YUInt32 srcWidth,
                                       YUInt32 srcHeight, YSizeType srcStride, const HYObject* arhSrcPlanes,
                                       YInt32 planeCount, YUInt32 left, YUInt32 top, YUInt32 width, YUInt32 height,
                                       YUInt32 flags, HYObject* phImage) Y_NOEXCEPT;
/** Creates a new image from a rectangle of another image as
 * YImageCreateFromImageRect, with resolutions of its own in pixels per inch.
 * @param pixelFormat the new image's pixel format.
 * @param stride the new image's row length in bytes; 0 for the minimal row
 *   rounded up to 8 bytes.
 * @param horzResolution the horizontal resolution in pixels per inch; not
 *   negative.
 * @param vertResolution the vertical resolution in pixels per inch; not
 *   negative.
 * @param[in] hSrcImage the source image; not NULL.
 * @param left the rectangle's first column.
 * @param top the rectangle's first row.
 * @param width the rectangle's width; not 0.
 * @param height the rectangle's height; not 0.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phImage, the codes of
 *   YImageCreateFromImageRect, -12 "value is less than zero" for a negative
 *   resolution, -10 "The object is not of the expected type" for an hSrcImage
 *   that is not an image. */
Y_API YResult YImageCreateFromImageRectWithResolution(YPixelFormat pixelFormat, YSizeType stride,
                                                      YSingle horzResolution, YSingle vertResolution,
                                                      HYObject hSrcImage, YUInt32 left, YUInt32 top, YUInt32 width,
                                                      YUInt32 height, HYObject* phImage) Y_NOEXCEPT;
/** Creates a new image from a whole other image as YImageCreateFromImage, with
 * resolutions of its own in pixels per inch.
 * @param pixelFormat the new image's pixel format.
 * @param stride the new image's row length in bytes; 0 for the minimal row
 *   rounded up to 8 bytes.
 * @param horzResolution the horizontal resolution in pixels per inch; not
 *   negative.
 * @param vertResolution the vertical resolution in pixels per inch; not
 *   negative.
 * @param[in] hSrcImage the source image; not NULL.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phImage, the codes of YImageCreateFromImage,
 *   -12 "value is less than zero" for a negative resolution, -10 "The object is
 *   not of the expected type" for an hSrcImage that is not an image. */
Y_API YResult YImageCreateFromImageWithResolution(YPixelFormat pixelFormat, YSizeType stride, YSingle horzResolution,
                                                  YSingle vertResolution, HYObject hSrcImage,
                                                  HYObject* phImage) Y_NOEXCEPT;
/** Creates a new image holding a copy of a rectangle of the caller's plane
 * memory, as YImageCreateCopyOfPlanes.
 * @param pixelFormat the planes' and the new image's pixel format.
 * @param dstStride the new image's row length in bytes; 0 for the minimal row
 *   rounded up to 8 bytes.
 * @param srcWidth the width of the caller's pixels.
 * @param srcHeight the height of the caller's pixels.
 * @param srcStride the bytes from one row of the caller's pixels to the next.
 * @param[in] arpSrcPlanes the planes' memory; not NULL.
 * @param[in] arSrcPlaneSizes the bytes of each plane; not NULL.
 * @param planeCount the format's plane count.
 * @param left the rectangle's first column.
 * @param top the rectangle's first row.
 * @param width the rectangle's width; not 0.
 * @param height the rectangle's height; not 0.
 * @param flags the source's layout flags of the copy (0x1000 reverse, 0x2000
 *   extra channel first, 0x4000 bottom-up); 0 for natural order, top-down.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phImage, the codes of YImageCreateEx for the
 *   new image, the codes of the copy (YImageCopyFromPlanePtrsEx) for source
 *   planes that do not hold the rectangle, -4 when memory runs out. */
Y_API YResult YImageCreateCopyOfPlanePtrs(YPixelFormat pixelFormat, YSizeType dstStride, YUInt32 srcWidth,
                                          YUInt32 srcHeight, YSizeType srcStride, const void* const* arpSrcPlanes,
                                          const YSizeType* arSrcPlaneSizes, YInt32 planeCount, YUInt32 left,
                                          YUInt32 top, YUInt32 width, YUInt32 height, YUInt32 flags,
                                          HYObject* phImage) Y_NOEXCEPT;
/** Creates a new one-plane image holding a copy of a rectangle of the caller's
 * pixel buffer, as YImageCreateCopyOfPlanes.
 * @param pixelFormat the pixels' pixel format, of one plane.
 * @param dstStride the new image's row length in bytes; 0 for the minimal row
 *   rounded up to 8 bytes.
 * @param srcWidth the width of the caller's pixels.
 * @param srcHeight the height of the caller's pixels.
 * @param srcStride the bytes from one row of the caller's pixels to the next.
 * @param[in] hSrcPixels the YBuffer of pixels; not NULL.
 * @param left the rectangle's first column.
 * @param top the rectangle's first row.
 * @param width the rectangle's width; not 0.
 * @param height the rectangle's height; not 0.
 * @param flags the source's layout flags of the copy (0x1000 reverse, 0x2000
 *   extra channel first, 0x4000 bottom-up); 0 for natural order, top-down.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -10 "pixelFormat is invalid", -10 "pixelFormat specifies more
 *   than one plane", -11 for a NULL hSrcPixels or phImage, the codes of
 *   YImageCreateCopyOfPlanes, -10 "The object is not of the expected type" for
 *   an hSrcPixels that is not a buffer. */
Y_API YResult YImageCreateCopyOfPixels(YPixelFormat pixelFormat, YSizeType dstStride, YUInt32 srcWidth,
                                       YUInt32 srcHeight, YSizeType srcStride, HYObject hSrcPixels, YUInt32 left,
                                       YUInt32 top, YUInt32 width, YUInt32 height, YUInt32 flags,
                                       HYObject* phImage) Y_NOEXCEPT;
/** Creates a new one-plane image holding a copy of a rectangle of the caller's
 * pixel memory, as YImageCreateCopyOfPlanePtrs.
 * @param pixelFormat the pixels' pixel format, of one plane.
 * @param dstStride the new image's row length in bytes; 0 for the minimal row
 *   rounded up to 8 bytes.
 * @param srcWidth the width of the caller's pixels.
 * @param srcHeight the height of the caller's pixels.
 * @param srcStride the bytes from one row of the caller's pixels to the next.
 * @param[in] pSrcPixels the pixels; not NULL.
 * @param srcPixelsSize the bytes at pSrcPixels.
 * @param left the rectangle's first column.
 * @param top the rectangle's first row.
 * @param width the rectangle's width; not 0.
 * @param height the rectangle's height; not 0.
 * @param flags the source's layout flags of the copy (0x1000 reverse, 0x2000
 *   extra channel first, 0x4000 bottom-up); 0 for natural order, top-down.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -10 "pixelFormat is invalid", -10 "pixelFormat specifies more
 *   than one plane", -11 for a NULL pSrcPixels or phImage, the codes of
 *   YImageCreateCopyOfPlanePtrs. */
Y_API YResult YImageCreateCopyOfPixelsPtr(YPixelFormat pixelFormat, YSizeType dstStride, YUInt32 srcWidth,
                                          YUInt32 srcHeight, YSizeType srcStride, const void* pSrcPixels,
                                          YSizeType srcPixelsSize, YUInt32 left, YUInt32 top, YUInt32 width,
                                          YUInt32 height, YUInt32 flags, HYObject* phImage) Y_NOEXCEPT;
/** Creates a new one-plane image holding a copy of all of the caller's pixel
 * buffer, as YImageCreateCopyOfPixels.
 * @param pixelFormat the pixels' pixel format, of one plane.
 * @param width the width in pixels; not 0.
 * @param height the height in pixels; not 0.
 * @param dstStride the new image's row length in bytes; 0 for the minimal row
 *   rounded up to 8 bytes.
 * @param srcStride the bytes from one row of the caller's pixels to the next.
 * @param[in] hSrcPixels the YBuffer of pixels; not NULL.
 * @param flags the source's layout flags of the copy (0x1000 reverse, 0x2000
 *   extra channel first, 0x4000 bottom-up); 0 for natural order, top-down.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or the codes of YImageCreateCopyOfPixels, -10 "The object is not
 *   of the expected type" for an hSrcPixels that is not a buffer. */
Y_API YResult YImageCreateCopyOfAllPixels(YPixelFormat pixelFormat, YUInt32 width, YUInt32 height,
                                          YSizeType dstStride, YSizeType srcStride, HYObject hSrcPixels,
                                          YUInt32 flags, HYObject* phImage) Y_NOEXCEPT;
/** Creates a new one-plane image holding a copy of all of the caller's pixel
 * memory, as YImageCreateCopyOfPixelsPtr.
 * @param pixelFormat the pixels' pixel format, of one plane.
 * @param width the width in pixels; not 0.
 * @param height the height in pixels; not 0.
 * @param dstStride the new image's row length in bytes; 0 for the minimal row
 *   rounded up to 8 bytes.
 * @param srcStride the bytes from one row of the caller's pixels to the next.
 * @param[in] pSrcPixels the pixels; not NULL.
 * @param srcPixelsSize the bytes at pSrcPixels.
 * @param flags the source's layout flags of the copy (0x1000 reverse, 0x2000
 *   extra channel first, 0x4000 bottom-up); 0 for natural order, top-down.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or the codes of YImageCreateCopyOfPixelsPtr. */
Y_API YResult YImageCreateCopyOfAllPixelsPtr(YPixelFormat pixelFormat, YUInt32 width, YUInt32 height,
                                             YSizeType dstStride, YSizeType srcStride, const void* pSrcPixels,
                                             YSizeType srcPixelsSize, YUInt32 flags, HYObject* phImage) Y_NOEXCEPT;
/** Creates a new one-plane image of width x height copied from column left and
 * row top of a block of (width + left) x (height + top) pixels in the caller's
 * buffer, with resolutions in pixels per inch.
 * @param pixelFormat the pixels' pixel format, of one plane.
 * @param width the copied width; not 0.
 * @param height the copied height; not 0.
 * @param dstStride the new image's row length in bytes; 0 for the minimal row
 *   rounded up to 8 bytes.
 * @param horzResolution the horizontal resolution in pixels per inch; not
 *   negative.
 * @param vertResolution the vertical resolution in pixels per inch; not
 *   negative.
 * @param srcStride the bytes from one row of the block to the next.
 * @param[in] hSrcPixels the YBuffer of the block; not NULL.
 * @param left the first column copied.
 * @param top the first row copied.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phImage, -8 when left + width or top + height
 *   passes 32 bits, the codes of YImageCreateCopyOfPixels, -12 "value is less
 *   than zero" for a negative resolution, -10 "The object is not of the
 *   expected type" for an hSrcPixels that is not a buffer. */
Y_API YResult YImageCreateCopyOfPixelsWithResolution(YPixelFormat pixelFormat, YUInt32 width, YUInt32 height,
                                                     YSizeType dstStride, YSingle horzResolution,
                                                     YSingle vertResolution, YSizeType srcStride, HYObject hSrcPixels,
                                                     YUInt32 left, YUInt32 top, HYObject* phImage) Y_NOEXCEPT;
/** Creates a new one-plane image of width x height copied from column left and
 * row top of a block of (height + top) x srcStride bytes of the caller's
 * memory, with resolutions in pixels per inch.
 * @param pixelFormat the pixels' pixel format, of one plane.
 * @param width the copied width; not 0.
 * @param height the copied height; not 0.
 * @param dstStride the new image's row length in bytes; 0 for the minimal row
 *   rounded up to 8 bytes.
 * @param horzResolution the horizontal resolution in pixels per inch; not
 *   negative.
 * @param vertResolution the vertical resolution in pixels per inch; not
 *   negative.
 * @param srcStride the bytes from one row of the block to the next.
 * @param[in] pSrcPixels the block; not NULL.
 * @param left the first column copied.
 * @param top the first row copied.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phImage, -8 when left + width, top + height or
 *   the block's bytes pass their width, the codes of
 *   YImageCreateCopyOfPixelsPtr, -12 "value is less than zero" for a negative
 *   resolution. */
Y_API YResult YImageCreateCopyOfPixelsPtrWithResolution(YPixelFormat pixelFormat, YUInt32 width, YUInt32 height,
                                                        YSizeType dstStride, YSingle horzResolution,
                                                        YSingle vertResolution, YSizeType srcStride,
                                                        const void* pSrcPixels, YUInt32 left, YUInt32 top,
                                                        HYObject* phImage) Y_NOEXCEPT;
/** Creates a new one-plane image holding a copy of all of the caller's pixel
 * buffer, with resolutions in pixels per inch.
 * @param pixelFormat the pixels' pixel format, of one plane.
 * @param width the width in pixels; not 0.
 * @param height the height in pixels; not 0.
 * @param dstStride the new image's row length in bytes; 0 for the minimal row
 *   rounded up to 8 bytes.
 * @param horzResolution the horizontal resolution in pixels per inch; not
 *   negative.
 * @param vertResolution the vertical resolution in pixels per inch; not
 *   negative.
 * @param srcStride the bytes from one row to the next.
 * @param[in] hSrcPixels the YBuffer of pixels; not NULL.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or the codes of YImageCreateCopyOfPixelsWithResolution, -10 "The
 *   object is not of the expected type" for an hSrcPixels that is not a
 *   buffer. */
Y_API YResult YImageCreateCopyOfAllPixelsWithResolution(YPixelFormat pixelFormat, YUInt32 width, YUInt32 height,
                                                        YSizeType dstStride, YSingle horzResolution,
                                                        YSingle vertResolution, YSizeType srcStride,
                                                        HYObject hSrcPixels, HYObject* phImage) Y_NOEXCEPT;
/** Creates a new one-plane image holding a copy of height x srcStride bytes of
 * the caller's memory, with resolutions in pixels per inch.
 * @param pixelFormat the pixels' pixel format, of one plane.
 * @param width the width in pixels; not 0.
 * @param height the height in pixels; not 0.
 * @param dstStride the new image's row length in bytes; 0 for the minimal row
 *   rounded up to 8 bytes.
 * @param horzResolution the horizontal resolution in pixels per inch; not
 *   negative.
 * @param vertResolution the vertical resolution in pixels per inch; not
 *   negative.
 * @param srcStride the bytes from one row to the next.
 * @param[in] pSrcPixels the pixels; not NULL.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or the codes of YImageCreateCopyOfPixelsPtrWithResolution. */
Y_API YResult YImageCreateCopyOfAllPixelsPtrWithResolution(YPixelFormat pixelFormat, YUInt32 width, YUInt32 height,
                                                           YSizeType dstStride, YSingle horzResolution,
                                                           YSingle vertResolution, YSizeType srcStride,
                                                           const void* pSrcPixels, HYObject* phImage) Y_NOEXCEPT;
/** Creates a new image of the same layout holding a copy of a rectangle of an
 * image, with its ranges, palette and resolutions.
 * @param[in] hImage the image; not NULL.
 * @param left the rectangle's first column, at most the width.
 * @param top the rectangle's first row, at most the height.
 * @param width the rectangle's width, at most the image's.
 * @param height the rectangle's height, at most the image's.
 * @param[out] phResultImage receives the new image (one reference, released
 *   with YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hImage, -12 "left is out of range" (top, width,
 *   height likewise) for a value above the image's size, -8 when left + width
 *   or top + height passes 32 bits, -10 "left plus width is greater than image
 *   width" or "top plus height is greater than image height", -11 for a NULL
 *   phResultImage, -12 "width is zero" or "height is zero" for an empty
 *   rectangle, -4 when memory runs out, -10 "The object is not of the expected
 *   type" for an hImage that is not an image. */
Y_API YResult YImageCrop(HYObject hImage, YUInt32 left, YUInt32 top, YUInt32 width, YUInt32 height,
                         HYObject* phResultImage) Y_NOEXCEPT;
/** The Clone slot of the image type (YObjectClone calls it): a new image with a
 * copy of the pixels, ranges, palette and resolutions, and a copy of the info.
 * @param[in] hObject the image; not NULL.
 * @param[out] phClonedObject receives the copy (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hObject or phClonedObject, the code of the
 *   info's YObjectClone, -4 when memory runs out, -10 "The object is not of the
 *   expected type" for an hObject that is not an image. */
Y_API YResult YImageClone(HYObject hObject, HYObject* phClonedObject) Y_NOEXCEPT;

/** @} */

/** \addtogroup images
 * @{ */

/** Makes a fresh definition record of YImages, the static type of the
 * whole-image conversions, the one the type function registers; a program has
 * no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YImagesDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the registered YImages static type, registering it (and the YMedia
 * module) on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's or the module's code when the type
 *   cannot be registered (-7 once the core is shutting down). */
Y_API YResult YImagesTypeOf(HYType* phType) Y_NOEXCEPT;
/** Converts a whole image to a pixel format and channel ranges: the image
 * itself (one more reference) when format and ranges are already its own; an
 * image sharing the pixels when a default-range gray image becomes an indexed
 * format over a gray palette; otherwise a new image with the pixels converted,
 * the resolutions kept.
 * @param[in] hImage the image; not NULL.
 * @param pixelFormat the destination pixel format; a valid code.
 * @param[in] hMinValue a YArray of the destination's minimum per channel; NULL
 *   for the format's defaults.
 * @param[in] hMaxValue a YArray of the destination's maximum per channel; NULL
 *   for the format's defaults.
 * @param[out] phDstImage receives the result (a reference of the caller's own,
 *   released with YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hImage or phDstImage, -10 "pixelFormat is
 *   invalid", the codes of YPixelFormatCreateMinValue and
 *   YPixelFormatCreateMaxValue for ranges that do not fit, the codes of
 *   YImageCreateConvertedPalette, or the code of the pixel copy when the
 *   conversion fails, -4 when memory runs out, -10 "The object is not of the
 *   expected type" for an hImage that is not an image or an hMinValue that is
 *   not a value or an hMaxValue that is not a value. */
Y_API YResult YImagesConvert(HYObject hImage, YPixelFormat pixelFormat, HYObject hMinValue, HYObject hMaxValue,
                             HYObject* phDstImage) Y_NOEXCEPT;
/** Converts a gray image of at most 8 bits to RGB of the same bit depth whose
 * colours run from a minimum colour (gray minimum) to a maximum colour (gray
 * maximum), as YImagesConvert.
 * @param[in] hImage the gray image; not NULL.
 * @param[in] pMinColor the red, green and blue bytes of the darkest colour;
 *   not NULL.
 * @param[in] pMaxColor the red, green and blue bytes of the brightest colour;
 *   not NULL.
 * @param[out] phDstImage receives the new image (released with YObjectUnref);
 *   not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hImage, phDstImage, pMinColor or pMaxColor, -10
 *   "The specified hImage is not grayscale or is not suitable for color
 *   wrapper", the codes of YImagesConvert, -10 "The object is not of the
 *   expected type" for an hImage that is not an image. */
Y_API YResult YImagesCreateColorWrapper(HYObject hImage, const YUInt8* pMinColor, const YUInt8* pMaxColor,
                                        HYObject* phDstImage) Y_NOEXCEPT;
/** Converts a whole image to 1-bit gray (ypfGrayscale1U) with default ranges,
 * as YImagesConvert.
 * @param[in] hImage the image; not NULL.
 * @param[out] phResultImage receives the result (a reference of the caller's
 *   own, released with YObjectUnref; the image itself when it is 1-bit gray
 *   already); not NULL.
 * @return 0, or -11 for a NULL phResultImage (checked first) or hImage, the
 *   codes of YImagesConvert, -10 "The object is not of the expected type" for
 *   an hImage that is not an image. */
Y_API YResult YImageToMonochrome(HYObject hImage, HYObject* phResultImage) Y_NOEXCEPT;
/** Converts a whole image to 8-bit gray (ypfGrayscale8U) with default ranges,
 * as YImagesConvert.
 * @param[in] hImage the image; not NULL.
 * @param[out] phResultImage receives the result (a reference of the caller's
 *   own, released with YObjectUnref; the image itself when it is 8-bit gray
 *   already); not NULL.
 * @return 0, or -11 for a NULL phResultImage (checked first) or hImage, the
 *   codes of YImagesConvert, -10 "The object is not of the expected type" for
 *   an hImage that is not an image. */
Y_API YResult YImageToGrayscale(HYObject hImage, HYObject* phResultImage) Y_NOEXCEPT;
/** Converts a whole image to 8-bit RGB (ypfRgb8U) with default ranges, as
 * YImagesConvert.
 * @param[in] hImage the image; not NULL.
 * @param[out] phResultImage receives the result (a reference of the caller's
 *   own, released with YObjectUnref; the image itself when it is 8-bit RGB
 *   already); not NULL.
 * @return 0, or -11 for a NULL phResultImage (checked first) or hImage, the
 *   codes of YImagesConvert, -10 "The object is not of the expected type" for
 *   an hImage that is not an image. */
Y_API YResult YImageToRgb(HYObject hImage, HYObject* phResultImage) Y_NOEXCEPT;

/** @} */

/** \addtogroup image_files
 * @{ */

/* ---- BMP ---------------------------------------------------------------------------- */

/** The BMP header form that was read. BMP_Info carries every header field as
 * a read-only property. */
typedef enum BmpVersion_ Y_ENUM_BASE {
  bmpvNone = 0,     /**< the platform's BITMAP structure */
  bmpvOne = 1,      /**< a Windows 1.x bitmap */
  bmpvTwo = 2,      /**< the 12-byte core header */
  bmpvOne_OS_2 = 3, /**< the OS/2 1.x header */
  bmpvThree = 4,    /**< the 40- and 56-byte headers */
  bmpvTwo_OS_2 = 5, /**< the OS/2 2.x headers */
  bmpvFour = 6,     /**< the 108-byte header */
  bmpvFive = 7      /**< the 124-byte header and longer ones */
} BmpVersion;

/** The row order of a BMP file. */
typedef enum BmpRecording_ Y_ENUM_BASE { bmprTopDown = 0, bmprBottomUp = 1 } BmpRecording;

/** The compression of a BMP file, in the library's own numbering (not the
 * header's, which depends on the header form). */
typedef enum BmpCompression_ Y_ENUM_BASE {
  bmpcUncompressed = 0,
  bmpcRle8 = 1,
  bmpcRle4 = 2,
  bmpcBitFields = 3,
  bmpcHuffman1D = 4,
  bmpcJpeg = 5,
  bmpcRle24 = 6,
  bmpcPng = 7
} BmpCompression;

/** The unit of a BMP file's resolution. */
typedef enum BmpResolutionUnits_ Y_ENUM_BASE { bmpruPixelsPerMeter = 0 } BmpResolutionUnits;

/** The halftoning of an OS/2 2.x BMP file. */
typedef enum BmpHalftoning_ Y_ENUM_BASE {
  bmphNone = 0,
  bmphErrorDiffusion = 1,
  bmphPanda = 2,
  bmphSuperCircle = 3
} BmpHalftoning;

/** The colour encoding of an OS/2 2.x BMP file. */
typedef enum BmpColorEncoding_ Y_ENUM_BASE { bmpceRgb = 0 } BmpColorEncoding;

/** The colour space of a BMP file with a version 4 or 5 header. */
typedef enum BmpColorSpace_ Y_ENUM_BASE {
  bmpcsUnknown = -1,
  bmpcsCalibratedRgb = 0,
  bmpcsS_RGB = 1,
  bmpcsWindowsColorSpace = 2,
  bmpcsProfileLinked = 100,
  bmpcsProfileEmbedded = 101
} BmpColorSpace;

/** The rendering intent of a BMP file with a version 5 header. */
typedef enum BmpIntent_ Y_ENUM_BASE {
  bmpiUnknown = -1,
  bmpiBusiness = 1,
  bmpiGraphics = 2,
  bmpiImages = 4,
  bmpiAbsColorimetric = 8
} BmpIntent;

/** Makes a fresh definition record of BMP_Info, the information type of BMP
 * files (every header field a property), the one the type function
 * registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YBmpInfoDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out BMP_Info, the information type of BMP files (every header field
 * a property), registering it on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YBmpInfoTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the YBmpVersion enumeration type, the
 * one the type function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YBmpVersionDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the YBmpVersion enumeration type, registering it on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YBmpVersionTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the YBmpRecording enumeration type, the
 * one the type function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YBmpRecordingDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the YBmpRecording enumeration type, registering it on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YBmpRecordingTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the YBmpCompression enumeration type,
 * the one the type function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YBmpCompressionDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the YBmpCompression enumeration type, registering it on first
 * use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YBmpCompressionTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the YBmpResolutionUnits enumeration
 * type, the one the type function registers; a program has no need to call
 * it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YBmpResolutionUnitsDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the YBmpResolutionUnits enumeration type, registering it on
 * first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YBmpResolutionUnitsTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the YBmpHalftoning enumeration type,
 * the one the type function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YBmpHalftoningDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the YBmpHalftoning enumeration type, registering it on first
 * use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YBmpHalftoningTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the YBmpColorEncoding enumeration type,
 * the one the type function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YBmpColorEncodingDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the YBmpColorEncoding enumeration type, registering it on first
 * use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YBmpColorEncodingTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the YBmpColorSpace enumeration type,
 * the one the type function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YBmpColorSpaceDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the YBmpColorSpace enumeration type, registering it on first
 * use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YBmpColorSpaceTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the YBmpIntent enumeration type, the
 * one the type function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YBmpIntentDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the YBmpIntent enumeration type, registering it on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YBmpIntentTypeOf(HYType* phType) Y_NOEXCEPT;

/** Makes a fresh definition record of the BMP reader type (one image per
 * file), the one the type function registers; a program has no need to call
 * it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YBmpReaderDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the BMP reader type (one image per file), registering it on
 * first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YBmpReaderTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the BMP writer type (one image per
 * file), the one the type function registers; a program has no need to call
 * it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YBmpWriterDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the BMP writer type (one image per file), registering it on
 * first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YBmpWriterTypeOf(HYType* phType) Y_NOEXCEPT;

/** Reads the first image of a BMP file named by a string.
 * @param[in] hFileName the file name; NULL is refused.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phImage, -10 for a NULL, empty or blank file
 *   name, -21 for a file that does not exist (-19 when its folder does not),
 *   -24 when access is denied, -29 for a malformed or foreign file, -15 for
 *   one cut short, -6 for a header the reader does not support, -4 when
 *   memory runs out. */
Y_API YResult YBmpLoadImageFromFile(HYString hFileName, HYObject* phImage) Y_NOEXCEPT;
/** Reads the first image of a BMP file named by ANSI text.
 * @param[in] szFileName the file name, in the library's ANSI code page; NULL
 *   is refused.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phImage, -10 for a NULL, empty or blank file
 *   name, -21 for a file that does not exist (-19 when its folder does not),
 *   -24 when access is denied, -29 for a malformed or foreign file, -15 for
 *   one cut short, -6 for a header the reader does not support, -4 when
 *   memory runs out. */
Y_API YResult YBmpLoadImageFromFileA(const YAChar* szFileName, HYObject* phImage) Y_NOEXCEPT;
/** Reads the first image of a BMP file named by UTF-16 text.
 * @param[in] szFileName the file name, UTF-16; NULL is refused.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phImage, -10 for a NULL, empty or blank file
 *   name, -21 for a file that does not exist (-19 when its folder does not),
 *   -24 when access is denied, -29 for a malformed or foreign file, -15 for
 *   one cut short, -6 for a header the reader does not support, -4 when
 *   memory runs out. */
Y_API YResult YBmpLoadImageFromFileW(const YWChar* szFileName, HYObject* phImage) Y_NOEXCEPT;
/** Reads the first image of BMP data held in a YBuffer.
 * @param[in] hBuffer the buffer; not NULL.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hBuffer or phImage, -29 for a malformed or
 *   foreign file, -15 for one cut short, -6 for a header the reader does not
 *   support, -4 when memory runs out, -10 "The object is not of the expected
 *   type" for an hBuffer that is not a buffer. */
Y_API YResult YBmpLoadImageFromBuffer(HYObject hBuffer, HYObject* phImage) Y_NOEXCEPT;
/** Reads the first image of BMP data in memory.
 * @param[in] pBuffer the data; not NULL unless bufferSize is 0.
 * @param bufferSize the bytes at pBuffer.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL phImage or a NULL pBuffer with a size, -29
 *   for a malformed or foreign file, -15 for one cut short, -6 for a header
 *   the reader does not support, -4 when memory runs out. */
Y_API YResult YBmpLoadImageFromMemory(const void* pBuffer, YSizeType bufferSize, HYObject* phImage) Y_NOEXCEPT;
/** Reads the first image of BMP data from a stream, at its position.
 * @param[in] hStream the stream; not NULL.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hStream or phImage, -29 for a malformed or
 *   foreign file, -15 for one cut short, -6 for a header the reader does not
 *   support, -4 when memory runs out, -10 "The object is not of the expected
 *   type" for an hStream that is not a stream. */
Y_API YResult YBmpLoadImageFromStream(HYStream hStream, HYObject* phImage) Y_NOEXCEPT;
/** Writes an image as a BMP file named by a string, replacing a file of that
 * name.
 * @param[in] hImage the image; not NULL.
 * @param[in] hFileName the file name; NULL is refused.
 * @return 0, or -11 for a NULL hImage, -10 for a NULL, empty or blank file
 *   name, -19 for a folder that does not exist, -24 when access is denied,
 *   -14 when writing fails, -6 for an image BMP cannot hold (its pixel
 *   format), -4 when memory runs out, -10 "The object is not of the expected
 *   type" for an hImage that is not an image. */
Y_API YResult YBmpSaveImageToFile(HYObject hImage, HYString hFileName) Y_NOEXCEPT;
/** Writes an image as a BMP file named by ANSI text, replacing a file of that
 * name.
 * @param[in] hImage the image; not NULL.
 * @param[in] szFileName the file name, in the library's ANSI code page; NULL
 *   is refused.
 * @return 0, or -11 for a NULL hImage, -10 for a NULL, empty or blank file
 *   name, -19 for a folder that does not exist, -24 when access is denied,
 *   -14 when writing fails, -6 for an image BMP cannot hold (its pixel
 *   format), -4 when memory runs out, -10 "The object is not of the expected
 *   type" for an hImage that is not an image. */
Y_API YResult YBmpSaveImageToFileA(HYObject hImage, const YAChar* szFileName) Y_NOEXCEPT;
/** Writes an image as a BMP file named by UTF-16 text, replacing a file of
 * that name.
 * @param[in] hImage the image; not NULL.
 * @param[in] szFileName the file name, UTF-16; NULL is refused.
 * @return 0, or -11 for a NULL hImage, -10 for a NULL, empty or blank file
 *   name, -19 for a folder that does not exist, -24 when access is denied,
 *   -14 when writing fails, -6 for an image BMP cannot hold (its pixel
 *   format), -4 when memory runs out, -10 "The object is not of the expected
 *   type" for an hImage that is not an image. */
Y_API YResult YBmpSaveImageToFileW(HYObject hImage, const YWChar* szFileName) Y_NOEXCEPT;
/** Writes an image as BMP data into a new YBuffer.
 * @param[in] hImage the image; not NULL.
 * @param[out] phBuffer receives the buffer (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hImage or phBuffer, -6 for an image BMP
 *   cannot hold (its pixel format), -4 when memory runs out, -10 "The object is
 *   not of the expected type" for an hImage that is not an image. */
Y_API YResult YBmpSaveImageToBuffer(HYObject hImage, HYObject* phBuffer) Y_NOEXCEPT;
/** Writes an image as BMP data into a new memory block.
 * @param[in] hImage the image; not NULL.
 * @param[out] ppBuffer receives the block, which the caller frees with
 *   YMemoryFree; not NULL. NULL after a failure.
 * @param[out] pBufferSize receives the block's size in bytes; not NULL.
 * @return 0, or -11 for a NULL hImage, ppBuffer or pBufferSize, -6 for an
 *   image BMP cannot hold (its pixel format), -4 when memory runs out, -10 "The
 *   object is not of the expected type" for an hImage that is not an image. */
Y_API YResult YBmpSaveImageToMemory(HYObject hImage, void** ppBuffer, YSizeType* pBufferSize) Y_NOEXCEPT;
/** Writes an image as BMP data to a stream, at its position.
 * @param[in] hImage the image; not NULL.
 * @param[in] hStream the stream; not NULL.
 * @return 0, or -11 for a NULL hImage or hStream, -6 for an image BMP cannot
 *   hold (its pixel format), -14 when writing fails, -4 when memory runs
 *   out, -10 "The object is not of the expected type" for an hImage that is not
 *   an image or an hStream that is not a stream. */
Y_API YResult YBmpSaveImageToStream(HYObject hImage, HYStream hStream) Y_NOEXCEPT;

/** @} */

/* ---- Platform bitmaps ------------------------------------------------------------------ */

/** \addtogroup images
 * @{ */

/** Makes a new device-independent bitmap section holding an image, laid out
 * as the BMP writer lays out a file's pixels: rows bottom-up (a positive
 * height), a colour table for gray and indexed images, 24 bits for colour
 * images, 32 bits with bit-field masks and the 108-byte header for images
 * with alpha. The three bitmap functions exist on every platform: on Windows
 * they call the graphics device interface; elsewhere the library keeps its
 * own table of the sections it made, and a handle not from that table is
 * refused.
 * @param[in] hImage the image; not NULL.
 * @param[out] phBitmap receives the section's handle, NULL after a failure;
 *   not NULL. On Windows the caller deletes it with DeleteObject; elsewhere
 *   no public function deletes it, and it lives until the process ends.
 * @return 0, or -11 for a NULL hImage or phBitmap, -6 "BMP format does not
 *   support images with undefined pixel type" or "BMP format does not support
 *   images with dimensions greater than Y_INT_MAX", the code a failed platform
 *   call's Windows error number maps to (-4 for lack of memory, -10 for an
 *   invalid parameter, -91 for the others; the error's call stack names the
 *   call, "   at CreateDIBSection\r\n" or "   at GdiFlush\r\n"), -4 when
 *   memory runs out, -10 "The object is not of the expected type" for an hImage
 *   that is not an image. */
Y_API YResult YImageToHBitmap(HYObject hImage, void** phBitmap) Y_NOEXCEPT;
/** Creates a new image from a bitmap handle, a device-dependent bitmap or a
 * device-independent section (as YImageToHBitmap makes), with the bitmap's
 * pixels, its colour table as the palette and its resolutions; the image's
 * Info is a BMP_Info describing the bitmap (a section's rows bottom-up as
 * its header says, a device-dependent bitmap's top-down with the default
 * masks of 16 and 32 bits). The bitmap itself is left as it was.
 * @param[in] hBitmap the bitmap's handle; not NULL. Elsewhere than on Windows
 *   only a section of the library's own table is known.
 * @param flags not used; 0.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hBitmap or phImage, the code a failed platform
 *   call's Windows error number maps to (-10 for a handle that the library's
 *   own table does not hold, elsewhere than on Windows; the error's call
 *   stack names the call: "   at GetObjectW\r\n", "   at
 *   CreateCompatibleDC\r\n", "   at SelectObject\r\n" for a section selected
 *   into another device context, "   at GetDIBColorTable\r\n", "   at
 *   DeleteDC\r\n", "   at GetBitmapBits\r\n"), -6 "Unknown GDI object info
 *   size" for a handle of another kind of object, -6 "Retreival of BITMAP
 *   palette is not supported" for a device-dependent bitmap of fewer than 16
 *   bits per pixel, -1 "Operation failed" for a colour table or bits the
 *   platform gives short, -8 for a device-dependent bitmap of more than
 *   2^31 - 1 bytes, -29 for a record the BMP header reader refuses, the codes
 *   of the BMP pixel reader, -4 when memory runs out. */
Y_API YResult YImageCreateFromHBitmap(void* hBitmap, YUInt32 flags, HYObject* phImage) Y_NOEXCEPT;
/** Creates a new image from a BITMAPINFO block (an information header of any
 * size the BMP reader takes, the masks after a 40-byte header with bit
 * fields, the colour table) and its pixel rows, given apart or, for a packed
 * block, following the colour table in the block itself; the image's Info is
 * a BMP_Info describing the block.
 * @param[in] pBitmapInfo the block; not NULL.
 * @param bitmapInfoSize the bytes at pBitmapInfo (for a packed block, the rows
 *   included).
 * @param[in] pBits the pixel rows as the header describes them; NULL for a
 *   packed block (bitsSize 0).
 * @param bitsSize the bytes at pBits; 0 with a NULL pBits.
 * @param flags not used; 0.
 * @param[out] phImage receives the new image (one reference, released with
 *   YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL pBitmapInfo, a NULL pBits with a size or a NULL
 *   phImage, -15 when the block or the bits end before the header, the colour
 *   table or the rows do, -29 for a header the BMP reader refuses (its message
 *   names the field, as "BMP number of planes is not one"), -6 "Image
 *   dimensions exceed the decoding limit" for run-length rows too large to
 *   decode, -5 "Operation is not implemented" for compressed rows it has no
 *   decoder for (Huffman, JPEG, PNG), the other codes of the BMP pixel reader,
 *   -4 when memory runs out. */
Y_API YResult YImageCreateFromBitmapInfo(const void* pBitmapInfo, YSizeType bitmapInfoSize, const void* pBits,
                                         YSizeType bitsSize, YUInt32 flags, HYObject* phImage) Y_NOEXCEPT;
/** @} */

/** \addtogroup images
 * @{ */

/* ---- Rotation and flipping ------------------------------------------------------------ */

/** A rotation and flip of an image: bits 0-1 the clockwise quarter turns,
 * bit 2 a flip of X. */
typedef enum YImageRotateFlipType_ Y_ENUM_BASE {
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

/** Makes a fresh definition record of the YImageRotateFlipType enumeration
 * type (the combinations of a rotation and a flip), the one the type
 * function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YImageRotateFlipTypeDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the YImageRotateFlipType enumeration type (the combinations of a
 * rotation and a flip), registering it on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YImageRotateFlipTypeTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the enumeration type of the rotations
 * alone (RotateNone, Rotate90, Rotate180, Rotate270), the one the type
 * function registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YImageRotateTypeDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the enumeration type of the rotations alone (RotateNone,
 * Rotate90, Rotate180, Rotate270), registering it on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YImageRotateTypeTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the enumeration type of the flips alone
 * (FlipNone, FlipX, FlipY, FlipXY), the one the type function registers; a
 * program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YImageFlipTypeDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the enumeration type of the flips alone (FlipNone, FlipX, FlipY,
 * FlipXY), registering it on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YImageFlipTypeTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the enumeration type of the
 * combinations' names ("Rotate90FlipX", ...), registered as an alternative
 * of YImageRotateFlipType under its name, the one the type function
 * registers; a program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YImageRotateFlipTypeAlternativeDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the enumeration type of the combinations' names
 * ("Rotate90FlipX", ...), registered as an alternative of
 * YImageRotateFlipType under its name, registering it on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YImageRotateFlipTypeAlternativeTypeOf(HYType* phType) Y_NOEXCEPT;

/** Makes a new image rotated clockwise by the quarter turns of bits 0-1 and
 * then flipped by bits 2-3 of a rotation-flip value; the image's ranges,
 * palette and resolutions (exchanged with a quarter turn) are carried over.
 * @param[in] hImage the image; not NULL. It is not changed.
 * @param rotateFlipType the rotation and flip, 0 to 15.
 * @param[out] phResultImage receives the new image (one reference, released
 *   with YObjectUnref); not NULL. NULL after a failure.
 * @return 0, or -11 for a NULL hImage or phResultImage, -10 for a
 *   rotateFlipType over 15, -8 for rows too long to compute, -4 when memory
 *   runs out, -10 "The object is not of the expected type" for an hImage that
 *   is not an image. */
Y_API YResult YImageRotateFlip(HYObject hImage, YImageRotateFlipType rotateFlipType,
                               HYObject* phResultImage) Y_NOEXCEPT;
/** Mirrors an image in place: each row reversed.
 * @param[in,out] hImage the image; not NULL.
 * @return 0, or -11 for a NULL hImage, -8 for rows too long to compute, -4
 *   when memory runs out, -10 "The object is not of the expected type" for an
 *   hImage that is not an image. */
Y_API YResult YImageFlipX(HYObject hImage) Y_NOEXCEPT;
/** Turns an image upside down in place: the rows in reverse order.
 * @param[in,out] hImage the image; not NULL.
 * @return 0, or -11 for a NULL hImage, -8 for rows too long to compute, -4
 *   when memory runs out, -10 "The object is not of the expected type" for an
 *   hImage that is not an image. */
Y_API YResult YImageFlipY(HYObject hImage) Y_NOEXCEPT;
/** Turns an image by half a turn in place: rows and columns reversed.
 * @param[in,out] hImage the image; not NULL.
 * @return 0, or -11 for a NULL hImage, -8 for rows too long to compute, -4
 *   when memory runs out, -10 "The object is not of the expected type" for an
 *   hImage that is not an image. */
Y_API YResult YImageFlipXY(HYObject hImage) Y_NOEXCEPT;

/* ---- Geometry ---------------------------------------------------------------------- */

/** A point of integer coordinates. Points, sizes and rectangles are struct
 * value types; YSizeTypeOf is this geometry size, not the core's YSizeType. */
typedef struct YPoint_ {
  YInt32 X; /**< the horizontal coordinate */
  YInt32 Y; /**< the vertical coordinate */
} YPoint;
/** A point of YSingle coordinates. */
typedef struct YPointF_ {
  YSingle X; /**< the horizontal coordinate */
  YSingle Y; /**< the vertical coordinate */
} YPointF;
/** A point of YDouble coordinates. */
typedef struct YPointD_ {
  YDouble X; /**< the horizontal coordinate */
  YDouble Y; /**< the vertical coordinate */
} YPointD;
/** A size of integer width and height. */
typedef struct YSize_ {
  YInt32 Width; /**< the horizontal extent */
  YInt32 Height; /**< the vertical extent */
} YSize;
/** A size of YSingle width and height. */
typedef struct YSizeF_ {
  YSingle Width; /**< the horizontal extent */
  YSingle Height; /**< the vertical extent */
} YSizeF;
/** A size of YDouble width and height. */
typedef struct YSizeD_ {
  YDouble Width; /**< the horizontal extent */
  YDouble Height; /**< the vertical extent */
} YSizeD;
/** A rectangle of integer corner and size. */
typedef struct YRect_ {
  YInt32 X; /**< the horizontal coordinate */
  YInt32 Y; /**< the vertical coordinate */
  YInt32 Width; /**< the horizontal extent */
  YInt32 Height; /**< the vertical extent */
} YRect;
/** A rectangle of YSingle corner and size. */
typedef struct YRectF_ {
  YSingle X; /**< the horizontal coordinate */
  YSingle Y; /**< the vertical coordinate */
  YSingle Width; /**< the horizontal extent */
  YSingle Height; /**< the vertical extent */
} YRectF;
/** A rectangle of YDouble corner and size. */
typedef struct YRectD_ {
  YDouble X; /**< the horizontal coordinate */
  YDouble Y; /**< the vertical coordinate */
  YDouble Width; /**< the horizontal extent */
  YDouble Height; /**< the vertical extent */
} YRectD;

/** How pixels are interpolated when an image is resampled. */
typedef enum YInterpolationMode_ Y_ENUM_BASE {
  yimBilinear = 3,
  yimBicubic = 4,
  yimNearestNeighbor = 5
} YInterpolationMode;

/** Makes a fresh definition record of the YPoint struct value type (integer
 * point), the one the type function registers; a program has no need to call
 * it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YPointDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the YPoint struct value type (integer point), registering it on
 * first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YPointTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the YPointF struct value type (YSingle
 * point), the one the type function registers; a program has no need to call
 * it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YPointFDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the YPointF struct value type (YSingle point), registering it on
 * first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YPointFTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the YPointD struct value type (YDouble
 * point), the one the type function registers; a program has no need to call
 * it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YPointDDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the YPointD struct value type (YDouble point), registering it on
 * first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YPointDTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the YSize struct value type (integer
 * size; not the core's YSizeType), the one the type function registers; a
 * program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YSizeDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the YSize struct value type (integer size; not the core's
 * YSizeType), registering it on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YSizeTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the YSizeF struct value type (YSingle
 * size), the one the type function registers; a program has no need to call
 * it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YSizeFDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the YSizeF struct value type (YSingle size), registering it on
 * first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YSizeFTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the YSizeD struct value type (YDouble
 * size), the one the type function registers; a program has no need to call
 * it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YSizeDDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the YSizeD struct value type (YDouble size), registering it on
 * first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YSizeDTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the YRect struct value type (integer
 * rectangle), the one the type function registers; a program has no need to
 * call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YRectDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the YRect struct value type (integer rectangle), registering it
 * on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YRectTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the YRectF struct value type (YSingle
 * rectangle), the one the type function registers; a program has no need to
 * call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YRectFDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the YRectF struct value type (YSingle rectangle), registering it
 * on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YRectFTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the YRectD struct value type (YDouble
 * rectangle), the one the type function registers; a program has no need to
 * call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YRectDDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the YRectD struct value type (YDouble rectangle), registering it
 * on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YRectDTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the YInterpolationMode enumeration
 * type, the one the type function registers; a program has no need to call
 * it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YInterpolationModeDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the YInterpolationMode enumeration type, registering it on first
 * use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YInterpolationModeTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the static type YGeometry, which has no
 * members, the one the type function registers; a program has no need to
 * call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YGeometryDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the static type YGeometry, which has no members, registering it
 * on first use.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's code when the type cannot be
 *   registered (-7 once the core is shutting down). */
Y_API YResult YGeometryTypeOf(HYType* phType) Y_NOEXCEPT;

/** @} */

/* ---- Grayscale, monochrome and RGB images ------------------------------------------- */

/** \addtogroup images
 * @{ */

/** Makes a fresh definition record of the YGrayscaleImage type, the sealed
 * image type of ypfGrayscale8U images, the one the type function registers; a
 * program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YGrayscaleImageDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the registered YGrayscaleImage type, the sealed image type of
 * ypfGrayscale8U images, registering it (and the YMedia module) on first use;
 * YTypeIsInstance with it tells such an image.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's or the module's code when the type
 *   cannot be registered (-7 once the core is shutting down). */
Y_API YResult YGrayscaleImageTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the YMonochromeImage type, the sealed
 * image type of ypfGrayscale1U images, the one the type function registers; a
 * program has no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YMonochromeImageDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the registered YMonochromeImage type, the sealed image type of
 * ypfGrayscale1U images, registering it (and the YMedia module) on first use;
 * YTypeIsInstance with it tells such an image.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's or the module's code when the type
 *   cannot be registered (-7 once the core is shutting down). */
Y_API YResult YMonochromeImageTypeOf(HYType* phType) Y_NOEXCEPT;
/** Makes a fresh definition record of the Y_RGB_Image type, the sealed image
 * type of ypfRgb8U images, the one the type function registers; a program has
 * no need to call it.
 * @param[out] ppType receives the record; not NULL. The caller frees it with
 *   YMemoryFree unless it hands it to the registry.
 * @return 0, or -11 for a NULL ppType, -4 when memory runs out. */
Y_API YResult YRgbImageDefineType(HYType* ppType) Y_NOEXCEPT;
/** Hands out the registered Y_RGB_Image type, the sealed image type of ypfRgb8U
 * images, registering it (and the YMedia module) on first use; YTypeIsInstance
 * with it tells such an image.
 * @param[out] phType receives a new reference to the type, released with
 *   YObjectUnref; not NULL (a NULL still registers the type).
 * @return 0, or -11 for a NULL phType (its message names phValue), -4 when
 *   memory runs out, or the registry's or the module's code when the type
 *   cannot be registered (-7 once the core is shutting down). */
Y_API YResult YRgbImageTypeOf(HYType* phType) Y_NOEXCEPT;

/** Gives the image's minimum value: element 0 of its MinValue array as a byte
 * (the first channel of an image of any format).
 * @param[in] hImage the image; not NULL.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL hImage or pValue, or the code of the array
 *   read, -10 "The object is not of the expected type" for an hImage that is
 *   not an image. */
Y_API YResult YGrayscaleImageGetMinValue(HYObject hImage, YUInt8* pValue) Y_NOEXCEPT;
/** Replaces the image's MinValue array by a one-element byte array of value,
 * without conversion or checks against the format (the general
 * YImageSetMinValue converts).
 * @param[in,out] hImage the image; not NULL.
 * @param value the minimum gray value.
 * @return 0, or -11 for a NULL hImage, -4 when memory runs out, -10 "The object
 *   is not of the expected type" for an hImage that is not an image. */
Y_API YResult YGrayscaleImageSetMinValue(HYObject hImage, YUInt8 value) Y_NOEXCEPT;
/** Gives the image's maximum value: element 0 of its MaxValue array as a byte
 * (the first channel of an image of any format).
 * @param[in] hImage the image; not NULL.
 * @param[out] pValue receives the value; not NULL.
 * @return 0, or -11 for a NULL hImage or pValue, or the code of the array
 *   read, -10 "The object is not of the expected type" for an hImage that is
 *   not an image. */
Y_API YResult YGrayscaleImageGetMaxValue(HYObject hImage, YUInt8* pValue) Y_NOEXCEPT;
/** Replaces the image's MaxValue array by a one-element byte array of value,
 * without conversion or checks against the format (the general
 * YImageSetMaxValue converts).
 * @param[in,out] hImage the image; not NULL.
 * @param value the maximum gray value.
 * @return 0, or -11 for a NULL hImage, -4 when memory runs out, -10 "The object
 *   is not of the expected type" for an hImage that is not an image. */
Y_API YResult YGrayscaleImageSetMaxValue(HYObject hImage, YUInt8 value) Y_NOEXCEPT;
/** Gives the gray byte of one pixel of an 8-bit grayscale image.
 * @param[in] hImage the image; not NULL.
 * @param x the column, below the width.
 * @param y the row, below the height.
 * @param[out] pValue receives the byte; not NULL.
 * @return 0, or -11 for a NULL hImage, -10 "hImage is not a YGrayscaleImage"
 *   for another pixel format, -11 for a NULL pValue, -12 "x is greater than or
 *   equal to image width" or "y is greater than or equal to image height". */
Y_API YResult YGrayscaleImageGetPixel(HYObject hImage, YUInt32 x, YUInt32 y, YUInt8* pValue) Y_NOEXCEPT;
/** Writes the gray byte of one pixel of an 8-bit grayscale image.
 * @param[in,out] hImage the image; not NULL.
 * @param x the column, below the width.
 * @param y the row, below the height.
 * @param value the byte.
 * @return 0, or -11 for a NULL hImage, -10 "hImage is not a YGrayscaleImage"
 *   for another pixel format, -12 "x is greater than or equal to image width"
 *   or "y is greater than or equal to image height". */
Y_API YResult YGrayscaleImageSetPixel(HYObject hImage, YUInt32 x, YUInt32 y, YUInt8 value) Y_NOEXCEPT;

/** Tells whether the image's minimum value is set: element 0 of its MinValue
 * array, read as a byte, non-zero.
 * @param[in] hImage the image; not NULL.
 * @param[out] pValue receives 1 or 0; not NULL.
 * @return 0, or -11 for a NULL hImage or pValue, or the code of the array
 *   read, -10 "The object is not of the expected type" for an hImage that is
 *   not an image. */
Y_API YResult YMonochromeImageGetMinValue(HYObject hImage, YBoolean* pValue) Y_NOEXCEPT;
/** Replaces the image's MinValue array by a one-element byte array, 1 for a
 * non-zero value and 0 otherwise, without checks against the format.
 * @param[in,out] hImage the image; not NULL.
 * @param value the minimum bit.
 * @return 0, or -11 for a NULL hImage, -4 when memory runs out, -10 "The object
 *   is not of the expected type" for an hImage that is not an image. */
Y_API YResult YMonochromeImageSetMinValue(HYObject hImage, YBoolean value) Y_NOEXCEPT;
/** Tells whether the image's maximum value is set: element 0 of its MaxValue
 * array, read as a byte, non-zero.
 * @param[in] hImage the image; not NULL.
 * @param[out] pValue receives 1 or 0; not NULL.
 * @return 0, or -11 for a NULL hImage or pValue, or the code of the array
 *   read, -10 "The object is not of the expected type" for an hImage that is
 *   not an image. */
Y_API YResult YMonochromeImageGetMaxValue(HYObject hImage, YBoolean* pValue) Y_NOEXCEPT;
/** Replaces the image's MaxValue array by a one-element byte array, 1 for a
 * non-zero value and 0 otherwise, without checks against the format.
 * @param[in,out] hImage the image; not NULL.
 * @param value the maximum bit.
 * @return 0, or -11 for a NULL hImage, -4 when memory runs out, -10 "The object
 *   is not of the expected type" for an hImage that is not an image. */
Y_API YResult YMonochromeImageSetMaxValue(HYObject hImage, YBoolean value) Y_NOEXCEPT;
/** Tells whether one pixel of a 1-bit image is set (bit 7 - x mod 8 of the
 * row's byte x / 8).
 * @param[in] hImage the image; not NULL.
 * @param x the column, below the width.
 * @param y the row, below the height.
 * @param[out] pValue receives 1 or 0; not NULL.
 * @return 0, or -11 for a NULL hImage, -10 "hImage is not a YMonochromeImage"
 *   for another pixel format, -11 for a NULL pValue, -12 "x is greater than or
 *   equal to image width" or "y is greater than or equal to image height". */
Y_API YResult YMonochromeImageGetPixel(HYObject hImage, YUInt32 x, YUInt32 y, YBoolean* pValue) Y_NOEXCEPT;
/** Sets (non-zero) or clears one pixel of a 1-bit image; the neighbouring
 * pixels of its byte keep their bits.
 * @param[in,out] hImage the image; not NULL.
 * @param x the column, below the width.
 * @param y the row, below the height.
 * @param value non-zero to set the bit.
 * @return 0, or -11 for a NULL hImage, -10 "hImage is not a YMonochromeImage"
 *   for another pixel format, -12 "x is greater than or equal to image width"
 *   or "y is greater than or equal to image height". */
Y_API YResult YMonochromeImageSetPixel(HYObject hImage, YUInt32 x, YUInt32 y, YBoolean value) Y_NOEXCEPT;

/** Gives the image's minimum values: elements 0, 1 and 2 of its MinValue array
 * as bytes, in Red, Green and Blue.
 * @param[in] hImage the image; not NULL.
 * @param[out] pValue receives the three values; not NULL.
 * @return 0, or -11 for a NULL hImage or pValue, or the code of the array read
 *   (-10 "dstValuesLength is not equal to srcValuesLength" for an array of
 *   another length than three), -10 "The object is not of the expected type"
 *   for an hImage that is not an image. */
Y_API YResult YRgbImageGetMinValue(HYObject hImage, YRgb* pValue) Y_NOEXCEPT;
/** Replaces the image's MinValue array by a three-element byte array of Red,
 * Green and Blue, without conversion or checks against the format.
 * @param[in,out] hImage the image; not NULL.
 * @param[in] pValue the three minimum values; not NULL.
 * @return 0, or -11 for a NULL hImage or pValue, -4 when memory runs out, -10
 *   "The object is not of the expected type" for an hImage that is not an
 *   image. */
Y_API YResult YRgbImageSetMinValue(HYObject hImage, const YRgb* pValue) Y_NOEXCEPT;
/** Gives the image's maximum values: elements 0, 1 and 2 of its MaxValue array
 * as bytes, in Red, Green and Blue.
 * @param[in] hImage the image; not NULL.
 * @param[out] pValue receives the three values; not NULL.
 * @return 0, or -11 for a NULL hImage or pValue, or the code of the array read
 *   (-10 "dstValuesLength is not equal to srcValuesLength" for an array of
 *   another length than three), -10 "The object is not of the expected type"
 *   for an hImage that is not an image. */
Y_API YResult YRgbImageGetMaxValue(HYObject hImage, YRgb* pValue) Y_NOEXCEPT;
/** Replaces the image's MaxValue array by a three-element byte array of Red,
 * Green and Blue, without conversion or checks against the format.
 * @param[in,out] hImage the image; not NULL.
 * @param[in] pValue the three maximum values; not NULL.
 * @return 0, or -11 for a NULL hImage or pValue, -4 when memory runs out, -10
 *   "The object is not of the expected type" for an hImage that is not an
 *   image. */
Y_API YResult YRgbImageSetMaxValue(HYObject hImage, const YRgb* pValue) Y_NOEXCEPT;
/** Gives the three bytes of one pixel of an 8-bit RGB image.
 * @param[in] hImage the image; not NULL.
 * @param x the column, below the width.
 * @param y the row, below the height.
 * @param[out] pValue receives the pixel; not NULL.
 * @return 0, or -11 for a NULL hImage, -10 "hImage is not a Y_RGB_Image" for
 *   another pixel format, -11 for a NULL pValue, -12 "x is greater than or
 *   equal to image width" or "y is greater than or equal to image height". */
Y_API YResult YRgbImageGetPixel(HYObject hImage, YUInt32 x, YUInt32 y, YRgb* pValue) Y_NOEXCEPT;
/** Writes the three bytes of one pixel of an 8-bit RGB image.
 * @param[in,out] hImage the image; not NULL.
 * @param x the column, below the width.
 * @param y the row, below the height.
 * @param value the pixel.
 * @return 0, or -11 for a NULL hImage, -10 "hImage is not a Y_RGB_Image" for
 *   another pixel format, -12 "x is greater than or equal to image width" or
 *   "y is greater than or equal to image height". */
Y_API YResult YRgbImageSetPixel(HYObject hImage, YUInt32 x, YUInt32 y, YRgb value) Y_NOEXCEPT;

/** @} */

#endif
