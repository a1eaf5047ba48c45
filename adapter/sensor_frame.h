// The sensor's frames, named once for the adapter, the simulated sensor and
// the service host: 180 rows of 256 (wide) or 180 (narrow) pixels, one byte
// each, at 385 pixels per inch.
#pragma once

#include <cstdint>

namespace ysensor {

constexpr uint32_t kFrameHeight = 180;
constexpr uint32_t kWideFrameWidth = 256;
constexpr uint32_t kNarrowFrameWidth = 180;
constexpr uint32_t kFrameResolutionPpi = 385;

}  // namespace ysensor
