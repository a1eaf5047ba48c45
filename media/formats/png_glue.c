/* The PNG format's side of libpng: every libpng call, the recovery points
 * and the I/O, error and warning callbacks.  Each operation marks its
 * recovery point before it calls libpng; a libpng error stores its message
 * and jumps back there, and the operation returns Y_E_EXTERNAL_ERROR.  Only
 * C frames (this file and libpng) lie between a recovery point and its jump:
 * the stream and trace functions of the C++ side return before it. */
#include "media/formats/glue.h"

#include <png.h>
#include <string.h>

/* ---- Callbacks -------------------------------------------------------------------- */

static void CopyMessage(YPngGlue* pGlue, png_const_charp szMessage) {
  const char* szText = szMessage != NULL ? szMessage : "";
  size_t length = strlen(szText);
  if (length >= sizeof pGlue->message) length = sizeof pGlue->message - 1;
  memcpy(pGlue->message, szText, length);
  pGlue->message[length] = '\0';
}

/* libpng's error function while reading or writing: keeps the message and
 * returns to the operation's recovery point. */
static void YPngErrorHandler(png_structp png, png_const_charp szMessage) {
  YPngGlue* pGlue = (YPngGlue*)png_get_error_ptr(png);
  if (pGlue != NULL) CopyMessage(pGlue, szMessage);
  png_longjmp(png, 1);
}

/* libpng's error function while its structures are destroyed.  Returning
 * would hand the error to libpng's default handler, which writes to stderr
 * and jumps to whatever recovery point it last had, so this one reports the
 * error as suppressed and jumps to YPngGlueDestroy's own. */
static void YPngCleanupErrorHandler(png_structp png, png_const_charp szMessage) {
  YPngGlueCleanupError(szMessage);
  png_longjmp(png, 1);
}

/* libpng's memory, zlib's among it, comes from the library's allocator. */
static png_voidp YPngMalloc(png_structp png, png_alloc_size_t size) {
  (void)png;
  return YPngGlueAllocate(size);
}

static void YPngFree(png_structp png, png_voidp pBlock) {
  (void)png;
  YPngGlueFree(pBlock);
}

/* Warnings go to the format's trace source, never to stderr. */
static void YPngWarningHandler(png_structp png, png_const_charp szMessage) {
  (void)png;
  YPngGlueTraceWarning(szMessage);
}

static void YPngReadData(png_structp png, png_bytep pData, size_t length) {
  YPngGlue* pGlue = (YPngGlue*)png_get_io_ptr(png);
  if (Y_FAILED(YPngGlueStreamRead(pGlue->pIo, pData, length))) png_error(png, "YStream read failed");
}

static void YPngWriteData(png_structp png, png_bytep pData, size_t length) {
  YPngGlue* pGlue = (YPngGlue*)png_get_io_ptr(png);
  if (Y_FAILED(YPngGlueStreamWrite(pGlue->pIo, pData, length))) png_error(png, "YStream write failed");
}

static void YPngFlushData(png_structp png) {
  YPngGlue* pGlue = (YPngGlue*)png_get_io_ptr(png);
  if (Y_FAILED(YPngGlueStreamFlush(pGlue->pIo))) png_error(png, "YStream flush failed");
}

/* Takes the operation's new libpng structure (NULL when libpng could not
 * make one), made with the glue's memory, error and warning functions (so
 * that even a failure while it is made stays off stderr): it is given an
 * info structure; both are kept in the glue for YPngGlueDestroy. */
static YResult YPngGlueAdopt(YPngGlue* pGlue, png_structp png) {
  png_infop info;
  if (png == NULL) return Y_E_OPERATION_FAILED;
  pGlue->png = png;
  info = png_create_info_struct(png);
  if (info == NULL) return Y_E_OPERATION_FAILED;
  pGlue->info = info;
  return Y_OK;
}

/* ---- Reading ---------------------------------------------------------------------- */

/* The ancillary chunks libpng knows but pHYs, which gives the resolutions:
 * the reader uses none of them, so they are stepped over like chunks libpng
 * does not know (their data read in small pieces and dropped).  A chunk's declared length then costs no memory
 * (libpng would allocate the data of a text, Exif, calibration or palette
 * chunk whole first) and compressed text is not inflated. */
static const png_byte kIgnoredChunks[] = {
    'b', 'K', 'G', 'D', '\0', /* background colour */
    'c', 'H', 'R', 'M', '\0', /* chromaticities */
    'e', 'X', 'I', 'f', '\0', /* Exif data */
    'g', 'A', 'M', 'A', '\0', /* gamma */
    'h', 'I', 'S', 'T', '\0', /* palette histogram */
    'i', 'C', 'C', 'P', '\0', /* ICC profile */
    'i', 'T', 'X', 't', '\0', /* international text */
    'o', 'F', 'F', 's', '\0', /* image offset */
    'p', 'C', 'A', 'L', '\0', /* pixel calibration */
    's', 'B', 'I', 'T', '\0', /* significant bits */
    's', 'C', 'A', 'L', '\0', /* physical scale */
    's', 'P', 'L', 'T', '\0', /* suggested palette */
    's', 'R', 'G', 'B', '\0', /* standard colour space */
    't', 'E', 'X', 't', '\0', /* text */
    't', 'I', 'M', 'E', '\0', /* modification time */
    't', 'R', 'N', 'S', '\0', /* transparency */
    'z', 'T', 'X', 't', '\0', /* compressed text */
};

