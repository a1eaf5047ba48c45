// The fuzz targets' shared pieces: the library's start, the image checks.
#include "fuzz/fuzz_support.h"

#include "media/image.h"

#include <cstring>

namespace yfuzz {

void StartLibrary() {
  static bool started = false;
  if (started) return;
  // The flag is set before the calls below, so a repeated call returns at once; a start that fails
  // never gets that far, as Require aborts the run.
  started = true;
  Require(Y_SUCCEEDED(YCoreStart()), "the core starts");
  HYModule hModule = nullptr;
  Require(Y_SUCCEEDED(YBiometricsModuleOf(&hModule)), "the biometrics module registers");
  // The call above hands over a reference; only the registration is wanted here, so the reference
  // is given back.
  if (hModule != nullptr) YObjectUnref(reinterpret_cast<HYObject>(hModule));
}

ImageShape CheckImage(HYObject hImage) {
  ImageShape shape;
  Require(Y_SUCCEEDED(YImageGetWidth(hImage, &shape.width)), "a loaded image has a width");
  Require(Y_SUCCEEDED(YImageGetHeight(hImage, &shape.height)), "a loaded image has a height");
  Require(Y_SUCCEEDED(YImageGetPixelFormat(hImage, &shape.format)), "a loaded image has a pixel format");
  Require(shape.width > 0 && shape.height > 0, "a loaded image is not empty");
  YSizeType stride = 0, planeSize = 0;
  YInt32 planes = 0;
  Require(Y_SUCCEEDED(YImageGetStride(hImage, &stride)), "a loaded image has a stride");
  Require(Y_SUCCEEDED(YImageGetPlaneSize(hImage, &planeSize)), "a loaded image has a plane size");
  Require(Y_SUCCEEDED(YImageGetPlaneCount(hImage, &planes)), "a loaded image has planes");
  Require(planes >= 1, "a loaded image has a plane");
  const YInt32 bits = YPixelFormatGetBitsPerPixel(shape.format);
  Require(bits > 0, "a loaded image's pixels have bits");
  // The pixel's bits are shared out over the planes: a 24-bit pixel in 3 planes, 10 wide, gives 80
  // bits a row in each. The product is taken in 64 bits, as width times bits can pass 32.
  const YUInt64 rowBits = static_cast<YUInt64>(shape.width) * static_cast<YUInt64>(bits) / static_cast<YUInt64>(planes);
  // A part byte counts as a whole one: 10 pixels of 1 bit need 2 bytes.
  Require((rowBits + 7) / 8 <= stride, "a row fits the stride");
  Require(static_cast<YUInt64>(stride) * shape.height <= planeSize, "the rows fit the plane");
  // Every byte is read, so that the sanitizers see an image that is not all
  // there.
  volatile YUInt8 sink = 0;
  for (YInt32 p = 0; p < planes; ++p) {
    void* pPlane = nullptr;
    Require(Y_SUCCEEDED(YImageGetPlanePtr(hImage, p, &pPlane)) && pPlane != nullptr, "a plane has its pixels");
    const YUInt8* pBytes = static_cast<const YUInt8*>(pPlane);
    YUInt8 sum = 0;
    for (YSizeType i = 0; i < planeSize; ++i) sum = static_cast<YUInt8>(sum + pBytes[i]);
    // The volatile store keeps the compiler from dropping the sums, and the reads with them, as
    // unused.
    sink = static_cast<YUInt8>(sink + sum);
  }
  (void)sink;
  return shape;
}

Bytes PackedRows(HYObject hImage) {
  // CheckImage aborts on a getter that fails or a null plane, which is why the results of the same
  // getters go unchecked below.
  ImageShape shape = CheckImage(hImage);
  YSizeType stride = 0;
  YImageGetStride(hImage, &stride);
  const YSizeType rowBytes =
      (static_cast<YSizeType>(shape.width) * static_cast<YSizeType>(YPixelFormatGetBitsPerPixel(shape.format)) + 7) / 8;
  void* pPlane = nullptr;
  YImageGetPlanePtr(hImage, 0, &pPlane);
  Bytes rows(rowBytes * shape.height);
  for (YUInt32 y = 0; y < shape.height; ++y) {
    // Source rows lie a stride apart and packed rows rowBytes apart, so two loads that differ only
    // in row padding compare equal.
    std::memcpy(rows.data() + rowBytes * y, static_cast<const YUInt8*>(pPlane) + stride * y, rowBytes);
  }
  return rows;
}

}  // namespace yfuzz
