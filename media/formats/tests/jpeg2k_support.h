// What the JPEG 2000 tests share: the data paths, file bytes, the decoded
// samples of an image by pixel and channel, CRC-32 and the reference
// readers (PNM, PGX).
#pragma once

#include "media/formats.h"
#include "media/formats/jpeg2k_private.h"
#include "testing/shared.h"

#include <cstdint>
#include <string>
#include <vector>

namespace jp2test {

using ytest::DataPath;
bool ReadFile(const std::string& path, std::vector<YUInt8>* pBytes);

// One decoded image: its channel values per pixel (palette expanded),
// channel count, bits and signedness.
struct Samples {
  YUInt32 width = 0, height = 0;
  YInt32 channels = 0, bits = 0;
  bool isSigned = false;
  std::vector<YInt64> values;  // (y * width + x) * channels + c
  YInt64 at(YUInt32 x, YUInt32 y, YInt32 c) const { return values[(static_cast<size_t>(y) * width + x) * channels + c]; }
};
Samples SamplesOf(HYObject hImage);

// CRC-32 of the pixels as interleaved 8-bit RGB rows (gray repeated, wider
// channels by their high byte).
YUInt32 Rgb8Crc(const Samples& samples);

// A PNM (P5, P6) or PGX file: width, height, channels, maximum, samples.
struct Reference {
  YUInt32 width = 0, height = 0;
  YInt32 channels = 0, depth = 0;
  bool isSigned = false;
  std::vector<YInt64> values;
};
bool ReadPnm(const std::string& path, Reference* pRef);
bool ReadPgx(const std::string& path, Reference* pRef);

// Decodes a file; the result code of the load.
YResult Load(const std::string& path, HYObject* phImage);

}  // namespace jp2test
