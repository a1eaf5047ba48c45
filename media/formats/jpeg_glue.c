/* The libjpeg glue: the data source and destination over the system's
 * streams with 4096-byte buffers, the error manager whose error exit jumps
 * back to the operation that called the library, the warnings sent to the
 * trace and judged (a decode during which the library made data up fails),
 * and every libjpeg call of the JPEG reader and writer.  Plain C: no frame
 * between a recovery point and its jump holds anything to destroy.  The
 * stream callbacks keep a stream failure's code and error object, then
 * raise the library's error; the operation hands both back to its caller. */
#include "media/formats/glue.h"

#include <setjmp.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* jpeglib.h first: its configuration decides which message codes jerror.h
 * numbers (the arithmetic-coding ones among them). */
#include <jpeglib.h>
#include <jerror.h>

#define Y_JPEG_BUFFER_SIZE 4096

/* ---- Error manager ----------------------------------------------------------------------- */

typedef struct YJpegErrorManager_ {
  struct jpeg_error_mgr pub;
  jmp_buf jump;
  char message[Y_JPEG_GLUE_MESSAGE_SIZE];
  int armed;
  j_common_ptr owner;
  /* The first warning that says the library made data up, formatted; empty
   * while there is none. */
  char damage[Y_JPEG_GLUE_MESSAGE_SIZE];
  /* The components of the scans begun so far (from the start-of-scan trace
   * messages). */
  int scanComponents;
} YJpegErrorManager;

/* Formats the library's message and jumps back to the recovery point. */
static void YJpegErrorExit(j_common_ptr cinfo) {
  YJpegErrorManager* pError = (YJpegErrorManager*)cinfo->err;
  memset(pError->message, 0, sizeof pError->message);
  (*cinfo->err->format_message)(cinfo, pError->message);
  if (pError->armed) longjmp(pError->jump, 1);
  abort(); /* the error exit may not return, and nothing is armed outside an operation */
}

/* Warnings and trace messages go to the trace, never to stderr. */
static void YJpegOutputMessage(j_common_ptr cinfo) {
  char message[JMSG_LENGTH_MAX];
  (*cinfo->err->format_message)(cinfo, message);
  YJpegGlueWarning(message);
}

/* Whether the end of the input that a decompressor met (the source then gave
 * it an end-of-image marker) cost it data: always, unless it is a sequential
 * Huffman-coded file whose scans have begun for every component and whose
 * last scan was on its last row of blocks or past it.  A Huffman decoder
 * reads a few bytes ahead, so a file lacking only its final marker meets the
 * end inside its last row; bits it then needed and did not have raise
 * JWRN_HIT_MARKER of their own.  Progressive files read all scans before the
 * first row: a file cut at a scan boundary is not told from one lacking only
 * its marker, and both are refused; so are arithmetic-coded ones, whose
 * decoder makes up missing bits without a warning, unless every row was
 * read. */
static int YJpegEndCostData(j_decompress_ptr cinfo, int scanComponents) {
  if (cinfo->progressive_mode || scanComponents < cinfo->num_components) return 1;
  if (cinfo->arith_code) return cinfo->input_iMCU_row < cinfo->total_iMCU_rows;
  return cinfo->input_iMCU_row + 1 < cinfo->total_iMCU_rows;
}

/* Whether a decompressor's warning says it made data up: a marker where coded
 * data should be, a bad Huffman or arithmetic code, a lost restart marker,
 * an inconsistent progression, bytes passed over before a marker once a
 * scan has begun (they follow a scan's coded data, whatever marker comes
 * next: the decoder lost its place in the data and ended before it), or
 * (see above) an end of input that cost data.  Bytes passed over between
 * the header's markers, before the first scan (which cameras write),
 * unknown JFIF and Adobe fields and sequential scans with odd SOS fields
 * (which the decoder ignores, decoding the data as written) change no pixel
 * and stay warnings.  Of the inconsistent progressions, only an AC scan of a
 * component before its first DC scan (the warning then names coefficient 0
 * during an AC scan) keeps the pixels: the two kinds of scan set disjoint
 * coefficients.  A refinement applied to bits the decoder does not hold
 * changes them, and a first scan sent again keeps the coefficients its data
 * leaves at zero from the earlier one, so these are refused. */
static int YJpegWarningIsDamage(j_decompress_ptr cinfo, int code, int scanComponents) {
  switch (code) {
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_MUST_RESYNC:
#if JPEG_LIB_VERSION >= 70 || defined(D_ARITH_CODING_SUPPORTED) || defined(C_ARITH_CODING_SUPPORTED)
    case JWRN_ARITH_BAD_CODE:
#endif
      return 1;
    case JWRN_EXTRANEOUS_DATA:
      return scanComponents > 0;
    case JWRN_BOGUS_PROGRESSION:
      return !(cinfo->Ss > 0 && cinfo->err->msg_parm.i[1] == 0);
    case JWRN_JPEG_EOF:
      return YJpegEndCostData(cinfo, scanComponents);
    default:
      return 0;
  }
}

