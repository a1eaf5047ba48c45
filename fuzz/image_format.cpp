// One format's load from memory (the format named by Y_FUZZ_FORMAT at build
// time, one target each): a success is an image of the size the file states
// in its header (a stated zero width or height too: such a file does not
// load), whose every byte is there; the format object's own load gives the same pixels.
#include "fuzz/fuzz_support.h"
#include "fuzz/stated_size.h"
#include "media/formats.h"

namespace {

using namespace yfuzz;

struct Format {
  YResult (*load)(const void*, YSizeType, HYObject*);
  YResult (*format)(HYObject*);
  bool (*stated)(const uint8_t*, size_t, uint32_t*, uint32_t*);
};

#define Y_FUZZ_BMP 1
#define Y_FUZZ_PNG 2
#define Y_FUZZ_JPEG2000 3
#define Y_FUZZ_TIFF 4
#define Y_FUZZ_WSQ 5
#define Y_FUZZ_IHEAD 6

#if Y_FUZZ_FORMAT == Y_FUZZ_BMP
const Format kFormat = {YBmpLoadImageFromMemory, YImageFormatGetBmpRef, BmpStatedSize};
#elif Y_FUZZ_FORMAT == Y_FUZZ_PNG
const Format kFormat = {YPngLoadImageFromMemory, YImageFormatGetPngRef, PngStatedSize};
#elif Y_FUZZ_FORMAT == Y_FUZZ_JPEG2000
const Format kFormat = {YJpeg2KLoadImageFromMemory, YImageFormatGetJpeg2KRef, Jpeg2000StatedSize};
#elif Y_FUZZ_FORMAT == Y_FUZZ_TIFF
const Format kFormat = {YTiffCreateImageFromMemory, YImageFormatGetTiffRef, TiffStatedSize};
#elif Y_FUZZ_FORMAT == Y_FUZZ_WSQ
const Format kFormat = {YWsqLoadImageFromMemory, YImageFormatGetWsqRef, WsqStatedSize};
#elif Y_FUZZ_FORMAT == Y_FUZZ_IHEAD
const Format kFormat = {YIHeadLoadImageFromMemory, YImageFormatGetIHeadRef, IHeadStatedSize};
#else
#error "Y_FUZZ_FORMAT names no format"
#endif

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartLibrary();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Ref image;
  if (Y_FAILED(kFormat.load(data, size, image.out()))) return 0;
  ImageShape shape = CheckImage(image);
  uint32_t width = 0, height = 0;
  if (kFormat.stated(data, size, &width, &height)) {
    Require(shape.width == width && shape.height == height, "a loaded image has the size its file states");
  }
  Ref format;
  Require(Y_SUCCEEDED(kFormat.format(format.out())), "the format object is there");
  Ref again;
  Require(Y_SUCCEEDED(YImageFormatLoadImageFromMemory(format, data, size, again.out())),
          "the format object loads what its load function loads");
  Require(PackedRows(image) == PackedRows(again), "both loads give the same pixels");
  return 0;
}
