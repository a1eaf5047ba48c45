/* YMedia's image file formats: the NIST comment block, WSQ, JPEG 2000, TIFF,
 * NIST IHead, lossless JPEG, JPEG and PNG: their information types, their
 * accessors and their one-call load and save functions.  The formats'
 * descriptors, registry and creators are in media/image.h.  Plain C; every
 * function is extern "C", never throws. */
#ifndef Y_MEDIA_FORMATS_H
#define Y_MEDIA_FORMATS_H

#include "media/image.h"

/* ---- NIST comment block -------------------------------------------------------- */

/* ---- WSQ ----------------------------------------------------------------------- */

/* ---- JPEG 2000 ----------------------------------------------------------------- */

/* The encoding profile a writer uses, and the values of the JP2 header boxes. */
typedef enum Jpeg2KProfile_ {
  jpeg2kpNone = 0,
  jpeg2kpFingerprint_1000_PPI = 1000,
  jpeg2kpFaceLossy = 2000,
  jpeg2kpFaceLossless = 2001
} Jpeg2KProfile;

typedef enum Jpeg2KColorspace_ {
  j2kcUnknown = 0,
  j2kcsRGB = 16,
  j2kcGrayscale = 17,
  j2kcsYCC = 18
} Jpeg2KColorspace;

typedef enum Jpeg2KComponentMapType_ { j2kcmtDirectUse = 0, j2kcmtPaletteMapping = 1 } Jpeg2KComponentMapType;

typedef enum Jpeg2KChannelType_ {
  j2kctColor = 0,
  j2kctOpacity = 1,
  j2kctPremultipliedOpacity = 2,
  j2kctUnspecified = 65535
} Jpeg2KChannelType;

/* One entry of a Component Mapping box. */
typedef struct Jpeg2KComponentMapping_ {
  YUInt16 Index;
  Jpeg2KComponentMapType MapType;
  YUInt8 PaletteColumn;
} Jpeg2KComponentMapping;

/* One entry of a Channel Definition box. */
typedef struct Jpeg2KChannelDefinition_ {
  YUInt16 Index;
  Jpeg2KChannelType Type;
  YUInt16 Association;
} Jpeg2KChannelDefinition;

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

/* The encoding choice of a JPEG_2K_Info: a profile, or a compression ratio
 * (setting the ratio resets the profile to None; a ratio <= 1 or NaN encodes
 * losslessly). */
Y_API YResult YJpeg2KInfoGetProfile(HYObject hInfo, Jpeg2KProfile* pValue) Y_NOEXCEPT;
Y_API YResult YJpeg2KInfoSetProfile(HYObject hInfo, Jpeg2KProfile value) Y_NOEXCEPT;
Y_API YResult YJpeg2KInfoGetRatio(HYObject hInfo, YSingle* pValue) Y_NOEXCEPT;
Y_API YResult YJpeg2KInfoSetRatio(HYObject hInfo, YSingle value) Y_NOEXCEPT;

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

/* ---- TIFF ---------------------------------------------------------------------- */

/* ---- NIST IHead ---------------------------------------------------------------- */

/* ---- Lossless JPEG ------------------------------------------------------------- */

/* ---- JPEG ---------------------------------------------------------------------- */

/* ---- PNG ----------------------------------------------------------------------- */

#endif /* Y_MEDIA_FORMATS_H */