/* Every message of the library passes here: warnings (level -1) are judged
 * and, as libjpeg itself does, the first one is shown (the trace); the
 * start-of-scan trace messages count the scans' components. */
static void YJpegEmitMessage(j_common_ptr cinfo, int level) {
  YJpegErrorManager* pError = (YJpegErrorManager*)cinfo->err;
  struct jpeg_error_mgr* pPublic = cinfo->err;
  if (level < 0) {
    if (cinfo->is_decompressor && pError->damage[0] == 0 &&
        YJpegWarningIsDamage((j_decompress_ptr)cinfo, pPublic->msg_code, pError->scanComponents)) {
      (*pPublic->format_message)(cinfo, pError->damage);
      if (pError->damage[0] == 0) pError->damage[0] = '?';
    }
    if (pPublic->num_warnings == 0 || pPublic->trace_level >= 3) (*pPublic->output_message)(cinfo);
    pPublic->num_warnings++;
    return;
  }
  if (pPublic->msg_code == JTRC_SOS) pError->scanComponents += pPublic->msg_parm.i[0];
  if (pPublic->trace_level >= level) (*pPublic->output_message)(cinfo);
}

static void YJpegErrorInit(YJpegErrorManager* pError, j_common_ptr owner) {
  jpeg_std_error(&pError->pub);
  pError->pub.error_exit = YJpegErrorExit;
  pError->pub.output_message = YJpegOutputMessage;
  pError->pub.emit_message = YJpegEmitMessage;
  memset(pError->message, 0, sizeof pError->message);
  memset(pError->damage, 0, sizeof pError->damage);
  pError->scanComponents = 0;
  pError->armed = 1;
  pError->owner = owner;
}

/* ---- Data source ------------------------------------------------------------------------- */

typedef struct YJpegSourceManager_ {
  struct jpeg_source_mgr pub;
  void* hStream;
  int savedResult;
  void* hSavedError;
  JOCTET* buffer;
  int startOfFile;
  const unsigned char* pPrefix; /* bytes taken from the stream before, given first */
  size_t prefixSize;
} YJpegSourceManager;

static void YJpegSourceInit(j_decompress_ptr cinfo) {
  ((YJpegSourceManager*)cinfo->src)->startOfFile = 1;
}

static boolean YJpegSourceFill(j_decompress_ptr cinfo) {
  static const JOCTET kEndOfImage[2] = {0xFF, JPEG_EOI};
  YJpegSourceManager* pSource = (YJpegSourceManager*)cinfo->src;
  if (pSource->prefixSize != 0) {
    pSource->pub.next_input_byte = pSource->pPrefix;
    pSource->pub.bytes_in_buffer = pSource->prefixSize;
    pSource->prefixSize = 0;
    pSource->startOfFile = 0;
    return TRUE;
  }
  size_t read = 0;
  int result = YJpegGlueStreamRead(pSource->hStream, pSource->buffer, Y_JPEG_BUFFER_SIZE, &read,
                                   &pSource->hSavedError);
  if (Y_FAILED(result)) {
    pSource->savedResult = result;
    ERREXIT(cinfo, JERR_FILE_READ);
  }
  if (read == 0) {
    if (pSource->startOfFile) ERREXIT(cinfo, JERR_INPUT_EMPTY);
    WARNMS(cinfo, JWRN_JPEG_EOF);
    pSource->pub.next_input_byte = kEndOfImage;
    pSource->pub.bytes_in_buffer = 2;
    return TRUE;
  }
  pSource->pub.next_input_byte = pSource->buffer;
  pSource->pub.bytes_in_buffer = read;
  pSource->startOfFile = 0;
  return TRUE;
}

static void YJpegSourceSkip(j_decompress_ptr cinfo, long count) {
  struct jpeg_source_mgr* pSource = cinfo->src;
  if (count <= 0) return;
  while (count > (long)pSource->bytes_in_buffer) {
    count -= (long)pSource->bytes_in_buffer;
    (void)(*pSource->fill_input_buffer)(cinfo);
  }
  pSource->next_input_byte += (size_t)count;
  pSource->bytes_in_buffer -= (size_t)count;
}

static void YJpegSourceTerm(j_decompress_ptr cinfo) { (void)cinfo; }

