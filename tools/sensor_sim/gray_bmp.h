// The one form of the gray fingerprint BMPs in the shared data folder
// (uncompressed, 8 bits per pixel, a gray palette, rows bottom-up or
// top-down), read into a plain pixel buffer: the images the simulated
// sensor's frames are made of, and the bare pixels the extractor's and the
// adapter's tests and benchmarks start from.
#pragma once

#include "core/kit/byte_cursor.h"

#include <cstddef>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace ysim {

struct GrayBmp {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> pixels;  // rows top-down, width bytes each
};

inline bool ReadGrayBmp(const std::string& path, GrayBmp* pImage, std::string* pError) {
  std::ifstream file(path, std::ios::binary);
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  auto u16 = [&](std::size_t o) { return static_cast<unsigned>(ycore::LoadUInt16LE(b.data() + o)); };
  auto u32 = [&](std::size_t o) { return static_cast<unsigned>(ycore::LoadUInt32LE(b.data() + o)); };
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') {
    *pError = "not a BMP file";
    return false;
  }
  unsigned offset = u32(10), header = u32(14);
  int width = static_cast<int>(u32(18)), height = static_cast<int>(u32(22));
  bool topDown = height < 0;
  if (topDown) height = -height;
  if (u16(28) != 8 || u32(30) != 0 || width <= 0 || height <= 0) {
    *pError = "not an uncompressed 8-bit BMP";
    return false;
  }
  unsigned colors = u32(46) == 0 ? 256 : u32(46);
  std::size_t palette = 14 + static_cast<std::size_t>(header);
  std::size_t stride = (static_cast<std::size_t>(width) + 3) / 4 * 4;
  if (b.size() < offset + stride * height || b.size() < palette + 4 * colors) {
    *pError = "truncated";
    return false;
  }
  pImage->width = width;
  pImage->height = height;
  pImage->pixels.assign(static_cast<std::size_t>(width) * height, 0);
  for (int y = 0; y < height; y++) {
    const unsigned char* row = &b[offset + stride * (topDown ? y : height - 1 - y)];
    for (int x = 0; x < width; x++) {
      unsigned index = row[x];
      const unsigned char* entry = &b[palette + 4 * (index < colors ? index : 0)];
      if (entry[0] != entry[1] || entry[1] != entry[2]) {
        *pError = "the palette is not gray";
        return false;
      }
      pImage->pixels[static_cast<std::size_t>(y) * width + x] = entry[0];
    }
  }
  return true;
}

}  // namespace ysim
