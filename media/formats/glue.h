/* The plain C boundary between the formats written over C libraries that
 * report errors with longjmp (libjpeg, libpng) and the C++ side.  The glue
 * files (jpeg_glue.c, png_glue.c) hold every recovery point, every library
 * callback and every library call; C++ calls one glue function per
 * operation, which returns a code and leaves the library's message in a
 * buffer.  The glue reaches streams and traces through the extern "C"
 * noexcept functions declared here, which return codes and never jump; no
 * frame between a recovery point and its jump holds an object with a
 * destructor. */
#ifndef Y_MEDIA_FORMATS_GLUE_H
#define Y_MEDIA_FORMATS_GLUE_H

#include "core/core.h"

#include <stddef.h>

#ifdef __cplusplus
#define Y_GLUE_NOEXCEPT noexcept
extern "C" {
#else
#define Y_GLUE_NOEXCEPT
#endif

/* ---- JPEG ---------------------------------------------------------------------- */

#define Y_JPEG_GLUE_MESSAGE_SIZE 200

/* The outcome of one glue operation: 0, -90 with the library's message (and,
 * when a stream failure caused it, that failure's code and error object,
 * which the caller then owns), -29 with damaged set and the library's
 * warning when the decoder had to make data up (the rows then hold what it
 * made up), or the negative code a callback returned. */
typedef struct YJpegGlueResult_ {
  int code;
  char message[Y_JPEG_GLUE_MESSAGE_SIZE];
  int streamResult;
  void* hStreamError; /* HYError or NULL */
  int damaged;
} YJpegGlueResult;

/* What the header of a file holds, as the decompressor read it. */
typedef struct YJpegGlueHeader_ {
  unsigned int width;
  unsigned int height;
  int componentCount;
  int colorSpace; /* the library's colour-space code of the file */
  int densityUnit;
  unsigned int xDensity;
  unsigned int yDensity;
} YJpegGlueHeader;

/* Called once the header is read.  A negative result stops the decoding
 * with that code; otherwise a NULL *ppRows ends it with success (only the
 * header was wanted), and else the rows go to *ppRows, one stride apart, in
 * the colour space *pOutColorSpace. */
typedef int (*YJpegGlueHeaderProc)(void* pContext, const YJpegGlueHeader* pHeader, int* pOutColorSpace,
                                   unsigned char** ppRows, size_t* pStride);

/* Decodes one file: the prefix bytes first (bytes already taken from the
 * stream), then the stream.  maxMemory bounds the library's own memory. */
int YJpegGlueDecode(void* hStream, const unsigned char* pPrefix, size_t prefixSize, long maxMemory,
                    YJpegGlueHeaderProc pOnHeader, void* pContext, YJpegGlueResult* pResult);

/* What a baseline file is written with.  setDensity 0 keeps the library's
 * default densities. */
typedef struct YJpegGlueCompressParams_ {
  unsigned int width;
  unsigned int height;
  int componentCount;
  int colorSpace;
  int quality;
  int setDensity;
  int densityUnit;
  unsigned int xDensity;
  unsigned int yDensity;
} YJpegGlueCompressParams;

/* Gives the next row of componentCount x width bytes; a negative result
 * stops the encoding with that code. */
typedef int (*YJpegGlueRowProc)(void* pContext, const unsigned char** ppRow);

/* Encodes one baseline file to the stream. */
int YJpegGlueEncode(void* hStream, const YJpegGlueCompressParams* pParams, YJpegGlueRowProc pNextRow,
                    void* pContext, YJpegGlueResult* pResult);

/* Stream access, implemented on the C++ side: a result code, never a jump.
 * On failure the thread's last error is moved into *phError. */
int YJpegGlueStreamRead(void* hStream, void* pBuffer, size_t bufferSize, size_t* pSizeRead,
                        void** phError) Y_GLUE_NOEXCEPT;
int YJpegGlueStreamWrite(void* hStream, const void* pBuffer, size_t bufferSize, void** phError) Y_GLUE_NOEXCEPT;
/* A library warning, to the trace. */
void YJpegGlueWarning(const char* szMessage) Y_GLUE_NOEXCEPT;

/* ---- PNG ------------------------------------------------------------------------ */

/* The size of the buffer that receives libpng's error message. */
#define Y_PNG_GLUE_MESSAGE_SIZE 200

/* One read or write: libpng's structures (owned by the glue from the first
 * call to YPngGlueDestroy), the C++ side's I/O record that the stream
 * functions receive, and the message of the last libpng error. */
typedef struct YPngGlue_ {
  void* png;       /* png_structp */
  void* info;      /* png_infop */
  YBoolean writing;
  void* pIo;       /* given to YPngGlueStream* */
  char message[Y_PNG_GLUE_MESSAGE_SIZE];
} YPngGlue;

/* What YPngGlueReadHeader gives: the IHDR fields, pHYs when the file has
 * one, the PLTE entries (RGB triples in libpng's memory, valid until
 * YPngGlueDestroy) and libpng's row size. */
typedef struct YPngHeader_ {
  YUInt32 width;
  YUInt32 height;
  YInt32 bitDepth;
  YInt32 colorType;
  YInt32 interlaceMethod;
  YBoolean hasPhys;
  YUInt32 physX;
  YUInt32 physY;
  YInt32 physUnit;
  const YUInt8* pPalette;
  YInt32 paletteLength;
  YSizeType rowBytes;
} YPngHeader;

/* What YPngGlueWrite puts before the image data.  pPalette holds
 * paletteLength RGB triples (indexed colour types only); the pHYs chunk is
 * written when hasPhys is set. */
typedef struct YPngWriteHeader_ {
  YUInt32 width;
  YUInt32 height;
  YInt32 bitDepth;
  YInt32 colorType;
  YInt32 interlaceMethod;
  YInt32 compressionLevel;
  const YUInt8* pPalette;
  YInt32 paletteLength;
  YBoolean hasPhys;
  YUInt32 physX;
  YUInt32 physY;
  YInt32 physUnit;
  YBoolean swapBytes; /* 16-bit samples of the rows are in little-endian order */
} YPngWriteHeader;

/* Fills pRow with image row `row` of interlace pass `pass` (every row of the
 * image in each pass, in order); a failure ends the write with its code. */
typedef YResult (*YPngGlueRowProc)(void* pContext, YInt32 pass, YUInt32 row, YUInt8* pRow);

/* The operations.  Each returns Y_OK; Y_E_OPERATION_FAILED when libpng
 * cannot make its structures; Y_E_EXTERNAL_ERROR after a libpng error, with
 * its message in pGlue->message; Y_E_FILE_FORMAT when libpng's rows do not
 * fit the caller's stride; or the failure of a row procedure.  Nothing is
 * recorded as the thread's last error here. */
YResult YPngGlueReadHeader(YPngGlue* pGlue, YPngHeader* pHeader);
/* Reads every row of every interlace pass into height rows of stride bytes
 * at pPixels; swapBytes makes 16-bit samples arrive little-endian. */
YResult YPngGlueReadRows(YPngGlue* pGlue, YBoolean swapBytes, YUInt8* pPixels, YSizeType stride, YUInt32 height);
/* Writes one file: the header chunks, the rows that pRowProc puts into
 * pRowBuffer, the end. */
YResult YPngGlueWrite(YPngGlue* pGlue, const YPngWriteHeader* pHeader, YPngGlueRowProc pRowProc, void* pContext,
                      YUInt8* pRowBuffer);
/* Destroys libpng's structures (safe when there are none). */
void YPngGlueDestroy(YPngGlue* pGlue);

/* The C++ side (png_codec.cpp).  The stream functions keep a failure's
 * code and error in the I/O record and return the code. */
YResult YPngGlueStreamRead(void* pIo, void* pData, size_t length) Y_NOEXCEPT;
YResult YPngGlueStreamWrite(void* pIo, const void* pData, size_t length) Y_NOEXCEPT;
YResult YPngGlueStreamFlush(void* pIo) Y_NOEXCEPT;
/* libpng's allocations: the library's allocator, whose failure libpng
 * reports in its own way (the thread's last error is left clear). */
void* YPngGlueAllocate(size_t size) Y_NOEXCEPT;
void YPngGlueFree(void* pBlock) Y_NOEXCEPT;
/* A libpng warning, for the format's trace source. */
void YPngGlueTraceWarning(const char* szMessage) Y_NOEXCEPT;
/* A libpng error while its structures are destroyed: reported as suppressed,
 * the thread's last error left as it was. */
void YPngGlueCleanupError(const char* szMessage) Y_NOEXCEPT;

#ifdef __cplusplus
}
#endif

#endif /* Y_MEDIA_FORMATS_GLUE_H */