static void YJpegSourceInstall(j_decompress_ptr cinfo, void* hStream, const unsigned char* pPrefix,
                               size_t prefixSize) {
  YJpegSourceManager* pSource;
  if (cinfo->src == NULL) {
    pSource = (YJpegSourceManager*)(*cinfo->mem->alloc_small)((j_common_ptr)cinfo, JPOOL_PERMANENT,
                                                              sizeof(YJpegSourceManager));
    pSource->buffer = (JOCTET*)(*cinfo->mem->alloc_small)((j_common_ptr)cinfo, JPOOL_PERMANENT, Y_JPEG_BUFFER_SIZE);
    cinfo->src = &pSource->pub;
  }
  pSource = (YJpegSourceManager*)cinfo->src;
  pSource->pub.init_source = YJpegSourceInit;
  pSource->pub.fill_input_buffer = YJpegSourceFill;
  pSource->pub.skip_input_data = YJpegSourceSkip;
  pSource->pub.resync_to_restart = jpeg_resync_to_restart;
  pSource->pub.term_source = YJpegSourceTerm;
  pSource->hStream = hStream;
  pSource->pub.bytes_in_buffer = 0;
  pSource->pub.next_input_byte = NULL;
  pSource->savedResult = 0;
  pSource->hSavedError = NULL;
  pSource->pPrefix = pPrefix;
  pSource->prefixSize = prefixSize;
}

/* ---- Data destination -------------------------------------------------------------------- */

typedef struct YJpegDestinationManager_ {
  struct jpeg_destination_mgr pub;
  void* hStream;
  int savedResult;
  void* hSavedError;
  JOCTET* buffer;
} YJpegDestinationManager;

static void YJpegDestinationInit(j_compress_ptr cinfo) {
  YJpegDestinationManager* pDestination = (YJpegDestinationManager*)cinfo->dest;
  pDestination->buffer = (JOCTET*)(*cinfo->mem->alloc_small)((j_common_ptr)cinfo, JPOOL_IMAGE, Y_JPEG_BUFFER_SIZE);
  pDestination->pub.next_output_byte = pDestination->buffer;
  pDestination->pub.free_in_buffer = Y_JPEG_BUFFER_SIZE;
}

static void YJpegDestinationWrite(j_compress_ptr cinfo, size_t size) {
  YJpegDestinationManager* pDestination = (YJpegDestinationManager*)cinfo->dest;
  int result = YJpegGlueStreamWrite(pDestination->hStream, pDestination->buffer, size, &pDestination->hSavedError);
  if (Y_FAILED(result)) {
    pDestination->savedResult = result;
    ERREXIT(cinfo, JERR_FILE_WRITE);
  }
}

static boolean YJpegDestinationEmpty(j_compress_ptr cinfo) {
  YJpegDestinationManager* pDestination = (YJpegDestinationManager*)cinfo->dest;
  YJpegDestinationWrite(cinfo, Y_JPEG_BUFFER_SIZE);
  pDestination->pub.next_output_byte = pDestination->buffer;
  pDestination->pub.free_in_buffer = Y_JPEG_BUFFER_SIZE;
  return TRUE;
}

static void YJpegDestinationTerm(j_compress_ptr cinfo) {
  size_t used = Y_JPEG_BUFFER_SIZE - cinfo->dest->free_in_buffer;
  if (used > 0) YJpegDestinationWrite(cinfo, used);
}

static void YJpegDestinationInstall(j_compress_ptr cinfo, void* hStream) {
  YJpegDestinationManager* pDestination;
  if (cinfo->dest == NULL) {
    cinfo->dest = (struct jpeg_destination_mgr*)(*cinfo->mem->alloc_small)(
        (j_common_ptr)cinfo, JPOOL_PERMANENT, sizeof(YJpegDestinationManager));
  }
  pDestination = (YJpegDestinationManager*)cinfo->dest;
  pDestination->pub.init_destination = YJpegDestinationInit;
  pDestination->pub.empty_output_buffer = YJpegDestinationEmpty;
  pDestination->pub.term_destination = YJpegDestinationTerm;
  pDestination->hStream = hStream;
  pDestination->savedResult = 0;
  pDestination->hSavedError = NULL;
}

/* ---- Operations -------------------------------------------------------------------------- */

static void ResultInit(YJpegGlueResult* pResult) { memset(pResult, 0, sizeof *pResult); }

/* The library's failure: its message and the stream failure behind it. */
static int LibraryFailed(YJpegGlueResult* pResult, const YJpegErrorManager* pError, int streamResult,
                         void* hStreamError) {
  pResult->code = -90;
  memcpy(pResult->message, pError->message, sizeof pResult->message);
  pResult->message[sizeof pResult->message - 1] = 0;
  pResult->streamResult = streamResult;
  pResult->hStreamError = hStreamError;
  return pResult->code;
}

