// The host's images: a file of any format the library reads (found by its
// signature), read once, its header's size checked before the pixels are
// decoded, turned into 8-bit gray from its colour channels (alpha ignored)
// at its resolution and made into a sensor frame; and the one way the host
// shows outside text on the terminal.
#pragma once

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

// text with every control character (and DEL) shown as \xNN, so that a
// name or a file name never drives the terminal.
std::string Printable(const std::string& text);

}  // namespace yhost
