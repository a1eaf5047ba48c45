// The fingerprint images of the shared data folder as row-pointer images:
// the 8-bit gray BMP twins of the synthetic set, the image pairs and the
// sensor capture, read in place (tools/sensor_sim/gray_bmp.h).
#pragma once

#include "biometrics/extraction/tests/extraction_test_support.h"
#include "tools/sensor_sim/gray_bmp.h"

#include <cstdio>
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
  ysim::GrayBmp bmp;
  std::string error;
  if (!ysim::ReadGrayBmp(path, &bmp, &error)) {
    ADD_FAILURE() << path << ": " << error;
    return std::nullopt;
  }
  Rows image(bmp.width, bmp.height);
  for (int y = 0; y < bmp.height; y++) {
    for (int x = 0; x < bmp.width; x++) image[y][x] = bmp.pixels[static_cast<size_t>(y) * bmp.width + x];
  }
  return image;
}

}  // namespace yextest
