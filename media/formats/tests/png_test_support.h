// What the PNG tests share to build and mend files by hand: the CRC-32 of a
// chunk's type and data.
#pragma once

#include "core/core.h"

#include <cstddef>

namespace pngtest {

// PNG's CRC-32 (that of zlib) over size bytes.
inline YUInt32 Crc32(const YUInt8* p, size_t size) {
  YUInt32 crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) {
    crc ^= p[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return crc ^ 0xFFFFFFFFu;
}

}  // namespace pngtest