YResult YPngGlueReadHeader(YPngGlue* pGlue, YPngHeader* pHeader) {
  png_structp png;
  png_infop info;
  png_uint_32 width = 0, height = 0, physX = 0, physY = 0;
  int bitDepth = 0, colorType = 0, interlace = 0, unit = 0, paletteLength = 0;
  png_colorp pPalette = NULL;
  YResult result;

  memset(pHeader, 0, sizeof *pHeader);
  pGlue->message[0] = '\0';
  pGlue->writing = Y_FALSE;
  result = YPngGlueAdopt(pGlue, png_create_read_struct_2(PNG_LIBPNG_VER_STRING, pGlue, YPngErrorHandler,
                                                         YPngWarningHandler, NULL, YPngMalloc, YPngFree));
  if (result != Y_OK) return result;
  png = (png_structp)pGlue->png;
  info = (png_infop)pGlue->info;
  png_set_read_fn(png, pGlue, YPngReadData);
  if (setjmp(png_jmpbuf(png)) != 0) return Y_E_EXTERNAL_ERROR;
  /* Unknown chunks are never kept; the listed ones are treated as unknown. */
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, NULL, 0);
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kIgnoredChunks, (int)(sizeof kIgnoredChunks / 5));

  png_read_info(png, info);
  if (png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, &interlace, NULL, NULL) == 0) {
    return Y_E_OPERATION_FAILED;
  }
  pHeader->width = width;
  pHeader->height = height;
  pHeader->bitDepth = bitDepth;
  pHeader->colorType = colorType;
  pHeader->interlaceMethod = interlace;
  if (png_get_pHYs(png, info, &physX, &physY, &unit) != 0) {
    pHeader->hasPhys = Y_TRUE;
    pHeader->physX = physX;
    pHeader->physY = physY;
    pHeader->physUnit = unit;
  }
  if ((colorType & PNG_COLOR_MASK_PALETTE) != 0 && png_get_PLTE(png, info, &pPalette, &paletteLength) != 0) {
    pHeader->pPalette = (const YUInt8*)pPalette;
    pHeader->paletteLength = paletteLength;
  }
  pHeader->rowBytes = png_get_rowbytes(png, info);
  return Y_OK;
}

YResult YPngGlueReadRows(YPngGlue* pGlue, YBoolean swapBytes, YUInt8* pPixels, YSizeType stride, YUInt32 height) {
  png_structp png = (png_structp)pGlue->png;
  png_infop info = (png_infop)pGlue->info;
  int passes, pass;
  YUInt32 y;

  if (setjmp(png_jmpbuf(png)) != 0) return Y_E_EXTERNAL_ERROR;
  if (swapBytes) png_set_swap(png);
  if (png_get_rowbytes(png, info) > stride) return Y_E_FILE_FORMAT;
  passes = png_set_interlace_handling(png);
  for (pass = 0; pass < passes; ++pass) {
    for (y = 0; y < height; ++y) png_read_row(png, pPixels + (size_t)y * stride, NULL);
  }
  return Y_OK;
}

/* ---- Writing ---------------------------------------------------------------------- */

YResult YPngGlueWrite(YPngGlue* pGlue, const YPngWriteHeader* pHeader, YPngGlueRowProc pRowProc, void* pContext,
                      YUInt8* pRowBuffer) {
  png_structp png;
  png_infop info;
  int passes, pass;
  YUInt32 y;
  YResult result;

  pGlue->message[0] = '\0';
  pGlue->writing = Y_TRUE;
  result = YPngGlueAdopt(pGlue, png_create_write_struct_2(PNG_LIBPNG_VER_STRING, pGlue, YPngErrorHandler,
                                                          YPngWarningHandler, NULL, YPngMalloc, YPngFree));
  if (result != Y_OK) return result;
  png = (png_structp)pGlue->png;
  info = (png_infop)pGlue->info;
  png_set_write_fn(png, pGlue, YPngWriteData, YPngFlushData);
  if (setjmp(png_jmpbuf(png)) != 0) return Y_E_EXTERNAL_ERROR;

  png_set_IHDR(png, info, pHeader->width, pHeader->height, pHeader->bitDepth, pHeader->colorType,
               pHeader->interlaceMethod, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if ((pHeader->colorType & PNG_COLOR_MASK_PALETTE) != 0) {
    png_set_PLTE(png, info, (png_const_colorp)pHeader->pPalette, pHeader->paletteLength);
  }
  png_set_compression_level(png, pHeader->compressionLevel);
  if (pHeader->hasPhys) png_set_pHYs(png, info, pHeader->physX, pHeader->physY, pHeader->physUnit);
  png_write_info(png, info);
  if (pHeader->swapBytes && pHeader->bitDepth > 8) png_set_swap(png);
  passes = png_set_interlace_handling(png);
  for (pass = 0; pass < passes; ++pass) {
    for (y = 0; y < pHeader->height; ++y) {
      result = pRowProc(pContext, pass, y, pRowBuffer);
      if (Y_FAILED(result)) return result;
      png_write_row(png, pRowBuffer);
    }
  }
  png_write_end(png, info);
  return Y_OK;
}

/* ---- Clean-up --------------------------------------------------------------------- */

void YPngGlueDestroy(YPngGlue* pGlue) {
  png_structp png = (png_structp)pGlue->png;
  png_infop info = (png_infop)pGlue->info;
  if (png == NULL) return;
  png_set_error_fn(png, NULL, YPngCleanupErrorHandler, YPngWarningHandler);
  /* A jump back here can only come from libpng's own clean-up; what it has
   * not freed then is left. */
  if (setjmp(png_jmpbuf(png)) == 0) {
    if (pGlue->writing) {
      png_destroy_write_struct(&png, &info);
    } else {
      png_destroy_read_struct(&png, &info, NULL);
    }
  }
  pGlue->png = NULL;
  pGlue->info = NULL;
}
