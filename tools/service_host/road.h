// What the engine half's tests and benchmarks put on the road of a sample:
// sensor frames made from the synthetic fingerprint set, and templates
// made from a frame the way enrollment stores them (the frame's gray image
// at the sensor's resolution extracted by the library, the record's stored
// form read into a compact template and written back), not yet scrambled.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace yhost {

// The frame (frameWidth 256 or 180, 180 rows) of synthetic image
// finger_impression (101..110, 1..8) under dataDir; empty when unreadable.
std::vector<uint8_t> SyntheticFrame(const std::string& dataDir, int finger, int impression, uint32_t frameWidth);

// The stored template of a frame (width x 180); empty when the frame gives
// no template.
std::vector<uint8_t> EnrolledTemplateOf(const std::vector<uint8_t>& frame, uint32_t width);

}  // namespace yhost
