/* What the plain C glue of the image libraries and the C++ formats share.
 * The glue holds the libraries' recovery points (setjmp and longjmp), their
 * stream callbacks and error exits, and every library call: the C++ side
 * calls one glue function per operation and gets a result code and the
 * library's message back, and the glue reaches the system's streams only
 * through the extern "C" functions below, which return codes and never
 * jump.  No C++ frame ever stands between a recovery point and its jump.
 * Private to the media module. */
#ifndef Y_MEDIA_FORMATS_GLUE_H
#define Y_MEDIA_FORMATS_GLUE_H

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
 * which the caller then owns), or the negative code a callback returned. */
typedef struct YJpegGlueResult_ {
  int code;
  char message[Y_JPEG_GLUE_MESSAGE_SIZE];
  int streamResult;
  void* hStreamError; /* HYError or NULL */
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

#ifdef __cplusplus
}
#endif

#endif /* Y_MEDIA_FORMATS_GLUE_H */
