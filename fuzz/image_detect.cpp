// Image detection: an image loaded from memory with its format detected is
// whole, the format the detection names loads the same pixels, and the
// detected format's reader uses no more bytes than it was given.
#include "fuzz/fuzz_support.h"

using namespace yfuzz;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartLibrary();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Ref info, image;
  YSizeType used = 0;
  if (Y_FAILED(YImageCreateFromMemory(data, size, nullptr, 0, &used, info.out(), image.out()))) return 0;
  Require(used <= size, "a detected load uses at most the bytes given");
  CheckImage(image);
  Ref format;
  Require(Y_SUCCEEDED(YImageInfoGetFormat(info, format.out())) && format.get() != nullptr,
          "a detected image names its format");
  Ref again;
  Require(Y_SUCCEEDED(YImageFormatLoadImageFromMemory(format, data, size, again.out())),
          "the detected format loads the image itself");
  Require(PackedRows(image) == PackedRows(again), "the detected and the named format give the same pixels");
  return 0;
}
