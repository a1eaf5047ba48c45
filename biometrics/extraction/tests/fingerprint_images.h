// The fingerprint images of the shared data folder as row-pointer images:
// the 8-bit gray BMP twins of the synthetic set, the image pairs and the
// sensor capture, read in place.  Until the library's BMP reader is on the
// main line this reads the one form those files have (uncompressed, 8 bits
// per pixel, a gray palette, rows bottom-up) and fails the test otherwise.
#pragma once

#include "biometrics/extraction/tests/extraction_test_support.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace yextest {

inline std::string DataDir() { return Y_TEST_DATA_DIR; }

// The synthetic images NNN_M (101..110, 1..8), 288 x 384 at 500 ppi.
inline std::vector<std::string> SyntheticImagePaths() {
  std::vector<std::string> paths;
  for (int finger = 101; finger <= 110; finger++) {
    for (int impression = 1; impression <= 8; impression++) {
      char name[32];
      std::snprintf(name, sizeof name, "/%d_%d.bmp", finger, impression);
      paths.push_back(DataDir() + "/fingerprints/synthetic-10x8" + name);
    }
  }
  return paths;
}

inline std::string SensorFramePath() { return DataDir() + "/sensor-captures/capture-05-256x180.bmp"; }

inline std::vector<std::string> PairImagePaths() {
  std::string dir = DataDir() + "/fingerprint-pairs/";
  return {dir + "probe-gray.bmp", dir + "matching-gray.bmp", dir + "nonmatching-gray.bmp"};
}

inline std::optional<Rows> LoadGrayBmp(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  auto u16 = [&](size_t o) { return static_cast<unsigned>(b[o] | b[o + 1] << 8); };
  auto u32 = [&](size_t o) { return static_cast<unsigned>(u16(o) | u16(o + 2) << 16); };
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') {
    ADD_FAILURE() << path << ": not a BMP file";
    return std::nullopt;
  }
  unsigned offset = u32(10), header = u32(14);
  int width = static_cast<int>(u32(18)), height = static_cast<int>(u32(22));
  bool topDown = height < 0;
  if (topDown) height = -height;
  if (u16(28) != 8 || u32(30) != 0 || width <= 0 || height <= 0) {
    ADD_FAILURE() << path << ": not an uncompressed 8-bit BMP";
    return std::nullopt;
  }
  unsigned colors = u32(46) == 0 ? 256 : u32(46);
  size_t palette = 14 + header;
  size_t stride = (static_cast<size_t>(width) + 3) / 4 * 4;
  if (b.size() < offset + stride * height || b.size() < palette + 4 * colors) {
    ADD_FAILURE() << path << ": truncated";
    return std::nullopt;
  }
  Rows image(width, height);
  for (int y = 0; y < height; y++) {
    const unsigned char* row = &b[offset + stride * (topDown ? y : height - 1 - y)];
    for (int x = 0; x < width; x++) {
      unsigned index = row[x];
      const unsigned char* entry = &b[palette + 4 * (index < colors ? index : 0)];
      if (entry[0] != entry[1] || entry[1] != entry[2]) {
        ADD_FAILURE() << path << ": the palette is not gray";
        return std::nullopt;
      }
      image[y][x] = entry[0];
    }
  }
  return image;
}

}  // namespace yextest
