// Frames for the simulated sensor from images of any resolution: area
// resampling to 385 pixels per inch and the centred 180-row (and, for the
// narrow sensor, 180-column) window, padded with the background.
#include "tools/sensor_sim/frame_source.h"

#include <cmath>

namespace ysim {
namespace {

constexpr uint32_t kFrameRows = 180;
constexpr uint32_t kPaddedWidth = 256;

// The coverage of source pixels [i, i + 1) by the interval [a, b).
double Overlap(double a, double b, uint32_t i) {
  double lo = a > i ? a : static_cast<double>(i);
  double hi = b < i + 1.0 ? b : i + 1.0;
  return hi > lo ? hi - lo : 0.0;
}

// The image's size at the sensor's resolution; false (sizes 0) for a
// resolution or a size outside the bounds, before anything is allocated.
bool SensorSize(uint32_t width, uint32_t height, double ppi, uint32_t* pOutWidth, uint32_t* pOutHeight) {
  *pOutWidth = *pOutHeight = 0;
  if (!(ppi >= kMinImageResolution && ppi <= kMaxImageResolution) || width == 0 || height == 0 ||
      width > kMaxImageSide || height > kMaxImageSide)
    return false;
  double scale = kSensorResolution / ppi;
  auto outW = static_cast<uint32_t>(std::lround(width * scale));
  auto outH = static_cast<uint32_t>(std::lround(height * scale));
  *pOutWidth = outW == 0 ? 1 : outW;
  *pOutHeight = outH == 0 ? 1 : outH;
  return true;
}

// One pixel of the resampled image: the mean of the source area it covers.
uint8_t AreaMean(const uint8_t* pPixels, uint32_t width, uint32_t height, double sx, double sy, uint32_t ox,
                 uint32_t oy) {
  double y0 = oy * sy, y1 = (oy + 1) * sy;
  auto firstRow = static_cast<uint32_t>(y0);
  double x0 = ox * sx, x1 = (ox + 1) * sx;
  auto firstColumn = static_cast<uint32_t>(x0);
  double sum = 0.0, weight = 0.0;
  for (uint32_t y = firstRow; y < height && y < y1; ++y) {
    double wy = Overlap(y0, y1, y);
    for (uint32_t x = firstColumn; x < width && x < x1; ++x) {
      double w = wy * Overlap(x0, x1, x);
      sum += w * pPixels[size_t{y} * width + x];
      weight += w;
    }
  }
  double v = weight > 0.0 ? sum / weight : 0.0;
  return static_cast<uint8_t>(std::lround(v < 255.0 ? v : 255.0));
}

}  // namespace

std::vector<uint8_t> ResampleToSensor(const uint8_t* pPixels, uint32_t width, uint32_t height, double ppi,
                                      uint32_t* pOutWidth, uint32_t* pOutHeight) {
  uint32_t outW = 0, outH = 0;
  bool inBounds = SensorSize(width, height, ppi, &outW, &outH);
  *pOutWidth = outW;
  *pOutHeight = outH;
  if (!inBounds) return {};
  if (outW == width && outH == height) return std::vector<uint8_t>(pPixels, pPixels + size_t{width} * height);
  double sx = static_cast<double>(width) / outW, sy = static_cast<double>(height) / outH;
  std::vector<uint8_t> out(size_t{outW} * outH);
  for (uint32_t oy = 0; oy < outH; ++oy)
    for (uint32_t ox = 0; ox < outW; ++ox)
      out[size_t{oy} * outW + ox] = AreaMean(pPixels, width, height, sx, sy, ox, oy);
  return out;
}

std::vector<uint8_t> FrameFromImage(const uint8_t* pPixels, uint32_t width, uint32_t height, double ppi,
                                    uint32_t frameWidth, uint8_t background) {
  uint32_t w = 0, h = 0;
  if (!SensorSize(width, height, ppi, &w, &h)) return {};
  uint32_t windowWidth = frameWidth == kFrameRows ? kFrameRows : kPaddedWidth;
  std::vector<uint8_t> frame(size_t{windowWidth} * kFrameRows, background);
  // Only the window's pixels of the resampled image are computed, each as
  // ResampleToSensor would.  Centre the image on the frame: a positive
  // offset crops, a negative one pads.
  double sx = static_cast<double>(width) / w, sy = static_cast<double>(height) / h;
  int64_t top = (static_cast<int64_t>(h) - kFrameRows) / 2;
  int64_t left = (static_cast<int64_t>(w) - windowWidth) / 2;
  for (uint32_t r = 0; r < kFrameRows; ++r) {
    int64_t oy = top + r;
    if (oy < 0 || oy >= h) continue;
    for (uint32_t c = 0; c < windowWidth; ++c) {
      int64_t ox = left + c;
      if (ox < 0 || ox >= w) continue;
      frame[size_t{r} * windowWidth + c] =
          AreaMean(pPixels, width, height, sx, sy, static_cast<uint32_t>(ox), static_cast<uint32_t>(oy));
    }
  }
  return frame;
}

}  // namespace ysim
