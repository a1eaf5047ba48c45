// Lossless JPEG: the decoder of the blocks IHead files and lossless JPEG
// files hold, given the sizes its caller states (the input's first five
// bytes: width and height below 1,024, the depth), writes within the
// width x height bytes it was given and decodes the same pixels every time;
// a lossless file loaded as a JPEG is an image of the size its frame header
// states (the first one the marker segments lead to).
#include "fuzz/fuzz_support.h"
#include "fuzz/stated_size.h"
#include "media/formats.h"

using namespace yfuzz;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartLibrary();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5) return 0;
  const YUInt32 width = 1 + ((data[0] | (data[1] << 8)) & 0x3FF);
  const YUInt32 height = 1 + ((data[2] | (data[3] << 8)) & 0x3FF);
  const YUInt32 depth = data[4];
  Bytes block(data + 5, data + size);
  Ref buffer;
  Require(Y_SUCCEEDED(YBufferCreateFromPtr(block.data(), block.size(), Y_FALSE, buffer.out())), "a buffer is made");
  Bytes pixels(static_cast<size_t>(width) * height), again(pixels.size());
  const YResult first = YJpegLosslessDecode(buffer, width, height, depth, pixels.data());
  const YResult second = YJpegLosslessDecode(buffer, width, height, depth, again.data());
  Require(first == second, "a lossless decode gives the same result every time");
  if (Y_SUCCEEDED(first)) Require(pixels == again, "a lossless decode gives the same pixels every time");

  Ref image;
  if (Y_FAILED(YJpegLoadImageFromMemory(data + 5, size - 5, image.out()))) return 0;
  ImageShape shape = CheckImage(image);
  uint8_t marker = 0;
  uint32_t statedWidth = 0, statedHeight = 0;
  if (JpegFrameHeader(data + 5, size - 5, &marker, &statedWidth, &statedHeight)) {
    Require(shape.width == statedWidth && shape.height == statedHeight,
            "a loaded JPEG has the size its frame header states");
  }
  return 0;
}
