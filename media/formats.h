/** \file
 * YMedia's image file formats: the NIST comment block, WSQ, JPEG 2000, TIFF,
 * NIST IHead, lossless JPEG, JPEG and PNG: their information types, their
 * accessors and their one-call load and save functions.  The formats'
 * descriptors, registry and creators are in media/image.h.  Plain C; every
 * function is extern "C", never throws. */
#ifndef Y_MEDIA_FORMATS_H
#define Y_MEDIA_FORMATS_H

#include "image.h"

/* ---- NIST comment block -------------------------------------------------------- */

#include "../core/values.h" /* YNameStringPair */

/** @{ */
/** NIST_Com: the "NIST_COM" attribute block of NIST fingerprint files, an
 * ordered list of key/value lines whose first item ("NIST_COM", the item
 * count) is kept up to date. Keys and values are ASCII without white space;
 * a value holds one token (text after it on a line is not kept). A new empty
 * block, or one read from a stream, a file, a YBuffer or memory (*pSize the
 * bytes read), the caller releasing it with YObjectUnref; and the block
 * written out. */
Y_API YResult YNistComDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YNistComTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YNistComCreate(YUInt32 flags, HYObject* phNistCom) Y_NOEXCEPT;
Y_API YResult YNistComCreateFromStream(HYStream hStream, YUInt32 flags, HYObject* phNistCom) Y_NOEXCEPT;
Y_API YResult YNistComCreateFromFile(HYString hFileName, YUInt32 flags, HYObject* phNistCom) Y_NOEXCEPT;
Y_API YResult YNistComCreateFromFileA(const YAChar* szFileName, YUInt32 flags, HYObject* phNistCom) Y_NOEXCEPT;
Y_API YResult YNistComCreateFromFileW(const YWChar* szFileName, YUInt32 flags, HYObject* phNistCom) Y_NOEXCEPT;
Y_API YResult YNistComCreateFromBuffer(HYObject hBuffer, YUInt32 flags, YSizeType* pSize,
                                       HYObject* phNistCom) Y_NOEXCEPT;
Y_API YResult YNistComCreateFromMemory(const void* pBuffer, YSizeType bufferSize, YUInt32 flags, YSizeType* pSize,
                                       HYObject* phNistCom) Y_NOEXCEPT;
Y_API YResult YNistComSaveToStream(HYObject hNistCom, HYStream hStream) Y_NOEXCEPT;
Y_API YResult YNistComSaveToFile(HYObject hNistCom, HYString hFileName) Y_NOEXCEPT;
Y_API YResult YNistComSaveToFileA(HYObject hNistCom, const YAChar* szFileName) Y_NOEXCEPT;
Y_API YResult YNistComSaveToFileW(HYObject hNistCom, const YWChar* szFileName) Y_NOEXCEPT;
/** @} */
/** The count of items, item 0 ("NIST_COM") included. */
Y_API YResult YNistComGetCount(HYObject hNistCom, YInt32* pValue) Y_NOEXCEPT;
/** @{ */
/** The items by index: an item's pair (which receives counted references:
 * the caller releases both strings), an item replaced, inserted before
 * index, added at the end or removed, and all items but item 0 removed. Item
 * 0 is protected: it cannot be replaced, removed or inserted before (-12),
 * and the key "NIST_COM" cannot be set or added (-10). */
Y_API YResult YNistComGetPair(HYObject hNistCom, YInt32 index, YNameStringPair* pValue) Y_NOEXCEPT;
Y_API YResult YNistComSetPair(HYObject hNistCom, YInt32 index, const YNameStringPair* pValue) Y_NOEXCEPT;
Y_API YResult YNistComInsertPair(HYObject hNistCom, YInt32 index, const YNameStringPair* pValue) Y_NOEXCEPT;
Y_API YResult YNistComAddPair(HYObject hNistCom, const YNameStringPair* pValue) Y_NOEXCEPT;
Y_API YResult YNistComRemoveAt(HYObject hNistCom, YInt32 index) Y_NOEXCEPT;
Y_API YResult YNistComClear(HYObject hNistCom) Y_NOEXCEPT;
/** @} */
/** @{ */
/** The value of the first item with the key, as a new string; NULL without
 * error when no item has the key. */
