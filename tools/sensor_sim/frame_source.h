// Sensor frames from fingerprint images: 8-bit grey pixels at any
// resolution, area-resampled to the sensor's 385 pixels per inch, then 180
// rows about the centre (and 180 columns for a 180 x 180 frame), columns
// padded with the background to 256.  The tests, the benchmark and the
// service host feed the simulated sensor with it.
#pragma once

#include "adapter/sensor_frame.h"

#include <cstdint>
#include <vector>

namespace ysim {

constexpr double kSensorResolution = ysensor::kFrameResolutionPpi;

// The images the frames are made from: 100 to 2,000 pixels per inch, at
// most 4,096 pixels wide and high.  Outside these bounds both functions
// give an empty result (and sizes 0) without allocating.
constexpr double kMinImageResolution = 100.0;
constexpr double kMaxImageResolution = 2000.0;
constexpr uint32_t kMaxImageSide = 4096;

// Area (box) resampling from ppi to 385 ppi: each output pixel is the mean
// of the source area it covers; the size is rounded to whole pixels.
std::vector<uint8_t> ResampleToSensor(const uint8_t* pPixels, uint32_t width, uint32_t height, double ppi,
                                      uint32_t* pOutWidth, uint32_t* pOutHeight);

// A frameWidth (256 or 180) x 180 frame of the image.
std::vector<uint8_t> FrameFromImage(const uint8_t* pPixels, uint32_t width, uint32_t height, double ppi,
                                    uint32_t frameWidth, uint8_t background);

}  // namespace ysim
