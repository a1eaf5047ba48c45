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

/* ---- TIFF ---------------------------------------------------------------------- */

/* ---- NIST IHead ---------------------------------------------------------------- */

/* The header's compression code. */
typedef enum YIHeadCompression_ {
  ihcUncompressed = 0,
  ihcCCITT_Group_3 = 1,
  ihcCCITT_Group_4 = 2,
  ihcRunLength = 5,
  ihcJpegLossless = 6,
  ihcWsq = 7
} YIHeadCompression;

Y_API YResult YIHeadCompressionDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YIHeadCompressionTypeOf(HYType* phType) Y_NOEXCEPT;
/* I|Head_Info: every header field as a property; IHeadReader, IHeadWriter. */
Y_API YResult YIHeadInfoDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YIHeadInfoTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YIHeadReaderDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YIHeadReaderTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YIHeadWriterDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YIHeadWriterTypeOf(HYType* phType) Y_NOEXCEPT;

/* Validates an info's header rules (hInfo may be NULL) and an image (may be
 * NULL); gives on request the row size for width, a new row buffer of that
 * size (freed with YMemoryFree) and the pixel format.  flags are not used. */
Y_API YResult YIHeadCheck(HYObject hInfo, HYObject hImage, YUInt32 flags, YUInt32 width, YSizeType* pRowSize,
                          void** ppRowBuffer, YPixelFormat* pPixelFormat) Y_NOEXCEPT;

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

/* ---- Lossless JPEG ------------------------------------------------------------- */

/* Decodes the lossless block of an IHead file held in hBuffer into
 * width x height bytes at pPixels, rows of exactly width bytes; depth sets
 * only the first prediction. */
Y_API YResult YJpegLosslessDecode(HYObject hBuffer, YUInt32 width, YUInt32 height, YUInt32 depth,
                                  YUInt8* pPixels) Y_NOEXCEPT;
/* Writes a grayscale or RGB image to the stream as a lossless JPEG stream
 * with a NIST comment: predictor 4, one scan and one optimal table per
 * component. */
Y_API YResult YJpegLosslessEncodeImage(HYObject hImage, HYStream hStream) Y_NOEXCEPT;

/* ---- JPEG ---------------------------------------------------------------------- */

/* JPEG_Info (Width, Height, IsLossless, Quality, ColorSpace,
 * NumberOfComponents, XDensity, YDensity, DensityUnit); JpegReader, JpegWriter. */
Y_API YResult YJpegInfoDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YJpegInfoTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YJpegReaderDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YJpegReaderTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YJpegWriterDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YJpegWriterTypeOf(HYType* phType) Y_NOEXCEPT;
/* Quality 1 to 100 (75 by default); IsLossless selects the lossless encoder. */
Y_API YResult YJpegInfoGetQuality(HYObject hInfo, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YJpegInfoSetQuality(HYObject hInfo, YInt32 value) Y_NOEXCEPT;
Y_API YResult YJpegInfoGetIsLossless(HYObject hInfo, YBoolean* pValue) Y_NOEXCEPT;
Y_API YResult YJpegInfoSetIsLossless(HYObject hInfo, YBoolean value) Y_NOEXCEPT;

/* Validates an info (and gives the pixel format it implies) and an image;
 * flags bit 0 lets a file of unknown colour space read as Undefined. */
Y_API YResult YJpegCheck(HYObject hInfo, HYObject hImage, YUInt32 flags, YPixelFormat* pPixelFormat) Y_NOEXCEPT;
/* Encodes one baseline file to the writer's stream. */
Y_API YResult YJpegCompress(HYObject hWriter, HYObject hImage, HYObject hInfo, YUInt32 flags) Y_NOEXCEPT;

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

/* ---- PNG ----------------------------------------------------------------------- */

#endif /* Y_MEDIA_FORMATS_H */