Y_API YResult YNistComGetValue(HYObject hNistCom, HYString hKey, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YNistComGetValueA(HYObject hNistCom, const YAChar* szKey, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YNistComGetValueW(HYObject hNistCom, const YWChar* szKey, HYString* phValue) Y_NOEXCEPT;
/** @} */
/** @{ */
/** Sets the value of the item with the key, adding the item when there is
 * none (Set), or adds an item (Add); the forms differ in how the key and the
 * value are passed. Key and value follow YNistComCheckKey and
 * YNistComCheckValue. */
Y_API YResult YNistComSetValue(HYObject hNistCom, HYString hKey, HYString hValue) Y_NOEXCEPT;
Y_API YResult YNistComSetValueKeyA(HYObject hNistCom, const YAChar* szKey, HYString hValue) Y_NOEXCEPT;
Y_API YResult YNistComSetValueKeyW(HYObject hNistCom, const YWChar* szKey, HYString hValue) Y_NOEXCEPT;
Y_API YResult YNistComSetValueA(HYObject hNistCom, const YAChar* szKey, const YAChar* szValue) Y_NOEXCEPT;
Y_API YResult YNistComSetValueW(HYObject hNistCom, const YWChar* szKey, const YWChar* szValue) Y_NOEXCEPT;
Y_API YResult YNistComAdd(HYObject hNistCom, HYString hKey, HYString hValue) Y_NOEXCEPT;
Y_API YResult YNistComAddKeyA(HYObject hNistCom, const YAChar* szKey, HYString hValue) Y_NOEXCEPT;
Y_API YResult YNistComAddKeyW(HYObject hNistCom, const YWChar* szKey, HYString hValue) Y_NOEXCEPT;
Y_API YResult YNistComAddA(HYObject hNistCom, const YAChar* szKey, const YAChar* szValue) Y_NOEXCEPT;
Y_API YResult YNistComAddW(HYObject hNistCom, const YWChar* szKey, const YWChar* szValue) Y_NOEXCEPT;
/** @} */
/** @{ */
/** The key and value rules: Y_OK, or -10/-13 with the rule's message. */
Y_API YResult YNistComCheckKey(HYString hKey) Y_NOEXCEPT;
Y_API YResult YNistComCheckValue(HYString hValue) Y_NOEXCEPT;
/** @} */

/* ---- WSQ ----------------------------------------------------------------------- */

/** @{ */
/** WSQ_Info (type functions in media/image.h): the tables and frame header
 * of the last read and the writer's settings: the bit rate, in (0, 8];
 * whether a NIST_Com block is written, and the block itself (a counted
 * reference the caller releases); the encoder's implementation number. */
Y_API YResult YWsqInfoGetBitRate(HYObject hInfo, YSingle* pValue) Y_NOEXCEPT;
Y_API YResult YWsqInfoSetBitRate(HYObject hInfo, YSingle value) Y_NOEXCEPT;
Y_API YResult YWsqInfoGetHasNISTCom(HYObject hInfo, YBoolean* pValue) Y_NOEXCEPT;
Y_API YResult YWsqInfoSetHasNISTCom(HYObject hInfo, YBoolean value) Y_NOEXCEPT;
/* A counted reference to the info's NIST_Com block. */
Y_API YResult YWsqInfoGetNISTCom(HYObject hInfo, HYObject* phValue) Y_NOEXCEPT;
Y_API YResult YWsqInfoGetImplementationNumber(HYObject hInfo, YUInt16* pValue) Y_NOEXCEPT;
/** @} */
/** @{ */
/** The tables of the last read: copy up to valuesLength elements into the
 * caller's array and return the element count (64, or Width x Height for
 * BinIndex; 0 without kept coefficients); a NULL array returns the count
 * alone. */
Y_API YResult YWsqInfoGetSubbands(HYObject hInfo, YRect* arValues, YInt32 valuesLength) Y_NOEXCEPT;
Y_API YResult YWsqInfoGetQBin(HYObject hInfo, YDouble* arValues, YInt32 valuesLength) Y_NOEXCEPT;
Y_API YResult YWsqInfoGetZBin(HYObject hInfo, YDouble* arValues, YInt32 valuesLength) Y_NOEXCEPT;
Y_API YResult YWsqInfoGetBinIndex(HYObject hInfo, YInt16* arValues, YInt32 valuesLength) Y_NOEXCEPT;
/** @} */
/** Whether hImage can be written as WSQ with hInfo's settings (either handle
 * may be NULL): Y_OK, or the code and message of what stands in the way. */
Y_API YResult YWsqCheckImage(HYObject hInfo, HYObject hImage, YUInt32 flags) Y_NOEXCEPT;

/** @{ */
/** One-call loading and saving over the registered WSQ format; the savers
 * take the bit rate in (0, 8]. A loaded image is a new reference the caller
 * releases with YObjectUnref; a saved buffer is a new YBuffer
 * (YObjectUnref), saved memory a block the caller frees with YMemoryFree. A
 * malformed file fails with -29. */
Y_API YResult YWsqLoadImageFromFile(HYString hFileName, HYObject* phImage) Y_NOEXCEPT;
Y_API YResult YWsqLoadImageFromFileA(const YAChar* szFileName, HYObject* phImage) Y_NOEXCEPT;
Y_API YResult YWsqLoadImageFromFileW(const YWChar* szFileName, HYObject* phImage) Y_NOEXCEPT;
Y_API YResult YWsqLoadImageFromBuffer(HYObject hBuffer, HYObject* phImage) Y_NOEXCEPT;
Y_API YResult YWsqLoadImageFromMemory(const void* pBuffer, YSizeType bufferSize, HYObject* phImage) Y_NOEXCEPT;
Y_API YResult YWsqLoadImageFromStream(HYStream hStream, HYObject* phImage) Y_NOEXCEPT;
Y_API YResult YWsqSaveImageToFile(HYObject hImage, YSingle bitRate, HYString hFileName) Y_NOEXCEPT;
Y_API YResult YWsqSaveImageToFileA(HYObject hImage, YSingle bitRate, const YAChar* szFileName) Y_NOEXCEPT;
Y_API YResult YWsqSaveImageToFileW(HYObject hImage, YSingle bitRate, const YWChar* szFileName) Y_NOEXCEPT;
Y_API YResult YWsqSaveImageToBuffer(HYObject hImage, YSingle bitRate, HYObject* phBuffer) Y_NOEXCEPT;
Y_API YResult YWsqSaveImageToMemory(HYObject hImage, YSingle bitRate, void** ppBuffer,
                                    YSizeType* pBufferSize) Y_NOEXCEPT;
Y_API YResult YWsqSaveImageToStream(HYObject hImage, YSingle bitRate, HYStream hStream) Y_NOEXCEPT;
/** @} */

/* ---- JPEG 2000 ----------------------------------------------------------------- */

/** The encoding profile a JPEG 2000 writer uses. */
typedef enum Jpeg2KProfile_ Y_ENUM_BASE {
  jpeg2kpNone = 0,
  jpeg2kpFingerprint_1000_PPI = 1000,
  jpeg2kpFaceLossy = 2000,
  jpeg2kpFaceLossless = 2001
} Jpeg2KProfile;

/** The colour space a JP2 file names in its colour box (COLR). */
typedef enum Jpeg2KColorspace_ Y_ENUM_BASE {
  j2kcUnknown = 0,
  j2kcsRGB = 16,
  j2kcGrayscale = 17,
  j2kcsYCC = 18
} Jpeg2KColorspace;

/** How a component of a JP2 Component Mapping box is used. */
typedef enum Jpeg2KComponentMapType_ Y_ENUM_BASE { j2kcmtDirectUse = 0, j2kcmtPaletteMapping = 1 } Jpeg2KComponentMapType;

/** The type of a channel of a JP2 Channel Definition box. */
typedef enum Jpeg2KChannelType_ Y_ENUM_BASE {
  j2kctColor = 0,
  j2kctOpacity = 1,
  j2kctPremultipliedOpacity = 2,
  j2kctUnspecified = 65535
} Jpeg2KChannelType;

/** One entry of a Component Mapping box. */
typedef struct Jpeg2KComponentMapping_ {
  /** @{ */
  /** The component, how it is used, and the palette column it maps through. */
  YUInt16 Index;
  Jpeg2KComponentMapType MapType;
  YUInt8 PaletteColumn;
  /** @} */
} Jpeg2KComponentMapping;

/** One entry of a Channel Definition box. */
typedef struct Jpeg2KChannelDefinition_ {
  /** @{ */
  /** The channel, its type, and the colour it belongs to. */
  YUInt16 Index;
  Jpeg2KChannelType Type;
  YUInt16 Association;
  /** @} */
} Jpeg2KChannelDefinition;

/** @{ */
/** The enum and struct value types of JPEG 2000. */
Y_API YResult YJpeg2KProfileDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YJpeg2KProfileTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YJpeg2KColorspaceDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YJpeg2KColorspaceTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YJpeg2KComponentMapTypeDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YJpeg2KComponentMapTypeTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YJpeg2KChannelTypeDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YJpeg2KChannelTypeTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YJpeg2KComponentMappingDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YJpeg2KComponentMappingTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YJpeg2KChannelDefinitionDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YJpeg2KChannelDefinitionTypeOf(HYType* phType) Y_NOEXCEPT;
/** @} */

/** @{ */
/** The encoding choice of a JPEG_2K_Info: a profile, or a compression ratio
 * (setting the ratio resets the profile to None; a ratio <= 1 or NaN encodes
 * losslessly). */
Y_API YResult YJpeg2KInfoGetProfile(HYObject hInfo, Jpeg2KProfile* pValue) Y_NOEXCEPT;
Y_API YResult YJpeg2KInfoSetProfile(HYObject hInfo, Jpeg2KProfile value) Y_NOEXCEPT;
Y_API YResult YJpeg2KInfoGetRatio(HYObject hInfo, YSingle* pValue) Y_NOEXCEPT;
Y_API YResult YJpeg2KInfoSetRatio(HYObject hInfo, YSingle value) Y_NOEXCEPT;
/** @} */

/** @{ */
/** One-call loading and saving over the registered JPEG 2000 format; the
 * savers take a compression ratio or a profile as YJpeg2KInfoSetRatio and
 * SetProfile do. A loaded image is a new reference the caller releases with
 * YObjectUnref; a saved buffer is a new YBuffer (YObjectUnref), saved memory
 * a block the caller frees with YMemoryFree. A malformed file fails with
 * -29. */
Y_API YResult YJpeg2KLoadImageFromFile(HYString hFileName, HYObject* phImage) Y_NOEXCEPT;
Y_API YResult YJpeg2KLoadImageFromFileA(const YAChar* szFileName, HYObject* phImage) Y_NOEXCEPT;
Y_API YResult YJpeg2KLoadImageFromFileW(const YWChar* szFileName, HYObject* phImage) Y_NOEXCEPT;
Y_API YResult YJpeg2KLoadImageFromBuffer(HYObject hBuffer, HYObject* phImage) Y_NOEXCEPT;
Y_API YResult YJpeg2KLoadImageFromMemory(const void* pBuffer, YSizeType bufferSize, HYObject* phImage) Y_NOEXCEPT;
Y_API YResult YJpeg2KLoadImageFromStream(HYStream hStream, HYObject* phImage) Y_NOEXCEPT;
Y_API YResult YJpeg2KSaveImageToFileWithRatio(HYObject hImage, YSingle ratio, HYString hFileName) Y_NOEXCEPT;
Y_API YResult YJpeg2KSaveImageToFileWithRatioA(HYObject hImage, YSingle ratio, const YAChar* szFileName) Y_NOEXCEPT;
Y_API YResult YJpeg2KSaveImageToFileWithRatioW(HYObject hImage, YSingle ratio, const YWChar* szFileName) Y_NOEXCEPT;
Y_API YResult YJpeg2KSaveImageToBufferWithRatio(HYObject hImage, YSingle ratio, HYObject* phBuffer) Y_NOEXCEPT;
Y_API YResult YJpeg2KSaveImageToMemoryWithRatio(HYObject hImage, YSingle ratio, void** ppBuffer,
                                                YSizeType* pBufferSize) Y_NOEXCEPT;
Y_API YResult YJpeg2KSaveImageToStreamWithRatio(HYObject hImage, YSingle ratio, HYStream hStream) Y_NOEXCEPT;
Y_API YResult YJpeg2KSaveImageToFileWithProfile(HYObject hImage, Jpeg2KProfile profile, HYString hFileName) Y_NOEXCEPT;
Y_API YResult YJpeg2KSaveImageToFileWithProfileA(HYObject hImage, Jpeg2KProfile profile,
                                                 const YAChar* szFileName) Y_NOEXCEPT;
Y_API YResult YJpeg2KSaveImageToFileWithProfileW(HYObject hImage, Jpeg2KProfile profile,
                                                 const YWChar* szFileName) Y_NOEXCEPT;
Y_API YResult YJpeg2KSaveImageToBufferWithProfile(HYObject hImage, Jpeg2KProfile profile, HYObject* phBuffer) Y_NOEXCEPT;
Y_API YResult YJpeg2KSaveImageToMemoryWithProfile(HYObject hImage, Jpeg2KProfile profile, void** ppBuffer,
                                                  YSizeType* pBufferSize) Y_NOEXCEPT;
Y_API YResult YJpeg2KSaveImageToStreamWithProfile(HYObject hImage, Jpeg2KProfile profile, HYStream hStream) Y_NOEXCEPT;
/** @} */

/* ---- TIFF ---------------------------------------------------------------------- */

/** The values of a TIFF tag (TIFF 6.0): the kind of a subfile. TIFF is
 * read-only: one image per image file directory of the chain; the info type
 * TIFF_Info holds every tag of one directory as read-only properties. */
typedef enum TiffSubfileType_ Y_ENUM_BASE {
  tiffstNone = 0,
  tiffstReducedResolution = 1,
  tiffstPage = 2,
  tiffstTransparencyMask = 4
} TiffSubfileType;

/** The values of the TIFF Compression tag. */
typedef enum TiffCompression_ Y_ENUM_BASE {
  tiffcUncompressed = 1,
  tiffcCCITT_1D = 2,
  tiffcGroup3Fax = 3,
  tiffcGroup4Fax = 4,
  tiffcLZW = 5,
  tiffcOld_JPEG = 6,
  tiffcJPEG = 7,
  tiffcDeflate = 8,
  tiffcPackBits = 32773,
  tiffcOldDeflate = 32946
} TiffCompression;

/** The values of the TIFF PhotometricInterpretation tag. */
typedef enum TiffPhotometricInterpretation_ Y_ENUM_BASE {
  tiffpiWhiteIsZero = 0,
  tiffpiBlackIsZero = 1,
  tiffpiRGB = 2,
  tiffpiRGB_Palette = 3,
  tiffpiTransparencyMask = 4,
  tiffpiSeparated = 5,
  tiffpiYCbCr = 6,
  tiffpiCIE_Lab = 8
} TiffPhotometricInterpretation;

/** The values of the TIFF Threshholding tag. */
typedef enum TiffThreshholding_ Y_ENUM_BASE { tiffthNone = 1, tiffthOrdered = 2, tiffthRandom = 3 } TiffThreshholding;

/** The values of the TIFF FillOrder tag. */
typedef enum TiffFillOrder_ Y_ENUM_BASE { tifffoNormal = 1, tifffoReverse = 2 } TiffFillOrder;

/** The values of the TIFF Orientation tag. */
typedef enum TiffOrientation_ Y_ENUM_BASE {
  tiffoTopDownLeftToRight = 1,
  tiffoTopDownRightToLeft = 2,
  tiffoBottomUpRightToLeft = 3,
  tiffoBottomUpLeftToRight = 4,
  tiffoLeftToRightTopDown = 5,
  tiffoRightToLeftTopDown = 6,
  tiffoRightToLeftBottomUp = 7,
  tiffoLeftToRightBottomUp = 8
} TiffOrientation;

/** The values of the TIFF PlanarConfiguration tag. */
typedef enum TiffPlanarConfiguration_ Y_ENUM_BASE { tiffpcChunky = 1, tiffpcPlanar = 2 } TiffPlanarConfiguration;

/** The values of the TIFF ResolutionUnit tag. */
typedef enum TiffResolutionUnit_ Y_ENUM_BASE { tiffruNone = 1, tiffruInch = 2, tiffruCentimeter = 3 } TiffResolutionUnit;

/** The values of the TIFF Predictor tag. */
typedef enum TiffPredictor_ Y_ENUM_BASE {
  tiffpNone = 1,
  tiffpHorizontalDifferencing = 2,
  tiffpFPHorizontalDifferencing = 3
} TiffPredictor;

/** The values of the TIFF ExtraSamples tag; None (-1) is no TIFF value: it
 * marks a colour sample. */
typedef enum TiffExtraSampleType_ Y_ENUM_BASE {
  tiffestNone = -1,
  tiffestUnspecified = 0,
  tiffestAssociatedAlpha = 1,
  tiffestUnassociatedAlpha = 2
} TiffExtraSampleType;

/** The values of the TIFF SampleFormat tag. */
typedef enum TiffSampleFormat_ Y_ENUM_BASE {
  tiffsfUnsignedInteger = 1,
  tiffsfSignedInteger = 2,
  tiffsfFloatingPoint = 3,
  tiffsfUndefined = 4
} TiffSampleFormat;

/** Whether a TIFF image's data lies in strips or tiles. */
typedef enum TiffDataOrganization_ Y_ENUM_BASE { tiffdoStrips = 1, tiffdoTiles = 2 } TiffDataOrganization;

/** The field types of a directory entry. */
typedef enum TiffType_ Y_ENUM_BASE {
  tifftNone = 0,
  tifftByte = 1,
  tifftAscii = 2,
  tifftShort = 3,
  tifftLong = 4,
  tifftRational = 5,
  tifftSByte = 6,
  tifftUndefined = 7,
  tifftSShort = 8,
  tifftSLong = 9,
  tifftSRational = 10,
  tifftFloat = 11,
  tifftDouble = 12
} TiffType;

/** One sample of a pixel. */
typedef struct TiffSampleInfo_ {
  /** @{ */
  /** Its BitsPerSample, its TiffSampleFormat (from SampleFormat) and its
   * TiffExtraSampleType (from ExtraSamples; None for colour samples). */
  YUInt32 BitCount;              /**< BitsPerSample */
  YInt32 Format;    /**< TiffSampleFormat, from SampleFormat */
  YInt32 ExtraType; /**< TiffExtraSampleType, from ExtraSamples; None for colour samples */
  /** @} */
} TiffSampleInfo;

/** One strip or tile. */
typedef struct TiffDataPartInfo_ {
  /** @{ */
  /** Where it starts, relative to the start of the TIFF data, and its byte
   * count (0 when the file gives none). */
  YUInt32 Offset;
  YUInt32 ByteCount; /**< 0 when the file gives none */
  /** @} */
} TiffDataPartInfo;

/** @{ */
/** The enum and struct value types of TIFF; YTiffInfoTypeOf and
 * YTiffReaderTypeOf are in media/image.h. */
Y_API YResult YTiffSubfileTypeDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YTiffSubfileTypeTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YTiffCompressionDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YTiffCompressionTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YTiffPhotometricInterpretationDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YTiffPhotometricInterpretationTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YTiffThreshholdingDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YTiffThreshholdingTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YTiffFillOrderDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YTiffFillOrderTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YTiffOrientationDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YTiffOrientationTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YTiffPlanarConfigurationDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YTiffPlanarConfigurationTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YTiffResolutionUnitDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YTiffResolutionUnitTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YTiffPredictorDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YTiffPredictorTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YTiffExtraSampleTypeDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YTiffExtraSampleTypeTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YTiffSampleFormatDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YTiffSampleFormatTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YTiffDataOrganizationDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YTiffDataOrganizationTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YTiffTypeDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YTiffTypeTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YTiffSampleInfoDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YTiffSampleInfoTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YTiffDataPartInfoDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YTiffDataPartInfoTypeOf(HYType* phType) Y_NOEXCEPT;
/** @} */
/* YTiffInfoTypeOf and YTiffReaderTypeOf are in media/image.h. */

/** Whether the image hInfo describes can be decoded, and its pixel format
 * (pPixelFormat may be NULL); a non-NULL hImage is checked as well. Flag 0x1
 * decodes an unknown photometric interpretation as pixel type Undefined. */
Y_API YResult YTiffInfoCheckPixelFormat(HYObject hInfo, HYObject hImage, YUInt32 flags,
                                        YPixelFormat* pPixelFormat) Y_NOEXCEPT;

/** @{ */
/** The first image of a TIFF source, as a new image the caller releases; a
 * malformed file fails with -29. */
Y_API YResult YTiffCreateImageFromFile(HYString hFileName, HYObject* phImage) Y_NOEXCEPT;
Y_API YResult YTiffCreateImageFromFileA(const YAChar* szFileName, HYObject* phImage) Y_NOEXCEPT;
Y_API YResult YTiffCreateImageFromFileW(const YWChar* szFileName, HYObject* phImage) Y_NOEXCEPT;
Y_API YResult YTiffCreateImageFromBuffer(HYObject hBuffer, HYObject* phImage) Y_NOEXCEPT;
Y_API YResult YTiffCreateImageFromMemory(const void* pBuffer, YSizeType bufferSize, HYObject* phImage) Y_NOEXCEPT;
Y_API YResult YTiffCreateImageFromStream(HYStream hStream, HYObject* phImage) Y_NOEXCEPT;
/** @} */

/** @{ */
/** The bi-level fax codecs (ITU-T T.4 and T.6) over rows of rowStride bytes,
 * 0 white and 1 black, most significant bit first. Group 3 options: 0x1
 * two-dimensional coding, 0x4 fill bits before EOL; Group 4 options: 0. */
Y_API YResult YCcittDecodeGroup3(HYObject hSrcBuffer, YUInt32 width, YSizeType rowStride, YUInt32 options,
                                 HYObject hDstBuffer) Y_NOEXCEPT;
Y_API YResult YCcittDecodeGroup4(HYObject hSrcBuffer, YUInt32 width, YSizeType rowStride, YUInt32 options,
                                 HYObject hDstBuffer) Y_NOEXCEPT;
Y_API YResult YCcittEncodeGroup3(HYObject hSrcBuffer, YUInt32 width, YSizeType rowStride, YUInt32 options,
                                 HYStream hOutputStream) Y_NOEXCEPT;
Y_API YResult YCcittEncodeGroup4(HYObject hSrcBuffer, YUInt32 width, YSizeType rowStride, YUInt32 options,
                                 HYStream hOutputStream) Y_NOEXCEPT;
/** @} */

/** @{ */
/** The TIFF LZW and PackBits decoders: malformed or short input stops the
 * decoding without an error and leaves the rest of hDstBuffer as it was. */
Y_API YResult YLzwDecode(HYObject hSrcBuffer, HYObject hDstBuffer) Y_NOEXCEPT;
Y_API YResult YPackBitsDecode(HYObject hSrcBuffer, HYObject hDstBuffer) Y_NOEXCEPT;
/** @} */

/* ---- NIST IHead ---------------------------------------------------------------- */

/** The compression code of a NIST IHead header. */
typedef enum YIHeadCompression_ Y_ENUM_BASE {
  ihcUncompressed = 0,
  ihcCCITT_Group_3 = 1,
  ihcCCITT_Group_4 = 2,
  ihcRunLength = 5,
  ihcJpegLossless = 6,
  ihcWsq = 7
} YIHeadCompression;

/** @{ */
/** The enum type of the compression code, and IHead_Info (every header field
 * as a property), the IHead reader and writer types. */
Y_API YResult YIHeadCompressionDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YIHeadCompressionTypeOf(HYType* phType) Y_NOEXCEPT;
/* I|Head_Info: every header field as a property; IHeadReader, IHeadWriter. */
Y_API YResult YIHeadInfoDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YIHeadInfoTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YIHeadReaderDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YIHeadReaderTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YIHeadWriterDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YIHeadWriterTypeOf(HYType* phType) Y_NOEXCEPT;
/** @} */

/** Validates an info's header rules (hInfo may be NULL) and an image (may be
 * NULL); gives on request the row size for width, a new row buffer of that
 * size (freed with YMemoryFree) and the pixel format. flags are not used. */
Y_API YResult YIHeadCheck(HYObject hInfo, HYObject hImage, YUInt32 flags, YUInt32 width, YSizeType* pRowSize,
                          void** ppRowBuffer, YPixelFormat* pPixelFormat) Y_NOEXCEPT;

/** @{ */
/** One-call loading and saving over the registered NIST IHead format. A
 * loaded image is a new reference the caller releases with YObjectUnref; a
 * saved buffer is a new YBuffer (YObjectUnref), saved memory a block the
 * caller frees with YMemoryFree. A malformed file fails with -29. */
Y_API YResult YIHeadLoadImageFromFile(HYString hFileName, HYObject* phImage) Y_NOEXCEPT;
Y_API YResult YIHeadLoadImageFromFileA(const YAChar* szFileName, HYObject* phImage) Y_NOEXCEPT;
Y_API YResult YIHeadLoadImageFromFileW(const YWChar* szFileName, HYObject* phImage) Y_NOEXCEPT;
Y_API YResult YIHeadLoadImageFromBuffer(HYObject hBuffer, HYObject* phImage) Y_NOEXCEPT;
Y_API YResult YIHeadLoadImageFromMemory(const void* pBuffer, YSizeType bufferSize, HYObject* phImage) Y_NOEXCEPT;
Y_API YResult YIHeadLoadImageFromStream(HYStream hStream, HYObject* phImage) Y_NOEXCEPT;
Y_API YResult YIHeadSaveImageToFile(HYObject hImage, HYString hFileName) Y_NOEXCEPT;
Y_API YResult YIHeadSaveImageToFileA(HYObject hImage, const YAChar* szFileName) Y_NOEXCEPT;
Y_API YResult YIHeadSaveImageToFileW(HYObject hImage, const YWChar* szFileName) Y_NOEXCEPT;
Y_API YResult YIHeadSaveImageToBuffer(HYObject hImage, HYObject* phBuffer) Y_NOEXCEPT;
Y_API YResult YIHeadSaveImageToMemory(HYObject hImage, void** ppBuffer, YSizeType* pSize) Y_NOEXCEPT;
Y_API YResult YIHeadSaveImageToStream(HYObject hImage, HYStream hStream) Y_NOEXCEPT;
/** @} */

/* ---- Lossless JPEG ------------------------------------------------------------- */

/** Decodes the lossless block of an IHead file held in hBuffer into width x
 * height bytes at pPixels, rows of exactly width bytes; depth sets only the first prediction. */
Y_API YResult YJpegLosslessDecode(HYObject hBuffer, YUInt32 width, YUInt32 height, YUInt32 depth,
                                  YUInt8* pPixels) Y_NOEXCEPT;
/** Writes a grayscale or RGB image to the stream as a lossless JPEG stream
 * with a NIST comment: predictor 4, one scan and one optimal table per
 * component. */
Y_API YResult YJpegLosslessEncodeImage(HYObject hImage, HYStream hStream) Y_NOEXCEPT;

/* ---- JPEG ---------------------------------------------------------------------- */

/** @{ */
/** JPEG_Info (Width, Height, IsLossless, Quality, ColorSpace,
 * NumberOfComponents, XDensity, YDensity, DensityUnit), and the JPEG reader
 * and writer types. */
Y_API YResult YJpegInfoDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YJpegInfoTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YJpegReaderDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YJpegReaderTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YJpegWriterDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YJpegWriterTypeOf(HYType* phType) Y_NOEXCEPT;
/** @} */
/** @{ */
/** The writer's settings: quality 1 to 100 (75 by default); IsLossless
 * selects the lossless encoder. */
Y_API YResult YJpegInfoGetQuality(HYObject hInfo, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YJpegInfoSetQuality(HYObject hInfo, YInt32 value) Y_NOEXCEPT;
Y_API YResult YJpegInfoGetIsLossless(HYObject hInfo, YBoolean* pValue) Y_NOEXCEPT;
Y_API YResult YJpegInfoSetIsLossless(HYObject hInfo, YBoolean value) Y_NOEXCEPT;
/** @} */

/** Validates an info (and gives the pixel format it implies) and an image;
 * flags bit 0 lets a file of unknown colour space read as Undefined. */
Y_API YResult YJpegCheck(HYObject hInfo, HYObject hImage, YUInt32 flags, YPixelFormat* pPixelFormat) Y_NOEXCEPT;
/** Encodes one baseline file to the writer's stream. */
Y_API YResult YJpegCompress(HYObject hWriter, HYObject hImage, HYObject hInfo, YUInt32 flags) Y_NOEXCEPT;

/** @{ */
/** One-call loading and saving over the registered JPEG format (the Lossless
 * forms with the lossless encoder). A damaged file fails with -29 "JPEG data
 * is damaged: ..." and gives no image. A loaded image is a new reference the
 * caller releases with YObjectUnref; a saved buffer is a new YBuffer
 * (YObjectUnref), saved memory a block the caller frees with YMemoryFree. A
 * malformed file fails with -29. */
Y_API YResult YJpegLoadImageFromFile(HYString hFileName, HYObject* phImage) Y_NOEXCEPT;
Y_API YResult YJpegLoadImageFromFileA(const YAChar* szFileName, HYObject* phImage) Y_NOEXCEPT;
Y_API YResult YJpegLoadImageFromFileW(const YWChar* szFileName, HYObject* phImage) Y_NOEXCEPT;
Y_API YResult YJpegLoadImageFromBuffer(HYObject hBuffer, HYObject* phImage) Y_NOEXCEPT;
Y_API YResult YJpegLoadImageFromMemory(const void* pBuffer, YSizeType bufferSize, HYObject* phImage) Y_NOEXCEPT;
Y_API YResult YJpegLoadImageFromStream(HYStream hStream, HYObject* phImage) Y_NOEXCEPT;
Y_API YResult YJpegSaveImageToFile(HYObject hImage, YInt32 quality, HYString hFileName) Y_NOEXCEPT;
Y_API YResult YJpegSaveImageToFileA(HYObject hImage, YInt32 quality, const YAChar* szFileName) Y_NOEXCEPT;
Y_API YResult YJpegSaveImageToFileW(HYObject hImage, YInt32 quality, const YWChar* szFileName) Y_NOEXCEPT;
Y_API YResult YJpegSaveImageToBuffer(HYObject hImage, YInt32 quality, HYObject* phBuffer) Y_NOEXCEPT;
Y_API YResult YJpegSaveImageToMemory(HYObject hImage, YInt32 quality, void** ppBuffer, YSizeType* pSize) Y_NOEXCEPT;
Y_API YResult YJpegSaveImageToStream(HYObject hImage, YInt32 quality, HYStream hStream) Y_NOEXCEPT;
Y_API YResult YJpegSaveImageLosslessToFile(HYObject hImage, HYString hFileName) Y_NOEXCEPT;
Y_API YResult YJpegSaveImageLosslessToFileA(HYObject hImage, const YAChar* szFileName) Y_NOEXCEPT;
Y_API YResult YJpegSaveImageLosslessToFileW(HYObject hImage, const YWChar* szFileName) Y_NOEXCEPT;
Y_API YResult YJpegSaveImageLosslessToBuffer(HYObject hImage, HYObject* phBuffer) Y_NOEXCEPT;
Y_API YResult YJpegSaveImageLosslessToMemory(HYObject hImage, void** ppBuffer, YSizeType* pSize) Y_NOEXCEPT;
Y_API YResult YJpegSaveImageLosslessToStream(HYObject hImage, HYStream hStream) Y_NOEXCEPT;
/** @} */

/* ---- PNG ----------------------------------------------------------------------- */

/** @{ */
/** PNG_Info's writable setting: the zlib compression level, 0 to 9 (default
 * 6). */
Y_API YResult YPngInfoGetCompressionLevel(HYObject hInfo, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YPngInfoSetCompressionLevel(HYObject hInfo, YInt32 value) Y_NOEXCEPT;
/** @} */
/** Checks an info (and gives the pixel format its colour type and bit depth
 * make) and an image for writing; either may be NULL. */
Y_API YResult YPngCheck(HYObject hInfo, HYObject hImage, YUInt32 flags, YPixelFormat* pPixelFormat) Y_NOEXCEPT;
/** @{ */
/** One-call loading over the registered PNG format. A loaded image is a new
 * reference the caller releases with YObjectUnref; a saved buffer is a new
 * YBuffer (YObjectUnref), saved memory a block the caller frees with
 * YMemoryFree. A malformed file fails with -29. */
Y_API YResult YPngLoadImageFromFile(HYString hFileName, HYObject* phImage) Y_NOEXCEPT;
Y_API YResult YPngLoadImageFromFileA(const YAChar* szFileName, HYObject* phImage) Y_NOEXCEPT;
Y_API YResult YPngLoadImageFromFileW(const YWChar* szFileName, HYObject* phImage) Y_NOEXCEPT;
Y_API YResult YPngLoadImageFromBuffer(HYObject hBuffer, HYObject* phImage) Y_NOEXCEPT;
Y_API YResult YPngLoadImageFromMemory(const void* pBuffer, YSizeType bufferSize, HYObject* phImage) Y_NOEXCEPT;
Y_API YResult YPngLoadImageFromStream(HYStream hStream, HYObject* phImage) Y_NOEXCEPT;
/** @} */
/** @{ */
/** One-call saving over the registered PNG format, at a compression level 0
 * to 9. A loaded image is a new reference the caller releases with
 * YObjectUnref; a saved buffer is a new YBuffer (YObjectUnref), saved memory
 * a block the caller frees with YMemoryFree. A malformed file fails with
 * -29. */
Y_API YResult YPngSaveImageToFile(HYObject hImage, YInt32 compressionLevel, HYString hFileName) Y_NOEXCEPT;
Y_API YResult YPngSaveImageToFileA(HYObject hImage, YInt32 compressionLevel, const YAChar* szFileName) Y_NOEXCEPT;
Y_API YResult YPngSaveImageToFileW(HYObject hImage, YInt32 compressionLevel, const YWChar* szFileName) Y_NOEXCEPT;
Y_API YResult YPngSaveImageToBuffer(HYObject hImage, YInt32 compressionLevel, HYObject* phBuffer) Y_NOEXCEPT;
Y_API YResult YPngSaveImageToMemory(HYObject hImage, YInt32 compressionLevel, void** ppBuffer,
                                    YSizeType* pBufferSize) Y_NOEXCEPT;
Y_API YResult YPngSaveImageToStream(HYObject hImage, YInt32 compressionLevel, HYStream hStream) Y_NOEXCEPT;
/** @} */

#endif /* Y_MEDIA_FORMATS_H */