int YJpegGlueDecode(void* hStream, const unsigned char* pPrefix, size_t prefixSize, long maxMemory,
                    YJpegGlueHeaderProc pOnHeader, void* pContext, YJpegGlueResult* pResult) {
  struct jpeg_decompress_struct cinfo;
  YJpegErrorManager error;
  volatile int created = 0;
  ResultInit(pResult);
  memset(&cinfo, 0, sizeof cinfo);
  YJpegErrorInit(&error, (j_common_ptr)&cinfo);
  cinfo.err = &error.pub;
  if (setjmp(error.jump)) {
    YJpegSourceManager* pSource = (YJpegSourceManager*)cinfo.src;
    error.armed = 0;
    LibraryFailed(pResult, &error, pSource != NULL ? pSource->savedResult : 0,
                  pSource != NULL ? pSource->hSavedError : NULL);
    if (created) jpeg_destroy_decompress(&cinfo);
    return pResult->code;
  }
  jpeg_create_decompress(&cinfo);
  created = 1;
  cinfo.mem->max_memory_to_use = maxMemory;
  YJpegSourceInstall(&cinfo, hStream, pPrefix, prefixSize);
  (void)jpeg_read_header(&cinfo, TRUE);

  YJpegGlueHeader header;
  header.width = cinfo.image_width;
  header.height = cinfo.image_height;
  header.componentCount = cinfo.num_components;
  header.colorSpace = (int)cinfo.jpeg_color_space;
  header.densityUnit = cinfo.density_unit;
  header.xDensity = cinfo.X_density;
  header.yDensity = cinfo.Y_density;
  int outColorSpace = 0;
  unsigned char* pRows = NULL;
  size_t stride = 0;
  int code = (*pOnHeader)(pContext, &header, &outColorSpace, &pRows, &stride);
  if (Y_FAILED(code) || pRows == NULL) {
    error.armed = 0;
    jpeg_destroy_decompress(&cinfo);
    pResult->code = Y_FAILED(code) ? code : 0;
    return pResult->code;
  }
  cinfo.out_color_space = (J_COLOR_SPACE)outColorSpace;
  (void)jpeg_start_decompress(&cinfo);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = pRows + (size_t)cinfo.output_scanline * stride;
    (void)jpeg_read_scanlines(&cinfo, &row, 1);
  }
  (void)jpeg_finish_decompress(&cinfo);
  error.armed = 0;
  jpeg_destroy_decompress(&cinfo);
  if (error.damage[0] != 0) {
    pResult->code = -29;
    pResult->damaged = 1;
    memcpy(pResult->message, error.damage, sizeof pResult->message);
    pResult->message[sizeof pResult->message - 1] = 0;
    return pResult->code;
  }
  return 0;
}

int YJpegGlueEncode(void* hStream, const YJpegGlueCompressParams* pParams, YJpegGlueRowProc pNextRow,
                    void* pContext, YJpegGlueResult* pResult) {
  struct jpeg_compress_struct cinfo;
  YJpegErrorManager error;
  volatile int created = 0;
  volatile int rowResult = 0;
  ResultInit(pResult);
  memset(&cinfo, 0, sizeof cinfo);
  YJpegErrorInit(&error, (j_common_ptr)&cinfo);
  cinfo.err = &error.pub;
  if (setjmp(error.jump)) {
    YJpegDestinationManager* pDestination = (YJpegDestinationManager*)cinfo.dest;
    error.armed = 0;
    LibraryFailed(pResult, &error, pDestination != NULL ? pDestination->savedResult : 0,
                  pDestination != NULL ? pDestination->hSavedError : NULL);
    if (created) jpeg_destroy_compress(&cinfo);
    return pResult->code;
  }
  jpeg_create_compress(&cinfo);
  created = 1;
  YJpegDestinationInstall(&cinfo, hStream);
  cinfo.image_width = pParams->width;
  cinfo.image_height = pParams->height;
  cinfo.input_components = pParams->componentCount;
  cinfo.in_color_space = (J_COLOR_SPACE)pParams->colorSpace;
  jpeg_set_defaults(&cinfo);
  if (pParams->setDensity) {
    cinfo.density_unit = (UINT8)pParams->densityUnit;
    cinfo.X_density = (UINT16)pParams->xDensity;
    cinfo.Y_density = (UINT16)pParams->yDensity;
  }
  jpeg_set_quality(&cinfo, pParams->quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    const unsigned char* pRow = NULL;
    rowResult = (*pNextRow)(pContext, &pRow);
    if (Y_FAILED(rowResult)) break;
    JSAMPROW row = (JSAMPROW)pRow;
    (void)jpeg_write_scanlines(&cinfo, &row, 1);
  }
  if (Y_FAILED(rowResult)) {
    error.armed = 0;
    jpeg_destroy_compress(&cinfo);
    pResult->code = rowResult;
    return rowResult;
  }
  jpeg_finish_compress(&cinfo);
  error.armed = 0;
  jpeg_destroy_compress(&cinfo);
  return 0;
}
