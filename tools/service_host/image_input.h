// The host's images: a file of any format the library reads (found by its
// signature), read once, its header's size checked before the pixels are
// decoded, turned into 8-bit gray from its colour channels (alpha ignored)
// at its resolution and made into a sensor frame.  Its messages show the
// file's path through Printable (printable.h).
#pragma once

#include "tools/service_host/printable.h"

#include <cstdint>
#include <string>
#include <vector>

namespace yhost {

// The resolution taken for a file that states none.
constexpr double kAssumedResolution = 500.0;

struct FrameRequest {
  uint32_t frameWidth = 256;  // 256 or 180
  double ppi = 0;             // above 0: overrides the file's resolution
};

// The frame (frameWidth x 180) of the image in the file at path.  false
// with the reason in *pError (naming the file) when the file is missing or
// not a readable image, or when its size or resolution lies outside the
// frame source's bounds; *pNote is set when the resolution was assumed.
bool FrameFromFile(const std::string& path, const FrameRequest& request, std::vector<uint8_t>* pFrame,
                   std::string* pNote, std::string* pError);

}  // namespace yhost
