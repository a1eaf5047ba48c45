// Writes BMP files of random pixels for a peer reader to check: 1-, 4- and
// 8-bit palette images, an 8-bit gray image, a 24-bit and a 32-bit alpha
// image.  Beside each <name>.bmp it writes <name>.rgba: width and height as
// two little-endian 32-bit words, then the image's own red, green, blue and
// alpha bytes, top row first.  Usage: bmp_peer_writer <directory>.
#include "media/image/image_private.h"

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

bool WriteAll(const std::string& path, const std::vector<YUInt8>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

bool WriteCase(const std::string& directory, const char* name, YPixelFormat format, YUInt32 width, YUInt32 height,
               std::mt19937* pRandom) {
  HYObject hImage = nullptr;
  if (Y_FAILED(YImageCreate(format, width, height, 0, 0, &hImage))) return false;
  YUInt8* p = ymedia::ImagePlanePtr(hImage, 0);
  const YSizeType rowBytes = (static_cast<YSizeType>(width) * ymedia::BitsPerPixel(format) + 7) / 8;
  for (YUInt32 y = 0; y < height; ++y) {
    for (YSizeType i = 0; i < rowBytes; ++i) p[y * ymedia::ImageStride(hImage) + i] = static_cast<YUInt8>((*pRandom)());
  }
  if (ymedia::IsIndexed(format)) {  // a random palette of the full length
    void* pPalette = nullptr;
    YImageGetPalettePtr(hImage, &pPalette);
    for (YInt32 i = 0; i < 3 * ymedia::ImagePaletteLength(hImage); ++i) {
      static_cast<YUInt8*>(pPalette)[i] = static_cast<YUInt8>((*pRandom)());
    }
  }
  const std::string base = directory + "/" + name;
  bool ok = Y_SUCCEEDED(YBmpSaveImageToFileA(hImage, (base + ".bmp").c_str()));
  // The expected pixels: palette and gray images through RGB, alpha kept.
  HYObject hRgba = nullptr;
  ok = ok && Y_SUCCEEDED(YImageCreateFromImage(ypfRgbA8U, 0, hImage, 0, &hRgba));
  if (ok) {
    std::vector<YUInt8> out;
    for (YUInt32 v : {width, height}) {
      for (int k = 0; k < 4; ++k) out.push_back(static_cast<YUInt8>(v >> (8 * k)));
    }
    const YUInt8* q = ymedia::ImagePlanePtr(hRgba, 0);
    for (YUInt32 y = 0; y < height; ++y) {
      out.insert(out.end(), q + y * ymedia::ImageStride(hRgba), q + y * ymedia::ImageStride(hRgba) + 4 * width);
    }
    ok = WriteAll(base + ".rgba", out);
  }
  if (hRgba != nullptr) YObjectUnref(hRgba);
  YObjectUnref(hImage);
  if (!ok) std::fprintf(stderr, "%s: failed\n", name);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: bmp_peer_writer <directory>\n");
    return 2;
  }
  if (Y_FAILED(YCoreStart())) return 1;
  std::mt19937 random(424242);
  const std::string directory = argv[1];
  bool ok = true;
  ok = WriteCase(directory, "pal1", ypfRgb8UIndexed1, 37, 19, &random) && ok;
  ok = WriteCase(directory, "pal4", ypfRgb8UIndexed4, 35, 17, &random) && ok;
  ok = WriteCase(directory, "pal8", ypfRgb8UIndexed8, 33, 21, &random) && ok;
  ok = WriteCase(directory, "gray8", ypfGrayscale8U, 31, 23, &random) && ok;
  ok = WriteCase(directory, "rgb24", ypfRgb8U, 29, 13, &random) && ok;
  ok = WriteCase(directory, "rgba32", ypfRgbA8U, 27, 11, &random) && ok;
  YCoreStop(Y_FALSE);
  return ok ? 0 : 1;
}
