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

/* ---- Lossless JPEG ------------------------------------------------------------- */

/* ---- JPEG ---------------------------------------------------------------------- */

/* ---- PNG ----------------------------------------------------------------------- */

/* PNG_Info's writable setting: the zlib compression level, 0 to 9 (default 6). */
Y_API YResult YPngInfoGetCompressionLevel(HYObject hInfo, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YPngInfoSetCompressionLevel(HYObject hInfo, YInt32 value) Y_NOEXCEPT;
/* Checks an info (and gives the pixel format its colour type and bit depth
 * make) and an image for writing; either may be NULL. */
Y_API YResult YPngCheck(HYObject hInfo, HYObject hImage, YUInt32 flags, YPixelFormat* pPixelFormat) Y_NOEXCEPT;
Y_API YResult YPngLoadImageFromFile(HYString hFileName, HYObject* phImage) Y_NOEXCEPT;
Y_API YResult YPngLoadImageFromFileA(const YAChar* szFileName, HYObject* phImage) Y_NOEXCEPT;
Y_API YResult YPngLoadImageFromFileW(const YWChar* szFileName, HYObject* phImage) Y_NOEXCEPT;
Y_API YResult YPngLoadImageFromBuffer(HYObject hBuffer, HYObject* phImage) Y_NOEXCEPT;
Y_API YResult YPngLoadImageFromMemory(const void* pBuffer, YSizeType bufferSize, HYObject* phImage) Y_NOEXCEPT;
Y_API YResult YPngLoadImageFromStream(HYStream hStream, HYObject* phImage) Y_NOEXCEPT;
/* The save functions take the compression level (0 to 9). */
Y_API YResult YPngSaveImageToFile(HYObject hImage, YInt32 compressionLevel, HYString hFileName) Y_NOEXCEPT;
Y_API YResult YPngSaveImageToFileA(HYObject hImage, YInt32 compressionLevel, const YAChar* szFileName) Y_NOEXCEPT;
Y_API YResult YPngSaveImageToFileW(HYObject hImage, YInt32 compressionLevel, const YWChar* szFileName) Y_NOEXCEPT;
Y_API YResult YPngSaveImageToBuffer(HYObject hImage, YInt32 compressionLevel, HYObject* phBuffer) Y_NOEXCEPT;
Y_API YResult YPngSaveImageToMemory(HYObject hImage, YInt32 compressionLevel, void** ppBuffer,
                                    YSizeType* pBufferSize) Y_NOEXCEPT;
Y_API YResult YPngSaveImageToStream(HYObject hImage, YInt32 compressionLevel, HYStream hStream) Y_NOEXCEPT;

#endif /* Y_MEDIA_FORMATS_H */
