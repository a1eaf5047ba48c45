// What the engine half's tests and benchmarks put on the road of a sample:
// sensor frames made from the synthetic fingerprint set, the gray image and
// the extracted record of a frame as the engine makes them, and templates
// made from a frame the way enrollment stores them (the record's stored
// form read into a compact template and written back), not yet scrambled.
#pragma once

#include "core/types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace yhost {

// The frame (frameWidth 256 or 180, 180 rows) of synthetic image
// finger_impression (101..110, 1..8) under dataDir; empty when unreadable.
std::vector<uint8_t> SyntheticFrame(const std::string& dataDir, int finger, int impression, uint32_t frameWidth);

// An 8-bit gray image of the pixels (rows top-down) at ppi pixels per inch,
// resolution not an aspect ratio; NULL when it cannot be made.
HYObject GrayImage(const uint8_t* pPixels, uint32_t width, uint32_t height, float ppi);

// The stored form of the record the library's extractor makes of a frame
// (width x 180, at the sensor's 385 ppi); empty without a record.
std::vector<uint8_t> ExtractedStoredForm(const std::vector<uint8_t>& frame, uint32_t width);

// The stored template of a frame; empty when the frame gives no template.
std::vector<uint8_t> EnrolledTemplateOf(const std::vector<uint8_t>& frame, uint32_t width);

}  // namespace yhost
