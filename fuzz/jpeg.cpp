// JPEG: a success is an image of the size its frame header states (the
// first one the marker segments lead to), whose pixels, unless the frame is
// lossless, are libjpeg's own decode of the same bytes whenever libjpeg
// decodes them without any warning, through a source that hands libjpeg
// 4,096 bytes at a time as the library's does (libjpeg's memory source
// decodes FF FF 00 in the coded data differently).
#include "fuzz/fuzz_support.h"
#include "fuzz/stated_size.h"
#include "media/formats.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <jerror.h>

namespace {

using namespace yfuzz;

struct Source {
  jpeg_source_mgr pub;
  const uint8_t* data;
  size_t size, position;
  JOCTET chunk[4096];
};

struct Errors {
  jpeg_error_mgr pub;
  jmp_buf jump;
  int warnings;
};

void ErrorExit(j_common_ptr cinfo) { longjmp(reinterpret_cast<Errors*>(cinfo->err)->jump, 1); }
void EmitMessage(j_common_ptr cinfo, int level) {
  if (level < 0) ++reinterpret_cast<Errors*>(cinfo->err)->warnings;
}
void OutputMessage(j_common_ptr) {}

void InitSource(j_decompress_ptr) {}
boolean FillInput(j_decompress_ptr cinfo) {
  static const JOCTET kEndOfImage[2] = {0xFF, JPEG_EOI};
  Source* pSource = reinterpret_cast<Source*>(cinfo->src);
  size_t n = pSource->size - pSource->position;
  if (n == 0) {
    WARNMS(cinfo, JWRN_JPEG_EOF);
    pSource->pub.next_input_byte = kEndOfImage;
    pSource->pub.bytes_in_buffer = 2;
    return TRUE;
  }
  if (n > sizeof pSource->chunk) n = sizeof pSource->chunk;
  std::memcpy(pSource->chunk, pSource->data + pSource->position, n);
  pSource->position += n;
  pSource->pub.next_input_byte = pSource->chunk;
  pSource->pub.bytes_in_buffer = n;
  return TRUE;
}
void SkipInput(j_decompress_ptr cinfo, long count) {
  if (count <= 0) return;
  while (count > static_cast<long>(cinfo->src->bytes_in_buffer)) {
    count -= static_cast<long>(cinfo->src->bytes_in_buffer);
    FillInput(cinfo);
  }
  cinfo->src->next_input_byte += count;
  cinfo->src->bytes_in_buffer -= static_cast<size_t>(count);
}
void TermSource(j_decompress_ptr) {}

// libjpeg's decode into packed rows of the colour space asked for; false
// when it failed or warned.
bool ReferenceDecode(const uint8_t* data, size_t size, J_COLOR_SPACE space, uint32_t* pWidth, uint32_t* pHeight,
                     Bytes* pRows) {
  jpeg_decompress_struct cinfo;
  Errors errors;
  Source source;
  std::memset(&cinfo, 0, sizeof cinfo);
  cinfo.err = jpeg_std_error(&errors.pub);
  errors.pub.error_exit = ErrorExit;
  errors.pub.emit_message = EmitMessage;
  errors.pub.output_message = OutputMessage;
  errors.warnings = 0;
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  source.pub.init_source = InitSource;
  source.pub.fill_input_buffer = FillInput;
  source.pub.skip_input_data = SkipInput;
  source.pub.resync_to_restart = jpeg_resync_to_restart;
  source.pub.term_source = TermSource;
  source.pub.bytes_in_buffer = 0;
  source.pub.next_input_byte = nullptr;
  source.data = data;
  source.size = size;
  source.position = 0;
  cinfo.src = &source.pub;
  jpeg_read_header(&cinfo, TRUE);
  *pWidth = cinfo.image_width;
  *pHeight = cinfo.image_height;
  cinfo.out_color_space = space;
  jpeg_start_decompress(&cinfo);
  const size_t rowBytes = static_cast<size_t>(cinfo.output_width) * static_cast<size_t>(cinfo.output_components);
  pRows->assign(rowBytes * cinfo.output_height, 0);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = pRows->data() + rowBytes * cinfo.output_scanline;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return errors.warnings == 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartLibrary();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Ref image;
  if (Y_FAILED(YJpegLoadImageFromMemory(data, size, image.out()))) return 0;
  ImageShape shape = CheckImage(image);
  uint8_t marker = 0;
  uint32_t statedWidth = 0, statedHeight = 0;
  if (JpegFrameHeader(data, size, &marker, &statedWidth, &statedHeight)) {
    Require(shape.width == statedWidth && shape.height == statedHeight,
            "a loaded JPEG has the size its frame header states");
    // Lossless frames (SOF3, SOF7, SOF11, SOF15) are decoded by the library
    // itself, not by libjpeg.
    if (marker == 0xC3 || marker == 0xC7 || marker == 0xCB || marker == 0xCF) return 0;
  }
  Require(shape.format == ypfGrayscale8U || shape.format == ypfRgb8U, "a JPEG loads as gray or RGB");
  uint32_t width = 0, height = 0;
  Bytes reference;
  if (!ReferenceDecode(data, size, shape.format == ypfGrayscale8U ? JCS_GRAYSCALE : JCS_RGB, &width, &height,
                       &reference)) {
    return 0;
  }
  Require(shape.width == width && shape.height == height, "a loaded JPEG has the size its frame header states");
  Require(PackedRows(image) == reference, "a loaded JPEG has libjpeg's own pixels");
  return 0;
}
